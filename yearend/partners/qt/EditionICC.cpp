/*
 * Lays out the header and footer bands of the interest prints and runs their preview. A derived
 * class supplies Charger and adds its own bands to FRapport; Previsualiser calls Charger first,
 * then shows the report modally.
 */
#include "yearend/partners/qt/EditionICC.h"

#include <QString>

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/ui/DateHeureEdition.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Width over which the header's title, period and subtitle are centred.
constexpr double LargeurPageICC = 190;

}  // namespace

TEditionICC::TEditionICC(QWidget* Parent, const char* Nom, const char* Titre, const char* NomRapport)
    : TFicheBDDEdition(Parent) {
  setObjectName(Nom);
  setWindowTitle(QString::fromUtf8(Titre));
  FctCode = "RICC";
  EnteteAuto = false;
  FRapport.Name = NomRapport;
  FRapport.Page.Orientation = TQROrientation::poPortrait;
}

TQRCustomBand& TEditionICC::AjouterEnteteICC(const char* Titre, const char* SousTitre, double Hauteur, double SousTitreHaut) {
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = Hauteur;
  qr::Libelle(entete, "QRLabelTitre", std::string("Intérêts de comptes courants : ") + Titre, 0, 0, LargeurPageICC, taCentre,
              12, fsGras);
  // The dates are read inside the function, not captured when the header is built.
  qr::Expression(
      entete, "QRLabelPeriode", [] { return "Du " + DateToStr(DebutExercice()) + " au " + DateToStr(DateRevision()); }, 0, 7,
      LargeurPageICC, taCentre);
  qr::Expression(
      entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 12, 120);
  qr::Libelle(entete, "QRLabelSousTitre", SousTitre, 0, SousTitreHaut, LargeurPageICC, taCentre, 10, fsGras);
  return entete;
}

// When Charger returns false no preview window is created. The window and its modal wrapper are
// locals, so they last until the runner returns.
bool TEditionICC::Previsualiser() {
  if (!Charger()) return false;
  // The modal preview goes through the program's modal runner (answered in the tests).
  TFormPrevisuGen previsu(this);
  BrancherPrevisualisation(previsu);
  TFormeModaleQt forme(previsu);
  KELModal::Executer(forme);
  return true;
}

// With LargeurCabinet at 100, the firm's name takes 0 to 100 and the date 100 to 160, so the page
// number needs room beyond that.
TQRCustomBand& AjouterPiedAssocies(TQuickRep& Rapport, const char* Nom, double LargeurCabinet, double LargeurPage) {
  auto& bas = Rapport.AjouterBande(TQRBandType::rbPageFooter, Nom);
  bas.Height = 7;
  qr::Expression(
      bas, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, LargeurCabinet);
  qr::Expression(
      bas, "QRLabelDateHeure", [] { return DateHeureEdition("dd/mm/yyyy \"- \"hh:nn"); }, LargeurCabinet, 2, 60);
  AjouterNumeroPage(bas, LargeurPage).Top = 2;
  return bas;
}

}  // namespace kel
