// The steps of a dossier's accounting, payroll and revision bases, each run through a one-line update
// script on bases of the folder "1 D1" made from the program's structure files, with the firm's commons
// (dossier row, password, applications) in the commons folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/migration/EtapesDossierCompta.h"
#include "data/migration/EtapesRevision.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {

class EtapesDossierCompta : public TEspaceMiseAJour {
protected:
  EtapesDossierCompta() {
    ChargerConfiguration("demo.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                                         "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepPaie=" + Chemin("paie") +
                                         "\r\nRepTemporaire=\r\nAdrSrvDonnees=\r\nProgGED=AUCUN\r\n");
    for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_REVISION", "D_COMPTA", "D_PAIE", "D_REVISION"}) EcrireStructure(nom);
    std::filesystem::create_directories(Chemin("commun"));
    Commun = Chemin("commun/C_COMMUN.MDB");
    CreerBaseDepuisStructure(StructureLivree("C_COMMUN"), Commun);
    SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE, DOS_APPLI) VALUES ('1', 'D1', 'AGR', 'C')");
    InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), Commun, false);
    Compta = CreerBase("D_COMPTA", 6);
  }
  ~EtapesDossierCompta() override {
    DefinirSaisieMotDePasse(nullptr);
    DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  }
  // The step run by the one line "EXE=<Classe>" of the base's script.
  void Lancer(const std::string& Nom, const std::string& Classe) {
    const std::string base = Nom.rfind("D_PAIE", 0) == 0 ? "D_PAIE" : Nom;
    const std::string fichier = Chemin("dossiers/1 D1/" + Nom + ".MDB");
    const int version = Version(fichier);
    const std::string suivante = std::to_string(version + 1);
    EcrireScript(base, base + "=" + suivante + "\n#" + suivante + "\nEXE=" + Classe + "\n");
    TMiseAJourBase maj;
    maj.SetBase(Nom);
    maj.RepBase = Chemin("dossiers/1 D1");
    maj.Donnees = Chemin("prog/Base/donnees.ver");
    maj.CurrVer = version;
    try {
      maj.Executer();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << Rapport();
    }
    SQLFichier(fichier, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(version) + ")");
  }
  void LancerCompta(const std::string& Classe) { Lancer("D_COMPTA", Classe); }
  // "D_PAIE<Annee>.MDB" of the dossier "1 D1", from the structure file.
  std::string CreerPaie(int Annee) {
    const std::string fichier = Chemin("dossiers/1 D1/D_PAIE" + std::to_string(Annee) + ".MDB");
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_D_PAIE.STRUCT"), fichier);
    SQLFichier(fichier, "UPDATE VERSION SET VER_NUM = 2");
    return fichier;
  }
  // The lines the runner reported for the failed commands.
  std::string Erreurs() {
    const std::string r = Rapport();
    return r.find("->") == std::string::npos ? std::string() : r;
  }
  std::string Commun, Compta;
};

// ---- Tiles ------------------------------------------------------------------------------------------------

TEST_F(EtapesDossierCompta, TuilesParDefautDesBasesSansTuile) {
  LancerCompta("TAjouterTuileParDefautD_Compta");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) || ':' || MIN(TUI_ORDRE) || '-' || MAX(TUI_ORDRE) FROM TUILE"), "13:0-12");
  EXPECT_EQ(SQLFichier(Compta, "SELECT TUI_NOM_ACTION FROM TUILE WHERE TUI_ORDRE IN (0, 2, 12) ORDER BY TUI_ORDRE"),
            "ActionOuvrirDossier|ActionSaisieComptable|ActionBalanceGenerale");
  // A second run, like a base that holds one tile of its own, gets nothing.
  LancerCompta("TAjouterTuileParDefautD_Compta");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) FROM TUILE"), "13");

  const std::string paie = CreerPaie(2016);
  LancerCompta("TAjouterTuileParDefautD_Compta");
  Lancer("D_PAIE2016", "TAjouterTuileParDefautD_Paie");
  EXPECT_EQ(SQLFichier(paie, "SELECT TUI_ORDRE || '=' || TUI_NOM_ACTION FROM TUILE ORDER BY TUI_ORDRE"),
            "0=ActionOuvrirDossier|1=ActionDossier|2=ActionParamEtabSalarie|3=ActionParamVariable|"
            "4=ActionCalculBulletin|5=ActionEditionBulletin|6=ActionJournaldesSalaires|7=ActionValidation");
  SQLFichier(paie, "DELETE FROM TUILE; INSERT INTO TUILE (TUI_NOM_ACTION, TUI_ORDRE) VALUES ('ActionRevision', 0)");
  Lancer("D_PAIE2016", "TAjouterTuileParDefautD_Paie");
  EXPECT_EQ(SQLFichier(paie, "SELECT TUI_NOM_ACTION FROM TUILE"), "ActionRevision");
}

}  // namespace
