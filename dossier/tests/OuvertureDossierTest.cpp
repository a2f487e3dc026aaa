// The dossier opening and closing front door on a workspace made from the program's structure files: commons
// holding firm "1" and dossier "D1", the accounting and revision commons, the delivered Base folder. Each
// case opens the commons and the dossier as the batch run does, and the closing cases check that nothing is
// left behind: no connection, no working copy, no session row, no write-ahead log beside a closed file.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/MajBalance.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCryptage.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"
#include "structures/U_BaseLivree.h"
#include "ui/D_Theme.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

const TAppli ToutesApplis = {aCompta, aImmo, aORI};

// The rows of a statement on a closed file, read directly from the store (columns joined by "|").
std::vector<std::string> LignesFichier(const std::string& Fichier, const std::string& Requete) {
  std::vector<std::string> lignes;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {"<illisible>"};
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, Requete.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string ligne;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        ligne += (i == 0 ? "" : "|") + std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "");
      }
      lignes.push_back(ligne);
    }
  } else {
    lignes.push_back(std::string("<erreur> ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return lignes;
}

class TOuvertureDossier : public TEspaceTest, public ::testing::WithParamInterface<bool> {
protected:
  TOuvertureDossier() {
    InstallerCabinetEtDossier([this](const std::string& r) { return Chemin(r); },
                              [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
    // The SQLite store copies no template: the dossier's files are there beforehand.
    if (SurSQLite()) PreparerDossierSurSQLite([this](const std::string& r) { return Chemin(r); });
  }
  ~TOuvertureDossier() override {
    // A failed case still closes what it opened, so that the workspace can go.
    try {
      FermerDossierEtCommun(ToutesApplis, false);
    } catch (...) {
    }
    DefinirServicesCompta({});
  }

  static bool SurSQLite() { return GetParam(); }

  static void Executer(const std::string& Fichier, const std::string& Sql) { ExecuterSurFichier(Fichier, Sql); }

  // The batch run's opening: the commons for firm "1", then the dossier.
  void Ouvrir(const std::string& Dossier = "D1") {
    TDataModuleBDDCommun& commun = DataModuleBDDCommun();
    commun.SetModeSilencieux(true);
    commun.InitialiserCommun();
    OuvrirCommun("1", "", ToutesApplis);
    try {
      OuvrirDossierGeneral(Dossier, ToutesApplis, false, false, true, true, true);
    } catch (const EGestion&) {
      for (const std::string& m : Messages) ADD_FAILURE() << m;
      throw;
    }
  }

  std::string Fichier(const std::string& Nom) const { return Chemin("dossiers/1D1/" + Nom); }

  // Every file of a folder whose name contains Motif.
  static std::vector<std::string> Fichiers(const std::string& Dossier, const std::string& Motif) {
    std::vector<std::string> trouves;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(Dossier, ec))
      if (e.path().filename().string().find(Motif) != std::string::npos) trouves.push_back(e.path().string());
    return trouves;
  }
};

TEST_P(TOuvertureDossier, OuvreLesTablesEtCreeLesLignesDeParametres) {
  Ouvrir();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  EXPECT_TRUE(compta.DossierOuvert());
  EXPECT_TRUE(compta.DossierValide());
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  for (TKELTable* t : {compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableARCHIVAGE(), compta.TableBALANCE(),
                       compta.TableBALANCEBrute(), compta.TablePARAMETRE(), compta.TablePARAMETRE_SAISIE(),
                       compta.TableTVA(), compta.TableJOURNAL(), compta.TableEXTRA_COMPTABLE(), compta.TableECRITURE(),
                       compta.TableLIGNE_ECRITURE(), compta.TableCYCLE(), compta.TableRACINE_CYCLE(),
                       compta.TablePARAMETRAGE(), compta.TableCABINET_PARAMETRE(), compta.TableNOTES_TIERS(),
                       compta.TableCYCLE_VAL_SURV(), compta.TablePARAM_COMPTE_IMMO()})
    EXPECT_TRUE(t->Active()) << t->Name();
  EXPECT_TRUE(DataModuleBDDImmo().DatabaseD_IMMO().Connected());
  EXPECT_TRUE(DataModuleBDDGuideRev().DatabaseD_REVISION().Connected());
  EXPECT_TRUE(DataModuleBDDGuideRev().TableD_PARAM_TVA()->Active());

  // The parameter rows made on the empty dossier: the revision date is the exercise end, the database is
  // tied to its dossier, and the firm has its settings row.
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "PARAMETRE_COMPTA"), 1);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "PARAMETRE_SAISIE"), 1);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_C_COMPTA", "PARAMETRAGE"), 1);
  TKELTable& parametre = *compta.TablePARAMETRE();
  EXPECT_EQ(parametre.FieldByName("PAR_REV_DATE").AsDateTime(), EncodeDate(2024, 12, 31));
  EXPECT_FALSE(parametre.FieldByName("PAR_CABDOS").AsString().empty());
  EXPECT_EQ(compta.TableCABINET_PARAMETRE()->RecordCount(), 1);
  EXPECT_EQ(compta.TableCABINET_PARAMETRE()->FieldByName("CAB_CODE").AsString(), "1");
  EXPECT_EQ(DateRevision(), EncodeDate(2024, 12, 31));

  // The dossier records its applications and this process's session.
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "DOSSIER", "DOS_CODE", std::string("D1"), "DOS_APPLI"),
            "CI");
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "UTILISATEUR"), 1);

  // Without analytics the wait window advanced once per table: 15 times, over a maximum of 13.
  EXPECT_EQ(compta.AttenteOuvrirDossier().Position(), 15);
  EXPECT_EQ(compta.AttenteOuvrirDossier().ValeurMax(), 13);
}

