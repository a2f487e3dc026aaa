// The rules of the beneficiary entry form of the fees return, without the window: the nature typed, the checks
// of the current line and of the header in their order, the save of the lines and the birth-date rule at closing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneSaisieDas2 {
  int32_t LeCode = 0, HleCode = 0;  // both 0: a manual line
  TDateTime Date = 0;
  std::string Lib;
  Currency Mt;
  std::string Nature = "H";
};

struct TEnteteSaisieDas2 {
  std::string AnNat = "Z", IndNat = "Z", RetNat = "Z";
  Currency AnMt, IndMt, RetMt, TvaMt;
};

// The nature as stored: upper case, without accents; the one-blank value kept.
std::string NatureSaisieDas2(const std::string& Tape);

// The first failed check, as its message; empty when all pass. Courante: the line being posted (none: the
// header alone).
std::string ControlerSaisieDas2(const TLigneSaisieDas2* Courante, const TEnteteSaisieDas2& Entete, TDateTime DatePerDeb, TDateTime DatePerFin);

// The beneficiary's detail rows replaced by the lines, in date order, in one write block of the revision
// database, once the checks pass (EGestion with the message of the first that fails; nothing is deleted then).
void EnregistrerSaisieDas2(int32_t TierCode, const std::string& TierCom, const std::vector<TLigneSaisieDas2>& Lignes,
                           const TLigneSaisieDas2* Courante, const TEnteteSaisieDas2& Entete, TDateTime DatePerDeb, TDateTime DatePerFin);

// One of the 26 member states of the European Union other than France.
bool EstPaysUE(const std::string& Pays);

// The birth-date group is shown from the declared year 2025 on, for a natural person (a card with a first name).
bool DateNaissanceDas2Visible(int32_t AnneeDeclaree, const std::string& Prenom);

// At closing, when the birth-date group is shown: the date is required for a card of another member state with
// a line of author's or inventor's rights or a net VAT on author's rights; otherwise a typed date is reset.
enum TDateNaissanceDas2 { dnAccepte, dnRequise, dnReinitialisee };
TDateNaissanceDas2 ControlerDateNaissanceDas2(const std::string& Pays, bool ExisteLigneDroits, Currency TvaMt, bool DateVide);
// "Attention ! ..." or "La date de naissance ..." for the two refusals.
std::string MessageDateNaissanceDas2(TDateNaissanceDas2 R);

}  // namespace kel
