// The output-choice dialog offscreen: its refusals, the set it hands back, what it remembers per report
// family, and its behaviour without a printer and while a UI macro plays.
#include "reports/ui/U_FormChoixImpression.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/tests/EnvironnementTest.h"
#include "reports/ui/U_FormChoixEtats.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Takes the place of the message dialog: it keeps each text and returns Reponse at once. The
// default mrYes lets confirmations through, so a test sets mrNo to see a refusal.
class DialogueEnregistreur : public IDialogueStandard {
public:
  std::vector<std::string> Messages;
  int Reponse = mrYes;
  int Executer(const std::string& m, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(m);
    return Reponse;
  }
};

// Form is a member, so it is built before SetUp changes the environment; Preparer, called last in
// SetUp, is what fills it for the test. FEnvironnement is declared before Form, hence built
// earlier and destroyed later.
class ChoixImpression : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps two simultaneous runs apart; remove_all clears a tree left by a run
    // that ended before its TearDown.
    FRacine = fs::temp_directory_path() / ("kel_choiximp_" + std::to_string(::getpid()));
    fs::remove_all(FRacine);
    fs::create_directories(FRacine / "config");
    fs::create_directories(FRacine / "home" / "Desktop");
    fs::create_directories(FRacine / "pdf");
    ::setenv("XDG_CONFIG_HOME", (FRacine / "config").c_str(), 1);
    ::setenv("HOME", (FRacine / "home").c_str(), 1);
    KelMessageDlg::DefinirDialogue(FDialogue);
    // The key and the document name must be set before Preparer, which uses them to propose the
    // PDF path and the remembered boxes. A test that changes the name calls Preparer again.
    Form.SetCheminEtats(Cle);
    Form.SetNomDocument("Grand livre");
    Form.Preparer();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELMacro::Liberer();
    fs::remove_all(FRacine);
  }
  // Looks a control up by its Qt object name and type; findChild returns null unless both match,
  // so the names given here must follow the form's.
  template <typename T> T* W(const char* Nom) { return Form.findChild<T*>(Nom); }
  // setChecked emits toggled but not clicked, and it also works on a disabled box.
  void Cocher(const char* Nom, bool Valeur = true) { W<QCheckBox>(Nom)->setChecked(Valeur); }

  static constexpr const char* Cle = "Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixImpression";
  TEnvironnementGarde FEnvironnement{"XDG_CONFIG_HOME", "HOME"};
  fs::path FRacine;
  std::shared_ptr<DialogueEnregistreur> FDialogue = std::make_shared<DialogueEnregistreur>();
  TFormChoixImpression Form;
};

TEST_F(ChoixImpression, AucuneImprimanteSurCettemachine) {
  auto* liste = W<QComboBox>("ComboBoxImprimante");
  ASSERT_EQ(liste->count(), 1);
  // The single row is a notice, not a printer, which is why the list is disabled although it is
  // not empty.
  EXPECT_EQ(liste->itemText(0).toStdString(), "Aucune imprimante disponible");
  EXPECT_FALSE(liste->isEnabled());
  EXPECT_FALSE(W<QCheckBox>("CheckBoxImprimer")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("BtnConfiguration")->isHidden());
  EXPECT_FALSE(W<QLabel>("ImageImprimante")->isHidden());
  // No signing tool installed: no sealing.
  EXPECT_FALSE(W<QCheckBox>("CheckBoxCertifier")->isEnabled());
}

