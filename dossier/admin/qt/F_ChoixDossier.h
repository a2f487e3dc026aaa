// "Choix du dossier du cabinet comptable" (TFormChoixDossier) on Qt 6 Widgets: one dossier of a firm picked in a
// searchable grid over the list rules of dossier/admin/ChoixDossier.h (code and name columns, a title click
// sorting by that column, the search locating by the sort column or, with "contient", filtering by name).
// Main thread only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>

namespace kel {

class TChoixDossierCabinet;

class TFormChoixDossier : public QDialog {
  Q_OBJECT
public:
  explicit TFormChoixDossier(const std::string& CodeCabinet, QWidget* Parent = nullptr);
  ~TFormChoixDossier() override;

  // Emptied when shown; after "&OK", the code chosen.
  std::string DosCode;
  int ShowModal();
  void Valider();

  QLineEdit* EditRecherche;
  QTableWidget* Grille;
  QCheckBox* CheckTous;
  QCheckBox* CheckContient;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuler;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Remplir();
  void Trier(int Colonne);
  void RechercheModifiee();
  std::unique_ptr<TChoixDossierCabinet> FListe;
  bool FRemplissage = false;
};

}  // namespace kel
