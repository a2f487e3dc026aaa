// Dossier bank record rules (see BanqueDossier.h).
#include "dossier/admin/BanqueDossier.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/TKELDAL.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "entries/windows/BanquesTiers.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCles.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Applies the rules of a bank record to the row the caller's table stands on, and queries the
// commons for what that row cannot tell: the next code, labels already used, mandate references
// already given. CompleterIBAN and Enregistrer change the row, while Verifier only reads it. For a
// mandate reference, GenererRUMDossierOuvert finds the dossier's codes, GenererRUM expands the
// mask and gathers the stored references, and SuiteRUM picks the number. CopierDansCommunsOrigine
// works apart, on a second database that it opens and closes itself.
std::string LitteralBqe(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
std::string TexteBqe(const TMemTable& t, const char* Champ) { return t.FieldByName(Champ).AsString(); }
bool VideBqe(const std::string& t) { return Trim(t).empty(); }

// 0 stands for "no date" throughout these rules, so a null column and a stored 0 look the same to
// the callers.
TDateTime DateBqe(const TMemTable& t, const char* Champ) {
  const TField& f = t.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}

int32_t ProchainCode(TKELDataBase* Base) {
  const std::string requete = "SELECT MAX(BQE_CODE) AS MAXI FROM BANQUE";
  std::unique_ptr<TKELQuery> q = Base ? KELBdd::CreerRequete(*Base, requete) : KELBdd::CreerRequete("DB_C_COMMUN", requete);
  // MAX over an empty table returns one row holding null, not zero rows, hence the IsNull test:
  // the first code is then 1. With 41 as the highest, the result is 42. The parentheses matter, as
  // the 1 is added in both cases.
  return (q->Eof() || q->FieldByName("MAXI").IsNull() ? 0 : q->FieldByName("MAXI").AsInteger()) + 1;
}

}  // namespace

void TRegleBanqueDossier::Enregistrer(TMemTable& Banque) {
  // A code already set on a new row is kept; only 0 asks for the next one.
  if (Banque.State() == dsInsert && Banque.FieldByName("BQE_CODE").AsInteger() == 0)
    Banque.FieldByName("BQE_CODE").SetAsInteger(ProchainCode(nullptr));
  // A row that is in neither state, for instance one already posted, is left as it is.
  if (Banque.State() == dsInsert || Banque.State() == dsEdit) Banque.Post();
}

bool TRegleBanqueDossier::CompleterIBAN(TMemTable& Banque) {
  // The row's fields may only be written while it is being edited or inserted, so a row being
  // merely viewed is never completed.
  if (Banque.State() != dsEdit && Banque.State() != dsInsert) return false;
  const std::string b = Trim(TexteBqe(Banque, "BQE_ETAB")), g = Trim(TexteBqe(Banque, "BQE_GUICHET")),
                    c = Trim(TexteBqe(Banque, "BQE_CPT"));
  if (!RIBComplet(b, g, c)) return false;
  bool refusee = false;
  const std::string cle = CleRIB(b, g, c, refusee);
  // The key is obtained before either field is written, so a refusal cannot leave a new IBAN
  // beside the old BIC.
  if (cle.empty()) return false;
  Banque.FieldByName("BQE_IBAN").SetAsString(CalculerIBAN(b, g, c, cle));
  Banque.FieldByName("BQE_SWIFT").SetAsString(RechercherBIC(b, g));
  return true;
}

