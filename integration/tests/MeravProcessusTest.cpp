// The batch program run as a process, as a scheduler runs it, on a firm installed on file commons (the Jet
// engine over store files): the sample dossier of examples/ integrated in one-file mode, a folder recovery
// with and without clearing the accounting first, a folder recovery of every sample of examples/ (fixed
// assets, third parties, recipients) and of the lines one step hands to the next, the third parties and
// fixed-asset files in one-file mode, every early exit with its report lines and exit code, and a report
// path holding blanks and accents. What is checked is what a person or a script sees: the run
// report, the exit code, and the dossier's files once the program has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "integration/tests/MeravProcessusOutils.h"
#include "structures/U_InstallationCabinet.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The repository (the parent of its structures folder).
const fs::path kSources = RepertoireStructuresSources().parent_path();

class TMeravProcessus : public TEspaceTest {
protected:
  // Firm "1" with dossier "DEMO" (exercise 2024) installed under the workspace's folder Racine, with an
  // empty source folder "in" beside it.
  void Installer(const std::string& Racine = "") {
    FRacine = Racine;
    TOptionsInstallationCabinet options;
    options.RepertoireStructures = (kSources / "structures").string();
    options.CodeDossier = "DEMO";
    options.RaisonSocialeDossier = "Boulangerie Démo";
    FConfiguration = InstallerCabinetCopie(Ici(""), options);
    fs::create_directories(Ici("in"));
  }
  // A path inside the current installation.
  std::string Ici(const std::string& Relatif) const {
    return Chemin(FRacine.empty() ? Relatif : FRacine + "/" + Relatif);
  }

  // The switches of a run on the installation (configuration, firm, dossier, source folder), then Autres.
  std::vector<std::string> Arguments(const std::vector<std::string>& Autres = {}) const {
    std::vector<std::string> a = {"/FICHIERCONFIG=" + FConfiguration, "/CABINET=1", "/DOSSIER=DEMO",
                                  "/REP=" + Ici("in")};
    a.insert(a.end(), Autres.begin(), Autres.end());
    return a;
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
    EXPECT_TRUE(std::regex_match(Entrees.back(), std::regex(R"(Durée totale: \d\d:\d\d:\d\d)"))) << Entrees.back();
  }

  std::string FRacine;
  std::string FConfiguration;
};

TEST_F(TMeravProcessus, FichierUniqueDeLExempleIntegreSurCommunsFichiers) {
  Installer();
  const std::string fichier = Ici("in/1DEMOin");
  fs::copy_file(kSources / "examples" / "1DEMOin", fichier);

  EXPECT_EQ(Lancer(Arguments({"/TYPEMET=F", "/FICHIER=" + fichier})), 0);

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

// The entries from the one equal to Debut up to, not including, the one equal to Fin; empty when either is
// missing or out of order.
std::vector<std::string> Entre(const std::vector<std::string>& Entrees, const std::string& Debut,
                               const std::string& Fin) {
  const auto debut = std::find(Entrees.begin(), Entrees.end(), Debut);
  const auto fin = std::find(debut, Entrees.end(), Fin);
  if (debut == Entrees.end() || fin == Entrees.end()) return {};
  return std::vector<std::string>(debut, fin);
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
  EXPECT_EQ(suite, (std::vector<std::string>{"Récupération du IM (fichier " + Ici("in/1DEMOim") + ").", tiers,
                                             destinataires}))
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

// What the third parties import leaves in the shared list is written with the error prefix after its step,
// then again, plain, by the recipients step, before the recipients' own lines.
TEST_F(TMeravProcessus, RecuperationDuRepertoireLignesDesTiersReprisesParLesDestinataires) {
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
                "* ERREUR    - " + guichet, "* ERREUR    - " + compte,
                "Récupération des informations des destinataires (fichier " + Ici("in/INTDEST.txt") + ").", guichet,
                compte, "Destinataire \"DG1\" de type \"DGI\" ignoré"}))
      << Joindre(rapport);
  VerifierFin(rapport);
  EXPECT_EQ(Dossier("SELECT CPT_CODE, TIER_RS FROM TIERS"), std::vector<std::string>{"CPETIT|Petit"});
  EXPECT_EQ(LignesFichier(Ici("commun/C_COMPTA.MDB"), "SELECT DEST_CODE FROM DESTINATAIRE"),
            std::vector<std::string>{"BQ1"});
}

// One-file mode: "INTDOS.TXT" exactly goes to the third parties import and a name ending in "im" to the
// fixed-asset import; the same third parties file named in lower case goes to the generic interface, whose
// window, without an operator, answers Cancel: nothing imported, exit code 1.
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
    EXPECT_EQ(rapport.size(), 7u + c.Code) << Joindre(rapport);
    EXPECT_TRUE(Contient(rapport, c.Etape + fichier + ").")) << Joindre(rapport);
    if (c.Code != 0) {
      EXPECT_TRUE(Contient(rapport, "Fenêtre \"FormInterfGeneriqueExec\" non affichée (exécution sans opérateur) : "
                                    "Annuler"))
          << Joindre(rapport);
    }
    VerifierFin(rapport);
    EXPECT_EQ(LignesFichier(Ici("dossiers/1DEMO/" + c.Compte), c.Requete), std::vector<std::string>{c.Attendu});
  }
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
  const std::string manquants = "* ERREUR    - Un des paramètres obligatoires est manquant : \r\nCabinet "
                                "(/CABINET=)\r\nDossier (/DOSSIER=)\r\nRépertoire (/REP=) \r\nOpération abandonnée.";
  const std::string ouvertureDemo = "Début du traitement pour le dossier \"DEMO\" du cabinet \"1\"";
  const std::vector<TCas> cas = {
      {"aucun paramètre", [] { return std::vector<std::string>{}; },
       // The report goes to the desktop, named after the folder name of two empty codes: a blank.
       [&] { fs::create_directories(Chemin("home/Desktop")); }, [&] { return Chemin("home/Desktop/ Rapport.log"); },
       "Début du traitement pour le dossier \"\" du cabinet \"\"", {manquants}},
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
       ouvertureDemo, {}},
      {"/IDDOC= non entier", [&] { return Arguments({"/TYPEMET=F", "/FICHIER=" + Ici("in/1DEMOin"), "/IDDOC=abc"}); },
       [] {}, {}, ouvertureDemo,
       {"* ERREUR    - Traitement interrompu : 'abc' n'est pas une valeur entière correcte (EConvertError)"}},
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
    for (const std::string& attendue : c.Attendues) EXPECT_TRUE(Contient(rapport, attendue)) << Joindre(rapport);
    VerifierFin(rapport);
    EXPECT_FALSE(fs::exists(Ici("dossiers/1DEMO/D_COMPTA.MDB")));
    EXPECT_TRUE(fs::exists(Ici("in/1DEMOin")));
  }
}

}  // namespace
}  // namespace kel
