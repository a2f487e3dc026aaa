/*
 * Builds reports in code: one function creates a report, another sets up one with running headers
 * and footers, and the others add text controls to a band. Those controls go through PlacerTexte,
 * which leaves position and size to Placer and then sets the font style. Each comes back by
 * reference, so the caller can adjust it further.
 */
#include "reports/U_QRPlacement.h"

#include <utility>

namespace kel::qr {

namespace {

// A text printable of kind T added to the band at its place, in its alignment and font.
template <typename T>
T& PlacerTexte(TQRCustomBand& Bande, const char* Nom, double Gauche, double Haut, double Largeur, double Hauteur,
               TAlignementTexte Alignement, int32_t Taille, uint8_t Style) {
  // Gras is false because the next line replaces the whole style anyway; the height is passed
  // since Placer would otherwise use 5 mm.
  auto& p = Placer<T>(Bande, Nom, Gauche, Haut, Largeur, Alignement, false, Taille, Hauteur);
  p.Font.Style = Style;
  return p;
}

}  // namespace

TQuickRep& NouveauRapport(std::unique_ptr<TQuickRep>& Rapport, const char* Nom, TQROrientation Orientation,
                          const std::string& Titre) {
  // The assignment frees the report held before, so references returned by an earlier call on the
  // same pointer no longer hold.
  Rapport = std::make_unique<TQuickRep>();
  Rapport->Name = Nom;
  Rapport->ReportTitle = Titre;
  Rapport->Page.Orientation = Orientation;
  return *Rapport;
}

void RapportPagine(TQuickRep& Rapport, const char* Nom, const std::string& Titre, int32_t TaillePolice,
                   std::function<void(TQuickRep&)> Avant) {
  Rapport.Name = Nom;
  Rapport.ReportTitle = Titre;
  Rapport.Font.Nom = "Arial", Rapport.Font.Taille = TaillePolice;
  Rapport.PrintIfEmpty = false;
  Rapport.FirstPageHeader = true;
  Rapport.LastPageFooter = true;
  // Avant is stored, not run here: whatever it captures by reference must still exist when the
  // report is laid out.
  Rapport.BeforePrint = std::move(Avant);
}

TQRLabel& Libelle(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                  double Largeur, TAlignementTexte Alignement, int32_t Taille, uint8_t Style) {
  auto& l = PlacerTexte<TQRLabel>(Bande, Nom, Gauche, Haut, Largeur, 4, Alignement, Taille, Style);
  l.Caption = Texte;
  return l;
}

TQRExpr& Expression(TQRCustomBand& Bande, const char* Nom, std::function<std::string()> Valeur, double Gauche,
                    double Haut, double Largeur, TAlignementTexte Alignement, uint8_t Style) {
  auto& e = PlacerTexte<TQRExpr>(Bande, Nom, Gauche, Haut, Largeur, 4, Alignement, 8, Style);
  // The function is kept uncalled, so its captures must outlive this call too.
  e.Expression = std::move(Valeur);
  return e;
}

TQRSysData& DonneeSysteme(TQRCustomBand& Bande, const char* Nom, TQRSysDataType Donnee, double Gauche, double Haut,
                          double Largeur, TAlignementTexte Alignement) {
  auto& s = PlacerTexte<TQRSysData>(Bande, Nom, Gauche, Haut, Largeur, 3.8, Alignement, 8, 0);
  s.Data = Donnee;
  return s;
}

}  // namespace kel::qr
