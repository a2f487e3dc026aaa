// The best-paid persons statement (form 2067) without windows: the scope (5 or 10 persons) from the number of
// rows, the vintage of the statement layout, the choice of the best N persons, the manual codes and the closing
// of a person's row, and the extra-accounting values of the statement ("SC2067<n>1" ... , the text codes of
// person 10 with the letter "A") written through the assistants' generator, with their deletion and unattended
// generation. Main thread, dossier open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

// Fewer than 7 rows: 5; otherwise 10.
int32_t PorteePlusPayes();
// "Gestion des %d personnes les mieux rémunérées".
std::string TitrePlusPayes(int32_t N);
// The year of the exercise end, plus one when it ends on 31 December.
int32_t MillesimePlusPayes();
// Drops the persons without amount and those excluded, then keeps the N best totals (ties at the N-th place
// in the order the statement returns them).
void ConserverMieuxRemuneres(int32_t N);
// The persons included.
int32_t NbEnregSelectPlusPayes();
// The person window's close: the row included and its total the sum of the seven amounts.
void CloturerPersonnePlusPayes(int32_t EppCode);
// A person added by hand: the next "#" code and his name; his EPP_CODE.
int32_t AjouterPersonnePlusPayes(const std::string& Nom);

// The eleven codes of person number n (the text codes with "A" from 10 on).
std::vector<std::string> CodesExtraComptablesPlusPayes(int32_t n);
// Deletes from EXTRA_COMPTABLE the codes of person numbers 0 to 10, in one write block.
void SupprExtraCptablesPlusPayes();
// Prepares the values of the included persons by descending total, numbered from 1; at most 10 persons are
// written (those beyond would share person 10's text codes and escape the deletion).
void PreparerExtraCptablesPlusPayes(TGenererEcritureAssistant& Gen);
// The mass generation: "Il n'y a aucun salarié." without row; otherwise the deletion, then the values generated.
std::unique_ptr<TORIGenRetour> GenererPlusPayesAuto(bool SaisieAnaAuto);

// ---- The statement "Relevé de frais généraux" --------------------------------------------------------------
// The fields the user types in the statement's filling window; every other field only shows.
const std::vector<std::string>& ChampsSaisisCerfa2067();
// The groupings of our own layout "2067-1": the eleven codes of persons 1 to 10, then the typed fields.
std::vector<std::string> RegroupementsCerfa2067();
// The periods of the statement: the exercise start to the revision date, the others empty.
TPeriodes PeriodesPlusPayes();
// The folder of vintage Millesime exists under the statements folder RepertoireEtats; an empty vintage, "." or
// "..", or one holding a path separator is refused.
bool VerifMillEtatPlusPayes(const std::string& Millesime, const std::string& RepertoireEtats);
// The grouping engine's formula of a grouping of our layout the booklet bases do not define: none, read from its
// own extra-accounting value. False for any other code (the bases' own definition then applies).
bool FormuleRegroupementCerfa2067(const std::string& Code, std::string& Formule, std::string& Stat);
// A field changed in the filling window, by its merge key: its row of TMP_EXTRACPT (EGestion "Regroupement "%s"
// non calculé !" without one); when the row names an extra-accounting code, the dossier's value of that code for
// month 0 (added when missing) takes the text into EC_LIB or the number into EC_V0. False when no code is named.
bool EnregistrerChampCerfa2067(const std::string& Cle, bool EstTexte, const std::string& Texte, double Valeur);

}  // namespace kel
