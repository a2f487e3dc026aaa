// The workspace of the payroll tests, made from the program's structure files: the commons folder with the
// firm's commons (firm "1", dossier "D1"), its payroll commons "C_PAIE.MDB" and the delivered "C_PAIEVR.MDB",
// the temporary database of the process, and the dossier's folder "1 D1" with the payroll bases of the years a
// case asks. A step runs through a one-line update script of its base, as the program runs it, so the
// connection, the codes of the folder and the year of the file name all come into play.
#pragma once

#include <string>
#include <vector>

#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "yearend/payroll/DataModuleBDDPaie.h"

namespace kel {

class TEspacePaie : public TEspaceMiseAJour {
protected:
  TEspacePaie() {
    // The payroll program: its per-user copies of delivered bases go to its own data folder.
    AppliEnCours().insert(aPaie);
    for (const char* nom : {"C_COMMUN", "C_PAIE", "C_PAIEVR", "D_PAIE", "TEMP"}) EcrireStructure(nom);
    // The commons' scripts at their structure's version: opening them runs nothing.
    EcrireScript("C_PAIE", "C_PAIE=1\n");
    EcrireScript("C_PAIEVR", "C_PAIEVR=1\n");
    EcrireScript("D_PAIE", "D_PAIE=1\n");
    std::filesystem::create_directories(Chemin("commun"));
    Commun = Chemin("commun/C_COMMUN.MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_COMMUN.STRUCT"), Commun);
    SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE) VALUES ('1', 'D1', 'BIC')");
    InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), Commun, false);
    CPaie = Chemin("commun/C_PAIE.MDB");
    CPaieVR = Chemin("commun/C_PAIEVR.MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_PAIE.STRUCT"), CPaie);
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_PAIEVR.STRUCT"), CPaieVR);
    const std::string temp = Chemin("commun/TEMP.MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_TEMP.STRUCT"), temp);
    DataModuleBDDCommun().SetBaseTemp(temp);
    DataModuleBDDCommun().ConnexionDBTemp();
    Temp = temp;
  }
  ~TEspacePaie() override {
    LibererDataModuleBDDPaie();
    DataModuleBDDCommun().DatabaseTEMP().Close();
    DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  }

  // The payroll commons opened as the program opens them (the reference base as its per-user copy), after
  // the rows a case wrote into the files.
  void OuvrirCommunPaie() { DataModuleBDDPaie().OuvrirCommun(); }

  // "D_PAIE<Annee>.MDB" of the dossier "1 D1", from the structure file, at version 1.
  std::string CreerPaie(int Annee) {
    const std::string fichier = Paie(Annee);
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_PAIE.STRUCT"), fichier);
    return fichier;
  }
  // Each line of Etapes on a script line of its own, run on the payroll base of the year (brought back to
  // version 1 first, so the script's section runs again).
  void LancerPaie(int Annee, const std::vector<std::string>& Etapes) {
    EcrireScript("D_PAIE", "D_PAIE=2\n#2\n" + Lignes(Etapes));
    SQLFichier(Chemin("dossiers/1 D1/D_PAIE" + std::to_string(Annee) + ".MDB"), "UPDATE VERSION SET VER_NUM = 1");
    MettreAJour("D_PAIE" + std::to_string(Annee), 1);
  }
  // The same on the firm's payroll commons.
  void LancerCommunPaie(const std::vector<std::string>& Etapes) {
    EcrireScript("C_PAIE", "C_PAIE=2\n#2\n" + Lignes(Etapes));
    SQLFichier(CPaie, "UPDATE VERSION SET VER_NUM = 1");
    TMiseAJourBase maj;
    maj.SetBase("C_PAIE");
    maj.RepBase = Chemin("commun");
    maj.Donnees = Chemin("prog/Base/donnees.ver");
    maj.CurrVer = 1;
    maj.Executer();
  }
  std::string Paie(int Annee) const { return Chemin("dossiers/1 D1/D_PAIE" + std::to_string(Annee) + ".MDB"); }
  // The rows of the queue, "BUL_CODE:MILLESIME" in queueing order; "absente" when there is no queue.
  std::string File() {
    if (SQLFichier(Temp, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'TMP_RECALCUL'") == "0") return "absente";
    return SQLFichier(Temp, "SELECT BUL_CODE || ':' || MILLESIME FROM TMP_RECALCUL ORDER BY REC_IDX");
  }
  std::string Formules() { return SQLFichier(Temp, "SELECT RUB_RECALCULER FROM TMP_RECALCUL ORDER BY REC_IDX"); }

  std::string Commun, CPaie, CPaieVR, Temp;

private:
  static std::string Lignes(const std::vector<std::string>& Etapes) {
    std::string texte;
    for (const std::string& e : Etapes) texte += "EXE=" + e + "\n";
    return texte;
  }
};

}  // namespace kel
