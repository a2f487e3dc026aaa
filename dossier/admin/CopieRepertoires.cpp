// Folder copy from a reference environment.
#include "dossier/admin/CopieRepertoires.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Leading slashes are removed from the relative part because the path operator "/" drops the base
// when its right side starts at a root: "/ref" joined with "/Etats" would give "/Etats" instead of
// "/ref/Etats". An empty relative part gives the folder itself.
fs::path Chemin(const std::string& Repertoire, const std::string& Relatif = "") {
  std::string r = KELFichier::NormaliserSeparateurs(Relatif);
  while (!r.empty() && r.front() == '/') r.erase(r.begin());
  return r.empty() ? fs::path(KELFichier::NormaliserSeparateurs(Repertoire)) : fs::path(KELFichier::NormaliserSeparateurs(Repertoire)) / r;
}

// Compares the text of the two paths, without case and without trailing slashes: "C:/Prog/" and
// "c:/prog" are the same folder. The copies rely on it to avoid writing a folder onto itself.
bool MemeRepertoire(const std::string& a, const std::string& b) {
  auto normal = [](std::string s) {
    s = UpperCase(KELFichier::NormaliserSeparateurs(s));
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
  };
  return normal(a) == normal(b);
}

// Counts one level only; files in subfolders are left out. A folder that cannot be opened gives an
// empty iteration, hence 0.
int FichiersDirects(const fs::path& Repertoire) {
  std::error_code ec;
  int n = 0;
  for (const auto& e : fs::directory_iterator(Repertoire, ec))
    if (e.is_regular_file()) ++n;
  return n;
}

void CopierFichier(const fs::path& Source, const fs::path& Destination) {
  std::error_code ec;
  // The parent folders come first because copy_file does not create them, and an entry may name a
  // file inside a folder the destination lacks.
  fs::create_directories(Destination.parent_path(), ec);
  fs::copy_file(Source, Destination, fs::copy_options::overwrite_existing, ec);
}

// Merges into the destination: files of the same name are overwritten, and those the source does
// not have stay in place.
void CopierArbre(const fs::path& Source, const fs::path& Destination) {
  std::error_code ec;
  fs::create_directories(Destination, ec);
  fs::copy(Source, Destination, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
}

// The files directly in the folder matching "C_Plaq*.mdb", case ignored.
std::vector<fs::path> BasesPlaquettes(const std::string& Communs) {
  std::vector<fs::path> r;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Chemin(Communs), ec)) {
    const std::string nom = UpperCase(e.path().filename().string());
    // The minimum of 10 is the prefix (6) plus the extension (4), so the shortest name accepted is
    // "C_PLAQ.MDB".
    if (e.is_regular_file() && nom.rfind("C_PLAQ", 0) == 0 && nom.size() >= 10 && nom.substr(nom.size() - 4) == ".MDB")
      r.push_back(e.path());
  }
  return r;
}

}  // namespace

std::vector<std::string> TCopieRepertoiresConfig::EntreesLivraison(const std::string& Repertoire) {
  std::vector<std::string> entrees;
  const fs::path marqueur = Chemin(Repertoire, FichierLivraison);
  if (!fs::exists(marqueur)) return entrees;
  for (std::string ligne : KELFichier::DecouperLignes(KELFichier::LireFichier(marqueur.string()))) {
    ligne = Trim(ligne);
    if (ligne.empty()) continue;
    // An entry such as "Modeles\*" becomes "Modeles\" and so designates the folder. A line of
    // several asterisks alone, such as "**", ends up empty, which is why emptiness is tested again
    // afterwards.
    if (ligne != "*") std::erase(ligne, '*');
    if (!ligne.empty()) entrees.push_back(ligne);
  }
  return entrees;
}

bool TCopieRepertoiresConfig::ReferenceAJour(const std::string& RepProgramme, const std::string& RepEtats) {
  return fs::exists(Chemin(RepProgramme, FichierLivraison)) && fs::exists(Chemin(RepEtats, FichierLivraison));
}

// Each branch ends in "les " or "l'" so that the shared ending can follow directly. At least one
// flag is expected to be true, since with neither the layouts' wording comes out.
std::string TCopieRepertoiresConfig::Question(bool Programmes, bool Etats) {
  std::string q = "Le répertoire des ";
  if (Programmes && Etats)
    q += "programmes et des états de cet environnement sont vides.\r\nSouhaitez-vous les ";
  else if (Programmes)
    q += "programmes de cet environnement est vide.\r\nSouhaitez-vous l'";
  else
    q += "états de cet environnement est vide.\r\nSouhaitez-vous l'";
  return q + "alimenter depuis un environnement de référence ?";
}

