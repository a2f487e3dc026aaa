// The entry note window offscreen on a real dossier (Jet files): a piece note and a line note read, written and
// erased, the accounts offered, a history note kept read only, the copy into an account's notes, and the
// multi-window limit.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class NoteEcritureQt : public TDossierOuvertTest {
protected:
  NoteEcritureQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    for (const auto& [code, categ] : std::vector<std::pair<const char*, const char*>>{
             {"607000", "G"}, {"F001", "F"}, {"445660", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"Compte %s\", "
                 "\"%s\", \"N\", FALSE)",
                 code, code, categ));
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA) VALUES (\"HA\", \"Achats\", 1, "
        "\"P\", \"N\")");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  }
  ~NoteEcritureQt() override {
    FermerNotesEcritureMultiFenetrage();
    LibererCreerFiches();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // An entry of piece Piece: its lines (account, debit, credit).
  static int32_t Ecriture(const char* Piece, const std::vector<std::tuple<const char*, double, double>>& Lignes) {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 3, 'E', "HA", false, "", "", TStatutEcriture::tseImport, 0, 0), eeOk);
    for (const auto& [compte, debit, credit] : Lignes)
      EXPECT_EQ(g._AjouterLigne(5, Piece, "", "Achat", Currency::DepuisDouble(debit), Currency::DepuisDouble(credit),
                                compte, "", 1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
                eeOk);
    const int32_t code = g.GetEcriture().ECR_CODE;
    EXPECT_EQ(g.Valider(true), eeOk);
    return code;
  }
  static std::string Champ(const std::string& Requete) {
    const std::vector<std::string> l = Lignes(Requete);
    return l.empty() ? std::string("<aucun>") : l.front();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// A piece note: its caption with the piece, the entry's accounts by category then code with the first line's
// proposed; typed then closed it is stored; erased on Yes. A line note of a blank piece keeps the plain caption.
TEST_F(NoteEcritureQt, NoteDeLaPieceEtDeLaLigne) {
  const int32_t code = Ecriture("P7", {{"607000", 100, 0}, {"445660", 20, 0}, {"F001", 0, 120}});
  TFormNoteEcriture f;
  ASSERT_TRUE(f.Preparer(code, true, "", false));
  EXPECT_EQ(f.windowTitle().toStdString(), "Note de la pièce \"P7\"");
  std::vector<std::string> comptes;
  for (int i = 0; i < f.ComboBoxCompte->count(); ++i) comptes.push_back(f.ComboBoxCompte->itemText(i).toStdString());
  EXPECT_EQ(comptes, (std::vector<std::string>{"F001", "445660", "607000"}));
  EXPECT_EQ(f.Compte(), "607000");
  f.show();
  QTest::keyClicks(f.DBMemoNOTE_ECRITURE, "Piece vue");
  QTest::keyClick(f.DBMemoNOTE_ECRITURE, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Champ(Format("SELECT ECR_NOTE FROM ECRITURE WHERE ECR_CODE = %d", code)), "Piece vue");
  ASSERT_TRUE(f.Preparer(code, true, "", false));
  f.EffacerNote();
  EXPECT_EQ(Champ(Format("SELECT ECR_NOTE FROM ECRITURE WHERE ECR_CODE = %d", code)), "");

  const int32_t blanche = Ecriture("", {{"607000", 10, 0}, {"F001", 0, 10}});
  const std::string ligne =
      Champ(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"F001\"", blanche));
  ASSERT_TRUE(f.Preparer(std::stoi(ligne), false, "", false));
  EXPECT_EQ(f.windowTitle().toStdString(), "Note de la ligne d'écriture");
  EXPECT_TRUE(f.EditCompteCompte->isVisibleTo(&f));
  EXPECT_EQ(f.Compte(), "F001");
  EXPECT_FALSE(f.Preparer(999999, true, "", false));
  EXPECT_EQ(Reponses->Messages.back(), "L'écriture ou la ligne d'écriture n'existe pas !");
}

