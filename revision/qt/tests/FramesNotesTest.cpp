// The two notes frames offscreen on a real dossier, on their own (as another window embeds them) and in the notes
// window: the settings text, the lines shown, the values and the total, a past exercise, the context menu's
// rules and sending (no recipient nor cycle, a cycle, a recipient), cut and paste between accounts and kinds,
// "Copier sur N", deleting all, the question when a changed note is left, and the CSV export read back.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>

#include <cmath>
#include <fstream>
#include <map>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/NotesRevision.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/U_KELException.h"
#include "revision/CopieNotesCompte.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "revision/qt/F_NotesCompte.h"
#include "revision/qt/PeintureNotes.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class ShellNotes : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

class FramesNotes : public TDossierOuvertTest {
protected:
  FramesNotes() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KELShell::Definir(Shell);
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    DataModuleBDDCommun().SetCollaborateur("JD");
    for (const char* t : {"NOTES_COMPTE", "NOTES_CAL_COMPTE", "NOTES_CYCLE", "BALANCE", "COMPTE"}) Sql(Format("DELETE FROM %s", t));
    Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
    for (const auto& [c, lib] : {std::pair{"601000", "Achats"}, {"622000", "Honoraires"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"%s\", FALSE)", c, lib));
    Rafraichir(Compta().TableCOMPTE());
    Compta().ViderNotesACopier();
  }
  ~FramesNotes() override {
    AppelEditeurDestNote().LiberationFiches();
    FermerNotesCompteMultiFenetrage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Compta().ViderNotesACopier();
    DataModuleBDDCommun().SetCollaborateur("");
    KELShell::Definir(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static int32_t Note(bool Calcul, const std::string& Compte, int Exercice, const std::string& Texte,
                      const std::string& Formule = "", bool Sus = false) {
    TNoteTexteCompte n;
    n.Texte = Texte;
    n.Formule = Formule;
    n.Sus = Sus;
    return AjouterNoteCompte(Calcul, Compte, Exercice, n);
  }
  // The row alone, whatever modifier key another case left held (the grid would extend its selection).
  static void Choisir(TCadreNotesCompte& c, int Ligne) {
    c.GridNotes->setCurrentCell(Ligne, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  static std::string Cellule(const TCadreNotesCompte& c, int Ligne, int Colonne) {
    return c.GridNotes->item(Ligne, Colonne)->text().toStdString();
  }
  // The grid's row height in the notes window (3.5 default rows) or elsewhere (2.5).
  static int Hauteur(double Facteur) {
    QTableWidget grille;
    return static_cast<int>(std::lround(grille.verticalHeader()->defaultSectionSize() * Facteur));
  }
  static std::vector<std::string> Visibles(QMenu& Menu) {
    std::vector<std::string> v;
    for (QAction* a : Menu.actions())
      if (a->isVisible() && !a->isSeparator()) v.push_back(a->text().toStdString());
    return v;
  }
  static std::string Octets(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  std::shared_ptr<ShellNotes> Shell = std::make_shared<ShellNotes>();
};

TEST_F(FramesNotes, CadreSeulLignesValeursEtParametres) {
  Note(true, "601000", 0, "Un\nDeux\nTrois\nQuatre\nCinq", "1000+250,5");
  TFrameNoteCalcul cadre;
  // An offset outside 0 to 10 becomes 0.
  cadre.Parametres("601000;12");
  cadre.Connecter(true);
  ASSERT_TRUE(cadre.Connecte());
  EXPECT_EQ(cadre.Exercice(), 0);
  ASSERT_EQ(cadre.GridNotes->rowCount(), 1);
  EXPECT_EQ(Cellule(cadre, 0, 0), "Un\nDeux [...]");
  EXPECT_EQ(cadre.GridNotes->rowHeight(0), Hauteur(2.5));
  EXPECT_EQ(Cellule(cadre, 0, 1), ResultatNoteCalcul("1250,5"));
  EXPECT_EQ(cadre.CalculerTotal(), ResultatNoteCalcul("1250,5"));
  EXPECT_EQ(cadre.Note().substr(0, 31), "Note de calcul \\ Aucun statut \\");
  Note(true, "601000", 0, "Erreur", "1/0");
  cadre.Rafraichir();
  EXPECT_EQ(cadre.StaticTextTOTAL->text().toStdString(), "#CALCUL");
  EXPECT_THROW(cadre.Parametres("601000;x"), EConvertError);
  cadre.Parametres("999999;0");
  EXPECT_FALSE(cadre.Connecte());
  EXPECT_EQ(cadre.Note(), "");

  // In the notes window a text shows three lines.
  OuvrirNoteCompte("601000", 0, true);
  TFormNotesCompte* f = qobject_cast<TFormNotesCompte*>(QApplication::activeWindow());
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* n = qobject_cast<TFormNotesCompte*>(w)) f = n;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Cellule(*f->FrameNoteCalcul, f->FrameNoteCalcul->GridNotes->rowCount() - 1, 0), "Un\nDeux\nTrois [...]");
  EXPECT_EQ(f->FrameNoteCalcul->GridNotes->rowHeight(0), Hauteur(3.5));
  EXPECT_EQ(f->FrameNoteCpt->GridNotes->verticalHeader()->defaultSectionSize(), Hauteur(3.5));
  // Reconnecting the frame does not grow its rows again.
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  EXPECT_EQ(cadre.GridNotes->rowHeight(0), Hauteur(2.5));
}

// The untitled column shows an icon for an open point in suspense and another for an open permanent note; a
// done one and a note without status have none.
TEST_F(FramesNotes, GrillePeinteFondsSignatureEtCoche) {
  Note(true, "601000", 0, "Premier", "2");
  Note(true, "601000", 0, "Second", "3", true);
  TFrameNoteCalcul cadre;
  cadre.resize(900, 500);
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  cadre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cadre));
  ASSERT_EQ(cadre.GridNotes->rowCount(), 2);
  EXPECT_EQ(cadre.GridNotes->horizontalHeader()->height(), 20);
  const auto rect = [&](int Ligne, int Colonne) { return cadre.GridNotes->visualRect(cadre.GridNotes->model()->index(Ligne, Colonne)); };
  // The first row is selected: the selection colour while the frame has the focus, a fixed one once it lost it;
  // the second row the alternate colour.
  Choisir(cadre, 0);
  cadre.GridNotes->setFocus();
  EXPECT_EQ(cadre.GridNotes->viewport()->grab().toImage().pixelColor(rect(0, 2).topLeft() + QPoint(1, 1)),
            CouleurQt(KELUtilsTheme::ObtenirCouleurFondCellule(ktcSelection, clHighlight)));
  cadre.GridNotes->clearFocus();
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  const QImage image = cadre.GridNotes->viewport()->grab().toImage();
  const auto pixel = [&](const QPoint& p) { return image.pixelColor(p); };
  EXPECT_EQ(pixel(rect(0, 2).topLeft() + QPoint(1, 1)), CouleurQt(CouleurSelectionSansFocus));
  const QColor base = cadre.GridNotes->palette().color(QPalette::Base);
  const QColor alterne = CouleurQt(KELUtilsStyle::DeterminerCouleurAlternative(RGB(base.red(), base.green(), base.blue())));
  EXPECT_EQ(pixel(rect(1, 2).topLeft() + QPoint(1, 1)), alterne);
  // Something is written in the signature box of each note, and the check box of the note in suspense differs
  // from the empty cell of the plain note.
  const auto encre = [&](const QRect& Boite, const QColor& Fond) {
    int n = 0;
    for (int x = Boite.left(); x <= Boite.right(); ++x)
      for (int y = Boite.top(); y <= Boite.bottom(); ++y) n += pixel(QPoint(x, y)) != Fond;
    return n;
  };
  const int ligneSuspens = cadre.Notes()[0].Sus ? 0 : 1;
  for (int l : {0, 1}) {
    const QColor fond = l == 0 ? CouleurQt(CouleurSelectionSansFocus) : alterne;
    EXPECT_GT(encre(RectSignatureNote(rect(l, 0)).intersected(rect(l, 0)), fond), 10) << l;
    EXPECT_EQ(encre(rect(l, 5).adjusted(1, 1, -1, -1), fond) > 10, l == ligneSuspens) << l;
  }
}

TEST_F(FramesNotes, IconesDeStatut) {
  struct Cas { const char* Texte; bool Sus, Per, Reg; };
  const Cas cas[] = {{"Suspens", true, false, false}, {"Suspens fait", true, false, true},
                     {"Permanente", false, true, false}, {"Permanente faite", false, true, true}, {"Simple", false, false, false}};
  for (bool calcul : {true, false}) {
    Sql(calcul ? "DELETE FROM NOTES_CAL_COMPTE" : "DELETE FROM NOTES_COMPTE");
    for (const Cas& c : cas) {
      const int32_t code = Note(calcul, "601000", 0, c.Texte, "1", c.Sus);
      Sql(Format(calcul ? "UPDATE NOTES_CAL_COMPTE SET NCC_PER = %s, NCC_REG = %s WHERE NCC_CODE = %d"
                        : "UPDATE NOTES_COMPTE SET NC_PER = %s, NC_REG = %s WHERE NC_CODE = %d",
                 c.Per ? "TRUE" : "FALSE", c.Reg ? "TRUE" : "FALSE", code));
    }
    std::unique_ptr<TCadreNotesCompte> cadre(calcul ? static_cast<TCadreNotesCompte*>(new TFrameNoteCalcul) : new TFrameNoteCpt);
    cadre->Parametres("601000;0");
    cadre->Connecter(true);
    const int colonne = calcul ? 3 : 2;
    EXPECT_TRUE(cadre->GridNotes->horizontalHeaderItem(colonne)->text().isEmpty());
    std::map<std::string, QImage> icones;
    for (int r = 0; r < cadre->GridNotes->rowCount(); ++r) {
      const QIcon icone = cadre->GridNotes->item(r, colonne)->data(Qt::DecorationRole).value<QIcon>();
      icones[Cellule(*cadre, r, 0)] = icone.isNull() ? QImage() : icone.pixmap(16, 16).toImage();
    }
    SCOPED_TRACE(calcul ? "notes de calcul" : "notes de compte");
    ASSERT_EQ(icones.size(), 5u);
    EXPECT_FALSE(icones["Suspens"].isNull());
    EXPECT_FALSE(icones["Permanente"].isNull());
    EXPECT_NE(icones["Suspens"], icones["Permanente"]);
    for (const char* sans : {"Suspens fait", "Permanente faite", "Simple"}) EXPECT_TRUE(icones[sans].isNull()) << sans;
  }
}

// A double click on the status icon opens the note as on its text; on the category, the status or the done mark it
// does nothing (those cells are changed in place), in both frames.
TEST_F(FramesNotes, DoubleClicSurLIconeDeStatut) {
  for (const bool calcul : {true, false}) {
    SCOPED_TRACE(calcul ? "calcul" : "texte");
    Sql(Format("DELETE FROM %s", calcul ? "NOTES_CAL_COMPTE" : "NOTES_COMPTE"));
    Note(calcul, "601000", 0, "A revoir", "5", true);
    std::unique_ptr<TCadreNotesCompte> cadre;
    if (calcul)
      cadre = std::make_unique<TFrameNoteCalcul>();
    else
      cadre = std::make_unique<TFrameNoteCpt>();
    cadre->Parametres("601000;0");
    cadre->Connecter(true);
    Choisir(*cadre, 0);
    const int categorie = calcul ? 2 : 1;
    for (const int c : {categorie, categorie + 2, categorie + 3}) {
      emit cadre->GridNotes->cellDoubleClicked(0, c);
      EXPECT_FALSE(cadre->EnEdition()) << c;
    }
    emit cadre->GridNotes->cellDoubleClicked(0, categorie + 1);
    EXPECT_TRUE(cadre->EnEdition());
    EXPECT_EQ(cadre->MemoTexte->toPlainText().toStdString(), "A revoir");
    cadre->AnnulerNote();
  }
}

TEST_F(FramesNotes, ExerciceAnterieurEnLectureSeule) {
  Note(true, "601000", 3, "Ancienne", "5", true);
  TFrameNoteCalcul cadre;
  cadre.Parametres("601000;3");
  cadre.Connecter(true);
  EXPECT_TRUE(cadre.BitBtnAjouter->isHidden());
  EXPECT_EQ(cadre.BitBtnModifier->text(), "Voir la note");
  EXPECT_FALSE(cadre.BitBtnModifier->isEnabled());
  // The grid is painted on the read-only background.
  EXPECT_EQ(cadre.GridNotes->palette().color(QPalette::Base), cadre.palette().color(QPalette::Window));
  Choisir(cadre, 0);
  emit cadre.GridNotes->cellDoubleClicked(0, 0);
  EXPECT_TRUE(cadre.EnEdition());
  EXPECT_TRUE(cadre.MemoTexte->isReadOnly());
  EXPECT_FALSE(cadre.BitBtnValider->isVisibleTo(&cadre));
  cadre.AnnulerNote();
  cadre.CliquerCellule(0, cadre.GridNotes->columnCount() - 1);
  EXPECT_EQ(Lignes("SELECT NCC_REG FROM NOTES_CAL_COMPTE"), std::vector<std::string>{"True"});
  // The menu of a past exercise: "Copier sur N" offered, the changing items not.
  cadre.PopupMenuPopup();
  EXPECT_TRUE(cadre.MenuCopierSurN->isVisible());
  EXPECT_FALSE(cadre.MenuEffacer->isVisible());
  EXPECT_FALSE(cadre.MenuColler->isEnabled());
  EXPECT_FALSE(cadre.MenuSupprimerTout->isEnabled());
  // Sending from it is refused, nothing written.
  cadre.MenuItemEnvoyerVersCycleClick();
  EXPECT_EQ(Reponses->Messages.back(), "Vous ne pouvez pas envoyer ce texte sur une note de cycle antérieur !");
  EXPECT_TRUE(Lignes("SELECT CYC_CODE FROM NOTES_CYCLE").empty());
}

TEST_F(FramesNotes, MenuEnvoyerVersSelonDestinatairesEtCycle) {
  Note(false, "601000", 0, "Relance", "", true);
  TFrameNoteCpt cadre;
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  Choisir(cadre, 0);
  // No recipient, no cycle: neither the submenu nor the cycle item.
  cadre.PopupMenuPopup();
  EXPECT_EQ(cadre.MenuItemNoteEnvoyerVers, nullptr);
  EXPECT_FALSE(cadre.MenuItemEnvoyerVersCycle->isVisible());
  EXPECT_FALSE(cadre.MenuEffacer->isVisible());
  EXPECT_FALSE(cadre.MenuAnnuler->isVisible());
  // A cycle: the cycle item, which sends the note and opens the cycle's editor.
  Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES ('601000', 'F', 100, 0)");
  cadre.PopupMenuPopup();
  EXPECT_TRUE(cadre.MenuItemEnvoyerVersCycle->isVisible());
  EXPECT_EQ(cadre.CodeNote, std::to_string(cadre.Notes()[0].Code));
  cadre.MenuItemEnvoyerVersCycle->trigger();
  const std::vector<std::string> cycle = Lignes("SELECT CYC_CODE, NOTE_CYCLE_N FROM NOTES_CYCLE");
  ASSERT_EQ(cycle.size(), 1u);
  EXPECT_NE(cycle[0].find("601000: Achats (100,00"), std::string::npos);
  EXPECT_NE(cycle[0].find("Relance"), std::string::npos);
  ASSERT_EQ(AppelEditeurDestNote().ListeFiches().size(), 1u);
  EXPECT_EQ(AppelEditeurDestNote().ListeFiches()[0]->objectName().toStdString(), "FormEditeurRTFEtendu_F");
  // A recipient: the submenu with it and the cycle's item; the recipient's editor gets the note after its own.
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EXP', 'Expert')", "DB_C_COMPTA");
  Sql("DELETE FROM DESTINATAIRE_NOTE");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('EXP', '{\\rtf1 Synthese\\par}')");
  cadre.PopupMenuPopup();
  cadre.PopupMenuPopup();
  ASSERT_NE(cadre.MenuItemNoteEnvoyerVers, nullptr);
  EXPECT_EQ(Visibles(*cadre.MenuItemNoteEnvoyerVers), (std::vector<std::string>{"Expert", "Note de cycle..."}));
  EXPECT_TRUE(cadre.MenuItemNoteEnvoyerVers->menuAction()->isEnabled());
  EXPECT_FALSE(cadre.MenuItemEnvoyerVersCycle->isVisible());
  cadre.MenuItemNoteEnvoyerVers->actions()[0]->trigger();
  TFormEditeurRTFEtendu* e = nullptr;
  for (const auto& fiche : AppelEditeurDestNote().ListeFiches())
    if (fiche->objectName() == "FormEditeurRTFEtenduEXP_SEPW_0") e = fiche.get();
  ASSERT_NE(e, nullptr);
  const std::string texte = e->WPRichText->toPlainText().toStdString();
  EXPECT_EQ(texte.substr(0, 9), "Synthese\n");
  EXPECT_NE(texte.find("Relance"), std::string::npos);
}

TEST_F(FramesNotes, CouperCollerEntreComptesEtGenres) {
  Note(true, "601000", 0, "Stock", "5");
  Note(true, "601000", 0, "Prime", "7");
  TFrameNoteCalcul source, cible;
  source.Parametres("601000;0");
  source.Connecter(true);
  cible.Parametres("622000;0");
  cible.Connecter(true);
  source.GridNotes->selectAll();
  source.MenuCouper->trigger();
  EXPECT_EQ(Compta().ListeNoteCopier().size(), 2u);
  cible.MenuColler->trigger();
  EXPECT_EQ(cible.Notes().size(), 2u);
  EXPECT_EQ(Lignes("SELECT DISTINCT CPT_CODE FROM NOTES_CAL_COMPTE"), std::vector<std::string>{"622000"});
  EXPECT_TRUE(cible.Valider());  // pasted since the last validation
  // A computed note copied into the text frame: a text note, the computed note stays.
  TFrameNoteCpt textes;
  textes.Parametres("601000;0");
  textes.Connecter(true);
  Choisir(cible, 0);
  cible.MenuCopier->trigger();
  textes.MenuColler->trigger();
  ASSERT_EQ(textes.Notes().size(), 1u);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM NOTES_CAL_COMPTE"), std::vector<std::string>{"2"});
  // "Copier sur N" from N+1, and deleting all the notes of N after the question.
  Note(false, "601000", 10, "Reprise");
  textes.Parametres("601000;10");
  Choisir(textes, 0);
  textes.MenuCopierSurN->trigger();
  EXPECT_EQ(textes.Notes().size(), 1u);
  textes.SetExercice(0);
  EXPECT_EQ(textes.Notes().size(), 2u);
  // Ctrl+Shift+L in the grid: every note of the exercise, after the question.
  QTest::keyClick(textes.GridNotes, Qt::Key_L, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(Reponses->Messages.back(), "Êtes-vous sûr de vouloir supprimer toutes les notes du compte 601000 sur l'exercice N ?");
  EXPECT_TRUE(textes.Notes().empty());
  EXPECT_EQ(Lignes("SELECT NC_EXE FROM NOTES_COMPTE"), std::vector<std::string>{"10"});
}

TEST_F(FramesNotes, QuestionEnQuittantUneNoteModifiee) {
  Note(false, "601000", 0, "Suivi", "", true);
  TFrameNoteCpt cadre;
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  Choisir(cadre, 0);
  // Unchanged, in suspense: nothing asked, nothing written.
  cadre.ModifierNote();
  EXPECT_FALSE(cadre.Valider());
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_FALSE(cadre.EnEdition());
  // Changed: the question; Cancel goes on editing, No drops the change, Yes saves it. (Shift+M in the grid opens
  // the note.)
  const std::string question =
      "Une note de compte est déjà en cours de modification, voulez-vous enregistrer cette note avant de continuer ?";
  QTest::keyClick(cadre.GridNotes, Qt::Key_M, Qt::ShiftModifier);
  ASSERT_TRUE(cadre.EnEdition());
  cadre.MemoTexte->setPlainText("Suivi revu");
  Reponses->Reponses = {mrCancel, mrNo, mrYes};
  EXPECT_FALSE(cadre.Valider());
  EXPECT_TRUE(cadre.EnEdition());
  EXPECT_TRUE(cadre.NoteEchap);
  EXPECT_FALSE(cadre.Valider());
  EXPECT_FALSE(cadre.EnEdition());
  EXPECT_EQ(Lignes("SELECT NC_NOTE FROM NOTES_COMPTE"), std::vector<std::string>{"Suivi"});
  cadre.ModifierNote();
  cadre.MemoTexte->setPlainText("Suivi revu");
  EXPECT_TRUE(cadre.Valider());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{question, question, question}));
  EXPECT_EQ(Lignes("SELECT NC_NOTE FROM NOTES_COMPTE"), std::vector<std::string>{"Suivi revu"});
}

