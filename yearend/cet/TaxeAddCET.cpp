// The additional-tax rates (see TaxeAddCET.h).
#include "yearend/cet/TaxeAddCET.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"

namespace kel {

namespace {
const char* const AliasCabinetTaxeAdd = "DB_C_REVISION";
}  // namespace

bool TauxTaxeAdditionnelleCET(int32_t Annee, double& Taux) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasCabinetTaxeAdd, "SELECT CTA_TAXE FROM CET_TAXE_ADD WHERE (CTA_MILLESIME = :ANNEE)", false);
  q->ParamByName("ANNEE").SetAsInteger(Annee);
  q->Open();
  q->First();
  // Taux is left as the caller had it when the year has no row, so it must not be read after a
  // false.
  if (q->Eof()) return false;
  Taux = q->FieldByName("CTA_TAXE").AsFloat();
  return true;
}

std::string ControlerAnneeTaxeAdd(int32_t Annee, int32_t MillesimModif) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasCabinetTaxeAdd, "SELECT COUNT(*) AS NB FROM CET_TAXE_ADD WHERE (CTA_MILLESIME = :ANNEE)", false);
  q->ParamByName("ANNEE").SetAsInteger(Annee);
  q->Open();
  q->First();
  // The count includes the row being edited: a 2015 row kept at 2015 finds itself and passes,
  // while moving it to a stored 2016 is refused. For a new row MillesimModif is 0, so a stored
  // year from 2011 on is refused.
  if (q->FieldByName("NB").AsInteger() > 0 && Annee != MillesimModif) return "Il existe déjà un enregistrement pour cette année !";
  if (Annee <= 2010) return "Vous ne pouvez pas saisir une date inférieure à 2011 !";
  return std::string();
}

int32_t AnneeProposeeTaxeAdd() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasCabinetTaxeAdd, "SELECT MAX(CTA_MILLESIME) AS DERNIER FROM CET_TAXE_ADD");
  q->First();
  // MAX over an empty table still returns a row, holding null, hence the second test. A last year
  // of 2024 gives 2025; gaps before it are not proposed.
  if (q->Eof() || q->FieldByName("DERNIER").IsNull()) return 0;
  return q->FieldByName("DERNIER").AsInteger() + 1;
}

}  // namespace kel
