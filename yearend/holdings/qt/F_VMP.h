// "Valeurs mobilières de placement" (TFormVMP), the main window of the securities assistant on Qt 6 Widgets: the
// dossier's securities by category and label (category bold on light yellow, allowance or reversal, account,
// the selection mark), their addition, card, deletion and selection for the year-end entry (space bar: toggle and
// next), a search on the category or the label, the settings, the prints, the year-end entry created, reconciled
// with the balance or justified, shown and deleted. Closing after a change offers the entry; closing an emptied
// assistant offers to delete its entry. A movement of the ledger on a securities account reaches the register
// here (GestionVMPSaisieComptable): recorded at once on the only security of its account, its card opened on
// it; with several, the list shows them and the first "&Détail..." records it on the current one. The rules are
// yearend/holdings/'s. Main thread.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/holdings/FicheVMP.h"
#include "yearend/holdings/MouvementsVMP.h"

namespace kel {

class TGenererEcritureAssistant;
struct TEcritureVMP;

class TFormVMP : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVMP(QWidget* Parent = nullptr);

  enum TTypeEcriture { TypeEcriture, TypeRapprochement, TypeJustificatif };
  enum TColonne { colCategorie, colLibelle, colDotRep, colCompte, colSelect, NbColonnes };

  // The launcher's road (0 and empty strings) and the ledger's: with a code the pending movement is recorded on
  // it and its card opens, the list not shown; without, the list (only the account's securities when NumCpt is
  // given) is shown modally. Nothing when the revision settings are incomplete.
  void AfficherFeuille(int32_t CodeVMP, const std::string& CategVMP, const std::string& NumCpt);
  // A posted movement on Compte (debit 0: a disposal of the credit).
  void GestionVMPSaisieComptable(const std::string& Compte, const std::string& LibEcr, const std::string& Piece,
                                 TDateTime DateEcr, Currency MtDebit, Currency MtCredit, int32_t LeCode);

  void Rafraichir();
  int32_t CodeCourant() const;
  void Ajouter();
  void Detail();
  void Supprimer();
  void BasculerSelection();
  void Rechercher();
  void Parametres();
  void EditionVMP();
  void EditionRapprochement();
  // The worker: the year-end entry built, then previewed, reconciled or justified.
  void Ecrire(TTypeEcriture Type);
  void VisualiserEcriture();
  void SupprimerEcriture();

  // The card of a security (the card window unless a test opens something else).
  std::function<void(const std::string& Categ, int32_t Code)> OuvrirFiche;
  // What the worker does with the entry built (the preview, the reconciliation or the justification print unless a
  // test replaces it).
  std::function<void(TTypeEcriture, TGenererEcritureAssistant&, const TEcritureVMP&)> TraiterEcriture;

  bool ModificationFiche = false;
  // The pending movement.
  bool AjoutLigneVMP = false;
  std::string FCptEcriture;
  TMouvementVMP FMouvement;
  int32_t FNumLgnVMP = 0;

  QTableWidget* DBGridVMP;
  QPushButton *BitBtnAjouter, *BitBtnDetail, *BitBtnSupprimer, *BitBtnSelection, *BitBtnParametres, *BitBtnEdition,
      *BitBtnEcriture, *BitBtnVisuEcr, *BitBtnSupprEcr, *BitBtnFermer;
  QRadioButton *RadioCategorie, *RadioLibelle;
  QLineEdit* EditRecherche;
  QAction *ActionEditionVMP, *ActionEditionRapprochement, *ActionCreer, *ActionRapprochement, *ActionJustificatif;
  // The grid's menu: the same commands as the buttons beside it.
  QMenu* PopupMenuGrille;
  QAction *MenuItemAjouter, *MenuItemModifier, *MenuItemSupprimer, *MenuItemSelection;

  const std::vector<TTitreListeVMP>& Titres() const { return FTitres; }

protected:
  void showEvent(QShowEvent* Event) override;
  // The window up: the add dialog on an empty register (cancelled, the window closes), else the list read again.
  void Activer();
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ActualiserBoutons();
  void AllerA(int32_t Code);
  void FermetureDemandee(bool& CanClose);
  std::vector<TTitreListeVMP> FTitres;
  std::string FFiltreCompte;
};

// The assistant as the year-end assistants' launcher opens it.
void OuvrirAssistantVMP();
// A movement of an entry being posted on a securities account (the entry forms' and the statement entry's hand-off).
void GestionVMPSaisieComptable(const std::string& Compte, const std::string& LibEcr, const std::string& Piece,
                               TDateTime DateEcr, Currency MtDebit, Currency MtCredit, int32_t LeCode);

}  // namespace kel
