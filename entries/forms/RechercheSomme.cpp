/*
 * Searches the lines of the current and archived entries by amount, account, journal, text, date,
 * document number or FEC number. RechercherSomme drives it: the criteria become one WHERE clause
 * per set of tables, the dates decide which set is queried, and the rows found are read into one
 * list sorted by date. Both SELECTs give their columns the same names, so a single loop reads
 * them. The display filter, the period test and the sort then work on the lines in memory, while
 * the amount tolerance is kept per user in the registry.
 */
#include "entries/forms/RechercheSomme.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

const char* const CleTolerance = "Software\\VELTA-ROMIS\\ZozIvedid\\Recherche Somme";

std::string LitteralSomme(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// 5 March 2024 gives 20240305, the same number the SQL computes from its separate year, month and
// day columns, so the two compare as integers.
int32_t DateEntiereSomme(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return a * 10000 + m * 100 + j;
}

bool CommenceParEtoileSomme(const std::string& s) { return !s.empty() && s.front() == '*'; }

}  // namespace

// A title's position is the column number TrierLignesRechercheSomme expects, 0 for the date to 10
// for the original credit; both must change together.
const char* const TitresRechercheSomme[11] = {"Date",     "Jnl.",        "Pièce",        "Facture",
                                              "Compte",   "Libellé",     "Lettrage",     "Débit pivot",
                                              "Crédit pivot", "Débit origine", "Crédit origine"};

// The same criteria serve both sets of tables; Histo only switches the table and column prefixes.
// Each criterion given adds one bracketed condition. The result starts with " WHERE ", or is empty
// when no criterion is set, which RequeteRechercheSomme relies on to refuse the search.
std::string ConditionRechercheSomme(const TCriteresRechercheSomme& C, bool Histo) {
  const std::string E = Histo ? "HISTO_ECRITURE.HE_" : "ECRITURE.ECR_";
  const std::string L = Histo ? "HISTO_LIGNE_ECRITURE.HLE_" : "LIGNE_ECRITURE.LE_";
  const std::string ligne = Histo ? "HISTO_LIGNE_ECRITURE." : "LIGNE_ECRITURE.";
  const std::string ecriture = Histo ? "HISTO_ECRITURE." : "ECRITURE.";
  std::vector<std::string> parts;
  // The largest currency value stands for "any amount".
  const Currency tolerance = C.Tolerance == Currency::DepuisBrut(INT64_MAX) ? Currency() : C.Tolerance;
  // Zero for both means no amount criterion. A zero amount with a tolerance of 0.50 does search,
  // from -0.50 to 0.50.
  if (C.Somme != Currency() || tolerance != Currency()) {
    const std::string bas = KELValSQL::Monnaie(C.Somme - tolerance), haut = KELValSQL::Monnaie(C.Somme + tolerance);
    const std::string d = L + (C.MonnaieOrg ? "DEB_ORG" : "DEB_PIV"), c = L + (C.MonnaieOrg ? "CRE_ORG" : "CRE_PIV");
    // A line matches on its debit or on its credit, and the opposite side must be 0. With 100 and
    // a tolerance of 0.50, a debit of 99.80 and a credit of 100.50 both match.
    parts.push_back(Format("(((%s BETWEEN %s AND %s) AND (%s = 0)) OR ((%s BETWEEN %s AND %s) AND (%s = 0)))", d, bas,
                           haut, c, c, bas, haut, d));
  }
  if (C.ParListe) {
    std::string in;
    for (const std::string& compte : C.Comptes) in += (in.empty() ? "" : ", ") + LitteralSomme(compte);
    // An empty list still yields one literal, because IN () is not valid SQL. It adds a condition
    // all the same, whereas a range lacking a bound adds none.
    parts.push_back("(" + ligne + "CPT_CODE IN (" + (in.empty() ? LitteralSomme("") : in) + "))");
  } else if (!C.CompteDeb.empty() && !C.CompteFin.empty()) {
    parts.push_back("(" + ligne + "CPT_CODE BETWEEN " + LitteralSomme(C.CompteDeb) + " AND " + LitteralSomme(C.CompteFin) + ")");
  }
  if (!C.CodeJnl.empty()) parts.push_back("(" + ecriture + "JNL_CODE = " + LitteralSomme(C.CodeJnl) + ")");
  // The text reaches LIKE as typed, without added wildcards, and may match the line's label, the
  // line's note or the entry's note.
  if (!C.Libelle.empty()) {
    const std::string p = LitteralSomme(C.Libelle);
    parts.push_back("((" + L + "LIB LIKE " + p + ") OR (" + L + "NOTE LIKE " + p + ") OR (" + E + "NOTE LIKE " + p + "))");
  }
  // Year and month come from the entry, the day from the line, hence the two prefixes. One missing
  // date drops the whole condition.
  if (C.DateDeb != 0 && C.DateFin != 0)
    parts.push_back(Format("((%sANNEE * 10000 + %sMOIS * 100 + %sJOUR) BETWEEN %d AND %d)", E, E, L,
                           DateEntiereSomme(C.DateDeb), DateEntiereSomme(C.DateFin)));
  if (!C.PieceDeb.empty() && !C.PieceFin.empty()) {
    const std::string col = L + (C.NumFacture ? "FACTURE" : "PIECE");
    // A leading "*" turns the range into a LIKE on that bound alone. The lower bound is looked at
    // first, and the other is then ignored, though both must be filled in to get here.
    if (CommenceParEtoileSomme(C.PieceDeb))
      parts.push_back("(" + col + " LIKE " + LitteralSomme(C.PieceDeb) + ")");
    else if (CommenceParEtoileSomme(C.PieceFin))
      parts.push_back("(" + col + " LIKE " + LitteralSomme(C.PieceFin) + ")");
    else
      parts.push_back("(" + col + " BETWEEN " + LitteralSomme(C.PieceDeb) + " AND " + LitteralSomme(C.PieceFin) + ")");
  }
  // A negative number means no criterion. Zero is a criterion of its own: lines whose entry has no
  // number yet but does have a DATE_VAL.
  if (C.NumFEC == 0)
    parts.push_back("((" + E + "NUM_FEC = 0) AND (" + E + "DATE_VAL IS NOT NULL) AND (" + E + "DATE_VAL <> 0))");
  else if (C.NumFEC > 0)
    parts.push_back(Format("(%sNUM_FEC = %d)", E, C.NumFEC));
  std::string r;
  for (const std::string& p : parts) r += (r.empty() ? " WHERE " : " AND ") + p;
  return r;
}

