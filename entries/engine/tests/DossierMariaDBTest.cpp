// The dossier on the MariaDB server, as the entry engine's tests use it: firm "1" and dossier "D1" installed
// on the throwaway server of the test run and opened through the program's own front door. Entries written
// through the accounting data module's tables land on the server (what another connection reads), the
// direct generator posts an entry there with its balance movements, closing leaves no connection behind, and
// a firm that still keeps its commons file gets the commons' writes of the opening copied there.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

const TAppli Applis = {aCompta, aImmo, aORI};
constexpr const char* Base = "DB_D_COMPTA";

class TDossierMariaDB : public TEspaceTest {
protected:
  TDossierMariaDB()
      : Installation([this](const std::string& r) { return Chemin(r); },
                     [this](const std::string& r, const std::string& c) { return Ecrire(r, c); }) {}

  ~TDossierMariaDB() override {
    // The schemas go with the installation, after everything on them is closed.
    try {
      FermerDossierEtCommun(Applis, false);
    } catch (...) {
    }
  }

  void SetUp() override {
    ASSERT_TRUE(Installation.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
    AvantOuverture();
    TDataModuleBDDCommun& commun = DataModuleBDDCommun();
    commun.SetModeSilencieux(true);
    commun.InitialiserCommun();
    OuvrirCommun("1", "", Applis);
    OuvrirDossierGeneral("D1", Applis, false, false, true, true, true);
  }

  virtual void AvantOuverture() {}

  // The rows of a statement on the dossier schema read by a connection of its own, columns joined by "|".
  std::vector<std::string> LignesServeur(const std::string& Requete) const {
    std::vector<std::string> lignes;
    for (const auto& ligne : ConnexionBrute(Installation.SchemaDossier())->Ouvrir(Requete).Lignes) {
      std::string texte;
      for (size_t i = 0; i < ligne.size(); ++i) texte += (i > 0 ? "|" : "") + ligne[i].value_or("<NULL>");
      lignes.push_back(texte);
    }
    return lignes;
  }

  TInstallationMariaDB Installation;
};

std::string Schema(const TKELDataBase& Base) {
  const auto* moteur = dynamic_cast<const TKELMoteurMySQL*>(Base.Moteur());
  return moteur != nullptr ? moteur->NomBaseDeDonnees() : "<pas MySQL>";
}

TEST_F(TDossierMariaDB, CommunsEtDossierOuvertsSurLeServeur) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  ASSERT_TRUE(compta.DossierOuvert());
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  EXPECT_EQ(DebutExercice(), EncodeDate(2024, 1, 1));
  EXPECT_EQ(FinExercice(), EncodeDate(2024, 12, 31));
  EXPECT_EQ(MonnaieDossier(), 'E');

  // Every database of the commons and of the dossier is on its schema of the server.
  EXPECT_EQ(Schema(DataModuleBDDCommun().DatabaseC_COMMUN()), "prod_commun");
  EXPECT_EQ(Schema(compta.DatabaseC_COMPTA()), "prod_commun");
  EXPECT_EQ(Schema(DataModuleBDDGuideRev().DatabaseC_REVISION()), "prod_commun");
  EXPECT_EQ(Schema(compta.DatabaseD_COMPTA()), Installation.SchemaDossier());
  EXPECT_EQ(Schema(DataModuleBDDImmo().DatabaseD_IMMO()), Installation.SchemaDossier());
  EXPECT_EQ(Schema(DataModuleBDDGuideRev().DatabaseD_REVISION()), Installation.SchemaDossier());
  EXPECT_TRUE(DataModuleBDDImmo().DatabaseD_IMMO().Connected());
  EXPECT_TRUE(DataModuleBDDGuideRev().DatabaseD_REVISION().Connected());

  // The opening's own rows are on the server: the dossier parameters tied to their exercise end, this
  // process's session, and the applications recorded on the firm's dossier row.
  EXPECT_EQ(LignesServeur("SELECT COUNT(*), DATE(MAX(PAR_REV_DATE)) FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"1|2024-12-31"});
  EXPECT_EQ(LignesServeur("SELECT COUNT(*) FROM UTILISATEUR"), std::vector<std::string>{"1"});
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "DOSSIER", "DOS_CODE", std::string("D1"), "DOS_APPLI"),
            "CI");
}

