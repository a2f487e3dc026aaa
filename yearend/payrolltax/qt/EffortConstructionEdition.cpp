// The construction-effort statement (see EffortConstructionEdition.h).
#include "yearend/payrolltax/qt/EffortConstructionEdition.h"

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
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

// The width used to centre the titles and place the footer. The amount columns start at 70, 100,
// 130 and 160 and are 28 wide, so the last ends at 188, within it.
constexpr double LargeurPEC = 190;
std::string MontantEdPEC(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// A field's text: empty when the field is.
std::string ChampEdPEC(const TMontantPEC& M) { return M ? MontantEdPEC(*M) : std::string(); }

}  // namespace

TFormEditionPartEmpEffConstruction::TFormEditionPartEmpEffConstruction(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionPartEmpEffConstruction");
  setWindowTitle(QString::fromUtf8("Edition de la participation de l'employeur à l'effort de construction"));
  FctCode = "RPEC";
  EnteteAuto = false;
  FRapport.Name = "QuickRepPartEmpEffConst";
  // The statement is a single detail band: the first call answers yes if there is data, the next
  // one no, which ends the report. Without FImprime the band would be asked for again without end.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    Encore = FDonnees && !FImprime;
    FImprime = true;
  };
  // Clearing FImprime lets the same report be printed more than once, and reading the data again
  // makes each print show what is then stored.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FImprime = false;
    Preparer();
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 120);
  qr::Libelle(entete, "QRLabelTitre", "Participation de l'employeur à l'effort de construction", 0, 5, LargeurPEC, taCentre, 10, fsGras);
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 11, LargeurPEC, taCentre);
  qr::Libelle(entete, "QRLabelDesignation", "Désignation", 0, 22, 60, taGauche, 8, fsGras);
  const char* const titres[2] = {"QRLabelColDatePrecedent", "QRLabelColDateEnCours"};
  for (int c = 0; c < 2; ++c) {
    const double x = 70 + 60 * c;
    // The layout is built before any data is read. The expressions capture this and a column
    // index, and look into FColonnes when they are evaluated.
    qr::Expression(entete, titres[c], [this, c] { return FColonnes[c].Titre; }, x, 22, 58, taCentre, fsGras);
    qr::Libelle(entete, (std::string("QRLabel19") + (c == 0 ? "Precedent" : "EnCours")).c_str(), "1/9", x, 28, 28, taDroite, 8, fsGras);
    qr::Libelle(entete, (std::string("QRLabel89") + (c == 0 ? "Precedent" : "EnCours")).c_str(), "8/9", x + 30, 28, 28, taDroite, 8, fsGras);
  }

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 62;
  using TParPart = std::function<std::string(const TColonne&, int)>;
  // One entry per row, with p = 0 for the 1/9 part and 1 for the 8/9 part. The abatement rate
  // ignores p, so it is printed the same in both. A base that was not entered prints blank, while
  // the computed amounts print even at zero.
  const std::pair<const char*, TParPart> parties[] = {
      {"Base", [](const TColonne& c, int p) { return ChampEdPEC(p == 0 ? c.Stocke.Base19 : c.Stocke.Base89); }},
      {"Taux abattement %", [](const TColonne& c, int) { return MontantEdPEC(c.Resultat.TauxAbattement); }},
      {"Montant abattement", [](const TColonne& c, int p) { return MontantEdPEC(p == 0 ? c.Resultat.Deduction19 : c.Resultat.Deduction89); }},
      {"Total après abattement",
       [](const TColonne& c, int p) { return MontantEdPEC(p == 0 ? c.Resultat.BaseAbattue19 : c.Resultat.BaseAbattue89); }},
      {"Taux %", [](const TColonne& c, int p) { return MontantEdPEC(p == 0 ? c.Stocke.Taux19 : c.Stocke.Taux89); }},
      {"Montant dû", [](const TColonne& c, int p) { return MontantEdPEC(p == 0 ? c.Resultat.MontantDu19 : c.Resultat.MontantDu89); }}};
  const char* const nomsParties[] = {"Base", "TxAbat", "MtAbat", "TotApAbat", "Taux", "MtDu"};
  // Six rows 5 apart, at 1 to 26, leave haut at 31; the gap of 2 below puts the totals at 33, 38,
  // 43 and 48, inside the band height of 62. An added row moves the totals down and has to fit in
  // that height.
  double haut = 1;
  for (size_t r = 0; r < 6; ++r, haut += 5) {
    qr::Libelle(detail, (std::string("QRLabelLigne") + nomsParties[r]).c_str(), parties[r].first, 0, haut, 60);
    for (int c = 0; c < 2; ++c)
      for (int p = 0; p < 2; ++p) {
        const std::string nom = std::string("QRLabelMonnaie") + nomsParties[r] + (p == 0 ? "19" : "89") + (c == 0 ? "Precedent" : "EnCours");
        // The function is copied into the expression because the array it comes from ceases to
        // exist when the constructor returns.
        TParPart f = parties[r].second;
        qr::Expression(detail, nom.c_str(), [this, c, p, f] { return f(FColonnes[c], p); }, 70 + 60 * c + 30 * p, haut, 28, taDroite);
      }
  }
  using TParColonne = std::function<std::string(const TColonne&)>;
  // One value per column, without the 1/9 and 8/9 split. The entered total and the amount paid
  // print blank when they were not entered, which tells them from an entered zero.
  const std::pair<const char*, TParColonne> totaux[] = {
      {"Total montant dû", [](const TColonne& c) { return MontantEdPEC(c.Resultat.TotalMontantDu); }},
      {"Total montant dû saisi", [](const TColonne& c) { return ChampEdPEC(c.Stocke.MontantDuSaisi); }},
      {"Déjà payé", [](const TColonne& c) { return ChampEdPEC(c.Stocke.DejaPaye); }},
      {"A payer", [](const TColonne& c) { return MontantEdPEC(Currency::DepuisEntier(c.Resultat.ResteAPayer)); }}};
  const char* const nomsTotaux[] = {"TotMtDuCalc", "TotMtDuSais", "DejPaye", "ResteAPaye"};
  haut += 2;
  for (size_t r = 0; r < 4; ++r, haut += 5) {
    qr::Libelle(detail, (std::string("QRLabelLigne") + nomsTotaux[r]).c_str(), totaux[r].first, 0, haut, 60, taGauche, 8, r == 3 ? fsGras : 0);
    for (int c = 0; c < 2; ++c) {
      const std::string nom = std::string("QRLabelMonnaie") + nomsTotaux[r] + (c == 0 ? "Precedent" : "EnCours");
      TParColonne f = totaux[r].second;
      // The offset of 100 puts each total under the 8/9 part of its column: 100 for the first, 160
      // for the second. The last row, the amount to pay, is bold.
      qr::Expression(detail, nom.c_str(), [this, c, f] { return f(FColonnes[c]); }, 100 + 60 * c, haut, 28, taDroite, r == 3 ? fsGras : 0);
    }
  }

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  // The print date, "- " and the time, then the page number.
  PlacerDateHeurePage(basPage, LargeurPEC - 90, LargeurPEC - 32);
  DefinirQuickRep(FRapport);
}

