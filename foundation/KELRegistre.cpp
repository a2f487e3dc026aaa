/*
 * Keeps registry keys and typed values in text files, one for HKEY_LOCAL_MACHINE and one for the
 * other roots. Each read parses the whole file again without taking the lock; each change goes
 * through ModifierFichier, which re-reads the file under an exclusive lock and replaces it by a
 * rename, so a reader meets either the old content or the new. KELRegistre works on a single text
 * value at a time. TRegistre loads one key into typed fields held in memory, hands them out
 * through Champ, and Enregistrer merges them back into the file in one change.
 */
#include "foundation/KELRegistre.h"

#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// One "[...]" section of the file. Sections and values stay in file order, and EcrireTexte writes
// them in that order.
struct TCle {
  std::string Chemin;
  std::vector<TValeurRegistre> Valeurs;
};

// Folds ASCII letters only: "Nom" equals "NOM", but an accented letter has to match in its exact
// form.
bool MemeNom(const std::string& a, const std::string& b) {
  return utf8::MinusculesAscii(a) == utf8::MinusculesAscii(b);
}

// Key paths are kept with "\" separators; "/" is accepted on input and a leading or trailing "\" ignored.
std::string NormaliserCle(std::string cle) {
  for (char& c : cle)
    if (c == '/') c = '\\';
  while (!cle.empty() && cle.front() == '\\') cle.erase(cle.begin());
  while (!cle.empty() && cle.back() == '\\') cle.pop_back();
  return cle;
}

// Inverse of LireGuillemets. Line breaks must become the two characters \n or \r, because
// LireFichier works line by line and a raw break would cut the value in two.
std::string Echapper(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\\' || c == '"') r += '\\';
    if (c == '\n') { r += "\\n"; continue; }
    if (c == '\r') { r += "\\r"; continue; }
    r += c;
  }
  return r;
}

// Reads a quoted text starting at pos (on the opening quote); pos ends after the closing quote.
bool LireGuillemets(const std::string& ligne, size_t& pos, std::string& texte) {
  // Not on an opening quote: pos and texte are left as they were.
  if (pos >= ligne.size() || ligne[pos] != '"') return false;
  texte.clear();
  for (++pos; pos < ligne.size(); ++pos) {
    char c = ligne[pos];
    if (c == '"') { ++pos; return true; }
    if (c == '\\' && pos + 1 < ligne.size()) {
      char s = ligne[++pos];
      texte += s == 'n' ? '\n' : s == 'r' ? '\r' : s;
    } else {
      texte += c;
    }
  }
  // No closing quote: texte already holds what was read and pos is at the end of the line, so
  // callers must reset both themselves.
  return false;
}

// "01,00,ff" (blanks and an empty list allowed); false when a byte does not read.
bool LireOctets(const std::string& texte, std::vector<uint8_t>& octets) {
  octets.clear();
  std::string chiffres;
  for (char c : texte) {
    if (c == ' ' || c == '\t') continue;
    if (c != ',') {
      chiffres += c;
      continue;
    }
    // Digits are checked first because strtoul reports no error by itself: it would read "0g" as 0
    // and accept a sign.
    if (chiffres.size() != 2 || !std::isxdigit(static_cast<unsigned char>(chiffres[0])) ||
        !std::isxdigit(static_cast<unsigned char>(chiffres[1])))
      return false;
    octets.push_back(static_cast<uint8_t>(std::strtoul(chiffres.c_str(), nullptr, 16)));
    chiffres.clear();
  }
  // An empty last group is valid only when the whole text is blank: "" gives no bytes, while "01,"
  // is refused.
  if (chiffres.empty()) return texte.find_first_not_of(" \t") == std::string::npos;
  if (chiffres.size() != 2 || !std::isxdigit(static_cast<unsigned char>(chiffres[0])) ||
      !std::isxdigit(static_cast<unsigned char>(chiffres[1])))
    return false;
  octets.push_back(static_cast<uint8_t>(std::strtoul(chiffres.c_str(), nullptr, 16)));
  return true;
}

