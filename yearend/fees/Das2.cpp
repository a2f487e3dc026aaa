// The fees return's data and ledger scan (see Das2.h).
#include "yearend/fees/Das2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Builds the yearly fees return by matching the ledger's payment lines with the stored
// beneficiaries. The ledger is read from DB_D_COMPTA, the return's own rows live in DB_D_REVISION
// and the firm-wide cards come from DB_C_COMPTA. Ouvrir sets the working order: cards, period,
// lines held in memory, removal of stale detail rows, then the scan for new lines. A detail row
// holds either a typed amount or just a line code, and totals resolve that code through the two
// line maps, so ChargerLignes has to run before anything is checked or totalled.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
// Null, empty and blank texts all come out as the empty string, so the tests on origins, accounts
// and codes need a single comparison.
std::string Texte(TKELQuery& Q, const std::string& Champ) {
  return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString());
}
// A nature as stored: the one-blank value is kept (a store that trims it gives the empty text).
std::string NatureBrute(TKELQuery& Q) {
  return Q.FieldByName("DAS2_D_NAT").IsNull() ? std::string() : Q.FieldByName("DAS2_D_NAT").AsString();
}
// Null, empty and one-blank natures all count as no nature, whichever form the base gives back.
bool SansNature(const std::string& Nature) { return Trim(Nature).empty(); }
int32_t Entier(TKELQuery& Q, const std::string& Champ) { return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsInteger(); }
Currency Montant(TKELQuery& Q, const std::string& Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
// A text shorter than the prefix does not match, so an empty account begins with none of the
// roots.
bool Commence(const std::string& S, const std::string& P) { return S.compare(0, P.size(), P) == 0; }
// Turns a day into a sortable number, dropping the time: 5 March 2023 gives 2023 * 10000 + 3 * 100
// + 5 = 20230305. RequeteLignes builds the same number in SQL from the year, month and day
// columns.
int32_t AAAAMMJJ(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a * 10000 + m * 100 + j;
}

// Shared by the SQL filter and by CompteBeneficiaireDas2, so the lines loaded and the cards
// accepted follow the same roots. Candidats spells the same roots out again in two groups, so a
// change here has to be repeated there.
const char* const Racines[] = {"F", "401", "61", "62", "604", "7069"};

// Gives ((col LIKE "F*") OR (col LIKE "401*") ...). The outer parentheses keep the ORs together
// when the caller joins the filter to its other conditions with AND.
std::string FiltreRacines(const std::string& Colonne) {
  std::string f;
  for (const char* r : Racines) f += std::string(f.empty() ? "" : " OR ") + "(" + Colonne + " LIKE \"" + r + "*\")";
  return "(" + f + ")";
}

// The statement of the payment lines (treasury journals) between two days, both included; Compte empty: the
// accounts of the six roots.
std::string RequeteLignes(bool Histo, int32_t Du, int32_t Au, const std::string& Compte) {
  const std::string cpt = Histo ? "HISTO_LIGNE_ECRITURE.CPT_CODE" : "LIGNE_ECRITURE.CPT_CODE";
  // The year and month are held by the entry and the day by the line, so the date has to be put
  // together across the join before it can be compared with the AAAAMMJJ bounds.
  const std::string date = Histo ? "(HE_ANNEE * 10000 + HE_MOIS * 100 + HLE_JOUR)" : "(ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR)";
  // A given account is matched exactly, not as a prefix: 401 does not bring in the lines of 4011.
  const std::string compte = Compte.empty() ? FiltreRacines(cpt) : "(" + cpt + " = " + Jet().Texte(Compte) + ")";
  if (Histo)
    return Format("SELECT HISTO_LIGNE_ECRITURE.CPT_CODE, HLE_JOUR, HE_MOIS, HE_ANNEE, HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV, HLE_CODE, "
                  "HISTO_LIGNE_ECRITURE.TVA_CODE, HISTO_ECRITURE.HE_CODE FROM (HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON "
                  "HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE) INNER JOIN JOURNAL ON HISTO_ECRITURE.JNL_CODE = JOURNAL.JNL_CODE "
                  "WHERE (JOURNAL.JNL_NATURE = 3) AND %s AND (%s >= %d) AND (%s <= %d) ORDER BY %s, HE_ANNEE, HE_MOIS, HLE_JOUR, HLE_CODE",
                  compte.c_str(), date.c_str(), Du, date.c_str(), Au, Compte.empty() ? "HISTO_LIGNE_ECRITURE.CPT_CODE" : "HE_ANNEE");
  return Format("SELECT LIGNE_ECRITURE.CPT_CODE, LE_JOUR, ECR_MOIS, ECR_ANNEE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_CODE, LIGNE_ECRITURE.TVA_CODE, "
                "ECRITURE.ECR_CODE FROM (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON "
                "ECRITURE.JNL_CODE = JOURNAL.JNL_CODE WHERE (JOURNAL.JNL_NATURE = 3) AND %s AND (%s >= %d) AND (%s <= %d) "
                "ORDER BY %s, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_CODE",
                compte.c_str(), date.c_str(), Du, date.c_str(), Au, Compte.empty() ? "LIGNE_ECRITURE.CPT_CODE" : "ECR_ANNEE");
}

// Reads a row of RequeteLignes, whose two statements differ only in column prefixes. A column read
// here must be selected in both of them.
TLigneDas2 LireLigne(TKELQuery& Q, bool Histo) {
  const std::string p = Histo ? "HLE_" : "LE_";
  TLigneDas2 l;
  l.Code = Entier(Q, Histo ? "HLE_CODE" : "LE_CODE");
  l.Piece = Entier(Q, Histo ? "HE_CODE" : "ECR_CODE");
  l.Compte = Texte(Q, "CPT_CODE");
  l.Lib = Texte(Q, p + "LIB");
  l.CodeTVA = Texte(Q, "TVA_CODE");
  l.Debit = Montant(Q, p + "DEB_PIV");
  l.Credit = Montant(Q, p + "CRE_PIV");
  TryEncodeDate(Entier(Q, Histo ? "HE_ANNEE" : "ECR_ANNEE"), Entier(Q, Histo ? "HE_MOIS" : "ECR_MOIS"), Entier(Q, p + "JOUR"), l.Date);
  return l;
}

// The code of the card that owns the account, in the firm-wide TIERS (Commun) or the dossier's; 0 when none
// (the first found when two cards share it).
int32_t CarteDuCompte(const std::string& Compte, bool Commun) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Commun ? "DB_C_COMPTA" : "DB_D_COMPTA",
                                                      "SELECT TIER_CODE FROM TIERS WHERE CPT_CODE = " + Jet().Texte(Compte) + " ORDER BY TIER_CODE");
  // A result of 0 covers both no card and a card whose code is null or zero; EcrireCarte makes a
  // second check for that reason.
  return q->Eof() ? 0 : Entier(*q, "TIER_CODE");
}

