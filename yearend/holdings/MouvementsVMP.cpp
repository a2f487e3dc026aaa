// The register following the ledger (see MouvementsVMP.h).
#include "yearend/holdings/MouvementsVMP.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// The date of a ledger line as the ledger's queries read it: a day past the month's end runs into the next
// month (31/04 is 01/05), a month past December into the next year.
TDateTime DateLigneGrandLivre(int Annee, int Mois, int Jour) {
  const int m = Mois - 1;
  // Division rounded down, since C++ truncates towards zero. Month 13 gives m = 12, one year on,
  // January; month 0 gives m = -1, one year back, December.
  const int annees = m >= 0 ? m / 12 : (m - 11) / 12;
  // Counting days from the first of the month never hands EncodeDate an impossible day: day 31 of
  // April is 1 April plus 30 days.
  return EncodeDate(Annee + annees, m - annees * 12 + 1, 1) + (Jour - 1);
}

const KELValSQL& Sql() { return KELValSQLJet::Instance(); }
// The time of day is dropped, so stored dates and the bounds they are compared with are whole
// days.
std::string DateSqlMvt(TDateTime Date) { return Sql().LaDate(std::floor(Date)); }

// Reads the first column only, without nulls or duplicates and in ascending order. Callers rely on
// this: begin() is the smallest code, and a Max over an empty table, which returns one null row,
// gives an empty set.
std::set<int32_t> Codes(const std::string& Alias, const std::string& Requete) {
  std::set<int32_t> c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  for (q->First(); !q->Eof(); q->Next())
    if (!q->Fields()[0]->IsNull()) c.insert(q->Fields()[0]->AsInteger());
  return c;
}

// An empty vector gives an empty string, which would make an invalid IN (), so callers build the
// statement only when there are codes.
std::string Liste(const std::vector<int32_t>& Codes) {
  std::string l;
  for (int32_t c : Codes) l += (l.empty() ? "" : ",") + std::to_string(c);
  return l;
}

// Returns 0, the register's value for "no entry", when there is no ledger line code or the line
// cannot be found.
int32_t EntreeDeLigne(int32_t LeCode) {
  if (LeCode <= 0) return 0;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
  q->First();
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

// Writes the line of a movement: a new one, or LgnCode rewritten.
int32_t EcrireLigne(int32_t LgnCode, int32_t CodeVMP, const TMouvementVMP& M, int32_t EcrCode) {
  // The debit alone decides: a debit of 500 is stored as mode "A" for 500, a credit of 700 as mode
  // "C" for 700. A movement with neither is stored as "C" for 0.
  const bool achat = M.Debit != Currency();
  const std::string mode = achat ? "A" : "C";
  const Currency montant = achat ? M.Debit : M.Credit;
  if (LgnCode > 0) {
    // Rewriting also moves the line to CodeVMP and puts its quantity back to 0, so a quantity
    // entered earlier has to be entered again. The disposal link LGN_VMP_ECR_CODE_PMV is not
    // touched.
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("UPDATE LIGNE_VMP SET LGN_VMP_LIB = %s, LGN_VMP_PIECE = %s, LGN_VMP_DATE = %s, LGN_VMP_MONTANT = %s, "
                               "LGN_VMP_MODE = %s, LGN_VMP_TYPE = \"E\", VMP_CODE = %d, LE_CODE = %d, ECR_CODE = %d, LGN_VMP_QTE = 0 "
                               "WHERE LGN_VMP_CODE = %d",
                               Sql().Texte(M.Lib).c_str(), Sql().Texte(M.Piece).c_str(), DateSqlMvt(M.Date).c_str(),
                               KELValSQL::Monnaie(montant).c_str(), Sql().Texte(mode).c_str(), CodeVMP, M.LeCode, EcrCode, LgnCode));
    return LgnCode;
  }
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("INSERT INTO LIGNE_VMP (LGN_VMP_LIB, LGN_VMP_PIECE, LGN_VMP_DATE, LGN_VMP_MONTANT, LGN_VMP_MODE, "
                             "LGN_VMP_TYPE, VMP_CODE, LE_CODE, ECR_CODE, LGN_VMP_QTE, LGN_VMP_ECR_CODE_PMV) VALUES (%s, %s, %s, %s, %s, "
                             "\"E\", %d, %d, %d, 0, 0)",
                             Sql().Texte(M.Lib).c_str(), Sql().Texte(M.Piece).c_str(), DateSqlMvt(M.Date).c_str(),
                             KELValSQL::Monnaie(montant).c_str(), Sql().Texte(mode).c_str(), CodeVMP, M.LeCode, EcrCode));
  // The new code is read back as the highest one, which holds as long as codes grow with each
  // insert. It runs right after the INSERT for that reason.
  const std::set<int32_t> c = Codes("DB_D_REVISION", "SELECT Max(LGN_VMP_CODE) FROM LIGNE_VMP");
  return c.empty() ? 0 : *c.rbegin();
}

}  // namespace

