// The task dialog offscreen over prepared values: what it shows in entry and bank mode, Annuler saving
// nothing, a saving that fails leaving the dialog open with what was typed.
#include <QTest>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "foundation/log/U_KELException.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/web/qt/F_NoteEcr.h"

namespace kel {
namespace {

// The fixture replaces the program's handler for unhandled exceptions with one that counts, so a
// test can tell that a refused saving was reported once and not swallowed. The first test only
// builds dialogs and reads their widgets. The other two hand their clicks and keys to QuandModal,
// then call ShowModal, which returns once the dialog is closed. The executor they install is
// global, so each one clears it at its end.
class TGestionnaireNote : public TCustomExceptionsNonGerees {
public:
  explicit TGestionnaireNote(int& Nombre) : FNombre(Nombre) {}
  void Interception(const TEmetteur*, const std::exception&) override { ++FNombre; }

private:
  int& FNombre;
};

class FenetreNoteEcr : public ::testing::Test {
protected:
  // The handler holds a reference to Erreurs, which is already initialised when this body runs.
  FenetreNoteEcr() { TCustomExceptionsNonGerees::DefinirInstance(std::make_unique<TGestionnaireNote>(Erreurs)); }
  // Removed here because the handler refers to Erreurs, which dies with the fixture.
  ~FenetreNoteEcr() override { TCustomExceptionsNonGerees::DefinirInstance(nullptr); }
  int Erreurs = 0;
};

TEST_F(FenetreNoteEcr, CeQueLaFenetreMontre) {
  TNoteEcr entree;
  entree.Caption = TNoteEcr::CaptionDefaut;
  entree.Sujet = "Plan comptable";
  entree.Note = "À revoir";
  entree.CorrectionVisible = true;
  entree.Correction = true;
  TFormNoteEcr f(entree);
  EXPECT_EQ(f.windowTitle().toStdString(), "Notes concernant l'écriture");
  EXPECT_EQ(f.ComboSujet->count(), 8);
  EXPECT_EQ(f.ComboSujet->currentText().toStdString(), "Plan comptable");
  EXPECT_EQ(f.MemoNote->toPlainText().toStdString(), "À revoir");
  EXPECT_FALSE(f.CheckCorrection->isHidden());
  EXPECT_TRUE(f.CheckCorrection->isChecked());
  EXPECT_TRUE(f.CheckEmail->isHidden());
  EXPECT_EQ(f.ComboSujet->lineEdit()->maxLength(), 64);

  TNoteEcr banque;
  banque.CodeKelBanque = 4;
  banque.Caption = "Demande d'information complémentaire";
  banque.EmailVisible = true;
  // Visible and active are separate settings: the box below is shown, but greyed and unticked.
  banque.EmailActif = false;
  TFormNoteEcr b(banque);
  EXPECT_TRUE(b.CheckCorrection->isHidden());
  EXPECT_FALSE(b.CheckEmail->isHidden());
  EXPECT_FALSE(b.CheckEmail->isEnabled());
  EXPECT_FALSE(b.CheckEmail->isChecked());
  test::SauverImage(b, "FormNoteEcr");
}

TEST_F(FenetreNoteEcr, AnnulerOuEchecDeLEnregistrement) {
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
  InstallerFenetreNoteEcr();
  // The saving fails: the dialog stays with the typed texts until Annuler.
  bool ouverteApresEchec = false;
  TNoteEcr note;
  note.SurValiderTache = [] { throw EConvertError("refus"); };
  // Registered before ShowModal, which does not return until the dialog closes. A failing ASSERT
  // in here leaves only the lambda, so the click on Annuler would not happen.
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormNoteEcr*>(w);
    ASSERT_NE(f, nullptr);
    f->MemoNote->setPlainText("texte saisi");
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
    // Read before the click on Annuler, while the dialog should still be open after the refusal.
    ouverteApresEchec = f->isVisible() && f->MemoNote->toPlainText() == "texte saisi";
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  TFormNoteEcr fenetre(note);
  EXPECT_EQ(fenetre.ShowModal(), mrCancel);
  EXPECT_TRUE(ouverteApresEchec);
  // The exception thrown by the saving reaches the handler exactly once, and Annuler adds none.
  EXPECT_EQ(Erreurs, 1);
  DefinirFenetreNoteEcr(nullptr);
  KELModal::DefinirExecuteur(nullptr);
}


TEST_F(FenetreNoteEcr, EntreeDansLeSujetValide) {
  // Enter typed in the subject's field is the default button's: the task is saved (here refused at once).
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
  int validations = 0;
  TNoteEcr note;
  note.SurValiderTache = [&] {
    // Counted before the throw, so a refused saving counts too.
    ++validations;
    throw EConvertError("refus");
  };
  std::string sujetSaisi;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormNoteEcr*>(w);
    ASSERT_NE(f, nullptr);
    f->ComboSujet->lineEdit()->setFocus();
    f->ComboSujet->lineEdit()->clear();
    QTest::keyClicks(f->ComboSujet->lineEdit(), "Autre sujet");
    QTest::keyClick(f->ComboSujet->lineEdit(), Qt::Key_Return);
    // The dialog writes into the caller's note before it calls the saving, so the typed subject is
    // there even though the saving raised.
    sujetSaisi = note.Sujet;
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  });
  TFormNoteEcr fenetre(note);
  EXPECT_EQ(fenetre.ShowModal(), mrCancel);
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(sujetSaisi, "Autre sujet");
  KELModal::DefinirExecuteur(nullptr);
}

}  // namespace
}  // namespace kel
