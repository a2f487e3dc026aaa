// The revision window's balance popup commands: entry input and paste, the notes of the account, the chart of
// accounts, the account's label, its transfer, its analytic split, the booklet; the grid's double click; the
// rights and states that show and enable them; the window brought up to date after each.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "accounting/Analytique.h"
#include "accounting/PlanComptable.h"
#include "accounting/analytic/qt/F_VentilationAnaAuto.h"
#include "accounting/qt/F_Compte.h"
#include "accounting/qt/F_TrfCompte.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "revision/CopieNotesCompte.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/qt/F_NotesCompte.h"
#include "revision/workspace/qt/F_Balance.h"

namespace kel {

namespace {

// The query is taken by reference, so callers make sure it exists first. A missing field and a
// null value both give an empty text.
std::string TexteChamp(TMemTable& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// Only text counts: a clipboard holding just an image gives false.
bool PressePapiersTexte() {
  const QClipboard* c = QGuiApplication::clipboard();
  return c != nullptr && !c->text().isEmpty();
}

}  // namespace

void TFormBalance::CreerCommandesBalance() {
  // The entry that is first at this moment serves as a fixed mark. Each command is inserted before
  // it, so the commands appear in the order written here and above the older entries. With an
  // empty menu the mark is null and Qt appends instead.
  QAction* premier = PopupMenuBalance->actions().isEmpty() ? nullptr : PopupMenuBalance->actions().first();
  const auto ajouter = [&](QAction*& Action, const char* Nom, const char* Libelle, std::function<void()> Gestionnaire) {
    Action = new QAction(QString::fromUtf8(Libelle), PopupMenuBalance);
    Action->setObjectName(Nom);
    PopupMenuBalance->insertAction(premier, Action);
    connect(Action, &QAction::triggered, this, [G = std::move(Gestionnaire)] { G(); });
  };
  // colCompte has no case of its own in DBGridBALANCEDblClick, so on an account line the entry
  // reaches the default and opens the ledger page.
  ajouter(MenuItemRevisionGrandLivre, "MenuItemRevisionGrandLivre", "Révision mode grand livre...",
          [this] { DBGridBALANCEDblClick(colCompte); });
  ajouter(MenuItemSaisieEcritures, "MenuItemSaisieEcritures", "Saisie des écritures... (F10 ou Ctrl+S)",
          [this] { MenuItemSaisieEcrituresClick(); });
  ajouter(MenuItemCollerEcriture, "MenuItemCollerEcriture", "Coller...", [this] { MenuItemCollerEcritureClick(); });
  ajouter(MenuItemNotesSurLeCompte, "MenuItemNotesSurLeCompte", "Notes sur le compte...", [this] { MenuItemNotesSurLeCompteClick(); });
  ajouter(MenuItemPlanComptable, "MenuItemPlanComptable", "Plan comptable...", [this] { MenuItemPlanComptableClick(); });
  ajouter(MenuItemModificationIntitule, "MenuItemModificationIntitule", "Modification de l'intitulé du compte...",
          [this] { MenuItemModificationIntituleClick(); });
  ajouter(MenuItemTransfertCompte, "MenuItemTransfertCompte", "Transfert de compte...", [this] { MenuItemTransfertCompteClick(); });
  ajouter(MenuItemVentilationAnalytique, "MenuItemVentilationAnalytique", "Ventilation analytique",
          [this] { MenuItemVentilationAnalytiqueClick(); });
  // One handler serves both booklet entries, and true asks for the last model.
  ajouter(MenuItemPlaquette, "MenuItemPlaquette", "Plaquette...", [this] { MenuItemPlaquetteClick(false); });
  ajouter(MenuItemDernierModelePlaq, "MenuItemDernierModelePlaq", "Ouvrir le dernier modèle plaquette...",
          [this] { MenuItemPlaquetteClick(true); });
  ajouter(MenuItemAntiBlanchiment, "MenuItemAntiBlanchiment", "Lutte anti-blanchiment - Questionnaire...",
          [this] { MenuItemAntiBlanchimentClick(); });
  MenuItemAntiBlanchiment->setShortcut(QKeySequence("Ctrl+Q"));
  MenuItemAntiBlanchiment->setShortcutContext(Qt::WidgetShortcut);
  // The separator goes before the same mark, closing the group just inserted. The other windows'
  // entries are then appended after the older ones.
  PopupMenuBalance->insertSeparator(premier);
  CreerMenusAutresFenetres();
  // The clicked column is remembered in ColEnCours, and a double click sets it again before acting
  // on it.
  connect(DBGridBALANCE, &QTableWidget::cellClicked, this, [this](int, int Colonne) { ColEnCours = Colonne; });
  connect(DBGridBALANCE, &QTableWidget::cellDoubleClicked, this, [this](int, int Colonne) {
    ColEnCours = Colonne;
    DBGridBALANCEDblClick(Colonne);
  });
}

void TFormBalance::PopupMenuBalancePopup() {
  const bool ouvert = QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty();
  // The type is asked for only with a current line. The value used otherwise has no effect,
  // because each test on it also requires ouvert.
  const TTypeLigneBalance type = ouvert ? TypeLigneCourante() : tlbCompte;
  const bool compte = ouvert && type == tlbCompte;
  // Visas apply to an account or to a whole collective, so both keep these entries while total
  // lines do not.
  MenuItemBasculerVisa->setEnabled(ouvert && (type == tlbCompte || type == tlbCollectif));
  MenuItemSuperviser->setEnabled(ouvert && (type == tlbCompte || type == tlbCollectif));
  for (QAction* a : {MenuItemRevisionGrandLivre, MenuItemModificationIntitule, MenuItemNotesSurLeCompte}) a->setEnabled(compte);
  const bool qgen = AutoriserFonction("QGEN");
  MenuItemPlaquette->setVisible(qgen);
  MenuItemDernierModelePlaq->setVisible(qgen);
  MenuItemAntiBlanchiment->setVisible(qgen);
  MenuItemTransfertCompte->setVisible(AutoriserFonction("CCOR"));
  MenuItemTransfertCompte->setEnabled(compte);
  // The query is dereferenced only after compte, which implies that it exists, is open and is not
  // empty.
  MenuItemVentilationAnalytique->setEnabled(compte && CompteAnalytique(TexteChamp(*QueryBALANCE, "CPT_CODE")));
  // The clipboard is looked at when the popup opens, so the entry reflects its content at that
  // moment.
  MenuItemCollerEcriture->setEnabled(PressePapiersTexte() && AutoriserFonction("CSAI"));
  MenuItemPlanComptable->setEnabled(AutoriserFonction("CPCC") || AutoriserFonction("CPLC"));
  MenuItemEditionNoteClientFinal->setVisible(AutoriserFonction("CENT") && DataModuleBDDCommun().ModeAccesClient());
  PopupMenuAutresFenetres();
}

// Shared by the commands that can change entries or accounts. The collective accounts and the
// counters are loaded before the tabs are rebuilt and the balance is read again, so nothing is
// redrawn ahead of them.
void TFormBalance::RafraichirApresCommande(bool Notes) {
  if (Notes && CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  ComptesCollectifs = ChargerComptesCollectifs();
  Visas.Compteurs.Charger();
  // The collective tabs are rebuilt only when all cycles are selected.
  if (CycleSelectionne() == "*") ConstruireOngletsCollectifs();
  // The balance read again on the same account (a cycle: the same statement).
  ChangementFiltre(true);
  // The ledger page is told of a line change only when it is the page shown.
  if (PageControlRevision->currentWidget() == TabSheetGrandLivre) FrameOutilsRevGrandLivre->SimulerDataSourceBALANCEDataChange();
  RafraichirSituation();
}

void TFormBalance::MenuItemSaisieEcrituresClick() {
  // Its keys (F10, Ctrl+S) as the item: with the entry right only.
  if (!MenuItemSaisieEcritures->isEnabled()) return;
  // The notes are validated before the guard below exists, so a failure here leaves without a
  // refresh.
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  // The window brought up to date whatever the entry window did.
  struct TApres {
    TFormBalance* F;
    ~TApres() {
      // Destructors are noexcept by default, so an exception leaving this one would end the
      // program. This one may also run while another error is on its way up.
      try {
        F->RafraichirApresCommande(true);
      } catch (...) {
        // A refresh failing after a failed input leaves the first error to go on.
      }
    }
  } apres{this};
  SaisirEcrituresRevision(this);
}

void TFormBalance::MenuItemCollerEcritureClick() {
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  std::string journal;
  // From the ledger page the paste starts with the journal of the current entry line. From the
  // balance the journal stays empty.
  if (PageControlRevision->currentWidget() == TabSheetGrandLivre) {
    const int ligne = FrameOutilsRevGrandLivre->DBGridLIGNE_ECRITURE->currentRow();
    const auto& lignes = FrameOutilsRevGrandLivre->Donnees.LignesN();
    // A grid without a current row gives -1, so the sign is tested before the cast, and the size
    // before the access.
    if (ligne >= 0 && static_cast<size_t>(ligne) < lignes.size()) journal = lignes[static_cast<size_t>(ligne)].JNL_CODE;
  }
  TFormCollerEcriture f(this);
  // When the paste window reports nothing done, the balance is not read again.
  if (!f.AfficherFeuille(journal, true)) return;
  ChangementFiltre(true);
  RafraichirSituation();
}

void TFormBalance::MenuItemNotesSurLeCompteClick() {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || TypeLigneCourante() != tlbCompte) return;
  const std::string compte = TexteChamp(*QueryBALANCE, "CPT_CODE");
  if (CheckBoxAvance->isChecked()) {
    ValiderNotesCompte();
    // The note tabs and their controls are put away while the note window is open on the same
    // account. CheckBoxAvanceClick at the end sets the pane up again from the state of the box.
    AfficherOngletsNotes(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxImprimerGL, CheckBoxImpSeulEcrNonLettr, ComboBoxExerciceNote, LabelExerciceNote})
      if (w != nullptr) w->hide();
  }
  // ExerciceNoteParam at -1 means that no exercise was imposed, and the balance's suffix then
  // gives 0 or 10. A value set by the double click on the colNtMoins column is used as it is.
  const int32_t exercice = ExerciceNoteParam != -1 ? ExerciceNoteParam : SuffixeChamp.empty() ? 0 : 10;
  OuvrirNoteCompte(compte, exercice, true, this);
  if (CheckBoxAvance->isChecked()) CheckBoxAvanceClick();
}

void TFormBalance::DBGridBALANCEDblClick(int Colonne) {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const TTypeLigneBalance type = TypeLigneCourante();
  if (type == tlbCollectif) {
    // A collective line opens its selection whichever column was clicked, before the columns are
    // looked at.
    SelectionnerCollectif(Trim(TexteChamp(*QueryBALANCE, "CPT_CODE")), true, true);
    return;
  }
  if (type != tlbCompte) return;
  switch (Colonne) {
    case colGED:
      // Without the document permission the double click does nothing, and does not fall through
      // to the ledger.
      if (GEDAutorisee()) OuvrirDocumentsCompte();
      return;
    case colNt:
      MenuItemNotesSurLeCompteClick();
      // The note may have been added or removed, so the lists behind the note columns are loaded
      // before the grid is filled from them.
      ChargerListesNotes();
      RemplirGrille();
      return;
    case colNtMoins:
      // The exercise asked for is the one before the balance's: without a suffix 1 replaces the
      // usual 0, and with one 0 replaces the usual 10.
      ExerciceNoteParam = SuffixeChamp.empty() ? 1 : 0;
      try {
        MenuItemNotesSurLeCompteClick();
      } catch (...) {
        // The member outlives this call, so it is reset on failure too. Left set, it would impose
        // its exercise on the next opening of the notes.
        ExerciceNoteParam = -1;
        throw;
      }
      ExerciceNoteParam = -1;
      return;
    default: AfficherPageGrandLivre(); return;
  }
}

void TFormBalance::MenuItemPlanComptableClick() {
  // Either right is enough, as for enabling the entry.
  if (!AutoriserFonction("CPCC") && !AutoriserFonction("CPLC")) return;
  DBGridBALANCE->setEnabled(false);
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  struct TApres {
    TFormBalance* F;
    ~TApres() {
      // The grid is enabled first and outside the try block, so a failing refresh cannot leave it
      // disabled.
      F->DBGridBALANCE->setEnabled(true);
      try {
        F->ChargerNotesNM1();
        F->RafraichirApresCommande(true);
      } catch (...) {
      }
    }
  } apres{this};
  // Declared after the guard, the window is destroyed before it, and the refresh runs once the
  // chart of accounts is gone.
  TFormCompte f(this);
  // On a total or collective line the window opens without a starting account.
  if (QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() && TypeLigneCourante() == tlbCompte)
    f.CptCode = TexteChamp(*QueryBALANCE, "CPT_CODE");
  f.AfficherFeuille();
}

void TFormBalance::MenuItemModificationIntituleClick() {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || TypeLigneCourante() != tlbCompte) return;
  const std::string compte = TexteChamp(*QueryBALANCE, "CPT_CODE");
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // FindKey also places the shared table on the account, and the dialog is then given that table.
  // An account missing from it is an error and not an empty dialog.
  if (!comptes.FindKey({Variant(compte)})) throw EGestion(Format("Compte \"%s\" non trouvé !", compte));
  TModifCompte modif;
  modif.FTableCompte = &comptes;
  modif.FModifNum = false;
  // A cancelled change returns before anything is rebuilt or read again.
  if (!modif.Executer(TModifCompte::ongletCompte)) return;
  if (CycleSelectionne() == "*") ConstruireOngletsCollectifs();
  ChangementFiltre(true);
}

