// Small tools the data-access layer shares between its units: file-name parts of locations written with
// either path separator (and a drive letter), the lookup of a file without regard to letter case, and the
// sorted, case-blind text list that the database object uses for its table lists.
// Everything here is stateless or owned by its caller; nothing raises.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel::dal {

// Folder part of a location: everything before its last "/", "\" or ":" (empty when there is none; "/" for
// a file at the root).
std::string ExtraireRepertoire(const std::string& chemin);
// File name: everything after the last "/", "\" or ":".
std::string ExtraireNomFichier(const std::string& chemin);
// Extension of the file name, dot included ("" when none).
std::string ExtraireExtension(const std::string& chemin);
// The file name without folder and without extension.
std::string NomSansRepertoireNiExtension(const std::string& chemin);
// The location without its trailing "/" or "\".
std::string SansSeparateurFinal(const std::string& chemin);
// Joins a folder and a name with "/"; an empty folder gives the name.
std::string Joindre(const std::string& repertoire, const std::string& nom);
// The location with every "\" written "/".
std::string CheminLocal(const std::string& chemin);
// True when the location names an existing directory (links followed).
bool RepertoireExiste(const std::string& chemin);
// The path of an existing regular file at that location: the location itself, or else the one entry of its
// folder whose name matches without regard to letter case. Empty when there is none.
std::string TrouverFichier(const std::string& chemin);

// The elements of a list cut at each separator, in order (KELChaine::ExtraireEltSyntaxical): "a;;b" gives
// "a", "", "b"; an empty list gives none.
TStringList Decouper(std::string Liste, const std::string& Separateur);
// The elements joined by the separator.
std::string Assembler(const TStringList& Elements, const std::string& Separateur);

// Texts equal without regard to letter case (accented Latin letters included).
bool MemeTexte(const std::string& a, const std::string& b);

// A sorted list of texts compared without regard to letter case, without duplicates.
class TListeTriee {
public:
  // Adds the text unless an equal one is present.
  void Ajouter(const std::string& texte);
  // Position of the text, -1 when absent.
  int Trouver(const std::string& texte) const;
  bool Contient(const std::string& texte) const { return Trouver(texte) >= 0; }
  void Supprimer(const std::string& texte);
  void Vider() { FTextes.clear(); }
  // Replaces the content with a copy of the given texts.
  void Affecter(const TStringList& textes);
  const TStringList& Textes() const { return FTextes; }
  int Count() const { return static_cast<int>(FTextes.size()); }

private:
  TStringList FTextes;
};

}  // namespace kel::dal
