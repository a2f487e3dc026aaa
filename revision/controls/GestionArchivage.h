// The dossier's balance archives by exercise and their deletion, without a window: the months archived in
// "N/N+1" (from the first month of the exercise on, N+1 included) or in an earlier exercise N-a (its months
// before its closing month), each list leaving out the month in which the exercise before ended; and the
// deletion of the selected months from ARCHIVAGE and ARCHIVAGE_ANALYTIQUE in one store transaction (all of them
// or none), followed by one balance rebuild. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TMoisArchive {
  int32_t Mois = 0;
  int32_t Annee = 0;
  // The selection key: the month then the four-digit year ("62024").
  std::string Cle() const { return std::to_string(Mois) + std::to_string(Annee); }
  bool operator==(const TMoisArchive&) const = default;
};

// The exercise choice: "N/N+1", then "N-1", "N-2" ... up to PAR_ARCH_HISTO, stopping at the first earlier
// exercise the dossier does not know.
std::vector<std::string> ExercicesArchivage();

// The archived months of exercise item Exercice (0: "N/N+1"), in date order.
std::vector<TMoisArchive> ArchivesExercice(int32_t Exercice);

// The months of the selection deleted in one store transaction, the balance rebuilt once after it. On an error
// nothing is deleted and EGestion "Erreur survenue pendant la suppression de l'archivage du mois de <m>/<yyyy>"
// names the month being deleted. Returns false for an empty selection (nothing done).
bool SupprimerArchives(const std::vector<TMoisArchive>& Selection);

}  // namespace kel
