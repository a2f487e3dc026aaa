// A control of a print written in code placed on its band in millimetres, 5 mm high. Main thread.
#pragma once

#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

// A T (label, expression, data text...) named Nom on Bande at Gauche, Haut, Largeur wide and 5 mm high, aligned so,
// in Taille points, bold when Gras.
template <typename T>
T& PlacerImpression(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                    TAlignementTexte Alignement, bool Gras = false, int Taille = 8) {
  auto& l = Bande.Ajouter<T>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

}  // namespace kel