// The rate is a percentage looked up for the line's own date: 100.00 at a rate of 20 gives 100 *
// (1 + 20 / 100) = 120.00, then rounded as money.
Currency AvecTaux(Currency MontantHT, const std::string& Code, TDateTime Date) {
  Currency taux;
  LireTauxTVA(Code, taux, Date);
  return KELFormater::ArrondiMonnetaire(MontantHT.EnDouble() * (1 + taux.EnDouble() / 100));
}

// The identity of a seeded card.
struct TIdentiteTiers {
  std::string Compte, RS, Siren, Nic, NumVoie, NatVoie, Cplt, Bureau, Postal, Pays, Tel, Fax, Email;
};

// The SIREN, NIC, address, phone, fax and e-mail of a row, from its columns in that order.
void LireCoordonnees(TKELQuery& Q, const std::array<const char*, 11>& Colonnes, TIdentiteTiers& I) {
  // The members stand in the order of the callers' column lists, and position alone links the two.
  // Each list must give all eleven names: a shorter one would compile but leave null names at its
  // end.
  std::string TIdentiteTiers::* const membres[] = {&TIdentiteTiers::Siren,  &TIdentiteTiers::Nic,    &TIdentiteTiers::NumVoie,
                                                   &TIdentiteTiers::NatVoie, &TIdentiteTiers::Cplt,   &TIdentiteTiers::Bureau,
                                                   &TIdentiteTiers::Postal,  &TIdentiteTiers::Pays,   &TIdentiteTiers::Tel,
                                                   &TIdentiteTiers::Fax,     &TIdentiteTiers::Email};
  for (size_t k = 0; k < Colonnes.size(); ++k) I.*membres[k] = Texte(Q, Colonnes[k]);
}

