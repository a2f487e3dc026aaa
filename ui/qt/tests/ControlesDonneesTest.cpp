// The data controls on a memory table: the grid paints its rows without moving the dataset, follows its
// cursor and moves it on the operator's choice, applies the Tab rule of amount cells in its real editor,
// ignores the right button under Tag 123, copies to the clipboard and warns when no spreadsheet program is
// there; the field controls show and write their field, the navigator follows the state.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QIcon>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/PressePapier.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"

using namespace kel;

namespace {

class ControlesDonnees : public ::testing::Test {
protected:
  ControlesDonnees() {
    T.FieldDefs().Add("CODE", ftString, 10);
    T.FieldDefs().Add("LIB", ftString, 30);
    T.FieldDefs().Add("MONTANT", ftCurrency);
    T.FieldDefs().Add("NB", ftInteger);
    T.FieldDefs().Add("ACTIF", ftBoolean);
    T.Open();
    for (int i = 0; i < 30; ++i) {
      T.Append();
      T.FieldByName("CODE").SetAsString("C" + std::to_string(100 + i));
      T.FieldByName("LIB").SetAsString("Libellé " + std::to_string(i));
      T.FieldByName("MONTANT").SetAsCurrency(Currency::DepuisEntier(i * 10));
      T.FieldByName("NB").SetAsInteger(i);
      T.FieldByName("ACTIF").SetAsBoolean(i % 2 == 0);
      T.Post();
    }
    T.First();
    T.FieldByName("LIB").SetDisplayLabel("Libellé");
    Source.SetDataSet(&T);
    KELPressePapier::Definir(nullptr);
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  ~ControlesDonnees() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    DefinirTableur(nullptr);
    KELPressePapier::Definir(nullptr);
  }
  TMemTable T;
  TDataSource Source;
  std::vector<std::string> Messages;
};

TEST_F(ControlesDonnees, GrilleSansDeplacerLeCurseur) {
  TDBGrid grille;
  grille.resize(500, 300);
  grille.Columns() = {{"CODE", "Code", true, 60}, {"LIB", "", true, 0}, {"NB", "Nb", false, 0}, {"MONTANT", "Montant", true, 0}};
  grille.SetDataSource(&Source);
  int deplacements = 0;
  T.AfterScroll = [&](TMemTable&) { ++deplacements; };
  grille.show();
  grille.grab();
  grille.verticalScrollBar()->setValue(20);
  grille.grab();
  EXPECT_EQ(deplacements, 0);
  EXPECT_EQ(T.RecNo(), 1);
  auto* m = grille.Modele();
  EXPECT_EQ(m->rowCount(), 30);
  EXPECT_EQ(m->columnCount(), 3);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), "Code");
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), "Libellé");
  EXPECT_EQ(m->data(m->index(7, 1), Qt::DisplayRole).toString().toStdString(), "Libellé 7");
  EXPECT_EQ(m->headerData(0, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "▶");
  EXPECT_EQ(grille.columnWidth(0), 60);

  // The operator's click moves the dataset; the dataset's own move moves the grid.
  grille.verticalScrollBar()->setValue(0);
  QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.visualRect(m->index(3, 1)).center());
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C103");
  T.Last();
  EXPECT_EQ(grille.currentIndex().row(), 29);
  // An edit shows the pencil and the new text at once; an insertion shows one more row, starred.
  T.Edit();
  T.FieldByName("LIB").SetAsString("changé");
  EXPECT_EQ(m->data(m->index(29, 1), Qt::DisplayRole).toString().toStdString(), "changé");
  EXPECT_EQ(m->headerData(29, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "✎");
  T.Cancel();
  T.Append();
  EXPECT_EQ(m->rowCount(), 31);
  EXPECT_EQ(m->headerData(30, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "*");
  T.Cancel();
  EXPECT_EQ(m->rowCount(), 30);
}

// What the dataset refuses while the operator works in the grid is told and leaves the grid as it was, never
// thrown out of the grid's mouse or key handling: a move its scroll handler refuses, a value its field refuses.
TEST_F(ControlesDonnees, RefusDuDataSetDitSansSortirDeLaGrille) {
  TDBGrid grille;
  grille.resize(500, 300);
  grille.Columns() = {{"CODE", "Code", true, 0}, {"NB", "Nb", true, 0}};
  grille.SetOptions(grille.Options() | dgEditing);
  grille.SetDataSource(&Source);
  grille.show();
  QApplication::setActiveWindow(&grille);
  auto* m = grille.Modele();
  T.BeforeScroll = [](TMemTable&) { throw Exception("Enregistrez d'abord la ligne en cours."); };
  EXPECT_NO_THROW(QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.visualRect(m->index(3, 0)).center()));
  EXPECT_EQ(T.RecNo(), 1);
  EXPECT_EQ(Messages, std::vector<std::string>{"Enregistrez d'abord la ligne en cours."});
  QApplication::processEvents();
  EXPECT_EQ(grille.currentIndex().row(), 0);
  T.BeforeScroll = nullptr;
  Messages.clear();
  // A number field given letters.
  grille.setCurrentIndex(m->index(0, 1));
  EXPECT_NO_THROW(m->setData(m->index(0, 1), QString("abc"), Qt::EditRole));
  EXPECT_EQ(T.FieldByName("NB").AsInteger(), 0);
  EXPECT_EQ(Messages.size(), 1u);
  T.Cancel();
}

