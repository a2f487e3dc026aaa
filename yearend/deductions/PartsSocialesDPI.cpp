// The investment-deduction shares' upkeep (see PartsSocialesDPI.h).
#include "yearend/deductions/PartsSocialesDPI.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Spreads the amount of an investment-deduction share over the ten years after its acquisition,
// one stored row a year. The rebuild first sums the current period's disposals by asset, then goes
// through the share rows, reads the asset behind the share, works out its years in memory and
// replaces its stored rows in a transaction of its own. The deletions share a wrapper that turns
// an exception into a logged false, whereas the rebuild lets it reach the caller. Both paths need
// the revision base to be open already.
constexpr const char* AliasRevision = "DB_D_REVISION";
constexpr const char* AliasImmo = "DB_D_IMMO";

struct TImmoDPI {
  Currency Valeur;
  TDateTime Date = 0;
};

// The part of each asset left after its disposals of the period [Debut, Fin], for the assets that have some.
std::map<std::string, double> FractionsRestantes(TDateTime Debut, TDateTime Fin) {
  // Disposals are summed by asset, since one asset can have several in the period: 3 and then 2
  // units out of 10 leave 1 - 5 / 10 = 0.5. An asset with no dated disposal in the period gets no
  // entry, and the caller relies on that absence to tell untouched assets apart.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo,
      "SELECT CESSION.IM_NUM, CESSION.CE_DATE, CESSION.CE_DEJ_CED, IMMOBILISATIONS.IM_QTE FROM CESSION INNER JOIN "
      "IMMOBILISATIONS ON CESSION.IM_NUM = IMMOBILISATIONS.IM_NUM");
  std::map<std::string, std::pair<double, double>> cedees;  // quantity disposed, quantity of the asset
  for (q->First(); !q->Eof(); q->Next()) {
    if (q->FieldByName("CE_DATE").IsNull()) continue;
    const TDateTime date = std::floor(q->FieldByName("CE_DATE").AsDateTime());
    if (date < Debut || date > Fin) continue;
    auto& c = cedees[q->FieldByName("IM_NUM").AsString()];
    c.first += q->FieldByName("CE_DEJ_CED").AsFloat();
    c.second = q->FieldByName("IM_QTE").AsFloat();
  }
  std::map<std::string, double> fractions;
  // An asset without quantity has nothing left once something of it is disposed of.
  for (const auto& [numero, c] : cedees) fractions[numero] = c.second > 0 ? 1 - c.first / c.second : 0;
  return fractions;
}

bool LireImmo(const std::string& ImNum, TImmoDPI& Immo) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasImmo, "SELECT IM_VAL, IM_DATE FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->Eof()) return false;
  Immo.Valeur = q->FieldByName("IM_VAL").AsCurrency();
  Immo.Date = q->FieldByName("IM_DATE").IsNull() ? 0 : q->FieldByName("IM_DATE").AsDateTime();
  return true;
}

// The ten reintegrations of a share, then what the period's disposals change in them.
std::vector<std::pair<int, Currency>> Reintegrations(Currency Base, int AnneeAcquisition, int AnneeN, bool Cessions,
                                                     double Fraction) {
  // A base of 1,000 acquired in 2020 gives 100 a year from 2021 to 2030. With half left after
  // disposals in 2023, the years 2021 and 2022 keep 100, 2023 takes (100 - 50) x 8 + 50 = 450 and
  // the seven later years 50, which still adds up to 1,000.
  const Currency dixieme = Base.DiviserArrondi(10).Arrondir(2);
  std::vector<std::pair<int, Currency>> lignes;
  for (int i = 1; i <= 10; ++i) lignes.emplace_back(AnneeAcquisition + i, dixieme);
  if (!Cessions) return lignes;
  Currency reste = Base;
  int k = 10;
  std::vector<std::pair<int, Currency>> resultat;
  const Currency r = Currency::DepuisDouble(KELFormater::ArrondiDecimal(Fraction * dixieme.EnDouble(), 4));
  for (const auto& [annee, montant] : lignes) {
    // Past years keep their tenth; once year N is reached, reste and k hold the amount and the
    // number of years still to add back.
    if (annee < AnneeN) {
      reste -= montant;
      --k;
      resultat.emplace_back(annee, montant);
    } else if (annee == AnneeN) {
      // When nothing is left of the asset, year N takes the whole remainder, rounding differences
      // of the tenths included, and the zero r drops the later years.
      resultat.emplace_back(annee, Fraction != 0 ? Currency::DepuisDouble((dixieme - r).EnDouble() * k) + r : reste);
    } else if (r != Currency()) {
      resultat.emplace_back(annee, r);
    }
  }
  return resultat;
}

}  // namespace