// The checks on the row come before the duplicate search, so the database is queried only for a
// row that passes them all.
std::optional<TRefusBanqueDossier> TRegleBanqueDossier::Verifier(const TMemTable& Banque, bool Ajout, bool Prelevement,
                                                                  bool LibelleVerrouille) {
  const std::string libelle = TexteBqe(Banque, "BQE_LIB");
  if (VideBqe(libelle)) return TRefusBanqueDossier{"Le libellé est obligatoire !", "BQE_LIB"};
  const std::string etab = Trim(TexteBqe(Banque, "BQE_ETAB")), guichet = Trim(TexteBqe(Banque, "BQE_GUICHET")),
                    cpt = Trim(TexteBqe(Banque, "BQE_CPT"));
  const bool ibanVide = VideBqe(TexteBqe(Banque, "BQE_IBAN"));
  // The three RIB parts are checked only when the IBAN is blank and at least one part is typed.
  // With an IBAN, incomplete parts are accepted; with nothing at all, the IBAN is what is asked
  // for. A bank code "12345" alone passes the first length test and is refused on the branch.
  const bool rib = ibanVide && (!etab.empty() || !guichet.empty() || !cpt.empty());
  if (rib) {
    if (etab.size() < 5)
      return TRefusBanqueDossier{"Le champ Etablissement n'est pas correctement renseigné !", "BQE_ETAB"};
    if (guichet.size() < 5) return TRefusBanqueDossier{"Le champ Guichet n'est pas correctement renseigné !", "BQE_GUICHET"};
    if (cpt.size() < 11) return TRefusBanqueDossier{"Le champ N° de Compte n'est pas correctement renseigné !", "BQE_CPT"};
  } else if (ibanVide) {
    return TRefusBanqueDossier{"Le champ IBAN n'est pas renseigné !", "BQE_IBAN"};
  }
  // The mandate reference and its signature date go together: both or neither. With neither, the
  // direct debit is still accepted.
  if (Prelevement) {
    const bool rum = !VideBqe(TexteBqe(Banque, "BQE_RUM")), date = DateBqe(Banque, "BQE_DATE_RUM") != 0;
    if (rum && !date)
      return TRefusBanqueDossier{"La date de signature du mandat SEPA doit-être renseignée car vous avez indiqué un RUM !",
                                 "BQE_DATE_RUM"};
    if (!rum && date)
      return TRefusBanqueDossier{"Le RUM du mandat SEPA doit-être renseignée car vous avez indiqué une date de signature !",
                                 "BQE_RUM"};
  }
  // The label has to be unique within one dossier of one firm, so both codes limit the search;
  // another dossier may use the same label.
  std::string requete = "SELECT BQE_CODE FROM BANQUE WHERE DOS_CODE = " + LitteralBqe(TexteBqe(Banque, "DOS_CODE")) +
                        " AND CAB_CODE = " + LitteralBqe(TexteBqe(Banque, "CAB_CODE"));
  requete += " AND BQE_LIB = " + LitteralBqe(Ajout ? libelle : Trim(libelle));
  // A new bank already posted (the journal chooser posts it first) is not its own duplicate.
  if (!Ajout || Banque.State() != dsInsert)
    requete += " AND BQE_CODE <> " + std::to_string(Banque.FieldByName("BQE_CODE").AsInteger());
  if (KELBdd::CompterNbEnregRequete("DB_C_COMMUN", requete) > 0)
    return TRefusBanqueDossier{"Le libellé de la banque existe déjà, veuillez le modifier !",
                               LibelleVerrouille ? "BQE_EMETTEUR" : "BQE_LIB"};
  return std::nullopt;
}

// The codes are trimmed before they go in, so padded values leave no blanks in the reference:
// "[CODEDOSS]-[CPT]" with " D12 " and "411" gives "D12-411". A mask without markers comes back
// merely trimmed.
std::string TRegleBanqueDossier::DevelopperMasqueRUM(const std::string& Masque, const std::string& CodeDossier,
                                                     const std::string& CodeCompte, TDateTime Jour) {
  std::string m = Trim(Masque);
  m = StringReplace(m, "[CODEDOSS]", Trim(CodeDossier), rfReplaceAll);
  m = StringReplace(m, "[CPT]", Trim(CodeCompte), rfReplaceAll);
  return StringReplace(m, "[DATE]", FormatDateTime("yyyymmdd", Jour), rfReplaceAll);
}

