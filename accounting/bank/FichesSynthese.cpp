// The folder rules of the summary-sheet viewer (see FichesSynthese.h).
#include "accounting/bank/FichesSynthese.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/Conversions.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// The error-code overloads keep a missing or unreadable folder from throwing: the loop ends and
// what was read so far, possibly nothing, is returned. The sort is needed because directory
// iteration has no defined order.
std::vector<fs::path> Entrees(const std::string& Repertoire, bool Dossiers) {
  std::vector<fs::path> r;
  std::error_code ec;
  for (fs::directory_iterator it(Repertoire, ec), fin; !ec && it != fin; it.increment(ec))
    if (it->is_directory(ec) == Dossiers) r.push_back(it->path());
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

bool FiltreExclut(const std::string& Filtre, const std::string& Nom) {
  if (Filtre.empty()) return false;
  const std::string nom = UpperCase(Nom);
  size_t debut = 0;
  while (true) {
    const size_t fin = Filtre.find(' ', debut);
    const std::string mot = UpperCase(Filtre.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    // With the filter "dupont 2023", the name "Dupont_2022.pdf" passes the first word and is left
    // out by the second.
    if (mot.empty() || nom.find(mot) == std::string::npos) return true;
    if (fin == std::string::npos) return false;
    // After a trailing blank this equals the filter's length, where substr still gives an empty
    // word, so the name is left out.
    debut = fin + 1;
  }
}

int32_t CompterFichiersPDF(const std::string& Repertoire, bool FiltreActif, const std::string& Filtre) {
  int32_t n = 0;
  for (const fs::path& d : Entrees(Repertoire, true)) n += CompterFichiersPDF(d.string(), FiltreActif, Filtre);
  for (const fs::path& f : Entrees(Repertoire, false)) {
    const std::string nom = f.filename().string();
    // The words are consulted only when FiltreActif is true; a filter passed without it has no
    // effect.
    if (nom.find(".pdf") != std::string::npos && !(FiltreActif && FiltreExclut(UpperCase(Filtre), UpperCase(nom)))) ++n;
  }
  return n;
}

std::vector<std::string> ListerRepertoires(const std::string& Repertoire) {
  std::vector<std::string> r;
  for (const fs::path& d : Entrees(Repertoire, true)) r.push_back(d.string());
  return r;
}

std::vector<std::string> FichiersPDF(const std::string& Repertoire) {
  std::vector<std::string> r;
  for (const fs::path& f : Entrees(Repertoire, false))
    if (LowerCase(f.extension().string()) == ".pdf") r.push_back(f.string());
  return r;
}

std::vector<std::string> ListerFichiersPDF(const std::string& Repertoire) {
  std::vector<std::string> r;
  // Depth first: "A/x.pdf" comes before "a.pdf" of the folder itself, whatever their names.
  for (const fs::path& d : Entrees(Repertoire, true)) {
    const std::vector<std::string> sous = ListerFichiersPDF(d.string());
    r.insert(r.end(), sous.begin(), sous.end());
  }
  const std::vector<std::string> ici = FichiersPDF(Repertoire);
  r.insert(r.end(), ici.begin(), ici.end());
  return r;
}

std::vector<std::vector<std::string>> LotsDeFichiers(const std::vector<std::string>& Fichiers, size_t Taille) {
  std::vector<std::vector<std::string>> lots;
  // Taille must be above 0, or the index would never advance. 70 files by 32 give batches of 32,
  // 32 and 6.
  for (size_t i = 0; i < Fichiers.size(); i += Taille)
    lots.emplace_back(Fichiers.begin() + i, Fichiers.begin() + std::min(Fichiers.size(), i + Taille));
  return lots;
}

int32_t ZoomSaisiSynthese(const std::string& Texte) {
  std::string chiffres;
  for (char c : Texte)
    if (c >= '0' && c <= '9') chiffres += c;
  if (chiffres.empty()) return 0;
  // Answered before the conversion, since std::stoi throws on a number too large for an int. The
  // length counts leading zeros too, so "00050" gives 500.
  if (chiffres.size() > 4) return 500;
  return std::min(std::stoi(chiffres), 500);
}

bool PlaceReduiteSynthese(int Haut, int HauteurEcran, TPlaceFenetre& Place) {
  // Place is left untouched here, so the caller must test the result before using it.
  if (Haut + 80 == HauteurEcran) return false;
  Place = {8, HauteurEcran - 80, 265, 39};
  return true;
}

TPlaceFenetre PlaceRestaureeSynthese(int LargeurEcran, int HauteurEcran) {
  // nearbyint in the default rounding mode takes a half to the even neighbour.
  const auto arrondi = [](double V) { return static_cast<int>(std::nearbyint(V)); };
  TPlaceFenetre p;
  p.Largeur = arrondi(LargeurEcran / 1.5);
  p.Hauteur = arrondi(HauteurEcran / 1.5);
  // Centred from the size already rounded: a width of 1366 gives 911, then 683 - 455.5 = 227.5,
  // taken to 228.
  p.Gauche = arrondi(LargeurEcran / 2.0 - p.Largeur / 2.0);
  p.Haut = arrondi(HauteurEcran / 2.0 - p.Hauteur / 2.0);
  return p;
}

}  // namespace kel
