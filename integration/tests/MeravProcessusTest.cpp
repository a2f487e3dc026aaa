// The batch program run as a process, as a scheduler runs it, on a firm installed on file commons (the Jet
// engine over store files): the sample dossier of examples/ integrated in one-file mode, a folder recovery
// with and without clearing the accounting first, a folder recovery of every sample of examples/ (fixed
// assets, third parties, recipients) and of the lines one step hands to the next, the third parties and
// fixed-asset files in one-file mode, every early exit with its report lines and exit code, and a report
// path holding blanks and accents. What is checked is what a person or a script sees: the run
// report, the exit code, and the dossier's files once the program has ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/file.h>
#include <climits>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <thread>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dossier/ConnexionUtilisateur.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/FichierIN.h"
#include "foundation/KELSysteme.h"
#include "foundation/PagesCode.h"
#include "integration/U_Merav.h"
#include "integration/U_RapportTraitement.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/tests/MeravProcessusOutils.h"
#include "foundation/tests/ZipAbimeTest.h"
#include "structures/U_InstallationCabinet.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The repository (the parent of its structures folder).
const fs::path kSources = RepertoireStructuresSources().parent_path();

// Firm "1" with dossier "DEMO" (exercise 2024).
TOptionsInstallationCabinet OptionsInstallation() {
  TOptionsInstallationCabinet options;
  options.RepertoireStructures = (kSources / "structures").string();
  options.CodeDossier = "DEMO";
  options.RaisonSocialeDossier = "Boulangerie Démo";
  return options;
}

// The switches of a run on the installation whose configuration file and source folder are given, then Autres.
std::vector<std::string> ArgumentsInstallation(const std::string& Configuration, const std::string& Source,
                                               const std::vector<std::string>& Autres) {
  std::vector<std::string> a = {"/FICHIERCONFIG=" + Configuration, "/CABINET=1", "/DOSSIER=DEMO", "/REP=" + Source};
  a.insert(a.end(), Autres.begin(), Autres.end());
  return a;
}

// Several cases start from the sample file of examples/ integrated in one-file mode into a fresh
// installation, a run of seconds. So the program makes that state once, by the same run in a workspace of
// its own outside every case's (its home, configuration and data folders and its temporary folder in the
// environment of the run, as a case's are), and each such case copies that workspace over its own; the
// run's exit code and output are kept for each case to check. The folder goes when the program ends.
struct TExempleIntegre {
  fs::path Espace;
  std::string Sortie;
  int Code = -1;
};

const TExempleIntegre& ExempleIntegre() {
  static const TRepertoireModeles repertoire("kel_exemple_");
  static const TExempleIntegre exemple = [] {
    TExempleIntegre e{repertoire.Racine / "espace", (repertoire.Racine / "sortie.txt").string()};
    const auto ici = [&](const std::string& Relatif) { return (e.Espace / Relatif).string(); };
    for (const char* dossier : {"tmp", "prog", "in"}) fs::create_directories(e.Espace / dossier);
    TEnvironnementGarde environnement{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KEL_REGISTRE_MACHINE", "TMPDIR"};
    ::setenv("HOME", ici("home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", ici("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", ici("donnees").c_str(), 1);
    ::setenv("KEL_REGISTRE_MACHINE", ici("machine.ini").c_str(), 1);
    ::setenv("TMPDIR", ici("tmp").c_str(), 1);
    const std::string configuration = InstallerCabinetCopie(ici(""), OptionsInstallation());
    fs::copy_file(kSources / "examples" / "1DEMOin", ici("in/1DEMOin"));
    e.Code = LancerProcessus(
        KEL_MERAV, ArgumentsInstallation(configuration, ici("in"), {"/TYPEMET=F", "/FICHIER=" + ici("in/1DEMOin")}),
        e.Sortie);
    return e;
  }();
  return exemple;
}

class TMeravProcessus : public TEspaceTest {
protected:
  // Firm "1" with dossier "DEMO" (exercise 2024) installed under the workspace's folder Racine, with an
  // empty source folder "in" beside it.
  void Installer(const std::string& Racine = "") {
    FRacine = Racine;
    FConfiguration = InstallerCabinetCopie(Ici(""), OptionsInstallation());
    fs::create_directories(Ici("in"));
  }
  // The installation at the workspace's root after the sample file "in/1DEMOin" was integrated in one-file
  // mode (ExempleIntegre); the exit code of that run.
  int InstallerAvecExemple() {
    const TExempleIntegre& exemple = ExempleIntegre();
    FRacine.clear();
    fs::copy(exemple.Espace, Chemin(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The run's report and error log name the files of the workspace it ran in: they name this one's, as
    // after a run here (no store holds a path).
    for (const std::string& journal :
         {std::string("in/1DEMORapport.log"), "tmp/kel-" + std::to_string(::getuid()) + "/erreurs_merav.rpt"}) {
      if (!fs::exists(exemple.Espace / journal)) continue;
      std::string texte = LireFichier((exemple.Espace / journal).string());
      const std::string modele = (exemple.Espace / "").string(), ici = Ici("");
      for (size_t i = texte.find(modele); i != std::string::npos; i = texte.find(modele, i + ici.size()))
        texte.replace(i, modele.size(), ici);
      Ecrire(journal, texte);
    }
    FConfiguration = EcrireConfigurationCabinet(Ici(""), OptionsInstallation());
    EXPECT_NE(exemple.Code, CodeSanitizer) << LireFichier(exemple.Sortie);
    return exemple.Code;
  }
  // A path inside the current installation.
  std::string Ici(const std::string& Relatif) const {
    return Chemin(FRacine.empty() ? Relatif : FRacine + "/" + Relatif);
  }

  // The switches of a run on the installation (configuration, firm, dossier, source folder), then Autres.
  std::vector<std::string> Arguments(const std::vector<std::string>& Autres = {}) const {
    return ArgumentsInstallation(FConfiguration, Ici("in"), Autres);
  }
  int Lancer(const std::vector<std::string>& Arguments) {
    const int code = LancerProcessus(KEL_MERAV, Arguments, Chemin("sortie.txt"));
    EXPECT_NE(code, CodeSanitizer) << LireFichier(Chemin("sortie.txt"));
    return code;
  }
  // The report's entries; the default report of the installation unless a path is given.
  std::vector<std::string> Rapport(const std::string& Fichier = "") const {
    return EntreesRapport(LireFichier(Fichier.empty() ? Ici("in/1DEMORapport.log") : Fichier));
  }
  std::vector<std::string> Dossier(const std::string& Requete) const {
    return LignesFichier(Ici("dossiers/1DEMO/D_COMPTA.MDB"), Requete);
  }

  // Every report of a run ends with the closing line and the duration.
  static void VerifierFin(const std::vector<std::string>& Entrees) {
    ASSERT_GE(Entrees.size(), 2u) << Joindre(Entrees);
    EXPECT_EQ(Entrees[Entrees.size() - 2], "Fin du traitement");
    EXPECT_TRUE(TExpressionReguliere(R"(Durée totale: \d\d:\d\d:\d\d)").Correspond(Entrees.back())) << Entrees.back();
  }

  std::string FRacine;
  std::string FConfiguration;
};

// The run is the program's one of the sample into a fresh installation (ExempleIntegre), which this case
// checks whole: its exit code, its report, the dossier and the folders it leaves.
TEST_F(TMeravProcessus, FichierUniqueDeLExempleIntegreSurCommunsFichiers) {
  EXPECT_EQ(InstallerAvecExemple(), 0);
  const std::string fichier = Ici("in/1DEMOin");

  const std::vector<std::string> rapport = Rapport();
  ASSERT_GE(rapport.size(), 6u) << Joindre(rapport);
  EXPECT_EQ(std::vector<std::string>(rapport.begin(), rapport.begin() + 5),
            (std::vector<std::string>{"", "Activation des logs du programme merav", "",
                                      "Début du traitement pour le dossier \"DEMO\" du cabinet \"1\"",
                                      "Récupération du IN (fichier " + fichier + ")"}));
  // The importer's summary is copied with the error prefix; the one faulty record is a line of it.
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Compte rendu d'importation")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - ligne 840: 'X' n'est pas une valeur booléenne correcte"))
      << Joindre(rapport);
  VerifierFin(rapport);

  // Everything else of the file is in the dossier, the balance rebuilt from it.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"380"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"952"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECHEANCE"), std::vector<std::string>{"192"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"192"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM TIERS"), std::vector<std::string>{"11"});
  EXPECT_EQ(Dossier("SELECT ROUND(SUM(BAL_DEB_N), 2), ROUND(SUM(BAL_CRE_N), 2) FROM BALANCE"),
            std::vector<std::string>{"349272.5|349272.5"});
  // A refused line renames the integrated file.
  EXPECT_TRUE(fs::exists(fichier + ".ERR"));

  // The run closed everything: no session row, no temporary copy (its slot's lock file may stay), no store
  // left with its log files.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM UTILISATEUR"), std::vector<std::string>{"0"});
  for (const char* dossier : {"tmp", "commun", "dossiers/1DEMO"})
    for (const fs::directory_entry& f : fs::directory_iterator(Ici(dossier))) {
      const std::string nom = f.path().filename().string();
      EXPECT_FALSE((nom.rfind("TEMP(", 0) == 0 && !nom.ends_with(".lck")) || nom.ends_with("-wal") ||
                   nom.ends_with("-shm"))
          << f.path();
    }
}

TEST_F(TMeravProcessus, RapportDansUnCheminAvecBlancsEtAccents) {
  Installer();
  EcrireFichierIN(Ici("in/1DEMOin"), 2);
  fs::create_directories(Chemin("rapports d'été"));
  const std::string rapport = Chemin("rapports d'été/Intégration du 1DEMO.log");

  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin"), "/FICHIER_LOG=" + rapport})), 0);

  const std::vector<std::string> entrees = Rapport(rapport);
  EXPECT_TRUE(Contient(entrees, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")")) << Joindre(entrees);
  VerifierFin(entrees);
  EXPECT_FALSE(fs::exists(Ici("in/1DEMORapport.log")));
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
}

// A configuration that names no temporary folder: the run's own files (its error report, the temporary base
// and its lock) go to the user's own folder "kel-<uid>" under $TMPDIR, 0700, the files 0600, and nothing of
// the run lies in $TMPDIR itself, which every user of the machine shares; the temporary base and its lock
// are gone once the run has ended; with $XDG_STATE_HOME set, the error report goes to "kel" there.
TEST_F(TMeravProcessus, FichiersDuProgrammeDansLeDossierDeLUtilisateur) {
  Installer();
  std::string configuration = LireFichier(FConfiguration);
  const size_t debut = configuration.find("RepTemporaire=");
  ASSERT_NE(debut, std::string::npos);
  configuration.erase(debut, configuration.find("\r\n", debut) + 2 - debut);
  Ecrire(fs::relative(FConfiguration, Chemin("")).string(), configuration);
  EcrireFichierIN(Ici("in/1DEMOin"), 2);
  const auto droits = [](const fs::path& Chemin) {
    return static_cast<unsigned>(fs::symlink_status(Chemin).permissions() & fs::perms::all);
  };
  const std::string prive = "kel-" + std::to_string(::getuid());
  for (const bool etat : {false, true}) {
    SCOPED_TRACE(etat ? "XDG_STATE_HOME" : "TMPDIR");
    if (etat) ::setenv("XDG_STATE_HOME", Chemin("etat").c_str(), 1);
    fs::remove_all(Chemin("tmp"));
    fs::create_directories(Chemin("tmp"));
    EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")})), 0) << Joindre(Rapport());
    std::vector<std::string> partages, temporaires;
    for (const auto& entree : fs::directory_iterator(Chemin("tmp"))) partages.push_back(entree.path().filename().string());
    EXPECT_EQ(partages, std::vector<std::string>{prive});
    EXPECT_EQ(droits(Chemin("tmp/" + prive)), 0700u);
    for (const auto& entree : fs::directory_iterator(Chemin("tmp/" + prive))) {
      temporaires.push_back(entree.path().filename().string());
      if (entree.is_regular_file()) EXPECT_EQ(droits(entree.path()), 0600u) << entree.path();
    }
    // The temporary base and its lock go with the run; the error report stays where the run's state is kept.
    EXPECT_EQ(temporaires, etat ? std::vector<std::string>{} : std::vector<std::string>{"erreurs_merav.rpt"});
    const std::string rapport = etat ? Chemin("etat/kel/erreurs_merav.rpt") : Chemin("tmp/" + prive + "/erreurs_merav.rpt");
    EXPECT_TRUE(fs::exists(rapport)) << Joindre(temporaires);
    EXPECT_EQ(droits(rapport), 0600u);
    if (etat) EXPECT_EQ(droits(Chemin("etat/kel")), 0700u);
  }
  ::unsetenv("XDG_STATE_HOME");
}

TEST_F(TMeravProcessus, RecuperationDuRepertoireEtRAZCOMPTA) {
  Installer();
  // Each run integrates a fresh file and writes a report of its own.
  const auto recuperer = [&](int Ventes, const std::vector<std::string>& Autres) {
    EcrireFichierIN(Ici("in/1DEMOin"), Ventes);
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(Arguments(Autres)), 0);
    return Rapport();
  };
  const std::string suppressionCompta = "Suppression des informations comptables du dossier.";
  const std::string suppressionRevision = "Suppression des informations de révision du dossier.";

  std::vector<std::string> rapport = recuperer(2, {});
  EXPECT_TRUE(Contient(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "Copie des fichiers du répertoire " + Ici("in"))) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});

  // Only "O" in upper case clears: the second file adds to the first.
  rapport = recuperer(3, {"/RAZCOMPTA=o"});
  EXPECT_FALSE(Contient(rapport, suppressionCompta)) << Joindre(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"5"});

  // The accounting and revision files are deleted before the recovery: only the last file's entries remain.
  rapport = recuperer(1, {"/RAZCOMPTA=O"});
  const auto position = [&](const std::string& Texte) { return std::find(rapport.begin(), rapport.end(), Texte); };
  EXPECT_NE(position(suppressionCompta), rapport.end()) << Joindre(rapport);
  EXPECT_NE(position(suppressionRevision), rapport.end()) << Joindre(rapport);
  EXPECT_LT(position(suppressionRevision), position("Récupération du IN (fichier " + Ici("in/1DEMOin") + ")"));
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECHEANCE"), std::vector<std::string>{"1"});
}

// A folder recovery names each file of its folder it leaves, and why: a second IN file whose name differs by letter
// case alone (neither imported nor copied over the imported file's copy), and the dossier's backup, which only a
// run of that file restores.
TEST_F(TMeravProcessus, RecuperationDuRepertoireNommeLesFichiersLaisses) {
  Installer();
  // Written under another name first: the writer, as every reader, finds a file without regard to letter case.
  EcrireFichierIN(Ici("in/second"), 3);
  EcrireFichierIN(Ici("in/1DEMOin"), 2);
  fs::rename(Ici("in/second"), Ici("in/1DEMOIN"));
  fs::copy_file(kSources / "examples" / "1DEMO.VRS", Ici("in/1DEMO.VRS"));
  EXPECT_EQ(Lancer(Arguments()), 0);
  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(Contient(rapport, "AVERTISSEMENT - Le fichier \"" + Ici("in/1DEMOIN") + "\" n'est pas importé : son nom "
                                "ne diffère que par la casse de celui du fichier \"" + Ici("in/1DEMOin") +
                                "\", que la récupération importe à sa place."))
      << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "AVERTISSEMENT - La sauvegarde \"" + Ici("in/1DEMO.VRS") + "\" n'est pas restaurée : la "
                                "récupération du répertoire ne restaure aucune sauvegarde ; un traitement de ce seul "
                                "fichier la restaure (/TYPEMET= et /FICHIER=)."))
      << Joindre(rapport);
  EXPECT_FALSE(Contient(rapport, "    - Fichier 1DEMOIN dans le répertoire " + Ici("dossiers/1DEMO") + "/"))
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(LireFichier(Ici("dossiers/1DEMO/1DEMOin")), LireFichier(Ici("in/1DEMOin")));
  EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/1DEMOIN")));

  // An IN file refused whole (behind a UTF-8 mark) is not imported either: the dossier folder keeps the copy of the
  // IN file last imported.
  const std::string importe = LireFichier(Ici("dossiers/1DEMO/1DEMOin"));
  fs::remove(Ici("in/1DEMOIN"));
  fs::remove(Ici("in/1DEMORapport.log"));
  Ecrire(fs::relative(Ici("in/1DEMOin"), Chemin("")).string(), "\xEF\xBB\xBF" + importe);
  EXPECT_EQ(Lancer(Arguments()), 1);
  const std::vector<std::string> refus = Rapport();
  EXPECT_TRUE(Contient(refus, "    - Fichier 1DEMOin non copié dans le répertoire " + Ici("dossiers/1DEMO") +
                                  "/ : il n'a pas été importé"))
      << Joindre(refus);
  EXPECT_EQ(LireFichier(Ici("dossiers/1DEMO/1DEMOin")), importe);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
}

// An IN file whose dossier record names another dossier of the firm than the run's: the file goes into that
// dossier, created for it when the firm lacks it, and the report says where it went, besides the run's first line
// naming the run's dossier. The run's dossier is left as it was.
TEST_F(TMeravProcessus, FichierDUnAutreDossierImporteDansCeDossier) {
  Installer();
  for (const bool existe : {false, true}) {
    SCOPED_TRACE(existe ? "dossier existant" : "dossier créé");
    {
      TEcrivainIN fichier(Ici("in/1DEMOin"), false);
      fichier.EcrireLigne(Enreg(lit6, {{"IND_NUM", std::string("AUTRE")}, {"IND_DOS_CODE", std::string("AUTRE")},
                                       {"IND_CAB", std::string("1")}, {"IND_DEX", EncodeDate(2024, 1, 1)},
                                       {"IND_FEX", EncodeDate(2024, 12, 31)}}));
      fichier.EcrireLigne(Enreg(lit7, {{"INJ_NUM", std::string("VT")}, {"INJ_NOM", std::string("Ventes")},
                                       {"INJ_NAT", std::string("2")}}));
      fichier.EcrireLigne("1");
      fichier.EcrireLigne(LigneEcritureIN("VT", 3, "G411000", 12000, 0));
      fichier.EcrireLigne(LigneEcritureIN("VT", 3, "G706000", 12000, 1));
      fichier.EcrireLigne("3");
      fichier.Fermer();
    }
    fs::remove(Ici("in/1DEMORapport.log"));
    Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")}));
    const std::vector<std::string> rapport = Rapport();
    const std::string ligne =
        existe ? "AVERTISSEMENT - Le fichier désigne le dossier \"AUTRE\" du cabinet \"1\" : il y a été importé, et non "
                 "dans le dossier \"DEMO\" du traitement."
               : "AVERTISSEMENT - Le fichier désigne le dossier \"AUTRE\" : ce dossier a été créé pour le cabinet \"1\" "
                 "et le fichier y a été importé, et non dans le dossier \"DEMO\" du traitement.";
    EXPECT_EQ(std::count(rapport.begin(), rapport.end(), ligne), 1) << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(LignesFichier(Ici("commun/C_COMMUN.MDB"), "SELECT COUNT(*) FROM DOSSIER WHERE DOS_CODE = 'AUTRE'"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(LignesFichier(Ici("dossiers/1AUTRE/D_COMPTA.MDB"), "SELECT COUNT(*) FROM ECRITURE"),
              std::vector<std::string>{existe ? "2" : "1"});
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
  }
}

// The entries from the one equal to Debut up to, not including, the one equal to Fin; empty when either is
// missing or out of order.
std::vector<std::string> Entre(const std::vector<std::string>& Entrees, const std::string& Debut,
                               const std::string& Fin) {
  const auto debut = std::find(Entrees.begin(), Entrees.end(), Debut);
  const auto fin = std::find(debut, Entrees.end(), Fin);
  if (debut == Entrees.end() || fin == Entrees.end()) return {};
  return std::vector<std::string>(debut, fin);
}

// The routine case at a firm: the same sample integrated again into the dossier that already holds it. The
// run ends as the first did; the entries are added again, the accounts, collective accounts and third
// parties updated in place.
TEST_F(TMeravProcessus, FichierUniqueDeLExempleIntegreDeuxFois) {
  // The first integration is the program's (InstallerAvecExemple), the second this case's.
  EXPECT_EQ(InstallerAvecExemple(), 0);
  const std::string fichier = Ici("in/1DEMOin");
  std::vector<std::string> comptes;
  for (int passage = 1; passage <= 2; ++passage) {
    SCOPED_TRACE(passage);
    if (passage == 2) {
      fs::remove(fichier + ".ERR");
      fs::copy_file(kSources / "examples" / "1DEMOin", fichier, fs::copy_options::overwrite_existing);
      EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), 0);
    }
    const std::vector<std::string> rapport = Rapport();
    EXPECT_EQ(Joindre(rapport).find("Import interrompu"), std::string::npos) << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, "* ERREUR    - ligne 840: 'X' n'est pas une valeur booléenne correcte"))
        << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(380 * passage)});
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM TIERS"), std::vector<std::string>{"11"});
    if (passage == 1) comptes = Dossier("SELECT CPT_CODE, CPT_COL FROM COMPTE ORDER BY CPT_CODE");
  }
  EXPECT_EQ(Dossier("SELECT CPT_CODE, CPT_COL FROM COMPTE ORDER BY CPT_CODE"), comptes);
}

