#include "yearend/partners/Usufruitiers.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "foundation/Format.h"

namespace kel {

const char* const MsgPlafondUsufruit =
    "Le nombre de parts de l'associé doit être supérieur ou égal au total de celui de ses usufruitiers !";

namespace {

const char* const BaseUsufruitiers = "DB_D_COMPTA";

}  // namespace

bool PlafondUsufruitRespecte(int32_t Associe, double NbPartAss, double NbPartSaisi, double NbPartInitiales) {
  double total = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseUsufruitiers, Format("SELECT SUM(USU_NBPART) AS TOTAL FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d", Associe));
    if (!q->Eof() && !q->FieldByName("TOTAL").IsNull()) total = q->FieldByName("TOTAL").AsFloat();
  }
  // Shares carry four decimals: compared at that precision, so that 60 + 40 is not taken for more than 100.
  const double apres = std::round((total + NbPartSaisi - NbPartInitiales) * 10000.0);
  return apres <= std::round(NbPartAss * 10000.0);
}

void SupprimerUsufruitier(int32_t UsuCode) {
  std::vector<int32_t> codes{UsuCode};
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseUsufruitiers, Format("SELECT USU_CODE FROM USUFRUITIER WHERE USU_CODE_ORIG = %d", UsuCode));
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("USU_CODE").AsInteger());
  }
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseUsufruitiers));
  for (const int32_t code : codes) {
    KELBdd::ExecuterSQL(BaseUsufruitiers, Format("DELETE FROM LISTE_IMMEUBLE_ENTITE WHERE LIE_NATURE = 'U' AND LIE_ENT_CODE = '%d'", code));
    KELBdd::ExecuterSQL(BaseUsufruitiers, Format("DELETE FROM USUFRUITIER WHERE USU_CODE = %d", code));
  }
  transaction.Valider();
}

}  // namespace kel
