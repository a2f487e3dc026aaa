// The revision window's entries that open another subsystem's window with its context (the current account,
// the selected cycle, the situation, the note exercise): the "Editions" and "Contrôles" groups of the balance
// popup, the entry search, the cycle note, the analytic revision, the multi-window ledger; the windows of later
// subsystems by their class name.
#include <QMenu>

#include "accounting/analytic/qt/F_RevAnalytique.h"
#include "accounting/balances/qt/F_SelectEditionBalance.h"
#include "accounting/ledgers/qt/F_CAQuotidien.h"
#include "accounting/ledgers/qt/F_ControleNumerotation.h"
#include "accounting/ledgers/qt/F_OutilsGestion.h"
#include "accounting/ledgers/qt/F_SelectEditionBalanceAgee.h"
#include "accounting/ledgers/qt/F_SelectJnlTrf.h"
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "accounting/Analytique.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/validation/qt/F_ValidationEcritures.h"
#include "foundation/KelMessageDlg.h"
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"
#include "revision/dashboard/qt/F_EditionNoteCycle.h"
#include "revision/dashboard/qt/F_EditionOriCycles.h"
#include "revision/dashboard/qt/F_ListeNotes.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/qt/F_EditionVisuCollectif.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// An empty result stands for every case without a current account: no query, a closed or empty
// one, a missing field or a null value. Callers test only for that.
std::string CodeCourantBalance(TKELQuery* Q) {
  if (Q == nullptr || !Q->Active() || Q->IsEmpty()) return std::string();
  TField* f = Q->FindField("CPT_CODE");
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

}  // namespace

