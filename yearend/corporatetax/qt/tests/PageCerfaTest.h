// A small tax-form page layout for the preview tests: a data field per code of Codes (open to typing on the filling
// window when Saisie) and, when Texte is given, a label of that text.
#pragma once

#include <string>
#include <vector>

#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"

namespace kel::test {

inline void EcrirePageCerfa(const std::string& Fichier, const std::vector<std::string>& Codes, const std::string& Texte,
                            bool Saisie) {
  TListeBandes bandes;
  auto* bande = new TCBande;
  bande->SetTypeBande(tbHautDePage);
  bande->SetBounds({0, 0, 800, 600});
  bandes.Ajoute(bande, true);
  TListeComposants composants;
  int haut = 10;
  for (const std::string& code : Codes) {
    auto* r = new TCRubrique;
    r->SetBounds({20, haut, 220, haut + 20});
    r->SetCode(code);
    if (Saisie) r->NiveauTab = ntModif;
    composants.Ajoute(r);
    haut += 30;
  }
  if (!Texte.empty()) {
    auto* l = new TCXLabel;
    l->SetBounds({20, haut, 220, haut + 20});
    l->Caption = Texte;
    composants.Ajoute(l);
  }
  bandes.TrouverComposantsEnfants(composants);
  TEnregHeader entete = TEnregHeader::Nouveau();
  entete.DefinirNomEtat("CERFA");
  EnregistrerFeuilleVRE(Fichier, entete, bandes, {});
  composants.DetruireComposants();
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

inline void EcrirePageCerfa(const std::string& Fichier, const std::string& Code, const std::string& Texte = "") {
  EcrirePageCerfa(Fichier, std::vector<std::string>{Code}, Texte, false);
}

}  // namespace kel::test
