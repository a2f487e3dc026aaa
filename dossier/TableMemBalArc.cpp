// The memory balance, the exercise positions and the cycle roots (see TableMemBalArc.h).
#include "dossier/TableMemBalArc.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// The sign is tested before the cast, since a negative index turned into size_t would become a
// huge number. On an empty list every index is refused.
void VerifierIndexMemBal(int32_t Index, size_t Nombre) {
  if (Index < 0 || static_cast<size_t>(Index) >= Nombre)
    throw ERangeError(Format("Index de liste hors limites (%d)", Index));
}

}  // namespace

// ---- TTableMemBalArc ---------------------------------------------------------------------------------------

TTableMemBalArc::TTableMemBalArc() = default;

// A negative length counts as 0: accounts can still be added, but they hold no period, so any
// access to a period raises ERangeError.
TTableMemBalArc::TTableMemBalArc(int32_t LongueurPeriodesDynamiques)
    : FDyn(true), FLongueurPeriodeSiDyn(std::max<int32_t>(LongueurPeriodesDynamiques, 0)) {}

int32_t TTableMemBalArc::IndexOf(const std::string& Compte) const {
  // The binary search relies on the order that Ajouter keeps. Codes compare as text, not as
  // numbers: "101" comes before "12", which comes before "2".
  const auto it = std::lower_bound(FElements.begin(), FElements.end(), Compte,
                                   [](const TElement& e, const std::string& c) { return e.Compte < c; });
  if (it == FElements.end() || it->Compte != Compte) return -1;
  return static_cast<int32_t>(it - FElements.begin());
}

int32_t TTableMemBalArc::Ajouter(const std::string& Compte) {
  const auto it = std::lower_bound(FElements.begin(), FElements.end(), Compte,
                                   [](const TElement& e, const std::string& c) { return e.Compte < c; });
  if (it != FElements.end() && it->Compte == Compte) return static_cast<int32_t>(it - FElements.begin());
  // Inserting at the lower bound keeps the list sorted, but shifts what follows. With "401" and
  // "512" stored, adding "411" returns 1 and moves "512" from 1 to 2, so indexes and references
  // obtained earlier must be looked up again.
  const auto place = FElements.insert(it, TElement{Compte, std::vector<TDebitCredit>(NbPeriodes())});
  return static_cast<int32_t>(place - FElements.begin());
}

void TTableMemBalArc::Supprimer(int32_t Index) {
  VerifierIndexMemBal(Index, FElements.size());
  // Later accounts move down by one, so a loop that deletes while it walks the list should run
  // from the end.
  FElements.erase(FElements.begin() + Index);
}

void TTableMemBalArc::ToutSupprimer() { FElements.clear(); }

const TTableMemBalArc::TElement& TTableMemBalArc::Element(int32_t Index) const {
  VerifierIndexMemBal(Index, FElements.size());
  return FElements[static_cast<size_t>(Index)];
}

TTableMemBalArc::TElement& TTableMemBalArc::Element(int32_t Index) {
  VerifierIndexMemBal(Index, FElements.size());
  return FElements[static_cast<size_t>(Index)];
}

const std::string& TTableMemBalArc::Strings(int32_t Index) const { return Element(Index).Compte; }

TPerDC TTableMemBalArc::PerDC(int32_t Idx) const {
  if (FDyn) throw EGestion("Cette instance doit utiliser des périodes dynamiques. Utiliser la méthode PerDCDyn.");
  TPerDC per{};
  const TElement& e = Element(Idx);
  // The target has exactly 5 places and the copy does not check them. It fits because in fixed
  // mode Ajouter creates 5 periods and SetPerDC writes 5.
  std::copy(e.Periodes.begin(), e.Periodes.end(), per.begin());
  return per;
}

void TTableMemBalArc::SetPerDC(int32_t Idx, const TPerDC& Valeur) {
  if (FDyn) throw EGestion("Impossible de mélanger les types TPerDC et TPerDCDyn au sein d'une même instance.");
  Element(Idx).Periodes.assign(Valeur.begin(), Valeur.end());
}

