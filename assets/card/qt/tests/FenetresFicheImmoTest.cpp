// The asset card's settings windows offscreen on a real dossier (Jet files and the SQLite engine), driven by QTest
// keys and clicks on their widgets: the per-account defaults frame in a host window (the row created for the
// account, a method chosen and a duration typed, the non-depreciable layout, the copy into the fiscal plan, the
// keys refused in the duration); the CO2 caps window (a WLTP row typed in its grid, the same date and rate once
// per scale, an incomplete row that cannot be posted nor left, the protected legal row), read back from the
// stored rows.
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <tuple>

#include <memory>

#include "revision/qt/AppelEditeurDestNote.h"
#include "assets/card/qt/F_AjoutImmo.h"
#include "assets/card/qt/F_ParamPlafondCO2.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "ui/TAttente.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "assets/card/qt/tests/OutilsFenetresImmoTest.h"
#include "assets/editions/qt/F_ChoixRuptureImmo.h"
#include "assets/editions/qt/F_ChoixTypePlanAmort.h"
#include "assets/editions/qt/F_LimitEtatCessions.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/maintenance/qt/F_Decomposition.h"
#include "assets/maintenance/qt/F_EclatementImmo.h"
#include "assets/maintenance/qt/F_GestionCessions.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "assets/maintenance/qt/F_GestionImmoManuelle.h"
#include "assets/maintenance/qt/F_GestionRegSect.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "ui/qt/ChoixEnreg.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/TKELCreerFiches.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "ui/KELShell.h"
#include "assets/card/qt/FrameParamCompteImmo.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "data/U_KELTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class TFenetresFicheImmoTest : public TDossierOuvertMagasinTest {
protected:
  TFenetresFicheImmoTest() : TDossierOuvertMagasinTest({aCompta}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~TFenetresFicheImmoTest() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void CliquerMode(TDBRadioGroup& Groupe, int Indice) {
    QList<QRadioButton*> b = Groupe.findChildren<QRadioButton*>();
    ASSERT_LT(Indice, b.size());
    // On its mark: a radio button wider than its caption takes no click beyond it.
    QTest::mouseClick(b[Indice], Qt::LeftButton, {}, QPoint(6, b[Indice]->height() / 2));
  }
  static std::vector<std::string> Ligne(const std::string& Compte, const std::string& Colonnes) {
    return LignesRequete("SELECT " + Colonnes + " FROM PARAM_COMPTE_IMMO WHERE CPT_CODE = '" + Compte + "'",
                         "DB_D_COMPTA");
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

// A host standing for the account window: it embeds the frame, positions it and posts or cancels.
class THoteParamImmo : public QWidget {
public:
  THoteParamImmo() {
    Frame = new TFrameParamCompteImmo(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame);
    Suivant = new QLineEdit(this);
    l->addWidget(Suivant);
  }
  TFrameParamCompteImmo* Frame;
  QLineEdit* Suivant;
};

TEST_P(TFenetresFicheImmoTest, ParametresCompteDegressifPuisDuplication) {
  ASSERT_TRUE(Ouvert());
  THoteParamImmo hote;
  hote.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hote));
  TFrameParamCompteImmo& f = *hote.Frame;
  f.SetCompteCodeParamImmo("218100");
  EXPECT_EQ(f.Eco.EditAnnee->text(), "00");
  EXPECT_EQ(f.Fis.EditMois->text(), "00");
  // Declining over 5 years: the coefficient of the date and the rate follow the years typed once left.
  CliquerMode(*f.Eco.Mode, 1);
  EXPECT_TRUE(f.Eco.EditCoeff->isVisible());
  ASSERT_TRUE(test::DonnerFocus(f.Eco.EditAnnee));
  f.Eco.EditAnnee->selectAll();
  // A letter is dropped, and so is the "é" of the unshifted digit row of a French keyboard.
  QTest::keyClicks(f.Eco.EditAnnee, "a");
  QTest::sendKeyEvent(QTest::Click, f.Eco.EditAnnee, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
  QTest::keyClicks(f.Eco.EditAnnee, "5");
  EXPECT_EQ(f.Eco.EditAnnee->text(), "5");
  ASSERT_TRUE(test::DonnerFocus(hote.Suivant));
  EXPECT_EQ(f.Eco.EditCoeff->text(), "1,75");
  EXPECT_EQ(f.Eco.EditTaux->text(), "35");
  // A rate typed with the comma or the keypad's point reads the same, as in the other editors.
  for (const char* tape : {"12,5", "12.5"}) {
    ASSERT_TRUE(test::DonnerFocus(f.Eco.EditTaux));
    f.Eco.EditTaux->selectAll();
    QTest::keyClicks(f.Eco.EditTaux, tape);
    EXPECT_EQ(f.Eco.EditTaux->text(), "12,5") << tape;
    ASSERT_TRUE(test::DonnerFocus(hote.Suivant));
    EXPECT_EQ(f.TablePCI().FieldByName("PCI_ECO_TAUX").AsFloat(), 12.5) << tape;
  }
  // Units of production: the units page; the total typed with the point too.
  CliquerMode(*f.Eco.Mode, 2);
  EXPECT_EQ(f.Eco.Pages->currentIndex(), 1);
  f.Eco.ComboUO->setCurrentText("KMS");
  ASSERT_TRUE(test::DonnerFocus(f.Eco.EditTotalUO));
  QTest::keyClicks(f.Eco.EditTotalUO, "1500.50");
  ASSERT_TRUE(test::DonnerFocus(hote.Suivant));
  EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages.front();
  QTest::mouseClick(f.BoutonDupliquer, Qt::LeftButton);
  EXPECT_EQ(f.Fis.Pages->currentIndex(), 1);
  EXPECT_EQ(f.Fis.EditAnnee->text(), "05");
  f.Valider();
  EXPECT_EQ(f.TablePCI().State(), dsBrowse);
  EXPECT_EQ(Ligne("218100", "PCI_ECO_MODE, PCI_FIS_MODE, PCI_FIS_DUREE, PCI_FIS_TAUX, PCI_UO_FIS, PCI_TOTAL_UO_FIS"),
            std::vector<std::string>{"M|M|5|12,5|KMS|1501"});
}

TEST_P(TFenetresFicheImmoTest, ParametresCompteNonAmortissableEtAnnulation) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO PARAM_COMPTE_IMMO (CPT_CODE, PCI_ECO_MODE, PCI_ECO_DUREE, "
                                     "PCI_FIS_MODE, PCI_FIS_DUREE) VALUES ('213500', 'L', 2.5, 'N', 0)");
  THoteParamImmo hote;
  hote.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hote));
  TFrameParamCompteImmo& f = *hote.Frame;
  f.SetCompteCodeParamImmo("213500");
  // A stored row: its durations shown, the fiscal non-depreciable plan without duration nor rate.
  EXPECT_EQ(f.Eco.EditAnnee->text() + "/" + f.Eco.EditMois->text(), "02/06");
  EXPECT_FALSE(f.Fis.GroupeDuree->isVisible());
  EXPECT_FALSE(f.Fis.EditTaux->isVisible());
  EXPECT_FALSE(f.Eco.EditCoeff->isVisible());
  EXPECT_TRUE(f.Eco.EditTaux->isVisible());
  // "Tx" with the typed duration recomputes the straight-line rate; the host's cancel keeps the stored row.
  f.Eco.EditAnnee->setText("04");
  f.Eco.EditMois->setText("00");
  QTest::mouseClick(f.Eco.BoutonTx, Qt::LeftButton);
  EXPECT_EQ(f.Eco.EditTaux->text(), "25");
  f.Annuler();
  EXPECT_EQ(Ligne("213500", "PCI_ECO_DUREE, PCI_ECO_TAUX"), std::vector<std::string>{"2,5|"});
  EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages[0];
}

class TFenetresPlafondCO2Test : public TFenetresFicheImmoTest {
protected:
  static std::vector<std::string> Plafonds() {
    return LignesRequete("SELECT PLC_TX_CO2, PLC_MONTANT, PLC_WLTP FROM PLAFOND_CO2 ORDER BY PLC_WLTP, PLC_TX_CO2",
                         "DB_C_COMPTA");
  }
  // A cell of the active grid typed as an operator does: the cell chosen, the value typed, Enter, which posts the
  // row.
  static void Saisir(TDBGrid& Grille, int Colonne, const char* Texte) {
    Grille.setFocus();
    Grille.setCurrentIndex(Grille.model()->index(Grille.currentIndex().row(), Colonne));
    QTest::keyClick(&Grille, Qt::Key_F2);
    QWidget* editeur = QApplication::focusWidget();
    ASSERT_NE(editeur, &Grille);
    if (auto* e = qobject_cast<QLineEdit*>(editeur)) e->selectAll();
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    QApplication::processEvents();
  }
};

TEST_P(TFenetresPlafondCO2Test, DeuxBaremesEtLigneProtegee) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES "
                                     "(DATESERIAL(2004, 6, 1), 200, 9900, FALSE)");
  TFormParamPlafondCO2 f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Amortissements des véhicules polluants"));
  TKELTable& t = *f.TablePLAFOND_CO2;
  EXPECT_EQ(t.RecordCount(), 1);
  // A grid's own insertion is dropped without a word.
  EXPECT_THROW(t.Append(), EAbort);
  EXPECT_EQ(t.State(), dsBrowse);
  // On the WLTP tab: a row dated today, its rate and cap typed, posted by Enter; the standard tab does not show it.
  f.PageControlCO2->setCurrentIndex(1);
  EXPECT_EQ(t.RecordCount(), 0);
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  ASSERT_EQ(t.State(), dsInsert);
  EXPECT_EQ(t.FieldByName("PLC_DATE").AsDateTime(), std::floor(Now()));
  // Enter after the rate alone: refused, the cursor on the cap.
  Saisir(*f.DBGridWLTP, 1, "150");
  EXPECT_EQ(t.State(), dsInsert);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Impossible d'ajouter un enregistrement vide ou incomplet !"});
  EXPECT_EQ(f.DBGridWLTP->currentIndex().column(), 2);
  Operateur->Messages.clear();
  Saisir(*f.DBGridWLTP, 2, "9900");
  EXPECT_EQ(t.State(), dsBrowse);
  EXPECT_EQ(Plafonds(), (std::vector<std::string>{"200|9900|False", "150|9900|True"}));
  // Two decimals: the WLTP rate as a plain number, the standard one and the caps as amounts.
  auto texte = [](TDBGrid& G, int Colonne) { return G.model()->index(0, Colonne).data().toString(); };
  EXPECT_EQ(texte(*f.DBGridWLTP, 1), "150,00");
  EXPECT_EQ(texte(*f.DBGridWLTP, 2), QString::fromUtf8("9 900,00"));
  f.PageControlCO2->setCurrentIndex(0);
  EXPECT_EQ(t.RecordCount(), 1);
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE PLAFOND_CO2 SET PLC_TX_CO2 = 2000 WHERE PLC_WLTP = FALSE");
  f.FiltrerTableCO2();
  EXPECT_EQ(texte(*f.DBGridPLAFOND_CO2, 1), QString::fromUtf8("2 000,00"));
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE PLAFOND_CO2 SET PLC_TX_CO2 = 200 WHERE PLC_WLTP = FALSE");
  f.FiltrerTableCO2();
  // The same date and rate once on the standard scale; a second time refused there, and the window stays.
  for (int fois = 0; fois < 2; ++fois) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    t.FieldByName("PLC_TX_CO2").SetAsInteger(150);
    t.FieldByName("PLC_MONTANT").SetAsInteger(9900);
    QTest::keyClick(f.DBGridPLAFOND_CO2, Qt::Key_Return);
    QApplication::processEvents();
  }
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Un enregistrement existant utilise déjà cette date et ce taux de CO2 !"});
  EXPECT_EQ(t.State(), dsInsert);
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  // Without a cap: refused, the cursor on the cap column; completed, the window closes.
  t.FieldByName("PLC_TX_CO2").SetAsInteger(130);
  t.FieldByName("PLC_MONTANT").SetAsInteger(0);
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Operateur->Messages.back(), "Impossible d'ajouter un enregistrement vide ou incomplet !");
  EXPECT_EQ(f.DBGridPLAFOND_CO2->currentIndex().column(), 2);
  t.FieldByName("PLC_MONTANT").SetAsInteger(4600);
  // The legal row cannot go; one with its date and cap but another rate can, after the question.
  ASSERT_TRUE(t.Locate("PLC_TX_CO2", {Variant(200)}, {}));
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Impossible de supprimer cet élément ! ");
  ASSERT_TRUE(t.Locate("PLC_TX_CO2", {Variant(150)}, {}));
  t.Edit();
  t.FieldByName("PLC_DATE").SetAsDateTime(EncodeDate(2004, 6, 1));
  t.Post();
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Plafonds(), (std::vector<std::string>{"130|4600|False", "200|9900|False", "150|9900|True"}));
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

