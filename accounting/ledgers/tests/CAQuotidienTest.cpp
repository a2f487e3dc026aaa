// The daily turnover on a small dossier, on the stores of each program: accounts "70" only, credit minus debit,
// a negative day, the running totals from the first day with sales to the month's end, a non-leap February
// without days 29 to 31, an empty month, a wrong month text, and the month's print on one page.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/CAQuotidien.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class CAQuotidien : public TDossierOuvertMagasinTest {
protected:
  CAQuotidien() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"ECRITURE", "LIGNE_ECRITURE"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"VE\", 2023, 2, \"E\")");
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (2, \"OD\", 2023, 3, \"E\")");
    // entry, day, account, debit, credit
    for (const auto& [ecr, jour, cpt, d, c] : {std::tuple{1, 3, "706000", 0, 100}, {1, 3, "411000", 100, 0}, {1, 3, "701000", 0, 20},
                                               {1, 7, "706000", 0, 50}, {1, 9, "709000", 30, 0}, {1, 5, "607000", 0, 999}, {2, 1, "706000", 0, 5}})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, \"%s\", %d, %d, %d)", ecr, cpt, jour, d, c));
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static V Jours(const TCAQuotidien& r) {
    V v;
    for (const auto& j : r.Jours) v.push_back(j ? KELFormater::Nombre(*j, ktcMonnetaire) : "-");
    return v;
  }
  V Messages;
};

KEL_INSTANCIER_MAGASINS(CAQuotidien);

TEST_P(CAQuotidien, JoursEtCumuls) {
  const TCAQuotidien plain = CalculerCAQuotidien(2, 2023, false);
  EXPECT_EQ(plain.NbJours, 28);
  V attendu(31, "-");
  attendu[2] = "120,00", attendu[6] = "50,00", attendu[8] = "-30,00";
  EXPECT_EQ(Jours(plain), attendu);
  EXPECT_EQ(KELFormater::Nombre(plain.Total, ktcMonnetaire), "140,00");
  // Cumulated: empty before the 3rd, then the running total up to the 28th; nothing after it.
  const V cumul = Jours(CalculerCAQuotidien(2, 2023, true));
  EXPECT_EQ(V(cumul.begin(), cumul.begin() + 10), (V{"-", "-", "120,00", "120,00", "120,00", "120,00", "170,00", "170,00", "140,00", "140,00"}));
  EXPECT_EQ(cumul[27], "140,00");
  EXPECT_EQ(V(cumul.begin() + 28, cumul.end()), (V{"-", "-", "-"}));
  // A month without sales lines.
  const TCAQuotidien vide = CalculerCAQuotidien(4, 2023, true);
  EXPECT_FALSE(vide.Lignes);
  EXPECT_EQ(Jours(vide), V(31, "-"));
}

TEST_P(CAQuotidien, Edition) {
  int m = 0, a = 0;
  for (const char* faux : {"13/2023", "  /    ", "2/2023", "02-2023"}) EXPECT_FALSE(LireMoisCA(faux, m, a)) << faux;
  ASSERT_TRUE(LireMoisCA("02/2023", m, a));
  EXPECT_EQ(m * 10000 + a, 22023);
  TEditionCAQuotidien e;
  e.MoisAnnee = "04/2023";
  EXPECT_FALSE(e.PreparerEdition());
  e.MoisAnnee = "13/2023";
  EXPECT_FALSE(e.PreparerEdition());
  EXPECT_EQ(Messages, (V{"Il n'y a aucune donnée à éditer !", "Veuillez saisir une date correcte (MM/AAAA) !"}));
  e.MoisAnnee = "02/2023";
  ASSERT_TRUE(e.PreparerEdition());
  test::TTextesEdition t;
  TQRPageList pages;
  e.QuickRep().Preparer(pages, &t);
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_TRUE(t.Contient(0, "Edition du CA quotidien au 02/2023"));
  EXPECT_EQ(t.Apres(0, "3", 2), (V{"120,00", "120,00"}));
  EXPECT_EQ(t.Apres(0, "4", 2), (V{"", "120,00"}));  // no sales, the running total
  EXPECT_EQ(t.Apres(0, "TOTAL", 1), V{"140,00"});
  EXPECT_TRUE(t.Contient(0, "28"));
  EXPECT_FALSE(t.Contient(0, "29"));
}

}  // namespace
