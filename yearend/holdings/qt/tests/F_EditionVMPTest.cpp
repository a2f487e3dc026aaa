// The securities statement on a real dossier, read back from its PDF: a security with a disposal and its parcel
// rows and a reversal of 300, one sold out (its "Titres restants" red at zero, worth nothing); the totals; the
// shorter edition without history; an empty selection.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/holdings/qt/F_EditionVMP.h"
#include "yearend/holdings/qt/IQRVMP.h"

namespace kel {
namespace {

// Fills the revision database with two securities and five movements, then checks the statement by
// searching the text of its exported PDF. SetUp empties both tables first, so row counts and
// totals depend on these movements alone. One test loads the form directly and reads its text,
// rows and colours; the other drives the registered class through Preparer, Executer and Liberer,
// with data and then without.
class EditionVMP : public TDossierOuvertMagasinTest {
protected:
  EditionVMP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
    Sql("DELETE FROM LIGNE_VMP");
    Sql("DELETE FROM VMP");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    // Later than the movements below, which run from January to March 2024.
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    // The sign of VMP_DOT_REP picks the total: -300 here is printed as a reversal of 300, while
    // 200 on CLOS is printed as an allowance.
    Sql("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_COURS, VMP_PROV_OUV, VMP_PROV_CLOT, VMP_DOT_REP) VALUES (1, "
        "\"ACTIONS\", \"Actions\", \"50300000\", 130, 400, 100, -300)");
    Sql("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_COURS, VMP_PROV_OUV, VMP_PROV_CLOT, VMP_DOT_REP) VALUES (2, "
        "\"CLOS\", \"Clos\", \"50800000\", 15, 0, 0, 200)");
    // Each string holds security, month, day, mode, amount and quantity: "1, 3, 10, C, 2250, 15"
    // is a disposal of 15 for 2250 on 10/03/2024.
    const char* lignes[] = {"1, 1, 10, \"A\", 1000, 10", "1, 2, 10, \"A\", 1200, 10", "1, 3, 10, \"C\", 2250, 15",
                            "2, 1, 5, \"A\", 40, 2", "2, 3, 5, \"C\", 60, 2"};
    int code = 0;
    for (const char* l : lignes) {
      int v, m, j;
      char mode[4];
      double mt, q;
      std::sscanf(l, "%d, %d, %d, \"%1[AC]\", %lf, %lf", &v, &m, &j, mode, &mt, &q);
      Sql(Format("INSERT INTO LIGNE_VMP (LGN_VMP_CODE, VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_LIB, "
                 "LGN_VMP_TYPE) VALUES (%d, %d, DATESERIAL(2024, %d, %d), \"%s\", %s, %s, \"Mvt %d\", \"S\")",
                 ++code, v, m, j, mode, KELValSQL::Double(mt).c_str(), KELValSQL::Double(q).c_str(), code));
    }
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::string Texte(TFormEditionVMP& F) {
    // The process id keeps test processes running at the same time from sharing one file.
    const std::string pdf = (std::filesystem::temp_directory_path() / ("evmp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(F.Rapport(), pdf);
    std::string texte;
    // Runs of spaces shrink to one so that the expected strings don't depend on column spacing;
    // line breaks stay.
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    return texte;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(EditionVMP, ReleveEtTotaux) {
  if (!Ouvert()) GTEST_SKIP();
  TFormEditionVMP f;
  ASSERT_TRUE(f.Charger("ACTIONS", "CLOS", true, false));
  const std::string t = Texte(f);
  EXPECT_NE(t.find("Edition des valeurs mobilières de placement"), std::string::npos) << t;
  // First in, first out: the 15 sold cost 10 x 100 + 5 x 120 = 1600, so 2250 leaves a gain of 650,
  // and 5 shares remain.
  EXPECT_NE(t.find("Mvt 3 Cession 15,00000 5,00000 150,00000 2 250,00 650,00"), std::string::npos) << t;
  // The second parcel's share of that gain: 5 x (150 - 120) = 150.
  EXPECT_NE(t.find("Calcul de la cession du 10/03/2024 - Achat du 10/02/2024 5,00000 120,00000 150,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total +/- value 650,00"), std::string::npos) << t;
  // The 5 shares left cost 120 each and are quoted at 130: 650 - 600 = 50.
  EXPECT_NE(t.find("+/- value latente 50,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Mt tot. Reprise 300,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Mt tot. Dotation 200,00"), std::string::npos) << t;
  // 650 from ACTIONS plus 60 - 40 = 20 from CLOS.
  EXPECT_NE(t.find("Valeur totale +/- value VMP 670,00"), std::string::npos) << t;
  const std::vector<TLigneEditionVMP>& l = f.Lignes();
  // The disposal that sells CLOS out, and its parcel row.
  ASSERT_EQ(l.size(), 8u);
  // Of the 8 rows, ACTIONS takes 5 (three movements, two parcels) and CLOS 3, so its disposal and
  // parcel come last.
  EXPECT_EQ(l[6].Mode + l[7].Mode, "CD");
  EXPECT_EQ(TFormEditionVMP::CouleurTitresRestants(l[6]), clRed);
  EXPECT_EQ(TFormEditionVMP::CouleurTitresRestants(l[7]), clBlack);
  EXPECT_EQ(TFormEditionVMP::CouleurTitresRestants(l.front()), clBlack);

  // Without history: the sold-out security's rows are gone, the results hidden.
  ASSERT_TRUE(f.Charger("ACTIONS", "CLOS", false, true));
  const std::string s = Texte(f);
  EXPECT_NE(s.find("Edition sans historique"), std::string::npos) << s;
  EXPECT_EQ(s.find("Mvt 5"), std::string::npos) << s;
  EXPECT_EQ(s.find("Valeur totale +/- value VMP"), std::string::npos) << s;

  // No category lies between X and Y, so nothing loads and the preview is refused with a message.
  EXPECT_FALSE(f.Charger("X", "Y", false, false));
  EXPECT_FALSE(f.Previsualiser());
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a aucune donnée à imprimer pour cette sélection !");
}

// The registered edition: the statement of every category recorded as pages; none once the register is empty.
TEST_P(EditionVMP, EditionIntegree) {
  if (!Ouvert()) GTEST_SKIP();
  // Must come before the creation by name, which looks the class up in the registry.
  EnregistrerEditionsVMP();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRVMP");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  auto* vmp = dynamic_cast<TIQRVMP*>(e.get());
  ASSERT_NE(vmp, nullptr);
  ASSERT_NE(vmp->Edition(), nullptr);
  // Movements only: this edition loads without parcel rows, hence 5 and not 8.
  EXPECT_EQ(vmp->Edition()->Lignes().size(), 5u);
  e->Liberer();
  Sql("DELETE FROM LIGNE_VMP");
  Sql("DELETE FROM VMP");
  // Takes the NULL branch of Preparer, where Charger is not called.
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  e->Liberer();
}

KEL_INSTANCIER_MAGASINS(EditionVMP);

}  // namespace
}  // namespace kel
