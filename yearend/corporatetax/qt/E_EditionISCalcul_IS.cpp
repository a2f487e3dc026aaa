// The corporate-tax computation print (see E_EditionISCalcul_IS.h).
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/StylesPolice.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

namespace kel {

namespace {

// Prints the corporate-tax computation as one detail band whose fields read FEdition at print
// time. The layout is built once in the constructor, while Preparer recomputes the figures and has
// to run before each print. A preview launch calls it by itself; the registered edition launches
// without display and calls it separately. Amounts not entered count as zero here, so they show as
// figures and not as blanks, and most are rounded to whole euros.
std::string EurosCalculIS(Currency M) {
  return KELFormater::Nombre(Currency::DepuisEntier(KELFormater::Arrondi(M == MontantNonRenseigne ? Currency() : M)), ktcMonnetaireSansCts);
}
// Keeps the decimals, for the allowance. The mark for an amount not entered is replaced by zero
// first, otherwise it would be formatted as if it were a real amount.
std::string DecimalCalculIS(Currency M) { return KELFormater::Nombre(M == MontantNonRenseigne ? Currency() : M, ktcMonnetaire); }

}  // namespace

TFormEditionISCalcul_IS::TFormEditionISCalcul_IS(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionISCalcul_IS");
  setWindowTitle(QString::fromUtf8("Edition du calcul IS"));
  FctCode = "RGIS";
  Construire();
  DefinirQuickRep(QuickRepCalculIS);
}

TFormEditionISCalcul_IS::~TFormEditionISCalcul_IS() = default;

// FEdition is reset so that nothing remains of an earlier print, then the fiscal result is worked
// out before the lines of the scale. FTypeEditionCalculIS and Options must be set before the call,
// since both steps depend on them.
void TFormEditionISCalcul_IS::Preparer() {
  FEdition = {};
  ResultatEditionCalculIS(FTypeEditionCalculIS, Options, FEdition);
  LignesEditionCalculIS(FTypeEditionCalculIS, Options, BaremeCalculISDossier(), FEdition);
}

bool TFormEditionISCalcul_IS::LancerEditionISCalcul_IS(TDestinationImpression TypeLancement) {
  const bool lignes = ExisteLigneCalculImpot();
  // Leaves before Preparer: a caller that passes diNeant gets the answer only, and must compute
  // the figures itself before printing.
  if (TypeLancement == diNeant) return lignes;
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  Preparer();
  PrevisualiserModal();
  return true;
}

void TFormEditionISCalcul_IS::Construire() {
  TQuickRep& r = QuickRepCalculIS;
  r.Name = "QuickRepCalculIS";
  r.PrintIfEmpty = false;
  r.ReportTitle = "Edition du calcul de l'IS";
  // Clearing FDonnee here lets the same report run again, for instance printed after its preview;
  // otherwise the second run would find its single row already used.
  r.BeforePrint = [this](TQuickRep&) {
    FDonnee = false;
    RemplirEnteteIS(FPeriode, *FCabinet, *FDossier);
  };
  // Supplies exactly one row: the first call finds FDonnee false and answers true, the second
  // answers false. The whole computation thus fits in one detail band.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    Encore = !FDonnee;
    FDonnee = true;
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 24;
  PlacerEditionIS<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, taCentre, true, 9).Caption = "Edition du calcul de l'IS";
  FPeriode = &PlacerEditionIS<TQRLabel>(entete, "QRLabelPeriode", 0, 9, 190, taCentre, false, 9);
  FDossier = &PlacerEditionIS<TQRLabel>(entete, "QRLabelDossier", 0, 16, 120, taGauche, false, 9);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  // The height is fixed while the content grows with the scale. The last contribution row starts
  // at 72 plus 7 for each line of the scale, so at 107 with five lines; more lines or wider steps
  // have to be checked against 120.
  detail.Height = 120;
  double y = 2;
  PlacerEditionIS<TQRExpr>(detail, "QRExprLibelleResultat", 0, y, 80, taGauche, true, 9).Expression = [this] { return FEdition.LibelleResultat; };
  PlacerEditionIS<TQRExpr>(detail, "QRExprResultat", 150, y, 40, taDroite, true, 9).Expression = [this] { return EurosCalculIS(FEdition.ResultatFiscal); };
  y += 9;
  PlacerEditionIS<TQRLabel>(detail, "QRLabelBase", 70, y, 35, taDroite, true, 9).Caption = "Base";
  PlacerEditionIS<TQRLabel>(detail, "QRLabelTaux", 110, y, 30, taDroite, true, 9).Caption = "Taux";
  PlacerEditionIS<TQRLabel>(detail, "QRLabelMontant", 150, y, 40, taDroite, true, 9).Caption = "Montant";
  // Runs when the form is built, before any figure is computed, so the number of entries at that
  // moment fixes the number of rows. Each expression keeps its own copy of i and indexes Lignes
  // later, so those entries must still exist after Preparer.
  for (size_t i = 0; i < FEdition.Lignes.size(); ++i) {
    // The position moves on for each entry, printed or not: a hidden line leaves an empty row and
    // the total below stays in place.
    y += 7;
    const std::string n = std::to_string(i + 1);
    auto& libelle = PlacerEditionIS<TQRExpr>(detail, "QRExprLibelleLigne" + n, 0, y, 68, taGauche, false, 9);
    auto& base = PlacerEditionIS<TQRExpr>(detail, "QRExprBaseLigne" + n, 70, y, 35, taDroite, false, 9);
    auto& taux = PlacerEditionIS<TQRExpr>(detail, "QRExprTauxLigne" + n, 110, y, 30, taDroite, false, 9);
    auto& montant = PlacerEditionIS<TQRExpr>(detail, "QRExprMontantLigne" + n, 150, y, 40, taDroite, false, 9);
    // A line the scale does not print shows nothing.
    libelle.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? FEdition.Lignes[i].Libelle : std::string(); };
    base.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? EurosCalculIS(FEdition.Lignes[i].Base) : std::string(); };
    // The rate is already text, so it is shown as it stands, without a formatter.
    taux.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? FEdition.Lignes[i].Taux : std::string(); };
    montant.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? EurosCalculIS(FEdition.Lignes[i].Montant) : std::string(); };
  }
  y += 8;
  PlacerEditionIS<TQRLabel>(detail, "QRLabelTotal", 0, y, 68, taGauche, true, 9).Caption = "Total";
  PlacerEditionIS<TQRExpr>(detail, "QRExprTotal", 150, y, 40, taDroite, true, 9).Expression = [this] { return EurosCalculIS(FEdition.Total); };
  y += 11;
  PlacerEditionIS<TQRLabel>(detail, "QRLabelContribution", 0, y, 68, taGauche, true, 9).Caption = "Contribution";
  // The order of this table is the order on the page. Each function captures only this and is
  // copied into its field, so the array can disappear when Construire ends.
  const std::pair<const char*, std::function<std::string()>> contribution[] = {
      {"Chiffre d'affaires", [this] { return EurosCalculIS(FEdition.ChiffreAffaires); }},
      {"Assiette", [this] { return EurosCalculIS(FEdition.Assiette); }},
      {"Abattement", [this] { return DecimalCalculIS(FEdition.Abattement); }},
      {"Impôt société", [this] { return EurosCalculIS(FEdition.ImpotApresAbattement); }},
      {"Taux", [this] { return FEdition.TauxContribution; }},
      // An amount like the others: whole euros (the rate and the allowance alone keep their decimals).
      {"Contribution", [this] { return EurosCalculIS(FEdition.Contribution); }}};
  int k = 0;
  for (const auto& [libelle, valeur] : contribution) {
    y += 7;
    ++k;
    PlacerEditionIS<TQRLabel>(detail, "QRLabelContrib" + std::to_string(k), 10, y, 60, taGauche, false, 9).Caption = libelle;
    PlacerEditionIS<TQRExpr>(detail, "QRExprContrib" + std::to_string(k), 150, y, 40, taDroite, false, 9).Expression = valeur;
  }

  // Set last, yet used by the report's BeforePrint above, which dereferences it; that works
  // because the hook runs at print time.
  FCabinet = &AjouterBasDePageIS(r, 9);
}

