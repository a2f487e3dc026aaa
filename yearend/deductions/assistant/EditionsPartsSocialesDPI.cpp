// The shares' prints (see EditionsPartsSocialesDPI.h).
#include "yearend/deductions/assistant/EditionsPartsSocialesDPI.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// Reads the shares, their yearly amounts and the fixed assets they refer to from separate bases,
// joins them in memory and builds two prints: the spreading of each share over its years, and the
// follow-up of one given year. For each print, one function computes sorted rows and another turns
// them into text cells. The sort order matters to the second print, whose subtotals are closed
// when the account prefix changes. No result is kept between calls, so each print reads the tables
// again.
struct TImmoPart {
  std::string Lib, Npci;
  Currency Valeur;
  TDateTime Date = 0;
};

// The assets are loaded whole, keyed by number, so that each share finds its own without a further
// query. A missing date becomes 0, which the prints leave blank and the sorts place first.
std::map<std::string, TImmoPart> ImmosParts() {
  std::map<std::string, TImmoPart> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, IM_LIB, IM_NPCI, IM_VAL, IM_DATE FROM IMMOBILISATIONS");
  for (q->First(); !q->Eof(); q->Next())
    r[q->FieldByName("IM_NUM").AsString()] = {q->FieldByName("IM_LIB").AsString(), q->FieldByName("IM_NPCI").AsString(),
                                               q->FieldByName("IM_VAL").AsCurrency(),
                                               q->FieldByName("IM_DATE").IsNull() ? 0 : q->FieldByName("IM_DATE").AsDateTime()};
  return r;
}

struct TPart {
  int32_t Code = 0;
  std::string ImNum;
  Currency Montant;  // 0 when NULL
  // Year to amount. The map keeps the years in ascending order, which the plan relies on to take
  // the first one as its starting year.
  std::map<int32_t, Currency> Detail;
};

std::vector<TPart> Parts() {
  std::vector<TPart> r;
  // Holds positions in r and not pointers, because the vector may move its elements as it grows.
  std::map<int32_t, size_t> index;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DPS_CODE, IM_NUM, DPS_MONTANT FROM DPI_PARTS_SOC ORDER BY DPS_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    index[q->FieldByName("DPS_CODE").AsInteger()] = r.size();
    r.push_back({q->FieldByName("DPS_CODE").AsInteger(), q->FieldByName("IM_NUM").AsString(),
                 q->FieldByName("DPS_MONTANT").IsNull() ? Currency() : q->FieldByName("DPS_MONTANT").AsCurrency(), {}});
  }
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DPS_CODE, DPSD_ANNEE, DPSD_MONTANT FROM DPI_PARTS_SOC_DETAIL");
  for (d->First(); !d->Eof(); d->Next()) {
    const auto i = index.find(d->FieldByName("DPS_CODE").AsInteger());
    // A detail whose share was not read is left out. One amount is kept for each year of a share,
    // so a second row for the same year would replace the first.
    if (i != index.end()) r[i->second].Detail[d->FieldByName("DPSD_ANNEE").AsInteger()] = d->FieldByName("DPSD_MONTANT").AsCurrency();
  }
  return r;
}

std::string Exercice() { return Format("Exercice du %s au %s", KELFormater::Date(DebutExercice()), KELFormater::Date(FinExercice())); }

// The dossier, the currency its amounts are expressed in (none when the dossier is not in euro) and the exercise.
std::vector<std::string> EnTetesPartsSociales() {
  std::vector<std::string> t{NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()) + " - " + NomDossier()};
  if (!DossierNonExprimeEnEuro()) t.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));
  t.push_back(Exercice());
  return t;
}

std::string Date(TDateTime D) { return D != 0 ? KELFormater::Date(D) : std::string(); }

}  // namespace

