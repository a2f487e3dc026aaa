// Balance maintenance: the per-movement update, the rebuild from the entries, the realignment of the
// accounts' active mark and the start of the web copy's thread (see MajBalance.h for the guarantees).
#include "dossier/MajBalance.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "data/KELBdd.h"
#include "data/TKELDALException.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/CyclesRevision.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// The Jet formatter also quotes the values of the statements sent to the web base, so both
// databases receive literals written the same way.
const KELValSQL& SQL() { return KELValSQLJet::Instance(); }

// Holds the semaphore from a successful Activer to the end of the scope, also on failure.
class TSemaphoreTenu {
public:
  // The constructor does not take the semaphore: the caller must have called Activer with the same
  // name first, otherwise the destructor would release something this scope does not hold.
  TSemaphoreTenu(TKELSemaphoreCompta& Semaphores, const std::string& Nom) : FSemaphores(&Semaphores), FNom(Nom) {}
  ~TSemaphoreTenu() { Liberer(); }
  TSemaphoreTenu(const TSemaphoreTenu&) = delete;
  TSemaphoreTenu& operator=(const TSemaphoreTenu&) = delete;
  // Can be called before the end of the scope to shorten the hold. The pointer is cleared after
  // Desactiver, so the destructor that follows does not release a second time.
  void Liberer() {
    if (FSemaphores != nullptr) FSemaphores->Desactiver(FNom);
    FSemaphores = nullptr;
  }

private:
  TKELSemaphoreCompta* FSemaphores;
  std::string FNom;
};

// Null is tested before the amount is read, so an empty column counts as 0, and the rounding makes
// what is added later start from a monetary value.
Currency Montant(TKELQuery& Requete, const char* Champ) {
  TField& champ = Requete.FieldByName(Champ);
  return champ.IsNull() ? Currency() : KELFormater::ArrondiMonnetaire(champ.AsCurrency());
}

std::string Texte(TKELQuery& Requete, const char* Champ) { return Requete.FieldByName(Champ).AsString(); }

// The same readings on a row read by KELBdd::LireEnregistrement, as a query's fields give them: a null is 0 or
// the empty text, a real becomes an amount as a real field's AsCurrency makes it.
Currency Montant(const TEnregistrementLu& Ligne, const char* Champ) {
  const Variant& v = Ligne.Valeur(Champ);
  Currency montant;
  if (v.EstNull()) return Currency();
  // The variant keeps the type the database gave, so each numeric type has its own conversion.
  // Anything else goes through its text and StrToCurr.
  if (v.Est<double>()) montant = Currency::DepuisDouble(v.Lire<double>());
  else if (v.Est<int64_t>()) montant = Currency::DepuisEntier(v.Lire<int64_t>());
  else if (v.Est<Currency>()) montant = v.Lire<Currency>();
  else montant = StrToCurr(KELVariant::ConvertirEnChaine(v));
  return KELFormater::ArrondiMonnetaire(montant);
}

std::string Texte(const TEnregistrementLu& Ligne, const char* Champ) {
  const Variant& v = Ligne.Valeur(Champ);
  return v.Est<std::string>() ? v.Lire<std::string>() : KELVariant::ConvertirEnChaine(v);
}

// A balance-sheet account: classes 1 to 5, clients and suppliers included.
bool EstCompteBilanOuTiers(const std::string& Code) {
  // The first character decides: "512" and "401" are balance-sheet accounts, as are codes starting
  // with the letters C and F, while "606" is not. The empty code belongs to neither this group nor
  // the next one.
  return !Code.empty() && ((Code[0] >= '1' && Code[0] <= '5') || Code[0] == 'C' || Code[0] == 'F');
}
bool EstCompteGestion(const std::string& Code) { return !Code.empty() && (Code[0] == '6' || Code[0] == '7'); }

// The marks of a BALANCE row (reviewer's mark or supervisor, for N or N+1).
bool PorteVisa(const TEnregistrementLu& Ligne) {
  // Only "N" means unmarked. A null BAL_REV reads as the empty text, differs from "N" and
  // therefore counts as a mark, which makes the caller clear it. The supervisor codes are trimmed,
  // so blanks do not count.
  return Texte(Ligne, "BAL_REV") != "N" || !Trim(Texte(Ligne, "COL_CODE_SUP")).empty() ||
         Texte(Ligne, "BAL_REV_NP1") != "N" || !Trim(Texte(Ligne, "COL_CODE_SUP_NP1")).empty();
}

// Codes are kept exactly as stored, without trimming: the callers look them up with codes read the
// same way from other tables.
std::set<std::string> CodesDistincts(const std::string& Alias, const std::string& Table) {
  std::set<std::string> codes;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Alias, "SELECT DISTINCT CPT_CODE FROM " + Table);
  for (requete->First(); !requete->Eof(); requete->Next()) codes.insert(Texte(*requete, "CPT_CODE"));
  return codes;
}

}  // namespace

// ---- Dates and entry sums ------------------------------------------------------------------------------------

TDatesBalance TDatesBalance::DuContexte() {
  // Takes the dates and the interim flag together, so that one calculation works on a single set
  // of values even if the context is consulted several times.
  TDatesBalance d;
  d.DebutExercice = kel::DebutExercice();
  d.FinExercice = kel::FinExercice();
  d.DateRevision = kel::DateRevision();
  d.SituationIntermediaire = EstSituationIntermediaire();
  return d;
}

// ---- Object ------------------------------------------------------------------------------------------------

TMajBalance::TMajBalance(std::string Alias, TKELSemaphoreCompta* Semaphores, TLiensBalance Liens)
    : FAlias(std::move(Alias)), FSemaphores(Semaphores), FLiens(std::move(Liens)) {}

// Two flags are involved: this object's own, lowered for whatever database it works on, and the
// accounting module's, lowered only when the alias is the dossier's own.
void TMajBalance::InvaliderResultat() {
  FResultatAJour = false;
  // The accounting module keeps the exercise result read from this balance: the dossier's own balance (on
  // the main thread) makes it stale too.
  if (FAlias == "DB_D_COMPTA") DataModuleBDDCompta().ResultatAJour = false;
}

void TMajBalance::SignalerTableauAccueil() {
  FRafraichirTableauAccueil = true;
  // The home dashboard reads the accounting module's flag (the dossier's own balance, on the main thread).
  if (FAlias == "DB_D_COMPTA") DataModuleBDDCompta().RafraichirTableauAccueil = true;
}

