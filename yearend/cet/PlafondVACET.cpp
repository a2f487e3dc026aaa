// The value-added cap rules of the CET (see PlafondVACET.h).
#include "yearend/cet/PlafondVACET.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Applies the value-added cap of the CET: it limits the value added by the turnover, works out the
// relief with its texts, stores the justification lines and plans the accounting entries. The
// calculations and the entry plan work on their arguments alone and run no statement; the total
// and the saving of justifications work on CET_PLAF_VA in DB_D_REVISION. LireJustificationsCET and
// EcrireJustificationsCET are the two halves of one text format and must change together.
// PlanEcrituresPlafondVA only describes the entries, and its caller gets them as a plan.
std::string Monnaie(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// The columns of CET_PLAF_VA that hold justifications: only those may be named in a statement.
void VerifierColonne(const std::string& Colonne) {
  // A column name cannot be a bound parameter and is joined into the SQL text, so this list is the
  // gate for both methods that take one. A new justification column has to be added here, or they
  // throw.
  for (const char* c : {"CPV_REDUC_CFE_N", "CPV_REDUC_CFE_N_1", "CPV_REDUC_CVAE_N", "CPV_REDUC_CVAE_N_1"})
    if (Colonne == c) return;
  throw EGestion("Colonne de justification inconnue : " + Colonne);
}

}  // namespace

Currency ValeurAjouteeRetenuePlafondVA(Currency CA, Currency VA) {
  // The rate applies to the whole turnover, so the limit jumps at the threshold: 7,600,000 gives
  // 6,080,000, and 7,600,001 gives 6,460,001 after rounding. A value added of 6,200,000 is thus
  // cut to 6,080,000 in the first case and kept whole in the second.
  const int64_t pourcentage = CA <= Currency::DepuisEntier(7600000) ? 80 : 85;
  const Currency limite = Currency::DepuisEntier(KELFormater::Arrondi(CA.EnDouble() * static_cast<double>(pourcentage) / 100.0));
  return limite >= VA ? VA : limite;
}

Currency ValeurAjouteeDouzeMoisPlafondVA(Currency VA, int32_t Mois) {
  if (Mois == 0) return Currency();
  // The division is done on floating values, so nothing is truncated: 90,000 over 9 months gives
  // 120,000. The test above keeps zero months out of it.
  return Currency::DepuisDouble(VA.EnDouble() / Mois * 12);
}

// Gives the same column as ColonneTauxPlafondCET for every year, through its own tests; a change
// of the year ranges has to be made in both.
std::string ColonneTauxPlafondVA(int32_t Annee) {
  if (Annee < 2021) return "CET_TAUX_PLAF";
  if (Annee < 2023) return "CET_TAUX_PLAF_DEPUIS_2021";
  if (Annee <= 2029) return "CET_TAUX_PLAF_DEPUIS_" + std::to_string(Annee);
  return "CET_TAUX_PLAF_DEPUIS_2030";
}

