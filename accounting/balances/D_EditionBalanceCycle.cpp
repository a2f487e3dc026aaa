// The trial balance by review cycle (see D_EditionBalanceCycle.h).
#include "accounting/balances/D_EditionBalanceCycle.h"

#include <memory>
#include <unordered_map>

#include "accounting/balances/OutilsBalances.h"
#include "accounting/balances/VariationsBalance.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

using balances::Montant;
using balances::Texte;
using balances::TTraceCoupee;

// Produces a balance grouped by review cycle in two stages held in temporary tables. The
// period-balance builder fills TMP_BALCYC, ChargerDonnees adds the mark columns, and
// CalculerCumuls then walks the filtered rows to fill TMP_CUMULSCYCLE and the 24 sums kept in
// memory. The stages depend on each other: the filter tests columns that exist only after the
// second one, and the totals rely on the row order given by RequeteBalanceEdition. The read
// methods query the tables again at each call, with a filter rebuilt from the current
// ParametresEdition, while the totals stay as the last run left them.
const char* const TableBalCyc = "TMP_BALCYC";
const char* const TableCumuls = "TMP_CUMULSCYCLE";
const char* const MethodeTraceCyc = "TDataModuleBalanceCycle.ExecuterBalanceCycle";

std::string Lit(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string Mt(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }

TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// Opening debits and credits of one account, kept apart because each is taken off its own side of
// period 0.
struct TOuvertureCycle {
  Currency Debit, Credit;
};

}  // namespace

// A table left in the temporary database is dropped first, as CREATE TABLE fails on a name that
// exists.
TDataModuleBalanceCycle::TDataModuleBalanceCycle() {
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp("DB_TEMP", TableCumuls);
  CreerTableCumuls();
}