// Two things must end before the members disappear: the semaphore still held through
// TenirSemaphore, and the copy thread, which works on databases this object owns. Destroying a
// std::thread that is still joinable would terminate the process.
TMajBalance::~TMajBalance() {
  try {
    LibererSemaphoreTenu();
  } catch (const std::exception& e) {
    // The row is then left to age, as that of a process that ends while holding it; nothing leaves a
    // destructor.
    try {
      KELLog::Signaler("Erreur lors de la libération du sémaphore de la balance : " + MessageException(e));
    } catch (...) {
    }
  }
  AttendreCopieBalance();
}

// The flag is raised only once Activer has returned, so an exception leaves the object as not
// holding. A second call while holding does nothing: one LibererSemaphoreTenu is enough, however
// many times this was called.
void TMajBalance::TenirSemaphore() {
  if (FSemaphoreTenu) return;
  Semaphores().Activer(SemaphoreMAJBalance, false);
  FSemaphoreTenu = true;
}

void TMajBalance::LibererSemaphoreTenu() {
  if (!FSemaphoreTenu) return;
  // Lowered before Desactiver: if the release raises, the destructor will not attempt it again.
  FSemaphoreTenu = false;
  Semaphores().Desactiver(SemaphoreMAJBalance);
}

TKELSemaphoreCompta& TMajBalance::Semaphores() const {
  return FSemaphores != nullptr ? *FSemaphores : SemaphoreCompta();
}

TDatesBalance TMajBalance::Dates() const { return FLiens.Dates ? FLiens.Dates() : TDatesBalance::DuContexte(); }

// A supplied link decides alone. Without one, only the dossier's own alias can be connected to the
// web, so an object on another database does not touch the web copy.
bool TMajBalance::DossierWebConnecte(bool IgnorerPublication) const {
  if (FLiens.DossierWebConnecte) return FLiens.DossierWebConnecte(IgnorerPublication);
  return FAlias == "DB_D_COMPTA" && kel::DossierWebConnecte(IgnorerPublication);
}

// ---- Simulated entries -------------------------------------------------------------------------------------

bool TMajBalance::ExisteSimulations() const {
  return KELBdd::CompterNbEnregRequete(FAlias, "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF LIKE \"SIMU_*\"") > 0;
}

// Callers write the flag only when this returns false. A missing table or column therefore answers
// true, which keeps them from updating something that does not exist.
bool TMajBalance::ParInitEcrSimu() const {
  if (FLiens.ParInitEcrSimu) return FLiens.ParInitEcrSimu();
  // The flag lives in the dossier's table PARAMETRE, where the revision reads it; a database without the
  // column keeps none (nothing to set either).
  if (!KELBdd::ExisteTable(FAlias, "PARAMETRE")) return true;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(FAlias, "SELECT * FROM PARAMETRE");
  requete->First();
  const TField* champ = requete->FindField("PAR_INIT_ECR_SIMU");
  if (champ == nullptr) return true;
  // No row or a null value means the flag has not been set: the answer is false and the caller
  // will go on to set it.
  if (requete->Eof() || champ->IsNull()) return false;
  // A text ("T" / "F") on the dossier's file, a number on a server.
  if (champ->DataType() == ftBoolean) return champ->AsBoolean();
  // Case and surrounding blanks are ignored: " vrai " becomes "VRAI" and gives true, whereas "F",
  // "0" or the empty text give false.
  const std::string v = UpperCase(Trim(champ->AsString()));
  return v == "T" || v == "TRUE" || v == "VRAI" || v == "O" || v == "1" || v == "-1";
}

void TMajBalance::ActiverParInitEcrSimu() {
  if (FLiens.ActiverParInitEcrSimu) return FLiens.ActiverParInitEcrSimu();
  // The value is passed as an SQL literal, with its own quotes.
  EcrireParametreDossier(FAlias, "PAR_INIT_ECR_SIMU", "\"T\"");
}

// ---- Cycles ------------------------------------------------------------------------------------------------

std::string TMajBalance::TrouverCycle(const std::string& CptCode) const {
  if (FLiens.TrouverCycle) return FLiens.TrouverCycle(CptCode);
  return DataModuleBDDCompta().TrouverCycle(CptCode);
}

std::string TMajBalance::RecupererCycleCompte12() {
  if (FLiens.CycleCompte12) return FLiens.CycleCompte12();
  return DataModuleBDDCompta().RecupererCycleCompte12();
}

void TMajBalance::DevaliderDesurvaliderCycle(const std::string& Cycle, bool EstNp1) {
  if (FLiens.DevaliderDesurvaliderCycle) return FLiens.DevaliderDesurvaliderCycle(Cycle, EstNp1);
  // On this object's own connection: the background worker clears cycles too.
  kel::DevaliderDesurvaliderCycle(FAlias, Cycle, EstNp1);
}

void TMajBalance::MAJCycleBalance() {
  if (FLiens.MAJCycleBalance) return FLiens.MAJCycleBalance();
  DataModuleBDDCompta().MAJCycleBalance();
}

const std::string& TMajBalance::CycleAutres() const { return DataModuleBDDCompta().CycleAutres(); }

// ---- Movements ---------------------------------------------------------------------------------------------

void TMajBalance::MAJBalance(const std::string& CptCode, Currency Debit, Currency Credit, TDateTime DateEcr,
                             bool IgnorerSynchroMySQL, bool IgnorerRazVisasNp1, bool ActiverCompte,
                             bool RazVisasRevCompte) {
  // A single movement goes through the same path as a batch, so the rules on columns, marks and
  // the web copy exist in one place only.
  TMouvementBalance m(CptCode, Debit, Credit, DateEcr, IgnorerRazVisasNp1);
  m.IgnorerSynchroMySQL = IgnorerSynchroMySQL;
  m.ActiverCompte = ActiverCompte;
  m.RazVisasRevCompte = RazVisasRevCompte;
  MAJBalanceMouvements({m});
}

