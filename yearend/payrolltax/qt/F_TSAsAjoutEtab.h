// "Etablissements" (TFormTSAsAjoutEtab) on Qt 6 Widgets: the dossier's establishment list of the salary tax, one at
// a time with a navigator: its name, its specific rate among the year's two, "&Ajouter", "&Supprimer" (refused for
// an establishment assigned to a sector), "&Chercher..." and "&Fermer". Main thread.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormTSAsAjoutEtab : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSAsAjoutEtab(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t FAnnee = 0;
  std::string FEts;

  QLineEdit *EditCode, *EditLib;
  QComboBox* ComboBoxTaux;
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QPushButton *BitBtnFermer, *BitBtnSupprimer, *BitBtnAjouter, *BitBtnChercher;

  // The establishment shown (empty when none).
  std::string Courant() const;
  void Aller(const std::string& Code);
  // Asks a new code and adds it; false when the dialog was cancelled.
  bool Ajouter();
  void Supprimer();
  void Chercher();

protected:
  void showEvent(QShowEvent* Event) override;
  // Every way out keeps the name typed.
  void closeEvent(QCloseEvent* Event) override;

private:
  std::vector<std::pair<std::string, std::string>> FListe;
  size_t FIndex = 0;
  bool FChargement = false;
  void Afficher();
  void Naviguer(int Sens);
  void GarderNom();
};

}  // namespace kel