TEST_F(FramesNotes, ExportCSVDesNotes) {
  TFrameNoteCpt cadre;
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  EXPECT_FALSE(cadre.ExporterNotes());
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune note de compte à exporter !");
  Note(false, "601000", 0, "Ligne un\nligne; deux", "", true);
  cadre.Rafraichir();
  EXPECT_TRUE(cadre.ExporterNotes());
  const std::string fichier = Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Notes de compte du compte 601000.csv";
  EXPECT_EQ(Shell->Ouverts, std::vector<std::string>{fichier});
  EXPECT_EQ(Octets(fichier), "Note;Cat\xE9gorie;Statut;Termin\xE9" "e;\r\n\"Ligne un ligne; deux\";Note de compte;Point en suspens;FAUX\r\n");
}

// In the grid: the category and the status changed in place (written at once, the done mark cleared with the
// status), the titles sorting, the calculator of the formula, and the computed notes' export.
TEST_F(FramesNotes, EditionEnPlaceTriCalculatriceEtExport) {
  Sql("DELETE FROM CATEGORIE_NOTE", "DB_C_COMPTA");
  Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES ('INV', 'Inventaire')", "DB_C_COMPTA");
  const int32_t a = Note(true, "601000", 0, "Stock", "10", true);
  Sql(Format("UPDATE NOTES_CAL_COMPTE SET NCC_REG = TRUE, NCC_DATE_MODIF = NULL, NCC_DATE = %s WHERE NCC_CODE = %d",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 1, 5)), a));
  Note(true, "601000", 0, "Prime", "1/0");
  TFrameNoteCalcul cadre;
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  ASSERT_EQ(cadre.Notes().size(), 2u);
  EXPECT_EQ(cadre.Notes()[1].Code, a);
  // The category of the stock note, then its status to none: its done mark goes.
  emit cadre.GridNotes->cellClicked(1, 2);
  auto* choix = qobject_cast<QComboBox*>(cadre.GridNotes->cellWidget(1, 2));
  ASSERT_NE(choix, nullptr);
  choix->setCurrentIndex(1);
  emit choix->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(Lignes(Format("SELECT NCC_CAT, NCC_SUS, NCC_REG FROM NOTES_CAL_COMPTE WHERE NCC_CODE = %d", a)),
            std::vector<std::string>{"INV|True|True"});
  int ligne = cadre.Notes()[0].Code == a ? 0 : 1;
  emit cadre.GridNotes->cellClicked(ligne, 4);
  choix = qobject_cast<QComboBox*>(cadre.GridNotes->cellWidget(ligne, 4));
  ASSERT_NE(choix, nullptr);
  emit choix->activated(0);
  QApplication::processEvents();
  EXPECT_EQ(Lignes(Format("SELECT NCC_SUS, NCC_PER, NCC_REG, NCC_COL FROM NOTES_CAL_COMPTE WHERE NCC_CODE = %d", a)),
            std::vector<std::string>{"False|False|False|JD"});

  // Sorting by category: descending first, the title marked, then ascending.
  cadre.Trier(2);
  EXPECT_EQ(cadre.GridNotes->horizontalHeaderItem(2)->text().toStdString(), "Catégorie <");
  EXPECT_EQ(cadre.Notes()[0].Categorie, "INV");
  cadre.Trier(2);
  EXPECT_EQ(cadre.GridNotes->horizontalHeaderItem(2)->text().toStdString(), "Catégorie >");
  EXPECT_EQ(cadre.Notes()[0].Categorie, "");
  cadre.Trier(1);  // the value does not sort
  EXPECT_EQ(cadre.GridNotes->horizontalHeaderItem(2)->text().toStdString(), "Catégorie >");

  // The calculator: F12 in the formula, an expression rounded to cents, or the syntax error and "0".
  cadre.AjouterNote();
  QTest::keyClick(cadre.MemoFormule, Qt::Key_F12);
  EXPECT_FALSE(cadre.EditCalculatrice->isHidden());
  cadre.EditCalculatrice->setText("10/3");
  QTest::keyClick(cadre.EditCalculatrice, Qt::Key_Return);
  EXPECT_TRUE(cadre.EditCalculatrice->isHidden());
  EXPECT_EQ(cadre.MemoFormule->text().toStdString(), "3,33");
  QTest::keyClick(cadre.MemoFormule, Qt::Key_F12);
  cadre.EditCalculatrice->setText("10/");
  QTest::keyClick(cadre.EditCalculatrice, Qt::Key_Return);
  EXPECT_EQ(cadre.MemoFormule->text().toStdString(), "0");
  EXPECT_EQ(Reponses->Messages.back(), "Erreur de syntaxe dans la formule de calcul !");
  cadre.AnnulerNote();

  // The export: the formula, its value (or "#CALCUL") and the category's label.
  Sql(Format("UPDATE NOTES_CAL_COMPTE SET NCC_CAT = '' WHERE NCC_CODE <> %d", a));
  cadre.Rafraichir();
  EXPECT_TRUE(cadre.ExporterNotes());
  const std::string fichier = Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Note de calcul du compte 601000.csv";
  const std::string octets = Octets(fichier);
  EXPECT_EQ(octets.substr(0, octets.find("\r\n")), "Note;Formule;R\xE9sultat;Cat\xE9gorie;Statut;Termin\xE9" "e;");
  EXPECT_NE(octets.find("\r\nPrime;1/0;#CALCUL;Note de calcul;-;FAUX\r\n"), std::string::npos);
  EXPECT_NE(octets.find("\r\nStock;10;"), std::string::npos);
  EXPECT_NE(octets.find(";Inventaire;-;FAUX\r\n"), std::string::npos);
}

