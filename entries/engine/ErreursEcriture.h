// What the user sees of an entry-check result: the message of each TErreurEcriture, shown through the message
// box, and the questions (warnings the user may overrule) whose Yes answer turns the code into eeOk.
//
// The default button of every question is Yes, so a run without an operator (the message box answering from
// its default button) accepts every warning and keeps every refusal. Main thread only, like the message box.
#pragma once

#include <string>

#include "entries/engine/EcritureTypes.h"

namespace kel {

// Shows the code's message, owned by FormAppel (may be null). A question answered Yes sets the code to eeOk;
// any other answer, and every code that is not a question, leave it unchanged. Codes without message show
// nothing.
void AfficherErreurEcriture(TErreurEcriture& ErreurEcriture, const void* FormAppel = nullptr);

// For callers that collect refusals: empties Message, then asks the questions like AfficherErreurEcriture,
// shows eeDebDifCre with an OK button, and for every other code returns its message in Message without
// showing anything (empty for the codes without message).
void ObtenirMessageErreurEcriture(TErreurEcriture& ErreurEcriture, const void* FormAppel, std::string& Message);

// The full text of the code as the user sees it (questions included), empty for eeOk and the codes whose
// callers report them with their own messages.
std::string MessageErreurEcriture(TErreurEcriture ErreurEcriture);
// The code is a warning the user may overrule (Yes/No question, default Yes).
bool EstQuestionErreurEcriture(TErreurEcriture ErreurEcriture);

}  // namespace kel
