// The client note offscreen on a real SQLite dossier: the frame reads, stores, deletes (blanks) and leaves
// alone (no change, an account not in the chart, "Effacer note..." answered No); its menu offers neither the copy
// to N nor the cycle note. The print "Edition des notes client", read back by pdftotext: the notes of the
// accounts chosen in the window, by category then account, empty notes left out; the window's refusals, its
// print question, and the information when nothing is to print.
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/qt/EditCompte.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "revision/ledger/NotesClientFinal.h"
#include "revision/ledger/qt/F_ChoixNoteCltFinal.h"
#include "revision/ledger/qt/F_EditionNoteCltFinal.h"
#include "revision/ledger/qt/F_NoteClientFinal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class NotesClientFinalQt : public TDossierOuvertTest {
protected:
  NotesClientFinalQt() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"COMPTE", "NOTES_COMPTE"}) Sql(std::string("DELETE FROM ") + t);
    for (const char* c : {"CDURAND|C|Durand SARL", "CMARTIN|C|Martin", "FDUPONT|F|Dupont SA", "512000|G|Banque"}) {
      const std::string s = c;
      const size_t a = s.find('|'), b = s.rfind('|');
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", FALSE)", s.substr(0, a),
                 s.substr(a + 1, 1), s.substr(b + 1)));
    }
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  }
  ~NotesClientFinalQt() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Note(int Code, const char* Compte, const char* Texte) {
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE) VALUES (%d, \"%s\", 2, 0, \"%s\")", Code,
               Compte, Texte));
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(NotesClientFinalQt, LeCadreLitEnregistreEtEfface) {
  Note(1, "CDURAND", "Relancer en janvier");
  TFrameNoteClientFinal f;
  EXPECT_FALSE(f.MemoCPT_NOTE_CLIENT_FINAL()->isEnabled());
  f.SetCptCode("CDURAND");
  f.Connecter(true);
  ASSERT_TRUE(f.Connecte());
  EXPECT_TRUE(f.NotePresente());
  EXPECT_EQ(f.Memo->toPlainText().toStdString(), "Relancer en janvier");
  EXPECT_FALSE(f.Memo->isReadOnly());
  EXPECT_EQ(f.TexteNote(), "Relancer en janvier");
  EXPECT_FALSE(f.Valider());

  // The menu: no copy to N, no cycle note; "Effacer note..." answered No keeps the memo.
  f.PopupMenuPopup();
  EXPECT_FALSE(f.MenuCopierSurN->isVisible());
  EXPECT_FALSE(f.MenuItemEnvoyerVersCycle->isVisible());
  Reponses->Reponses = {mrNo};
  f.EffacerNote();
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir effacer cette note ?");
  EXPECT_EQ(f.Memo->toPlainText().toStdString(), "Relancer en janvier");

  // Blanks delete the note when validated.
  f.Memo->setPlainText("   ");
  EXPECT_TRUE(f.Valider());
  EXPECT_FALSE(f.NotePresente());
  EXPECT_FALSE(LireNoteClientFinal("CDURAND").Presente);

  // Another account: a new note is added; moving away validates the pending text.
  f.SetCptCode("FDUPONT");
  EXPECT_FALSE(f.NotePresente());
  EXPECT_TRUE(f.Memo->toPlainText().isEmpty());
  f.Memo->setPlainText("A payer");
  f.SetCptCode("512000");
  EXPECT_EQ(LireNoteClientFinal("FDUPONT").Texte, "A payer");

  // An account not in the chart: disconnected, empty and disabled memo, nothing stored.
  f.SetCptCode("999999");
  EXPECT_FALSE(f.Connecte());
  EXPECT_TRUE(f.Memo->toPlainText().isEmpty());
  EXPECT_FALSE(f.Memo->isEnabled());
  f.Memo->setPlainText("Perdu");
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT NC_CODE FROM NOTES_COMPTE WHERE CPT_CODE = \"999999\""), 0);
}

