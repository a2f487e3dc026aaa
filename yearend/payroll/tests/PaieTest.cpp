// The payroll helpers (years and periods of a shifted payroll, current period, movable holidays, rubric
// families, variable writer) and the payroll data module's opening of a dossier base, whose update runs
// through it, on the workspace of the payroll tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/DemarragePaie.h"
#include "platformlink/U_Docora.h"
#include "dossier/MasqueDocument.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "data/migration/tests/OutilsPaieTest.h"
#include "foundation/Conversions.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "yearend/payroll/BulletinsPaie.h"
#include "yearend/payroll/EntretienDossierPaie.h"
#include "yearend/payroll/GestionDsn.h"
#include "yearend/payroll/InfosVariables.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"
#include "yearend/payroll/RegroupementsPaie.h"
#include "foundation/KelMessageDlg.h"
#include "data/memtable/MemTable.h"
#include "yearend/payroll/PaieExterne.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELRegistre.h"
#include "yearend/payroll/MajPaie.h"
#include "yearend/payroll/LienPaie.h"
#include "yearend/payroll/CongesPaie.h"
#include "ui/TAttente.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "yearend/payroll/IntegrationORIsPaie.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "data/migration/TMiseAJourBase.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/InstallationTest.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace kel;

namespace {

std::string Jour(TDateTime D) { return FormatDateTime("dd/mm/yyyy", D); }

TEST(PeriodesPaie, AnneeDecaleeOuNon) {
  struct Cas {
    const char *Entree, *Sortie;
    int Annee;
    bool Decale;
    int Premiere, Derniere;
  };
  const Cas cas[] = {{"15/03/2013", nullptr, 2013, false, 3, 12},
                     {"10/12/2012", "20/06/2013", 2013, true, 1, 7},
                     {"01/06/2012", "15/12/2012", 2013, false, 1, -1},
                     {"01/01/2014", nullptr, 2013, false, -1, 12},
                     {"01/12/2013", nullptr, 2013, true, -1, 12},
                     {"01/01/2012", "30/11/2013", 2013, true, 1, 12},
                     {"31/12/2013", "31/12/2013", 2013, false, 12, 12}};
  for (const Cas& c : cas) {
    int premiere = 0, derniere = 0;
    PeriodesActivite(c.Sortie ? StrToDate(c.Sortie) : 0, StrToDate(c.Entree), c.Annee, c.Decale, premiere, derniere);
    EXPECT_EQ(premiere, c.Premiere) << c.Entree;
    EXPECT_EQ(derniere, c.Derniere) << c.Entree;
  }
  int annee = 0, mois = 0;
  AnneeMoisPeriode(1, 2016, true, annee, mois);
  EXPECT_EQ(annee * 100 + mois, 201512);
  AnneeMoisPeriode(3, 2016, true, annee, mois);
  EXPECT_EQ(annee * 100 + mois, 201602);
  AnneeMoisPeriode(3, 2016, false, annee, mois);
  EXPECT_EQ(annee * 100 + mois, 201603);
  EXPECT_EQ(PeriodeDuMois(12, true), 1);
  EXPECT_EQ(PeriodeDuMois(4, true), 5);
  TDateTime debut = 0, fin = 0;
  DatesPeriode(1, 2016, true, debut, fin);
  EXPECT_EQ(Jour(debut) + "-" + Jour(fin), "01/12/2015-31/12/2015");
  DatesPeriode(2, 2016, false, debut, fin);
  EXPECT_EQ(Jour(debut) + "-" + Jour(fin), "01/02/2016-29/02/2016");
  for (const auto& [avancement, periode] : {std::pair<const char*, int>{"", 1}, {"FF", 3}, {"  V", 4}, {"FFFFFFFFFFFF", 0},
                                            {"XFX", 3}})
    EXPECT_EQ(PeriodeEnCours(avancement), periode) << avancement;
}

TEST(PeriodesPaie, AnneeDuNomDeFichier) {
  EXPECT_EQ(MillesimeFichierPaie("/d/1 D1/D_PAIE2019.MDB"), 2019);
  EXPECT_EQ(MillesimeFichierPaie("/d/1 D1/d_paie2016.mdb"), 2016);
  EXPECT_THROW(MillesimeFichierPaie("/d/1 D1/D_PAIEABCD.MDB"), EConvertError);
  EXPECT_EQ(FichierPaieAnneePrecedente("/d/1 D1/D_PAIE2016.MDB"), "/d/1 D1/D_PAIE2015.MDB");
}

TEST(JoursFeries, PaquesEtVendrediSaint) {
  for (const auto& [annee, paques] : {std::pair<int, const char*>{2024, "31/03/2024"}, {2025, "20/04/2025"},
                                      {2026, "05/04/2026"}, {2027, "28/03/2027"}})
    EXPECT_EQ(Jour(TGestJourFerie::ObtenirDatePaques(annee)), paques);
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateVendrediSaint(2025)), "18/04/2025");
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateLundiPaques(2025)), "21/04/2025");
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateJeudiAscension(2025)), "29/05/2025");
}

TEST(JoursFeries, FetesMobiles) {
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateLundiPaques(2016)), "28/03/2016");
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateJeudiAscension(2016)), "05/05/2016");
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateLundiPentecote(2016)), "16/05/2016");
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateLundiPaques(2024)), "01/04/2024");
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateJeudiAscension(2024)), "09/05/2024");
  EXPECT_EQ(Jour(TGestJourFerie::ObtenirDateLundiPentecote(2025)), "09/06/2025");
}

class ModulePaie : public TEspacePaie {
protected:
  ModulePaie() { DataModuleBDDCommun().EnregCabinet().CAB_CODE = "1"; }
  // The rows of a query on an open base, its columns joined by "|" row after row.
  static std::string SQLFichierAlias(const std::string& Alias, const std::string& Sql) {
    std::string texte;
    for (auto q = KELBdd::CreerRequete(Alias, Sql); !q->Eof(); q->Next())
      texte += (texte.empty() ? "" : "|") + q->Fields()[0]->AsString();
    return texte;
  }
  // The payroll base of the year in the folder the firm "1" gives the dossier "D1".
  std::string CreerPaieModule(int Annee) {
    std::filesystem::create_directories(Chemin("dossiers/1D1"));
    const std::string fichier = Chemin("dossiers/1D1/D_PAIE" + std::to_string(Annee) + ".MDB");
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_D_PAIE.STRUCT"), fichier);
    return fichier;
  }
};

TEST_F(ModulePaie, DernierMillesime) {
  EXPECT_EQ(DernierMillesimePaie("1D1"), 0);
  CreerPaieModule(2010);
  for (const char* nom : {"dossiers/1D1/d_paie2024.mdb", "dossiers/1D1/D_PAIEXX.MDB", "dossiers/1D1/D_PAIE.MDB",
                          "dossiers/1D1/D_PAIE2030.BAK"})
    Ecrire(nom, "");
  EXPECT_EQ(DernierMillesimePaie("1D1"), 2024);
}

// The base is updated while the module opens it: the steps that work through "DB_D_PAIE" reach it.
TEST_F(ModulePaie, OuvertureDuDossierAvecSaMiseAJour) {
  const std::string f = CreerPaieModule(2016);
  // A base one version behind the script, whatever the structure's own version.
  SQLFichier(f, "UPDATE VERSION SET VER_NUM = 1");
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 1);"
                "INSERT INTO SALARIE (SAL_CODE, SAL_DATE_ENT) VALUES ('S1', '2014-05-06 10:30:00'), ('S2', NULL);"
                "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ACT_DATE_ENT_ETAB) VALUES (1, 'S1', NULL), (2, 'S2', NULL), "
                "(3, 'S1', '2015-01-01 00:00:00');"
                "INSERT INTO FICHE_PARAM_EVO (FPR_ID, FPE_PERIODE_DEBUT, FPE_PERIODE_FIN) VALUES (1, 1, 3), (2, 4, 0), (3, 0, 0)");
  EcrireScript("D_PAIE", "D_PAIE=2\n#2\nEXE=TMajDateAncienneteEtablissement\nEXE=TMajDateGestionCaisses\n");
  // A dossier opens on the payroll commons.
  OuvrirCommunPaie();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  EXPECT_THROW(paie.OuvrirDossier("D1", true, false), EGestion);
  paie.FMillesime = 2016;
  ASSERT_TRUE(paie.OuvrirDossier("D1", true, false));
  EXPECT_TRUE(paie.DatabaseD_PAIE().Connected());
  EXPECT_EQ(MillesimePaie(), 2016);
  TDateTime debut = 0, fin = 0;
  DatesPeriodePaie(1, debut, fin);
  EXPECT_EQ(Jour(debut) + "-" + Jour(fin), "01/12/2015-31/12/2015");
  paie.FermerDossier();
  EXPECT_EQ(SQLFichier(f, "SELECT MAX(VER_NUM) FROM VERSION"), "2");
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_DATE_ENT_ETAB FROM ACTIVITE ORDER BY ACT_CODE"),
            "2014-05-06 00:00:00|NULL|2015-01-01 00:00:00");
  // A start period outside 1 to 12 gives no date: the step stops there, what it wrote stays.
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(FPE_DATE_DEBUT, 'N') || ':' || IFNULL(FPE_DATE_FIN, 'N') FROM FICHE_PARAM_EVO ORDER BY "
                          "FPE_ID"),
            "2015-12-01 00:00:00:2016-02-01 00:00:00|2016-03-01 00:00:00:0|N:N");
  EXPECT_NE(Rapport().find(" -> EXE=TMajDateGestionCaisses"), std::string::npos) << Rapport();
}

// The dossier opening and closing of the foundation reach the payroll module through the services its start-up
// step installs: the payroll commons, the year's base of a dossier, their closing, and what the title says.
TEST_F(ModulePaie, LOuvertureDesDossiersPasseParLeModuleDePaie) {
  SQLFichier(CreerPaieModule(2016), "INSERT INTO PARAMETRE_PAIE (PAR_CODE) VALUES (1)");
  InstallerOuverturePaie();
  const TServicesOuverture services = ServicesOuvertureEnCours();
  const TOuverturesCommuns communs = OuverturesCommunsEnCours();
  ASSERT_TRUE(services.OuvrirDossierPaie && services.FermerDossierPaie && services.FermerCommunPaie &&
              services.MillesimePaie && communs.OuvrirCommunPaie);
  TAttente attente;
  communs.OuvrirCommunPaie(attente);
  EXPECT_TRUE(DataModuleBDDPaie().DatabaseC_PAIE().Connected());
  EXPECT_EQ(services.MillesimePaie(), "");
  DataModuleBDDPaie().FMillesime = 2016;
  EXPECT_EQ(services.MillesimePaie(), "2016");
  // A payroll document's name takes the payroll year and its periods.
  {
    const TAppli applis = AppliEnCours();
    AppliEnCours() = {aPaie};
    DataModuleBDDCommun().EnregDossier().DOS_CODE = "D1";
    TDateTime debut = 0, fin = 0, debut12 = 0, fin12 = 0;
    DatesPeriodePaie(1, debut, fin);
    DatesPeriodePaie(12, debut12, fin12);
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, PC_MASQUE) VALUES ('PBUL', "
                                       "'Bulletins [MILLESIME] du [DATE_DEB] au [DATE_FIN]')");
    TMasqueDocument masque;
    EXPECT_EQ(masque.NomDocument("PBUL", "", false, ""), "Bulletins 2016 du " + FormatDateTime("dd/mm/yyyy", debut) +
                                                            " au " + FormatDateTime("dd/mm/yyyy", fin12));
    DataModuleBDDCommun().EnregDossier().DOS_CODE.clear();
    AppliEnCours() = applis;
  }
  EXPECT_TRUE(services.OuvrirDossierPaie("D1", false, false));
  EXPECT_TRUE(DataModuleBDDPaie().DatabaseD_PAIE().Connected());
  // The main window's title says the payroll year of the open dossier, and whether it is closed.
  const TAppli applis = AppliEnCours();
  AppliEnCours() = {aPaie};
  DataModuleBDDCommun().EnregDossier().DOS_CODE = "D1";
  MettreAJourTitreApplication();
  EXPECT_NE(TitreFenetrePrincipale().find(" - Millésime 2016 en Euros"), std::string::npos) << TitreFenetrePrincipale();
  EXPECT_EQ(TitreFenetrePrincipale().find("clôturé"), std::string::npos) << TitreFenetrePrincipale();
  KELBdd::ExecuterSQL("DB_D_PAIE", "UPDATE PARAMETRE_PAIE SET PAR_CLOTURE = TRUE");
  MettreAJourTitreApplication();
  EXPECT_NE(TitreFenetrePrincipale().find(" - Millésime 2016 en Euros (millésime clôturé)"), std::string::npos)
      << TitreFenetrePrincipale();
  DataModuleBDDCommun().EnregDossier().DOS_CODE.clear();
  AppliEnCours() = applis;
  services.FermerDossierPaie();
  EXPECT_FALSE(DataModuleBDDPaie().DatabaseD_PAIE().Connected());
  services.FermerCommunPaie();
  EXPECT_FALSE(DataModuleBDDPaie().DatabaseC_PAIE().Connected());
  DefinirServicesOuverture({});
  DefinirOuverturesCommuns({});
  DefinirEtatPaie(nullptr);
  DefinirServicesPaieMasque(nullptr);
}

// The payroll commons open under one wait window: the module's own ("Ouverture des communs (Paylora)...") for a
// caller that shows none, the caller's when it has one, never one inside the other. A failure of the opening
// reaches the caller as it came, to be reported there once.
TEST_F(ModulePaie, OuvertureDesCommunsSousUneSeuleFenetreDAttente) {
  std::vector<std::string> textes;
  test::TTextesAttenteNotes notes(textes);
  const std::string propre = "Patientez... / Ouverture des communs (Paylora)...";
  OuvrirCommunPaie();
  EXPECT_TRUE(DataModuleBDDPaie().DatabaseC_PAIE().Connected());
  EXPECT_EQ(textes, std::vector<std::string>{propre});
  textes.clear();
  InstallerOuverturePaie();
  TAttente attente("AttenteAppelant");
  attente.SetTitre("Patientez");
  attente.SetTexte("Récupération en cours...");
  attente.SurTraitement = [](TAttente* Sender) {
    DataModuleBDDPaie().FermerCommun();
    OuverturesCommunsEnCours().OuvrirCommunPaie(*Sender);
  };
  attente.Executer();
  DefinirServicesOuverture({});
  DefinirOuverturesCommuns({});
  DefinirEtatPaie(nullptr);
  DefinirServicesPaieMasque(nullptr);
  EXPECT_TRUE(DataModuleBDDPaie().DatabaseC_PAIE().Connected());
  EXPECT_EQ(textes, std::vector<std::string>{"Patientez / Récupération en cours..."});
  DataModuleBDDPaie().FermerCommun();
  std::filesystem::remove(CPaie);
  textes.clear();
  try {
    OuvrirCommunPaie();
    ADD_FAILURE() << "ouverture sans C_PAIE.MDB";
  } catch (const EAbort&) {
    ADD_FAILURE() << "échec rendu en abandon silencieux";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("C_PAIE.MDB"), std::string::npos) << e.what();
  }
  EXPECT_EQ(textes, std::vector<std::string>{propre});
}

// The year's base is the dossier's own: the first opening links it and adds the payroll to the dossier's
// applications; the same file under another dossier is refused and left closed. The accounting program,
// which does not update it, refuses a base older than its script.
TEST_F(ModulePaie, LienDuDossierEtVersionAttendue) {
  const std::string f = CreerPaieModule(2024);
  OuvrirCommunPaie();
  DataModuleBDDCommun().TableDOSSIER()->Open();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  paie.FMillesime = 2024;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  paie.FermerDossier();
  DataModuleBDDCommun().TableDOSSIER()->Close();
  EXPECT_NE(SQLFichier(f, "SELECT IFNULL(PAR_CABDOS, '') FROM PARAMETRE_PAIE"), "");
  EXPECT_EQ(SQLFichier(Commun, "SELECT DOS_APPLI FROM DOSSIER WHERE DOS_CODE = 'D1'"), "P");

  SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE) VALUES ('1', 'D2', 'BIC')");
  std::filesystem::create_directories(Chemin("dossiers/1D2"));
  std::filesystem::copy_file(f, Chemin("dossiers/1D2/D_PAIE2024.MDB"));
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  paie.FMillesime = 2024;
  EXPECT_FALSE(paie.OuvrirDossier("D2", false, false));
  EXPECT_FALSE(paie.DatabaseD_PAIE().Connected());
  ASSERT_EQ(dialogue->Messages.size(), 1u);
  EXPECT_EQ(dialogue->Messages[0].rfind("Erreur \"Sécurité Dossier\" : La base de données correspond au dossier 1D1", 0), 0u)
      << dialogue->Messages[0];

  const TAppli applis = AppliEnCours();
  AppliEnCours().insert(aCompta);
  EcrireScript("D_PAIE", "D_PAIE=3\n#2\n#3\n");
  SQLFichier(f, "UPDATE VERSION SET VER_NUM = 2");
  paie.FMillesime = 2024;
  EXPECT_FALSE(paie.OuvrirDossier("D1", false, false));
  AppliEnCours() = applis;
  EXPECT_FALSE(paie.DatabaseD_PAIE().Connected());
  EXPECT_EQ(paie.FMillesime, 0);
  ASSERT_EQ(dialogue->Messages.size(), 2u);
  EXPECT_EQ(dialogue->Messages[1], "Récupération impossible ! \r\nVotre version de base de données de paie (2) est differente "
                                   "de celle attendue (3).\r\nAvant cette opération le dossier de paie doit être à jour. "
                                   "Merci de l’ouvrir au préalable dans Paylora.");
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The payroll years are kept under the configuration's payroll folder, apart from the accounting dossiers:
// the year found there is the one opened, and nothing is made beside the accounting files.
TEST_F(ModulePaie, AnneesSousLeDossierDePaie) {
  const std::string compta = ParametrageCommun().RepPaie;
  ParametrageCommun().RepPaie = Chemin("paie");
  std::filesystem::create_directories(Chemin("paie/1D1"));
  const std::string f = Chemin("paie/1D1/D_PAIE2024.MDB");
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_D_PAIE.STRUCT"), f);
  SQLFichier(f, "INSERT INTO SALARIE (SAL_CODE) VALUES ('S1')");
  EXPECT_EQ(DernierMillesimePaie("1D1"), 2024);
  EXPECT_EQ(FichierPaieDossier("D1", 2024), f);
  OuvrirCommunPaie();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  paie.FMillesime = 2024;
  const bool ouvert = paie.OuvrirDossier("D1", false, false);
  const std::string salaries = ouvert ? SQLFichierAlias("DB_D_PAIE", "SELECT SAL_CODE FROM SALARIE") : "";
  paie.FermerDossier();
  ParametrageCommun().RepPaie = compta;
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(salaries, "S1");
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1D1/D_PAIE2024.MDB")));
}

// A base that does not open takes the recomputation queue of the run with it.
TEST_F(ModulePaie, EchecDOuvertureAbandonneLaFile) {
  TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
  ASSERT_NE(temp, nullptr);
  KELBdd::ExecuterSQL(*temp, SQLCreationTMP_RECALCUL);
  KELBdd::ExecuterSQL(*temp, SQLIndexTMP_RECALCUL);
  EXPECT_EQ(File(), "");
  // No base of that year and no template to make it from.
  DataModuleBDDPaie().FMillesime = 2030;
  EXPECT_THROW(DataModuleBDDPaie().OuvrirDossier("D1", true, false), EGestion);
  EXPECT_EQ(File(), "absente");
}

TEST_F(ModulePaie, FamillesDeRubriques) {
  SQLFichier(CPaieVR, "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (300, 'TYPCAISSE', 'PREVOYANCE')");
  OuvrirCommunPaie();
  EXPECT_TRUE(TParamPaie::TypeRubrique(300, "TYPCAISSE=PREVOYANCE"));
  EXPECT_FALSE(TParamPaie::TypeRubrique(300, "TYPCAISSE=MUTUELLE"));
  EXPECT_FALSE(TParamPaie::TypeRubrique(301, "TYPCAISSE=PREVOYANCE"));
  DataModuleBDDPaie().FermerCommun();
}

// The writer of a variable element, from a period to the year's end: a value equal to the level above is not
// stored, a validated period is refused, the later periods are replaced in one write block.
TEST_F(ModulePaie, EcritureDesVariables) {
  const std::string f = CreerPaieModule(2016);
  SQLFichier(f, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'FV');"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1')");
  SQLFichier(CPaie, "INSERT INTO VARIABLE (VAR_CODE, VAR_ANNEE, VAR_MOIS, VAR_TX_SAL) VALUES (7001, 2016, 1, 6.9)");
  Ecrire("commun/CacheRUBRIQUE.KEL", "RUB_CODE\tRUB_TYPE_CHARGE\n7001\t3\n");
  Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\n");
  OuvrirCommunPaie();
  DataModuleBDDPaie().FMillesime = 2016;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", true, false));
  TGestionVariable variables;
  const auto message = [&](const std::function<void()>& Appel) {
    try {
      Appel();
    } catch (const EGestion& e) {
      return e.Message();
    }
    return std::string("aucune erreur");
  };
  EXPECT_EQ(message([&] { variables.MAJVariable(1, 7001, 3, 1, "E9", "F", "", "1", false, 'A', ""); }),
            "L'établissement \"E9\" n'existe pas !");
  EXPECT_EQ(message([&] { variables.MAJVariable(0, 7001, 2, 1, "E1", "F", "", "1", false, 'A', ""); }),
            "L'établissement \"E1\" est validé pour la période 2 !");
  EXPECT_FALSE(variables.MAJVariable(0, 7001, 2, 1, "E1", "F", "", "1", true, 'A', ""));
  EXPECT_EQ(message([&] { variables.MAJVariable(0, 7001, 3, 1, "E1", "F", "", "abc", false, 'A', ""); }),
            "Valeur numérique attendu \"abc\"");
  const auto lignes = [&](const char* Condition) {
    return SQLFichierAlias("DB_D_PAIE", std::string("SELECT VAR_PERIODE || ':' || IFNULL(VAR_BASE_SAL, 'N') || ':' || "
                                                    "IFNULL(VAR_TX_SAL, 'N') || ':' || IFNULL(VAR_MT_SAL, 'N') || ':' || "
                                                    "IFNULL(GRI_BASE_SAL, '') || ':' || VAR_NAT || VAR_ORIGINE FROM VARIABLE WHERE ") +
                                            Condition + " ORDER BY VAR_PERIODE");
  };
  // The fund's (here the general) rate entered again is not the establishment's own: nothing to write.
  EXPECT_TRUE(variables.MAJVariable(0, 7001, 3, 2, "E1", "F", "", "6,9", false, 'A', ""));
  EXPECT_EQ(lignes("ETA_CODE = 'E1'"), "");
  // A base of its own: periods 3 to 12, the rate still not stored; then a rate of its own.
  EXPECT_TRUE(variables.MAJVariable(0, 7001, 3, 1, "E1", "F", "", "100", false, 'A', ""));
  EXPECT_TRUE(variables.MAJVariable(0, 7001, 3, 2, "E1", "F", "", "7.5", false, 'S', ""));
  EXPECT_EQ(lignes("ETA_CODE = 'E1' AND VAR_PERIODE IN (3, 12)"), "3:100.0:7.5:N::FS|12:100.0:7.5:N::FS");
  EXPECT_EQ(SQLFichierAlias("DB_D_PAIE", "SELECT COUNT(*) FROM VARIABLE"), "10");
  // A temporary amount in period 5: periods 5 to 12 go, period 5 alone is written again.
  EXPECT_TRUE(variables.MAJVariable(0, 7001, 5, 3, "E1", "T", "", "12", false, 'S', ""));
  EXPECT_EQ(lignes("ETA_CODE = 'E1'"), "3:100.0:7.5:N::FS|4:100.0:7.5:N::FS|5:100.0:7.5:12.0::TS");
  // The activity: a base grid, kept by "@ORIGINE" (whose value is then not stored).
  EXPECT_TRUE(variables.MAJVariable(1, 7001, 11, 1, "E1", "F", "G1", "", false, 'S', ""));
  EXPECT_TRUE(variables.MAJVariable(1, 7001, 11, 1, "E1", "F", "@ORIGINE", "50", false, 'S', ""));
  EXPECT_EQ(lignes("ACT_CODE = 1"), "11:N:N:N:G1:FS|12:N:N:N:G1:FS");
  // Rubric 550 with a base of 0 has nothing of its own; rubric 105 is written empty unless in quick entry.
  EXPECT_TRUE(variables.MAJVariable(0, 550, 12, 1, "E1", "F", "", "0", false, 'S', ""));
  EXPECT_TRUE(variables.MAJVariable(0, 105, 12, 0, "E1", "F", "", "", false, 'S', ""));
  EXPECT_EQ(SQLFichierAlias("DB_D_PAIE", "SELECT VAR_CODE FROM VARIABLE WHERE VAR_CODE IN (105, 550)"), "105");
  variables.FSaisieRapide = true;
  EXPECT_TRUE(variables.MAJVariable(0, 106, 12, 0, "E1", "F", "", "", false, 'S', ""));
  EXPECT_EQ(SQLFichierAlias("DB_D_PAIE", "SELECT COUNT(*) FROM VARIABLE WHERE VAR_CODE = 106"), "0");
  // A write that fails midway leaves the later periods as they were.
  SQLFichier(f, "CREATE TRIGGER REFUS BEFORE INSERT ON VARIABLE WHEN NEW.VAR_PERIODE = 8 BEGIN SELECT RAISE(ABORT, 'refus'); "
                "END");
  EXPECT_ANY_THROW(variables.MAJVariable(1, 7001, 6, 1, "E1", "F", "", "80", false, 'S', ""));
  EXPECT_EQ(lignes("ACT_CODE = 1"), "11:N:N:N:G1:FS|12:N:N:N:G1:FS");
  DataModuleBDDPaie().FermerDossier();
}