// Works in four steps: group the movements by account, mark the accounts active, update the
// BALANCE rows under the semaphore, then pass the movements to the web copy once it is released.
// Grouping lets each account be read once and written with one UPDATE of its summed amounts.
void TMajBalance::MAJBalanceMouvements(const std::vector<TMouvementBalance>& Mouvements) {
  if (Mouvements.empty()) return;
  // Each account with its movements, the accounts in the order they first appear.
  std::vector<std::pair<std::string, std::vector<const TMouvementBalance*>>> comptes;
  std::map<std::string, size_t> rangs;
  for (const TMouvementBalance& m : Mouvements) {
    // The map gives each account its rank in comptes. For movements on 512, 401, 512, the first
    // two create ranks 0 and 1 and the third finds rank 0, giving 512 with two movements and 401
    // with one. The pointers refer to the caller's vector, which must stay unchanged during the
    // run.
    const auto [it, nouveau] = rangs.try_emplace(m.Compte, comptes.size());
    if (nouveau) comptes.emplace_back(m.Compte, std::vector<const TMouvementBalance*>());
    comptes[it->second].second.push_back(&m);
  }
  for (const auto& [compte, mouvements] : comptes) {
    const auto activer = [](const TMouvementBalance* m) { return m->ActiverCompte; };
    // One movement asking for activation is enough for the whole account. When none asks, the
    // account is not looked up in COMPTE, so its absence there raises nothing.
    if (std::none_of(mouvements.begin(), mouvements.end(), activer)) continue;
    const std::string cle = SQL().Texte(compte);
    std::unique_ptr<TKELQuery> ligne =
        KELBdd::CreerRequete(FAlias, "SELECT CPT_ACT FROM COMPTE WHERE CPT_CODE = " + cle);
    ligne->First();
    // Raised before the semaphore is taken and before any BALANCE row is touched, so an unknown
    // account stops the whole batch with its totals unchanged.
    if (ligne->Eof()) throw EGestion(Format("Compte \"%s\" non trouvé !", compte.c_str()));
    if (Texte(*ligne, "CPT_ACT") != "O")
      KELBdd::ExecuterSQL(FAlias, "UPDATE COMPTE SET CPT_ACT = \"O\" WHERE CPT_CODE = " + cle);
  }
  const TDatesBalance d = Dates();
  const bool revisionApresFin = d.DateRevision > d.FinExercice;
  // The last date whose movements clear the marks of N. With a year ending 31/12 and an interim
  // revision at 30/06, it is 30/06, and a movement of 15/09 leaves the N marks alone. Without an
  // interim situation it is 31/12.
  const TDateTime limite = d.SituationIntermediaire && d.DateRevision <= d.FinExercice ? d.DateRevision : d.FinExercice;
  // Once for the whole run: what a later movement would do again changes nothing more.
  bool douzeFait = false, simuVu = false;
  // Each account's category and cycle, for its movements on the web copy.
  std::vector<std::pair<std::string, std::string>> categories;

  Semaphores().Activer(SemaphoreMAJBalance, false);
  TSemaphoreTenu tenu(Semaphores(), SemaphoreMAJBalance);
  for (const auto& [CptCode, mouvements] : comptes) {
    const std::string cle = SQL().Texte(CptCode);
    const std::string selection =
        "SELECT CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, BAL_CRE_N_REV, "
        "BAL_DEB_NP1_REV, BAL_CRE_NP1_REV, BAL_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_SUP_NP1 FROM BALANCE WHERE "
        "CPT_CODE = " +
        cle;
    // Read under the semaphore: the totals are those the previous holder left. One row by key, read without a
    // query dataset.
    TEnregistrementLu ligne = KELBdd::LireEnregistrement(FAlias, selection);
    // An account moved for the first time gets a row of zeros and unmarked states. The movement's
    // amounts are not put in the INSERT: they go through the same UPDATE as for an existing row.
    if (!ligne.Trouve) {
      const std::string categ(1, TypeCompte(CptCode));
      try {
        KELBdd::ExecuterSQL(FAlias,
                            "INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, "
                            "BAL_CRE_NP1, BAL_DEB_N_REV, BAL_CRE_N_REV, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV, BAL_REV, "
                            "BAL_REV_NP1) VALUES (" +
                                cle + ", " + SQL().Texte(categ) + ", " + SQL().Texte(TrouverCycle(CptCode)) +
                                ", 0, 0, 0, 0, 0, 0, 0, 0, \"N\", \"N\")",
                            true);
      } catch (const std::exception& e) {
        // Another connection may have created it meanwhile.
        ligne = KELBdd::LireEnregistrement(FAlias, selection);
        // A row found after a failed insertion means the account is there after all, and the work
        // continues on it. Still no row means the insertion really failed, and its message is
        // raised.
        if (!ligne.Trouve) throw EGestion(e.what());
      }
      // Read again because the cycle, the category, the marks and the starting amounts used below
      // all come from ligne.
      ligne = KELBdd::LireEnregistrement(FAlias, selection);
    }
    const std::string cycle = Texte(ligne, "CYC_CODE");
    // Taken once from the row as it was before the batch. Without any mark, no movement of this
    // account triggers clearing, neither on its own row nor on the 12 accounts.
    const bool visa = PorteVisa(ligne);
    bool resultat = false, visaN = false, visaNp1 = false, douze = false, simu = false;
    // The sums of the account's movements by column, the columns in the order a movement first writes them.
    std::vector<std::pair<const char*, Currency>> sommes;
    // Sums by column, so that debits of 100 and 50 in N end as a single addition of 150 to
    // BAL_DEB_N. A zero amount creates no entry, which keeps the column out of the UPDATE.
    const auto ajouter = [&](const char* Champ, Currency Montant_) {
      if (Montant_ == Currency()) return;
      for (auto& [champ, somme] : sommes)
        if (champ == Champ) {
          somme += Montant_;
          return;
        }
      sommes.emplace_back(Champ, Montant_);
    };
    for (const TMouvementBalance* m : mouvements) {
      // A movement with neither debit nor credit changes no total, so it must not clear marks or
      // make the result stale either.
      if (m->Debit == Currency() && m->Credit == Currency()) continue;
      resultat = resultat || MouvementSurResultat(CptCode, m->Debit, m->Credit);
      if (m->RazVisasRevCompte && visa) {
        visaN = visaN || m->Date <= limite;
        // Marks of N+1 matter only when the revision date lies after the year end. Take a year end
        // of 31/12 and a revision at 31/03: a movement of 15/12 on 512 counts, since a
        // balance-sheet account carries its balance into N+1, while the same date on 606 does not.
        // A movement of 10/02 counts for both, one of 15/04 for neither.
        visaNp1 = visaNp1 || (revisionApresFin && m->Date <= d.DateRevision &&
                              (m->Date > d.FinExercice || EstCompteBilanOuTiers(CptCode)) && !m->IgnorerRazVisasNp1);
        // An expense or income movement in N changes the result of N, which reaches N+1 through
        // the 12 accounts. Their N+1 marks are therefore the ones to clear, not those of the moved
        // account.
        douze = douze ||
                (revisionApresFin && m->Date <= d.FinExercice && EstCompteGestion(CptCode) && !m->IgnorerRazVisasNp1);
      }
      const bool np1 = m->Date > d.FinExercice;
      // The exercise columns depend only on the year end. The _REV columns further down split at
      // the revision date instead, so one movement may feed N in one pair and NP1 in the other.
      ajouter(np1 ? "BAL_DEB_NP1" : "BAL_DEB_N", m->Debit);
      ajouter(np1 ? "BAL_CRE_NP1" : "BAL_CRE_N", m->Credit);
      // With a year from 01/01 to 31/12 and a revision at 30/06, a debit of 15/09 goes to
      // BAL_DEB_N and BAL_DEB_NP1_REV. With a revision at 31/03 of the next year, a debit of 15/12
      // goes to BAL_DEB_N only, and one of 10/02 to BAL_DEB_NP1 and BAL_DEB_N_REV. A revision date
      // before the year's start leaves the _REV columns alone.
      if (revisionApresFin && m->Date <= d.FinExercice) {
        simu = true;
      } else if (d.DateRevision >= d.DebutExercice) {
        // As the rebuild: a revision date on the exercise's first day is in N (N_REV holds that day).
        const bool np1Rev = m->Date > d.DateRevision;
        ajouter(np1Rev ? "BAL_DEB_NP1_REV" : "BAL_DEB_N_REV", m->Debit);
        ajouter(np1Rev ? "BAL_CRE_NP1_REV" : "BAL_CRE_N_REV", m->Credit);
      }
    }

    std::vector<std::string> affectations;
    if (resultat) InvaliderResultat();
    // The assignments join the UPDATE of the account's row, whereas the cycle is cleared at once,
    // since its validation rests on the accounts it groups.
    if (visaN) {
      affectations.insert(affectations.end(), {"BAL_REV = \"N\"", "COL_CODE_REV = \"\"", "COL_CODE_SUP = \"\""});
      DevaliderDesurvaliderCycle(cycle, false);
    }
    if (visaNp1) {
      affectations.insert(affectations.end(),
                          {"BAL_REV_NP1 = \"N\"", "COL_CODE_REV_NP1 = \"\"", "COL_CODE_SUP_NP1 = \"\""});
      DevaliderDesurvaliderCycle(cycle, true);
    }
    if (douze && !douzeFait) {
      douzeFait = true;
      // Touches only the marks of the 12 accounts, never their amounts, so the totals already read
      // in ligne stay valid even when the current account is itself a 12.
      KELBdd::ExecuterSQL(FAlias,
                          "UPDATE BALANCE SET BAL_REV_NP1 = \"N\", COL_CODE_REV_NP1 = \"\", "
                          "COL_CODE_SUP_NP1 = \"\" WHERE CPT_CODE LIKE \"12*\"");
      DevaliderDesurvaliderCycle(RecupererCycleCompte12(), true);
    }
    // Writes an absolute value, the total read plus the sum: 1200 read and 150 added give 1350.
    // This is right only while nobody else changes the row between the read and the UPDATE, which
    // is why both happen under the semaphore.
    for (const auto& [champ, somme] : sommes)
      affectations.push_back(std::string(champ) + " = " + KELValSQL::Monnaie(Montant(ligne, champ) + somme));
    // Reached when N moves although the revision is already beyond its end. If simulated entries
    // exist, the dossier's flag is raised unless it already is.
    if (simu && !simuVu) {
      simuVu = true;
      if (ExisteSimulations() && !ParInitEcrSimu()) ActiverParInitEcrSimu();
    }
    // When the account had only empty movements and no mark to clear, there is nothing to assign,
    // and an UPDATE with an empty SET would be invalid.
    if (!affectations.empty()) {
      std::string set;
      for (const std::string& a : affectations) set += (set.empty() ? "" : ", ") + a;
      KELBdd::ExecuterSQL(FAlias, "UPDATE BALANCE SET " + set + " WHERE CPT_CODE = " + cle);
    }
    SignalerTableauAccueil();
    // Exactly one entry per account, in the order of comptes: the web loop pairs the two vectors
    // by index, so no path of this loop may skip this line.
    categories.emplace_back(Trim(Texte(ligne, "CPT_CATEG")), cycle);
  }
  // Released before the web part, so that other users of the balance do not wait for exchanges
  // with the web database.
  tenu.Liberer();

  if (!DossierWebConnecte(false)) return;
  for (size_t i = 0; i < comptes.size(); ++i) {
    const std::string& CptCode = comptes[i].first;
    auto& [categ, cycle] = categories[i];
    for (const TMouvementBalance* m : comptes[i].second) {
      if (m->IgnorerSynchroMySQL) continue;
      // A category that is not a single character, for instance blank, is worked out again from
      // the code and saved. As categ is a reference into categories, the account's next movements
      // find it already corrected.
      if (categ.size() != 1) {
        categ = std::string(1, TypeCompte(CptCode));
        KELBdd::ExecuterSQL(FAlias, "UPDATE BALANCE SET CPT_CATEG = " + SQL().Texte(categ) +
                                        " WHERE CPT_CODE = " + SQL().Texte(CptCode));
      }
      if (FLiens.MAJBalanceMySQL)
        FLiens.MAJBalanceMySQL(CptCode, cycle, categ[0], m->Debit, m->Credit, m->Date);
      else
        MAJBalanceMySQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), CptCode, cycle, categ[0], m->Debit,
                        m->Credit, m->Date, Dates().FinExercice);
    }
  }
}

