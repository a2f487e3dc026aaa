/*
 * Exercises the report selection dialog TFormChoixEtats with no operator: which controls are
 * available, what a generation refuses, the output set handed back, and what is remembered in the
 * registry. Each test runs in a fixture that moves XDG_CONFIG_HOME to a temporary directory and
 * collects message texts in a list. The printer lister, message redirection, macro lines and
 * queued modal answers are shared by the whole process, so the fixture puts them back or clears
 * them around each test. Answers must be queued before ShowModal is called.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "data/tests/OutilsTest.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "reports/ui/U_FormChoixEtats.h"
#include "ui/KELModal.h"

using namespace kel;

namespace {

class ChoixEtats : public ::testing::Test {
protected:
  TRepertoireTemporaire Config;
  std::vector<std::string> Messages;
  // Copied while the fixture is built, before a test body can replace the static lister, so
  // TearDown can restore it.
  std::function<std::vector<std::string>()> ListerOrigine = TFormChoixEtats::ListerImprimantes;
  // The null test is needed because a std::string cannot be built from a null getenv result. An
  // unset and an empty variable both give "", and TearDown unsets the variable in both cases.
  std::string ConfigOrigine = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", Config.Chemin().c_str(), 1);
    // The lambda captures this, so TearDown must remove it before the fixture is destroyed.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    KELMacro::Liberer();
    KELModal::ViderReponses();
  }
  void TearDown() override {
    if (ConfigOrigine.empty()) ::unsetenv("XDG_CONFIG_HOME");
    else ::setenv("XDG_CONFIG_HOME", ConfigOrigine.c_str(), 1);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TFormChoixEtats::ListerImprimantes = ListerOrigine;
    KELMacro::Liberer();
    KELModal::ViderReponses();
  }
  static std::string Lire(const std::string& Cle, const std::string& Valeur) {
    return KELRegistre::Lire(HKEY_CURRENT_USER, Cle, Valeur);
  }
  // A new TRegistre is loaded at each call, so the answer follows what the dialog has stored by
  // then.
  static bool LireBool(const std::string& Cle, const std::string& Valeur) {
    TRegistre r;
    r.SetChemin(Cle);
    r.Charger();
    return r.Champ(Valeur, false).AsBoolean();
  }
};

}  // namespace

TEST_F(ChoixEtats, SansImprimanteLImpressionEstIndisponible) {
  // The lister is not replaced here: the test depends on the machine's real printers.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "une imprimante est installée sur ce poste";
  TFormChoixEtats d;
  d.RemplirCheckListBox({"Bilan"});
  d.Initialisation({});
  EXPECT_FALSE(d.CheckBoxImprimer->isEnabled());
  EXPECT_FALSE(d.ComboBoxListPrinters->isEnabled());
  ASSERT_EQ(d.ComboBoxListPrinters->count(), 1);
  EXPECT_EQ(d.ComboBoxListPrinters->itemText(0).toStdString(), "Aucune imprimante disponible");
  // isHidden, not isVisible: the form is never shown here, so isVisible would be false for each of
  // its controls.
  EXPECT_TRUE(d.XPBitBtnImprimantes->isHidden());
  EXPECT_FALSE(d.ContexteImprimante->isHidden());
  EXPECT_FALSE(d.EditNbCopies->isEnabled());
  // A single document: no list, no "select all", no pagination box, and nothing to tick.
  EXPECT_TRUE(d.PanelEtats->isHidden());
  d.CheckBoxMail->setChecked(true);
  EXPECT_TRUE(d.Generer());
  EXPECT_EQ(d.ChoixUtilImpression(), TChoixUtilImpression{cuiEMail});
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ChoixEtats, ImprimantesListeesEtListeDesEtats) {
  TFormChoixEtats::ListerImprimantes = [] { return std::vector<std::string>{"Bureau", "Compta"}; };
  TFormChoixEtats d;
  d.SetPaginer(true);
  d.RemplirCheckListBox({"Bilan", "Annexe", "Liasse"});
  d.SetCoche(0, true);
  d.SetCoche(1, true);
  d.SetCoche(2, true);
  d.Initialisation({cuiPDF});
  EXPECT_EQ(d.ChoixUtilImpression(), TChoixUtilImpression{cuiPDF});
  EXPECT_TRUE(d.CheckBoxImprimer->isEnabled());
  EXPECT_EQ(d.ComboBoxListPrinters->count(), 2);
  EXPECT_TRUE(d.ContexteImprimante->isHidden());
  EXPECT_FALSE(d.PanelEtats->isHidden());
  EXPECT_FALSE(d.CheckBoxPaginerSelection->isHidden());
  EXPECT_TRUE(d.CheckBoxSelTout->isChecked());
  EXPECT_EQ(d.CheckBoxSelTout->text().toStdString(), "Désélectionner tout");
  // click() acts as the user would: the box goes from ticked to unticked, and 3 selected documents
  // become 0.
  d.CheckBoxSelTout->click();
  EXPECT_EQ(d.NbSelectionnes(), 0);
  EXPECT_EQ(d.CheckBoxSelTout->text().toStdString(), "Sélectionner tout");
  d.CheckBoxImprimer->setChecked(true);
  EXPECT_FALSE(d.Generer());
  EXPECT_EQ(Messages, std::vector<std::string>{"Vous n'avez sélectionné aucun état !"});
  // Space ticks the current line and moves to the next one.
  d.CheckListBoxEtats->setCurrentRow(1);
  QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  // sendEvent delivers the key synchronously, so the row can be checked at once: the current line
  // goes from 1 to 2.
  QCoreApplication::sendEvent(d.CheckListBoxEtats, &espace);
  EXPECT_TRUE(d.Coche(1));
  EXPECT_EQ(d.CheckListBoxEtats->currentRow(), 2);
  // Document 1 is now ticked, so the selection check passes and the copy count is reached. The
  // refusal puts "1" back in the field, which is why the same call then succeeds.
  d.EditNbCopies->setText("");
  EXPECT_FALSE(d.Generer());
  EXPECT_EQ(Messages.back(), "Vous devez au moins indiquer une copie !");
  EXPECT_EQ(d.EditNbCopies->text().toStdString(), "1");
  EXPECT_TRUE(d.Generer());
  // The {cuiPDF} given to Initialisation is gone: Generer rebuilt the set from the boxes.
  EXPECT_EQ(d.ChoixUtilImpression(), TChoixUtilImpression{cuiImprimer});
}

TEST_F(ChoixEtats, NomDuDocumentEtCheminDuPDFSeSuivent) {
  TFormChoixEtats d;
  d.EditCheminNomPDF->setText("/srv/pdf/ancien.pdf");
  EXPECT_EQ(d.NomDocument(), "ancien");
  d.SetNomDocument("Comptes/Bilan 2024");
  // The folder stays and only the part after the last slash names the file, while NomDocument
  // keeps the full "Comptes/Bilan 2024".
  EXPECT_EQ(d.CheminNomDuPDF(), "/srv/pdf/Bilan 2024.pdf");
  EXPECT_EQ(d.NomDocument(), "Comptes/Bilan 2024");
  d.CheckBoxPdf->click();
  EXPECT_TRUE(d.EditCheminNomPDF->isEnabled());
  EXPECT_TRUE(d.CheckBoxOuvrirPDF->isEnabled());
  d.CheckBoxPdf->click();
  EXPECT_FALSE(d.EditCheminNomPDF->isEnabled());
}

TEST_F(ChoixEtats, ChoixMemorisesDansLeRegistre) {
  const std::string cle = "Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixEtats";
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Mail", "1");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Pdf", "1");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "CheminPDF", Config.Chemin() + "/");
  TFormChoixEtats d;
  d.SetCheminEtats(cle);
  d.SetNomDocument("Bilan");
  d.RemplirCheckListBox({"Bilan"});
  bool vu = false;
  KELModal::AjouterReponse(mrCancel);
  d.SurAfficher = [&](TFormChoixEtats& D) {
    vu = true;
    EXPECT_FALSE(D.CheckBoxMail->isChecked());  // remembered values come after the reset
  };
  d.ShowModal();
  // Without this check, a handler that never ran would let its inner expectation pass unnoticed.
  EXPECT_TRUE(vu);
  EXPECT_TRUE(d.CheckBoxMail->isChecked());
  EXPECT_TRUE(d.CheckBoxPdf->isChecked());
  EXPECT_TRUE(d.EditCheminNomPDF->isEnabled());
  EXPECT_EQ(d.CheminNomDuPDF(), Config.Chemin() + "/Bilan.pdf");
  // The document store box stays unticked while it is disabled; closing writes the controls back.
  EXPECT_FALSE(LireBool(cle, "Ged"));
  EXPECT_TRUE(LireBool(cle, "Mail"));
  // GedAuto was not written above: it comes from closing the dialog, even on Cancel.
  EXPECT_TRUE(LireBool(cle, "GedAuto"));
  EXPECT_EQ(Lire(cle, "CheminPDF"), Config.Chemin());

  // While a macro replays nothing is read nor written, and the PDF path is not checked.
  KELMacro::DefinirLignes({"ATTENDRE 1", "ATTENDRE 2"});
  KELModal::AjouterReponse(mrCancel);
  d.CheckBoxGed->setEnabled(true);
  d.ShowModal();
  EXPECT_FALSE(d.CheckBoxMail->isChecked());
  d.CheckBoxGed->setChecked(true);
  d.CheckBoxPdf->setChecked(true);
  d.EditCheminNomPDF->setText("");
  EXPECT_TRUE(d.Generer());
  EXPECT_EQ(d.ChoixUtilImpression(), (TChoixUtilImpression{cuiGEDAuto, cuiPDF}));
  // The Mail box is unticked, yet the stored value is still the earlier one.
  EXPECT_TRUE(LireBool(cle, "Mail"));
}
