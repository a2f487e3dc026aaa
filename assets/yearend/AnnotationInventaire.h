// The inventory annotations, without windows: one line per asset and disposal (an asset without disposal on one
// line), the disposal columns shown for a disposal of the current exercise only, the asset's remaining quantity
// on all its lines; the checks a line's disposal passes before it is kept; and the save of the lines (a
// disposal typed on a line without one inserted, a changed one updated or, at quantity 0, deleted, every
// changed annotation written to its asset). Values reach SQL as parameters. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneAnnotation {
  std::string ImNum, Npci, Reg, Sec, Lib, Annotation;
  TDateTime Date = 0;
  Currency Qte, Val, Vnc, QteRestante;
  // The stored disposal shown (0: none), how it was recorded ("Q", "V", "P"), its kind ("V", "M", "R"), date,
  // sale price and quantity out.
  int32_t CeNum = 0;
  std::string CeCode, TypeCession;
  TDateTime CeDate = 0;
  Currency ValVent, DejCed;
  // The second or a later disposal line of its asset; the line's disposal was changed since loading.
  bool CessionMultiple = false, Modif = false;
  // The annotation as stored when the lines were loaded: only a changed one is written back.
  std::string AnnotationLue;
  // The asset's own columns are shown on its first line only while a quantity remains.
  bool Continuation() const { return CessionMultiple && QteRestante != Currency(); }
};

std::vector<TLigneAnnotation> ChargerAnnotations();

// The orders the window offers: by number, or by account, grouping or section code then number. An asset's
// lines keep their order.
enum class TOrdreAnnotation { Numero, Compte, Regroupement, Section };
void TrierAnnotations(std::vector<TLigneAnnotation>& Lignes, TOrdreAnnotation Ordre);

// The warning that refuses a line's disposal, empty when it may be kept; QteAvant is the line's quantity out
// when its edit began.
std::string ControlerLigneAnnotation(const TLigneAnnotation& Ligne, Currency QteAvant);
// A line kept: marked changed, and its asset's remaining quantity (its quantity less the line's quantity out)
// on all its lines.
void ValiderLigneAnnotation(std::vector<TLigneAnnotation>& Lignes, size_t Index);
// A line typed (or imported) posted: nothing to keep when its disposal is the line's as it stands; else the
// checks, then kept as ValiderLigneAnnotation does. The refusal's warning, empty when kept or unchanged;
// Modifiee tells whether the line was kept changed.
std::string PosterLigneAnnotation(std::vector<TLigneAnnotation>& Lignes, size_t Index, const TLigneAnnotation& Saisie,
                                  bool& Modifiee);
// The annotation of an asset on all its lines.
void AnnoterImmo(std::vector<TLigneAnnotation>& Lignes, const std::string& ImNum, const std::string& Annotation);

// Writes every line. A disposal inserted here is recorded by quantity ("Q"); updating one recorded by value or
// percentage keeps what was entered and how. All in one write block: on a failure nothing of it is kept and the
// failure reaches the caller.
void EnregistrerAnnotations(const std::vector<TLigneAnnotation>& Lignes);

}  // namespace kel
