// What the editions' reports share (see OutilsEditions.h).
#include "assets/editions/OutilsEditions.h"

#include "dossier/context/ContexteDossier.h"
#include "reports/U_QuickRep.h"

namespace kel {

void AjouterPiedPageEdition(TQuickRep& Rapport, const std::string& Nom, double TaillePolice) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, Nom);
  pied.Height = 6;
  auto& cabinet = pied.Ajouter<TQRExpr>("QRLabelCabinet");
  cabinet.Left = 0, cabinet.Top = 2, cabinet.Width = 100, cabinet.Height = 3.2;
  cabinet.Font.Taille = TaillePolice;
  cabinet.Expression = [] { return RaisonSocialeCabinet(); };
  auto& date = pied.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate, date.Left = 120, date.Top = 2, date.Width = 25, date.Height = 3.2;
  auto& heure = pied.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime, heure.Left = 150, heure.Top = 2, heure.Width = 25, heure.Height = 3.2;
  auto& page = pied.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ";
  page.Left = 237, page.Top = 2, page.Width = 40, page.Height = 3.2, page.Alignment = taDroite;
}

}  // namespace kel
