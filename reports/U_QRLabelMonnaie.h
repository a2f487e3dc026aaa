// The amount label of report bands: its caption is the amount as the display formatter writes it, with no
// blanks around it, no sign colour and no empty marker. The caption is made when the amount is written:
// switching QuatreDecimales on shows only at the next Montant write, as screens that build a band expect.
#pragma once

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"

namespace kel {

class TQRLabelMonnaie : public TQRCustomLabel {
public:
  TQRLabelMonnaie() {
    Alignment = taDroite;
    SetMontant(Currency());
  }

  Currency Montant() const { return FMontant; }
  // Empty for 0 without AffZero; else four decimals, or cents, or whole units.
  void SetMontant(Currency Valeur);
  bool AffZero() const { return FAffZero; }
  void SetAffZero(bool Valeur);
  bool AffCentimes() const { return FAffCentimes; }
  // Off also switches QuatreDecimales off.
  void SetAffCentimes(bool Valeur);
  bool QuatreDecimales() const { return FQuatreDecimales; }
  // On also switches AffCentimes on; the caption stays as it is until the next Montant write.
  void SetQuatreDecimales(bool Valeur);

  const std::string& Caption() const { return FCaption; }
  std::string Valeur(TQRContexte&) override { return FCaption; }

private:
  Currency FMontant;
  bool FAffZero = true;
  bool FAffCentimes = true;
  bool FQuatreDecimales = false;
  std::string FCaption;
};

}  // namespace kel
