// The restore window's decisions without its pixels: the receiving code dialog, the application dialog, and
// the refusals of the window's OK that must touch nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELZip.h"
#include "data/KELBdd.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "integration/sauvegarde/F_RestaureLogique.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "foundation/KELValSQL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "structures/U_BaseLivree.h"
#include "yearend/payroll/DataModuleBDDPaie.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

std::string LireFichierTest(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class FenetreRestauration : public TDossierOuvertTest {
protected:
  // An archive holding only a description file named after the folder Emetteur, and the given other entries.
  std::string Archive(const std::string& Emetteur, const std::vector<std::string>& Autres = {}) {
    const std::string archive = Chemin(Emetteur + ".vrs");
    Ecrire("src/" + Emetteur + ".SVD", "DOS_OBS=x\r\n");
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/" + Emetteur + ".SVD"), Emetteur + ".SVD");
    for (const std::string& n : Autres) {
      Ecrire("src/" + n, "contenu");
      zip.Add(Chemin("src/" + n), Chemin("dossiers/" + Emetteur + "/" + n).substr(1));
    }
    zip.Close();
    return archive;
  }
};

TEST_F(FenetreRestauration, ChoixDuCodeDossier) {
  struct Cas { const char* emetteur; const char* cabinet; const char* dossier; } cas[] = {
      {"ADOS1", "A", "DOS1"}, {"AB DOS1", "AB", "DOS1"}, {"1D1", "1", "D1"}};
  for (const auto& c : cas) {
    TChoixCodeDossierRestauration choix;
    choix.LireArchive(Archive(c.emetteur));
    EXPECT_EQ(choix.CabinetEmetteur, c.cabinet);
    EXPECT_EQ(choix.DossierEmetteur, c.dossier);
    EXPECT_EQ(choix.CabinetRecepteur, "1");
    EXPECT_EQ(choix.CodeRecepteur, c.dossier);
    ASSERT_TRUE(choix.Valider());
    EXPECT_EQ(choix.CabDosRecepteur, "1" + std::string(c.dossier));
  }
  std::string saisi;
  for (char t : std::string("my code-1")) saisi += TChoixCodeDossierRestauration::FiltrerTouche(t);
  EXPECT_EQ(saisi, "MY_CODE_1");
  EXPECT_EQ(TChoixCodeDossierRestauration::FiltrerTouche('/'), '\0');
  TChoixCodeDossierRestauration vide;
  EXPECT_FALSE(vide.Valider());  // no archive read
}

TEST_F(FenetreRestauration, ChoixDesApplications) {
  TChoixAppliRestauration a;
  a.ComptaDsVRS = a.ImmoDsVRS = true;
  a.PaieDsVRS = true;
  a.LstMillesimeVRS = {"2021", "2023"};
  a.Initialiser({aCompta, aORI, aImmo, aPaie}, {aCompta, aImmo, aORI});
  EXPECT_TRUE(a.Compta.Active && a.Compta.Cochee);
  EXPECT_TRUE(a.Immo.Cochee);
  EXPECT_FALSE(a.ORI.Active || a.ORI.Cochee);
  EXPECT_TRUE(a.Paie.Active);
  EXPECT_FALSE(a.Paie.Cochee);  // payroll is never proposed to a run opened for accounting
  EXPECT_EQ(a.DernierMillesime(), "2023");
  EXPECT_EQ(a.TexteApplisDansVRS(), "Comptabilité\r\nImmobilisations\r\nPaie (Millésimes) :  2021 / 2023\r\n");
  EXPECT_TRUE(a.Valider());
  a.Paie.Cochee = true;
  EXPECT_TRUE(a.Valider());
  a.ComptaDsVRS = false;
  a.ORI.Cochee = true;
  EXPECT_FALSE(a.Valider());
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages.back().find("Comptabilité Outils de révision \r\n\r\ncar non présente(s)"), std::string::npos);
  a.Compta.Cochee = a.ORI.Cochee = a.Immo.Cochee = a.Paie.Cochee = false;
  EXPECT_FALSE(a.Valider());
  EXPECT_EQ(Messages.back(), "Aucune application sélectionnée !");
}

