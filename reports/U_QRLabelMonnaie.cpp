/*
 * Formats the amount into a stored caption when it is written, the flags choosing the format; the
 * setters keep four decimals from being on without cents.
 */
#include "reports/U_QRLabelMonnaie.h"

#include "foundation/KELFormater.h"

namespace kel {

void TQRLabelMonnaie::SetMontant(Currency Valeur) {
  FMontant = Valeur;
  if (FMontant == Currency() && !FAffZero) {
    FCaption.clear();
    return;
  }
  FCaption = KELFormater::Nombre(FMontant, FQuatreDecimales ? ktc4Decimales
                                           : FAffCentimes   ? ktcMonnetaire
                                                            : ktcMonnetaireSansCts);
}

void TQRLabelMonnaie::SetAffZero(bool Valeur) {
  if (Valeur == FAffZero) return;
  FAffZero = Valeur;
  SetMontant(FMontant);
}

void TQRLabelMonnaie::SetAffCentimes(bool Valeur) {
  if (Valeur == FAffCentimes) return;
  FAffCentimes = Valeur;
  // Cleared before the rewrite, because SetMontant tests four decimals first and would never reach
  // whole units.
  if (!Valeur) FQuatreDecimales = false;
  SetMontant(FMontant);
}

void TQRLabelMonnaie::SetQuatreDecimales(bool Valeur) {
  if (Valeur == FQuatreDecimales) return;
  FQuatreDecimales = Valeur;
  // Set directly, since SetAffCentimes would remake the caption at once.
  if (Valeur) FAffCentimes = true;
}

}  // namespace kel
