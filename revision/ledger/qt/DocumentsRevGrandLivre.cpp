// The documents of the revision ledger frame: the document button prepared for the current line and the links it
// writes on the selected lines, the tools-menu items that drive it, the invoice viewer, the scanning program's
// invoice, the entry's linked address and the account's documents with their picture.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "revision/ledger/DocumentsGrandLivre.h"
#include "revision/ledger/NotesGrandLivre.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/OutilsFrameRevGrandLivre.h"
#include "ui/KELShell.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace documents_revision {

using TDrapeauDocument = revision_gl::TEnCours;

// A click on the account's document picture.
class TClicImage : public QObject {
public:
  // The label is the parent of this object, so Qt deletes the filter together with the picture and
  // the bare "new" at the call needs no owner.
  TClicImage(QLabel& Image, std::function<void()> Action) : QObject(&Image), FAction(std::move(Action)) {
    Image.installEventFilter(this);
  }
  // Returning true stops the left-button release here; other events go on to the label as usual.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override {
    if (Evenement->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(Evenement)->button() == Qt::LeftButton) {
      FAction();
      return true;
    }
    return QObject::eventFilter(Objet, Evenement);
  }

private:
  std::function<void()> FAction;
};

// Looks through the whole application, not just this frame, and ignores windows that exist but are
// hidden.
bool FenetreDocumentsCompteOuverte() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFormListeDocuments*>(w) != nullptr && w->isVisible()) return true;
  return false;
}

}  // namespace documents_revision

using documents_revision::TDrapeauDocument;

// The grid row is used directly as an index into the earlier year's lines, so both must be in the
// same order. Null when there is no current row (-1) or the row is past the data. The pointer
// leads into the data's own lines: do not keep it across a reload.
const TLigneGLNM1* TFrameOutilsRevGrandLivre::LigneNM1Courante() const {
  const int r = DBGridEcrNM1->currentRow();
  const auto& lignes = Donnees.LignesNM1();
  return r >= 0 && r < static_cast<int>(lignes.size()) ? &lignes[static_cast<size_t>(r)] : nullptr;
}

// An empty text means no current line; callers pass it on to NumeroDocumentGED or EstLienGED
// without testing for a line first.
std::string TFrameOutilsRevGrandLivre::ReferenceDocumentLigne(bool GrilleN) const {
  if (GrilleN) {
    const TLigneGLN* l = LigneNCourante();
    return l != nullptr ? ReferenceDocument(l->LE_GED, l->ECR_GED) : std::string();
  }
  const TLigneGLNM1* l = LigneNM1Courante();
  return l != nullptr ? ReferenceDocument(l->LE_GED, l->ECR_GED) : std::string();
}

