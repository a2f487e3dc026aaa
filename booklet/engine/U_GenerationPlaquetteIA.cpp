// The AI assistant's summary of a dossier, its rules and its notes file (see U_GenerationPlaquetteIA.h).
#include "booklet/engine/U_GenerationPlaquetteIA.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace fs = std::filesystem;

// The chart code is compared exactly, so an empty or unknown code falls through to the last list.
TStringList EtatsPlaquetteIA(const std::string& PlanReference) {
  if (PlanReference == "BNC")
    return {"BNC_ACT",          "BNC_ACTIF_DETAIL_FN", "BNC_PAS",  "BNC_PASSIF_DETAIL_FN",
            "BNC_EXPLOITATION", "BNC_2035_CPT",        "BNC_TSIG", "BNC_TSIG_DETAIL_FN"};
  if (PlanReference == "AGR")
    return {"BA_ACT", "BA_ACT_DET_CPT_FR", "AGB_PAS", "AGB_PAS_DET_CPT_FR", "BA_CR1", "BA_CR2",
            "BA_CR_DET_CPT_FR", "BA_TSIG", "BA_TSIG_DET_CPT_FR"};
  return {"BIC_ACTIF_3ANS", "BIC_ACTIF_DETAIL3_FN", "BIC_PASSIF_3ANS", "BIC_PASSIF_DETAIL3_FN", "BIC_CR1_3ANS",
          "BIC_CR2_3ANS",   "BIC_RESULTAT_DETAIL3_FN", "BIC_TSIG_MIXTE_3ANS", "BIC_TSIG_DETAIL3_MIXTE_FN"};
}

// The first period follows where DateRev lies against the current exercise; the other four step
// back one exercise at a time. With an exercise of calendar 2024, a DateRev of 31/03/2025 gives
// 01/01/2025 to 31/03/2025, then 2024 back to 2021.
TPeriodes PeriodesPlaquetteIA(TDateTime DateRev) {
  TPeriodes p{};
  const TDateTime debut = DebutExercice(), fin = FinExercice();
  const auto exercice = [](int32_t i) { return TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)}; };
  // Past the end of the exercise, the current exercise itself moves to slot 1, hence the shift by
  // one; only three earlier exercises then fit.
  if (DateRev > fin) {
    p[0] = {DatePlusNJour(1, fin), DateRev};
    for (int32_t i = 0; i < 4; ++i) p[static_cast<size_t>(i + 1)] = exercice(i);
  } else if (DateRev >= debut && DateRev < fin) {
    // An interim situation cuts the current exercise at DateRev. Slot 0 replaces exercise 0, so
    // the loop starts at 1.
    p[0] = {debut, DateRev};
    for (int32_t i = 1; i <= 4; ++i) p[static_cast<size_t>(i)] = exercice(i);
  } else {
    // Reached when DateRev is the last day of the exercise, or lies before its start: five whole
    // exercises, the current one first.
    for (int32_t i = 0; i < 5; ++i) p[static_cast<size_t>(i)] = exercice(i);
  }
  return p;
}

std::string EnteteTextePlaquetteIA(TDateTime Debut, TDateTime Fin, TDateTime DateRev) {
  std::string ligne = Format("Ce dossier possède une date d'exercice allant du %s au %s", DateToStr(Debut).c_str(),
                             DateToStr(Fin).c_str());
  if (Debut < DateRev) ligne += Format(" avec une date de situation au %s", DateToStr(DateRev).c_str());
  return ligne + "\r\n";
}

std::vector<TNoteCompteIA> LireNotesComptesIA() {
  std::vector<TNoteCompteIA> notes;
  // Both note tables go through one reader, the column names being the only difference. The
  // results are appended, so the order of the two calls below is the order ContenuNotesIA keeps
  // within one account and author.
  const auto lire = [&notes](const std::string& Requete, const char* Texte, const char* Auteur, const char* Suspens) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
    for (; !q->Eof(); q->Next())
      notes.push_back({q->FieldByName("CPT_CODE").AsString(), q->FieldByName(Auteur).AsString(),
                       KELMemo::Formater(q->FieldByName(Texte).AsString()), q->FieldByName(Suspens).AsBoolean()});
  };
  lire("SELECT CPT_CODE, NC_NOTE, NC_COL, NC_SUS FROM NOTES_COMPTE WHERE NC_TYP = 0 AND NC_EXE = 0 ORDER BY NC_CODE",
       "NC_NOTE", "NC_COL", "NC_SUS");
  lire("SELECT CPT_CODE, NCC_TXT, NCC_COL, NCC_SUS FROM NOTES_CAL_COMPTE WHERE NCC_EXE = 0 ORDER BY NCC_CODE",
       "NCC_TXT", "NCC_COL", "NCC_SUS");
  return notes;
}

