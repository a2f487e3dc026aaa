// The recovery from payroll on each store: the lines of payroll written into the year (two activities summed,
// "#DOS", an update keeping the other rows), the lock of the months, the overwrite and its purge, and the separate
// product's export run for real by a stand-in program, then failing in each way without a row lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/tests/EnvironnementTest.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/RecuperationPaieTS.h"
#include "yearend/payrolltax/salarytax/SalariesTS.h"

namespace kel {
namespace {

namespace fs = std::filesystem;


TLignePaieTS Ligne(const std::string& Eta, const std::string& Sal, int Mois, double Mt, int Secteur = 0) {
  TLignePaieTS l;
  l.Secteur = Secteur, l.EtaCode = Eta, l.EtaRS = "RS " + Eta, l.SalCode = Sal, l.Nom = "Nom " + Sal, l.Prenom = "Pré", l.Secu = "1850";
  l.Mois = Mois, l.Montant = Currency::DepuisDouble(Mt);
  return l;
}

class RecuperationPaieTS : public TDossierOuvertMagasinTest {
protected:
  RecuperationPaieTS() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"TS_TAXE_SALARIE", "TS_SALARIE", "TS_TAXE_ETABLISSEMENT", "TS_ETABLISSEMENT", "TS_TAXE_DOSSIER"})
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM %s", t));
  }
  void TearDown() override {
    DefinirExecutionExportPaieTS({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static std::string Lignes(const std::string& Sql) {
    std::string r;
    for (const std::string& l : LignesRequete(Sql, "DB_D_REVISION")) r += (r.empty() ? "" : ";") + l;
    return r;
  }
  static std::string Salaires(int A) {
    return Lignes(Format("SELECT TSE_ETA_CODE, TTE_SECTEUR, TSS_SAL_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE "
                         "INNER JOIN TS_TAXE_ETABLISSEMENT ON TS_TAXE_ETABLISSEMENT.TTE_CODE = TS_TAXE_SALARIE.TTE_CODE WHERE TTE_ANNEE = %d "
                         "ORDER BY TSE_ETA_CODE, TTS_HIST_SAL_MOIS, TSS_SAL_CODE",
                         A));
  }
  // The separate product installed, its program folder holding a blank; its base under the dossier's payroll code.
  std::string InstallerProduit() {
    fs::create_directories(Chemin("zv paie"));
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zv paie"));
    Ecrire("config/praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("env paie") + "\n");
    const std::string code = CodeDossierPaie();
    Ecrire("env paie/" + code + "/ZVPAIE" + code + ".MDB", "");
    return code;
  }
  std::string FichierExport(const std::string& Code) const {
    return (fs::path(ParametrageCommun().RepTemporaire) / RepertoireDossierEnCours() / ("Export" + Code + ".txt")).string();
  }
  static void EcrireExport(const std::string& Fichier) {
    fs::create_directories(fs::path(Fichier).parent_path());
    std::ofstream(Fichier, std::ios::binary) << "0;E1;Etab;S1;Roux;Lea;2850;1;2024;5\r\n";
  }
  TEnvironnementGarde FAppData{"APPDATA"};
};

TEST_P(RecuperationPaieTS, LignesDeLaPaie) {
  ASSERT_TRUE(Ouvert());
  // Two activities of S1 in E1 in January are summed; "#DOS" stands for the payroll dossier.
  EXPECT_EQ(EnregistrerLignesPaieTS(2024, {Ligne("E1", "S1", 1, 1000.12345), Ligne("E1", "S1", 1, 500), Ligne("#DOS", "S2", 1, 300),
                                           Ligne("E1", "S2", 2, 10, 2)},
                                    false, "PAIE9"),
            3);
  EXPECT_EQ(Salaires(2024), "E1|0|S1|1|1500,1235;E1|0|S2|2|10;PAIE9|0|S2|1|300");
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE, TSE_ETA_LIB FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE"), "E1|RS E1;PAIE9|RS #DOS");
  EXPECT_EQ(Lignes("SELECT TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS FROM TS_SALARIE ORDER BY TSS_SAL_CODE"),
            "S1|Nom S1|Pré|1850;S2|Nom S2|Pré|1850");

  // An update of January: the salaries of the employees found replaced, every other row kept, the
  // establishment's sector as it was.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TS_TAXE_ETABLISSEMENT SET TTE_SECTEUR = '2' WHERE TSE_ETA_CODE = 'E1'");
  TLignePaieTS renomme = Ligne("E1", "S1", 1, 1200);
  renomme.EtaRS = "Nouveau nom";
  EXPECT_EQ(EnregistrerLignesPaieTS(2024, {renomme}, false, "PAIE9"), 1);
  EXPECT_EQ(Salaires(2024), "E1|2|S1|1|1200;E1|2|S2|2|10;PAIE9|0|S2|1|300");
  EXPECT_EQ(Lignes("SELECT TSE_ETA_LIB FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = 'E1'"), "Nouveau nom");
  // The separate product's lines carry their sector.
  EnregistrerLignesPaieTS(2025, {Ligne("E1", "S1", 3, 5, 3)}, true, "PAIE9");
  EXPECT_EQ(Salaires(2025), "E1|3|S1|3|5");
}

TEST_P(RecuperationPaieTS, VerrouEtEcrasement) {
  ASSERT_TRUE(Ouvert());
  const std::string verrou = MessageMoisVerrouilleTS;
  EXPECT_EQ(VerifierPeriodesRecuperationTS(2024, 0, 12), "Veuillez sélectionner des périodes début et fin pour la récupération de données !");
  EXPECT_EQ(VerifierPeriodesRecuperationTS(2024, 3, 12), "");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 4)");
  EXPECT_EQ(VerifierPeriodesRecuperationTS(2024, 3, 12), verrou);
  EXPECT_EQ(VerifierPeriodesRecuperationTS(2024, 4, 4), verrou);
  EXPECT_EQ(VerifierPeriodesRecuperationTS(2024, 5, 12), "");
  EXPECT_EQ(VerifierPeriodesRecuperationTS(2025, 1, 12), "");

  // Overwriting January to March empties those months of the year only; the purge takes what is left empty.
  EnregistrerLignesPaieTS(2024, {Ligne("E1", "S1", 1, 1), Ligne("E2", "S2", 3, 3), Ligne("E1", "S3", 4, 4)}, false, "P");
  EnregistrerLignesPaieTS(2023, {Ligne("E3", "S2", 2, 2)}, false, "P");
  EcraserMoisTS(2024, 1, 3);
  PurgerOrphelinsTS();
  EXPECT_EQ(Salaires(2024), "E1|0|S3|4|4");
  EXPECT_EQ(Salaires(2023), "E3|0|S2|2|2");
  EXPECT_EQ(Lignes("SELECT TSS_SAL_CODE FROM TS_SALARIE ORDER BY TSS_SAL_CODE"), "S2;S3");
  // E2 keeps its establishment-year of 2024, so it stays.
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE"), "E1;E2;E3");
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TS_TAXE_ETABLISSEMENT WHERE TSE_ETA_CODE = 'E2'");
  PurgerOrphelinsTS();
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE"), "E1;E3");
}

TEST_P(RecuperationPaieTS, ExportLuMoisParMois) {
  ASSERT_TRUE(Ouvert());
  ::unsetenv("APPDATA");
  const std::string code = InstallerProduit();
  // The stand-in export program writes its arguments and a file of three months, one line of it unreadable.
  const std::string args = Chemin("arguments.txt");
  Ecrire("zv paie/Sendrel.exe",
         "#!/bin/sh\n"
         "for a in \"$@\"; do echo \"$a\" >> '" + args + "'; done\n"
         "d=\"${3#/Repertoire=}/${6#/DossierDest=}\"\n"
         "mkdir -p \"$d\"\n"
         "f=\"$d/${2#/Nom=}\"\n"
         "printf '1;E1;Si\\350ge;S1;Roux;L\\351a;2850;1;2024;1000,5\\r\\n' > \"$f\"\n"
         "printf '1;E1;Si\\350ge;S1;Roux;L\\351a;2850;2;2024;1100\\r\\n' >> \"$f\"\n"
         "printf '1;E1;Si\\350ge;S1;Roux;L\\351a;2850;2;2024;abc\\r\\n' >> \"$f\"\n"
         "printf '2;E2;Annexe;S2;Blanc;Jo;1900;3;2024;300\\r\\n' >> \"$f\"\n"
         "printf '2;E2;Annexe;S2;Blanc;Jo;1900;4;2024;400\\r\\n' >> \"$f\"\n");
  fs::permissions(Chemin("zv paie/Sendrel.exe"), fs::perms::owner_all);
  // A row of February is replaced, one of April (outside the months asked) kept.
  EnregistrerLignesPaieTS(2024, {Ligne("E1", "S9", 2, 9), Ligne("E1", "S8", 4, 8)}, false, code);

  std::vector<std::string> erreurs;
  EXPECT_EQ(RecupererPaieExterneTS(2024, 1, 3, erreurs), "");
  ASSERT_EQ(erreurs.size(), 1u);
  EXPECT_EQ(erreurs[0], "Ligne 3 : salaire \"abc\" incorrect, ligne ignorée.");
  EXPECT_EQ(Salaires(2024), "E1|0|S1|1|1000,5;E1|0|S1|2|1100;E1|0|S8|4|8;E2|2|S2|3|300");
  EXPECT_EQ(Lignes("SELECT TSS_SAL_CODE, TSS_SAL_PRENOM FROM TS_SALARIE ORDER BY TSS_SAL_CODE"), "S1|Léa;S2|Jo;S8|Pré");
  const std::string attendu = Chemin("zv paie") + "/Sendrel.exe\n/Destinataire=4\n/Nom=Export" + code + ".txt\n/Repertoire=" +
                              ParametrageCommun().RepTemporaire + "\n/Donnee=" + Chemin("env paie") + "\n/DossierPaie=" + code +
                              "\n/DossierDest=" + RepertoireDossierEnCours() + "\n/Datedeb= 01012024\n/Datefin=31032024\n/FormatDate=JJMMAAAA\n";
  EXPECT_EQ(Lire(args), attendu.substr(attendu.find('\n') + 1));
}

TEST_P(RecuperationPaieTS, ExportEnEchecNeSupprimeRien) {
  ASSERT_TRUE(Ouvert());
  ::unsetenv("APPDATA");
  const std::string code = InstallerProduit();
  Ecrire("zv paie/Sendrel.exe", "");
  EnregistrerLignesPaieTS(2024, {Ligne("E1", "S1", 1, 111)}, true, code);
  const std::string avant = Salaires(2024);
  ASSERT_EQ(avant, "E1|0|S1|1|111");
  // A file of an earlier export is there: never read in place of this one's.
  EcrireExport(FichierExport(code));

  struct TCas { int Retour; bool Fichier; const char* Message; };
  const TCas cas[] = {
      {3, true, "L'export de la paie a échoué (code retour 3) : aucune donnée n'a été modifiée."},
      {0, false, ""},
  };
  for (const TCas& c : cas) {
    DefinirExecutionExportPaieTS([&](const std::vector<std::string>&) {
      if (c.Fichier) EcrireExport(FichierExport(code));
      return c.Retour;
    });
    std::vector<std::string> erreurs;
    const std::string message = RecupererPaieExterneTS(2024, 1, 12, erreurs);
    if (c.Fichier)
      EXPECT_EQ(message, c.Message);
    else
      EXPECT_EQ(message, "Le fichier d'export de la paie \"" + FichierExport(code) + "\" est introuvable ou illisible !\r\nAucune donnée n'a été modifiée.");
    EXPECT_EQ(Salaires(2024), avant);
  }
  // No base of the product for the dossier.
  fs::remove_all(Chemin("env paie"));
  std::vector<std::string> erreurs;
  EXPECT_EQ(RecupererPaieExterneTS(2024, 1, 12, erreurs), "Il n'y a aucun dossier de paie pour ce dossier de comptabilité !");
  EXPECT_EQ(Salaires(2024), avant);
}

KEL_INSTANCIER_MAGASINS(RecuperationPaieTS);

}  // namespace
}  // namespace kel
