// The function-right steps on commons of the environment's commons folder made from the structure file:
// which profiles receive which rights, run twice; and one step named by a script of another base.
#include <gtest/gtest.h>

#include "data/migration/EtapesDroitsFonctions.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"

using namespace kel;

namespace {

// Gives each test a new C_COMMUN.MDB to work on, which the steps under test change and the test
// then reads back through SQL.
class DroitsFonctions : public TEspaceMiseAJour {
protected:
  // The structure is written and the folder made first, because the base is then created from that
  // structure inside that folder.
  DroitsFonctions() {
    EcrireStructure("C_COMMUN");
    std::filesystem::create_directories(Chemin("commun"));
    Commun = Chemin("commun/C_COMMUN.MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_COMMUN.STRUCT"), Commun);
  }
  // The rights as "profile:function" in order.
  std::string Droits() {
    // Rows come back joined by "|". Sorting makes the result independent of insertion order, and
    // without DISTINCT a right inserted twice would show twice.
    return SQLFichier(Commun, "SELECT SECU_CODE || ':' || FONC_CODE FROM SECURITE_FONCTION ORDER BY 1");
  }
  // Replaces the whole table with the space-separated list: "P1:CTDC P2:CSAI" gives the rows (P1,
  // CTDC) and (P2, CSAI). Table SECURITE is left alone.
  void Definir(const std::string& Droits) {
    TFichierBrut commun(Commun);
    commun.SQL("DELETE FROM SECURITE_FONCTION");
    for (const std::string& droit : DecouperScript(Droits, ' ')) {
      const size_t deuxPoints = droit.find(':');
      commun.SQL("INSERT INTO SECURITE_FONCTION VALUES ('" + droit.substr(0, deuxPoints) + "', '" +
                 droit.substr(deuxPoints + 1) + "')");
    }
  }
  std::string Commun;
};

