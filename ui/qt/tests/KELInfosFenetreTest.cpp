// Window information store on a real SQLite file, focus stepping, taskbar height and screen placement.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELInfosFenetre.h"

namespace kel {

// Saves a window's parameters and control values through KELInfosFenetre and reads them back, then
// checks the helpers for focus, taskbar height and screen placement. TFormeInfos supplies the
// window, and the InfosFenetre fixture opens two connections in a temporary folder: INFOS with the
// table, VIDE without it. A value goes from its control into a NAME=value list, then into one
// separated text in IF_INFO, on the row keyed by the window's class name. Tests name the
// connections by string, so the fixture keeps them open until the test ends.
class TFormeInfos : public QDialog {
  Q_OBJECT
public:
  TFormeInfos() {
    auto* l = new QVBoxLayout(this);
    // The object names matter: they become the keys of the saved text, as in EditNom=..., and
    // Edit() finds the fields by them.
    for (const char* nom : {"EditNom", "EditVirgule"}) {
      auto* e = new QLineEdit(this);
      e->setObjectName(nom);
      l->addWidget(e);
    }
    Option = new QCheckBox("Option", this);
    Option->setObjectName("CheckOption");
    l->addWidget(Option);
    Libelle = new QLabel("libellé", this);
    Libelle->setObjectName("LabelTexte");
    l->addWidget(Libelle);
  }
  QLineEdit* Edit(const char* nom) { return findChild<QLineEdit*>(nom); }
  QCheckBox* Option;
  QLabel* Libelle;
};

namespace {

class InfosFenetre : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Tests of one process share
    // the name, so TearDown must delete the folder before the next SetUp.
    dossier = std::filesystem::temp_directory_path() / ("kel_infosfen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    // The stream is a temporary, closed at the end of the statement, so the description is
    // complete on disk before the connection is created.
    std::ofstream(dossier / "DB_INFOS.STRUCT") << "#STRUCTURE VERSION: 1\n"
                                                  "INFOS_FENETRE;IF_CODE;VARCHAR;20;O;N;\n"
                                                  "INFOS_FENETRE;IF_FENETRE;VARCHAR;50;O;N;\n"
                                                  "INFOS_FENETRE;IF_INFO;MEMO;0;O;N;\n"
                                                  "INFOS_FENETRE;IF_INFO_SUPP;MEMO;0;O;N;\n"
                                                  "#INDEX\n#TABLES\nINFOS_FENETRE\n";
    std::ofstream(dossier / "DB_VIDE.STRUCT") << "#STRUCTURE VERSION: 1\n#INDEX\n#TABLES\n";
    base = KELBdd::CreerConnexion((dossier / "INFOS.DB").string(), "INFOS", true, "", dossier.string());
    KELBdd::Executer("INFOS", "CREATE TABLE INFOS_FENETRE (IF_CODE VARCHAR(20), IF_FENETRE VARCHAR(50), "
                              "IF_INFO MEMO, IF_INFO_SUPP MEMO)");
    vide = KELBdd::CreerConnexion((dossier / "VIDE.DB").string(), "VIDE", true, "", dossier.string());
  }
  void TearDown() override {
    // Connections are released before the folder goes, since their database files lie in it.
    base.reset();
    vide.reset();
    std::filesystem::remove_all(dossier);
  }
  // Reads one column of the row stored for the class TFormeInfos. "<aucune>" tells a missing row
  // from an empty text. The column name is pasted into the SQL, so pass plain column names.
  std::string Lire(const std::string& colonne) {
    auto q = KELBdd::CreerRequete("INFOS", "SELECT " + colonne + " FROM INFOS_FENETRE WHERE IF_FENETRE = \"TFormeInfos\"");
    return q->Eof() ? "<aucune>" : q->FieldByName(colonne).AsString();
  }
  std::filesystem::path dossier;
  std::unique_ptr<TKELDataBase> base, vide;
};

}  // namespace

TEST(InfosFenetreTexte, ListeVirgulesAllerRetour) {
  using K = KELInfosFenetre;
  // An item holding a blank, a separator or a quote is quoted and its inner quotes doubled; the
  // others stay bare, even "F=". Commas then come out as semicolons: C=1,5 gives "C=1;5".
  EXPECT_EQ(K::InfoDepuisListe({"A=1", "B=x y", "C=1,5", "D=x;y", "E=dit \"oui\"", "F="}),
            "A=1;\"B=x y\";\"C=1;5\";\"D=x;y\";\"E=dit \"\"oui\"\"\";F=");
  const std::vector<std::string> lus = K::ListeDepuisInfo(K::InfoDepuisListe({"C=1,5", "D=x;y", "F="}));
  // The round trip loses one distinction: semicolons inside an item come back as commas, so D=x;y
  // returns as D=x,y while C=1,5 survives.
  EXPECT_EQ(lus, (std::vector<std::string>{"C=1,5", "D=x,y", "F="}));
  // As the string list reads comma text: blanks separate unquoted items, a final separator adds an empty item.
  EXPECT_EQ(K::ListeDepuisInfo("a b;c;"), (std::vector<std::string>{"a", "b", "c", ""}));
  EXPECT_TRUE(K::ListeDepuisInfo("").empty());
}

