// The analytic trial balance's work table (see the header).
#include "accounting/analytic/BalanceAna.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Builds TMP_BAL_ANA, one row per account and section triple, with the debit and credit of a
// period and the balance of a comparison period. CalculerPeriodesBalanceAna turns the typed dates
// into the two periods that the caller puts in the selection. ConstruireBalanceAna then makes up
// to six passes, three sources for each period, running the statement from RequeteBalanceAna for
// each pass it does not skip and merging the rows by key. BalanceAnaAMouvements reads the finished
// table, so it must come after the build.
const KELValSQL& ValSQLBal() { return KELValSQLJet::Instance(); }
// Dates are compared by whole day: a value of 45000.75 gives 45000, so a time of day cannot push a
// date past an exercise bound.
int64_t JourBal(TDateTime D) { return static_cast<int64_t>(std::floor(D)); }

}  // namespace

std::string CalculerPeriodesBalanceAna(TDateTime Debut, TDateTime Fin, bool ExerciceEntier, TPeriode& N,
                                       TPeriode& Comparaison) {
  // Both results are cleared first, so a refused period leaves them empty beside the message.
  N = {};
  Comparaison = {};
  const int64_t s = JourBal(Debut), e = JourBal(Fin);
  if (s == JourBal(FinExercice()) + 1) {
    // A period of N+1 compares with the whole current exercise.
    N = {Debut, Fin};
    Comparaison = {DebutExercice(), FinExercice()};
    return {};
  }
  // Reached for a start in the current exercise, or later than the first day after it, since that
  // one day was handled above.
  if (s >= JourBal(DebutExercice())) {
    N = {Debut, Fin};
    // The comparison starts on the previous exercise's first day whatever Debut is. With calendar
    // years and a Fin of 30 June 2024, it ends on 30 June 2023 when ExerciceEntier is true and on
    // 31 December 2023 otherwise.
    Comparaison = {DebutExerciceNMoins(1), ExerciceEntier ? IncMonth(Fin, -12) : FinExerciceNMoins(1)};
    return {};
  }
  for (int i = 1; i <= 9; ++i) {
    // An exercise fits only if it exists and holds both ends of the period. A period that starts
    // in one past exercise and ends in the next fits none, and the loop runs out to the error
    // message.
    if (FinExerciceNMoins(i) == 0 || JourBal(DebutExerciceNMoins(i)) > s || JourBal(FinExerciceNMoins(i)) < e) continue;
    N = {Debut, Fin};
    // The comparison is the exercise before, so the same day one year before (not i years, which would end
    // it before it starts).
    if (i < 9 && FinExerciceNMoins(i + 1) != 0)
      Comparaison = {DebutExerciceNMoins(i + 1), ExerciceEntier ? IncMonth(Fin, -12) : FinExerciceNMoins(i + 1)};
    return {};
  }
  return "La période saisie est en dehors des dates d'exercice !";
}

