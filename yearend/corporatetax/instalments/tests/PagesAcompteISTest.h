// Small pages of form 2571 for the tests: merge fields of the given codes and computed cells (code, rule) on one
// page header band, written where the forms year's layouts are looked for.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"

namespace kel::test {

inline void EcrirePage2571(const std::string& Fichier, const std::vector<std::string>& Rubriques,
                           const std::vector<std::pair<std::string, std::string>>& Calculs = {}) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  TListeBandes bandes;
  auto* b = new TCBande;
  b->SetTypeBande(tbFDP);  // a form page: one page-background band, merged
  b->SetBounds({0, 0, 800, 600});
  bandes.Ajoute(b, true);
  std::vector<TCComposant*> composants;
  int y = 30;
  for (const std::string& code : Rubriques) {
    auto* r = new TCRubrique;
    r->SetCode(code);
    r->SetBounds({40, y, 300, y + 10});
    y += 12;
    composants.push_back(r);
  }
  for (const auto& [code, regle] : Calculs) {
    auto* c = new TCCalcul;
    c->SetCode(code);
    c->SetRegle(regle);
    c->SetBounds({320, y, 500, y + 10});
    y += 12;
    composants.push_back(c);
  }
  for (TCComposant* c : composants) b->ComposantsEnfants().Ajoute(c);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  b->ComposantsEnfants().ToutEffacer();
  for (TCComposant* c : composants) delete c;
  bandes.DetruireComposants();
}

}  // namespace kel::test
