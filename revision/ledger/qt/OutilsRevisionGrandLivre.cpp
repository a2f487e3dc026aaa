// The revision ledger frame's revision tools: the revision and supervision marks with their pictures, the
// verification of entries and its filter, the origin filter, the tools popup with its copy items into the
// year-end assistants, and the multi-window button. The rules are revision/ledger/'s (MarquesRevision.h,
// CopieORI.h); this file shows them and runs them for the frame. Main thread only.
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "accounting/lettering/SeuilLettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/windows/qt/F_ChoixOrigineFiltre.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/ActionsEcritureGL.h"
#include "revision/ledger/CopieORI.h"
#include "revision/ledger/MarquesRevision.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/menucompta/FenetresRevision.h"

namespace kel {

namespace outils_revision {

QString QTexte(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace outils_revision

using outils_revision::QTexte;

// Creates the navigation, verification, revision, supervision and multi-window buttons. The panels
// must already have layouts, and the navigator's must really be a QVBoxLayout, since the cast is
// not checked.
void TFrameOutilsRevGrandLivre::CreerOutilsRevision() {
  // The panel given as parent owns the button. A null tooltip is accepted and leaves the button
  // without one.
  const auto bouton = [](QWidget* Panel, const char* Nom, const char* Texte, const char* Bulle) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), Panel);
    b->setObjectName(Nom);
    b->setAutoDefault(false);
    if (Bulle) b->setToolTip(QString::fromUtf8(Bulle));
    Panel->layout()->addWidget(b);
    return b;
  };
  // The navigator over the account cursor's rows.
  auto* nav = new QHBoxLayout;
  static_cast<QVBoxLayout*>(PanelNavigateur->layout())->addLayout(nav);
  const struct {
    // A reference to the frame's own pointer, so that the loop fills the member itself and not a
    // copy.
    QPushButton*& Bouton;
    const char *Nom, *Texte, *Bulle;
    QKeySequence Touche;
    TNavigation Sens;
  } navigation[] = {
      {BitBtnPremier, "BitBtnPremier", "|<", "Premier (Shift + F7)", QKeySequence(Qt::SHIFT | Qt::Key_F7), navPremier},
      {BitBtnPrecedent, "BitBtnPrecedent", "<", "Précédent (F7)", QKeySequence(Qt::Key_F7), navPrecedent},
      {BitBtnSuivant, "BitBtnSuivant", ">", "Suivant (F8)", QKeySequence(Qt::Key_F8), navSuivant},
      {BitBtnDernier, "BitBtnDernier", ">|", "Dernier (Shift + F8)", QKeySequence(Qt::SHIFT | Qt::Key_F8), navDernier},
  };
  for (const auto& n : navigation) {
    n.Bouton = new QPushButton(QString::fromUtf8(n.Texte), PanelNavigateur);
    n.Bouton->setObjectName(n.Nom);
    n.Bouton->setToolTip(QString::fromUtf8(n.Bulle));
    n.Bouton->setAutoDefault(false);
    nav->addWidget(n.Bouton);
    // Copied because the table is local to this method, while the slots that use the direction
    // live on.
    const TNavigation sens = n.Sens;
    connect(n.Bouton, &QPushButton::clicked, this, [this, sens] { ExecuterActionFenetre([this, sens] { Naviguer(sens); }); });
    auto* raccourci = new QAction(this);
    raccourci->setShortcut(n.Touche);
    // The keys respond while the focus is inside this frame, so F7 pressed in another ledger
    // window does not move this one.
    raccourci->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(raccourci);
    connect(raccourci, &QAction::triggered, this, [this, sens] {
      // The shortcut is an action of its own and does not follow the buttons' visibility, so a
      // hidden navigator must be tested here.
      if (PanelNavigateur->isVisibleTo(this)) ExecuterActionFenetre([this, sens] { Naviguer(sens); });
    });
  }
  BitBtnVerifDeverif = bouton(PanelOutilsRevision, "BitBtnVerifDeverif", "&Vérifier", "Vérifier l'écriture sélectionnée");
  XPBitBtnSuperviser = bouton(PanelSuperviser, "XPBitBtnSuperviser", "&Superviser",
                              "Supervise le compte et passe au compte suivant (Alt+S)");
  BitBtnReviser = bouton(PanelRevision, "BitBtnReviser", "&Réviser", "Révise le compte et passe au compte suivant (Alt+R)");
  connect(BitBtnVerifDeverif, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnVerifDeverifClick(); }); });
  connect(XPBitBtnSuperviser, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnSuperviserClick(); }); });
  BitBtnMultiFenetrage = bouton(PanelMultiFenetrage, "BitBtnMultiFenetrage", "Multi-fenêtres",
                                "Afficher le mode grand-livre dans une fenêtre indépendante");
  connect(BitBtnMultiFenetrage, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnMultiFenetrageClick(); }); });
  connect(BitBtnReviser, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnReviserClick(); }); });
}

