// The data of the points-in-suspense print (see EditionPtSuspens.h).
#include "revision/dashboard/EditionPtSuspens.h"

#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/ElementsListe.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Selects accounts by their notes, then reads for each one its computed notes, ordinary notes and
// ledger lines. A TSelectionEditionPtSuspens links the two stages: it is built either from a
// filter or from fixed catalogue criteria, and LireEditionPtSuspens runs it. Its account query is
// deliberately wide, since it accepts a match in either note table; the two note conditions it
// carries then decide which notes of each account are kept. Date bounds are applied last, in
// memory.
std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Column in the listed codes, Vide standing for a blank value; empty for an empty list.
std::string DansCodes(const std::string& Colonne, const std::vector<std::string>& Liste, const std::string& Vide) {
  // No condition at all, not one that matches nothing: an empty list means the user did not
  // filter.
  if (Liste.empty()) return {};
  std::string in;
  bool vide = false;
  for (const std::string& c : Liste) {
    // An empty Vide switches the blank test off, as for the cycles. With "-" as Vide and the codes
    // "A" and "-", the result accepts NC_CAT equal to "A", NULL or empty.
    if (!Vide.empty() && c == Vide) vide = true;
    else in += (in.empty() ? "" : ", ") + Lit(c);
  }
  std::string r;
  if (!in.empty()) r = Colonne + " IN (" + in + ")";
  if (vide) r += std::string(r.empty() ? "" : " OR ") + Colonne + " IS NULL OR " + Colonne + " = \"\"";
  // The outer brackets keep the OR terms together once Joindre puts AND around them.
  return "(" + r + ")";
}

// Skips empty conditions, which lets callers push the result of DansCodes untested. It adds no
// brackets, so a condition containing OR must bring its own.
std::string Joindre(const std::vector<std::string>& Conditions) {
  std::string r;
  for (const std::string& c : Conditions)
    if (!c.empty()) r += (r.empty() ? "" : " AND ") + c;
  return r;
}

// The LEFT JOINs keep an account that has notes in only one of the two tables, and DISTINCT
// removes the repeats they create. Conditions must not be empty, because " AND (" follows it
// directly; both callers always include an exercise test.
std::string RequeteComptes(const std::string& Conditions) {
  return "SELECT DISTINCT COMPTE.CPT_CODE, BALANCE.CYC_CODE FROM ((COMPTE LEFT JOIN NOTES_COMPTE ON NOTES_COMPTE.CPT_CODE = "
         "COMPTE.CPT_CODE) INNER JOIN BALANCE ON BALANCE.CPT_CODE = COMPTE.CPT_CODE) LEFT JOIN NOTES_CAL_COMPTE ON "
         "NOTES_CAL_COMPTE.CPT_CODE = COMPTE.CPT_CODE WHERE " + Conditions +
         " AND (NC_TYP = 0 OR NCC_JS = FALSE) ORDER BY COMPTE.CPT_CODE";
}

// The note conditions of one table's prefix ("NC" or "NCC").
std::string ConditionNotes(const TFiltreRecap& f, const std::string& P) {
  // Indexed by f.Exercice, so the order must follow the values of that enumeration: N, N+1, both,
  // then N-1. SelectionEditionPtSuspens holds the same table and must stay in step.
  static const char* const Exercices[] = {"= 0", "= 10", "IN (0, 10)", "= 1"};
  std::vector<std::string> c;
  // The column can stay unqualified because these conditions are run against a single note table,
  // unlike the account query.
  if (!Trim(f.Compte).empty()) c.push_back("CPT_CODE = " + Lit(Trim(f.Compte)));
  c.push_back(DansCodes(P + "_CAT", ElementsListe(f.Categories), "-"));
  c.push_back(DansCodes(P + "_COL", ElementsListe(f.Collaborateurs), "???"));
  c.push_back(P + "_EXE " + Exercices[f.Exercice]);
  if (f.Statut == srSuspens) c.push_back(P + "_SUS = TRUE AND " + P + "_PER = FALSE");
  if (f.Statut == srPermanente) c.push_back(P + "_SUS = FALSE AND " + P + "_PER = TRUE");
  if (f.Terminees == trTerminees) c.push_back(P + "_REG = TRUE");
  if (f.Terminees == trNonTerminees) c.push_back(P + "_REG = FALSE");
  return Joindre(c);
}