TIQRISCalcul_IS::TIQRISCalcul_IS(TEtatCalculIS Etat, std::string Classe) : TIntegrationPages("", false), FEtat(Etat), FClasse(std::move(Classe)) {}

TIQRISCalcul_IS::~TIQRISCalcul_IS() = default;

// The options are reset before the flag is set, as the reverse order would erase it. The launch
// with diNeant only tells whether the computation row exists, hence the separate call to Preparer,
// skipped when there is nothing to print.
void TIQRISCalcul_IS::Preparer() {
  FFiche = std::make_unique<TFormEditionISCalcul_IS>();
  FFiche->Options = {};
  FFiche->FTypeEditionCalculIS = FEtat;
  // True for the 2058-A and 2033-B variants, false for the parent's.
  FFiche->Options.Utilisation2058ABis = FEtat != TEtatCalculIS::eicsMere;
  FLignes = FFiche->LancerEditionISCalcul_IS(diNeant);
  if (FLignes) FFiche->Preparer();
}

// The base is released while the report still exists, then the print form that owns it is
// destroyed.
void TIQRISCalcul_IS::Liberer() {
  TIntegrationPages::Liberer();
  FFiche.reset();
}

// Each class name is written twice, as the registration key and as the text ClassName() returns;
// the two must stay identical. The variant passed beside it decides which fiscal result is
// printed.
void EnregistrerEditionsCalculIS() {
  EnregistrerClasseIntegrationQR("TIQRISCalcul_IS_2058A",
                                 [] { return std::make_unique<TIQRISCalcul_IS>(TEtatCalculIS::ecis2058A, "TIQRISCalcul_IS_2058A"); });
  EnregistrerClasseIntegrationQR("TIQRISCalcul_IS_2033B",
                                 [] { return std::make_unique<TIQRISCalcul_IS>(TEtatCalculIS::eics2033B, "TIQRISCalcul_IS_2033B"); });
  EnregistrerClasseIntegrationQR("TIQRISCalcul_IS_MERE",
                                 [] { return std::make_unique<TIQRISCalcul_IS>(TEtatCalculIS::eicsMere, "TIQRISCalcul_IS_MERE"); });
}

}  // namespace kel
