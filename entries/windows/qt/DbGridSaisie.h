// The data grid in which entry lines are keyed (TDbGridSaisie), on the program's TDBGrid: six editors of its
// own (account, amount, journal, list, rate, date) float over the current cell instead of the in-place editor,
// chosen by the name of the column's field; columns move skipping read-only ones, wrap to the next or
// previous record and post the line when leaving the validation column; cells are drawn from the
// description lines of DessinColonne (icons, colours, styles, hidden texts), the rows of the entry being
// worked on are lit, a separator drawn between entries; the values of a copied line are recalled on demand.
// The rules are entries/windows/GrilleSaisie.h's. Painting reads rows without moving the dataset; only the
// column moves and the operator's choice of a row move it. The editors belong to the grid's window, not to
// the grid. Main thread only.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/windows/GrilleSaisie.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/SVGIconImageCollection.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

class TKELTable;

class TDbGridSaisie : public TDBGrid {
  Q_OBJECT
public:
  explicit TDbGridSaisie(QWidget* Parent);
  ~TDbGridSaisie() override;

  bool TabSurEntree = false;
  TKELTable* TableCompte = nullptr;
  std::string JnlCode;
  TChampsEditeurs Champs;  // ChampCpt, ChampMt, ChampJnl, ChampLst, ChampTx, ChampDate
  // Columns the operator may not change (beside the read-only fields).
  std::set<std::string> ColonnesLectureSeule;
  std::string ChampValidation;
  // Set by a host whose acceptance of a line names the column at fault: the line refused by Enter in the validation
  // column, the cursor goes to that column (none: the refusal is the caller's).
  std::function<std::string()> ColonneRefusee;
  // While the document basket is worked through: its navigation keys typed in an editor go to the grid.
  bool GestionPaniere = false;
  bool GestionRetourLgnTab = true;
  std::string ChampSeparateur, ValeurSeparateur;
  bool AfficherSeparateur = false;
  TColor TraitSeparateur = clBlack;
  std::string ChampRegSel, ValeurRegSel;
  bool AfficherRegSel = false;
  // While entries are picked with the mouse the grid is read only.
  bool MultiSelectSouris = false;
  std::vector<int32_t> LstEcrCodeSelect;

  // Raised just before an editor shows (the host fills list editors here).
  std::function<void(QLineEdit& Edit, const std::string& Champ)> SurAvantAfficherEdit;
  // Raised when an editor's value is about to be written; may change it, the key, or refuse.
  std::function<void(const std::string& Champ, std::string& Valeur, bool& Valider, int& Key,
                     Qt::KeyboardModifiers& Shift, QObject* Sender)>
      SurValiderEdit;
  std::function<void(bool EnAvant, bool Valider, int ColOrg, int& ColDest)> SurColonneSuivante;
  std::function<void(QObject* Sender)> SurEditChange;

  void SetDessinColonne(const std::vector<std::string>& Lignes);
  // The icons of the descriptions, by their names in the theme's set (icon i of a line is the i-th name).
  // Without it an icon number is the set's own index.
  void SetImageList(const std::vector<std::string>& NomsIcones);
  const TLstDesCol& Descriptions() const { return FDescriptions; }

  TEditCompte* EditCompte() const { return FEditCompte; }
  TEditMonnaie* EditMonnaie() const { return FEditMonnaie; }
  TEditJournal* EditJournal() const { return FEditJournal; }
  TEditListe* EditListe() const { return FEditListe; }
  TEditTaux* EditTaux() const { return FEditTaux; }
  TEditDate* EditDate() const { return FEditDate; }
  // The field of the editor open, empty when none.
  const std::string& ChampEnCours() const { return FChampEnCours; }

  // The next (EnAvant) or previous editable column; may post the line and move the record. The caller
  // selects the result.
  int ColonneSuivante(bool EnAvant, bool Valider);
  // The index of the visible column of the field, -1 when none.
  int ChercherColonneParChamp(const std::string& Champ) const;
  int ChercherDerColActive() const;
  bool SelectionnerChamp(int Index, bool Focaliser);
  bool SelectionnerChamp(const std::string& Champ, bool Focaliser);
  bool FocaliserChamp(const std::string& Champ);
  bool FocaliserPremCol();
  bool EditionEnCours() const;
  bool ModeOperationEnCours() const;
  void OrdonnerColonnes(const std::string& Colonnes);
  // The account editor's settings: no length, the incremental search of the dossier (PAR_RECH_CPT) and with it
  // the search by label and the drop-down list, forbidden accounts not shown.
  void InitParamEditCompte();
  void CopierPourDupliquer();
  void Dupliquer();
  std::string ValDerVal(const std::string& Champ) const;

  // Opens the editor of the current column: Enter loads it from the field, a character starts it.
  void AfficherEdit(int Key, char32_t Caractere = 0);
  // AfficherEdit from the grid's own keys and clicks: a refusal is shown; true when an editor is open.
  bool OuvrirEditeur(int Key, char32_t Caractere = 0);
  // Writes the open editor's value into the field, then closes it (moving on with Tab or Enter).
  void ValiderEdit(int Key, Qt::KeyboardModifiers Shift);
  void MasquerEdit(int Key, bool EnAvant);

  // The column states the moves work on (the visible columns, in order).
  std::vector<TEtatColonne> EtatColonnes() const;
  bool ColonneLectureSeule(int Index) const;
  bool EditionPermise() const;
  TGenreEditeur GenreColonne(int Index) const;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool edit(const QModelIndex& Index, EditTrigger Declencheur, QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

private:
  friend class TDelegueGrilleSaisie;
  QLineEdit* Editeur(TGenreEditeur Genre) const;
  TGenreEditeur GenreEditeurOuvert() const;
  void PlacerEditeur(QLineEdit& Edit);
  void PreparerTable();
  void DeplacerEnregistrement(int Deplacement);
  bool DataSetEnEdition() const;
  // The text of a field of a row, read without moving the dataset.
  std::string ValeurLigne(int Ligne, const std::string& Champ) const;

  QPointer<TEditCompte> FEditCompte;
  QPointer<TEditMonnaie> FEditMonnaie;
  QPointer<TEditJournal> FEditJournal;
  QPointer<TEditListe> FEditListe;
  QPointer<TEditTaux> FEditTaux;
  QPointer<TEditDate> FEditDate;
  std::string FChampEnCours;
  bool FFairePreparerTable = true;
  bool FMasquage = false;
  TLstDesCol FDescriptions;
  std::unique_ptr<TVirtualImageList> FImageList;
  // The descriptions whose tested field the dataset holds, for that dataset and its number of fields.
  const TLstDesCol& DescriptionsApplicables() const;
  mutable TLstDesCol FDescriptionsFiltrees;
  mutable TMemTable* FDescriptionsTable = nullptr;
  mutable int FDescriptionsChamps = 0;
  std::vector<std::string> FLignesDessin;
  TSavePourF7 FSavePourF7;
};

}  // namespace kel
