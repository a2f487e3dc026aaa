// The lettering commands of the revision ledger frame: the "&Lettrage..." button and its menu, the lettering of
// the lines up to the current one, and the return of grid N to the line the user was on.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "accounting/Lettrage.h"
#include "accounting/lettering/SeuilLettrage.h"
#include "accounting/lettering/qt/F_LettrageAuto.h"
#include "accounting/lettering/qt/F_LettrageManu.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ledger/LettrageGrandLivre.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/OutilsFrameRevGrandLivre.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

using TDrapeau = revision_gl::TEnCours;

// A grid's display frozen, given back whatever way the action ends.
class TAffichageGele {
public:
  // The member list reads the grid's state before the body switches updates off, so FAvant holds
  // what was in force before this object existed.
  explicit TAffichageGele(QWidget* Grille) : FGrille(Grille), FAvant(Grille->updatesEnabled()) { Grille->setUpdatesEnabled(false); }
  // Gives back the earlier state, not simply "on": when the grid was already frozen by an outer
  // action, FAvant is false and the grid stays frozen for that action. This also runs on an early
  // return or an exception.
  ~TAffichageGele() { FGrille->setUpdatesEnabled(FAvant); }
  // Lets the grid repaint for a while, for instance under an open dialog. FAvant is left alone, so
  // the destructor still returns to the state found at construction.
  void Degeler() { FGrille->setUpdatesEnabled(true); }
  void Geler() { FGrille->setUpdatesEnabled(false); }
  // A copy would restore the grid a second time, at the end of its own life, so copying is ruled
  // out.
  TAffichageGele(const TAffichageGele&) = delete;
  TAffichageGele& operator=(const TAffichageGele&) = delete;

private:
  // Not owned: the grid must outlive this object, whose destructor still calls it.
  QWidget* FGrille;
  bool FAvant;
};

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

}  // namespace

