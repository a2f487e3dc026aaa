// The entry actions of the revision ledger frame: piece and invoice numbers, labels, the transfer of
// imputation, the counterpart, the paste of copied entries and the exclusion from the VAT control.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/windows/qt/F_VisuEcrHistorique.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ledger/ActionsEcritureGL.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/OutilsFrameRevGrandLivre.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using revision_gl::Prevenir;
using revision_gl::TEnCours;

// Builds the buttons in the order they appear in the panel and wires the grids and menu items.
// PanelOutilsRevision and PanelVisuEcr must already have their layouts, since the buttons are
// added to them here.
void TFrameOutilsRevGrandLivre::CreerActionsEcriture() {
  // Stores the new button in the member passed by reference. Action is captured by value because
  // the click comes long after this call has returned, when its parameters no longer exist.
  const auto bouton = [this](QPushButton*& Bouton, const char* Nom, const char* Texte, const char* Bulle, auto Action) {
    Bouton = new QPushButton(QString::fromUtf8(Texte), PanelOutilsRevision);
    Bouton->setObjectName(Nom);
    // Inside a dialog Qt makes push buttons auto-default, and Enter could then trigger an entry
    // action.
    Bouton->setAutoDefault(false);
    if (Bulle != nullptr) Bouton->setToolTip(QString::fromUtf8(Bulle));
    PanelOutilsRevision->layout()->addWidget(Bouton);
    connect(Bouton, &QPushButton::clicked, this, [this, Action] { ExecuterActionFenetre([this, Action] { Action(*this); }); });
  };
  using F = TFrameOutilsRevGrandLivre;
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("Vis&u. ecr..."), PanelVisuEcr);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  BitBtnVisuEcr->setToolTip(
      QString::fromUtf8("Visualisation de l'écriture correspondant à l'imputation sélectionnée (Alt+U)"));
  BitBtnVisuEcr->setAutoDefault(false);
  PanelVisuEcr->layout()->addWidget(BitBtnVisuEcr);
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnVisuEcrClick(); }); });
  bouton(BitBtnContrepartie, "BitBtnContrepartie", "Contre&p...", "Saisie d'une contrepartie (Alt+P)",
         [](F& f) { f.BitBtnContrepartieClick(); });
  bouton(BitBtnModifPiece, "BitBtnModifPiece", "&Modif. pièce...", "Modification du numéro de pièce (Alt+M)",
         [](F& f) { f.BitBtnModifPieceClick(false); });
  bouton(XPBitBtnModifFact, "XPBitBtnModifFact", "&Modif. n° &fact...", nullptr, [](F& f) { f.BitBtnModifPieceClick(true); });
  bouton(BitBtnModifLib, "BitBtnModifLib", "Modif. li&b....", "Modification du libellé (Alt+B)",
         [](F& f) { f.BitBtnModifLibClick(); });
  bouton(BitBtnTrfImputation, "BitBtnTrfImputation", "&Trsf. d'imput.", "Transfert d'imputation (Alt+T)",
         [](F& f) { f.BitBtnTrfImputationClick(); });
  // Double click: the note column opens the line's note, the document column the line's document, anywhere else
  // the entry.
  for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1}) {
    // g is captured by value, so each grid's handler keeps its own grid after the loop has moved
    // on.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, g](int Ligne, int Colonne) {
      ExecuterActionFenetre([this, g, Ligne, Colonne] {
        if (Ligne < 0 || g->rowCount() == 0) return;
        // The line double-clicked is the one acted on.
        if (g->currentRow() != Ligne) g->setCurrentCell(Ligne, Colonne);
        // In comparison both grids can be clicked. The one clicked has to become active first,
        // because BitBtnVisuEcrClick chooses between the entry and the history view by
        // GrilleNActive.
        if (Donnees.EstComparatif()) ActiverGrille(g == DBGridLIGNE_ECRITURE);
        if (Colonne == colNote) MenuItemNoteEcrClick();
        else if (Colonne != colGED || !DoubleClicDocument(g == DBGridLIGNE_ECRITURE)) BitBtnVisuEcrClick();
      });
    });
  }
  connect(MenuItemControleTVA, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemControleTVAClick(); }); });
  connect(MenuItemCollerEcriture, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { MenuItemCollerEcritureClick(); }); });
}

