// The hand-off of a PDF to the suite's signing tool, which seals (certifies) it.
//
// The tool is a sibling program found through its registry key; it reads the password that opens the PDF
// from "MdpDoc.ini" beside the PDF, scrambled with a one-byte key agreed with the tool (the value "CleMdp"
// of the tool's key). That file is made readable by its owner only and deleted once the tool has ended,
// whatever its outcome; the tool starts from an argument list, never from a command line a shell would
// split. Main thread only (the install folder is held between calls).
#pragma once

#include <string>

#include "foundation/log/EGestion.h"

namespace kel {

class EGestionKELSignova : public EGestion {
public:
  using EGestion::EGestion;
  std::string ClassName() const override { return "EGestionKELSignova"; }
};

// The tool's key under the current user.
inline constexpr const char* CleRegistreSignova = "SOFTWARE\\KELSuite\\KELSignova";

// True when "RepInstall" is set and not blank; the folder is then held for CertifierDocument.
bool SignovaInstalle();
// "Session" plus one; 1 when the key or the value is missing or not a number.
int SessionSignova();
// Writes "MdpDoc.ini" beside Fichier, runs the tool on Fichier and waits for it: true when it answers 2.
// Any other answer, a tool that cannot start, or no install folder held raises EGestionKELSignova; a
// password file that cannot be written raises EInOutError before the tool starts.
bool CertifierDocument(const std::string& Fichier, const std::string& MotDePasseProprietaire,
                       const std::string& MotDePasseUtilisateur);

}  // namespace kel
