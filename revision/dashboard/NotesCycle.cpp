// The data of the cycle notes print (see NotesCycle.h).
#include "revision/dashboard/NotesCycle.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Codes 0 and 10 are tested first and any other value goes to the N-i accessor, so a caller passes
// 1 to 9 there. The range itself is checked only in ColonneNoteCycle.
TDateTime Debut(int Periode) {
  return Periode == 0 ? DebutExercice() : Periode == 10 ? DebutExerciceNPlus(1) : DebutExerciceNMoins(Periode);
}
TDateTime Fin(int Periode) {
  return Periode == 0 ? FinExercice() : Periode == 10 ? FinExerciceNPlus(1) : FinExerciceNMoins(Periode);
}
std::string Dates(int Periode) {
  return KELFormater::Date(Debut(Periode)) + " - " + KELFormater::Date(Fin(Periode));
}

}  // namespace

std::string ColonneNoteCycle(int Periode) {
  if (Periode == 0) return "NOTE_CYCLE_N";
  if (Periode == 10) return "NOTE_CYCLE_NP1";
  if (Periode >= 1 && Periode <= 9) return "NOTE_CYCLE_N" + std::to_string(Periode);
  throw EGestion(Format("Exercice %d inconnu pour les notes de cycle !", Periode));
}

// The column name is worked out first: an unknown code raises before the old table is dropped.
// That name goes into the SELECT unquoted, which holds because ColonneNoteCycle returns only its
// own fixed forms. The parameters Debut and Fin hide the helpers of the same names.
int ChargerNotesCycle(int Periode, const std::string& Debut, const std::string& Fin) {
  const std::string colonne = ColonneNoteCycle(Periode);
  const KELValSQL& v = KELValSQLJet::Instance();
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  commun.RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_NOTE_CYCLE");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_NOTE_CYCLE (CYC_CODE TEXT (1), NOTE_CYCLE MEMO)");
  // The primary key allows one row per cycle; a repeated CYC_CODE would be refused at insertion.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_NOTE_CYCLE (CYC_CODE) WITH PRIMARY");
  commun.RafraichirDBTemp();
  int n = 0;
  // The bounds compare as text in Jet. Reversed bounds, such as "3" to "1", select nothing,
  // leaving an empty table and a count of 0.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT CYC_CODE, " + colonne + " AS NOTE FROM NOTES_CYCLE WHERE CYC_CODE >= " + v.Texte(Debut) +
                              " AND CYC_CODE <= " + v.Texte(Fin) + " ORDER BY CYC_CODE");
       !q->Eof(); q->Next(), ++n)
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_NOTE_CYCLE (CYC_CODE, NOTE_CYCLE) VALUES (" + v.Texte(q->FieldByName("CYC_CODE").AsString()) +
                                  ", " + v.Texte(q->FieldByName("NOTE").AsString()) + ")");
  return n;
}

// Reads what the last ChargerNotesCycle left, so that call comes first.
std::vector<std::pair<std::string, std::string>> LireTMPNoteCycle() {
  std::vector<std::pair<std::string, std::string>> lignes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                           "SELECT CYC_CODE, NOTE_CYCLE FROM TMP_NOTE_CYCLE ORDER BY CYC_CODE");
       !q->Eof(); q->Next())
    lignes.emplace_back(q->FieldByName("CYC_CODE").AsString(), q->FieldByName("NOTE_CYCLE").AsString());
  return lignes;
}

std::string PeriodeNoteCycle(int Periode) {
  return "Du " + KELFormater::Date(Debut(Periode)) + " au " + KELFormater::Date(Fin(Periode));
}

std::vector<std::string> ExercicesNoteCycle() {
  std::vector<std::string> e{"N (" + Dates(0) + ")", "N+1 (" + Dates(10) + ")"};
  // Stops at the first earlier exercise without a start, so positions have no gap for
  // CodeExerciceNoteCycle. With N-1 and N-2 set but not N-3, the list has four entries and
  // position 3 is N-2.
  for (int i = 1; i <= 9 && DebutExerciceNMoins(i) > 0; ++i) e.push_back("N-" + std::to_string(i) + " (" + Dates(i) + ")");
  return e;
}

// Must follow the order built by ExercicesNoteCycle. A negative position, as a chooser without
// selection gives, counts as N; the last possible entry, position 10, gives 9.
int CodeExerciceNoteCycle(int Position) { return Position <= 0 ? 0 : Position == 1 ? 10 : Position - 1; }

std::string LigneCycleNoteCycle(const std::string& Cycle) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + KELValSQLJet::Instance().Texte(Cycle));
  return "Cycle " + Cycle + (q->Eof() ? std::string() : " - " + q->FieldByName("CYC_LIB").AsString());
}

}  // namespace kel