// 0 stands for a missing date, which makes the date filter fall back from the change date to the
// note date.
TDateTime DateDe(TKELQuery& q, const std::string& Champ) {
  return q.FieldByName(Champ).IsNull() ? 0 : q.FieldByName(Champ).AsDateTime();
}

}  // namespace

TSelectionEditionPtSuspens SelectionEditionPtSuspens(const TFiltreRecap& f) {
  static const char* const Exercices[] = {"= 0", "= 10", "IN (0, 10)", "= 1"};
  TSelectionEditionPtSuspens s;
  std::vector<std::string> c;
  const std::vector<std::string> cycles = ElementsListe(f.Cycles);
  if (!cycles.empty()) c.push_back(DansCodes("BALANCE.CYC_CODE", cycles, ""));
  const std::string compte = Trim(f.Compte);
  if (!compte.empty())
    c.push_back("(NOTES_COMPTE.CPT_CODE = " + Lit(compte) + " OR NOTES_CAL_COMPTE.CPT_CODE = " + Lit(compte) + ")");
  // Both arguments come from the same list, so they are empty together and testing the first is
  // enough.
  auto deux = [](const std::string& a, const std::string& b) { return a.empty() ? a : "(" + a + " OR " + b + ")"; };
  c.push_back(deux(DansCodes("NC_CAT", ElementsListe(f.Categories), "-"), DansCodes("NCC_CAT", ElementsListe(f.Categories), "-")));
  c.push_back(deux(DansCodes("NC_COL", ElementsListe(f.Collaborateurs), "???"), DansCodes("NCC_COL", ElementsListe(f.Collaborateurs), "???")));
  c.push_back(std::string("(NC_EXE ") + Exercices[f.Exercice] + " OR NCC_EXE " + Exercices[f.Exercice] + ")");
  // These tests mix the two tables, so an account may pass with one mark from an ordinary note and
  // the other from a computed one. ConditionNotes applies the strict test to each note afterwards.
  if (f.Statut == srSuspens) c.push_back("(NC_SUS = TRUE OR NCC_SUS = TRUE) AND (NC_PER = FALSE OR NCC_PER = FALSE)");
  if (f.Statut == srPermanente) c.push_back("(NC_SUS = FALSE OR NCC_SUS = FALSE) AND (NC_PER = TRUE OR NCC_PER = TRUE)");
  if (f.Terminees == trTerminees) c.push_back("(NC_REG = TRUE OR NCC_REG = TRUE)");
  if (f.Terminees == trNonTerminees) c.push_back("(NC_REG = FALSE OR NCC_REG = FALSE)");
  s.RequeteSelection = RequeteComptes(Joindre(c));
  s.ConditionNote = ConditionNotes(f, "NC");
  s.ConditionNoteCalcul = ConditionNotes(f, "NCC");
  s.NoteStatut = f.Statut == srSuspens ? 'S' : f.Statut == srPermanente ? 'P' : 'T';
  // Periode drives the ledger dates in LireEditionPtSuspens: 0 for N, 1 for N+1, 2 for both, 3 for
  // N-1.
  s.Periode = f.Exercice == erN ? 0 : f.Exercice == erNP1 ? 1 : f.Exercice == erNEtNP1 ? 2 : 3;
  // The date bounds stay out of the SQL because the date compared depends on whether the note has
  // been changed.
  s.Debut = f.Debut, s.Fin = f.Fin, s.DateDebut = f.DateDebut, s.DateFin = f.DateFin;
  return s;
}

TSelectionEditionPtSuspens SelectionCataloguePtSuspens() {
  // Once the revision date is past the end of N, the open points of N+1 are listed with those of
  // N. The ledger period set below stays on N in both cases.
  const bool np1 = FinExercice() < DateRevision();
  TSelectionEditionPtSuspens s;
  const std::string exe = np1 ? "IN (0, 10)" : "= 0";
  s.ConditionNote = "NC_SUS = TRUE AND NC_REG = FALSE AND NC_EXE " + exe;
  s.ConditionNoteCalcul = "NCC_SUS = TRUE AND NCC_REG = FALSE AND NCC_EXE " + exe;
  s.RequeteSelection = RequeteComptes("((NC_SUS = TRUE AND NC_REG = FALSE) OR (NCC_SUS = TRUE AND NCC_REG = FALSE)) AND (NC_EXE " +
                                      exe + " OR NCC_EXE " + exe + ")");
  s.NoteStatut = 'S';
  s.Periode = 0;
  return s;
}

