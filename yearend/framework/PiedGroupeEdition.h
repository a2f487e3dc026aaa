// The footer band of an account group in an assistant's worksheet: "Total du compte " and the group's regularisation
// account on its first line and, while the group holds both a selected and an unselected part, "Total sélection"
// and "Total non sélection" under it (lines at 0.5, 6.5 and 12.5; the band 18 high with them, 6 without). Each line
// holds the title then the amount columns passed in, named "QRExprTitre" or the column's name followed by the
// line's ("Total", "Sel", "NSel"). TGroupe holds CompteRegul, Total, Selection, NonSelection and AvecSousTotaux().
// Main thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/U_QRPlacement.h"
#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"

namespace kel {

template <class TTotal>
struct TColonneTotalEdition {
  const char* Nom;  // "QRExprMontant" ...
  double Gauche, Largeur;
  std::function<std::string(const TTotal&)> Texte;
};

// The band, made the footer of Tete; the title's column at GaucheTitre, LargeurTitre wide.
template <class TGroupe, class TTotal>
TQRBand& AjouterPiedGroupeEdition(TQuickRep& Rapport, TQRGroup& Tete, std::function<const TGroupe&()> GroupePied, double GaucheTitre,
                                  double LargeurTitre, const std::vector<TColonneTotalEdition<TTotal>>& Colonnes) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedRegul");
  Tete.FooterBand = &pied;
  pied.Height = 6;
  const auto totalLigne = [&](const char* Nom, std::function<std::string()> Titre, const TTotal TGroupe::*Total, double Haut) {
    std::vector<TQRPrintable*> r;
    r.push_back(&qr::Expression(pied, (std::string("QRExprTitre") + Nom).c_str(), std::move(Titre), GaucheTitre, Haut, LargeurTitre, taGauche,
                                fsGras));
    for (const TColonneTotalEdition<TTotal>& c : Colonnes)
      r.push_back(&qr::Expression(pied, (std::string(c.Nom) + Nom).c_str(), [GroupePied, Total, Texte = c.Texte] { return Texte(GroupePied().*Total); },
                                  c.Gauche, Haut, c.Largeur, taDroite, fsGras));
    return r;
  };
  totalLigne("Total", [GroupePied] { return "Total du compte " + GroupePied().CompteRegul; }, &TGroupe::Total, 0.5);
  std::vector<TQRPrintable*> sous = totalLigne("Sel", [] { return std::string("Total sélection"); }, &TGroupe::Selection, 6.5);
  for (TQRPrintable* p : totalLigne("NSel", [] { return std::string("Total non sélection"); }, &TGroupe::NonSelection, 12.5)) sous.push_back(p);
  pied.BeforePrint = [GroupePied, sous, &pied](TQRCustomBand&, bool&) {
    const bool avec = GroupePied().AvecSousTotaux();
    for (TQRPrintable* p : sous) p->Enabled = avec;
    pied.Height = avec ? 18 : 6;
  };
  return pied;
}

}  // namespace kel
