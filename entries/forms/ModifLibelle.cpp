// The label change of entry lines (see the header).
#include "entries/forms/ModifLibelle.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

char32_t ToucheLibelle(char32_t Touche) { return Touche == U'|' ? U'-' : Touche; }

// Each selected line is handled by itself. When whole entries are changed, two selected lines of
// one entry rewrite the same rows twice and count as two.
int32_t ModifierLibelleLignes(const std::vector<int32_t>& ListeLeCodeSelect, const std::string& Libelle,
                              bool EcritureEntiere, bool MultiSelect) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The literal is concatenated as it stands into both UPDATE statements, so it must bring its own
  // quotes and escaping.
  const std::string libelle = KELValSQLJet::Instance().Texte(Libelle);
  const bool web = DossierWebConnecte(false);
  const bool entiere = EcritureEntiere && !MultiSelect;
  int32_t modifiees = 0;
  for (int32_t leCode : ListeLeCodeSelect) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT ECRITURE.ECR_CODE, LE_CODE, LE_JOUR, ECR_MOIS, ECR_ANNEE, JNL_NATURE, JOURNAL.JNL_CODE, JNL_TYPE, "
               "ECR_COL_BLOQUE FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN "
               "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LE_CODE = %d ORDER BY ECR_ANNEE, "
               "ECR_MOIS, LE_JOUR, JNL_NATURE, JOURNAL.JNL_CODE, LE_CODE",
               leCode));
    // The rows are read without a call to Open, as CreerRequete is used here without its final
    // false argument.
    for (; !q->Eof(); q->Next()) {
      const int32_t ecr = q->FieldByName("ECR_CODE").AsInteger();
      const TDateTime date = EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                        q->FieldByName("LE_JOUR").AsInteger());
      // The first check that blocks cuts off the others, so a line raises one refusal at most. The
      // loop then goes on with the remaining lines.
      if (JournalBloqueALaDate(q->FieldByName("JNL_CODE").AsString(), ojModification, true, date) ||
          EcritureBloquee(ecr, true) || EcritureValidee(ecr, true))
        continue;
      const std::string ou = entiere ? Format("ECR_CODE = %d", ecr) : Format("LE_CODE = %d", leCode);
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE LIGNE_ECRITURE SET LE_LIB = " + libelle + " WHERE " + ou);
      if (web) {
        // The web rows have their own ECR_CODE, so the local one is looked up through
        // ECR_CODE_MDB: local entry 12 reaches the lines whose web entry has ECR_CODE_MDB = 12.
        const std::string ouWeb =
            entiere ? Format("ECR_CODE IN (SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE_MDB = %d)", ecr)
                    : Format("LE_CODE_MDB = %d", leCode);
        KELBdd::ExecuterSQL(compta.MySQLDataBaseDB_D_COMPTA(), "UPDATE LIGNE_ECRITURE SET LE_LIB = " + libelle + " WHERE " + ouWeb);
      }
      ++modifiees;
    }
  }
  // The table is refreshed only if it is already open, and once for the whole batch.
  if (compta.TableLIGNE_ECRITURE()->Active()) KELBdd::RafraichirTables({compta.TableLIGNE_ECRITURE()});
  return modifiees;
}

}  // namespace kel