void TFormBalance::MenuItemTransfertCompteClick() {
  if (!AutoriserFonction("CCOR")) return;
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || TypeLigneCourante() != tlbCompte) return;
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  DBGridBALANCE->setEnabled(false);
  // The grid is enabled again by the destructor, which covers the cancelled transfer and
  // exceptions as well as the normal end.
  struct TReactiver {
    QWidget* Grille;
    ~TReactiver() { Grille->setEnabled(true); }
  } reactiver{DBGridBALANCE};
  const std::string compte = TexteChamp(*QueryBALANCE, "CPT_CODE");
  // The neighbour: the next line, the previous one for the last.
  std::string voisin;
  // Finding the neighbour moves the query itself, so the position is kept and restored before the
  // transfer window opens.
  const int position = QueryBALANCE->RecNo();
  QueryBALANCE->Next();
  if (!QueryBALANCE->Eof()) {
    voisin = TexteChamp(*QueryBALANCE, "CPT_CODE");
  } else if (position > 1) {
    QueryBALANCE->SetRecNo(position - 1);
    voisin = TexteChamp(*QueryBALANCE, "CPT_CODE");
  }
  QueryBALANCE->SetRecNo(position);
  TFormTrfCompte f(this);
  // Only an accepted transfer goes on to reload the notes, counters and balance.
  if (f.AfficherFeuille(compte) != mrOk) return;
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  Visas.Compteurs.Charger();
  ChargerNotesNM1();
  ChangementFiltre(true);
  RafraichirSituation();
  // In this setting of the box the window moves to the neighbour found before the transfer, once
  // the balance has been read again. With no neighbour, or one no longer listed, it goes to the
  // first line.
  if (ComboBoxCptSoldes->currentIndex() == 1) {
    if (CycleSelectionne() == "*") ConstruireOngletsCollectifs();
    if (voisin.empty() || !LocaliserCompte(voisin, false)) {
      QueryBALANCE->First();
      PositionnerGrille();
    }
  }
}

