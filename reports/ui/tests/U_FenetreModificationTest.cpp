#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "data/engines/tests/SQLiteBaseTest.h"
#include "data/tests/OutilsTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FenetreModification.h"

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
  auto* bouton = new TCBouton;
  bouton->Instructions = "@AFFICHER Bonjour";
  bouton->SetBounds({500, 60, 580, 80});
  fond->ComposantsEnfants().Ajoute(bouton);
  TEnregHeader h = TEnregHeader::Nouveau();
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  bandes.DetruireComposants();
  return Fichier;
}

class FenetreTest : public TCModification {
public:
  int Enregistrements = 0;
  // The store refuses the values (a field whose row is missing).
  bool Refus = false;
  void EnregistrerDonnees() override {
    if (Refus) throw Exception("Clé de fusion non trouvée !");
    ++Enregistrements;
  }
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

// A form where the amount B is typed in, shown again further down (a field only shown), and where two fields
// I and J can only be selected.
std::string EcrireFormulaireCopieEtSelection(const std::string& Fichier) {
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  auto champ = [&](const std::string& code, TNiveauTab niveau, int32_t x, int32_t y) {
    auto* r = new TCRubrique;
    r->SetCode(code);
    r->TypeChamp = ktcMonnetaire;
    r->NiveauTab = niveau;
    r->SetBounds({x, y, x + 100, y + 20});
    fond->ComposantsEnfants().Ajoute(r);
  };
  champ("A", ntModif, 60, 60);
  champ("I", ntInter, 220, 60);
  champ("B", ntModif, 60, 100);
  champ("J", ntInter, 220, 100);
  champ("B", ntDispo, 60, 400);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
  return Fichier;
}

// Ctrl+Tab goes from field to field among those that can only be selected (backward with Shift), Tab among
// those to type into; a value typed shows in every field of its code, the one only shown included.
TEST_F(Remplissage, CtrlTabEtChampsDeMemeCode) {
  FenetreTest f;
  f.RecupererSurFeuille(EcrireFormulaireCopieEtSelection(Repertoire.Chemin() + "/copie.vre"));
  f.show();
  QApplication::setActiveWindow(&f);
  f.setFocus();
  ASSERT_NE(f.Selection(), nullptr);
  EXPECT_EQ(f.Selection()->Code(), "A");
  struct Cas {
    int touche;
    Qt::KeyboardModifiers modificateurs;
    const char* attendu;
  };
  const Cas cas[] = {{Qt::Key_Tab, Qt::ControlModifier, "I"},
                     {Qt::Key_Tab, Qt::ControlModifier, "J"},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "I"},
                     {Qt::Key_Tab, Qt::NoModifier, "B"}};
  for (const Cas& c : cas) {
    Taper(&f, c.touche, "\t", c.modificateurs);
    ASSERT_EQ(f.Selection()->Code(), c.attendu) << c.touche << " " << c.modificateurs.toInt();
  }
  EXPECT_FALSE(f.Edit().isVisible());
  Taper(&f, Qt::Key_4, "4");
  TaperTexte("2");
  Taper(QApplication::focusWidget(), Qt::Key_Return, "\r");
  TListeComposants& enfants = f.FondDePage().LComposant(1)->ComposantsEnfants();
  int copies = 0;
  for (int i = 1; i <= enfants.NbComposants(); ++i)
    if (auto* r = dynamic_cast<TCRubrique*>(enfants.LComposant(i)); r && r->Code() == "B") {
      EXPECT_EQ(r->EnChaine(), "42") << r->NiveauTab;
      ++copies;
    }
  EXPECT_EQ(copies, 2);
  f.FermeOp = foJamaisValider;
  f.close();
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
  // The page-background window opens maximised.
  EXPECT_TRUE(m.Feuille().windowState() & Qt::WindowMaximized);
  m.Feuille().FermeOp = foValider;
  m.SetJamaisValider(false);
  EXPECT_EQ(m.Feuille().FermeOp, foDemander);
  m.SetJamaisValider(true);
  EXPECT_TRUE(m.JamaisValider());
}

