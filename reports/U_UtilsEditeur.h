// Small routines the layout components, the design sheet and the stamp settings share: unit conversions,
// zero-padded numbers, points, shortened paths for titles, font-style letters, and the folder of the layout
// documents. The picture routines (image cache, bitmap printing) are in reports/qt/UtilsEditeurQt.h.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

struct TPointVRE {
  int32_t X = 0;
  int32_t Y = 0;
};

// The screen's logical pixels per inch: 96 unless a program with a screen sets it.
int32_t ResolutionEcran();
void DefinirResolutionEcran(int32_t Valeur);

// Round(screen pixels per inch x cm / 2.54).
int32_t CmEnPixels(float Cm);
// Round(Resolution x points / 72).
int32_t PointsEnPixels(int32_t Resolution, float Points);
// N in decimal, "0" in front up to Largeur characters.
std::string EntierAvecZeros(int64_t N, int Largeur);
float DistancePoints(const TPointVRE& P1, const TPointVRE& P2);
bool PointsEgaux(const TPointVRE& P1, const TPointVRE& P2);
// Unchanged up to 30 characters; else the first two characters, "\...", and the end from the last "\"
// (or "/"). A longer path without separator keeps its first two characters, "\..." and its last 27.
std::string CheminAbrege(const std::string& Chemin);
// Appends "B", "I", "U", "S" for bold, italic, underline, strike-out (the font style bits).
void StyleEnLettres(uint8_t Style, std::string& Texte);
// The style bits of the upper-case letters B, I, U, S found anywhere in the text.
uint8_t LettresEnStyle(const std::string& Texte);

// The folder of the layout documents (the environment's layouts folder).
std::string& RepertoireEtats();

}  // namespace kel
