// The register of the editions other windows can integrate into the annual file or the document preview: the
// year-end assistants' editions (label and assistant from the assistants' edition table, under their first
// review cycle's menu entry) and the fixed revision and accounting editions, each made by its class name
// from the classes the edition libraries registered (EnregistrerClasseIntegrationQR); a class no linked
// library registered is left out and logged. The analytic editions only when the dossier keeps analytic
// accounting. Needs the accounting commons open (the cycles' labels). Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kel {

// The assistants' edition classes, in registration order.
const std::vector<std::string>& ClassesEditionsAssistants();

struct TEditionFixe {
  const char* NomClasse;
  const char* Chemin;  // the menu path, segments separated by a backslash
  bool Analytique;
};
const std::vector<TEditionFixe>& EditionsFixes();

// The menu path of an assistant's edition: its label, after "Cycle <c> - <cycle label>\" when the assistant
// has cycles and its first one is in the commons' CYCLE table; empty when the edition table or the assistant
// table does not know it. Cycles, when given, keeps the labels read.
std::string CheminEditionAssistant(const std::string& NomClasse, std::map<std::string, std::string>* Cycles = nullptr);

// Appends the integrable editions to the program-wide list (ListeIntegrationQR); a class already listed is
// not added twice.
void EnregistrerEditionsIntegrables();

}  // namespace kel