// The memo against the level above's memo, written twice; the amounts that are decimals and those that are not.
TEST_F(ModulePaie, MemoEtMontantsDesVariables) {
  const std::string f = CreerPaieModule(2016);
  SQLFichier(f, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'FF');"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1')");
  Ecrire("commun/CacheRUBRIQUE.KEL", "RUB_CODE\tRUB_TYPE_CHARGE\n7001\t3\n");
  Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\n");
  OuvrirCommunPaie();
  DataModuleBDDPaie().FMillesime = 2016;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", true, false));
  TGestionVariable variables;
  const auto memos = [](int Activite) {
    return SQLFichierAlias("DB_D_PAIE", Format("SELECT VAR_PERIODE || ':' || VAR_LIB_MEMO FROM VARIABLE WHERE VAR_CODE = 7001 "
                                               "AND ACT_CODE = %d ORDER BY VAR_PERIODE",
                                               Activite));
  };
  for (int fois = 1; fois <= 2; ++fois) {
    EXPECT_TRUE(variables.MAJVariable(0, 7001, 11, 13, "E1", "F", "", "Note du dossier", false, 'S', ""));
    EXPECT_EQ(memos(0), "11:Note du dossier|12:Note du dossier") << fois;
  }
  // The establishment's memo typed again on the activity is not the activity's own; another one is.
  EXPECT_TRUE(variables.MAJVariable(1, 7001, 11, 13, "E1", "F", "", "Note du dossier", false, 'S', ""));
  EXPECT_EQ(memos(1), "");
  EXPECT_TRUE(variables.MAJVariable(1, 7001, 12, 13, "E1", "F", "", "Note propre", false, 'S', ""));
  EXPECT_EQ(memos(1), "12:Note propre");

  const struct {
    const char* Valeur;
    const char* Stocke;  // empty: refused
  } cas[] = {{"1e3", ""}, {"0x10", ""}, {"inf", ""}, {"1,2,3", ""}, {"-", ""}, {"12.", "12.0"}, {" -0,5 ", "-0.5"}, {",25", "0.25"},
             {"+40", "40.0"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Valeur);
    SQLFichier(f, "DELETE FROM VARIABLE WHERE VAR_CODE = 7001");
    if (*c.Stocke == '\0') {
      try {
        variables.MAJVariable(0, 7001, 12, 1, "E1", "F", "", c.Valeur, false, 'S', "");
        ADD_FAILURE() << "accepté";
      } catch (const EGestion& e) {
        EXPECT_EQ(e.Message(), std::string("Valeur numérique attendu \"") + c.Valeur + "\"");
      }
      EXPECT_EQ(SQLFichierAlias("DB_D_PAIE", "SELECT COUNT(*) FROM VARIABLE WHERE VAR_CODE = 7001"), "0");
    } else {
      EXPECT_TRUE(variables.MAJVariable(0, 7001, 12, 1, "E1", "F", "", c.Valeur, false, 'S', ""));
      EXPECT_EQ(SQLFichierAlias("DB_D_PAIE", "SELECT '' || VAR_BASE_SAL FROM VARIABLE WHERE VAR_CODE = 7001"), c.Stocke);
    }
  }
  DataModuleBDDPaie().FermerDossier();
}

// The firm's fund parameters follow the delivered ones by version (delivered 7, the firm at 4): what the
// firm changed itself (version 0 and different) stays, an older delivered row is overwritten, a versioned "#"
// fund line the delivered base dropped goes.
TEST_F(ModulePaie, ParametresDesCaissesParVersion) {
  SQLFichier(CPaieVR, "INSERT INTO VERSION_CAISSE (VER_CAI_NUM) VALUES (7);"
                      "INSERT INTO TYPE_BORDEREAU (TB_CODE, TB_LIB, TB_OPS, TB_VERSION_CAISSE) VALUES "
                      "('#URS', 'Urssaf', '', 7), ('URS', 'Urssaf', 'I', 7), ('PERSO', 'Livrée', 'I', 7);"
                      "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_SAL_DEB, PODC_EXCLURE, PODC_VERSION_CAISSE) VALUES "
                      "('#URS', 100, '431', 1, 7), ('URS', 101, '431', 0, 7), ('URS', 102, '431', 0, 7), "
                      "('URS', 103, '431', 0, 7), ('URS', 104, '431', 0, 5), ('URS', 108, '431', 0, 4);"
                      "INSERT INTO LIBELLE_DUCS (TB_CODE, LD_CODE, LD_LIB, LD_VERSION_CAISSE) VALUES ('URS', 'L1', 'Base', 6);"
                      "INSERT INTO VAR_CAISSE (TB_CODE, VARC_CODE, VARC_ANNEE, VARC_MOIS, VARC_TX_SAL, VARC_CRDS, "
                      "VC_VERSION_CAISSE) VALUES ('URS', 7001, 2024, 1, 6.9, 1, 7), ('URS', 7002, 2024, 1, 6.9, 0, 7)");
  SQLFichier(CPaie, "INSERT INTO VERSION_CAISSE (VER_CAI_NUM) VALUES (4);"
                    "INSERT INTO TYPE_BORDEREAU (TB_CODE, TB_LIB, TB_OPS, TB_VERSION_CAISSE) VALUES "
                    "('URS', 'Ancien', 'I', 5), ('PERSO', 'Mienne', 'X', 0);"
                    "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_SAL_DEB, PODC_EXCLURE, PODC_VERSION_CAISSE) VALUES "
                    "('URS', 101, '431', 0, 0), ('URS', 102, '999', 0, 0), ('URS', 103, '999', 1, 5), "
                    "('URS', 104, '999', 0, 5), ('URS', 108, '999', 0, 2), ('#OLD', 105, '431', 0, 3), "
                    "('OLD', 106, '431', 0, 3), ('#OLD', 107, '431', 0, 0);"
                    "INSERT INTO VAR_CAISSE (TB_CODE, VARC_CODE, VARC_ANNEE, VARC_MOIS, VARC_TX_SAL, VARC_CRDS, "
                    "VC_VERSION_CAISSE) VALUES ('URS', 7001, 2024, 1, 6.9, 1, 0), ('URS', 7002, 2024, 1, 6.95, 0, 0)");
  OuvrirCommunPaie();
  DataModuleBDDPaie().FermerCommun();
  EXPECT_EQ(SQLFichier(CPaie, "SELECT VER_CAI_NUM FROM VERSION_CAISSE"), "7");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || TB_LIB || ':' || TB_OPS || ':' || TB_VERSION_CAISSE FROM "
                              "TYPE_BORDEREAU ORDER BY TB_CODE"),
            "#URS:Urssaf:T:7|PERSO:Mienne:X:0|URS:Urssaf:I:7");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || RUB_CODE || ':' || PODC_SAL_DEB || ':' || PODC_EXCLURE || ':' || "
                              "PODC_VERSION_CAISSE FROM LIGNE_CAISSE ORDER BY RUB_CODE"),
            "#URS:100:431:1:7|URS:101:431:0:7|URS:102:999:0:0|URS:103:431:0:7|URS:104:999:0:5|OLD:106:431:0:3|"
            "#OLD:107:431:0:0|URS:108:999:0:2");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || LD_CODE || ':' || LD_LIB || ':' || LD_VERSION_CAISSE FROM LIBELLE_DUCS"),
            "URS:L1:Base:6");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT VARC_CODE || ':' || VARC_TX_SAL || ':' || VC_VERSION_CAISSE FROM VAR_CAISSE ORDER BY "
                              "VARC_CODE"),
            "7001:6.9:7|7002:6.95:0");

  // At the delivered version, a second opening reads nothing: a row put back to an older version stays.
  SQLFichier(CPaie, "UPDATE LIGNE_CAISSE SET PODC_SAL_DEB = '999', PODC_VERSION_CAISSE = 5 WHERE RUB_CODE = 103");
  OuvrirCommunPaie();
  DataModuleBDDPaie().FermerCommun();
  EXPECT_EQ(SQLFichier(CPaie, "SELECT PODC_SAL_DEB || ':' || PODC_VERSION_CAISSE FROM LIGNE_CAISSE WHERE RUB_CODE = 103"),
            "999:5");
}

// A firm base without fund version starts at 0; a merge that fails midway leaves the firm's rows and its
// version as they were, so the next opening runs it whole.
TEST_F(ModulePaie, ParametresDesCaissesSansVersionOuEnEchec) {
  SQLFichier(CPaieVR, "INSERT INTO VERSION_CAISSE (VER_CAI_NUM) VALUES (3);"
                      "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_SAL_DEB, PODC_VERSION_CAISSE) VALUES ('URS', 1, '431', 3)");
  SQLFichier(CPaie, "DROP TABLE LIBELLE_DUCS");
  EXPECT_ANY_THROW(OuvrirCommunPaie());
  DataModuleBDDPaie().FermerCommun();
  EXPECT_EQ(SQLFichier(CPaie, "SELECT COUNT(*) FROM LIGNE_CAISSE") + ":" + SQLFichier(CPaie, "SELECT COUNT(*) FROM VERSION_CAISSE"),
            "0:0");
  SQLFichier(CPaie, "CREATE TABLE LIBELLE_DUCS (TB_CODE VARCHAR(20), LD_CODE VARCHAR(10), LD_LIB VARCHAR(100), LD_FORMAT "
                    "VARCHAR(20), LD_PLAF BIT DEFAULT 0, LD_DEPLAF BIT DEFAULT 0, LD_VERSION_CAISSE INTEGER)");
  OuvrirCommunPaie();
  DataModuleBDDPaie().FermerCommun();
  EXPECT_EQ(SQLFichier(CPaie, "SELECT VER_CAI_NUM FROM VERSION_CAISSE"), "3");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || RUB_CODE || ':' || PODC_VERSION_CAISSE FROM LIGNE_CAISSE"), "URS:1:3");
}

// The neighbouring years connect where their file is there (N-2 and N+1 here, not N-1), the parameter table
// keeps one row, the grids are looked for in the firm's base first; closing closes them all.
TEST_F(ModulePaie, AnneesVoisinesEtParametres) {
  const std::string f = CreerPaieModule(2024);
  CreerPaieModule(2022);
  CreerPaieModule(2025);
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE) VALUES (1), (2), (3)");
  SQLFichier(CPaie, "INSERT INTO GRILLE (GRI_CODE) VALUES ('G1')");
  SQLFichier(CPaieVR, "INSERT INTO GRILLE (GRI_CODE) VALUES ('G2')");
  OuvrirCommunPaie();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  EXPECT_EQ(paie.ObtenirVersionBase(TBasePaie::bpDPaieNP1), -1);
  paie.FMillesime = 2024;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  EXPECT_TRUE(paie.BaseDPaieConnecte("DB_D_PAIE"));
  EXPECT_TRUE(paie.BaseDPaieConnecte("DB_D_PAIE_NM2"));
  EXPECT_TRUE(paie.BaseDPaieConnecte("DB_D_PAIE_NP1"));
  EXPECT_FALSE(paie.BaseDPaieConnecte("DB_D_PAIE_NM1"));
  EXPECT_FALSE(paie.BaseDPaieConnecte("DB_C_PAIE"));
  EXPECT_TRUE(paie.ObtenirDataBaseNM(2).Connected());
  EXPECT_EQ(paie.ObtenirVersionBase(TBasePaie::bpDPaieNM1), -1);
  EXPECT_EQ(paie.ObtenirVersionBase(TBasePaie::bpDPaieNP1), paie.ObtenirVersionBase(TBasePaie::bpDPaie));
  EXPECT_GT(paie.ObtenirVersionBase(TBasePaie::bpDPaieNP1), 0);
  try {
    paie.ObtenirDataBaseNM(5);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Base de données \"DB_D_PAIE_NM5\" introuvable !");
  }
  EXPECT_EQ(NomBaseMillesimePaie(2024, false), "DB_D_PAIE");
  EXPECT_EQ(NomBaseMillesimePaie(2022, false), "DB_D_PAIE_NM2");
  EXPECT_EQ(NomBaseMillesimePaie(2025, true), "DB_D_PAIE_NP1");
  for (const auto& [annee, suivant] : {std::pair<int, bool>{2025, false}, {2019, false}, {2026, true}})
    EXPECT_THROW(BaseMillesimePaie(annee, suivant), EGestion) << annee;
  EXPECT_EQ(paie.TrouverBDDGrille("G1"), "DB_C_PAIE");
  EXPECT_EQ(paie.TrouverBDDGrille("G2"), "DB_C_PAIEVR");
  EXPECT_EQ(paie.TrouverBDDGrille("G9"), "DB_C_PAIEVR");
  paie.FermerDossier();
  EXPECT_EQ(MillesimePaie(), 0);
  EXPECT_FALSE(paie.BaseDPaieConnecte("DB_D_PAIE_NM2"));
  EXPECT_FALSE(paie.BaseDPaieConnecte("DB_D_PAIE_NP1"));
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_CODE FROM PARAMETRE_PAIE"), "1");
  // An empty parameter table gets its row.
  SQLFichier(f, "DELETE FROM PARAMETRE_PAIE");
  paie.FMillesime = 2024;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  paie.FermerDossier();
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM PARAMETRE_PAIE"), "1");
}

// The three answers on an establishment's progress: the last period done (the highest "F" or "V"), the
// establishment's current period (the one after, 0 after December) and the dossier's (the first not done of
// "#DOS" or the dossier's code, else of the first establishment, at most 12, or 13 for the web payroll).
TEST_F(ModulePaie, PeriodeEnCoursDuDossier) {
  CreerPaieModule(2024);
  OuvrirCommunPaie();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  paie.FMillesime = 2024;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  EXPECT_EQ(paie.TrouverPeriodeEnCoursDossier(false), 1);
  EXPECT_EQ(paie.EtaCodeDossierEnCours(), "D1");
  try {
    DernierePeriodeCloturee("AAA");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Etablissement \"AAA\" non trouvé !");
  }
  EXPECT_THROW(PeriodeEnCoursEtablissement("AAA"), EGestion);
  struct Cas {
    const char* Etablissements;
    int Derniere, EnCours, Dossier, DossierISolda;
  };
  const Cas cas[] = {{"('AAA', 'FFFFFFFFFFFF')", 12, 0, 12, 13},
                     {"('AAA', 'VVVF        ')", 4, 5, 5, 5},
                     {"('AAA', '')", 0, 1, 1, 1},
                     {"('AAA', 'FVF F')", 5, 6, 4, 4},
                     {"('AAA', 'F'), ('D1', 'FF')", 1, 2, 3, 3},
                     {"('AAA', 'F'), ('#DOS', 'FFFVX')", 1, 2, 5, 5}};
  for (const Cas& c : cas) {
    KELBdd::ExecuterSQL("DB_D_PAIE", "DELETE FROM ETABLISSEMENT");
    KELBdd::ExecuterSQL("DB_D_PAIE", std::string("INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ") + c.Etablissements);
    EXPECT_EQ(DernierePeriodeCloturee("AAA"), c.Derniere) << c.Etablissements;
    EXPECT_EQ(PeriodeEnCoursEtablissement("AAA"), c.EnCours) << c.Etablissements;
    EXPECT_EQ(paie.TrouverPeriodeEnCoursDossier(false), c.Dossier) << c.Etablissements;
    EXPECT_EQ(paie.TrouverPeriodeEnCoursDossier(true), c.DossierISolda) << c.Etablissements;
  }
  // Kept until reset, then read again.
  EXPECT_EQ(paie.EtaCodeDossierEnCours(), "D1");
  paie.ReinitialiserEtaCodeDossierEnCours();
  EXPECT_EQ(paie.EtaCodeDossierEnCours(), "#DOS");
  paie.FermerDossier();
}

// The open dossier of the context (code and exercise), put back after the case.
class CalendrierPaie : public ModulePaie {
protected:
  CalendrierPaie() : FAvant(DataModuleBDDCommun().EnregDossier()) { DataModuleBDDCommun().EnregDossier().DOS_CODE = "D1"; }
  ~CalendrierPaie() override { DataModuleBDDCommun().EnregDossier() = FAvant; }
  // The year's base with its shift settings, opened as the payroll year.
  void Ouvrir(int Annee, const std::string& Parametres) {
    const std::string f = Chemin("dossiers/1D1/D_PAIE" + std::to_string(Annee) + ".MDB");
    if (!std::filesystem::exists(f)) CreerPaieModule(Annee);
    SQLFichier(f, "DELETE FROM PARAMETRE_PAIE; INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL, PAR_PAIE_DECAL_FISCAL, "
                  "PAR_DECALAGE_PAIE) VALUES (1, " + Parametres + ")");
    DataModuleBDDPaie().FMillesime = Annee;
    ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  }

private:
  TEnregDossier FAvant;
};

// A shifted year: period 1 is December of the year before, a December date belongs to the next year.
TEST_F(CalendrierPaie, AnneeDecalee) {
  OuvrirCommunPaie();
  Ouvrir(2024, "1, 0, NULL");
  TDateTime debut = 0, fin = 0;
  DatesPeriodePaie(1, debut, fin);
  EXPECT_EQ(Jour(debut) + "-" + Jour(fin), "01/12/2023-31/12/2023");
  const TPeriode p12 = TPeriodesDePaie::PeriodeToBornes(12, 0);
  EXPECT_EQ(Jour(p12.Deb) + "-" + Jour(p12.Fin), "01/11/2024-30/11/2024");
  const TDateTime decembre = StrToDate("15/12/2024");
  EXPECT_EQ(PeriodePaieDate(decembre), 1);
  EXPECT_EQ(MillesimePaieDate(decembre), 2025);
  EXPECT_EQ(TPeriodesDePaie::DateToPeriode(decembre), 1);
  EXPECT_EQ(TPeriodesDePaie::DateToMillesime(decembre), 2025);
  EXPECT_EQ(TPeriodesDePaie::DateToPeriode(StrToDate("15/03/2024")), 4);
  EXPECT_EQ(TPeriodesDePaie::TypePaieDecalee(), TTypePaieDecalee::tpdTout);
  DataModuleBDDPaie().FermerDossier();
  // The fiscal view's shift counts from 2017 on.
  Ouvrir(2016, "0, 1, NULL");
  EXPECT_FALSE(PaieDecaleeEnCours(true));
  DataModuleBDDPaie().FermerDossier();
  Ouvrir(2017, "0, 1, NULL");
  EXPECT_TRUE(PaieDecaleeEnCours(true));
  EXPECT_FALSE(PaieDecaleeEnCours(false));
  DataModuleBDDPaie().FermerDossier();
  // No payroll base open: no year, no shift.
  EXPECT_EQ(TPeriodesDePaie::MillesimeEnCours(), 0);
  EXPECT_EQ(TPeriodesDePaie::TypePaieDecalee(2017), TTypePaieDecalee::tpdAucun);
}

// How 2017 was shifted, by its settings and those of 2016 (its base there or not), and the social and
// fiscal years that follow.
TEST_F(CalendrierPaie, TypesDeDecalage2016Et2017) {
  OuvrirCommunPaie();
  struct Cas {
    const char *Parametres2017, *Parametres2016;  // null: no 2016 base
    TTypePaieDecalee Type;
    const char *Sociale, *Fiscale12;
  };
  const Cas cas[] = {
      {"0, 1, NULL", nullptr, TTypePaieDecalee::tpdAbandonSocial, "01/12/2016-31/12/2017", "01/12/2017-30/11/2018"},
      {"0, 1, NULL", "0, 0, NULL", TTypePaieDecalee::tpdFiscal, "01/01/2017-31/12/2017", "01/12/2017-30/11/2018"},
      {"0, 1, NULL", "1, 0, NULL", TTypePaieDecalee::tpdAbandonSocial, "01/12/2016-31/12/2017", "01/12/2017-30/11/2018"},
      {"0, 0, '04'", nullptr, TTypePaieDecalee::tpdAbandonTous, "01/12/2016-31/12/2017", "01/12/2016-31/12/2017"},
      {"0, 0, '04'", "0, 0, NULL", TTypePaieDecalee::tpdAucun, "01/01/2017-31/12/2017", "01/01/2017-31/12/2017"},
      {"0, 0, NULL", "1, 0, NULL", TTypePaieDecalee::tpdAbandonTous, "01/12/2016-31/12/2017", "01/12/2016-31/12/2017"},
      {"0, 0, NULL", "0, 1, NULL", TTypePaieDecalee::tpdAbandonFiscal, "01/01/2017-31/12/2017", "01/12/2016-31/12/2017"},
      {"1, 0, NULL", nullptr, TTypePaieDecalee::tpdTout, "01/12/2016-30/11/2017", "01/12/2016-30/11/2017"},
  };
  const std::string f2016 = Chemin("dossiers/1D1/D_PAIE2016.MDB");
  for (const Cas& c : cas) {
    std::filesystem::remove(f2016);
    if (c.Parametres2016 != nullptr) {
      CreerPaieModule(2016);
      SQLFichier(f2016, std::string("INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL, PAR_PAIE_DECAL_FISCAL, "
                                    "PAR_DECALAGE_PAIE) VALUES (1, ") + c.Parametres2016 + ")");
    }
    Ouvrir(2017, c.Parametres2017);
    const std::string libelle = std::string(c.Parametres2017) + " / " + (c.Parametres2016 ? c.Parametres2016 : "-");
    EXPECT_EQ(TPeriodesDePaie::TypePaieDecalee(2017), c.Type) << libelle;
    const TPeriode s = TPeriodesDePaie::AnneeSociale(1, 0), f = TPeriodesDePaie::AnneeFiscale(12, 2017);
    EXPECT_EQ(Jour(s.Deb) + "-" + Jour(s.Fin), c.Sociale) << libelle;
    EXPECT_EQ(Jour(f.Deb) + "-" + Jour(f.Fin), c.Fiscale12) << libelle;
    DataModuleBDDPaie().FermerDossier();
  }
}

// The document management files a payroll-only dossier's documents by each year's own social year, not by
// the open year's shift: 2017 leaving a full shift spans thirteen months, 2024 unshifted stays the calendar
// year when asked from a shifted 2025.
TEST_F(CalendrierPaie, AnneeSocialeDeLaGestionDocumentaire) {
  OuvrirCommunPaie();
  InstallerServicesPaieGED();
  struct TRetablir {
    ~TRetablir() { DefinirServicesPaieGED({}); }
  } retablir;
  const auto sociale = [](int32_t Annee) {
    const TPeriode p = ServicesPaieGED().AnneeSociale(Annee);
    return Jour(p.Deb) + "-" + Jour(p.Fin);
  };
  std::filesystem::remove(Chemin("dossiers/1D1/D_PAIE2016.MDB"));
  Ouvrir(2017, "0, 0, '04'");
  EXPECT_EQ(sociale(2017), "01/12/2016-31/12/2017");
  DataModuleBDDPaie().FermerDossier();
  CreerPaieModule(2024);
  SQLFichier(Chemin("dossiers/1D1/D_PAIE2024.MDB"),
             "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL, PAR_PAIE_DECAL_FISCAL) VALUES (1, 0, 0)");
  Ouvrir(2025, "1, 0, NULL");
  EXPECT_EQ(sociale(2025), "01/12/2024-30/11/2025");
  EXPECT_EQ(sociale(2024), "01/01/2024-31/12/2024");
  DataModuleBDDPaie().FermerDossier();
}

// The establishment filter takes the "#DOS" rows with the dossier's own code; the payroll file is that of
// the latest year of the open exercise that has one.
TEST_F(CalendrierPaie, FiltreDesEtablissementsEtFichierDeLExercice) {
  DataModuleBDDCommun().EnregDossier().DOS_CODE = "ABC";
  const std::string f = CreerPaieModule(2024);
  SQLFichier(f, "INSERT INTO ETABLISSEMENT (ETA_CODE) VALUES ('A'), ('ABC'), ('B'), ('C'), ('#DOS'), ('ZZ')");
  struct Cas {
    const char *Deb, *Fin, *Prefixe, *Codes;
  };
  const Cas cas[] = {{"", "", "", "#DOS|A|ABC|B|C|ZZ"},
                     {"B", "C", "E", "B|C"},
                     {" A ", "B", "E", "#DOS|A|ABC|B"},
                     {"#DOS", "#DOS", "", "#DOS|ABC"}};
  for (const Cas& c : cas) {
    const std::string table = *c.Prefixe ? std::string("ETABLISSEMENT ") + c.Prefixe : std::string("ETABLISSEMENT");
    const std::string filtre = FiltreEtablissements(c.Deb, c.Fin, c.Prefixe);
    EXPECT_EQ(filtre.back(), ' ');
    EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE FROM " + table + " WHERE 1 = 1 AND " + filtre + "ORDER BY ETA_CODE"), c.Codes)
        << c.Deb << "-" << c.Fin << ": " << filtre;
  }
  EXPECT_EQ(RemplacerMarqueDOS("#dos"), "#dos");

  DataModuleBDDCommun().EnregDossier().DOS_CODE = "D1";
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = StrToDate("01/07/2023");
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = StrToDate("30/06/2024");
  CreerPaieModule(2022);
  int32_t annee = 0;
  EXPECT_EQ(FichierBasePaieMillesime("", annee), f);
  EXPECT_EQ(annee, 2024);
  std::filesystem::remove(f);
  EXPECT_EQ(FichierBasePaieMillesime("D1", annee), "");
  EXPECT_EQ(annee, 0);
}

