#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "data/tests/OutilsTest.h"
#include "foundation/KELFormater.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "ui/KelMessageDlg.h"

namespace kel {
namespace {

// A one-page form: a text A, two amounts B and C on one row, a date D, and the total of B and C.
std::string EcrireFormulaire(const std::string& Fichier) {
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  auto champ = [&](const std::string& code, uint8_t type, int32_t x, int32_t y) {
    auto* r = new TCRubrique;
    r->SetCode(code);
    r->TypeChamp = type;
    r->NiveauTab = ntModif;
    r->SetBounds({x, y, x + 100, y + 20});
    fond->ComposantsEnfants().Ajoute(r);
  };
  champ("A", ktcAlphaNum, 60, 60);
  champ("B", ktcMonnetaire, 60, 100);
  champ("C", ktcMonnetaire, 220, 100);
  champ("D", ktcDate1, 60, 140);
  auto* total = new TCCalcul;
  total->SetCode("TOTAL");
  total->TypeCalcul = tcSomme;
  total->SetRegle("[B]+[C]");
  total->SetBounds({380, 100, 480, 120});
  fond->ComposantsEnfants().Ajoute(total);
  TEnregHeader h = TEnregHeader::Nouveau();
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  bandes.DetruireComposants();
  return Fichier;
}

class FenetreTest : public TCModification {
public:
  int Enregistrements = 0;
  void EnregistrerDonnees() override { ++Enregistrements; }
};

void Taper(QWidget* w, int k, const QString& t = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, k, m, t);
  QApplication::sendEvent(w, &e);
}
void TaperTexte(const QString& t) {
  for (QChar c : t) Taper(QApplication::focusWidget(), c.unicode(), QString(c));
}

class Remplissage : public ::testing::Test {
protected:
  TRepertoireTemporaire Repertoire;
  std::vector<std::string> Messages;
  void SetUp() override {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  void TearDown() override { KelMessageDlg::DefinirRedirectionMessages(nullptr); }
};

TEST_F(Remplissage, SaisieAuClavier) {
  FenetreTest f;
  f.RecupererSurFeuille(EcrireFormulaire(Repertoire.Chemin() + "/form.vre"));
  f.show();
  QApplication::setActiveWindow(&f);
  f.setFocus();
  ASSERT_EQ(f.ListeRubriques().NbComposants(), 4);
  ASSERT_NE(f.Selection(), nullptr);
  EXPECT_EQ(f.Selection()->Code(), "A");
  // é starts no edit; Tab goes to the first field of the next row.
  Taper(&f, 0, QString::fromUtf8("é"));
  EXPECT_FALSE(f.Edit().isVisible());
  Taper(&f, Qt::Key_Tab, "\t");
  EXPECT_EQ(f.Selection()->Code(), "B");
  // Typing starts the edit with the character; Enter stores the value.
  Taper(&f, Qt::Key_1, "1");
  ASSERT_TRUE(f.Edit().isVisible());
  TaperTexte("0");
  Taper(QApplication::focusWidget(), Qt::Key_Return, "\r");
  EXPECT_EQ(f.Selection()->EnChaine(), "10");
  EXPECT_TRUE(f.EtatModifie());
  // The right arrow goes to C on the same row; 20 there.
  Taper(&f, Qt::Key_Right);
  EXPECT_EQ(f.Selection()->Code(), "C");
  Taper(&f, Qt::Key_2, "2");
  TaperTexte("0");
  Taper(QApplication::focusWidget(), Qt::Key_Tab, "\t");
  EXPECT_EQ(f.ValeurDecimalRubrique("[C]"), 20);
  // The total follows the values typed.
  ASSERT_EQ(f.ListeCalcul().NbComposants(), 1);
  auto* total = static_cast<TCCalcul*>(f.ListeCalcul().LComposant(1));
  EXPECT_EQ(total->EnDecimal(), 30);
  // The date gets its slashes by themselves.
  EXPECT_EQ(f.Selection()->Code(), "D");
  Taper(&f, Qt::Key_1, "1");
  TaperTexte("203");
  EXPECT_EQ(f.Edit().text(), "12/03/");
  Taper(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(f.Edit().isVisible());
  // 10 becomes 15: the total shows 35.
  Taper(&f, Qt::Key_Up);
  EXPECT_EQ(f.Selection()->Code(), "B");
  Taper(&f, Qt::Key_1, "1");
  TaperTexte("5");
  Taper(QApplication::focusWidget(), Qt::Key_Return, "\r");
  EXPECT_EQ(total->EnDecimal(), 35);
  // Closing with validation stores once.
  f.FermeOp = foValider;
  f.close();
  EXPECT_EQ(f.Enregistrements, 1);
  EXPECT_TRUE(f.Enregistre);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(Remplissage, FermeturesEtComposant) {
  FenetreTest f;
  f.RecupererSurFeuille(EcrireFormulaire(Repertoire.Chemin() + "/form.vre"));
  f.EnChaineRubrique("A", "texte");
  ASSERT_TRUE(f.EtatModifie());
  // Never validated: never asked, never stored.
  f.FermeOp = foJamaisValider;
  f.show();
  f.close();
  EXPECT_EQ(f.Enregistrements, 0);
  EXPECT_TRUE(Messages.empty());
  // Asked: the question is put (the sink answers for the user).
  f.FermeOp = foDemander;
  f.show();
  f.close();
  EXPECT_EQ(Messages, (std::vector<std::string>{"Voulez-vous valider les modifications ?"}));

  TModificationFDP m;
  m.Feuille().FermeOp = foValider;
  m.SetJamaisValider(false);
  EXPECT_EQ(m.Feuille().FermeOp, foDemander);
  m.SetJamaisValider(true);
  EXPECT_TRUE(m.JamaisValider());
}

}  // namespace
}  // namespace kel
