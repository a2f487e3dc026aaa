// The account-side tables mirrored in the web copies on the test run's MariaDB server (the dossier itself in
// Jet files): units, grouping codes and the accounts' payment-term plans rewritten whole in the dossier's copy
// only after a change, the commons' plans and lines in the commons' copy unless in company-access mode, texts
// holding a double quote and a backslash arriving as typed, the exact bounds; a unit transfer and the
// alternative excluding-VAT accounts' removals reaching the copy; an account of the chart added, updated and
// renamed in the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/AffectationPlanEcheance.h"
#include "accounting/Analytique.h"
#include "accounting/AutreCompteHT.h"
#include "accounting/CompteWeb.h"
#include "accounting/Regroupements.h"
#include "accounting/Unites.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

const char* const TexteDifficile = "Kilo \"gros\" \\ fin d'an";

class CopieWebTables : public TCopieWebOuverteTest {
protected:
  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
};

TEST_F(CopieWebTables, UnitesRecopieesSeulementApresUnChangement) {
  Web("INSERT INTO UNITE (UN_CODE, UN_LIB) VALUES ('OLD', 'Ancienne')");
  Sql(std::string("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
                  "(\"KG\", \"Kilo \"\"gros\"\" \\ fin d'an\", 4, 0.0001, 999999.9999, 0.5, 123456.7891)"));
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"H\", \"Heure\", 2)");
  EXPECT_FALSE(RecopierUnitesWeb(false));
  EXPECT_EQ(LireWeb("SELECT UN_CODE FROM UNITE"), std::vector<std::string>{"OLD"});
  EXPECT_TRUE(RecopierUnitesWeb(true));
  EXPECT_EQ(LireWeb("SELECT UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI FROM UNITE ORDER BY "
                    "UN_CODE"),
            (std::vector<std::string>{"H|Heure|2|NULL|NULL|NULL|NULL",
                                      std::string("KG|") + TexteDifficile + "|4|0.0001|999999.9999|0.5|123456.7891"}));
  // A second rewrite on data already there gives the same rows.
  EXPECT_TRUE(RecopierUnitesWeb(true));
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM UNITE"), std::vector<std::string>{"2"});

  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, UN_CODE) VALUES (1, \"601000\", \"KG\")");
  Web("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, UN_CODE) VALUES (1, '601000', 'KG')");
  Web("INSERT INTO HISTO_LIGNE_ECRITURE (CPT_CODE, UN_CODE) VALUES ('601000', 'KG')");
  TransfererUnite("KG", "H", true);
  EXPECT_EQ(LireWeb("SELECT UN_CODE FROM LIGNE_ECRITURE"), std::vector<std::string>{"H"});
  EXPECT_EQ(LireWeb("SELECT UN_CODE FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{"H"});
}

TEST_F(CopieWebTables, RegroupementsRecopies) {
  Web("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES ('OLD', 'Ancien')");
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"STOCKS\", \"Kilo \"\"gros\"\" \\ fin d'an\")");
  EXPECT_FALSE(RecopierRegroupementsWeb(false));
  EXPECT_TRUE(RecopierRegroupementsWeb(true));
  EXPECT_EQ(LireWeb("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT"),
            std::vector<std::string>{std::string("STOCKS|") + TexteDifficile});
}