// Lines that cannot be read never stop the program from starting: they are kept, unread, as they stand
// (TValeurRegistre::Autre), so that rewriting the file loses none of them. lisible
// becomes false when the file exists (or may exist) but cannot be opened.
std::vector<TCle> LireFichier(const std::string& chemin, bool* lisible = nullptr) {
  std::vector<TCle> cles;
  // A folder opens and reads as an empty file: it is no settings file either.
  std::error_code erreurType;
  const fs::file_status etat = fs::status(chemin, erreurType);
  if (fs::exists(etat) && !fs::is_regular_file(etat)) {
    if (lisible != nullptr) *lisible = false;
    return cles;
  }
  std::ifstream f(chemin, std::ios::binary);
  if (!f.is_open()) {
    std::error_code ec;
    const bool existe = fs::exists(chemin, ec);
    // A missing file counts as readable and simply holds no keys. When even its existence cannot
    // be established it counts as unreadable, so that ModifierFichier does not write over it.
    if (lisible != nullptr) *lisible = !existe && !ec;
    return cles;
  }
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne[0] == ';') continue;
    if (ligne[0] == '[' && ligne.back() == ']') {
      cles.push_back({NormaliserCle(ligne.substr(1, ligne.size() - 2)), {}});
      continue;
    }
    if (cles.empty()) continue;
    // Binary data wrapped over several lines: each but the last ends with "\".
    std::string suite;
    while (!ligne.empty() && ligne.back() == '\\' && ligne.find("=hex") != std::string::npos && std::getline(f, suite)) {
      if (!suite.empty() && suite.back() == '\r') suite.pop_back();
      ligne.pop_back();
      // On a blank continuation find_first_not_of gives npos, and substr would throw; the minimum
      // turns that into an empty text.
      ligne += suite.substr(std::min(suite.find_first_not_of(" \t"), suite.size()));
    }
    size_t pos = 0;
    TValeurRegistre v;
    // Without a readable name and its "=", the entire line is kept in Texte. Nom is cleared
    // because LireGuillemets may have filled it before failing, and LigneBrute keeps the line out
    // of searches by name.
    if (!LireGuillemets(ligne, pos, v.Nom) || pos >= ligne.size() || ligne[pos] != '=') {
      v.Nom.clear();
      v.Type = TValeurRegistre::Autre;
      v.Texte = ligne;
      v.LigneBrute = true;
    } else if (ligne.compare(++pos, 6, "dword:") == 0) {
      v.Type = TValeurRegistre::Entier;
      // Goes through the unsigned value so that negative numbers survive: dword:ffffffff reads as
      // -1.
      v.Valeur = static_cast<int32_t>(std::strtoul(ligne.c_str() + pos + 6, nullptr, 16));
    } else if (ligne.compare(pos, 4, "hex:") == 0 && LireOctets(ligne.substr(pos + 4), v.Octets)) {
      v.Type = TValeurRegistre::Binaire;
    } else {
      // LireGuillemets moves pos even when it fails; debut keeps the place from which the unread
      // data is copied.
      const size_t debut = pos;
      if (!LireGuillemets(ligne, pos, v.Texte)) {
        v.Type = TValeurRegistre::Autre;
        v.Texte = ligne.substr(debut);
      }
    }
    cles.back().Valeurs.push_back(v);
  }
  return cles;
}

