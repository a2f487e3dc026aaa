// The entry tools' windows offscreen on a real dossier (Jet files), driven by keys and clicks on their widgets:
// the account multi-selection (ticks, Space, filters, Escape in the words memo, the 3000 limit), the column
// settings (double clicks, the moves refused), the label change and the transfer of a line.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QTabBar>

#include <filesystem>
#include <fstream>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "platformlink/U_Docora.h"
#include "ui/KELShell.h"
#include "ui/U_GestionCouleurs.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_ParamNomsDocuments.h"
#include "entries/forms/qt/F_ParamSaisie.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "entries/forms/qt/tests/AccesEntrepriseTest.h"
#include "ui/qt/ChoixEnreg.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "accounting/qt/EditCompte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Each case runs on a new object of this fixture, on top of the open dossier set up by
// TDossierOuvertTest. A case typically inserts its rows by SQL, registers with QuandModal what
// must happen inside the next modal window, starts the action, then reads the base back through
// Lignes. The handler has to be registered before the action, because a modal call returns only
// once its window is closed.
class FenetresSaisie : public TDossierOuvertTest {
protected:
  // Every case starts with journal "OD", nature 4, and neither entry mode nor currency given;
  // cases that depend on those set them by SQL. The row is written behind the table object's back,
  // so JOURNAL is refreshed afterwards.
  FenetresSaisie() {
    // The entry form installs the journal master when it opens (a case of another suite may have opened one):
    // each case starts without it.
    DefinirFenetresSaisie(nullptr);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // From here on the messages are answered by Reponses and recorded in its Messages, so no box
    // waits for a user. Reponses is declared further down but already built, since member
    // initialisers run before the constructor's body.
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Opérations\", 4)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  }
  // This runs before the base class's destructor, so the windows are removed while the dossier is
  // still set up. The journal master is uninstalled again because a case may have called
  // InstallerFenetresSaisie, and that setting is not held by the fixture object.
  ~FenetresSaisie() override {
    DefinirFenetresSaisie(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // Inserts a chart account whose label is derived from its code: Compte("F1", "F") gives "Compte
  // F1", which the cases later expect in labels. The active flag is stored as the text "O" or "N",
  // the collective flag as a Jet boolean. No table object is refreshed here; a case that needs
  // COMPTE in memory does it itself.
  static void Compte(const std::string& Code, const std::string& Categorie, bool Actif = true, bool Collectif = false) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_ANA) VALUES (\"%s\", \"Compte "
               "%s\", \"%s\", %s, \"%s\", \"N\")",
               Code, Code, Actif ? "O" : "N", Collectif ? "TRUE" : "FALSE", Categorie));
  }
  // Double-clicks column 1 of a row, the one holding the account code. The events go to the
  // viewport, because visualRect is in its coordinates and item views take their mouse input
  // there. The single click comes first since Qt treats a double click on an item that was not the
  // last one pressed as a plain press. The row must be shown: a hidden one has an empty rectangle.
  static void DoubleClic(QTableWidget& Grille, int Ligne) {
    const QRect r = Grille.visualRect(Grille.model()->index(Ligne, 1));
    QTest::mouseClick(Grille.viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(Grille.viewport(), Qt::LeftButton, {}, r.center());
  }
  // The same for a list, where the item is found by its whole text, including the " *" of the
  // mandatory columns. Exactly one match is required. The ASSERT leaves only this helper, so on a
  // missing text the failure is recorded and the calling case goes on.
  static void DoubleClic(QListWidget& Liste, const QString& Texte) {
    const QList<QListWidgetItem*> items = Liste.findItems(Texte, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << Texte.toStdString();
    const QRect r = Liste.visualItemRect(items.front());
    QTest::mouseClick(Liste.viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(Liste.viewport(), Qt::LeftButton, {}, r.center());
  }
  // Texts from top to bottom, so back() is the item placed last.
  static std::vector<std::string> Textes(const QListWidget& Liste) {
    std::vector<std::string> r;
    for (int i = 0; i < Liste.count(); ++i) r.push_back(Liste.item(i)->text().toStdString());
    return r;
  }
  // Built with mrYes, which suits the cases that only have to let a question through. A case that
  // needs another answer assigns Reponses->Reponses just before the action that asks.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  // The integrated document store in use while it lives.
  struct TGEDIntegree {
    // Read by the member initialiser, so before the constructor's body changes the program type;
    // reading it later would make the destructor restore the test's own value.
    uint8_t Avant = TypeProgrammeGED(false);
    TGEDIntegree() {
      // The "TGED" function is added only if the collaborator lacks the right, which avoids a
      // second row when the guard is used again on the same base. The rights are held in memory,
      // hence the reload after the insert.
      if (!AutoriserFonctionDossier(CodeCollaborateur(), "TGED", CodeDossierEnCours())) {
        KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"TGED\", \"GED\")");
        ChargerSecuritesEnMemoire();
      }
      DefinirTypeProgrammeGED(2);
    }
    // Only the program type is put back. The guard must be a named local: as a temporary it would
    // restore the type at the end of its own statement, before any window reads it.
    ~TGEDIntegree() { DefinirTypeProgrammeGED(Avant); }
  };
};

// Stands in for the shell and notes the documents it is asked to open, so a click on a help button
// starts no browser and its target can be checked.
class ShellTrace : public IShell {
public:
  std::vector<std::string> Ouverts;
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
};

TEST_F(FenetresSaisie, SelectionDesComptesCochesFiltresEtEchap) {
  // Inserted out of order, so that finding C100 on the first row proves the sort. The three
  // accounts that follow each miss one condition: C400 is inactive, C500 is collective, F100
  // belongs to another category.
  for (const char* c : {"C300", "C100", "C200"}) Compte(c, "C");
  Compte("C400", "C", false);
  Compte("C500", "C", true, true);
  Compte("F100", "F");
  TSelectionCompte s;
  // Runs inside s.Executer below, once the window is up. An ASSERT in such a handler leaves the
  // handler only, not the test case.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(f, nullptr);
    // Active, non-collective customers only, in code order; the ticks given back, blanks and unknown codes aside.
    ASSERT_EQ(f->NbLignes(), 3);
    EXPECT_EQ(f->Grille->item(0, 1)->text().toStdString(), "C100");
    // Every other row on the application's grey.
    EXPECT_TRUE(f->Grille->alternatingRowColors());
    EXPECT_EQ(f->Grille->palette().color(QPalette::AlternateBase), CouleurQt(TGestionCouleur::StringToColorVR("Grise_VR")));
    // The call passes "  C200 ; C999;". Against the rows C100, C200, C300 this ticks index 1
    // alone: the blanks around C200 are dropped and C999 matches no row.
    EXPECT_FALSE(f->Coche(0));
    EXPECT_TRUE(f->Coche(1));
    EXPECT_EQ(f->focusWidget(), f->EditRecherche);  // the window's focus, active or not
    // The search moves the current row and hides nothing; it ignores case, as "c3" reaches C300 on
    // row 2.
    QTest::keyClicks(f->EditRecherche, "c3");
    EXPECT_EQ(f->Grille->currentRow(), 2);
    // Space goes to the next row, never past the last.
    f->Grille->setFocus();
    f->Grille->setCurrentCell(0, 1);
    // Three presses from row 0 go to rows 1, 2 and 2 again. They leave the tick of C100 unset and
    // that of C200 set, which the filter further down relies on: it still shows row 0 and hides
    // row 1.
    QTest::keyClick(f->Grille, Qt::Key_Space);
    EXPECT_EQ(f->Grille->currentRow(), 1);
    QTest::keyClick(f->Grille, Qt::Key_Space);
    QTest::keyClick(f->Grille, Qt::Key_Space);
    EXPECT_EQ(f->Grille->currentRow(), 2);
    DoubleClic(*f->Grille, 2);
    EXPECT_TRUE(f->Coche(2));
    // A filter hides rows; the ticks it hides are returned all the same.
    QTest::mouseClick(f->RadioNonSelectionne, Qt::LeftButton, {}, QPoint(6, f->RadioNonSelectionne->height() / 2));
    // The filter on unticked rows keeps C100, the one account without a tick at this point, and
    // hides C200, ticked from the start.
    EXPECT_FALSE(f->Grille->isRowHidden(0));
    EXPECT_TRUE(f->Grille->isRowHidden(1));
    DoubleClic(*f->Grille, 0);
    EXPECT_TRUE(f->Coche(0));
    // The click is placed 6 pixels from the left, on the round mark: a radio button reacts only
    // over its mark and text, and the centre of a wide one may lie beyond both. Going through
    // "all" and back applies the filter afresh; with the three accounts now ticked no row is left,
    // so the "no result" label appears.
    QTest::mouseClick(f->RadioTous, Qt::LeftButton, {}, QPoint(6, f->RadioTous->height() / 2));
    EXPECT_FALSE(f->LabelAucunResultat->isVisibleTo(f));
    QTest::mouseClick(f->RadioNonSelectionne, Qt::LeftButton, {}, QPoint(6, f->RadioNonSelectionne->height() / 2));
    EXPECT_TRUE(f->LabelAucunResultat->isVisibleTo(f));
    QTest::mouseClick(f->BtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(s.Executer("  C200 ; C999;"));
  // C200 came from the argument, C300 and C100 from double clicks, in that order; both results are
  // nonetheless in code order. ListeCompte is a list ready for an SQL IN clause, ListeMemo the
  // text that Executer takes back on the next call to restore the ticks.
  EXPECT_EQ(s.ListeCompte, " ('C100', 'C200', 'C300') ");
  EXPECT_EQ(s.ListeMemo, "C100;C200;C300;");

  // Escape in the words memo cancels: the results stay.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->NbLignes(), 3);
    QTest::mouseClick(f->XPBitBtnAvance, Qt::LeftButton);
    EXPECT_EQ(f->XPBitBtnAvance->text().toStdString(), "Simplifié <<<");
    QTest::keyClicks(f->MemoFiltre, "200");
    // The words filter acts as they are typed: "200" is found in C200 but not in C100.
    EXPECT_TRUE(f->Grille->isRowHidden(0));
    EXPECT_FALSE(f->Grille->isRowHidden(1));
    // Clears the ticks before the Escape. Without this change a confirmed window would return the
    // same three codes, and the test could not tell a cancel from an OK.
    QTest::mouseClick(f->BtnDeselectTout, Qt::LeftButton);
    QTest::keyClick(f->MemoFiltre, Qt::Key_Escape);
  });
  EXPECT_FALSE(s.Executer(s.ListeMemo));
  EXPECT_EQ(s.ListeMemo, "C100;C200;C300;");

  // Nothing ticked confirmed: a list that matches no account.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(f, nullptr);
    // The same TSelectionCompte opened its advanced panel in the previous run; each run starts
    // with the panel folded again.
    EXPECT_TRUE(f->PanelFiltre->isHidden());
    QTest::mouseClick(f->BtnDeselectTout, Qt::LeftButton);
    QTest::mouseClick(f->BtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(s.Executer(s.ListeMemo));
  // An empty pair of parentheses would be a syntax error after IN; a list holding one empty string
  // stays valid SQL. ListeMemo is simply empty.
  EXPECT_EQ(s.ListeCompte, "(\"\")");
  EXPECT_EQ(s.ListeMemo, "");

  // No account in the range: the warning, no window.
  s.TypeCompte = tscGeneraux;
  // No handler is registered, as no window may open here: the case has created no account of
  // category "G".
  EXPECT_FALSE(s.Executer(""));
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucun compte à sélectionner !");
}

TEST_F(FenetresSaisie, SelectionLimiteeA3000Comptes) {
  // Codes C0000 to C3000, that is 3001 accounts, one above the limit. The four-digit padding makes
  // code order and row order agree, so row i holds the account of number i.
  for (int i = 0; i < 3001; ++i) Compte(Format("C%04d", i), "C");
  TSelectionCompte s;
  bool refuse = false;
  test::QuandModal([this, &refuse](QWidget* w) {
    auto* f = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->NbLignes(), 3001);
    QTest::mouseClick(f->BtnSelectTout, Qt::LeftButton);
    QTest::mouseClick(f->BtnOK, Qt::LeftButton);
    // The refusal can only be seen while the window is open: it must still be visible after OK and
    // have given the warning. The result is carried out through a reference and checked after
    // Executer, so that a handler that stopped early leaves it false and is noticed.
    refuse = f->isVisible() && Reponses->Messages.back() == "Vous pouvez séléctionner au maximum 3000 lignes !";
    // Drops row 1, C0001, which brings the ticks down to exactly 3000. That number is accepted, so
    // the limit is inclusive.
    f->SetCoche(1, false);
    QTest::mouseClick(f->BtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(s.Executer(""));
  EXPECT_TRUE(refuse);
  // Each code in ListeMemo is followed by one semicolon, so counting semicolons counts accounts.
  // C0001 must be the one missing.
  EXPECT_EQ(std::count(s.ListeMemo.begin(), s.ListeMemo.end(), ';'), 3000);
  EXPECT_EQ(s.ListeMemo.find("C0001;"), std::string::npos);
}

TEST_F(FenetresSaisie, ColonnesDeplaceesParDoubleClic) {
  Parametre("PAR_NUM_FACT", Variant(std::string("N")));
  // Shown without a modal loop, so the case drives the window directly. The journal code is given
  // before Preparer, and with it the nature panel stays hidden and the title names the journal.
  TFormParamSaisie f;
  f.SetJnlCode("OD");
  f.Preparer();
  f.show();
  EXPECT_TRUE(f.PanelNature->isHidden());
  EXPECT_EQ(f.windowTitle().toStdString(), "Paramétrage saisie du journal \"OD\"");
  DoubleClic(*f.ListeDisponibles, "Note");
  // A column added goes to the end of the used list and becomes the current one, so the move
  // buttons would act on it next.
  EXPECT_EQ(Textes(*f.ListeUtilises).back(), "Note");
  EXPECT_EQ(f.ListeUtilises->currentItem()->text().toStdString(), "Note");
  DoubleClic(*f.ListeUtilises, "Libellé *");  // mandatory: stays
  // The double click on a mandatory column must neither remove it nor duplicate it, hence a count
  // of exactly one.
  const std::vector<std::string> utilises = Textes(*f.ListeUtilises);
  EXPECT_EQ(std::count(utilises.begin(), utilises.end(), "Libellé *"), 1);
  DoubleClic(*f.ListeUtilises, "Ecriture vérifiée");
  EXPECT_EQ(Textes(*f.ListeDisponibles).back(), "Ecriture vérifiée");
  // From the first position, up is refused with a message. Down then moves the column to index 1
  // and the selection follows it, so repeated clicks keep moving the same column.
  f.ListeUtilises->setCurrentRow(0);
  QTest::mouseClick(f.BtnMonter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Déplacement impossible !");
  QTest::mouseClick(f.BtnDescendre, Qt::LeftButton);
  EXPECT_EQ(f.ListeUtilises->currentRow(), 1);
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  // The used columns are stored as field names in list order, separated by semicolons with none at
  // the end. LE_NOTE is last because "Note" was added at the end, and the column that was moved
  // out does not appear.
  EXPECT_EQ(Lignes("SELECT JNL_PAR_SAISIE FROM JOURNAL WHERE JNL_CODE = \"OD\""),
            std::vector<std::string>{"LE_JOUR;ECR_MOIS;ECR_ANNEE;JNL_CODE;LE_PIECE;CPT_CODE;TVA_CODE;LE_LIB;LE_DEB_ORG;"
                                     "LE_CRE_ORG;LE_QTE;UN_CODE;LE_NOTE"});
}

TEST_F(FenetresSaisie, LibelleDeLaLigneSeuleEtBarreVerticale) {
  // The last argument asks for the key of the new row, which the two lines below need as their
  // ECR_CODE.
  const int32_t ecr = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT) VALUES (2024, 3, \"E\", \"OD\", FALSE)",
      true);
  std::vector<int32_t> lignes;
  for (const char* c : {"601000", "401000"})
    lignes.push_back(KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB) VALUES (%d, 4, 0, \"%s\", \"L\")",
               ecr, c),
        true));
  TFormModifLibelle f;
  // Only the first of the entry's two lines is selected; the second is there to show that it keeps
  // its label.
  f.ListeLeCodeSelect = {lignes[0]};
  // Ticked on purpose beforehand: SetCocheToutesLgnEcrDispo(false) has to win, and the handler
  // checks that the window opens with the box clear. Left ticked, the change could reach the other
  // line of the entry.
  f.CheckToutesLignes->setChecked(true);
  f.SetCocheToutesLgnEcrDispo(false);
  f.SetLibDefaut("");
  test::QuandModal([](QWidget* w) {
    auto* m = qobject_cast<TFormModifLibelle*>(w);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->CheckToutesLignes->isChecked());
    // The vertical bar is turned into a hyphen as it is typed, while the double quotes are kept.
    // They must also survive the SQL update, where text literals are themselves between double
    // quotes.
    QTest::keyClicks(m->EditLibelle, "Loyer|\"mars\"");
    EXPECT_EQ(m->EditLibelle->text().toStdString(), "Loyer-\"mars\"");
    QTest::mouseClick(m->BtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.AfficherFeuille());
  // The selection is emptied once the label has been applied.
  EXPECT_TRUE(f.ListeLeCodeSelect.empty());
  EXPECT_EQ(Lignes(Format("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE", ecr)),
            (std::vector<std::string>{"Loyer-\"mars\"", "L"}));
}

TEST_F(FenetresSaisie, TransfertDUneLigne) {
  for (const char* c : {"601000", "411000", "401000"}) Compte(c, "G");
  // The accounts were inserted by SQL; the refresh lets the COMPTE table object find them when the
  // window looks up a label.
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  const int32_t ecr = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT) VALUES (2024, 3, \"E\", \"OD\", FALSE)",
      true);
  // A line of 10 to the debit of account 401000. This is the account the transfer replaces and the
  // one the window compares the typed account with.
  const int32_t le = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA",
      Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
             "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (%d, 4, 0, \"401000\", \"L\", 10, 0, 10, 0, 1)",
             ecr),
      true);
  TFormTrfImputation f;
  f.SetLeCode(le);
  test::QuandModal([](QWidget* w) {
    auto* t = qobject_cast<TFormTrfImputation*>(w);
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->BtnOK, Qt::LeftButton);  // no account: stays
    EXPECT_TRUE(t->isVisible());
    // The text is set from code, so the update of the labels is asked for explicitly. 411000
    // differs from the line's 401000 and brings up LabelRacines; going back to 401000 hides it.
    t->EditCompte->SetTexte("411000");
    t->ActualiserCompte();
    EXPECT_TRUE(t->LabelRacines->isVisibleTo(t));
    EXPECT_EQ(t->LabelLibelle->text().toStdString(), "Compte 411000");
    t->EditCompte->SetTexte("401000");
    t->ActualiserCompte();
    EXPECT_FALSE(t->LabelRacines->isVisibleTo(t));
    // ActualiserCompte is not called this time: OK works from the text in the edit, not from the
    // last account displayed.
    t->EditCompte->SetTexte("411000");
    QTest::mouseClick(t->BtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), QDialog::Accepted);
  // The first message is the refusal of the empty account; front() is used because later steps may
  // add others.
  EXPECT_EQ(Reponses->Messages.front(), "Numéro de compte non renseigné !");
  // The line now carries the new account, and LE_CPT_TRF keeps the one it came from. Lignes joins
  // the columns of a row with a vertical bar.
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE WHERE LE_CODE = %d", le)),
            std::vector<std::string>{"411000|401000"});
}

