// The VAT return window offscreen, driven by keys and clicks: what it shows for the dossier and how its boxes
// follow one another, the period refused before anything is written, and a nil return generated, stored and
// its lock released, then the same month again answered by the regeneration warning.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAttente.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_AvertGenTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/F_SaisieHT.h"
#include "vat/returns/TravailDeclarationTVA.h"
#include "vat/qt/tests/ApercuTVATest.h"
#include "vat/qt/tests/PageDeclarationTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class FenetreChoixDateCerfaTVA : public TDossierOuvertTest {
protected:
  FenetreChoixDateCerfaTVA() {
    InstallerExecuteurModalQt();
    // A monthly CA3 dossier that may declare the paid-leave advance.
    Sql("UPDATE DOSSIER SET DOS_REG = \"AM\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "AM";
  }
  ~FenetreChoixDateCerfaTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    DataModuleBDDCommun().EnregDossier().DOS_REG_AU = FRegimeAU;
    test::RetirerFenetresQt();
  }
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const std::string FRegimeAU = DataModuleBDDCommun().EnregDossier().DOS_REG_AU;
  // One nil return of March through the window; true when it closed with OK.
  static bool GenererNeant(TFormChoixDateCerfaTVA& f, TMemTable* Table = nullptr) {
    test::QuandModal([&f](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, "032024");
      QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    return f.GenererCerfa(Table);
  }
  // A stored regular return of 2024.
  static void Declaration(int Mois) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, %d, FALSE, "
               "FALSE, %d)",
               Mois, Mois == 1 ? 1 : 0));
  }
  static std::string PremierMois() {
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExercice(), a, m, j);
    return Format("%.2d/%.4d", m, a);
  }
};

TEST_F(FenetreChoixDateCerfaTVA, OuvertureEtCasesLiees) {
  TFormChoixDateCerfaTVA f;
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Génération d'une déclaration");
  EXPECT_EQ(f.LabelCerfa->text().toStdString(), "Génération CA3 (Mensuelle)");
  // No return yet: the first month of the exercise.
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), PremierMois());
  EXPECT_TRUE(f.CheckBoxEditerEtatControle->isVisible());
  EXPECT_TRUE(f.CheckBoxEditerEtatControle->isChecked());
  EXPECT_TRUE(f.CheckBoxDetailEcr->isEnabled());
  EXPECT_FALSE(f.CheckBoxDetailEcr->isChecked());
  EXPECT_TRUE(f.CheckBoxGenerationDeclaNeant->isVisible());
  EXPECT_TRUE(f.CheckBoxGenAcompteCP->isVisible());

  // Without the statement, no entry detail.
  QTest::keyClick(f.CheckBoxDetailEcr, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxDetailEcr->isChecked());
  QTest::keyClick(f.CheckBoxEditerEtatControle, Qt::Key_Space);
  EXPECT_FALSE(f.CheckBoxDetailEcr->isChecked());
  EXPECT_FALSE(f.CheckBoxDetailEcr->isEnabled());
  QTest::keyClick(f.CheckBoxEditerEtatControle, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxDetailEcr->isEnabled());

  // The paid-leave advance only in June and July, and never beside a nil return.
  f.MaskEditDate->selectAll();
  QTest::keyClicks(f.MaskEditDate, "052024");
  EXPECT_FALSE(f.CheckBoxGenAcompteCP->isEnabled());
  f.MaskEditDate->selectAll();
  QTest::keyClicks(f.MaskEditDate, "062024");
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), "06/2024");
  ASSERT_TRUE(f.CheckBoxGenAcompteCP->isEnabled());
  QTest::keyClick(f.CheckBoxGenAcompteCP, Qt::Key_Space);
  EXPECT_FALSE(f.CheckBoxGenerationDeclaNeant->isEnabled());
  QTest::keyClick(f.CheckBoxGenAcompteCP, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxGenerationDeclaNeant->isEnabled());
  QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
  EXPECT_FALSE(f.CheckBoxGenAcompteCP->isEnabled());
  QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxGenAcompteCP->isEnabled());
  f.close();
}

TEST_F(FenetreChoixDateCerfaTVA, PeriodeRefusee) {
  TFormChoixDateCerfaTVA f;
  f.show();
  struct {
    const char* Saisie;
    bool Groupe;
    const char* Message;
  } cas[] = {{"132024", false, "La date indiquée est incorrecte !"},
             {"", false, "La date indiquée est incorrecte !"},
             {"011899", false, "La date indiquée est incorrecte !"},
             {"032011", true, "Attention, les déclarations de groupe sont disponibles à partir de 2012 !"}};
  for (const auto& c : cas) {
    Messages.clear();
    f.DeclGroupe = c.Groupe;
    f.MaskEditDate->selectAll();
    QTest::keyClick(f.MaskEditDate, Qt::Key_Delete);
    QTest::keyClicks(f.MaskEditDate, c.Saisie);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Saisie;
    EXPECT_TRUE(f.isVisible()) << c.Saisie;
  }
  // The single taxable person needs the group's perimeter first.
  Messages.clear();
  f.DeclGroupe = false;
  f.TypeAssujetti = TTypeTVAAssujetti::ttaUnique;
  f.MaskEditDate->setText("03/2024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"La génération de la déclaration assujetti unique nécessite au préalable de "
                                               "générer le formulaire du \"Périmètre AU\" !"});
  // A member whose previous member return is missing.
  Messages.clear();
  DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "M";
  f.TypeAssujetti = TTypeTVAAssujetti::ttaMembre;
  Declaration(1);
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Veuillez générer au préalable les déclarations précédentes !"});
  DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "";
  EXPECT_EQ(Lignes("SELECT CT_MOIS FROM CERFA_TVA"), std::vector<std::string>{"1"});
  f.close();
}

