// The older free-function names of the window helpers, kept for older code; each forwards unchanged to the
// class function that now holds the behaviour. New code calls the class functions directly.
#pragma once

#include <string>

#include "foundation/startup/U_UtilsDiversHerites.h"
#include "ui/KELDessiner.h"
#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

inline TKELCreerFiches& ObtenirCreerFiches() { return CreerFiches(); }

template <typename TypeFiche>
inline void CreerFiche(TypeFiche*& Fiche) {
  CreerFiches().CreerFiche(Fiche);
}

inline QWidget* FocaliserSuivant(QWidget* Form, bool GoForward) { return KELInfosFenetre::FocaliserSuivant(Form, GoForward); }

// ---- Cell drawing ------------------------------------------------------------------------------------------
// The older text routine had no vertical centring: the text sits at the top of the cell.
inline void DessinerTexte(ICanevasCellule& Canvas, const TRect& Rect, const std::string& Texte, bool Gras,
                          TAlignementCellule Alignement, TColor CouleurTexte, bool ForcerCouleur) {
  KELDessiner::Texte(Canvas, Rect, Texte, Gras, Alignement, CouleurTexte, ForcerCouleur, false);
}
inline void DessinerDate(ICanevasCellule& Canvas, const TRect& Rect, TDateTime LaDate, bool Gras) {
  KELDessiner::Date(Canvas, Rect, LaDate, Gras);
}
inline void DessinerMonnaie(ICanevasCellule& Canvas, const TRect& Rect, const std::string& S, bool AffZeros,
                            TTypeChamp Fmt, int Decalage) {
  KELDessiner::Monnaie(Canvas, Rect, S, AffZeros, herite_detail::Kind(Fmt), Decalage);
}
inline void DessinerTaux(ICanevasCellule& Canvas, const TRect& Rect, double Taux, bool Gras,
                         TAlignementCellule Alignement, int NbDecimal) {
  KELDessiner::Taux(Canvas, Rect, Taux, Gras, Alignement, NbDecimal);
}

}  // namespace kel
