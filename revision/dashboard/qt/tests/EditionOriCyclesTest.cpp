// The worksheets by cycle on an open dossier with the revision commons: the work table from the assistants'
// editions and their cycles, the annual file's preselection for one cycle or all, the ticks of cycle and child
// nodes, the node without a row, the documents of the preview (the financial-charges computation run first), the
// message when nothing is ticked, and the dividers' dynamic fields.
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_Previsualisation.h"
#include "revision/dashboard/EditionsORICycles.h"
#include "revision/dashboard/qt/F_EditionOriCycles.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// The financial-charges assistant's window as a double: it counts its computations.
class TFormAsFraisFinancierDouble : public QWidget {
  Q_OBJECT
public:
  static inline int Calculs = 0;
public slots:
  void AttenteSurTraitement() { ++Calculs; }
};

class EditionOriCycles : public TDossierOuvertMagasinTest {
protected:
  EditionOriCycles() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    DefinirCyclesTousORI("");
    DefinirCyclesORI(static_cast<int32_t>(coImmobilisation), "B");
    DefinirCyclesORI(static_cast<int32_t>(coTVA), "C");
    DefinirCyclesORI(static_cast<int32_t>(coAnalyseMarges), "*");
    Sql("DELETE FROM PARAM_EDITION_ORI_DA", "DB_C_REVISION");
    int ordre = 0;
    for (const char* c : {"TIQRDetailVehPart", "TIQREditionPlanAmortXAnnees", "TIQRRapprochementTVADebit", "TIQRMargePoste"})
      Sql(Format("INSERT INTO PARAM_EDITION_ORI_DA (PEOD_NOM_CLASSE, PEOD_ORDRE) VALUES (\"%s\", %d)", c, ++ordre), "DB_C_REVISION");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES (\"B\", \"Immobilisations\")", "DB_C_COMPTA");
    Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES (\"C\", \"Taxes\")", "DB_C_COMPTA");
  }
  ~EditionOriCycles() override {
    ReinitialiserTableORI();
    EnregistrerClasseFenetre("TFormAsFraisFinancier", nullptr);
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Sql(const std::string& R, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, R); }
  // "cycle text: ticked children" of the tree.
  static std::vector<std::string> Arbre(QTreeWidget& T) {
    std::vector<std::string> r;
    for (int i = 0; i < T.topLevelItemCount(); ++i) {
      QTreeWidgetItem* c = T.topLevelItem(i);
      std::string l = c->text(0).toStdString() + (c->checkState(0) == Qt::Checked ? " [x]" : " [ ]") + (c->isExpanded() ? " +" : "") + ":";
      for (int j = 0; j < c->childCount(); ++j) l += c->child(j)->checkState(0) == Qt::Checked ? " x" : " -";
      r.push_back(l);
    }
    return r;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(EditionOriCycles, TableArbreCochesEtDocuments) {
  if (!Ouvert()) return;
  CreerEditionsCycles();
  const std::vector<TEditionCycle> lignes = LireEditionsCycles();
  // Forty-five fixed-asset editions under B, fourteen VAT ones under C; the margins ("*") and the others (no cycle)
  // left out.
  ASSERT_EQ(lignes.size(), 59u);
  int immos = 0;
  for (const TEditionCycle& e : lignes) immos += e.Cycle == "B";
  EXPECT_EQ(immos, 45);
  int da = 0;
  for (const TEditionCycle& e : lignes) da += e.SelectDA;
  EXPECT_EQ(da, 3);

  TFormEditionOriCycles f;
  test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->done(0); });
  f.AfficherFeuille("B", false);
  f.ConstruireArbre();
  EXPECT_EQ(Arbre(*f.TreeViewSelectEditionOri), (std::vector<std::string>{" B - Immobilisations [x] +: x x", " C - Taxes [ ]: -"}));
  // Unticking one worksheet of the full cycle unticks the cycle; ticking it again ticks it.
  QTreeWidgetItem* b = f.TreeViewSelectEditionOri->topLevelItem(0);
  b->child(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(b->checkState(0), Qt::Unchecked);
  b->child(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(b->checkState(0), Qt::Checked);
  // A cycle node applies to its children and their rows.
  QTreeWidgetItem* c = f.TreeViewSelectEditionOri->topLevelItem(1);
  c->setCheckState(0, Qt::Checked);
  EXPECT_EQ(c->child(0)->checkState(0), Qt::Checked);
  b->setCheckState(0, Qt::Unchecked);

  // The documents: the VAT worksheet alone, as a registered edition with its cycle as parameter.
  ASSERT_TRUE(f.PreparerApercu());
  EXPECT_EQ(f.Previsualisation().ListeEtats(), std::vector<std::string>{"*TIQRRapprochementTVADebit|C|C"});
  EXPECT_EQ(f.Previsualisation().NomEtats(), std::vector<std::string>{"TVA - collectée sur les débits"});
  bool frais = true;
  EXPECT_EQ(DocumentsEditionsCycles("Intercalaire.vre", frais).front().Libelle, "C - Taxes");
  EXPECT_FALSE(frais);
  // Nothing ticked: the information, nothing to preview.
  c->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(f.Apercu());
  EXPECT_EQ(Reponses->Messages.back(), "Vous devez sélectionner au moins une édition.");

  // A node whose row is gone: the business error, the tick kept in the tree.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_EDITIONS_CYCLES WHERE NOM = \"TIQRRapprochementTVADebit\"");
  c->child(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(Reponses->Messages.back(), "Erreur sur l'édition \" TVA - collectée sur les débits\" !");
  EXPECT_EQ(c->child(0)->checkState(0), Qt::Checked);
}

TEST_P(EditionOriCycles, TousLesCyclesEtFraisFinanciers) {
  if (!Ouvert()) return;
  EnregistrerClasseFenetre("TFormAsFraisFinancier", [] { return new TFormAsFraisFinancierDouble; });
  TFormAsFraisFinancierDouble::Calculs = 0;
  TFormEditionOriCycles f;
  test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->done(0); });
  f.AfficherFeuille("B", true);
  EXPECT_EQ(f.CycleAppel(), "*");
  f.ConstruireArbre();
  EXPECT_EQ(Arbre(*f.TreeViewSelectEditionOri), (std::vector<std::string>{" B - Immobilisations [x] +: x x", " C - Taxes [x] +: x"}));
  ASSERT_TRUE(f.PreparerApercu());
  EXPECT_EQ(f.Previsualisation().ListeEtats().size(), 3u);
  EXPECT_TRUE(f.Previsualisation().WindowState() & Qt::WindowMaximized);
  EXPECT_EQ(TFormAsFraisFinancierDouble::Calculs, 0);
  // A financial-charges worksheet among the ticked ones: the assistant's window computes before the preview.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO TMP_EDITIONS_CYCLES (NOM, LIB, CODE_ORI, CYCLE, COCHE, SELECT_DA) "
                                                            "VALUES (\"TIQRAsFraisFiFrais\", \"Frais financiers\", \"0\", \"D\", TRUE, TRUE)");
  ASSERT_TRUE(f.PreparerApercu());
  EXPECT_EQ(TFormAsFraisFinancierDouble::Calculs, 1);
  EXPECT_EQ(f.Previsualisation().ListeEtats().back(), "*TIQRAsFraisFiFrais|D|D");
}

TEST(EditionOriCyclesDynas, ChampsDesIntercalaires) {
  const std::vector<std::string> libelles = {"B - Immobilisations", "Plan d'amortissement"};
  const auto page = [](int n) { return 10 * n; };
  struct Cas {
    const char* Code;
    std::string Attendu;
  };
  for (const Cas& c : std::vector<Cas>{{"CYC_CODE", "B"}, {"CYC_LIB", "Immobilisations"}, {"TITRE_INTER", "B - Immobilisations"},
                                       {"N°P2", "20"}, {"N°E1", "B - Immobilisations"}, {"N°P3", ""}, {"N°P0", ""}, {"N°Px", ""},
                                       {"N°E", ""}})
    EXPECT_EQ(ValeurDynaEditionCycle(c.Code, "B - Immobilisations", libelles, page), c.Attendu) << c.Code;
  EXPECT_EQ(ValeurDynaEditionCycle("DATE", "", libelles, page), DateToStr(static_cast<int>(Now())));
}

KEL_INSTANCIER_MAGASINS(EditionOriCycles);

}  // namespace
}  // namespace kel

#include "EditionOriCyclesTest.moc"