// Adds to Compte without resetting it, so several sources can be summed in one count. A folder of
// 3 files and a single file give Fichiers 4, FichiersDesRepertoires 3 and Repertoires 1, hence a
// Poids of 3.
void TCopieRepertoiresConfig::CompterLivraison(const std::string& Source, TCompte& Compte) {
  for (const std::string& e : EntreesLivraison(Source)) {
    // "*" counts as one entry, as it advances the bar by one.
    if (e != "*" && fs::is_directory(Chemin(Source, e))) {
      const int n = FichiersDirects(Chemin(Source, e));
      Compte.Fichiers += n;
      Compte.FichiersDesRepertoires += n;
      ++Compte.Repertoires;
    } else {
      ++Compte.Fichiers;
    }
  }
}

// Uses the same units as CopierPersonnalise: each top-level folder is one Repertoires, each
// top-level file one step, and each layout base one step when ConfigAccess is set. Changing one
// method without the other would put the bar out of step with its maximum.
void TCopieRepertoiresConfig::CompterPersonnalise(const std::string& Source, const std::string& CommunsSource,
                                                  bool ConfigAccess, TCompte& Compte) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Chemin(Source), ec)) {
    if (e.is_directory()) {
      const int n = FichiersDirects(e.path());
      Compte.Fichiers += n;
      Compte.FichiersDesRepertoires += n;
      ++Compte.Repertoires;
    } else if (e.is_regular_file()) {
      ++Compte.Fichiers;
    }
  }
  if (ConfigAccess) Compte.Fichiers += static_cast<int>(BasesPlaquettes(CommunsSource).size());
}

void TCopieRepertoiresConfig::CopierLivraison(const std::string& Source, const std::string& Destination, double Poids,
                                              const TAvancer& Avancer) {
  if (MemeRepertoire(Source, Destination) || !fs::exists(Chemin(Source, FichierLivraison))) return;
  for (const std::string& e : EntreesLivraison(Source)) {
    if (e == "*") {
      std::error_code ec;
      for (const auto& f : fs::directory_iterator(Chemin(Source), ec))
        if (f.is_regular_file()) CopierFichier(f.path(), Chemin(Destination) / f.path().filename());
    } else if (fs::is_directory(Chemin(Source, e))) {
      CopierArbre(Chemin(Source, e), Chemin(Destination, e));
    } else if (fs::exists(Chemin(Source, e))) {
      CopierFichier(Chemin(Source, e), Chemin(Destination, e));
    }
    // A folder advances the bar by the average, not by its own file count: folders of 2 and 4
    // files give a Poids of 3, and two steps of 3 still reach the 6 counted. The entry "*"
    // advances by 1 however many files it brings.
    if (Avancer) Avancer(e != "*" && fs::is_directory(Chemin(Destination, e)) ? Poids : 1);
  }
  // Brings the marker even when no entry covers it, so the destination can in turn pass the marker
  // test of ReferenceAJour. With a "*" entry it is simply written again.
  CopierFichier(Chemin(Source, FichierLivraison), Chemin(Destination, FichierLivraison));
}

void TCopieRepertoiresConfig::CopierPersonnalise(const std::string& Source, const std::string& Destination, double Poids,
                                                 const std::string& CommunsSource, const std::string& CommunsDestination,
                                                 bool ConfigAccess, const TAvancer& Avancer) {
  // Unlike CopierLivraison, this needs no marker: an existing source folder is enough, and its
  // whole content is taken.
  if (MemeRepertoire(Source, Destination) || !fs::is_directory(Chemin(Source))) return;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Chemin(Source), ec))
    if (e.is_directory()) {
      CopierArbre(e.path(), Chemin(Destination) / e.path().filename());
      if (Avancer) Avancer(Poids);
    }
  for (const auto& e : fs::directory_iterator(Chemin(Source), ec))
    if (e.is_regular_file()) {
      CopierFichier(e.path(), Chemin(Destination) / e.path().filename());
      if (Avancer) Avancer(1);
    }
  // From here on only the commons' layout bases remain; they go to the commons' destination, not
  // to the layout folder.
  if (!ConfigAccess) return;
  for (const fs::path& base : BasesPlaquettes(CommunsSource)) {
    CopierFichier(base, Chemin(CommunsDestination) / base.filename());
    if (Avancer) Avancer(1);
  }
}

// Rounds down, so 199 out of 200 shows "99%" and not "100%". A Maximum of 0, when nothing was
// counted, gives "0%" instead of a division by zero.
std::string TCopieRepertoiresConfig::Pourcentage(double Position, double Maximum) {
  const double p = Maximum > 0 ? std::min(100.0, Position / Maximum * 100) : 0;
  return std::to_string(static_cast<int>(std::floor(p))) + "%";
}

}  // namespace kel
