// The data of the notes lists print (see ListeNotes.h).
#include "revision/dashboard/ListeNotes.h"

#include <map>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/ElementsListe.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Prepares the notes list in the work table TMP_NOTE_BALANCE and writes the SQL that reads it. A
// selection starts from the defaults and goes through ControlerSelectionListeNotes, which also
// sets the exercise index used by the later steps. CreerTMPBalanceNote then builds the balance
// rows and CompleterTMPBalanceNote adds the note flags, review data and cycle notes, in that order
// and once per build. RequeteListeNotes and ComptesListeNotes come last, because their conditions
// test columns that only the completion step adds.
std::string LitNotes(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// An empty list still gives a filled parenthesis, because IN () is not valid SQL.
std::string ListeIn(const std::vector<std::string>& Codes) {
  if (Codes.empty()) return "(\"\")";
  std::string r;
  for (const std::string& c : Codes) r += (r.empty() ? "" : ", ") + LitNotes(c);
  return "(" + r + ")";
}

// Gives the last day of the same month one year earlier, whatever the day of D: 29/02/2024 gives
// 28/02/2023, 28/02/2025 gives 29/02/2024, and 15/06/2024 gives 30/06/2023.
TDateTime FinDeMoisUnAnAvant(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return EncodeDate(a - 1, m, DaysInAMonth(a - 1, m));
}

// The selection clause of the main query and of the account list: the cycles, then each kind's accounts.
std::string ClauseSelection(const TSelectionListeNotes& s) {
  // By account, the cycles of the selection play no part; otherwise the accounts of the kinds play
  // none. The unused bounds are written as blank literals, which keeps the clause the same shape
  // in both modes.
  const bool compte = s.ParCompte;
  std::string r = "(CYC_CODE BETWEEN " + LitNotes(compte ? "" : s.CycleDebut) + " AND " + LitNotes(compte ? "" : s.CycleFin) + ")";
  for (const TGenreListeNotes& g : s.Genres) {
    if (compte && g.Liste)
      r += " OR (CPT_CODE IN " + ListeIn(g.Comptes) + ")";
    else {
      const bool bornes = compte && g.Coche;
      r += " OR (CPT_CODE BETWEEN " + LitNotes(bornes ? g.Debut : "") + " AND " + LitNotes(bornes ? g.Fin : "") + ")";
    }
  }
  // The outer parentheses matter: callers append " AND ..." and AND binds tighter than OR, so
  // without them the added conditions would restrict the last range only.
  return "(" + r + ")";
}

// UniquementSuspens takes over from the list of statuses. Otherwise the codes are joined by OR:
// PTSUS with PERM gives " AND (CPT_PT_SUSPENS = TRUE OR CPT_PT_PERM = TRUE)". A code not in the
// map is ignored, and if none is known no condition applies at all. The columns named here come
// from CompleterTMPBalanceNote.
std::string ConditionStatuts(const TSelectionListeNotes& s) {
  if (s.UniquementSuspens) return " AND CPT_PT_SUSPENS = TRUE ";
  const std::vector<std::string> codes = ElementsListe(s.Statuts);
  if (codes.empty()) return {};
  static const std::map<std::string, std::string> conditions = {
      {"-", "(CPT_PT_SUSPENS_TERM = FALSE AND CPT_PT_SUSPENS = FALSE AND CPT_PT_PERM = FALSE AND CPT_PT_PERM_TERM = FALSE)"},
      {"PTSUST", "CPT_PT_SUSPENS_TERM = TRUE"},
      {"PTSUS", "CPT_PT_SUSPENS = TRUE"},
      {"PERM", "CPT_PT_PERM = TRUE"},
      {"PERMT", "CPT_PT_PERM_TERM = TRUE"}};
  std::string r;
  for (const std::string& c : codes)
    if (const auto i = conditions.find(c); i != conditions.end()) r += (r.empty() ? "" : " OR ") + i->second;
  return r.empty() ? std::string() : " AND (" + r + ")";
}

// The category condition on a prefix's column ("NC" or "NCC"), " AND (...)" or empty.
std::string ConditionCategories(const TSelectionListeNotes& s, const std::string& P) {
  std::string r;
  // "-" stands for notes without a category, stored either as an empty text or as NULL, hence the
  // double test.
  for (const std::string& c : ElementsListe(s.Categories))
    r += (r.empty() ? "" : " OR ") +
         (c == "-" ? "(" + P + "_CAT = \"\" OR " + P + "_CAT IS NULL)" : P + "_CAT = " + LitNotes(c));
  return r.empty() ? std::string() : " AND (" + r + ")";
}

// The value that NC_EXE and NCC_EXE are compared with. Index 0 covers two cases: a date exactly on
// the end of N+1 reads the notes under 10, any other date those under 0.
int ExerciceNotes(const TSelectionListeNotes& s) {
  if (s.PeriodeExercice != 0) return s.PeriodeExercice;
  return s.Date == FinExerciceNPlus(1) ? 10 : 0;
}

// Counts for one account: Sus and Per are the notes not yet settled (REG false), SusTerm and
// PerTerm the settled ones, Cli the notes of NC_TYP 2.
struct TComptesNotes {
  int Sus = 0, Per = 0, SusTerm = 0, PerTerm = 0, Cli = 0;
};

// One grouped query counts every state at once. An account with an open suspense note, a settled
// one and an open permanent one gets Sus = 1, SusTerm = 1, Per = 1, PerTerm = 0. An account
// without a matching note has no entry, and the caller relies on that absence. Clients must stay
// false for NOTES_CAL_COMPTE, whose columns are prefixed NCC, as the extra sum names NC_TYP.
std::map<std::string, TComptesNotes> Compter(const std::string& P, const std::string& Table, const std::string& Conditions,
                                             bool Clients) {
  std::map<std::string, TComptesNotes> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT CPT_CODE, SUM(IIF(%s_SUS = TRUE AND %s_REG = FALSE, 1, 0)) AS NB_SUS, SUM(IIF(%s_PER = TRUE AND %s_REG = "
             "FALSE, 1, 0)) AS NB_PER, SUM(IIF(%s_SUS = TRUE AND %s_REG = TRUE, 1, 0)) AS NB_SUS_TERM, SUM(IIF(%s_PER = TRUE AND "
             "%s_REG = TRUE, 1, 0)) AS NB_PER_TERM%s FROM %s WHERE %s GROUP BY CPT_CODE",
             P, P, P, P, P, P, P, P, Clients ? ", SUM(IIF(NC_TYP = 2, 1, 0)) AS NB_CLI" : "", Table, Conditions));
  for (; !q->Eof(); q->Next()) {
    TComptesNotes& c = r[q->FieldByName("CPT_CODE").AsString()];
    c.Sus = q->FieldByName("NB_SUS").AsInteger();
    c.Per = q->FieldByName("NB_PER").AsInteger();
    c.SusTerm = q->FieldByName("NB_SUS_TERM").AsInteger();
    c.PerTerm = q->FieldByName("NB_PER_TERM").AsInteger();
    if (Clients) c.Cli = q->FieldByName("NB_CLI").AsInteger();
  }
  return r;
}

const char* B(bool V) { return V ? "TRUE" : "FALSE"; }

}  // namespace

