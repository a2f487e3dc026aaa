// What the demo's programs share: its summary lines, its amounts, the files it reads and writes whole, and the
// scripts of examples/ run on one SQLite file of the installation.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {
class TDataModuleBDDPlaq;
}

namespace kel::demo {

// The firm's booklet bases open (without a waiting window) for the life of the object, closed after whatever
// happens.
class TBasesPlaquetteOuvertes {
public:
  TBasesPlaquetteOuvertes();
  ~TBasesPlaquetteOuvertes();
  TBasesPlaquetteOuvertes(const TBasesPlaquetteOuvertes&) = delete;
  TBasesPlaquetteOuvertes& operator=(const TBasesPlaquetteOuvertes&) = delete;
  TDataModuleBDDPlaq& Plaquette;
};

// An amount as the summary lines write it: two decimals, comma.
std::string Montant(Currency Valeur);

// One summary line, the label padded in characters (not bytes) so that the values line up.
void Afficher(const std::string& Libelle, const std::string& Valeur);

// The bytes of a file; EKELException naming it when it cannot be read.
std::string LireTexte(const std::filesystem::path& Fichier);

// A file of the output folder, written whole or not at all (EKELException naming it).
void EcrireSortie(const std::filesystem::path& Fichier, const std::string& Contenu);

// Every statement of Script (named Nom in the error) on the SQLite file Base, in one transaction: all or nothing;
// EKELException when the file is absent or a statement fails.
void ExecuterScript(const std::filesystem::path& Base, const std::string& Script, const std::string& Nom);

}  // namespace kel::demo
