// The marks of a whole cycle of the revision balance (see the header).
#include "revision/workspace/ValidationCycle.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/MarquesRevision.h"

#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;
using espace::Jet;

namespace validation {

// Comes back as a finished SQL literal, so the statements take it without passing it through Jet.
std::string Aujourdhui() { return KELValSQLJet::Instance().LaDate(Now()); }

// NULL, an empty string and blanks all give an empty result, so the callers have one test for "no
// mark".
std::string Texte(TMemTable& Q, const std::string& Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? std::string() : Trim(f.AsString());
}

// The visa statement on the dossier, the raw balance refreshed, and the same statement on the web copy while
// it is connected.
void EcrireBalance(const std::string& Requete) {
  KELBdd::ExecuterSQL(AliasDossier, Requete);
  if (TKELTable* brute = DataModuleBDDCompta().TableBALANCEBrute(); brute != nullptr && brute->Active())
    KELBdd::RafraichirTables({brute});
  // The same text runs on the dossier base and on the MySQL copy, so a statement passed to this
  // function has to be valid in both.
  if (DossierWebConnecte(false)) KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), Requete);
}

// The marks are written by direct SQL, which an open table does not notice; each path of
// ValiderCycle that writes ends here. A closed table is left closed.
void RafraichirTableCycles() {
  if (TKELTable* t = DataModuleBDDCompta().TableCYCLE_VAL_SURV(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
}

// The first account of the list the lock on points in suspense refuses; empty when none or without the lock.
bool CompteEnSuspens(const std::vector<std::string>& Comptes) {
  // The answer is a plain yes or no: the search stops at the first refused account and does not
  // say which one it was. With the lock off, or with an empty list, nothing is refused.
  if (!BlocageRevisionSuspensActif()) return false;
  for (const std::string& c : Comptes)
    if (!AutoriserRevisionCompte(c)) return true;
  return false;
}

// Keeps the first column of each row, so the SELECT has to put the wanted code first. Some callers
// use the result only to learn whether a row exists.
std::vector<std::string> Codes(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, Requete);
  std::vector<std::string> r;
  for (q->First(); !q->Eof(); q->Next()) r.push_back(q->Fields().Fields(0)->AsString());
  return r;
}

}  // namespace validation

using namespace validation;

// For "*" this reads the row stored under that code, not a summary of the cycles. Ligne separates
// a missing row from a row without marks, which ValiderCycle needs to choose between inserting and
// updating.
TMarquesCycle MarquesCycle(const std::string& Cycle, const std::string& Suffixe) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasDossier, "SELECT * FROM CYCLE_VAL_SURV WHERE CYC_CODE = " + Jet(Cycle));
  TMarquesCycle m;
  if (q->Eof()) return m;
  m.Ligne = true;
  m.Valide = !Texte(*q, "CYC_CODE_VAL" + Suffixe).empty();
  m.Survalide = !Texte(*q, "CYC_CODE_SURV" + Suffixe).empty();
  return m;
}

