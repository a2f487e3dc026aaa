// The start-up configuration: the configuration file (plain, or "autoconfig.kel" with enciphered lines),
// the numbered environments, the address parameters, the folder functions, and what a run without an
// operator makes of a configuration that cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "ui/AideEnLigne.h"

using namespace kel;

namespace {

// Each test starts from emptied shared parameters and from a ProgrammeGED of 7. The settings these
// tests read into it give 0 or 2, so a 7 found after loading means the reading left the value
// alone.
class Parametrage : public TEspaceTest {
protected:
  Parametrage() {
    ViderParametrageCommun();
    ProgrammeGED() = 7;
  }
  // Builds the list as main() receives it, with the program name first, because the count handed
  // to Construire includes it. The pointers refer to the strings of the by-value parameter, which
  // stay alive until this function returns. A new call replaces the previous command line, so one
  // test can play several starts in a row.
  static void Lancer(std::vector<std::string> arguments) {
    std::vector<const char*> argv{"programme"};
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  }
  const TParametrageCommun& P() const { return ParametrageCommun(); }
};

TEST_F(Parametrage, ResoudreCheminRelatif) {
  const std::string prog = Chemin("prog");
  const std::string parent = std::filesystem::path(prog).parent_path().string();
  // A leading "." or ".." counts as relative only when it stands alone or is followed by a slash
  // or backslash, so ".Dossiers" and "..." come back as they are. With a program folder of
  // /t/prog, "../Dossiers" gives /t/Dossiers. Note that "." keeps a trailing slash while ".." has
  // none.
  const std::pair<std::string, std::string> cas[] = {
      {"", ""},
      {".", prog + "/"},
      {"./", prog + "/"},
      {".\\", prog + "/"},
      {"./Dossiers", prog + "/Dossiers"},
      {".\\Dossiers\\2024", prog + "/Dossiers/2024"},
      {"..", parent},
      {"..\\", parent},
      {"../Dossiers", parent + "/Dossiers"},
      {"/srv/kel/Dossiers", "/srv/kel/Dossiers"},
      {".Dossiers", ".Dossiers"},
      {"...", "..."},
  };
  // The input is added to the failure text, since the table's cases share this one check and could
  // not be told apart otherwise.
  for (const auto& [valeur, attendu] : cas) EXPECT_EQ(ResoudreCheminRelatif(valeur), attendu) << valeur;
}

TEST_F(Parametrage, FichierEnClairLuAvecSesRegles) {
  const std::string Chiffre = CryptageAES::Encrypter(PhraseConfiguration(), "RepEtat=/x");
  // The lines vary on purpose: key names in another letter case, CRLF line ends, blanks around
  // values, and keys with nothing after the equals sign. Each variation has its own expectation
  // below.
  const std::string fichier = Ecrire("conf/demo.kel",
                                     "repprogramme = ./\r\n"
                                     "RepCommun=" + Chemin("commun") + "  \r\n"
                                     "REPCOMPTA=../dossiers\r\n"
                                     "RepTemporaire=\r\n"
                                     "AdrSrvDonnees=\r\n"
                                     "ProgGED=Aucun\r\n"
                                     "Acces=entreprise\r\n"
                                     "Service=3\r\n"
                                     "QuibClientSqlBase=kelbase\r\n"
                                     "NomProduitEntreprise= Ledgora Client \r\n"
                                     "RepEtat=" + Chiffre + "\r\n");
  Lancer({"/FICHIERCONFIG=" + fichier});
  ChargerParametrageCommun();
  EXPECT_EQ(P().RepProgramme, Chemin("prog") + "/");
  EXPECT_EQ(P().RepCommun, Chemin("commun"));
  // "../dossiers" is taken from the program folder, not from the folder of the configuration file:
  // the parent of prog is the test space itself.
  EXPECT_EQ(P().RepCompta, Chemin("dossiers"));
  // Blank: the user's own folder under the temporary folder, never the folder every user shares.
  EXPECT_EQ(P().RepTemporaire, Chemin("tmp/kel-" + std::to_string(::getuid())));
  EXPECT_EQ(P().QuibClientSQLBase, "kelbase");
  EXPECT_EQ(P().AdrSrvDossiers, "");
  // "Aucun" is a recognised kind with the value 0. The fixture's 7 must be gone, which sets it
  // apart from an unknown kind.
  EXPECT_EQ(ProgrammeGED(), 0);
  EXPECT_TRUE(P().AccesEntreprise);
  EXPECT_EQ(P().TypeService, 3);
  EXPECT_EQ(P().NomProduitEntreprise, "Ledgora Client");
  // Only "autoconfig.kel" is deciphered.
  EXPECT_EQ(P().RepEtat, Chiffre);
  // Nothing is created or logged in file mode.
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers")));
  EXPECT_TRUE(CommunsSansServeur());
  // With the commons held in files, a named folder is one to create, while an empty setting names
  // nothing and must not reach the folder creation.
  EXPECT_TRUE(DossierACreer("/x"));
  EXPECT_FALSE(DossierACreer(""));
}

// The reading of the configuration ends with the program's helps made on the reference files of the programs
// folder (an existing help kept), and the main window's background picture shown.
TEST_F(Parametrage, AidesDuProgrammeEtImageDeFond) {
  Ecrire("prog/MRVAide.cor", "FormPlan=plan.htm\r\n");
  Ecrire("prog/MRVAide.ctx", "FormPlan.EditCode=Code du compte\r\n");
  const std::string fichier = Ecrire("conf/demo.kel", "RepProgramme=./\r\nImageFond=" + Chemin("fond.png") + "\r\n");
  // Records the pictures it is asked to show, so the test can check both the path and the number
  // of calls.
  struct TFenetre : IFenetrePrincipale {
    std::vector<std::string> Images;
    void AppliquerTitre(const std::string&) override {}
    void ChargerImageFond(const std::string& Fichier) override { Images.push_back(Fichier); }
  };
  auto fenetre = std::make_shared<TFenetre>();
  // The window has to be in place before the loading, because the picture is shown during it and
  // not when a window is set later.
  DefinirFenetrePrincipale(fenetre);
  Lancer({"/FICHIERCONFIG=" + fichier});
  ChargerParametrageCommun();
  ASSERT_NE(AideEnLigneProgramme(), nullptr);
  EXPECT_EQ(AideEnLigneProgramme()->Fichier(), Chemin("prog") + "/MRVAide.cor");
  ASSERT_NE(AideContextuelleProgramme(), nullptr);
  EXPECT_EQ(AideContextuelleProgramme()->Fichier(), Chemin("prog") + "/MRVAide.ctx");
  // Comparing the whole list also fails if the picture is shown twice in one loading.
  EXPECT_EQ(fenetre->Images, std::vector<std::string>{Chemin("fond.png")});
  // A help already made stays.
  const TAideEnLigne* avant = AideEnLigneProgramme();
  ChargerParametrageCommun();
  EXPECT_EQ(AideEnLigneProgramme(), avant);
  // The window and the helps are reached through functions outside the fixture, so they are taken
  // away here to keep them from the tests that follow.
  DefinirFenetrePrincipale(nullptr);
  DefinirAidesProgramme(nullptr, nullptr);
}

TEST_F(Parametrage, ValeursParticulieres) {
  // One case holds the lines of the file and the three values expected once it has been read.
  struct Cas {
    std::string Lignes;
    uint8_t Ged;
    int32_t Service;
    bool Acces;
  };
  const Cas cas[] = {
      {"ProgGED=\r\nService= 4\r\n", 2, 0, false},           // untrimmed service is no whole number
      {"ProgGED=docora\r\nService=x\r\nAcces=Cabinet\r\n", 2, 0, false},
      {"ProgGED=AUTRE\r\n", 7, 0, false},                     // unknown kind leaves it unchanged
  };
  for (const Cas& c : cas) {
    ViderParametrageCommun();
    // Set again for each case. Without it the third case would start from the 2 left by the
    // second, and its expected 7 could not show that the value was unchanged.
    ProgrammeGED() = 7;
    Lancer({"/FICHIERCONFIG=" + Ecrire("c.kel", c.Lignes)});
    ChargerParametrageCommun();
    EXPECT_EQ(ProgrammeGED(), c.Ged) << c.Lignes;
    EXPECT_EQ(P().TypeService, c.Service) << c.Lignes;
    EXPECT_EQ(P().AccesEntreprise, c.Acces) << c.Lignes;
  }
  // "ProgGED" absent counts as empty; the company edition's name absent or blank is the product's own.
  Lancer({"/FICHIERCONFIG=" + Ecrire("d.kel", "AdrSrvDonnees=srv:3306\r\nNomProduitEntreprise= \r\n")});
  ChargerParametrageCommun();
  EXPECT_EQ(ProgrammeGED(), 2);
  EXPECT_EQ(P().NomProduitEntreprise, "Ledgora Entreprise");
  // The one address given serves for the dossiers too, and as it is not empty the commons count as
  // held on a server.
  EXPECT_EQ(P().AdrSrvDossiers, "srv:3306");
  EXPECT_FALSE(CommunsSansServeur());
}

TEST_F(Parametrage, AutoconfigDechiffreSesLignesEtEntreDansLesParametres) {
  const std::string phrase = PhraseConfiguration();
  // Each line is enciphered on its own, so plain, enciphered and unreadable lines can stand in one
  // file, and a line that fails does not stop the reading of those after it.
  Ecrire("prog/autoconfig.kel",
         CryptageAES::Encrypter(phrase, "RepCommun=/srv/commun") + "\r\n" +
             "RepCompta=/srv/dossiers\r\n" +                          // plain line, kept
             CryptageAES::Encrypter(phrase, "RepEtat=") + "\r\n" +    // no value once deciphered: kept as read
             "RepPaie=#garbled#\r\n" +                                // cannot be deciphered: kept as read
             CryptageAES::Encrypter(phrase, "AdrSrvDonnees=srv:3306") + "\r\n");
  // No file is named on the command line: the loading has to find autoconfig.kel in the program
  // folder by itself.
  Lancer({});
  ChargerParametrageCommun();
  // The path found is recorded as if it had been given at the start, so code that asks for the
  // parameter later gets the file really used.
  EXPECT_EQ(KELParametre::Lire("/FICHIERCONFIG="), Chemin("prog/autoconfig.kel"));
  EXPECT_EQ(P().RepCommun, "/srv/commun");
  EXPECT_EQ(P().RepCompta, "/srv/dossiers");
  // This line stays in its enciphered form, so no RepEtat setting is read from it and the folder
  // remains empty.
  EXPECT_EQ(P().RepEtat, "");
  EXPECT_EQ(P().RepPaie, "#garbled#");
  EXPECT_EQ(P().AdrSrvDonnees, "srv:3306");
}

TEST_F(Parametrage, ParametresDeLAdresseDuServiceComptable) {
  // One value comes from the address and the other from the command line. Loading must carry each
  // to the other side: cnx becomes the parameter "/CNX=", and UUID joins the address after "&",
  // since a "?" is already there.
  Lancer({"/FICHIERCONFIG=" + Ecrire("a.kel", "AdrSrvDonnees=https://compta.example/api?cnx=abc\r\n"),
          "/UUID=u"});
  ChargerParametrageCommun();
  EXPECT_EQ(KELParametre::Lire("/CNX="), "abc");
  EXPECT_EQ(P().AdrSrvDonnees, "https://compta.example/api?cnx=abc&UUID=u");
  EXPECT_EQ(P().AdrSrvDossiers, P().AdrSrvDonnees);

  // The other way round: the command line's values go into the address; TRACER from the address turns
  // tracing on.
  ViderParametrageCommun();
  Lancer({"/FICHIERCONFIG=" + Ecrire("b.kel", "AdrSrvDonnees=https://compta.example/api?TRACER=1\r\n"), "/CNX=z"});
  // Logging is switched off first, so that finding it active afterwards can be put down to the
  // TRACER in the address.
  KELLog::Desactiver();
  ChargerParametrageCommun();
  EXPECT_EQ(P().AdrSrvDonnees, "https://compta.example/api?TRACER=1?cnx=z");
  EXPECT_TRUE(KELParametre::Existe("/TRACER1"));
  EXPECT_TRUE(KELLog::EstActive());
}

// "/TRACER" on the command line marks a server address for logging; commons held in files (an empty
// address) must stay so, or the address would be taken for a MySQL server's.
TEST_F(Parametrage, TracerNeMarqueQueLAdresseDUnServeur) {
  // The mark is joined with "?" when the address has no parameters yet and with "&" when it has
  // some. The empty address gets neither.
  const std::pair<std::string, std::string> cas[] = {
      {"", ""},
      {"srv:3306", "srv:3306?LOG=1"},
      {"https://compta.example/api?cnx=abc", "https://compta.example/api?cnx=abc&LOG=1"},
  };
  for (const auto& [adresse, attendue] : cas) {
    SCOPED_TRACE(adresse);
    ViderParametrageCommun();
    Lancer({"/FICHIERCONFIG=" + Ecrire("t.kel", "AdrSrvDonnees=" + adresse + "\r\n"), "/TRACER"});
    ChargerParametrageCommun();
    // Logging is switched off after each loading and before the checks, so that tracing does not
    // carry over into the next case or the next test.
    KELLog::Desactiver();
    EXPECT_EQ(P().AdrSrvDonnees, attendue);
    // Checked after the marking, because an empty address is what says that the commons are in
    // files: "?LOG=1" alone would already change the answer.
    EXPECT_EQ(CommunsSansServeur(), attendue.empty());
  }
}

TEST_F(Parametrage, ConfigurationIntrouvableOuIllisibleDonneCodeSortie1) {
  Lancer({"/FICHIERCONFIG=" + Chemin("absent.kel")});
  // This variant gives back an exit code and a message where ChargerParametrageCommun raises. The
  // message is a fixed opening followed by the text of the loading error, and it is written to the
  // report as well.
  TResultatConfiguration r = ChargerParametrageCommunSansOperateur();
  EXPECT_EQ(r.CodeSortie, 1);
  EXPECT_EQ(r.Message, "Chargement de la configuration impossible : ChargerParametrageCommun : Impossible d'ouvrir "
                       "le fichier \"" + Chemin("absent.kel") + "\" (fichier introuvable) !");
  EXPECT_NE(Rapport().find(r.Message), std::string::npos);

  // No file and no environment recorded: the missing environment's error.
  Lancer({});
  r = ChargerParametrageCommunSansOperateur();
  EXPECT_EQ(r.CodeSortie, 1);
  // "-1" is the number shown when the command line names no environment and no default one is
  // recorded.
  EXPECT_EQ(r.Message, "Chargement de la configuration impossible : L'environnement \"-1\" demandé n'existe pas !");
  EXPECT_TRUE(Messages.empty());  // no dialog

  // Permission bits do not stop root, so the file below would be read after all. The skip stands
  // here, after the cases that do not depend on the user, so that those still run as root.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string illisible = Ecrire("illisible.kel", "RepCommun=/x\r\n");
  ::chmod(illisible.c_str(), 0);
  Lancer({"/FICHIERCONFIG=" + illisible});
  r = ChargerParametrageCommunSansOperateur();
  EXPECT_EQ(r.CodeSortie, 1);
  EXPECT_NE(r.Message.find("accès refusé"), std::string::npos);
}

TEST_F(Parametrage, EnvironnementNumeroteCreeLesDossiersDesCommunsEnFichiers) {
  TKELEnvironnement env;
  env.Numero = "2";
  env.Libelle = "Production";
  env.WinCommun = Chemin("env/commun");
  env.WinLedra = Chemin("env/dossiers");
  env.WinProgramme = Chemin("env/prog");
  env.VedOvavo = Chemin("env/etats");
  TEnvironnementKEL::GetInstance().AffecterEnvironnementBDR(env, true);
  // The same record is filled further for number 5, so the fields not set again keep the values of
  // number 2. The folder of the commons is changed because its absence is checked later.
  env.Numero = "5";
  env.Libelle = "Serveur";
  env.SrvSQLCommuns = "srv:3306";
  env.WinCommun = Chemin("env5/commun");
  TEnvironnementKEL::GetInstance().AffecterEnvironnementBDR(env, true);

  Lancer({"/CONFIG:2"});
  ChargerParametrageCommun();
  EXPECT_EQ(P().LibelleEnvironnement, "Production");
  // The last environment started with is the default one.
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires", "WinCommun"),
            Chemin("env/commun"));
  EXPECT_EQ(P().RepProgramme, Chemin("env/prog"));
  EXPECT_EQ(P().RepTemporaire, Chemin("tmp/kel-" + std::to_string(::getuid())));
  EXPECT_EQ(P().AdrSrvDonnees, "");
  // An empty server address means commons in files, and then the folders named by the environment
  // are created during the loading.
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("env/commun")));
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("env/dossiers")));
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("env/etats")));

  // The default environment, here with its commons on a server: nothing is created.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires", "Libelle", "serveur");
  ViderParametrageCommun();
  Lancer({});
  ChargerParametrageCommun();
  EXPECT_EQ(P().AdrSrvDonnees, "srv:3306");
  EXPECT_EQ(P().AdrSrvDossiers, "srv:3306");
  // This folder belongs to number 5 alone. The folders made earlier for number 2 would prove
  // nothing, as they already exist.
  EXPECT_FALSE(std::filesystem::exists(Chemin("env5/commun")));

  // A number that is not recorded.
  Lancer({"/CONFIG:7"});
  try {
    ChargerParametrageCommun();
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "L'environnement \"7\" demandé n'existe pas !");
  }
}

