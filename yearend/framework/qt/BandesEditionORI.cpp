/*
 * Wires a report's row walk to a counter owned by the caller and builds the page header and footer
 * bands around it. The texts are mostly handed over as functions, so the bands hold no copy of the
 * dossier's data.
 */
#include "yearend/framework/qt/BandesEditionORI.h"

#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

void ParcourirRangeesORI(TQuickRep& Rapport, int& Rangee, std::function<int()> Nombre, std::function<std::string()> Titre) {
  // Rangee is held by reference and must outlive the report's printing, as must whatever Nombre
  // and Titre refer to.
  Rapport.OnNeedData = [&Rangee, Nombre = std::move(Nombre)](TQuickRep&, bool& Encore) {
    ++Rangee;
    // With 3 rows, 0, 1 and 2 print and 3 stops the walk; with none, the first call stops it.
    Encore = Rangee < Nombre();
  };
  Rapport.BeforePrint = [&Rangee, Titre = std::move(Titre)](TQuickRep& R) {
    // The counter is raised before use, hence -1. Without this, a second printing would start past
    // the last row.
    Rangee = -1;
    R.ReportTitle = Titre();
  };
}

TQRCustomBand& AjouterEnteteORI(TQuickRep& Rapport, const char* NomLibelleDossier, std::function<std::string()> Titre,
                                double Largeur, bool PeriodeEtMonnaie) {
  auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  qr::Expression(entete, NomLibelleDossier, [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", std::move(Titre), 0, 6, Largeur, taCentre, fsGras);
  titre.Font.Taille = 12;
  // The title ends at 12, just above the period line at 13.
  titre.Height = 6;
  if (PeriodeEtMonnaie) {
    qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 13, Largeur, taCentre);
    qr::Expression(entete, "QRLabelMonnaieDos",
                   [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 18,
                   Largeur, taCentre);
  }
  return entete;
}

TQRExpr& AjouterPiedEditionORI(TQuickRep& Rapport, const char* Nom, double LargeurCabinet, double LargeurPage) {
  auto& bande = Rapport.AjouterBande(TQRBandType::rbPageFooter, Nom);
  bande.Height = 7;
  TQRExpr& cabinet = qr::Expression(bande, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, LargeurCabinet);
  // In this format "nn" is the minutes, "mm" being the month. The date starts where the firm's
  // label ends.
  qr::Expression(bande, "QRLabelDateImpression", [] { return FormatDateTime("dd/mm/yyyy \"- \"hh:nn", Now()); }, LargeurCabinet, 2, 50);
  AjouterNumeroPage(bande, LargeurPage).Top = 2;
  return cabinet;
}

}  // namespace kel
