// The annual file's load: the facts of the dossier its items depend on (accounts, notes and documents per cycle,
// the cash journal), which worksheet classes apply to the dossier, the cleaning of the saved choice (items whose
// recipient, class, document or file is gone), the completion of every section with what the dossier now offers,
// and the window's working copy read from and written back to PARAM_EDITION_DA. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kel {

struct TFaitsDossierAnnuel {
  std::map<std::string, int32_t> ComptesParCycle;  // balance accounts by CYC_CODE
  std::set<std::string> CyclesAvecNote;             // a non-empty NOTE_CYCLE_N
  std::set<std::string> CyclesAvecDocumentDA;       // an included cycle document (a path or a store id)
  bool JournalCaisse = false;                       // a cash journal (nature 3) whose frequent account begins "53"
  int32_t NbComptes(const std::string& Cycle) const;
};
TFaitsDossierAnnuel LireFaitsDossierAnnuel();

// Whether a worksheet class ("*" items) applies to the open dossier; RegleAgricole: the agricultural classes
// apply only to an agricultural dossier (true when items are added, false when a cycle's grid is filled).
bool ClasseApplicable(const std::string& Classe, bool JournalCaisse, bool RegleAgricole);

// Guide answers of the cycle generated at the dossier's revision date.
int32_t NbReponsesGuideCycle(const std::string& Cycle);
// Accounts, else a cycle note, else an included cycle document, else a guide answer.
bool CycleAvecContenu(const TFaitsDossierAnnuel& Faits, const std::string& Cycle);

// The saved choice cleaned: options normalised, the synthesis section's items without recipient, the master
// sheets and account notes of cycles without accounts, worksheets no longer offered for their cycle, store
// documents and outside files that are gone; then every section renumbered 0, 1, 2 ...
void NettoyerSelectionDA(const TFaitsDossierAnnuel& Faits);
// The loading job: the cleaning, then the synthesis section and every cycle with content (or flagged
// CYC_AUTRES) completed with the items missing, each ticked, after the section's last one. Etape receives the
// wait window's texts.
void ChargerSelectionDA(const TFaitsDossierAnnuel& Faits, const std::function<void(const std::string&)>& Etape = {});

// A row of the working copy; PED_CODE 0 or less for a row made by the window and not yet saved.
struct TLigneSelectionDA {
  int32_t PED_CODE = 0;
  std::string CYC_CODE, PED_NOM, PED_OPTIONS;
  int32_t PED_ORDRE = -1;
  bool PED_INCLUS = false;
};
// Every row, by PED_CODE.
std::vector<TLigneSelectionDA> LireSelectionDA();
// Every row written back in PED_CODE order (a row not found by its code appended; of a stored row, the columns that
// differ), in one write block: a separator's name made of "#INTERCALAIRE/" and its title. "*TIQRAsCtrlCaisse" is skipped without cash journal.
void EnregistrerSelectionDA(const std::vector<TLigneSelectionDA>& Lignes, bool JournalCaisse);
// A separator's title: its options' text after the first "=", without "#".
std::string TitreIntercalaire(const std::string& Options);
// The label a grid shows for an item; LibelleClasse gives the registered label of a worksheet class ("" when
// unknown); RJ: the assistants' print setting is "RJ".
std::string LibelleItemDA(const std::string& Nom, const std::function<std::string(const std::string&)>& LibelleClasse, bool RJ);

}  // namespace kel
