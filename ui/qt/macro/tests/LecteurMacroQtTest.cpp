// The macro player on real forms (offscreen): a section typed in lower case reaches the controls, the
// section of a form that never opened is skipped, the errors and a stop request end the macro at its last
// line, the data controls write their fields, the commands that start programs and registered classes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "data/engines/tests/SQLiteBaseTest.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELListes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELException.h"
#include "ui/LecteurMacro.h"
#include "ui/TQRTexte.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/Selection.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/FrameAuto.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/macro/LecteurMacroQt.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// Keeps what SAISIR hands to a frame, in order of arrival, to show that the value arrives whole as
// one string.
class CadreNote : public TFrameAuto {
public:
  using TFrameAuto::TFrameAuto;
  void Parametres(const std::string& Param) override { Recus.push_back(Param); }
  std::vector<std::string> Recus;
};

// A form as the designer makes them: controls named in creation order, one inside a panel.
class FicheEssai : public TFicheMacro {
public:
  // The object names are what the macro lines address. CheckOption sits inside a panel so that
  // finding it requires the search to go below the form's direct children.
  FicheEssai() {
    setObjectName("FormEssai");
    EditCode = new QLineEdit(this);
    EditCode->setObjectName("EditCode");
    EditCode->setText("AB");
    EditMontant = new TEditMonnaie(this);
    EditMontant->setObjectName("EditMontant");
    auto* panneau = new QFrame(this);
    panneau->setObjectName("PanelBas");
    CheckOption = new QCheckBox(panneau);
    CheckOption->setObjectName("CheckOption");
    ComboChoix = new QComboBox(this);
    ComboChoix->setObjectName("ComboChoix");
    ComboChoix->addItems({"Un", "Deux", "Trois"});
    // Qt does not emit activated when the index is changed by code, so an entry here comes from
    // the player's own emission.
    connect(ComboChoix, &QComboBox::activated, this, [this](int i) { ChoixCombo.push_back(i); });
    Pages = new QTabWidget(this);
    Pages->setObjectName("PageControl");
    Pages->addTab(new QWidget, "A");
    Pages->addTab(new QWidget, "B");
    Liste = new QListWidget(this);
    Liste->setObjectName("ListeCoches");
    for (const char* t : {"x", "y"}) {
      auto* e = new QListWidgetItem(t, Liste);
      e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
      e->setCheckState(Qt::Unchecked);
    }
    Cadre = new CadreNote(this);
    Cadre->setObjectName("CadreNote");
    MenuValider = new QAction("Valider", this);
    MenuValider->setObjectName("MenuValider");
    connect(MenuValider, &QAction::triggered, this, [this] { ++Validations; });
    BtnOk = new QPushButton("OK", this);
    BtnOk->setObjectName("BtnOk");
    // done() gives the form a result, which is what ends the section being played.
    connect(BtnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
  }
  QLineEdit* EditCode;
  TEditMonnaie* EditMontant;
  QCheckBox* CheckOption;
  QComboBox* ComboChoix;
  QTabWidget* Pages;
  QListWidget* Liste;
  CadreNote* Cadre;
  QAction* MenuValider;
  QPushButton* BtnOk;
  std::vector<int> ChoixCombo;
  int Validations = 0;
};

// The player creates the command from its class name and destroys it after use, so the count lives
// in a static variable and tests compare it before and after.
struct CommandeEssai : TExecuter {
  static int& Executions() {
    static int n = 0;
    return n;
  }
  void Executer() override { ++Executions(); }
};

// Gives each test its own temporary folder and puts recorders in place of the macro's waits and
// report printing, so no test really pauses or prints. The macro state, the hooks and TMPDIR
// belong to the whole process, and TearDown has to put them back.
class LecteurMacroQt : public testing::Test {
protected:
  void SetUp() override {
    const char* ancien = std::getenv("TMPDIR");
    // An unset TMPDIR and an empty one are different: the first has to be removed again
    // afterwards, the second set back to empty.
    FAvaitTmp = ancien != nullptr;
    FAncienTmp = ancien ? ancien : "";
    // temp_directory_path() reads TMPDIR, so the folder is created under the former one before the
    // variable is changed. mkdtemp writes the final name over the X's in this buffer, which is why
    // Dossier is taken from it afterwards.
    std::string modele = (fs::temp_directory_path() / "kel_macroqt_XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    Dossier = modele;
    setenv("TMPDIR", Dossier.c_str(), 1);
    KELMacro::Liberer();
    KELMacro::DefinirAttente([this](int ms) { Attentes.push_back(ms); });
    DefinirImpressionCompteRenduMacro([this](const TQRTexte& t) { Imprimes.push_back(t.Donnees); });
    InstallerLecteurMacroQt();
  }
  void TearDown() override {
    // The recorders capture the fixture, so they are withdrawn before it is destroyed.
    TFicheMacro::DefinirLecteurMacro(nullptr);
    DefinirImpressionCompteRenduMacro(nullptr);
    KELMacro::Liberer();
    KELMacro::DefinirAttente(nullptr);
    if (FAvaitTmp) setenv("TMPDIR", FAncienTmp.c_str(), 1);
    else unsetenv("TMPDIR");
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(Dossier, ec);
  }
  // Loads the macro text as a file would be.
  void Macro(const std::string& texte) {
    const fs::path f = Dossier / "macro.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete when it
    // is loaded.
    std::ofstream(f, std::ios::binary) << texte;
    ChargerMacro(f.string());
  }
  fs::path Dossier;
  // The milliseconds asked for at each wait, in order.
  std::vector<int> Attentes;
  // One entry for each printed report, holding its lines.
  std::vector<TStringList> Imprimes;
  std::string FAncienTmp;
  bool FAvaitTmp = false;
};

}  // namespace

// Goes through the kinds of control in one section. The edit starts at "AB", "+12" makes it "AB12"
// and the key Z adds its letter, in upper case since the line was converted. Ten control commands
// run before the click on BtnOk and are followed by a pause of 100; TIMER changes that to 20 for
// the last. DEBUT and TIMER themselves cause no pause.
TEST_F(LecteurMacroQt, SectionEnMinusculesJoueeSurLesControles) {
  Macro(
      "; saisie du formulaire\n"
      "#FormEssai\n"
      "debut Saisie du dossier Dupont\n"
      "editcode saisir +12\n"
      "EDITCODE TOUCHE z\n"
      "EditMontant SAISIR 1250,5\n"
      "CheckOption CLIQUER VRAI\n"
      "ComboChoix INDEX 2\n"
      "PageControl INDEX 1\n"
      "ListeCoches FOCALISER\n"
      "ListeCoches CLIQUER\n"
      "CadreNote SAISIR code=12;nom=x\n"
      "MenuValider CLIQUER\n"
      "timer 20\n"
      "BtnOk CLIQUER\n"
      "Fin Fin de la saisie\n"
      "#FormSuivante\n");
  FicheEssai fiche;
  fiche.show();
  fiche.ExecuterMacro(0);

  EXPECT_EQ(fiche.EditCode->text().toStdString(), "AB12Z");
  EXPECT_EQ(fiche.EditMontant->Montant(), StrToCurr("1250,5"));
  EXPECT_TRUE(fiche.CheckOption->isChecked());
  EXPECT_EQ(fiche.ComboChoix->currentIndex(), 2);
  EXPECT_EQ(fiche.ChoixCombo, std::vector<int>{2});
  EXPECT_EQ(fiche.Pages->currentIndex(), 1);
  EXPECT_EQ(fiche.Liste->currentRow(), 0);
  EXPECT_EQ(fiche.Liste->item(0)->checkState(), Qt::Checked);
  // Control lines reach the frame in upper case, parameter names and values alike.
  EXPECT_EQ(fiche.Cadre->Recus, std::vector<std::string>{"CODE=12;NOM=X"});
  EXPECT_EQ(fiche.Validations, 1);
  EXPECT_EQ(fiche.result(), mrOk);
  // One pause per control command, at the TIMER's value once it was read.
  EXPECT_EQ(Attentes, (std::vector<int>{100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 20}));
  // The section's closing FIN went into the report after the section; the next section waits.
  EXPECT_EQ(KELMacro::LignesCompteRendu(), (TStringList{"Saisie du dossier Dupont", "Fin de la saisie"}));
  EXPECT_EQ(KELMacro::LigneEnCours(), "#FORMSUIVANTE");
  EXPECT_TRUE(Imprimes.empty());
}

TEST_F(LecteurMacroQt, AutreFicheOuFicheDejaEnCoursNeJouentRien) {
  Macro("#FormAutre\nEditCode SAISIR X\n");
  FicheEssai fiche;
  fiche.ExecuterMacro(0);
  EXPECT_EQ(KELMacro::IndexLigne(), 0);
  EXPECT_EQ(fiche.EditCode->text().toStdString(), "AB");

  Macro("#FormEssai\nEditCode SAISIR X\n");
  fiche.Activation = true;
  fiche.ExecuterMacro(0);
  EXPECT_EQ(KELMacro::IndexLigne(), 0);
  fiche.Activation = false;
}

// The skipped section contains a nested DEBUT and FIN, so the skip has to pair them: stopping at
// the first FIN would let "FIN jamais" into the report. FormEssai then resumes its own lines, and
// its edit goes from "A" to "AB" with "+B".
TEST_F(LecteurMacroQt, SectionDUneFicheNonOuverteSautee) {
  Macro(
      "#FormEssai\n"
      "EditCode SAISIR A\n"
      "#FormJamais\n"
      "DEBUT jamais\n"
      "X SAISIR 1\n"
      "DEBUT imbriqué\n"
      "FIN imbriqué\n"
      "FIN jamais\n"
      "EditCode SAISIR +B\n"
      "FINCR Terminé\n");
  FicheEssai fiche;
  fiche.ExecuterMacro(0);
  EXPECT_EQ(fiche.EditCode->text().toStdString(), "AB");
  EXPECT_FALSE(KELMacro::MacroEnCours());
  // The text of FINCR arrives in upper case, while FIN keeps the case of its text, as "Fin de la
  // saisie" shows in the first test.
  EXPECT_EQ(KELMacro::LignesCompteRendu(), TStringList{"TERMINÉ"});
  ASSERT_EQ(Imprimes.size(), 1u);
}

// An error must skip the commands in between and still play the last line, so the edit keeps "AB"
// and each report holds the message followed by FINCR's text.
TEST_F(LecteurMacroQt, ErreursEtArretFinissentSurLaDerniereLigne) {
  struct Cas {
    std::string macro;
    // The message as the report holds it, without the quotes the player puts round the name.
    std::string message;
    // Pauses expected: none for a missing component or class, one for an unknown instruction,
    // because its component was found.
    size_t pauses;
  };
  const Cas cas[] = {
      {"#FormEssai\nInconnu SAISIR 1\nEditCode SAISIR NON\nFINCR Fin\n", "Macro->Composant INCONNU non trouvé !", 0},
      {"#FormEssai\nEditCode TAPER 1\nEditCode SAISIR NON\nFINCR Fin\n", "Macro->Instruction TAPER non connue !", 1},
      {"#FormEssai\nEXECUTER TAbsente;x\nEditCode SAISIR NON\nFINCR Fin\n", "Macro->Classe TABSENTE non enregistrée !", 0},
  };
  for (const Cas& c : cas) {
    // The recorders belong to the fixture and would otherwise add up from one case to the next.
    Attentes.clear();
    Imprimes.clear();
    Macro(c.macro);
    FicheEssai fiche;
    fiche.ExecuterMacro(0);
    EXPECT_EQ(fiche.EditCode->text().toStdString(), "AB") << c.message;
    EXPECT_EQ(Attentes.size(), c.pauses) << c.message;
    ASSERT_EQ(Imprimes.size(), 1u) << c.message;
    EXPECT_EQ(Imprimes[0], (TStringList{c.message, "FIN"}));
    EXPECT_FALSE(KELMacro::MacroEnCours());
  }

  // A stop written by the outside controller while a pause holds the macro.
  Imprimes.clear();
  Macro("#FormEssai\nEditCode SAISIR UN\nEditCode SAISIR DEUX\nFINCR Fin\n");
  const std::string controle = FichierControleMacro();
  std::ofstream(controle) << "PAUSE";
  // The wait hook plays the outside controller. The macro waits in steps of 500 while the file
  // says PAUSE; the second step writes LECTURE and playing resumes. The first SAISIR then runs,
  // and its pause of 100 writes STOP, which the loop reads before the second SAISIR. Hence two
  // turns and the text "UN".
  int tours = 0;
  KELMacro::DefinirAttente([&](int ms) {
    if (ms == 500 && ++tours == 2) std::ofstream(controle, std::ios::trunc) << "LECTURE";
    if (ms == 100) std::ofstream(controle, std::ios::trunc) << "STOP";
  });
  FicheEssai fiche;
  fiche.ExecuterMacro(0);
  EXPECT_EQ(tours, 2);
  EXPECT_EQ(fiche.EditCode->text().toStdString(), "UN");
  ASSERT_EQ(Imprimes.size(), 1u);
  EXPECT_EQ(Imprimes[0], (TStringList{"Traitement stoppé par l'utilisateur", "FIN"}));
  // The control file is gone once the macro has ended, so its last order cannot reach a later
  // macro.
  EXPECT_FALSE(fs::exists(controle));
}

// The TIMER line is consumed before its value is converted, so after the exception the macro
// stands on the following line instead of failing on the same one again. The form's activation
// mark is also cleared despite the exception.
TEST_F(LecteurMacroQt, TimerNonEntierLeveEtLaMacroResteSurLaLigneSuivante) {
  Macro("#FormEssai\nTIMER VITE\nEditCode SAISIR X\n");
  FicheEssai fiche;
  EXPECT_THROW(fiche.ExecuterMacro(0), EConvertError);
  EXPECT_EQ(KELMacro::LigneEnCours(), "EDITCODE SAISIR X");
  EXPECT_FALSE(fiche.Activation);
}

// A button group is no widget, yet as a child object of the form it is found by name like a
// control. Index 2 checks the third button, C. "DEUX" fails in the conversion, before the combo
// box is touched, which therefore stays on its first item.
TEST_F(LecteurMacroQt, IndexSurGroupeDeBoutonsEtValeurNonEntiere) {
  FicheEssai fiche;
  auto* groupe = new QButtonGroup(&fiche);
  groupe->setObjectName("RadioGroupMode");
  for (const char* t : {"A", "B", "C"}) groupe->addButton(new QRadioButton(t, &fiche));
  Macro("#FormEssai\nRadioGroupMode INDEX 2\nComboChoix INDEX deux\nEditCode SAISIR X\n");
  EXPECT_THROW(fiche.ExecuterMacro(0), EConvertError);
  EXPECT_TRUE(groupe->buttons()[2]->isChecked());
  EXPECT_EQ(fiche.ComboChoix->currentIndex(), 0);
  EXPECT_EQ(KELMacro::LigneEnCours(), "EDITCODE SAISIR X");
}

TEST_F(LecteurMacroQt, ClasseEnregistreeExecutee) {
  // The registry outlives the test, so a repeated run in the same process must not register the
  // class again. The macro asks for the name in upper case, so the lookup has to ignore case.
  if (!TExecuter::EstEnregistree("TCommandeMacroEssai")) TExecuter::Enregistrer<CommandeEssai>("TCommandeMacroEssai");
  const int avant = CommandeEssai::Executions();
  Macro("#FormEssai\nexecuter TCommandeMacroEssai;param\nFIN\n");
  FicheEssai fiche;
  fiche.ExecuterMacro(0);
  EXPECT_EQ(CommandeEssai::Executions(), avant + 1);
  // A FIN without text adds no line to the report.
  EXPECT_TRUE(KELMacro::LignesCompteRendu().empty());
}

TEST_F(LecteurMacroQt, LanceprgDemarreLeProgrammeSansShellMalgreLesMajuscules) {
  // The line is upper-cased: the program is found without regard to case, its arguments reach it as they
  // are, none read by a shell.
  const fs::path programme = Dossier / "Lance.sh";
  // The script prints each argument followed by "|", which makes the way the line was split
  // visible.
  const fs::path sortie = Dossier / "sortie.txt";
  // The program runs on its own: it writes beside the file and renames it, so the file is whole once it is there.
  std::ofstream(programme) << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << sortie.string() << ".part' && mv '"
                           << sortie.string() << ".part' '" << sortie.string() << "'\n";
  fs::permissions(programme, fs::perms::owner_all);
  Macro("#FormEssai\nlanceprg " + programme.string() + " ; premier \"a b\" $(touch x)\nFIN\n");
  FicheEssai fiche;
  fiche.ExecuterMacro(0);
  // 600 tries of 50 ms make the 30 s named in the message below.
  for (int i = 0; i < 600 && !fs::exists(sortie); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(sortie)) << "le programme n'a rien écrit en 30 s";
  std::ifstream f(sortie);
  std::string lu((std::istreambuf_iterator<char>(f)), {});
  // The quotes keep "A B" as one argument, while $(touch x) is split at its space into two plain
  // arguments instead of being run.
  EXPECT_EQ(lu, "PREMIER|A B|$(TOUCH|X)|");
}

TEST_F(LecteurMacroQt, ControlesDeDonnees) {
  TMemTable t;
  t.FieldDefs().Add("CODE", ftString, 10);
  t.FieldDefs().Add("LIB", ftString, 30);
  t.FieldDefs().Add("ACTIF", ftBoolean);
  t.Open();
  t.Append();
  t.FieldByName("CODE").SetAsString("C1");
  t.FieldByName("LIB").SetAsString("Ancien");
  t.FieldByName("ACTIF").SetAsBoolean(false);
  // The record is posted first, so the edit state checked later can only come from the macro's
  // commands.
  t.Post();
  TDataSource source;
  source.SetDataSet(&t);

  // Declared after the table and the source, the form is destroyed before them, and so are its
  // controls bound to them.
  FicheEssai fiche;
  auto* caseLiee = new TDBCheckBox(&fiche);
  caseLiee->setObjectName("DBCheckActif");
  caseLiee->Lien.SetDataField("ACTIF");
  caseLiee->Lien.SetDataSource(&source);
  auto* combo = new TDBComboBox(&fiche);
  combo->setObjectName("DBComboCode");
  combo->Lien.SetDataField("CODE");
  combo->Lien.SetDataSource(&source);
  auto* grille = new TDBGrid(&fiche);
  grille->setObjectName("GrilleLignes");
  grille->Columns() = {{"CODE", "Code", true, 60}, {"LIB", "Libellé", true, 0}};
  grille->SetDataSource(&source);
  grille->setCurrentIndex(grille->model()->index(0, 0));

  // The first command puts the record in edit state and the next two find it there. In the grid
  // line, 1 is the column index, here LIB, and what follows is the text.
  Macro("#FormEssai\nDBCheckActif CLIQUER VRAI\nDBComboCode SAISIR C2\nGrilleLignes SAISIR 1 Nouveau libellé\nFIN\n");
  fiche.ExecuterMacro(0);
  // The player leaves the record unposted, which lets Cancel() below bring back "C1" and "Ancien".
  EXPECT_EQ(t.State(), dsEdit);
  EXPECT_TRUE(t.FieldByName("ACTIF").AsBoolean());
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C2");
  EXPECT_EQ(grille->currentIndex().column(), 1);
  EXPECT_EQ(t.FieldByName("LIB").AsString(), "NOUVEAU LIBELLÉ");
  t.Cancel();

  // INDEX on the data radio group writes the value as text into its field.
  auto* groupeLie = new TDBRadioGroup(&fiche);
  groupeLie->setObjectName("DBRadioCode");
  groupeLie->SetItems({"Un", "Deux"}, {"C1", "C2"});
  groupeLie->Lien.SetDataField("CODE");
  groupeLie->Lien.SetDataSource(&source);
  Macro("#FormEssai\nDBRadioCode INDEX C1\n");
  fiche.ExecuterMacro(0);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C1");
  // After Cancel() the field already held "C1", so the edit state is what shows that INDEX wrote
  // to it.
  EXPECT_EQ(t.State(), dsEdit);
  t.Cancel();

  // SAISIR on a data edit writes its field, the "+" form appending to what it shows, as the operator's typing
  // would once posted; the record posted afterwards holds it.
  auto* editLie = new TDBEdit(&fiche);
  editLie->setObjectName("DBEditLib");
  editLie->Lien.SetDataField("LIB");
  editLie->Lien.SetDataSource(&source);
  // The second value begins with a space after the "+", and that space is kept: "LIBELLE" followed
  // by " SAISI".
  Macro("#FormEssai\nDBEditLib SAISIR LIBELLE\nDBEditLib SAISIR + SAISI\n");
  fiche.ExecuterMacro(0);
  EXPECT_EQ(t.State(), dsEdit);
  EXPECT_EQ(editLie->text().toStdString(), "LIBELLE SAISI");
  t.Post();
  EXPECT_EQ(t.FieldByName("LIB").AsString(), "LIBELLE SAISI");

  // Without a data source the data controls do nothing and the macro goes on.
  caseLiee->Lien.SetDataSource(nullptr);
  Macro("#FormEssai\nDBCheckActif CLIQUER VRAI\nEditCode SAISIR SUITE\n");
  fiche.ExecuterMacro(0);
  // Without a source the check box has no dataset to edit, so the table stays in browse state.
  EXPECT_EQ(t.State(), dsBrowse);
  EXPECT_EQ(fiche.EditCode->text().toStdString(), "SUITE");
}

// The handler listens to toggled, which an ordinary setChecked would emit. The count stays at 0
// through both silent changes and reaches 1 with the click, which shows that the signals work
// again afterwards.
TEST(KELCheckBox, CocherSansEvenementGardeLeGestionnaire) {
  QCheckBox box;
  int clics = 0;
  QObject::connect(&box, &QCheckBox::toggled, [&] { ++clics; });
  KELCheckBox::CocherSansEvenement(&box, true);
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(clics, 0);
  KELCheckBox::CocherSansEvenement(&box, false);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(clics, 0);
  box.click();
  EXPECT_EQ(clics, 1);
}

TEST_F(LecteurMacroQt, FicheModaleJoueSaSectionAActivationEtSeFermeAvecLeResultat) {
  Macro("#FormEssai\nEditCode SAISIR MODALE\nBtnOk CLIQUER\nFIN fermée\n");
  FicheEssai fiche;
  fiche.ApresCreation();
  // Should the activation never come, the form is closed with another result after a while.
  QTimer::singleShot(10000, &fiche, [&fiche] { fiche.done(mrAbort); });
  // exec() runs the event loop in which the form is activated and plays its section. The click on
  // BtnOk gives mrOk, which exec() returns; mrAbort would mean that the delayed closing above came
  // first. The FIN line after the click is still taken into the report.
  EXPECT_EQ(fiche.exec(), mrOk);
  EXPECT_EQ(fiche.EditCode->text().toStdString(), "MODALE");
  EXPECT_FALSE(KELMacro::MacroEnCours());
  EXPECT_EQ(KELMacro::LignesCompteRendu(), TStringList{"fermée"});
}

// A key the macro sends goes to its control: ENTRER on an edit does not press the window's default button, which
// keeps its role for the operator; the form still sees the key the edit
// left (the button's too), and a focused button sent ENTRER is not clicked.
TEST_F(LecteurMacroQt, ToucheEntrerNAppuiePasSurLeBoutonParDefaut) {
  // Counts the Return keys that reach the form because the control they were sent to left them
  // unhandled.
  struct FicheEntree : FicheEssai {
    int Entrees = 0;
    void keyPressEvent(QKeyEvent* e) override {
      if (e->key() == Qt::Key_Return) ++Entrees;
      FicheEssai::keyPressEvent(e);
    }
  };
  // Both Return keys go to controls of a window whose default button is BtnOk. Setting its default
  // role aside keeps the result at mrNone and lets the next line write "FINI".
  Macro("#FormEssai\nEditCode TOUCHE ENTRER\nBtnOk TOUCHE ENTRER\nEditCode SAISIR FINI\nFIN x\n");
  FicheEntree fiche;
  fiche.BtnOk->setDefault(true);
  fiche.show();
  fiche.ExecuterMacro(0);
  EXPECT_EQ(fiche.result(), mrNone);
  EXPECT_TRUE(fiche.isVisible());
  EXPECT_EQ(fiche.Entrees, 2);
  EXPECT_EQ(fiche.EditCode->text().toStdString(), "FINI");
  EXPECT_FALSE(KELMacro::MacroEnCours());
  // The operator's Enter still presses it.
  EXPECT_TRUE(fiche.BtnOk->isDefault());
  // This key does not come from the player, so the default button answers it and the form gets
  // mrOk.
  QTest::keyClick(fiche.EditCode, Qt::Key_Return);
  EXPECT_EQ(fiche.result(), mrOk);
}

// The choosers are driven by the names of their controls: the record chooser's search and OK, the
// multi-record selection's select-all and OK.
TEST_F(LecteurMacroQt, ChoixParLesNomsDeLeursControles) {
  // The choosers open their windows through a modal executor installed for the whole process, so
  // the test withdraws it at the end.
  InstallerExecuteurModalQt();
  TMemTable t;
  t.FieldDefs().Add("CPT_CODE", ftString, 10);
  t.FieldDefs().Add("CPT_LIB", ftString, 40);
  t.Open();
  for (const char* l : {"401000|Fournisseurs", "411000|Clients", "512000|Banque"}) {
    const std::string s = l;
    t.Append();
    t.FieldByName("CPT_CODE").SetAsString(s.substr(0, s.find('|')));
    t.FieldByName("CPT_LIB").SetAsString(s.substr(s.find('|') + 1));
    t.Post();
  }
  t.First();
  TDataSource source;
  source.SetDataSet(&t);
  Macro("#FormChoixEnreg\nEditIdent SAISIR 41\nBitBtnOK CLIQUER\n"
        "#FormSelectionMultiEnreg\nXPBitBtnSelect CLIQUER\nXPBitBtnOk CLIQUER\nFIN choisis\n");
  // Should a control not be found, the window is closed by Cancel after a while.
  auto garde = [] {
    QTimer::singleShot(5000, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(2);
    });
  };
  TChoixEnreg choix;
  choix.DataSource = &source;
  garde();
  // Typing 41 in the search finds 411000, and OK keeps that record. The result ends this section,
  // leaving the macro on the "#" line of the next window.
  EXPECT_TRUE(choix.Executer());
  EXPECT_EQ(t.FieldByName("CPT_CODE").AsString(), "411000");
  TSelectionMultiEnreg selection;
  selection.DataSource = &source;
  garde();
  EXPECT_TRUE(selection.Executer());
  // The codes come in table order, each followed by a semicolon, the last one included.
  EXPECT_EQ(selection.Coche(), "401000;411000;512000;");
  EXPECT_FALSE(KELMacro::MacroEnCours());
  EXPECT_EQ(KELMacro::LignesCompteRendu(), TStringList{"choisis"});
  KELModal::DefinirExecuteur(nullptr);
}