// The generic interface samples of examples/, each run with its interface in place after the IN file, as
// the demo runs them: the till entries (one faulty line reported, the rest imported), last year's balance
// (archived balances only); a dossier without interface refuses the file with exit code 1.
TEST_F(TMeravProcessus, InterfacesGeneriquesDesExemples) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const auto definir = [this](const std::string& Script) {
    std::ifstream flux(kSources / "examples" / Script, std::ios::binary);
    std::stringstream texte;
    texte << flux.rdbuf();
    sqlite3* base = nullptr;
    ASSERT_EQ(sqlite3_open(Ici("dossiers/1DEMO/D_COMPTA.MDB").c_str(), &base), SQLITE_OK);
    char* erreur = nullptr;
    EXPECT_EQ(sqlite3_exec(base, texte.str().c_str(), nullptr, nullptr, &erreur), SQLITE_OK) << (erreur ? erreur : "");
    sqlite3_free(erreur);
    sqlite3_close(base);
  };
  const auto lancer = [this](const std::string& Exemple) {
    const std::string fichier = Ici("in/") + Exemple;
    fs::copy_file(kSources / "examples" / Exemple, fichier, fs::copy_options::overwrite_existing);
    return Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier, "/FICHIER_LOG=" + Ici("in/generique.log")}));
  };

  definir("INTERFACE_CAISSE.sql");
  EXPECT_EQ(lancer("CAISSE2024.csv"), 0);
  std::vector<std::string> rapport = Rapport(Ici("in/generique.log"));
  EXPECT_TRUE(Contient(rapport, "Récupération du .csv (fichier " + Ici("in/CAISSE2024.csv") + ").")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "Réponse sans opérateur : Oui")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Ligne N° 46 - Erreur : \"1O,00\" n'est pas une valeur valable pour un "
                                "crédit."))
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*), SUM(JNL_CODE = 'VT') FROM ECRITURE"), std::vector<std::string>{"411|151"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = '530000'"), std::vector<std::string>{"31"});
  EXPECT_EQ(Dossier("SELECT ROUND(SUM(BAL_DEB_N) - SUM(BAL_CRE_N), 2) FROM BALANCE"), std::vector<std::string>{"0.0"});

  definir("INTERFACE_BALANCE.sql");
  EXPECT_EQ(lancer("BALANCE2023.csv"), 0);
  rapport = Rapport(Ici("in/generique.log"));
  EXPECT_TRUE(Contient(rapport, "Récupération du .csv (fichier " + Ici("in/BALANCE2023.csv") + ").")) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*), MIN(ARC_ANNEE), MAX(ARC_MOIS) FROM ARCHIVAGE"),
            std::vector<std::string>{"13|2023|12"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE IN ('215400', '120000')"), std::vector<std::string>{"2"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"411"});  // no opening entry

  definir("INTERFACE_BALANCE.sql");
  Dossier("DELETE FROM INTERFACE");
  EXPECT_EQ(lancer("CAISSE2024.csv"), 1);
  rapport = Rapport(Ici("in/generique.log"));
  EXPECT_TRUE(Contient(rapport, "Vous devez d'abord paramétrer une interface avant d'effectuer cette opération"))
      << Joindre(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"411"});
}

// The sample cash book cut in its last line (the file ends inside the line, without its line end): that line
// is named in the report as cut, and is not converted with the fields it lost; exit code 1.
TEST_F(TMeravProcessus, LivreDeCaisseCoupeDansSaDerniereLigne) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  std::ifstream script(kSources / "examples" / "INTERFACE_CAISSE.sql", std::ios::binary);
  std::stringstream texte;
  texte << script.rdbuf();
  ExecuterSurFichier(Ici("dossiers/1DEMO/D_COMPTA.MDB"), texte.str());
  std::string caisse = LireFichier((kSources / "examples" / "CAISSE2024.csv").string());
  const size_t lignes = static_cast<size_t>(std::count(caisse.begin(), caisse.end(), '\n'));
  // The last line loses its credit and its line end.
  caisse.erase(caisse.rfind(';'));
  const std::string fichier = Ici("in/CAISSE2024.csv");
  Ecrire("in/CAISSE2024.csv", caisse);
  // A file that came short: the run did not do its job.
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier, "/FICHIER_LOG=" + Ici("in/generique.log")})), 1);
  const std::vector<std::string> rapport = Rapport(Ici("in/generique.log"));
  // The heading line is not counted.
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Ligne N°" + std::to_string(lignes - 1) +
                                    "   La ligne est incomplète : le fichier semble coupé dans sa dernière ligne, elle "
                                    "n'est pas reprise."))
      << Joindre(rapport);
  VerifierFin(rapport);
}

// The samples of the other readers cut in their last line (the file ends inside it, without its line end), each
// run on the dossier the sample IN file made: the line is refused as cut, exit code 1, and nothing of it is in the
// dossier. A third parties file with a lone CR in a third party's line refuses that line and the bank line after
// it, which never goes to the third party before.
TEST_F(TMeravProcessus, FichiersCoupesDansLeurDerniereLigne) {
  struct TCas {
    std::string Nom;      // the sample copied into the source folder under this name
    std::string Exemple;  // the sample
    std::string Coupe;    // the text the file ends just before, in its last line
    bool Unique;          // one-file mode, else a folder recovery
    std::string Ligne;    // the refusal, before the message
    int Code;
    std::string Base, Requete;  // what the dossier holds after the run
    std::vector<std::string> Attendu;
    std::string Remplace = std::string(), Par = std::string();  // a byte of the sample changed
  };
  const std::string coupe = std::string(" ") + MessageLigneCoupee;
  const std::vector<TCas> cas = {
      {"INTDOS.TXT", "INTDOS.txt", "SSIEUX;;FR76300040", true, "* ERREUR    - ligne 9:", 1, "D_COMPTA.MDB",
       "SELECT T.CPT_CODE || ' ' || B.BQE_DOM FROM BANQUE B INNER JOIN TIERS T ON B.TIER_CODE = T.TIER_CODE WHERE "
       "T.CPT_CODE IN ('FSUCRERIE', 'CHOTELPARC') ORDER BY 1",
       {"CHOTELPARC LYON", "CHOTELPARC LYON TERREAUX"}},
      {"INTDOS.TXT", "INTDOS.txt", "", true, "* ERREUR    - ligne 4:", 0, "D_COMPTA.MDB",
       "SELECT T.CPT_CODE || ' ' || B.BQE_IBAN FROM BANQUE B INNER JOIN TIERS T ON B.TIER_CODE = T.TIER_CODE WHERE "
       "T.CPT_CODE IN ('FMOULIN', 'CHOTELPARC') ORDER BY 1",
       {"CHOTELPARC FR7610096005100001234560148", "CHOTELPARC FR7630004000031234567890143",
        "FMOULIN FR7613807000503211234567841"},
       "Moulin de la Vall", "Moulin\rde la Vall"},
      {"INTDEST.txt", "INTDEST.txt", "ze;;LYON;69006", false, "* ERREUR    - Ligne 3 :", 1, "../../commun/C_COMPTA.MDB",
       "SELECT DEST_CODE FROM DESTINATAIRE ORDER BY 1", {"BPAURA", "SIELYON3"}},
      {"FACTURES.TRS", "FACTURES.TRS", "20241220          FT2412-103", true, "* ERREUR    - Ligne 15 :", 1,
       "D_COMPTA.MDB", "SELECT COUNT(*) FROM ECRITURE", {"380"}},
      // The IN file's last line closes its last entry: cut in the line before, in the entry's amount.
      // The entry the cut line belonged to is not stored (the dossier held the sample once already).
      {"1DEMOin", "1DEMOin", "1932000000   0  ", true, "* ERREUR    - ligne 1834:", 1, "D_COMPTA.MDB",
       "SELECT (SELECT COUNT(*) FROM ECRITURE) || ' ' || (SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = '471')",
       {"759 0"}},
  };
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const fs::path modele = Chemin("modele");
  fs::create_directories(modele);
  for (const char* f : {"commun", "dossiers", "in"}) fs::copy(Chemin(f), modele / f, fs::copy_options::recursive);
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom + " " + c.Ligne);
    // Each case on the dossier as the sample IN file left it.
    for (const char* f : {"commun", "dossiers", "in"}) {
      fs::remove_all(Chemin(f));
      fs::copy(modele / f, Chemin(f), fs::copy_options::recursive);
    }
    std::string texte = LireFichier((kSources / "examples" / c.Exemple).string());
    if (!c.Remplace.empty()) {
      const std::string remplace = pagescode::VersOEM(c.Remplace), par = pagescode::VersOEM(c.Par);
      ASSERT_NE(texte.find(remplace), std::string::npos);
      texte.replace(texte.find(remplace), remplace.size(), par);
    }
    if (!c.Coupe.empty()) {
      const size_t fin = texte.rfind(c.Coupe);
      ASSERT_NE(fin, std::string::npos);
      texte.erase(fin);
      ASSERT_EQ(texte.find("\n", texte.rfind("\r\n", texte.size() - 1) + 2), std::string::npos);
    }
    Ecrire("in/" + c.Nom, texte);
    if (!c.Unique) fs::copy_file(kSources / "examples" / "1DEMOim", Ici("in/1DEMOim"));
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(c.Unique ? Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/" + c.Nom)}) : Arguments()), c.Code);
    const std::vector<std::string> rapport = Rapport();
    const std::string refus = c.Ligne + (c.Coupe.empty() ? std::string(" ") + MessageCRIsole : coupe);
    EXPECT_TRUE(Contient(rapport, refus)) << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(LignesFichier(Ici("dossiers/1DEMO/" + c.Base), c.Requete), c.Attendu);
  }
}

// The dossier folder of the demo: the sample accounting file and the other samples of examples/ (fixed
// assets, third parties, recipients) recovered in one run, each step on its file in the fixed order.
TEST_F(TMeravProcessus, RecuperationDuRepertoireDesExemples) {
  Installer();
  for (const char* exemple : {"1DEMOin", "1DEMOim", "INTDOS.txt", "INTDEST.txt"})
    fs::copy_file(kSources / "examples" / exemple, Ici("in/") + exemple);

  EXPECT_EQ(Lancer(Arguments()), 0);

  const std::vector<std::string> rapport = Rapport();
  const std::string tiers = "Récupération des informations Tiers (fichier " + Ici("in/INTDOS.txt") + ").";
  const std::string destinataires =
      "Récupération des informations des destinataires (fichier " + Ici("in/INTDEST.txt") + ").";
  const std::string copie = "Copie des fichiers du répertoire " + Ici("in");
  // The IN file's summary goes with the IN step; the IM importer clears the shared list, and the clean
  // imports after it leave nothing there for the recipients step to write again.
  const std::vector<std::string> suite = Entre(rapport, "Récupération du IM (fichier " + Ici("in/1DEMOim") + ").", copie);
  // Each step without a summary of its own gives its counts; the fixed-asset step what it replaced.
  EXPECT_EQ(suite, (std::vector<std::string>{"Récupération du IM (fichier " + Ici("in/1DEMOim") + ").",
                                             "Compte rendu : 13 ligne(s) lue(s) ; les immobilisations du dossier "
                                             "sont remplacées par celles du fichier : 5 immobilisation(s) (0 avant), 1 "
                                             "cession(s) (0 avant), 4 regroupement(s) (0 avant), 4 section(s) (0 "
                                             "avant), 0 année(s) de plans manuels (0 avant), paramètres remplacés ; 11 "
                                             "compte(s) et 0 journal(aux) créé(s).",
                                             tiers,
                                             "Compte rendu : 9 ligne(s) lue(s).", "Tiers : 2 ajouté(s), 2 complété(s).",
                                             destinataires,
                                             "Compte rendu : 3 ligne(s) lue(s) ; 3 destinataire(s) ajouté(s)."}))
      << Joindre(rapport);
  EXPECT_FALSE(Entre(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")", suite.front()).empty())
      << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "    - Fichier 1DEMOim dans le répertoire " + Ici("dossiers/1DEMO") + "/"))
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_TRUE(fs::exists(Ici("dossiers/1DEMO/1DEMOim")));

  // The fixed assets with their grouping and section labels (read from the OEM code page) and the one sale.
  const auto immo = [&](const std::string& Requete) { return LignesFichier(Ici("dossiers/1DEMO/D_IMMO.MDB"), Requete); };
  EXPECT_EQ(immo("SELECT IM_NUM, IM_NPCI, IM_REG, IM_SEC, IM_LIB, IM_VAL, IM_ECO_MODE, IM_ECO_DUR, IM_ECO_AMPRA, "
                 "IM_NOTES FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{
                "AGEN01|218100|AGEN|MAGA|Agencement du magasin|18000.0|L|10.0|0.0|",
                "FOUR01|215400|MAT|BOUL|Four de boulangerie 4 soles|28500.0|L|10.0|5225.0|Contrat d'entretien révisé "
                "en mars",
                "POUS01|215400|MAT|BOUL|Chambre de pousse|6200.0|L|5.0|5580.0|",
                "VEHI01|218200|TRAN|MAGA|Fourgon de livraison|32000.0|L|5.0|4800.0|",
                "VITR01|215400|MAT|PATI|Vitrine froide 2 m|7400.0|L|5.0|0.0|"}));
  EXPECT_EQ(immo("SELECT IM_NUM, CE_VAL_VENT FROM CESSION"), std::vector<std::string>{"POUS01|400.0"});
  EXPECT_EQ(immo("SELECT CODE_REG || ' ' || LIB_REG FROM REGROUPEMENT_IMMO UNION ALL SELECT CODE_SEC || ' ' || "
                 "LIB_SEC FROM SECTION ORDER BY 1"),
            (std::vector<std::string>{"0000 Rien", "0000 Rien", "AGEN Agencements", "BOUL Fournil",
                                      "MAGA Magasin", "MAT Matériel et outillage", "PATI Laboratoire pâtisserie",
                                      "TRAN Matériel de transport"}));

  // Two third parties of the IN file completed, their bank found again by its codes and not doubled; two
  // new ones with their accounts; every "#B" line a bank of the line before it.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM TIERS"), std::vector<std::string>{"13"});
  EXPECT_EQ(Dossier("SELECT CPT_CODE, TIER_RS, TIER_NUM_VOIE, TIER_NAT_VOIE, TIER_SIREN, TIER_REGL FROM TIERS "
                    "WHERE CPT_CODE IN ('CHOTELPARC', 'FMOULIN', 'CCRECHE', 'FSUCRERIE') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CCRECHE|Crèche Les Petits Loups|14|rue Pasteur|812349876|P",
                                      "CHOTELPARC|Hôtel du Parc|8|quai Romain Rolland|412345678|C",
                                      "FMOULIN|Moulin de la Vallée||Route de Reyrieux|387654321|L",
                                      "FSUCRERIE|Sucrerie du Lyonnais|27|avenue Jean Jaurès|501234567|T"}));
  EXPECT_EQ(Dossier("SELECT CPT_CODE, CPT_CATEG, CPT_LIB FROM COMPTE WHERE CPT_CODE IN ('CCRECHE', 'FSUCRERIE') "
                    "ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CCRECHE|C|Crèche Les Petits Loups", "FSUCRERIE|F|Sucrerie du Lyonnais"}));
  EXPECT_EQ(Dossier("SELECT T.CPT_CODE, B.BQE_IBAN FROM BANQUE B INNER JOIN TIERS T ON B.TIER_CODE = T.TIER_CODE "
                    "WHERE T.CPT_CODE IN ('CHOTELPARC', 'FMOULIN', 'CCRECHE', 'FSUCRERIE') ORDER BY 1, 2"),
            (std::vector<std::string>{
                "CCRECHE|FR7630002008200000045678935", "CCRECHE|FR7642559100000800123456789",
                "CHOTELPARC|FR7610096005100001234560148", "CHOTELPARC|FR7630004000031234567890143",
                "FMOULIN|FR7613807000503211234567841", "FMOULIN|FR7617806001070009876543253",
                "FSUCRERIE|FR7630004008280001098765412"}));

  // The recipients in the firm's commons, read from the ANSI code page, a quoted ";" kept as ",".
  EXPECT_EQ(LignesFichier(Ici("commun/C_COMPTA.MDB"),
                          "SELECT DEST_CODE, DEST_LIB, DEST_TYPE, DEST_CPLT, DEST_AGR_OGA FROM DESTINATAIRE "
                          "ORDER BY DEST_CODE"),
            (std::vector<std::string>{"BPAURA|Banque Populaire AURA|BQE||",
                                      "CGARHONE|Centre de gestion agréé Rhône|OGA||1.02.690",
                                      "SIELYON3|SIE de Lyon 3e|SIE|Cité administrative, bâtiment B|"}));
}

// What the third parties import leaves in the shared list is written with the error prefix after its step;
// the recipients step writes its own lines only, with the same prefix.
TEST_F(TMeravProcessus, RecuperationDuRepertoireLignesDesTiersEtDesDestinatairesAuRapport) {
  Installer();
  fs::copy_file(kSources / "examples" / "1DEMOim", Ici("in/1DEMOim"));
  // A third party whose bank has its establishment code alone.
  const std::string petit = "1;DEMO;Petit;;;;;;;;;;;;PETIT" + std::string(18, ';') + "30004" + std::string(38, ';');
  Ecrire("in/INTDOS.txt", "Cabinet;Dossier;Nom\r\n" + petit + "\r\n");
  Ecrire("in/INTDEST.txt", "DG1;Direction générale;;;;;;;;DGI\r\nBQ1;Banque Un;;;;;;;;BQE\r\n");

  EXPECT_EQ(Lancer(Arguments()), 0);

  const std::vector<std::string> rapport = Rapport();
  const std::string guichet = "Le code guichet de la banque du tiers : CPETIT est incomplet";
  const std::string compte = "Le numéro de compte de la banque du tiers : CPETIT est incomplet";
  EXPECT_EQ(Entre(rapport, "Récupération des informations Tiers (fichier " + Ici("in/INTDOS.txt") + ").",
                  "Copie des fichiers du répertoire " + Ici("in")),
            (std::vector<std::string>{
                "Récupération des informations Tiers (fichier " + Ici("in/INTDOS.txt") + ").",
                "* ERREUR    - " + guichet, "* ERREUR    - " + compte, "Compte rendu : 2 ligne(s) lue(s).",
                "Tiers : 1 ajouté(s), 0 complété(s).",
                "Récupération des informations des destinataires (fichier " + Ici("in/INTDEST.txt") + ").",
                "* ERREUR    - Destinataire \"DG1\" de type \"DGI\" ignoré",
                "Compte rendu : 2 ligne(s) lue(s) ; 1 destinataire(s) ajouté(s)."}))
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT CPT_CODE, TIER_RS FROM TIERS"), std::vector<std::string>{"CPETIT|Petit"});
  EXPECT_EQ(LignesFichier(Ici("commun/C_COMPTA.MDB"), "SELECT DEST_CODE FROM DESTINATAIRE"),
            std::vector<std::string>{"BQ1"});
}

// One-file mode: "INTDOS.TXT" exactly goes to the third parties import and a name ending in "im" to the
// fixed-asset import; the same third parties file named in lower case goes to the generic interface, which
// the dossier does not define: nothing imported, exit code 1.
TEST_F(TMeravProcessus, FichierUniqueTiersEtImmobilisations) {
  struct TCas {
    std::string Fichier, Exemple;
    std::string Etape;  // the step's report line, before the path
    int Code;
    std::string Compte;  // what the dossier holds after the run
    std::string Requete;
    std::string Attendu;
  };
  const std::vector<TCas> cas = {
      {"INTDOS.TXT", "INTDOS.txt", "Récupération des informations Tiers (fichier ", 0, "D_COMPTA.MDB",
       "SELECT COUNT(*) || ' ' || (SELECT COUNT(*) FROM BANQUE) FROM TIERS", "4 7"},
      {"1DEMOim", "1DEMOim", "Récupération du IM (fichier ", 0, "D_IMMO.MDB",
       "SELECT COUNT(*) || ' ' || (SELECT COUNT(*) FROM CESSION) FROM IMMOBILISATIONS", "5 1"},
      {"intdos.txt", "INTDOS.txt", "Récupération du .txt (fichier ", 1, "D_COMPTA.MDB", "SELECT COUNT(*) FROM TIERS",
       "0"},
  };
  for (size_t n = 0; n < cas.size(); ++n) {
    const TCas& c = cas[n];
    SCOPED_TRACE(c.Fichier);
    Installer("cas" + std::to_string(n));
    const std::string fichier = Ici("in/" + c.Fichier);
    fs::copy_file(kSources / "examples" / c.Exemple, fichier);

    EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), c.Code);

    const std::vector<std::string> rapport = Rapport();
    // A step that read its file ends with its counts line; the third parties step then says what it added.
    const bool tiers = c.Fichier == "INTDOS.TXT";
    EXPECT_EQ(rapport.size(), tiers ? 9u : 8u) << Joindre(rapport);
    if (tiers) EXPECT_TRUE(Contient(rapport, "Tiers : 4 ajouté(s), 0 complété(s).")) << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, c.Etape + fichier + ").")) << Joindre(rapport);
    if (c.Code != 0) {
      // A generic interface file, and the dossier has no interface to run it.
      EXPECT_TRUE(Contient(rapport, "Vous devez d'abord paramétrer une interface avant d'effectuer cette opération"))
          << Joindre(rapport);
    }
    VerifierFin(rapport);
    EXPECT_EQ(LignesFichier(Ici("dossiers/1DEMO/" + c.Compte), c.Requete), std::vector<std::string>{c.Attendu});
  }
}

