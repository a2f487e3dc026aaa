// The commons data module on the shared commons workspace (configuration file, Base folder made from the
// program's structure files, commons C_COMMUN.MDB on the Jet engine) with its firm and two dossiers. Covers
// the connection and the choice of the temporary working copy, the opening of the commons with its one
// retry, the firm's PDF protection, the firm and dossier records, and the closing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELFichierStruct.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/CommunsSecuriteTest.h"
#include "dossier/tests/ValeursTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

namespace fs = std::filesystem;

using valeurs_test::Texte;

// The shared commons workspace (firms "C1" and "C2"), with a dossier of each kind, reference-chart roots and
// the additional menu of both programs.
class DataModuleCommun : public TCommunsSecurite {
protected:
  DataModuleCommun() {
    const KELValSQL& sql = KELValSQLJet::Instance();
    const std::string exercice = sql.LaDate(EncodeDate(2024, 1, 1)) + ", " + sql.LaDate(EncodeDate(2024, 12, 31));
    Remplir({"UPDATE CABINET SET CAB_QUIB_CLIENT = \"O\", CAB_BUREAU = \"Lyon\", CAB_WS_ENVOI = TRUE "
             "WHERE CAB_CODE = \"C1\"",
             "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, DOS_IMP, "
             "DOS_GRP_TYPE, PR_CODE, DOS_BLOQUE, DOS_PUBLI_WEB, DOS_JOUR_ECHEANCE_TVA) VALUES (\"C1\", \"DEMO\", "
             "\"Démo SA\", " + exercice + ", \"E\", \"S\", \"\", \"BIC\", 2, TRUE, 19)",
             "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, DOS_IMP, "
             "PR_CODE) VALUES (\"C1\", \"VIDE\", \"Sans imposition\", " + exercice + ", \"E\", \"\", \"BNC\")",
             "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"TRST\", \"Restauration\")",
             "INSERT INTO PARAMETRES_APPLICATION (PAR_GENECR_LOCAL) VALUES (TRUE)",
             "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"R1\", \"BIC\", \"401\")",
             "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"R2\", \"BIC\", \"411\")",
             "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"R3\", \"BNC\", \"512\")",
             "INSERT INTO RACINE_REFERENCE_NPC (RR_CODE, PR_CODE, RR_RAC) VALUES (\"N1\", \"BIC\", \"401\")",
             "INSERT INTO MENU_COMPLEMENTAIRE (MCOMP_ORDRE, MCOMP_LIBELLE, MCOMP_COMPTA) VALUES (1, \"Compta\", TRUE)",
             "INSERT INTO MENU_COMPLEMENTAIRE (MCOMP_ORDRE, MCOMP_LIBELLE, MCOMP_COMPTA) VALUES (2, \"Paie\", FALSE)"});
    Utilisateur = UtilisateurBaseTemp(KELSysteme::ObtenirNomUtilisateur());
  }
  ~DataModuleCommun() override {
    for (int descripteur : Verrous) ::close(descripteur);
  }

  std::string Copie(int Numero) const {
    return Chemin("tmp/TEMP(" + Utilisateur + "_" + std::to_string(Numero) + ").DB");
  }

