// The rules of the entry-mask chooser without its window: whether the dossier has an account a mask can bear
// (classes 2, 6 and 7), whether accounts use a mask, and the deletion of a mask with its lines, the accounts
// that used it freed, in one write block of the dossier. Codes reach SQL as parameters. Main thread, dossier open.
#pragma once

#include <string>

namespace kel {

// "Aucun compte paramétrable trouvé!" is the chooser's answer when this is false.
bool CompteParametrableExiste();
bool MasqueAffecteAComptes(const std::string& CodeMasque);
// CPT_ECR_TYPE cleared on the accounts, the mask's LIGNE_TYPE rows and its ECRITURE_TYPE row deleted.
void SupprimerMasqueSaisie(const std::string& CodeMasque);

}  // namespace kel
