// The balance and general-ledger control on an open dossier held on each store (the Jet files, the SQLite
// engine over the same files, and the MariaDB server of the test run in the program on the
// server, where the totals take their server form): the order of the verdicts and the
// rounding to the cent, the correction with and without another user in the dossier, the background control
// joined with its correction, the cached exercise result, and the SIREN check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class ControleBalanceGL : public TDossierOuvertMagasinTest {
protected:
  ControleBalanceGL() {
    if (!Ouvert()) return;
    for (const char* compte : {"401000", "512000", "601000", "706000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", compte));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  }

  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  // One entry of two lines dated Jour/Mois/Annee: Debit on 601000, Credit on 401000 (amounts as SQL numbers).
  void Ecriture(int Annee, int Mois, int Jour, const std::string& Debit, const std::string& Credit) {
    ++NumEcriture;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"OD\", %d, %d)",
               NumEcriture, Annee, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, 1, \"601000\", %d, %s, 0)",
               NumEcriture, Jour, Debit));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, 2, \"401000\", %d, 0, %s)",
               NumEcriture, Jour, Credit));
  }
  // A BALANCE row with its N and N+1 amounts (SQL numbers).
  static void Balance(const std::string& Compte, const std::string& DebN, const std::string& CreN,
                      const std::string& DebNp1 = "0", const std::string& CreNp1 = "0") {
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, "
               "BAL_DEB_N_REV, BAL_CRE_N_REV, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV) "
               "VALUES (\"%s\", \"G\", %s, %s, %s, %s, 0, 0, 0, 0)",
               Compte, DebN, CreN, DebNp1, CreNp1));
  }
  // Another process has the dossier open (its session refreshed just now).
  static void AutreUtilisateur() {
    Sql("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE, UTI_MODULE) VALUES (\"AUTRE@poste¤1\", " +
        QuotedStr(FormatDateTime("yyyy-mm-dd hh:nn:ss", Now())) + ", 0)");
  }
  static std::vector<std::string> LignesBalance() {
    return LignesRequete("SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE ORDER BY CPT_CODE");
  }

  int NumEcriture = 0;
};

// ---- Verdicts -----------------------------------------------------------------------------------------------

TEST_P(ControleBalanceGL, VerdictsDansLOrdreEtArrondisAuCentime) {
  struct TCas {
    const char* Nom;
    std::vector<std::vector<std::string>> Ecritures;  // year, month, day, debit, credit
    std::vector<std::vector<std::string>> Balance;    // account, DEB_N, CRE_N, DEB_NP1, CRE_NP1
    TResultatControleBalanceGL Attendu;
    bool BalanceEquilibree;
    bool GLEquilibre;
  };
  const std::vector<TCas> cas = {
      {"accord", {{"2024", "3", "15", "100", "100"}}, {{"601000", "100", "0", "0", "0"}, {"401000", "0", "100", "0", "0"}},
       trbgOK, true, true},
      // Checked before anything else, even with a balance unbalanced too.
      {"grand-livre", {{"2024", "3", "15", "100", "99.99"}}, {{"601000", "100", "0", "5", "0"}},
       trgbGLDesequilibre, false, false},
      // Balanced for EstBalanceEquilibree (the N+1 gap cancels the N gap), not for the control.
      {"N compense par N+1", {}, {{"601000", "100.01", "0", "50", "0"}, {"401000", "0", "100", "0", "50.01"}},
       trbgBalanceDesequilibreeSurN, true, true},
      {"N+1", {}, {{"601000", "0", "0", "10", "0"}}, trbgBalanceDesequilibreeSurNp1, false, true},
      {"differente", {{"2024", "3", "15", "100", "100"}}, {{"601000", "200", "0"}, {"401000", "0", "200"}},
       trbgBalanceEtGlDifferent, true, true},
      // Three decimals: each amount rounded to the cent before it is compared.
      {"trois decimales", {{"2024", "3", "15", "100.003", "99.996"}},
       {{"601000", "100.001", "0", "0", "0"}, {"401000", "0", "100.004", "0", "0"}}, trbgOK, true, true},
      // The ledger stops at the end of exercise N (31/12/2024); N+1 lines are not part of it.
      {"ledger N seulement", {{"2024", "12", "31", "100", "100"}, {"2025", "1", "1", "7", "0"}},
       {{"601000", "100", "0", "7", "0"}, {"401000", "0", "100", "0", "7"}}, trbgOK, true, true},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE * FROM LIGNE_ECRITURE");
    Sql("DELETE * FROM ECRITURE");
    Sql("DELETE * FROM BALANCE");
    for (const auto& e : c.Ecritures) Ecriture(std::stoi(e[0]), std::stoi(e[1]), std::stoi(e[2]), e[3], e[4]);
    for (const auto& b : c.Balance) Balance(b[0], b[1], b[2], b.size() > 3 ? b[3] : "0", b.size() > 4 ? b[4] : "0");
    const TResultatControleBalanceGL resultat = KELControleBalanceGL::ControlerSoldeBalanceEtGL("DB_D_COMPTA");
    EXPECT_EQ(KELControleBalanceGL::ObtenirTexteErreur(resultat), KELControleBalanceGL::ObtenirTexteErreur(c.Attendu));
    EXPECT_EQ(KELControleBalanceGL::EstBalanceEquilibree(), c.BalanceEquilibree);
    EXPECT_EQ(KELControleBalanceGL::EstGLEquilibre(), c.GLEquilibre);
  }
  EXPECT_THROW(KELControleBalanceGL::ControlerSoldeBalanceEtGL("DB_INCONNUE"), std::exception);
}