  // Holds the lock of a working copy as another process of the same user would.
  void TenirCopie(int Numero) {
    Ecrire("tmp/TEMP(" + Utilisateur + "_" + std::to_string(Numero) + ").DB", "tenue");
    const int descripteur = ::open((Copie(Numero) + ".lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(descripteur, 0);
    ASSERT_EQ(::flock(descripteur, LOCK_EX | LOCK_NB), 0);
    Verrous.push_back(descripteur);
  }

  std::string Utilisateur;
  std::vector<int> Verrous;
};

TEST(UtilisateurBaseTemp, BlancsRetiresEtLocal) {
  const std::pair<const char*, const char*> cas[] = {
      {"jean", "jean"}, {"jean dupont", "jeandupont"}, {" a b ", "ab"}, {"   ", "LOCAL"}, {"", "LOCAL"}};
  for (const auto& [nom, attendu] : cas) EXPECT_EQ(UtilisateurBaseTemp(nom), attendu) << "[" << nom << "]";
}

TEST_F(DataModuleCommun, OuvertureDossierEtFermeture) {
  LigneDeCommande({"/DOSSIER=demo"});
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.InitialiserCommun();
  EXPECT_EQ(KELParametre::Lire("/DOSSIER="), "DEMO");
  EXPECT_TRUE(module.DatabaseC_COMMUN().Connected());
  EXPECT_NE(dynamic_cast<TKELMoteurJet*>(module.DatabaseC_COMMUN().Moteur()), nullptr);
  EXPECT_EQ(module.ObtenirFicBaseTemp(), Copie(0));
  EXPECT_TRUE(module.DatabaseTEMP().Connected());
  EXPECT_EQ(Compter(Rapport(), "Connexion au temporaires : \"" + Copie(0) + "\""), 1u);

  // The module's own progress window runs the opening (inline without a window library).
  module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
  EXPECT_TRUE(module.CommunValide());
  EXPECT_EQ(BaseTampons(), "DB_C_COMMUN");
  EXPECT_EQ(AppliEnCours(), TAppli({aCompta}));
  EXPECT_EQ(module.NbCollaborateurs(), 0);
  EXPECT_TRUE(module.GenerationEcritureLocale());
  const TEnregCabinet& cabinet = module.EnregCabinet();
  EXPECT_EQ(cabinet.CAB_CODE, "C1");
  EXPECT_EQ(cabinet.CAB_TYPE, 'C');
  EXPECT_EQ(cabinet.CAB_QUIB_CLIENT, 'N');  // "O", but no firm-client server answered
  EXPECT_TRUE(cabinet.CAB_WS_ENVOI);
  EXPECT_EQ(cabinet.CAB_RS, "Cabinet Un");
  EXPECT_EQ(cabinet.CAB_BUREAU, "Lyon");
  EXPECT_EQ(SecuritesCommun().kbmMemTableFONCTION.RecordCount(), 1);
  // Only the accounting entries of the additional menu.
  EXPECT_EQ(module.TableMENU_COMPLEMENTAIRE()->RecordCount(), 1);
  EXPECT_EQ(module.TableMENU_COMPLEMENTAIRE()->FieldByName("MCOMP_LIBELLE").AsString(), "Compta");
  EXPECT_TRUE(Messages.empty());

  module.InitialiserDossier("DEMO", false);
  const TEnregDossier& dossier = module.EnregDossier();
  EXPECT_EQ(dossier.CAB_CODE, "C1");
  EXPECT_EQ(dossier.DOS_RS, "Démo SA");
  EXPECT_EQ(dossier.DOS_DEB_EX0, EncodeDate(2024, 1, 1));
  EXPECT_EQ(dossier.DOS_FIN_EX0, EncodeDate(2024, 12, 31));
  EXPECT_EQ(dossier.DOS_MON_EX0, 'E');
  EXPECT_EQ(dossier.DOS_IMP, 'S');
  EXPECT_EQ(dossier.DOS_GRP_TYPE, ' ');  // empty column
  EXPECT_EQ(dossier.PR_CODE, "BIC");
  EXPECT_EQ(dossier.DOS_BLOQUE, 2);
  EXPECT_TRUE(dossier.DOS_PUBLI_WEB);
  EXPECT_EQ(dossier.DOS_JOUR_ECHEANCE_TVA, 19);
  EXPECT_EQ(module.NbRacineReference(), 2);
  EXPECT_EQ(module.NbRacineReferenceNPC(), 1);
  EXPECT_EQ(module.kbmMemTableRACINE_REFERENCE().IndexName(), "RR_RAC");

  module.ReinitialiserDossier();
  EXPECT_TRUE(dossier.DOS_CODE.empty());
  EXPECT_EQ(dossier.DOS_IMP, ' ');
  EXPECT_EQ(dossier.DOS_MON_EX0, '\0');
  EXPECT_EQ(dossier.DOS_DEB_EX0, 0);
  EXPECT_EQ(dossier.DOS_FIN_EX0, 0);
  EXPECT_EQ(module.NbRacineReference(), 0);
  EXPECT_EQ(module.NbRacineReferenceNPC(), 0);
  EXPECT_EQ(module.kbmMemTableRACINE_REFERENCE().RecordCount(), 0);
  EXPECT_EQ(dossier.DOS_RS, "Démo SA");

  module.FermerCommun();
  EXPECT_FALSE(module.DatabaseC_COMMUN().Connected());
  EXPECT_FALSE(module.DatabaseTEMP().Connected());
  EXPECT_FALSE(fs::exists(Copie(0)));
  EXPECT_TRUE(AppliEnCours().empty());
  EXPECT_TRUE(module.EnregCabinet().CAB_CODE.empty());
}

TEST_F(DataModuleCommun, CopieTemporaireHorsDesCopiesTenues) {
  TenirCopie(0);
  TenirCopie(1);
  TDataModuleBDDCommun& module = Ouvrir("C1");
  EXPECT_EQ(module.ObtenirFicBaseTemp(), Copie(2));
  // The copies of the other processes are left alone, at opening and at closing.
  module.FermerCommun();
  EXPECT_EQ(Lire(Copie(0)), "tenue");
  EXPECT_EQ(Lire(Copie(1)), "tenue");
  EXPECT_FALSE(fs::exists(Copie(2)));
}

TEST_F(DataModuleCommun, AucuneCopieLibre) {
  for (int numero = 0; numero <= 9; ++numero) TenirCopie(numero);
  try {
    DataModuleBDDCommun().InitialiserCommun();
    FAIL() << "aucune copie libre";
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_NE(std::string(e.what()).find("Les 10 bases de données temporaires sont utilisées"), std::string::npos);
  }
  for (int numero = 0; numero <= 9; ++numero) EXPECT_EQ(Lire(Copie(numero)), "tenue");
}

TEST_F(DataModuleCommun, NonRazTempGardeLaCopieZero) {
  // A copy kept by an earlier run (a table of its own tells it apart) is connected as it is.
  fs::copy_file(Chemin("prog/Base/TEMP.DB"), Copie(0));
  {
    std::unique_ptr<TKELDataBase> ancienne =
        KELBdd::CreerConnexion(Copie(0), "ANCIENNE", true, "", Chemin("prog/Base"), "DB_TEMP.STRUCT");
    KELBdd::ExecuterSQL(*ancienne, "CREATE TABLE TMP_GARDEE (X INTEGER)");
    ancienne->Close();
  }
  LigneDeCommande({"/NONRAZTEMP"});
  TDataModuleBDDCommun& module = Ouvrir("C1");
  EXPECT_EQ(module.ObtenirFicBaseTemp(), Copie(0));
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_TEMP", "SELECT * FROM TMP_GARDEE"), 0);
  module.FermerCommun();
  EXPECT_TRUE(fs::exists(Copie(0)));
}

TEST_F(DataModuleCommun, BaseTempImposee) {
  fs::copy_file(Chemin("prog/Base/TEMP.DB"), Chemin("imposee.mdb"));
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.SetBaseTemp(Chemin("imposee.mdb"));
  // The module outlives the test: the next one finds no imposed file.
  struct TOubli {
    ~TOubli() { DataModuleBDDCommun().SetBaseTemp(""); }
  } oubli;
  module.InitialiserCommun();
  EXPECT_NE(dynamic_cast<TKELMoteurJet*>(module.DatabaseTEMP().Moteur()), nullptr);
  EXPECT_EQ(module.ObtenirFicBaseTemp(), Chemin("imposee.mdb"));
  EXPECT_EQ(Compter(Rapport(), "Connexion au temporaires : \"" + Chemin("imposee.mdb") + "\""), 1u);
}

// The temporary database refreshed, on its SQLite copy and on an imposed Jet file: a table made by a statement is
// seen, what is open on the base stays open and positioned, a table declared to it is kept, a write block in
// progress there is kept, and a closed table of an anchored window is open again.
TEST_F(DataModuleCommun, RafraichirDBTempGardeCeQuiEstOuvert) {
  struct TFicheAncree : IKELFicheAncree {
    bool FenetreAncree() const override { return true; }
  } fiche;
  for (const bool jet : {false, true}) {
    SCOPED_TRACE(jet ? "Jet" : "SQLite");
    TDataModuleBDDCommun& module = DataModuleBDDCommun();
    if (jet) {
      fs::copy_file(Chemin("prog/Base/TEMP.DB"), Chemin("imposee.mdb"));
      module.SetBaseTemp(Chemin("imposee.mdb"));
    }
    struct TOubli {
      ~TOubli() {
        DataModuleBDDCommun().SetBaseTemp("");
        TKELTable::ViderTableTMPSurFenetreAncree();
      }
    } oubli;
    module.InitialiserCommun();
    ASSERT_EQ(dynamic_cast<TKELMoteurJet*>(module.DatabaseTEMP().Moteur()) != nullptr, jet);
    KELBdd::ExecuterSQL("DB_TEMP", "CREATE TABLE TMP_OUVERTE (N INTEGER, CONSTRAINT PrimaryKey PRIMARY KEY (N))");
    module.RafraichirDBTemp();
    KELBdd::ExecuterSQL("DB_TEMP", "INSERT INTO TMP_OUVERTE (N) VALUES (1)");
    KELBdd::ExecuterSQL("DB_TEMP", "INSERT INTO TMP_OUVERTE (N) VALUES (2)");
    std::unique_ptr<TKELTable> ouverte = KELBdd::CreerTable("DB_TEMP", "TMP_OUVERTE", "PrimaryKey", true, mcComplet);
    ouverte->Last();
    TKELTable ancree(&fiche);
    ancree.SetDatabaseName("DB_TEMP");
    ancree.SetTableName("TMP_OUVERTE");
    ancree.Open();
    ancree.Close();
    module.DatabaseTEMP().AjouterStructureTable("TMP_DECLAREE", "N", 0, ftInteger, true, false);
    module.DatabaseTEMP().DebutBlocTransactionnel(false);
    KELBdd::ExecuterSQL("DB_TEMP", "INSERT INTO TMP_OUVERTE (N) VALUES (3)");
    KELBdd::ExecuterSQL("DB_TEMP", "CREATE TABLE TMP_NOUVELLE (N INTEGER)");

    module.RafraichirDBTemp();
    KELBdd::ExecuterSQL("DB_TEMP", "INSERT INTO TMP_NOUVELLE (N) VALUES (7)");
    module.DatabaseTEMP().FinBlocTransactionnel();

    EXPECT_TRUE(ouverte->Active());
    EXPECT_EQ(ouverte->FieldByName("N").AsInteger(), 2);
    EXPECT_TRUE(ancree.Active());
    EXPECT_TRUE(module.DatabaseTEMP().StructureTableExiste("TMP_DECLAREE"));
    EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_TEMP", "SELECT * FROM TMP_NOUVELLE WHERE N = 7"), 1);
    EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_TEMP", "SELECT * FROM TMP_OUVERTE"), 3);
    ancree.Close();
    ouverte.reset();
    module.FermerCommun();
  }
}

TEST_F(DataModuleCommun, ErreursDeLaBaseTemporaire) {
  // Without Base folder (neither the program's nor the commons'), then without TEMP.DB in it.
  fs::rename(Chemin("prog/Base"), Chemin("ailleurs"));
  try {
    DataModuleBDDCommun().InitialiserCommun();
    FAIL() << "pas de répertoire Base";
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Erreur lors de la connexion de l'application à la base de données temporaire.\r\n\r\n"
                           "Répertoire \"Base\" introuvable !\r\n\"" + Chemin("commun/Base") +
                               "\"\r\n\r\nL'application va se fermer.");
  }
  fs::create_directories(Chemin("commun/Base"));
  try {
    DataModuleBDDCommun().ConnexionDBTemp();
    FAIL() << "pas de TEMP.DB";
  } catch (const EFinProcessus& e) {
    EXPECT_NE(std::string(e.what()).find("Fichier source de base de données temporaire introuvable !\r\n\"" +
                                         Chemin("commun/Base/TEMP.DB") + "\""),
              std::string::npos);
  }
}

TEST_F(DataModuleCommun, NumeroDeConfigurationIncorrect) {
  KELParametre::ToutSupprimerEtAjouter("/CONFIG:", "abc");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires", "Libelle", "Cabinet");
  try {
    DataModuleBDDCommun().Parametrer();
    FAIL() << "numéro incorrect";
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_EQ(std::string(e.what()), "Le numéro de configuration indiqué est incorrect (\"abc\") !");
    EXPECT_EQ(Messages, std::vector<std::string>{e.what()});
  }
}

TEST_F(DataModuleCommun, ProtectionPDFDuCabinet) {
  struct TCas {
    const char* Proteger;
    const char* MotDePasse;
    std::string Attendu;
    bool Chiffre;
    TModePDFA Mode;
    int Cle;
  };
  // In order: each case starts from the settings the one before left.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "Software\\VELTA-ROMIS\\Installation", "MotDePasseProprietairePDF", "DEFAUT");
  const TCas cas[] = {{"P", "", "DEFAUT", true, pdfaAucun, 128},  {"P", "CLE", "CLE", true, pdfaAucun, 128},
                      {"A", "CLE", "", false, pdfa3B, 40},       {"X", "", "", false, pdfa3B, 40},
                      {"N", "", "", false, pdfaAucun, 40}};
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.SetModeSilencieux(true);
  for (const TCas& c : cas) {
    Remplir({"UPDATE CABINET SET CAB_PROTEGER_PDF = " + Texte(c.Proteger) + ", CAB_MDP_PDF = " + Texte(c.MotDePasse)});
    module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
    const TParametresPDF& pdf = ParametresPDF();
    EXPECT_EQ(pdf.MotDePasseProprietaire, c.Attendu) << c.Proteger;
    EXPECT_EQ(pdf.ChiffrementFichier, c.Chiffre) << c.Proteger;
    EXPECT_EQ(pdf.ModePDFA, c.Mode) << c.Proteger;
    EXPECT_EQ(pdf.CleBits, c.Cle) << c.Proteger;
    EXPECT_EQ(pdf.ErreurProtection, "") << c.Proteger;
    module.FermerCommun();
  }
  // No default owner password in the installation (none is built in): the protection is asked for and cannot be
  // given, which every PDF writer then refuses with the reason; the firm's own key gives it again.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "Software\\VELTA-ROMIS\\Installation", "MotDePasseProprietairePDF", "");
  for (const auto& [cle, erreur] : std::vector<std::pair<std::string, bool>>{{"", true}, {"CLE", false}}) {
    Remplir({"UPDATE CABINET SET CAB_PROTEGER_PDF = \"P\", CAB_MDP_PDF = " + Texte(cle)});
    module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
    EXPECT_EQ(ParametresPDF().MotDePasseProprietaire, cle);
    EXPECT_TRUE(ParametresPDF().ChiffrementFichier);
    EXPECT_EQ(ParametresPDF().ErreurProtection,
              erreur ? "Les PDF du cabinet \"C1\" sont protégés, mais aucun mot de passe propriétaire n'est donné : "
                       "renseignez la clé PDF du cabinet ou la valeur \"MotDePasseProprietairePDF\" de la clé "
                       "\"Software\\VELTA-ROMIS\\Installation\" des paramètres de la machine."
                     : "");
    module.FermerCommun();
  }
  // An empty choice stops the opening once the password and the file encryption are cleared.
  Remplir({"UPDATE CABINET SET CAB_PROTEGER_PDF = \"P\"", "UPDATE CABINET SET CAB_MDP_PDF = \"CLE\""});
  module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
  module.FermerCommun();
  Remplir({"UPDATE CABINET SET CAB_PROTEGER_PDF = \"\""});
  EXPECT_THROW(module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr), ERangeError);
  EXPECT_EQ(ParametresPDF().MotDePasseProprietaire, "");
  EXPECT_FALSE(ParametresPDF().ChiffrementFichier);
}