// Builds the button first because the visibility tests and menu wiring further down use it. The
// button's callbacks do the work on the entries, and the tools-menu items trigger the button's own
// actions, so both routes end in the same handlers.
void TFrameOutilsRevGrandLivre::CreerDocuments() {
  BoutonGED = new TBoutonGED(PanelDocuments);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "CREV";
  // -1 stands for no document, the same value AffecterDocumentLignes receives to remove a link.
  BoutonGED->SetDaaId(-1);
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmSupprimerDoc, lmCollerDoc};
  BoutonGED->ExerciceGED = tegN;
  BoutonGED->VerifExercice = false;
  BoutonGED->ClasserSurNP1 = false;
  // The three arguments are references: the handler answers the button by writing into them before
  // its menu opens.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh) {
    BoutonGEDSurAvantPopup(DaaId, ArbogedID, ArbogedCh);
  };
  BoutonGED->SurAvantShow = [this] { ValiderFiche(); };
  BoutonGED->SurApresClose = [this] {
    if (CocherAvance()) RafraichirNotes();
  };
  // Shared by linking and pasting. Negative numbers are dropped here, because passing -1 on would
  // remove the links of the selected lines.
  const auto lier = [this](int32_t DaaId) {
    if (DaaId >= 0) AffecterDocumentLignes(DaaId);
  };
  BoutonGED->SurApresLierDoc = lier;
  BoutonGED->SurCollerDoc = lier;
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t&) {
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le lien entre l'écriture et le document ?\r\rRemarque : "
                                "Cela ne supprimera pas le document stocké dans KEL GED.",
                                mtConfirmation, mbYesNo) == mrYes)
      AffecterDocumentLignes(-1);
  };
  // The lines lose their link only once the document has really been deleted; after a failed
  // deletion they still point to it.
  BoutonGED->SurApresSupprimerDoc = [this](bool SuppressionOK, int32_t) {
    if (SuppressionOK) AffecterDocumentLignes(-1);
  };
  PanelDocuments->layout()->addWidget(BoutonGED);
  XPSpeedButtonVoirFactures = new QPushButton(QString::fromUtf8("Voir facture..."), PanelDocuments);
  XPSpeedButtonVoirFactures->setObjectName("XPSpeedButtonVoirFactures");
  XPSpeedButtonVoirFactures->setCheckable(true);
  XPSpeedButtonVoirFactures->setAutoDefault(false);
  PanelDocuments->layout()->addWidget(XPSpeedButtonVoirFactures);
  // The clicked signal comes from the user and not from setChecked, so code that releases the
  // button must call XPSpeedButtonVoirFacturesClick itself, as SortieFrame does.
  connect(XPSpeedButtonVoirFactures, &QPushButton::clicked, this,
          [this](bool Enfonce) { ExecuterActionFenetre([this, Enfonce] { XPSpeedButtonVoirFacturesClick(Enfonce); }); });
  // The panel is offered when the document store may be used; the invoice viewer not to a client company's user.
  PanelDocuments->setVisible(BoutonGED->GedAutorisee());
  XPSpeedButtonVoirFactures->setVisible(BoutonGED->GedAutorisee() && !DataModuleBDDCommun().ModeAccesClient());

  ImageDocCompte = new QLabel(PanelCompte);
  ImageDocCompte->setObjectName("ImageDocCompte");
  ImageDocCompte->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
  // Stays hidden until MAJImageDocCompte finds documents for the account.
  ImageDocCompte->hide();
  FEnteteCompte->addWidget(ImageDocCompte);
  new documents_revision::TClicImage(*ImageDocCompte, [this] { ExecuterActionFenetre([this] { AfficherDocumentsCompte(); }); });

  // Wraps each item's action so that it gets the frame as an argument and runs inside
  // ExecuterActionFenetre, which keeps an exception from leaving through Qt's signal.
  const auto relier = [this](QAction* Item, auto Action) {
    connect(Item, &QAction::triggered, this, [this, Action] { ExecuterActionFenetre([this, Action] { Action(*this); }); });
  };
  using F = TFrameOutilsRevGrandLivre;
  relier(MenuItemOuvrirDocument, [](F& f) { f.BoutonGED->MenuItemOuvrirDoc->trigger(); });
  // The entry being typed is validated before the link is made, so that the document goes to a
  // line already up to date; the notes are read again afterwards.
  relier(MenuItemLierDocument, [](F& f) {
    f.ValiderFiche();
    f.BoutonGED->MenuItemLierDoc->trigger();
    if (f.CocherAvance()) f.RafraichirNotes();
  });
  relier(MenuItemSupprimerLien, [](F& f) { f.BoutonGED->MenuItemSupprimerLien->trigger(); });
  relier(MenuItemSupprimerDoc, [](F& f) { f.BoutonGED->MenuItemSupprimerDoc->trigger(); });
  relier(MenuItemCollerDoc, [](F& f) { f.BoutonGED->MenuItemCollerDoc->trigger(); });
  relier(MenuItemDocLierCpt, [](F& f) { f.MenuItemDocLierCptClick(); });
  relier(MenuItemVisualiserFacture, [](F& f) { f.MenuItemVisualiserFactureClick(); });
  relier(MenuItemOutilLiaisonCheminURL, [](F& f) { f.MenuItemOutilLiaisonCheminURLClick(); });

  // Moving in either grid: the button takes the line's document, the viewer shows it.
  for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1})
    connect(g, &QTableWidget::currentCellChanged, this, [this, g] {
      // While the grids are being filled the current cell changes without the user moving, so
      // those changes are ignored.
      if (!FChargement) ExecuterActionFenetre([this, g] { SuivreDocumentLigne(g == DBGridLIGNE_ECRITURE); });
    });
}

