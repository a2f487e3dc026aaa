// Test layouts of the 2777 pages: in this year's folder under Racine, one page-background layout per page (as the
// form pages are), each holding the data fields Codes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"

namespace kel::test {

inline void EcrireMises2777(const std::string& Racine, const std::vector<std::string>& Pages, const std::vector<std::string>& Codes) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  const std::string annee = Racine + "/" + std::to_string(a);
  std::filesystem::create_directories(annee);
  for (const std::string& page : Pages) {
    TListeBandes bandes;
    auto* bande = new TCBande;
    bande->SetTypeBande(tbFDP);
    bande->SetBounds({0, 0, 800, 600});
    bandes.Ajoute(bande, true);
    TListeComposants composants;
    int haut = 10;
    for (const std::string& c : Codes) {
      auto* r = new TCRubrique;
      r->SetBounds({20, haut, 220, haut + 20});
      haut += 25;
      r->SetCode(c);
      composants.Ajoute(r);
    }
    bandes.TrouverComposantsEnfants(composants);
    TEnregHeader entete = TEnregHeader::Nouveau();
    entete.DefinirNomEtat(page);
    EnregistrerFeuilleVRE(annee + "/" + page + ".vre", entete, bandes, {});
    composants.DetruireComposants();
    for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
    bandes.DetruireComposants();
  }
}

}  // namespace kel::test
