// The monthly comparative balance on a small dossier, on the stores of each program: the opening balance taken
// out of the first column, the total column in both modes, the summary lines without the customers, where the
// opening balances come from, and the spreadsheet file by its bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/BalanceComparativeMensuelle.h"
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

class BalanceComparativeMensuelle : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AN\", \"A nouveaux\", 0, \"P\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"Divers\", 4, \"P\")");
    for (const auto& [code, lib, categ] : {std::tuple{"CDUPONT", "Dupont", "C"}, {"101000", "Capital", "G"}, {"512000", "Banque", "G"},
                                           {"601000", "Achats", "G"}, {"706000", "Ventes", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", FALSE)", code, lib, categ));
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExercice(), a, m, j);
    // The opening entry and a sale in the first month, a purchase in the second.
    Ecriture(1, "AN", a, m, "");
    Ecriture(2, "OD", a, m, "");
    Ecriture(3, "OD", a, m + 1, "");
    for (const auto& [ecr, compte, d, c] : {std::tuple{1, "512000", 500, 0}, {1, "101000", 0, 500}, {2, "CDUPONT", 100, 0}, {2, "706000", 0, 100},
                                            {3, "601000", 40, 0}, {3, "512000", 0, 40}})
      Ligne(ecr, compte, d, c);
    FourchettesParDefaut(Edition.FourchetteComp);
    Edition.MonnaieBalComp = 'E';
    // The first two months, then an empty column.
    Edition.PeriodeBalComp = {{DebutExercice(), DatePlusNMois(1, DebutExercice()) - 1},
                              {DatePlusNMois(1, DebutExercice()), DatePlusNMois(2, DebutExercice()) - 1},
                              {}};
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Ecriture(int Code, const char* Journal, int Annee, int Mois, const char* Ref) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF) VALUES (%d, \"%s\", %d, %d, \"E\", \"%s\")", Code,
               Journal, Annee, Mois, Ref));
  }
  void Ligne(int Ecriture, const char* Compte, int Debit, int Credit) {
    ++NbLignes;
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, %d, 5, \"%s\", "
               "%d, %d)",
               NbLignes, Ecriture, NbLignes, Compte, Debit, Credit));
  }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  // The cells expected: the opening balance, the given columns, blanks up to the twelfth, the total.
  static V Cellules(const std::string& ANouveau, V Colonnes, const std::string& Total) {
    V l{ANouveau};
    Colonnes.resize(12);
    l.insert(l.end(), Colonnes.begin(), Colonnes.end());
    l.push_back(Total);
    return l;
  }
  TEditionBalanceComparativeMensuelle Edition;
  V Messages;
  int NbLignes = 0;
};

KEL_INSTANCIER_MAGASINS(BalanceComparativeMensuelle);

TEST_P(BalanceComparativeMensuelle, ANouveauColonnesEtTotalisation) {
  ASSERT_TRUE(Edition.AfficherFeuille());
  test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 2u);
  EXPECT_TRUE(t.Contient(0, "Balance comparative mensuelle des comptes clients"));
  EXPECT_TRUE(t.Contient(1, "Balance comparative mensuelle des comptes généraux"));
  // A column's heading wraps its two dates on two lines.
  EXPECT_EQ(t.Apres(1, DateToStr(DebutExercice()), 1), V{DateToStr(DatePlusNMois(1, DebutExercice()) - 1)});
  EXPECT_EQ(Edition.EnteteColonne(0), " " + DateToStr(DebutExercice()) + " " + DateToStr(DatePlusNMois(1, DebutExercice()) - 1));
  EXPECT_EQ(Edition.EnteteColonne(2), "");
  // The opening entry shows under " À nouveau" only: the first column keeps the month's movement.
  EXPECT_EQ(t.Apres(1, "Capital", 14), Cellules("-500,00", {"", ""}, "-500,00"));
  EXPECT_EQ(t.Apres(1, "Banque", 14), Cellules("500,00", {"", "-40,00"}, "460,00"));
  EXPECT_EQ(t.Apres(1, "Ventes", 14), Cellules("", {"-100,00", ""}, "-100,00"));
  EXPECT_EQ(t.Apres(1, "Total classe 5", 14), Cellules("500,00", {"", "-40,00"}, "460,00"));
  // The customer reaches no summary line; the opening balances cancel out.
  EXPECT_EQ(t.Apres(0, "Total classe Client", 14), Cellules("", {"100,00", ""}, "100,00"));
  EXPECT_EQ(t.Apres(1, "Total Bilan", 14), Cellules("", {"", "-40,00"}, "-40,00"));
  EXPECT_EQ(t.Apres(1, "Total Gestion", 14), Cellules("", {"-100,00", "40,00"}, "-60,00"));
  EXPECT_EQ(t.Apres(1, "Total Cumulé", 14), Cellules("", {"-100,00", ""}, "-100,00"));

  // Cumulative: the total is the last column with a start date, the empty third one left out.
  Edition.Cumulee = true;
  ASSERT_TRUE(Edition.AfficherFeuille());
  t = Textes();
  EXPECT_EQ(t.Apres(1, "Banque", 14), Cellules("500,00", {"", "-40,00"}, "-40,00"));
  EXPECT_EQ(t.Apres(1, "Total Gestion", 14), Cellules("", {"-100,00", "40,00"}, "40,00"));
}