// A row typed on one scale and left by a click on the other tab is kept on its own scale; a row that cannot be
// stored keeps its tab.
TEST_P(TFenetresPlafondCO2Test, ChangementDOngletAvecUneLigneEnCours) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  TFormParamPlafondCO2 f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  TKELTable& t = *f.TablePLAFOND_CO2;
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  t.FieldByName("PLC_TX_CO2").SetAsInteger(0);
  t.FieldByName("PLC_MONTANT").SetAsInteger(9900);
  f.PageControlCO2->setCurrentIndex(1);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Impossible d'ajouter un enregistrement vide ou incomplet !"});
  EXPECT_EQ(f.PageControlCO2->currentIndex(), 0);
  EXPECT_EQ(t.State(), dsInsert);
  t.FieldByName("PLC_TX_CO2").SetAsInteger(150);
  f.PageControlCO2->setCurrentIndex(1);
  EXPECT_EQ(f.PageControlCO2->currentIndex(), 1);
  EXPECT_EQ(LignesRequete("SELECT PLC_TX_CO2, PLC_MONTANT, PLC_WLTP FROM PLAFOND_CO2", "DB_C_COMPTA"),
            std::vector<std::string>{"150|9900|False"});
  EXPECT_EQ(t.RecordCount(), 0);
}

class TFenetresCarteImmoTest : public test_immo::TMaintenanceTest {
protected:
  TFenetresCarteImmoTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    // The grouping and the section the assets of the cases use.
    for (const char* sql : {"DELETE FROM REGROUPEMENT_IMMO", "DELETE FROM SECTION",
                            "INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('0000', 'Général')",
                            "INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('0000', 'Siège')"})
      Sql(sql);
  }
  ~TFenetresCarteImmoTest() override {
    // The print windows the card opens live in the process's registry.
    CreerFiches().DetruireFiches();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static TKELTable& Immo() { return *DataModuleBDDImmo().TableIMMOBILISATIONS(); }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(TFenetresCarteImmoTest, NumeroDUneNouvelleImmobilisation) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1");
  TFormAjoutImmo d;
  // A number taken: refused with its message, nothing added, no loop even with the box checked.
  test::QuandModal([&d](QWidget* w) {
    ASSERT_EQ(w, &d);
    EXPECT_TRUE(d.CheckBoxBoucle->isEnabled());
    EXPECT_FALSE(d.BitBtnOk->isEnabled());
    QTest::keyClicks(d.MaskEditClePrimaire, " a1");
    EXPECT_EQ(d.MaskEditClePrimaire->text(), "_A1");
    d.MaskEditClePrimaire->setText("   ");
    EXPECT_FALSE(d.BitBtnOk->isEnabled());
    d.MaskEditClePrimaire->setText("A1");
    d.CheckBoxBoucle->setChecked(true);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  EXPECT_FALSE(d.AfficherFeuille("", true));
  EXPECT_FALSE(d.FModeBoucle);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Code déjà existant !"});
  EXPECT_EQ(Immo().State(), dsBrowse);
  // A free number proposed, the loop asked: the row added with it.
  test::QuandModal([&d](QWidget*) {
    EXPECT_EQ(d.MaskEditClePrimaire->text(), "C40500");
    EXPECT_FALSE(d.CheckBoxBoucle->isChecked());
    d.CheckBoxBoucle->setChecked(true);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  EXPECT_TRUE(d.AfficherFeuille("C40500", true));
  EXPECT_TRUE(d.FModeBoucle);
  EXPECT_EQ(Immo().State(), dsInsert);
  EXPECT_EQ(Immo().FieldByName("IM_NUM").AsString(), "C40500");
  Immo().Cancel();
  // Without multiple choice the box is disabled and keeps its state; a cancel adds nothing.
  test::QuandModal([&d](QWidget*) {
    EXPECT_FALSE(d.CheckBoxBoucle->isEnabled());
    EXPECT_TRUE(d.CheckBoxBoucle->isChecked());
    QTest::mouseClick(d.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(d.AfficherFeuille("C40501", false));
  EXPECT_FALSE(d.FModeBoucle);
  EXPECT_EQ(Immo().State(), dsBrowse);
}

TEST_P(TFenetresCarteImmoTest, CarteNonTrouveeEtAjoutDirectAbandonne) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1");
  TFormSaisieImmobilisations f;
  try {
    f.AfficherFeuille("ZZ", false, 99);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Immobilisation \"ZZ\" non trouvé !");
  }
  EXPECT_FALSE(f.Branche());
  // Direct add: the number is asked once the card shows; cancelled, the card closes itself.
  bool demande = false;
  test::QuandModalDe<TFormAjoutImmo>([&demande](TFormAjoutImmo& d) {
    demande = true;
    EXPECT_EQ(d.MaskEditClePrimaire->text(), "");
    QTest::mouseClick(d.BitBtnAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille("", true, 99);
  EXPECT_TRUE(demande);
  EXPECT_FALSE(f.AjoutDirectImmo);
  EXPECT_FALSE(f.Branche());
  EXPECT_EQ(Immo().State(), dsBrowse);
}

TEST_P(TFenetresCarteImmoTest, CreationParUnAppelExterne) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1");
  TFormSaisieImmobilisations f;
  f.DateImmo = EncodeDate(2024, 5, 15);
  f.BaseImmo = test_immo::C(-1500);
  f.CompteImmo = "21830000";
  f.LibelleImmo = "Ordinateur";
  f.ModeAjouter = true;
  f.AppelExterne = true;
  TStringList lies;
  f.ListeImmoALierDoc = &lies;
  std::function<void(TFormSaisieImmobilisations&)> carte = [this, &f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(Immo().State(), dsInsert);
    EXPECT_TRUE(f.DBCheckBoxIM_NEG->isChecked());
    EXPECT_EQ(f.DBEditIM_VAL->text(), "1 500,00");
    EXPECT_EQ(f.EditsComptes[0]->text(), "21830000");
    EXPECT_EQ(f.DBEditIM_LIB->text(), "Ordinateur");
    // Without grouping code the save is refused and the card stays on the field.
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Operateur->Messages.back(), "La saisie d'un code regroupement est obligatoire !");
    EXPECT_EQ(f.focusWidget(), f.DBEditIM_REG);
    EXPECT_EQ(Immo().State(), dsInsert);
    test::Taper(f.DBEditIM_REG, "0000", f.DBEditIM_SEC);
    test::Taper(f.DBEditIM_SEC, "0000", f.DBEditIM_LIB);
    test::Taper(f.DBEditIM_QTE, "1", f.DBEditIM_LIB);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  };
  // The number proposed for the date once the card shows, then the card with the presets.
  test::QuandModalDe<TFormAjoutImmo>([carte](TFormAjoutImmo& d) {
    EXPECT_EQ(d.MaskEditClePrimaire->text(), "C40500");
    test::QuandModalDe<TFormSaisieImmobilisations>(carte);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_FALSE(f.Branche());
  EXPECT_EQ(lies, TStringList{"C40500"});
  EXPECT_EQ(Lignes("SELECT IM_NEG, IM_VAL, IM_ECO_BASE, IM_NPCI, IM_LIB, IM_STRUCT, IM_STRUCT_TYPE, IM_DATE, IM_REG, "
                   "IM_QTE FROM IMMOBILISATIONS WHERE IM_NUM = 'C40500'"),
            std::vector<std::string>{"True|1500|1500|21830000|Ordinateur|C40500|True|15/05/2024|0000|1"});
}

TEST_P(TFenetresCarteImmoTest, SortiesSansImmobilisationCreeeParLaCarte) {
  ASSERT_TRUE(Ouvert());
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS"), std::vector<std::string>{"0"});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('21540000', 'Matériel', 'G')");
  // A card built gives the disposals list its creation.
  TFormGestionCessions::DefinirFicheCreationImmo({});
  { TFormSaisieImmobilisations carte; }
  ASSERT_TRUE(TFormGestionCessions::FicheCreationImmoPresente());
  const std::string question = "Aucune immobilisation n'est enregistrée !\r\nSouhaitez-vous en créer une ?";
  // No: nothing opens, the list is not shown.
  TFormGestionCessions sorties;
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(sorties.AfficherFeuille());
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{question});
  // Yes: the card asks the number, then the asset is typed and saved there.
  Operateur->Messages.clear();
  bool carteOuverte = false;
  std::function<void(TFormSaisieImmobilisations&)> carte = [&carteOuverte](TFormSaisieImmobilisations& f) {
    carteOuverte = true;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(Immo().State(), dsInsert);
    EXPECT_EQ(f.DBEditIM_NUM->text(), "N1");
    test::Taper(f.DBEditIM_LIB, "Presse", f.DBEditIM_FOUR);
    test::Taper(f.DBEditIM_REG, "0000", f.DBEditIM_SEC);
    test::Taper(f.DBEditIM_SEC, "0000", f.DBEditIM_LIB);
    test::Taper(f.DBEditIM_QTE, "1", f.DBEditIM_LIB);
    test::Taper(f.EditsComptes[0], "21540000", f.DBEditIM_LIB);
    f.PageControlImmo->setCurrentIndex(1);
    test::Taper(f.DBEditIM_VAL, "1500", f.DBEditIM_VENALE);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);

  };
  test::QuandModalDe<TFormAjoutImmo>([carte](TFormAjoutImmo& d) {
    EXPECT_EQ(d.MaskEditClePrimaire->text(), "");
    QTest::keyClicks(d.MaskEditClePrimaire, "N1");
    test::QuandModalDe<TFormSaisieImmobilisations>(carte);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  EXPECT_FALSE(sorties.AfficherFeuille());
  EXPECT_TRUE(carteOuverte);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{question});
  EXPECT_EQ(Lignes("SELECT IM_NUM, IM_LIB, IM_REG, IM_QTE, IM_VAL, IM_NPCI FROM IMMOBILISATIONS"),
            std::vector<std::string>{"N1|Presse|0000|1|1500|21540000"});
  // Without a card in the run, Yes opens nothing and stores nothing.
  TFormGestionCessions::DefinirFicheCreationImmo({});
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS");
  EXPECT_FALSE(sorties.AfficherFeuille());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS"), std::vector<std::string>{"0"});
  InstallerFicheCreationImmo();
}

TEST_P(TFenetresCarteImmoTest, SortiesEtNotesDuCompte) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_NOTES", "Première note"}});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM NOTES_COMPTE");
  TFormSaisieImmobilisations f;
  bool sorties = false;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f, &sorties](TFormSaisieImmobilisations&) {
    EXPECT_TRUE(f.Branche());
    EXPECT_EQ(f.LabelComposants->text(), "Ne comporte pas de composant");
    EXPECT_EQ(f.MemoNotes->toPlainText(), QString::fromUtf8("Première note"));
    // The disposals window edits the shared table: the card lets go of it meanwhile.
    test::QuandModalDe<TFormGestionCessions>([&f, &sorties](TFormGestionCessions& s) {
      sorties = true;
      EXPECT_FALSE(f.Branche());
      s.done(mrOk);
    });
    QTest::mouseClick(f.BitBtnSortie, Qt::LeftButton);
    EXPECT_TRUE(sorties);
    EXPECT_TRUE(f.Branche());
    // The manual plan forced after the question, the card letting go of the table meanwhile.
    f.PageControlImmo->setCurrentIndex(piEconomique);
    bool plan = false;
    test::QuandModalDe<TFormGestionImmoManuelle>([&f, &plan](TFormGestionImmoManuelle& m) {
      plan = true;
      EXPECT_FALSE(f.Branche());
      m.done(mrOk);
    });
    QTest::mouseClick(f.Eco.SaisirPlan, Qt::LeftButton);
    EXPECT_TRUE(plan);
    EXPECT_TRUE(f.Branche());
    EXPECT_EQ(Operateur->Messages.back(), "Vous allez forcer la saisie du plan d'amortissement. Etes-vous sûr?");
    // A part of the note sent to the account's notes: the account must be in the chart.
    f.PageControlImmo->setCurrentIndex(piNotes);
    QTextCursor c = f.MemoNotes->textCursor();
    c.setPosition(0);
    c.setPosition(8, QTextCursor::KeepAnchor);
    f.MemoNotes->setTextCursor(c);
    ASSERT_NE(f.ActionNotesCompte, nullptr);
    EXPECT_EQ(f.ActionNotesCompte->text(), "Notes du compte \"21540000\"");
    f.ActionNotesCompte->trigger();
    EXPECT_EQ(Operateur->Messages.back(), "Opération impossible, compte \"21540000\" non existant en comptabilité !");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('21540000', 'Matériel', 'G')");
    f.ActionNotesCompte->trigger();
    EXPECT_EQ(Operateur->Messages.back(), "Informations transférées dans les notes du compte \"21540000\".");
    f.MemoNotes->moveCursor(QTextCursor::End);
    f.ActionNotesCompte->trigger();
    EXPECT_EQ(Operateur->Messages.back(), "Vous devez sélectionner une partie de la note !");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  const std::vector<std::string> notes = Lignes("SELECT CPT_CODE, NC_NOTE FROM NOTES_COMPTE", "DB_D_COMPTA");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "21540000|\r\nImmobilisation: \"A1\" - \"Machine\"\r\nPremière");
}

// A recipient of the notes: its item sends the selected part of the card's note after the recipient's own note,
// its tab opens the note alone; the note written back on closing keeps what it held.
TEST_P(TFenetresCarteImmoTest, NoteDUnDestinataireDepuisLaCarte) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_NOTES", "Première note"}});
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM DESTINATAIRE_NOTE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EXP', 'Expert')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM DESTINATAIRE_NOTE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('EXP', '{\\rtf1 Existante\\par}')");
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    f.PageControlImmo->setCurrentIndex(piNotes);
    QTextCursor c = f.MemoNotes->textCursor();
    c.setPosition(0);
    c.setPosition(8, QTextCursor::KeepAnchor);
    f.MemoNotes->setTextCursor(c);
    ASSERT_NE(f.MenuEnvoyerVers(), nullptr);
    QAction* expert = f.MenuEnvoyerVers()->actions().value(0);
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(expert->toolTip(), "EXP");
    EXPECT_TRUE(expert->isEnabled());
    expert->trigger();
    ASSERT_EQ(AppelEditeurDestNote().ListeFiches().size(), 1u);
    TFormEditeurRTFEtendu& e = *AppelEditeurDestNote().ListeFiches()[0];
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.WPRichText->toPlainText().toStdString(), "Existante\n\nImmobilisation: \"A1\" - \"Machine\"\n\nPremière");
    e.close();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  const std::vector<std::string> note = Lignes("SELECT DN_N FROM DESTINATAIRE_NOTE", "DB_D_COMPTA");
  ASSERT_EQ(note.size(), 1u);
  EXPECT_NE(note[0].find("Existante"), std::string::npos);
  EXPECT_NE(note[0].find("Premi"), std::string::npos);
  AppelEditeurDestNote().LiberationFiches();
}

TEST_P(TFenetresCarteImmoTest, ComposantDissociationEtSuppression) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"},
                          {"IM_ECO_DATE", VarDate{EncodeDate(2024, 3, 1)}}, {"IM_ECO_DUR", 7.0}, {"IM_NPCI", "21820000"}});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM) VALUES ('SB1', 'C1')");
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // A component of S1, its number typed in the add window: it takes the structure's plan and account.
    test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& a) {
      a.MaskEditClePrimaire->setText("C1");
      QTest::mouseClick(a.BitBtnOK, Qt::LeftButton);
    });
    f.ActionComposant->trigger();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(Immo().State(), dsInsert);
    EXPECT_EQ(Immo().FieldByName("IM_STRUCT").AsString(), "S1");
    EXPECT_EQ(f.EditsComptes[0]->text(), "21820000");
    EXPECT_EQ(f.Eco.Annee->text() + f.Eco.Mois->text(), "0700");
    test::Taper(f.DBEditIM_REG, "0000", f.DBEditIM_LIB);
    test::Taper(f.DBEditIM_SEC, "0000", f.DBEditIM_LIB);
    test::Taper(f.DBEditIM_QTE, "1", f.DBEditIM_LIB);
    f.PageControlImmo->setCurrentIndex(piValeurs);
    test::Taper(f.DBEditIM_VAL, "500", f.DBEditIM_VENALE);
    // A new asset's bases follow its value; its manual plan forced after the question, the card letting go.
    EXPECT_EQ(Immo().FieldByName("IM_ECO_BASE").AsCurrency(), test_immo::C(500));
    f.PageControlImmo->setCurrentIndex(piEconomique);
    QTest::mouseClick(f.Eco.Tx, Qt::LeftButton);
    EXPECT_EQ(Immo().FieldByName("IM_ECO_TAUX").AsCurrency(), test_immo::C(14.2857));
    // A further add posts the component first; its number dialog cancelled.
    test::QuandModalDe<TFormAjoutImmo>([](TFormAjoutImmo& d) { QTest::mouseClick(d.BitBtnAnnuler, Qt::LeftButton); });
    f.ActionParCode->trigger();
    EXPECT_EQ(Immo().State(), dsBrowse);
    EXPECT_EQ(Lignes("SELECT IM_STRUCT, IM_STRUCT_TYPE, IM_NPCI, IM_ECO_DUR, IM_ECO_DATE, IM_ECO_BASE FROM "
                     "IMMOBILISATIONS WHERE IM_NUM = 'C1'"),
              std::vector<std::string>{"S1|False|21820000|7|01/03/2024|500"});
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    EXPECT_EQ(f.LabelComposants->text(), "Structure associée");
    EXPECT_TRUE(f.BitBtnDissocier->isVisible());
    EXPECT_FALSE(f.DBCheckBoxVehicule->parentWidget()->isVisible());
    // The structure counts its component and cannot be deleted.
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("S1")}, {}));
    EXPECT_EQ(f.LabelComposants->text(), "Comporte 1 composant(s)");
    EXPECT_FALSE(f.BitBtnSupprimer->isEnabled());
    // Dissociated, the component is a structure of its own.
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("C1")}, {}));
    Operateur->Reponses = {mrOk};
    QTest::mouseClick(f.BitBtnDissocier, Qt::LeftButton);
    EXPECT_EQ(f.LabelComposants->text(), "Ne comporte pas de composant");
    // Deleting an asset takes its subsidies; the last one gone, the card closes.
    Operateur->Messages.clear();
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Etes vous sûr de vouloir supprimer l'immobilisation ?\r\nLes "
                                                            "subventions liées à cette immobilisation seront supprimées."});
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("S1")}, {}));
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  });
  f.AfficherFeuille("S1", false, 99);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM SUB_EQUIP", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.isVisible());
}