TSelectionListeNotes SelectionListeNotesParDefaut() {
  TSelectionListeNotes s;
  TFourchettes f;
  FourchettesParDefaut(f);
  for (size_t i = 0; i < 3; ++i) s.Genres[i].Debut = f[i].Deb, s.Genres[i].Fin = f[i].Fin;
  s.Date = DateRevision();
  return s;
}

// Stops at the first refusal and returns its message, with Controle telling where: 0 the cycles, 1
// to 3 the account kinds in the order of Genres, 4 the date. On success Controle is -1, the
// message is empty and s.PeriodeExercice is set; on a refusal that index keeps its former value.
std::string ControlerSelectionListeNotes(TSelectionListeNotes& s, int& Controle) {
  Controle = -1;
  if (s.CycleDebut > s.CycleFin) {
    Controle = 0;
    return "Le cycle de début est supérieur au cycle de fin !";
  }
  static const char* const Refus[] = {"Le compte client début est supérieur au compte client fin !",
                                      "Le compte fournisseur début est supérieur au compte fournisseur fin !",
                                      "Le compte général début est supérieur au compte général fin !"};
  for (size_t i = 0; i < 3; ++i)
    if (!s.Genres[i].Liste && s.Genres[i].Debut > s.Genres[i].Fin) {
      Controle = static_cast<int>(i) + 1;
      return Refus[i];
    }
  const int indice = IndiceExerciceDate(s.Date);
  if (indice < 0) {
    Controle = 4;
    return "La période saisie est incorrecte !";
  }
  s.PeriodeExercice = indice;
  return {};
}

