/*
 * Finds booked lines to carry over to the bank complement, in two passes over the accounting
 * database. EcrituresDuCompteCBC collects the entries that touch the bank account, then
 * ChercherLignesCBC applies the criteria and keeps the lines whose entry is in that set. The lines
 * found go to a temporary table, which also holds their ticks between calls: InverserTransfertCBC
 * flips a tick there, LignesTrouveesCBC reads the table back and LignesACopierCBC keeps the ticked
 * lines. A new search empties the table, and the ticks go with it. The caller passes in the codes
 * already used, which LignesUtiliseesCBC reads from another database.
 */
#include "yearend/bank/ChercherEcritureCBC.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// Goes straight after FROM. Jet wants the first join in parentheses as soon as a third table is
// joined.
constexpr const char* Jointures =
    "(JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON "
    "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE";
// No single column holds a line's date: year and month are in ECR_ANNEE and ECR_MOIS, the day in
// LE_JOUR. A query using this expression must therefore join ECRITURE and LIGNE_ECRITURE.
constexpr const char* DateLigne = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";

// Writes a date as a Jet call, which does not depend on the regional date format: 31/12/2013 gives
// DATESERIAL(2013, 12, 31). The time of day is lost.
std::string DateSerial(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// Searching from position 0 backwards can only match at the very start: "512100" is a bank
// account, "751200" is not.
bool LigneDeBanque(const std::string& Compte) { return Compte.rfind("512", 0) == 0 || Compte.rfind("514", 0) == 0; }

bool LireDate(const std::string& Texte, TDateTime& D) { return TryStrToDate(Trim(Texte), D); }

}  // namespace

std::vector<TJournalCBC> JournauxTresorerieCBC() {
  std::vector<TJournalCBC> r;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 3 ORDER BY JNL_CODE");
  for (; !q->Eof(); q->Next()) r.push_back({Trim(q->FieldByName("JNL_CODE").AsString()), q->FieldByName("JNL_LIB").AsString()});
  return r;
}

TDateTime DateDebutRechercheCBC() { return std::floor(DateRevision()) + 1; }

TDateTime DateFinRechercheCBC() {
  // The length is counted in days. For an exercise from 01/01/2013 to 31/12/2013 the difference is
  // 364, and 01/01/2014 + 364 is 31/12/2014.
  return std::floor(FinExercice()) + 1 + (std::floor(FinExercice()) - std::floor(DebutExercice()));
}

std::string VerifierCriteresCBC(const TCriteresCBC& C) {
  if (!C.TousJournaux && Trim(C.Journal).empty()) return "Saisie du journal non valide !";
  if (C.ParDate) {
    TDateTime deb = 0, fin = 0;
    // A date that cannot be read is said before any comparison is made with it.
    if (!LireDate(C.DateDebut, deb) || !LireDate(C.DateFin, fin)) return "Saisie de date non valide !";
    // Whole days are compared, so a search on a single day, with both dates equal, is accepted.
    if (std::floor(deb) > std::floor(fin)) return "La date de début est supérieure à la date de fin !";
    const TDateTime rev = std::floor(DateRevision());
    if (std::floor(deb) < rev || std::floor(fin) < rev) return "Les dates doivent êtres supérieures à la date de situation !";
  }
  // This comparison is made whatever ParValeur says. Equal bounds pass, and then search for one
  // exact amount.
  if (C.Mini > C.Maxi) return "La valeur maximum est inférieure à la valeur minimum !";
  return std::string();
}

std::set<int32_t> EcrituresDuCompteCBC(const std::string& Compte, int32_t* NbLignes) {
  std::set<int32_t> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.CPT_CODE FROM %s WHERE (JNL_NATURE = 3) AND (%s > %s)", Jointures,
                            DateLigne, DateSerial(DateRevision())));
  const std::string compte = Trim(Compte);
  int32_t n = 0;
  // The account is compared here and not in the query, so that n counts the lines of every account
  // read, and so that both sides are trimmed. An entry with two lines on the account goes into the
  // set once.
  for (; !q->Eof(); q->Next(), ++n)
    if (Trim(q->FieldByName("CPT_CODE").AsString()) == compte) r.insert(q->FieldByName("ECR_CODE").AsInteger());
  if (NbLignes != nullptr) *NbLignes = n;
  return r;
}

void CreerTableLignesTrouveesCBC() {
  // The primary key on LE_CODE allows one row per booked line, so ChercherLignesCBC has to remove
  // duplicate codes before it inserts.
  RecreerTableTemp("DB_TEMP", TableLignesTrouveesCBC,
                   "CREATE TABLE TMP_CBC_LGN_TROUVE (LE_CODE LONG, ECR_CODE LONG, JNL_CODE TEXT(4), ECR_DATE DATE, LE_PIECE TEXT(16), "
                   "CPT_CODE TEXT(13), LE_LIB TEXT(50), LE_DEB_ORG DOUBLE, LE_CRE_ORG DOUBLE, ECR_MON TEXT(1), LE_ORDRE LONG, "
                   "LE_TRANSFERT BIT);"
                   "CREATE INDEX PrimaryKey ON TMP_CBC_LGN_TROUVE (LE_CODE) WITH PRIMARY;"
                   "CREATE INDEX LE_CODE ON TMP_CBC_LGN_TROUVE (LE_CODE, ECR_DATE)");
}

