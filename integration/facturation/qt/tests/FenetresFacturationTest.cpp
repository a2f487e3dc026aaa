// The invoicing import windows offscreen on a real dossier (firm "1", dossier "D1", exercise 2024): the
// procedure button and its fresh viewer at each click, the import window's "&Ok" integrating an export
// and closing, its settings kept, and the preview's tabs, piece count and answers.
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormErreurs.h"
#include "integration/facturation/qt/F_ImportLUMO.h"
#include "integration/facturation/qt/F_Procedure.h"
#include "integration/facturation/qt/F_VisuEcrImportQuibClient.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The windows run modally for real, and the question boxes answer with the queued answers, then Yes.
class TDialogueOui : public IDialogueStandard {
public:
  // Every message is recorded, plain notices included, so Questions counts both. A box with only
  // OK gets mrOk; the others get Reponse, which stays in force until the test changes it.
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Questions.push_back(Message);
    return Boutons == mbOKSeul ? mrOk : Reponse;
  }
  std::vector<std::string> Questions;
  int Reponse = mrYes;
};

// Runs the windows through the real Qt modal loop on an open dossier. Since that loop blocks, a
// test registers what to do with QuandModal before the call that opens the window.
class FenetresFacturation : public TDossierOuvertTest {
protected:
  static std::string LireFichierTexte(const std::string& Fichier) { return Lire(Fichier); }
  FenetresFacturation() {
    InstallerExecuteurModalQt();
    // Without a redirection, the messages go to the dialogue installed just below, where the tests
    // read them.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Dialogue = std::make_shared<TDialogueOui>();
    KelMessageDlg::DefinirDialogue(Dialogue);
    // The export lines of these tests name this journal.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('VT', 'Ventes', 2, 'B')");
  }
  ~FenetresFacturation() override { test::RetirerFenetresQt(); }

  // Builds one fixed-width export line. Each replace swaps as many characters as it writes, so the
  // later fields keep their places. Offsets here start at 0: the account at 13, the direction at
  // 23, the 15-digit amount in hundredths at 24 (10000 is 100,00), the date as yyyymmdd at 90 and
  // the piece at 108.
  static std::string Ligne(const std::string& Jal, const std::string& Compte, char DC, const std::string& Date,
                           const std::string& Piece) {
    std::string l(200, ' ');
    l.replace(0, Jal.size(), Jal);
    l.replace(13, Compte.size(), Compte);
    l[23] = DC;
    l.replace(24, 15, "000000000010000");
    l.replace(40, 7, "Facture");
    l.replace(90, 8, Date);
    l.replace(108, Piece.size(), Piece);
    return l + "\r\n";
  }

  std::shared_ptr<TDialogueOui> Dialogue;
};

TEST_F(FenetresFacturation, BoutonProcedure) {
  TBoutonProcedure bouton;
  // Never given lines: an empty viewer, closed by Escape.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormProcedure*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "*");
    EXPECT_TRUE(f->RichEdit->isReadOnly());
    EXPECT_TRUE(f->RichEdit->toPlainText().isEmpty());
    EXPECT_EQ(f->size(), QSize(570, 360));
    // Escape closes the viewer also from its text, where a click put the focus.
    QTest::mouseClick(f->RichEdit->viewport(), Qt::LeftButton);
    QTest::keyClick(f->RichEdit, Qt::Key_Escape);
  });
  bouton.click();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // A copy of the lines given; the second click shows a fresh viewer, closed by OK.
  TStringList lignes = {"Etape 1", "Etape 2"};
  bouton.SetInfos(lignes);
  // Emptying the caller's list after SetInfos shows that the button kept its own copy.
  lignes.clear();
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormProcedure*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->RichEdit->toPlainText(), "Etape 1\nEtape 2");
    // Checks the effect of the viewer's showEvent: the focus is on OK, not on the text.
    EXPECT_EQ(QApplication::focusWidget(), f->BitBtnOk);
    test::SauverImage(*f, "FormProcedure");
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
  });
  bouton.click();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The two lines share piece F1 and balance, 100,00 on each side, so they make a single row in
