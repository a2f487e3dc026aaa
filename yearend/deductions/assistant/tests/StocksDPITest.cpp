// The DPI stock follow-up on a real dossier (exercise 2024; Jet files and SQLite engine): the eleven rows made at
// the opening and kept at a second one, the allocations the opening drops, a row of another index taken back
// or refused; the totals ignoring allocations six years apart; the fate of the N-5 DPI as a table; the
// entries' refusals and the shared stock of the neighbouring exercise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/deductions/assistant/StocksDPI.h"

namespace kel {
namespace {

Currency E(double v) { return Currency::DepuisDouble(v); }

class TStocksDPITest : public TDossierOuvertMagasinTest {
protected:
  TStocksDPITest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Periodes[0] = TPeriode{DebutExercice(), FinExercice()};
    for (int32_t i = 1; i < 5; ++i) Periodes[static_cast<size_t>(i)] = TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); }
  static int32_t Code(int32_t Indice) {
    return std::stoi(Lignes(Format("SELECT DS_CODE FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = %d", Indice)).at(0));
  }
  static void Affecter(int32_t Dsu, int32_t Indice, int32_t IndiceAncien, double Montant) {
    Sql(Format("INSERT INTO DPI_STOCK_UTIL (DSU_CODE, DS_CODE, DS_CODE_UTIL, DSU_UTIL) VALUES (%d, %d, %d, %s)", Dsu, Code(Indice),
               Code(IndiceAncien), std::to_string(Montant)));
  }
  TPeriodes Periodes{};
  TSuiviDPIStock s;
};

TEST_P(TStocksDPITest, OuvertureEtLignesDesExercices) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> attendu;
  for (int32_t i = 0; i <= 10; ++i) attendu.push_back(Format("%d|12|%d", 2024 - i, i));
  for (int passe = 0; passe < 2; ++passe) {
    s.Ouvrir(Periodes);
    EXPECT_EQ(Lignes("SELECT DS_ANNEE, DS_MOIS, DS_INDICE_EXERCICE FROM DPI_STOCK ORDER BY DS_INDICE_EXERCICE"), attendu) << passe;
  }
  EXPECT_EQ(s.AnneeN, 2024);
  EXPECT_FALSE(s.DossierComporteDPIStock());
  // Allocations of 0, in the wrong direction, and a sound one; an undated row older than N.
  Affecter(1, 0, 2, 0);
  Affecter(2, 3, 1, 50);
  Affecter(3, 1, 3, 70);
  Sql("UPDATE DPI_STOCK SET DS_ANNEE = NULL, DS_MOIS = NULL, DS_MT_STK_FIN = 5 WHERE DS_INDICE_EXERCICE = 9");
  Affecter(4, 8, 9, 10);
  s.Ouvrir(Periodes);
  EXPECT_EQ(Lignes("SELECT DSU_CODE, DSU_UTIL FROM DPI_STOCK_UTIL"), std::vector<std::string>{"3|70"});
  // (the allocation to it from N-8 with it)
  EXPECT_EQ(Lignes("SELECT DS_ANNEE, DS_MT_STK_FIN FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 9"), std::vector<std::string>{"2015|"});
  EXPECT_FALSE(s.DossierComporteDPIStock());
  Sql("UPDATE DPI_STOCK SET DS_PART_DPI_STOCK = 10 WHERE DS_INDICE_EXERCICE = 3");
  EXPECT_TRUE(s.DossierComporteDPIStock());
  // The year and month of N under another index, used by no allocation: deleted, the N row keeps its own.
  Sql("UPDATE DPI_STOCK SET DS_ANNEE = 2023, DS_MOIS = 12 WHERE DS_INDICE_EXERCICE = 0");
  Sql("UPDATE DPI_STOCK SET DS_ANNEE = 2024, DS_MOIS = 12 WHERE DS_INDICE_EXERCICE = 10");
  s.Ouvrir(Periodes);
  EXPECT_EQ(Lignes("SELECT DS_ANNEE, DS_MOIS, DS_INDICE_EXERCICE FROM DPI_STOCK ORDER BY DS_INDICE_EXERCICE"), attendu);
  // ... used by an allocation: the opening stops and nothing of it is kept.
  Sql("UPDATE DPI_STOCK SET DS_ANNEE = 2024, DS_MOIS = 12 WHERE DS_INDICE_EXERCICE = 3");
  Sql("UPDATE DPI_STOCK SET DS_ANNEE = 2000 WHERE DS_INDICE_EXERCICE = 0");
  Affecter(5, 0, 3, 0);
  try {
    s.Ouvrir(Periodes);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Un problème de non correspondance entre les informations année/mois et l'indice d'exercice a été "
                           "rencontré. (0 -> 3)");
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_STOCK_UTIL"), std::vector<std::string>{"2"});
}