// Produces the form LireFichier parses; a change to either one must be matched in the other. Raw
// lines and Autre data go out unescaped, since they were stored exactly as read.
std::string EcrireTexte(const std::vector<TCle>& cles) {
  std::ostringstream o;
  for (const TCle& cle : cles) {
    o << '[' << cle.Chemin << "]\n";
    for (const TValeurRegistre& v : cle.Valeurs) {
      if (v.LigneBrute) {
        o << v.Texte << '\n';
        continue;
      }
      o << '"' << Echapper(v.Nom) << "\"=";
      if (v.Type == TValeurRegistre::Autre) {
        o << v.Texte << '\n';
      } else if (v.Type == TValeurRegistre::Binaire) {
        o << "hex:";
        for (size_t i = 0; i < v.Octets.size(); ++i) {
          char hex[4];
          std::snprintf(hex, sizeof hex, "%02x", v.Octets[i]);
          o << (i > 0 ? "," : "") << hex;
        }
        o << '\n';
      } else if (v.Type == TValeurRegistre::Entier) {
        char hex[16];
        // The unsigned cast gives eight digits at most, -1 becoming dword:ffffffff; with the
        // prefix and the final zero that takes 15 of the 16 bytes.
        std::snprintf(hex, sizeof hex, "dword:%08x", static_cast<uint32_t>(v.Valeur));
        o << hex << '\n';
      } else {
        o << '"' << Echapper(v.Texte) << "\"\n";
      }
    }
    o << '\n';
  }
  return o.str();
}

// Expects a path already passed through NormaliserCle. The first of two sections with the same
// name wins, and the pointer is valid only until the vector changes size.
TCle* TrouverCle(std::vector<TCle>& cles, const std::string& chemin) {
  for (TCle& c : cles)
    if (MemeNom(c.Chemin, chemin)) return &c;
  return nullptr;
}

[[noreturn]] void EchecEcriture(const std::string& chemin) {
  throw EInOutError("Impossible d'enregistrer les paramètres dans le fichier \"" + chemin + "\" !");
}

}  // namespace

// Any root other than HKEY_LOCAL_MACHINE shares the per-user file. An environment variable that is
// set but empty counts as absent.
std::string TStockRegistre::CheminFichier(HKEY racine) {
  if (racine == HKEY_LOCAL_MACHINE) {
    const char* machine = std::getenv("KEL_REGISTRE_MACHINE");
    return machine && *machine ? machine : "/etc/velta-romis/registre.ini";
  }
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && *config) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.config";
  }
  return base + "/velta-romis/registre.ini";
}

// Returns false both for an absent key and for an unreadable file; Lisible tells the two apart. On
// false, valeurs is left untouched.
bool TStockRegistre::LireCle(HKEY racine, const std::string& cle, std::vector<TValeurRegistre>& valeurs, bool* Lisible) {
  bool lisible = true;
  std::vector<TCle> cles = LireFichier(CheminFichier(racine), &lisible);
  if (Lisible != nullptr) *Lisible = lisible;
  TCle* trouvee = TrouverCle(cles, NormaliserCle(cle));
  if (!trouvee) return false;
  valeurs = trouvee->Valeurs;
  return true;
}

namespace {

// Re-reads the file under the lock, lets Changer alter its keys and replaces the file atomically; nothing is
// written when Changer answers false.
void ModifierFichier(HKEY racine, const std::function<bool(std::vector<TCle>&)>& Changer) {
  const std::string chemin = TStockRegistre::CheminFichier(racine);
  std::error_code ec;
  // The error code is not examined here: if the folder is still missing, opening the lock file
  // below fails and reports it.
  fs::create_directories(fs::path(chemin).parent_path(), ec);

  // The lock sits on a separate file because the rename replaces the settings file itself: a lock
  // held on the old one would not stop a process opening the new one. flock waits for the current
  // holder, even within the same process, so Changer must not start another modification.
  int verrou = open((chemin + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (verrou < 0 || flock(verrou, LOCK_EX) != 0) {
    if (verrou >= 0) close(verrou);
    EchecEcriture(chemin);
  }
  // Releases the lock on each way out, including the exceptions thrown by EchecEcriture and the
  // return when nothing changed.
  struct Liberer {
    int fd;
    ~Liberer() { flock(fd, LOCK_UN); close(fd); }
  } liberer{verrou};

  bool lisible = true;
  std::vector<TCle> cles = LireFichier(chemin, &lisible);
  // An unreadable file gives an empty key list; going on would replace its content with almost
  // nothing.
  if (!lisible) EchecEcriture(chemin);
  if (!Changer(cles)) return;

  // Being in the same folder keeps the rename within one file system, which it needs to be atomic.
  // The fixed name is free to use because the lock is held.
  const std::string temporaire = chemin + ".tmp";
  std::string texte = EcrireTexte(cles);
  int fd = open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) EchecEcriture(chemin);
  // A partial write counts as a failure, and fsync puts the data on disk before the rename makes
  // it visible.
  bool ok = write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size()) && fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is closed even when the write has
  // failed.
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temporaire.c_str(), chemin.c_str()) != 0) {
    unlink(temporaire.c_str());
    EchecEcriture(chemin);
  }
}

