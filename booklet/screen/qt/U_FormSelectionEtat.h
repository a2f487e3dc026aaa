// "Sélection état": the states of the delivered or the firm's booklet base ("Origine") offered to the selection
// detail's "Etat biblio...", filtered ("Imposition", "Régime fiscal", "Intégration fiscale", "Nb années", the
// dossier types, the "Filtre" text, and on the grid page the states of the model only), on two pages: "Etats",
// a grid whose first column ticks a state (a click or the space bar on it), and "Enchaînements", the chains
// and their states with tick boxes (a chain ticks its states; a double click toggles). The states the model
// held when the window opened stay ticked. The current state's comment shows below. "&OK" keeps the entries
// (U_SelectionEtat.h), the tree's ticked states after the grid's. "Recherche" makes current the grid's first
// cell that holds the text, or the tree's first state whose label does (case aside).
//
// Single choice (AfficherChoixUnique): a plain list of the chosen base's states (code, label) on its own page,
// without the filter panel, sorted on the column whose title is clicked ("Code>" or "Libellé>"); "Recherche"
// goes to the first state whose sorted column begins with the text; a double click is "&OK", which keeps the
// current state's code in FEtaCode. Its right button offers "Editeur..." (the right "TPED"): the state's
// layout in the layout editor. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "booklet/screen/U_SelectionEtat.h"
#include "foundation/KELListes.h"
#include "ui/qt/TFicheBDD.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kel {

class TMemTable;

class TFormSelectionEtat : public TFicheBDD {
  Q_OBJECT
public:
  TFormSelectionEtat(TMemTable& Standard, TMemTable& Perso, QWidget* Parent = nullptr);

  // The model's entries ("<code>;<label>;..."); after "&OK" with the states ticked added. True for "&OK".
  TStringList FSLEtats;
  bool Afficher();
  // The single choice: true for "&OK", the state's code in FEtaCode (empty without a state).
  bool AfficherChoixUnique();
  std::string FEtaCode;
  // The year of forms the layout editor opens a layout for (0: none); "Editeur..." offered ("TPED").
  int32_t Millesime = 0;
  bool DroitEditeur = false;
  QTableWidget* ListeEtats = nullptr;
  QAction* ActionEditeur = nullptr;
  // The plain list sorted on the code (0) or the label (1).
  void TrierListe(int Colonne);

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
  QLineEdit* EditRecherche = nullptr;
  void Rechercher(const std::string& Texte);
  QCheckBox* CheckBoxPresents = nullptr;
  QTabWidget* PagesEtat = nullptr;
  QTableWidget* Grille = nullptr;
  QTreeWidget* TreeViewEnch = nullptr;
  // The chains tree built again for the filters (when they changed since it was last built).
  void ChargerArbreEnchainements();
  QPlainTextEdit* MemoCommentaire = nullptr;
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnAnnuler = nullptr;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Basculer(int Ligne);
  void NoeudCoche(QTreeWidgetItem* Noeud);
  void Valider();
  TFiltreSelectionEtat Filtre() const;
  std::string FFiltreEnchainement = "Sans filtre";
  bool FRemplissageArbre = false;
  void ChoisirTypesDossier();
  void RemplirListe();
  void EditerEtat();
  bool FChoixUnique = false;
  int FTri = 0;
  std::vector<TEtatSelectionnable> FListe;
  std::vector<QWidget*> FPanneauFiltre;
  TMemTable& FStandard;
  TMemTable& FPerso;
  TStringList FInitiaux;
  std::vector<TEtatSelectionnable> FEtats;
  bool FInitialisation = false;
};

}  // namespace kel
