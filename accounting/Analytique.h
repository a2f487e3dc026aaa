// What the entry engine and the importers use of analytic accounting: whether the dossier keeps it, whether
// its sections are hierarchical, which accounts are subject to it, and the conversion of the sections to
// the non-hierarchical form. Each function reads the open dossier's parameters (PARAMETRE lent by the
// accounting data module) again at each call; section and account lookups use the data module's shared
// tables. Statements run on "DB_D_COMPTA". Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELCodes.h"

namespace kel {

// The one-line input box of a question: caption, prompt, and the value proposed then typed; false when the
// user cancels. The windows pass theirs.
using TSaisieTexte = std::function<bool(const std::string& Titre, const std::string& Invite, std::string& Valeur)>;

// The dossier's number of analytic levels (PAR_NIV_ANA), 0 without analytic accounting.
int32_t NombreNiveauxAna();
// The dossier keeps analytic accounting: PAR_NIV_ANA above 0.
bool GestionAnalytiqueActive();
// The sections are hierarchical: PAR_ANA_NON_HIERARCHIQUE (a Boolean) is not set.
bool AnalytiqueHierarchique();
// The same for the dossier of a database alias: an alias neither empty nor "DB_D_COMPTA" reads the first row
// of that base's parameter table (NomTableParametre); the others are the open dossier's.
int32_t NombreNiveauxAna(const std::string& Alias);
bool AnalytiqueHierarchique(const std::string& Alias);
// The name of a level (PAR_ANA_LIB_N1 to N3), of the open dossier or of an alias as above; "Niveau <k>" when
// the dossier left it empty. A level outside 1 to 3 names no column: the data layer's field error.
std::string LibelleNiveauAna(int32_t Niveau, const std::string& Alias = std::string());
// Analytic accounting is on and the account's class is subject to it, by the first character of the code
// (case counts): "1" to "5", "8", "C" and "F" follow PAR_ANA12345, "6" PAR_ANA6, "7" PAR_ANA7; any other
// is not. No account row is read.
bool CompteSoumisAnalytique(const std::string& Compte);
// CompteSoumisAnalytique, and the account, found by key in the data module's COMPTE table (its cursor
// moves), has CPT_ANA "O".
bool CompteAnalytique(const std::string& Compte);

// SEC_LIB of the section, empty when there is none: found on the N1_N2_N3 key of the data module's
// SECTION_ANA (its cursor moves); a non-hierarchical dossier keys it by the deepest code given alone.
std::string LibelleSectionAna(const std::string& N1, const std::string& N2, const std::string& N3);
// The display text of a section. Hierarchical: its label ("Aucun libellé" when missing), between parentheses
// when asked. Non-hierarchical: the codes of levels 1 to the deepest given joined by " / ", a blank, the
// labels of each level's section joined by "/" (each part between parentheses when asked).
std::string LibelleCompletSectionAna(const std::string& N1, const std::string& N2, const std::string& N3,
                                     bool Parentheses);
// The SECTIONS text of the analytic work tables for trimmed codes: hierarchical, the codes given joined by "/",
// " - " and the display text between parentheses; non-hierarchical, the display text alone.
std::string TexteSectionsAna(const std::string& N1, const std::string& N2, const std::string& N3, bool Hierarchique);

// Creates without asking each missing section on the path of the codes (levels whose trimmed code is not
// empty, parents first) in the data module's SECTION_ANA table: keyed by the codes of levels 1 to k when
// hierarchical, by code k alone otherwise. The deepest given level (and level 3) takes Libelle, the others
// "Section créée automatiquement niveau %d"; an existing section without label takes Libelle at the deepest
// level.
void CreerSectionsAnaManquantes(const std::string& Libelle, const std::string& N1, const std::string& N2,
                                const std::string& N3);

// Creating a missing section from a card's save: the operator's right "CPAN" and the box its label is typed in.
struct TCreationSectionsAna {
  bool Droit = false;
  TSaisieTexte Saisir;
};
// Asks the label ("Ajout dans <level 1>", "Section <codes>") and creates the missing sections of the typed codes,
// parents first; false on cancel or when the sections are still missing.
bool CreerSectionsSaisies(const std::string& N1, const std::string& N2, const std::string& N3,
                          const TSaisieTexte& Saisir);
// The sections typed on a card, checked at its save with analytic accounting on (nothing typed passes): a
// hierarchical dossier checks the chain ("La chaine de section %s/%s n'existe pas." ...), a flat one each level
// alone; a missing one is offered for creation only with Creation->Droit (without Creation nothing is created).
// 0 when they pass; else the level whose edit takes the focus (1 for a chain), the refused codes emptied in N
// (the whole chain, or that level's). CadreAssistants, the year-end assistants' analytic frame: a flat dossier's
// check goes on to the next levels after a refusal (each missing one asked), the first refused level returned, and a
// missing chain reads "La chaine de section %s / %s / %s n'existe pas. Voulez-vous la créer ?" on one line.
int32_t ControlerSectionsSaisiesAna(std::array<std::string, 3>& N, const TCreationSectionsAna* Creation,
                                    bool CadreAssistants = false);

// Checks the section of each level in use and offers, through Saisir ("Ajout dans <level name>"), to create
// each missing one with a typed label; a created section is repeated in the connected web copy. False when
// the user cancels one (nothing more is created) or analytic accounting is off; true when every level's
// section exists at the end.
bool DemanderCreationSectionsAna(const std::string& N1, const std::string& N2, const std::string& N3,
                                 const TSaisieTexte& Saisir);

// Copies the split of a local entry line to the dossier's connected web copy: the web line whose le_code_mdb
// is LeCode loses its rows and takes the local ones, in one write block of the web copy. Nothing without a
// web copy or a web line.
void SynchroniserAnalytiqueWeb(int32_t LeCode);

// The account ranges the analytic editions start from: the three default ranges, the general one limited to
// classes 1 to 8 with PAR_ANA12345; without it the letter ranges are emptied and the general one covers
// classes 6 and 7, 6 alone, or 7 alone, by PAR_ANA6 and PAR_ANA7.
void FourchettesAnaParDefaut(TFourchettes& Fourchettes);

// The one-way conversion of the sections to the non-hierarchical form. Without Forcer: nothing when the
// dossier is already non-hierarchical, and the warning "Cette opération est irréversible, êtes-vous sûr de
// vouloir continuer ?" must be answered yes (no operator: no). Then each section keeps only its own level's
// code, duplicates of a code in a level go (the first row read keeps its label), rows without code go,
// PAR_ANA_NON_HIERARCHIQUE is set, and the key lines and split lines are adapted to PAR_NIV_ANA: levels in
// use get the placeholder section "#ANA_MOD" in their empty cells, levels beyond are emptied. All of it in one
// store transaction: a failure leaves the dossier as it was. Forcer runs it again on converted data, which
// it leaves unchanged. True when the dossier is non-hierarchical after the call.
bool ConvertirAnalytiqueNonHierarchique(bool Forcer);

}  // namespace kel