// ---- Correction ---------------------------------------------------------------------------------------------

TEST_P(ControleBalanceGL, CorrectionSeulOuAvecUnAutreUtilisateur) {
  const std::string msgGL =
      "Votre grand-livre n'est pas équilibré. Veuillez lancer une analyse afin de corriger le déséquilibre.";
  const std::string msgBalance =
      "Votre balance n'est pas équilibrée. Veuillez lancer une analyse afin de corriger le déséquilibre.";
  const std::string msgDifference =
      "Il existe une différence entre la balance et le grand livre. Veuillez lancer une analyse afin de corriger le "
      "déséquilibre.";
  const std::vector<std::string> reconstruite = {"401000|0|100", "601000|100|0"};
  const std::string msgRecalcul = "La balance a été recalculée à partir des écritures.";
  struct TCas {
    const char* Nom;
    bool Autre;
    std::vector<std::vector<std::string>> Balance;
    bool Attendu;
    std::vector<std::string> MessagesAttendus;
    bool Reconstruite;
  };
  const std::vector<TCas> cas = {
      {"accord", false, {{"601000", "100", "0"}, {"401000", "0", "100"}}, true, {}, true},
      {"desequilibree seul", false, {{"601000", "100", "0"}, {"401000", "0", "90"}}, true, {msgRecalcul}, true},
      {"differente seul", false, {{"601000", "80", "0"}, {"401000", "0", "80"}}, true, {msgRecalcul}, true},
      {"desequilibree avec un autre", true, {{"601000", "100", "0"}, {"401000", "0", "90"}}, false, {msgBalance}, false},
      {"differente avec un autre", true, {{"601000", "80", "0"}, {"401000", "0", "80"}}, false, {msgDifference}, false},
  };
  Ecriture(2024, 3, 15, "100", "100");
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE * FROM BALANCE");
    Sql("DELETE * FROM UTILISATEUR WHERE UTI_CODE LIKE \"AUTRE*\"");
    if (c.Autre) AutreUtilisateur();
    std::vector<std::string> avant;
    for (const auto& b : c.Balance) Balance(b[0], b[1], b[2]);
    avant = LignesBalance();
    Messages.clear();
    EXPECT_EQ(KELControleBalanceGL::CorrigerDesequilibre(), c.Attendu);
    EXPECT_EQ(Messages, c.MessagesAttendus);
    EXPECT_EQ(LignesBalance(), c.Reconstruite ? reconstruite : avant);
  }

  // With another user in the dossier an unbalanced ledger is left to the analysis.
  Ecriture(2024, 4, 1, "5", "4");
  Messages.clear();
  EXPECT_FALSE(KELControleBalanceGL::CorrigerDesequilibre());
  EXPECT_EQ(Messages, std::vector<std::string>{msgGL});
  EXPECT_TRUE(LignesRequete("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '471'").empty());
}

