// The dividend distribution print's figures: the address lines of a block, the net of a line, the blocks printed
// and the totals of a distribution (a line whose gross is 0 without being forced to zero prints no block but counts),
// and the gap lines. Main thread, dossier open for the distribution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// Lines A ("num nature"), B (complement), C ("cp town") as printed: A, B, C; A and C without B; B and C without A;
// C alone without both.
std::vector<std::string> LignesAdresseDividende(const std::string& NumV, const std::string& NatV, const std::string& Cplt,
                                                const std::string& CP, const std::string& Bureau);

struct TBlocDividende {
  int32_t LdCode = 0, AssCode = 0, UsuCode = 0, Ordinal = 0;
  Currency Brut, Liberat, LiberatICC, Sociaux, Source, Net;
  // What the block shows: the name line (title, ". ", name), the person type, the address lines, the shares, the
  // dividend and ICC parts, the SSI part and the SIE base, the CSG-CRDS exemption.
  std::string Nom;
  bool Morale = false, ExoCsgCrds = false;
  std::vector<std::string> Adresse;
  double NbPart = 0;
  Currency Dividende, ICC, Rsi, Sie;
};
struct TTotauxDividende {
  double Parts = 0;
  Currency Brut, Dividende, ICC, Liberat, Sociaux, Source, Net, Rsi;
};
struct TEtatDividende {
  // The distribution: shares, amount, social-levy rate, dates and comment.
  double NbPart = 0;
  Currency Montant, TauxSociaux;
  TDateTime Decision = 0, Paiement = 0;
  std::string Commentaire;
  std::vector<TBlocDividende> Blocs;  // printed blocks, a usufructuary's after its bare owner's
  TTotauxDividende Totaux;
  std::vector<std::string> Ecarts;  // "Ecart de titres ..." / "Ecart de montants ..." when a gap exceeds 1
};
// The figures of distribution DivCode.
TEtatDividende EtatDistributionDividende(int32_t DivCode);
// The gap lines for the distribution's shares and amount against the totals, each only when its gap exceeds 1.
std::vector<std::string> LignesEcartDividende(double NbPart, double TotalParts, Currency Montant, Currency TotalDividende);

}  // namespace kel