// A field control whose writing the dataset refuses (here its edit) says so and shows the stored value again;
// nothing leaves the control's click or choice.
TEST_F(ControlesDonnees, ControlesDeChampRefusDit) {
  QWidget fenetre;
  auto* coche = new TDBCheckBox(&fenetre);
  coche->Lien.SetDataSource(&Source);
  coche->Lien.SetDataField("ACTIF");
  auto* combo = new TDBComboBox(&fenetre);
  combo->addItems({"C100", "C101"});
  combo->Lien.SetDataSource(&Source);
  combo->Lien.SetDataField("CODE");
  auto* groupe = new TDBRadioGroup(&fenetre);
  groupe->SetItems({"C100", "C102"});
  groupe->Lien.SetDataSource(&Source);
  groupe->Lien.SetDataField("CODE");
  fenetre.show();
  T.BeforeEdit = [](TMemTable&) { throw Exception("Ligne verrouillée."); };
  ASSERT_TRUE(coche->isChecked());  // row 1: ACTIF true
  EXPECT_NO_THROW(QTest::mouseClick(coche, Qt::LeftButton));
  EXPECT_TRUE(coche->isChecked());
  EXPECT_NO_THROW(combo->setCurrentIndex(1));
  EXPECT_EQ(combo->currentText().toStdString(), "C100");
  EXPECT_NO_THROW(QTest::mouseClick(groupe->findChildren<QRadioButton*>().at(1), Qt::LeftButton));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C100");
  EXPECT_EQ(Messages, (std::vector<std::string>{"Ligne verrouillée.", "Ligne verrouillée.", "Ligne verrouillée."}));
  EXPECT_EQ(T.State(), dsBrowse);
  T.BeforeEdit = nullptr;
}

TEST_F(ControlesDonnees, TabulationSurUnMontant) {
  TDBGrid grille;
  grille.resize(500, 300);
  grille.Columns() = {{"CODE", "Code", true, 0}, {"MONTANT", "Montant", true, 0}, {"NB", "Nb", true, 0},
                      {"LIB", "Lib", true, 0}, {"ACTIF", "Actif", true, 0}};
  grille.SetDataSource(&Source);
  grille.show();
  QApplication::setActiveWindow(&grille);
  struct Cas {
    int Colonne;
    const char* Frappe;
    std::string Champ;
    bool Nul;
  };
  for (const Cas& c : std::vector<Cas>{{1, "-", "MONTANT", false}, {1, ",", "MONTANT", false}, {2, "-", "NB", false},
                                       {3, "-", "LIB", false}}) {
    T.First();
    const QModelIndex index = grille.Modele()->index(0, c.Colonne);
    grille.setCurrentIndex(index);
    grille.edit(index);
    auto* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    QTest::keyClicks(editeur, c.Frappe);
    QTest::keyClick(editeur, Qt::Key_Tab);
    TField& f = T.FieldByName(c.Champ);
    if (c.Champ == "LIB") {
      EXPECT_EQ(f.AsString(), "-");  // not numeric: the text typed
    } else {
      EXPECT_FALSE(f.IsNull()) << c.Champ << " " << c.Frappe;
      EXPECT_EQ(f.AsString(), "0") << c.Champ << " " << c.Frappe;
    }
    T.Cancel();
  }
}

