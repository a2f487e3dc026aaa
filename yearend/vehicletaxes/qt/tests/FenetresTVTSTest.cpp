// The vehicle-tax windows offscreen on a real dossier (exercise 2024, journal "OD"), with the real engine: the
// generator of the mass generation, the assistant window (grid, tabs, rights, computation launch, the question on
// closing), the computation screen's manual amounts, the account settings and the tariff window.
#include <unistd.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "foundation/KELFichier.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "reports/qt/U_QuickRepQt.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "ui/KELShell.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "yearend/vehicletaxes/EditionTVTS.h"
#include "yearend/vehicletaxes/CalculTVTS.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"
#include "yearend/vehicletaxes/qt/F_AsCalculeTvts.h"
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"
#include "yearend/vehicletaxes/qt/F_AsPeriodeUsageTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/vehicletaxes/qt/F_AsTarifTvts.h"
#include "yearend/vehicletaxes/qt/F_AsTvts.h"
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsCalcul.h"
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsListe.h"
#include "yearend/vehicletaxes/qt/ModelesCerfaTVTS.h"
#include "yearend/vehicletaxes/qt/OGETVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using namespace test_tvts;

class FenetresTVTS : public TDossierTVTS {
protected:
  void SetUp() override {
    TDossierTVTS::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Tarif(2024);
    for (const char* c : {"63510000", "63540000", "44860000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO TVTS_PARAM (TVTS_PARAM_CHARGE, TVTS_PARAM_CHARGE_MARCHANDISE, TVTS_PARAM_APAYER) VALUES "
        "(\"6351\", \"6354\", \"4486\")");
  }
  ~FenetresTVTS() override { test::RetirerFenetresQt(); }
  static void Droit(const char* Code) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + Code + "'");
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + Code + "')");
    ChargerSecuritesEnMemoire();
  }
  static std::string Cellule(QTableWidget* G, int L, int C) {
    QTableWidgetItem* i = G->item(L, C);
    return i ? i->text().toStdString() : std::string("-");
  }
  static int LignesEcriture() {
    return static_cast<int>(LignesRequete("SELECT L.LE_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE "
                                          "WHERE E.ECR_REF = \"ORI_RTVT\"")
                                .size());
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(FenetresTVTS, GenerateurSansFenetreNiMessage) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "V1").Entier("TVTS_PUISSANCE", 16).Texte("TVTS_CLASSE", "A"));
  Revision(D(31, 12, 2024), "");
  std::unique_ptr<TORIGenRetour> r = TOGETVTS(false).Generer();
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen,
            std::vector<std::string>{"Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !"});
  EXPECT_TRUE(Reponses->Messages.empty());
  Revision(D(31, 12, 2024));
  r = TOGETVTS(false).Generer();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(LignesEcriture(), 2);
  EXPECT_TRUE(Reponses->Messages.empty());
  // A second generation replaces the entry.
  TOGETVTS(false).Generer();
  EXPECT_EQ(LignesEcriture(), 2);
}

TEST_P(FenetresTVTS, FenetreDeLAssistant) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "PERIODES").Entier("TVTS_PUISSANCE", 5).Date("TVTS_ENT1", D(1, 3, 2024))
               .Date("TVTS_SOR1", D(30, 6, 2024)).Date("TVTS_ENT2", D(1, 9, 2024)));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "PRESENT").Entier("TVTS_PUISSANCE", 5));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "CAMION").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "III").Texte("TVTS_ESSIEUX", "2")
               .Reel("TVTS_POIDS", 20));
  TFormAsTvts f;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    EXPECT_EQ(f.windowTitle().toStdString(), "Taxe sur les véhicules à payer au 31/12/2024");
    // Without the right "RPGO" the button is hidden, the pop-up entry stays.
    EXPECT_FALSE(f.BitBtnParametre->isVisible());
    EXPECT_TRUE(f.MenuItemParametres->isVisible());
    ASSERT_EQ(f.DBGridTVTS->rowCount(), 2);
    EXPECT_EQ(f.focusWidget(), f.DBGridTVTS);
    EXPECT_EQ(f.DBGridTVTS->currentRow(), 0);
    EXPECT_EQ(f.DBGridTVTS->currentColumn(), 0);
    EXPECT_TRUE(f.BitBtnEdition->isEnabled());
    EXPECT_EQ(Cellule(f.DBGridTVTS, 0, 0), "PERIODES");
    EXPECT_EQ(Cellule(f.DBGridTVTS, 0, 2), "01/03/2024");
    EXPECT_EQ(Cellule(f.DBGridTVTS, 0, 3), "30/06/2024");
    EXPECT_EQ(Cellule(f.DBGridTVTS, 1, 3), "");
    EXPECT_FALSE(f.DBGridTVTS->isColumnHidden(4));
    EXPECT_TRUE(f.DBGridTVTS->isColumnHidden(6));
    QTest::keyClick(f.TabControl, Qt::Key_Right);
    ASSERT_EQ(f.TabControl->currentIndex(), 1);
    ASSERT_EQ(f.DBGridTVTS->rowCount(), 1);
    EXPECT_EQ(Cellule(f.DBGridTVTS, 0, 0), "CAMION");
    EXPECT_TRUE(f.DBGridTVTS->isColumnHidden(4));
    EXPECT_FALSE(f.DBGridTVTS->isColumnHidden(7));
    EXPECT_FALSE(f.BitBtnVisuEcr->isEnabled());
    // The computation screen opens on the amounts of the computation run at the opening.
    test::QuandModal([](QWidget* c) {
      auto* calcul = qobject_cast<TFormAsCalculeTvts*>(c);
      ASSERT_NE(calcul, nullptr);
      EXPECT_EQ(calcul->Taxes[1].Montant[0]->text().toStdString(), "1005,00");
      EXPECT_FALSE(calcul->LignesPeriode[1].front()->isVisible());
      QTest::mouseClick(calcul->BitBtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnCalculer, Qt::LeftButton);
    // The settings changed: closing asks whether to create the entry; "Annuler" keeps the window open.
    f.ModeModif = true;
    Reponses->Reponses = {mrCancel};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_FALSE(f.ModeModif);
  EXPECT_EQ(LignesEcriture(), 0);
  EXPECT_EQ(LireCalculeTVTS().Fin[0], D(31, 12, 2024));
  // Classes given to the passenger vehicles at the opening.
  EXPECT_EQ(LignesRequete("SELECT TVTS_CLASSE FROM TVTS WHERE TVTS_IMMAT = 'PRESENT'", "DB_D_REVISION"), std::vector<std::string>{"A"});

  // With the right the button shows; an empty register has nothing to compute.
  Droit("RPGO");
  Rev("DELETE FROM TVTS");
  Reponses->Messages.clear();
  TFormAsTvts g;
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(g.BitBtnParametre->isVisible());
    EXPECT_FALSE(g.BitBtnCalculer->isEnabled());
    EXPECT_FALSE(g.BitBtnEdition->isEnabled());
    g.Calculer();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Pas de véhicule pour la période!"});
    QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
  });
  g.ShowModal();
}

// "&Calculer..." on the axle-tax tab without a goods vehicle: nothing to compute there, whatever the other tab holds.
TEST_P(FenetresTVTS, CalculSurUnOngletSansVehicule) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "PRESENT").Entier("TVTS_PUISSANCE", 5));
  TFormAsTvts f;
  bool calcul = false;
  test::QuandModal([&](QWidget*) {
    QTest::keyClick(f.TabControl, Qt::Key_Right);
    ASSERT_EQ(f.TabControl->currentIndex(), 1);
    EXPECT_EQ(f.DBGridTVTS->rowCount(), 0);
    Reponses->Messages.clear();
    test::QuandModalDe<TFormAsCalculeTvts>(
        [&calcul](TFormAsCalculeTvts& c) {
          calcul = true;
          QTest::mouseClick(c.BitBtnAnnuler, Qt::LeftButton);
        },
        [] {});
    QTest::mouseClick(f.BitBtnCalculer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Pas de véhicule pour la période!"});
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_FALSE(calcul);
}

TEST_P(FenetresTVTS, EcritureDepuisLaFenetreEtSuppression) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "V1").Entier("TVTS_PUISSANCE", 16).Texte("TVTS_CLASSE", "A"));
  TFormAsTvts f;
  test::QuandModal([&](QWidget*) {
    // A run puts the screen filters back to "Tous", also when a check stops it.
    f.RadioGroupAffichage1->button(1)->click();
    ASSERT_EQ(f.DBGridTVTS->rowCount(), 0);
    Revision(D(31, 12, 2024), "");
    f.MenuItemCreerExtraComptable->trigger();
    EXPECT_EQ(Reponses->Messages.back(), "Avant d'utiliser cette fonction, vous devez renseigner le journal de révision !");
    EXPECT_EQ(f.RadioGroupAffichage1->checkedId(), 0);
    EXPECT_EQ(f.DBGridTVTS->rowCount(), 1);
    Revision(D(31, 12, 2024));
    // Yes to the question on closing creates the entry (without preview window in the tests, through the automatic
    // generation of the same lines).
    std::unique_ptr<TORIGenRetour> r = TOGETVTS(false).Generer();
    ASSERT_TRUE(r && r->Generee);
    f.ActualiserBoutons();
    EXPECT_TRUE(f.BitBtnVisuEcr->isEnabled());
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnSupprimerEcriture, Qt::LeftButton);
    EXPECT_EQ(LignesEcriture(), 2);
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnSupprimerEcriture, Qt::LeftButton);
    EXPECT_EQ(LignesEcriture(), 0);
    EXPECT_FALSE(f.BitBtnSupprimerEcriture->isEnabled());
    EXPECT_EQ(Reponses->Messages.back(), "L'écriture a été supprimée !");
    f.SupprimerEcriture();
    EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune écriture à supprimer !");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