// The pointers lead into Donnees.LignesN() and die with the next ChargerEcrituresN: copy the
// lines, or just their codes, when they are needed beyond a reload. Selected rows past the loaded
// lines are skipped, and the result is empty only when there is no current line either.
std::vector<const TLigneGLN*> TFrameOutilsRevGrandLivre::LignesNSelectionneesOuCourante() const {
  std::vector<const TLigneGLN*> lignes;
  for (int r : LignesSelectionnees(*DBGridLIGNE_ECRITURE))
    if (r >= 0 && r < static_cast<int>(Donnees.LignesN().size())) lignes.push_back(&Donnees.LignesN()[static_cast<size_t>(r)]);
  if (lignes.empty())
    if (const TLigneGLN* l = LigneNCourante()) lignes.push_back(l);
  return lignes;
}

// With no account the button is disabled without querying the database.
void TFrameOutilsRevGrandLivre::ActiverBoutonLettrage() {
  CBoutonListeLettrage->setEnabled(
      !FCptCode.empty() &&
      KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", FCptCode, "CPT_LETTRABLE") == "O");
}

// All refusals come before the prompt, so nobody types a number that is then turned down. The
// order is entry checks, journal check, copy of the lines, prompt, write.
void TFrameOutilsRevGrandLivre::BitBtnModifPieceClick(bool Facture) {
  const TLigneGLN* courante = LigneNCourante();
  if (courante == nullptr) return;
  // Every selected line's entry is checked, not the current one only: a validated or blocked entry among the
  // selection would otherwise take the new number.
  std::vector<int32_t> vues;
  // vues keeps the entries already checked: selected lines of entries 7, 7 and 9 make two checks,
  // so a refusal is not tested twice for one entry.
  for (const TLigneGLN* l : LignesNSelectionneesOuCourante()) {
    if (std::find(vues.begin(), vues.end(), l->ECR_CODE) != vues.end()) continue;
    vues.push_back(l->ECR_CODE);
    if (ModificationNumeroRefusee(*l)) return;
  }
  // The current line can lie outside the selection. Its entry is checked as well, since its number
  // fills the prompt.
  if (std::find(vues.begin(), vues.end(), courante->ECR_CODE) == vues.end() && ModificationNumeroRefusee(*courante)) return;
  const TNumeroLigne numero = Facture ? tnFacture : tnPiece;
  if (Facture && !JournalAvecNumFacture(courante->JNL_CODE)) {
    Prevenir("Modification impossible ! La gestion du numéro de facture n'est pas activée sur le journal.");
    return;
  }
  // Copies, not pointers: the modal prompt runs an event loop in which the N lines could be
  // reloaded.
  std::vector<TLigneGLN> lignes;
  for (const TLigneGLN* l : LignesNSelectionneesOuCourante()) lignes.push_back(*l);
  bool ok = false;
  std::string valeur;
  {
    TEnCours enCours(TraitementModifPieceEnCours);
    QInputDialog saisie(this);
    saisie.setWindowTitle("Modification");
    saisie.setLabelText(QString::fromUtf8(Facture ? "Nouveau numéro de facture :" : "Nouveau numéro de pièce :"));
    saisie.setTextValue(QString::fromStdString(Facture ? courante->LE_FACTURE : courante->LE_PIECE));
    // QInputDialog has no length setter of its own, so the limit is put on its inner line edit, if
    // one is found.
    if (auto* edit = saisie.findChild<QLineEdit*>()) edit->setMaxLength(LongueurNumero(numero));
    ok = ExecuterModal(saisie) == QDialog::Accepted;
    valeur = saisie.textValue().toStdString();
  }
  if (!ok) return;
  ModifierLignesN([&] { ModifierNumeroLignes(numero, lignes, valeur); });
}

// Runs the change, then reloads the N lines and the grid. The failure path does the same before
// rethrowing, because a change that stopped halfway may already have altered some lines and the
// grid must show what is stored. Pointers to lines taken earlier are no longer valid afterwards.
void TFrameOutilsRevGrandLivre::ModifierLignesN(const std::function<void()>& Modifier) {
  try {
    Modifier();
  } catch (...) {
    Donnees.ChargerEcrituresN();
    RemplirGrilleN();
    throw;
  }
  Donnees.ChargerEcrituresN();
  RemplirGrilleN();
}

void TFrameOutilsRevGrandLivre::BitBtnVisuEcrClick() {
  // Double clicks also arrive here without passing through the button, so its disabled state has
  // to be tested in code.
  if (!BitBtnVisuEcr->isEnabled()) return;
  // Any entry view on screen, the frame's or another window's, and the history view.
  bool ouverte = FormVisuEcrHisto != nullptr && FormVisuEcrHisto->isVisible();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFormVisuEcr*>(w) != nullptr && w->isVisible()) ouverte = true;
  if (ouverte) {
    Prevenir("Une fenêtre de visualisation d'écriture est déjà ouverte, impossible d'en ouvrir une autre !");
    return;
  }
  // The earlier exercise's lines open in the history view and the method ends there: no refresh or
  // return to the line follows.
  if (!GrilleNActive()) {
    const int r = DBGridEcrNM1->currentRow();
    if (r < 0 || r >= static_cast<int>(Donnees.LignesNM1().size())) return;
    const TLigneGLNM1 l = Donnees.LignesNM1()[static_cast<size_t>(r)];
    if (FormVisuEcrHisto == nullptr) FormVisuEcrHisto = std::make_unique<TFormVisuEcrHistorique>(this);
    TEnCours enCours(TraitementVisuEnCours);
    FormVisuEcrHisto->AfficherFeuille(l.HE_CODE, l.HLE_CODE);
    return;
  }
  const TLigneGLN* courante = LigneNCourante();
  if (courante == nullptr) return;
  // A copy, as the refresh after the view may replace the lines while LE_CODE is still needed to
  // find the row again.
  const TLigneGLN ligne = *courante;
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  const auto& lignes = Donnees.LignesN();
  int32_t voisine = 0;
  if (r + 1 < static_cast<int>(lignes.size())) voisine = lignes[static_cast<size_t>(r) + 1].LE_CODE;
  else if (r > 0) voisine = lignes[static_cast<size_t>(r) - 1].LE_CODE;
  if (FormVisuEcrRev == nullptr) FormVisuEcrRev = std::make_unique<TFormVisuEcr>(this);
  TFormVisuEcr& f = *FormVisuEcrRev;
  // Changes in the view: with the entry right, from the revision, the chart of accounts on screen or the dashboard.
  bool planComptable = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFormCompte*>(w) != nullptr && w->isVisible()) planComptable = true;
  f.SetGestion(AutoriserFonction("CSAI") && (FRevision || planComptable || TableauBord));
  {
    TEnCours enCours(TraitementVisuEnCours);
    f.AfficherEcriture(ligne.ECR_CODE, ligne.LE_CODE);
  }
  // A view that allowed no change leaves the ledger as it was, so the refresh is skipped.
  if (!f.Gestion() || !f.ModificationPossible()) return;
  RafraichirAffichage(true);
  // In revision with a single window the return to the line needs an open, non-empty balance. The
  // tests run left to right, so a null query is never dereferenced. The neighbour is passed as
  // second candidate in case the line was deleted.
  if (!FRevision || FModeMultiFenetrage || (FRequeteBalance != nullptr && FRequeteBalance->Active() && !FRequeteBalance->IsEmpty()))
    RevenirALaLigne({ligne.LE_CODE, voisine});
  RafraichirAutresFenetresSiMultiFenetrage();
}

