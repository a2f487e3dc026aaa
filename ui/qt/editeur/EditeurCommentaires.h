// The rich-text editor as the comment editor of the report preview (TFormPrev::EditerCommentaire): a program
// with windows calls InstallerEditeurCommentaires once at start.
#pragma once

#include <string>

namespace kel {

struct TPoliceCanevas;

// Edits a comment file modally in the editor (one file; a missing file is created at the first save), its
// whole text first put in Police when given; true when the editor saved it.
bool EditerCommentaireRTF(const std::string& Fichier, const TPoliceCanevas* Police);
void InstallerEditeurCommentaires();

}  // namespace kel