// Without a range, the chooser offers "1" to "Fzzzzzzzzzzzz" less the collective accounts; the choice goes into
// the edit and the label, a cancel leaves them; the pick window's OK wants two characters.
TEST_F(FenetresSaisie, BoutonDeRechercheEtChoixDeCompte) {
  // "0100" sorts before "1" and is therefore below the default range; 411000 is inside it but
  // collective. That leaves 401000, C1 and F1.
  Compte("0100", "G");
  Compte("401000", "G");
  Compte("411000", "G", true, true);
  Compte("C1", "C");
  Compte("F1", "F");
  TFormSaisieCpt f;
  QLabel libelle;
  f.BoutonRechercheCompte->LabelCptLib = &libelle;
  // The text already in the edit places the chooser: F1 is the first code offered that begins with
  // "F", so OK without moving picks it.
  f.EditCompte->SetTexte("F");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    std::vector<std::string> codes;
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("CPT_CODE").AsString());
    EXPECT_EQ(codes, (std::vector<std::string>{"401000", "C1", "F1"}));
    EXPECT_EQ(c->Source->DataSet()->FieldByName("CPT_CODE").AsString(), "F1");  // on the typed beginning
    c->CliquerOK();
  });
  QTest::mouseClick(f.BoutonRechercheCompte, Qt::LeftButton);
  EXPECT_TRUE(f.BoutonRechercheCompte->ClickOk());
  EXPECT_EQ(f.EditCompte->Texte(), "F1");
  EXPECT_EQ(libelle.text().toStdString(), "Compte F1");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->CliquerAnnuler();
  });
  // An explicit range replaces the default one. The cancel must leave F1 in the edit even though
  // F1 lies outside this range, and ClickOk tells the caller which way the window was closed.
  f.BoutonRechercheCompte->SetCptDeb("C");
  f.BoutonRechercheCompte->SetCptFin("Czzzzzzzzzzzz");
  QTest::mouseClick(f.BoutonRechercheCompte, Qt::LeftButton);
  EXPECT_FALSE(f.BoutonRechercheCompte->ClickOk());
  EXPECT_EQ(f.EditCompte->Texte(), "F1");
  // By label: the label column first, the rows in label order.
  Compte("C2", "C");
  // Gives C2 a label that sorts before "Compte C1". By label the rows are then C2, C1, whereas by
  // code they would be C1, C2, so the expected order can only come from the label.
  Sql("UPDATE COMPTE SET CPT_LIB = \"A client\" WHERE CPT_CODE = \"C2\"");
  f.BoutonRechercheCompte->RechercheParLib = true;
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->DBGrid->Modele()->columnCount(), 2);
    EXPECT_EQ(c->DBGrid->Modele()->ChampColonne(0)->FieldName(), "CPT_LIB");
    EXPECT_EQ(c->DBGrid->Modele()->ChampColonne(1)->FieldName(), "CPT_CODE");
    std::vector<std::string> codes;
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("CPT_CODE").AsString());
    EXPECT_EQ(codes, (std::vector<std::string>{"C2", "C1"}));
    c->CliquerAnnuler();
  });
  QTest::mouseClick(f.BoutonRechercheCompte, Qt::LeftButton);
  f.BoutonRechercheCompte->RechercheParLib = false;

  // An empty title returns mrNone at once without opening the window, which is why no handler is
  // registered for this call.
  EXPECT_EQ(f.AfficherFeuille(""), mrNone);
  test::QuandModal([](QWidget* w) {
    auto* s = qobject_cast<TFormSaisieCpt*>(w);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->LabelTiers->isVisibleTo(s));
    s->EditCompte->SetTexte("4");
    EXPECT_FALSE(s->BtnOK->isEnabled());
    s->EditCompte->SetTexte("401000");
    EXPECT_TRUE(s->BtnOK->isEnabled());
    QTest::mouseClick(s->BtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille("Compte de contrepartie"), QDialog::Accepted);
  EXPECT_FALSE(f.LabelTiers->isVisibleTo(&f));
}