std::string RequeteRechercheSomme(const TCriteresRechercheSomme& C, TDateTime DebutExerciceCourant) {
  const std::string courante = ConditionRechercheSomme(C, false);
  // Testing one clause is enough, since the same criteria fill or leave empty both.
  if (courante.empty()) return std::string();
  const std::string actuelle =
      "SELECT ECRITURE.ECR_CODE AS ECR_CODE, ECRITURE.ECR_ANNEE AS ANNEE, ECRITURE.ECR_MOIS AS MOIS, "
      "LIGNE_ECRITURE.LE_JOUR AS JOUR, ECRITURE.JNL_CODE AS JNL_CODE, LIGNE_ECRITURE.LE_PIECE AS LE_PIECE, "
      "LIGNE_ECRITURE.LE_FACTURE AS LE_FACTURE, LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, LIGNE_ECRITURE.LE_LIB AS LE_LIB, "
      "LIGNE_ECRITURE.LE_LET AS LE_LET, LIGNE_ECRITURE.LE_DEB_PIV AS LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV AS LE_CRE_PIV, "
      "LIGNE_ECRITURE.LE_DEB_ORG AS LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG AS LE_CRE_ORG, LIGNE_ECRITURE.LE_CODE AS LE_CODE, "
      "LIGNE_ECRITURE.LE_LET_PARTIEL AS LE_LET_PARTIEL, LIGNE_ECRITURE.LE_ORDRE AS LE_ORDRE, ECRITURE.ECR_EIC AS ECR_EIC, "
      "COMPTE.CPT_JNL_CENTR AS CPT_JNL_CENTR, 0 AS HISTO FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON "
      "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) LEFT JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE" +
      courante;
  // UNION ALL pairs columns by position, so this list must keep the order and number of the one
  // above. The constant ECR_EIC fills the place of a column read only from the current entries,
  // and HISTO tells the two sources apart.
  const std::string histo =
      "SELECT HISTO_ECRITURE.HE_CODE AS ECR_CODE, HISTO_ECRITURE.HE_ANNEE AS ANNEE, HISTO_ECRITURE.HE_MOIS AS MOIS, "
      "HISTO_LIGNE_ECRITURE.HLE_JOUR AS JOUR, HISTO_ECRITURE.JNL_CODE AS JNL_CODE, HISTO_LIGNE_ECRITURE.HLE_PIECE AS LE_PIECE, "
      "HISTO_LIGNE_ECRITURE.HLE_FACTURE AS LE_FACTURE, HISTO_LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, "
      "HISTO_LIGNE_ECRITURE.HLE_LIB AS LE_LIB, HISTO_LIGNE_ECRITURE.HLE_LET AS LE_LET, "
      "HISTO_LIGNE_ECRITURE.HLE_DEB_PIV AS LE_DEB_PIV, HISTO_LIGNE_ECRITURE.HLE_CRE_PIV AS LE_CRE_PIV, "
      "HISTO_LIGNE_ECRITURE.HLE_DEB_ORG AS LE_DEB_ORG, HISTO_LIGNE_ECRITURE.HLE_CRE_ORG AS LE_CRE_ORG, "
      "HISTO_LIGNE_ECRITURE.HLE_CODE AS LE_CODE, HISTO_LIGNE_ECRITURE.HLE_LET_PARTIEL AS LE_LET_PARTIEL, "
      "HISTO_LIGNE_ECRITURE.HLE_ORDRE AS LE_ORDRE, 0 AS ECR_EIC, COMPTE.CPT_JNL_CENTR AS CPT_JNL_CENTR, 1 AS HISTO FROM "
      "(HISTO_LIGNE_ECRITURE INNER JOIN HISTO_ECRITURE ON HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE) LEFT "
      "JOIN COMPTE ON HISTO_LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE" +
      ConditionRechercheSomme(C, true);
  // Only a full date range can spare one of the sources. With a year starting on 1 January 2024,
  // February to March 2024 reads the current entries, 2023 alone the archived ones, and November
  // 2023 to February 2024 both.
  const bool bornee = C.DateDeb != 0 && C.DateFin != 0;
  if (bornee && C.DateDeb >= DebutExerciceCourant) return actuelle;
  if (bornee && C.DateFin < DebutExerciceCourant) return histo;
  return histo + " UNION ALL " + actuelle;
}

