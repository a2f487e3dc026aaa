// The interest prints as registered editions (see IQREditionsICC.h).
#include "yearend/partners/qt/IQREditionsICC.h"

#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/partners/qt/F_ICCEditCalcInt.h"
#include "yearend/partners/qt/F_ICCEditDetPldDed.h"
#include "yearend/partners/qt/F_ICCEditionDetailCpt.h"

namespace kel {

// The registry sets FFiche, and FLignes keeps whether Charger found anything to print; Executer
// relies on both. Pages of an earlier run go first, so a failed creation cannot leave them behind.
template <class TFiche>
void TIQREditionICC<TFiche>::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(FFiche);
  // Silent: no message of the preview ("Aucune donnée à éditer !", the missing maximum rate).
  FLignes = FFiche->Charger();
}

// Without a prepared form or without lines the edition has zero pages and no error is raised.
template <class TFiche>
void TIQREditionICC<TFiche>::Executer() {
  FPages.clear();
  if (!FLignes || FFiche == nullptr) return;
  FPages = PagesQuickRep(FFiche->Rapport());
}

template <class TFiche>
void TIQREditionICC<TFiche>::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiches.DetruireFiches();
  // The registry has just destroyed the form, so the pointer is reset; QuickRep and Executer test
  // it for null.
  FFiche = nullptr;
}

template <class TFiche>
TQuickRep& TIQREditionICC<TFiche>::QuickRep() const {
  if (FFiche == nullptr) throw EGestion(Format("%s : édition non préparée !", FClasse));
  return FFiche->Rapport();
}

// The member bodies are in this .cpp, so each form used with the template needs its instantiation
// here, or the program does not link.
template class TIQREditionICC<TFormICCEditCalcInt>;
template class TIQREditionICC<TFormICCEditDetPldDed>;
template class TIQREditionICC<TFormICCEditionDetailCpt>;

// The name given at registration is repeated to the constructor, which returns it from
// ClassName(); keep the two identical. Each lambda builds a new edition.
void EnregistrerEditionsICC() {
  EnregistrerClasseIntegrationQR("TIQREditionCalcInt", [] {
    return std::make_unique<TIQREditionCalcInt>("TIQREditionCalcInt", "Intérêts de comptes courants : Calcul des intérêts", "",
                                                false);
  });
  EnregistrerClasseIntegrationQR("TIQREditionPldDed", [] {
    return std::make_unique<TIQREditionPldDed>("TIQREditionPldDed",
                                               "Intérêts de comptes courants : Détail des plafonds déductibles", "", false);
  });
  EnregistrerClasseIntegrationQR("TIQREditionDetailMvts", [] {
    return std::make_unique<TIQREditionDetailMvts>("TIQREditionDetailMvts", "Intérêts de comptes courants : Edition des mouvements",
                                                   "", false);
  });
}

}  // namespace kel