bool ValiderCycle(const TContexteCycle& C, bool Valider, bool Validation, const TAvertissement& Avertir) {
  const std::string colonne = (Validation ? "CYC_CODE_VAL" : "CYC_CODE_SURV") + C.Suffixe;
  // The date columns take no suffix: N and N+1 share one date per kind of mark, and the last mark
  // set decides it.
  const std::string colonneDate = Validation ? "CYC_DATE_VAL" : "CYC_DATE_SURV";
  const std::string code = Valider ? ValeurMarqueRevision() : std::string();
  const TMarquesCycle marques = MarquesCycle(C.Cycle, C.Suffixe);
  // A single cycle without a row has no supervalidation to protect, so the guard below is not
  // needed. Setting a mark creates the row; taking one off has nothing to do and still counts as
  // success.
  if (!marques.Ligne && !C.TousCycles()) {
    if (Valider) {
      KELBdd::ExecuterSQL(AliasDossier, Format("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, %s, %s) VALUES (", colonne, colonneDate) +
                                            Jet(C.Cycle) + ", " + Jet(code) + ", " + Aujourdhui() + ")");
      RafraichirTableCycles();
    }
    return true;
  }
  // Without the supervisor right a supervalidated cycle is frozen for all four actions, including
  // a plain validation and a repeated supervalidation.
  if (!C.AutoriserRSUP && marques.Ligne && marques.Survalide) {
    const char* action = Validation ? (Valider ? "Valider" : "Dévalider") : (Valider ? "Survalider" : "DéSurvalider");
    Avertir(Format("Vous ne pouvez pas %s le cycle car celui-ci est survalider !", action));
    return false;
  }
  if (C.TousCycles() && !marques.Ligne) {
    // The first mark of every cycle: the table rebuilt with one row per cycle and the "*" row, one code and
    // one date; undone as a whole on a failure.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    // Marks set earlier cycle by cycle go too, for both exercises, since each row is written anew
    // with the one column being marked.
    KELBdd::ExecuterSQL(AliasDossier, "DELETE FROM CYCLE_VAL_SURV");
    const std::string valeurs = ", " + Jet(code) + ", " + Aujourdhui() + ")";
    const std::string insertion = Format("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, %s, %s) VALUES (", colonne, colonneDate);
    // This row is what MarquesCycle finds for "*" next time, so later commands on all cycles take
    // the UPDATE path instead of rebuilding the table.
    KELBdd::ExecuterSQL(AliasDossier, insertion + "\"*\"" + valeurs);
    TKELTable& cycles = *DataModuleBDDCompta().TableCYCLE();
    // The table is opened if need be and stays open afterwards, with its cursor left at the end.
    if (!cycles.Active()) cycles.Open();
    for (cycles.First(); !cycles.Eof(); cycles.Next())
      KELBdd::ExecuterSQL(AliasDossier, insertion + Jet(cycles.FieldByName("CYC_CODE").AsString()) + valeurs);
    bloc.Terminer();
    RafraichirTableCycles();
    return true;
  }
  // Without a WHERE the update reaches each cycle's row and the "*" row together.
  const std::string where = C.TousCycles() ? std::string() : " WHERE CYC_CODE = " + Jet(C.Cycle);
  std::string set = colonne + " = " + Jet(code);
  // Taking a mark off leaves the old date in place; it does not show, because EtatValidationCycle
  // prints a date only next to a code.
  if (Valider) set += ", " + colonneDate + " = " + Aujourdhui();
  KELBdd::ExecuterSQL(AliasDossier, "UPDATE CYCLE_VAL_SURV SET " + set + where);
  if (!Valider) {
    // A row left without any mark of either exercise goes; the marks the others still hold stay.
    const std::string vide = "((%s IS NULL) OR (%s = \"\"))";
    std::string sansMarque;
    // Builds one test per mark column, joined by AND, so a single remaining mark saves the row:
    // clearing CYC_CODE_VAL while CYC_CODE_VAL_NP1 is filled keeps it. NULL and "" both count as
    // unset, as they do in Texte.
    for (const char* c : {"CYC_CODE_VAL", "CYC_CODE_VAL_NP1", "CYC_CODE_SURV", "CYC_CODE_SURV_NP1"})
      sansMarque += std::string(sansMarque.empty() ? "" : " AND ") + Format(vide.c_str(), c, c);
    KELBdd::ExecuterSQL(AliasDossier, "DELETE FROM CYCLE_VAL_SURV WHERE " + sansMarque +
                                          (C.TousCycles() ? std::string() : " AND CYC_CODE = " + Jet(C.Cycle)));
  }
  RafraichirTableCycles();
  return true;
}

