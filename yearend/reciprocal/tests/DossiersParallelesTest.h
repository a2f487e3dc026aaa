// Two SQLite dossiers of firm "1" in the test's workspace: the open dossier "D1" (exercise 2024, closing date
// 31/12/2024) and the parallel dossier "D2" (its own D_COMPTA.MDB next to D1's, its commons row giving its
// exercise), with helpers writing entry lines and archived lines straight into either file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

class TDossiersParallelesTest : public TDossierOuvertTest {
protected:
  TDossiersParallelesTest() : TDossierOuvertTest(true) {
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
    Compta().MAJParametres();
    Sql("DELETE FROM COMPTE_RECIPROQUE");
    Sql("DELETE FROM DETAIL_CR_POINTAGE");
    AjouterDossier("D2", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
    for (const std::string& f : {std::string("D1"), std::string("D2")}) {
      for (const auto& [jnl, nature] : {std::pair{"AN", 0}, {"OD", 1}})
        Fichier(f, Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('%s', '%s', %d)", jnl, jnl, nature));
    }
    // The functions the rights on a parallel dossier name, as an installed firm has them.
    for (const char* f : {"TOUV", "CPCC"})
      if (Lignes(std::string("SELECT FONC_CODE FROM FONCTION WHERE FONC_CODE = \"") + f + "\"", "DB_C_COMMUN").empty())
        Sql(std::string("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"") + f + "\", \"" + f + "\")", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    Dialogue = test::RepondreAuxQuestions(mrYes);
  }
  ~TDossiersParallelesTest() override { KelMessageDlg::DefinirDialogue(nullptr); }

  // A dossier of the firm with its accounting database (a copy of the delivered one).
  void AjouterDossier(const std::string& Code, const std::string& Cab, TDateTime Debut, TDateTime Fin, bool AvecBase = true) {
    Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI, DOS_DEB_EX0, DOS_FIN_EX0) VALUES (\"%s\", \"%s\", \"Soeur %s\", \"C\", %s, %s)",
               Cab.c_str(), Code.c_str(), Code.c_str(), KELValSQLJet::Instance().LaDate(Debut).c_str(),
               KELValSQLJet::Instance().LaDate(Fin).c_str()),
        "DB_C_COMMUN");
    if (!AvecBase) return;
    std::filesystem::create_directories(Chemin("dossiers/" + NomRepertoireDossier(Cab, Code)));
    std::filesystem::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), FichierCompta(Code, Cab));
  }
  std::string FichierCompta(const std::string& Dos, const std::string& Cab = "1") {
    return Chemin("dossiers/" + NomRepertoireDossier(Cab, Dos) + "/D_COMPTA.MDB");
  }
  void DebutExerciceD2(TDateTime Debut) {
    Sql("UPDATE DOSSIER SET DOS_DEB_EX0 = " + KELValSQLJet::Instance().LaDate(Debut) + " WHERE DOS_CODE = \"D2\"", "DB_C_COMMUN");
  }
  // Straight into a dossier's file, whether it is open or not (D1 through its alias, SQLite syntax for D2).
  void Fichier(const std::string& Dos, const std::string& Requete) {
    if (Dos == "D1") Sql(Requete);
    else ExecuterSurFichier(FichierCompta(Dos), Requete);
  }
  void Compte(const std::string& Dos, const std::string& Cpt, const std::string& Lib, const std::string& Categ = "", bool Col = false) {
    Fichier(Dos, Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', '%s', '%s', %d)", Cpt.c_str(), Lib.c_str(),
                        Categ.c_str(), Col ? 1 : 0));
  }
  // An entry line (its entry of one line), returning its LE_CODE.
  int32_t Ligne(const std::string& Dos, const char* Jnl, int A, int M, int J, const std::string& Cpt, double Deb, double Cre,
                const std::string& Piece = "") {
    const int32_t code = ++FCode;
    Fichier(Dos, Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, '%s', %d, %d, '')", code, Jnl, A, M));
    Fichier(Dos, Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                        "VALUES (%d, %d, 1, %d, '%s', '%s', 'L%d', %s, %s)",
                        code, code, J, Cpt.c_str(), Piece.c_str(), code, KELValSQL::Double(Deb).c_str(), KELValSQL::Double(Cre).c_str()));
    return code;
  }
  // An archived line of D2, returning its HLE_CODE.
  int32_t Archive(int A, int M, int J, const std::string& Cpt, double Deb, double Cre) {
    const int32_t code = ++FCode;
    Fichier("D2", Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_REF) VALUES (%d, 'OD', %d, %d, '')", code, A, M));
    Fichier("D2", Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_JOUR, CPT_CODE, HLE_PIECE, HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV) "
                         "VALUES (%d, %d, %d, '%s', '', 'H%d', %s, %s)",
                         code, code, J, Cpt.c_str(), code, KELValSQL::Double(Deb).c_str(), KELValSQL::Double(Cre).c_str()));
    return code;
  }
  // A stored comparison line.
  void Stockee(int32_t Num, int32_t Lot, const std::string& Cpt, const std::string& DosPara, const std::string& CptPara,
               const std::string& CabPara = "1") {
    Sql(Format("INSERT INTO COMPTE_RECIPROQUE (CR_NUM, CR_LOT, CR_DOS, CR_CPT, CR_CAB_PARA, CR_DOS_PARA, CR_CPT_PARA, CR_RUPT) VALUES "
               "(%d, %d, \"D1\", \"%s\", \"%s\", \"%s\", \"%s\", FALSE)",
               Num, Lot, Cpt.c_str(), CabPara.c_str(), DosPara.c_str(), CptPara.c_str()));
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;

private:
  int32_t FCode = 5000;
};

inline Currency Mt(double V) { return Currency::DepuisDouble(V); }

}  // namespace kel
