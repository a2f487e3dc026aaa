// The ledgers' shared band pieces (see BandesEdition.h).
#include "accounting/ledgers/BandesEdition.h"

#include "dossier/context/ContexteDossier.h"
#include "reports/QREtiquette.h"

namespace kel {

// Builds label and page-footer pieces inside a band the caller supplies. Each piece is added to
// that band and reached by reference, so the band must outlive any use of it. Positions are in
// millimetres, and every label made here is 4 high unless the caller changes it afterwards.
TQRLabel& EtiquetteEdition(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, const std::string& Caption,
                           TAlignementTexte Align, int Taille) {
  return qr::Etiquette(Bande, Nom, X, Y, L, 4, Caption, Align, Taille);
}

// Date, time and page number are placed back from the right edge: with Largeur 190 the page number
// spans 158 to 190. This takes over the band's height and its BeforePrint handler.
void PiedPageEdition(TQRCustomBand& Bande, double Largeur, bool DateHeure) {
  Bande.Height = 6;
  TQRLabel& cabinet = EtiquetteEdition(Bande, "QRLabelCabinet", 0, 1, Largeur / 2);
  if (DateHeure) {
    auto& date = Bande.Ajouter<TQRSysData>("QRSysDataDate");
    date.Data = TQRSysDataType::qrsDate, date.Left = Largeur - 107, date.Top = 1, date.Width = 20, date.Height = 4;
    auto& heure = Bande.Ajouter<TQRSysData>("QRSysDataHeure");
    heure.Data = TQRSysDataType::qrsTime, heure.Text = "- ", heure.Left = Largeur - 85, heure.Top = 1, heure.Width = 20, heure.Height = 4;
  }
  auto& page = Bande.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ", page.Left = Largeur - 32, page.Top = 1, page.Width = 32, page.Height = 4,
  page.Alignment = taDroite;
  // The firm's name is read at each print, so a report built once still shows the current one.
  Bande.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
}

// Leaves the band's height and BeforePrint untouched; the caller sets them.
void DatePagePiedEdition(TQRCustomBand& Bande) {
  auto& date = Bande.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate, date.Left = 120, date.Top = 1, date.Width = 20, date.Height = 4;
  auto& heure = Bande.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime, heure.Text = "- ", heure.Left = 140, heure.Top = 1, heure.Width = 20, heure.Height = 4;
  auto& page = Bande.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ", page.Left = 165, page.Top = 1, page.Width = 25,
  page.Height = 4, page.Alignment = taDroite;
}

}  // namespace kel
