// The chooser of the entries of one reference on a real SQLite dossier: Jet wildcards in the reference, a quote
// kept as a character, N against N+1, the refused second call while the free window shows (first list kept), the
// entry opened in the entry view window with the chooser's settings, reset when the chooser closes.
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "revision/dashboard/EcrituresReference.h"
#include "revision/dashboard/qt/F_ChoixVisuMultipleEcr.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class ChoixVisuMultipleEcr : public TDossierOuvertTest {
protected:
  ChoixVisuMultipleEcr() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Opérations\", 4)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  }
  ~ChoixVisuMultipleEcr() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // One entry of two lines on day Jour of the month of D.
  static int32_t Ecriture(const std::string& Ref, TDateTime D, const std::string& Piece) {
    int a, m, j;
    DecodeDate(D, a, m, j);
    const int32_t ecr = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT, ECR_REF) VALUES (%d, %d, \"E\", \"OD\", "
               "FALSE, %s)", a, m, KELValSQLJet::Instance().Texte(Ref)),
        true);
    for (const char* c : {"681100", "281300"})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_PIECE) VALUES (%d, %d, 0, \"%s\", "
                 "\"Dotation\", \"%s\")", ecr, j, c, Piece));
    return ecr;
  }
  static std::vector<int32_t> Codes(const std::vector<TEcritureReference>& Liste) {
    std::vector<int32_t> c;
    for (const TEcritureReference& e : Liste) c.push_back(e.Code);
    return c;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(ChoixVisuMultipleEcr, ReferenceJetEtExercice) {
  const int32_t fin = Ecriture("AMORT-2024", FinExercice(), "P1");
  const int32_t debut = Ecriture("AMORTISSEMENT", DebutExercice(), "P2");
  const int32_t np1 = Ecriture("AMORT-2025", FinExerciceNPlus(1), "P3");
  Ecriture("DOTATION", FinExercice(), "P4");
  Ecriture("AMORT-2023", DebutExercice() - 1, "P5");  // before N, after nothing
  const int32_t guillemet = Ecriture("AMORT\"X", FinExercice(), "P6");

  struct Cas {
    const char* Ref;
    bool PeriodeN;
    std::vector<int32_t> Attendus;
  };
  for (const Cas& c : std::vector<Cas>{{"AMORT*", true, {debut, fin, guillemet}},
                                       {"AMORT-202?", true, {fin}},
                                       {"AMORT-202?", false, {np1}},
                                       {"AMORT\"X", true, {guillemet}},
                                       {"AMORT\" OR \"1\"=\"1", true, {}},
                                       {"INCONNUE", true, {}}})
    EXPECT_EQ(Codes(LireEcrituresReference(c.Ref, c.PeriodeN)), c.Attendus) << c.Ref << " " << c.PeriodeN;
  const std::vector<TEcritureReference> une = LireEcrituresReference("AMORT-2024", true);
  ASSERT_EQ(une.size(), 1u);  // one row per entry, not per line
  EXPECT_EQ(DateToStr(une[0].Date), DateToStr(FinExercice()));
  EXPECT_EQ(une[0].Piece, "P1");
  EXPECT_EQ(une[0].Journal, "OD");
}

TEST_F(ChoixVisuMultipleEcr, FenetreLibreUneSeuleFoisEtVisualisation) {
  const int32_t fin = Ecriture("AMORT-2024", FinExercice(), "P1");
  const int32_t debut = Ecriture("AMORT-2024B", DebutExercice(), "P2");
  Ecriture("AUTRE", FinExercice(), "P3");
  // A piece of twenty accented letters, longer than 25 bytes: shown whole.
  Ecriture("ACCENTS", FinExercice(), "éééééééééééééééééééé");
  TFormChoixVisuMultipleEcr& f = FormChoixVisuMultipleEcr();
  f.AfficherEnFenetreLibre = true;
  f.CacherBoutonsVisuEcr = true;
  f.AfficherEcrituresMultiple("AMORT-2024*");
  ASSERT_TRUE(f.isVisible());
  EXPECT_FALSE(f.isModal());
  ASSERT_EQ(f.DBGridEcriture->rowCount(), 2);
  EXPECT_EQ(f.DBGridEcriture->item(0, 0)->text().toStdString(), DateToStr(DebutExercice()));
  EXPECT_EQ(f.DBGridEcriture->item(1, 1)->text().toStdString(), "P1");

  f.close();
  f.AfficherEnFenetreLibre = true;
  f.AfficherEcrituresMultiple("ACCENTS");
  ASSERT_EQ(f.DBGridEcriture->rowCount(), 1);
  EXPECT_EQ(f.DBGridEcriture->item(0, 1)->text().toStdString(), "éééééééééééééééééééé");
  f.close();
  f.AfficherEnFenetreLibre = true;
  f.CacherBoutonsVisuEcr = true;
  f.AfficherEcrituresMultiple("AMORT-2024*");
  ASSERT_EQ(f.DBGridEcriture->rowCount(), 2);

  // A second call while it shows: the warning, the first list kept.
  f.AfficherEcrituresMultiple("AUTRE");
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Une fenêtre de visualisation d'écritures est déjà ouverte, impossible d'en ouvrir une autre !"});
  EXPECT_EQ(f.EcrRef(), "AMORT-2024*");
  EXPECT_EQ(f.DBGridEcriture->rowCount(), 2);

  // The second row opened in the entry view window, free and without its buttons as the chooser says.
  f.DBGridEcriture->selectRow(1);
  f.BitBtnVisuEcr->click();
  TFormVisuEcr& visu = FormVisuEcr();
  ASSERT_TRUE(visu.isVisible());
  EXPECT_EQ(visu.EcrCode() == 0 ? visu.NumEcr() : visu.EcrCode(), fin);
  EXPECT_FALSE(visu.PanelGestion->isVisible());
  visu.close();

  // Closing resets both settings: the next call is modal and lists again.
  f.BitBtnFermer->click();
  EXPECT_FALSE(f.AfficherEnFenetreLibre);
  EXPECT_FALSE(f.CacherBoutonsVisuEcr);
  int modales = 0;
  test::QuandModal([&](QWidget* w) {
    ++modales;
    EXPECT_EQ(w, &f);
    EXPECT_EQ(f.DBGridEcriture->rowCount(), 1);
    // A double click opens the entry modally.
    test::QuandModal([&](QWidget* v) {
      ++modales;
      EXPECT_EQ(v, &FormVisuEcr());
      EXPECT_EQ(FormVisuEcr().NumEcr(), debut);
      static_cast<QDialog*>(v)->done(0);
      static_cast<QDialog&>(f).done(0);
    });
    emit f.DBGridEcriture->cellDoubleClicked(0, 0);
  });
  f.AfficherEcrituresMultiple("AMORT-2024B");
  EXPECT_EQ(modales, 2);
}

}  // namespace
}  // namespace kel
