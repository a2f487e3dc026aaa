// The free field's account assignment offscreen on a real dossier: the accounts of the field's classes with
// their boxes, the class and "already assigned" filters together, the search, the sort that alternates, and
// "&Valider": an inactive account changes without a question, an active one losing the field is confirmed
// first (its lines lose their values only then, nothing at all is stored on "A&nnuler"), an account with
// another state never changes.
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "dossier/admin/qt/F_AffectationChampLibreCompte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class AffectationChampLibre : public TDossierOuvertTest {
protected:
  AffectationChampLibre() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Compte("606000", "O", true);
    Compte("607000", "O", false);
    Compte("622000", "N", false);
    Compte("625000", "X", true);
    Compte("706000", "O", false);
    Compte("512000", "O", false);
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2) VALUES (1, '606000', 'X', 'Y')");
  }
  ~AffectationChampLibre() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Compte(const std::string& Code, const std::string& Act, bool Ch1) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CH_LIBRE1) VALUES ('%s', 'Compte %s', '%s', FALSE, %s)", Code,
               Code, Act, Ch1 ? "TRUE" : "FALSE"));
  }
  static std::vector<std::string> Visibles(const TFormAffectationChampLibreCompte& f) {
    std::vector<std::string> r;
    for (int l = 0; l < f.NbLignes(); ++l)
      if (f.LigneVisible(l)) r.push_back(f.CodeLigne(l));
    return r;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(AffectationChampLibre, ListeFiltresEtRecherche) {
  TFormAffectationChampLibreCompte f;
  f.Preparer("CP", true);
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Affectation du champ libre 1 par compte");
  EXPECT_EQ(f.NbLignes(), 5);  // classes 6 and 7
  EXPECT_EQ(f.RadioGroupComptes->count(), 3);
  // Unassigned accounts only at first.
  EXPECT_EQ(Visibles(f), (std::vector<std::string>{"607000", "622000", "706000"}));
  QTest::mouseClick(f.CheckBoxAffectes, Qt::LeftButton, {}, QPoint(6, f.CheckBoxAffectes->height() / 2));
  EXPECT_EQ(Visibles(f).size(), 5u);
  f.RadioGroupComptes->setCurrentIndex(2);  // "Produits"
  f.Filtrer();
  EXPECT_EQ(Visibles(f), std::vector<std::string>{"706000"});
  f.RadioGroupComptes->setCurrentIndex(0);
  f.Filtrer();
  QTest::keyClicks(f.EditRecherche, " 62");
  EXPECT_EQ(f.CodeLigne(f.Grille->currentRow()), "622000");
  f.Trier(1);
  EXPECT_EQ(f.CodeLigne(0), "606000");
  f.Trier(1);
  EXPECT_EQ(f.CodeLigne(0), "706000");

  // One class only: no class group; no class: the whole chart.
  TFormAffectationChampLibreCompte g;
  g.Preparer("C", false);
  EXPECT_TRUE(g.RadioGroupComptes->parentWidget()->isHidden());
  EXPECT_EQ(g.NbLignes(), 4);
  TFormAffectationChampLibreCompte h;
  h.Preparer("", true);
  EXPECT_EQ(h.NbLignes(), 6);
}

// The search passes over the rows the filters hide; a click on the box column's header sorts by the boxes.
TEST_F(AffectationChampLibre, RechercheDesLignesVisiblesEtTriParLesCases) {
  TFormAffectationChampLibreCompte f;
  f.Preparer("CP", true);
  f.show();
  ASSERT_EQ(Visibles(f), (std::vector<std::string>{"607000", "622000", "706000"}));
  QTest::keyClicks(f.EditRecherche, "606");
  EXPECT_EQ(f.CodeLigne(f.Grille->currentRow()), "607000");
  QTest::mouseClick(f.CheckBoxAffectes, Qt::LeftButton, {}, QPoint(6, f.CheckBoxAffectes->height() / 2));
  QHeaderView* entete = f.Grille->horizontalHeader();
  const QPoint caseEntete(entete->sectionViewportPosition(0) + entete->sectionSize(0) / 2, entete->height() / 2);
  QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, caseEntete);
  EXPECT_EQ(Visibles(f), (std::vector<std::string>{"607000", "622000", "706000", "606000", "625000"}));
  QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, caseEntete);
  EXPECT_EQ(f.CodeLigne(0), "606000");
  EXPECT_EQ(f.CodeLigne(1), "625000");
}

TEST_F(AffectationChampLibre, ValiderAvecConfirmation) {
  for (const bool continuer : {false, true}) {
    TFormAffectationChampLibreCompte f;
    f.Preparer("C", true);
    TStringList vu;
    f.Confirmer = [&](const TStringList& l) {
      vu = l;
      return continuer;
    };
    f.SetCoche(f.LigneCompte("606000"), false);  // active, loses it
    f.SetCoche(f.LigneCompte("622000"), true);   // inactive, gains it
    f.SetCoche(f.LigneCompte("625000"), false);  // neither: never changed
    f.SetCoche(f.LigneCompte("607000"), true);   // active, gains it
    QTest::mouseClick(f.BtnValider, Qt::LeftButton);
    EXPECT_EQ(f.result(), mrOk);
    ASSERT_EQ(vu.size(), 2u);
    EXPECT_EQ(vu[1], "- 606000");
    if (!continuer) {
      EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CH_LIBRE1 = TRUE ORDER BY CPT_CODE"),
                (std::vector<std::string>{"606000", "625000"}));
      EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE"), std::vector<std::string>{"X|Y"});
    } else {
      EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CH_LIBRE1 = TRUE ORDER BY CPT_CODE"),
                (std::vector<std::string>{"607000", "622000", "625000"}));
      EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE"), std::vector<std::string>{"|"});
    }
  }
}

}  // namespace