TEST_F(TDossierMariaDB, EcritureDesTablesDuModuleRelueSurLeServeur) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& ecriture = *compta.TableECRITURE();
  KELBdd::AjouterEnreg(ecriture);
  ecriture.FieldByName("ECR_ANNEE").SetAsInteger(2024);
  ecriture.FieldByName("ECR_MOIS").SetAsInteger(3);
  ecriture.FieldByName("JNL_CODE").SetAsString("HA");
  ecriture.FieldByName("ECR_MON").SetAsString("E");
  ecriture.FieldByName("ECR_REF").SetAsString("Réf. l'été");
  KELBdd::ValiderEnreg(ecriture);
  const int32_t code = ecriture.FieldByName("ECR_CODE").AsInteger();
  ASSERT_GT(code, 0);

  TKELTable& lignes = *compta.TableLIGNE_ECRITURE();
  const struct {
    const char* Compte;
    double Debit, Credit;
  } donnees[] = {{"607000", 100.25, 0}, {"445660", 20.05, 0}, {"401000", 0, 120.3}};
  int ordre = 0;
  for (const auto& d : donnees) {
    KELBdd::AjouterEnreg(lignes);
    lignes.FieldByName("ECR_CODE").SetAsInteger(code);
    lignes.FieldByName("LE_ORDRE").SetAsInteger(++ordre);
    lignes.FieldByName("LE_JOUR").SetAsInteger(12);
    lignes.FieldByName("CPT_CODE").SetAsString(d.Compte);
    lignes.FieldByName("LE_LIB").SetAsString("Achat n°" + std::to_string(ordre));
    lignes.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency::DepuisDouble(d.Debit));
    lignes.FieldByName("LE_CRE_ORG").SetAsCurrency(Currency::DepuisDouble(d.Credit));
    KELBdd::ValiderEnreg(lignes);
  }

  // Another connection sees the rows as written, accents and quote included; the lines have their own keys.
  EXPECT_EQ(LignesServeur(Format("SELECT ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF FROM ECRITURE WHERE ECR_CODE = %d",
                                 code)),
            std::vector<std::string>{"2024|3|HA|Réf. l'été"});
  EXPECT_EQ(LignesServeur(Format("SELECT CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE "
                                 "ECR_CODE = %d ORDER BY LE_ORDRE",
                                 code)),
            (std::vector<std::string>{"607000|Achat n°1|100.25|0", "445660|Achat n°2|20.05|0",
                                      "401000|Achat n°3|0|120.3"}));
  EXPECT_EQ(LignesServeur("SELECT COUNT(DISTINCT LE_CODE) FROM LIGNE_ECRITURE WHERE LE_CODE > 0"),
            std::vector<std::string>{"3"});

  // Read back through the program's alias: the sums balance to the cent.
  std::unique_ptr<TKELQuery> sommes = KELBdd::CreerRequete(
      Base, Format("SELECT SUM(LE_DEB_ORG) AS D, SUM(LE_CRE_ORG) AS C FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code));
  EXPECT_EQ(sommes->FieldByName("D").AsCurrency(), Currency::DepuisDouble(120.3));
  EXPECT_EQ(sommes->FieldByName("C").AsCurrency(), Currency::DepuisDouble(120.3));
}

TEST_F(TDossierMariaDB, EcritureDuGenerateurAvecSonMouvementDeBalance) {
  for (const auto& [compte, categ] : std::vector<std::pair<const char*, const char*>>{
           {"607000", "G"}, {"445660", "G"}, {"401000", "G"}, {"F001", "F"}})
    KELBdd::ExecuterSQL(Base, Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', "
                                     "'Compte %s', '%s', FALSE)",
                                     compte, compte, categ));
  KELBdd::ExecuterSQL(Base, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('HA', 'Achats', 1, "
                            "'A')");
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});

  std::vector<TErreurEcriture> refus;
  TGenererEcriture g;
  g.SetMethodeErreurEcriture([&](TErreurEcriture& e) { refus.push_back(e); });
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "HA", false, "REF1", "", TStatutEcriture::tseImport, 0, 0), eeOk);
  const int32_t code = g.GetEcriture().ECR_CODE;
  ASSERT_GT(code, 0);
  const auto ligne = [&](const char* Compte, double Debit, double Credit) {
    return g._AjouterLigne(12, "P1", "", "Facture", Currency::DepuisDouble(Debit), Currency::DepuisDouble(Credit),
                           Compte, "", 1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", "");
  };
  ASSERT_EQ(ligne("607000", 100, 0), eeOk);
  ASSERT_EQ(ligne("445660", 20, 0), eeOk);
  ASSERT_EQ(ligne("F001", 0, 120), eeOk);
  ASSERT_EQ(g.Valider(true), eeOk);
  EXPECT_TRUE(refus.empty());

  EXPECT_EQ(LignesServeur(Format("SELECT ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF FROM ECRITURE WHERE ECR_CODE = %d",
                                 code)),
            std::vector<std::string>{"2024|3|HA|REF1"});
  EXPECT_EQ(LignesServeur(Format("SELECT CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE "
                                 "ECR_CODE = %d ORDER BY LE_ORDRE",
                                 code)),
            (std::vector<std::string>{"607000|12|100|0", "445660|12|20|0", "F001|12|0|120"}));
  // Each account moved by its amount in the exercise's balance.
  EXPECT_EQ(LignesServeur("SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE BAL_DEB_N <> 0 OR BAL_CRE_N <> 0 "
                          "ORDER BY CPT_CODE"),
            (std::vector<std::string>{"445660|20|0", "607000|100|0", "F001|0|120"}));
}

// The operator answers Yes to every question and keeps what it was shown.
class TOperateurOui : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    return Boutons == mbOKSeul ? mrOk : mrYes;
  }
  std::vector<std::string> Messages;
};