// The sample invoicing export after the sample accounting file, as the demo runs them: without an operator the
// invoicing window's "&Ok" on its stored settings integrates it; the importer's summary is in the report.
TEST_F(TMeravProcessus, ExportDeFacturationDeLExemple) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::string fichier = Ici("in/FACTURES.TRS");

  // One byte of line 5 made a lone CR: the export is refused, and the dossier keeps nothing of it.
  std::string casse = LireFichier((kSources / "examples" / "FACTURES.TRS").string());
  size_t debut5 = 0;
  for (int i = 0; i < 4; ++i) debut5 = casse.find("\r\n", debut5) + 2;
  casse[debut5 + 99] = '\r';
  const std::string cheminCasse = Ici("in/CASSE.TRS");
  Ecrire(fs::relative(cheminCasse, Chemin("")).string(), casse);
  const auto compter = [this] {
    std::vector<std::string> n;
    for (const char* table : {"TIERS", "COMPTE", "BANQUE", "SECTION_ANA", "ECRITURE", "STATUT_PA"})
      n.push_back(Dossier(std::string("SELECT COUNT(*) FROM ") + table).at(0));
    return n;
  };
  const std::vector<std::string> avant = compter();
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + cheminCasse})), 1);
  EXPECT_TRUE(Contient(Rapport(), std::string("* ERREUR    - Ligne 5 : ") + MessageCRIsole)) << Joindre(Rapport());
  EXPECT_EQ(compter(), avant);
  EXPECT_TRUE(fs::exists(Ici("in/CASSE.TRS_ERR")));

  fs::copy_file(kSources / "examples" / "FACTURES.TRS", fichier);

  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), 0);

  const std::vector<std::string> rapport = Rapport();
  // The step and its file are named first, then the window's answer.
  const auto etape = std::find(rapport.begin(), rapport.end(),
                               "Récupération de l'export de facturation (fichier " + fichier + ").");
  ASSERT_NE(etape, rapport.end()) << Joindre(rapport);
  ASSERT_NE(etape + 1, rapport.end());
  EXPECT_EQ(etape[1], "Fenêtre \"FormImportLUMO\" sans opérateur : \"&Ok\" sur les réglages enregistrés.")
      << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Compte rendu d'importation")) << Joindre(rapport);
  VerifierFin(rapport);
  // The three invoices, the new customer with its bank and mandate, the platform's statuses; the export is
  // deleted once integrated.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"383"});
  EXPECT_EQ(Dossier("SELECT TIER_RS || '|' || TIER_REGL || '|' || TIER_ADR_EMAIL_RELANCE FROM TIERS WHERE CPT_CODE = "
                    "'CMARIAGE'"),
            std::vector<std::string>{"Famille Lefèvre|P|relances.lefevre@exemple.fr"});
  EXPECT_EQ(Dossier("SELECT BQE_RUM FROM BANQUE WHERE BQE_IBAN = 'FR7630004008120001234567843'"),
            std::vector<std::string>{"RUM-CMARIAGE-01"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM STATUT_PA WHERE SP_STATUT = 200 AND ECR_CODE > 0"), std::vector<std::string>{"2"});
  EXPECT_FALSE(fs::exists(fichier));

  // A refused export: kept as ".TRS_ERR", exit code 1.
  std::string mauvais = LireFichier((kSources / "examples" / "FACTURES.TRS").string());
  mauvais.replace(mauvais.find("20241216"), 8, "20241316");
  const std::string refuse = Ici("in/MAUVAIS.TRS");
  Ecrire(fs::relative(refuse, Chemin("")).string(), mauvais);
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + refuse})), 1);
  EXPECT_TRUE(Contient(Rapport(), "* ERREUR    - Ligne 4 : Date d'écriture non valide.")) << Joindre(Rapport());
  EXPECT_TRUE(fs::exists(Ici("in/MAUVAIS.TRS_ERR")));
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"383"});
}

// Every way a run stops before integrating anything: its report lines, exit code 1, and no dossier file.
TEST_F(TMeravProcessus, SortiesAnticipees) {
  struct TCas {
    std::string Nom;
    std::function<std::vector<std::string>()> Arguments;
    std::function<void()> Preparer;
    std::function<std::string()> FichierRapport;  // empty: the installation's default report
    std::string Ouverture;                         // the opening entry
    std::vector<std::string> Attendues;            // the case's own entries, the only ones besides the fixed ones
  };
  // The message's lines, each dated, those after the first under its text.
  const std::vector<std::string> manquants = {"* ERREUR    - Un des paramètres obligatoires est manquant : ",
                                              "              Cabinet (/CABINET=)", "              Dossier (/DOSSIER=)",
                                              "              Répertoire (/REP=) ", "              Opération abandonnée."};
  const std::string ouvertureDemo = "Début du traitement pour le dossier \"DEMO\" du cabinet \"1\"";
  const std::vector<TCas> cas = {
      {"aucun paramètre", [] { return std::vector<std::string>{}; },
       // The report goes to the desktop, named after the folder name of two empty codes: a blank.
       [&] { fs::create_directories(Chemin("home/Desktop")); }, [&] { return Chemin("home/Desktop/ Rapport.log"); },
       "Début du traitement pour le dossier \"\" du cabinet \"\"", manquants},
      {"/FICHIER_LOG sans /DOSSIER=",
       [&] { return std::vector<std::string>{"/FICHIERCONFIG=" + FConfiguration, "/CABINET=1", "/REP=" + Ici("in"),
                                             "/FICHIER_LOG=" + Ici("manquant.log")}; },
       [] {}, [&] { return Ici("manquant.log"); }, "Début du traitement pour le dossier \"\" du cabinet \"1\"",
       {"Paramètre \"/DOSSIER=\" manquant", "Opération abandonnée."}},
      {"cabinet inconnu",
       [&] { return std::vector<std::string>{"/FICHIERCONFIG=" + FConfiguration, "/CABINET=9", "/DOSSIER=DEMO",
                                             "/REP=" + Ici("in")}; },
       [] {}, [&] { return Ici("in/9DEMORapport.log"); },
       "Début du traitement pour le dossier \"DEMO\" du cabinet \"9\"",
       {"* ERREUR    - Le cabinet \"9\" est introuvable."}},
      {"dossier inconnu",
       [&] { return std::vector<std::string>{"/FICHIERCONFIG=" + FConfiguration, "/CABINET=1", "/DOSSIER=AUTRE",
                                             "/REP=" + Ici("in")}; },
       [] {}, [&] { return Ici("in/1AUTRERapport.log"); },
       "Début du traitement pour le dossier \"AUTRE\" du cabinet \"1\"",
       {"* ERREUR    - Le dossier \"AUTRE\" est introuvable sur le cabinet \"1\"."}},
      {"dossier protégé", [&] { return Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")}); },
       [&] { ExecuterSurFichier(Ici("commun/C_COMMUN.MDB"), "UPDATE DOSSIER SET DOS_MDP = 'secret'"); }, {},
       ouvertureDemo,
       {"Le dossier \"DEMO\" du cabinet \"1\" n'a pas été traité car il est protégé par un mot de passe !"}},
      {"fichier absent", [&] { return Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/absent")}); }, [] {}, {},
       ouvertureDemo,
       {"* ERREUR    - Fichier \"%IN%/absent\" introuvable : rien n'a été intégré."}},
      {"sans /FICHIER=", [&] { return Arguments({"/TYPEMET=F"}); }, [] {}, {}, ouvertureDemo,
       {"* ERREUR    - Paramètre \"/FICHIER=\" manquant : aucun fichier à intégrer."}},
      // A name ending in "in" but with an extension matches no step: the dossier is not even opened.
      {"type non traité", [&] { return Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMO.in")}); },
       [&] { fs::copy_file(Ici("in/1DEMOin"), Ici("in/1DEMO.in")); }, {}, ouvertureDemo,
       {"* ERREUR    - Fichier \"%IN%/1DEMO.in\" d'un type qu'aucune étape ne traite (attendus : un nom finissant par IN ou IM sans extension, "
        "INTDOS.TXT, .TRS, .TXT, .CSV, .VRS) : rien n'a été intégré."}},
      // No configuration file and no environment recorded: the message names the switch to give.
      {"sans /FICHIERCONFIG=",
       [&] { return std::vector<std::string>{"/CABINET=1", "/DOSSIER=DEMO", "/REP=" + Ici("in"), "/TYPEMET=F",
                                             "/FICHIER=" + Ici("in/1DEMOin")}; },
       [] {}, {}, ouvertureDemo,
       {"* ERREUR    - Traitement interrompu : Aucune configuration trouvée : indiquez le fichier de configuration "
        "par \"/FICHIERCONFIG=\" (ou placez \"autoconfig.kel\" à côté du programme \"merav\") ! (EGestion)"}},
      {"/IDDOC= non entier", [&] { return Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin"), "/IDDOC=abc"}); },
       [] {}, {}, ouvertureDemo,
       {"* ERREUR    - Traitement interrompu : 'abc' n'est pas une valeur entière correcte (EConvertError)"}},
      // A code that would lead the report out of its folder, with a report given: its refusal only.
      {"code de dossier hors de son dossier",
       [&] { return std::vector<std::string>{"/FICHIERCONFIG=" + FConfiguration, "/CABINET=1", "/DOSSIER=DEMO/../../x",
                                             "/REP=" + Ici("in"), "/FICHIER_LOG=" + Ici("refus.log")}; },
       [] {}, [&] { return Ici("refus.log"); }, "Début du traitement pour le dossier \"DEMO/../../x\" du cabinet \"1\"",
       {"* ERREUR    - Le code du dossier \"DEMO/../../x\" est refusé : un code ne contient ni \"/\", ni \"\\\", ni "
        "\"..\". Opération abandonnée."}},
      {"/UTIL= inconnu des communs",
       [&] { return Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin"), "/UTIL=INCONNU"}); },
       [&] { ExecuterSurFichier(Ici("commun/C_COMMUN.MDB"), "INSERT INTO COLLABORATEUR (COL_CODE) VALUES ('ADMIN')"); },
       {}, ouvertureDemo,
       {"* ERREUR    - Traitement interrompu : Collaborateur \"INCONNU\" inconnu des communs ! (EGestion)"}},
  };
  for (size_t n = 0; n < cas.size(); ++n) {
    const TCas& c = cas[n];
    SCOPED_TRACE(c.Nom);
    Installer("cas" + std::to_string(n));
    EcrireFichierIN(Ici("in/1DEMOin"), 1);
    c.Preparer();

    EXPECT_EQ(Lancer(c.Arguments()), 1);

    const std::vector<std::string> rapport = Rapport(c.FichierRapport ? c.FichierRapport() : "");
    // Three header entries, the opening line, the case's own lines, the closing lines: nothing else.
    ASSERT_EQ(rapport.size(), 6 + c.Attendues.size()) << Joindre(rapport);
    EXPECT_EQ(rapport[3], c.Ouverture);
    // "%IN%" stands for the case's source folder, known once the case is installed.
    for (std::string attendue : c.Attendues) {
      if (const size_t p = attendue.find("%IN%"); p != std::string::npos) attendue.replace(p, 4, Ici("in"));
      EXPECT_TRUE(Contient(rapport, attendue)) << Joindre(rapport);
    }
    VerifierFin(rapport);
    EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/D_COMPTA.MDB")));
    EXPECT_TRUE(fs::exists(Ici("in/1DEMOin")));
  }
}

// A firm or dossier code holding a path separator or ".." names no report (the default one would be written out
// of "/REP=", above it): without "/FICHIER_LOG" the refusal is a line on standard error, exit code 1, and no file
// is written anywhere.
TEST_F(TMeravProcessus, CodeQuiSortDeSonDossierRefuse) {
  Installer();
  EcrireFichierIN(Ici("in/1DEMOin"), 1);
  fs::create_directories(Ici("in/1DEMO/x"));
  const auto rapports = [&] {
    std::vector<std::string> r;
    for (const auto& f : fs::recursive_directory_iterator(Chemin("")))
      if (f.path().filename().string().ends_with("Rapport.log")) r.push_back(f.path().string());
    return r;
  };
  for (const auto& [cabinet, dossier, refus] : std::vector<std::array<std::string, 3>>{
           {"1", "DEMO/../../x", "du dossier \"DEMO/../../x\""},
           {"1", "..\\x", "du dossier \"..\\x\""},
           {"1/..", "DEMO", "du cabinet \"1/..\""},
           {"1", "..", "du dossier \"..\""}}) {
    SCOPED_TRACE(cabinet + " " + dossier);
    EXPECT_EQ(Lancer({"/FICHIERCONFIG=" + FConfiguration, "/CABINET=" + cabinet, "/DOSSIER=" + dossier,
                      "/REP=" + Ici("in"), "/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")}),
              1);
    const std::string sortie = LireFichier(Chemin("sortie.txt"));
    EXPECT_NE(sortie.find("* ERREUR    - Le code " + refus + " est refusé : un code ne contient ni \"/\", ni \"\\\", "
                          "ni \"..\". Opération abandonnée.\n"),
              std::string::npos)
        << sortie;
    EXPECT_EQ(rapports(), std::vector<std::string>{});
  }
}

// A file the run may not read (for the administrator, whom no right stops, a file of the kernel that no account
// reads, linked into the source folder; a file without the right to read it otherwise), or a pipe in its place
// (which a reader would wait on for ever), for every reader of the run, in one-file mode and in a folder recovery
// where the reader runs there: a line naming the file and why after the step's line, exit code 1, the file left as
// it is, and no line saying it was copied into the dossier's folder.
TEST_F(TMeravProcessus, FichiersIlisiblesRefuses) {
  struct TCas {
    std::string Nom;    // in the source folder
    std::string Etape;  // the step's line, before the path
    std::string Fin;    // and after it
    bool Unique, Repertoire;
  };
  const std::vector<TCas> cas = {
      {"1DEMOin", "Récupération du IN (fichier ", ")", true, true},
      {"1DEMOim", "Récupération du IM (fichier ", ").", true, true},
      {"1DEMOIMMO.txt", "Récupération du fichier immobilisations ASCII (fichier ", ").", false, true},
      {"INTDOS.TXT", "Récupération des informations Tiers (fichier ", ").", true, true},
      {"INTDEST.txt", "Récupération des informations des destinataires (fichier ", ").", false, true},
      {"FACTURES.TRS", "Récupération de l'export de facturation (fichier ", ").", true, false},
      {"CAISSE2024.csv", "Récupération du .csv (fichier ", ").", true, false},
      {"1DEMO.VRS", "Restauration du dossier (fichier ", ").", true, false},
  };
  const auto illisible = [](const std::string& Fichier) {
    if (::geteuid() == 0) {
      fs::create_symlink("/sys/bus/cpu/uevent", Fichier);
    } else {
      EcrireFichierIN(Fichier, 1);
      fs::permissions(Fichier, fs::perms::owner_write);
    }
  };
  const auto verifier = [&](const std::string& Fichier, const std::string& Etape, const std::string& Raison,
                            const std::vector<std::string>& Arguments) {
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(Arguments), 1);
    const std::vector<std::string> rapport = Rapport();
    const auto etape = std::find(rapport.begin(), rapport.end(), Etape);
    ASSERT_NE(etape, rapport.end()) << Joindre(rapport);
    ASSERT_NE(etape + 1, rapport.end());
    EXPECT_EQ(etape[1], "* ERREUR    - Le fichier \"" + Fichier + "\" ne peut pas être lu (" + Raison +
                            ") : il n'a pas été importé.")
        << Joindre(rapport);
    const std::string texte = Joindre(rapport);
    EXPECT_EQ(texte.find("TLecteurIN"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Erreur d'application"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Fichier " + fs::path(Fichier).filename().string() + " dans le répertoire"), std::string::npos)
        << texte;
    VerifierFin(rapport);
    EXPECT_TRUE(fs::is_symlink(Fichier) || fs::exists(Fichier));
    EXPECT_FALSE(fs::exists(Fichier + ".ERR"));
    EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/") + fs::path(Fichier).filename().string()));
  };
  for (size_t n = 0; n < cas.size(); ++n) {
    const TCas& c = cas[n];
    SCOPED_TRACE(c.Nom);
    Installer("cas" + std::to_string(n));
    const std::string fichier = Ici("in/" + c.Nom);
    illisible(fichier);
    const std::string etape = c.Etape + fichier + c.Fin;
    if (c.Unique) {
      SCOPED_TRACE("un fichier");
      verifier(fichier, etape, "accès refusé", Arguments({"/TYPEMET=F", "/FICHIER=" + fichier}));
    }
    if (c.Repertoire) {
      SCOPED_TRACE("répertoire");
      // A folder recovery needs an IN, IM or ASCII file: a readable one beside the others.
      if (c.Nom == "INTDOS.TXT" || c.Nom == "INTDEST.txt") EcrireFichierIN(Ici("in/1DEMOin"), 1);
      verifier(fichier, etape, "accès refusé", Arguments());
    }
  }
  // A pipe in place of the IN file.
  Installer("tube");
  const std::string fichier = Ici("in/1DEMOin");
  ASSERT_EQ(::mkfifo(fichier.c_str(), 0644), 0);
  for (const bool unique : {true, false}) {
    SCOPED_TRACE(unique);
    verifier(fichier, "Récupération du IN (fichier " + fichier + ")", "ce n'est pas un fichier ordinaire",
             unique ? Arguments({"/TYPEMET=F", "/FICHIER=" + fichier}) : Arguments());
  }
}

// An IM file refused whole (a damaged line) in a folder recovery leaves the dossier's folder with its copy of the
// file last imported, and says so; the files imported are copied; a file that cannot be copied (a folder has its
// name there) is an error line, and the run did not do its job.
TEST_F(TMeravProcessus, FichierIMRefuseNeRemplacePasSaCopie) {
  Installer();
  fs::copy_file(kSources / "examples" / "1DEMOin", Ici("in/1DEMOin"));
  std::string im = LireFichier((kSources / "examples" / "1DEMOim").string());
  im.insert(im.find("\r\n", im.find("\r\n") + 2) - 10, "\r");
  Ecrire("in/1DEMOim", im);
  Ecrire("in/1DEMOInotes.txt", "notes");
  fs::create_directories(Ici("dossiers/1DEMO/1DEMOInotes.txt/occupe"));
  Ecrire("dossiers/1DEMO/1DEMOim", "copie du fichier importé avant");

  EXPECT_EQ(Lancer(Arguments()), 1);

  const std::vector<std::string> rapport = Rapport();
  const std::string dossier = Ici("dossiers/1DEMO") + "/";
  EXPECT_TRUE(Contient(rapport, "    - Fichier 1DEMOim non copié dans le répertoire " + dossier +
                                    " : il n'a pas été importé"))
      << Joindre(rapport);
  EXPECT_FALSE(Contient(rapport, "    - Fichier 1DEMOim dans le répertoire " + dossier)) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "    - Fichier 1DEMOin.ERR dans le répertoire " + dossier)) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Le fichier 1DEMOInotes.txt n'a pas pu être copié dans le répertoire " +
                                    dossier + " (le chemin désigne un dossier)."))
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(LireFichier(Ici("dossiers/1DEMO/1DEMOim")), "copie du fichier importé avant");
}

// A report that cannot be written (missing or read-only folder, full disk) would leave nobody to learn what the
// run did: the run does nothing, says on standard error, once, which file and why, and ends with exit code 1; its
// file is left where it is, for the run that has a report.
TEST_F(TMeravProcessus, RapportImpossibleAEcrireSignaleSurLaSortieDErreur) {
  Installer();
  EcrireFichierIN(Ici("in/1DEMOin"), 1);
  struct TCas {
    std::string Nom;
    std::vector<std::string> Arguments;
    std::string Rapport;
    std::string Raison = "dossier introuvable";
  };
  // A folder that exists but where this account cannot create a file: made read-only, or, for the
  // administrator whom no rights stop, a folder of the kernel's.
  fs::create_directories(Chemin("lecture-seule"));
  fs::permissions(Chemin("lecture-seule"), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string lectureSeule = ::geteuid() == 0 ? std::string("/sys/kernel") : Chemin("lecture-seule");
  const std::vector<TCas> cas = {
      {"dossier du rapport absent",
       Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin"), "/FICHIER_LOG=" + Chemin("absent/rapport.log")}),
       Chemin("absent/rapport.log")},
      // Without "/REP=" the report goes to the desktop folder, which this account does not have.
      {"sans /REP= ni bureau", {"/FICHIERCONFIG=" + FConfiguration, "/CABINET=1", "/DOSSIER=DEMO"},
       Chemin("home/Desktop/1DEMORapport.log")},
      {"dossier du rapport en lecture seule",
       Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin"), "/FICHIER_LOG=" + lectureSeule + "/rapport.log"}),
       lectureSeule + "/rapport.log", "accès refusé"},
  };
  const auto verifier = [&](const TCas& c) {
    EXPECT_EQ(Lancer(c.Arguments), 1);
    const std::string sortie = LireFichier(Chemin("sortie.txt"));
    const std::string ligne = "* ERREUR    - Rapport d'exécution impossible à écrire dans \"" + c.Rapport + "\" (" +
                              c.Raison + ") : le traitement n'est pas fait.\n";
    EXPECT_NE(sortie.find(ligne), std::string::npos) << sortie;
    EXPECT_EQ(sortie.find(ligne), sortie.rfind(ligne)) << sortie;
    // Nothing was opened nor imported: the file stays for the next run.
    EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/D_COMPTA.MDB")));
    EXPECT_TRUE(fs::exists(Ici("in/1DEMOin")));
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    verifier(c);
  }

  // The source folder, where the report goes by default, on a full disk, then on a read-only one: a small memory
  // file system of this process's own mount namespace, holding the file to integrate.
  if (::geteuid() != 0) GTEST_SKIP() << "un système de fichiers à monter : l'administrateur seul";
  ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << std::strerror(errno);
  ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  const std::string source = Ici("in");
  const std::string fichierIN = LireFichier(Ici("in/1DEMOin"));
  struct TDemontage {
    std::string Point;
    ~TDemontage() { ::umount2(Point.c_str(), MNT_DETACH); }
  };
  for (const bool plein : {true, false}) {
    SCOPED_TRACE(plein ? "/REP= sur un disque plein" : "/REP= en lecture seule");
    ASSERT_EQ(::mount("kel-test", source.c_str(), "tmpfs", 0, "size=256k"), 0) << std::strerror(errno);
    TDemontage demontage{source};
    Ecrire("in/1DEMOin", fichierIN);
    if (plein) {
      // Every block taken.
      std::ofstream bourrage(source + "/bourrage", std::ios::binary);
      const std::string bloc(4096, 'x');
      while (bourrage.write(bloc.data(), static_cast<std::streamsize>(bloc.size())) && bourrage.flush()) {
      }
    } else {
      ASSERT_EQ(::mount(nullptr, source.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    }
    verifier({"", Arguments(), source + "/1DEMORapport.log", plein ? "espace disque insuffisant" : "support en lecture seule"});
  }
}

// An interchange file with a refused line that cannot take its ".ERR" name (a folder holds it here): the
// report says so, and that the next run imports the file again, which keeps its name.
TEST_F(TMeravProcessus, FichierEnErreurQuiNePeutEtreRenomme) {
  Installer();
  fs::copy_file(kSources / "examples" / "1DEMOin", Ici("in/1DEMOin"));
  fs::create_directories(Ici("in/1DEMOin.ERR/occupe"));
  Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")}));
  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Le fichier \"" + Ici("in/1DEMOin") + "\" n'a pas pu être renommé en \"" +
                                    Ici("in/1DEMOin.ERR") + "\" (un dossier porte ce nom) : le prochain traitement "
                                    "l'importera à nouveau."))
      << Joindre(rapport);
  EXPECT_TRUE(fs::exists(Ici("in/1DEMOin")));
  VerifierFin(rapport);
}

// The samples of the readers of a code page, re-encoded to UTF-8 as an editor saving them would do: each is
// refused whole with a line naming the file and the code page expected, and nothing of it reaches the dossier.
TEST_F(TMeravProcessus, FichiersReencodesEnUTF8Refuses) {
  Installer();
  struct TCas {
    const char* Exemple;
    const char* Nom;
    bool Oem;
  };
  const TCas cas[] = {{"1DEMOin", "1DEMOin", true},
                      {"1DEMOim", "1DEMOim", true},
                      {"INTDOS.txt", "INTDOS.TXT", true},
                      {"FACTURES.TRS", "FACTURES.TRS", false}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const std::string octets = LireFichier((kSources / "examples" / c.Exemple).string());
    const std::string fichier = Ici(std::string("in/") + c.Nom);
    Ecrire(fs::relative(fichier, Chemin("")).string(), c.Oem ? pagescode::DepuisOEM(octets) : pagescode::DepuisANSI(octets));
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), 1);
    const std::vector<std::string> rapport = Rapport();
    const std::string attendu = std::string("Le fichier \"") + fichier + "\" semble encodé en UTF-8 ; attendu : " +
                                (c.Oem ? "la page de codes OEM 850 (DOS)" : "la page de codes ANSI 1252 (Windows)") +
                                ". Il n'est pas repris : l'enregistrer dans cette page de codes.";
    EXPECT_EQ(std::count(rapport.begin(), rapport.end(), PrefixeErreur + attendu), 1) << Joindre(rapport);
    VerifierFin(rapport);
    fs::remove(fichier);
  }
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE LIKE 'C%' OR CPT_CODE LIKE 'F%'"), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesFichier(Ici("dossiers/1DEMO/D_IMMO.MDB"), "SELECT COUNT(*) FROM IMMOBILISATIONS"), std::vector<std::string>{"0"});
}

