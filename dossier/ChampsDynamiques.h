// Dynamic fields of the dossier's documents: the named fields of statements, tax forms and booklets that take
// at preview time the facts of the dossier, the firm and the edited periods, and the catalogue of the codes
// offered to users with their labels.
//
// The report library's field object fills itself through IChampDynamique, so this library never includes
// it; TChampDynamiqueTexte is the plain text field the substitution of bracketed tags works with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dossier/context/ContexteDossier.h"

namespace kel {

// A dynamic text field as the dossier fills it: its code (upper case as stored, compared exactly), its text
// value and its number value.
class IChampDynamique {
public:
  virtual ~IChampDynamique() = default;
  virtual std::string Code() const = 0;
  virtual std::string EnChaine() const = 0;
  virtual void SetEnChaine(const std::string& Valeur) = 0;
  virtual void SetEnDecimal(double Valeur) = 0;
};

// A field that keeps its value as text; a number is written in the general format ("6,55957", "12").
class TChampDynamiqueTexte : public IChampDynamique {
public:
  // The code is cut to 255 characters.
  explicit TChampDynamiqueTexte(const std::string& Code);
  std::string Code() const override { return FCode; }
  std::string EnChaine() const override { return FValeur; }
  void SetEnChaine(const std::string& Valeur) override { FValeur = Valeur; }
  void SetEnDecimal(double Valeur) override;

private:
  std::string FCode;
  std::string FValeur;
};

struct TEnregCodeLibelle {
  const char* Code;
  const char* Libelle;
};
inline constexpr int32_t NbChampsDynamiques = 138;
// The codes offered to users, in their catalogue order.
const std::array<TEnregCodeLibelle, NbChampsDynamiques>& CodesChampsDynamiques();

// Sets Champ's value from its code for the open dossier: Periodes[0] is the edited period, 1 .. 4 the
// compared ones, Monnaie the dossier's currency letter ("E" or "F"). An unknown code gives "#REF"; a date
// code whose date is 0 gives an empty text. Database errors of the reads propagate.
void RemplirChampsDynamiquesDossier(IChampDynamique& Champ, const TPeriodes& Periodes, char Monnaie);

}  // namespace kel
