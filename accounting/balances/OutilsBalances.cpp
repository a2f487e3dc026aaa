// The review marks of the period-balance tables (see OutilsBalances.h).
#include "accounting/balances/OutilsBalances.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel::balances {

// Prepares the rows of the period balances in two independent ways: bringing a row's amounts into
// one currency, and copying review marks from BALANCE into a temporary table. The amounts are
// picked first and then converted in place, each at the start date of its own period, and only if
// that date's exercise is kept in another currency; AjouterMontants and AjouterGroupe can then add
// the result to totals. The marks are read into memory in full, then written account by account,
// and set-wide updates at the end fill the gaps and the cycle labels.
TMontantsCumul MontantsCumul(const std::array<Currency, 5>& Deb, const std::array<Currency, 5>& Cre,
                             const std::array<Currency, 5>& Solde, const TPeriodes& Periodes, char Monnaie,
                             bool Periode0SansDebut) {
  TMontantsCumul m{Deb[0], Cre[0], Solde[0], Deb[1], Cre[1], Solde[1], Solde[2]};
  auto convertir = [Monnaie](Currency& Montant, TDateTime Debut) {
    if (MonnaieExerciceDate(Debut) != Monnaie) Montant = ConvertirFrancEuro(Monnaie, Montant, Debut);
  };
  const TDateTime debut0 = Periodes[0].Deb;
  if (debut0 != 0 || Periode0SansDebut) {
    convertir(m.Deb0, debut0);
    convertir(m.Cre0, debut0);
    convertir(m.Solde0, debut0);
  }
  if (Periodes[1].Deb != 0) convertir(m.Solde1, Periodes[1].Deb);
  if (Periodes[2].Deb != 0) convertir(m.Solde2, Periodes[2].Deb);
  return m;
}

void EcrireMarquesRevision(TAttente& Attente, const std::string& Table, TDateTime DebutPeriode0, bool TiretReviseur) {
  auto lit = [](const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); };
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  struct TRevision {
    std::string CPT_CATEG, CYC_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP;
  };
  std::unordered_map<std::string, TRevision> balance;
  // The suffix selects the N+1 set of the three review columns; category and cycle have no such
  // variant and are read under their plain names.
  const std::string suffixe = FinExercice() < DebutPeriode0 ? "_NP1" : "";
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM BALANCE");
    const std::string rev = "BAL_REV" + suffixe, colRev = "COL_CODE_REV" + suffixe, colSup = "COL_CODE_SUP" + suffixe;
    // The map is keyed by account code alone, so of two rows with the same code the later one
    // wins. A missing or NULL column reads as empty.
    for (q->First(); !q->Eof(); q->Next())
      balance[Texte(*q, "CPT_CODE")] = {Texte(*q, "CPT_CATEG"), Texte(*q, "CYC_CODE"), Texte(*q, rev.c_str()),
                                        Texte(*q, colRev.c_str()), Texte(*q, colSup.c_str())};
  }
  // The rows are collected and their query released before the updates begin, because these write
  // to the same table and can change the category that was read.
  std::vector<std::pair<std::string, std::string>> lignes;  // code, category
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT CPT_CODE, CPT_CATEG FROM " + Table);
    for (q->First(); !q->Eof(); q->Next()) lignes.emplace_back(Texte(*q, "CPT_CODE"), Texte(*q, "CPT_CATEG"));
  }
  std::map<std::string, std::string> cycles;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE");
    for (q->First(); !q->Eof(); q->Next()) cycles[Texte(*q, "CYC_CODE")] = Texte(*q, "CYC_LIB");
  }

  // The reads are finished before the write block opens; the updates below belong to it until
  // Valider.
  TTransactionEcriture bloc(temp);
  Attente.SetValeurMax(static_cast<int>(lignes.size()));
  int position = 0;
  for (const auto& [code, categ] : lignes) {
    Attente.SetPosition(++position);
    const auto b = balance.find(code);
    // A row without a match is left alone here; its empty status is what the updates after the
    // loop look for.
    if (b == balance.end()) continue;
    const TRevision& r = b->second;
    std::string affectation = "BAL_REV = " + lit(r.BAL_REV) + ", COL_CODE_REV = " + lit(r.COL_CODE_REV) +
                              ", COL_CODE_SUP = " + lit(r.COL_CODE_SUP);
    // An empty category or cycle in BALANCE is not copied, so the row keeps the value it already
    // has.
    if (!r.CPT_CATEG.empty()) affectation += ", CPT_CATEG = " + lit(r.CPT_CATEG);
    if (!r.CYC_CODE.empty()) affectation += ", CYC_CODE = " + lit(r.CYC_CODE);
    // The row is found by the category read at the start, not by the new one, since this statement
    // may replace it.
    KELBdd::ExecuterSQL(temp, "UPDATE " + Table + " SET " + affectation + " WHERE CPT_CODE = " + lit(code) +
                                  " AND CPT_CATEG = " + lit(categ));
  }
  // An account without a BALANCE row has a NULL status, which an equality with NULL would never find. The
  // reviewer's mark goes first, while the status is still empty.
  const std::string sansStatut = " WHERE ((BAL_REV = " + lit("") + ") OR (BAL_REV IS NULL))";
  if (TiretReviseur) KELBdd::ExecuterSQL(temp, "UPDATE " + Table + " SET COL_CODE_REV = " + lit("-") + sansStatut);
  KELBdd::ExecuterSQL(temp, "UPDATE " + Table + " SET BAL_REV = " + lit("-") + sansStatut);
  // The labels come after the account updates because those may change CYC_CODE. A row whose cycle
  // is not in CYCLE keeps its CYC_LIB.
  for (const auto& [cycle, libelle] : cycles)
    KELBdd::ExecuterSQL(temp, "UPDATE " + Table + " SET CYC_LIB = " + lit(libelle) + " WHERE CYC_CODE = " + lit(cycle));
  bloc.Valider();
  // The refresh follows the commit, once the marks are written.
  DataModuleBDDCommun().RafraichirDBTemp();
}

}  // namespace kel::balances