bool ReviserCycle(const TContexteCycle& C, bool Reviser, const TCompteursCycles& Compteurs,
                  const std::vector<std::string>& ComptesEnVue, const TAvertissement& Avertir) {
  const std::string code = Reviser ? ValeurMarqueRevision() : std::string();
  const char* action = Reviser ? "réviser" : "déréviser";
  if (!Reviser) {
    // The marks are read once, before either is removed. With both set, the first call empties the
    // validation and the row survives through its supervalidation; the second empties that too,
    // and the row goes if N+1 or N holds nothing either.
    const TMarquesCycle m = MarquesCycle(C.Cycle, C.Suffixe);
    if (m.Valide) ValiderCycle(C, false, true, Avertir);
    if (m.Survalide) ValiderCycle(C, false, false, Avertir);
  }
  if (!C.AutoriserRSUP) {
    // This guard relies on the counters the caller passes and not on a query, so they have to be
    // current. A cycle absent from them is not refused; IndiceSuffixe picks the count of the
    // working exercise.
    const TCompteursCycle* ligne = Compteurs.Chercher(C.Cycle);
    if (ligne != nullptr && ligne->NbSup[IndiceSuffixe(C.Suffixe)] > 0) {
      Avertir(Format("Vous ne pouvez pas %s car un des comptes concernés est supervisé !", action));
      return false;
    }
  }
  // Applies to taking the visa off as much as to putting it on, and to supervisors as well.
  if (CompteEnSuspens(ComptesEnVue)) {
    Avertir(Format("Vous ne pouvez pas %s car un des comptes concernés possèdent des notes en suspens !", action));
    return false;
  }
  // With the suffix "_NP1" the columns become BAL_REV_NP1 and COL_CODE_REV_NP1. The flag and the
  // code are written together so that they agree: "O" with a code, "N" with an empty one.
  std::string set = Format("BAL_REV%s = ", C.Suffixe) + (Reviser ? "\"O\"" : "\"N\"") +
                    Format(", COL_CODE_REV%s = ", C.Suffixe) + Jet(code);
  // Supervision does not outlive the revision it rests on, so its code is emptied in the same
  // statement.
  if (!Reviser) set += Format(", COL_CODE_SUP%s = \"\"", C.Suffixe);
  EcrireBalance("UPDATE BALANCE SET " + set + (C.TousCycles() ? std::string() : " WHERE CYC_CODE = " + Jet(C.Cycle)));
  return true;
}

bool SuperviserCycle(const TContexteCycle& C, bool Superviser, const std::vector<std::string>& ComptesEnVue,
                     const TAvertissement& Avertir) {
  // This refusal is silent: no warning is sent, and the caller sees only false.
  if (C.AccesEntreprise || !C.AutoriserRSUP) return false;
  if (CompteEnSuspens(ComptesEnVue)) {
    Avertir(Format("Vous ne pouvez pas supervisé le cycle %s car un des comptes possèdent des notes en suspens !", C.Cycle));
    return false;
  }
  // A cycle cannot stay supervalidated once its accounts lose their supervision. Unlike in
  // ReviserCycle, this comes after the guards, so a refusal leaves the cycle's marks as they were.
  if (!Superviser && MarquesCycle(C.Cycle, C.Suffixe).Survalide) ValiderCycle(C, false, false, Avertir);
  EcrireBalance(Format("UPDATE BALANCE SET COL_CODE_SUP%s = ", C.Suffixe) +
                Jet(Superviser ? ValeurMarqueRevision() : std::string()) +
                (C.TousCycles() ? std::string() : " WHERE CYC_CODE = " + Jet(C.Cycle)));
  return true;
}