// Period 0 runs from the start of the exercise to the chosen date, period 1 is its counterpart one
// exercise earlier. With N being the year 2024 and the date 30/06/2024, period 0 is 01/01/2024 to
// 30/06/2024 and period 1 ends on 30/06/2023.
void PeriodesListeNotes(const TSelectionListeNotes& s, TDateTime& Debut0, TDateTime& Fin0, TDateTime& Debut1, TDateTime& Fin1) {
  const TDateTime D = s.Date;
  TDateTime E = 0;
  const bool np1 = s.PeriodeExercice == 0 && D == FinExerciceNPlus(1);
  if (s.PeriodeExercice == 0) {
    Debut0 = np1 ? DebutExerciceNPlus(1) : DebutExercice();
    E = np1 ? FinExerciceNPlus(1) : FinExercice();
  } else {
    Debut0 = DebutExerciceNMoins(s.PeriodeExercice);
    E = FinExerciceNMoins(s.PeriodeExercice);
  }
  Fin0 = D;
  // Zero dates mean that there is no comparison period; RequeteListeNotes tests Debut1 for it.
  // This is the result for index 9, where j reaches 10.
  Debut1 = Fin1 = 0;
  const int j = s.PeriodeExercice + 1;
  if (j >= 10) return;
  // The exercise N+1 compares with N, an exercise N-i with the one before it.
  // An earlier exercise the dossier does not know is the year before the one it follows.
  const auto debut = [](int i) { return DebutExerciceNMoins(i) > 0 ? DebutExerciceNMoins(i) : IncMonth(DebutExercice(), -12 * i); };
  const auto fin = [](int i) { return FinExerciceNMoins(i) > 0 ? FinExerciceNMoins(i) : IncMonth(FinExercice(), -12 * i); };
  if (np1) {
    Debut1 = DebutExercice();
    Fin1 = D == E ? FinExercice() : FinDeMoisUnAnAvant(D);
  } else {
    Debut1 = debut(j);
    // A date on the end of its exercise compares with the real end of the previous one, which need
    // not be twelve months earlier; a date within the exercise compares with the same month end a
    // year before.
    Fin1 = D == E ? fin(j) : FinDeMoisUnAnAvant(D);
  }
}

// Rebuilds the table from nothing, which also removes the columns a former completion added. The
// balance may hold more accounts than the selection asks for; ClauseSelection narrows it when the
// table is read.
void CreerTMPBalanceNote(const TSelectionListeNotes& s) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_NOTE_BALANCE");
  TFourchettes defaut, f;
  FourchettesParDefaut(defaut);
  // By cycle, each kind takes its default range, since the cycle is filtered later. By account, an
  // unticked kind gets a blank range, and a list takes the whole default range because a range
  // cannot express separate codes.
  for (size_t i = 0; i < 3; ++i) {
    const TGenreListeNotes& g = s.Genres[i];
    if (!s.ParCompte) f[i] = defaut[i];
    else if (!g.Coche) f[i] = TFourchette{"", ""};
    else if (g.Liste) f[i] = defaut[i];
    else f[i] = TFourchette{g.Debut, g.Fin};
  }
  TPeriodes periodes{};
  PeriodesListeNotes(s, periodes[0].Deb, periodes[0].Fin, periodes[1].Deb, periodes[1].Fin);
  TCreationTableBalArc creation;
  creation.SetFourchettes(f);
  creation.SetPeriodes(periodes);
  creation.NomTable = "TMP_NOTE_BALANCE";
  creation.MonnaieBal = MonnaieDossier();
  creation.CollectifsG = false;
  creation.CollectifsCF = true;
  creation.DetailCF = true;
  creation.GestionSansAttente = true;
  creation.Executer();
  commun.RafraichirDBTemp();

  if (!s.InclureNonMouvementes) return;
  std::string clauses;
  // Only ticked kinds bring in accounts without movements, in both modes. By cycle, f still holds
  // the default ranges set above.
  for (size_t i = 0; i < 3; ++i) {
    const TGenreListeNotes& g = s.Genres[i];
    if (!g.Coche) continue;
    const std::string c = s.ParCompte && g.Liste ? "CPT_CODE IN " + ListeIn(g.Comptes)
                                                 : "CPT_CODE BETWEEN " + LitNotes(s.ParCompte ? g.Debut : f[i].Deb) + " AND " +
                                                       LitNotes(s.ParCompte ? g.Fin : f[i].Fin);
    clauses += (clauses.empty() ? "(" : " OR (") + c + ")";
  }
  // Without a ticked kind the WHERE below would have no condition and the SQL would be invalid.
  if (clauses.empty()) return;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_CATEG, CPT_LIB FROM COMPTE WHERE " + clauses);
       !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString(), categ = q->FieldByName("CPT_CATEG").AsString();
    // Accounts the balance already wrote are skipped, so that none appears twice under the same
    // category and code.
    if (!KELBdd::CreerRequete(temp, "SELECT CPT_CODE FROM TMP_NOTE_BALANCE WHERE CPT_CATEG = " + LitNotes(categ) +
                                        " AND CPT_CODE = " + LitNotes(code))
             ->Eof())
      continue;
    // The amounts are not filled for these accounts. The cycle is, since a selection by cycle
    // finds its rows through CYC_CODE.
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_NOTE_BALANCE (CPT_CODE, CPT_CATEG, CPT_LIB, CYC_CODE) VALUES (" + LitNotes(code) + ", " +
                                  LitNotes(categ) + ", " + LitNotes(q->FieldByName("CPT_LIB").AsString()) + ", " +
                                  LitNotes(DataModuleBDDCompta().TrouverCycle(code)) + ")");
  }
  commun.RafraichirDBTemp();
}

