// The entry note window offscreen on a real dossier (Jet files): a piece note and a line note read, written and
// erased, the accounts offered, a history note kept read only, the copy into an account's notes, and the
// multi-window limit.
#include <QApplication>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "accounting/qt/F_TrfCompte.h"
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

// The firm's recipients: one flat button each, which opens the recipient's note; the memo's
// "E&nvoyer vers" sends the selected text, or the whole note when nothing is selected. Without the editor, none.
TEST_F(NoteEcritureQt, DestinatairesDeLaNote) {
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('CLI', 'Client')", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EC', 'Expert-comptable')", "DB_C_COMPTA");
  const int32_t code = Ecriture("P7", {{"607000", 100, 0}, {"F001", 0, 100}});
  Sql(Format("UPDATE ECRITURE SET ECR_NOTE = \"Voir la facture\" WHERE ECR_CODE = %d", code));
  {
    TFormNoteEcriture sans;
    ASSERT_TRUE(sans.Preparer(code, true, "", false));
    EXPECT_TRUE(sans.PanelDestinataire->isHidden());
    EXPECT_EQ(sans.MenuEnvoyerVers, nullptr);
  }
  std::vector<std::string> envois;
  DefinirEditeurNoteDestinataire([&envois](const std::string& Dn, const std::string& Texte, int Exercice) {
    envois.push_back(Format("%s|%s|%d", Dn, Texte, Exercice));
  });
  struct TRetirer {
    ~TRetirer() { DefinirEditeurNoteDestinataire(nullptr); }
  } retirer;
  TFormNoteEcriture f;
  ASSERT_TRUE(f.Preparer(code, true, "", false));
  f.resize(700, 320);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_FALSE(f.PanelDestinataire->isHidden());
  const std::vector<QToolButton*> boutons = f.BoutonsDestinataires();
  ASSERT_EQ(boutons.size(), 2u);
  EXPECT_EQ(boutons[1]->text().toStdString(), "Expert-comptable");
  ASSERT_TRUE(boutons[1]->isVisible());
  EXPECT_GT(boutons[1]->width(), 0);
  EXPECT_GT(boutons[1]->height(), 0);
  EXPECT_GT(f.PanelDestinataire->width(), boutons[1]->x());
  QTest::mouseClick(boutons[1], Qt::LeftButton);
  ASSERT_NE(f.MenuEnvoyerVers, nullptr);
  EXPECT_EQ(f.MenuEnvoyerVers->title().toStdString(), "E&nvoyer vers");
  const QList<QAction*> items = f.MenuEnvoyerVers->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->toolTip().toStdString(), "CLI");
  items[0]->trigger();
  QTextCursor c = f.DBMemoNOTE_ECRITURE->textCursor();
  c.setPosition(9);
  c.setPosition(15, QTextCursor::KeepAnchor);
  f.DBMemoNOTE_ECRITURE->setTextCursor(c);
  items[1]->trigger();
  EXPECT_EQ(envois, (std::vector<std::string>{"EC||0", "CLI|Voir la facture|0", "EC|acture|0"}));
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
  // The account's notes window open: closed before the note is added, shown again after with it.
  std::vector<std::string> fenetre;
  DefinirNotesCompteTransfert({.Fermer = [&](const std::string& C) {
                                 fenetre.push_back("fermée " + C + " " + Champ("SELECT COUNT(*) FROM NOTES_COMPTE"));
                                 return true;
                               },
                               .Ouvrir = [&](const std::string& C, int E) {
                                 fenetre.push_back("ouverte " + C + " " + Champ("SELECT COUNT(*) FROM NOTES_COMPTE") +
                                                   " " + std::to_string(E));
                               }});
  struct TRetirer {
    ~TRetirer() { DefinirNotesCompteTransfert({}); }
  } retirer;
  f.ComboBoxCompte->setCurrentText("F001");
  f.DBMemoNOTE_ECRITURE->setPlainText("A relancer");
  f.EnvoyerNoteVersNoteCompte();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NC_NOTE FROM NOTES_COMPTE"), std::vector<std::string>{"F001|A relancer"});
  EXPECT_EQ(fenetre, (std::vector<std::string>{"fermée F001 0", "ouverte F001 1 0"}));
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