// Builds the two search buttons, the lettering button and its menu. The panels must already have
// their layouts, and MenuItemLettrerJusquaLigne must already exist, because it is connected here
// without being created. Each handler goes through ExecuterActionFenetre.
void TFrameOutilsRevGrandLivre::CreerLettrage() {
  BitBtnChercher = new QPushButton(QString::fromUtf8("&Chercher..."), PanelChercher);
  BitBtnChercher->setObjectName("BitBtnChercher");
  BitBtnChercher->setToolTip(QString::fromUtf8("Recherche d'un compte (Alt+C)"));
  BitBtnChercher->setAutoDefault(false);
  PanelChercher->layout()->addWidget(BitBtnChercher);
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnChercherClick(); }); });
  BitBtnRechSomme = new QPushButton(QString::fromUtf8("Rec&h. ecr..."), PanelOutilsRevision);
  BitBtnRechSomme->setObjectName("BitBtnRechSomme");
  BitBtnRechSomme->setToolTip(QString::fromUtf8("Recherche d'écritures (Alt+H)"));
  BitBtnRechSomme->setAutoDefault(false);
  PanelOutilsRevision->layout()->addWidget(BitBtnRechSomme);
  connect(BitBtnRechSomme, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnRechSommeClick(); }); });

  CBoutonListeLettrage = new QPushButton(QString::fromUtf8("&Lettrage..."), PanelLettrage);
  CBoutonListeLettrage->setObjectName("CBoutonListeLettrage");
  CBoutonListeLettrage->setToolTip(QString::fromUtf8("Lettrage du compte (Alt+L)"));
  CBoutonListeLettrage->setAutoDefault(false);
  PanelLettrage->layout()->addWidget(CBoutonListeLettrage);
  PopupMenuLettrage = new QMenu(this);
  // Takes the action by reference so that the frame's member is filled, and a pointer to a method
  // without parameters. Entries that must pass arguments to ExecuterLettrage are connected by hand
  // instead.
  const auto item = [this](QAction*& Item, const char* Nom, const char* Texte, auto Action) {
    Item = PopupMenuLettrage->addAction(QString::fromUtf8(Texte));
    Item->setObjectName(Nom);
    // Action is captured by value because the slot outlives this call; with the frame as context
    // object, Qt drops the connection when the frame is destroyed.
    connect(Item, &QAction::triggered, this, [this, Action] { ExecuterActionFenetre([this, Action] { (this->*Action)(); }); });
  };
  using F = TFrameOutilsRevGrandLivre;
  item(MenuItemLettrerSelec, "MenuItemLettrerSelec", "Lettrer les lignes sélectionnées", &F::MenuItemLettrerSelecClick);
  MenuItemDelettrerSelec = PopupMenuLettrage->addAction(QString::fromUtf8("Délettrer les lignes sélectionnées"));
  MenuItemDelettrerSelec->setObjectName("MenuItemDelettrerSelec");
  // The arguments -1 and 0 mean that no counterpart line joins the selection; ExecuterLettrage
  // tests the -1.
  connect(MenuItemDelettrerSelec, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ExecuterLettrage('D', -1, 0, ""); }); });
  item(MenuItemDelettrerGroupe, "MenuItemDelettrerGroupe", "Délettrer le groupe", &F::MenuItemDelettrerGroupeClick);
  MenuItemLettrerPartielSelec = PopupMenuLettrage->addAction(QString::fromUtf8("Lettrer partiellement les lignes sélectionnées"));
  MenuItemLettrerPartielSelec->setObjectName("MenuItemLettrerPartielSelec");
  connect(MenuItemLettrerPartielSelec, &QAction::triggered, this, [this] {
    // The partial code is read at the click, not at the connection: it comes from the analysis
    // that PopupMenuLettragePopup stored when the menu opened.
    ExecuterActionFenetre([this] { ExecuterLettrage('P', -1, 0, FAnalyseLettrage.CodeLetPartielEnCours); });
  });
  MenuItemDelettrerPartielSelec =
      PopupMenuLettrage->addAction(QString::fromUtf8("Délettrer partiellement les lignes sélectionnées"));
  MenuItemDelettrerPartielSelec->setObjectName("MenuItemDelettrerPartielSelec");
  connect(MenuItemDelettrerPartielSelec, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ExecuterLettrage('E', -1, 0, ""); }); });
  PopupMenuLettrage->addSeparator();
  MenuItemLettrerManu = PopupMenuLettrage->addAction(QString::fromUtf8("Manuel..."));
  MenuItemLettrerManu->setObjectName("MenuItemLettrerManu");
  connect(MenuItemLettrerManu, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ExecuterLettrage('M', -1, 0, ""); }); });
  MenuItemLettrerAuto = PopupMenuLettrage->addAction(QString::fromUtf8("Automatique..."));
  MenuItemLettrerAuto->setObjectName("MenuItemLettrerAuto");
  connect(MenuItemLettrerAuto, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ExecuterLettrage('A', -1, 0, ""); }); });
  // aboutToShow comes before the menu is drawn, so rights, visibility and captions are worked out
  // again at each opening.
  connect(PopupMenuLettrage, &QMenu::aboutToShow, this, [this] { ExecuterActionFenetre([this] { PopupMenuLettragePopup(); }); });
  connect(CBoutonListeLettrage, &QPushButton::clicked, this, [this] {
    // The point (0, height) in the button's own coordinates is its lower left corner, so the menu
    // drops just beneath it.
    PopupMenuLettrage->popup(CBoutonListeLettrage->mapToGlobal(QPoint(0, CBoutonListeLettrage->height())));
  });
  connect(MenuItemLettrerJusquaLigne, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { MenuItemLettrerJusquaLigneClick(); }); });
}