// The delivered rubrics (their cache written from the delivered base), the firm's over them, and the values
// of a variable by level and month.
class InfosVariablesPaie : public ModulePaie {
protected:
  InfosVariablesPaie() {
    SQLFichier(CPaieVR, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB, RUB_TYPE_CHARGE, RUB_SAI_TYPE, RUB_FORMULE, RUB_SAI_TAUX_SAL) "
                        "VALUES (300, ' Prime ', '3', 'F', 'F1[100]', 1), (301, 'Maintien', '1', '', NULL, 0), "
                        "(302, 'Autre', '4', NULL, 'F2[7]', 0);"
                        "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (300, 'A', '1'), (300, 'B', "
                        "'9'), (301, 'A', '1'), (302, 'A', '1');"
                        "INSERT INTO FAMILLE (FAM_CODE, FAM_VALEUR) VALUES ('A', ' 1;2 ');"
                        "INSERT INTO PARAMETRE_CONVENTIONNEL (PC_CODE) VALUES ('CC1');"
                        "INSERT INTO VARIABLE_CONVENTIONNELLE (PC_CODE, TB_CODE, VC_CODE, VC_ANNEE, VC_MOIS, VC_BASE_SAL, "
                        "VC_MT_SAL) VALUES ('CC1', '', 7001, 2023, 1, 10, NULL), ('CC1', '#URS', 7001, 2023, 1, NULL, 20)");
    SQLFichier(CPaie, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB, RUB_TYPE_CHARGE, RUB_FORMULE) VALUES (302, 'Perso', '4', ''), "
                      "(304, 'Propre', '', 'F3[1]');"
                      "INSERT INTO LIGNE_RUBRIQUE (RUB_CODE, LR_ORDRE, LR_OPE) VALUES (304, 2, '+'), (304, 1, '-');"
                      "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (302, 'C', '2');"
                      "INSERT INTO PLAN_PAIE (PP_CODE) VALUES ('P1');"
                      "INSERT INTO VARIABLE (VAR_CODE, VAR_ANNEE, VAR_MOIS, VAR_TX_SAL, VAR_LIB) VALUES (7001, 2023, 3, "
                      "6.9, ' Taux '), (7001, 2023, 9, 7.1, NULL);"
                      "INSERT INTO TYPE_BORDEREAU (TB_CODE) VALUES ('URS'), ('#URS');"
                      "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_LIB) VALUES ('URS', 7001, 'Taux URSSAF');"
                      "INSERT INTO VAR_CAISSE (TB_CODE, VARC_CODE, VARC_ANNEE, VARC_MOIS, VARC_TX_PAT) VALUES ('URS', 7001, "
                      "2023, 1, 4.5);"
                      "INSERT INTO VARIABLE_CONVENTIONNELLE (PC_CODE, TB_CODE, VC_CODE, VC_ANNEE, VC_MOIS, VC_MT_SAL) VALUES "
                      "('CC1', 'URS', 7001, 2023, 1, 30), ('CC1', '#URS', 7001, 2023, 1, 99)");
    OuvrirCommunPaie();
    auto rubriques = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT * FROM RUBRIQUE ORDER BY RUB_CODE");
    EcrireCacheTable(Chemin("commun/CacheRUBRIQUE.KEL"), *rubriques);
    Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\tLR_ORDRE\tLR_NOTE\n300\t2\tdeux\\tonglets\\\\\n300\t1\t\\N\n");
  }
  static Currency M(double V) { return Currency::DepuisDouble(V); }
};

TEST_F(InfosVariablesPaie, RubriquesDuCacheEtDuCabinet) {
  TModuleInfosVariables& infos = ModuleInfosVariables();
  struct Cas {
    int Rubrique;
    bool Dixieme, Maintien;
    char Nature;
    const char* Libelle;
  };
  for (const Cas& c : {Cas{300, true, true, 'F', "Prime"}, Cas{301, true, false, ' ', "Maintien"},
                       Cas{302, false, false, ' ', "Perso"}}) {
    const TInfosVariable i = infos.InfosRubrique(c.Rubrique);
    EXPECT_EQ(i.RegleDixieme, c.Dixieme) << c.Rubrique;
    EXPECT_EQ(i.RegleMaintien, c.Maintien) << c.Rubrique;
    EXPECT_EQ(i.ZeroNull[7], !(c.Dixieme || c.Maintien)) << c.Rubrique;
    EXPECT_EQ(i.Montants[7], c.Dixieme || c.Maintien ? Currency::DepuisEntier(100) : Currency()) << c.Rubrique;
    EXPECT_EQ(i.VarNat, c.Nature) << c.Rubrique;
    EXPECT_EQ(i.VarLib, c.Libelle) << c.Rubrique;
    EXPECT_EQ(i.VarCode, 0);
  }
  // The firm's rubric without formula nor lines keeps the delivered formula; one with its own takes them.
  EXPECT_EQ(infos.FormuleRubrique(302), "F2[7]");
  EXPECT_EQ(infos.FormuleRubrique(304), "F3[1]");
  EXPECT_EQ(infos.FormuleRubrique(999), "");
  std::string ordres;
  for (const TLigneLue& l : infos.LignesRubrique(304)) ordres += l.at("LR_ORDRE").Texte + l.at("LR_OPE").Texte;
  EXPECT_EQ(ordres, "1-2+");
  const std::vector<TLigneLue> lignes = infos.LignesRubrique(300);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_TRUE(lignes[0].at("LR_NOTE").Nul);
  EXPECT_EQ(lignes[1].at("LR_NOTE").Texte, "deux\tonglets\\");
  EXPECT_TRUE(infos.SAIRubrique(300).TxSal);
  EXPECT_FALSE(infos.SAIRubrique(300).BaseSal);
  EXPECT_EQ(infos.SAIRubrique(300).FixeTemp, "F");
  // Families: the firm's replace the delivered ones of its rubric.
  EXPECT_EQ(infos.FamillesRubrique(300), "\"A=1\",\"B=9\"");
  struct CasFamille {
    int Rubrique;
    const char* Conditions;
    bool Dedans;
  };
  for (const CasFamille& c : {CasFamille{300, "A=1, B=*", true}, CasFamille{301, "A=1,B=*", false},
                              CasFamille{300, "A=1,A=1", false}, CasFamille{300, "B=9", true}, CasFamille{300, "", true},
                              CasFamille{302, "A=1", false}, CasFamille{302, "C=2", true}, CasFamille{300, "B=*9", false}})
    EXPECT_EQ(infos.RubriqueEstDansFamilles(c.Rubrique, c.Conditions), c.Dedans) << c.Rubrique << " " << c.Conditions;
  EXPECT_EQ(infos.ListeRubriquesFamilles("A=1"), "300;301");
  EXPECT_EQ(infos.ValeursFamille("A"), "1;2");
  EXPECT_TRUE(infos.EstRubriquePerso(302));
  EXPECT_FALSE(infos.EstRubriquePerso(300));
  EXPECT_EQ(infos.TrouverBDDRubrique(304), "DB_C_PAIE");
  EXPECT_EQ(infos.TrouverBDDRubrique(300), "DB_C_PAIEVR");
  EXPECT_EQ(infos.TrouverBDDPlanPaie("P1"), "DB_C_PAIE");
  EXPECT_EQ(infos.TrouverBDDPlanPaie("P2"), "DB_C_PAIEVR");
}

// The value in force is the latest not after the month; the fund's over the general one, the agreement's over
// both, its fund level delivered for a "#" fund and the firm's otherwise.
TEST_F(InfosVariablesPaie, ValeursParNiveauEtParMois) {
  TModuleInfosVariables& infos = ModuleInfosVariables();
  struct Cas {
    int Periode;
    bool Nulle;
    double Taux;
  };
  for (const Cas& c : {Cas{2, true, 0}, Cas{3, false, 6.9}, Cas{5, false, 6.9}, Cas{9, false, 7.1}, Cas{12, false, 7.1}}) {
    const TInfosVariable i = infos.InfosVariableGenerale(7001, 2023, c.Periode);
    EXPECT_EQ(i.ZeroNull[1], c.Nulle) << c.Periode;
    EXPECT_EQ(i.Montants[1], M(c.Taux)) << c.Periode;
    EXPECT_EQ(i.VarCode, 7001);
  }
  EXPECT_EQ(infos.InfosVariableGenerale(7001, 2023, 5).VarLib, "Taux");
  // The firm's rubric label wins over the variable's.
  KELBdd::ExecuterSQL("DB_C_PAIE", "INSERT INTO VARIABLE (VAR_CODE, VAR_ANNEE, VAR_MOIS, VAR_LIB) VALUES (7002, 2023, 1, 'Gen')");
  KELBdd::ExecuterSQL("DB_C_PAIE", "INSERT INTO LIBELLE (LIB_TYPE, LIB_CODE, LIB_LIB) VALUES ('B', 7002, ' Cabinet ')");
  EXPECT_EQ(infos.InfosVariableGenerale(7002, 2023, 1).VarLib, "Cabinet");
  const TInfosVariable caisse = infos.InfosVariableCaisse(7001, 2023, 5, "URS");
  EXPECT_EQ(caisse.Montants[1], M(6.9));
  EXPECT_EQ(caisse.Montants[4], M(4.5));
  EXPECT_EQ(caisse.VarLib, "Taux URSSAF");
  try {
    infos.InfosVariableCaisse(7001, 2023, 5, "XXX");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "La caisse \"XXX\" n'existe pas !");
  }
  for (const auto& [caisse, montant] : {std::pair<const char*, double>{"#URS", 20}, {"URS", 30}}) {
    const TInfosVariable i = infos.InfosVariableConventionnelle(7001, 2023, 5, "CC1", caisse);
    EXPECT_EQ(i.Montants[0], M(10)) << caisse;
    EXPECT_EQ(i.Montants[2], M(montant)) << caisse;
    EXPECT_EQ(i.Montants[1], M(6.9)) << caisse;
  }
  try {
    infos.InfosVariableConventionnelle(7001, 2023, 5, "CC9", "");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le paramètre conventionnel \"CC9\" n'existe pas !");
  }
  // A month already read keeps its values until the commons close.
  KELBdd::ExecuterSQL("DB_C_PAIE", "UPDATE VARIABLE SET VAR_TX_SAL = 8 WHERE VAR_MOIS = 3");
  EXPECT_EQ(infos.InfosVariableGenerale(7001, 2023, 5).Montants[1], M(6.9));
  DataModuleBDDPaie().FermerCommun();
  EXPECT_FALSE(ModuleInfosVariablesExiste());
  OuvrirCommunPaie();
  EXPECT_EQ(ModuleInfosVariables().InfosVariableGenerale(7001, 2023, 5).Montants[1], M(8));
}

// The dossier's levels: the establishment's agreement, else its fund, else the general value, then its own
// row (an amount over a grid over a rubric selection) and the activity's row over it.
TEST_F(InfosVariablesPaie, NiveauxEtablissementEtActivite) {
  EXPECT_THROW(InfosVariablePaieCourte(7001, 0, 5, "E1", 2023), EGestion);
  SQLFichier(CreerPaieModule(2023),
             "INSERT INTO ETABLISSEMENT (ETA_CODE, PC_CODE) VALUES ('E1', ''), ('E2', 'CC1');"
             "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE, PC_CODE) VALUES (1, 'E1', ''), (2, 'E2', '');"
             "INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES ('E1', 'URS', 7001);"
             "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_MT_PAT, GRI_MT_PAT, VAR_LIB) VALUES "
             "('E1', 0, 7001, 5, 50, 'G1', ' ');"
             "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, GRI_BASE_SAL, VAR_BASE_SAL_RUB_SELECT, "
             "VAR_LIB) VALUES ('E1', 0, 7001, 6, 'G2', '1;2', '  ');"
             "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_TX_SAL) VALUES ('', 1, 7001, 5, 9.9);"
             "INSERT INTO VARIABLE_BRUT_ETAB (ETA_CODE, RUB_CODE, VBE_SAL_RET, VBE_ELEM_NON_AFFECT, VBE_BASE_MIN_COT) "
             "VALUES ('E1', 10, 1, 0, 1), ('E1', 20, 1, 1, 0), ('E1', 30, 0, 1, 0)");
  DataModuleBDDPaie().FMillesime = 2023;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  const std::set<int32_t> autre = {7002};
  struct Cas {
    const char* Libelle;
    TInfosVariable Infos;
    const char *Base, *TxSal, *TxPat, *MtPat, *Grille1, *Grille6, *Selection1, *Lib;
  };
  const auto texte = [](const TInfosVariable& I, int E) {
    return I.ZeroNull[E] ? std::string("-") : CurrToStr(I.Montants[E]);
  };
  const Cas cas[] = {
      {"E1 5", InfosVariablePaieCourte(7001, 0, 5, "E1", 0), "-", "6,9", "4,5", "50", "", "", "", " "},
      {"E1 5 haut", InfosVariablePaie(7001, 0, 5, "E1", nullptr, nullptr, false, 2023, true), "-", "6,9", "4,5", "-", "",
       "", "", "Taux URSSAF"},
      {"E1 5 autre", InfosVariablePaie(7001, 0, 5, "E1", &autre, nullptr, false, 2023, false), "-", "6,9", "4,5", "-", "",
       "", "", "Taux URSSAF"},
      {"E1 6", InfosVariablePaieCourte(7001, 0, 6, "E1", 2023), "-", "6,9", "4,5", "-", "G2", "", "", "Taux URSSAF"},
      {"E2 5", InfosVariablePaieCourte(7001, 0, 5, "E2", 2023), "10", "6,9", "-", "-", "", "", "", "Taux"},
      {"A1 5", InfosVariablePaieCourte(7001, 1, 5, "", 2023), "-", "9,9", "4,5", "50", "", "", "", " "},
      {"A2 5", InfosVariablePaieCourte(7001, 2, 5, "", 2023), "-", "6,9", "-", "-", "", "", "", "Taux"},
      {"G 5", InfosVariablePaie(7001, 0, 5, "", nullptr, nullptr, true, 0, false), "-", "6,9", "-", "-", "", "", "", "Taux"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(texte(c.Infos, 0), c.Base) << c.Libelle;
    EXPECT_EQ(texte(c.Infos, 1), c.TxSal) << c.Libelle;
    EXPECT_EQ(texte(c.Infos, 4), c.TxPat) << c.Libelle;
    EXPECT_EQ(texte(c.Infos, 5), c.MtPat) << c.Libelle;
    EXPECT_EQ(c.Infos.GriCode[0], c.Grille1) << c.Libelle;
    EXPECT_EQ(c.Infos.GriCode[5], c.Grille6) << c.Libelle;
    EXPECT_EQ(c.Infos.RubsTot[0], c.Selection1) << c.Libelle;
    EXPECT_EQ(c.Infos.VarLib, c.Lib) << c.Libelle;
    EXPECT_EQ(c.Infos.VarCode, 7001) << c.Libelle;
  }
  try {
    InfosVariablePaieCourte(7001, 0, 5, "", 2023);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le code activité ne peut être à vide !");
  }
  // A year outside the open window: the code and its label only.
  const TInfosVariable loin = InfosVariablePaieCourte(7001, 0, 5, "E1", 2015);
  EXPECT_TRUE(loin.ZeroNull[1]);
  EXPECT_EQ(loin.VarCode, 7001);
  TModuleInfosVariables& infos = ModuleInfosVariables();
  EXPECT_EQ(infos.RetournerFormuleSalaireRetablit("E1"), "0 + F3[10] + F3[20]");
  EXPECT_EQ(infos.RetournerFormuleEltNonAffAbs("E1"), "0 + F3[30]");
  EXPECT_EQ(infos.RetournerFormuleBaseMinCot("E1"), "0 + F3[10]");
  EXPECT_EQ(infos.RetournerFormuleBaseMinCot("E2"), "0");
  // The agreements are kept from the dossier's opening: a change of the table is seen once they are not.
  EXPECT_TRUE(infos.ParamConvEnCache());
  KELBdd::ExecuterSQL("DB_D_PAIE", "UPDATE ETABLISSEMENT SET PC_CODE = '' WHERE ETA_CODE = 'E2'");
  KELBdd::ExecuterSQL("DB_D_PAIE", "UPDATE ACTIVITE SET ETA_CODE = 'E2' WHERE ACT_CODE = 1");
  EXPECT_EQ(texte(InfosVariablePaieCourte(7001, 0, 5, "E2", 2023), 0), "10");
  EXPECT_EQ(texte(InfosVariablePaieCourte(7001, 1, 5, "", 2023), 5), "50");
  infos.ParamConvEnCache(false);
  EXPECT_EQ(texte(InfosVariablePaieCourte(7001, 0, 5, "E2", 2023), 0), "-");
  EXPECT_EQ(texte(InfosVariablePaieCourte(7001, 1, 5, "", 2023), 5), "-");
  infos.ParamConvEnCache(true);
  DataModuleBDDPaie().FermerDossier();
  EXPECT_FALSE(infos.ParamConvEnCache());
  EXPECT_THROW(infos.InfosVariableEtablissement(7001, 2023, 5, "E1", "", "", nullptr, false), EGestion);
}

// The conversion line of a rubric flags the amounts to convert: the firm's lines for its rubric (9951 read
// as 9950), the cache's for a delivered one.
TEST_F(InfosVariablesPaie, ConversionDesMontantsDUneRubrique) {
  Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\tLR_ORDRE\tLR_OPE\tLR_R1\tLR_R2\tLR_R3\n300\t1\tCFE\t10\t1\t0\n");
  KELBdd::ExecuterSQL("DB_C_PAIE", "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB) VALUES (9950, 'Net')");
  KELBdd::ExecuterSQL("DB_C_PAIE", "INSERT INTO LIGNE_RUBRIQUE (RUB_CODE, LR_ORDRE, LR_OPE, LR_R1, LR_R2, LR_R3) VALUES (9950, 1, "
                                   "'+', 111, 111, 1111), (9950, 2, 'CFE', 101, 0, 1)");
  struct Cas {
    int Rubrique;
    const char* Convertis;
  };
  for (const Cas& c : {Cas{9951, "1010000001"}, Cas{9950, "1010000001"}, Cas{300, "0100010000"}, Cas{301, "0000000000"}}) {
    std::array<Currency, 10> montants;
    montants.fill(M(6.55957));
    ConvertirMontantsRubrique(c.Rubrique, montants, 'E');
    std::string convertis;
    for (const Currency& m : montants) convertis += m == M(1) ? '1' : m == M(6.55957) ? '0' : '?';
    EXPECT_EQ(convertis, c.Convertis) << c.Rubrique;
  }
  std::array<Currency, 10> montants;
  montants.fill(M(1));
  try {
    ConvertirMontantsRubrique(300, montants, 'X');
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Monnaie \"X\" non supportée !");
  }
}

TEST_F(InfosVariablesPaie, CacheDesRubriquesAbsentOuIncorrect) {
  Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\tLR_ORDRE\n300\n");
  EXPECT_THROW(ModuleInfosVariables(), EGestion);
  std::filesystem::remove(Chemin("commun/CacheRUBRIQUE.KEL"));
  try {
    ModuleInfosVariables();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le fichier contenant les rubriques \"" + Chemin("commun/CacheRUBRIQUE.KEL") +
                               "\" est inexistant ou introuvable");
  }
  EXPECT_FALSE(ModuleInfosVariablesExiste());
}

// A firm installed with the payroll: the commons folder holds the reference base and its rubric caches as the
// Base folder's generator wrote them, so the variables information opens there.
class InstallationPaie : public TEspaceMiseAJour {
protected:
  InstallationPaie() {
    AppliEnCours().insert(aPaie);
    TOptionsInstallationCabinet options;
    options.RepertoireStructures = KEL_STRUCTURES_DIR;
    options.Paie = true;
    InstallerCabinetCopie(Chemin(""), options);
    InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), Chemin("commun/C_COMMUN.MDB"), false);
  }
  ~InstallationPaie() override {
    LibererDataModuleBDDPaie();
    DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  }
};

TEST_F(InstallationPaie, InfosVariablesOuvertesSurLesCachesInstalles) {
  for (const char* fichier : {"commun/C_PAIE.MDB", "commun/C_PAIEVR.MDB", "commun/CacheRUBRIQUE.KEL",
                              "commun/CacheLIGNE_RUBRIQUE.KEL"})
    EXPECT_TRUE(std::filesystem::exists(Chemin(fichier))) << fichier;
  SQLFichier(Chemin("commun/C_PAIE.MDB"), "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB, RUB_FORMULE) VALUES (500, 'Prime', 'F1[1]')");
  DataModuleBDDPaie().OuvrirCommun();
  TModuleInfosVariables* infos = nullptr;
  EXPECT_NO_THROW(infos = &ModuleInfosVariables());
  ASSERT_NE(infos, nullptr);
  EXPECT_EQ(infos->InfosRubrique(500).VarLib, "Prime");
  EXPECT_EQ(infos->FormuleRubrique(500), "F1[1]");
  EXPECT_EQ(infos->FormuleRubrique(12), "");
}

// Each opening of a dossier base refreshes its copies of the firm's statements (the Alsace-Moselle fund is
// "URSSAF" from 2015 on) and adds the "#" fund lines newer than the dossier's fund version to the
// establishments that use the fund, once.
TEST_F(ModulePaie, BordereauxEtRubriquesDeCaisseALOuverture) {
  SQLFichier(CPaieVR, "INSERT INTO VERSION_CAISSE (VER_CAI_NUM) VALUES (14)");
  SQLFichier(CPaie, "INSERT INTO VERSION_CAISSE (VER_CAI_NUM) VALUES (14);"
                    "INSERT INTO BORDEREAUX (BDX_CODE, BDX_LIB, TB_CODE, BDX_TOTAUX, BDX_CP) VALUES ('B1', 'Urssaf d''Alsace', "
                    "'#URS_ALSMO', 1, '67000');"
                    "INSERT INTO TYPE_BORDEREAU (TB_CODE) VALUES ('#URS'), ('URS');"
                    "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_VERSION_CAISSE) VALUES ('#URS', 10, 12), ('#URS', 11, "
                    "13), ('#URS', 12, 14), ('URS', 20, 14)");
  for (int annee : {2014, 2015})
    SQLFichier(CreerPaieModule(annee),
               "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_VERSION_CAISSE) VALUES (1, 12);"
               "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE, BDX_LIB, TB_CODE) VALUES ('E1', 'B1', 'ancien', 'x'), ('E2', "
               "'B1', 'ancien', 'x'), ('E1', 'B2', 'autre', 'y');"
               "INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES ('E1', '#URS', 10), ('E2', 'URS', 20), ('E3', "
               "'#URS', 11)");
  OuvrirCommunPaie();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  for (const auto& [annee, caisse] : {std::pair<int, const char*>{2014, "#URS_ALSMO"}, {2015, "URSSAF"}}) {
    paie.FMillesime = annee;
    ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
    paie.FermerDossier();
    const std::string f = Chemin("dossiers/1D1/D_PAIE" + std::to_string(annee) + ".MDB");
    EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE || ':' || BDX_CODE || ':' || BDX_LIB || ':' || TB_CODE || ':' || IFNULL(BDX_TOTAUX, 0) || ':' "
                            "|| IFNULL(BDX_CP, '-') FROM BORDEREAUX ORDER BY BDX_CODE, ETA_CODE"),
              std::string("E1:B1:Urssaf d'Alsace:") + caisse + ":1:67000|E2:B1:Urssaf d'Alsace:" + caisse +
                  ":1:67000|E1:B2:autre:y:0:-");
    EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE || ':' || TB_CODE || ':' || RUB_CODE FROM LIGNE_CAISSE ORDER BY ETA_CODE, "
                            "RUB_CODE"),
              "E1:#URS:10|E1:#URS:11|E1:#URS:12|E2:URS:20|E3:#URS:11|E3:#URS:12")
        << annee;
    EXPECT_EQ(SQLFichier(f, "SELECT PAR_VERSION_CAISSE FROM PARAMETRE_PAIE"), "14");
  }
  EXPECT_NE(Rapport().find("Ajout de rubrique de caisse : E1, #URS, 11"), std::string::npos) << Rapport();
  // At the delivered version a second opening adds nothing back.
  const std::string f = Chemin("dossiers/1D1/D_PAIE2015.MDB");
  SQLFichier(f, "DELETE FROM LIGNE_CAISSE WHERE RUB_CODE = 12");
  paie.FMillesime = 2015;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  paie.FermerDossier();
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM LIGNE_CAISSE WHERE RUB_CODE = 12"), "0");
}

// The opening brings the establishments in line with the commons: every one takes the company's SIREN; "#DOS" (the
// dossier itself) and a dossier of the firm with the same SIREN give their name, address and identity (texts cut to
// the establishment's columns) and, to an establishment without bank, their bank; a dossier of another SIREN gives
// nothing else; a bank the commons do not hold goes back to 0. Without SIREN nothing changes; without the
// dossier's record, the error.
TEST_F(ModulePaie, EtablissementsSynchronisesALOuverture) {
  SQLFichier(Commun, "UPDATE DOSSIER SET DOS_SIREN = '123456789', DOS_RS = 'Société mère', DOS_POSTAL = '75001', "
                     "DOS_BUREAU = 'Paris', DOS_TEL = '0102030405', BQE_CODE = 3 WHERE DOS_CODE = 'D1';"
                     "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE, DOS_SIREN, DOS_RS, DOS_NAT_VOIE, DOS_NAF, DOS_PROFESSION, "
                     "DOS_ADR_EMAIL, DOS_INSEE, DOS_PAYS, BQE_CODE) VALUES ('1', 'E2', 'BIC', '123456789', 'Filiale Est', "
                     "'Boulevard périphérique', '4711Z', 'Commerce', 'est@filiale.fr', '67482', 'FR', 7), "
                     "('1', 'E3', 'BIC', '999999999', 'Autre société', 'Rue', '', '', '', '', '', 8);"
                     "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, BQE_LIB) VALUES (7, '1', 'B7'), (8, '1', 'B8')");
  DataModuleBDDCommun().TableDOSSIER()->Open();
  const std::string f = CreerPaieModule(2024);
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE) VALUES (1);"
                "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_RS, BQE_CODE) VALUES ('#DOS', 'x', 0), ('E2', 'x', 0), "
                "('E3', 'Gardé', 99), ('E4', 'Sans dossier', 8)");
  OuvrirCommunPaie();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  paie.FMillesime = 2024;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  paie.FermerDossier();
  const auto lignes = [&] {
    return SQLFichier(f, "SELECT ETA_CODE || ':' || IFNULL(ETA_SIREN, '-') || ':' || ETA_RS || ':' || IFNULL(ETA_NAT_VOIE, '-') || ':' || "
                         "IFNULL(ETA_POSTAL, '-') || ':' || IFNULL(ETA_TEL, '-') || ':' || IFNULL(ETA_APE, '-') || ':' || "
                         "IFNULL(ETA_ACT_PRAT, '-') || ':' || IFNULL(ETA_EMAIL, '-') || ':' || IFNULL(ETA_INSEE, '-') || ':' || "
                         "IFNULL(ETA_PAYS, '-') || ':' || BQE_CODE FROM ETABLISSEMENT ORDER BY ETA_CODE");
  };
  // The dossier's own bank 3 is not in the commons: 0.
  EXPECT_EQ(lignes(), "#DOS:123456789:Société mère::75001:0102030405::::::0|"
                      "E2:123456789:Filiale Est:Boulevard :::4711Z:Commerce:est@filiale.fr:67482:FR:7|"
                      "E3:123456789:Gardé:-:-:-:-:-:-:-:-:0|E4:123456789:Sans dossier:-:-:-:-:-:-:-:-:8");
  SQLFichier(Commun, "UPDATE DOSSIER SET DOS_SIREN = '' WHERE DOS_CODE = 'D1'");
  SQLFichier(f, "UPDATE ETABLISSEMENT SET BQE_CODE = 99 WHERE ETA_CODE = 'E4'");
  const std::string avant = lignes();
  paie.FMillesime = 2024;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  paie.FermerDossier();
  EXPECT_EQ(lignes(), avant);
  paie.FMillesime = 2024;
  ASSERT_TRUE(paie.OuvrirDossier("D1", false, false));
  try {
    SynchroniserEtablissements("ZZ");
    ADD_FAILURE() << "un dossier absent passe";
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Dossier \"1 ZZ\" non trouvé !");
  }
  paie.FermerDossier();
}

