// The fixed-asset inventory offscreen on a real dossier (Jet files and the SQLite engine), its pages read back
// from their PDF: the account break's groups, sub-totals and total, a group longer than a page with "(Suite)"
// and its whole sub-total, the assets acquired after or wholly disposed of by the closing date left out (one
// disposed of after it kept), the fiscal and economic lines, the internal sub-total by section; the window's
// defaults, its internal sub-totals by break, the date warnings and the empty selection; the report classes
// by name, silent on a dossier without assets. The depreciation plan over X years: the years' warnings, the
// print's title line, blocks, sub-total and general total, the empty selection, its registered edition. The
// private vehicles above the caps: two under one cap caption and its total, one without a cap, the vehicles
// not flagged left out. The 40 % extra deduction's follow-up: one block per asset with its earlier, remaining
// and total deduction, the account's base once per asset, the yearly totals, the caption on the first only, the
// preview through the rules' hook the windows' start-up fills. The history follow-up: the allowance lines with
// their derogatory running total started again per asset, the exit line only with both exit values, a fully
// depreciated asset left out unless asked, a franc asset converted, the break captions. The inventory
// annotations window: the continuation line's blank asset columns, a disposal typed and refused then kept, the
// annotation of the memo, the save on closing, the check list's sub-total counting an asset once, an empty list.
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/qt/F_ChoixPlanAmortXAnnees.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "assets/yearend/qt/F_ChoixTypeInventaire.h"
#include "assets/yearend/DetailVehPart.h"
#include "assets/yearend/qt/F_SelectDetailVehPart.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "assets/yearend/qt/F_AnnotationInventaire.h"
#include "accounting/qt/EditCompte.h"
#include "assets/yearend/ClasseurAnnotations.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELZip.h"
#include "reports/qt/BureautiqueLibreOffice.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELShell.h"
#include <QComboBox>
#include <QHeaderView>
#include "assets/yearend/qt/F_SelectEditionSuiviHistoImmo.h"
#include "assets/yearend/qt/F_EditionSurAmortissement40Pct.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/AssistantsORI.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using namespace test_immo;