TEST_F(DataModuleCommun, TableEnEchecUneFois) {
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.SetModeSilencieux(true);
  // A table pointed at an unknown alias fails; the one made again is on the commons alias.
  module.TableDOSSIER()->SetDatabaseName("DB_INCONNUE");
  module.InitialiserCommun();
  module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
  EXPECT_FALSE(module.CommunValide());
  EXPECT_TRUE(module.TableDOSSIER()->Active());
  EXPECT_EQ(module.TableDOSSIER()->ModeChargement(), mcPartiel);  // declared mcRecherche
  EXPECT_EQ(module.TableDOSSIER()->DatabaseName(), "DB_C_COMMUN");
  module.InitialiserDossier("DEMO", false);
  EXPECT_EQ(module.EnregDossier().DOS_RS, "Démo SA");
}

TEST_F(DataModuleCommun, TableEnEchecDeuxFois) {
  // A table the structure file does not declare cannot be opened at all.
  std::string structure;
  for (const std::string& ligne : KELFichierStruct::LireLignesFichier(Chemin("prog/Base/DB_C_COMMUN.STRUCT")))
    if (ligne.rfind("FONCTION_DESACTIVER", 0) != 0) structure += ligne + "\n";
  Ecrire("prog/Base/DB_C_COMMUN.STRUCT", structure);
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.SetModeSilencieux(true);
  try {
    module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
    FAIL() << "table absente";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Un problème est survenu lors de l'ouverture de la table "
                                          "FONCTION_DESACTIVER \r\n ",
                                          0),
              0u)
        << e.what();
  }
  EXPECT_FALSE(module.CommunValide());

  // Masked: nothing raised, nothing retried.
  module.FermerCommun();
  module.SetModeMasque(true);
  module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
  EXPECT_FALSE(module.CommunValide());
  EXPECT_FALSE(module.TableFONCTION_DESACTIVER()->Active());
}