TEST_F(InfosFenetre, ControlesSauvesPuisRestaures) {
  {
    // This window is destroyed before anything is read, so the values restored below into another
    // instance can come from the database alone.
    TFormeInfos forme;
    forme.Edit("EditNom")->setText("un;deux");
    forme.Edit("EditVirgule")->setText("1,5");
    forme.Option->setChecked(true);
    KELInfosFenetre::SauverValeursControles("INFOS", {forme.Edit("EditNom"), forme.Edit("EditVirgule"), forme.Option});
  }
  EXPECT_EQ(Lire("IF_INFO"), "\"EditNom=un;deux\";\"EditVirgule=1;5\";CheckOption=True");
  TFormeInfos autre;
  KELInfosFenetre::RestaurerValeursControles("INFOS", {autre.Edit("EditNom"), autre.Edit("EditVirgule"), autre.Option});
  EXPECT_EQ(autre.Edit("EditNom")->text(), "un,deux");
  EXPECT_EQ(autre.Edit("EditVirgule")->text(), "1,5");
  EXPECT_TRUE(autre.Option->isChecked());

  // A second run on the row: the value changes in place, the second text is kept.
  KELBdd::Executer("INFOS", "UPDATE INFOS_FENETRE SET IF_INFO_SUPP = \"supp\"");
  autre.Option->setChecked(false);
  // Saving one control rewrites its own entry and keeps the entries of the other two, in their
  // order.
  KELInfosFenetre::SauverValeurControle("INFOS", autre.Option);
  EXPECT_EQ(Lire("IF_INFO"), "\"EditNom=un;deux\";\"EditVirgule=1;5\";CheckOption=False");
  EXPECT_EQ(Lire("IF_INFO_SUPP"), "supp");
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("INFOS", "SELECT IF_FENETRE FROM INFOS_FENETRE"), 1);
}

TEST_F(InfosFenetre, ValeurInchangeeNEcritRien) {
  TFormeInfos forme;
  KELInfosFenetre::SauverValeurParam("INFOS", &forme, "P", "v");
  // The row is changed behind the store's back, in the same text: saving the same value leaves it.
  KELBdd::Executer("INFOS", "UPDATE INFOS_FENETRE SET IF_INFO_SUPP = \"marque\"");
  // Parameter names match without regard to case: "p" finds the entry "P", which keeps its first
  // spelling and gets no twin.
  KELInfosFenetre::SauverValeurParam("INFOS", &forme, "p", "v");
  EXPECT_EQ(Lire("IF_INFO"), "P=v");
  EXPECT_EQ(Lire("IF_INFO_SUPP"), "marque");
  std::string valeur = "avant";
  EXPECT_TRUE(KELInfosFenetre::RecupererValeurParam("INFOS", &forme, "P", valeur));
  EXPECT_EQ(valeur, "v");
  // An empty value is stored as a value, not a removal: the next read still answers true and
  // overwrites the variable with "".
  KELInfosFenetre::SauverValeurParam("INFOS", &forme, "P", "");
  EXPECT_TRUE(KELInfosFenetre::RecupererValeurParam("INFOS", &forme, "P", valeur));
  EXPECT_EQ(valeur, "");
}