// A variable's label: the establishment's, the dossier's, the firm's fund line's (rubric labels only), the
// firm's, the rubric's.
TEST_F(ModulePaie, LibellesDesVariables) {
  const std::string f = CreerPaieModule(2024);
  SQLFichier(f, "INSERT INTO LIBELLE (ETA_CODE, LIB_TYPE, LIB_CODE, LIB_LIB) VALUES ('E01', 'B', 500, 'Etab'), ('', 'B', 500, "
                "'Dossier'), ('', 'B', 501, 'Dossier501'), ('', 'C', 502, 'C502');"
                "INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES ('E01', '#URS', 505)");
  SQLFichier(CPaie, "INSERT INTO LIBELLE (LIB_TYPE, LIB_CODE, LIB_LIB) VALUES ('B', 503, 'Cabinet503'), ('B', 505, 'Cabinet505');"
                    "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_LIB) VALUES ('#URS', 505, 'Caisse505')");
  Ecrire("commun/CacheRUBRIQUE.KEL", "RUB_CODE\tRUB_LIB\n506\tRubrique506\n");
  Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\tLR_ORDRE\n");
  OuvrirCommunPaie();
  DataModuleBDDPaie().FMillesime = 2024;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  struct Cas {
    int Code;
    char Type;
    const char* Eta;
    bool CommunSeulement;
    const char* Libelle;
  };
  const Cas cas[] = {{500, 'B', "E01", false, "Etab"},        {500, 'B', "E02", false, "Dossier"},
                     {501, 'B', "E01", false, "Dossier501"},  {502, 'C', "E01", false, "C502"},
                     {503, 'C', "E01", false, ""},            {503, 'B', "E01", false, "Cabinet503"},
                     {505, 'B', "E01", false, "Caisse505"},   {505, 'B', "E01", true, "Cabinet505"},
                     {506, 'B', "E01", false, "Rubrique506"}, {500, 'B', "E01", true, ""}};
  for (const Cas& c : cas)
    EXPECT_EQ(LibelleVariablePaie(c.Code, c.Type, c.Eta, c.CommunSeulement), c.Libelle) << c.Code << c.Type << c.Eta;
  DataModuleBDDPaie().FermerDossier();
}

// Payslips of 2022 and 2023 (the year open), gathered into a temporary table and read by payroll tokens.
class BulletinsDePaie : public ModulePaie {
protected:
  BulletinsDePaie() {
    SQLFichier(CreerPaieModule(2022), "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE) VALUES (1, 'S1', 'E1');"
                                      "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 10), (2, 1, 11), (3, 1, 12);"
                                      "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_7) VALUES (1, 7003, "
                                      "'S1', 'E1', 10), (2, 7003, 'S1', 'E1', 11), (3, 7003, 'S1', 'E1', 12)");
    SQLFichier(CreerPaieModule(2023),
               "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE) VALUES (1, 'S1', 'E1'), (2, 'S2', 'E2');"
               "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE, BUL_MONNAIE) VALUES (1, 1, 1, 'E'), (2, 1, 2, 'E'), "
               "(3, 1, 4, 'E'), (4, 2, 1, 'E');"
               "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_LIB, LB_MT_1, LB_MT_2, LB_MT_3, "
               "LB_MT_7) VALUES (1, 7003, 'S1', 'E1', 'Brut', NULL, 0.5, NULL, 1), (2, 7003, 'S1', 'E1', 'Brut', NULL, 0.5, "
               "NULL, 2), (3, 7003, 'S1', 'E1', 'Brut', NULL, 0.7, NULL, 4), (4, 7003, 'S2', 'E2', 'Brut', NULL, 0.5, NULL, "
               "100), (1, 150, 'S1', 'E1', 'Cot', NULL, NULL, 5, NULL), (2, 150, 'S1', 'E1', 'Cot', NULL, NULL, 6, NULL), (3, "
               "150, 'S1', 'E1', 'Cot', NULL, NULL, 7, NULL), (3, 250, 'S1', 'E1', 'Autre', NULL, NULL, 1000, NULL), (1, 300, "
               "'S1', 'E1', 'Fam', 0, NULL, NULL, NULL), (2, 300, 'S1', 'E1', 'Fam', 0, NULL, NULL, NULL), (3, 300, 'S1', "
               "'E1', 'Fam', 12.5, NULL, NULL, NULL), (1, 301, 'S1', 'E1', 'Zero', 0, NULL, NULL, NULL)");
    SQLFichier(CPaieVR, "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (300, 'A', '1'), (301, 'Z', '1')");
    Ecrire("commun/CacheRUBRIQUE.KEL", "RUB_CODE\n300\n301\n");
    Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\n");
    OuvrirCommunPaie();
    DataModuleBDDPaie().FMillesime = 2023;
    EXPECT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  }
  ~BulletinsDePaie() override { DataModuleBDDPaie().FermerDossier(); }
  // The table's rows, "year:period:rubric:amount" of the amount N, ordered.
  std::string Lignes(int N) {
    return SQLFichier(Temp, Format("SELECT MILLESIME || ':' || IFNULL(BUL_PERIODE, '-') || ':' || RUB_CODE || ':' || "
                                   "IFNULL(LB_MT_%d, '-') FROM TMP_BUL ORDER BY ACT_CODE, RUB_CODE, MILLESIME, BUL_PERIODE, "
                                   "LB_MT_%d",
                                   N, N));
  }
};

// From 11/2022 to 2/2024 with 2023 open: 2022 from period 11, 2023 to December; the summing modes; the
// caller's conditions and filter.
TEST_F(BulletinsDePaie, ExtractionParAnneeEtParMode) {
  CreerTableBulletins("TMP_BUL", 11, 2022, 2, 2024, 'E', "", "", "", "", 0, true, {}, 0, -1, -1, "RUB_CODE = 7003");
  EXPECT_EQ(Lignes(7), "2022:11:7003:11.0|2022:12:7003:12.0|2023:1:7003:1.0|2023:2:7003:2.0|2023:4:7003:4.0|2023:1:7003:100.0");
  EXPECT_EQ(SQLFichier(Temp, "SELECT COUNT(*) FROM TMP_BUL WHERE LB_ORG_MT_7 = LB_MT_7"), "6");
  // Mode 2: one row per employee's rate, each summed over its periods; mode 1 sums them all.
  CreerTableBulletins("TMP_BUL", 1, 2023, 12, 2023, 'E', "", "", "", "", 2, true, {}, 1, -1, -1, "AND RUB_CODE = 7003");
  EXPECT_EQ(SQLFichier(Temp, "SELECT LB_MT_2 || ':' || LB_MT_7 || ':' || LB_ORG_MT_7 FROM TMP_BUL ORDER BY LB_MT_2"),
            "0.5:3.0:3.0|0.7:4.0:4.0");
  CreerTableBulletins("TMP_BUL", 1, 2023, 12, 2023, 'E', "", "", "", "", 1, true, {}, 1);
  EXPECT_EQ(Lignes(7), "2023:-:150:-|2023:-:250:-|2023:-:300:-|2023:-:301:-|2023:-:7003:7.0");
  // Establishments and employees by bound; the caller's filter on each row.
  CreerTableBulletins("TMP_BUL", 1, 2023, 12, 2023, 'E', "E2", "E2", "", "", 0, true);
  EXPECT_EQ(Lignes(7), "2023:1:7003:100.0");
  CreerTableBulletins("TMP_BUL", 1, 2023, 12, 2023, 'E', "", "", "S1", "S1", 0, true,
                      [](int32_t Annee, TKELQuery& Ligne) { return Annee == 2023 && Ligne.FieldByName("RUB_CODE").AsInteger() == 150; });
  EXPECT_EQ(Lignes(3), "2023:1:150:5.0|2023:2:150:6.0|2023:4:150:7.0");
  // The caller's condition is placed as it is written.
  CreerTableBulletins("TMP_BUL", 1, 2023, 12, 2023, 'E', "", "", "", "", 0, true, {}, 0, -1, -1, " LB_LIB LIKE '%ot' ");
  EXPECT_EQ(Lignes(3), "2023:1:150:5.0|2023:2:150:6.0|2023:4:150:7.0");
  // A start beyond the open year.
  try {
    CreerTableBulletins("TMP_BUL", 1, 2024, 12, 2024, 'E', "", "", "", "", 0, true);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Impossible de récupérer des bulletins au-delà du millésime en cours !");
  }
  CreerTableBulletins("TMP_BUL", 1, 2024, 12, 2024, 'E', "", "", "", "", 0, false);
  EXPECT_EQ(Lignes(3), "2023:1:150:5.0|2023:2:150:6.0|2023:4:150:7.0");
  EXPECT_THROW(PreparerTableBulletins("BULLETINS"), EDetruireTableTemp);
}

TEST_F(BulletinsDePaie, JetonsDePaie) {
  CreerTableBulletins("TMP_BUL", 1, 2023, 12, 2023, 'E', "", "", "", "", 0, true);
  auto table = KELBdd::CreerRequete("DB_TEMP", "SELECT * FROM TMP_BUL ORDER BY ACT_CODE, RUB_CODE");
  struct Cas {
    const char* Jeton;
    int Activite;
    double Valeur;
  };
  const Cas cas[] = {{"F7[7003]", -1, 107},          {"F7[7003]", 1, 7},
                     {"F7[7003]", 2, 100},           {"F7[7003]", 3, 0},
                     {"F3[100:199,1@3]", -1, 11},    {"F3[100:299]", 1, 1018},
                     {"F3[150,202304]", -1, 7},      {"F3[150, 1]", -1, 5},
                     {"F3[100:199,2@202312]", 1, 13}, {"F3[400:499]", -1, 0},
                     {"@PREMIERMTTNONNUL[1][A=1]", 1, 12.5}, {"@PREMIERMTTNONNUL[1][Z=1]", -1, 0},
                     {"@SOMME[1][A=1]", -1, 12.5},   {"@SOMME[7][]", 2, 100},
                     {"@PREMIERMTTMENSUEL[3][]", 1, 18}, {"@PREMIERMTTANNUEL[7][]", 2, 100}};
  for (const Cas& c : cas)
    EXPECT_EQ(ValeurFormulePaie(*table, c.Jeton, c.Activite), Currency::DepuisDouble(c.Valeur)) << c.Jeton << " " << c.Activite;
  try {
    ValeurFormulePaie(*table, "@INCONNU[1][A=1]", -1);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Erreur de syntaxe \"@INCONNU\" !");
  }
  EXPECT_THROW(ValeurFormulePaie(*table, "Fx[7003]", -1), EConvertError);
  EXPECT_THROW(ValeurFormulePaie(*table, "F7[70a3]", -1), EConvertError);
}

// Groupings over the payslip lines of 2022 and 2023, period by period or for the latest period with a value.
class RegroupementsDePaie : public BulletinsDePaie {
protected:
  RegroupementsDePaie() {
    CreerTableBulletins("TMP_BUL", 1, 2022, 12, 2023, 'E', "", "", "", "", 0, true);
    FLignes = KELBdd::CreerRequete("DB_TEMP", "SELECT * FROM TMP_BUL ORDER BY ACT_CODE, RUB_CODE");
    FCalcul.LignesBulletin = FLignes.get();
    // March 2022 to February 2023.
    FCalcul.PeriodeCalc = TPeriode{StrToDate("01/03/2022"), StrToDate("28/02/2023")};
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& Message, TMsgDlgType) { FMessages.push_back(Message); });
  }
  ~RegroupementsDePaie() override { KelMessageDlg::DefinirRedirectionMessages({}); }
  double Calculer(const std::string& Formule, int32_t Activite = -1) {
    return FCalcul.CalculerFormule(Formule, Activite, nullptr, false, false).EnDouble();
  }
  std::unique_ptr<TKELQuery> FLignes;
  TCalculRegroupementPaie FCalcul;
  std::vector<std::string> FMessages;
};

TEST_F(RegroupementsDePaie, PeriodesEtActivites) {
  struct Cas {
    const char* Formule;
    int Activite;
    double Valeur;
  };
  const Cas cas[] = {// 2022 periods 3 to 12 (10, 11, 12) and 2023 periods 1 and 2 (1, 2; 100 for the second activity).
                     {"@PERIODE F7[7003]", -1, 136},
                     {"@PERIODE F7[7003]", 1, 36},
                     // The latest period with a value, per activity; none at all gives 0.
                     {"@DERNIEREPERIODE F7[7003]", -1, 102},
                     {"@DERNIEREPERIODE F3[999]", -1, 0},
                     // Without prefix each activity's value replaces the previous one's: the second's stays.
                     {"F7[7003] + @CHAMP[ACTIVITE:ACT_CODE]", -1, 142},
                     // Without any token: once.
                     {"2 + 3", -1, 5},
                     {"@CHAMPTEXTE[ACTIVITE:SAL_CODE] = \"s1\" * 10", 1, 10},
                     {"@CHAMPTEXTE[ACTIVITE:SAL_CODE] <> \"s1\"", 1, 0},
                     {"@CHAMP[ ACTIVITE : ACT_REG_BASE_OBLIG ] + @CHAMP[ACTIVITE:ACT_REG_RISQ_ACC]", 1, 42}};
  KELBdd::ExecuterSQL("DB_D_PAIE", "UPDATE ACTIVITE SET ACT_REG_BASE_OBLIG = '42', ACT_REG_RISQ_ACC = '1.5' WHERE ACT_CODE = 1");
  for (const Cas& c : cas) EXPECT_EQ(Calculer(c.Formule, c.Activite), c.Valeur) << c.Formule << " " << c.Activite;
  try {
    Calculer("@CHAMPTEXTE[ACTIVITE:SAL_CODE] < \"S1\"", 1);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Comparaison invalide ACTIVITE:SAL_CODE < \"S1\"");
  }
  try {
    Calculer("@CHAMP[ACTIVITE:XX]", 1);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Champ \"XX\" introuvable dans la table \"ACTIVITE\".");
  }
  EXPECT_THROW(Calculer("@CHAMP[ACTIVITE:ACT_CODE]", 9), EGestion);
  // A variable element summed over the periods: twelve months of a rate of 6.55.
  KELBdd::ExecuterSQL("DB_C_PAIE", "INSERT INTO VARIABLE (VAR_CODE, VAR_ANNEE, VAR_MOIS, VAR_TX_SAL) VALUES (7001, 2022, 1, 6.55)");
  EXPECT_EQ(Calculer("G2[7001] * 2", 1), 157.2);
  EXPECT_EQ(Calculer("@PERIODE G2[7001] + 1", 1), 90.6);
  // No payslip line: a formula with tokens gives 0.
  TMemTable vide;
  vide.LoadFromDataSet(*FLignes, mtcpoStructure);
  vide.EmptyTable();
  FCalcul.LignesBulletin = &vide;
  EXPECT_EQ(Calculer("@PERIODE F7[7003] + 1"), 0);
  EXPECT_EQ(Calculer("@CHAMP[ACTIVITE:ACT_CODE] + 1"), 0);
}

TEST_F(RegroupementsDePaie, RegroupementsEtErreurs) {
  // The firm's grouping over the delivered one of the same code.
  KELBdd::ExecuterSQL("DB_C_PAIE", "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('BRUT', 'F7[7003]')");
  KELBdd::ExecuterSQL("DB_C_PAIEVR", "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('TOTAL', 'R[BRUT] * 2')");
  KELBdd::ExecuterSQL("DB_C_PAIEVR", "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('BRUT', '0')");
  FCalcul.ListeRegroupementPaie = {"TOTAL", "BRUT"};
  FCalcul.CreerTablePhysique = true;
  FCalcul.NomTable = "TMP_REG";
  EXPECT_TRUE(FCalcul.ExecuterCalcul());
  EXPECT_EQ(SQLFichier(Temp, "SELECT REG_CODE || ':' || VALEUR FROM TMP_REG ORDER BY REG_CODE"), "BRUT:140.0|TOTAL:280.0");
  try {
    FCalcul.CalculerRegroupement("XX");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le code regroupement de paie \"XX\" n'existe pas !");
  }
  // A failing formula of 300 characters: its first 255 shown, then "...", and 0.
  std::string longue = "XYZ";
  while (longue.size() < 300) longue += " + 1";
  longue.resize(300);
  EXPECT_EQ(FCalcul.CalculerFormule(longue, -1, nullptr, true, false), Currency());
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].rfind("Erreur dans la formule \"" + longue.substr(0, 255) + "...\".\r", 0), 0u) << FMessages[0];
  EXPECT_ANY_THROW(FCalcul.CalculerFormule(longue, -1, nullptr, false, false));
}

// The holidays of the three lists: a dossier's inactive day hides the standard one, a day of year 0 comes
// back every year, Alsace-Moselle adds Good Friday and 26 December; the standard list keeps the movable
// holidays around the current year and drops the old dated ones.
TEST_F(ModulePaie, JoursFeriesDesTroisListes) {
  const std::string f = CreerPaieModule(2026);
  SQLFichier(f, "INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_LIBELLE, JF_ACTIF) VALUES (2026, 5, 1, 'Travaillé', 0)");
  SQLFichier(CPaie, "INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_LIBELLE, JF_ACTIF) VALUES (2025, 4, 21, 'Pâques', 1)");
  OuvrirCommunPaie();
  ASSERT_NE(GestJourFerie(), nullptr);
  KELBdd::ExecuterSQL("DB_C_PAIEVR", "DELETE FROM JOUR_FERIE");
  KELBdd::ExecuterSQL("DB_C_PAIEVR", "INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_LIBELLE) VALUES (0, 5, 1, 'Fête du "
                                     "travail'), (2021, 7, 14, 'Ancien'), (2022, 7, 14, 'Récent')");
  TGestJourFerie jours(2026);
  EXPECT_EQ(SQLFichierAlias("DB_C_PAIEVR", "SELECT JF_ANNEE || '-' || JF_MOIS || '-' || JF_JOUR FROM JOUR_FERIE ORDER BY "
                                           "JF_ANNEE, JF_MOIS, JF_JOUR"),
            "0-5-1|2022-7-14|2024-4-1|2024-5-9|2024-5-20|2025-5-29|2025-6-9|2026-4-6|2026-5-14|2026-5-25|2027-3-29|"
            "2027-5-6|2027-5-17");
  // Before the dossier's list is loaded, even a standard holiday is not answered.
  EXPECT_THROW(jours.EstFerie(StrToDate("01/05/2027"), false), EGestJourFerie);
  DataModuleBDDPaie().FMillesime = 2026;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  jours.ChargerListeDossier();
  struct Cas {
    const char* Date;
    bool AlsaceMoselle, Ferie;
    const char* Libelle;
  };
  const Cas cas[] = {{"01/05/2027", false, true, "Fête du travail"}, {"01/05/2026", false, false, "Travaillé"},
                     {"26/12/2026", true, true, "Lendemain de Noël"},  {"26/12/2026", false, false, ""},
                     {"03/04/2026", true, true, "Vendredi Saint"},     {"03/04/2026", false, false, ""},
                     {"21/04/2025", false, true, "Pâques"},            {"06/04/2026", false, true, "Lundi de Pâques"}};
  for (const Cas& c : cas) {
    std::string libelle;
    EXPECT_EQ(jours.EstFerie(StrToDate(c.Date), libelle, c.AlsaceMoselle), c.Ferie) << c.Date << c.AlsaceMoselle;
    EXPECT_EQ(libelle, c.Libelle) << c.Date << c.AlsaceMoselle;
  }
  // The module's own manager follows the dossier.
  EXPECT_TRUE(GestJourFerie()->ListeDossierChargee());
  DataModuleBDDPaie().FermerDossier();
  EXPECT_FALSE(GestJourFerie()->ListeDossierChargee());
  DataModuleBDDPaie().FermerCommun();
  EXPECT_EQ(GestJourFerie(), nullptr);
}

// A holiday table that cannot be opened is named, with its base, in the manager's own error; the dossier's too
// when its list is loaded.
TEST_F(ModulePaie, TableDesJoursFeriesIntrouvable) {
  CreerPaieModule(2026);
  OuvrirCommunPaie();
  DataModuleBDDPaie().FMillesime = 2026;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  KELBdd::ExecuterSQL("DB_D_PAIE", "DROP TABLE JOUR_FERIE");
  const auto message = [](const std::function<void()>& Action) {
    try {
      Action();
    } catch (const EGestJourFerie& e) {
      return e.Message();
    } catch (const std::exception& e) {
      return std::string("autre: ") + e.what();
    }
    return std::string("aucune");
  };
  TGestJourFerie jours(2026);
  EXPECT_EQ(message([&] { jours.ChargerListeDossier(); }), "Impossible d'ouvrir la table des jours fériés DB_D_PAIE:JOUR_FERIE");
  EXPECT_FALSE(jours.ListeDossierChargee());
  DataModuleBDDPaie().FermerDossier();
  KELBdd::ExecuterSQL("DB_C_PAIE", "DROP TABLE JOUR_FERIE");
  EXPECT_EQ(message([] { TGestJourFerie autre(2026); }), "Impossible d'ouvrir la table des jours fériés DB_C_PAIE:JOUR_FERIE");
}

// A view shows one source's holidays in the list's order (the days of every year first) and edits that source only: a new day is added to its table
// and list; a day already there is changed only once confirmed (No keeps it), a repeated one stored with year 0
// and shown in the current year, the standard table keeping no activity; a deletion asks, Yes removes it from the
// table and the list, No keeps it (true both times); an empty view says there is nothing to delete. Without a
// view, or the dossier's view before its list is loaded, the errors.
TEST_F(ModulePaie, VuesEtSaisieDesJoursFeries) {
  const std::string f = CreerPaieModule(2026);
  SQLFichier(CPaie, "INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_LIBELLE, JF_ACTIF) VALUES (2026, 11, 3, 'Fête locale', 1), "
                    "(0, 8, 16, 'Saint patron', 1)");
  OuvrirCommunPaie();
  auto reponses = test::RepondreAuxQuestions(mrYes);
  TGestJourFerie jours(2026);
  EXPECT_THROW(jours.Libelle(), EGestJourFerie);
  EXPECT_THROW(jours.ValiderJour(StrToDate("01/06/2026"), "x", false, true), EGestJourFerie);
  EXPECT_THROW(jours.SetVue(vjfDossier), EGestJourFerie);
  int defilements = 0;
  jours.ApresDefilementListe = [&] { ++defilements; };
  jours.SetVue(vjfPerso);
  EXPECT_EQ(defilements, 0);
  EXPECT_EQ(jours.SourceVue(), sjfPerso);
  std::vector<std::string> vus;
  for (jours.Premier(); !jours.FinVue(); jours.Suivant())
    vus.push_back(jours.DateJourTexte() + " " + jours.Libelle() + (jours.Repete() ? " R" : ""));
  EXPECT_EQ(vus, (std::vector<std::string>{"16/08/2026 Saint patron R", "03/11/2026 Fête locale"}));
  EXPECT_GT(defilements, 0);

  std::vector<std::string> valides;
  jours.ApresValidation = [&](const TInfosJourFerie& J) { valides.push_back(DateToStr(J.DateJour) + " " + J.Libelle); };
  ASSERT_TRUE(jours.ValiderJour(StrToDate("01/06/2026"), "Pont", false, false));
  EXPECT_TRUE(reponses->Messages.empty());
  reponses->Reponse = mrNo;
  EXPECT_FALSE(jours.ValiderJour(StrToDate("03/11/2026"), "Changée", true, true));
  ASSERT_EQ(reponses->Messages.size(), 1u);
  EXPECT_EQ(reponses->Messages[0], "Vous êtes sur le point de mettre à jour \"Changée\" en date du 03/11/2026\r\nConfirmez-vous l'opération ?");
  reponses->Reponse = mrYes;
  ASSERT_TRUE(jours.ValiderJour(StrToDate("03/11/2026"), "Changée", true, true));
  EXPECT_TRUE(jours.Repete());
  EXPECT_EQ(jours.DateJour(), StrToDate("03/11/2026"));
  EXPECT_EQ(valides, (std::vector<std::string>{"01/06/2026 Pont", "03/11/2026 Changée"}));
  EXPECT_EQ(SQLFichier(CPaie, "SELECT JF_ANNEE || '-' || JF_MOIS || '-' || JF_JOUR || ':' || JF_LIBELLE || ':' || JF_ACTIF FROM JOUR_FERIE "
                              "ORDER BY JF_MOIS, JF_JOUR"),
            "2026-6-1:Pont:0|0-8-16:Saint patron:1|0-11-3:Changée:1");
  // The standard view writes the delivered table, without activity.
  jours.SetVue(vjfStandard);
  ASSERT_TRUE(jours.ValiderJour(StrToDate("02/01/2026"), "Lendemain", false, false));
  EXPECT_TRUE(jours.Actif());
  EXPECT_EQ(SQLFichierAlias("DB_C_PAIEVR", "SELECT JF_LIBELLE FROM JOUR_FERIE WHERE JF_MOIS = 1 AND JF_JOUR = 2"), "Lendemain");

  jours.SetVue(vjfPerso);
  jours.Premier();
  std::vector<std::string> supprimes;
  jours.ApresSuppression = [&](int32_t A, int32_t M, int32_t J) { supprimes.push_back(Format("%d-%d-%d", A, M, J)); };
  reponses->Messages.clear();
  reponses->Reponse = mrNo;
  EXPECT_TRUE(jours.SupprimerJour());
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"Vous êtes sur le point de supprimer le jour férié \"Saint patron\" en date du 16/08/2026\r\n"
                                                         "Confirmez-vous l'opération ?"});
  reponses->Reponse = mrYes;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(jours.SupprimerJour());
  EXPECT_EQ(supprimes, (std::vector<std::string>{"0-8-16", "0-11-3", "2026-6-1"}));
  EXPECT_EQ(SQLFichier(CPaie, "SELECT COUNT(*) FROM JOUR_FERIE"), "0");
  EXPECT_FALSE(jours.PossedeDesEnregs());
  reponses->Messages.clear();
  EXPECT_FALSE(jours.SupprimerJour());
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"Aucun jour férié de sélectionné pour suppression"});
  // A row gone from the table behind the list's back.
  ASSERT_TRUE(jours.ValiderJour(StrToDate("04/07/2026"), "Fête", false, true));
  SQLFichier(CPaie, "DELETE FROM JOUR_FERIE");
  EXPECT_THROW(jours.SupprimerJour(), EGestJourFerie);
  // The dossier's view once its list is loaded.
  DataModuleBDDPaie().FMillesime = 2026;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  jours.ChargerListeDossier();
  jours.SetVue(vjfDossier);
  ASSERT_TRUE(jours.ValiderJour(StrToDate("05/05/2026"), "Dossier", false, false));
  EXPECT_EQ(SQLFichier(f, "SELECT JF_LIBELLE || ':' || JF_ACTIF FROM JOUR_FERIE"), "Dossier:0");
  std::string libelle;
  EXPECT_FALSE(jours.EstFerie(StrToDate("05/05/2026"), libelle, false));
  EXPECT_EQ(libelle, "Dossier");
  DataModuleBDDPaie().FermerDossier();
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The DSN library is absent here: its object cannot be had, unless a factory stands in for it; one object
// per process until released (with the payroll dossier).
class ObjetDsnDouble : public IObjetComDsn {
public:
  explicit ObjetDsnDouble(int& Crees, bool Repond) : FRepond(Repond) { ++Crees; }
  void DefinirFenetre(void*) override {}
  std::string Texte() override {
    if (!FRepond) throw std::runtime_error("pas de réponse");
    return "DSN";
  }

private:
  bool FRepond;
};

