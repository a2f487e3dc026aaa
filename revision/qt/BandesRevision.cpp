// What the revision's prints put in their bands (see BandesRevision.h).
#include "revision/qt/BandesRevision.h"

namespace kel {

TQRLabel& LibelleRevision(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                          int Taille, TAlignementTexte Alignement, bool Gras) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = Taille >= 14 ? 7 : 5;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

namespace {

TQRSysData& Element(TQRCustomBand& Pied, const char* Nom, TQRSysDataType Donnee, double Gauche, double Largeur,
                    double Hauteur) {
  auto& e = Pied.Ajouter<TQRSysData>(Nom);
  e.Data = Donnee;
  e.Left = Gauche, e.Top = 2, e.Width = Largeur, e.Height = Hauteur;
  return e;
}

}  // namespace

TQRSysData& DatePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur) {
  return Element(Pied, "QRSysDataDate", TQRSysDataType::qrsDate, Gauche, Largeur, Hauteur);
}

TQRSysData& HeurePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur) {
  TQRSysData& heure = Element(Pied, "QRSysDataHeure", TQRSysDataType::qrsTime, Gauche, Largeur, Hauteur);
  heure.Text = "- ";
  return heure;
}

TQRSysData& PagePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur, bool ADroite) {
  TQRSysData& page = Element(Pied, "QRSysDataPage", TQRSysDataType::qrsPageNumber, Gauche, Largeur, Hauteur);
  page.Text = "Page - ";
  if (ADroite) page.Alignment = taDroite;
  return page;
}

void DatePagePiedRevision(TQRCustomBand& Pied) {
  DatePiedRevision(Pied, 90, 22, 5);
  HeurePiedRevision(Pied, 113, 22, 5);
  PagePiedRevision(Pied, 150, 40, 5, true);
}

}  // namespace kel