TEST_P(TOuvertureDossier, FermerDossierEtCommunNeLaisseRienDerriere) {
  Ouvrir();
  const std::string copieGuide = DataModuleBDDGuideRev().CheminBaseGRVR();
  ASSERT_FALSE(copieGuide.empty());
  ASSERT_TRUE(fs::exists(copieGuide));
  ASSERT_FALSE(Fichiers(Chemin("tmp"), "TEMP(").empty());

  FermerDossierEtCommun(ToutesApplis, true);

  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TDataModuleBDDGuideRev& guide = DataModuleBDDGuideRev();
  for (TKELDataBase* base : {&commun.DatabaseC_COMMUN(), &commun.DatabaseTEMP(), &DataModuleBDDCompta().DatabaseD_COMPTA(),
                             &DataModuleBDDCompta().DatabaseC_COMPTA(), &DataModuleBDDImmo().DatabaseD_IMMO(),
                             &guide.DatabaseC_GRVR(), &guide.DatabaseC_GRPERS(), &guide.DatabaseC_REVISION(),
                             &guide.DatabaseD_REVISION()})
    EXPECT_FALSE(base->Connected()) << base->Name();
  EXPECT_FALSE(DossierOuvert());
  EXPECT_EQ(TablesDossier().PARAMETRE, nullptr);
  EXPECT_EQ(TablesDossier().CABINET_PARAMETRE, nullptr);

  // No working copy: neither the temporary database nor the standard guide's per-user copy.
  // (the lock file of the copy's slot stays with the process that holds it)
  for (const std::string& f : Fichiers(Chemin("tmp"), "TEMP(")) EXPECT_EQ(fs::path(f).extension(), ".lck") << f;
  EXPECT_FALSE(fs::exists(copieGuide));
  EXPECT_TRUE(guide.CheminBaseGRVR().empty());

  // No write-ahead log: every closed database is one complete file (checked before the reads below, whose
  // read-only connections may leave one of their own), and no session row.
  for (const char* dossier : {"commun", "dossiers"})
    for (const std::string& f : Fichiers(Chemin(dossier), "-wal")) ADD_FAILURE() << "journal restant : " << f;
  EXPECT_TRUE(LignesFichier(Fichier("D_COMPTA.MDB"), "SELECT UTI_CODE FROM UTILISATEUR").empty());
  EXPECT_TRUE(LignesFichier(Chemin("commun/C_COMMUN.MDB"), "SELECT UTI_CODE FROM UTILISATEUR").empty());
  // What the opening wrote is in the files.
  EXPECT_EQ(LignesFichier(Fichier("D_COMPTA.MDB"), "SELECT COUNT(*) FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"1"});
}

// The accounting commons that the booklet and the revision guide also need close once, the wait window
// advancing once a module.
TEST_P(TOuvertureDossier, FermerCommunFermeLesCommunsComptablesUneFois) {
  Ouvrir();
  FermerDossierGeneral(ToutesApplis, false);
  TAttente attente("AttenteFermerCommun");
  FermerCommun({aCompta, aPlaq, aORI}, &attente);
  EXPECT_EQ(attente.ValeurMax(), 4);
  EXPECT_EQ(attente.Position(), 4);
  EXPECT_FALSE(DataModuleBDDCompta().DatabaseC_COMPTA().Connected());
  TStringList trace;
  KELLog::RetournerFinTracer(trace, 30);
  std::vector<std::string> etapes;
  for (const std::string& l : trace) {
    const size_t p = l.find("procedure FermerCommun(Appli: TAppli);");
    if (p == std::string::npos) continue;
    for (const char* etape : {"Début", "Communs", "Compta", "Plaquette", "GuideRev", "Paie"})
      if (l.size() >= std::string(etape).size() && l.compare(l.size() - std::string(etape).size(), std::string::npos, etape) == 0)
        etapes.push_back(etape);
  }
  EXPECT_EQ(etapes, (std::vector<std::string>{"Début", "Communs", "Compta", "Plaquette", "GuideRev"}));
}

TEST_P(TOuvertureDossier, ReouvrirLeMemeDossierNeDoublePasLaSession) {
  Ouvrir();
  OuvrirDossierGeneral("D1", ToutesApplis, false, false, true, true, true);
  EXPECT_TRUE(DataModuleBDDCompta().DossierOuvert());
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "UTILISATEUR"), 1);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "PARAMETRE_COMPTA"), 1);
}

