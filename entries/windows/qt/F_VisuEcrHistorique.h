// "Visualisation des écritures antérieures": the lines of one entry of a closed exercise (HISTO_ECRITURE,
// HISTO_LIGNE_ECRITURE), read only, positioned on a line; sorted by a column (a second click reverses), searched
// by date, account, piece, label or invoice, and copied to the clipboard as tab-separated lines (Ctrl+C).
// Its place and size are kept with the windows' common settings. Main thread, dossier open.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <string>

#include "data/memtable/MemTable.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDBGrid;

class TFormVisuEcrHistorique : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVisuEcrHistorique(QWidget* Parent = nullptr);
  ~TFormVisuEcrHistorique() override;

  int AfficherFeuille(int32_t HeCode, int32_t HleCode);
  // The lines of that entry read and positioned, sorted by date.
  void Preparer(int32_t HeCode, int32_t HleCode);
  // Columns 4, 6 and 7 are not sortable; a column sorted ascending (its title ending with ">") sorts descending.
  void TrierPar(int Colonne);
  void Rechercher();
  void CopierEcriture();
  std::string TitreColonne(int Colonne) const;
  int32_t LigneCourante();
  // The label column takes the grid's width left by the other shown columns (at least 120).
  void DimensionnerLibelle();

  TDBGrid* DBGrid;
  QRadioButton *RadioDate, *RadioCompte, *RadioPiece, *RadioLibelle, *RadioFacture;
  QLineEdit* EditRecherche;
  QPushButton* BitBtnFermer;
  TMemTable QueryEcrHisto;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Charger(int Colonne, bool Descendant);
  int32_t FHeCode = 0;
  int FColonneTri = 0;
  bool FDescendant = false;
  TDataSource FSource;
};

}  // namespace kel
