// Revision cycles of the accounting data module (see CyclesRevision.h and DataModuleBDDCompta.h).
#include "dossier/CyclesRevision.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TKELDALException.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AssistantsORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// The roots and the assistants' cycles are read from the commons alias, while BALANCE and
// CYCLE_VAL_SURV are written through the dossier alias; the roots therefore travel from one base
// to the other as literals inside the statements.
const char* const AliasDossierCycles = "DB_D_COMPTA";
const char* const AliasCommunCycles = "DB_C_COMPTA";

const KELValSQL& SQLCycles() { return KELValSQLJet::Instance(); }

std::string TexteCycles(TMemTable& DataSet, const char* Champ) { return DataSet.FieldByName(Champ).AsString(); }

// The order and master link TrouverCycle changes on the roots table, put back on every way out.
class TRacinesDetachees {
public:
  // The initialisers copy the order and the master link before the body changes them. Without a
  // master the roots of all cycles are visible, and the RC_RACINE order is what the scan in
  // TrouverCycle relies on.
  explicit TRacinesDetachees(TKELTable& Racines)
      : FRacines(Racines), FMaitre(Racines.MasterSource()), FChampsMaitre(Racines.MasterFields()),
        FIndex(Racines.IndexFieldNames()) {
    FRacines.SetMasterSource(nullptr);
    FRacines.SetIndexFieldNames("RC_RACINE");
  }
  ~TRacinesDetachees() {
    try {
      FRacines.SetIndexFieldNames(FIndex.empty() ? std::string("CYC_CODE") : FIndex);
      FRacines.SetMasterSource(FMaitre);
      FRacines.SetMasterFields(FChampsMaitre);
    } catch (...) {
      // A destructor cannot raise: the lookup's own outcome is what the caller receives.
    }
  }
  TRacinesDetachees(const TRacinesDetachees&) = delete;
  TRacinesDetachees& operator=(const TRacinesDetachees&) = delete;

private:
  TKELTable& FRacines;
  TDataSource* FMaitre;
  std::string FChampsMaitre;
  std::string FIndex;
};

}  // namespace

// Each statement touches rows whose CYC_CODE is still NULL, so the first root that fits an account
// wins and the input order decides. With 401 (F), 411 (F), 40 (G), two statements come out: F with
// 2 roots, G with 1; account 401000 takes F and the second statement passes it by. No roots, no
// statement.
std::vector<TRequeteCycle> RequetesClassementCycles(const std::vector<TRacineCycle>& Racines) {
  std::vector<TRequeteCycle> requetes;
  std::string cycle;
  std::string conditions;
  int nb = 0;
  const auto envoyer = [&] {
    if (nb == 0) return;
    requetes.push_back({"UPDATE BALANCE SET CYC_CODE = " + SQLCycles().Texte(cycle) +
                            " WHERE (CYC_CODE IS NULL) AND (" + conditions + ")",
                        nb});
    conditions.clear();
    nb = 0;
  };
  for (const TRacineCycle& r : Racines) {
    // The pending statement is sent before cycle takes its new value, since envoyer writes the
    // cycle held at that moment. 65 roots of one cycle give statements of 30, 30 and 5.
    if (nb > 0 && (r.Cycle != cycle || nb == NbRacinesParRequete)) envoyer();
    cycle = r.Cycle;
    conditions += (nb == 0 ? "" : " OR ") + std::string("(CPT_CODE LIKE ") + SQLCycles().Texte(r.Racine + "*") + ")";
    ++nb;
  }
  envoyer();
  return requetes;
}

void DevaliderDesurvaliderCycle(const std::string& Alias, const std::string& Cycle, bool EstNp1) {
  if (Cycle.empty()) return;
  const char* s = EstNp1 ? "_NP1" : "";
  // A code left NULL is as empty as an empty one: the row is then left as it is.
  KELBdd::ExecuterSQL(Alias, Format("UPDATE CYCLE_VAL_SURV SET CYC_CODE_SURV%s = \"\", CYC_CODE_VAL%s = \"\" WHERE "
                                    "(CYC_CODE = %s) AND ((CYC_CODE_SURV%s <> \"\") OR (CYC_CODE_VAL%s <> \"\"))",
                                    s, s, SQLCycles().Texte(Cycle).c_str(), s, s));
}