TEST_P(FenetresTVTS, MontantsManuelsDeLEcranDeCalcul) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D(1, 7, 2024);
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = D(30, 6, 2025);
  Revision(D(30, 6, 2025));
  Tarif(2025);
  Vehicule(TVeh().Texte("TVTS_IMMAT", "V1").Entier("TVTS_PUISSANCE", 16).Texte("TVTS_CLASSE", "A"));
  InitialiserPeriodesTVTS();
  TFormAsCalculeTvts f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.Taxes[0].Montant[0]->text().toStdString(), "1530,00");
    EXPECT_TRUE(f.LignesPeriode[1].front()->isVisible());
    EXPECT_FALSE(f.LignesPeriode[2].front()->isVisible());
    const std::string periode2 = f.Taxes[0].Montant[1]->text().toStdString();
    EXPECT_NE(periode2, "0,00");
    EXPECT_EQ(f.Taxes[0].TotalMod->text(), f.Taxes[0].Total->text());
    // A manual 0 for period 2 replaces the computed amount in the second total.
    // (The edit's end as leaving it gives it, whichever window has the focus.)
    QTest::keyClicks(f.Taxes[0].Manuel[1], "0");
    emit f.Taxes[0].Manuel[1]->editingFinished();
    EXPECT_EQ(f.Taxes[0].TotalMod->text().toStdString(), "1530,00");
    // A text that is not an amount is refused and keeps the window open.
    f.Taxes[1].ManuelDeja->setText("douze");
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "\"douze\" n'est pas un montant valide !");
    f.Taxes[1].ManuelDeja->clear();
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  TCalculeTVTS c = LireCalculeTVTS();
  ASSERT_TRUE(c.Mod[1]);
  EXPECT_EQ(*c.Mod[1], C(0));
  EXPECT_FALSE(c.Mod[0]);
  EXPECT_FALSE(c.EsModDeja);
  // "A&nnuler" stores nothing.
  test::QuandModal([&](QWidget*) {
    QTest::keyClicks(f.Taxes[0].Manuel[0], "12");
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_FALSE(LireCalculeTVTS().Mod[0]);
  // Escape is "A&nnuler" as well; the title bar keeps what was typed.
  test::QuandModal([&](QWidget*) {
    QTest::keyClicks(f.Taxes[0].Manuel[0], "12");
    QTest::keyClick(f.Taxes[0].Manuel[0], Qt::Key_Escape);
  });
  f.ShowModal();
  EXPECT_FALSE(LireCalculeTVTS().Mod[0]);
  test::QuandModal([&](QWidget*) {
    QTest::keyClicks(f.Taxes[0].Manuel[0], "12");
    f.close();
  });
  f.ShowModal();
  ASSERT_TRUE(LireCalculeTVTS().Mod[0]);
  EXPECT_EQ(*LireCalculeTVTS().Mod[0], C(12));

  // The detail of the axle tax: one line per kind and employee flag, the count in blue.
  TFormAsCalculeTvtsDetail d;
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
  for (int i = 0; i < 2; ++i)
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        Format("INSERT INTO TMP_TVTS (TMP_TVTS_CODE, TMP_TVTS_DEB, TMP_TVTS_FIN, TMP_TVTS_GENRE, TMP_TVTS_SAL, "
                               "TMP_TVTS_MARCHANDISE, TMP_TVTS_EXONERE, TMP_TVTS_MONTANT_TOTAL, TMP_TVTS_IMMAT) VALUES (%d, %s, %s, "
                               "'III', TRUE, TRUE, FALSE, 100, 'R%d')",
                               i + 1, KELValSQLJet::Instance().LaDate(D(1, 1, 2024)), KELValSQLJet::Instance().LaDate(D(31, 12, 2024)),
                               i));
  d.Remplir(D(1, 1, 2024), D(31, 12, 2024), true);
  ASSERT_EQ(d.DBGridDetail->rowCount(), 1);
  EXPECT_EQ(Cellule(d.DBGridDetail, 0, 0), "Remorque - Salarié");
  EXPECT_EQ(Cellule(d.DBGridDetail, 0, 1), "2");
  EXPECT_EQ(d.DBGridDetail->item(0, 1)->foreground().color(), QColor(Qt::blue));
  // The amount in the colour of a positive amount.
  EXPECT_EQ(d.DBGridDetail->item(0, 2)->foreground().color(), CouleurQt(KELUtilsTheme::ObtenirCouleurMontantPositif()));
  EXPECT_EQ(d.LabelMonnaieTotal->text().toStdString(), "200,00");
  EXPECT_FALSE(d.LabelAbat->isVisibleTo(&d));
}

TEST_P(FenetresTVTS, ParametresDesComptesEtDesRacines) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM TVTS_PARAM");
  Cab("DELETE FROM TVTS_PARAM");
  Cab("INSERT INTO TVTS_PARAM (TVTS_UTIL_NPC, TVTS_RAC_CHARGE, TVTS_RAC_APAYER, TVTS_PARAM_CHARGE) VALUES (FALSE, \"6351\", \"448\", "
      "\"6351\"), (TRUE, \"6351\", \"448\", \"6351\")");
  TFormAsParamTvts f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.StaticTextRacinesCharges->text().toStdString(), "6351");
    EXPECT_EQ(f.MemoRacinesCharges->toPlainText().toStdString(), "6351");
    EXPECT_FALSE(f.BitBtnTarifs->isVisible());
    // The default typed again with blanks, and a root of the dossier's own.
    f.MemoRacinesCharges->setPlainText(" 6351 ");
    f.MemoRacinesChargesPayer->setPlainText("4486");
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TVTS_PARAM WHERE TVTS_RAC_CHARGE <> ''", "DB_D_REVISION"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_APAYER"), "4486");
  // Restored then cancelled: nothing stored.
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.MemoRacinesChargesPayer->toPlainText().toStdString(), "4486");
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnRetablir, Qt::LeftButton);
    EXPECT_EQ(f.MemoRacinesChargesPayer->toPlainText().toStdString(), "448");
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_APAYER"), "4486");
  // A list too long for its column: the warning, nothing stored, the window open.
  test::QuandModal([&](QWidget*) {
    f.MemoRacinesChargesMarchandises->setPlainText("6354;6355;6356;6357");
    f.MemoRacinesChargesPayer->setPlainText("4487");
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_APAYER"), "4486");
}

// The firm's roots one a line (CR LF, as the firm's settings keep them) come back from the memo with LF alone:
// confirmed unchanged, the dossier keeps following the firm.
TEST_P(FenetresTVTS, RacinesDuCabinetSurPlusieursLignesGardees) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM TVTS_PARAM");
  Cab("DELETE FROM TVTS_PARAM");
  Cab("INSERT INTO TVTS_PARAM (TVTS_UTIL_NPC, TVTS_RAC_CHARGE) VALUES (FALSE, \"6351\r\n6352\"), (TRUE, \"6351\r\n6352\")");
  TFormAsParamTvts f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.MemoRacinesCharges->toPlainText().toStdString(), "6351\n6352");
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TVTS_PARAM WHERE TVTS_RAC_CHARGE <> ''", "DB_D_REVISION"),
            std::vector<std::string>{"0"});
  Cab("UPDATE TVTS_PARAM SET TVTS_RAC_CHARGE = \"6358\"");
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_CHARGE"), "6358");
}