void MAJPartsSocialesDPI(const std::string& ImNum) {
  const TDateTime debut = std::floor(DebutExercice());
  // A revision date closes the period in place of the exercise's end; year N is taken from the
  // same date, so the two stay in step.
  const TDateTime fin = std::floor(DateRevision() != 0 ? DateRevision() : FinExercice());
  const int anneeN = KELDateHeure::Annee(fin);
  const std::map<std::string, double> fractions = FractionsRestantes(debut, fin);

  std::unique_ptr<TKELQuery> parts = KELBdd::CreerRequete(
      AliasRevision,
      std::string("SELECT DPS_CODE, IM_NUM, DPS_MONTANT FROM DPI_PARTS_SOC") + (ImNum.empty() ? "" : " WHERE IM_NUM = :NUM") +
          " ORDER BY DPS_CODE",
      false);
  if (!ImNum.empty()) parts->ParamByName("NUM").SetAsString(ImNum);
  parts->Open();
  const KELValSQL& sql = KELValSQLJet::Instance();
  TKELDataBase* base = TKELDataBase::ChercherDataBase(AliasRevision);
  if (base == nullptr) throw EGestion("La base de révision du dossier n'est pas ouverte.");
  for (parts->First(); !parts->Eof(); parts->Next()) {
    const int32_t code = parts->FieldByName("DPS_CODE").AsInteger();
    const std::string numero = parts->FieldByName("IM_NUM").AsString();
    TImmoDPI immo;
    if (!LireImmo(numero, immo)) throw EGestion("Immobilisation non trouvée.");
    TPeriode exercice;
    PeriodeMillesimeDate(true, exercice, immo.Date);
    // An exercise from July 2023 to June 2024 counts as 2024, so an asset bought in October 2023
    // is first added back in 2025. Without an exercise, the year of the asset's own date serves.
    const int anneeAcquisition = KELDateHeure::Annee(exercice.Fin != 0 ? exercice.Fin : immo.Date);
    // A missing amount means the asset's full value; a stored zero is used as it is.
    const Currency montant =
        parts->FieldByName("DPS_MONTANT").IsNull() ? immo.Valeur : parts->FieldByName("DPS_MONTANT").AsCurrency();
    const auto f = fractions.find(numero);
    const auto lignes =
        Reintegrations(montant, anneeAcquisition, anneeN, f != fractions.end(), f != fractions.end() ? f->second : 1);
    // The delete and the inserts belong together: an exception before Valider undoes them, so the
    // share is not left without its rows.
    TTransactionEcriture niveau(*base);
    KELBdd::ExecuterSQL(AliasRevision, Format("DELETE FROM DPI_PARTS_SOC_DETAIL WHERE DPS_CODE = %d", code));
    for (const auto& [annee, valeur] : lignes)
      KELBdd::ExecuterSQL(AliasRevision,
                          Format("INSERT INTO DPI_PARTS_SOC_DETAIL (DPS_CODE, DPSD_ANNEE, DPSD_MONTANT) VALUES (%d, %d, %s)",
                                 code, annee, sql.Reel(valeur.EnDouble())));
    niveau.Valider();
  }
}

namespace {

// The statements run in one store level; false (the level undone, the error logged) when one fails.
bool ExecuterDansUnNiveau(const std::function<void()>& Travail) {
  // Leaving the try block destroys the level before the handler runs, so the undo comes before the
  // log entry. A base that is not open also ends as false here.
  try {
    TKELDataBase* base = TKELDataBase::ChercherDataBase(AliasRevision);
    if (base == nullptr) throw EGestion("La base de révision du dossier n'est pas ouverte.");
    TTransactionEcriture niveau(*base);
    Travail();
    niveau.Valider();
    return true;
  } catch (const std::exception& e) {
    KELLog::Ecrire("SupprimerPartsSocialesDPI", e.what());
    return false;
  }
}

}  // namespace

bool SupprimerPartsSocialesDPI(const std::string& ImNum) {
  return ExecuterDansUnNiveau([&ImNum] {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, "DELETE FROM DPI_PARTS_SOC WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(ImNum);
    q->ExecSQL();
    // This must follow the first delete, as it recognises orphan rows by the share codes still
    // stored.
    KELBdd::ExecuterSQL(AliasRevision,
                        "DELETE FROM DPI_PARTS_SOC_DETAIL WHERE DPS_CODE NOT IN (SELECT DPS_CODE FROM DPI_PARTS_SOC)");
  });
}

bool SupprimerPartSocialeDPI(int32_t DpsCode) {
  return ExecuterDansUnNiveau([DpsCode] {
    KELBdd::ExecuterSQL(AliasRevision, Format("DELETE FROM DPI_PARTS_SOC_DETAIL WHERE DPS_CODE = %d", DpsCode));
    KELBdd::ExecuterSQL(AliasRevision, Format("DELETE FROM DPI_PARTS_SOC WHERE DPS_CODE = %d", DpsCode));
  });
}

}  // namespace kel
