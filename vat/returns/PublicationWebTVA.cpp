// The VAT returns copied into the web copy (see PublicationWebTVA.h).
#include "vat/returns/PublicationWebTVA.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Returns a ready SQL literal, so callers join it into the statement without adding quotes of
// their own.
std::string Texte(const TKELQuery& q, const char* Champ) {
  // The web copy's session keeps backslashes as they are: the quote is doubled, never escaped.
  return KELValSQLJet::Instance().Texte(q.FieldByName(Champ).AsString());
}
std::string Entier(const TKELQuery& q, const char* Champ) { return std::to_string(q.FieldByName(Champ).AsInteger()); }
std::string Montant(const TKELQuery& q, const char* Champ) { return KELValSQL::Monnaie(q.FieldByName(Champ).AsCurrency()); }
// A Boolean column takes the keyword: a quoted "TRUE" would be read as a number, 0.
std::string Booleen(const TKELQuery& q, const char* Champ) { return q.FieldByName(Champ).AsBoolean() ? "TRUE" : "FALSE"; }

// Copies one return with its CT_CODE unchanged, which keeps the box lines written by InsererLigne
// attached to it. Values are joined by position only: the order in which the pieces are appended
// has to follow the column list of the INSERT, 29 on each side, so a new column goes at the same
// rank in both.
void InsererCerfa(TKELDataBase& Web, const TKELQuery& q) {
  std::string valeurs = Entier(q, "CT_CODE") + ", " + Entier(q, "CT_ANNEE") + ", " + Entier(q, "CT_MOIS");
  for (const char* b : {"CT_EDITE", "CT_TRANSMIS", "CT_COMPTA"}) valeurs += ", " + Booleen(q, b);
  for (const char* m : {"CT_CUM_CA_HT", "CT_CUM_CA_TVA", "CT_DEJA_DECL_HT", "CT_DEJA_DECL_TVA", "CT_CUM_CA_HT_ENC",
                        "CT_CUM_CA_TVA_ENC", "CT_CUM_CA_HT_ENC_SAISIE", "CT_CUM_CA_TVA_ENC_SAISIE"})
    valeurs += ", " + Montant(q, m);
  // A null CT_DAA_ID is written as -1 in the web copy, not as null.
  valeurs += ", " + Texte(q, "CT_SAISIE_ENC") + ", " + Texte(q, "CT_REMB") + ", " +
             (q.FieldByName("CT_DAA_ID").IsNull() ? std::string("-1") : Entier(q, "CT_DAA_ID"));
  for (const char* b : {"CT_ACOMPTE", "CT_GROUPE"}) valeurs += ", " + Booleen(q, b);
  valeurs += ", " + Texte(q, "CT_DOS_REG");
  for (const char* m : {"CT_CUM_F_HT", "CT_CUM_F_TVA", "CT_DEJA_DECL_HT_DEC", "CT_DEJA_DECL_TVA_DEC", "CT_CUM_F_HT_DEC",
                        "CT_CUM_F_TVA_DEC", "CT_CUM_F_HT_DEC_SAISIE", "CT_CUM_F_TVA_DEC_SAISIE"})
    valeurs += ", " + Montant(q, m);
  valeurs += ", " + Texte(q, "CT_SAISIE_DEC");
  KELBdd::ExecuterSQL(Web,
                      "INSERT INTO CERFA_TVA (ct_code, ct_annee, ct_mois, ct_edite, ct_transmis, ct_compta, ct_cum_ca_ht, "
                      "ct_cum_ca_tva, ct_deja_decl_ht, ct_deja_decl_tva, ct_cum_ca_ht_enc, ct_cum_ca_tva_enc, "
                      "ct_cum_ca_ht_enc_saisie, ct_cum_ca_tva_enc_saisie, ct_saisie_enc, ct_remb, ct_daa_id, ct_acompte, "
                      "ct_groupe, ct_dos_reg, ct_cum_f_ht, ct_cum_f_tva, ct_deja_decl_ht_dec, ct_deja_decl_tva_dec, "
                      "ct_cum_f_ht_dec, ct_cum_f_tva_dec, ct_cum_f_ht_dec_saisie, ct_cum_f_tva_dec_saisie, ct_saisie_dec) "
                      "VALUES (" + valeurs + ")");
}

// Both keys are copied as stored: LCT_CODE identifies the line and CT_CODE ties it to the return
// inserted by InsererCerfa. The row has to be gone from the web copy beforehand, which the callers
// ensure by deleting first.
void InsererLigne(TKELDataBase& Web, const TKELQuery& q) {
  KELBdd::ExecuterSQL(Web, "INSERT INTO LIGNE_CERFA_TVA (lct_code, lct_ref, lct_ht, lct_tva, lct_texte, ct_code) VALUES (" +
                               Entier(q, "LCT_CODE") + ", " + Texte(q, "LCT_REF") + ", " + Montant(q, "LCT_HT") + ", " +
                               Montant(q, "LCT_TVA") + ", " + Texte(q, "LCT_TEXTE") + ", " + Entier(q, "CT_CODE") + ")");
}

