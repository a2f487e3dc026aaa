// The run report of the batch program and the message sink that feeds it.
//
// The batch program runs with nobody in front of it, yet every part of the code base reports to the user
// through the message box. While a run is in progress the sink is installed: every message becomes lines
// of the run report (warnings and errors behind their prefix, anything else plain) and the box answers at
// once (OK for an OK-only box, else the caller's default), a question's answer on a line of its own
// ("Réponse sans opérateur : Oui"); every modal form is answered Cancel at once with a line naming it. The
// report is a dated log (TKELLogHorodatage): "dd/mm/yyyy hh:nn:ss", two blanks, the text. Every line of the
// file carries its date: a text holding line breaks (CR LF, CR or LF) is written one line per line of text,
// its empty lines left out, the lines after the first of a warning or an error set under the text of the
// first (blanks in place of the prefix), so that a line break of a message is never lost nor makes a line
// without its date.
//
// Guarantees: one report per process; TSessionRapport installs the sink after creating the report and, when
// it goes (also through an exception), removes the sink and the modal runner before freeing the report, so
// that the message box behaves interactively again. Main thread only, no lock.
#pragma once

#include <memory>
#include <string>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// Line prefixes of the report, exact with their blanks.
inline constexpr const char* PrefixeAvertissement = "AVERTISSEMENT - ";
inline constexpr const char* PrefixeErreur = "* ERREUR    - ";

// Why a file cannot be opened (errno), in the words a person acts on: "accès refusé", "dossier introuvable",
// "support en lecture seule", ...; "erreur système <n>" for the others.
std::string RaisonEchecFichier(int Erreur);

// The run report of the process; null outside a run.
TKELLogHorodatage* RapportTraitement();

// A line of the run report (a text with line breaks: one line each, see the file comment); nothing outside a
// run (there is no report to write into).
void EcrireRapport(const std::string& Texte);

// The sink: the message's report lines, "AVERTISSEMENT - " before a warning, "* ERREUR    - " before an
// error, the text alone for every other type.
void EcrireMessageJournal(const std::string& Message, TMsgDlgType Type);

// The report line of the answer given without operator: "Réponse sans opérateur : " and the button ("Oui",
// "Non", "OK", "Annuler", ...; "aucune" for the answer none, which a caller reads as it does nothing else
// than go on or stop).
void EcrireReponseSansOperateur(int Reponse);

// The run of one report: creates it on the file (with its three header lines), then installs the sink and
// the modal runner without operator; the destructor removes both, then frees the report. When the file
// cannot be written (missing or read-only folder, full disk), one line on standard error names it and says
// why, and Ecrivable is false: the run does nothing, as nobody could learn what it did.
class TSessionRapport {
public:
  explicit TSessionRapport(const std::string& FichierLog);
  bool Ecrivable() const { return FEcrivable; }
  // At the end of the run: false, with one line on standard error naming the file and why, when a line of the
  // report could not be written (the report is incomplete).
  bool Complet() const;
  ~TSessionRapport();
  TSessionRapport(const TSessionRapport&) = delete;
  TSessionRapport& operator=(const TSessionRapport&) = delete;

private:
  bool FEcrivable = true;
};

}  // namespace kel
