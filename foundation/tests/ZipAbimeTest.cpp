// Damaged zip archives (see the header).
#include "foundation/tests/ZipAbimeTest.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace kel {

namespace {

// Damages one byte of a deflated zip entry so that its stream still ends normally but too early.
// AbimerEntreeZip finds the entry through the central directory, has OctetFinAnticipee try
// candidate bytes by inflating a changed copy, then rewrites the archive with the first byte that
// works.
uint32_t Lire32(const std::string& o, size_t pos) {
  uint32_t v = 0;
  std::memcpy(&v, o.data() + pos, 4);
  return v;
}

uint16_t Lire16(const std::string& o, size_t pos) {
  uint16_t v = 0;
  std::memcpy(&v, o.data() + pos, 2);
  return v;
}

}  // namespace

size_t OctetFinAnticipee(const std::string& Octets, size_t Debut, size_t Taille, size_t Attendu) {
  std::vector<uint8_t> sortie(1 << 16);
  // The search starts an eighth of the way in and tries one byte in three, because each try
  // inflates the data again: for 800 bytes it tries 100, 103, 106 and so on.
  for (size_t k = Taille / 8; k < Taille; k += 3) {
    if (Octets[Debut + k] == 0) continue;
    std::string donnees = Octets.substr(Debut, Taille);
    donnees[k] = 0;
    z_stream flux{};
    // Negative window bits select raw deflate: a zip entry's data has no zlib header or trailer.
    inflateInit2(&flux, -MAX_WBITS);
    flux.next_in = reinterpret_cast<Bytef*>(donnees.data());
    flux.avail_in = static_cast<uInt>(donnees.size());
    int r = Z_OK;
    while (r == Z_OK) {
      flux.next_out = sortie.data();
      flux.avail_out = static_cast<uInt>(sortie.size());
      r = inflate(&flux, Z_NO_FLUSH);
    }
    const uLong produits = flux.total_out;
    inflateEnd(&flux);
    // An inflate error also ends the loop above, but with another code, so that byte is passed
    // over and the next one tried.
    if (r == Z_STREAM_END && produits < Attendu) return Debut + k;
  }
  return std::string::npos;
}

bool AbimerEntreeZip(const std::string& Archive, const std::string& FinNomEntree) {
  std::string octets;
  {
    // The block closes the reading stream before the same file is truncated and written again.
    std::ifstream f(Archive, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    octets = s.str();
  }
  // The central directory gives each entry's sizes and where its local header is.
  for (size_t c = octets.find("PK\x01\x02"); c != std::string::npos && c + 46 <= octets.size();
       c = octets.find("PK\x01\x02", c + 4)) {
    const uint16_t longueurNom = Lire16(octets, c + 28);
    const std::string nom = octets.substr(c + 46, longueurNom);
    // Method 8 is deflate; an entry stored otherwise is skipped even when its name matches.
    if (Lire16(octets, c + 10) != 8 || nom.size() < FinNomEntree.size() ||
        nom.compare(nom.size() - FinNomEntree.size(), FinNomEntree.size(), FinNomEntree) != 0)
      continue;
    const size_t local = Lire32(octets, c + 42);
    // The data follows the 30 fixed bytes, the name and the extra field of the local header. Both
    // lengths are read there because the local extra field may differ from the central one.
    const size_t donnees = local + 30 + Lire16(octets, local + 26) + Lire16(octets, local + 28);
    const size_t octet = OctetFinAnticipee(octets, donnees, Lire32(octets, c + 20), Lire32(octets, c + 24));
    if (octet == std::string::npos) return false;
    octets[octet] = 0;
    std::ofstream(Archive, std::ios::binary | std::ios::trunc) << octets;
    return true;
  }
  return false;
}

}  // namespace kel
