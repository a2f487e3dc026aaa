// The rules of the generic report preview without its window: moving through the pages of a list of
// documents, the page and document fields, and the zoom steps of the menus and of the mouse.
#pragma once

#include <functional>
#include <string>

namespace kel {

class TNavigationPrevisuGen {
public:
  // The page count of document n (from 0), preparing it when needed.
  std::function<int(int Document)> NombrePages;
  int NombreDocuments = 1;

  int Document() const { return FDocument; }
  int Page() const { return FPage; }
  // Shows document n: its last page when Derniere, else page 1.
  void AllerDocument(int Document, bool Derniere = false);
  void Premier();
  void Precedent();
  void Suivant();
  void Dernier();

  // The "Page" field validated: the page shown, or false (the field back to "1") when Texte is no number.
  bool ValiderPage(const std::string& Texte);
  // The "Document" field validated (Texte counts from 1); false, the document kept, when it is no number.
  bool ValiderDocument(const std::string& Texte);

  // Zoom of the menus: plus 10 below 200, minus 10 above 30; of the mouse: brought into 30..200, then 10
  // more or less.
  static int ZoomAvant(int Zoom) { return Zoom < 200 ? Zoom + 10 : Zoom; }
  static int ZoomArriere(int Zoom) { return Zoom > 30 ? Zoom - 10 : Zoom; }
  static int ZoomSouris(int Zoom, bool Avant);

private:
  int FDocument = 0;
  int FPage = 1;
};

}  // namespace kel
