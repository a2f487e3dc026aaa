// The reconciliation window offscreen on a small dossier (journal BQ on 512000): ticking to a zero gap and
// "Valider", a Shift-click range and its selection sum, the statement balance that takes the gap away again,
// the mixed selection refused, the sort by title click, closing after ticks saved for later and resumed, the
// codes that cannot be opened, and the selection window in front of it.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/reconciliation/qt/F_RappBanque.h"
#include "accounting/reconciliation/qt/F_SelectRappBanque.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include "accounting/reconciliation/tests/DossierRapprochementTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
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
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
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
  std::shared_ptr<TDialogueReponses> Dialogue;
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
    // With ticked lines shown, a selection of a ticked and an unticked line changes nothing.
    f.CheckBoxEcRappVis->setChecked(true);
    Choisir(f, {"E11", "E21"});
    QTest::mouseClick(f.BitBtnPointer, Qt::LeftButton);
    EXPECT_EQ(f.Rapprochement()->Cochees(), (std::set<std::string>{"E11", "E31"}));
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
  Executeur(g, [&] {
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

KEL_INSTANCIER_MAGASINS(FenetreRappBanque);

}  // namespace
}  // namespace kel