// Writes the identity to the dossier's TIERS, as an update when the account already has a card and
// as a new account and card otherwise.
void EcrireCarte(const TIdentiteTiers& I) {
  const auto t = [](const std::string& S) { return Jet().Texte(S); };
  // The values are already quoted as SQL literals here, and each shares its index with its column
  // in the next array. Both the UPDATE and the INSERT rely on that pairing, so a field has to be
  // added at the same place in each array.
  const std::string valeurs[] = {t(I.RS),     t(I.Siren),  t(I.Nic),  t(I.NumVoie), t(I.NatVoie), t(I.Cplt), t(I.Bureau),
                                 t(I.Postal), t(I.Pays),   t(I.Tel),  t(I.Fax),     t(I.Email)};
  const char* const colonnes[] = {"TIER_RS",     "TIER_SIREN", "TIER_NIC",  "TIER_NUM_VOIE", "TIER_NAT_VOIE", "TIER_CPLT",
                                  "TIER_BUREAU", "TIER_POSTAL", "TIER_PAYS", "TIER_TEL",      "TIER_FAX",      "TIER_ADR_EMAIL"};
  // The count finds a card whose code reads as 0, which CarteDuCompte cannot tell from a missing
  // one. Without it, such an account would receive a second card.
  if (CarteDuCompte(I.Compte, false) != 0 ||
      KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM TIERS WHERE CPT_CODE = " + t(I.Compte)) > 0) {
    std::string set;
    for (size_t i = 0; i < std::size(colonnes); ++i) set += std::string(i ? ", " : "") + colonnes[i] + " = " + valeurs[i];
    // The update goes by account, so cards sharing the account all take the same identity, and an
    // empty source field clears what the card held.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE TIERS SET " + set + " WHERE CPT_CODE = " + t(I.Compte));
    return;
  }
  // The account is made before the card that names it, and an account already in the chart keeps
  // its label and settings.
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " + t(I.Compte)) == 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE, CPT_COL) VALUES (" + t(I.Compte) +
                                           ", \"F\", " + t(I.RS) + ", \"O\", FALSE)");
  // TIER_CODE is left out of the column list, so the new card's code is left to the base.
  std::string cols = "CPT_CODE", vals = t(I.Compte);
  for (size_t i = 0; i < std::size(colonnes); ++i) {
    cols += std::string(", ") + colonnes[i];
    vals += ", " + valeurs[i];
  }
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TIERS (" + cols + ") VALUES (" + vals + ")");
}

// The cut comes before the trim, so a name cut just after a word does not keep a trailing blank.
std::string Nom30(const std::string& S) { return Trim(utf8::Debut(S, 30)); }

}  // namespace

// An empty account gives false, which is how AjouterBeneficiaire also turns down a card that does
// not exist.
bool CompteBeneficiaireDas2(const std::string& Compte) {
  for (const char* r : Racines)
    if (Commence(Compte, r)) return true;
  return false;
}

// A code outside the table, such as the blank or the "Z" given to new beneficiaries, has no label
// and gives the empty text.
std::string LibelleNatureDas2(const std::string& Nature) {
  static const std::map<std::string, std::string> libelles = {
      {"H", "Honoraires"},        {"C", "Commissions"},     {"O", "Courtages"},          {"R", "Ristournes"},
      {"J", "Jeton de présences"}, {"D", "Droits d'auteur"}, {"I", "Droits d'inventeur"}, {"A", "Autres rémunérations"}};
  const auto i = libelles.find(Nature);
  return i == libelles.end() ? std::string() : i->second;
}

