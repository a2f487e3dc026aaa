#include "reports/U_QRPlacement.h"

namespace kel::qr {

TQRLabel& Libelle(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                  double Largeur, TAlignementTexte Alignement, int32_t Taille, uint8_t Style) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche;
  l.Top = Haut;
  l.Width = Largeur;
  l.Height = 4;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  l.Font.Style = Style;
  return l;
}

TQRExpr& Expression(TQRCustomBand& Bande, const char* Nom, std::function<std::string()> Valeur, double Gauche,
                    double Haut, double Largeur, TAlignementTexte Alignement, uint8_t Style) {
  auto& e = Bande.Ajouter<TQRExpr>(Nom);
  e.Expression = std::move(Valeur);
  e.Left = Gauche;
  e.Top = Haut;
  e.Width = Largeur;
  e.Height = 4;
  e.Alignment = Alignement;
  e.Font.Taille = 8;
  e.Font.Style = Style;
  return e;
}

TQRSysData& DonneeSysteme(TQRCustomBand& Bande, const char* Nom, TQRSysDataType Donnee, double Gauche, double Haut,
                          double Largeur, TAlignementTexte Alignement) {
  auto& s = Bande.Ajouter<TQRSysData>(Nom);
  s.Data = Donnee;
  s.Left = Gauche;
  s.Top = Haut;
  s.Width = Largeur;
  s.Height = 3.8;
  s.Font.Taille = 8;
  s.Alignment = Alignement;
  return s;
}

}  // namespace kel::qr
