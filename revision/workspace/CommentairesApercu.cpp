// The comment files of the previewed statements (see the header).
#include "revision/workspace/CommentairesApercu.h"

#include <filesystem>
#include <system_error>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"

namespace kel {

namespace fs = std::filesystem;

// Settles which folder a statement's comment file is read from, and brackets its editing.
// AvantModifCommentaire runs before the editor opens and may switch Rep to the accounting folder;
// ApresModifCommentaire runs after it closes and switches Rep back when nothing was saved. Neither
// keeps state, so the caller must carry CopieTemporaire and Rep from the first call to the second.
bool FichierApercuExiste(const fs::path& P) {
  std::error_code e;
  return fs::is_regular_file(P, e);
}

std::string DossierCommentaireApercu(const std::string& Commentaire, const std::string& FichierEtat) {
  // Only the file name of Commentaire counts: "/ancien/note.rtf" is looked for as "note.rtf" in
  // each folder.
  const std::string nom = fs::path(Commentaire).filename().string();
  if (!nom.empty())
    for (const std::string& d : {RepDossierCompta(), ParametrageCommun().RepEtat})
      if (!d.empty() && FichierApercuExiste(fs::path(d) / nom)) return d;
  // The fallback is returned without checking that the file is there. The size test keeps a root
  // such as "/" from being stripped to nothing.
  std::string d = fs::path(FichierEtat).parent_path().string();
  while (d.size() > 1 && (d.back() == '/' || d.back() == '\\')) d.pop_back();
  return d;
}

TChoixCommentaire AvantModifCommentaire(std::string& Rep, const std::string& Fichier) {
  TChoixCommentaire c;
  const fs::path dossier(RepDossierCompta()), etats(ParametrageCommun().RepEtat);
  const fs::path rep(Rep);
  const auto meme = [](const fs::path& A, const fs::path& B) {
    std::error_code e;
    // fs::equivalent fails on a folder that does not exist, so the normalised spelling decides
    // then. An empty path matches nothing, otherwise two unset folders would count as the same
    // one.
    return !A.empty() && !B.empty() && (fs::equivalent(A, B, e) || A.lexically_normal() == B.lexically_normal());
  };
  if (meme(rep, dossier)) return c;
  const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
  if (!meme(rep, etats) && !meme(rep, etats / "Sommaire") && !meme(rep, fs::path(perso))) {
    c.Message = Format("Modification du document \"%s\".", (rep / Fichier).string());
    return c;
  }
  c.Message = "Si vous enregistrez le document, il sera personnalisé pour le dossier en cours.";
  std::error_code e;
  // A copy already in the dossier folder is kept.
  if (!fs::exists(dossier / Fichier, e)) fs::copy_file(rep / Fichier, dossier / Fichier, e);
  c.CopieTemporaire = true;
  Rep = dossier.string();
  return c;
}

void ApresModifCommentaire(bool Enregistre, bool CopieTemporaire, std::string& Rep, const std::string& Fichier,
                           const std::string& FichierEtat) {
  if (Enregistre || !CopieTemporaire) return;
  const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
  for (const std::string& d : {perso, ParametrageCommun().RepEtat, fs::path(FichierEtat).parent_path().string()}) {
    if (d.empty() || !FichierApercuExiste(fs::path(d) / Fichier)) continue;
    std::error_code e;
    fs::remove(fs::path(RepDossierCompta()) / Fichier, e);
    Rep = d;
    return;
  }
}

}  // namespace kel
