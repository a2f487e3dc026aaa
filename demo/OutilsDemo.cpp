/*
 * Gives the demo's programs their console lines, whole-file reading and writing, scripts run on a
 * SQLite file, and a scope during which the booklet bases stay open. Failures in the file and
 * script helpers are raised as EKELException with the path in the message. Writing and script
 * execution both prepare the whole change first, then make it visible in one step: a rename for a
 * file, a COMMIT for a base.
 */
#include "demo/OutilsDemo.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "foundation/Conversions.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel::demo {

namespace fs = std::filesystem;

TBasesPlaquetteOuvertes::TBasesPlaquetteOuvertes() : Plaquette(DataModuleBDDPlaq()) { Plaquette.OuvrirCommun(false); }
TBasesPlaquetteOuvertes::~TBasesPlaquetteOuvertes() { Plaquette.FermerCommun(); }

std::string Montant(Currency Valeur) { return FloatToStrFixe(Valeur.EnDouble(), 2); }

void Afficher(const std::string& Libelle, const std::string& Valeur) {
  std::string ligne = "  " + Libelle;
  // The padding counts characters: "débit" has 5 and gets 21 spaces, though it takes 6 bytes. A
  // label of 26 or more gets none, and the format's own space still parts it from the value.
  for (size_t n = utf8::Longueur(Libelle); n < 26; ++n) ligne += ' ';
  std::printf("%s %s\n", ligne.c_str(), Valeur.c_str());
}

std::string LireTexte(const fs::path& Fichier) {
  std::ifstream flux(Fichier, std::ios::binary);
  if (!flux) throw EKELException("kel_demo", "Impossible de lire \"" + Fichier.string() + "\"");
  std::stringstream texte;
  texte << flux.rdbuf();
  return texte.str();
}

void EcrireSortie(const fs::path& Fichier, const std::string& Contenu) {
  // The temporary file lies in the same folder as its target, so the rename stays within one file
  // system.
  const fs::path provisoire = Fichier.string() + ".tmp";
  {
    std::ofstream flux(provisoire, std::ios::binary | std::ios::trunc);
    flux << Contenu;
    // Closing flushes the last buffered bytes, so the test below also catches a write that fails
    // only then, before the target is replaced.
    flux.close();
    if (!flux) throw EKELException("kel_demo", "Impossible d'écrire \"" + provisoire.string() + "\"");
  }
  fs::rename(provisoire, Fichier);
}

void ExecuterScript(const fs::path& Base, const std::string& Script, const std::string& Nom) {
  if (!fs::exists(Base)) throw EKELException("kel_demo", "Fichier absent : \"" + Base.string() + "\"");
  sqlite3* ouverte = nullptr;
  const int code = sqlite3_open_v2(Base.c_str(), &ouverte, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite can hand back a handle even when opening fails; owning it before the test gets it
  // closed on that path too.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> base(ouverte, &sqlite3_close);
  if (code != SQLITE_OK)
    throw EKELException("kel_demo", "Impossible d'ouvrir \"" + Base.string() + "\" : " + sqlite3_errmsg(ouverte));
  char* erreur = nullptr;
  if (sqlite3_exec(base.get(), ("BEGIN;\n" + Script + "\nCOMMIT;").c_str(), nullptr, nullptr, &erreur) != SQLITE_OK) {
    // The message is copied first, because the next line frees its buffer and the ROLLBACK would
    // replace the connection's last error.
    const std::string message = erreur != nullptr ? erreur : sqlite3_errmsg(base.get());
    sqlite3_free(erreur);
    sqlite3_exec(base.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw EKELException("kel_demo", Nom + " sur \"" + Base.string() + "\" : " + message);
  }
}

}  // namespace kel::demo