TDegrevementPlafondVA DegrevementPlafondVA(Currency TotalCET, Currency Plafond, Currency CotisationMini, Currency TotalCFE, bool Recap) {
  const std::string montant = Recap ? "Montant du dégrèvement  " : "Montant du dégrèvement : ";
  const std::string maximum = Recap ? "Montant maximum du dégrèvement  " : "Montant maximum du dégrèvement : ";
  const std::string limite = Recap ? "Limité à Total CFE  " : "Limité à Total CFE : ";
  TDegrevementPlafondVA r;
  Currency d = TotalCET - Plafond;
  // The text is built before the difference is brought up to zero, so it shows a negative result
  // as calculated.
  r.LibelleGlobal = montant + Monnaie(TotalCET) + " - " + Monnaie(Plafond) + " = " + Monnaie(d) + ".";
  if (d <= Currency()) {
    r.LibelleGlobal += " Il n'y a pas de dégrèvement.";
    d = Currency();
  }
  // With the cap above the minimum, the relief is total less cap, limited to the CFE: total
  // 10,000, cap 7,000 and CFE 2,000 give 3,000, brought down to 2,000. A relief equal to the CFE
  // also takes the limiting branch and shows its text.
  if (Plafond > CotisationMini) {
    if (d < TotalCFE) {
      r.Montant = d;
    } else {
      r.Montant = TotalCFE;
      r.LibelleGlobal += " " + limite + Monnaie(TotalCFE);
    }
    return r;
  }
  // From here the cap is at or below the minimum, and the minimum replaces it: total 1,200, cap
  // 300, minimum 500 and CFE 600 show 900 in the first text, then 700 in the second, and the
  // relief is 600.
  r.CotisationMiniVisible = true;
  const Currency ecart = TotalCET - CotisationMini;
  r.LibelleCotisMini = maximum + Monnaie(TotalCET) + " - " + Monnaie(CotisationMini) + " = " + Monnaie(ecart) + ".";
  if (ecart <= Currency()) {
    r.LibelleCotisMini += " Il n'y a pas de dégrèvement.";
    r.Montant = Currency();
  } else if (ecart < TotalCFE) {
    r.Montant = ecart;
  } else {
    r.Montant = TotalCFE;
    r.LibelleCotisMini += " " + limite + Monnaie(TotalCFE);
  }
  return r;
}

Currency PartExercicePlafondVA(Currency Degrevement, int32_t Mois) {
  // A relief of 5,000 over 7 months gives 2,916.67.
  return KELFormater::ArrondiMonnetaire(Degrevement.EnDouble() * Mois / 12.0);
}

std::vector<TJustificationCET> LireJustificationsCET(const std::string& Texte) {
  std::string t = Texte;
  if (!t.empty() && t.back() == '\0') t.pop_back();
  std::vector<TJustificationCET> lignes;
  if (t.empty()) return lignes;
  std::vector<std::string> items;
  size_t debut = 0;
  // Empty items are kept, so labels and amounts stay paired by position: three items "A", "100"
  // and "B" give the line A with 100, then the line B with an empty amount.
  for (;;) {
    const size_t tab = t.find('\t', debut);
    items.push_back(t.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
    if (tab == std::string::npos) break;
    debut = tab + 1;
  }
  for (size_t i = 0; i < items.size(); i += 2) lignes.push_back({items[i], i + 1 < items.size() ? items[i + 1] : std::string()});
  return lignes;
}

std::string EcrireJustificationsCET(const std::vector<std::pair<std::string, Currency>>& Lignes) {
  std::string t;
  for (const auto& [libelle, montant] : Lignes) {
    // Testing the text is enough to know the first line, since every line adds at least its inner
    // tab, even with an empty label. A label must hold no tab itself, as the reading splits at
    // each one.
    if (!t.empty()) t += '\t';
    t += libelle + '\t' + FloatToStr(static_cast<long double>(montant.EnDouble()));
  }
  return t;
}

Currency MontantJustificationCET(const TJustificationCET& Ligne) {
  if (!EstNumerique(Ligne.Montant, false)) return Currency();
  return Currency::DepuisDouble(StrToFloat(Ligne.Montant));
}

Currency TotalJustificationsPlafondVA(const std::string& Colonne) {
  VerifierColonne(Colonne);
  Currency total;
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + Colonne + " FROM CET_PLAF_VA"); !q->Eof(); q->Next())
    for (const TJustificationCET& l : LireJustificationsCET(q->Fields()[0]->AsString())) total += MontantJustificationCET(l);
  return total;
}

