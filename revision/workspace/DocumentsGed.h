// The documents of the dossier's document store filed under the classification-plan nodes the firm attaches to the
// revision cycles (PLAN_CLASSEMENT_CYCLE of DB_C_COMPTA), as the revision window's page "KEL GED" lists them,
// without the window: the nodes of the dossier's plan, the nodes of a cycle, the documents read from the store (one
// row per cycle of their node) with the rank of their exercise, the filters by cycle, exercise and node, the sorts
// of the grid's columns; the link of a store document to a cycle (DOCUMENT_CYCLE) and its annual-file inclusion; the
// entry a document is attached to. Every store call is synchronous; a store that cannot be reached gives no node and
// leaves the documents as they were. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// A plan node attached to cycles: its id, its path (levels separated by tabs) and its cycle letters, each once.
struct TPlanCycleGed {
  int32_t Id = -1;
  std::string Chemin, Cycles;
};

struct TDocumentGed {
  int32_t GedCode = 0;  // the row's key, in load order
  int32_t DaaId = -1, ArbogedId = -1;
  std::string ArbogedCh, DocNom, ColCode, ExoCode, Cycle;
  TDateTime DateCreation = 0;
  bool RuptureCH = false;  // the first row written for its node after another node
  int32_t Exercice = 0;    // the rank below
};

// 0 without exercise code; 1 an exercise starting after the end of N; 2 + i one within N-i (i from 0 to 9, the
// first that holds it); -1 otherwise.
int32_t RangExerciceDocument(const std::string& ExoCode, TDateTime Debut, TDateTime Fin);
// The named colour of a rank: "VERT_VR", "JAUNE_VR", "" (the window's), "Grise_VR", "ROUGE_VR".
std::string CouleurRangExercice(int32_t Rang);

// The distinct nodes of the dossier's plan in the store; none when the store cannot be reached.
std::vector<int32_t> PlansGedAutorises();
// The attached nodes that are allowed, in path order, each with its cycles.
std::vector<TPlanCycleGed> ChargerPlansCycles(const std::vector<int32_t>& Autorises);
// The allowed nodes of one cycle ("*": of every cycle), in path order.
std::vector<TPlanCycleGed> ListerPlansCycle(const std::string& Cycle, const std::vector<int32_t>& Autorises);

// The documents of the allowed attached nodes; false, Documents untouched, when the store or the dossier cannot be
// reached. Progression receives the position and the count.
bool ChargerDocumentsGed(std::vector<TDocumentGed>& Documents, const std::function<void(int32_t, int32_t)>& Progression);

// Exercise filter: 0 "N et N+1" (ranks 2, 1, 0), 1 "N" (2, 0), 2 "Tous". Cycle "*": every cycle; ArbogedId -2:
// every node.
bool DocumentGedRetenu(const TDocumentGed& D, const std::string& Cycle, int32_t FiltreExercice, int32_t ArbogedId);

// The sorts of the grid's columns, by the column's first key then the following ones, ascending or descending.
enum TTriGed : uint8_t { tgCycle, tgAuteur, tgExercice, tgDate, tgNom, tgPlan };
void TrierDocumentsGed(std::vector<const TDocumentGed*>& Lignes, TTriGed Tri, bool Descendant);

// The key of the DOCUMENT_CYCLE row linking that store document to the cycle, 0 without; InclusDA its flag.
int32_t LienDocumentGedCycle(int32_t DaaId, const std::string& Cycle, bool* InclusDA = nullptr);
// "Inclure au D.A.": the link's inclusion turned over, or a new link included in the annual file. The link's key.
int32_t BasculerDocumentGedDA(const TDocumentGed& D, const std::string& Cycle);
// "Ajouter le lien au cycle de révision": a link removed (its key returned, Ajoute false), else added not included.
int32_t BasculerLienDocumentGed(const TDocumentGed& D, const std::string& Cycle, bool& Ajoute);

// The first entry whose header or one of whose lines carries the store link "GED;<id>"; 0 without.
int32_t EcritureDocumentGED(int32_t DaaId);

}  // namespace kel