void InitialiserTiersDas2() {
  // The firm's own dossier, when the firm's settings name one whose account is a supplier's.
  {
    const std::string cabinet = CodeCabinetEnCours();
    std::unique_ptr<TKELQuery> p =
        KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CAB_DOS_CODE FROM CABINET_PARAMETRE WHERE CAB_CODE = " + Jet().Texte(cabinet));
    // A missing settings row and a null code both end as the empty text, and the firm's own card
    // is then skipped while the two others are still tried.
    const std::string dossier = p->Eof() ? std::string() : Texte(*p, "CAB_DOS_CODE");
    if (!dossier.empty()) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = " + Jet().Texte(cabinet) + " AND DOS_CODE = " + Jet().Texte(dossier));
      if (!q->Eof() && Commence(Texte(*q, "CPT_CODE"), "F")) {
        TIdentiteTiers i;
        i.Compte = Texte(*q, "CPT_CODE");
        i.RS = Nom30(NomDossierCode(cabinet, dossier));
        LireCoordonnees(*q, {"DOS_SIREN", "DOS_NIC", "DOS_NUM_VOIE", "DOS_NAT_VOIE", "DOS_CPLT", "DOS_BUREAU", "DOS_POSTAL",
                             "DOS_PAYS", "DOS_TEL", "DOS_FAX", "DOS_ADR_EMAIL"}, i);
        EcrireCarte(i);
      }
    }
  }
  // Each of these settings names a DESTINATAIRE row by its code. Every missing step, from the
  // field to the row to the account, skips that one card and lets the loop go on.
  for (const char* champ : {"PAR_ID_CONSEIL", "PAR_ID_OGA"}) {
    TField* f = DataModuleBDDCompta().TablePARAMETRE()->FindField(champ);
    // FindField is used because the table may lack the column, in which case it gives nullptr.
    if (f == nullptr || f->IsNull()) continue;
    const std::string code = Trim(f->AsString());
    if (code.empty()) continue;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM DESTINATAIRE WHERE DEST_CODE = " + Jet().Texte(code));
    if (q->Eof()) continue;
    TIdentiteTiers i;
    i.Compte = Texte(*q, "DEST_CPT_CODE");
    // Only accounts in "F" are seeded, a narrower rule than the six roots; an empty account fails
    // it too.
    if (!Commence(i.Compte, "F")) continue;
    i.RS = Nom30(Texte(*q, "DEST_LIB"));
    // The names differ from the dossier's but the order is the one LireCoordonnees expects:
    // DEST_NOM_VOIE fills NatVoie, DEST_VILLE fills Bureau and DEST_CP fills Postal.
    LireCoordonnees(*q, {"DEST_SIREN", "DEST_NIC", "DEST_NUM_VOIE", "DEST_NOM_VOIE", "DEST_CPLT", "DEST_VILLE", "DEST_CP", "DEST_PAYS",
                         "DEST_TEL", "DEST_FAX", "DEST_EMAIL"}, i);
    EcrireCarte(i);
  }
}

std::string TDas2::Titre() const { return "DAS2 pour l'exercice " + std::to_string(AnneeDeclaree()); }

// The pointer leads into the map itself, so it must not be kept across a call to Ouvrir, which
// clears and refills the lines.
const TLigneDas2* TDas2::LigneN(int32_t LeCode) const {
  const auto i = FLignesN.find(LeCode);
  return i == FLignesN.end() ? nullptr : &i->second;
}
const TLigneDas2* TDas2::LigneHisto(int32_t HleCode) const {
  const auto i = FLignesHisto.find(HleCode);
  return i == FLignesHisto.end() ? nullptr : &i->second;
}

// A card code is unique only within its base, so the origin has to go with it. The result is empty
// when the card is missing or has no account.
std::string TDas2::CompteBeneficiaire(int32_t TierCode, const std::string& TierCom) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Trim(TierCom).empty() ? "DB_D_COMPTA" : "DB_C_COMPTA",
                                                      Format("SELECT CPT_CODE FROM TIERS WHERE TIER_CODE = %d", TierCode));
  return q->Eof() ? std::string() : Texte(*q, "CPT_CODE");
}

void TDas2::LireParametres() {
  // The row is made first because the query below is read without testing for an empty result.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "DAS2_PARAM") == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_PARAM (DAS2_PARAM_TYP) VALUES (0)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DAS2_PARAM_TYP, DAS2_PARAM_ADR_DEP FROM DAS2_PARAM");
  // Any stored value other than 1, null included, counts as period type 0.
  FTypePeriode = Entier(*q, "DAS2_PARAM_TYP") == 1 ? 1 : 0;
  FAdresseDeposant = Entier(*q, "DAS2_PARAM_ADR_DEP");
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  FAnneeDeb = a;
  // AnneeDeclaree adds the period type to the exercise's first year, so both must be set by now.
  // For an exercise opened on 1 April 2023, type 0 declares 2023 and type 1 declares 2024; the
  // period is the whole calendar year in both cases.
  FPerdeb = EncodeDate(AnneeDeclaree(), 1, 1);
  FPerfin = EncodeDate(AnneeDeclaree(), 12, 31);
  TField* dr = DataModuleBDDCompta().TablePARAMETRE()->FindField("PAR_DEPENSES_RECETTES");
  FDossierDepRec = dr != nullptr && !dr->IsNull() && dr->AsBoolean();
}

// Reads the stored value without making the row or changing a loaded return, so it may differ from
// TypePeriode until the settings are read again.
int32_t TDas2::TypePeriodeEnregistre() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DAS2_PARAM_TYP FROM DAS2_PARAM");
  return !q->Eof() && Entier(*q, "DAS2_PARAM_TYP") == 1 ? 1 : 0;
}

