// Free routines of the simple entry (see the header).
#include "entries/windows/OutilsSaisieSimple.h"

#include <algorithm>

#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Helpers without state for the simple entry: piece numbers, due dates, debit and credit split,
// account prefixes, months and amounts. Index 0 of the month names is left empty so that a month
// number, 1 to 12, indexes the array directly.
const std::array<std::string, 13> NomsMois = {"",     "Janvier", "Février",  "Mars",      "Avril",   "Mai",     "Juin",
                                              "Juillet", "Août",  "Septembre", "Octobre", "Novembre", "Décembre"};

std::string IncrementerPiece(const std::string& Piece) {
  if (Piece.empty() || Piece[0] == ' ') return Piece;
  size_t debut = Piece.size();
  while (debut > 0 && Piece.size() - debut < 8 && Piece[debut - 1] >= '0' && Piece[debut - 1] <= '9') --debut;
  // Only the trailing digits count, at most eight of them, which keeps the number well within
  // stoll's range. A piece ending in another character is returned unchanged.
  const size_t largeur = Piece.size() - debut;
  if (largeur == 0) return Piece;
  const std::string suivant = std::to_string(std::stoll(Piece.substr(debut)) + 1);
  // Zeros restore the former width: "FA0099" gives "FA0100". When the number outgrows it, the
  // piece gets longer: "A99" gives "A100".
  const std::string zeros = largeur > suivant.size() ? std::string(largeur - suivant.size(), '0') : std::string();
  return Piece.substr(0, debut) + zeros + suivant;
}

TDateTime CalculerDateEcheance(const TEcheancePlan& Echeance, TDateTime DateReference) {
  // The steps apply in order: delay in days, end of month, then fixed day. With 30 days, end of
  // month and day 10, 15/01/2023 gives 14/02, then 28/02, then 10/03/2023.
  TDateTime d = DateReference + Echeance.Delai;
  int a = 0, m = 0, j = 0;
  DecodeDate(d, a, m, j);
  if (Echeance.FinDeMois) {
    // The last day of the month itself: a month later minus the day would miss it when the next month is
    // shorter (31/01 would give 29/01).
    j = DaysInAMonth(a, m);
    d = EncodeDate(a, m, j);
  }
  if (Echeance.Jour != 0) {
    if (Echeance.Jour > j) {
      d += Echeance.Jour - j;
    } else if (Echeance.Jour < j) {
      // That day of the next month (day 10 after 31/01 is 10/02, not 08/02).
      const int as = m == 12 ? a + 1 : a;
      const int ms = m == 12 ? 1 : m + 1;
      // The day is capped to the length of the next month: day 30 after 31/01/2023 gives
      // 28/02/2023.
      d = EncodeDate(as, ms, std::min(Echeance.Jour, DaysInAMonth(as, ms)));
    }
  }
  return d;
}

void RepartirDebitCredit(Currency Montant, bool AuDebit, Currency& Debit, Currency& Credit) {
  Debit = Currency();
  Credit = Currency();
  const Currency absolu = Montant < Currency() ? -Montant : Montant;
  const bool negatif = Montant < Currency();
  // A negative amount changes sides instead of keeping its sign: -50 on the debit side gives a
  // credit of 50 and a debit of 0.
  if ((AuDebit && !negatif) || (!AuDebit && negatif)) Debit = absolu;
  else Credit = absolu;
}

bool CommencePar(const std::string& Texte, const std::vector<std::string>& Prefixes) {
  // An empty prefix matches nothing here, whereas CommenceParUn takes it as no restriction.
  return std::any_of(Prefixes.begin(), Prefixes.end(),
                     [&](const std::string& p) { return !p.empty() && Texte.starts_with(p); });
}

bool CommenceParUn(const std::string& Texte, const std::string& Prefixe) {
  return Prefixe.empty() || Texte.starts_with(Prefixe);
}

bool EstCompteEscompte(const std::string& CodeCompte) { return CommencePar(CodeCompte, {"665", "765"}); }

bool EstCompteSansTVA(const std::string& CodeCompte) {
  return CommencePar(CodeCompte, {"467", "471", "472", "473", "474", "475", "4096", "4196"});
}

int32_t NumeroMois(const std::string& NomMois) {
  // Starts at 1 so that an empty name throws instead of matching entry 0. Case and accents must
  // match exactly.
  for (int32_t i = 1; i <= 12; ++i)
    if (NomsMois[static_cast<size_t>(i)] == NomMois) return i;
  throw Exception("Mois inexistant!");
}

bool EstVide(const std::string& Texte) {
  // The cast matters where char is signed: bytes of accented letters would be negative and pass
  // for blanks.
  return std::all_of(Texte.begin(), Texte.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

Currency LireMontant(TMemTable& DataSet, const std::string& NomChamp) {
  const TField& champ = DataSet.FieldByName(NomChamp);
  // An empty field counts as zero and is never converted.
  if (champ.AsString().empty()) return Currency();
  return champ.AsCurrency();
}

TColor CouleurTypeCompte(char TypeCompte) {
  if (TypeCompte == 'C') return static_cast<TColor>(0xFF0000);
  if (TypeCompte == 'F') return static_cast<TColor>(0x008000);
  return clWindowText;
}

}  // namespace kel