// Works on the current line alone, whatever the selection, and excludes its whole entry by
// ECR_CODE.
void TFrameOutilsRevGrandLivre::MenuItemControleTVAClick() {
  const TLigneGLN* l = LigneNCourante();
  if (l == nullptr) return;
  ExclureEcritureControleTVA(l->ECR_CODE);
  RafraichirAffichage(false);
}

void TFrameOutilsRevGrandLivre::BitBtnTrfImputationClick() {
  if (FormTrfImputation == nullptr) FormTrfImputation = std::make_unique<TFormTrfImputation>(this);
  TFormTrfImputation& f = *FormTrfImputation;
  if (f.isVisible()) {
    Prevenir("Une fenêtre de transfert d'imputation est déjà ouverte, impossible d'en ouvrir une autre !");
    return;
  }
  const std::vector<const TLigneGLN*> lignes = LignesNSelectionneesOuCourante();
  if (lignes.empty()) return;
  // One lettered line refuses the whole transfer; the others are not moved separately.
  if (LigneLettreeParmi(lignes)) {
    Prevenir("Impossible de transférer une ligne lettrée !");
    return;
  }
  // The line the grid goes to afterwards: the next one, or the previous one after the last.
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  const auto& toutes = Donnees.LignesN();
  int32_t voisine = 0;
  if (r >= 0 && r + 1 < static_cast<int>(toutes.size())) voisine = toutes[static_cast<size_t>(r) + 1].LE_CODE;
  else if (r > 0) voisine = toutes[static_cast<size_t>(r) - 1].LE_CODE;
  std::vector<int32_t> codes;
  for (const TLigneGLN* l : lignes) codes.push_back(l->LE_CODE);
  // Counted apart from lignes, which holds the current line even when nothing is selected. With no
  // selection lignes has one element and this is 0, so the form receives a single code rather than
  // a list.
  const size_t selectionnees = LignesSelectionnees(*DBGridLIGNE_ECRITURE).size();
  if (selectionnees > 0) f.SetLstLeCode(codes);
  else f.SetLeCode(codes.front());
  // The account may leave the balance: every line shown moves, or its single line in a host that hides
  // balanced accounts.
  const std::string compte = FCptCode;
  std::string repli;
  if ((selectionnees > 0 && selectionnees == toutes.size()) || (EviterCptSolde && selectionnees == 0 && toutes.size() == 1))
    repli = CompteVoisin();
  int resultat = mrCancel;
  {
    TEnCours enCours(TraitementTrfImputEnCours);
    resultat = f.ShowModal();
  }
  if (resultat != mrOk) return;
  // The order matters: the refresh reloads the lines, the row is then sought among them, and only
  // afterwards is the fallback account considered. The host's callback and the other windows come
  // last, once this frame is up to date.
  RafraichirAffichage(false);
  RevenirALaLigne({voisine});
  LocaliserCompteDeRepli(compte, repli);
  if (SurTrfImputation) SurTrfImputation(*this);
  RafraichirAutresFenetresSiMultiFenetrage();
}

