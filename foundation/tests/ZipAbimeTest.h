// Damaged zip archives for the tests of the readers and restores of archives: one byte of an entry's raw
// deflate data set to 0 so that the stream ends cleanly before the entry's declared size, as a real damage
// often does (Info-ZIP's unzip then says "bad CRC"), with every header left intact.
#pragma once

#include <cstddef>
#include <string>

namespace kel {

// The offset, in Octets, of a byte of the raw deflate data Octets[Debut, Debut + Taille) that, set to 0, makes
// the stream end cleanly before Attendu bytes came out; npos when none.
size_t OctetFinAnticipee(const std::string& Octets, size_t Debut, size_t Taille, size_t Attendu);

// Damages the deflated entry of the archive file whose name ends with FinNomEntree that way; false when the
// archive has no such entry or no byte of its data does it.
bool AbimerEntreeZip(const std::string& Archive, const std::string& FinNomEntree);

}  // namespace kel
