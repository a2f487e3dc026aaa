// The status rows of the approved e-invoicing platform (see StatutsPA.h).
#include "dossier/StatutsPA.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/sql/KELSQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

const char* const BaseStatutsPA = "DB_D_COMPTA";

}  // namespace

void ModifierCreerLigneStatutPA(int64_t DaaIdGed, int32_t EcrCode, const std::string& PicId, TDateTime PicDate,
                                int32_t PicStatut, bool EstHisto) {
  if (PicId.empty()) return;
  const std::string table = EstHisto ? "HISTO_STATUT_PA" : "STATUT_PA";
  const std::string colPic = EstHisto ? "HSP_DOC_PIC" : "SP_DOC_PIC";
  const std::string colDaa = EstHisto ? "HSP_DAA_ID" : "SP_DAA_ID";
  const std::string colStatut = EstHisto ? "HSP_STATUT" : "SP_STATUT";
  const std::string colDate = EstHisto ? "HSP_DATE" : "SP_DATE";
  const std::string colEcr = EstHisto ? "HE_CODE" : "ECR_CODE";

  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseStatutsPA, Format("SELECT %s, %s FROM %s WHERE %s = %s", colDate, colStatut, table,
                                                 colPic, KELValSQLJet::Instance().Texte(PicId)));
  q->First();
  if (q->Eof()) {
    KELQueryBuilder::Insert()
        ->Into(table)
        ->ColumnValue(colEcr, EcrCode)
        ->ColumnValue(colDaa, DaaIdGed)
        ->ColumnValue(colStatut, PicStatut)
        ->ColumnValue(colDate, VarDate{PicDate})
        ->ColumnValue(colPic, PicId)
        ->Executer(BaseStatutsPA);
    return;
  }
  const TDateTime dateStockee = q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsDateTime();
  const int32_t statutStocke = q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsInteger();
  q.reset();
  const bool abandon = dateStockee > PicDate;
  if (abandon)
    KELLog::Ecrire("TMajStatutPa.ModifierCreerLigne",
                   Format("Abandon de la mise à jour du statut pour SP_DOC_PIC %s (Date %s >= Date %s)", PicId,
                          DateTimeToStr(dateStockee), DateTimeToStr(PicDate)));
  auto maj = KELQueryBuilder::Update()->Table(table)->ColumnSetValue(colEcr, EcrCode);
  if (!abandon) {
    if (PicStatut != 0 && PicStatut > statutStocke) maj->ColumnSetValue(colStatut, PicStatut);
    if (PicDate != 0) maj->ColumnSetValue(colDate, VarDate{PicDate});
  }
  if (DaaIdGed > 0) maj->ColumnSetValue(colDaa, DaaIdGed);
  maj->Where(colPic)->Equal(PicId);
  maj->Executer(BaseStatutsPA);
}

}  // namespace kel
