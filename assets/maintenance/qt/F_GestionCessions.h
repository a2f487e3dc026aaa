// "Gestion des sorties" on Qt 6 Widgets: the disposals list of one asset at a time (its quantities, its
// disposals, a navigator over the assets) and the modal editor of one disposal. The checks and writes are
// assets/maintenance/Cessions.h's; closing the list deletes every incomplete disposal row. Main thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/maintenance/Cessions.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormModifCessions : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormModifCessions(QWidget* Parent = nullptr);

  // Opens the editor modally on a new disposal (CeNum -1) or on the stored one; true when it was written.
  bool Afficher(const std::string& ImNum, int32_t CeNum);
  // Fills the editor without showing it.
  void Preparer(const std::string& ImNum, int32_t CeNum);

  QRadioButton *RadioQuantite, *RadioValeur, *RadioPourcentage;
  QLabel* LabelMontant;
  QLineEdit* EditMontant;
  QLineEdit* EditValeurVente;
  QLineEdit* MaskEditDate;
  QRadioButton *RadioVente, *RadioRebut;
  QRadioButton *RadioFrancs, *RadioEuros;
  QCheckBox* CheckBoxAmortir;
  QLineEdit* EditRestantASortir;
  // Read-only: the asset's number, label, entry value, acquisition date, account, currency and quantities.
  QLineEdit *EditNumero, *EditLibelle, *EditValeurEntree, *EditDateImmo, *EditCompte, *EditMonnaie;
  QLineEdit *EditImmobilisee, *EditDejaSortie, *EditRestante;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  // OK's checks and write; true when the disposal was written (the window then closes).
  bool Valider();
  // OK is enabled for a valid date and a numeric amount other than 0.
  void ActiverOK();

private:
  TSaisieSortie Saisie() const;
  void MettreAJourLibelle();

  TImmoSortie FImmo;
  int32_t FCeNum = -1;
  char FMonnaieCession = 'E';
};

class TFormGestionCessions : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionCessions(QWidget* Parent = nullptr);
  ~TFormGestionCessions() override;

  // The asset to show on opening; on closing, the asset last shown and its account.
  std::string FNumeroImmo, FNumeroNPCI;

  // Shows the list modally; false when there is no asset: the user is asked whether to create one, and Yes
  // opens the asset card to do so (the list is not shown then).
  bool AfficherFeuille();

  // The asset card that Yes opens to create an asset, modal over the parent given. The card's windows stand
  // above these and fill it (InstallerFicheCreationImmo, assets/card/qt); while it is empty, Yes opens nothing.
  using TFicheCreationImmo = std::function<void(QWidget* Parent)>;
  static void DefinirFicheCreationImmo(TFicheCreationImmo Fiche);
  static bool FicheCreationImmoPresente();
  // Fills the list without showing it; false when there is no asset. EGestion for an FNumeroImmo not stored.
  bool Preparer();

  QLabel *LabelImmobilisee, *LabelDejaSortie, *LabelRestante, *LabelMonnaie, *LabelImmo;
  QTableWidget* Grille;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier, *BitBtnChercher;
  QPushButton *BitBtnCreer, *BitBtnModifier, *BitBtnSupprimer, *BitBtnFermer;

  Currency QteImmo() const;
  Currency QteCedee() const;

  void Creer();
  void Modifier();
  void Supprimer();
  // The double click: a change when the grid has rows, else a creation; the rows without quantity show after.
  void DoubleClic();
  // Closing: the incomplete rows deleted, the asset shown recorded.
  void Fermer();
  TFormModifCessions& Editeur();
  void Positionner(size_t Index);
  // The chooser on the asset numbers; the list moved to the asset chosen.
  void Chercher();

private:
  void Afficher();
  int32_t CeNumCourant() const;

  std::vector<std::string> FImmos;
  size_t FIndex = 0;
  bool FToutesLignes = false;
  std::vector<int32_t> FCeNums;
  std::unique_ptr<TFormModifCessions> FEditeur;
};

}  // namespace kel