// The keyboard goes down the fields in reading order; frequent account 0 beginning with "00" keeps the focus.
TEST_F(FenetresSaisie, JournalOrdreDeTabulationEtCompteFrequent0) {
  // A treasury journal, nature 3, in slip mode "B". With that nature the frequent account 0 is
  // labelled as the treasury account.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"BQ\", \"Banque\", 3, \"B\")");
  TFormJournal f;
  // Preparer places the window on the journal named here, so the code has to be set first.
  f.FJnlCode = "BQ";
  f.Preparer();
  f.show();
  // Qt gives keyboard focus only within the active window, and QApplication::focusWidget() stays
  // null without one. The focus checks below depend on this activation and on the wait that
  // follows.
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.windowTitle().toStdString(), "Journaux - BQ");
  EXPECT_EQ(f.LabelTresorerie->text().toStdString(), "Compte de trésorerie (0)");
  f.DBEditLibelle->setFocus();
  QTest::keyClick(f.DBEditLibelle, Qt::Key_Tab);
  // The focus lands on one of the radio buttons inside the group, not on the group itself, hence
  // the test on the ancestor.
  EXPECT_TRUE(f.RadioNature->isAncestorOf(QApplication::focusWidget()));

  // A widget on a tab page that is not shown cannot take the focus, so the page comes first.
  f.Onglets->setCurrentIndex(1);
  f.DBEditFrequents[0]->setFocus();
  // Typing "00 51" leaves "0051": the blank is rejected and the remaining characters close up. The
  // value begins with "00", so leaving the field is refused and the focus comes back.
  QTest::keyClicks(f.DBEditFrequents[0], "00 51");
  EXPECT_EQ(f.DBEditFrequents[0]->text().toStdString(), "0051");  // no space in an account
  QTest::keyClick(f.DBEditFrequents[0], Qt::Key_Tab);
  EXPECT_EQ(Reponses->Messages.back(), "Le compte fréquent 0 ne peut pas commencer par 00 !");
  EXPECT_EQ(QApplication::focusWidget(), f.DBEditFrequents[0]);
  f.close();
  EXPECT_TRUE(f.isVisible());  // nor can the window close
  f.DBEditFrequents[0]->selectAll();
  QTest::keyClicks(f.DBEditFrequents[0], "512000");
  QTest::keyClick(f.DBEditFrequents[0], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.DBEditFrequents[1]);
  // Checks the passage between the two groups: after the tenth frequent account the Tab key goes
  // to the first root, not to a button in between.
  f.DBEditFrequents[9]->setFocus();
  QTest::keyClick(f.DBEditFrequents[9], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.DBEditRacines[0]);
  EXPECT_TRUE(f.Valider());
  EXPECT_EQ(Lignes("SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = \"BQ\""), std::vector<std::string>{"512000"});
}

