// Colour values as the rest of the system stores and compares them, without any window library.
//
// TColor is the platform colour integer: red in the low byte, then green, then blue (0x00BBGGRR). A value
// with the high byte 0xFF is a system colour (its low byte is the system colour index); it becomes RGB only
// through the system palette, which a program with windows replaces by its own (the Qt layer registers one
// built from its QPalette). Without one, the classic desktop defaults apply, so a batch program resolves
// system colours the same way every time.
#pragma once

#include <cstdint>
#include <memory>

namespace kel {

using TColor = int32_t;

constexpr TColor CouleurSysteme(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clNone = 0x1FFFFFFF;
// A colour that is not given.
constexpr TColor clDefault = 0x20000000;

constexpr TColor clScrollBar = CouleurSysteme(0);
constexpr TColor clBackground = CouleurSysteme(1);
constexpr TColor clActiveCaption = CouleurSysteme(2);
constexpr TColor clInactiveCaption = CouleurSysteme(3);
constexpr TColor clMenu = CouleurSysteme(4);
constexpr TColor clWindow = CouleurSysteme(5);
constexpr TColor clWindowFrame = CouleurSysteme(6);
constexpr TColor clMenuText = CouleurSysteme(7);
constexpr TColor clWindowText = CouleurSysteme(8);
constexpr TColor clCaptionText = CouleurSysteme(9);
constexpr TColor clActiveBorder = CouleurSysteme(10);
constexpr TColor clInactiveBorder = CouleurSysteme(11);
constexpr TColor clAppWorkSpace = CouleurSysteme(12);
constexpr TColor clHighlight = CouleurSysteme(13);
constexpr TColor clHighlightText = CouleurSysteme(14);
constexpr TColor clBtnFace = CouleurSysteme(15);
constexpr TColor clBtnShadow = CouleurSysteme(16);
constexpr TColor clGrayText = CouleurSysteme(17);
constexpr TColor clBtnText = CouleurSysteme(18);
constexpr TColor clInactiveCaptionText = CouleurSysteme(19);
constexpr TColor clBtnHighlight = CouleurSysteme(20);
constexpr TColor cl3DDkShadow = CouleurSysteme(21);
constexpr TColor cl3DLight = CouleurSysteme(22);
constexpr TColor clInfoText = CouleurSysteme(23);
constexpr TColor clInfoBk = CouleurSysteme(24);
constexpr TColor clHotLight = CouleurSysteme(26);
constexpr TColor clGradientActiveCaption = CouleurSysteme(27);
constexpr TColor clGradientInactiveCaption = CouleurSysteme(28);
constexpr TColor clMenuHighlight = CouleurSysteme(29);
constexpr TColor clMenuBar = CouleurSysteme(30);

// RGB form of a platform colour.
constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (b << 16); }
constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// The RGB values of the system colours.
class IPaletteSysteme {
public:
  virtual ~IPaletteSysteme() = default;
  // index: the low byte of a system colour; the result is an RGB colour (high byte 0).
  virtual TColor Couleur(int index) const = 0;
};

// The palette in force (null restores the classic defaults).
void DefinirPaletteSysteme(std::shared_ptr<IPaletteSysteme> palette);
// A system colour through the palette in force; any other value unchanged.
TColor ColorToRGB(TColor couleur);

}  // namespace kel