// Reads the print account by account, in the order of the selection query, with up to three
// further queries for each account.
std::vector<TCompteEditionPtSuspens> LireEditionPtSuspens(const TSelectionEditionPtSuspens& s) {
  std::map<std::string, std::string> categories;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE"); !q->Eof();
       q->Next())
    categories[q->FieldByName("CN_CODE").AsString()] = q->FieldByName("CN_LIB").AsString();

  TDateTime debut = DebutExercice(), fin = FinExercice();
  if (s.Periode == 1) debut = DebutExerciceNPlus(1), fin = FinExerciceNPlus(1);
  // Only the end moves: the window runs from the start of N to the end of N+1.
  if (s.Periode == 2) fin = FinExerciceNPlus(1);
  if (s.Periode == 3) debut = DebutExerciceNMoins(1), fin = FinExerciceNMoins(1);
  const KELValSQL& v = KELValSQLJet::Instance();

  // Fills n from the current row of either table, P giving the column prefix. It returns false,
  // before touching n, when the note falls outside the date bounds.
  auto note = [&](TKELQuery& q, const std::string& P, const std::string& Texte, TNoteEditionPtSuspens& n) {
    if (s.Debut || s.Fin) {
      TDateTime d = DateDe(q, P + "_DATE_MODIF");
      if (d == 0) d = DateDe(q, P + "_DATE");
      // Both bounds are included. A note with no date at all counts as 0, so it falls before any
      // positive start date but passes when only an end is set.
      if ((s.Debut && d < s.DateDebut) || (s.Fin && d > s.DateFin)) return false;
    }
    n.Texte = q.FieldByName(Texte).AsString();
    for (char& c : n.Texte)
      if (c == '\t') c = ' ';
    const std::string col = Trim(q.FieldByName(P + "_COL").AsString());
    // The date printed is the note's own, whereas the filter above looks at the change date first.
    if (!col.empty()) n.Texte += "\n" + col + " Le " + KELFormater::Date(DateDe(q, P + "_DATE"));
    const auto cat = categories.find(q.FieldByName(P + "_CAT").AsString());
    n.Categorie = cat == categories.end() ? "-" : cat->second;
    n.Sus = q.FieldByName(P + "_SUS").AsBoolean();
    n.Per = q.FieldByName(P + "_PER").AsBoolean();
    n.Reg = q.FieldByName(P + "_REG").AsBoolean();
    n.Statut = n.Sus ? "Point en suspens" : n.Per ? "Permanente" : "-";
    return true;
  };

  std::vector<TCompteEditionPtSuspens> comptes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", s.RequeteSelection); !q->Eof(); q->Next()) {
    TCompteEditionPtSuspens c;
    c.Compte = q->FieldByName("CPT_CODE").AsString();
    c.Cycle = q->FieldByName("CYC_CODE").AsString();
    bool echec = false;
    Currency total;
    for (std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
             "DB_D_COMPTA",
             "SELECT CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_REG, NCC_COL, NCC_DATE, NCC_DATE_MODIF, NCC_CAT, NCC_SUS, NCC_PER FROM "
             "NOTES_CAL_COMPTE WHERE CPT_CODE = " + Lit(c.Compte) + " AND (" + s.ConditionNoteCalcul + ") AND NCC_JS = FALSE "
             "ORDER BY NCC_CODE");
         !n->Eof(); n->Next()) {
      TNoteEditionPtSuspens e;
      if (!note(*n, "NCC", "NCC_TXT", e)) continue;
      // A failing formula keeps its note, marked " #CALCUL", and the loop goes on to the next
      // ones. Amounts are rounded before being added, so the total equals the sum of the printed
      // figures.
      try {
        const Currency m = Currency::DepuisDouble(EvaluerFormuleNote(n->FieldByName("NCC_FORMULE").AsString())).Arrondir(2);
        e.Montant = KELFormater::Nombre(m, ktcMonnetaire);
        total += m;
      } catch (const std::exception&) {
        e.Montant = " #CALCUL";
        echec = true;
      }
      c.Calculs.push_back(std::move(e));
    }
    // One failure replaces the total, since a partial sum would pass for a complete one.
    c.Total = echec ? "#CALCUL" : KELFormater::Nombre(total, ktcMonnetaire);
    for (std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
             "DB_D_COMPTA",
             "SELECT CPT_CODE, NC_NOTE, NC_REG, NC_COL, NC_DATE, NC_DATE_MODIF, NC_CAT, NC_SUS, NC_PER FROM NOTES_COMPTE WHERE "
             "CPT_CODE = " + Lit(c.Compte) + " AND NC_TYP = 0 AND (" + s.ConditionNote + ") ORDER BY NC_CODE");
         !n->Eof(); n->Next()) {
      TNoteEditionPtSuspens e;
      if (note(*n, "NC", "NC_NOTE", e)) c.Notes.push_back(std::move(e));
    }
    // The account query ignores the date bounds, so an account may end up with no note inside
    // them; it is dropped before its ledger is read. Without bounds, an account with no note left
    // stays in the list.
    if ((s.Debut || s.Fin) && c.Calculs.empty() && c.Notes.empty()) continue;

    // The ledger lines of the period, on an account that prints them; N-1 from the archived lines.
    const bool h = s.Periode == 3;
    // The archived tables have the same layout under other names. The names are switched here and
    // the columns aliased in the query, so one loop serves both.
    const std::string l = h ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE", e = h ? "HISTO_ECRITURE" : "ECRITURE";
    const std::string le = h ? "HLE_" : "LE_", an = h ? "HE_ANNEE" : "ECR_ANNEE", mo = h ? "HE_MOIS" : "ECR_MOIS",
                      code = h ? "HE_CODE" : "ECR_CODE";
    // An entry holds the year and month and its lines hold the day, so the date has to be
    // assembled before it can be compared with the period.
    const std::string date = "DATESERIAL(" + an + ", " + mo + ", " + le + "JOUR)";
    // The account's own flags decide here: without CPT_NOTE_IMPGL the query returns nothing, and
    // with CPT_NOTE_LET it drops the lines whose LET column is filled, unless they are marked
    // partial.
    for (std::unique_ptr<TKELQuery> g = KELBdd::CreerRequete(
             "DB_D_COMPTA",
             "SELECT " + le + "LIB AS LIB, " + le + "DEB_PIV AS DEB, " + le + "CRE_PIV AS CRE, " + le + "JOUR AS JOUR, " + mo + " AS MOIS, " +
                 an + " AS ANNEE, " + le + "PIECE AS PIECE, " + e + ".JNL_CODE AS JNL FROM (" + l + " INNER JOIN " + e + " ON " + e + "." +
                 code + " = " + l + "." + code + ") INNER JOIN COMPTE ON COMPTE.CPT_CODE = " + l + ".CPT_CODE WHERE " + l +
                 ".CPT_CODE = " + Lit(c.Compte) + " AND COMPTE.CPT_NOTE_IMPGL = TRUE AND (COMPTE.CPT_NOTE_LET = FALSE OR " + le +
                 "LET IS NULL OR " + le + "LET = \"\" OR " + le + "LET_PARTIEL = TRUE) AND " + date + " >= " + v.LaDate(debut) +
                 " AND " + date + " <= " + v.LaDate(fin) + " ORDER BY " + an + ", " + mo + ", " + le + "JOUR");
         !g->Eof(); g->Next()) {
      TLigneGLPtSuspens ligne;
      TryEncodeDate(g->FieldByName("ANNEE").AsInteger(), g->FieldByName("MOIS").AsInteger(), g->FieldByName("JOUR").AsInteger(),
                    ligne.Date);
      ligne.Libelle = g->FieldByName("LIB").AsString();
      ligne.Debit = g->FieldByName("DEB").AsFloat();
      ligne.Credit = g->FieldByName("CRE").AsFloat();
      ligne.Piece = g->FieldByName("PIECE").AsString();
      ligne.Journal = g->FieldByName("JNL").AsString();
      c.GrandLivre.push_back(std::move(ligne));
    }
    comptes.push_back(std::move(c));
  }
  return comptes;
}

std::string TitreEditionPtSuspens(char NoteStatut) {
  std::string t = NoteStatut == 'P' ? "Liste des notes permanentes"
                  : NoteStatut == 'S' ? "Liste des points en suspens"
                                      : "Liste des notes de compte";
  // The date is added only when the revision date is not before the start of the current exercise.
  if (DebutExercice() <= DateRevision()) t += " au " + KELFormater::Date(DateRevision());
  return t;
}

}  // namespace kel