TPerDCDyn TTableMemBalArc::PerDCDyn(int32_t Idx) const {
  if (!FDyn) throw EGestion("Cette instance doit utiliser des périodes standards. Utiliser la méthode PerDC.");
  return Element(Idx).Periodes;
}

void TTableMemBalArc::SetPerDCDyn(int32_t Idx, const TPerDCDyn& Valeur) {
  if (!FDyn) throw EGestion("Impossible de mélanger les types TPerDC et TPerDCDyn au sein d'une même instance.");
  // The item keeps the instance's length: a shorter array leaves zeros, a longer one is cut.
  std::vector<TDebitCredit>& periodes = Element(Idx).Periodes;
  const size_t n = std::min(periodes.size(), Valeur.size());
  std::fill(periodes.begin(), periodes.end(), TDebitCredit());
  std::copy(Valeur.begin(), Valeur.begin() + static_cast<std::ptrdiff_t>(n), periodes.begin());
}

const TDebitCredit& TTableMemBalArc::Periode(int32_t Num, int32_t P) const {
  const TElement& e = Element(Num);
  // Periods count from 0, so fixed mode accepts 0 to 4. The readers and writers of single amounts
  // all pass through this check.
  if (P < 0 || static_cast<size_t>(P) >= e.Periodes.size())
    throw ERangeError(Format("Période hors limites (%d)", P));
  return e.Periodes[static_cast<size_t>(P)];
}

Currency TTableMemBalArc::Lire(int32_t Num, int32_t P, TChoixDebitCredit DC) const {
  const TDebitCredit& dc = Periode(Num, P);
  switch (DC) {
    case cdcDebit: return dc.Debit;
    case cdcCredit: return dc.Credit;
    case cdcBudget: return dc.Budget;
  }
  return Currency();
}

Currency TTableMemBalArc::LireSolde(int32_t Num, int32_t P) const {
  const TDebitCredit& dc = Periode(Num, P);
  return dc.Debit - dc.Credit;
}

void TTableMemBalArc::Ecrire(int32_t Num, int32_t P, Currency C, TChoixDebitCredit DC) {
  // Dropping const is sound here because this method is not const, so the item itself may be
  // modified; it lets writing share the bounds checks of Periode.
  TDebitCredit& dc = const_cast<TDebitCredit&>(Periode(Num, P));
  switch (DC) {
    case cdcDebit: dc.Debit = C; break;
    case cdcCredit: dc.Credit = C; break;
    case cdcBudget: dc.Budget = C; break;
  }
}

void TTableMemBalArc::Ajouter(int32_t Num, int32_t P, Currency Debit, Currency Credit) {
  TDebitCredit& dc = const_cast<TDebitCredit&>(Periode(Num, P));
  dc.Debit += Debit;
  dc.Credit += Credit;
}

// ---- TListePositionDate / TPositionDate ------------------------------------------------------------------------

void TListePositionDate::Modifier(int32_t Index, const TEnregPositionDate& Valeur) {
  VerifierIndexMemBal(Index, FElements.size());
  FElements[static_cast<size_t>(Index)] = Valeur;
}

TEnregPositionDate TListePositionDate::Element(int32_t Index) const {
  VerifierIndexMemBal(Index, FElements.size());
  return FElements[static_cast<size_t>(Index)];
}

TPositionDate::TPositionDate(bool SurFinEx) : FSurFinExercice(SurFinEx) { Remplir(); }

void TPositionDate::Rafraichir() {
  // Remplir only appends, so without this clearing each exercise would appear twice.
  FListe.ToutSupprimer();
  Remplir();
}

