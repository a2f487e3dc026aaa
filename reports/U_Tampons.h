// Watermarks ("filigranes"): the firm's rows of the commons table TAMPON laid on a loaded document as stamp
// components at the page's corners and centre, in front of or behind its content, lasting or temporary,
// and removed again by kind. The chooser and settings windows are the windows' business.
#pragma once

#include <cstdint>
#include <string>

#include "reports/ICanevas.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

// A row of TAMPON.
struct TDefinitionTampon {
  std::string Code;
  std::string Libelle;
  int32_t Angle = 0;
  std::string Fonte;
  TColor Couleur = clBlack;
  std::string Style;  // "B", "I", "U", "S" letters
  int32_t Taille = 0;
  bool HG = false, HD = false, BG = false, BD = false, Milieu = false;
  bool Relief = false;
  bool ArrierePlan = false;
};

enum TPlaceTampon : uint8_t { ptHG = 0, ptHD, ptBG, ptBD, ptMilieu };

// The stamp's box around a text Largeur x Hauteur turned by Angle degrees, one pixel more each way with
// relief.
void TailleTampon(int32_t Largeur, int32_t Hauteur, int32_t Angle, bool Relief, int32_t& W, int32_t& H);
// The stamp's bounds at a place of a page of the design size.
TRectVRE PlacerTampon(TPlaceTampon Place, int32_t W, int32_t H, int32_t LargeurPage, int32_t HauteurPage);

// The row of that code from the commons (alias DB_C_COMMUN, the code as a text literal); false when absent.
bool LireTampon(const std::string& Code, TDefinitionTampon& Definition, const std::string& Alias = "DB_C_COMMUN");

// Lays one stamp per ticked place (HG, HD, BG, BD, centre, in this order) on the document, measured on
// Mesure; returns how many were laid.
int DeposerTampon(TImpressionVRE& Document, const TDefinitionTampon& Definition, bool Temporaire, ICanevas& Mesure);
// Removes the document's stamps whose Temporaire equals the flag, last first; true when any was removed.
bool RetirerTampons(TImpressionVRE& Document, bool Temporaire);

}  // namespace kel
