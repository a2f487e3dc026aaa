// The securities' carry-forward step (see ReportANouveauVMP.h).
#include "yearend/holdings/ReportANouveauVMP.h"

#include "data/KELBdd.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// Copies the latent gain into the previous exercise's column for every security in one statement,
// so a second run changes nothing unless the source column has moved; the exception is turned into
// false rather than passed on.
bool TReportANouveauVMP::Executer() {
  try {
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE VMP SET VMP_PLUS_VALUE_N_1 = VMP_PLUS_VALUE_N");
    return true;
  } catch (const std::exception& e) {
    KELLog::Signaler("Valeurs mobilières de placement " + MessageException(e));
    KelMessageDlg::Afficher("Erreur lors du report à nouveau des valeurs mobilières de placement !", mtError, mbOKSeul);
    return false;
  }
}

}  // namespace kel