TEST_F(FenetreChoixDateCerfaTVA, CreditReporteDuRetourPrecedent) {
  Declaration(2);
  TMemTable table;
  for (const char* c : {"CT_ANNEE", "CT_MOIS", "CT_ASSUJETTI"}) table.FieldDefs().Add(c, ftInteger);
  table.FieldDefs().Add("A_REPORTER", ftCurrency);
  table.Open();
  TFormChoixDateCerfaTVA f;
  auto Generer = [&f, &table] { return GenererNeant(f, &table); };
  // February is not in the assistant's list: refused, nothing made.
  EXPECT_FALSE(Generer());
  EXPECT_EQ(Messages, std::vector<std::string>{"Déclaration 02/2024 non trouvée !"});
  EXPECT_EQ(Lignes("SELECT CT_MOIS FROM CERFA_TVA"), std::vector<std::string>{"2"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);

  table.Append();
  table.FieldByName("CT_ANNEE").SetAsInteger(2024);
  table.FieldByName("CT_MOIS").SetAsInteger(2);
  table.FieldByName("CT_ASSUJETTI").SetAsInteger(0);
  table.FieldByName("A_REPORTER").SetAsCurrency(Currency::DepuisDouble(150));
  table.Post();
  Messages.clear();
  EXPECT_TRUE(Generer());
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(f.Report, Currency::DepuisDouble(150));
  EXPECT_EQ(Lignes("SELECT CT_MOIS FROM CERFA_TVA ORDER BY CT_MOIS"), (std::vector<std::string>{"2", "3"}));
}

TEST_F(FenetreChoixDateCerfaTVA, ListeDErreursRefuseeRetireLaDeclaration) {
  // An entry of March not validated: a line of the list.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"VT\", 2024, 3)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
      "VALUES (1, 1, 1, 10, \"411000\", 100, 0, \"L\")");
  TFormChoixDateCerfaTVA f;
  for (int bouton : {mrCancel, mrOk}) {
    test::QuandModal([&f, bouton](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, "032024");
      QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
      test::QuandModal([bouton](QWidget* l) {
        auto* liste = qobject_cast<TFormErreursGen*>(l);
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(liste->ListBoxErreurs->count(), 1);
        EXPECT_EQ(liste->ListBoxErreurs->item(0)->text().toStdString(),
                  "ATTENTION ! Il existe des écritures non validées pour la période demandée !");
        QTest::mouseClick(bouton == mrOk ? liste->BitBtnContinuer : liste->BitBtnAnnuler, Qt::LeftButton);
      });
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    EXPECT_EQ(f.GenererCerfa(nullptr), bouton == mrOk);
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{bouton == mrOk ? "1" : "0"});
    EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
  }
}