// ECRITURE.
TEST_F(FenetresFacturation, ImportDepuisLaFenetre) {
  const std::string fichier =
      Ecrire("export/FACT.TRS", Ligne("VT", "411000", 'D', "20240315", "F1") + Ligne("VT", "706000", 'C', "20240315", "F1"));
  bool erreursMontrees = false;
  {
    // The inner block destroys the window before the registry is read below, because the settings
    // are written back when it goes.
    TFormImportLUMO f;
    EXPECT_EQ(f.windowTitle(), "Interface QUIB-Client/QuibFact ");
    EXPECT_EQ(f.EditCodePrel->text(), "PRE");
    EXPECT_TRUE(f.RadioEcrituresTiers->isChecked());
    EXPECT_FALSE(f.CheckBoxVisuEcr->isChecked());
    f.EditFicEmet->setText(QString::fromStdString(fichier));
    f.EditLibDef->setText("Vente");
    // The handlers are nested because the windows are: the outer one acts in the import window,
    // and its click on "&Ok" blocks until the error list, handled by the inner one, is closed.
    test::QuandModal([&](QWidget* w) {
      EXPECT_EQ(w, &f);
      test::SauverImage(f, "FormImportLUMO");
      // The importer's summary comes in the error-list window, closed here.
      test::QuandModal([&](QWidget* e) {
        EXPECT_NE(qobject_cast<TFormErreurs*>(e), nullptr);
        erreursMontrees = true;
        qobject_cast<QDialog*>(e)->reject();
      });
      QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    });
    EXPECT_EQ(ExecuterModal(f), mrYes);
  }
  EXPECT_TRUE(erreursMontrees);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  // The erase option is on by default, so a successful import deletes the export.
  EXPECT_FALSE(fs::exists(fichier));
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, TReglagesLUMO::Cle, "LibDef"), "Vente");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, TReglagesLUMO::Cle, "NomFicEmet"), fichier);
}

