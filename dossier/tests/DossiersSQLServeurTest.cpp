// Where a dossier lives, the cases only the MariaDB server of the test run has: a backup of the server's
// dossier and its restore, and the creation of a dossier's schema through the client component.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELGestionBdd.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/SauvRestaureSQL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossiersSQLTest.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/BarresProgression.h"

namespace kel {
namespace {

// Backed up into the dossier's folder, then restored onto the server: the rows come back, VERSION never moves.
TEST_P(DossiersSQL, SauvegardePuisRestaurationSurLeServeur) {
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE) VALUES ('BQ', 'Banque principale', 'T', 3)");
  const std::string repertoire = ParametrageCommun().RepCompta + "/" + NomRepertoireDossier("1", "D1");
  EXPECT_TRUE(SauvegarderRestaurerDonneesSQL("D1", 0, TStringList{"D_COMPTA"}, ""));
  ASSERT_TRUE(std::filesystem::exists(repertoire + "/D_COMPTA.MDB"));
  {
    std::unique_ptr<TKELDataBase> copie = KELBdd::CreerConnexion(repertoire + "/D_COMPTA.MDB", "DB_COPIE_SAUVEE", true);
    EXPECT_EQ(LignesRequete("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = 'BQ'", "DB_COPIE_SAUVEE"),
              std::vector<std::string>{"Banque principale"});
    copie->Close();
  }
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM JOURNAL WHERE JNL_CODE = 'BQ'");
  // The delivered description of the dossier schema (the schema's file, not the Jet database's), which the
  // restored schema receives.
  Ecrire("prog/Base/compta.ini", "[COMPTA]\r\n");
  std::filesystem::remove(Chemin("prog/Base/D_COMPTA.ini"));
  const TStringList bases{"D_COMPTA"};
  TSauvRestaure restauration;
  TTripleBarreProgression barres;
  restauration.TypeTraitement = tsrRestauration;
  restauration.CodeDossier = "D1";
  restauration.ListeBases = &bases;
  restauration.TripleBarreSauvRestaureDossier = &barres;
  EXPECT_NO_THROW(restauration.Traiter()) << restauration.MessageErreur;
  EXPECT_EQ(barres.Intitule(0), "Bases de données");
  EXPECT_EQ(LignesRequete("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"Banque principale"});
}

// A row the Jet copy refuses does not stop the backup: it is shown under the backup's caption and written to
// "ErreursSauvegarde.rpt" in the dossier's folder; the other rows are copied.
TEST_P(DossiersSQL, SauvegardeAvecAnomaliesEcritLeRapport) {
  auto* serveur = dynamic_cast<TKELMoteurMySQL*>(KELBdd::ObtenirBase("DB_D_COMPTA").Moteur());
  ASSERT_NE(serveur, nullptr);
  serveur->EnvoyerRequeteSansAdaptation("ALTER TABLE JOURNAL DROP PRIMARY KEY");
  for (const char* lib : {"Banque un", "Banque deux"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE) "
                                                   "VALUES ('BQ', '") + lib + "', 'T', 3)");
  std::vector<std::string> montrees;
  DefinirAffichageListeErreurs([&](const std::string& Titre, const TListeErreurs& Liste) {
    montrees.push_back(Titre + " (" + std::to_string(Liste.Nombre()) + ")");
  });
  const std::string repertoire = ParametrageCommun().RepCompta + "/" + NomRepertoireDossier("1", "D1");
  const bool fait = SauvegarderRestaurerDonneesSQL("D1", 0, TStringList{"D_COMPTA"}, "");
  DefinirAffichageListeErreurs(nullptr);
  EXPECT_TRUE(fait);
  EXPECT_EQ(montrees, std::vector<std::string>{"Anomalies rencontrées lors de la sauvegarde (1)"});
  const std::string rapport = LireFichier(repertoire + "/ErreursSauvegarde.rpt");
  EXPECT_EQ(rapport.rfind("JOURNAL - ", 0), 0u) << rapport;
  EXPECT_TRUE(rapport.ends_with("\r\n")) << rapport;
}

// A row the server refuses does not stop the restore either, but it is not lost in silence: the restore's
// anomalies are shown as the backup's are, under their own caption; the other rows are copied.
TEST_P(DossiersSQL, RestaurationAvecAnomaliesLesMontre) {
  const std::string repertoire = ParametrageCommun().RepCompta + "/" + NomRepertoireDossier("1", "D1");
  ASSERT_TRUE(SauvegarderRestaurerDonneesSQL("D1", 0, TStringList{"D_COMPTA"}, ""));
  {
    // The file holds the journal twice, which the server's key refuses.
    std::unique_ptr<TKELDataBase> copie = KELBdd::CreerConnexion(repertoire + "/D_COMPTA.MDB", "DB_COPIE_SAUVEE", true);
    KELBdd::ExecuterSQL(*copie, "DROP TABLE JOURNAL");
    KELBdd::ExecuterSQL(*copie, "CREATE TABLE JOURNAL (JNL_CODE VARCHAR(4), JNL_LIB VARCHAR(30), JNL_TYPE VARCHAR(1), JNL_NATURE INTEGER)");
    for (const char* ligne : {"\"BQ\", \"Journal BQ\"", "\"BQ\", \"Double\"", "\"CA\", \"Journal CA\""})
      KELBdd::ExecuterSQL(*copie, std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE) VALUES (") + ligne +
                                      ", \"T\", 3)");
    copie->Close();
  }
  Ecrire("prog/Base/compta.ini", "[COMPTA]\r\n");
  std::vector<std::string> montrees;
  DefinirAffichageListeErreurs([&](const std::string& Titre, const TListeErreurs& Liste) {
    montrees.push_back(Titre + " (" + std::to_string(Liste.Nombre()) + ")");
    if (Liste.Nombre() > 0) montrees.push_back(Liste.Lignes().back().substr(0, 10));
  });
  const bool fait = SauvegarderRestaurerDonneesSQL("D1", 1, TStringList{"D_COMPTA"}, "");
  DefinirAffichageListeErreurs(nullptr);
  EXPECT_TRUE(fait);
  EXPECT_EQ(montrees, (std::vector<std::string>{"Anomalies rencontrées lors de la restauration (1)", "JOURNAL - "}));
  EXPECT_EQ(LignesRequete("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE IN ('BQ', 'CA') ORDER BY JNL_CODE"),
            (std::vector<std::string>{"Journal BQ", "Journal CA"}));
}

// The component's maintenance connection of the installation, whose schema creation answers as told.
class TConnexionCreation : public TConnexionMaintenanceMariaDB {
public:
  explicit TConnexionCreation(bool Reussir) : FReussir(Reussir) {}
  bool creeBDD(const std::string& NomBase, const std::string& FichierDescription, const std::string& Dump) override {
    Appels().push_back(NomBase + "|" + std::filesystem::path(FichierDescription).filename().string() + "|" +
                       std::filesystem::path(Dump).filename().string());
    return FReussir;
  }
  std::string errmsgcomplet() override { return FReussir ? std::string() : "schéma refusé"; }
  static std::vector<std::string>& Appels() {
    static std::vector<std::string> appels;
    return appels;
  }

private:
  bool FReussir;
};
struct TFabriqueCreation : KELQuibClientCOM::TFabriqueComposantQuib {
  explicit TFabriqueCreation(bool Reussir) : FReussir(Reussir) {}
  std::shared_ptr<KELQuibClientCOM::KELConnexion> CreerKELConnexion() override {
    return std::make_shared<TConnexionCreation>(FReussir);
  }
  bool FReussir;
};

TEST_P(DossiersSQL, CreationParLeComposantPuisDossierMarqueMigre) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_MIGRE = FALSE WHERE DOS_CODE = 'D1'");
  TConnexionCreation::Appels().clear();
  Ecrire("commun/RapportMigrationDossier.kel", "");
  // A refused creation: the report tells why, the dossier stays unmarked.
  KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<TFabriqueCreation>(false));
  CreerDossierSQL("D1");
  EXPECT_EQ(DosMigre(), "False");
  std::string texte = LireFichier(CheminRapportCreationSQL("D1"));
  EXPECT_NE(texte.find("Exception levée : Erreur de création de dossier : schéma refusé\r\n"), std::string::npos) << texte;
  // The command line is copied with its secret values masked.
  EXPECT_NE(texte.find("Chaine de paramètre passée :"), std::string::npos);
  EXPECT_NE(texte.find("/MDPC_SQL=*****"), std::string::npos) << texte;
  EXPECT_EQ(texte.find(TServeurTest::Lire().MotDePasse), std::string::npos);
  KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<TFabriqueCreation>(true));
  CreerDossierSQL("D1");
  EXPECT_EQ(DosMigre(), "True");
  const std::string schema = KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1");
  EXPECT_EQ(TConnexionCreation::Appels(),
            (std::vector<std::string>{schema + "|compta.ini|compta.sql", schema + "|compta.ini|compta.sql"}));
  texte = LireFichier(CheminRapportCreationSQL("D1"));
  EXPECT_EQ(texte.find("Exception levée"), std::string::npos) << texte;
  KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<TFabriqueMaintenanceMariaDB>());
}