TEST_F(FenetreChoixDateCerfaTVA, DeclarationANeantStockeePuisRegeneree) {
  TFormChoixDateCerfaTVA f;
  test::QuandModal([&f](QWidget* w) {
    ASSERT_EQ(w, &f);
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "032024");
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.GenererCerfa(nullptr));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Lignes("SELECT CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_ASSUJETTI, CT_REMB, CT_DOS_REG FROM CERFA_TVA"),
            std::vector<std::string>{"2024|3|False|0|N|AM"});
  EXPECT_EQ(f.CtCodeEnCours, StrToInt(Lignes("SELECT CT_CODE FROM CERFA_TVA").at(0)));
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);

  // The same month again: the warning answered "Modifier" keeps the one return, whose pages are then shown.
  std::string pages;
  test::QuandModal([&f, &pages](QWidget* w) {
    ASSERT_EQ(w, &f);
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "032024");
    test::QuandModal([&pages](QWidget* a) {
      auto* avert = qobject_cast<TFormAvertGenTVA*>(a);
      ASSERT_NE(avert, nullptr);
      test::QuandModal([&pages](QWidget* p) {
        pages = dynamic_cast<TFormPrev*>(p) != nullptr ? "aperçu" : p->metaObject()->className();
        p->close();
      });
      QTest::mouseClick(avert->BitBtnModifier, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.GenererCerfa(nullptr));
  EXPECT_EQ(pages, "aperçu");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{"1"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

// Under the EDI locking mode "2" a month with entries not validated is refused before anything is asked: the
// regeneration warning of the stored return comes only once the month may be generated and is locked.
TEST_F(FenetreChoixDateCerfaTVA, EcrituresNonValideesRefuseesAvantLAvertissement) {
  Declaration(3);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"VT\", 2024, 3)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
      "VALUES (1, 1, 1, 10, \"411000\", 100, 0, \"L\")");
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_BLOCAGE_EDI) VALUES (\"2\")");
  TFormChoixDateCerfaTVA f;
  std::vector<std::string> ouvertes;
  test::QuandModal([&f, &ouvertes](QWidget*) {
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "032024");
    test::QuandModal([&ouvertes](QWidget* w) {
      ouvertes.push_back(w->metaObject()->className());
      if (auto* avert = qobject_cast<TFormAvertGenTVA*>(w)) QTest::mouseClick(avert->BitBtnModifier, Qt::LeftButton);
      else w->close();
    });
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.GenererCerfa(nullptr));
  EXPECT_EQ(Messages, std::vector<std::string>{"GENERATION IMPOSSIBLE ! Il existe des écritures non validées pour la période "
                                               "demandée !"});
  EXPECT_TRUE(ouvertes.empty()) << ouvertes.front();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{"1"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

TEST_F(FenetreChoixDateCerfaTVA, AssujettiUniqueSousLeRegimeDuGroupe) {
  Sql("INSERT INTO RAU_CERFA_TVA (DOS_CODE, RCT_CODE, RCT_MILLESIME, RCT_TEXTE) VALUES (\"D1\", \"P1\", \"2024\", \"\")");
  DataModuleBDDCommun().EnregDossier().DOS_REG_AU = " RM ";
  TFormChoixDateCerfaTVA f;
  f.TypeAssujetti = TTypeTVAAssujetti::ttaUnique;
  ASSERT_TRUE(GenererNeant(f));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Lignes("SELECT CT_ASSUJETTI, CT_DOS_REG FROM CERFA_TVA"), std::vector<std::string>{"3|RM"});
  // Every other kind keeps the dossier's own regime.
  f.TypeAssujetti = TTypeTVAAssujetti::ttaNonConcerne;
  test::QuandModal([&f](QWidget*) {
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "042024");
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.GenererCerfa(nullptr));
  EXPECT_EQ(Lignes("SELECT CT_MOIS, CT_ASSUJETTI, CT_DOS_REG FROM CERFA_TVA ORDER BY CT_MOIS"),
            (std::vector<std::string>{"3|3|RM", "4|0|AM"}));
}

TEST_F(FenetreChoixDateCerfaTVA, AnnexeOffertePuisRetenue) {
  TFormChoixDateCerfaTVA f;
  struct {
    TTypeTVAAssujetti Genre;
    bool Groupe, Visible, Cochee, Active;
  } cas[] = {{TTypeTVAAssujetti::ttaNonConcerne, false, true, false, true},
             {TTypeTVAAssujetti::tta3310A, false, true, true, false},
             {TTypeTVAAssujetti::ttaNonConcerne, true, false, false, true},
             {TTypeTVAAssujetti::ttaMembre, false, false, false, true},
             {TTypeTVAAssujetti::ttaUnique, false, false, false, true}};
  for (const auto& c : cas) {
    f.TypeAssujetti = c.Genre;
    f.DeclGroupe = c.Groupe;
    f.show();
    EXPECT_EQ(f.CheckBoxAnnexe3310->isVisible(), c.Visible) << static_cast<int>(c.Genre) << c.Groupe;
    if (c.Visible) {
      EXPECT_EQ(f.CheckBoxAnnexe3310->isChecked(), c.Cochee) << static_cast<int>(c.Genre);
      EXPECT_EQ(f.CheckBoxAnnexe3310->isEnabled(), c.Active) << static_cast<int>(c.Genre);
    }
    f.hide();
  }
  // Ticked and OK: the option is kept even when the period is then refused, and offered ticked next time.
  f.TypeAssujetti = TTypeTVAAssujetti::ttaNonConcerne;
  f.DeclGroupe = false;
  f.show();
  QTest::keyClick(f.CheckBoxAnnexe3310, Qt::Key_Space);
  f.MaskEditDate->setText("13/2024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"La date indiquée est incorrecte !"});
  EXPECT_EQ(Lignes("SELECT PAR_ANNEXE_TVA FROM PARAMETRE_COMPTA"), std::vector<std::string>{"True"});
  f.hide();
  f.show();
  EXPECT_TRUE(f.CheckBoxAnnexe3310->isChecked());
  // Unticked, it is stored off again; a CA12 dossier is not offered the annex and leaves the option alone.
  QTest::keyClick(f.CheckBoxAnnexe3310, Qt::Key_Space);
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT PAR_ANNEXE_TVA FROM PARAMETRE_COMPTA"), std::vector<std::string>{"False"});
  f.hide();
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  f.show();
  EXPECT_FALSE(f.CheckBoxAnnexe3310->isVisible());
  f.close();
}

TEST_F(FenetreChoixDateCerfaTVA, AnciensCodesLignesDuCA12) {
  // An annual CA12 dossier: one code on the current line, three on former ones.
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  Sql("DELETE FROM TVA");
  for (const char* v : {"(\"A1\", 20, \"10\")", "(\"B2\", 5.5, \"05\")", "(\"C3\", 10, \"5B\")", "(\"D4\", 2.1, \"6B\")"})
    Sql(std::string("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA12_COL) VALUES ") + v);
  TFormChoixDateCerfaTVA f;
  f.show();
  struct {
    const char* Periode;
    std::string Message;
  } cas[] = {{"122020",
              "Veuillez ajuster le paramétrage des codes TVA.\r\nVous générez une déclaration avec d'anciens codes lignes pour "
              "les taux suivants : 5,5 10 2,1 \r\nEtes-vous sûr de vouloir continuer ?\r\n\r\n"
              "Code TVA : B2                   Code Ligne : 05     Nouveau code ligne : 10\r\n"
              "Code TVA : C3                   Code Ligne : 5B     Nouveau code ligne : 10\r\n"
              "Code TVA : D4                   Code Ligne : 6B     Nouveau code ligne : 10\r\n"},
             // "5B" is a current line of the later forms.
             {"122024",
              "Veuillez ajuster le paramétrage des codes TVA.\r\nVous générez une déclaration avec d'anciens codes lignes pour "
              "les taux suivants : 5,5 2,1 \r\nEtes-vous sûr de vouloir continuer ?\r\n\r\n"
              "Code TVA : B2                   Code Ligne : 05     Nouveau code ligne : 10\r\n"
              "Code TVA : D4                   Code Ligne : 6B     Nouveau code ligne : 10\r\n"}};
  for (const auto& c : cas) {
    Messages.clear();
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, c.Periode);
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    // Not answered Yes: nothing made, the window stays open.
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Periode;
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Lignes("SELECT CT_CODE FROM CERFA_TVA").empty());
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
  }
  // The CA12A form names its own new line.
  DataModuleBDDCommun().EnregDossier().DOS_REG = "AST";
  Sql("DELETE FROM TVA WHERE TVA_CODE <> \"D4\"");
  Messages.clear();
  f.MaskEditDate->selectAll();
  QTest::keyClicks(f.MaskEditDate, "122024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Code TVA : D4                   Code Ligne : 6B     Nouveau code ligne : 08\r\n"),
            std::string::npos)
      << Messages[0];
  f.close();
}

class PagesDeclarationTVA : public FenetreChoixDateCerfaTVA {
protected:
  PagesDeclarationTVA() {
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    ParametrageCommun().RepEtat = Chemin("etats");
    test::EcrirePageCA3(Chemin("etats/2024/3310CA31.vre"));
    test::EcrirePage3519(Chemin("etats/2024/3519R1.vre"));
  }
  ~PagesDeclarationTVA() override {
    ParametrageCommun().RepEtat = FRepEtat;
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  const std::string FRepEtat = ParametrageCommun().RepEtat;
  // The box of the filling window's page with that code.
  static TCRubrique* Boite(TCModification& Feuille, const std::string& Code) {
    for (int b = 1; b <= Feuille.FondDePage().NbComposants(); ++b) {
      TListeComposants& l = Feuille.FondDePage().LComposant(b)->ComposantsEnfants();
      for (int i = 1; i <= l.NbComposants(); ++i)
        if (auto* r = dynamic_cast<TCRubrique*>(l.LComposant(i)); r && r->Code() == Code) return r;
    }
    return nullptr;
  }
  static std::string TexteRegroup(const std::string& Ref) {
    const std::vector<std::string> l =
        Lignes("SELECT TEXTE & \"|\" & HT & \"|\" & TVA FROM TMP_REGROUP WHERE REF = \"" + Ref + "\"", "DB_TEMP");
    return l.empty() ? "absente" : l.front();
  }
  // A stored return of March.
  static std::string Stocker(double HT, double TVA) {
    Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG) VALUES (2024, 3, FALSE, "
        "FALSE, 0, \"AM\")");
    const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (%s, \"A1\", %.2f, 0)", code, HT));
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (%s, \"08\", 0, %.2f)", code, TVA));
    return code;
  }
  // A double click on the box of that code of the filling window, as the sheet shows it.
  static void DoubleClic(TFormModificationFDP& Feuille, const std::string& Code) {
    TCRubrique* r = Boite(Feuille, Code);
    ASSERT_NE(r, nullptr) << Code;
    QTest::mouseDClick(&Feuille.Feuille(), Qt::LeftButton, Qt::NoModifier, Feuille.RectAffiche(r->BoundsRect()).center());
  }
};