// The child process does nothing but wait for a signal, so its death by one shows that the player
// sent it. This happens when the second SAISIR, the macro's last line, is consumed; that line is
// still executed, as the final "Y" shows.
TEST_F(LecteurMacroQt, DerniereLigneTermineLeProcessusDonne) {
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    for (;;) pause();
  }
  Macro("#FormEssai\nEditCode SAISIR X\nEditCode SAISIR Y\n");
  FicheEssai fiche;
  fiche.ExecuterMacro(static_cast<uint32_t>(enfant));
  int statut = 0;
  // Waiting for the child also removes its process entry, and the status tells an end by signal
  // from an ordinary exit.
  ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
  EXPECT_TRUE(WIFSIGNALED(statut));
  EXPECT_EQ(fiche.EditCode->text().toStdString(), "Y");
}

namespace {
// Plays macros against a SQLite test base. The waits are replaced by an empty function so that no
// pause slows the test.
class LecteurMacroSQL : public TBaseSQLiteTest {
protected:
  void SetUp() override {
    KELMacro::Liberer();
    KELMacro::DefinirAttente([](int) {});
    InstallerLecteurMacroQt();
  }
  void TearDown() override {
    TFicheMacro::DefinirLecteurMacro(nullptr);
    KELMacro::Liberer();
    KELMacro::DefinirAttente(nullptr);
  }
};
}  // namespace

TEST_F(LecteurMacroSQL, InstructionSQLSurLAliasEnMajuscules) {
  CreerTables();
  const std::string fichier = Repertoire.Chemin() + "/macro.txt";
  // COMPTA is the alias and the remainder the statement. The whole line is put in upper case,
  // quoted values included, so 'fournisseurs' is stored as FOURNISSEURS.
  std::ofstream(fichier) << "#FormEssai\nsql COMPTA insert into COMPTE (CPT_CODE, CPT_LIB) values ('401', 'fournisseurs')\nFIN\n";
  ChargerMacro(fichier);
  FicheEssai fiche;
  fiche.ExecuterMacro(0);
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '401'"), std::vector<std::string>{"FOURNISSEURS"});
  EXPECT_FALSE(KELMacro::MacroEnCours());
}