TEST_P(TFenetresCarteImmoTest, PagesDesPlansEtValeurs) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_VAL", 1000.0},
                          {"IM_ECO_BASE", 1000.0}, {"IM_FIS_BASE", 1000.0}, {"IM_TVA", 200.0}, {"IM_ECO_MODE", "M"},
                          {"IM_UO_ECO", "ANNUITES"}, {"IM_VENALE", 900.0}, {"IM_USAGE", 1000.0}});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM TVA");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES ('20', 'Normal', 20)");
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // 200 of VAT on 1 000 with a single 20 % code: the code is selected and stored.
    EXPECT_EQ(f.ComboBoxTVA->currentText(), "20 - Normal");
    EXPECT_EQ(Lignes("SELECT IM_TVA_CODE FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"), std::vector<std::string>{"20"});
    EXPECT_EQ(f.LabelActuelle->text(), "1 000,00");
    // The value of a stored asset changed: the question first; No leaves both bases.
    f.PageControlImmo->setCurrentIndex(piValeurs);
    Operateur->Reponses = {mrNo};
    test::Taper(f.DBEditIM_VAL, "1200", f.DBEditIM_VENALE);
    EXPECT_EQ(Operateur->Messages.back(), "Vous venez de modifier la valeur d'entrée.\rSouhaitez vous aussi modifier "
                                          "\rles bases fiscales, économiques\ret la valeur d'origine ?");
    EXPECT_EQ(Immo().FieldByName("IM_ECO_BASE").AsCurrency(), test_immo::C(1000));
    EXPECT_EQ(Immo().FieldByName("IM_TVA").AsCurrency(), test_immo::C(240));
    // "Aucune TVA": no VAT, no code.
    f.ComboBoxTVA->setCurrentIndex(0);
    emit f.ComboBoxTVA->activated(0);
    EXPECT_EQ(Immo().FieldByName("IM_TVA").AsCurrency(), test_immo::C(0));
    EXPECT_EQ(Immo().FieldByName("IM_TVA_CODE").AsString(), "");
    // Units in "ANNUITES": no annual units; a total of 12,75 is kept as 12.
    f.PageControlImmo->setCurrentIndex(piEconomique);
    EXPECT_EQ(f.Eco.SousPages->currentIndex(), 1);
    EXPECT_FALSE(f.Eco.Annuel->isVisible());
    EXPECT_EQ(f.Eco.LabelTotal->text(), QString::fromUtf8("Nb. d'annuités total"));
    test::Taper(f.Eco.Total, "12,75", f.Eco.Base);
    EXPECT_EQ(Immo().FieldByName("IM_TOTAL_UO_ECO").AsCurrency(), test_immo::C(12));
    f.Eco.UO->setCurrentText("METRES");
    EXPECT_TRUE(f.Eco.Annuel->isVisible());
    EXPECT_EQ(f.Eco.LabelTotal->text(), "Nb. de metres total");
    // F12 in the units used: a formula computed on leaving; Escape leaves them as they were.
    f.Eco.Prat->setFocus();
    QTest::keyClick(f.Eco.Prat, Qt::Key_F12);
    QWidget* calc = f.Eco.Prat->EditCalc();
    ASSERT_TRUE(calc->isVisible());
    QTest::keyClicks(calc, "10*3/4");
    QTest::keyClick(calc, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Immo().FieldByName("IM_PRAT_UO_ECO").AsCurrency(), test_immo::C(7.5));
    f.Eco.Prat->setFocus();
    QTest::keyClick(f.Eco.Prat, Qt::Key_F12);
    QTest::keyClicks(calc, "99");
    QTest::keyClick(calc, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Immo().FieldByName("IM_PRAT_UO_ECO").AsCurrency(), test_immo::C(7.5));
    // Declining over 5 years: the coefficient of the acquisition date and the rate.
    QList<QRadioButton*> modes = f.Eco.Mode->findChildren<QRadioButton*>();
    QTest::mouseClick(modes[1], Qt::LeftButton, {}, QPoint(6, modes[1]->height() / 2));
    EXPECT_EQ(f.Eco.SousPages->currentIndex(), 0);
    EXPECT_TRUE(f.Eco.Coeff->isVisible());
    test::Taper(f.Eco.Annee, "5", f.Eco.Mois);
    EXPECT_EQ(f.Eco.Annee->text(), "05");
    EXPECT_EQ(Immo().FieldByName("IM_ECO_COEFF").AsCurrency(), test_immo::C(1.75));
    EXPECT_EQ(Immo().FieldByName("IM_ECO_TAUX").AsCurrency(), test_immo::C(35));
    // Both edits at "00": "Tx" changes nothing.
    f.Eco.Annee->setText("00");
    f.Eco.Mois->setText("00");
    QTest::mouseClick(f.Eco.Tx, Qt::LeftButton);
    EXPECT_EQ(Immo().FieldByName("IM_ECO_TAUX").AsCurrency(), test_immo::C(35));
    // A non-depreciable plan hides its duration and its rate.
    QTest::mouseClick(modes[3], Qt::LeftButton, {}, QPoint(6, modes[3]->height() / 2));
    EXPECT_FALSE(f.Eco.GroupeDuree->isVisible());
    EXPECT_FALSE(f.Eco.Taux->isVisible());
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    // The manual plan needs a base.
    f.PageControlImmo->setCurrentIndex(piFiscal);
    Immo().Edit();
    Immo().FieldByName("IM_FIS_BASE").SetAsCurrency(test_immo::C(0));
    Immo().Post();
    QTest::mouseClick(f.Fis.SaisirPlan, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages.back(), "Une base est obligatoire !");
    // A date that is none is refused on leaving, the stored one kept; another date edit tells the field's error.
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    test::Taper(f.DBEditIM_DATE, "31/02/2024", f.DBEditIM_LIB);
    EXPECT_EQ(Operateur->Messages.back(), "Vous devez renseigner une date d'immobilisation !");
    EXPECT_EQ(Immo().FieldByName("IM_DATE").AsString(), "01/01/2024");
    f.PageControlImmo->setCurrentIndex(piOptions);
    Immo().Edit();
    Immo().FieldByName("IM_VEH_PART").SetAsBoolean(true);
    f.ChargerLigne();
    const size_t avant = Operateur->Messages.size();
    test::Taper(f.DBEditIM_VEH_DATE, "45/13/2023", f.DBEditIM_CO2);
    EXPECT_EQ(Operateur->Messages.size(), avant + 1);
    EXPECT_TRUE(Immo().FieldByName("IM_VEH_DATE").IsNull());
    EXPECT_EQ(f.LabelStatutTVS->text(), QString::fromUtf8("Véhicule non soumis à TVS"));
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_VAL, IM_ECO_MODE, IM_TVA_CODE FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"1000|M|20"});
}