// ---- Rebuild -----------------------------------------------------------------------------------------------

std::map<std::string, std::array<bool, 2>> TMajBalance::LireComptesDerevises() const {
  // Keyed by the trimmed account code, with the request for N at index 0 and for N+1 at index 1.
  // If an account appears twice, the last row read wins.
  std::map<std::string, std::array<bool, 2>> derevises;
  std::unique_ptr<TKELQuery> requete =
      KELBdd::CreerRequete(FAlias, "SELECT CPT_CODE, CD_N, CD_NP1 FROM COMPTE_DEREVISE");
  for (requete->First(); !requete->Eof(); requete->Next())
    derevises[Trim(Texte(*requete, "CPT_CODE"))] = {requete->FieldByName("CD_N").AsBoolean(),
                                                    requete->FieldByName("CD_NP1").AsBoolean()};
  return derevises;
}

namespace {

// The assignments that clear the marks COMPTE_DEREVISE asks for on the account.
void AjouterDerevision(const std::string& Code, const std::map<std::string, std::array<bool, 2>>& Derevises,
                       std::string& Set) {
  // Trimmed like the keys of the map, so that padding in either table does not hide a request.
  // Each piece added begins with a comma, hence the need for Set to contain an assignment already.
  const auto it = Derevises.find(Trim(Code));
  if (it == Derevises.end()) return;
  if (it->second[0]) Set += ", BAL_REV = \"N\", COL_CODE_REV = \"\", COL_CODE_SUP = \"\"";
  if (it->second[1]) Set += ", BAL_REV_NP1 = \"N\", COL_CODE_REV_NP1 = \"\", COL_CODE_SUP_NP1 = \"\"";
}

// Finds or adds the account's BALANCE row and sets Set on it (Set starts with the category).
void EcrireLigneBalance(TKELDataBase& Base, std::set<std::string>& Existants, const std::string& Code,
                        const std::string& Set) {
  const std::string cle = SQL().Texte(Code);
  // The set follows the table: inserting the code into it tells whether the row is missing, and
  // records the new row so that a second call for the account only updates. The INSERT leaves the
  // category and cycle out; Set brings the category.
  if (Existants.insert(Code).second)
    KELBdd::ExecuterSQL(Base,
                        "INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, "
                        "BAL_DEB_N_REV, BAL_CRE_N_REV, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV, BAL_REV, BAL_REV_NP1) "
                        "VALUES (" +
                            cle + ", 0, 0, 0, 0, 0, 0, 0, 0, \"N\", \"N\")");
  KELBdd::ExecuterSQL(Base, "UPDATE BALANCE SET " + Set + " WHERE CPT_CODE = " + cle);
}

}  // namespace

