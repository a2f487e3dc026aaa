// Passenger-vehicle ceilings and the 40 % extra deduction (see U_UtilsImmo.h).
#include <map>
#include <memory>
#include <utility>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/OutilsImmoInternes.h"
#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

using namespace immo;

namespace {

// The function-local static holds the one preview callback, and returning it by reference lets the
// setter and the caller below work on the same object. It is empty until set, so it must be tested
// before it is called.
std::function<void(TMemTable&)>& ApercuSuivi() {
  static std::function<void(TMemTable&)> apercu;
  return apercu;
}

// The follow-up's rows, as its print lays them out.
void DefinirTableSuivi(TMemTable& Table) {
  // Field definitions are only added to a closed table. One that already has its fields, from an
  // earlier run, keeps them and skips the Adds, which would otherwise declare every field and
  // index twice.
  if (Table.Active()) Table.Close();
  if (Table.FieldCount() > 0 || Table.FieldDefs().Count() > 0) return;
  TFieldDefs& d = Table.FieldDefs();
  d.Add("TMP_IM_NPCI", ftString, 13);
  d.Add("TMP_IM_NUM", ftString, 6);
  d.Add("TMP_IM_LIB", ftString, 30);
  d.Add("TMP_IM_VAL", ftCurrency);
  d.Add("TMP_IM_VAL_SURAMORT", ftCurrency);
  d.Add("TMP_TAUX", ftCurrency);
  d.Add("TMP_IM_DATE", ftDateTime);
  d.Add("TMP_IM_DATE_ACQ", ftDateTime);
  d.Add("TMP_EXERCICE", ftString, 4);
  d.Add("TMP_DOT_EX", ftCurrency);
  d.Add("TMP_IM_AMPRA_SURAMORT_40PCT", ftCurrency);
  d.Add("TMP_TYPE", ftString, 1);
  // One row per asset and exercise. The FindKey of PreparerSuiviSurAmort40Pct passes its values in
  // this field order.
  Table.AddIndex("PrimaryKey", "TMP_IM_NUM;TMP_EXERCICE", ixPrimary);
  // TMP_TYPE leads, so the detail rows "D" sort before the total rows "T".
  Table.AddIndex("IDX_EDITION", "TMP_TYPE;TMP_IM_NPCI;TMP_IM_NUM;TMP_EXERCICE", 0);
  Table.AddIndex("IDX_TOTALISATION", "TMP_EXERCICE", 0);
}

}  // namespace

void CalculerPlafondVehicule(int32_t TauxCO2, TMemTable& PlafondCO2, bool WLTP, TDateTime DateImmatriculation,
                             TDateTime DateAcquisition, Currency Dotation, Currency Base,
                             TPlafondVehicule& Resultat) {
  // Every early return below leaves this fresh result, so nothing from an earlier vehicle survives
  // in the caller's structure.
  Resultat = TPlafondVehicule();
  if (DateImmatriculation < EncodeDate(1993, 11, 1)) return;
  Currency plafond;
  bool trouve = false;
  TKELTable& plafonds = *DataModuleBDDImmo().TablePLAFOND_VEH_PART();
  if (!plafonds.Active()) plafonds.Open();
  for (plafonds.First(); !plafonds.Eof(); plafonds.Next()) {
    // The scan doesn't stop at a match: of the rows dated on or before the registration, the last
    // one read wins, so the result depends on the table's current order.
    if (LireDate(plafonds, "PVP_DATE") > DateImmatriculation) continue;
    Resultat.DatePlafond = LireDate(plafonds, "PVP_DATE");
    Resultat.MontantPlafond = plafonds.FieldByName("PVP_PLAFOND").AsCurrency();
    if (Base != Currency()) plafond = Resultat.MontantPlafond;
    trouve = true;
  }
  // The CO2 ceiling replaces the one found above, but only if a row fits; otherwise the first
  // stays. An acquisition on 01/01/2006 qualifies, a registration on 01/06/2004 does not.
  if (DateAcquisition >= EncodeDate(2006, 1, 1) && DateImmatriculation > EncodeDate(2004, 6, 1)) {
    if (!PlafondCO2.Active()) PlafondCO2.Open();
    for (PlafondCO2.First(); !PlafondCO2.Eof(); PlafondCO2.Next()) {
      if (LireDate(PlafondCO2, "PLC_DATE") > DateAcquisition) continue;
      // The threshold is strict: for a rate of 130 a row at 130 is skipped and one at 129 is kept.
      if (PlafondCO2.FieldByName("PLC_TX_CO2").AsInteger() >= TauxCO2) continue;
      if (PlafondCO2.FieldByName("PLC_WLTP").AsBoolean() != WLTP) continue;
      Resultat.DatePlafond = LireDate(PlafondCO2, "PLC_DATE");
      Resultat.MontantPlafond = PlafondCO2.FieldByName("PLC_MONTANT").AsCurrency();
      plafond = Resultat.MontantPlafond;
      trouve = true;
    }
  }
  // No row: the ceiling is unknown, not zero; adding the whole allowance back would be a guess.
  if (!trouve) {
    Resultat.SansPlafond = true;
    return;
  }
  // Below the ceiling the date and amount found are still reported, but both parts keep their
  // reset values. A zero base also stops here, before the division.
  if (Base == Currency() || Base < plafond) return;
  // With a ceiling of 18 300, a base of 30 000 and an allowance of 6 000, 0.61 of it is
  // deductible: 3 660, leaving 2 340 to add back.
  const double part = Reel(plafond) / Reel(Base) * Reel(Dotation);
  Resultat.PartDeductible = Arrondi(part);
  Resultat.PartNonDeductible = Arrondi(Reel(Dotation) - part);
}