// A database that the security check refuses (it belongs to another dossier) is closed as it was found: the
// dossier's own settings, here no partial lettering, are not applied to its lines, and no session is left there.
TEST_P(TOuvertureDossier, BaseDUnAutreDossierRefuseeSansRienToucher) {
  Ouvrir();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, "
                                     "LE_DEB_PIV, LE_CRE_PIV, LE_LET, LE_LETP1, LE_LET_PARTIEL) VALUES (1, 1, 1, 15, "
                                     "\"411000\", 1, 0, \"AA\", FALSE, TRUE)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE_COMPTA SET PAR_LET_PARTIEL = \"N\", PAR_CABDOS = \"" +
                                         BrouillerMotDePasse("1D9", CleMotDePasseDossier, false) + "\"");
  FermerDossierGeneral(ToutesApplis, false);
  Messages.clear();
  EXPECT_THROW(OuvrirDossierGeneral("D1", ToutesApplis, false, false, true, true, true), EGestion);
  EXPECT_FALSE(DossierOuvert());
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages[0], "Erreur \"Sécurité Dossier\" : La base de données correspond au dossier 1D9 et ne correspond "
                         "pas au dossier d’ouverture en cours D1\r\nLe dossier va être fermé !");
  EXPECT_EQ(LignesFichier(Fichier("D_COMPTA.MDB"), "SELECT LE_LET, LE_LET_PARTIEL FROM LIGNE_ECRITURE"),
            std::vector<std::string>{"AA|1"});
  EXPECT_EQ(LignesFichier(Fichier("D_COMPTA.MDB"), "SELECT COUNT(*) FROM UTILISATEUR"), std::vector<std::string>{"0"});
}

TEST_P(TOuvertureDossier, ModeDeReglementDeLaBanqueDuDossier) {
  Ouvrir();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  EXPECT_EQ(compta.ModeReglBqDossier(), 'R');  // no bank
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (BQE_CODE, BQE_REGL) VALUES (7, 'Cv')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (BQE_CODE, BQE_REGL) VALUES (8, '')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET BQE_CODE = 7 WHERE DOS_CODE = 'D1'");
  compta.ChargerModeReglBqDossier();
  EXPECT_EQ(compta.ModeReglBqDossier(), 'C');
  // A bank without a mode gives the default.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET BQE_CODE = 8 WHERE DOS_CODE = 'D1'");
  compta.ChargerModeReglBqDossier();
  EXPECT_EQ(compta.ModeReglBqDossier(), 'R');
}

// The balance rebuilt on the dossier just opened, which holds no account and no entry, on each store.
TEST_P(TOuvertureDossier, BalanceReconstruiteSurUnDossierVide) {
  Ouvrir();
  TMajBalance balance("DB_D_COMPTA");
  try {
    balance.CreerBalance();
  } catch (const std::exception& e) {
    ADD_FAILURE() << MessageException(e);
  }
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "BALANCE"), 0);
  EXPECT_TRUE(DataModuleBDDCompta().DossierOuvert());
}