// Aligns the button, the invoice button and the open viewer with the line. Only the N grid sets
// the button's account, and it falls back to the frame's account when there is no current line.
void TFrameOutilsRevGrandLivre::SuivreDocumentLigne(bool GrilleN) {
  const int32_t numero = NumeroDocumentGED(ReferenceDocumentLigne(GrilleN));
  BoutonGED->SetDaaId(numero);
  if (GrilleN) {
    const TLigneGLN* l = LigneNCourante();
    BoutonGED->Compte = l != nullptr ? l->CPT_CODE : FCptCode;
  }
  // A pressed button stays enabled even on a line without a document, or the user could not
  // release it to close the viewer. Unpressed, it needs a number above 1: 0 or 1 disables it, 2
  // enables it if the store is authorised.
  XPSpeedButtonVoirFactures->setEnabled(XPSpeedButtonVoirFactures->isChecked() || (BoutonGED->GedAutorisee() && numero > 1));
  if (VoirFactures) AfficherFactureLigne(GrilleN);
}

// Collects the facts of the active grid's line, lets the PreparationGED functions decide, then
// copies their answer to the button. The line pointers may be null and are passed on as they are.
void TFrameOutilsRevGrandLivre::BoutonGEDSurAvantPopup(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh) {
  const TLigneGLN* ligneN = Donnees.LignesN().empty() ? nullptr : LigneNCourante();
  TPreparationGED p;
  if (GrilleNActive()) {
    p = PreparationGEDLigneN(ligneN, LignesSelectionnees(*DBGridLIGNE_ECRITURE).size(), FinExercice());
  } else {
    const TLigneGLNM1* l = Donnees.LignesNM1().empty() ? nullptr : LigneNM1Courante();
    // The earlier grid also hands over the journal of the current N line, or an empty text if
    // there is none. Without an earlier line the year index is 1.
    p = PreparationGEDLigneNM1(l, l != nullptr ? IndiceExerciceGEDNM1(Donnees, *l) : 1,
                               ligneN != nullptr ? ligneN->JNL_CODE : std::string());
  }
  BoutonGED->FctCode = p.FctCode;
  ArbogedID = p.ArbogedID;
  ArbogedCh = p.ArbogedCh;
  BoutonGED->SetJnlType(p.JnlType);
  DaaId = p.DaaId;
  BoutonGED->MenuItemLierDoc->setEnabled(p.LierActif);
  BoutonGED->ExerciceGED = p.Exercice;
  BoutonGED->Criteres = p.Criteres;
  // Works on a copy and assigns it once at the end. Opening and deleting are put back as well as
  // taken out, since the previous line may have removed them.
  TMenus menus = BoutonGED->Menus;
  for (TListeMenu m : {lmOuvrirDoc, lmSupprimerDoc}) {
    if (p.OuvrirEtSupprimer) menus.insert(m);
    else menus.erase(m);
  }
  BoutonGED->Menus = menus;
}

void TFrameOutilsRevGrandLivre::PreparerMenuDocuments() {
  const std::vector<std::pair<QAction*, QAction*>> paires = {
      {MenuItemOuvrirDocument, BoutonGED->MenuItemOuvrirDoc}, {MenuItemLierDocument, BoutonGED->MenuItemLierDoc},
      {MenuItemSupprimerLien, BoutonGED->MenuItemSupprimerLien}, {MenuItemSupprimerDoc, BoutonGED->MenuItemSupprimerDoc},
      {MenuItemCollerDoc, BoutonGED->MenuItemCollerDoc}};
  const bool autorisee = BoutonGED->GedAutorisee();
  // Must run before the loop, which copies visibility, state and wording from the button's menu as
  // this call leaves them.
  if (autorisee) BoutonGED->PopupMenuGEDPopup();
  // Deleting and pasting a document follow "Voir facture...": not for a client company's user.
  const bool client = DataModuleBDDCommun().ModeAccesClient();
  for (const auto& [item, bouton] : paires) {
    // Without the right to the store the five items are hidden and disabled whatever the button's
    // menu holds, and their wording is left as it was.
    const bool offert = autorisee && bouton->isVisible() && !(client && (item == MenuItemSupprimerDoc || item == MenuItemCollerDoc));
    item->setVisible(offert);
    item->setEnabled(offert && bouton->isEnabled());
    if (autorisee) item->setText(bouton->text());
  }
  // Only a line whose reference is a link to the store can have its document attached to the
  // account.
  MenuItemDocLierCpt->setEnabled(EstLienGED(ReferenceDocumentLigne(GrilleNActive())));
}

