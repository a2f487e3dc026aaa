// The salary-tax lines read from the suite's payroll base of a year: only the activities subject to the tax, one
// line per activity with a payslip of the month, its taxable salary the rubric 7003 of that month.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/migration/tests/OutilsPaieTest.h"
#include "foundation/Format.h"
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
  EXPECT_EQ(Texte(LignesPaieSuiteTS(2023, 2, 2)), "E1|Siège|S1|Blanc|Léa|2850|2|1100.0000;");
  EXPECT_EQ(Texte(LignesPaieSuiteTS(2023, 3, 2)), "");
}

}  // namespace
}  // namespace kel
