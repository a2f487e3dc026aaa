// The register's figures (see VMP.h).
#include "yearend/holdings/VMP.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Reads a security's lines from LIGNE_VMP and derives its net amount, its shares held and its
// realised result. The first two come from sums grouped by mode in SQL, while the result needs the
// lines one by one: CalculPlusMoinsValue walks them in the order given by Lignes, stacks purchases
// as parcels and lets ImputerCession consume them. Nothing is cached, so each call reads the base
// again. Bounds compare against the revision date cut to the day.
std::string DateSqlRegistre(TDateTime Date) { return KELValSQLJet::Instance().LaDate(std::floor(Date)); }

// The grouped queries return no row at all when no line matches, so an empty result and a null sum
// both give 0.
Currency SommeRegistre(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Requete);
  q->First();
  if (q->Eof() || q->Fields()[0]->IsNull()) return Currency();
  return Currency::DepuisDouble(q->Fields()[0]->AsFloat());
}

// Quantities carry 5 decimals: a difference is kept to them so that no residue of the floating point is
// taken for shares.
double QuantiteRegistre(double Q) { return KELFormater::ArrondiDecimal(Q, 5); }

}  // namespace

Currency TVMP::MAJTotalMontant(int32_t CodeVMP, bool TotalDateRev) {
  // Spliced inside the WHERE parentheses of both queries, so purchases and disposals share the
  // same bound; empty text leaves it out.
  const std::string borne = TotalDateRev ? " AND (LGN_VMP_DATE <= " + DateSqlRegistre(DateRevision()) + ")" : std::string();
  const Currency achats = SommeRegistre(Format(
      "SELECT Sum(LGN_VMP_MONTANT) AS TOTAL_ACHAT FROM LIGNE_VMP WHERE ((LGN_VMP_MODE = \"A\") AND (VMP_CODE= %d)%s) "
      "GROUP BY LGN_VMP_MODE, VMP_CODE",
      CodeVMP, borne.c_str()));
  const Currency ventes = SommeRegistre(Format(
      "SELECT Sum(LGN_VMP_MONTANT) AS TOTAL_VENTE FROM LIGNE_VMP WHERE ((LGN_VMP_MODE = \"C\") AND (VMP_CODE= %d)%s) "
      "GROUP BY LGN_VMP_MODE, VMP_CODE",
      CodeVMP, borne.c_str()));
  return achats - ventes;
}

double TVMP::NbrTitre(int32_t CodeVMP) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      Format("SELECT Sum(LGN_VMP_QTE) AS NBR_TITRE, Sum(LGN_VMP_MONTANT) AS TOTAL_TITRE, LGN_VMP_MODE FROM LIGNE_VMP "
             "WHERE ((VMP_CODE = %d) AND (LGN_VMP_DATE <= %s)) GROUP BY LGN_VMP_MODE, VMP_CODE",
             CodeVMP, DateSqlRegistre(DateRevision()).c_str()));
  // One row arrives per mode, already summed: 30 under "A" and 12 under "C" give 18.
  double n = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string mode = q->FieldByName("LGN_VMP_MODE").IsNull() ? std::string() : q->FieldByName("LGN_VMP_MODE").AsString();
    const double qte = q->FieldByName("NBR_TITRE").IsNull() ? 0 : q->FieldByName("NBR_TITRE").AsFloat();
    if (mode.starts_with("A"))
      n += qte;
    else if (mode.starts_with("C"))
      n -= qte;
  }
  return QuantiteRegistre(n);
}

std::vector<TLigneVMP> TVMP::Lignes(int32_t CodeVMP, bool JusquaRevision) {
  std::string requete = Format(
      "SELECT LGN_VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_ECR_CODE_PMV FROM LIGNE_VMP "
      "WHERE ((VMP_CODE = %d)",
      CodeVMP);
  // The WHERE parenthesis is still open at this point; the next line closes it whether or not the
  // bound was added.
  if (JusquaRevision) requete += " AND (LGN_VMP_DATE <= " + DateSqlRegistre(DateRevision()) + ")";
  // ImputerCession consumes parcels in the order they were stacked, so this sort is what makes the
  // matching first in, first out. Without the mode key a sale could come before the purchase of
  // the same day and find no parcel. The code makes the order stable between equal lines.
  requete += ") ORDER BY LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", requete);
  std::vector<TLigneVMP> lignes;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneVMP l;
    l.Code = q->FieldByName("LGN_VMP_CODE").AsInteger();
    l.Date = q->FieldByName("LGN_VMP_DATE").IsNull() ? 0 : q->FieldByName("LGN_VMP_DATE").AsDateTime();
    l.Mode = q->FieldByName("LGN_VMP_MODE").IsNull() ? std::string() : q->FieldByName("LGN_VMP_MODE").AsString();
    l.Montant = q->FieldByName("LGN_VMP_MONTANT").IsNull() ? Currency()
                                                            : Currency::DepuisDouble(q->FieldByName("LGN_VMP_MONTANT").AsFloat());
    l.Qte = q->FieldByName("LGN_VMP_QTE").IsNull() ? 0 : q->FieldByName("LGN_VMP_QTE").AsFloat();
    l.EcrCodePMV = q->FieldByName("LGN_VMP_ECR_CODE_PMV").IsNull() ? 0 : q->FieldByName("LGN_VMP_ECR_CODE_PMV").AsInteger();
    lignes.push_back(l);
  }
  return lignes;
}

double TVMP::PrixUnitaire(Currency Montant, double Qte) { return DivisionSecurisee(Montant.EnDouble(), Qte); }

// With parcels of 10 at 5 and 10 at 6, a sale of 15 at 8 takes 10 for a gain of 30, then 5 for a
// gain of 10. It returns 40 and leaves 5 shares in the second parcel.
Currency TVMP::ImputerCession(std::vector<TLotVMP>& Lots, double PrixVente, double Qte, std::vector<TPartCessionVMP>* Parts) {
  Currency total;
  double reste = Qte;
  for (TLotVMP& lot : Lots) {
    if (reste <= 0) break;
    if (lot.Qte == 0) continue;
    // The whole parcel when the sale still needs at least that much, otherwise just the remainder.
    const double prise = reste - lot.Qte >= 0 ? lot.Qte : reste;
    const Currency gain = Currency::DepuisDouble(KELFormater::ArrondiDecimal(prise * (PrixVente - lot.PU), 2));
    // An exhausted parcel stays in the vector at exactly 0, which the equality test above relies
    // on to skip it at the next disposal.
    lot.Qte = QuantiteRegistre(lot.Qte - prise);
    reste = QuantiteRegistre(reste - prise);
    total += gain;
    if (Parts != nullptr) Parts->push_back({prise, lot.PU, lot.Date, gain});
  }
  return total;
}

Currency TVMP::CalculPlusMoinsValue(int32_t CodeVMP) {
  // The same parcels serve the whole loop, so each disposal finds what the earlier ones left.
  std::vector<TLotVMP> lots;
  Currency total;
  for (const TLigneVMP& l : Lignes(CodeVMP, true)) {
    // For a disposal this is its selling price per share, worked out from its amount just as a
    // purchase price is.
    const double pu = PrixUnitaire(l.Montant, l.Qte);
    if (l.Mode == "A")
      lots.push_back({l.Qte, pu, l.Date});
    else
      total += ImputerCession(lots, pu, l.Qte);
  }
  return total;
}

}  // namespace kel