// False means only that no criterion was given; a search that finds nothing returns true with
// Lignes empty.
bool RechercherSomme(const TCriteresRechercheSomme& C, std::vector<TLigneRechercheSomme>& Lignes) {
  Lignes.clear();
  const std::string sql = RequeteRechercheSomme(C, DebutExercice());
  if (sql.empty()) {
    KelMessageDlg::Afficher("Aucun paramètre renseigné !", mtWarning, mbOKSeul);
    return false;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  const auto montant = [&](const char* Champ) {
    const TField& f = q->FieldByName(Champ);
    return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
  };
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneRechercheSomme l;
    TDateTime d = 0;
    // A day, month and year that make no valid date leave the line's default date, and the line is
    // still listed.
    if (TryEncodeDate(q->FieldByName("ANNEE").AsInteger(), q->FieldByName("MOIS").AsInteger(),
                      q->FieldByName("JOUR").AsInteger(), d))
      l.Date = d;
    l.Jnl = q->FieldByName("JNL_CODE").AsString();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Facture = q->FieldByName("LE_FACTURE").AsString();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Lettrage = q->FieldByName("LE_LET").AsString();
    l.DebitPivot = montant("LE_DEB_PIV");
    l.CreditPivot = montant("LE_CRE_PIV");
    l.DebitOrigine = montant("LE_DEB_ORG");
    l.CreditOrigine = montant("LE_CRE_ORG");
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    l.LeOrdre = q->FieldByName("LE_ORDRE").AsInteger();
    l.EcrEIC = q->FieldByName("ECR_EIC").IsNull() ? 0 : q->FieldByName("ECR_EIC").AsInteger();
    l.LetPartiel = !q->FieldByName("LE_LET_PARTIEL").IsNull() && q->FieldByName("LE_LET_PARTIEL").AsBoolean();
    l.CptJnlCentr = q->FieldByName("CPT_JNL_CENTR").AsString();
    l.Histo = q->FieldByName("HISTO").AsInteger() != 0;
    Lignes.push_back(std::move(l));
  }
  // The query has no ORDER BY, so the initial order by ascending date is made here.
  TrierLignesRechercheSomme(Lignes, 0, true);
  return true;
}

