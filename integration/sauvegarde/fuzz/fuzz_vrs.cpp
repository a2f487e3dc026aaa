// Fuzz target of the dossier backup archive's reader: arbitrary bytes read as a ".vrs" archive: its
// description as the restore reads it (comment, entries, the description file, the payroll years), every
// entry's content in clear and with a password, and the extraction of the whole archive into a folder of its
// own. A file that is no archive, a damaged entry or a wrong password end in the system's exceptions or a
// false answer, the expected outcomes. Anything else escaping, a crash, a sanitizer report, an entry read
// without error but shorter or longer than its header says, or a file written outside the extraction folder
// is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/KELZip.h"
#include "foundation/log/U_KELException.h"
#include "integration/fuzz/EspaceFuzz.h"
#include "integration/sauvegarde/U_Restaure.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// The entries of a folder, the folder itself left out.
size_t NombreEntrees(const fs::path& Dossier) {
  std::error_code e;
  size_t n = 0;
  for (fs::directory_iterator it(Dossier, e), fin; !e && it != fin; it.increment(e)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  const fs::path archive = fuzz::EcrireEntree("1D1.VRS", Donnees, Taille);
  try {
    TRestaure restauration;
    restauration.InfosFicZIP(archive.string());
  } catch (const Exception&) {
  }
  for (const std::string& motDePasse : {std::string(), std::string("SECRET")}) {
    try {
      TEncryptedZipFile zip(motDePasse);
      zip.Open(archive.string(), zmRead);
      (void)zip.ObtenirCommentaire();
      for (int i = 0; i < zip.FileCount(); ++i) {
        std::vector<uint8_t> contenu;
        try {
          contenu = zip.Read(i);
        } catch (const Exception&) {
          continue;
        }
        // An entry read without error is whole: as long as its header says.
        if (contenu.size() != zip.FileInfo(i).UncompressedSize) {
          std::fprintf(stderr, "Entrée %d lue sur %zu octets au lieu de %llu\n", i, contenu.size(),
                       static_cast<unsigned long long>(zip.FileInfo(i).UncompressedSize));
          __builtin_trap();
        }
      }
    } catch (const Exception&) {
    }
  }
  // The extraction stays inside its folder: the folder beside it is left empty.
  const fs::path cote = fuzz::EspaceFuzz() / "cote";
  const fs::path dossier = fuzz::EspaceFuzz() / "extraction" / "dossier";
  std::error_code e;
  fs::remove_all(fuzz::EspaceFuzz() / "extraction", e);
  fs::create_directories(cote);
  try {
    KELZip::ExtraireArchive(archive.string(), dossier.string(), true);
  } catch (const Exception&) {
  }
  if (NombreEntrees(cote) != 0 || NombreEntrees(fuzz::EspaceFuzz() / "extraction") > 1 ||
      NombreEntrees(fuzz::EspaceFuzz() / "entrees") != 1 || NombreEntrees(fuzz::EspaceFuzz()) > 3)
    __builtin_trap();
  return 0;
}
