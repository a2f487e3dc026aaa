// The backup of a dossier's web payroll base (the iSolda product), run by the dossier backup when it saves the
// payroll: the MySQL tools read their account from a "my.cnf" file written for the run beside the programs,
// then the delivered script "mysql_SauveISolda.bat" of the programs folder dumps the base into the dossier's
// payroll folder.
//
// The server ("host:port") and the base are the settings SrvSQLSuite and BaseSuite of the configuration (no
// built-in value): a run with either unset fails and says which one, it never counts as a backup made. The
// account file holds the password of the commons' ADMIN collaborator: it is created anew readable by the user
// alone (never through a link another user left under its name), its values quoted and escaped so that no
// password can add an option line, and deleted once the script has ended, whatever happened.
// Main thread, dossier open.
#pragma once

#include <string>

namespace kel {

// Backs the web payroll base up into RepertoireCible (the dossier's payroll folder when empty) when the product
// is active for the open firm and dossier (true at once otherwise). A failure is shown (error box)
// "Echec de sauvegarde de la base iSolda", CR LF, and the error text, or "Exception : " and the exception's
// message, and gives false; the dossier's backup goes on.
bool SauvegarderBaseISolda(const std::string& RepertoireCible = std::string());

// The script run and waited for; the error text, empty on success: "Echec de génération du fichier de
// configuration pour les outils MySQL" when the account file cannot be written, "Echec d'exécution de la
// sauvegarde de la base iSolda (code: N)" for a script that ends with N. Raises EKELException for a missing
// script, an unset or unreadable server, an unset base.
std::string ExecuterSauvegardeBaseISolda(const std::string& RepertoireCible);

// The script of the programs folder; EKELException "TSauve.ObtenirCommandeSauvegardeBaseISolda()" with
// "Le fichier de commande <path> est introuvable" when it is missing.
std::string ObtenirCommandeSauvegardeBaseISolda();

// Deletes and writes the account file "my.cnf" of the programs folder (section "client", user "root", the
// ADMIN collaborator's password unscrambled, in lower case); its path, empty when no file results.
std::string GenererFichierConfigurationMySQL();

}  // namespace kel
