// The forecast print of the instalments read back from its PDF (pdftotext): the title of the year, an instalment
// never generated forecast from the statement, one whose imputations exceed what is due printing its negative
// amount to pay, the tick of a reduced instalment; and the registered edition of year N+1 run whole.
#include <gtest/gtest.h>

#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/E_EditionISRecapPreviAcompte.h"

namespace kel {
namespace {

class EditionRecapPreviAcompteIS : public TFormulaire2058ATest {
protected:
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
  }
  static void Cle(const std::string& Code, const std::string& Valeur) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES (%s, %s)", L(Code), Valeur), "DB_D_REVISION");
  }
  static void Texte(const std::string& Code, const std::string& T) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_TEXTE) VALUES (%s, %s)", L(Code), L(T)), "DB_D_REVISION");
  }
  std::string TexteRapport(TQuickRep& R) {
    const std::string pdf = Chemin("recap_acomptes.pdf");
    ExporterQuickRepPDF(R, pdf);
    return test::TextePDF(pdf);
  }
};

TEST_P(EditionRecapPreviAcompteIS, LignesImprimees) {
  ASSERT_TRUE(Ouvert());
  Cle("BEN_TAUX2", "38120");
  Cle("TAUX_2", "15");
  Cle("BEN_TAUX4", "61880");
  Cle("TAUX_4", "25");
  Texte("AIS_DATE_ACOMPTE_2", "15/06/2024");
  Cle("AIS_BASE_4_2", "40000");
  Cle("AIS_TAUX_4_2", "6.25");
  Cle("AIS_REPORT_2", "3000");
  Texte("AIS_COCHE_IS_2", "X");
  TFormEditionISRecapPreviAcompte f;
  f.Construire(true);
  EXPECT_TRUE(f.LancerEdition(diNeant));
  EXPECT_EQ(f.LibAnnee(), "2024");
  const std::string t = TexteRapport(f.Rapport());
  EXPECT_NE(t.find("Edition de la récapitulation prévisionnelle des acomptes IS 2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Acompte au 15/03/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("(art.1668 du CGI)"), std::string::npos) << t;
  // 1,430 + 3,868 forecast for the first; 2,500 due less 3,000 imputed for the second.
  EXPECT_NE(t.find("5 298"), std::string::npos) << t;
  EXPECT_NE(t.find("-500"), std::string::npos) << t;
  EXPECT_NE(t.find("3 000"), std::string::npos) << t;
  EXPECT_NE(t.find("Montant total à payer"), std::string::npos) << t;
}

TEST_P(EditionRecapPreviAcompteIS, EditionEnregistreeAnneeSuivante) {
  ASSERT_TRUE(Ouvert());
  Cle("BEN_TAUX4", "100000");
  Cle("TAUX_4", "25");
  TIQRRecapPreviAcompteIS e(false);
  EXPECT_EQ(e.ClassName(), "TIQRRecapPreviAcompteIS_N_1");
  e.Preparer();
  e.Executer();
  ASSERT_GE(e.NbPagesEdition(), 1);
  EXPECT_EQ(e.TitreEdition(), "Edition de la récapitulation prévisionnelle des acomptes IS 2025");
  const std::string t = TexteRapport(e.Fiche()->Rapport());
  EXPECT_NE(t.find("Acompte au 15/12/2025"), std::string::npos) << t;
  EXPECT_NE(t.find("6 250"), std::string::npos) << t;
  e.Liberer();
}

// Shown from the instalments window: the lines built under the wait window, then the preview of the year asked.
TEST_P(EditionRecapPreviAcompteIS, AfficherFeuilleSousAttente) {
  ASSERT_TRUE(Ouvert());
  InstallerExecuteurModalQt();
  Cle("BEN_TAUX4", "100000");
  Cle("TAUX_4", "25");
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes notees(attentes);
  TFormEditionISRecapPreviAcompte f;
  std::string t;
  bool apercu = false;
  test::QuandModal([&](QWidget* W) {
    apercu = true;
    t = TexteRapport(f.Rapport());
    W->close();
  });
  f.AfficherFeuille(false);
  EXPECT_TRUE(apercu);
  ASSERT_FALSE(attentes.empty());
  EXPECT_EQ(attentes.front(), "Patientez / Traitement en cours...");
  EXPECT_NE(t.find("Edition de la récapitulation prévisionnelle des acomptes IS 2025"), std::string::npos) << t;
  EXPECT_NE(t.find("Acompte au 15/12/2025"), std::string::npos) << t;
  EXPECT_NE(t.find("6 250"), std::string::npos) << t;
}

KEL_INSTANCIER_MAGASINS(EditionRecapPreviAcompteIS);

}  // namespace
}  // namespace kel