// The plan's own rate and coefficient read the keypad's point as the comma, as the amount edits do: stored, and
// shown again at the next opening.
TEST_P(TFenetresCarteImmoTest, TauxEtCoefficientTapesAvecLePoint) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_ECO_MODE", "D"},
                          {"IM_FIS_MODE", "L"}});
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.PageControlImmo->setCurrentIndex(piEconomique);
    ASSERT_TRUE(f.Eco.Coeff->isVisible());
    test::Taper(f.Eco.Coeff, "2.25", f.Eco.Taux);
    EXPECT_EQ(f.Eco.Coeff->text(), "2,25");
    test::Taper(f.Eco.Taux, "12.5", f.Eco.Base);
    f.PageControlImmo->setCurrentIndex(piFiscal);
    test::Taper(f.Fis.Taux, "7.75", f.Fis.Base);
    EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages.front();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_ECO_COEFF, IM_ECO_TAUX, IM_FIS_TAUX FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"2,25|12,5|7,75"});
  TFormSaisieImmobilisations g;
  test::QuandModalDe<TFormSaisieImmobilisations>([&g](TFormSaisieImmobilisations&) {
    g.PageControlImmo->setCurrentIndex(piEconomique);
    EXPECT_EQ(g.Eco.Taux->text(), "12,5");
    QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
  });
  g.AfficherFeuille("A1", false, 99);
}

// Tab through the duration boxes is no typing, and a label changed then typed back saves the row without turning
// the stored NULLs of a dossier's older columns into the defaults they mean.
TEST_P(TFenetresCarteImmoTest, PlanManuelLaFicheGardeCeQuIlAChange) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("U1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_ECO_MODE", "M"},
                          {"IM_UO_ECO", "PIECES"}, {"IM_ECO_BASE", 1000.0}, {"IM_TOTAL_UO_ECO", 5000.0},
                          {"IM_ANNUEL_UO_ECO", 1000.0}, {"IM_UO_AUTO_ECO", true}});
  for (int an : {2024, 2025, 2026, 2027, 2028})
    Sql(Format("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('U1', %d, 200, 1000)", an));
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    f.PageControlImmo->setCurrentIndex(piEconomique);
    // A later year's units changed in the plan; on closing, the duplication taken off (Yes).
    test::QuandModalDe<TFormGestionImmoManuelle>([](TFormGestionImmoManuelle& m) {
      ASSERT_GE(m.Grille->rowCount(), 2);
      m.Grille->item(m.Grille->rowCount() - 1, 1)->setText("500");
      m.close();
    });
    QTest::mouseClick(f.Eco.SaisirPlan, Qt::LeftButton);
    EXPECT_FALSE(f.Eco.Repeter->isChecked());
    // The card posted later (on closing) keeps the flag the plan window took off.
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    test::Taper(f.DBEditIM_LIB, "Presse", f.DBEditIM_FOUR);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("U1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_LIB, IM_UO_AUTO_ECO FROM IMMOBILISATIONS WHERE IM_NUM = 'U1'"),
            std::vector<std::string>{"Presse|False"});
}

TEST_P(TFenetresCarteImmoTest, TabulationsEtLibelleRetapeNeChangentRien) {
  ASSERT_TRUE(Ouvert());
  // As an older dossier holds it: the columns the row never had left NULL.
  KELBdd::ExecuterSQL("DB_D_IMMO",
                      "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_STRUCT, IM_STRUCT_TYPE, IM_LIB, IM_NPCI, IM_REG, IM_SEC, "
                      "IM_DATE, IM_VAL, IM_QTE, IM_MONNAIE, IM_ECO_MODE, IM_FIS_MODE, IM_ECO_DATE, IM_FIS_DATE, "
                      "IM_ECO_BASE, IM_FIS_BASE, IM_ECO_DUR, IM_FIS_DUR, IM_ECO_TAUX, IM_FIS_TAUX) VALUES ('A1', 'A1', "
                      "TRUE, 'Machine', '21540000', '0000', '0000', DATESERIAL(2024, 1, 1), 10000, 1, 'E', 'L', 'L', DATESERIAL(2024, 1, 1), "
                      "DATESERIAL(2024, 1, 1), 10000, 10000, 5, 5, 20, 20)");
  DataModuleBDDImmo().Rafraichir();
  const auto colonnes = [] {
    return Lignes("SELECT IM_ECO_DUR, IM_CO2, TVTS_CODE, IM_SOUMIS_TVS, IM_VEH_EXCE, IM_DEGREV_INVEST, IM_LIB "
                  "FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'");
  };
  const std::vector<std::string> avant = colonnes();
  ASSERT_EQ(avant, std::vector<std::string>{"5||||||Machine"});
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.PageControlImmo->setCurrentIndex(piEconomique);
    f.Eco.Annee->setFocus();
    QTest::keyClick(f.Eco.Annee, Qt::Key_Tab);
    QTest::keyClick(f.Eco.Mois, Qt::Key_Right);
    EXPECT_EQ(DataModuleBDDImmo().TableIMMOBILISATIONS()->State(), dsBrowse);
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    test::Taper(f.DBEditIM_LIB, "Presse", f.DBEditIM_FOUR);
    test::Taper(f.DBEditIM_LIB, "Machine", f.DBEditIM_FOUR);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(colonnes(), avant);
  // A whole total of units left as it is: nothing to make whole, nothing edited.
  KELBdd::ExecuterSQL("DB_D_IMMO", "UPDATE IMMOBILISATIONS SET IM_ECO_MODE = 'M', IM_UO_ECO = 'PIECES', "
                                   "IM_TOTAL_UO_ECO = 10, IM_ANNUEL_UO_ECO = 2 WHERE IM_NUM = 'A1'");
  DataModuleBDDImmo().Rafraichir();
  TFormSaisieImmobilisations u;
  test::QuandModalDe<TFormSaisieImmobilisations>([&u](TFormSaisieImmobilisations&) {
    u.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&u));
    u.PageControlImmo->setCurrentIndex(piEconomique);
    ASSERT_TRUE(u.Eco.Total->isVisible());
    u.Eco.Total->setFocus();
    QTest::keyClick(u.Eco.Total, Qt::Key_Tab);
    EXPECT_EQ(DataModuleBDDImmo().TableIMMOBILISATIONS()->State(), dsBrowse);
    QTest::mouseClick(u.BitBtnFermer, Qt::LeftButton);
  });
  u.AfficherFeuille("A1", false, 99);
}

// The economic plan copied into the fiscal one takes its manual plan along, in the wait window.
TEST_P(TFenetresCarteImmoTest, DuplicationDuPlanEconomiqueAvecSonPlanManuel) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_ECO_MODE", "M"},
                          {"IM_UO_ECO", "PIECES"}, {"IM_TOTAL_UO_ECO", 10.0}, {"IM_ANNUEL_UO_ECO", 4.0}});
  for (const char* sql : {"INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('A1', 2024, 4000, 4)",
                          "INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('A1', 2025, 6000, 6)",
                          "INSERT INTO IMMO_MANUELLES_FIS (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('A1', 2024, 2000, 0)"})
    KELBdd::ExecuterSQL("DB_D_IMMO", sql);
  DataModuleBDDImmo().Rafraichir();
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    f.PageControlImmo->setCurrentIndex(piEconomique);
    QTest::mouseClick(f.BitBtnDupliquerEcoFis, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Patientez... / Traitement en cours..."), attentes.end());
  EXPECT_EQ(Lignes("SELECT IM_FIS_MODE, IM_UO_FIS, IM_TOTAL_UO_FIS FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"M|PIECES|10"});
  EXPECT_EQ(Lignes("SELECT IMM_AN, IMM_DOT, IMM_MT_UO FROM IMMO_MANUELLES_FIS WHERE IM_NUM = 'A1' ORDER BY IMM_AN"),
            (std::vector<std::string>{"2024|4000|4", "2025|6000|6"}));
}

// The origins under their group's caption; the merger's ampersand is shown, not taken as a shortcut.
TEST_P(TFenetresCarteImmoTest, OriginesDeLImmobilisation) {
  ASSERT_TRUE(Ouvert());
  TFormSaisieImmobilisations f;
  auto* groupe = qobject_cast<QGroupBox*>(f.DBRadioGroupOrigine->parentWidget());
  ASSERT_NE(groupe, nullptr);
  EXPECT_EQ(groupe->title(), QString::fromUtf8("Nature de l'immobilisation"));
  const QList<QRadioButton*> b = f.DBRadioGroupOrigine->findChildren<QRadioButton*>();
  ASSERT_EQ(b.size(), 8);
  EXPECT_TRUE(QKeySequence::mnemonic(b[5]->text()).isEmpty());
  EXPECT_EQ(b[5]->text().replace("&&", "&"), QString::fromUtf8("Fusions & op. assimilées"));
}

// A save that changes what depends on the asset brings it in line: the units-of-production plan it had not yet, the
// investment-deduction shares of a new value, and, after the question, the subsidies of a new fiscal duration (a
// financial asset's over the current exercise).
TEST_P(TFenetresCarteImmoTest, CeQueLEnregistrementMetAJour) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_NPCI", "26100000"},
                          {"IM_VAL", 1000.0}, {"IM_ECO_BASE", 1000.0}, {"IM_FIS_BASE", 1000.0}, {"IM_ECO_MODE", "M"},
                          {"IM_UO_ECO", "PIECES"}, {"IM_TOTAL_UO_ECO", 10.0}, {"IM_ANNUEL_UO_ECO", 2.0}});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM, SUB_MONTANT, SUB_AMORTISSEMENT) "
                                       "VALUES ('S1', 'A1', 500, 'L')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DPI_PARTS_SOC (IM_NUM, DPS_MONTANT) VALUES ('A1', 1000)");
  const char* question = "L'immobilisation est liée à une ou plusieurs subventions, voulez-vous mettre à jour les subventions ?";
  auto modifier = [](const char* Annees, const char* Valeur) {
    TFormSaisieImmobilisations f;
    test::QuandModalDe<TFormSaisieImmobilisations>([&f, Annees, Valeur](TFormSaisieImmobilisations&) {
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      f.PageControlImmo->setCurrentIndex(piFiscal);
      test::Taper(f.Fis.Annee, Annees, f.Fis.Mois);
      f.PageControlImmo->setCurrentIndex(piValeurs);
      test::Taper(f.DBEditIM_VAL, Valeur, f.DBEditIM_VENALE);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille("A1", false, 99);
  };
  // Without the rights on subsidies and deduction shares, only the asset's own plan follows.
  modifier("6", "1200");
  EXPECT_EQ(Lignes("SELECT IM_VAL, IM_ECO_BASE, IM_FIS_DUR FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"1200|1200|6"});
  EXPECT_EQ(Lignes("SELECT IMM_AN, IMM_DOT FROM IMMO_MANUELLES WHERE IM_NUM = 'A1'"), std::vector<std::string>{"2024|240"});
  EXPECT_EQ(std::find(Operateur->Messages.begin(), Operateur->Messages.end(), question), Operateur->Messages.end());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_PARTS_SOC_DETAIL", "DB_D_REVISION"), std::vector<std::string>{"0"});
  for (const char* droit : {"RSUB", "RDPI"})
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO FONCTION (FONC_CODE) VALUES ('%s')", droit));
  ChargerSecuritesEnMemoire();
  modifier("7", "1500");
  EXPECT_NE(std::find(Operateur->Messages.begin(), Operateur->Messages.end(), question), Operateur->Messages.end());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_PARTS_SOC_DETAIL", "DB_D_REVISION"), std::vector<std::string>{"10"});
  EXPECT_EQ(Lignes("SELECT SUB_DATE_DEB_REPRISE, SUB_DUREE, SUB_DATE_FIN_REPRISE FROM SUB_EQUIP", "DB_D_REVISION"),
            std::vector<std::string>{"01/01/2024|1|31/12/2024"});
  EXPECT_EQ(Lignes("SELECT SUE_ANNEE, SUE_MONTANT FROM SUB_ETAL", "DB_D_REVISION"), std::vector<std::string>{"2024|500"});
  // Deleted, the asset takes its subsidies and its shares with it.
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
    Operateur->Messages.clear();
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Etes vous sûr de vouloir supprimer l'immobilisation ?\r\nLes "
                                                            "subventions liées à cette immobilisation seront supprimées."
                                                            "\r\nLes DPI parts sociales liées à cette immobilisation "
                                                            "seront supprimées."});
  });
  f.AfficherFeuille("A1", false, 99);
  for (const char* table : {"SUB_EQUIP", "SUB_ETAL", "DPI_PARTS_SOC", "DPI_PARTS_SOC_DETAIL"})
    EXPECT_EQ(Lignes(std::string("SELECT COUNT(*) FROM ") + table, "DB_D_REVISION"), std::vector<std::string>{"0"}) << table;
}

