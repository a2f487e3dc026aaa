// The record chooser on memory tables: typing search, the word filter (accents, two blanks), OK leaving the
// source on the chosen row and Cancel bringing it back, the mode remembered in the registry, the source's own
// filter handler given back without column sorting, an empty source, and the resize rule.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "data/memtable/Fields.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELModal.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

TEST(ChoixEnregRegles, AccentsMotsEtLargeur) {
  EXPECT_EQ(SupprimerAccents("àâçéèêëïîùûô ÉÀ"), "aaceeeeiiuuo ÉÀ");
  EXPECT_TRUE(AccepterMotsFiltre("ecole cote", "Collège de l'école, côté mer"));
  EXPECT_FALSE(AccepterMotsFiltre("ecole cote", "école"));
  EXPECT_TRUE(AccepterMotsFiltre("ECOLE", "école"));
  EXPECT_FALSE(AccepterMotsFiltre("ecole  cote", "école côté"));  // an empty word refuses
  EXPECT_TRUE(AccepterMotsFiltre("", "x"));
  EXPECT_TRUE(AccepterMotsFiltre("a\nb", "b a"));
  EXPECT_EQ(LargeurColonneDimensionnable({100, 100, 100}, -1, 400), 180);
  EXPECT_EQ(LargeurColonneDimensionnable({100, 100, 100}, -1, 250), 20);   // 30 left: 20
  EXPECT_EQ(LargeurColonneDimensionnable({100, 100, 100}, -1, 190), 70);   // wider than the grid: 190 - 100 - 20
  EXPECT_EQ(LargeurColonneDimensionnable({100, 100, 100}, 0, 50), -1);
}

TEST(ChoixEnregRegles, ToucheDeRecherche) {
  struct Cas {
    TFieldType Type;
    const char* Texte;
    char32_t Touche, Attendu;
  };
  const Cas cas[] = {
      {ftFloat, "12", U'.', U','},   {ftFloat, "12", U',', U','},   {ftCurrency, "1,2", U'.', 0},
      {ftFloat, "", U'-', 0},        {ftFloat, "", U'a', 0},        {ftFloat, "", U'%', U'%'},
      {ftInteger, "", U'7', U'7'},   {ftInteger, "", U'.', U'.'},   {ftInteger, "", U'\'', U'\''},
      {ftLargeint, "", U'é', 0},     {ftInteger, "", U'-', 0},      {ftString, "", U'-', U'-'},
  };
  for (const Cas& c : cas) {
    char32_t touche = c.Touche;
    FiltrerToucheRecherche(c.Type, c.Texte, touche);
    EXPECT_EQ(touche, c.Attendu) << c.Texte << " " << static_cast<uint32_t>(c.Touche);
  }
}

class ChoixEnreg : public ::testing::Test {
protected:
  ChoixEnreg() {
    T.FieldDefs().Add("CPT_CODE", ftString, 10);
    T.FieldDefs().Add("CPT_LIB", ftString, 40);
    T.Open();
    for (const char* l : {"401000|Fournisseurs", "411000|Clients", "512000|Banque de l'école", "120000|Résultat"}) {
      const std::string s = l;
      T.Append();
      T.FieldByName("CPT_CODE").SetAsString(s.substr(0, s.find('|')));
      T.FieldByName("CPT_LIB").SetAsString(s.substr(s.find('|') + 1));
      T.Post();
    }
    T.First();
    Source.SetDataSet(&T);
    Choix.DataSource = &Source;
    InstallerExecuteurModalQt();
  }
  ~ChoixEnreg() override { test::RetirerFenetresQt(); }
  TMemTable T;
  TDataSource Source;
  TChoixEnreg Choix;
};

TEST_F(ChoixEnreg, RechercheOKEtAnnuler) {
  Choix.CleFenetre = "TestChoixEnreg";
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\TestChoixEnreg", "TagBoutonAvance", "1,");
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CleOrg(), "CPT_CODE");
    EXPECT_TRUE(f->BitBtnOK->isEnabled());
    EXPECT_EQ(f->kbmMemTable.IndexDefs().Count(), 2);
    EXPECT_NE(f->kbmMemTable.IndexDefs().FindIndexForName("IDX_1"), nullptr);
    // The current row's key is in the edit; typed over, the start of a key finds its row.
    EXPECT_EQ(f->EditIdent->text().toStdString(), "120000");
    f->EditIdent->selectAll();
    QTest::keyClicks(f->EditIdent, "41");
    EXPECT_EQ(f->DataSetGrille()->FieldByName("CPT_CODE").AsString(), "411000");
    // The search picture beside the search.
    auto* image = f->findChild<QLabel*>("VirtualImage");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    test::FixerApparence(*f);
    EXPECT_TRUE(test::ConformeALaReference(*f, "choix_enreg"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(Choix.Executer());
  EXPECT_EQ(T.FieldByName("CPT_CODE").AsString(), "411000");

  // The advanced mode on the label column, words without accents; Cancel: the source back where it was.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    f->AppliquerModeSimple(0);
    EXPECT_TRUE(f->PanelFiltre->isVisible());
    f->MemoFiltre->setPlainText("ecole");
    EXPECT_EQ(f->DataSetGrille()->RecordCount(), 1);
    EXPECT_EQ(f->DataSetGrille()->FieldByName("CPT_CODE").AsString(), "512000");
    f->DataSetGrille()->First();
    f->MemoFiltre->setPlainText("ecole");
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
  EXPECT_EQ(T.FieldByName("CPT_CODE").AsString(), "411000");
  // Cancel keeps the mode only.
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\TestChoixEnreg", "TagBoutonAvance"), "0,");
  // Reopened in advanced mode with the remembered words.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\TestChoixEnreg", "TagBoutonAvance", "0,clients");
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->XPBitBtnAvance->text().toStdString(), "Simplifié <<<");
    EXPECT_EQ(f->MemoFiltre->toPlainText().toStdString(), "clients");
    EXPECT_EQ(f->DataSetGrille()->RecordCount(), 1);
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(Choix.Executer());
  EXPECT_EQ(T.FieldByName("CPT_CODE").AsString(), "411000");
}