// The path lies under the key (a subkey at any depth).
bool SousCleDe(const std::string& chemin, const std::string& cle) {
  // Testing the separator keeps "AB\C" from passing as a subkey of "A", while "A\B" does. An empty
  // cle matches nothing, since normalised paths do not begin with "\".
  return chemin.size() > cle.size() + 1 && chemin[cle.size()] == '\\' && MemeNom(chemin.substr(0, cle.size()), cle);
}

}  // namespace

// Merges into the key: values it is not given stay as they are. An empty list still creates a
// missing key, which Charger relies on.
void TStockRegistre::EcrireValeurs(HKEY racine, const std::string& cle, const std::vector<TValeurRegistre>& valeurs) {
  const std::string normalisee = NormaliserCle(cle);
  ModifierFichier(racine, [&](std::vector<TCle>& cles) {
    TCle* c = TrouverCle(cles, normalisee);
    if (!c) {
      cles.push_back({normalisee, {}});
      // Taken after push_back, which may move the elements.
      c = &cles.back();
    }
    for (const TValeurRegistre& v : valeurs) {
      bool remplacee = false;
      // Raw lines are skipped because their empty name would match a value whose name is empty,
      // and the line would be overwritten.
      for (TValeurRegistre& existante : c->Valeurs)
        if (!existante.LigneBrute && MemeNom(existante.Nom, v.Nom)) { existante = v; remplacee = true; break; }
      if (!remplacee) c->Valeurs.push_back(v);
    }
    return true;
  });
}

// Lists the direct children only. For the key "A", the section "A\B\C" yields "B" even if "A\B"
// has no section of its own; names differing only in ASCII case are listed once, spelled as first
// met.
std::vector<std::string> TStockRegistre::SousCles(HKEY racine, const std::string& cle) {
  const std::string normalisee = NormaliserCle(cle);
  std::vector<std::string> noms;
  for (const TCle& c : LireFichier(CheminFichier(racine))) {
    if (!SousCleDe(c.Chemin, normalisee)) continue;
    std::string nom = c.Chemin.substr(normalisee.size() + 1);
    nom = nom.substr(0, nom.find('\\'));
    bool deja = false;
    for (const std::string& n : noms) deja = deja || MemeNom(n, nom);
    if (!deja) noms.push_back(nom);
  }
  return noms;
}

// Removes the key together with its subkeys at any depth. When nothing matches, Changer answers
// false, the file is not rewritten and the result is false.
bool TStockRegistre::SupprimerCle(HKEY racine, const std::string& cle) {
  const std::string normalisee = NormaliserCle(cle);
  bool supprimee = false;
  ModifierFichier(racine, [&](std::vector<TCle>& cles) {
    const size_t avant = cles.size();
    std::erase_if(cles, [&](const TCle& c) { return MemeNom(c.Chemin, normalisee) || SousCleDe(c.Chemin, normalisee); });
    supprimee = cles.size() != avant;
    return supprimee;
  });
  return supprimee;
}

bool TStockRegistre::SupprimerValeur(HKEY racine, const std::string& cle, const std::string& nom) {
  const std::string normalisee = NormaliserCle(cle);
  bool supprimee = false;
  ModifierFichier(racine, [&](std::vector<TCle>& cles) {
    TCle* c = TrouverCle(cles, normalisee);
    if (!c) return false;
    const size_t avant = c->Valeurs.size();
    std::erase_if(c->Valeurs, [&](const TValeurRegistre& v) { return !v.LigneBrute && MemeNom(v.Nom, nom); });
    supprimee = c->Valeurs.size() != avant;
    return supprimee;
  });
  return supprimee;
}

