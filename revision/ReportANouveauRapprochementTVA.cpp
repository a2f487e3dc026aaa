// The VAT reconciliation rows of a dossier and their carry-forward (see ReportANouveauRapprochementTVA.h).
#include "revision/ReportANouveauRapprochementTVA.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The amounts are the columns RT_TX1 to RT_TX20; index i of the array holds column i + 1.
constexpr int NbColonnes = 20;
using TMontants = std::array<Currency, NbColonnes>;

// One line of the firm's table. DebFin is the kind compared with "D", "F" and "R"; CodeRan is the
// code of the line that receives the carried amounts.
struct TLigneRapp {
  int32_t Code = 0;
  std::string DebFin;
  int32_t CodeRan = 0;
};

// The time of day is dropped so that equality and the strict comparisons work on whole days:
// 45000.75 is written as day 45000.
std::string DateSql(TDateTime Date) { return KELValSQLJet::Instance().LaDate(std::floor(Date)); }

std::string Cle(int32_t Code, TDateTime Date) {
  return Format("(RT_CODE = %d) AND (RT_DATE_REVISION = %s)", Code, DateSql(Date));
}

// Read from the commons base, whereas the amounts are in the dossier table of the same name.
std::vector<TLigneRapp> LignesCommun() {
  std::vector<TLigneRapp> lignes;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_REVISION", "SELECT RT_CODE, RT_DEB_FIN, RT_CODE_RAN FROM RAPPROCHEMENT_TVA ORDER BY RT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneRapp l;
    l.Code = q->Fields()[0]->AsInteger();
    l.DebFin = q->Fields()[1]->IsNull() ? std::string() : Trim(q->Fields()[1]->AsString());
    l.CodeRan = q->Fields()[2]->IsNull() ? 0 : q->Fields()[2]->AsInteger();
    lignes.push_back(l);
  }
  return lignes;
}

std::string ColonnesMontants() {
  std::string c;
  for (int i = 1; i <= NbColonnes; ++i) c += (i > 1 ? ", RT_TX" : "RT_TX") + std::to_string(i);
  return c;
}

// Premiere is the index of the first amount field: 0 when only amounts are selected, 1 when
// RT_CODE comes before them. A null amount reads as zero.
TMontants LireMontants(TKELQuery& Q, int Premiere) {
  TMontants m{};
  for (int i = 0; i < NbColonnes; ++i) {
    const TField& f = *Q.Fields()[static_cast<size_t>(Premiere + i)];
    m[static_cast<size_t>(i)] = f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
  }
  return m;
}

// The row's amounts; false when the row is not there.
bool MontantsLigne(int32_t Code, TDateTime Date, TMontants& Montants) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT " + ColonnesMontants() + " FROM RAPPROCHEMENT_TVA WHERE " + Cle(Code, Date));
  q->First();
  if (q->Eof()) return false;
  Montants = LireMontants(*q, 0);
  return true;
}

// All twenty columns are overwritten, zeros included. Being an update, it changes nothing when the
// row does not exist, so callers check with MontantsLigne first.
void EcrireMontants(int32_t Code, TDateTime Date, const TMontants& Montants) {
  std::string sets;
  for (int i = 0; i < NbColonnes; ++i)
    sets += (i > 0 ? ", RT_TX" : "RT_TX") + std::to_string(i + 1) + " = " + KELValSQL::Monnaie(Montants[static_cast<size_t>(i)]);
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE RAPPROCHEMENT_TVA SET " + sets + " WHERE " + Cle(Code, Date));
}

// The rows of the lines of kind Nature at Date, those missing made, in one write block.
void CreerLignes(const std::vector<TLigneRapp>& Lignes, const std::string& Nature, TDateTime Date) {
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  for (const TLigneRapp& l : Lignes) {
    if (l.DebFin != Nature) continue;
    TMontants existants;
    // Only the existence matters here; the amounts read are not used. This check lets the function
    // be called again for the same date without duplicating or clearing rows.
    if (MontantsLigne(l.Code, Date, existants)) continue;
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION) VALUES (%d, %s)",
                                                l.Code, DateSql(Date)));
  }
  // Reached only when every insert went through, since an exception leaves the loop before it.
  transaction.Valider();
}