// Links the document to the selected lines of the active grid, or to the current line if none is
// selected; -1 removes the link. The flag object lives as long as the method, so the operation is
// marked as running through the reload too.
void TFrameOutilsRevGrandLivre::AffecterDocumentLignes(int32_t DaaId) {
  TDrapeauDocument enCours(OperationGEDEnCours);
  if (GrilleNActive()) {
    std::vector<TLigneGLN> lignes;
    // The lines are copied by value because the pointers lead into data that the change may
    // replace.
    for (const TLigneGLN* l : LignesNSelectionneesOuCourante()) lignes.push_back(*l);
    ModifierLignesN([&] { AffecterDocumentLignesN(lignes, DaaId); });
    return;
  }
  std::vector<TLigneGLNM1> lignes;
  for (int r : LignesSelectionnees(*DBGridEcrNM1))
    if (r >= 0 && r < static_cast<int>(Donnees.LignesNM1().size())) lignes.push_back(Donnees.LignesNM1()[static_cast<size_t>(r)]);
  // Row numbers outside the data were dropped above, so this fallback also serves a selection that
  // held no usable row.
  if (lignes.empty())
    if (const TLigneGLNM1* l = LigneNM1Courante()) lignes.push_back(*l);
  try {
    AffecterDocumentLignesNM1(lignes, DaaId);
  } catch (...) {
    // Some lines may already have been written when the error came, so the earlier entries are
    // read again before it goes on to the caller; the grid then shows what is stored.
    Donnees.ChargerEcrituresAnterieures(-1);
    RemplirGrilleNM1();
    throw;
  }
  Donnees.ChargerEcrituresAnterieures(-1);
  RemplirGrilleNM1();
}

// Gives the button the line's document and account, then has it prepare its menu and triggers its
// entry. The order matters, as the preparation depends on both values. The picture is refreshed
// last because the account may just have received its first document.
void TFrameOutilsRevGrandLivre::MenuItemDocLierCptClick() {
  const bool grilleN = GrilleNActive();
  BoutonGED->DocumentExistant = true;
  BoutonGED->SetDaaId(NumeroDocumentGED(ReferenceDocumentLigne(grilleN)));
  if (grilleN) {
    if (const TLigneGLN* l = LigneNCourante()) BoutonGED->Compte = l->CPT_CODE;
  } else if (const TLigneGLNM1* l = LigneNM1Courante()) {
    BoutonGED->Compte = l->CPT_CODE;
  }
  // The button offers its account entry for a document of the store on an existing account.
  BoutonGED->PopupMenuGEDPopup();
  BoutonGED->MenuItemLierDocEcrCpt->trigger();
  MAJImageDocCompte();
}

// Asks for the accounts with documents on each call, so new links show up without a reload. With
// no account the picture is hidden, and the tooltip is fetched only when there is something to
// show.
void TFrameOutilsRevGrandLivre::MAJImageDocCompte() {
  const std::vector<std::string> comptes = ComptesAvecDocuments();
  const bool documents = !FCptCode.empty() && std::find(comptes.begin(), comptes.end(), FCptCode) != comptes.end();
  ImageDocCompte->setVisible(documents);
  ImageDocCompte->setToolTip(documents ? QString::fromStdString(BulleDocumentsCompte(FCptCode)) : QString());
}

void TFrameOutilsRevGrandLivre::EntreeFrame() {
  ModeGLActif = true;
  // Documents may have been filed for the account from elsewhere meanwhile.
  MAJImageDocCompte();
}

// Leaving the frame closes the invoice viewer. setChecked does not emit clicked, hence the direct
// call that releases the viewer and sets the button's state again.
void TFrameOutilsRevGrandLivre::SortieFrame() {
  ModeGLActif = false;
  if (!VoirFactures) return;
  XPSpeedButtonVoirFactures->setChecked(false);
  XPSpeedButtonVoirFacturesClick(false);
}

void TFrameOutilsRevGrandLivre::MAJDocumentsCompte() {
  MAJImageDocCompte();
  SuivreDocumentLigne(GrilleNActive());
}