TEST_F(ModulePaie, ObjetEtCaracteresDsn) {
  const std::string message = "Erreur lors de l'ouverture du module DSN. Fichier \"COMDsn.dll\" non référencé.\r\nVeuillez "
                              "relancer l'application et autoriser le programme à apporter des modifications à cet ordinateur";
  try {
    TGestionDsn::GetObjetComDsn();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), message);
  }
  // The process's object and factory are put back whatever the case's outcome.
  struct Remise {
    ~Remise() {
      TGestionDsn::LibererObjetComDsn();
      TGestionDsn::DefinirFabriqueObjetComDsn({});
      KelMessageDlg::DefinirRedirectionMessages({});
    }
  } remise;
  int crees = 0;
  bool repond = true;
  TGestionDsn::DefinirFabriqueObjetComDsn([&] { return std::make_unique<ObjetDsnDouble>(crees, repond); });
  IObjetComDsn* premier = &TGestionDsn::GetObjetComDsn();
  EXPECT_EQ(&TGestionDsn::GetObjetComDsn(), premier);
  EXPECT_EQ(crees, 1);
  // The dossier's closing releases it; the next call makes a new one.
  CreerPaieModule(2024);
  OuvrirCommunPaie();
  DataModuleBDDPaie().FMillesime = 2024;
  ASSERT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  DataModuleBDDPaie().FermerDossier();
  EXPECT_FALSE(TGestionDsn::ObjetComEstCree());
  repond = false;
  EXPECT_THROW(TGestionDsn::GetObjetComDsn(), EGestion);
  EXPECT_EQ(crees, 2);
  TGestionDsn::LibererObjetComDsn();
  TGestionDsn::DefinirFabriqueObjetComDsn({});

  for (char32_t c : std::u32string(U"Le Bœuf-d'Éloïse ÃÑÝ ñÿ")) {
    if (c == U'œ') continue;
    EXPECT_EQ(TGestionDsn::VerifierCaracterePourIdentite(c), c) << static_cast<uint32_t>(c);
  }
  for (char32_t c : {U'2', U'_', U'.', U'œ', U'Ÿ'}) EXPECT_EQ(TGestionDsn::VerifierCaracterePourIdentite(c), 0u);
  EXPECT_EQ(TGestionDsn::VerifierCaracterePourIdentite(8), 8u);

  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  EXPECT_FALSE(TGestionDsn::EnregistrerDllDsn());
  Ecrire("prog/KelInstallDSN.exe", "");
  EXPECT_TRUE(TGestionDsn::EnregistrerDllDsn());
  KelMessageDlg::DefinirRedirectionMessages({});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Impossible de trouver le fichier \"" + Chemin("prog") + "/KelInstallDSN.exe\".");
}

// The separate payroll product counts only once its program folder holds the export program and its data
// folder exists; the folders come from the machine settings and the product's own settings file, whose names
// are found without regard to letter case.
class PaieExterne : public TEspaceTest {
protected:
  TEnvironnementGarde FAppData{"APPDATA"};
};

TEST_F(PaieExterne, ProgrammeEtDonneesRequis) {
  ::unsetenv("APPDATA");
  std::string donnees = "ancien";
  EXPECT_FALSE(PaieExterneDisponible(donnees));
  EXPECT_EQ(donnees, "");
  std::filesystem::create_directories(Chemin("zvpaie"));
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie") + "\\");
  EXPECT_EQ(RepertoireProgrammesPaieExterne(), Chemin("zvpaie"));
  Ecrire("config/praxova/ZVLLUMO.INI", "[AUTRE]\nDernierEnv=/ailleurs\n[zvpaie]\n dernierenv = " + Chemin("envpaie") + "/ \n");
  EXPECT_EQ(RepertoireDonneesPaieExterne(), Chemin("envpaie"));
  // The folder without its export program, then the data folder missing, then everything there.
  EXPECT_FALSE(PaieExterneDisponible(donnees));
  Ecrire("zvpaie/SENDREL.EXE", "");
  EXPECT_FALSE(PaieExterneDisponible(donnees));
  EXPECT_EQ(donnees, Chemin("envpaie"));
  std::filesystem::create_directories(Chemin("envpaie"));
  EXPECT_TRUE(PaieExterneDisponible(donnees));
}

// A firm working with the client-platform component: the data folder is the payroll folder of the environment
// the component gives the dossier's firm, whatever the settings file says; a component that fails says so.
class TConnexionPaieExterne : public KELQuibClientCOM::KELConnexion {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isMySQLAccessible(const std::string&) override { return Accessible; }
  std::shared_ptr<KELQuibClientCOM::Societe> getCabinetParCodeDossier(const std::string& Code) override {
    Demandes.push_back(Code);
    if (Panne) throw std::runtime_error("coupure");
    auto s = std::make_shared<KELQuibClientCOM::Societe>();
    s->Code = "SOC" + Code;
    return s;
  }
  std::shared_ptr<KELQuibClientCOM::KELEnvironnement> RecupererEnvironnementParSociete(const std::string& Societe, bool) override {
    auto e = std::make_shared<KELQuibClientCOM::KELEnvironnement>();
    e->cheminEnvQuibPaie = Environnements[Societe];
    return e;
  }
  bool Accessible = true, Panne = false;
  std::vector<std::string> Demandes;
  std::map<std::string, std::string> Environnements;
};

class PaieExterneComposant : public TDossierOuvertTest {
protected:
  TEnvironnementGarde FAppData{"APPDATA"};
};

TEST_F(PaieExterneComposant, DonneesDuComposantDuCabinet) {
  ::unsetenv("APPDATA");
  Ecrire("config/praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("ini") + "\n");
  test::TComposantQuibTest composant;
  auto connexion = std::make_shared<TConnexionPaieExterne>();
  connexion->Environnements["SOCADR7"] = Chemin("envquib") + "/";
  composant.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KELQuibClientCOM::KELConnexion>(connexion));
  TEnregCabinet& cabinet = DataModuleBDDCommun().EnregCabinet();
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  const TEnregCabinet cabinetAvant = cabinet;
  const TEnregDossier dossierAvant = dossier;
  const std::string serveur = ParametrageCommun().QuibClientSQLServeur;
  struct TRetour {
    std::function<void()> F;
    ~TRetour() { F(); }
  } retour{[&] {
    cabinet = cabinetAvant;
    dossier = dossierAvant;
    ParametrageCommun().QuibClientSQLServeur = serveur;
  }};
  EXPECT_EQ(RepertoireDonneesPaieExterne(), Chemin("ini"));  // the firm does not work with the component
  cabinet.CAB_QUIB_CLIENT = 'O';
  ParametrageCommun().QuibClientSQLServeur = "srv";
  dossier.ADR_CODE = "ADR7";
  EXPECT_EQ(RepertoireDonneesPaieExterne(), Chemin("envquib"));
  EXPECT_EQ(connexion->Demandes, std::vector<std::string>{"ADR7"});
  // The payroll assistants find the dossier's base of the product there.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie"));
  Ecrire("zvpaie/Sendrel.exe", "");
  const std::string code = CodeDossierPaie();
  ASSERT_FALSE(code.empty());
  EXPECT_FALSE(LiaisonPaieDisponible(true));
  Ecrire("envquib/" + code + "/ZVPAIE" + code + ".MDB", "");
  EXPECT_TRUE(LiaisonPaieDisponible(true));
  // A server that does not answer gives no folder, the settings file left aside.
  connexion->Accessible = false;
  EXPECT_EQ(RepertoireDonneesPaieExterne(), "");
  connexion->Accessible = true;
  connexion->Panne = true;
  try {
    RepertoireDonneesPaieExterne();
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Erreur lors de la communication avec Praxova ! coupure");
  }
}

}  // namespace

namespace {

// The payroll parameter update on the workspace's commons: MAJ_PAIE rows in the delivered base, the firm's
// version in VERSION_SOCIALE, the update file in a temporary folder of the workspace.
class MajParametresPaie : public ModulePaie {
protected:
  MajParametresPaie() {
    std::filesystem::create_directories(Chemin("temp"));
    ParametrageCommun().RepTemporaire = Chemin("temp");
  }
  void Changements(const std::string& Lignes) {
    SQLFichier(CPaieVR, "INSERT INTO MAJ_PAIE (MAJ_VERSION, MAJ_ORDRE, MAJ_DOMAINE, MAJ_COMMANDE, MAJ_CLE, MAJ_OPTIONS, "
                        "MAJ_VALEUR, MAJ_LIB) VALUES " + Lignes);
  }
  void VersionFirme(int V) { SQLFichier(CPaie, "INSERT INTO VERSION_SOCIALE (VER_NUM) VALUES (" + std::to_string(V) + ")"); }
  std::string Fermer() {
    DataModuleBDDPaie().FermerCommun();
    return SQLFichier(CPaie, "SELECT GROUP_CONCAT(VER_NUM) FROM VERSION_SOCIALE");
  }
};

// The update file written under its wait window, then the lines of the update run under theirs, which names each
// line's domain; the report keeps its caption as its print title.
TEST_F(MajParametresPaie, AttenteDuTraitementEtTitreDuRapport) {
  VersionFirme(10);
  SQLFichier(CPaie, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB) VALUES (500, 'Prime')");
  Changements("(11, 1, 'RUB', 'AJOU', '500', '1', 'N!1!1!100!0!!!!!!!', ''), (11, 2, 'LIB', 'AJOU', '500', '', 'Prime!', ''), "
              "(11, 3, 'CAI', 'AJOU', '500', 'URS!L1', '421!!!!!!!!!!!!', '')");
  DataModuleBDDPaie().ExecuterMaj = false;
  OuvrirCommunPaie();
  std::vector<std::string> textes;
  {
    test::TTextesAttenteNotes notes(textes);
    TMajPaie maj;
    maj.MettreAJour(true);
    std::string titre;
    TFormIntErreurs::DefinirImpression([&titre](const std::string& T, const TStringList&) { titre = T; });
    maj.FormErreurs().Imprimer();
    TFormIntErreurs::DefinirImpression(nullptr);
    EXPECT_EQ(titre, "Rapport de mise à jour du paramétrage de paie");
  }
  EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Creation du fichier...", "Patientez / Traitement en cours...",
                                               "Patientez / Traitement en cours... ",
                                               "Patientez / Traitement en cours... Rubriques", "Patientez / Traitement en cours... ",
                                               "Patientez / Traitement en cours... Libellés", "Patientez / Traitement en cours... ",
                                               "Patientez / Ligne de caisse"}));
  EXPECT_EQ(Fermer(), "11");
}

TEST_F(MajParametresPaie, FichierDesChangementsApresUneVersion) {
  Changements("(40, 1, 'RUB', 'AJOU', '100', '1', 'a!', 'v40'), (41, 1, 'LIB', 'AJOU', '101', '', 'b!', 'v41'), "
              "(43, 2, 'CAI', 'AMOD', '102', 'URS!L1', '431!!', 'Prévoyance'), (42, 5, 'LIB', 'ASUP', '103', '', '', 'v42'), "
              "(43, 1, 'PLP', 'AJOU', '*', 'ABC', '0100!', 'v43'), (43, 1, 'PLP', 'AJOU', '*', '0000', '0100!', 'v43'), "
              "(42, 1, 'LOD', 'AMOD', '', '', 'URS!L1!x!', 'v42'), (42, 1, 'LOD', 'AJOU', '', '', 'URS!L1!x!', 'v42'), "
              "(42, 9, 'XYZ', 'AJOU', '', '', '', 'v42')");
  DataModuleBDDPaie().ExecuterMaj = false;
  OuvrirCommunPaie();
  TImportationSeqRub seq;
  // Nothing newer than the object's version: no file.
  seq.SetVersionMAJ(43);
  EXPECT_FALSE(seq.ExporterFichierMJP(41));
  EXPECT_FALSE(std::filesystem::exists(Chemin("temp/SeqRub.mjp")));
  seq.SetVersionMAJ(0);
  std::vector<std::string> textes;
  {
    test::TTextesAttenteNotes notes(textes);
    ASSERT_TRUE(seq.ExporterFichierMJP(41));
  }
  // The file is written under the wait window.
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Patientez / Creation du fichier..."), textes.end()) << textes.size();
  EXPECT_EQ(seq.VersionMAJ(), 41);
  EXPECT_EQ(seq.FichierMJP(), Chemin("temp/SeqRub.mjp"));
  // By version, then order, then insertion; the label in CP1252, lines ended by CR LF.
  EXPECT_EQ(Lire(Chemin("temp/SeqRub.mjp")),
            "LOD;AJOU;;;URS!L1!x!;v42;42\r\nLIB;ASUP;103;;;v42;42\r\nPLP;AJOU;*;0000;0100!;v43;43\r\n"
            "CAI;AMOD;102;URS!L1;431!!;Pr\xE9voyance;43\r\n");
  Fermer();
}

TEST_F(MajParametresPaie, LignesEtElements) {
  const TypeMajPaie m = LireLigneMajPaie("VAR;AMOD;7001;;$A!!1!000012345;Lib;12\r");
  EXPECT_EQ(m.Domaine + "|" + m.Commande + "|" + m.Cle + "|" + m.Options + "|" + m.Valeur + "|" + m.Lib, "VAR|AMOD|7001||$A!!1!000012345|Lib");
  EXPECT_EQ(m.Version, 12);
  EXPECT_EQ(LireLigneMajPaie("VAR;AMOD;7001;;;;12", 15).Version, 15);
  EXPECT_THROW(LireLigneMajPaie("VAR;AMOD;7001;;;;x"), EConvertError);
  EXPECT_EQ(ElementsMajPaie("a!!b!").size(), 3u);
  EXPECT_EQ(ElementsMajPaie("a!!b!")[1], "");
  // The kept changes, letter by letter.
  const struct {
    char Lettre;
    const char* Commande;
    const char* Options;
    bool Retenu;
  } cas[] = {{'B', "AMOD", "", false}, {'B', "ASUP", "", true}, {'C', "AMOD", "", true},  {'R', "AMOD", "", false},
             {'P', "AJOU", " 12 ", true}, {'P', "AJOU", "", false}, {'P', "ASUP", "0000", false}, {'S', "AJOU", "", false},
             {'F', "XXXX", "", true},  {'V', "ASUP", "", true},  {0, "AJOU", "", false}};
  for (const auto& c : cas)
    EXPECT_EQ(ChangementRetenuMajPaie(c.Lettre, c.Commande, c.Options), c.Retenu) << c.Lettre << c.Commande << c.Options;
}

// The commons' opening brings the firm from 86 to 90: only the changes of 87 to 90 reach it, each by its
// rule; the copy of the file is the firm's before the first change; the lock files go.
TEST_F(MajParametresPaie, MiseAJourALOuvertureDuCommun) {
  VersionFirme(86);
  SQLFichier(CPaieVR, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB) VALUES (500, 'Prime')");
  SQLFichier(CPaie, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB) VALUES (123, 'Base'), (500, 'Prime'), (600, 'Autre');"
                    "INSERT INTO PLAN_PAIE (PP_CODE) VALUES ('P1'), ('P2'), ('P3');"
                    "INSERT INTO LIGNE_PLAN_PAIE (PP_CODE, RUB_CODE, TB_CODE) VALUES ('P2', 123, 'URS'), ('P3', 500, 'URS');"
                    "INSERT INTO PARAM_OD_DUCS (RUB_CODE, POD_SAL_DEB, POD_SAL_CRE, TB_CODE) VALUES (600, '4210', '', '');"
                    "INSERT INTO TYPE_BORDEREAU (TB_CODE) VALUES ('URS');"
                    "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, LD_CODE, PODC_SAL_DEB) VALUES ('URS', 600, 'L1', '431');"
                    "UPDATE LIGNE_CAISSE SET PODC_EXCLURE = 0");
  const std::string v = "!!1!000012345!0!000012345!0!!0!!0!!0!!O!N!01!01!2024!";
  Changements("(86, 1, 'LIB', 'AJOU', '500', '', 'Trop ancien!', ''), "
              "(87, 1, 'RUB', 'AJOU', '500', '3', 'Note!4!1!100!2!5!0!0!!!!', ''), "
              "(87, 2, 'RUB', 'AJOU', '999', '1', 'Absente!1!!!!!!!!!!', ''), "
              "(88, 1, 'PLP', 'AJOU', '*', '0000', '0500!Prime!S!URS!L1!421!431!645!431!!!01/01/2024!!', ''), "
              "(88, 2, 'PLP', 'AJOU', 'P1', '0123', '0600!Autre!S!URS!L1!421!!!!!!!!', ''), "
              "(88, 3, 'PLP', 'AJOU', '', '0123', '0600!Autre!S!URS!L1!421!!!!!!xx!', ''), "
              "(89, 1, 'POD', 'AMOD', '600', '', '9999!4380!6450!4310!!!URS!L2!S1!Q1!True!ORG!NA!', ''), "
              "(89, 2, 'LIB', 'AJOU', '500', '', 'Prime exceptionnelle!', ''), "
              "(89, 3, 'VAR', 'AJOU', '500', '', '$N" + v + "', ''), "
              "(89, 4, 'VAR', 'AJOU', '500', '', 'N!!1!000012345!0!0!0!!0!!0!!0!!N!N!01!02!2024!', ''), "
              "(90, 1, 'CAI', 'ASUP', '700', 'URS!L1', '', ''), "
              "(90, 2, 'CAI', 'AJOU', ' 6 00', 'URS!L1', '111!!!!!!!!!!!!', ''), "
              "(90, 3, 'CAI', 'AJOU', '500', 'URS!L1', '421!431!!!True!!!!!!Ligne!3!', '')");
  OuvrirCommunPaie();
  EXPECT_EQ(Fermer(), "90");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT RUB_CODE || ':' || LR_ORDRE || ':' || LR_OPE || ':' || LR_F1 || ':' || LR_R1 || ':' || "
                              "LR_E1 || ':' || LR_F2 || ':' || LR_NOTE FROM LIGNE_RUBRIQUE"),
            "500:3:MUL:B:100:2:K:Note");
  // "*" with "0000": every plan lacking (fund, rubric); "0123": only the plans holding rubric 123.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT PP_CODE || ':' || RUB_CODE || ':' || TB_CODE || ':' || IFNULL(LPP_CPT_SAL_DEB, '-') || "
                              "':' || IFNULL(LPP_PER_DEB_VAL, '-') FROM LIGNE_PLAN_PAIE WHERE RUB_CODE <> 123 ORDER BY "
                              "RUB_CODE, PP_CODE"),
            "P1:500:URS:421:2024-01-01 00:00:00|P2:500:URS:421:2024-01-01 00:00:00|P3:500:URS:-:-|"
            "P2:600:URS:421:0");
  // The firm's debit account stays, the rest follows the line.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT POD_SAL_DEB || ':' || POD_SAL_CRE || ':' || TB_CODE || ':' || LD_CODE || ':' || "
                              "POD_EXCLURE || ':' || POD_CODE_ORG || ':' || POD_NAT_ASS FROM PARAM_OD_DUCS"),
            "4210:4380:URS:L2:1:ORG:NA");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT LIB_LIB FROM LIBELLE WHERE LIB_CODE = 500"), "Prime exceptionnelle");
  // "$": four implied decimals; an amount without its flag is not stored.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT VAR_MOIS || ':' || VAR_NAT || ':' || VAR_LIB || ':' || IFNULL(VAR_BASE_SAL, '-') || ':' || "
                              "IFNULL(VAR_TX_SAL, '-') || ':' || VAR_CRDS FROM VARIABLE ORDER BY VAR_MOIS"),
            "1:N:Prime exceptionnelle:1.2345:-:1|2:N:Prime exceptionnelle:12.345:-:0");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || RUB_CODE || ':' || PODC_SAL_DEB || ':' || PODC_EXCLURE || ':' || "
                              "IFNULL(PODC_LIB, '-') || ':' || IFNULL(PODC_VERSION_CAISSE, '-') FROM LIGNE_CAISSE ORDER BY RUB_CODE"),
            "URS:500:421:1:Ligne:3|URS:600:431:0:-:-");
  // The copy is the firm's base as it was.
  EXPECT_EQ(SQLFichier(Chemin("commun/C_PAIE.SAV"), "SELECT VER_NUM FROM VERSION_SOCIALE") + ":" +
                SQLFichier(Chemin("commun/C_PAIE.SAV"), "SELECT COUNT(*) FROM LIGNE_RUBRIQUE"),
            "86:0");
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/C_PAIE.MAJ")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/C_PAIE.UTL")));

  // At the delivered version nothing is applied again.
  SQLFichier(CPaie, "DELETE FROM LIBELLE");
  std::filesystem::remove(Chemin("commun/C_PAIE.SAV"));
  OuvrirCommunPaie();
  EXPECT_EQ(Fermer(), "90");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT COUNT(*) FROM LIBELLE"), "0");
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/C_PAIE.SAV")));
}

// A line whose number cannot be read stops the run before the version: what was applied stays, and once the
// line is mended the next opening applies the whole file again without doubling anything.
TEST_F(MajParametresPaie, NombreIlisibleArreteAvantLaVersion) {
  VersionFirme(10);
  SQLFichier(CPaie, "INSERT INTO RUBRIQUE (RUB_CODE) VALUES (500); INSERT INTO PLAN_PAIE (PP_CODE) VALUES ('P1')");
  Changements("(11, 1, 'RUB', 'AJOU', '500', '1', 'N!1!1!100!0!!!!!!!', ''), "
              "(11, 2, 'PLP', 'AJOU', '*', '0000', '0500!Prime!S!URS!!!!!!!!!!', ''), "
              "(11, 3, 'CAI', 'AJOU', '500', 'URS!L1', '421!!!!!!!!!!!!', ''), "
              "(11, 4, 'LOD', 'AJOU', '', '', 'URS!L1!Base!', ''), "
              "(11, 5, 'VAR', 'AJOU', '500', '', 'N!!1!000010000!0!!0!!0!!0!!0!!N!N!01!XX!2024!', ''), "
              "(12, 1, 'LIB', 'AJOU', '500', '', 'Prime!', '')");
  EXPECT_THROW(OuvrirCommunPaie(), EConvertError);
  EXPECT_EQ(Fermer(), "10");
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/C_PAIE.MAJ")));
  const std::string compte = "SELECT (SELECT COUNT(*) FROM LIGNE_RUBRIQUE) || (SELECT COUNT(*) FROM LIGNE_PLAN_PAIE) || "
                             "(SELECT COUNT(*) FROM LIGNE_CAISSE) || (SELECT COUNT(*) FROM LIBELLE_DUCS) || (SELECT COUNT(*) "
                             "FROM VARIABLE) || (SELECT COUNT(*) FROM LIBELLE)";
  EXPECT_EQ(SQLFichier(CPaie, compte), "111100");
  SQLFichier(CPaieVR, "UPDATE MAJ_PAIE SET MAJ_VALEUR = REPLACE(MAJ_VALEUR, 'XX', '03') WHERE MAJ_DOMAINE = 'VAR'");
  OuvrirCommunPaie();
  EXPECT_EQ(Fermer(), "12");
  EXPECT_EQ(SQLFichier(CPaie, compte), "111111");
}

