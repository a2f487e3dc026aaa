// The control of external charges (see F_EditionAsControleChargeExterne.h).
#include "yearend/periodic/qt/F_EditionAsControleChargeExterne.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/periodic/qt/OuvertureListeCharge.h"

namespace kel {

namespace {
// Prints a landscape table with one row per external charge and a closing total. FLigne is the row
// being printed and FTotal the running sum: the start of a print resets both, the report's request
// for data moves the first and each printed row adds to the second. Previsualiser loads the rows,
// either with questions and a preview or without any dialog for TIQRAsControleChargeExterne, whose
// calls follow the order Preparer, Executer, PageEdition, Liberer.
constexpr double LargeurCtrl = 277;
std::string MontantCtrl(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
}  // namespace

TFormEditionAsControleChargeExterne::TFormEditionAsControleChargeExterne(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsControleChargeExterne");
  FctCode = "RCCA";
  EnteteAuto = false;
  FRapport.Name = "QuickRepAsControleChargeExterne";
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  // Advances first and tests afterwards, which is why the start value is -1. With three rows it
  // accepts 0, 1 and 2, then stops at 3.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  // The same report may be run more than once on the same rows; without this reset a second run
  // would find no row left and add to the first run's totals.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    FTotal = {};
  };
  // Valid during the detail band only: once the rows are exhausted FLigne equals their number, so
  // the summary must read FTotal instead. The reference return type matters, as colonnes stores
  // this in a std::function returning a reference, which a returned copy would leave dangling.
  const auto l = [this]() -> const TLigneControleChargeExterne& { return FLignes[static_cast<size_t>(FLigne)]; };