void TFormBalance::MenuItemVentilationAnalytiqueClick() {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || TypeLigneCourante() != tlbCompte) return;
  const std::string compte = TexteChamp(*QueryBALANCE, "CPT_CODE");
  // The popup greys the entry on the same test, repeated here for the account that is current now.
  if (!CompteAnalytique(compte)) return;
  TFormVentilationAnaAuto f(this);
  f.AfficherFeuille(compte);
}

void TFormBalance::MenuItemPlaquetteClick(bool Dernier) {
  if (!AutoriserFonction("QGEN")) return;
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  struct TApres {
    TFormBalance* F;
    ~TApres() {
      if (F->CheckBoxAvance->isChecked()) F->RafraichirNotesCompte();
    }
  } apres{this};
  // The refusal comes after the guard is set, so the notes validated above are read again on this
  // way out too.
  if (EstMereIntegree()) {
    Avertir("Impossible d'exécuter la plaquette via la révision dans une société mère !");
    return;
  }
  TFormChoixEnch f(this);
  f.AfficherFeuille(Dernier);
}

void TFormBalance::OuvrirDocumentsCompte() {
  // Its keys (Ctrl+D) as the item: with the store's permission only.
  if (!BoutonGED->GedAutorisee()) return;
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || TypeLigneCourante() != tlbCompte) return;
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  const std::string compte = TexteChamp(*QueryBALANCE, "CPT_CODE");
  // The return account starts as the current one, and the document window replaces it if it ends
  // on another code.
  std::string fin = compte;
  {
    TFormListeDocuments f(this);
    // Documents added here are filed under the revision's classification, the web platform's picks too.
    f.BoutonGED->FctCode = "CREV";
    // The handler refers to the local window f, so it must not be called after this block.
    f.BoutonGED->SurApresLiesListeDoc = [&f](const TStringList& Selection) { f.BoutonGEDDocumentSurApresLiesListeDoc(Selection); };
    f.AfficherFeuille(compte, tdCompte);
    // The code is read while the window still exists.
    if (!f.Code().empty()) fin = f.Code();
  }
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  // The document markers are loaded before the balance is read again.
  ChargerDocumentsComptes(Marqueurs, DebutExercice());
  ChangementFiltre(true);
  // If the account reached in the document window is not in the balance, the starting one is
  // sought instead.
  if (!LocaliserCompte(fin, false)) LocaliserCompte(compte, false);
}

