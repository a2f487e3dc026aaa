// The quantities of a line (see Quantites.h).
#include "entries/windows/Quantites.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "entries/engine/IGenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Exact comparison in list order, first match wins. The pointer aims into Liste, so it holds only
// while that vector lives and is not changed; null means the code is not in the list.
const TUniteCompte* TListesUnites::Trouver(const std::vector<TUniteCompte>& Liste, const std::string& Code) {
  for (const TUniteCompte& u : Liste)
    if (u.Code == Code) return &u;
  return nullptr;
}

namespace {

// The fallback of ChargerUnitesCompte: it takes no account and reads the whole of UNITE in code
// order.
std::vector<TUniteCompte> ToutesUnites() {
  std::vector<TUniteCompte> unites;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT UN_CODE, UN_LIB, UN_MINPRIXUNI, UN_MAXPRIXUNI FROM UNITE ORDER BY UN_CODE");
       !q->Eof(); q->Next())
    unites.push_back({q->FieldByName("UN_CODE").AsString(), q->FieldByName("UN_LIB").AsString(),
                      q->FieldByName("UN_MINPRIXUNI").AsString(), q->FieldByName("UN_MAXPRIXUNI").AsString()});
  return unites;
}

struct TBornes {
  bool Trouvee = false;
  TField* MinQte = nullptr;
  TField* MaxQte = nullptr;
  TField* MinPrix = nullptr;
  TField* MaxPrix = nullptr;
};

// A null field reads as 0, which a real bound of 0 also gives, so RefusBornes tests IsNull before
// it compares.
Currency Valeur(const TField* F) { return F == nullptr || F->IsNull() ? Currency() : Currency::DepuisDouble(F->AsFloat()); }
// Blank text gives 0 without reaching the converter; PrixUnitaire tests the text again to tell a
// missing bound from a bound of 0.
Currency Valeur(const std::string& Texte) { return Trim(Texte).empty() ? Currency() : KELChaine::ConvertirChaineEnCurr(Texte); }

// The refusal of a quantity outside its unit's bounds, or of a unit price outside them; empty otherwise.
std::string RefusBornes(const std::string& Unite, Currency Quantite, Currency Montant, const char* Suffixe) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI FROM UNITE WHERE UN_CODE = " +
                         KELValSQLJet::Instance().Texte(Unite));
  // A code absent from UNITE has no bounds to break, so nothing is refused.
  if (q->Eof()) return std::string();
  const TField& minQ = q->FieldByName("UN_MINQTE");
  const TField& maxQ = q->FieldByName("UN_MAXQTE");
  // Both bounds are inclusive and a null one is skipped: with 1 and 10, a quantity of 10 passes
  // and 10.5 is refused.
  if ((!minQ.IsNull() && Quantite < Valeur(&minQ)) || (!maxQ.IsNull() && Quantite > Valeur(&maxQ)))
    return Format("La quantité saisie pour cette unité%s doit être comprise entre %s et %s !", Suffixe, minQ.AsString(),
                  maxQ.AsString());
  const TField& minP = q->FieldByName("UN_MINPRIXUNI");
  const TField& maxP = q->FieldByName("UN_MAXPRIXUNI");
  // Quantite must not be 0 here; ControlerQuantites calls only with a quantity above 0. An amount
  // of 150 for 4 units gives 37.5, compared as a double without going back to Currency.
  const double prix = Montant.EnDouble() / Quantite.EnDouble();
  if ((!minP.IsNull() && prix < minP.AsFloat()) || (!maxP.IsNull() && prix > maxP.AsFloat()))
    return Format("Le prix unitaire pour cette unité%s doit être compris entre %s et %s !", Suffixe, minP.AsString(),
                  maxP.AsString());
  return std::string();
}

}  // namespace

TListesUnites ChargerUnitesCompte(const std::string& Compte) {
  TListesUnites l;
  // The inner join leaves out a row of UNITE_COMPTE whose unit no longer exists in UNITE. The
  // order by code carries over to both lists.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA",
           "SELECT UNITE.UN_CODE, UNITE.UN_LIB, UNITE.UN_MINPRIXUNI, UNITE.UN_MAXPRIXUNI, UNITE_COMPTE.UC_NUM_QTE FROM "
           "UNITE_COMPTE INNER JOIN UNITE ON UNITE_COMPTE.UN_CODE = UNITE.UN_CODE WHERE UNITE_COMPTE.CPT_CODE = " +
               KELValSQLJet::Instance().Texte(Compte) + " ORDER BY UNITE.UN_CODE");
       !q->Eof(); q->Next()) {
    TUniteCompte u{q->FieldByName("UN_CODE").AsString(), q->FieldByName("UN_LIB").AsString(),
                   q->FieldByName("UN_MINPRIXUNI").AsString(), q->FieldByName("UN_MAXPRIXUNI").AsString()};
    (q->FieldByName("UC_NUM_QTE").AsInteger() == 1 ? l.Premiere : l.Seconde).push_back(std::move(u));
  }
  // The two lists fall back separately: an account with rows for its first quantity only keeps
  // those and gets every unit for the second. UNITE is read once even when both are empty.
  if (l.Premiere.empty() || l.Seconde.empty()) {
    const std::vector<TUniteCompte> toutes = ToutesUnites();
    if (l.Premiere.empty()) l.Premiere = toutes;
    if (l.Seconde.empty()) l.Seconde = toutes;
  }
  return l;
}