// Lays out each share's years in rows of five, read down the columns. With ten years from 2015,
// the step is 2: the first row holds 2015, 2017, 2019, 2021 and 2023, the second 2016, 2018, 2020,
// 2022 and 2024. This layout supposes years that follow one another. A share without any detail
// gives no row.
std::vector<TLignePlanEtalementDPI> LignesPlanEtalementDPI() {
  const std::map<std::string, TImmoPart> immos = ImmosParts();
  std::vector<TLignePlanEtalementDPI> r;
  for (const TPart& p : Parts()) {
    const size_t n = p.Detail.size();
    if (n == 0) continue;
    int32_t y = p.Detail.begin()->first, suivante = y + 1;
    // The number of years divided by five, rounded up: 5 years give a step of 1, 7 give 2 and 11
    // give 3. With consecutive years it is also the number of rows.
    const int32_t pas = static_cast<int32_t>((n + 4) / 5);
    size_t trouves = 0;
    bool premiere = true;
    const auto immo = immos.find(p.ImNum);
    while (trouves < n) {
      TLignePlanEtalementDPI l;
      l.DpsCode = p.Code;
      l.ImNum = p.ImNum;
      if (immo != immos.end()) {
        l.ImLib = immo->second.Lib;
        l.ImDate = immo->second.Date;
      }
      // A share without an amount of its own takes the value of its asset; when the asset is not
      // found either, the amount stays at 0.
      l.Montant = p.Montant != Currency() || immo == immos.end() ? p.Montant : immo->second.Valeur;
      l.PremiereDeLaPart = premiere;
      bool place = false;
      for (size_t k = 0; k < 5; ++k) {
        const auto d = p.Detail.find(y);
        if (d != p.Detail.end()) {
          l.Annees[k] = y;
          l.Montants[k] = d->second;
          ++trouves;
          place = true;
        }
        // Moves on whether or not the year was found, so a missing year leaves an empty cell and
        // the next ones keep their column.
        y += pas;
      }
      y = suivante++;
      // A row that found no year ends the share, which guarantees that the loop stops even if
      // trouves cannot reach n.
      if (!place) break;
      r.push_back(l);
      premiere = false;
    }
  }
  // The first year comes last in the key, so the rows of one share stay together and in order, the
  // one carrying the asset's details at the head.
  std::stable_sort(r.begin(), r.end(), [](const TLignePlanEtalementDPI& a, const TLignePlanEtalementDPI& b) {
    return std::tie(a.ImDate, a.DpsCode, a.Annees[0]) < std::tie(b.ImDate, b.DpsCode, b.Annees[0]);
  });
  return r;
}

std::vector<TLigneSuiviDeductionDPI> LignesSuiviDeductionDPI(int32_t Annee) {
  const std::map<std::string, TImmoPart> immos = ImmosParts();
  std::map<std::string, std::string> comptes;
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE");
  for (c->First(); !c->Eof(); c->Next()) comptes[c->FieldByName("CPT_CODE").AsString()] = c->FieldByName("CPT_LIB").AsString();
  std::vector<TLigneSuiviDeductionDPI> r;
  for (const TPart& p : Parts()) {
    const auto annee = p.Detail.find(Annee);
    // Only shares with a detail for the requested year appear, even if they have amounts in other
    // years.
    if (annee == p.Detail.end()) continue;
    TLigneSuiviDeductionDPI l;
    l.DpsCode = p.Code;
    l.ImNum = p.ImNum;
    l.Montant = p.Montant;
    const auto immo = immos.find(p.ImNum);
    if (immo != immos.end()) {
      l.ImLib = immo->second.Lib;
      l.ImNpciComplet = immo->second.Npci;
      // The first three characters form the subtotal group; a shorter account number is taken
      // whole.
      l.ImNpci = immo->second.Npci.substr(0, 3);
      l.ImDate = immo->second.Date;
      if (l.Montant == Currency()) l.Montant = immo->second.Valeur;
      const auto cpt = comptes.find(immo->second.Npci);
      if (cpt != comptes.end()) l.CptLib = cpt->second;
    }
    // Years after Annee are ignored. For a share of 1,000 with 100 a year from 2020, the year 2022
    // gives 200 earlier, 100 for the year, 300 cumulated and 700 left.
    for (const auto& [a, m] : p.Detail)
      if (a < Annee) l.Anterieur += m;
    l.Reintegration = annee->second;
    l.Cumul = l.Anterieur + l.Reintegration;
    l.Reste = l.Montant - l.Cumul;
    r.push_back(l);
  }
  // Sorting on the full account number keeps accounts with the same three-character prefix side by
  // side; with another leading key, a group could be closed several times.
  std::stable_sort(r.begin(), r.end(), [](const TLigneSuiviDeductionDPI& a, const TLigneSuiviDeductionDPI& b) {
    return std::tie(a.ImNpciComplet, a.ImNum, a.ImDate) < std::tie(b.ImNpciComplet, b.ImNum, b.ImDate);
  });
  return r;
}

