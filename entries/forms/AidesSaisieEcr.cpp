// The keying helps' plain rules (see the header).
#include "entries/forms/AidesSaisieEcr.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

// Codes and Libelles are filled in parallel, so an index in one gives the matching entry in the
// other; whatever they held before the call is dropped.
void CodesTVAValides(const std::vector<TLigneCodeTVA>& Lignes, TDateTime Date, std::vector<std::string>& Codes,
                     std::vector<std::string>& Libelles) {
  Codes.clear();
  Libelles.clear();
  for (const TLigneCodeTVA& l : Lignes) {
    // Only codes already offered are skipped, not codes merely seen: with an expired row then a
    // valid row for one code, the first fails the date test, is never recorded, and the second is
    // still taken.
    if (std::find(Codes.begin(), Codes.end(), l.Code) != Codes.end()) continue;
    // A validity is a day: a row valid up to the line's own day is still valid on it.
    if (l.Validite != 0 && static_cast<int64_t>(l.Validite) < static_cast<int64_t>(Date)) continue;
    Codes.push_back(l.Code);
    Libelles.push_back(l.Libelle);
  }
}

Currency MontantHTPropose(Currency Solde, Currency Taux, bool IntraCommunautaire, const std::string& Compte) {
  // The rate is a percentage: a balance of -120 at 20 gives -120 / 1.2 = -100. The intra-community
  // balance is passed through without division or rounding.
  Currency m = IntraCommunautaire ? Solde : KELFormater::ArrondiMonnetaire(Solde.EnDouble() / (1 + Taux.EnDouble() / 100));
  if (Compte.rfind("765", 0) == 0 || Compte.rfind("665", 0) == 0) m = Currency() - m;
  return m;
}

std::string CompteTVASelonCompteHT(const std::string& Compte, const std::string& Deductible, const std::string& Collecte) {
  // "765" must be ruled out first, since it would otherwise match the '7' prefix: 706000 takes the
  // collected account, 765000 and 606100 the deductible one.
  const bool collecte = Compte.rfind("765", 0) != 0 && (Compte.rfind("654", 0) == 0 || Compte.rfind("665", 0) == 0 ||
                                                         Compte.rfind('7', 0) == 0 || Compte.rfind("4887", 0) == 0);
  const std::string c = collecte ? Collecte : Deductible;
  return Trim(c) == "ONI" ? std::string() : c;
}

std::string SansGuillemets(const std::string& Texte) {
  std::string s = Texte;
  s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
  return s;
}

TRegleContrepartie RegleContrepartie(const std::string& Lettre) {
  const std::string l = Trim(Lettre);
  // Longer texts are refused rather than read by their first letter. The match is case-sensitive,
  // so "o" also ends as rcAucune.
  if (l.size() != 1) return rcAucune;
  switch (l[0]) {
    case 'O': return rcAutomatique;
    case 'C': return rcCompteDemande;
    case 'M': return rcManuelle;
    case 'G': return rcTresorerieBrute;
    default: return rcAucune;
  }
}

std::string RefusContrepartieManuelle(TRegleContrepartie Regle) {
  switch (Regle) {
    case rcAucune: return "Contrepartie non activée sur ce journal !";
    case rcAutomatique:
    case rcCompteDemande: return "Contrepartie manuelle non activée sur ce journal !";
    default: return std::string();
  }
}

void SommesContrepartieBrute(const std::vector<TMouvementLigne>& Lignes, const std::string& CompteTresorerie,
                             Currency& D, Currency& C) {
  D = C = Currency();
  const std::string tresorerie = Trim(CompteTresorerie);
  for (const TMouvementLigne& l : Lignes) {
    // The treasury account's own lines count crosswise: with 600 credited to a customer and 200
    // already debited to treasury, C is 600 - 200 = 400, the debit still to post.
    if (Trim(l.Compte) != tresorerie) {
      D += l.Debit;
      C += l.Credit;
    } else {
      D -= l.Credit;
      C -= l.Debit;
    }
  }
}

}  // namespace kel