// A prepaid-items entry whose prepaid account left the chart after the generation stays whole on the server
// when the assistant's generation is deleted.
TEST_F(TDossierMariaDB, GenerationDAssistantSurUnCompteSortiDuPlan) {
  for (const char* compte : {"486000", "607000"})
    KELBdd::ExecuterSQL(Base, Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', "
                                     "'Compte %s', 'G', FALSE)",
                                     compte, compte));
  KELBdd::ExecuterSQL(Base, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'OD', 4, "
                            "'P')");
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
  TGenererEcriture g;
  g.SetMethodeErreurEcriture([](TErreurEcriture&) {});
  ASSERT_EQ(g.InitEcriture(2024, 12, 'E', "OD", false, "ORI_RCCA", "", TStatutEcriture::tseImport, 0, 0), eeOk);
  const int32_t code = g.GetEcriture().ECR_CODE;
  for (const auto& [compte, debit, credit] :
       std::vector<std::tuple<const char*, double, double>>{{"486000", 250, 0}, {"607000", 0, 250}})
    ASSERT_EQ(g._AjouterLigne(31, "P1", "", "CCA", Currency::DepuisDouble(debit), Currency::DepuisDouble(credit),
                              compte, "", 1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
  ASSERT_EQ(g.Valider(true), eeOk);
  KELBdd::ExecuterSQL(Base, "DELETE FROM COMPTE WHERE CPT_CODE = '486000'");
  KELBdd::RafraichirTables({compta.TableCOMPTE()});

  auto operateur = std::make_shared<TOperateurOui>();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  const bool supprime = SupprimerGenerationAssistant(coChargeConstateeAvance);
  KelMessageDlg::DefinirDialogue(nullptr);

  // Refused before anything is touched, and the user told why.
  EXPECT_FALSE(supprime);
  EXPECT_EQ(operateur->Messages,
            (std::vector<std::string>{
                "Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?",
                Format("L'écriture %d ne peut pas être supprimée : le compte 486000 de ses lignes n'existe plus dans le "
                       "plan comptable. Recréez ce compte puis relancez la suppression.",
                       code)}));
  EXPECT_EQ(LignesServeur(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)),
            std::vector<std::string>{"2"});
  EXPECT_EQ(LignesServeur(Format("SELECT COUNT(*) FROM ECRITURE_SUPPRIMEE WHERE ECR_CODE = %d", code)),
            std::vector<std::string>{"0"});
  EXPECT_EQ(LignesServeur("SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"486000|250|0", "607000|0|250"}));
}

TEST_F(TDossierMariaDB, FermetureSansConnexionRestante) {
  EXPECT_GT(Installation.ConnexionsOuvertes(), 0u);
  FermerDossierEtCommun(Applis, false);
  EXPECT_FALSE(DataModuleBDDCompta().DossierOuvert());
  EXPECT_FALSE(DataModuleBDDCommun().DatabaseC_COMMUN().Connected());
  EXPECT_EQ(Installation.ConnexionsOuvertes(true), 0u);
  // The session row of this process went with it.
  EXPECT_EQ(LignesServeur("SELECT COUNT(*) FROM UTILISATEUR"), std::vector<std::string>{"0"});
}

// A firm migrated to the server that still holds its commons file: that file mirrors the commons' writes of
// every dossier opening.
class TDossierMariaDBMiroir : public TDossierMariaDB {
protected:
  void AvantOuverture() override {
    namespace fs = std::filesystem;
    const std::string gen = Chemin("gen");
    fs::create_directories(gen + "/struct");
    fs::copy_file(TInstallationMariaDB::RepertoireStructures() / "DB_C_COMMUN.STRUCT",
                  gen + "/struct/DB_D_C_COMMUNGEN.STRUCT");
    fs::rename(GenererBaseLivree(gen + "/struct/DB_D_C_COMMUNGEN.STRUCT", gen), Fichier());
    ExecuterSurFichier(Fichier(),
                       "INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT) "
                       "VALUES ('1', 'C', 'Cabinet Un', 'N', 'N');"
                       "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, "
                       "DOS_IMP, DOS_APPLI, DOS_MIGRE, DOS_BLOQUE) VALUES ('1', 'D1', 'Dossier Un', "
                       "'2024-01-01 00:00:00', '2024-12-31 00:00:00', 'E', 'S', '', 1, 0);");
  }
  std::string Fichier() const { return Chemin("commun/C_COMMUN.MDB"); }
};

TEST_F(TDossierMariaDBMiroir, EcrituresDesCommunsCopieesDansLeFichier) {
  ASSERT_TRUE(DataModuleBDDCompta().DossierOuvert());
  FermerDossierEtCommun(Applis, false);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Fichier().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT DOS_APPLI FROM DOSSIER WHERE DOS_CODE = 'D1'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  const std::string appli = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(appli, "CI");
  EXPECT_EQ(ConnexionBrute("prod_commun")->Ouvrir("SELECT DOS_APPLI FROM DOSSIER WHERE DOS_CODE = 'D1'").Lignes[0][0],
            "CI");
}

}  // namespace
}  // namespace kel