// The sort a title shows is kept when the frame reloads its notes (a reconnection, a change in place); a note
// saved from the edit panel puts the grid in the order of the last changes, newest first ("Note <"), in both kinds.
TEST_F(FramesNotes, TriGardeAuRechargementEtDernieresModificationsApresEnregistrement) {
  Sql("DELETE FROM CATEGORIE_NOTE", "DB_C_COMPTA");
  Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES ('INV', 'Inventaire')", "DB_C_COMPTA");
  for (const bool calcul : {false, true}) {
    SCOPED_TRACE(calcul ? "notes de calcul" : "notes de compte");
    const char* table = calcul ? "NOTES_CAL_COMPTE" : "NOTES_COMPTE";
    const char* prefixe = calcul ? "NCC" : "NC";
    const int32_t ancienne = Note(calcul, "601000", 0, "Ancienne", "1");
    const int32_t recente = Note(calcul, "601000", 0, "Recente", "2");
    Sql(Format("UPDATE %s SET %s_CAT = 'INV', %s_DATE_MODIF = %s WHERE %s_CODE = %d", table, prefixe, prefixe,
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 1, 5)), prefixe, ancienne));
    std::unique_ptr<TCadreNotesCompte> cadre;
    if (calcul) cadre = std::make_unique<TFrameNoteCalcul>();
    else cadre = std::make_unique<TFrameNoteCpt>();
    cadre->Parametres("601000;0");
    cadre->Connecter(true);
    const int categorie = calcul ? 2 : 1;
    // Newest change first.
    ASSERT_EQ(cadre->Notes().size(), 2u);
    ASSERT_EQ(cadre->Notes()[0].Code, recente);
    // Descending by category: the older note, of category INV, first; reloading keeps it so.
    cadre->Trier(categorie);
    ASSERT_EQ(cadre->Notes()[0].Code, ancienne);
    cadre->Rafraichir();
    EXPECT_EQ(cadre->GridNotes->horizontalHeaderItem(categorie)->text().toStdString(), "Catégorie <");
    ASSERT_EQ(cadre->Notes().size(), 2u);
    EXPECT_EQ(cadre->Notes()[0].Code, ancienne);

    // The recent note changed and saved: the grid in the order of the last changes, the first title marked.
    Choisir(*cadre, 1);
    cadre->ModifierNote();
    ASSERT_TRUE(cadre->EnEdition());
    cadre->MemoTexte->setPlainText("Recente revue");
    EXPECT_TRUE(cadre->ValiderNote(true));
    EXPECT_EQ(cadre->GridNotes->horizontalHeaderItem(0)->text().toStdString(), "Note <");
    EXPECT_EQ(cadre->GridNotes->horizontalHeaderItem(categorie)->text().toStdString(), "Catégorie");
    ASSERT_EQ(cadre->Notes().size(), 2u);
    EXPECT_EQ(cadre->Notes()[0].Texte, "Recente revue");
    cadre->Rafraichir();
    EXPECT_EQ(cadre->GridNotes->horizontalHeaderItem(0)->text().toStdString(), "Note <");
    Sql(Format("DELETE FROM %s", table));
  }
}