// The conversion's wait window counts the export's lines and moves one step per line read, a blank one too.
TEST_F(FenetresFacturation, AttenteDeLaConversionAvanceParLigne) {
  // Replaces the wait windows with a recorder that writes the maximum and each position into the
  // journal, prefixed by the wait's name so that several waits can share it.
  struct TAttenteSuivie : IFormAttente {
    TAttenteSuivie(TAttente& A, std::vector<std::string>& J) : Attente(A), Journal(J) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string&) override {}
    // The opening state (0, 0) is left out.
    void AppliquerPosition(int Position) override {
      if (Position != 0) Journal.push_back(Attente.Name() + " " + std::to_string(Position));
    }
    void AppliquerValeurMax(int Max) override {
      if (Max != 0) Journal.push_back(Attente.Name() + " max " + std::to_string(Max));
    }
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    // Runs the work at once on the calling thread and keeps its outcome for Erreur(), with no
    // window or event loop.
    void ExecuterModal() override { FErreur = Attente.LancerTraitement(&Attente); }
    bool Annule() const override { return false; }
    bool Erreur() const override { return FErreur; }
    TAttente& Attente;
    std::vector<std::string>& Journal;
    bool FErreur = false;
  };
  std::vector<std::string> journal;
  // The factory captures the local journal by reference, so it is removed again below, before the
  // journal goes out of scope.
  TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<TAttenteSuivie>(A, journal); });
  // An entry, a blank line and an entry: three lines read, so the expected maximum is 3 and the
  // last step 3, although just two lines carry data.
  const std::string fichier = Ecrire("export/FACT.TRS", Ligne("VT", "411000", 'D', "20240315", "F1") + "\r\n" +
                                                           Ligne("VT", "706000", 'C', "20240315", "F1"));
  {
    TFormImportLUMO f;
    f.EditFicEmet->setText(QString::fromStdString(fichier));
    test::QuandModal([&](QWidget*) {
      test::QuandModal([&](QWidget* e) { qobject_cast<QDialog*>(e)->reject(); });
      QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    });
    EXPECT_EQ(ExecuterModal(f), mrYes);
  }
  TAttente::DefinirFabrique(nullptr);
  std::vector<std::string> conversion;
  // Other waits may write to the same journal. The prefix ends with a space so that a longer name
  // starting the same way is not taken in.
  for (const std::string& l : journal)
    if (l.rfind("AttenteCreationIn ", 0) == 0) conversion.push_back(l);
  EXPECT_EQ(conversion, (std::vector<std::string>{"AttenteCreationIn max 3", "AttenteCreationIn 1", "AttenteCreationIn 2",
                                                  "AttenteCreationIn 3"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
}

// An amount that is no number refuses the file: the error list names its line, nothing is imported, the file is
// kept as ".TRS_ERR" and the window closes, as for any refused file.
TEST_F(FenetresFacturation, MontantIllisibleRefuseLeFichier) {
  std::string ligne = Ligne("VT", "706000", 'C', "20240315", "F1");
  // Fifteen characters replace fifteen, so the amount is the one field at fault and the message
  // can quote it whole.
  ligne.replace(24, 15, "0000000000100A0");
  const std::string fichier = Ecrire("export/FACT.TRS", ligne);
  TFormImportLUMO f;
  f.EditFicEmet->setText(QString::fromStdString(fichier));
  std::vector<std::string> erreurs;
  test::QuandModal([&](QWidget*) {
    test::QuandModal([&](QWidget* e) {
      auto* liste = qobject_cast<TFormErreurs*>(e);
      ASSERT_NE(liste, nullptr);
      for (int i = 0; i < liste->ListBoxErreurs->count(); ++i)
        erreurs.push_back(liste->ListBoxErreurs->item(i)->text().toStdString());
      liste->reject();
    });
    QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
  });
  // A refused file closes the window with mrOk, while a completed import gives mrYes.
  EXPECT_EQ(ExecuterModal(f), mrOk);
  EXPECT_EQ(erreurs, std::vector<std::string>{"Ligne 1 : '0000000000100A0' n'est pas une valeur entière correcte"});
  // Stops the test here if nothing was asked, since back() on an empty vector is undefined.
  ASSERT_FALSE(Dialogue->Questions.empty());
  EXPECT_EQ(Dialogue->Questions.back(), "Attention le fichier est erroné, il ne sera pas importé.");
  EXPECT_FALSE(fs::exists(fichier));
  // The suffix is appended to the full name: "FACT.TRS" becomes "FACT.TRS_ERR".
  EXPECT_TRUE(fs::exists(fichier + "_ERR"));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
}

TEST_F(FenetresFacturation, FermerAnnule) {
  TFormImportLUMO f;
  test::QuandModal([&](QWidget*) { QTest::mouseClick(f.ButtonFermer, Qt::LeftButton); });
  EXPECT_EQ(ExecuterModal(f), mrCancel);
}

TEST_F(FenetresFacturation, ApercuOngletsEtReponses) {
  std::vector<TLigneApercu> table;
  // IDs follow the order of insertion from 1. The preview uses them to find the rows that begin a
  // piece.
  const auto ajouter = [&](const char* Jal, const char* Mois, const char* Piece, int64_t Debit) {
    TLigneApercu r;
    r.ID = static_cast<int32_t>(table.size()) + 1;
    r.AN_ECR = "24";
    r.MOIS_ECR = Mois;
    r.JOUR_ECR = "15";
    r.DATE_ECR = std::string("15/") + Mois + "/2024";
    r.JAL = Jal;
    r.PIECE = Piece;
    r.COMPTE = "411000";
    r.LIB_ECR = "Vente";
    r.DEBIT = Currency::DepuisEntier(Debit);
    table.push_back(r);
  };
  // Four rows make three pieces and three tabs, ordered by month and then journal: 03/2024 AC,
  // 03/2024 VT, 04/2024 VT. The VT tab of March holds the two rows of piece 1, one of them with a
  // zero debit to check the blank cell.
  ajouter("VT", "03", "1", 1234);
  ajouter("VT", "03", "1", 0);
  ajouter("AC", "03", "2", 10);
  ajouter("VT", "04", "3", 10);
  {
    TFormVisuEcrImportQuibClient f(table);
    test::QuandModal([&](QWidget*) {
      EXPECT_EQ(f.TabOnglets->count(), 3);
      EXPECT_EQ(f.TabOnglets->tabText(0), "03/2024 AC");
      EXPECT_EQ(f.TabOnglets->tabText(1), "03/2024 VT");
      EXPECT_EQ(f.LabelNbPiece->text(), "3 Pièces à intégrer");
      // FUtilQuibClient was not set, so the mode choice stays hidden.
      EXPECT_FALSE(f.ComboModeIntegration->isVisible());
      f.TabOnglets->setCurrentIndex(1);
      EXPECT_EQ(f.Grille->rowCount(), 2);
      EXPECT_EQ(f.Grille->item(0, 5)->text(), "1 234,00");
      EXPECT_EQ(f.Grille->item(1, 5)->text(), "");
      test::SauverImage(f, "FormVisuEcrImportQuibClient");
      Dialogue->Reponse = mrNo;
      QTest::mouseClick(f.BitBtnRefuser, Qt::LeftButton);  // "no": the window stays open
      EXPECT_TRUE(f.isVisible());
      Dialogue->Reponse = mrYes;
      QTest::mouseClick(f.BitBtnIntegrer, Qt::LeftButton);
    });
    EXPECT_EQ(ExecuterModal(f), mrOk);
    // One question came from "&Refuser", answered no, and one from "&Intégrer", answered yes.
    EXPECT_EQ(Dialogue->Questions.size(), 2u);
  }
  // An automatic recovery checks the journals' block dates: an entry on or before one cancels.
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 31)) +
      " WHERE JNL_CODE = 'VT'");
  // The block date is now 31/03/2024, so the two VT entries of 15/03/2024 fall under it, while the
  // AC entry of the same day belongs to a journal whose date was not changed.
  TFormVisuEcrImportQuibClient f(table);
  f.Logique.FRecupAuto = true;
  test::QuandModal([&](QWidget*) { QTest::mouseClick(f.BitBtnIntegrer, Qt::LeftButton); });
  EXPECT_EQ(ExecuterModal(f), mrCancel);
  EXPECT_EQ(Dialogue->Questions.back(),
            "Une ou plusieurs écritures sont datées pendant la date de blocage du journal VT\r\nL'intégration est annulée.");

  // "&Refuser" answered yes: every export of the dossier's folder is set aside as ".REFTRS", and the window closes.
  const fs::path dossier = fs::path(ParametrageCommun().RepCompta) / "1D1";
  // The path is made relative to the test's root folder, Chemin(""), before it goes to Ecrire.
  Ecrire(fs::relative(dossier / "a.trs", Chemin("")).string(), "x");
  // An older "b.REFTRS" is already there, so setting "b.trs" aside has to replace it; the last
  // check expects the new content "y" instead of "ancien".
  Ecrire(fs::relative(dossier / "b.REFTRS", Chemin("")).string(), "ancien");
  Ecrire(fs::relative(dossier / "b.trs", Chemin("")).string(), "y");
  TFormVisuEcrImportQuibClient r(table);
  test::QuandModal([&](QWidget*) { QTest::mouseClick(r.BitBtnRefuser, Qt::LeftButton); });
  // An accepted refusal closes the window with mrCancel, the same result as "&Fermer", so the
  // caller integrates nothing in either case.
  EXPECT_EQ(ExecuterModal(r), mrCancel);
  EXPECT_FALSE(fs::exists(dossier / "a.trs"));
  EXPECT_TRUE(fs::exists(dossier / "a.REFTRS"));
  EXPECT_EQ(LireFichierTexte((dossier / "b.REFTRS").string()), "y");
}

}  // namespace
}  // namespace kel
