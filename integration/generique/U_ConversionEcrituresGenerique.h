// The conversion of a generic entries file into an interchange (IN) file, which the IN importer then reads:
// a start line "1", entry lines "2" (or history lines "H"), an analytic line after each entry line that has
// a section, a document record "G" per piece that has an attachment, and an end line "3". Lines are grouped
// into entries by the layout's break options and the journal's kind; a bad line costs that line only: its
// error goes to the error list (or the message list for a bad amount) and the run goes on.
//
// What the conversion asks of the open dossier (exercise start, currency, journal kinds, the temporary
// folder of the sort file) goes through TServicesGenerique, whose defaults read the dossier context; tests
// and other callers may replace them. File values reach SQL only as quoted literals. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"
#include "integration/generique/U_InterfaceGenerique.h"

namespace kel {

class TAttente;
class TListeErreurs;

// The dossier's answers the generic conversions need.
struct TServicesGenerique {
  std::function<TDateTime()> DebutExercice;        // start of the current exercise
  std::function<char()> MonnaieDossier;            // the dossier's currency letter
  std::function<char()> MonnaieExercice;           // the current exercise's currency letter
  std::function<bool(const std::string& Journal)> EstJournalPiece;  // the journal exists with JNL_TYPE "P"
  std::function<std::string(const std::string& Journal)> TypeJournal;  // JNL_TYPE, empty when absent
  std::function<bool(const std::string& Compte)> CompteExiste;         // in the dossier's chart
  std::function<std::string()> FichierTri;         // path of the sort file
};
// Replaces the services; empty members take the dossier defaults.
void DefinirServicesGenerique(TServicesGenerique Services);
const TServicesGenerique& ServicesGenerique();

// JNL_TYPE of the journal read from DB_D_COMPTA is "P" (the default of EstJournalPiece).
bool EstJournalPiece(const std::string& Journal);

// Writes CheminIn (created anew with Rewrite, else appended to) from the entries file Source.
//  - ReportErrors: line errors go to Erreurs as "Ligne N°<n>   <message>" (nothing when Erreurs is null).
//  - LgCpt: the dossier's account length, -1 for no adaptation.
//  - Attente: shows "Ligne N° %d"; may be null.
//  - ModeHisto: mhRefuser, mhRedater or mhHistorique for lines dated before the exercise; their messages go
//    to Erreurs when given.
//  - PiecesJointes: attachments named after the pieces in the source's folder give records "G".
//  - Messages: the invalid-amount messages.
//  - LignesSource: when given, the number of the Source line each line written comes from, as the line messages
//    number it, is appended (the list emptied first with Rewrite).
void ConvertirEcrituresIN(const std::string& CheminIn, const std::string& Source, TEnregIntGen EnregIntGen,
                          TEnregIntEcr EnregIntEcr, bool Rewrite, bool ReportErrors, int32_t LgCpt,
                          TAttente* Attente, int32_t ModeHisto, bool PiecesJointes, TStringList& Messages,
                          TListeErreurs* Erreurs, std::vector<int32_t>* LignesSource = nullptr);
// The same with the history taken over (mode 2) or not (mode 1).
void ConvertirEcrituresINReprise(const std::string& CheminIn, const std::string& Source, TEnregIntGen EnregIntGen,
                                 TEnregIntEcr EnregIntEcr, bool Rewrite, bool ReportErrors, int32_t LgCpt,
                                 TAttente* Attente, bool HistoriqueRepris, bool PiecesJointes,
                                 TStringList& Messages, TListeErreurs* Erreurs,
                                 std::vector<int32_t>* LignesSource = nullptr);

// The sort file: the source without its header lines, and with sorting or piece breaks each line
// prefixed by its number ("%.5d;") and the lines in key order (journal, currency, date, piece), equal keys
// in file order. A key part over 50 characters raises EConvertError.
void TrierFichierEcritures(const std::string& Source, const std::string& FichierTri, const std::string& CodeSep,
                           const TEnregIntGen& EnregIntGen, const TEnregIntEcr& EnregIntEcr);
// The same, a line whose key cannot be made being left out and, with ReportErrors, reported in Erreurs as
// "Ligne N°<n>   <message>".
void TrierFichierEcritures(const std::string& Source, const std::string& FichierTri, const std::string& CodeSep,
                           const TEnregIntGen& EnregIntGen, const TEnregIntEcr& EnregIntEcr, bool ReportErrors,
                           TListeErreurs* Erreurs);
// The n-th field (from 1) of a line split at Sep; empty past the last.
std::string ExtraireColonne(const std::string& Ligne, const std::string& Sep, int32_t N);
// The files of a folder as "name=.ext" (name without its extension, the extension with its dot).
TStringList ListerFichiersRepertoire(const std::string& Repertoire);

}  // namespace kel