// Only text is returned: a number or binary data gives an empty string, just as an absent key or
// entry does.
std::string KELRegistre::Lire(HKEY cleGlobale, const std::string& cleLocale, const std::string& entree) {
  std::vector<TValeurRegistre> valeurs;
  if (!TStockRegistre::LireCle(cleGlobale, cleLocale, valeurs)) return std::string();
  for (const TValeurRegistre& v : valeurs)
    if (!v.LigneBrute && MemeNom(v.Nom, entree)) return v.Type == TValeurRegistre::Chaine ? v.Texte : std::string();
  return std::string();
}

// The stored entry is replaced whole, type included, so one that held a number becomes text.
void KELRegistre::Ecrire(HKEY cleGlobale, const std::string& cleLocale, const std::string& entree,
                         const std::string& valeur) {
  TValeurRegistre v;
  v.Nom = entree;
  v.Texte = valeur;
  TStockRegistre::EcrireValeurs(cleGlobale, cleLocale, {v});
}

// ---- Typed values --------------------------------------------------------------------------------

namespace {

// "TRUE" / "VRAI" in any case, or "1".
bool TexteVrai(const std::string& texte) {
  const std::string majuscules = UpperCase(texte);
  return majuscules == KELValSQLJet::Instance().Booleen(true) || majuscules == KELValSQL::BooleenFrancais(true) ||
         texte == "1";
}

void Ajouter(std::vector<TValeurRegistre>& cle, const std::string& nom, const std::string& texte) {
  TValeurRegistre v;
  v.Nom = nom;
  v.Texte = texte;
  cle.push_back(v);
}

void Ajouter(std::vector<TValeurRegistre>& cle, const std::string& nom, int32_t valeur) {
  TValeurRegistre v;
  v.Nom = nom;
  v.Type = TValeurRegistre::Entier;
  v.Valeur = valeur;
  cle.push_back(v);
}

}  // namespace

int32_t TValRegString::GetAsInteger() const {
  int32_t valeur = 0;
  if (!TryStrToInt(FValeur, valeur))
    throw EGestionRegistre(Format("La clé de registre \"%s\" n'est pas une valeur entière correcte !", Nom()));
  return valeur;
}

void TValRegString::SetAsInteger(int32_t Valeur) { FValeur = std::to_string(Valeur); }
bool TValRegString::GetAsBoolean() const { return TexteVrai(FValeur); }
// Stores the word that TexteVrai compares with, so GetAsBoolean reads the same value back.
void TValRegString::SetAsBoolean(bool Valeur) { FValeur = KELValSQLJet::Instance().Booleen(Valeur); }
void TValRegString::EcrireDansRegistre(std::vector<TValeurRegistre>& Cle) const { Ajouter(Cle, Nom(), FValeur); }

std::string TValRegInteger::GetAsString() const { return std::to_string(FValeur); }

// Text that is not an integer leaves the value unchanged and raises nothing, whereas
// TValRegString::GetAsInteger throws.
void TValRegInteger::SetAsString(const std::string& Valeur) {
  int32_t v = 0;
  if (TryStrToInt(Valeur, v)) FValeur = v;
}

void TValRegInteger::EcrireDansRegistre(std::vector<TValeurRegistre>& Cle) const { Ajouter(Cle, Nom(), FValeur); }