void TDas2::ChargerLignes() {
  FLignesN.clear();
  FLignesHisto.clear();
  const TDateTime debutEx = std::trunc(DebutExercice());
  // The archive is needed only when the declared year starts before the exercise. With an exercise
  // opened on 1 April 2023 and type 0, it gives 1 January to 31 March 2023 and the current ledger
  // gives the rest. With type 1, or an exercise opened on 1 January, no archived line is loaded.
  if (debutEx > FPerdeb) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteLignes(true, AAAAMMJJ(FPerdeb), AAAAMMJJ(debutEx - 1), ""));
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneDas2 l = LireLigne(*q, true);
      FLignesHisto.emplace(l.Code, std::move(l));
    }
  }
  // Type 1 declares the year after the opening one, so the lines of the exercise dated before that
  // 1 January are left out. Type 0 starts at the opening day, the archive having covered the
  // earlier months.
  const TDateTime du = FTypePeriode == 1 ? FPerdeb : debutEx;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteLignes(false, AAAAMMJJ(du), AAAAMMJJ(FPerfin), ""));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneDas2 l = LireLigne(*q, false);
    FLignesN.emplace(l.Code, std::move(l));
  }
}

void TDas2::VerifierDetail(const std::function<void(const std::string&)>& Progression) {
  struct TRow {
    int32_t Tier, Le, Hle;
    std::string Com;
    TDateTime Date;
  };
  // The rows are copied and the query closed before the loop, which deletes from the same table.
  std::vector<TRow> rows;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_DATE FROM DAS2_DETAIL");
    for (q->First(); !q->Eof(); q->Next())
      rows.push_back({Entier(*q, "TIER_CODE"), Entier(*q, "LE_CODE"), Entier(*q, "HLE_CODE"), Texte(*q, "TIER_COM"),
                      q->FieldByName("DAS2_D_DATE").IsNull() ? 0 : std::trunc(q->FieldByName("DAS2_D_DATE").AsDateTime())});
  }
  const auto avancer = [&](const std::string& T) {
    if (Progression) Progression(T);
  };
  // Decides whether a row still belongs to its beneficiary. A line that is no longer loaded loses
  // its row, and so does one whose account now belongs to another card: a row of card 12 goes when
  // the account leads to card 15. An account without any card keeps the row, as nothing
  // contradicts it.
  const auto garder = [](const TRow& R, const TLigneDas2* L) {
    if (!L) return false;
    const int32_t carte = CarteDuCompte(L->Compte, !R.Com.empty());
    return carte == 0 || carte == R.Tier;
  };
  for (const TRow& r : rows) {
    std::string supprimer;
    // The line code that is set tells the kind of row: current, archived, or typed by hand when
    // both are 0. A row with a negative code matches no branch and is left as it is.
    if (r.Le >= 1) {
      avancer("Vérification des écritures... " + std::to_string(r.Le));
      if (!garder(r, LigneN(r.Le))) supprimer = Format("LE_CODE = %d", r.Le);
    } else if (r.Hle >= 1) {
      avancer("Vérification des écritures N-1 ... " + std::to_string(r.Hle));
      if (!garder(r, LigneHisto(r.Hle))) supprimer = Format("HLE_CODE = %d", r.Hle);
    } else if (r.Le == 0 && r.Hle == 0) {
      avancer("Vérification des écritures manuelles... ");
      // A null date was read as 0 and so falls before the period, in line with the IS NULL of the
      // statement. That statement clears all the out-of-period manual rows of the card code at
      // once; its upper bound adds 0.99999 of a day so that a row stored with a time on 31
      // December is kept.
      if (r.Date < FPerdeb || r.Date > FPerfin)
        supprimer = Format("LE_CODE = 0 AND HLE_CODE = 0 AND TIER_CODE = %d AND (DAS2_D_DATE < %s OR DAS2_D_DATE > %s OR DAS2_D_DATE IS NULL)",
                           r.Tier, Jet().LaDate(FPerdeb).c_str(), Jet().LaDate(FPerfin + 0.99999).c_str());
    }
    if (!supprimer.empty()) KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DAS2_DETAIL WHERE " + supprimer);
  }
}

