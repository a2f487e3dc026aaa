// The rich-text renderer of the comment blocks on QTextDocument: RTF read through the foundation's RTF
// reader into a document (paragraphs and their alignment, fonts, sizes, bold, italic, underline,
// strike-out, colours), codes replaced in place, laid out by page or by line and drawn on a QPainter canvas.
// Also installs the Qt loaders of pictures and office documents for the layout components.
#pragma once

#include <QTextDocument>

#include "reports/U_Commentaire.h"

namespace kel {

class TTexteRicheQt : public IRenduTexteRiche {
public:
  TTexteRicheQt();
  void Vider() override;
  void ChargerRTF(const std::string& RTF) override;
  void AppliquerPolice(const TPoliceCanevas& Police) override;
  std::string Texte() const override;
  void RemplacerCodes(const std::function<std::string(const std::string&)>& Remplacement) override;
  void SupprimerBlancsFinaux() override;
  void DefinirPage(int32_t LargeurTwips, int32_t HauteurTwips, int32_t MargeTwips) override;
  int NbPages() override;
  void DessinerPage(ICanevas& Canevas, int Page, const TRectVRE& R) override;
  int DessinerLignes(ICanevas& Canevas, int Debut, const TRectVRE& R) override;
  QTextDocument& Document() { return FDocument; }

private:
  QTextDocument FDocument;
};

// The renderer factory and the picture and document loaders of the components.
void InstallerRessourcesQt();

}  // namespace kel