TEST_P(BalanceComparativeMensuelle, OrigineDesANouveaux) {
  // A first column inside the exercise: no opening balance anywhere.
  Edition.PeriodeBalComp = {{DatePlusNMois(1, DebutExercice()), DatePlusNMois(2, DebutExercice()) - 1}};
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Edition.ReportANouveau("512000"), Currency());
  const test::TTextesEdition t = Textes();
  EXPECT_EQ(t.Apres(0, "Banque", 14), Cellules("", {"-40,00"}, "-40,00"));
  // After the exercise: the simulated carry-forward entries, not the opening journal.
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice() + 1, a, m, j);
  Ecriture(4, "OD", a, m, "SIMU_REP");
  Ligne(4, "512000", 460, 0);
  Ligne(4, "101000", 0, 460);
  Edition.PeriodeBalComp = {{FinExercice() + 1, DatePlusNMois(1, FinExercice() + 1) - 1}};
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Edition.ReportANouveau("512000"), Currency::DepuisDouble(460));
  EXPECT_EQ(Edition.ReportANouveau("706000"), Currency());
  // Nothing in the columns: no row and the user is told.
  Edition.PeriodeBalComp = {{DatePlusNMois(3, DebutExercice()), DatePlusNMois(4, DebutExercice()) - 1}};
  EXPECT_FALSE(Edition.AfficherFeuille());
  EXPECT_EQ(Messages, V{"Aucune balance à éditer !"});
}

TEST_P(BalanceComparativeMensuelle, ValeursDeLaListeDesEditions) {
  // The whole exercise is read from BALANCE: its closing balance, of which the opening entry is taken out.
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", \"1\", 460, 0)");
  ASSERT_TRUE(Edition.ChargementTIQR());
  ASSERT_EQ(Edition.PeriodeBalComp.size(), 12u);
  EXPECT_EQ(Edition.EnteteColonne(0), " " + DateToStr(DebutExercice()) + " " + DateToStr(FinExercice()));
  EXPECT_EQ(Edition.EnteteColonne(10), "");
  EXPECT_EQ(Edition.EnteteColonne(11), "");
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_EQ(t.Apres(0, "Banque", 14), Cellules("500,00", {"-40,00"}, "460,00"));
  EXPECT_EQ(t.Apres(0, "Total Bilan", 14), Cellules("500,00", {"-40,00"}, "460,00"));
}

TEST_P(BalanceComparativeMensuelle, FichierDuTableur) {
  ASSERT_TRUE(Edition.AfficherFeuille());
  const std::string fichier = Edition.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets(std::istreambuf_iterator<char>(f), {});
  const std::string attendu =
      "Edition de la balance comparative\r\n"
      "N\xB0 Compte;Intitul\xE9; \xC0 nouveau; " +
      DateToStr(DebutExercice()) + " " + DateToStr(DatePlusNMois(1, DebutExercice()) - 1) + "; " + DateToStr(DatePlusNMois(1, DebutExercice())) +
      " " + DateToStr(DatePlusNMois(2, DebutExercice()) - 1) +
      ";Totalisation\r\n"
      "CDUPONT;Dupont;0,00;100,00;0,00;100,00\r\n"
      ";Total Clients;0;100;0;100\r\n"
      "101000;Capital;-500,00;0,00;0,00;-500,00\r\n"
      ";Total Classe 1;-500;0;0;-500\r\n"
      "512000;Banque;500,00;0,00;-40,00;460,00\r\n"
      ";Total Classe 5;500;0;-40;460\r\n"
      "601000;Achats;0,00;0,00;40,00;40,00\r\n"
      ";Total Classe 6;0;0;40;40\r\n"
      "706000;Ventes;0,00;-100,00;0,00;-100,00\r\n"
      ";Total Classe 7;0;-100;0;-100\r\n"
      ";Total Bilan;;;-40;-40\r\n"
      ";Total Gestion;;-100;40;-60\r\n"
      ";Total Cumul\xE9;;-100;;-100\r\n";
  EXPECT_EQ(octets, attendu);
}

}  // namespace