// ---- Methods of the accounting data module -------------------------------------------------------------------

std::string TDataModuleBDDCompta::TrouverCycle(const std::string& CptCode) {
  // With roots 40, 401, 411 and code 4010, the forward scan stops on 411, which does not begin the
  // code; one step back gives 401, which does, and its cycle is returned. The table's order and
  // master link come back when detachees is destroyed, after the result is copied.
  TKELTable& racines = *TableRACINE_CYCLE();
  TRacinesDetachees detachees(racines);
  // Opened without its master: every root is read.
  if (!racines.Active()) racines.FastOpen();
  if (racines.IsEmpty()) return FCycleAutres;
  // The nearest root at or after the code, then back through the roots of the code's first character: the
  // first one that begins the code is the longest.
  racines.First();
  while (!racines.Eof() && TexteCycles(racines, "RC_RACINE") < CptCode) racines.Next();
  // All roots sort before the code: the longest match, if there is one, is then sought from the
  // last root.
  if (racines.Eof()) racines.Last();
  for (;;) {
    if (EstPrefixeDe(TexteCycles(racines, "RC_RACINE"), CptCode)) return TexteCycles(racines, "CYC_CODE");
    racines.Prior();
    if (racines.Bof()) break;
    const std::string precedente = TexteCycles(racines, "RC_RACINE");
    // The roots are sorted, so once the first character differs no earlier root can begin the
    // code. The empty tests come first because they guard the [0] reads.
    if (precedente.empty() || CptCode.empty() || precedente[0] != CptCode[0]) break;
  }
  return FCycleAutres;
}

void TDataModuleBDDCompta::RafraichirRacinesCycles() {
  TKELTable& racines = *TableRACINE_CYCLE();
  if (racines.Active())
    KELBdd::RafraichirTables({&racines});
  else
    racines.FastOpen();
  // The root of account 12 may have moved to another cycle: the kept value is dropped and
  // RecupererCycleCompte12 queries again.
  CycleCompte12.clear();
}

std::string TDataModuleBDDCompta::RecupererCycleCompte12() {
  if (CycleCompte12.empty()) {
    std::unique_ptr<TKELQuery> requete =
        KELBdd::CreerRequete(AliasCommunCycles, "SELECT CYC_CODE FROM RACINE_CYCLE WHERE RC_RACINE LIKE \"12*\"");
    requete->First();
    // Kept as one character. When no root begins with 12 the value stays empty, so the next call
    // queries again.
    if (!requete->Eof()) CycleCompte12 = TexteCycles(*requete, "CYC_CODE").substr(0, 1);
  }
  return CycleCompte12;
}

void TDataModuleBDDCompta::DevaliderDesurvaliderCycle(const std::string& Cycle, bool EstNp1) {
  // The qualifier is needed: the method hides the namespace function of the same name.
  kel::DevaliderDesurvaliderCycle(AliasDossierCycles, Cycle, EstNp1);
  if (TableCYCLE_VAL_SURV()->Active()) KELBdd::RafraichirTables({TableCYCLE_VAL_SURV()});
}

void TDataModuleBDDCompta::AttenteMAJCycleSurTraitement(TAttente* Sender) {
  // Longest roots first, as RequetesClassementCycles expects; the cycle as second key puts roots
  // of one length and one cycle side by side, which keeps the statements few.
  std::unique_ptr<TKELQuery> lues =
      KELBdd::CreerRequete(AliasCommunCycles,
                           "SELECT Len(RC_RACINE) AS FINESSE, RC_RACINE, CYC_CODE FROM RACINE_CYCLE "
                           "ORDER BY Len(RC_RACINE) DESC , CYC_CODE, RC_RACINE");
  std::vector<TRacineCycle> racines;
  for (lues->First(); !lues->Eof(); lues->Next())
    racines.push_back({TexteCycles(*lues, "RC_RACINE"), TexteCycles(*lues, "CYC_CODE")});
  lues.reset();
  if (Sender != nullptr) {
    Sender->SetValeurMax(static_cast<int>(racines.size()));
    Sender->SetPosition(0);
  }
  int position = 0;
  for (const TRequeteCycle& r : RequetesClassementCycles(racines)) {
    KELBdd::ExecuterSQL(AliasDossierCycles, r.Requete);
    position += r.NbRacines;
    if (Sender != nullptr) Sender->SetPosition(position);
  }
}

