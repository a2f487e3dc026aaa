// The bank statement prints lay their columns out in millimetres, 5 mm high: one placing of a label and of a
// detail expression serves them all.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "reports/U_QuickRep.h"

namespace kel::banque {

inline TQRLabel& LibelleBanque(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                               double Largeur, TAlignementTexte Alignement = taGauche) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  return l;
}

inline void ExpressionBanque(TQRCustomBand& Bande, const char* Nom, double Gauche, double Largeur, TAlignementTexte Alignement,
                             std::function<std::string()> Expression) {
  auto& e = Bande.Ajouter<TQRExpr>(Nom);
  e.Expression = std::move(Expression);
  e.Left = Gauche, e.Width = Largeur, e.Height = 5;
  e.Alignment = Alignement;
}

}  // namespace kel::banque