TEST_P(TStocksDPITest, TotauxEtSortDeLaDPINMoins5) {
  ASSERT_TRUE(Ouvert());
  s.Ouvrir(Periodes);
  // Allocations to N from N-5 and from N-6 (six years apart: ignored), to N-1 from N-5.
  Affecter(1, 0, 5, 300);
  Affecter(2, 0, 6, 400);
  Affecter(3, 1, 5, 200);
  EXPECT_EQ(s.MontantAffecte(Code(0)), E(300));
  EXPECT_EQ(s.MontantUtilise(Code(5), -1), E(500));
  EXPECT_EQ(s.MontantUtilise(Code(5), 0), E(200));
  EXPECT_EQ(s.MontantUtilise(Code(6), -1), Currency());
  Sql("DELETE FROM DPI_STOCK_UTIL");
  // VC(N) = variation of N + VC of N-1 - acquired DPI of N-6, against the DPI of N-5.
  const struct {
    double Debut, Fin, VCNm1, AcqNm6, DPI;
    double Acquise, Partielle, Totale;
    const char* Message;
  } cas[] = {
      {1000, 1600, 500, 100, 1000, 1000, 0, 0, "acquise en totalité pour son montant de 1 000,00"},
      {1000, 1300, 0, 0, 1000, 0, 700, 0, "à réintégrer partiellement pour un montant de 700,00"},
      {1000, 800, 0, 0, 1000, 0, 0, 1000, "à réintégrer en totalité pour son montant de 1 000,00"},
      {1000, 1000, 0, 0, 0, 0, 0, 0, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Message);
    Sql(Format("UPDATE DPI_STOCK SET DS_MT_STK_DEB = %s, DS_MT_STK_FIN = %s WHERE DS_INDICE_EXERCICE = 0",
               std::to_string(c.Debut), std::to_string(c.Fin)));
    EXPECT_EQ(s.ModifierVariationCumuleeNm1(std::to_string(static_cast<int>(c.VCNm1))), "");
    EXPECT_EQ(s.ModifierDPIAcquiseNm6(std::to_string(static_cast<int>(c.AcqNm6))), "");
    EXPECT_EQ(s.ModifierDPIStock(5, std::to_string(static_cast<int>(c.DPI))), "");
    const TReintegrationDPIStock r = s.CalculerReintegration();
    EXPECT_EQ(r.AnneeNMoins5, 2019);
    EXPECT_EQ(r.VariationCumulee, E(c.Fin - c.Debut + c.VCNm1 - c.AcqNm6));
    EXPECT_EQ((std::vector<Currency>{r.Acquise, r.Partielle, r.Totale}), (std::vector<Currency>{E(c.Acquise), E(c.Partielle), E(c.Totale)}));
    EXPECT_EQ(r.MessageVisible(), c.Message[0] != '\0');
    if (c.Message[0] != '\0') EXPECT_NE(r.Message.find(std::string("La DPI de l'exercice N-5 (2019) est ") + c.Message), std::string::npos) << r.Message;
    EXPECT_EQ(Lignes("SELECT DS_MT_DPI_ACQ, DS_MT_DPI_REINT_PAR, DS_MT_DPI_REINT_TOT FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 5"),
              std::vector<std::string>{Format("%d|%d|%d", static_cast<int>(c.Acquise), static_cast<int>(c.Partielle),
                                              static_cast<int>(c.Totale))});
    EXPECT_EQ(Lignes("SELECT DS_MT_VAR_CUM FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0"),
              std::vector<std::string>{std::to_string(static_cast<int>(c.Fin - c.Debut + c.VCNm1 - c.AcqNm6))});
  }
}

