// The databases of the session, semaphore and action-log tests: a commons (C_COMMUN.MDB), the accounting
// settings (C_COMPTA.MDB) and the dossier "D1" of firm "1" (dossiers/1D1/D_COMPTA.MDB), all Jet files of
// this build (SQLite stores) in the test's own workspace, opened through InitBDD under their aliases, with the
// firm, dossier and collaborator held by the commons data module.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "ui/TAttente.h"

namespace kel {

class TBasesSessionsTest : public TEspaceTest {
protected:
  TBasesSessionsTest() {
    Ecrire("prog/Base/DB_C_COMMUN.STRUCT",
           "#STRUCTURE VERSION: 1\n"
           "VERSION;VER_NUM;INTEGER;0;O;N;\n"
           "UTILISATEUR;UTI_CODE;VARCHAR;30;N;O;\n"
           "UTILISATEUR;UTI_APPLI;VARCHAR;1;N;O;\n"
           "UTILISATEUR;UTI_DATE_HEURE;DATE;0;O;N;\n"
           "COLLABORATEUR;COL_CODE;VARCHAR;10;N;O;\n"
           "COLLABORATEUR;COL_LIB;VARCHAR;50;O;N;\n"
           "DOSSIER;CAB_CODE;VARCHAR;10;N;O;\n"
           "DOSSIER;DOS_CODE;VARCHAR;10;N;O;\n"
           "DOSSIER;DOS_MDP;VARCHAR;50;O;N;\n"
           "#INDEX\n"
           "UTILISATEUR;PK_UTILISATEUR;P;UTI_CODE;A;UTI_APPLI;A\n"
           "COLLABORATEUR;PK_COLLABORATEUR;P;COL_CODE;A\n"
           "DOSSIER;PK_DOSSIER;P;CAB_CODE;A;DOS_CODE;A\n"
           "#TABLES\nVERSION\nUTILISATEUR\nCOLLABORATEUR\nDOSSIER\n");
    Ecrire("prog/Base/DB_D_COMPTA.STRUCT",
           "#STRUCTURE VERSION: 1\n"
           "VERSION;VER_NUM;INTEGER;0;O;N;\n"
           "UTILISATEUR;UTI_CODE;VARCHAR;30;N;O;\n"
           "UTILISATEUR;UTI_DATE_HEURE;DATE;0;O;N;\n"
           "UTILISATEUR;UTI_MODULE;INTEGER;0;O;N;\n"
           "UTILISATEUR;UTI_SOUS_MODULE;VARCHAR;10;O;N;\n"
           "SEMAPHORE;SE_CODE;VARCHAR;50;N;O;\n"
           "SEMAPHORE;SE_VAL;VARCHAR;30;O;N;\n"
           "SEMAPHORE;SE_DATE;DATE;0;O;N;\n"
           "#INDEX\n"
           "UTILISATEUR;PK_UTILISATEUR;P;UTI_CODE;A\n"
           "SEMAPHORE;PK_SEMAPHORE;P;SE_CODE;A\n"
           "#TABLES\nVERSION\nUTILISATEUR\nSEMAPHORE\n");
    Ecrire("prog/Base/DB_C_COMPTA.STRUCT",
           "#STRUCTURE VERSION: 1\n"
           "VERSION;VER_NUM;INTEGER;0;O;N;\n"
           "LOG_ACTION_UTILISATEUR;CAB_CODE;VARCHAR;10;O;N;\n"
           "LOG_ACTION_UTILISATEUR;DOS_CODE;VARCHAR;10;O;N;\n"
           "LOG_ACTION_UTILISATEUR;COL_CODE;VARCHAR;10;O;N;\n"
           "LOG_ACTION_UTILISATEUR;LAC_DATE;DATE;0;O;N;\n"
           "LOG_ACTION_UTILISATEUR;LAC_CODE_ACTION;INTEGER;0;O;N;\n"
           "#INDEX\n"
           "#TABLES\nVERSION\nLOG_ACTION_UTILISATEUR\n");
    ChargerConfiguration("sessions.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                                             "\r\nRepCompta=" + Chemin("dossiers") +
                                             "\r\nRepTemporaire=\r\nAdrSrvDonnees=\r\nProgGED=AUCUN\r\n");
    AppliEnCours() = {aCompta};
    DataModuleBDDCommun().EnregCabinet().CAB_CODE = "1";
    DataModuleBDDCommun().EnregDossier().DOS_CODE = "D1";
    DataModuleBDDCommun().SetCollaborateur("JD");
    DataModuleBDDCommun().SetModeAccesClient(false);
    CreerFichier(FichierCommun(),
                 "CREATE TABLE UTILISATEUR (UTI_CODE VARCHAR(30) COLLATE NOCASE, UTI_APPLI VARCHAR(1) COLLATE NOCASE, "
                 "UTI_DATE_HEURE DATETIME, PRIMARY KEY (UTI_CODE, UTI_APPLI));"
                 "CREATE TABLE COLLABORATEUR (COL_CODE VARCHAR(10) COLLATE NOCASE, COL_LIB VARCHAR(50) COLLATE NOCASE, "
                 "PRIMARY KEY (COL_CODE));"
                 "CREATE TABLE DOSSIER (CAB_CODE VARCHAR(10) COLLATE NOCASE, DOS_CODE VARCHAR(10) COLLATE NOCASE, "
                 "DOS_MDP VARCHAR(50) COLLATE NOCASE, PRIMARY KEY (CAB_CODE, DOS_CODE));");
    CreerFichier(FichierDossier("1D1"), DDLDossier);
    CreerFichier(Chemin("commun/C_COMPTA.MDB"),
                 "CREATE TABLE LOG_ACTION_UTILISATEUR (CAB_CODE VARCHAR(10) COLLATE NOCASE, DOS_CODE VARCHAR(10) "
                 "COLLATE NOCASE, COL_CODE VARCHAR(10) COLLATE NOCASE, LAC_DATE DATETIME, LAC_CODE_ACTION INTEGER);");
  }
  ~TBasesSessionsTest() override {
    Bases.clear();
    DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  }

