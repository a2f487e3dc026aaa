// The rows an analytic print walks in memory (the distribution keys, the sections, the redistribution's lines):
// the rows, the one being printed and the next, and the header's dossier and firm labels.
#pragma once

#include <cstddef>
#include <vector>

#include "accounting/analytic/BandesAnalytiques.h"
#include "reports/U_QuickRep.h"

namespace kel {

template <class TLigne> struct TLignesRapportAna {
  std::vector<TLigne> Lignes;
  size_t Suivante = 0;
  TLigne Courante;
  TQRLabel* Dossier = nullptr;
  TQRLabel* Cabinet = nullptr;

  // The report takes the rows one by one.
  void Distribuer(TQuickRep& Rapport) {
    Rapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
      Encore = Suivante < Lignes.size();
      if (Encore) Courante = Lignes[Suivante++];
    };
  }
  // Before a layout: from the first row again, the header's labels read.
  void Recommencer() {
    Suivante = 0;
    LibellesDossierAna(*Dossier, *Cabinet);
  }
};

}  // namespace kel