// "Envoyer la note vers la note de compte": the note appended to the account's notes; an unknown account or a blank
// note writes nothing.
TEST_F(NoteEcritureQt, EnvoiVersLaNoteDeCompte) {
  const int32_t code = Ecriture("P1", {{"607000", 10, 0}, {"F001", 0, 10}});
  TFormNoteEcriture f;
  ASSERT_TRUE(f.Preparer(code, true, "F001", false));
  EXPECT_EQ(f.Compte(), "F001");
  struct TCas {
    const char *Compte, *Texte, *Message;
  };
  for (const TCas& c : {TCas{"999999", "Texte", "Compte non trouvé!"}, TCas{"F001", "  ", "Note vide!"}}) {
    f.ComboBoxCompte->setCurrentText(c.Compte);
    f.DBMemoNOTE_ECRITURE->setPlainText(c.Texte);
    Reponses->Messages.clear();
    f.EnvoyerNoteVersNoteCompte();
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), c.Message);
  }
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM NOTES_COMPTE"), "0");
  f.ComboBoxCompte->setCurrentText("F001");
  f.DBMemoNOTE_ECRITURE->setPlainText("A relancer");
  f.EnvoyerNoteVersNoteCompte();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NC_NOTE FROM NOTES_COMPTE"), std::vector<std::string>{"F001|A relancer"});
  EXPECT_EQ(Champ(Format("SELECT ECR_NOTE FROM ECRITURE WHERE ECR_CODE = %d", code)), "A relancer");
  // "Note de compte...": offered with the account notes window, opened on the chosen account, of N; nothing for an
  // account the chart lacks.
  EXPECT_FALSE(f.XPBitBtnNoteCompte->isVisibleTo(&f));
  std::vector<std::string> notes;
  DefinirNotesCompteSaisie([&](const std::string& Compte, int Exercice) { notes.push_back(Compte + "|" + std::to_string(Exercice)); });
  TFormNoteEcriture g;
  ASSERT_TRUE(g.Preparer(code, true, "F001", false));
  EXPECT_TRUE(g.XPBitBtnNoteCompte->isVisibleTo(&g));
  g.XPBitBtnNoteCompte->click();
  g.ComboBoxCompte->setCurrentText("999999");
  g.XPBitBtnNoteCompte->click();
  DefinirNotesCompteSaisie(nullptr);
  EXPECT_EQ(notes, std::vector<std::string>{"F001|0"});
}

// Fifty line notes open side by side; the one already open comes forward instead of a second; the 51st is refused.
TEST_F(NoteEcritureQt, AuPlusCinquanteFenetres) {
  std::vector<std::tuple<const char*, double, double>> lignes(50, {"607000", 1, 0});
  lignes.back() = {"F001", 0, 49};
  const int32_t code = Ecriture("P1", lignes);
  std::vector<int32_t> codes;
  for (const std::string& c : Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)))
    codes.push_back(std::stoi(c));
  ASSERT_EQ(codes.size(), 50u);
  const auto ouvertes = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormNoteEcriture*>(w); f != nullptr && f->isVisible()) ++n;
    return n;
  };
  for (const int32_t c : codes) OuvrirNoteEcriture(c, false, false, nullptr, true, "");
  EXPECT_EQ(ouvertes(), 50);
  OuvrirNoteEcriture(codes[3], false, false, nullptr, true, "");
  EXPECT_EQ(ouvertes(), 50);
  EXPECT_TRUE(Reponses->Messages.empty());
  OuvrirNoteEcriture(999999, false, false, nullptr, true, "");
  EXPECT_EQ(ouvertes(), 50);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(),
            "Il y a trop de fenêtres \"Note d'écriture\" ouvertes.\r\n\r\nImpossible d'en ouvrir une autre !");
}

// Escape on the window itself (the focus off the memo) ends it without a close event: the note typed is kept.
TEST_F(NoteEcritureQt, EchapHorsDuMemoGardeLaNote) {
  const int32_t code = Ecriture("P8", {{"607000", 10, 0}, {"F001", 0, 10}});
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormNoteEcriture*>(w);
    ASSERT_NE(f, nullptr);
    vu = true;
    f->DBMemoNOTE_ECRITURE->setFocus();
    QTest::keyClicks(f->DBMemoNOTE_ECRITURE, "Facture a relancer");
    f->ComboBoxCompte->setFocus();
    QTest::keyClick(f->ComboBoxCompte, Qt::Key_Escape);
  });
  TFormNoteEcriture f;
  f.AfficherFeuille(code, true, false, "", false);
  ASSERT_TRUE(vu);
  EXPECT_EQ(Champ(Format("SELECT ECR_NOTE FROM ECRITURE WHERE ECR_CODE = %d", code)), "Facture a relancer");
}

}  // namespace
}  // namespace kel