// Values the store refuses on closing: the reason said, the window kept open with what was typed; once accepted,
// the close goes on.
TEST_F(Remplissage, EnregistrementRefuseALaFermeture) {
  FenetreTest f;
  f.RecupererSurFeuille(EcrireFormulaire(Repertoire.Chemin() + "/form.vre"));
  f.EnChaineRubrique("A", "texte");
  f.FermeOp = foValider;
  f.Refus = true;
  int rafraichissements = 0;
  f.SurRafraichissement = [&rafraichissements](TCModification&) { ++rafraichissements; };
  f.show();
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.Enregistre);
  EXPECT_EQ(rafraichissements, 0);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Clé de fusion non trouvée !"}));
  EXPECT_TRUE(f.EtatModifie());
  f.Refus = false;
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Enregistrements, 1);
  EXPECT_EQ(rafraichissements, 1);
}

TEST_F(Remplissage, ZoomF3F4DansSesBornes) {
  FenetreTest f;
  f.resize(788 + 40, 600);
  f.RecupererSurFeuille(EcrireFormulaire(Repertoire.Chemin() + "/form.vre"));
  f.show();
  QApplication::setActiveWindow(&f);
  f.setFocus();
  // The page fills the window's width.
  const double depart = f.Echelle();
  EXPECT_NEAR(depart, 828.0 / 788, 1e-9);
  ASSERT_GT(f.HauteurModif, 0);
  const int largeur = f.Feuille().width();
  // F3 reduces by 80 % while the first band is taller than half its height at opening: four times here.
  for (int i = 0; i < 6; ++i) Taper(&f, Qt::Key_F3);
  EXPECT_NEAR(f.Echelle() / depart, 0.8 * 0.8 * 0.8 * 0.8, 1e-9);
  EXPECT_LT(f.Feuille().width(), largeur);
  // F4 enlarges by 125 % while the band is less than twice that height: back to the start, then four more.
  for (int i = 0; i < 10; ++i) Taper(&f, Qt::Key_F4);
  EXPECT_NEAR(f.Echelle() / depart, 1.25 * 1.25 * 1.25 * 1.25, 1e-9);
  // The edit covers its field as shown.
  Taper(&f, Qt::Key_F2);
  ASSERT_TRUE(f.Edit().isVisible());
  EXPECT_EQ(f.Edit().geometry(), f.RectAffiche({57, 57, 163, 83}));
  // F12: the calculator on the field.
  Taper(QApplication::focusWidget(), Qt::Key_Escape);
  Taper(&f, Qt::Key_F12);
  EXPECT_TRUE(f.Edit().ModeCalc);
  Taper(QApplication::focusWidget(), Qt::Key_Escape);
  f.FermeOp = foJamaisValider;
  f.close();
}

TEST_F(Remplissage, MoletteDeLaFenetreFondDePage) {
  TModificationFDP m;
  TFormModificationFDP& f = m.Feuille();
  f.resize(500, 300);
  f.RecupererSurFeuille(EcrireFormulaire(Repertoire.Chemin() + "/form.vre"));
  EXPECT_EQ(f.MSWheel, nullptr);
  f.show();
  TMSWheel* molette = f.MSWheel;
  ASSERT_NE(molette, nullptr);
  EXPECT_EQ(f.findChild<TMSWheel*>("MSWheel"), molette);
  f.hide();
  f.show();
  EXPECT_EQ(f.MSWheel, molette);  // made once
  // One notch down moves the sheet by 120, one notch up back.
  QScrollBar* v = f.Defilement().verticalScrollBar();
  ASSERT_GE(v->maximum(), 240);
  v->setValue(0);
  const auto molette120 = [&](int delta) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.Defilement().viewport(), &e);
  };
  molette120(-120);
  EXPECT_EQ(v->value(), 120);
  molette120(120);
  EXPECT_EQ(v->value(), 0);
  // Closed: freed; the next show makes another.
  f.FermeOp = foJamaisValider;
  f.close();
  EXPECT_EQ(f.MSWheel, nullptr);
  f.show();
  EXPECT_NE(f.MSWheel, nullptr);
  f.close();
}