TEST_P(TStocksDPITest, SaisiesEtRefus) {
  ASSERT_TRUE(Ouvert());
  s.Ouvrir(Periodes);
  // Typed amounts: decimals count as 0, spaces dropped, negatives refused where they must be, the maximum.
  Currency v;
  EXPECT_EQ(TSuiviDPIStock::ControlerMontantSaisi("1 500", true, v), "");
  EXPECT_EQ(v, E(1500));
  EXPECT_EQ(TSuiviDPIStock::ControlerMontantSaisi("-20", true, v), "Le montant saisi ne peut être négatif.");
  EXPECT_EQ(TSuiviDPIStock::ControlerMontantSaisi("-20", false, v), "");
  EXPECT_EQ(TSuiviDPIStock::ControlerMontantSaisi("184467440737096", true, v).rfind("Le montant saisi ne peut excéder 184 467 440 737 095,00", 0), 0u);
  EXPECT_EQ(s.ModifierStock(1, false, "1000"), "");
  EXPECT_EQ(s.ModifierStock(1, false, "1200,50"), "");
  const auto stocks = [](int32_t i) {
    return Lignes(Format("SELECT DS_MT_STK_DEB, DS_MT_STK_FIN FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = %d", i)).at(0);
  };
  EXPECT_EQ(stocks(1), "|0");
  // An end stock is the next exercise's start stock.
  EXPECT_EQ(s.ModifierStock(1, false, "800"), "");
  EXPECT_EQ(stocks(1), "|800");
  EXPECT_EQ(stocks(0), "800|");
  EXPECT_EQ(s.ModifierStock(0, false, "1500"), "");
  // N's variation of 700 taken from the N-2 DPI of 500: the allocation above the variation, a balance below 0.
  EXPECT_EQ(s.ModifierDPIStock(2, "500"), "");
  EXPECT_EQ(s.ModifierMontantAffecte(0, 2, "900"), "Le nouveau montant affecté (900,00) ne peut excéder le montant de la variation (700,00).");
  EXPECT_EQ(s.ModifierMontantAffecte(0, 2, "600"),
            "Le montant saisi conduit à un solde négatif de la DPI au titre de l'exercice 2022 (-100,00) à la fin de l'exercice "
            "en cours (fin 2024). Veuillez modifier votre saisie.");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_STOCK_UTIL"), std::vector<std::string>{"0"});
  EXPECT_EQ(s.ModifierMontantAffecte(0, 2, "400"), "");
  EXPECT_EQ(s.MontantAffecte(Code(0)), E(400));
  // The DPI below its uses, the stocks below the allocated amount: refused, nothing changed.
  EXPECT_EQ(s.ModifierDPIStock(2, "300"), "Le montant saisi dépasse le total des utisations ultérieures de DPI pour l'exercice 2022 (-100,00).");
  EXPECT_EQ(s.ModifierStock(0, false, "1100"), "La nouvelle variation (300,00) ne peut être inférieure au montant affecté (400,00).");
  EXPECT_EQ(s.ModifierStock(1, false, "1300"),
            "La nouvelle variation de l'exercice 2024 (200,00) ne peut être inférieure à son montant affecté (400,00).");
  EXPECT_EQ(stocks(0), "800|1500");
  EXPECT_EQ(Lignes("SELECT DS_PART_DPI_STOCK FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 2"), std::vector<std::string>{"500"});
  // The allocation edited in place, then of 0: gone at the next opening.
  EXPECT_EQ(s.ModifierMontantAffecte(0, 2, "0"), "");
  EXPECT_EQ(Lignes("SELECT DSU_UTIL FROM DPI_STOCK_UTIL"), std::vector<std::string>{"0"});
  s.Ouvrir(Periodes);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_STOCK_UTIL"), std::vector<std::string>{"0"});
}

KEL_INSTANCIER_MAGASINS(TStocksDPITest);

}  // namespace
}  // namespace kel