// Frequent account 0 beginning with "00" is refused on a mouse click to another field and on a change of tab,
// which would post it: one warning each time, the field given back, nothing stored.
TEST_F(FenetresSaisie, JournalCompteFrequent0ControleALaSourisEtAuChangementDOnglet) {
  // The stored "512000" is the witness: as long as the rule refuses the typed value, this is what
  // the base must still hold.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES (\"BQ\", \"Banque\", 3, \"B\", \"512000\")");
  TFormJournal f;
  f.FJnlCode = "BQ";
  f.Preparer();
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTabBar* onglets = f.Onglets->tabBar();
  // Clicks on the tab itself instead of setting the index, so the change of page goes through the
  // same events as a user's.
  QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
  ASSERT_EQ(f.Onglets->currentIndex(), 1);
  TDBEdit* cf0 = f.DBEditFrequents[0];
  QTest::mouseClick(cf0, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), cf0);
  cf0->selectAll();
  QTest::keyClicks(cf0, "0051");
  // Cleared so that the comparison with a one-element list proves a single warning. A check run
  // both on leaving the field and on the record's update would show up as two.
  Reponses->Messages.clear();
  QTest::mouseClick(f.DBEditFrequents[1], Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le compte fréquent 0 ne peut pas commencer par 00 !"});
  EXPECT_EQ(QApplication::focusWidget(), cf0);
  Reponses->Messages.clear();
  QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le compte fréquent 0 ne peut pas commencer par 00 !"});
  EXPECT_EQ(f.Onglets->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), cf0);
  // The refusal leaves the edit pending: nothing is posted, and what the user typed is not thrown
  // away either.
  EXPECT_EQ(f.TableJournal().State(), dsEdit);
  EXPECT_EQ(Lignes("SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = \"BQ\""), std::vector<std::string>{"512000"});
  // A valid account goes on by the mouse, and the change of tab posts it.
  cf0->selectAll();
  QTest::keyClicks(cf0, "530000");
  Reponses->Messages.clear();
  QTest::mouseClick(f.DBEditFrequents[1], Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), f.DBEditFrequents[1]);
  QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
  EXPECT_EQ(f.Onglets->currentIndex(), 0);
  // Google Test evaluates the streamed part only when the check fails. front() is thus reached
  // only with at least one message in the list.
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(Lignes("SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = \"BQ\""), std::vector<std::string>{"530000"});
}