TEST_F(FenetreRestauration, RefusAvantToutFichier) {
  FermerDossierGeneral({aCompta}, false);
  struct Cas { std::string emetteur; std::vector<std::string> entrees; std::string message; } cas[] = {
      {"1D1", {"compta.gz"}, "Le fichier de sauvegarde MariaDB est incompatible avec l'environnement en cours !"},
      {"2D1", {"D_COMPTA.MDB"}, "Le code cabinet récepteur \"2\" est différent du code cabinet en cours \"1\""},
      {"1D1", {"Notes.txt"}, "Le fichier de sauvegarde ne contient pas de donnée de comptabilité."}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    Messages.clear();
    TRestaurationDossier r;
    r.Dialogues.ChoixCode = [](TChoixCodeDossierRestauration& choix) {
      choix.CodeRecepteur = choix.DossierEmetteur;
      EXPECT_TRUE(choix.Valider());
      choix.CabDosRecepteur = NomRepertoireDossier(choix.CabinetEmetteur, choix.DossierEmetteur);
      return static_cast<int>(mrOk);
    };
    EXPECT_EQ(r.Executer(Archive(c.emetteur, c.entrees)), TRestaurationDossier::riRefusee);
    ASSERT_FALSE(Messages.empty());
    EXPECT_NE(Messages.back().find(c.message), std::string::npos) << Messages.back();
    EXPECT_FALSE(fs::exists(Chemin("dossiers/" + c.emetteur + "/compta.gz")));
  }
}

// A protected receiving dossier, restored with no dossier open: its password is asked through the installed
// dialog (upper-cased), and only a right one goes on to the application choice.
TEST_F(FenetreRestauration, MotDePasseDuDossierRecepteur) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_MDP = '" +
                                         BrouillerMotDePasse("SECRET", CleMotDePasseDossier, false) +
                                         "' WHERE DOS_CODE = \"D1\"");
  FermerDossierGeneral({aCompta}, false);
  const std::string archive = Archive("1D1", {"D_COMPTA.MDB"});
  struct TSansSaisie {
    ~TSansSaisie() { DefinirSaisieMotDePasse(nullptr); }
  } sansSaisie;
  for (const char* tape : {"secret", "faux"}) {
    SCOPED_TRACE(tape);
    std::vector<std::string> invites;
    DefinirSaisieMotDePasse([&](const std::string&, const std::string& Invite, std::string& MotDePasse) {
      invites.push_back(Invite);
      MotDePasse = tape;
      return true;
    });
    bool applis = false;
    TRestaurationDossier r;
    r.Dialogues.ChoixAppli = [&](TChoixAppliRestauration&) {
      applis = true;
      return static_cast<int>(mrCancel);
    };
    const bool juste = std::string(tape) == "secret";
    EXPECT_EQ(r.Executer(archive), juste ? TRestaurationDossier::riAnnulee : TRestaurationDossier::riRefusee);
    EXPECT_EQ(applis, juste);
    ASSERT_FALSE(invites.empty());
    EXPECT_EQ(invites.front(), "Veuillez saisir le mot de passe du dossier");
    EXPECT_EQ(invites.size(), juste ? 1u : 3u);
    OublierMotsDePasseSaisis();
  }
}