// The commons' update lock: held by another process, the program is asked to end and nothing is updated;
// left behind by a run cut short, it is removed and the update runs.
TEST_F(MajParametresPaie, VerrouDeLaMiseAJourDuCommun) {
  VersionFirme(1);
  SQLFichier(CPaie, "INSERT INTO RUBRIQUE (RUB_CODE) VALUES (500)");
  Changements("(2, 1, 'LIB', 'AJOU', '500', '', 'Prime!', '')");
  const std::string maj = Chemin("commun/C_PAIE.MAJ");
  Ecrire("commun/C_PAIE.UTL", "ALICE\r\n");
  {
    // Another open file description of the lock: flock sees it as another holder.
    const int fd = ::open(maj.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    bool finDemandee = false;
    DefinirDemandeFinApplication([&] { finDemandee = true; });
    OuvrirCommunPaie();
    DefinirDemandeFinApplication(nullptr);
    EXPECT_TRUE(finDemandee);
    ::close(fd);
  }
  // The schema update of the commons checks the same lock first.
  ASSERT_FALSE(Messages.empty());
  for (const std::string& m : Messages)
    EXPECT_EQ(m, "Une procédure de mise à jour des bases de données est effectuée par l'utilisateur \"ALICE\". "
                         "Veuillez patienter quelques minutes avant de retourner dans le programme.");
  EXPECT_EQ(Fermer(), "1");
  EXPECT_TRUE(std::filesystem::exists(maj));
  // Nobody holds it now: the trace of a run cut short, removed; the update runs.
  OuvrirCommunPaie();
  EXPECT_EQ(Fermer(), "2");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT LIB_LIB FROM LIBELLE"), "Prime");
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/C_PAIE.UTL")));
}

// Commons of parameter version 39: the institutions' lines move to their own funds, the statements are
// renumbered and copied, the URSSAF statements take their office's new identity; a second opening, with a
// statement numbered "H023" already, changes nothing.
TEST_F(MajParametresPaie, RattrapagesDesVersionsAnciennes) {
  VersionFirme(39);
  SQLFichier(CPaie, "INSERT INTO TYPE_BORDEREAU (TB_CODE, TB_OPS) VALUES ('PREV', 'T'), ('AUTRE', 'T');"
                    "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_CODE_INST, PODC_SAL_DEB) VALUES "
                    "('PREV', 10, '0579', '1'), ('PREV', 11, 'A020', '2'), ('PREV', 12, 'C067', '3'), "
                    "('#MORNAY_RT', 12, 'X', '9'), ('AUTRE', 13, 'A020', '4'), "
                    "('DO', 20, 'C017', '5'), ('DO', 21, '0971', '6'), ('DO', 22, '0954', '7');"
                    "INSERT INTO BORDEREAUX (BDX_CODE, BDX_NUM_AGR, BDX_LIB, BDX_TYPE, BDX_VILLE, TB_CODE) VALUES "
                    "('B1', 'G023', 'Mornay', 'X', 'Lyon', 'PREV'), ('B2', 'G025', 'DO', 'X', 'Paris', 'DO');"
                    "INSERT INTO BORDEREAUX (BDX_CODE, BDX_TYPE, BDX_SIREN, BDX_NIC, BDX_LIB) VALUES "
                    "('U1', 'U', '222222222', '00022', 'Ancienne'), ('U2', 'I', '333333333', '00033', 'Institution')");
  SQLFichier(CPaieVR, "INSERT INTO LISTE_URSSAF (LU_SIRET, LU_ANC_SIRET, LU_LIB, LU_CP, LU_VILLE) VALUES "
                      "('11111111100011', '44444444400044' || char(13) || char(10) || '22222222200022', 'URSSAF IDF', "
                      "'93100', 'Montreuil'), ('99999999900099', '22222222200022', 'Autre', '', '')");
  const std::string lignes = "SELECT TB_CODE || ':' || RUB_CODE || ':' || PODC_SAL_DEB FROM LIGNE_CAISSE ORDER BY RUB_CODE, "
                             "TB_CODE";
  const std::string bordereaux = "SELECT BDX_CODE || ':' || IFNULL(BDX_NUM_AGR, '-') || ':' || BDX_TYPE || ':' || BDX_LIB || "
                                 "':' || IFNULL(TB_CODE, '-') || ':' || IFNULL(BDX_VILLE, '-') || ':' || IFNULL(BDX_SIREN, "
                                 "'-') || IFNULL(BDX_NIC, '-') FROM BORDEREAUX ORDER BY BDX_CODE";
  OuvrirCommunPaie();
  Fermer();
  EXPECT_EQ(SQLFichier(CPaie, lignes), "PREV:10:1|#MORNAY_RT:11:2|#MORNAY_RT:12:9|AUTRE:13:4|DO:20:5|#DO_PREV:21:6|"
                                       "#DO_PREV:22:7");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || TB_OPS FROM TYPE_BORDEREAU ORDER BY TB_CODE"), "AUTRE:T|PREV:I");
  EXPECT_EQ(SQLFichier(CPaie, bordereaux),
            "B1:H023:I:Prevoyance Mornay:PREV:Lyon:--|B2:G025:X:DO:DO:Paris:--|"
            "DO_PREV:H025:I:Prevoyance D&O IPRIAC/CARCEPT prévoyance:#DO_PREV:Paris:--|"
            "MORNAY_RT:G023:X:MORNAY retraite:#MORNAY_RT:Lyon:--|"
            "U1:-:U:URSSAF IDF:-:Montreuil:11111111100011|U2:-:I:Institution:-:-:33333333300033");
  const std::string avant = SQLFichier(CPaie, lignes) + SQLFichier(CPaie, bordereaux);
  OuvrirCommunPaie();
  Fermer();
  EXPECT_EQ(SQLFichier(CPaie, lignes) + SQLFichier(CPaie, bordereaux), avant);
}

// The data files a change names, read from the Base folder: grids replaced whole ("#" code without it, the
// output kind or the six flags, decimals with "." whatever the separator), funds updated field by field;
// the report names each file, a missing one "non effectuée".
TEST_F(MajParametresPaie, FichiersDeGrillesEtDeCaisses) {
  VersionFirme(1);
  SQLFichier(CPaie, "INSERT INTO GRILLE (GRI_CODE, GRI_LIB) VALUES ('G2', 'Ancienne');"
                    "INSERT INTO LIGNE_GRILLE (LGR_CODE, GRI_CODE, LGR_VAL_SORTIE) VALUES (7, 'G2', '99');"
                    "INSERT INTO TYPE_BORDEREAU (TB_CODE, TB_LIB, TB_OPS) VALUES ('URS', 'Urssaf', 'X');"
                    "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, PODC_SAL_DEB, PODC_NAT_ASS) VALUES ('URS', 100, '999', 'NA')");
  Ecrire("prog/Base/paie.gri", "G;#G1;Grille \xE9t\xE9;4;E1;E2;Lib1;Lib2\r\nLG;#G1;01/01/2024;1.5;;12.50\r\n"
                               "G;G2;Grille 2;4;R1;R2;L1;L2;TRUE;FALSE;FALSE;FALSE;FALSE;TRUE;N;D\r\nLG;G2;01/01/2024;10;20;3\r\n"
                               "X;G2;ignor\xE9\r\n");
  Ecrire("prog/Base/PAIE.cai", "C;URS;;T\r\nC;NEW;Nouvelle;I\r\nL;URS;L1;Base;;TRUE;FALSE\r\n"
                               "R;URS;100;421;431;;;TRUE;;;A020;;;L1;4;Ligne\r\n"
                               "T;URS;7001;2011;1;TRUE;TRUE;1.5;;;;;;\r\nT;URS;7002;2012;1;FALSE;TRUE;;2.5;;;;;3;TRUE\r\n");
  Changements("(2, 1, 'FIC', 'AJOU', '', '', 'paie.gri!', ''), (2, 2, 'FIC', 'AJOU', '', '', 'paie.cai!', ''), "
              "(2, 3, 'FIC', 'AJOU', '', '', 'absent.cai!', ''), (2, 4, 'FIC', 'AJOU', '', '', 'notes.txt!', '')");
  DataModuleBDDPaie().ExecuterMaj = false;
  OuvrirCommunPaie();
  TMajPaie maj;
  maj.MettreAJour(true);
  const TStringList& rapport = maj.FormErreurs().Liste().Lignes();
  const TStringList attendu = {"FICHIERS DE DONNEES :",
                               "Importation du fichier paie.gri effectuée.",
                               "Importation de la grille - G1 Grille été",
                               "Importation de la grille - G2 Grille 2",
                               "Importation du fichier paie.cai effectuée.",
                               "Mise à jour de la caisse - URS",
                               "Mise à jour de la caisse - NEW",
                               "Importation du fichier absent.cai non effectuée.",
                               "Le fichier " + Chemin("prog/Base/absent.cai") + " est introuvable !",
                               ""};
  EXPECT_EQ(rapport, attendu);
  EXPECT_EQ(maj.FormErreurs().Caption, "Rapport de mise à jour du paramétrage de paie");
  EXPECT_EQ(Fermer(), "2");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT GRI_CODE || ':' || GRI_LIB || ':' || GRI_SORTIE_BASE_SAL || GRI_SORTIE_TAUX_SAL || "
                              "GRI_SORTIE_MTT_SAL || GRI_SORTIE_BASE_PAT || GRI_SORTIE_TAUX_PAT || GRI_SORTIE_MTT_PAT || ':' || "
                              "GRI_LIB_VAL_E2 || ':' || GRI_TYP_VAL_E1 FROM GRILLE ORDER BY GRI_CODE"),
            "G1:Grille été:000010:Lib2:|G2:Grille 2:100001:L2:N");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT GRI_CODE || ':' || LGR_DATE || ':' || LGR_VAL_E1 || ':' || LGR_VAL_E2 || ':' || "
                              "(LGR_VAL_SORTIE + 0) FROM LIGNE_GRILLE ORDER BY GRI_CODE"),
            "G1:01/01/2024:1,5::12.5|G2:01/01/2024:10:20:3");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || TB_LIB || ':' || TB_OPS FROM TYPE_BORDEREAU ORDER BY TB_CODE"),
            "NEW:Nouvelle:I|URS:Urssaf:T");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT LD_LIB || ':' || LD_PLAF || LD_DEPLAF FROM LIBELLE_DUCS"), "Base:10");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT PODC_SAL_DEB || ':' || PODC_SAL_CRE || ':' || PODC_EXCLURE || ':' || PODC_NAT_ASS || ':' || "
                              "PODC_CODE_INST || ':' || LD_CODE || ':' || PODC_VERSION_CAISSE || ':' || PODC_LIB FROM LIGNE_CAISSE"),
            "421:431:1:NA:A020:L1:4:Ligne");
  // 2011: the sixth field is the TCPP flag; from 2012 it is skipped and the last one is the social levy.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT VARC_CODE || ':' || VARC_CRDS || VARC_TCPP || VARC_FORF_SOC || ':' || IFNULL(VARC_BASE_SAL, "
                              "'-') || ':' || IFNULL(VARC_TX_SAL, '-') || ':' || IFNULL(VARC_EXCEDENT_RETPREV, '-') FROM "
                              "VAR_CAISSE ORDER BY VARC_CODE"),
            "7001:110:1.5:-:-|7002:001:-:2.5:3");
}

// A dossier's payslips of 2022 and 2023 (open) read by the payroll link: employees in post all year, one
// entered in April, one never paid.
class LienPaie : public CalendrierPaie {
protected:
  LienPaie() {
    std::string bulletins, lignes;
    for (int p = 1; p <= 9; ++p) {
      bulletins += Format("%s(%d, 1, %d)", p > 1 ? ", " : "", p, p);
      lignes += Format("%s(%d, 2000, 'S1', 'E1', 1000, NULL)", p > 1 ? ", " : "", p);
    }
    for (int p = 4; p <= 12; ++p) {
      bulletins += Format(", (%d, 2, %d)", 100 + p, p);
      lignes += Format(", (%d, 2000, 'S2', 'E1', 500, NULL)", 100 + p);
    }
    const std::string f2023 = CreerPaieModule(2023);
    SQLFichier(f2023, "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT) VALUES "
                      "(1, 'S1', 'E1', '2020-01-01 00:00:00'), (2, 'S2', 'E1', '2023-04-10 00:00:00'), "
                      "(3, 'S3', 'E1', '2020-01-01 00:00:00');"
                      "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES " + bulletins + ";"
                      "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_3, LB_MT_6) VALUES " + lignes +
                      ", (1, 1500, 'S1', 'E1', 200, NULL), (1, 1600, 'S1', 'E1', 300, NULL), (1, 5010, 'S1', 'E1', NULL, -120), "
                      "(1, 3010, 'S1', 'E1', NULL, -120), (2, 5010, 'S1', 'E1', NULL, 50);"
                      "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_REGLE_DIXIEME, VAR_REGLE_MAINTIEN, "
                      "VAR_ELT_8) VALUES ('', 1, 1500, 1, 1, 0, 50), ('', 1, 1600, 1, 0, 0, 0)");
    SQLFichier(CreerPaieModule(2022), "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT) VALUES "
                                      "(1, 'S1', 'E1', '2020-01-01 00:00:00');"
                                      "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (11, 1, 11), (12, 1, 12);"
                                      "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_3) VALUES "
                                      "(11, 2000, 'S1', 'E1', 1000), (12, 2000, 'S1', 'E1', 1000)");
    Ecrire("commun/CacheRUBRIQUE.KEL", "RUB_CODE\tRUB_TYPE_CHARGE\n1500\tS\n1600\tS\n1700\tR\n2000\tS\n3010\tF\n5010\tS\n");
    Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\n");
    OuvrirCommunPaie();
  }
  ~LienPaie() override {
    DataModuleBDDPaie().FermerDossier();
    DataModuleBDDPaie().FermerCommun();
  }
  // "sum:extrapolated:periods/payslips/before entry" of a run.
  static std::string Run(Currency Somme, bool Extrapole, const TCompteursPeriodes& C) {
    return Format("%s:%d:%d/%d/%d", CurrToStr(Somme), Extrapole ? 1 : 0, C.NbPeriodes, C.NbBulletins, C.NbAvantEntree);
  }
};

TEST_F(LienPaie, SommesDesBulletinsEtExtrapolation) {
  Ouvrir(2023, "0, 0, 0");
  TCompteursPeriodes c;
  const struct {
    const char* Sal;
    int32_t Act, AnneeDeb, Deb, AnneeFin, Fin;
    bool Rub2000, Extrapoler;
    const char* Attendu;
  } cas[] = {
      // 9 payslips of 12 months: scaled by 12 / 9; the same without extrapolation asked.
      {"S1", 1, 2023, 1, 2023, 12, true, true, "12000:1:12/9/0"},
      {"S1", 1, 2023, 1, 2023, 12, true, false, "9000:0:12/9/0"},
      // Entered in April: the 3 months before are not missing payslips.
      {"S2", 2, 2023, 1, 2023, 12, true, true, "4500:0:12/9/3"},
      {"S2", 0, 2023, 1, 2023, 12, true, true, "4500:0:12/9/3"},
      // Never paid: nothing to scale.
      {"S3", 3, 2023, 1, 2023, 12, true, true, "0:1:12/0/0"},
      // Below 2000: a tenth-rule line at its coefficient, an "R" line left out.
      {"S1", 1, 2023, 1, 2023, 1, false, false, "100:0:1/1/0"},
      // Over two years, checked as if asked.
      {"S1", 1, 2022, 11, 2023, 2, true, false, "4000:0:4/4/0"},
      {"S1", 1, 2022, 11, 2023, 12, true, false, "14000:1:14/11/0"},
      // A year without its file reads nothing; its periods are all before the entry when the activity began
      // after its first month, none otherwise.
      {"S1", 1, 2019, 1, 2019, 12, true, true, "0:0:12/0/12"},
      {"S1", 1, 2021, 1, 2021, 12, true, true, "0:1:12/0/0"},
  };
  for (const auto& k : cas) {
    bool extrapoler = k.Extrapoler;
    const Currency somme =
        SommeRemunerationPeriodes(k.Sal, "E1", k.Act, k.AnneeDeb, k.Deb, k.AnneeFin, k.Fin, k.Rub2000, extrapoler, c);
    EXPECT_EQ(Run(somme, extrapoler, c), k.Attendu) << k.Sal << " " << k.AnneeDeb << "/" << k.Deb << "-" << k.Fin;
  }
  // From rubric 5000 a contribution counts as its absolute value, below as it is; by charge type.
  bool extrapoler = false;
  EXPECT_EQ(Run(SommeChargesPeriodes("S1", "E1", "S", 1, 2023, 1, 2023, 1, extrapoler, c), extrapoler, c), "120:0:1/1/0");
  EXPECT_EQ(Run(SommeChargesPeriodes("S1", "E1", "F", 1, 2023, 1, 2023, 1, extrapoler, c), extrapoler, c), "-120:0:1/1/0");
  EXPECT_EQ(Run(SommeChargesPeriodes("S1", "E1", "S", 0, 2023, 1, 2023, 2, extrapoler, c), extrapoler, c), "170:0:2/2/0");
  EXPECT_EQ(CurrToStr(ValeurRubriqueMt(2000, 3, 2, "E1", "S2", 2023, 4)), "500");
  EXPECT_EQ(CurrToStr(ValeurRubriqueMt(2000, 3, 2, "E1", "S2", 2023, 3)), "0");
  std::string type;
  double coef = 0;
  TypeChargeLigne(2023, 1, 1500, 2, type, coef);
  EXPECT_EQ(type + ":" + std::to_string(coef), "S:1.000000");
  TypeChargeLigne(2023, 1, 1500, 1, type, coef);
  EXPECT_EQ(type + ":" + std::to_string(coef), "1:0.500000");
  TypeChargeLigne(2023, 1, 4444, 1, type, coef);
  EXPECT_EQ(type, "");
  // The activity of a period: entered by its last day, with a payslip by then; none for a director's plan or
  // an activity that may be combined.
  SQLFichier(Chemin("dossiers/1D1/D_PAIE2023.MDB"),
             "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, PP_CODE) VALUES (7, 'S7', 'E1', "
             "'2020-01-01 00:00:00', 'D1'), (8, 'S8', 'E1', '2020-01-01 00:00:00', NULL);"
             "UPDATE ACTIVITE SET ACT_CUMUL_AUT = 1 WHERE ACT_CODE = 8;"
             "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (700, 7, 1), (800, 8, 1)");
  const struct {
    const char* Sal;
    int32_t Periode, Attendu;
  } activites[] = {{"S1", 5, 1}, {"S2", 3, 0}, {"S2", 4, 2}, {"S7", 5, 0}, {"S8", 5, 0}, {"S9", 5, 0}};
  for (const auto& a : activites)
    EXPECT_EQ(ActiviteSalariePeriode(a.Sal, "E1", a.Periode, 2023), a.Attendu) << a.Sal << " " << a.Periode;
  EXPECT_EQ(ActiviteSalariePeriode("S1", "E1", 5, 2019), 0);
  EXPECT_EQ(Jour(DateEntreeActivite(0, "S2", 2023)) + "|" + Jour(DateEntreeActivite(1, "", 2023)),
            "10/04/2023|01/01/2020");
  EXPECT_EQ(DateEntreeActivite(1, "", 2019), 0);
  EXPECT_EQ(NomMoisPeriodePaie(1) + "|" + NomMoisPeriodePaie(12) + "|" + NomMoisPeriodePaie(0) + "|" + NomMoisPeriodePaie(13) +
                "|" + AnneePeriodePaie(1, 2023),
            "Janvier|Décembre|||2023");
}

// With the year shifted, period 1 is December of the year before.
TEST_F(LienPaie, MoisDUneAnneeDecalee) {
  Ouvrir(2023, "1, 0, 0");
  EXPECT_EQ(NomMoisPeriodePaie(1) + "|" + NomMoisPeriodePaie(2) + "|" + AnneePeriodePaie(1, 2023) + "|" + AnneePeriodePaie(2, 2023),
            "Décembre|Janvier|2022|2023");
}

// The reference periods follow the activity of the period's last payslip: its first month of the reference
// year (variable 60), 6 when it has none; none without a payslip.
TEST_F(LienPaie, PeriodesDeReferenceDesConges) {
  SQLFichier(CreerPaieModule(2024), "INSERT INTO ETABLISSEMENT (ETA_CODE) VALUES ('E1');"
                                    "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE) VALUES (1, 'S1', 'E1'), (2, 'S2', 'E1');"
                                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 3), (2, 1, 5), (3, 2, 8);"
                                    "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_TX_SAL) VALUES "
                                    "('', 1, 60, 3, 10), ('', 1, 60, 5, 1)");
  Ouvrir(2024, "0, 0, 0");
  const auto texte = [](const TPerRefCP& P) {
    return Format("%d/%d-%d/%d %d/%d-%d/%d", P.PD_PEC, P.MD_PEC, P.PF_PEC, P.MF_PEC, P.PD_PP, P.MD_PP, P.PF_PP, P.MF_PP);
  };
  EXPECT_EQ(texte(PeriodesReferenceCP(3, 2024)), "10/2023-3/2024 10/2022-9/2023");
  EXPECT_EQ(texte(PeriodesReferenceCP(5, 2024)), "1/2024-5/2024 1/2023-12/2023");
  EXPECT_EQ(texte(PeriodesReferenceCP(8, 2024)), "6/2024-8/2024 6/2023-5/2024");
  EXPECT_TRUE(PeriodesReferenceRenseignees(PeriodesReferenceCP(8, 2024)));
  EXPECT_FALSE(PeriodesReferenceRenseignees(PeriodesReferenceCP(2, 2024)));
  EXPECT_FALSE(PeriodesReferenceRenseignees(PeriodesReferenceCP(8, 2018)));
  std::string enCours, n, nm1;
  LibellesPeriodesCP(PeriodesReferenceCP(3, 2024), enCours, n, nm1);
  EXPECT_EQ(enCours + "|" + n + "|" + nm1, "Octobre 2023 / Mars 2024|Octobre 2022 / Septembre 2023|Octobre 2021 / Septembre 2022");
  LibellesPeriodesCP(PeriodesReferenceCP(8, 2024), enCours, n, nm1);
  EXPECT_EQ(enCours + "|" + n, "Juin 2024 / Août 2024\r\n(Pas de gestion des congés payés)|Juin 2023 / Mai 2024");
}