bool ViserComptesSansMouvement(const TContexteCycle& C, bool Superviser, bool TiersSeulement, bool Soldes, bool AvecNm1,
                               const TAvertissement& Avertir) {
  if (C.AccesEntreprise) return false;
  // Settled means equal totals, so 500 against 500 qualifies, and so does 0 against 0; without
  // movement means both totals are zero, so 500 against 500 does not.
  std::string condition = Soldes ? "(BAL_DEB_N_REV = BAL_CRE_N_REV)" : "(BAL_DEB_N_REV = 0) AND (BAL_CRE_N_REV = 0)";
  // When the revision date lies past the exercise end, the BAL_DEB_N and BAL_CRE_N totals must be
  // zero as well.
  if (!Soldes && RevisionApresFinExercice()) condition += " AND (BAL_DEB_N = 0) AND (BAL_CRE_N = 0)";
  if (!C.TousCycles()) condition += " AND (CYC_CODE = " + Jet(C.Cycle) + ")";
  // The condition is used on BALANCE alone and also in the join with COMPTE below, so it has to be
  // valid in both statements.
  if (TiersSeulement) condition += " AND ((BALANCE.CPT_CATEG = \"C\") OR (BALANCE.CPT_CATEG = \"F\"))";
  const std::string marque = Jet(ValeurMarqueRevision());
  const std::string set = Superviser ? Format("COL_CODE_SUP%s = ", C.Suffixe) + marque
                                     : Format("BAL_REV%s = \"O\", COL_CODE_REV%s = ", C.Suffixe, C.Suffixe) + marque;
  // One account already supervised among those selected refuses the whole command, so no part of
  // the selection is written. This holds for the supervision visa as well as for revision.
  if (!C.AutoriserRSUP &&
      !Codes(Format("SELECT CPT_CODE FROM BALANCE WHERE %s AND (COL_CODE_SUP%s <> \"\") AND (COL_CODE_SUP%s IS NOT NULL)",
                    condition, C.Suffixe, C.Suffixe))
           .empty()) {
    Avertir("Vous ne pouvez pas réviser car un des comptes concernés est supervisé !");
    return false;
  }
  // The lock is tested here although CompteEnSuspens tests it again: its argument is built before
  // the call, so this spares the query when the lock is off. The accounts come from the base, not
  // from those in view.
  if (BlocageRevisionSuspensActif() &&
      CompteEnSuspens(Codes("SELECT COMPTE.CPT_CODE FROM COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE " +
                            condition))) {
    Avertir("Vous ne pouvez pas réviser car un des comptes concernés possède un point en suspens non réglé !");
    return false;
  }
  // The N-1 amounts are not in BALANCE, so they cannot join the condition: each account is checked
  // in memory and written by its own statement. The full list is read before the first write.
  // Settled accounts ignore AvecNm1.
  if (AvecNm1 && !Soldes) {
    TBalanceAnterieure& anterieures = DataModuleBDDCompta().BalanceAnterieure();
    for (const std::string& compte : Codes("SELECT CPT_CODE FROM BALANCE WHERE " + condition)) {
      const TAnneeAnterieure& nm1 = anterieures.AnterioriteCompte(compte)[0];
      // Either side being non-zero is a movement: 100 against 100 in N-1 nets to zero but still
      // leaves the account without the visa.
      if (nm1.BAL_DEB != Currency() || nm1.BAL_CRE != Currency()) continue;
      EcrireBalance("UPDATE BALANCE SET " + set + " WHERE CPT_CODE = " + Jet(compte));
    }
    return true;
  }
  // The same condition served the guards above, so what is written is the selection they checked.
  EcrireBalance("UPDATE BALANCE SET " + set + " WHERE " + condition);
  return true;
}

TEtatValidationCycle EtatValidationCycle(const std::string& Cycle, const std::string& Suffixe) {
  TEtatValidationCycle e;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasDossier, "SELECT * FROM CYCLE_VAL_SURV WHERE CYC_CODE = " + Jet(Cycle));
  if (q->Eof()) return e;
  const auto date = [&](const char* Champ) {
    TField& f = q->FieldByName(Champ);
    // A NULL or zero date is left out rather than printed as a day; the label then holds the code
    // alone.
    return f.IsNull() || f.AsDateTime() == 0 ? std::string() : DateToStr(f.AsDateTime());
  };
  if (const std::string v = Texte(*q, "CYC_CODE_VAL" + Suffixe); !v.empty())
    e.Valide = "Cycle validé " + v + " " + date("CYC_DATE_VAL");
  if (const std::string s = Texte(*q, "CYC_CODE_SURV" + Suffixe); !s.empty())
    e.Survalide = "Cycle survalidé " + s + " " + date("CYC_DATE_SURV");
  return e;
}

bool DevisaCycleAutorise(const TContexteCycle& C) {
  if (C.AutoriserRSUP) return true;
  // Without the supervisor right, a single supervised account in the cycle is enough to disable
  // the command, in line with the guard on supervised accounts in ReviserCycle.
  return Codes(Format("SELECT CPT_CODE FROM BALANCE WHERE (CYC_CODE = %s) AND (COL_CODE_SUP%s <> \"\") AND "
                      "(COL_CODE_SUP%s IS NOT NULL)",
                      Jet(C.Cycle), C.Suffixe, C.Suffixe))
      .empty();
}