// Files of every reader behind a UTF-8 byte-order mark, their text left in their code page (as an editor marking
// them on save, or a tool writing the mark in front of a code page's text, leaves them): the mark says UTF-8, so
// each is refused whole with the line naming the file and the code page expected, nothing of it reaches the
// dossier or the firm's bases (no first record skipped, no invalid text stored), and the run ends with exit 1.
TEST_F(TMeravProcessus, FichiersMarquesUTF8Refuses) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  {
    std::ifstream script(kSources / "examples" / "INTERFACE_CAISSE.sql", std::ios::binary);
    std::stringstream texte;
    texte << script.rdbuf();
    ExecuterSurFichier(Ici("dossiers/1DEMO/D_COMPTA.MDB"), texte.str());
  }
  fs::remove(Ici("in/1DEMOin"));
  fs::remove(Ici("in/1DEMOin.ERR"));
  struct TCas {
    std::vector<std::pair<const char*, const char*>> Fichiers;  // sample, name in the source folder
    bool FichierUnique;
    bool Oem;
  };
  const TCas cas[] = {
      {{{"1DEMOin", "1DEMOin"}}, true, true},
      {{{"1DEMOim", "1DEMOim"}}, true, true},
      {{{"INTDOS.txt", "INTDOS.TXT"}}, true, true},
      {{{"FACTURES.TRS", "FACTURES.TRS"}}, true, false},
      {{{"CAISSE2024.csv", "CAISSE2024.csv"}}, true, false},
      {{{"1DEMOIMMO.txt", "1DEMOIMMO.txt"}, {"INTDEST.txt", "INTDEST.txt"}}, false, false},
  };
  const auto etat = [&] {
    return std::vector<std::string>{
        Dossier("SELECT COUNT(*) FROM ECRITURE").at(0), Dossier("SELECT COUNT(*) FROM TIERS").at(0),
        Dossier("SELECT COUNT(*) FROM COMPTE").at(0),
        LignesFichier(Ici("dossiers/1DEMO/D_IMMO.MDB"), "SELECT COUNT(*) FROM IMMOBILISATIONS").at(0),
        LignesFichier(Ici("commun/C_COMPTA.MDB"), "SELECT COUNT(*) FROM DESTINATAIRE").at(0)};
  };
  const std::vector<std::string> avant = etat();
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Fichiers.front().second);
    std::vector<std::string> fichiers;
    for (const auto& [exemple, nom] : c.Fichiers) {
      fichiers.push_back(Ici(std::string("in/") + nom));
      Ecrire(fs::relative(fichiers.back(), Chemin("")).string(),
             "\xEF\xBB\xBF" + LireFichier((kSources / "examples" / exemple).string()));
    }
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(c.FichierUnique ? Arguments({"/TYPEMET=F", "/FICHIER=" + fichiers.front()}) : Arguments()), 1);
    const std::vector<std::string> rapport = Rapport();
    for (const std::string& fichier : fichiers) {
      const std::string attendu = std::string("* ERREUR    - Le fichier \"") + fichier +
                                  "\" commence par la marque UTF-8 (EF BB BF) ; attendu : " +
                                  (c.Oem ? "la page de codes OEM 850 (DOS)" : "la page de codes ANSI 1252 (Windows)") +
                                  ", sans marque. Il n'est pas repris : l'enregistrer dans cette page de codes, sans la marque.";
      EXPECT_EQ(std::count(rapport.begin(), rapport.end(), attendu), 1) << Joindre(rapport);
    }
    EXPECT_EQ(Joindre(rapport).find("n'est pas une date"), std::string::npos) << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(etat(), avant) << Joindre(rapport);
    for (const std::string& fichier : fichiers) fs::remove(fichier);
  }
}

// ---- After a run cut short --------------------------------------------------------------------------------------

// The dossier's entries that do not balance, and the accounts whose balance row disagrees with their lines
// (the entries of the tests are all of exercise N).
std::vector<std::string> Incoherences(const std::string& Base) {
  std::vector<std::string> lignes = LignesFichier(
      Base, "SELECT 'écriture ' || ECR_CODE FROM LIGNE_ECRITURE GROUP BY ECR_CODE "
            "HAVING ROUND(SUM(LE_DEB_PIV) - SUM(LE_CRE_PIV), 2) <> 0");
  for (const std::string& l : LignesFichier(
           Base, "SELECT 'compte ' || L.CPT_CODE FROM (SELECT CPT_CODE, ROUND(SUM(LE_DEB_PIV), 2) AS D, "
                 "ROUND(SUM(LE_CRE_PIV), 2) AS C FROM LIGNE_ECRITURE GROUP BY CPT_CODE) AS L LEFT JOIN BALANCE AS B "
                 "ON B.CPT_CODE = L.CPT_CODE WHERE ROUND(IFNULL(B.BAL_DEB_N, 0), 2) <> L.D OR "
                 "ROUND(IFNULL(B.BAL_CRE_N, 0), 2) <> L.C"))
    lignes.push_back(l);
  return lignes;
}

// The state a run killed in the middle of an entry leaves on a store without transactions (an older
// dossier, a server): an entry with its header and one line, the balance empty. The next run of the same file
// finds it at the opening and leaves every entry balanced and the balance equal to the lines, saying what it
// repaired.
TEST_F(TMeravProcessus, EcritureInterrompueRepareeAuPassageSuivant) {
  Installer();
  EcrireFichierIN(Ici("in/1DEMOin"), 3);
  ASSERT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")})), 0);
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  ExecuterSurFichier(base, "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) "
                           "SELECT MAX(ECR_CODE) + 1, 'VT', 2024, 3 FROM ECRITURE; "
                           "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, "
                           "LE_DEB_PIV, LE_CRE_PIV) SELECT MAX(ECR_CODE), 1, 9, 'CDUPONT', 120, 0, 120, 0 FROM ECRITURE; "
                           "DELETE FROM BALANCE;");
  ASSERT_FALSE(Incoherences(base).empty());
  const std::string coupee = Dossier("SELECT MAX(ECR_CODE) FROM ECRITURE").at(0);

  EcrireFichierIN(Ici("in/1DEMOin"), 3);
  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")})), 0);

  const std::vector<std::string> rapport = Rapport();
  const auto reparation = std::find(rapport.begin(), rapport.end(),
                                    "1 écriture(s) déséquilibrée(s) complétée(s) par une ligne \"Rééquilibrage "
                                    "d'écriture\" sur le compte 471 :");
  ASSERT_NE(reparation, rapport.end()) << Joindre(rapport);
  ASSERT_NE(reparation + 1, rapport.end()) << Joindre(rapport);
  EXPECT_TRUE(reparation[1].starts_with("- écriture n°" + coupee + " du journal \"VT\" de 03/2024 : ") &&
              reparation[1].ends_with(" au crédit"))
      << reparation[1];
  EXPECT_TRUE(Contient(rapport, "La balance a été recalculée à partir des écritures.")) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Incoherences(base), std::vector<std::string>{});
  // The first run's three entries, the one cut short, the second run's three.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"7"});
  EXPECT_EQ(Dossier("SELECT LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE CPT_CODE = '471'"),
            std::vector<std::string>{"0.0|120.0"});
}

// The commons' synchronised mode (PAR_GENECR_LOCAL) with a background writer of the entries that fails in the
// middle of the file: the dossier refuses a line of the second lot, after that lot's first entry and line
// were written. The run is made in this process, where the lots can hold two entries (30 000 otherwise):
// exit code 1, the interruption with the writer's failure in the report, the first run's entry and the first
// lot whole in the dossier, nothing of the failing lot nor after it, no temporary code left. The next run finds
// no entry to balance.
TEST_F(TMeravProcessus, EchecDeLaGenerationSynchroniseeEnCoursDImport) {
  Installer();
  const std::string fichier = Ici("in/1DEMOin");
  EcrireFichierIN(fichier, 1);
  ASSERT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), 0);
  const std::vector<std::string> premier = Dossier("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE");
  ASSERT_EQ(premier.size(), 3u);
  fs::remove(Ici("in/1DEMORapport.log"));

  ExecuterSurFichier(Ici("commun/C_COMMUN.MDB"), "INSERT INTO PARAMETRES_APPLICATION (PAR_GENECR_LOCAL) VALUES (1)");
  ASSERT_EQ(LignesFichier(Ici("commun/C_COMMUN.MDB"), "SELECT PAR_GENECR_LOCAL FROM PARAMETRES_APPLICATION"),
            std::vector<std::string>{"1"});
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  ExecuterSurFichier(base, "CREATE TRIGGER REFUS_LIGNE BEFORE INSERT ON LIGNE_ECRITURE WHEN NEW.LE_LIB = 'REFUS' "
                           "BEGIN SELECT RAISE(ABORT, 'Ligne refusée par le dossier'); END");
  {
    TEcrivainIN in(fichier, false);
    for (int n = 1; n <= 8; ++n) {
      in.EcrireLigne("1");
      in.EcrireLigne(LigneEcritureIN("VT", n, "G411000", 100 * n, 0));
      in.EcrireLigne(
          LigneEcritureIN("VT", n, "G706000", 100 * n, 1, {{"INT_LIB", std::string(n == 4 ? "REFUS" : "Ventes")}}));
      in.EcrireLigne("3");
    }
    in.Fermer();
  }

  std::vector<std::string> arguments = Arguments({"/TYPEMET=F", "/FICHIER=" + fichier});
  arguments.insert(arguments.begin(), "merav");
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  TImportationComptaVelta::DefinirEcrituresParSynchronisation(2);
  int code = -1;
  try {
    code = ExecuterMerav(static_cast<int>(argv.size()), argv.data());
  } catch (...) {
    ADD_FAILURE() << "le traitement a levé une exception";
  }
  TImportationComptaVelta::DefinirEcrituresParSynchronisation(0);
  EXPECT_EQ(code, 1);

  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(std::any_of(rapport.begin(), rapport.end(), [](const std::string& e) {
    return e.starts_with("* ERREUR    - Import interrompu (ligne ") &&
           e.find("Erreur de synchronisation des écritures : ") != std::string::npos &&
           e.find("Ligne refusée par le dossier") != std::string::npos;
  })) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = (SELECT "
                    "MIN(ECR_CODE) FROM ECRITURE)"),
            premier);
  EXPECT_EQ(Dossier("SELECT LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE LE_JOUR <= 2 "
                    "AND ECR_CODE > (SELECT MIN(ECR_CODE) FROM ECRITURE) ORDER BY LE_JOUR, CPT_CODE"),
            (std::vector<std::string>{"1|411|1.0|0.0", "1|706|0.0|1.0", "2|411|2.0|0.0", "2|706|0.0|2.0"}));
  // Mended: the failing lot left its first entry and one line of its second, which the next run balanced on
  // the suspense account.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_JOUR >= 3 AND ECR_CODE > (SELECT MIN(ECR_CODE) FROM "
                    "ECRITURE)"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"3"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE_TEMP <> 0 OR ECR_THREADID <> 0"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_CODE_TEMP <> 0 OR LE_THREADID <> 0"),
            std::vector<std::string>{"0"});

  ExecuterSurFichier(base, "DROP TRIGGER REFUS_LIGNE");
  EcrireFichierIN(fichier, 1);
  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), 0);
  const std::vector<std::string> suivant = Rapport();
  EXPECT_FALSE(std::any_of(suivant.begin(), suivant.end(), [](const std::string& e) {
    return e.find("déséquilibrée(s)") != std::string::npos;
  })) << Joindre(suivant);
  VerifierFin(suivant);
  EXPECT_EQ(Incoherences(base), std::vector<std::string>{});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE '471%'"), std::vector<std::string>{"0"});
}

// Ventes sales entries of 120.00 spread over March 2024, each of three lines, with their journal and accounts.
void EcrireGrandFichierIN(const std::string& Chemin, int Ventes, const std::string& Dossier = "") {
  TEcrivainIN fichier(Chemin, false);
  // The dossier record naming another dossier, when given.
  if (!Dossier.empty())
    fichier.EcrireLigne(Enreg(lit6, {{"IND_NUM", Dossier}, {"IND_DOS_CODE", Dossier}, {"IND_CAB", std::string("1")},
                                     {"IND_DEX", EncodeDate(2024, 1, 1)}, {"IND_FEX", EncodeDate(2024, 12, 31)}}));
  fichier.EcrireLigne(Enreg(lit7, {{"INJ_NUM", std::string("VT")}, {"INJ_NOM", std::string("Ventes")},
                                   {"INJ_NAT", std::string("2")}}));
  fichier.EcrireLigne(Enreg(lit4, {{"INP_CPT", std::string("G706000")}, {"INP_NOM", std::string("Ventes")}}));
  // The three lines of a day's sale, made once for each of the 28 days the file goes round.
  std::vector<std::array<std::string, 3>> jours;
  for (int jour = 1; jour <= 28; ++jour)
    jours.push_back({LigneEcritureIN("VT", jour, "G411000", 12000, 0), LigneEcritureIN("VT", jour, "G706000", 10000, 1),
                     LigneEcritureIN("VT", jour, "G445710", 2000, 1)});
  for (int n = 0; n < Ventes; ++n) {
    fichier.EcrireLigne("1");
    for (const std::string& ligne : jours[static_cast<size_t>(n % 28)]) fichier.EcrireLigne(ligne);
    fichier.EcrireLigne("3");
  }
  fichier.Fermer();
}

// An update of the commons' or the dossier's database run by another program (its lock held) ends the run
// when that base is opened: the update's own line, exit code 1, and no failed opening said over it.
TEST_F(TMeravProcessus, MiseAJourEnCoursAilleursFinitLeTraitement) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::vector<std::string> avant = Dossier("SELECT COUNT(*) FROM ECRITURE");
  for (const char* base : {"commun/C_COMMUN", "dossiers/1DEMO/D_COMPTA"}) {
    SCOPED_TRACE(base);
    Ecrire(std::string(base) + ".UTL", "ALICE\r\n");
    const int verrou = ::open(Ici(std::string(base) + ".MAJ").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(verrou, 0);
    ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
    const std::string fichier = Ici("in/1DEMOin");
    EcrireFichierIN(fichier, 1);
    fs::remove(Ici("in/1DEMORapport.log"));
    const int code = Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier}));
    ::close(verrou);
    EXPECT_EQ(code, 1);
    const std::vector<std::string> rapport = Rapport();
    VerifierFin(rapport);
    ASSERT_GE(rapport.size(), 3u);
    EXPECT_EQ(rapport[rapport.size() - 3], "Une procédure de mise à jour des bases de données est effectuée par "
                                           "l'utilisateur \"ALICE\". Veuillez patienter quelques minutes avant de "
                                           "retourner dans le programme.")
        << Joindre(rapport);
    EXPECT_EQ(Joindre(rapport).find("ouverture"), std::string::npos) << Joindre(rapport);
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), avant);
  }
}

// Two runs in one process, as a program that integrates dossier after dossier: the second starts from a clean
// run state, whatever the first left in it (here the failure of a run whose file is missing).
TEST_F(TMeravProcessus, DeuxExecutionsDansLeMemeProcessus) {
  Installer();
  const auto executer = [&](const std::string& Fichier) {
    std::vector<std::string> arguments = Arguments({"/TYPEMET=F", "/FICHIER=" + Fichier});
    arguments.insert(arguments.begin(), "merav");
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    return ExecuterMerav(static_cast<int>(argv.size()), argv.data());
  };
  EXPECT_EQ(executer(Ici("in/absent")), 1);
  const std::string fichier = Ici("in/1DEMOin");
  EcrireFichierIN(fichier, 2);
  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(executer(fichier), 0) << Joindre(Rapport());
  VerifierFin(Rapport());
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
}

