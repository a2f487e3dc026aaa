// The form 2033-B window offscreen over a real dossier with its real engine (computed lines given by groupings of
// constant formulas, the dossier having no balances): the totals and the result, a sum to verify counted that
// blocks neither the computation (its reduced-rate screen on 352, 360 and 370) nor the print, the detail entry of
// a line whose total equals the computed one kept as entered; the line screens 330, 350 and 342 with amounts typed by QTest keys and what they store (detail
// file, extra-accounting values, regime marks); the detail print read back with pdftotext.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <regex>

#include "data/KELBdd.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/qt/tests/AttenteEditionTest.h"
#include "yearend/corporatetax/qt/tests/NoticeTest.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2033BTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/tests/PageCerfaTest.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille2033B.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie342.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2033B.h"
#include "yearend/corporatetax/qt/F_ISTauxReduitCadre_II_et_III.h"
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

namespace kel {
namespace {

class ReintegDeduc2033B : public TFormulaire2033BTest {
protected:
  ReintegDeduc2033B() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2033BTest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
    for (const char* c : {"316A", "316C", "316E", "316F", "316O", "316S", "316P", "316K", "316T", "3131", "65C3", "65C391",
                          "65C381", "65C31", "65C331", "65C371", "65C341", "65C36", "65C351", "65C361"})
      Regroupement(c, "0");
  }
  ~ReintegDeduc2033B() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // A computed line: its grouping made again with a constant formula.
  static void Constante(const std::string& RegCode, const std::string& Formule) {
    Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = " + L(RegCode), "DB_C_PLAQVR");
    Regroupement(RegCode, Formule);
  }
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  // Typed into a screen made active first, so that its edit gets its focus events (leaving it runs its rules).
  static void Taper(QWidget& F, const char* Nom, const char* Texte) {
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
    auto* e = F.findChild<TEditMonnaie*>(Nom);
    ASSERT_NE(e, nullptr) << Nom;
    e->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([e] { return e->hasFocus(); }));
    e->selectAll();
    if (*Texte == '\0')
      QTest::keyClick(e, Qt::Key_Backspace);
    else
      QTest::keyClicks(e, Texte);
    F.findChild<QPushButton*>("BitBtnFermer")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([e] { return !e->hasFocus(); }));
  }
  static Currency Montant(QWidget& F, const char* Nom) {
    auto* e = F.findChild<TEditMonnaie*>(Nom);
    return e == nullptr ? Currency::DepuisEntier(-1) : e->Montant();
  }
  static QColor Fond(QWidget& F, const char* Nom) { return F.findChild<TEditMonnaie*>(Nom)->palette().color(QPalette::Base); }
  static V EC(const std::string& Code, const char* Colonne = "EC_V0") {
    return Lignes(std::string("SELECT ") + Colonne + " FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = " + L(Code));
  }
  static void Cliquer(QWidget& F, const char* Nom) {
    auto* b = F.findChild<QPushButton*>(Nom);
    ASSERT_NE(b, nullptr) << Nom;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  std::string Texte(TFormEditionDetailISFeuille2033B& E) {
    const std::string pdf = Chemin("detail_is_2033b.pdf");
    ExporterQuickRepPDF(E.Rapport(), pdf);
    return test::TextePDF(pdf);
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(ReintegDeduc2033B, TotauxSommesAVerifierEtEdition) {
  ASSERT_TRUE(Ouvert());
  Constante("BENEFICE", "8000");
  Constante("RS780", "200");
  Constante("RS360", "1000");
  Saisi("RS316", "500");
  Saisi("BIC_2058A_RA", "100");  // no line behind it: a sum to verify
  Regroupement("BIC_2058A_RB", "0");  // the leased-rent panel of its detail entry
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  EXPECT_EQ(f.windowTitle().toStdString(), "Réintégration - Déduction 2033-B au 31/12/2024");
  // The tax-credit forms: 2066 and 2039SD gone under the taxation letter "R".
  QAction* report = f.PopupMenuEdition->findChild<QAction*>("MenuItemReport2039SD");
  ASSERT_NE(report, nullptr);
  const char imposition = DataModuleBDDCommun().EnregDossier().DOS_IMP;
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  ActualiserMenuCreditsIS(*f.PopupMenuEdition);
  EXPECT_FALSE(report->isVisible());
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  ActualiserMenuCreditsIS(*f.PopupMenuEdition);
  EXPECT_TRUE(report->isVisible());
  DataModuleBDDCommun().EnregDossier().DOS_IMP = imposition;
  EXPECT_EQ(Reponses->Messages, V{"Pensez à vérifier 1 somme(s) !"});
  EXPECT_EQ(f.LabelSais("251")->palette().color(QPalette::Window), CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR")));
  // 316 rebuilt from its groupings (nothing) differs from 500: red, not counted.
  EXPECT_EQ(f.LabelSais("316")->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(f.LabelSais("316")->isVisible());
  EXPECT_FALSE(f.LabelCalc("316")->isVisible());
  EXPECT_EQ(f.LabelCalc("352")->Montant(), Currency::DepuisEntier(8800));
  EXPECT_EQ(f.LabelCalc("354")->Montant(), Currency());
  EXPECT_EQ(f.LabelCalc("370")->Montant(), Currency::DepuisEntier(7800));
  EXPECT_FALSE(f.findChild<QPushButton*>("BitBtn356")->isVisible());
  EXPECT_FALSE(f.findChild<QLabel*>("LabelAide330")->toolTip().isEmpty());
  // Lines 330 and 350 name what they hold; the hint of 356 starts with the carry-back's rule only for a member.
  EXPECT_EQ(f.findChild<QLabel*>("LabelLib350")->text().toStdString(),
            "Divers*, dont :\n- Déduction exceptionnelle (article 39 decies)\n- Créance due au report en arrière du déficit*");
  EXPECT_EQ(f.findChild<QLabel*>("LabelLib330")->text().toStdString().find("- Intérêt excédentaires des cptes-cts d'associés"), 16U);
  EXPECT_EQ(f.findChild<QLabel*>("LabelAide356")->toolTip().toStdString().rfind("Cette cellule 356", 0), 0U);

  // The print is not refused: its table filled behind the wait window, one step a line, its preview opens on
  // the rows of the form (the preview prepares them behind its own wait window, the second).
  bool apercu = false;
  test::QuandModalDe<TFormPrevisuGen>([&apercu](TFormPrevisuGen& P) {
    apercu = true;
    P.close();
  });
  {
    test::TAttenteEditionIS attente;
    f.MenuItemEditionResultatFiscal->trigger();
    EXPECT_EQ(attente.Executions, 2);
    EXPECT_EQ(attente.Titre + "|" + attente.Texte, "Patientez|Traitement en cours...");
    EXPECT_EQ(attente.Maximum, 19);
    EXPECT_EQ(attente.Position, 19);
  }
  EXPECT_TRUE(apercu);
  EXPECT_EQ(Lignes("SELECT IS_REF, MT_SAISIE FROM TMP_ED_IS_2033 WHERE IS_REF = '251'", "DB_TEMP"), V{"251|100"});
  // Nor is the computation: its window on 370 and this form's groupings, then the lines loaded again (the
  // warning again).
  for (const char* c : {"58ISIIG", "58ISIIH", "58ISIII", "58ISIIJ", "58ISIIK", "65C14", "65C11", "65C12", "65T28"}) Regroupement(c, "0");
  std::string calcul;
  test::QuandModalDe<TFormISCalcul_IS>([&calcul](TFormISCalcul_IS& C) {
    calcul = std::to_string(C.FMontantXN.PartieEntiere()) + " " + C.TableTMP_REGROUP_IS;
    C.close();
  });
  QTest::mouseClick(f.BitBtnCalculIS, Qt::LeftButton);
  EXPECT_EQ(calcul, "7800 TMP_REGROUP_IS_2033B");
  EXPECT_EQ(Reponses->Messages, (V{"Pensez à vérifier 1 somme(s) !", "Pensez à vérifier 1 somme(s) !"}));
  // Line 251's detail entered: its amount takes its own colour again, no longer "ROUGE_VR".
  test::QuandModalDe<TFormISEcranSaisie>([](TFormISEcranSaisie& E) {
    E.AjouterLigne();
    TLigneDetailIS l = E.Saisie.Lignes().back();
    l.Intitule = "Loyers";
    l.MtSaisie = Currency::DepuisEntier(100);
    E.Saisie.EcrireLigne(l);
    E.close();
  });
  Cliquer(f, "BitBtn251");
  TLabelMonnaie temoin;
  temoin.SetMontant(Currency::DepuisEntier(100));
  ColorerLabelMonnaie(temoin);
  EXPECT_EQ(f.LabelSais("251")->palette().color(QPalette::Window), temoin.palette().color(QPalette::Window));
  f.close();
}

// Without the form year's choice the window loses the panel's height; scrolled down to line 360, its page
// previewed (no layout here: the preview says so), the loading that follows shows the first lines again.
TEST_P(ReintegDeduc2033B, SansMillesimeEtRetourEnHaut) {
  ASSERT_TRUE(Ouvert());
  TFormISReintegDeduc2033B f;
  f.resize(700, 500);
  Ouvrir(f);
  ASSERT_TRUE(f.PanelChangementMillesime->isHidden());
  const int sans = f.sizeHint().height();
  f.PanelChangementMillesime->show();
  const int avec = f.sizeHint().height();
  f.PanelChangementMillesime->hide();
  ASSERT_GT(avec, sans);
  EXPECT_EQ(f.height(), 500 - (avec - sans));

  f.resize(700, 250);
  auto* defilement = f.findChild<QScrollArea*>();
  ASSERT_NE(defilement, nullptr);
  QScrollBar* barre = defilement->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([barre] { return barre->maximum() > 0; }));
  barre->setValue(barre->maximum());
  const size_t messages = Reponses->Messages.size();
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtn360"), Qt::LeftButton);
  EXPECT_GT(Reponses->Messages.size(), messages);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(barre->value(), 0);
  f.close();
}

// "Calcul IS" hands the reduced-rate screen lines 352 and 360 as its lines a and c and 370 as the profit after
// deficits: line i takes the profit, line l what is left of a - c (here nothing). 360 without its grouping: 0.
TEST_P(ReintegDeduc2033B, CalculISMontantsDuTauxReduit) {
  ASSERT_TRUE(Ouvert());
  Constante("BENEFICE", "8000");
  Constante("RS780", "200");
  Saisi("RS316", "500");
  for (const char* c : {"58ISIIG", "58ISIIH", "58ISIII", "58ISIIJ", "58ISIIK", "65C14", "65C11", "65C12", "65T28"}) Regroupement(c, "0");
  struct Cas {
    const char* Ligne360;  // nullptr: the booklet without its grouping
    int64_t A, C, Benefice, LigneI;
  };
  for (const Cas& c : {Cas{nullptr, 8700, 0, 8700, 8700}, Cas{"1000", 8700, 1000, 7700, 7700}}) {
    SCOPED_TRACE(c.Ligne360 ? c.Ligne360 : "360 missing");
    Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = 'RS360'", "DB_C_PLAQVR");
    if (c.Ligne360) Regroupement("RS360", c.Ligne360);
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    TFormISReintegDeduc2033B f;
    Ouvrir(f);
    ASSERT_EQ(f.LabelCalc("352")->Montant(), Currency::DepuisEntier(8700));
    ASSERT_EQ(f.LabelCalc("370")->Montant(), Currency::DepuisEntier(c.Benefice));
    // Under the 15 % option, a result that moved opens the reduced-rate screen with the computation.
    ASSERT_TRUE(f.CheckBoxCALC_TAUX_REDUIT_15->isVisible());
    QTest::mouseClick(f.CheckBoxCALC_TAUX_REDUIT_15, Qt::LeftButton);
    ASSERT_TRUE(f.CheckBoxCALC_TAUX_REDUIT_15->isChecked());
    Currency a = Currency::DepuisEntier(-1), cc = a, benefice = a, i = a, l = a;
    test::QuandModalDe<TFormISTauxReduitCadre_II_et_III>([&](TFormISTauxReduitCadre_II_et_III& T) {
      a = T.MontantA;
      cc = T.MontantC;
      benefice = T.MontantBeneficeApresImput;
      i = T.EditMonnaieI->Montant();
      l = T.LabelMonnaie11->Montant();
      QTest::mouseClick(T.findChild<QPushButton*>("BitBtnFermer"), Qt::LeftButton);
    });
    test::QuandModalDe<TFormISCalcul_IS>([](TFormISCalcul_IS& C) { C.close(); });
    QTest::mouseClick(f.BitBtnCalculIS, Qt::LeftButton);
    EXPECT_EQ(a, Currency::DepuisEntier(c.A));
    EXPECT_EQ(cc, Currency::DepuisEntier(c.C));
    EXPECT_EQ(benefice, Currency::DepuisEntier(c.Benefice));
    EXPECT_EQ(i, Currency::DepuisEntier(c.LigneI));
    EXPECT_EQ(l, Currency());
    f.close();
  }
}

// The detail entry of line 324 closed with a line of 0, equal to the computed total: shown as entered all the same.
TEST_P(ReintegDeduc2033B, DetailEgalAuCalculReste) {
  ASSERT_TRUE(Ouvert());
  Constante("BENEFICE", "1000");
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  bool vu = false;
  test::QuandModalDe<TFormISEcranSaisie>([&vu](TFormISEcranSaisie& E) {
    vu = true;
    EXPECT_EQ(E.Saisie.Ref, "324");
    EXPECT_EQ(E.Saisie.Etat, "2033-B");
    E.AjouterLigne();
    TLigneDetailIS l = E.Saisie.Lignes().back();
    l.Intitule = "Taxe";
    l.MtSaisie = Currency();
    E.Saisie.EcrireLigne(l);
    E.close();
  });
  Cliquer(f, "BitBtn324");
  EXPECT_TRUE(vu);
  EXPECT_EQ(f.LabelSais("324")->Montant(), Currency());
  EXPECT_TRUE(f.LabelSais("324")->isVisible());
  EXPECT_EQ(Lignes("SELECT IS_ETAT, IS_LIB FROM IMPOT_SOCIETE WHERE IS_REF = '324'", "DB_D_REVISION"), V{"2033-B|Taxe"});
  f.close();
}

// Line 251's detail entry shows the leased-rent panel as line 249, with the stored amount; the amount typed by
// keys is written back on closing.
TEST_P(ReintegDeduc2033B, PanneauLoyers249) {
  ASSERT_TRUE(Ouvert());
  Regroupement("BIC_2058A_RB", "0");
  Saisi("BIC_2058A_RB", "75");
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  bool vu = false;
  test::QuandModalDe<TFormISEcranSaisie>([&vu](TFormISEcranSaisie& E) {
    vu = true;
    EXPECT_TRUE(E.Panel249_RB->isVisible());
    EXPECT_EQ(E.LabelCode249_RB->text().toStdString(), "249");
    EXPECT_EQ(E.Label249_RB->text(), QString::fromUtf8("Part de loyers dispensés de réintégration"));
    EXPECT_EQ(E.EditMonnaie249_RB->Montant(), Currency::DepuisEntier(75));
    Taper(E, "EditMonnaie249_RB", "120");
    // Enter moves on from the amount, pressing no button: the screen stays open, no line is added.
    E.EditMonnaie249_RB->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&E] { return E.EditMonnaie249_RB->hasFocus(); }));
    const int lignes = E.DBGridISDetail->rowCount();
    QTest::keyClick(E.EditMonnaie249_RB, Qt::Key_Return);
    EXPECT_TRUE(E.isVisible());
    EXPECT_FALSE(E.EditMonnaie249_RB->hasFocus());
    EXPECT_EQ(E.DBGridISDetail->rowCount(), lignes);
    E.close();
    EXPECT_FALSE(E.Saisie.PanelLoyers());
  });
  Cliquer(f, "BitBtn251");
  EXPECT_TRUE(vu);
  EXPECT_EQ(EC("BIC_2058A_RB"), V{"120"});
  // Another line: no panel, and the amount left alone.
  test::QuandModalDe<TFormISEcranSaisie>([](TFormISEcranSaisie& E) {
    EXPECT_FALSE(E.Panel249_RB->isVisible());
    E.close();
  });
  Cliquer(f, "BitBtn324");
  EXPECT_EQ(EC("BIC_2058A_RB"), V{"120"});
  f.close();
}

