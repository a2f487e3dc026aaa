// The printer settings a report edition carries: what the printer-settings transfer copies from the current
// printer or from another edition (reports/ui/TImprimante.h) and what the edition prints with. The
// printer's own device settings stay opaque here (they are Qt's), shared once duplicated.
#pragma once

#include <memory>

#include "reports/U_MoteurImpression.h"

namespace kel {

struct TDevMode;

// What an edition does with its report once computed: print it, preview it, nothing (the caller prints it
// among others), or print it in character mode.
enum TImpresPrevue { ipImpres, ipPrevue, ipRien, ipMatricielle };

struct TParametresEdition {
  int PrinterIndex = -1;
  int Copies = 1;
  int PaperSize = 9;  // 9 A4; 27 custom
  double Width = 0;   // page width and length of a custom paper, in the edition's units
  double Length = 0;
  TOrientationImpression Orientation = poPortrait;
  int OutputBin = 0;
  int FirstPage = 0;
  int LastPage = 0;
  // The edition's own printer, made when first needed.
  std::shared_ptr<TDevMode> Imprimante;
  bool Prepare = false;
};

}  // namespace kel