TEST_F(CopieWebTables, PlansDEcheancesDesCommunsEtDesComptes) {
  Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
  Brute->Executer("CREATE DATABASE C_COMPTA CHARACTER SET latin1");
  auto communs = ConnexionBrute("C_COMPTA");
  communs->Executer("CREATE TABLE PLAN_ECHEANCIER (PEC_CODE VARCHAR(20), PEC_LIB VARCHAR(100))");
  communs->Executer("CREATE TABLE LIGNE_PLAN_ECHEANCIER (LPE_DECAD TINYINT, LPE_DELAIS INT, LPE_FIN_MOIS TINYINT, LPE_JOUR "
                    "INT, LPE_TAUX DOUBLE, PEC_CODE VARCHAR(20))");
  communs->Executer("INSERT INTO PLAN_ECHEANCIER VALUES ('OLD', 'Ancien')");
  Sql("INSERT INTO PLAN_ECHEANCIER (PEC_CODE, PEC_LIB) VALUES (\"P30\", \"Kilo \"\"gros\"\" \\ fin d'an\")", "DB_C_COMPTA");
  Sql("INSERT INTO LIGNE_PLAN_ECHEANCIER (PEC_CODE, LPE_DELAIS, LPE_FIN_MOIS, LPE_JOUR, LPE_TAUX, LPE_DECAD) VALUES (\"P30\", "
      "30, TRUE, 10, 33.3333, FALSE)",
      "DB_C_COMPTA");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_PEC_CODE) VALUES (\"CDUPONT\", \"C\", \"P30\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG) VALUES (\"CMARTIN\", \"C\")");
  Web("INSERT INTO COMPTE (CPT_CODE, CPT_PEC_CODE) VALUES ('CDUPONT', 'OLD'), ('CMARTIN', 'OLD'), ('CWEB', 'OLD')");
  auto lignesCommuns = [&](const std::string& Requete) {
    std::vector<std::string> r;
    for (const auto& ligne : communs->Ouvrir(Requete).Lignes) {
      std::string t;
      for (size_t i = 0; i < ligne.size(); ++i) t += (i ? "|" : "") + ligne[i].value_or("NULL");
      r.push_back(t);
    }
    return r;
  };

  // Company-access mode (the fixture's): the commons stay, the accounts' plans follow the dossier.
  bool commun = false;
  EXPECT_FALSE(SynchroniserPlansEcheanceWeb(false, commun));
  EXPECT_TRUE(SynchroniserPlansEcheanceWeb(true, commun));
  EXPECT_FALSE(commun);
  EXPECT_EQ(lignesCommuns("SELECT PEC_CODE FROM PLAN_ECHEANCIER"), std::vector<std::string>{"OLD"});
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, CPT_PEC_CODE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|P30", "CMARTIN|NULL", "CWEB|OLD"}));

  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_TRUE(SynchroniserPlansEcheanceWeb(true, commun));
  EXPECT_TRUE(commun);
  EXPECT_EQ(lignesCommuns("SELECT PEC_CODE, PEC_LIB FROM PLAN_ECHEANCIER"),
            std::vector<std::string>{std::string("P30|") + TexteDifficile});
  EXPECT_EQ(lignesCommuns("SELECT PEC_CODE, LPE_DELAIS, LPE_FIN_MOIS, LPE_JOUR, LPE_TAUX, LPE_DECAD FROM LIGNE_PLAN_ECHEANCIER"),
            std::vector<std::string>{"P30|30|1|10|33.3333|0"});
  DataModuleBDDCommun().SetModeAccesClient(true);
  Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
}

TEST_F(CopieWebTables, ComptesHTRetiresDeLaCopie) {
  Web("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE) VALUES ('FDUPONT', '606'), ('FDUPONT', '622'), ('FAUTRE', '606')");
  SupprimerCompteHTWeb("FDUPONT", "606");
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, ACH_CPT_CODE FROM AUTRE_COMPTE_HT ORDER BY CPT_CODE, ACH_CPT_CODE"),
            (std::vector<std::string>{"FAUTRE|606", "FDUPONT|622"}));
  ReinitialiserComptesHT("FDUPONT");
  EXPECT_EQ(LireWeb("SELECT CPT_CODE FROM AUTRE_COMPTE_HT"), std::vector<std::string>{"FAUTRE"});
}

// ---- Accounts ----------------------------------------------------------------------------------------------

