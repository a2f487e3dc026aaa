// The dossier's VAT returns copied into its web copy, so that the web version shows the same returns: the
// returns created, changed or deleted while the assistant was open are rewritten there (deleted ones vanish),
// or, for a web copy without the return key, every return and box line. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kel {

class TKELDataBase;

// What the publication shows in its wait window: the count of returns (or lines) to write, one step per
// return written, the text of the last step while the buffered statements are sent. Any part may stay empty.
struct TSuiviPublicationTVA {
  std::function<void(int)> Maximum;
  std::function<void(int)> Position;
  std::function<void(const std::string&)> Texte;
};

// The returns of those CT_CODE (repeats allowed) deleted from the web copy with their box lines, then those
// still stored written again; nothing for an empty list.
void SynchroniserCerfaModifies(TKELDataBase& Web, const std::vector<std::string>& Codes,
                               const TSuiviPublicationTVA& Suivi = {});
// Every return replaces the web copy's (nothing when there is none); the box lines too when there are some.
void SynchroniserToutesCerfas(TKELDataBase& Web, const TSuiviPublicationTVA& Suivi = {});
// At the assistant's closing: nothing when the web copy is not connected; else by the web copy's CERFA_TVA
// holding CT_CODE, the changed returns or all of them.
void PublierDeclarationsTVAWeb(const std::vector<std::string>& Codes, const TSuiviPublicationTVA& Suivi = {});

}  // namespace kel
