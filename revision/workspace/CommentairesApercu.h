// The comment files of the statements the revision window previews, without the window: the folder a statement
// reads its comment file from (the dossier's accounting folder, then the statement layouts folder, else the
// layout's own folder), and the personal copy of a standard comment file made for its editing, removed again when
// the editor closes without saving. Main thread, dossier open.
#pragma once

#include <filesystem>
#include <string>

namespace kel {

// True when P names a file (not a folder); false, without an error, when it cannot be read.
bool FichierApercuExiste(const std::filesystem::path& P);

std::string DossierCommentaireApercu(const std::string& Commentaire, const std::string& FichierEtat);

// Before the editing of Rep/Fichier: a file of the dossier folder is edited in place (no message); one outside the
// layouts folder, its "Sommaire" folder and the firm's personal booklet folder in place after its message; any
// other is copied into the dossier folder (an existing copy kept), Rep becoming that folder.
struct TChoixCommentaire {
  std::string Message;
  bool CopieTemporaire = false;
};
TChoixCommentaire AvantModifCommentaire(std::string& Rep, const std::string& Fichier);
// After it, unsaved, with a copy made: the copy removed when a file of that name is found in the personal booklet
// folder, the layouts folder or the layout's folder, Rep becoming that folder; else the copy and Rep stay.
void ApresModifCommentaire(bool Enregistre, bool CopieTemporaire, std::string& Rep, const std::string& Fichier,
                           const std::string& FichierEtat);

}  // namespace kel