// The payroll year-end file read into a revision base of the workspace; the list window records its lines.
class FichierORIsPaie : public TEspacePaie {
protected:
  FichierORIsPaie() {
    EcrireStructure("D_REVISION");
    Revision = Chemin("dossiers/1 D1/D_REVISION.MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), Revision);
    InitBDD(&DataModuleBDDGuideRev().DatabaseD_REVISION(), Revision, false);
    // A program with windows: the list window runs.
    struct TExecuteur : IExecuteurModal {
      int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
    };
    KELModal::DefinirExecuteur(std::make_shared<TExecuteur>());
    TFormIntErreurs::DefinirFenetre([this](TFormIntErreurs& F) {
      Fenetre = F.Caption + (F.BoutonContinuer ? "" : " (sans Continuer)");
      for (const std::string& l : F.Liste().Lignes()) Fenetre += "\n" + l;
      return static_cast<int>(mrOk);
    });
  }
  ~FichierORIsPaie() override {
    TFormIntErreurs::DefinirFenetre(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    DataModuleBDDGuideRev().DatabaseD_REVISION().Close();
  }
  std::string Integrer(const std::string& Contenu, bool RevisionApresFin) {
    Fenetre.clear();
    TIntegrationROREvuv(Ecrire("dossiers/1 D1/D1_ROREVUV.csv", Contenu), "D1", RevisionApresFin).IntegrerFichier();
    return Fenetre;
  }
  std::string Revision, Fenetre;
};

TEST_F(FichierORIsPaie, ProvisionCPSeuleEtCodesGeneres) {
  SQLFichier(Revision, "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL) VALUES ('#00007', 'Ancien');"
                       "INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL) VALUES ('M1', 'Garde');"
                       "INSERT INTO PROVCP_CPT (PROVCP_GEST_CALC) VALUES (1)");
  // The third amount with the system's thousands separator, the non-breaking space of the file's ANSI page.
  EXPECT_EQ(Integrer("H2;Durand;Anne;30000;25;999;20;1500;30\r\nH2;Martin;Luc;30 000,00;25;;;;\r\n"
                     "H2;Petit;Ana;30\xA0" "000,00;25;;;;\r\n", false),
            "");
  EXPECT_EQ(Messages, std::vector<std::string>{"Traitement terminé"});
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/D1_ROREVUV.csv")));
  EXPECT_EQ(SQLFichier(Revision, "SELECT PROVCP_CODE_SAL || ':' || PROVCP_NOM_SAL || ':' || PROVCP_SALAIRE || ':' || PROVCP_PROV "
                                 "|| ':' || PROVCP_PROV_NM1 || ':' || PROVCP_TAUX_CF || ':' || IFNULL(PROVCP_PROV_NP1, '-') FROM "
                                 "PROVCP_SAL ORDER BY PROVCP_CODE_SAL"),
            "#00001:Durand:30000.0:28846.1538:1500.0:30.0:-|#00002:Martin:30000.0:28846.1538:0.0:0.0:-|"
            "#00003:Petit:30000.0:28846.1538:0.0:0.0:-");
  EXPECT_EQ(SQLFichier(Revision, "SELECT REM_CODE_SAL FROM REM_A_PAYER_SAL"), "M1");
}

// The wait window tells each part of the file as it is read; a failed reading is reported by it and leaves
// the file in place.
TEST_F(FichierORIsPaie, FenetreDAttenteDeLIntegration) {
  struct TForme : IFormAttente {
    TForme(TAttente& P, std::vector<std::string>& V) : Proprietaire(P), Vus(V) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string& Texte) override {
      if (Vus.empty() || Vus.back() != Texte) Vus.push_back(Texte);
    }
    void AppliquerPosition(int) override {}
    void AppliquerValeurMax(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override {
      AppliquerTexte(Proprietaire.Texte());
      Echec = Proprietaire.LancerTraitement(&Proprietaire);
    }
    bool Annule() const override { return false; }
    bool Erreur() const override { return Echec; }
    TAttente& Proprietaire;
    std::vector<std::string>& Vus;
    bool Echec = false;
  };
  std::vector<std::string> vus;
  TAttente::DefinirFabrique([&vus](TAttente& P) { return std::make_unique<TForme>(P, vus); });
  Integrer("H2;Durand;Anne;30000;25;0;20;1500;30\r\nH5;Roux;Roux;Lea;Cadre;1 rue;;75001;Paris;100;0;0;0;0;0;0\r\n"
           "TSE;E1;Siege;1;0;0;DOM;2024\r\n",
           false);
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(vus, (std::vector<std::string>{"Vérification du fichier...", "Intégration provision CP",
                                           "Intégration personnes mieux rémunérés", "Intégration TSE"}));
  EXPECT_EQ(Messages, std::vector<std::string>{"Traitement terminé"});
}

// After the exercise end the file's values go to the "_NP1" columns; 22 days without the 26-day setting; the
// remuneration rows are replaced, then updated by their number; an unknown type and a number that cannot be
// read are listed, the other lines imported, the file renamed.
TEST_F(FichierORIsPaie, LignesEnErreurEtFichierRenomme) {
  SQLFichier(Revision, "INSERT INTO PROVCP_CPT (PROVCP_GEST_CALC) VALUES (-1);"
                       "INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL) VALUES ('M1', 'Avant')");
  const std::string fenetre =
      Integrer("H2;Durand;Anne;30000;25;0;20;1500;30\r\nXX;rien\r\nH3;Petit;Paul;12x;1;M2\r\nH3;Grand;Jean;40;1;M1\r\nH3;Grand2;Jean;42;1;M1\r\n"
               "H3;Neuf;Eve;41;2;\r\nH5;Roux;Roux;L\xE9" "a;Cadre;1 rue;;75001;Paris;29 700;0;300;0;0;0;0\r\nH4;Blanc;Max;0;1;2;3;4;5;6\r\n",
               true);
  EXPECT_EQ(fenetre, "Compte rendu intégration ORIs paie (sans Continuer)\n"
                     "- La ligne 2: de type \"XX\" n'est pas reconnu.\n"
                     "- Ligne 3: Valeur numérique incorrecte \"12x\", ligne non intégrée.\n"
                     "- Ligne 5: Code salarié déjà existant. Les données ont été mises à jour.\n"
                     "- Ligne 6: Code salarié non renseigné, affectation d'un code par défaut.\n"
                     "- Ligne 8: Aucun salaire saisie !\n"
                     "- Fichier renommé D1_ROREVUV_ERR.csv");
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/D1_ROREVUV.csv")));
  EXPECT_TRUE(std::filesystem::exists(Chemin("dossiers/1 D1/D1_ROREVUV_ERR.csv")));
  EXPECT_EQ(SQLFichier(Revision, "SELECT PROVCP_SALAIRE_NP1 || ':' || PROVCP_PROV_NP1 || ':' || PROVCP_PROV || ':' || "
                                 "IFNULL(PROVCP_SALAIRE, '-') FROM PROVCP_SAL"),
            "30000.0:34090.9091:1500.0:-");
  EXPECT_EQ(SQLFichier(Revision, "SELECT REM_CODE_SAL || ':' || REM_NOM_SAL || ':' || REM_TAUX_CS FROM REM_A_PAYER_SAL ORDER BY "
                                 "REM_CODE_SAL"),
            "#00001:Neuf:41.0|M1:Grand2:42.0");
  EXPECT_EQ(SQLFichier(Revision, "SELECT SAL_CODE || ':' || EPP_PRENOM || ':' || EPP_REMUN || ':' || EPP_AN || ':' || EPP_TOTAL || "
                                 "':' || EPP_INCLURE FROM ED_PLUS_PAYES"),
            "#00001:Léa:29700.0:300.0:30000.0:1");
  EXPECT_EQ(SQLFichier(Revision, "SELECT RTTCOMP_CODE_SAL || ':' || RTTCOMP_DROITS_RTT_NP1 || ':' || RTTCOMP_SALAIRE_BASE_NP1 || "
                                 "':' || RTTCOMP_SALAIRE_BASE FROM RTTCOMP_SAL"),
            "#00001:1.0:5.0:6.0");
  // The renamed file is not overwritten by a later one.
  Integrer("XX\r\n", false);
  EXPECT_TRUE(std::filesystem::exists(Chemin("dossiers/1 D1/D1_ROREVUV.csv")));
  EXPECT_NE(Lire(Chemin("dossiers/1 D1/D1_ROREVUV_ERR.csv")).find("H2;Durand"), std::string::npos);
}

// The salary tax lines: an establishment and its year added, then updated by a later line (a text other than
// DOM or TOM and an unknown sector leave their columns as they were); the employees of a month replaced once,
// the establishment-year found from a line of the same file; a second import of an employee numbered beside
// his code updates his row instead of failing on it.
TEST_F(FichierORIsPaie, TaxeSurLesSalaires) {
  SQLFichier(Revision, "INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_ANNEE) VALUES ('5', 'E1', 2024);"
                       "INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TTE_CODE, TSS_SAL_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE) "
                       "VALUES ('7', '5', 'S9', 3, 500), ('8', '5', 'S9', 4, 600)");
  EXPECT_EQ(Integrer("TSE;E1;Si\xE8ge;2;100;1000;DOM;2024\r\nTSE;E1;Si\xE8ge bis;9;200;2000;XX;2024\r\nTSE;;Vide;1;0;0;DOM;2024\r\n"
                     "TSE;E2;Annexe;3;x;0;TOM;2025\r\nTSE;E3;Autre;3;0;0;TOM;2025\r\nTSS;E1;S1;;Durand;Anne;1234;3;2024;2000\r\n"
                     "TSS;E1;S2; N2 ;Petit;Luc;5678;3;2024;1500\r\nTSS;E3;S3;;Roux;Eve;;3;2024;100\r\n"
                     "TSS;E1;S4;;Noir;Lea;;0;2024;100\r\nTSS;E3;S3;;Roux;Eve;;3;2025;100\r\n",
                     false),
            "Compte rendu intégration ORIs paie (sans Continuer)\n"
            "- Ligne 2: Seulement DOM ou TOM est accepté pour le taux spécifique !\n"
            "- Ligne 2: Numéro de secteur inconnu !\n"
            "- Ligne 3: Manque du code établissement ajout impossible !\n"
            "- Ligne 3: Manque du code établissement ou de l'année ajout impossible !\n"
            "- Ligne 4: Valeur numérique incorrecte \"x\", ligne non intégrée.\n"
            "- Ligne 8: Aucun établissement avec le code E3 ou l'année 2024 existe ! Ajout impossible du salarié S3\n"
            "- Ligne 9: Manque du Mois, du Code salarié ou de l'Année, ajout impossible !\n"
            "- Fichier renommé D1_ROREVUV_ERR.csv");
  EXPECT_EQ(SQLFichier(Revision, "SELECT TSE_ETA_CODE || ':' || TSE_ETA_LIB || ':' || TSE_ETA_TAUX_SPECIF FROM TS_ETABLISSEMENT "
                                 "ORDER BY TSE_ETA_CODE"),
            "E1:Siège bis:0.0|E3:Autre:1.0");
  EXPECT_EQ(SQLFichier(Revision, "SELECT TTE_CODE || ':' || TSE_ETA_CODE || ':' || TTE_ANNEE || ':' || TTE_SECTEUR || ':' || "
                                 "TTE_CA_NON_ASSUJETTI_NM1 || ':' || TTE_CA_NM1 FROM TS_TAXE_ETABLISSEMENT ORDER BY TTE_CODE"),
            "5:E1:2024:1:200:2000|6:E3:2025:2:0:0");
  const std::string mois = "SELECT TTE_CODE || ':' || TSS_SAL_CODE || ':' || TTS_HIST_SAL_MOIS || ':' || TTS_HIST_SAL_SALAIRE FROM "
                           "TS_TAXE_SALARIE ORDER BY TTE_CODE, TTS_HIST_SAL_MOIS, TSS_SAL_CODE";
  EXPECT_EQ(SQLFichier(Revision, mois), "5:N2:3:1500|5:S1:3:2000|5:S9:4:600|6:S3:3:100");
  EXPECT_EQ(SQLFichier(Revision, "SELECT TSS_SAL_CODE || ':' || TSS_SAL_NOM || ':' || TSS_SAL_SS FROM TS_SALARIE ORDER BY 1"),
            "N2:Petit:5678|S1:Durand:1234|S3:Roux:");
  std::filesystem::remove(Chemin("dossiers/1 D1/D1_ROREVUV_ERR.csv"));
  Messages.clear();
  EXPECT_EQ(Integrer("TSS;E1;S2;N2;Petit;Luc;9999;3;2024;1600\r\nTSS;E1;N2;;Petit;Luc;9999;4;2024;700\r\n"
                     "TSS;E1;N2;;Petit;Luc;9999;4;2024;800\r\n", false),
            "");
  EXPECT_EQ(Messages, std::vector<std::string>{"Traitement terminé"});
  EXPECT_EQ(SQLFichier(Revision, mois), "5:N2:3:1600|5:N2:4:800|6:S3:3:100");
  EXPECT_EQ(SQLFichier(Revision, "SELECT TSS_SAL_CODE || ':' || TSS_SAL_SS FROM TS_SALARIE WHERE TSS_SAL_CODE = 'N2'"), "N2:9999");
}

// The DSN lines give the reconciliation's beginning amount (their sum) and replace its end-of-exercise lines; the
// declared total typed and the linked document of its row stay.
TEST_F(FichierORIsPaie, RapprochementDSN) {
  SQLFichier(Revision, "INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA) VALUES ('1', 9000, 5, 12, 1);"
                       "INSERT INTO RAP_DADS_FIN_EXERCICE (RDADS_FE_CODE, RDADS_FE_COMPTE, RDADS_FE_MT) VALUES (1, '641', 77)");
  EXPECT_EQ(Integrer("H1;2000;300\r\nH1;500,5;40\r\n", false), "");
  EXPECT_EQ(SQLFichier(Revision, "SELECT RDADS_CODE || ':' || RDADS_TOT_DADS || ':' || RDADS_DEB_EX || ':' || DAA_ID || ':' || DOC_INCLUS_DA FROM RAP_DADS"),
            "1:9000.0:2500.5:12:1");
  EXPECT_EQ(SQLFichier(Revision, "SELECT RDADS_FE_MT FROM RAP_DADS_FIN_EXERCICE ORDER BY RDADS_FE_MT"), "40.0|300.0");
  // Without row, one is made.
  SQLFichier(Revision, "DELETE FROM RAP_DADS");
  EXPECT_EQ(Integrer("H1;10;0\r\n", false), "");
  EXPECT_EQ(SQLFichier(Revision, "SELECT RDADS_CODE || ':' || RDADS_DEB_EX || ':' || DAA_ID FROM RAP_DADS"), "1:10.0:-1");
}

TEST_F(FichierORIsPaie, FichierVide) {
  EXPECT_EQ(Integrer("", false), "");
  EXPECT_EQ(Messages, std::vector<std::string>{"Traitement terminé"});
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/D1_ROREVUV.csv")));
}

// The separate product's export read into the revision tables: "No" keeps the earlier "#" rows and numbers
// on, "Yes" deletes the rows the payroll gave first; an empty amount is 0.
class ExportPaieExterne : public FichierORIsPaie {
protected:
  struct TReponse : IDialogueStandard {
    int Reponse = mrNo;
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override { return Reponse; }
  };
  std::shared_ptr<TReponse> Dialogue = std::make_shared<TReponse>();
  ExportPaieExterne() {
    KelMessageDlg::DefinirRedirectionMessages({});
    KelMessageDlg::DefinirDialogue(Dialogue);
  }
  ~ExportPaieExterne() override { KelMessageDlg::DefinirDialogue(nullptr); }
};

TEST_F(ExportPaieExterne, LectureDuFichierExporte) {
  SQLFichier(Revision, "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL) VALUES ('#00001', 'Ancien'), ('M1', 'Saisi');"
                       "INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM) VALUES ('#00004', 'Ancien')");
  const std::string cp = Ecrire("export/ExportD1.txt", "Dupont;x;Jean;4;5;6;7;8;9;10;11;12;13;14;15;24000,5;25;;10;20\r\n");
  LireFichierPaieExterne(cp, "PROVCP_SAL", true);
  EXPECT_EQ(SQLFichier(Revision, "SELECT PROVCP_CODE_SAL || ':' || PROVCP_NOM_SAL || ':' || IFNULL(PROVCP_SALAIRE_NP1, '-') || ':' "
                                 "|| IFNULL(PROVCP_PROV_NP1, '-') || ':' || IFNULL(PROVCP_TAUX_CF_NP1, '-') FROM PROVCP_SAL "
                                 "ORDER BY PROVCP_CODE_SAL"),
            "#00001:Ancien:-:-:-|#00002:Dupont:24000.5:0.0:20.0|M1:Saisi:-:-:-");
  const std::string pp = Ecrire("export/ExportD2.txt", "Roux;Roux;L\xE9" "a;x;1 rue;;75001;Paris;29 700;0;300;;;;\r\n");
  LireFichierPaieExterne(pp, "ED_PLUS_PAYES", false);
  Dialogue->Reponse = mrYes;
  LireFichierPaieExterne(pp, "ED_PLUS_PAYES", false);
  EXPECT_EQ(SQLFichier(Revision, "SELECT SAL_CODE || ':' || EPP_PRENOM || ':' || EPP_REMUN || ':' || EPP_AN || ':' || EPP_TOTAL "
                                 "|| ':' || EPP_INCLURE FROM ED_PLUS_PAYES"),
            "#00001:Léa:29700.0:300.0:30000.0:1");
  EXPECT_EQ(SQLFichier(Revision, "SELECT GROUP_CONCAT(PROVCP_CODE_SAL) FROM PROVCP_SAL"), "M1");
  EXPECT_EQ(NouveauCodeSalarie("PROVCP_SAL", "PROVCP_CODE_SAL"), "#00001");
  EXPECT_THROW(LireFichierPaieExterne(Chemin("export/absent.txt"), "PROVCP_SAL", false), EGestion);
}

TEST_F(PaieExterne, BaseDuDossierDansLeProduit) {
  ::unsetenv("APPDATA");
  std::filesystem::create_directories(Chemin("zvpaie"));
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie"));
  Ecrire("config/praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("envpaie") + "\n");
  Ecrire("envpaie/12 D1/ZVPAIE12 D1.MDB", "");
  std::string exe, donnees;
  // Without the export program the product is not there, whatever its data.
  EXPECT_FALSE(BasePaieExterneExiste(exe, donnees, "12 D1"));
  Ecrire("zvpaie/Sendrel.exe", "");
  EXPECT_TRUE(BasePaieExterneExiste(exe, donnees, "12 D1"));
  EXPECT_EQ(exe + "|" + donnees, Chemin("zvpaie") + "|" + Chemin("envpaie"));
  EXPECT_FALSE(BasePaieExterneExiste(exe, donnees, "12D1"));
}

// The update file read back into MAJ_PAIE: the object's version stamps every row, the line's when it has
// none; the changes not kept stay out; the rows of that version are overwritten on "Yes".
TEST_F(MajParametresPaie, ImportDuFichierDesChangements) {
  // Overwriting a version already there: answered "Yes".
  struct TOui : IDialogueStandard {
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
  };
  KelMessageDlg::DefinirRedirectionMessages({});
  KelMessageDlg::DefinirDialogue(std::make_shared<TOui>());
  struct TRetrait {
    ~TRetrait() { KelMessageDlg::DefinirDialogue(nullptr); }
  } retrait;
  DataModuleBDDPaie().ExecuterMaj = false;
  OuvrirCommunPaie();
  Ecrire("temp/SeqRub.mjp", "RUB;AJOU;100;1;a!;Lib \xE9t\xE9;12\r\nLOD;AMOD;;;x!;L;12\r\nCAI;AMOD;102;URS!L1;431!;L;12\r\n"
                            "PLP;AJOU;*;ABC;0100!;L;12\r\nFIC;XXXX;;;paie.gri!;L;12\r\n");
  TImportationSeqRub seq;
  std::vector<std::string> textes;
  {
    test::TTextesAttenteNotes notes(textes);
    seq.ImporterFichierMJP();
  }
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Patientez / Importation en cours..."), textes.end()) << textes.size();
  EXPECT_EQ(SQLFichierAlias("DB_C_PAIEVR", "SELECT MAJ_VERSION || ':' || MAJ_DOMAINE || ':' || MAJ_LIB FROM MAJ_PAIE ORDER BY "
                                           "MAJ_CODE"),
            "12:RUB:Lib été|12:CAI:L|12:FIC:L");
  EXPECT_EQ(seq.RapportMJP, (TStringList{"Détail des éléments qui ont été importés à partir du fichier SeqRub.mjp :",
                                         "  - Rubriques: 1 éléments dont 1 ont été repris.",
                                         "  - Plans de paie : 1 éléments dont 0 ont été repris.",
                                         "  - Paramètrage OD-DUCS : 0 éléments dont 0 ont été repris.",
                                         "  - Libellés: 0 éléments dont 0 ont été repris.",
                                         "  - Libellés DUCS: 1 éléments dont 0 ont été repris.",
                                         "  - Variables: 0 éléments dont 0 ont été repris.",
                                         "  - Fichiers: 1 fichiers dont 1 seront repris.",
                                         "  - TOTAL des enregistrements : 4",
                                         "  - TOTAL des enregistrements qui seront repris : 2",
                                         ""}));
  seq.SetVersionMAJ(15);
  seq.ImporterFichierMJP();
  seq.ImporterFichierMJP();
  EXPECT_EQ(SQLFichierAlias("DB_C_PAIEVR", "SELECT MAJ_VERSION || ':' || COUNT(*) FROM MAJ_PAIE GROUP BY MAJ_VERSION ORDER "
                                           "BY MAJ_VERSION"),
            "12:3|15:3");
  EXPECT_EQ(seq.RapportVersion[1], "  - Rubriques : 1 éléments.");
  EXPECT_EQ(seq.FormErreurs().Caption, "Rapport d'importation du fichier SeqRub.mjp.");
  DataModuleBDDPaie().FermerCommun();
}

// The fixed-width file: its fields by position; a rubric's whole-rubric line sets it aside, its own lines are
// dropped until another rubric; a blank sub-field still gives its "!".
TEST_F(MajParametresPaie, ConversionDuFichierAncien) {
  const auto rubrique = [](const char* Quoi, const char* Num, const char* Ord, const std::string& Nom) {
    std::string l = std::string("R") + Quoi + Num + Ord + Nom;
    l.resize(1 + 4 + 4 + 4 + 30, ' ');
    return l + "    " + "04" + "1" + "0100" + "02" + "     " + "   " + "     " + "  ";
  };
  std::string variable = "VAJOU7001N    1000012345 000000000";
  variable.resize(1 + 4 + 4 + 65, ' ');
  variable += "ON01012024";
  Ecrire("temp/PAIE.VEL", rubrique("AJOU", " 120", "   0", "Entete") + "\r\n" + rubrique("AJOU", " 120", "   1", "Ligne") +
                              "\r\n" + rubrique("AJOU", " 130", "   2", "Prime \x82t\x82") + "\r\n" +
                              rubrique("ASUP", " 120", "   0", "") + "\r\n" + rubrique("AMOD", " 130", "   1", "") + "\r\n" +
                              variable + "\r\nXAJOU\r\n");
  TImportationSeqRub seq;
  seq.FichierVEL = Chemin("temp/PAIE.VEL");
  seq.ConvertirVELtoMJP();
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Chemin("temp/SeqRub.mjp")));
  seq.SetVersionMAJ(44);
  seq.LibelleMaj = "Mise à jour";
  std::vector<std::string> textes;
  {
    test::TTextesAttenteNotes notes(textes);
    seq.ConvertirVELtoMJP();
  }
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Patientez / Conversion en cours..."), textes.end()) << textes.size();
  EXPECT_EQ(seq.RapportVEL[1], "  - Rubriques: 5 éléments dont 2 seront repris.");
  EXPECT_EQ(seq.RapportVEL[6], "  - Variables: 1 éléments dont 1 seront repris.");
  EXPECT_EQ(Lire(Chemin("temp/SeqRub.mjp")),
            "RUB;AJOU;130;2;Prime \xE9t\xE9!04!1!0100!02!!!!!!!;Mise \xE0 jour;44\r\n"
            "RUB;ASUP;120;0;!04!1!0100!02!!!!!!!;Mise \xE0 jour;44\r\n"
            "VAR;AJOU;7001;;N!!1!000012345!!000000000!!!!!!!!!O!N!01!01!2024!;Mise \xE0 jour;44\r\n");
}

// The best-paid persons from the payslips of the exercise: the rows keyed in ("#") stay, the others are
// rebuilt; benefits in kind are taken out of the remuneration.
TEST_F(LienPaie, MieuxRemuneresDesBulletins) {
  EcrireStructure("D_REVISION");
  const std::string revision = Chemin("dossiers/1 D1/D_REVISION.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), revision);
  InitBDD(&DataModuleBDDGuideRev().DatabaseD_REVISION(), revision, false);
  struct TFermeture {
    ~TFermeture() { DataModuleBDDGuideRev().DatabaseD_REVISION().Close(); }
  } fermeture;
  SQLFichier(revision, "INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_REMUN) VALUES ('#00001', 'Saisi', 5), ('S9', 'Ancien', 7)");
  SQLFichier(Chemin("dossiers/1D1/D_PAIE2023.MDB"),
             "INSERT INTO SALARIE (SAL_CODE, SAL_NOM, SAL_NOM_MAR, SAL_PRE, SAL_NUM_VOIE, SAL_NAT_VOIE, SAL_POSTAL) VALUES "
             "('S1', 'Durand', 'Martin', 'Anne', '3', 'rue Haute', '75001');"
             "UPDATE ACTIVITE SET ACT_EMPLOI = 'Cadre' WHERE ACT_CODE = 1;"
             "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_3) VALUES (1, 510, 'S1', 'E1', 300)");
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2023, 1, 1);
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2023, 12, 31);
  // Run in a wait window: it says each step, then names the person of each sum read.
  std::vector<std::string> textes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(textes));
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  TAttente attente;
  attente.SurTraitement = [&attente](TAttente*) { RecupererPlusPayes("D1", &attente); };
  attente.Executer();
  EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Traitement en cours...",
                                              "Verification des données / Ouverture du dossier de paie",
                                              "Verification des données / Récupération des bulletins...",
                                              "Verification des données / Suppression des enregistrements...",
                                              "Informations salariés / Martin - Anne...",
                                              "Informations salariés / Martin - Anne..."}));
  EXPECT_EQ(MillesimePaie(), 2023);
  EXPECT_EQ(SQLFichier(revision, "SELECT SAL_CODE || ':' || EPP_NOM || ':' || IFNULL(EPP_NOM_JF, '-') || ':' || "
                                 "IFNULL(EPP_EMPLOI, '-') || ':' || IFNULL(EPP_ADR, '-') || ':' || EPP_REMUN || ':' || "
                                 "IFNULL(EPP_AN, '-') || ':' || IFNULL(EPP_TOTAL, '-') FROM ED_PLUS_PAYES ORDER BY SAL_CODE"),
            "#00001:Saisi:-:-:-:5.0:-:-|S1:Martin:Durand:Cadre:3 rue Haute:8700.0:300.0:9000.0");
}

// One period's contributions, a rubric's tenth amount, the last monthly salary (from the year before while a
// year's file is missing, three years in all) and, for the old method, the counters it writes into the row.
TEST_F(LienPaie, ChargesEtDernierSalaire) {
  Ouvrir(2023, "0, 0, 0");
  SQLFichier(Chemin("dossiers/1D1/D_PAIE2023.MDB"),
             "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_1, LB_MT_2, LB_MT_3, LB_MT_10) VALUES "
             "(1, 1700, 'S1', 'E1', NULL, NULL, 50, NULL), (9, 9008, 'S1', 'E1', NULL, NULL, NULL, 95.5), "
             "(1, 9953, 'S1', 'E1', 25, 5, 12, NULL)");
  EXPECT_EQ(CurrToStr(ChargesPeriode("S1", "E1", "S", 1, 2023, 1)) + "|" + CurrToStr(ChargesPeriode("S1", "E1", "F", 1, 2023, 1)) +
                "|" + CurrToStr(ChargesPeriode("S1", "E1", "S", 0, 2023, 2)) + "|" +
                CurrToStr(ChargesPeriode("S1", "E1", "S", 1, 2019, 1)),
            "120|-120|50|0");
  EXPECT_EQ(ValeurRubriqueMt10(9008, 1, 9, "E1", "S1", 2023).EnDouble(), 95.5);
  const struct {
    bool Rub2000;
    int32_t Periode, Annee;
    const char* Attendu;
  } salaires[] = {
      // Period 1: the tenth-rule line at its coefficient, the "R" lines and rubric 2000.
      {false, 1, 2023, "550"},
      {true, 1, 2023, "1000"},
      // The latest period paid by December is September.
      {true, 12, 2023, "1000"},
      // 2025 and 2024 have no file: 2023 is the third year; from 2026 none is reached.
      {true, 12, 2025, "1000"},
      {true, 12, 2026, "0"},
  };
  for (const auto& k : salaires)
    EXPECT_EQ(CurrToStr(DernierSalaireMensuel("S1", "E1", 1, k.Rub2000, k.Periode, k.Annee)), k.Attendu)
        << k.Rub2000 << " " << k.Periode << "/" << k.Annee;
  EXPECT_EQ(CurrToStr(DernierSalaireMensuel("S1", "E1", 0, false, 1, 2023)), "550");
  // An employee without any payslip by the period has no last salary: 0, not a failure of the reading.
  EXPECT_EQ(CurrToStr(DernierSalaireMensuel("S9", "E1", 0, false, 12, 2023)), "0");
  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 1);
  SQLFichier(Temp, "INSERT INTO TMP_CP_ORI (ETA_CODE, SAL_CODE) VALUES ('E1', 'S1')");
  // The old method subtracts only the rubrics of type "R" in the rubrics' cache, at full amount.
  EXPECT_EQ(CurrToStr(DernierSalaireMensuelAncienneMethode("TMP_CP_ORI", "S1", "E1", 1, 2023, 1)), "950");
  EXPECT_EQ(SQLFichier(Temp, "SELECT TMP_JPP || ':' || TMP_JPEC FROM TMP_CP_ORI"), "20.0:12.0");
  TPerRefCP p;
  p.PD_PEC = 1;
  p.PF_PEC = 12;
  p.MD_PEC = p.MF_PEC = 2023;
  EXPECT_EQ(CurrToStr(BaseSalaireCP("E1", "S1", false, true, 1, p)) + "|" + CurrToStr(BaseSalaireCP("E1", "S1", true, true, 1, p)),
            "12000|1000");
}

// The gross social-security base and the contribution rates over an employee's payslip lines: a run from
// June 2018 to May 2019 is the 2018 part with rubric 2144 and the 2019 part without it.
TEST_F(LienPaie, BaseBruteEtTauxDesCharges) {
  Ouvrir(2023, "0, 0, 0");
  KELBdd::ExecuterSQL("DB_C_PAIEVR", "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('BASE_BRUTE_SS_PERIODE', "
                                     "'F3[2000]'), ('CHARGES_SOCIALES', 'F3[2000] / 10'), ('CHARGES_FISCALES', 'F3[2000] / 4')");
  PreparerTableBulletins("TMP_BB");
  SQLFichier(Temp, "INSERT INTO TMP_BB (MILLESIME, BUL_PERIODE, ACT_CODE, RUB_CODE, LB_MT_1, LB_MT_3) VALUES "
                   "(2018, 5, 1, 2000, NULL, 5000), (2018, 6, 1, 2000, NULL, 1000), (2018, 6, 1, 2144, 30, NULL), "
                   "(2018, 12, 1, 2000, NULL, 1000), (2019, 1, 1, 2000, NULL, 1000), (2019, 1, 1, 2144, 30, NULL), "
                   "(2019, 6, 1, 2000, NULL, 7000)");
  auto lignes = KELBdd::CreerRequete("DB_TEMP", "SELECT * FROM TMP_BB ORDER BY ACT_CODE, RUB_CODE");
  EXPECT_EQ(CurrToStr(BaseBruteSSPeriode(*lignes, 2018, 6, 5, 2019)), "3030");
  EXPECT_EQ(CurrToStr(BaseBruteSSPeriode(*lignes, 2019, 1, 5, 2019)), "1000");
  EXPECT_EQ(CurrToStr(BaseBruteSSPeriode(*lignes, 2018, 1, 12, 2018)), "7030");
  EXPECT_EQ(TauxChargesPeriode(*lignes, 2019, 1, false, Currency::DepuisDouble(1000), 5, 2019), 10);
  EXPECT_EQ(TauxChargesPeriode(*lignes, 2019, 1, true, Currency::DepuisDouble(1000), 5, 2019), 25);
  EXPECT_EQ(TauxChargesPeriode(*lignes, 2019, 1, true, Currency(), 5, 2019), 0);
}