TEST_P(ReintegDeduc2033B, Notice) {
  ASSERT_TRUE(Ouvert());
  test::TNoticesEnregistrees notices(Chemin("etats"));
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  const std::string notice = Chemin("etats") + "/" + MillesimeCerfaIS() + "/Notice2033.PDF";
  test::TNoticesEnregistrees::Ecrire(notice);
  Cliquer(f, "XPBitBtnNotice");
  EXPECT_EQ(notices.Documents(), V{notice});
  f.close();
}

// A member inside the fiscal integration is told first, beside 356, that the carry-back is the group's.
TEST_P(ReintegDeduc2033B, AideDe356PourUnMembre) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'F';
  DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
  const std::string aide = f.findChild<QLabel*>("LabelAide356")->toolTip().toStdString();
  EXPECT_EQ(aide.rfind("Dossier en intégration fiscale \"Fille\" : ", 0), 0U) << aide;
  EXPECT_NE(aide.find("\r\n\r\nCette cellule 356"), std::string::npos);
  f.close();
}

TEST_P(ReintegDeduc2033B, Ecran330) {
  ASSERT_TRUE(Ouvert());
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  test::QuandModalDe<TFormISEcranSaisie330>([](TFormISEcranSaisie330& E) {
    EXPECT_EQ(E.windowTitle().toStdString(), "Ecran de saisie 330");
    // Its engine balances converted periods on the rounding-difference accounts.
    ASSERT_NE(E.GenerationES().CreationTableBalArc(), nullptr);
    EXPECT_TRUE(E.GenerationES().CreationTableBalArc()->Equilibrer);
    EXPECT_FALSE(E.Edit("996")->isVisible());
    Taper(E, "EditMonnaie247", "400");
    EXPECT_EQ(LireDetail(NomDetail2033B330), (V{Entete("330"), "247-Intérêts excédentaires;400"}));
    EXPECT_EQ(E.LabelMonnaieLigne->Montant(), Currency::DepuisEntier(400));
    EXPECT_EQ(Fond(E, "EditMonnaie247"), QColor(Qt::yellow));
    Taper(E, "EditMonnaie248", "50");
    EXPECT_EQ(E.LabelMonnaieLigne->Montant(), Currency::DepuisEntier(450));
    Taper(E, "EditMonnaie247", "");
    EXPECT_EQ(LireDetail(NomDetail2033B330), (V{Entete("330"), "248-Ecart de valeurs liquidatives;50"}));
    EXPECT_EQ(E.LabelMonnaieLigne->Montant(), Currency::DepuisEntier(50));
    EXPECT_EQ(Fond(E, "EditMonnaie247"), CouleurQt(12571565));
    // No editor window in this program: a message, nothing written.
    Cliquer(E, "XPBitBtn330");
    E.close();
  });
  Cliquer(f, "BitBtn330");
  EXPECT_EQ(Reponses->Messages, V{"La modification détaillée n'est pas disponible !"});
  EXPECT_EQ(EC("BIC_2058A_XR"), V{"50"});
  EXPECT_EQ(EC("BIC_2058A_SU"), V{""});
  // The 330 amount of the window (its file reconciled at opening, 0) stored back.
  EXPECT_EQ(EC("RS330"), V{"0"});
  f.close();
}