// Runs once on a freshly created table: the ALTER TABLE statements would fail on columns that
// already exist.
void CompleterTMPBalanceNote(const TSelectionListeNotes& s) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  // After the end of N, the review columns of BALANCE are read with the suffix "_NP1" and the
  // cycle note with "P1".
  const bool apresN = s.Date > FinExercice();
  const std::string suffixe = apresN ? "_NP1" : "", suffixeCycle = apresN ? "P1" : "";
  for (const char* c : {"CPT_NOTA BIT", "CPT_CALCUL BIT", "CPT_NOTE_IMPGL BIT", "CPT_NOTE_LET BIT", "CPT_NOTE_CLIENT_FINAL BIT",
                        "CPT_PT_SUSPENS BIT", "CPT_PT_PERM BIT", "CPT_PT_SUSPENS_TERM BIT", "CPT_PT_PERM_TERM BIT", "NOTE_CYCLE MEMO",
                        "BAL_REV TEXT(1)", "COL_CODE_SUP TEXT(10)"})
    KELBdd::ExecuterSQL(temp, std::string("ALTER TABLE TMP_NOTE_BALANCE ADD ") + c);
  const int x = ExerciceNotes(s);
  // Both tables are counted once for all accounts, and the loop below only looks the results up.
  const auto calculs = Compter("NCC", "NOTES_CAL_COMPTE", Format("NCC_EXE = %d", x) + ConditionCategories(s, "NCC"), false);
  const auto notes =
      Compter("NC", "NOTES_COMPTE", Format("NC_EXE = %d AND (NC_TYP = 0 OR NC_TYP = 2)", x) + ConditionCategories(s, "NC"), true);
  commun.RafraichirDBTemp();

  // The keys are copied out first, so the query reading the table is closed before the updates of
  // the same table begin.
  std::vector<std::pair<std::string, std::string>> lignes;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete(temp, "SELECT CPT_CATEG, CPT_CODE FROM TMP_NOTE_BALANCE ORDER BY CPT_CATEG, CPT_CODE");
       !q->Eof(); q->Next())
    lignes.emplace_back(q->FieldByName("CPT_CATEG").AsString(), q->FieldByName("CPT_CODE").AsString());
  for (const auto& [categ, code] : lignes) {
    std::string a;
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_COL, CPT_NOTE_IMPGL, CPT_NOTE_LET FROM COMPTE WHERE CPT_CODE = " + LitNotes(code));
    // Every row must have its account in COMPTE. A missing one stops the whole completion and
    // leaves the earlier rows already updated.
    if (c->Eof()) throw EGestion(Format("Aucun compte \"%s\" ne correspond à ce code !", code));
    // For an account with CPT_COL set, the two ledger print options are not copied.
    if (!c->FieldByName("CPT_COL").AsBoolean())
      a = Format("CPT_NOTE_IMPGL = %s, CPT_NOTE_LET = %s, ", B(c->FieldByName("CPT_NOTE_IMPGL").AsBoolean()),
                 B(c->FieldByName("CPT_NOTE_LET").AsBoolean()));
    TComptesNotes n;
    const auto in = notes.find(code);
    if (in != notes.end()) n = in->second;
    // A state is true when either kind of note has it. An account whose only note is a computed
    // one with an open suspense gets CPT_NOTA FALSE, CPT_CALCUL TRUE and CPT_PT_SUSPENS TRUE.
    bool sus = n.Sus > 0, per = n.Per > 0, susTerm = n.SusTerm > 0, perTerm = n.PerTerm > 0;
    const auto ic = calculs.find(code);
    if (ic != calculs.end()) {
      sus = sus || ic->second.Sus > 0, per = per || ic->second.Per > 0;
      susTerm = susTerm || ic->second.SusTerm > 0, perTerm = perTerm || ic->second.PerTerm > 0;
    }
    a += Format("CPT_NOTA = %s, CPT_CALCUL = %s, CPT_PT_SUSPENS = %s, CPT_PT_PERM = %s, CPT_PT_SUSPENS_TERM = %s, "
                "CPT_PT_PERM_TERM = %s, CPT_NOTE_CLIENT_FINAL = %s",
                B(in != notes.end()), B(ic != calculs.end()), B(sus), B(per), B(susTerm), B(perTerm), B(n.Cli > 0));
    std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT BAL_REV" + suffixe + " AS REV, COL_CODE_SUP" + suffixe + " AS SUP FROM BALANCE WHERE CPT_CODE = " +
                           LitNotes(code));
    // An account without a BALANCE row keeps BAL_REV and COL_CODE_SUP unset.
    if (!b->Eof())
      a += ", BAL_REV = " + LitNotes(b->FieldByName("REV").AsString()) + ", COL_CODE_SUP = " + LitNotes(b->FieldByName("SUP").AsString());
    KELBdd::ExecuterSQL(temp, "UPDATE TMP_NOTE_BALANCE SET " + a + " WHERE CPT_CATEG = " + LitNotes(categ) +
                                  " AND CPT_CODE = " + LitNotes(code));
  }

  // Each cycle note becomes a row of its own, under category "A" and a made-up code: cycle B gives
  // "999990B". This must stay after the loop above, which looks each code up in COMPTE and throws
  // when it finds none.
  if (s.ParCycle && s.AfficherNoteCycle) {
    // Index 0 gives NOTE_CYCLE_N, or NOTE_CYCLE_NP1 after the end of N; index 2 gives
    // NOTE_CYCLE_N2.
    const std::string colonne =
        "NOTE_CYCLE_N" + (s.PeriodeExercice == 0 ? suffixeCycle : std::to_string(s.PeriodeExercice));
    for (std::unique_ptr<TKELQuery> q =
             KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CYC_CODE, " + colonne + " AS NOTE FROM NOTES_CYCLE ORDER BY CYC_CODE");
         !q->Eof(); q->Next()) {
      const std::string note = KELMemo::Formater(q->FieldByName("NOTE").AsString());
      // A note that is blank once formatted gets no row.
      if (Trim(note).empty()) continue;
      const std::string cycle = q->FieldByName("CYC_CODE").AsString();
      KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_NOTE_BALANCE (CPT_CATEG, CPT_CODE, CYC_CODE, NOTE_CYCLE, CPT_NOTA, CPT_CALCUL, "
                                "CPT_NOTE_IMPGL, CPT_NOTE_LET, CPT_NOTE_CLIENT_FINAL, CPT_PT_SUSPENS, CPT_PT_PERM, "
                                "CPT_PT_SUSPENS_TERM, CPT_PT_PERM_TERM) VALUES (\"A\", " + LitNotes("999990" + cycle) + ", " +
                                    LitNotes(cycle) + ", " + LitNotes(note) +
                                    ", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE)");
    }
  }
  commun.RafraichirDBTemp();
}

