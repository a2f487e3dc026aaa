// Banking lookups and small helpers (see UtilitairesBanque.h).
#include "dossier/UtilitairesBanque.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// Answers banking lookups and builds small pieces of text or SQL, mostly from queries and tables
// opened through KELBdd on a named database. The BIC codes work differently: they sit in one
// process-wide map, filled from a text file by the first lookup and emptied by the release
// function. The flag, not the map's content, tells whether the file has been read, and both are
// touched under the mutex. The other functions keep no state between calls and need no particular
// order.
struct TListeBIC {
  std::mutex Verrou;
  bool Chargee = false;
  std::map<std::string, std::string> Codes;
};

TListeBIC& ListeBIC() {
  static TListeBIC liste;
  return liste;
}

// The caller must already hold the list's mutex, since this function does not take it.
void ChargerListeBIC(TListeBIC& Liste) {
  // Set before the file is opened, so a missing file counts as loaded and later lookups do not try
  // the disk again until the list is released.
  Liste.Chargee = true;
  const std::string fichier = KELFichier::TrouverSansCasse((std::filesystem::path(RepertoireBase()) / "bic.kel").string());
  std::ifstream flux(fichier, std::ios::binary);
  std::string ligne;
  while (std::getline(flux, ligne)) {
    // The stream is binary, so the carriage return of a Windows line ending would otherwise stay
    // at the end of the BIC.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const size_t egal = ligne.find('=');
    if (egal == std::string::npos) continue;
    // The split is at the first "=", and emplace keeps the first value when a key appears twice.
    Liste.Codes.emplace(ligne.substr(0, egal), ligne.substr(egal + 1));
  }
}

}  // namespace

// The branch key is tried before the bank key: for bank "12345" and branch "00678", "1234500678"
// wins over "12345". The result is a copy, so it stays valid after LibererListeBIC.
std::string RechercherBIC(const std::string& CodeBanque, const std::string& CodeGuichet) {
  TListeBIC& liste = ListeBIC();
  std::lock_guard<std::mutex> verrou(liste.Verrou);
  if (!liste.Chargee) ChargerListeBIC(liste);
  if (auto it = liste.Codes.find(CodeBanque + CodeGuichet); it != liste.Codes.end()) return it->second;
  if (auto it = liste.Codes.find(CodeBanque); it != liste.Codes.end()) return it->second;
  return "";
}

void LibererListeBIC() {
  TListeBIC& liste = ListeBIC();
  std::lock_guard<std::mutex> verrou(liste.Verrou);
  liste.Codes.clear();
  // Without this reset the next lookup would search the emptied map instead of reading the file
  // again.
  liste.Chargee = false;
}

std::string FormaterIBAN(const std::string& IBAN) {
  const std::string compact = KELChaine::RetirerEspaces(IBAN);
  std::string resultat;
  // Seven groups, starting at 0, 4, up to 24, give the limit of 28 characters. A 27-character IBAN
  // ends with a group of three, and the final Trim removes the separator left after the last
  // group.
  for (size_t i = 0; i < 28; i += 4) resultat += utf8::Milieu(compact, i, 4) + " ";
  return Trim(resultat);
}

void RemplirListeDevises(TStringList& Liste) {
  Liste.clear();
  Liste.push_back("E - Euros");
  // PARITES_JOUR carries a PARITES_LIB too: the grouping names the currency's own, or the engines refuse the
  // statement as ambiguous.
  std::unique_ptr<TKELQuery> devises = KELBdd::CreerRequete(
      "DB_C_COMMUN",
      "SELECT PARITES.PARITES_CODE, PARITES.PARITES_LIB FROM PARITES RIGHT JOIN PARITES_JOUR ON PARITES.PARITES_CODE = "
      "PARITES_JOUR.PARITES_CODE GROUP BY PARITES.PARITES_CODE, PARITES.PARITES_LIB");
  for (devises->First(); !devises->Eof(); devises->Next()) {
    Liste.push_back(devises->FieldByName("PARITES_CODE").AsString() + " - " +
                    devises->FieldByName("PARITES_LIB").AsString());
  }
}