// Another row chosen in the grid while a note is open in the edit panel: a changed computed note is validated
// first (its question: Cancel keeps the row and the edit, Yes saves it), an unchanged one gives its place to the
// note chosen; a text note is validated whenever its text is not blank. A Ctrl click drops the edit.
TEST_F(FramesNotes, AutreLigneChoisiePendantLaSaisie) {
  const std::string question =
      "Une note de compte est déjà en cours de modification, voulez-vous enregistrer cette note avant de continuer ?";
  for (const bool calcul : {true, false}) {
    SCOPED_TRACE(calcul ? "notes de calcul" : "notes de compte");
    const char* table = calcul ? "NOTES_CAL_COMPTE" : "NOTES_COMPTE";
    const char* texte = calcul ? "NCC_TXT" : "NC_NOTE";
    Note(calcul, "601000", 0, "Premiere", "1");
    Note(calcul, "601000", 0, "Seconde", "2");
    std::unique_ptr<TCadreNotesCompte> cadre;
    if (calcul) cadre = std::make_unique<TFrameNoteCalcul>();
    else cadre = std::make_unique<TFrameNoteCpt>();
    cadre->Parametres("601000;0");
    cadre->Connecter(true);
    ASSERT_EQ(cadre->Notes().size(), 2u);
    const std::string haut = cadre->Notes()[0].Texte, bas = cadre->Notes()[1].Texte;
    Reponses->Messages.clear();

    Choisir(*cadre, 0);
    cadre->ModifierNote();
    ASSERT_TRUE(cadre->EnEdition());
    if (calcul) {
      // Unchanged: the other note takes its place in the panel, nothing asked.
      Choisir(*cadre, 1);
      EXPECT_TRUE(Reponses->Messages.empty());
      ASSERT_TRUE(cadre->EnEdition());
      EXPECT_EQ(cadre->MemoTexte->toPlainText().toStdString(), bas);
      Choisir(*cadre, 0);
      EXPECT_EQ(cadre->MemoTexte->toPlainText().toStdString(), haut);
    }
    // Changed: Cancel keeps the row and the text being typed.
    cadre->MemoTexte->setPlainText("Revue");
    Reponses->Reponses = {mrCancel, mrYes};
    Choisir(*cadre, 1);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{question});
    EXPECT_TRUE(cadre->EnEdition());
    EXPECT_TRUE(cadre->NoteEchap);
    EXPECT_EQ(cadre->GridNotes->currentRow(), 0);
    EXPECT_EQ(cadre->MemoTexte->toPlainText().toStdString(), "Revue");
    // Yes saves it before the move.
    Choisir(*cadre, 1);
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    EXPECT_FALSE(cadre->EnEdition());
    EXPECT_EQ(Lignes(Format("SELECT %s FROM %s WHERE %s = 'Revue'", texte, table, texte)), std::vector<std::string>{"Revue"});
    EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM %s", table)), std::vector<std::string>{"2"});

    // A Ctrl click on the grid while a note is open drops its edit.
    Choisir(*cadre, 0);
    cadre->ModifierNote();
    ASSERT_TRUE(cadre->EnEdition());
    cadre->MemoTexte->setPlainText("Abandonnee");
    const int messages = static_cast<int>(Reponses->Messages.size());
    QTest::mouseClick(cadre->GridNotes->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cadre->GridNotes->visualItemRect(cadre->GridNotes->item(1, 0)).center());
    EXPECT_FALSE(cadre->EnEdition());
    EXPECT_EQ(static_cast<int>(Reponses->Messages.size()), messages);
    EXPECT_TRUE(Lignes(Format("SELECT %s FROM %s WHERE %s = 'Abandonnee'", texte, table, texte)).empty());
    Sql(Format("DELETE FROM %s", table));
  }
}

