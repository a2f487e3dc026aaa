// The process-wide parameter line (see KELParametre.h for its layout and matching rule).
// Every operation takes the line's lock for the time of one read or one change; the trace line of the
// start-up building is written after the lock is released, because the log reads the line too.
#include "foundation/KELParametre.h"

#include <mutex>

#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Stored form of a blank inside an argument.
const std::string EspaceProtege = "\xC3\xBF";  // U+00FF
// Characters of the line taken from the found position by Lire.
constexpr size_t LongueurLecture = 512;

struct Ligne {
  std::mutex Verrou;
  std::string Texte;
};

// Never freed: code that runs while the process ends may still ask for a parameter.
Ligne& LaLigne() {
  static Ligne* ligne = new Ligne;
  return *ligne;
}

std::string RemplacerTout(std::string s, const std::string& ancien, const std::string& nouveau) {
  if (ancien.empty()) return s;
  for (size_t pos = s.find(ancien); pos != std::string::npos; pos = s.find(ancien, pos + nouveau.size()))
    s.replace(pos, ancien.size(), nouveau);
  return s;
}

std::string ProtegerEspaces(const std::string& s) { return RemplacerTout(s, " ", EspaceProtege); }

// The trace cache is written into the error report, which is posted to the suite's platform: the values
// of the parameters that carry passwords, session keys or connection texts never enter it, those a parent
// program hands over ("-PASSCRYPTE=", "-PASS=", the enciphered "-CONNEXION=") included.
std::string MasquerSecrets(const std::string& ligne) {
  static const char* const secrets[] = {"/MDPC=", "/MDPC_SQL=",   "/PASSCRYPTE=", "/UUID=",
                                        "/CNX=",  "-PASSCRYPTE=", "-PASS=",       "-CONNEXION="};
  std::string r;
  size_t debut = 0;
  while (debut <= ligne.size()) {
    size_t fin = ligne.find(' ', debut);
    if (fin == std::string::npos) fin = ligne.size();
    std::string argument = ligne.substr(debut, fin - debut);
    const std::string majuscules = utf8::MajusculesAscii(argument);
    for (const char* secret : secrets) {
      const std::string nom = secret;
      if (majuscules.compare(0, nom.size(), nom) == 0 && argument.size() > nom.size()) {
        argument = argument.substr(0, nom.size()) + "*****";
        break;
      }
    }
    r += argument;
    if (fin == ligne.size()) break;
    r += ' ';
    debut = fin + 1;
  }
  return r;
}

// True when a probe found at pos starts an argument: right after the separating blank (or at the very
// start of the line, for a line that was emptied and refilled without its leading blank). A probe that
// itself starts with a blank is at an argument boundary by construction.
bool EnDebutArgument(const std::string& ligne, size_t pos, const std::string& sonde) {
  return pos == 0 || ligne[pos - 1] == ' ' || sonde[0] == ' ';
}

// Byte position of the first argument that starts with sonde, letter case of a-z ignored; npos if none.
size_t ChercherSansCasse(const std::string& ligne, const std::string& sonde) {
  if (sonde.empty()) return std::string::npos;
  const std::string l = utf8::MajusculesAscii(ligne);
  const std::string s = utf8::MajusculesAscii(sonde);
  for (size_t pos = l.find(s); pos != std::string::npos; pos = l.find(s, pos + 1))
    if (EnDebutArgument(l, pos, s)) return pos;
  return std::string::npos;
}

// Same search, exact letter case, from a byte position.
size_t ChercherExact(const std::string& ligne, const std::string& sonde, size_t depuis) {
  if (sonde.empty()) return std::string::npos;
  for (size_t pos = ligne.find(sonde, depuis); pos != std::string::npos; pos = ligne.find(sonde, pos + 1))
    if (EnDebutArgument(ligne, pos, sonde)) return pos;
  return std::string::npos;
}

std::string LireDans(const std::string& ligne, const std::string& param, char separateur, char sepParams) {
  size_t pos = ChercherSansCasse(ligne, param + separateur);
  if (pos == std::string::npos) pos = ChercherSansCasse(ligne, param);
  if (pos == std::string::npos) return std::string();
  std::string morceau = utf8::Debut(std::string_view(ligne).substr(pos), LongueurLecture);
  size_t sep = morceau.find(separateur);
  if (sep == std::string::npos) return std::string();
  std::string valeur = morceau.substr(sep + 1);
  size_t fin = valeur.find(sepParams);
  if (fin != std::string::npos) valeur.erase(fin);
  return RemplacerTout(std::move(valeur), EspaceProtege, " ");
}

void AjouterDans(std::string& ligne, const std::string& param, bool ignorerEspaces) {
  ligne += ' ';
  ligne += ignorerEspaces ? param : ProtegerEspaces(param);
}

void AjouterDans(std::string& ligne, const std::string& param, const std::string& valeur, bool ignorerEspaces) {
  ligne += ' ';
  ligne += ignorerEspaces ? param + valeur : ProtegerEspaces(param) + ProtegerEspaces(valeur);
}

void AjouterDans(std::string& ligne, const std::vector<std::string>& params, bool ignorerEspaces) {
  for (const std::string& p : params) AjouterDans(ligne, p, ignorerEspaces);
}