std::vector<std::pair<int32_t, std::string>> TitresDuCompte(const std::string& Compte) {
  std::vector<std::pair<int32_t, std::string>> t;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT VMP_CODE, VMP_CATEG, VMP_CPT FROM VMP WHERE VMP_CPT = " + Sql().Texte(Compte) + " ORDER BY VMP_CATEG");
  for (q->First(); !q->Eof(); q->Next())
    t.emplace_back(q->Fields()[0]->AsInteger(), q->Fields()[1]->IsNull() ? std::string() : Trim(q->Fields()[1]->AsString()));
  return t;
}

// Adds a line each time it is called, without looking for one already tied to the same ledger
// line; RecupererMouvementsVMP is the method that makes that check.
int32_t AjouterLigneEcriture(int32_t CodeVMP, const TMouvementVMP& Mouvement) {
  return EcrireLigne(0, CodeVMP, Mouvement, EntreeDeLigne(Mouvement.LeCode));
}

int32_t GestionVMPSaisieComptable(const std::string& Compte, const TMouvementVMP& Mouvement,
                                  std::vector<std::pair<int32_t, std::string>>& Titres) {
  // Filled before the count is tested, so when 0 comes back the caller can tell an account with no
  // security from one shared by several, where a choice is needed.
  Titres = TitresDuCompte(Compte);
  if (Titres.size() != 1) return 0;
  return AjouterLigneEcriture(Titres.front().first, Mouvement);
}

// Reads the ledger lines into memory first, then writes them all in one transaction. Running it
// again rewrites the same register lines rather than adding more.
int32_t RecupererMouvementsVMP(int32_t CodeVMP, const std::string& Compte, TPeriodeMouvementsVMP Periode) {
  // The account compared as a whole: a "%" or "_" typed in it is no pattern.
  const std::string cpt = Sql().Texte(Compte);
  const std::string n =
      "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LIGNE_ECRITURE.LE_CODE, ECRITURE.ECR_CODE FROM "
      "JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = "
      "ECRITURE.JNL_CODE WHERE ((CPT_CODE = " + cpt + ") AND (JNL_NATURE = 3)) ORDER BY LIGNE_ECRITURE.LE_CODE";
  // Same columns in the same order as the query above, so one loop reads both by position. History
  // lines have no current entry, hence the constant 0 as entry code, and their HLE_CODE takes the
  // place of LE_CODE.
  const std::string nx =
      "SELECT HE_ANNEE, HE_MOIS, HLE_JOUR, HLE_PIECE, HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV, HISTO_LIGNE_ECRITURE.HLE_CODE, 0 FROM "
      "JOURNAL INNER JOIN (HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE) ON "
      "JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE WHERE ((CPT_CODE = " + cpt + ") AND (JNL_NATURE = 3)) ORDER BY "
      "HISTO_LIGNE_ECRITURE.HLE_CODE";
  std::vector<std::string> requetes;
  // Each test excludes the opposite period, so a value that is neither N nor NMoinsX runs both
  // queries, current exercise first.
  if (Periode != TPeriodeMouvementsVMP::NMoinsX) requetes.push_back(n);
  if (Periode != TPeriodeMouvementsVMP::N) requetes.push_back(nx);
  struct TLu {
    TMouvementVMP M;
    int32_t EcrCode;
  };
  std::vector<TLu> lus;
  for (const std::string& r : requetes) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", r);
    const auto entier = [&q](size_t i) { return q->Fields()[i]->IsNull() ? 0 : q->Fields()[i]->AsInteger(); };
    const auto texte = [&q](size_t i) { return q->Fields()[i]->IsNull() ? std::string() : Trim(q->Fields()[i]->AsString()); };
    const auto montant = [&q](size_t i) {
      return q->Fields()[i]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[i]->AsFloat());
    };
    for (q->First(); !q->Eof(); q->Next()) {
      TLu l;
      // Year, month and day are separate columns that need not form a real date, so they go
      // through the tolerant conversion.
      l.M.Date = DateLigneGrandLivre(entier(0), entier(1), entier(2));
      l.M.Piece = texte(3);
      l.M.Lib = texte(4);
      l.M.Debit = montant(5);
      l.M.Credit = montant(6);
      l.M.LeCode = entier(7);
      l.EcrCode = entier(8);
      lus.push_back(l);
    }
  }
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  for (const TLu& l : lus) {
    // Looked up across all securities, not just CodeVMP: a ledger line already held by another
    // security is moved to this one. If several register lines share the code, the lowest is
    // rewritten.
    const std::set<int32_t> deja =
        Codes("DB_D_REVISION", Format("SELECT LGN_VMP_CODE FROM LIGNE_VMP WHERE LE_CODE = %d", l.M.LeCode));
    EcrireLigne(deja.empty() ? 0 : *deja.begin(), CodeVMP, l.M, l.EcrCode);
  }
  transaction.Valider();
  // Counts the movements read, whether they were added or rewritten.
  return static_cast<int32_t>(lus.size());
}