TEST_F(ChoixImpression, RefusEtConfirmations) {
  W<QLineEdit>("EditMotDePasse")->setText("secret");
  EXPECT_FALSE(Form.Generer());  // the password alone is no choice
  // Print and seal without filing, mail or PDF: the seal has nothing it can apply to, so this is
  // the second refusal.
  Cocher("CheckBoxImprimer");
  Cocher("CheckBoxCertifier");
  EXPECT_FALSE(Form.Generer());
  // Mail satisfies the seal, which leaves the print confirmation: No refuses the generation, Yes
  // accepts it.
  Cocher("CheckBoxMail");
  FDialogue->Reponse = mrNo;
  EXPECT_FALSE(Form.Generer());
  FDialogue->Reponse = mrYes;
  EXPECT_TRUE(Form.Generer());
  // One message per call to Generer, four in all; the confirmation appears twice because it is
  // asked again at each attempt.
  EXPECT_EQ(FDialogue->Messages,
            (std::vector<std::string>{
                "Vous devez au moins sélectionner un choix !",
                "L'option \"Certifier/Signer\" est compatible avec les sélections \"Classer dans la GED - Envoyer par "
                "e-mail - Enregister au format PDF\" !",
                "Attention ! Votre sélection inclut l'option \"Imprimer\", êtes-vous sûr de vouloir continuer ?",
                "Attention ! Votre sélection inclut l'option \"Imprimer\", êtes-vous sûr de vouloir continuer ?"}));
  // The seal and the password are not members of the set; they are read through their own
  // accessors.
  EXPECT_EQ(Form.ChoixUtilImpression(), (TChoixUtilImpression{cuiImprimer, cuiEMail}));
  EXPECT_EQ(Form.MotDePasse(), "secret");
  EXPECT_TRUE(Form.Certifier());

  Form.Annuler();
  // Cancelling gives a set holding cuiAucun, not an empty set.
  EXPECT_EQ(Form.ChoixUtilImpression(), (TChoixUtilImpression{cuiAucun}));
}

TEST_F(ChoixImpression, GEDToujoursAvecAutreDossier) {
  Form.ActiverGED(true);
  Cocher("CheckBoxGED");
  ASSERT_TRUE(Form.Generer());
  EXPECT_EQ(Form.ChoixUtilImpression(), (TChoixUtilImpression{cuiGEDAuto, cuiGEDAutreDossier}));
  // The radio button swaps cuiGEDAuto for cuiGEDManuelle; cuiGEDAutreDossier accompanies both.
  W<QRadioButton>("RadioButtonManuel")->setChecked(true);
  ASSERT_TRUE(Form.Generer());
  EXPECT_EQ(Form.ChoixUtilImpression(), (TChoixUtilImpression{cuiGEDManuelle, cuiGEDAutreDossier}));
}

TEST_F(ChoixImpression, CheminDuPDFVerifieEtMemorise) {
  // The desktop is proposed at first, the name without its forbidden characters.
  Form.SetNomDocument("Bilan: 2024/2025");
  Form.Preparer();
  // The colon and the slash are dropped, so "2024/2025" becomes "20242025" rather than a
  // subfolder.
  EXPECT_EQ(Form.CheminNomDuPDF(), (FRacine / "home" / "Desktop" / "Bilan 20242025.pdf").string());
  Cocher("CheckBoxPDF");
  auto* chemin = W<QLineEdit>("EditChemin");
  struct Cas {
    std::string Chemin, Message;
  } cas[] = {{"sans-dossier.pdf", "Vous devez renseigner le chemin d'enregistrement du fichier PDF !"},
             {(FRacine / "absent" / "x.pdf").string(), "Le chemin d'enregistrement du fichier PDF n'existe pas !"},
             {(FRacine / "pdf").string() + "/", "Vous devez renseigner le nom du fichier PDF !"}};
  // Each path fails one check: no folder, a folder that does not exist, no file name. The list is
  // cleared at each turn, so exactly one message per refusal is verified.
  for (const Cas& c : cas) {
    chemin->setText(QString::fromStdString(c.Chemin));
    FDialogue->Messages.clear();
    EXPECT_FALSE(Form.Generer()) << c.Chemin;
    EXPECT_EQ(FDialogue->Messages, std::vector<std::string>{c.Message});
  }
  chemin->setText(QString::fromStdString((FRacine / "pdf").string() + "/Etat:1.pdf"));
  Cocher("CheckBoxOuvrirPDF");
  ASSERT_TRUE(Form.Generer());
  EXPECT_EQ(Form.ChoixUtilImpression(), (TChoixUtilImpression{cuiPDF}));
  // A forbidden character in the file name is removed, not refused: "Etat:1.pdf" is accepted as
  // "Etat1.pdf".
  EXPECT_EQ(Form.CheminNomDuPDF(), (FRacine / "pdf" / "Etat1.pdf").string());

  // Remembered for the family: the next opening proposes that folder and the boxes.
  TFormChoixImpression autre;
  autre.SetCheminEtats(Cle);
  autre.SetNomDocument("Balance");
  autre.Preparer();
  EXPECT_TRUE(autre.findChild<QCheckBox*>("CheckBoxPDF")->isChecked());
  EXPECT_TRUE(autre.OuvrirPDF());
  // Only the folder is remembered: the file name comes from this form's own document, not from
  // "Etat1".
  EXPECT_EQ(autre.CheminNomDuPDF(), (FRacine / "pdf" / "Balance.pdf").string());

  // A generation without PDF: the desktop again next time.
  autre.findChild<QCheckBox*>("CheckBoxPDF")->setChecked(false);
  // With PDF unticked another output is needed, otherwise Generer would refuse for lack of a
  // choice.
  autre.findChild<QCheckBox*>("CheckBoxMail")->setChecked(true);
  ASSERT_TRUE(autre.Generer());
  Form.Preparer();
  EXPECT_EQ(Form.CheminNomDuPDF(), (FRacine / "home" / "Desktop" / "Bilan 20242025.pdf").string());
  EXPECT_TRUE(W<QCheckBox>("CheckBoxMail")->isChecked());
}

