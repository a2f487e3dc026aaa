// The account notes from the revision ledger frame: the header's count, the notes windows of the account and
// of an entry, and the transfer of lines into computed notes.
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ledger/NotesGrandLivre.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/OutilsFrameRevGrandLivre.h"
#include "revision/qt/F_NotesCompte.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace notes_revision {

using TLeve = revision_gl::TEnCours;

// A missing or closed table is skipped: there are no rows on display to bring up to date.
void RafraichirComptes() {
  if (TKELTable* t = DataModuleBDDCompta().TableCOMPTE(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
}

}  // namespace notes_revision

// Builds the note count, the notes button with its menu, and the transfer button. FEnteteCompte,
// MenuItemNoteEcriture and MenuItemTrfNotes are used without being created here, so they must
// exist before this call.
void TFrameOutilsRevGrandLivre::CreerNotes() {
  ImageNote = new QLabel(PanelCompte);
  ImageNote->setObjectName("ImageNote");
  ImageNote->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
  ImageNote->hide();
  LabelNbNoteCompte = new QLabel(PanelCompte);
  LabelNbNoteCompte->setObjectName("LabelNbNoteCompte");
  LabelNbNoteCompte->hide();
  CBoutonListeNotes = new QPushButton(QString::fromUtf8("N&otes..."), PanelCompte);
  CBoutonListeNotes->setObjectName("CBoutonListeNotes");
  CBoutonListeNotes->setToolTip(QString::fromUtf8("Notes du compte (Alt+O)"));
  CBoutonListeNotes->setAutoDefault(false);
  FEnteteCompte->addWidget(ImageNote);
  FEnteteCompte->addWidget(LabelNbNoteCompte);
  FEnteteCompte->addWidget(CBoutonListeNotes);
  PopupMenuNotes = new QMenu(this);
  MenuItemNoteCompte = PopupMenuNotes->addAction(QString::fromUtf8("N&ote de compte..."));
  MenuItemNoteCompte->setObjectName("MenuItemNoteCompte");
  MenuItemNoteEcr = PopupMenuNotes->addAction(QString::fromUtf8("Note de pièce..."));
  MenuItemNoteEcr->setObjectName("MenuItemNoteEcr");
  connect(MenuItemNoteCompte, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemNoteCompteClick(); }); });
  connect(MenuItemNoteEcr, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemNoteEcrClick(); }); });
  // The tools menu's entry runs the same handler as the notes menu's; PopupMenuNotesPopup gives
  // both the same caption.
  connect(MenuItemNoteEcriture, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemNoteEcrClick(); }); });
  connect(PopupMenuNotes, &QMenu::aboutToShow, this, [this] { ExecuterActionFenetre([this] { PopupMenuNotesPopup(); }); });
  connect(CBoutonListeNotes, &QPushButton::clicked, this,
          [this] { PopupMenuNotes->popup(CBoutonListeNotes->mapToGlobal(QPoint(0, CBoutonListeNotes->height()))); });

  BitBtnTrfNotes = new QPushButton(QString::fromUtf8("Trsf. &notes"), PanelOutilsRevision);
  BitBtnTrfNotes->setObjectName("BitBtnTrfNotes");
  BitBtnTrfNotes->setToolTip(QString::fromUtf8("Transfert de l'écriture dans les notes (Alt + N)"));
  BitBtnTrfNotes->setAutoDefault(false);
  PanelOutilsRevision->layout()->addWidget(BitBtnTrfNotes);
  connect(BitBtnTrfNotes, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnTrfNotesClick(); }); });
  connect(MenuItemTrfNotes, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { BitBtnTrfNotesClick(); }); });
}

// Shows the number of notes in the header. At zero the picture and the count disappear and the
// button loses its bold type.
void TFrameOutilsRevGrandLivre::MAJStaticTextNotes() {
  const int32_t nombre = NbNotesEntete(FCptCode, ExerciceNotesChoix(Donnees), ConnexionCollaborateur().AccesClientComptaEntWeb());
  ImageNote->setVisible(nombre > 0);
  LabelNbNoteCompte->setText(QString::number(nombre));
  LabelNbNoteCompte->setVisible(nombre > 0);
  QFont f = CBoutonListeNotes->font();
  f.setBold(nombre > 0);
  CBoutonListeNotes->setFont(f);
}

// Also called when the tools menu opens, because it sets the caption of that menu's note entry
// too. Without a current line the piece caption is used.
void TFrameOutilsRevGrandLivre::PopupMenuNotesPopup() {
  MenuItemNoteCompte->setText(QString::fromUtf8(ConnexionCollaborateur().AccesClientComptaEntWeb() ? "N&ote client..."
                                                                                                   : "N&ote de compte..."));
  // The entry note follows the journal of the active grid's line: a piece for a "P" journal.
  std::string type = "P";
  if (GrilleNActive()) {
    if (const TLigneGLN* l = LigneNCourante()) type = l->JNL_TYPE;
  } else if (const int r = DBGridEcrNM1->currentRow(); r >= 0 && r < static_cast<int>(Donnees.LignesNM1().size())) {
    type = Donnees.LignesNM1()[static_cast<size_t>(r)].JNL_TYPE;
  }
  const QString titre = QString::fromUtf8(type == "P" ? "Note de pièce..." : "Note de ligne d'écriture...");
  MenuItemNoteEcr->setText(titre);
  MenuItemNoteEcriture->setText(titre);
}