std::string QuestionCommandeCycle(TCommandeCycle Commande, const std::string& Cycle, const TDatesQuestionCycle& D) {
  const bool tous = Cycle == "*";
  const auto q = [&](const char* Tous, const char* UnCycle) {
    return tous ? std::string(Tous) : Format(UnCycle, Cycle);
  };
  // The arguments go in a fixed order, start date, revision date, then cycle, so the wording of
  // each question has to keep its %s in that order.
  const auto nonMouv = [&](const char* Tous, const char* UnCycle, const std::string& Debut) {
    return tous ? Format(Tous, Debut, D.Revision) : Format(UnCycle, Debut, D.Revision, Cycle);
  };
  switch (Commande) {
    case ccValider:
      return q("Etes-vous sûr de vouloir valider l'ensemble des cycles ?", "Etes-vous sûr de vouloir valider l'ensemble du cycle %s ?");
    case ccDevalider:
      return q("Etes-vous sûr de vouloir dévalider l'ensemble des cycles ?", "Etes-vous sûr de vouloir dévalider l'ensemble du cycle %s ?");
    case ccSurvalider:
      return q("Etes-vous sûr de vouloir survalider l'ensemble des cycles ?", "Etes-vous sûr de vouloir survalider l'ensemble du cycle %s ?");
    case ccDesurvalider:
      return q("Etes-vous sûr de vouloir désurvalider l'ensemble des cycles ?",
               "Etes-vous sûr de vouloir désurvalider l'ensemble du cycle %s ?");
    case ccReviser:
      return q("Etes-vous sûr de vouloir réviser tous les comptes ?", "Etes-vous sûr de vouloir réviser l'ensemble du cycle %s ?");
    case ccDereviser:
      return q("Etes-vous sûr de vouloir déréviser tous les comptes ?",
               "Etes-vous sûr de vouloir déréviser tous les comptes du cycle %s ?");
    case ccSuperviser:
      return q("Etes-vous sûr de vouloir superviser l'ensemble des comptes ?",
               "Etes-vous sûr de vouloir superviser l'ensemble du cycle %s ?");
    case ccRetirerSupervision:
      return q("Etes-vous sûr de vouloir retirer les visas de supervision sur l'ensemble des comptes ?",
               "Etes-vous sûr de vouloir retirer les visas de supervision sur l'ensemble du cycle %s ?");
    case ccReviserNonMouvN:
    case ccReviserNonMouvNNm1:
      return nonMouv("Etes-vous sûr de vouloir réviser tous les comptes non mouvementés du %s au %s ?",
                     "Etes-vous sûr de vouloir réviser les comptes non mouvementés du %s au %s du cycle %s ?",
                     Commande == ccReviserNonMouvN ? D.DebutN : D.DebutNm1);
    case ccReviserTiersNonMouvN:
    case ccReviserTiersNonMouvNNm1:
      return nonMouv("Etes-vous sûr de vouloir réviser tous les comptes tiers non mouvementés du %s au %s ?",
                     "Etes-vous sûr de vouloir réviser les comptes tiers non mouvementés du %s au %s du cycle %s ?",
                     Commande == ccReviserTiersNonMouvN ? D.DebutN : D.DebutNm1);
    case ccSuperviserNonMouvN:
    case ccSuperviserNonMouvNNm1:
      return nonMouv("Etes-vous sûr de vouloir superviser tous les comptes non mouvementés du %s au %s ?",
                     "Etes-vous sûr de vouloir superviser les comptes non mouvementés du %s au %s du cycle %s ?",
                     Commande == ccSuperviserNonMouvN ? D.DebutN : D.DebutNm1);
    case ccSuperviserTiersNonMouvN:
    case ccSuperviserTiersNonMouvNNm1:
      return nonMouv("Etes-vous sûr de vouloir superviser tous les comptes tiers non mouvementés du %s au %s ?",
                     "Etes-vous sûr de vouloir superviser les comptes tiers non mouvementés du %s au %s du cycle %s ?",
                     Commande == ccSuperviserTiersNonMouvN ? D.DebutN : D.DebutNm1);
    // Only the closing date is quoted, since being settled is judged on the totals at the revision
    // date and not over a period.
    case ccReviserTiersSoldes:
      return tous ? Format("Etes-vous sûr de vouloir réviser tous les comptes tiers soldés au %s ?", D.Revision)
                  : Format("Etes-vous sûr de vouloir réviser les comptes tiers soldés au %s du cycle %s ?", D.Revision, Cycle);
    case ccSuperviserTiersSoldes:
      return tous ? Format("Etes-vous sûr de vouloir superviser tous les comptes tiers soldés au %s ?", D.Revision)
                  : Format("Etes-vous sûr de vouloir superviser les comptes tiers soldés au %s du cycle %s ?", D.Revision,
                           Cycle);
  }
  // Reached only by a value outside the enumeration. The switch has no default branch, which lets
  // a compiler warn when a new command has no question.
  return std::string();
}