// A stored return of March reopened: its page previewed under its label, the base typed on the page's filling
// window written into TMP_REGROUP (the nil-return mark following), the layout's total carried, and what the
// page shows stored again with the return.
TEST_F(PagesDeclarationTVA, PageSaisieEtStockee) {
  Stocker(1234, 0);
  TFormChoixDateCerfaTVA f;
  std::vector<std::string> noms, vus;
  test::QuandModal([&](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    noms = apercu->NomEtats;
    vus.push_back("avant|" + TexteRegroup("A1") + "|" + TexteRegroup("NEANT"));
    TFormModificationFDP& feuille = f.ModificationFDP().Feuille();
    for (const char* saisie : {"0", "0", "1500", "700"}) {
      test::QuandModal([&, saisie](QWidget* m) {
        ASSERT_EQ(m, &feuille);
        TCRubrique* a1 = Boite(feuille, "HT;A1");
        ASSERT_NE(a1, nullptr);
        a1->SetEnChaine(saisie);
        a1->SetModifie(true);
        feuille.close();
      });
      apercu->Interaction();
      vus.push_back(std::string(saisie) + "|" + TexteRegroup("A1") + "|" + TexteRegroup("NEANT"));
    }
    apercu->close();
  });
  f.AfficherCERFA(2024, 3, false, "AM", 0);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  // The installed page first, the two others on their plain layouts.
  EXPECT_EQ(noms, (std::vector<std::string>{"Déclaration de CA3 (1) de 03/2024 - 3310CA31", "Déclaration de CA3 (2) de 03/2024 - 3310CA32",
                                            "Déclaration de CA3 (3) de 03/2024 - 3310CA33"}));
  // The mark reads every box as the page closes: the first time the total "T1" still holds the former base.
  EXPECT_EQ(vus, (std::vector<std::string>{"avant||1234.0|0.0||0.0|0.0", "0||0.0|0.0||0.0|0.0", "0||0.0|0.0|X|0.0|0.0",
                                           "1500||1500.0|0.0||0.0|0.0", "700||700.0|0.0||0.0|0.0"}));
  EXPECT_EQ(Lignes("SELECT LCT_REF, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA WHERE LCT_REF IN (\"A1\", \"T1\") ORDER BY LCT_REF"),
            (std::vector<std::string>{"A1|700|0", "T1|0|700"}));
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

// The stored return reopened only to be printed: a negative VAT asks first, No prints nothing and leaves the
// return unmarked; Yes prints the page (its boxes and its period read back from the PDF) and marks the return
// printed, not stored again.
TEST_F(PagesDeclarationTVA, ImpressionSeuleApresLaQuestionDesMontantsNegatifs) {
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG) VALUES (2024, 3, FALSE, "
      "FALSE, 0, \"AM\")");
  const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (" + code + ", \"A1\", 1234, 0)");
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (" + code + ", \"08\", 0, -87)");
  const std::string pdf = Chemin("cerfa.pdf");
  ObtenirImprimantePDF(nullptr)->DefinirNomFichier(pdf);
  ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  TFormChoixDateCerfaTVA f;
  f.Previsualisation().ChoixAutoImpression() = TChoixUtilImpression{cuiPDF};
  const std::string question = "Attention, ce document comporte des sommes négatives, êtes-vous sûr de vouloir continuer ?";
  reponses->Reponses = {mrNo};
  f.ImpressionAuto = true;
  f.AfficherCERFA(2024, 3, false, "AM", 0);
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{question});
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_EDITE = TRUE"), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.ImpressionAuto);

  reponses->Messages.clear();
  f.ImpressionAuto = true;
  f.AfficherCERFA(2024, 3, false, "AM", 0);
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{question});
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string texte = test::TextePDF(pdf);
  EXPECT_NE(texte.find("1234"), std::string::npos) << texte;
  EXPECT_NE(texte.find("-87"), std::string::npos) << texte;
  // The monthly period of March.
  EXPECT_NE(texte.find("01/03/2024"), std::string::npos) << texte;
  EXPECT_NE(texte.find("31/03/2024"), std::string::npos) << texte;
  EXPECT_EQ(Lignes("SELECT CT_CODE, CT_EDITE FROM CERFA_TVA"), std::vector<std::string>{code + "|True"});
  EXPECT_EQ(Lignes("SELECT LCT_REF, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA ORDER BY LCT_REF"),
            (std::vector<std::string>{"08|0|-87", "A1|1234|0"}));
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