// The three sources give their sums, account code and label the same column names, so one loop can
// read them. Only the section columns differ, prefixed HANA for the archived exercises and ANA
// otherwise.
std::string RequeteBalanceAna(const TSelectionBalanceAna& s, const TPeriode& p, int Source) {
  const bool archive = Source == 0;
  const std::string ana = archive ? "ANA" : Source == 1 ? "ANA" : "HANA";
  const std::string ligne = archive ? "ARCHIVAGE_ANALYTIQUE" : Source == 1 ? "LIGNE_ECRITURE" : "HISTO_LIGNE_ECRITURE";
  const std::string e = Source == 1 ? "ECR" : "HE", l = Source == 1 ? "LE" : "HLE";
  std::string sql;
  if (archive) {
    sql = "SELECT ANA_N1, ANA_N2, ANA_N3, ARCHIVAGE_ANALYTIQUE.CPT_CODE AS CPT_CODE, CPT_LIB, Sum(ARC_ANA_DEB) AS TOT_ANA_DEB_PIV, "
          "Sum(ARC_ANA_CRE) AS TOT_ANA_CRE_PIV FROM ARCHIVAGE_ANALYTIQUE INNER JOIN COMPTE ON COMPTE.CPT_CODE = "
          "ARCHIVAGE_ANALYTIQUE.CPT_CODE ";
  } else {
    const std::string ecriture = Source == 1 ? "ECRITURE" : "HISTO_ECRITURE";
    const std::string analytique = Source == 1 ? "ANALYTIQUE" : "HISTO_ANALYTIQUE";
    sql = "SELECT " + ana + "_N1, " + ana + "_N2, " + ana + "_N3, " + ligne + ".CPT_CODE AS CPT_CODE, CPT_LIB, Sum(" + ana +
          "_DEB_PIV) AS TOT_ANA_DEB_PIV, Sum(" + ana + "_CRE_PIV) AS TOT_ANA_CRE_PIV FROM (" + ecriture +
          " INNER JOIN (COMPTE INNER JOIN " + ligne + " ON COMPTE.CPT_CODE = " + ligne + ".CPT_CODE) ON " + ecriture +
          "." + e + "_CODE = " + ligne + "." + e + "_CODE) INNER JOIN " + analytique + " ON " + ligne + "." + l +
          "_CODE = " + analytique + "." + l + "_CODE ";
  }
  sql += "WHERE ";
  const std::string compte = ligne + ".CPT_CODE";
  std::string comptes;
  for (const TGroupeGrandLivreAna& g : s.Groupes) {
    // An unticked group adds nothing. If no group is ticked, comptes stays empty and the statement
    // has no account filter, so it reads all the accounts.
    if (!g.Coche) continue;
    std::string c;
    if (g.Liste) {
      for (const std::string& code : CodesListeComptesAna(g.Comptes)) c += (c.empty() ? "" : ",") + ValSQLBal().Texte(code);
      // An empty list matches no account.
      c = c.empty() ? "(" + compte + " = '')" : "(" + compte + " IN (" + c + "))";
    } else {
      // The bounds are included and compared as text, not as numbers: a range from 60 to 62 leaves
      // out 621, which sorts after 62.
      c = "((" + compte + " >= " + ValSQLBal().Texte(g.Debut) + ") AND (" + compte + " <= " + ValSQLBal().Texte(g.Fin) + "))";
    }
    comptes += (comptes.empty() ? "" : " OR ") + c;
  }
  if (!comptes.empty()) sql += "(" + comptes + ") AND ";
  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(p.Deb, ad, md, jd);
  DecodeDate(p.Fin, af, mf, jf);
  if (archive) {
    // An archive row already holds totals up to its month, so only the month and year of the
    // period's end select it; the start date plays no part here.
    sql += Format("(ARC_ANA_ANNEE = %d AND ARC_ANA_MOIS = %d)", af, mf);
  } else {
    const std::string date = "DATESERIAL(" + e + "_ANNEE, " + e + "_MOIS, " + l + "_JOUR)";
    sql += Format("((%s >= DATESERIAL(%d, %d, %d)) AND (%s <= DATESERIAL(%d, %d, %d)))", date, ad, md, jd, date, af, mf,
                  jf);
  }
  const std::string* choix[] = {&s.N1, &s.N2, &s.N3};
  for (int n = 0; n < 3; ++n)
    if (!choix[n]->empty()) sql += " AND (" + ana + "_N" + std::to_string(n + 1) + " " + ConditionEgalOuLike(*choix[n]) + ")";
  const std::string sections = ana + "_N1, " + ana + "_N2, " + ana + "_N3";
  sql += " GROUP BY " + sections + ", " + compte + ", CPT_LIB ";
  sql += s.ParSection ? "ORDER BY " + sections + ", " + compte : "ORDER BY " + compte + ", " + sections;
  return sql;
}

