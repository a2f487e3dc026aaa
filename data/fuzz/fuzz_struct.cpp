// Fuzz target of the structure-file reader: arbitrary bytes read as a "DB_<name>.STRUCT" file, its rows then
// looked at as the database object looks at them (each column's type by its name, its size as a number). A
// key line without a column and an unknown type name end in the system's exceptions, the expected answers.
// Anything else escaping, a crash or a sanitizer report is a fault, and so is a key kept without a column.
// The lines are read as the file reader reads them, without its cache of the files already read (which
// would keep every input of the run).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/KELFichierStruct.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"

using namespace kel;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  static const fs::path fichier = fs::temp_directory_path() / ("kel_fuzz_struct_" + std::to_string(::getpid()) + ".STRUCT");
  std::ofstream(fichier, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(Donnees), static_cast<std::streamsize>(Taille));
  TContenuStruct contenu;
  try {
    KELFichierStruct::Lire(KELFichierStruct::LireLignesFichier(fichier.string()), contenu);
  } catch (const Exception&) {
  }
  for (const TLigneStructChamp& champ : contenu.Champs) {
    try {
      (void)KELFichierStruct::ObtenirTypeChamp(champ.Type);
    } catch (const Exception&) {
    }
    int32_t taille = 0;
    (void)TryStrToInt(Trim(champ.Taille), taille);
  }
  for (const TLigneStructIndex& index : contenu.Index)
    if (index.Champs.empty()) __builtin_trap();
  std::error_code e;
  fs::remove(fichier, e);
  return 0;
}
