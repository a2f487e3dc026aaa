// The forecast print of the corporate-tax instalments (see E_EditionISRecapPreviAcompte.h).
#include "yearend/corporatetax/qt/E_EditionISRecapPreviAcompte.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/LigneCouranteRapport.h"
#include "ui/TAttente.h"
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

namespace kel {

namespace {

// An amount without cents.
std::string SansCentimes(Currency M) { return KELFormater::Nombre(Currency::DepuisEntier(KELFormater::Arrondi(M)), ktcMonnetaireSansCts); }

}  // namespace

// Lays out the instalment forecast as a report with one detail block per instalment, and offers it
// both as a window and as two registered editions. The layout is built once, in the constructor;
// its expressions hold no amounts and read the current line through Courante when they are
// evaluated. Construire has to run before a preview or a print, because it fills the lines and the
// title. AfficherFeuille runs it behind a wait box and then previews, while Charger runs it for a
// registered edition and hands over the report together with the window that owns it.
TFormEditionISRecapPreviAcompte::TFormEditionISRecapPreviAcompte(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionISRecapPreviAcompte");
  setWindowTitle(QString::fromUtf8("Edition de la récapitulation prévisionnelle des acomptes IS"));
  FctCode = "RGIS";
  // The bands come first: this call creates FLabelTitre, which Construire later writes to without
  // a null test.
  ConstruireRapport();
  DefinirQuickRep(QuickRepPreviAcompteIS);
}

TFormEditionISRecapPreviAcompte::~TFormEditionISRecapPreviAcompte() = default;

// The result can be null, so a caller tests it before reading a field, as the expressions of
// ConstruireRapport do.
const TLigneRecapAcompteIS* TFormEditionISRecapPreviAcompte::Courante() const { return LigneCouranteRapport(FLignes, FIndex); }

// Can be called again for the other year: the title, the year label and the lines are all
// replaced, while the bands stay as they are.
void TFormEditionISRecapPreviAcompte::Construire(bool FinAnneeN) {
  FTitre = TitreRecapPreviAcomptesIS(FinAnneeN);
  // The year label is the last word of the title: a title ending in "IS 2025" gives "2025".
  // Without a space, rfind returns npos, npos + 1 wraps to 0 and the whole title is kept. A change
  // to the wording of the title's end therefore changes LibAnnee.
  FLibAnnee = FTitre.substr(FTitre.rfind(' ') + 1);
  QuickRepPreviAcompteIS.ReportTitle = FTitre;
  FLabelTitre->Caption = FTitre;
  FLignes = ConstruireRecapPreviAcomptesIS(FinAnneeN);
}

// The inner block destroys the wait box before the preview opens, so the two are not on screen
// together. The work is handed over as a callback and has to be set before Executer.
void TFormEditionISRecapPreviAcompte::AfficherFeuille(bool FinAnneeN) {
  {
    TAttente attente("Attente");
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [this, FinAnneeN](TAttente*) { Construire(FinAnneeN); };
    attente.Executer();
  }
  PrevisualiserModal();
}

// Relies on the lines already built and does not build them itself; before Construire, FLignes is
// empty and the edition counts as having no data.
bool TFormEditionISRecapPreviAcompte::LancerEdition(TDestinationImpression TypeLancement) {
  return LancerEditionIS(*this, TypeLancement, !FLignes.empty());
}

void TFormEditionISRecapPreviAcompte::ConstruireRapport() {
  TQuickRep& r = QuickRepPreviAcompteIS;
  r.Name = "QuickRepPreviAcompteIS";
  r.PrintIfEmpty = false;
  // FCabinet and FDossier are still null at this point and are set further down. The callback
  // captures this, not the two pointers, so it reads them when it runs and finds the labels in
  // place.
  ParcourirLignesIS(r, FLignes, FIndex, [this] { RemplirEnteteIS(nullptr, *FCabinet, *FDossier); });

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 32;
  FLabelTitre = &PlacerEditionIS<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, taCentre, true);
  FDossier = &PlacerEditionIS<TQRLabel>(entete, "QRLabelDossier", 0, 10, 120, taGauche);
  // The column headings share their horizontal positions with the detail band: indicative amounts
  // from 70 to 100, imputation from 102 to 127, amounts to pay from 129 to 159. Moving a heading
  // means moving the matching expressions below.
  PlacerEditionIS<TQRLabel>(entete, "QRLabelIndicatifs", 70, 20, 30, taDroite, true).Caption = "Montants indicatifs";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelImputations", 102, 20, 25, taDroite, true).Caption = "Imputations";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelAPayer", 129, 20, 30, taDroite, true).Caption = "Montants à payer";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelMinoration", 162, 20, 28, taCentre, true).Caption = "Minoration";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelArt1668", 162, 25, 28, taCentre).Caption = "(art.1668 du CGI)";

  // One block per instalment: its label, the three rows and the total to pay.
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 34;
  // Places one bound field on the detail band. The stored expression outlives this method, so it
  // copies F and Fiche; detail is taken by reference because it is used only while placing. With
  // no current line the field prints as empty text, and F is never called on null.
  const auto expr = [&detail](const char* Nom, double Gauche, double Haut, double Largeur, TAlignementTexte A,
                              std::function<std::string(const TLigneRecapAcompteIS&)> F, const TFormEditionISRecapPreviAcompte* Fiche,
                              bool Gras = false) {
    PlacerEditionIS<TQRExpr>(detail, Nom, Gauche, Haut, Largeur, A, Gras).Expression = [F, Fiche] {
      const TLigneRecapAcompteIS* l = Fiche->Courante();
      return l == nullptr ? std::string() : F(*l);
    };
  };
  expr("QRLabelAcompte", 0, 1, 100, taGauche, [](const TLigneRecapAcompteIS& L) { return L.DateAcompte; }, this, true);
  // The heights 8, 14 and 20 are repeated in the expressions that follow, which put the amounts on
  // the same rows; a row moved here has to be moved there too.
  const struct {
    const char *Libelle, *Case, *CaseAPayer;
    double Haut;
  } rangs[] = {{"Impôt sur les Sociétes", "AA", "03", 8},
               {"Contribution sur les Revenus Locatifs", "AC", "07", 14},
               {"Contribution sociale", "AD", "08", 20}};
  // Numbers the rows from 1, so that the control names stay distinct: QRLabelRang1, QRLabelRang2,
  // QRLabelRang3.
  int k = 0;
  for (const auto& rang : rangs) {
    const std::string i = std::to_string(++k);
    PlacerEditionIS<TQRLabel>(detail, "QRLabelRang" + i, 0, rang.Haut, 62, taGauche).Caption = rang.Libelle;
    PlacerEditionIS<TQRLabel>(detail, "QRLabelCase" + i, 63, rang.Haut, 6, taGauche).Caption = rang.Case;
    PlacerEditionIS<TQRLabel>(detail, "QRLabelCaseAPayer" + i, 129, rang.Haut, 6, taGauche).Caption = rang.CaseAPayer;
  }
  PlacerEditionIS<TQRLabel>(detail, "QRLabelCaseImputation", 102, 8, 6, taGauche).Caption = "01";
  expr("QRExprIS", 70, 8, 30, taDroite, [](const TLigneRecapAcompteIS& L) { return SansCentimes(L.IS); }, this);
  expr("QRExprCRL", 70, 14, 30, taDroite, [](const TLigneRecapAcompteIS& L) { return SansCentimes(L.CRL); }, this);
  expr("QRExprCS", 70, 20, 30, taDroite, [](const TLigneRecapAcompteIS& L) { return SansCentimes(L.CS); }, this);
  expr("QRExprImputation", 108, 8, 19, taDroite, [](const TLigneRecapAcompteIS& L) { return SansCentimes(L.Imputation); }, this);
  // The tax to pay is optional: when it is absent the box stays blank, whereas a zero amount goes
  // through SansCentimes like any other.
  expr("QRExprISAPayer", 135, 8, 24, taDroite,
       [](const TLigneRecapAcompteIS& L) { return L.ISAPayer ? SansCentimes(*L.ISAPayer) : std::string(); }, this);
  expr("QRExprCRLAPayer", 135, 14, 24, taDroite, [](const TLigneRecapAcompteIS& L) { return SansCentimes(L.CRLAPayer); }, this);
  expr("QRExprCSAPayer", 135, 20, 24, taDroite, [](const TLigneRecapAcompteIS& L) { return SansCentimes(L.CSAPayer); }, this);
  // The minoration column: box 04 on the tax row, box 09 on the contribution row, each with its tick.
  PlacerEditionIS<TQRLabel>(detail, "QRLabelCase04", 166, 8, 6, taGauche).Caption = "04";
  PlacerEditionIS<TQRLabel>(detail, "QRLabelCase09", 166, 20, 6, taGauche).Caption = "09";
  // The tick is printed as a bold "X", or as empty text when the flag is off.
  expr("QRImageCocheIS", 174, 8, 6, taGauche, [](const TLigneRecapAcompteIS& L) { return std::string(L.CocheIS ? "X" : ""); }, this,
       true);
  expr("QRImageCocheCS", 174, 20, 6, taGauche, [](const TLigneRecapAcompteIS& L) { return std::string(L.CocheCS ? "X" : ""); }, this,
       true);
  PlacerEditionIS<TQRLabel>(detail, "QRLabelTotal", 0, 27, 62, taGauche, true).Caption = "Montant total à payer";
  PlacerEditionIS<TQRLabel>(detail, "QRLabelCase10", 129, 27, 6, taGauche).Caption = "10";
  // An absent tax counts as zero here although its own box is blank: no tax, 200 and 50 give 250.
  // The amounts are added first and the sum is rounded once, so the total is not built from the
  // rounded figures printed above it.
  expr("QRExprTotal", 135, 27, 24, taDroite,
       [](const TLigneRecapAcompteIS& L) { return SansCentimes(L.ISAPayer.value_or(Currency()) + L.CRLAPayer + L.CSAPayer); }, this,
       true);

  FCabinet = &AjouterBasDePageIS(r);
}