// Two independent rules meet here: the user's rights decide what is enabled, and the analysis of
// the selected lines decides what is visible. With grid N inactive the five selection entries stay
// hidden, leaving the manual and automatic ones.
void TFrameOutilsRevGrandLivre::PopupMenuLettragePopup() {
  MenuItemLettrerAuto->setEnabled(AutoriserFonction("CLEA"));
  MenuItemLettrerManu->setEnabled(AutoriserFonction("CLEM"));
  QAction* const selection[] = {MenuItemLettrerSelec, MenuItemDelettrerSelec, MenuItemDelettrerGroupe, MenuItemLettrerPartielSelec,
                                MenuItemDelettrerPartielSelec};
  for (QAction* a : selection) {
    // The selection entries share the right of manual lettering, "CLEM". They are hidden first so
    // that nothing from the previous opening remains if the method returns early.
    a->setEnabled(MenuItemLettrerManu->isEnabled());
    a->setVisible(false);
  }
  if (!GrilleNActive()) return;
  const std::vector<int> lignes = LignesSelectionnees(*DBGridLIGNE_ECRITURE);
  // Kept in a member because the partial lettering entry needs its code later, once the user has
  // clicked.
  FAnalyseLettrage = AnalyserSelectionLettrage(Donnees.LignesN(), lignes, DBGridLIGNE_ECRITURE->currentRow());
  const TMenuLettrage m =
      MenuLettrage(FAnalyseLettrage, lignes.size(), SoldeSelect(), SeuilLettrageDossier(), LettragePartielAutorise(), LigneNCourante());
  MenuItemLettrerSelec->setVisible(m.LettrerSelec);
  MenuItemDelettrerSelec->setVisible(m.DelettrerSelec);
  MenuItemLettrerPartielSelec->setVisible(m.LettrerPartielSelec);
  MenuItemDelettrerGroupe->setVisible(m.DelettrerGroupe);
  if (m.DelettrerGroupe) MenuItemDelettrerGroupe->setText(QString::fromStdString(m.TitreDelettrerGroupe));
  MenuItemDelettrerPartielSelec->setVisible(m.DelettrerPartielSelec);
  if (m.DelettrerPartielSelec) MenuItemDelettrerPartielSelec->setText(QString::fromStdString(m.TitreDelettrerPartiel));
}

// Finds the line again by code rather than by row number, since a reload can shift the rows. A
// negative result means that there is no line to return to, and the grid is left where it is.
void TFrameOutilsRevGrandLivre::RevenirALaLigne(const std::vector<int32_t>& Codes) {
  const int r = LigneDeRetour(Donnees.LignesN(), Codes);
  if (r < 0) return;
  // The current column is -1 when the grid has no current cell; it is raised to 0 so that the
  // target cell exists.
  DBGridLIGNE_ECRITURE->setCurrentCell(r, std::max(0, DBGridLIGNE_ECRITURE->currentColumn()));
  DBGridLIGNE_ECRITURE->selectRow(r);
}

// Moves the balance cursor to the account: the host's query in a revision window, the frame's own
// table otherwise. Moving it may already load the account through its data change, hence the
// comparison with FCptCode before loading again.
void TFrameOutilsRevGrandLivre::LocaliserCompte(const std::string& Compte) {
  TMemTable* t = FRevision && !FModeMultiFenetrage && FRequeteBalance != nullptr ? static_cast<TMemTable*>(FRequeteBalance)
                                                                                 : TableBALANCE.get();
  // The result of Locate is not tested: an account absent from the cursor is still loaded below by
  // its code.
  if (t != nullptr && t->Active()) t->Locate("CPT_CODE", {Variant(Compte)}, TLocateOptions());
  // A balance that is not the frame's cursor does not load the account itself.
  if (FCptCode != Compte) {
    FCptCode = Compte;
    ChargerCompte();
  }
}

