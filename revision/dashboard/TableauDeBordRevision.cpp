// The revision dashboard's data (see TableauDeBordRevision.h).
#include "revision/dashboard/TableauDeBordRevision.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <set>
#include <utility>

#include "booklet/engine/U_Generation.h"
#include "data/AliasThread.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ORIUtilise.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "revision/workspace/EtatFenetreBalance.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "revision/guide/GuideRevision.h"

namespace kel {

namespace {

// One letter per month, read with the month number less one: month 3 gives index 2, 'M'. Several
// months share a letter, so the number and the year travel beside it in TInfoEcritureValidee.
const char* const InitialesMois = "JFMAMJJASOND";

// A null column and an empty one both come back as an empty string, so callers test empty() once
// for the two cases, as for the visa codes of the cycles.
std::string Texte(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? std::string() : f.AsString();
}

// Null becomes 0. This matters for the aggregates: SUM over no row gives null in SQL, and the
// counts built on it must then read as zero rather than fail.
int32_t Entier(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsInteger();
}

// Null becomes 0, which stands for "no date" throughout: the earlier exercise's archive is read
// when FinExNM1 is not 0, for example.
TDateTime Date(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}

// "DATESERIAL(y, m, d)" of a date.
std::string DateSerie(TDateTime D) {
  // The date goes into the SQL as three numbers, so no day/month order or separator has to be
  // agreed with the engine: 15 March 2024 gives DATESERIAL(2024, 3, 15). Any time of day is
  // dropped.
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

// A text column neither empty nor null.
std::string Renseigne(const std::string& Colonne) { return "(" + Colonne + " IS NOT NULL AND " + Colonne + " <> '')"; }

}  // namespace

// A snapshot of the dashboard's settings, filled by PreparerThread on the main thread and handed
// to the worker as const. Executer and ExecuterFinancier take their settings from here and use the
// dashboard itself to publish, so a later RafraichirVariables does not change the dates under a
// running gathering.
struct TTableauDeBordRevision::TContexte {
  // "_NP1" when the revision date lies after the end of the exercise.
  std::string Suffixe;
  // True when the exercise ends before the revision date. It goes with Suffixe: both are set from
  // the same comparison, and the queries use the one for conditions and the other for column
  // names.
  bool ModeNP1 = false;
  // The two exercise dates come from the constructor's reading, DateRevision from the last
  // RafraichirVariables. Most figures stop at DateRevision, while documents, acquisitions and
  // account movements are taken up to FinExercice.
  TDateTime DebutExercice = 0, FinExercice = 0, DateRevision = 0;
  // The guide generation of the exercise (-1: none).
  int32_t GenerationGuide = -1;
  // The commons' cycles (code, label) in the order read.
  std::vector<std::pair<std::string, std::string>> Cycles;
  // The financial side: the grouping results, the periods, the reference chart, the comparison setting, the
  // start of the next exercise and the dossier's currency.
  std::shared_ptr<const TResultatsRegroupements> Resultats;
  // Index 0 is the period of the current figures, index 1 the one they are compared with, in the
  // order PeriodesRegroupements fills them. The customers' section turns both into numbers of
  // months.
  TPeriodes Periodes{};
  // The reference chart's short code ("BIC", "AGR", "ASS"...). It selects the grouping codes to
  // read, since the same figure bears a different code from one chart to another.
  std::string TypeDossier;
  // Matters in N+1: it decides whether the comparison goes back to the earlier exercise or to the
  // exercise that has just ended. See PeriodesRegroupements.
  bool CompExAnterieur = false;
  TDateTime DebutExNPlus1 = 0;
  // The stop request of the worker running the gathering.
  const std::atomic<bool>* Arret = nullptr;
  // The commons' note categories (code, label), the dossier's chart and the earlier exercise's end.
  std::map<std::string, std::string> Categories;
  // When set, the accounts from 475 up to 476 are left out of the suspense accounts' query.
  bool SousNPC = false;
  // The dossier's currency and whether its rates divide the amounts.
  char Monnaie = 'E';
  // True: a foreign amount is divided by the line's rate; false: it is multiplied. With 100 at a
  // rate of 1.25 that is 80 or 125, so the flag must come from the dossier and not be assumed.
  bool TauxDiviseur = false;
  // The progress per cycle: its connection to the revision base and each cycle's assistants ('*': all).
  TKELDataBase* BaseRevision = nullptr;
  // Keyed by the first letter of the cycle's code. The lists are worked out beforehand on the main
  // thread; the worker copies one and completes the copy from the revision base.
  std::map<char, std::vector<TGenerationORI>> Assistants;
  // 0 when the dossier has no earlier exercise; the archive queries are then skipped and the N-1
  // amounts stay at their initial values.
  TDateTime FinExNM1 = 0;
};

// One worker with all that it uses. The object lives on the heap behind a unique_ptr, and the
// running thread holds references and raw pointers into it, so it must neither move nor be freed
// before the thread is joined.
struct TTableauDeBordRevision::TThreadRecuperation {
  // Must be joined before this object is destroyed: destroying a joinable std::thread ends the
  // program. Being the first member it is also destroyed last, after the connections and the body
  // it would still be using.
  std::thread Thread;
  // Set by TerminerThreads and read by the worker between its queries through TContexte::Arret. It
  // is atomic because the two sides share no lock for it. A query already running is not
  // interrupted.
  std::atomic<bool> Arret{false};
  // Made before the worker starts and freed with the dashboard, on the main thread; the progress per cycle has a
  // second one on the revision base.
  std::unique_ptr<TKELDataBase> Base, BaseRevision;
  // What the worker runs, and the context made for it.
  std::function<void()> Corps;
  // Kept beside the body, which holds the same object, so that the computation's worker can put
  // its fresh results in it just before it starts this one.
  std::shared_ptr<TContexte> Contexte;
};

// The exercise's dates are read here and not again by RafraichirVariables. The comparison setting
// is false when AVANCEMENT has no row or holds null.
TTableauDeBordRevision::TTableauDeBordRevision() {
  FDebutExercice = DebutExercice();
  FFinExercice = FinExercice();
  FTypeDossier = PlanReferenceDossier();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT AVA_COMPARER_FIN_EX FROM AVANCEMENT");
  FCompExAnterieur = !q->Eof() && !q->FieldByName("AVA_COMPARER_FIN_EX").IsNull() &&
                     q->FieldByName("AVA_COMPARER_FIN_EX").AsBoolean();
}

// TerminerThreads passes over the workers whose stop flag was already raised, so the loop after it
// joins whatever is left. No worker may outlive the object, since each body captures this.
TTableauDeBordRevision::~TTableauDeBordRevision() {
  TerminerThreads();
  for (auto& t : FThreadEnCours)
    if (t->Thread.joinable()) t->Thread.join();
}

// Reads again the settings that can change while the dashboard lives: revision date, earlier
// exercise, chart and comparison option. The launching methods call it first because
// PreparerThread and GenerationDesRegroupements copy these fields into what the workers will use.
void TTableauDeBordRevision::RafraichirVariables() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_DEB_EX1, PAR_FIN_EX1, PAR_REV_DATE FROM PARAMETRE_COMPTA");
  FDateDeRev = Date(*q, "PAR_REV_DATE");
  FDateDebExNM1 = Date(*q, "PAR_DEB_EX1");
  FDateFinExNM1 = Date(*q, "PAR_FIN_EX1");
  FTypeDossier = PlanReferenceDossier();
  // The same reading as in the constructor, repeated so that a change of the option is seen at the
  // next launch. A missing row or a null counts as false.
  q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT AVA_COMPARER_FIN_EX FROM AVANCEMENT");
  FCompExAnterieur = !q->Eof() && !q->FieldByName("AVA_COMPARER_FIN_EX").IsNull() &&
                     q->FieldByName("AVA_COMPARER_FIN_EX").AsBoolean();
}

// Maps a section type to its buffer through the common base, which holds the two dates and the
// running flag. Types without a section give nullptr: Consomme and VariableDisponible test for it,
// but MarquerEnCours does not, so a type must be listed here before a worker is launched for it.
TTamponSection* TTableauDeBordRevision::Tampon(TTypeTableauBordRevision Type) {
  switch (Type) {
    case ttbrCycleCompte: return &FCycleCompte;
    case ttbrQuestions: return &FQuestions;
    case ttbrPointEnSuspens: return &FPointEnSuspens;
    case ttbrControleCoherence: return &FControleCoherence;
    case ttbrEcritureValidee: return &FEcritureValidee;
    case ttbrAcquisition: return &FAcquisition;
    case ttbrChiffreAffaire: return &FChiffreAffaire;
    case ttbrMargeCommerciale: return &FMargeCommerciale;
    case ttbrMargeProduction: return &FMargeProduction;
    case ttbrMarges: return &FMarges;
    case ttbrValeurAjouter: return &FValeurAjoutee;
    case ttbrEBE: return &FEBE;
    case ttbrResultat: return &FResultat;
    case ttbrClient: return &FClient;
    case ttbrFournisseur: return &FFournisseur;
    case ttbrCapitauxPropre: return &FCapitauxPropre;
    case ttbrEvolutionChargeProduit: return &FEvolutionChargeProduit;
    case ttbrTresorerie: return &FTresorerie;
    case ttbrInformation: return &FInformation;
    case ttbrBalanceCycle: return &FBalanceCycle;
    case ttbrAvancement: return &FAvancement;
    default: return nullptr;
  }
}

// Tells whether a section may be gathered again: nothing is running for it and the last result
// published has been collected (equal dates). A result not yet fetched by VariableDisponible
// therefore holds back a new gathering.
bool TTableauDeBordRevision::Consomme(TTypeTableauBordRevision Type) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  const TTamponSection* t = Tampon(Type);
  return t != nullptr && !t->TraitementEnCours && t->DerniereVerification == t->DerniereModification;
}

// The settings come first, then the grouping computation, which has its own guard against a second
// run. The points in suspense, the sales and the customers are missing from the list below because
// the computation starts them itself once its figures are ready. The other sections do not depend
// on it and start at once.
void TTableauDeBordRevision::LancerRecuperationComplete() {
  RafraichirVariables();
  GenerationDesRegroupements();
  if (Consomme(ttbrCycleCompte)) LancerThread(ttbrCycleCompte, "DB_D_PointEnSuspens_", fdCompta);
  // The guide's questions are kept in the revision base, hence fdRevision, and are gathered when
  // the aORI application is installed.
  if (ApplisInstallees().count(aORI) && Consomme(ttbrQuestions)) LancerThread(ttbrQuestions, "DB_D_Questions_", fdRevision);
  if (Consomme(ttbrEcritureValidee)) LancerThread(ttbrEcritureValidee, "DB_D_EcritureValidee_", fdCompta);
  if (Consomme(ttbrAcquisition)) LancerThread(ttbrAcquisition, "DB_D_Acquisition_", fdCompta);
  if (Consomme(ttbrInformation)) LancerThread(ttbrInformation, "DB_D_Information_", fdCompta);
  if (Consomme(ttbrTresorerie)) LancerThread(ttbrTresorerie, "DB_D_Tresorerie_", fdCompta);
  if (Consomme(ttbrAvancement)) LancerThread(ttbrAvancement, "DB_D_Avancement_", fdCompta);
  if (Consomme(ttbrBalanceCycle)) LancerThread(ttbrBalanceCycle, "DB_D_BalanceCycle_", fdCompta);
}

// The financial frame needs the computation, which brings the sales, customers, suppliers, equity
// and points in suspense with it, and the treasury, which has a worker of its own.
void TTableauDeBordRevision::LancerRecuperationFrameFinanciere() {
  RafraichirVariables();
  GenerationDesRegroupements();
  if (Consomme(ttbrTresorerie)) LancerThread(ttbrTresorerie, "DB_D_Tresorerie_", fdCompta);
}

// Gathers one section on request. Unlike the complete launch it does not ask Consomme, so a result
// not yet collected or a gathering still running does not prevent a new one.
void TTableauDeBordRevision::LancerRecuperation(TTypeTableauBordRevision Type) {
  RafraichirVariables();
  switch (Type) {
    case ttbrCycleCompte: LancerThread(Type, "DB_D_PointEnSuspens_", fdCompta); break;
    case ttbrQuestions:
      if (ApplisInstallees().count(aORI)) LancerThread(Type, "DB_D_Questions_", fdRevision);
      break;
    case ttbrPointEnSuspens: LancerThread(Type, "DB_D_PointEnSuspens_", fdCompta); break;
    case ttbrEcritureValidee: LancerThread(Type, "DB_D_EcritureValidee_", fdCompta); break;
    case ttbrAcquisition: LancerThread(Type, "DB_D_Acquisition_", fdCompta); break;
    case ttbrTresorerie: LancerThread(Type, "DB_D_Tresorerie_", fdCompta); break;
    case ttbrInformation: LancerThread(Type, "DB_D_Information_", fdCompta); break;
    case ttbrBalanceCycle: LancerThread(Type, "DB_D_BalanceCycle_", fdCompta); break;
    case ttbrAvancement: LancerThread(Type, "DB_D_Avancement_", fdCompta); break;
    // The sections the grouping computation feeds are gathered again from the computation kept.
    case ttbrChiffreAffaire:
    case ttbrEvolutionChargeProduit:
      // Without a kept computation nothing is launched, as the indicators would have no figures to
      // read. Either type asked for starts the sales worker, which fills both sections.
      if (CopieSousVerrou(FResultats)) LancerThread(ttbrChiffreAffaire, "DB_D_ChiffreAffaire_", fdCompta);
      break;
    case ttbrClient:
    case ttbrFournisseur:
    case ttbrCapitauxPropre:
      // Customers, suppliers and equity come from one worker, so asking for any of the three
      // gathers all of them.
      if (CopieSousVerrou(FResultats)) LancerThread(ttbrClient, "DB_D_Client_", fdCompta);
      break;
    default: break;
  }
}

// Answers true once per publication: the first call that sees a new date records it as verified,
// and the next one gives false until another result is published. The caller must then read the
// section with its getter, since the news will not be announced again. It is also what lets
// Consomme allow the next gathering.
bool TTableauDeBordRevision::VariableDisponible(TTypeTableauBordRevision Type) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  TTamponSection* t = Tampon(Type);
  if (t == nullptr || t->DerniereModification == t->DerniereVerification) return false;
  t->DerniereVerification = t->DerniereModification;
  return true;
}

// The Deposer overloads put a ready-made result in its section by the same Publier the financial
// workers use. The value is taken by copy and moved on, so the caller's own object is left alone.
void TTableauDeBordRevision::Deposer(TCycleCompte V) { Publier(FCycleCompte, std::move(V)); }
void TTableauDeBordRevision::Deposer(TQuestions V) { Publier(FQuestions, std::move(V)); }
void TTableauDeBordRevision::Deposer(TPointEnSuspens V) { Publier(FPointEnSuspens, std::move(V)); }
void TTableauDeBordRevision::Deposer(TEcritureValidee V) { Publier(FEcritureValidee, std::move(V)); }
void TTableauDeBordRevision::Deposer(TAcquisition V) { Publier(FAcquisition, std::move(V)); }
void TTableauDeBordRevision::Deposer(TChiffreAffaire V) { Publier(FChiffreAffaire, std::move(V)); }
// The indicators share one structure, so the type tells which section receives the value. A type
// that is not one of the six is refused with an exception rather than dropped silently.
void TTableauDeBordRevision::Deposer(TTypeTableauBordRevision Type, TIndicateurFinancier V) {
  switch (Type) {
    case ttbrMarges: Publier(FMarges, std::move(V)); break;
    case ttbrValeurAjouter: Publier(FValeurAjoutee, std::move(V)); break;
    case ttbrEBE: Publier(FEBE, std::move(V)); break;
    case ttbrResultat: Publier(FResultat, std::move(V)); break;
    case ttbrMargeCommerciale: Publier(FMargeCommerciale, std::move(V)); break;
    case ttbrMargeProduction: Publier(FMargeProduction, std::move(V)); break;
    default: throw EGestion("La section " + std::to_string(static_cast<int>(Type)) + " n'est pas un indicateur financier !");
  }
}
void TTableauDeBordRevision::Deposer(TClient V) { Publier(FClient, std::move(V)); }
void TTableauDeBordRevision::Deposer(TFournisseur V) { Publier(FFournisseur, std::move(V)); }
void TTableauDeBordRevision::Deposer(TCapitauxPropre V) { Publier(FCapitauxPropre, std::move(V)); }
void TTableauDeBordRevision::Deposer(TEvolutionChargeProduit V) { Publier(FEvolutionChargeProduit, std::move(V)); }
void TTableauDeBordRevision::Deposer(TTresorerie V) { Publier(FTresorerie, std::move(V)); }
void TTableauDeBordRevision::Deposer(TInformation V) { Publier(FInformation, std::move(V)); }
void TTableauDeBordRevision::Deposer(TBalanceCycle V) { Publier(FBalanceCycle, std::move(V)); }
void TTableauDeBordRevision::Deposer(TAvancement V) { Publier(FAvancement, std::move(V)); }
// This record and the three after it are not among the sections Tampon knows: they have no running
// flag to keep, and are simply replaced whole under the lock.
void TTableauDeBordRevision::Deposer(TVenteCharge V) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  FDiffVentesCharge = V;
}
void TTableauDeBordRevision::Deposer(TInfoResultat V) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  FInfoResultat = V;
}
void TTableauDeBordRevision::Deposer(TInfoSoldeBancaire V) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  FInfoSoldeBancaire = V;
}
void TTableauDeBordRevision::Deposer(TInfoCompteAttente V) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  FInfoCompteAttente = std::move(V);
}

