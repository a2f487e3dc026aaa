// The connection of a database the running work cannot go without: a failure ends the program.
#pragma once

#include <string>

namespace kel {

class TKELDataBase;

// InitBDD of Base on Fichier (connection errors shown, MettreAJour as the version check). On any failure the
// error goes to the report file, then two error boxes ("Erreur lors de la connexion à la base de données !",
// a line break, "Fichier : " and the quoted path; then the error's own message), then EFinProcessus with exit
// code 1, which ends the program.
void ConnecterBaseObligatoire(TKELDataBase& Base, const std::string& Fichier, bool MettreAJour);

}  // namespace kel