TEST_F(ControlesDonnees, BoutonDroitCoinEtCopie) {
  TDBGrid grille;
  grille.resize(500, 300);
  grille.Columns() = {{"CODE", "Code", true, 0}, {"LIB", "Lib", true, 0}};
  grille.SetDataSource(&Source);
  grille.show();
  EXPECT_TRUE(grille.Icone->isVisible());
  // The corner shows the program's export picture.
  EXPECT_EQ(grille.Icone->icon().pixmap(12, 12).toImage(), QIcon(":/images/KEL_EXPORTER.svg").pixmap(12, 12).toImage());
  EXPECT_EQ(grille.MenuCopierExcel->text().toStdString(), "Copier dans Excel");
  EXPECT_EQ(grille.MenuCopierPressePapier->text().toStdString(), "Copier dans presse papier");
  const QPoint ligne5 = grille.visualRect(grille.Modele()->index(5, 0)).center();
  grille.Tag = 123;
  QTest::mouseClick(grille.viewport(), Qt::RightButton, {}, ligne5);
  EXPECT_EQ(T.RecNo(), 1);
  grille.Tag = 0;
  QTest::mouseClick(grille.viewport(), Qt::RightButton, {}, ligne5);
  EXPECT_EQ(T.RecNo(), 6);

  // No spreadsheet program: the clipboard holds the copy, then the warning; the cursor came back.
  grille.CopierVersExcel();
  EXPECT_EQ(Messages, std::vector<std::string>{"Echec de l'ouverture de l'application Excel !"});
  EXPECT_EQ(KELPressePapier::Texte().substr(0, 25), "Code\tLib\r\nC100\tLibellé 0");
  EXPECT_EQ(T.RecNo(), 6);
  EXPECT_FALSE(grille.CopieEnCours());
  grille.SetCacherScrollBars(true);
  EXPECT_EQ(grille.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // From the corner menu, a copy that fails is told once and ends at the menu.
  Messages.clear();
  T.BeforeScroll = [](TMemTable&) { throw Exception("Lecture impossible."); };
  EXPECT_NO_THROW(grille.MenuCopierPressePapier->trigger());
  EXPECT_EQ(Messages, std::vector<std::string>{"Lecture impossible."});
  T.BeforeScroll = nullptr;
}

// A move the window's scroll handler refuses leaves the row where it was, a silent abort says nothing and an
// error is said: neither escapes the button's click.
TEST_F(ControlesDonnees, NavigateurRefuse) {
  QWidget fiche;
  auto* navigateur = new TDBNavigator(&fiche);
  navigateur->SetDataSource(&Source);
  fiche.show();
  bool erreur = false;
  T.BeforeScroll = [&erreur](TMemTable&) {
    if (erreur) throw EGestion("Emprunt incomplet");
    throw EAbort("");
  };
  QTest::mouseClick(navigateur->Bouton(TDBNavigator::nbNext), Qt::LeftButton);
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C100");
  EXPECT_TRUE(Messages.empty());
  erreur = true;
  QTest::mouseClick(navigateur->Bouton(TDBNavigator::nbLast), Qt::LeftButton);
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C100");
  EXPECT_EQ(Messages, std::vector<std::string>{"Emprunt incomplet"});
  T.BeforeScroll = nullptr;
}

TEST_F(ControlesDonnees, ChampsEtNavigateur) {
  QWidget fiche;
  auto* edit = new TDBEdit(&fiche);
  auto* autre = new QLineEdit(&fiche);
  auto* texte = new TDBText(&fiche);
  auto* coche = new TDBCheckBox(&fiche);
  auto* radio = new TDBRadioGroup(&fiche);
  auto* navigateur = new TDBNavigator(&fiche);
  edit->Lien.SetDataSource(&Source);
  edit->Lien.SetDataField("LIB");
  texte->Lien.SetDataSource(&Source);
  texte->Lien.SetDataField("CODE");
  coche->Lien.SetDataSource(&Source);
  coche->Lien.SetDataField("ACTIF");
  radio->Lien.SetDataSource(&Source);
  radio->Lien.SetDataField("NB");
  radio->SetItems({"zéro", "un", "deux"}, {"0", "1", "2"});
  navigateur->SetDataSource(&Source);
  fiche.show();
  QApplication::setActiveWindow(&fiche);
  EXPECT_EQ(edit->text().toStdString(), "Libellé 0");
  EXPECT_EQ(texte->text().toStdString(), "C100");
  EXPECT_TRUE(coche->isChecked());
  EXPECT_EQ(radio->ItemIndex(), 0);
  EXPECT_FALSE(navigateur->Bouton(TDBNavigator::nbPost)->isEnabled());

  navigateur->Cliquer(TDBNavigator::nbNext);
  EXPECT_EQ(texte->text().toStdString(), "C101");
  EXPECT_EQ(edit->text().toStdString(), "Libellé 1");
  EXPECT_FALSE(coche->isChecked());
  EXPECT_EQ(radio->ItemIndex(), 1);

  // Typing then leaving the edit writes the field, the dataset in edit state; the navigator follows.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Nouveau");
  autre->setFocus();
  EXPECT_EQ(T.State(), dsEdit);
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "Nouveau");
  EXPECT_TRUE(navigateur->Bouton(TDBNavigator::nbPost)->isEnabled());
  QTest::mouseClick(radio->findChildren<QAbstractButton*>()[2], Qt::LeftButton);
  EXPECT_EQ(T.FieldByName("NB").AsInteger(), 2);
  coche->click();
  EXPECT_TRUE(T.FieldByName("ACTIF").AsBoolean());
  navigateur->Cliquer(TDBNavigator::nbPost);
  EXPECT_EQ(T.State(), dsBrowse);
  // A click on a row not in edit state: the box shows what the field now holds, each time.
  for (const bool attendu : {false, true}) {
    coche->click();
    EXPECT_EQ(T.State(), dsEdit);
    EXPECT_EQ(T.FieldByName("ACTIF").AsBoolean(), attendu);
    EXPECT_EQ(coche->isChecked(), attendu);
    T.Post();
  }
  QTest::mouseClick(radio->findChildren<QAbstractButton*>()[0], Qt::LeftButton);
  EXPECT_EQ(T.FieldByName("NB").AsInteger(), 0);
  EXPECT_EQ(radio->ItemIndex(), 0);
  T.Post();
  // A text being typed survives the row's data events (another field written, the row put in edit) and is written
  // when the control is left, in an edit as in a memo; once left, the memo follows the rows again.
  auto* memo = new TDBMemo(&fiche);
  memo->Lien.SetDataSource(&Source);
  memo->Lien.SetDataField("CODE");
  memo->show();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Pendant");
  T.Edit();
  T.FieldByName("NB").SetAsInteger(7);
  autre->setFocus();
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "Pendant");
  memo->setFocus();
  memo->selectAll();
  QTest::keyClicks(memo, "C901");
  T.FieldByName("NB").SetAsInteger(8);
  autre->setFocus();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C901");
  T.Post();
  T.Next();
  EXPECT_EQ(memo->toPlainText().toStdString(), T.FieldByName("CODE").AsString());
  T.Prior();
  delete memo;
  // A control destroyed before its source leaves nothing behind it.
  delete edit;
  T.Next();
  EXPECT_EQ(texte->text().toStdString(), "C102");
}