// Hands the selected lines to the counterpart form as codes, dates and one total; the ledger is
// refreshed only when the form reports success.
void TFrameOutilsRevGrandLivre::BitBtnContrepartieClick() {
  TFormSaisieContrepartie& s = FormSaisieContrepartie();
  if (s.isVisible()) {
    Prevenir("Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !");
    return;
  }
  const std::vector<const TLigneGLN*> lignes = LignesNSelectionneesOuCourante();
  if (lignes.empty()) return;
  s.Revision = FRevision;
  s.Reinitialisation = true;
  s.Monnaie = std::string(1, MonnaieDossier());
  s.FCompte = FCptCode;
  // The form may still hold the lines of an earlier opening, and both collections are only added
  // to below, so they are emptied first.
  s.ListeLE_CODEContre.clear();
  s.DictionaryLCodeDateALet.clear();
  Currency montant;
  for (const TLigneGLN* l : lignes) {
    // Debit minus credit, so a credit total is negative: a debit of 100.00 then a credit of 30.00
    // gives 100.00, then 70.00. Rounding at each step keeps fractions below the currency's
    // precision from building up over a long selection.
    montant = KELFormater::ArrondiMonnetaire(montant + KELFormater::ArrondiMonnetaire(l->LE_DEB_PIV - l->LE_CRE_PIV));
    s.ListeLE_CODEContre.push_back(l->LE_CODE);
    // A line without date is recorded as 0, so each code passed has its entry in the dictionary.
    s.DictionaryLCodeDateALet[l->LE_CODE] = l->LE_DATE.value_or(0);
  }
  s.SetMontant(montant);
  s.LibelleContrepartie = LibelleCommun(lignes);
  bool ok = false;
  {
    TEnCours enCours(TraitementContrepartieEnCours);
    ok = s.AfficherFeuille(tacRevGL);
  }
  if (!ok) return;
  RafraichirAffichage(false);
  RafraichirAutresFenetresSiMultiFenetrage();
}