TEST_P(FenetresTVTS, FenetreDesTarifs) {
  ASSERT_TRUE(Ouvert());
  Cab("DELETE FROM PARAM_TARIF_TVTS");
  Tarif(2022);
  Cab("INSERT INTO PARAM_TARIF_WLTP (WLTP_MIL, WLTP_TAUX, WLTP_TARIF) VALUES (2022, 100, 5), (2022, 101, 6)");
  for (int taux = 102; taux <= 164; ++taux)
    Cab(Format("INSERT INTO PARAM_TARIF_WLTP (WLTP_MIL, WLTP_TAUX, WLTP_TARIF) VALUES (2022, %d, 1)", taux));
  TFormAsTarifTvts f;
  f.DemanderMillesime = [] { return std::optional<int32_t>(2025); };
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.Millesime(), 2022);
    EXPECT_EQ(f.LabelPeriodeDebut->text().toStdString(), "Soit pour la période du 1er Janvier");
    // 65 rates: 63 in the first pair of columns, the next two at the top of the second.
    ASSERT_EQ(f.AdvColumnGridWLTP->rowCount(), 63);
    ASSERT_EQ(f.AdvColumnGridWLTP->columnCount(), 8);
    EXPECT_EQ(Cellule(f.AdvColumnGridWLTP, 62, 0), "162");
    EXPECT_EQ(Cellule(f.AdvColumnGridWLTP, 0, 2), "163");
    EXPECT_EQ(Cellule(f.AdvColumnGridWLTP, 1, 2), "164");
    EXPECT_EQ(Cellule(f.AdvColumnGridWLTP, 2, 2), "-");
    f.AdvColumnGridWLTP->item(1, 3)->setText("40");
    EXPECT_EQ(TarifsWltp(2022)[64].second, C(40));
    // A WLTP rate with decimals: the warning, nothing written.
    f.AdvColumnGridWLTP->item(1, 1)->setText("12,5");
    EXPECT_EQ(Reponses->Messages.back(), "\"12,5\" n'est pas une valeur entière correcte !");
    EXPECT_EQ(TarifsWltp(2022)[1].second, C(6));
    f.AdvColumnGridWLTP->item(1, 1)->setText("173");
    EXPECT_EQ(TarifsWltp(2022)[1].second, C(173));
    // Scale 2 incomplete: the warning, and the vintage stays in edit.
    f.Edits["TARIF_BAR2_3"]->setText("0");
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Un paramètre du barème 2 n'est pas renseigné !");
    EXPECT_EQ(f.Millesime(), 2022);
    f.Edits["TARIF_BAR2_3"]->setText("80");
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(f.Millesime(), 2025);
    EXPECT_EQ(f.Edits["TARIF_BAR2_3"]->text().toStdString(), "80,00");
    EXPECT_EQ(f.Libelles["TARIF_BAR1_1"]->text().toStdString(), "De 8 à 41");
    EXPECT_EQ(f.Label0Bareme1->text().toStdString(), "Inférieure ou égale à 7");
    // The WLTP tab shows the vintage's band rates under the WLTP thresholds; a rate typed there is the CO2 tab's.
    EXPECT_EQ(f.EntetesCO2[0].second->text().toStdString(), "Tarif marginal\n(€)");
    EXPECT_FALSE(f.PanelBaremeWltp->isHidden());
    EXPECT_EQ(f.Label0Wltp->text().toStdString(), "Inférieure ou égale à 9");
    EXPECT_EQ(f.LibellesWltp["TARIF_BAR1_1"]->text().toStdString(), "De 10 à 50");
    EXPECT_EQ(f.LibellesWltp["TARIF_BAR1_8"]->text().toStdString(), "A partir de 171");
    f.PageControlBareme->setCurrentIndex(1);
    f.EditsWltp["TARIF_BAR1_2"]->clear();
    QTest::keyClicks(f.EditsWltp["TARIF_BAR1_2"], "7,5");
    EXPECT_EQ(f.Edits["TARIF_BAR1_2"]->text().toStdString(), "7,5");
    EXPECT_TRUE(f.Poster());
    // Deleting 2022 takes its WLTP rows.
    f.Afficher(2022);
    EXPECT_EQ(f.Edits["TARIF_BAR1_2"]->text().toStdString(), f.EditsWltp["TARIF_BAR1_2"]->text().toStdString());
    EXPECT_TRUE(f.PanelBaremeWltp->isHidden());
    EXPECT_FALSE(f.AdvColumnGridWLTP->isHidden());
    EXPECT_EQ(f.EntetesCO2[0].first->text().toStdString(), "Taux d'émission de carbonne\n(en gramme par kilomètre)");
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(f.Millesime(), 2025);
    EXPECT_TRUE(TarifsWltp(2022).empty());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  TTarifTVTS t;
  ASSERT_TRUE(LireTarifTVTS(2025, t));
  EXPECT_EQ(t.Montant("TARIF_BAR2_3"), C(80));
  EXPECT_EQ(t.Montant("TARIF_BAR1_2"), Currency::DepuisDouble(7.5));
  EXPECT_FALSE(LireTarifTVTS(2022, t));

  // An empty table asks for a first vintage; cancelling closes the window.
  Cab("DELETE FROM PARAM_TARIF_TVTS");
  TFormAsTarifTvts g;
  g.DemanderMillesime = [] { return std::optional<int32_t>(); };
  EXPECT_EQ(g.ShowModal(), mrCancel);
}

// The passenger record window opened from the assistant on the current row, on the real engine: the vehicle
// shown, a refused post keeping the window open with its control focused, the short-rental exemption on leaving the
// end date, a validated change stored and read back in the grid, and the deletion unlinking the leasing contract.
TEST_P(FenetresTVTS, SaisieDesVehiculesDeTourisme) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO MOTIF_EXONERATION_TOURISME (MET_ID, MET_LIBELLE) VALUES (6, \"Location courte\")");
  Vehicule(TVeh().Texte("TVTS_IMMAT", "PREMIER").Entier("TVTS_PUISSANCE", 5).Entier("TVTS_CO2", 100)
               .Texte("TVTS_ENERGIE", "E").Date("TVTS_ENT1", D(1, 3, 2024)));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "LOUE").Entier("TVTS_PUISSANCE", 6).Entier("TVTS_CO2", 110)
               .Texte("TVTS_ENERGIE", "D").Texte("TVTS_ORGANISME", "LOUEUR").Date("TVTS_ENT1", D(1, 3, 2024))
               .Date("TVTS_SOR1", D(31, 3, 2024)).Texte("TVTS_AFF_NOM", "Service achats"));
  const int32_t loue = std::stoi(LignesRequete("SELECT TVTS_CODE FROM TVTS WHERE TVTS_IMMAT = \"LOUE\"", "DB_D_REVISION")[0]);
  Rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, TVTS_CODE) VALUES (\"CB1\", %d)", loue));
  TFormAsTvts f;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    ASSERT_EQ(f.DBGridTVTS->rowCount(), 2);
    EXPECT_EQ(f.BitBtnVehicules->text().toStdString(), "&Véhicule de tourisme...");
    test::QuandModal([&](QWidget* s) {
      auto* fiche = qobject_cast<TFormAsSaisieTvts*>(s);
      ASSERT_NE(fiche, nullptr);
      // Focus moves only in the active window: a loaded machine may activate the dialog late.
      fiche->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(fiche, 5000));
      EXPECT_EQ(fiche->DBEditTVTS_IMMAT->text().toStdString(), "LOUE");
      EXPECT_EQ(fiche->LabelEnt1->text().toStdString(), "Location période début");
      EXPECT_FALSE(fiche->DBEditDateTVTS_ENT[1]->isHidden());
      EXPECT_TRUE(fiche->RadioEnergie[1]->isChecked());
      // The assignment shown and typed; the help of the energy in its mark.
      EXPECT_EQ(fiche->DBEditTVTS_AFF_NOM->text().toStdString(), "Service achats");
      QTest::keyClicks(fiche->DBEditTVTS_AFF_BUR, "Lyon");
      EXPECT_TRUE(fiche->InfoEnergie->toolTip().startsWith(QString::fromUtf8("Catégorie des véhicules vis-à-vis de l’énergie")));
      // 1 to 30 March: exempt for reason 6 on leaving the end date.
      fiche->DBEditDateTVTS_SOR[0]->setFocus();
      fiche->DBEditDateTVTS_SOR[0]->selectAll();
      QTest::keyClicks(fiche->DBEditDateTVTS_SOR[0], "30/03/2024");
      QTest::keyClick(fiche->DBEditDateTVTS_SOR[0], Qt::Key_Tab);
      EXPECT_TRUE(fiche->DBCheckBoxExonere->isChecked());
      EXPECT_EQ(fiche->EditExoneration->text().toStdString(), "Location courte");
      // A horsepower emptied is refused, the window stays, the control focused.
      fiche->DBEditTVTS_PUISSANCE->clear();
      Reponses->Messages.clear();
      QTest::mouseClick(fiche->BitBtnFermer, Qt::LeftButton);
      ASSERT_TRUE(fiche->isVisible());
      ASSERT_EQ(Reponses->Messages.size(), 1u);
      EXPECT_EQ(Reponses->Messages[0], "Puissance fiscale non renseignée !");
      EXPECT_TRUE(fiche->DBEditTVTS_PUISSANCE->hasFocus());
      QTest::keyClicks(fiche->DBEditTVTS_PUISSANCE, "8");
      QTest::mouseClick(fiche->BitBtnFermer, Qt::LeftButton);
    });
    f.DBGridTVTS->setCurrentCell(1, 0);
    QTest::mouseClick(f.BitBtnVehicules, Qt::LeftButton);
    const std::optional<TFicheVehiculeTVTS> v = LireFicheVehiculeTVTS(loue);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Puissance, 8);
    EXPECT_TRUE(v->Exonere);
    EXPECT_EQ(v->Motif, 6);
    EXPECT_EQ(v->Sor[0], D(30, 3, 2024));
    EXPECT_EQ(v->AffNom, "Service achats");
    EXPECT_EQ(v->AffBur, "Lyon");
    EXPECT_TRUE(f.ModeModif);

    // Deleting: confirmed, the leasing contract unlinked, the other vehicle shown.
    test::QuandModal([&](QWidget* s) {
      auto* fiche = qobject_cast<TFormAsSaisieTvts*>(s);
      ASSERT_NE(fiche, nullptr);
      Reponses->Reponses = {mrYes};
      QTest::mouseClick(fiche->BitBtnSupprimer, Qt::LeftButton);
      EXPECT_EQ(fiche->DBEditTVTS_IMMAT->text().toStdString(), "PREMIER");
      QTest::mouseClick(fiche->BitBtnFermer, Qt::LeftButton);
    });
    f.DBGridTVTS->setCurrentCell(1, 0);
    QTest::mouseClick(f.BitBtnVehicules, Qt::LeftButton);
    EXPECT_EQ(f.DBGridTVTS->rowCount(), 1);
    EXPECT_EQ(LignesRequete("SELECT TVTS_CODE FROM CREDIT_BAIL", "DB_D_REVISION"), std::vector<std::string>{"0"});
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