void TDas2::RechercherEcrituresTiers(int32_t TierCode, const std::string& TierCom, TDateTime Debut, TDateTime Fin) {
  const std::string compte = CompteBeneficiaire(TierCode, TierCom);
  // An empty account must stop here: RequeteLignes would take it as a request for all six roots
  // and attach every payment line found to this one beneficiary.
  if (compte.empty()) return;
  std::set<int32_t> dejaN, dejaHisto;
  {
    // The whole table is read, not just this beneficiary's rows, because a ledger line may be
    // declared for one beneficiary only.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT LE_CODE, HLE_CODE FROM DAS2_DETAIL");
    for (q->First(); !q->Eof(); q->Next()) {
      dejaN.insert(Entier(*q, "LE_CODE"));
      dejaHisto.insert(Entier(*q, "HLE_CODE"));
    }
  }
  const std::string com = Jet().Texte(Trim(TierCom));
  const TDateTime debutEx = std::trunc(DebutExercice());
  const auto ajouter = [&](bool Histo, int32_t Du, int32_t Au, std::set<int32_t>& Deja) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteLignes(Histo, Du, Au, compte));
    for (q->First(); !q->Eof(); q->Next()) {
      const int32_t code = Entier(*q, Histo ? "HLE_CODE" : "LE_CODE");
      // The insertion both tests and records the code, so a line met twice in the scan is still
      // added once.
      if (!Deja.insert(code).second) continue;
      // The line code goes in one column and 0 in the other, which is how the check and the totals
      // know the ledger to look in. No amount is stored, so the total follows the ledger line
      // until one is typed.
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT) VALUES (%d, %s, %d, %d, \"H\")",
                                                  TierCode, com.c_str(), Histo ? 0 : code, Histo ? code : 0));
    }
  };
  if (debutEx > std::trunc(Debut)) ajouter(true, AAAAMMJJ(Debut), AAAAMMJJ(debutEx - 1), dejaHisto);
  // The bounds follow ChargerLignes, so that the rows added point to lines the maps can hold. With
  // type 0 the current ledger is read from the opening day, whatever Debut says.
  ajouter(false, AAAAMMJJ(FTypePeriode == 1 ? Debut : debutEx), AAAAMMJJ(Fin), dejaN);
}

// Works out the VAT from the first source that answers: the line's code, then the account's
// default code, then the next line of the entry. Accounts outside class 6, such as "F" or "401",
// are returned unchanged. "NON_AFFECTE" also gives the amount unchanged and ends the search.
Currency TDas2::MontantTTC(const TLigneDas2& Ligne, bool Histo, Currency MontantHT) const {
  if (!Commence(Ligne.Compte, "6")) return MontantHT;
  if (!Ligne.CodeTVA.empty()) return Ligne.CodeTVA == "NON_AFFECTE" ? MontantHT : AvecTaux(MontantHT, Ligne.CodeTVA, Ligne.Date);
  {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + Jet().Texte(Ligne.Compte));
    if (!c->Eof()) {
      const std::string code = Texte(*c, "TVA_CODE");
      if (!code.empty()) return code == "NON_AFFECTE" ? MontantHT : AvecTaux(MontantHT, code, Ligne.Date);
    }
  }
  // The line that follows in its entry, when it is deductible VAT.
  const std::string requete =
      Histo ? Format("SELECT CPT_CODE, HLE_DEB_PIV AS DEB, HLE_CRE_PIV AS CRE, HLE_CODE AS CODE FROM HISTO_LIGNE_ECRITURE WHERE HE_CODE = %d "
                     "ORDER BY HLE_ORDRE, HLE_CODE",
                     Ligne.Piece)
            : Format("SELECT CPT_CODE, LE_DEB_PIV AS DEB, LE_CRE_PIV AS CRE, LE_CODE AS CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
                     "ORDER BY LE_ORDRE, LE_CODE",
                     Ligne.Piece);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  for (q->First(); !q->Eof(); q->Next())
    if (Entier(*q, "CODE") == Ligne.Code) {
      q->Next();
      if (q->Eof() || !Commence(Texte(*q, "CPT_CODE"), "4456")) return MontantHT;
      const Currency deb = Montant(*q, "DEB");
      // The VAT is taken from whichever side carries it. On a credit note both lines are credits,
      // so the sum stays positive and the caller does the subtraction.
      return MontantHT + (deb > Currency() ? deb : Montant(*q, "CRE"));
    }
  return MontantHT;
}