// A save reached without leaving the control (a shortcut, a toolbar) keeps what is being typed: the first key puts
// the row in edit state and the dataset writes the typing before it posts or leaves the row; a value the program
// wrote into the field meanwhile stands.
TEST_F(ControlesDonnees, SaisieEcriteAvantLEnregistrement) {
  QWidget fiche;
  auto* edit = new TDBEdit(&fiche);
  auto* memo = new TDBMemo(&fiche);
  memo->move(0, 40);
  edit->Lien.SetDataSource(&Source);
  edit->Lien.SetDataField("LIB");
  memo->Lien.SetDataSource(&Source);
  memo->Lien.SetDataField("CODE");
  auto* enregistrer = new QAction(&fiche);
  enregistrer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  fiche.addAction(enregistrer);
  QObject::connect(enregistrer, &QAction::triggered, &fiche, [this] {
    if (T.State() == dsEdit) T.Post();
  });
  fiche.show();
  QApplication::setActiveWindow(&fiche);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fiche));

  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Par raccourci");
  EXPECT_EQ(T.State(), dsEdit);
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(T.State(), dsBrowse);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "Par raccourci");
  EXPECT_FALSE(edit->isModified());

  memo->setFocus();
  memo->selectAll();
  QTest::keyClicks(memo, "C777");
  EXPECT_EQ(T.State(), dsEdit);
  QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(T.State(), dsBrowse);
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C777");

  // The program completes the field while the operator types: its value is kept and shown.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "411");
  T.FieldByName("LIB").SetAsString("41100000");
  T.Post();
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "41100000");
  EXPECT_EQ(edit->text().toStdString(), "41100000");
  memo->setFocus();
  memo->selectAll();
  QTest::keyClicks(memo, "X");
  T.FieldByName("CODE").SetAsString("C778");
  T.Post();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C778");
  EXPECT_EQ(memo->toPlainText().toStdString(), "C778");

  // Moving to the next row writes the typing into the row it was typed in, not the next one.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Ligne 1");
  T.Next();
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "Libellé 1");
  EXPECT_EQ(edit->text().toStdString(), "Libellé 1");
  T.Prior();
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "Ligne 1");
  EXPECT_TRUE(Messages.empty());

  // A record that refuses the edit (its BeforeEdit says why) keeps its value and the edit shows it again.
  T.BeforeEdit = [](TMemTable&) { throw EDatabaseError("Ligne verrouillée"); };
  edit->selectAll();
  QTest::keyClicks(edit, "Z");
  T.BeforeEdit = nullptr;
  EXPECT_EQ(T.State(), dsBrowse);
  ASSERT_EQ(Messages.size(), 1U);
  EXPECT_EQ(Messages[0], "Ligne verrouillée");
  EXPECT_EQ(edit->text().toStdString(), "Ligne 1");
}