// The vehicle record opened by the keyboard and a double click on the grid: on the row reached, and the grid, refreshed
// when the record closes, stays on that vehicle.
TEST_P(FenetresTVTS, LaGrilleGardeSonVehiculeApresLaFiche) {
  ASSERT_TRUE(Ouvert());
  for (const char* immat : {"UN", "DEUX", "TROIS"})
    Vehicule(TVeh().Texte("TVTS_IMMAT", immat).Entier("TVTS_PUISSANCE", 5).Entier("TVTS_CO2", 100).Texte("TVTS_ENERGIE", "E")
                 .Date("TVTS_ENT1", D(1, 3, 2024)));
  TFormAsTvts f;
  test::QuandModal([&](QWidget*) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(f.DBGridTVTS->hasFocus(), 5000);
    QTest::keyClick(f.DBGridTVTS, Qt::Key_Down);
    QTest::keyClick(f.DBGridTVTS, Qt::Key_Down);
    ASSERT_EQ(f.DBGridTVTS->currentRow(), 2);
    std::string ouverte;
    test::QuandModal([&](QWidget* s) {
      auto* fiche = qobject_cast<TFormAsSaisieTvts*>(s);
      ASSERT_NE(fiche, nullptr);
      ouverte = fiche->DBEditTVTS_IMMAT->text().toStdString();
      QTest::mouseClick(fiche->BitBtnFermer, Qt::LeftButton);
    });
    QWidget* vue = f.DBGridTVTS->viewport();
    const QPoint cellule = f.DBGridTVTS->visualItemRect(f.DBGridTVTS->item(2, 1)).center();
    // An item view takes a double click after its press, as a real mouse gives them.
    QTest::mouseClick(vue, Qt::LeftButton, {}, cellule);
    QTest::mouseDClick(vue, Qt::LeftButton, {}, cellule);
    EXPECT_EQ(ouverte, "TROIS");
    EXPECT_EQ(f.DBGridTVTS->currentRow(), 2);
    EXPECT_EQ(Cellule(f.DBGridTVTS, f.DBGridTVTS->currentRow(), 0), "TROIS");
    EXPECT_TRUE(f.ModeModif);
    f.ModeModif = false;
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

std::vector<std::string> Items(QComboBox* C) {
  std::vector<std::string> r;
  for (int i = 0; i < C->count(); ++i) r.push_back(C->itemText(i).toStdString());
  return r;
}
int32_t CodeDe(const std::string& Immat) {
  return std::stoi(LignesRequete("SELECT TVTS_CODE FROM TVTS WHERE TVTS_IMMAT = '" + Immat + "'", "DB_D_REVISION")[0]);
}
// Types a date into a masked field of the usage grid, as the user does (digits only, the mask keeps the "/").
void Taper(QLineEdit* E, const char* Chiffres) {
  E->setFocus();
  E->selectAll();
  QTest::keyClick(E, Qt::Key_Backspace);
  E->setCursorPosition(0);
  QTest::keyClicks(E, Chiffres);
}

// The heavy-vehicle record window opened from the assistant's goods tab on the current row, on the real engine:
// the axle list and weight caption of the kind, the 12 t threshold, an axle chosen then a move to the next
// vehicle (posted with it), a stored axle the kind does not offer refused on closing, the kind chooser.
TEST_P(FenetresTVTS, SaisieDesVehiculesLourds) {
  ASSERT_TRUE(Ouvert());
  const auto lourd = [](const char* Immat, const char* Genre, double Poids, const char* Essieux) {
    return TVeh().Texte("TVTS_IMMAT", Immat).Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", Genre).Reel("TVTS_POIDS", Poids)
        .Texte("TVTS_ESSIEUX", Essieux).Date("TVTS_ENT1", D(1, 1, 2024)).Date("TVTS_DATE_PREMIER", D(1, 6, 2020))
        .Date("TVTS_DATE_PREMIER_FRANCE", D(1, 6, 2020));
  };
  Vehicule(lourd("CAMION", "I", 11.4, "2"));
  Vehicule(lourd("TRACTEUR", "II", 20, "4 et plus"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "TOURISME").Entier("TVTS_PUISSANCE", 5));
  TFormAsTvts f;
  test::QuandModal([&](QWidget*) {
    QTest::keyClick(f.TabControl, Qt::Key_Right);
    ASSERT_EQ(f.DBGridTVTS->rowCount(), 2);
    EXPECT_TRUE(f.BitBtnVehicules->isEnabled());
    EXPECT_EQ(f.BitBtnVehicules->text().toStdString(), "&Véhicule de marchandises...");
    test::QuandModal([&](QWidget* w) {
      auto* fiche = qobject_cast<TFormAsSaisieTsvr*>(w);
      ASSERT_NE(fiche, nullptr);
      // Focus moves only in the active window: a loaded machine may activate the dialog late.
      fiche->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(fiche, 5000));
      EXPECT_EQ(fiche->DBEditTVTS_IMMAT->text().toStdString(), "CAMION");
      EXPECT_EQ(Items(fiche->ComboBoxEssieux), (std::vector<std::string>{"2", "3", "4 et plus"}));
      EXPECT_EQ(fiche->ComboBoxEssieux->currentText().toStdString(), "2");
      EXPECT_EQ(fiche->LabelPoids->text().toStdString(), "Poids (tonnes)             (F.2)");
      EXPECT_EQ(fiche->DBEditTVTS_POIDS->text().toStdString(), "11,4");
      // 11.4 t rounds to 11: under the threshold, the window stays with the weight focused.
      Reponses->Messages.clear();
      QTest::mouseClick(fiche->BitBtnFermer, Qt::LeftButton);
      ASSERT_TRUE(fiche->isVisible());
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Poids du véhicule en dessous du seuil 12 t !"});
      EXPECT_TRUE(fiche->DBEditTVTS_POIDS->hasFocus());
      // 11.5 rounds to 12 (halves to even); the axle "3" chosen is posted by the move to the next vehicle.
      fiche->DBEditTVTS_POIDS->selectAll();
      QTest::keyClicks(fiche->DBEditTVTS_POIDS, "11,5");
      fiche->ComboBoxEssieux->setCurrentIndex(1);
      QTest::mouseClick(fiche->BitBtnSuivant, Qt::LeftButton);
      EXPECT_EQ(fiche->DBEditTVTS_IMMAT->text().toStdString(), "TRACTEUR");
      EXPECT_EQ(Items(fiche->ComboBoxEssieux), (std::vector<std::string>{"1", "2", "3 et plus"}));
      EXPECT_EQ(fiche->ComboBoxEssieux->currentIndex(), -1);
      EXPECT_EQ(fiche->LabelPoids->text().toStdString(), "Poids (tonnes)             (F.3)");
      // The stored "4 et plus" is no axle of kind "II": closing refuses it, unchanged as the vehicle is.
      Reponses->Messages.clear();
      fiche->close();
      ASSERT_TRUE(fiche->isVisible());
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Essieux du véhicule non renseigné !"});
      EXPECT_TRUE(fiche->ComboBoxEssieux->hasFocus());
      // The kind chooser: "III" gives its single axle item.
      test::QuandModal([](QWidget* c) {
        auto* choix = qobject_cast<TFormChoixEnreg*>(c);
        ASSERT_NE(choix, nullptr);
        EXPECT_EQ(choix->DataSetGrille()->RecordCount(), 3);
        choix->DataSetGrille()->Last();
        QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
      });
      QTest::mouseClick(fiche->XPBitBtnGenre, Qt::LeftButton);
      EXPECT_EQ(fiche->DBEditTVTS_GENRE->text().toStdString(), "III");
      EXPECT_EQ(Items(fiche->ComboBoxEssieux), std::vector<std::string>{"-"});
      fiche->ComboBoxEssieux->setCurrentIndex(0);
      QTest::mouseClick(fiche->BitBtnFermer, Qt::LeftButton);
      EXPECT_FALSE(fiche->isVisible());
    });
    f.DBGridTVTS->setCurrentCell(0, 0);
    QTest::mouseClick(f.BitBtnVehicules, Qt::LeftButton);
    EXPECT_EQ(Cellule(f.DBGridTVTS, 0, 6), "3");
    EXPECT_EQ(Cellule(f.DBGridTVTS, 1, 6), "-");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  const std::optional<TFicheVehiculeTVTS> camion = LireFicheVehiculeTVTS(CodeDe("CAMION"));
  ASSERT_TRUE(camion);
  EXPECT_DOUBLE_EQ(camion->Poids, 11.5);
  EXPECT_EQ(camion->Essieux, "3");
  const std::optional<TFicheVehiculeTVTS> tracteur = LireFicheVehiculeTVTS(CodeDe("TRACTEUR"));
  ASSERT_TRUE(tracteur);
  EXPECT_EQ(tracteur->Genre, "III");
  EXPECT_EQ(tracteur->Essieux, "-");
}

// A first heavy vehicle added through the key dialog the empty register opens with (cancelled, the window
// closes), its mixed use refused until the usage periods are ticked, the usage-period window reached from it, and
// its deletion: the leasing contract unlinked, the usage rows kept, the window closed with the last vehicle.
// A kind stored outside the list: leaving the kind field says so, a listed kind says nothing.
TEST_P(FenetresTVTS, GenreLourdHorsListe) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "VIEUX").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "IV").Reel("TVTS_POIDS", 20));
  TFormAsSaisieTsvr fiche;
  fiche.Vehicule = std::stoi(LignesRequete("SELECT TVTS_CODE FROM TVTS", "DB_D_REVISION").at(0));
  test::QuandModal([&](QWidget*) {
    fiche.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fiche, 5000));
    Reponses->Messages.clear();
    fiche.DBEditTVTS_GENRE->setFocus();
    fiche.DBEditTVTS_POIDS->setFocus();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Ce genre de véhicule n'est pas présent dans la liste!"});
    fiche.DBEditTVTS_GENRE->setText("II");
    Reponses->Messages.clear();
    fiche.DBEditTVTS_GENRE->setFocus();
    fiche.DBEditTVTS_POIDS->setFocus();
    EXPECT_TRUE(Reponses->Messages.empty());
    // Deleting the only heavy vehicle closes the window.
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(fiche.BitBtnSupprimer, Qt::LeftButton);
  });
  fiche.AfficherFeuille();
  EXPECT_TRUE(LignesRequete("SELECT TVTS_CODE FROM TVTS", "DB_D_REVISION").empty());
}

