// The salary-tax lines read from the suite's payroll base of a year: only the activities subject to the tax, one
// line per activity with a payslip of the month, its taxable salary the rubric 7003 of that month.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/migration/tests/OutilsPaieTest.h"
#include "foundation/Format.h"
#include "dossier/ModulesAnnexes.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payrolltax/salarytax/RecuperationPaieTS.h"

namespace kel {
namespace {

class PaieSuiteTS : public TEspacePaie {
protected:
  PaieSuiteTS() {
    DataModuleBDDCommun().EnregCabinet().CAB_CODE = "1";
    std::filesystem::create_directories(Chemin("dossiers/1D1"));
    const std::string base = Chemin("dossiers/1D1/D_PAIE2023.MDB");
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_D_PAIE.STRUCT"), base);
    // S1 has two subject activities in E1, S2 one not subject.
    SQLFichier(base, "INSERT INTO SALARIE (SAL_CODE, SAL_NOM, SAL_NOM_MAR, SAL_PRE, SAL_SECU) VALUES ('S1', 'Roux', 'Blanc', 'Léa', '2850'), "
                     "('S2', 'Noir', 'Noir', 'Jo', '1900');"
                     "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_RS) VALUES ('E1', 'Siège'), ('#DOS', 'Dossier');"
                     "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_ASS_TAXE_SAL) VALUES (1, 'S1', 'E1', '01'), (2, 'S1', 'E1', '01'), "
                     "(3, 'S2', '#DOS', '02'), (4, 'S2', '#DOS', '01');"
                     "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE, BUL_MONNAIE) VALUES (1, 1, 1, 'E'), (2, 2, 1, 'E'), (3, 3, 1, 'E'), "
                     "(4, 1, 2, 'E'), (5, 4, 3, 'E');"
                     "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_7) VALUES (1, 7003, 'S1', 'E1', 1000.123456), "
                     "(2, 7003, 'S1', 'E1', 500), (3, 7003, 'S2', '#DOS', 999), (4, 7003, 'S1', 'E1', 1100), (1, 150, 'S1', 'E1', 77), "
                     "(5, 7003, 'S2', '#DOS', 30)");
    OuvrirCommunPaie();
    DataModuleBDDPaie().FMillesime = 2023;
    EXPECT_TRUE(DataModuleBDDPaie().OuvrirDossier("D1", false, false));
  }
  ~PaieSuiteTS() override { DataModuleBDDPaie().FermerDossier(); }
  static std::string Texte(const std::vector<TLignePaieTS>& Lignes) {
    std::string r;
    for (const TLignePaieTS& l : Lignes)
      r += Format("%s|%s|%s|%s|%s|%s|%d|%s;", l.EtaCode, l.EtaRS, l.SalCode, l.Nom, l.Prenom, l.Secu, l.Mois,
                  std::to_string(l.Montant.EnDouble()).substr(0, 9));
    return r;
  }
};

TEST_F(PaieSuiteTS, ActivitesSoumisesMoisParMois) {
  EXPECT_EQ(Texte(LignesPaieSuiteTS(2023, 1, 3)),
            "E1|Siège|S1|Blanc|Léa|2850|1|1000.1235;E1|Siège|S1|Blanc|Léa|2850|1|500.00000;E1|Siège|S1|Blanc|Léa|2850|2|1100.0000;"
            "#DOS|Dossier|S2|Noir|Jo|1900|3|30.000000;");
  std::vector<std::string> textes;
  EXPECT_EQ(Texte(LignesPaieSuiteTS(2023, 2, 2, "D1", [&textes](const std::string& T) { textes.push_back(T); })),
            "E1|Siège|S1|Blanc|Léa|2850|2|1100.0000;");
  EXPECT_EQ(textes, std::vector<std::string>{"Récupération du dossier D1, période 2"});
  EXPECT_EQ(Texte(LignesPaieSuiteTS(2023, 3, 2)), "");
}

// The whole recovery into the dossier's revision base: the overwrite empties the months first and purges what is
// left empty; the two activities of S1 in January are summed; "#DOS" becomes the payroll dossier's code.
TEST_F(PaieSuiteTS, RecuperationDansLaRevision) {
  EcrireStructure("D_REVISION");
  const std::string revision = Chemin("dossiers/1 D1/D_REVISION.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), revision);
  InitBDD(&DataModuleBDDGuideRev().DatabaseD_REVISION(), revision, false);
  struct TFermeture {
    ~TFermeture() { DataModuleBDDGuideRev().DatabaseD_REVISION().Close(); }
  } fermeture;
  // February of an employee gone from payroll, and April outside the months.
  SQLFichier(revision, "INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', 'Ancien'), ('E7', 'Parti');"
                       "INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_ANNEE, TTE_SECTEUR) VALUES ('1', 'E1', 2023, '2'), "
                       "('2', 'E7', 2022, '0');"
                       "INSERT INTO TS_SALARIE (TSS_SAL_CODE) VALUES ('S8'), ('S9');"
                       "INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE) VALUES "
                       "('1', 'S9', '1', 2, '5'), ('2', 'S8', '1', 4, '8')");
  EXPECT_TRUE(RecupererPaieSuiteTS(2023, 1, 3, true, "D1"));
  EXPECT_EQ(SQLFichier(revision, "SELECT GROUP_CONCAT(X, ';') FROM (SELECT E.TSE_ETA_CODE || '|' || TTE_SECTEUR || '|' || TSS_SAL_CODE || '|' || "
                                 "TTS_HIST_SAL_MOIS || '|' || TTS_HIST_SAL_SALAIRE AS X FROM TS_TAXE_SALARIE S INNER JOIN "
                                 "TS_TAXE_ETABLISSEMENT E ON E.TTE_CODE = S.TTE_CODE WHERE TTE_ANNEE = 2023 ORDER BY E.TSE_ETA_CODE, "
                                 "TTS_HIST_SAL_MOIS, TSS_SAL_CODE)"),
            "D1|0|S2|3|30;E1|2|S1|1|1500,1235;E1|2|S1|2|1100;E1|2|S8|4|8");
  EXPECT_EQ(SQLFichier(revision, "SELECT GROUP_CONCAT(TSS_SAL_CODE, ';') FROM (SELECT TSS_SAL_CODE FROM TS_SALARIE ORDER BY TSS_SAL_CODE)"),
            "S1;S2;S8");
  EXPECT_EQ(SQLFichier(revision, "SELECT GROUP_CONCAT(X, ';') FROM (SELECT TSE_ETA_CODE || '|' || TSE_ETA_LIB AS X FROM TS_ETABLISSEMENT "
                                 "ORDER BY TSE_ETA_CODE)"),
            "D1|Dossier;E1|Siège;E7|Parti");
  // A payroll dossier that is not there: the payroll layer's error, nothing changed.
  EXPECT_THROW(RecupererPaieSuiteTS(2023, 1, 3, true, "ABSENT"), std::exception);
  EXPECT_EQ(SQLFichier(revision, "SELECT COUNT(*) FROM TS_TAXE_SALARIE"), "4");
}

}  // namespace
}  // namespace kel