// Common path of the lettering commands: S, D, P and E work on the selected lines, M and A open
// the manual and automatic windows. It remembers the line and the account, runs the action,
// reloads the grid, then restores the position if the account is unchanged.
void TFrameOutilsRevGrandLivre::ExecuterLettrage(char Action, int32_t LeCodeContrepartie, TDateTime DateContrepartie,
                                                 const std::string& CodePartiel) {
  // An unknown letter ends here without a message. The last branch below takes whatever is not S,
  // P, D, E or M, so this test is what guarantees that it receives 'A'.
  if (std::string("ADEMPS").find(Action) == std::string::npos || Action == '\0') return;
  // isVisibleTo asks whether the panel would show if the frame did, so a frame that is itself
  // hidden does not block the command.
  if (!CBoutonListeLettrage->isEnabled() || !PanelLettrage->isVisibleTo(this)) return;
  TAffichageGele gel(DBGridLIGNE_ECRITURE);
  // The codes are taken before the action, because the reload at the end replaces the rows they
  // are read from.
  const std::vector<int32_t> codes = CodesDepuisLigne(Donnees.LignesN(), DBGridLIGNE_ECRITURE->currentRow());
  // A copy, since FCptCode changes if the action ends on another account and the two are compared
  // afterwards.
  const std::string compte = FCptCode;
  std::string compteFin = compte;
  if (Action == 'S' || Action == 'P' || Action == 'D' || Action == 'E') {
    TDictionnaireLeCodeDateLet lignes;
    std::vector<int> selection = LignesSelectionnees(*DBGridLIGNE_ECRITURE);
    // Without a selection the current line stands in for it; with neither, the list stays empty.
    if (selection.empty() && DBGridLIGNE_ECRITURE->currentRow() >= 0) selection.push_back(DBGridLIGNE_ECRITURE->currentRow());
    for (int r : selection)
      if (r >= 0 && r < static_cast<int>(Donnees.LignesN().size())) {
        const TLigneGLN& l = Donnees.LignesN()[static_cast<size_t>(r)];
        // The dictionary is keyed by line code, so a line met twice counts once. A line without a
        // date is entered with 0.
        lignes[l.LE_CODE] = l.LE_DATE.value_or(0);
      }
    // The counterpart has just been entered and is not among the loaded lines, so it is added by
    // its code and date.
    if (LeCodeContrepartie != -1) lignes[LeCodeContrepartie] = DateContrepartie;
    LettrerLignesCompte(Action, compte, lignes, CodePartiel);
  } else if (Action == 'M') {
    TFormLettrageManu& f = FormLettrageManu();
    // The form is obtained from a shared accessor, so it may already be on screen for another
    // caller. Leaving here changes nothing, and the destructor of gel gives the grid its display
    // back.
    if (f.isVisible()) {
      Avertir("Une fenêtre de lettrage manuel est déjà ouverte, impossible d'en ouvrir une autre !");
      return;
    }
    f.CptCode = compte;
    f.SetCocherLettrage(Lettrage());
    // In multi-window mode the ledger keeps repainting while the lettering window is open; the
    // grid is frozen again before the reload.
    if (FModeMultiFenetrage) gel.Degeler();
    {
      // The inner block lowers the flag as soon as the window closes, before the grid is reloaded.
      TDrapeau drapeau(TraitementLetManuEnCours);
      f.AfficherFeuille(false);
    }
    if (FModeMultiFenetrage) gel.Geler();
    // The user may have moved to another account in the window, so the account it ended on is read
    // back from it.
    compteFin = f.CptCode;
  } else {
    TFormLettrageAuto& f = FormLettrageAuto();
    if (f.isVisible()) {
      Avertir("Une fenêtre de lettrage automatique est déjà ouverte, impossible d'en ouvrir une autre !");
      return;
    }
    f.SetCptCode(compte);
    if (FModeMultiFenetrage) gel.Degeler();
    TDrapeau drapeau(TraitementLetAutoEnCours);
    f.AfficherFeuille();
  }
  // An empty account counts as unchanged. For example, starting on 411000 and closing the manual
  // window on 401000 gives true: the frame moves to 401000 and skips the return to the line, whose
  // codes belong to 411000.
  const bool autreCompte = !compteFin.empty() && compteFin != compte;
  if (autreCompte) LocaliserCompte(compteFin);
  RafraichirAffichage(false);
  if (!autreCompte) RevenirALaLigne(codes);
}

