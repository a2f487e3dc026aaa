// The guide's chapters and earlier answers (see ChapitresGuide.h).
#include "revision/guide/ChapitresGuide.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Prepares what the screens of a new guide need: a temporary table of chapters merged from two
// guide bases, the list of chosen chapters, and what earlier exercises answered.
// ChargerChapitresGuide rebuilds the table from nothing, so it can run again at any time; the base
// read first wins when both hold a chapter code. ExercicesAnterieursGuide lists the closed
// exercises, and the k handed to LireReponseAnterieure counts back in the same way. The selection
// keeps its state in Liste, whose order is the order of choice.
int ChargerChapitresGuide() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  try {
    KELBdd::DetruireTableTemp(temp, "TMP_GRCHAP");
  } catch (...) {
    // An absent table is not an error here.
  }
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_GRCHAP (CHA_CODE TEXT(10), CHA_LIB TEXT(30))");
  // The primary key refuses a second row with the same code, hence the check against codes before
  // every insert below.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_GRCHAP (CHA_CODE) WITH PRIMARY");
  commun.RafraichirDBTemp();
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::vector<std::string> codes;
  for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) {
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT CHA_CODE, CHA_LIB FROM CHAPITRE ORDER BY CHA_CODE");
         !q->Eof(); q->Next()) {
      const std::string code = Trim(q->FieldByName("CHA_CODE").AsString());
      // Codes are compared once trimmed, so "A " and "A" are one chapter. The personal guide is
      // read first and its label is the one kept.
      if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
      codes.push_back(code);
      const std::string lib = q->FieldByName("CHA_LIB").IsNull() ? std::string() : Trim(q->FieldByName("CHA_LIB").AsString());
      KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_GRCHAP (CHA_CODE, CHA_LIB) VALUES (" + sql.Texte(code) + ", " + sql.Texte(lib) + ")");
    }
  }
  commun.RafraichirDBTemp();
  return static_cast<int>(codes.size());
}

bool TSelectionChapitres::Contient(const std::string& Code) const {
  return std::find(Liste.begin(), Liste.end(), Code) != Liste.end();
}

void TSelectionChapitres::Basculer(const std::string& Code) {
  const auto i = std::find(Liste.begin(), Liste.end(), Code);
  // A chapter removed and then chosen again goes to the end, not back to its former place.
  if (i == Liste.end()) Liste.push_back(Code);
  else Liste.erase(i);
}

std::vector<std::string> ExercicesAnterieursGuide() {
  std::vector<std::string> items;
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  for (int i = 1; i <= 9; ++i) {
    TField& f = p.FieldByName(Format("PAR_FIN_EX%d", i));
    // A null or zero date ends the list: with PAR_FIN_EX1 and PAR_FIN_EX2 filled and PAR_FIN_EX3
    // empty, two items come back, even if PAR_FIN_EX4 holds a date.
    if (f.IsNull() || f.AsDateTime() == 0) break;
    items.push_back(Format("N-%d - ", i) + DateToStr(f.AsDateTime()));
  }
  return items;
}

TReponseAnterieure LireReponseAnterieure(int k, const std::string& Chapitre, const std::string& Question) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  const TDateTime fin = FinExerciceNMoins(k);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT GEN_DATE, CHA_CODE, QUE_CODE, GR_REPONSE, GR_CODE FROM GENERATION INNER JOIN GUIDE_REVISION ON "
                       "GENERATION.GEN_CODE = GUIDE_REVISION.GEN_CODE WHERE ((GEN_DATE=" + sql.LaDate(fin) + ") AND (CHA_CODE=" +
                           sql.Texte(Chapitre) + ") AND (QUE_CODE=" + sql.Texte(Question) + "))");
  TReponseAnterieure r;
  // The defaults say "not in that guide": Existe false, GrCode 0.
  if (q->Eof()) return r;
  r.Existe = true;
  r.GrCode = q->FieldByName("GR_CODE").AsInteger();
  r.Reponse = q->FieldByName("GR_REPONSE").IsNull() ? std::string() : q->FieldByName("GR_REPONSE").AsString();
  // A blank answer returns before the documents are looked up, so Documents stays false while
  // Existe and GrCode are set.
  if (Trim(r.Reponse).empty()) {
    r.Reponse.clear();
    return r;
  }
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT GR_CODE FROM DOCUMENT_QUESTION WHERE (GR_CODE = %d) AND (DQUE_DATE = ", r.GrCode) +
                           sql.LaDate(fin) + ")");
  r.Documents = !d->Eof();
  return r;
}

}  // namespace kel
