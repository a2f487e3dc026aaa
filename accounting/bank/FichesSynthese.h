// The folder rules of the PDF summary-sheet viewer, without windows: the name filter, the PDF count of a folder
// tree, the PDF list of a tree (subfolders first), the batches of files a message carries, the zoom typed, and
// the window's places when minimised and restored.
// Folders and files are taken in name order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// Whether the file is left out by the filter words (cut at each blank): true as soon as one word, upper-cased,
// is not in the upper-cased name; an empty word (a leading blank, two blanks) is never found; an empty filter
// leaves nothing out.
bool FiltreExclut(const std::string& Filtre, const std::string& Nom);
// The files of the tree whose name holds ".pdf" (lower case), subfolders included, those the filter leaves
// out not counted (no filter when Filtre is empty and FiltreActif false).
int32_t CompterFichiersPDF(const std::string& Repertoire, bool FiltreActif = false, const std::string& Filtre = "");
// The "*.pdf" files of the folder, after those of its subfolders (each listed the same way).
std::vector<std::string> ListerFichiersPDF(const std::string& Repertoire);
// The "*.pdf" files of the folder itself, in name order.
std::vector<std::string> FichiersPDF(const std::string& Repertoire);
// The subfolders of a folder, in name order.
std::vector<std::string> ListerRepertoires(const std::string& Repertoire);
// The files in messages of at most Taille files each, in order.
std::vector<std::vector<std::string>> LotsDeFichiers(const std::vector<std::string>& Fichiers, size_t Taille = 32);
// The zoom typed in the zoom box: blanks and "%" removed, at most 500; 0 when no number is left. Named apart from
// the basket viewer's ZoomSaisi (platformlink/), which answers otherwise: a program links both.
int32_t ZoomSaisiSynthese(const std::string& Texte);

struct TPlaceFenetre {
  int Gauche = 0, Haut = 0, Largeur = 0, Hauteur = 0;
  bool operator==(const TPlaceFenetre&) const = default;
};
// Minimising makes the viewer a small bar at the bottom left of the screen (265 by 39, left 8, top the screen's
// height less 80); false when its top is there already (the bar stays as it is).
bool PlaceReduiteSynthese(int Haut, int HauteurEcran, TPlaceFenetre& Place);
// Restoring gives it two thirds of the screen each way, centred, each figure rounded to the nearest (a half to
// the even one).
TPlaceFenetre PlaceRestaureeSynthese(int LargeurEcran, int HauteurEcran);

}  // namespace kel