// A selection whose balance is exactly zero is lettered at once. Otherwise the user enters a
// counterpart for the difference, and the lettering goes ahead with that extra line only if the
// recorded amounts balance the selection.
void TFrameOutilsRevGrandLivre::MenuItemLettrerSelecClick() {
  const Currency solde = SoldeSelect();
  if (solde == Currency()) {
    ExecuterLettrage('S', -1, 0, "");
    return;
  }
  TFormSaisieContrepartie& s = FormSaisieContrepartie();
  if (s.isVisible()) {
    Avertir("Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !");
    return;
  }
  s.Revision = false;
  s.Reinitialisation = true;
  s.Monnaie = std::string(1, MonnaieDossier());
  s.FCompte = FCptCode;
  // The dialog is kept between callers: no line of an earlier call is lettered with this counterpart.
  s.ListeLE_CODEContre.clear();
  s.DictionaryLCodeDateALet.clear();
  // Same value as the "no counterpart" mark of ExecuterLettrage, so no code from a previous entry
  // remains.
  s.LECode = -1;
  s.SetDateContr(DateRevision());
  s.SetMontant(solde);
  bool ok = false;
  {
    // The flag covers the dialog alone; it is down again before the lettering or the warning.
    TDrapeau drapeau(TraitementContrepartieEnCours);
    ok = s.AfficherFeuille(tacAucun);
  }
  if (!ok) return;
  const int32_t leCode = s.LECode;
  const TDateTime date = s.DateContr();
  // The amounts are read back from the database: what was recorded decides, not the balance
  // proposed to the dialog.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE LE_CODE = :LE_CODE", false);
  q->ParamByName("LE_CODE").SetValue(Variant(leCode));
  q->Open();
  // A line that cannot be found counts as unbalanced, and testing Eof first avoids reading fields
  // without a record.
  const bool equilibree = !q->Eof() && ContrepartieEquilibree(solde, q->FieldByName("LE_DEB_PIV").AsCurrency(),
                                                              q->FieldByName("LE_CRE_PIV").AsCurrency());
  q->Close();
  if (equilibree) {
    // The lettering refreshes the grid and brings it back to the line.
    ExecuterLettrage('S', leCode, date, "");
    return;
  }
  // The counterpart is not undone here, so the grid is reloaded after the warning to reflect what
  // the dialog recorded.
  Avertir("Impossible de lettrer des lignes non équilibrées !");
  RafraichirAffichage(false);
}