TEST_P(ReintegDeduc2033B, Ecran350) {
  ASSERT_TRUE(Ouvert());
  Constante("BIC_2058A_ZI", "2500");
  Constante("RS350", "R[BIC_2058A_ZI]");
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  // The receivable computed is offered in white; an unchanged close stores no override.
  test::QuandModalDe<TFormISEcranSaisie350>([](TFormISEcranSaisie350& E) {
    EXPECT_EQ(Montant(E, "EditMonnaie346"), Currency::DepuisEntier(2500));
    EXPECT_EQ(Fond(E, "EditMonnaie346"), QColor(Qt::white));
    EXPECT_FALSE(E.Edit("995")->isVisible());
    Taper(E, "EditMonnaie643", "120");
    EXPECT_EQ(LireDetail(NomDetail2033B350),
              (V{Entete("350"), "AUT-Déductions diverses;2500", "643-Déduction exceptionnelle article 39 decies A;120"}));
    // 655 has no standard line: the file stays.
    Taper(E, "EditMonnaie655", "30");
    EXPECT_EQ(LireDetail(NomDetail2033B350).size(), 3u);
    E.close();
  });
  Cliquer(f, "BitBtn350");
  EXPECT_EQ(EC("BIC_2058A_ZI"), V{""});
  EXPECT_EQ(EC("BIC_2058A_YA"), V{"120"});
  EXPECT_EQ(EC("BIC_2058A_X9"), V{"30"});
  // Typed 3 000 over the computed 2 500: stored, yellow.
  test::QuandModalDe<TFormISEcranSaisie350>([](TFormISEcranSaisie350& E) {
    Taper(E, "EditMonnaie346", "3000");
    EXPECT_EQ(Fond(E, "EditMonnaie346"), QColor(Qt::yellow));
    E.close();
  });
  Cliquer(f, "BitBtn350");
  EXPECT_EQ(EC("BIC_2058A_ZI"), V{"3000"});
  f.close();

  // With no receivable computed at all, what is typed is kept.
  Constante("RS350", "0");
  TFormISReintegDeduc2033B g;
  Ouvrir(g);
  test::QuandModalDe<TFormISEcranSaisie350>([](TFormISEcranSaisie350& E) {
    EXPECT_EQ(Montant(E, "EditMonnaie346"), Currency::DepuisEntier(3000));
    Taper(E, "EditMonnaie346", "1800");
    E.close();
  });
  Cliquer(g, "BitBtn350");
  EXPECT_EQ(EC("BIC_2058A_ZI"), V{"1800"});
  g.close();
}

