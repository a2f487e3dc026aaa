// The securities statement as a registered edition (see IQRVMP.h).
#include "yearend/holdings/qt/IQRVMP.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/holdings/qt/F_EditionVMP.h"
#include "yearend/holdings/qt/F_RappComptaVMP.h"

namespace kel {

// Wraps one statement form so that its report can be recorded as pages. Preparer creates the form
// and loads it from the lowest to the highest category in VMP, RapportPrepare lends out the report
// the form owns, and Liberer destroys the form, after which RapportPrepare returns null.
TIQRVMP::TIQRVMP(std::string Lib, bool IntegrerListe) : TIntegrationPages(std::move(Lib), IntegrerListe) {}
TIQRVMP::~TIQRVMP() = default;

void TIQRVMP::Preparer() {
  FEdition = std::make_unique<TFormEditionVMP>();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT Min(VMP_CATEG) AS PREMIERE, Max(VMP_CATEG) AS DERNIERE FROM VMP");
  q->First();
  // Min and Max without GROUP BY return one row even from an empty table, with NULL in it, so Eof
  // alone would not detect that case.
  const bool vide = q->Eof() || q->Fields()[0]->IsNull();
  const std::string premiere = vide ? std::string() : Trim(q->Fields()[0]->AsString());
  const std::string derniere = vide ? std::string() : Trim(q->Fields()[1]->AsString());
  q.reset();
  FLignes = !vide && FEdition->Charger(premiere, derniere, false, false);
}

TQuickRep* TIQRVMP::RapportPrepare() const { return FEdition ? &FEdition->Rapport() : nullptr; }

void TIQRVMP::Liberer() {
  // Runs first, while the form that owns the report still exists.
  TIntegrationPages::Liberer();
  FEdition.reset();
}

std::string TIQRVMP::TitreEdition() const { return "Edition des valeurs mobilières de placement"; }

void EnregistrerEditionsVMP() {
  EnregistrerClasseIntegrationQR("TIQRVMP", [] { return std::make_unique<TIQRVMP>(); });
  EnregistrerClasseIntegrationQR("TIQRVMPCOMPTA", [] { return std::make_unique<TIQRVMPCOMPTA>(); });
}

}  // namespace kel