// The getters return by value, so the caller keeps a consistent picture while workers go on
// publishing. The maps and lists inside are shared pointers, and the copy shares them: a gathering
// builds new ones each time and must not alter them once published.
TCycleCompte TTableauDeBordRevision::CycleCompte() const { return CopieSousVerrou(FCycleCompte); }
TQuestions TTableauDeBordRevision::Questions() const { return CopieSousVerrou(FQuestions); }
TPointEnSuspens TTableauDeBordRevision::PointEnSuspens() const { return CopieSousVerrou(FPointEnSuspens); }
TControleCoherence TTableauDeBordRevision::ControleCoherence() const { return CopieSousVerrou(FControleCoherence); }
TEcritureValidee TTableauDeBordRevision::EcritureValidee() const { return CopieSousVerrou(FEcritureValidee); }
TAcquisition TTableauDeBordRevision::Acquisition() const { return CopieSousVerrou(FAcquisition); }
TChiffreAffaire TTableauDeBordRevision::ChiffreAffaire() const { return CopieSousVerrou(FChiffreAffaire); }
TIndicateurFinancier TTableauDeBordRevision::MargeCommerciale() const { return CopieSousVerrou(FMargeCommerciale); }
TIndicateurFinancier TTableauDeBordRevision::MargeProduction() const { return CopieSousVerrou(FMargeProduction); }
TIndicateurFinancier TTableauDeBordRevision::Marges() const { return CopieSousVerrou(FMarges); }
TIndicateurFinancier TTableauDeBordRevision::ValeurAjoutee() const { return CopieSousVerrou(FValeurAjoutee); }
TIndicateurFinancier TTableauDeBordRevision::EBE() const { return CopieSousVerrou(FEBE); }
TIndicateurFinancier TTableauDeBordRevision::Resultat() const { return CopieSousVerrou(FResultat); }
TVenteCharge TTableauDeBordRevision::DiffVentesCharge() const { return CopieSousVerrou(FDiffVentesCharge); }
TInfoResultat TTableauDeBordRevision::InfoResultat() const { return CopieSousVerrou(FInfoResultat); }
TInfoSoldeBancaire TTableauDeBordRevision::InfoSoldeBancaire() const { return CopieSousVerrou(FInfoSoldeBancaire); }
TClient TTableauDeBordRevision::Client() const { return CopieSousVerrou(FClient); }
TFournisseur TTableauDeBordRevision::Fournisseur() const { return CopieSousVerrou(FFournisseur); }
TCapitauxPropre TTableauDeBordRevision::CapitauxPropre() const { return CopieSousVerrou(FCapitauxPropre); }
TEvolutionChargeProduit TTableauDeBordRevision::EvolutionChargeProduit() const { return CopieSousVerrou(FEvolutionChargeProduit); }
TTresorerie TTableauDeBordRevision::Tresorerie() const { return CopieSousVerrou(FTresorerie); }
TInformation TTableauDeBordRevision::Information() const { return CopieSousVerrou(FInformation); }
TInfoCompteAttente TTableauDeBordRevision::InfoCompteAttente() const { return CopieSousVerrou(FInfoCompteAttente); }
TBalanceCycle TTableauDeBordRevision::BalanceCycle() const { return CopieSousVerrou(FBalanceCycle); }
TAvancement TTableauDeBordRevision::Avancement() const { return CopieSousVerrou(FAvancement); }
// Before the first computation has finished there is nothing to copy and an empty set is returned,
// in which every code is simply missing. The pointer is read under the lock because the
// computation's worker replaces it.
TResultatsRegroupements TTableauDeBordRevision::ResultatsRegroupements() const {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  return FResultats ? *FResultats : TResultatsRegroupements();
}

// The names of the main connections, for all workers launched since the dashboard was made,
// finished ones included, as the list is not emptied here. The second connection of the progress
// worker is not listed.
std::vector<std::string> TTableauDeBordRevision::AliasConnexions() const {
  std::vector<std::string> alias;
  for (const auto& t : FThreadEnCours) alias.push_back(t->Base->Name());
  return alias;
}

// The order matters. Preparation comes first, so that an exception there leaves the section
// unmarked. Marking comes before the start, because the worker replaces the whole section when it
// ends and a late mark would land on a finished result. The object is then kept in the list, which
// makes it outlive its thread.
void TTableauDeBordRevision::LancerThread(TTypeTableauBordRevision Type, const std::string& Prefixe,
                                          TFichierDossier Fichier) {
  std::unique_ptr<TThreadRecuperation> t = PreparerThread(Type, Prefixe, Fichier);
  MarquerEnCours(Type);
  Demarrer(*t);
  FThreadEnCours.push_back(std::move(t));
}

// Raises the running flag of the sections a worker is going to fill, under one hold of the lock,
// so that Consomme refuses a second launch for any of them. A section added to a worker's output
// must be added here too.
void TTableauDeBordRevision::MarquerEnCours(TTypeTableauBordRevision Type) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  Tampon(Type)->TraitementEnCours = true;
  // The customers' worker fills the suppliers and the equity too, the sales worker the indicators and the
  // monthly charges and products.
  if (Type == ttbrClient)
    for (TTypeTableauBordRevision t : {ttbrFournisseur, ttbrCapitauxPropre}) Tampon(t)->TraitementEnCours = true;
  // These are the sections the sales branch of ExecuterFinancier publishes besides the sales
  // themselves.
  if (Type == ttbrChiffreAffaire)
    for (TTypeTableauBordRevision t : {ttbrMargeCommerciale, ttbrMargeProduction, ttbrMarges, ttbrValeurAjouter, ttbrEBE, ttbrResultat,
                                       ttbrEvolutionChargeProduit})
      Tampon(t)->TraitementEnCours = true;
}

// Builds a worker without starting it: the context, the connections and the body. It must run on
// the main thread, since it queries through the dossier's shared connections and reads the current
// dossier, collaborator and options. The caller decides when Demarrer is called.
std::unique_ptr<TTableauDeBordRevision::TThreadRecuperation> TTableauDeBordRevision::PreparerThread(TTypeTableauBordRevision Type,
                                                                                                   const std::string& Prefixe,
                                                                                                   TFichierDossier Fichier) {
  // Everything the worker needs from the context is read here, on the main thread.
  auto contexte = std::make_shared<TContexte>();
  contexte->DebutExercice = FDebutExercice;
  contexte->FinExercice = FFinExercice;
  contexte->DateRevision = FDateDeRev;
  // With an exercise ending on 31 December 2024 and a revision date of 31 March 2025 this is true
  // and the suffix is "_NP1", so the queries read COL_CODE_SUP_NP1 instead of COL_CODE_SUP. A
  // revision date equal to the exercise's end is still in N.
  contexte->ModeNP1 = FFinExercice < FDateDeRev;
  contexte->Suffixe = contexte->ModeNP1 ? "_NP1" : "";
  if (Type == ttbrQuestions) contexte->GenerationGuide = CodeGenerationGuide(FFinExercice);
  {
    // A computation's worker may be replacing the results at this moment. Copying the shared
    // pointer is enough: the map behind it is const, so it is read later without the lock.
    std::lock_guard<std::mutex> garde(FVerrouDonnees);
    contexte->Resultats = FResultats;
  }
  contexte->Periodes = FPeriodeEnCours;
  contexte->TypeDossier = FTypeDossier;
  contexte->CompExAnterieur = FCompExAnterieur;
  // Dates count in days, so one day after the end is the first day of the next exercise: 31
  // December 2024 gives 1 January 2025.
  contexte->DebutExNPlus1 = FFinExercice + 1;
  // The two sections that show notes by category need the labels, which are in the commons' base.
  // They are read here through the main thread's connection, and the worker then looks them up in
  // memory.
  if (Type == ttbrInformation || Type == ttbrAvancement)
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE"); !q->Eof();
         q->Next())
      contexte->Categories[Texte(*q, "CN_CODE")] = Texte(*q, "CN_LIB");
  contexte->SousNPC = DossierSousNPC();
  contexte->Monnaie = MonnaieDossier();
  contexte->TauxDiviseur = MultiDeviseDiviser();
  contexte->FinExNM1 = FDateFinExNM1;
  // The cycles are needed by the three sections presented by cycle. Their order is kept, since it
  // is also the order of the progress and balance lists.
  if (Type == ttbrCycleCompte || Type == ttbrBalanceCycle || Type == ttbrAvancement)
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE");
         !q->Eof(); q->Next())
      contexte->Cycles.emplace_back(Texte(*q, "CYC_CODE"), Texte(*q, "CYC_LIB"));
  if (Type == ttbrAvancement) {
    // The option is taken here, on the main thread: the worker reads no window.
    const bool masquer = OptionMasquerORI();
    // One memory for the whole loop: an assistant belonging to several cycles is examined once,
    // and the answer serves for the other cycles and for the '*' list.
    std::map<int32_t, bool> inutilises;
    for (const auto& [code, lib] : contexte->Cycles)
      if (!code.empty()) contexte->Assistants[code[0]] = AssistantsCycle(code[0], masquer, &inutilises);
    // The '*' list feeds the progress section's total row.
    contexte->Assistants['*'] = AssistantsCycle('*', masquer, &inutilises);
  }

  auto t = std::make_unique<TThreadRecuperation>();
  // The context points into the worker's own object. The address holds when the unique_ptr is
  // moved into the list, since the object itself stays where it was allocated.
  contexte->Arret = &t->Arret;
  t->Base = std::make_unique<TKELDataBase>();
  const std::string alias = AliasConnexionThread(Prefixe);
  t->Base->SetName(alias);
  t->Base->SetDatabaseName(alias);
  t->Base->CreerMoteur(TypeMoteurDossier());
  // The worker opens its own connection to the same file, so it needs the password of the one
  // already open. It is taken from the dossier's engine when that is a TKELMoteurJet; other
  // engines leave the variable as it is.
  std::string motDePasse;
  if (TKELDataBase* dossier = TKELDataBase::ChercherDataBase("DB_D_COMPTA"))
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(dossier->Moteur())) motDePasse = jet->MotDePasse();
  const std::string fichier = RepDossierCompta() + (Fichier == fdCompta ? "/D_COMPTA.MDB" : "/D_REVISION.MDB");
  const std::string cabinet = CodeCabinetEnCours();
  const std::string codeDossier = CodeDossierEnCours();
  // The progress section reads the accounting base and, for the questions and the assistants'
  // generations, the revision base. It therefore has a second connection, opened and closed by the
  // same body.
  if (Type == ttbrAvancement) {
    t->BaseRevision = std::make_unique<TKELDataBase>();
    const std::string aliasRevision = AliasConnexionThread("DB_D_AvancementRev_");
    t->BaseRevision->SetName(aliasRevision);
    t->BaseRevision->SetDatabaseName(aliasRevision);
    t->BaseRevision->CreerMoteur(TypeMoteurDossier());
    contexte->BaseRevision = t->BaseRevision.get();
  }
  const std::string fichierRevision = RepDossierCompta() + "/D_REVISION.MDB";
  // Raw pointer for the body to capture: the connection stays owned by the worker object, which is
  // freed after the join.
  TKELDataBase* base = t->Base.get();
  t->Contexte = contexte;
  // All values are captured by copy, apart from the dashboard and the connection, which outlive
  // the thread. No exception may leave this body: one escaping a std::thread would end the
  // program, hence the catch-all after the usual handler. A failed gathering is reported and
  // publishes nothing more.
  t->Corps = [this, Type, base, fichier, fichierRevision, motDePasse, cabinet, codeDossier, contexte] {
    try {
      InitBDD(base, fichier, false, motDePasse, cabinet, codeDossier);
      if (contexte->BaseRevision != nullptr) InitBDD(contexte->BaseRevision, fichierRevision, false, motDePasse, cabinet, codeDossier);
      Executer(Type, *base, *contexte);
    } catch (const std::exception& e) {
      KELLog::Signaler(MessageException(e));
    } catch (...) {
      KELLog::Signaler("Exception inconnue");
    }
    // Closing has its own try so that it is attempted even after a failed gathering. An error here
    // goes to the log without being signalled, as the section's result is already settled.
    try {
      base->Close();
      if (contexte->BaseRevision != nullptr) contexte->BaseRevision->Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TTableauDeBordRevision.ThreadTermine", MessageException(e));
    }
  };
  return t;
}

// The thread refers to T itself, which must therefore stay at its address until the join. Before
// the work starts the thread makes itself one step less urgent, to leave the interface the
// processor.
void TTableauDeBordRevision::Demarrer(TThreadRecuperation& T) {
  T.Thread = std::thread([&T] {
    const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    // getpriority can legitimately return -1, so an error shows in errno alone, which must be
    // cleared beforehand. On Linux the nice value belongs to the thread, hence the thread's number
    // instead of the process's. A nice of 0 becomes 1, and 19, the highest, stays 19.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (errno == 0) setpriority(PRIO_PROCESS, static_cast<id_t>(tid), std::min(nice + 1, 19));
    T.Corps();
  });
}

// Waits for the workers to end by themselves, without asking them to stop. The computation's
// worker stands in the list before those it starts, so by the time these are examined they have
// been started or will not be.
void TTableauDeBordRevision::AttendreThreads() {
  for (auto& t : FThreadEnCours)
    if (t->Thread.joinable()) t->Thread.join();
}

// Asks for the stop and waits, one worker at a time in list order. Since the computation's worker
// comes before its followers and is joined first, it can no longer start one of them while the
// loop looks at it. A stopped computation starts nothing more.
void TTableauDeBordRevision::TerminerThreads() {
  for (auto& t : FThreadEnCours) {
    // exchange returns the former value: a worker already asked to stop is passed over, which
    // makes a second call harmless. The destructor joins any that remain.
    if (t->Arret.exchange(true)) continue;
    if (t->Thread.joinable()) t->Thread.join();
  }
}

