// The quantity units' windows on Qt 6 Widgets: "Gestion des unités" (TFormUnite) lists, adds, changes and deletes
// the dossier's units, or adds one unit for a caller (AjouterUnite); "Transfert d'unité" (TFormTrfUnite) moves
// every entry line from one unit to another. Their rules are accounting/Unites.h's; the web copy's UNITE is
// rewritten when the unit window closes after a change. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormUnite : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormUnite(QWidget* Parent = nullptr);
  ~TFormUnite() override;

  // Shown without its navigation panel, the add prompt proposing Code: the new unit's code, empty when the
  // prompt is cancelled or refuses the code (the window then closes itself).
  std::string AjouterUnite(const std::string& Code);
  int ShowModal();

  // The current unit checked and written; false (warning, focus on the edit concerned) when a check fails.
  bool ValiderUnite();
  bool DonneesModifiees() const { return FDonneesModifiees; }
  TKELTable& TableUnite() { return *FTable; }

  TDBEdit* DBEditCode;
  TDBEdit* DBEditLibelle;
  TEditMonnaie* EditMinQte;
  TEditMonnaie* EditMaxQte;
  TEditMonnaie* EditMinPrix;
  TEditMonnaie* EditMaxPrix;
  QRadioButton* RadioDec0;
  QRadioButton* RadioDec2;
  QRadioButton* RadioDec4;
  QWidget* PanelNavigation;
  QPushButton* BtnPremier;
  QPushButton* BtnPrecedent;
  QPushButton* BtnSuivant;
  QPushButton* BtnDernier;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnTransfert;
  QPushButton* BitBtnFermer;

  void Chercher();
  bool Ajouter(const std::string& CodePropose = std::string());
  void SupprimerUnite();
  void Transferer();
  void Deplacer(TDBNavigator::TBouton Bouton);

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Construire();
  void AfficherUnite();
  void ChoisirDecimales(int Decimales);
  void Defauts();
  bool ConfirmerFermeture();

  std::array<TEditMonnaie*, 4> Bornes() const { return {EditMinQte, EditMaxQte, EditMinPrix, EditMaxPrix}; }
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  bool FDonneesModifiees = false;
  bool FAffichage = false;
};

class TFormTrfUnite : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTrfUnite(QWidget* Parent = nullptr);
  ~TFormTrfUnite() override;

  // The unit to move, set by the caller.
  std::string FCptTrf;

  QLineEdit* EditSource;
  QLineEdit* EditDestination;
  QPushButton* BtnSource;
  QPushButton* BtnDestination;
  QLabel* LabelSource;
  QLabel* LabelDestination;
  QLabel* LabelIncompatible;
  QLabel* MarqueInformation;
  QLabel* MarqueIncompatible;
  QCheckBox* CheckBoxHistorique;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void MettreAJourEtat();
  void Valider();
  void Choisir(QLineEdit* Edit);

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
};

}  // namespace kel
