// Disposed and remaining quantities and values (see U_UtilsImmo.h). The routines read only. Those that filter
// the module's shared CESSION table remove the filter on every way out; the others query the database.
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/OutilsImmoInternes.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {

using namespace immo;

namespace {

// Returns the module's own table object, not a copy, and opens it on first use. It does not
// refresh it, so the routines that go through here read the rows as the table already holds them,
// whereas QuantiteCedee asks for a refresh first.
TKELTable& Cessions() {
  TKELTable& t = *DataModuleBDDImmo().TableCESSIONS();
  if (!t.Active()) t.Open();
  return t;
}

// A disposal without a date gives 0, which lies before any real date. A period with a real start
// therefore leaves it out, while ImmobilisationTotalementCedee tests for 0 and counts it.
TDateTime DateCession(TMemTable& T) {
  const TField& f = T.FieldByName("CE_DATE");
  return f.IsNull() ? 0 : f.AsDateTime();
}

// IM_QTE and IM_VAL of a stored asset; false when there is none.
bool QuantiteValeurImmo(const std::string& ImNum, double& Quantite, Currency& Valeur) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasImmo, "SELECT IM_QTE, IM_VAL FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  // Both results are set to zero before the row test, because the callers ignore the return value
  // and go on with 0 when the asset is not stored.
  Quantite = 0;
  Valeur = Currency();
  if (q->Eof()) return false;
  Quantite = q->FieldByName("IM_QTE").AsFloat();
  Valeur = q->FieldByName("IM_VAL").AsCurrency();
  return true;
}

// The asset's disposals in table order (CE_NUM), with their kind and amount as typed.
std::unique_ptr<TKELQuery> Dispositions(const std::string& ImNum) {
  // The order is part of the result: the callers round after each row, and a row with a blank kind
  // resets their running rest.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo,
      "SELECT CESSION.CE_NUM, CESSION.CE_CODE, CESSION.CE_CESSION FROM CESSION INNER JOIN IMMOBILISATIONS ON "
      "CESSION.IM_NUM = IMMOBILISATIONS.IM_NUM WHERE CESSION.IM_NUM = :NUM ORDER BY CESSION.CE_NUM",
      false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  return q;
}

// The first character of the trimmed code decides, and its case matters. An empty code becomes '
// ', which the callers treat as a reset rather than as an unknown kind.
char Genre(const TMemTable& T) {
  const std::string code = Trim(T.FieldByName("CE_CODE").AsString());
  return code.empty() ? ' ' : code[0];
}

}  // namespace

// Sums CE_DEJ_CED over the period, both end days included and times of day dropped. A bound of 0
// stands for the start of the exercise or for the revision date.
Currency QuantiteCedee(const std::string& ImNum, TDateTime Debut, TDateTime Fin) {
  TKELTable& cessions = *DataModuleBDDImmo().TableCESSIONS();
  KELBdd::RafraichirTables({&cessions});
  const TDateTime debut = JourSeul(Debut == 0 ? DebutExercice() : Debut);
  const TDateTime fin = JourSeul(Fin == 0 ? DateRevision() : Fin);
  Currency somme;
  TFiltreLecture filtre(cessions, [ImNum, debut, fin](TMemTable& T) {
    const TDateTime date = JourSeul(DateCession(T));
    return MemeImmo(T, ImNum) && debut <= date && date <= fin;
  });
  for (cessions.First(); !cessions.Eof(); cessions.Next())
    somme = Currency::DepuisDouble(Reel(somme) + cessions.FieldByName("CE_DEJ_CED").AsFloat());
  return somme;
}

// A quantity of zero means "read IM_QTE". Only the disposals from the start of the exercise to the
// revision date are taken off: with 10 held, 3 disposed of in an earlier exercise and 4 in this
// one, the result is 6. It is not floored at zero.
Currency QuantiteRestante(const std::string& ImNum, Currency Quantite) {
  Currency quantite = Quantite;
  if (quantite == Currency()) {
    double q = 0;
    Currency v;
    QuantiteValeurImmo(ImNum, q, v);
    quantite = Currency::DepuisDouble(q);
  }
  return quantite - QuantiteCedee(ImNum, 0, 0);
}