// Runs on the worker thread. The review sections are gathered here and the rest go to
// ExecuterFinancier. The branches share a pattern: fill a local result with no data lock held,
// then take the lock for the time of the final copy.
void TTableauDeBordRevision::Executer(TTypeTableauBordRevision Type, TKELDataBase& Base, const TContexte& C) {
  const std::string& sfx = C.Suffixe;
  switch (Type) {
    case ttbrCycleCompte: {
      // The branches that take this section run one after the other even when their workers are
      // started together. It is taken before FVerrouDonnees, and any new code must keep that
      // order, or two workers could each wait for the other.
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TCycleCompte r;
      auto cycles = std::make_shared<std::map<char, TInfoCycleCompte>>();
      auto visas = std::make_shared<std::map<char, TInfoCycleValide>>();
      struct TGroupe {
        std::string Code;
        int32_t NbCompte = 0, NbSup = 0, NbNonSup = 0, NbVise = 0, NbBalRev = 0;
      };
      std::vector<TGroupe> groupes;
      // One row per cycle of the balance. NB_SUP and NB_NON_SUP count complementary cases, so
      // their sum is the number of accounts of the cycle; the total further down relies on it.
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT CYC_CODE, COUNT(CPT_CODE) AS NB_COMPTE, SUM(IIF(" + Renseigne("COL_CODE_SUP" + sfx) +
                         ", 1, 0)) AS NB_SUP, SUM(IIF(" + Renseigne("COL_CODE_SUP" + sfx) +
                         ", 0, 1)) AS NB_NON_SUP, SUM(IIF(BAL_REV = 'O' OR " + Renseigne("COL_CODE_SUP") +
                         ", 1, 0)) AS NB_VISE, SUM(IIF(BAL_REV" + sfx +
                         " = 'O', 1, 0)) AS NB_BAL_REV FROM BALANCE GROUP BY CYC_CODE ORDER BY CYC_CODE");
           !q->Eof(); q->Next())
        groupes.push_back({Texte(*q, "CYC_CODE"), Entier(*q, "NB_COMPTE"), Entier(*q, "NB_SUP"), Entier(*q, "NB_NON_SUP"),
                           Entier(*q, "NB_VISE"), Entier(*q, "NB_BAL_REV")});
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT CYC_CODE, CYC_CODE_VAL" + sfx + " AS VAL, CYC_CODE_SURV" + sfx +
                         " AS SURV, CYC_DATE_VAL, CYC_DATE_SURV FROM CYCLE_VAL_SURV");
           !q->Eof(); q->Next()) {
        const std::string code = Texte(*q, "CYC_CODE");
        // The map is keyed by the first letter of the code, and the first row read for a letter is
        // kept.
        if (code.empty() || visas->count(code[0])) continue;
        TInfoCycleValide v;
        v.CodeValide = Texte(*q, "VAL");
        // A cycle counts as validated when a collaborator code is present, not by its date. The
        // second level, CodeSurvalide, follows the same rule.
        v.CycleValide = !v.CodeValide.empty();
        v.DateValide = Date(*q, "CYC_DATE_VAL");
        v.CodeSurvalide = Texte(*q, "SURV");
        v.CycleSurValide = !v.CodeSurvalide.empty();
        v.DateSurvalide = Date(*q, "CYC_DATE_SURV");
        (*visas)[code[0]] = v;
      }
      // Cycles known to the commons but without any account in the balance get a group full of
      // zeros, so that they still appear in the dictionary under their label.
      for (const auto& [code, lib] : C.Cycles)
        if (std::none_of(groupes.begin(), groupes.end(), [&](const TGroupe& g) { return g.Code == code; }))
          groupes.push_back({code});
      // Descending order decides which cycle keeps a letter when several codes begin alike,
      // because the loop below retains the first one met. With "A" and "AB", "AB" comes first and
      // provides the entry 'A'.
      std::sort(groupes.begin(), groupes.end(), [](const TGroupe& a, const TGroupe& b) { return a.Code > b.Code; });
      for (const TGroupe& g : groupes) {
        // The totals are added before the test on the code, so accounts without a cycle, or of a
        // cycle whose letter is taken, still count in the whole although they have no entry of
        // their own.
        r.NombreCompteRevise += g.NbBalRev;
        r.NombreCompteSupervise += g.NbSup;
        r.NombreCompte += g.NbSup + g.NbNonSup;
        if (g.Code.empty() || cycles->count(g.Code[0])) continue;
        TInfoCycleCompte i{g.NbVise, g.NbSup, g.NbCompte, ""};
        for (const auto& [code, lib] : C.Cycles)
          if (code == g.Code) i.NomCycle = lib;
        (*cycles)[g.Code[0]] = i;
      }
      (*cycles)['*'] = TInfoCycleCompte{r.NombreCompteRevise, r.NombreCompteSupervise, r.NombreCompte, "Tous"};
      r.DictCycles = cycles;
      r.DictCyclesValSurv = visas;
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      // The verified date is carried over from the published section, so that the new result does
      // not look already collected.
      r.DerniereVerification = FCycleCompte.DerniereVerification;
      // The modification date must grow strictly, because VariableDisponible detects a new result
      // by a difference between the two dates. If the clock gives the same instant or has gone
      // back, the former date plus 1e-9 day, about 86 microseconds, is used instead.
      r.DerniereModification = std::max(Now(), FCycleCompte.DerniereModification + 1e-9);
      FCycleCompte = r;
      break;
    }
    case ttbrQuestions: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TQuestions r;
      // One row per visa for the guide generation found by PreparerThread. COUNT(GR_VISA) ignores
      // nulls, so questions whose visa is null add nothing to the total.
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, Format("SELECT GR_VISA, COUNT(GR_VISA) AS NB FROM GUIDE_REVISION, GENERATION WHERE GUIDE_REVISION.GEN_CODE = "
                            "GENERATION.GEN_CODE AND GUIDE_REVISION.GEN_CODE = %d AND GEN_DATE BETWEEN %s AND %s GROUP BY GR_VISA",
                            C.GenerationGuide, DateSerie(C.DebutExercice), DateSerie(C.FinExercice)));
           !q->Eof(); q->Next()) {
        const int32_t nb = Entier(*q, "NB");
        r.NombreQuestion += nb;
        const std::string visa = Texte(*q, "GR_VISA");
        // The total takes every visa counted while the detail knows four letters: with 10 'O', 3
        // 'N' and 2 of another letter the total is 15 and the detail adds up to 13. A blank stands
        // for an empty visa and falls in the default case.
        switch (visa.empty() ? ' ' : visa[0]) {
          case 'N': r.NombreNon = nb; break;
          case 'O': r.NombreOui = nb; break;
          case 'R': r.NombreNonVise = nb; break;
          case 'S': r.NombreSansObjet = nb; break;
          default: break;
        }
      }
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FQuestions.DerniereVerification;
      r.DerniereModification = std::max(Now(), FQuestions.DerniereModification + 1e-9);
      FQuestions = r;
      break;
    }
    case ttbrPointEnSuspens: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TPointEnSuspens r;
      // In N+1 the rows marked 10 are taken along with those marked 0; in N those marked 0 alone.
      // The notes and the calculation notes have the same rule on their own column.
      const std::string exNC = C.ModeNP1 ? "(NC_EXE = 0 OR NC_EXE = 10)" : "(NC_EXE = 0)";
      const std::string exNCC = C.ModeNP1 ? "(NCC_EXE = 0 OR NCC_EXE = 10)" : "(NCC_EXE = 0)";
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          Base, "SELECT SUM(IIF(NC_SUS = TRUE AND NC_REG = FALSE, 1, 0)) AS NB_SUS, SUM(IIF(NC_SUS = TRUE AND NC_REG = "
                "TRUE, 1, 0)) AS NB_SUS_REG FROM NOTES_COMPTE WHERE NC_TYP = 0 AND " + exNC);
      // An aggregate without GROUP BY gives one row even from an empty table, with null sums that
      // Entier turns into 0. A point in suspense counts either as open or as settled, not in both.
      r.NombrePointEnSuspens = Entier(*q, "NB_SUS");
      r.NombrePointEnSuspensRegle = Entier(*q, "NB_SUS_REG");
      q = KELBdd::CreerRequete(Base, "SELECT SUM(IIF(NCC_SUS = TRUE AND NCC_REG = FALSE, 1, 0)) AS NB_SUS, SUM(IIF(NCC_SUS = "
                                     "TRUE AND NCC_REG = TRUE, 1, 0)) AS NB_SUS_REG FROM NOTES_CAL_COMPTE WHERE " + exNCC);
      // The calculation notes are added to the account notes: 4 open points in the one and 3 in
      // the other show as 7.
      r.NombrePointEnSuspens += Entier(*q, "NB_SUS");
      r.NombrePointEnSuspensRegle += Entier(*q, "NB_SUS_REG");
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FPointEnSuspens.DerniereVerification;
      r.DerniereModification = std::max(Now(), FPointEnSuspens.DerniereModification + 1e-9);
      FPointEnSuspens = r;
      break;
    }
    case ttbrEcritureValidee: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TEcritureValidee r;
      auto mois = std::make_shared<std::vector<TInfoEcritureValidee>>();
      int a0 = 0, m0 = 0, j0 = 0, a1 = 0, m1 = 0, j1 = 0;
      DecodeDate(C.DebutExercice, a0, m0, j0);
      DecodeDate(C.DateRevision, a1, m1, j1);
      // A cursor on the month to be written next, starting at the exercise's first month. The list
      // must hold every month up to the revision date, while the query returns the months that
      // have entries.
      int annee = a0, numero = m0;
      // Writes the cursor's month and moves it on by one, passing from December to January of the
      // next year. No other code moves the cursor, so the list has neither hole nor repeat.
      const auto ajouter = [&](bool Validee, bool NonValidee) {
        mois->push_back({InitialesMois[numero - 1], numero, annee, Validee, NonValidee});
        if (++numero > 12) {
          numero = 1;
          ++annee;
        }
      };
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT COUNT(ECRITURE.ECR_ANNEE) AS NBMOIS, ECR_ANNEE, ECR_MOIS, SUM(IIF(ECR_DATE_VAL IS NOT NULL AND "
                     "ECR_DATE_VAL <> 0, 1, 0)) AS ECR_VALIDE, SUM(IIF(ECR_DATE_VAL IS NULL OR ECR_DATE_VAL = 0, 1, 0)) AS "
                     "ECR_NON_VALIDE FROM ECRITURE WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) >= " + DateSerie(C.DebutExercice) +
                         " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) <= " + DateSerie(C.DateRevision) +
                         " GROUP BY ECR_ANNEE, ECR_MOIS ORDER BY ECR_ANNEE, ECR_MOIS");
           !q->Eof(); q->Next()) {
        // A null or zero validation date means not validated. The two counts can both be positive,
        // and the month then carries both marks.
        const int32_t valides = Entier(*q, "ECR_VALIDE"), nonValides = Entier(*q, "ECR_NON_VALIDE");
        r.NombreEcritureValide += valides;
        r.NombreEcritureNonValide += nonValides;
        // Year times 12 plus month puts the months on one scale. With the cursor on November 2023
        // (24287) and a row for January 2024 (24289), November and December are added empty first,
        // then January with its marks. This needs the query's ascending order. After the last row
        // the second loop fills up to the revision month.
        const int ra = Entier(*q, "ECR_ANNEE"), rm = Entier(*q, "ECR_MOIS");
        while (annee * 12 + numero < ra * 12 + rm) ajouter(false, false);
        ajouter(valides != 0, nonValides != 0);
      }
      while (annee * 12 + numero <= a1 * 12 + m1) ajouter(false, false);
      r.ListeMoisEcritureValidee = mois;
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FEcritureValidee.DerniereVerification;
      r.DerniereModification = std::max(Now(), FEcritureValidee.DerniereModification + 1e-9);
      FEcritureValidee = r;
      break;
    }
    case ttbrAcquisition: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TAcquisition r;
      int32_t lignes = 0;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT ECRITURE.ECR_CODE, COUNT(*) AS NB_ECR, SUM(IIF(ECR_VERIF = 'O', 1, 0)) AS NB_VERIF FROM "
                     "ECRITURE LEFT JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                     "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " +
                         DateSerie(C.DebutExercice) + " AND " + DateSerie(C.FinExercice) +
                         " AND ECR_STATUT IN (1, 2, 3, 4) OR (ECR_REF = '@JAFO') GROUP BY ECRITURE.ECR_CODE");
           !q->Eof(); q->Next()) {
        // The grouping gives one row per entry, whatever its number of lines. The entry is
        // verified as soon as one of its joined rows carries 'O', and the unverified ones are
        // found by difference: 20 rows of which 12 verified leave 8.
        ++lignes;
        if (Entier(*q, "NB_VERIF") > 0) ++r.NombreVerifiee;
      }
      r.NombreNonVerifiee = lignes - r.NombreVerifiee;
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FAcquisition.DerniereVerification;
      r.DerniereModification = std::max(Now(), FAcquisition.DerniereModification + 1e-9);
      FAcquisition = r;
      break;
    }
    // The sections not handled above are left to the financial side, which does nothing for a type
    // it does not know either.
    default: ExecuterFinancier(Type, Base, C); break;
  }
}

// ---- The financial side ----------------------------------------------------------------------------------------

namespace {

using V = std::vector<std::string>;

// Exact comparison, case included. An empty string in the list is a real choice: it lets a dossier
// without a chart code share a family's codes.
bool Parmi(const std::string& Type, std::initializer_list<const char*> Types) {
  for (const char* t : Types)
    if (Type == t) return true;
  return false;
}

// Whole numbers and hundredths to the nearest, halves to even.
double Entiers(double X) { return std::nearbyint(X); }
// Both results depend on nearbyint under the default rounding mode: 12.5 gives 12 and 13.5 gives
// 14. The plain cast habit of rounding halves up would give other percentages.
Currency Pourcent(double X) { return Currency::DepuisDouble(std::nearbyint(X)); }
Currency Centiemes(double X) { return Currency::DepuisDouble(std::nearbyint(X * 100) / 100); }

// As Entier does for counts, null reads as 0: a sum of debits over no line is then a zero amount.
double Reel(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsFloat();
}

// A computed date column: the file engines bring it back as its stored text.
TDateTime DateCalculee(TKELQuery& Q, const char* Champ) {
  // Callers use the result as a map key for a month, so equal months must give strictly equal
  // values. The text form is cut to the whole day for that reason. Null or unreadable text gives
  // 0.
  TField& f = Q.FieldByName(Champ);
  if (f.IsNull()) return 0;
  if (f.DataType() == ftDate || f.DataType() == ftDateTime) return f.AsDateTime();
  TDateTime d = 0;
  return KELFonctionsSQLite::LireDateHeure(f.AsString(), d) ? std::floor(d) : 0;
}

// Calendar months taken away (the day kept, or the shorter month's last), and 28 February of a leap year made
// the 29th.
TDateTime MoinsMois(TDateTime D, int32_t Mois) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  // Months are counted from year 0 with January as 0, so that one division gives back year and
  // month. 31 March 2024 less 1 month gives February 2024 and the day falls from 31 to 29. A
  // negative number of months moves forward, which the sales use to bring last year's months onto
  // this year's.
  int total = a * 12 + (m - 1) - Mois;
  a = total / 12;
  m = total % 12 + 1;
  j = std::min(j, DaysInAMonth(a, m));
  // Keeps month end facing month end: 28 February 2025 less 12 months gives 29 February 2024, so
  // that the comparison period does not lose a day.
  if (m == 2 && j == 28 && DaysInAMonth(a, 2) == 29) j = 29;
  return EncodeDate(a, m, j);
}

// Lets a caller tell a missing grouping (nullptr) from one whose amount is zero. The pointer goes
// into the map and holds as long as the map does.
const TMontantsRegroupement* Trouver(const TResultatsRegroupements& R, const std::string& Code) {
  const auto i = R.find(Code);
  return i == R.end() ? nullptr : &i->second;
}
// A missing code reads as 0, like the NM1 function below. Where absence must be treated apart, the
// code calls Trouver first.
double N(const TResultatsRegroupements& R, const std::string& Code) {
  const TMontantsRegroupement* m = Trouver(R, Code);
  return m == nullptr ? 0 : m->N.EnDouble();
}
double NM1(const TResultatsRegroupements& R, const std::string& Code) {
  const TMontantsRegroupement* m = Trouver(R, Code);
  return m == nullptr ? 0 : m->NM1.EnDouble();
}

// The grouping codes of the receivables and the debts for one chart. CodesRegroupements requests
// them and the customers' section reads them, both through CodesTiers, so the two cannot differ.
struct TCodesTiers {
  const char* Creances;
  const char* Dettes;
};
TCodesTiers CodesTiers(const std::string& Type) {
  if (Type == "AGR") return {"CL_CPT_RAT_NE", "AGR_RN_DET_FOUR_CPT_RAT"};
  if (Type == "NOT") return {"CR_CL_NE", "DET_FOURN_CPT_RAT"};
  return {"CRE_CL_CPT_RAT_NE", "DET_FOUR_CPT_RAT"};
}

// The operating products and charges totals of a reference chart (none for the others).
std::pair<std::string, std::string> TotauxExploitation(const std::string& Type) {
  if (Parmi(Type, {"BIC", "SCI", "SCM", ""})) return {"TOT_PROD_EXPL_BIC", "TOT_CHARG_EXPL_BIC"};
  if (Type == "AGR") return {"TOT_PROD_EXPL", "TOT_CHARG_EXPL"};
  if (Parmi(Type, {"ASS", "CE"})) return {"ASS_TOT_PROD_EXPL", "ASS_TOT_CHARG_EXPL"};
  if (Type == "AES") return {"ESMS_ASS_TOT_PROD_EXPL", "ESMS_ASS_TOT_CHARG_EXPL"};
  if (Type == "BNC") return {"BNC_RECETTES_TOTAL", "BNC_DEPENSES_TOTAL"};
  if (Type == "BNA") return {"BNA_07_TOTAL_RECETTES", "BNA_32_TOTAL_DEPENSES"};
  if (Type == "NOT") return {"NOT_RECETTES_TOT", "NOT_TOTAL_DEPENSES"};
  return {};
}

// The result's code depends on the chart for the three listed types. The sales worker stops with
// an error if this code is missing from the results, so CodesRegroupements requests the special
// ones as well.
std::string CodeResultat(const std::string& Type) {
  if (Type == "BNC") return "BNC_RES_FISCAL";
  if (Type == "BNA") return "BNA_46_RESULTAT";
  if (Type == "NOT") return "NOT_RESULTAT_FISCAL";
  return "RESULTAT";
}

// The equity codes by chart, in the terms the customers' worker reads them. A code added to its
// reading must be added here too: a grouping that was not requested is absent from the results and
// counts as zero.
V CodesCapital(const std::string& T) {
  if (Parmi(T, {"BIC", "BNC", "BNA", "SCI", "SCM"}))
    return {"CAPITAL_SOCIAL", "PRIME_EMIS_FUS", "ECART_REEVAL", "RESERV_LEG", "RESERV_STAT_CONT", "RESERV_REGL", "AUT_RESERV",
            "RESULTAT",       "REPOR_ANOUV",    "SUBV_INVESTIS", "PROV_REGL_BIC", "TOT10_PAS"};
  if (T == "AGR")
    return {"CAPITAL_SOCIAL", "PRIME_EMIS_FUS", "ECART_REEVAL", "RESERV_LEG", "RESERV_STAT_CONT", "RESERV_REGL", "AUT_RESERV",
            "RESULTAT",       "REPOR_ANOUV",    "SUBV_INVESTIS", "PROV_REGL", "TOT1_PAS"};
  if (T == "NOT")
    return {"CAP_SOC", "PRIME_EMIS_FUS", "EC_REEVAL", "CPT_NOT_ASSOCIE", "RESERV_STAT_CONT", "AUT_RESERV", "RESULTAT", "REPOR_AN",
            "SUBV_INVESTIS", "PROV_REGL_BIC", "TOT1_PAS_NOT"};
  if (Parmi(T, {"ASS", "CE", "AES"}))
    return {"OSBL_FPSDR_STAT", "OSBL_FPSDR_COMP", "OSBL_FPADR_STAT",   "OSBL_FPADR_COMP", "OSBL_ECART_REEV",
            "RESERV_STAT_CONT", "OSBL_AUT_RESERV", "OSBL_RESERV_REGL", "RESULTAT",        "ASS_REPORT_NOUVEAU",
            "OSBL_FDS_CONSOMP", "ASS_SUBV_INVEST", "ASS_PROV_REGL",    "OSBL_TOT_FONDS_PROPRES"};
  return {};
}

// The product codes to be computed by chart. They go with the entries of ChampsProduits: an entry
// there finds an amount when its codes were requested here. A chart without a list gives an empty
// vector.
V CodesProduits(const std::string& T) {
  if (Parmi(T, {"BIC", "SCM"}))
    return {"VTS_MARCH", "PROD_BIENS", "PROD_SERV_TRAVAUX", "PROD_STOCKEE", "PROD_IMMOBIL", "SUBV_EXPL_BIC", "REP_AMORT_PROV_EXPL",
            "AUT_PROD_EXPL_BIC", "TOT_PROD_FINANC"};
  if (T == "BNC") return {"BNC_RECETTES_NET", "BNC_PROD_FINANCIERS", "BNC_GAINS_DIVERS"};
  if (T == "BNA") return {"BNA_04_RECETTES", "BNA_05_PROD_FINANCIERS", "BNA_06_GAINS_DIVERS"};
  if (T == "AGR")
    return {"VTS_MARCH",      "VTS_ANIMAUX",      "AUT_PROD_VENDU_BS", "PROD_CES_BVI", "VAR_INV_AUT",   "PROD_IMMOB_BVI",
            "PROD_IMMOB_HBV", "PROD_AUTO_CONSOM", "IND_SUBV_EXPL",     "REP_AMORT_PROV_EXPL", "AUT_PDTS_EXPL", "TOT_PROD_FINANC"};
  if (T == "SCI") return {"72CR01", "72CR02", "72CR03", "72CR04"};
  if (T == "NOT") return {"NOT_RECETTES_NET", "NOT_PROD_FINANCIERS", "NOT_GAINS_DIVERS"};
  if (Parmi(T, {"ASS", "CE", "AES"}))
    return {"ASS_COTISATIONS", "OSBL_MARCH", "OSBL_SERVICES", "OSBL_CONC_SUBV", "OSBL_VRST_FOND", "OSBL_DONS", "OSBL_MECENAT",
            "OSBL_LEGS",       "OSBL_CF",    "ASS_REP_PROV_AMOT_TFR", "OSBL_REPORT_RESS_ANT", "OSBL_AUT_PDTS", "TOT_PROD_FINANC"};
  return {};
}