// The pages of a report as pdftotext gives them, runs of blanks as one.
std::vector<std::string> PagesInventaire(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("inv" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::vector<std::string> pages;
  for (const std::string& p : test::PagesPDF(pdf)) {
    std::string t;
    for (char c : p)
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    pages.push_back(t);
  }
  std::filesystem::remove(pdf);
  return pages;
}
std::string Tout(const std::vector<std::string>& Pages) {
  std::string t;
  for (const std::string& p : Pages) t += p;
  return t;
}

class TInventaireTest : public TMaintenanceTest {
protected:
  TInventaireTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~TInventaireTest() override {
    CreerFiches().DetruireFiches();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void Cession(const std::string& Numero, TDateTime Date, double Quantite) {
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", Numero}, {"CE_CODE", "V"}, {"CE_CESSION", 100.0}, {"CE_DEJ_CED", Quantite},
            {"CE_TYPE_CESSION", "V"}, {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{Date}}});
  }
  // The window with its two forms, previewing into Vu.
  void Fenetre() {
    Fiches.CreerFiche(Choix);
    Fiches.CreerFiche(Portrait);
    Fiches.CreerFiche(Paysage);
    Choix->FormPortrait = Portrait;
    Choix->FormPaysage = Paysage;
    Choix->Previsualiser = [this](TFormEditionInventairePortrait& F) { Vu = &F; };
    Choix->InitialiserChoix();
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  TKELCreerFiches Fiches;
  TFormChoixTypeInventaire* Choix = nullptr;
  TFormEditionInventairePortrait* Portrait = nullptr;
  TFormEditionInventairePaysage* Paysage = nullptr;
  TFormEditionInventairePortrait* Vu = nullptr;
  TFormChoixPlanAmortXAnnees* ChoixPlan = nullptr;
  TFormEditionPlanAmortXAnnees* EditionPlan = nullptr;
  TFormSelectDetailVehPart* ChoixVeh = nullptr;
  TFormDetailVehPart* DetailVeh = nullptr;
  TFormSelectEditionSuiviHistoImmo* ChoixHisto = nullptr;
  TFormEditionSuiviHistoImmo* EditionHisto = nullptr;
};

TEST_P(TInventaireTest, ParCompteAvecSousTotaux) {
  Actif("A1", {{"IM_LIB", "Presse"}});
  Actif("A2", {{"IM_LIB", "Tour"}});
  Actif("A3", {{"IM_NPCI", "21820000"}, {"IM_LIB", "Camion"}, {"IM_VAL", 5000.0}, {"IM_FIS_BASE", 5000.0},
               {"IM_ECO_BASE", 5000.0}});
  Actif("A4", {{"IM_DATE", VarDate{EncodeDate(2025, 2, 1)}}});  // acquired after the closing date
  Actif("A5");
  Cession("A5", EncodeDate(2024, 6, 30), 1);  // wholly disposed of by then
  Actif("A6", {{"IM_LIB", "Fraiseuse"}});
  Cession("A6", EncodeDate(2025, 3, 1), 1);  // disposed of after it
  Fenetre();
  EXPECT_EQ(Choix->MaskEditDateArrete->text(), "31/12/2024");
  ASSERT_TRUE(Choix->PreparerInventaire(4));
  ASSERT_EQ(Vu, Portrait);
  EXPECT_EQ(Portrait->Rapport().ReportTitle, "Inventaire par plan comptable (au 31/12/2024)");
  const std::string t = Tout(PagesInventaire(Portrait->Rapport()));
  EXPECT_NE(t.find("Inventaire (par n° de plan comptable)"), std::string::npos) << t;
  EXPECT_NE(t.find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Qté rest."), std::string::npos) << t;
  // One line per asset held: 10 000 entered, none before, 2 000 this year, 8 000 left, 5 years, one unit.
  EXPECT_NE(t.find("A1 Presse 01/01/2024 10 000,00 2 000,00 2 000,00 8 000,00 5 ans. 1,00"), std::string::npos) << t;
  EXPECT_NE(t.find("A6 Fraiseuse"), std::string::npos) << t;
  for (const char* absent : {"A4 ", "A5 "}) EXPECT_EQ(t.find(absent), std::string::npos) << absent << "\n" << t;
  // Two groups, each closed by its sub-total (zeros shown, no quantity without the cumulation); the total.
  const size_t g1 = t.find("Compte n° 21540000"), g2 = t.find("Compte n° 21820000");
  ASSERT_NE(g1, std::string::npos) << t;
  ASSERT_NE(g2, std::string::npos) << t;
  const size_t s1 = t.find("Sous-total 30 000,00 0,00 6 000,00 6 000,00 24 000,00\n");
  const size_t s2 = t.find("Sous-total 5 000,00 0,00 1 000,00 1 000,00 4 000,00\n");
  EXPECT_LT(g1, s1);
  EXPECT_LT(s1, g2);
  EXPECT_LT(g2, s2);
  EXPECT_NE(t.find("Total 35 000,00 0,00 7 000,00 7 000,00 28 000,00\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("Fis "), std::string::npos) << t;
  EXPECT_EQ(t.find("(Suite)"), std::string::npos) << t;
  // With the quantities: the sub-total's, never the total's.
  Choix->CheckBoxCumulQte->setChecked(true);
  ASSERT_TRUE(Choix->PreparerInventaire(4));
  const std::string q = Tout(PagesInventaire(Portrait->Rapport()));
  EXPECT_NE(q.find("Sous-total 30 000,00 0,00 6 000,00 6 000,00 24 000,00 3,00\n"), std::string::npos) << q;
  EXPECT_NE(q.find("Total 35 000,00 0,00 7 000,00 7 000,00 28 000,00\n"), std::string::npos) << q;
}

// Inside a grouping, a section or among the entry dates the assets run by account, then by number (the date
// break by account, then date): the later number of the lower account comes first.
TEST_P(TInventaireTest, OrdreDesRuptures) {
  Actif("B1", {{"IM_NPCI", "21820000"}, {"IM_LIB", "Camion"}, {"IM_REG", "G1"}, {"IM_SEC", "S1"},
               {"IM_DATE", VarDate{EncodeDate(2024, 3, 1)}}});
  Actif("B2", {{"IM_LIB", "Presse"}, {"IM_REG", "G1"}, {"IM_SEC", "S1"}, {"IM_DATE", VarDate{EncodeDate(2024, 5, 1)}}});
  Fenetre();
  for (int rupture : {3, 4, 5}) {
    Choix->RadioGroupRupture->SetItemIndex(rupture);
    ASSERT_TRUE(Choix->PreparerInventaire(4));
    const std::string t = Tout(PagesInventaire(Portrait->Rapport()));
    const size_t b1 = t.find("Camion"), b2 = t.find("Presse");
    ASSERT_NE(b1, std::string::npos) << t;
    ASSERT_NE(b2, std::string::npos) << t;
    EXPECT_LT(b2, b1) << "rupture " << rupture << "\n" << t;
  }
}

TEST_P(TInventaireTest, GroupeSurPlusieursPages) {
  for (int i = 0; i < 70; ++i) Actif(Format("B%.2d", i), {{"IM_LIB", "Poste"}});
  Fenetre();
  ASSERT_TRUE(Choix->PreparerInventaire(4));
  const std::vector<std::string> pages = PagesInventaire(Portrait->Rapport());
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(Compter(pages[0], "(Suite)"), 0u);
  EXPECT_NE(pages[1].find("Compte n° 21540000"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("(Suite)"), std::string::npos) << pages[1];
  const std::string t = Tout(pages);
  EXPECT_EQ(Compter(t, "Sous-total "), 1u);
  EXPECT_NE(t.find("Sous-total 700 000,00 0,00 140 000,00 140 000,00 560 000,00"), std::string::npos) << t;
}

TEST_P(TInventaireTest, FiscalEtEconomiqueEtSousTotalInterne) {
  Actif("A1", {{"IM_REG", "R1"}, {"IM_SEC", "S2"}});
  Actif("A2", {{"IM_REG", "R1"}, {"IM_SEC", "S1"}, {"IM_ECO_DUR", 10.0}, {"IM_ECO_TAUX", 10.0}});
  Actif("A3", {{"IM_REG", "R2"}, {"IM_SEC", "S1"}});
  Fenetre();
  Choix->RadioGroupTypeEdition->SetItemIndex(1);
  ASSERT_TRUE(Choix->PreparerInventaire(4));
  const std::string t = Tout(PagesInventaire(Portrait->Rapport()));
  // Every asset on two lines, the economic one over ten years.
  EXPECT_EQ(Compter(t, "Fis 10 000,00"), 3u) << t;
  EXPECT_EQ(Compter(t, "Eco 10 000,00"), 3u) << t;
  EXPECT_NE(t.find("Eco 10 000,00 1 000,00 1 000,00 9 000,00 10 ans."), std::string::npos) << t;
  EXPECT_NE(t.find("Total Fis 30 000,00 0,00 6 000,00 6 000,00 24 000,00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("Eco 30 000,00 0,00 5 000,00 5 000,00 25 000,00\n"), std::string::npos) << t;
  // By grouping with a section sub-total: grouping, section, account, number; one section sub-total per
  // section inside each grouping.
  Choix->RadioGroupTypeEdition->SetItemIndex(0);
  Choix->RadioGroupRupture->Bouton(riRegroupement)->click();
  Choix->RadioGroupSousTotal->Bouton(siSection)->click();
  ASSERT_TRUE(Choix->PreparerInventaire(4));
  const std::string r = Tout(PagesInventaire(Portrait->Rapport()));
  const size_t a2 = r.find("A2 "), a1 = r.find("A1 "), a3 = r.find("A3 ");
  ASSERT_NE(a2, std::string::npos) << r;
  EXPECT_LT(a2, a1);
  EXPECT_LT(a1, a3);
  EXPECT_EQ(Compter(r, "Sous-total sec. 10 000,00"), 3u) << r;
  EXPECT_EQ(Compter(r, "Section n° S1"), 2u) << r;
  EXPECT_NE(r.find("Sous-total 20 000,00"), std::string::npos) << r;
}

TEST_P(TInventaireTest, ChoixEtAvertissements) {
  Actif("A1");
  Fenetre();
  // The internal sub-totals each break allows; an illegal choice falls back to none.
  const struct {
    TRuptureInventaire Rupture;
    std::array<bool, 3> Permis;  // section, grouping, account
  } cas[] = {{riCompte, {true, true, false}},      {riNumero, {false, false, false}},
             {riStructure, {false, false, false}}, {riRegroupement, {true, false, true}},
             {riSection, {false, true, true}},     {riDateEntree, {false, false, false}}};
  for (const auto& c : cas) {
    Choix->RadioGroupSousTotal->SetItemIndex(siRegroupement);
    Choix->RadioGroupRupture->Bouton(c.Rupture)->click();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Choix->RadioGroupSousTotal->Bouton(i + 1)->isEnabled(), c.Permis[i]) << c.Rupture;
    EXPECT_EQ(Choix->RadioGroupSousTotal->ItemIndex(), c.Permis[1] ? siRegroupement : siAucun) << c.Rupture;
  }
  Choix->RadioGroupRupture->Bouton(riCompte)->click();
  // The warnings, nothing produced.
  const struct {
    const char *Arrete, *Message;
    bool Plage;
  } erreurs[] = {{"31/12/2023", "Opération impossible. La date d'arrêté doit être postérieure à la date de début d'exercice", false},
                 {"", "Vous devez saisir une date d'arrêté !", false},
                 {"31/12/2024", "Vous devez saisir une date Date de début !", true}};
  for (const auto& e : erreurs) {
    Choix->MaskEditDateArrete->setText(e.Arrete);
    Choix->CheckBoxToutesDates->setChecked(!e.Plage);
    Operateur->Messages.clear();
    Vu = nullptr;
    EXPECT_FALSE(Choix->PreparerInventaire(4)) << e.Message;
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{e.Message});
    EXPECT_EQ(Vu, nullptr);
  }
  // In batch mode the same refusal says nothing.
  Choix->MaskEditDateArrete->setText("31/12/2023");
  Choix->CheckBoxToutesDates->setChecked(true);
  Operateur->Messages.clear();
  EXPECT_FALSE(Choix->PreparerInventaire(0));
  EXPECT_TRUE(Operateur->Messages.empty());
  // Nothing selected: the message; the print button then prints nothing.
  Choix->MaskEditDateArrete->setText("31/12/2024");
  Choix->CheckBoxToutesImmos->click();
  Choix->EditImmoDeb->setText("X1"), Choix->EditImmoFin->setText("X9");
  EXPECT_FALSE(Choix->PreparerInventaire(1));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Il n'existe aucun enregistrement correspondant à ces critères !"});
  bool imprimer = true;
  Choix->BoutonImprimer->AvantImpression(*Choix->BoutonImprimer, imprimer);
  EXPECT_FALSE(imprimer);
  // Landscape: the landscape form and its longer quantity header.
  Choix->CheckBoxToutesImmos->click();
  Choix->RadioGroupOrientation->SetItemIndex(1);
  ASSERT_TRUE(Choix->PreparerInventaire(4));
  ASSERT_EQ(Vu, Paysage);
  EXPECT_NE(Tout(PagesInventaire(Paysage->Rapport())).find("Qté restante"), std::string::npos);
}

TEST_P(TInventaireTest, EditionsParNomDeClasse) {
  std::string lib, cycles;
  TCodeORI code{};
  ASSERT_TRUE(TrouverEditionORI("tiqreditioninventairepaysagefisecoimnum", lib, code, cycles));
  EXPECT_EQ(lib, "Immobilisations - Inventaire paysage par numéro (fiscal et économique)");
  EXPECT_EQ(code, coImmobilisation);
  EXPECT_FALSE(TrouverEditionORI("TIQREditionInventaire", lib, code, cycles));
  EnregistrerEditionsInventaire();
  // A dossier without assets: nothing loaded, nothing said.
  {
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionInventaireCodeSec");
    ASSERT_NE(e, nullptr);
    e->Preparer();
    e->Executer();
    EXPECT_EQ(e->NbPagesEdition(), 0);
    EXPECT_TRUE(Operateur->Messages.empty());
    e->Liberer();
  }
  Actif("A1", {{"IM_LIB", "Presse"}});
  Actif("A2", {{"IM_LIB", "Tour"}});
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionInventairePaysageFisEcoIMNUM");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  EXPECT_EQ(e->OrientationEdition(), poLandscape);
  EXPECT_EQ(e->TitreEdition(), "Inventaire par numéro immo. (au 31/12/2024)");
  const std::string t = Tout(PagesInventaire(static_cast<TIQREditionInventaire&>(*e).QuickRep()));
  // One group per asset, with its fiscal and economic lines.
  EXPECT_EQ(Compter(t, "Immobilisation n° "), 2u) << t;
  EXPECT_EQ(Compter(t, "Eco 10 000,00 2 000,00 2 000,00 8 000,00 5 ans."), 2u) << t;
  EXPECT_TRUE(Operateur->Messages.empty());
  e->Liberer();
}

TEST_P(TInventaireTest, PlanDAmortissementSurXAnnees) {
  Actif("A1", {{"IM_LIB", "Presse"}, {"IM_NOTES", "Revue en 2025"}});
  Actif("A2", {{"IM_LIB", "Tour"}});
  Fiches.CreerFiche(ChoixPlan);
  Fiches.CreerFiche(EditionPlan);
  TFormChoixPlanAmortXAnnees* choix = ChoixPlan;
  TFormEditionPlanAmortXAnnees* edition = EditionPlan;
  choix->FormEdition = edition;
  TFormEditionPlanAmortXAnnees* vu = nullptr;
  choix->Previsualiser = [&vu](TFormEditionPlanAmortXAnnees& F) { vu = &F; };
  choix->Initialiser();
  {
    // Each range's choosers, titled as this window names them.
    InstallerExecuteurModalQt();
    for (QCheckBox* c : {choix->CheckBoxToutesImmos, choix->CheckBoxTousComptes, choix->CheckBoxTousRegs, choix->CheckBoxTousSecs})
      c->click();
    for (const auto& [bouton, titre] : std::vector<std::pair<QToolButton*, const char*>>{
             {choix->BoutonImmoDeb, "Immobilisation Début"}, {choix->BoutonImmoFin, "Immobilisation Fin"},
             {choix->BoutonCompteDeb, "Compte Début"}, {choix->BoutonCompteFin, "Compte Fin"},
             {choix->BoutonRegDeb, "Regroupement Début"}, {choix->BoutonRegFin, "Regroupement Fin"},
             {choix->BoutonSecDeb, "Section Début"}, {choix->BoutonSecFin, "Section Fin"}}) {
      std::string vuTitre;
      test::QuandModal([&vuTitre](QWidget* c) {
        vuTitre = c->windowTitle().toStdString();
        static_cast<QDialog*>(c)->reject();
      });
      bouton->click();
      EXPECT_EQ(vuTitre, titre);
    }
    choix->Initialiser();
  }
  // The years typed are checked before anything is computed.
  choix->CheckBoxAnneesAmort->click();
  ASSERT_TRUE(choix->EditNbAnnees->isEnabled());
  for (const auto& [texte, message] : std::vector<std::pair<const char*, const char*>>{
           {"", "Veuillez renseigner un nombre d'années"}, {"x", "Le nombre d'années doit être numérique"}}) {
    choix->EditNbAnnees->setText(texte);
    Operateur->Messages.clear();
    EXPECT_FALSE(choix->ExecuterEdition(4));
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{message});
  }
  EXPECT_EQ(vu, nullptr);
  choix->EditNbAnnees->setText("1");
  choix->CheckBoxEditionNotes->setChecked(true);
  {
    // The wait window names each asset as it is computed.
    std::vector<std::string> attentes;
    {
      const test::TTextesAttenteNotes notes(attentes);
      ASSERT_TRUE(choix->ExecuterEdition(4));
    }
    EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...",
                                                  "Patientez / Calcul immobilisations \"A1\"...",
                                                  "Patientez / Calcul immobilisations \"A2\"..."}));
  }
  ASSERT_EQ(vu, edition);
  const std::string t = Tout(PagesInventaire(edition->QuickRepPlanAmort()));
  EXPECT_NE(t.find("Plan d'amortissement\n sur 1 année"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte n° 21540000"), std::string::npos) << t;
  EXPECT_NE(t.find("Presse 01/01/2024 0,00 10 000,00 1 E"), std::string::npos) << t;
  EXPECT_NE(t.find("Revue en 2025"), std::string::npos) << t;
  EXPECT_EQ(Compter(t, " Amortissements"), 2u) << t;
  EXPECT_NE(t.find("2024 2 000,00 8 000,00 2 000,00 8 000,00 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Sous-total 21540000\n 2024 4 000,00 16 000,00 4 000,00 16 000,00 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total général\n 2024 4 000,00 16 000,00 4 000,00 16 000,00 0,00"), std::string::npos) << t;
  // Only the leased assets: none here, the message.
  choix->CheckBoxCreditBail->setChecked(true);
  Operateur->Messages.clear();
  EXPECT_FALSE(choix->ExecuterEdition(4));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Il n'existe aucun enregistrement correspondant à ces critères !"});
  // The registered edition: every year, silently.
  EnregistrerEditionsInventaire();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionPlanAmortXAnnees");
  ASSERT_NE(e, nullptr);
  Operateur->Messages.clear();
  e->Preparer();
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  EXPECT_TRUE(Operateur->Messages.empty());
  const std::string x = Tout(PagesInventaire(static_cast<TIQREditionPlanAmortXannees&>(*e).QuickRep()));
  EXPECT_NE(x.find("sur toutes les années d'amortissement"), std::string::npos) << x;
  EXPECT_NE(x.find("2028 2 000,00 0,00 2 000,00 0,00 0,00"), std::string::npos) << x;
  EXPECT_EQ(x.find("2029"), std::string::npos) << x;
  e->Liberer();
}

// A vehicle whose ceiling no row of the caps gives (no registration-date ceiling in the dossier, a registration
// before the CO2 scale): its group says so, and nothing is under a cap or in excess.
TEST_P(TInventaireTest, VehiculeSansPlafondConnu) {
  Actif("V1", {{"IM_NPCI", "21820000"}, {"IM_LIB", "Voiture V1"}, {"IM_VAL", 30000.0}, {"IM_ECO_BASE", 30000.0},
               {"IM_FIS_BASE", 30000.0}, {"IM_VEH_PART", true}, {"IM_VEH_EXCE", "O"},
               {"IM_VEH_DATE", VarDate{EncodeDate(2000, 1, 1)}}});
  Fiches.CreerFiche(DetailVeh);
  Fiches.CreerFiche(ChoixVeh);
  ChoixVeh->FormDetail = DetailVeh;
  ChoixVeh->Previsualiser = [](TFormDetailVehPart&) {};
  ChoixVeh->Initialiser();
  {
    // The selection's checks, then the opening of the assets, in the wait window.
    std::vector<std::string> attentes;
    {
      const test::TTextesAttenteNotes notes(attentes);
      ASSERT_TRUE(ChoixVeh->ExecuterEdition(4));
    }
    EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez... / Vérification des valeurs en cours... ",
                                                  "Patientez... / Ouverture de la table immobilisation... "}));
  }
  const std::string t = Tout(PagesInventaire(DetailVeh->QuickRepDetailVehPart()));
  EXPECT_NE(t.find(std::string(LibelleSansPlafondVehicule) + "\nV1 Voiture V1 01/01/2024 30 000,00 6 000,00\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("Véhicule ne dégageant pas d'excédent"), std::string::npos) << t;
}

TEST_P(TInventaireTest, VehiculesParticuliers) {
  Poster(*DataModuleBDDImmo().TablePLAFOND_VEH_PART(),
         {{"PVP_DATE", VarDate{EncodeDate(1993, 11, 1)}}, {"PVP_PLAFOND", "18300"}});
  const auto vehicule = [](const std::string& Num, TDateTime Immatriculation, const char* Excede) {
    Actif(Num, {{"IM_NPCI", "21820000"}, {"IM_LIB", "Voiture " + Num}, {"IM_VAL", 30000.0}, {"IM_ECO_BASE", 30000.0},
                {"IM_FIS_BASE", 30000.0}, {"IM_VEH_PART", true}, {"IM_VEH_EXCE", Excede},
                {"IM_VEH_DATE", VarDate{Immatriculation}}});
  };
  vehicule("V1", EncodeDate(2000, 1, 1), "O");
  vehicule("V2", EncodeDate(2001, 1, 1), "O");
  vehicule("V3", EncodeDate(1993, 10, 15), "O");  // registered before the caps
  vehicule("V4", EncodeDate(2000, 1, 1), "N");
  Actif("A1");
  Fiches.CreerFiche(DetailVeh);
  Fiches.CreerFiche(ChoixVeh);
  ChoixVeh->FormDetail = DetailVeh;
  TFormDetailVehPart* vu = nullptr;
  ChoixVeh->Previsualiser = [&vu](TFormDetailVehPart& F) { vu = &F; };
  ChoixVeh->Initialiser();
  EXPECT_EQ(ChoixVeh->MaskEditDateDeb->text(), "01/01/2024");
  ASSERT_TRUE(ChoixVeh->ExecuterEdition(4));
  ASSERT_EQ(vu, DetailVeh);
  const std::string t = Tout(PagesInventaire(DetailVeh->QuickRepDetailVehPart()));
  EXPECT_NE(t.find("Véhicules particuliers immobilisés"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte n° 21820000"), std::string::npos) << t;
  // No cap: the caption, the base and allowance, nothing under the cap or in excess.
  EXPECT_NE(t.find("Véhicule ne dégageant pas d'excédent\nV3 Voiture V3 01/01/2024 30 000,00 6 000,00\n"), std::string::npos) << t;
  // One caption over the two vehicles of one cap, 3 660 under it and 2 340 in excess each, their total.
  EXPECT_EQ(Compter(t, "Véhicule soumis au plafond de 18 300,00"), 1u) << t;
  EXPECT_NE(t.find("V1 Voiture V1 01/01/2024 30 000,00 6 000,00 3 660,00 2 340,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total du plafond 60 000,00 12 000,00 7 320,00 4 680,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total du compte 21820000 90 000,00 18 000,00 7 320,00 4 680,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total général 90 000,00 18 000,00 7 320,00 4 680,00"), std::string::npos) << t;
  for (const char* absent : {"V4", "A1 "}) EXPECT_EQ(t.find(absent), std::string::npos) << absent;
  EXPECT_LT(t.find("V3 Voiture"), t.find("V1 Voiture"));
  // Nothing in the range: the message.
  ChoixVeh->CheckBoxToutesImmos->click();
  ChoixVeh->EditImmoDeb->setText("X1"), ChoixVeh->EditImmoFin->setText("X9");
  Operateur->Messages.clear();
  EXPECT_FALSE(ChoixVeh->ExecuterEdition(4));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Il n'existe aucun enregistrement correspondant à ces "
                                                          "critères,\r\nveuillez essayer une autre sélection !"});
  // By name, silently.
  EnregistrerEditionsInventaire();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRDetailVehPart");
  ASSERT_NE(e, nullptr);
  Operateur->Messages.clear();
  e->Preparer();
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  EXPECT_TRUE(Operateur->Messages.empty());
  e->Liberer();
}

// One cap amount reached through two rows of the caps (two registration dates): one caption, one sub-total.
TEST_P(TInventaireTest, VehiculesDeDeuxLignesDUnMemePlafond) {
  for (TDateTime d : {EncodeDate(1993, 11, 1), EncodeDate(2000, 6, 1)})
    Poster(*DataModuleBDDImmo().TablePLAFOND_VEH_PART(), {{"PVP_DATE", VarDate{d}}, {"PVP_PLAFOND", "18300"}});
  for (const auto& [num, immatriculation] : {std::pair{"V1", EncodeDate(2000, 1, 1)}, {"V2", EncodeDate(2001, 1, 1)}})
    Actif(num, {{"IM_NPCI", "21820000"}, {"IM_LIB", std::string("Voiture ") + num}, {"IM_VAL", 30000.0},
                {"IM_ECO_BASE", 30000.0}, {"IM_FIS_BASE", 30000.0}, {"IM_VEH_PART", true}, {"IM_VEH_EXCE", "O"},
                {"IM_VEH_DATE", VarDate{immatriculation}}});
  Fiches.CreerFiche(DetailVeh);
  Fiches.CreerFiche(ChoixVeh);
  ChoixVeh->FormDetail = DetailVeh;
  ChoixVeh->Previsualiser = [](TFormDetailVehPart&) {};
  ChoixVeh->Initialiser();
  ASSERT_TRUE(ChoixVeh->ExecuterEdition(4));
  const std::string t = Tout(PagesInventaire(DetailVeh->QuickRepDetailVehPart()));
  EXPECT_EQ(Compter(t, "Véhicule soumis au plafond de 18 300,00"), 1u) << t;
  EXPECT_EQ(Compter(t, "Total du plafond"), 1u) << t;
  EXPECT_NE(t.find("Total du plafond 60 000,00 12 000,00 7 320,00 4 680,00"), std::string::npos) << t;
}

// The acquisition dates of the private vehicles' window: unticked, the edits open; one blank warns and keeps the
// defaults; typed dates bound the selection, both days included.
TEST_P(TInventaireTest, VehiculesParDatesDAcquisition) {
  Poster(*DataModuleBDDImmo().TablePLAFOND_VEH_PART(),
         {{"PVP_DATE", VarDate{EncodeDate(1993, 11, 1)}}, {"PVP_PLAFOND", "18300"}});
  Actif("V1", {{"IM_NPCI", "21820000"}, {"IM_VEH_PART", true}, {"IM_VEH_EXCE", "O"},
               {"IM_VEH_DATE", VarDate{EncodeDate(2020, 1, 1)}}, {"IM_DATE", VarDate{EncodeDate(2024, 3, 15)}}});
  Fiches.CreerFiche(DetailVeh);
  Fiches.CreerFiche(ChoixVeh);
  ChoixVeh->FormDetail = DetailVeh;
  ChoixVeh->Previsualiser = [](TFormDetailVehPart&) {};
  ChoixVeh->Initialiser();
  ChoixVeh->show();
  EXPECT_FALSE(ChoixVeh->MaskEditDateDeb->isEnabled());
  EXPECT_EQ(ChoixVeh->MaskEditDateFin->text(), "31/12/2024");
  ChoixVeh->CheckBoxToutesDates->click();
  EXPECT_TRUE(ChoixVeh->MaskEditDateDeb->isEnabled() && ChoixVeh->MaskEditDateFin->isEnabled());
  EXPECT_EQ(ChoixVeh->focusWidget(), ChoixVeh->MaskEditDateDeb);
  const std::string aucun = "Il n'existe aucun enregistrement correspondant à ces critères,\r\nveuillez essayer une autre sélection !";
  const struct {
    const char *Deb, *Fin;
    bool Trouve;
    std::vector<std::string> Messages;
  } cas[] = {{"", "31/01/2024", true, {"Vous devez renseigner des dates d'aquisition (début et fin) !"}},
             {"16/03/2024", "31/12/2024", false, {aucun}},
             {"01/01/2024", "14/03/2024", false, {aucun}},
             {"15/03/2024", "15/03/2024", true, {}}};
  for (const auto& c : cas) {
    ChoixVeh->MaskEditDateDeb->setText(c.Deb), ChoixVeh->MaskEditDateFin->setText(c.Fin);
    Operateur->Messages.clear();
    EXPECT_EQ(ChoixVeh->ExecuterEdition(4), c.Trouve) << c.Deb << " " << c.Fin;
    EXPECT_EQ(Operateur->Messages, c.Messages) << c.Deb << " " << c.Fin;
  }
  ChoixVeh->CheckBoxToutesDates->click();
  EXPECT_FALSE(ChoixVeh->MaskEditDateDeb->isEnabled() || ChoixVeh->MaskEditDateFin->isEnabled());
  ChoixVeh->hide();
}

// The CO2 rate of a vehicle: the vehicle-tax register only with the year-end assistants, its rate 0 giving the
// asset's own; the test kind false without the register.
TEST_P(TInventaireTest, TauxCO2DesVehicules) {
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_CO2, TVTS_WLTP, TVTS_NONTVS) VALUES "
                                       "(7, 'AB-123-CD', 150, TRUE, FALSE), (8, 'EF-456-GH', 0, TRUE, FALSE)");
  const TAppli avant = AppliEnCours();
  const struct {
    bool Ori;
    int32_t Tvts, Taux;
    bool WLTP;
  } cas[] = {{false, 7, 120, false}, {true, 7, 150, true}, {true, 8, 120, true}, {true, 9, 120, false}};
  for (const auto& c : cas) {
    AppliEnCours() = avant;
    if (c.Ori) AppliEnCours().insert(aORI);
    else AppliEnCours().erase(aORI);
    int32_t taux = -1;
    bool wltp = !c.WLTP;
    TauxCO2Vehicule(c.Tvts, 120, taux, wltp);
    EXPECT_EQ(taux, c.Taux) << c.Ori << " " << c.Tvts;
    EXPECT_EQ(wltp, c.WLTP) << c.Ori << " " << c.Tvts;
  }
  AppliEnCours() = avant;
}

