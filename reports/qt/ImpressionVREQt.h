// What the layout engine gets from Qt: the PDF printer of an engine that runs outside the main thread, the
// page sizes the pages of report editions are stretched over, the thumbnail, the page files of diEMF, and
// the recorded pages (QPicture) of report editions.
#pragma once

#include <QImage>
#include <QPicture>

#include <memory>
#include <vector>

#include "reports/U_ImpressionVRE.h"

namespace kel {

// Installs the engine's services (once at a program's start; again is harmless).
void InstallerImpressionVREQt();

// A recorded page of a report edition.
class TPageQPicture : public IPageEnregistree {
public:
  explicit TPageQPicture(QPicture Page) : FPage(std::move(Page)) {}
  // Stretched into R of a painter canvas; other canvases get nothing.
  void Dessiner(ICanevas& Canevas, const TRectVRE& R) const override;
  const QPicture& Page() const { return FPage; }

private:
  QPicture FPage;
};

class TQuickRep;
// The banded report prepared afresh and its pages recorded, as a report edition hands them to the engine.
std::vector<std::shared_ptr<const IPageEnregistree>> PagesQuickRep(TQuickRep& QuickRep);

// The last thumbnail built by an engine's print on diNeant: an indexed image whose colour table is the
// sixteen colours of a 4-bit bitmap (PaletteEtiquette).
QImage DerniereEtiquette();
// The sixteen colours of a 4-bit bitmap: black, the eight dark and light primaries and their mixes, silver,
// grey and white.
const QList<QRgb>& PaletteEtiquette();

}  // namespace kel
