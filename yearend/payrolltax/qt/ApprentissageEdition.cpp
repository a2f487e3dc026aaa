// The apprenticeship-tax statement (see ApprentissageEdition.h).
#include "yearend/payrolltax/qt/ApprentissageEdition.h"

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PiedDateHeurePage.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/ApercuEdition.h"
#include "yearend/framework/AnaCptCharge.h"

namespace kel {

namespace {

// The columns are placed with literal offsets, not derived from this width. The right-hand year
// starts at 125 and its two 32-wide amounts end at 189, just inside 190, so narrowing the width
// means moving them too.
constexpr double LargeurTA = 190;
std::string MontantEdTA(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// An amount that was never entered prints as a blank, while an entered zero still goes through the
// number format.
std::string ChampEdTA(const TMontantSaisi& M) { return M ? MontantEdTA(*M) : std::string(); }
std::string TauxEdTA(Currency C) { return FloatToStrFixe(C.EnDouble(), 4) + " %"; }

}  // namespace

// Builds the whole layout once, before any figure is loaded. The texts that depend on data are
// lambdas reading FColonnes, which Preparer fills, so the same bands can serve again with fresh
// values. Column 0 is the "Precedent" side, column 1 the "EnCours" side.
TFormEditionTaxeApprentissage::TFormEditionTaxeApprentissage(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionTaxeApprentissage");
  setWindowTitle(QString::fromUtf8("Edition de la taxe d'apprentissage"));
  FctCode = "RTXA";
  EnteteAuto = false;
  FRapport.Name = "QuickRepTaxeApprentissage";
  // The detail band holds the complete table, so one record is enough: the first call answers true
  // when there is data, the second false, which ends the report. With no data the first call
  // already answers false.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    Encore = FDonnees && !FImprime;
    FImprime = true;
  };
  // FImprime has to be cleared for each run, otherwise a second run of the same report would get
  // no detail band. The figures are read again at the same time.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FImprime = false;
    Preparer();
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  qr::Expression(entete, "QRLabelNomDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 120);
  qr::Libelle(entete, "QRLabelTitre", "Edition de la taxe d'apprentissage", 0, 5, LargeurTA, taCentre, 10, fsGras);
  qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 11, LargeurTA, taCentre);
  qr::Libelle(entete, "QRLabelDesignation", "Désignation", 0, 22, 50, taGauche, 8, fsGras);
  const char* const titres[2] = {"QRLabelDatePrecedent", "QRLabelDateEnCours"};
  for (int c = 0; c < 2; ++c) {
    const double x = 60 + 65 * c;
    const std::string cote = c == 0 ? "Precedent" : "EnCours";
    // The title is fetched through the lambda because FColonnes is still unfilled while the
    // constructor runs.
    qr::Expression(entete, titres[c], [this, c] { return FColonnes[c].Titre; }, x, 22, 64, taCentre, fsGras);
    qr::Libelle(entete, ("QRLabelTs" + cote).c_str(), "Tous départements*", x, 28, 32, taDroite, 7, fsGras);
    qr::Libelle(entete, ("QRLabelExep" + cote).c_str(), "Exception**", x + 32, 28, 32, taDroite, 7, fsGras);
  }

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 80;
  using TParKind = std::function<std::string(const TColonne&, bool)>;
  // The bool selects the side of the row: false for the general rate, true for the exception
  // departments.
  const std::pair<const char*, TParKind> lignes[] = {
      {"Salaires versés", [](const TColonne& c, bool e) { return ChampEdTA(e ? c.Stocke.SalairesExep : c.Stocke.SalairesTs); }},
      {"Taux", [](const TColonne& c, bool e) { return TauxEdTA(e ? c.Stocke.TauxExep : c.Stocke.TauxTs); }},
      {"Taxe brute", [](const TColonne& c, bool e) { return MontantEdTA(e ? c.Resultat.TaxeBrutExep : c.Resultat.TaxeBrutTs); }},
      {"Déductions", [](const TColonne& c, bool e) { return ChampEdTA(e ? c.Stocke.DeductionsExep : c.Stocke.DeductionsTs); }},
      {"Taxe nette", [](const TColonne& c, bool e) { return MontantEdTA(e ? c.Resultat.TaxeNetteExep : c.Resultat.TaxeNetteTs); }}};
  // Matched with the table above by index, and the loop bound 5 is written out, so a new row needs
  // a change in all three places.
  const char* const noms[] = {"SalVer", "Tx", "TaxeBrute", "Deduc", "TaxeNette"};
  // Vertical position carried through the whole band: the five rows sit at 1 to 21, the totals at
  // 28 to 53, and the footnotes at 61 and 66, within the band height of 80. An added row pushes
  // everything after it down by 5.
  double haut = 1;
  for (size_t r = 0; r < 5; ++r, haut += 5) {
    qr::Libelle(detail, (std::string("QRLabelLigne") + noms[r]).c_str(), lignes[r].first, 0, haut, 50);
    for (int c = 0; c < 2; ++c)
      for (int k = 0; k < 2; ++k) {
        const std::string nom = std::string("QRLabelMonnaie") + noms[r] + (k == 0 ? "Ts" : "Exep") + (c == 0 ? "Precedent" : "EnCours");
        // Copied so that the lambda below owns its function; the array is local to the constructor
        // and is gone when the report prints.
        TParKind f = lignes[r].second;
        qr::Expression(detail, nom.c_str(), [this, c, k, f] { return f(FColonnes[c], k == 1); }, 60 + 65 * c + 32 * k, haut, 32, taDroite);
      }
  }
  using TParColonne = std::function<std::string(const TColonne&)>;
  // Amounts that exist once per year, with no split between the two rates, hence a function of the
  // column alone.
  const std::pair<const char*, TParColonne> totaux[] = {
      {"Total montant dû", [](const TColonne& c) { return MontantEdTA(c.Resultat.TotalMontantDu); }},
      {"Total montant dû saisi", [](const TColonne& c) { return ChampEdTA(c.Stocke.MontantDuSaisi); }},
      {"Déjà payé", [](const TColonne& c) { return ChampEdTA(c.Stocke.DejaPaye); }},
      {"Reste à payer", [](const TColonne& c) { return MontantEdTA(c.Resultat.ResteAPayer); }},
      {"A payer Autres organismes", [](const TColonne& c) { return ChampEdTA(c.Stocke.AutresOrganismes); }},
      {"A payer Trésor public", [](const TColonne& c) { return MontantEdTA(c.Resultat.TresorPublic); }}};
  const char* const nomsTotaux[] = {"TotMtDu", "TotMtDuExep", "DejPaye", "ResteAPaye", "AutOrg", "TP"};
  haut += 2;
  for (size_t r = 0; r < 6; ++r, haut += 5) {
    qr::Libelle(detail, (std::string("QRLabelLigne") + nomsTotaux[r]).c_str(), totaux[r].first, 0, haut, 50);
    for (int c = 0; c < 2; ++c) {
      const std::string nom = std::string("QRLabelMonnaie") + nomsTotaux[r] + (c == 0 ? "Precedent" : "EnCours");
      TParColonne f = totaux[r].second;
      // 92 is 60 + 32, which aligns the totals under the exception amounts of their year: 92 for
      // the first, 157 for the second.
      qr::Expression(detail, nom.c_str(), [this, c, f] { return f(FColonnes[c]); }, 92 + 65 * c, haut, 32, taDroite);
    }
  }
  // The footnotes under the figures.
  qr::Libelle(detail, "QRLabelRenvoiTs", "* Tous départements sauf Bas-Rhin, Haut-Rhin et Moselle", 0, haut + 3, LargeurTA, taGauche, 7);
  qr::Libelle(detail, "QRLabelRenvoiExep", "** Bas-Rhin, Haut-Rhin et Moselle", 0, haut + 8, LargeurTA, taGauche, 7);

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelNomCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  // The print date, "- " and the time, then the page number.
  PlacerDateHeurePage(basPage, LargeurTA - 90, LargeurTA - 32);
  DefinirQuickRep(FRapport);
}

TFormEditionTaxeApprentissage::~TFormEditionTaxeApprentissage() = default;

// Loads everything the lambdas print. It runs from LancerEdition and again from BeforePrint, so it
// must stay repeatable: it overwrites its fields and accumulates nothing.
void TFormEditionTaxeApprentissage::Preparer() {
  FDonnees = KELBdd::CompterNbEnregTable("DB_D_REVISION", "TAXE_APPRENTISSAGE") > 0;
  const TColonnesDossierTA etat = ColonnesDossierTA();
  const bool apres = RevisionApresFinExercice();
  const TColonnesAnaCptCharge titres = RenvoitDatesColonnes(ReferenceEcrTA);
  const std::string suffixes[2] = {etat.SufPrecedent, etat.SufEnCours};
  // When the revision date is past the exercise end, the pair of titles moves one year forward,
  // from N-1 and N to N and N+1.
  FColonnes[0].Titre = apres ? titres.TitreN : titres.TitreN_1;
  FColonnes[1].Titre = apres ? titres.TitreNp1 : titres.TitreN;
  for (int c = 0; c < 2; ++c) {
    FColonnes[c].Stocke = LireColonneTA(suffixes[c]);
    // Totals are recalculated from the stored inputs at each load, never kept from an earlier one.
    FColonnes[c].Resultat = CalculerColonneTA(FColonnes[c].Stocke);
  }
}

// Preparer comes first because FDonnees is passed by the call itself, before the report's own
// BeforePrint could set it. With diNeant the last argument is false; the integration class below
// uses that form and keeps the returned value.
bool TFormEditionTaxeApprentissage::LancerEdition(TDestinationImpression TypeLancement) {
  Preparer();
  return ApercuEdition(*this, FDonnees, TypeLancement != diNeant);
}

TIQRTaxeApprentissage::TIQRTaxeApprentissage(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRTaxeApprentissage::~TIQRTaxeApprentissage() = default;

// First step of the integration, followed by Executer, PageEdition and then Liberer. The form is
// created without a parent and belongs to this object; a repeated call replaces it.
void TIQRTaxeApprentissage::Preparer() {
  FEdition = std::make_unique<TFormEditionTaxeApprentissage>();
  FLignes = FEdition->LancerEdition(diNeant);
}

void TIQRTaxeApprentissage::Executer() {
  FPages.clear();
  // With nothing to print, or after Liberer, the page list stays empty instead of holding pages
  // from an earlier run.
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQRTaxeApprentissage::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Numero counts from 1. Zero or a number past the last page makes at() throw rather than return
// null. The result shares ownership, so a page still held by the caller outlives Liberer.
std::shared_ptr<const IPageEnregistree> TIQRTaxeApprentissage::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

// The factory passes no argument, so the class depends on default values for both constructor
// parameters.
void EnregistrerEditionsTaxeApprentissage() {
  EnregistrerClasseIntegrationQR("TIQRTaxeApprentissage", [] { return std::make_unique<TIQRTaxeApprentissage>(); });
}

}  // namespace kel