// ---- Revision marks and verification --------------------------------------------------------------------------------

void TFrameOutilsRevGrandLivre::ReviserCompte(const std::string& Compte, bool Reviser, bool NP1) {
  // The kel:: prefix is needed: without it the name would find this method again and call itself
  // without end.
  kel::ReviserCompte(Compte, Reviser, NP1);
}

void TFrameOutilsRevGrandLivre::SuperviserCompte(const std::string& Compte, bool Superviser, bool NP1) {
  kel::SuperviserCompte(Compte, Superviser, NP1);
}

// Marks the account as revised, then moves on to the next. The cursor's account comes first and
// FCptCode serves when there is no cursor row. An account with an unsettled suspense note is
// refused with a message.
void TFrameOutilsRevGrandLivre::BitBtnReviserClick() {
  if (ConnexionCollaborateur().AccesClientComptaEntWeb()) return;
  TMemTable* c = Curseur();
  const std::string compte = c != nullptr && !c->IsEmpty() ? c->FieldByName("CPT_CODE").AsString() : FCptCode;
  if (compte.empty()) return;
  // Brings the frame into line with the cursor before anything is written or reloaded under this
  // code.
  FCptCode = compte;
  if (!AutoriserRevisionCompte(compte)) {
    KelMessageDlg::Afficher("Vous ne pouvez pas réviser un compte ayant une note en suspens non réglée !", mtError, mbOKSeul);
    return;
  }
  ReviserCompte(compte, true, RevisionApresFinExercice());
  // Must come before ApresMarque, which moves the cursor: the pictures read the marks from the
  // cursor's current row.
  MAJImagesVisas(true, false);
  ApresMarque(true);
}

// Same course as the revision, for the supervision mark, with the same refusal for a suspense
// note; here FCptCode is left as it is.
void TFrameOutilsRevGrandLivre::XPBitBtnSuperviserClick() {
  if (ConnexionCollaborateur().AccesClientComptaEntWeb()) return;
  TMemTable* c = Curseur();
  const std::string compte = c != nullptr && !c->IsEmpty() ? c->FieldByName("CPT_CODE").AsString() : FCptCode;
  if (compte.empty()) return;
  if (!AutoriserRevisionCompte(compte)) {
    KelMessageDlg::Afficher("Vous ne pouvez pas superviser un compte ayant une note en suspens non réglée !", mtError, mbOKSeul);
    return;
  }
  SuperviserCompte(compte, true, RevisionApresFinExercice());
  MAJImagesVisas(false, true);
  ApresMarque(false);
}

// Common end of the two marks: the cursor moves to the next account, the rows are read again, and
// the host is told through the handler that matches the mark. A multi-window ledger stays on its
// account.
void TFrameOutilsRevGrandLivre::ApresMarque(bool Revise) {
  // "... et passe au compte suivant": the cursor moves without loading, then shows its fresh rows.
  TMemTable* c = Curseur();
  if (c != nullptr && !FModeMultiFenetrage) {
    // While this is up, moving the cursor does not load the account; the refresh below follows
    // with the flag down. It is lowered on an exception too, otherwise later moves would stay
    // without effect.
    FDataChangeSuspendu = true;
    try {
      c->Next();
    } catch (...) {
      FDataChangeSuspendu = false;
      throw;
    }
    FDataChangeSuspendu = false;
  }
  // The host's query is refreshed if it is open, otherwise the frame's cursor; with no cursor at
  // all the account is simply loaded again.
  if (FRequeteBalance != nullptr && FRequeteBalance->Active()) KELBdd::RafraichirRequete(*FRequeteBalance, "CPT_CODE");
  else if (c != nullptr) c->Refresh();
  else if (!FCptCode.empty()) ChargerCompte();
  if (Revise && SurReviserEvnt) SurReviserEvnt(*this);
  if (!Revise && SurSuperviserEvnt) SurSuperviserEvnt(*this);
  RafraichirAutresFenetresSiMultiFenetrage();
}