// In the line screens Enter moves from an amount to the next one, the screen staying open; on the form's
// check box it moves on, pressing no button.
TEST_P(ReintegDeduc2033B, EcransDeLigneEntreeVersLeMontantSuivant) {
  ASSERT_TRUE(Ouvert());
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  ASSERT_TRUE(f.CheckBoxCALC_TAUX_REDUIT_15->isVisible());
  f.CheckBoxCALC_TAUX_REDUIT_15->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&f] { return f.CheckBoxCALC_TAUX_REDUIT_15->hasFocus(); }));
  const size_t messages = Reponses->Messages.size();
  QTest::keyClick(f.CheckBoxCALC_TAUX_REDUIT_15, Qt::Key_Return);
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.CheckBoxCALC_TAUX_REDUIT_15->hasFocus());
  EXPECT_EQ(Reponses->Messages.size(), messages);
  int vus = 0;
  const auto essayer = [&vus](QDialog& E, const char* Nom) {
    ++vus;
    E.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&E));
    auto* e = E.findChild<TEditMonnaie*>(Nom);
    ASSERT_NE(e, nullptr) << Nom;
    e->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([e] { return e->hasFocus(); }));
    QTest::keyClicks(e, "12");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_TRUE(E.isVisible()) << Nom;
    EXPECT_FALSE(e->hasFocus()) << Nom;
    EXPECT_NE(qobject_cast<TEditMonnaie*>(QApplication::focusWidget()), nullptr) << Nom;
    E.close();
  };
  test::QuandModalDe<TFormISEcranSaisie330>([&](TFormISEcranSaisie330& E) { essayer(E, "EditMonnaie247"); });
  Cliquer(f, "BitBtn330");
  test::QuandModalDe<TFormISEcranSaisie350>([&](TFormISEcranSaisie350& E) { essayer(E, "EditMonnaie643"); });
  Cliquer(f, "BitBtn350");
  test::QuandModalDe<TFormISEcranSaisie342>([&](TFormISEcranSaisie342& E) { essayer(E, "EditMonnaie989"); });
  Cliquer(f, "BitBtn342");
  EXPECT_EQ(vus, 3);
  f.close();
}

