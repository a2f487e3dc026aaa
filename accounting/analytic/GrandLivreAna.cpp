// The analytic general ledger's work table (see the header).
#include "accounting/analytic/GrandLivreAna.h"

#include <cmath>
#include <memory>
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

// Checks a ledger selection, turns it into a query and copies the matching analytic lines into the
// work table TMP_GL_ANA. VerifierSelectionGrandLivreAna and FinAuDelaDeNPlus3 only judge the
// selection and touch no table. ConstruireGrandLivreAna runs RequeteGrandLivreAna twice, on the
// current entries and then on the archived ones, and appends both results to one table. Part of
// the lettering choice is applied in the SQL and the rest row by row during the copy. The query's
// order matters to that copy, which reuses section labels from one row to the next.
const KELValSQL& ValSQL() { return KELValSQLJet::Instance(); }

// The whole part of a TDateTime is the day and its fraction the time, so 45000.75 gives 45000 and
// dates compare without their hours.
int64_t JourGLA(TDateTime D) { return static_cast<int64_t>(std::floor(D)); }

}  // namespace

std::vector<std::string> CodesListeComptesAna(const std::string& Liste) {
  std::vector<std::string> codes;
  std::string courant;
  // The added ";" closes the last code, which would otherwise be lost. "401A;; 401B" followed by a
  // line break and "401C" gives three codes: blank pieces are dropped and outer spaces trimmed,
  // while duplicates are kept.
  for (char c : Liste + ";") {
    if (c == ';' || c == '\n' || c == '\r') {
      if (const std::string t = Trim(courant); !t.empty()) codes.push_back(t);
      courant.clear();
    } else {
      courant += c;
    }
  }
  return codes;
}

// Returns the first message that applies, or an empty text when the selection is valid.
// Confirmation is true in one case, when no group is ticked, which lets the caller treat that
// message differently from the others. The groups are in the order of the messages: customers,
// suppliers, general accounts.
std::string VerifierSelectionGrandLivreAna(const TSelectionGrandLivreAna& s, bool& Confirmation) {
  Confirmation = false;
  if (JourGLA(s.Debut) > JourGLA(s.Fin)) return "La date de début est supérieure à la date de fin !";
  const char* const ordre[] = {"Le compte client de début d'édition est plus grand que celui de fin !",
                               "Le compte fournisseur de début d'édition est plus grand que celui de fin !",
                               "Le compte général de début d'édition est plus grand que celui de fin !"};
  // Bounds are compared as text. This comes before the test for empty bounds, so a start "C1" with
  // an empty end gets the message about order, not the one about a missing selection.
  for (size_t i = 0; i < 3; ++i)
    if (s.Groupes[i].Coche && !s.Groupes[i].Liste && s.Groupes[i].Debut > s.Groupes[i].Fin) return ordre[i];
  if (!s.Groupes[0].Coche && !s.Groupes[1].Coche && !s.Groupes[2].Coche) {
    Confirmation = true;
    return "Aucun compte n'a été sélectionné !";
  }
  const char* const vides[] = {"Aucun compte client n'a été sélectionné !",
                               "Aucun compte fournisseur n'a été sélectionné !",
                               "Aucun compte général n'a été sélectionné !"};
  for (size_t i = 0; i < 3; ++i) {
    const TGroupeGrandLivreAna& g = s.Groupes[i];
    if (!g.Coche) continue;
    // A list counts as empty when it holds nothing but separators and spaces; a range does as soon
    // as one of its two bounds is blank.
    const bool vide = g.Liste ? CodesListeComptesAna(g.Comptes).empty() : Trim(g.Debut).empty() || Trim(g.Fin).empty();
    if (vide) return vides[i];
  }
  return {};
}

bool FinAuDelaDeNPlus3(TDateTime Fin) {
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  // An exercise starting on 29 February 2024 has no such day in 2027, so the loop steps back to
  // the 28th, a day that exists in every month. The limit itself is accepted: with a start on 1
  // January 2024, an end on 1 January 2027 gives false and the 2nd gives true.
  TDateTime limite = 0;
  // The same day 36 months on (the month's last day when it has fewer).
  int jour = j;
  while (!TryEncodeDate(a + 3, m, jour, limite) && jour > 28) --jour;
  return JourGLA(Fin) > JourGLA(limite);
}

