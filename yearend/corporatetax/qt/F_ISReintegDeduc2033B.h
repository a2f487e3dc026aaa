// "Réintégration - Déduction 2033-B": the add-back and deduction form 2033-B of the simplified regime on one
// screen, over yearend/corporatetax/addbacks/Formulaire2033B.h: each line with its computed amount (and entered
// amount), the sums to verify marked "ROUGE_VR" and counted (they block neither the computation nor the print),
// a rebuilt detail that disagrees marked red, the totals 352/354 and the result 370/372; the detail entry behind
// the entered lines, the screens of lines 330, 350 and 342, the
// pages 2033-D and 2039 behind lines 322, 360 and 356, the detail print. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>

#include "yearend/corporatetax/addbacks/Formulaire2033B.h"
#include "yearend/corporatetax/qt/FicheReintegDeducIS.h"

namespace kel {

class TApercuPageCerfaIS;
class TLabelMonnaie;

class TFormISReintegDeduc2033B : public TFicheReintegDeducISFormulaire<TFormulaire2033B> {
  Q_OBJECT
public:
  explicit TFormISReintegDeduc2033B(QWidget* Parent = nullptr);
  ~TFormISReintegDeduc2033B() override;

  // The detail entry behind line Ref (316, 318, 324, 251, 998, 999, 997), then the totals.
  void OuvrirDetail(const std::string& Ref);
  // The screen of line 330, 350 or 342, then the line shown and the totals.
  void OuvrirEcran(const std::string& Ref);
  // The tax-form page of line 322 or 360 (2033-D) or 356 (2039, page 2) previewed, then the lines loaded again.
  void OuvrirPage(const std::string& Ref);
  // The check boxes saved, then the lines loaded again.
  void CalculIS() override;
  // The detail print's table rebuilt and the print previewed (sums to verify or not).
  void EditionResultatFiscal() override;

private:
  void Ouvrir() override;
  void Afficher() override;
  void Totaux();
};

}  // namespace kel
