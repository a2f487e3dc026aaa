// The base data form on a SQLite database: adding a record with the key check (a key already there, a new
// one, an integer key refused, the dialog cancelled), deleting after the question, the title, the window's
// place kept in the registry (off screen, nothing stored, a "Menu" form), the decimal point turned into a
// comma, and what hiding closes.
#include <QApplication>
#include <QGuiApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/KELBdd.h"
#include "data/U_KELBatchMove.h"
#include "data/U_KELQuery.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMDP.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/AideEnLigne.h"
#include "ui/PressePapier.h"
#include "ui/D_Theme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/DialogueQt.h"
#include <QLabel>
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

class FicheBDD : public TBaseSQLiteTest {
protected:
  FicheBDD() {
    CreerTables();
    for (const char* ligne : {"\"411\", \"Clients\"", "\"512\", \"Banque\""})
      KELBdd::ExecuterSQL(Base, std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (") + ligne + ")");
    Compte = KELBdd::CreerTable(Base, "COMPTE", "", false, mcComplet);
    Compte->SetName("TableCompte");
    Ecriture = KELBdd::CreerTable(Base, "ECRITURE", "", false, mcComplet);
    Source.SetDataSet(Compte.get());
    Dialogue = std::make_shared<test::TDialogueReponses>();
    KelMessageDlg::DefinirDialogue(Dialogue);
    InstallerExecuteurModalQt();
  }
  ~FicheBDD() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // Types the key into the add dialog and presses OK (or Cancel).
  static void RepondreCle(const std::string& cle, bool ok = true) {
    test::QuandModal([cle, ok](QWidget* w) {
      auto* d = qobject_cast<TFormAjoutEnreg*>(w);
      ASSERT_NE(d, nullptr);
      d->MaskEditClePrimaire->setText(QString::fromStdString(cle));
      QTest::mouseClick(ok ? d->BitBtnOK : d->BitBtnCancel, Qt::LeftButton);
    });
  }
  std::unique_ptr<TKELTable> Compte, Ecriture;
  TDataSource Source;
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_F(FicheBDD, AjouterAvecControleDeLaCle) {
  TFicheBDD fiche;
  fiche.setObjectName("FicheCompte");
  auto* edit = new TDBEdit(&fiche);
  edit->Lien.SetDataSource(&Source);
  edit->Lien.SetDataField("CPT_CODE");
  new QLineEdit(&fiche);
  fiche.AjouterTable(*Compte);
  fiche.AjouterTable(*Ecriture);
  fiche.AjouterDataSource(Source);
  fiche.CollecterControles();
  fiche.show();
  ASSERT_TRUE(Compte->Active());

  // A key already there, on the indexed key field: the table goes to it, a warning, no row added.
  RepondreCle("512");
  EXPECT_FALSE(fiche.Ajouter(Compte.get(), edit, false));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Code déjà existant !"});
  EXPECT_EQ(Compte->FieldByName("CPT_CODE").AsString(), "512");
  EXPECT_EQ(Compte->State(), dsBrowse);

  // A new key: a row in insert state holding it.
  RepondreCle("601'X");
  EXPECT_TRUE(fiche.Ajouter(Compte.get(), edit, false));
  EXPECT_EQ(Compte->State(), dsInsert);
  EXPECT_EQ(Compte->FieldByName("CPT_CODE").AsString(), "601'X");
  fiche.Annuler(*Compte);

  // The key field's edit has its own key handler and shows its letters in upper case: the code typed in the
  // dialog takes that case too.
  auto* editMajuscules = new TDBEdit(&fiche);
  editMajuscules->Lien.SetDataSource(&Source);
  editMajuscules->Lien.SetDataField("CPT_CODE");
  editMajuscules->CharCase = ecUpperCase;
  editMajuscules->OnKeyPress = [](char32_t& c) {
    if (c == U'#') c = 0;
  };
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormAjoutEnreg*>(w);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->MaskEditClePrimaire, "ab#1");
    QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(fiche.Ajouter(Compte.get(), editMajuscules, false));
  EXPECT_EQ(Compte->FieldByName("CPT_CODE").AsString(), "AB1");
  fiche.Annuler(*Compte);

  // Cancelled: nothing.
  RepondreCle("700", false);
  EXPECT_FALSE(fiche.Ajouter(Compte.get(), edit, false));
  EXPECT_EQ(Compte->State(), dsBrowse);

  // An integer key that is no integer: refused in French, nothing added.
  TDataSource sourceEcriture;
  sourceEcriture.SetDataSet(Ecriture.get());
  auto* editId = new TDBEdit(&fiche);
  editId->Lien.SetDataSource(&sourceEcriture);
  editId->Lien.SetDataField("ECR_ID");
  Dialogue->Messages.clear();
  RepondreCle("1 OR 1=1");
  EXPECT_FALSE(fiche.Ajouter(Ecriture.get(), editId, false));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"La clé \"1 OR 1=1\" doit être un nombre entier !"});
  EXPECT_EQ(Ecriture->State(), dsBrowse);

  EXPECT_THROW(fiche.Ajouter(nullptr, edit, false), Exception);
  try {
    fiche.Ajouter(Compte.get(), nullptr, false);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "TFicheBDD.Ajouter : \"DbEdit\" non affecté !");
  }
}