// CreerCommandesBalance calls this after inserting its own entries, and these are appended at the
// end of the popup. It has to run before PopupMenuAutresFenetres, which uses the action members
// filled here without testing them.
void TFormBalance::CreerMenusAutresFenetres() {
  // Action is a reference to the member pointer, so the helper stores the new action in the window
  // itself.
  const auto ajouter = [this](QMenu* Menu, QAction*& Action, const char* Nom, const char* Libelle, std::function<void()> Gestionnaire) {
    Action = Menu->addAction(QString::fromUtf8(Libelle));
    Action->setObjectName(Nom);
    // The handler is moved into the connected lambda because the helper's parameter ends with the
    // call. With the window as context, Qt drops the connection when the window is destroyed.
    connect(Action, &QAction::triggered, this, [G = std::move(Gestionnaire)] { G(); });
  };
  PopupMenuBalance->addSeparator();
  ajouter(PopupMenuBalance, MenuItemRechercheEcriture, "MenuItemRechercheEcriture", "Recherche d'écritures...",
          [this] { MenuItemRechercheEcritureClick(); });
  ajouter(PopupMenuBalance, MenuItemDocSurLeCompte, "MenuItemDocSurLeCompte", "Documents G.E.D. sur le compte...",
          [this] { OuvrirDocumentsCompte(); });
  ajouter(PopupMenuBalance, MenuItemRevisionGLMultiFenetrage, "MenuItemRevisionGLMultiFenetrage",
          "Ouvrir mode grand livre dans une nouvelle fenêtre...", [this] { MenuItemRevisionGLMultiFenetrageClick(); });
  ajouter(PopupMenuBalance, MenuItemNoteCycle, "MenuItemNoteCycle", "Note du cycle...", [this] { MenuItemNoteCycleClick(); });
  ajouter(PopupMenuBalance, MenuItemRevisionAnalytique, "MenuItemRevisionAnalytique", "Révision analytique...",
          [this] { MenuItemRevisionAnalytiqueClick(); });
  // The two list entries share one method: false asks for the account notes, true for the pending
  // points.
  ajouter(PopupMenuBalance, MenuItemListeNotes, "MenuItemListeNotes", "Liste des notes de compte...", [this] { OuvrirRecapNotes(false); });
  ajouter(PopupMenuBalance, MenuItemListePtSuspens, "MenuItemListePtSuspens", "Liste des points en suspens...",
          [this] { OuvrirRecapNotes(true); });
  ajouter(PopupMenuBalance, MenuItemCptReciproque, "MenuItemCptReciproque", "Réciprocité des comptes...",
          [this] { MenuItemCptReciproqueClick(); });
  ajouter(PopupMenuBalance, MenuItemObservationDossier, "MenuItemObservationDossier", "Observations du dossier...",
          [this] { MenuItemObservationDossierClick(); });

  MenuEditions = PopupMenuBalance->addMenu("Editions");
  // The right is tested again on the click, since the visibility of the entry is only worked out
  // when the popup opens.
  ajouter(MenuEditions, MenuItemEditionBalance, "MenuItemEditionBalance", "Edition de balance...", [this] {
    if (!AutoriserFonction("CEB1")) return;
    TFormSelectEditionBalance f(this);
    f.AfficherFeuille();
  });
  ajouter(MenuEditions, MenuItemEditionGL, "MenuItemEditionGL", "Edition du grand livre comptabilité générale...", [this] {
    if (!AutoriserFonction("CEGL")) return;
    {
      // The block destroys the print window before the notes are read again below. CptCode may be
      // empty when the balance has no current account.
      TFormSelectionGrandLivre f(this);
      f.CptCode = CodeCourantBalance(QueryBALANCE.get());
      ExecuterModal(f);
    }
    if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  });
  ajouter(MenuEditions, MenuItemEditionBalanceAge, "MenuItemEditionBalanceAge", "Edition des balances âgées...", [this] {
    TFormSelectEditionBalanceAgee f(this);
    ExecuterModal(f);
  });
  ajouter(MenuEditions, MenuItemJournalTransfert, "MenuItemJournalTransfert", "Journal de transfert...", [this] {
    TFormSelectJnlTrf f(this);
    ExecuterModal(f);
  });
  ajouter(MenuEditions, MenuItemCAQuotidien, "MenuItemCAQuotidien", "C.A. quotidien...", [this] {
    TFormCAQuotidien f(this);
    ExecuterModal(f);
  });
  ajouter(MenuEditions, MenuItemEditionCollectifs, "MenuItemEditionCollectifs", "Edition des collectifs...",
          [this] { MenuItemEditionCollectifsClick(); });
  ajouter(MenuEditions, MenuItemEditionNoteCycle, "MenuItemEditionNoteCycle", "Edition des notes de cycle...",
          [this] { MenuItemEditionNoteCycleClick(); });
  ajouter(MenuEditions, MenuItemEditionNote, "MenuItemEditionNote", "Edition des notes de compte...", [this] { MenuItemEditionNoteClick(); });
  ajouter(MenuEditions, MenuItemEditionFeuillesTravail, "MenuItemEditionFeuillesTravail", "Edition des feuilles de travail...",
          [this] { MenuItemEditionFeuillesTravailClick(); });
  // This action already exists in the popup when the method runs. It is taken out first because a
  // Qt action can belong to several menus and would otherwise show in both; removeAction does not
  // delete it.
  PopupMenuBalance->removeAction(MenuItemEditionNoteClientFinal);
  MenuEditions->addAction(MenuItemEditionNoteClientFinal);
  // The member pointer tells which view to show, so four entries share one way of building the
  // window. The handlers capture this lambda by copy, as the local one is gone when they run.
  const auto outils = [this](void (TFormOutilsGestion::*Afficher)()) {
    TFormOutilsGestion f(this);
    (f.*Afficher)();
  };
  ajouter(MenuEditions, MenuItemChiffresClefs, "MenuItemChiffresClefs", "Chiffres clés...",
          [outils] { outils(&TFormOutilsGestion::AfficherChiffresCles); });
  ajouter(MenuEditions, MenuItemTSIG, "MenuItemTSIG", "TSIG...", [outils] { outils(&TFormOutilsGestion::AfficherTSIG); });
  ajouter(MenuEditions, MenuItemBilan, "MenuItemBilan", "Bilan...", [outils] { outils(&TFormOutilsGestion::AfficherActifPassif); });
  ajouter(MenuEditions, MenuItemCptResultat, "MenuItemCptResultat", "Compte de résultat...",
          [outils] { outils(&TFormOutilsGestion::AfficherCompteResultat); });

  // An empty cycle is passed from the menu, so the selection window starts without one even if a
  // cycle is selected in the balance.
  ajouter(MenuEditions, MenuItemDossierAnnuel, "MenuItemDossierAnnuel", "Dossier annuel...", [this] { OuvrirDossierAnnuel(""); });
  ajouter(MenuEditions, MenuItemExamenConformite, "MenuItemExamenConformite", "Examen de conformité fiscale (ECF)",
          [this] { MenuItemExamenConformiteClick(); });
  MenuItemExamenConformite->setShortcut(QKeySequence("Ctrl+E"));
  // The widget context limits the shortcut to the focus of the action's own widget, so Ctrl+E is
  // displayed beside the entry without becoming a shortcut of the whole window.
  MenuItemExamenConformite->setShortcutContext(Qt::WidgetShortcut);
  MenuControles = PopupMenuBalance->addMenu("Contrôles");
  // The control is a hook that may not be set, in which case the entry does nothing.
  ajouter(MenuControles, MenuItemControleCoherence, "MenuItemControleCoherence", "Contrôles de cohérence...", [] {
    if (LancementsPlaquette().LancementControle) LancementsPlaquette().LancementControle(true, false, 0);
  });
  ajouter(MenuControles, MenuItemControlesComptes, "MenuItemControlesComptes", "Contrôles de compte...", [this] {
    if (!AutoriserFonction("CECT")) return;
    TFormEditionCtlCpte f(this);
    f.AfficherFeuille(true);
  });
  ajouter(MenuControles, MenuItemControlePiece, "MenuItemControlePiece", "Contrôle des pièces...", [this] {
    // The journal natures are chosen first; their window runs the control.
    TFormControlRedondancePiece f(this);
    // The choice window receives a reference to f, so f is declared first and is destroyed last.
    TFormSelectJnlRedondancePiece choix(f, this);
    ExecuterModal(choix);
  });
}