// The line of a run that finds its dossier held by another run.
const std::string TraitementEnCours = "* ERREUR    - Le dossier \"DEMO\" du cabinet \"1\" est traité en ce moment par un "
                                      "autre traitement : ce traitement s'arrête sans rien y faire ; relancez-le une fois "
                                      "l'autre terminé.";

// A real run killed (SIGKILL) while it posts entries, then run again on the same file at once: the killed
// run's session is known for that of an ended process of this workstation and counts no longer (its
// semaphores, which a waiter takes over after half a minute, are aged here to spare the wait); the rerun says what
// the killed run left, counted in the dossier, removes it and imports the file whole, so that no entry is there
// twice, and the dossier ends coherent. Also when the record of the killed run is a group behind the dossier (killed
// between a group's commit and its note); a file changed since is not imported.
TEST_F(TMeravProcessus, ExecutionTueePendantLImportPuisRelancee) {
  Installer();
  const int ventes = 400;
  EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes);
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  // The row of the import under way in the dossier's base.
  const auto suivi = [&] { return Dossier("SELECT COUNT(*) FROM SUIVI_RECUPERATION WHERE SR_ETAPE = 'IMPORT'").at(0); };
  const std::vector<std::string> arguments = Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")});

  // A run killed once some entries more than there are are stored; the entries it left.
  const auto tuer = [&](int Avant) {
    std::vector<char*> argv{const_cast<char*>(KEL_MERAV)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string sortie = Chemin("sortie-tuee.txt");
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, KEL_MERAV, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int etat = 0;
    bool tue = false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!tue && std::chrono::steady_clock::now() < limite) {
      if (waitpid(pid, &etat, WNOHANG) == pid) break;
      if (fs::exists(base)) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
          sqlite3_busy_timeout(db, 100);
          sqlite3_stmt* requete = nullptr;
          if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ECRITURE", -1, &requete, nullptr) == SQLITE_OK &&
              sqlite3_step(requete) == SQLITE_ROW && sqlite3_column_int(requete, 0) > Avant) {
            ::kill(pid, SIGKILL);
            tue = true;
          }
          sqlite3_finalize(requete);
        }
        sqlite3_close(db);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!tue) ::kill(pid, SIGKILL);
    if (tue || !WIFEXITED(etat)) waitpid(pid, &etat, 0);
    EXPECT_TRUE(tue) << "le traitement s'est terminé avant d'être tué : " << LireFichier(sortie);
    ExecuterSurFichier(base, "UPDATE SEMAPHORE SET SE_DATE = '2000-01-01 00:00:00';");
    EXPECT_EQ(suivi(), "1");
    return std::stoi(Dossier("SELECT COUNT(*) FROM ECRITURE").at(0)) - Avant;
  };
  const auto relancer = [&](int Laissees, int Code) {
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(arguments), Code);
    const std::vector<std::string> rapport = Rapport();
    VerifierFin(rapport);
    const std::string lignes = Code == 0 ? std::to_string(3 * Laissees) : "\\d+";
    const TExpressionReguliere interrompu(
        "AVERTISSEMENT - L'import du fichier \"" + Ici("in/1DEMOin") + "\" commencé le \\d\\d/\\d\\d/\\d{4} "
        "\\d\\d:\\d\\d:\\d\\d a été interrompu : il a laissé " + std::to_string(Laissees) + " écriture\\(s\\) \\(" + lignes +
        " lignes d'écritures\\) dans le dossier \"DEMO\"\\." +
        (Code == 0 ? " Ce traitement importe à nouveau ce fichier : ces écritures en sont d'abord supprimées\\." : ""));
    EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(), [&](const std::string& e) { return interrompu.Correspond(e); }),
              1)
        << Joindre(rapport);
    if (Code == 0)
      EXPECT_TRUE(Contient(rapport, Format("Suppression des %d écriture(s) laissées par l'import interrompu du fichier, "
                                           "qui est importé à nouveau en entier.",
                                           Laissees)))
          << Joindre(rapport);
    EXPECT_EQ(Incoherences(base), std::vector<std::string>{}) << Joindre(rapport);
    // Refused, the row stays for the next run, which refuses the file again until its entries are gone.
    EXPECT_EQ(suivi(), Code == 0 ? "0" : "1");
    return rapport;
  };

  const int laissees = tuer(0);
  ASSERT_GT(laissees, 0);
  ASSERT_LT(laissees, ventes);
  // The same file written again: the same bytes, the same file.
  EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes);
  relancer(laissees, 0);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(ventes)});

  // Killed again, its record made a group behind what the dossier holds, as a kill between a group's commit and its
  // note leaves it: the count is the dossier's.
  const int encore = tuer(ventes);
  ASSERT_GT(encore, 0);
  ExecuterSurFichier(base, Format("UPDATE SUIVI_RECUPERATION SET SR_ECRITURES = %d, SR_LIGNES = %d, SR_EN_COURS = %d;",
                                  std::max(0, encore - 250), 3 * std::max(0, encore - 250), encore));
  relancer(encore, 0);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(2 * ventes)});

  // Killed once more, then the file changed: its entries cannot be told from the file's new ones, nothing is
  // removed nor imported.
  const int derniere = tuer(2 * ventes);
  ASSERT_GT(derniere, 0);
  EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes + 1);
  const std::vector<std::string> rapport = relancer(derniere, 1);
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Le fichier n'est pas importé : le fichier ou les écritures du dossier ont "
                                "changé depuis l'import interrompu de ce fichier, dont les écritures ne peuvent plus être "
                                "distinguées des autres ; elles y seraient en double. Pour l'importer, effacez d'abord les "
                                "données comptables du dossier (récupération du répertoire avec /RAZCOMPTA=O) ou "
                                "restaurez une sauvegarde du dossier faite avant l'import interrompu."))
      << Joindre(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(2 * ventes + derniere)});
  EXPECT_TRUE(fs::exists(Ici("in/1DEMOin")));
}

pid_t DemarrerMerav(const std::vector<std::string>& Arguments, const std::string& Sortie);
int AttendreMerav(pid_t Pid);

// A folder recovery killed once its IN step is done, as soon as the report shows a later step (by SIGTERM, then
// by SIGKILL): the next recovery of the same folder does not import the IN file again, says so, and takes up the
// next steps; an IN file changed since is not the step that was done: it is imported, the report saying so. A long
// recipients file keeps the killed run busy after the step its killer waits for.
TEST_F(TMeravProcessus, RecuperationDuRepertoireTueeApresLIN) {
  struct TCas {
    const char* Etape;
    int Signal;
    bool FichierChange;
  };
  const TCas cas[] = {{"Récupération du IM (fichier ", SIGTERM, false},
                      {"Récupération des informations des destinataires (fichier ", SIGKILL, false},
                      {"Récupération du IM (fichier ", SIGKILL, true}};
  int numero = 0;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Etape);
    Installer("installation" + std::to_string(++numero));
    EcrireFichierIN(Ici("in/1DEMOin"), 60);
    fs::copy_file(kSources / "examples" / "1DEMOim", Ici("in/1DEMOim"));
    std::string destinataires;
    for (int n = 0; n < 4000; ++n) destinataires += Format("B%05d;Banque %d;;;;;;;;BQE\r\n", n, n);
    Ecrire(fs::relative(Ici("in/INTDEST.txt"), Chemin("")).string(), destinataires);
    const std::string rapportTue = Ici("in/1DEMORapport.log");
    const pid_t pid = DemarrerMerav(Arguments(), Chemin("sortie-tuee.txt"));
    ASSERT_NE(pid, 0);
    bool tue = false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    int etat = 0;
    while (!tue && std::chrono::steady_clock::now() < limite && waitpid(pid, &etat, WNOHANG) == 0) {
      if (LireFichier(rapportTue).find(c.Etape) != std::string::npos) {
        ::kill(pid, c.Signal);
        tue = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    if (tue) AttendreMerav(pid);
    ASSERT_TRUE(tue) << LireFichier(rapportTue);
    ASSERT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"60"});
    ExecuterSurFichier(Ici("dossiers/1DEMO/D_COMPTA.MDB"), "UPDATE SEMAPHORE SET SE_DATE = '2000-01-01 00:00:00';");
    if (c.FichierChange) EcrireFichierIN(Ici("in/1DEMOin"), 61);

    fs::remove(rapportTue);
    EXPECT_EQ(Lancer(Arguments()), 0);
    const std::vector<std::string> rapport = Rapport();
    const std::string interrompue = "AVERTISSEMENT - La récupération du dossier commencée le \\d\\d/\\d\\d/\\d{4} "
                                    "\\d\\d:\\d\\d:\\d\\d a été interrompue après l'étape \"Récupération du IN\" "
                                    "\\(fichier " + Ici("in/1DEMOin") + "\\) : ";
    const TExpressionReguliere reprise(
        interrompue + (c.FichierChange ? "ce fichier a changé depuis ; cette étape, faite sur le fichier tel qu'il "
                                         "était alors, est refaite sur le fichier tel qu'il est maintenant\\."
                                       : "cette étape était faite, elle n'est pas refaite ; ce traitement reprend à "
                                         "l'étape suivante\\."));
    EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(), [&](const std::string& e) { return reprise.Correspond(e); }),
              1)
        << Joindre(rapport);
    EXPECT_EQ(Contient(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")"), c.FichierChange)
        << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, "Récupération des informations des destinataires (fichier " + Ici("in/INTDEST.txt") +
                                      ")."))
        << Joindre(rapport);
    VerifierFin(rapport);
    const int entrees = c.FichierChange ? 60 + 61 : 60;
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(entrees)});
    EXPECT_EQ(LignesFichier(Ici("commun/C_COMPTA.MDB"), "SELECT COUNT(*) FROM DESTINATAIRE WHERE DEST_CODE LIKE 'B%'"),
              std::vector<std::string>{"4000"});
    EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/.~kelrecuperation-en-cours")));

    // The recovery ran to its end: the same folder recovered again is a new recovery, whose IN file is imported.
    fs::remove(rapportTue);
    EXPECT_EQ(Lancer(Arguments()), 0);
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"),
              std::vector<std::string>{std::to_string(entrees + (c.FichierChange ? 61 : 60))});
  }
}

// A folder recovery killed once its IN step is done, then one with /RAZCOMPTA=O killed as soon as it has deleted
// the dossier's accounting file: the entries the IN step had brought went with it (none comes back from the
// write-ahead log the first run left), so the next recovery imports the IN file again instead of saying that step
// done.
TEST_F(TMeravProcessus, RecuperationTueeApresEffacementDesDonnees) {
  Installer();
  EcrireFichierIN(Ici("in/1DEMOin"), 60);
  fs::copy_file(kSources / "examples" / "1DEMOim", Ici("in/1DEMOim"));
  std::string destinataires;
  for (int n = 0; n < 4000; ++n) destinataires += Format("B%05d;Banque %d;;;;;;;;BQE\r\n", n, n);
  Ecrire(fs::relative(Ici("in/INTDEST.txt"), Chemin("")).string(), destinataires);
  const std::string rapportTue = Ici("in/1DEMORapport.log");
  const auto tuer = [&](const std::vector<std::string>& Options, const std::string& Ligne) {
    fs::remove(rapportTue);
    const pid_t pid = DemarrerMerav(Arguments(Options), Chemin("sortie-tuee.txt"));
    ASSERT_NE(pid, 0);
    bool tue = false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    int etat = 0;
    while (!tue && std::chrono::steady_clock::now() < limite && waitpid(pid, &etat, WNOHANG) == 0) {
      if (LireFichier(rapportTue).find(Ligne) != std::string::npos) {
        ::kill(pid, SIGKILL);
        tue = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    if (tue) AttendreMerav(pid);
    ASSERT_TRUE(tue) << LireFichier(rapportTue);
  };
  // The killed run leaves the base's write-ahead log, holding the entries: the base is not opened before the
  // clearing.
  tuer({}, "Récupération du IM (fichier ");
  ASSERT_TRUE(fs::exists(Ici("dossiers/1DEMO/D_COMPTA.MDB-wal")));
  tuer({"/RAZCOMPTA=O"}, "Suppression des informations comptables du dossier.");

  fs::remove(rapportTue);
  EXPECT_EQ(Lancer(Arguments()), 0);
  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(Contient(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")")) << Joindre(rapport);
  EXPECT_EQ(Joindre(rapport).find("elle n'est pas refaite"), std::string::npos) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"60"});
}

// What a person checks of the dossier after a run: its entries and their lines with their amounts, its accounts and
// balance, third parties and fixed assets, the firm's recipients, the files of its folder (with their bytes), and no
// note of the run left in its base.
std::vector<std::string> EtatApresTraitement(const fs::path& Installation) {
  const std::string dossier = (Installation / "dossiers/1DEMO").string();
  std::vector<std::string> etat;
  const auto ajouter = [&etat](const std::vector<std::string>& Lignes) { etat.insert(etat.end(), Lignes.begin(), Lignes.end()); };
  for (const char* requete :
       {"SELECT COUNT(*) FROM ECRITURE", "SELECT COUNT(*), SUM(LE_DEB_PIV), SUM(LE_CRE_PIV) FROM LIGNE_ECRITURE",
        "SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE",
        "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE BAL_DEB_N <> 0 OR BAL_CRE_N <> 0 ORDER BY CPT_CODE",
        "SELECT CPT_CODE, TIER_RS FROM TIERS ORDER BY CPT_CODE", "SELECT COUNT(*) FROM SUIVI_RECUPERATION"})
    ajouter(LignesFichier(dossier + "/D_COMPTA.MDB", requete));
  ajouter(LignesFichier(dossier + "/D_IMMO.MDB", "SELECT IM_NUM, IM_LIB, IM_VAL FROM IMMOBILISATIONS ORDER BY IM_NUM"));
  ajouter(LignesFichier((Installation / "commun/C_COMPTA.MDB").string(),
                        "SELECT DEST_CODE, DEST_LIB FROM DESTINATAIRE ORDER BY DEST_CODE"));
  std::vector<std::string> fichiers;
  for (const auto& f : fs::directory_iterator(dossier))
    if (f.is_regular_file() && f.path().filename().string().rfind("1DEMOI", 0) == 0)
      fichiers.push_back(f.path().filename().string() + " " + std::to_string(std::hash<std::string>()(LireFichier(f.path().string()))));
  std::sort(fichiers.begin(), fichiers.end());
  ajouter(fichiers);
  return etat;
}

// A run started, then stopped once its report holds Ligne (or, with Ecritures >= 0, once the dossier's base holds
// more entries than that), and sent Signal unless its report holds its last line already (then let go to its end).
// Rapport is the run's report, removed first (a report is written on after an earlier run's).
enum class TIssueTue { FiniAvant, Tue, FiniApres };
TIssueTue TuerTraitement(const std::vector<std::string>& Arguments, const std::string& Rapport, const std::string& Base,
                         const std::string& Ligne, int Ecritures, int Signal, const std::string& Sortie) {
  fs::remove(Rapport);
  // The report's writes are watched, so that the run is stopped as soon as it writes the line.
  const int veille = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (veille >= 0) ::inotify_add_watch(veille, fs::path(Rapport).parent_path().c_str(), IN_MODIFY | IN_CREATE);
  struct TFermer {
    int Fd;
    ~TFermer() {
      if (Fd >= 0) ::close(Fd);
    }
  } fermer{veille};
  const pid_t pid = DemarrerMerav(Arguments, Sortie);
  if (pid == 0) return TIssueTue::FiniAvant;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  int etat = 0;
  while (std::chrono::steady_clock::now() < limite && waitpid(pid, &etat, WNOHANG) == 0) {
    bool atteint = false;
    if (Ecritures < 0) {
      atteint = LireFichier(Rapport).find(Ligne) != std::string::npos;
      if (!atteint && veille >= 0) {
        pollfd attente{veille, POLLIN, 0};
        ::poll(&attente, 1, 20);
        char evenements[4096];
        while (::read(veille, evenements, sizeof evenements) > 0) {
        }
        continue;
      }
    } else if (fs::exists(Base)) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(Base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 100);
        sqlite3_stmt* requete = nullptr;
        atteint = sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ECRITURE", -1, &requete, nullptr) == SQLITE_OK &&
                  sqlite3_step(requete) == SQLITE_ROW && sqlite3_column_int(requete, 0) > Ecritures;
        sqlite3_finalize(requete);
      }
      sqlite3_close(db);
    }
    if (!atteint) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    ::kill(pid, SIGSTOP);
    const bool fini = LireFichier(Rapport).find("Durée totale") != std::string::npos;
    if (!fini) ::kill(pid, Signal);
    ::kill(pid, SIGCONT);
    AttendreMerav(pid);
    return fini ? TIssueTue::FiniApres : TIssueTue::Tue;
  }
  if (waitpid(pid, &etat, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    AttendreMerav(pid);
  }
  return TIssueTue::FiniAvant;
}

// A folder recovery of a 20 000-entry IN file with the samples' fixed assets, third parties and recipients, and the
// one-file run of that IN file, killed (SIGKILL, SIGTERM) inside the import, at the boundary of each step and inside
// the copy step, each rerun killed in turn at the next point, then run to its end: the dossier ends as the
// uninterrupted run leaves it, its entries once; each rerun's report says what the killed run had done. Once, two
// reruns at the same time: the one that finds the dossier held by the other stops at once, the other ends the work.
TEST_F(TMeravProcessus, TraitementTueAChaqueEtapePuisRelanceEgalAuTraitementEntier) {
  const int ventes = 20000;
  struct TPoint {
    std::string Ligne;  // killed once the report holds it
    int Ecritures;      // or once the base holds more entries than this (>= 0)
    int Signal;
  };
  struct TChaine {
    const char* Nom;
    bool FichierUnique;
    std::vector<TPoint> Points;
    bool DeuxRelances = false;  // the last rerun started twice at once
  };
  const std::string copie = "Copie des fichiers du répertoire ";
  const std::vector<TChaine> chaines = {
      {"dans l'import du IN", false, {{"", 6000, SIGKILL}, {"", 12000, SIGTERM}}, true},
      {"aux étapes de la récupération",
       false,
       {{"Début du traitement", -1, SIGKILL},
        {"Récupération du IM (fichier ", -1, SIGKILL},
        {"Récupération du fichier immobilisations ASCII", -1, SIGTERM},
        {"Récupération des informations Tiers", -1, SIGKILL},
        {"Récupération des informations des destinataires", -1, SIGTERM},
        {copie, -1, SIGKILL},
        {copie, -1, SIGTERM}}},
      {"dans l'import du fichier", true, {{"", 8000, SIGKILL}, {"Compte rendu d'importation", -1, SIGTERM}}},
      {"après le compte rendu", true, {{"Compte rendu d'importation", -1, SIGKILL}}},
  };
  int numero = 0;
  const auto preparer = [&] {
    Installer("cas-" + std::to_string(++numero));
    EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes);
    for (const char* exemple : {"1DEMOim", "1DEMOIMMO.txt", "INTDOS.txt", "INTDEST.txt"})
      fs::copy_file(kSources / "examples" / exemple, Ici("in/") + exemple);
  };
  const auto arguments = [&](bool FichierUnique) {
    return FichierUnique ? Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")}) : Arguments();
  };
  // The uninterrupted runs.
  std::vector<std::string> attendu[2];
  for (const bool unique : {false, true}) {
    preparer();
    ASSERT_EQ(Lancer(arguments(unique)), 0) << Joindre(Rapport());
    attendu[unique] = EtatApresTraitement(Ici(""));
    ASSERT_EQ(attendu[unique].at(0), std::to_string(ventes));
    fs::remove_all(Ici(""));
  }
  for (const TChaine& c : chaines) {
    SCOPED_TRACE(c.Nom);
    std::string rapport, tues;
    // A point next to the run's end may be reached once the run has ended: the chain is made again.
    bool tue = false;
    for (int essai = 0; essai < 3 && !tue; ++essai) {
      preparer();
      rapport = Ici("in/1DEMORapport.log");
      tues.clear();
      tue = true;
      for (const TPoint& p : c.Points) {
        SCOPED_TRACE(p.Ligne + " " + std::to_string(p.Ecritures) + (p.Signal == SIGKILL ? " (SIGKILL)" : " (SIGTERM)"));
        fs::remove(rapport);
        const TIssueTue issue = TuerTraitement(arguments(c.FichierUnique), rapport, Ici("dossiers/1DEMO/D_COMPTA.MDB"),
                                               p.Ligne, p.Ecritures, p.Signal, Chemin("sortie-tuee.txt"));
        // A run that ended before its point was seen (a busy machine) is a chain to make again, as one that ended
        // after it.
        tue = tue && issue == TIssueTue::Tue;
        tues += LireFichier(rapport) + "----\n";
        // The killed run's sessions count no longer (their semaphores, which a waiter takes over after half a minute,
        // are aged here to spare the wait).
        if (fs::exists(Ici("dossiers/1DEMO/D_COMPTA.MDB")))
          ExecuterSurFichier(Ici("dossiers/1DEMO/D_COMPTA.MDB"), "UPDATE SEMAPHORE SET SE_DATE = '2000-01-01 00:00:00';");
      }
      if (!tue) fs::remove_all(Ici(""));
    }
    ASSERT_TRUE(tue) << tues;
    fs::remove(rapport);
    if (c.DeuxRelances) {
      // The first rerun held once it holds the dossier; the second stops at once.
      const pid_t premier = DemarrerMerav(arguments(c.FichierUnique), Chemin("sortie-premier.txt"));
      ASSERT_NE(premier, 0);
      const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
      while (std::chrono::steady_clock::now() < limite && LireFichier(rapport).find("Récupération du IN") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ::kill(premier, SIGSTOP);
      fs::create_directories(Ici("second"));
      EXPECT_EQ(Lancer(ArgumentsInstallation(FConfiguration, Ici("in"), {"/FICHIER_LOG=" + Ici("second/rapport.log")})), 1);
      EXPECT_TRUE(Contient(Rapport(Ici("second/rapport.log")), TraitementEnCours)) << LireFichier(Ici("second/rapport.log"));
      ::kill(premier, SIGCONT);
      EXPECT_EQ(AttendreMerav(premier), 0) << LireFichier(rapport);
    } else {
      EXPECT_EQ(Lancer(arguments(c.FichierUnique)), 0) << LireFichier(rapport);
    }
    const std::vector<std::string> relance = Rapport();
    VerifierFin(relance);
    EXPECT_EQ(EtatApresTraitement(Ici("")), attendu[c.FichierUnique]) << "tués :\n" << tues << "relancé :\n" << Joindre(relance);
    EXPECT_EQ(Incoherences(Ici("dossiers/1DEMO/D_COMPTA.MDB")), std::vector<std::string>{});
    fs::remove_all(Ici(""));
  }
}

