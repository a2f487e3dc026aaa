// The detail statement editor "Modification détaillée" on Qt 6 Widgets: the rows of one detail file in a
// grid over "TMP_ED", with the column titles, choice lists, record choosers, totals and command buttons its
// structure line describes. Its rules are TEditeurDetail's (booklet/engine/U_EditeurDetail.h); this window
// shows them and carries the user's keys to them. Created once and shared (FormModifEtatDetail()); main thread.
//
// Also the field actions of a previewed tax form (TModificationFDP) over this window.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <array>
#include <memory>
#include <string>

#include "booklet/engine/U_EditeurDetail.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDBGrid;
class TKELTable;
class TModificationFDP;

class TFormModifEtatDetail;

// The grid's in-place editors: an editable list of the choices for a list-bound column, a line edit with the
// record chooser's ellipsis button for a chooser column, a line edit that writes "." as the decimal comma in
// an amount and ";" as a blank in a text, "+" validating the window.
class TDelegueDetail : public QStyledItemDelegate {
public:
  explicit TDelegueDetail(TFormModifEtatDetail& Fenetre);
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override;

private:
  TFormModifEtatDetail& FFenetre;
};

class TFormModifEtatDetail : public TFicheBDD, public IFenetreEditeurDetail {
  Q_OBJECT
public:
  explicit TFormModifEtatDetail(QWidget* Parent = nullptr);
  ~TFormModifEtatDetail() override;

  TEditeurDetail& Editeur() const { return EditeurDetail(); }
  // The file read into "TMP_ED" (the editor's year, end date and repeat index set before).
  void Charger(const std::string& Fichier) { Editeur().Charger(Fichier); }
  // Unless Forcer, a file whose structure line holds "#" is not opened (its message shown): false. Otherwise
  // shown modally: true when it closed with OK.
  bool AfficherFeuille(bool Forcer) override;
  Currency TotalChamp(const std::string& Champ) const { return Editeur().TotalChamp(Champ); }
  // The amount shown by "LabelMonnaie<Index>" (0 without it).
  Currency Total(int32_t Index) const;

  // The column of the grid's current cell among the structure's columns (-1 for VRE_NUM and VRE_TYPE).
  int ColonneStructure(int ColonneGrille) const;
  // "+": the window validates.
  void DemanderValidation();
  // The record chooser of a chooser column («@<alias>$<table>$<field>»), searched from Depart: true with the
  // chosen value.
  bool ChoisirValeur(int Colonne, const std::string& Depart, std::string& Valeur);
  // The chosen value put into that column of the current row.
  void PlacerValeurChoisie(int Colonne, const std::string& Valeur);

  TDBGrid* DBGridTMP_ED;
  QPushButton* BitBtnDecalerHaut;
  QPushButton* BitBtnDecalerBas;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;
  std::array<QPushButton*, TEditeurDetail::NbBoutons> BitBtn{};
  QGroupBox* PanelTotaux;
  QWidget* ZoneTotaux;
  std::array<QLabel*, TEditeurDetail::NbTotaux> Label{};
  std::array<QLabel*, TEditeurDetail::NbTotaux> LabelMonnaie{};
  std::unique_ptr<TKELTable> TableTMP_ED;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void OuvrirTable();
  void ConstruireGrille();
  void AfficherTotaux();
  void Valider();
  void Ajouter();
  void Supprimer();
  void Decaler(bool VersLeHaut);
  void ExecuterBouton(int Index);
  void Choisir(int Colonne, const std::string& Depart);
  bool Poster();

  TDataSource FSource;
  bool FValidationDemandee = false;
};

// The window of the process, made on first use.
TFormModifEtatDetail& FormModifEtatDetail();

// Runs the action of a field of the form being edited (see booklet/engine/U_ActionsChamps.h) with this window.
void ExecuterActionChamp(TModificationFDP& FDP, const std::string& Action, int32_t Millesime, TDateTime DateFin);

}  // namespace kel