// The values of a choice list come from a table of a SQLite base of the test.
class ListeDeChoix : public Remplissage {
protected:
  std::string Fichier = Repertoire.Chemin() + "/VILLES.DB";
  TKELDataBase Base;
  void SetUp() override {
    Remplissage::SetUp();
    Repertoire.Ecrire("DB_VIL.STRUCT", "#STRUCTURE VERSION: 1\nVILLES;VIL_NOM;VARCHAR;32;N;O;\n"
                                       "#INDEX\nVILLES;PrimaryKey;P;VIL_NOM;A\n#TABLES\nVILLES\n");
    Base.SetName("BaseVilles");
    Base.SetDatabaseName("DB_VILLES_CHOIX");
    Base.SetRepertoireStructure(Repertoire.Chemin());
    Base.SetNomFichierStruct("DB_VIL.STRUCT");
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Fichier), Fichier, "");
    Base.Open();
    EcrireBrut(Fichier, "CREATE TABLE VILLES (VIL_NOM VARCHAR(32) PRIMARY KEY)");
    EcrireBrut(Fichier, "INSERT INTO VILLES VALUES ('Lyon'), ('Paris')");
  }
};

struct ChoixTest : IChoixEnreg {
  std::vector<std::string> Appels;
  std::string Reponse;
  bool Choisir(const std::string& Titre, TKELDataSet& Donnees, const std::string& Champ, const std::string& Depart,
               std::string& Valeur) override {
    std::string valeurs;
    for (Donnees.First(); !Donnees.Eof(); Donnees.Next()) valeurs += Donnees.FieldByName(Champ).AsString() + ",";
    Appels.push_back(Titre + "|" + Champ + "|" + Depart + "|" + valeurs);
    Valeur = Reponse;
    return !Reponse.empty();
  }
};