TEST_F(FicheBDD, SupprimerEtTitre) {
  TFicheBDD fiche;
  Compte->Open();
  // No: nothing; Yes on an inserting table: the insert is cancelled.
  Dialogue->Reponse = mrNo;
  EXPECT_FALSE(fiche.Supprimer(*Compte, ""));
  EXPECT_EQ(Dialogue->Messages.back(), "Etes-vous sûr ?");
  Dialogue->Reponse = mrYes;
  Compte->Append();
  EXPECT_TRUE(fiche.Supprimer(*Compte, "Supprimer ce compte ?"));
  EXPECT_EQ(Dialogue->Messages.back(), "Supprimer ce compte ?");
  EXPECT_EQ(Compte->State(), dsBrowse);
  EXPECT_EQ(Compte->RecordCount(), 2);
  EXPECT_TRUE(fiche.Supprimer(*Compte, ""));
  EXPECT_TRUE(fiche.Supprimer(*Compte, ""));
  EXPECT_EQ(Compte->RecordCount(), 0);
  EXPECT_FALSE(fiche.Supprimer(*Compte, ""));
  EXPECT_EQ(Dialogue->Messages.back(), "Il n'y a plus d'enregistrement à supprimer !");

  struct Cas {
    const char* Avant;
    const char* S;
    const char* Apres;
  };
  for (const Cas& c : std::vector<Cas>{{"Comptes - 411", "", "Comptes"}, {"Comptes - 411 - x", "512", "Comptes - 512"},
                                       {"Comptes", "512", "Comptes - 512"}, {"Comptes", "", "Comptes"}}) {
    fiche.setWindowTitle(c.Avant);
    fiche.MAJTitre(c.S);
    EXPECT_EQ(fiche.windowTitle().toStdString(), c.Apres) << c.Avant << " / " << c.S;
  }
}

// The key typed into the add dialog takes the character case of the data edit it is for, also when the
// form's own key handler replaces the dialog's code filter.
TEST_F(FicheBDD, AjouterCleALaCasseDeLEdit) {
  TFicheBDD fiche;
  auto* edit = new TDBEdit(&fiche);
  edit->Lien.SetDataSource(&Source);
  edit->Lien.SetDataField("CPT_CODE");
  edit->CharCase = ecUpperCase;
  edit->OnKeyPress = [](char32_t&) {};
  fiche.AjouterTable(*Compte);
  fiche.AjouterDataSource(Source);
  fiche.CollecterControles();
  fiche.show();
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormAjoutEnreg*>(w);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->MaskEditClePrimaire, "fr-1");
    QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(fiche.Ajouter(Compte.get(), edit, false));
  EXPECT_EQ(Compte->FieldByName("CPT_CODE").AsString(), "FR-1");
  fiche.Annuler(*Compte);
}