V CodesCharges(const std::string& T) {
  V r;
  // Appends to the list, so that several tests below can add to the same chart's codes.
  auto ajouter = [&](std::initializer_list<const char*> l) { r.insert(r.end(), l.begin(), l.end()); };
  if (Parmi(T, {"BIC", "SCI", "SCM", ""}))
    ajouter({"ACH_MARCH_BIC", "VAR_STO_MARCH_BIC", "ACH_MAT_APPRO_BIC", "VAR_STOCK_APPRO", "AUT_ACH_CH_EXT", "IMPOT_TAX_VERS_ASSIM",
             "SAL_TRAIT", "AUT_CHARG_SOC", "COT_SOC_PERS_EXPL", "DOT_AM_IMMOB", "DOT_AM_CHEXPL", "DOT_PROV_IMMOB", "DOT_PROV_ACTIF",
             "DOT_PROV_RISQ_CHA", "AUT_CHARGES", "TOT_CHARGES_FINANC", "TOT_CHARG_EXCEPT"});
  if (T == "BNC")
    ajouter({"BNC_ACHATS", "BNC_CSG_DEDUCTIBLE", "BNC_LOYERS", "BNC_LOCATIONS", "BNC_TFSE", "BNC_TRANSPORTS", "BNC_CS_PERSO",
             "BNC_FRAIS_DIVERS_GESTION", "BNC_TVA", "BNC_TP", "BNC_IMPOTS_AUTRES", "BNC_SALAIRES", "BNC_CHARGES_SOCIALES",
             "BNC_DOT_AMORT", "BNC_PERTES_DIVERSES", "BNC_FRAIS_FINANCIERS", "BNC_FRAIS_ETAB", "BNC_MVCT", "BNC_DEF_SCM"});
  if (T == "BNA")
    ajouter({"BNA_08_ACHATS", "BNA_14_CSG", "BNA_14_LOYERS", "BNA_15_LOCATION", "BNA_BH", "BNA_BJ", "BNA_24_CS_PERSO", "BNA_BM",
             "BNA_11_TVA", "BNA_12_TP", "BNA_13_AUT_IMPOTS", "BNA_09_SALAIRES", "BNA_10_CHARG_SOC", "BNA_40_DOT_AMORT",
             "BNA_31_PERTES_DIVERSES", "BNA_30_FRAIS_FINANCIERS", "BNA_39_FRAIS_ETAB", "BNA_42_MV_CT", "BNA_44_DEFICIT_SCM"});
  if (T == "AGR")
    ajouter({"ACH_MARCH_APPRO", "VAR_STOCK_ACH_APPRO", "ACH_ANIM", "AUT_ACH_CHARG_EXT", "IMPOT_TAX_VERS_ASSIM", "REMUNERATION",
             "COT_SOC_PERS_EXPL", "AUT_CHARG_SOC", "DOT_AMORT_PROV_CHARG_EXPL", "CHARG_GEST", "CHARG_FIN", "CHARG_EXCEP"});
  if (T == "NOT")
    ajouter({"NOT_ACHATS", "NOT_CSG_DED", "NOT_LOYERS", "NOT_LOCATIONS", "NOT_TFSE", "NOT_TOT_TRANSPORT", "NOT_CS_PERSO2",
             "NOT_FRAIS_DIV_GESTION", "NOT_TVA", "NOT_TP", "NOT_IMPOTS_AUTRES", "NOT_SALAIRES", "NOT_CHARGES_SOCIALES",
             "BNC_DOT_AMORT", "NOT_PERTES_DIVERSES", "NOT_FRAIS_FINANCIERS", "NOT_FRAIS_ETAB", "BNC_MVCT", "NOT_DEF_SCM"});
  if (T == "AES")
    ajouter({"ESMS_ASS_ACH_MARCH", "ASS_VAR_STO_MARCH", "ESMS_ACH_MAT", "ESMS_VAR_STOCK_MAT", "ESMS_ACH_APPRO",
             "ESMS_VAR_STOCK_APPRO", "ESMS_AUT_ACH", "ESMS_SERV_EXT", "IMPOT_TAXE_REMUN", "ESMS_IMPOT_TAX_AUTRES", "ESMS_SAL_TRAIT",
             "ESMS_AUT_PERS", "ESMS_CHARG_SOC", "ESMS_DOT_AM_IMMOB", "DOT_AM_CHEXPL", "ESMS_DOT_PROV_ACT_CIR",
             "ESMS_DOT_PROV_CHARG_EXPL", "ESMS_ASS_AUTRES_CHARGES", "TOT_CHARGES_FINANC", "ESMS_ASS_TOT_CHARG_EXCEPT"});
  // The tests are independent, not an else chain: "AES" passes here as well as above and gets both
  // lists. CodesRegroupements removes the codes that appear twice.
  if (Parmi(T, {"ASS", "CE", "AES"}))
    ajouter({"ASS_ACHATS", "ASS_VAR_STOCK", "ASS_AUT_ACH_CH_EXT", "ASS_IMPOTS", "ASS_REMUNERATION", "ASS_CHARGES_SOC", "ASS_DOT_AMORT",
             "ASS_DOT_PROV", "ASS_AUTRES_CHARGES", "ASS_DOT_AMORT_PROV_FIN", "ASS_INT_CHARGES_FIN", "ASS_CHARGES_EXCEPT"});
  return r;
}

// The sum over the entry's codes that are found.
std::pair<double, double> SommeChamp(const TResultatsRegroupements& R, const TChampRepartition& C) {
  double n = 0, nm1 = 0;
  for (const std::string& code : C.Codes)
    if (const TMontantsRegroupement* m = Trouver(R, code)) {
      n += m->N.EnDouble();
      nm1 += m->NM1.EnDouble();
    }
  return {n, nm1};
}

}  // namespace

