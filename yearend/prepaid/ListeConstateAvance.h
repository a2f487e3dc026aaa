// The list of one mode's prepaid or accrued items for the exercise being revised, without windows: the check run
// when it opens (an item whose line was deleted keeps a zero amount, unselected; one whose line moved to an
// account of the other class is deleted), its total and the question asked before deleting an item. Main thread.
#pragma once

#include <string>
#include <vector>

#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

// "(CCA_MODE = n)" and the exercise's condition, as a Jet literal.
std::string ConditionModeConstateAvance(TTypeConstateAvance Mode);
// The check run when the list opens, in the wait window "Chargement en cours..." (none for an empty list).
void VerifierChargementConstateAvance(TTypeConstateAvance Mode);
// The computed amounts of every item of the mode and exercise, selected or not, rounded to the amounts.
Currency TotalConstateAvance(TTypeConstateAvance Mode);
std::string QuestionSuppressionConstateAvance(TTypeConstateAvance Mode);

// The cycle filter of the list: "Tous", then one entry per character of the mode's assistant cycles.
std::vector<std::string> FiltreCyclesConstateAvance(TTypeConstateAvance Mode);
// The display cycle of an item: its account's cycle in the balance, empty when the account is not there.
std::string CycleAffichageConstateAvance(const std::string& Compte);
// A row passes the filter when "Tous" is chosen or its cycle is the one chosen.
bool CyclePasseFiltre(const std::string& Cycle, const std::string& Choisi);

// Documents of the items. The item's link of the exercise is ECR_GED (ECR_GED_NP1 when the revision date lies
// after the end of the exercise), that of the previous exercise ECR_GED_NM1 (then ECR_GED), as the item record
// reads them.
// The document the window's document button points at: the link of the exercise, else that of the previous
// exercise; -1 for none.
int32_t DocumentConstateAvance(const TypeEnregChargeConstateAvance& Enreg);
// The document a double click on "G." (Precedent false) or "G-1" opens: that column's link when it is a document
// link, else the one the button points at.
int32_t DocumentColonneConstateAvance(const TypeEnregChargeConstateAvance& Enreg, bool Precedent);
// "GED;<DaaId>" becomes the item's link of the exercise.
void LierDocumentConstateAvance(int32_t CcaCode, int32_t DaaId);
// The item's link taken away: that of the exercise when set, else that of the previous exercise.
void SupprimerLienConstateAvance(int32_t CcaCode);
// The question asked before a link is taken away; LibelleLien is the caption of the mode's print.
std::string QuestionSuppressionLienConstateAvance(const std::string& LibelleLien);
// A link removed from every item, all modes and both periods: "GED;<DaaId>" when DaaId > 0, else ValeurGED;
// nothing for an empty link.
void SupprimerLienDossierGedEnDoublon(const std::string& ValeurGED, int32_t DaaId);
// After the store deleted document DaaId: the current item's link taken away, the same link removed from every
// item and from the entries and lines of the books, current and history.
void DocumentSupprimeConstateAvance(int32_t CcaCode, int32_t DaaId);
// The documents the print with documents attaches, in order: the items' links of the exercise, then those of
// the previous exercise (the mode and period's items; empty links left out).
std::vector<std::string> DocumentsJustificatifsConstateAvance(TTypeConstateAvance Mode);

}  // namespace kel
