// What the banded edition engine hands an export filter as it renders a report: a page size, then per page
// every text with its position in the page's units (tenths of a millimetre here) and its font. Qt-free, so
// that a text export needs no painter.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

struct TQRPolice {
  std::string Nom = "Arial";
  double Taille = 10;  // points
  bool Gras = false;
  bool Italique = false;
  bool Souligne = false;
  uint32_t Couleur = 0;  // 0x00BBGGRR
};

enum class TQRAlignement { taLeftJustify, taRightJustify, taCenter };

class TQRExportFilter {
public:
  virtual ~TQRExportFilter() = default;
  virtual void Start(double PaperWidth, double PaperHeight, const TQRPolice& Font) = 0;
  virtual void NewPage() = 0;
  virtual void TextOut(double X, double Y, const TQRPolice& Font, uint32_t BGColor, TQRAlignement Alignment,
                       const std::string& Text) = 0;
  virtual void EndPage() = 0;
  virtual void Finish() = 0;
};

}  // namespace kel