// The record file an earlier version kept beside the dossier of the steps a recovery had done, left in every state a
// kill, a disk or another user can leave it: whatever it says, nothing is decided by it; the recovery does each step,
// its IN file imported once.
TEST_F(TMeravProcessus, AncienSuiviDeRecuperationSansEffet) {
  struct TCas {
    const char* Nom;
    std::function<void(const std::string& Suivi, const std::string& FichierIN)> Faire;
  };
  // The line by which that version took the IN step for done on this file as it is.
  const auto etapeFaite = [](const std::string& FichierIN) {
    const std::string octets = LireFichier(FichierIN);
    const uLong somme = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(octets.data()),
                              static_cast<uInt>(octets.size()));
    return Format("Debut=01/01/2026 10:00:00\nEtape=IN;Etat=%zu;crc32=%08lx;Fichier=%s\n", octets.size(),
                  static_cast<unsigned long>(somme), fs::weakly_canonical(FichierIN).string());
  };
  const TCas cas[] = {
      {"l'étape du IN notée faite", [&, this](const std::string& S, const std::string& F) { Ecrire(S, etapeFaite(F)); }},
      {"celui d'un autre utilisateur",
       [&, this](const std::string& S, const std::string& F) {
         Ecrire(S, etapeFaite(F));
         ASSERT_EQ(::chown(Chemin(S).c_str(), 65534, 65534), 0);
         ASSERT_EQ(::chmod(Chemin(S).c_str(), 0600), 0);
       }},
      {"coupé", [&, this](const std::string& S, const std::string& F) { Ecrire(S, etapeFaite(F).substr(0, 40)); }},
      {"octets aléatoires",
       [this](const std::string& S, const std::string&) { Ecrire(S, std::string("\x01\xFF\n\x80" "Etape=IN;", 13)); }},
      {"un répertoire à sa place", [this](const std::string& S, const std::string&) { fs::create_directories(Chemin(S)); }},
  };
  int numero = 0;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Installer("cas-" + std::to_string(++numero));
    EcrireFichierIN(Ici("in/1DEMOin"), 60);
    fs::create_directories(Ici("dossiers/1DEMO"));
    const std::string suivi = fs::relative(Ici("dossiers/1DEMO/.~kelrecuperation-en-cours"), Chemin("")).string();
    c.Faire(suivi, Ici("in/1DEMOin"));
    EXPECT_EQ(Lancer(Arguments()), 0);
    const std::vector<std::string> rapport = Rapport();
    EXPECT_TRUE(Contient(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")")) << Joindre(rapport);
    EXPECT_EQ(Joindre(rapport).find("interrompu"), std::string::npos) << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"60"});
  }
}

// A clearing (/RAZCOMPTA=O) killed at each of its instants, the states it leaves made here: the base moved aside with
// its log still beside it (the clearing is finished by the next run, which says so), and a log left without its base
// (as a clearing that removed the base first left it: the log is set aside and named, never taken in by the base
// made in its place); then a clearing killed once it has said so. Each next run ends as the uninterrupted one: the IN
// file imported once into an empty dossier.
TEST_F(TMeravProcessus, EffacementTueAchevePuisJournalSansBaseMisDeCote) {
  struct TCas {
    const char* Nom;
    bool Aside;  // the base moved aside, else removed
  };
  int numero = 0;
  for (const TCas& c : {TCas{"base mise de côté", true}, TCas{"journal sans sa base", false}}) {
    SCOPED_TRACE(c.Nom);
    Installer("cas-" + std::to_string(++numero));
    EcrireFichierIN(Ici("in/1DEMOin"), 60);
    std::string destinataires;
    for (int n = 0; n < 4000; ++n) destinataires += Format("B%05d;Banque %d;;;;;;;;BQE\r\n", n, n);
    Ecrire(fs::relative(Ici("in/INTDEST.txt"), Chemin("")).string(), destinataires);
    const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
    // A run killed once its IN step is done leaves the base's write-ahead log, holding the entries.
    ASSERT_EQ(TuerTraitement(Arguments(), Ici("in/1DEMORapport.log"), base,
                             "Récupération des informations des destinataires", -1, SIGKILL, Chemin("sortie-tuee.txt")),
              TIssueTue::Tue);
    ASSERT_TRUE(fs::exists(base + "-wal"));
    ASSERT_GT(fs::file_size(base + "-wal"), 0u);
    if (c.Aside)
      fs::rename(base, base + ".~effacement");
    else
      fs::remove(base);
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(Arguments({"/RAZCOMPTA=O"})), 0);
    const std::vector<std::string> rapport = Rapport();
    if (c.Aside) {
      EXPECT_TRUE(Contient(rapport, "AVERTISSEMENT - L'effacement de la base \"" + base + "\" par un traitement interrompu "
                                    "est achevé : la base qu'il avait mise de côté (\"" + base + ".~effacement\") est "
                                    "supprimée."))
          << Joindre(rapport);
      EXPECT_FALSE(fs::exists(base + ".~effacement"));
    } else {
      const TExpressionReguliere misDeCote("AVERTISSEMENT - Le journal \"" + base + "-wal\" a été trouvé sans sa base : il "
                                           "est mis de côté sous le nom \"" + base + "-wal\\.~orphelin-\\d{8}-\\d{6}\", afin "
                                           "que la base créée à sa place ne le reprenne pas\\.");
      EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(), [&](const std::string& e) { return misDeCote.Correspond(e); }),
                1)
          << Joindre(rapport);
    }
    EXPECT_TRUE(Contient(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")")) << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"60"});
    EXPECT_EQ(Incoherences(base), std::vector<std::string>{});
  }

  // Killed once it has said the clearing (the base and its logs gone), then run again: the same.
  ExecuterSurFichier(Ici("dossiers/1DEMO/D_COMPTA.MDB"), "UPDATE SEMAPHORE SET SE_DATE = '2000-01-01 00:00:00';");
  ASSERT_EQ(TuerTraitement(Arguments({"/RAZCOMPTA=O"}), Ici("in/1DEMORapport.log"), "",
                           "Suppression des informations comptables du dossier.", -1, SIGKILL, Chemin("sortie-tuee.txt")),
            TIssueTue::Tue);
  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(Arguments({"/RAZCOMPTA=O"})), 0);
  VerifierFin(Rapport());
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"60"});
}

// A recovery killed once its IN file is imported, then a backup of the dossier restored (one-file mode) before the
// next recovery: the restored base brings its own notes (none), so the next recovery imports the IN file into the
// restored dossier.
TEST_F(TMeravProcessus, RestaurationEntreLaRecuperationTueeEtSaRelance) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  ASSERT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"380"});
  // The backup as the backup lays it out: the dossier's file under its full path, the description file at the root.
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  fs::create_directories(Ici("sauvegarde"));
  Ecrire("svd/1DEMO.SVD", "DOS_OBS=sauvegarde\r\n");
  const std::string archive = Ici("sauvegarde/1DEMO.vrs");
  const std::string commande = "cd / && zip -q '" + archive + "' '" + base.substr(1) + "' && zip -q -j '" + archive + "' '" +
                               Chemin("svd/1DEMO.SVD") + "'";
  ASSERT_EQ(std::system(commande.c_str()), 0);

  EcrireFichierIN(Ici("in/1DEMOin"), 60);
  std::string destinataires;
  for (int n = 0; n < 4000; ++n) destinataires += Format("B%05d;Banque %d;;;;;;;;BQE\r\n", n, n);
  Ecrire("in/INTDEST.txt", destinataires);
  ASSERT_EQ(TuerTraitement(Arguments(), Ici("in/1DEMORapport.log"), base,
                           "Récupération des informations des destinataires", -1, SIGKILL, Chemin("sortie-tuee.txt")),
            TIssueTue::Tue);
  ASSERT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"440"});
  ExecuterSurFichier(base, "UPDATE SEMAPHORE SET SE_DATE = '2000-01-01 00:00:00';");

  fs::remove(Ici("in/1DEMORapport.log"));
  ASSERT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + archive})), 0) << Joindre(Rapport());
  ASSERT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"380"});

  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(Arguments()), 0);
  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(Contient(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")")) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"440"});
}

// An IN file whose dossier record names dossier AUTRE, in a one-file run of DEMO killed inside its import: the rerun
// counts in AUTRE what the killed run left there, names that dossier, removes them and imports the file once. A run
// killed once it has imported the file whole: its rerun does not import it again, and says so.
TEST_F(TMeravProcessus, ImportDansUnAutreDossierTuePuisRelance) {
  Installer();
  const int ventes = 4000;
  EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes, "AUTRE");
  const std::string autre = Ici("dossiers/1AUTRE/D_COMPTA.MDB");
  const std::string rapportTue = Ici("in/1DEMORapport.log");
  const std::vector<std::string> arguments = Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")});
  const auto ecritures = [&] { return std::stoi(LignesFichier(autre, "SELECT COUNT(*) FROM ECRITURE").at(0)); };
  const auto vieillir = [&] {
    for (const std::string& base : {autre, Ici("dossiers/1DEMO/D_COMPTA.MDB")})
      if (fs::exists(base)) ExecuterSurFichier(base, "UPDATE SEMAPHORE SET SE_DATE = '2000-01-01 00:00:00';");
  };
  ASSERT_EQ(TuerTraitement(arguments, rapportTue, autre, "", 1000, SIGKILL, Chemin("sortie-tuee.txt")), TIssueTue::Tue)
      << LireFichier(rapportTue);
  const int laissees = ecritures();
  ASSERT_GT(laissees, 1000);
  ASSERT_LT(laissees, ventes);
  vieillir();
  fs::remove(rapportTue);
  EXPECT_EQ(Lancer(arguments), 0);
  std::vector<std::string> rapport = Rapport();
  const TExpressionReguliere interrompu(
      "AVERTISSEMENT - L'import du fichier \"" + Ici("in/1DEMOin") + "\" commencé le \\d\\d/\\d\\d/\\d{4} "
      "\\d\\d:\\d\\d:\\d\\d a été interrompu : il a laissé " + std::to_string(laissees) + " écriture\\(s\\) \\(" +
      std::to_string(3 * laissees) + " lignes d'écritures\\) dans le dossier \"AUTRE\"\\. Ce traitement importe à nouveau "
      "ce fichier : ces écritures en sont d'abord supprimées\\.");
  EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(), [&](const std::string& e) { return interrompu.Correspond(e); }), 1)
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(ecritures(), ventes);
  EXPECT_EQ(Incoherences(autre), std::vector<std::string>{});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});

  // A new run of the file imports it again; killed once it has, its rerun does not (a run that reached its end first,
  // or ended before its line was seen on a busy machine, is a run of its own, and the next one is tried).
  int attendues = ventes;
  TIssueTue issue = TIssueTue::FiniApres;
  for (int essai = 0; essai < 5 && issue != TIssueTue::Tue; ++essai) {
    fs::remove(rapportTue);
    issue = TuerTraitement(arguments, rapportTue, autre, "Compte rendu d'importation", -1, SIGKILL, Chemin("sortie-tuee.txt"));
    attendues += ventes;
  }
  ASSERT_EQ(issue, TIssueTue::Tue);
  ASSERT_EQ(ecritures(), attendues);
  vieillir();
  fs::remove(rapportTue);
  EXPECT_EQ(Lancer(arguments), 0);
  rapport = Rapport();
  const TExpressionReguliere fait("AVERTISSEMENT - Le traitement commencé le \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d a été "
                                  "interrompu après avoir importé en entier le fichier \"" + Ici("in/1DEMOin") + "\" dans le "
                                  "dossier \"AUTRE\" : ce fichier n'est pas importé à nouveau ; ce traitement reprend après "
                                  "son import\\.");
  // Killed before its note of the file done, it had the import under way: the rerun removes that import's entries
  // and imports the file again.
  const TExpressionReguliere repris("AVERTISSEMENT - L'import du fichier .* a été interrompu : il a laissé " +
                                    std::to_string(ventes) + " écriture\\(s\\) .* dans le dossier \"AUTRE\"\\. .*");
  EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(),
                          [&](const std::string& e) { return fait.Correspond(e) || repris.Correspond(e); }),
            1)
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(ecritures(), attendues);
}

// The per-user copies of a delivered base that ten killed runs left, each with its logs beside it and no program on
// it: the next run takes one of them again, instead of stopping for want of a free copy; a copy another program holds
// open (here this one, through its own connection) is left alone.
TEST_F(TMeravProcessus, CopiesLivreesLaisseesParDesTraitementsTues) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  // The delivered base, and the per-user folder its copies go to.
  std::string livree;
  for (const auto& f : fs::recursive_directory_iterator(Chemin("")))
    if (f.path().filename() == "C_GRVR.DB" && f.path().string().find("/donnees/") == std::string::npos) livree = f.path().string();
  ASSERT_FALSE(livree.empty());
  const std::string dossier = Chemin("donnees/PRAXOVA/Ledgora");
  fs::create_directories(dossier);
  for (const std::string suffixe : {"", "_0", "_1", "_2", "_3", "_4", "_5", "_6", "_7", "_8", "_9"}) {
    const std::string copie = dossier + "/C_GRVR" + suffixe + ".DB";
    fs::copy_file(livree, copie, fs::copy_options::overwrite_existing);
    for (const char* journal : {"-wal", "-shm"}) Ecrire(fs::relative(copie + journal, Chemin("")).string(), "");
  }
  sqlite3* tenue = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dossier + "/C_GRVR.DB").c_str(), &tenue, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(tenue, "PRAGMA journal_mode=WAL; SELECT COUNT(*) FROM VERSION;", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto inode = [&] {
    struct stat s {};
    return ::stat((dossier + "/C_GRVR.DB").c_str(), &s) == 0 ? s.st_ino : 0;
  };
  const ino_t avant = inode();

  EcrireFichierIN(Ici("in/1DEMOin"), 2);
  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")})), 0) << Joindre(Rapport());
  VerifierFin(Rapport());
  EXPECT_EQ(inode(), avant);
  EXPECT_EQ(sqlite3_exec(tenue, "SELECT COUNT(*) FROM VERSION;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(tenue);
}

// A run of the program started without waiting for it: its process id (0 when it could not start), its
// output in Sortie.
pid_t DemarrerMerav(const std::vector<std::string>& Arguments, const std::string& Sortie) {
  std::vector<char*> argv{const_cast<char*>(KEL_MERAV)};
  for (const std::string& a : Arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, Sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  if (posix_spawn(&pid, KEL_MERAV, &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int AttendreMerav(pid_t Pid) {
  int etat = 0;
  while (waitpid(Pid, &etat, 0) < 0) {
  }
  return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

// Two first runs of a fresh installation started at the same instant, each with its own file and report,
// repeated on fresh installations: neither stops on the other's writing of the firm's settings row, each
// report holds its own run's lines only, and one run imports: the run that finds the dossier held by the other
// stops at once, its line naming the dossier, exit code 1. On a loaded machine the second may start only once the
// first has ended: then both import, one after the other. The dossier holds the entries of the runs that imported.
TEST_F(TMeravProcessus, DeuxPremiersTraitementsSimultanes) {
  struct TRun {
    std::string Source;
    int Ventes;
    pid_t Pid = 0;
    int Code = -1;
  };
  for (int essai = 0; essai < 8; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    Installer("essai-" + std::to_string(essai));
    std::array<TRun, 2> runs{TRun{Ici("in-a"), 3}, TRun{Ici("in-b"), 5}};
    for (TRun& r : runs) {
      fs::create_directories(r.Source);
      EcrireFichierIN(r.Source + "/1DEMOin", r.Ventes);
    }
    const auto sortie = [&](size_t I) { return Ici("sortie-" + std::to_string(I) + ".txt"); };
    for (size_t i = 0; i < runs.size(); ++i)
      runs[i].Pid = DemarrerMerav(
          ArgumentsInstallation(FConfiguration, runs[i].Source, {"/TYPEMET=F", "/FICHIER=" + runs[i].Source + "/1DEMOin"}),
          sortie(i));
    for (TRun& r : runs) {
      ASSERT_NE(r.Pid, 0);
      r.Code = AttendreMerav(r.Pid);
    }
    int importees = 0, imports = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(runs[i].Source);
      const TRun& r = runs[i];
      const TRun& autre = runs[1 - i];
      EXPECT_NE(r.Code, CodeSanitizer) << LireFichier(sortie(i));
      const std::vector<std::string> rapport = Rapport(r.Source + "/1DEMORapport.log");
      const std::string texte = Joindre(rapport);
      VerifierFin(rapport);
      EXPECT_EQ(texte.find("UNIQUE"), std::string::npos) << texte;
      EXPECT_EQ(texte.find("EAbort"), std::string::npos) << texte;
      EXPECT_EQ(std::count(rapport.begin(), rapport.end(), "Début du traitement pour le dossier \"DEMO\" du cabinet \"1\""), 1)
          << texte;
      // None of the other run's lines: its step names its own file (this run may name it as under way).
      EXPECT_FALSE(Contient(rapport, "Récupération du IN (fichier " + autre.Source + "/1DEMOin)")) << texte;
      const bool refuse = Contient(rapport, TraitementEnCours);
      if (refuse) {
        EXPECT_EQ(r.Code, 1) << texte;
        EXPECT_EQ(rapport.size(), 7u) << texte;
      } else {
        EXPECT_EQ(r.Code, 0) << texte;
        importees += r.Ventes;
        ++imports;
      }
    }
    EXPECT_GE(imports, 1) << Joindre(Rapport(runs[0].Source + "/1DEMORapport.log")) << "\n"
                          << Joindre(Rapport(runs[1].Source + "/1DEMORapport.log"));
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(importees)});
  }
}

// A second run of the dossier started while the first imports (held stopped there), in one-file mode then as a folder
// recovery: it stops at once, its report saying that the dossier is being worked on, exit code 1, and nothing of it
// reaches the dossier; the first, let go, ends whole and its report holds none of the second's lines. The lock goes
// with the first run: a run after it imports.
TEST_F(TMeravProcessus, SecondTraitementPendantLImportDuPremier) {
  Installer();
  const int ventes = 400;
  EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes);
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  const pid_t pid = DemarrerMerav(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")}), Chemin("sortie-premier.txt"));
  ASSERT_NE(pid, 0);
  // The second starts once the first has stored some entries.
  bool enCours = false;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!enCours && std::chrono::steady_clock::now() < limite) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    if (fs::exists(base)) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 100);
        sqlite3_stmt* requete = nullptr;
        enCours = sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ECRITURE", -1, &requete, nullptr) == SQLITE_OK &&
                  sqlite3_step(requete) == SQLITE_ROW && sqlite3_column_int(requete, 0) >= 20;
        sqlite3_finalize(requete);
      }
      sqlite3_close(db);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(enCours) << "le premier traitement s'est terminé trop tôt : " << LireFichier(Chemin("sortie-premier.txt"));
  // The first is held in the middle of its import while the second runs, however fast it imports.
  ::kill(pid, SIGSTOP);

  fs::create_directories(Ici("second"));
  EcrireFichierIN(Ici("second/1DEMOin"), 2);
  for (const bool recuperation : {false, true}) {
    SCOPED_TRACE(recuperation ? "récupération" : "fichier unique");
    fs::remove(Ici("second/1DEMORapport.log"));
    EXPECT_EQ(Lancer(ArgumentsInstallation(FConfiguration, Ici("second"),
                                           recuperation ? std::vector<std::string>{}
                                                        : std::vector<std::string>{"/TYPEMET=F", "/FICHIER=" +
                                                                                                     Ici("second/1DEMOin")})),
              1);
    const std::vector<std::string> second = Rapport(Ici("second/1DEMORapport.log"));
    // The report's three header lines, then the run's.
    ASSERT_EQ(second.size(), 7u) << Joindre(second);
    EXPECT_EQ(second[3], "Début du traitement pour le dossier \"DEMO\" du cabinet \"1\"");
    EXPECT_EQ(second[4], TraitementEnCours);
    VerifierFin(second);
  }

  ::kill(pid, SIGCONT);
  EXPECT_EQ(AttendreMerav(pid), 0) << LireFichier(Chemin("sortie-premier.txt"));
  const std::vector<std::string> premier = Rapport();
  VerifierFin(premier);
  EXPECT_EQ(Joindre(premier).find(Ici("second")), std::string::npos) << Joindre(premier);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(ventes)});

  fs::remove(Ici("second/1DEMORapport.log"));
  EXPECT_EQ(Lancer(ArgumentsInstallation(FConfiguration, Ici("second"), {"/TYPEMET=F", "/FICHIER=" + Ici("second/1DEMOin")})),
            0);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(ventes + 2)});
}