void TDataModuleBalanceCycle::CreerTableCumuls() {
  TKELDataBase& temp = BaseTemp();
  KELBdd::ExecuterSQL(temp, std::string("CREATE TABLE ") + TableCumuls +
                                " (CYCLE TEXT(1), CATEG TEXT(1), CUM_DEB DOUBLE, CUM_CRE DOUBLE, SOL_DEB DOUBLE, SOL_CRE "
                                "DOUBLE, DEB_NM1 DOUBLE, CRE_NM1 DOUBLE, SOL_NM1 DOUBLE, SOL_NM2 DOUBLE, SOL_AN DOUBLE)");
  // One row per cycle is enforced here. CalculerCumuls therefore has to merge all rows of a cycle
  // into one total before it inserts.
  KELBdd::ExecuterSQL(temp, std::string("CREATE UNIQUE INDEX PrimaryKey ON ") + TableCumuls + " (CYCLE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, std::string("CREATE UNIQUE INDEX CATEG_CYCLE ON ") + TableCumuls + " (CATEG, CYCLE)");
  DataModuleBDDCommun().RafraichirDBTemp();
}

TDataModuleBalanceCycle::~TDataModuleBalanceCycle() = default;

bool TDataModuleBalanceCycle::ExecuterBalanceCycle() {
  TParametresEditionBalCycle& p = ParametresEdition;
  {
    TCreationTableBalArc creation;
    TFourchettes fourchettes;
    FourchettesParDefaut(fourchettes);
    creation.SetFourchettes(fourchettes);
    // One filled level is enough to ask for the analytical balance. Empty levels keep their place
    // between the semicolons: "A", "" and "B" give "A;;B".
    if (!p.AnaNiv1Cyc.empty() || !p.AnaNiv2Cyc.empty() || !p.AnaNiv3Cyc.empty())
      creation.SetNiveauAnalytique(p.AnaNiv1Cyc + ";" + p.AnaNiv2Cyc + ";" + p.AnaNiv3Cyc);
    creation.NomTable = TableBalCyc;
    creation.SetPeriodes(p.PeriodeBalanceCyc);
    creation.Langue = p.Langage;
    creation.CollectifsG = p.CollectifGnxCyc;
    creation.CollectifsCF = p.CollectifFrsCyc;
    // Always the opposite of CollectifsCF, so a customer or supplier amount is counted once,
    // either in its own account or in its collective.
    creation.DetailCF = !p.CollectifFrsCyc;
    creation.ExclureJnxODS = p.ExclureJnxSituInv;
    // Overwrites whatever the caller had set with the currency of the dossier. CalculerCumuls uses
    // this value for its amounts.
    p.MonnaieBalanceCyc = MonnaieDossier();
    balances::TracerCreationTable(MethodeTraceCyc, TableBalCyc);
    TTraceCoupee trace;
    creation.Executer();
  }
  TAttente donnees("AttenteChargementDonnees");
  donnees.SetTexte("Chargement des données...");
  donnees.SurTraitement = [this, &donnees](TAttente*) { ChargerDonnees(donnees); };
  donnees.Executer();
  // Taken only after ChargerDonnees, because the filter may test BAL_REV and COL_CODE_SUP, which
  // that step adds. An empty result does not stop the run: the totals below must still be cleared
  // of the previous run.
  const bool resultat = !TableBalanceEdition().empty();
  TAttente cumuls("AttenteChargementCumuls");
  cumuls.SetTexte("Chargement des cumuls...");
  cumuls.SurTraitement = [this, &cumuls](TAttente*) { CalculerCumuls(cumuls); };
  cumuls.Executer();
  return resultat;
}

// The columns can be added without a check because they go into the table just built by this run.
// SOLDE_AN is filled later, by CalculerCumuls, when ANouveau is set.
void TDataModuleBalanceCycle::ChargerDonnees(TAttente& Attente) {
  const TParametresEditionBalCycle& p = ParametresEdition;
  TKELDataBase& temp = BaseTemp();
  const std::string table = TableBalCyc;
  for (const char* colonne :
       {"BAL_REV TEXT(1)", "CYC_LIB TEXT(60)", "COL_CODE_REV TEXT(10)", "COL_CODE_SUP TEXT(10)", "SOLDE_AN DOUBLE"})
    KELBdd::ExecuterSQL(temp, "ALTER TABLE " + table + " ADD COLUMN " + colonne);
  DataModuleBDDCommun().RafraichirDBTemp();
  balances::EcrireMarquesRevision(Attente, table, p.PeriodeBalanceCyc[0].Deb, true);
}

// Joins the chosen conditions with AND. A start of "#" means no cycle range, and CycFin is then
// ignored. With cycles A to C and ExclureCompteNonMouv the clause reads: CYC_CODE from A to C AND
// (DEB_PER0 <> 0 OR CRE_PER0 <> 0). Conditions holding an OR need their parentheses, since AND
// binds tighter in SQL. The leading space lets callers append the clause straight to the table
// name.
std::string TDataModuleBalanceCycle::Filtre() const {
  const TParametresEditionBalCycle& p = ParametresEdition;
  std::vector<std::string> conditions;
  if (p.CycDebut != "#")
    conditions.push_back("CYC_CODE >= " + Lit(p.CycDebut) + " AND CYC_CODE <= " + Lit(p.CycFin));
  if (p.SoldeCompteCyc == TSoldeNCyc) conditions.push_back("SOLDE_PER0 <> 0");
  if (p.SoldeCompteCyc == TSoldeNN1Cyc) conditions.push_back("(SOLDE_PER0 <> 0 OR SOLDE_PER1 <> 0)");
  if (p.CompteNonRevise) conditions.push_back("(BAL_REV = " + Lit("N") + " OR BAL_REV = " + Lit("-") + ")");
  // NULL needs its own test: comparing it with an empty text is not true in SQL, so rows without a
  // written mark would drop out.
  if (p.CompteNonSupervise) conditions.push_back("(COL_CODE_SUP = " + Lit("") + " OR COL_CODE_SUP IS NULL)");
  if (p.ExclureCompteNonMouv) conditions.push_back("(DEB_PER0 <> 0 OR CRE_PER0 <> 0)");
  std::string clause;
  for (const std::string& c : conditions) clause += (clause.empty() ? " WHERE " : " AND ") + c;
  return clause;
}

std::string TDataModuleBalanceCycle::RequeteBalanceEdition() const {
  if (!KELBdd::ExisteTable("DB_TEMP", TableBalCyc)) return std::string();
  // CalculerCumuls starts a new total each time the cycle changes from one row to the next, so
  // CYC_CODE must stay the first sort key.
  return std::string("SELECT * FROM ") + TableBalCyc + Filtre() + " ORDER BY CYC_CODE, CPT_CATEG, CPT_CODE";
}

TLigneBalCyc TDataModuleBalanceCycle::LigneBalCyc(TKELQuery& Q) {
  TLigneBalCyc l;
  balances::LireColonnesBalance(Q, l);
  l.BAL_REV = Texte(Q, "BAL_REV");
  l.CYC_LIB = Texte(Q, "CYC_LIB");
  l.COL_CODE_REV = Texte(Q, "COL_CODE_REV");
  l.COL_CODE_SUP = Texte(Q, "COL_CODE_SUP");
  l.SOLDE_AN = Montant(Q, "SOLDE_AN");
  return l;
}

// Copies the rows into memory, which lets CalculerCumuls update TMP_BALCYC while it goes through
// them.
std::vector<TLigneBalCyc> TDataModuleBalanceCycle::TableBalanceEdition() const {
  std::vector<TLigneBalCyc> lignes;
  const std::string requete = RequeteBalanceEdition();
  if (requete.empty()) return lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTemp(), requete);
  for (q->First(); !q->Eof(); q->Next()) lignes.push_back(LigneBalCyc(*q));
  return lignes;
}