// Replays the disposals from CE_CESSION and its kind, whatever their date, instead of summing
// CE_DEJ_CED as QuantiteCedee does.
Currency QuantiteRestanteApresCessions(const std::string& ImNum) {
  double q = 0;
  Currency valeur;
  QuantiteValeurImmo(ImNum, q, valeur);
  double reste = q;
  std::unique_ptr<TKELQuery> d = Dispositions(ImNum);
  for (d->First(); !d->Eof(); d->Next()) {
    const double cession = d->FieldByName("CE_CESSION").AsFloat();
    switch (Genre(*d)) {
      case 'P':
        // The percentage applies to the starting quantity, not to the rest: from 10, two disposals
        // of 50 leave 5 and then 0, not 2.5.
        reste = KELFormater::ArrondiDecimal(reste - cession * q / 100, 2);
        break;
      case 'Q':
        reste = KELFormater::ArrondiDecimal(reste - cession, 2);
        break;
      // An amount is turned into a quantity through the entry value: with 10 units worth 1000, a
      // disposal of 250 takes 2.5 and leaves 7.5.
      case 'V':
        // Without an entry value no share of the quantity can be told: the disposal takes none.
        reste = KELFormater::ArrondiDecimal(reste - (valeur == Currency() ? 0 : cession * q / Reel(valeur)), 2);
        break;
      // A blank kind restores the full quantity, so the rows before it no longer count and the
      // later ones are taken off the full quantity again.
      case ' ':
        reste = q;
        break;
      default:
        break;
    }
  }
  return Currency::DepuisDouble(reste);
}

// The counterpart of QuantiteRestanteApresCessions in value. CeNumExclu skips one disposal
// entirely, its reset included if its kind is blank; -1 skips none.
Currency ValeurRestanteApresCessions(const std::string& ImNum, int32_t CeNumExclu) {
  double q = 0;
  Currency v0;
  QuantiteValeurImmo(ImNum, q, v0);
  Currency reste = v0;
  std::unique_ptr<TKELQuery> d = Dispositions(ImNum);
  for (d->First(); !d->Eof(); d->Next()) {
    if (CeNumExclu != -1 && d->FieldByName("CE_NUM").AsInteger() == CeNumExclu) continue;
    const double cession = d->FieldByName("CE_CESSION").AsFloat();
    switch (Genre(*d)) {
      case 'P':
        reste = Arrondi(Reel(reste) - cession * Reel(v0) / 100);
        break;
      // A quantity is valued at the entry price per unit: 1000 for 4 units makes 250 for each one
      // disposed of.
      case 'Q':
        // Without a quantity no share of the value can be told: the disposal takes none.
        reste = Arrondi(Reel(reste) - (q == 0 ? 0 : Reel(v0) / q * cession));
        break;
      case 'V':
        reste = Arrondi(Reel(reste) - cession);
        break;
      case ' ':
        reste = v0;
        break;
      default:
        break;
    }
  }
  return reste;
}

// A Date of 0 sets no limit, and undated disposals count at any Date. With a stored quantity of 0,
// or an asset that is not stored, the final test holds without any disposal.
bool ImmobilisationTotalementCedee(const std::string& ImNum, TDateTime Date) {
  double q = 0;
  Currency valeur;
  QuantiteValeurImmo(ImNum, q, valeur);
  TKELTable& cessions = Cessions();
  double somme = 0;
  TFiltreLecture filtre(cessions, [ImNum, Date](TMemTable& T) {
    if (!MemeImmo(T, ImNum)) return false;
    if (Date == 0) return true;
    const TDateTime date = DateCession(T);
    return date == 0 || date <= Date;
  });
  for (cessions.First(); !cessions.Eof(); cessions.Next()) somme += cessions.FieldByName("CE_DEJ_CED").AsFloat();
  return somme >= q;
}