// A piece-mode miscellaneous journal asks before its post: Cancel keeps the edit pending, No turns it to slip
// mode; the column settings and the naming masks go through their windows.
TEST_F(FenetresSaisie, JournalQuestionDuModeEtFenetresDuJournal) {
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\" WHERE JNL_CODE = \"OD\"");
  // Declared before the form, so it is destroyed after it: the window lives entirely with the
  // integrated store in use.
  const TGEDIntegree ged;  // the naming masks are on the document store's tab
  TFormJournal f;
  f.FJnlCode = "OD";
  f.Preparer();
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.DBEditLibelle->setFocus();
  f.DBEditLibelle->selectAll();
  QTest::keyClicks(f.DBEditLibelle, "Divers");
  f.DBEditLibContrepartie->setFocus();
  // The same pending edit is validated twice with two answers. Cancel makes Valider return false
  // and stores nothing; No changes the type from "P" to "B" and lets the post go through, so the
  // row reads "Divers|B" with the new label as well.
  Reponses->Reponses = {mrCancel};
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(f.TableJournal().State(), dsEdit);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_NE(Reponses->Messages.back().find("est en mode pièce"), std::string::npos) << Reponses->Messages.back();
  Reponses->Reponses = {mrNo};
  EXPECT_TRUE(f.Valider());
  EXPECT_EQ(Lignes("SELECT JNL_LIB, JNL_TYPE FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"Divers|B"});

  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormParamSaisie*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle().toStdString(), "Paramétrage saisie du journal \"OD\"");
    p->ListeDisponibles->setCurrentRow(0);
    QTest::mouseClick(p->BtnAjouter, Qt::LeftButton);
    QTest::mouseClick(p->BtnValider, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnColonnes, Qt::LeftButton);
  EXPECT_FALSE(Lignes("SELECT JNL_PAR_SAISIE FROM JOURNAL WHERE JNL_CODE = \"OD\"").at(0).empty());
  // The bold caption marks a journal that now has column settings of its own.
  EXPECT_TRUE(f.BtnColonnes->font().bold());

  Sql("UPDATE CABINET_PARAMETRE SET CAB_MASQ_PIECE = \"[JNL] [DATE]\", CAB_MASQ_DATE = \"AAAA-MM-JJ\"", "DB_C_COMPTA");
  test::QuandModal([](QWidget* w) {
    auto* n = qobject_cast<TFormParamNomsPieces*>(w);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->BtnRecuperer->isVisibleTo(n));
    // Puts "[JNL]" into the empty mask first, so that the next click shows that the practice's
    // masks replace what was typed and are not appended to it.
    n->MenuChamps->actions().at(5)->trigger();  // "Code journal"
    EXPECT_EQ(n->MasquePiece(), "[JNL]");
    QTest::mouseClick(n->BtnRecuperer, Qt::LeftButton);
    EXPECT_EQ(n->MasquePiece(), "[JNL] [DATE]");
    EXPECT_EQ(n->MasqueDate(), "AAAA-MM-JJ");
    QTest::mouseClick(n->BtnValider, Qt::LeftButton);
  });
  Reponses->Reponses = {mrYes, mrYes};
  // The naming button is on the document-store page, which has to be the current one for the click
  // to reach it.
  f.Onglets->setCurrentWidget(f.OngletGED);
  QTest::mouseClick(f.BtnNommage, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT JNL_MASQ_PIECE, JNL_MASQ_DATE FROM JOURNAL WHERE JNL_CODE = \"OD\""),
            std::vector<std::string>{"[JNL] [DATE]|AAAA-MM-JJ"});
  // "Récupérer..." then "&Annuler": the journal keeps its masks.
  Sql("UPDATE CABINET_PARAMETRE SET CAB_MASQ_PIECE = \"[PIECE]\"", "DB_C_COMPTA");
  test::QuandModal([](QWidget* w) {
    auto* n = qobject_cast<TFormParamNomsPieces*>(w);
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->BtnRecuperer, Qt::LeftButton);
    QTest::mouseClick(n->BtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnNommage, Qt::LeftButton);
  // The practice's mask was changed to "[PIECE]" before this run. Had it stayed as before,
  // fetching it and then cancelling would give the same value as confirming it.
  EXPECT_EQ(Lignes("SELECT JNL_MASQ_PIECE FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"[JNL] [DATE]"});
}

// What the nature, the entry mode and the counterpart rule show: the one-day option in slip mode, off and
// disabled with the automatic counterpart; the reversal for nature 5; the labels' change in piece mode only.
TEST_F(FenetresSaisie, JournalOptionsSelonNatureModeEtContrepartie) {
  // Starts with a manual counterpart "M", slip mode and the one-day option set, the state in which
  // the option is shown, ticked and enabled. Each click below then changes one condition.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CONTR_AUTO, JNL_RUPT_JOUR) VALUES (\"BQ\", "
      "\"Banque\", 3, \"B\", \"M\", TRUE)");
  // Set before Preparer, so that the window is prepared with a dossier that keeps no quantities.
  Parametre("PAR_QTE", Variant(false));
  TFormJournal f;
  f.FJnlCode = "BQ";
  f.Preparer();
  f.show();
  EXPECT_TRUE(f.CheckJourUnique->isVisibleTo(&f));
  EXPECT_TRUE(f.CheckJourUnique->isChecked());
  EXPECT_TRUE(f.CheckJourUnique->isEnabled());
  EXPECT_FALSE(f.CheckExtourne->isVisibleTo(&f));
  EXPECT_TRUE(f.RadioOptions[8]->isHidden());  // on a tab not shown: its own state
  EXPECT_FALSE(f.RadioOptions[1]->isEnabled());  // the dossier keeps no quantities
  // The buttons are looked up by caption within their group, so the case does not depend on their
  // order.
  QRadioButton* automatique = nullptr;
  for (QRadioButton* r : f.RadioContrepartie->findChildren<QRadioButton*>())
    if (r->text() == "Automatique sur le compte fréquent n°0") automatique = r;
  ASSERT_NE(automatique, nullptr);
  QTest::mouseClick(automatique, Qt::LeftButton, {}, QPoint(6, automatique->height() / 2));
  // Choosing the automatic counterpart clears the option as well as disabling it; otherwise a
  // value the user can no longer change would be stored.
  EXPECT_FALSE(f.CheckJourUnique->isChecked());
  EXPECT_FALSE(f.CheckJourUnique->isEnabled());
  QRadioButton* piece = nullptr;
  for (QRadioButton* r : f.RadioType->findChildren<QRadioButton*>())
    if (r->text() == "Pièce") piece = r;
  ASSERT_NE(piece, nullptr);
  QTest::mouseClick(piece, Qt::LeftButton, {}, QPoint(6, piece->height() / 2));
  EXPECT_FALSE(f.CheckJourUnique->isVisibleTo(&f));
  EXPECT_FALSE(f.RadioOptions[8]->isHidden());
  Reponses->Reponses = {};
  f.MenuChampsContrepartie->actions().at(0)->trigger();  // the pending edit posted, then the day appended
  // IIF turns the Jet boolean into 1 or 0 for the comparison. Nothing has called Valider yet: the
  // row is already up to date because the menu entry posts the pending edit first.
  EXPECT_EQ(Lignes("SELECT JNL_CONTR_AUTO, JNL_TYPE, IIF(JNL_RUPT_JOUR, 1, 0) FROM JOURNAL WHERE JNL_CODE = \"BQ\""),
            std::vector<std::string>{"O|P|0"});
  // Each menu entry appends a blank and its field, even to an empty text: the first gives "
  // [JOUR]", this one makes it " [JOUR] [ANNEE]". The text itself reaches the base with Valider.
  f.MenuChampsContrepartie->actions().at(2)->trigger();
  EXPECT_EQ(f.DBEditLibContrepartie->text().toStdString(), " [JOUR] [ANNEE]");
  EXPECT_TRUE(f.Valider());
  EXPECT_EQ(Lignes("SELECT JNL_LIB_CONTR FROM JOURNAL WHERE JNL_CODE = \"BQ\""), std::vector<std::string>{" [JOUR] [ANNEE]"});
}

// The nature of a journal that has entries of the exercise changes only once confirmed, and is then stored.
TEST_F(FenetresSaisie, JournalDejaUtilise) {
  // Slip mode keeps the question about piece mode out of this case, so the replies below go to the
  // one about a journal in use.
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"B\" WHERE JNL_CODE = \"OD\"");
  Sql("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT) VALUES (2024, 3, \"E\", \"OD\", FALSE)");
  TFormJournal f;
  f.FJnlCode = "OD";
  f.Preparer();
  f.show();
  QRadioButton* achat = nullptr;
  for (QRadioButton* r : f.RadioNature->findChildren<QRadioButton*>())
    if (r->text() == "Achat") achat = r;
  ASSERT_NE(achat, nullptr);
  Reponses->Reponses = {mrCancel};
  QTest::mouseClick(achat, Qt::LeftButton, {}, QPoint(6, achat->height() / 2));
  EXPECT_EQ(Reponses->Messages.back(), "Ce journal est déjà utilisé !\n\rÊtes-vous sûr de vouloir modifier ces données ?");
  // The button may be set back only after the click has returned, so the check keeps running the
  // event loop until it holds. The record must still have nature 4.
  QTRY_VERIFY(!achat->isChecked());
  EXPECT_EQ(f.TableJournal().FieldByName("JNL_NATURE").AsInteger(), 4);
  Reponses->Reponses = {mrOk};
  QTest::mouseClick(achat, Qt::LeftButton, {}, QPoint(6, achat->height() / 2));
  // Waits for the post that follows the confirmation. The edit does not stay pending, and no call
  // to Valider is needed to store nature 1.
  QTRY_COMPARE(f.TableJournal().State(), dsBrowse);
  EXPECT_EQ(Lignes("SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"1"});
}

// The automatic VAT line of a journal without VAT account: the warning, the journal master installed for the
// entry tools opens on it, and the test answers again with what was keyed there.
TEST_F(FenetresSaisie, JournalOuvertParLeControleDeTVA) {
  TKELTable& j = *Compta().TableJOURNAL();
  // ControlerTVAJournal works on the journal the table stands on, so the cursor is placed on "OD"
  // first.
  ASSERT_TRUE(j.Locate("JNL_CODE", {Variant(std::string("OD"))}, {}));
  EXPECT_FALSE(ControlerTVAJournal(j, nullptr));  // no window installed: the warning only
  InstallerFenetresSaisie();
  // In slip mode the piece-mode question is not asked when the window is closed, which would
  // otherwise meet the post of the VAT fields.
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"B\" WHERE JNL_CODE = \"OD\"");
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormJournal*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DBEditCode->text().toStdString(), "OD");
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->DBEditCompteTVA->setFocus();
    QTest::keyClicks(f->DBEditCompteTVA, "445660");
    f->DBEditTauxTVA->setFocus();
    QTest::keyClicks(f->DBEditTauxTVA, "20");
    f->DBEditLibelle->setFocus();
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  // True only because the account and the rate were keyed inside the window: the journal is tested
  // again after it closes. The same call returned false above with no window installed.
  EXPECT_TRUE(ControlerTVAJournal(j, nullptr));
  EXPECT_EQ(Reponses->Messages.back(),
            "Vous devez renseigner le compte et le taux de TVA du journal pour utiliser la saisie automatique !");
}

