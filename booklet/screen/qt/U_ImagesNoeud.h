// The images of the booklet windows' trees and lists, by their position in the booklet screen's image list
// (TImageNoeud): the theme's icon of that name ("Commun\" and the name, or the bare name) when one is
// installed, else the style's own: a tick for a selected state (a green one for a transmissible state), a folder
// for a chain, a page for a state (a network page for a transmissible one), an arrow for the extra states.
// Main thread.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include <iterator>
#include <string>

#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/SVGIconImageCollection.h"

namespace kel {

inline QIcon IconeNoeud(int Image, const QWidget& Fenetre) {
  struct TImage {
    const char* Nom;
    QStyle::StandardPixmap Standard;
  };
  static const TImage images[] = {{"Transferer", QStyle::SP_DialogApplyButton},
                                  {"Enchainements", QStyle::SP_DirIcon},
                                  {"Generation_plaquettes_etat_interne", QStyle::SP_FileIcon},
                                  {"OK_Selectionner", QStyle::SP_DialogOkButton},
                                  {"Etat_transmissible_EDI", QStyle::SP_DriveNetIcon},
                                  {"Ajouter", QStyle::SP_ArrowRight},
                                  {"EDI_selectionne", QStyle::SP_DialogYesButton}};
  if (Image < 0 || Image >= static_cast<int>(std::size(images))) return {};
  const TImage& i = images[Image];
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  int indice = icones.IndiceDe(std::string("Commun\\") + i.Nom);
  if (indice < 0) indice = icones.IndiceDe(i.Nom);
  return indice >= 0 ? QIcon(QPixmap::fromImage(icones.Rendre(indice, 16, 16))) : Fenetre.style()->standardIcon(i.Standard);
}

}  // namespace kel
