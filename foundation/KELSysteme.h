// Facts about the running system and executable: names of the executable, the computer and the user, the
// temporary folder, the executable's version and date, and the memory the process uses. The log channels
// stamp their files with them. Every operation is safe from any thread and never raises (a fact that
// cannot be read gives the documented fallback), except FormaterEnreg with an unknown layout.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class KELSysteme {
public:
  KELSysteme() = delete;

  // File name of the running executable, without folder, in lower case, double quotes removed.
  static std::string ObtenirNomExecutable();
  // Full path of the running executable (the target of /proc/self/exe).
  static std::string ObtenirCheminExecutable();
  // The computer's host name, trimmed; "?" when empty.
  static std::string ObtenirNomOrdinateur();
  // The login name of the effective user (the password database, else $USER); empty on failure.
  static std::string ObtenirNomUtilisateur();
  // Local date and time of the executable's last modification; 0 when it cannot be read.
  static TDateTime ObtenirDateExecutable();
  // Memory in use by the process in bytes (resident set); 0 when it cannot be read.
  static int64_t ObtenirMemoireUtilisee();
};

class KELChemin {
public:
  KELChemin() = delete;

  // The temporary folder: $TMPDIR when set and not empty, else "/tmp"; without trailing "/".
  static std::string GetCheminTemp();
};

// The four parts of a file version; a new record has all four at 0.
struct TKELEnregVersionFichier {
  uint16_t Majeure = 0;
  uint16_t Mineure = 0;
  uint16_t SousVersion = 0;
  uint16_t NumConstr = 0;
};

// Layouts of a version text (examples for 5.12.3 build 401).
enum TKELFormatVersionFichier {
  kelfvfMajMin,               // 5.12
  kelfvfMajMinSsVer,          // 5.12.03
  kelfvfMajMinSsVerConstr,    // 5.12.03.401
  kelfvfMajMinEtConstr,       // 5.12 Construction 401
  kelfvfMajMinSsVerEtConstr   // 5.12.03 Construction 401
};

class KELVersionFichier {
public:
  KELVersionFichier() = delete;

  static TKELEnregVersionFichier ObtenirNouvEnreg() { return {}; }
  // The running executable's version. An ELF file carries no version block: the version is the one the
  // build gives through the compile definition KEL_VERSION ("5.12.3.401"); false (record at 0) without it.
  static bool Obtenir(TKELEnregVersionFichier& EnregVer);
  // The text of a version in the chosen layout; an unknown layout raises EKELException.
  static std::string FormaterEnreg(const TKELEnregVersionFichier& Version, TKELFormatVersionFichier FormatVer);
  // The formatted version of the running executable, or "<Pas de version>" when it has none.
  static std::string ObtenirChaine(TKELFormatVersionFichier FormatVer);

  // Reads a version text "a.b.c.d" (missing parts 0); false when it is not one.
  static bool LireTexteVersion(const std::string& Texte, TKELEnregVersionFichier& EnregVer);
};

}  // namespace kel
