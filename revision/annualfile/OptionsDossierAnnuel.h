// The saved choice of the annual file (PARAM_EDITION_DA of DB_D_COMPTA: one row per item, its section CYC_CODE
// "#" or a cycle, its name PED_NOM, options PED_OPTIONS, rank PED_ORDRE, ticked PED_INCLUS): the option grammar
// ("CODE=value#" pairs, the fixed table of options by kind of item), the normalisation of the stored options, the
// renumbering of the ranks and the synthesis section's items a load adds. Main thread, dossier open; each group of
// writes is one write block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

enum TTypeEditionDossierAnnuel { tteInconnu, tteFeuilleMaitresse, tteNoteComptes, tteControleCoherence, tteIntercalaire };
enum TTypeComposant { ttcInconnu, ttcCheckBox, ttcRadioButton, ttcEdit };

struct TOptionEditions {
  TTypeEditionDossierAnnuel TypeEdition;
  std::string CodeEdition, Libelle;
  TTypeComposant TypeComposant;
  int32_t VIntDef;
};

// CC_DET, CC_NORM, INTERC, in this order.
const std::vector<TOptionEditions>& OptionsEditions();
// The kind of an item by its name ("Contrôle de cohérence", "#FM", "#NC", "#INTERCALAIRE...").
TTypeEditionDossierAnnuel TypeEditionNom(const std::string& Nom);
// "CC_DET=1#CC_NORM=0#" for the coherence control, "" for any other item (a separator's are set at its creation).
std::string OptionsParDefaut(const std::string& Nom);
// The stored options of an item of that kind rebuilt: "|" read as "#", each defined option keeping its stored
// pair, the missing ones taking their default; other kinds keep their text with "|" as "#".
std::string NormaliserOptions(TTypeEditionDossierAnnuel Type, const std::string& Options);
// The value of an option in an options text; empty when absent.
std::string ValeurOption(const std::string& Options, const std::string& Code);

// Every row's options normalised in PARAM_EDITION_DA.
void NormaliserOptionsDA();
// The ranks of each section (or of one) made 0, 1, 2 ... in their order.
void RenumeroterSelectionDA(const std::string& Cycle = std::string());
// The greatest rank of a section, -1 when it has no row.
int32_t OrdreMaxSection(const std::string& Cycle);
// The item appended, ticked as asked, at the rank after Compteur (which advances), unless the section holds it.
bool AjouterLigneSelectionDA(const std::string& Cycle, const std::string& Nom, bool Inclus, int32_t& Compteur);
// The synthesis section cleaned: the items of recipients that are gone (a "Label (CODE)" item needs both),
// the reciprocal accounts' print without reciprocal accounts, and separators are deleted; the ranks renumbered.
void NettoyerSectionSyntheseDA();
// The options normalised and the synthesis section cleaned, then completed: every note recipient ("Libellé (CODE)" for one labelled "Points en suspens"),
// "Synthèse des notes de cycles", "Edition des comptes réciproques" when there are reciprocal accounts, "Points en
// suspens" and "Contrôle de cohérence".
void ChargerSectionSyntheseDA();
// The completion alone, after the section's last item.
void CompleterSectionSyntheseDA();

}  // namespace kel