  static constexpr const char* DDLDossier =
      "CREATE TABLE UTILISATEUR (UTI_CODE VARCHAR(30) COLLATE NOCASE, UTI_DATE_HEURE DATETIME, UTI_MODULE INTEGER, "
      "UTI_SOUS_MODULE VARCHAR(10) COLLATE NOCASE, PRIMARY KEY (UTI_CODE));"
      "CREATE TABLE SEMAPHORE (SE_CODE VARCHAR(50) COLLATE NOCASE, SE_VAL VARCHAR(30) COLLATE NOCASE, "
      "SE_DATE DATETIME, PRIMARY KEY (SE_CODE));";

  std::string FichierCommun() const { return Chemin("commun/C_COMMUN.MDB"); }
  std::string FichierDossier(const std::string& Dossier) const { return Chemin("dossiers/" + Dossier + "/D_COMPTA.MDB"); }

  // A Jet file of this build holding the version table and the given tables, left in write-ahead-log mode
  // as the engines open it.
  static void CreerFichier(const std::string& Fichier, const std::string& Tables) {
    std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(Fichier.c_str(), &db);
    const std::string sql = "CREATE TABLE VERSION (VER_NUM INTEGER); INSERT INTO VERSION VALUES (1);" + Tables +
                            "PRAGMA journal_mode=WAL;";
    char* erreur = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erreur);
    EXPECT_EQ(rc, SQLITE_OK) << (erreur != nullptr ? erreur : "");
    sqlite3_free(erreur);
    sqlite3_close(db);
  }

  // Opens a database under its alias through the database initialisation, as the program does.
  TKELDataBase& Ouvrir(const std::string& Alias, const std::string& Fichier) {
    auto base = std::make_unique<TKELDataBase>();
    base->SetName(Alias);
    base->SetDatabaseName(Alias);
    InitBDD(base.get(), Fichier, false);
    Bases.push_back(std::move(base));
    return *Bases.back();
  }
  // The commons are the module's own database object (its alias is registered with the module).
  void OuvrirCommun() { InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), FichierCommun(), false); }
  void OuvrirDossier() { Ouvrir("DB_D_COMPTA", FichierDossier("1D1")); }
  void OuvrirCompta() { Ouvrir("DB_C_COMPTA", Chemin("commun/C_COMPTA.MDB")); }

  // The rows of a statement, each row's columns joined by "|".
  static std::vector<std::string> Lignes(const std::string& Alias, const std::string& Requete) {
    return LignesRequete(Requete, Alias);
  }

  // The literal of a local date-time the given number of seconds before now, cut to the second.
  static std::string IlYA(int Secondes) {
    return QuotedStr(FormatDateTime("yyyy-mm-dd hh:nn:ss", Now() - Secondes / 86400.0));
  }

  std::vector<std::unique_ptr<TKELDataBase>> Bases;
};

// A wait window whose cancel button has been pressed (as soon as the button is offered); Affichee, when
// given, is set when the window opens.
class TFormAttenteAnnulee : public IFormAttente {
public:
  explicit TFormAttenteAnnulee(TAttente& Proprietaire, bool* Affichee = nullptr) : FProprietaire(Proprietaire) {
    if (Affichee != nullptr) *Affichee = true;
  }
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool Afficher) override { FBouton = Afficher; }
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FProprietaire.LancerTraitement(&FProprietaire); }
  bool Annule() const override { return FBouton; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  bool FBouton = false;
  bool FErreur = false;
};

}  // namespace kel