// Painted under a theme, the form's controls take its colours; on a developer's machine a dialog-style form
// too large for the screens of the firms is told once.
TEST_F(FicheBDD, ThemeALaPeintureEtConceptionVerifiee) {
  {
    TFicheBDD fiche;
    auto* libelle = new QLabel("-12,50", &fiche);
    QPalette rouge = libelle->palette();
    rouge.setColor(QPalette::WindowText, CouleurQt(clRed));
    libelle->setPalette(rouge);
    InstallerFenetresQt();
    KelMessageDlg::DefinirDialogue(Dialogue);
    TEtatTheme::AppliquerTheme(tasCompta, true, false);
    ASSERT_TRUE(TEtatTheme::EstThemeActif());
    fiche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fiche));
    fiche.repaint();
    // A negative amount in red is drawn in the light red of the dark theme.
    EXPECT_EQ(libelle->palette().color(QPalette::Active, QPalette::WindowText),
              CouleurQt(KELUtilsStyle::ObtenirCouleurRougeClair()));
    TEtatTheme::Reinitialiser();
    DefinirPaletteSysteme(nullptr);
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(Dialogue);
  }
  ::setenv("KEL_DEBOGUEUR_SUR_MACHINE", "1", 1);
  {
    TFicheBDD fiche;
    fiche.setObjectName("FicheTropGrande");
    fiche.setFixedSize(1100, 500);
    fiche.show();
    fiche.hide();
    fiche.show();
  }
  ::setenv("KEL_DEBOGUEUR_SUR_MACHINE", "0", 1);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Fenêtre \"FicheTropGrande\" ne respecte pas la taille maximum autorisée !"});
}

TEST_F(FicheBDD, CoordonneesDansLeRegistre) {
  const std::string racine = "Software\\VELTA-ROMIS\\TestFiche";
  auto ecrire = [&](const std::string& cle, std::vector<std::pair<std::string, int>> valeurs) {
    std::vector<TValeurRegistre> v;
    for (auto& [n, x] : valeurs) {
      TValeurRegistre r;
      r.Nom = n;
      r.Type = TValeurRegistre::Entier;
      r.Valeur = x;
      v.push_back(r);
    }
    TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, cle, v);
  };
  {
    // Saved when hidden, then restored with the panel's size.
    TFicheBDD fiche;
    fiche.setObjectName("FicheCoord");
    auto* panel = new QFrame(&fiche);
    panel->setObjectName("PanelHaut");
    panel->setProperty("Tag", -2);
    fiche.CollecterControles();
    fiche.SetRacineBaseRegistre(racine);
    fiche.setGeometry(40, 50, 300, 200);
    panel->setFixedSize(120, 30);
    fiche.SauvegarderCoordonnees();
    panel->setFixedSize(10, 10);
    fiche.setGeometry(0, 0, 100, 100);
    fiche.ChargerCoordonnees(true);
    EXPECT_EQ(fiche.geometry(), QRect(40, 50, 300, 200));
    EXPECT_EQ(panel->size(), QSize(120, 30));

    // Beyond the right edge by more than 7 pixels: centred, the panel left as it is.
    ecrire(racine + "\\FicheCoord", {{"WindowState", 0}, {"Left", 800 - 300 + 8}, {"Top", 10}, {"Width", 300}, {"Height", 200}});
    panel->setFixedSize(10, 10);
    fiche.resize(300, 200);
    fiche.ChargerCoordonnees(true);
    EXPECT_EQ(fiche.pos(), QPoint(400 - 150, 400 - 100));
    EXPECT_EQ(panel->size(), QSize(10, 10));
    // Within 7 pixels: kept.
    ecrire(racine + "\\FicheCoord", {{"Left", 800 - 300 + 7}});
    fiche.ChargerCoordonnees(true);
    EXPECT_EQ(fiche.pos().x(), 507);
  }
  {
    // Nothing stored on a single monitor: centred.
    TFicheBDD fiche;
    fiche.setObjectName("FicheSansCoord");
    fiche.SetRacineBaseRegistre(racine);
    fiche.setGeometry(5, 5, 200, 100);
    fiche.ChargerCoordonnees(true);
    EXPECT_EQ(fiche.pos(), QPoint(300, 350));
  }
  {
    TFicheBDD fiche;
    fiche.setObjectName("FicheMenuPrincipal");
    fiche.SetRacineBaseRegistre(racine);
    fiche.ChargerCoordonnees(true);
    EXPECT_TRUE(fiche.windowState() & Qt::WindowMaximized);
  }
}