// The write block sends its statements at its end, whatever happened before; the wait window's progress is
// reset and it says so meanwhile.
template <typename Travail>
void DansBloc(TKELDataBase& Web, const TSuiviPublicationTVA& Suivi, Travail&& T) {
  // Shared by the normal and the failing path, so a block once opened is ended in both. The
  // callbacks are tested before use because an empty std::function throws when called.
  const auto fin = [&] {
    if (Suivi.Position) Suivi.Position(0);
    if (Suivi.Texte) Suivi.Texte("Enregistrement des données sur le web...");
    Web.FinBlocTransactionnel();
  };
  Web.DebutBlocTransactionnel(false);
  try {
    T();
  } catch (...) {
    fin();
    throw;
  }
  fin();
}

// Counts by walking the whole result, then goes back to the first row. SynchroniserToutesCerfas
// depends on that return: its loops start without a First() of their own.
int NombreLignes(TKELQuery& q) {
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) ++n;
  q.First();
  return n;
}

}  // namespace

// Deletes the listed returns, then copies back those the dossier still has. A code deleted from
// the dossier matches no row in the second read, and so stays absent from the web copy.
void SynchroniserCerfaModifies(TKELDataBase& Web, const std::vector<std::string>& Codes, const TSuiviPublicationTVA& Suivi) {
  if (Codes.empty()) return;
  std::string w;
  // Codes 12, 12 and 15 give "WHERE CT_CODE = 12 OR CT_CODE = 12 OR CT_CODE = 15", which selects
  // return 12 once. A text that is no number makes std::stoi throw here, before the block opens
  // and before anything is deleted.
  for (const std::string& c : Codes) {
    // Codes are the returns' integer keys, read back as numbers.
    w += (w.empty() ? "WHERE CT_CODE = " : " OR CT_CODE = ") + std::to_string(std::stoi(c));
  }
  DansBloc(Web, Suivi, [&] {
    KELBdd::ExecuterSQL(Web, "DELETE FROM LIGNE_CERFA_TVA " + w);
    KELBdd::ExecuterSQL(Web, "DELETE FROM CERFA_TVA " + w);
    // The same condition now reads the dossier's base, where the returns and their box lines are
    // the source.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM CERFA_TVA " + w);
    if (Suivi.Maximum) Suivi.Maximum(NombreLignes(*q));
    int position = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      InsererCerfa(Web, *q);
      std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT * FROM LIGNE_CERFA_TVA WHERE CT_CODE = " + Entier(*q, "CT_CODE"));
      for (l->First(); !l->Eof(); l->Next()) InsererLigne(Web, *l);
      if (Suivi.Position) Suivi.Position(++position);
    }
  });
}

// Replaces whole tables without using a CT_CODE condition on the web side, which is why it serves
// a web copy lacking that column. The check for an empty source comes before the first DELETE, so
// a dossier without returns leaves the web copy as it was.
void SynchroniserToutesCerfas(TKELDataBase& Web, const TSuiviPublicationTVA& Suivi) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM CERFA_TVA");
  q->First();
  if (q->Eof()) return;
  DansBloc(Web, Suivi, [&] {
    KELBdd::ExecuterSQL(Web, "DELETE FROM CERFA_TVA");
    if (Suivi.Maximum) Suivi.Maximum(NombreLignes(*q));
    int position = 0;
    for (; !q->Eof(); q->Next()) {
      InsererCerfa(Web, *q);
      if (Suivi.Position) Suivi.Position(++position);
    }
    std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM LIGNE_CERFA_TVA");
    l->First();
    // This return leaves only the lambda: the returns already written stand, the web copy's box
    // lines are not deleted, and DansBloc still ends the block.
    if (l->Eof()) return;
    KELBdd::ExecuterSQL(Web, "DELETE FROM LIGNE_CERFA_TVA");
    if (Suivi.Maximum) Suivi.Maximum(NombreLignes(*l));
    // The progress starts again from 0 because the maximum has just become the number of box
    // lines.
    position = 0;
    for (; !l->Eof(); l->Next()) {
      InsererLigne(Web, *l);
      if (Suivi.Position) Suivi.Position(++position);
    }
  });
}

void PublierDeclarationsTVAWeb(const std::vector<std::string>& Codes, const TSuiviPublicationTVA& Suivi) {
  // Tested before the web base is fetched, so an unconnected copy costs no query on it.
  if (!DossierWebConnecte(true)) return;
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  if (KELBdd::ExisteChamp(web, "CERFA_TVA", "CT_CODE")) SynchroniserCerfaModifies(web, Codes, Suivi);
  else SynchroniserToutesCerfas(web, Suivi);
}

}  // namespace kel