// A deleted journal's prior-exercise entries go to the journal picked in the "Information" window.
TEST_F(FenetresSaisie, JournalSupprimeAvecSonJournalDeTransfert) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"Anciens\", 1)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
  // One entry of 2022 under the journal to delete. It cannot be left with a code that no longer
  // exists, so the deletion asks for a journal to receive it.
  Sql("INSERT INTO HISTO_ECRITURE (HE_ANNEE, HE_MOIS, JNL_CODE) VALUES (2022, 5, \"AN\")");
  TFormJournal f;
  f.FJnlCode = "AN";
  f.Preparer();
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormJournalSuppression*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->LabelExplication->text().toStdString().find("\"AN\""), std::string::npos);
    // The journal being deleted is not offered, which leaves AC and OD in code order; index 1 is
    // therefore "OD".
    ASSERT_EQ(d->ComboJournal->count(), 2);
    EXPECT_EQ(d->ComboJournal->itemText(0).toStdString(), "AC - Achats");
    d->ComboJournal->setCurrentIndex(1);
    QTest::mouseClick(d->BtnOk, Qt::LeftButton);
  });
  f.Supprimer();
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
  // The old entry now belongs to "OD" and the journal is gone. The confirmation was answered by
  // the default mrYes.
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM HISTO_ECRITURE"), std::vector<std::string>{"OD"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = \"AN\""), std::vector<std::string>{"0"});
}

// A journal code an entry form meets: an existing code passes, a new one is created through the add prompt.
TEST_F(FenetresSaisie, JournalProposeALaCreation) {
  // The code is passed by reference: the user may correct it in the prompt, and the caller then
  // goes on with the corrected one. Here "NV" goes in and "NV2" comes back. An existing code
  // returns true without any window.
  std::string code = "OD";
  EXPECT_TRUE(ProposerCreationJournal(code));
  code = "NV";
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormAjoutEnreg*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MaskEditClePrimaire->text().toStdString(), "NV");
    d->MaskEditClePrimaire->setText("NV2");
    QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
  });
  Reponses->Reponses = {mrYes};
  EXPECT_TRUE(ProposerCreationJournal(code));
  EXPECT_EQ(code, "NV2");
  // The defaults of a new journal, in the order of the SELECT: nature 4, piece mode, closed to the
  // company, manual counterpart, currency "E", -1 for no filing node, and "D" for the four
  // duplication settings. Piece mode remains because the question was answered Yes.
  EXPECT_EQ(Lignes("SELECT JNL_NATURE, JNL_TYPE, IIF(JNL_IVOLTA, 1, 0), JNL_CONTR_AUTO, JNL_MON, ARBOGED_ID, JNL_ECH, "
                   "JNL_RAZ_LIB, JNL_DUP_INT, JNL_AUTO_DUP_LIB FROM JOURNAL WHERE JNL_CODE = \"NV2\""),
            std::vector<std::string>{"4|P|0|M|E|-1|D|D|D|D"});
  EXPECT_NE(Reponses->Messages.back().find("est en mode pièce"), std::string::npos);
}

