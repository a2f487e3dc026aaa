// The reconciliation window offscreen on a small dossier (journal BQ on 512000): ticking to a zero gap and
// "Valider", a Shift-click range and its selection sum, the statement balance that takes the gap away again,
// the mixed selection refused, the sort by title click, closing after ticks saved for later and resumed, the
// codes that cannot be opened, and the selection window in front of it. The statement pane: the automatic
// search by running total, linked ticks, ignored lines, unticking a linked group, the amount that does not
// match, a statement with no line left, turning the pane off, "Rapp. auto". "&Saisie..." and "Visualiser
// écriture ...": the ticks parked meanwhile, the work table rebuilt after. The wait windows of the work.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/reconciliation/qt/F_RappBanque.h"
#include "accounting/reconciliation/qt/F_SelectRappBanque.h"
#include "accounting/reconciliation/qt/E_EditionRappBanque.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QAction>
#include "accounting/reconciliation/tests/DossierRapprochementTest.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "ui/Couleurs.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/EditMonnaie.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "accounting/reconciliation/qt/InstallationRapprochementQt.h"
#include "ui/qt/KELFormes.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class TDialogueReponses : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Vus.push_back(Message);
    if (Reponses.empty()) return mrOk;
    const int r = Reponses.front();
    Reponses.erase(Reponses.begin());
    return r;
  }
  std::vector<int> Reponses;
  std::vector<std::string> Vus;
};

// Runs the window's modal turn synchronously: the window shown, the test's action on it, its result.
class TExecuteurAction : public IExecuteurModal {
public:
  explicit TExecuteurAction(QDialog& F) : FForm(F) {}
  int Executer(IFormeModale&) override {
    FForm.setResult(0);
    FForm.show();
    if (Action) Action();
    if (FForm.isVisible()) FForm.done(QDialog::Rejected);
    Vu = true;
    return FForm.result();
  }
  std::function<void()> Action;
  bool Vu = false;

private:
  QDialog& FForm;
};

// The same for every window of a case, each by its component name.
class TExecuteurFenetres : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    QDialog* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName().toStdString() == Forme.NomForme()) d = qobject_cast<QDialog*>(w);
    if (d == nullptr) return QDialog::Rejected;
    Vus.push_back(Forme.NomForme());
    d->setResult(0);
    d->show();
    if (auto it = Actions.find(Forme.NomForme()); it != Actions.end()) it->second(*d);
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  }
  std::map<std::string, std::function<void(QDialog&)>> Actions;
  std::vector<std::string> Vus;
};