// A sizeable form larger than the only screen fills it (less 20 pixels); a fixed-size one is left as it is.
TEST_F(FicheBDD, AjustementALEcran) {
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  TFicheBDD fiche;
  fiche.setObjectName("FicheGrande");
  fiche.SetRacineBaseRegistre("Software\\VELTA-ROMIS\\TestFicheEcran");
  fiche.resize(ecran.width() + 200, ecran.height() + 100);
  fiche.show();
  EXPECT_EQ(fiche.size(), QSize(ecran.width(), ecran.height() - 20));
  EXPECT_EQ(fiche.pos(), QPoint(0, 0));
  fiche.hide();
  TFicheBDD fixe;
  fixe.setObjectName("FicheFixe");
  fixe.SetRacineBaseRegistre("Software\\VELTA-ROMIS\\TestFicheEcran");
  fixe.setFixedSize(ecran.width() + 200, ecran.height() + 100);
  fixe.show();
  EXPECT_EQ(fixe.size(), QSize(ecran.width() + 200, ecran.height() + 100));
  fixe.hide();
}

// Entering the grid of a detail table posts its master's pending change; a dataset copier's tables load
// their rows completely.
TEST_F(FicheBDD, GrilleDetailEtCopieur) {
  TMemTable maitre;
  maitre.FieldDefs().Add("CODE", ftString, 10);
  maitre.Open();
  maitre.Append();
  maitre.FieldByName("CODE").SetAsString("A");
  TDataSource sourceMaitre;
  sourceMaitre.SetDataSet(&maitre);
  auto detail = KELBdd::CreerTable(Base, "ECRITURE", "", false, mcPartiel);
  detail->SetMasterSource(&sourceMaitre);
  TDataSource sourceDetail;
  sourceDetail.SetDataSet(detail.get());
  TFicheBDD fiche;
  auto* edit = new QLineEdit(&fiche);
  auto* grille = new TDBGrid(&fiche);
  grille->move(0, 40);
  grille->SetDataSource(&sourceDetail);
  fiche.CollecterControles();
  fiche.show();
  QApplication::setActiveWindow(&fiche);
  edit->setFocus();
  EXPECT_EQ(maitre.State(), dsInsert);
  grille->setFocus();
  EXPECT_EQ(maitre.State(), dsBrowse);
  EXPECT_EQ(maitre.RecordCount(), 1);
  // A master row it cannot post is told, and stays pending; nothing leaves the focus handling.
  edit->setFocus();
  maitre.Edit();
  maitre.BeforePost = [](TMemTable&) { throw Exception("Le champ 'CODE' doit avoir une valeur"); };
  EXPECT_NO_THROW(grille->setFocus());
  EXPECT_EQ(maitre.State(), dsEdit);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Le champ 'CODE' doit avoir une valeur"});
  maitre.BeforePost = nullptr;
  maitre.Cancel();
  // Ctrl+C copies the grid; a copy that fails is told once and ends there.
  Dialogue->Messages.clear();
  grille->setFocus();
  detail->Close();  // a dataset that cannot be read
  EXPECT_NO_THROW(QTest::keyClick(grille, Qt::Key_C, Qt::ControlModifier));
  // The application keeps the last key's modifiers: Ctrl is let go, so that no later test types with it held.
  QTest::keyRelease(grille, Qt::Key_Control);
  EXPECT_FALSE(fiche.CopierCollerEnCours());
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
  fiche.hide();

  TKELBatchMove copieur;
  copieur.SetSource(detail.get());
  auto destination = KELBdd::CreerTable(Base, "COMPTE", "", false, mcPartiel);
  copieur.SetDestination(destination.get());
  fiche.AjouterBatchMove(copieur);
  EXPECT_EQ(detail->ModeChargement(), mcComplet);
  EXPECT_EQ(destination->ModeChargement(), mcComplet);
  detail->SetMasterSource(nullptr);
}