// The document-store tab only with the integrated store, its node chosen then removed; the plan buttons and the
// naming group hidden from the company's own user, who sees only the journals open to the company.
TEST_F(FenetresSaisie, JournalPlanDeClassementEtAccesEntreprise) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_IVOLTA) VALUES (\"VT\", \"Ventes\", 2, TRUE)");
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 7, ARBOGED_CH = \"Dossier\" WHERE JNL_CODE = \"OD\"");
  {
    // In a block of its own, so this window is gone before the integrated store is switched on for
    // the next one.
    TFormJournal f;
    f.Preparer();
    EXPECT_FALSE(f.Onglets->isTabVisible(f.Onglets->indexOf(f.OngletGED)));
  }
  const TGEDIntegree ged;
  TFormJournal f;
  f.FJnlCode = "OD";
  int appels = 0;
  // Replaces the filing-plan chooser. Path and identifier come in with the journal's present
  // values and are overwritten with the choice; the return value says whether there was one.
  f.ChoisirPlanClassement = [&appels](std::string& Chemin, int32_t& Id) {
    ++appels;
    EXPECT_EQ(Id, 7);  // the chooser opens on the journal's node
    EXPECT_EQ(Chemin, "Dossier");
    Chemin = "Dossier\\Achats";
    Id = 42;
    return true;
  };
  f.Preparer();
  EXPECT_TRUE(f.Onglets->isTabVisible(f.Onglets->indexOf(f.OngletGED)));
  EXPECT_TRUE(f.GroupeNommage->isVisibleTo(f.OngletGED));
  EXPECT_EQ(f.GroupeNommage->title().toStdString(), "Nommage des pièces saisie Panière");
  QTest::mouseClick(f.BtnPlanClassement, Qt::LeftButton);
  EXPECT_EQ(appels, 1);
  // The choice is stored by the click itself, with no Valider. Removing it below writes -1 and an
  // empty path, the same -1 a new journal receives.
  EXPECT_EQ(Lignes("SELECT ARBOGED_ID, ARBOGED_CH FROM JOURNAL WHERE JNL_CODE = \"OD\""),
            std::vector<std::string>{"42|Dossier\\Achats"});
  EXPECT_EQ(f.DBEditCheminGED->toolTip().toStdString(), "Dossier\\Achats");
  QTest::mouseClick(f.BtnSupprimerPlan, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT ARBOGED_ID, ARBOGED_CH FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"-1|"});
  // A cancelled choice changes nothing.
  f.ChoisirPlanClassement = [](std::string&, int32_t&) { return false; };
  QTest::mouseClick(f.BtnPlanClassement, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT ARBOGED_ID FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"-1"});

  const test::TAccesEntreprise entreprise;
  TFormJournal e;
  e.Preparer();
  // "VT" was inserted with JNL_IVOLTA true; "OD" comes from the fixture without it and is filtered
  // out, so the table holds a single row.
  EXPECT_EQ(e.TableJournal().FieldByName("JNL_CODE").AsString(), "VT");
  e.TableJournal().Next();
  EXPECT_TRUE(e.TableJournal().Eof());  // "OD" is not open to the company
  EXPECT_FALSE(e.BtnPlanClassement->isVisibleTo(e.OngletGED));
  EXPECT_FALSE(e.BtnSupprimerPlan->isVisibleTo(e.OngletGED));
  EXPECT_FALSE(e.GroupeNommage->isVisibleTo(e.OngletGED));
  // A collaborator working for the company sees them all.
  ConnexionCollaborateur().SetAccesCollabComptaEntWeb(true);
  TFormJournal c;
  c.Preparer();
  // Reset straight after Preparer so that the setting does not outlive the case. The count below
  // still finds both journals: which ones are listed was decided during Preparer.
  ConnexionCollaborateur().SetAccesCollabComptaEntWeb(false);
  int n = 0;
  for (c.TableJournal().First(); !c.TableJournal().Eof(); c.TableJournal().Next()) ++n;
  EXPECT_EQ(n, 2);
}

