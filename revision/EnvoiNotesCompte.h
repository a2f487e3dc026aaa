// Sending an account's notes into a recipient's synthesis note or into the note of the account's cycle, for the
// exercise N (offset 0) or N+1 (offset 10): after the existing note, an empty line, the account's heading in bold
// ("401000: Fournisseurs (-1200.00€ - 31/12/2024)": code, label, revised balance of N, revision date), an empty
// line, then for each note its status label in bold, its text and an empty line. Main thread, dossier open.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kel {

// The account's cycle (CYC_CODE of its balance row); empty without row.
std::string CycleCompte(const std::string& Compte);
// The heading of the account in a sent text.
std::string EnteteEnvoiNotes(const std::string& Compte);
// The rich text of Existant (rich or plain, empty for none) followed by the heading and the notes (status label,
// text). An existing text that cannot be read raises EConvertError: nothing is composed over it.
std::string ComposerEnvoiNotes(const std::string& Existant, const std::string& Entete,
                               const std::vector<std::pair<std::string, std::string>>& Notes);

// The recipient's note of the offset with the notes added (for its editor, which writes it back). EGestion
// "Vous ne pouvez pas envoyer ce texte sur une note de synthèse antérieur !" for an offset other than 0 and 10.
std::string ComposerEnvoiDestinataire(const std::string& Destinataire, int Exercice, const std::string& Compte,
                                      const std::vector<std::pair<std::string, std::string>>& Notes);

// The recipient's note of N or N+1 with a plain text added after it (one empty line between them when the note
// has a text), for its editor: the text shown there replaces the whole note when the window closes.
std::string AjouterTexteNoteDestinataire(const std::string& Destinataire, int Exercice, const std::string& Texte);

// Writes the cycle's note of the offset with the notes added (the cycle's row added when missing) and returns
// the cycle; empty, and nothing written, for an account without cycle. EGestion "Vous ne pouvez pas envoyer ce
// texte sur une note de cycle antérieur !" for an offset other than 0 and 10.
std::string EnvoyerNotesVersCycle(const std::string& Compte, int Exercice,
                                  const std::vector<std::pair<std::string, std::string>>& Notes);

}  // namespace kel