// A move to the vehicle shown (">|" and "|<" on the only one) posts what was typed, with its checks.
TEST_P(FenetresTVTS, DeplacementSurLeVehiculeAfficheEnregistre) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "SEUL").Texte("TVTS_MARQUE", "ANCIENNE").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "I")
               .Reel("TVTS_POIDS", 20).Texte("TVTS_ESSIEUX", "2").Date("TVTS_ENT1", D(1, 1, 2024))
               .Date("TVTS_DATE_PREMIER", D(1, 6, 2020)).Date("TVTS_DATE_PREMIER_FRANCE", D(1, 6, 2020)));
  TFormAsSaisieTsvr fiche;
  fiche.Vehicule = CodeDe("SEUL");
  std::vector<std::string> vu;
  test::QuandModal([&](QWidget*) {
    fiche.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fiche, 5000));
    Reponses->Messages.clear();
    fiche.DBEditTVTS_MARQUE->selectAll();
    QTest::keyClicks(fiche.DBEditTVTS_MARQUE, "NOUVELLE");
    Taper(fiche.DBEditTVTS_POIDS, "5");
    QTest::mouseClick(fiche.BitBtnDernier, Qt::LeftButton);
    vu.push_back(fiche.DBEditTVTS_MARQUE->text().toStdString() + (fiche.focusWidget() == fiche.DBEditTVTS_POIDS ? " poids" : ""));
    Taper(fiche.DBEditTVTS_POIDS, "20");
    QTest::mouseClick(fiche.BitBtnPremier, Qt::LeftButton);
    vu.push_back(fiche.DBEditTVTS_MARQUE->text().toStdString());
    QTest::mouseClick(fiche.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(fiche.AfficherFeuille());
  EXPECT_EQ(vu, (std::vector<std::string>{"NOUVELLE poids", "NOUVELLE"}));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Poids du véhicule en dessous du seuil 12 t !"});
  EXPECT_EQ(LignesRequete("SELECT TVTS_MARQUE, TVTS_POIDS FROM TVTS", "DB_D_REVISION"), std::vector<std::string>{"NOUVELLE|20"});
}

TEST_P(FenetresTVTS, VehiculeLourdAjouteAvecSesPeriodesPuisSupprime) {
  ASSERT_TRUE(Ouvert());
  TFormAsSaisieTsvr f;
  test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& cle) { QTest::mouseClick(cle.BitBtnCancel, Qt::LeftButton); });
  EXPECT_FALSE(f.AfficherFeuille());

  Reponses->Messages.clear();
  test::QuandModalDe<TFormAjoutEnreg>([&](TFormAjoutEnreg& cle) {
    // A registration as it is written, its dashes kept.
    QTest::keyClicks(cle.MaskEditClePrimaire, "AB-123-CD");
    test::QuandModal([&](QWidget*) {
      EXPECT_EQ(f.DBEditTVTS_IMMAT->text().toStdString(), "AB-123-CD");
      EXPECT_FALSE(f.XPBitBtnPeriodeUsage->isEnabled());
      QTest::keyClicks(f.DBEditDateTVTS_ENT[0], "01/02/2024");
      QTest::keyClicks(f.DBEditDateTVTS_DATE_PREMIER, "01/01/2024");
      QTest::keyClicks(f.DBEditTVTS_POIDS, "26");
      f.DBCheckBoxRailRoute->click();
      f.DBCheckBoxExonere->click();
      EXPECT_TRUE(f.XPBitBtnExo->isEnabled());
      test::QuandModal([](QWidget* c) { qobject_cast<TFormChoixEnreg*>(c)->BitBtnOK->click(); });
      QTest::mouseClick(f.XPBitBtnGenre, Qt::LeftButton);
      f.ComboBoxEssieux->setCurrentIndex(2);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
      ASSERT_TRUE(f.isVisible());
      EXPECT_EQ(Reponses->Messages.back(), "Pour un usage mixte, veuillez renseigner les périodes d’usages ! ");
      f.DBCheckBoxPeriodeUsage->click();
      ASSERT_TRUE(f.XPBitBtnPeriodeUsage->isEnabled());
      test::QuandModal([&](QWidget* p) {
        auto* periodes = qobject_cast<TFormAsPeriodeUsageTsvr*>(p);
        ASSERT_NE(periodes, nullptr);
        EXPECT_EQ(periodes->Immat, "AB-123-CD");
        EXPECT_EQ(periodes->DateImmatLoc, D(1, 2, 2024));
        EXPECT_TRUE(periodes->GroupBoxTarifRail->isVisible());
        EXPECT_TRUE(periodes->GroupBoxTarifExo->isVisible());
        // An end one day before its start: refused, the window open, nothing written.
        Taper(periodes->Dates[0][0][0], "01032024");
        Taper(periodes->Dates[0][0][1], "29022024");
        periodes->BitBtnFermer->click();
        ASSERT_TRUE(periodes->isVisible());
        EXPECT_EQ(Reponses->Messages.back(), "La date de fin est inférieure à la date de début !");
        EXPECT_EQ(periodes->focusWidget(), periodes->Dates[0][0][1]);
        // An end equal to its start, a rail-road period starting on the same day: no overlap.
        Taper(periodes->Dates[0][0][1], "01032024");
        Taper(periodes->Dates[0][0][2], "01032024");
        Taper(periodes->Dates[0][0][3], "30062024");
        periodes->BitBtnFermer->click();
        EXPECT_FALSE(periodes->isVisible());
      });
      QTest::mouseClick(f.XPBitBtnPeriodeUsage, Qt::LeftButton);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(cle.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  const int32_t code = CodeDe("AB-123-CD");
  EXPECT_EQ(f.Vehicule, code);
  const std::optional<TFicheVehiculeTVTS> v = LireFicheVehiculeTVTS(code);
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->Marchandise);
  EXPECT_TRUE(v->Communautaire);
  EXPECT_EQ(v->Genre, "I");
  EXPECT_EQ(v->Essieux, "4 et plus");
  EXPECT_EQ(v->DatePremierFrance, D(1, 1, 2024));
  const TListeDatePeriode p = ChargerPeriodesUsage("AB-123-CD");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].DateDebTarifPlein, D(1, 3, 2024));
  EXPECT_EQ(p[0].DateFinTarifPlein, D(1, 3, 2024));
  EXPECT_EQ(p[0].DateFinTarifRail, D(30, 6, 2024));
  EXPECT_EQ(p[0].DateDebTarifExo, 0);

  Rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, TVTS_CODE) VALUES (\"CB1\", %d)", code));
  test::QuandModal([&](QWidget*) {
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_TRUE(VehiculesTVTS(true).empty());
  EXPECT_EQ(LignesRequete("SELECT TVTS_CODE FROM CREDIT_BAIL", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_EQ(ChargerPeriodesUsage("AB-123-CD").size(), 1u);
}

// The usage-period window on stored rows: the blocks the computation covers, a period starting in N and N+1 shown
// in both (and refused until split, its 2025 end past block N), a period of another year kept by the save, a blank
// end refused.
TEST_P(FenetresTVTS, PeriodesUsageStockees) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM TVTS_CALCULE");
  Rev(Format("INSERT INTO TVTS_CALCULE (TVTS_CAL_DEB1, TVTS_CAL_DEB2, TVTS_CAL_DEB3) VALUES (%d, %d, 0)",
             static_cast<int>(D(1, 1, 2024)), static_cast<int>(D(1, 1, 2025))));
  TDatePeriode deuxAns, autreAnnee;
  deuxAns.DateDebTarifPlein = D(1, 1, 2024);
  deuxAns.DateFinTarifPlein = D(31, 12, 2024);
  deuxAns.DateDebTarifRail = D(1, 1, 2025);
  deuxAns.DateFinTarifRail = D(31, 3, 2025);
  autreAnnee.DateDebTarifPlein = D(1, 1, 2030);
  autreAnnee.DateFinTarifPlein = D(1, 2, 2030);
  EnregistrerPeriodes("LOURD", {deuxAns, autreAnnee}, {});
  TFormAsPeriodeUsageTsvr f;
  f.Immat = "LOURD";
  f.FEstRail = true;
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.GroupBoxTarifExo->isVisible());
    EXPECT_TRUE(f.PanelsNP1[0]->isVisible());
    EXPECT_FALSE(f.PanelsNP2[0]->isVisible());
    EXPECT_EQ(f.LabelDate[3]->text().toStdString(), "Du 01/01/2025  au   31/12/2025");
    EXPECT_EQ(f.Dates[0][0][0]->text().toStdString(), "01/01/2024");
    EXPECT_EQ(f.Dates[1][0][2]->text().toStdString(), "01/01/2025");
    EXPECT_EQ(f.Dates[1][0][4]->text().toStdString(), "00/00/0000");
    EXPECT_EQ(f.Dates[0][1][0]->text().toStdString(), "00/00/0000");
    EXPECT_EQ(f.findChild<QLineEdit*>("MaskEditDateFinTarifRailNP1"), f.Dates[1][0][3]);
    // A filled end cleared while its start stays.
    f.Dates[0][0][1]->clear();
    f.BitBtnFermer->click();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "Une date de début de période doit être accompagné d'une date de fin !");
    // Shown in block N, the rail-road pair of 2025 goes past the block's end: the user splits the period.
    Taper(f.Dates[0][0][1], "31122024");
    f.BitBtnFermer->click();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "Une date de fin de périodes d’usages ne peut pas être postérieure au 31/12/2024 de "
                                         "l’année de la date de fin de période de calcul de la taxe !");
    for (QLineEdit* e : {f.Dates[0][0][2], f.Dates[0][0][3], f.Dates[1][0][0], f.Dates[1][0][1]}) e->clear();
    f.BitBtnFermer->click();
  });
  f.ShowModal();
  // Two rows from the grid, the 2030 period it could not show kept.
  const TListeDatePeriode p = ChargerPeriodesUsage("LOURD");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].DateFinTarifPlein, D(31, 12, 2024));
  EXPECT_EQ(p[0].DateDebTarifRail, 0);
  EXPECT_EQ(p[1].DateDebTarifPlein, 0);
  EXPECT_EQ(p[1].DateFinTarifRail, D(31, 3, 2025));
  EXPECT_EQ(p[2].DateDebTarifPlein, D(1, 1, 2030));
  EXPECT_TRUE(f.Immat.empty());
  EXPECT_EQ(f.Dates[0][0][0]->text().toStdString(), "00/00/0000");
}