std::vector<TCumulCycle> TDataModuleBalanceCycle::TableCumulsCycle() const {
  std::vector<TCumulCycle> cumuls;
  if (!KELBdd::ExisteTable("DB_TEMP", TableCumuls)) return cumuls;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseTemp(), std::string("SELECT * FROM ") + TableCumuls + " ORDER BY CYCLE");
  for (q->First(); !q->Eof(); q->Next())
    cumuls.push_back({Texte(*q, "CYCLE"), Texte(*q, "CATEG"), Montant(*q, "CUM_DEB"), Montant(*q, "CUM_CRE"),
                      Montant(*q, "SOL_DEB"), Montant(*q, "SOL_CRE"), Montant(*q, "DEB_NM1"), Montant(*q, "CRE_NM1"),
                      Montant(*q, "SOL_NM1"), Montant(*q, "SOL_NM2"), Montant(*q, "SOL_AN")});
  return cumuls;
}

// Adds its own conditions to those of the filter, so a mark on a filtered-out row does not count.
// A row whose COL_CODE_REV is NULL is not counted either, as the comparison with "-" is then not
// true.
bool TDataModuleBalanceCycle::AfficherVisaSup() const {
  if (!KELBdd::ExisteTable("DB_TEMP", TableBalCyc)) return false;
  std::string clause = Filtre();
  clause += (clause.empty() ? " WHERE " : " AND ");
  clause += "COL_CODE_SUP IS NOT NULL AND COL_CODE_SUP <> " + Lit("") + " AND COL_CODE_REV <> " + Lit("-") +
            " AND SOLDE_PER0 <> 0";
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseTemp(), std::string("SELECT COUNT(*) AS NB FROM ") + TableBalCyc + clause);
  TField* f = q->FindField("NB");
  return f != nullptr && !f->IsNull() && f->AsFloat() > 0;
}

