// The data-aware controls of the forms, on Qt widgets: a table model over a data source's dataset (a memory
// table, or any data-layer dataset built on one), the program's data grid `TDBGrid` (styled painting, the
// Tab rule of amount cells, the copy menu of its corner, the sort arrows of its titles, hidden scroll bars),
// and the least of the other data controls the forms use (edit, memo, text, check box, combo box, radio
// group, navigator). Showing a row never moves the dataset nor runs its events: the model reads rows through
// the table's display reader; only the operator's own choice of a row moves the cursor. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/memtable/Fields.h"
#include "data/memtable/MemTable.h"
#include "ui/Couleurs.h"
#include "ui/KELGrid.h"

class QButtonGroup;
class QRadioButton;

namespace kel {

// Follows a data source: told of its changes as long as both live (the link is dropped with the control).
class TLienSource {
public:
  // Ecriture, when given, writes what the control holds of the operator's typing before the dataset posts.
  explicit TLienSource(std::function<void(bool Etat)> Changement, std::function<void()> Ecriture = {})
      : FChangement(std::move(Changement)), FEcriture(std::move(Ecriture)) {}
  ~TLienSource() { Detacher(); }
  TLienSource(const TLienSource&) = delete;
  TLienSource& operator=(const TLienSource&) = delete;
  // Null once the source is destroyed.
  TDataSource* Source() const { return FVie.expired() ? nullptr : FSource; }
  void SetSource(TDataSource* Valeur);
  TMemTable* DataSet() const { return Source() ? FSource->DataSet() : nullptr; }

private:
  void Detacher();
  TDataSource* FSource = nullptr;
  std::weak_ptr<const bool> FVie;
  int FJeton = 0, FJetonEcriture = 0;
  std::function<void(bool)> FChangement;
  std::function<void()> FEcriture;
};

// A column of a data grid.
struct TColumn {
  std::string FieldName;
  std::string Titre;  // empty: the field's display label
  bool Visible = true;
  int Largeur = 0;    // 0: Qt's default
  bool TitreGras = false;
};

class TModeleDataSet : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TModeleDataSet(QObject* Parent = nullptr);
  void SetDataSource(TDataSource* Valeur);
  TDataSource* DataSource() const { return FLien.Source(); }
  TMemTable* DataSet() const { return FLien.DataSet(); }
  // Without columns, every visible field of the dataset, in field order.
  void SetColonnes(std::vector<TColumn> Valeur);
  const std::vector<TColumn>& Colonnes() const { return FColonnes; }
  // The shown columns (visible ones, or the fields when no column is declared).
  std::vector<TColumn> ColonnesAffichees() const;
  TField* ChampColonne(int Colonne) const;

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // Moves the dataset onto the row, puts it in edit state and writes the text (the field's own rules).
  bool setData(const QModelIndex& Index, const QVariant& Valeur, int Role) override;

  // Emitted after the model followed the dataset (rows, values or state).
  Q_SIGNAL void DataSetChange();

private:
  void Suivre(bool Etat);
  TLienSource FLien;
  std::vector<TColumn> FColonnes;
  int FLignes = 0, FColonnesAffichees = 0;
};

enum TDBGridOption : unsigned { dgTitles = 1, dgIndicator = 2, dgMultiSelect = 4, dgEditing = 8 };

class TDBGrid : public QTableView {
  Q_OBJECT
public:
  explicit TDBGrid(QWidget* Parent = nullptr);
  ~TDBGrid() override;

  TDataSource* DataSource() const { return FModele->DataSource(); }
  void SetDataSource(TDataSource* Valeur);
  TMemTable* DataSet() const { return FModele->DataSet(); }
  std::vector<TColumn>& Columns() { return FColonnes; }
  // Applies Columns() after a change.
  void AppliquerColonnes();
  unsigned Options() const { return FOptions; }
  void SetOptions(unsigned Valeur);
  TModeleDataSet* Modele() const { return FModele; }

  // The field of the current column (null when none).
  TField* SelectedField() const;
  // The selected rows' bookmarks, in the order they were selected.
  std::vector<TBookmark> SelectedRows() const;

  bool CopieEnCours() const { return FCopieEnCours; }
  bool CacherScrollBars() const { return FCacherScrollBars; }
  void SetCacherScrollBars(bool Valeur);
  bool GestionIconeTrieAuto() const { return FGestionIconeTrieAuto; }
  void SetGestionIconeTrieAuto(bool Valeur);
  int Tag = 0;

  // What the copy reads of the grid.
  TGrilleDonnees Description() const;
  // The copy to the clipboard under the wait window "Copie de la grille...", the cursor kept.
  void CopierDansPressePapier();
  // The copy, then the export to the spreadsheet program under "Ouverture du document Excel..."; any failure
  // shows "Echec de l'ouverture de l'application Excel !".
  void CopierVersExcel();

  QMenu* PopupMenuCopier = nullptr;
  QAction* MenuCopierExcel;
  QAction* MenuCopierPressePapier;
  QToolButton* Icone = nullptr;  // the corner icon that opens the copy menu

  // The background of a row's cells that are not selected (the row's index, from 0, and the colour it may
  // change); unassigned: the palette's.
  std::function<void(int Ligne, TColor& Fond)> SurCouleurFondLigne;
  // The colours of one cell (row and column from 0, whether it is selected): its background and its text, which
  // the handler may change; a selected cell's colours then replace the selection's. Unassigned: the palette's.
  std::function<void(int Ligne, int Colonne, bool Selectionnee, TColor& Fond, TColor& Texte)> SurCouleursCellule;