// The various corrections of the latest date strictly between DateMin and DateRef into the rows of DateRef that
// hold nothing.
void ReporterMontantsRevision(const std::vector<TLigneRapp>& Lignes, TDateTime DateMin, TDateTime DateRef) {
  std::string codes;
  for (const TLigneRapp& l : Lignes)
    if (l.DebFin == "R") codes += (codes.empty() ? "" : ", ") + std::to_string(l.Code);
  // Without any "R" line the IN list below would be empty, which is not valid SQL.
  if (codes.empty()) return;
  // Both bounds are excluded. With rows at 31/03 and 31/05, a DateMin of 31/12 and a DateRef of
  // 30/06, the amounts come from 31/05 alone. The maximum is taken over the rows of every line,
  // not just the "R" ones.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT RT_CODE, " + ColonnesMontants() + " FROM RAPPROCHEMENT_TVA WHERE (RT_CODE IN (" + codes +
                           ")) AND RT_DATE_REVISION = (SELECT MAX(RT_DATE_REVISION) FROM RAPPROCHEMENT_TVA WHERE "
                           "(RT_DATE_REVISION > " + DateSql(DateMin) + ") AND (RT_DATE_REVISION < " + DateSql(DateRef) + "))");
  struct TReport {
    int32_t Code;
    TMontants Montants;
  };
  std::vector<TReport> reports;
  for (q->First(); !q->Eof(); q->Next()) reports.push_back({q->Fields()[0]->AsInteger(), LireMontants(*q, 1)});
  // The amounts are copied out and the query released before the same table is updated.
  q.reset();
  for (const TReport& r : reports) {
    TMontants cible;
    if (!MontantsLigne(r.Code, DateRef, cible)) continue;
    bool vide = true;
    // One amount other than zero is enough to keep the whole target row as entered; nothing is
    // merged column by column.
    for (const Currency& c : cible) vide = vide && c == Currency();
    if (vide) EcrireMontants(r.Code, DateRef, r.Montants);
  }
}

// The amounts of the "F" and "R" rows of Date into the rows of their carry-forward lines at the same date.
void TransfererVersLignesRAN(const std::vector<TLigneRapp>& Lignes, TDateTime Date) {
  for (const TLigneRapp& l : Lignes) {
    if (l.DebFin != "F" && l.DebFin != "R") continue;
    TMontants montants, cible;
    // Both rows must exist already, which is why callers create the "D" rows first. Amounts
    // already in the target row are replaced.
    if (!MontantsLigne(l.Code, Date, montants) || !MontantsLigne(l.CodeRan, Date, cible)) continue;
    EcrireMontants(l.CodeRan, Date, montants);
  }
}

}  // namespace

void TReportANouveauRapprochementTVA::InitialiserRevision(TDateTime DateRef) {
  const std::vector<TLigneRapp> lignes = LignesCommun();
  CreerLignes(lignes, "F", DateRef);
  CreerLignes(lignes, "R", DateRef);
  // The previous exercise's end is the excluded lower bound, so amounts of that closing date are
  // not taken up.
  ReporterMontantsRevision(lignes, FinExerciceNMoins(1), DateRef);
}

void TReportANouveauRapprochementTVA::InitialiserRevisionNp1(TDateTime DateRef) {
  const std::vector<TLigneRapp> lignes = LignesCommun();
  const TDateTime fin = FinExercice();
  // The "D" rows have to exist before the transfer, which skips a line whose target row is absent.
  CreerLignes(lignes, "D", fin);
  TransfererVersLignesRAN(lignes, fin);
  CreerLignes(lignes, "F", DateRef);
  CreerLignes(lignes, "R", DateRef);
  // The lower bound is now the current exercise's end, so only earlier dates of the next exercise
  // can supply corrections.
  ReporterMontantsRevision(lignes, fin, DateRef);
}

bool TReportANouveauRapprochementTVA::Executer() {
  try {
    const TDateTime fin = FinExercice();
    // Simulated rows must go first: CreerLignes keeps existing rows, so one left at the next
    // exercise's end would bring its old amounts into the new exercise.
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE * FROM RAPPROCHEMENT_TVA WHERE RT_DATE_REVISION > " + DateSql(fin));
    const std::vector<TLigneRapp> lignes = LignesCommun();
    CreerLignes(lignes, "D", fin);
    TransfererVersLignesRAN(lignes, fin);
    // Placed after the transfer, so a failure above leaves the earlier rows in place. The strict
    // comparison keeps the rows dated at the exercise end, among them the "D" rows just filled.
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE * FROM RAPPROCHEMENT_TVA WHERE RT_DATE_REVISION < " + DateSql(fin));
    CreerLignes(lignes, "F", FinExerciceNPlus(1));
    CreerLignes(lignes, "R", FinExerciceNPlus(1));
    return true;
  } catch (const std::exception& e) {
    KELLog::Signaler("Rapprochement TVA " + MessageException(e));
    KelMessageDlg::Afficher("Erreur lors du report à nouveau de l'DAZ Rapprochement TVA !", mtError, mbOKSeul);
    return false;
  }
}

}  // namespace kel
