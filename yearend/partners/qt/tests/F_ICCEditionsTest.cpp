// The interest prints read back from their PDF: the interest calculation with a capital date merged into the line
// of the earlier movement, the interest due by a partner under "Revenus de C.C." without the rate-limit part, an
// account whose balance stays 0 left out, and nothing to print without balance; the movements of each account; the
// ceilings of each date; the three by their registered editions, silent and without page when there is nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <functional>
#include "foundation/Conversions.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "yearend/partners/qt/F_ICCEditCalcInt.h"
#include "yearend/partners/qt/F_ICCEditDetPldDed.h"
#include "yearend/partners/qt/F_ICCEditionDetailCpt.h"
#include "yearend/partners/qt/IQREditionsICC.h"

namespace kel {
namespace {

// The footer's date and time follow the dossier's print-date setting: shown with "O", left blank with "N"; the
// setting is put back as it was.
void DatePiedSelonReglage(TQuickRep& Rapport, const std::function<std::string(TQuickRep&)>& Texte) {
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  const std::string avant = p.FieldByName("PAR_AFF_DATE_EDITION").AsString();
  const auto regler = [&p](const std::string& Valeur) {
    p.Edit();
    p.FieldByName("PAR_AFF_DATE_EDITION").SetAsString(Valeur);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  };
  for (const char* reglage : {"O", "N"}) {
    regler(reglage);
    const std::string t = Texte(Rapport);
    EXPECT_EQ(t.find(DateToStr(Now())) != std::string::npos, *reglage == 'O') << reglage << "\n" << t;
  }
  regler(avant);
}

class EditionsICC : public TDossierICCTest {
 protected:
  void SetUp() override {
    TDossierICCTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierICCTest::TearDown();
  }
  // The report's text, its runs of blanks as one.
  static std::string Texte(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("icc" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    std::string texte;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    return texte;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(EditionsICC, CalculDesInterets) {
  ASSERT_TRUE(Ouvert());
  TFormICCEditCalcInt vide;
  vide.FAfficheMsg = true;
  EXPECT_FALSE(vide.Charger());
  EXPECT_EQ(Messages->Messages.back(), "Aucune donnée à éditer !");

  Gere("45510000", false, 5);
  Gere("45520000", false, 5);
  Gere("45530000", false, 5);
  Capital(2024, 1, 1, 1000, 0, 1000);
  Capital(2024, 10, 1, 0, 0, 0);
  Mvt("45510000", 2024, 1, 1, 0, 10000, "Apport");
  Mvt("45510000", 2024, 7, 1, 4000, 0, "Retrait");
  Mvt("45520000", 2024, 1, 1, 3600, 0, "Avance");
  Mvt("45530000", 2024, 3, 1, 0, 100, "Aller");
  Mvt("45530000", 2024, 3, 1, 100, 0, "Retour");
  TauxMax(2024, 12, 31, 6);
  TFormICCEditCalcInt f;
  ASSERT_TRUE(f.Charger());
  ASSERT_EQ(f.Comptes().size(), 2u);
  ASSERT_EQ(f.Comptes()[0].Lignes.size(), 2u);
  EXPECT_EQ(f.Comptes()[0].Lignes[1].NbJ, 184);
  const std::string t = Texte(f.Rapport());
  DatePiedSelonReglage(f.Rapport(), Texte);
  EXPECT_NE(t.find("Intérêts de comptes courants : Calcul des intérêts"), std::string::npos) << t;
  EXPECT_NE(t.find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte n° 45510000"), std::string::npos) << t;
  EXPECT_NE(t.find("Retrait"), std::string::npos) << t;
  EXPECT_NE(t.find("184"), std::string::npos) << t;
  EXPECT_NE(t.find("Intérêts à verser 406,11"), std::string::npos) << t;
  EXPECT_NE(t.find("Limite Taux déd. Max 487,33"), std::string::npos) << t;
  EXPECT_NE(t.find("Revenus de C.C. 183,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("45530000"), std::string::npos) << t;
  EXPECT_EQ(t.find("Aller"), std::string::npos) << t;
  // The second account's page has no rate-limit part: the label shows once, on the first page.
  EXPECT_EQ(t.find("Limite de Taux (à réintégrer)"), t.rfind("Limite de Taux (à réintégrer)")) << t;
}

// The movement print: the balance restarts at 0 for each account, the totals and the account's notes of the
// exercise follow its movements; an unmanaged account's movements are left out.
TEST_P(EditionsICC, MouvementsDesComptes) {
  ASSERT_TRUE(Ouvert());
  TFormICCEditionDetailCpt vide;
  EXPECT_FALSE(vide.Charger());
  for (const char* c : {"45510000", "45520000"})
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Associé %s\", FALSE)", c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Gere("45510000", false, 4.5);
  Gere("45520000", false, -1);
  TauxMax(2024, 12, 31, 6);
  Mvt("45510000", 2024, 1, 1, 0, 1000, "Apport A");
  Mvt("45510000", 2024, 2, 1, 300, 0, "Retrait A");
  Mvt("45520000", 2024, 3, 1, 0, 50, "Apport B");
  Mvt("45599000", 2024, 3, 1, 0, 999, "Hors gestion");
  Compta(
      "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (1, \"45510000\", 0, 1, \"Convention "
      "signée\")");
  Compta(
      "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (2, \"45510000\", 1, 1, \"Note ancienne\")");
  Compta(
      "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (3, \"45510000\", 0, 1, \"Taux revu en "
      "juin\")");
  TFormICCEditionDetailCpt f;
  ASSERT_TRUE(f.Charger());
  const std::string t = Texte(f.Rapport());
  DatePiedSelonReglage(f.Rapport(), Texte);
  EXPECT_NE(t.find("Intérêts de comptes courants : Edition des mouvements"), std::string::npos) << t;
  // Each note on a line of its own.
  const size_t note1 = t.find("Convention signée"), note2 = t.find("Taux revu en juin");
  ASSERT_NE(note1, std::string::npos) << t;
  ASSERT_NE(note2, std::string::npos) << t;
  EXPECT_NE(t.substr(std::min(note1, note2), std::max(note1, note2) - std::min(note1, note2)).find('\n'), std::string::npos)
      << t;
  EXPECT_NE(t.find("45510000 Associé 45510000 Taux 4,50"), std::string::npos) << t;
  EXPECT_NE(t.find("Retrait A 300,00 700,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Totaux 300,00 1 000,00 700,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Convention signée"), std::string::npos) << t;
  EXPECT_EQ(t.find("Note ancienne"), std::string::npos) << t;
  EXPECT_NE(t.find("Taux 6,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Apport B 50,00 50,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("Hors gestion"), std::string::npos) << t;
}

// The ceiling print: each date starts with the managing partners' total, then every account's balance.
TEST_P(EditionsICC, PlafondsDeductibles) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"45510000", "45520000"})
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Associé %s\", FALSE)", c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Gere("45510000", true, 5);
  Gere("45520000", false, 5);
  Capital(2024, 1, 1, 1000, 0, 1000);
  Mvt("45510000", 2024, 1, 1, 0, 2500);
  Mvt("45520000", 2024, 6, 1, 0, 800);
  TFormICCEditDetPldDed f;
  ASSERT_TRUE(f.Charger());
  const std::string t = Texte(f.Rapport());
  DatePiedSelonReglage(f.Rapport(), Texte);
  EXPECT_NE(t.find("Détail des Plafonds déductibles"), std::string::npos) << t;
  const size_t premier = t.find("01/01/2024 Total 2 500,00");
  const size_t second = t.find("01/06/2024 Total 2 500,00");
  ASSERT_NE(premier, std::string::npos) << t;
  ASSERT_NE(second, std::string::npos) << t;
  EXPECT_LT(t.find("Associé 45520000 0,00", premier), second) << t;
  EXPECT_NE(t.find("Associé 45520000 800,00", second), std::string::npos) << t;
}

// The three prints by the class names the revision cycles print them under: nothing to print gives no page and no
// message; with a managed account's movements each records its pages from the same report as the window.
TEST_P(EditionsICC, EditionsEnregistrees) {
  ASSERT_TRUE(Ouvert());
  EnregistrerEditionsICC();
  const char* classes[] = {"TIQREditionCalcInt", "TIQREditionPldDed", "TIQREditionDetailMvts"};
  for (const char* c : classes) {
    SCOPED_TRACE(c);
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(c);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ClassName(), c);
    const size_t messages = Messages->Messages.size();
    e->Preparer();
    e->Executer();
    EXPECT_EQ(e->NbPagesEdition(), 0);
    EXPECT_EQ(Messages->Messages.size(), messages);
    e->Liberer();
  }
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"45510000\", \"Associé A\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Gere("45510000", true, 5);
  Capital(2024, 1, 1, 1000, 0, 1000);
  Mvt("45510000", 2024, 1, 1, 0, 2500, "Apport A");
  const struct {
    const char *Classe, *Attendu;
  } cas[] = {{"TIQREditionCalcInt", "Calcul des Intérêts"},
             {"TIQREditionPldDed", "01/01/2024 Total 2 500,00"},
             {"TIQREditionDetailMvts", "Apport A 2 500,00 2 500,00"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Classe);
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(c.Classe);
    ASSERT_NE(e, nullptr);
    e->Preparer();
    e->Executer();
    EXPECT_EQ(e->NbPagesEdition(), 1);
    EXPECT_EQ(e->OrientationEdition(), poPortrait);
    TQuickRep* rapport = nullptr;
    if (auto* i = dynamic_cast<TIQREditionCalcInt*>(e.get())) rapport = &i->QuickRep();
    if (auto* i = dynamic_cast<TIQREditionPldDed*>(e.get())) rapport = &i->QuickRep();
    if (auto* i = dynamic_cast<TIQREditionDetailMvts*>(e.get())) rapport = &i->QuickRep();
    ASSERT_NE(rapport, nullptr);
    const std::string t = Texte(*rapport);
    EXPECT_NE(t.find(c.Attendu), std::string::npos) << t;
    e->Liberer();
    EXPECT_EQ(e->NbPagesEdition(), 0);
  }
}

KEL_INSTANCIER_MAGASINS(EditionsICC);

}  // namespace
}  // namespace kel