TEST_P(TInventaireTest, SuiviDuSuramortissement) {
  const auto actif = [](const std::string& Num, const char* Compte, double Duree, double Anterieur) {
    Actif(Num, {{"IM_NPCI", Compte}, {"IM_SURAMORT_40PCT", true}, {"IM_SURAMORT_TX", 40},
                {"IM_DATE", VarDate{EncodeDate(2024, 3, 15)}}, {"IM_FIS_DATE", VarDate{EncodeDate(2024, 3, 15)}},
                {"IM_ECO_DATE", VarDate{EncodeDate(2024, 3, 15)}}, {"IM_ECO_DUR", Duree}, {"IM_FIS_DUR", Duree},
                {"IM_AMPRA_SURAMORT_40PCT", Anterieur}});
  };
  actif("S1", "21540000", 4, 0);
  actif("S2", "21540000", 5, 100);
  actif("S3", "21820000", 4, 0);
  EnregistrerEditionsInventaire();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionSurAmortissement");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  ASSERT_GT(e->NbPagesEdition(), 0);
  const std::string t = Tout(PagesInventaire(static_cast<TIQREditionSurAmortissement&>(*e).QuickRep()));
  EXPECT_NE(t.find("Suramortissement"), std::string::npos) << t;
  EXPECT_EQ(t.find("Situation au"), std::string::npos) << t;
  // 40 % of 10 000 over four years from March: 833,33, three years of 1 000, 166,67.
  EXPECT_NE(t.find("S1 Machine 10 000,00 15/03/2024 25,0000 01/03/2024 4 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("20,0000"), std::string::npos) << t;
  EXPECT_NE(t.find("Déduction antérieure 0,00\n Déduction restante 4 000,00\n Total déduction 4 000,00"),
            std::string::npos) << t;
  EXPECT_NE(t.find("Déduction antérieure 100,00\n Déduction restante 3 900,00\n Total déduction 4 000,00"),
            std::string::npos) << t;
  // The account's base counts each asset once.
  EXPECT_NE(t.find("Total compte n° 21540000 Base 8 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Déduction antérieure 100,00\n Déduction restante 7 900,00\n Total déduction 8 000,00"),
            std::string::npos) << t;
  // The yearly totals after the last account, the caption on the first.
  EXPECT_EQ(Compter(t, "Déduction totale "), 1u) << t;
  EXPECT_NE(t.find("Déduction totale 2024 2 333,33\n 2025 2 800,00"), std::string::npos) << t;
  EXPECT_LT(t.find("Total compte n° 21820000"), t.find("Déduction totale"));
  {
    // The yearly totals on their light blue band: the page shows it, below the last account's footer.
    const std::string pdf = (std::filesystem::temp_directory_path() / ("sur" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(static_cast<TIQREditionSurAmortissement&>(*e).QuickRep(), pdf);
    ASSERT_EQ(std::system(("pdftoppm -r 50 -singlefile '" + pdf + "' '" + pdf + "-img'").c_str()), 0);
    const QImage page(QString::fromStdString(pdf + "-img.ppm"));
    ASSERT_FALSE(page.isNull());
    int bleus = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QRgb c = page.pixel(x, y);
        if (qBlue(c) > 245 && std::abs(qRed(c) - 208) < 6 && std::abs(qGreen(c) - 232) < 6) ++bleus;
      }
    EXPECT_GT(bleus, 1000);
    std::filesystem::remove(pdf);
    std::filesystem::remove(pdf + "-img.ppm");
  }
  e->Liberer();
  // From the menu: the rules fill the rows, the start-up's preview shows them; none qualifying, the message.
  InstallerClotureImmoQt();
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    vu = true;
    static_cast<QDialog*>(w)->reject();
  });
  AfficherSuiviSurAmort40Pct("S1");
  EXPECT_TRUE(vu);
  Operateur->Messages.clear();
  AfficherSuiviSurAmort40Pct("ABSENT");
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun enregistrement pour ces critères."});
  DefinirApercuSuiviSurAmort40Pct(nullptr);
}

TEST_P(TInventaireTest, SuiviDeLHistorique) {
  const auto archive = [](const std::string& Num, int Annee, int Eco, int Fis, int AmpraEco, int AmpraFis, int SortieVnc,
                          int SortieAmpra) {
    KELBdd::ExecuterSQL("DB_D_IMMO", Format("INSERT INTO ARCHIVAGE_IMMO (IM_NUM, AI_DATE, AI_DOT_ECO, AI_DOT_FIS, AI_BASE_ECO, "
                                            "AI_BASE_FIS, AI_AMPRA_ECO, AI_AMPRA_FIS, AI_AMPRA_DEPREC_ECO, AI_AMPRA_DEPREC_FIS, "
                                            "AI_SORTIE_VNC, AI_SORTIE_AMPRA) VALUES ('%s', DATESERIAL(%d, 12, 31), '%d', '%d', "
                                            "10000, 10000, '%d', '%d', '0', '0', '%d', '%d')",
                                            Num, Annee, Eco, Fis, AmpraEco, AmpraFis, SortieVnc, SortieAmpra));
  };
  Fiches.CreerFiche(EditionHisto);
  Fiches.CreerFiche(ChoixHisto);
  ChoixHisto->FormEdition = EditionHisto;
  ChoixHisto->Initialiser();
  const auto Revision = [](TDateTime D) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D);
    p.Post();
  };
  {
    // The dates and their labels follow the box; the end date typed as the revision date shows in bold.
    Revision(EncodeDate(2024, 6, 30));
    ChoixHisto->show();
    ChoixHisto->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ChoixHisto));
    std::vector<QLabel*> libelles;
    for (QLabel* l : ChoixHisto->findChildren<QLabel*>())
      if (l->text() == "Date de début" || l->text() == "Date de  fin") libelles.push_back(l);
    ASSERT_EQ(libelles.size(), 2u);
    for (QLabel* l : libelles) EXPECT_FALSE(l->isEnabled()) << l->text().toStdString();
    QTest::mouseClick(ChoixHisto->CheckBoxToutesDates, Qt::LeftButton);
    for (QLabel* l : libelles) EXPECT_TRUE(l->isEnabled()) << l->text().toStdString();
    EXPECT_EQ(ChoixHisto->MaskEditDateFin->text(), "31/12/2024");
    for (const auto& [date, gras] : std::vector<std::pair<const char*, bool>>{{"30/06/2024", true}, {"31/12/2024", false}}) {
      ChoixHisto->MaskEditDateFin->setFocus();
      ChoixHisto->MaskEditDateFin->setText(date);
      ChoixHisto->MaskEditDateDeb->setFocus();
      EXPECT_EQ(ChoixHisto->MaskEditDateFin->font().bold(), gras) << date;
    }
    QTest::mouseClick(ChoixHisto->CheckBoxToutesDates, Qt::LeftButton);
    for (QLabel* l : libelles) EXPECT_FALSE(l->isEnabled()) << l->text().toStdString();
    ChoixHisto->hide();
    Revision(EncodeDate(2024, 12, 31));
  }
  Operateur->Messages.clear();
  EXPECT_FALSE(ChoixHisto->ExecuterEdition(4));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun historique n'est enregistré ! Impossible d'éditer."});
  // Three structures of their own, no component.
  Actif("A1", {{"IM_LIB", "Presse"}, {"IM_ECO_AMPRA", 4000.0}, {"IM_STRUCT_TYPE", true}});
  Actif("A2", {{"IM_LIB", "Usée"}, {"IM_ECO_AMPRA", 10000.0}, {"IM_STRUCT_TYPE", true}});  // fully depreciated
  Actif("A3", {{"IM_LIB", "Francs"}, {"IM_MONNAIE", "F"}, {"IM_VAL", 65595.7}, {"IM_ECO_BASE", 65595.7},
               {"IM_STRUCT_TYPE", true}});
  archive("A1", 2022, 2000, 2500, 0, 0, 3000, 0);        // an exit value alone: no exit line
  archive("A1", 2023, 2000, 1500, 2000, 2500, 8000, 4000);
  archive("A2", 2023, 2000, 2000, 8000, 8000, 0, 0);
  archive("A3", 2023, 6559, 6559, 0, 0, 0, 0);
  TFormEditionSuiviHistoImmo* vu = nullptr;
  ChoixHisto->Previsualiser = [&vu](TFormEditionSuiviHistoImmo& F) { vu = &F; };
  ASSERT_TRUE(ChoixHisto->ExecuterEdition(4));
  ASSERT_EQ(vu, EditionHisto);
  const std::string t = Tout(PagesInventaire(EditionHisto->QuickReportSuiviImmos()));
  EXPECT_NE(t.find("Suivi de l'historique (par n° de compte)"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte n° 21540000"), std::string::npos) << t;
  EXPECT_EQ(t.find("Usée"), std::string::npos) << t;
  // The derogatory of each year and its running total: 500 then back to 0.
  EXPECT_NE(t.find("31/12/2022 2 000,00 0,00 0,00 8 000,00 500,00 500,00"), std::string::npos) << t;
  EXPECT_NE(t.find("31/12/2023 2 000,00 2 000,00 0,00 6 000,00 -500,00 0,00"), std::string::npos) << t;
  EXPECT_EQ(Compter(t, "Sortie"), 1u) << t;
  EXPECT_NE(t.find("Sortie Valeur 8 000,00 Cumul Amort. 4 000,00 V.N.C. 4 000,00"), std::string::npos) << t;
  // The franc asset in euros, its own running total from 0.
  EXPECT_NE(t.find("Francs 01/01/2024 F 1 10 000,00 0,00\n Eco 01/01/2024 20,00 L 5 ans. 10 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("31/12/2023 999,91 0,00 0,00 524,58 0,00 0,00"), std::string::npos) << t;
  {
    // A thin rule closes each account's group: a dark line across most of the page's width.
    const std::string pdf = (std::filesystem::temp_directory_path() / ("hist" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(EditionHisto->QuickReportSuiviImmos(), pdf);
    ASSERT_EQ(std::system(("pdftoppm -r 100 -gray -singlefile '" + pdf + "' '" + pdf + "-img'").c_str()), 0);
    const QImage page(QString::fromStdString(pdf + "-img.pgm"));
    ASSERT_FALSE(page.isNull());
    int regles = 0;
    for (int y = 0; y < page.height(); ++y) {
      int suite = 0, plusLongue = 0;
      for (int x = 0; x < page.width(); ++x) {
        suite = qGray(page.pixel(x, y)) < 200 ? suite + 1 : 0;
        plusLongue = std::max(plusLongue, suite);
      }
      if (plusLongue > page.width() / 2) ++regles;
    }
    EXPECT_GE(regles, 1);
    std::filesystem::remove(pdf);
    std::filesystem::remove(pdf + "-img.pgm");
  }
  // Asked for, the fully depreciated asset; by number, no break caption.
  ChoixHisto->CheckBoxAmorties->setChecked(true);
  ChoixHisto->RadioGroupRupture->Bouton(rhNumero)->click();
  EXPECT_FALSE(ChoixHisto->RadioGroupSousTotal->isEnabled());
  ASSERT_TRUE(ChoixHisto->ExecuterEdition(4));
  const std::string n = Tout(PagesInventaire(EditionHisto->QuickReportSuiviImmos()));
  EXPECT_NE(n.find("Usée"), std::string::npos) << n;
  EXPECT_EQ(n.find("Compte n°"), std::string::npos) << n;
  // By structure without a component: the two messages.
  ChoixHisto->RadioGroupRupture->Bouton(rhStructure)->click();
  Operateur->Messages.clear();
  EXPECT_FALSE(ChoixHisto->ExecuterEdition(4));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'existe aucun composant, veuillez modifier votre sélection !",
                                                           "Il n'existe aucun enregistrement correspondant à ces critères, "
                                                           "veuillez modifier votre sélection !"}));
  // By name, by asset number, silently.
  EnregistrerEditionsInventaire();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionSuiviHisto");
  ASSERT_NE(e, nullptr);
  Operateur->Messages.clear();
  e->Preparer();
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  EXPECT_EQ(e->TitreEdition(), "Suivi de l'historique (par n° d'immobilisation)");
  EXPECT_TRUE(Operateur->Messages.empty());
  e->Liberer();
}

TEST_P(TInventaireTest, AnnotationsDInventaire) {
  Actif("A5", {{"IM_QTE", 5.0}, {"IM_LIB", "Chaises"}});
  Cession("A5", EncodeDate(2024, 3, 1), 1);
  Cession("A5", EncodeDate(2024, 9, 1), 1);
  Actif("B1", {{"IM_LIB", "Bureau"}});
  TFormAnnotationInventaire f;
  TFormEditionAnnotationInventaire* vu = nullptr;
  std::string texte;
  double gauche = -1;
  f.Previsualiser = [&vu, &texte, &gauche](TFormEditionAnnotationInventaire& E) {
    vu = &E;
    texte = Tout(PagesInventaire(E.Rapport()));
    const std::string pdf = (std::filesystem::temp_directory_path() / ("annot" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(E.Rapport(), pdf);
    for (const test::TMotPDF& m : test::MotsPDF(pdf))
      if (gauche < 0 || m.X0 < gauche) gauche = m.X0;
    std::filesystem::remove(pdf);
  };
  f.Charger();
  f.show();
  QTableWidget& g = *f.DBGridAnnotation;
  ASSERT_EQ(g.rowCount(), 3);
  EXPECT_EQ(g.item(0, TFormAnnotationInventaire::colRestante)->text(), "3,00");
  EXPECT_EQ(g.item(1, TFormAnnotationInventaire::colNum)->text(), "");
  EXPECT_EQ(g.item(1, TFormAnnotationInventaire::colQteSortie)->text(), "1,00");
  // A quantity out on B1 without a kind is refused and the line stays; with its kind and date it is kept.
  g.setCurrentCell(2, TFormAnnotationInventaire::colQteSortie);
  g.item(2, TFormAnnotationInventaire::colQteSortie)->setText("1");
  Operateur->Messages.clear();
  g.setCurrentCell(0, TFormAnnotationInventaire::colQteSortie);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Il n'y a aucun type de sortie de sélectioné !"});
  EXPECT_EQ(g.currentRow(), 2);
  qobject_cast<QComboBox*>(g.cellWidget(2, TFormAnnotationInventaire::colSortie))->setCurrentText("Mise au rebut");
  g.item(2, TFormAnnotationInventaire::colDateSortie)->setText("30/11/2024");
  g.setCurrentCell(0, TFormAnnotationInventaire::colQteSortie);
  EXPECT_EQ(g.item(2, TFormAnnotationInventaire::colRestante)->text(), "0,00");
  // A kept line sends the cursor back to its asset's first line.
  EXPECT_EQ(g.currentRow(), 2);
  g.setCurrentCell(0, TFormAnnotationInventaire::colQteSortie);
  // The memo's text on A5's lines.
  f.MemoAnnotation->setFocus();
  f.MemoAnnotation->setPlainText("Deux chaises cassées");
  QEvent sortie(QEvent::FocusOut);
  QCoreApplication::sendEvent(f.MemoAnnotation, &sortie);
  EXPECT_EQ(f.Lignes()[1].Annotation, "Deux chaises cassées");
  // The check list: A5's value once in the sub-total, its annotation, B1 scrapped.
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  ASSERT_NE(vu, nullptr);
  EXPECT_NE(texte.find("Sous-Total : 20 000,00 20 000,00"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Deux chaises cassées"), std::string::npos) << texte;
  // The page number inside the portrait page; the list within its 7 mm side margins (its left edge at 7 mm).
  EXPECT_NE(texte.find("Page - 1"), std::string::npos) << texte;
  EXPECT_NEAR(gauche, 7 * 72 / 25.4, 3) << gauche;
  EXPECT_NE(texte.find("[ ] Vente [X] Mise Au rebut [ ] Vu"), std::string::npos) << texte;
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_CODE, CE_TYPE_CESSION FROM CESSION WHERE IM_NUM = 'B1'"),
            std::vector<std::string>{"B1|Q|M"});
  // Nothing shown: nothing to print.
  f.EditCompte->setText("9");
  vu = nullptr;
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  EXPECT_EQ(vu, nullptr);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun inventaire à éditer !"});
  // One of A5's two stored disposals set to 0 is refused, and closing with it stays; put back, closing saves.
  f.EditCompte->setText("2");
  g.setCurrentCell(0, TFormAnnotationInventaire::colQteSortie);
  g.item(0, TFormAnnotationInventaire::colQteSortie)->setText("0");
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"La somme de la quantité sortie et de la quantité restante est "
                                                          "différente à la quantité de l'immobilisation!"});
  EXPECT_TRUE(f.isVisible());
  g.item(0, TFormAnnotationInventaire::colQteSortie)->setText("1,00");
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION WHERE IM_NUM = 'A5'"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT IM_ANNOTATIONS_INV FROM IMMOBILISATIONS WHERE IM_NUM = 'A5'"),
            std::vector<std::string>{"Deux chaises cassées"});
}

TEST_P(TInventaireTest, AnnotationsTriDetailEtChoix) {
  for (const char* r : {"R1", "R2"}) Poster(*DataModuleBDDImmo().TableREGROUPEMENT_IMMO(), {{"CODE_REG", r}, {"LIB_REG", r}});
  Actif("C1", {{"IM_NPCI", "21540000"}, {"IM_REG", "R2"}});
  Actif("A1", {{"IM_NPCI", "21830000"}, {"IM_REG", "R1"}});
  Actif("B1", {{"IM_NPCI", "21540000"}, {"IM_REG", "R1"}, {"IM_QTE", 2.0}});
  TFormAnnotationInventaire f;
  std::vector<std::string> ouvertes;
  f.OuvrirImmo = [&ouvertes](const std::string& Num) { ouvertes.push_back(Num); };
  f.Charger();
  f.show();
  QTableWidget& g = *f.DBGridAnnotation;
  const auto ordre = [&g] {
    std::string r;
    for (int i = 0; i < g.rowCount(); ++i) r += g.item(i, TFormAnnotationInventaire::colNum)->text().toStdString() + " ";
    return r;
  };
  const auto titre = [&g](int C) { return g.horizontalHeaderItem(C)->text().toStdString(); };
  const auto cliquerTitre = [&g](int C) {
    QHeaderView& h = *g.horizontalHeader();
    g.scrollToItem(g.item(0, C));
    const QPoint p(h.sectionViewportPosition(C) + 5, h.height() / 2);
    QTest::mouseMove(h.viewport(), p);
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, p);
  };
  ASSERT_EQ(ordre(), "A1 B1 C1 ");
  // A disposal typed on B1, still pending: sorting by account saves it first.
  g.setCurrentCell(1, TFormAnnotationInventaire::colQteSortie);
  g.item(1, TFormAnnotationInventaire::colQteSortie)->setText("1");
  qobject_cast<QComboBox*>(g.cellWidget(1, TFormAnnotationInventaire::colSortie))->setCurrentText("Vente");
  g.item(1, TFormAnnotationInventaire::colDateSortie)->setText("30/11/2024");
  cliquerTitre(TFormAnnotationInventaire::colCompte);
  EXPECT_EQ(ordre(), "B1 C1 A1 ");
  EXPECT_EQ(titre(TFormAnnotationInventaire::colCompte), "Compte >");
  EXPECT_TRUE(g.horizontalHeaderItem(TFormAnnotationInventaire::colCompte)->font().bold());
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_DEJ_CED, CE_TYPE_CESSION FROM CESSION"), std::vector<std::string>{"B1|1|V"});
  EXPECT_EQ(g.item(0, TFormAnnotationInventaire::colRestante)->text(), "1,00");
  // Sorted by account, a kept quantity sends the cursor back to its asset's line, not where it was going.
  g.setCurrentCell(0, TFormAnnotationInventaire::colQteSortie);
  g.item(0, TFormAnnotationInventaire::colQteSortie)->setText("2");
  g.setCurrentCell(2, TFormAnnotationInventaire::colQteSortie);
  EXPECT_EQ(g.currentRow(), 0);
  EXPECT_EQ(g.item(0, TFormAnnotationInventaire::colRestante)->text(), "0,00");
  g.item(0, TFormAnnotationInventaire::colQteSortie)->setText("1");
  g.setCurrentCell(1, TFormAnnotationInventaire::colQteSortie);
  EXPECT_EQ(g.currentRow(), 0);
  // By grouping: the account's mark goes; a title that is no order does nothing.
  cliquerTitre(TFormAnnotationInventaire::colReg);
  EXPECT_EQ(ordre(), "A1 B1 C1 ");
  EXPECT_EQ(titre(TFormAnnotationInventaire::colCompte), "Compte");
  EXPECT_FALSE(g.horizontalHeaderItem(TFormAnnotationInventaire::colCompte)->font().bold());
  EXPECT_EQ(titre(TFormAnnotationInventaire::colReg), "Reg >");
  cliquerTitre(TFormAnnotationInventaire::colLib);
  EXPECT_EQ(titre(TFormAnnotationInventaire::colLib), "Libellé");
  EXPECT_EQ(titre(TFormAnnotationInventaire::colReg), "Reg >");

  // The grouping chooser offers the stored codes; the chosen one filters the list.
  std::vector<std::string> offerts;
  f.ChoisirCode = [&offerts](TDataSource& Source, const std::string& Champ, std::string& Code) {
    auto& d = *Source.DataSet();
    for (d.First(); !d.Eof(); d.Next()) offerts.push_back(d.FieldByName(Champ).AsString());
    Code = "R2";
    return true;
  };
  QTest::mouseClick(f.BitBtnRegroupement, Qt::LeftButton);
  EXPECT_EQ(offerts, (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(f.EditRegroupement->text(), "R2");
  EXPECT_TRUE(g.isRowHidden(0));
  EXPECT_FALSE(g.isRowHidden(2));
  f.EditRegroupement->clear();

  // The asset card: refused at the question, nothing; accepted, the pending line saved and the lines read
  // again, the card opened on the current line's asset only with the right to the assets' entry.
  g.setCurrentCell(0, TFormAnnotationInventaire::colQteSortie);
  g.item(0, TFormAnnotationInventaire::colQteSortie)->setText("1");
  qobject_cast<QComboBox*>(g.cellWidget(0, TFormAnnotationInventaire::colSortie))->setCurrentText("Mise au rebut");
  g.item(0, TFormAnnotationInventaire::colDateSortie)->setText("01/12/2024");
  Operateur->Reponses = {mrNo};
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnDetail, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"ATTENTION ! Cela va enregistrer les modifications déjà faites. "
                                                          "Etes-vous sûr de vouloir continuer ?"});
  EXPECT_TRUE(ouvertes.empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION"), std::vector<std::string>{"1"});
  Operateur->Reponses = {mrYes};
  QTest::mouseClick(f.BitBtnDetail, Qt::LeftButton);
  EXPECT_TRUE(ouvertes.empty());
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_TYPE_CESSION FROM CESSION ORDER BY IM_NUM"), (std::vector<std::string>{"A1|M", "B1|V"}));
  EXPECT_NE(f.Lignes()[0].CeNum, 0);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('ISAI')");
  ChargerSecuritesEnMemoire();
  Operateur->Reponses = {mrYes};
  QTest::mouseClick(f.BitBtnDetail, Qt::LeftButton);
  EXPECT_EQ(ouvertes, std::vector<std::string>{"A1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION"), std::vector<std::string>{"2"});
}

// The workbook through the office suite: exported as a real workbook read back by its parts (sheets by prefix,
// account lines, merges, the list of kinds, the colours), opened through the shell; read back unchanged it
// changes nothing; completed in the suite, a scrapping comes in and a date after the exercise is reported in
// the error list, the row skipped; the window's close saves what came in.
TEST_P(TInventaireTest, ClasseurDesAnnotations) {
  ASSERT_TRUE(InstallerBureautiqueLibreOffice()) << "LibreOffice absent";
  struct TShell : IShell {
    std::vector<std::string> Ouverts;
    void Ouvrir(const std::string& D) override { Ouverts.push_back(D); }
  };
  auto shell = std::make_shared<TShell>();
  KELShell::Definir(shell);
  std::string titre;
  std::vector<std::string> rapport;
  bool continuer = true;
  TFormIntErreurs::DefinirFenetre([&titre, &rapport, &continuer](TFormIntErreurs& F) {
    titre = F.Caption, rapport = F.Liste().Lignes(), continuer = F.BoutonContinuer;
    return static_cast<int>(mrOk);
  });
  Actif("A1", {{"IM_NPCI", "21540000"}, {"IM_ANNOTATIONS_INV", "Vu"}});
  Actif("B1", {{"IM_NPCI", "21830000"}});
  Actif("C1", {{"IM_NPCI", "21840000"}});
  Cession("C1", EncodeDate(2024, 5, 2), 1);
  TFormAnnotationInventaire f;
  f.Charger();
  f.show();
  QTest::mouseClick(f.BitBtnExportation, Qt::LeftButton);
  ASSERT_EQ(shell->Ouverts.size(), 1u);
  const std::string classeur = shell->Ouverts[0];
  EXPECT_EQ(std::filesystem::path(classeur).extension(), ".xlsx");
  const auto partie = [&classeur](const std::string& Nom) {
    TEncryptedZipFile zip;
    zip.Open(classeur, zmRead);
    const int i = zip.IndexOf(Nom);
    if (i < 0) return std::string();
    const std::vector<uint8_t> o = zip.Read(i);
    return std::string(o.begin(), o.end());
  };
  const std::string classeurXml = partie("xl/workbook.xml"), chaines = partie("xl/sharedStrings.xml"),
                    feuille = partie("xl/worksheets/sheet2.xml"), styles = partie("xl/styles.xml");
  EXPECT_LT(classeurXml.find("name=\"215\""), classeurXml.find("name=\"218\"")) << classeurXml;
  EXPECT_EQ(classeurXml.find("Feuil1"), std::string::npos);
  for (const char* t : {"Compte n°21830000", "Compte n°21840000", "Vente", "acquisition", "Exercice:"})
    EXPECT_NE(chaines.find(t), std::string::npos) << t;
  for (const char* m : {"B1:H1", "I4:O4", "F6:K6", "D10:F10", "B11:C11", "N12:P12", "B13:C13"})
    EXPECT_NE(feuille.find(std::string("ref=\"") + m + "\""), std::string::npos) << m << feuille;
  EXPECT_NE(feuille.find("<dataValidation"), std::string::npos) << feuille;
  EXPECT_NE(feuille.find("Vente"), std::string::npos) << feuille;
  EXPECT_NE(styles.find("DDEBF7"), std::string::npos) << styles;

  // Read back unchanged: nothing changes, nothing reported.
  f.ChoisirFichier = [&classeur](std::string& F) {
    F = classeur;
    return true;
  };
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnImportation, Qt::LeftButton);
  EXPECT_TRUE(Operateur->Messages.empty());
  EXPECT_TRUE(rapport.empty());
  for (const TLigneAnnotation& l : f.Lignes()) EXPECT_FALSE(l.Modif) << l.ImNum;

  // Completed in the suite: A1 scrapped on 30/11/2024, B1 sold after the exercise's end.
  std::vector<TLigneAnnotation> lignes = f.Lignes();
  lignes[0].DejCed = Currency::DepuisEntier(1), lignes[0].TypeCession = "M", lignes[0].CeDate = EncodeDate(2024, 11, 30);
  lignes[1].DejCed = Currency::DepuisEntier(1), lignes[1].TypeCession = "V", lignes[1].CeDate = EncodeDate(2025, 1, 10);
  TEntetesClasseur e;
  e.FinExercice = FinExercice();
  const std::string fods = (std::filesystem::path(classeur).parent_path() / "complete.fods").string();
  const std::string complete = (std::filesystem::path(classeur).parent_path() / "complete.xlsx").string();
  std::ofstream(fods, std::ios::binary) << ClasseurAnnotationsODS(lignes, e);
  ASSERT_TRUE(Bureautique().ConvertirClasseur(fods, complete));
  f.ChoisirFichier = [&complete](std::string& F) {
    F = complete;
    return true;
  };
  QTest::mouseClick(f.BitBtnImportation, Qt::LeftButton);
  EXPECT_EQ(titre, "Rapport d'immobilisation(s) non ajoutée(s)");
  // A report to read, not a question: no button to go on.
  EXPECT_FALSE(continuer);
  EXPECT_EQ(rapport, std::vector<std::string>{" L'immobilisation n° B1 a une date saisie postérieure à la date de fin d'exercice."});
  EXPECT_EQ(f.DBGridAnnotation->item(0, TFormAnnotationInventaire::colRestante)->text(), "0,00");
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_CODE, CE_TYPE_CESSION FROM CESSION ORDER BY IM_NUM"),
            (std::vector<std::string>{"A1|Q|M", "C1|V|V"}));
  EXPECT_EQ(Lignes("SELECT IM_ANNOTATIONS_INV FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"), std::vector<std::string>{"Vu"});
  for (const std::string& p : {classeur, fods, complete}) std::filesystem::remove(p);
  TFormIntErreurs::DefinirFenetre(nullptr);
  KELShell::Definir(nullptr);
  DefinirBureautique(nullptr);
}

KEL_INSTANCIER_MAGASINS(TInventaireTest);

}  // namespace
}  // namespace kel
