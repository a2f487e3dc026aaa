// The bank chooser of the bank-statement windows (see OutilsBanqueQt.h).
#include "accounting/bank/qt/OutilsBanqueQt.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"

namespace kel {

bool ChoisirBanqueDossier(int32_t& BqeCode) {
  auto q = KELBdd::CreerRequete("DB_C_COMMUN",
                                "SELECT BQE_CODE, JNL_CODE, BQE_LIB FROM BANQUE WHERE (CAB_CODE = :CAB) AND (DOS_CODE = :DOS) "
                                "ORDER BY JNL_CODE",
                                false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  if (!ChoisirEnregListe(*q, {"Sélection d'une banque", "Code journal", "JNL_CODE", ecUpperCase}) || q->IsEmpty()) return false;
  BqeCode = q->FieldByName("BQE_CODE").AsInteger();
  return true;
}

}  // namespace kel
