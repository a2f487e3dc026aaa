// The open dossier of TDossierOuvertTest (firm "1", dossier "D1", exercise 2024 in euros, ".MDB" files in the
// Jet dialect on the embedded store) with the few rows the line lists hang under: journals, entry headers and
// lines put straight into the dossier database.
#pragma once

#include <string>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {

// The message of the business exception the action raises, "<aucune exception>" when it raises none.
template <class F>
std::string MessageEGestion(F&& Action) {
  try {
    Action();
  } catch (const EGestion& e) {
    return e.Message();
  }
  return "<aucune exception>";
}


class TDossierListes : public TDossierOuvertTest {
protected:
  TDossierListes() = default;
  explicit TDossierListes(bool MagasinSQLite) : TDossierOuvertTest(MagasinSQLite) {}

  static int32_t Inserer(const std::string& Requete) {
    return KELBdd::ExecuterSQLInsert("DB_D_COMPTA", Requete, true);
  }
  static int32_t CompterLignes(const std::string& Requete) {
    return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Requete);
  }

  static void Journal(const std::string& Code, int32_t Nature) {
    Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"Journal %s\", %d)", Code, Code,
               Nature));
  }
  // An entry header of the journal for the month; its code.
  static int32_t Ecriture(const std::string& Jnl, int32_t Annee, int32_t Mois) {
    return Inserer(Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE) VALUES (%d, %d, \"E\", \"%s\")",
                          Annee, Mois, Jnl));
  }
  // A line of the entry on the account; its code.
  static int32_t Ligne(int32_t EcrCode, const std::string& Compte, int32_t Jour, const std::string& Debit = "100",
                       const std::string& Credit = "0") {
    return Inserer(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, "
                          "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX, LE_VAL_ECR, LE_ORDRE) VALUES (%d, \"%s\", %d, %s, %s, "
                          "%s, %s, 1, 0, 0)",
                          EcrCode, Compte, Jour, Debit, Credit, Debit, Credit));
  }
};

}  // namespace kel