// What a run cut short leaves (an entry with its header and one line stored, another of N+1 with one line,
// an empty balance) is found at the dossier's opening; alone in the dossier, the correction completes each
// entry on the waiting account, rebuilds the balance and says both, and a second pass has nothing to do.
TEST_P(ControleBalanceGL, EcrituresInterrompuesCompleteesALOuvertureSuivante) {
  Ecriture(2024, 3, 15, "100", "100");
  const auto ligneSeule = [&](int Annee, int Mois, int Jour, const char* Compte, const char* Debit,
                              const char* Credit) {
    ++NumEcriture;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"OD\", %d, %d)",
               NumEcriture, Annee, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, "
               "LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, 1, \"%s\", %d, %s, %s, %s, %s)",
               NumEcriture, Compte, Jour, Debit, Credit, Debit, Credit));
  };
  ligneSeule(2024, 5, 20, "601000", "40", "0");
  ligneSeule(2025, 2, 3, "401000", "0", "7.5");
  Sql("DELETE * FROM BALANCE");
  EXPECT_FALSE(DataModuleBDDCompta().DesequilibreBalanceOuverture);

  // The opening finds the ledger unbalanced; a balanced dossier (checked last) opens without the flag.
  FermerDossierGeneral({aCompta}, false);
  OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
  ASSERT_TRUE(DataModuleBDDCompta().DossierOuvert());
  EXPECT_TRUE(DataModuleBDDCompta().DesequilibreBalanceOuverture);

  Messages.clear();
  EXPECT_TRUE(KELControleBalanceGL::CorrigerDesequilibre());
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0].substr(0, Messages[0].find("\r\n")),
            "2 écriture(s) déséquilibrée(s) complétée(s) par une ligne \"Rééquilibrage d'écriture\" sur le compte 471 :");
  EXPECT_NE(Messages[0].find("\r\n- écriture n°2 du journal \"OD\" de 05/2024 : "), std::string::npos) << Messages[0];
  EXPECT_NE(Messages[0].find(" au crédit\r\n- écriture n°3 du journal \"OD\" de 02/2025 : "), std::string::npos)
      << Messages[0];
  EXPECT_TRUE(Messages[0].ends_with(" au débit")) << Messages[0];
  EXPECT_EQ(Messages[1], "La balance a été recalculée à partir des écritures.");
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
                          "LE_CRE_PIV FROM LIGNE_ECRITURE WHERE CPT_CODE = '471' ORDER BY ECR_CODE"),
            (std::vector<std::string>{"2|2|20|471|Rééquilibrage d'écriture|0|40|0|40",
                                      "3|2|3|471|Rééquilibrage d'écriture|7,5|0|7,5|0"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '471'"),
            std::vector<std::string>{"Compte d'attente"});
  EXPECT_EQ(KELControleBalanceGL::ControlerSoldeBalanceEtGL("DB_D_COMPTA"), trbgOK);
  EXPECT_EQ(LignesBalance(), (std::vector<std::string>{"401000|0|100", "471|0|40", "601000|140|0"}));
  EXPECT_EQ(LignesRequete("SELECT SUM(BAL_DEB_NP1) - SUM(BAL_CRE_NP1) FROM BALANCE"), std::vector<std::string>{"0"});

  Messages.clear();
  EXPECT_TRUE(KELControleBalanceGL::CorrigerDesequilibre());
  EXPECT_TRUE(Messages.empty());
  FermerDossierGeneral({aCompta}, false);
  OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
  EXPECT_FALSE(DataModuleBDDCompta().DesequilibreBalanceOuverture);
}

// ---- Background control ---------------------------------------------------------------------------------------

