// The working rows of one kind of periodic item for one account, without windows: the account's items of the
// kind (and, for the prepaid kinds, its entry lines no item covers yet) with their prorata and computed amount at
// the revision date, the commands that change them (add, change, remove, select, apply a period), the sort
// orders of the list, and the writing back into CHARGE_PERIODIQUE. Nothing is stored before Enregistrer. Main
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "yearend/periodic/SaisieChargePeriodique.h"

namespace kel {

class TAttente;

// One row: the item as the windows carry it, its prorata text and computed amount, and whether it is the last row
// dated on or before the revision date while later ones exist.
struct TLigneCadrePeriodique {
  TypeEnregChargePeriodique Enreg;
  // A stored item as read: saved again only once changed, so that what it holds beyond the amounts' four decimals
  // is not rounded by a save that changed nothing.
  std::optional<TypeEnregChargePeriodique> Lu;
  std::string Prorata;
  Currency MontantCalcule;
  bool SepRev = false;
};

// A revision after the exercise's end: the items of the kind ended within the exercise are deselected, for every
// account (as the working frame does when it loads).
void DeselectionnerElementsTermines(TTypeChargePeriodique Type);

class TCadreChargePeriodique {
public:
  TCadreChargePeriodique(const std::string& Compte, TTypeChargePeriodique Type);

  const std::string& Compte() const { return FCompte; }
  TTypeChargePeriodique TypeCharge() const { return FType; }
  bool Avance() const { return FType == tcpChargeConstateAvance || FType == tcpProduitConstateAvance; }
  // Rows changed since the cadre was made (a reload keeps it).
  bool ModificationFiche = false;
  // Hide the rows that are neither dated items nor linked lines; show only the rows with a prorata.
  bool LigneNonLieeInvisible = false;
  bool UniquementProratisees = false;

  // Loads the account's items of the kind (on a revision after the exercise's end, the items of the kind ended
  // within it are deselected and left out), then for the prepaid kinds the account's free lines; sorted by date
  // for the prepaid kinds, by label for the accrued ones. In the wait window "Chargement des écritures...", one
  // step per item and per line read.
  void Charger();
  // Writes the rows back: dated rows stored (a linked one without typed amount), an item that lost a date
  // deleted; the account's own regularisation account of the kind stored (empty in detailed layout or when it
  // is the default), in the wait window "Enregistrement en cours...". All or nothing: a failure is reported by
  // the wait window and raised as the silent abort, with nothing of it stored and the rows as they were.
  void Enregistrer(const std::string& CompteRegulCompte);

  // All rows in the current order, and those the display filter keeps (indexes into Lignes()).
  const std::vector<TLigneCadrePeriodique>& Lignes() const { return FLignes; }
  std::vector<size_t> LignesVisibles() const;
  // Writes a record as a row: the row of its Tmp_Code, else a new row (numbered after every other); the row takes
  // its place in the current sort.
  // Lue: a stored item as read from its table.
  void EcrireLigne(const TypeEnregChargePeriodique& Enreg, bool Lue = false);
  // The record of a new item ("&Ajouter..."): the regularisation account typed, in detailed layout the default.
  TypeEnregChargePeriodique NouvelEnreg(const std::string& CompteRegulSaisi) const;
  // The question asked before removing a row.
  std::string QuestionSuppression() const;
  // A removed row keeps its line but loses its period, amounts and selection; an unlinked one is hidden from
  // then on, and deleted by the next save.
  void Supprimer(size_t Ligne);
  void BasculerSelection(size_t Ligne);
  // The first row given (in list order) gives its period to the others; a row with other dates is asked first.
  void AppliquerPeriode(std::vector<size_t> LignesChoisies, const std::function<bool(const std::string&)>& Confirmer);
  // The index of the sort after a click on a grid column (2, 3, 4, 7, 8, 9, 10, 11, 14): a new column ascending,
  // the same one switched. "PrimaryKey" before any click.
  const std::string& Tri() const { return FTri; }
  void Trier(int Colonne);
  // "Récup. lib. écr.": the stored items linked to a line, the question asked before their labels are taken
  // again from their lines ("Aucun libellé à récupérer !" when there is none), and the taking: "CCA - " (or
  // "PCA - " for the products) followed by the line's label, within 50 characters. A line gone leaves its item's
  // label.
  size_t NbLibellesARecuperer() const;
  static std::string QuestionRecuperationLibelles(size_t Nombre);
  void RecupererLibelles();
  // The total of the computed amounts of every row, whatever the filter.
  Currency Total() const;
  // The default regularisation account of the kind (dossier, else firm).
  std::string CompteRegulDefaut() const;

private:
  void ChargerSous(TAttente* Attente);
  void EcrireLignes(std::vector<TLigneCadrePeriodique>& Lignes, const std::string& CompteRegulPropre);
  void Ordonner();
  void MarquerSeparateur();
  TLigneCadrePeriodique Calculer(const TypeEnregChargePeriodique& Enreg) const;
  std::string FCompte;
  TTypeChargePeriodique FType;
  std::vector<TLigneCadrePeriodique> FLignes;
  std::set<int32_t> FListeEcrIgnore;
  std::string FTri = "PrimaryKey";
  int32_t FCompteur = 0;
};

}  // namespace kel