  // The Tab rule of amount cells on the open in-place editor; true when it applied.
  bool AppliquerTabMontant(QLineEdit* Editeur);

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void updateGeometries() override;
  void currentChanged(const QModelIndex& Courant, const QModelIndex& Precedent) override;
  // After the Tab rule the field already holds 0: the emptied editor is not written back over it.
  void commitData(QWidget* Editeur) override;

private:
  void SuivreDataSet();
  TModeleDataSet* FModele;
  std::vector<TColumn> FColonnes;
  unsigned FOptions = dgTitles | dgIndicator | dgEditing;
  bool FCopieEnCours = false;
  bool FCacherScrollBars = false;
  bool FGestionIconeTrieAuto = false;
  bool FSynchro = false;
  bool FTabApplique = false;
  std::vector<int> FOrdreSelection;  // rows in the order they were selected
};

// ---- Field controls --------------------------------------------------------------------------------------

// A control bound to one field of a data source.
class TLienChamp {
public:
  explicit TLienChamp(std::function<void()> Afficher, std::function<void()> Ecriture = {})
      : FLien([Afficher](bool) { Afficher(); }, std::move(Ecriture)), FAfficher(std::move(Afficher)) {}
  TDataSource* DataSource() const { return FLien.Source(); }
  void SetDataSource(TDataSource* Valeur) { FLien.SetSource(Valeur); FAfficher(); }
  const std::string& DataField() const { return FChamp; }
  void SetDataField(const std::string& Valeur) { FChamp = Valeur; FAfficher(); }
  TMemTable* DataSet() const { return FLien.DataSet(); }
  // The field when the dataset is open and has it.
  TField* Field() const;
  // Puts the dataset in edit state (when open, modifiable and not editing yet) and writes the text.
  void Ecrire(const std::string& Texte);
  // Puts the dataset in edit state as the operator starts typing (when open, modifiable, not empty), as writing
  // would: the window sees a record being changed.
  void Editer();

private:
  TLienSource FLien;
  std::function<void()> FAfficher;
  std::string FChamp;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TDBEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TDBEdit(QWidget* Parent = nullptr);
  TLienChamp Lien;
  TEditCharCase CharCase = ecNormal;
  // The form's own handler of the typed characters (a character set to 0 is dropped).
  std::function<void(char32_t& Key)> OnKeyPress;
  // Shows the field (its edit text while focused).
  virtual void Afficher();
  int Tag = 0;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  // The text typed written into the field (a text it refuses told, the stored value shown again).
  virtual void EcrireSaisie();

private:
  // Before the dataset posts: the typing written, unless the program wrote the field since it began.
  void EcrireAvantEnregistrement();
  std::optional<std::string> FAvantSaisie;  // the field's text when the operator began typing
};

class TDBMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TDBMemo(QWidget* Parent = nullptr);
  TLienChamp Lien;
  // Runs when the operator changes the text (before it is written into the field).
  std::function<void(TDBMemo& Sender)> OnChange;
  void Afficher();
  int Tag = 0;

protected:
  void focusOutEvent(QFocusEvent* Event) override;

private:
  void EcrireSaisie();
  void EcrireAvantEnregistrement();
  bool FAffichage = false;
  std::optional<std::string> FAvantSaisie;  // the field's text when the operator began typing
};

class TDBText : public QLabel {
  Q_OBJECT
public:
  explicit TDBText(QWidget* Parent = nullptr);
  TLienChamp Lien;
  void Afficher();
};

class TDBCheckBox : public QCheckBox {
  Q_OBJECT
public:
  explicit TDBCheckBox(QWidget* Parent = nullptr);
  TLienChamp Lien;
  void Afficher();
  int Tag = 0;

private:
  bool FAffichage = false;
  bool FEcriture = false;
};

class TDBComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit TDBComboBox(QWidget* Parent = nullptr);
  TLienChamp Lien;
  void Afficher();
  int Tag = 0;

private:
  bool FAffichage = false;
  bool FChangementItems = false;
};

class TDBRadioGroup : public QGroupBox {
  Q_OBJECT
public:
  explicit TDBRadioGroup(QWidget* Parent = nullptr);
  TLienChamp Lien;
  // The captions, and the stored values (the captions when empty).
  void SetItems(const std::vector<std::string>& Items, const std::vector<std::string>& Values = {});
  int ItemIndex() const;
  void Afficher();
  int Tag = 0;
  // Runs once the operator's choice is written into the field.
  std::function<void()> OnClick;

private:
  QButtonGroup* FGroupe;
  std::vector<std::string> FItems, FValues;
  bool FAffichage = false;
};

class TDBNavigator : public QWidget {
  Q_OBJECT
public:
  enum TBouton { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
  explicit TDBNavigator(QWidget* Parent = nullptr);
  TDataSource* DataSource() const { return FLien.Source(); }
  void SetDataSource(TDataSource* Valeur);
  QToolButton* Bouton(TBouton B) const { return FBoutons[B]; }
  // The buttons' hints ("" leaves Qt's none) and whether they show.
  std::vector<std::string> Hints;
  bool ShowHint = false;
  void AppliquerHints();
  void Cliquer(TBouton B);

private:
  void Etat();
  TLienSource FLien;
  std::vector<QToolButton*> FBoutons;
};

// The in-place editor of a grid cell with a "..." button: the frameless text edit, which takes the focus, tight
// against the button on its right (named NomBouton when given).
class TEditAvecEllipse : public QWidget {
public:
  explicit TEditAvecEllipse(QWidget* Parent, const char* NomBouton = nullptr);
  QLineEdit* Edit;
  QToolButton* Bouton;
};

}  // namespace kel