TEST_F(CopieWebTables, CompteAjouteModifieEtRenomme) {
  Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_LETTRABLE, CPT_HT_AUTO, CPT_INTRA_COMM) "
                  "VALUES (\"FDUPONT\", \"Kilo \"\"gros\"\" \\ fin d'an\", \"F\", FALSE, \"O\", FALSE, TRUE)"));
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"FDUPONT\", \"607000\", 2, 1)");
  TKELTable& comptes = *Compta().TableCOMPTE();
  Rafraichir(&comptes);
  Web("INSERT INTO AUTRE_COMPTE_HT (cpt_code, ach_cpt_code, ach_frequence, ach_ordre) VALUES ('FDUPONT', 'OLD', 9, 9)");
  SynchroniserCompteWeb({true, "FDUPONT", "", false});
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE, CPT_COL, CPT_ACT, CPT_HT_AUTO, CPT_INTRA_COMM FROM COMPTE"),
            std::vector<std::string>{std::string("FDUPONT|F|") + TexteDifficile + "|O|0|N|0|1"});
  // The alternative accounts replace the copy's (the account offers them in its own order).
  EXPECT_EQ(LireWeb("SELECT cpt_code, ach_cpt_code, ach_frequence, ach_ordre FROM AUTRE_COMPTE_HT"),
            std::vector<std::string>{"FDUPONT|607000|2|1"});
  // A second creation finds it there: a warning, nothing written twice.
  Messages.clear();
  SynchroniserCompteWeb({true, "FDUPONT", "", false});
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Synchro web : Le Compte \"FDUPONT\" existe déjà!");
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"1"});

  // The label changed: one update keyed on the unchanged code.
  Sql("UPDATE COMPTE SET CPT_LIB = \"Dupont\" WHERE CPT_CODE = \"FDUPONT\"");
  Rafraichir(&comptes);
  SynchroniserCompteWeb({false, "FDUPONT", "FDUPONT", true});
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, CPT_LIB FROM COMPTE"), std::vector<std::string>{"FDUPONT|Dupont"});
  // Nothing changed: nothing sent.
  Web("UPDATE COMPTE SET CPT_LIB = 'Web'");
  SynchroniserCompteWeb({false, "FDUPONT", "FDUPONT", false});
  EXPECT_EQ(LireWeb("SELECT CPT_LIB FROM COMPTE"), std::vector<std::string>{"Web"});

  // Renamed: the update on the old code, then every table on the new one.
  Web("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE) VALUES (1, 'FDUPONT')");
  Web("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES ('FDUPONT', 'Dupont')");
  Web("INSERT INTO BALANCE (CPT_CODE) VALUES ('FDUPONT')");
  Sql("UPDATE COMPTE SET CPT_CODE = \"FDURAND\" WHERE CPT_CODE = \"FDUPONT\"");
  Sql("UPDATE AUTRE_COMPTE_HT SET CPT_CODE = \"FDURAND\"");
  Rafraichir(&comptes);
  Messages.clear();
  SynchroniserCompteWeb({false, "FDURAND", "FDUPONT", false});
  EXPECT_TRUE(Messages.empty()) << Messages.back();
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, CPT_LIB FROM COMPTE"), std::vector<std::string>{"FDURAND|Dupont"});
  for (const char* t : {"LIGNE_ECRITURE", "TIERS", "BALANCE", "AUTRE_COMPTE_HT"})
    EXPECT_EQ(LireWeb(std::string("SELECT DISTINCT CPT_CODE FROM ") + t), std::vector<std::string>{"FDURAND"}) << t;

  // The module's table lacks the account being modified: the error reaches the caller.
  try {
    SynchroniserCompteWeb({false, "FABSENT", "FABSENT", true});
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Synchro web : Compte \"FABSENT\" non trouvé !");
  }
  try {
    AjouterCompteWeb(comptes, "FABSENT");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Ajout de compte web: Compte \"FABSENT\" non trouvé !");
  }
  // A failed insert is a warning only.
  Web("DROP TABLE COMPTE");
  Messages.clear();
  AjouterCompteWeb(comptes, "FDURAND");
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back().rfind("Erreur lors de l'ajout du compte web !\r\n\r\n", 0), 0u) << Messages.back();
}

// A line's split copied to the web copy: the web line named by its local code loses its rows and takes the
// local ones, in their order; a section created on request reaches the copy too.
TEST_F(CopieWebTables, RepartitionAnalytiqueEtSectionsRecopiees) {
  Parametre("PAR_NIV_ANA", 1);
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_DEB_PIV, ANA_QTE) VALUES (7, \"A\", "
      "\"\", \"\", 60, 60, 1.5)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_DEB_PIV, ANA_QTE) VALUES (7, \"B\", "
      "\"\", \"\", 40, 40, 0)");
  Web("INSERT INTO LIGNE_ECRITURE (le_code, le_code_mdb, ECR_CODE, CPT_CODE) VALUES (31, 7, 1, '601000')");
  Web("INSERT INTO ANALYTIQUE (le_code, ana_n1, ana_deb_org) VALUES (31, 'OLD', 100)");
  SynchroniserAnalytiqueWeb(7);
  EXPECT_EQ(LireWeb("SELECT le_code, ana_n1, ana_deb_org, ana_deb_piv, ana_qte FROM ANALYTIQUE ORDER BY ana_code"),
            (std::vector<std::string>{"31|A|60|60|1.5", "31|B|40|40|0"}));
  // A line the copy does not have: nothing.
  SynchroniserAnalytiqueWeb(8);
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"2"});

  const TSaisieTexte saisir = [](const std::string&, const std::string&, std::string& Valeur) {
    Valeur = "Atelier";
    return true;
  };
  EXPECT_TRUE(DemanderCreationSectionsAna("ATE", "", "", saisir));
  EXPECT_EQ(LireWeb("SELECT SEC_N1, SEC_LIB FROM SECTION_ANA"), std::vector<std::string>{"ATE|Atelier"});
}

}  // namespace
}  // namespace kel