TEST_F(Parametrage, EnvironnementIncompletSousMSIXTermineLeProcessus) {
  TKELEnvironnement env;
  env.Numero = "1";
  // The folder of the commons is the one setting given, which leaves the environment incomplete.
  // Together with the MSIX value set below, this ends the process instead of raising an ordinary
  // error.
  env.WinCommun = Chemin("commun");
  TEnvironnementKEL::GetInstance().AffecterEnvironnementBDR(env, true);
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX", "OUI");
  Lancer({"/CONFIG:1"});
  try {
    ChargerParametrageCommun();
    FAIL();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    // The operator sees the text once, and it is the same as the one the exception carries.
    EXPECT_EQ(Messages, std::vector<std::string>{e.Message()});
    // 81 is a length in bytes: the sentence has 78 characters, its "è" takes two bytes in UTF-8,
    // and the CR LF adds two more.
    EXPECT_EQ(e.Message().substr(0, 81),
              "Le lancement du programme est impossible car la configuration est incomplète !\r\n");
  }
  // The command line and the settings have not changed, so the same failure occurs again. Here it
  // comes back as a code and no exception leaves the call.
  EXPECT_EQ(ChargerParametrageCommunSansOperateur().CodeSortie, 1);
}

TEST_F(Parametrage, DossiersDerivesDesReglages) {
  ParametrageCommun().RepProgramme = Chemin("prog");
  ParametrageCommun().RepCommun = Chemin("commun");
  // The sources are tried from weakest to strongest: the commons folder, then a Base folder beside
  // the program once it exists, then "/REPBASE=", which wins over both without its folder having
  // to exist.
  EXPECT_EQ(RepertoireBase(), Chemin("commun") + "/Base");
  std::filesystem::create_directories(Chemin("prog/Base"));
  EXPECT_EQ(RepertoireBase(), Chemin("prog") + "/Base");
  Lancer({"/REPBASE=/srv/base"});
  EXPECT_EQ(RepertoireBase(), "/srv/base");

  EXPECT_EQ(FichierAutoConfig(), Chemin("prog") + "/autoconfig.kel");
  EXPECT_FALSE(ConfigurationRegistreExiste());
  // The label alone is enough for a configuration to count as recorded.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires", "Libelle", "Cabinet");
  EXPECT_TRUE(ConfigurationRegistreExiste());

  AppliEnCours() = {aImmo};
  try {
    RepertoireAppDataUtilisateur(true);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Stockage \"AppData\\Roaming\" non autorisé pour cette application !");
  }
  AppliEnCours() = {aPaie};
  EXPECT_EQ(RepertoireAppDataUtilisateur(false), Chemin("donnees") + "/PRAXOVA/Paylora");
  AppliEnCours() = {aPaie, aCompta};
  // With both applications present, the folder is that of aCompta. The argument true also creates
  // it, whereas the call with false above is checked for its path alone.
  EXPECT_EQ(RepertoireAppDataUtilisateur(true), Chemin("donnees") + "/PRAXOVA/Ledgora");
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("donnees") + "/PRAXOVA/Ledgora"));
}

}  // namespace
