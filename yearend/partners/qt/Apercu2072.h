// The preview of 2072 pages shared by the building card and the usufructuary card (TApercu2072): the pages of one
// repeat index of the return for one form year, their groupings computed into TMP_REGROUP, the repeated fields
// numbered, the detail pages' files loaded before they print, the dynamic fields filled, the page buttons' actions
// run, and the boxes edited on the page written back as extra-accounting values. Qt 6 Widgets, main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TGenerationES;
class TModificationFDP;
class TPrevisualisation;

class TApercu2072 {
public:
  TApercu2072();
  ~TApercu2072();
  TApercu2072(const TApercu2072&) = delete;
  TApercu2072& operator=(const TApercu2072&) = delete;

  // The pages of Codes found in the statements table (the others skipped) previewed for the repeat index Indice and
  // the form year Millesime; false, nothing computed, when none is found.
  bool Previsualiser(const std::vector<std::string>& Codes, int32_t Indice, int32_t Millesime);
  // The statements the last preview listed, and their names.
  const std::vector<std::string>& Etats() const;
  const std::vector<std::string>& NomsEtats() const;

  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }
  TGenerationES& GenerationES() { return *FGenerationES; }
  int32_t Indice() const { return FIndice; }
  int32_t Millesime() const { return FMillesime; }

private:
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::unique_ptr<TGenerationES> FGenerationES;
  int32_t FIndice = -1, FMillesime = 0;
};

}  // namespace kel
