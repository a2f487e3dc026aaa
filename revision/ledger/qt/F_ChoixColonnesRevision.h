// The column chooser of the revision grids ("Choix des colonnes"): the movable columns of a grid from Debut on,
// checked when shown, moved up and down, put back in their default order; "&OK" stores the letters ("O" shown,
// "N" hidden) and the column identities in display order under the per-user key of the ledger frame (ModeGL) or
// of the revision balance, and shows or hides the grid's columns. Positions left out keep their stored letter.
#pragma once

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormChoixColonnesRevision : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormChoixColonnesRevision(QWidget* Parent = nullptr);

  int32_t Debut = 0;
  QTableWidget* DBGrid = nullptr;
  // Grid positions (decimal texts) the list leaves out.
  void SetLstColonnesAIgnorer(const std::vector<std::string>& Liste);
  bool ModeGL = false;

  QListWidget* CheckListBox;
  QPushButton *BitBtnMonter, *BitBtnDescendre, *BitBtnOK, *BitBtnAnnuler;
  QMenu* PopupMenuListe;
  QAction* MenuItemReinitialiser;

  // The key of the stored values: the ledger's (ModeGL) or the trial balance's.
  static std::string CleColonnes(bool ModeGL);
  std::string Cle() const { return CleColonnes(ModeGL); }
  void Monter();
  void Descendre();
  void Reinitialiser();
  void Valider();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  bool Ignoree(int Position) const;
  // The list's item of a grid column, checked or not.
  void AjouterColonne(int Identite, bool Coche);
  void Remplir();
  std::vector<std::string> FIgnorer;  // sorted
};

}  // namespace kel
