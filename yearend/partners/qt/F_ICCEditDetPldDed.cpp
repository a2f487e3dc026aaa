// The deductible-ceiling print of the current-account interest (see F_ICCEditDetPldDed.h).
#include "yearend/partners/qt/F_ICCEditDetPldDed.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

constexpr double LargeurPagePld = 190;

}  // namespace

TFormICCEditDetPldDed::TFormICCEditDetPldDed(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormICCEditDetPldDed");
  setWindowTitle(QStringLiteral("Edition du détail des plafonds déductibles"));
  FctCode = "RICC";
  EnteteAuto = false;
  FRapport.Name = "QuickRepDetPldDed";
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  const auto l = [this]() -> const TLignePlafondICC& { return FLignes[static_cast<size_t>(FLigne)]; };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  qr::Libelle(entete, "QRLabelTitre", "Intérêts de comptes courants : Détail des plafonds déductibles", 0, 0, LargeurPagePld,
              taCentre, 12, fsGras);
  qr::Expression(
      entete, "QRLabelPeriode", [] { return "Du " + DateToStr(DebutExercice()) + " au " + DateToStr(DateRevision()); }, 0, 7,
      LargeurPagePld, taCentre);
  qr::Expression(
      entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 12, 120);
  qr::Libelle(entete, "QRLabelSousTitre", "Détail des Plafonds déductibles", 0, 17, LargeurPagePld, taCentre, 10, fsGras);
  qr::Libelle(entete, "QRLabelDate", "Date opération", 0, 25, 30, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelIntitule", "Intitulé", 32, 25, 100, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelSolde", "Solde C/C", 140, 25, 50, taDroite, 8, fsGras);

  // The managing partners' total of a date, then each account's balance.
  auto& total = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandTotal");
  total.Height = 6;
  total.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = l().Compte.empty(); };
  TQRShape& fond = total.Ajouter<TQRShape>("QRShapeTotal");
  fond.Left = 0;
  fond.Top = 0;
  fond.Width = LargeurPagePld;
  fond.Height = 6;
  fond.BrushColor = clSilver;
  fond.BrushStyle = bsSolid;
  fond.PenColor = clSilver;
  TQRShape& trait = total.Ajouter<TQRShape>("QRShapeTrait");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Width = LargeurPagePld;
  trait.Height = 0.3;
  qr::Expression(
      total, "QRExprDateTotal", [l] { return DateToStr(l().Date); }, 0, 1, 30, taGauche, fsGras);
  qr::Expression(
      total, "QRExprLibTotal", [l] { return l().Libelle; }, 32, 1, 100, taGauche, fsGras);
  qr::Expression(
      total, "QRExprSoldeTotal", [l] { return KELFormater::Nombre(l().Solde, ktcMonnetaire); }, 140, 1, 50, taDroite, fsGras);
  auto& compte = FRapport.AjouterEnfant(total, "QRChildCompte");
  compte.Height = 5;
  compte.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = !l().Compte.empty(); };
  qr::Expression(
      compte, "QRExprLib", [l] { return l().Libelle; }, 32, 0.5, 100);
  qr::Expression(
      compte, "QRExprSolde", [l] { return KELFormater::Nombre(l().Solde, ktcMonnetaire); }, 140, 0.5, 50, taDroite);

  auto& bas = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  bas.Height = 7;
  qr::Expression(
      bas, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 80);
  qr::Expression(
      bas, "QRLabelDateHeure", [] { return DateToStr(Now()) + " - " + FormatDateTime("hh:nn", Now()); }, 80, 2, 60);
  AjouterNumeroPage(bas, LargeurPagePld).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormICCEditDetPldDed::~TFormICCEditDetPldDed() = default;

bool TFormICCEditDetPldDed::Charger() {
  FLignes = LignesEditionPlafondICC();
  return !FLignes.empty();
}

bool TFormICCEditDetPldDed::Previsualiser() {
  if (!Charger()) return false;
  // The modal preview goes through the program's modal runner (answered in the tests).
  TFormPrevisuGen previsu(this);
  BrancherPrevisualisation(previsu);
  TFormeModaleQt forme(previsu);
  KELModal::Executer(forme);
  return true;
}

}  // namespace kel