// The plan pages' own commands: a manual plan dropped, the depreciation already practised checked against the
// plan and mended, the fiscal minimum allowance applied and refused below it, the minimal amount, the units the
// dossier uses offered in the lists.
TEST_P(TFenetresCarteImmoTest, PlansManuelsVerificationEtMinimum) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"},
                          {"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}}, {"IM_ECO_DATE", VarDate{EncodeDate(2022, 1, 1)}},
                          {"IM_FIS_DATE", VarDate{EncodeDate(2022, 1, 1)}}});
  test_immo::Actif("B1", {{"IM_FIS_MODE", "M"}, {"IM_UO_FIS", "METRES"}});
  Sql("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT) VALUES ('A1', 2022, 2000)");
  Sql("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT) VALUES ('B1', 2024, 10)");
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_GE(f.Eco.UO->findText("METRES"), 0);
    f.PageControlImmo->setCurrentIndex(piEconomique);
    EXPECT_TRUE(f.Eco.AnnulerPlan->isVisible());
    EXPECT_FALSE(f.Eco.SaisirPlan->icon().isNull());
    QTest::mouseClick(f.Eco.AnnulerPlan, Qt::LeftButton);
    EXPECT_FALSE(f.Eco.AnnulerPlan->isVisible());
    EXPECT_TRUE(f.Eco.SaisirPlan->icon().isNull());
    // Two exercises elapsed at 2 000 a year: 4 000 expected, stored on Yes; then found right.
    QAction* verifier = f.findChild<QAction*>("ActionVerifAmortEco");
    ASSERT_NE(verifier, nullptr);
    verifier->trigger();
    EXPECT_EQ(Operateur->Messages.back(),
              "L'amortissement pratiqué devrait être de 4 000,00. Souhaitez-vous le mettre à jour ?");
    verifier->trigger();
    EXPECT_EQ(Operateur->Messages.back(), "Amortissement pratiqué correct.");
    // A row being edited is not checked unless saved first.
    Immo().Edit();
    Operateur->Reponses = {mrNo};
    verifier->trigger();
    EXPECT_EQ(Operateur->Messages.back(), "Contrôle d'amortissement non effectué !");
    Immo().Cancel();
    // The fiscal minimum: taken and locked when applied, back to 0 and open when not; below it refused on leaving.
    f.PageControlImmo->setCurrentIndex(piFiscal);
    const Currency minimum = AmortissementMinimum("A1");
    ASSERT_GT(minimum, test_immo::C(0));
    QTest::mouseClick(f.CheckBoxDotationMinimale, Qt::LeftButton);
    EXPECT_EQ(Immo().FieldByName("IM_MTDOT_FIS").AsCurrency(), minimum);
    EXPECT_FALSE(f.DBEditIM_MTDOT_FIS->isEnabled());
    QTest::mouseClick(f.CheckBoxDotationMinimale, Qt::LeftButton);
    EXPECT_EQ(Immo().FieldByName("IM_MTDOT_FIS").AsCurrency(), test_immo::C(0));
    EXPECT_TRUE(f.DBEditIM_MTDOT_FIS->isEnabled());
    test::Taper(f.DBEditIM_MTDOT_FIS, "10", f.Fis.Base);
    EXPECT_EQ(Operateur->Messages.back(),
              Format("La dotation fiscale ne peut être inférieure à %s euros !", CurrToStr(minimum)));
    EXPECT_TRUE(f.DBEditIM_MTDOT_FIS->hasFocus());
    Immo().Cancel();
    f.ChargerLigne();
    // The minimal amount is typed only once asked for.
    f.PageControlImmo->setCurrentIndex(piOptions);
    EXPECT_FALSE(f.DBEditIM_MTMINI->isEnabled());
    f.DBCheckBoxIM_CODEAMOR->click();
    EXPECT_TRUE(f.DBEditIM_MTMINI->isEnabled());
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    // The 40 % box follows the mode just chosen: none for a plan that does not depreciate.
    f.PageControlImmo->setCurrentIndex(piEconomique);
    EXPECT_FALSE(f.GroupBoxSurAmort->isHidden());
    QList<QRadioButton*> modes = f.Eco.Mode->findChildren<QRadioButton*>();
    QTest::mouseClick(modes[3], Qt::LeftButton, {}, QPoint(6, modes[3]->height() / 2));
    EXPECT_TRUE(f.GroupBoxSurAmort->isHidden());
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM IMMO_MANUELLES"), std::vector<std::string>{"B1"});
  EXPECT_EQ(Lignes("SELECT IM_ECO_AMPRA, IM_MTDOT_FIS, IM_CODEAMOR FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"4000||False"});
}

// The windows that edit the shared table run with the card let go of it and come back on the asset, what they wrote
// read again; the split button follows the asset (a structure decomposes, a component splits; the list only for a
// structure without component).
TEST_P(TFenetresCarteImmoTest, FenetresLanceesEtBoutonEclatement) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}});
  test_immo::Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}});
  test_immo::Actif("C1", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}});
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    EXPECT_EQ(f.BitBtnEclatement->text(), QString::fromUtf8("Décompos."));
    EXPECT_TRUE(f.BitBtnListeEclatement->isEnabled());
    bool vu = false;
    test::QuandModalDe<TFormDecomposition>([&f, &vu](TFormDecomposition& d) {
      vu = true;
      EXPECT_FALSE(f.Branche());
      d.done(mrCancel);
    });
    QTest::mouseClick(f.BitBtnEclatement, Qt::LeftButton);
    EXPECT_TRUE(vu);
    EXPECT_TRUE(f.Branche());
    EXPECT_EQ(Immo().FieldByName("IM_NUM").AsString(), "A1");
    // The duplicate written by its window is there when the card comes back, the card still on its asset.
    test::QuandModalDe<TFormEclatementImmo>([&f](TFormEclatementImmo& e) {
      EXPECT_FALSE(f.Branche());
      e.EditNumero->setText("A2");
      QTest::mouseClick(e.BitBtnOK, Qt::LeftButton);
      if (e.isVisible()) e.done(mrOk);
    });
    f.ActionDuplication->trigger();
    EXPECT_TRUE(f.Branche());
    EXPECT_EQ(Immo().FieldByName("IM_NUM").AsString(), "A1");
    EXPECT_TRUE(Immo().Locate("IM_NUM", {Variant("A2")}, {}));
    vu = false;
    test::QuandModalDe<TFormVirementsPaP>([&f, &vu](TFormVirementsPaP& v) {
      vu = true;
      EXPECT_FALSE(f.Branche());
      v.done(mrCancel);
    });
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("A1")}, {}));
    QTest::mouseClick(f.BitBtnVirementsPaP, Qt::LeftButton);
    EXPECT_TRUE(vu);
    // A structure with a component: no list, no split; a component splits.
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("S1")}, {}));
    EXPECT_FALSE(f.BitBtnListeEclatement->isEnabled());
    EXPECT_FALSE(f.ActionEclatement->isEnabled());
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("C1")}, {}));
    EXPECT_EQ(f.BitBtnEclatement->text(), "&Eclatement");
    EXPECT_FALSE(f.BitBtnListeEclatement->isEnabled());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS WHERE IM_NUM = 'A2'"), std::vector<std::string>{"A2|Machine"});
}

// Attached to another structure, an asset becomes its component and loses its vehicle; with no other structure
// there is nothing to attach to.
TEST_P(TFenetresCarteImmoTest, AssociationAUneStructure) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_VEH_PART", true},
                          {"IM_CO2", 120}});
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
    ASSERT_TRUE(f.BitBtnAssocier->isVisible());
    QTest::mouseClick(f.BitBtnAssocier, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages.back(), "Il n'existe aucune structure à associer à cette immobilisation !");
    // A structure stored by another window meanwhile.
    Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_STRUCT, IM_STRUCT_TYPE, IM_LIB) VALUES ('S1', 'S1', TRUE, 'Bâtiment')");
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      c->EditIdent->selectAll();
      QTest::keyClicks(c->EditIdent, "S1");
      c->CliquerOK();
    });
    QTest::mouseClick(f.BitBtnAssocier, Qt::LeftButton);
    EXPECT_EQ(Immo().State(), dsBrowse);
    EXPECT_EQ(f.LabelComposants->text(), "Structure associée");
    EXPECT_EQ(f.LabelStructure->text(), QString::fromUtf8("S1 Bâtiment"));
    EXPECT_TRUE(f.BitBtnDissocier->isVisible());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_STRUCT, IM_STRUCT_TYPE, IM_VEH_PART, IM_CO2, IM_VEH_EXCE FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"S1|False|False|0|N"});
}

// Leaving a grouping or section code: an empty one is refused, one missing is created in its window with its
// label, or, when it is not, gives way to the first code there is; the labels follow; the chooser puts its code in.
TEST_P(TFenetresCarteImmoTest, CodesRegroupementEtSection) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}});
  Sql("INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('0100', 'Atelier')");
  for (const char* c : {"21540000", "68112000", "67500000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('%s', 'Compte', 'G')", c));
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.LabelRegroupement->text(), QString::fromUtf8("Général"));
    EXPECT_EQ(f.LabelSection->text(), QString::fromUtf8("Siège"));
    f.DBEditIM_REG->setFocus();
    f.DBEditIM_REG->selectAll();
    QTest::keyClick(f.DBEditIM_REG, Qt::Key_Delete);
    f.DBEditIM_LIB->setFocus();
    EXPECT_EQ(Operateur->Messages.back(), "la saisie d'un code regroupement est obligatoire !");
    EXPECT_TRUE(f.DBEditIM_REG->hasFocus());
    // Not created in its window: the first grouping instead.
    bool fenetre = false;
    test::QuandModalDe<TFormGestionRegroupement>([&fenetre](TFormGestionRegroupement& g) {
      fenetre = true;
      QTest::mouseClick(g.BitBtnAnnuler, Qt::LeftButton);
      QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
    });
    test::Taper(f.DBEditIM_REG, "ZZ", f.DBEditIM_LIB);
    EXPECT_TRUE(fenetre);
    EXPECT_EQ(Operateur->Messages.back(), "Le code regroupement indiqué n'existe pas ! Veuillez saisir le libellé.");
    EXPECT_EQ(Immo().FieldByName("IM_REG").AsString(), "0000");
    // Created in its window: kept, its label shown.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    test::QuandModalDe<TFormGestionSection>([](TFormGestionSection& g) {
      const int ligne = g.Grille->currentRow();
      ASSERT_GE(ligne, 0);
      EXPECT_EQ(g.Grille->item(ligne, 0)->text(), "NEW");
      g.Grille->item(ligne, 1)->setText("Nouvelle");
      QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
    });
    test::Taper(f.DBEditIM_SEC, "NEW", f.DBEditIM_LIB);
    EXPECT_EQ(Operateur->Messages.back(), "Ce code section indiqué n'existe pas ! Veuillez saisir le libellé.");
    EXPECT_EQ(Immo().FieldByName("IM_SEC").AsString(), "NEW");
    EXPECT_EQ(f.LabelSection->text(), "Nouvelle");
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      c->EditIdent->selectAll();
      QTest::keyClicks(c->EditIdent, "0100");
      c->CliquerOK();
    });
    QTest::mouseClick(f.BitBtnChoixRegroupement, Qt::LeftButton);
    EXPECT_EQ(f.LabelRegroupement->text(), "Atelier");
    // The allowance account's chooser offers the accounts under 68 only.
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      ASSERT_EQ(c->DataSetGrille()->RecordCount(), 1);
      c->CliquerOK();
    });
    QTest::mouseClick(f.BoutonsChoixComptes[2], Qt::LeftButton);
    EXPECT_EQ(Immo().FieldByName("IM_NPCD").AsString(), "68112000");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_REG, IM_SEC, IM_NPCD FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"0100|NEW|68112000"});
}