// Ctrl+C in a data grid copies the whole grid also on a form that never collected its controls (the key the grid
// leaves reaches the form); with AutoriserCopierDBGrid false nothing is copied.
TEST_F(FicheBDD, CtrlCCopieLaGrilleSansCollecte) {
  TFicheBDD fiche;
  auto* grille = new TDBGrid(&fiche);
  grille->SetDataSource(&Source);
  fiche.AjouterTable(*Compte);
  fiche.show();
  ASSERT_TRUE(test::DonnerFocus(grille));
  grille->setCurrentIndex(grille->model()->index(0, 0));
  KELPressePapier::DefinirTexte("avant");
  QTest::keyClick(grille, Qt::Key_C, Qt::ControlModifier);
  QTest::keyRelease(grille, Qt::Key_Control);
  const std::string copie = KELPressePapier::Texte();
  EXPECT_NE(copie.find("411"), std::string::npos) << copie;
  EXPECT_NE(copie.find("Banque"), std::string::npos) << copie;
  // Nothing either in the desktop's clipboard, where Qt's own copy of the current cell would go.
  fiche.AutoriserCopierDBGrid = false;
  KELPressePapier::DefinirTexte("avant");
  QGuiApplication::clipboard()->setText("avant");
  QTest::keyClick(grille, Qt::Key_C, Qt::ControlModifier);
  QTest::keyRelease(grille, Qt::Key_Control);
  EXPECT_EQ(KELPressePapier::Texte(), "avant");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "avant");
}