// The chooser lists the journals with their display columns and moves the window to the one chosen; the currency
// of a multi-currency dossier is picked by its letter; the block date, or "Aucune"; the help beside the
// counterpart only with the help context file.
TEST_F(FenetresSaisie, JournalChercherDeviseBlocageEtAide) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_DER_MOIS, JNL_DER_ANNEE, JNL_DATE_BLOQ, JNL_MON) VALUES "
      "(\"BQ\", \"Banque\", 3, 3, 2024, DATESERIAL(2024, 1, 31), \"U\")");
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES (\"USD\", \"Dollar\")", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) VALUES "
      "(\"USD\", DATESERIAL(2024, 1, 2), 1.1, 0.9)",
      "DB_C_COMMUN");
  Sql("UPDATE JOURNAL SET JNL_MON = \"E\" WHERE JNL_CODE = \"OD\"");
  Sql("UPDATE PARAMETRE SET PAR_MULTI_DEVISE = TRUE");
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_MULTI_DEVISE = TRUE");
  KELBdd::RafraichirTables({Compta().TablePARAMETRE()});
  // Puts the parameters back when the scope ends, including when an ASSERT leaves the case early.
  // It is declared before the windows, so they are destroyed first. The flag exists in two tables
  // and both are changed together.
  struct TRetour {
    ~TRetour() {
      Sql("UPDATE PARAMETRE SET PAR_MULTI_DEVISE = FALSE");
      Sql("UPDATE PARAMETRE_COMPTA SET PAR_MULTI_DEVISE = FALSE");
      KELBdd::RafraichirTables({Compta().TablePARAMETRE()});
    }
  } retour;

  TFormJournal f;
  f.FJnlCode = "OD";
  f.Preparer();
  EXPECT_FALSE(f.BtnAideContrepartie->isVisibleTo(&f));
  EXPECT_EQ(f.LabelDateBlocage->text().toStdString(), "Aucune");
  // The captions of the block date and of the F10 VAT, with its hint.
  std::vector<std::string> libelles;
  // Caption and hint are joined with a bar, so an expected text ending in the bar, as for the
  // block date, also states that the label has no hint.
  for (QLabel* l : f.findChildren<QLabel*>()) libelles.push_back(l->text().toStdString() + "|" + l->toolTip().toStdString());
  for (const char* attendu : {"Date de blocage :|",
                              "TVA pour saisie automatique (F10) - N° de compte|L'appui sur cette touche est prioritaire "
                              "au paramétrage de TVA."})
    EXPECT_NE(std::find(libelles.begin(), libelles.end(), attendu), libelles.end()) << attendu;
  ASSERT_TRUE(f.GroupeDevise->isVisibleTo(&f));
  ASSERT_EQ(f.ComboDevise->count(), 2);
  EXPECT_EQ(f.ComboDevise->itemText(1).toStdString(), "USD - Dollar");
  EXPECT_EQ(f.ComboDevise->currentIndex(), 0);  // "E"
  f.ComboDevise->setCurrentIndex(1);
  // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so the
  // signal is sent by hand. It is what stores the currency, as the letter "U".
  emit f.ComboDevise->activated(1);
  EXPECT_EQ(Lignes("SELECT JNL_MON FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"U"});

  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Sélection");
    EXPECT_EQ(c->GroupBoxNomChamp->title().toStdString(), "Code journal");
    TMemTable& t = *c->DataSetGrille();
    std::vector<std::string> lignes;
    for (t.First(); !t.Eof(); t.Next())
      lignes.push_back(t.FieldByName("JNL_CODE").AsString() + "|" + t.FieldByName("JNL_NATURE_STRING").AsString() + "|" +
                       t.FieldByName("JNL_DATE").AsString() + "|" + t.FieldByName("DATE_BLOCAGE").AsString());
    // Month 3 and year 2024 are shown as "03/2024", and nature 3 as its name. "OD" has neither a
    // last entry nor a block date, and both columns stay empty instead of showing a zero date.
    EXPECT_EQ(lignes, (std::vector<std::string>{"BQ|Trésorerie|03/2024|31/01/2024", "OD|OD||"}));
    EXPECT_EQ(t.FieldByName("JNL_DATE").DisplayLabel(), "Der. saisie");
    // The loop has left the cursor at the end, on "OD"; it goes back to "BQ" so that OK returns a
    // journal other than the window's own.
    t.First();
    c->CliquerOK();
  });
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(f.TableJournal().FieldByName("JNL_CODE").AsString(), "BQ");
  EXPECT_EQ(f.LabelDateBlocage->text().toStdString(), "31/01/2024");
  EXPECT_EQ(f.ComboDevise->currentIndex(), 1);  // "U"
  // Cancel: the window stays on its journal.
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    // Moves to another row before cancelling, so that staying on "BQ" is not simply the result of
    // an unmoved cursor.
    c->DataSetGrille()->Last();
    c->CliquerAnnuler();
  });
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(f.TableJournal().FieldByName("JNL_CODE").AsString(), "BQ");

  // The process number in the name keeps test programs running at the same time out of each
  // other's directory.
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("kel_aide_journal_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  std::ofstream(dossier / "MRVAide.ctx") << "#FormJournal.RadioContrepartie\r\nLa contrepartie\r\n";
  const std::string avant = RepertoireExecutable();
  DefinirRepertoireExecutable(dossier.string());
  auto shell = std::make_shared<ShellTrace>();
  KELShell::Definir(shell);
  TFormJournal a;
  // The executable's directory is needed only while the window is constructed: it is put back
  // before Preparer, and the help button is visible all the same.
  DefinirRepertoireExecutable(avant);
  a.Preparer();
  EXPECT_TRUE(a.BtnAideContrepartie->isVisibleTo(&a));
  a.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
  QTest::mouseClick(a.BtnAideContrepartie, Qt::LeftButton);
  // The trace is taken off before the checks on it, so that a failing ASSERT below cannot leave it
  // installed. The local pointer keeps its list alive.
  KELShell::Definir(nullptr);
  std::filesystem::remove_all(dossier);
  // An ASSERT, because the next two lines index the first element.
  ASSERT_EQ(shell->Ouverts.size(), 1u);
  EXPECT_NE(shell->Ouverts[0].find("journaux.htm"), std::string::npos) << shell->Ouverts[0];
  EXPECT_NE(shell->Ouverts[0].find("#contrepartie"), std::string::npos) << shell->Ouverts[0];
}

// "..." opens the chart in selection mode on the field's value: a treasury journal's account 0 within "51" to "53"
// and nines, the others and the VAT account from "1" to "F" and twelve "z"; the account chosen goes into the field.
TEST_F(FenetresSaisie, JournalComptesChoisisDansLePlan) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ\", \"Banque\", 3, \"512\")");
  // The account length fixes the upper bound of the treasury range: "53" is filled with nines up
  // to 8 characters, giving 53999999. It is set in both parameter tables before the window is
  // prepared.
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_LONG_CPT = 8");
  Sql("UPDATE PARAMETRE SET PAR_LONG_CPT = 8");
  KELBdd::RafraichirTables({Compta().TablePARAMETRE()});
  TFormJournal f;
  f.FJnlCode = "BQ";
  std::vector<std::string> appels;
  std::string reponse = "512100";
  // Stands in for the chart window: it notes the value and range received and answers with
  // reponse, captured by reference so that the case can change it between two clicks. An empty
  // reponse means a cancel.
  f.ChoisirCompte = [&](const std::string& Compte, const std::string& Debut, const std::string& Fin, std::string& Choisi) {
    appels.push_back(Compte + "|" + Debut + "|" + Fin);
    if (reponse.empty()) return false;
    Choisi = reponse;
    return true;
  };
  f.Preparer();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Onglets->setCurrentIndex(1);
  QTest::mouseClick(f.BtnFrequents[0], Qt::LeftButton);
  EXPECT_EQ(f.DBEditFrequents[0]->text().toStdString(), "512100");
  reponse = "401000";
  QTest::mouseClick(f.BtnFrequents[3], Qt::LeftButton);
  reponse.clear();
  f.Onglets->setCurrentIndex(0);
  QTest::mouseClick(f.BtnCompteTVA, Qt::LeftButton);  // cancelled: the field stays
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Lignes("SELECT JNL_CF0, JNL_CF3, JNL_CPT_TVA FROM JOURNAL WHERE JNL_CODE = \"BQ\""),
            std::vector<std::string>{"512100|401000|"});
  // One entry per click. Account 0 passes its value "512" with the treasury range; frequent
  // account 3 and the VAT account were empty and get the general range. The cancelled VAT call is
  // noted too, though it left its field blank.
  EXPECT_EQ(appels, (std::vector<std::string>{"512|51|53999999", "|1|Fzzzzzzzzzzzz", "|1|Fzzzzzzzzzzzz"}));
}

// "A&nnuler" drops the pending edit; the navigator reaches the first and the last journal.
TEST_F(FenetresSaisie, JournalAnnulerEtNavigation) {
  // With "OD" from the fixture the codes are AC, OD, VT, so the journal opened lies in the middle
  // and both ends require a real move.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  TFormJournal f;
  f.FJnlCode = "OD";
  f.Preparer();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.DBEditLibelle->setFocus();
  f.DBEditLibelle->selectAll();
  QTest::keyClicks(f.DBEditLibelle, "Autre");
  f.DBEditLibContrepartie->setFocus();
  // Makes sure there is a pending edit to drop; without it the cancel would be tested on an
  // unchanged record.
  ASSERT_EQ(f.TableJournal().State(), dsEdit);
  QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  EXPECT_EQ(f.TableJournal().State(), dsBrowse);
  // The field must show the stored label again, not only the base: a cancel that left "Autre" on
  // screen would suggest that the change is still there.
  EXPECT_EQ(f.DBEditLibelle->text().toStdString(), "Opérations");
  EXPECT_EQ(Lignes("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"Opérations"});
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  EXPECT_EQ(f.TableJournal().FieldByName("JNL_CODE").AsString(), "VT");
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  EXPECT_EQ(f.TableJournal().FieldByName("JNL_CODE").AsString(), "AC");
  EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace kel