// Whether only partial letterings are wanted matters for lettered lines alone; unlettered ones
// pass the first two tests. A lettering made of blanks counts as none.
bool LigneRechercheSommeAffichee(const TLigneRechercheSomme& L, const TFiltresRechercheSomme& F) {
  const bool lettree = !Trim(L.Lettrage).empty();
  if (lettree && !F.Lettrees) return false;
  if (lettree && F.UniquementPartiel && !L.LetPartiel) return false;
  if (!F.Centralisation && L.CptJnlCentr == "T") return false;
  return true;
}

// Returns -1 before the current financial year, 0 within it and 1 after it; both end dates count
// as within.
int32_t PeriodeLigneRechercheSomme(TDateTime Date) {
  if (Date < DebutExercice()) return -1;
  return Date > FinExercice() ? 1 : 0;
}

void TrierLignesRechercheSomme(std::vector<TLigneRechercheSomme>& Lignes, int32_t Colonne, bool Croissant) {
  // Only the member for the chosen column is filled; the others are equal on every line, so
  // comparing the tuples comes down to that column.
  const auto cle = [Colonne](const TLigneRechercheSomme& l) -> std::tuple<TDateTime, std::string, Currency> {
    switch (Colonne) {
      case 0: return {l.Date, std::string(), Currency()};
      case 1: return {0, l.Jnl, Currency()};
      case 2: return {0, l.Piece, Currency()};
      case 3: return {0, l.Facture, Currency()};
      case 4: return {0, l.Compte, Currency()};
      case 5: return {0, l.Libelle, Currency()};
      case 6: return {0, l.Lettrage, Currency()};
      case 7: return {0, std::string(), l.DebitPivot};
      case 8: return {0, std::string(), l.CreditPivot};
      case 9: return {0, std::string(), l.DebitOrigine};
      // Any number outside 0 to 9 sorts by the original credit, so an unknown column raises no
      // error.
      default: return {0, std::string(), l.CreditOrigine};
    }
  };
  // Stable, so lines with equal keys keep their previous order: sorting by account and then by
  // date leaves each date's lines in account order.
  std::stable_sort(Lignes.begin(), Lignes.end(), [&](const TLigneRechercheSomme& a, const TLigneRechercheSomme& b) {
    // Descending order swaps the operands instead of negating the result, because a negated "<" is
    // true for equal keys and breaks the ordering std::stable_sort requires.
    return Croissant ? cle(a) < cle(b) : cle(b) < cle(a);
  });
}

Currency ToleranceRechercheSomme() {
  std::string v = KELRegistre::Lire(HKEY_CURRENT_USER, CleTolerance, "Tolerance");
  // Both "0,05" and "0.05" are accepted, whatever the decimal separator of the workstation.
  std::replace(v.begin(), v.end(), ',', '.');
  double d = 0;
  TFormatSettings point = FormatSettings();
  point.DecimalSeparator = '.';
  // A missing, blank or unreadable value falls back to this default, while a stored 0 is read as 0
  // and kept.
  if (Trim(v).empty() || !TryStrToFloat(Trim(v), d, point)) return Currency::DepuisBrut(700);
  return Currency::DepuisDouble(d);
}

void EnregistrerToleranceRechercheSomme(Currency Tolerance) {
  // Uses the key and value name that ToleranceRechercheSomme reads; the text form is the one used
  // for amounts in the SQL.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleTolerance, "Tolerance", KELValSQL::Monnaie(Tolerance));
}

// Changes Texte in place and returns the message to show, empty when nothing was removed.
std::string RetirerCaracteresInterditsRecherche(std::string& Texte, bool ServeurBDD) {
  std::string message;
  if (Texte.find('"') != std::string::npos) {
    Texte.erase(std::remove(Texte.begin(), Texte.end(), '"'), Texte.end());
    message = "Le libellé ne doit pas contenir de guillemets !";
  }
  if (ServeurBDD && Texte.find('%') != std::string::npos) {
    Texte.erase(std::remove(Texte.begin(), Texte.end(), '%'), Texte.end());
    // One message at most: when both characters were present both are removed, but only the one
    // about quotes is reported.
    if (message.empty()) message = "Le libellé ne doit pas contenir de pourcentage !";
  }
  return message;
}

}  // namespace kel