Currency TDas2::CalculerTotalDetail(int32_t TierCode, const std::string& TierCom) const {
  Currency total;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_MT, TIER_COM FROM DAS2_DETAIL WHERE TIER_CODE = %d", TierCode));
  const auto surLigne = [&](const TLigneDas2* L, bool Histo) {
    if (!L) return;
    // The sign comes from the side of the line: a debit of 500.00 and a credit of 200.00, both
    // without VAT, total 300.00.
    if (L->Debit > Currency()) total += MontantTTC(*L, Histo, L->Debit);
    else total -= MontantTTC(*L, Histo, L->Credit);
  };
  for (q->First(); !q->Eof(); q->Next()) {
    // An empty origin is a dossier card, whatever the store kept.
    if (Texte(*q, "TIER_COM") != Trim(TierCom) || SansNature(NatureBrute(*q))) continue;
    // Zero and null both mean that nothing was typed. A typed 150.00 replaces the line's own
    // amount, while a manual row without an amount has no line to fall back on and adds nothing.
    const Currency mt = Montant(*q, "DAS2_D_MT");
    if (mt != Currency()) total += mt;
    else if (const int32_t hle = Entier(*q, "HLE_CODE"); hle != 0) surLigne(LigneHisto(hle), true);
    else if (const int32_t le = Entier(*q, "LE_CODE"); le != 0) surLigne(LigneN(le), false);
  }
  return total;
}

std::vector<TBeneficiaireDas2> TDas2::Beneficiaires() const {
  std::vector<TBeneficiaireDas2> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT TIER_CODE, TIER_COM, DAS2_AN_MT, DAS2_IND_MT, DAS2_RET_MT, DAS2_DATE_NAI FROM DAS2 ORDER BY TIER_CODE, TIER_COM");
  for (q->First(); !q->Eof(); q->Next()) {
    TBeneficiaireDas2 b;
    b.TierCode = Entier(*q, "TIER_CODE");
    b.TierCom = Texte(*q, "TIER_COM");
    b.Montant = CalculerTotalDetail(b.TierCode, b.TierCom) + Montant(*q, "DAS2_AN_MT") + Montant(*q, "DAS2_IND_MT") + Montant(*q, "DAS2_RET_MT");
    if (!q->FieldByName("DAS2_DATE_NAI").IsNull()) b.DateNaissance = q->FieldByName("DAS2_DATE_NAI").AsDateTime();
    std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(b.TierCom.empty() ? "DB_D_COMPTA" : "DB_C_COMPTA",
                                                        Format("SELECT CPT_CODE, TIER_RS, TIER_PROFESSION FROM TIERS WHERE TIER_CODE = %d", b.TierCode));
    // A beneficiary whose card has gone stays in the list with its total, with the account, name
    // and profession left empty.
    if (!t->Eof()) {
      b.Compte = Texte(*t, "CPT_CODE");
      b.RaisonSociale = Texte(*t, "TIER_RS");
      b.Profession = Texte(*t, "TIER_PROFESSION");
    }
    r.push_back(std::move(b));
  }
  return r;
}

std::vector<TBeneficiaireDas2> TDas2::Candidats() const {
  std::set<std::pair<int32_t, std::string>> deja;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE, TIER_COM FROM DAS2");
    // Origins are reduced to "C" or empty, the only two values the lookups below use.
    for (q->First(); !q->Eof(); q->Next()) deja.emplace(Entier(*q, "TIER_CODE"), Texte(*q, "TIER_COM") == "C" ? "C" : "");
  }
  std::vector<TBeneficiaireDas2> r;
  const auto racine = [this](const std::string& Compte) {
    for (const char* p : {"F", "401"})
      if (Commence(Compte, p)) return true;
    if (FDossierDepRec)
      for (const char* p : {"61", "62", "604", "7069"})
        if (Commence(Compte, p)) return true;
    return false;
  };
  std::set<std::string> comptesDossier;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TIER_CODE, TIER_RS, CPT_CODE FROM TIERS ORDER BY TIER_RS, CPT_CODE, TIER_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      TBeneficiaireDas2 b;
      b.TierCode = Entier(*q, "TIER_CODE");
      b.RaisonSociale = Texte(*q, "TIER_RS");
      b.Compte = Texte(*q, "CPT_CODE");
      // The account is noted before the card is tested, so a dossier card that is already a
      // beneficiary, or is outside the roots, still keeps the firm-wide card of the same account
      // out of the list.
      comptesDossier.insert(b.Compte);
      if (!deja.count({b.TierCode, ""}) && racine(b.Compte)) r.push_back(std::move(b));
    }
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT TIER_CODE, TIER_RS, CPT_CODE FROM TIERS ORDER BY TIER_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TBeneficiaireDas2 b;
    b.TierCode = Entier(*q, "TIER_CODE");
    b.TierCom = "C";
    b.RaisonSociale = Texte(*q, "TIER_RS");
    b.Compte = Texte(*q, "CPT_CODE");
    // The chart is queried last, once the tests in memory have passed, as it costs one count per
    // remaining card.
    if (deja.count({b.TierCode, "C"}) || b.Compte.empty() || comptesDossier.count(b.Compte) ||
        KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " + Jet().Texte(b.Compte)) == 0)
      continue;
    r.push_back(std::move(b));
  }
  // The two lists are merged into one order; for the same code the dossier's card comes first,
  // since the empty origin sorts before "C".
  std::sort(r.begin(), r.end(), [](const TBeneficiaireDas2& A, const TBeneficiaireDas2& B) {
    return std::tie(A.TierCode, A.TierCom) < std::tie(B.TierCode, B.TierCom);
  });
  return r;
}

