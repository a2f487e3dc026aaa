// The partners kept in the client file of a firm working with the client-database component: the dossier's
// relations to other client dossiers (legal entities) and to correspondents (natural persons), with their shares,
// copied into the partner register. Every operation needs the component's connection: without it, an unreachable
// server or a failed connection, it does nothing. Run on the open dossier (DB_D_COMPTA), the titles on the booklet
// base (DB_C_PLAQVR).
#pragma once

#include <string>

namespace kel {

class TIConnexion;

// An address line split into its number and its street: the first "," becomes a blank; a line beginning with a
// digit gives the text before the first blank as number; the trimmed rest is the street.
void DecomposerAdresse(const std::string& Ligne, std::string& Numv, std::string& Natv);
// The EDI_TFJ code of an INSEE legal category (STA_CODE); empty when none.
std::string CodeFormeJuridiqueEDI(const std::string& Code);
// The open dossier has related dossiers or correspondents in the client file.
bool AssociesPresentsDansClientQuib(TIConnexion* Connexion);
// The relations written into the register (a partner found by name, first name, SIRET and birth date is updated);
// the partners with shares that no relation names keep their row with 0 shares.
void RecupererAssociesClientQuib(TIConnexion* Connexion);

// A text written between double quotes in the client program's script: every double quote doubled, every "#"
// made two double quotes.
std::string TexteScriptQuib(const std::string& Texte);
// The partners of the register created in the client file by the suite's script runner (the executor of the
// document-management folder, not waited for): true when the dossier was found there (its address id not 0).
// Nothing without the runner. EGestion "Erreur lors de la communication avec Praxova ! " and the component's
// message when reading the dossier fails.
bool CreerAssociesDansClientQuib(TIConnexion* Connexion);

}  // namespace kel