// An archive read as empty (the medium not yet in) is read again before the restore gives up: here it is put in
// while the receiving dossier's password is asked.
TEST_F(FenetreRestauration, ArchiveLueVideRelueAvantDAbandonner) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_MDP = '" +
                                         BrouillerMotDePasse("SECRET", CleMotDePasseDossier, false) +
                                         "' WHERE DOS_CODE = \"D1\"");
  FermerDossierGeneral({aCompta}, false);
  const std::string archive = Chemin("1D1.vrs");
  {
    // Nothing but a folder entry: no file to restore.
    Ecrire("src/dossier", "");
    TEncryptedZipFile vide;
    vide.Open(archive, zmWrite);
    vide.Add(Chemin("src/dossier"), "dossiers/");
    vide.Close();
  }
  const TAppli applis = AppliEnCours();
  AppliEnCours() = {aORI};
  struct TApplis {
    TAppli Avant;
    ~TApplis() { AppliEnCours() = Avant; }
  } remettre{applis};
  TRestaurationDossier r;
  r.Dialogues.ChoixCode = [&](TChoixCodeDossierRestauration& choix) {
    choix.CabDosEmetteur = choix.CabDosRecepteur = "1D1";
    choix.CheminVrs = archive;
    return static_cast<int>(mrOk);
  };
  r.Dialogues.MotDePasseDossier = [&](const std::string&, const std::string&) {
    Archive("1D1", {"D_REVISION.MDB"});
    return true;
  };
  bool choix = false;
  r.Dialogues.ChoixAppli = [&](TChoixAppliRestauration& a) {
    choix = a.RevisionDsVRS;
    return static_cast<int>(mrCancel);
  };
  EXPECT_EQ(r.Executer(archive), TRestaurationDossier::riAnnulee);
  EXPECT_TRUE(choix);
}

// A dossier also kept in payroll, restored while the payroll program is open under this connection name: the
// run tells the operator (or its report) to restart it; without that program open nothing is said.
TEST_F(FenetreRestauration, AvertissementDuProgrammeVoisin) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_APPLI = \"CP\" WHERE DOS_CODE = \"D1\"");
  TSauve sauve;
  sauve.SVAuto = true;
  const std::string archive = Chemin("D1.vrs");
  ASSERT_TRUE(sauve.SauveDossier(archive, false));
  const std::string avertissement =
      "Paylora est actuellement ouvert, veuillez le fermer et le relancer pour prendre en compte les données "
      "restaurées.";
  const std::string nom = KELValSQLJet::Instance().Texte(TConnexionUtilisateur::NomConnexion());
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin", "/ailleurs");
  for (const bool paieOuverte : {true, false}) {
    SCOPED_TRACE(paieOuverte);
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM UTILISATEUR WHERE UTI_APPLI = \"P\"");
    if (paieOuverte)
      KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO UTILISATEUR (UTI_CODE, UTI_APPLI) VALUES (" + nom + ", \"P\")");
    Messages.clear();
    TRestaurationDossier r;
    r.Dialogues.ChoixCode = [](TChoixCodeDossierRestauration& choix) {
      choix.CodeRecepteur = choix.DossierEmetteur;
      EXPECT_TRUE(choix.Valider());
      return static_cast<int>(mrOk);
    };
    ASSERT_EQ(r.Executer(archive), TRestaurationDossier::riEffectuee) << r.Message;
    EXPECT_EQ(std::count(Messages.begin(), Messages.end(), avertissement), paieOuverte ? 1 : 0);
  }
  // The archive's folder kept for the next restore.
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin"),
            fs::path(archive).parent_path().string());
}