// In a revision window the method stops after opening the notes; elsewhere it brings the tabs, the
// account table and the count up to date itself.
void TFrameOutilsRevGrandLivre::MenuItemNoteCompteClick() {
  if (FCptCode.empty()) return;
  ValiderFiche();
  // The notes are not edited in two places: the inline tabs go until the host is active again.
  if (CocherAvance() && FRevision && !FModeMultiFenetrage) MAJOngletsNotes(false, FCptCode);
  OuvrirNoteCompte(FCptCode, ExerciceNotesChoix(Donnees), FRevision, this);
  if (FRevision) return;  // the host refreshes when it is active again
  if (CocherAvance()) RafraichirNotes();
  notes_revision::RafraichirComptes();
  MAJStaticTextNotes();
  if (SurAppelNote) SurAppelNote(*this);
}

// Opens the note of the active grid's line. A "P" journal attaches it to the whole piece, by the
// entry's code; other journals attach it to the single line, by the line's code.
void TFrameOutilsRevGrandLivre::MenuItemNoteEcrClick() {
  if (GrilleNActive()) {
    const TLigneGLN* l = LigneNCourante();
    if (l == nullptr) return;
    const bool piece = l->JNL_TYPE == "P";
    ValiderFiche();
    // The callback reloads the frame at the note window's request, so the frame must still exist
    // when it is called.
    OuvrirNoteEcriture(piece ? l->ECR_CODE : l->LE_CODE, piece, false, [this] { RafraichirAffichage(true); }, FRevision, FCptCode);
    if (!FRevision) {
      MAJStaticTextNotes();
      Donnees.ChargerEcrituresN();
      RemplirGrilleN();
    }
    return;
  }
  const int r = DBGridEcrNM1->currentRow();
  if (r < 0 || r >= static_cast<int>(Donnees.LignesNM1().size())) return;
  const TLigneGLNM1& l = Donnees.LignesNM1()[static_cast<size_t>(r)];
  const bool piece = l.JNL_TYPE == "P";
  // A line of the earlier exercises uses the history codes, with no callback and no account: its
  // note reloads nothing in this frame.
  OuvrirNoteEcriture(piece ? l.HE_CODE : l.HLE_CODE, piece, true, nullptr, FRevision, "");
}

// Copies the chosen lines of the active grid into computed notes. The values are gathered first,
// so nothing below depends on the grid's rows, and an empty choice ends the action without a
// message.
void TFrameOutilsRevGrandLivre::BitBtnTrfNotesClick() {
  std::vector<TLigneNoteCalcul> lignes;
  if (GrilleNActive()) {
    for (const TLigneGLN* l : LignesNSelectionneesOuCourante())
      lignes.push_back({l->CPT_CODE, l->LE_DATE.value_or(0), l->JNL_CODE, l->LE_PIECE, l->LE_LIB, l->LE_SOLDE});
  } else {
    std::vector<int> rangs = LignesSelectionnees(*DBGridEcrNM1);
    if (rangs.empty() && DBGridEcrNM1->currentRow() >= 0) rangs.push_back(DBGridEcrNM1->currentRow());
    for (int r : rangs)
      if (r >= 0 && r < static_cast<int>(Donnees.LignesNM1().size())) {
        const TLigneGLNM1& l = Donnees.LignesNM1()[static_cast<size_t>(r)];
        lignes.push_back({l.CPT_CODE, l.HLE_DATE.value_or(0), l.JNL_CODE, l.HLE_PIECE, l.HLE_LIB, l.HLE_SOLDE});
      }
  }
  if (lignes.empty()) return;
  ValiderFiche();
  // Asked before the transfer, so that a notes window already on screen is opened again afterwards
  // with the new lines.
  const bool fenetreOuverte = NoteCompteOuverte(FCptCode);
  TransfererLignesNotesCalcul(lignes);
  if (fenetreOuverte) OuvrirNoteCompte(FCptCode, RevisionApresFinExercice() ? 10 : 0, FRevision, this);
  notes_revision::RafraichirComptes();
  if (CocherAvance()) RafraichirNotes();
  MAJStaticTextNotes();
  {
    // The flag is up for the closing message alone; the transfer and the refreshes are already
    // done.
    notes_revision::TLeve leve(TraitementTrfNoteEnCours);
    KelMessageDlg::Afficher("Transfert terminé !", mtWarning, mbOKSeul);
  }
  EffacerSelections();
  RafraichirAutresFenetresSiMultiFenetrage();
}

// In multi-window mode nothing is refreshed while the account's notes are open in their own
// window. Otherwise the inline tabs that MenuItemNoteCompteClick may have taken away come back
// first, and are then connected and filled.
void TFrameOutilsRevGrandLivre::RafraichirAffichageNoteCompte() {
  if (FModeMultiFenetrage && NoteCompteOuverte(FCptCode)) return;
  if (CocherAvance()) {
    MAJOngletsNotes(true, FCptCode);
    ConnecterFramesNotes(FCptCode, false);
    RafraichirNotes();
  }
  notes_revision::RafraichirComptes();
  MAJStaticTextNotes();
  if (SurAppelNote) SurAppelNote(*this);
}

}  // namespace kel