// PopupMenuBalancePopup ends with this call each time the popup opens. Missing rights hide an
// entry, while an unsuitable line or cycle only greys it.
void TFormBalance::PopupMenuAutresFenetres() {
  // The code is tested first, so the line type is not asked for when the balance has no current
  // line.
  const bool compte = !CodeCourantBalance(QueryBALANCE.get()).empty() && TypeLigneCourante() == tlbCompte;
  MenuItemDocSurLeCompte->setEnabled(compte);
  MenuItemRevisionGLMultiFenetrage->setEnabled(compte);
  MenuItemEditionBalance->setVisible(AutoriserFonction("CEB1"));
  MenuItemEditionGL->setVisible(AutoriserFonction("CEGL"));
  MenuItemControlesComptes->setVisible(AutoriserFonction("CECT"));
  MenuItemDossierAnnuel->setVisible(AutoriserFonction("REDA"));
  MenuItemEditionCollectifs->setVisible(AutoriserFonction("CCOL"));
  // The right alone is not enough: without the service that opens the window the entry stays
  // hidden.
  MenuItemCptReciproque->setVisible(AutoriserFonction("RCRQ") && ServicesFenetresBalance().ComptesReciproques != nullptr);
  MenuItemObservationDossier->setVisible(AutoriserFonction("TDOS"));
  MenuItemRevisionAnalytique->setVisible(GestionAnalytiqueActive());
  // "*" stands for all cycles together, so it has no note of its own, and MenuItemNoteCycleClick
  // applies the same test.
  MenuItemNoteCycle->setEnabled(!CycleSelectionne().empty() && CycleSelectionne() != "*");
  // The company's own access sees neither the notes lists nor the notes prints.
  const bool entreprise = ConnexionCollaborateur().AccesClientComptaEntWeb();
  MenuItemListeNotes->setVisible(!entreprise);
  MenuItemListePtSuspens->setVisible(!entreprise);
  MenuItemEditionNoteCycle->setVisible(!entreprise && AutoriserFonction("CENT"));
  MenuItemEditionNote->setVisible(!entreprise && AutoriserFonction("CENT"));
}

void TFormBalance::MenuItemRechercheEcritureClick() {
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  // The starting account is kept before the search moves anything, both to compare with the one
  // found and to come back to it.
  const std::string depart = CodeCourantBalance(QueryBALANCE.get());
  std::string arrivee;
  {
    TFormSelectionSomme s(this);
    s.Lettrage = true;
    s.Revision = true;
    s.ModeSelect = true;
    // Any answer other than OK ends here, before the balance is moved or read again.
    if (s.AfficherFeuille() != mrOk) return;
    // The code is copied out because the search window ends with this block.
    arrivee = s.CodeCompteRech;
  }
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  // LocaliserCompte moves the balance as well as testing for the account, so it is tried only for
  // a code that is filled and differs from the starting one.
  if (!arrivee.empty() && arrivee != depart && !LocaliserCompte(arrivee, false)) {
    Avertir("Compte non présent dans la sélection en cours ! ");
    // After a failed search the window goes back to the starting account, or to the first line if
    // that one cannot be found either.
    if (!LocaliserCompte(depart, false) && QueryBALANCE && QueryBALANCE->Active()) {
      QueryBALANCE->First();
      PositionnerGrille();
    }
  }
  // The filter is applied after the move, since it reads the balance again on the account that is
  // current by then.
  ChangementFiltre(true);
  RafraichirSituation();
}