int ConstruireBalanceAna(const TSelectionBalanceAna& s, TAttente* Attente, const TQuestionArchiveBalanceAna& Question) {
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(base, "TMP_BAL_ANA");
  KELBdd::ExecuterSQL(base,
                      "CREATE TABLE TMP_BAL_ANA (CODE COUNTER, CPT_CODE CHAR(13), CPT_LIB TEXT (50), DEBIT DOUBLE, "
                      "CREDIT DOUBLE, N1 TEXT(20), LIBN1 TEXT (64), N2 TEXT(20), LIBN2 TEXT (64), N3 TEXT(20), LIBN3 "
                      "TEXT (64), SECTIONS TEXT(196), SOLDE_NM1 DOUBLE)");
  KELBdd::ExecuterSQL(base, "CREATE UNIQUE INDEX PrimaryKey ON TMP_BAL_ANA (CPT_CODE, N1, N2, N3) WITH PRIMARY");
  KELBdd::ExecuterSQL(base, "CREATE INDEX SecondKey ON TMP_BAL_ANA (CPT_CODE)");
  KELBdd::ExecuterSQL(base, "CREATE INDEX ParSection ON TMP_BAL_ANA (N1, N2, N3, CPT_CODE)");
  DataModuleBDDCommun().RafraichirDBTemp();
  const bool hierarchique = AnalytiqueHierarchique();
  const auto txt = [](const std::string& v) { return ValSQLBal().Texte(v); };
  // Key -> whether its comparison balance is set.
  std::map<std::tuple<std::string, std::string, std::string, std::string>, bool> connues;
  // Records which period the archive has served. It goes back to aucune when the archive turns out
  // to be empty or is declined, which lets the next pass read the live tables instead.
  enum { aucune, archiveN, archiveNM1 } etat = aucune;
  TTransactionEcriture bloc(base);
  try {
    for (int passe = 0; passe < 6; ++passe) {
      // Passes 0 to 2 fill the period and 3 to 5 the comparison, each in the order archive, live,
      // archived exercises. If the archive serves pass 0, passes 1 and 2 are skipped and pass 3
      // starts the comparison afresh; if it serves pass 3, passes 4 and 5 are skipped. Without
      // this test the same amounts would be read from two sources.
      if (!(etat == aucune || (passe == 3 && etat == archiveN))) continue;
      etat = aucune;
      const bool comparaison = passe >= 3;
      const TPeriode& p = comparaison ? s.Comparaison : s.N;
      // A period without dates skips its passes, which is how a selection with no comparison
      // leaves SOLDE_NM1 null.
      if (p.Deb == 0 || p.Fin == 0) continue;
      const int source = passe % 3;
      if (source == 0) {
        const int32_t nature = NaturePeriode(p);
        if (nature != 0 && nature != 1 && nature != 3 && nature != 4) continue;
        etat = comparaison ? archiveNM1 : archiveN;
      }
      // A period starting in the current exercise or later has nothing to read in the archived
      // exercises.
      if (source == 2 && JourBal(p.Deb) >= JourBal(DebutExercice())) continue;
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteBalanceAna(s, p, source));
      const std::string ana = source == 2 ? "HANA" : "ANA";
      if (source == 0 && q->RecordCount() == 0) {
        etat = aucune;
        continue;
      }
      // Asked only once the archive is known to hold rows: the question says one was found.
      if (source == 0 && !comparaison && (NaturePeriode(p) == 1 || NaturePeriode(p) == 3) && Question &&
          !Question(p.Deb, p.Fin)) {
        etat = aucune;
        continue;
      }
      if (Attente != nullptr) {
        Attente->SetValeurMax(q->RecordCount());
        Attente->SetPosition(0);
      }
      // Keeps the labels of the last section inserted, so a run of rows of one section looks them
      // up once. That saves most when the rows are ordered by section.
      struct {
        std::string N1, N2, N3, Lib1, Lib2, Lib3, Sections;
        bool Connue = false;
      } prec;
      for (q->First(); !q->Eof(); q->Next()) {
        if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
        const std::string cpt = q->FieldByName("CPT_CODE").AsString(), n1 = q->FieldByName(ana + "_N1").AsString(),
                          n2 = q->FieldByName(ana + "_N2").AsString(), n3 = q->FieldByName(ana + "_N3").AsString();
        const Currency deb = q->FieldByName("TOT_ANA_DEB_PIV").AsCurrency(),
                       cre = q->FieldByName("TOT_ANA_CRE_PIV").AsCurrency();
        const auto cle = std::make_tuple(cpt, n1, n2, n3);
        const auto trouve = connues.find(cle);
        // A key already in the table is never inserted again, as the primary key would refuse it.
        // In a comparison pass its balance is filled in once; otherwise the row is skipped, so the
        // first source to give a key wins.
        if (trouve != connues.end()) {
          if (comparaison && !trouve->second) {
            KELBdd::ExecuterSQL(base, "UPDATE TMP_BAL_ANA SET SOLDE_NM1 = " + KELValSQL::Monnaie(deb - cre) +
                                          " WHERE CPT_CODE = " + txt(cpt) + " AND N1 = " + txt(n1) + " AND N2 = " +
                                          txt(n2) + " AND N3 = " + txt(n3));
            trouve->second = true;
          }
          continue;
        }
        const std::string t1 = Trim(n1), t2 = Trim(n2), t3 = Trim(n3);
        if (!prec.Connue || t1 != prec.N1 || t2 != prec.N2 || t3 != prec.N3) {
          prec.Lib1 = LibelleSectionAna(n1, "", "");
          prec.Lib2 = t2.empty() ? "" : LibelleSectionAna(n1, n2, "");
          prec.Lib3 = t3.empty() ? "" : LibelleSectionAna(n1, n2, n3);
          prec.Sections = TexteSectionsAna(t1, t2, t3, hierarchique);
          prec.N1 = t1, prec.N2 = t2, prec.N3 = t3, prec.Connue = true;
        }
        // A pair found only in the comparison gets null debit and credit, and one found only in
        // the period gets a null SOLDE_NM1.
        const std::string montants =
            comparaison ? "NULL, NULL, " + KELValSQL::Monnaie(deb - cre)
                        : KELValSQL::Monnaie(deb) + ", " + KELValSQL::Monnaie(cre) + ", NULL";
        KELBdd::ExecuterSQL(base, "INSERT INTO TMP_BAL_ANA (CPT_CODE, CPT_LIB, N1, LIBN1, N2, LIBN2, N3, LIBN3, "
                                  "SECTIONS, DEBIT, CREDIT, SOLDE_NM1) VALUES (" +
                                      txt(cpt) + ", " + txt(q->FieldByName("CPT_LIB").AsString()) + ", " + txt(n1) +
                                      ", " + txt(prec.Lib1) + ", " + txt(n2) + ", " +
                                      (t2.empty() ? "NULL" : txt(prec.Lib2)) + ", " + txt(n3) + ", " +
                                      (t3.empty() ? "NULL" : txt(prec.Lib3)) + ", " + txt(prec.Sections) + ", " +
                                      montants + ")");
        // The flag starts true for a row born in a comparison pass, whose balance is already set,
        // and false for one that may still receive it.
        connues.emplace(cle, comparaison);
      }
    }
  } catch (...) {
    // What was merged before the failure stays in the table.
    bloc.Valider();
    throw;
  }
  bloc.Valider();
  // One key is added per INSERT, so the map's size is the number of rows in the table.
  return static_cast<int>(connues.size());
}

// Rows that exist only for the comparison have null amounts, which the <> tests do not accept, so
// a table holding nothing else gives false.
bool BalanceAnaAMouvements() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_TEMP", "SELECT COUNT(*) AS NB FROM TMP_BAL_ANA WHERE ((DEBIT <> 0) OR (CREDIT <> 0))");
  return q->FieldByName("NB").AsInteger() > 0;
}

}  // namespace kel