// The list of groupings the computation is asked for: a common core, the chart's own result, then
// the capital, product, charge, third-party and total codes. What the dashboard reads later comes
// from these requests, so a new figure starts here.
std::vector<std::string> TTableauDeBordRevision::CodesRegroupements(const std::string& Type) {
  V codes{"MARGE_BRUTE_PROD", "MARGE_COM", "VAL_AJOUTEE", "E.B.E.", "RESULTAT", "CA_TTC", "ACH_CHARG_EXT", "VMP_NE"};
  if (Type == "BNC") codes.push_back("BNC_RES_FISCAL");
  if (Type == "BNA") codes.push_back("BNA_46_RESULTAT");
  if (Type == "NOT") codes.push_back("NOT_RESULTAT_FISCAL");
  codes.push_back("BI_SOLDE_TRESORERIE");
  for (const V& l : {CodesCapital(Type), CodesProduits(Type), CodesCharges(Type)}) codes.insert(codes.end(), l.begin(), l.end());
  const TCodesTiers tiers = CodesTiers(Type);
  codes.push_back(tiers.Creances);
  codes.push_back(tiers.Dettes);
  if (const auto [p, c] = TotauxExploitation(Type); !p.empty()) {
    codes.push_back(p);
    codes.push_back(c);
  }
  // The partial lists overlap: RESULTAT is in the core and in the capital lists, for instance.
  // std::unique removes neighbours that are equal, so the sort must come first.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// Gives the current period at index 0 and the comparison at index 1. For the exercise 2024 and a
// revision on 30 June 2024: 1 January to 30 June 2024 against 1 January to 30 June 2023, provided
// the earlier exercise began on 1 January 2023.
TPeriodes TTableauDeBordRevision::PeriodesRegroupements(TDateTime R, TDateTime DebutEx, TDateTime FinEx, TDateTime DebutExNM1,
                                                        bool CompExAnterieur) {
  TPeriodes p{};
  if (FinEx >= R) {
    p[0] = {DebutEx, R};
    p[1] = {DebutExNM1, MoinsMois(R, 12)};
  } else if (CompExAnterieur) {
    // In N+1, with the comparison setting. Exercise 2024 and revision on 31 March 2025: 1 January
    // to 31 March 2025 against the start of the earlier exercise to 31 March 2023, hence the 24
    // months.
    p[0] = {FinEx + 1, R};
    p[1] = {DebutExNM1, MoinsMois(R, 24)};
  } else {
    // In N+1 without the setting, the exercise just ended is the comparison: the same dates give 1
    // January to 31 March 2025 against 1 January to 31 March 2024.
    p[0] = {FinEx + 1, R};
    p[1] = {DebutEx, MoinsMois(R, 12)};
  }
  return p;
}

// The entries of the products' breakdown, a label with the grouping codes added up under it. The
// order of the vector is the order in which the entries are published. A chart that is not listed
// gives no entry.
std::vector<TChampRepartition> TTableauDeBordRevision::ChampsProduits(const std::string& T) {
  if (Parmi(T, {"BIC", ""}))
    return {{"Ventes de m/ses", {"VTS_MARCH"}},
            {"Production Vendue(Biens)", {"PROD_BIENS"}},
            {"Production Vendue(Services)", {"PROD_SERV_TRAVAUX"}},
            {"Production stockée", {"PROD_STOCKEE"}},
            {"Production immobilisée", {"PROD_IMMOBIL"}},
            {"Subvention d'exploitation & Provisions", {"SUBV_EXPL_BIC"}},
            {"Reprise amts prov.", {"REP_AMORT_PROV_EXPL"}},
            {"Autres produits", {"AUT_PROD_EXPL_BIC"}},
            {"Produits financiers", {"TOT_PROD_FINANC"}}};
  if (T == "AGR")
    // The subsidies' entry reads the code the computation is asked for.
    return {{"Ventes de m/ses", {"VTS_MARCH"}},
            {"Ventes d'animaux", {"VTS_ANIMAUX"}},
            {"Autre production vendue", {"AUT_PROD_VENDU_BS"}},
            {"Produits de cession sur biens vivants immobilisés", {"PROD_CES_BVI"}},
            {"Production stockée", {"VAR_INV_AUT"}},
            {"Production immobilisée - biens vivants immobilisés", {"PROD_IMMOB_BVI"}},
            {"Production immobilisée - hors biens vivants", {"PROD_IMMOB_HBV"}},
            {"Production auto-consommée", {"PROD_AUTO_CONSOM"}},
            {"Indemnités et subventions d'exploitation", {"IND_SUBV_EXPL"}},
            {"Reprise amts prov.", {"REP_AMORT_PROV_EXPL"}},
            {"Autres produits", {"AUT_PDTS_EXPL"}},
            {"Produits financiers", {"TOT_PROD_FINANC"}}};
  if (T == "BNC")
    return {{"Montant net des recettes", {"BNC_RECETTES_NET"}}, {"Produits financiers", {"BNC_PROD_FINANCIERS"}},
            {"Gains divers", {"BNC_GAINS_DIVERS"}}};
  if (T == "BNA")
    return {{"Montant net des recettes", {"BNA_04_RECETTES"}}, {"Produits financiers", {"BNA_05_PROD_FINANCIERS"}},
            {"Gains divers", {"BNA_06_GAINS_DIVERS"}}};
  if (T == "NOT")
    return {{"Montant net des recettes", {"NOT_RECETTES_NET"}}, {"Produits financiers", {"NOT_PROD_FINANCIERS"}},
            {"Gains divers", {"NOT_GAINS_DIVERS"}}};
  if (T == "ASS")
    return {{"Cotisations", {"ASS_COTISATIONS"}},
            {"Ventes de biens", {"OSBL_MARCH"}},
            {"Ventes de prestations de services", {"OSBL_SERVICES"}},
            {"Concours publics et subventions d'exploitation", {"OSBL_CONC_SUBV"}},
            {"Versements des fondateurs ou consommations de la dotation consomptible", {"OSBL_VRST_FOND"}},
            {"Ressources du public Dons", {"OSBL_DONS"}},
            {"Ressources du public Mécénats", {"OSBL_MECENAT"}},
            {"Ressources du public Legs, donations, assurances vie", {"OSBL_LEGS"}},
            {"Contributions financières", {"OSBL_CF"}},
            {"Reprise amts prov", {"ASS_REP_PROV_AMOT_TFR"}},
            {"Utilisations des fonds dédiés", {"OSBL_REPORT_RESS_ANT"}},
            {"Autres produits", {"OSBL_AUT_PDTS"}},
            {"Produits financiers", {"TOT_PROD_FINANC"}}};
  if (T == "SCI")
    return {{"Montant brut des fermages ou des loyers encaissés", {"72CR01"}},
            {"Dépenses mises à la charge des locataires", {"72CR02"}},
            {"Recettes brutes diverses. Subvention, indemnités d'assurance", {"72CR03"}},
            {"Recettes de location des propriétés non affectés à l'habitation", {"72CR04"}}};
  return {};
}

// The same role as ChampsProduits for the charges, laid out as one table with a column per family
// so that the labels are written once.
std::vector<TChampRepartition> TTableauDeBordRevision::ChampsCharges(const std::string& T) {
  // One column of the table of entries per family of reference charts, an empty one for an entry the family lacks.
  struct TLigne {
    // The initialisers below are positional: each row's lists must follow the order Bic, Ass, Agr,
    // Aes, Bnc, Bna, Not, with {} for an empty one. A forgotten list would shift the amounts of
    // one family into another without any compilation error.
    const char* Libelle;
    V Bic, Ass, Agr, Aes, Bnc, Bna, Not;
  };
  // Built at the first call and shared afterwards. The language guarantees that this first
  // construction is done once even if several workers arrive together, and the table is const from
  // then on.
  static const std::vector<TLigne> lignes = {
      {"Achats & Var. Stock March.", {"ACH_MARCH_BIC", "VAR_STO_MARCH_BIC"}, {"ASS_ACHATS", "ASS_VAR_STOCK"},
       {"ACH_MARCH_APPRO", "VAR_STOCK_ACH_APPRO"}, {"ESMS_ASS_ACH_MARCH", "ASS_VAR_STO_MARCH", "ESMS_ACH_MAT", "ESMS_VAR_STOCK_MAT"},
       {"BNC_ACHATS"}, {"BNA_08_ACHATS"}, {"NOT_ACHATS"}},
      {"Achats & Var. Stock App.", {"ACH_MAT_APPRO_BIC", "VAR_STOCK_APPRO"}, {}, {"ACH_ANIM"}, {"ESMS_ACH_APPRO", "ESMS_VAR_STOCK_APPRO"},
       {}, {}, {}},
      {"Charges externes", {"AUT_ACH_CH_EXT"}, {"ASS_AUT_ACH_CH_EXT"}, {"AUT_ACH_CHARG_EXT"}, {"ESMS_AUT_ACH", "ESMS_SERV_EXT"},
       {"BNC_CSG_DEDUCTIBLE", "BNC_LOYERS", "BNC_LOCATIONS", "BNC_TFSE", "BNC_TRANSPORTS", "BNC_CS_PERSO", "BNC_FRAIS_DIVERS_GESTION"},
       {"BNA_14_CSG", "BNA_14_LOYERS", "BNA_15_LOCATION", "BNA_BH", "BNA_BJ", "BNA_24_CS_PERSO", "BNA_BM"},
       {"NOT_CSG_DED", "NOT_LOYERS", "NOT_LOCATIONS", "NOT_TFSE", "NOT_TOT_TRANSPORT", "NOT_CS_PERSO2", "NOT_FRAIS_DIV_GESTION"}},
      {"Impôts & Taxes", {"IMPOT_TAX_VERS_ASSIM"}, {"ASS_IMPOTS"}, {"IMPOT_TAX_VERS_ASSIM"}, {"IMPOT_TAXE_REMUN", "ESMS_IMPOT_TAX_AUTRES"},
       {"BNC_TVA", "BNC_TP", "BNC_IMPOTS_AUTRES"}, {"BNA_11_TVA", "BNA_12_TP", "BNA_13_AUT_IMPOTS"},
       {"NOT_TVA", "NOT_TP", "NOT_IMPOTS_AUTRES"}},
      {"Salaires", {"SAL_TRAIT"}, {"ASS_REMUNERATION"}, {"REMUNERATION"}, {"ESMS_SAL_TRAIT", "ESMS_AUT_PERS"}, {"BNC_SALAIRES"},
       {"BNA_09_SALAIRES"}, {"NOT_SALAIRES"}},
      {"Charges sociales", {"AUT_CHARG_SOC", "COT_SOC_PERS_EXPL"}, {"ASS_CHARGES_SOC"}, {"COT_SOC_PERS_EXPL", "AUT_CHARG_SOC"},
       {"ESMS_CHARG_SOC"}, {"BNC_CHARGES_SOCIALES"}, {"BNA_10_CHARG_SOC"}, {"NOT_CHARGES_SOCIALES"}},
      {"Amortissements & Provisions", {"DOT_AM_IMMOB", "DOT_AM_CHEXPL", "DOT_PROV_IMMOB", "DOT_PROV_ACTIF", "DOT_PROV_RISQ_CHA"},
       {"ASS_DOT_AMORT", "ASS_DOT_PROV"}, {"DOT_AMORT_PROV_CHARG_EXPL"},
       {"ESMS_DOT_AM_IMMOB", "DOT_AM_CHEXPL", "ESMS_DOT_PROV_ACT_CIR", "ESMS_DOT_PROV_CHARG_EXPL"}, {"BNC_DOT_AMORT"},
       {"BNA_40_DOT_AMORT"}, {"BNC_DOT_AMORT"}},
      {"Autres charges", {"AUT_CHARGES"}, {"ASS_AUTRES_CHARGES"}, {"CHARG_GEST"}, {"ESMS_ASS_AUTRES_CHARGES"}, {"BNC_PERTES_DIVERSES"},
       {"BNA_31_PERTES_DIVERSES"}, {"NOT_PERTES_DIVERSES"}},
      {"Charges financières", {"TOT_CHARGES_FINANC"}, {"ASS_DOT_AMORT_PROV_FIN", "ASS_INT_CHARGES_FIN"}, {"CHARG_FIN"},
       {"TOT_CHARGES_FINANC"}, {"BNC_FRAIS_FINANCIERS"}, {"BNA_30_FRAIS_FINANCIERS"}, {"NOT_FRAIS_FINANCIERS"}},
      {"Charges exceptionnelles", {"TOT_CHARG_EXCEPT"}, {"ASS_CHARGES_EXCEPT"}, {"CHARG_EXCEP"}, {"ESMS_ASS_TOT_CHARG_EXCEPT"},
       {"BNC_FRAIS_ETAB", "BNC_MVCT", "BNC_DEF_SCM"}, {"BNA_39_FRAIS_ETAB", "BNA_42_MV_CT", "BNA_44_DEFICIT_SCM"},
       {"NOT_FRAIS_ETAB", "BNC_MVCT", "NOT_DEF_SCM"}}};
  // A pointer to member selects the family's column once, and the loop below then reads the same
  // column in each row. It stays null for an unknown chart, which gets an empty list.
  const V TLigne::*colonne = nullptr;
  if (Parmi(T, {"BIC", "SCI", "SCM", ""})) colonne = &TLigne::Bic;
  else if (Parmi(T, {"ASS", "CE"})) colonne = &TLigne::Ass;
  else if (T == "AGR") colonne = &TLigne::Agr;
  else if (T == "AES") colonne = &TLigne::Aes;
  else if (T == "BNC") colonne = &TLigne::Bnc;
  else if (T == "BNA") colonne = &TLigne::Bna;
  else if (T == "NOT") colonne = &TLigne::Not;
  std::vector<TChampRepartition> r;
  if (colonne == nullptr) return r;
  // Rows whose column is empty are left out instead of being shown at zero. "BNC" has nothing for
  // the supplies' purchases and so gets 9 entries where "BIC" has 10.
  for (const TLigne& l : lignes)
    if (!(l.*colonne).empty()) r.push_back({l.Libelle, l.*colonne});
  return r;
}

// Compares a grouping between the two periods and with the turnover of each. With 1200 against
// 1000 and a turnover of 5000: difference 200, variation 20 %, share of turnover 24 %. A missing
// code leaves the amounts at their initial values.
TIndicateurFinancier TTableauDeBordRevision::CalculerIndicateur(const TResultatsRegroupements& R, const std::string& Code, double CAN,
                                                                double CANM1) {
  TIndicateurFinancier i;
  if (const TMontantsRegroupement* m = Trouver(R, Code)) {
    i.MontantN = m->N.EnDouble();
    i.MontantNM1 = m->NM1.EnDouble();
  }
  // Strictly rising: two equal amounts do not count as an upward trend.
  i.Tendance = i.MontantNM1 < i.MontantN;
  // A zero or negative turnover gives no share: the test avoids the division by zero and a
  // percentage with a misleading sign.
  if (CAN > 0) i.PourcentCAN = Pourcent(i.MontantN * 100 / CAN);
  if (CANM1 > 0) i.PourcentCANM1 = Pourcent(i.MontantNM1 * 100 / CANM1);
  i.DifferenceMontant = i.MontantN - i.MontantNM1;
  // The variation is given without its sign, which the trend and the difference carry: from 1000
  // to 800 it is 20, with a difference of -200. With nothing in N-1 there is no base and the field
  // keeps its initial value.
  if (i.DifferenceMontant != 0 && i.MontantNM1 != 0)
    i.DifferencePourcentage = Pourcent(std::fabs(i.DifferenceMontant / i.MontantNM1 * 100));
  return i;
}

namespace {
// The generation and visa of N of each assistant of the list, from the revision base Requete reads.
void CompleterGenerationsORI(std::vector<TGenerationORI>& Liste,
                             const std::function<std::unique_ptr<TKELQuery>(const std::string&)>& Requete) {
  // The reading goes through the Requete function so that the same code serves the main thread on
  // its named connection and the worker on its own. One query is made per assistant and its first
  // row is used.
  for (TGenerationORI& g : Liste) {
    std::unique_ptr<TKELQuery> q =
        Requete(Format("SELECT * FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = %d AND COG_PERIODE_N = TRUE", g.CodeORI));
    if (!q->Eof()) {
      g.GenerationUtilisateur = Texte(*q, "COG_COLLAB_GEN");
      g.GenerationDate = Date(*q, "COG_DATE_GEN");
      g.VisaUtilisateur = Texte(*q, "COG_COLLAB_VISA");
      g.VisaDate = Date(*q, "COG_DATE_VISA");
    }
    // An assistant counts as generated when a collaborator is recorded for it. Without a row for N
    // the name stays empty and the answer is false.
    g.Generee = !g.GenerationUtilisateur.empty();
  }
}
}  // namespace

// For a direct call from the main thread: it reads the display option itself and uses the shared
// revision connection. The progress worker takes the other way, through the lists prepared in
// TContexte::Assistants.
std::vector<TGenerationORI> TTableauDeBordRevision::RecupererORICycle(char Cycle) {
  std::vector<TGenerationORI> liste = AssistantsCycle(Cycle, OptionMasquerORI());
  CompleterGenerationsORI(liste, [](const std::string& R) { return KELBdd::CreerRequete("DB_D_REVISION", R); });
  return liste;
}

// Chooses the assistants of a cycle and their labels, without reading whether they were generated;
// CompleterGenerationsORI adds that. PreparerThread calls it on the main thread for the worker.
// Inutilises is optional: without it the answers are remembered for this call alone.
std::vector<TGenerationORI> TTableauDeBordRevision::AssistantsCycle(char Cycle, bool MasquerORI,
                                                                 std::map<int32_t, bool>* Inutilises) {
  std::vector<TGenerationORI> liste;
  std::map<int32_t, bool> local;
  std::map<int32_t, bool>& inutilises = Inutilises != nullptr ? *Inutilises : local;
  const auto inutilise = [&inutilises](TCodeORI Code) {
    // try_emplace tells whether the code is new: ORIInutilise is asked the first time and the
    // stored answer serves afterwards, across cycles if the caller passed its own map.
    const auto [it, nouveau] = inutilises.try_emplace(static_cast<int32_t>(Code), false);
    if (nouveau) it->second = ORIInutilise(Code);
    return it->second;
  };
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient() && !ConnexionCollaborateur().AccesCollabComptaEntWeb();
  for (const TEnregORI& o : TableORI()) {
    // The field holds the letters of all the cycles the assistant belongs to, so one assistant can
    // be listed under several. '*' is looked up like any other character.
    if (o.Cycles.find(Cycle) == std::string::npos) continue;
    std::string libelle = o.Lib;
    if (o.FctCode == "RGIS") {
      // When the dossier's taxation is not 'S', the one RGIS row kept is the one labelled "Gestion
      // IS", shown under the name "Résultat fiscal". With 'S' the RGIS rows all pass with their
      // own label.
      if (ImpositionDossier() != 'S') {
        if (o.Lib != "Gestion IS") continue;
        libelle = "Résultat fiscal";
      }
    } else if (o.FctCode == "RDPI") {
      // The RDPI assistant is offered for the agricultural chart "AGR" alone.
      if (PlanReferenceDossier() != "AGR") continue;
    } else if (o.Lib == "Avances et acomptes" || (o.FctCode == "RTVA" && accesClient)) {
      continue;
    }
    // Tested last and when hiding is asked for, so that the examination of an assistant's use is
    // spared for those already ruled out.
    if (MasquerORI && inutilise(o.Code)) continue;
    TGenerationORI g;
    g.CodeORI = static_cast<int32_t>(o.Code);
    g.Libelle = libelle;
    g.ReferenceEcriture = o.RefEcr;
    liste.push_back(g);
  }
  return liste;
}

// Starts the grouping computation on a worker, then, from that worker, the three gatherings that
// need its figures. Everything is prepared here on the main thread; the worker computes, publishes
// the results and starts the others. RafraichirVariables must have run just before, as the periods
// come from its fields.
void TTableauDeBordRevision::GenerationDesRegroupements() {
  {
    std::lock_guard<std::mutex> garde(FVerrouDonnees);
    // The test and the mark are made under one hold of the lock, so a second request made during a
    // computation returns at once. The mark is lifted at the end of the sales gathering.
    if (FGenESEnCours.TraitementEnCours) return;
    FGenESEnCours.TraitementEnCours = true;
  }
  const TPeriodes periodes = PeriodesRegroupements(FDateDeRev, FDebutExercice, FFinExercice, FDateDebExNM1, FCompExAnterieur);
  {
    std::lock_guard<std::mutex> garde(FVerrouDonnees);
    // Must be set before the calls to PreparerThread below, which copy the periods into each
    // context. The customers' section draws its number of months from them.
    FPeriodeEnCours = periodes;
  }
  // The computation is made and set here, its run on the worker without progress display.
  auto calcul = std::make_shared<TGenerationES>(false);
  calcul->CreationTableBalArc()->GestionSansAttente = true;
  calcul->CreationTableBalArc()->IgnorerBalanceArchiveeSurN = true;
  calcul->SetPeriodes(periodes);
  // The codes are given one by one to the computation. Their order is of no importance later,
  // since the results are stored by code.
  for (const std::string& c : CodesRegroupements(FTypeDossier)) calcul->FListeRegroup.push_back(c);
  // The dossier's extra-accounting table is loaded whole here, on the main thread that owns it, before the run.
  if (TKELTable* ec = DataModuleBDDCompta().TableEXTRA_COMPTABLE(); ec != nullptr && ec->ModeChargement() != mcComplet) {
    // The loading mode is changed with the table closed, and the table is reopened afterwards only
    // if it was open, so that its state is the one the rest of the program left.
    const bool ouverte = ec->Active();
    if (ouverte) ec->Close();
    ec->SetModeChargement(mcComplet);
    if (ouverte) ec->Open();
  }
  // The workers it starts on its result are made now, on the main thread: the points in suspense (the financial
  // frame's information line shows them with these figures), the sales and the customers.
  std::unique_ptr<TThreadRecuperation> t = PreparerThread(ttbrChiffreAffaire, "DB_D_Regroupements_", fdCompta);
  std::vector<std::pair<TTypeTableauBordRevision, TThreadRecuperation*>> suivants;
  std::vector<std::unique_ptr<TThreadRecuperation>> prepares;
  for (const auto& [type, prefixe] : {std::pair{ttbrPointEnSuspens, "DB_D_PointEnSuspens_"}, std::pair{ttbrChiffreAffaire, "DB_D_ChiffreAffaire_"},
                                      std::pair{ttbrClient, "DB_D_Client_"}}) {
    // Prepared long before it runs: its context holds for now the results of the previous
    // computation, if any, and receives the new ones just before the start. Marking the sections
    // at this point keeps Consomme from allowing another launch while the computation is under
    // way.
    prepares.push_back(PreparerThread(type, prefixe, fdCompta));
    // The body keeps plain pointers to these workers. They stay right when the unique_ptr objects
    // are moved into the list at the end, as the objects themselves do not move.
    suivants.emplace_back(type, prepares.back().get());
    MarquerEnCours(type);
  }
  TKELDataBase* base = t->Base.get();
  std::string motDePasse;
  if (TKELDataBase* dossier = TKELDataBase::ChercherDataBase("DB_D_COMPTA"))
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(dossier->Moteur())) motDePasse = jet->MotDePasse();
  const std::string fichier = RepDossierCompta() + "/D_COMPTA.MDB", cabinet = CodeCabinetEnCours(), codeDossier = CodeDossierEnCours();
  const std::atomic<bool>* arret = &t->Arret;
  // Copying calcul into the body keeps the computation alive for as long as the worker needs it,
  // after this method has returned.
  t->Corps = [this, calcul, suivants, base, fichier, motDePasse, cabinet, codeDossier, arret] {
    try {
      InitBDD(base, fichier, false, motDePasse, cabinet, codeDossier);
      // The results are gathered in a map that no other thread knows yet and are made visible by a
      // single pointer assignment. Readers thus see the previous set or the new one, not a
      // mixture.
      auto resultats = std::make_shared<TResultatsRegroupements>();
      {
        // The computation reads the dossier's entries through this worker's own connection.
        const TAliasThread alias({{"DB_D_COMPTA", base}});
        // Each grouping on its own: one the booklet lacks is left out (its error kept by the engine), not the others.
        calcul->Executer();
        // Column 0 is the current period and column 1 the comparison, as in the array given to
        // SetPeriodes. Both are read on the debit side.
        for (int32_t i = 0; i < calcul->FRegroupCalc.Count(); ++i)
          (*resultats)[calcul->FRegroupCalc.Strings(i)] = {calcul->FRegroupCalc.Lire(i, 0, cdcDebit), calcul->FRegroupCalc.Lire(i, 1, cdcDebit)};
      }
      {
        // Same order as in Executer: the section first, then the data lock.
        std::lock_guard<std::recursive_mutex> section(SectionCritique);
        std::lock_guard<std::mutex> garde(FVerrouDonnees);
        FResultats = resultats;
      }
      // Stopped meanwhile: the figures are kept, nothing more is started.
      if (!arret->load())
        for (const auto& [type, suivant] : suivants) {
          // The new results take the place of those captured at preparation. The assignment is
          // made before Demarrer, so the follower sees it without a lock: starting a thread orders
          // the two.
          suivant->Contexte->Resultats = resultats;
          Demarrer(*suivant);
        }
    } catch (const std::exception& e) {
      KELLog::Signaler(MessageException(e));
    } catch (...) {
      KELLog::Signaler("Exception inconnue");
    }
    try {
      base->Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TTableauDeBordRevision.ThreadTermine", MessageException(e));
    }
  };
  // The computation's worker first in the list, so that it is joined before the workers it starts.
  Demarrer(*t);
  // The worker may already be running and may even have started its followers when these moves
  // take place. The list is the main thread's and the body works on the objects, not on the list.
  FThreadEnCours.push_back(std::move(t));
  for (auto& p : prepares) FThreadEnCours.push_back(std::move(p));
}