// Starts from the balance row loaded with the account and replaces its marks with those of the
// cursor's row when there is one. Revise and Supervise tell ImagesVisas which mark has just been
// set.
void TFrameOutilsRevGrandLivre::MAJImagesVisas(bool Revise, bool Supervise) {
  TLigneBalanceGL ligne = Donnees.LigneBalance();
  // The cursor's row is the one the marks were written on.
  if (TMemTable* c = Curseur(); c != nullptr && !c->IsEmpty()) {
    // A column that the cursor lacks and a null value both give an empty text, so a cursor without
    // the mark columns is accepted.
    const auto texte = [c](const char* Champ) {
      const TField* f = c->FindField(Champ);
      return f == nullptr || f->IsNull() ? std::string() : f->AsString();
    };
    ligne.BAL_REV = texte("BAL_REV"), ligne.BAL_REV_NP1 = texte("BAL_REV_NP1");
    ligne.COL_CODE_REV = texte("COL_CODE_REV"), ligne.COL_CODE_SUP = texte("COL_CODE_SUP");
    ligne.COL_CODE_REV_NP1 = texte("COL_CODE_REV_NP1"), ligne.COL_CODE_SUP_NP1 = texte("COL_CODE_SUP_NP1");
  }
  const TImagesVisas v = ImagesVisas(ligne, FRevision, Revise, Supervise);
  ImageSup->setVisible(v.ImageSup);
  ImageSup->setToolTip(QTexte(v.BulleSup));
  ImageRevise->setVisible(v.ImageRevise);
  ImageRevise->setToolTip(QTexte(v.BulleRevise));
  LabelCPT_CODE->setToolTip(QTexte(v.BulleRevise));
}

// Returns 0 when there is no current line; BitBtnVerifDeverifClick treats that value as nothing to
// do.
int32_t TFrameOutilsRevGrandLivre::EcrCodeLigneCourante() const {
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  const auto& lignes = Donnees.LignesN();
  return r >= 0 && r < static_cast<int>(lignes.size()) ? lignes[static_cast<size_t>(r)].ECR_CODE : 0;
}

// The binary search requires the list of verified entries to be in ascending order; out of order,
// it could miss an entry that is present.
bool TFrameOutilsRevGrandLivre::EcritureVerifiee(int32_t EcrCode) const {
  return std::binary_search(Donnees.ListeEcrVerif().begin(), Donnees.ListeEcrVerif().end(), EcrCode);
}

// Turns the verification of the selected entries on or off. With three lines selected and the
// current one already verified, the mark is withdrawn from all three, whatever the state of the
// other two.
void TFrameOutilsRevGrandLivre::BitBtnVerifDeverifClick() {
  const int32_t courante = EcrCodeLigneCourante();
  if (courante == 0) return;
  // The current line's entry decides for the whole selection.
  const bool verifier = !EcritureVerifiee(courante);
  std::vector<int32_t> codes;
  const std::vector<int> selection = LignesSelectionnees(*DBGridLIGNE_ECRITURE);
  // One selected line or none comes down to the current line; from two on, the selection is used.
  if (selection.size() > 1)
    for (int r : selection) codes.push_back(Donnees.LignesN()[static_cast<size_t>(r)].ECR_CODE);
  else codes.push_back(courante);
  try {
    Donnees.VerifierEcrituresLignes(codes, verifier);
  } catch (...) {
    // Some entries may have been written before the failure, so the display is brought up to date
    // before the exception goes on.
    ApresVerification();
    throw;
  }
  ApresVerification();
}

void TFrameOutilsRevGrandLivre::ApresVerification() {
  FChargement = true;
  DBGridLIGNE_ECRITURE->clearSelection();
  FChargement = false;
  // Without a filter the same lines remain and filling the grid again is enough. With one, an
  // entry whose mark has just changed may no longer belong in the list, so the lines are loaded
  // again.
  if (ComboBoxEcrVerif->currentIndex() <= tvgToutes) {
    MAJBoutonVerif();
    RemplirGrilleN();
    CalculerTotauxSelection(true);
  } else ComboBoxEcrVerifChange();
}