// The columns show the headings given, the searched one's in the search box (the box's caption when it has none),
// sorted or not; with only the headed columns the others are left out, in the headings' order.
TEST_F(ChoixEnreg, TitresDesColonnes) {
  const auto titres = [](TFormChoixEnreg& F) {
    QStringList t;
    for (int i = 0; i < F.DBGrid->model()->columnCount(); ++i) t << F.DBGrid->model()->headerData(i, Qt::Horizontal).toString();
    return t.join("|").toStdString();
  };
  std::vector<std::string> vus;
  const auto noter = [&](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    vus.push_back(f->GroupBoxNomChamp->title().toStdString() + " / " + titres(*f));
    f->AppliquerModeSimple(0);
    vus.push_back(f->GroupBoxNomChamp->title().toStdString());
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  };
  test::QuandModal(noter);
  EXPECT_TRUE(ChoisirLigne(T, "CPT_CODE", {.NomChamp = "N° de compte", .Titres = {{"CPT_LIB", "Libellé"}}}));
  test::QuandModal(noter);
  EXPECT_TRUE(ExecuterChoixLigne(Source, "CPT_CODE", {.NomChamp = "N° de compte", .Titres = {{"CPT_LIB", "Libellé"}}},
                                 [](TChoixEnreg& C) { C.TriColonne = false; }));
  T.FieldByName("CPT_CODE").SetDisplayLabel("Compte");
  test::QuandModal(noter);
  EXPECT_TRUE(ChoisirLigne(T, "CPT_CODE", {.NomChamp = "N° de compte", .Titres = {{"CPT_LIB", "Intitulé"}}, .SeulesTitrees = true}));
  EXPECT_EQ(vus, (std::vector<std::string>{"N° de compte / N° de compte >|Libellé", "Libellé",
                                           "N° de compte / N° de compte|Libellé", "Libellé",
                                           "Intitulé / Intitulé >", "Intitulé"}));
}

// The sorted column's title in bold, moved by a click on another title (its value of the current row into the
// search); the sort arrow only with column sorting; a chooser that is not sizeable keeps its size.
TEST_F(ChoixEnreg, TitreTrieEnGrasEtBordure) {
  const auto gras = [](TFormChoixEnreg& F, int Colonne) {
    return F.DBGrid->model()->headerData(Colonne, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
  };
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->DBGrid->GestionIconeTrieAuto());
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_TRUE(gras(*f, 0));
    EXPECT_FALSE(gras(*f, 1));
    const QHeaderView* titres = f->DBGrid->horizontalHeader();
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {},
                      QPoint(titres->sectionViewportPosition(1) + 5, titres->height() / 2));
    EXPECT_FALSE(gras(*f, 0));
    EXPECT_TRUE(gras(*f, 1));
    EXPECT_EQ(f->GroupBoxNomChamp->title().toStdString(), "CPT_LIB");
    EXPECT_EQ(f->EditIdent->text().toStdString(), f->DataSetGrille()->FieldByName("CPT_LIB").AsString());
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
  Choix.TriColonne = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->DBGrid->GestionIconeTrieAuto());
    EXPECT_FALSE(gras(*f, 0));
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
}

TEST_F(ChoixEnreg, SansTriLaSourceRetrouveSonFiltre) {
  int appels = 0;
  T.SetOnFilterRecord([&](TMemTable& t, bool& a) {
    ++appels;
    a = t.FieldByName("CPT_CODE").AsString() != "120000";
  });
  Choix.TitreGrille = false;
  Choix.ChampRech = "CPT_LIB";
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DataSetGrille(), &T);
    f->AppliquerModeSimple(0);
    f->MemoFiltre->setPlainText("ban");
    EXPECT_EQ(T.RecordCount(), 1);
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(Choix.Executer());
  EXPECT_EQ(T.FieldByName("CPT_CODE").AsString(), "512000");
  // The source's own handler is back (the chooser's words no longer apply).
  appels = 0;
  T.Refresh();
  EXPECT_EQ(T.RecordCount(), 3);
  EXPECT_GT(appels, 0);
}