// Catches the accounts that the rebuild did not reach but that the given table still names: those
// with no BALANCE row, or whose category is still the blank left by the reset. They get a category
// and keep zero amounts, which saves them from the final deletion.
void TMajBalance::AjouterComptesActif(const std::string& Table, std::vector<std::string>& Activer,
                                      const std::map<std::string, std::array<bool, 2>>& Derevises) {
  TKELDataBase& base = KELBdd::ObtenirBase(FAlias);
  // Read on each call, because the call for the previous table may have added rows.
  std::set<std::string> existants = CodesDistincts(FAlias, "BALANCE");
  std::unique_ptr<TKELQuery> comptes = KELBdd::CreerRequete(
      FAlias, "SELECT DISTINCT " + Table + ".CPT_CODE FROM " + Table + " LEFT JOIN BALANCE ON " + Table +
                  ".CPT_CODE = BALANCE.CPT_CODE WHERE (BALANCE.CPT_CODE IS NULL) OR (BALANCE.CPT_CATEG = \" \")");
  TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
  for (comptes->First(); !comptes->Eof(); comptes->Next()) {
    const std::string code = Texte(*comptes, "CPT_CODE");
    // A line without account has no row to make.
    if (Trim(code).empty()) continue;
    KELLog::Ecrire("DataModuleBDDCompta.CreerBalance.AjouterComptesActif", code);
    std::string set = "CPT_CATEG = " + SQL().Texte(std::string(1, TypeCompte(code)));
    AjouterDerevision(code, Derevises, set);
    EcrireLigneBalance(base, existants, code, set);
    // Adds the account to those CreerBalance will mark active in COMPTE.
    Activer.push_back(code);
  }
  bloc.Terminer();
}

void TMajBalance::CreerBalance() {
  TAttente attente("AttenteCreerBalance");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Création de la balance...");
  attente.SurTraitement = [this, &attente](TAttente*) { CreerBalanceSurTraitement(attente); };
  attente.Executer();
}

