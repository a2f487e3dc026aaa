// The two modal pickers: the list pick window (one entry of a code list or a code/label list, with a word
// filter) and the multi-record selection (the records of a dataset in a check-box grid, the keys of the
// ticked ones returned; keys ticked in advance, records excluded). The word filter keeps the rows whose last
// column holds every word, letter case ignored. Main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/GrilleTexte.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TDataSource;

// Every word of the search text (blanks separate them) occurs in the text, letter case ignored.
bool ContientTousLesMots(const std::string& Texte, const std::string& Recherche);
// "A;;B" gives A and B; the list gives back "A;B;".
std::vector<std::string> DecouperCoche(const std::string& Coche);
std::string JoindreCoche(const std::vector<std::string>& Liste);

class TFormChoixListe : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormChoixListe(QWidget* Parent = nullptr);
  // Shows the list ("code=label" entries make a code/label list) and answers true on OK with Val the code
  // chosen. An empty list: "La liste est vide !" and false.
  // Entetes names the columns (empty: "Code", then "Libellé").
  static bool AfficherFeuille(const std::vector<std::string>& Liste, std::string& Val, const std::string& Titre,
                              bool MasquerValeur, const QStringList& Entetes = {});
  // Fills the grid and runs the window; the modal result (0 for an empty list).
  int AfficherFeuille(const std::vector<std::string>& Liste, bool MasquerValeur);
  // Column 1 of the selected row.
  std::string Valeur() const;
  void EditRechercheChange();

  QGroupBox* GroupBoxRecherche;
  QLineEdit* EditRecherche;
  QTableWidget* Grille;
  QPushButton* BoutonOk;
  QPushButton* BoutonAnnuler;
  // The column headers; empty: "Code", then "Libellé".
  QStringList Entetes;

private:
  void Remplir(const std::vector<std::string>& Liste, bool MasquerValeur);
};

class TFormSelectionMultiEnreg : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormSelectionMultiEnreg(QWidget* Parent = nullptr);
  TDataSource* DataSource = nullptr;
  std::string TitreRecherche, TitreFenetre, ValeurFiltre;
  bool RechAvance = false, BoutonSelection = true, CacherColID = false;
  int ColonneFocus = 1;
  std::vector<std::string> ListeCoche;

  // The records in the grid (what showing the window does).
  void Preparer();
  void EditRechercheChange();
  void MemoFiltreChange();
  void XPBitBtnAvanceClick();
  void Cocher(bool Valeur);
  void XPBitBtnOkClick();

  QLineEdit* EditRecherche;
  QGroupBox* GroupBoxRecherche;
  QPushButton* XPBitBtnAvance;
  QWidget* PanelFiltre;
  QPlainTextEdit* MemoFiltre;
  TKELStringGrid* KELStringGrid;
  QLabel* LabelAucunResultat;
  QWidget* PanelFonc;
  QPushButton* XPBitBtnSelect;
  QPushButton* XPBitBtnDeselect;
  QPushButton* XPBitBtnOk;
  QPushButton* XPBitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
};

class TSelectionMultiEnreg {
public:
  TSelectionMultiEnreg();
  ~TSelectionMultiEnreg();
  TDataSource* DataSource = nullptr;
  std::string TitreRecherche, TitreFenetre, ValeurFiltre;
  bool RechAvance = false, BoutonSelection = true, CacherColID = false;
  int ColonneFocus = 1;
  std::vector<std::string> ListeCoche;
  std::string Coche() const { return JoindreCoche(ListeCoche); }
  void SetCoche(const std::string& Valeur) { ListeCoche = DecouperCoche(Valeur); }
  // Without a data source: "Aucun DataSource sélectionné ! " and false. True on OK, the ticked keys taken.
  bool Executer();
  TFormSelectionMultiEnreg* Form() const { return FForm; }

private:
  TFormSelectionMultiEnreg* FForm;
};

}  // namespace kel