// Unletters the whole group that the current line belongs to, after confirmation. An answer other
// than Yes leaves the group and the grid untouched.
void TFrameOutilsRevGrandLivre::MenuItemDelettrerGroupeClick() {
  const TLigneGLN* l = LigneNCourante();
  if (l == nullptr) return;
  // Code and account are copied because the pointer leads into the loaded rows, which a reload
  // replaces.
  const std::string code = Trim(l->LE_LET), compte = l->CPT_CODE;
  TDrapeau drapeau(TraitementDeletEnCours);
  if (KelMessageDlg::Afficher(Format("Etes-vous sûr de vouloir délettrer le groupe \"%s\" ", code.c_str()), mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  try {
    TLettrage(compte).DelettrerGroupe(code, true);
  } catch (...) {
    // A failure may come after part of the work, so the grid is reloaded before the exception goes
    // on to the caller.
    RafraichirAffichage(false);
    throw;
  }
  RafraichirAffichage(false);
}

// Two ways to search for an account. In a revision window the dialog moves the host's balance
// directly; elsewhere it works on a separate query, and the chosen account is then located in the
// frame's table.
void TFrameOutilsRevGrandLivre::BitBtnChercherClick() {
  TChoixEnreg choix;
  choix.Titre = "Sélection";
  choix.NomChamp = "N° de compte";
  choix.ChampRech = "CPT_CODE";
  choix.Majuscule = ecUpperCase;
  TDataSource source;
  choix.DataSource = &source;
  if (FRevision && !FModeMultiFenetrage) {
    // The host's balance: choosing moves it, and its data change loads the account.
    if (FRequeteBalance == nullptr || !FRequeteBalance->Active()) return;
    source.SetDataSet(FRequeteBalance);
    choix.TitresColonnes = {{"LIB", "Libellé"}, {"SOUS_CLASSE", "Sous-classe"}, {"CLASSE", "Classe"},
                            {"ORDRE_COMPTE", "Ordre du compte"}, {"CPT_CODE", "N° de compte"}, {"ORDRE_CLASSE", "Ordre de la classe"},
                            {"ORDRE_TIERS", "Ordre du tiers"}, {"CPT_CATEG", "Catégorie"}, {"BAL_REV", "Révision"},
                            {"BAL_DEBIT_N", "Débit N"}, {"BAL_CREDIT_N", "Crédit N"}, {"BAL_DEBIT_NP1", "Débit N+1"},
                            {"BAL_CREDIT_NP1", "Crédit N+1"}, {"CYC_CODE", "Cycle"}, {"CPT_LIB", "Intitulé"},
                            {"BAL_SOLDE_N", "Solde N"}, {"BAL_SOLDE_NP1", "Solde N+1"}, {"BAL_DEBIT_N_REV", "Débit N révisé"},
                            {"BAL_CREDIT_N_REV", "Crédit N révisé"}, {"BAL_DEBIT_NP1_REV", "Débit N+1 révisé"},
                            {"BAL_CREDIT_NP1_REV", "Crédit N+1 révisé"}, {"BAL_SOLDE_N_REV", "Solde N révisé"},
                            {"BAL_SOLDE_NP1_REV", "Solde N+1 révisé"}, {"COL_CODE_REV", "Réviseur"}, {"COL_CODE_SUP", "Superviseur"},
                            {"BAL_REV_NP1", "Révision N+1"}, {"COL_CODE_REV_NP1", "Réviseur N+1"},
                            {"COL_CODE_SUP_NP1", "Superviseur N+1"}, {"COLLECTIF", "Collectif"}, {"REVISE", "Révisé"},
                            {"SUPERVISE", "Supervisé"}, {"REVISE_NP1", "Révisé N+1"}, {"SUPERVISE_NP1", "Supervisé N+1"},
                            {"NOTE_CPT", "Note de compte"}, {"NOTE_CPT_NP1", "Note de compte N+1"},
                            {"NOTE_CPT_NM1", "Note de compte N-1"}, {"NOTE_SUSPENS", "Note en suspens"},
                            {"NOTE_SUSPENS_NP1", "Note en suspens N+1"}, {"NOTE_TIERS", "Note du tiers"}};
    TDrapeau drapeau(TraitementChercherEnCours);
    // The answer is not needed: moving the host's cursor is itself the choice.
    choix.Executer();
    return;
  }
  std::unique_ptr<TKELQuery> liste = RequeteComptesRecherche();
  source.SetDataSet(liste.get());
  bool choisi = false;
  {
    TDrapeau drapeau(TraitementChercherEnCours);
    // Confirming an empty list is not a choice, and there would be no record to read below.
    choisi = choix.Executer() && !liste->IsEmpty();
  }
  if (!choisi) return;
  // Both keys are copied before the query is closed, since its current record goes with it.
  const std::string categ = liste->FieldByName("CPT_CATEG").AsString(), compte = liste->FieldByName("CPT_CODE").AsString();
  liste->Close();
  // Category and account together identify the row. If the table is closed or lacks the row, the
  // search ends in an exception that names the account.
  if (TableBALANCE == nullptr || !TableBALANCE->Active() ||
      !TableBALANCE->Locate("CPT_CATEG;CPT_CODE", {Variant(categ), Variant(compte)}, TLocateOptions()))
    throw EGestion(Format("Compte \"%s\" non trouvé !", compte.c_str()));
  // A table that is not the frame's cursor does not load the account itself.
  if (FCptCode != compte) LocaliserCompte(compte);
}

// Looks for entries by amount, starting from a sum worked out on the current or selected lines,
// then goes to the account the user picked or comes back to the line left.
void TFrameOutilsRevGrandLivre::BitBtnRechSommeClick() {
  // Created at the first click and kept for the following ones, so its fields that carry a result
  // must be reset before each showing.
  if (FormSelectionSommeRev == nullptr) FormSelectionSommeRev = std::make_unique<TFormSelectionSomme>(this);
  TFormSelectionSomme& f = *FormSelectionSommeRev;
  // The form belongs to this frame, but another frame may have its own on screen, so the
  // application's top-level windows are searched rather than this form alone.
  for (QWidget* w : QApplication::topLevelWidgets())
    if ((qobject_cast<TFormSelectionSomme*>(w) != nullptr || qobject_cast<TFormRechercheSomme*>(w) != nullptr) && w->isVisible()) {
      Avertir("Une fenêtre de recherche d'écriture est déjà ouverte, impossible d'en ouvrir une autre !");
      return;
    }
  TAffichageGele gel(DBGridLIGNE_ECRITURE);
  const auto& lignes = Donnees.LignesN();
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  // A second line is remembered in case the current one is gone after the reload: the next one, or
  // the previous one at the end. With five lines, row 1 gives row 2 as neighbour and row 4 gives
  // row 3; a single line leaves 0.
  int32_t courante = 0, voisine = 0;
  if (r >= 0 && r < static_cast<int>(lignes.size())) {
    courante = lignes[static_cast<size_t>(r)].LE_CODE;
    if (r + 1 < static_cast<int>(lignes.size())) voisine = lignes[static_cast<size_t>(r) + 1].LE_CODE;
    else if (r > 0) voisine = lignes[static_cast<size_t>(r) - 1].LE_CODE;
  }
  const std::string compte = FCptCode;
  f.SetSomme(SommeRechercheLignes(lignes, LignesSelectionnees(*DBGridLIGNE_ECRITURE), r, f.RadioButtonOrigine->isChecked()));
  f.Lettrage = Lettrage();
  f.Revision = FRevision;
  f.ModeSelect = true;
  // Emptied so that an account from an earlier search is not taken for a choice made now.
  f.CodeCompteRech.clear();
  {
    TDrapeau drapeau(TraitementRechercheEcrEnCours);
    f.AfficherFeuille();
  }
  const std::string choisi = f.CodeCompteRech;
  // True when the frame stays on its account, which is when returning to the remembered line makes
  // sense.
  bool ligne = choisi.empty() || choisi == compte;
  if (!ligne) {
    TMemTable* t = FRequeteBalance != nullptr ? static_cast<TMemTable*>(FRequeteBalance) : TableBALANCE.get();
    if (t != nullptr && t->Active() && t->Locate("CPT_CODE", {Variant(choisi)}, TLocateOptions())) {
      if (FCptCode != choisi) LocaliserCompte(choisi);
    } else {
      Avertir("Compte non présent dans la sélection en cours ! ");
      // The failed search must not leave the balance elsewhere: it goes back to the account on
      // display, or to the first row if that one is not found either.
      if (t != nullptr && t->Active() && !t->Locate("CPT_CODE", {Variant(compte)}, TLocateOptions())) t->First();
      ligne = true;
    }
  }
  RafraichirAffichage(true);
  if (ligne) RevenirALaLigne({courante, voisine});
  MAJStaticTextNotes();
  RafraichirAutresFenetresSiMultiFenetrage();
}

// Letters the open lines up to the current one. The grid is frozen for the lettering alone, and
// the line is found again by its code after the reload.
void TFrameOutilsRevGrandLivre::MenuItemLettrerJusquaLigneClick() {
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  if (r < 0 || r >= static_cast<int>(Donnees.LignesN().size())) return;
  const int32_t courante = Donnees.LignesN()[static_cast<size_t>(r)].LE_CODE;
  {
    TAffichageGele gel(DBGridLIGNE_ECRITURE);
    TLettrage(FCptCode).LettrerLignes(LignesJusquaLigne(Donnees.LignesN(), static_cast<size_t>(r)), Currency());
  }
  RafraichirAffichage(false);
  RevenirALaLigne({courante});
}

}  // namespace kel
