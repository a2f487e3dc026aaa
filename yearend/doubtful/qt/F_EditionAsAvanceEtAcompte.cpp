// The print of the advances and deposits (see F_EditionAsAvanceEtAcompte.h).
#include "yearend/doubtful/qt/F_EditionAsAvanceEtAcompte.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/PiedDateHeurePage.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

namespace {

// Full width of the layout: the titles are centred on it, and the last detail column ends on it
// (184 + 6 = 190).
constexpr double LargeurAva = 190;
std::string MontantAva(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

}  // namespace

TFormEditionAsAvanceEtAcompte::TFormEditionAsAvanceEtAcompte(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsAvanceEtAcompte");
  setWindowTitle("Avances et acomptes");
  FctCode = "RFAE";
  EnteteAuto = false;
  FRapport.Name = "QuickRepAvanceEtAcompte";
  FRapport.ReportTitle = "Avances et acomptes";
  // Moves to the next line before testing it. With three lines, FLigne goes 0, 1, 2 with Encore
  // true, then 3 with Encore false, which ends the detail.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  // Gives the line being printed, or an empty one when FLigne is out of range, before the first
  // line or after the last. The empty line is static because a reference to it is returned.
  const auto ligne = [this]() -> const TLigneAvance& {
    static const TLigneAvance vide;
    return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(FLigne)] : vide;
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 32;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRLabel& titre = qr::Libelle(entete, "QRLabelTitre", "Avances et acomptes", 0, 6, LargeurAva, taCentre, 12, fsGras);
  titre.Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 13, LargeurAva, taCentre);
  // The currency line stays blank when DossierNonExprimeEnEuro returns true.
  qr::Expression(entete, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 18,
                 LargeurAva, taCentre);
  qr::Libelle(entete, "QRLabelCompte", "Compte", 0, 26, 30, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelIntitule", "Intitulé", 32, 26, 60, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelLibelle", "Libellé", 94, 26, 60, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelSolde", "Solde", 156, 26, 26, taDroite, 8, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // The detail expressions copy ligne, because they are evaluated during the print, long after
  // this constructor's local variables are gone.
  qr::Expression(detail, "QRExprCompte", [ligne] { return ligne().Compte; }, 0, 0.5, 30);
  qr::Expression(detail, "QRExprIntitule", [ligne] { return ligne().Intitule; }, 32, 0.5, 60);
  qr::Expression(detail, "QRExprLibelle", [ligne] { return ligne().Libelle; }, 94, 0.5, 60);
  qr::Expression(detail, "QRExprSolde", [ligne] { return MontantAva(ligne().Solde); }, 156, 0.5, 26, taDroite);
  qr::Expression(detail, "QRExprTransfert", [ligne] { return ligne().Transfert ? std::string("X") : std::string(); }, 184, 0.5, 6);

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 8;
  qr::Libelle(resume, "QRLabelTotal", "Total", 94, 2, 60, taGauche, 8, fsGras);
  // The total is the one read by Charger, not a sum made while the lines are printed.
  qr::Expression(resume, "QRExprTotal", [this] { return MontantAva(FTotal); }, 156, 2, 26, taDroite, fsGras);

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  // Placed from the right edge, at 110 and 160, clear of the firm's name, which ends at 100.
  PlacerDateHeurePage(basPage, LargeurAva - 80, LargeurAva - 30);
  DefinirQuickRep(FRapport);
}

TFormEditionAsAvanceEtAcompte::~TFormEditionAsAvanceEtAcompte() = default;

// Has to run before the print, since the report reads only FLignes and FTotal. Returns false when
// there is no line.
bool TFormEditionAsAvanceEtAcompte::Charger() {
  FLignes = LireAvancesAcomptes(TOrdreAvance::Compte);
  FTotal = TotalAvancesAcomptes();
  return !FLignes.empty();
}

TIQREditionAVA::TIQREditionAVA(std::string Lib, bool IntegrerListe) : TIQRFeuilleAssistant(std::move(Lib), IntegrerListe) {}
TIQREditionAVA::~TIQREditionAVA() = default;

// Each call builds a new form and releases the previous one. FLignes here receives Charger's yes
// or no answer; the lines themselves stay in the form, which must therefore live until the report
// is printed.
void TIQREditionAVA::Preparer() {
  FEdition = std::make_unique<TFormEditionAsAvanceEtAcompte>();
  FLignes = FEdition->Charger();
}

// Registers a factory under the class name, so a new sheet object is made on each request. The
// program has to call this function; nothing here registers by itself.
void EnregistrerEditionsAvancesAcomptes() {
  EnregistrerClasseIntegrationQR("TIQREditionAVA", [] { return std::make_unique<TIQREditionAVA>(); });
}

}  // namespace kel