class FenetreRappBanque : public TDossierRapprochement {
protected:
  void SetUp() override {
    TDossierRapprochement::SetUp();
    // The questions go to the dialogue double, which answers them.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Dialogue = std::make_shared<TDialogueReponses>();
    KelMessageDlg::DefinirDialogue(Dialogue);
    Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
    Ecriture(2, "BQ", Jour(12, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
    Ecriture(3, "BQ", Jour(14, 3), {{"411000", 0, 40}, {"512000", 40, 0}});
  }
  void TearDown() override {
    if (FDroitReleve) {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CIRB'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    DefinirChoixReleveRapp(nullptr);
    DefinirSaisieGrilleRapp(nullptr);
    DefinirServicesDocumentsGED({});
    TDossierRapprochement::TearDown();
  }
  static void Ouvrir(TFormRappBanque& F, const char* Code, double Solde) {
    F.FJnlCptCode = Code;
    F.FDateReleve = "31/03/2024";
    F.FSoldeReleve = E(Solde);
  }
  static std::shared_ptr<TExecuteurAction> Executeur(QDialog& F, std::function<void()> Action) {
    auto e = std::make_shared<TExecuteurAction>(F);
    e->Action = std::move(Action);
    KELModal::DefinirExecuteur(e);
    return e;
  }
  static void Saisir(TEditMonnaie* Edit, const char* Texte) {
    Edit->setText(QString::fromUtf8(Texte));
    emit Edit->editingFinished();
  }
  static int Rang(TFormRappBanque& F, const std::string& Id) {
    const std::vector<std::string> ids = F.IdsAffiches();
    return static_cast<int>(std::find(ids.begin(), ids.end(), Id) - ids.begin());
  }
  static void Choisir(TFormRappBanque& F, std::vector<std::string> Ids) {
    F.DBGridEcritureJournal->clearSelection();
    for (const std::string& id : Ids) {
      const int r = Rang(F, id);
      F.DBGridEcritureJournal->setCurrentCell(r, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // The statement pane is offered to a collaborator with the right "CIRB".
  void DroitReleve() {
    FDroitReleve = true;
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CIRB'", "DB_C_COMMUN");
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CIRB')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // A statement of the store, not transferred: one line "day/03/24;label;expense;receipt" each.
  static void Releve(int Code, const std::vector<std::tuple<int, const char*, double, double>>& Lignes) {
    std::string contenu;
    for (const auto& [jour, lib, dep, rec] : Lignes)
      contenu += Format("x;%02d0324;x;%s;;x;x;%s;%s;x;\r\n", jour, lib, dep ? CurrToStr(E(dep)).c_str() : "",
                        rec ? CurrToStr(E(rec)).c_str() : "");
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_CONTENU, KEL_TRANSFERT) VALUES (%d, '1', 'D1', "
               "%s, NULL)",
               Code, KELValSQLJet::Instance().Texte(contenu)),
        "DB_C_COMPTA");
  }
  static std::vector<std::string> Etats(const TFormRappBanque& F) {
    std::vector<std::string> v;
    for (const TLigneReleveRapp& l : F.LignesReleve()) v.push_back(l.Etat);
    return v;
  }
  static std::vector<std::string> Selection(TFormRappBanque& F) {
    std::vector<std::string> v;
    const std::vector<std::string> ids = F.IdsAffiches();
    for (const QModelIndex& i : F.DBGridEcritureJournal->selectionModel()->selectedRows())
      v.push_back(ids[static_cast<size_t>(i.row())]);
    std::sort(v.begin(), v.end());
    return v;
  }
  std::shared_ptr<TDialogueReponses> Dialogue;
  bool FDroitReleve = false;
};

TEST_P(FenetreRappBanque, PointageJusquAUnEcartNulPuisValidation) {
  TFormRappBanque f;
  // Book balance 140; the bank has the receipts but not the payment: 340.
  Ouvrir(f, "BQ", 340);
  f.LibelleCode = "Journal BQ";
  auto e = Executeur(f, [&] {
    EXPECT_EQ(f.windowTitle().toStdString(), "Rapprochement de banque par sommes connues de la banque");
    EXPECT_EQ(f.IdsAffiches(), (std::vector<std::string>{"E11", "E21", "E31"}));
    EXPECT_FALSE(f.BitBtnValider->isEnabled());
    EXPECT_TRUE(f.DBGridEcritureJournal->isColumnHidden(4));
    // Without the right "CIRB" no statement pane is offered.
    EXPECT_FALSE(f.CheckBoxVisuReleve->isVisible());
    EXPECT_FALSE(f.BitBtnRappAuto->isEnabled());
    // The label column takes what the others leave, at most 400; the window stays at least 835 x 530.
    f.resize(3000, 900);
    EXPECT_EQ(f.DBGridEcritureJournal->columnWidth(2), 400);
    f.resize(100, 100);
    EXPECT_EQ(f.size(), QSize(835, 530));
    EXPECT_EQ(f.DBGridEcritureJournal->columnWidth(2), 150);
    // A click, then Shift-click two rows further, selects the range; the selection sum is of its lines.
    QWidget* vue = f.DBGridEcritureJournal->viewport();
    const auto centre = [&](int Ligne) { return f.DBGridEcritureJournal->visualRect(f.DBGridEcritureJournal->model()->index(Ligne, 2)).center(); };
    QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, centre(0));
    QTest::mouseClick(vue, Qt::LeftButton, Qt::ShiftModifier, centre(2));
    EXPECT_EQ(f.DBGridEcritureJournal->selectionModel()->selectedRows().size(), 3);
    EXPECT_TRUE(f.LabelMontantSelection->isEnabled());
    EXPECT_EQ(f.LabelMontantSelection->Montant(), E(300 - 200 + 40));
    Choisir(f, {"E11", "E31"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    // The ticked lines hidden, the next unticked line selected.
    EXPECT_EQ(f.IdsAffiches(), std::vector<std::string>{"E21"});
    EXPECT_TRUE(f.BitBtnValider->isEnabled());
    // Another statement balance takes the zero gap away until it comes back.
    Saisir(f.EditMonnaieSoldeReleve, "341");
    EXPECT_FALSE(f.BitBtnValider->isEnabled());
    Saisir(f.EditMonnaieSoldeReleve, "340");
    EXPECT_TRUE(f.BitBtnValider->isEnabled());
    // Leaving the balance puts the focus on the entries grid.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EditMonnaieSoldeReleve->setFocus();
    ASSERT_TRUE(f.EditMonnaieSoldeReleve->hasFocus());
    QTest::keyClick(f.EditMonnaieSoldeReleve, Qt::Key_Tab);
    EXPECT_TRUE(f.DBGridEcritureJournal->hasFocus());
    EXPECT_EQ(f.DBGridEcritureJournal->columnWidth(3), 95);
    // With ticked lines shown, a selection of a ticked and an unticked line changes nothing.
    f.CheckBoxEcRappVis->setChecked(true);
    Choisir(f, {"E11", "E21"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_EQ(f.Rapprochement()->Cochees(), (std::set<std::string>{"E11", "E31"}));
    // Ticked lines shown, no pane: the cursor goes on to the line after the one unticked, then ticked again.
    for (bool cochee : {false, true}) {
      Choisir(f, {"E11"});
      QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
      EXPECT_EQ(f.Rapprochement()->EstCochee("E11"), cochee);
      EXPECT_EQ(f.DBGridEcritureJournal->currentRow(), Rang(f, "E21"));
    }
    // "Crédit" sorts by credit then debit, its title bold with ">"; "Débit origine" keeps the order.
    f.TitreClic(7);
    EXPECT_EQ(f.IndexEnCours(), "CreditKey");
    EXPECT_EQ(f.DBGridEcritureJournal->horizontalHeaderItem(7)->text().toStdString(), "Crédit>");
    EXPECT_TRUE(f.DBGridEcritureJournal->horizontalHeaderItem(7)->font().bold());
    EXPECT_EQ(f.DBGridEcritureJournal->horizontalHeaderItem(0)->text().toStdString(), "Date");
    EXPECT_EQ(f.IdsAffiches(), (std::vector<std::string>{"E21", "E31", "E11"}));
    f.TitreClic(8);
    EXPECT_EQ(f.IndexEnCours(), "CreditKey");
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(e->Vu);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(Dialogue->Vus, std::vector<std::string>{"La sélection comprend des lignes rapprochées et non rapprochées !\r\nSeules "
                                                    "les lignes à rapprocher OU à dérapprocher doivent être sélectionnées."});
  EXPECT_EQ(Lignes("SELECT RBQ_SOLDE, RBQ_CODE FROM RELEVE_BQ WHERE RBQ_ENCOURS = FALSE"),
            std::vector<std::string>{"340|" + std::to_string(f.FIdRappro)});
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE RBQ_CODE > 0 ORDER BY LE_CODE"),
            (std::vector<std::string>{"11", "31"}));
}

TEST_P(FenetreRappBanque, FermetureSauvegardeeEtReprise) {
  TFormRappBanque f;
  Ouvrir(f, "BQ", 100);
  Dialogue->Reponses = {mrCancel, mrYes};
  Executeur(f, [&] {
    Choisir(f, {"E21"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);  // Cancel keeps it open
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  ASSERT_EQ(Dialogue->Vus.size(), 2u);
  EXPECT_EQ(Dialogue->Vus[1], "Souhaitez-vous sauvegarder le rapprochement pour le reprendre ultérieurement ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ WHERE RBQ_ENCOURS = TRUE"), std::vector<std::string>{"1"});

  // Resumed: the saved tick comes back (hidden), and closing without change asks nothing.
  TFormRappBanque g;
  Ouvrir(g, "BQ", 100);
  g.FRecupRappro = true;
  g.FIdRappro = f.FIdRappro;
  Dialogue->Vus.clear();
  // The last validated statement is named above the lines.
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', DATESERIAL(2024, 2, 29), "
      "1234.5, FALSE)");
  Executeur(g, [&] {
    EXPECT_EQ(g.LabelDernierRapp->text().toStdString(),
              "Dernier rapprochement : relevé du 29/02/2024 d'un montant de 1 234,50");
    EXPECT_EQ(g.IdsAffiches(), (std::vector<std::string>{"E11", "E31"}));
    QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(g.AfficherFeuille());
  EXPECT_TRUE(Dialogue->Vus.empty());
}

TEST_P(FenetreRappBanque, CodesQuiNeSOuvrentPas) {
  struct TCas {
    const char* Approche;
    const char* Code;
    const char* Sql;
    const char* Message;
  };
  const std::vector<TCas> cas = {
      {"J", "BQ", "UPDATE COMPTE SET CPT_ACT = 'N' WHERE CPT_CODE = '512000'", "Le compte de trésorerie est inactif !"},
      {"C", "512000", "", "Le compte de trésorerie sélectionné est inactif !"},
      {"C", "512999", "", "Le compte de trésorerie sélectionné n'existe pas !"},
      {"J", "VT", "", "Le compte de trésorerie n'est pas renseigné !"},
      {"J", "ZZ", "", "Le journal n'est pas trouvé"},
      {"J", "CA", "UPDATE COMPTE SET CPT_ACT = 'O'", "Aucune écriture à rapprocher !"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Message);
    if (*c.Sql) Sql(c.Sql);
    Parametre("PAR_RAPP_BQ", std::string(c.Approche));
    Dialogue->Vus.clear();
    TFormRappBanque f;
    auto e = Executeur(f, {});
    Ouvrir(f, c.Code, 0);
    if (std::string(c.Code) == "CA") Sql("DELETE FROM LIGNE_ECRITURE");
    EXPECT_FALSE(f.AfficherFeuille());
    EXPECT_EQ(Dialogue->Vus, std::vector<std::string>{c.Message});
    EXPECT_FALSE(e->Vu);
  }
}

TEST_P(FenetreRappBanque, SelectionSansCodeDeTresorerie) {
  Sql("DELETE FROM JOURNAL WHERE JNL_NATURE = 3");
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormSelectRappBanque s;
  EXPECT_FALSE(s.AfficherFeuille());
  EXPECT_EQ(Dialogue->Vus, std::vector<std::string>{"Aucun journal de trésorerie !"});
  EXPECT_TRUE(e->Vus.empty());
}

TEST_P(FenetreRappBanque, SelectionPuisRapprochementValideEtDerapprochement) {
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormSelectRappBanque s;
  e->Actions["FormRappBanque"] = [&](QDialog&) {
    TFormRappBanque& r = s.FormRappBanque();
    EXPECT_EQ(r.IdsAffiches(), (std::vector<std::string>{"E11", "E21", "E31"}));
    Choisir(r, {"E11", "E31"});
    QTest::mouseClick(r.BitBtnPointer, Qt::LeftButton);
    QTest::mouseClick(r.BitBtnValider, Qt::LeftButton);
  };
  e->Actions["FormSelectRappBanque"] = [&](QDialog&) {
    // BQ and CA: nothing selected; no statement yet.
    EXPECT_EQ(s.ComboBoxLibJournal->count(), 2);
    EXPECT_EQ(s.ComboBoxLibJournal->itemText(0).toStdString(), "BQ - Journal BQ (aucun rapprochement effectué)");
    s.ComboBoxLibJournal->setCurrentIndex(0);
    EXPECT_EQ(s.MaskEditDateReleve->text().toStdString(), DateToStr(DebutExercice()));
    // After N+1 refused; before the exercise refused.
    s.MaskEditDateReleve->setText(QString::fromStdString(DateToStr(FinExerciceNPlus(1) + 1)));
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
    s.MaskEditDateReleve->setText("31/03/2024");
    Saisir(s.EditMonnaieSoldeReleve, "340");
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(s.ComboBoxLibJournal->itemText(0).toStdString(), "BQ - Journal BQ (31/03/2024 | 340,00)");
    // A new statement dated before the last one is refused with its date.
    s.MaskEditDateReleve->setText("15/03/2024");
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
    // Unreconciled from the 31st.
    s.RadioButtonDerapprochement->setChecked(true);
    EXPECT_EQ(s.ComboBoxDateReleve->currentText().toStdString(), "31/03/2024");
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
  };
  EXPECT_TRUE(s.AfficherFeuille());
  EXPECT_EQ(e->Vus, (std::vector<std::string>{"FormSelectRappBanque", "FormRappBanque"}));
  EXPECT_EQ(Dialogue->Vus,
            (std::vector<std::string>{"Rapprochement de banque supérieur à N+1 interdit !",
                                      "Attention la date de dernier rapprochement est le 31/03/2024 !\rIl est impossible "
                                      "d'effectuer un rapprochement avec une date inférieure à cette dernière !",
                                      "Dérapprochement de banque\rdu 31/03/2024\rterminé avec succès !"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE " + NonRapprocheeRapp("")), std::vector<std::string>{"6"});
}

TEST_P(FenetreRappBanque, SelectionDUnRapprochementInacheve) {
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', DATESERIAL(2024, 3, 31), 100, "
      "TRUE)");
  const std::string code = Lignes("SELECT RBQ_CODE FROM RELEVE_BQ").front();
  Sql("UPDATE LIGNE_ECRITURE SET RBQ_CODE = " + code + " WHERE LE_CODE = 11");
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormSelectRappBanque s;
  Dialogue->Reponses = {mrYes};
  e->Actions["FormSelectRappBanque"] = [&](QDialog&) {
    s.ComboBoxLibJournal->setCurrentIndex(0);
    EXPECT_EQ(s.BitBtnOK->text().toStdString(), "&Poursuivre");
    EXPECT_FALSE(s.MaskEditDateReleve->isEnabled());
    EXPECT_FALSE(s.EditMonnaieSoldeReleve->isEnabled());
    EXPECT_FALSE(s.BitBtnSupprRapp->isHidden());
    EXPECT_EQ(s.ComboBoxLibJournal->itemText(0).toStdString(), "BQ - Journal BQ (En cours 31/03/2024 | 100,00)");
    QTest::mouseClick(s.BitBtnSupprRapp, Qt::LeftButton);
    s.ComboBoxLibJournal->setCurrentIndex(0);
    EXPECT_EQ(s.BitBtnOK->text().toStdString(), "&OK");
  };
  EXPECT_TRUE(s.AfficherFeuille());
  EXPECT_EQ(Dialogue->Vus, std::vector<std::string>{"Êtes-vous sûr de vouloir supprimer le rapprochement inachevé ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE RBQ_CODE > 0"), std::vector<std::string>{"0"});
}

// Unreconciling: no balance nor its caption; a date list left with a text that is no date keeps the focus with
// "Date incorrecte !"; OK gives the print's document name the date and the code as they stand, whatever follows.
TEST_P(FenetreRappBanque, DerapprochementSaisieDeLaDateEtNomDuDocument) {
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormSelectRappBanque s;
  e->Actions["FormSelectRappBanque"] = [&](QDialog& F) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
    s.ComboBoxLibJournal->setCurrentIndex(0);
    EXPECT_FALSE(s.LabelSolde->isHidden());
    s.RadioButtonDerapprochement->setChecked(true);
    EXPECT_TRUE(s.LabelSolde->isHidden());
    EXPECT_TRUE(s.EditMonnaieSoldeReleve->isHidden());
    s.ComboBoxDateReleve->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.ComboBoxDateReleve->lineEdit()->hasFocus(); }, 2000));
    QTest::keyClicks(s.ComboBoxDateReleve->lineEdit(), "3x");
    QTest::keyClick(s.ComboBoxDateReleve->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(s.ComboBoxDateReleve->lineEdit()->hasFocus());
    s.ComboBoxDateReleve->lineEdit()->clear();
    QTest::keyClicks(s.ComboBoxDateReleve->lineEdit(), "31032024");
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
  };
  EXPECT_TRUE(s.AfficherFeuille());
  EXPECT_EQ(Dialogue->Vus, (std::vector<std::string>{"Date incorrecte !",
                                                     "Dérapprochement de banque\rdu 31/03/2024\rterminé avec succès !"}));
  const std::vector<std::string> masque = FormImpressionRappBanque().MasqueDocument().ListeCodeValeur();
  EXPECT_NE(std::find(masque.begin(), masque.end(), "[DATE_DEB]=31/03/2024"), masque.end());
  EXPECT_NE(std::find(masque.begin(), masque.end(), "[JNL_DEB]=BQ - Journal BQ (aucun rapprochement effectué)"),
            masque.end());
}

// Printing with an unfinished latest statement proposes that statement: its date in the box with its balance,
// the validated dates still listed below it.
TEST_P(FenetreRappBanque, ImpressionDUnRapprochementInacheve) {
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', DATESERIAL(2024, 3, 15), 260, "
      "FALSE)");
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', DATESERIAL(2024, 3, 31), 100, "
      "TRUE)");
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormSelectRappBanque s;
  e->Actions["FormSelectRappBanque"] = [&](QDialog&) {
    s.ComboBoxLibJournal->setCurrentIndex(0);
    s.RadioButtonImpression->setChecked(true);
    EXPECT_EQ(s.ComboBoxDateReleve->currentText().toStdString(), "31/03/2024");
    EXPECT_EQ(s.EditMonnaieSoldeReleve->Montant(), E(100));
    ASSERT_EQ(s.ComboBoxDateReleve->count(), 1);
    EXPECT_EQ(s.ComboBoxDateReleve->itemText(0).toStdString(), "15/03/2024");
    // Choosing the validated date gives its balance.
    s.ComboBoxDateReleve->setCurrentIndex(0);
    EXPECT_EQ(s.ComboBoxDateReleve->currentText().toStdString(), "15/03/2024");
    // A date typed in the list gets its "/" after the day and the month.
    s.ComboBoxDateReleve->lineEdit()->clear();
    QTest::keyClicks(s.ComboBoxDateReleve->lineEdit(), "15032024");
    EXPECT_EQ(s.ComboBoxDateReleve->currentText().toStdString(), "15/03/2024");
    // No web copy: the warning about the web product stays hidden.
    EXPECT_TRUE(s.LabelInfoWeb1->isHidden());
    EXPECT_TRUE(s.LabelInfoWeb2->isHidden());
  };
  EXPECT_TRUE(s.AfficherFeuille());
}

// "...": the desk's statement gives date and balance and opens in the pane, unless either is changed before OK.
TEST_P(FenetreRappBanque, SelectionDUnReleveParLeBureauDesReleves) {
  DroitReleve();
  Releve(7, {{10, "REMISE", 0, 300}});
  std::vector<std::string> journaux;
  DefinirChoixReleveRapp([&](const std::string& Journal) -> std::optional<TReleveChoisiRapp> {
    journaux.push_back(Journal);
    if (journaux.size() == 2) return std::nullopt;
    return TReleveChoisiRapp{7, "31/03/2024", E(300)};
  });
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormSelectRappBanque s;
  std::vector<std::pair<bool, int32_t>> ouvertures;
  e->Actions["FormRappBanque"] = [&](QDialog&) {
    TFormRappBanque& r = s.FormRappBanque();
    ouvertures.emplace_back(r.ReleveFichier(), r.FIdReleveBanque);
  };
  e->Actions["FormSelectRappBanque"] = [&](QDialog&) {
    EXPECT_TRUE(s.BitBtnRechercheReleve->isVisible());
    EXPECT_EQ(s.BitBtnRechercheReleve->toolTip().toStdString(), "Recherche de relevés");
    // No code chosen: the desk is not opened.
    QTest::mouseClick(s.BitBtnRechercheReleve, Qt::LeftButton);
    EXPECT_TRUE(journaux.empty());
    s.ComboBoxLibJournal->setCurrentIndex(0);
    QTest::mouseClick(s.BitBtnRechercheReleve, Qt::LeftButton);
    EXPECT_EQ(s.MaskEditDateReleve->text().toStdString(), "31/03/2024");
    EXPECT_EQ(s.EditMonnaieSoldeReleve->Montant(), E(300));
    EXPECT_EQ(s.FCodeReleve, 7);
    // The desk left without a choice keeps what was chosen.
    QTest::mouseClick(s.BitBtnRechercheReleve, Qt::LeftButton);
    EXPECT_TRUE(s.SelectionRapprochement);
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
    EXPECT_FALSE(s.SelectionRapprochement);
    // Chosen again, then the balance changed: the reconciliation opens without the statement.
    QTest::mouseClick(s.BitBtnRechercheReleve, Qt::LeftButton);
    Saisir(s.EditMonnaieSoldeReleve, "250");
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
    // Another type than known sums drops the statement and hides the search.
    QTest::mouseClick(s.BitBtnRechercheReleve, Qt::LeftButton);
    s.RadioButtonNonConnues->setChecked(true);
    EXPECT_FALSE(s.BitBtnRechercheReleve->isVisible());
    EXPECT_FALSE(s.SelectionRapprochement);
    EXPECT_EQ(s.FCodeReleve, -1);
    s.RadioButtonConnues->setChecked(true);
    EXPECT_TRUE(s.BitBtnRechercheReleve->isVisible());
  };
  EXPECT_TRUE(s.AfficherFeuille());
  EXPECT_EQ(journaux, std::vector<std::string>(4, "BQ"));
  EXPECT_EQ(ouvertures, (std::vector<std::pair<bool, int32_t>>{{true, 7}, {false, -1}}));
  const std::string abandon =
      "Vous avez modifié le solde du relevé ou la date, l'intégration dans le rapprochement bancaire est abandonnée !";
  EXPECT_EQ(Dialogue->Vus.front(), "Vous devez sélectionner un journal / un compte de trésorerie");
  EXPECT_EQ(std::count(Dialogue->Vus.begin(), Dialogue->Vus.end(), abandon), 1);
}

// The document button follows the statement row of the code and date; its menu writes that row's link.
TEST_P(FenetreRappBanque, DocumentDuReleve) {
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('CA', DATESERIAL(2024, 3, 31), 10, "
      "FALSE)");
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', DATESERIAL(2024, 3, 31), 100, "
      "FALSE)");
  const std::string code = Lignes("SELECT RBQ_CODE FROM RELEVE_BQ WHERE JNL_CPT_CODE = 'BQ'").front();
  auto document = [&] {
    const TDocumentReleveRapp d = DocumentReleveRapp(std::stoi(code));
    return std::pair{d.DaaId, d.InclusDA};
  };
  std::vector<int32_t> ouverts;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormSelectRappBanque s;
  e->Actions["FormSelectRappBanque"] = [&](QDialog&) {
    EXPECT_FALSE(s.BoutonGED->isVisible());
    s.ComboBoxLibJournal->setCurrentIndex(0);
    EXPECT_TRUE(s.BoutonGED->isVisible());
    EXPECT_EQ(std::to_string(s.RbqCode), code);
    // Another date, no row: hidden; an unreadable one is refused.
    for (const auto& [date, visible] : {std::pair{"15/03/2024", false}, {"99/99/2024", false}, {"31/03/2024", true}}) {
      s.MaskEditDateReleve->setText(date);
      emit s.MaskEditDateReleve->editingFinished();
      EXPECT_EQ(s.BoutonGED->isVisible(), visible) << date;
    }
    s.RadioButtonDerapprochement->setChecked(true);
    s.RadioButtonConnues->setChecked(true);
    EXPECT_TRUE(s.BoutonGED->isVisible());
    // The link window left at once: the id the button holds is stored on the statement.
    s.BoutonGED->SetDaaId(12);
    s.MenuItemLierDoc->trigger();
    emit s.PopupMenuGED->aboutToShow();
    EXPECT_TRUE(s.MenuItemOuvrirDoc->isEnabled());
    s.MenuItemOuvrirDoc->trigger();
    // The row has no annual-file mark yet: it counts as left out.
    EXPECT_TRUE(s.MenuItemAjouterDA->isEnabled());
    s.MenuItemAjouterDA->trigger();
    emit s.PopupMenuGED->aboutToShow();
    EXPECT_EQ(s.MenuItemAjouterDA->text().toStdString(), "Retirer du dossier annuel");
    EXPECT_EQ(document(), std::pair(12, true));
    Dialogue->Reponses = {mrNo, mrYes};
    s.MenuItemSupprimerLien->trigger();
    EXPECT_EQ(document(), std::pair(12, true));
    s.MenuItemSupprimerLien->trigger();
    EXPECT_EQ(s.BoutonGED->DaaId(), -1);
  };
  EXPECT_TRUE(s.AfficherFeuille());
  EXPECT_EQ(ouverts, std::vector<int32_t>{12});
  EXPECT_EQ(document(), std::pair(-1, false));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ WHERE JNL_CPT_CODE = 'CA' AND DAA_ID IS NULL"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(std::count(Dialogue->Vus.begin(), Dialogue->Vus.end(), "Etes-vous sûr ?"), 2);
  EXPECT_EQ(std::count(Dialogue->Vus.begin(), Dialogue->Vus.end(), "Date incorrecte !"), 1);
}

TEST_P(FenetreRappBanque, ReleveLiensIgnoresEtDerapprochementDUnGroupe) {
  DroitReleve();
  // Signed amounts E11 +300, E21 -200, E31 +40: 100 is found only as the running total of E11 and E21.
  Releve(7, {{10, "REMISE", 0, 100}, {14, "VIR", 0, 40}, {15, "AGIOS", 999, 0}});
  TFormRappBanque f;
  Ouvrir(f, "BQ", 0);
  f.FSelectionReleveRapp = true;
  f.FCodeReleve = 7;
  auto e = Executeur(f, [&] {
    EXPECT_TRUE(f.ReleveFichier());
    EXPECT_TRUE(f.PanelReleve->isVisible());
    EXPECT_TRUE(f.CheckBoxVisuReleve->isChecked());
    EXPECT_TRUE(f.BitBtnRappAuto->isEnabled());
    EXPECT_TRUE(f.MenuItemForcerPointer->isVisible());
    EXPECT_EQ(f.IdReleveCourant(), 1);
    EXPECT_EQ(Selection(f), (std::vector<std::string>{"E11", "E21"}));
    EXPECT_EQ(f.LabelMontantSelection->Montant(), E(100));
    // An amount that does not match the statement line changes nothing, "Fichier..." still offered; the search
    // comes back.
    Choisir(f, {"E31"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_TRUE(f.Rapprochement()->Cochees().empty());
    EXPECT_TRUE(f.XPBitBtnFichier->isEnabled());
    EXPECT_EQ(Selection(f), (std::vector<std::string>{"E11", "E21"}));
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_EQ(Etats(f), (std::vector<std::string>{"R", "A", "A"}));
    EXPECT_EQ(f.ListeReleveRappro().ChercherListePointees(1), (std::vector<std::string>{"E11", "E21"}));
    EXPECT_FALSE(f.XPBitBtnFichier->isEnabled());
    // Ticked lines hidden: the reconciled statement line too; the next one is searched at once.
    EXPECT_EQ(f.IdsReleveAffiches(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Selection(f), std::vector<std::string>{"E31"});
    QTest::keyClick(f.DBGridReleve, Qt::Key_Space);
    EXPECT_EQ(f.ListeReleveRappro().ChercherReleveEcr("E31"), 2);
    // Nothing adds up to 999: the message line says so; the line is ignored and hidden.
    EXPECT_EQ(f.IdReleveCourant(), 3);
    EXPECT_EQ(f.LabelMessageReleve->text().toStdString(), "La recherche automatique n'a pas trouvé la somme de -999,00");
    EXPECT_EQ(f.XPBitBtnIgnorer->text().toStdString(), "&Ignorer");
    Dialogue->Reponses = {mrYes};
    QTest::mouseClick(f.XPBitBtnIgnorer, Qt::LeftButton);
    EXPECT_EQ(Etats(f), (std::vector<std::string>{"R", "R", "I"}));
    EXPECT_TRUE(f.IdsReleveAffiches().empty());

    // Everything shown: "Non-&ignorer" brings the line back.
    f.CheckBoxEcRappVis->setChecked(true);
    f.AllerALigneReleve(3);
    EXPECT_EQ(f.XPBitBtnIgnorer->text().toStdString(), "Non-&ignorer");
    Dialogue->Reponses = {mrYes};
    QTest::mouseClick(f.XPBitBtnIgnorer, Qt::LeftButton);
    EXPECT_EQ(Etats(f), (std::vector<std::string>{"R", "R", "A"}));
    // A reconciled statement line shows its lines; its button cannot ignore it.
    f.AllerALigneReleve(1);
    EXPECT_EQ(Selection(f), (std::vector<std::string>{"E11", "E21"}));
    EXPECT_FALSE(f.XPBitBtnIgnorer->isEnabled());
    const std::set<std::string> avant = f.Rapprochement()->Cochees();

    // Unticking E11 releases E21 with it, once confirmed; its statement line is to reconcile again.
    Choisir(f, {"E11"});
    Dialogue->Reponses = {mrCancel};
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_EQ(f.Rapprochement()->Cochees(), avant);
    f.TitreClic(2);
    Choisir(f, {"E11"});
    Dialogue->Reponses = {mrOk};
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_EQ(f.Rapprochement()->Cochees(), std::set<std::string>{"E31"});
    EXPECT_EQ(Etats(f), (std::vector<std::string>{"A", "R", "A"}));
    EXPECT_TRUE(f.ListeReleveRappro().ChercherListePointees(1).empty());
    EXPECT_EQ(f.ListeReleveRappro().ChercherReleveEcr("E31"), 2);
    // Sorted by label, the statement is still listed by date.
    EXPECT_EQ(f.IdsReleveAffiches(), (std::vector<int32_t>{1, 2, 3}));
    // On a reconciled statement line a tick is forced only on Yes, and then not linked.
    f.AllerALigneReleve(2);
    Choisir(f, {"E11"});
    Dialogue->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_EQ(f.Rapprochement()->Cochees(), std::set<std::string>{"E31"});

    // Closing with the pane active offers no saving.
    Dialogue->Reponses = {mrCancel, mrOk};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(e->Vu);
  const std::string forcer = "Souhaitez-vous forcer le pointage de la sélection ?\r\n(ce pointage ne sera pas lié à la ligne du relevé)";
  EXPECT_EQ(Dialogue->Vus,
            (std::vector<std::string>{"Le montant sélectionné ne correspond pas au montant du relevé !",
                                      "Êtes-vous sûr de vouloir ignorer cette ligne de relevé ?",
                                      "Êtes-vous sûr de ne plus vouloir ignorer cette ligne de relevé ?",
                                      "Attention le dérapprochement de cette(ces) ligne(s) \r\ndérapproche également toutes "
                                      "les lignes liées à la(aux) même(s) opération(s) du relevé !!",
                                      "Attention le dérapprochement de cette(ces) ligne(s) \r\ndérapproche également toutes "
                                      "les lignes liées à la(aux) même(s) opération(s) du relevé !!",
                                      "Cette ligne de relevé a déjà été pointée !\r\n" + forcer,
                                      "Attention !! Vous allez perdre votre rapprochement !!\r\nÊtes-vous sur de vouloir "
                                      "quitter celui-ci ?",
                                      "Attention !! Vous allez perdre votre rapprochement !!\r\nÊtes-vous sur de vouloir "
                                      "quitter celui-ci ?"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE RBQ_CODE > 0"), std::vector<std::string>{"0"});
}

TEST_P(FenetreRappBanque, ReleveSansLigneRestanteEtPanneauRetire) {
  DroitReleve();
  Releve(8, {{10, "REMISE", 0, 300}});
  TFormRappBanque f;
  Ouvrir(f, "BQ", 0);
  int choix = 0;
  std::vector<std::string> journaux;
  DefinirChoixReleveRapp([&](const std::string& Journal) -> std::optional<TReleveChoisiRapp> {
    journaux.push_back(Journal);
    if (++choix != 2) return std::nullopt;
    return TReleveChoisiRapp{8, "31/03/2024", E(300)};
  });
  auto e = Executeur(f, [&] {
    EXPECT_TRUE(f.CheckBoxVisuReleve->isVisible());
    EXPECT_FALSE(f.ReleveFichier());
    EXPECT_FALSE(f.BitBtnRappAuto->isEnabled());
    // The desk returns without a statement: the box unchecks itself.
    f.CheckBoxVisuReleve->setChecked(true);
    EXPECT_FALSE(f.CheckBoxVisuReleve->isChecked());
    EXPECT_FALSE(f.ReleveFichier());
    f.CheckBoxVisuReleve->setChecked(true);
    EXPECT_EQ(f.FIdReleveBanque, 8);
    EXPECT_EQ(Selection(f), std::vector<std::string>{"E11"});
    // The statement grid's titles take the inactive-caption colour while it has the focus.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.DBGridReleve->setFocus();
    EXPECT_TRUE(f.DBGridReleve->horizontalHeader()->styleSheet().contains(CouleurQt(clInactiveCaption).name()));
    f.DBGridEcritureJournal->setFocus();
    EXPECT_TRUE(f.DBGridReleve->horizontalHeader()->styleSheet().contains(CouleurQt(clBtnFace).name()));
    // Back from the desk without a choice, the statement shown stays.
    QTest::mouseClick(f.XPBitBtnFichier, Qt::LeftButton);
    EXPECT_EQ(f.FIdReleveBanque, 8);
    EXPECT_TRUE(f.ReleveFichier());
    EXPECT_EQ(f.LignesReleve().size(), 1u);
    Dialogue->Reponses = {mrYes};
    QTest::mouseClick(f.XPBitBtnIgnorer, Qt::LeftButton);
    // No statement line left: asked once, then ticks go on unlinked.
    Choisir(f, {"E21"});
    Dialogue->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_TRUE(f.RappRelVide());
    Choisir(f, {"E31"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_EQ(f.Rapprochement()->Cochees(), (std::set<std::string>{"E21", "E31"}));
    EXPECT_TRUE(f.ListeReleveRappro().Vide());
    // Turned off: Cancel keeps it; OK drops the statement, not the ticks.
    Dialogue->Reponses = {mrCancel};
    f.CheckBoxVisuReleve->setChecked(false);
    EXPECT_TRUE(f.CheckBoxVisuReleve->isChecked());
    EXPECT_TRUE(f.ReleveFichier());
    Dialogue->Reponses = {mrOk};
    f.CheckBoxVisuReleve->setChecked(false);
    EXPECT_FALSE(f.ReleveFichier());
    EXPECT_FALSE(f.PanelReleve->isVisible());
    EXPECT_TRUE(f.LignesReleve().empty());
    EXPECT_EQ(f.FIdReleveBanque, -1);
    EXPECT_EQ(f.Rapprochement()->Cochees(), (std::set<std::string>{"E21", "E31"}));
    Dialogue->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(e->Vu);
  ASSERT_EQ(Dialogue->Vus.size(), 5u);
  EXPECT_EQ(Dialogue->Vus[0], "Êtes-vous sûr de vouloir ignorer cette ligne de relevé ?");
  EXPECT_EQ(Dialogue->Vus[1], "Le relevé de la banque ne contient plus d'opération !\r\nSouhaitez-vous forcer le pointage de la sélection ?");
  EXPECT_EQ(Dialogue->Vus[2].rfind("La visualisation du relevé bancaire va être désactivée.", 0), 0u);
  EXPECT_EQ(Dialogue->Vus[4], "Souhaitez-vous sauvegarder le rapprochement pour le reprendre ultérieurement ?");
  // "Fichier..." names no journal to the desk.
  EXPECT_EQ(journaux, std::vector<std::string>(3, ""));
}

TEST_P(FenetreRappBanque, RapprochementAutomatiqueDuReleve) {
  DroitReleve();
  // Each statement line has its exact match; the last one none: the run stops there.
  Releve(9, {{10, "REMISE", 0, 300}, {12, "CHQ", 200, 0}, {14, "VIR", 0, 40}});
  TFormRappBanque f;
  Ouvrir(f, "BQ", 140);
  f.FSelectionReleveRapp = true;
  f.FCodeReleve = 9;
  auto e = Executeur(f, [&] {
    f.CheckBoxEcRappVis->setChecked(true);
    QTest::mouseClick(f.BitBtnRappAuto, Qt::LeftButton);
    EXPECT_EQ(Etats(f), (std::vector<std::string>{"R", "R", "R"}));
    for (const auto& [rel, id] : std::vector<std::pair<int, const char*>>{{1, "E11"}, {2, "E21"}, {3, "E31"}})
      EXPECT_EQ(f.ListeReleveRappro().ChercherListePointees(rel), std::vector<std::string>{id});
    EXPECT_TRUE(f.CheckBoxEcRappVis->isChecked());
    EXPECT_TRUE(f.BitBtnValider->isEnabled());
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(Dialogue->Vus.empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE RBQ_CODE > 0"), std::vector<std::string>{"3"});

  // A statement line without match stops the run at it, with the mismatch warning.
  Sql("UPDATE LIGNE_ECRITURE SET RBQ_CODE = 0, LE_RAPP = " + KELValSQLJet::Instance().LaDate(0));
  Sql("DELETE FROM RELEVE_BQ");
  Releve(10, {{10, "REMISE", 0, 300}, {11, "FRAIS", 12, 0}, {14, "VIR", 0, 40}});
  TFormRappBanque g;
  Ouvrir(g, "BQ", 140);
  g.FSelectionReleveRapp = true;
  g.FCodeReleve = 10;
  Executeur(g, [&] {
    QTest::mouseClick(g.BitBtnRappAuto, Qt::LeftButton);
    EXPECT_EQ(Etats(g), (std::vector<std::string>{"R", "A", "A"}));
    EXPECT_EQ(g.IdReleveCourant(), 2);
    Dialogue->Reponses = {mrOk};
  });
  EXPECT_TRUE(g.AfficherFeuille());
  EXPECT_EQ(Dialogue->Vus.front(), "Le montant sélectionné ne correspond pas au montant du relevé !");
}

TEST_P(FenetreRappBanque, SaisieEtVisualisationAutourDuPointage) {
  Sql("UPDATE PARAMETRE SET PAR_SAISIE = 'S'");
  // The right to correct entries, for the case's life: the viewer grants the management asked.
  struct TDroitCorrection {
    TDroitCorrection() {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CCOR'", "DB_C_COMMUN");
      Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CCOR')", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
    ~TDroitCorrection() {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CCOR'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
  } droitCorrection;
  Histo(5, "BQ", Jour(10, 12, 2023), {{"411000", 0, 25}, {"512000", 25, 0}});
  const std::string parquee = "SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_RAPP = " + KELValSQLJet::Instance().LaDate(DateParkingRapp());
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormRappBanque f;
  Ouvrir(f, "BQ", 340);
  std::vector<std::string> journaux;
  e->Actions["FormSaisieEcr"] = [&](QDialog& D) {
    journaux.push_back(static_cast<TFormSaisieEcr&>(D).Journal());
    // The tick is out of every work table while the entry is keyed.
    EXPECT_EQ(Lignes(parquee), std::vector<std::string>{"11"});
    if (journaux.size() == 1) Ecriture(4, "BQ", Jour(20, 3), {{"411000", 0, 60}, {"512000", 60, 0}});
  };
  e->Actions["FormVisuEcrHistorique"] = [&](QDialog&) { EXPECT_EQ(Lignes(parquee), std::vector<std::string>{"11"}); };
  std::vector<std::string> vues;
  e->Actions["FormVisuEcr"] = [&](QDialog& D) {
    auto& v = static_cast<TFormVisuEcr&>(D);
    vues.push_back(Format("%d|%d|%d", v.EcrCode(), v.LeCode(), v.Gestion() ? 1 : 0));
    EXPECT_EQ(Lignes(parquee), std::vector<std::string>{"11"});
  };
  e->Actions["FormRappBanque"] = [&](QDialog&) {
    Choisir(f, {"E11"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    const Currency ecart = f.LabelEcart->Montant();
    QTest::mouseClick(f.BitBtnSaisie, Qt::LeftButton);
    // The new line is there and, sums known, counts in the open balance at once: the gap stays.
    EXPECT_EQ(f.IdsAffiches(), (std::vector<std::string>{"H51", "E21", "E31", "E41"}));
    EXPECT_EQ(f.Rapprochement()->Cochees(), std::set<std::string>{"E11"});
    EXPECT_TRUE(Lignes(parquee).empty());
    EXPECT_EQ(f.LabelSoldeComptable->Montant(), f.Rapprochement()->SoldeComptable());
    EXPECT_EQ(f.LabelEcart->Montant(), ecart);
    // A line of the exercise: the entry viewer, asked in management mode, on its entry and line; the tick comes
    // back after.
    f.DBGridEcritureJournal->setCurrentCell(Rang(f, "E21"), 0);
    f.MenuItemVisualiserEcriture->trigger();
    EXPECT_EQ(vues, std::vector<std::string>{"2|21|1"});
    EXPECT_TRUE(Dialogue->Vus.empty()) << Dialogue->Vus.front();
    EXPECT_TRUE(Lignes(parquee).empty());
    f.DBGridEcritureJournal->setCurrentCell(Rang(f, "H51"), 0);
    f.MenuItemVisualiserEcriture->trigger();
    EXPECT_EQ(f.Rapprochement()->Cochees(), std::set<std::string>{"E11"});
    // A dossier keyed in grids gets the grid form the program installed.
    Sql("UPDATE PARAMETRE SET PAR_SAISIE = 'G'");
    DefinirSaisieGrilleRapp([&](const std::string& Journal) {
      journaux.push_back("grille " + Journal);
      EXPECT_EQ(Lignes(parquee), std::vector<std::string>{"11"});
    });
    QTest::mouseClick(f.BitBtnSaisie, Qt::LeftButton);
    DefinirSaisieGrilleRapp(nullptr);
    Dialogue->Reponses = {mrNo};
  };
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(e->Vus, (std::vector<std::string>{"FormRappBanque", "FormSaisieEcr", "FormVisuEcr", "FormVisuEcrHistorique"}));
  EXPECT_EQ(journaux, (std::vector<std::string>{"BQ", "grille BQ"}));
  EXPECT_TRUE(Lignes(parquee).empty());
}

// The grid entry the start-up installs: the real form, on the journal with its month, waited for until it closes.
TEST_P(FenetreRappBanque, SaisieEnGrilleInstallee) {
  Sql("UPDATE PARAMETRE SET PAR_SAISIE = 'G'");
  // The journal was last keyed in March 2024: accepted, it proposes that month.
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'N', JNL_QTE = 'N', JNL_DUP_INT = 'N', JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024");
  InstallerRapprochementQt();
  auto e = std::make_shared<TExecuteurFenetres>();
  KELModal::DefinirExecuteur(e);
  TFormRappBanque f;
  Ouvrir(f, "BQ", 340);
  std::vector<std::string> vus;
  e->Actions["FormSaisieEcrGrille"] = [&](QDialog& D) {
    vus.push_back(D.findChild<QLineEdit*>("EditJournal")->text().toStdString());
    EXPECT_EQ(D.findChild<QComboBox*>("ComboBoxMois")->currentIndex(), 2);
    EXPECT_EQ(D.findChild<QComboBox*>("ComboBoxAnnee")->currentText().toStdString(), "2024");
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_RAPP = " +
                     KELValSQLJet::Instance().LaDate(DateParkingRapp())),
              std::vector<std::string>{"1"});
    D.close();
  };
  e->Actions["FormRappBanque"] = [&](QDialog&) {
    Choisir(f, {"E11"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnSaisie, Qt::LeftButton);
    // Back only once the form has closed: the tick taken back.
    EXPECT_EQ(vus, std::vector<std::string>{"BQ"});
    EXPECT_EQ(f.Rapprochement()->Cochees(), std::set<std::string>{"E11"});
    Dialogue->Reponses = {mrNo};
  };
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(e->Vus, (std::vector<std::string>{"FormRappBanque", "FormSaisieEcrGrille"}));
}

TEST_P(FenetreRappBanque, FenetresDAttenteDuTravail) {
  std::vector<std::string> titres;
  TAttente::DefinirFabrique(test::NoterTitresAttente(titres));
  TFormRappBanque f;
  Ouvrir(f, "BQ", 340);
  Executeur(f, [&] {
    Choisir(f, {"E11", "E31"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(titres, (std::vector<std::string>{"Chargement des écritures à rapprocher", "Patientez",
                                              "Validation du rapprochement de banque"}));
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

KEL_INSTANCIER_MAGASINS(FenetreRappBanque);

}  // namespace
}  // namespace kel
