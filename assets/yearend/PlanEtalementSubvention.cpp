// The subsidies' spreading plan (see PlanEtalementSubvention.h).
#include "assets/yearend/PlanEtalementSubvention.h"

#include <algorithm>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"

namespace kel {

// Lays each subsidy's yearly reversals out in lines of four year columns, and builds the choice
// lists for the selection's bounds. The plan takes the selected subsidies, looks up each one's
// spreading by its code and joins the resulting lines in the subsidies' order. Years run down the
// first column before going on to the next. The choice lists share one query helper that sorts
// them and removes duplicate codes.
std::vector<TLignePlanEtalement> RemplirPlan(const TSubvention& Subvention, const std::vector<TEtalementSubvention>& Etalement) {
  std::vector<TLignePlanEtalement> lignes;
  if (Etalement.empty()) return lignes;
  std::map<int32_t, Currency> parAnnee;
  // Inserting does not overwrite: when a year is given twice, its first amount is kept.
  for (const TEtalementSubvention& e : Etalement) parAnnee.emplace(e.Annee, e.Montant);
  const size_t n = Etalement.size();
  const int32_t premiere = parAnnee.begin()->first, derniere = parAnnee.rbegin()->first;
  // A quarter of the count, rounded up: six years give (6 + 3) / 4 = 2 lines.
  const int32_t r = static_cast<int32_t>((n + 3) / 4);
  size_t places = 0;
  // Every year is placed by the line of its distance to the first (column 1): a year given twice cannot keep
  // the count short of n for ever.
  for (int32_t k = 0; places < n && k <= derniere - premiere; ++k) {
    TLignePlanEtalement l;
    l.Subvention = Subvention;
    for (int32_t j = 0; j < 4; ++j) {
      // Columns are r years apart. For 2020 to 2025 with r = 2, the first line holds 2020, 2022
      // and 2024, the second 2021, 2023 and 2025, and the fourth column stays empty.
      const int32_t annee = premiere + k + j * r;
      const auto it = parAnnee.find(annee);
      if (it == parAnnee.end()) continue;
      l.Annees[j] = annee;
      l.Reprises[j] = it->second;
      ++places;
    }
    lignes.push_back(std::move(l));
  }
  return lignes;
}

std::vector<TLignePlanEtalement> LignesPlanEtalement(const TSelectionListeSubventions& Selection) {
  const std::vector<TSubvention> subventions = SubventionsPlanEtalement(Selection);
  std::map<std::string, std::vector<TEtalementSubvention>> etalements = EtalementsSubventions();
  std::vector<TLignePlanEtalement> lignes;
  for (const TSubvention& s : subventions) {
    // A subsidy without any spreading gets an empty list here and so adds no line.
    std::vector<TLignePlanEtalement> l = RemplirPlan(s, etalements[s.Code]);
    lignes.insert(lignes.end(), std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()));
  }
  return lignes;
}

Currency RepriseAffichee(int32_t Annee, Currency Reprise, TDateTime FinReprise) {
  // An end date of 0 or less means no limit.
  if (FinReprise <= 0) return Reprise;
  int a = 0, m = 0, j = 0;
  DecodeDate(FinReprise, a, m, j);
  // Whole years are compared: with an end in June 2024, the 2024 reversal still shows and the 2025
  // one becomes 0.
  return Annee > a ? Currency() : Reprise;
}

namespace {

// Code and label columns; no label column: the account's label.
TChoixBornes Choix(const std::string& Base, const std::string& Requete, const char* Code, const char* Libelle,
                   const std::vector<std::pair<std::string, std::string>>& Parametres = {}) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete, false);
  for (const auto& [nom, valeur] : Parametres) q->ParamByName(nom).SetAsString(valeur);
  q->Open();
  TChoixBornes r;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName(Code).AsString();
    if (code.empty()) continue;
    r.emplace_back(code, Libelle == nullptr ? LibelleCompte(code) : q->FieldByName(Libelle).AsString());
  }
  // Sorting by code, then label, brings equal codes together, which the removal below needs; the
  // first label in order is the one kept.
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first == b.first; }), r.end());
  return r;
}

}  // namespace

TChoixBornes ChoixSubventions() {
  return Choix("DB_D_REVISION", "SELECT SUB_CODE, SUB_OBJET FROM SUB_EQUIP ORDER BY SUB_CODE", "SUB_CODE", "SUB_OBJET");
}

TChoixBornes ChoixComptesSubventions() {
  // The null label column makes the helper take each label from the account itself.
  return Choix("DB_D_REVISION", "SELECT DISTINCT CPT_SUBVENTION FROM SUB_EQUIP ORDER BY CPT_SUBVENTION", "CPT_SUBVENTION", nullptr);
}

TChoixBornes ChoixComptesImmobilisations() {
  // The bounds are compared as text. In ASCII order "*" comes before the digits, so "215" lies
  // within them and "281" falls after "28*".
  return Choix("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE >= :DEB AND CPT_CODE <= :FIN ORDER BY CPT_CODE",
               "CPT_CODE", "CPT_LIB", {{"DEB", "2*"}, {"FIN", "28*"}});
}

}  // namespace kel
