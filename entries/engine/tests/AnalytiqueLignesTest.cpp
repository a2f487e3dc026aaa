// Analytic rows of stored lines on a real dossier: the split of a line along a distribution key (shares
// rounded, the last one taking what remains, no row for a share of 0, the credit side kept), the amount in the
// dossier's currency, the revision marks of the section, the automatic key of an account, and the deletions
// that do nothing while the dossier keeps no analytic accounting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/UtilitairesBanque.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

using namespace kel;

namespace {

class AnalytiqueLignes : public TDossierOuvertTest {
protected:
  AnalytiqueLignes() { Parametre("PAR_NIV_ANA", 2); }

  static void Ligne(int32_t Code, double Debit, double Credit, const char* Monnaie = "E", double Taux = 1) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"OD\", 2024, 3, "
               "\"%s\")",
               Code, Monnaie));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, "
               "LE_TAUX) VALUES (%d, %d, 1, \"601000\", 12, %s, %s, %s)",
               Code, Code, KELValSQL::Double(Debit).c_str(), KELValSQL::Double(Credit).c_str(),
               KELValSQL::Double(Taux).c_str()));
  }
  static void Cle(const char* Code, bool Auto, const std::vector<std::pair<const char*, double>>& Parts) {
    Sql(Format("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"%s\", \"Clé\", %s)", Code,
               Auto ? "TRUE" : "FALSE"));
    int ordre = 0;
    for (const auto& [section, pourcentage] : Parts)
      Sql(Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) "
                 "VALUES (\"%s\", %d, \"%s\", \"\", \"\", %s)",
                 Code, ++ordre, section, KELValSQL::Double(pourcentage).c_str()));
  }
  // "N1|N2|N3|debit|credit" of the line's rows, in row order.
  static std::vector<std::string> Rangs(int32_t LeCode) {
    return Lignes(Format("SELECT ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG FROM ANALYTIQUE WHERE LE_CODE = %d "
                         "ORDER BY ANA_CODE",
                         LeCode));
  }
};

TEST_F(AnalytiqueLignes, RepartitionParCle) {
  Cle("TIERS", true, {{"A", 33.33}, {"B", 33.33}, {"C", 33.33}});
  Ligne(1, 100, 0);
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG) VALUES (1, \"OLD\", 100)");
  RepartirAnalytiqueParCle(1, "TIERS");
  EXPECT_EQ(Rangs(1), (std::vector<std::string>{"A|||33,33|", "B|||33,33|", "C|||33,34|"}));

  // A credit line gives credit rows only; a share that rounds to 0 gives no row.
  Cle("MINI", false, {{"A", 0.001}, {"B", 60}, {"C", 39.999}});
  Ligne(2, 0, 10);
  RepartirAnalytiqueParCle(2, "MINI");
  EXPECT_EQ(Rangs(2), (std::vector<std::string>{"B||||6", "C||||4"}));

  // A key without rows: the whole amount, no section.
  Ligne(3, 0, 42.5);
  RepartirAnalytiqueParCle(3, "VIDE");
  EXPECT_EQ(Rangs(3), std::vector<std::string>{"||||42,5"});
}

TEST_F(AnalytiqueLignes, AjoutEnMonnaieDuDossierEtMarquesDeRevision) {
  Ligne(1, 0, 20, "D", 1.5);
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_SUPERV) VALUES (\"A\", \"B\", \"\", \"JD\")");
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_SUPERV) VALUES (\"A\", \"\", \"\", \"JD\")");
  const int32_t code = AjouterAnalytiqueLigne(true, "A", "B", Currency::DepuisDouble(20), "", 1,
                                              Currency::DepuisDouble(2), true);
  EXPECT_GT(code, 0);
  EXPECT_EQ(Lignes(Format("SELECT ANA_N1, ANA_N2, ANA_CRE_ORG, ANA_CRE_PIV, ANA_QTE, LE_CODE FROM ANALYTIQUE "
                          "WHERE ANA_CODE = %d",
                          code)),
            std::vector<std::string>{"A|B|20|30|2|1"});
  EXPECT_EQ(Lignes("SELECT SECR_N1, SECR_N2 FROM SECTION_ANA_REV"), std::vector<std::string>{"A|"});
  EXPECT_EQ(AjouterAnalytiqueLigne(false, "A", "", Currency::DepuisDouble(1), "", 1, Currency(), false), -1);
  try {
    AjouterAnalytiqueLigne(false, "A", "", Currency::DepuisDouble(1), "", 999, Currency(), false);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Ligne d'écriture 999 non trouvée !");
  }
}