// Without column sorting the grid moves the source itself: leaving by Escape or by the title bar is a Cancel,
// which puts the source back on the row it was on.
TEST_F(ChoixEnreg, SansTriEchapRameneLaSourceSurSaLigne) {
  Choix.TitreGrille = false;
  Choix.PremierEnreg = false;
  for (const bool barreDeTitre : {false, true}) {
    T.First();
    T.Next();
    ASSERT_EQ(T.FieldByName("CPT_CODE").AsString(), "411000");
    test::QuandModal([&](QWidget* w) {
      auto* f = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(f, nullptr);
      T.Last();
      if (barreDeTitre) f->close();
      else QTest::keyClick(f->DBGrid, Qt::Key_Escape);
    });
    EXPECT_FALSE(Choix.Executer()) << barreDeTitre;
    EXPECT_EQ(T.FieldByName("CPT_CODE").AsString(), "411000") << barreDeTitre;
  }
}

// A source that refuses to go to the chosen row says why and the window stays open; nothing leaves the OK
// button.
TEST_F(ChoixEnreg, SourceQuiRefuseLaLigneChoisie) {
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  T.BeforeScroll = [](TMemTable&) { throw Exception("Enregistrez d'abord la ligne en cours."); };
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    f->EditIdent->selectAll();
    QTest::keyClicks(f->EditIdent, "51");
    EXPECT_NO_THROW(QTest::mouseClick(f->BitBtnOK, Qt::LeftButton));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(messages, std::vector<std::string>{"Enregistrez d'abord la ligne en cours."});
    T.BeforeScroll = nullptr;
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
  EXPECT_EQ(T.FieldByName("CPT_CODE").AsString(), "401000");
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST_F(ChoixEnreg, ColonneDimensionnable) {
  Choix.Dimensionnable = true;
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    f->DBGrid->setColumnWidth(0, 100);
    f->resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(f->DBGrid->columnWidth(1), f->DBGrid->viewport()->width() - 100 - 20);
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
}

// Records alternate between the theme's normal and alternate cell backgrounds, by their number.
TEST_F(ChoixEnreg, CouleursDesLignes) {
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    f->DBGrid->clearSelection();
    const QImage image = f->DBGrid->viewport()->grab().toImage();
    auto fond = [&](int Ligne) {
      const QRect r = f->DBGrid->visualRect(f->DBGrid->model()->index(Ligne, 1));
      return image.pixelColor(r.right() - 2, r.center().y());
    };
    const QColor normale = CouleurQt(ColorToRGB(KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clWindow)));
    const QColor alternee = CouleurQt(ColorToRGB(KELUtilsTheme::ObtenirCouleurFondCellule(
        ktcAlternatif, TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR"))));
    ASSERT_NE(normale, alternee);
    EXPECT_EQ(fond(1), alternee);  // record 2
    EXPECT_EQ(fond(2), normale);   // record 3
    EXPECT_EQ(fond(3), alternee);
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
}

TEST_F(ChoixEnreg, SourceVide) {
  T.EmptyTable();
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->BitBtnOK->isEnabled());
    QTest::keyClick(f, Qt::Key_Escape);
  });
  EXPECT_FALSE(Choix.Executer());
}

}  // namespace

// A derived chooser made by the component gets the declared properties of the list; other names are skipped.
class TFormChoixEnregDerivee : public TFormChoixEnreg {
public:
  using TFormChoixEnreg::TFormChoixEnreg;
};

TEST_F(ChoixEnreg, FormeDeriveeEtProprietes) {
  bool creee = false;
  Choix.AffecterFormClass([&] {
    creee = true;
    return new TFormChoixEnregDerivee;
  }, {"windowTitle=Comptes", "ProprieteInconnue=1", "sans egal"});
  test::QuandModal([](QWidget* w) {
    auto* f = dynamic_cast<TFormChoixEnregDerivee*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Comptes");
    EXPECT_FALSE(f->property("ProprieteInconnue").isValid());
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
  EXPECT_TRUE(creee);
}

// A right click on a row shows its information text; a row whose text is blank shows nothing.
TEST_F(ChoixEnreg, InformationAuClicDroit) {
  Choix.ChampInfo = "CPT_LIB";
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DBGrid->toolTip().toStdString(),
              "Cliquez avec le bouton droit de la souris pour avoir plus d'informations.");
    auto fenetresInfo = [] {
      int n = 0;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (qobject_cast<TFormHintFenetre*>(t) && t->isVisible()) ++n;
      return n;
    };
    const int avant = fenetresInfo();
    const QRect r = f->DBGrid->visualRect(f->DBGrid->model()->index(0, 0));
    QTest::mouseClick(f->DBGrid->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_EQ(fenetresInfo(), avant + 1);
    for (QWidget* t : QApplication::topLevelWidgets())
      if (qobject_cast<TFormHintFenetre*>(t)) t->close();
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Choix.Executer());
}