TEST_F(DataModuleCommun, CabinetEtDossierInconnus) {
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.InitialiserCommun();
  // Through the module's progress window: the message is shown, then the silent abort.
  EXPECT_THROW(module.OuvrirCommunGeneral("9", "", {aCompta}, nullptr), EAbort);
  EXPECT_EQ(Messages, std::vector<std::string>{"Code cabinet \"9\" introuvable !"});

  module.SetModeSilencieux(true);
  module.OuvrirCommunGeneral("C1", "", {aCompta}, nullptr);
  module.InitialiserDossier("DEMO", false);
  try {
    module.InitialiserDossier("XX", false);
    FAIL() << "dossier inconnu";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Dossier \"C1XX\" non trouvé !");
  }
  EXPECT_EQ(module.EnregDossier().DOS_CODE, "XX");
  EXPECT_EQ(module.EnregDossier().DOS_RS, "Démo SA");
  // An empty DOS_IMP stops the loading with the record partly filled.
  EXPECT_THROW(module.InitialiserDossier("VIDE", false), ERangeError);
  EXPECT_EQ(module.EnregDossier().DOS_RS, "Sans imposition");
  EXPECT_EQ(module.EnregDossier().DOS_IMP, 'S');
}

TEST_F(DataModuleCommun, PlanDeClassementEtAdministrateur) {
  TDataModuleBDDCommun& module = Ouvrir("C1");
  EXPECT_FALSE(module.AdminExiste());
  module.AjouterPlanClassement("TRST");
  module.AjouterPlanClassement("TRST");
  module.ModifierPlanClassement("TRST", "Compta/Restauration", 12, true);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_C_COMMUN", "PLAN_CLASSEMENT"), 1);
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "PLAN_CLASSEMENT", "FONC_CODE", "TRST", "ARBOGED_CH"),
            "Compta/Restauration");
  try {
    module.ModifierPlanClassement("XXXX", "", 0, false);
    FAIL() << "plan inconnu";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Code de plan de classement \"XXXX\" introuvable !");
  }
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES (\"ADMIN\", \"Admin\")");
  EXPECT_TRUE(module.AdminExiste());
}

}  // namespace