// The usage-period window, reused from one vehicle to the next, takes the height of the blocks the computation
// covers at each showing: block N alone, with N+2, then alone again, then with N+1.
TEST_P(FenetresTVTS, PeriodesUsageALaHauteurDeSesBlocs) {
  ASSERT_TRUE(Ouvert());
  TFormAsPeriodeUsageTsvr f;
  const int n1 = static_cast<int>(D(1, 1, 2025)), n2 = static_cast<int>(D(1, 1, 2026));
  const struct {
    int Deb2, Deb3, Hauteur;
  } cas[] = {{0, 0, 280}, {n1, n2, 650}, {0, 0, 280}, {n1, 0, 495}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Hauteur);
    Rev("DELETE FROM TVTS_CALCULE");
    Rev(Format("INSERT INTO TVTS_CALCULE (TVTS_CAL_DEB1, TVTS_CAL_DEB2, TVTS_CAL_DEB3) VALUES (%d, %d, %d)",
               static_cast<int>(D(1, 1, 2024)), c.Deb2, c.Deb3));
    f.Immat = "LOURD";
    int hauteur = 0;
    bool np2 = false;
    test::QuandModal([&](QWidget*) {
      hauteur = f.height();
      np2 = f.PanelsNP2[0]->isVisibleTo(&f);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.ShowModal();
    EXPECT_EQ(hauteur, c.Hauteur);
    EXPECT_EQ(np2, c.Deb3 != 0);
  }
}

// A window whose loading failed shows the error and, closed, leaves the vehicle's stored periods as they were.
TEST_P(FenetresTVTS, PeriodesUsageNonChargeesGardees) {
  ASSERT_TRUE(Ouvert());
  TDatePeriode p;
  p.DateDebTarifPlein = D(1, 1, 2024);
  p.DateFinTarifPlein = D(30, 6, 2024);
  EnregistrerPeriodes("LOURD", {p}, {});
  Rev("DROP TABLE TVTS_CALCULE");
  TFormAsPeriodeUsageTsvr f;
  f.Immat = "LOURD";
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.Dates[0][0][0]->text().toStdString(), "00/00/0000");
    f.BitBtnFermer->click();
  });
  f.ShowModal();
  EXPECT_FALSE(Reponses->Messages.empty());
  const TListeDatePeriode l = ChargerPeriodesUsage("LOURD");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].DateFinTarifPlein, D(30, 6, 2024));
}

// The screen filters: they add up on the current tab only, a missing lessor counts as owned, a tab change sets them
// back to "Tous", the computation resets the passenger-side ones, and the make column keeps 50 pixels at least.
TEST_P(FenetresTVTS, FiltresDeLaGrille) {
  ASSERT_TRUE(Ouvert());
  const auto tourisme = [](const char* Immat) { return TVeh().Texte("TVTS_IMMAT", Immat).Entier("TVTS_PUISSANCE", 5); };
  Vehicule(tourisme("LOUE_SAL").Texte("TVTS_ORGANISME", "LOUEUR").Bool("TVTS_SALARIE", true));
  Vehicule(tourisme("LOUE").Texte("TVTS_ORGANISME", "LOUEUR"));
  Vehicule(tourisme("SAL").Texte("TVTS_ORGANISME", "").Bool("TVTS_SALARIE", true));
  Vehicule(tourisme("SANS_ORG"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "LOURD").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "I").Reel("TVTS_POIDS", 20)
               .Texte("TVTS_ORGANISME", "LOUEUR").Bool("TVTS_SALARIE", true));
  TFormAsTvts f;
  const auto lignes = [&f] {
    std::vector<std::string> r;
    for (int l = 0; l < f.DBGridTVTS->rowCount(); ++l) r.push_back(Cellule(f.DBGridTVTS, l, 0));
    return r;
  };
  test::QuandModal([&](QWidget*) {
    f.RadioGroupAffichage1->button(1)->click();
    f.RadioGroupAffichage3->button(1)->click();
    EXPECT_EQ(f.TabControl->currentIndex(), 0);
    EXPECT_EQ(lignes(), std::vector<std::string>{"LOUE_SAL"});
    f.RadioGroupAffichage1->button(2)->click();
    EXPECT_EQ(lignes(), std::vector<std::string>{"SAL"});
    // By the keyboard: the arrow moves to "Tous" of the employees' group and filters at once.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.RadioGroupAffichage3->button(1)->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(f.RadioGroupAffichage3->button(1)->hasFocus(), 5000);
    QTest::keyClick(f.RadioGroupAffichage3->button(1), Qt::Key_Up);
    EXPECT_EQ(f.RadioGroupAffichage3->checkedId(), 0);
    EXPECT_EQ(lignes(), (std::vector<std::string>{"SAL", "SANS_ORG"}));
    // The goods tab: every filter back to "Tous", the kinds group in place of the scales group.
    QTest::keyClick(f.TabControl, Qt::Key_Right);
    EXPECT_EQ(f.RadioGroupAffichage1->checkedId(), 0);
    EXPECT_TRUE(f.GroupBoxAffichage2Marchandise->isVisible());
    EXPECT_FALSE(f.GroupBoxAffichage2Tourisme->isVisible());
    EXPECT_EQ(lignes(), std::vector<std::string>{"LOURD"});
    f.RadioGroupAffichage2Marchandise->button(2)->click();
    EXPECT_TRUE(lignes().empty());
    // The computation shows every passenger vehicle again.
    QTest::keyClick(f.TabControl, Qt::Key_Left);
    f.RadioGroupAffichage1->button(1)->click();
    ASSERT_EQ(lignes().size(), 2u);
    test::QuandModal([](QWidget* c) { QTest::mouseClick(qobject_cast<TFormAsCalculeTvts*>(c)->BitBtnAnnuler, Qt::LeftButton); });
    QTest::mouseClick(f.BitBtnCalculer, Qt::LeftButton);
    EXPECT_EQ(f.RadioGroupAffichage1->checkedId(), 0);
    EXPECT_EQ(lignes().size(), 4u);
    f.resize(200, f.height());
    EXPECT_EQ(f.DBGridTVTS->columnWidth(1), 50);
    f.resize(1400, f.height());
    EXPECT_GT(f.DBGridTVTS->columnWidth(1), 50);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

// The text of a report's PDF, blanks and line ends folded into single blanks.
std::string TexteRapport(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("etvts" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  const std::string t = test::TextePDF(pdf);
  std::filesystem::remove(pdf);
  std::string plie;
  for (char x : t)
    if ((x != ' ' && x != '\n') || (!plie.empty() && plie.back() != ' ')) plie += x == '\n' ? ' ' : x;
  return plie;
}

// The passenger-vehicle tax statement read back from its PDF: the integrated print computes first and prints the
// summary; the detailed form prints one line per vehicle with its characteristics and the period's sub-totals.
TEST_P(FenetresTVTS, EtatTVSAPayer) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "V1").Texte("TVTS_MARQUE", "MARQUE").Entier("TVTS_PUISSANCE", 16).Entier("TVTS_CO2", 120)
               .Bool("TVTS_BICARBURANT", true).Texte("TVTS_CLASSE", "A").Texte("TVTS_ENERGIE", "E"));
  const auto texte = [](TFormEditionAsTvtsCalcul& E) { return TexteRapport(E.Rapport()); };
  EnregistrerEditionsTVTS();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsTvts");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->TitreEdition(), "TVS à payer");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  e->Liberer();
  ASSERT_NE(CreerClasseIntegrationQR("TIQRAsTvtsDetail"), nullptr);

  TFormEditionAsTvtsCalcul resume;
  ASSERT_TRUE(resume.Charger());
  std::string t = texte(resume);
  EXPECT_NE(t.find("TVS à payer"), std::string::npos) << t;
  EXPECT_NE(t.find("Catégorie Véhicules Nombre de véhicule Total"), std::string::npos) << t;
  EXPECT_NE(t.find("Période du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Réception nationale - Société 1"), std::string::npos) << t;
  EXPECT_NE(t.find("D - Total (A + C)"), std::string::npos) << t;
  EXPECT_EQ(t.find("V1-MARQUE"), std::string::npos) << t;
  // The page frame: the currency line, the period caption, the page number in the foot.
  EXPECT_NE(t.find("Exprimé en "), std::string::npos) << t;
  EXPECT_NE(t.find("Exercice du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Page - 1"), std::string::npos) << t;

  TFormEditionAsTvtsCalcul detail;
  detail.FAffDetail = true;
  detail.FDejaPayer = C(10);
  ASSERT_TRUE(detail.Charger());
  t = texte(detail);
  EXPECT_NE(t.find("Détail TVS à payer"), std::string::npos) << t;
  EXPECT_NE(t.find("V1-MARQUE 16.CV-120.CO2-Bi"), std::string::npos) << t;
  EXPECT_NE(t.find("Déjà payé 10,00"), std::string::npos) << t;

  // The axle-tax statement of a heavy vehicle, detailed: its characteristics, no allowance.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "CAMION").Texte("TVTS_MARQUE", "M").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "I")
               .Reel("TVTS_POIDS", 19).Texte("TVTS_ESSIEUX", "3").Bool("TVTS_SYS_SUSP_PNEU", true).Bool("TVTS_RAIL_ROUTE", true)
               .Date("TVTS_ENT1", D(1, 1, 2024)));
  LancerCalculTVTS(CalculerPeriodesTVTS(D(1, 1, 2024), D(31, 12, 2024)), false);
  TFormEditionAsTsvrCalcul essieu;
  essieu.FAffDetail = true;
  ASSERT_TRUE(essieu.Charger());
  t = TexteRapport(essieu.Rapport());
  EXPECT_NE(t.find("Détail Taxe à l'essieu à payer"), std::string::npos) << t;
  EXPECT_NE(t.find("Nbr de jour d'utilisation"), std::string::npos) << t;
  EXPECT_NE(t.find("CAMION-M 3-19T-SP-R"), std::string::npos) << t;
  EXPECT_NE(t.find("D - Total (A + B)"), std::string::npos) << t;
  EXPECT_EQ(t.find("C - Abat."), std::string::npos) << t;
  // No row: nothing to print.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
  EXPECT_FALSE(detail.Charger());
}