// Both bounds are included and used as given: 0 is not replaced by the exercise's dates, as it is
// in QuantiteCedee.
bool ExisteCessionPeriode(const std::string& ImNum, TDateTime Debut, TDateTime Fin) {
  TKELTable& cessions = Cessions();
  TFiltreLecture filtre(cessions, [ImNum, Debut, Fin](TMemTable& T) {
    const TDateTime date = DateCession(T);
    return MemeImmo(T, ImNum) && Debut <= date && date <= Fin;
  });
  return !cessions.IsEmpty();
}

// When the revision date falls after the exercise, the start of the next exercise replaces Debut;
// Fin is kept.
bool ExisteCessionPeriodeRevision(const std::string& ImNum, TDateTime Debut, TDateTime Fin) {
  const TDateTime debut = JourSeul(RevisionApresFinExercice() ? DebutExerciceNPlus(1) : Debut);
  const TDateTime fin = JourSeul(Fin);
  TKELTable& cessions = Cessions();
  TFiltreLecture filtre(cessions, [ImNum, debut, fin](TMemTable& T) {
    const TDateTime date = JourSeul(DateCession(T));
    return MemeImmo(T, ImNum) && debut <= date && date <= fin;
  });
  return !cessions.IsEmpty();
}

bool CedeeTotalementPeriode(const std::string& ImNum, TDateTime Debut, TDateTime Fin) {
  // The filter set by this call is gone when it returns, which matters because QuantiteRestante
  // below filters the same shared table.
  if (!ExisteCessionPeriode(ImNum, Debut, Fin)) return false;
  double q = 0;
  Currency valeur;
  QuantiteValeurImmo(ImNum, q, valeur);
  // Debut and Fin only decide whether a disposal exists; the rest is measured over
  // QuantiteRestante's own period.
  return QuantiteRestante(ImNum, Currency::DepuisDouble(q)) == Currency();
}

// With NonCedes the answer is 1 or 0, not a count: it stops at the first component that still has
// a quantity. Without it, every component is counted. The row of the structure itself is left out
// by the AUTRE parameter.
int32_t NbComposantsStructure(const std::string& Structure, bool NonCedes) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo,
      "SELECT IMMOBILISATIONS.IM_NUM, IMMOBILISATIONS.IM_QTE, SUM(CESSION.CE_DEJ_CED) AS CEDEE FROM IMMOBILISATIONS "
      "LEFT JOIN CESSION ON IMMOBILISATIONS.IM_NUM = CESSION.IM_NUM WHERE IMMOBILISATIONS.IM_STRUCT = :STRUCT AND "
      "IMMOBILISATIONS.IM_NUM <> :AUTRE GROUP BY IMMOBILISATIONS.IM_NUM, IMMOBILISATIONS.IM_QTE",
      false);
  q->ParamByName("STRUCT").SetAsString(Structure);
  q->ParamByName("AUTRE").SetAsString(Structure);
  q->Open();
  int32_t nombre = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    if (!NonCedes) {
      ++nombre;
      continue;
    }
    const Currency quantite = q->FieldByName("IM_QTE").AsCurrency();
    // The left join keeps components that have no disposal; their sum is null and is read as zero.
    const Currency cedee = q->FieldByName("CEDEE").IsNull() ? Currency() : q->FieldByName("CEDEE").AsCurrency();
    if (quantite > cedee) return 1;
  }
  return nombre;
}

bool StructureTotalementCedee(const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo,
      "SELECT IMMOBILISATIONS.IM_QTE, SUM(CESSION.CE_DEJ_CED) AS CEDEE FROM IMMOBILISATIONS INNER JOIN CESSION ON "
      "IMMOBILISATIONS.IM_NUM = CESSION.IM_NUM WHERE IMMOBILISATIONS.IM_NUM = :NUM AND "
      "IMMOBILISATIONS.IM_STRUCT_TYPE = :STRUCTURE GROUP BY IMMOBILISATIONS.IM_QTE",
      false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->ParamByName("STRUCTURE").SetAsBoolean(true);
  q->Open();
  // The inner join gives no row for an asset without disposals or one that is not marked as a
  // structure, and both answer false.
  if (q->Eof()) return false;
  return q->FieldByName("IM_QTE").AsCurrency() - q->FieldByName("CEDEE").AsCurrency() == Currency();
}

}  // namespace kel