void AjouterDans(std::string& ligne, const std::vector<std::string>& params, const std::vector<std::string>& valeurs,
                 bool ignorerEspaces) {
  for (size_t i = 0; i < params.size() && i < valeurs.size(); ++i)
    AjouterDans(ligne, params[i], valeurs[i], ignorerEspaces);
}

void RemplacerDans(std::string& ligne, const std::string& param, const std::string& valeur, char separateur) {
  if (param.empty()) return;
  const std::string nomStocke = ProtegerEspaces(param);
  const std::string ancien = nomStocke + ProtegerEspaces(LireDans(ligne, param, separateur, ' '));
  const std::string nouveau = nomStocke + ProtegerEspaces(valeur);
  for (size_t pos = ChercherExact(ligne, ancien, 0); pos != std::string::npos;
       pos = ChercherExact(ligne, ancien, pos + nouveau.size()))
    ligne.replace(pos, ancien.size(), nouveau);
}

}  // namespace

void KELParametre::Construire(int argc, const char* const* argv) {
  std::string ligne;
  for (int i = 1; argv != nullptr && i < argc; ++i) {
    std::string argument = argv[i] != nullptr ? argv[i] : "";
    size_t egal = argument.find('=');
    if (egal == std::string::npos)
      argument = utf8::MajusculesAscii(argument);
    else
      argument = utf8::MajusculesAscii(argument.substr(0, egal)) + argument.substr(egal);
    AjouterDans(ligne, argument, false);
  }
  {
    std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
    LaLigne().Texte = ligne;
  }
  KELLog::Ecrire("Paramètres", MasquerSecrets(ligne));
}

std::string KELParametre::ObtenirChaineMasquee() { return MasquerSecrets(ObtenirChaineComplete()); }

std::string KELParametre::ObtenirChaineComplete() {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  return LaLigne().Texte;
}

bool KELParametre::Existe(const std::string& Param) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  return ChercherSansCasse(LaLigne().Texte, Param) != std::string::npos;
}

std::string KELParametre::Lire(const std::string& Param, char Separateur, char SepParams) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  return LireDans(LaLigne().Texte, Param, Separateur, SepParams);
}

void KELParametre::Ajouter(const std::string& Param, bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  AjouterDans(LaLigne().Texte, Param, IgnorerEspaces);
}

void KELParametre::Ajouter(const std::string& Param, const std::string& Valeur, bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  AjouterDans(LaLigne().Texte, Param, Valeur, IgnorerEspaces);
}

void KELParametre::Ajouter(const std::vector<std::string>& Param, bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  AjouterDans(LaLigne().Texte, Param, IgnorerEspaces);
}

void KELParametre::Ajouter(const std::vector<std::string>& Param, const std::vector<std::string>& Valeur,
                           bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  AjouterDans(LaLigne().Texte, Param, Valeur, IgnorerEspaces);
}

void KELParametre::AjouterOuRemplacer(const std::string& Param, const std::string& Valeur, char Separateur) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  std::string& ligne = LaLigne().Texte;
  if (ChercherSansCasse(ligne, Param) != std::string::npos)
    RemplacerDans(ligne, Param, Valeur, Separateur);
  else
    AjouterDans(ligne, Param, Valeur, false);
}

void KELParametre::Remplacer(const std::string& Param, const std::string& Valeur, char Separateur) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  RemplacerDans(LaLigne().Texte, Param, Valeur, Separateur);
}

void KELParametre::Supprimer(const std::string& Param, char Separateur) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  std::string& ligne = LaLigne().Texte;
  if (Param.empty()) return;
  const std::string cible = ProtegerEspaces(Param) + ProtegerEspaces(LireDans(ligne, Param, Separateur, ' '));
  for (size_t pos = ChercherExact(ligne, cible, 0); pos != std::string::npos; pos = ChercherExact(ligne, cible, pos))
    ligne.erase(pos, cible.size());
}

void KELParametre::ToutSupprimer() {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  LaLigne().Texte.clear();
}

void KELParametre::ToutSupprimerEtAjouter(const std::string& Param, bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  LaLigne().Texte.clear();
  AjouterDans(LaLigne().Texte, Param, IgnorerEspaces);
}

void KELParametre::ToutSupprimerEtAjouter(const std::string& Param, const std::string& Valeur, bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  LaLigne().Texte.clear();
  AjouterDans(LaLigne().Texte, Param, Valeur, IgnorerEspaces);
}

void KELParametre::ToutSupprimerEtAjouter(const std::vector<std::string>& Param, bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  LaLigne().Texte.clear();
  AjouterDans(LaLigne().Texte, Param, IgnorerEspaces);
}

void KELParametre::ToutSupprimerEtAjouter(const std::vector<std::string>& Param,
                                          const std::vector<std::string>& Valeur, bool IgnorerEspaces) {
  std::lock_guard<std::mutex> verrou(LaLigne().Verrou);
  LaLigne().Texte.clear();
  AjouterDans(LaLigne().Texte, Param, Valeur, IgnorerEspaces);
}

}  // namespace kel