TEST_P(ControleBalanceGL, ControleEnFondAttenduPuisCorrige) {
  Ecriture(2024, 3, 15, "100", "100");
  Balance("601000", "100", "0");
  Balance("401000", "0", "90");

  // Without the opening's flag nothing starts.
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
  EXPECT_FALSE(KELControleBalanceGL::ControleEnCours());

  DataModuleBDDCompta().DesequilibreBalanceOuverture = true;
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
  EXPECT_TRUE(KELControleBalanceGL::ControleEnCours());
  // A second start waits for the first and its correction, then starts again on the rebuilt balance.
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
  KELControleBalanceGL::AttendreControle();
  EXPECT_FALSE(KELControleBalanceGL::ControleEnCours());
  EXPECT_EQ(LignesBalance(), (std::vector<std::string>{"401000|0|100", "601000|100|0"}));
  EXPECT_EQ(Messages, std::vector<std::string>{"La balance a été recalculée à partir des écritures."});
  Messages.clear();
  EXPECT_EQ(Compter(Rapport(), "Contrôle balance/GL (En cours d'exécution) : La balance est déséquilibrée sur N"), 1u);

  // The closing of the dossier joins a running control and runs its correction while the dossier is open.
  Sql("UPDATE BALANCE SET BAL_CRE_N = 80 WHERE CPT_CODE = \"401000\"");
  AutreUtilisateur();
  DataModuleBDDCompta().DesequilibreBalanceOuverture = true;
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
  FermerDossierGeneral({aCompta}, false);
  EXPECT_FALSE(KELControleBalanceGL::ControleEnCours());
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Votre balance n'est pas équilibrée. Veuillez lancer une analyse afin de corriger le "
                          "déséquilibre."});
  EXPECT_EQ(Compter(Rapport(), "Contrôle balance/GL (En cours d'exécution) : "), 2u);
}

// ---- Exercise result ------------------------------------------------------------------------------------------

TEST_P(ControleBalanceGL, ResultatExerciceMisEnCacheParMode) {
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_N_REV, BAL_CRE_N_REV) "
      "VALUES (\"601000\", 100, 0, 40, 0)");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_N_REV, BAL_CRE_N_REV) "
      "VALUES (\"706000\", 0, 150.5, 0, 10)");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", 999, 0)");
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  EXPECT_EQ(ResultatExercice(false), Currency::DepuisDouble(-50.5));

  // The same mode is answered from the cache; without a revision situation, Revision asks the same mode.
  Sql("UPDATE BALANCE SET BAL_DEB_N = 300 WHERE CPT_CODE = \"601000\"");
  EXPECT_EQ(ResultatExercice(false), Currency::DepuisDouble(-50.5));
  EXPECT_EQ(ResultatExercice(true), Currency::DepuisDouble(-50.5));
  compta.ResultatAJour = false;
  EXPECT_EQ(ResultatExercice(false), Currency::DepuisDouble(149.5));

  // A revision date inside the exercise selects the revision columns, and the cache follows the mode.
  TKELTable& parametre = *compta.TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  parametre.Post();
  EXPECT_EQ(ResultatExercice(true), Currency::DepuisDouble(30));
  EXPECT_TRUE(compta.ResultatRevision);
  EXPECT_EQ(ResultatExercice(false), Currency::DepuisDouble(149.5));
}

// ---- SIREN ----------------------------------------------------------------------------------------------------

TEST_P(ControleBalanceGL, SirenAvecLettres) {
  struct TCas {
    const char* Siren;
    bool Attendu;
  };
  const std::vector<TCas> cas = {
      {"123456789", false}, {"", false}, {"12345678A", true}, {"b23456789", true}, {"12345 789", false},
      {"12345678é", false},
  };
  std::string& siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Siren);
    siren = c.Siren;
    EXPECT_EQ(KELVerificationSignaletique::SirenIDSP("1", "D1"), c.Attendu);
  }
  // Another dossier is read from the commons, its codes as literals.
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_SIREN) VALUES (\"1\", \"D'2\", \"A12345678\")", "DB_C_COMMUN");
  EXPECT_TRUE(KELVerificationSignaletique::SirenIDSP("1", "D'2"));
  EXPECT_FALSE(KELVerificationSignaletique::SirenIDSP("1", "D3"));
}

KEL_INSTANCIER_MAGASINS(ControleBalanceGL);

}  // namespace
}  // namespace kel
