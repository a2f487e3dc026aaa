// The figures of the statement "Liste des associés / actionnaires": each partner of the register by name with its
// address lines, shares, share of the capital and percentage, the end-of-exercise capital and number of shares, the
// partners' totals and the gaps between the two. Also the wording of a company with shares, which the statement and
// the attendance sheet follow. Read from the open dossier (DB_D_COMPTA) and the commons (DB_C_COMMUN).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The dossier is a company with shares: one of the commons' DOSSIER rows of its code has a legal status beginning
// with "1222" other than "12225" and "122251".
bool DossierSocieteParActions();

// The three address lines of a person from its complement, street and town (each trimmed), moved up over the
// empty ones: all three empty when the town is missing with the complement or the street.
std::array<std::string, 3> LignesAdresseEtatAssocie(const std::string& Complement, const std::string& Voie, const std::string& Ville);

struct TLigneEtatAssocie {
  std::string Nom;
  std::array<std::string, 3> Adresse;
  Currency NbPart;
  // None when the capital or the number of shares at the end is zero (the amount), or the number (the percentage).
  std::optional<Currency> Montant, Pourcentage;
};

struct TEtatAssocies {
  std::vector<TLigneEtatAssocie> Lignes;
  Currency NbPartsFin, CapitalFin;
  // The partners' accumulated shares, amounts and percentages (an empty one counts as zero).
  Currency CumPAss, CumMAss, CumCAss;
  Currency EcartParts() const { return NbPartsFin - CumPAss; }
  Currency EcartMontant() const { return CapitalFin - CumMAss; }
  // Both gaps zero: the totals show their first line only.
  bool SansEcart() const { return EcartParts() == Currency() && EcartMontant() == Currency(); }
};

// The statement for the end-of-exercise number of shares and capital given.
TEtatAssocies CalculerEtatAssocies(Currency NbPartsFin, Currency CapitalFin);

}  // namespace kel
