/*
 * Implements a contract list window whose wording, columns and storage actions come from
 * FDescription, while functions such as ChargerContrats(), NumeroContrat() and SaisirContrat()
 * supply the contracts. Actions find their target through NumeroCourant(), do their work and then
 * call Rafraichir(), which reloads everything and returns to the same contract by number. An empty
 * number means that no contract is selected. Buttons, menu entries and grid keys lead to the same
 * methods, run through ExecuterActionFenetre().
 */
#include "yearend/loans/qt/F_AsListeContrats.h"

#include <QKeyEvent>

#include <algorithm>

#include "accounting/Analytique.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/F_AsEmpruntModifierNumero.h"

namespace kel {

TFormAsListeContrats::TFormAsListeContrats(TDescriptionListeContrats Description, QWidget* Parent)
    : TFicheBDD(Parent), FDescription(std::move(Description)) {
  // Refers to the member, because the constructor's parameter has already been moved from.
  const TDescriptionListeContrats& Textes = FDescription;
  setObjectName(Textes.NomObjet);
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  DBGridListe = new QTableWidget(0, static_cast<int>(Textes.Entetes.size()), this);
  DBGridListe->setObjectName("DBGridListe");
  DBGridListe->setHorizontalHeaderLabels(Textes.Entetes);
  DBGridListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridListe->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridListe->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets eventFilter() take Delete, Space and Enter before the grid handles them itself.
  DBGridListe->installEventFilter(this);
  DBGridListe->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridListe, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  PopupMenuGrille = new QMenu(this);
  ActionModifierNumero = PopupMenuGrille->addAction(QString::fromUtf8(Textes.ModifierNumero));
  ActionDupliquer = PopupMenuGrille->addAction(QString::fromUtf8(Textes.Dupliquer));
  connect(ActionModifierNumero, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ModifierNumero(false); }); });
  connect(ActionDupliquer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ModifierNumero(true); }); });
  connect(DBGridListe, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    AvantMenuGrille();
    // For a scrolling view the requested position is relative to the viewport, so the viewport
    // does the mapping; using the grid would shift the menu by the size of its headers.
    PopupMenuGrille->popup(DBGridListe->viewport()->mapToGlobal(P));
  });
  BitBtnAjouter = BoutonListe("BitBtnAjouter", Textes.Ajouter);
  BitBtnModifier = BoutonListe("BitBtnModifier", Textes.Modifier);
  BitBtnSupprimer = BoutonListe("BitBtnSupprimer", Textes.Supprimer);
  SurClic(BitBtnAjouter, [this] { Ajouter(); });
  SurClic(BitBtnModifier, [this] { Modifier(); });
  SurClic(BitBtnSupprimer, [this] { Supprimer(); });
}

void TFormAsListeContrats::CreerBoutonsGeneration() {
  BitBtnCreer = BoutonListe("BitBtnCreer", "Créer les écritures...");
  BitBtnRapprochement = BoutonListe("BitBtnRapprochement", "Rapprochement...");
  SurClic(BitBtnCreer, [this] { Generer(); });
  SurClic(BitBtnRapprochement, [this] { Rapprocher(); });
}

QPushButton* TFormAsListeContrats::BoutonListe(const char* Nom, const char* Texte) { return BoutonFiche(this, Nom, Texte); }

void TFormAsListeContrats::SurClic(QPushButton* Bouton, std::function<void()> Action) {
  // The action is moved into the connection and lives as long as it does; with this as context,
  // the connection ends when the window is destroyed.
  connect(Bouton, &QPushButton::clicked, this, [Action = std::move(Action)] { ExecuterActionFenetre(Action); });
}

void TFormAsListeContrats::Rafraichir() {
  // Read before the reload, while the grid's rows still correspond to the loaded contracts;
  // afterwards the same row may hold another contract.
  const std::string courant = NumeroCourant();
  ChargerContrats();
  const int n = NombreContrats();
  DBGridListe->setRowCount(n);
  const std::vector<int>& aDroite = FDescription.ColonnesADroite;
  for (int r = 0; r < n; ++r) {
    const std::vector<std::string> cellules = CellulesContrat(r);
    for (int k = 0; k < static_cast<int>(cellules.size()); ++k) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cellules[static_cast<size_t>(k)]));
      if (std::find(aDroite.begin(), aDroite.end(), k) != aDroite.end()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The grid takes ownership of the item and deletes the one it replaces, so repeated
      // refreshes do not pile up items.
      DBGridListe->setItem(r, k, item);
    }
  }
  AllerA(courant);
  ActualiserBoutons();
}

// Lignes governs the actions that need a selected contract, Coche the two generation buttons.
// Those two are used without a null test, so CreerBoutonsGeneration() must have run first.
void TFormAsListeContrats::ActiverBoutons(bool Lignes, bool Coche) {
  for (QPushButton* b : {BitBtnModifier, BitBtnSupprimer}) b->setEnabled(Lignes);
  for (QAction* a : {ActionModifierNumero, ActionDupliquer}) a->setEnabled(Lignes);
  BitBtnCreer->setEnabled(Coche);
  BitBtnRapprochement->setEnabled(Coche);
}

void TFormAsListeContrats::PreparerGenerateur(TGenererEcritureAssistant& Gen, const std::string& SousTitre) {
  Gen.SetGererAnalytique(GestionAnalytiqueActive());
  Gen.CreerTableTemporaire();
  Gen.MultiEcriture = true;
  Gen.SousTitre = SousTitre;
}

