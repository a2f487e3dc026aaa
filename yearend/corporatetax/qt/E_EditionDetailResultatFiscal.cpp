// The detail prints of the fiscal-result screens (see E_EditionDetailResultatFiscal.h).
#include "yearend/corporatetax/qt/E_EditionDetailResultatFiscal.h"

#include <algorithm>

#include "accounting/ValeursRevision.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/LigneCouranteRapport.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/StylesPolice.h"
#include "ui/TAttente.h"
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

namespace kel {

namespace {

// Turns the one-row print table of a fiscal-result form into a list of lines and prints it through
// a single detail band. LancerEdition rebuilds FLignes from the table, the report walks the list
// with FIndex, and the band's expressions read the row through Courante(). The registered edition
// works in a fixed order: load the form, fill its table behind a wait window, then launch the
// print without display. An amount not entered prints as blank, while a zero goes to the
// formatter.
std::string MontantResultat(Currency M) {
  return M == MontantNonRenseigne ? std::string() : KELFormater::Nombre(M, ktcMonnetaire);
}

// Only 2151 and 2035 are named in the title; 2139-B and 2036 share the general one.
std::string TitreResultat(TFormeResultatFiscal F) {
  if (F == TFormeResultatFiscal::rf2151) return "Edition du détail du résultat fiscal 2151";
  if (F == TFormeResultatFiscal::rf2035) return "Edition du détail du résultat fiscal 2035";
  return "Edition du détail du résultat fiscal";
}

}  // namespace

// FForme is set before the body runs, and Construire depends on it for the title and the column
// headings.
TFormEditionDetailResultatFiscal::TFormEditionDetailResultatFiscal(TFormeResultatFiscal Forme, QWidget* Parent)
    : TFicheBDDEdition(Parent), FForme(Forme) {
  setObjectName("FormEditionDetailResultatFiscal");
  setWindowTitle(QString::fromStdString(TitreResultat(Forme)));
  FctCode = "RGIS";
  Construire();
  DefinirQuickRep(QuickRepEditionDetail);
}

TFormEditionDetailResultatFiscal::~TFormEditionDetailResultatFiscal() = default;

// FIndex starts at -1, before the first row, so the band's expressions test the result for null.
const TLigneEditionResultat* TFormEditionDetailResultatFiscal::Courante() const { return LigneCouranteRapport(FLignes, FIndex); }

// The list is emptied first, so a launch that finds no row cannot show the lines of an earlier
// one. An empty map stands for a table without its row, and LancerEditionIS gets that answer along
// with the destination.
bool TFormEditionDetailResultatFiscal::LancerEdition(TDestinationImpression TypeLancement) {
  FLignes.clear();
  const std::map<std::string, Currency> valeurs = LireTableEditionResultat(FForme);
  const bool ligne = !valeurs.empty();
  // Only 2036 starts from the result of the exercise, fetched here; the other forms pass a zero.
  if (ligne)
    FLignes = LignesEditionResultat(FForme, valeurs,
                                    FForme == TFormeResultatFiscal::rf2036 ? ResultatExercice(true) : Currency());
  return LancerEditionIS(*this, TypeLancement, ligne);
}

void TFormEditionDetailResultatFiscal::Construire() {
  TQuickRep& r = QuickRepEditionDetail;
  r.Name = "QuickRepEditionDetail";
  r.PrintIfEmpty = false;
  r.ReportTitle = TitreResultat(FForme);
  // The lambda dereferences FCabinet and FDossier, which are still null here and are set further
  // down. It may therefore run only when the report prints, never while the bands are being built.
  ParcourirLignesIS(r, FLignes, FIndex, [this] { RemplirEnteteIS(FPeriode, *FCabinet, *FDossier); });
  const bool f2035 = FForme == TFormeResultatFiscal::rf2035;
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 32;
  FDossier = &PlacerEditionIS<TQRLabel>(entete, "QRLabelDossier", 0, 2, 120, taGauche, false, 9);
  PlacerEditionIS<TQRLabel>(entete, "QRLabelTitre", 0, 9, 190, taCentre, true, 9).Caption = TitreResultat(FForme);
  FPeriode = &PlacerEditionIS<TQRLabel>(entete, "QRLabelPeriode", 0, 16, 190, taCentre, false, 9);
  // 2035 has no account heading, and its amount heading reads "2035 A".
  if (!f2035) PlacerEditionIS<TQRLabel>(entete, "QRLabelCompte", 0, 25, 25, taGauche, true, 9).Caption = "N° Compte";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelLibelle", 27, 25, 90, taGauche, true, 9).Caption = "Libellé";
  // One heading covers both amount columns: it runs from 130 to 190, above the fields at 130 to
  // 158 and 162 to 190.
  PlacerEditionIS<TQRLabel>(entete, "QRLabelMontant", 130, 25, 60, taDroite, true, 9).Caption =
      f2035 ? "2035 A" : "Montant saisi / retenu";

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 6;
  auto& code = PlacerEditionIS<TQRExpr>(detail, "QRExprCode", 0, 0, 25, taGauche, true, 9);
  auto& libelle = PlacerEditionIS<TQRExpr>(detail, "QRExprLibelle", 27, 0, 100, taGauche, false, 9);
  auto& montant = PlacerEditionIS<TQRExpr>(detail, "QRExprMontant", 130, 0, 28, taDroite, false, 9);
  auto& bic = PlacerEditionIS<TQRExpr>(detail, "QRExprMontantBIC", 162, 0, 28, taDroite, false, 9);
  code.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Code; };
  libelle.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Libelle; };
  montant.Expression = [this] { return Courante() == nullptr ? std::string() : MontantResultat(Courante()->Montant); };
  bic.Expression = [this] { return Courante() == nullptr ? std::string() : MontantResultat(Courante()->MontantBIC); };
  // The style is set again for each row, title or not, because one field serves the whole list.
  // The print flag is left alone, so no row is held back here.
  detail.BeforePrint = [this, &libelle](TQRCustomBand&, bool&) {
    const TLigneEditionResultat* l = Courante();
    libelle.Font.Style = static_cast<uint8_t>(l != nullptr && l->Titre ? fsGras : 0);
  };

  FCabinet = &AjouterBasDePageIS(r, 9);
}