// The totals are computed from the entries first, then written over the reset rows under the
// semaphore. Archived accounts are added, leftover rows deleted, accounts marked active, cycles
// assigned, and only then is the web copy started. A standard exception at any step comes out as
// EGestion with its message.
void TMajBalance::CreerBalanceSurTraitement(TAttente& Attente) {
  try {
    const TDatesBalance d = Dates();
    const std::map<std::string, std::array<bool, 2>> derevises = LireComptesDerevises();
    std::vector<std::string> activer;

    // The position of each period is used later to read its amounts: 0 is N, 1 what follows it, 2
    // and 3 the two sides of the revision date. For a year from 01/01 to 31/12 revised at 30/06,
    // period 2 runs from 01/01 to 30/06 and period 3 starts on 01/07. Revised at 31/03 of the next
    // year, period 2 starts on the 01/01 after the year end.
    std::vector<TPeriode> periodes{{d.DebutExercice, d.FinExercice}};
    const TDateTime lendemain = d.FinExercice + 1;
    periodes.push_back({lendemain, DatePlusNMois(24, lendemain)});
    const bool revision = d.DateRevision >= d.DebutExercice;
    if (revision) {
      periodes.push_back({d.DateRevision > d.FinExercice ? lendemain : d.DebutExercice, d.DateRevision});
      periodes.push_back({d.DateRevision + 1, DatePlusNMois(24, d.DateRevision + 1)});
    }
    // The rebuild knows only exercise N (its periods never start before it) and reads every period from the
    // entries, all accounts in detail.
    TCreationTableBalArc creation;
    creation.SetPeriodesDyn(periodes);
    creation.SimulANouveauNp1 = false;
    creation.IgnorerBalanceArchiveeSurN = true;
    creation.ForcerCalculBalance = true;
    creation.LignesEnUnePasse = true;
    creation.MonnaieBal = 'N';
    creation.CollectifsG = false;
    creation.CollectifsCF = false;
    creation.DetailCF = true;
    creation.GestionSansAttente = true;
    TFourchettes fourchettes;
    FourchettesParDefaut(fourchettes);
    creation.SetFourchettes(fourchettes);
    // The nature follows from the period's bounds, not its position. With a revision at 30/06 the
    // four periods give 0, 6, 1 and 2; with one after the year end, the third starts the day after
    // it and gives 6. The dates are captured by value, so the function does not depend on this
    // scope's variable.
    creation.NaturePeriode = [d](const TPeriode& P) {
      if (P.Deb == d.DebutExercice) return P.Fin == d.FinExercice ? 0 : 1;
      return P.Deb == d.FinExercice + 1 ? 6 : 2;
    };
    // Done before the semaphore is requested: reading all the entries can be long, and the balance
    // stays available to others meanwhile.
    creation.Executer();
    const TTableMemBalArc& balance = creation.TableMemBalArc();
    TKELDataBase& base = KELBdd::ObtenirBase(FAlias);

    // Nothing has been written yet when the wait is abandoned: the existing balance and the
    // requests in COMPTE_DEREVISE stay as they were.
    if (Semaphores().Activer(SemaphoreMAJBalance, true) == TResultatSemaphore::Abandon) {
      KelMessageDlg::Afficher(
          "Attention ! La création de la balance a été annulée, ce qui peut entraîner des "
          "erreurs. \r\nUne analyse du dossier serait préférable une fois celui-ci disponible.",
          mtWarning, mbOKSeul);
      return;
    }
    {
      TSemaphoreTenu tenu(Semaphores(), SemaphoreMAJBalance);
      // The rows are reset rather than deleted, so the reviewers' marks survive the rebuild. The
      // blank category serves as a temporary sign: a row that still has it after all the writes
      // belongs to no account in use.
      KELBdd::ExecuterSQL(
          FAlias,
          "UPDATE BALANCE SET BAL_DEB_N = 0, BAL_CRE_N = 0, BAL_DEB_NP1 = 0, BAL_CRE_NP1 = 0, "
          "BAL_DEB_N_REV = 0, BAL_CRE_N_REV = 0, BAL_DEB_NP1_REV = 0, BAL_CRE_NP1_REV = 0, CPT_CATEG = \" \"",
          true);
      const std::set<std::string> comptes = CodesDistincts(FAlias, "COMPTE");
      std::set<std::string> existants = CodesDistincts(FAlias, "BALANCE");
      TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
      for (int32_t k = 0; k < balance.Count(); ++k) {
        const std::string& code = balance.Strings(k);
        // A code the entries name but COMPTE does not know gets no row, and an old row for it
        // keeps its blank category.
        if (comptes.count(code) == 0) continue;
        KELLog::Ecrire("DataModuleBDDCompta.CreerBalance", code);
        activer.push_back(code);
        // The index i is the position in periodes, so the order in which the periods were pushed
        // and these calls must change together.
        const auto colonnes = [&](int32_t i, const char* Deb, const char* Cre) {
          return Format(", %s = %s, %s = %s", Deb, KELValSQL::Monnaie(balance.Lire(k, i, cdcDebit)).c_str(), Cre,
                        KELValSQL::Monnaie(balance.Lire(k, i, cdcCredit)).c_str());
        };
        std::string set = "CPT_CATEG = " + SQL().Texte(std::string(1, TypeCompte(code))) +
                          colonnes(0, "BAL_DEB_N", "BAL_CRE_N") + colonnes(1, "BAL_DEB_NP1", "BAL_CRE_NP1");
        // Without a revision in range, periods 2 and 3 were not computed and must not be read; the
        // _REV columns keep the zeros of the reset.
        if (revision)
          set += colonnes(2, "BAL_DEB_N_REV", "BAL_CRE_N_REV") + colonnes(3, "BAL_DEB_NP1_REV", "BAL_CRE_NP1_REV");
        AjouterDerevision(code, derevises, set);
        EcrireLigneBalance(base, existants, code, set);
      }
      // Ended while tenu still holds the semaphore, so the next holder finds the rebuilt rows and
      // not the reset ones.
      bloc.Terminer();
    }

    Attente.SetTexte("Activation des comptes");
    {
      Semaphores().Activer(SemaphoreMAJBalance, false);
      TSemaphoreTenu tenu(Semaphores(), SemaphoreMAJBalance);
      AjouterComptesActif("ARCHIVAGE", activer, derevises);
      AjouterComptesActif("HISTO_LIGNE_ECRITURE", activer, derevises);
      // Must come after both calls above: until then a blank category may still belong to an
      // account that only the archives or the history mention.
      KELBdd::ExecuterSQL(FAlias, "DELETE * FROM BALANCE WHERE (CPT_CATEG = \" \")", true);
    }

    if (std::any_of(derevises.begin(), derevises.end(), [](const auto& e) { return e.second[0]; }) &&
        ExisteSimulations() && !ParInitEcrSimu())
      ActiverParInitEcrSimu();
    // Emptied only now that the marks have been cleared in BALANCE. An exception earlier skips
    // this line, and the next rebuild finds the requests again.
    KELBdd::ExecuterSQL(FAlias, "DELETE * FROM COMPTE_DEREVISE");

    {
      std::set<std::string> aActiver(activer.begin(), activer.end());
      std::unique_ptr<TKELQuery> comptes = KELBdd::CreerRequete(FAlias, "SELECT CPT_CODE, CPT_ACT FROM COMPTE");
      TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
      Attente.SetValeurMax(comptes->RecordCount());
      int position = 0;
      for (comptes->First(); !comptes->Eof(); comptes->Next()) {
        Attente.SetPosition(++position);
        const std::string code = Texte(*comptes, "CPT_CODE");
        // Only accounts not yet active are written. Accounts without movement are not deactivated
        // here; that is the work of RecadrerCompteActiveDesactive.
        if (Texte(*comptes, "CPT_ACT") != "O" && aActiver.erase(code) > 0)
          KELBdd::ExecuterSQL(base, "UPDATE COMPTE SET CPT_ACT = \"O\" WHERE CPT_CODE = " + SQL().Texte(code));
      }
      bloc.Terminer();
    }

    Attente.SetValeurMax(0);
    Attente.SetTexte("Classement par cycle...");
    // The rows inserted by the rebuild have no cycle yet. This has to precede CreerBalanceMySQL,
    // which copies the cycle with the other columns.
    MAJCycleBalance();
    // The accounts just marked active, as the accounting module's table shows them.
    if (FAlias == "DB_D_COMPTA")
      if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE(); comptes != nullptr && comptes->Active())
        KELBdd::RafraichirTables({comptes});
    CreerBalanceMySQL();
    SignalerTableauAccueil();
    InvaliderResultat();
  } catch (const std::exception& e) {
    throw EGestion(Format("Erreur lors de la création de la balance !\r\n\r\n(%s)", e.what()));
  }
}

// ---- Web copy ------------------------------------------------------------------------------------------------

