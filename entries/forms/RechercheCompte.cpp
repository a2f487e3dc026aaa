// The account search button's rules (see the header).
#include "entries/forms/RechercheCompte.h"

#include "dossier/TableMemBalArc.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// The bounds and the added ranges are alternatives: setting a bound drops the ranges, adding a
// range drops the bounds.
void TFiltreRechercheCompte::SetCptDeb(const std::string& Valeur) {
  ViderFiltreCompte();
  FCptDeb = Valeur;
}

void TFiltreRechercheCompte::SetCptFin(const std::string& Valeur) {
  ViderFiltreCompte();
  FCptFin = Valeur;
}

void TFiltreRechercheCompte::ViderFiltreCompte() { FTabFiltre = TFiltreCompte(); }

void TFiltreRechercheCompte::AjouterFiltreCompte(const TFourchette& Valeur) {
  FCptDeb.clear();
  FCptFin.clear();
  for (TFourchette& f : FTabFiltre) {
    // Deb alone marks a slot as used, so a range given without it leaves its slot free for the
    // next call.
    if (!f.Deb.empty()) continue;
    f = Valeur;
    return;
  }
  throw Exception("Limite de filtre dépassé !");
}

void TFiltreRechercheCompte::PreparerRecherche() {
  TFourchettes defaut;
  FourchettesParDefaut(defaut);
  // The defaults apply only while slot 0 is empty; added ranges therefore leave both bounds empty
  // and skip the rewrite below.
  if (FCptDeb.empty() && FTabFiltre[0].Deb.empty()) FCptDeb = defaut[2].Deb;
  if (FCptFin.empty() && FTabFiltre[0].Fin.empty()) FCptFin = defaut[1].Fin;
  if (!FCptDeb.empty() || !FCptFin.empty()) {
    ViderFiltreCompte();
    FTabFiltre[0] = {FCptDeb, FCptFin};
  }
}

bool TFiltreRechercheCompte::Accepter(const std::string& Code, bool Collectif, char Cycle, const TCycle* Cycles) const {
  if (Collectif) return false;
  bool dans = false;
  for (const TFourchette& f : FTabFiltre) {
    if (f.Deb.empty()) continue;
    // Text order, not numeric: from "401" to "402", "4011" passes, but "4021" lies beyond the
    // upper bound.
    if (f.Deb <= Code && Code <= f.Fin) {
      dans = true;
      break;
    }
  }
  if (!dans) return false;
  return Cycle == '\0' || Cycles == nullptr || Cycles->CompteDansCycle(std::string(1, Cycle), Code);
}

}  // namespace kel
