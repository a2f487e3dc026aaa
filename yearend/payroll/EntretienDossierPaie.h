// The upkeep the payroll data module runs on each opening of a dossier's payroll base: its copies of the
// firm's contribution statements follow the firm's, and the fund rubrics a newer delivered fund version
// brought are added to the establishments that use the fund. Also the label of a variable as a dossier sees
// it. Work on "DB_D_PAIE" (the open year) and the payroll commons; main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "yearend/payroll/InfosVariables.h"

namespace kel {

// The dossier's establishments follow the commons record of the dossier CodeDossier of the open firm: each takes
// its SIREN; one whose code ("#DOS": CodeDossier) is a dossier of the firm with that SIREN takes that
// dossier's display name, address, identity columns and, without bank, its bank (every text cut to the
// establishment's column); a bank the commons do not hold goes back to 0. EGestion "Dossier "%s %s" non
// trouvé !" without the record; nothing when its SIREN is empty. The caller holds the write block.
void SynchroniserEtablissements(const std::string& CodeDossier);
// VER_CAI_NUM of the delivered base's VERSION_CAISSE (0 without row).
int32_t VersionCaisse();
// The dossier's rows of the statement BdxCode (every establishment's) take the firm's columns; the fund
// "#URS_ALSMO" is "URSSAF" from the payroll year 2015 on. Nothing when either side lacks the statement.
void ActualiserBordereauDossier(const std::string& BdxCode);
// For each "#" fund of the firm and each establishment whose fund lines use it: AjouterRubriquesCaisseEtablissement.
void ActualiserRubriquesCaisse();
// The firm's lines of the fund newer than the dossier's PAR_VERSION_CAISSE that the establishment lacks are
// added, each reported ("Ajout de rubrique de caisse : %s, %s, %d").
void AjouterRubriquesCaisseEtablissement(const std::string& TbCode, const std::string& EtaCode);
// The label of the variable: the dossier's for the establishment, then its dossier-wide one (a rubric
// label, type "B", falls back to the firm's label of the fund line the establishment uses); unless found
// there, for type "B", the firm's label, then the rubric's own. CommunSeulement skips the dossier.
std::string LibelleVariablePaie(int32_t CodeVar, char TypeLib, const std::string& EtaCode, bool CommunSeulement);

// The information of a variable for a period of the payroll year Millesime (0: the open one): the firm's
// general level with Generale, else the activity's (ActCode not 0), else the establishment's; EGestion "Le
// code activité ne peut être à vide !" with neither.
TInfosVariable InfosVariablePaie(int32_t CodeVar, int32_t ActCode, int32_t Periode, const std::string& EtaCode,
                                 const std::set<int32_t>* VariablesNivEtab, const std::set<int32_t>* VariablesNivAct,
                                 bool Generale, int32_t Millesime, bool NiveauSuperieur);
// No lists, not general, not the upper level.
TInfosVariable InfosVariablePaieCourte(int32_t CodeVar, int32_t ActCode, int32_t Periode, const std::string& EtaCode,
                                       int32_t Millesime);

}  // namespace kel
