// What the entry engine and the importers use of analytic accounting: whether the dossier keeps it, whether
// its sections are hierarchical, which accounts are subject to it, and the conversion of the sections to
// the non-hierarchical form. Each function reads the open dossier's parameters (PARAMETRE lent by the
// accounting data module) again at each call; section and account lookups use the data module's shared
// tables. Statements run on "DB_D_COMPTA". Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// The dossier's number of analytic levels (PAR_NIV_ANA), 0 without analytic accounting.
int32_t NombreNiveauxAna();
// The dossier keeps analytic accounting: PAR_NIV_ANA above 0.
bool GestionAnalytiqueActive();
// The sections are hierarchical: PAR_ANA_NON_HIERARCHIQUE (a Boolean) is not set.
bool AnalytiqueHierarchique();
// Analytic accounting is on and the account's class is subject to it, by the first character of the code
// (case counts): "1" to "5", "8", "C" and "F" follow PAR_ANA12345, "6" PAR_ANA6, "7" PAR_ANA7; any other
// is not. No account row is read.
bool CompteSoumisAnalytique(const std::string& Compte);
// CompteSoumisAnalytique, and the account, found by key in the data module's COMPTE table (its cursor
// moves), has CPT_ANA "O".
bool CompteAnalytique(const std::string& Compte);

// Creates without asking each missing section on the path of the codes (levels whose trimmed code is not
// empty, parents first) in the data module's SECTION_ANA table: keyed by the codes of levels 1 to k when
// hierarchical, by code k alone otherwise. The deepest given level (and level 3) takes Libelle, the others
// "Section créée automatiquement niveau %d"; an existing section without label takes Libelle at the deepest
// level.
void CreerSectionsAnaManquantes(const std::string& Libelle, const std::string& N1, const std::string& N2,
                                const std::string& N3);

// The one-way conversion of the sections to the non-hierarchical form. Without Forcer: nothing when the
// dossier is already non-hierarchical, and the warning "Cette opération est irréversible, êtes-vous sûr de
// vouloir continuer ?" must be answered yes (no operator: no). Then each section keeps only its own level's
// code, duplicates of a code in a level go (the first row read keeps its label), rows without code go,
// PAR_ANA_NON_HIERARCHIQUE is set, and the key lines and split lines are adapted to PAR_NIV_ANA: levels in
// use get the placeholder section "#ANA_MOD" in their empty cells, levels beyond are emptied. True when the
// dossier is non-hierarchical after the call.
bool ConvertirAnalytiqueNonHierarchique(bool Forcer);

}  // namespace kel