void TFrameOutilsRevGrandLivre::AfficherDocumentsCompte() {
  if (documents_revision::FenetreDocumentsCompteOuverte()) {
    KelMessageDlg::Afficher("Une fenêtre de documents GED par compte est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  // Typed entries are validated before the window opens, as it may act on the same account.
  ValiderFiche();
  {
    TFormListeDocuments f(this);
    f.SetExerciceAffiche(ExerciceNotesChoix(Donnees));
    // Declared after the window, so the flag is dropped first and both are gone before the notes
    // are read again below.
    TDrapeauDocument enCours(TraitementDocGedEnCours);
    f.AfficherFeuille(FCptCode, tdCompte);
  }
  if (CocherAvance()) RafraichirNotes();
  MAJImageDocCompte();
}

void TFrameOutilsRevGrandLivre::AfficherFactureLigne(bool GrilleN) {
  if (!VoirFactures) return;
  const int32_t numero = NumeroDocumentGED(ReferenceDocumentLigne(GrilleN));
  // A line without a document sends 0 instead of a negative number, so the viewer is still updated
  // when the user moves onto such a line.
  VoirFactures->ModeVisualisateur(true, numero > 0 ? numero : 0);
}

// Pressing creates the viewer and shows the current line's document; releasing drops it.
// VoirFactures being set is what the other methods take as "viewer open".
void TFrameOutilsRevGrandLivre::XPSpeedButtonVoirFacturesClick(bool Enfonce) {
  if (!Enfonce) {
    VoirFactures.reset();
    // The pressed state had kept the button enabled, so the normal rule has to be applied again
    // for the current line.
    XPSpeedButtonVoirFactures->setEnabled(BoutonGED->GedAutorisee() &&
                                          NumeroDocumentGED(ReferenceDocumentLigne(GrilleNActive())) > 1);
    return;
  }
  try {
    VoirFactures = std::make_shared<TPaniere>(false, -1);
  } catch (const std::exception&) {
    const QSignalBlocker bloque(XPSpeedButtonVoirFactures);
    // If the viewer could not be created the button must not stay pressed with nothing open. The
    // error is thrown on so that the user is told.
    XPSpeedButtonVoirFactures->setChecked(false);
    throw;
  }
  VoirFactures->AfficherBarreFermer(true);
  VoirFactures->PremierPlan(true);
  AfficherFactureLigne(GrilleNActive());
}

void TFrameOutilsRevGrandLivre::MenuItemVisualiserFactureClick() {
  std::string ecrGed;
  if (GrilleNActive()) {
    if (const TLigneGLN* l = LigneNCourante()) ecrGed = l->ECR_GED;
  } else if (const TLigneGLNM1* l = LigneNM1Courante()) {
    ecrGed = l->ECR_GED;
  }
  // The result is a message for the user, and an empty text means there is nothing to report. With
  // no current line the reference sent is empty.
  const std::string erreur = VisualiserFactureTORVIK(ecrGed);
  if (!erreur.empty()) KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
}

void TFrameOutilsRevGrandLivre::MenuItemOutilLiaisonCheminURLClick() {
  std::string adresse;
  if (GrilleNActive()) {
    if (const TLigneGLN* l = LigneNCourante()) adresse = AdresseLiee(l->ECR_URL, l->LE_URL);
  } else if (const TLigneGLNM1* l = LigneNM1Courante()) {
    adresse = AdresseLiee(l->ECR_URL, l->LE_URL);
  }
  if (adresse.empty()) return;
  // An address the system cannot open says nothing.
  try {
    KELShell::Ouvrir(adresse);
  } catch (const std::exception&) {
  }
}

// Tries the sources in a fixed order: the document of the store, the scanning program's invoice,
// then the linked address. The result says whether one of them took the double click; false leaves
// it to the caller.
bool TFrameOutilsRevGrandLivre::DoubleClicDocument(bool GrilleN) {
  const std::string reference = ReferenceDocumentLigne(GrilleN);
  if (BoutonGED->GedAutorisee() && EstLienGED(reference)) {
    BoutonGED->SetDaaId(NumeroDocumentGED(reference));
    // The menu is prepared for the document just set before its opening action is triggered.
    BoutonGED->PopupMenuGEDPopup();
    BoutonGED->MenuItemOuvrirDoc->trigger();
    return true;
  }
  std::string ecrGed, leUrl, ecrUrl;
  if (GrilleN) {
    if (const TLigneGLN* l = LigneNCourante()) ecrGed = l->ECR_GED, leUrl = l->LE_URL, ecrUrl = l->ECR_URL;
  } else if (const TLigneGLNM1* l = LigneNM1Courante()) {
    ecrGed = l->ECR_GED, leUrl = l->LE_URL, ecrUrl = l->ECR_URL;
  }
  if (LorvaneInstaller && EstReferenceLorvane(ecrGed)) {
    // This handler and the address one read the active grid and not GrilleN, so the double-clicked
    // grid has to be the active one.
    MenuItemVisualiserFactureClick();
    return true;
  }
  if (BooleenParametreDossier("PAR_URL_PIECE") && (!leUrl.empty() || !ecrUrl.empty())) {
    MenuItemOutilLiaisonCheminURLClick();
    return true;
  }
  return false;
}

}  // namespace kel