// The selection dialog and this one may remember their PDF folder under one key: each writes it in the one
// form (no trailing separator) and each proposes the other's folder.
TEST_F(ChoixImpression, DossierPDFPartageAvecLeDialogueDeSelection) {
  const std::string dossier = (FRacine / "pdf").string();
  // Reads the stored text itself, since a trailing separator would not show in the proposed path.
  const auto lireDossier = [] { return KELRegistre::Lire(HKEY_CURRENT_USER, Cle, "CheminPDF"); };
  Cocher("CheckBoxPDF");
  W<QLineEdit>("EditChemin")->setText(QString::fromStdString(dossier + "/Etat.pdf"));
  ASSERT_TRUE(Form.Generer());
  EXPECT_EQ(lireDossier(), dossier);

  TFormChoixEtats selection;
  selection.SetCheminEtats(Cle);
  selection.SetNomDocument("Bilan");
  selection.RemplirCheckListBox({"Bilan"});
  KELModal::AjouterReponse(mrCancel);
  selection.ShowModal();
  EXPECT_EQ(selection.CheminNomDuPDF(), dossier + "/Bilan.pdf");
  // Closing the selection dialog writes the folder back even on Cancel, so its format is checked
  // again.
  EXPECT_EQ(lireDossier(), dossier);

  // A value stored with its trailing separator by an earlier version reads the same in both.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, Cle, "CheminPDF", dossier + "/");
  Form.Preparer();
  EXPECT_EQ(Form.CheminNomDuPDF(), dossier + "/Grand livre.pdf");
  KELModal::AjouterReponse(mrCancel);
  selection.ShowModal();
  EXPECT_EQ(selection.CheminNomDuPDF(), dossier + "/Bilan.pdf");
  // The separator put in above is gone once the selection dialog has closed.
  EXPECT_EQ(lireDossier(), dossier);
}

TEST_F(ChoixImpression, NomEtCheminSeSuivent) {
  auto* nom = W<QLineEdit>("EditNomDocument");
  auto* chemin = W<QLineEdit>("EditChemin");
  chemin->setText(QString::fromStdString((FRacine / "pdf" / "a.pdf").string()));
  nom->setText("Relevé?");
  // In Qt setText does not emit textEdited, which is reserved for user edits, so the test emits it
  // to set off the update. The folder is kept and "Relevé?" loses its question mark.
  emit nom->textEdited(nom->text());
  EXPECT_EQ(chemin->text().toStdString(), (FRacine / "pdf" / "Relevé.pdf").string());
  chemin->setText(QString::fromStdString((FRacine / "pdf" / "Journal.pdf").string()));
  emit chemin->textEdited(chemin->text());
  EXPECT_EQ(nom->text().toStdString(), "Journal");
}

TEST_F(ChoixImpression, PendantUneMacroNiRegistreNiVerificationDuChemin) {
  KELMacro::DefinirLignes({"IMPRIMERPDF x", "FIN"});
  // SetUp prepared the form before the macro existed, so it is prepared again with the macro
  // loaded.
  Form.Preparer();
  Cocher("CheckBoxPDF");
  W<QLineEdit>("EditChemin")->setText("/nulle/part/x.pdf");
  // The folder does not exist; outside a macro this path would be refused.
  ASSERT_TRUE(Form.Generer());
  EXPECT_EQ(Form.ChoixUtilImpression(), (TChoixUtilImpression{cuiPDF}));
  std::vector<TValeurRegistre> valeurs;
  TStockRegistre::LireCle(HKEY_CURRENT_USER, Cle, valeurs);
  // An empty key shows that neither Preparer nor the accepted generation stored anything.
  EXPECT_TRUE(valeurs.empty());
}

}  // namespace
}  // namespace kel