// The session of a run waiting for the dossier's import (marked so while that run lives: here this process
// holds the mark) does not refuse the run that holds the import; a session without the mark does, with the
// session message, and neither row goes.
TEST_F(TMeravProcessus, SessionEnAttenteDeLImportNeRefusePasLImport) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  const std::string code = TConnexionUtilisateur::ComposerNomConnexion(KELSysteme::ObtenirNomOrdinateur(),
                                                                       KELSysteme::ObtenirNomUtilisateur(), false, 60) +
                           "¤9";
  const std::string marque = TConnexionDossier::FichierAttenteImport("1", "DEMO", code);
  for (const bool enAttente : {false, true}) {
    SCOPED_TRACE(enAttente ? "en attente" : "connecté");
    ExecuterSurFichier(base, "DELETE FROM UTILISATEUR; INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) VALUES ('" +
                                 code + "', datetime('now', 'localtime'));");
    int fd = -1;
    if (enAttente) {
      fd = ::open(marque.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0) << marque;
      ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    const std::string ecritures = Dossier("SELECT COUNT(*) FROM ECRITURE").at(0);
    EcrireFichierIN(Ici("in/1DEMOin"), 2);
    fs::remove(Ici("in/1DEMORapport.log"));
    const int resultat = Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")}));
    if (fd >= 0) {
      ::unlink(marque.c_str());
      ::close(fd);
    }
    const std::vector<std::string> rapport = Rapport();
    VerifierFin(rapport);
    EXPECT_EQ(Joindre(rapport).find("un autre utilisateur est connecté") == std::string::npos, enAttente) << Joindre(rapport);
    EXPECT_EQ(resultat, enAttente ? 0 : 1) << Joindre(rapport);
    EXPECT_EQ(std::stoi(Dossier("SELECT COUNT(*) FROM ECRITURE").at(0)), std::stoi(ecritures) + (enAttente ? 2 : 0));
    EXPECT_EQ(Dossier("SELECT UTI_CODE FROM UTILISATEUR"), std::vector<std::string>{code});
  }
}

// A run whose files cannot grow past a limit (SIGXFSZ ignored: the write fails with EFBIG, as it fails on a
// full disk) stops at the first line the store refuses, in one error, saying which line it was and how much
// of the file the dossier holds; run again without the limit on the same file, it leaves the dossier coherent.
TEST_F(TMeravProcessus, DisquePleinPendantLImportPuisRelance) {
  Installer();
  // Each entry committed alone: entries committed by hundreds write so little that the file would fit.
  std::ofstream(FConfiguration, std::ios::app) << "ImportEcrituresParTransaction=1\r\n";
  const int ventes = 1500;
  EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes);
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  const std::vector<std::string> arguments = Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")});

  // Room for the files the run writes to as they are, and for some of the entries' log beside the dossier.
  uintmax_t plusGrand = 0;
  for (const auto& f : fs::recursive_directory_iterator(Ici("")))
    if (f.is_regular_file() && f.path().filename() != "1DEMOin") plusGrand = std::max(plusGrand, f.file_size());
  // Rounded up to 64 KiB: a few pages more in a template the run never writes must not move the stop.
  plusGrand = (plusGrand + 65535) / 65536 * 65536;
  const rlimit limite{static_cast<rlim_t>(plusGrand + 256 * 1024), static_cast<rlim_t>(plusGrand + 256 * 1024)};

  std::vector<char*> argv{const_cast<char*>(KEL_MERAV)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string sortie = Chemin("sortie-limitee.txt");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limite);
    execv(KEL_MERAV, argv.data());
    _exit(127);
  }
  int etat = 0;
  ASSERT_EQ(waitpid(pid, &etat, 0), pid);
  ASSERT_TRUE(WIFEXITED(etat)) << LireFichier(sortie);
  EXPECT_EQ(WEXITSTATUS(etat), 1) << LireFichier(sortie);

  std::vector<std::string> rapport = Rapport();
  VerifierFin(rapport);
  const TExpressionReguliere interruption(R"(\* ERREUR    - Import interrompu \(ligne (\d+)\) : Erreur SQLite : .+)");
  const TExpressionReguliere etat_dossier(R"(\* ERREUR    - Enregistrement impossible \(disque plein ou en erreur\) à la ligne )"
                                R"((\d+) : le dossier contient (\d+) écritures du fichier \((\d+) lignes d'écritures\), )"
                                R"(jusqu'à la ligne (\d+)\.)");
  TCorrespondance m;
  const auto i = std::find_if(rapport.begin(), rapport.end(),
                              [&](const std::string& e) { return interruption.Correspond(e, m); });
  ASSERT_NE(i, rapport.end()) << Joindre(rapport);
  const int ligne = std::stoi(m[1]);
  const auto j = std::find_if(rapport.begin(), rapport.end(),
                              [&](const std::string& e) { return etat_dossier.Correspond(e, m); });
  ASSERT_NE(j, rapport.end()) << Joindre(rapport);
  EXPECT_EQ(std::stoi(m[1]), ligne);
  const int ecritures = std::stoi(m[2]);
  // Some entries stored, the file's two lines of journal and account, then five lines an entry ("1", three
  // lines, "3"), three of them entry lines; the failing line belongs to the entry after the last stored one.
  ASSERT_GT(ecritures, 0) << Joindre(rapport);
  EXPECT_LT(ecritures, ventes);
  EXPECT_EQ(std::stoi(m[3]), 3 * ecritures);
  EXPECT_EQ(std::stoi(m[4]), 2 + 5 * ecritures);
  EXPECT_GT(ligne, 2 + 5 * ecritures);
  EXPECT_LE(ligne, 2 + 5 * (ecritures + 1));
  // One error for the whole stop, not one a line after it.
  EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(),
                          [](const std::string& e) { return e.starts_with("* ERREUR    - ligne "); }),
            0)
      << Joindre(rapport);
  // The entries it names are in the dossier, whole, and nothing of the entry the store refused.
  const int stockees = std::stoi(Dossier("SELECT COUNT(*) FROM ECRITURE").at(0));
  EXPECT_EQ(stockees, ecritures);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE IN (SELECT ECR_CODE FROM ECRITURE "
                    "ORDER BY ECR_CODE LIMIT " + std::to_string(ecritures) + ")"),
            std::vector<std::string>{std::to_string(3 * ecritures)});

  EcrireGrandFichierIN(Ici("in/1DEMOin"), ventes);
  fs::remove(Ici("in/1DEMOin.ERR"));
  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(arguments), 0);
  rapport = Rapport();
  VerifierFin(rapport);
  EXPECT_EQ(Joindre(rapport).find("Import interrompu"), std::string::npos) << Joindre(rapport);
  EXPECT_EQ(Incoherences(base), std::vector<std::string>{}) << Joindre(rapport);
  EXPECT_EQ(std::stoi(Dossier("SELECT COUNT(*) FROM ECRITURE").at(0)), stockees + ventes);
}

// A backup archive (".VRS") in one-file mode: the dossier's accounting comes back from it; an archive that
// needs a password, or that belongs to another dossier, cannot be restored without an operator and ends the
// run with an error line and exit code 1, the dossier untouched.
TEST_F(TMeravProcessus, SauvegardeVRSRestauree) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  ASSERT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"380"});

  // The archive as the backup lays it out: the dossier's file under its full path, the description file at
  // the root; made with Debian's zip.
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  const auto archiver = [&](const std::string& archive, const std::string& svd, const std::string& options) {
    Ecrire("svd/" + svd, "DOS_OBS=restaur\xE9\r\n");  // the description file is in the ANSI code page
    const std::string commande = "cd / && zip -q " + options + " '" + archive + "' '" + base.substr(1) +
                                 "' && zip -q -j " + options + " '" + archive + "' '" + Chemin("svd/" + svd) + "'";
    ASSERT_EQ(std::system(commande.c_str()), 0);
  };
  const std::string archive = Ici("in/1DEMO.vrs");
  archiver(archive, "1DEMO.SVD", "");
  const std::string protegee = Ici("in/protegee.vrs");
  archiver(protegee, "1DEMO.SVD", "-P secret");
  const std::string autre = Ici("in/autre.vrs");
  archiver(autre, "1AUTRE.SVD", "");
  fs::remove(base);
  const auto vide = [&] { return !fs::exists(base) || Dossier("SELECT COUNT(*) FROM ECRITURE") != std::vector<std::string>{"380"}; };

  for (const auto& [fichier, erreur] : std::vector<std::pair<std::string, std::string>>{
           {protegee, "* ERREUR    - L'archive est protégée par un mot de passe : elle ne peut être restaurée sans opérateur."},
           {autre, "* ERREUR    - La sauvegarde est celle du dossier \"AUTRE\" : sans opérateur, elle n'est restaurée que "
                   "dans ce dossier, et non dans le dossier \"DEMO\" du traitement."}}) {
    SCOPED_TRACE(fichier);
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), 1);
    const std::vector<std::string> rapport = Rapport();
    EXPECT_TRUE(Contient(rapport, "Restauration du dossier (fichier " + fichier + ").")) << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, erreur)) << Joindre(rapport);
    // One refusal: the restore names no other reason.
    EXPECT_EQ(Joindre(rapport).find("Restauration impossible"), std::string::npos) << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, "* ERREUR    - Restauration du dossier non effectuée.")) << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_TRUE(vide());
  }

  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + archive})), 0);
  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(Contient(rapport, "Restauration du dossier effectuée.")) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"380"});
  EXPECT_EQ(LignesFichier(Ici("commun/C_COMMUN.MDB"), "SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE = 'DEMO'"),
            std::vector<std::string>{"restauré"});
}

// A restore killed after its files were put in place and the dossier's row rewritten, before its last step: the
// next run (an IN import) first puts back the dossier's files and its row, says so, then imports into the
// dossier as it was.
TEST_F(TMeravProcessus, RestaurationTueeDefaiteAvantLImport) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::string commun = Ici("commun/C_COMMUN.MDB");
  LignesFichier(commun, "UPDATE DOSSIER SET DOS_ENTETE = 'avant la restauration' WHERE DOS_CODE = 'DEMO'");
  const std::string cabinet = LignesFichier(commun, "SELECT CAB_CODE FROM DOSSIER WHERE DOS_CODE = 'DEMO'").at(0);
  const auto hexa = [](const std::string& t) {
    std::string h;
    for (unsigned char c : t) h += Format("%02x", static_cast<int>(c));
    return h;
  };
  const std::string reserve = "dossiers/1DEMO/.~kelrestaure-999999999/";
  fs::create_directories(Ici(reserve + "anciens"));
  fs::copy_file(Ici("dossiers/1DEMO/D_COMPTA.MDB"), Ici(reserve + "anciens/D_COMPTA.MDB"));
  Ecrire(reserve + ".ajoutes", "nouveau.txt\n");
  Ecrire(reserve + ".verrou", "");
  Ecrire(reserve + ".remplacement-en-cours", "1");
  Ecrire(reserve + ".communs", "D\t" + hexa(cabinet) + "\t" + hexa("DEMO") + "\nT\t" + hexa("DB_C_COMMUN") + "\t" +
                                   hexa("DOSSIER") + "\t" + hexa("CAB_CODE") + "\t" + hexa("DOS_CODE") + "\nL\t" +
                                   hexa(cabinet + "\x1f" + "DEMO\x1f") + "\nV\t" + hexa("CAB_CODE") + "\t7\t" + hexa(cabinet) +
                                   "\nV\t" + hexa("DOS_CODE") + "\t7\t" + hexa("DEMO") + "\nV\t" + hexa("DOS_ENTETE") + "\t7\t" +
                                   hexa("avant la restauration") + "\nFIN\n");
  const std::vector<std::string> avant = Dossier("SELECT COUNT(*) FROM ECRITURE");
  Ecrire("dossiers/1DEMO/D_COMPTA.MDB", "à moitié restauré");
  Ecrire("dossiers/1DEMO/nouveau.txt", "ajouté par la restauration tuée");
  LignesFichier(commun, "UPDATE DOSSIER SET DOS_ENTETE = 'restauré' WHERE DOS_CODE = 'DEMO'");

  fs::remove(Ici("in/1DEMORapport.log"));
  fs::copy_file(kSources / "examples" / "1DEMOin", Ici("in/1DEMOin"));
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")})), 0);
  const std::vector<std::string> rapport = Rapport();
  const std::string interrompue = "La restauration du dossier \"DEMO\" a été interrompue : ses fichiers et sa fiche "
                                  "ont été remis comme avant la restauration.";
  const auto ligne = std::find(rapport.begin(), rapport.end(), interrompue);
  const auto import = std::find(rapport.begin(), rapport.end(), "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")");
  ASSERT_NE(ligne, rapport.end()) << Joindre(rapport);
  ASSERT_NE(import, rapport.end()) << Joindre(rapport);
  EXPECT_LT(ligne, import);
  VerifierFin(rapport);
  EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/.~kelrestaure-999999999")));
  EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/nouveau.txt")));
  EXPECT_EQ(LignesFichier(commun, "SELECT DOS_ENTETE FROM DOSSIER WHERE DOS_CODE = 'DEMO'"),
            std::vector<std::string>{"avant la restauration"});
  EXPECT_NE(Dossier("SELECT COUNT(*) FROM ECRITURE"), avant);
}

// The same killed restore whose kept bases do not pass once put back (the revision base empty, which the store
// would open as a new base; the fixed-asset base no base at all): the run stops before anything is imported, its
// report naming the first such base, exit code 1, and the private folder with the kept files stays.
TEST_F(TMeravProcessus, RestaurationTueeAvecBaseGardeeQuiNePassePas) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::string reserve = "dossiers/1DEMO/.~kelrestaure-999999999/";
  Ecrire(reserve + "anciens/D_IMMO.MDB", "pas une base");
  Ecrire(reserve + "anciens/D_REVISION.MDB", "");
  Ecrire(reserve + ".verrou", "");
  Ecrire(reserve + ".remplacement-en-cours", "1");
  const std::vector<std::string> avant = Dossier("SELECT COUNT(*) FROM ECRITURE");
  fs::remove(Ici("in/1DEMORapport.log"));
  fs::copy_file(kSources / "examples" / "1DEMOin", Ici("in/1DEMOin"), fs::copy_options::overwrite_existing);

  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")})), 1);

  const std::vector<std::string> rapport = Rapport();
  const std::string texte = Joindre(rapport);
  EXPECT_TRUE(texte.find("La restauration interrompue du dossier \"") != std::string::npos &&
              (texte.find("La base \"" + Ici("dossiers/1DEMO/D_IMMO.MDB") + "\" remise en place ne peut pas être ouverte") !=
                   std::string::npos ||
               texte.find("La base \"" + Ici("dossiers/1DEMO/D_REVISION.MDB") +
                          "\" remise en place est endommagée : le fichier est vide") != std::string::npos))
      << texte;
  EXPECT_FALSE(Contient(rapport, "Récupération du IN (fichier " + Ici("in/1DEMOin") + ")")) << texte;
  VerifierFin(rapport);
  EXPECT_TRUE(fs::exists(Ici(reserve + ".remis")));
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), avant);
}

// The names a run of the program opens in the folders Dossiers, in order, seen through the kernel's file-access
// permission events (the tests run as root): the run is held inside each open while SurOuverture (given the name
// and its rank, from 1) decides, and killed there (SIGKILL) when it answers Tuer. The run's output goes to Sortie;
// Code is its exit code when it ended by itself.
enum class TSuiteOuverture { Continuer, Tuer };
struct TOuverturesMerav {
  std::vector<std::string> Noms;
  bool Tue = false;
  int Code = -1;
};
TOuverturesMerav LancerEnSurveillant(const std::vector<std::string>& Arguments, const std::string& Sortie,
                                     const std::vector<std::string>& Dossiers,
                                     const std::function<TSuiteOuverture(const std::string&, size_t)>& SurOuverture) {
  TOuverturesMerav resultat;
  const int surveillance = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
  for (const std::string& dossier : Dossiers)
    if (surveillance < 0 ||
        fanotify_mark(surveillance, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD, dossier.c_str()) != 0) {
      ADD_FAILURE() << "surveillance des ouvertures impossible : " << std::strerror(errno);
      if (surveillance >= 0) ::close(surveillance);
      return resultat;
    }
  const pid_t pid = DemarrerMerav(Arguments, Sortie);
  bool fini = pid == 0;
  while (!fini) {
    pollfd attente{surveillance, POLLIN, 0};
    if (::poll(&attente, 1, 50) <= 0) {
      int etat = 0;
      if (waitpid(pid, &etat, WNOHANG) == pid) {
        fini = true;
        resultat.Code = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
      }
      continue;
    }
    alignas(fanotify_event_metadata) char tampon[4096];
    ssize_t lus = ::read(surveillance, tampon, sizeof tampon);
    for (auto* e = reinterpret_cast<fanotify_event_metadata*>(tampon); lus > 0 && FAN_EVENT_OK(e, lus);
         e = FAN_EVENT_NEXT(e, lus)) {
      if (e->fd < 0) continue;
      char chemin[PATH_MAX] = {};
      const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(e->fd)).c_str(), chemin, sizeof chemin - 1);
      if (e->pid == pid && n > 0 && !resultat.Tue) {
        resultat.Noms.push_back(fs::path(std::string(chemin, n)).filename().string());
        if (SurOuverture(resultat.Noms.back(), resultat.Noms.size()) == TSuiteOuverture::Tuer) {
          ::kill(pid, SIGKILL);
          resultat.Tue = true;
        }
      }
      fanotify_response reponse{e->fd, FAN_ALLOW};
      (void)!::write(surveillance, &reponse, sizeof reponse);
      ::close(e->fd);
    }
    if (resultat.Tue) {
      AttendreMerav(pid);
      fini = true;
    }
  }
  ::close(surveillance);
  return resultat;
}

// The sample backup of examples/ (older structures) restored over the dossier and killed at each file the restore
// opens in the dossier's folder from the first base it brings to the program's structure on (its safety copy,
// logs and journals; a hook on the run's opens, not a delay), then the IN sample integrated: the killed restore is
// undone first, the dossier's bases are whole and as they were (the file's entries added to the dossier's own),
// and nothing of the restore stays in the folder. Undoing it once put the dossier's base back beside the restored
// base's log, which the store then played into it.
TEST_F(TMeravProcessus, RestaurationTueeEnMiseAJourDesBasesDefaite) {
  if (::geteuid() != 0) GTEST_SKIP() << "la surveillance des ouvertures : l'administrateur seul";
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::string dossier = Ici("dossiers/1DEMO");
  const std::string archive = Ici("in/1DEMO.VRS");
  fs::copy_file(kSources / "examples" / "1DEMO.VRS", archive);
  const fs::path modele = Chemin("modele");
  fs::create_directories(modele);
  for (const auto& f : fs::directory_iterator(Chemin("")))
    if (f.path().filename() != "modele") fs::copy(f.path(), modele / f.path().filename(), fs::copy_options::recursive);
  const std::vector<std::string> restaurer = Arguments({"/TYPEMET=F", "/FICHIER=" + archive});

  // The opens of a whole restore, from the first base's safety copy on.
  const TOuverturesMerav trace = LancerEnSurveillant(restaurer, Chemin("sortie-trace.txt"), {dossier},
                                                     [](const std::string&, size_t) { return TSuiteOuverture::Continuer; });
  const auto debut = std::find_if(trace.Noms.begin(), trace.Noms.end(),
                                  [](const std::string& n) { return n.ends_with(".SAVMAJ.tmp"); });
  ASSERT_NE(debut, trace.Noms.end()) << LireFichier(Chemin("sortie-trace.txt"));
  const size_t premier = static_cast<size_t>(debut - trace.Noms.begin()) + 1;
  const std::string interrompue = "La restauration du dossier \"DEMO\" a été interrompue : ses fichiers et sa fiche "
                                  "ont été remis comme avant la restauration.";
  for (size_t rang = premier; rang <= trace.Noms.size(); ++rang) {
    SCOPED_TRACE(std::to_string(rang) + " : " + trace.Noms[rang - 1]);
    for (const auto& f : fs::directory_iterator(Chemin(""))) {
      if (f.path().filename() != "modele") fs::remove_all(f.path());
    }
    for (const auto& f : fs::directory_iterator(modele))
      fs::copy(f.path(), Chemin(f.path().filename().string()), fs::copy_options::recursive);

    // The step is the n-th open of that name, whatever the other names a worker of the run opens in between.
    const std::string& nom = trace.Noms[rang - 1];
    const auto fois = std::count(trace.Noms.begin(), trace.Noms.begin() + static_cast<ptrdiff_t>(rang), nom);
    ptrdiff_t vues = 0;
    const TOuverturesMerav tuee =
        LancerEnSurveillant(restaurer, Chemin("sortie-tuee.txt"), {dossier}, [&](const std::string& Nom, size_t) {
          return Nom == nom && ++vues == fois ? TSuiteOuverture::Tuer : TSuiteOuverture::Continuer;
        });
    ASSERT_TRUE(tuee.Tue) << LireFichier(Chemin("sortie-tuee.txt"));
    fs::remove(Ici("in/1DEMORapport.log"));
    fs::copy_file(kSources / "examples" / "1DEMOin", Ici("in/1DEMOin"), fs::copy_options::overwrite_existing);
    EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin")})), 0);
    const std::vector<std::string> rapport = Rapport();
    EXPECT_TRUE(Contient(rapport, interrompue)) << Joindre(rapport);
    EXPECT_EQ(Joindre(rapport).find("malformed"), std::string::npos) << Joindre(rapport);
    VerifierFin(rapport);
    for (const char* base : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"}) {
      if (fs::exists(dossier + "/" + base))
        EXPECT_EQ(LignesFichier(dossier + "/" + base, "PRAGMA integrity_check"), std::vector<std::string>{"ok"}) << base;
    }
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"760"});
    for (const auto& f : fs::directory_iterator(dossier)) {
      const std::string nom = f.path().filename().string();
      EXPECT_FALSE(nom.rfind(".~kelrestaure", 0) == 0 || nom.ends_with("-wal") || nom.ends_with("-journal") ||
                   nom.find(".SAVMAJ") != std::string::npos)
          << nom;
    }
  }
}