// Finds the note frame the keyboard acts on, in the balance page or in the ledger page. The result
// is null when the advanced pane is off or another tab is shown.
TCadreNotesCompte* TFormBalance::CadreNotesActif(bool* Modifiable) const {
  TCadreNotesCompte* cadre = nullptr;
  bool modifiable = false;
  QWidget* page = PageControlRevision->currentWidget();
  if (page == TabSheetBalance && CheckBoxAvance->isChecked() && PageControlNotes->isVisible()) {
    if (PageControlNotes->currentWidget() == TabSheetNotes) cadre = FrameNoteCpt;
    else if (PageControlNotes->currentWidget() == TabSheetNotesCalcul) cadre = FrameNteCalcul;
    // This flag depends only on the exercise box and may be true without a frame, so callers test
    // both.
    modifiable = ComboBoxExerciceNote->currentIndex() == 0 || ComboBoxExerciceNote->currentIndex() == 1;
  } else if (page == TabSheetGrandLivre && FrameOutilsRevGrandLivre->CocherAvance()) {
    TFrameOutilsRevGrandLivre& f = *FrameOutilsRevGrandLivre;
    if (f.PageControlNotes->currentWidget() == f.TabSheetNoteCpt) cadre = f.FrameNoteCpt;
    else if (f.PageControlNotes->currentWidget() == f.TabSheetNoteCalcul)
      cadre = f.FrameNoteCalcul;
    modifiable = f.ComboBoxExNote->currentIndex() == 0 || f.ComboBoxExNote->currentIndex() == 1;
  }
  // The flag is optional: a caller that needs only the frame passes null.
  if (Modifiable != nullptr) *Modifiable = modifiable;
  return cadre;
}

