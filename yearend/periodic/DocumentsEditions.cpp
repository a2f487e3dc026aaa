/*
 * Gathers the GED links of the documents behind the periodic items of one kind: the items' line
 * codes are read from the revision base, the links from the accounting base, and NumerosLiensGED
 * turns them into the result.
 */
#include "yearend/periodic/DocumentsEditions.h"

#include <cmath>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "platformlink/DocumentsJustificatifsGED.h"

namespace kel {

std::vector<int32_t> DocumentsChargesPeriodiques(TTypeChargePeriodique Type) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const TDateTime debut = std::floor(DebutExercice()), fin = std::floor(FinExercice());
  std::vector<std::string> lignes;
  {
    // Code -1 marks an item without a line, and SQL drops a NULL code here as well. A checked item
    // is taken whatever its dates; an unchecked one must lie wholly within the financial year.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT LE_CODE FROM CHARGE_PERIODIQUE WHERE (CPER_TYPE_CHARGE = %d) AND (LE_CODE <> -1) AND "
                                "(((CPER_DATE_DEB >= %s) AND (CPER_DATE_FIN <= %s)) OR (CPER_COCHER = TRUE)) ORDER BY CPER_CODE",
                                static_cast<int>(Type), v.LaDate(debut), v.LaDate(fin)));
    for (; !q->Eof(); q->Next()) lignes.push_back(std::to_string(q->FieldByName("LE_CODE").AsInteger()));
  }
  std::vector<std::string> liens;
  // An empty IN () is not valid SQL, so the second query runs only with at least one code.
  if (!lignes.empty()) {
    std::string in;
    for (const std::string& l : lignes) in += (in.empty() ? "" : ", ") + l;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_CODE, JNL_TYPE, ECR_GED, LE_GED FROM JOURNAL INNER JOIN (ECRITURE "
                              "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = "
                              "ECRITURE.JNL_CODE WHERE LE_CODE IN (%s) ORDER BY LE_CODE",
                              in));
    for (; !q->Eof(); q->Next()) {
      TDateTime date = 0;
      // An impossible date is skipped, not adjusted, as is a line dated outside the year.
      if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                         q->FieldByName("LE_JOUR").AsInteger(), date) ||
          date < debut || date > fin)
        continue;
      const std::string type = Trim(q->FieldByName("JNL_TYPE").AsString());
      // Type "B" journals use the link of the line, type "P" that of the entry; other types give
      // none.
      const std::string lien = type == "B" ? q->FieldByName("LE_GED").AsString() : type == "P" ? q->FieldByName("ECR_GED").AsString() : "";
      if (!lien.empty()) liens.push_back(lien);
    }
  }
  return NumerosLiensGED(liens);
}

}  // namespace kel
