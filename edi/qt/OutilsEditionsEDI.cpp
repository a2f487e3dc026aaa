/*
 * Places the common items of the EDI prints through the qr helpers, then fills the header and
 * footer texts. PiedEdition creates the firm's label empty and hands it back, so that
 * RemplirCabinetDossier can fill it later.
 */
#include "edi/qt/OutilsEditionsEDI.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel::edi {

TQRLabel& LibelleEdition(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                         double Largeur, TAlignementTexte Alignement, int32_t Taille, uint8_t Style) {
  return qr::Libelle(Bande, Nom, Texte, Gauche, Haut, Largeur, Alignement, Taille, Style);
}

// Style comes before Taille here, the reverse of LibelleEdition; both are integers, so swapped
// arguments would still compile.
TQRExpr& ExpressionEdition(TQRCustomBand& Bande, const char* Nom, std::function<std::string()> Valeur, double Gauche,
                           double Haut, double Largeur, uint8_t Style, int32_t Taille) {
  TQRExpr& e = qr::Expression(Bande, Nom, std::move(Valeur), Gauche, Haut, Largeur, taGauche, Style);
  e.Font.Taille = Taille;
  return e;
}

void PiedEdition(TQuickRep& Rapport, double Largeur, TQRLabel*& Cabinet) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 6;
  Cabinet = &LibelleEdition(pied, "QRLabelCabinet", "", 0, 1, 70);
  // The firm's label spans 0 to 70, the date 80 to 100 and the time 101 to 121; only the page
  // number depends on Largeur.
  qr::DonneeSysteme(pied, "QRSysDataDate", TQRSysDataType::qrsDate, 80, 1, 20);
  qr::DonneeSysteme(pied, "QRSysDataHeure", TQRSysDataType::qrsTime, 101, 1, 20).Text = "- ";
  AjouterNumeroPage(pied, Largeur);
}

void RemplirCabinetDossier(TQRLabel& Cabinet, TQRLabel* Dossier, const char* FormatDossier) {
  try {
    // Set before the dossier line, so a dossier that throws still leaves the firm's name printed.
    Cabinet.Caption = ContexteEdition().RaisonSocialeCabinet ? ContexteEdition().RaisonSocialeCabinet() : std::string();
    if (Dossier) Dossier->Caption = Format(FormatDossier, RepertoireDossierEnCours(), NomDossier());
  } catch (const std::exception&) {
    // Without an open dossier the line stays empty.
    if (Dossier) Dossier->Caption.clear();
  }
}

}  // namespace kel::edi