// A double click on a box of the reopened return's page: an operation's base opens its bases by VAT code
// (collected side), a deductible VAT its deductible bases, both giving the box the window's total and neither
// offering the entries' detail; another VAT
// has no detail on a loaded return; a typed box opens nothing. Closing the page with a credit on line 26 and
// no refund request asks first: Yes keeps the page open, No closes it.
TEST_F(PagesDeclarationTVA, DoubleClicEtControleDeFermeture) {
  const std::string code = Stocker(1234, 0);
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (" + code + ", \"26\", 0, 500)");
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  TFormChoixDateCerfaTVA f;
  std::vector<std::string> fenetres, boites;
  bool resteOuverte = false;
  test::QuandModal([&](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    TFormModificationFDP& feuille = f.ModificationFDP().Feuille();
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      for (const char* boite : {"HT;B2", "TVA;20"}) {
        test::QuandModal([&](QWidget* s) {
          auto* saisie = qobject_cast<TFormSaisieHT*>(s);
          ASSERT_NE(saisie, nullptr) << s->metaObject()->className();
          // A loaded return has no entries behind its boxes.
          fenetres.push_back(saisie->windowTitle().toStdString() + "|" +
                             (saisie->ColDed == TColDed::cdCollectee ? "collectée" : "déductible") +
                             (saisie->BitBtnDetail->isEnabled() ? "|détail" : ""));
          QTest::mouseClick(saisie->BitBtnValider, Qt::LeftButton);
        });
        Boite(feuille, boite)->SetEnChaine("99");
        DoubleClic(feuille, boite);
        boites.push_back(Boite(feuille, boite)->EnChaine() + (Boite(feuille, boite)->Modifie() ? "|modifiée" : ""));
      }
      DoubleClic(feuille, "TVA;16");
      DoubleClic(feuille, "HT;A1");
      reponses->Reponses = {mrYes, mrNo};
      feuille.close();
      resteOuverte = feuille.isVisible();
      feuille.close();
    });
    apercu->Interaction();
    apercu->close();
  });
  f.AfficherCERFA(2024, 3, false, "AM", 0);
  EXPECT_EQ(fenetres, (std::vector<std::string>{"Saisie par code TVA (Ligne B2)|collectée", "Saisie par code TVA (Ligne 20)|déductible"}));
  EXPECT_EQ(boites, (std::vector<std::string>{"0|modifiée", "0|modifiée"}));
  EXPECT_TRUE(resteOuverte);
  const std::string question = "Le 3519 comporte un montant de remboursement différent de la ligne 26 du cerfa 3310CA3\r\nVoulez-vous "
                               "rectifier en utilisant le bouton \"Remboursement de TVA\" ligne 26 ?";
  EXPECT_EQ(reponses->Messages,
            (std::vector<std::string>{"Le détail n'est pas disponible en intéraction !", question, question}));
  EXPECT_EQ(f.RubriqueRemb, "TVA;26");
}

// The refund button of the page: the credit shown on line 26 becomes the amount of the refund request, whose
// page is then previewed; without a credit it is refused. Closing with a request that no longer matches line 26
// asks, No closes.
TEST_F(PagesDeclarationTVA, DemandeDeRemboursement) {
  const std::string code = Stocker(0, 0);
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (" + code + ", \"26\", 0, 500)");
  auto reponses = std::make_shared<test::TOperateurReponses>(mrNo);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  TFormChoixDateCerfaTVA f;
  std::vector<std::string> remboursements;
  bool fermee = false;
  test::QuandModal([&](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    TFormModificationFDP& feuille = f.ModificationFDP().Feuille();
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      const auto Cliquer = [&feuille] {
        QTest::mouseClick(&feuille.Feuille(), Qt::LeftButton, Qt::NoModifier, feuille.RectAffiche({260, 300, 400, 325}).center());
      };
      test::QuandModal([&](QWidget* r) {
        auto* demande = dynamic_cast<TFormPrev*>(r);
        ASSERT_NE(demande, nullptr) << r->metaObject()->className();
        remboursements.push_back(demande->NomEtats.at(0) + "|" + TexteRegroup("3519_DDRBST"));
        demande->close();
      });
      Cliquer();
      TCRubrique* credit = Boite(feuille, "TVA;26");
      ASSERT_NE(credit, nullptr);
      credit->SetEnChaine("");
      credit->SetModifie(true);
      Cliquer();
      feuille.close();
      fermee = !feuille.isVisible();
    });
    apercu->Interaction();
    apercu->close();
  });
  f.AfficherCERFA(2024, 3, false, "AM", 0);
  EXPECT_EQ(remboursements, std::vector<std::string>{"Demande de remboursement 3519 (1) de 03/2024||0.0|500.0"});
  EXPECT_TRUE(fermee);
  EXPECT_EQ(reponses->Messages,
            (std::vector<std::string>{"Le montant de la demande de remboursement n'est pas renseigné !",
                                      "Le 3519 comporte un montant de remboursement différent de la ligne 26 du cerfa 3310CA3\r\n"
                                      "Voulez-vous rectifier en utilisant le bouton \"Remboursement de TVA\" ligne 26 ?"}));
  EXPECT_EQ(Lignes("SELECT LCT_REF, LCT_TVA FROM LIGNE_CERFA_TVA WHERE LCT_REF IN (\"26\", \"3519_DDRBST\") ORDER BY LCT_REF"),
            (std::vector<std::string>{"26|0", "3519_DDRBST|500"}));
}