// Paid leave from the payroll of 2024, read at period 3 (31/03/2024): S1 present, S2 and S3 left on that day
// (reasons "070" and "059"), S4 left in February, S5 hired in April, S6 back in 2024 after leaving in 2023.
class CongesPayes : public CalendrierPaie {
protected:
  CongesPayes() {
    SQLFichier(CreerPaieModule(2024),
               "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'FFFFFFFFFFFF');"
               "INSERT INTO SALARIE (SAL_CODE, SAL_NOM_MAR, SAL_PRE) VALUES ('S1', 'Martin', 'Anne'), ('S2', 'Petit', 'Luc'), "
               "('S3', 'Roux', 'Eve'), ('S4', 'Blanc', 'Paul'), ('S5', 'Noir', 'Lea'), ('S6', 'Vert', 'Ines');"
               "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR, ACT_MOTIF_FIN) VALUES "
               "(1, 'S1', 'E1', '2020-01-01 00:00:00', NULL, NULL), (2, 'S2', 'E1', '2020-01-01 00:00:00', "
               "'2024-03-31 00:00:00', '070'), (3, 'S3', 'E1', '2020-01-01 00:00:00', '2024-03-31 00:00:00', '059'), "
               "(4, 'S4', 'E1', '2020-01-01 00:00:00', '2024-02-10 00:00:00', '070'), (5, 'S5', 'E1', "
               "'2024-04-15 00:00:00', NULL, NULL), (6, 'S6', 'E1', '2019-01-01 00:00:00', '2023-06-30 00:00:00', '059'), "
               "(7, 'S6', 'E1', '2024-01-01 00:00:00', NULL, NULL);"
               "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 3), (2, 2, 3);"
               "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_1, LB_MT_2, LB_MT_3, LB_MT_4) "
               "VALUES (1, 9953, 'S1', 'E1', 20, 22, 7, NULL), (2, 9973, 'S2', 'E1', 10, 4, NULL, NULL), (2, 9953, 'S2', "
               "'E1', 5, 1, 99, NULL), (2, 9963, 'S2', 'E1', 3, 2, NULL, NULL), (2, 9979, 'S2', 'E1', 0.5, 1, 0.25, NULL), "
               "(2, 9964, 'S2', 'E1', NULL, NULL, NULL, 2), (2, 9965, 'S2', 'E1', NULL, NULL, NULL, 24.5)");
    Ecrire("commun/CacheRUBRIQUE.KEL", "RUB_CODE\tRUB_TYPE_CHARGE\n5010\tS\n");
    Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\n");
    OuvrirCommunPaie();
    Ouvrir(2024, "0, 0, 0");
  }
  ~CongesPayes() override {
    if (FRevision) DataModuleBDDGuideRev().DatabaseD_REVISION().Close();
    DataModuleBDDPaie().FermerDossier();
    DataModuleBDDPaie().FermerCommun();
  }
  // The dossier's revision base, open.
  std::string OuvrirRevision() {
    EcrireStructure("D_REVISION");
    const std::string revision = Chemin("dossiers/1 D1/D_REVISION.MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), revision);
    InitBDD(&DataModuleBDDGuideRev().DatabaseD_REVISION(), revision, false);
    FRevision = true;
    return revision;
  }
  bool FRevision = false;
  std::string Lignes(const std::string& Colonnes, const std::string& Table = "TMP_CP_ORI") {
    return SQLFichier(Temp, "SELECT " + Colonnes + " FROM " + Table + " ORDER BY SAL_CODE");
  }
  std::string Colonnes(const std::string& Table) {
    return SQLFichier(Temp, "SELECT group_concat(name, ',') FROM pragma_table_info('" + Table + "')");
  }
};

// Each kind its table in the layout of its method; a second creation starts empty; a failure stops the
// caller instead of letting it compute on missing tables.
TEST_F(CongesPayes, TablesDeTravail) {
  const struct {
    TMethodeRecup Methode;
    int32_t Genre;
    const char *Table, *Colonnes;
  } cas[] = {
      {TMethodeRecup::tAncienneMethode, 1, "TMP_CP_ORI",
       "SAL_CODE,ACT_CODE,ETA_CODE,TMP_NOM,TMP_PRENOM,TMP_JPEC,TMP_JPEC_ACQ,TMP_BASEPEC,TMP_SALAIRE_BRUT,TMP_EXTRA_PEC,"
       "TMP_JPP,TMP_JPP_ACQ,TMP_BASEPP,TMP_EXTRA_PP,TMP_PCT_CS,TMP_PCT_CF,TMP_RUB,TMP_PER,TMP_PJ_PP,TMP_PJ_PEC,"
       "TMP_GEST_CALC,TMP_J_RTT,TMP_J_RC"},
      {TMethodeRecup::tNouvelleMethode, 2, "TMP_RTT_ORI",
       "SAL_CODE,ACT_CODE,ETA_CODE,TMP_NOM,TMP_PRENOM,TMP_PERIODE_ENCOURS,TMP_PERIODE_N,TMP_PERIODE_NM1,TMP_PCT_CS,"
       "TMP_PCT_CF,TMP_SALAIRE_BRUT,TMP_BASE_SAL,TMP_JOURS_ACQ_ENCOURS,TMP_PROV_ACQ_ENCOURS,TMP_PRORATA_ACQ_ENCOURS,"
       "TMP_JOURS_PRIS_ENCOURS,TMP_PROV_PRIS_ENCOURS,TMP_COUT_JOURS_ENCOURS,TMP_MT_JOURS_ENCOURS,TMP_JOURS_ACQ_N,"
       "TMP_PROV_ACQ_N,TMP_PRORATA_ACQ_N,TMP_JOURS_PRIS_N,TMP_PROV_PRIS_N,TMP_COUT_JOURS_N,TMP_MT_JOURS_N,"
       "TMP_JOURS_ACQ_NM1,TMP_PROV_ACQ_NM1,TMP_PRORATA_ACQ_NM1,TMP_JOURS_PRIS_NM1,TMP_PROV_PRIS_NM1,"
       "TMP_COUT_JOURS_NM1,TMP_MT_JOURS_NM1,TMP_J_RTT,TMP_J_RC"},
  };
  for (const auto& k : cas) {
    CreerTablesTravailCP(k.Methode, k.Genre);
    EXPECT_EQ(Colonnes(k.Table), k.Colonnes);
  }
  EXPECT_EQ(TableTravailCP(3) + "|" + TableTravailCP(0), "TMP_REM_ORI|TMP_CP_PAIE");
  EXPECT_NE(Colonnes("TMP_BULL_COTISATIONS").find("BUL_CODE_AUTO,BUL_MONNAIE,BUL_CODE"), std::string::npos);
  ChargerSalariesPeriode("TMP_RTT_ORI", 3, 2024, TMethodeRecup::tNouvelleMethode, "", "", "", "");
  CreerTablesTravailCP(TMethodeRecup::tNouvelleMethode, 2);
  EXPECT_EQ(Lignes("SAL_CODE", "TMP_RTT_ORI"), "");
  // Something in the way of the payslip table: the error, and no work table to compute on.
  SQLFichier(Temp, "DROP TABLE TMP_BULL_COTISATIONS; CREATE VIEW TMP_BULL_COTISATIONS AS SELECT 1 AS X");
  try {
    CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 1);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Erreur dans le traitement.");
  }
  EXPECT_EQ(SQLFichier(Temp, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'TMP_CP_ORI'"), "0");
}

// The employees present at the period's end, once each; a second load refreshes the rows (the new method's
// figures back to 0); the counters of the period's payslip by method.
TEST_F(CongesPayes, SalariesEtCompteurs) {
  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 1);
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tAncienneMethode, "", "", "S3", "S2");
  EXPECT_EQ(Lignes("SAL_CODE || ':' || ETA_CODE || ':' || ACT_CODE || ':' || TMP_NOM || ':' || TMP_PRENOM"),
            "S2:E1:2:Petit:Luc|S3:E1:3:Roux:Eve");
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tAncienneMethode, "zzzz", "", "zzzzzz", "");
  EXPECT_EQ(Lignes("SAL_CODE || ':' || ACT_CODE"), "S1:1|S2:2|S3:3|S6:7");
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tAncienneMethode, "E0", "", "", "");
  EXPECT_EQ(Lignes("COUNT(*)"), "4");
  // Old method: rubric 9953 of March, read while the current days are 0.
  LireCompteursCPAncienneMethode("TMP_CP_ORI", "E1", "S1", 1, 3, 2024);
  EXPECT_EQ(Lignes("TMP_JPP || ':' || TMP_JPEC", "TMP_CP_ORI WHERE SAL_CODE = 'S1'"), "-2.0:7.0");
  SQLFichier(Temp, "UPDATE TMP_CP_ORI SET TMP_JPP = 0 WHERE SAL_CODE = 'S1'");
  LireCompteursCPAncienneMethode("TMP_CP_ORI", "E1", "S1", 1, 3, 2024);
  EXPECT_EQ(Lignes("TMP_JPP", "TMP_CP_ORI WHERE SAL_CODE = 'S1'"), "0.0");

  CreerTablesTravailCP(TMethodeRecup::tNouvelleMethode, 1);
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tNouvelleMethode, "", "", "", "");
  // New method: without 9973, 9953's third amount gives the current days; with it, its own.
  LireCompteursCP("TMP_CP_ORI", "E1", "S1", 1, 3, 2024);
  LireCompteursCP("TMP_CP_ORI", "E1", "S2", 2, 3, 2024);
  LireCompteursRTT("TMP_CP_ORI", "E1", "S2", 2, 3, 2024);
  const std::string nouvelle = "SAL_CODE || ':' || ACT_CODE || ':' || TMP_JOURS_ACQ_ENCOURS || '-' || TMP_JOURS_PRIS_ENCOURS || "
                               "':' || TMP_JOURS_ACQ_N || '-' || TMP_JOURS_PRIS_N || ':' || TMP_JOURS_ACQ_NM1 || '-' || "
                               "TMP_JOURS_PRIS_NM1 || ':' || TMP_PRORATA_ACQ_ENCOURS || '/' || TMP_PRORATA_ACQ_N || '/' || "
                               "TMP_PRORATA_ACQ_NM1 || ':' || IFNULL(TMP_J_RTT, '-') || '/' || IFNULL(TMP_J_RC, '-')";
  EXPECT_EQ(Lignes(nouvelle, "TMP_CP_ORI WHERE SAL_CODE IN ('S1', 'S2')"),
            "S1:1:7.0-0.0:20.0-22.0:0.0-0.0:0.0/0.0/0.0:-/-|S2:2:10.0-4.0:5.0-1.0:3.0-2.0:0.5/1.0/0.25:2.0/4.0");
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tNouvelleMethode, "", "", "", "");
  EXPECT_EQ(Lignes("SAL_CODE || ':' || TMP_JOURS_ACQ_ENCOURS || ':' || TMP_JOURS_ACQ_N", "TMP_CP_ORI WHERE SAL_CODE = 'S2'"),
            "S2:0.0:0.0");
}

// The rows computed from the payslips, reference periods 1 to 3 of 2024 and the year 2023 before them. Old
// method (variable 60: 2.5 days a month, then 2.08): S6 without counters, paid 1000 a month since January with
// contributions of 100 a month; the salary mode's last salary and its 22-day value. New method: S2's counters
// with a day worth 95.5, the compensatory rest in hours made days.
TEST_F(CongesPayes, CalculDesLignes) {
  const std::string paie = Chemin("dossiers/1D1/D_PAIE2024.MDB");
  SQLFichier(paie, "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (71, 7, 1), (72, 7, 2), (73, 7, 3);"
                   "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_3, LB_MT_6, LB_MT_10) VALUES "
                   "(71, 1000, 'S6', 'E1', 1000, NULL, NULL), (72, 1000, 'S6', 'E1', 1000, NULL, NULL), (73, 1000, 'S6', "
                   "'E1', 1000, NULL, NULL), (71, 5010, 'S6', 'E1', NULL, -100, NULL), (72, 5010, 'S6', 'E1', NULL, -100, "
                   "NULL), (73, 5010, 'S6', 'E1', NULL, -100, NULL), (73, 2000, 'S6', 'E1', 2200, NULL, NULL), "
                   "(2, 9008, 'S2', 'E1', NULL, NULL, 95.5), (2, 9007, 'S2', 'E1', NULL, NULL, 10);"
                   "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_BASE_SAL) VALUES ('E1', 0, 60, 3, 2.5)");
  KELBdd::ExecuterSQL("DB_C_PAIEVR", "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('BASE_BRUTE_SS_PERIODE', "
                                     "'F3[1000]'), ('CHARGES_SOCIALES', 'F3[1000] / 5'), ('CHARGES_FISCALES', '0')");
  const std::string revision = OuvrirRevision();
  SQLFichier(revision, "INSERT INTO PROVCP_CPT (PROVCP_CS_1, PROVCP_GEST_CALC) VALUES ('431', 1)");
  TPerRefCP r;
  r.PD_PEC = 1, r.PF_PEC = 3, r.MD_PEC = r.MF_PEC = 2024, r.PD_PP = 1, r.PF_PP = 12, r.MD_PP = r.MF_PP = 2023;

  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 1);
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tAncienneMethode, "", "", "S6", "S6");
  CalculerSalaires("D1", "TMP_CP_ORI", 1, 0, TRecupMts::tProvision, TMethodeRecup::tAncienneMethode, r, "", "", "");
  const std::string ancienne = "TMP_JPEC || ':' || TMP_JPEC_ACQ || ':' || TMP_BASEPEC || ':' || TMP_EXTRA_PEC || ':' || "
                               "TMP_PJ_PEC || ':' || TMP_JPP_ACQ || ':' || TMP_BASEPP || ':' || TMP_PJ_PP || ':' || "
                               "ROUND(TMP_PCT_CS, 4) || ':' || IFNULL(TMP_GEST_CALC, '-')";
  // 3 months of 2.5 days; 3000 / 10 / 7.5; hired in 2024, whose payroll has no file for 2023: no days, no base.
  EXPECT_EQ(Lignes(ancienne), "0.0:7.5:3000.0:0:40.0:0.0:0.0:0.0:10.0:0");
  // Salary mode at 2.08 days a month: the last salary over 22 days, March's contributions on it, the revision's
  // accounts on 22 days.
  SQLFichier(paie, "UPDATE VARIABLE SET VAR_BASE_SAL = 2.08 WHERE VAR_CODE = 60");
  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 1);
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tAncienneMethode, "", "", "S6", "S6");
  CalculerSalaires("D1", "TMP_CP_ORI", 0, EncodeDate(2024, 3, 15), TRecupMts::tSalaire, TMethodeRecup::tAncienneMethode, r,
                   "", "", "");
  EXPECT_EQ(Lignes("TMP_BASEPEC || ':' || TMP_PJ_PEC || ':' || TMP_GEST_CALC || ':' || ROUND(TMP_PCT_CS, 4)"),
            "2200.0:100.0:0:4.5455");
  EXPECT_EQ(SQLFichier(revision, "SELECT PROVCP_GEST_CALC FROM PROVCP_CPT"), "0");

  CreerTablesTravailCP(TMethodeRecup::tNouvelleMethode, 2);
  TAttente attente;
  ChargerSalariesPeriode("TMP_RTT_ORI", 3, 2024, TMethodeRecup::tNouvelleMethode, "", "", "S2", "S2", &attente);
  EXPECT_EQ(attente.Titre() + "|" + attente.Texte(), "Informations salariés|Salarié \"Petit Luc\" (S2)");
  CalculerSalaires("D1", "TMP_RTT_ORI", 2, 0, TRecupMts::tProvision, TMethodeRecup::tNouvelleMethode, r, "", "", "", &attente);
  EXPECT_EQ(attente.Titre() + "|" + attente.Texte() + Format("|%d/%d", attente.Position(), attente.ValeurMax()),
            "Informations salaires|Salarié \"Petit Luc\" (S2)|1/1");
  EXPECT_EQ(Lignes("TMP_JOURS_ACQ_ENCOURS || ':' || TMP_COUT_JOURS_ENCOURS || ':' || TMP_MT_JOURS_ENCOURS || ':' || "
                   "TMP_PROV_ACQ_ENCOURS || ':' || TMP_PROV_PRIS_ENCOURS || ':' || TMP_MT_JOURS_N || ':' || TMP_PROV_ACQ_N || "
                   "':' || TMP_J_RC || ':' || TMP_PERIODE_N",
                   "TMP_RTT_ORI"),
            "10.0:95.5:573.0:955.0:382.0:40.0:50.0:4.0:Janvier 2023 / Décembre 2023");
  // Another payroll dossier with its file for the year: read there, the module put back on D1 afterwards.
  SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE) VALUES ('1', 'D2', 'BIC');"
                     "UPDATE DOSSIER SET DOS_MON_EX0 = 'E', DOS_IMP = 'I'");
  DataModuleBDDCommun().TableDOSSIER()->Open();
  std::filesystem::create_directories(Chemin("dossiers/1D2"));
  const std::string d2 = Chemin("dossiers/1D2/D_PAIE2024.MDB");
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_D_PAIE.STRUCT"), d2);
  SQLFichier(d2, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL, PAR_PAIE_DECAL_FISCAL, PAR_DECALAGE_PAIE) VALUES (1, 0, 0, 0);"
                 "INSERT INTO ETABLISSEMENT (ETA_CODE) VALUES ('E1');"
                 "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT) VALUES (4, 'S2', 'E1', '2020-01-01 00:00:00');"
                 "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 4, 3);"
                 "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_1, LB_MT_2) VALUES "
                 "(1, 9973, 'S2', 'E1', 8, 1)");
  CreerTablesTravailCP(TMethodeRecup::tNouvelleMethode, 2);
  ChargerSalariesPeriode("TMP_RTT_ORI", 3, 2024, TMethodeRecup::tNouvelleMethode, "", "", "S2", "S2");
  CalculerSalaires("D2", "TMP_RTT_ORI", 2, 0, TRecupMts::tProvision, TMethodeRecup::tNouvelleMethode, r, "", "", "");
  EXPECT_EQ(Lignes("ACT_CODE || ':' || TMP_JOURS_ACQ_ENCOURS || '-' || TMP_JOURS_PRIS_ENCOURS", "TMP_RTT_ORI"), "4:8.0-1.0");
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_CODE + ":" + std::to_string(MillesimePaie()) + ":" +
                std::to_string(ActiviteSalariePeriode("S2", "E1", 3, 2024)),
            "D1:2024:2");
  // A reader failing there: the module is put back all the same.
  SQLFichier(d2, "DROP TABLE BULLETIN");
  EXPECT_ANY_THROW(
      CalculerSalaires("D2", "TMP_RTT_ORI", 2, 0, TRecupMts::tProvision, TMethodeRecup::tNouvelleMethode, r, "", "", ""));
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_CODE + ":" + std::to_string(ActiviteSalariePeriode("S2", "E1", 3, 2024)),
            "D1:2");
  // Another payroll dossier without its file for the year: period 12 of the open year is read.
  CreerTablesTravailCP(TMethodeRecup::tNouvelleMethode, 2);
  ChargerSalariesPeriode("TMP_RTT_ORI", 3, 2024, TMethodeRecup::tNouvelleMethode, "", "", "S2", "S2");
  CalculerSalaires("D9", "TMP_RTT_ORI", 2, 0, TRecupMts::tProvision, TMethodeRecup::tNouvelleMethode, r, "", "", "");
  EXPECT_EQ(Lignes("TMP_JOURS_ACQ_ENCOURS || ':' || TMP_COUT_JOURS_ENCOURS", "TMP_RTT_ORI"), "0.0:0.0");
  EXPECT_EQ(MillesimePaie(), 2024);
}

TEST(CongesPayesChiffres, ChiffresDUneLigne) {
  const struct {
    double JPEC, JPP;
    int32_t Mois;
    double ParMois, Attendu;
  } acquis[] = {{0, 0, 12, 2.5, 30}, {20, -2, 12, 2.5, 18}, {20, 3, 12, 2.5, 20}, {0, -2, 9, 2.5, 22.5}};
  for (const auto& a : acquis)
    EXPECT_EQ(JoursAcquisAncienneMethode(a.JPEC, a.JPP, a.Mois, a.ParMois), a.Attendu) << a.JPEC << " " << a.JPP;
  EXPECT_EQ(ValeurJourAncienneMethode(24000, 30), 80);
  EXPECT_EQ(ValeurJourAncienneMethode(0, 30), 0);
  EXPECT_EQ(ValeurJourAncienneMethode(24000, 0), 0);
  EXPECT_EQ(JoursDeCalculSalaire(2.08), 22);
  EXPECT_EQ(JoursDeCalculSalaire(2.5), 26);
  EXPECT_EQ(MontantJoursRestants(10, 4, 95.5), 573);
  EXPECT_EQ(MontantJoursRestants(3, 1, 10.333), 20.67);
}

// The rows the paid-leave provision does not want: no leave by method and variant, activities outside
// paid-leave management (variable 63 at 2), employees who left by the period's end.
TEST_F(CongesPayes, SuppressionsDeLaProvision) {
  EXPECT_FALSE(NouvelleMethodeCP());
  SQLFichier(Chemin("dossiers/1D1/D_PAIE2024.MDB"),
             "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_BASE_SAL) VALUES ('E1', 0, 61, 12, 1), "
             "('', 3, 63, 12, 2), ('', 2, 63, 12, 1)");
  EXPECT_TRUE(NouvelleMethodeCP());
  EXPECT_EQ(std::to_string(ActiviteHorsGestionCP(3)) + std::to_string(ActiviteHorsGestionCP(2)) +
                std::to_string(ActiviteHorsGestionCP(1)),
            "100");

  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 1);
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tAncienneMethode, "", "", "", "");
  SQLFichier(Temp, "UPDATE TMP_CP_ORI SET TMP_JPEC = 0, TMP_JPP = 0; UPDATE TMP_CP_ORI SET TMP_JPP = -1 WHERE SAL_CODE = 'S1';"
                   "UPDATE TMP_CP_ORI SET TMP_JPEC = 3 WHERE SAL_CODE IN ('S3', 'S6')");
  SupprimerSalariesSansCP("TMP_CP_ORI", TMethodeRecup::tAncienneMethode, 0);
  EXPECT_EQ(Lignes("SAL_CODE"), "S1|S3|S6");
  SupprimerActivitesHorsGestionCP("TMP_CP_ORI");
  EXPECT_EQ(Lignes("SAL_CODE"), "S1|S6");

  CreerTablesTravailCP(TMethodeRecup::tNouvelleMethode, 1);
  ChargerSalariesPeriode("TMP_CP_ORI", 3, 2024, TMethodeRecup::tNouvelleMethode, "", "", "", "");
  SQLFichier(Temp, "UPDATE TMP_CP_ORI SET TMP_JOURS_ACQ_NM1 = 2, TMP_JOURS_PRIS_NM1 = 2 WHERE SAL_CODE = 'S1';"
                   "UPDATE TMP_CP_ORI SET TMP_MT_JOURS_N = 5 WHERE SAL_CODE = 'S2';"
                   "UPDATE TMP_CP_ORI SET TMP_PROV_ACQ_NM1 = 100, TMP_PROV_PRIS_NM1 = 40 WHERE SAL_CODE = 'S3'");
  SupprimerSalariesSansCP("TMP_CP_ORI", TMethodeRecup::tNouvelleMethode, 0);
  EXPECT_EQ(Lignes("SAL_CODE"), "S1|S2|S3");
  SupprimerSalariesSansCP("TMP_CP_ORI", TMethodeRecup::tNouvelleMethode, 2);
  EXPECT_EQ(Lignes("SAL_CODE"), "S3");

  const std::string revision = OuvrirRevision();
  SQLFichier(revision, "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL) VALUES ('S1', 'a'), ('S2', 'b'), ('S3', 'c'), "
                       "('S4', 'd'), ('S6', 'f'), ('S9', 'z')");
  SupprimerSalariesSortis(3, 2024);
  EXPECT_EQ(SQLFichier(revision, "SELECT PROVCP_CODE_SAL FROM PROVCP_SAL ORDER BY PROVCP_CODE_SAL"), "S1|S2|S6|S9");
}

// Employees who left at 31/03/2024: S5, hired in April with no exit date, stays; a reason is a whole code of the
// kept list ("90" and "04" are parts of "902" and "904", not codes of it); S7, gone in February and hired again
// in May, is gone at the end of March.
TEST_F(CongesPayes, SalariesSortisALaFinDeLaPeriode) {
  SQLFichier(Chemin("dossiers/1D1/D_PAIE2024.MDB"),
             "INSERT INTO SALARIE (SAL_CODE, SAL_NOM_MAR) VALUES ('S7', 'Gris'), ('S8', 'Brun'), ('S10', 'Rose'), ('S11', 'Ocre');"
             "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR, ACT_MOTIF_FIN) VALUES "
             "(8, 'S7', 'E1', '2020-01-01 00:00:00', '2024-02-10 00:00:00', '059'), (9, 'S7', 'E1', '2024-05-02 00:00:00', NULL, NULL), "
             "(10, 'S8', 'E1', '2020-01-01 00:00:00', '2024-03-31 00:00:00', '90'), "
             "(11, 'S10', 'E1', '2020-01-01 00:00:00', '2024-03-31 00:00:00', '04'), "
             "(12, 'S11', 'E1', '2020-01-01 00:00:00', '2024-03-31 00:00:00', '904')");
  const std::string revision = OuvrirRevision();
  SQLFichier(revision, "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL) VALUES ('S1', 'a'), ('S5', 'e'), ('S7', 'g'), "
                       "('S8', 'h'), ('S10', 'j'), ('S11', 'k')");
  SupprimerSalariesSortis(3, 2024);
  EXPECT_EQ(SQLFichier(revision, "SELECT PROVCP_CODE_SAL FROM PROVCP_SAL ORDER BY PROVCP_CODE_SAL"), "S1|S11|S5");
}

}  // namespace