// The revision guide's module: its commons tables open with the commons (the VAT settings loaded whole by a
// plain open, the others fast-opened and not yet read); the file stores name their version table "VERSION";
// the dossier side refuses without a dossier, and a second closing touches nothing.
TEST_P(TOuvertureDossier, ModuleDuGuideDeRevision) {
  Ouvrir();
  TDataModuleBDDGuideRev& guide = DataModuleBDDGuideRev();
  for (TKELTable* t : {guide.TableChapitreVR(), guide.TableChapitrePERS(), guide.TableQuestionVR(),
                       guide.TableQuestionPERS(), guide.TableLettreVR(), guide.TableLettrePERS(),
                       guide.TableQuestionLettreVR(), guide.TableQuestionLettrePERS()}) {
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Active()) << t->Name();
    EXPECT_TRUE(t->LignesEnAttente()) << t->Name();
  }
  EXPECT_EQ(guide.TableChapitrePERS()->TableName(), "CHAPITRE");
  EXPECT_EQ(guide.TableQuestionLettreVR()->DataBase(), &guide.DatabaseC_GRVR());
  EXPECT_EQ(guide.TableQuestionPERS()->DataBase(), &guide.DatabaseC_GRPERS());
  for (TKELTable* t : {guide.TableC_PARAM_TVA(), guide.TableD_PARAM_TVA()}) {
    EXPECT_TRUE(t->Active()) << t->Name();
    EXPECT_FALSE(t->LignesEnAttente()) << t->Name();
  }
  for (TKELDataBase* b : {&guide.DatabaseC_GRPERS(), &guide.DatabaseC_REVISION(), &guide.DatabaseD_REVISION()})
    EXPECT_EQ(b->NomTableVersion(), "VERSION") << b->Name();

  FermerDossierGeneral(ToutesApplis, false);
  ASSERT_FALSE(DossierOuvert());
  guide.FermerDossier();
  EXPECT_FALSE(guide.DatabaseD_REVISION().Connected());
  std::string message;
  try {
    guide.OuvrirDossier(false);
  } catch (const EGestion& e) {
    message = e.Message();
  }
  EXPECT_EQ(message, "Dossier de comptabilité non ouvert !");
  EXPECT_FALSE(guide.DatabaseD_REVISION().Connected());

  const std::string copie = guide.CheminBaseGRVR();
  ASSERT_FALSE(copie.empty());
  guide.FermerCommun();
  EXPECT_FALSE(fs::exists(copie));
  { std::ofstream(copie) << "autre"; }
  guide.FermerCommun();
  EXPECT_TRUE(fs::exists(copie));
  EXPECT_TRUE(guide.CheminBaseGRVR().empty());
}

INSTANTIATE_TEST_SUITE_P(Magasins, TOuvertureDossier, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "SQLite" : "FichierJet"; });

// Only the Jet-file store copies the templates; these cases use it.
class TOuvertureDossierJet : public TOuvertureDossier {};

TEST_P(TOuvertureDossierJet, RefusDesOuverturesImpossibles) {
  Ouvrir();
  struct TCas {
    const char* Nom;
    std::function<void()> Action;
    const char* Message;
  };
  const TCas cas[] = {
      {"autre dossier", [] { OuvrirDossierGeneral("D2", ToutesApplis, false, false, true, true, true); },
       "Le dossier \"D2\" ne peut être ouvert car le dossier \"D1\" est déjà actif !"},
      {"aucune application", [] { OuvrirDossierGeneral("D1", {}, false, false, true, true, true); },
       "Impossible d'ouvrir le dossier aucune application active !"}};
  for (const TCas& c : cas) {
    std::string message = "<aucune erreur>";
    try {
      c.Action();
    } catch (const EGestion& e) {
      message = e.Message();
    }
    EXPECT_EQ(message, c.Message) << c.Nom;
  }
  EXPECT_TRUE(DataModuleBDDCompta().DossierOuvert());
}