bool ContientJoker(const std::string& Valeur) { return Valeur.find_first_of("*?[]") != std::string::npos; }

// A lone "]" is enough to choose LIKE, because ContientJoker looks for any one of the four
// characters, not for a matched pair.
std::string ConditionEgalOuLike(const std::string& Valeur) {
  return (ContientJoker(Valeur) ? "LIKE " : "= ") + QuotedStr(Valeur);
}

void CompleterRegroupements(const std::string& Base) {
  std::unique_ptr<TKELTable> regroupements = KELBdd::CreerTable(Base, "REGROUPEMENT", "PrimaryKey");
  std::unique_ptr<TKELQuery> manquants = KELBdd::CreerRequete(
      Base, "SELECT DISTINCT COMPTE.CPT_REGROUP_EC FROM COMPTE LEFT JOIN REGROUPEMENT ON COMPTE.CPT_REGROUP_EC = "
            "REGROUPEMENT.REG_CODE WHERE REGROUPEMENT.REG_CODE IS NULL AND COMPTE.CPT_REGROUP_EC IS NOT NULL AND "
            "COMPTE.CPT_REGROUP_EC <> \"\"");
  for (manquants->First(); !manquants->Eof(); manquants->Next()) {
    const std::string code = Trim(manquants->FieldByName("CPT_REGROUP_EC").AsString());
    // DISTINCT compares the stored values, while the key is the trimmed code: two values differing
    // only by outer blanks give the same key, so the second must find the row the first one added.
    if (code.empty() || regroupements->FindKey({Variant(code)})) continue;
    KELBdd::AjouterEnreg(*regroupements);
    regroupements->FieldByName("REG_CODE").SetValue(code);
    regroupements->FieldByName("REG_LIBELLE").SetValue("Regroupement " + code);
    KELBdd::ValiderOuAnnulerEnreg(*regroupements);
  }
}

void SupprimerSectionsAnaRevision(const std::string& N1, const std::string& N2, const std::string& N3) {
  TKELTable* sections = DataModuleBDDCompta().TableSECTION_ANA_REV();
  if (sections != nullptr && sections->Active()) {
    while (sections->FindKey({Variant(N1), Variant(N2), Variant(N3)})) KELBdd::SupprimerEnreg(*sections);
    // An open table settles the matter even when no row matched; the SQL statement is for a module
    // table that is null or closed.
    return;
  }
  const KELValSQL& val = KELValSQLJet::Instance();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM SECTION_ANA_REV WHERE SECR_N1 = " + val.Texte(N1) +
                                         " AND SECR_N2 = " + val.Texte(N2) + " AND SECR_N3 = " + val.Texte(N3));
}

std::string LibelleFormeJuridiqueEDI(const std::string& Code) {
  // A code made of blanks counts as empty, but the lookup below receives the code as given,
  // untrimmed.
  if (Trim(Code).empty()) return "";
  const std::string libelle = KELBdd::RecupererValeurChampStr("DB_C_PLAQVR", "EDI_TFJ", "EDI_CODE", Code, "EDI_LIB");
  return libelle.empty() ? Code + " : Le code juridique n'existe pas !" : libelle;
}

std::optional<bool> RefusPremierPrelevement(bool Coche, const std::string& RUM, const std::string& SansRUM) {
  if (Trim(RUM).empty()) {
    KelMessageDlg::Afficher(SansRUM, mtWarning, mbOKSeul);
    return false;
  }
  const char* question = Coche ? "Etes-vous sûr d'avoir déjà généré un 1er prélévement SEPA pour ce client ?"
                               : "Etes-vous sûr de vouloir remettre ce client en 1er prélévement SEPA ?";
  // Any answer other than Yes, closing the box included, returns the opposite of the new state: a
  // box just ticked goes back to false, one just cleared goes back to true.
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return !Coche;
  return std::nullopt;
}

}  // namespace kel