TEST_F(DroitsFonctions, ProfilsChoisisEtDroitsAjoutes) {
  // Apres must be written in sorted order, since it is compared as text with the sorted result of
  // Droits().
  struct TCas {
    const char* Etape;
    const char* Avant;
    const char* Apres;
  };
  // Profiles already holding the new right are there to catch duplicates: for
  // TMajSecuriteFonctionCTIM, P1 gains CTIM through CTIE, P2 keeps its single CTIM, and P3,
  // without CTIE, gains nothing.
  const TCas cas[] = {
      {"TMajSecuriteFonctionQGEN", "ADMI:QGEN P1:CGAS P1:QGEN RIEN:QGEN",
       "ADMI:QGEN P1:CDDI P1:CGAS P1:CGIM P1:QGEN RIEN:QGEN"},
      {"TMajSecuriteFonctionTDBQ", "ADMI:TDOS P1:TDOS P2:CSAI", "ADMI:TDOS P1:TDBQ P1:TDOS P2:CSAI"},
      {"TMajSecuriteFonctionCVAL", "P1:CTDC", "P1:CTDC P1:CVAL"},
      {"TMajSecuriteFonctionCTIM", "P1:CTIE P2:CTIE P2:CTIM P3:CSAI", "P1:CTIE P1:CTIM P2:CTIE P2:CTIM P3:CSAI"},
      {"TMajSecuriteFonctionsPlaquette", "P1:QGEN P1:QGEP", "P1:QGAV P1:QGEN P1:QGEP P1:QGRE P1:QGTR"},
      {"TMajSecuriteFonctionCIPC", "P1:CIIP", "P1:CIIP P1:CIPC"},
      {"TMajSecuriteFonctionTDAS", "ADMI:CSAI P1:CSAI RIEN:CSAI", "ADMI:CSAI P1:CSAI P1:TDAS RIEN:CSAI"},
      {"TMajSecuriteFonctionsCreationCompte", "P1:CCCC P1:CCCG P2:CCCC", "P1:CCCC P1:CCCF P1:CCCG P2:CCCC"},
      {"TMajSecuriteFonctionsDivers", "P1:CSAI RIEN:CSAI",
       "P1:CCBD P1:CSAI P1:TDRV P1:TDWJ P1:TPPE P1:TPRT RIEN:CSAI"},
      // "RIEN" holding the right receives it here only.
      {"TMajTDPE", "ADMI:CEDI P1:CEDI RIEN:CEDI", "ADMI:CEDI P1:CEDI P1:TDPE RIEN:CEDI RIEN:TDPE"},
      {"TMajSecuriteFonctionTDSU", "P1:TDOS RIEN:TDOS", "P1:TDOS P1:TDSU RIEN:TDOS"},
      {"TMajSecuriteFonctionsModuleDeclaratif", "P1:RTVA P2:RGIS P3:RGIS P3:RTVA",
       "P1:RMDT P1:RTVA P2:RGIS P2:RMDI P3:RGIS P3:RMDI P3:RMDT P3:RTVA"},
      {"TMajSecuriteFonctionCRRJ", "P1:CIRB", "P1:CIRB P1:CRRJ"},
      // Only the holders of both rights.
      {"TMajSecuriteFonctionCRDI", "P1:CDDI P2:QGEN P3:CDDI P3:QGEN", "P1:CDDI P2:QGEN P3:CDDI P3:CRDI P3:QGEN"},
      {"TMajSecuriteFonctionsCreationCompteV2", "P1:CCCC P1:CPLC P2:CSAI",
       "P1:CCCC P1:CCCF P1:CCCG P1:CPLC P2:CSAI"},
      {"TMajSecuriteFonctionsCreationCompteV2", "P2:CSAI", "P2:CSAI"},
      {"TMajSecuriteFonctionCIMDCIMR", "P1:CSAI P2:CIMD", "P1:CSAI P2:CIMD"},
      {"TMajSecuriteFonctionCIMDCIMR", "P1:QGEN", "P1:CIMD P1:CIMR P1:QGEN"},
  };
  // A profile with no rights at all. Definir does not remove it, so it is present in every case,
  // and a step granting to it would add a "SANS:" entry that no Apres contains.
  SQLFichier(Commun, "INSERT INTO SECURITE (SECU_CODE) VALUES ('SANS')");
  for (const TCas& c : cas) {
    Definir(c.Avant);
    const std::string apres = StringReplace(c.Apres, " ", "|", rfReplaceAll);
    // The second pass starts from the result of the first and must change nothing, so a step has
    // to be repeatable.
    for (int passage = 0; passage < 2; ++passage) {
      std::unique_ptr<TExecuter> etape = TExecuter::Creer(c.Etape);
      // Stops the test on a name that yields no step, before the pointer is used.
      ASSERT_NE(etape, nullptr) << c.Etape;
      etape->Executer();
      EXPECT_EQ(Droits(), apres) << c.Etape << " " << c.Avant;
    }
  }
}

TEST_F(DroitsFonctions, EtapeNommeeParLeScriptDUneAutreBase) {
  Definir("P1:CTIE");
  EcrireStructure("D_IMMO");
  const std::string immo = CreerBase("D_IMMO", 1);
  // The first name is in lower case and must still find its step.
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nEXE=tmajsecuritefonctionctim\nEXE=TMajSecuriteFonctionCIPC\n");
  MettreAJour("D_IMMO", 1);
  // CTIM comes from the first EXE line; the second adds nothing because P1 lacks CIIP.
  EXPECT_EQ(Droits(), "P1:CTIE|P1:CTIM");
  EXPECT_EQ(Version(immo), 2);
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();

  // Commons that cannot be reached: one report line, and the update goes on.
  std::filesystem::remove(Commun);
  // Puts the base back to version 1 so that block #2 runs again.
  SQLFichier(immo, "UPDATE VERSION SET VER_NUM = 1");
  MettreAJour("D_IMMO", 1);
  // One line for each of the two EXE steps, the earlier run having left none; the version still
  // reaches 2.
  EXPECT_EQ(Compter(Rapport(), " -> EXE="), 2u) << Rapport();
  EXPECT_EQ(Version(immo), 2);
}

}  // namespace
