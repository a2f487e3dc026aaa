// The data of the coherence control prints (see EditionControleBalance.h).
#include "revision/controls/EditionControleBalance.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "revision/controls/ControleBalance.h"

namespace kel {

namespace {

// Fills and reads back the work tables of the temporary database that feed the control prints.
// PreparerDetailEditionControle walks the codes of TMP_SELECT, lets the control lay out each rule
// in TMP_DETAIL_CONTROLE and copies the result into TMP_DETAIL. LireEditionControleBalance turns
// TMP_SELECT into lines and, when the detail is wanted, attaches the TMP_DETAIL rows, so the
// preparation has to run before a detailed read. The remaining functions only format titles, the
// percentage and a height.
const KELValSQL& ValEdition() { return KELValSQLJet::Instance(); }

// A column missing from the result reads as 0, exactly like a null one, so a misspelt name gives
// zeros and no error.
double ReelEdition(TKELQuery& q, const char* Champ) {
  const TField* f = q.FindField(Champ);
  return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

}  // namespace

void PreparerDetailEditionControle(TControleBalance& Controle, const std::function<void(int, const std::string&)>& Progression) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  // The table of an earlier print goes first, because CREATE TABLE fails on a name already in use.
  KELBdd::DetruireTableTemp(temp, "TMP_DETAIL");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_DETAIL (REG_CODE TEXT (32), COMPTE TEXT (64), INTITULE TEXT (64), N DOUBLE, N_1 DOUBLE, "
                            "ECART DOUBLE)");
  // The primary key allows one row per rule and account; a second row for the same pair would make
  // the INSERT below fail.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_DETAIL (REG_CODE, COMPTE) WITH PRIMARY");
  commun.RafraichirDBTemp();
  // The codes are copied out first, so the query on TMP_SELECT is closed before the loop runs
  // other statements on the same database.
  std::vector<std::string> codes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT REG_CODE FROM TMP_SELECT ORDER BY REG_CODE"); !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("REG_CODE").AsString());
  int position = 0;
  for (const std::string& code : codes) {
    if (Progression) Progression(++position, code);
    // Must precede the SELECT below, which reads what this call leaves in TMP_DETAIL_CONTROLE for
    // the current code.
    Controle.PreparerDetail(code);
    std::vector<TDetailEditionControle> details;
    for (std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(temp, "SELECT * FROM TMP_DETAIL_CONTROLE ORDER BY VRE_NUM"); !d->Eof(); d->Next()) {
      TDetailEditionControle l;
      l.Compte = d->FieldByName("COMPTE").AsString();
      l.Intitule = d->FieldByName("INTITULE").AsString();
      l.N = ReelEdition(*d, "N");
      // The source column is "N-1", whereas TMP_DETAIL names it N_1.
      l.N1 = ReelEdition(*d, "N-1");
      details.push_back(std::move(l));
    }
    if (details.empty()) details.emplace_back();
    for (const TDetailEditionControle& l : details) {
      // Both amounts become Currency before the subtraction, so ECART is the difference of the two
      // stored figures: 1200.50 and 1000.25 give 200.25.
      const Currency n = Currency::DepuisDouble(l.N), n1 = Currency::DepuisDouble(l.N1);
      KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_DETAIL (REG_CODE, COMPTE, INTITULE, N, N_1, ECART) VALUES (" + ValEdition().Texte(code) + ", " +
                                    ValEdition().Texte(l.Compte) + ", " + ValEdition().Texte(l.Intitule) + ", " + KELValSQL::Monnaie(n) +
                                    ", " + KELValSQL::Monnaie(n1) + ", " + KELValSQL::Monnaie(n - n1) + ")");
    }
  }
  commun.RafraichirDBTemp();
}

std::vector<TLigneEditionControleBalance> LireEditionControleBalance(bool Detail) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  std::vector<TLigneEditionControleBalance> lignes;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete(temp, "SELECT REG_CODE, CB_LIBELLE, CB_BLOQUE, VISA, NOTE_CTRL FROM TMP_SELECT ORDER BY REG_CODE");
       !q->Eof(); q->Next()) {
    TLigneEditionControleBalance l;
    l.RegCode = q->FieldByName("REG_CODE").AsString();
    l.Libelle = q->FieldByName("CB_LIBELLE").AsString();
    l.Bloque = q->FieldByName("CB_BLOQUE").AsBoolean();
    l.Visa = q->FieldByName("VISA").AsBoolean();
    l.NoteCtrl = q->FieldByName("NOTE_CTRL").AsBoolean();
    // The note is not a column of TMP_SELECT; it is fetched separately for each rule.
    l.Note = TControleBalance::LireNote(l.RegCode);
    if (Detail)
      for (std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
               temp, "SELECT COMPTE, INTITULE, N, N_1, ECART FROM TMP_DETAIL WHERE REG_CODE = " + ValEdition().Texte(l.RegCode) +
                         " ORDER BY REG_CODE, COMPTE");
           !d->Eof(); d->Next())
        l.Details.push_back(TDetailEditionControle{d->FieldByName("COMPTE").AsString(), d->FieldByName("INTITULE").AsString(),
                                                   ReelEdition(*d, "N"), ReelEdition(*d, "N_1"), ReelEdition(*d, "ECART")});
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// 1200 against 1000 gives 200 * 100 / 1000 = 20. The test on N1 avoids a division by zero; the one
// on N leaves the column blank where the formula would give -100.
std::string PourcentageControle(double N, double N1) {
  if (N == 0 || N1 == 0) return {};
  return KELFormater::Nombre(static_cast<long double>((N - N1) * 100 / N1), ktcPourcentage);
}

// No line gives 17, raised to 32; one line gives exactly 32; two lines give 47.
int HauteurSeparateurVisa(int LignesNote) { return std::max(15 * LignesNote + 17, 32); }

std::string TitreSoldeNControle() { return "Sld " + KELFormater::Date(FinExercice()); }

std::string TitreSoldeN1Controle() {
  // A result of 0 means there is no previous exercise; an end of N on 31/12/2024 then gives
  // 31/12/2023.
  const TDateTime fin = FinExerciceNMoins(1);
  return "Sld " + KELFormater::Date(fin > 0 ? fin : IncMonth(FinExercice(), -12));
}

std::string PeriodeEditionControle() {
  return "Du " + KELFormater::Date(DebutExercice()) + " au " + KELFormater::Date(DateRevision());
}

}  // namespace kel