void MAJBalanceMySQL(TKELDataBase& Web, const std::string& CptCode, const std::string& CycCode, char CptCateg,
                     Currency Debit, Currency Credit, TDateTime DateEcr, TDateTime FinExercice) {
  // Turns the column names into those of the right exercise: a movement dated after the year end
  // gives BAL_DEB_NP1 and BAL_CRE_NP1, one on the last day still BAL_DEB_N. The _REV columns are
  // not maintained by this function.
  const std::string suffixe = DateEcr > FinExercice ? "P1" : "";
  const std::string deb = "BAL_DEB_N" + suffixe;
  const std::string cre = "BAL_CRE_N" + suffixe;
  const std::string cle = SQL().Texte(CptCode);
  TBlocEcriture bloc = TBlocEcriture::SurBase(Web, true);
  // The join keeps the BALANCE row even when COMPTE lacks the account. CPT_ACT is then null, reads
  // as different from "O", and the activation updates no row.
  std::unique_ptr<TKELQuery> ligne = KELBdd::CreerRequete(
      Web, "SELECT COMPTE.CPT_ACT, BALANCE." + deb + ", BALANCE." + cre +
               " FROM COMPTE RIGHT JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE BALANCE.CPT_CODE = " + cle);
  ligne->First();
  const auto activer = [&] { KELBdd::ExecuterSQL(Web, "UPDATE COMPTE SET CPT_ACT = \"O\" WHERE CPT_CODE = " + cle); };
  // A missing row is created with the movement as its first amounts, even if they are zero. On an
  // existing row, a movement of zero writes nothing.
  if (ligne->Eof()) {
    KELBdd::ExecuterSQL(Web, "INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, " + deb + ", " + cre + ") VALUES (" +
                                 cle + ", " + SQL().Texte(std::string(1, CptCateg)) + ", " + SQL().Texte(CycCode) +
                                 ", " + KELValSQL::Monnaie(Debit) + ", " + KELValSQL::Monnaie(Credit) + ")");
    activer();
  } else if (Debit != Currency() || Credit != Currency()) {
    if (Texte(*ligne, "CPT_ACT") != "O") activer();
    KELBdd::ExecuterSQL(
        Web, "UPDATE BALANCE SET " + deb + " = " + KELValSQL::Monnaie(Montant(*ligne, deb.c_str()) + Debit) + ", " +
                 cre + " = " + KELValSQL::Monnaie(Montant(*ligne, cre.c_str()) + Credit) + " WHERE CPT_CODE = " + cle);
  }
  bloc.Terminer();
}

void CopierBalance(TKELDataBase& Locale, TKELDataBase& Web) {
  // Reads no row, only the structure: the web table decides which columns are copied. A column
  // that exists only locally is left out, while one missing locally makes the next query fail
  // before anything is deleted.
  std::unique_ptr<TKELQuery> modele = KELBdd::CreerRequete(Web, "SELECT * FROM BALANCE LIMIT 0");
  std::vector<std::string> champs;
  for (int i = 0; i < modele->FieldCount(); ++i) champs.push_back(modele->Fields()[i]->FieldName());
  std::string liste;
  for (const std::string& c : champs) liste += (liste.empty() ? "" : ", ") + c;
  std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete(Locale, "SELECT " + liste + " FROM BALANCE");
  TBlocEcriture bloc = TBlocEcriture::SurBase(Web, true);
  // Comes after the local query has opened, so that a local read which cannot start leaves the web
  // table filled.
  KELBdd::ExecuterSQL(Web, "DELETE * FROM BALANCE");
  for (lignes->First(); !lignes->Eof(); lignes->Next()) {
    std::string valeurs;
    for (const std::string& c : champs) {
      TField& champ = lignes->FieldByName(c);
      // Null is written as NULL, not as the text of an empty field, so the copy keeps the
      // difference between no value and an empty one.
      valeurs += (valeurs.empty() ? "" : ", ") +
                 (champ.IsNull() ? std::string("NULL") : KELValSQL::ValeurChamp(champ.DataType(), champ.AsString()));
    }
    KELBdd::ExecuterSQL(Web, "INSERT INTO BALANCE (" + liste + ") VALUES (" + valeurs + ")");
  }
  bloc.Terminer();
}

void TMajBalance::CreerBalanceMySQL() {
  if (!DossierWebConnecte(false)) return;
  // Called before the lock is taken, because it locks the same mutex, which is not recursive. It
  // also ends the previous copy, whose databases are replaced below; assigning to a std::thread
  // that is still joinable would terminate the process.
  AttendreCopieBalance();
  std::function<void(TKELDataBase&)> ouvrirWeb = FLiens.OuvrirBaseWeb;
  if (!ouvrirWeb && FAlias == "DB_D_COMPTA")
    ouvrirWeb = [](TKELDataBase& Base) {
      // Without error boxes: this runs on the copy thread, where a failure is only signalled.
      if (!OuvrirBaseDossierWeb(Base, false, false, false))
        throw EGestion("Impossible de préparer la connexion à la base de données du dossier accessible sur le web");
      Base.Open();
    };
  // Another alias without a supplied link has no way to reach a web database, so no copy is made.
  if (!ouvrirWeb) return;
  std::lock_guard<std::mutex> verrou(FVerrouCopie);
  // Made here: the registry of database objects belongs to this thread.
  FBaseCopieLocale = std::make_unique<TKELDataBase>();
  FBaseCopieWeb = std::make_unique<TKELDataBase>();
  for (auto [base, prefixe] : {std::pair{FBaseCopieLocale.get(), "DB_THREAD_CABINET_"},
                               std::pair{FBaseCopieWeb.get(), "DB_THREAD_PUBLIEE_"}}) {
    const std::string alias = AliasConnexionThread(prefixe);
    base->SetName(alias);
    base->SetDatabaseName(alias);
  }
  // The thread receives plain pointers to databases owned by this object, which stay alive until
  // AttendreCopieBalance has joined it. The file path is worked out here, on the calling thread,
  // and captured by value.
  FThreadCopie = std::thread([locale = FBaseCopieLocale.get(), web = FBaseCopieWeb.get(),
                              fichier = RepDossierCompta() + "/D_COMPTA.MDB", ouvrir = std::move(ouvrirWeb)] {
    // An exception leaving a thread's function would terminate the process, so a failed copy is
    // reported in the log and the local balance stays valid.
    try {
      InitBDD(locale, fichier, false);
      ouvrir(*web);
      CopierBalance(*locale, *web);
      locale->Close();
      web->Close();
    } catch (const std::exception& e) {
      KELLog::Signaler("Une erreur est survenue lors de la synchronisation de la balance : " + MessageException(e));
    }
  });
}

void TMajBalance::AttendreCopieBalance() {
  std::lock_guard<std::mutex> verrou(FVerrouCopie);
  // The join must come before the two resets, since the thread uses these databases to its end.
  // With no copy running, the call has nothing to wait for and can be repeated.
  if (FThreadCopie.joinable()) FThreadCopie.join();
  FBaseCopieWeb.reset();
  FBaseCopieLocale.reset();
}

// ---- Active mark of the accounts ---------------------------------------------------------------------------

void TMajBalance::RecadrerCompteActiveDesactive() {
  TAttente attente("AttenteRecadrerCompteActDesact");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Vérification de l'activation des comptes...");
  attente.SurTraitement = [this](TAttente*) { RecadrerCompteActiveDesactiveSurTraitement(); };
  attente.Executer();
}