// A right click on a control of Tag -3 shows its context help; on another control, nothing.
TEST_F(FicheBDD, AideContextuelleTagMoins3) {
  const auto fichier = std::filesystem::temp_directory_path() / ("kel_fiche_" + std::to_string(::getpid()) + ".ctx");
  std::ofstream(fichier, std::ios::binary) << "#FicheAide.EditNom\r\nAide du nom\r\n#FicheAide.EditAutre\r\nAutre\r\n";
  DefinirAidesProgramme(nullptr, std::make_unique<TAideContextuelle>(fichier.string()));
  TFicheBDD fiche;
  fiche.setObjectName("FicheAide");
  auto* edit = new QLineEdit(&fiche);
  edit->setObjectName("EditNom");
  edit->setProperty("Tag", -3);
  auto* autre = new QLineEdit(&fiche);
  autre->setObjectName("EditAutre");
  autre->move(0, 40);
  fiche.CollecterControles();
  fiche.show();
  auto aides = [] {
    int n = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (qobject_cast<TFormHintFenetre*>(t) && t->isVisible()) ++n;
    return n;
  };
  QContextMenuEvent surAutre(QContextMenuEvent::Mouse, QPoint(2, 2), autre->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(autre, &surAutre);
  EXPECT_EQ(aides(), 0);
  QContextMenuEvent surEdit(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(edit, &surEdit);
  EXPECT_EQ(aides(), 1);
  for (QWidget* t : QApplication::topLevelWidgets())
    if (qobject_cast<TFormHintFenetre*>(t)) t->close();
  fiche.hide();
  DefinirAidesProgramme(nullptr, nullptr);
  std::filesystem::remove(fichier);
}

TEST_F(FicheBDD, TouchePointEtFermeturesAuMasquage) {
  TFicheBDD fiche;
  auto* edit = new QLineEdit(&fiche);
  TMemTable ouverte, fermee;
  for (TMemTable* m : {&ouverte, &fermee}) {
    m->FieldDefs().Add("X", ftInteger);
    m->Open();
  }
  auto requete = KELBdd::CreerRequete(Base, "SELECT * FROM COMPTE");
  auto requeteGardee = KELBdd::CreerRequete(Base, "SELECT * FROM COMPTE");
  fiche.AjouterKbmMemTable(fermee);
  fiche.AjouterKbmMemTable(ouverte, -2);
  fiche.AjouterRequete(*requete);
  fiche.AjouterRequete(*requeteGardee, -2);
  fiche.AjouterTable(*Compte);
  fiche.AjouterTable(*Ecriture, -1);
  fiche.GererTouchePoint = true;
  fiche.CollecterControles();
  fiche.show();
  QApplication::setActiveWindow(&fiche);
  // Shown: every table but Tag -1 opened.
  EXPECT_TRUE(Compte->Active());
  EXPECT_FALSE(Ecriture->Active());
  edit->setFocus();
  QTest::keyClicks(edit, "12.5");
  EXPECT_EQ(edit->text().toStdString(), "12,5");

  Compte->Edit();
  Compte->FieldByName("CPT_LIB").SetAsString("Clients France");
  fiche.hide();
  // Hidden: the pending edit posted, queries and memory tables closed except Tag -2.
  EXPECT_EQ(Compte->State(), dsBrowse);
  EXPECT_EQ(LireBrut(Fichier, "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411'"), std::vector<std::string>{"Clients France"});
  EXPECT_FALSE(fermee.Active());
  EXPECT_TRUE(ouverte.Active());
  EXPECT_FALSE(requete->Active());
  EXPECT_TRUE(requeteGardee->Active());
}

// The decimal point is the form's, wherever the focus is on it: in a control the form never collected, and in
// one created after it was shown; another window keeps its point.
TEST(FicheBDDTouchePoint, SansCollecteLePointDevientVirgule) {
  TFicheBDD fiche;
  auto* edit = new QLineEdit(&fiche);
  new QVBoxLayout(&fiche);
  fiche.layout()->addWidget(edit);
  fiche.GererTouchePoint = true;
  fiche.show();
  QLineEdit autre;
  autre.show();
  ASSERT_TRUE(test::DonnerFocus(edit));
  QTest::keyClicks(edit, "12.5");
  EXPECT_EQ(edit->text().toStdString(), "12,5");
  auto* tardif = new QLineEdit(&fiche);
  fiche.layout()->addWidget(tardif);
  tardif->show();
  ASSERT_TRUE(test::DonnerFocus(tardif));
  QTest::keyClicks(tardif, "0.3");
  EXPECT_EQ(tardif->text().toStdString(), "0,3");
  ASSERT_TRUE(test::DonnerFocus(&autre));
  QTest::keyClicks(&autre, "1.5");
  EXPECT_EQ(autre.text().toStdString(), "1.5");
  fiche.GererTouchePoint = false;
  ASSERT_TRUE(test::DonnerFocus(edit));
  QTest::keyClicks(edit, ".");
  EXPECT_EQ(edit->text().toStdString(), "12,5.");
}

}  // namespace

namespace {

// The picture of a data form: a grid with its titles and indicator, field controls, a navigator and a
// password field, in the fixed look of the references.
TEST(FicheBDDImage, FicheDeDonnees) {
  TMemTable t;
  t.FieldDefs().Add("CODE", ftString, 10);
  t.FieldDefs().Add("LIB", ftString, 30);
  t.FieldDefs().Add("ACTIF", ftBoolean);
  t.Open();
  for (int i = 0; i < 6; ++i) {
    t.Append();
    t.FieldByName("CODE").SetAsString("41" + std::to_string(i));
    t.FieldByName("LIB").SetAsString("Compte n° " + std::to_string(i));
    t.FieldByName("ACTIF").SetAsBoolean(i % 2 == 0);
    t.Post();
  }
  t.First();
  TDataSource source;
  source.SetDataSet(&t);
  TFicheBDD fiche;
  fiche.setObjectName("FicheImage");
  fiche.setWindowTitle("Comptes");
  test::FixerApparence(fiche);
  auto* disposition = new QVBoxLayout(&fiche);
  auto* grille = new TDBGrid(&fiche);
  grille->Columns() = {{"CODE", "Code", true, 70}, {"LIB", "Libellé", true, 180}};
  grille->SetDataSource(&source);
  auto* edit = new TDBEdit(&fiche);
  edit->Lien.SetDataSource(&source);
  edit->Lien.SetDataField("LIB");
  auto* coche = new TDBCheckBox(&fiche);
  coche->setText("Actif");
  coche->Lien.SetDataSource(&source);
  coche->Lien.SetDataField("ACTIF");
  auto* navigateur = new TDBNavigator(&fiche);
  navigateur->SetDataSource(&source);
  auto* mdp = new TEditMDP(&fiche);
  mdp->SetValeur("secret");
  for (QWidget* w : std::vector<QWidget*>{grille, edit, coche, navigateur, mdp}) disposition->addWidget(w);
  fiche.CollecterControles();
  fiche.resize(320, 330);
  fiche.show();
  EXPECT_TRUE(test::ConformeALaReference(fiche, "fiche_donnees"));
}

}  // namespace