TEST_P(ReintegDeduc2033B, Ecran342) {
  ASSERT_TRUE(Ouvert());
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  // 989 alone under the letter "S": the total, the line, "BIC_2058A_XF" and the mark "65C3" only.
  test::QuandModalDe<TFormISEcranSaisie342>([](TFormISEcranSaisie342& E) {
    Taper(E, "EditMonnaie989", "1000");
    EXPECT_EQ(E.Total(), Currency::DepuisEntier(1000));
    E.close();
  });
  Cliquer(f, "BitBtn342");
  EXPECT_EQ(f.LabelSais("342")->Montant(), Currency::DepuisEntier(1000));
  EXPECT_EQ(EC("BIC_2058A_XF"), V{"1000"});
  EXPECT_EQ(EC("65C3", "EC_LIB"), V{"X"});
  EXPECT_EQ(EC("65C31", "EC_LIB"), V{""});
  EXPECT_EQ(EC("316C", "EC_LIB"), V{});
  EXPECT_EQ(f.LabelCalc("352")->Montant(), Currency());
  EXPECT_EQ(f.LabelCalc("354")->Montant(), Currency::DepuisEntier(1000));

  // "Montant 342 saisie" 5 000 over a total of 1 000: the line shows 5 000, the edit keeps it at the next showing.
  test::QuandModalDe<TFormISEcranSaisie342>([](TFormISEcranSaisie342& E) {
    EXPECT_EQ(Montant(E, "EditMonnaie342"), MontantNonRenseigne);  // 1 000, the total, is no entry of its own
    // The entered amount takes the calculator hint and twelve characters, as the sub-amounts do.
    EXPECT_EQ(E.findChild<TEditMonnaie*>("EditMonnaie342")->toolTip(), "Appuyez sur F12 pour activer le mode calculatrice");
    Taper(E, "EditMonnaie342", "1234567890123");
    EXPECT_EQ(Montant(E, "EditMonnaie342"), Currency::DepuisEntier(123456789012));
    Taper(E, "EditMonnaie342", "5000");
    E.close();
  });
  Cliquer(f, "BitBtn342");
  EXPECT_EQ(f.LabelSais("342")->Montant(), Currency::DepuisEntier(5000));
  test::QuandModalDe<TFormISEcranSaisie342>([](TFormISEcranSaisie342& E) {
    EXPECT_EQ(Montant(E, "EditMonnaie342"), Currency::DepuisEntier(5000));
    // Everything cleared: the line and "BIC_2058A_XF" blank, the mark emptied.
    Taper(E, "EditMonnaie342", "");
    Taper(E, "EditMonnaie989", "");
    E.close();
  });
  Cliquer(f, "BitBtn342");
  EXPECT_EQ(f.LabelSais("342")->Montant(), MontantNonRenseigne);
  EXPECT_FALSE(f.LabelSais("342")->isVisible());
  EXPECT_EQ(EC("BIC_2058A_XF"), V{""});
  EXPECT_EQ(EC("65C3", "EC_LIB"), V{""});
  f.close();
}

