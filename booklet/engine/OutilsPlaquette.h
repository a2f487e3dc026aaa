// Small helpers the booklet rules share: texts cut at a separator, paths joined, the temporary database.
#pragma once

#include <string>
#include <vector>

namespace kel {

class TKELDataBase;

namespace plaquette {

// Every part between the separators, the empty ones included ("a;;b" gives three parts, "" one).
std::vector<std::string> Decouper(const std::string& Texte, char Separateur);
// The name in the folder ("/" added only when the folder does not end with one); the name alone without folder.
std::string Joindre(const std::string& Repertoire, const std::string& Nom);
// The temporary database of the process (DB_TEMP).
TKELDataBase& BaseTemp();

}  // namespace plaquette
}  // namespace kel