// Reloads the N lines under the chosen verification filter, then redoes what depends on them:
// totals, the verification button and the state of the revision buttons.
void TFrameOutilsRevGrandLivre::ComboBoxEcrVerifChange() {
  // The filter concerns the N lines only: the earlier exercises alone reload nothing.
  if (FCptCode.empty() || (Donnees.IndexExercice >= 2 && !Donnees.EstComparatif())) return;
  Donnees.ChargerEcrituresN();
  RemplirGrilleN();
  AfficherTroncatures();
  if (Donnees.EstComparatif()) ActiverGrille(true);
  CalculerTotauxSelection(true);
  MAJBoutonVerif();
  ActiverBoutonsRevision();
}

// The caption offers the opposite of the current entry's state, and turns plural from two selected
// lines. A hidden button is left as it is.
void TFrameOutilsRevGrandLivre::MAJBoutonVerif() {
  if (BitBtnVerifDeverif->isHidden()) return;
  const bool plusieurs = LignesSelectionnees(*DBGridLIGNE_ECRITURE).size() >= 2;
  const TLibelleBouton l = LibelleBoutonVerif(EcritureVerifiee(EcrCodeLigneCourante()), plusieurs);
  BitBtnVerifDeverif->setText(QTexte(l.Libelle));
  BitBtnVerifDeverif->setToolTip(QTexte(l.Bulle));
}

// Applies to the whole account, including entries the current filter does not show, hence the
// confirmation. The lines are then reloaded, since their marks were written without going through
// Donnees.
void TFrameOutilsRevGrandLivre::VerifierCompte(bool Verifier) {
  if (FCptCode.empty()) return;
  const std::string question =
      Verifier ? Format("Etes-vous sûr de vouloir marquer comme vérifié l'ensemble des écritures du compte %s ?", FCptCode)
               : Format("Etes-vous sûr de vouloir retirer la vérification de l'ensemble des écritures du compte %s ?", FCptCode);
  if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes) return;
  VerifierEcrituresCompte(FCptCode, Verifier);
  ComboBoxEcrVerifChange();
}

// Lists the accounts that have both a balance row and an account row, sorted by category and then
// by code. The query is handed over already open, and the caller owns it.
std::unique_ptr<TKELQuery> TFrameOutilsRevGrandLivre::RequeteComptesRecherche() const {
  std::unique_ptr<TKELQuery> liste = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT BALANCE.CPT_CATEG, BALANCE.CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, CPT_LIB, "
      "(BAL_DEB_N - BAL_CRE_N) AS BAL_SOLDE_N, (BAL_DEB_NP1 - BAL_CRE_NP1) AS BAL_SOLDE_NP1 FROM BALANCE INNER JOIN COMPTE "
      "ON BALANCE.CPT_CODE = COMPTE.CPT_CODE ORDER BY BALANCE.CPT_CATEG, BALANCE.CPT_CODE");
  // Hidden first, then four columns are shown with their captions. The category stays readable
  // through FieldByName, which BitBtnChercherClick relies on.
  for (int i = 0; i < liste->FieldCount(); ++i) liste->Fields()[i]->SetVisible(false);
  for (const auto& [champ, titre] : {std::pair{"CPT_CODE", "N° de compte"}, {"CPT_LIB", "Libellé"}, {"BAL_SOLDE_N", "Solde N"},
                                     {"BAL_SOLDE_NP1", "Solde N+1"}}) {
    liste->FieldByName(champ).SetVisible(true);
    liste->FieldByName(champ).SetDisplayLabel(titre);
  }
  return liste;
}

