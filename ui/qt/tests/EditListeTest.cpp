// The code/label list edit in a real window: typing filters the list under the edit (codes upper-cased by
// the code filter), Enter picks, a label search with "*", the arrow keys, a code written by program, the list
// laid on the window above a frame and opened above the edit when it has no room below, 15 rows at most.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "foundation/log/U_KELException.h"
#include "ui/qt/EditListe.h"

using namespace kel;

namespace {

class EditListe : public ::testing::Test {
protected:
  EditListe() {
    fenetre.resize(400, 400);
    cadre = new QFrame(&fenetre);
    cadre->setGeometry(10, 10, 200, 40);
    edit = new TEditListe(cadre);
    edit->setGeometry(5, 5, 120, 24);
    edit->SetListeCode({"B2", "A1"}, {&objetB, &objetA});
    edit->SetListeLibelle({"Banque", "Achats"});
    edit->SetAfficherCode(true);  // ordered by codes
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> r;
    for (int i = 0; i < edit->ListBox()->count(); ++i) r.push_back(edit->ListBox()->item(i)->text().toStdString());
    return r;
  }
  QWidget fenetre;
  QFrame* cadre;
  TEditListe* edit;
  int objetA = 1, objetB = 2;
};

TEST_F(EditListe, FrappeFiltreEtChoix) {
  EXPECT_EQ(edit->ListeCodeLib(), (std::vector<std::string>{"A1 - Achats", "B2 - Banque"}));
  EXPECT_EQ(edit->ListBox()->parentWidget(), &fenetre);
  bool appele = false;
  edit->OnKeyPress = [&](char32_t&) { appele = true; };
  edit->setFocus();
  EXPECT_TRUE(edit->ListBox()->isVisible());
  QTest::keyClicks(edit, "b");
  EXPECT_EQ(edit->Texte(), "B");
  EXPECT_EQ(Items(), std::vector<std::string>{"B2 - Banque"});
  EXPECT_EQ(edit->ListBox()->currentRow(), 0);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->Texte(), "B2");
  EXPECT_EQ(edit->Libelle(), "Banque");
  EXPECT_EQ(edit->Data(), &objetB);
  EXPECT_FALSE(edit->ListBox()->isVisible());
  EXPECT_FALSE(appele);  // codes shown: the form's handler is not run

  // Down arrow on the closed list: the text emptied, every entry; Up on the first closes it.
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->Texte(), "");
  EXPECT_EQ(Items().size(), 2u);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->Texte(), "B2");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->Texte(), "A1");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_FALSE(edit->ListBox()->isVisible());

  // Everything selected and deleted: the list opens without pre-selection.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_TRUE(edit->ListBox()->isVisible());
  EXPECT_EQ(edit->ListBox()->currentRow(), -1);

  // A code written by program; an absent one clears the choice.
  edit->SetCode("a1");
  EXPECT_EQ(edit->Texte(), "A1");
  EXPECT_EQ(edit->Libelle(), "Achats");
  EXPECT_EQ(edit->Data(), &objetA);
  edit->SetCode("ZZ");
  EXPECT_EQ(edit->Texte(), "");
  EXPECT_EQ(edit->Code(), "");
  EXPECT_EQ(edit->Libelle(), "");
  EXPECT_EQ(edit->Data(), nullptr);
}

TEST_F(EditListe, RechercheParLibelle) {
  edit->SetRechercheParLib(true);
  edit->setFocus();
  QTest::keyClicks(edit, "*anq");
  EXPECT_EQ(edit->Texte(), "*anq");
  EXPECT_EQ(Items(), std::vector<std::string>{"B2 - Banque"});
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->Code(), "B2");
  // A labels list shorter than the codes: the code without label meets an empty label.
  edit->SetListeCode({"A1", "B2", "C3"});
  edit->SetListeLibelle({"Achats"});
  edit->SetTexte("");
  QTest::keyClicks(edit, "*a");
  EXPECT_EQ(Items(), std::vector<std::string>{"A1 - Achats"});
}

TEST_F(EditListe, PlaceDeLaListe) {
  std::vector<std::string> codes;
  for (int i = 0; i < 40; ++i) codes.push_back("C" + std::to_string(10 + i));
  edit->SetListeCode(codes);
  edit->SetListeLibelle({});
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F4);
  const int ligne = edit->ListBox()->sizeHintForRow(0);
  EXPECT_EQ(edit->ListBox()->height(), 15 * ligne + 4);
  EXPECT_EQ(edit->ListBox()->y(), 10 + 5 + 24 - 1);
  // Near the bottom of the window: above the edit.
  QTest::keyClick(edit, Qt::Key_F4);
  cadre->move(10, 330);
  QTest::keyClick(edit, Qt::Key_F4);
  EXPECT_EQ(edit->ListBox()->y(), 330 + 5 - (15 * ligne + 4) - 2);
  EXPECT_THROW(TEditListe(nullptr), Exception);
  try {
    TEditListe sansParent(nullptr);
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Le parent doit être un \"TWinControl\" !");
  }
}

// Enter on the closed list and Escape reach the window: its default button, its cancel.
TEST(EditListeFenetre, EntreeEtEchapAuDialogue) {
  QDialog dialogue;
  auto* disposition = new QVBoxLayout(&dialogue);
  auto* edit = new TEditListe(&dialogue);
  edit->SetListeCode({"A1"});
  auto* ok = new QPushButton("OK", &dialogue);
  ok->setDefault(true);
  disposition->addWidget(edit);
  disposition->addWidget(ok);
  int clics = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++clics; });
  edit->SetTexte("A1");
  dialogue.show();
  QApplication::setActiveWindow(&dialogue);
  edit->setFocus();
  ASSERT_FALSE(edit->ListBox()->isVisible());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(clics, 1);
  EXPECT_EQ(edit->Texte(), "A1");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(dialogue.isVisible());
}

}  // namespace
