// "Sélection état": the states of the delivered or the firm's booklet base ("Origine") offered to the selection
// detail's "Etat biblio...", filtered ("Imposition", "Régime fiscal", "Intégration fiscale", "Nb années", the
// dossier types, the "Filtre" text, and the states of the model only), in a grid whose first column ticks a
// state (a click or the space bar on it); the states the model held when the window opened stay ticked. The
// current state's comment shows below. "&OK" keeps the entries (U_SelectionEtat.h). Not here: the chains tree,
// the search, the layout editor and the single choice. Main thread.
#pragma once

#include <string>
#include <vector>

#include "booklet/screen/U_SelectionEtat.h"
#include "foundation/KELListes.h"
#include "ui/qt/TFicheBDD.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kel {

class TMemTable;

class TFormSelectionEtat : public TFicheBDD {
  Q_OBJECT
public:
  TFormSelectionEtat(TMemTable& Standard, TMemTable& Perso, QWidget* Parent = nullptr);

  // The model's entries ("<code>;<label>;..."); after "&OK" with the states ticked added. True for "&OK".
  TStringList FSLEtats;
  bool Afficher();

  // The grid refilled on the filters.
  void ChangerFiltreEtat();

  QButtonGroup* RadioGroupOrigine = nullptr;
  QButtonGroup* RadioGroupImposition = nullptr;
  QButtonGroup* RadioGroupRegime = nullptr;
  QButtonGroup* RadioGroupIntegration = nullptr;
  QComboBox* ComboBoxNbAnnees = nullptr;
  QLineEdit* EditTypesDossier = nullptr;  // "Type de dossier (* = tous)", read only
  QPushButton* BtnTypesDossier = nullptr;
  QLineEdit* EditFiltre = nullptr;
  QCheckBox* CheckBoxPresents = nullptr;
  QTableWidget* Grille = nullptr;
  QPlainTextEdit* MemoCommentaire = nullptr;
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnAnnuler = nullptr;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Basculer(int Ligne);
  void ChoisirTypesDossier();
  TMemTable& FStandard;
  TMemTable& FPerso;
  TStringList FInitiaux;
  std::vector<TEtatSelectionnable> FEtats;
  bool FInitialisation = false;
};

}  // namespace kel