// The sample backup restored over the dossier on a disk that fills as the restore brings the first restored base
// to the program's structure (the workspace on a small memory file system of this process's own mount
// namespace, filled by the test while the run is held at the open of that base's safety copy): exit code 1, every
// line of the report whole and dated, the opening's error with its second line (the class and text of the
// failure) and the restore's error line, and the dossier as it was. Before, the report kept only the lines that
// still fitted, cut where the disk ended.
TEST_F(TMeravProcessus, DisquePleinPendantLaRestauration) {
  if (::geteuid() != 0) GTEST_SKIP() << "un système de fichiers à monter : l'administrateur seul";
  ASSERT_EQ(InstallerAvecExemple(), 0);
  fs::copy_file(kSources / "examples" / "1DEMO.VRS", Ici("in/1DEMO.VRS"));
  const std::vector<std::string> avant = Dossier("SELECT COUNT(*) FROM ECRITURE");
  const fs::path espace = fs::path(Chemin("")).lexically_normal().parent_path();
  const fs::path copie = espace.parent_path() / (espace.filename().string() + "-copie");
  fs::remove_all(copie);
  fs::copy(espace, copie, fs::copy_options::recursive);
  ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << std::strerror(errno);
  ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  ASSERT_EQ(::mount("kel-test", espace.c_str(), "tmpfs", 0, "size=32m"), 0) << std::strerror(errno);
  struct TDemontage {
    fs::path Espace, Copie;
    ~TDemontage() {
      ::umount2(Espace.c_str(), MNT_DETACH);
      std::error_code ec;
      fs::remove_all(Copie, ec);
    }
  } demontage{espace, copie};
  for (const auto& f : fs::directory_iterator(copie)) fs::copy(f.path(), espace / f.path().filename(), fs::copy_options::recursive);

  // The disk filled to its last byte, the report's last page too: one dated line takes the report to the end
  // of a page, then a file takes all the room left; filled again before each line the run writes to the report
  // (what it freed meanwhile taken again), as a disk other programs fill.
  // The report opened here before the run (an open of this process while its opens are watched would wait for
  // itself).
  fs::remove(Ici("in/1DEMORapport.log"));
  const int rapportIci = ::open(Ici("in/1DEMORapport.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ASSERT_GE(rapportIci, 0);
  const auto remplir = [&](bool PageDuRapport) {
    if (PageDuRapport) {
      const uintmax_t taille = fs::file_size(Ici("in/1DEMORapport.log"));
      const std::string date = FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + "  ";
      uintmax_t libre = 4096 - taille % 4096;
      if (libre < date.size() + 3) libre += 4096;
      const std::string ligne = date + std::string(libre - date.size() - 2, '.') + "\r\n";
      (void)!::write(rapportIci, ligne.data(), ligne.size());
    }
    const int fd = ::open(Chemin("remplissage").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const std::string bloc(64 * 1024, '\0');
    for (size_t taille : {bloc.size(), size_t{4096}, size_t{1}})
      while (::write(fd, bloc.data(), taille) == static_cast<ssize_t>(taille)) {
      }
    ::close(fd);
  };
  bool plein = false;
  const TOuverturesMerav run = LancerEnSurveillant(
      Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMO.VRS")}), Chemin("sortie-pleine.txt"),
      {Ici("dossiers/1DEMO"), Ici("in")}, [&](const std::string& Nom, size_t) {
        if (Nom == "D_COMPTA.SAVMAJ.tmp" && !plein) {
          plein = true;
          remplir(true);
        } else if (plein && Nom == "1DEMORapport.log") {
          remplir(false);
        }
        return TSuiteOuverture::Continuer;
      });
  ::close(rapportIci);
  EXPECT_FALSE(run.Tue);
  EXPECT_EQ(run.Code, 1) << LireFichier(Chemin("sortie-pleine.txt"));
  ASSERT_TRUE(fs::exists(Chemin("remplissage")));

  const std::vector<std::string> rapport = Rapport();
  const auto ouverture =
      std::find(rapport.begin(), rapport.end(), "* ERREUR    - Une erreur est survenue lors de l'ouverture du dossier : ");
  ASSERT_NE(ouverture, rapport.end()) << Joindre(rapport);
  ASSERT_NE(ouverture + 1, rapport.end());
  EXPECT_TRUE(TExpressionReguliere(R"(^ {14}E\w+ : .+$)").Correspond(ouverture[1])) << Joindre(rapport);
  EXPECT_TRUE(std::any_of(rapport.begin(), rapport.end(), [](const std::string& e) {
    return e.starts_with("* ERREUR    - Restauration du dossier impossible : ");
  })) << Joindre(rapport);
  VerifierFin(rapport);

  fs::remove(Chemin("remplissage"));
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), avant);
  for (const char* base : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"})
    if (fs::exists(Ici(std::string("dossiers/1DEMO/") + base)))
      EXPECT_EQ(LignesFichier(Ici(std::string("dossiers/1DEMO/") + base), "PRAGMA integrity_check"),
                std::vector<std::string>{"ok"})
          << base;
}

// A damaged archive (a byte of the accounting base's deflated data set to 0: the stream ends early) restored
// over the dossier: the run says which entry is damaged and ends with exit code 1, and the dossier is exactly as
// it was, so that the next run opens it. What a restore killed on the dossier left in its folder goes with the
// run too.
TEST_F(TMeravProcessus, SauvegardeEndommageeLaisseLeDossierIntact) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::string base = Ici("dossiers/1DEMO/D_COMPTA.MDB");
  const std::string archive = Ici("in/1DEMO.vrs");
  Ecrire("svd/1DEMO.SVD", "DOS_OBS=restaur\xE9\r\n");
  ASSERT_EQ(std::system(("cd / && zip -q '" + archive + "' '" + base.substr(1) + "' && zip -q -j '" + archive + "' '" +
                         Chemin("svd/1DEMO.SVD") + "'")
                            .c_str()),
            0);
  ASSERT_TRUE(AbimerEntreeZip(archive, "/D_COMPTA.MDB"));
  Ecrire("dossiers/1DEMO/.~kelrestaure-999999999/D_COMPTA.MDB", "restauration tuée en cours de lecture");
  const std::string avant = LireFichier(base);

  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + archive})), 1);
  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Restauration du dossier impossible : L'entrée \"" + base.substr(1) +
                                    "\" de l'archive \"" + archive + "\" est endommagée !"))
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_TRUE(LireFichier(base) == avant);
  EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/.~kelrestaure-999999999")));
  for (const auto& f : fs::directory_iterator(Ici("dossiers/1DEMO")))
    EXPECT_NE(f.path().filename().string().rfind(".~kelrestaure", 0), 0u) << f.path();

  fs::copy_file(kSources / "examples" / "1DEMOim", Ici("in/1DEMOim"));
  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOim")})), 0);
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"380"});
}

// The ASCII fixed-asset sample after the IM file in a folder recovery: its step line and counts, the assets, the
// renumbered one with the records that name it, the loan and the contracts in the revision base; a second
// run on the dossier gives the same data (the IM import wipes the fixed assets first, loans and contracts
// are replaced); a file with a refused line is refused whole with its line and exit code 1.
TEST_F(TMeravProcessus, RecuperationDuFichierImmobilisationsASCII) {
  Installer();
  for (const char* exemple : {"1DEMOim", "1DEMOIMMO.txt"}) fs::copy_file(kSources / "examples" / exemple, Ici("in/") + exemple);
  const std::string etape = "Récupération du fichier immobilisations ASCII (fichier " + Ici("in/1DEMOIMMO.txt") + ").";
  const std::string copie = "Copie des fichiers du répertoire " + Ici("in");
  const auto immo = [&](const std::string& Requete) { return LignesFichier(Ici("dossiers/1DEMO/D_IMMO.MDB"), Requete); };
  const auto revision = [&](const std::string& Requete) {
    return LignesFichier(Ici("dossiers/1DEMO/D_REVISION.MDB"), Requete);
  };
  for (int passage = 1; passage <= 2; ++passage) {
    SCOPED_TRACE(passage);
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(Arguments()), 0);
    const std::vector<std::string> rapport = Rapport();
    // The IM file wiped the assets: they are added again, the loan and the contracts of the first run replaced.
    const int remplaces = passage == 1 ? 0 : 1;
    EXPECT_EQ(Entre(rapport, etape, copie),
              (std::vector<std::string>{
                  etape, Format("Compte rendu : 14 ligne(s) lue(s) ; 3 immobilisation(s) ajoutée(s), 0 remplacée(s) ; 1 "
                                "cession(s) ajoutée(s) ; %d emprunt(s) ajouté(s), %d remplacé(s) ; %d contrat(s) de "
                                "crédit-bail ou de location financière ajouté(s), %d remplacé(s).",
                                1 - remplaces, remplaces, 2 - 2 * remplaces, 2 * remplaces)}))
        << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(immo("SELECT IM_NUM, IM_LIB, IM_STRUCT FROM IMMOBILISATIONS WHERE IM_NUM NOT IN ('FOUR01', 'POUS01', "
                   "'VITR01', 'VEHI01', 'AGEN01') ORDER BY IM_NUM"),
              (std::vector<std::string>{"C40501|Four ventilé pâtisserie|C40501",
                                        "C40900|Batteur 60 litres|C40501",
                                        "CAIS01|Caisse enregistreuse tactile|CAIS01"}));
    EXPECT_EQ(immo("SELECT IM_NOTES FROM IMMOBILISATIONS WHERE IM_NUM = 'CAIS01'"),
              std::vector<std::string>{"Garantie deux ans\r\nMaintenance ; assistance comprises"});
    EXPECT_EQ(immo("SELECT IM_NUM, CE_VAL_VENT FROM CESSION ORDER BY IM_NUM"),
              (std::vector<std::string>{"C40501|1500.0", "POUS01|400.0"}));
    EXPECT_EQ(revision("SELECT EMP_NUMERO, EMP_MT_NOMINAL, EMP_PERIODICITE, (SELECT COUNT(*) FROM AMORTISSEMENT) "
                       "FROM EMPRUNT"),
              std::vector<std::string>{"EMP2024|9000.0|0|2"});
    EXPECT_EQ(revision("SELECT CB_CODE, CB_TYPE_FINANCEMENT, CB_PERIODICITE, (SELECT COUNT(*) FROM CB_ECHEANCIER E "
                       "WHERE E.CB_CODE = C.CB_CODE) FROM CREDIT_BAIL C ORDER BY CB_CODE"),
              (std::vector<std::string>{"CB-VEHI2|0|0|2", "LF-CAFE|1|1|0"}));
  }
  EXPECT_EQ(LignesFichier(Ici("commun/C_COMMUN.MDB"), "SELECT DOS_TEL, DOS_MORALE FROM DOSSIER WHERE DOS_CODE = 'DEMO'"),
            std::vector<std::string>{"0478000000|1"});

  // Without the IM file, whose import wiped the fixed assets first, a third run finds the file's assets in the
  // dossier and writes them over: the same assets and rows, once.
  const char* actifs = "SELECT IM_NUM, IM_LIB, IM_STRUCT, IM_VAL FROM IMMOBILISATIONS ORDER BY IM_NUM";
  const std::vector<std::string> avant = immo(actifs);
  fs::remove(Ici("in/1DEMORapport.log"));
  fs::remove(Ici("in/1DEMOim"));
  EXPECT_EQ(Lancer(Arguments()), 0);
  EXPECT_EQ(immo(actifs), avant);
  EXPECT_EQ(immo("SELECT IM_NUM, CE_VAL_VENT FROM CESSION ORDER BY IM_NUM"),
            (std::vector<std::string>{"C40501|1500.0", "POUS01|400.0"}));
  EXPECT_EQ(revision("SELECT COUNT(*), COUNT(DISTINCT AM_CODE) FROM AMORTISSEMENT"), std::vector<std::string>{"2|2"});

  // A value its column refuses, then a file cut in its last line: each file refused whole, its refused line named,
  // exit code 1; the register, the loan, the contracts and the dossier's identity as the third run left them, and
  // the dossier folder's copy of the file too.
  const auto contenu = [&] {
    std::vector<std::string> c = immo("SELECT IM_NUM || ' ' || IM_LIB || ' ' || IM_VAL FROM IMMOBILISATIONS UNION ALL "
                                      "SELECT IM_NUM || ' ' || CE_VAL_VENT FROM CESSION ORDER BY 1");
    for (const std::string& l :
         revision("SELECT EMP_NUMERO FROM EMPRUNT UNION ALL SELECT CB_CODE || ' ' || CBAE_LIBELLE || ' ' || CPT_CODE "
                  "FROM CB_AUTRE_ELEMENT UNION ALL SELECT CB_CODE FROM CB_ECHEANCIER ORDER BY 1"))
      c.push_back(l);
    c.push_back(LireFichier(Ici("dossiers/1DEMO/1DEMOIMMO.txt")));
    return c;
  };
  const std::vector<std::string> apres = contenu();
  const std::string exemple = LireFichier((kSources / "examples" / "1DEMOIMMO.txt").string());
  struct TCas {
    std::string Nom, Fichier, Refus;
  };
  const std::vector<TCas> cas = {
      {"valeur refusée", exemple + "02;VERS01;215400;;;;;;;Vers\xE9 en trop;;;01/12/2024;douze\r\n02;APRES;215400\r\n",
       "Ligne 15 : 'douze' n'est pas une valeur en virgule flottante correcte"},
      {"dernière ligne coupée", exemple.substr(0, exemple.rfind("retien")), std::string("Ligne 14 : ") + MessageLigneCoupee},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    fs::remove(Ici("in/1DEMORapport.log"));
    Ecrire("in/1DEMOIMMO.txt", c.Fichier);
    EXPECT_EQ(Lancer(Arguments()), 1);
    const std::vector<std::string> rapport = Rapport();
    EXPECT_EQ(Entre(rapport, etape, copie),
              (std::vector<std::string>{etape, "* ERREUR    - " + c.Refus,
                                        "* ERREUR    - Le fichier n'est pas importé : 1 ligne(s) refusée(s) ; les "
                                        "immobilisations, les emprunts et les contrats du dossier restent tels qu'avant "
                                        "l'import."}))
        << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, "    - Fichier 1DEMOIMMO.txt non copié dans le répertoire " + Ici("dossiers/1DEMO") +
                                      "/ : il n'a pas été importé"))
        << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_EQ(contenu(), apres);
  }
  EXPECT_EQ(LignesFichier(Ici("commun/C_COMMUN.MDB"), "SELECT DOS_TEL, DOS_MORALE FROM DOSSIER WHERE DOS_CODE = 'DEMO'"),
            std::vector<std::string>{"0478000000|1"});
}

// The sample backup, made in another installation, restored into the dossier once the IN file gave it its
// SIREN (a backup of another company is refused): its lines, exit code 0, the dossier's bases as they were
// backed up; restored a second time over the data it brought, the same.
TEST_F(TMeravProcessus, SauvegardeDeLExempleRestauree) {
  ASSERT_EQ(InstallerAvecExemple(), 0);
  const std::string archive = Ici("in/1DEMO.VRS");
  fs::copy_file(kSources / "examples" / "1DEMO.VRS", archive);
  for (int passage = 1; passage <= 2; ++passage) {
    SCOPED_TRACE(passage);
    fs::remove(Ici("in/1DEMORapport.log"));
    EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + archive})), 0);
    const std::vector<std::string> rapport = Rapport();
    EXPECT_TRUE(Contient(rapport, "Restauration du dossier (fichier " + archive + ").")) << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, "Restauration du dossier effectuée.")) << Joindre(rapport);
    // The question over an existing dossier, each of its lines dated, and the answer taken without operator.
    const std::string question =
        "AVERTISSEMENT - Le dossier \"DEMO\" est déjà présent, la restauration va écraser les données en cours.";
    const auto q = std::find(rapport.begin(), rapport.end(), question);
    ASSERT_NE(q, rapport.end()) << Joindre(rapport);
    ASSERT_GE(rapport.end() - q, 3);
    EXPECT_EQ(q[1], "                Etes-vous sûr de vouloir continuer ?");
    EXPECT_EQ(q[2], "Réponse sans opérateur : Oui");
    VerifierFin(rapport);
    // The backup holds the invoicing export's three entries besides those of the IN file.
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"383"});
    EXPECT_EQ(LignesFichier(Ici("dossiers/1DEMO/D_IMMO.MDB"), "SELECT COUNT(*) FROM IMMOBILISATIONS"),
              std::vector<std::string>{"8"});
    EXPECT_EQ(LignesFichier(Ici("dossiers/1DEMO/D_REVISION.MDB"), "SELECT EMP_NUMERO FROM EMPRUNT"),
              std::vector<std::string>{"EMP2024"});
    // The backup was made by an older program: every base the restore puts in place is brought to this one's
    // structure, the fixed-asset base too.
    for (const char* nom : {"D_COMPTA", "D_IMMO", "D_REVISION"}) {
      SCOPED_TRACE(nom);
      const std::string script = LireFichier((kSources / "structures" / (std::string("DB_") + nom + ".ver")).string());
      const size_t egal = script.find(std::string("\n") + nom + "=");
      ASSERT_NE(egal, std::string::npos);
      const std::string declaree = script.substr(egal + std::strlen(nom) + 2, script.find_first_of("\r\n", egal + 1) -
                                                                                  egal - std::strlen(nom) - 2);
      EXPECT_EQ(LignesFichier(Ici(std::string("dossiers/1DEMO/") + nom + ".MDB"), "SELECT MAX(VER_NUM) FROM VERSION"),
                std::vector<std::string>{declaree});
    }
  }
}

// A "/TYPEMET=I" run whose import left no error files its document only when the firm has a "CSAI" node:
// without one nothing is due and the run succeeds; with one, this machine has no client component, so the
// filing that was due is an error line and exit code 1, after the import it followed.
TEST_F(TMeravProcessus, ClassementDuDocumentSourceSansComposant) {
  Installer();
  const std::string fichier = Ici("in/1DEMOim");
  fs::copy_file(kSources / "examples" / "1DEMOim", fichier);
  const std::vector<std::string> arguments =
      Arguments({"/TYPEMET=I", "/FICHIER=" + fichier, "/IDDOC=812", "/NOMDOC=immobilisations.txt"});
  EXPECT_EQ(Lancer(arguments), 0);
  const std::string ligne = "* ERREUR    - Le document source 812 n'a pas été classé : aucun composant client sur ce poste.";
  EXPECT_FALSE(Contient(Rapport(), ligne)) << Joindre(Rapport());

  LignesFichier(Ici("commun/C_COMMUN.MDB"), "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)");
  fs::remove(Ici("in/1DEMORapport.log"));
  EXPECT_EQ(Lancer(arguments), 1);
  const std::vector<std::string> rapport = Rapport();
  EXPECT_TRUE(Contient(rapport, "Récupération du IM (fichier " + fichier + ").")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, ligne)) << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(LignesFichier(Ici("dossiers/1DEMO/D_IMMO.MDB"), "SELECT COUNT(*) FROM IMMOBILISATIONS"),
            std::vector<std::string>{"5"});
}

}  // namespace
}  // namespace kel