TEST_F(NotesClientFinalQt, EditionDesNotesClient) {
  bool presente = false;
  std::string entree;
  ASSERT_TRUE(EnregistrerNoteClientFinal("FDUPONT", presente, entree, "Facture en attente\r\nde l'avoir"));
  Note(2, "CDURAND", "Relancer");
  Note(3, "CMARTIN", "");
  Note(4, "512000", "Rapprochement");
  TFormEditionNoteCltFinal e;
  e.FiltreCompte = FiltreCompteNotesClient({ChoixNotesClientParDefaut(gncClients), ChoixNotesClientParDefaut(gncFournisseurs),
                                            ChoixNotesClientParDefaut(gncGeneraux)});
  ASSERT_TRUE(e.Selectionner());
  const std::string pdf = Chemin("notes.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Edition des notes client\n"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find(Trim(Format(" %s - %s", RepertoireDossierEnCours(), NomDossier())) + "\n"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("N° Compte Libellé du compte Note\nCDURAND Durand SARL Relancer\n"
                          "FDUPONT Dupont SA Facture en attente\nde l'avoir\n512000 Banque Rapprochement\n"),
            std::string::npos)
      << pages[0];
  EXPECT_EQ(pages[0].find("CMARTIN"), std::string::npos);
  EXPECT_NE(pages[0].find("Page - 1"), std::string::npos);

  // Nothing to print: the information, no preview, false.
  int apercus = 0;
  test::QuandModal([&apercus](QWidget* w) {
    ++apercus;
    static_cast<QDialog*>(w)->done(0);
  });
  e.FiltreCompte = "(COMPTE.CPT_CODE = \"CMARTIN\")";
  Reponses->Messages.clear();
  EXPECT_FALSE(e.LancerEdition(ipPrevue));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Note client : il n'y a aucune donnée à éditer !"});
  EXPECT_EQ(apercus, 0);
  e.FiltreCompte.clear();
  EXPECT_TRUE(e.LancerEdition(ipPrevue));
  EXPECT_EQ(apercus, 1);
}

TEST_F(NotesClientFinalQt, FenetreDeChoixDesComptes) {
  Note(1, "FDUPONT", "Fournisseur");
  Note(2, "CDURAND", "Client");
  TFormChoixNoteCltFinal f;
  f.show();
  auto& clients = f.Genres[gncClients];
  auto& fournisseurs = f.Genres[gncFournisseurs];
  auto& generaux = f.Genres[gncGeneraux];
  EXPECT_EQ(clients.Debut->text().toStdString(), "C");
  EXPECT_EQ(clients.Fin->text().toStdString(), "Czzzzzzzzzzzz");
  EXPECT_EQ(generaux.Fin->text().toStdString(), "999999999999");
  EXPECT_TRUE(clients.Borne->isChecked());
  EXPECT_FALSE(clients.Memo->isVisible());

  // "Liste" for suppliers with nothing picked: the memo shown, the range hidden, no supplier matches.
  fournisseurs.Liste->click();
  EXPECT_TRUE(fournisseurs.Memo->isVisible());
  EXPECT_FALSE(fournisseurs.Debut->isVisible());
  EXPECT_TRUE(fournisseurs.BoutonFin->isVisible());
  EXPECT_EQ(LireNotesClientAEditer(FiltreCompteNotesClient(f.Selection())).size(), 1u);

  // Unticking a kind disables it and puts "Borne" back.
  fournisseurs.Coche->click();
  EXPECT_FALSE(fournisseurs.Debut->isEnabled());
  EXPECT_TRUE(fournisseurs.Borne->isChecked());

  // A start after its end, then no kind at all: refused, nothing printed.
  int apercus = 0;
  test::QuandModal([&apercus](QWidget* w) {
    ++apercus;
    static_cast<QDialog*>(w)->done(0);
  });
  clients.Debut->setText("D");
  Reponses->Messages.clear();
  EXPECT_FALSE(f.LancerEditionNotes(ipPrevue));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le compte client début est supérieur au compte client fin !"});
  clients.Coche->click();
  generaux.Coche->click();
  EXPECT_FALSE(f.LancerEditionNotes(ipPrevue));
  EXPECT_EQ(Reponses->Messages.back(), "Aucun compte sélectionné !");
  // "&Imprimer" answered No prints nothing.
  Reponses->Reponses = {mrNo};
  f.BitBtnImprimer->click();
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir imprimer ?");
  EXPECT_EQ(apercus, 0);

  // Suppliers by range: the preview of the print.
  fournisseurs.Coche->click();
  EXPECT_EQ(fournisseurs.Debut->text().toStdString(), "F");
  EXPECT_TRUE(f.LancerEditionNotes(ipPrevue));
  EXPECT_EQ(apercus, 1);
}

}  // namespace
}  // namespace kel