TEST_P(TOuvertureDossierJet, DossierInconnuFermeToutEtLeve) {
  DataModuleBDDCommun().SetModeSilencieux(true);
  DataModuleBDDCommun().InitialiserCommun();
  OuvrirCommun("1", "", ToutesApplis);
  std::string message;
  try {
    OuvrirDossierGeneral("ZZ", ToutesApplis, false, false, true, true, true);
  } catch (const EGestion& e) {
    message = e.Message();
  }
  EXPECT_EQ(message, "Impossible d'ouvrir le dossier !");
  EXPECT_FALSE(DossierOuvert());
  EXPECT_FALSE(DataModuleBDDCompta().DatabaseD_COMPTA().Connected());
}

TEST_P(TOuvertureDossierJet, DatesAnterieuresDesParametres) {
  // A dossier whose parameters hold earlier exercises and a revision date on the 29th of February.
  fs::create_directories(Chemin("dossiers/1D1"));
  fs::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), Fichier("D_COMPTA.MDB"));
  Executer(Fichier("D_COMPTA.MDB"),
           "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_REV_DATE, PAR_FIN_EX1) VALUES (1, '2024-02-29 00:00:00', "
           "'2023-12-31 00:00:00');");
  Ouvrir();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  EXPECT_EQ(compta.NbAnneesAnterieures(), 1);
  const TMoisAnneeJour n1 = compta.LNMoins(1);
  EXPECT_EQ(n1.Jour * 10000 + n1.Mois * 100 + n1.Annee % 100, 311223);
  const TMoisAnneeJour rev = compta.LNMoinsRev(1);
  EXPECT_EQ(rev.Jour, 28);
  EXPECT_EQ(rev.Mois, 2);
  EXPECT_EQ(rev.Annee, 2023);
  EXPECT_EQ(compta.LNMoins(2).Annee, 0);
  EXPECT_THROW(compta.LNMoins(10), ERangeError);
}

// The migration report left in the temporary folder goes beside the dossier; one that cannot be copied there
// stays where it is.
TEST_P(TOuvertureDossierJet, LeRapportDeMigrationRejointLeDossier) {
  const std::string rapport = CheminRapportCreationSQL("D1");
  const std::string copie = Fichier("D1-RapportMigration.log");
  fs::create_directories(fs::path(rapport).parent_path());
  fs::create_directories(copie);  // a folder in the way
  { std::ofstream(rapport) << "migration"; }
  Ouvrir();
  EXPECT_TRUE(fs::exists(rapport));
  FermerDossierGeneral(ToutesApplis, false);
  fs::remove(copie);
  OuvrirDossierGeneral("D1", ToutesApplis, false, false, true, true, true);
  EXPECT_FALSE(fs::exists(rapport));
  std::ifstream lu(copie);
  std::string texte;
  std::getline(lu, texte);
  EXPECT_EQ(texte, "migration");
}

