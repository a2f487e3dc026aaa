// The automatic generator of the invoices and credit notes assistant (see GenerateurFactureAvoir.h).
#include "yearend/invoices/qt/GenerateurFactureAvoir.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/invoices/FactureAvoir.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGEFEA::Generer(const std::string& TpEcriture) {
  const TParamAssistant param = ObtenirParamAssistant(TpEcriture);
  {
    // Only the presence of a row counts: the code it returns is never read. The enclosing block
    // destroys the query before the generation below starts.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        "SELECT NE_CODE_NATURE FROM FAC_NATURE_ECRITURE_VERS2 WHERE NE_CODE_NATURE = " + KELValSQLJet::Instance().Texte(TpEcriture));
    if (q->Eof()) KelMessageDlg::Afficher("Le paramètre d'appel de la fiche est incorrect !", mtWarning, mbOKSeul);
  }
  std::unique_ptr<TORIGenRetour> r = GenererEcritureFacture(param, false, true, SaisieAnaAuto());
  if (r) return r;
  // Reached when the generation handed back a null pointer: a fresh result takes its place, so the
  // caller can read the returned object without testing for null.
  return std::make_unique<TORIGenRetour>(true);
}

}  // namespace kel
