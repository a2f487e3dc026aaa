// The establishments of the dossier (CET_ETABLISSEMENT of DB_D_REVISION, keyed by CET_CODE_ETAB): the code they
// are shown under, the check of a new code, and the deletion of an establishment with the rows that belong to
// it in the charge-account analysis and in the declaration values of forms 1447 and 1332. The row "#DOS" stands
// for the company itself and is never deleted. The window is yearend/cet/qt/F_CET_Etablissement.h.
//
// A declaration key of an establishment is "KEL", its code, then "_" or a three-digit page number followed by
// "_"; keys of codes that begin alike share a prefix, so the deletion takes a key only when it parses so for the
// code being deleted and for no longer code of the dossier. Codes reach SQL as bound parameters. Main thread.
#pragma once

#include <string>
#include <vector>

namespace kel {

inline constexpr const char* MarqueEtablissementPrincipal = "#DOS";

// The open dossier's code for "#DOS", any other code unchanged.
std::string CodeAffichageEtablissementCET(const std::string& CodeEtab);

// Whether the code is already stored.
bool EtablissementExisteCET(const std::string& CodeEtab);

// Whether the declaration key Cle is one of the establishment's own: "KEL" + code, then "_" or three digits
// and "_".
bool CleDeclarationEtablissement(const std::string& Cle, const std::string& CodeEtab);

// The information "Vous ne pouvez pas supprimer l'établissement principal !" for "#DOS", else the question
// "Voulez-vous supprimer l'établissement "%s" ?" with the display code.
std::string QuestionSuppressionEtablissementCET(const std::string& CodeEtab, bool& Supprimable);

// Deletes the establishment: its analysis lines (ORI_ANA_CPT_CHG of "ORI_CET"), its CFE_1447 and CFE_1332 keys,
// then its row. "#DOS" is refused (false, nothing deleted).
bool SupprimerEtablissementCET(const std::string& CodeEtab);

}  // namespace kel