// Takes the chosen entries from dialog to transfer, then removes those they replace. Returns true
// only when the transfer succeeded and the list has been refreshed; a cancelled dialog, nothing to
// generate or a refused transfer gives false.
bool TFormAsListeContrats::TransfererEcritures(TFormAsChoixEcriture& Choix, TGenererEcritureAssistant& Gen, const char* FctCode,
                                               const std::function<void(TAttente*)>& SupprimerRemplacees,
                                               const std::function<int()>& NbRemplacees, const char* RienAGenerer) {
  if (!Choix.AfficherFeuille()) return false;
  if (Gen.NombreEcritureAGenerer() <= 0) {
    // A null message makes the empty case silent.
    if (RienAGenerer != nullptr) KelMessageDlg::Afficher(RienAGenerer, mtWarning, mbOKSeul);
    return false;
  }
  Gen.SetFctCode(FctCode);
  Gen.Previsualiser();
  // The replaced entries are removed only after this succeeds, so a failed transfer leaves them in
  // place.
  if (!Gen.Transfert()) return false;
  TAttente attente("AttenteSupprimer");
  attente.SetTexte("Mise à jour des écritures");
  // The count is optional; without it no maximum is set.
  if (NbRemplacees) attente.SetValeurMax(NbRemplacees());
  attente.SurTraitement = SupprimerRemplacees;
  attente.Executer();
  Rafraichir();
  return true;
}

void TFormAsListeContrats::AllerA(const std::string& Numero) {
  const int n = NombreContrats();
  if (n == 0) return;
  // Falls back to the first row when the number is empty or no longer listed, as after a deletion.
  int ligne = 0;
  for (int r = 0; r < n; ++r)
    if (NumeroContrat(r) == Numero) {
      ligne = r;
      break;
    }
  DBGridListe->setCurrentCell(ligne, 0);
}

std::string TFormAsListeContrats::NumeroCourant() const {
  const int r = DBGridListe->currentRow();
  // Covers both no current row (-1) and a row beyond the loaded contracts.
  return r >= 0 && r < NombreContrats() ? NumeroContrat(r) : std::string();
}

void TFormAsListeContrats::Ajouter() {
  const std::string numero = SaisirContrat("");
  Rafraichir();
  // Rafraichir() has just gone back to the earlier selection; this moves to the new contract,
  // unless the entry was abandoned.
  if (!numero.empty()) AllerA(numero);
}

void TFormAsListeContrats::Modifier() {
  const std::string numero = NumeroCourant();
  // With nothing selected, as in an empty list, Enter or a double click starts a new contract.
  if (numero.empty()) {
    Ajouter();
    return;
  }
  SaisirContrat(numero);
  Rafraichir();
}

void TFormAsListeContrats::BasculerSelection() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) return;
  FDescription.BasculerCoche(numero);
  Rafraichir();
}

// Renumbers the selected contract, or duplicates it under a new number when Copier is true. Both
// share the same question, duplicate check and final verification.
void TFormAsListeContrats::ModifierNumero(bool Copier) {
  const std::string ancien = NumeroCourant();
  if (ancien.empty()) return;
  std::string nouveau;
  // When DemanderNumero is set, it supplies the number in place of the dialog; returning false
  // cancels.
  if (DemanderNumero) {
    if (!DemanderNumero(ancien, nouveau)) return;
  } else {
    TFormAsEmpruntModifierNumero d(this);
    if (!d.AfficherFeuille(ancien, FDescription.TypeNumero)) return;
    nouveau = d.NouveauNumero();
  }
  if (nouveau.empty()) return;
  // Checked before anything is written, so an existing contract is not mixed with the renumbered
  // or copied one.
  if (FDescription.Existe(nouveau)) {
    KelMessageDlg::Afficher(FDescription.NumeroExiste, mtWarning, mbOKSeul);
    return;
  }
  TAttente attente(Copier ? FDescription.AttenteCopie : FDescription.AttenteRenumerotation);
  // Captures the local numbers by reference, so the work has to finish before this method returns.
  attente.SurTraitement = [&](TAttente*) { (Copier ? FDescription.Copier : FDescription.Renumeroter)(ancien, nouveau); };
  attente.Executer();
  Rafraichir();
  // The result is verified by looking the new number up again. If it is absent, the matching
  // message is thrown, or nothing happens when that message is null.
  if (FDescription.Existe(nouveau)) {
    AllerA(nouveau);
    return;
  }
  if (const char* erreur = Copier ? FDescription.NonTrouveCopie : FDescription.NonTrouveRenumerotation) throw EGestion(erreur);
}

bool TFormAsListeContrats::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridListe && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Delete) {
      // Ctrl+Delete is consumed without deleting anything.
      if (!(k->modifiers() & Qt::ControlModifier)) ExecuterActionFenetre([this] { Supprimer(); });
      return true;
    }
    if (k->key() == Qt::Key_Space) {
      // The row is noted before the toggle, which reloads the list. Selection then moves one down,
      // so repeated presses of Space tick successive contracts: in five rows, 2 leads to 3, while
      // 4 stays put.
      const int r = DBGridListe->currentRow();
      ExecuterActionFenetre([this] { BasculerSelection(); });
      if (r + 1 < DBGridListe->rowCount()) DBGridListe->setCurrentCell(r + 1, 0);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ExecuterActionFenetre([this] { Modifier(); });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
