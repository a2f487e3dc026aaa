// The one way the reminder prints place a label (position and width in millimetres, 4.5 high, 9 points), and
// their page footer.
#pragma once

#include <string>
#include <tuple>

#include "dossier/context/ContexteDossier.h"
#include "reports/QREtiquette.h"
#include "reports/U_QuickRep.h"

namespace kel {

inline TQRLabel& EtiquetteRelance(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L,
                                  const std::string& Texte = "", TAlignementTexte Align = taGauche) {
  return qr::Etiquette(Bande, Nom, X, Y, L, 4.5, Texte, Align, 9);
}

// The firm's name on the left; the date, "- " and the time, "Page - " and the number on the right of a portrait page.
inline void PiedPageRelance(TQuickRep& Rapport) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 7;
  TQRLabel& cabinet = EtiquetteRelance(pied, "QRLabelCabinet", 0, 2, 90);
  pied.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
  double x = 110;
  for (const auto& [nom, donnee, texte, largeur] : {std::tuple{"QRSysDataDate", TQRSysDataType::qrsDate, "", 22.0},
                                                     std::tuple{"QRSysDataHeure", TQRSysDataType::qrsTime, "- ", 20.0},
                                                     std::tuple{"QRSysDataPage", TQRSysDataType::qrsPageNumber, "Page - ", 38.0}}) {
    auto& d = pied.Ajouter<TQRSysData>(nom);
    d.Data = donnee, d.Text = texte;
    d.Left = x, d.Top = 2, d.Width = largeur, d.Height = 4.5, d.Font.Taille = 9;
    if (donnee == TQRSysDataType::qrsPageNumber) d.Alignment = taDroite;
    x += largeur;
  }
}

}  // namespace kel
