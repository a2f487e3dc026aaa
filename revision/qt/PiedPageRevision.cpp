// The revision's prints' page footer items (see PiedPageRevision.h).
#include "revision/qt/PiedPageRevision.h"

#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Shared by the three items below: the name, the kind of data, the left, the width and the height
// vary, while the top is 2 for all.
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
  // Otherwise the item keeps the alignment it was created with.
  if (ADroite) page.Alignment = taDroite;
  return page;
}

// The date runs from 90 to 112, the time from 113 to 135 and the page number from 150 to 190, so
// the boxes do not overlap and the page number ends against 190.
void DatePagePiedRevision(TQRCustomBand& Pied) {
  DatePiedRevision(Pied, 90, 22, 5);
  HeurePiedRevision(Pied, 113, 22, 5);
  PagePiedRevision(Pied, 150, 40, 5, true);
}

}  // namespace kel