void TPositionDate::Remplir() {
  // A dossier without a revision date is revised at its exercise end: N and the years after it keep their
  // dates (an end of N at the zero date would put N+1 in 1900).
  const TDateTime revision = FSurFinExercice ? 0 : DateRevision();
  const TDateTime finN = revision != 0 ? revision : FinExercice();
  // The oldest exercise the dossier knows: its millésime and start anchor the invented earlier years.
  int32_t ancien = 0;
  while (ancien < 9 && DebutExerciceNMoins(ancien + 1) != 0) ++ancien;
  const int32_t k = -ancien;
  const TDateTime debutK = DebutExerciceNMoins(ancien);
  for (int32_t m = -99; m <= 99; ++m) {
    TPeriode p;
    if (m == 0) {
      p = TPeriode{DebutExercice(), finN};
    } else if (m >= -9 && m <= -1) {
      p = TPeriode{DebutExerciceNMoins(-m), FinExerciceNMoins(-m)};
    }
    // Earlier years step back from the oldest known start: with three past exercises k is -3, so
    // -5 starts two years before debutK. Later years follow finN: if it is 31/12/2023, +1 starts
    // on 01/01/2024 and +3 on 01/01/2026.
    if (p.Deb == 0)
      p.Deb = m <= 0 ? DatePlusNAnnee(m - k, debutK) : DatePlusNAnnee(m - 1, finN + 1);
    // The end is the day before the same date a year later; this also completes a known exercise
    // that has no end.
    if (p.Fin == 0) p.Fin = DatePlusNAnnee(1, p.Deb) - 1;
    FListe.Ajouter(TEnregPositionDate{m, p});
  }
}

int32_t TPositionDate::ChercherMillesime(TDateTime LaDate) const {
  for (int32_t i = 0; i < FListe.Count(); ++i) {
    const TEnregPositionDate e = FListe.Element(i);
    // Should two exercises overlap, the lower millésime wins, as the list runs upwards.
    if (e.Periode.Deb <= LaDate && LaDate <= e.Periode.Fin) return e.Millesime;
  }
  return -99;
}

TPeriode TPositionDate::DateMillesime(int32_t Millesime) const {
  TPeriode p;
  for (int32_t i = 0; i < FListe.Count(); ++i) {
    const TEnregPositionDate e = FListe.Element(i);
    // Stopping here is valid only because Remplir appends in increasing order. Were a millésime
    // present several times, the result would run from its first start to its last end.
    if (e.Millesime > Millesime) break;
    if (e.Millesime != Millesime) continue;
    if (p.Deb == 0) p.Deb = e.Periode.Deb;
    p.Fin = e.Periode.Fin;
  }
  return p;
}

void PeriodeMillesimeDate(bool SurFinEx, TPeriode& Periode, TDateTime LaDate) {
  // The 199 exercises are rebuilt on every call; for many dates, keeping one TPositionDate avoids
  // that.
  const TPositionDate position(SurFinEx);
  Periode = position.DateMillesime(position.ChercherMillesime(LaDate));
}

// ---- TCycle ------------------------------------------------------------------------------------------------

void TCycle::Charger(const std::string& Requete) {
  // Each load replaces the previous one, so after ChargerCycle only that cycle can match. Clearing
  // first also means that a query that throws leaves the list empty.
  FListeCycle.ToutSupprimer();
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete("DB_C_COMPTA", Requete);
  TransfererDataSetMem(*requete, FListeCycle);
}

void TCycle::ChargerTous() {
  Charger("SELECT CYC_CODE, RC_RACINE FROM RACINE_CYCLE ORDER BY CYC_CODE, RC_RACINE");
}

void TCycle::ChargerCycle(const std::string& Cycle) {
  Charger("SELECT CYC_CODE, RC_RACINE FROM RACINE_CYCLE WHERE CYC_CODE = " + KELValSQLJet::Instance().Texte(Cycle) +
          " ORDER BY CYC_CODE, RC_RACINE");
}

bool TCycle::CompteDansCycle(const std::string& Cycle, const std::string& Compte) const {
  for (int32_t i = 0; i < FListeCycle.Count(); ++i) {
    const TStringList& e = FListeCycle.LElements(i);
    // The positions follow the column order of the SELECTs above: the cycle code, then the root.
    if (e.size() < 2 || e[0] != Cycle) continue;
    const std::string& racine = e[1];
    // Plain prefix test: root "40" accepts "401000" but not "4", and an empty root accepts every
    // account.
    if (racine.size() <= Compte.size() && Compte.compare(0, racine.size(), racine) == 0) return true;
  }
  return false;
}

}  // namespace kel