std::string RequeteGrandLivreAna(const TSelectionGrandLivreAna& s, bool Archives) {
  // The archived entries sit in tables and columns of the same shape under other prefixes, so one
  // query text serves both. COMPTE has no archived twin here and is joined in both cases.
  const std::string t = Archives ? "HISTO_" : "", e = Archives ? "HE" : "ECR", l = Archives ? "HLE" : "LE",
                    a = Archives ? "HANA" : "ANA";
  const std::string compte = t + "LIGNE_ECRITURE.CPT_CODE";
  std::string sql = "SELECT " + compte + ", " + t + "LIGNE_ECRITURE." + l + "_CODE, " + l + "_PIECE, " + l + "_LIB, " +
                    a + "_N1, " + a + "_N2, " + a + "_N3, " + a + "_DEB_PIV, " + a + "_CRE_PIV, " + e + "_ANNEE, " + e +
                    "_MOIS, " + l + "_JOUR, CPT_LIB, " + t + "ECRITURE.JNL_CODE, " + l + "_LET, " + l + "_LETP1, " + l +
                    "_LET_PARTIEL FROM COMPTE INNER JOIN ((" + t + "ECRITURE INNER JOIN " + t + "LIGNE_ECRITURE ON " + t +
                    "ECRITURE." + e + "_CODE = " + t + "LIGNE_ECRITURE." + e + "_CODE) INNER JOIN " + t +
                    "ANALYTIQUE ON " + t + "LIGNE_ECRITURE." + l + "_CODE = " + t + "ANALYTIQUE." + l +
                    "_CODE) ON COMPTE.CPT_CODE = " + compte + " WHERE (";
  std::string comptes;
  // Ticked groups are joined by OR, each in its own parentheses so that the AND of a range stays
  // inside its group. The whole is wrapped again before the date, lettering and section conditions
  // are added with AND.
  for (const TGroupeGrandLivreAna& g : s.Groupes) {
    if (!g.Coche) continue;
    std::string c;
    if (g.Liste) {
      for (const std::string& code : CodesListeComptesAna(g.Comptes))
        c += (c.empty() ? "" : " OR ") + ("(" + compte + " = " + ValSQL().Texte(code) + ")");
      // A ticked list without any code becomes a condition that is never true. An empty pair of
      // parentheses would break the SQL, and dropping the group would hide that it was ticked.
      if (c.empty()) c = "(1 = 0)";
    } else {
      c = "(" + compte + " >= " + ValSQL().Texte(g.Debut) + ") AND (" + compte + " <= " + ValSQL().Texte(g.Fin) + ")";
    }
    comptes += (comptes.empty() ? "" : " OR ") + ("(" + c + ")");
  }
  // No group ticked selects nothing rather than leaving the condition empty.
  sql += (comptes.empty() ? std::string("1 = 0") : comptes) + ")";
  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(s.Debut, ad, md, jd);
  DecodeDate(s.Fin, af, mf, jf);
  // An entry's date is held in three columns, the year and month on the entry and the day on its
  // line. DATESERIAL puts them together so that the bounds, both included, compare as dates.
  const std::string date = "DATESERIAL(" + e + "_ANNEE, " + e + "_MOIS, " + l + "_JOUR)";
  sql += Format(" AND ((%s >= DATESERIAL(%d, %d, %d)) AND (%s <= DATESERIAL(%d, %d, %d)))", date, ad, md, jd, date, af,
                mf, jf);
  // A line never lettered may hold no code at all: it is as unlettered as an empty one.
  if (s.Lettrage == lgaNonSaufPartiel)
    sql += " AND ((" + l + "_LET_PARTIEL = TRUE) OR (" + l + "_LET = \"\") OR (" + l + "_LET IS NULL))";
  // An empty choice adds no condition and leaves its level open.
  const std::string* choix[] = {&s.N1, &s.N2, &s.N3};
  for (int n = 0; n < 3; ++n)
    if (!choix[n]->empty()) sql += " AND (" + a + "_N" + std::to_string(n + 1) + " " + ConditionEgalOuLike(*choix[n]) + ")";
  // The section codes stay next to each other in both orders, which keeps rows of one section
  // together for the label reuse in ConstruireGrandLivreAna. The line and analytic codes at the
  // end settle the order within a day.
  if (s.ParSection)
    sql += " ORDER BY " + a + "_N1, " + a + "_N2, " + a + "_N3, " + compte + ", " + e + "_ANNEE, " + e + "_MOIS, " + l +
           "_JOUR, " + t + "LIGNE_ECRITURE." + l + "_CODE," + a + "_CODE";
  else
    sql += " ORDER BY " + compte + ", " + a + "_N1, " + a + "_N2, " + a + "_N3, " + e + "_ANNEE, " + e + "_MOIS, " + l +
           "_JOUR, " + t + "LIGNE_ECRITURE." + l + "_CODE," + a + "_CODE";
  return sql;
}