// The registered edition over the dossier (every line 0): 370 prints its heading with 0,00, 352 nothing; rows given
// by hand: line 342 has no total line, a row without entered amount retains its computed one.
TEST_P(ReintegDeduc2033B, EditionDetail) {
  ASSERT_TRUE(Ouvert());
  EnregistrerEditionIS2033B();
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRDetail_IS_2033B");
  ASSERT_NE(iqr, nullptr);
  std::string t;
  for (int passage = 1; passage <= 2; ++passage) {
    SCOPED_TRACE(passage);
    iqr->Preparer();
    iqr->Executer();
    EXPECT_GE(iqr->NbPagesEdition(), 1);
    auto* e = static_cast<TIQRDetail_IS_2033B*>(iqr.get())->Fiche();
    ASSERT_NE(e, nullptr);
    t = Texte(*e);
    iqr->Liberer();
    EXPECT_NE(t.find("Edition du détail du résultat fiscal 2033-B"), std::string::npos) << t;
    EXPECT_NE(t.find("Résultat fiscal après imputation des déficits - Bénéfice (col. 1)"), std::string::npos) << t;
    EXPECT_NE(t.find("0,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("Résultat fiscal avant imputation"), std::string::npos) << t;
    EXPECT_EQ(t.find("Bénéfice comptable de l'exercice"), std::string::npos) << t;
  }

  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE * FROM TMP_ED_IS_2033");
  for (const char* valeurs : {"(12, '342', '', 'Jeunes entreprises', 'Exonérations', 800, NULL)",
                              "(6, '324', '635100', 'Taxe foncière', 'Impôts et taxes', 1234.5, NULL)",
                              "(6, '324', '', 'Taxe saisie', 'Impôts et taxes', NULL, 100)"})
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), std::string("INSERT INTO TMP_ED_IS_2033 (ORDRE, IS_REF, CPT_CODE, CPT_LIB, IS_LIB, N, "
                                               "MT_SAISIE) VALUES ") + valeurs);
  DataModuleBDDCommun().RafraichirDBTemp();
  TFormEditionDetailISFeuille2033B e;
  ASSERT_TRUE(e.LancerEdition(diNeant));
  t = Texte(e);
  EXPECT_NE(t.find("Jeunes entreprises"), std::string::npos) << t;
  EXPECT_EQ(t.find("Total 342"), std::string::npos) << t;
  EXPECT_NE(t.find("Total 324"), std::string::npos) << t;
  // 1 234,50 in both amount columns, then the retained total 1 334,50.
  EXPECT_TRUE(std::regex_search(t, std::regex("Taxe foncière +1 234,50 +1 234,50"))) << t;
  EXPECT_NE(t.find("1 334,50"), std::string::npos) << t;

  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE * FROM TMP_ED_IS_2033");
  DataModuleBDDCommun().RafraichirDBTemp();
  EXPECT_FALSE(e.LancerEdition(diNeant));
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_FALSE(e.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages, V{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}


// Line 322's page 2033-D previewed on the real engine: its field computed into TMP_ETAT_PLAQ, the "#EDITEUR"
// marker gone from its label, a typed amount stored under the grouping's code in EC_V0 (2033-B), the lines loaded
// again; a layout missing says so and the window goes on.
TEST_P(ReintegDeduc2033B, PageCerfa2033D) {
  ASSERT_TRUE(Ouvert());
  const std::string repEtat = ParametrageCommun().RepEtat;
  struct TRetour {
    std::string Rep;
    ~TRetour() { ParametrageCommun().RepEtat = Rep; }
  } retour{repEtat};
  ParametrageCommun().RepEtat = Chemin("etats");
  const std::string annee = Chemin("etats") + "/" + std::to_string(MillesimeCerfaISCompile);
  std::filesystem::create_directories(annee);
  test::EcrirePageCerfa(annee + "/2033D-1.vre", "N;2033D_PROV", "Cabinet #EDITEUR");
  Regroupement("2033D_PROV", "250", "EC_PROV");
  TFormISReintegDeduc2033B f;
  Ouvrir(f);
  std::vector<std::string> libelles;
  V calcule;
  // In interaction mode the page opens in its filling window.
  test::QuandModalDe<TFormModificationFDP>([&](TFormModificationFDP& fdp) {
    TFormPrev& p = f.ApercuPage().Previsualisation().Moniteur();
    for (int d = 0; d < p.ListeImpressionVRE().Count(); ++d) {
      TListeComposants& cs = p.ListeImpressionVRE().Elements(d).IVRE->Composants();
      for (int k = 1; k <= cs.NbComposants(); ++k)
        if (auto* l = dynamic_cast<TCXLabel*>(cs.LComposant(k))) libelles.push_back(l->Caption);
    }
    calcule = Lignes("SELECT REG_CODE, EXTRA_COMPTABLE, N FROM TMP_ETAT_PLAQ", "DB_TEMP");
    TCModification& feuille = fdp;
    TCRubrique champ;
    champ.SetCode("N;2033D_PROV");
    champ.SetEnChaine("1500");
    champ.SetModifie(true);
    feuille.ListeRubriques().Ajoute(&champ);
    feuille.SurRafraichissement(feuille);
    // A field of a grouping not computed: said, nothing stored for it.
    TCRubrique autre;
    autre.SetCode("N;2033D_AUTRE");
    autre.SetEnChaine("10");
    autre.SetModifie(true);
    feuille.ListeRubriques().ToutEffacer();
    feuille.ListeRubriques().Ajoute(&autre);
    feuille.SurRafraichissement(feuille);
    feuille.ListeRubriques().ToutEffacer();
    fdp.close();
  });
  test::QuandModalDe<TFormPrev>([](TFormPrev& p) { p.close(); });
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtn322"), Qt::LeftButton);
  EXPECT_EQ(f.ApercuPage().Previsualisation().NomEtats(),
            V{"Relevé des provisions - Amortissements dérogatoires - Déficits reportables"});
  EXPECT_EQ(libelles, V{"Cabinet "});
  EXPECT_EQ(calcule, V{"2033D_PROV|EC_PROV|250"});
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_PROV'"), V{"0|1500|"});
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Regroupement \"2033D_AUTRE\" non calculé !");

  // Page 2 of the 2039 has no layout here: the preview says so, the window stays.
  test::QuandModalDe<TFormModificationFDP>([](TFormModificationFDP& fdp) { fdp.close(); });
  test::QuandModalDe<TFormPrev>([](TFormPrev& p) { p.close(); });
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtn356"), Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  f.close();
}

KEL_INSTANCIER_MAGASINS(ReintegDeduc2033B);

}  // namespace
}  // namespace kel
