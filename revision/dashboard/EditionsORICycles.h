// The data of the batch print of worksheets by cycle: the year-end assistants' worksheet editions attached to
// the revision cycles, in the work table TMP_EDITIONS_CYCLES of the temporary database (one row per edition
// class, its label, assistant and first cycle, ticked and listed for the annual file when PARAM_EDITION_ORI_DA of
// the revision commons names it), the ticks, the documents the preview runs and the dynamic fields of the cycle
// dividers. Main thread, dossier and commons open.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kel {

struct TEditionCycle {
  std::string Nom, Lib, CodeORI, Cycle;
  bool Coche = false, SelectDA = false;
};

// The class names of PARAM_EDITION_ORI_DA.
std::set<std::string> ClassesDossierAnnuel();
// TMP_EDITIONS_CYCLES made again from the assistants' edition table (an edition whose assistant has no cycle, or
// cycles starting with "*", is left out); Progression is told each entry's number from 1.
void CreerEditionsCycles(const std::function<void(int)>& Progression = {});
// The rows by cycle then class name.
std::vector<TEditionCycle> LireEditionsCycles();
// A row's tick; EGestion "Erreur sur l'édition "%s" !" (Texte in place of %s) for a class that has no row.
void CocherEditionCycle(const std::string& Nom, bool Coche, const std::string& Texte);
// Every ticked row not listed for the annual file unticked.
void DecocherHorsDossierAnnuel();

// One document of the preview: its label and what it prints.
struct TDocumentEditionCycle {
  std::string Libelle, Etat;
};
// The ticked rows in order, each as "*" + class + "|" + cycle + "|" + cycle under its label, each cycle first
// under its divider (cycle + " - " + its label) when Intercalaire names a layout; FraisFinanciers tells that a
// financial-charges worksheet ("TIQRAsFraisFi…") is among them.
std::vector<TDocumentEditionCycle> DocumentsEditionsCycles(const std::string& Intercalaire, bool& FraisFinanciers);
// The label of a revision cycle of the commons; empty when unknown.
std::string LibelleCycleEdition(const std::string& Cycle);

// A dynamic field of a divider: "CYC_CODE", "CYC_LIB", "TITRE_INTER" from the current document's label,
// "N°P" + n the first page of document n, "N°E" + n the label of document n (1 ≤ n ≤ count, else empty, an
// unreadable n empty too), "DATE" today; any other code the dossier's value.
std::string ValeurDynaEditionCycle(const std::string& Code, const std::string& LibelleCourant, const std::vector<std::string>& Libelles,
                                   const std::function<int(int)>& PremierePage);

}  // namespace kel