TEST_F(ListeDeChoix, UnCaractereOuvreLaListeEtLeChoixEstValide) {
  const std::string fichier = Repertoire.Chemin() + "/villes.vre";
  {
    TListeBandes bandes;
    auto* fond = new TCBande;
    fond->SetTypeBande(tbFDP);
    fond->SetBounds({20, 20, 768, 1098});
    bandes.Ajoute(fond, false);
    for (const char* format : {"@DB_VILLES_CHOIX;VILLES;VIL_NOM", "@DB_VILLES_CHOIX;VILLES;VIL_NOM;DROP TABLE VILLES"}) {
      auto* r = new TCRubrique;
      r->SetCode(format[sizeof("@DB_VILLES_CHOIX;VILLES;VIL_NOM") - 1] ? "MAUVAIS" : "VILLE");
      r->TypeChamp = ktcPersonnalise;
      r->FormatPerso = format;
      r->NiveauTab = ntModif;
      const int32_t y = fond->ComposantsEnfants().NbComposants() ? 100 : 60;
      r->SetBounds({60, y, 160, y + 20});
      fond->ComposantsEnfants().Ajoute(r);
    }
    TEnregHeader h = TEnregHeader::Nouveau();
    EnregistrerFeuilleVRE(fichier, h, bandes, {});
    bandes.DetruireComposants();
  }
  ChoixTest choix;
  InstallerChoixEnreg(&choix);
  FenetreTest f;
  f.RecupererSurFeuille(fichier);
  f.show();
  QApplication::setActiveWindow(&f);
  f.setFocus();
  ASSERT_EQ(f.Selection()->Code(), "VILLE");
  // Chosen: the edit takes the value and validates it as Enter does.
  choix.Reponse = "Paris";
  Taper(&f, Qt::Key_P, "p");
  EXPECT_EQ(choix.Appels, (std::vector<std::string>{"Choix possibles|VIL_NOM|p|Lyon,Paris,"}));
  EXPECT_EQ(f.Selection()->EnChaine(), "Paris");
  EXPECT_TRUE(f.EtatModifie());
  EXPECT_FALSE(f.Edit().isVisible());
  // Cancelled: the field keeps its value; erasing in the edit empties it.
  choix.Reponse.clear();
  Taper(&f, Qt::Key_F2);
  ASSERT_TRUE(f.Edit().isVisible());
  EXPECT_EQ(f.Edit().toolTip(), QString::fromUtf8("Pour accéder à la liste des choix possible appuyer sur la barre d'espacement"));
  Taper(QApplication::focusWidget(), Qt::Key_Space, " ");
  EXPECT_EQ(choix.Appels.size(), 2u);
  EXPECT_EQ(f.Edit().text(), "Paris");
  Taper(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(f.Edit().text(), "");
  Taper(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(f.Selection()->EnChaine(), "Paris");
  // A format that would change the query opens nothing: an error, the table untouched.
  Taper(&f, Qt::Key_Down);
  ASSERT_EQ(f.Selection()->Code(), "MAUVAIS");
  Taper(&f, Qt::Key_L, "l");
  EXPECT_EQ(choix.Appels.size(), 2u);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back().rfind("Format de fichier incorrect", 0), 0u) << Messages.back();
  EXPECT_EQ(LireBrut(Fichier, "SELECT COUNT(*) FROM VILLES"), (std::vector<std::string>{"2"}));
  InstallerChoixEnreg(nullptr);
  f.FermeOp = foJamaisValider;
  f.close();
}

// The mouse on the sheet: the right button selects the field under it and tells the window's event, a double
// click tells its own event or else starts the edit, a key on the selected field can be taken by the key
// event, and the hint over a data field is the hint event's text.
TEST_F(Remplissage, SourisToucheEtIndicationSurUnChamp) {
  FenetreTest f;
  f.RecupererSurFeuille(EcrireFormulaire(Repertoire.Chemin() + "/form.vre"));
  f.show();
  QApplication::setActiveWindow(&f);
  f.setFocus();
  auto* c = static_cast<TCChampDynamique*>(f.ListeRubriques().LComposant(3));
  ASSERT_EQ(c->Code(), "C");
  const QPoint centre = f.RectAffiche(c->BoundsRect()).center();
  const auto souris = [&](QEvent::Type Type, Qt::MouseButton Bouton) {
    QMouseEvent e(Type, QPointF(centre), QPointF(f.Feuille().mapToGlobal(centre)), Bouton, Bouton, Qt::NoModifier);
    QApplication::sendEvent(&f.Feuille(), &e);
  };
  std::vector<std::string> vus;
  f.SurCaseMouseDown = [&](TCChampDynamique& Champ, Qt::MouseButton Bouton, const QPoint&) {
    vus.push_back(Champ.Code() + (Bouton == Qt::RightButton ? "|droit" : "|gauche"));
  };
  souris(QEvent::MouseButtonPress, Qt::RightButton);
  ASSERT_NE(f.Selection(), nullptr);
  EXPECT_EQ(f.Selection()->Code(), "C");
  // Without the double-click event the edit starts; with it, the event alone.
  souris(QEvent::MouseButtonDblClick, Qt::LeftButton);
  EXPECT_TRUE(f.Edit().isVisible());
  Taper(QApplication::focusWidget(), Qt::Key_Escape);
  f.SurCaseDblClick = [&](TCChampDynamique& Champ) { vus.push_back(Champ.Code() + "|double"); };
  souris(QEvent::MouseButtonDblClick, Qt::LeftButton);
  EXPECT_FALSE(f.Edit().isVisible());
  // A key taken by the event does nothing more; another goes on (F2: the edit).
  f.SurCaseKeyDown = [&](TCChampDynamique& Champ, int& Touche, Qt::KeyboardModifiers) {
    if (Touche != Qt::Key_F9) return;
    vus.push_back(Champ.Code() + "|F9");
    Touche = 0;
  };
  Taper(&f, Qt::Key_F9);
  Taper(&f, Qt::Key_F2);
  EXPECT_TRUE(f.Edit().isVisible());
  Taper(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(vus, (std::vector<std::string>{"C|droit", "C|double", "C|F9"}));
  // Nothing under the mouse: no event.
  const QPoint vide = f.RectAffiche({600, 600, 610, 610}).center();
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(vide), QPointF(f.Feuille().mapToGlobal(vide)), Qt::RightButton,
                Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(&f.Feuille(), &e);
  EXPECT_EQ(vus.size(), 3u);
  // The hint over a field.
  EXPECT_EQ(f.Indication(c), "");
  f.SurEditHint = [](TCRubrique& Champ) { return Champ.Code() == "C" ? std::string("Charges") : std::string(); };
  EXPECT_EQ(f.Indication(c), "Charges");
  EXPECT_EQ(f.Indication(f.ListeRubriques().LComposant(2)), "");
  f.FermeOp = foJamaisValider;
  f.close();
}

// Each data field told as the form is laid out, after the window's colour for a typed field, its level its
// handler's (a field made display-only is not selectable); a click on the form's button tells its event.
TEST_F(Remplissage, ChampsAffiliesEtBoutons) {
  FenetreTest f;
  std::vector<std::string> vus;
  f.SurAffilierRubrique = [&](TCModification& F, TCRubrique& Champ) {
    EXPECT_EQ(&F, &f);
    vus.push_back(Champ.Code() + "|" + std::to_string(Champ.Color()));
    if (Champ.Code() == "D") Champ.NiveauTab = ntDispo;
  };
  f.RecupererSurFeuille(EcrireFormulaire(Repertoire.Chemin() + "/form.vre"));
  const std::string couleur = std::to_string(0xBFD3AD);
  EXPECT_EQ(vus, (std::vector<std::string>{"A|" + couleur, "B|" + couleur, "C|" + couleur, "D|" + couleur}));
  EXPECT_EQ(f.ListeRubriques().NbComposants(), 3);
  f.show();
  std::vector<std::string> boutons;
  f.SurClickBoutons = [&](TCBouton& B) { boutons.push_back(B.Instructions); };
  const auto clic = [&](const TRectVRE& R, Qt::MouseButton Bouton) {
    const QPoint p = f.RectAffiche(R).center();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(f.Feuille().mapToGlobal(p)), Bouton, Bouton, Qt::NoModifier);
    QApplication::sendEvent(&f.Feuille(), &e);
  };
  clic({500, 60, 580, 80}, Qt::RightButton);
  clic({500, 60, 580, 80}, Qt::LeftButton);
  EXPECT_EQ(boutons, std::vector<std::string>{"@AFFICHER Bonjour"});
  f.FermeOp = foJamaisValider;
  f.close();
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// A sheet saved under a path takes that name (upper case); a press on a band beside its components
// makes that band the active one.
TEST_F(Remplissage, FeuilleEnregistreeSousSonNomEtBandeCliquee) {
  TListeBandes bandes;
  auto* haut = new TCBande;
  haut->SetTypeBande(tbHautDePage);
  haut->SetBounds({20, 20, 768, 120});
  bandes.Ajoute(haut, false);
  auto* corps = new TCBande;
  corps->SetTypeBande(tbDetail);
  corps->SetBounds({20, 120, 768, 400});
  bandes.Ajoute(corps, false);
  auto* l = new TCLabel;
  l->Caption = "Titre";
  l->SetBounds({40, 40, 200, 60});
  haut->ComposantsEnfants().Ajoute(l);
  const std::string source = Repertoire.Chemin() + "/deux.vre";
  EnregistrerFeuilleVRE(source, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();

  FenetreTest f;
  f.RecupererSurFeuille(source);
  ASSERT_EQ(f.FondDePage().NbComposants(), 2);
  EXPECT_EQ(f.BandeActive(), f.FondDePage().LComposant(1));
  f.show();
  QTest::mouseClick(&f.Feuille(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
  EXPECT_EQ(f.BandeActive(), f.FondDePage().LComposant(2));
  // A fillable sheet never shows a band active.
  EXPECT_FALSE(f.FondDePage().LComposant(1)->Active);
  EXPECT_FALSE(f.FondDePage().LComposant(2)->Active);

  const std::string copie = Repertoire.Chemin() + "/copie.vre";
  f.EnregistrerFeuille(copie);
  EXPECT_EQ(f.NomFichier(), AnsiUpperCase(copie));
  TFeuilleLue relue(copie);
  EXPECT_EQ(relue.bandes.NbComposants(), 2);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

bool Proche(const QImage& Image, const QPoint& P, const QColor& Couleur) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor c = Image.pixelColor(P + QPoint(dx, dy));
      if (std::abs(c.red() - Couleur.red()) < 60 && std::abs(c.green() - Couleur.green()) < 60 &&
          std::abs(c.blue() - Couleur.blue()) < 60)
        return true;
    }
  return false;
}

// What the filling window shows of a form: its frames, its button, its rotated text, the selection frame (green,
// red on a field only selectable), an invisible label's text in green; the cursor over each kind of field; a
// character the key event takes does not start the edit; the window's hint for the field over the edit.
TEST_F(Remplissage, CeQueLaFeuilleMontre) {
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  auto ajouter = [&](TCComposant* c, TRectVRE r) {
    c->SetBounds(r);
    fond->ComposantsEnfants().Ajoute(c);
  };
  auto champ = [&](const std::string& code, TNiveauTab niveau, int32_t x) {
    auto* r = new TCRubrique;
    r->SetCode(code);
    r->TypeChamp = ktcAlphaNum;
    r->NiveauTab = niveau;
    ajouter(r, {x, 60, x + 100, 80});
  };
  champ("X", ntModif, 100);
  champ("Y", ntInter, 300);
  champ("Z", ntDispo, 500);
  auto* cadre = new TCShape;
  cadre->Pen.Couleur = clBlack;
  ajouter(cadre, {100, 300, 300, 400});
  auto* bouton = new TCBouton;
  bouton->Libelle = "Calculer";
  ajouter(bouton, {400, 300, 520, 340});
  auto* incline = new TCXLabel;
  incline->Caption = "Incliné";
  incline->SetAngle(90);
  ajouter(incline, {100, 450, 200, 470});
  auto* invisible = new TCLabel;
  invisible->Caption = "Repère";
  invisible->Font.Couleur = clWhite;
  invisible->SetColor(clWhite);
  invisible->AutoSize = false;
  ajouter(invisible, {100, 520, 200, 540});
  const std::string fichier = Repertoire.Chemin() + "/page.vre";
  EnregistrerFeuilleVRE(fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();

  FenetreTest f;
  f.RecupererSurFeuille(fichier);
  f.show();
  QApplication::setActiveWindow(&f);
  f.setFocus();
  TListeComposants& enfants = f.FondDePage().LComposant(1)->ComposantsEnfants();
  auto* x = enfants.LComposant(1);
  auto* y = enfants.LComposant(2);
  auto* z = enfants.LComposant(3);
  auto* l = static_cast<TCLabel*>(enfants.LComposant(7));
  EXPECT_EQ(l->Font.Couleur, clGreen);
  ASSERT_EQ(f.Selection(), x);

  QImage image = f.Feuille().grab().toImage();
  auto milieuGauche = [&](const TRectVRE& r) {
    const QRect q = f.RectAffiche(r);
    return QPoint(q.left(), q.center().y());
  };
  const TRectVRE rx = x->BoundsRect();
  EXPECT_TRUE(Proche(image, milieuGauche({rx.Left - 3, rx.Top - 3, rx.Right + 3, rx.Bottom + 3}), QColor(0, 128, 0)));
  EXPECT_TRUE(Proche(image, milieuGauche(enfants.LComposant(4)->BoundsRect()), Qt::black));
  const QRect rb = f.RectAffiche(enfants.LComposant(5)->BoundsRect());
  EXPECT_NE(image.pixelColor(rb.left() + 4, rb.top() + 4), QColor(Qt::white));
  // The rotated text took its turned size as it was painted.
  auto* xl = enfants.LComposant(6);
  EXPECT_GT(xl->Height(), xl->Width());

  // A field only selectable has its frame in red.
  QTest::mouseClick(&f.Feuille(), Qt::LeftButton, Qt::NoModifier, f.RectAffiche(y->BoundsRect()).center());
  ASSERT_EQ(f.Selection(), y);
  image = f.Feuille().grab().toImage();
  const TRectVRE ry = y->BoundsRect();
  EXPECT_TRUE(Proche(image, milieuGauche({ry.Left - 3, ry.Top - 3, ry.Right + 3, ry.Bottom + 3}), QColor(255, 0, 0)));

  auto curseur = [&](TCComposant* c) {
    QTest::mouseMove(&f.Feuille(), f.RectAffiche(c->BoundsRect()).center());
    return f.Feuille().cursor().shape();
  };
  EXPECT_EQ(curseur(x), Qt::PointingHandCursor);
  EXPECT_EQ(curseur(y), Qt::PointingHandCursor);
  EXPECT_EQ(curseur(z), Qt::ForbiddenCursor);
  EXPECT_EQ(curseur(enfants.LComposant(4)), Qt::ArrowCursor);

  // Enter taken by the key event: no edit.
  QTest::mouseClick(&f.Feuille(), Qt::LeftButton, Qt::NoModifier, f.RectAffiche(x->BoundsRect()).center());
  f.SurCaseKeyPress = [](TCChampDynamique&, char32_t& Car) {
    if (Car == 13) Car = 0;
  };
  QTest::keyClick(&f, Qt::Key_Return);
  EXPECT_FALSE(f.Edit().isVisible());
  f.SurCaseKeyPress = nullptr;
  f.SurEditHint = [](TCRubrique& Champ) { return "Aide de " + Champ.Code(); };
  QTest::keyClick(&f, Qt::Key_Return);
  ASSERT_TRUE(f.Edit().isVisible());
  EXPECT_EQ(QToolTip::text().toStdString(), "Aide de X");
  QTest::keyClick(&f.Edit(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  f.FermeOp = foJamaisValider;
  f.close();
}


// A rotated text of -180 degrees cannot be drawn: the sheet paints without it, and the components after it,
// instead of the painting breaking off.
TEST_F(Remplissage, TexteInclineImpossibleSurLaFeuille) {
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  auto* incline = new TCXLabel;
  incline->Caption = "Renversé";
  incline->SetAngle(-180);
  incline->SetBounds({100, 100, 200, 120});
  fond->ComposantsEnfants().Ajoute(incline);
  auto* cadre = new TCShape;
  cadre->Pen.Couleur = clBlack;
  cadre->SetBounds({100, 300, 300, 400});
  fond->ComposantsEnfants().Ajoute(cadre);
  const std::string fichier = Repertoire.Chemin() + "/renverse.vre";
  EnregistrerFeuilleVRE(fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();

  FenetreTest f;
  f.RecupererSurFeuille(fichier);
  f.show();
  TListeComposants& enfants = f.FondDePage().LComposant(1)->ComposantsEnfants();
  ASSERT_EQ(static_cast<TCXLabel*>(enfants.LComposant(1))->Angle(), -180);
  const QImage image = f.Feuille().grab().toImage();
  const QRect rc = f.RectAffiche(enfants.LComposant(2)->BoundsRect());
  EXPECT_TRUE(Proche(image, QPoint(rc.left(), rc.center().y()), Qt::black));
  // The rotated text keeps its bounds.
  EXPECT_EQ(enfants.LComposant(1)->BoundsRect(), (TRectVRE{100, 100, 200, 120}));
  f.close();
}

}  // namespace
}  // namespace kel