int32_t DecimalesUnite(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT UN_DEC FROM UNITE WHERE UN_CODE = " + KELValSQLJet::Instance().Texte(Code));
  // The -1 keeps an unknown code apart from a unit with 0 decimals.
  return q->Eof() ? -1 : q->FieldByName("UN_DEC").AsInteger();
}

void AttacherUniteCompte(const std::string& Compte, const std::string& Unite, int32_t NumQte) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  const std::string condition = "CPT_CODE = " + sql.Texte(Compte) + " AND UN_CODE = " + sql.Texte(Unite) +
                                Format(" AND UC_NUM_QTE = %d", NumQte);
  // Counting first makes a repeated call harmless. The quantity number is part of the condition,
  // so the same unit can be attached once for quantity 1 and once for quantity 2.
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT UN_CODE FROM UNITE_COMPTE WHERE " + condition) > 0) return;
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE, UC_NUM_QTE) VALUES (%s, %s, %d)",
                                            sql.Texte(Compte), sql.Texte(Unite), NumQte));
}

TPrixUnitaire PrixUnitaire(Currency MontantLigne, Currency Quantite, const std::vector<TUniteCompte>& Liste,
                           const std::string& Unite) {
  TPrixUnitaire p;
  // Leaves before the division below; the caller gets zeros and HorsBornes false, as it does for a
  // unit missing from the list.
  if (Quantite == Currency()) return p;
  const TUniteCompte* u = TListesUnites::Trouver(Liste, Unite);
  if (u == nullptr) return p;
  p.Min = Valeur(u->MinPu);
  p.Max = Valeur(u->MaxPu);
  p.Unitaire = Currency::DepuisDouble(MontantLigne.EnDouble() / Quantite.EnDouble());
  // The texts are tested because a blank bound became 0 above. With MinPu blank, MaxPu "20", an
  // amount of 150 and a quantity of 5, Unitaire is 30 and HorsBornes is true; at exactly 20 it
  // would be false.
  p.HorsBornes = (!Trim(u->MinPu).empty() && p.Unitaire < p.Min) || (!Trim(u->MaxPu).empty() && p.Unitaire > p.Max);
  return p;
}

// The first failing check is returned and the later ones are not run, so their order decides which
// message the user sees.
TRefusQuantites ControlerQuantites(const TSaisieQuantites& S, const TListesUnites& Listes) {
  const Currency zero;
  if (!S.Unite1.empty() || S.Qte1 != zero) {
    if (S.Unite1.empty()) return {"Vous devez saisir une unité !", TChampQuantite::Aucun};
    if (TListesUnites::Trouver(Listes.Premiere, S.Unite1) == nullptr)
      return {"L'unité saisie n'est pas paramétrée pour être utilisée avec ce compte !", TChampQuantite::Aucun};
    // A quantity of 0 or less skips the bounds, which also keeps the division in RefusBornes away
    // from 0.
    if (S.Qte1 > zero) {
      if (std::string refus = RefusBornes(S.Unite1, S.Qte1, S.MontantLigne, ""); !refus.empty())
        return {refus, TChampQuantite::Quantite1};
    }
    if (!S.Unite2.empty()) {
      if (TListesUnites::Trouver(Listes.Seconde, S.Unite2) == nullptr)
        return {"La 2ème unité saisie n'est pas paramétrée pour être utilisée avec ce compte !", TChampQuantite::Aucun};
      if (S.Qte2 > zero) {
        if (std::string refus = RefusBornes(S.Unite2, S.Qte2, S.MontantLigne, " 2"); !refus.empty())
          return {refus, TChampQuantite::Quantite2};
      }
    }
  }
  if (S.Unite1.empty() && S.Qte1 == zero && (!S.Unite2.empty() || S.Qte2 != zero))
    return {"Vous ne pouvez pas saisir une quantité 2 sans une quantité 1", TChampQuantite::Quantite1};
  // Two empty codes are equal too, but with a nonzero Qte2 they were already refused above, so
  // here the shared code is a real unit.
  if (S.Unite1 == S.Unite2 && S.Qte2 != zero)
    return {"Vous ne pouvez pas saisir la même unité pour les deux quantités !", TChampQuantite::Quantite2};
  return {};
}

void StockerQuantites(IGenererEcriture& G, int32_t NumLgn, const TSaisieQuantites& S) {
  // Works on a copy of the line so that its other fields go back as they were; nothing changes in
  // the entry until ModifierEnregLigne.
  TLigneEcriture ligne = G.LLignes(NumLgn);
  ligne.LE_QTE = S.Qte1;
  ligne.UN_CODE = S.Unite1;
  ligne.LE_QTE2 = S.Qte2;
  ligne.UN_CODE2 = S.Qte2 == Currency() ? std::string() : S.Unite2;
  G.ModifierEnregLigne(NumLgn, ligne);
}

void ValiderEcritureQuantite(IGenererEcriture& G, int32_t NumLgn) { G.ModifierEnregLigne(NumLgn, G.LLignes(NumLgn)); }

}  // namespace kel