// The vehicle lists read back from their PDF, the integrated passenger list, and the window's print menu: the goods
// lists do nothing without a goods vehicle, a statement resets the passenger-side filters before computing.
TEST_P(FenetresTVTS, ListesDesVehiculesEtMenuDesEditions) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "LOUE4").Texte("TVTS_MARQUE", "MARQUE").Entier("TVTS_PUISSANCE", 6).Bool("TVTS_WLTP", true)
               .Texte("TVTS_ORGANISME", "LOUEUR").Date("TVTS_ENT1", D(1, 1, 2024)).Date("TVTS_SOR1", D(31, 1, 2024))
               .Date("TVTS_ENT4", D(1, 10, 2024)).Date("TVTS_SOR4", D(31, 10, 2024)).Texte("TVTS_AFF_NOM", "Service achats")
               .Texte("TVTS_CLASSE", "A").Texte("TVTS_ENERGIE", "E"));
  EnregistrerEditionsTVTS();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsTvtsListe");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  e->Liberer();
  TFormEditionAsTvtsListe liste;
  ASSERT_TRUE(liste.Charger());
  // Four lines for the vehicle, its fourth rental period on the last.
  ASSERT_EQ(liste.Rangees().size(), 3u + 4u);
  EXPECT_EQ(liste.Rangees()[6].Cellules[7], "01/10/2024");
  std::string t = TexteRapport(liste.Rapport());
  EXPECT_NE(t.find("Liste des véhicules (TVS)"), std::string::npos) << t;
  EXPECT_NE(t.find("Véhicules ayant fait l'objet d'une réception nationale Véhicules d'entreprise Véhicules loués à l'organisme LOUEUR"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("LOUE4 MARQUE"), std::string::npos) << t;
  EXPECT_NE(t.find("WLTP"), std::string::npos) << t;
  EXPECT_EQ(t.find("Service achats"), std::string::npos) << t;
  liste.FListDetaillee = true;
  ASSERT_TRUE(liste.Charger());
  t = TexteRapport(liste.Rapport());
  EXPECT_NE(t.find("Liste détaillée des véhicules (TVS)"), std::string::npos) << t;
  EXPECT_NE(t.find("Affectation Nom Service achats"), std::string::npos) << t;

  TFormAsTvts f;
  test::QuandModal([&](QWidget*) {
    {
      test::TVeilleModale veille;
      f.ListeVehMarch->trigger();
      f.ListeDetailsVehMarch->trigger();
      QTest::qWait(50);
      EXPECT_FALSE(veille.Vue());
    }
    f.RadioGroupAffichage1->button(2)->click();
    EXPECT_EQ(f.DBGridTVTS->rowCount(), 0);
    std::string titre;
    // An already-paid amount typed on the computation screen: the launcher gives the statement the amount already
    // posted, which the typed amount replaces in the footer.
    TCalculeTVTS calcule = LireCalculeTVTS();
    calcule.ModDeja = C(77);
    EcrireMontantsManuelsTVTS(calcule);
    std::optional<Currency> donne;
    test::QuandModal([&](QWidget* p) {
      titre = p->windowTitle().toStdString();
      if (auto* e = f.findChild<TFormEditionAsTvtsCalcul*>()) donne = e->FDejaPayer;
      p->close();
    });
    f.CalculTVTSpayer->trigger();
    EXPECT_EQ(donne, std::optional<Currency>(C(0)));
    EXPECT_EQ(LignesEditionTVTS(false, C(0)).back().B, C(77));
    EXPECT_EQ(f.RadioGroupAffichage1->checkedId(), 0);
    // No goods vehicle: the axle-tax statement has no row and opens nothing.
    {
      test::TVeilleModale veille;
      f.CalculTaxeEssieuApayer->trigger();
      QTest::qWait(50);
      EXPECT_FALSE(veille.Vue());
    }
    EXPECT_EQ(f.DBGridTVTS->rowCount(), 1);
    EXPECT_FALSE(titre.empty());
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

// The passenger record window's key dialog and choosers: an existing registration refused and shown, the reason
// and the replaced vehicle chosen and posted at once, the search moving to the chosen vehicle, and the empty
// register closing the window when its key dialog is cancelled.
TEST_P(FenetresTVTS, ChoixDeLaSaisieDesVehiculesDeTourisme) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO MOTIF_EXONERATION_TOURISME (MET_ID, MET_LIBELLE) VALUES (3, \"Motif trois\")");
  const auto valide = [](const char* Immat) {
    return TVeh().Texte("TVTS_IMMAT", Immat).Entier("TVTS_PUISSANCE", 5).Entier("TVTS_CO2", 100).Texte("TVTS_ENERGIE", "E")
        .Date("TVTS_ENT1", D(1, 3, 2024));
  };
  Vehicule(valide("PREMIER"));
  Vehicule(valide("AUTRE"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "LOURD").Bool("TVTS_MARCHANDISE", true));
  TFormAsSaisieTvts f;
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(f.DBEditTVTS_IMMAT->text().toStdString(), "PREMIER");
    test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& cle) {
      QTest::keyClicks(cle.MaskEditClePrimaire, "AUTRE");
      QTest::mouseClick(cle.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Code déjà existant !");
    EXPECT_EQ(f.DBEditTVTS_IMMAT->text().toStdString(), "AUTRE");
    // The genre typed upper-case; one not in the list told and kept.
    f.DBEditTVTS_GENRE->setFocus();
    f.DBEditTVTS_GENRE->clear();
    QTest::keyClicks(f.DBEditTVTS_GENRE, "xy");
    EXPECT_EQ(f.DBEditTVTS_GENRE->text().toStdString(), "XY");
    emit f.DBEditTVTS_GENRE->editingFinished();
    EXPECT_EQ(Reponses->Messages.back(), "Ce genre de véhicule n'est pas présent dans la liste!");
    EXPECT_EQ(f.DBEditTVTS_GENRE->text().toStdString(), "XY");
    f.DBEditTVTS_GENRE->setText("VP");
    // The reason chosen is posted with the row.
    f.DBCheckBoxExonere->click();
    ASSERT_TRUE(f.XPBitBtnExo->isEnabled());
    test::QuandModal([](QWidget* c) { qobject_cast<TFormChoixEnreg*>(c)->BitBtnOK->click(); });
    QTest::mouseClick(f.XPBitBtnExo, Qt::LeftButton);
    EXPECT_EQ(f.EditExoneration->text().toStdString(), "Motif trois");
    // The replaced vehicle: the other passenger vehicles only.
    int lignes = 0;
    test::QuandModal([&](QWidget* c) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(c);
      lignes = choix->DataSetGrille()->RecordCount();
      choix->BitBtnOK->click();
    });
    QTest::mouseClick(f.XPBitBtnChoixVehicule, Qt::LeftButton);
    EXPECT_EQ(lignes, 1);
    EXPECT_EQ(f.DBEditTVTS_REMPLACE->text().toStdString(), "PREMIER");
    // The search moves to the vehicle chosen (the chooser sorts on the registration).
    test::QuandModal([](QWidget* c) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(c);
      choix->DataSetGrille()->Last();
      choix->BitBtnOK->click();
    });
    QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(f.DBEditTVTS_IMMAT->text().toStdString(), "PREMIER");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  const std::optional<TFicheVehiculeTVTS> autre = LireFicheVehiculeTVTS(CodeDe("AUTRE"));
  ASSERT_TRUE(autre);
  EXPECT_TRUE(autre->Exonere);
  EXPECT_EQ(autre->Motif, 3);
  EXPECT_EQ(autre->Remplace, "PREMIER");

  Rev("DELETE FROM TVTS");
  TFormAsSaisieTvts vide;
  test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& cle) { QTest::mouseClick(cle.BitBtnCancel, Qt::LeftButton); });
  EXPECT_FALSE(vide.AfficherFeuille());
}

KEL_INSTANCIER_MAGASINS(FenetresTVTS);

}  // namespace
}  // namespace kel