int32_t ChercherLignesCBC(const TCriteresCBC& C, const std::set<int32_t>& Ecritures, const std::function<void()>& Avancer) {
  // The criteria are checked before the table is touched: a refused search throws and leaves the
  // previous lines and their ticks in place.
  const std::string refus = VerifierCriteresCBC(C);
  if (!refus.empty()) throw EGestion(refus);
  if (!KELBdd::ExisteTable("DB_TEMP", TableLignesTrouveesCBC)) CreerTableLignesTrouveesCBC();
  KELBdd::ExecuterSQL(Temp(), "DELETE FROM TMP_CBC_LGN_TROUVE");
  std::string w = C.TousJournaux ? "(JNL_NATURE = 3)" : "(JOURNAL.JNL_CODE = " + Jet().Texte(Trim(C.Journal)) + ")";
  // The accounts are compared as texts, not as numbers: from "6" to "7" takes 606000 but not
  // 706000, which sorts after "7".
  if (C.ParComptes)
    w += Format(" AND (LIGNE_ECRITURE.CPT_CODE >= %s) AND (LIGNE_ECRITURE.CPT_CODE <= %s)", Jet().Texte(Trim(C.CompteDebut)),
                Jet().Texte(Trim(C.CompteFin)));
  else
    w += " AND (LIGNE_ECRITURE.CPT_CODE >= \"1\") AND (LIGNE_ECRITURE.CPT_CODE <= \"ZZZZZZZZZZZZZ\")";
  if (C.ParDate) {
    TDateTime deb = 0, fin = 0;
    // The results are not tested because VerifierCriteresCBC, called above with the same criteria,
    // has already read both texts successfully.
    LireDate(C.DateDebut, deb);
    LireDate(C.DateFin, fin);
    w += Format(" AND (%s >= %s) AND (%s <= %s)", DateLigne, DateSerial(deb), DateLigne, DateSerial(fin));
  } else {
    // Without typed dates only the start is bounded; DateFinRechercheCBC is not applied here.
    w += Format(" AND (%s >= %s)", DateLigne, DateSerial(DateDebutRechercheCBC()));
  }
  if (C.ParValeur) {
    const std::string mini = Jet().Reel(C.Mini.EnDouble()), maxi = Jet().Reel(C.Maxi.EnDouble());
    // A line passes when either its debit or its credit lies between the bounds, bounds included.
    w += Format(" AND (((LE_DEB_ORG >= %s) AND (LE_DEB_ORG <= %s)) OR ((LE_CRE_ORG >= %s) AND (LE_CRE_ORG <= %s)))", mini, maxi, mini, maxi);
  }
  // The codes are collected first, and the block ends the life of this query before the loop below
  // opens others and writes.
  std::vector<int32_t> codes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.ECR_CODE FROM %s WHERE %s", Jointures, w));
    // Entries are filtered here against the set, which keeps the SQL short however many there are.
    // An empty set finds no line.
    for (; !q->Eof(); q->Next())
      if (Ecritures.count(q->FieldByName("ECR_CODE").AsInteger()) > 0) codes.push_back(q->FieldByName("LE_CODE").AsInteger());
  }
  // Each line once, in ascending text order of its code.
  std::sort(codes.begin(), codes.end(), [](int32_t a, int32_t b) { return std::to_string(a) < std::to_string(b); });
  // std::unique only removes neighbours, so it relies on the sort above. That order is textual:
  // 100, then 20, then 3.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (int32_t code : codes) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT LIGNE_ECRITURE.LE_CODE, ECRITURE.ECR_CODE, ECRITURE.JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, "
               "LIGNE_ECRITURE.CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, ECR_MON, LE_ORDRE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
               "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LIGNE_ECRITURE.LE_CODE = %d",
               code));
    // The line may have been deleted since the first query; there is then nothing to copy.
    if (q->Eof()) continue;
    const auto texte = [&q](const char* Champ) { return Jet().Texte(q->FieldByName(Champ).AsString()); };
    // A NULL amount is stored as 0, so the rows written here always hold a number on both sides.
    const auto reel = [&q](const char* Champ) { return Jet().Reel(q->FieldByName(Champ).IsNull() ? 0.0 : q->FieldByName(Champ).AsFloat()); };
    const TDateTime date = EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                      q->FieldByName("LE_JOUR").AsInteger());
    KELBdd::ExecuterSQL(
        Temp(), Format("INSERT INTO TMP_CBC_LGN_TROUVE (LE_CODE, ECR_CODE, JNL_CODE, ECR_DATE, LE_PIECE, CPT_CODE, LE_LIB, LE_DEB_ORG, "
                       "LE_CRE_ORG, ECR_MON, LE_ORDRE, LE_TRANSFERT) VALUES (%d, %d, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s)",
                       code, q->FieldByName("ECR_CODE").AsInteger(), texte("JNL_CODE"), Jet().LaDate(date), texte("LE_PIECE"),
                       texte("CPT_CODE"), texte("LE_LIB"), reel("LE_DEB_ORG"), reel("LE_CRE_ORG"), texte("ECR_MON"),
                       q->FieldByName("LE_ORDRE").IsNull() ? 0 : q->FieldByName("LE_ORDRE").AsInteger(), Jet().Booleen(false)));
    if (Avancer) Avancer();
  }
  return static_cast<int32_t>(codes.size());
}