// From the main ledger, opens the current account in its own window, or brings forward the one
// that shows it. From an independent window, the user first chooses an account, and a second
// window on the same account is then allowed.
void TFrameOutilsRevGrandLivre::BitBtnMultiFenetrageClick() {
  IGestionnaireMultiFenetrageGL* g = GestionnaireMultiFenetrageGL();
  if (g == nullptr) return;
  // Given before a window is asked for, because they apply to the windows opened next. The values
  // follow the order of the structure's fields, and the account list is lent as a pointer.
  g->DefinirParametres({Donnees.DateBalance, IndexExNote, ComparerFinExAnt, CocherAvance(), LstCptCreance});
  if (!FModeMultiFenetrage) {
    if (!FCptCode.empty()) g->AfficherGLMultiFenetrage(FCptCode, false);
    return;
  }
  // The account search list, on the account after the current one.
  std::unique_ptr<TKELQuery> liste = RequeteComptesRecherche();
  // "Next" follows the list's order, category first, so it may differ from the next code in number
  // order.
  if (!FCptCode.empty() && liste->Locate("CPT_CODE", {Variant(FCptCode)}, TLocateOptions())) liste->Next();
  // Raised for the time of the choice and lowered on both ways out, exception included, before the
  // chosen account is opened.
  TraitementChercherEnCours = true;
  bool choisi = false;
  try {
    choisi = ChoisirEnreg(*liste, "Sélection", "N° de compte", "CPT_CODE", ecUpperCase, 0, false) && !liste->IsEmpty();
  } catch (...) {
    TraitementChercherEnCours = false;
    throw;
  }
  TraitementChercherEnCours = false;
  if (choisi) g->AfficherGLMultiFenetrage(liste->FieldByName("CPT_CODE").AsString(), true);
}

void TFrameOutilsRevGrandLivre::MAJLibelleOrigine() { LabelOrigine->setText(QTexte(LibelleOrigineEcr(Donnees.ChoixOrigineEcr))); }

