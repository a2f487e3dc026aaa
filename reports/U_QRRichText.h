// A rich text printed as the rich-edit control shows it: its paragraphs one below the other, each wrapped to
// the printable's width, every run in its own font, size, bold, italic, underline and colour. What a print
// needs of a report text is kept: alignment, left and first-line indents, space before and after, line
// breaks; tables print their cells' paragraphs one below the other, pictures and hidden text are left out.
// The text is read when it prints (Texte), so a band over a list of paragraphs prints one each time.
#pragma once

#include <functional>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

class TQRRichText : public TQRPrintable {
public:
  // The RTF text to print; a plain text prints one paragraph per line in Font.
  std::function<std::string()> Texte;
  // The font of a text that names none, and of the height of an empty paragraph.
  TPoliceCanevas Font;
  // The printable grows to the height of its text (never below its own height).
  bool AutoStretch = true;

  int32_t HauteurNecessaire(TQRContexte& Contexte) override;
  void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) override;

private:
  // Lays the text out; draws it at (X, Y) when Dessiner, and returns its height in pixels.
  int32_t Disposer(TQRContexte& Contexte, int32_t X, int32_t Y, bool Dessiner);
};

}  // namespace kel