// The point typed in the formula or in the calculator is the decimal separator, so that "250.5" typed on the
// numeric keypad counts as 250,5; Enter in the formula goes on to the category.
TEST_F(FramesNotes, PointTapeDansLaFormule) {
  TFrameNoteCalcul cadre;
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  cadre.show();
  cadre.AjouterNote();
  cadre.MemoTexte->setPlainText("Stock");
  cadre.MemoFormule->setFocus();
  QTest::keyClicks(cadre.MemoFormule, "1000+250.5");
  EXPECT_EQ(cadre.MemoFormule->text().toStdString(), "1000+250,5");
  QTest::keyClick(cadre.MemoFormule, Qt::Key_Return);
  EXPECT_EQ(cadre.focusWidget(), cadre.ComboBoxCategorie);
  QTest::keyClick(cadre.MemoFormule, Qt::Key_F12);
  QTest::keyClicks(cadre.EditCalculatrice, "2.25*2");
  EXPECT_EQ(cadre.EditCalculatrice->text().toStdString(), "2,25*2");
  QTest::keyClick(cadre.EditCalculatrice, Qt::Key_Return);
  EXPECT_EQ(cadre.MemoFormule->text().toStdString(), "4,50");
  cadre.MemoFormule->setText("1000+250,5");
  EXPECT_TRUE(cadre.ValiderNote(true));
  ASSERT_EQ(cadre.Notes().size(), 1u);
  EXPECT_EQ(Cellule(cadre, 0, 1), "1 250,50");
}

