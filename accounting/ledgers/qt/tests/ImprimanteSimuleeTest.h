// A printer for the print buttons of the ledger windows' tests: one printer installed, the print dialog
// accepted, each report printed handed to Imprime in place of the printer; the hooks are given back as they
// were when it goes.
#pragma once

#include <QPrinter>
#include <QWidget>

#include <functional>
#include <utility>

#include "reports/U_QuickRep.h"
#include "reports/ui/TImprimante.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel::test {

class TImprimanteSimulee {
public:
  explicit TImprimanteSimulee(std::function<void(TQuickRep&)> Imprime)
      : FImprimanteInstallee(TBoutonImprimer::ImprimanteInstallee),
        FDialogue(TBoutonImprimer::DialogueImpression),
        FImprimer(TBoutonImprimer::ImprimerRapport),
        FCompter(KELImpression::CompterImprimantes) {
    KELImpression::CompterImprimantes = [] { return 1; };
    TBoutonImprimer::ImprimanteInstallee = [] { return true; };
    TBoutonImprimer::DialogueImpression = [](QWidget*, QPrinter&) { return true; };
    TBoutonImprimer::ImprimerRapport = [Imprime = std::move(Imprime)](TQuickRep& r, QPrinter&, int, int) { Imprime(r); };
  }
  ~TImprimanteSimulee() {
    TBoutonImprimer::ImprimanteInstallee = FImprimanteInstallee;
    TBoutonImprimer::DialogueImpression = FDialogue;
    TBoutonImprimer::ImprimerRapport = FImprimer;
    KELImpression::CompterImprimantes = FCompter;
  }
  TImprimanteSimulee(const TImprimanteSimulee&) = delete;
  TImprimanteSimulee& operator=(const TImprimanteSimulee&) = delete;

private:
  std::function<bool()> FImprimanteInstallee;
  std::function<bool(QWidget*, QPrinter&)> FDialogue;
  std::function<void(TQuickRep&, QPrinter&, int, int)> FImprimer;
  std::function<int()> FCompter;
};

}  // namespace kel::test
