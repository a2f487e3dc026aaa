// "Gestion des bordereaux" (TFormGestionBordereau): the deposit slips of the dossier, one row each with its
// selection box and total; select all or none, delete the selected ones, preview or print the current one,
// and "&Ecriture..." opening "Transfert de bordereaux" (TFormTransfertBordereau) on the selected ones. The
// transfer's rules are in entries/forms/TransfertBordereau.h, the print in E_BordereauRemise.h. Main thread,
// dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormTransfertBordereau : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTransfertBordereau(QWidget* Parent = nullptr);
  // Restores the concatenation box and shows the lettering box, ticked, only when a selected slip settles
  // invoices; then the modal run: mrOk once entries were generated.
  int AfficherFeuille();
  void Preparer();
  // "&OK": the transfer; true when entries were generated (the window then closes with OK).
  bool Valider();

  QLabel* LabelMessage;
  QCheckBox *CheckBoxLettrage, *CheckBoxConcatener;
  QPushButton *BitBtnOK, *BitBtnAnnuler;

  // However the window ends (OK, cancel, closed): the concatenation box is kept for the next time.
  void done(int Resultat) override;
};

class TFormGestionBordereau : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionBordereau(QWidget* Parent = nullptr);
  // The modal run; the slips are loaded each time the window shows.
  int AfficherFeuille();
  // The slips and their totals again; the commands enabled when there is a slip.
  void Charger();
  // The slip of the current row (0 without).
  int32_t BordereauCourant() const;
  bool AuMoinsUnSelectionne() const;

  // "&Création...": the creation window, then the keying of the new slip; "&Modifier...": the keying of the
  // current slip ("Aucun bordereau à modifier !" without one). Both reload the list.
  void Creer();
  void Modifier();
  void SelectionnerTous(bool Valeur);
  void Supprimer();
  void Apercu();
  void Imprimer();
  void Ecriture();

  QTableWidget* DBGridBordereau;
  QPushButton *XPBitBtnCreation, *XPBitBtnModifier, *XPBitBtnApercu, *XPBitBtnImprimer, *XPBitBtnEcriture, *XPBitBtnSelectTous, *XPBitBtnDeselectTous,
      *XPBitBtnSupprimer, *XPBitBtnFermer;
  // The menu's "&Edition..." (the preview) and "&Transfert" (the entry), enabled as their buttons.
  QMenuBar* MenuPrincipal;
  QAction *MenuItemEdition, *MenuItemTransfert;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::vector<int32_t> FCodes;
  // The last of the two selection buttons pressed, which does nothing pressed again (-1: none).
  int FDerniereSelection = -1;
  bool FChargement = false;
};

}  // namespace kel