// Only returns the text of the query. SOLDE_PER1 is present in the result even without a
// comparison period, as NULL, so the reader finds the same columns in both cases.
std::string RequeteListeNotes(const TSelectionListeNotes& s) {
  TDateTime d0, f0, d1, f1;
  PeriodesListeNotes(s, d0, f0, d1, f1);
  std::string sql = std::string("SELECT CPT_NOTE_IMPGL, CYC_CODE, CPT_CATEG, CPT_CODE, CPT_LIB, CPT_NOTA, CPT_CALCUL, SOLDE_PER0, ") +
                    (d1 > 0 ? "SOLDE_PER1" : "NULL AS SOLDE_PER1") +
                    ", NOTE_CYCLE, BAL_REV, COL_CODE_SUP, CPT_NOTE_LET, CPT_NOTE_CLIENT_FINAL FROM TMP_NOTE_BALANCE WHERE " +
                    ClauseSelection(s);
  // Recognises the cycle note rows. They have no account note, so the filter on accounts with
  // notes would drop them without this test.
  const std::string noteCycle = "(NOTE_CYCLE IS NOT NULL AND NOTE_CYCLE <> \"\")";
  if (s.TypeCompte == tcoAvecNotes)
    sql += " AND (CPT_NOTA = TRUE OR CPT_CALCUL = TRUE OR " + noteCycle +
           (s.NotesClient ? " OR CPT_NOTE_CLIENT_FINAL = TRUE" : "") + ")";
  if (s.TypeCompte == tcoSansNotes) sql += " AND ((CPT_NOTA = FALSE AND CPT_CALCUL = FALSE) OR " + noteCycle + ")";
  // The statuses apply to the cycle note rows too: their flags are all FALSE, so "-" keeps them
  // while a filter on open suspense removes them.
  sql += ConditionStatuts(s);
  sql += s.ParCompte ? " ORDER BY CPT_CATEG, CPT_CODE" : " ORDER BY CYC_CODE, CPT_CATEG, CPT_CODE";
  return sql;
}

