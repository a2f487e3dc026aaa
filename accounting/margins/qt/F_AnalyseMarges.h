// The margin analysis windows: "Analyse des marges au <revision date>" shows one analysis item at a time with
// its sales and cost accounts, their amounts of the three years, totals, margin, rate and coefficient, and lets
// the user add and delete items, add, change, delete and switch off accounts, and print the margins by item or
// in detail; "Ajout d'un poste" creates an item, the account window adds or changes an item's account, and
// "Edition..." chooses the items to print and shows or prints the report. Every change is written at once
// through TAnalyseMarges. Main thread, an open dossier.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/margins/AnalyseMarges.h"
#include "data/memtable/MemTable.h"

namespace kel {

class TEditCompte;

class TFormAjoutPoste : public QDialog {
  Q_OBJECT
public:
  explicit TFormAjoutPoste(QWidget* Parent = nullptr);
  // The code of the item just created; empty otherwise.
  std::string PosteAjouter;
  // "Valider": the checks, then the item written and the window closed.
  void Valider();
  QLineEdit *EditCode, *EditLibelle;
  QPushButton *BtnValider, *BtnAnnuler;

protected:
  void showEvent(QShowEvent* Evenement) override;
};

class TFormMargeAjoutCpt : public QDialog {
  Q_OBJECT
public:
  explicit TFormMargeAjoutCpt(QWidget* Parent = nullptr);
  // Set by the caller before showing: the account changed (empty for an addition), its category ("VE" or
  // "CA"), its activation, the item and the row changed (0 for an addition).
  std::string AjoutModifCpt, AjoutModifCateg, Poste;
  bool Activer = true;
  int32_t LigneModifiee = 0;
  // The choice on OK.
  std::string Compte() const;
  std::string Categorie() const;
  bool Actif() const { return CheckActive->isChecked(); }
  // "Ce compte existe déjà !" when the item has that account in that category in another row.
  void Valider();
  // "...": the chooser over the class 6 and 7 accounts, positioned on the typed account (else on the
  // category's class); a choice fills the account.
  void ChoisirCompte();
  // The dossier's class 6 and 7 accounts (CPT_CODE, CPT_LIB) with the items already using each (CPT_EXISTE,
  // "Poste A, Poste B"); rebuilt at each show.
  TMemTable ListeComptes;
  // The chart's account edit with its drop-down list.
  TEditCompte* EditCompte;
  QPushButton* BtnChoixCompte;
  QLabel* LabelLibelle;
  QRadioButton *RadioVentes, *RadioCouts;
  QCheckBox* CheckActive;
  QPushButton *BtnValider, *BtnAnnuler;

protected:
  void showEvent(QShowEvent* Evenement) override;
};

class TFormChoixEdMarge : public QDialog {
  Q_OBJECT
public:
  explicit TFormChoixEdMarge(QWidget* Parent = nullptr);
  // The range proposed when the window opens, and the print: detail (true) or by item.
  std::string CodeDeb, CodeFin;
  bool Detail() const { return FDetail; }
  void SetDetail(bool Valeur);
  // The range checked, the work table built and the window closed; false when nothing is to print.
  bool Preparer();
  // "&Aperçu..." (false) or "&Imprimer" (true).
  bool Lancer(bool Imprimer);
  QLineEdit *EditDeb, *EditFin;
  // "..." beside each bound: the item chooser, the chosen code into the bound.
  QPushButton *BtnChoixDeb, *BtnChoixFin;
  void ChoisirPoste(QLineEdit* Borne);
  QCheckBox* CheckTous;
  QPushButton *BtnImprimer, *BtnApercu, *BtnFermer;

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  bool FDetail = false;
};

class TFormAnalyseMarges : public QDialog {
  Q_OBJECT
public:
  explicit TFormAnalyseMarges(QWidget* Parent = nullptr);
  ~TFormAnalyseMarges() override;

  // Opens the window modally when the dossier's revision settings allow it.
  void AfficherFeuille();
  // What showing the window does; on a dossier without item, the new-item window first (cancelled: the
  // analysis closes).
  void FormShow();
  // Shows the item of that index in code order and loads it.
  void AllerA(int Index);
  const std::string& PosteAffiche() const;
  // The actions of the buttons; Categorie 0 sales, 1 costs; Ligne the grid row.
  void AjouterCompte(int Categorie);
  void ModifierCompte(int Categorie, int Ligne);
  void SupprimerCompte(int Categorie, int Ligne);
  void BasculerActif(int Categorie, int Ligne);
  void AjouterPoste();
  void SupprimerPoste();
  void Editer(bool Detail);
  // "&Chercher": the item chooser; the chosen item is shown.
  void Chercher();

  TFormAjoutPoste FormAjoutPoste;
  TFormMargeAjoutCpt FormMargeAjoutCpt;
  TFormChoixEdMarge FormChoixEdMarge;

  QLineEdit *EditCode, *EditLibelle;
  std::array<QTableWidget*, 2> Grilles{};
  std::array<QPushButton*, 2> BtnAjoutCpt{}, BtnModifCpt{}, BtnSuppCpt{};
  // Each grid's context menu: "Ajouter Compte", "Modifier Compte", "Supprimer Compte", "Activer / Désactiver"
  // (the last three enabled only while the grid has rows).
  std::array<std::array<QAction*, 4>, 2> MenuComptes{};
  // Per category the totals of N, N-1, N-2; then margin, rate and coefficient of the three years.
  std::array<std::array<QLabel*, 3>, 2> Totaux{};
  std::array<QLabel*, 3> Marges{}, Pourcentages{}, Coefficients{};
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier, *BtnAjouter, *BtnSupprimer, *BtnEdPoste, *BtnEdDetail,
      *BtnChercher, *BtnFermer;
  // "St&ock...": the stocks year-end assistant, through the assistants the program installs.
  QPushButton* BtnStock;

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  void ChargerPostes();
  void ChargerPoste();
  void EnregistrerLibelle();
  std::vector<std::pair<std::string, std::string>> FPostes;
  int FIndex = -1;
  std::array<std::vector<TCompteMarge>, 2> FComptes;
};

}  // namespace kel