bool TFormBalance::CommandeNoteClavier(int Touche) {
  bool modifiable = false;
  TCadreNotesCompte* cadre = CadreNotesActif(&modifiable);
  if (cadre == nullptr || !modifiable) return false;
  switch (Touche) {
    // Only A, M and S act on the notes, but true is returned for other keys as well once an
    // editable frame is active.
    case Qt::Key_A: cadre->AjouterNote(); break;
    case Qt::Key_M: cadre->ModifierNote(); break;
    case Qt::Key_S: cadre->SupprimerNote(); break;
    default: break;
  }
  return true;
}

bool TFormBalance::CollerClavier() {
  bool modifiable = false;
  TCadreNotesCompte* cadre = CadreNotesActif(&modifiable);
  // A note being typed keeps the key for its editor.
  if (cadre != nullptr && cadre->EnEdition()) return false;
  // Clipboard text comes before copied notes. True is returned even without the entry right, in
  // which case nothing is pasted.
  if (PressePapiersTexte()) {
    if (AutoriserFonction("CSAI")) MenuItemCollerEcritureClick();
    return true;
  }
  // Copied notes are pasted only when the clipboard holds no text and the active frame can be
  // changed.
  if (cadre != nullptr && modifiable && !NotesCopiees().empty()) cadre->CollerNotes();
  return false;
}

}  // namespace kel
