// The client note of an account, without its frame: the note of kind 2 of N (NOTES_COMPTE), as the ledger's
// "Note client" tab reads and stores it, and the choice of accounts of the print "Edition des notes client"
// with the notes it prints. Every value reaches SQL as a parameter or an escaped literal. Main thread,
// dossier open.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kel {

struct TNoteClientFinalLue {
  bool Presente = false;  // a row exists for the account
  std::string Texte;
};
// The first client note of N of the account (a row stored without exercise is of N).
TNoteClientFinalLue LireNoteClientFinal(const std::string& Compte);

// Stores Memo when it differs from TexteEntree: blank, the account's client notes of N are deleted; otherwise
// the row is updated (NotePresente) or added, with the connected collaborator and today. NotePresente and
// TexteEntree follow. True when a statement ran.
bool EnregistrerNoteClientFinal(const std::string& Compte, bool& NotePresente, std::string& TexteEntree,
                                const std::string& Memo);

// One kind of accounts of the print: clients, suppliers, general accounts.
enum TGenreNotesClient { gncClients, gncFournisseurs, gncGeneraux };
struct TChoixNotesClient {
  bool Coche = true;
  bool Liste = false;          // "Liste" rather than "Borne"
  std::string Debut, Fin;      // "Borne"
  std::vector<std::string> Comptes;  // "Liste": the accounts picked (none matches nothing)
};
using TSelectionNotesClient = std::array<TChoixNotesClient, 3>;
// The default ranges: "C" to "Czzzzzzzzzzzz", "F" to "Fzzzzzzzzzzzz", "1" to "999999999999".
TChoixNotesClient ChoixNotesClientParDefaut(TGenreNotesClient Genre);
// The refusal of the selection (a ticked "Borne" kind whose start is after its end, the kind in Genre; no kind
// ticked: "Aucun compte sélectionné !"), empty when the print may start.
std::string RefusSelectionNotesClient(const TSelectionNotesClient& Selection, int& Genre);
// The condition on COMPTE.CPT_CODE of the ticked kinds, in parentheses; empty when none is ticked.
std::string FiltreCompteNotesClient(const TSelectionNotesClient& Selection);

struct TLigneNoteClient {
  std::string Compte, Categorie, Libelle, Note;
};
// The non-empty client notes of N of the accounts of the condition (all accounts when empty), by category then
// account.
std::vector<TLigneNoteClient> LireNotesClientAEditer(const std::string& FiltreCompte);

}  // namespace kel
