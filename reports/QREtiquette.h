// A label placed on a band written in code: its name, its place and size in millimetres, its text, alignment and
// font size, as the prints of the ledgers, balances and reminders lay out their texts.
#pragma once

#include <cstdint>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel::qr {

inline TQRLabel& Etiquette(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, double H,
                           const std::string& Texte, TAlignementTexte Align, int32_t Taille) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Left = X, l.Top = Y, l.Width = L, l.Height = H;
  l.Caption = Texte;
  l.Alignment = Align;
  l.Font.Taille = Taille;
  return l;
}

}  // namespace kel::qr
