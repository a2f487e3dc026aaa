// The 1327-CET and 1327-S-CET rules (see Formulaires1327CET.h).
#include "yearend/cet/Formulaires1327CET.h"

namespace kel {

// Gives the page lists, keys and texts of the two forms from the arguments alone, without state or
// database access. A layout year of 2021 or less has six pages; from 2022 on, pages 7 and 8 join
// the three lists, which must change together. Their places differ: loading appends both at the
// end, while the preview puts 7 between 5 and 3.
std::vector<std::pair<std::string, bool>> PagesChargement1327CET(int32_t Millesime) {
  std::vector<std::pair<std::string, bool>> pages = {{"1327CET1", false}, {"1327CET2", true}, {"1327CET5", false},
                                                     {"1327CET3", true},  {"1327CET4", false}, {"1327CET6", false}};
  if (Millesime > 2021) {
    pages.emplace_back("1327CET7", false);
    pages.emplace_back("1327CET8", false);
  }
  return pages;
}

std::vector<std::string> PagesApercu1327CET(int32_t Millesime) {
  if (Millesime > 2021) return {"1327CET1", "1327CET2", "1327CET5", "1327CET7", "1327CET3", "1327CET4", "1327CET6", "1327CET8"};
  return {"1327CET1", "1327CET2", "1327CET5", "1327CET3", "1327CET4", "1327CET6"};
}

std::vector<std::string> NomsPages1327CET(int32_t Millesime) {
  std::vector<std::string> noms;
  const int dernier = Millesime > 2021 ? 8 : 6;
  for (int i = 1; i <= dernier; ++i) noms.push_back("1327CET" + std::to_string(i));
  return noms;
}

int32_t MaximumEtablissements1327(bool CET) { return CET ? 112 : 11; }

// An empty SIREN gives one blank, not nine: with the NIC "00012" the result is " 00012".
std::string Siret1327(const std::string& Siren, const std::string& Nic) { return (Siren.empty() ? std::string(" ") : Siren) + Nic; }

std::string Adresse1327(const std::string& NumVoie, const std::string& NatVoie, const std::string& Hameau, const std::string& Cplt) {
  // Empty parts keep their separators: "12", "RUE", "", "" gives "12 RUE" followed by two blanks.
  return NumVoie + " " + NatVoie + " " + Hameau + " " + Cplt;
}

std::string CodeMoisExercice1327(const std::string& Plan, const std::string& Annee) {
  if (Plan == "BIC") return "KEL" + Annee + "_NB_MOIS_EX_BIC";
  if (Plan == "BNC" || Plan == "BNA" || Plan == "NOT") return "KEL" + Annee + "_NB_MOIS_EX_BNC";
  if (Plan == "SCI") return "KEL" + Annee + "_NB_MOIS_EX_SCI";
  // No key exists for another chart, so the caller must test for the empty string before using the
  // result.
  return std::string();
}

std::string QuestionMillesime1327(const std::string& Formulaire, const std::string& Annee) {
  return "\"Le cerfa " + Formulaire + " au titre de l'année " + Annee + " n'est pas encore disponible. \nVoulez-vous utiliser celui de l'année précédente ?";
}

}  // namespace kel
