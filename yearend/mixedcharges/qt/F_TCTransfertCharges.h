// The windows of the mixed charges assistant: the list of the mixed charges of the current mode
// (TFormTCTransfertCharges, "Charges mixtes"), the entry of one (TFormTCSaisieTransfertCharges) and the parameters
// of its two accounts (TFormTCParametrage). Every change is stored as it is made (a value the user left alone is
// never written back), the row's document link and annual-file mark too (the entry window's document button); the
// entry is generated from the list. The rules are yearend/mixedcharges/SaisieChargesMixtes.h's and
// ChargesMixtes.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/mixedcharges/SaisieChargesMixtes.h"

namespace kel {

class TBoutonGED;
class TGroupBoxCompteParametre;

class TFormTCSaisieTransfertCharges : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTCSaisieTransfertCharges(QWidget* Parent = nullptr);
  // Shows the window on the row Code among the rows Codes (the navigator's order); true when a change was stored.
  bool AfficherFeuille(int32_t Code, const std::vector<int32_t>& Codes, const QString& Titre);
  int32_t CodeCourant() const { return FLigne.Code; }
  const TLigneChargeMixte& Ligne() const { return FLigne; }
  bool Modifie = false;

  QLabel* LabelLibelle;
  QRadioButton* RadioQuantite;
  QRadioButton* RadioPourcentage;
  QGroupBox* GroupBoxQuantite;
  TEditMonnaie* EditQte;
  TEditMonnaie* EditPU;
  QGroupBox* GroupBoxPourcentage;
  QLineEdit* EditCptOri;
  QPushButton* BtnCptOri;
  QLabel* LabelMtOriN;
  QLabel* LabelMtOriN1;
  QLabel* LabelMtOriN2;
  TEditMonnaie* EditMtForce;
  TEditMonnaie* EditPourcentage;
  TEditMonnaie* EditTauxTVA;
  QPushButton* BtnTaux;
  TEditMonnaie* EditMtTVAForce;
  QLineEdit* EditCptCre;
  QPushButton* BtnCptCre;
  QLabel* LabelHT;
  QLabel* LabelTVA;
  QLabel* LabelTTC;
  // The history: heads with the revision date and the ends of N-1 and N-2 (blank when absent); rate, HT, VAT and
  // TTC of the archived N-1 and N-2 (index 0 for N-1, 1 for N-2), hidden in N+1 mode.
  QLabel* LabelDateN;
  QLabel* LabelDateNM[2];
  QLabel* LabelTauxNM[2];
  QLabel* LabelHTNM[2];
  QLabel* LabelTVANM[2];
  QLabel* LabelTTCNM[2];
  QPushButton* BtnPremier;
  QPushButton* BtnPrecedent;
  QPushButton* BtnSuivant;
  QPushButton* BtnDernier;
  QPushButton* BtnChercher;
  QPushButton* BtnEdition;
  QPushButton* BtnFermer;
  // The row's document (DAA_ID, DOC_INCLUS_DA), shown when the document store is allowed; its menu.
  TBoutonGED* BoutonGED;
  QMenu* MenuGED;
  QAction* MenuItemOuvrirDoc;
  QAction* MenuItemLierDoc;
  QAction* MenuItemSupprimerLien;
  QAction* MenuItemOuvrirGED;
  QAction* MenuItemAjouterDA;
  // The menu made ready as when it opens.
  void PreparerMenuGED();

  void QuitterCompteOrigine();
  void QuitterCompteCrediteur();
  void QuitterTaux();
  void done(int Resultat) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void CreerDocument();
  void Charger(int32_t Code);
  void Chercher();
  void Afficher();
  void Enregistrer();
  void ActiverType();
  void ChoisirType(int32_t Type);
  void AfficherHistorique();
  TLigneChargeMixte FLigne;
  std::vector<int32_t> FCodes;
  // The amount edits the user typed in since the row was shown: only those are read back (the others show the
  // stored value rounded to their decimals).
  std::vector<TEditMonnaie*> FSaisis;
  QLabel* FTitreTaux;
  bool FChargement = false;
};

class TFormTCParametrage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTCParametrage(QWidget* Parent = nullptr);
  int ShowModal();
  TGroupBoxCompteParametre* BoxCptExp;
  TGroupBoxCompteParametre* BoxTvaDeduc;
  QPushButton* BtnRetablir;
  QPushButton* BtnFermer;
  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
};

class TFormTCTransfertCharges : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTCTransfertCharges(QWidget* Parent = nullptr);
  // The list, when the revision settings are valid; with no row of the mode the label is asked at once and a
  // refusal closes it.
  void AfficherFeuille();
  // Asks a label and creates the row, then its entry window; true when a row was created.
  bool AjoutTransfertCharge();
  bool ModificationFiche = false;
  const std::vector<TLigneChargeMixte>& Lignes() const { return FLignes; }

  QLabel* LabelEntete;
  // Columns "Libellé", "Montant HT", "Montant TVA", "Montant TTC", "Montant HT N-1" (not in N+1), the selection.
  QTableWidget* Grille;
  QPushButton* BtnAjouter;
  QPushButton* BtnModifier;
  QPushButton* BtnSupprimer;
  QPushButton* BtnSelection;
  QPushButton* BtnSelectTout;
  QPushButton* BtnDeselectTout;
  QPushButton* BtnParametres;
  QPushButton* BtnEdition;
  QPushButton* BtnEcriture;
  QMenu* MenuEcriture;
  QAction* ActionCreer;
  QAction* ActionRapprochement;
  QPushButton* BtnVisuEcr;
  QPushButton* BtnSupprEcr;
  QPushButton* BtnFermer;
  // The grid's pop-up: "Sélectionner", or "Désélectionner" over a selected row.
  QMenu* MenuGrille;
  QAction* ActionSelectionner;
  // The pop-up made ready as when it opens.
  void PreparerMenuGrille();

  void Modifier();
  void Supprimer();
  void Selectionner();
  void Generer(bool Ecriture);
  void SupprimerEcriture();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // On every activation: no row of the mode left, a label is asked; when none is given the list closes.
  void Activate() override;

private:
  void Rafraichir();
  bool FActivation = false;
  bool FFermeture = false;
  int32_t CodeCourant() const;
  std::vector<TLigneChargeMixte> FLignes;
};

// Opens the list as the assistants' launcher does.
void OuvrirChargesMixtes();
// The offer of a posted entry's line: asks the label ("Le libellé doit être renseigné !" for an empty one), creates
// the row on the line's account as its origin and opens its entry window; false when cancelled or refused.
bool SaisirChargeMixteCompte(const std::string& Compte);

}  // namespace kel
