// A small tax-form page layout for the preview tests: one data field of code Code and, when Texte is given, a
// rotated label of that text.
#pragma once

#include <string>

#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"

namespace kel::test {

inline void EcrirePageCerfa(const std::string& Fichier, const std::string& Code, const std::string& Texte = "") {
  TListeBandes bandes;
  auto* bande = new TCBande;
  bande->SetTypeBande(tbHautDePage);
  bande->SetBounds({0, 0, 800, 600});
  bandes.Ajoute(bande, true);
  TListeComposants composants;
  auto* r = new TCRubrique;
  r->SetBounds({20, 10, 220, 30});
  r->SetCode(Code);
  composants.Ajoute(r);
  if (!Texte.empty()) {
    auto* l = new TCXLabel;
    l->SetBounds({20, 40, 220, 60});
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

}  // namespace kel::test