// A linked document's button runs its action with the year of the layouts: the return's when the file it names
// is in the statements folder's sub-folder of the year, else the year before.
TEST_F(PagesDeclarationTVA, DocumentLieDuBouton) {
  Stocker(0, 0);
  std::vector<std::string> actions;
  TFormChoixDateCerfaTVA::ExecuterActionChamp = [&actions](TModificationFDP&, const std::string& Action, int32_t Millesime) {
    actions.push_back(Action + "|" + std::to_string(Millesime));
  };
  struct TFin {
    ~TFin() { TFormChoixDateCerfaTVA::ExecuterActionChamp = nullptr; }
  } fin;
  TFormChoixDateCerfaTVA f;
  test::QuandModal([&](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    TFormModificationFDP& feuille = f.ModificationFDP().Feuille();
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      const auto Cliquer = [&feuille] {
        QTest::mouseClick(&feuille.Feuille(), Qt::LeftButton, Qt::NoModifier, feuille.RectAffiche({420, 300, 560, 325}).center());
      };
      Cliquer();
      Ecrire("etats/2024/notice.pdf", "%PDF");
      Cliquer();
      feuille.close();
    });
    apercu->Interaction();
    apercu->close();
  });
  f.AfficherCERFA(2024, 3, false, "AM", 0);
  const std::string action = "@LANCER($REPETATS\\$MILLESIME\\notice.pdf)";
  EXPECT_EQ(actions, (std::vector<std::string>{action + "|2023", action + "|2024"}));
}

// A flat-rate choice validated on the TIC annex sets its "FOP" box: 1 for "OUI" exactly, 0 otherwise ("oui"
// included); another box sets nothing.
TEST_F(PagesDeclarationTVA, ChoixForfaitaireTIC) {
  TFormChoixDateCerfaTVA f;
  TRegroupTVA::Creer();
  for (const char* r : {"TICPE2_N1_FOP", "TICPE3_N_FOP", "AUTRE_FOP"}) TRegroupTVA::AjouterSiAbsente(r);
  TRegroupTVA::EcrireTVA("TICPE3_N_FOP", Currency::DepuisEntier(1));
  const auto Valider = [&f](const std::string& Code, const std::string& Texte) {
    TCRubrique r;
    r.SetCode(Code);
    r.SetEnChaine(Texte);
    f.ModificationFDPTIC().Feuille().SurCaseValider(r, std::string());
  };
  Valider("TEXTE;TICPE2_N1_FOR", "OUI");
  Valider("TEXTE;TICPE3_N_FOR", "oui");
  Valider("TEXTE;AUTRE_FOR", "OUI");
  EXPECT_EQ(TexteRegroup("TICPE2_N1_FOP"), "|0.0|1.0");
  EXPECT_EQ(TexteRegroup("TICPE3_N_FOP"), "|0.0|0.0");
  EXPECT_EQ(TexteRegroup("AUTRE_FOP"), "|0.0|0.0");
}