namespace kel {
namespace {

using namespace test_tvts;

// The words of a calculation form's preview, written to a PDF, by page.
class FichesTVTS : public FenetresTVTS {
protected:
  void TearDown() override {
    if (ObtenirImprimantePDF(nullptr) != nullptr)
      ObtenirImprimantePDF(nullptr)->DefinirNomFichier(KELChemin::GetCheminTempUtilisateur() + "/defaut.pdf");
    std::filesystem::remove(Pdf);
    FenetresTVTS::TearDown();
  }
  // The preview printed: its labels kept, its words read back.
  void Imprimer(TPrevisualisation& P) {
    ++Apercus;
    Noms = P.NomEtats();
    std::filesystem::remove(Pdf);
    IImprimantePDF* imprimante = ObtenirImprimantePDF(nullptr);
    ASSERT_NE(imprimante, nullptr);
    imprimante->DefinirNomFichier(Pdf);
    P.SetAfficherProgression(false);
    ASSERT_EQ(P.ImprimerPDF(false), riDocImprimes);
    Mots = test::MotsPDF(Pdf);
  }
  // The first word Texte of page Page; a blank word when absent.
  test::TMotPDF Mot(int Page, const std::string& Texte) const {
    for (const test::TMotPDF& m : Mots)
      if (m.Page == Page && m.Texte == Texte) return m;
    return {};
  }
  // The words of page Page on the line of word Repere (its n-th on the page), right of it.
  std::vector<std::string> ALaSuite(int Page, const std::string& Repere, int N = 1) const {
    const test::TMotPDF* r = nullptr;
    for (const test::TMotPDF& m : Mots)
      if (m.Page == Page && m.Texte == Repere && --N == 0) r = &m;
    std::vector<std::string> v;
    if (r == nullptr) return {"(absent)"};
    for (const test::TMotPDF& m : Mots)
      if (m.Page == Page && m.X0 > r->X1 && std::abs(m.Y0 - r->Y0) < 2 && m.X0 < r->X1 + 200) v.push_back(m.Texte);
    return v;
  }
  int Pages() const { return Mots.empty() ? 0 : Mots.back().Page; }
  std::string Pdf = (std::filesystem::temp_directory_path() / ("fiches_tvts_" + std::to_string(getpid()) + ".pdf")).string();
  std::vector<std::string> Noms;
  std::vector<test::TMotPDF> Mots;
  int Apercus = 0;
};

// The 2857-2858 form from the print menu, through the real computation and fill: sixteen taxed vehicles give two
// pages of the CO2 list, the sixteenth in the first row's place of the second page, the list's total on its last
// page only; every field of the drawn layouts finds its row; a button of the shared page-edit window runs its
// instructions. Without a goods vehicle the 2856 items do nothing. The
// N+1 item runs for the year after the single-year exercise and leaves the periods as they were; the real preview
// opens with every page document.
TEST_P(FichesTVTS, FicheDAideAuCalcul2857Et2858) {
  ASSERT_TRUE(Ouvert());
  for (int i = 1; i <= 16; ++i)
    Vehicule(TVeh().Texte("TVTS_IMMAT", Format("T%02d", i)).Texte("TVTS_MARQUE", "MARQUE").Entier("TVTS_PUISSANCE", 16)
                 .Entier("TVTS_CO2", 120).Texte("TVTS_CLASSE", "A").Texte("TVTS_ENERGIE", "E").Date("TVTS_ENT1", D(1, 1, 2024)));
  TFormAsTvts f;
  const std::function<void(TPrevisualisation&)> reel = f.MontrerApercu;
  f.MontrerApercu = [this](TPrevisualisation& P) { Imprimer(P); };
  test::QuandModal([&](QWidget*) {
    f.EtatTaxeEssieuN->trigger();
    f.EtatTaxeEssieuN1->trigger();
    EXPECT_EQ(Apercus, 0);
    EXPECT_FALSE(f.CerfaNp1);

    f.RadioGroupAffichage1->button(2)->click();
    f.CERFATVTS->trigger();
    EXPECT_EQ(f.RadioGroupAffichage1->checkedId(), 0);
    ASSERT_EQ(Apercus, 1);
    EXPECT_EQ(f.PagesTVTS().NbPagesCO2, 2);
    ASSERT_GE(Noms.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(Noms.begin(), Noms.begin() + 3),
              (std::vector<std::string>{"TVS-Co2. (P1)", "TVS-Co2. (P2)", "TVS-Co2 Exo. (P1)"}));
    EXPECT_EQ(Noms.back(), "TVS-Air Exo. (P1)");
    EXPECT_EQ(Pages(), static_cast<int>(Noms.size()));
    for (const test::TMotPDF& m : Mots) EXPECT_EQ(m.Texte.find("#CHAMP"), std::string::npos) << m.Page;
    const test::TMotPDF t01 = Mot(1, "T01"), t16 = Mot(2, "T16");
    ASSERT_EQ(t01.Page, 1);
    ASSERT_EQ(t16.Page, 2);
    EXPECT_NEAR(t16.X0, t01.X0, 1);
    EXPECT_NEAR(t16.Y0, t01.Y0, 1);
    EXPECT_EQ(Mot(1, "T15").Page, 1);
    EXPECT_EQ(Mot(2, "T01").Page, 0);
    EXPECT_EQ(Mot(1, "01/01/2024").Page, 1);
    // "Total dû" of the CO2 list: its value on the list's last page only.
    EXPECT_TRUE(ALaSuite(1, "dû").empty());
    EXPECT_EQ(ALaSuite(2, "dû"), (std::vector<std::string>{"24", "000,00"}));
    EXPECT_EQ(ALaSuite(2, "véhicules"), std::vector<std::string>{"16"});

    // A button of the shared page-edit window runs its instructions.
    TCBouton bouton;
    bouton.Instructions = "@AFFICHER(Fiche 2857)";
    Reponses->Messages.clear();
    f.ModificationFDP().Feuille().SurClickBoutons(bouton);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Fiche 2857"});

    f.CERFATVTN1->trigger();
    ASSERT_EQ(Apercus, 2);
    EXPECT_EQ(ALaSuite(1, "du"), (std::vector<std::string>{"01/01/2025", "au", "31/12/2025"}));
    EXPECT_FALSE(f.CerfaNp1);
    EXPECT_EQ(f.Etat().Periodes.Deb1, D(1, 1, 2024));
    EXPECT_EQ(f.Etat().Periodes.Fin1, D(31, 12, 2024));

    f.MontrerApercu = reel;
    int documents = 0;
    test::QuandModal([&](QWidget* p) {
      auto* m = dynamic_cast<TFormPrev*>(p);
      documents = m ? m->ComboBoxDoc->count() : -1;
      p->close();
    });
    f.CERFATVTS->trigger();
    EXPECT_EQ(documents, static_cast<int>(Noms.size()));
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

// The 2856 form of thirty-one single goods vehicles: its first page, then three pages of the list, the third showing
// rows 31 to 45 (the thirty-first in the first row's place) and its page count of 31.
TEST_P(FichesTVTS, FicheDAideAuCalcul2856) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "V1").Entier("TVTS_PUISSANCE", 6).Entier("TVTS_CO2", 120).Date("TVTS_ENT1", D(1, 1, 2024)));
  for (int i = 1; i <= 31; ++i)
    Vehicule(TVeh().Texte("TVTS_IMMAT", Format("C%02d", i)).Texte("TVTS_MARQUE", "M").Bool("TVTS_MARCHANDISE", true)
                 .Texte("TVTS_GENRE", "I").Reel("TVTS_POIDS", 19).Texte("TVTS_ESSIEUX", "3").Date("TVTS_ENT1", D(1, 1, 2024)));
  TFormAsTvts f;
  f.MontrerApercu = [this](TPrevisualisation& P) { Imprimer(P); };
  test::QuandModal([&](QWidget*) {
    f.EtatTaxeEssieuN->trigger();
    ASSERT_EQ(Apercus, 1);
    EXPECT_EQ(Noms, (std::vector<std::string>{"TE (P1)", "TE-I (P1)", "TE-I (P2)", "TE-I (P3)"}));
    ASSERT_EQ(Pages(), 4);
    for (const test::TMotPDF& m : Mots) EXPECT_EQ(m.Texte.find("#CHAMP"), std::string::npos) << m.Page;
    const test::TMotPDF c01 = Mot(2, "C01"), c31 = Mot(4, "C31");
    ASSERT_EQ(c31.Page, 4);
    EXPECT_NEAR(c31.X0, c01.X0, 1);
    EXPECT_NEAR(c31.Y0, c01.Y0, 1);
    EXPECT_EQ(Mot(3, "C16").Page, 3);
    EXPECT_EQ(Mot(4, "C30").Page, 0);
    EXPECT_EQ(ALaSuite(2, "véhicules"), std::vector<std::string>{"15"});
    EXPECT_EQ(ALaSuite(4, "véhicules"), std::vector<std::string>{"31"});
    // The first page: the counts of the whole form.
    EXPECT_EQ(ALaSuite(1, "t").front(), "31");
    EXPECT_EQ(f.PagesTE().NbPagesTeI, 3);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

// "Accéder à la fiche de synthèse" opens the sheet's public preview on the platform's server.
TEST_P(FichesTVTS, FicheDeSynthese) {
  ASSERT_TRUE(Ouvert());
  struct TShellNote : IShell {
    std::vector<std::string> Documents;
    void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
  };
  auto shell = std::make_shared<TShellNote>();
  KELShell::Definir(shell);
  const std::string adresse = ParametrageCommun().AdrSrvDonnees;
  ParametrageCommun().AdrSrvDonnees = "https://plateforme.test/comptabilite/";
  TFormAsTvts f;
  emit f.LabelAccesFicheTechnique->linkActivated("fiche");
  ParametrageCommun().AdrSrvDonnees = adresse;
  KELShell::Definir(nullptr);
  EXPECT_EQ(shell->Documents,
            std::vector<std::string>{"https://plateforme.test/cnx/api/v1/ged/documents/public/LEDGORA_TVS%202025.PDF/apercu"});
}

KEL_INSTANCIER_MAGASINS(FichesTVTS);

// The installed layouts of a form are used when they are all in the statements folder; one missing, the drawn ones
// are written and used instead.
TEST(ModelesCerfaTVTS, InstallesOuDessines) {
  const std::string rep = (std::filesystem::temp_directory_path() / ("etats_tvts_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(rep);
  for (const std::string& m : ModelesCerfaTVTS(true)) EcrireModeleCerfaTVTS(m, rep);
  EXPECT_EQ(RepertoireModelesCerfaTVTS(true, rep), rep);
  const std::string dessines = RepertoireModelesCerfaTVTS(false, rep);
  EXPECT_NE(dessines, rep);
  EXPECT_TRUE(std::filesystem::exists(dessines + "/TVTS5-1.vre"));
  std::filesystem::remove(rep + "/TE5-1.vre");
  EXPECT_NE(RepertoireModelesCerfaTVTS(true, rep), rep);
  EXPECT_THROW(EcrireModeleCerfaTVTS("TVTS9-1", rep), Exception);
  std::filesystem::remove_all(rep);
}

}  // namespace
}  // namespace kel