namespace {
// A dossier card may be stored with an empty or a null origin, and an SQL equality would miss the
// null rows.
std::string FiltreOrigine(const std::string& TierCom) {
  return Trim(TierCom).empty() ? "(TIER_COM = \"\" OR TIER_COM IS NULL)" : "TIER_COM = " + Jet().Texte(Trim(TierCom));
}
}  // namespace

bool TDas2::AjouterBeneficiaire(int32_t TierCode, const std::string& TierCom) {
  // The account is checked before anything is written, so a refused card leaves no row behind.
  if (!CompteBeneficiaireDas2(CompteBeneficiaire(TierCode, TierCom))) return false;
  const std::string filtre = Format("TIER_CODE = %d AND ", TierCode) + FiltreOrigine(TierCom);
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TIER_CODE FROM DAS2 WHERE " + filtre) == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (%d, %s, "
                                                "\"Z\", \"Z\", \"Z\")",
                                                TierCode, Jet().Texte(Trim(TierCom)).c_str()));
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TIER_CODE FROM DAS2_DETAIL WHERE " + filtre) == 0) {
    // The scan needs the declared period, so the settings are read first. It queries the ledger
    // itself and does not use the loaded lines.
    LireParametres();
    RechercherEcrituresTiers(TierCode, TierCom, FPerdeb, FPerfin);
  }
  return true;
}

// Removing the detail rows also frees their ledger lines: a later scan of another beneficiary on
// the same account can take them.
void TDas2::SupprimerBeneficiaire(int32_t TierCode, const std::string& TierCom) {
  const std::string filtre = Format("TIER_CODE = %d AND ", TierCode) + FiltreOrigine(TierCom);
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase("DB_D_REVISION"), true);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DAS2_DETAIL WHERE " + filtre);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DAS2 WHERE " + filtre);
  bloc.Terminer();
}

bool TDas2::SommesNaturePositives() {
  std::map<std::tuple<int32_t, std::string, std::string>, Currency> sommes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE, TIER_COM, DAS2_D_NAT, DAS2_D_MT FROM DAS2_DETAIL");
  // Only typed amounts count here, null ones as zero. With +100 and -150 under "H", the sum of -50
  // fails the test even if the same beneficiary has +200 under "C".
  for (q->First(); !q->Eof(); q->Next())
    sommes[{Entier(*q, "TIER_CODE"), Texte(*q, "TIER_COM"), Texte(*q, "DAS2_D_NAT")}] += Montant(*q, "DAS2_D_MT");
  for (const auto& [cle, somme] : sommes)
    if (somme < Currency()) return false;
  return true;
}

void TDas2::Ouvrir(const std::function<void(const std::string&)>& Progression) {
  InitialiserTiersDas2();
  LireParametres();
  ChargerLignes();
  // The check comes before the scan so that a line whose account has changed cards is released
  // first, and can then be attached to its new beneficiary in the same pass.
  VerifierDetail(Progression);
  std::vector<std::pair<int32_t, std::string>> tiers;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE, TIER_COM FROM DAS2");
    for (q->First(); !q->Eof(); q->Next()) tiers.emplace_back(Entier(*q, "TIER_CODE"), Texte(*q, "TIER_COM"));
  }
  for (const auto& [code, com] : tiers) RechercherEcrituresTiers(code, com, FPerdeb, FPerfin);
}

}  // namespace kel
