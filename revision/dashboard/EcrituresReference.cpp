// The entries of one reference (see EcrituresReference.h).
#include "revision/dashboard/EcrituresReference.h"

#include <algorithm>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Reads the entries filed under one reference and returns them dated and sorted. The day and the
// piece sit on the lines, so the join repeats an entry for each of its lines; DISTINCT folds the
// equal rows, and an entry whose three lines share day and piece comes back once. The date window
// is tested on a date rebuilt in SQL from the entry's year and month and the line's day.
std::vector<TEcritureReference> LireEcrituresReference(const std::string& EcrRef, bool PeriodeN) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const TDateTime debut = PeriodeN ? DebutExercice() : DebutExerciceNPlus(1);
  const TDateTime fin = PeriodeN ? FinExercice() : FinExerciceNPlus(1);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT DISTINCT ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, ECRITURE.JNL_CODE FROM ECRITURE INNER JOIN "
      "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF LIKE " + v.Texte(EcrRef) +
          " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= " + v.LaDate(debut) +
          " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + v.LaDate(fin));
  std::vector<TEcritureReference> lignes;
  for (; !q->Eof(); q->Next()) {
    TEcritureReference e;
    e.Code = q->FieldByName("ECR_CODE").AsInteger();
    TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                  q->FieldByName("LE_JOUR").AsInteger(), e.Date);
    e.Piece = q->FieldByName("LE_PIECE").AsString();
    e.Journal = q->FieldByName("JNL_CODE").AsString();
    lignes.push_back(std::move(e));
  }
  // The query sets no order, so the sort is done here; the code breaks ties between entries of the
  // same day.
  std::sort(lignes.begin(), lignes.end(), [](const TEcritureReference& a, const TEcritureReference& b) {
    return a.Date != b.Date ? a.Date < b.Date : a.Code < b.Code;
  });
  return lignes;
}

}  // namespace kel