void TFormBalance::MenuItemRevisionGLMultiFenetrageClick() {
  // The entry may be reached without a popup just opened, so the state that enables it is tested
  // again.
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || TypeLigneCourante() != tlbCompte) return;
  IGestionnaireMultiFenetrageGL* multi = GestionnaireMultiFenetrageGL();
  if (multi == nullptr) return;
  TParametresMultiFenetrageGL p;
  p.DateBalance = RadioRevision->isChecked() ? tdbRevision : tdbCloture;
  // A combo box without a selection has index -1, which is passed as 0.
  p.IndexExNote = ComboBoxExerciceNote->currentIndex() < 0 ? 0 : ComboBoxExerciceNote->currentIndex();
  p.ComparerFinExAnt = CheckBoxComparerFinExAnt->isChecked();
  p.CocherAvance = CheckBoxAvance->isChecked();
  // Only the raw pointer is passed; the window's own smart pointer goes on holding the list.
  p.LstCptCreance = LstCptCreance.get();
  // The parameters are handed over before the call that shows the ledger.
  multi->DefinirParametres(p);
  multi->AfficherGLMultiFenetrage(CodeCourantBalance(QueryBALANCE.get()), false);
}

void TFormBalance::MenuItemNoteCycleClick() {
  const std::string cycle = CycleSelectionne();
  if (cycle.empty() || cycle == "*") return;
  // The note exercise follows the period being revised: 10 when RevisionApresFinExercice() holds,
  // otherwise 0.
  AppelerEditeurNoteCycle(cycle, RevisionApresFinExercice() ? 10 : 0, true);
}

void TFormBalance::OuvrirDossierAnnuel(const std::string& Cycle) {
  if (!AutoriserFonction("REDA")) return;
  // The state is kept once, so the refresh at the end matches the validation made here even if the
  // box changes meanwhile.
  const bool avance = CheckBoxAvance->isChecked();
  if (avance) ValiderNotesCompte();
  try {
    TFormSelEditionDossierAnnuel f(this);
    f.FCycleEdition = Cycle;
    f.AfficherFeuille();
  } catch (...) {
    if (avance) RafraichirNotesCompte();
    throw;
  }
  if (avance) RafraichirNotesCompte();
}

void TFormBalance::OuvrirRecapNotes(bool PtSuspens) {
  if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  // The window is reached through an accessor and not built here, so its former filters are still
  // in it and each one is set again before it is shown.
  TFormRecapPtSuspens& recap = FormRecapPtSuspens();
  // Shown already: closed, so that it loads again on this request.
  if (recap.isVisible()) recap.close();
  recap.Cycle = CycleSelectionne();
  recap.Categorie.clear();
  recap.EditCompte->clear();
  recap.OuverturePtSuspens = PtSuspens;
  // The callback brings the balance up to date for the account it receives, then clears the
  // position kept in the list. It asks the accessor for the window again instead of capturing the
  // local reference.
  recap.AfficherFeuille(!RevisionApresFinExercice(), this, [this](const std::string& Compte) {
    RafraichirSiDispo(Compte);
    FormRecapPtSuspens().CptPositionne.clear();
  });
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
}

void TFormBalance::MenuItemEditionNoteCycleClick() {
  if (!AutoriserFonction("CENT")) return;
  TFormChoixNoteCycle choix(this);
  ExecuterModal(choix);
}

void TFormBalance::MenuItemEditionNoteClick() {
  if (!AutoriserFonction("CENT")) return;
  // Unlike the cycle note window above, this one comes from an accessor and outlives the call.
  ExecuterModal(FormChoixListeNote());
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
}

void TFormBalance::MenuItemEditionFeuillesTravailClick() {
  TFormEditionOriCycles f(this);
  // The selected cycle is passed as it stands, so it may be empty or "*".
  f.AfficherFeuille(CycleSelectionne(), false);
}

void TFormBalance::MenuItemEditionCollectifsClick() {
  if (!AutoriserFonction("CCOL")) return;
  TFormEditionVisuCollectif f(this);
  // The date rule is the one used for the multi-window ledger: the revision button decides, and
  // anything else means closing.
  f.DateBalance = RadioRevision->isChecked() ? tdbRevision : tdbCloture;
  f.AfficherEdition();
}

void TFormBalance::MenuItemCptReciproqueClick() {
  // Visibility dates from the last opening of the popup, so the right and the service are both
  // tested again before the call.
  if (!AutoriserFonction("RCRQ") || !ServicesFenetresBalance().ComptesReciproques) return;
  ServicesFenetresBalance().ComptesReciproques(this);
}

void TFormBalance::MenuItemObservationDossierClick() {
  if (!AutoriserFonction("TDOS")) return;
  TDossier dossier;
  // The open dossier's code and the observations-only flag must be set before Executer, which
  // works from them.
  dossier.SetDosCode(CodeDossierEnCours());
  dossier.ObservationSeul = true;
  dossier.Executer();
}

void TFormBalance::MenuItemRevisionAnalytiqueClick() {
  // This is the condition that shows the entry, tested again when it is run.
  if (!GestionAnalytiqueActive()) return;
  TFormRevAna f(this);
  f.AfficherFeuille();
}

}  // namespace kel
