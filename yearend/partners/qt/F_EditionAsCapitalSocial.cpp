// The share-capital annex print (see F_EditionAsCapitalSocial.h).
#include "yearend/partners/qt/F_EditionAsCapitalSocial.h"

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"
#include "yearend/partners/qt/EditionICC.h"

namespace kel {

namespace {
// The last column of the detail band starts at 156 and is 34 wide, so it ends exactly at 190;
// another width means moving the columns too.
constexpr double LargeurPageCapital = 190;
}  // namespace

TFormEditionAsCapitalSocial::TFormEditionAsCapitalSocial(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsCapitalSocial");
  setWindowTitle("Capital social");
  FctCode = "RKSO";
  EnteteAuto = false;
  FRapport.Name = "QuickRepCapitalSocial";
  FRapport.ReportTitle = "Capital social";
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  // One row: the detail band prints once.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // The first call answers true and sets the flag, the second answers false and ends the data.
    Encore = !FImprime;
    FImprime = true;
  };
  // FImprime is still true after a run, so it is cleared before each one; otherwise a second run
  // of the same report would have no detail row.
  FRapport.BeforePrint = [this](TQuickRep&) { FImprime = false; };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBand2");
  entete.Height = 26;
  qr::Libelle(entete, "QRLabelTitre", "Capital social", 0, 0, LargeurPageCapital, taCentre, 12, fsGras);
  qr::Libelle(entete, "QRLabelAnnexe", "ANNEXE - Eléments 6.14", 0, 7, LargeurPageCapital, taCentre, 9);
  qr::Libelle(entete, "QRLabelEuros", "Etat exprimé en Euros", 0, 12, LargeurPageCapital, taCentre, 8);
  qr::Expression(
      entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 18, 140);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 40;
  qr::Libelle(detail, "QRLabelActions", "ACTIONS / PARTS SOCIALES", 0, 1, 80, taGauche, 8, fsGras);
  // A revision date of 0 counts as none, and the end of the exercise is printed instead.
  qr::Expression(
      detail, "QRLabelAu", [] { return "Au " + DateToStr(DateRevision() == 0 ? FinExercice() : DateRevision()); }, 0, 5, 80, taGauche, fsGras);
  qr::Libelle(detail, "QRLabelNombre", "Nombre", 90, 3, 30, taDroite, 8, fsGras);
  qr::Libelle(detail, "QRLabelNominale", "Val. nominale", 122, 3, 32, taDroite, 8, fsGras);
  qr::Libelle(detail, "QRLabelMontant", "Montant", 156, 3, 34, taDroite, 8, fsGras);
  // FLignes is a fixed array of four, so the cells can be laid out here before any value is known:
  // the lambdas read the row when they are called, after LancerEdition has filled it. The rows
  // stand 6 apart from 12, the fourth at 12 + 6 x 3 = 30, inside the band's height of 40.
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const double haut = 12 + 6.0 * static_cast<double>(i);
    const std::string n = std::to_string(i + 1);
    qr::Expression(
        detail, ("QRExprLibelle" + n).c_str(), [this, i] { return FLignes[i].Libelle; }, 0, haut, 88);
    qr::Expression(
        detail, ("QRExprNombre" + n).c_str(), [this, i] { return FLignes[i].Nombre; }, 90, haut, 30, taDroite);
    qr::Expression(
        detail, ("QRExprNominale" + n).c_str(), [this, i] { return FLignes[i].Nominale; }, 122, haut, 32, taDroite);
    qr::Expression(
        detail, ("QRExprMontant" + n).c_str(), [this, i] { return FLignes[i].Montant; }, 156, haut, 34, taDroite);
  }

  AjouterPiedAssocies(FRapport, "QRBandPiedPage", 80, LargeurPageCapital);
  DefinirQuickRep(FRapport);
}

TFormEditionAsCapitalSocial::~TFormEditionAsCapitalSocial() = default;

// The lines are computed in both modes, because the registered edition passes true and lays out
// its pages later from Rapport(). Otherwise the preview runs modally on local objects, previsu
// being declared before forme, which uses it.
void TFormEditionAsCapitalSocial::LancerEdition(bool SansSortie) {
  FLignes = LignesAnnexeCapital(ValeursAnnexeCapital());
  if (SansSortie) return;
  TFormPrevisuGen previsu(this);
  BrancherPrevisualisation(previsu);
  TFormeModaleQt forme(previsu);
  KELModal::Executer(forme);
}

TIQREditionAsCapitalSocial::TIQREditionAsCapitalSocial(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQREditionAsCapitalSocial::~TIQREditionAsCapitalSocial() = default;

// The form has no parent, so FEdition is its only owner. This must come before Executer, which has
// no report to lay out without it.
void TIQREditionAsCapitalSocial::Preparer() {
  FEdition = std::make_unique<TFormEditionAsCapitalSocial>();
  FEdition->LancerEdition(true);
}

// The former pages go first, so without a prepared form the page count is 0 rather than that of an
// earlier run.
void TIQREditionAsCapitalSocial::Executer() {
  FPages.clear();
  if (FEdition) FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQREditionAsCapitalSocial::Liberer() {
  FPages.clear();
  FEdition.reset();
}

// Numero counts from 1: page 1 is FPages[0]. A number outside the list, 0 included, makes at()
// throw std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQREditionAsCapitalSocial::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

// The registered name is the one ClassName() returns; keep the two equal when renaming.
void EnregistrerEditionAnnexeCapital() {
  EnregistrerClasseIntegrationQR("TIQREditionAsCapitalSocial", [] { return std::make_unique<TIQREditionAsCapitalSocial>(); });
}

}  // namespace kel
