// The filing of the multi-processing PDFs (see MajGEDMulti.h).
#include "revision/annualfile/MajGEDMulti.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// The text of S up to the next "_" from Debut (Debut moved past it); the rest when there is none.
std::string PartieSuivante(const std::string& S, std::string::size_type& Debut) {
  // Debut one past the size marks the end; Debut equal to the size still gives one last empty
  // part. For "a_b" the calls return "a" (Debut 2), "b" (Debut 4), then empty text.
  if (Debut > S.size()) return std::string();
  const std::string::size_type fin = S.find('_', Debut);
  const std::string p = S.substr(Debut, fin == std::string::npos ? std::string::npos : fin - Debut);
  Debut = fin == std::string::npos ? S.size() + 1 : fin + 1;
  return p;
}

// At most 10 characters after Marque and its "_".
std::string ApresMarque(const std::string& Chemin, const std::string& Marque) {
  // Marque must occur in Chemin, which the callers test beforehand. The extra 1 skips the "_"
  // after the mark, so "_CYCLE_AB.pdf" gives "AB.pdf".
  const std::string::size_type p = Chemin.find(Marque) + Marque.size() + 1;
  return p > Chemin.size() ? std::string() : Chemin.substr(p, 10);
}

int32_t NoeudCycle(const std::string& Cycle) {
  std::string chemin;
  int32_t id = 0;
  PlanClassementCycle(Cycle, chemin, id);
  // A negative id becomes 0, the same value as a file name without a usable node.
  return id < 0 ? 0 : id;
}

}  // namespace

TFichierGEDMulti LireFichierGEDMulti(const std::string& Chemin) {
  std::string nom = fs::path(Chemin).filename().string();
  // A file name cannot contain "/", so the date is written with dashes; they are turned back
  // before StrToDate reads it.
  std::replace(nom.begin(), nom.end(), '-', '/');
  TFichierGEDMulti f;
  std::string::size_type debut = 0;
  const std::string noeud = Trim(PartieSuivante(nom, debut));
  int64_t n = 0;
  f.Noeud = noeud.empty() || !TryStrToInt64(noeud, n) ? 0 : static_cast<int32_t>(n);
  // "_" separates the parts, so an underscore inside the dossier code is written "£¤" and restored
  // only after the cut.
  f.Dossier = StringReplace(PartieSuivante(nom, debut), "£¤", "_", rfReplaceAll);
  f.Date = StrToDate(PartieSuivante(nom, debut));
  f.Nom = PartieSuivante(nom, debut);
  // Without a cycle suffix this part still carries the extension: "Bilan.pdf" becomes "Bilan".
  f.Nom = f.Nom.substr(0, f.Nom.find('.'));
  // "_CYCLES" has to be tested first, because a name containing it also contains "_CYCLE".
  if (Chemin.find("_CYCLES") != std::string::npos) {
    const std::string codes = ApresMarque(Chemin, "_CYCLES");
    const std::string premier = codes.substr(0, codes.find('_'));
    const std::string::size_type s = codes.find('_');
    const std::string reste = s == std::string::npos ? std::string() : codes.substr(s + 1);
    // For "_CYCLES_A_B.pdf", codes is "A_B.pdf", premier "A" and reste "B.pdf", so the name ends
    // with "(Cycles A à B)". The node read from the file name is kept.
    f.Nom = Format("%s (Cycles %s à %s)", f.Nom.c_str(), premier.c_str(), reste.substr(0, reste.find('.')).c_str());
  } else if (Chemin.find("_CYCLE") != std::string::npos) {
    const std::string codes = ApresMarque(Chemin, "_CYCLE");
    const std::string cycle = codes.substr(0, codes.find('.'));
    // For a single cycle, the cycle's node replaces the one read from the file name.
    f.Noeud = NoeudCycle(cycle);
    f.Nom = Format("%s (Cycle %s)", f.Nom.c_str(), cycle.c_str());
  }
  return f;
}

bool DossierConnuDuComposant(const std::string& CodeDossier) {
  std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(true);
  if (!lien || !lien->MySqlAccessible() || !lien->Connecter()) {
    KELLog::Signaler("(F_MultiTraitement) Impossible de dialoguer avec Praxova !");
    return false;
  }
  try {
    const TypeIDossier d = lien->GetDossier(CodeDossier);
    int64_t adresse = 0;
    // An address id that is blank, not numeric or zero counts as an unknown dossier.
    return TryStrToInt64(Trim(d.AdrId), adresse) && adresse != 0;
  } catch (const std::exception& e) {
    throw EGestion(std::string("(F_MultiTraitement) Erreur lors de la communication avec Praxova ! ") + e.what());
  }
}

void TMajGEDMulti::Executer() {
  std::string temp = KELChemin::GetCheminTemp();
  if (temp.empty()) temp = fs::temp_directory_path().string();
  const fs::path source = fs::path(temp) / "MULTITRT";
  std::vector<std::string> fichiers;
  // With the error code, a missing or unreadable folder ends the loop without an exception and
  // leaves the list as it stands.
  std::error_code ec;
  // The folder is shared by every user of the machine: only this user's own plain files are filed, so that nobody
  // else can have a file of theirs (or a link to one) filed into a dossier.
  for (fs::directory_iterator i(source, ec), fin; !ec && i != fin; i.increment(ec)) {
    // lstat describes the link itself where stat would follow it, so a symbolic link fails the
    // S_ISREG test.
    struct stat infos {};
    if (UpperCase(i->path().extension().string()) == ".PDF" && ::lstat(i->path().c_str(), &infos) == 0 && S_ISREG(infos.st_mode) &&
        infos.st_uid == ::geteuid())
      fichiers.push_back(i->path().string());
  }
  // Directory iteration has no defined order; sorting makes the filing order repeatable.
  std::sort(fichiers.begin(), fichiers.end());
  for (const std::string& chemin : fichiers) {
    const TFichierGEDMulti f = LireFichierGEDMulti(chemin);
    if (!DossierConnuDuComposant(f.Dossier)) continue;
    std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
    // A file whose link cannot be opened or whose dossier is refused is skipped, and the next ones
    // are still tried.
    if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(f.Dossier)) continue;
    // The exercise follows from the document's own date, passed as text such as 20241231, not from
    // the day of filing.
    const std::string exercice = lien->RecupererAnneeExercice(FormatDateTime("yyyymmdd", f.Date));
    lien->AjouterDocumentAuto(chemin, std::to_string(f.Noeud), f.Nom, "", exercice, "", 0, Now(), true);
  }
}

void EnregistrerMajGEDMulti() {
  if (!TExecuter::EstEnregistree("TMajGEDMulti")) TExecuter::Enregistrer<TMajGEDMulti>("TMajGEDMulti");
}

}  // namespace kel