// A grouping code left for the section edit opens its window once: the card losing the activation to that window
// is no leaving of the section edit, whose own code is not checked behind the user's back.
TEST_P(TFenetresCarteImmoTest, CodeQuitteOuvreUneSeuleFenetre) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "QQ"}});
  TFormSaisieImmobilisations f;
  int regroupements = 0, sections = 0;
  test::QuandModalDe<TFormSaisieImmobilisations>([&](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Operateur->Messages.clear();
    // A section window must not open: one that does is answered, so that the case fails rather than waits.
    test::QuandModalDe<TFormGestionSection>([&](TFormGestionSection& g) {
      ++sections;
      QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
    });
    test::QuandModalDe<TFormGestionRegroupement>([&](TFormGestionRegroupement& g) {
      ++regroupements;
      EXPECT_TRUE(QTest::qWaitForWindowActive(&g, 20000));
      QTest::mouseClick(g.BitBtnAnnuler, Qt::LeftButton);
      QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
    });
    test::Taper(f.DBEditIM_REG, "ZZ", f.DBEditIM_SEC);
    EXPECT_EQ(regroupements, 1);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(sections, 0);
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"Le code regroupement indiqué n'existe pas ! Veuillez saisir le libellé."});
  // The section the user did not touch is kept.
  EXPECT_EQ(Lignes("SELECT IM_REG, IM_SEC FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"0000|QQ"});
}

// The history shows only the tabs the asset has: the values before its decomposition (fiscal ones when managed),
// its archived allowances, which go to its notes on demand; Ctrl and the reserved key unlock the corrections
// until the page changes, and only then does the archive take a new row.
TEST_P(TFenetresCarteImmoTest, HistoriqueArchivesEtDeverrouillage) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_NOTES", "Note"},
                          {"IM_DECOMP_DATE", VarDate{EncodeDate(2023, 6, 30)}}, {"IM_DECOMP_MODE", "D"},
                          {"IM_DECOMP_METHODE", "R"}, {"IM_DECOMP_FIS", false}});
  test_immo::Actif("B1", {{"IM_STRUCT_TYPE", true}});
  Sql("INSERT INTO ARCHIVAGE_IMMO (IM_NUM, AI_DATE, AI_BASE_ECO, AI_VENALE, AI_USAGE, AI_DOT_ECO, AI_AMPRA_ECO, "
      "AI_AMPRA_DEPREC_ECO, AI_PAP_CPT_OR) VALUES ('A1', DATESERIAL(2023, 12, 31), 10000, '900', '1000', '2000', '2000', "
      "'0', '21500000')");
  DataModuleBDDImmo().TableARCHIVAGE_IMMO()->Refresh();
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.PageControlImmo->setCurrentIndex(piHistorique);
    EXPECT_TRUE(f.PageControlHistorique->isTabVisible(0));
    EXPECT_TRUE(f.PageControlHistorique->isTabVisible(1));
    EXPECT_FALSE(f.PageControlHistorique->isTabVisible(2));
    EXPECT_EQ(f.PageControlHistorique->currentIndex(), 0);
    // The archived allowances: the date as it is, every other column an amount drawn on the right.
    const QAbstractItemModel& dotations = *f.GrilleDotations->model();
    EXPECT_EQ(dotations.data(dotations.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    for (int c = 1; c < 7; ++c)
      EXPECT_EQ(dotations.data(dotations.index(0, c), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                Qt::AlignRight)
          << c;
    EXPECT_EQ(dotations.data(dotations.index(0, 1)).toString(), QString::fromUtf8("10 000,00"));
    EXPECT_EQ(dotations.data(dotations.index(0, 2)).toString(), QString::fromUtf8("900,00"));
    EXPECT_FALSE(f.PageControlDecomposition->isTabVisible(1));
    EXPECT_EQ(f.LabelDecomposition->text(), QString::fromUtf8("Valeurs avant décomposition/changement de méthode du 30/06/2023"));
    EXPECT_EQ(f.LabelModeDecompEco->text(), QString::fromUtf8("Dégressif"));
    EXPECT_EQ(f.LabelMethodeDecompEco->text(), QString::fromUtf8("Rétrospective"));
    // Locked: nothing to correct, no new archive row.
    EXPECT_FALSE(f.ChampsDecomposition.front()->isEnabled());
    EXPECT_THROW(DataModuleBDDImmo().TableARCHIVAGE_IMMO()->Append(), EAbort);
    QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(f.HistoriqueDeverrouille());
    EXPECT_TRUE(f.ChampsDecomposition.front()->isEnabled());
    // The saved base corrected with the keypad's point.
    test::Taper(qobject_cast<QLineEdit*>(f.ChampsDecomposition[0]), "1500.50", f.ChampsDecomposition[1]);
    EXPECT_EQ(Immo().FieldByName("IM_DECOMP_BASE_ORIG").AsCurrency(), test_immo::C(1500.5));
    // Unlocked, the archive takes a new row (given up here).
    EXPECT_NO_THROW(DataModuleBDDImmo().TableARCHIVAGE_IMMO()->Append());
    DataModuleBDDImmo().TableARCHIVAGE_IMMO()->Cancel();
    f.PageControlImmo->setCurrentIndex(piNotes);
    EXPECT_FALSE(f.HistoriqueDeverrouille());
    EXPECT_FALSE(f.ChampsDecomposition.front()->isEnabled());
    f.PageControlImmo->setCurrentIndex(piHistorique);
    f.PageControlHistorique->setCurrentIndex(1);
    f.ActionArchiveVersNotes->trigger();
    EXPECT_TRUE(f.MemoNotes->toPlainText().contains(QString::fromUtf8("Valeur actuelle: 1 000,00 ")));
    // An asset without any of it shows no history tab.
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("B1")}, {}));
    f.PageControlImmo->setCurrentIndex(piNotes);
    f.PageControlImmo->setCurrentIndex(piHistorique);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.PageControlHistorique->isTabVisible(i)) << i;
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
  EXPECT_EQ(Lignes("SELECT IM_NOTES FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"Note\r\n\r\nInformations d'archivage immobilisation : \r\n\r\nDate de l'écriture: "
                                     "31/12/2023 \r\nValeur actuelle: 1 000,00 \r\nDotation: 2 000,00 \r\nAmortissement "
                                     "pratiqué: 2 000,00\r\nAmortissement pratiqué de dépréciation : 0,00\r\n\r\nVirement "
                                     "de poste à poste depuis le compte \"21500000\""});
}

// A caller's focus code opens the card on its page and field; a field the plan hides takes no focus, 99 leaves the
// designation, an unknown code changes nothing.
TEST_P(TFenetresCarteImmoTest, CodesDeFocus) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_ECO_MODE", "N"}});
  struct TCas {
    int32_t Code;
    TPageImmo Page;
    std::function<QWidget*(TFormSaisieImmobilisations&)> Champ;
  };
  const TCas cas[] = {
      {99, piSignaletique, [](TFormSaisieImmobilisations& f) { return f.DBEditIM_LIB; }},
      {4, piSignaletique, [](TFormSaisieImmobilisations& f) { return f.DBEditIM_LIB; }},
      {7, piValeurs, [](TFormSaisieImmobilisations& f) { return f.DBEditIM_VAL; }},
      {24, piFiscal, [](TFormSaisieImmobilisations& f) { return f.Fis.Base; }},
      {21, piFiscal, [](TFormSaisieImmobilisations& f) { return f.Fis.Annee; }},
      {13, piEconomique, [](TFormSaisieImmobilisations&) { return nullptr; }},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Code);
    TFormSaisieImmobilisations f;
    test::QuandModalDe<TFormSaisieImmobilisations>([&f, &c](TFormSaisieImmobilisations&) {
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      EXPECT_EQ(f.PageControlImmo->currentIndex(), c.Page);
      QWidget* champ = c.Champ(f);
      if (champ)
        EXPECT_TRUE(champ->hasFocus());
      else
        EXPECT_FALSE(f.Eco.Annee->hasFocus());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille("A1", false, c.Code);
  }
}

// The subsidies tab, with the right to it, lists the asset's subsidies and an empty row; its last column saves the
// asset and opens the subsidy (a new one from the empty row) with the card let go; a refused save opens nothing.
TEST_P(TFenetresCarteImmoTest, GrilleDesSubventions) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_LIB", "Presse"}});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM, SUB_MONTANT, SUB_DATE_DEB_REPRISE, "
                                       "SUB_DATE_FIN_REPRISE) VALUES ('S1', 'A1', 500, DATESERIAL(2024, 1, 1), "
                                       "DATESERIAL(2028, 12, 31))");
  auto ouvrir = [](const std::function<void(TFormSaisieImmobilisations&)>& Action) {
    TFormSaisieImmobilisations f;
    test::QuandModalDe<TFormSaisieImmobilisations>([&f, &Action](TFormSaisieImmobilisations&) {
      Action(f);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille("A1", false, 99);
  };
  ouvrir([](TFormSaisieImmobilisations& f) {
    EXPECT_FALSE(f.PageControlOptions->isTabVisible(f.PageControlOptions->indexOf(f.GrilleSubventions)));
  });
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RSUB')");
  ChargerSecuritesEnMemoire();
  ouvrir([this](TFormSaisieImmobilisations& f) {
    const int onglet = f.PageControlOptions->indexOf(f.GrilleSubventions);
    EXPECT_TRUE(f.PageControlOptions->isTabVisible(onglet));
    EXPECT_FALSE(f.PageControlOptions->tabIcon(onglet).isNull());
    ASSERT_EQ(f.GrilleSubventions->rowCount(), 2);
    EXPECT_EQ(f.GrilleSubventions->item(0, 1)->text(), "S1");
    EXPECT_EQ(f.GrilleSubventions->item(0, 2)->text(), "500,00");
    EXPECT_EQ(f.GrilleSubventions->item(0, 4)->text(), "31/12/2028");
    EXPECT_EQ(f.GrilleSubventions->item(1, 1), nullptr);
    bool vu = false;
    test::QuandModalDe<TFormSaisieSubventionEquipement>([&f, &vu](TFormSaisieSubventionEquipement& s) {
      vu = true;
      EXPECT_FALSE(f.Branche());
      EXPECT_EQ(s.FNumImmo, "A1");
      EXPECT_EQ(s.FLibelle, "Presse");
      EXPECT_EQ(s.DBEditSUB_CODE->text(), "S1");
      s.done(mrOk);
    });
    emit f.GrilleSubventions->cellClicked(0, 5);
    EXPECT_TRUE(vu);
    EXPECT_TRUE(f.Branche());
    // A save refused: its message, no subsidy window. The watch is called off before the test ends: on a busy
    // machine its polls outlive the wait below and would reach a later test's subsidy window.
    auto ouverte = std::make_shared<bool>(false);
    auto veille = std::make_shared<bool>(true);
    test::QuandModalDe<TFormSaisieSubventionEquipement>([ouverte, veille](TFormSaisieSubventionEquipement& s) {
      if (!*veille) return;
      *ouverte = true;
      s.done(mrOk);
    });
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    test::Taper(f.DBEditIM_SEC, "", f.DBEditIM_LIB);
    Immo().Edit();
    Immo().FieldByName("IM_REG").SetAsString("");
    f.DBEditIM_REG->Afficher();
    emit f.GrilleSubventions->cellClicked(1, 5);
    QTest::qWait(600);
    *veille = false;
    EXPECT_FALSE(*ouverte);
    EXPECT_EQ(Operateur->Messages.back(), "La saisie d'un code regroupement est obligatoire !");
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
}

TEST_P(TFenetresCarteImmoTest, SortiesDesExercicesAnterieurs) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 5.0}, {"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_DATE, CE_CESSION, CE_DEJ_CED, CE_VAL_VENT) VALUES ('A1', DATESERIAL(2023, 12, 31), "
      "100, 1, 80)");
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_TYPE_CESSION, CE_DATE, CE_DEJ_CED) VALUES ('A1', 'Q', 'M', "
      "DATESERIAL(2024, 1, 1), 1)");
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    // The disposal of the exercise's first day is this exercise's: only the one of the day before is history.
    f.PageControlImmo->setCurrentIndex(piHistorique);
    ASSERT_EQ(f.GrilleSorties->rowCount(), 1);
    EXPECT_EQ(f.GrilleSorties->item(0, 0)->text(), "31/12/2023");
    EXPECT_EQ(f.GrilleSorties->item(0, 2)->text(), "N/R");
    EXPECT_EQ(f.GrilleSorties->item(0, 6)->text(), "Vente");
    // The exit value, the quantity and the sale value are amounts, drawn on the right.
    for (int c : {1, 3, 4})
      EXPECT_EQ(f.GrilleSorties->item(0, c)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << c;
    EXPECT_EQ(f.GrilleSorties->item(0, 1)->text(), "100,00");
    // The quantities of the exercise: one unit out of five.
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    EXPECT_EQ(f.LabelDejaSortie->text(), "1,00");
    EXPECT_EQ(f.LabelRestante->text(), "4,00");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
}

// The card's prints open on its asset alone, its pending edit stored first and its handlers let go meanwhile.
TEST_P(TFenetresCarteImmoTest, EditionsDeLImmobilisation) {
  ASSERT_TRUE(Ouvert());
  for (const char* n : {"A1", "A2"}) {
    test_immo::Actif(n, {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}});
    Sql(std::string("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_TYPE_CESSION, CE_DATE, CE_DEJ_CED, CE_VAL_VENT) VALUES ('") +
        n + "', 'Q', 'M', DATESERIAL(2024, 5, 31), 1, 500)");
  }
  TFormSaisieImmobilisations f;
  test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    test::Taper(f.DBEditIM_LIB, "Presse neuve", f.DBEditIM_FOUR);
    ASSERT_EQ(Immo().State(), dsEdit);
    bool vu = false;
    test::QuandModal([&f, &vu](QWidget* w) {
      auto* p = dynamic_cast<TFormTypeDotation*>(w);
      ASSERT_NE(p, nullptr);
      TFormTypeDotation& d = *p;
      vu = true;
      EXPECT_FALSE(f.Branche());
      EXPECT_EQ(Lignes("SELECT IM_LIB FROM IMMOBILISATIONS WHERE IM_NUM = 'A2'"), std::vector<std::string>{"Presse neuve"});
      EXPECT_FALSE(d.CheckBoxToutesImmos->isChecked());
      EXPECT_EQ(d.EditImmoDeb->text(), "A2");
      EXPECT_EQ(d.EditImmoFin->text(), "A2");
      EXPECT_FALSE(d.CheckBoxCreditBail->isChecked());
      TFormEditionDotations* etat = nullptr;
      d.Previsualiser = [&etat](TFormEditionDotations& E) { etat = &E; };
      ASSERT_TRUE(d.LancerEdition(diPrevu));
      ASSERT_NE(etat, nullptr);
      ASSERT_EQ(d.kbmMemTableDotations.RecordCount(), 1);
      d.kbmMemTableDotations.First();
      EXPECT_EQ(d.kbmMemTableDotations.FieldByName("IM_NUM").AsString(), "A2");
      EXPECT_EQ(d.kbmMemTableDotations.FieldByName("IM_LIB").AsString(), "Presse neuve");
      d.BitBtnFermer->click();
    });
    f.ActionEditionDotations->trigger();
    EXPECT_TRUE(vu);
    EXPECT_TRUE(f.Branche());
    EXPECT_EQ(Immo().FieldByName("IM_NUM").AsString(), "A2");
    vu = false;
    test::QuandModal([&f, &vu](QWidget* w) {
      auto* d = dynamic_cast<TFormLimitEtatCessions*>(w);
      ASSERT_NE(d, nullptr);
      vu = true;
      EXPECT_FALSE(f.Branche());
      EXPECT_FALSE(d->CheckBoxToutesImmos->isChecked());
      EXPECT_EQ(d->EditImmoDeb->text(), "A2");
      EXPECT_EQ(d->EditImmoFin->text(), "A2");
      TFormEtatDesCessions* etat = nullptr;
      d->Previsualiser = [&etat](TFormEtatDesCessions& E) { etat = &E; };
      ASSERT_TRUE(d->LancerEdition(diPrevu));
      ASSERT_NE(etat, nullptr);
      EXPECT_EQ(etat->Etat().Table().RecordCount(), 1);
      d->BitBtnFermer->click();
    });
    f.ActionEditionSorties->trigger();
    EXPECT_TRUE(vu);
    EXPECT_TRUE(f.Branche());
    EXPECT_EQ(Immo().FieldByName("IM_NUM").AsString(), "A2");
    // The asset list's dialog and the plan's window, on the card's asset.
    vu = false;
    test::QuandModal([&vu](QWidget* w) {
      auto* d = dynamic_cast<TFormChoixRuptureImmo*>(w);
      ASSERT_NE(d, nullptr);
      vu = true;
      EXPECT_FALSE(d->CheckBoxToutesImmos->isChecked());
      EXPECT_EQ(d->EditImmoDeb->text(), "A2");
      EXPECT_EQ(d->windowTitle().toStdString(), "Edition de la liste des immobilisations");
      d->BitBtnFermer->click();
    });
    f.ActionEditionListe->trigger();
    EXPECT_TRUE(vu);
    vu = false;
    test::QuandModal([&vu](QWidget* w) {
      auto* d = dynamic_cast<TFormChoixTypePlanAmort*>(w);
      ASSERT_NE(d, nullptr);
      vu = true;
      EXPECT_FALSE(d->CheckBoxToutesImmos->isChecked());
      EXPECT_EQ(d->EditImmoFin->text(), "A2");
      d->BitBtnFermer->click();
    });
    f.ActionEditionPlan->trigger();
    EXPECT_TRUE(vu);
    EXPECT_TRUE(f.Branche());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A2", false, 99);
}

