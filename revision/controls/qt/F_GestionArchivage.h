// "Archivage effectué sur le dossier": the balance archives of the dossier by exercise, with the latest archive's
// date, and the deletion of the archives the reviewer marks (revision/controls/GestionArchivage.h). Modal;
// main thread, dossier open.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "revision/controls/GestionArchivage.h"

namespace kel {

class TFormGestionArchivage : public QDialog {
  Q_OBJECT
public:
  explicit TFormGestionArchivage(QWidget* Parent = nullptr);

  // The choices and the list made again, the selection cleared, then the window shown modally.
  int AfficherFeuille();
  // The list of the chosen exercise made again, the selection cleared.
  void ChargerListe();
  // The current archive toggled in the selection (each marked row when there are some), then the next row.
  void BasculerSelection();
  // "&Supp. Arch.".
  void Supprimer();

  const std::vector<TMoisArchive>& Selection() const { return FSelection; }

  QComboBox* ComboBoxExercice;
  QTableWidget* DBGridArchivage;
  QLabel* LabelAucunArchivage;
  QLineEdit* EditDernierArchivage;
  QPushButton *BitBtnSupprimer, *BitBtnFermer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Peindre();
  std::vector<TMoisArchive> FMois;
  std::vector<TMoisArchive> FSelection;
};

}  // namespace kel
