// The account multi-selection on Qt 6 Widgets: TSelectionCompte, which print and processing windows keep beside
// their form, runs "Sélectionner des comptes" (TFormSelectionCompte) on the accounts of a category and gives the
// ticked accounts back as an SQL "IN" list and a ";"-separated text (entries/forms/SelectionCompte.h holds the
// rules). In the window the user searches a code or label, filters by the ticks or by words, sorts by code or
// label with the column titles, ticks with a double click or all at once; Space goes to the next row, Escape in
// the words memo cancels. At most 3000 accounts may be confirmed. Main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "entries/forms/SelectionCompte.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormSelectionCompte : public TKELForm {
  Q_OBJECT
public:
  explicit TFormSelectionCompte(QWidget* Parent = nullptr);

  // The accounts ticked at entry (from CptCoche at the show), then those ticked at OK, in grid order.
  std::vector<std::string> ListeCpt;
  TTypeSelectionCpt TypeCompte = tscClients;
  TTypeSelectionRetour TypeRetour = tsrSqlIn;
  std::string Filtre;
  std::string CptCoche;

  // The accounts of the range read; false after the warning "Il n'y a aucun compte à sélectionner !".
  bool AfficherCompte();
  int ShowModal();

  // The row's tick, and the number of data rows.
  bool Coche(int Ligne) const;
  void SetCoche(int Ligne, bool Valeur);
  int NbLignes() const { return Grille->rowCount(); }
  // The sort column: 1 the code, 2 the label (kept for the later runs of the window).
  int ColonneTri() const { return FColonneTri; }
  void Trier(int Colonne);
  void Filtrer();

  QGroupBox* GroupeRecherche;
  QLineEdit* EditRecherche;
  QPushButton* XPBitBtnAvance;
  QWidget* PanelFiltre;
  QPlainTextEdit* MemoFiltre;
  QTableWidget* Grille;
  QLabel* LabelAucunResultat;
  QRadioButton* RadioTous;
  QRadioButton* RadioSelectionne;
  QRadioButton* RadioNonSelectionne;
  QPushButton* BtnSelectTout;
  QPushButton* BtnDeselectTout;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Rechercher();
  void BasculerAvance(bool Ouvrir);
  void Valider();
  std::vector<std::pair<std::string, std::string>> FComptes;
  int FColonneTri = 1;
  bool FRemplissage = false;
};

class TSelectionCompte {
public:
  TSelectionCompte();
  ~TSelectionCompte();
  TSelectionCompte(const TSelectionCompte&) = delete;
  TSelectionCompte& operator=(const TSelectionCompte&) = delete;

  TTypeSelectionCpt TypeCompte = tscClients;
  std::string Titre = "Sélection des comptes";
  TTypeSelectionRetour TypeRetour = tsrSqlIn;
  // Program text only (a condition on COMPTE), never what the user typed.
  std::string Filtre;
  std::string ListeCompte = ListeCompteVide;
  std::string ListeMemo;

  // Cpt: the accounts to show ticked (normally the previous ListeMemo). True on OK, the results then set; false
  // when no account is in the range or on Cancel, the results kept.
  bool Executer(const std::string& Cpt);
  void RetourCompte();
  TFormSelectionCompte& Forme() { return *FForme; }

private:
  std::unique_ptr<TFormSelectionCompte> FForme;
};

}  // namespace kel
