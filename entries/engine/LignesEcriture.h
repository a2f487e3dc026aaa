// The line list an entry generator holds (copies of the entry's lines, in entry order) and the lists under its
// lines: the steps both generators, direct and synchronised, take the same way whatever stores the lines.
// Each operation works on a copy of the line and stores it back into the list; an index outside the list
// raises ERangeError "Index de ligne hors limites (%d)" before anything changes. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entries/engine/EcritureTypes.h"

namespace kel {

class TLignesEcriture {
public:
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
