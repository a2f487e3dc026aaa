// What the print of one kind of periodic item shows, without the report: the items of the kind that lie within
// the exercise or are selected, grouped by regularisation account (the account's own in centralised layout), each
// line with its amount (the line's for a linked item, in the account's direction), prorata and computed amount at
// the revision date, its part beyond the end of the next exercise, and each group's totals (all, selected,
// unselected). Main thread.
#pragma once

#include <string>
#include <vector>

#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

struct TTotalEditionPeriodique {
  Currency Montant, Calcule, NM1;
  bool Vide() const { return Montant == Currency() && Calcule == Currency() && NM1 == Currency(); }
};

struct TLigneEditionPeriodique {
  std::string Compte, Libelle, Piece, Prorata;
  bool Saisie = false;  // entered in the assistant, no line
  bool Coche = false;
  TDateTime Date = 0, Debut = 0, Fin = 0;
  Currency Montant, Calcule, NM1;
  // Beyond the end of the next exercise: that date and the part, else 0.
  TDateTime FinNP1 = 0;
  double PartAuDela = 0;
};

struct TGroupeEditionPeriodique {
  std::string CompteRegul;
  std::vector<TLigneEditionPeriodique> Lignes;
  TTotalEditionPeriodique Total, Selection, NonSelection;
  // The regularisation account's notes (NotesCompteEdition).
  std::string Notes;
  bool AvecSousTotaux() const { return !Selection.Vide() && !NonSelection.Vide(); }
};

// The notes of an account the assistants' prints show under its group: those of the exercise (with those of
// N+1 when the revision date lies after the end of the exercise), without the firm's own in company-access mode,
// in exercise order, each preceded by a line break; empty when none.
std::string NotesCompteEdition(const std::string& Compte);
// The notes hold more than blanks.
bool NotesEditionAImprimer(const std::string& Notes);

// The title of the kind's print ("Charges périodiques constatées par avance"...); empty for tcpAucun.
std::string TitreEditionPeriodique(TTypeChargePeriodique Type);
std::vector<TGroupeEditionPeriodique> LireEditionPeriodique(TTypeChargePeriodique Type);

}  // namespace kel