void RemplirEditionResultatFiscalAttente(TResultatFiscal& Formulaire) {
  const TFormeResultatFiscal f = Formulaire.Forme();
  TAttente attente("AttenteEdition");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SetPosition(0);
  // The maximum has to match the number of times RemplirTableEdition calls back. For 2151, eight
  // steps from 0 bring the bar to 8; the last value, 11, serves both 2139-B and 2035.
  attente.SetValeurMax(f == TFormeResultatFiscal::rf2151 ? 8 : f == TFormeResultatFiscal::rf2036 ? 12 : 11);
  attente.SurTraitement = [&Formulaire](TAttente* Sender) {
    Formulaire.RemplirTableEdition([Sender] {
      if (Sender != nullptr) Sender->SetPosition(Sender->Position() + 1);
    });
  };
  attente.Executer();
}

TIQRDetailResultatFiscal::TIQRDetailResultatFiscal(TFormeResultatFiscal Forme, std::string Lib, bool IntegrerListe)
    : TIntegrationPages(std::move(Lib), IntegrerListe), FForme(Forme) {}

TIQRDetailResultatFiscal::~TIQRDetailResultatFiscal() = default;

// These names must stay equal to the keys used in EnregistrerEditionsResultatFiscal.
std::string TIQRDetailResultatFiscal::ClassName() const {
  return FForme == TFormeResultatFiscal::rf2151 ? "TIQRDetail2151" : FForme == TFormeResultatFiscal::rf2139B ? "TIQRDetail2139B" : "TIQRDetail2036";
}

std::string TIQRDetailResultatFiscal::TitreEdition() const { return TitreResultat(FForme); }

// The form and the print are built on the same FForme, so the table that is filled is the one read
// back. LancerEdition must come last, as it copies the values out of the table. FLignes here takes
// a yes or no, unlike the list of that name in the print form.
void TIQRDetailResultatFiscal::Preparer() {
  FFormulaire = std::make_unique<TResultatFiscal>(FForme, PlanReferenceDossier());
  FFiche = std::make_unique<TFormEditionDetailResultatFiscal>(FForme);
  FFormulaire->ChargementRegroupement(false);
  RemplirEditionResultatFiscalAttente(*FFormulaire);
  FLignes = FFiche->LancerEdition(diNeant);
}

// The report belongs to FFiche, so the base lets go first and the print form is destroyed after
// it. RapportPrepare() then answers null until the next Preparer.
void TIQRDetailResultatFiscal::Liberer() {
  TIntegrationPages::Liberer();
  FFiche.reset();
  FFormulaire.reset();
}

// Three of the four forms are registered; 2035 has its layout in this print but no entry here.
void EnregistrerEditionsResultatFiscal() {
  EnregistrerClasseIntegrationQR("TIQRDetail2151", [] { return std::make_unique<TIQRDetailResultatFiscal>(TFormeResultatFiscal::rf2151); });
  EnregistrerClasseIntegrationQR("TIQRDetail2139B", [] { return std::make_unique<TIQRDetailResultatFiscal>(TFormeResultatFiscal::rf2139B); });
  EnregistrerClasseIntegrationQR("TIQRDetail2036", [] { return std::make_unique<TIQRDetailResultatFiscal>(TFormeResultatFiscal::rf2036); });
}

}  // namespace kel
