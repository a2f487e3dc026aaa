// The windows of the social-charges control on Qt 6 Widgets: the list of controls with its totals and ratio
// ("Contrôle des charges sociales"), the add and modify window, the statement lines of one control with their
// arithmetic and the organisation and charges ledgers, and the choice of the remuneration accounts. The rules
// are yearend/socialcharges/'s. Main thread, dossier and revision databases open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "accounting/qt/EditCompte.h"
#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "yearend/socialcharges/ChargesSociales.h"

namespace kel {

class TBoutonGED;

class TFormControleChargeAjout : public TKELForm {
  Q_OBJECT
public:
  explicit TFormControleChargeAjout(QWidget* Parent = nullptr);
  // CodeId 0: adding; otherwise the control's fields filled from it. Shown modally; true when stored.
  bool AfficherFeuille(int32_t CodeId);
  void Preparer(int32_t CodeId);
  // OK: the checks and storage; the window closes when they pass.
  void Valider();
  // Leaving the root field with a changed value that matches no account of the chart: the warning.
  void QuitterRacine();
  // The search buttons: an account of the 43 range (its label kept as the organisation's) or of the 645 and 646
  // range.
  void RechercherCompte43();
  void RechercherCompte645();

  // The organisation's account: an existing account of the chart only.
  TEditCompte* EditCpt43;
  QLineEdit* EditCpt645;
  QLabel* LabelLibelle;
  QPushButton *BtnOk, *BtnAnnuler, *BtnRecherche43, *BtnRecherche645;
  TControleCharge Resultat;
  bool Enregistre = false;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  int32_t FCode = 0;
  std::string FCompteEntree;
};

class TFormControleChargeDetail : public TKELForm {
  Q_OBJECT
public:
  enum TColonne { colCode = 0, colLibelle, colBase, colTauxG, colMontantG, colTauxP, colMontantP, NbColonnes };
  explicit TFormControleChargeDetail(QWidget* Parent = nullptr);
  void AfficherFeuille(int32_t IdControle, const std::string& CodeCpt645, const std::string& CodeCpt43, const std::string& LibCompte,
                       Currency SoldeOrg, Currency SoldePatr, bool EviterEcrInv);
  void Charger(int32_t IdControle, const std::string& CodeCpt645, const std::string& CodeCpt43, const std::string& LibCompte,
               Currency SoldeOrg, Currency SoldePatr, bool EviterEcrInv);
  void AjouterLigne();
  void SupprimerLigne();
  // Posts the line of the row; false when its checks refuse it (the row stays current).
  bool PosterLigne(int Ligne);
  // The organisation (false) or charges (true) ledger.
  void OuvrirGrandLivre(bool Charges);
  // "Justification de l'écart": PAR_CHSOC_JUSTIF of the control in the rich-text editor, written back when the
  // editor closes with a changed text it reports as correct.
  void EditerJustification();

  QTableWidget* Grille;
  QLabel *LabelTheoriqueG, *LabelTheoriqueP, *LabelSoldeOrg, *LabelSoldePatr, *LabelEcart, *LabelAvertissement;
  // The top panel (the charges root, framed, and the organisation's label), the "Soldes" row's caption with the
  // organisation account, and the employer column's heading (the charges root).
  QLabel *LabelCpt645, *LabelLibCompte, *LabelSoldes, *LabelEntetePatronal;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnFermer, *BtnGLOrganisme, *BtnGLCharges, *BtnJustification;
  QMenu* MenuGrille;
  QAction *ActionAjouter, *ActionSupprimer;
  // The document of the control shown (DAA_ID and DOC_INCLUS_DA of its PARAM_CHARG_SOCIALES row), with its menu.
  TBoutonGED* BoutonGED;
  QMenu* MenuGED;
  QAction *MenuItemOuvrirDoc, *MenuItemLierDoc, *MenuItemSupprimerLien, *MenuItemOuvrirGED, *MenuItemAjouterDA;
  // The menu's preparation before it shows: the store's criteria, then the items as the control's document allows.
  void PreparerMenuGED();
  // "Ajouter au dossier annuel": the control's flag inverted.
  void InverserDossierAnnuel();

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void done(int Resultat) override;

private:
  int32_t FIdControle = 0;
  std::string FCpt645, FCpt43, FLibCompte;
  Currency FSoldeOrg, FSoldePatr;
  bool FEviterEcrInv = false;
  // The mark of a line whose cells the user changed since it was loaded or last posted.
  void MarquerModifiee(int Ligne, bool Modifiee);
  bool Modifiee(int Ligne) const;
  bool FChargement = false;
  TDrapeauxCharge FDrapeaux;
  TLigneCharge LireLigne(int Ligne) const;
  void EcrireLigne(int Ligne, const TLigneCharge& L);
  void QuitterCellule(int Ligne, int Colonne);
  void RecopierValeurLigneDessus(int Ligne, int Colonne);
  void Totaliser();
  // A key of the grid or its editor; true when it is consumed.
  bool Touche(int Ligne, int Colonne, int Cle, const QString& Texte);
};

class TFormControleChargeSelectCptRem : public TKELForm {
  Q_OBJECT
public:
  explicit TFormControleChargeSelectCptRem(QWidget* Parent = nullptr);
  void Charger();
  void Deplacer(bool VersUtilises);
  void Valider();

  QListWidget *ListeUtilises, *ListeDisponibles;
  QPushButton *BtnVersUtilises, *BtnVersDisponibles, *BtnValider, *BtnAnnuler;
};

class TFormControleCharges : public TKELForm {
  Q_OBJECT
public:
  enum TColonne { colCpt645 = 0, colCpt43, colLib, colSolde43, colMtBxGene, colSolde645, colMtBxPat, colEcart, NbColonnes };
  explicit TFormControleCharges(QWidget* Parent = nullptr);
  void AfficherFeuille();
  // The balances loaded, the list built with the inventory entries left out as the box shows.
  void Preparer();
  // The list computed again from the loaded balances, the current control kept.
  void Recalculer();
  // The box clicked: the list computed again in the wait window, then its first row.
  void ChangerInventaire();
  void Ajouter();
  void Modifier();
  void Details();
  void Supprimer();
  void Parametres();
  // "&Edition...": the print previewed with the box's choice, or "Aucune donnée à imprimer !".
  void Editer();

  QTableWidget* Grille;
  QCheckBox* CaseEviterInventaire;
  QLabel *LabelTotalCharges, *LabelTotalRemuneration;
  QLineEdit* EditRatio;
  QPushButton *BtnAjouter, *BtnModifier, *BtnDetails, *BtnSupprimer, *BtnEdition, *BtnParametres, *BtnFermer;
  QMenu* MenuGrille;
  QAction *ActionAjouter, *ActionModifier, *ActionDetails, *ActionSupprimer, *ActionEdition;
  std::vector<TControleCharge> Controles;
  Currency TotalCharges;

protected:
  // Enter or Space on the list runs "&Détails...".
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  TSoldesCharges FSoldes;
  void Afficher();
  // The totals, grid and ratio of Controles, CodeCourant's row current (else the first).
  void AfficherControles(int32_t CodeCourant);
  void CalculerRatio();
  void ActualiserBoutons();
  int Courant() const;
};

// Registers the opener of coControleChargesSociales (the list, modally).
void EnregistrerOuvreurControleChargesSociales();

}  // namespace kel