// The numbering belongs to the expanded prefix: a mask with "[DATE]" starts a new series each day,
// while one without it continues the same series from day to day.
std::string TRegleBanqueDossier::GenererRUM(const std::string& Masque, const std::string& CodeDossier,
                                            const std::string& CodeCompte, TDateTime Jour) {
  const std::string prefixe = DevelopperMasqueRUM(Masque, CodeDossier, CodeCompte, Jour);
  // The prefix selects the candidates; the three digits after it are checked by SuiteRUM, the store's digit
  // wildcard being no wildcard to every engine.
  std::vector<std::string> references;
  // The prefix is escaped before "*" is added, so that only this last character acts as a wildcard
  // and a special character typed in the mask stands for itself.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_C_COMMUN", "SELECT BQE_RUM FROM BANQUE WHERE BQE_RUM LIKE " + LitteralBqe(EchapperChaineLikeJet(prefixe) + "*"));
       !q->Eof(); q->Next())
    references.push_back(q->FieldByName("BQE_RUM").AsString());
  std::string refus;
  const std::string rum = SuiteRUM(prefixe, references, refus);
  // The refusal is raised as an exception so that no caller can take the returned text for a
  // usable reference.
  if (!refus.empty()) throw EGestion(refus);
  return rum;
}

std::string TRegleBanqueDossier::GenererRUMDossierOuvert(const std::string& Masque, TDateTime Jour) {
  const std::string code = CodeDossierEnCours();
  // The dossier of the open firm: the same code may name a dossier of another firm in the commons.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT CPT_CODE FROM DOSSIER WHERE CAB_CODE = " + LitteralBqe(CodeCabinetEnCours()) +
                         " AND DOS_CODE = " + LitteralBqe(code));
  // When the dossier is not found, the account code is empty and "[CPT]" simply disappears from
  // the reference; this is not an error.
  const std::string cpt = q->Eof() ? std::string() : q->FieldByName("CPT_CODE").AsString();
  return GenererRUM(Masque, code, cpt, Jour);
}

std::string TRegleBanqueDossier::LegendePremierPrelevement(TDateTime DateFirst) {
  std::string t = "1er prélèvement SEPA déjà effectué";
  if (DateFirst != 0) t += " (" + DateToStr(DateFirst) + ")";
  return t;
}

TDateTime TRegleBanqueDossier::DatePremierPrelevement(const TMemTable& Banque) { return DateBqe(Banque, "BQE_DATE_FRST"); }

std::string TRegleBanqueDossier::FichierCommunsOrigine(const std::string& RepCommun) {
  // The length is tested first because the subtraction is unsigned and would wrap on a folder of
  // fewer than 17 characters. "/srv/base/" followed by 17 characters gives
  // "/srv/base/C_COMMUN.MDB"; a folder of 17 characters or fewer gives the bare file name, without
  // a slash.
  const std::string origine = RepCommun.substr(0, RepCommun.size() >= 17 ? RepCommun.size() - 17 : 0);
  return origine + (origine.empty() || origine.back() == '/' ? "" : "/") + "C_COMMUN.MDB";
}

void TRegleBanqueDossier::CopierDansCommunsOrigine(const TMemTable& Banque, const std::string& RepCommun) {
  TKELDataBase base;
  base.SetName("DB_COMMUN_ORIGINE");
  base.SetDatabaseName("DB_COMMUN_ORIGINE");
  base.CreerMoteur(TTypeMoteurKEL::Jet());
  InitBDDFichier(&base, FichierCommunsOrigine(RepCommun));
  {
    // The inner block destroys the table before base.Close(), while its database is still open.
    std::unique_ptr<TKELTable> t = KELBdd::CreerTable(base, "BANQUE", "primaryKey");
    // The code is computed from the target's own BANQUE, because the number the bank has in the
    // window's table may already belong to another bank there.
    const int32_t code = ProchainCode(&base);
    t->Append();
    t->FieldByName("BQE_CODE").SetAsInteger(code);
    // The loop follows the target's columns, so the two tables may differ: a column missing or
    // null in the source is simply not set.
    for (int i = 0; i < t->FieldCount(); ++i) {
      TField* f = t->Fields().Fields(i);
      // Without this skip the source's code would overwrite the one just assigned. The name is
      // upper-cased so that its spelling in the target file does not matter.
      if (UpperCase(f->FieldName()) == "BQE_CODE") continue;
      const TField* source = Banque.FindField(f->FieldName());
      if (source != nullptr && !source->IsNull()) f->SetAsString(source->AsString());
    }
    t->Post();
  }
  base.Close();
}

}  // namespace kel
