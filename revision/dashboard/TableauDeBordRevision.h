// The revision dashboard's data without its windows: one record per section, each filled by its gathering on a
// worker thread of its own, below normal priority, with its own connections to the dossier's files (an alias
// made of the gathering's prefix and 10 random characters); the dashboard's frames start gatherings and poll
// VariableDisponible, which announces each new result once, then read the section's copy.
//
// Threads: the launch operations, VariableDisponible and the section reads run on the main thread, which makes
// and frees every connection object; a worker only opens, reads and closes its own. The records are written and
// copied under one lock, so that a read never sees a half-written record; the gatherings that run one after the
// other also take the re-entrant SectionCritique for their whole run. A section is marked running when it is
// launched, so that a second launch operation finds it running. A gathering that fails writes its message to
// the error report and leaves its section marked running. Destruction joins every worker.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

enum TTypeTableauBordRevision {
  ttbrCycleCompte,
  ttbrQuestions,
  ttbrPointEnSuspens,
  ttbrControleCoherence,
  ttbrEcritureValidee,
  ttbrAcquisition,
  ttbrInformation,
  ttbrChiffreAffaire,
  ttbrMargeCommerciale,
  ttbrMargeProduction,
  ttbrMarges,
  ttbrValeurAjouter,
  ttbrEBE,
  ttbrResultat,
  ttbrClient,
  ttbrFournisseur,
  ttbrCapitauxPropre,
  ttbrEvolutionChargeProduit,
  ttbrTresorerie,
  ttbrAvancement,
  ttbrBalanceCycle
};

// The stamp every section record begins with.
struct TTamponSection {
  // When the gathering last ended (0: never); the value a consumer was last told about; a gathering runs.
  TDateTime DerniereModification = 0;
  TDateTime DerniereVerification = 0;
  bool TraitementEnCours = false;
};

struct TInfoCycleCompte {
  int32_t NombreCompteRevise = 0;
  int32_t NombreCompteSupervise = 0;
  int32_t NombreCompte = 0;
  std::string NomCycle;
};

struct TInfoCycleValide {
  bool CycleValide = false;
  bool CycleSurValide = false;
  std::string CodeValide, CodeSurvalide;
  TDateTime DateValide = 0;
  TDateTime DateSurvalide = 0;
  std::string NomCycle;
};

// Accounts reviewed and supervised per cycle, "*" for all of them, and the cycles' visas.
struct TCycleCompte : TTamponSection {
  int32_t NombreCompteRevise = 0;
  int32_t NombreCompteSupervise = 0;
  int32_t NombreCompte = 0;
  std::shared_ptr<const std::map<char, TInfoCycleCompte>> DictCycles;
  std::shared_ptr<const std::map<char, TInfoCycleValide>> DictCyclesValSurv;
};

// The guide questions of the exercise by visa: all, to be visaed ("R"), yes, no, not applicable.
struct TQuestions : TTamponSection {
  int32_t NombreQuestion = 0;
  int32_t NombreNonVise = 0;
  int32_t NombreOui = 0;
  int32_t NombreNon = 0;
  int32_t NombreSansObjet = 0;
};

// Points in suspense of the account and computed notes: not settled, settled.
struct TPointEnSuspens : TTamponSection {
  int32_t NombrePointEnSuspens = 0;
  int32_t NombrePointEnSuspensRegle = 0;
};

// Not gathered: its zeros.
struct TControleCoherence : TTamponSection {
  int32_t NombreControleVise = 0;
  int32_t NombreControleNonVise = 0;
};

struct TInfoEcritureValidee {
  // The month's initial ("JFMAMJJASOND").
  char Mois = ' ';
  int32_t NumeroMois = 0;
  int32_t Annee = 0;
  bool EcritureValidee = false;
  bool EcritureNonValidee = false;
};

// Entries validated and not, and one item per month from the start of the exercise to the revision date.
struct TEcritureValidee : TTamponSection {
  int32_t NombreEcritureValide = 0;
  int32_t NombreEcritureNonValide = 0;
  std::shared_ptr<const std::vector<TInfoEcritureValidee>> ListeMoisEcritureValidee;
};

// Acquired entries verified and not.
struct TAcquisition : TTamponSection {
  int32_t NombreVerifiee = 0;
  int32_t NombreNonVerifiee = 0;
};

class TTableauDeBordRevision {
public:
  // The exercise's dates and the dossier's settings taken; nothing gathered.
  TTableauDeBordRevision();
  // Every worker joined.
  ~TTableauDeBordRevision();
  TTableauDeBordRevision(const TTableauDeBordRevision&) = delete;
  TTableauDeBordRevision& operator=(const TTableauDeBordRevision&) = delete;

  // The dates and settings again, then each section of the full gathering that is idle and whose last result
  // was read: the accounts per cycle, the guide questions (only with the year-end assistants installed), the
  // validated entries, the acquired entries.
  void LancerRecuperationComplete();
  // The dates and settings again, then the section's gathering whatever its state; a section without a
  // gathering of its own starts nothing.
  void LancerRecuperation(TTypeTableauBordRevision Type);
  // True once for each new result of the section; false for a section never gathered or without gathering.
  bool VariableDisponible(TTypeTableauBordRevision Type);

  // Copies of the sections (their lists and dictionaries are shared and never changed once published).
  TCycleCompte CycleCompte() const;
  TQuestions Questions() const;
  TPointEnSuspens PointEnSuspens() const;
  TControleCoherence ControleCoherence() const;
  TEcritureValidee EcritureValidee() const;
  TAcquisition Acquisition() const;
  // The dossier's setting "compare with the end of the earlier exercise".
  bool CompExAnterieur() const { return FCompExAnterieur; }

  // The revision date, the earlier exercise's dates, the reference chart and the comparison setting.
  void RafraichirVariables();
  // Each worker not yet asked to stop is asked to, then joined, in the order they were started.
  void TerminerThreads();
  // The workers started by this object since its creation.
  int32_t NombreThreads() const { return static_cast<int32_t>(FThreadEnCours.size()); }
  // The aliases of the connections made for the workers, in order.
  std::vector<std::string> AliasConnexions() const;

  // The dossier's files a worker may open.
  enum TFichierDossier { fdCompta, fdRevision };

private:
  struct TThreadRecuperation;
  // What a gathering is given, taken on the main thread when it is launched.
  struct TContexte;

  void LancerThread(TTypeTableauBordRevision Type, const std::string& Prefixe, TFichierDossier Fichier);
  TTamponSection* Tampon(TTypeTableauBordRevision Type);
  void Executer(TTypeTableauBordRevision Type, TKELDataBase& Base, const TContexte& Contexte);
  bool Consomme(TTypeTableauBordRevision Type);

  std::recursive_mutex SectionCritique;
  mutable std::mutex FVerrouDonnees;
  // A copy of one section's record, taken under the lock its worker writes it under.
  template <typename T>
  T CopieSousVerrou(const T& Section) const {
    std::lock_guard<std::mutex> garde(FVerrouDonnees);
    return Section;
  }
  std::vector<std::unique_ptr<TThreadRecuperation>> FThreadEnCours;
  TCycleCompte FCycleCompte;
  TQuestions FQuestions;
  TPointEnSuspens FPointEnSuspens;
  TControleCoherence FControleCoherence;
  TEcritureValidee FEcritureValidee;
  TAcquisition FAcquisition;
  bool FCompExAnterieur = false;
  std::string FTypeDossier;
  TDateTime FDateDeRev = 0, FDateDebExNM1 = 0, FDateFinExNM1 = 0;
  TDateTime FDebutExercice = 0, FFinExercice = 0;
};

}  // namespace kel