std::string TypeCompteIA(const std::string& Compte) {
  if (!Compte.empty() && Compte[0] == 'C') return "client";
  if (!Compte.empty() && Compte[0] == 'F') return "fournisseur";
  return "compte";
}

// Without a dossier row the heading and the blank line are left out, but the array still follows
// the byte-order mark; with no notes it is "[]".
std::string ContenuNotesIA(bool DossierTrouve, const std::string& Observation, const std::vector<TNoteCompteIA>& Notes) {
  std::string texte = "\xEF\xBB\xBF";
  if (DossierTrouve) {
    texte += "Voici quelques informations notées par les collaborateurs sur des comptes précis de ce dossier "
             "comptable.\r\n";
    // CR LF pairs go first, so that one line break becomes one space and not two; lone LF and CR
    // follow. The global note thus stays on a single line.
    std::string obs = StringReplace(Observation, "\r\n", " ", rfReplaceAll);
    obs = StringReplace(StringReplace(obs, "\n", " ", rfReplaceAll), "\r", " ", rfReplaceAll);
    if (!obs.empty()) texte += "Note globale du dossier : " + obs + "\r\n";
    texte += "\r\n";
  }
  // Account, then author; each author's notes in reading order.
  std::map<std::string, std::map<std::string, std::vector<const TNoteCompteIA*>>> groupes;
  // The groups hold pointers into Notes, which must stay unchanged until the array is built. The
  // maps sort accounts and authors by their bytes.
  for (const TNoteCompteIA& n : Notes) groupes[n.Compte][n.Auteur].push_back(&n);
  nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
  for (const auto& [compte, auteurs] : groupes)
    for (const auto& [auteur, liste] : auteurs)
      for (const TNoteCompteIA* n : liste) {
        // The ordered variant keeps the keys as inserted, so the order of these assignments is the
        // order in the file.
        nlohmann::ordered_json o;
        o["compte"] = compte;
        o["type"] = TypeCompteIA(compte);
        o["statut"] = n->Suspens ? "suspens" : "normal";
        o["auteur"] = auteur;
        o["note"] = n->Texte;
        tableau.push_back(std::move(o));
      }
  // A text that is not valid UTF-8 is written with its bad bytes replaced rather than failing the summary.
  const std::string json = tableau.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Line breaks inside a note are escaped by the JSON writer, so this replacement touches the
  // layout's line ends alone.
  return texte + StringReplace(json, "\n", "\r\n", rfReplaceAll);
}

void GenererNotesIA(const std::string& Fichier) {
  if (Fichier.empty()) return;
  const fs::path chemin(Fichier);
  std::error_code ec;
  // A bare file name has no parent path and is skipped like a missing folder, without a message.
  if (!chemin.has_parent_path() || !fs::is_directory(chemin.parent_path(), ec)) return;
  bool trouve = false;
  std::string observation;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_OBS FROM DOSSIER WHERE (CAB_CODE = " + KELValSQLJet::Instance().Texte(CodeCabinetEnCours()) +
                           ") AND (DOS_CODE = " + KELValSQLJet::Instance().Texte(CodeDossierEnCours()) + ")");
    if (!q->Eof()) {
      trouve = true;
      observation = KELMemo::Formater(q->FieldByName("DOS_OBS").AsString());
    }
  }
  const std::string contenu = ContenuNotesIA(trouve, observation, LireNotesComptesIA());
  const fs::path provisoire = chemin.string() + ".tmp";
  {
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    f << contenu;
    f.close();
    // Tested after the close, so that a failure while flushing the last bytes is caught too; the
    // partial file is removed and an earlier notes file stays as it was.
    if (!f) {
      fs::remove(provisoire, ec);
      throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", Fichier));
    }
  }
  fs::rename(provisoire, chemin);
}

// The three options are global, so the current values are saved in the initialiser list before the
// body overwrites them. Nested objects restore correctly because they end in reverse order.
TReglagesPlaquetteIA::TReglagesPlaquetteIA()
    : FNegatifParentheses(OptionNegatifParentheses),
      FZeroNumerique(OptionZeroNumerique),
      FSeparateurMilliers(OptionSeparateurMilliers) {
  OptionNegatifParentheses = false;
  OptionZeroNumerique = true;
  OptionSeparateurMilliers = false;
}

TReglagesPlaquetteIA::~TReglagesPlaquetteIA() {
  OptionNegatifParentheses = FNegatifParentheses;
  OptionZeroNumerique = FZeroNumerique;
  OptionSeparateurMilliers = FSeparateurMilliers;
}

}  // namespace kel