// Runs the whole plan calculation and keeps its first economic allowance. A caller's DataSet is
// used directly, so its cursor moves; with null a table is opened for this call alone.
Currency PremiereDotationSurAmort40Pct(const std::string& ImNum, TMemTable* DataSet) {
  std::unique_ptr<TKELTable> propre;
  TMemTable* table = DataSet;
  // Throws rather than going on with whatever row is current, as everything read afterwards comes
  // from the current row.
  const auto trouver = [&ImNum](TMemTable& T) {
    if (!T.Active()) T.Open();
    if (!T.Locate("IM_NUM", {Variant(ImNum)}, {}))
      throw EGestion(Format("Immobilisation \"%s\" non trouvée !", ImNum));
  };
  if (table == nullptr) {
    propre = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
    table = propre.get();
  }
  trouver(*table);
  const std::string modeFiscal = Trim(table->FieldByName("IM_FIS_MODE").AsString());
  // An asset without the extra deduction, or in fiscal mode "M" or "N", gives zero without any
  // calculation.
  if (!table->FieldByName("IM_SURAMORT_40PCT").AsBoolean() || modeFiscal == "M" || modeFiscal == "N") return Currency();
  TCalculImmo calcul(ImNum, DateRevision(), MonnaieDossier(), false, 100, true, false, true,
                     table->FieldByName("IM_SURAMORT_TX").AsInteger());
  calcul.SetDataSet(table);
  calcul.Executer();
  const TListeMontants& plan = calcul.ImmoEco().Dotation;
  const Currency premiere = plan.Count() > 0 ? plan.LMontants(0) : Currency();
  // Puts the caller's table back on the asset's row, wherever the calculation left the cursor.
  if (DataSet != nullptr) trouver(*DataSet);
  return premiere;
}

// Replaces any earlier callback; an empty function turns the preview off.
void DefinirApercuSuiviSurAmort40Pct(std::function<void(TMemTable& Table)> Apercu) { ApercuSuivi() = std::move(Apercu); }

