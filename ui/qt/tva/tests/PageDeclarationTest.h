// A VAT return page of the statements folder, written for the window tests.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"

namespace kel::test {

// A plain form page: the base of "A1" and the VAT of "08" typed in, the nil-return mark shown, a total the
// layout computes carried into box "T1", and boxes that open their detail.
inline void EcrirePageCA3(const std::string& Fichier) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  auto rubrique = [&](const std::string& Code, uint8_t Type, TNiveauTab Niveau, int32_t Y) {
    auto* r = new TCRubrique;
    r->SetCode(Code);
    r->TypeChamp = Type;
    r->NiveauTab = Niveau;
    r->SetBounds({60, Y, 200, Y + 20});
    fond->ComposantsEnfants().Ajoute(r);
  };
  rubrique("HT;A1", ktcAlphaNum, ntModif, 60);
  rubrique("TVA;08", ktcAlphaNum, ntModif, 100);
  rubrique("TEXTE;NEANT", ktcAlphaNum, ntDispo, 140);
  // Boxes that open a detail: an operation's base, a deductible VAT, another VAT; the credit to refund.
  rubrique("HT;B2", ktcAlphaNum, ntInter, 180);
  rubrique("TVA;20", ktcAlphaNum, ntInter, 220);
  rubrique("TVA;16", ktcAlphaNum, ntInter, 260);
  rubrique("TVA;26", ktcAlphaNum, ntDispo, 300);
  auto* total = new TCCalcul;
  total->SetCode("REPORT=TVA;T1");
  total->SetRegle("[HT;A1]+[TVA;08]");
  total->SetBounds({260, 60, 400, 80});
  fond->ComposantsEnfants().Ajoute(total);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
}

}  // namespace kel::test
