// The outputs a user chooses for a report edition in the output-choice dialog, which the previews carry out.
#pragma once

#include <set>
#include <string>

namespace kel {

enum TChoixEnumImpression {
  cuiAucun,
  cuiImprimer,
  cuiPDF,
  cuiEMail,
  cuiGEDAuto,
  cuiGEDManuelle,
  cuiGEDParam,
  cuiGEDAutreDossier
};
using TChoixUtilImpression = std::set<TChoixEnumImpression>;

// What the dialog hands back besides the set.
struct TChoixSorties {
  TChoixUtilImpression Choix{cuiAucun};
  bool Certifier = false;
  std::string MotDePasse;
  std::string CheminNomDuPDF;
  bool OuvrirPDF = false;
  std::string NomDocument;
};

}  // namespace kel