std::string TValRegBoolean::GetAsString() const { return KELValSQLJet::Instance().Booleen(FValeur); }
void TValRegBoolean::SetAsString(const std::string& Valeur) { FValeur = TexteVrai(Valeur); }
void TValRegBoolean::EcrireDansRegistre(std::vector<TValeurRegistre>& Cle) const {
  if (!FBinaire) {
    // The int argument selects the integer form of Ajouter, so the value is stored as
    // dword:00000001 or dword:00000000 and Charger loads it back as a TValRegInteger.
    Ajouter(Cle, Nom(), FValeur ? 1 : 0);
    return;
  }
  TValeurRegistre v;
  v.Nom = Nom();
  v.Type = TValeurRegistre::Binaire;
  // Four bytes are needed: Charger takes binary data for a boolean only at that size. True is
  // written as hex:01,00,00,00.
  v.Octets = {static_cast<uint8_t>(FValeur ? 1 : 0), 0, 0, 0};
  Cle.push_back(v);
}

// ---- TRegistre -------------------------------------------------------------------------------------

void TRegistre::EchecOuverture() const {
  throw EGestionRegistre(Format("Imposible d'ouvrir le registre \"%s\" !", FChemin));
}

// Destroys the fields loaded before, so references obtained from Champ no longer hold after this
// call.
void TRegistre::Charger() {
  FValeurs.clear();
  std::vector<TValeurRegistre> valeurs;
  // An unreadable file also ends up here; EcrireValeurs then refuses to write and the failure
  // surfaces as EchecOuverture. An absent key is created at once with no values.
  if (!TStockRegistre::LireCle(FRootKey, FChemin, valeurs)) {
    try {
      TStockRegistre::EcrireValeurs(FRootKey, FChemin, {});
    } catch (const Exception&) {
      EchecOuverture();
    }
  }
  // Values of other kinds or sizes get no field; they stay in the file, since Enregistrer replaces
  // only entries whose names it holds.
  for (const TValeurRegistre& v : valeurs) {
    if (v.Type == TValeurRegistre::Entier) {
      FValeurs.push_back(std::make_unique<TValRegInteger>(v.Nom, v.Valeur));
    } else if (v.Type == TValeurRegistre::Chaine) {
      FValeurs.push_back(std::make_unique<TValRegString>(v.Nom, v.Texte));
    } else if (v.Type == TValeurRegistre::Binaire && v.Octets.size() == sizeof(int32_t)) {
      const bool vrai = std::any_of(v.Octets.begin(), v.Octets.end(), [](uint8_t o) { return o != 0; });
      FValeurs.push_back(std::make_unique<TValRegBoolean>(v.Nom, vrai, true));
    }
  }
}

// Names are compared exactly here, letter case included.
TValReg* TRegistre::Trouver(const std::string& Nom) const {
  for (const auto& v : FValeurs)
    if (v->Nom() == Nom) return v.get();
  return nullptr;
}

bool TRegistre::Existe(const std::string& Nom) const { return Trouver(Nom) != nullptr; }

// Defaut serves only when the field is absent; the new field reaches the file at the next
// Enregistrer. The reference outlives later additions because each field is allocated separately.
TValReg& TRegistre::Champ(const std::string& Nom, const std::string& Defaut) {
  if (TValReg* v = Trouver(Nom)) return *v;
  return *FValeurs.emplace_back(std::make_unique<TValRegString>(Nom, Defaut));
}

TValReg& TRegistre::Champ(const std::string& Nom, int32_t Defaut) {
  if (TValReg* v = Trouver(Nom)) return *v;
  return *FValeurs.emplace_back(std::make_unique<TValRegInteger>(Nom, Defaut));
}

// An existing field is returned whatever its type: a boolean stored as dword comes back as the
// TValRegInteger that Charger built.
TValReg& TRegistre::Champ(const std::string& Nom, bool Defaut) {
  if (TValReg* v = Trouver(Nom)) return *v;
  return *FValeurs.emplace_back(std::make_unique<TValRegBoolean>(Nom, Defaut));
}

// Gathers the fields first so that they are written under one lock and in one replacement of the
// file.
void TRegistre::Enregistrer() {
  std::vector<TValeurRegistre> cle;
  for (const auto& v : FValeurs) v->EcrireDansRegistre(cle);
  try {
    TStockRegistre::EcrireValeurs(FRootKey, FChemin, cle);
  } catch (const Exception&) {
    EchecOuverture();
  }
}

}  // namespace kel
