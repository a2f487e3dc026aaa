// The detail of a collective from a memory balance (see VisuDetailCollectif.h).
#include "accounting/balances/VisuDetailCollectif.h"

#include <memory>

#include "accounting/balances/OutilsBalances.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/TableMemBalArc.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {
// Copies the balances of a collective's attached accounts from the memory balance into a temporary
// table and into the returned rows alike. The table is rebuilt first; COMPTE is then read in code
// order, and each account found in the balance is inserted through one transaction. SoldesCle
// reads both the accounts and the collective, giving five zeros for an absent key.
std::array<Currency, 5> SoldesCle(const TTableMemBalArc& Balance, const std::string& Cle) {
  std::array<Currency, 5> soldes{};
  const int32_t i = Balance.IndexOf(Cle);
  if (i < 0) return soldes;
  // Bounded by the periods the balance holds: with three of them, the last two entries stay 0.
  for (int32_t p = 0; p < 5 && p < Balance.NbPeriodes(); ++p) soldes[static_cast<size_t>(p)] = Balance.LireSolde(i, p);
  return soldes;
}
}  // namespace

TVisuCollectif RemplirVisuCollectif(const TTableMemBalArc& Balance, const std::string& Collectif) {
  TVisuCollectif visu;
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  try {
    KELBdd::DetruireTableTemp(temp, "TMP_VISU_COL");
  } catch (const std::exception&) {
    // A table that cannot be dropped is created again below, which says why.
  }
  commun.RafraichirDBTemp();
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_VISU_COL (CPT_CODE CHAR(13), CPT_LIB CHAR(30), N DOUBLE, NM1 DOUBLE, NM2 "
                            "DOUBLE, NM3 DOUBLE, NM4 DOUBLE)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_VISU_COL (CPT_CODE) WITH PRIMARY");
  commun.RafraichirDBTemp();
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CPT_COL = " + sql.Texte(Collectif) + " ORDER BY CPT_CODE");
  TTransactionEcriture bloc(temp);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = balances::Texte(*q, "CPT_CODE");
    // Tested apart because SoldesCle answers zeros for an absent key: without it, a missing
    // account would become a row of zeros.
    if (Balance.IndexOf("0" + code) < 0) continue;
    TLigneVisuCollectif l{code, utf8::Debut(balances::Texte(*q, "CPT_LIB"), 30), SoldesCle(Balance, "0" + code)};
    std::string valeurs = sql.Texte(l.Compte) + ", " + sql.Texte(l.Libelle);
    for (Currency s : l.Soldes) valeurs += ", " + KELValSQL::Monnaie(s);
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_VISU_COL (CPT_CODE, CPT_LIB, N, NM1, NM2, NM3, NM4) VALUES (" + valeurs + ")");
    visu.Lignes.push_back(std::move(l));
  }
  bloc.Valider();
  // Read under the collective's own key, not added up from the rows above.
  visu.Totaux = SoldesCle(Balance, Collectif);
  return visu;
}

}  // namespace kel
