// A VAT return page of the statements folder, written for the window tests.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"

namespace kel::test {

// The one page-background band of a form page.
inline TCBande* FondDePageTVA(TListeBandes& Bandes) {
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  Bandes.Ajoute(fond, false);
  return fond;
}

// The page written (its folder made), its components freed.
inline void EnregistrerPageTVA(const std::string& Fichier, TListeBandes& Bandes) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), Bandes, {});
  Bandes.DetruireComposants();
}

// A plain form page: the base of "A1" and the VAT of "08" typed in, the nil-return mark shown, a total the
// layout computes carried into box "T1", boxes that open their detail, the refund request's and a linked
// document's buttons, and the dates of the return's period.
inline void EcrirePageCA3(const std::string& Fichier) {
  TListeBandes bandes;
  TCBande* fond = FondDePageTVA(bandes);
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
  rubrique("TVA;26", ktcAlphaNum, ntModif, 300);
  // The period of the return, filled by the preview.
  for (auto [code, x] : {std::pair{"DATE_DEB_N", 420}, std::pair{"DATE_DECL", 560}}) {
    auto* d = new TCDyna;
    d->SetCode(code);
    d->TypeChamp = ktcAlphaNum;
    d->SetBounds({x, 60, x + 120, 80});
    fond->ComposantsEnfants().Ajoute(d);
  }
  auto* bouton = new TCBouton;
  bouton->Libelle = "Remboursement de TVA";
  bouton->Instructions = "@REMBOURSEMENT";
  bouton->SetBounds({260, 300, 400, 325});
  fond->ComposantsEnfants().Ajoute(bouton);
  auto* notice = new TCBouton;
  notice->Libelle = "Notice";
  notice->Instructions = "@LANCER($REPETATS\\$MILLESIME\\notice.pdf)";
  notice->SetBounds({420, 300, 560, 325});
  fond->ComposantsEnfants().Ajoute(notice);
  auto* total = new TCCalcul;
  total->SetCode("REPORT=TVA;T1");
  total->SetRegle("[HT;A1]+[TVA;08]");
  total->SetBounds({260, 60, 400, 80});
  fond->ComposantsEnfants().Ajoute(total);
  EnregistrerPageTVA(Fichier, bandes);
}

// Boxes typed in, one under the other from the top of the band.
inline void BoitesEnColonneTVA(TCBande* Fond, std::initializer_list<const char*> Codes, int32_t Largeur) {
  int32_t y = 60;
  for (const char* code : Codes) {
    auto* r = new TCRubrique;
    r->SetCode(code);
    r->TypeChamp = ktcAlphaNum;
    r->NiveauTab = ntModif;
    r->SetBounds({60, y, 60 + Largeur, y + 20});
    Fond->ComposantsEnfants().Ajoute(r);
    y += 40;
  }
}

// A page installed without boxes.
inline void EcrirePageVideTVA(const std::string& Fichier) {
  TListeBandes bandes;
  FondDePageTVA(bandes);
  EnregistrerPageTVA(Fichier, bandes);
}

// A page of the refund request: the signatory and the amount asked for.
inline void EcrirePage3519(const std::string& Fichier) {
  TListeBandes bandes;
  BoitesEnColonneTVA(FondDePageTVA(bandes), {"TEXTE;3519_NOM", "TVA;3519_DDRBST"}, 240);
  EnregistrerPageTVA(Fichier, bandes);
}

// A page of the 3514 instalment notice: the instalment, the credit, the payment date and the refund amount typed
// in, and the refund request's button.
inline void EcrirePage3514(const std::string& Fichier) {
  TListeBandes bandes;
  TCBande* fond = FondDePageTVA(bandes);
  BoitesEnColonneTVA(fond, {"TVA;3514_MONTANT", "TVA;CREDIT", "TEXTE;DATE_SIGNATURE", "TVA;16"}, 180);
  auto* bouton = new TCBouton;
  bouton->Libelle = "Remboursement de TVA";
  bouton->Instructions = "@REMBOURSEMENT";
  bouton->SetBounds({260, 300, 400, 325});
  fond->ComposantsEnfants().Ajoute(bouton);
  EnregistrerPageTVA(Fichier, bandes);
}

}  // namespace kel::test