// Joins two sources in one set, which removes duplicates: the accounts of the table that have
// notes, and the accounts with entries in journals of JNL_NATURE 5. For tcoTous nothing is read,
// so an empty set there does not mean that no account matched.
std::set<std::string> ComptesListeNotes(const TSelectionListeNotes& s) {
  std::set<std::string> comptes;
  if (s.TypeCompte == tcoTous) return comptes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           DataModuleBDDCommun().DatabaseTEMP(),
           std::string("SELECT CPT_CODE FROM TMP_NOTE_BALANCE WHERE (CPT_NOTA = TRUE OR CPT_CALCUL = TRUE") +
               (s.NotesClient ? " OR CPT_NOTE_CLIENT_FINAL = TRUE" : "") + ") AND " + ClauseSelection(s) + ConditionStatuts(s));
       !q->Eof(); q->Next())
    comptes.insert(q->FieldByName("CPT_CODE").AsString());
  const KELValSQL& v = KELValSQLJet::Instance();
  // The second source reads COMPTE directly, so the suspense condition uses that table's own
  // column, and the cycles and accounts of the selection do not restrict it.
  const std::string suspens = s.UniquementSuspens ? " AND COMPTE.CPT_PT_SUSPENS = TRUE" : "";
  std::string sql;
  // Index 0 reads the current entries up to the date, with no lower bound. An earlier exercise
  // reads the HISTO_ tables, bounded on both sides to keep the other archived exercises out.
  if (s.PeriodeExercice == 0)
    sql = "SELECT DISTINCT COMPTE.CPT_CODE FROM ((COMPTE INNER JOIN LIGNE_ECRITURE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE) "
          "INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON JOURNAL.JNL_CODE = "
          "ECRITURE.JNL_CODE WHERE JOURNAL.JNL_NATURE = 5 AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + v.LaDate(s.Date) + suspens;
  else
    sql = "SELECT DISTINCT COMPTE.CPT_CODE FROM ((COMPTE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_LIGNE_ECRITURE.CPT_CODE = "
          "COMPTE.CPT_CODE) INNER JOIN HISTO_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE) INNER JOIN JOURNAL "
          "ON JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE WHERE JOURNAL.JNL_NATURE = 5 AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) "
          ">= " + v.LaDate(DebutExerciceNMoins(s.PeriodeExercice)) + " AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) <= " +
          v.LaDate(s.Date) + suspens;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql); !q->Eof(); q->Next())
    comptes.insert(q->FieldByName("CPT_CODE").AsString());
  return comptes;
}

}  // namespace kel