// Each plan page prints its own plan of the asset (leased by its origin), refused where there is nothing to plan;
// the 40 % box's print shows the asset's follow-up once saved, and nothing while the box is unchecked.
// The analytic tab: hidden without analytic accounting; opened on the key kind for an asset with a key (its label
// on one line, "Clé non identifiée" for a key not offered); the section kind clears the key and shows the levels the
// dossier has, under its level names; the key chooser stores the key at once; "Effacer la sélection" goes back to none and clears the sections.
TEST_P(TFenetresCarteImmoTest, OngletAnalytique) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"CR_CODE", "K1"}});
  test_immo::Actif("A2", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"CR_CODE", "K2"}});
  for (const auto& [code, libelle, automatique] :
       {std::tuple{"K1", "Clé\r\nventes", true}, std::tuple{"K2", "Manuelle", false}}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (:C, :L, :A)", false);
    q->ParamByName("C").SetAsString(code);
    q->ParamByName("L").SetAsString(libelle);
    q->ParamByName("A").SetAsBoolean(automatique);
    q->ExecSQL();
  }
  auto ouvrir = [](const char* Numero, const std::function<void(TFormSaisieImmobilisations&)>& Action) {
    TFormSaisieImmobilisations f;
    test::QuandModalDe<TFormSaisieImmobilisations>([&f, &Action](TFormSaisieImmobilisations&) {
      Action(f);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille(Numero, false, 99);
  };
  ouvrir("A1", [](TFormSaisieImmobilisations& f) {
    EXPECT_FALSE(f.PageControlOptions->isTabVisible(f.PageControlOptions->indexOf(f.OngletAnalytique)));
  });
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_NIV_ANA").SetAsInteger(2);
  p.FieldByName("PAR_ANA_LIB_N2").SetAsString("Atelier");
  p.Post();
  ouvrir("A2", [](TFormSaisieImmobilisations& f) {
    EXPECT_TRUE(f.RadioAnaCle->isChecked());
    EXPECT_EQ(f.LabelCle->text().toStdString(), "Clé non identifiée");
    // The chooser offers the automatic keys; the one chosen is stored at once.
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      c->EditIdent->selectAll();
      QTest::keyClicks(c->EditIdent, "K1");
      c->CliquerOK();
    });
    f.BitBtnChoixCle->click();
    EXPECT_EQ(Immo().State(), dsBrowse);
    EXPECT_EQ(f.LabelCle->text().toStdString(), "Clé ventes");
  });
  EXPECT_EQ(Lignes("SELECT CR_CODE FROM IMMOBILISATIONS WHERE IM_NUM = 'A2'"), std::vector<std::string>{"K1"});
  ouvrir("A1", [](TFormSaisieImmobilisations& f) {
    f.PageControlImmo->setCurrentIndex(piOptions);
    f.PageControlOptions->setCurrentWidget(f.OngletAnalytique);
    EXPECT_TRUE(f.PageControlOptions->isTabVisible(f.PageControlOptions->indexOf(f.OngletAnalytique)));
    EXPECT_TRUE(f.RadioAnaCle->isChecked());
    EXPECT_TRUE(f.PanelCle->isVisible());
    EXPECT_FALSE(f.PanelSections->isVisible());
    EXPECT_EQ(f.LabelCle->text().toStdString(), "Clé ventes");
    f.RadioAnaSections->click();
    EXPECT_EQ(Immo().State(), dsEdit);
    EXPECT_EQ(Immo().FieldByName("CR_CODE").AsString(), "");
    EXPECT_TRUE(f.PanelSections->isVisible());
    EXPECT_FALSE(f.PanelCle->isVisible());
    EXPECT_TRUE(f.DBEditSections[1]->isVisible());
    EXPECT_FALSE(f.DBEditSections[2]->isVisible());
    EXPECT_EQ(f.LabelsNiveaux[1]->text().toStdString(), "Atelier");
    Immo().FieldByName("SEC_N1").SetAsString("A");
    QTest::mouseClick(f.BitBtnEffacerSection, Qt::LeftButton);
    EXPECT_TRUE(f.RadioAnaAucun->isChecked());
    EXPECT_EQ(Immo().FieldByName("SEC_N1").AsString(), "");
    EXPECT_FALSE(f.PanelSections->isVisible());
  });
  // Closing stored the choice: the asset has neither key nor sections.
  EXPECT_EQ(Lignes("SELECT IM_NUM, CR_CODE, SEC_N1 FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"A1||"});
}

// With the revision base open the vehicle tab shows the linked company-vehicle record (its registration, make and
// kind, the asset's CO2 and first registration) and the excess-depreciation box, stored as "O" / "N"; a link to a
// record that is not there shows the defaults, disables the box and, while the row is edited, takes the mark off;
// "R.A.Z" removes the link and the vehicle mark.
TEST_P(TFenetresCarteImmoTest, VehiculeLie) {
  ASSERT_TRUE(Ouvert());
  ASSERT_TRUE(DataModuleBDDGuideRev().DatabaseD_REVISION().Connected());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_MARQUE, TVTS_GENRE, TVTS_CO2, "
                                       "TVTS_NONTVS) VALUES (7, 'AB-123-CD ', 'Renault', 'VP ', 120, FALSE)");
  const test_immo::TChamps vehicule = {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_VEH_PART", true},
                            {"IM_SOUMIS_TVS", true}, {"IM_CO2", 120}, {"IM_VEH_EXCE", "N"},
                            {"IM_VEH_DATE", VarDate{EncodeDate(2020, 5, 2)}}};
  test_immo::TChamps v1 = vehicule, v2 = vehicule;
  v1["TVTS_CODE"] = 7;
  v2["TVTS_CODE"] = 9;
  v2["IM_VEH_EXCE"] = "O";
  test_immo::Actif("V1", v1);
  test_immo::Actif("V2", v2);
  auto ouvrir = [](const char* Numero, const std::function<void(TFormSaisieImmobilisations&)>& Action) {
    TFormSaisieImmobilisations f;
    test::QuandModalDe<TFormSaisieImmobilisations>([&f, &Action](TFormSaisieImmobilisations&) {
      f.PageControlImmo->setCurrentIndex(piOptions);
      Action(f);
      f.PageControlImmo->setCurrentIndex(piSignaletique);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille(Numero, false, 99);
  };
  const auto stocke = [](const char* Num) {
    return Lignes(std::string("SELECT TVTS_CODE, IM_VEH_PART, IM_VEH_EXCE, IM_SOUMIS_TVS FROM IMMOBILISATIONS WHERE "
                              "IM_NUM = '") + Num + "'");
  };
  ouvrir("V1", [](TFormSaisieImmobilisations& f) {
    EXPECT_TRUE(f.PanelVehiculeLie->isVisible());
    EXPECT_FALSE(f.PanelVehicule->isVisible());
    EXPECT_EQ(f.LabelImmatriculation->text(), "AB-123-CD");
    EXPECT_EQ(f.LabelMarque->text(), "Renault");
    EXPECT_EQ(f.LabelGenre->text(), "VP");
    EXPECT_EQ(f.LabelCO2Lie->text(), "120");
    EXPECT_EQ(f.LabelDateLie->text(), "02/05/2020");
    EXPECT_EQ(f.LabelStatutTVS->text(), QString::fromUtf8("Véhicule soumis à TVS"));
    ASSERT_TRUE(f.CheckBoxVehExce->isEnabled());
    EXPECT_FALSE(f.CheckBoxVehExce->isChecked());
    QTest::mouseClick(f.CheckBoxVehExce, Qt::LeftButton, {}, QPoint(6, f.CheckBoxVehExce->height() / 2));
    EXPECT_TRUE(f.CheckBoxVehExce->isChecked());
    EXPECT_EQ(Immo().FieldByName("IM_VEH_EXCE").AsString(), "O");
  });
  EXPECT_EQ(stocke("V1"), std::vector<std::string>{"7|True|O|True"});
  ouvrir("V2", [](TFormSaisieImmobilisations& f) {
    EXPECT_EQ(f.LabelImmatriculation->text(), QString::fromUtf8("Non renseignée"));
    EXPECT_EQ(f.LabelGenre->text(), QString::fromUtf8("Non renseigné"));
    EXPECT_FALSE(f.CheckBoxVehExce->isEnabled());
    // Shown only, the stored mark stays; once the row is edited it goes with the missing record.
    EXPECT_EQ(Immo().FieldByName("IM_VEH_EXCE").AsString(), "O");
    Immo().Edit();
    f.ChargerLigne();
    EXPECT_EQ(Immo().FieldByName("IM_VEH_EXCE").AsString(), "N");
    QTest::mouseClick(f.BitBtnRAZVehicule, Qt::LeftButton);
    EXPECT_FALSE(f.DBCheckBoxVehicule->isChecked());
    EXPECT_FALSE(f.PanelVehiculeLie->isVisible());
  });
  EXPECT_EQ(stocke("V2"), std::vector<std::string>{"0|False|N|False"});
}

// The vehicle tab says when no row of the caps gives a vehicle's ceiling: a WLTP vehicle of 2021 (no WLTP row in a
// fresh installation), not a standard one of the same year, nor one not subject to excess depreciation.
TEST_P(TFenetresCarteImmoTest, VehiculeSansPlafondSignale) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_CO2, TVTS_WLTP, TVTS_NONTVS) VALUES "
                                       "(7, 'AB-123-CD', 120, FALSE, FALSE), (8, 'EF-456-GH', 120, TRUE, FALSE)");
  const struct {
    const char* Numero;
    int32_t Tvts;
    const char* Excede;
    bool Signale;
  } cas[] = {{"V1", 7, "O", false}, {"V2", 8, "O", true}, {"V3", 8, "N", false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Numero);
    test_immo::Actif(c.Numero, {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_VEH_PART", true},
                                {"IM_SOUMIS_TVS", true}, {"IM_CO2", 120}, {"IM_VEH_EXCE", c.Excede}, {"TVTS_CODE", c.Tvts},
                                {"IM_DATE", VarDate{EncodeDate(2021, 3, 1)}}, {"IM_VEH_DATE", VarDate{EncodeDate(2021, 3, 1)}}});
    TFormSaisieImmobilisations f;
    bool vu = false;
    test::QuandModalDe<TFormSaisieImmobilisations>([&](TFormSaisieImmobilisations&) {
      f.PageControlImmo->setCurrentIndex(piOptions);
      vu = f.LabelSansPlafond->isVisible();
      EXPECT_EQ(f.LabelSansPlafond->text(), QString::fromUtf8(LibelleSansPlafondVehicule));
      f.PageControlImmo->setCurrentIndex(piSignaletique);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille(c.Numero, false, 99);
    EXPECT_EQ(vu, c.Signale);
  }
}

TEST_P(TFenetresCarteImmoTest, EditionsDuPlanEtDuSuramortissement) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_INTIT_ORIG_INT", 3}});
  test_immo::Actif("A2", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_INTIT_ORIG_INT", 3}});
  test_immo::Actif("N1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_ECO_MODE", "N"}});
  // Within the 40 % period, written off in its fiscal plan alone.
  test_immo::Actif("Z1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}, {"IM_FIS_AMPRA", 10000.0},
                          {"IM_SURAMORT_TX", 40}, {"IM_DATE", VarDate{EncodeDate(2021, 6, 1)}},
                          {"IM_ECO_DATE", VarDate{EncodeDate(2021, 6, 1)}}});
  std::vector<std::string> imprimees;
  bool fiscal = false, bail = false;
  FormChoixTypePlanAmort().Previsualiser = [&](TFicheBDDEdition&) {
    TFormChoixTypePlanAmort& c = FormChoixTypePlanAmort();
    fiscal = c.Plan().Options.Fiscal;
    bail = c.CheckBoxCreditBail->isChecked();
    TMemTable& t = c.Plan().Plan().Table();
    imprimees.clear();
    for (t.First(); !t.Eof(); t.Next()) imprimees.push_back(t.FieldByName("IM_NUM").AsString());
  };
  std::vector<int> suivis;
  TFormSaisieImmobilisations f;
  // After the card, whose start-up installs the program's own preview.
  DefinirApercuSuiviSurAmort40Pct([&suivis](TMemTable& T) { suivis.push_back(T.RecordCount()); });
  test::QuandModalDe<TFormSaisieImmobilisations>([&](TFormSaisieImmobilisations&) {
    f.PageControlImmo->setCurrentIndex(piEconomique);
    QTest::mouseClick(f.Eco.EditionPlan, Qt::LeftButton);
    EXPECT_EQ(imprimees, std::vector<std::string>{"A2"});
    EXPECT_FALSE(fiscal);
    EXPECT_TRUE(bail);
    f.PageControlImmo->setCurrentIndex(piFiscal);
    QTest::mouseClick(f.Fis.EditionPlan, Qt::LeftButton);
    EXPECT_EQ(imprimees, std::vector<std::string>{"A2"});
    EXPECT_TRUE(fiscal);
    EXPECT_TRUE(Operateur->Messages.empty());
    // Refused: a plan that does not depreciate, one already written off (on its own page only).
    const std::string refus = "Vous ne pouvez accéder à l'édition du plan d'amortissement pour une immobilisation ";
    imprimees.clear();
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("N1")}, {}));
    f.ChargerLigne();
    QTest::mouseClick(f.Eco.EditionPlan, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages.back(), refus + "non amortissable !");
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("Z1")}, {}));
    f.ChargerLigne();
    QTest::mouseClick(f.Fis.EditionPlan, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages.back(), refus + "dont la valeur nette comptable est à zéro !");
    EXPECT_TRUE(imprimees.empty());
    QTest::mouseClick(f.Eco.EditionPlan, Qt::LeftButton);
    EXPECT_EQ(imprimees, std::vector<std::string>{"Z1"});
    // The 40 % follow-up: unchecked, nothing; checked and saved after the question, the asset's rows.
    f.PageControlImmo->setCurrentIndex(piOptions);
    f.PageControlOptions->setCurrentWidget(f.GroupBoxSurAmort->parentWidget());
    EXPECT_TRUE(f.BitBtnEditionSurAmort->isVisible());
    {
      // The help image opens the measure's public document through the platform's preview address.
      struct TShellNote : IShell {
        std::vector<std::string> Documents;
        void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
      };
      auto shell = std::make_shared<TShellNote>();
      KELShell::Definir(shell);
      const std::string avant = ParametrageCommun().AdrSrvDonnees;
      ParametrageCommun().AdrSrvDonnees = "https://plateforme.test/comptabilite/";
      QTest::mouseClick(f.ImageAideSurAmort, Qt::LeftButton);
      ParametrageCommun().AdrSrvDonnees = avant;
      KELShell::Definir(nullptr);
      EXPECT_EQ(shell->Documents, std::vector<std::string>{"https://plateforme.test/cnx/api/v1/ged/documents/public/"
                                                           "LEDGORA_IMMOBILISATIONS%20SURAMORTISSEMENT.PDF/apercu"});
    }
    Operateur->Messages.clear();
    QTest::mouseClick(f.BitBtnEditionSurAmort, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun enregistrement pour ces critères."});
    EXPECT_TRUE(suivis.empty());
    // The rate among the measure's rates, typed only once the box is checked.
    QStringList taux;
    for (int i = 0; i < f.ComboBoxSurAmortTaux->count(); ++i) taux << f.ComboBoxSurAmortTaux->itemText(i);
    EXPECT_EQ(taux.join(" "), "20 25 30 40 60 75 115");
    EXPECT_EQ(f.ComboBoxSurAmortTaux->currentText(), "40");
    EXPECT_FALSE(f.ComboBoxSurAmortTaux->isEnabled());
    f.CheckBoxSurAmort->click();
    ASSERT_EQ(Immo().State(), dsEdit);
    EXPECT_TRUE(f.ComboBoxSurAmortTaux->isEnabled());
    f.ComboBoxSurAmortTaux->setFocus();
    QTest::keyClick(f.ComboBoxSurAmortTaux, Qt::Key_Down);
    EXPECT_EQ(Immo().FieldByName("IM_SURAMORT_TX").AsInteger(), 60);
    Operateur->Messages.clear();
    Operateur->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnEditionSurAmort, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages,
              std::vector<std::string>{"Les informations doivent être validées avant cette opération ! Souhaitez-vous continuer ?"});
    EXPECT_TRUE(suivis.empty());
    EXPECT_EQ(Immo().State(), dsEdit);
    QTest::mouseClick(f.BitBtnEditionSurAmort, Qt::LeftButton);
    EXPECT_EQ(suivis.size(), 1u);
    if (!suivis.empty()) EXPECT_GT(suivis[0], 0);
    EXPECT_EQ(Immo().State(), dsBrowse);
    EXPECT_TRUE(f.BitBtnEditionSurAmort->isEnabled());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A2", false, 99);
  FormChoixTypePlanAmort().Previsualiser = [](TFicheBDDEdition& Plan) { Plan.PrevisualiserModal(); };
  DefinirApercuSuiviSurAmort40Pct(nullptr);
  EXPECT_EQ(Lignes("SELECT IM_SURAMORT_40PCT, IM_SURAMORT_TX FROM IMMOBILISATIONS WHERE IM_NUM = 'Z1'"),
            std::vector<std::string>{"True|60"});
}