TEST_F(InfosFenetre, AbsencesEtErreurs) {
  TFormeInfos forme;
  std::string valeur = "inchangée";
  // With no row yet, the read answers false and leaves the caller's variable as it was, so a
  // default set beforehand survives.
  EXPECT_FALSE(KELInfosFenetre::RecupererValeurParam("INFOS", &forme, "P", valeur));
  EXPECT_EQ(valeur, "inchangée");
  EXPECT_FALSE(KELInfosFenetre::RestaurerValeurControle("INFOS", forme.Option));
  // Reading from a base without the table is a plain "not found", whereas writing to it throws, as
  // the first case below expects.
  EXPECT_FALSE(KELInfosFenetre::RecupererValeurParam("VIDE", &forme, "P", valeur));

  struct Cas {
    // The lambdas hold forme by reference, so the table must not outlive it.
    std::function<void()> appel;
    const char* fonction;
    const char* details;
    int code;
  };
  // The function names show where each error is caught: a null window already in the reading step
  // of a save, a missing table at the writing step, a null control in the public method itself, an
  // unsupported type when its value is fetched.
  const Cas cas[] = {
      {[&] { KELInfosFenetre::SauverValeurParam("VIDE", &forme, "P", "v"); },
       "KELInfosFenetre.EcrireInfosFenetre()", "La base \"VIDE\" ne possede pas de table \"INFOS_FENETRE\"", 1},
      {[&] { KELInfosFenetre::SauverValeurParam("INFOS", nullptr, "P", "v"); },
       "KELInfosFenetre.LireInfosFenetre()", "La fenêtre donnée n'est pas instanciée", 0},
      {[&] { KELInfosFenetre::SauverValeurControle("INFOS", forme.Libelle); },
       "KELInfosFenetre.ObtenirValeurControle()", "Type de controle QLabel non géré", 0},
      {[&] { KELInfosFenetre::SauverValeurControle("INFOS", nullptr); },
       "KELInfosFenetre.SauverValeurControle()", "Le contrôle donné n'est pas instancié", 0},
      {[&] { KELInfosFenetre::RestaurerValeurControle("INFOS", nullptr); },
       "KELInfosFenetre.RestaurerValeurControle()", "Le contrôle donné n'est pas instancié", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.details);
    try {
      c.appel();
      // Reached when the call returns normally. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "pas d'exception";
    } catch (const EKELException& e) {
      EXPECT_EQ(e.Fonction(), c.fonction);
      EXPECT_EQ(e.Details(), c.details);
      EXPECT_EQ(e.Code(), c.code);
    }
  }
  // A label stored by hand under the window cannot be given back.
  KELInfosFenetre::SauverValeurParam("INFOS", &forme, "LabelTexte", "x");
  EXPECT_THROW(KELInfosFenetre::RestaurerValeurControle("INFOS", forme.Libelle), EKELException);
}

TEST(FocusEtEcrans, FocaliserSuivant) {
  QWidget forme;
  auto* l = new QVBoxLayout(&forme);
  auto* a = new QLineEdit(&forme);
  auto* b = new QLineEdit(&forme);
  auto* c = new QLineEdit(&forme);
  for (auto* e : {a, b, c}) l->addWidget(e);
  b->setEnabled(false);
  forme.show();
  QApplication::setActiveWindow(&forme);
  c->setFocus();
  // Stepping wraps at both ends: forward from the last field gives the first, and backward from
  // the first gives the last. The chosen widget is returned as well as focused.
  EXPECT_EQ(KELInfosFenetre::FocaliserSuivant(&forme, true), a);
  EXPECT_EQ(forme.focusWidget(), a);
  EXPECT_EQ(KELInfosFenetre::FocaliserSuivant(&forme, false), c);

  QWidget libelles;
  new QLabel("rien", &libelles);
  libelles.show();
  EXPECT_EQ(KELInfosFenetre::FocaliserSuivant(&libelles, true), nullptr);
  EXPECT_EQ(KELInfosFenetre::FocaliserSuivant(nullptr, true), nullptr);
}

TEST(FocusEtEcrans, BarreDeTacheEtPlacement) {
  const QRect ecran(0, 0, 1920, 1080);
  // The height is what the available area lacks: 1080 - 1040 = 40 here, and 1080 - 1032 = 48 with
  // the bar at the top.
  EXPECT_EQ(KELInfosFenetre::HauteurBarreDeTache(ecran, QRect(0, 0, 1920, 1040)), 40);
  EXPECT_EQ(KELInfosFenetre::HauteurBarreDeTache(ecran, QRect(0, 48, 1920, 1032)), 48);
  // A bar on the side takes no height: the answer is then 30, not the 60 pixels of width it
  // occupies. Identical rectangles give -1.
  EXPECT_EQ(KELInfosFenetre::HauteurBarreDeTache(ecran, QRect(60, 0, 1860, 1080)), 30);
  EXPECT_EQ(KELInfosFenetre::HauteurBarreDeTache(ecran, ecran), -1);

  // Offscreen there is no taskbar: the placed window is one pixel taller than the screen.
  EXPECT_EQ(KELInfosFenetre::ObtenirHauteurBarreDeTache(), -1);
  QWidget forme;
  const TFormMultiEcrans r = TKelMultiEcrans::GererAffichageMultiEcrans(&forme);
  const QRect g = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(r.Valorise);
  EXPECT_EQ(r.Left, g.left());
  EXPECT_EQ(r.Width, g.width());
  // The extra pixel is what subtracting the -1 of "no taskbar" from the screen height gives.
  EXPECT_EQ(r.Height, g.height() + 1);
  // A null window is tolerated: the result comes back with Valorise false, so callers should test
  // it before using the coordinates.
  EXPECT_FALSE(TKelMultiEcrans::GererAffichageMultiEcrans(nullptr).Valorise);
}

}  // namespace kel

#include "KELInfosFenetreTest.moc"