// The pages of a return computed from a sale of March when no layout is installed in the statements folder:
// each page shown on its plain layout, on the program's stores.
class PagesSimplesTVA : public TDossierOuvertMagasinTest {
protected:
  PagesSimplesTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    InstallerExecuteurModalQt();
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // A monthly CA3 dossier.
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
    Sql("UPDATE DOSSIER SET DOS_REG = \"AM\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "AM";
    FRepEtat = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = Chemin("etats");
    std::filesystem::create_directories(Chemin("etats"));
    // A sale of 1000 at 20 %: its base on "A1", its VAT on "08", entered and validated in March.
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_CA3_DED) VALUES (\"N\", 20, "
        "\"445660\", \"445710\", \"08\", \"20\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
    Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"706000\", \"445710\", \"411000\")");
    for (const auto& [compte, tva, type, ca3] : {std::tuple{"706000", "\"N\"", "D", "A1"}, {"445710", "NULL", "", ""}, {"411000", "NULL", "", ""}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_CA3, CPT_COL, CPT_INTRA_COMM) VALUES (\"%s\", "
                 "\"Compte\", %s, \"%s\", \"%s\", FALSE, FALSE)",
                 compte, tva, type, ca3));
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_DATE_VAL) VALUES (1, \"VT\", 2024, 3, DATESERIAL(2024, 4, 1))");
    int ordre = 0;
    for (const auto& [compte, debit, credit] : {std::tuple{"411000", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}}) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB) VALUES (%d, 1, %d, 10, \"%s\", %d, %d, %d, %d, \"P1\", \"Vente\")",
                 ordre, ordre, compte, debit, credit, debit, credit));
    }
    TDataModuleBDDCompta& c = DataModuleBDDCompta();
    KELBdd::RafraichirTables({c.TableJOURNAL(), c.TableTVA(), c.TableCOMPTE()});
  }
  ~PagesSimplesTVA() override {
    if (Ouvert()) {
      DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
      ParametrageCommun().RepEtat = FRepEtat;
    }
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  std::string FRegime, FRepEtat;
  // The return of March computed through the window, Pages run on its preview; true when it closed with OK.
  bool Calculer(TFormChoixDateCerfaTVA& f, const std::function<void(TFormPrev&)>& Pages) {
    test::QuandModal([&](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, "032024");
      // No control statement to preview first.
      if (f.CheckBoxEditerEtatControle->isChecked()) QTest::keyClick(f.CheckBoxEditerEtatControle, Qt::Key_Space);
      test::QuandApercuTVA(Pages);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    return f.GenererCerfa(nullptr);
  }
  // The box of that code on the filling window's page.
  static TCRubrique* Boite(TCModification& Feuille, const std::string& Code) {
    TCChampDynamique* c = Feuille.ListeRubriques().Champ(Code);
    return dynamic_cast<TCRubrique*>(c);
  }
  // The box as the screen shows it.
  static QRect RectEcran(TFormModificationFDP& Feuille, TCRubrique& Boite) {
    const QRect r = Feuille.RectAffiche(Boite.BoundsRect());
    return {Feuille.Feuille().mapToGlobal(r.topLeft()), r.size()};
  }
  static void DoubleClic(TFormModificationFDP& Feuille, const std::string& Code) {
    TCRubrique* r = Boite(Feuille, Code);
    ASSERT_NE(r, nullptr) << Code;
    QTest::mouseDClick(&Feuille.Feuille(), Qt::LeftButton, Qt::NoModifier, Feuille.RectAffiche(r->BoundsRect()).center());
  }
};

// The pages previewed under their labels, printed from the preview and read back: on the first page the base of
// "A1" on its label's line, right of it; on the second the base and the VAT of "08" on theirs, the base first; the
// period on each. The return is stored with its boxes.
TEST_P(PagesSimplesTVA, ApercuEtImpressionSansModeleInstalle) {
  const std::string pdf = Chemin("cerfa.pdf");
  ObtenirImprimantePDF(nullptr)->DefinirNomFichier(pdf);
  ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
  TFormChoixDateCerfaTVA f;
  std::vector<std::string> noms;
  ASSERT_TRUE(Calculer(f, [&](TFormPrev& apercu) {
    noms = apercu.NomEtats;
    apercu.ChoixAutoImpression = TChoixUtilImpression{cuiPDF};
    apercu.ClicImprimer();
  })) << (Messages.empty() ? "" : Messages.front());
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(noms, (std::vector<std::string>{"Déclaration de CA3 (1) de 03/2024 - 3310CA31", "Déclaration de CA3 (2) de 03/2024 - 3310CA32",
                                            "Déclaration de CA3 (3) de 03/2024 - 3310CA33"}));
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  const auto Mot = [&mots](int Page, const std::string& Texte, double Apres = -1) -> const test::TMotPDF* {
    for (const test::TMotPDF& m : mots)
      if (m.Page == Page && m.Texte == Texte && m.X0 > Apres) return &m;
    return nullptr;
  };
  const auto MemeLigne = [](const test::TMotPDF& a, const test::TMotPDF& b) { return std::abs((a.Y0 + a.Y1) / 2 - (b.Y0 + b.Y1) / 2) < 2; };
  for (int page = 1; page <= 3; ++page) {
    const test::TMotPDF* titre = Mot(page, Format("3310CA3%d", page));
    ASSERT_NE(titre, nullptr) << page;
    EXPECT_LT(titre->Y0, 60) << page;
    const test::TMotPDF* debut = Mot(page, "01/03/2024");
    const test::TMotPDF* fin = Mot(page, "31/03/2024");
    ASSERT_TRUE(debut != nullptr && fin != nullptr) << page;
    EXPECT_TRUE(MemeLigne(*debut, *fin) && debut->X1 < fin->X0) << page;
  }
  // The amounts in the cents format, the thousands grouped: the last word of each is "000,00" or "200,00".
  const test::TMotPDF* a1 = Mot(1, "A1");
  ASSERT_NE(a1, nullptr);
  const test::TMotPDF* baseA1 = Mot(1, "000,00", a1->X1);
  ASSERT_NE(baseA1, nullptr);
  EXPECT_TRUE(MemeLigne(*a1, *baseA1));
  EXPECT_GT(baseA1->X0, 400);
  const test::TMotPDF* l08 = Mot(2, "08");
  ASSERT_NE(l08, nullptr);
  const test::TMotPDF* base08 = Mot(2, "000,00", l08->X1);
  const test::TMotPDF* tva08 = Mot(2, "200,00", l08->X1);
  ASSERT_TRUE(base08 != nullptr && tva08 != nullptr);
  EXPECT_TRUE(MemeLigne(*l08, *base08) && MemeLigne(*l08, *tva08));
  EXPECT_LT(base08->X1, tva08->X0);
  // No other amount on the pages of a single sale.
  for (const test::TMotPDF& m : mots)
    if (m.Texte.find(",00") != std::string::npos) EXPECT_TRUE(&m == baseA1 || &m == base08 || &m == tva08) << m.Page << " " << m.Texte;
  EXPECT_EQ(Lignes("SELECT LCT_REF, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA WHERE LCT_HT <> 0 OR LCT_TVA <> 0 ORDER BY LCT_REF"),
            (std::vector<std::string>{"08|1000|200", "A1|1000|0"}));
  EXPECT_EQ(Lignes("SELECT CT_EDITE FROM CERFA_TVA"), std::vector<std::string>{"True"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

// On the plain pages of the computed return: a double click on the VAT of "08" opens its entry detail (the
// sale's lines); on the base of "A1" the bases window, placed beside the box, whose total the box takes. The
// placement's other branches: right of the box when the window fits there, ending at the box's bottom when it
// would pass the screen's bottom. The VAT computed again from the new base under its wait window.
TEST_P(PagesSimplesTVA, DetailEtBasesPlaceesACoteDeLaCase) {
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notes(attentes);
  TFormChoixDateCerfaTVA f;
  std::vector<std::string> detail;
  QRect boiteA1, fenetre;
  std::string totalA1;
  ASSERT_TRUE(Calculer(f, [&](TFormPrev& apercu) {
    TFormModificationFDP& feuille = f.ModificationFDP().Feuille();
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      TCRubrique* a1 = Boite(feuille, "HT;A1");
      ASSERT_NE(a1, nullptr);
      test::QuandModal([&](QWidget* s) {
        auto* saisie = qobject_cast<TFormSaisieHT*>(s);
        ASSERT_NE(saisie, nullptr) << s->metaObject()->className();
        // Where the box is on the screen while the window is open.
        boiteA1 = RectEcran(feuille, *a1);
        fenetre = saisie->frameGeometry();
        EXPECT_TRUE(saisie->BitBtnDetail->isEnabled());
        QTest::mouseClick(saisie->BitBtnValider, Qt::LeftButton);
      });
      DoubleClic(feuille, "HT;A1");
      totalA1 = a1->EnChaine() + (a1->Modifie() ? "|modifiée" : "");
      // The other branches of the placement, for windows of other sizes.
      const QRect ici = RectEcran(feuille, *a1);
      const QRect ecran = feuille.Feuille().screen()->geometry();
      EXPECT_EQ(TFormChoixDateCerfaTVA::PositionACoteDeLaCase(feuille, *a1, {20, 20}), QPoint(ici.right() + 5, ici.top() + 16));
      const QSize haute(20, ecran.height() - 4);
      EXPECT_EQ(TFormChoixDateCerfaTVA::PositionACoteDeLaCase(feuille, *a1, haute),
                QPoint(ici.right() + 5, ici.bottom() + 1 - haute.height() + 16));
      feuille.close();
    });
    apercu.Interaction();
    ASSERT_TRUE(apercu.SelectionnerEtat(1, true));
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      test::QuandModal([&](QWidget* d) {
        auto* fiche = qobject_cast<TFormDetailEcrTVA*>(d);
        ASSERT_NE(fiche, nullptr) << d->metaObject()->className();
        detail.push_back(fiche->windowTitle().toStdString());
        QAbstractItemModel* modele = fiche->GrilleA->model();
        for (int l = 0; l < modele->rowCount(); ++l)
          detail.push_back(Trim(modele->index(l, 2).data().toString().toStdString()));
        QTest::mouseClick(fiche->BitBtnFermer, Qt::LeftButton);
      });
      DoubleClic(feuille, "TVA;08");
      feuille.close();
    });
    apercu.Interaction();
  }));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(totalA1, "1000|modifiée");
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez... / Recherche des montants HT et calcul des TVA...",
                                                "Patientez / Décompte TVA à payer en cours...",
                                                "Patientez... / Enregistrement de la déclaration..."}));
  // The VAT of "08" is detailed by the sale's line whose VAT it collects.
  EXPECT_EQ(detail, (std::vector<std::string>{"Détail des écritures pour \"08\"", "706000"}));
  // The bases window beside the box: 16 below its top, or ending 16 below its bottom when the screen is too short;
  // right of it, or left of it when the screen is too narrow, never off the screen's left edge.
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  ASSERT_FALSE(fenetre.isEmpty());
  if (boiteA1.top() + 16 + fenetre.height() <= ecran.bottom() + 1)
    EXPECT_EQ(fenetre.top(), boiteA1.top() + 16);
  else
    EXPECT_EQ(fenetre.bottom() + 1, boiteA1.bottom() + 1 + 16);
  if (boiteA1.right() + 5 + fenetre.width() <= ecran.right() + 1)
    EXPECT_EQ(fenetre.left(), boiteA1.right() + 5);
  else
    EXPECT_EQ(fenetre.left(), std::max(0, boiteA1.left() - fenetre.width() - 4));
}

