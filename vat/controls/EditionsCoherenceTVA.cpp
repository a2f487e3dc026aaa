// The layout of the VAT consistency print and of the pre-tax recap (see EditionsCoherenceTVA.h).
#include "vat/controls/EditionsCoherenceTVA.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conversions.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"
#include "vat/controls/OutilsControleTVA.h"

namespace kel {

std::string TexteCoupleTVA(const std::string& TVACode, double Taux) {
  return TVACode + "=" + CurrToStr(Currency::DepuisDouble(Taux));
}

void AjouterMontantCCTVA(std::vector<TMontantCCTVA>& Lignes, const std::string& Code, const std::string& CptCode,
                         const std::string& TVACode, double Taux, Currency Montant) {
  for (TMontantCCTVA& l : Lignes)
    if (l.Code == Code && l.CptCode == CptCode && l.TVACode == TVACode && l.Taux == Taux) {
      l.Montant += Montant;
      return;
    }
  Lignes.push_back({Code, CptCode, TVACode, Taux, Montant});
}

std::vector<TLigneCCTVAE> EtalerCCTVAE(const std::vector<TMontantCCTVA>& Lignes, const std::vector<std::string>& ListeTVA,
                                       int MaxCol, bool PourListeEditions) {
  std::vector<TMontantCCTVA> triees = Lignes;
  std::sort(triees.begin(), triees.end(), [](const TMontantCCTVA& a, const TMontantCCTVA& b) {
    if (a.Code != b.Code) return a.Code < b.Code;
    if (a.CptCode != b.CptCode) return a.CptCode < b.CptCode;
    if (a.TVACode != b.TVACode) return a.TVACode < b.TVACode;
    return a.Taux < b.Taux;
  });
  std::vector<TLigneCCTVAE> r;
  for (const TMontantCCTVA& m : triees) {
    const auto it = std::find(ListeTVA.begin(), ListeTVA.end(), TexteCoupleTVA(m.TVACode, m.Taux));
    const int position = it == ListeTVA.end() ? -1 : static_cast<int>(it - ListeTVA.begin());
    if (position > MaxCol) {
      if (PourListeEditions) break;
      throw Exception("L'édition ne peut afficher plus de " + std::to_string(MaxCol + 1) +
                      " codes TVA !\r\n\r\nVeuillez redéfinir la plage des codes TVA.");
    }
    auto ligne = std::find_if(r.begin(), r.end(),
                              [&m](const TLigneCCTVAE& l) { return l.Code == m.Code && l.CptCode == m.CptCode; });
    const bool nouvelle = ligne == r.end();
    if (nouvelle) {
      r.push_back({m.Code, m.CptCode, m.TVACode, m.Taux, Currency(), {}});
      ligne = r.end() - 1;
    }
    if (position < 0)
      ligne->Total += m.Montant;
    else {
      ligne->Colonnes[static_cast<size_t>(position)] += m.Montant;
      if (nouvelle && (m.Code == "S" || m.Code == "Z")) ligne->Total += m.Montant;
    }
    ligne->TVACode = m.TVACode;
    ligne->Taux = m.Taux;
  }
  std::sort(r.begin(), r.end(), [](const TLigneCCTVAE& a, const TLigneCCTVAE& b) {
    return a.Code != b.Code ? a.Code < b.Code : a.CptCode < b.CptCode;
  });
  return r;
}

TRecapHT CalculerRecapHT(std::vector<TBaseHT> Bases, const std::vector<std::string>& Codes,
                         const std::vector<double>& Taux) {
  TRecapHT r;
  const size_t colonnes = std::min<size_t>(Codes.size(), 12);
  std::sort(Bases.begin(), Bases.end(), [](const TBaseHT& a, const TBaseHT& b) { return a.CptCode < b.CptCode; });
  for (const TBaseHT& b : Bases) {
    const auto it = std::find(Codes.begin(), Codes.begin() + static_cast<std::ptrdiff_t>(colonnes), b.TVACode);
    if (it == Codes.begin() + static_cast<std::ptrdiff_t>(colonnes)) continue;
    const size_t i = static_cast<size_t>(it - Codes.begin());
    if (r.Lignes.empty() || r.Lignes.back().CptCode != b.CptCode) r.Lignes.push_back({b.CptCode, {}, Currency()});
    r.Lignes.back().Colonnes[i] += b.MT;
    r.Lignes.back().Total += b.MT;
    r.TotalColonnes[i] += b.MT;
    r.Total += b.MT;
  }
  for (size_t i = 0; i < colonnes; ++i) {
    const double t = i < Taux.size() ? Taux[i] : 0.0;
    r.TVATheorique[i] = std::round(r.TotalColonnes[i].EnDouble() * t / 100.0 * 10000.0) / 10000.0;
    r.TotalTVATheorique += r.TVATheorique[i];
  }
  return r;
}

std::vector<TMontantCCTVA> ChargerBasesCoherenceTVA(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin,
                                                    bool Detail, bool EviterEcrInv, int MaxCol,
                                                    std::vector<std::string>& ListeTVA) {
  using controletva::Lit;
  using controletva::Mt;
  using controletva::Txt;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  const std::string ou = " WHERE (TVA_CODE >= " + Lit(CodeDeb) + ") AND (TVA_CODE <= " + Lit(CodeFin) +
                         ") AND ((COL_DED = " + Lit(Deductible ? "D" : "C") + ") OR (COL_DED = \"*\"))" +
                         (EviterEcrInv ? " AND (EXCLURE = FALSE)" : "");
  ListeTVA.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT DISTINCT TVA_CODE, TAUX FROM TMP_HT" + ou);
    for (q->First(); !q->Eof(); q->Next())
      ListeTVA.push_back(TexteCoupleTVA(Txt(*q->Fields()[0]), q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsFloat()));
  }
  std::sort(ListeTVA.begin(), ListeTVA.end());
  ListeTVA.erase(std::unique(ListeTVA.begin(), ListeTVA.end()), ListeTVA.end());
  const std::string base = "Total base ventilée par taux de TVA";
  const std::string theorique = std::string("TVA théorique ") + (Deductible ? "déductible" : "collectée");
  std::vector<TMontantCCTVA> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      temp, "SELECT CPT_CODE, TVA_CODE, TAUX, SUM(MT) AS SMT FROM TMP_HT" + ou +
                " GROUP BY CPT_CODE, TVA_CODE, TAUX ORDER BY CPT_CODE, TVA_CODE, TAUX");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string cpt = Txt(*q->Fields()[0]), code = Txt(*q->Fields()[1]);
    const double taux = q->Fields()[2]->IsNull() ? 0 : q->Fields()[2]->AsFloat();
    const Currency mt = Mt(*q->Fields()[3]);
    if (Detail) {
      AjouterMontantCCTVA(r, "A", cpt, code, taux, mt);
      AjouterMontantCCTVA(r, "A", cpt, "TOTAL", 0, mt);
    }
    AjouterMontantCCTVA(r, "B", base, code, taux, mt);
    AjouterMontantCCTVA(r, "B", base, "TOTAL", 0, mt);
    const auto it = std::find(ListeTVA.begin(), ListeTVA.end(), TexteCoupleTVA(code, taux));
    if (it != ListeTVA.end() && it - ListeTVA.begin() <= MaxCol) {
      const Currency tva = KELFormater::ArrondiMonnetaire(mt.EnDouble() * taux / 100.0);
      AjouterMontantCCTVA(r, "B", theorique, code, taux, tva);
      AjouterMontantCCTVA(r, "B", theorique, "TOTAL", 0, tva);
    }
  }
  return r;
}

}  // namespace kel