// A list box bound before its items are given (as windows fill theirs from a table once bound) shows the
// field and leaves it as stored: adding, removing or clearing items writes nothing. The operator's choice
// writes it.
TEST_F(ControlesDonnees, ListeRemplieApresLiaisonNEcritPasLeChamp) {
  for (const bool modifiable : {false, true}) {
    for (const std::string stocke : {"B", ""}) {
      SCOPED_TRACE((modifiable ? "modifiable " : "") + stocke);
      T.First();
      T.Edit();
      if (stocke.empty()) T.FieldByName("LIB").Clear();
      else T.FieldByName("LIB").SetAsString(stocke);
      T.Post();
      QWidget fiche;
      auto* liste = new TDBComboBox(&fiche);
      liste->setEditable(modifiable);
      liste->Lien.SetDataSource(&Source);
      liste->Lien.SetDataField("LIB");
      liste->addItems({"A", "B", "C"});
      liste->removeItem(0);
      liste->insertItem(0, "Z");
      EXPECT_EQ(T.State(), dsBrowse);
      EXPECT_EQ(T.FieldByName("LIB").AsString(), stocke);
      EXPECT_EQ(liste->currentText().toStdString(), stocke);
      liste->clear();
      liste->addItems({"A", "B"});
      EXPECT_EQ(T.State(), dsBrowse);
      EXPECT_EQ(T.FieldByName("LIB").AsString(), stocke);
      EXPECT_EQ(T.FieldByName("LIB").IsNull(), stocke.empty());

      liste->setCurrentIndex(0);
      EXPECT_EQ(T.State(), dsEdit);
      EXPECT_EQ(T.FieldByName("LIB").AsString(), "A");
      T.Cancel();
    }
  }
}

}  // namespace

TEST_F(ControlesDonnees, ColonneIndicateurPeinte) {
  TDBGrid grille;
  grille.resize(300, 200);
  grille.Columns() = {{"CODE", "Code", true, 60}};
  grille.SetDataSource(&Source);
  grille.show();
  QHeaderView* indicateur = grille.verticalHeader();
  const QImage image = indicateur->grab().toImage();
  const int y = indicateur->sectionViewportPosition(1) + indicateur->sectionSize(1) / 2;
  EXPECT_EQ(image.pixelColor(indicateur->width() - 1, y), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(2, y), CouleurQt(clBtnFace));
}
