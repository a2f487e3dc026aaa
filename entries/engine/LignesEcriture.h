// The line list an entry generator holds (copies of the entry's lines, in entry order) and the lists under its
// lines, and the filling of a stored line's row: the steps both generators, direct and synchronised, take the
// same way whatever stores the lines (the dossier's table or a local memory table).
// Each operation works on a copy of the line and stores it back into the list; an index outside the list
// raises ERangeError "Index de ligne hors limites (%d)" before anything changes. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entries/engine/EcritureTypes.h"

namespace kel {

class TField;
class TMemTable;

// Where a row's values go field by field: the row the table is editing (each field's own setter), or, given a
// row of values by field position (TKELTable::RangeeNeuve), its place in that row, converted as the setter
// converts it.
class TSortieRangee {
public:
  TSortieRangee() = default;
  explicit TSortieRangee(std::vector<Variant>& Rangee) : FRangee(&Rangee) {}
  void Entier(TField& Champ, int32_t Valeur) const;
  void Texte(TField& Champ, const std::string& Valeur) const;
  void Monnaie(TField& Champ, Currency Valeur) const;
  void Booleen(TField& Champ, bool Valeur) const;
  void Reel(TField& Champ, double Valeur) const;
  void DateHeure(TField& Champ, TDateTime Valeur) const;
  void Vider(TField& Champ) const;
  // TLignesEcriture::EcrireDate's rule: no value for the empty date 0.
  void Date(TField& Champ, TDateTime Valeur) const;
  // The value the row holds, as the field's AsString reads a text column ("" for none).
  std::string LireTexte(TField& Champ) const;

private:
  std::vector<Variant>* FRangee = nullptr;
  Variant& Place(const TField& Champ) const;
};

class TLignesEcriture {
public:
  // A date column of a line or header row: no value for the empty date 0.
  static void EcrireDate(TField& Champ, TDateTime Valeur);
  // The pivot amounts and rate of a line: its own amounts and 1.0 in the dossier's currency, else its amounts
  // converted at its rate and date (DateLigne).
  struct TPivotLigne {
    Currency Debit, Credit;
    double Taux = 1.0;
  };
  static TPivotLigne PivotLigne(const TEcriture& Ecriture, const TLigneEcriture& Ligne, TDateTime DateLigne);
  // Fills the line row Table is editing (appended or stored) as both generators store a line: the record's
  // fields, the pivot amounts and rate, the note only when it changed, the conversion flag off and the
  // entry's code EcrCode. InfosEIC: the e-invoicing column too (the synchronised generator keeps it; the
  // direct one leaves it to its caller's before-store event).
  static void RemplirRangLigne(TMemTable& Table, const TLigneEcriture& Ligne, int32_t EcrCode,
                               const TPivotLigne& Pivot, bool InfosEIC);
  // The same into a new row given by field position (TKELTable::RangeeNeuve).
  static void RemplirRangLigne(TMemTable& Table, const TSortieRangee& Sortie, const TLigneEcriture& Ligne,
                               int32_t EcrCode, const TPivotLigne& Pivot, bool InfosEIC);
  // The line at Index.
  static TLigneEcriture& Ligne(std::vector<TLigneEcriture>& Lignes, int32_t Index);
  static const TLigneEcriture& Ligne(const std::vector<TLigneEcriture>& Lignes, int32_t Index);
  // Replaces the line at Index (the generators' ModifierEnregLigneCache).
  static void Remplacer(std::vector<TLigneEcriture>& Lignes, int32_t Index, const TLigneEcriture& Ligne);
  // Empties and drops the due-date list of a line (each list deletes what it stored).
  static void SupprimerEcheances(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn);
  // Approves due date NumEcheance of a line (ERangeError "Index de liste hors limites (%d)" when the line has
  // no due date); the due date gets an approval list when it has none. SurCodeEcheance: the approval names
  // the due date's ECH_CODE (the direct generator stores it at once), else no code (the mapper writes it).
  static void ApprouverEcheance(IListeEcheances& Echeances, int32_t NumEcheance, TDateTime DateBAP,
                                const std::string& Validateur, bool BapAutomatique, bool SurCodeEcheance);
  static void AjouterBAPEcheance(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn, int32_t NumEcheance,
                                 TDateTime DateBAP, const std::string& Validateur, bool BapAutomatique,
                                 bool SurCodeEcheance);
  // Approves a line: an approval list when it has none, an approval naming its LE_CODE.
  static void AjouterBAPLigne(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn, TDateTime DateBAP,
                              const std::string& Validateur, bool BapAutomatique);
  // Adds an analytic split to the line's list, the amounts rounded, the pivot amounts converted from the
  // entry's currency at the line's rate and date when it is not the dossier's.
  static void AjouterAnalytique(TLigneEcriture& Ligne, const TEcriture& Ecriture, TDateTime DateLigne,
                                const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                                Currency AnaDebOrg, Currency AnaCreOrg, bool ModeRapide, Currency AnaQte,
                                Currency AnaQte2);
};

}  // namespace kel