TFormEditionPartEmpEffConstruction::~TFormEditionPartEmpEffConstruction() = default;

// Loads both columns, index 0 for the previous and 1 for the current. It runs from LancerEdition
// and again from BeforePrint, so it overwrites its results and must stay repeatable.
void TFormEditionPartEmpEffConstruction::Preparer() {
  FDonnees = KELBdd::CompterNbEnregTable("DB_D_REVISION", "EFFORT_CONSTRUCTION") > 0;
  const TColonnesDossierPEC etat = ColonnesDossierPEC();
  const TColonnesAnaCptCharge titres = RenvoitDatesColonnes(ReferenceEcrPEC);
  const std::string suffixes[2] = {etat.SufPrecedent, etat.SufEnCours};
  // After the end of the exercise both titles move on by one year: N and N+1 instead of N-1 and N.
  // The suffixes used to read the columns come from the same state, so the titles and the figures
  // have to be taken together.
  FColonnes[0].Titre = etat.ApresFinExercice ? titres.TitreN : titres.TitreN_1;
  FColonnes[1].Titre = etat.ApresFinExercice ? titres.TitreNp1 : titres.TitreN;
  for (int c = 0; c < 2; ++c) {
    FColonnes[c].Stocke = LireColonnePEC(suffixes[c]);
    // The results are computed from the values just read, so the reading has to come first.
    FColonnes[c].Resultat = CalculerColonnePEC(FColonnes[c].Stocke);
  }
}

bool TFormEditionPartEmpEffConstruction::LancerEdition(TDestinationImpression TypeLancement) {
  // FDonnees is needed before the report starts, to tell ApercuEdition whether there is anything
  // to print; waiting for BeforePrint would be too late.
  Preparer();
  return ApercuEdition(*this, FDonnees, TypeLancement != diNeant);
}

TIQREffortConstruction::TIQREffortConstruction(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQREffortConstruction::~TIQREffortConstruction() = default;

void TIQREffortConstruction::Preparer() {
  FEdition = std::make_unique<TFormEditionPartEmpEffConstruction>();
  // diNeant passes false as the last argument of ApercuEdition; the returned value decides whether
  // Executer() makes pages.
  FLignes = FEdition->LancerEdition(diNeant);
}

void TIQREffortConstruction::Executer() {
  FPages.clear();
  // Gives no pages when Preparer() has not run, when it reported nothing to print or after
  // Liberer().
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQREffortConstruction::Liberer() {
  FPages.clear();
  FLignes = false;
  // Destroys the form together with the report it holds, so Preparer() must run again before
  // another Executer().
  FEdition.reset();
}

std::shared_ptr<const IPageEnregistree> TIQREffortConstruction::PageEdition(int Numero) const {
  // Page numbers start at 1; at() throws when the page does not exist.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsEffortConstruction() {
  // Each request by this name gets a new object, with an empty label and IntegrerListe left to the
  // constructor's defaults.
  EnregistrerClasseIntegrationQR("TIQREffortConstruction", [] { return std::make_unique<TIQREffortConstruction>(); });
}

}  // namespace kel