// A payroll process never has its commons on SQL: opening a dossier there creates no dossier schema, not
// even for a dossier marked migrated whose schema the server lacks; the accounting process does.
TEST_P(DossiersSQL, OuvertureEnPaieSeuleNeCreePasLeDossierSQL) {
  const TAppli avant = AppliEnCours();
  const TServicesOuverture services = ServicesOuvertureEnCours();
  struct TRestauration {
    TAppli Appli;
    TServicesOuverture Services;
    ~TRestauration() {
      AppliEnCours() = Appli;
      DefinirServicesOuverture(Services);
    }
  } restauration{avant, services};
  std::vector<std::string> creations;
  TServicesOuverture essai = services;
  essai.DossierExisteSurServeur = [](const std::string&) { return false; };
  essai.CreerDossierSQL = [&creations](const std::string& Code) { creations.push_back(Code); };
  essai.OuvrirDossierPaie = [](const std::string&, bool, bool) { return true; };
  DefinirServicesOuverture(essai);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_MIGRE = TRUE WHERE DOS_CODE = 'D1'");
  KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});

  AppliEnCours() = {aPaie};
  OuvrirDossierGeneral("D1", {aPaie}, false, false, false, true, true);
  EXPECT_TRUE(creations.empty());
  AppliEnCours() = avant;
  OuvrirDossierGeneral("D1", {aPaie}, false, false, false, true, true);
  EXPECT_EQ(creations, std::vector<std::string>{"D1"});
}

}  // namespace
}  // namespace kel