// A rebuild of the balance the dossier asks for (PAR_RECALCULER_BALANCE "O") that fails is a failed opening:
// said in the error box, the dossier closed, and the caller told.
TEST_P(TOuvertureDossierJet, UneReconstructionDemandeeQuiEchoueFermeLeDossier) {
  fs::create_directories(Chemin("dossiers/1D1"));
  fs::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), Fichier("D_COMPTA.MDB"));
  Executer(Fichier("D_COMPTA.MDB"),
           "ALTER TABLE PARAMETRE_COMPTA ADD COLUMN PAR_RECALCULER_BALANCE VARCHAR(1);"
           "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_RECALCULER_BALANCE) VALUES (1, 'O');");
  TServicesCompta services;
  services.CreerBalance = [] { throw EGestion("Balance refusée"); };
  DefinirServicesCompta(services);
  DataModuleBDDCommun().SetModeSilencieux(true);
  DataModuleBDDCommun().InitialiserCommun();
  OuvrirCommun("1", "", ToutesApplis);
  std::string message = "<aucune erreur>";
  try {
    OuvrirDossierGeneral("D1", ToutesApplis, false, false, true, true, true);
  } catch (const EGestion& e) {
    message = e.Message();
  }
  EXPECT_EQ(message, "Impossible d'ouvrir le dossier !");
  EXPECT_FALSE(DossierOuvert());
  EXPECT_FALSE(DataModuleBDDCompta().DatabaseD_COMPTA().Connected());
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Une erreur est survenue lors de l'ouverture du dossier : \r\nEGestion : Balance refusée");

  // A rebuild that ends well is asked for no more.
  int rebuilds = 0;
  services.CreerBalance = [&rebuilds] { ++rebuilds; };
  DefinirServicesCompta(services);
  Messages.clear();
  for (int i = 0; i < 2; ++i) {
    OuvrirDossierGeneral("D1", ToutesApplis, false, false, true, true, true);
    EXPECT_TRUE(DossierOuvert());
    FermerDossierGeneral(ToutesApplis, false);
  }
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(LignesFichier(Fichier("D_COMPTA.MDB"), "SELECT PAR_RECALCULER_BALANCE FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"N"});
}

// A style engine that is always available: the themes of a program with windows.
struct TMoteurStyleEssai : IMoteurStyle {
  bool StylesDisponibles() const override { return true; }
  bool ActiverStyle(const std::string&) override { return true; }
};

// Under a theme the opening of the dossier's tables ends with the main window's title made again; without a
// theme (the batch run) it is left to the dossier's record loading.
TEST_P(TOuvertureDossierJet, TitreRefaitSousUnTheme) {
  Ouvrir();
  DataModuleBDDCommun().EnregDossier().DOS_RS = "Nom changé";
  DataModuleBDDCompta().OuvrirDossier("D1", false, false, true, false);
  EXPECT_EQ(TitreFenetrePrincipale().find("Nom changé"), std::string::npos) << TitreFenetrePrincipale();
  TEtatTheme::DefinirMoteur(std::make_shared<TMoteurStyleEssai>());
  TEtatTheme::AppliquerTheme(tasCompta, false, false);
  ASSERT_TRUE(TEtatTheme::EstThemeActif());
  DataModuleBDDCompta().OuvrirDossier("D1", false, false, true, false);
  TEtatTheme::Reinitialiser();
  EXPECT_NE(TitreFenetrePrincipale().find("Nom changé"), std::string::npos) << TitreFenetrePrincipale();
}

// On commons that are a local replica ("commun/Replicas/RCommun" copying "commun"), the closing carries the
// dossier's observations to the commons of origin, and only when they changed since the opening.
TEST_P(TOuvertureDossierJet, ObservationsChangeesReporteesSurLesCommunsDOrigine) {
  const std::string replique = Chemin("commun/Replicas/RCommun");
  fs::create_directories(replique);
  for (const auto& e : fs::directory_iterator(Chemin("commun")))
    if (e.is_regular_file()) fs::copy_file(e.path(), fs::path(replique) / e.path().filename());
  const std::string configuration = Lire(Chemin("config.kel"));
  const std::string ligne = "RepCommun=" + Chemin("commun");
  ASSERT_NE(configuration.find(ligne), std::string::npos);
  Ecrire("config.kel", StringReplace(configuration, ligne, "RepCommun=" + replique, rfReplaceAll));
  const std::string origine = Chemin("commun/C_COMMUN.MDB");
  const std::string lecture = "SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE = 'D1'";
  Executer(origine, "UPDATE DOSSIER SET DOS_OBS = 'Origine'");

  Ouvrir();
  ASSERT_EQ(ParametrageCommun().RepCommun, replique);
  DataModuleBDDCompta().FermerDossier(false);
  EXPECT_EQ(LignesFichier(origine, lecture), std::vector<std::string>{"Origine"});

  OuvrirDossierGeneral("D1", ToutesApplis, false, false, true, true, true);
  TKELTable& dossiers = *DataModuleBDDCommun().TableDOSSIER();
  ASSERT_TRUE(dossiers.FindKey({Variant("1"), Variant("D1")}));
  dossiers.Edit();
  dossiers.FieldByName("DOS_OBS").SetAsString("Vu l'expert \"2025\"\r\nà suivre");
  dossiers.Post();
  DataModuleBDDCompta().FermerDossier(false);
  EXPECT_FALSE(DataModuleBDDCompta().DossierOuvert());
  EXPECT_EQ(LignesFichier(origine, lecture), std::vector<std::string>{"Vu l'expert \"2025\"\r\nà suivre"});
  EXPECT_EQ(LignesFichier(replique + "/C_COMMUN.MDB", lecture),
            std::vector<std::string>{"Vu l'expert \"2025\"\r\nà suivre"});
}

INSTANTIATE_TEST_SUITE_P(Magasins, TOuvertureDossierJet, ::testing::Values(false));

}  // namespace
}  // namespace kel