void TDataModuleBDDCompta::MAJCycleBalance() {
  TKELDataBase& base = KELBdd::ObtenirBase(AliasDossierCycles);
  {
    // The clearing, the classification and the default cycle form one write block, closed by
    // Terminer once the three have succeeded. Clearing comes first because the classification
    // passes by rows that already have a cycle.
    TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
    KELBdd::ExecuterSQL(base, "UPDATE BALANCE SET CYC_CODE = NULL");
    TAttente attente("AttenteMAJCycle");
    attente.SetTitre("Mise à jour des cycles...");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [this](TAttente* Sender) { AttenteMAJCycleSurTraitement(Sender); };
    attente.Executer();
    KELBdd::ExecuterSQL(base,
                        "UPDATE BALANCE SET CYC_CODE = " + SQLCycles().Texte(FCycleAutres) + " WHERE CYC_CODE IS NULL");
    bloc.Terminer();
  }
  std::vector<TKELTable*> balances;
  for (TKELTable* t : {TableBALANCE(), TableBALANCEBrute()})
    if (t->Active()) balances.push_back(t);
  if (!balances.empty()) KELBdd::RafraichirTables(balances);

  // The dossier now follows the commons' cycle version: the next opening does not reclassify again.
  TKELTable& parametre = *TablePARAMETRE();
  if (!parametre.Active() || parametre.IsEmpty()) return;
  std::unique_ptr<TKELQuery> commun = KELBdd::CreerRequete(AliasCommunCycles, "SELECT PAR_VER_CYCLE FROM PARAMETRAGE");
  commun->First();
  if (commun->Eof()) return;
  const int32_t version = commun->FieldByName("PAR_VER_CYCLE").AsInteger();
  if (parametre.FieldByName("PAR_VER_CYCLE").AsInteger() == version) return;
  KELBdd::EditerEnreg(parametre);
  parametre.FieldByName("PAR_VER_CYCLE").SetAsInteger(version);
  KELBdd::ValiderOuAnnulerEnreg(parametre);
}

void TDataModuleBDDCompta::AffectationORICycles() {
  ReinitialiserTableORI();
  // Stands when the CYCLE table is closed or marks no row as CYC_AUTRES.
  FCycleAutres = "K";
  std::string jeu;
  TKELTable& cycles = *TableCYCLE();
  if (cycles.Active()) {
    for (cycles.First(); !cycles.Eof(); cycles.Next()) {
      const std::string code = TexteCycles(cycles, "CYC_CODE");
      if (cycles.FieldByName("CYC_AUTRES").AsBoolean()) FCycleAutres = code;
      jeu += code;
    }
    cycles.First();
  }
  // Cycles of the firm's own making: the assistants' built-in letters no longer mean anything.
  if (jeu != JeuCyclesStandard) DefinirCyclesTousORI(FCycleAutres);

  std::unique_ptr<TKELQuery> lignes =
      KELBdd::CreerRequete(AliasCommunCycles, "SELECT ORI_CODE, CYC_CODE FROM CYCLE_ORI ORDER BY ORI_CODE, CYC_CODE");
  std::string code;
  std::string cyclesAssistant;
  // The first change of code calls this with an empty code, which is no number: nothing is
  // assigned then, nor for any code that does not convert. The call after the loop assigns the
  // last group.
  const auto affecter = [&] {
    int32_t ordinal = -1;
    if (TryStrToInt(Trim(code), ordinal)) DefinirCyclesORI(ordinal, cyclesAssistant);
  };
  for (lignes->First(); !lignes->Eof(); lignes->Next()) {
    const std::string lu = TexteCycles(*lignes, "ORI_CODE");
    if (lu != code) {
      affecter();
      code = lu;
      cyclesAssistant.clear();
    }
    cyclesAssistant += TexteCycles(*lignes, "CYC_CODE");
  }
  affecter();
}

}  // namespace kel
