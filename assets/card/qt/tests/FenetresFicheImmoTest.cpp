// The asset card's settings windows offscreen on a real dossier (Jet files and the SQLite engine), driven by QTest
// keys and clicks on their widgets: the per-account defaults frame in a host window (the row created for the
// account, a method chosen and a duration typed, the non-depreciable layout, the copy into the fiscal plan, the
// keys refused in the duration); the CO2 caps window (a WLTP row typed in its grid, the same date and rate once
// per scale, an incomplete row that cannot be posted nor left, the protected legal row), read back from the
// stored rows.
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "assets/card/qt/F_AjoutImmo.h"
#include "assets/card/qt/F_ParamPlafondCO2.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/card/qt/tests/OutilsFenetresImmoTest.h"
#include "assets/maintenance/qt/F_GestionCessions.h"
#include "assets/maintenance/qt/F_GestionImmoManuelle.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/card/qt/FrameParamCompteImmo.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "data/U_KELTable.h"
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
  f.Eco.EditAnnee->setFocus();
  f.Eco.EditAnnee->selectAll();
  QTest::keyClicks(f.Eco.EditAnnee, "a5");
  EXPECT_EQ(f.Eco.EditAnnee->text(), "5");
  hote.Suivant->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.Eco.EditCoeff->text(), "1,75");
  EXPECT_EQ(f.Eco.EditTaux->text(), "35");
  // Units of production: the units page; the total typed.
  CliquerMode(*f.Eco.Mode, 2);
  EXPECT_EQ(f.Eco.Pages->currentIndex(), 1);
  f.Eco.ComboUO->setCurrentText("KMS");
  f.Eco.EditTotalUO->setFocus();
  QTest::keyClicks(f.Eco.EditTotalUO, "1500,5");
  hote.Suivant->setFocus();
  QApplication::processEvents();
  QTest::mouseClick(f.BoutonDupliquer, Qt::LeftButton);
  EXPECT_EQ(f.Fis.Pages->currentIndex(), 1);
  EXPECT_EQ(f.Fis.EditAnnee->text(), "05");
  f.Valider();
  EXPECT_EQ(f.TablePCI().State(), dsBrowse);
  EXPECT_EQ(Ligne("218100", "PCI_ECO_MODE, PCI_FIS_MODE, PCI_FIS_DUREE, PCI_FIS_TAUX, PCI_UO_FIS, PCI_TOTAL_UO_FIS"),
            std::vector<std::string>{"M|M|5|35|KMS|1501"});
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
  f.PageControlCO2->setCurrentIndex(0);
  EXPECT_EQ(t.RecordCount(), 1);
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

class TFenetresCarteImmoTest : public test_immo::TMaintenanceTest {
protected:
  TFenetresCarteImmoTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~TFenetresCarteImmoTest() override {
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
    // The quantities of the exercise: one unit out of five.
    f.PageControlImmo->setCurrentIndex(piSignaletique);
    EXPECT_EQ(f.LabelDejaSortie->text(), "1,00");
    EXPECT_EQ(f.LabelRestante->text(), "4,00");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("A1", false, 99);
}

KEL_INSTANCIER_MAGASINS(TFenetresFicheImmoTest);
KEL_INSTANCIER_MAGASINS(TFenetresCarteImmoTest);
KEL_INSTANCIER_MAGASINS(TFenetresPlafondCO2Test);

}  // namespace
}  // namespace kel
