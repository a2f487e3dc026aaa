// The balance by grouping code made by class name, as the editions list prints it: the defaults of the list
// (every grouping code, the default account ranges) give a balance and its recap with pages, and an empty dossier
// gives none without a message.
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/IQRBalanceRegroupement.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

// Drives the grouping balance two ways, by class name as the editions list does and through its
// selection window with the preview's CSV button, in a dossier opened for each store. The fixture
// empties the accounts, entries, entry lines and journals and registers the editions; the tests
// then insert the few rows whose pages or CSV text they check. This shell only notes the paths it
// is asked to open, so the export can be followed without starting an application. The shell, the
// message redirection and the modal executor are shared hooks, which TearDown resets for the next
// test.
class ShellBalanceRegroupement : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

class EditionsBalanceRegroupement : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier nothing below is set up, yet TearDown still runs, so its resets have
    // to work on hooks that were never set.
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    // Starting from empty tables gives the first run nothing to print and lets the tests insert
    // fixed codes such as entry 1 and expect exact page counts.
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    EnregistrerEditionsBalanceRegroupement();
  }
  void TearDown() override {
    // The redirection holds this fixture's address, so it has to go before the fixture does.
    KelMessageDlg::DefinirRedirectionMessages({});
    KELShell::Definir(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    LibererCreerFiches();
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  std::vector<std::string> Messages;
};

KEL_INSTANCIER_MAGASINS(EditionsBalanceRegroupement);

TEST_P(EditionsBalanceRegroupement, ParNomDeClasseAvecLesValeursDeLaListe) {
  // Both editions run before a row exists. Zero pages shows that they print nothing, and the check
  // on Messages after the loop shows that they do so silently; it comes before the inserts, so it
  // covers the empty runs only.
  for (const char* c : {"TIQREditionBalanceRegroup", "TIQREditionBalanceRegroupRecap"}) {
    auto e = CreerClasseIntegrationQR(c);
    ASSERT_NE(e, nullptr) << c;
    EXPECT_EQ(e->ClassName(), c);
    e->Preparer();
    e->Executer();
    EXPECT_EQ(e->NbPagesEdition(), 0) << c;
    e->Liberer();
  }
  EXPECT_TRUE(Messages.empty());

  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"Divers\", 4, \"P\")");
  // The two accounts differ by their grouping code, and the entry moves 40 from one to the other:
  // debit 40 on 606000, credit 40 on 512000.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_REGROUP_EC) VALUES (\"606000\", \"Achats\", \"G\", \"ZZ9\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_REGROUP_EC) VALUES (\"512000\", \"Banque\", \"G\", \"\")");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", 2024, 2, \"E\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(1, 1, 1, 3, \"606000\", 40, 0)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(2, 1, 2, 3, \"512000\", 0, 40)");
  // No upper bound on the grouping codes: the last code and the accounts without one are both printed.
  auto balance = CreerClasseIntegrationQR("TIQREditionBalanceRegroup");
  balance->Preparer();
  balance->Executer();
  // The same two lines take two pages in the detailed balance and one in the recap.
  EXPECT_EQ(balance->NbPagesEdition(), 2);
  EXPECT_EQ(balance->TitreEdition(), "Edition de la balance par code regroupement");
  auto recap = CreerClasseIntegrationQR("TIQREditionBalanceRegroupRecap");
  recap->Preparer();
  recap->Executer();
  EXPECT_EQ(recap->NbPagesEdition(), 1);
  EXPECT_EQ(recap->TitreEdition(), "Récapitulation de la balance par code regroupement");
}

// The preview's CSV button with no spreadsheet application: the file is written, handed to the desktop opener,
// and a second click rewrites it whole.
TEST_P(EditionsBalanceRegroupement, BoutonCSVDeLApercu) {
  // Names a folder under the test's own directory as the desktop. The expected path further down
  // is built on the same folder, so this has to be written before the first click on the button.
  Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
  // The test keeps its own pointer to the shell to read the noted paths once the preview has
  // closed.
  auto shell = std::make_shared<ShellBalanceRegroupement>();
  KELShell::Definir(shell);
  InstallerExecuteurModalQt();
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"Divers\", 4, \"P\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_REGROUP_EC, CPT_COL) VALUES (\"606000\", \"Achats\", \"G\", \"R1\", FALSE)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", 2024, 2, \"E\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(1, 1, 1, 3, \"606000\", 40, 0)");
  TFormEditionBalanceRegroupement f;
  // Stops the test here if the sheet can't be shown, before the report title is taken for the file
  // name.
  ASSERT_TRUE(f.Edition.AfficherFeuille());
  const std::string fichier =
      Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " " + f.Edition.QuickRep().ReportTitle + ".csv";
  // Binary mode keeps the \r\n line ends as they were written. A file that doesn't exist reads as
  // an empty string, which then fails the comparison at the end.
  const auto octets = [&] {
    std::ifstream in(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string premier, second;
  // This has to be queued before PrevisualiserModal, which runs the preview modally: the clicks
  // happen inside that call, and the close at the end of the callback lets it return.
  test::QuandModal([&](QWidget* w) {
    auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(previsu, nullptr);
    QToolButton* csv = previsu->BoutonUtilisateur(1);
    EXPECT_EQ(csv->toolTip(), "Export au format CSV");
    QTest::mouseClick(csv, Qt::LeftButton);
    premier = octets();
    {
      // The 3000 bytes are far longer than the 75 of the export, so a rewrite that didn't truncate
      // would leave x's at the end of the second reading. The inner block closes the stream, and
      // so flushes it, before the next click.
      std::ofstream ancien(fichier, std::ios::binary | std::ios::trunc);
      ancien << std::string(3000, 'x');
    }
    QTest::mouseClick(csv, Qt::LeftButton);
    second = octets();
    w->close();
  });
  f.PrevisualiserModal();
  // One opening for each click, both times with the same path.
  EXPECT_EQ(shell->Ouverts, (std::vector<std::string>{fichier, fichier}));
  // A line for the code, one for its account and one for the total. With a single account the
  // total repeats its figures, 40 being written 40,00 with a decimal comma.
  EXPECT_EQ(premier, "R1;\r\n606000;Achats;40,00;0,00;0,00\r\nTotal;Regroupement R1;40,00;0,00;0,00\r\n");
  EXPECT_EQ(second, premier);
}

}  // namespace