std::vector<TLigneTrouveeCBC> LignesTrouveesCBC(bool AfficherUtilisees, const std::set<int32_t>& Utilisees) {
  std::vector<TLigneTrouveeCBC> r;
  // Before the first search the table may not exist: the list is then empty, where the query would
  // fail.
  if (!KELBdd::ExisteTable("DB_TEMP", TableLignesTrouveesCBC)) return r;
  // LE_CODE is numeric in this table, so the reading order is 3, 20, 100 and not the order of
  // insertion.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), "SELECT LE_CODE, ECR_CODE, JNL_CODE, ECR_DATE, LE_PIECE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, ECR_MON, LE_ORDRE, "
              "LE_TRANSFERT FROM TMP_CBC_LGN_TROUVE ORDER BY LE_CODE, ECR_DATE");
  for (; !q->Eof(); q->Next()) {
    TLigneTrouveeCBC l;
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    if (!AfficherUtilisees && Utilisees.count(l.LeCode) > 0) continue;
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.Journal = Trim(q->FieldByName("JNL_CODE").AsString());
    l.Date = q->FieldByName("ECR_DATE").IsNull() ? 0 : q->FieldByName("ECR_DATE").AsDateTime();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Deb = q->FieldByName("LE_DEB_ORG").IsNull() ? Currency() : q->FieldByName("LE_DEB_ORG").AsCurrency();
    l.Cre = q->FieldByName("LE_CRE_ORG").IsNull() ? Currency() : q->FieldByName("LE_CRE_ORG").AsCurrency();
    const std::string m = q->FieldByName("ECR_MON").AsString();
    // A missing currency becomes a blank, not the 'E' a new TLigneTrouveeCBC starts with.
    l.Monnaie = m.empty() ? ' ' : m[0];
    l.Ordre = q->FieldByName("LE_ORDRE").IsNull() ? 0 : q->FieldByName("LE_ORDRE").AsInteger();
    l.Transfert = !q->FieldByName("LE_TRANSFERT").IsNull() && q->FieldByName("LE_TRANSFERT").AsBoolean();
    r.push_back(std::move(l));
  }
  return r;
}

bool InverserTransfertCBC(int32_t LeCode) {
  bool coche = false;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Temp(), Format("SELECT CPT_CODE, LE_TRANSFERT FROM TMP_CBC_LGN_TROUVE WHERE LE_CODE = %d", LeCode));
    // As ChercherLignesCBC writes its lines unticked and this function refuses bank accounts,
    // LignesACopierCBC does not return a bank line as its own counterpart.
    if (q->Eof() || LigneDeBanque(Trim(q->FieldByName("CPT_CODE").AsString()))) return false;
    coche = !q->FieldByName("LE_TRANSFERT").IsNull() && q->FieldByName("LE_TRANSFERT").AsBoolean();
  }
  // The query that read the tick is gone by the end of the block above, before its row is updated.
  // A second call restores the first state.
  KELBdd::ExecuterSQL(Temp(), Format("UPDATE TMP_CBC_LGN_TROUVE SET LE_TRANSFERT = %s WHERE LE_CODE = %d", Jet().Booleen(!coche), LeCode));
  return true;
}

std::set<int32_t> LignesUtiliseesCBC() {
  std::set<int32_t> r;
  // Rows tied to no booked line hold 0 or NULL; the comparison leaves out both.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT LE_CODE FROM CBC_SAISIE WHERE LE_CODE > 0");
  for (; !q->Eof(); q->Next()) r.insert(q->FieldByName("LE_CODE").AsInteger());
  return r;
}

std::vector<int32_t> LignesACopierCBC(bool AfficherUtilisees, const std::set<int32_t>& Utilisees) {
  std::vector<int32_t> r;
  // Goes through the same reading as the grid, so a ticked line that is hidden as already used is
  // not copied.
  for (const TLigneTrouveeCBC& l : LignesTrouveesCBC(AfficherUtilisees, Utilisees))
    if (l.Transfert) r.push_back(l.LeCode);
  return r;
}

}  // namespace kel