TEditionTableau EditionPlanEtalementDPI() {
  TEditionTableau e;
  e.Titre = "Plan d'étalement des DPI parts sociales";
  e.Cabinet = RaisonSocialeCabinet();
  e.EnTetes = EnTetesPartsSociales();
  e.Colonnes = {{"N° Immobilisation", 14, false}, {"Libellé immobilisation", 24, false}, {"Date d'acquisition", 16, false},
                {"Montant", 14, true}, {"Durée", 9, false}};
  // Five pairs of columns after the five fixed ones, matching the five years held by a row; these
  // counts must change together.
  for (int k = 0; k < 5; ++k) {
    e.Colonnes.push_back({"Année", 9, false});
    e.Colonnes.push_back({"Réintégration", 13, true});
  }
  for (const TLignePlanEtalementDPI& l : LignesPlanEtalementDPI()) {
    std::vector<std::string> ligne;
    if (l.PremiereDeLaPart)
      ligne = {l.ImNum, l.ImLib, Date(l.ImDate), CurrToStr(l.Montant), "10 ans"};
    else
      ligne = {"", "", "", "", ""};
    // A year of 0 marks an empty cell. A year whose amount is 0 is still printed, with only its
    // amount left blank.
    for (size_t k = 0; k < 5; ++k) {
      ligne.push_back(l.Annees[k] != 0 ? std::to_string(l.Annees[k]) : std::string());
      ligne.push_back(l.Montants[k] != Currency() ? CurrToStr(l.Montants[k]) : std::string());
    }
    e.Lignes.push_back(ligne);
  }
  // The foot: the firm, the date and, after "- ", the time of the print, then the page.
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  return e;
}

TEditionTableau EditionSuiviDeductionDPI(int32_t Annee) {
  TEditionTableau e;
  e.Titre = "Suivi des DPI parts sociales";
  e.Cabinet = RaisonSocialeCabinet();
  e.EnTetes = EnTetesPartsSociales();
  e.Colonnes = {{"Immobilisation", 45, false}, {"Date d'aquisition", 18, false}, {"Durée", 10, false},
                {"Base de réintégration", 22, true}, {"Antérieurs", 20, true}, {"Réintégration", 20, true},
                {"Cumul", 20, true}, {"Reste", 20, true}};
  const std::vector<TLigneSuiviDeductionDPI> lignes = LignesSuiviDeductionDPI(Annee);
  std::array<Currency, 5> sousTotal{}, total{};
  // Writes the subtotal of the group just finished and clears it for the next one. The five sums
  // follow the order of the amount columns.
  const auto fermer = [&e, &sousTotal](const std::string& Prefixe) {
    e.Lignes.push_back({"Total des comptes " + Prefixe + "...", "", "", CurrToStr(sousTotal[0]), CurrToStr(sousTotal[1]),
                        CurrToStr(sousTotal[2]), CurrToStr(sousTotal[3]), CurrToStr(sousTotal[4])});
    sousTotal = {};
  };
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneSuiviDeductionDPI& l = lignes[i];
    std::string immo = l.ImNum + " " + l.ImLib;
    // The account is added only when both its number and its label are known.
    if (!l.ImNpciComplet.empty() && !l.CptLib.empty()) immo += " " + l.ImNpciComplet + " - " + l.CptLib;
    e.Lignes.push_back({immo, Date(l.ImDate), "10 ans", CurrToStr(l.Montant), CurrToStr(l.Anterieur), CurrToStr(l.Reintegration),
                        CurrToStr(l.Cumul), CurrToStr(l.Reste)});
    const std::array<Currency, 5> v{l.Montant, l.Anterieur, l.Reintegration, l.Cumul, l.Reste};
    for (size_t k = 0; k < 5; ++k) {
      sousTotal[k] += v[k];
      total[k] += v[k];
    }
    // The end of the list is tested first, so the next line is read only if there is one. Accounts
    // 261100, 261200 and 271000 close group 261 after the second line and group 271 after the
    // third.
    if (i + 1 == lignes.size() || lignes[i + 1].ImNpci != l.ImNpci) fermer(l.ImNpci);
  }
  // Without any line the totals are left unset, so no row of zeros is prepared.
  if (!lignes.empty())
    e.Totaux = {"Total", "", "", CurrToStr(total[0]), CurrToStr(total[1]), CurrToStr(total[2]), CurrToStr(total[3]), CurrToStr(total[4])};
  // The foot: the firm, the date and, after "- ", the time of the print, then the page.
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  return e;
}

}  // namespace kel
