// The record chooser: a modal search window over the rows of a data source, where the user finds one row by
// typing the start of a key, sorting on a column or filtering on words; OK leaves the source on the chosen
// row, Cancel brings it back to the row it was on. With column sorting the rows are copied into a memory
// table indexed on each column ("IDX_<position>"); without it the window works on the source itself, whose
// own filter handler is given back when the window closes. The mode and the filter words are remembered
// per window under "Software\VELTA-ROMIS\<CleFenetre>", value "TagBoutonAvance". Main thread only.
#pragma once

#include <functional>
#include <memory>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TKELQuery;

// The headings of a chooser's columns: a field's name and the heading its column shows (a column left out shows
// its field's display label).
using TTitresColonnes = std::vector<std::pair<std::string, std::string>>;

// "à" and "â" to "a", "ç" to "c", "é", "è", "ê", "ë" to "e", "ï", "î" to "i", "ù", "û" to "u", "ô" to "o";
// only these lower-case letters.
std::string SupprimerAccents(const std::string& Texte);
// The word filter: every word of the memo (letters A to Z lowered, accents removed, line breaks as blanks)
// occurs in the value treated the same way; an empty memo accepts, an empty word (two blanks) refuses.
bool AccepterMotsFiltre(const std::string& Memo, const std::string& Valeur);
// The search edit's key filter: in a floating-point field "." and the decimal separator type the separator,
// dropped when the text already holds one; in a number field any other character but the digits, "%" and
// the apostrophe is dropped (Key becomes 0). Other fields take every key.
void FiltrerToucheRecherche(TFieldType Type, const std::string& Texte, char32_t& Key);
// The width column D takes when the grid is resized (Largeurs: every column; W: the grid's client width);
// -1 when nothing changes.
int LargeurColonneDimensionnable(const std::vector<int>& Largeurs, int D, int W);

class TFormChoixEnreg : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixEnreg(QWidget* Parent = nullptr);
  ~TFormChoixEnreg() override;

  TDataSource* Source = nullptr;  // the caller's data source
  std::string CleFenetre, CptSelect, ChampRech, ChampAffZoneDeSaisie, ChampInfo;
  bool PremierEnreg = true;
  bool TriColonne = true;
  int ColonneAvancee = 1;
  int ColonneDimensionnable = -1;
  bool TitreGrille = true;
  // Sizeable window: the column ColonneDimensionnable (the last when negative) takes the free width.
  bool Dimensionnable = false;
  // Fields shown first, in this order; the other visible fields follow in field order.
  std::vector<std::string> OrdreColonnes;
  TTitresColonnes TitresColonnes;
  // Only the columns TitresColonnes heads are shown, in its order (a whole table's other fields left out).
  bool SeulesColonnesTitrees = false;

  void SelectionnerColonne(int Colonne);
  void AppliquerModeSimple(int Drapeau);
  void Rafraichir();
  void EditIdentChange();
  void CliquerOK();
  void CliquerAnnuler();
  // The field the typing search looks in.
  TField* ChampRecherche() const;
  const std::string& CleOrg() const { return FCleOrg; }
  TMemTable* DataSetGrille() const { return DBGrid->DataSet(); }

  QGroupBox* GroupBoxNomChamp;
  TDBEdit* EditIdent;
  QPushButton* XPBitBtnAvance;
  QWidget* PanelFiltre;
  QPlainTextEdit* MemoFiltre;
  TDBGrid* DBGrid;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
  TMemTable kbmMemTable;
  TDataSource DataSourceKbmTable;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void InitialiserGrille();
  void OrdonnerColonnes();
  void TitrerColonnes();
  void Filtrer(TMemTable& DataSet, bool& Accepte);
  void CopierLigneDansEdit();
  TMemTable* FDataSetOrg = nullptr;
  std::string FCleOrg;
  TBookmark FSignet;
  bool FDejaPasse = false;
  bool FCopieEnCours = false;
  int FColonne = 0;
  TMemTable::TFilterRecordEvent FFormFilterOrigine;
  bool FFiltreInstalle = false;
};

