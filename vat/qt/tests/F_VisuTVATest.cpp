// The view of an entry's settlements offscreen: a treasury entry with a customer line on receipts, a customer line
// on debits (not listed) and a supplier line on payments while supplier payments are not entered; "Affectation
// TVA..." opens the distribution of the customer line only and marks it; cancelling a distributed line keeps its
// mark; opened for receipts only, the filter hides; an unknown entry says so.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "vat/qt/F_VisuTVA.h"

namespace kel {
namespace {

class FenetreVisuTVA : public TDossierOuvertTest {
protected:
  FenetreVisuTVA() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"TN\", 20, \"08\")");
    const auto compte = [](const char* Code, const char* Categ, const char* Ref, const char* Type) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) "
                 "VALUES (\"%s\", \"Compte %s\", \"%s\", \"%s\", \"%s\", \"TN\", \"A1\", FALSE)",
                 Code, Code, Categ, Ref, Type));
    };
    compte("706000", "G", "", "E");
    compte("C001", "C", "706000", "E");
    compte("C002", "C", "706000", "D");
    compte("F001", "F", "", "E");
    compte("512000", "G", "", "D");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Parametre("PAR_SAISIE_ENC_CLIENT", true);
    Parametre("PAR_SAISIE_ENC_FOURN", false);
    Rafraichir(Compta().TableCOMPTE());
    Rafraichir(Compta().TableTVA());
    Rafraichir(Compta().TableJOURNAL());
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 3, 'E', "BQ", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const auto& [c, d, cr] : {std::tuple{"512000", 700, 0}, std::tuple{"C001", 0, 500}, std::tuple{"C002", 0, 300},
                                   std::tuple{"F001", 100, 0}})
      EXPECT_EQ(g._AjouterLigne(15, "R1", "", "Règlements", Currency::DepuisEntier(d), Currency::DepuisEntier(cr), c, "", 1.0, 0,
                                'R', Currency(), "", "", "", false, Currency(), "", ""),
                eeOk);
    EXPECT_EQ(g.Valider(false), eeOk);
    FEcrCode = g.GetEcriture().ECR_CODE;
    FClient = g.LLignes(1).LE_CODE;
  }
  ~FenetreVisuTVA() override {
    test::RetirerFenetresQt();
    LibererCreerFiches();
  }
  static std::string Cellule(QTableWidget* G, int L, int C) { return G->item(L, C)->text().toStdString(); }

  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  int32_t FEcrCode = -1, FClient = -1;
};

TEST_F(FenetreVisuTVA, AffectationEtMarques) {
  TFormVisuTVA f;
  int distributions = 0;
  test::QuandModal([&](QWidget* w) {
    auto* v = qobject_cast<TFormVisuTVA*>(w);
    ASSERT_NE(v, nullptr);
    QTableWidget* g = v->DBGridVisuTVA;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(Cellule(g, 0, 2), "C001");
    EXPECT_EQ(Cellule(g, 1, 2), "F001");
    // The account and the lettering stand out in bold.
    EXPECT_TRUE(g->item(0, 2)->font().bold());
    EXPECT_TRUE(g->item(0, 4)->font().bold());
    EXPECT_FALSE(g->item(0, 3)->font().bold());
    EXPECT_EQ(Cellule(g, 0, 7), "");
    EXPECT_TRUE(v->Filtre->isVisible());
    // Supplier payments are not entered: the supplier line is closed to distribution.
    g->setCurrentCell(1, 0);
    EXPECT_FALSE(v->ActionSaisieTVA->isEnabled());
    test::QuandModal([&](QWidget* d) {
      auto* r = qobject_cast<TFormTVARepartEncais*>(d);
      ASSERT_NE(r, nullptr);
      ++distributions;
      QTest::mouseClick(r->BitBtnValider, Qt::LeftButton);
    });
    v->ActionAffectationTVA->trigger();
    EXPECT_EQ(distributions, 1);
    EXPECT_EQ(Cellule(g, 0, 7), "X");
    // Marked rows are skipped.
    {
      test::TVeilleModale veille;
      v->ActionAffectationTVA->trigger();
      EXPECT_FALSE(veille.Vue());
    }
    // Opened and cancelled on a distributed line: the mark stays.
    g->setCurrentCell(0, 0);
    ASSERT_TRUE(v->ActionSaisieTVA->isEnabled());
    test::QuandModal([](QWidget* d) {
      auto* r = qobject_cast<TFormTVARepartEncais*>(d);
      ASSERT_NE(r, nullptr);
      QTest::mouseClick(r->BitBtnAnnuler, Qt::LeftButton);
    });
    v->ActionSaisieTVA->trigger();
    EXPECT_EQ(Cellule(g, 0, 7), "X");
    QTest::mouseClick(v->BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille(FEcrCode, "BQ", 'E', TTypeTVAEncDec::tedTous);
  EXPECT_EQ(Lignes(Format("SELECT LTE_MT FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d", FClient)),
            std::vector<std::string>{"500"});
}

TEST_F(FenetreVisuTVA, FiltreEtEcritureAbsente) {
  TFormVisuTVA f;
  test::QuandModal([](QWidget* w) {
    auto* v = qobject_cast<TFormVisuTVA*>(w);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->Filtre->isVisible());
    ASSERT_EQ(v->DBGridVisuTVA->rowCount(), 1);
    EXPECT_EQ(Cellule(v->DBGridVisuTVA, 0, 2), "C001");
    QTest::keyClick(v, Qt::Key_Escape);
  });
  f.AfficherFeuille(FEcrCode, "BQ", 'E', TTypeTVAEncDec::tedEncais);
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  f.AfficherFeuille(FEcrCode + 1000, "BQ", 'E', TTypeTVAEncDec::tedTous);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"L'écriture n'existe pas !"});
}

}  // namespace
}  // namespace kel
