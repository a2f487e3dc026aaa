// The margin analysis prints as registered editions on an open dossier: created by name by the layout engine,
// prepared over every item without any window, their pages recorded; no page without an active account.
#include <gtest/gtest.h>

#include <string>

#include "accounting/margins/AnalyseMarges.h"
#include "accounting/margins/qt/IQREditionMarges.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Drives both margin editions against a chart reduced to one sales account and one purchase
// account, with the margin tables emptied before each test. The test first runs the detail edition
// with no item, then adds two items and runs the by-item edition both through the engine and
// directly, reading its text back from a PDF. The accounts linked by Affecter must be among the
// codes seeded in the constructor to carry an amount.
class EditionsMarges : public TDossierOuvertMagasinTest {
protected:
  EditionsMarges() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    // With no open dossier there is no base to seed, so the constructor stops before its first SQL
    // statement.
    if (!Ouvert()) return;
    for (const char* t : {"DELETE FROM COMPTE", "DELETE FROM BALANCE"}) KELBdd::ExecuterSQL("DB_D_COMPTA", t);
    for (const char* t : {"DELETE FROM MARGE_ANALYSE", "DELETE FROM POSTE_ANALYSE"}) KELBdd::ExecuterSQL("DB_D_REVISION", t);
    for (const auto& [code, deb, cre] : {std::tuple{"706000", "0", "1000"}, {"607000", "600", "0"}}) {
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', "
                                                "'Lib %s', 'G', FALSE, 'N')",
                                                code, code));
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', 'G', "
                                                "%s, %s)",
                                                code, deb, cre));
    }
    // Accounts and balances were just rewritten by direct SQL, so the flag is lowered to keep a
    // result computed earlier from passing as current.
    DataModuleBDDCompta().ResultatAJour = false;
  }
  static void Affecter(const char* Poste, const char* Categ, const char* Compte) {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO MARGE_ANALYSE (MARGE_ACT, MARGE_CAT, CPT_CODE, POSTE_CODE) VALUES "
                                                "(TRUE, '%s', '%s', '%s')",
                                                Categ, Compte, Poste));
  }
};

TEST_P(EditionsMarges, ToutesLesPostesSansFenetre) {
  TIQRMargeDetail detail;
  EXPECT_EQ(detail.Libelle(), "Analyse des marges - Edition du détail des marges");
  // The same object is prepared again further down, once items exist, which shows that a second
  // preparation picks up new rows.
  detail.Preparer();
  EXPECT_FALSE(detail.DonneesPresentes());
  detail.Executer();
  EXPECT_EQ(detail.NbPagesEdition(), 0);

  TAnalyseMarges::AjouterPoste("A1", "Premier");
  TAnalyseMarges::AjouterPoste("Z9", "Dernier");
  Affecter("A1", "VE", "706000");
  // Z9 has a purchase account and no sales, so its presence in the PDF shows that an item without
  // sales is still printed.
  Affecter("Z9", "CA", "607000");
  TImpressionVRE moteur;
  // The class is named by a string, so a renamed class breaks this at run time and not at build
  // time.
  moteur.SetFichierSource("*TIQRMargePoste");
  moteur.Charger();
  EXPECT_EQ(moteur.QRPageListVRE()->PageCount(), 1);
  TIQRMargePoste postes;
  // No item range is given, so both the first and the last item must come out.
  postes.Preparer();
  EXPECT_TRUE(postes.DonneesPresentes());
  const std::string pdf = Chemin("marges.pdf");
  ExporterQuickRepPDF(postes.QuickRep(), pdf);
  const std::string t = test::TextePDF(pdf);
  EXPECT_NE(t.find("Premier"), std::string::npos) << t;
  EXPECT_NE(t.find("Dernier"), std::string::npos);
  detail.Preparer();
  detail.Executer();
  EXPECT_EQ(detail.NbPagesEdition(), 1);
  EXPECT_EQ(detail.TitreEdition(), "Edition du détail des marges");
}

KEL_INSTANCIER_MAGASINS(EditionsMarges);

}  // namespace
}  // namespace kel
