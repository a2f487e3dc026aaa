// The creation of a security and the writing of the register's account settings. A security is made with its
// category and label (trailing blanks dropped), dated at the revision date, selected for the year-end entry,
// and given an account when one is handed over (the account of an entry line no security carries yet). The
// settings are written to the row of the dossier's chart (VP_UTIL_NPC), made when missing. Main thread,
// dossier open.
#pragma once

#include <cstdint>
#include <string>

#include "yearend/holdings/CessionVMP.h"

namespace kel {

enum class TControleAjoutVMP { Accepte, CategorieVide, LibelleVide, CategorieExistante };
// The check of the add dialog's "OK"; the category and label as they will be stored.
TControleAjoutVMP ControlerAjoutVMP(std::string& Categorie, std::string& Libelle);
// The warning or question of a refusal (empty for Accepte).
std::string MessageAjoutVMP(TControleAjoutVMP Controle);

// The new security's code.
int32_t CreerVMP(const std::string& Categorie, const std::string& Libelle, const std::string& Compte);

void EcrireParamVMP(const TParamVMP& Param);

}  // namespace kel