TEST_F(FenetreRestauration, CommunsEtBasesDuCabinet) {
  FermerDossierGeneral({aCompta}, false);
  const std::string commun = ParametrageCommun().RepCommun;
  Ecrire("src/NOTE_CABINET.txt", "restaurée");
  const std::string archive = Chemin("Communs.vrs");
  {
    TEncryptedZipFile zip("Mdp");
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/NOTE_CABINET.txt"), commun.substr(1) + "/NOTE_CABINET.txt");
    zip.Close();
  }
  EXPECT_EQ(TRestaurationElementFirme::NomArchive(efCommuns), "Communs.vrs");
  // Another program on the commons (its lock taken): refused, nothing extracted, the commons open again.
  {
    const int fd = ::open((commun + "/C_COMMUN.ldb").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    TRestaurationElementFirme e;
    EXPECT_EQ(e.Executer(efCommuns, archive, "Mdp"), TRestaurationDossier::riRefusee);
    ::close(fd);
    EXPECT_FALSE(e.RestaurationCommuns);
    EXPECT_EQ(Messages.back(), "Restauration des communs impossible !\r\nTous les utilisateurs doivent quitter l'application !");
    EXPECT_FALSE(fs::exists(commun + "/NOTE_CABINET.txt"));
    EXPECT_TRUE(CabinetOuvert());
  }
  // A payroll base in use by the payroll program: refused too, its module reopened.
  {
    const int fd = ::open((commun + "/C_Paie.ldb").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    int fermetures = 0, ouvertures = 0;
    TRestaurationElementFirme e;
    e.FermerCommunPaie = [&] { ++fermetures; };
    e.OuvrirCommunPaie = [&] { ++ouvertures; };
    EXPECT_EQ(e.Executer(efBasePaiePerso, archive, "Mdp"), TRestaurationDossier::riRefusee);
    ::close(fd);
    EXPECT_EQ(fermetures, 1);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_FALSE(fs::exists(commun + "/NOTE_CABINET.txt"));
  }
  // A lock file left by a program that ended does not count.
  TRestaurationElementFirme e;
  EXPECT_EQ(e.Executer(efCommuns, archive, "Mdp"), TRestaurationDossier::riEffectuee);
  EXPECT_TRUE(e.RestaurationCommuns);
  EXPECT_EQ(LireFichierTest(commun + "/NOTE_CABINET.txt"), "restaurée");
}

// The custom booklet ("PlaqPers.vrs", an archive the test makes): refused while another program holds the
// firm's booklet base, then extracted over it (whatever the letter case of its file name), its statements into
// the radical's folder, the booklet module closed meanwhile and reopened; with "Modèles plaquette cabinet" the
// archive's models replace those of the same label with their details and add the others, and a description
// whose detail comes before its model changes no model.
TEST_F(FenetreRestauration, PlaquettePersonnaliseeEtModelesDuCabinet) {
  const TParametrageCommun& p = ParametrageCommun();
  ParametrageCommun().RepEtat = Chemin("etats");
  for (const char* nom : {"DB_C_PLAQVR.STRUCT", "DB_C_PLAQPERS.STRUCT"})
    GenererBaseLivree((RepertoireStructuresSources() / nom).string(), Chemin("prog/Base"));
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), Chemin("commun/C_PLAQPERS.MDB"));
  fs::create_directories(Chemin("src/base"));
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), Chemin("src/base/C_PLAQPERS.MDB"));
  ExecuterSurFichier(Chemin("src/base/C_PLAQPERS.MDB"), "INSERT INTO REGROUPEMENT (REG_CODE) VALUES ('RESTAURE')");
  fs::rename(Chemin("src/base/C_PLAQPERS.MDB"), Chemin("src/C_PlaqPers.mdb"));
  struct TFin {
    ~TFin() { LibererDataModuleBDDPlaq(); }
  } fin;
  DataModuleBDDPlaq().OuvrirCommun(false);
  ASSERT_TRUE(DataModuleBDDPlaq().DatabaseC_PLAQPERS().Connected());
  ASSERT_TRUE(fs::is_directory(Chemin("etats/PERS")));
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB) VALUES (1, \"Modèle boulangerie\")", "DB_C_COMPTA");
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB) VALUES (2, \"Autre\")", "DB_C_COMPTA");
  Sql("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (1, 1, \"ancien\")", "DB_C_COMPTA");
  Sql("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (2, 2, \"autre\")", "DB_C_COMPTA");

  // The archive as the backup of the booklet lays it out: its base and a statement at the root, the description.
  Ecrire("src/BILAN.VRE", "état restauré");
  const auto archive = [&](const std::string& Description) {
    Ecrire("src/C_PLAQPERS.SVD", Description);
    const std::string chemin = Chemin("PlaqPers.vrs");
    TEncryptedZipFile zip;
    zip.Open(chemin, zmWrite);
    for (const char* n : {"C_PlaqPers.mdb", "BILAN.VRE", "C_PLAQPERS.SVD"}) zip.Add(Chemin(std::string("src/") + n), n);
    zip.Close();
    return chemin;
  };
  // In the ANSI code page, "¤" between the fields.
  const std::string vrs = archive(
      "#MODELE#MOD_CODE=7\xA4MOD_LIB=Mod\xE8le boulangerie\xA4MOD_IMP=S\r\n#INFOS_MODELE#IM_CODE=1\xA4MOD_CODE=7\xA4IM_INFO=nouveau\r\n"
      "#MODELE#MOD_CODE=8\xA4MOD_LIB=Nouveau mod\xE8le\r\n#INFOS_MODELE#IM_CODE=2\xA4MOD_CODE=8\xA4IM_INFO=second\r\n"
      "ligne d'une autre sorte\r\n");
  EXPECT_EQ(TRestaurationElementFirme::NomArchive(efPlaquettePerso), "PlaqPers.vrs");
  const auto regroupements = [] {
    return Lignes("SELECT REG_CODE FROM REGROUPEMENT ORDER BY REG_CODE", "DB_C_PLAQPERS");
  };
  const auto modeles = [] {
    return Lignes("SELECT M.MOD_LIB, I.IM_INFO FROM MODELE AS M LEFT JOIN INFOS_MODELE AS I ON M.MOD_CODE = I.MOD_CODE "
                  "ORDER BY M.MOD_LIB, I.IM_INFO",
                  "DB_C_COMPTA");
  };
  const std::vector<std::string> modelesAvant = {"Autre|autre", "Modèle boulangerie|ancien"};
  ASSERT_EQ(modeles(), modelesAvant);

  {
    const int fd = ::open((p.RepCommun + "/C_PLAQPERS.ldb").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    TRestaurationElementFirme e;
    e.ModelesCabinet = true;
    EXPECT_EQ(e.Executer(efPlaquettePerso, vrs, ""), TRestaurationDossier::riRefusee);
    ::close(fd);
    EXPECT_EQ(Messages.back(), "Restauration de la Plaquette impossible.\n\rTous les utilisateurs doivent quitter l'application !");
    EXPECT_TRUE(DataModuleBDDPlaq().DatabaseC_PLAQPERS().Connected());
    EXPECT_EQ(regroupements(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(Chemin("etats/PERS/BILAN.VRE")));
    EXPECT_EQ(modeles(), modelesAvant);
  }

  TRestaurationElementFirme e;
  e.ModelesCabinet = true;
  EXPECT_EQ(e.Executer(efPlaquettePerso, vrs, ""), TRestaurationDossier::riEffectuee);
  EXPECT_TRUE(DataModuleBDDPlaq().DatabaseC_PLAQPERS().Connected());
  EXPECT_EQ(regroupements(), std::vector<std::string>{"RESTAURE"});
  std::vector<std::string> fichiers;
  for (const auto& f : fs::directory_iterator(p.RepCommun)) fichiers.push_back(f.path().filename());
  EXPECT_EQ(std::count_if(fichiers.begin(), fichiers.end(),
                          [](const std::string& n) { return UpperCase(n) == "C_PLAQPERS.MDB"; }),
            1);
  EXPECT_EQ(LireFichierTest(Chemin("etats/PERS/BILAN.VRE")), "état restauré");
  EXPECT_FALSE(fs::exists(Chemin("etats/Pers")));
  EXPECT_EQ(modeles(), (std::vector<std::string>{"Autre|autre", "Modèle boulangerie|nouveau", "Nouveau modèle|second"}));
  EXPECT_EQ(Lignes("SELECT MOD_CODE FROM MODELE WHERE MOD_LIB = \"Modèle boulangerie\"", "DB_C_COMPTA"),
            std::vector<std::string>{"3"});

  // A detail before its model: refused before any model is written.
  const std::vector<std::string> modelesRestaures = modeles();
  TRestaurationElementFirme desordre;
  desordre.ModelesCabinet = true;
  EXPECT_THROW(desordre.Executer(efPlaquettePerso,
                                 archive("#INFOS_MODELE#IM_CODE=1\xA4MOD_CODE=9\xA4IM_INFO=orphelin\r\n"
                                         "#MODELE#MOD_CODE=9\xA4MOD_LIB=Autre\r\n"),
                                 ""),
               EGestion);
  EXPECT_EQ(modeles(), modelesRestaures);
  EXPECT_TRUE(DataModuleBDDPlaq().DatabaseC_PLAQPERS().Connected());
}

// The payroll commons of the process are closed for a payroll base's restore only when open, and reopened
// only then.
TEST_F(FenetreRestauration, CommunsDePaieDuModule) {
  const std::string commun = ParametrageCommun().RepCommun;
  Ecrire("src/NOTE_PAIE.txt", "paie");
  const std::string archive = Chemin("PaiePers.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/NOTE_PAIE.txt"), commun.substr(1) + "/NOTE_PAIE.txt");
    zip.Close();
  }
  struct TLiberation {
    ~TLiberation() { LibererDataModuleBDDPaie(); }
  } liberation;
  TRestaurationElementFirme fermes;
  EXPECT_EQ(fermes.Executer(efBasePaiePerso, archive, ""), TRestaurationDossier::riEffectuee);
  EXPECT_FALSE(DataModuleBDDPaie().DatabaseC_PAIE().Connected());
  EXPECT_EQ(LireFichierTest(commun + "/NOTE_PAIE.txt"), "paie");

  // The payroll commons' opening reads their fund and holiday tables: their structures are in the Base folder.
  for (const char* nom : {"DB_C_PAIE.STRUCT", "DB_C_PAIEVR.STRUCT"})
    GenererBaseLivree((RepertoireStructuresSources() / nom).string(), Chemin("prog/Base"));
  CreerBaseDepuisStructureCopie((RepertoireStructuresSources() / "DB_C_PAIE.STRUCT").string(), commun + "/C_PAIE.MDB");
  CreerBaseDepuisStructureCopie((RepertoireStructuresSources() / "DB_C_PAIEVR.STRUCT").string(), commun + "/C_PAIEVR.MDB");
  DataModuleBDDPaie().OuvrirCommun();
  ASSERT_TRUE(DataModuleBDDPaie().DatabaseC_PAIE().Connected());
  fs::remove(commun + "/NOTE_PAIE.txt");
  TRestaurationElementFirme ouverts;
  EXPECT_EQ(ouverts.Executer(efBasePaiePerso, archive, ""), TRestaurationDossier::riEffectuee);
  EXPECT_TRUE(DataModuleBDDPaie().DatabaseC_PAIE().Connected());
  EXPECT_EQ(LireFichierTest(commun + "/NOTE_PAIE.txt"), "paie");
}

