// Drawing helpers that put the theme's pictures into the banded reports.
#pragma once

namespace kel {

class TQRImage;

// The icon IndexIcone of the theme's working set, rendered at WidthIcone x HeightIcone, becomes the report
// image's picture (PNG). An index the set lacks leaves the image empty, so it prints nothing.
void DessinerIconeQRImage(TQRImage* QRImageADessiner, int IndexIcone, int WidthIcone, int HeightIcone);

}  // namespace kel