// The long steps of a return under their wait windows: the return of March reads the books, then is stored; reopened
// to be previewed, it is loaded, and not stored again.
TEST_P(PagesSimplesTVA, AttentesDuCalculDuChargementEtDeLEnregistrement) {
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notes(attentes);
  TFormChoixDateCerfaTVA f;
  ASSERT_TRUE(Calculer(f, [](TFormPrev&) {})) << (Messages.empty() ? "" : Messages.front());
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez... / Recherche des montants HT et calcul des TVA...",
                                                "Patientez... / Enregistrement de la déclaration..."}));
  EXPECT_EQ(Lignes("SELECT LCT_REF, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA WHERE LCT_HT <> 0 OR LCT_TVA <> 0 ORDER BY LCT_REF"),
            (std::vector<std::string>{"08|1000|200", "A1|1000|0"}));

  attentes.clear();
  bool apercu = false;
  test::QuandModal([&apercu](QWidget* w) {
    apercu = dynamic_cast<TFormPrev*>(w) != nullptr;
    w->close();
  });
  f.PrevisualisationAuto = true;
  f.AfficherCERFA(2024, 3, false, "AM", 0);
  EXPECT_TRUE(apercu);
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez... / Chargement de la déclaration..."});
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

// The single taxable person's return reads no books: the members' returns are gathered under their wait window.
TEST_P(PagesSimplesTVA, AttenteDesDeclarationsDesMembres) {
  Sql("INSERT INTO RAU_CERFA_TVA (DOS_CODE, RCT_CODE, RCT_MILLESIME, RCT_TEXTE) VALUES (\"D1\", \"P1\", \"2024\", \"\")");
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notes(attentes);
  TFormChoixDateCerfaTVA f;
  f.TypeAssujetti = TTypeTVAAssujetti::ttaUnique;
  ASSERT_TRUE(Calculer(f, [](TFormPrev&) {})) << (Messages.empty() ? "" : Messages.front());
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...",
                                                "Patientez... / Enregistrement de la déclaration..."}));
  EXPECT_EQ(Lignes("SELECT CT_ASSUJETTI FROM CERFA_TVA"), std::vector<std::string>{"3"});
}

// The same run under the program's own wait window: each wait opens and closes by itself around its step, the pages
// come after, and the return is stored.
TEST_P(PagesSimplesTVA, AttentesSurLaFenetreDuProgramme) {
  InstallerFormAttenteQt();
  TFormChoixDateCerfaTVA f;
  std::vector<std::string> vues;
  // The pages' preview closed once it comes; a wait window met first is let be.
  std::function<void()> FermerApercu = [&vues, &FermerApercu] {
    test::QuandModal([&vues, &FermerApercu](QWidget* w) {
      if (w->inherits("kel::TFormAttente")) return FermerApercu();
      vues.push_back(dynamic_cast<TFormPrev*>(w) != nullptr ? "aperçu" : w->metaObject()->className());
      w->close();
    });
  };
  test::QuandModal([&f, &FermerApercu](QWidget*) {
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "032024");
    if (f.CheckBoxEditerEtatControle->isChecked()) QTest::keyClick(f.CheckBoxEditerEtatControle, Qt::Key_Space);
    FermerApercu();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  ASSERT_TRUE(f.GenererCerfa(nullptr)) << (Messages.empty() ? "" : Messages.front());
  EXPECT_EQ(vues, std::vector<std::string>{"aperçu"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Lignes("SELECT LCT_REF, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA WHERE LCT_HT <> 0 OR LCT_TVA <> 0 ORDER BY LCT_REF"),
            (std::vector<std::string>{"08|1000|200", "A1|1000|0"}));
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

KEL_INSTANCIER_MAGASINS(PagesSimplesTVA);

}  // namespace
}  // namespace kel
