// The account notes as the revision ledger shows them, without windows: the notes' exercise offset of the
// ledger's exercise choice, the count of the header, and the transfer of ledger lines into computed notes.
// Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

// The notes' exercise offset of the exercise choice: "N/N+1" 0, "N+1" 10, an earlier exercise item k its k-1;
// "Comparatif N/N-x" and "Tous les ex. ant." through the print exercise (1 when the revision date lies after the
// end of N and 0 otherwise for the comparison, 2 for every earlier exercise), mapped the same way.
int32_t ExerciceNotesChoix(const TGrandLivreRevision& Donnees);

// The notes the header counts: the text and computed notes of the offset (NbNotesCompte), or for a company user
// working in the dossier its client notes of N only.
int32_t NbNotesEntete(const std::string& Compte, int32_t Exercice, bool AccesEntreprise);

// One line to carry into a computed note.
struct TLigneNoteCalcul {
  std::string Compte;
  TDateTime Date = 0;  // 0: no date shown
  std::string Journal, Piece, Libelle;
  Currency Solde;
};
// The computed note's text: the date as shown, the journal, the piece and the label joined by single blanks, a
// trailing NUL removed.
std::string TexteNoteCalculLigne(const TLigneNoteCalcul& Ligne);
// One computed note per line on its account, offset 10 when the revision date lies after the end of N and 0
// otherwise, the line's balance as formula, the collaborator and today. The first failing insert stops the
// transfer (its error propagates); the notes already added stay. The number added.
int32_t TransfererLignesNotesCalcul(const std::vector<TLigneNoteCalcul>& Lignes);

}  // namespace kel