void TDataModuleBalanceCycle::CalculerCumuls(TAttente& Attente) {
  const TParametresEditionBalCycle& p = ParametresEdition;
  TKELDataBase& temp = BaseTemp();
  // The array belongs to the shared instance and is only added to below, so the sums of the
  // previous run must go first.
  FTableauCumuls.fill(Currency());
  // The temporary database is the open dossier's: another dossier opened since the module was made has none.
  if (!KELBdd::ExisteTable("DB_TEMP", TableCumuls)) CreerTableCumuls();
  KELBdd::ExecuterSQL(temp, std::string("DELETE FROM ") + TableCumuls);
  const std::vector<TLigneBalCyc> lignes = TableBalanceEdition();
  Attente.SetValeurMax(static_cast<int>(lignes.size()));
  std::vector<TCumulCycle> cumuls;
  std::unordered_map<std::string, TOuvertureCycle> ouvertures;
  bool ouverturesLues = false;
  TTransactionEcriture bloc(temp);
  {
    TTraceCoupee trace;
    int position = 0;
    for (const TLigneBalCyc& l : lignes) {
      Attente.SetPosition(++position);
      balances::TMontantsCumul m = balances::MontantsCumul(l.DEB_PER, l.CRE_PER, l.SOLDE_PER, p.PeriodeBalanceCyc,
                                                           p.MonnaieBalanceCyc, false);
      Currency soldeAN;
      if (p.ANouveau) {
        // The opening entries are read in one query at the first row that needs them, then looked
        // up by account. A run without rows or without ANouveau never sends it.
        if (!ouverturesLues) {
          std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
              "DB_D_COMPTA",
              "SELECT CPT_CODE, SUM(LE_DEB_ORG) as TOTAL_DEB, SUM(LE_CRE_ORG) AS TOTAL_CRE FROM LIGNE_ECRITURE le, "
              "ECRITURE e, JOURNAL j WHERE le.ECR_CODE = e.ECR_CODE AND e.JNL_CODE = j.JNL_CODE AND JNL_NATURE = 0 "
              "GROUP BY CPT_CODE");
          for (q->First(); !q->Eof(); q->Next())
            ouvertures[Texte(*q, "CPT_CODE")] = {Montant(*q, "TOTAL_DEB"), Montant(*q, "TOTAL_CRE")};
          ouverturesLues = true;
        }
        const auto o = ouvertures.find(l.CPT_CODE);
        const TOuvertureCycle ouverture = o == ouvertures.end() ? TOuvertureCycle{} : o->second;
        soldeAN = ouverture.Debit - ouverture.Credit;
        // Only the period 0 movements lose the opening entries; the balances in m keep them. With
        // Deb0 1000, Cre0 400 and an opening of 300 debit and 0 credit, the result is Deb0 700,
        // Cre0 400 and soldeAN 300. An account without opening entries gets zero.
        m.Deb0 -= ouverture.Debit;
        m.Cre0 -= ouverture.Credit;
        KELBdd::ExecuterSQL(temp, "UPDATE " + std::string(TableBalCyc) + " SET SOLDE_AN = " + Mt(soldeAN) +
                                      " WHERE CPT_CODE = " + Lit(l.CPT_CODE) + " AND CPT_CATEG = " + Lit(l.CPT_CATEG));
      }
      // Rows arrive sorted by cycle, so comparing with the last total is enough. CATEG comes from
      // the first row of the cycle, which is its lowest category in the sort.
      if (cumuls.empty() || cumuls.back().CYCLE != l.CYC_CODE) {
        TCumulCycle cycle;
        cycle.CYCLE = l.CYC_CODE;
        cycle.CATEG = l.CPT_CATEG;
        cumuls.push_back(std::move(cycle));
      }
      TCumulCycle& c = cumuls.back();
      balances::AjouterMontants(c, m);
      c.SOL_AN += soldeAN;

      const char premier = l.CPT_CODE.empty() ? ' ' : l.CPT_CODE[0];
      // g is the offset of the group: account 401 adds to slots 0 to 7 and account 607 to slots 8
      // to 15, its opening balance going to 14 and its period 2 balance to 15. A code with another
      // first character is already in its cycle total but enters no group.
      int g = -1;
      if ((premier >= '1' && premier <= '5') || premier == 'C' || premier == 'F') g = 0;
      if (premier >= '6' && premier <= '9') g = 8;
      if (g < 0) continue;
      balances::AjouterGroupe(FTableauCumuls, static_cast<size_t>(g), m);
      FTableauCumuls[g + 6] += soldeAN;
      FTableauCumuls[g + 7] += m.Solde2;
    }
  }
  for (const TCumulCycle& c : cumuls)
    KELBdd::ExecuterSQL(temp, std::string("INSERT INTO ") + TableCumuls +
                                  " (CYCLE, CATEG, CUM_DEB, CUM_CRE, SOL_DEB, SOL_CRE, DEB_NM1, CRE_NM1, SOL_NM1, SOL_NM2, "
                                  "SOL_AN) VALUES (" +
                                  Lit(c.CYCLE) + ", " + Lit(c.CATEG) + ", " + Mt(c.CUM_DEB) + ", " + Mt(c.CUM_CRE) + ", " +
                                  Mt(c.SOL_DEB) + ", " + Mt(c.SOL_CRE) + ", " + Mt(c.DEB_NM1) + ", " + Mt(c.CRE_NM1) +
                                  ", " + Mt(c.SOL_NM1) + ", " + Mt(c.SOL_NM2) + ", " + Mt(c.SOL_AN) + ")");
  bloc.Valider();
  if (KELLog::EstActive())
    KELLog::Ecrire(MethodeTraceCyc, std::to_string(lignes.size()) + " ModeEditionEnreg et ValiderEnreg sur TMP_CUMULSCYCLE");
  // The third group is derived once the other two are complete: slot 22, for example, is slot 6
  // plus slot 14.
  for (size_t k = 0; k < 8; ++k) FTableauCumuls[16 + k] = FTableauCumuls[k] + FTableauCumuls[8 + k];
}

// The first call runs the constructor, which creates a table, so the temporary database must be
// reachable by then.
TDataModuleBalanceCycle& DataModuleBalanceCycle() {
  static TDataModuleBalanceCycle instance;
  return instance;
}

}  // namespace kel