void EnregistrerJustificationsPlafondVA(const std::string& Colonne, const std::vector<std::pair<std::string, Currency>>& Lignes) {
  VerifierColonne(Colonne);
  const std::string texte = KELValSQLJet::Instance().Texte(EcrireJustificationsCET(Lignes));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) FROM CET_PLAF_VA");
  const int32_t lignes = q->Fields()[0]->AsInteger();
  q.reset();
  if (lignes == 0) {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CET_PLAF_VA (CPV_PRORATA_N, " + Colonne + ") VALUES (12, " + texte + ")");
    return;
  }
  // Every row receives the text first, so that whichever survives holds it.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CET_PLAF_VA SET " + Colonne + " = " + texte);
  if (lignes == 1) return;
  // The table has no key and its rows may be alike: the first row is copied under a mark, the others deleted, the
  // mark taken off; the first row's values exist at every step.
  static const char marque[] = "#GARDE_CET_PLAF_VA";
  q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CET_PLAF_VA");
  q->First();
  // The mark will take the place of the code in the copy, so the code is kept aside. Its null
  // state is kept too, because the text alone could not tell a null from an empty code.
  const std::string code = q->FieldByName("CPV_CODE").AsString();
  const bool codeNul = q->FieldByName("CPV_CODE").IsNull();
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "CET_PLAF_VA", "");
  t->Append();
  for (const auto& champ : q->Fields())
    if (!champ->IsNull()) t->FieldByName(champ->FieldName()).SetValue(champ->Value());
  t->FieldByName("CPV_CODE").SetAsString(marque);
  t->Post();
  t.reset();
  q.reset();
  // The null test is needed because in SQL a null code compared with <> is not true, and such rows
  // would stay. With codes null, A and A, the marked copy makes four rows and this leaves one.
  KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM CET_PLAF_VA WHERE CPV_CODE IS NULL OR CPV_CODE <> '") + marque + "'");
  // No condition is needed, as the marked copy is the only row left.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CET_PLAF_VA SET CPV_CODE = " + (codeNul ? std::string("NULL") : KELValSQLJet::Instance().Texte(code)));
}

std::string LibelleEcriturePlafondVA(bool Degrevement, const std::string& Annee) {
  return std::string(Degrevement ? "Dégrèv. CFE " : "Provision CFE ") + Annee + " plafond VA";
}

TPlanEcrituresPlafondVA PlanEcrituresPlafondVA(const TAnneeEcriturePlafondVA& N_1, const TAnneeEcriturePlafondVA& N) {
  const auto compte447 = [](const std::string& C) { return C.compare(0, 3, "447") == 0; };
  TPlanEcrituresPlafondVA plan;
  const auto lignes = [&](const TAnneeEcriturePlafondVA& A, TPieceEcriturePlafondVA& Piece) {
    // Rounding comes before the zero test: a part of 0.40 becomes 0 and books nothing, while
    // 1,250.60 is booked as 1,251 on both sides.
    const Currency part = Currency::DepuisEntier(KELFormater::Arrondi(A.Part));
    if (!A.Demandee || part == Currency()) return false;
    const std::string libelle = LibelleEcriturePlafondVA(A.Degrevement, A.Annee);
    const bool t447 = compte447(A.CompteDebit);
    Piece.Lignes.push_back({A.CompteDebit, libelle, part, Currency(), !t447});
    Piece.Lignes.push_back({A.CompteCredit, libelle, Currency(), part, false});
    // The total builds up over both years. The empty test protects the reading of the first
    // character.
    if (t447 && !A.CompteCredit.empty() && A.CompteCredit[0] == '7') plan.TotalClasse7 += part;
    return true;
  };
  // The accounts are compared even for a year that was not asked. Such a year then adds no line,
  // and an entry without lines is left out of the plan.
  const bool d1 = compte447(N_1.CompteDebit), d2 = compte447(N.CompteDebit);
  if (d1 == d2) {
    TPieceEcriturePlafondVA piece;
    piece.Extourne = !d1;
    // Both calls are made before the test on purpose: joined directly by ||, a successful N-1
    // would skip the call for N and lose its lines.
    const bool a = lignes(N_1, piece);
    const bool b = lignes(N, piece);
    if (a || b) plan.Ecritures.push_back(std::move(piece));
    return plan;
  }
  // Mixed accounts end up here, N-1 first: debits 4471 for N-1 and 4487 for N give two entries,
  // the first with Extourne false, the second with Extourne true.
  for (const TAnneeEcriturePlafondVA* annee : {&N_1, &N}) {
    TPieceEcriturePlafondVA piece;
    piece.Extourne = !compte447(annee->CompteDebit);
    if (lignes(*annee, piece)) plan.Ecritures.push_back(std::move(piece));
  }
  return plan;
}

}  // namespace kel
