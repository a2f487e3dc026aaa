// The detailed print of the result allocation (see F_AR_EditionDetail.h).
#include "yearend/partners/qt/F_AR_EditionDetail.h"

#include <cmath>

#include "booklet/engine/U_Generation.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"
#include "yearend/partners/qt/EditionICC.h"

namespace kel {

namespace {

// Lays out the detailed print of the result allocation and runs it over a vector of lines that
// Charger hands over. The report asks OnNeedData for the next line; FRang is the line being read
// and FImprime the last line given to a header or detail band, which the footer and comment bands
// read. A change of Ref opens a new group, whose header resets the totals that the detail band
// then adds up. TIQRDetail_AFFECT_RESULT drives the same form without a window: Preparer loads it,
// Executer turns it into pages, Liberer drops both.
constexpr double LargeurPageAR = 190;

// MontantNonRenseigne marks an amount nobody filled in, which is not the same as zero. Test it
// before any sum or comparison, or the marker itself enters the result.
bool VideEd(Currency C) { return C == MontantNonRenseigne; }
// The rows whose group prints its header alone.
bool CalculeSeul(const std::string& Ref) {
  // For these references the detail band and the group footer both stay out, so the two tests must
  // go on sharing this list.
  return Ref == "AR1" || Ref == "AR2" || Ref == "AR3" || Ref == "AR6" || Ref == "AR7" || Ref == "AR15";
}

}  // namespace

TFormAR_EditionDetail::TFormAR_EditionDetail(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormAR_EditionDetail");
  setWindowTitle(QString::fromUtf8("Edition du détail de l'affectation du résultat"));
  FctCode = "RAFR";
  EnteteAuto = false;
  FRapport.Name = "QuickRepEditionARDetail";
  FRapport.ReportTitle = "Edition détaillée de l'affectation du résultat";
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  // The rank moves before it is tested, hence the start at -1: with two lines the calls give 0 and
  // 1 with data, then 2 without. An empty vector stops at the first call.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRang;
    Encore = FRang < static_cast<int>(FLignes.size());
  };
  // Rewinds at each run, so the same form can be previewed or paged again.
  FRapport.BeforePrint = [this](TQuickRep&) { FRang = -1; };
  // These helpers capture only the form, so the copies held by the bands stay usable after the
  // constructor, as long as the form lives. FRang is out of range before the first line and after
  // the last one, which valide tells.
  const auto valide = [this] { return FRang >= 0 && FRang < static_cast<int>(FLignes.size()); };
  const auto ligne = [this]() -> const TLigneEditionAR& { return FLignes[static_cast<size_t>(FRang)]; };
  const auto imprime = [this]() -> const TLigneEditionAR& { return FLignes[FImprime]; };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 28;
  // Evaluated at print time, because FAnnee and FDate are only filled by Charger, after the bands
  // are built.
  qr::Expression(
      entete, "QRLabelTitre", [this] { return "Edition détaillée de l'affectation du résultat " + FAnnee; }, 0, 0, LargeurPageAR,
      taCentre, fsGras);
  qr::Expression(
      entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 7, 140);
  qr::Expression(
      entete, "QRLabelDate", [this] { return " Au " + DateToStr(FDate); }, 0, 12, 140);
  qr::Libelle(entete, "QRLabelCompte", "N° Compte", 0, 22, 25, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelLibelle", "Libellé", 27, 22, 90, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelMontant", "Montant", 118, 22, 32, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelSaisi", "Montant saisi / retenu", 152, 22, 38, taDroite, 8, fsGras);

  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  groupe.Height = 7;
  // Lines sharing a Ref must follow each other in FLignes, since a group lasts only while this
  // value stays the same. Past the last line it yields an empty string instead of reading outside
  // the vector.
  groupe.Expression = [ligne, valide] { return valide() ? ligne().Ref : std::string(); };
  groupe.BeforePrint = [this](TQRCustomBand&, bool&) {
    TotSaisie = Currency();
    TotN = Currency();
    FImprime = static_cast<size_t>(FRang);
  };
  qr::Expression(
      groupe, "QRExprLibelle",
      [this, ligne] {
        const TLigneEditionAR& l = ligne();
        // A zero or unfilled amount counts as no profit and takes the "(perte)" wording.
        const bool benefice = !VideEd(l.N) && l.N > Currency();
        if (l.Ref == "AR2") return l.ArLib + " " + FAnnee + (benefice ? " (bénéfice)" : " (perte)");
        if (l.Ref == "AR3") return l.ArLib + (benefice ? " (bénéfice)" : " (perte)");
        return l.ArLib;
      },
      0, 1, 140, taGauche, fsGras);
  qr::Expression(
      groupe, "QRExprN",
      [ligne] {
        const TLigneEditionAR& l = ligne();
        // AR13 shows its computed amounts line by line in the detail band and their sum in the
        // footer, so its header leaves the column blank.
        return l.Ref == "AR13" || VideEd(l.N) ? std::string() : KELFormater::Nombre(l.N, ktcMonnetaireSansZero);
      },
      118, 1, 32, taDroite, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  detail.BeforePrint = [this, ligne](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionAR& l = ligne();
    // Set before the early return below: the footer tests the Ref of this line even when the
    // detail itself is not printed.
    FImprime = static_cast<size_t>(FRang);
    Imprimer = !CalculeSeul(l.Ref);
    if (!Imprimer) return;
    // The entered amount wins, then the computed one, then zero. With one line entered at 100 for
    // a computed 120 and another not entered with a computed 50, TotSaisie ends at 150 and TotN at
    // 170.
    const Currency montant = !VideEd(l.MtSaisie) ? l.MtSaisie : (VideEd(l.N) ? Currency() : l.N);
    TotSaisie = KELFormater::ArrondiMonnetaire(TotSaisie + montant);
    if (!VideEd(l.N)) TotN = KELFormater::ArrondiMonnetaire(TotN + l.N);
  };
  qr::Expression(
      detail, "QRExprCompte", [ligne] { return ligne().CptCode; }, 0, 0.5, 25);
  qr::Expression(
      detail, "QRExprCptLib", [ligne] { return ligne().CptLib; }, 27, 0.5, 90);
  qr::Expression(
      detail, "QRExprDetN",
      [ligne] {
        const TLigneEditionAR& l = ligne();
        return l.Ref != "AR13" || VideEd(l.N) ? std::string() : KELFormater::Nombre(l.N, ktcMonnetaireSansZero);
      },
      118, 0.5, 32, taDroite);
  qr::Expression(
      detail, "QRExprSaisi",
      [ligne] {
        const TLigneEditionAR& l = ligne();
        // Same order of choice as in BeforePrint, so the column shows the amounts that TotSaisie
        // adds.
        if (!VideEd(l.MtSaisie)) return KELFormater::Nombre(l.MtSaisie, ktcMonnetaire);
        return VideEd(l.N) ? std::string() : KELFormater::Nombre(l.N, ktcMonnetaireSansZero);
      },
      152, 0.5, 38, taDroite);

  auto& pied = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasDeGroupe");
  // Ties the footer to the group, so that it closes the group when Ref changes.
  groupe.FooterBand = &pied;
  pied.Height = 7;
  // When the footer prints, FRang may already stand on the first line of the next group or past
  // the end. The footer therefore reads the line through FImprime.
  pied.BeforePrint = [imprime](TQRCustomBand&, bool& Imprimer) { Imprimer = !CalculeSeul(imprime().Ref); };
  qr::Expression(
      pied, "QRExprTotal", [imprime] { return "Total " + imprime().ArLib; }, 27, 1, 90, taGauche, fsGras);
  qr::Expression(
      pied, "QRExprTotalN",
      [this, imprime] { return imprime().Ref == "AR13" ? KELFormater::Nombre(TotN, ktcMonnetaire) : std::string(); }, 118, 1, 32,
      taDroite, fsGras);
  qr::Expression(
      pied, "QRExprTotSaisie", [this] { return KELFormater::Nombre(TotSaisie, ktcMonnetaire); }, 152, 1, 38, taDroite, fsGras);
  auto& commentaire = FRapport.AjouterEnfant(pied, "ChildBandCommentaire");
  commentaire.Height = 6;
  commentaire.BeforePrint = [imprime](TQRCustomBand&, bool& Imprimer) { Imprimer = !imprime().Commentaire.empty(); };
  qr::Expression(
      commentaire, "QRMemoCommentaire", [imprime] { return imprime().Commentaire; }, 0, 0.5, LargeurPageAR);

  AjouterPiedAssocies(FRapport, "QRBandPied", 80, LargeurPageAR);
  DefinirQuickRep(FRapport);
}

TFormAR_EditionDetail::~TFormAR_EditionDetail() = default;

void TFormAR_EditionDetail::Charger(std::vector<TLigneEditionAR> Lignes, const std::string& AnneeResultat, TDateTime DateDecision) {
  FLignes = std::move(Lignes);
  FAnnee = AnneeResultat;
  FDate = DateDecision;
}

// SansSortie only answers whether there is something to print, with no message and no preview,
// which is what the collective printing needs.
bool TFormAR_EditionDetail::LancerEdition(bool SansSortie) {
  if (SansSortie) return !FLignes.empty();
  if (FLignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  Previsualiser();
  return true;
}

void TFormAR_EditionDetail::Previsualiser() {
  TFormPrevisuGen previsu(this);
  BrancherPrevisualisation(previsu);
  TFormeModaleQt forme(previsu);
  KELModal::Executer(forme);
}

TIQRDetail_AFFECT_RESULT::TIQRDetail_AFFECT_RESULT(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRDetail_AFFECT_RESULT::~TIQRDetail_AFFECT_RESULT() = default;

void TIQRDetail_AFFECT_RESULT::Preparer() {
  FEdition = std::make_unique<TFormAR_EditionDetail>();
  TDateTime date = 0;
  std::string journal;
  LireParametresAR(date, journal);
  // No stored date means today; floor drops the time of day and keeps the whole day.
  if (date == 0) date = std::floor(Now());
  TGenerationES g;
  std::string avertissement;
  const TResultatChargementAR r = ChargerAffectationAR(g, date, avertissement);
  FEdition->Charger(LignesEditionDetailAR(r.Montants, g, date), AnneeResultatAR(FinExercice(), date), date);
  FLignes = FEdition->LancerEdition(true);
}

void TIQRDetail_AFFECT_RESULT::Executer() {
  FPages.clear();
  // Nothing is paged before Preparer, after Liberer, or when Preparer found no line; the page list
  // is then empty.
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQRDetail_AFFECT_RESULT::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRDetail_AFFECT_RESULT::PageEdition(int Numero) const {
  // Pages are numbered from 1: page 1 is index 0. A number outside the list, 0 included, makes
  // at() throw.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsAffectation() {
  // The factory is registered under the same string that ClassName returns; keep the two equal.
  // Each call builds a new, unprepared edition.
  EnregistrerClasseIntegrationQR("TIQRDetail_AFFECT_RESULT", [] { return std::make_unique<TIQRDetail_AFFECT_RESULT>(); });
}

}  // namespace kel