  auto& titre = FRapport.AjouterBande(TQRBandType::rbTitle, "QRBandTitre");
  titre.Height = 36;
  qr::Expression(titre, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  qr::Libelle(titre, "QRLabelTitre", "Contrôle des charges externes (loyers, assurances, crédit-bail, ...)", 0, 5, LargeurCtrl, taCentre,
              12, fsGras);
  qr::Expression(titre, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 12, LargeurCtrl, taCentre);
  qr::Expression(titre, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 17,
                 LargeurCtrl, taCentre);
  qr::Libelle(titre, "QRLabelDesignation", "Désignation / Echéance", 0, 30, 80, taGauche, 8, fsGras);
  qr::Libelle(titre, "QRLabelRegDebut", "Régularisation début d'exercice", 85, 23, 64, taCentre, 8, fsGras);
  qr::Libelle(titre, "QRLabelReglements", "Règlements de l'exercice", 151, 23, 30, taCentre, 8, fsGras);
  qr::Libelle(titre, "QRLabelRegFin", "Régularisation fin d'exercice", 183, 23, 64, taCentre, 8, fsGras);
  qr::Libelle(titre, "QRLabelCharges", "Charges de l'exercice", 249, 23, 28, taCentre, 8, fsGras);
  // Left and width match the amounts set by colonnes. Each pair fills the 64 of the heading above
  // it: 85 to 117 and 117 to 149 for the opening side.
  const struct {
    const char *Nom, *Texte;
    double Gauche;
  } sous[] = {{"CAPDebut", "CAP", 85}, {"CCADebut", "CCA", 117}, {"CAPFin", "CAP", 183}, {"CCAFin", "CCA", 215}};
  for (const auto& x : sous) qr::Libelle(titre, (std::string("QRLabel") + x.Nom).c_str(), x.Texte, x.Gauche, 30, 32, taDroite, 8, fsGras);

  // One table of member pointers places the six amounts for both the rows and the total, so the
  // two cannot drift apart. The prefix keeps the names distinct: CAPDebut becomes QRExprCAPDebut
  // in a row and QRExprTotalCAPDebut in the total.
  const auto colonnes = [](TQRCustomBand& B, const char* Prefixe, std::function<const TLigneControleChargeExterne&()> L, uint8_t Style) {
    const struct {
      const char* Nom;
      Currency TLigneControleChargeExterne::*Champ;
      double Gauche, Largeur;
    } c[] = {{"CAPDebut", &TLigneControleChargeExterne::CAPDebut, 85, 32}, {"CCADebut", &TLigneControleChargeExterne::CCADebut, 117, 32},
             {"Reglement", &TLigneControleChargeExterne::Reglement, 151, 30}, {"CAPFin", &TLigneControleChargeExterne::CAPFin, 183, 32},
             {"CCAFin", &TLigneControleChargeExterne::CCAFin, 215, 32},      {"Charge", &TLigneControleChargeExterne::Charge, 249, 28}};
    for (const auto& x : c) {
      // The printing lambda outlives the local table and the loop, so it takes copies of the
      // member pointer and of L.
      auto champ = x.Champ;
      qr::Expression(B, (std::string(Prefixe) + x.Nom).c_str(), [L, champ] { return MontantCtrl(L().*champ); }, x.Gauche, 0.5, x.Largeur,
                     taDroite, Style);
    }
  };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprLib", [l] { return l().Libelle; }, 0, 0.5, 84);
  colonnes(detail, "QRExpr", l, 0);
  // Adds the row once it has been printed, so the sum is complete when the summary band comes. An
  // amount added to the structure needs its line here as well as in the table of colonnes.
  detail.AfterPrint = [this, l](TQRCustomBand&, bool) {
    const TLigneControleChargeExterne& x = l();
    FTotal.CAPDebut += x.CAPDebut;
    FTotal.CCADebut += x.CCADebut;
    FTotal.Reglement += x.Reglement;
    FTotal.CAPFin += x.CAPFin;
    FTotal.CCAFin += x.CCAFin;
    FTotal.Charge += x.Charge;
  };
  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 6;
  qr::Libelle(resume, "QRLabelTotal", "Total", 0, 0.5, 84, taGauche, 8, fsGras);
  colonnes(resume, "QRExprTotal", [this]() -> const TLigneControleChargeExterne& { return FTotal; }, fsGras);
  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  qr::DonneeSysteme(basPage, "QRSysDataDate", TQRSysDataType::qrsDate, LargeurCtrl / 2 - 25, 2, 22);
  qr::DonneeSysteme(basPage, "QRSysDataHeure", TQRSysDataType::qrsTime, LargeurCtrl / 2 - 3, 2, 22).Text = "- ";
  AjouterNumeroPage(basPage, LargeurCtrl).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionAsControleChargeExterne::~TFormEditionAsControleChargeExterne() = default;

// With Apercu false, loads the rows without any dialog and returns whether there are some; the
// caller prints. With true, asks for confirmation, reads, then shows the modal preview, returning
// false if the user declines or nothing is found.
bool TFormEditionAsControleChargeExterne::Previsualiser(bool Apercu) {
  if (!Apercu) {
    FLignes = LireControleChargeExterne();
    return !FLignes.empty();
  }
  if (KelMessageDlg::Afficher("Avant de générer cette édition assurez-vous d'avoir créé les écritures comptables correspondant aux "
                              "charges périodiques, aux charges constatées d'avance et aux charges à payer.\rVoulez-vous continuer ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return false;
  // Read after the confirmation, so a refusal leaves the rows already held untouched.
  FLignes = LireControleChargeExterne();
  if (FLignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucun élément à imprimer.", mtInformation, mbOKSeul);
    return false;
  }
  PrevisualiserModal();
  return true;
}

TIQRAsControleChargeExterne::TIQRAsControleChargeExterne(std::string Lib, bool IntegrerListe)
    : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRAsControleChargeExterne::~TIQRAsControleChargeExterne() = default;

// The result is not needed here: Executer looks at the rows themselves.
void TIQRAsControleChargeExterne::Preparer() {
  FEdition = std::make_unique<TFormEditionAsControleChargeExterne>();
  FEdition->Previsualiser(false);
}

// Old pages go first, so a run that finds nothing does not leave those of the previous one. It
// also accepts being called without Preparer or after Liberer, and then gives no page.
void TIQRAsControleChargeExterne::Executer() {
  FPages.clear();
  // Nothing found gives no page: the print engine then says there is nothing to print.
  if (!FEdition || FEdition->Lignes().empty()) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

// Pages already handed out by PageEdition stay alive through their shared pointers; the edition
// and its rows are destroyed, so Preparer is needed before another run.
void TIQRAsControleChargeExterne::Liberer() {
  FPages.clear();
  FEdition.reset();
}

// Pages are numbered from 1. Number 0 wraps to a huge index and, like a number past the last page,
// makes at() throw std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQRAsControleChargeExterne::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionControleChargeExterne() {
  // Each call of the factory gives a separate object with its own form and pages, so two editions
  // in progress share no rows or totals.
  EnregistrerClasseIntegrationQR("TIQRAsControleChargeExterne", [] { return std::make_unique<TIQRAsControleChargeExterne>(); });
}

}  // namespace kel