// Rebuilds the table from nothing and returns the number of rows appended; with 0 the table still
// exists, empty. Attente may be null, in which case no progress is shown.
int ConstruireGrandLivreAna(const TSelectionGrandLivreAna& s, TAttente* Attente) {
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(base, "TMP_GL_ANA");
  KELBdd::ExecuterSQL(base,
                      "CREATE TABLE TMP_GL_ANA (CODE COUNTER, CPT_CODE CHAR(13), CPT_LIB TEXT (50), DEBIT DOUBLE, CREDIT "
                      "DOUBLE, N1 TEXT(20), LIBN1 TEXT (64), N2 TEXT(20), LIBN2 TEXT (64), N3 TEXT(20), LIBN3 TEXT (64), "
                      "PIECE CHAR(16), LIB CHAR(50), ANNEE INTEGER, MOIS INTEGER, JOUR INTEGER, JNL_CODE TEXT (4), LET "
                      "TEXT (5), LETP1 BIT, SECTIONS TEXT(160), SECTIONS_BAS TEXT(160), LET_PARTIEL BIT)");
  KELBdd::ExecuterSQL(base, "CREATE INDEX PrimaryKey ON TMP_GL_ANA (CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(base, "CREATE INDEX SecondKey ON TMP_GL_ANA (CPT_CODE)");
  // Follows the order of the chosen print. CODE comes last, so rows of the same section, account
  // and day stay in the order they were appended.
  KELBdd::ExecuterSQL(base, s.ParSection
                                ? "CREATE INDEX TrieKey ON TMP_GL_ANA (N1, N2, N3, CPT_CODE, ANNEE, MOIS, JOUR, CODE)"
                                : "CREATE INDEX TrieKey ON TMP_GL_ANA (CPT_CODE, N1, N2, N3, ANNEE, MOIS, JOUR, CODE)");
  DataModuleBDDCommun().RafraichirDBTemp();
  const bool hierarchique = AnalytiqueHierarchique();
  // True when the period reaches the first day of the next exercise or goes beyond it; used by the
  // lettering test below.
  const bool apresN = JourGLA(s.Fin) >= JourGLA(DebutExerciceNPlus(1));
  // The codes and labels of the last row's section, so that labels are looked up when a code
  // changes and not for each row.
  struct {
    std::string N1, N2, N3, Lib1, Lib2, Lib3, Sections;
    bool Connue = false;
  } precedente;
  int lignes = 0;
  TTransactionEcriture bloc(base);
  try {
    // Current entries first, then archived ones. The progress bar starts again for each pass, with
    // that pass's own row count.
    for (const bool archives : {false, true}) {
      const std::string e = archives ? "HE" : "ECR", l = archives ? "HLE" : "LE", a = archives ? "HANA" : "ANA";
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteGrandLivreAna(s, archives));
      if (Attente != nullptr) {
        Attente->SetValeurMax(q->RecordCount());
        Attente->SetPosition(0);
      }
      // Connue goes back to false, which forces the lookups on the first row even when its codes
      // are empty and so equal to the blank ones stored here.
      precedente = {};
      for (q->First(); !q->Eof(); q->Next()) {
        if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
        const std::string let = q->FieldByName(l + "_LET").AsString();
        if (!Trim(let).empty()) {
          // lgaNon drops each lettered row. lgaNonSaufSupPeriode keeps a lettered row when its
          // LETP1 mark is set and the period ends before the next exercise. lgaNonSaufPartiel
          // needs nothing here, as the query has already applied it. The progress was moved on
          // before these skips, so it still reaches its maximum.
          if (s.Lettrage == lgaNon) continue;
          if (s.Lettrage == lgaNonSaufSupPeriode && (apresN || !q->FieldByName(l + "_LETP1").AsBoolean())) continue;
        }
        const std::string n1 = q->FieldByName(a + "_N1").AsString(), n2 = q->FieldByName(a + "_N2").AsString(),
                          n3 = q->FieldByName(a + "_N3").AsString();
        const std::string t1 = Trim(n1), t2 = Trim(n2), t3 = Trim(n3);
        if (!precedente.Connue || t1 != precedente.N1) precedente.Lib1 = LibelleSectionAna(n1, "", "");
        // A change of level 1 also renews the labels below it, because going from A/01 to B/01
        // keeps the same level 2 code under another parent. When the code is empty the old label
        // stays in memory, but the insert writes NULL in its place.
        if (!t2.empty() && (!precedente.Connue || t1 != precedente.N1 || t2 != precedente.N2))
          precedente.Lib2 = LibelleSectionAna(n1, n2, "");
        if (!t3.empty() && (!precedente.Connue || t1 != precedente.N1 || t2 != precedente.N2 || t3 != precedente.N3))
          precedente.Lib3 = LibelleSectionAna(n1, n2, n3);
        if (!precedente.Connue || t1 != precedente.N1 || t2 != precedente.N2 || t3 != precedente.N3)
          precedente.Sections = TexteSectionsAna(t1, t2, t3, hierarchique);
        precedente.N1 = t1, precedente.N2 = t2, precedente.N3 = t3, precedente.Connue = true;
        const auto txt = [](const std::string& v) { return ValSQL().Texte(v); };
        const auto bit = [&](const std::string& champ) { return q->FieldByName(champ).AsBoolean() ? "TRUE" : "FALSE"; };
        // CODE is left out of the column list because it is a counter that the database fills as
        // rows are appended. The section codes go in as read, while the comparisons above used
        // their trimmed form.
        KELBdd::ExecuterSQL(
            base,
            "INSERT INTO TMP_GL_ANA (CPT_CODE, CPT_LIB, DEBIT, CREDIT, N1, LIBN1, N2, LIBN2, N3, LIBN3, PIECE, LIB, ANNEE, "
            "MOIS, JOUR, JNL_CODE, LET, LETP1, SECTIONS, SECTIONS_BAS, LET_PARTIEL) VALUES (" +
                txt(q->FieldByName("CPT_CODE").AsString()) + ", " + txt(q->FieldByName("CPT_LIB").AsString()) + ", " +
                KELValSQL::Monnaie(q->FieldByName(a + "_DEB_PIV").AsCurrency()) + ", " +
                KELValSQL::Monnaie(q->FieldByName(a + "_CRE_PIV").AsCurrency()) + ", " + txt(n1) + ", " +
                txt(precedente.Lib1) + ", " + txt(n2) + ", " + (t2.empty() ? "NULL" : txt(precedente.Lib2)) + ", " +
                txt(n3) + ", " + (t3.empty() ? "NULL" : txt(precedente.Lib3)) + ", " +
                txt(q->FieldByName(l + "_PIECE").AsString()) + ", " +
                txt(RendreInsecable(q->FieldByName(l + "_LIB").AsString())) + ", " +
                Format("%d, %d, %d, ", q->FieldByName(e + "_ANNEE").AsInteger(), q->FieldByName(e + "_MOIS").AsInteger(),
                       q->FieldByName(l + "_JOUR").AsInteger()) +
                txt(q->FieldByName("JNL_CODE").AsString()) + ", " + txt(let) + ", " + bit(l + "_LETP1") + ", " +
                txt(precedente.Sections) + ", " + txt(precedente.Sections) + ", " + bit(l + "_LET_PARTIEL") + ")");
        ++lignes;
      }
    }
  } catch (...) {
    // What was appended before the failure stays in the table.
    bloc.Valider();
    // The error still reaches the caller, who gets no row count and so cannot take the partial
    // table for a finished one.
    throw;
  }
  bloc.Valider();
  return lignes;
}

}  // namespace kel