// With the data module's table of revision marks open (as the importer and the dossier settings open it), a
// split takes the section's marks out of that table too: the marks it shows are those the dossier keeps, and
// the next removal of the same section finds no row already gone.
TEST_F(AnalytiqueLignes, MarquesDeRevisionRetireesDeLaTableOuverte) {
  Ligne(1, 0, 20);
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_SUPERV) VALUES (\"A\", \"B\", \"\", \"JD\")");
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_SUPERV) VALUES (\"A\", \"\", \"\", \"JD\")");
  TKELTable& marques = *Compta().TableSECTION_ANA_REV();
  if (!marques.Active()) marques.Open();
  Rafraichir(&marques);
  AjouterAnalytiqueLigne(true, "A", "B", Currency::DepuisDouble(20), "", 1, Currency(), true);
  EXPECT_EQ(Lignes("SELECT SECR_N1, SECR_N2 FROM SECTION_ANA_REV"), std::vector<std::string>{"A|"});
  EXPECT_FALSE(marques.FindKey({Variant(std::string("A")), Variant(std::string("B")), Variant(std::string())}));
  EXPECT_TRUE(marques.FindKey({Variant(std::string("A")), Variant(std::string()), Variant(std::string())}));
  EXPECT_NO_THROW(SupprimerSectionsAnaRevision("A", "B", ""));
  EXPECT_EQ(Lignes("SELECT SECR_N1, SECR_N2 FROM SECTION_ANA_REV"), std::vector<std::string>{"A|"});

  // A mark written by another connection after the table was read goes as well.
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_SUPERV) VALUES (\"C\", \"\", \"\", \"JD\")");
  AjouterAnalytiqueLigne(true, "C", "", Currency::DepuisDouble(5), "", 1, Currency(), true);
  EXPECT_EQ(Lignes("SELECT SECR_N1, SECR_N2 FROM SECTION_ANA_REV"), std::vector<std::string>{"A|"});
}

TEST_F(AnalytiqueLignes, SuppressionSeulementAvecLAnalytique) {
  for (int32_t l : {1, 2, 3}) Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1) VALUES (%d, \"A\")", l));
  Parametre("PAR_NIV_ANA", 0);
  SupprimerAnalytiqueLigne(1);
  SupprimerAnalytiqueLignes("2,3");
  SupprimerAnalytiqueLigneWeb(1);  // no web copy: nothing
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE").size(), 3u);
  Parametre("PAR_NIV_ANA", 1);
  SupprimerAnalytiqueLigne(1);
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE"), (std::vector<std::string>{"2", "3"}));
  SupprimerAnalytiqueLignes("2,3");
  EXPECT_TRUE(Lignes("SELECT LE_CODE FROM ANALYTIQUE").empty());
}

TEST_F(AnalytiqueLignes, CleAutomatiqueDuCompte) {
  Cle("AUTO", true, {{"A", 100}});
  Cle("MANU", false, {{"A", 100}});
  Sql("INSERT INTO COMPTE (CPT_CODE, CR_CODE, CPT_COL) VALUES (\"601000\", \"AUTO\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CR_CODE, CPT_COL) VALUES (\"602000\", \"MANU\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_COL) VALUES (\"603000\", FALSE)");
  EXPECT_EQ(CleRepartitionAutoCompte("601000"), "AUTO");
  EXPECT_EQ(CleRepartitionAutoCompte("602000"), "");
  EXPECT_EQ(CleRepartitionAutoCompte("603000"), "");
  EXPECT_EQ(CleRepartitionAutoCompte("999999"), "");
}

}  // namespace
