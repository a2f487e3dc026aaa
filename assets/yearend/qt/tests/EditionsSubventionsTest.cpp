// The subsidy print window and the spreading-plan print offscreen on a real dossier (Jet files and the SQLite
// engine): the plan read back from its PDF (5 take-back years on two lines, 4 on one, the years after the end
// of take-back without their amount, a subsidy ended before the exercise left out, the account order, the
// durations), nothing to print said once; the window's page and caption by print, a preselected subsidy, the
// ranges opened on the first and last subsidy and closed empty, the chooser's code, a typed date refused on
// leaving it, the print button printing nothing for an empty selection; "&Edition" of the subsidy list, and of the subsidy card once the windows' start-up gave it the print window.
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "assets/card/qt/tests/OutilsFenetresImmoTest.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/maintenance/qt/F_EditionSubventions.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "assets/yearend/qt/F_EditionPlanEtalementSubvention.h"
#include "assets/yearend/qt/F_ListeSubventionEquipement.h"
#include "assets/yearend/qt/F_ParamEditionSubvention.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/Selection.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using namespace test_immo;

// The PDF text of a report, its runs of blanks as one.
std::string TextePlan(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("plan" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::string texte;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
  std::filesystem::remove(pdf);
  return texte;
}

class TEditionsSubventionsTest : public TMaintenanceTest {
protected:
  TEditionsSubventionsTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~TEditionsSubventionsTest() override {
    CreerFiches().DetruireFiches();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // A subsidy of 1 000 on A1 taken back 200 a year from Debut, Nombre years, ending at Fin.
  static void Subvention(const std::string& Code, const std::string& Compte, int32_t Debut, int32_t Nombre,
                         TDateTime Fin, double Duree) {
    int a = 0, m = 0, j = 0;
    DecodeDate(Fin, a, m, j);
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO SUB_EQUIP (SUB_CODE, SUB_OBJET, CPT_SUBVENTION, SUB_MONTANT, IM_NUM, "
                               "SUB_AMORTISSEMENT, SUB_TAUX, SUB_DUREE, SUB_DATE_DEB_REPRISE, SUB_DATE_FIN_REPRISE) VALUES ('%s', "
                               "'Objet %s', '%s', 1000, 'A1', 'L', 20, %s, DATESERIAL(%d, 1, 1), DATESERIAL(%d, %d, %d))",
                               Code, Code, Compte, std::to_string(Duree), Debut, a, m, j));
    for (int32_t an = Debut; an < Debut + Nombre; ++an)
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES ('%s', %d, 200)", Code, an));
  }
  void Subventions() {
    Actif("A1", {{"IM_LIB", "Presse"}});
    Subvention("S1", "13200000", 2022, 5, EncodeDate(2026, 12, 31), 1.5);
    Subvention("S2", "13100000", 2024, 4, EncodeDate(2027, 12, 31), 2.25);
    Subvention("S3", "13100000", 2024, 4, EncodeDate(2025, 6, 30), 4);  // its asset leaves in 2025
    Subvention("S4", "13100000", 2020, 4, EncodeDate(2023, 12, 31), 4);  // over before the exercise
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(TEditionsSubventionsTest, PlanDEtalement) {
  Subventions();
  TFormEditionPlanEtalementSubvention plan;
  ASSERT_TRUE(plan.LancerEdition(true));
  EXPECT_EQ(plan.Rapport().ReportTitle, "Plan d'étalement des subventions");
  const std::string t = TextePlan(plan.Rapport());
  const auto avant = [&t](const std::string& A, const std::string& B) {
    const size_t a = t.find(A), b = t.find(B);
    EXPECT_NE(a, std::string::npos) << A << "\n" << t;
    EXPECT_NE(b, std::string::npos) << B << "\n" << t;
    EXPECT_LT(a, b) << A << " / " << B << "\n" << t;
  };
  EXPECT_NE(t.find("Plan d'étalement\n"), std::string::npos) << t;
  EXPECT_NE(t.find("Exercice du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Exercice Reprise Exercice Reprise Exercice Reprise Exercice Reprise"), std::string::npos) << t;
  // Five years: 1, 3, 5 then 2, 4; four years on one line.
  EXPECT_NE(t.find("S1 - Objet S1 1 000,00 L 20,0000 A1 31/12/2026 1 an 6 mois"), std::string::npos) << t;
  EXPECT_NE(t.find("2022 200,00 2024 200,00 2026 200,00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("2023 200,00 2025 200,00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("2 ans 3 mois"), std::string::npos) << t;
  EXPECT_NE(t.find("2024 200,00 2025 200,00 2026 200,00 2027 200,00\n"), std::string::npos) << t;
  // After the end of take-back the years stay, without amounts.
  EXPECT_NE(t.find("2024 200,00 2025 200,00 2026 2027\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("S4"), std::string::npos) << t;
  avant("S1 - Objet S1", "S2 - Objet S2");
  avant("S2 - Objet S2", "S3 - Objet S3");
  // By account: 13100000 first, the account above its subsidy; in code order inside it.
  plan.Selection.TriParCompte = true;
  ASSERT_TRUE(plan.LancerEdition(true));
  const std::string c = TextePlan(plan.Rapport());
  const size_t s2 = c.find("S2 - Objet S2"), s3 = c.find("S3 - Objet S3"), s1 = c.find("S1 - Objet S1");
  ASSERT_NE(s2, std::string::npos) << c;
  EXPECT_LT(s2, s3);
  EXPECT_LT(s3, s1);
  EXPECT_LT(c.find("N° Compte - Libellé"), c.find("N° Subvention - Objet"));
  EXPECT_LT(c.find("13100000 - "), s2) << c;
  // Nothing in the ranges: said once, nothing shown.
  plan.Selection.CodeDeb = "X1", plan.Selection.CodeFin = "X9";
  EXPECT_FALSE(plan.LancerEdition(false));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."}));
}

TEST_P(TEditionsSubventionsTest, FenetreDesEditions) {
  Subventions();
  TFormParamEditionSubvention f;
  // The characteristics from the card: its subsidy as both bounds.
  f.FSubSel = "S2";
  f.Preparer(eCaracSubvention);
  EXPECT_EQ(f.windowTitle(), "Caractéristiques des subventions");
  EXPECT_EQ(f.PageControlEdition->currentWidget(), f.TabSheetCarac);
  EXPECT_FALSE(f.PageControlEdition->isTabVisible(0));
  EXPECT_FALSE(f.BornesSubCarac.Tous->isChecked());
  EXPECT_EQ(f.BornesSubCarac.Deb->text() + f.BornesSubCarac.Fin->text(), "S2S2");
  EXPECT_TRUE(f.FSubSel.empty());
  ASSERT_TRUE(f.LancerEditionChoisie(true));
  EXPECT_EQ(f.FormCarac->CodeDeb + f.FormCarac->CodeFin, "S2S2");
  EXPECT_FALSE(f.FormCarac->Commentaire);
  // The plan, every range closed; unticked, a range opens on the first and last subsidy; ticked, it empties.
  f.Preparer(ePlanSubvention);
  f.show();
  EXPECT_EQ(f.windowTitle(), "Plan d'étalement des subventions");
  EXPECT_EQ(f.PageControlEdition->currentWidget(), f.TabSheetPlan);
  for (const TBornesSubvention* b : {&f.BornesSubPlan, &f.BornesCptPlan}) {
    EXPECT_TRUE(b->Tous->isChecked());
    EXPECT_FALSE(b->Deb->isEnabled());
    EXPECT_FALSE(b->ChoixFin->isEnabled());
  }
  QTest::mouseClick(f.BornesSubPlan.Tous, Qt::LeftButton);
  EXPECT_TRUE(f.BornesSubPlan.Deb->isEnabled());
  EXPECT_EQ(f.BornesSubPlan.Deb->text() + f.BornesSubPlan.Fin->text(), "S1S4");
  QTest::mouseClick(f.BornesCptPlan.Tous, Qt::LeftButton);
  EXPECT_EQ(f.BornesCptPlan.Deb->text() + f.BornesCptPlan.Fin->text(), "1310000013200000");
  // The chooser's code fills its bound.
  f.ChoisirCode = [](const TChoixBornes& Liste, std::string& Code) {
    EXPECT_EQ(Liste.size(), 4u);
    Code = "S2";
    return true;
  };
  QTest::mouseClick(f.BornesSubPlan.ChoixFin, Qt::LeftButton);
  EXPECT_EQ(f.BornesSubPlan.Fin->text(), "S2");
  f.RadioGroupTriPlan->Bouton(1)->click();
  ASSERT_TRUE(f.LancerEditionChoisie(true));
  EXPECT_TRUE(f.FormPlan->Selection.TriParCompte);
  EXPECT_EQ(f.FormPlan->NombreLignes(), 3);  // S2's line, then S1's two
  QTest::mouseClick(f.BornesSubPlan.Tous, Qt::LeftButton);
  EXPECT_TRUE(f.BornesSubPlan.Deb->text().isEmpty());
  EXPECT_FALSE(f.BornesSubPlan.Deb->isEnabled());
  // "&Aperçu" previews the plan.
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    vu = true;
    static_cast<QDialog*>(w)->reject();
  });
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_TRUE(vu);
  // "&Imprimer..." takes the plan's report, and prints nothing when nothing is selected.
  f.BoutonImprimer->OnClick(*f.BoutonImprimer);
  EXPECT_EQ(f.BoutonImprimer->QuickReport, &f.FormPlan->Rapport());
  QTest::mouseClick(f.BornesSubPlan.Tous, Qt::LeftButton);
  f.BornesSubPlan.Deb->setText("X1"), f.BornesSubPlan.Fin->setText("X9");
  bool imprimer = true;
  Operateur->Messages.clear();
  f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
  EXPECT_FALSE(imprimer);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."}));
  // The follow-up: a date that is none refused on leaving it, the focus kept; a blank one passes as no bound.
  f.Preparer(eSuiviSubvention);
  EXPECT_EQ(f.windowTitle(), "Suivi des subventions");
  QTest::mouseClick(f.CheckBoxToutesDates, Qt::LeftButton);
  ASSERT_TRUE(f.MaskEditDateDeb->isEnabled());
  QApplication::setActiveWindow(&f);
  f.MaskEditDateDeb->setFocus();
  QTest::keyClicks(f.MaskEditDateDeb, "31022024");
  Operateur->Messages.clear();
  f.MaskEditDateFin->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Date saisie invalide !"}));
  EXPECT_EQ(QApplication::focusWidget(), f.MaskEditDateDeb);
  f.MaskEditDateDeb->setText("01/01/2024");
  ASSERT_TRUE(f.LancerEditionChoisie(true));
  EXPECT_EQ(f.FormSuivi->Selection.DateDeb, EncodeDate(2024, 1, 1));
  EXPECT_EQ(f.FormSuivi->Selection.DateFin, 0);
  // The list: the two boxes unticked, sorted by number, all.
  f.Preparer(eListeSubvention);
  EXPECT_FALSE(f.CheckBoxCedees->isChecked() || f.CheckBoxAcquises->isChecked());
  EXPECT_TRUE(f.BornesSubListe.Tous->isChecked() && f.BornesCptListe.Tous->isChecked());
  EXPECT_EQ(f.RadioGroupTriListe->ItemIndex(), 0);
  EXPECT_NE(f.ImageInfoCedees->toolTip().indexOf(QString::fromUtf8("date de fin de reprise/annulation")), -1);
  ASSERT_TRUE(f.LancerEditionChoisie(true));
  EXPECT_EQ(f.FormListe->NombreLignes(), 4);
}

// The "..." choosers name their columns by what they list: the subsidies by code and object, their accounts by
// code and label, the asset accounts by number and label.
TEST_P(TEditionsSubventionsTest, ColonnesDesChoix) {
  Subventions();
  TFormParamEditionSubvention f;
  const auto entetes = [](QToolButton* Bouton) {
    QStringList vues;
    test::QuandModalDe<TFormChoixListe>([&vues](TFormChoixListe& c) {
      for (int i = 0; i < c.Grille->columnCount(); ++i) vues << c.Grille->horizontalHeaderItem(i)->text();
      c.reject();
    });
    Bouton->click();
    return vues.join("|").toStdString();
  };
  f.Preparer(ePlanSubvention);
  QTest::mouseClick(f.BornesSubPlan.Tous, Qt::LeftButton);
  QTest::mouseClick(f.BornesCptPlan.Tous, Qt::LeftButton);
  EXPECT_EQ(entetes(f.BornesSubPlan.ChoixDeb), "Code|Objet");
  EXPECT_EQ(entetes(f.BornesCptPlan.ChoixFin), "Code|Libellé");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('21540000', 'Matériel', 'G')");
  f.Preparer(eSuiviSubvention);
  QTest::mouseClick(f.BornesCptSuivi.Tous, Qt::LeftButton);
  EXPECT_EQ(entetes(f.BornesCptSuivi.ChoixDeb), "Numéro|Libellé");
}

TEST_P(TEditionsSubventionsTest, EditionDeLaListeDesSubventions) {
  Subventions();
  TFormListeSubventionEquipement liste;
  liste.ChargerGrille();
  liste.ActiverBoutons();
  EXPECT_TRUE(liste.BitBtnEdition->isEnabled());
  const struct {
    QAction* Action;
    QWidget* TFormParamEditionSubvention::*Page;
    const char* Titre;
  } cas[] = {{liste.ActionEditionListe, &TFormParamEditionSubvention::TabSheetListe, "Liste des subventions"},
             {liste.ActionEditionSuivi, &TFormParamEditionSubvention::TabSheetSuivi, "Suivi des subventions"},
             {liste.ActionEditionPlan, &TFormParamEditionSubvention::TabSheetPlan, "Plan d'étalement des subventions"}};
  for (const auto& c : cas) {
    bool vu = false;
    test::QuandModal([&vu, &c](QWidget* w) {
      auto* f = qobject_cast<TFormParamEditionSubvention*>(w);
      ASSERT_NE(f, nullptr);
      vu = true;
      EXPECT_EQ(f->windowTitle().toStdString(), c.Titre);
      EXPECT_EQ(f->PageControlEdition->currentWidget(), f->*c.Page);
      f->BitBtnFermer->click();
    });
    c.Action->trigger();
    EXPECT_TRUE(vu) << c.Titre;
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM SUB_EQUIP");
  liste.ChargerGrille();
  liste.ActiverBoutons();
  EXPECT_FALSE(liste.BitBtnEdition->isEnabled());
}

// The card's "&Edition" through the start-up: each print's page, the card's subsidy preselected for the
// characteristics and the plan, its asset's account for the follow-up, nothing for the list.
TEST_P(TEditionsSubventionsTest, EditionDepuisLaFicheSubvention) {
  Subventions();
  InstallerClotureImmoQt();
  const struct {
    size_t Item;
    QWidget* TFormParamEditionSubvention::*Page;
    TBornesSubvention TFormParamEditionSubvention::*Bornes;
    const char* Preselection;
  } cas[] = {{0, &TFormParamEditionSubvention::TabSheetListe, &TFormParamEditionSubvention::BornesSubCarac, ""},
             {1, &TFormParamEditionSubvention::TabSheetCarac, &TFormParamEditionSubvention::BornesSubCarac, "S2"},
             {2, &TFormParamEditionSubvention::TabSheetSuivi, &TFormParamEditionSubvention::BornesCptSuivi, "21540000"},
             {3, &TFormParamEditionSubvention::TabSheetPlan, &TFormParamEditionSubvention::BornesSubPlan, "S2"}};
  TFormSaisieSubventionEquipement carte;
  test::QuandModalDe<TFormSaisieSubventionEquipement>([&cas](TFormSaisieSubventionEquipement& f) {
    ASSERT_TRUE(f.BitBtnEdition->isVisible());
    for (const auto& c : cas) {
      bool vu = false;
      test::QuandModalDe<TFormParamEditionSubvention>([&vu, &c](TFormParamEditionSubvention& p) {
        vu = true;
        EXPECT_EQ(p.PageControlEdition->currentWidget(), p.*c.Page);
        const TBornesSubvention& b = p.*c.Bornes;
        EXPECT_EQ(b.Tous->isChecked(), *c.Preselection == 0) << c.Item;
        EXPECT_EQ(b.Deb->text().toStdString(), c.Preselection) << c.Item;
        EXPECT_EQ(b.Fin->text().toStdString(), c.Preselection) << c.Item;
        p.BitBtnFermer->click();
      });
      f.ActionsEdition[c.Item]->trigger();
      EXPECT_TRUE(vu) << c.Item;
    }
    f.BitBtnFermer->click();
  });
  EXPECT_EQ(carte.AfficherFeuille("S2"), "S2");
  EXPECT_TRUE(Operateur->Messages.empty());
  DefinirEditionSubvention(nullptr);
}

KEL_INSTANCIER_MAGASINS(TEditionsSubventionsTest);

}  // namespace
}  // namespace kel