// Four passes in one transaction, in an order that matters: lines whose ledger source is gone are
// deleted first so that later passes ignore them, dead disposal links are cleared, missing
// entry-line links are restored, then free disposal lines are linked.
void SynchroniserAvecComptabilite(int32_t CodeVMP) {
  // Older lines are kept out of the deletion: those taken from history carry an HLE_CODE, which
  // would be looked up in LIGNE_ECRITURE and could seem lost.
  const std::string debut = DateSqlMvt(DebutExercice());
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  // Lines of the exercise whose entry, or entry line, is gone.
  struct TLien {
    int32_t Code, Ecr, Le;
  };
  std::vector<TLien> liens;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT LGN_VMP_CODE, ECR_CODE, LE_CODE FROM LIGNE_VMP WHERE (VMP_CODE = %d) AND (LGN_VMP_DATE >= %s)",
                                CodeVMP, debut.c_str()));
    for (q->First(); !q->Eof(); q->Next())
      liens.push_back({q->Fields()[0]->AsInteger(), q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsInteger(),
                       q->Fields()[2]->IsNull() ? 0 : q->Fields()[2]->AsInteger()});
  }
  // Loaded once and used by two passes, the lost lines here and the disposal links further down.
  const std::set<int32_t> ecritures = Codes("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE");
  std::vector<int32_t> perdues;
  for (const TLien& l : liens) {
    const bool ecrPerdue = l.Ecr != 0 && ecritures.count(l.Ecr) == 0;
    const bool lignePerdue = l.Le > 0 && Codes("DB_D_COMPTA", Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", l.Le)).empty();
    if (ecrPerdue || lignePerdue) perdues.push_back(l.Code);
  }
  if (!perdues.empty())
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM LIGNE_VMP WHERE LGN_VMP_CODE IN (" + Liste(perdues) + ")");
  // Disposal links naming no entry, every security, 200 codes a statement.
  {
    std::vector<int32_t> orphelins;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", " SELECT LGN_VMP_CODE, LGN_VMP_ECR_CODE_PMV FROM LIGNE_VMP ");
    for (q->First(); !q->Eof(); q->Next()) {
      const int32_t pmv = q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsInteger();
      // Such a line is kept and only its link is reset, which leaves it free for the last pass to
      // link again.
      if (pmv != 0 && ecritures.count(pmv) == 0) orphelins.push_back(q->Fields()[0]->AsInteger());
    }
    // The reader is closed before the table it was reading is updated.
    q.reset();
    // Keeps each statement's list short: 450 codes make three statements of 200, 200 and 50.
    for (size_t i = 0; i < orphelins.size(); i += 200) {
      const std::vector<int32_t> page(orphelins.begin() + static_cast<std::ptrdiff_t>(i),
                                      orphelins.begin() + static_cast<std::ptrdiff_t>(std::min(orphelins.size(), i + 200)));
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE LIGNE_VMP SET LGN_VMP_ECR_CODE_PMV = 0 WHERE (LGN_VMP_CODE IN(" + Liste(page) + "))");
    }
  }
  // Lines linked to an entry but not to its line: the entry's line on the security's account with that piece,
  // day and amount.
  std::string compte;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT VMP_CPT FROM VMP WHERE VMP_CODE = %d", CodeVMP));
    q->First();
    if (!q->Eof() && !q->Fields()[0]->IsNull()) compte = Trim(q->Fields()[0]->AsString());
  }
  {
    struct TSansLigne {
      int32_t Code, Ecr;
      TDateTime Date;
      std::string Mode, Piece;
      Currency Montant;
    };
    std::vector<TSansLigne> lignes;
    // The start-of-exercise limit applies here too. ECR_CODE is read without a null test because
    // the condition on it already excludes nulls.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        Format("SELECT LGN_VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, ECR_CODE, LGN_VMP_PIECE, LGN_VMP_MONTANT FROM LIGNE_VMP WHERE (VMP_CODE "
               "= %d) AND (LGN_VMP_DATE >= %s) AND (ECR_CODE <> 0) AND (LE_CODE = 0)",
               CodeVMP, debut.c_str()));
    for (q->First(); !q->Eof(); q->Next())
      lignes.push_back({q->Fields()[0]->AsInteger(), q->Fields()[3]->AsInteger(),
                        q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsDateTime(),
                        q->Fields()[2]->IsNull() ? std::string() : Trim(q->Fields()[2]->AsString()),
                        q->Fields()[4]->IsNull() ? std::string() : Trim(q->Fields()[4]->AsString()),
                        q->Fields()[5]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[5]->AsFloat())});
    q.reset();
    for (const TSansLigne& l : lignes) {
      int a, m, j;
      // Only the day is used: the entry code in the search already settles the month and year.
      DecodeDate(l.Date, a, m, j);
      // The mode chooses the column to compare: a line "A" of 500 needs a debit of 500, another
      // mode a credit of 500. Account, piece and day must match as well.
      const std::set<int32_t> le = Codes(
          "DB_D_COMPTA", Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) AND (CPT_CODE = %s) AND (LE_PIECE = %s) AND "
                                "(LE_JOUR = %d) AND (%s = %s)",
                                l.Ecr, Sql().Texte(compte).c_str(), Sql().Texte(l.Piece).c_str(), j,
                                l.Mode == "A" ? "LE_DEB_PIV" : "LE_CRE_PIV", KELValSQL::Monnaie(l.Montant).c_str()));
      // When several entry lines match, the lowest code is taken; when none does, LE_CODE stays 0
      // and the next synchronisation tries again.
      if (!le.empty())
        KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE LIGNE_VMP SET LE_CODE = %d WHERE LGN_VMP_CODE = %d", *le.begin(), l.Code));
    }
  }
  // The security's disposals booked by a disposal-result entry, linked to it.
  const std::set<int32_t> cessions = Codes("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RVMP_Cession\"");
  if (!cessions.empty()) {
    std::vector<std::pair<int32_t, int32_t>> aLier;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT LGN_VMP_CODE, ECR_CODE, LGN_VMP_ECR_CODE_PMV FROM LIGNE_VMP WHERE VMP_CODE = %d", CodeVMP));
    for (q->First(); !q->Eof(); q->Next()) {
      const int32_t ecr = q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsInteger();
      const int32_t pmv = q->Fields()[2]->IsNull() ? 0 : q->Fields()[2]->AsInteger();
      // An existing link is never replaced. As dead links were reset above, a line that pointed to
      // a deleted entry qualifies here. This pass has no date limit, so it also covers lines from
      // before the exercise.
      if (pmv == 0 && cessions.count(ecr) > 0) aLier.emplace_back(q->Fields()[0]->AsInteger(), ecr);
    }
    q.reset();
    for (const auto& [lgn, ecr] : aLier)
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE LIGNE_VMP SET LGN_VMP_ECR_CODE_PMV = %d WHERE LGN_VMP_CODE = %d", ecr, lgn));
  }
  // Reached only when every pass has succeeded, so the deletions and the new links are validated
  // as a whole.
  transaction.Valider();
}

}  // namespace kel