// The question asked when a changed note is left reads "Enregistrer", "Ne pas enregistrer", "Annuler".
TEST_F(FramesNotes, BoutonsDeLaQuestionEnQuittantUneNote) {
  struct TOperateurLibelles : test::TOperateurReponses {
    TOperateurLibelles() : test::TOperateurReponses(mrNo) {}
    int ExecuterAvecLegendes(const std::string& Message, TMsgDlgType Type, TMsgDlgButtons Boutons, int HelpCtx,
                             const std::vector<TLegendeBouton>& L) override {
      for (const TLegendeBouton& l : L) Libelles.emplace_back(l.Bouton, l.Texte);
      BoutonsVus = Boutons;
      return Executer(Message, Type, Boutons, HelpCtx);
    }
    std::vector<std::pair<TMsgDlgBtn, std::string>> Libelles;
    TMsgDlgButtons BoutonsVus = 0;
  };
  auto operateur = std::make_shared<TOperateurLibelles>();
  KelMessageDlg::DefinirDialogue(operateur);
  Note(true, "601000", 0, "Stock", "1");
  TFrameNoteCalcul cadre;
  cadre.Parametres("601000;0");
  cadre.Connecter(true);
  Choisir(cadre, 0);
  cadre.ModifierNote();
  cadre.MemoTexte->setPlainText("Stock revu");
  EXPECT_FALSE(cadre.Valider());
  KelMessageDlg::DefinirDialogue(Reponses);
  EXPECT_EQ(operateur->BoutonsVus, mbYesNoCancel);
  EXPECT_EQ(operateur->Libelles, (std::vector<std::pair<TMsgDlgBtn, std::string>>{{mbYes, "Enregistrer"}, {mbNo, "Ne pas enregistrer"}}));
  EXPECT_EQ(Lignes("SELECT NCC_TXT FROM NOTES_CAL_COMPTE"), std::vector<std::string>{"Stock"});
}

}  // namespace
}  // namespace kel