// Runs on the worker thread for the sections that go through amounts. It combines the dossier's
// entries, read on the worker's own connection, with the grouping results of the context. A return
// on a stop request publishes nothing further.
void TTableauDeBordRevision::ExecuterFinancier(TTypeTableauBordRevision Type, TKELDataBase& Base, const TContexte& C) {
  const TResultatsRegroupements vide;
  // Without a computation an empty set stands in, so that the code below reads missing codes
  // instead of testing a pointer each time.
  const TResultatsRegroupements& res = C.Resultats ? *C.Resultats : vide;
  const std::string& type = C.TypeDossier;
  const TDateTime R = C.DateRevision;
  // The period's start: the next exercise's in N+1, the current one's otherwise.
  const TDateTime S = C.ModeNP1 ? C.DebutExNPlus1 : C.DebutExercice;
  // The condition the customers' and treasury queries share. Both ends are included, and the date
  // is rebuilt from the entry's year and month and the line's day.
  const std::string periode = "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= " + DateSerie(S) +
                              ") AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + DateSerie(R) + ")";
  // Called between two queries, the points where leaving costs nothing. The results still in local
  // variables are then dropped.
  const auto arrete = [&] { return C.Arret != nullptr && C.Arret->load(); };

  switch (Type) {
    case ttbrChiffreAffaire: {
      // The comparison year from the history, or from the live tables in N+1 without the comparison setting.
      const bool vivant = C.ModeNP1 && !C.CompExAnterieur;
      // Moved back 12 months together with R. For the exercise 2024 and a revision on 30 June 2024
      // the history is read from 1 January to 30 June 2023. In N+1 from the live tables, with a
      // revision on 31 March 2025, it is 1 January to 31 March 2024.
      const TDateTime SComp = vivant ? C.DebutExNPlus1 : C.DebutExercice;
      const std::string table = vivant ? "" : "HISTO_", ecr = vivant ? "ECR" : "HE", le = vivant ? "LE" : "HLE";
      const std::string periodeComp = "(DATESERIAL(" + ecr + "_ANNEE, " + ecr + "_MOIS, " + le + "_JOUR) BETWEEN " +
                                      DateSerie(MoinsMois(SComp, 12)) + " AND " + DateSerie(MoinsMois(R, 12)) + ")";
      const std::string depuisComp = "(" + table + "ECRITURE AS E INNER JOIN " + table + "LIGNE_ECRITURE AS LE ON E." + ecr +
                                     "_CODE = LE." + ecr + "_CODE)";
      TChiffreAffaire ca;
      auto mois = std::make_shared<std::map<TDateTime, TEvolutionCA>>();
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) AS DATE_ECR, SUM(LE_DEB_ORG) AS DEB, SUM(LE_CRE_ORG) AS CRE FROM "
                     "(ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) WHERE LEFT(CPT_CODE, 2) = "
                     "'70' AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) BETWEEN " + DateSerie(S) + " AND " + DateSerie(R) +
                         ") GROUP BY DATESERIAL(ECR_ANNEE, ECR_MOIS, 1)");
           !q->Eof(); q->Next()) {
        // Sales are credit balances, so credit less debit gives a positive turnover and credit
        // notes reduce it. The value is both added to the total and stored for its month.
        const double v = Reel(*q, "CRE") - Reel(*q, "DEB");
        ca.ChiffreAffaireN += v;
        (*mois)[DateCalculee(*q, "DATE_ECR")].ChiffreAffaireN = v;
      }
      if (arrete()) return;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT DATESERIAL(" + ecr + "_ANNEE, " + ecr + "_MOIS, 1) AS DATE_ECR, SUM(" + le + "_DEB_ORG) AS DEB, SUM(" + le +
                         "_CRE_ORG) AS CRE FROM " + depuisComp + " WHERE LEFT(CPT_CODE, 2) = '70' AND " + periodeComp +
                         " GROUP BY DATESERIAL(" + ecr + "_ANNEE, " + ecr + "_MOIS, 1)");
           !q->Eof(); q->Next()) {
        // Credit and debit are each rounded to whole units before the subtraction: 1000.5 less
        // 200.5 is computed as 1000 less 200. The comparison total is thus the sum of whole
        // months.
        const double v = Entiers(Reel(*q, "CRE")) - Entiers(Reel(*q, "DEB"));
        ca.ChiffreAffaireNM1 += v;
        (*mois)[MoinsMois(DateCalculee(*q, "DATE_ECR"), -12)].ChiffreAffaireNM1 = v;
      }
      if (arrete()) return;
      ca.ChiffreAffaireDiffMontant = ca.ChiffreAffaireN - ca.ChiffreAffaireNM1;
      // The variation needs a positive base; without one the percentage is not computed. From 1000
      // to 1200 it gives 20.00, with its sign kept, in contrast to the indicators' variation.
      if (ca.ChiffreAffaireNM1 > 0) ca.ChiffreAffaireDiffPourcentage = Centiemes(ca.ChiffreAffaireDiffMontant / ca.ChiffreAffaireNM1 * 100);
      ca.DictEvolutionCA = mois;
      // Taken as plain numbers now, because ca itself is moved away at the end of the branch. The
      // indicators need the turnover just computed, which is why they are published after it.
      const double can = ca.ChiffreAffaireN, canm1 = ca.ChiffreAffaireNM1;
      Publier(FMargeCommerciale, CalculerIndicateur(res, "MARGE_BRUTE_PROD", can, canm1));
      Publier(FMargeProduction, CalculerIndicateur(res, "MARGE_COM", can, canm1));
      Publier(FValeurAjoutee, CalculerIndicateur(res, "VAL_AJOUTEE", can, canm1));
      Publier(FEBE, CalculerIndicateur(res, "E.B.E.", can, canm1));
      Publier(FResultat, CalculerIndicateur(res, "RESULTAT", can, canm1));
      Publier(FMarges, CalculerIndicateur(res, "MARGES", can, canm1));
      {
        const auto [produits, charges] = TotauxExploitation(type);
        std::lock_guard<std::mutex> garde(FVerrouDonnees);
        // Operating products less operating charges for the current period. A chart without such
        // totals gets a zero amount rather than a figure made from missing codes.
        FDiffVentesCharge.DifferenceVenteCharge =
            produits.empty() ? Currency() : Currency::DepuisDouble(N(res, produits) - N(res, charges));
      }
      const std::string codeResultat = CodeResultat(type);
      const TMontantsRegroupement* resultat = Trouver(res, codeResultat);
      // The later figures are not gathered, and the section stays running.
      if (resultat == nullptr) throw EGestion(Format("Code regroupement \"%s\" non trouvé !", codeResultat));
      {
        std::lock_guard<std::mutex> garde(FVerrouDonnees);
        FInfoResultat.DifferenceNetNM1 = resultat->N - resultat->NM1;
        FInfoResultat.DerniereModification = Now();
        // Two groupings added together; one that is missing counts as 0. The figure comes from the
        // computation, not from the treasury section's queries.
        FInfoSoldeBancaire.Solde = Currency::DepuisDouble(N(res, "BI_SOLDE_TRESORERIE") + N(res, "VMP_NE"));
        FInfoSoldeBancaire.DerniereModification = Now();
      }
      // Monthly charges and products, then the breakdown charts.
      TEvolutionChargeProduit e;
      auto cpN = std::make_shared<std::map<TDateTime, TCAChargeProduit>>(), cpNM1 = std::make_shared<std::map<TDateTime, TCAChargeProduit>>();
      auto chN = std::make_shared<std::map<TDateTime, TEvolutionCharge>>(), chNM1 = std::make_shared<std::map<TDateTime, TEvolutionCharge>>();
      // Adds one row of the monthly query to the two maps. Products and sales count as credit less
      // debit, charges as debit less credit, so that all are normally positive. A row of root 70
      // with debit 10 and credit 110 adds 100 to the sales and 100 to the products.
      const auto cumuler = [](TKELQuery& q, std::map<TDateTime, TCAChargeProduit>& Cp, std::map<TDateTime, TEvolutionCharge>& Ch) {
        const double deb = Entiers(Reel(q, "DEB")), cre = Entiers(Reel(q, "CRE"));
        const TDateTime m = DateCalculee(q, "DATE_ECR");
        const std::string racine = Texte(q, "RACINE"), genre = Texte(q, "TYPE");
        TCAChargeProduit& cp = Cp[m];
        if (racine == "70") cp.MontantCA += cre - deb;
        if (genre == "P") cp.MontantProduit += cre - deb;
        if (genre == "C") cp.MontantCharge += deb - cre;
        if (racine == "60") Ch[m].CompteAchats = deb - cre;
        // Roots 61 and 62 arrive as two rows for the same field, hence the addition. Roots 60 and
        // 64 give one row per month each and can be assigned. The charge map gets a month when one
        // of these roots has moved.
        if (racine == "61" || racine == "62") Ch[m].CompteChargesExternes += deb - cre;
        if (racine == "64") Ch[m].CompteChargesPersonnel = deb - cre;
      };
      const auto requete = [](const std::string& Table, const std::string& Ecr, const std::string& Le, TDateTime Deb, TDateTime Fin) {
        const std::string jour = "DATESERIAL(" + Ecr + "_ANNEE, " + Ecr + "_MOIS, " + Le + "_JOUR)";
        const std::string mois = "DATESERIAL(" + Ecr + "_ANNEE, " + Ecr + "_MOIS, 1)";
        // The query keeps the accounts from '6' up to '8', not included, so whatever is not of
        // class 6 is of class 7. The comparisons are on text: '6064' lies between '6' and '7'.
        const std::string genre = "IIF((CPT_CODE >= '6') AND (CPT_CODE < '7'), 'C', 'P')";
        return "SELECT SUM(" + Le + "_DEB_PIV) AS DEB, SUM(" + Le + "_CRE_PIV) AS CRE, " + mois + " AS DATE_ECR, " + genre +
               " AS TYPE, LEFT(CPT_CODE, 2) AS RACINE FROM (" + Table + "ECRITURE AS E INNER JOIN " + Table + "LIGNE_ECRITURE AS LE ON E." +
               Ecr + "_CODE = LE." + Ecr + "_CODE) WHERE (" + jour + " >= " + DateSerie(Deb) + ") AND (" + jour + " <= " + DateSerie(Fin) +
               ") AND ((CPT_CODE >= '6') AND (CPT_CODE < '8')) GROUP BY " + mois + ", " + genre + ", LEFT(CPT_CODE, 2) ORDER BY " + mois;
      };
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, requete("", "ECR", "LE", S, R)); !q->Eof(); q->Next())
        cumuler(*q, *cpN, *chN);
      if (arrete()) return;
      // The same query on last year's tables and dates. Here the months stay those of last year,
      // as cumuler uses the row's date as it stands, whereas the sales' evolution brings them onto
      // the current year.
      for (std::unique_ptr<TKELQuery> q =
               KELBdd::CreerRequete(Base, requete(table, ecr, le, DatePlusNAnnee(-1, SComp), DatePlusNAnnee(-1, R)));
           !q->Eof(); q->Next())
        cumuler(*q, *cpNM1, *chNM1);
      if (arrete()) return;
      using TRepartition = std::vector<std::pair<std::string, Currency>>;
      auto repChN = std::make_shared<TRepartition>(), repChNM1 = std::make_shared<TRepartition>();
      auto repPrN = std::make_shared<TRepartition>(), repPrNM1 = std::make_shared<TRepartition>();
      // The entry is added to both lists even when its amounts are zero, so the same position has
      // the same label in N and N-1.
      for (const TChampRepartition& c : ChampsCharges(type)) {
        const auto [n, nm1] = SommeChamp(res, c);
        repChN->emplace_back(c.Libelle, Currency::DepuisDouble(Entiers(n)));
        repChNM1->emplace_back(c.Libelle, Currency::DepuisDouble(Entiers(nm1)));
      }
      for (const TChampRepartition& c : ChampsProduits(type)) {
        const auto [n, nm1] = SommeChamp(res, c);
        repPrN->emplace_back(c.Libelle, Currency::DepuisDouble(n));
        repPrNM1->emplace_back(c.Libelle, Currency::DepuisDouble(nm1));
      }
      e.DictCAChargeProduitN = cpN;
      e.DictCAChargeProduitNM1 = cpNM1;
      e.DictEvolutionChargeN = chN;
      e.DictEvolutionChargeNM1 = chNM1;
      e.DictRepartitionChargeN = repChN;
      e.DictRepartitionChargeNM1 = repChNM1;
      e.DictRepartitionProduitN = repPrN;
      e.DictRepartitionProduitNM1 = repPrNM1;
      Publier(FEvolutionChargeProduit, std::move(e));
      // Published last: a sales section that appears as new comes with its indicators and monthly
      // charges already in place. Moving ca is possible because nothing reads it afterwards.
      Publier(FChiffreAffaire, std::move(ca));
      // The sales gathering ended: the grouping computation that launched it is over.
      Publier(FGenESEnCours, TTamponSection{});
      break;
    }
    case ttbrClient: {
      const TCodesTiers codes = CodesTiers(type);
      // The grouping amounts cover these periods, so the number of days below must be scaled to
      // their length and not to a whole year.
      const int32_t mois1 = KELDateHeure::NbMoisPeriode(C.Periodes[0].Deb, C.Periodes[0].Fin);
      const int32_t mois2 = KELDateHeure::NbMoisPeriode(C.Periodes[1].Deb, C.Periodes[1].Fin);
      // The period's customer and supplier balances.
      double deb[2] = {0, 0}, cre[2] = {0, 0};
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT CPT_CATEG, SUM(LE_DEB_PIV) AS DEB, SUM(LE_CRE_PIV) AS CRE FROM ECRITURE INNER JOIN (COMPTE INNER JOIN "
                     "LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " +
                         periode + " AND ((CPT_CATEG = 'C') OR (CPT_CATEG = 'F')) GROUP BY CPT_CATEG");
           !q->Eof(); q->Next()) {
        // Index 0 is for the customers and 1 for the suppliers; the query lets no other category
        // through. A category without any line keeps the zeros set above.
        const int k = Texte(*q, "CPT_CATEG") == "C" ? 0 : 1;
        deb[k] = Reel(*q, "DEB");
        cre[k] = Reel(*q, "CRE");
      }
      TClient cl;
      TFournisseur fo;
      cl.MontantClient = Currency::DepuisDouble(deb[0] - cre[0]);
      // A missing grouping leaves the receivables at their initial values.
      if (Trouver(res, codes.Creances)) {
        cl.MontantCreanceN = Entiers(N(res, codes.Creances));
        cl.MontantCreanceNM1 = NM1(res, codes.Creances);
      }
      const double caN = N(res, "CA_TTC"), caNM1 = NM1(res, "CA_TTC");
      // Days of turnover still owed: 20000 of receivables on 120000 of turnover over 12 months
      // give 20000 / 120000 * 30 * 12 = 60 days, with months of 30 days. Without turnover the
      // number is left alone, which avoids the division by zero.
      if (caN != 0) cl.NombreJoursN = static_cast<int32_t>(Entiers(cl.MontantCreanceN / caN * 30 * mois1));
      if (caNM1 != 0) cl.NombreJoursNM1 = static_cast<int32_t>(Entiers(cl.MontantCreanceNM1 / caNM1 * 30 * mois2));
      // True when the receivables have fallen: for customers a decrease is the favourable
      // direction, so the comparison runs opposite to that of the indicators.
      cl.Tendance = cl.MontantCreanceN < cl.MontantCreanceNM1;
      cl.DifferenceMontant = cl.MontantCreanceN - cl.MontantCreanceNM1;
      if (cl.MontantCreanceN != 0) cl.DifferencePourcentage = Centiemes(cl.DifferenceMontant / cl.MontantCreanceN * 100);
      // The outstanding amounts: the due dates up to R of the lines neither lettered nor partly lettered, the
      // lines without due date by their balance; an account whose total is positive counts for the customers
      // (a code beginning with "C") or for the suppliers.
      std::map<std::string, double> encours;
      {
        std::lock_guard<std::recursive_mutex> section(SectionCritique);
        // The lines already treated through their due dates. The second query also returns them
        // and must not count them again by their balance.
        std::set<int32_t> lignesEcheances;
        // The filter keeps the lines with an empty or null lettering and also those flagged as
        // partly lettered (LE_LET_PARTIEL = TRUE). The fully lettered ones are settled and stay
        // out. A line with several due dates gives several rows.
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            Base, "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, CPT_CATEG, LIGNE_ECRITURE.LE_CODE AS LE_CODE, ECH_DATE, ECH_MONTANT, ECR_MON, "
                  "LE_TAUX FROM COMPTE INNER JOIN ((ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) "
                  "INNER JOIN ECHEANCE ON LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE) ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE WHERE "
                  "((CPT_CATEG = 'C') OR (CPT_CATEG = 'F')) AND ((LE_LET = '') OR (LE_LET IS NULL) OR (LE_LET_PARTIEL = TRUE)) AND " +
                      periode + " ORDER BY LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_CODE");
        if (arrete()) return;
        for (; !q->Eof(); q->Next()) {
          // Recorded before the test on the date: a line due after R is not outstanding yet, and
          // without this it would come back through the second query with its whole balance.
          lignesEcheances.insert(Entier(*q, "LE_CODE"));
          if (Date(*q, "ECH_DATE") > R) continue;
          double montant = Reel(*q, "ECH_MONTANT");
          const std::string monnaie = Texte(*q, "ECR_MON");
          // An amount in another currency than the dossier's is converted at the line's rate and
          // rounded as money. A zero amount needs no rate and is let through. A rate of 0 would
          // mean dividing by zero or losing the amount, so the gathering stops with an error
          // instead.
          if (!monnaie.empty() && monnaie[0] != C.Monnaie && montant != 0) {
            const double taux = Reel(*q, "LE_TAUX");
            if (taux == 0) throw EGestion(Format("Monnaie \"%s\" non gérée !", monnaie.substr(0, 1)));
            montant = KELFormater::ArrondiMonnetaire(C.TauxDiviseur ? montant / taux : montant * taux).EnDouble();
          }
          encours[Texte(*q, "CPT_CODE")] += montant;
        }
        q = KELBdd::CreerRequete(
            Base, "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, CPT_CATEG, LE_CRE_PIV, LE_DEB_PIV, LE_CODE FROM ECRITURE INNER JOIN (COMPTE "
                  "INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
                  "WHERE (CPT_CATEG <> 'G') AND ((LE_LET = '') OR (LE_LET IS NULL) OR (LE_LET_PARTIEL = TRUE)) AND " +
                      periode + " ORDER BY LIGNE_ECRITURE.CPT_CODE");
        if (arrete()) return;
        for (; !q->Eof(); q->Next()) {
          if (lignesEcheances.count(Entier(*q, "LE_CODE"))) continue;
          const double d = Reel(*q, "LE_DEB_PIV"), c = Reel(*q, "LE_CRE_PIV");
          // Counted in the direction in which the account normally owes: credit less debit for a
          // supplier, debit less credit otherwise. A payment not lettered thus reduces the
          // account's total.
          encours[Texte(*q, "CPT_CODE")] += Texte(*q, "CPT_CATEG") == "F" ? c - d : d - c;
        }
      }
      double aRelancer = 0;
      // The sign is judged on the account's total, not line by line: invoices of 500 with a free
      // payment of 500 give 0, and the account is not counted at all.
      for (const auto& [compte, total] : encours) {
        if (total <= 0) continue;
        if (!compte.empty() && compte[0] == 'C') {
          ++cl.NombreEnCours;
          aRelancer += total;
        } else {
          ++fo.NombreEnCours;
          fo.MontantARegler += total;
        }
      }
      cl.MontantARelancer = Currency::DepuisDouble(aRelancer);
      Publier(FClient, std::move(cl));

      fo.MontantFournisseur = Currency::DepuisDouble(cre[1] - deb[1]);
      if (Trouver(res, codes.Dettes)) {
        // The supplier side mirrors the customers: the balance is credit less debit, and the days
        // are measured against ACH_CHARG_EXT instead of the turnover. Debts of 15000 on 90000 over
        // 6 months give 30 days.
        fo.MontantDetteN = N(res, codes.Dettes);
        fo.MontantDetteNM1 = NM1(res, codes.Dettes);
      }
      const double achN = N(res, "ACH_CHARG_EXT"), achNM1 = NM1(res, "ACH_CHARG_EXT");
      if (achN != 0) fo.NombreJoursN = static_cast<int32_t>(Entiers(fo.MontantDetteN / achN * 30 * mois1));
      if (achNM1 != 0) fo.NombreJoursNM1 = static_cast<int32_t>(Entiers(fo.MontantDetteNM1 / achNM1 * 30 * mois2));
      fo.Tendance = fo.MontantDetteNM1 < fo.MontantDetteN;
      fo.DifferenceMontant = fo.MontantDetteN - fo.MontantDetteNM1;
      if (fo.MontantDetteN != 0) fo.DifferencePourcentage = Centiemes(fo.DifferenceMontant / fo.MontantDetteN * 100);
      Publier(FFournisseur, std::move(fo));

      TCapitauxPropre k;
      // Adds a grouping to a pair of fields, so several codes can feed one line, as the reserves
      // do. Mind the order: the N-1 field comes before the N field.
      const auto lire = [&](const std::string& Code, double& NM1_, double& N_) {
        if (const TMontantsRegroupement* m = Trouver(res, Code)) {
          NM1_ += m->NM1.EnDouble();
          N_ += m->N.EnDouble();
        }
      };
      // Three families of charts name the same lines differently. For a chart in none of them, the
      // block is skipped and only the result and the issue premium are looked up.
      const bool commun = Parmi(type, {"BIC", "BNC", "BNA", "SCI", "SCM", "AGR"}), notaire = type == "NOT",
                 osbl = Parmi(type, {"ASS", "CE", "AES"});
      if (commun || notaire || osbl) {
        lire(commun ? "CAPITAL_SOCIAL" : notaire ? "CAP_SOC" : "OSBL_FPSDR_STAT", k.MontantCapitalNM1, k.MontantCapitalN);
        const V reserves = commun ? V{"RESERV_LEG", "RESERV_STAT_CONT", "RESERV_REGL", "AUT_RESERV"}
                           : notaire ? V{"RESERV_STAT_CONT", "AUT_RESERV"}
                                     : V{"RESERV_STAT_CONT", "OSBL_AUT_RESERV", "OSBL_RESERV_REGL"};
        for (const std::string& r : reserves) lire(r, k.MontantReserveNM1, k.MontantReserveN);
        lire(commun ? "REPOR_ANOUV" : notaire ? "REPOR_AN" : "ASS_REPORT_NOUVEAU", k.MontantAutreNM1, k.MontantAutreN);
        lire(osbl ? "ASS_SUBV_INVEST" : "SUBV_INVESTIS", k.MontantSubventionInvestNM1, k.MontantSubventionInvestN);
        lire(commun ? "ECART_REEVAL" : notaire ? "EC_REEVAL" : "OSBL_ECART_REEV", k.MontantEcartReevaluationNM1, k.MontantEcartReevaluationN);
        lire(osbl ? "ASS_PROV_REGL" : type == "AGR" ? "PROV_REGL" : "PROV_REGL_BIC", k.MontantProvisionReglementeNM1,
             k.MontantProvisionReglementeN);
        lire(osbl ? "OSBL_TOT_FONDS_PROPRES" : notaire ? "TOT1_PAS_NOT" : type == "AGR" ? "TOT1_PAS" : "TOT10_PAS", k.MontantTotalNM1,
             k.MontantTotalN);
      }
      lire("RESULTAT", k.MontantResultatNM1, k.MontantResultatN);
      // The chart lists of this third family hold no such code, so the reading is skipped there.
      if (!osbl) lire("PRIME_EMIS_FUS", k.MontantPrimeEmissionNM1, k.MontantPrimeEmissionN);
      k.DifferenceMontant = k.MontantTotalN - k.MontantTotalNM1;
      // Measured against N-1 and keeping its sign: from 100 to 120 gives 20, from 100 to 80 gives
      // -20. Equal totals count as a favourable trend on the next line.
      if (k.MontantTotalNM1 != 0) k.DifferencePourcentage = Pourcent(k.DifferenceMontant / k.MontantTotalNM1 * 100);
      k.Tendance = k.MontantTotalN >= k.MontantTotalNM1;
      Publier(FCapitauxPropre, std::move(k));
      break;
    }
    case ttbrTresorerie: {
      // Ranges on text: from '512' up to '513', not included, takes 512 and all its subdivisions
      // such as 5121. The ranges 514 and 53 work alike.
      const std::string comptes =
          "(((LIGNE_ECRITURE.CPT_CODE >= '512') AND (LIGNE_ECRITURE.CPT_CODE < '513')) OR ((LIGNE_ECRITURE.CPT_CODE >= '514') AND "
          "(LIGNE_ECRITURE.CPT_CODE < '515')) OR ((LIGNE_ECRITURE.CPT_CODE >= '53') AND (LIGNE_ECRITURE.CPT_CODE < '54')))";
      // The balance by account as the bank statement should show it: lines reconciled on R at the
      // latest, plus those of the journals of nature 0. It is read first so that the loop over the
      // accounts can look each one up.
      std::map<std::string, double> releves;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, Sum(LIGNE_ECRITURE.LE_DEB_PIV) AS TotDeb, "
                     "Sum(LIGNE_ECRITURE.LE_CRE_PIV) AS TotCre "
                     "FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN (COMPTE INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = "
                     "LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE "
                     "WHERE " + periode + " AND " + comptes + " AND (((LIGNE_ECRITURE.LE_RAPP <= " + DateSerie(R) +
                         ") AND (LIGNE_ECRITURE.LE_RAPP <> 0)) OR (JNL_NATURE = 0)) GROUP BY LIGNE_ECRITURE.CPT_CODE ORDER BY "
                         "LIGNE_ECRITURE.CPT_CODE");
           !q->Eof(); q->Next())
        releves[Texte(*q, "CPT_CODE")] = Reel(*q, "TotDeb") - Reel(*q, "TotCre");
      auto banques = std::make_shared<std::vector<TDetailTresorerie>>(), caisses = std::make_shared<std::vector<TDetailTresorerie>>();
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, Sum(LIGNE_ECRITURE.LE_DEB_PIV) AS TotDeb, "
                     "Sum(LIGNE_ECRITURE.LE_CRE_PIV) AS TotCre, "
                     "COMPTE.CPT_LIB, MAX(LE_RAPP) AS DER_RAPP FROM ECRITURE INNER JOIN (COMPTE INNER JOIN LIGNE_ECRITURE ON "
                     "COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " + periode +
                         " AND " + comptes + " GROUP BY LIGNE_ECRITURE.CPT_CODE, COMPTE.CPT_LIB ORDER BY LIGNE_ECRITURE.CPT_CODE");
           !q->Eof(); q->Next()) {
        TDetailTresorerie d;
        d.Compte = Texte(*q, "CPT_CODE");
        d.Banque = Texte(*q, "CPT_LIB");
        // MAX makes this a computed column, which may come back as text; hence DateCalculee and
        // not Date.
        d.DernierRapprochement = DateCalculee(*q, "DER_RAPP");
        d.Solde = Currency::DepuisDouble(Reel(*q, "TotDeb") - Reel(*q, "TotCre"));
        // An account with no reconciled line keeps the initial statement balance and still appears
        // with its accounting balance.
        if (const auto i = releves.find(d.Compte); i != releves.end()) d.SoldeReleve = Currency::DepuisDouble(i->second);
        (d.Compte.rfind("512", 0) == 0 || d.Compte.rfind("514", 0) == 0 ? *banques : *caisses).push_back(d);
      }
      TTresorerie t;
      t.ListeTresorerieBancaire = banques;
      t.ListeTresorerieCaisse = caisses;
      Publier(FTresorerie, std::move(t));
      break;
    }
    case ttbrInformation: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TInformation inf;
      // Runs a counting query and gives one number; no row or a null counts as 0.
      const auto compter = [&](const std::string& Requete, const char* Champ) {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
        return q->Eof() ? 0 : Entier(*q, Champ);
      };
      // The LEFT JOIN keeps the journals without entries, for which COUNT(ECR_CODE) is 0 as it
      // ignores nulls. One query thus gives both the number of journals and the number used.
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT JOURNAL.JNL_CODE AS JNL_CODE, COUNT(ECR_CODE) AS NB_JNL_MOUV FROM (JOURNAL LEFT JOIN ECRITURE ON "
                     "ECRITURE.JNL_CODE = JOURNAL.JNL_CODE) GROUP BY JOURNAL.JNL_CODE");
           !q->Eof(); q->Next()) {
        ++inf.NombreTotalJrn;
        if (Entier(*q, "NB_JNL_MOUV") > 0) ++inf.NombreJrnMouvemente;
      }
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT COMPTE.CPT_CODE AS CPT_CODE FROM COMPTE WHERE CPT_COL = FALSE");
           !q->Eof(); q->Next())
        ++inf.NombreTotalCpt;
      // These counts cover the whole exercise, up to its last day and not to the revision date.
      const std::string exercice = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " +
                                   DateSerie(C.DebutExercice) + " AND " + DateSerie(C.FinExercice);
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT COMPTE.CPT_CODE AS CPT_CODE, COUNT(LE_CODE) AS NB_CPT_MOUV FROM COMPTE, LIGNE_ECRITURE, ECRITURE WHERE "
                     "COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE AND LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE AND " + exercice +
                         " GROUP BY COMPTE.CPT_CODE");
           !q->Eof(); q->Next())
        if (Entier(*q, "NB_CPT_MOUV") > 0) ++inf.NombreCptMouvemente;
      inf.NombreLigneSaisie = compter("SELECT COUNT(LE_CODE) AS NB_LE FROM LIGNE_ECRITURE, ECRITURE WHERE ECRITURE.ECR_CODE = "
                                      "LIGNE_ECRITURE.ECR_CODE AND " + exercice,
                                      "NB_LE");
      // Fills one list of categories and adds up the notes in Total. Notes without a category are
      // grouped under "-", and a code absent from the commons keeps its place with the code in the
      // label, so that the list always adds up to the total.
      const auto categories = [&](const std::string& Requete, const char* Colonne, int32_t& Total) {
        auto liste = std::make_shared<std::vector<TCategorieNote>>();
        for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete); !q->Eof(); q->Next()) {
          TCategorieNote c;
          c.NbNote = Entier(*q, "NB_NOTE");
          Total += c.NbNote;
          const std::string code = Texte(*q, Colonne);
          if (code.empty()) {
            c.Libelle = "Aucune catégorie";
            c.Code = "-";
          } else {
            c.Code = code;
            const auto i = C.Categories.find(code);
            c.Libelle = i == C.Categories.end() ? "Catégorie inconnue (" + code + ")" : i->second;
          }
          liste->push_back(c);
        }
        return liste;
      };
      inf.ListeNoteCompte = categories(
          "SELECT NC_CAT, COUNT(NC_NOTE) AS NB_NOTE FROM NOTES_COMPTE WHERE NC_TYP = 0 AND NC_EXE = 0 GROUP BY NC_CAT", "NC_CAT",
          inf.NombreNoteDeCompte);
      inf.ListeNoteCalcul = categories("SELECT NCC_CAT, COUNT(NCC_TXT) AS NB_NOTE FROM NOTES_CAL_COMPTE WHERE NCC_EXE = 0 AND NCC_JS = "
                                       "FALSE GROUP BY NCC_CAT",
                                       "NCC_CAT", inf.NombreNoteDeCalcul);
      inf.NombreNoteORI =
          compter("SELECT COUNT(NCC_TXT) AS NB_NOTE FROM NOTES_CAL_COMPTE WHERE NCC_JS = TRUE AND NCC_EXE = 0", "NB_NOTE");
      inf.NombreNoteDeCycle = compter(
          "SELECT COUNT(CYC_CODE) AS NB_NOTE FROM NOTES_CYCLE WHERE NOTE_CYCLE_N <> '' OR NOTE_CYCLE_NP1 <> ''", "NB_NOTE");
      inf.NombreNoteDeSynthese =
          compter("SELECT COUNT(DN_CODE) AS NB_NOTE FROM DESTINATAIRE_NOTE WHERE ((DN_N <> '') OR (DN_NP1 <> ''))", "NB_NOTE");
      {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            Base, "SELECT COUNT(DCPT_CODE) AS NB, SUM(IIF(DCPT_PERMA = TRUE, 1, 0)) AS PERMA FROM DOCUMENT_COMPTE WHERE (DCPT_DATE >= " +
                      DateSerie(C.DebutExercice) + ") AND (DCPT_DATE <= " + DateSerie(C.FinExercice) + ")");
        if (!q->Eof()) {
          inf.NombreDocGed = Entier(*q, "NB");
          inf.NombreDocGedPerma = Entier(*q, "PERMA");
        }
      }
      Publier(FInformation, std::move(inf));
      // The suspense accounts moved: those of 471 to 473 in the period, those of 475 whatever their date.
      TInfoCompteAttente att;
      double solde = 0;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) AS SOLDE, CPT_CODE, LE_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                     "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= " +
                         DateSerie(C.DebutExercice) + ") AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + DateSerie(R) +
                         ") AND (CPT_CODE >= '471' AND CPT_CODE < '474') " +
                         (C.SousNPC ? std::string() : std::string("OR (CPT_CODE >= '475' AND CPT_CODE < '476')")) +
                         " GROUP BY CPT_CODE, LE_CODE ORDER BY CPT_CODE");
           !q->Eof(); q->Next()) {
        // The rows are ordered by account, so the first one read gives the lowest suspense
        // account. The grouping includes LE_CODE: the counter is a number of lines, not of
        // accounts.
        if (att.NbLigneSoldeCptAttMvt++ == 0) att.PremierCptAtt = Texte(*q, "CPT_CODE");
        solde += Reel(*q, "SOLDE");
      }
      att.SoldeCptAttMvt = Currency::DepuisDouble(solde);
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      att.DerniereModification = Now();
      FInfoCompteAttente = att;
      break;
    }
    case ttbrAvancement: {
      const std::string& sfx = C.Suffixe;
      const std::string exNC = C.ModeNP1 ? "(NC_EXE = 0 OR NC_EXE = 10)" : "(NC_EXE = 0)";
      const std::string exNCC = C.ModeNP1 ? "(NCC_EXE = 0 OR NCC_EXE = 10)" : "(NCC_EXE = 0)";
      const std::string exercice = DateSerie(C.DebutExercice) + " AND " + DateSerie(C.FinExercice);
      int an = 0, mn = 0, jn = 0;
      // The archive is read by year and month: an earlier exercise ending on 31 December 2023
      // gives 2023 and 12.
      DecodeDate(C.FinExNM1, an, mn, jn);
      // Appends to Liste and adds to the counters without resetting them, so two calls in a row
      // cumulate the suspense counts of both kinds of notes. The two last pointers may be null
      // when these counts are not wanted, as for the total row. An empty label is treated like an
      // unknown code.
      const auto categories = [&](const std::string& Requete, const char* Colonne, std::vector<TCategorieNote>& Liste, int32_t& Notes,
                                  int32_t* Suspens, int32_t* Regles) {
        for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete); !q->Eof(); q->Next()) {
          TCategorieNote c;
          c.NbNote = Entier(*q, "NB_NOTE");
          const std::string code = Texte(*q, Colonne);
          if (code.empty()) {
            c.Libelle = "Sans catégorie";
            c.Code = "-";
          } else {
            c.Code = code;
            const auto i = C.Categories.find(code);
            c.Libelle = i == C.Categories.end() || i->second.empty() ? "Catégorie inconnue (" + code + ")" : i->second;
          }
          Notes += c.NbNote;
          if (Suspens != nullptr) *Suspens += Entier(*q, "NB_NOTE_SUS");
          if (Regles != nullptr) *Regles += Entier(*q, "NB_NOTE_REG");
          Liste.push_back(c);
        }
      };
      // The join on BALANCE limits the notes to accounts present in the balance and gives access
      // to their cycle. Filtre is added after a condition, so it must be empty or begin with AND.
      const auto notesCompte = [&](const std::string& Filtre) {
        return "SELECT COUNT(NC_CODE) AS NB_NOTE, SUM(IIF(NC_SUS = TRUE AND NC_REG = FALSE, 1, 0)) AS NB_NOTE_SUS, SUM(IIF(NC_SUS = TRUE AND "
               "NC_REG = TRUE, 1, 0)) AS NB_NOTE_REG, NC_CAT FROM NOTES_COMPTE INNER JOIN BALANCE ON (BALANCE.CPT_CODE = "
               "NOTES_COMPTE.CPT_CODE) WHERE NC_TYP = 0 AND " + exNC + Filtre + " GROUP BY NC_CAT";
      };
      const auto notesCalcul = [&](const std::string& Filtre) {
        return "SELECT NCC_CAT, COUNT(NCC_CODE) AS NB_NOTE, SUM(IIF(NCC_SUS = TRUE AND NCC_REG = FALSE, 1, 0)) AS NB_NOTE_SUS, "
               "SUM(IIF(NCC_SUS = TRUE AND NCC_REG = TRUE, 1, 0)) AS NB_NOTE_REG FROM NOTES_CAL_COMPTE INNER JOIN BALANCE ON "
               "(BALANCE.CPT_CODE = NOTES_CAL_COMPTE.CPT_CODE) WHERE " + exNCC + Filtre + " GROUP BY NCC_CAT";
      };
      // A balance's rows split by kind and sign: the balance sheet ("1" to "5", "C", "F"), charges ("6"), products ("7").
      const auto soldes = [&](const std::string& Requete, double& SoldeDeb, double& SoldeCre, double& ChargeDeb, double& ChargeCre,
                              double& ProduitDeb, double& ProduitCre) {
        for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete); !q->Eof(); q->Next()) {
          const std::string racine = Texte(*q, "RACINE");
          const char r = racine.empty() ? ' ' : racine[0];
          const double solde = Reel(*q, "SOLDE");
          // The two pointers choose the pair of fields from the first character of the account;
          // any other root is skipped. One reading of the query thus fills three pairs.
          double *deb = nullptr, *cre = nullptr;
          if ((r >= '1' && r <= '5') || r == 'C' || r == 'F') deb = &SoldeDeb, cre = &SoldeCre;
          else if (r == '6') deb = &ChargeDeb, cre = &ChargeCre;
          else if (r == '7') deb = &ProduitDeb, cre = &ProduitCre;
          else continue;
          // Each account goes to one side according to the sign of its balance: -50 adds 50 to the
          // credit side, 70 adds 70 to the debit side. The sides hold positive amounts and are not
          // netted between accounts.
          if (solde < 0) *cre += -solde;
          else *deb += solde;
        }
      };
      auto liste = std::make_shared<std::vector<TDetailAvancement>>();
      TDetailAvancement total;
      total.Cycle = "*";
      for (const auto& [code, libelle] : C.Cycles) {
        // The mark "*" belongs to the total row, added at the end; a cycle labelled that way would
        // repeat it.
        if (libelle == "*") continue;
        TDetailAvancement d;
        d.Cycle = code;
        d.Libelle = libelle;
        // The code quoted as an SQL text by the engine's formatter; the queries of this loop
        // insert it as it is.
        const std::string cycle = KELValSQLJet::Instance().Texte(code);
        {
          std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
              Base, "SELECT COUNT(CPT_CODE) AS NB_COMPTE, SUM(IIF((BAL_REV" + sfx + " = 'O' OR " + Renseigne("COL_CODE_SUP" + sfx) +
                        "), 1, 0)) AS NB_REV, SUM(IIF(" + Renseigne("COL_CODE_SUP" + sfx) +
                        ", 1, 0)) AS NB_SUP FROM BALANCE WHERE CYC_CODE = " + cycle);
          if (!q->Eof()) {
            d.NombreCompte = Entier(*q, "NB_COMPTE");
            d.NombreCompteRevise = Entier(*q, "NB_REV");
            d.NombreCompteSupervise = Entier(*q, "NB_SUP");
          }
        }
        total.NombreCompte += d.NombreCompte;
        total.NombreCompteRevise += d.NombreCompteRevise;
        total.NombreCompteSupervise += d.NombreCompteSupervise;
        {
          std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
              Base, "SELECT COUNT(*) AS NB FROM NOTES_CYCLE WHERE CYC_CODE = " + cycle + " AND (NOTE_CYCLE_N <> '' OR NOTE_CYCLE_NP1 <> '')");
          d.NoteDeCycle = !q->Eof() && Entier(*q, "NB") > 0;
        }
        // Judged from the accounts: all 12 of 12 revised gives true, 11 of 12 false, and a cycle
        // without accounts is not complete. CycleVal, further down, is another matter: it tells
        // whether a collaborator has signed the cycle.
        d.CycleValide = d.NombreCompte > 0 && d.NombreCompte == d.NombreCompteRevise;
        d.CycleSurValide = d.NombreCompte > 0 && d.NombreCompte == d.NombreCompteSupervise;
        if (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
                Base, "SELECT CYC_CODE_VAL" + sfx + " AS VAL, CYC_CODE_SURV" + sfx +
                          " AS SURV, CYC_DATE_VAL, CYC_DATE_SURV FROM CYCLE_VAL_SURV WHERE CYC_CODE = " + cycle);
            !q->Eof()) {
          d.CodeValide = Texte(*q, "VAL");
          d.CycleVal = !d.CodeValide.empty();
          d.DateValide = Date(*q, "CYC_DATE_VAL");
          d.CodeSurvalide = Texte(*q, "SURV");
          d.CycleSurval = !d.CodeSurvalide.empty();
          d.DateSurvalide = Date(*q, "CYC_DATE_SURV");
        }
        const std::string filtre = " AND CYC_CODE = " + cycle;
        // The account notes and then the calculation notes feed the same two suspense counters, so
        // the totals must be taken after both calls.
        categories(notesCompte(filtre), "NC_CAT", d.ListeCategorieNoteCompte, d.NombreNoteDeCompte, &d.NombrePointEnSuspens,
                   &d.NombrePointEnSuspensRegle);
        categories(notesCalcul(filtre), "NCC_CAT", d.ListeCategorieNoteCalcul, d.NombreNoteDeCalcul, &d.NombrePointEnSuspens,
                   &d.NombrePointEnSuspensRegle);
        total.NombreNoteDeCompte += d.NombreNoteDeCompte;
        total.NombrePointEnSuspens += d.NombrePointEnSuspens;
        total.NombrePointEnSuspensRegle += d.NombrePointEnSuspensRegle;
        // The questions come from the revision base on the second connection. The detail holds the
        // four known visas and the number of questions takes every row.
        if (C.BaseRevision != nullptr)
          for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
                   *C.BaseRevision, "SELECT GR_VISA, COUNT(GR_VISA) AS NB FROM GUIDE_REVISION, GENERATION WHERE GUIDE_REVISION.GEN_CODE = "
                                    "GENERATION.GEN_CODE AND GR_CYC = " + cycle + " AND GEN_DATE BETWEEN " + exercice + " GROUP BY GR_VISA");
               !q->Eof(); q->Next()) {
            const int32_t nb = Entier(*q, "NB");
            d.NombreQuestion += nb;
            const std::string visa = Texte(*q, "GR_VISA");
            switch (visa.empty() ? ' ' : visa[0]) {
              case 'N': d.NombreQuestionNon = nb; break;
              case 'O': d.NombreQuestionOui = nb; break;
              case 'R': d.NombreQuestionAVisee = nb; break;
              case 'S': d.NombreQuestionSO = nb; break;
              default: break;
            }
          }
        if (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
                Base, "SELECT COUNT(DCPT_CODE) AS NB, SUM(IIF(DOC_INCLUS_DA = TRUE, 1, 0)) AS DOC_DA, SUM(IIF(DCPT_PERMA = TRUE, 1, 0)) AS "
                      "PERMA, SUM(IIF(DCPT_PERMA = FALSE, 1, 0)) AS ANNUEL FROM DOCUMENT_COMPTE INNER JOIN BALANCE ON (BALANCE.CPT_CODE = "
                      "DOCUMENT_COMPTE.CPT_CODE) WHERE CYC_CODE = " + cycle + " AND DCPT_DATE BETWEEN " + exercice);
            !q->Eof()) {
          d.NombreDoc = Entier(*q, "NB");
          d.NombreDocDA = Entier(*q, "DOC_DA");
          d.NombreDocPermanent = Entier(*q, "PERMA");
          d.NombreDocAnnuel = Entier(*q, "ANNUEL");
        }
        // Signed questions are those answered yes, no or without object. Those marked 'R' still
        // await their visa and are not included: 10 yes, 3 no and 2 without object make 15.
        d.NombreQuestionVisee = d.NombreQuestionOui + d.NombreQuestionNon + d.NombreQuestionSO;
        total.NombreQuestionVisee += d.NombreQuestionVisee;
        total.NombreQuestionSO += d.NombreQuestionSO;
        total.NombreQuestionAVisee += d.NombreQuestionAVisee;
        total.NombreQuestionNon += d.NombreQuestionNon;
        total.NombreQuestionOui += d.NombreQuestionOui;
        total.NombreQuestion += d.NombreQuestion;
        soldes("SELECT BAL_DEB_N_REV AS DEB, BAL_CRE_N_REV AS CRE, BAL_DEB_N_REV - BAL_CRE_N_REV AS SOLDE, CYC_CODE, LEFT(CPT_CODE, 1) AS "
               "RACINE FROM BALANCE WHERE CYC_CODE = " + cycle + " AND (BAL_DEB_N_REV <> 0 OR BAL_CRE_N_REV <> 0)",
               d.MontantSoldeDebiteurN, d.MontantSoldeCrediteurN, d.MontantChargeDebiteurN, d.MontantChargeCrediteurN,
               d.MontantProduitDebiteurN, d.MontantProduitCrediteurN);
        d.MontantBilanN = d.MontantBilanSoldeN = d.MontantSoldeDebiteurN - d.MontantSoldeCrediteurN;
        d.MontantChargeSoldeN = d.MontantChargeDebiteurN - d.MontantChargeCrediteurN;
        d.MontantProduitSoldeN = d.MontantProduitDebiteurN - d.MontantProduitCrediteurN;
        // Charges and products are both debit less credit, so products are normally negative and
        // the sum is the result with its sign reversed: charges of 800 and products of -1000 give
        // -200, a profit of 200.
        d.MontantGestionN = d.MontantChargeSoldeN + d.MontantProduitSoldeN;
        // Without an earlier exercise the decoded year and month mean nothing, so the archive is
        // not read and the differences below are made from initial values.
        if (C.FinExNM1 != 0)
          soldes(Format("SELECT ARC_DEB_CUM AS DEB, ARC_CRE_CUM AS CRE, ARC_DEB_CUM - ARC_CRE_CUM AS SOLDE, LEFT(ARCHIVAGE.CPT_CODE, 1) AS "
                        "RACINE FROM (ARCHIVAGE INNER JOIN BALANCE ON ARCHIVAGE.CPT_CODE = BALANCE.CPT_CODE) WHERE CYC_CODE = %s AND "
                        "ARC_ANNEE = %d AND ARC_MOIS = %d ",
                        cycle, an, mn),
                 d.MontantSoldeDebiteurNM1, d.MontantSoldeCrediteurNM1, d.MontantChargeDebiteurNM1, d.MontantChargeCrediteurNM1,
                 d.MontantProduitDebiteurNM1, d.MontantProduitCrediteurNM1);
        d.MontantBilanNM1 = d.MontantBilanSoldeNM1 = d.MontantSoldeDebiteurNM1 - d.MontantSoldeCrediteurNM1;
        d.MontantChargeSoldeNM1 = d.MontantChargeDebiteurNM1 - d.MontantChargeCrediteurNM1;
        d.MontantProduitSoldeNM1 = d.MontantProduitDebiteurNM1 - d.MontantProduitCrediteurNM1;
        d.MontantGestionNM1 = d.MontantChargeSoldeNM1 + d.MontantProduitSoldeNM1;
        // The total row is the field-by-field sum of the cycles. The list must name every amount
        // to be totalled: a new amount in TDetailAvancement stays out of the total until it is
        // added here.
        for (double TDetailAvancement::*m :
             {&TDetailAvancement::MontantSoldeDebiteurN, &TDetailAvancement::MontantSoldeCrediteurN, &TDetailAvancement::MontantBilanN,
              &TDetailAvancement::MontantBilanSoldeN, &TDetailAvancement::MontantChargeDebiteurN, &TDetailAvancement::MontantChargeCrediteurN,
              &TDetailAvancement::MontantChargeSoldeN, &TDetailAvancement::MontantProduitDebiteurN,
              &TDetailAvancement::MontantProduitCrediteurN, &TDetailAvancement::MontantProduitSoldeN, &TDetailAvancement::MontantGestionN,
              &TDetailAvancement::MontantSoldeDebiteurNM1, &TDetailAvancement::MontantSoldeCrediteurNM1,
              &TDetailAvancement::MontantBilanNM1, &TDetailAvancement::MontantBilanSoldeNM1, &TDetailAvancement::MontantChargeDebiteurNM1,
              &TDetailAvancement::MontantChargeCrediteurNM1, &TDetailAvancement::MontantChargeSoldeNM1,
              &TDetailAvancement::MontantProduitDebiteurNM1, &TDetailAvancement::MontantProduitCrediteurNM1,
              &TDetailAvancement::MontantProduitSoldeNM1, &TDetailAvancement::MontantGestionNM1})
          total.*m += d.*m;
        // The list is copied from the context, which is const, and the generations are then
        // written in the copy. The lookup uses the first letter of the code, as PreparerThread
        // does.
        if (const auto i = C.Assistants.find(code.empty() ? ' ' : code[0]); i != C.Assistants.end()) d.ListeGenerationORI = i->second;
        if (C.BaseRevision != nullptr)
          CompleterGenerationsORI(d.ListeGenerationORI, [&](const std::string& R) { return KELBdd::CreerRequete(*C.BaseRevision, R); });
        total.NombreNoteDeCalcul += d.NombreNoteDeCalcul;
        {
          std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
              Base, "SELECT CYC_CODE, COUNT(DAA_ID) AS NB_DOC FROM BALANCE INNER JOIN DOCUMENT_COMPTE ON (BALANCE.CPT_CODE = "
                    "DOCUMENT_COMPTE.CPT_CODE) WHERE CYC_CODE = " + cycle + " AND DCPT_DATE BETWEEN " + exercice + " GROUP BY CYC_CODE");
          int32_t lignes = 0, nb = 0;
          // The query is limited to one cycle and grouped by it, so it gives one row, or none when
          // no document matches; the count is then 0.
          for (; !q->Eof(); q->Next(), ++lignes) nb = Entier(*q, "NB_DOC");
          d.NombreDocLieCompte = lignes == 1 ? nb : 0;
        }
        // Added before d is moved into the list on the next line, after which its contents may no
        // longer be read.
        total.NombreDocLieCompte += d.NombreDocLieCompte;
        liste->push_back(std::move(d));
      }
      if (const auto i = C.Assistants.find('*'); i != C.Assistants.end()) total.ListeGenerationORI = i->second;
      if (C.BaseRevision != nullptr)
        CompleterGenerationsORI(total.ListeGenerationORI, [&](const std::string& R) { return KELBdd::CreerRequete(*C.BaseRevision, R); });
      // Every cycle's notes again; the suspense counts stay those of the cycles.
      total.NombreNoteDeCompte = total.NombreNoteDeCalcul = 0;
      // The total row needs its own list of categories over all cycles, so the notes are read
      // again without a filter. The null pointers keep the suspense counts already added up from
      // being counted twice.
      categories(notesCompte(""), "NC_CAT", total.ListeCategorieNoteCompte, total.NombreNoteDeCompte, nullptr, nullptr);
      categories(notesCalcul(""), "NCC_CAT", total.ListeCategorieNoteCalcul, total.NombreNoteDeCalcul, nullptr, nullptr);
      // The total closes the list, after the cycles in the commons' order.
      liste->push_back(std::move(total));
      TAvancement a;
      a.ListeDetailAvancement = liste;
      Publier(FAvancement, std::move(a));
      break;
    }
    case ttbrBalanceCycle: {
      int an = 0, mn = 0, jn = 0;
      DecodeDate(C.FinExNM1, an, mn, jn);
      // The first three values serve as indexes in the arrays of field pointers below, so their
      // order must match that of the arrays. Aucun has no place there and must be ruled out before
      // indexing.
      enum TGenre { Bilan, Charge, Produit, Aucun };
      const auto genre = [](const std::string& Racine) {
        const char c = Racine.empty() ? ' ' : Racine[0];
        if ((c >= '1' && c <= '5') || c == 'C' || c == 'F') return Bilan;
        if (c == '6') return Charge;
        if (c == '7') return Produit;
        return Aucun;
      };
      auto liste = std::make_shared<std::vector<TDetailBalanceCycle>>();
      for (const auto& [code, libelle] : C.Cycles) {
        TDetailBalanceCycle d;
        d.Cycle = code;
        d.Libelle = libelle;
        const std::string cycle = KELValSQLJet::Instance().Texte(code);
        // Adds the gross debits and credits of each account. The progress section sorts accounts
        // by the sign of their balance instead: an account with 100 debit and 30 credit adds 100
        // and 30 here, and 70 on the debit side there. The balances come out the same.
        const auto cumuler = [&](const std::string& Requete, double* Deb[3], double* Cre[3]) {
          for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete); !q->Eof(); q->Next())
            if (const TGenre g = genre(Texte(*q, "RACINE")); g != Aucun) {
              *Deb[g] += Reel(*q, "DEB");
              *Cre[g] += Reel(*q, "CRE");
            }
        };
        // In the order of TGenre: balance sheet, charges, products. The pointers go into d, so the
        // lists are made again for each cycle.
        double* debN[3] = {&d.MontantBilanDebiteurN, &d.MontantChargeDebiteurN, &d.MontantProduitDebiteurN};
        double* creN[3] = {&d.MontantBilanCrediteurN, &d.MontantChargeCrediteurN, &d.MontantProduitCrediteurN};
        cumuler("SELECT BAL_DEB_N_REV AS DEB, BAL_CRE_N_REV AS CRE, BAL_DEB_N_REV - BAL_CRE_N_REV AS SOLDE, CYC_CODE, LEFT(CPT_CODE, 1) AS "
                "RACINE FROM BALANCE WHERE CYC_CODE = " + cycle + " AND (BAL_DEB_N_REV <> 0 OR BAL_CRE_N_REV <> 0)",
                debN, creN);
        double* debNM1[3] = {&d.MontantBilanDebiteurNM1, &d.MontantChargeDebiteurNM1, &d.MontantProduitDebiteurNM1};
        double* creNM1[3] = {&d.MontantBilanCrediteurNM1, &d.MontantChargeCrediteurNM1, &d.MontantProduitCrediteurNM1};
        // As in the progress section, a null date means no earlier exercise and the archive is
        // left unread.
        if (C.FinExNM1 != 0)
          cumuler(Format("SELECT ARC_DEB_CUM AS DEB, ARC_CRE_CUM AS CRE, ARC_DEB_CUM - ARC_CRE_CUM AS SOLDE, LEFT(ARCHIVAGE.CPT_CODE, 1) AS "
                         "RACINE FROM (ARCHIVAGE INNER JOIN BALANCE ON ARCHIVAGE.CPT_CODE = BALANCE.CPT_CODE) WHERE CYC_CODE = %s AND "
                         "ARC_ANNEE = %d AND ARC_MOIS = %d ",
                         cycle, an, mn),
                  debNM1, creNM1);
        d.MontantBilanSoldeN = d.MontantBilanDebiteurN - d.MontantBilanCrediteurN;
        d.MontantChargeSoldeN = d.MontantChargeDebiteurN - d.MontantChargeCrediteurN;
        d.MontantProduitSoldeN = d.MontantProduitDebiteurN - d.MontantProduitCrediteurN;
        // Products carry a negative balance here, so adding the two gives charges less products,
        // by the same convention as the progress section.
        d.MontantGestionN = d.MontantChargeSoldeN + d.MontantProduitSoldeN;
        d.MontantBilanSoldeNM1 = d.MontantBilanDebiteurNM1 - d.MontantBilanCrediteurNM1;
        d.MontantChargeSoldeNM1 = d.MontantChargeDebiteurNM1 - d.MontantChargeCrediteurNM1;
        d.MontantProduitSoldeNM1 = d.MontantProduitDebiteurNM1 - d.MontantProduitCrediteurNM1;
        d.MontantGestionNM1 = d.MontantChargeSoldeNM1 + d.MontantProduitSoldeNM1;
        // Every cycle is listed, including those without any movement, whose amounts stay at their
        // initial values. There is no total row in this list.
        liste->push_back(d);
      }
      TBalanceCycle b;
      b.ListeDetailBalanceCycle = liste;
      Publier(FBalanceCycle, std::move(b));
      break;
    }
    default: break;
  }
}

}  // namespace kel
