// The loading of the forms 1327-CET and 1327-S-CET of the value-added cap into CFE_1327: the computed groupings of the
// layouts, a row for every merge key of their pages ("#" standing for "KEL" + the year shown), the value-added
// components, the establishments, the cap figures shown, the months key, the dates and the declarant; and the
// preview's list of pages. Every group of writes goes in one write block of the revision base: a failure leaves
// CFE_1327 as it was before that group. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

inline constexpr const char* Table1327 = "CFE_1327";

// What the frame gives the forms.
struct TDemande1327 {
  bool CET = true;            // 1327-CET, else 1327-S-CET
  int32_t Millesime = 0;      // the layout year
  std::string Annee;          // the year shown ("KEL" + Annee prefixes the keys)
  bool AnneeN = true;         // the year shown is N (the "_N" columns), else N-1
  bool ExerciceN_1 = false;   // the exercise N-1 is the period (N-1 alone, or the first of two tabs)
  Currency TotalCVAE, CotisationMini, VADouzeMois;
  int32_t MoisVA = 0;
};

// Whether CFE_1327 holds a key "KEL<year>_COTMINI" of a loading before.
bool Existe1327CotisMini();
// "ATTENTION, des données ont été trouvées pour la déclaration %s ! ..." for Declaration.
std::string QuestionDonnees1327(const std::string& Declaration);

// The layout file of a page: the reports folder, the layout year, the page name and ".VRE".
std::string FichierPage1327(int32_t Millesime, const std::string& Page);
// A page: when Calculer, its groupings (field codes not beginning with "TP_") computed over the period and stored
// under their codes; always a row for every merge key.
void ChargerDonnees1327(const std::string& Fichier, bool Calculer, const TDemande1327& Demande);
// The establishments in code order, at most Maximum.
void EcrireEtablissements1327(const TDemande1327& Demande, int32_t Maximum);
// The firm's name, address, phone and e-mail, today's date and the dossier's town.
void EcrireCabinet1327(const std::string& Annee);
// The whole reload of a declaration (every page, then the values).
void Charger1327(const TDemande1327& Demande);
// The preview's pages: name and "<file>;DB_D_REVISION;CFE_1327", in preview order.
std::vector<std::pair<std::string, std::string>> Apercu1327(const TDemande1327& Demande);
// The 63 value-added components copied from their groupings.
const std::vector<std::string>& Composantes1327();

}  // namespace kel
