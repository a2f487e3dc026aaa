// The comparative balance on a small dossier, on the stores of each program: the choice of accounts by range or
// list, the class totals and the balance-sheet and management lines of the print, the empty periods, and the
// spreadsheet file by its bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/BalanceComparative.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class BalanceComparative : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"Divers\", 4, \"P\")");
    // The whole exercise is read from BALANCE, a part of it from the entries.
    for (const auto& [code, lib, categ, d, c] : {std::tuple{"CDUPONT", "Dupont", "C", 100, 0}, {"512000", "Banque", "G", 0, 40},
                                                {"601000", "Achats", "G", 40, 0}, {"706000", "Ventes", "G", 0, 100}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", FALSE)", code, lib, categ));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"%s\", \"1\", %d, %d)", code,
                 categ, d, c));
    }
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExercice(), a, m, j);
    Annee = a;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", %d, %d, \"E\")", a, m));
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (2, \"OD\", %d, %d, \"E\")", a, m + 4));
    int ligne = 0;
    for (const auto& [ecr, compte, d, c] : {std::tuple{1, "CDUPONT", 100, 0}, {1, "706000", 0, 100}, {2, "601000", 40, 0}, {2, "512000", 0, 40}})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, %d, 5, "
                 "\"%s\", %d, %d)",
                 ++ligne, ecr, ligne, compte, d, c));
    FourchettesParDefaut(Edition.FourchetteComp);
    Edition.MonnaieBalComp = 'E';
    // Two periods inside the exercise: its first three months, then the rest.
    Edition.PeriodeBalComp = TPeriodes{};
    Edition.PeriodeBalComp[0] = {DebutExercice(), DatePlusNMois(3, DebutExercice()) - 1};
    Edition.PeriodeBalComp[1] = {DatePlusNMois(3, DebutExercice()), FinExercice()};
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  TEditionBalanceComparative Edition;
  V Messages;
  int Annee = 0;
};

KEL_INSTANCIER_MAGASINS(BalanceComparative);

TEST_P(BalanceComparative, ClassesEtLignesDeSynthese) {
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 2u);
  EXPECT_TRUE(t.Contient(0, "Balance comparative des comptes clients"));
  EXPECT_TRUE(t.Contient(1, "Balance comparative des comptes généraux"));
  // Empty periods print nothing; customers reach no summary line.
  EXPECT_EQ(t.Apres(0, "Total classe Client", 5), (V{"100,00", "0,00", "", "", ""}));
  EXPECT_EQ(t.Apres(1, "Total classe 5", 2), (V{"0,00", "-40,00"}));
  EXPECT_EQ(t.Apres(1, "Total Bilan", 2), (V{"", "-40,00"}));
  EXPECT_EQ(t.Apres(1, "Total Gestion", 2), (V{"-100,00", "40,00"}));
  EXPECT_EQ(t.Apres(1, "Total Cumulé", 2), (V{"-100,00", ""}));
  // The file: the balances of each row, the class lines and the three summary lines.
  const std::string fichier = Edition.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets(std::istreambuf_iterator<char>(f), {});
  EXPECT_NE(octets.find("CDUPONT;Dupont;100,00;0,00;0,00;0,00;0,00\r\n;Total Clients;100;0;0;0;0\r\n"), std::string::npos) << octets;
  // The title last printed, not the report's, which names the file; the summary amounts as printed, a blank "0".
  EXPECT_EQ(octets.rfind("Balance comparative des comptes g\xE9n\xE9raux\r\n", 0), 0u) << octets;
  EXPECT_NE(octets.find(";Total Bilan;0;-40,00;0;0;0\r\n;Total Gestion;-100,00;40,00;0;0;0\r\n;Total Cumul\xE9;-100,00;0;0;0;0\r\n"),
            std::string::npos)
      << octets;
}

TEST_P(BalanceComparative, ValeursDeLaListeDesEditions) {
  ASSERT_TRUE(Edition.ChargementTIQR());
  EXPECT_EQ(Edition.EntetePeriode(0), "Du " + DateToStr(DebutExercice()) + " au " + DateToStr(FinExercice()));
  EXPECT_TRUE(Textes().Contient(0, "CDUPONT"));
}

TEST_P(BalanceComparative, MonnaieNonSupportee) {
  // A printed currency the francs/euros conversion does not know stops the print and the file.
  Edition.MonnaieBalComp = 'D';
  ASSERT_TRUE(Edition.AfficherFeuille());
  for (const auto& f : std::vector<std::function<void()>>{[this] { Textes(); }, [this] { Edition.ExporterCSV(); }}) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Monnaie \"D\" non supportée !");
    }
  }
}

TEST_P(BalanceComparative, ChoixDesComptesEtRienAEditer) {
  // The general accounts by a range that also holds a customer code: each listed by its own category.
  Edition.ChargementParametres(false, false, false, false, false, true, false, false, false, "", "", "", "", "5", "7zzzz", {}, {}, {});
  EXPECT_EQ(Edition.FourchetteComp[0].Deb, "#");
  EXPECT_EQ(Edition.ListeComptesG, (V{"512000", "601000", "706000"}));
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_FALSE(Textes().Contient(0, "CDUPONT"));
  // Customers by an empty list, the others left out: nothing, although the general range had an end before.
  Edition.ChargementParametres(false, false, false, true, false, false, true, false, false, "", "", "", "", "", "", {}, {}, {});
  EXPECT_FALSE(Edition.AfficherFeuille());
  EXPECT_EQ(Messages, V{"Aucune balance à éditer !"});
}

}  // namespace
