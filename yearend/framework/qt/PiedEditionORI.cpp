/*
 * Builds a report's page footer from two computed expressions and a page number, and hands back
 * the firm's expression so the caller can adjust it.
 */
#include "yearend/framework/qt/PiedEditionORI.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

TQRExpr& AjouterPiedEditionORI(TQuickRep& Rapport, const char* Nom, double LargeurCabinet, double LargeurPage) {
  auto& bande = Rapport.AjouterBande(TQRBandType::rbPageFooter, Nom);
  bande.Height = 7;
  TQRExpr& cabinet = qr::Expression(bande, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, LargeurCabinet);
  qr::Expression(bande, "QRLabelDateImpression", [] { return FormatDateTime("dd/mm/yyyy \"- \"hh:nn", Now()); }, LargeurCabinet, 2, 50);
  // Top 2 puts the page number level with the two expressions.
  AjouterNumeroPage(bande, LargeurPage).Top = 2;
  return cabinet;
}

}  // namespace kel
