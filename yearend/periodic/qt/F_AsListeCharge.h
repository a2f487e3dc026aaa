// "Liste des charges périodiques" (TFormAsListeCharge): the accounts the periodic charges and products assistant
// follows for one side, repaired on each opening (items whose line moved or vanished), from which the user adds
// accounts (TFormListeChargeSelectCpt, "Sélection de comptes"), removes one or all, selects them for generation,
// opens the periodic items of an account and the account parameters, and generates or reconciles the entries.
// The rules are yearend/periodic/ListeChargesPeriodiques.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/periodic/ListeChargesPeriodiques.h"

namespace kel {

class TFormAsChargePeriodique;

class TAttente;
class TPrevisualisation;

class TFormListeChargeSelectCpt : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormListeChargeSelectCpt(QWidget* Parent = nullptr);
  // True when the user validated a choice, the codes in FListeComptes; the warning and false when no account is
  // left to add.
  bool AfficherFeuille(TTypePeriodique Mode);
  std::vector<std::string> FListeComptes;

  // Columns: the tick, "Compte", "Libellé".
  QTableWidget* Grille;
  QPushButton* BtnValider;
  QPushButton* BtnToutSelectionner;
  QPushButton* BtnToutDeselectionner;
  QPushButton* BtnFermer;
  // The search on the sort column: "Numéro de compte" or "Libellé de compte" as the grid is sorted.
  QLabel* LabelRecherche;
  QLineEdit* EditRecherche;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Trier(int Colonne);
  void Chercher(const QString& Texte);
  int FColonneTri = 1;
};

class TFormAsListeCharge : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsListeCharge(QWidget* Parent = nullptr);
  ~TFormAsListeCharge() override;
  // Refused with the revision settings' message when they are not valid.
  void AfficherFeuille(TTypePeriodique Mode);
  TTypePeriodique Mode() const { return FMode; }
  bool ModificationFiche = false;

  // Columns: "Compte", "Libellé", "Rv", "Ecr", the selection, then in centralised layout the side's regularisation
  // accounts ("Const. d'avance", "A payer" or "A Recevoir"): the account's own, else the dossier's, else the firm's.
  QTableWidget* Grille;
  QPushButton* BtnAjouter;
  QPushButton* BtnSupprimer;
  QPushButton* BtnToutSupprimer;
  QPushButton* BtnSelection;
  QPushButton* BtnModifier;
  QPushButton* BtnParametres;
  QPushButton* BtnCreer;
  QPushButton* BtnRapprochement;
  QPushButton* BtnFermer;
  // "&Visu. écr." shows the current account's generated entry (enabled when it has one); "S&uppr. écr." deletes
  // every entry of the side's assistant (enabled while one is stored).
  QPushButton* BtnVisuEcr;
  QPushButton* BtnSupprEcr;
  // The grid's context menu, its entries enabled as their buttons.
  QMenu* PopupMenuGrille;
  QAction *MenuItemAjouter, *MenuItemSupprimer, *MenuItemSelectionner, *MenuItemModifier, *MenuItemParametres, *MenuItemCreer,
      *MenuItemRapprochement, *MenuItemVisuEcr, *MenuItemSupprEcr;
  void PreparerMenuGrille();
  // "&Edition": the prepaid items' print, the same followed by the documents of their entries (" et
  // justificatifs"), the accrued items' print and, for charges, "Contrôle des charges externes".
  QPushButton* BtnEdition;
  QMenu* MenuEdition;
  QAction* ActionAvance;
  QAction* ActionJustificatifs;
  QAction* ActionAPayer;
  QAction* ActionControle;

  void Imprimer(TTypeChargePeriodique Type);
  void ImprimerAvecJustificatifs();
  // The preview of the print with documents (the preview itself unless replaced).
  std::function<void(TPrevisualisation&)> SortirApercu;
  void Ajouter();
  void Supprimer();
  void ToutSupprimer();
  void BasculerSelection();
  void Modifier();
  void Generer(bool Rapprochement);
  void VisualiserEcriture();
  void SupprimerEcriture();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // Attente: the loading's wait window, its text following the accounts ("Chargement des comptes. <account>").
  void Rafraichir(TAttente* Attente = nullptr);
  void ActiverVisualisation();
  std::string CompteCourant() const;
  // The periodic window "&Modifier..." opens, kept with the list: its frames' pending changes count at closing.
  TFormAsChargePeriodique& FormCharge();
  bool ChangementsEnAttente() const;
  void OublierChangementsCharge();
  TTypePeriodique FMode = tpCharge;
  std::vector<TCompteListeCharge> FComptes;
  std::unique_ptr<TFormAsChargePeriodique> FFormCharge;
};

}  // namespace kel