// The class name passed to the base depends on the year and has to stay equal to the name
// registered in EnregistrerEditionsAcomptesIS.
TIQRRecapPreviAcompteIS::TIQRRecapPreviAcompteIS(bool AnneeN, std::string Lib, bool IntegrerListe)
    : TIntegrationFicheEdition(std::move(Lib), IntegrerListe, AnneeN ? "TIQRRecapPreviAcompteIS_N" : "TIQRRecapPreviAcompteIS_N_1", ""),
      FAnneeN(AnneeN) {}

TIQRRecapPreviAcompteIS::~TIQRRecapPreviAcompteIS() = default;

// Builds the lines, then asks LancerEdition with diNeant, which shows nothing, whether there is
// something to print. Null means no lines, but Edition receives the window in both cases.
TQuickRep* TIQRRecapPreviAcompteIS::Charger(std::unique_ptr<TFicheBDDEdition>& Edition) {
  auto fiche = std::make_unique<TFormEditionISRecapPreviAcompte>();
  fiche->Construire(FAnneeN);
  // The report is a member of the window, so its address is taken before the move empties fiche.
  // It stays valid afterwards because only the ownership changes hands, and it lives as long as
  // Edition keeps the window.
  TQuickRep* r = fiche->LancerEdition(diNeant) ? &fiche->Rapport() : nullptr;
  Edition = std::move(fiche);
  return r;
}

// The year is fixed by the factory: the same class serves both names, with true for N and false
// for N+1.
void EnregistrerEditionsAcomptesIS() {
  EnregistrerClasseIntegrationQR("TIQRRecapPreviAcompteIS_N", [] { return std::make_unique<TIQRRecapPreviAcompteIS>(true); });
  EnregistrerClasseIntegrationQR("TIQRRecapPreviAcompteIS_N_1", [] { return std::make_unique<TIQRRecapPreviAcompteIS>(false); });
}

}  // namespace kel
