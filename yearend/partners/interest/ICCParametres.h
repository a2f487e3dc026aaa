// The settings of the current-account interest (ICC_PARAM, one row in the firm's revision commons and one in the
// dossier's revision base, the dossier's values falling back on the firm's), the monthly maximum deductible rates
// (ICC_TAUXDEDMAX, common to the firm) completed from the reference rates of the booklet's common base
// (ICC_TAUXDED_REF), and the list of accounts the interest manages (ICC_GESINT) kept in step with the chart.
// Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The settings as the computations read them (accounts padded to the dossier's length; the three-choice
// settings with 2 replaced by the firm's value).
struct TParametresICC {
  std::string CptCrediteurs, CptCourus, CptDebiteurs, CptARecevoir, RacineCapital, RacineCapNonAppele;
  std::vector<std::string> RacinesComptes;  // the managed roots, one per line, up to the first empty one
  int32_t NbJours = 360;
  int32_t LimiteEcriture = 0;
  int32_t AffectationDusAux = 0, AffectationDusPar = 0;
};

// The default of a setting when the firm has none ("6615", "45586", ...; the roots text "455").
std::string DefautParametreICC(const std::string& Champ);

// Fills the settings row of the dossier (Cabinet false) or of the firm with the firm's values or the defaults:
// nothing when a row exists and Retablir is false; otherwise the row is appended or (Retablir) rewritten. The
// days are 360; the three-choice settings 2 in the dossier ("the firm's"), 0 in the firm's row.
void InitialiserParametresICC(bool Cabinet, bool Retablir);

// The settings read through the dossier-value services.
TParametresICC LireParametresICC();

// The managed roots of a settings text: line breaks as separators, each root trimmed, up to the first empty one.
std::vector<std::string> RacinesComptesICC(const std::string& Texte);

// Appends to ICC_TAUXDEDMAX each reference month that has no row dated on the reference date nor on the first
// day of its month; rows present are never changed. The number of rows added (none without the booklet's base).
int32_t CompleterTauxMaxiDeductible();

// The label shown for a month of the rate table: the French month name, a blank and the year.
std::string LibelleMoisTauxICC(TDateTime Date);

// The date of the row "&Ajouter" or an insertion gives after a row dated Derniere (0: none, meaning December
// 2000): the last day of the following month.
TDateTime DateTauxSuivant(TDateTime Derniere);

// A managed account found under the roots of the settings.
struct TCompteICC {
  std::string Code, Libelle;
};

// The accounts of the chart under each managed root (root to root + "zzzzz", in code order), in the order of
// the roots; those missing from ICC_GESINT are added there (not a managing partner, rate 0) and the rows of
// ICC_GESINT whose account is no longer among them are deleted, in one write block.
std::vector<TCompteICC> SynchroniserComptesICC();

}  // namespace kel
