// The one way the reminder prints place a label: position and width in millimetres, 4.5 high, 9 points.
#pragma once

#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

inline TQRLabel& EtiquetteRelance(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L,
                                  const std::string& Texte = "", TAlignementTexte Align = taGauche) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Left = X, l.Top = Y, l.Width = L, l.Height = 4.5;
  l.Caption = Texte;
  l.Alignment = Align;
  l.Font.Taille = 9;
  return l;
}

}  // namespace kel
