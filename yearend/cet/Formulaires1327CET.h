// The forms 1327-CET and 1327-S-CET of the value-added cap: their layouts in load order (with the grouping
// computation flag), in preview order and by name for a layout year, the establishments written at most, and the
// values of an establishment and of the months key by reference chart.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kel {

// The layouts loaded, in order, with whether their groupings are computed: six 1327-CET pages up to 2021, eight after.
std::vector<std::pair<std::string, bool>> PagesChargement1327CET(int32_t Millesime);
// The layouts previewed, in order (1, 2, 5, 7, 3, 4, 6, 8 after 2021).
std::vector<std::string> PagesApercu1327CET(int32_t Millesime);
// The names of the pages, in numeric order.
std::vector<std::string> NomsPages1327CET(int32_t Millesime);
// The establishments written: 112 for 1327-CET, 11 for 1327-S-CET.
int32_t MaximumEtablissements1327(bool CET);
// "_SIRET": the SIREN then the NIC, a blank for an empty SIREN.
std::string Siret1327(const std::string& Siren, const std::string& Nic);
// "_ADR": the number, kind of way, hamlet and complement joined by single blanks.
std::string Adresse1327(const std::string& NumVoie, const std::string& NatVoie, const std::string& Hameau, const std::string& Cplt);
// The key of the months of value added by reference chart ("KEL" + year + "_NB_MOIS_EX_BIC", "_BNC" for BNC, BNA and
// NOT, "_SCI"); empty for any other chart.
std::string CodeMoisExercice1327(const std::string& Plan, const std::string& Annee);
// The question when the layout of the year after the one shown is not there yet.
std::string QuestionMillesime1327(const std::string& Formulaire, const std::string& Annee);

}  // namespace kel