// Lets the user choose which origins of entries are shown. An unchanged choice ends here and
// spares a reload.
void TFrameOutilsRevGrandLivre::BitBtnListeORIAffClick() {
  // Static, so the ledger frames share one dialog; finding it visible means that a choice is
  // already in progress, perhaps from another frame.
  static TFormChoixOrigineFiltre* choix = nullptr;
  if (choix != nullptr && choix->isVisible()) {
    KelMessageDlg::Afficher("Une fenêtre de choix de l'origine des écritures est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  CreerFiches().CreerFiche(choix);
  if (choix == nullptr) return;
  choix->FChoixOrigine = Donnees.ChoixOrigineEcr;
  choix->AfficherFeuille();
  if (choix->FChoixOrigine == Donnees.ChoixOrigineEcr) return;
  Donnees.ChoixOrigineEcr = choix->FChoixOrigine;
  MAJLibelleOrigine();
  // The lettering filter's handler is called to apply the new origin to the display.
  ComboBoxLettrageChange();
}

// Three levels of condition: grid N active for revision, supervision and search; the "CSAI" right
// as well for entering; and at least one line as well for changing. On an empty N grid with the
// right, entry is possible but modification is not.
void TFrameOutilsRevGrandLivre::ActiverBoutonsRevision() {
  if (!FRevision) return;
  const bool grilleN = GrilleNActive();
  const bool saisie = grilleN && AutoriserFonction("CSAI");
  BitBtnReviser->setEnabled(grilleN);
  XPBitBtnSuperviser->setEnabled(grilleN);
  const bool modif = saisie && !Donnees.LignesN().empty();
  BitBtnVerifDeverif->setEnabled(modif);
  BitBtnContrepartie->setEnabled(saisie);
  BitBtnSaisie->setEnabled(saisie);
  BitBtnModifPiece->setEnabled(modif);
  BitBtnRechSomme->setEnabled(grilleN);
  XPBitBtnModifFact->setEnabled(modif && NumerotationFactureActive());
  BitBtnModifLib->setEnabled(modif);
  BitBtnTrfImputation->setEnabled(modif && AutoriserTrfImputation);
}

// Prepares the tools menu just before it shows. Everything is disabled first, then each block
// gives back what the active grid, its current line and the user's rights permit.
void TFrameOutilsRevGrandLivre::PreparerMenuOutils() {
  // This must stay ahead of the rest: an entry that no later step enables remains greyed.
  for (QAction* a : PopupMenuOutils->actions()) a->setEnabled(false);
  for (QAction* a : {MenuItemVerif, MenuItemVerifCompte, MenuItemAnnulerVerifCompte}) a->setVisible(false);
  // The document store's items follow the document button.
  PreparerMenuDocuments();
  PreparerMenuInfos();
  const bool grilleN = GrilleNActive();
  // The document address and the scanning program's invoice of the active grid's line.
  std::string ecrGed, leUrl, ecrUrl;
  // The three texts stay empty without a current line, which hides the link and invoice entries
  // below.
  if (const TLigneGLN* l = grilleN ? LigneNCourante() : nullptr) ecrGed = l->ECR_GED, leUrl = l->LE_URL, ecrUrl = l->ECR_URL;
  const int rp = DBGridEcrNM1->currentRow();
  if (!grilleN && rp >= 0 && rp < static_cast<int>(Donnees.LignesNM1().size())) {
    const TLigneGLNM1& l = Donnees.LignesNM1()[static_cast<size_t>(rp)];
    ecrGed = l.ECR_GED, leUrl = l.LE_URL, ecrUrl = l.ECR_URL;
  }
  MenuItemOutilLiaisonCheminURL->setVisible(!leUrl.empty() || !ecrUrl.empty());
  MenuItemOutilLiaisonCheminURL->setEnabled(MenuItemOutilLiaisonCheminURL->isVisible());
  MenuItemVisualiserFacture->setVisible(EstReferenceLorvane(ecrGed));
  MenuItemVisualiserFacture->setEnabled(MenuItemVisualiserFacture->isVisible());
  for (QAction* a : {MenuItemCollerEcriture, MenuItemControleTVA, MenuItemLettrerJusquaLigne}) a->setVisible(grilleN);
  if (grilleN) MenuItemLettrerJusquaLigne->setVisible(LettrageDispo());
  MenuItemPlanComptable->setVisible(PanelGerer->isVisibleTo(this));
  MenuItemGrilleIntitule->setVisible(PanelGerer->isVisibleTo(this));
  // A fixed asset is created from an N line of a class 2 account in a purchase or bank journal.
  const TLigneGLN* ligneN = grilleN ? LigneNCourante() : nullptr;
  // The line is tested first because the following conditions read it. The search limited to
  // position 0 checks the first character: 213500 passes, 401000 does not.
  MenuItemCreerImmo->setVisible(ligneN != nullptr && AutoriserFonctionCabinet(CodeCollaborateur(), "ISAI", CodeDossierEnCours(),
                                                                              CodeCabinetEnCours()) &&
                                (ligneN->JNL_NATURE == 1 || ligneN->JNL_NATURE == 3) && ligneN->CPT_CODE.rfind('2', 0) == 0);
  // "Rafraîchir" stays enabled on the earlier grid too: its F5 shortcut would otherwise stay dead until the next
  // popup on the N grid.
  MenuItemRafraichir->setEnabled(true);
  if (grilleN) {
    if (!ConnexionCollaborateur().AccesClientComptaEntWeb()) {
      for (QAction* a : {MenuItemVerifCompte, MenuItemAnnulerVerifCompte}) {
        a->setVisible(true);
        a->setEnabled(true);
      }
      const bool lignes = !Donnees.LignesN().empty();
      MenuItemVerif->setVisible(lignes);
      MenuItemVerif->setEnabled(lignes);
      // The caption states what the click will do, so a verified entry offers the withdrawal.
      MenuItemVerif->setText(EcritureVerifiee(EcrCodeLigneCourante()) ? QString::fromUtf8("Retirer la vérification de l'écriture")
                                                                     : QString::fromUtf8("Marquer comme vérifié l'écriture"));
    }
  }
  if (grilleN) {
    // Pasting needs both the frame's permission and some text in the clipboard at the moment the
    // menu opens.
    MenuItemCollerEcriture->setEnabled(FAutoriserCollerEcr && QGuiApplication::clipboard() != nullptr &&
                                       !QGuiApplication::clipboard()->text().isEmpty());
    const TLigneGLN* l = LigneNCourante();
    MenuItemControleTVA->setEnabled(l != nullptr && NbLignesControleTVA(l->ECR_CODE) > 0);
  }
  // The entry note and the transfer into computed notes: on the active grid's line.
  const bool ligneActive = grilleN ? LigneNCourante() != nullptr
                                   : DBGridEcrNM1->currentRow() >= 0 &&
                                         DBGridEcrNM1->currentRow() < static_cast<int>(Donnees.LignesNM1().size());
  MenuItemNoteEcriture->setEnabled(ligneActive);
  // The transfer follows its button, hidden on a partly locked dossier.
  MenuItemTrfNotes->setVisible(!BitBtnTrfNotes->isHidden());
  // The button's own state is what counts here, measured against its parent: a panel disabled for
  // another reason does not grey this entry.
  MenuItemTrfNotes->setEnabled(MenuItemTrfNotes->isVisible() && ligneActive &&
                               BitBtnTrfNotes->isEnabledTo(BitBtnTrfNotes->parentWidget()));
  // The notes menu's state, whose entry note caption ("Note de pièce..." or "Note de ligne d'écriture...") this
  // menu's entry shares.
  PopupMenuNotesPopup();
  // Lettering up to the line: the lettering button's state, and the open lines up to it within the tolerance.
  if (grilleN && MenuItemLettrerJusquaLigne->isVisible() && CBoutonListeLettrage->isEnabled()) {
    const int r = DBGridLIGNE_ECRITURE->currentRow();
    // The row is checked before it is converted to an unsigned index, since -1 stands for no
    // current row.
    MenuItemLettrerJusquaLigne->setEnabled(
        r >= 0 && TGrandLivreRevision::LettrageJusquaLignePossible(Donnees.LignesN(), static_cast<size_t>(r), SeuilLettrageDossier()));
  }
  MenuItemChoixColonnes->setVisible(true);
  MenuItemChoixColonnes->setEnabled(true);
  PreparerMenuOutilsEditions();
  // Comes after the general disabling at the top: the entries it adds are new and enabled, and
  // would otherwise be greyed at once.
  AjouterCopiesORI();
}

namespace outils_revision {

// The window class of the assistant an item copies into.
const char* ClasseAssistantCopie(size_t Index) {
  // Gives the class name under which the window is registered and found. There is no default
  // branch; a kind outside the three gives an empty name.
  switch (ActionCopieORI(Index).Genre) {
    case TActionCopieORI::acFactureAvoir: return "TFormAsFactureEtAvoir";
    case TActionCopieORI::acPeriodique: return "TFormAsChargePeriodique";
    case TActionCopieORI::acChargeConstateeAvance: return "TFormAsChargeConstateeAvance";
  }
  return "";
}

// Number of periodic charges attached to this line. CopierEcritureDansORI calls it before and
// after the assistant to tell whether the line has become followed.
int32_t NbChargesPeriodiquesLigne(int32_t LeCode) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM CHARGE_PERIODIQUE WHERE LE_CODE = :LE_CODE", false);
  q->ParamByName("LE_CODE").SetValue(Variant(LeCode));
  q->Open();
  return q->Eof() ? 0 : q->FieldByName("NB").AsInteger();
}

}  // namespace outils_revision

using outils_revision::ClasseAssistantCopie;
using outils_revision::NbChargesPeriodiquesLigne;


// Returns null without a current line. The pointer leads into the loaded rows and is good until
// they are reloaded, so a caller that reloads or opens a window must first copy what it needs.
const TLigneGLN* TFrameOutilsRevGrandLivre::LigneNCourante() const {
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  const auto& lignes = Donnees.LignesN();
  return r >= 0 && r < static_cast<int>(lignes.size()) ? &lignes[static_cast<size_t>(r)] : nullptr;
}

// Rebuilds the copy entries at each opening for the current N line. They are reserved for the main
// revision window, and need an account whose balance row has a cycle code.
void TFrameOutilsRevGrandLivre::AjouterCopiesORI() {
  // The items of the previous opening go first.
  for (QAction* a : PopupMenuOutils->actions())
    if (a->objectName().startsWith("MenuItemORI")) {
      // actions() returned its own list, so removing from the menu does not disturb the loop. The
      // action is destroyed later, by the event loop.
      PopupMenuOutils->removeAction(a);
      a->deleteLater();
    }
  if (!FRevision || FModeMultiFenetrage || !GrilleNActive()) return;
  const TLigneGLN* l = LigneNCourante();
  if (l == nullptr || Trim(Donnees.LigneBalance().CYC_CODE).empty()) return;
  const TLigneCopieORI ligne{l->CPT_CODE, l->LE_DATE, l->LE_SOLDE};
  for (size_t i : CopiesORIProposees(ligne, DateRevision(), CompteListePeriodique(l->CPT_CODE))) {
    // An assistant no linked library registered is not offered.
    if (!AutoriserFonction(DroitCopieORI(i)) || !ClasseFenetreEnregistree(ClasseAssistantCopie(i))) continue;
    QAction* a = PopupMenuOutils->addAction(QTexte(LibelleCopieORI(i)));
    // The name must begin with "MenuItemORI": the clean-up above recognises the entries of the
    // previous opening by it, and others would pile up.
    a->setObjectName(TableCopiesORI()[i].NomMenu);
    a->setData(static_cast<int>(i));
    // The index is captured by value, since the loop variable is gone by the time of the click.
    connect(a, &QAction::triggered, this, [this, i] { ExecuterActionFenetre([this, i] { CopierEcritureDansORI(i); }); });
  }
}

// Opens the assistant that matches the entry with the current line's data, then offers to generate
// the accounting entry where the kind calls for it. Without a revision journal nothing is opened.
void TFrameOutilsRevGrandLivre::CopierEcritureDansORI(size_t Index) {
  if (JournalRevision().empty()) {
    KelMessageDlg::Afficher("Le journal de révision n'est pas renseigné !", mtWarning, mbOKSeul);
    return;
  }
  const TLigneGLN* l = LigneNCourante();
  if (l == nullptr) return;
  // A full copy of the line, because the assistant's window and the reload may replace the rows
  // that l leads into.
  const TLigneGLN ligne = *l;
  const TActionCopieORI action = ActionCopieORI(Index);
  // If no window is found the cast gives null as well, and the single test in each case ends the
  // action.
  QWidget* fenetre = FenetreParClasse(ClasseAssistantCopie(Index));
  switch (action.Genre) {
    case TActionCopieORI::acFactureAvoir: {
      auto* f = dynamic_cast<IFormAsFactureEtAvoir*>(fenetre);
      if (f == nullptr) return;
      const int32_t numero = NumeroEnregFactureORI(ligne.LE_CODE, action.Nature);
      // A refused or abandoned entry leaves at once, with nothing generated and no reload.
      if (!f->SaisirLigne(action.Nature, numero, ligne.LE_CODE, ligne.ECR_CODE, ligne.ECR_GED)) return;
      if (KelMessageDlg::Afficher(Format("Voulez-vous générer l'écriture de l'DAZ: %s ?", f->TitreNature(action.Nature)),
                                  mtConfirmation, mbYesNo) != mrYes)
        return;
      f->GenererEcriture(action.Nature);
      RafraichirAffichage(false);
      return;
    }
    case TActionCopieORI::acChargeConstateeAvance: {
      auto* f = dynamic_cast<IFormAsChargeConstateeAvance*>(fenetre);
      if (f == nullptr) return;
      f->SaisirChargeConstateeAvance(action.Mode, NumeroEnregChargeConstateeAvance(ligne.LE_CODE, ligne.ECR_CODE, action.Mode),
                                     ligne.LE_CODE, ligne.ECR_GED);
      RafraichirAffichage(false);
      return;
    }
    case TActionCopieORI::acPeriodique: {
      auto* f = dynamic_cast<IFormAsChargePeriodique*>(fenetre);
      if (f == nullptr) return;
      // Read before the assistant opens, because the answer has to be compared with the state
      // afterwards.
      const bool dejaSuivie = NbChargesPeriodiquesLigne(ligne.LE_CODE) > 0;
      const int32_t nombre = f->Periodique(ligne.ECR_CODE, ligne.LE_CODE);
      // The question is asked if the line was followed and the assistant reports charges, or if it
      // has just become followed. From 0 charges to 2 it is asked; with 1 before and a returned
      // count of 0 it is not; with 0 before and still 0 for this line it is not, whatever the
      // returned count.
      if ((dejaSuivie && nombre > 0) || (!dejaSuivie && NbChargesPeriodiquesLigne(ligne.LE_CODE) > 0)) {
        if (KelMessageDlg::Afficher("Voulez-vous générer l'écriture de l'DAZ: " + action.Libelle + " ?", mtConfirmation, mbYesNo) ==
            mrYes)
          f->GenererEcritures(ligne.CPT_CODE, ligne.CPT_CODE);
      }
      // The grid is reloaded whatever the answer, since the assistant itself may have changed the
      // line.
      RafraichirAffichage(false);
      return;
    }
  }
}

}  // namespace kel