// The application dialog offers only the applications installed for the firm (their main function code in
// the commons), whatever the archive holds.
TEST_F(FenetreRestauration, ApplicationsInstalleesSeulesProposees) {
  const std::string archive = Archive("1D1", {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"});
  const auto proposees = [&archive] {
    std::string r;
    TRestaurationDossier restauration;
    restauration.Dialogues.ChoixAppli = [&r](TChoixAppliRestauration& a) {
      r = std::string(a.Compta.Active ? "C" : "") + (a.Immo.Active ? "I" : "") + (a.ORI.Active ? "O" : "");
      return static_cast<int>(mrCancel);
    };
    EXPECT_EQ(restauration.Executer(archive), TRestaurationDossier::riAnnulee);
    return r;
  };
  KELBdd::ExecuterSQL("DB_C_COMMUN",
                      "DELETE FROM FONCTION WHERE FONC_CODE IN (\"CSAI\", \"ISAI\", \"PCBU\", \"RGUI\", \"RTVA\")");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"CSAI\", \"Saisie\")");
  EXPECT_EQ(proposees(), "C");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"ISAI\", \"Immo\")");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"RTVA\", \"TVA\")");
  EXPECT_EQ(proposees(), "CIO");
}

// The document-store panel: the folder and the node are required; the resumed transfer files the documents
// into the open dossier without the restore's checks; after a cancelled application choice the documents
// are filed all the same, after a refusal never.
TEST_F(FenetreRestauration, DocumentsGED) {
  Sql("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_GED) VALUES (2024, 1, \"HA\", \"GED;5\")");
  int depots = 0;
  TServicesRestauration services;
  services.ArchiverMultiDocuments = [&depots](const TStringList& Documents, int32_t Id, const std::string& Ch,
                                              bool Crypte) {
    EXPECT_EQ(Id, 12);
    EXPECT_EQ(Ch, "Racine\\Pieces");
    EXPECT_TRUE(Crypte);
    ++depots;
    return std::vector<int64_t>(Documents.size(), 70);
  };
  DefinirServicesRestauration(services);
  struct TSansServices {
    ~TSansServices() { DefinirServicesRestauration({}); }
  } sansServices;
  const auto fenetre = [](bool Synchronisation, const std::string& Repertoire, const std::string& Noeud) {
    TRestaurationDossier r;
    r.DocumentsGED = true;
    r.SynchronisationGED = Synchronisation;
    r.DocCrypte = true;
    r.RepertoireGED = Repertoire;
    r.ArbogedId = Noeud.empty() ? -1 : 12;
    r.ArbogedCh = Noeud;
    r.Dialogues.ChoixAppli = [](TChoixAppliRestauration&) { return static_cast<int>(mrCancel); };
    return r;
  };
  struct Cas { std::string repertoire, noeud, message; } refus[] = {
      {"", "Racine\\Pieces", "Veuillez séléctionner le répertoire contenant les documents GED à restaurer"},
      {Chemin("ged"), "", "Veuillez séléctionner le plan de classement pour les documents GED"}};
  const std::string sansCompta = Archive("1D1", {"Notes.txt"});
  for (const Cas& c : refus) {
    SCOPED_TRACE(c.message);
    Messages.clear();
    TRestaurationDossier r = fenetre(true, c.repertoire, c.noeud);
    EXPECT_EQ(r.Executer(sansCompta), TRestaurationDossier::riGardee);
    EXPECT_EQ(Messages, std::vector<std::string>{c.message});
  }
  EXPECT_EQ(depots, 0);

  Ecrire("ged/5_facture.pdf", "%PDF");
  TRestaurationDossier reprise = fenetre(true, Chemin("ged"), "Racine\\Pieces");
  EXPECT_EQ(reprise.Executer(sansCompta), TRestaurationDossier::riEffectuee);
  EXPECT_EQ(depots, 1);
  EXPECT_TRUE(fs::exists(Chemin("ged/5_facture.pdf.LUE")));
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE"), std::vector<std::string>{"GED;70"});

  // Without the resumed transfer, the archive without accounting is refused before any document is filed.
  Ecrire("ged/6_releve.pdf", "%PDF");
  Messages.clear();
  TRestaurationDossier refusee = fenetre(false, Chemin("ged"), "Racine\\Pieces");
  EXPECT_EQ(refusee.Executer(sansCompta), TRestaurationDossier::riRefusee);
  EXPECT_EQ(depots, 1);
  TRestaurationDossier annulee = fenetre(false, Chemin("ged"), "Racine\\Pieces");
  EXPECT_EQ(annulee.Executer(Archive("1D1", {"D_COMPTA.MDB"})), TRestaurationDossier::riAnnulee);
  EXPECT_EQ(depots, 2);
  EXPECT_TRUE(fs::exists(Chemin("ged/6_releve.pdf.LUE")));
}

}  // namespace