void PreparerSuiviSurAmort40Pct(const std::string& ImNum, int32_t Mode, TMemTable& Table) {
  DefinirTableSuivi(Table);
  Table.Open();
  Table.EmptyTable();
  // The duplicate test in ajouter searches by this index, so it must stay active until the detail
  // rows are written.
  Table.SetIndexName("PrimaryKey");

  // In SQL a null IM_ECO_MODE satisfies neither <> test, so such an asset is left out.
  std::string requete =
      "SELECT * FROM IMMOBILISATIONS WHERE IM_SURAMORT_40PCT = :OUI AND IM_ECO_MODE <> :M AND IM_ECO_MODE <> :N "
      "AND IM_DATE <= :REVISION";
  if (!ImNum.empty()) requete += " AND IM_NUM = :NUM";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", requete + " ORDER BY IM_NUM", false);
  q->ParamByName("OUI").SetAsBoolean(true);
  q->ParamByName("M").SetAsString("M");
  q->ParamByName("N").SetAsString("N");
  // Acquired by the revision date.
  q->ParamByName("REVISION").SetAsDate(DatePassageRevision());
  // Bound under the same condition that added :NUM to the text; the two tests must change
  // together.
  if (!ImNum.empty()) q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();

  const int32_t anneeFin = Annee(FinExercice());
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string numero = q->FieldByName("IM_NUM").AsString();
    const TDateTime debutFiscal = LireDate(*q, "IM_FIS_DATE");
    // -1 means no waiting exercise; the loop that writes the zero rows is then skipped.
    int32_t k = -1;
    if (FinExercice() < debutFiscal)
      k = NombreExercicesEcoules(Trim(q->FieldByName("IM_FIS_MODE").AsString()) == "D", DebutExercice(), debutFiscal);
    const int32_t taux = q->FieldByName("IM_SURAMORT_TX").AsInteger();
    TCalculImmo calcul(numero, DateRevision(), MonnaieDossier(), true, 100, true, false, true, taux);
    calcul.SetDataSet(q.get());
    calcul.Executer();

    const Currency cout = q->FieldByName("IM_VO_COUT_SUPPL").AsCurrency();
    const Currency valeur = q->FieldByName("IM_VAL").AsCurrency();
    // A positive IM_VO_COUT_SUPPL takes precedence: 10 000 with a value of 4 000 gives a base of 6
    // 000. Otherwise the base is the value itself.
    const Currency base = Max0(cout > Currency() ? cout - valeur : valeur);
    const double dureeEco = q->FieldByName("IM_ECO_DUR").AsFloat();
    // Writes one detail row from the query's current record. If the asset already has a row for
    // that exercise, the first one written stays.
    const auto ajouter = [&](int32_t Exercice, Currency Dotation) {
      if (Table.FindKey({Variant(numero), Variant(std::to_string(Exercice))})) return;
      Table.Append();
      Table.FieldByName("TMP_IM_NPCI").SetAsString(q->FieldByName("IM_NPCI").AsString());
      Table.FieldByName("TMP_IM_NUM").SetAsString(numero);
      Table.FieldByName("TMP_IM_LIB").SetAsString(q->FieldByName("IM_LIB").AsString());
      Table.FieldByName("TMP_IM_VAL").SetAsCurrency(base);
      // A base of 10 000 at 40 gives 4 000.
      Table.FieldByName("TMP_IM_VAL_SURAMORT").SetAsCurrency(Arrondi(Reel(base) * taux / 100));
      // The straight-line rate from the duration: 5 years give 20. A zero duration gives zero
      // instead of a division by zero.
      Table.FieldByName("TMP_TAUX").SetAsCurrency(dureeEco == 0 ? Currency() : Arrondi(100 / dureeEco));
      Table.FieldByName("TMP_IM_DATE").SetAsDateTime(DebutDeMois(LireDate(*q, "IM_DATE")));
      Table.FieldByName("TMP_IM_DATE_ACQ").SetAsDateTime(LireDate(*q, "IM_DATE"));
      Table.FieldByName("TMP_EXERCICE").SetAsString(std::to_string(Exercice));
      Table.FieldByName("TMP_DOT_EX").SetAsCurrency(Dotation);
      Table.FieldByName("TMP_IM_AMPRA_SURAMORT_40PCT").SetAsCurrency(q->FieldByName("IM_AMPRA_SURAMORT_40PCT").AsCurrency());
      Table.FieldByName("TMP_TYPE").SetAsString("D");
      Table.Post();
    };
    int32_t exercice = anneeFin;
    // The bound is inclusive: with an exercise ending in 2024 and k = 1, 2024 and 2025 get zero
    // rows and the plan's first allowance falls in 2026.
    if (k >= 0)
      for (int32_t i = 0; i <= k; ++i) ajouter(exercice++, Currency());
    const TListeMontants& plan = calcul.ImmoEco().Dotation;
    for (int32_t i = 0; i < plan.Count(); ++i) ajouter(exercice++, plan.LMontants(i));
  }

  // Leaves before the totals and the preview. Mode 0 stays silent.
  if (Table.IsEmpty()) {
    if (Mode != 0) KelMessageDlg::Afficher("Aucun enregistrement pour ces critères.", mtInformation, mbOKSeul);
    return;
  }
  Table.SetIndexName("IDX_TOTALISATION");
  // The sums are completed before any total row is appended, so the scan never meets a "T" row and
  // counts an allowance twice.
  std::map<std::string, Currency> totaux;
  for (Table.First(); !Table.Eof(); Table.Next())
    totaux[Table.FieldByName("TMP_EXERCICE").AsString()] += Table.FieldByName("TMP_DOT_EX").AsCurrency();
  for (const auto& [exercice, total] : totaux) {
    Table.Append();
    Table.FieldByName("TMP_IM_NPCI").SetAsString("");
    // The empty number with the exercise forms the total row's primary key; the map holds each
    // exercise once, so these keys don't collide.
    Table.FieldByName("TMP_IM_NUM").SetAsString("");
    Table.FieldByName("TMP_IM_LIB").SetAsString("");
    for (const char* champ : {"TMP_IM_VAL", "TMP_IM_VAL_SURAMORT", "TMP_TAUX", "TMP_IM_AMPRA_SURAMORT_40PCT"})
      Table.FieldByName(champ).SetAsCurrency(Currency());
    Table.FieldByName("TMP_IM_DATE").SetAsDateTime(0);
    Table.FieldByName("TMP_IM_DATE_ACQ").SetAsDateTime(0);
    Table.FieldByName("TMP_EXERCICE").SetAsString(exercice);
    Table.FieldByName("TMP_DOT_EX").SetAsCurrency(total);
    Table.FieldByName("TMP_TYPE").SetAsString("T");
    Table.Post();
  }
  // Restores the print order, details then totals, and the first row before the table is handed
  // over.
  Table.SetIndexName("IDX_EDITION");
  Table.First();
  // The preview runs only for mode 4 with a callback set; in other modes the filled table is the
  // result.
  if (Mode == 4 && ApercuSuivi()) ApercuSuivi()(Table);
}

}  // namespace kel