void TFrameOutilsRevGrandLivre::MenuItemCollerEcritureClick() {
  if (!FAutoriserCollerEcr) return;
  TFormCollerEcriture& f = FormCollerEcriture();
  if (f.isVisible()) {
    Prevenir("Une fenêtre de collage d'écriture est déjà ouverte, impossible d'en ouvrir une autre !");
    return;
  }
  const TLigneGLN* l = LigneNCourante();
  // An account without lines has no current line, and the paste then proposes the revision
  // journal.
  const std::string journal = l != nullptr ? l->JNL_CODE : JournalRevision();
  bool ok = false;
  {
    TEnCours enCours(TraitementCollageEnCours);
    ok = f.AfficherFeuille(journal, true);
  }
  if (!ok) return;
  RafraichirAffichage(true);
  RafraichirAutresFenetresSiMultiFenetrage();
}

// A validated entry on the current line stops the action, while validated entries elsewhere in the
// selection only ask for confirmation. The form receives the codes of all lines, including the
// validated ones once confirmed.
void TFrameOutilsRevGrandLivre::BitBtnModifLibClick() {
  const TLigneGLN* courante = LigneNCourante();
  if (courante == nullptr) return;
  if (EcritureValidee(courante->ECR_CODE, true)) return;
  if (FormModifLibelle == nullptr) FormModifLibelle = std::make_unique<TFormModifLibelle>(this);
  TFormModifLibelle& f = *FormModifLibelle;
  if (f.isVisible()) {
    Prevenir("Une fenêtre de modification de libellé est déjà ouverte, impossible d'en ouvrir une autre !");
    return;
  }
  if (DateBloqueeEntreprise(*courante)) return;
  const std::vector<const TLigneGLN*> lignes = LignesNSelectionneesOuCourante();
  f.ListeLeCodeSelect.clear();
  bool validee = false, toutesP = true;
  for (const TLigneGLN* l : lignes) {
    f.ListeLeCodeSelect.push_back(l->LE_CODE);
    if (l != courante && EcritureValidee(l->ECR_CODE, false)) validee = true;
    if (TypeJournal(l->JNL_CODE) != "P") toutesP = false;
  }
  f.SetLibDefaut(courante->LE_LIB);
  f.MultiSelect = lignes.size() > 1;
  // The rule changes with the number of lines: several need every journal to be of type "P", a
  // single one only needs a journal that is not of type "B". Two lines in "P" give true, while one
  // "P" and one of another type give false.
  f.SetCocheToutesLgnEcrDispo(lignes.size() > 1 ? toutesP : TypeJournal(courante->JNL_CODE) != "B");
  // Declared at method level, so it lasts through the confirmation, the form and the reload,
  // unlike the actions that close it with the form.
  TEnCours enCours(TraitementModifLibEnCours);
  if (validee && KelMessageDlg::Afficher("Attention ! La sélection contient des écritures validées.\r\n Voulez-vous continuer ?",
                                         mtConfirmation, mbYesNo) != mrYes)
    return;
  if (!f.AfficherFeuille()) return;
  // A label changes no amount, so reloading the N lines is enough and the full refresh is left
  // out.
  Donnees.ChargerEcrituresN();
  RemplirGrilleN();
}

}  // namespace kel
