// The computed values of a revision balance line (see the header).
#include "revision/workspace/ChampsBalance.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"

#include "revision/workspace/SQLEspace.h"

namespace kel {

// Fills the computed columns of a revision balance line: the amounts of the four earlier
// exercises, the variations between N, N-1 and N-2, and their percentages. The three ChampsLigne
// functions share no state; they pick closing or revision figures from the context and send their
// variations through PourcentageVariation. TAnterioriteCollectifs supplies the sums a collective
// line needs: Chercher loads a kind of collective at its first miss and keeps it, so changed
// balances show only after Vider.
Currency PourcentageVariation(Currency V, Currency B) {
  return KELFormater::ArrondiMonnetaire(DivisionSecurisee(V.EnDouble(), B.EnDouble()) * 100.0);
}

namespace champs {

// N at the revision date when the situation asks for it.
Currency BaseN(const TLigneChampsBalance& L, const TContexteChampsBalance& C) {
  return C.Situation == 2 ? L.SoldeNRev : L.SoldeN;
}

}  // namespace champs

using namespace champs;

TChampsCalculesBalance ChampsLigneCompte(const TLigneChampsBalance& L, const TAnteriorite& A,
                                         const TContexteChampsBalance& C, bool Creance) {
  TChampsCalculesBalance r;
  r.Anterieurs = true;
  if (C.Situation == 1 || C.Comparer) {
    for (size_t i = 0; i < 4; ++i) {
      r.SoldeNM[i] = A[i].BAL_SOLDE;
      r.DebNM[i] = A[i].BAL_DEB;
      r.CreNM[i] = A[i].BAL_CRE;
    }
    // With Comparer at the revision date, the revised N stands against the closing N-1: SoldeNRev
    // 1200 and BAL_SOLDE 1000 give a variation of 200 and 20 %.
    const Currency base = BaseN(L, C);
    r.VarN_NM1 = base - A[0].BAL_SOLDE;
    r.VarN_NM2 = base - A[1].BAL_SOLDE;
    r.PctN_NM1 = PourcentageVariation(r.VarN_NM1, A[0].BAL_SOLDE);
    r.VarNM1_NM2 = A[0].BAL_SOLDE - A[1].BAL_SOLDE;
    r.PctNM1_NM2 = PourcentageVariation(r.VarNM1_NM2, A[1].BAL_SOLDE);
    r.PctN_NM2 = PourcentageVariation(r.VarN_NM2, A[1].BAL_SOLDE);
  } else {
    // When the revision date is the end of N+1, the first earlier column is the line's own closing
    // N, so slot 0 does not come from the cache.
    if (C.RevisionFinNP1) {
      r.SoldeNM[0] = L.SoldeN;
      r.DebNM[0] = L.DebitN;
      r.CreNM[0] = L.CreditN;
    } else {
      r.SoldeNM[0] = A[0].BAL_SOLDE_REV;
      r.DebNM[0] = A[0].BAL_DEB_REV;
      r.CreNM[0] = A[0].BAL_CRE_REV;
    }
    for (size_t i = 1; i < 4; ++i) {
      r.SoldeNM[i] = A[i].BAL_SOLDE_REV;
      r.DebNM[i] = A[i].BAL_DEB_REV;
      r.CreNM[i] = A[i].BAL_CRE_REV;
    }
    r.VarN_NM1 = L.SoldeNRev - A[0].BAL_SOLDE_REV;
    r.PctN_NM1 = PourcentageVariation(r.VarN_NM1, A[0].BAL_SOLDE_REV);
    r.VarNM1_NM2 = A[0].BAL_SOLDE_REV - A[1].BAL_SOLDE_REV;
    r.PctNM1_NM2 = PourcentageVariation(r.VarNM1_NM2, A[1].BAL_SOLDE_REV);
    r.VarN_NM2 = L.SoldeNRev - A[1].BAL_SOLDE_REV;
    r.PctN_NM2 = PourcentageVariation(r.VarN_NM2, A[1].BAL_SOLDE_REV);
  }
  r.CptCodeLib = L.CptCode + " - " + L.CptLib;
  r.Creance = Creance;
  return r;
}

TChampsCalculesBalance ChampsLigneCollectif(const TLigneChampsBalance& L, const TAnteriorite* A,
                                            const TContexteChampsBalance& C) {
  TChampsCalculesBalance r;
  // Anterieurs stays false here, which lets a caller tell a collective without earlier years from
  // one whose amounts are all zero.
  if (A == nullptr) return r;
  r.Anterieurs = true;
  const bool rev = !(C.Situation == 1 || C.Comparer);
  const auto solde = [&](size_t i) { return rev ? (*A)[i].BAL_SOLDE_REV : (*A)[i].BAL_SOLDE; };
  const auto debit = [&](size_t i) { return rev ? (*A)[i].BAL_DEB_REV : (*A)[i].BAL_DEB; };
  const auto credit = [&](size_t i) { return rev ? (*A)[i].BAL_CRE_REV : (*A)[i].BAL_CRE; };
  if (C.RevisionFinNP1) {
    r.SoldeNM[0] = L.SoldeN;
    r.DebNM[0] = L.DebitN;
    r.CreNM[0] = L.CreditN;
  } else {
    r.SoldeNM[0] = solde(0);
    r.DebNM[0] = debit(0);
    r.CreNM[0] = credit(0);
  }
  for (size_t i = 1; i < 4; ++i) {
    r.SoldeNM[i] = solde(i);
    r.DebNM[i] = debit(i);
    r.CreNM[i] = credit(i);
  }
  const Currency base = C.Situation == 2 && !C.RevisionFinNP1 ? L.SoldeNRev : L.SoldeN;
  r.VarN_NM1 = base - r.SoldeNM[0];
  r.VarN_NM2 = base - r.SoldeNM[1];
  r.PctN_NM1 = PourcentageVariation(r.VarN_NM1, r.SoldeNM[0]);
  r.VarNM1_NM2 = solde(0) - r.SoldeNM[1];
  r.PctNM1_NM2 = PourcentageVariation(r.VarNM1_NM2, r.SoldeNM[1]);
  r.PctN_NM2 = PourcentageVariation(r.VarN_NM2, r.SoldeNM[1]);
  return r;
}

TChampsCalculesBalance ChampsLigneTotal(const TLigneChampsBalance& L, const TEnregTotal* T,
                                        const TContexteChampsBalance& C) {
  TChampsCalculesBalance r;
  r.Anterieurs = true;
  r.CptCodeLib = L.CptCode;
  const Currency base = C.Situation == 2 && !C.RevisionFinNP1 ? L.SoldeNRev : L.SoldeN;
  // Without an earlier total, N-1 and N-2 count as zero, so each variation is the whole base: 500
  // in N gives 500 twice. The percentages stay 0, as there is nothing to divide by.
  if (T == nullptr) {
    r.VarN_NM1 = base;
    r.VarN_NM2 = base;
    return r;
  }
  if (C.Situation == 2 && C.RevisionFinNP1) {
    r.SoldeNM[0] = L.SoldeN;
    r.DebNM[0] = L.DebitN;
    r.CreNM[0] = L.CreditN;
  } else {
    r.SoldeNM[0] = T->Solde(1);
    r.DebNM[0] = T->Debit(1);
    r.CreNM[0] = T->Credit(1);
  }
  // TEnregTotal numbers the earlier years from 1 while the arrays start at 0, hence i - 1:
  // Solde(2) is N-2 and goes to SoldeNM[1].
  for (int i = 2; i <= 4; ++i) {
    r.SoldeNM[i - 1] = T->Solde(i);
    r.DebNM[i - 1] = T->Debit(i);
    r.CreNM[i - 1] = T->Credit(i);
  }
  r.VarN_NM1 = base - T->Solde(1);
  r.VarN_NM2 = base - T->Solde(2);
  r.PctN_NM1 = PourcentageVariation(r.VarN_NM1, T->Solde(1));
  r.VarNM1_NM2 = T->Solde(1) - T->Solde(2);
  r.PctNM1_NM2 = PourcentageVariation(r.VarNM1_NM2, T->Solde(2));
  r.PctN_NM2 = PourcentageVariation(r.VarN_NM2, T->Solde(2));
  return r;
}

bool CompteNonMouvemente(TTypeLigneBalance Type, Currency DebitN, Currency CreditN, Currency DebitNRev, Currency CreditNRev,
                         const std::vector<TAnteriorite>& Comptes, const TAnneesNonMouvement& Annees) {
  if (EstLigneTotal(Type)) return false;
  const Currency zero;
  // Debit and credit are tested apart because a zero balance can hide movements: 100 debit and 100
  // credit count as moved.
  if (Annees.N && (DebitN != zero || CreditN != zero || DebitNRev != zero || CreditNRev != zero)) return false;
  if (!Annees.Nm1 && !Annees.Nm2) return true;
  // One moved account is enough to keep a collective line; an empty list gives true.
  for (const TAnteriorite& a : Comptes) {
    if (Annees.Nm1 && (a[0].BAL_DEB != zero || a[0].BAL_CRE != zero)) return false;
    if (Annees.Nm2 && (a[1].BAL_DEB != zero || a[1].BAL_CRE != zero)) return false;
  }
  return true;
}

const TAnteriorite* TAnterioriteCollectifs::Chercher(const std::string& Code, TBalanceAnterieure& Cache) {
  // The pointer leads into a std::map node, so loading the other kind later does not invalidate
  // it, but Vider does.
  if (const auto it = FLignes.find(Code); it != FLignes.end()) return &it->second;
  const bool categorie = Code == "40" || Code == "41";
  bool& charge = categorie ? FCategories : FCollectifs;
  // A miss after the load means that no account feeds this code, so the query is not run again for
  // each such line.
  if (charge) return nullptr;
  Charger(categorie, Cache);
  const auto it = FLignes.find(Code);
  return it == FLignes.end() ? nullptr : &it->second;
}

void TAnterioriteCollectifs::Vider() {
  FLignes.clear();
  // The flags fall with the rows; left set, they would make Chercher answer null for every code.
  FCategories = FCollectifs = false;
}

void TAnterioriteCollectifs::Charger(bool ParCategorie, TBalanceAnterieure& Cache) {
  // The two selections do not overlap: an account with a collective counts there, one without
  // counts under its category. A null CPT_CPT_COL fails the <> test and so stays out of the
  // second.
  const std::string requete =
      ParCategorie ? "SELECT CPT_CODE, CPT_CATEG AS CLE FROM COMPTE WHERE (CPT_COL = FALSE) AND ((CPT_CPT_COL = \"\") OR "
                     "(CPT_CPT_COL IS NULL)) AND ((CPT_CATEG = \"C\") OR (CPT_CATEG = \"F\"))"
                   : "SELECT CPT_CODE, CPT_CPT_COL AS CLE FROM COMPTE WHERE (CPT_COL = FALSE) AND (CPT_CPT_COL <> \"\")";
  std::vector<std::pair<std::string, std::string>> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
    for (q->First(); !q->Eof(); q->Next()) {
      std::string cle = q->FieldByName("CLE").AsString();
      if (ParCategorie) cle = cle == "C" ? "41" : "40";
      comptes.emplace_back(cle, q->FieldByName("CPT_CODE").AsString());
    }
  }
  for (const auto& [cle, compte] : comptes) {
    // The first account of a key creates its entry, so a collective without accounts gets none and
    // Chercher returns null for it.
    TAnteriorite& somme = FLignes[cle];
    const TAnteriorite& a = Cache.AnterioriteCompte(compte);
    // Closing and revision amounts are both summed, so a change of context needs no new load.
    for (size_t i = 0; i < 4; ++i) {
      somme[i].BAL_DEB += a[i].BAL_DEB;
      somme[i].BAL_CRE += a[i].BAL_CRE;
      somme[i].BAL_SOLDE += a[i].BAL_SOLDE;
      somme[i].BAL_DEB_REV += a[i].BAL_DEB_REV;
      somme[i].BAL_CRE_REV += a[i].BAL_CRE_REV;
      somme[i].BAL_SOLDE_REV += a[i].BAL_SOLDE_REV;
    }
  }
  (ParCategorie ? FCategories : FCollectifs) = true;
}

}  // namespace kel