class TChoixEnreg {
public:
  TDataSource* DataSource = nullptr;
  std::string Titre = "Sélection";
  std::string NomChamp, ChampRech, ChampAffZoneDeSaisie, ChampInfo, CleFenetre, CptSelect;
  TEditCharCase Majuscule = ecNormal;
  int NbCar = 0;
  bool TitreGrille = true;
  char PremierCar = ' ';
  bool PremierEnreg = true;
  bool TriColonne = true;
  int ColonneAvancee = 1;
  int ColonneDimensionnable = -1;
  bool Dimensionnable = false;
  std::vector<std::string> OrdreColonnes;  // see TFormChoixEnreg
  TTitresColonnes TitresColonnes;
  bool SeulesColonnesTitrees = false;
  // Runs the window: true on OK, the source on the chosen row; false on Cancel, the source back where it was.
  bool Executer();
  // The window Executer makes (a derived chooser), and the properties to set on it, "name=value" a line;
  // names the window does not declare as properties are skipped.
  using TFabriqueFiche = std::function<TFormChoixEnreg*()>;
  void AffecterFormClass(TFabriqueFiche FormClass, const std::vector<std::string>& ValeursProps = {});

private:
  TFabriqueFiche FFormClass;
  std::vector<std::string> FValeursProps;
};

// The chooser over the rows (their first field the code), opened on the row whose code starts with the edit's
// text; the chosen code goes into the edit. False on Cancel or when there is no row.
// The chooser "Sélection" over a record list, not moved to its first row: the chosen row's Champ into Code, false
// on Cancel. Positionnement is true while the chooser moves the list (its scroll handler then loads nothing).
bool ChoisirNumeroDansListe(TDataSource& Liste, const std::string& Champ, const std::string& NomChamp, bool& Positionnement,
                            std::string& Code, const TTitresColonnes& Titres = {});

// The code's column is headed NomChamp unless its field has a label of its own; Titres heads the others.
bool ChoisirCodeDansEdit(TMemTable& Lignes, QLineEdit& Edit, const std::string& Titre, const std::string& NomChamp,
                         TEditCharCase Casse, int NbCar, const TTitresColonnes& Titres = {});

// How the chooser opens: its title, the searched column's heading (empty: the column's name), the case and the
// length its search edit takes, the value it is opened on, whether it starts on the first row (else on the
// row the rows are on), and the columns' headings.
struct TChoixLigne {
  std::string Titre = "Sélection";
  std::string NomChamp{};
  TEditCharCase Majuscule = ecNormal;
  int NbCar = 0;
  std::string Depart{};
  bool PremierEnreg = true;
  TTitresColonnes Titres{};
  bool SeulesTitrees = false;  // only the headed columns shown
};
// The chooser over Source opened as Choix says, its heading NomChamp as given, searched by Champ; Reglages, when
// given, sets its other options last. True on OK (an empty list is the caller's to refuse).
bool ExecuterChoixLigne(TDataSource& Source, const std::string& Champ, const TChoixLigne& Choix,
                        const std::function<void(TChoixEnreg&)>& Reglages = nullptr);
// The chooser over Lignes, searched by Champ (empty: the chooser's own choice of column): true with Lignes on the
// chosen row; false on Cancel or when there is no row.
bool ChoisirLigne(TMemTable& Lignes, const std::string& Champ, const TChoixLigne& Choix = {});
// The same over the rows Requete reads from the base Alias: the query on the chosen row; none on Cancel or when the
// query reads no row.
std::unique_ptr<TKELQuery> ChoisirLigneRequete(const std::string& Alias, const std::string& Requete, const std::string& Champ,
                                               const TChoixLigne& Choix = {});
// The chooser Titre over the rows of Donnees, searched on ChampRech (its edit captioned NomChamp, in the case
// Casse, NbCar characters at most), opened on its first row when PremierEnreg: true on OK, Donnees on the chosen
// row; false on Cancel, Donnees back where it was.
bool ChoisirEnreg(TMemTable& Donnees, const std::string& Titre, const std::string& NomChamp, const std::string& ChampRech,
                  TEditCharCase Casse, int NbCar, bool PremierEnreg = true, const TTitresColonnes& Titres = {});

}  // namespace kel