// The document button: its menu follows the asset's link, a document linked through the store's window goes
// into the row, the annual-file item toggles, and the link taken away (after the question) also takes the
// document out of the annual file.
TEST_P(TFenetresCarteImmoTest, DocumentDeLImmobilisation) {
  ASSERT_TRUE(Ouvert());
  test_immo::Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_REG", "0000"}, {"IM_SEC", "0000"}});
  std::vector<int32_t> ouverts;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&ouverts](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  const auto lien = [] { return Lignes("SELECT IM_DAA_ID, DOC_INCLUS_DA FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"); };
  {
    TFormSaisieImmobilisations f;
    test::QuandModalDe<TFormSaisieImmobilisations>([&f](TFormSaisieImmobilisations&) {
      emit f.PopupMenuGED->aboutToShow();
      EXPECT_EQ(f.BoutonGED->Criteres, FormaterCriteresGED("Immo", "A1"));
      EXPECT_FALSE(f.MenuItemOuvrirDoc->isEnabled());
      EXPECT_TRUE(f.MenuItemLierDoc->isEnabled());
      EXPECT_FALSE(f.MenuItemSupprimerLien->isEnabled());
      EXPECT_FALSE(f.MenuItemAjouterDA->isEnabled());
      test::QuandModalDe<TFormAjoutDocumentGED>([](TFormAjoutDocumentGED& g) {
        g.FDaaId = 34;
        g.done(mrOk);
      });
      f.MenuItemLierDoc->trigger();
      EXPECT_EQ(Immo().FieldByName("IM_DAA_ID").AsInteger(), 34);
      emit f.PopupMenuGED->aboutToShow();
      EXPECT_TRUE(f.MenuItemOuvrirDoc->isEnabled());
      EXPECT_FALSE(f.MenuItemLierDoc->isEnabled());
      f.MenuItemOuvrirDoc->trigger();
      EXPECT_TRUE(f.MenuItemAjouterDA->isEnabled());
      EXPECT_EQ(f.MenuItemAjouterDA->text(), "Ajouter au dossier annuel");
      f.MenuItemAjouterDA->trigger();
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille("A1", false, 99);
  }
  EXPECT_EQ(ouverts, std::vector<int32_t>{34});
  EXPECT_EQ(lien(), std::vector<std::string>{"34|True"});
  {
    TFormSaisieImmobilisations f;
    test::QuandModalDe<TFormSaisieImmobilisations>([this, &f](TFormSaisieImmobilisations&) {
      emit f.PopupMenuGED->aboutToShow();
      EXPECT_EQ(f.MenuItemAjouterDA->text(), "Retirer du dossier annuel");
      EXPECT_TRUE(f.MenuItemSupprimerLien->isEnabled());
      Operateur->Messages.clear();
      Operateur->Reponses = {mrNo};
      f.MenuItemSupprimerLien->trigger();
      EXPECT_EQ(Immo().FieldByName("IM_DAA_ID").AsInteger(), 34);
      f.MenuItemSupprimerLien->trigger();
      EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Etes-vous sûr ?", "Etes-vous sûr ?"}));
      emit f.PopupMenuGED->aboutToShow();
      EXPECT_FALSE(f.MenuItemOuvrirDoc->isEnabled());
      EXPECT_EQ(f.MenuItemAjouterDA->text(), "Ajouter au dossier annuel");
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille("A1", false, 99);
  }
  DefinirServicesDocumentsGED({});
  EXPECT_EQ(lien(), std::vector<std::string>{"-1|False"});
}

KEL_INSTANCIER_MAGASINS(TFenetresFicheImmoTest);
KEL_INSTANCIER_MAGASINS(TFenetresCarteImmoTest);
KEL_INSTANCIER_MAGASINS(TFenetresPlafondCO2Test);

}  // namespace
}  // namespace kel