bool ExecuterCommandeCycle(TCommandeCycle Commande, const TContexteCycle& C, const TDatesQuestionCycle& Dates,
                           const TCompteursCycles& Compteurs, const std::vector<std::string>& ComptesEnVue,
                           const std::function<bool(const std::string&)>& Confirmer, const TAvertissement& Avertir) {
  // The question comes before any guard, so the user may answer Yes and then receive a refusal
  // through Avertir.
  if (!Confirmer(QuestionCommandeCycle(Commande, C.Cycle, Dates))) return false;
  switch (Commande) {
    // The two flags are Valider, then Validation: "true, false" sets a supervalidation and "false,
    // true" takes a validation off. The results are dropped here, as a refusal has already been
    // announced by its guard.
    case ccValider: ValiderCycle(C, true, true, Avertir); break;
    case ccDevalider: ValiderCycle(C, false, true, Avertir); break;
    case ccSurvalider: ValiderCycle(C, true, false, Avertir); break;
    case ccDesurvalider: ValiderCycle(C, false, false, Avertir); break;
    case ccReviser: ReviserCycle(C, true, Compteurs, ComptesEnVue, Avertir); break;
    case ccDereviser: ReviserCycle(C, false, Compteurs, ComptesEnVue, Avertir); break;
    case ccSuperviser: SuperviserCycle(C, true, ComptesEnVue, Avertir); break;
    case ccRetirerSupervision: SuperviserCycle(C, false, ComptesEnVue, Avertir); break;
    // The four flags are Superviser, TiersSeulement, Soldes and AvecNm1. The N and N-1 supervision
    // of customers and suppliers is therefore "true, true, false, true".
    case ccReviserNonMouvN: ViserComptesSansMouvement(C, false, false, false, false, Avertir); break;
    case ccReviserNonMouvNNm1: ViserComptesSansMouvement(C, false, false, false, true, Avertir); break;
    case ccReviserTiersNonMouvN: ViserComptesSansMouvement(C, false, true, false, false, Avertir); break;
    case ccReviserTiersNonMouvNNm1: ViserComptesSansMouvement(C, false, true, false, true, Avertir); break;
    case ccSuperviserNonMouvN: ViserComptesSansMouvement(C, true, false, false, false, Avertir); break;
    case ccSuperviserNonMouvNNm1: ViserComptesSansMouvement(C, true, false, false, true, Avertir); break;
    case ccSuperviserTiersNonMouvN: ViserComptesSansMouvement(C, true, true, false, false, Avertir); break;
    case ccSuperviserTiersNonMouvNNm1: ViserComptesSansMouvement(C, true, true, false, true, Avertir); break;
    // The settled commands always keep to customers and suppliers, as their questions say, and
    // never look at N-1.
    case ccReviserTiersSoldes: ViserComptesSansMouvement(C, false, true, true, false, Avertir); break;
    case ccSuperviserTiersSoldes: ViserComptesSansMouvement(C, true, true, true, false, Avertir); break;
  }
  return true;
}

}  // namespace kel