// Works in both directions: an account named in at least one of the three tables becomes "O", the
// others "N". Only rows whose mark differs are written, a null mark included, since it reads as
// neither.
void TMajBalance::RecadrerCompteActiveDesactiveSurTraitement() {
  std::set<std::string> mouvementes;
  for (const char* table : {"ARCHIVAGE", "LIGNE_ECRITURE", "HISTO_LIGNE_ECRITURE"})
    mouvementes.merge(CodesDistincts(FAlias, table));
  TKELDataBase& base = KELBdd::ObtenirBase(FAlias);
  // The ordinary accounts: a collective, which no line names, keeps its mark.
  std::unique_ptr<TKELQuery> comptes =
      KELBdd::CreerRequete(FAlias, "SELECT CPT_CODE, CPT_ACT FROM COMPTE WHERE (CPT_COL = FALSE) OR (CPT_COL IS NULL)");
  TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
  for (comptes->First(); !comptes->Eof(); comptes->Next()) {
    const std::string code = Texte(*comptes, "CPT_CODE");
    const std::string voulu = mouvementes.count(code) > 0 ? "O" : "N";
    if (Texte(*comptes, "CPT_ACT") != voulu)
      KELBdd::ExecuterSQL(
          base, "UPDATE COMPTE SET CPT_ACT = " + SQL().Texte(voulu) + " WHERE CPT_CODE = " + SQL().Texte(code));
  }
  bloc.Terminer();
}

bool TMajBalance::DossierAvecCompteActif() const {
  return KELBdd::CompterNbEnregRequete(FAlias, "SELECT CPT_CODE FROM COMPTE WHERE CPT_ACT = \"O\"") > 0;
}

// ---- Earlier exercises ----------------------------------------------------------------------------------------

TBalanceAnterieure::TBalanceAnterieure(TSourceAnteriorite Source) : FSource(std::move(Source)) {}

// Drops all the loaded years, so the next request for each account reads the archives again.
void TBalanceAnterieure::ToutSupprimer() { FComptes.clear(); }

// Loads an account the first time it is asked for and answers from memory afterwards. The
// reference points into FComptes, so it must not be kept across ToutSupprimer.
const TAnteriorite& TBalanceAnterieure::AnterioriteCompte(const std::string& CptCode) {
  auto it = FComptes.find(CptCode);
  if (it == FComptes.end()) {
    // Charger inserts: the list's beginning is read only after it.
    const int32_t index = Charger(CptCode);
    it = std::next(FComptes.begin(), index);
  }
  return it->second;
}

int32_t TBalanceAnterieure::Charger(const std::string& CptCode) {
  // Everything starts at zero, and at most four years are filled. With two earlier years
  // available, entries 0 and 1 are read and entries 2 and 3 stay at zero, so readers can go
  // through all four without asking how many exist.
  TAnteriorite anteriorite{};
  const int32_t nb = std::min(FSource.NbAnneesAnterieures(), 4);
  TMemTable* archivage = nb > 0 ? FSource.Archivage() : nullptr;
  // The cumulated debit and credit of the account's archive at a month, zeros when there is none.
  const auto lire = [&](int32_t i, bool Rev, Currency& Debit, Currency& Credit, Currency& Solde) {
    const auto [mois, annee] = FSource.MoisAnnee(i, Rev);
    // Returning here leaves the caller's amounts untouched, that is at zero, whether the archive
    // table is absent or has no row for that month and account.
    if (archivage == nullptr ||
        !archivage->Locate("ARC_MOIS;ARC_ANNEE;CPT_CODE", {Variant(mois), Variant(annee), Variant(CptCode)}, {}))
      return;
    Debit = FSource.Convertir(i, archivage->FieldByName("ARC_DEB_CUM").AsCurrency());
    Credit = FSource.Convertir(i, archivage->FieldByName("ARC_CRE_CUM").AsCurrency());
    // Taken from the converted amounts, so the balance agrees with the debit and credit shown
    // beside it.
    Solde = Debit - Credit;
  };
  for (int32_t i = 1; i <= nb; ++i) {
    TAnneeAnterieure& annee = anteriorite[i - 1];
    lire(i, false, annee.BAL_DEB, annee.BAL_CRE, annee.BAL_SOLDE);
    lire(i, true, annee.BAL_DEB_REV, annee.BAL_CRE_REV, annee.BAL_SOLDE_REV);
  }
  // An account without archives is stored too, with its zeros, which avoids searching for it
  // again. The value returned is its distance from the beginning, valid until another insertion.
  const auto it = FComptes.insert_or_assign(CptCode, anteriorite).first;
  return static_cast<int32_t>(std::distance(FComptes.begin(), it));
}

// Works on the row DataSet is placed on: first the four balances from the row's own debits and
// credits, then the earlier years from the cache. The caller must have filled the account code and
// the amounts beforehand.
void CalculerChampsBalance(TMemTable& DataSet, TBalanceAnterieure& Cache) {
  for (const char* suffixe : {"N", "NP1", "N_REV", "NP1_REV"}) {
    const std::string s = suffixe;
    // Debit minus credit, so a credit balance is negative: 500 and 700 give -200.
    DataSet.FieldByName("BAL_SOLDE_" + s)
        .SetAsCurrency(DataSet.FieldByName("BAL_DEB_" + s).AsCurrency() - DataSet.FieldByName("BAL_CRE_" + s).AsCurrency());
  }
  const TAnteriorite& anteriorite = Cache.AnterioriteCompte(DataSet.FieldByName("CPT_CODE").AsString());
  for (int32_t i = 1; i <= 4; ++i) {
    const TAnneeAnterieure& annee = anteriorite[i - 1];
    // Year i is stored at index i - 1. For i = 2 the fields are BAL_DEB_NM2 and BAL_DEB_NM2_REV,
    // filled from entry 1. Years without archives are written as 0, which replaces whatever the
    // row held before.
    const std::string nm = "_NM" + std::to_string(i);
    DataSet.FieldByName("BAL_DEB" + nm).SetAsCurrency(annee.BAL_DEB);
    DataSet.FieldByName("BAL_CRE" + nm).SetAsCurrency(annee.BAL_CRE);
    DataSet.FieldByName("BAL_SOLDE" + nm).SetAsCurrency(annee.BAL_SOLDE);
    DataSet.FieldByName("BAL_DEB" + nm + "_REV").SetAsCurrency(annee.BAL_DEB_REV);
    DataSet.FieldByName("BAL_CRE" + nm + "_REV").SetAsCurrency(annee.BAL_CRE_REV);
    DataSet.FieldByName("BAL_SOLDE" + nm + "_REV").SetAsCurrency(annee.BAL_SOLDE_REV);
  }
}

}  // namespace kel
