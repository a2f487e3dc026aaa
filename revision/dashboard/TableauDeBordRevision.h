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

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Conversions.h"
#include "dossier/context/ContexteDossier.h"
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

struct TCategorieNote {
  std::string Libelle;
  int32_t NbNote = 0;
  std::string Code;
};
// Journals, accounts, lines, notes and documents of the dossier (the notes of N whatever the revision date).
struct TInformation : TTamponSection {
  int32_t NombreJrnMouvemente = 0, NombreTotalJrn = 0, NombreCptMouvemente = 0, NombreTotalCpt = 0, NombreLigneSaisie = 0,
          NombreNoteDeCompte = 0, NombreNoteDeCalcul = 0, NombreNoteDeSynthese = 0, NombreNoteDeCycle = 0, NombreNoteORIManu = 0,
          NombreNoteORIAuto = 0, NombreNoteORI = 0, NombreDocGed = 0, NombreDocGedPerma = 0;
  std::shared_ptr<const std::vector<TCategorieNote>> ListeNoteCompte, ListeNoteCalcul;
};
// The suspense accounts (471 to 473, and 475 outside the 2025 chart) moved: their balance, their lines, the first.
struct TInfoCompteAttente {
  Currency SoldeCptAttMvt;
  int32_t NbLigneSoldeCptAttMvt = 0;
  std::string PremierCptAtt;
  TDateTime DerniereModification = 0;
};
// The balance of one cycle at the revision date, and at the end of the earlier exercise from its archive.
struct TDetailBalanceCycle {
  std::string Cycle, Libelle;
  double MontantBilanDebiteurN = 0, MontantBilanCrediteurN = 0, MontantBilanDebiteurNM1 = 0, MontantBilanCrediteurNM1 = 0,
         MontantBilanSoldeN = 0, MontantBilanSoldeNM1 = 0, MontantChargeDebiteurN = 0, MontantChargeCrediteurN = 0,
         MontantChargeDebiteurNM1 = 0, MontantChargeCrediteurNM1 = 0, MontantChargeSoldeN = 0, MontantChargeSoldeNM1 = 0,
         MontantProduitDebiteurN = 0, MontantProduitCrediteurN = 0, MontantProduitDebiteurNM1 = 0, MontantProduitCrediteurNM1 = 0,
         MontantProduitSoldeN = 0, MontantProduitSoldeNM1 = 0, MontantGestionN = 0, MontantGestionNM1 = 0;
};
struct TBalanceCycle : TTamponSection {
  std::shared_ptr<const std::vector<TDetailBalanceCycle>> ListeDetailBalanceCycle;
};

// One year-end assistant of a cycle with its generation and visa of N.
struct TGenerationORI {
  int32_t CodeORI = 0;  // the ordinal of its TCodeORI
  std::string Libelle;
  bool Generee = false;
  std::string ReferenceEcriture, GenerationUtilisateur;
  TDateTime GenerationDate = 0;
  std::string VisaUtilisateur;
  TDateTime VisaDate = 0;
};

// The progress of one cycle (or of every cycle, "*"): accounts reviewed and supervised, visas, notes by category,
// points in suspense, guide answers, documents, balances of N and of the earlier exercise's end, assistants.
struct TDetailAvancement {
  std::string Cycle, Libelle;
  bool CycleValide = false, CycleSurValide = false, CycleVal = false, CycleSurval = false, NoteDeCycle = false;
  std::string CodeValide, CodeSurvalide;
  TDateTime DateValide = 0, DateSurvalide = 0;
  int32_t NombrePointEnSuspens = 0, NombrePointEnSuspensRegle = 0, NombreCompte = 0, NombreCompteRevise = 0,
          NombreCompteSupervise = 0, NombreQuestionVisee = 0, NombreQuestionAVisee = 0, NombreNoteDeCalcul = 0,
          NombreDocLieCompte = 0, NombreNoteDeCompte = 0, NombreQuestion = 0, NombreQuestionSO = 0, NombreQuestionOui = 0,
          NombreQuestionNon = 0, NombreDocDA = 0, NombreDoc = 0, NombreDocPermanent = 0, NombreDocAnnuel = 0;
  double MontantBilanN = 0, MontantBilanDebiteurN = 0, MontantBilanCrediteurN = 0, MontantBilanNM1 = 0, MontantBilanDebiteurNM1 = 0,
         MontantBilanCrediteurNM1 = 0, MontantGestionN = 0, MontantGestionNM1 = 0, MontantSoldeDebiteurN = 0,
         MontantSoldeCrediteurN = 0, MontantBilanSoldeN = 0, MontantSoldeDebiteurNM1 = 0, MontantSoldeCrediteurNM1 = 0,
         MontantBilanSoldeNM1 = 0, MontantChargeDebiteurN = 0, MontantChargeCrediteurN = 0, MontantChargeSoldeN = 0,
         MontantChargeDebiteurNM1 = 0, MontantChargeCrediteurNM1 = 0, MontantChargeSoldeNM1 = 0, MontantProduitDebiteurN = 0,
         MontantProduitCrediteurN = 0, MontantProduitSoldeN = 0, MontantProduitDebiteurNM1 = 0, MontantProduitCrediteurNM1 = 0,
         MontantProduitSoldeNM1 = 0;
  std::vector<TGenerationORI> ListeGenerationORI;
  std::vector<TCategorieNote> ListeCategorieNoteCompte, ListeCategorieNoteCalcul;
};
// One item per cycle, then the "*" item of every cycle.
struct TAvancement : TTamponSection {
  std::shared_ptr<const std::vector<TDetailAvancement>> ListeDetailAvancement;
};

// ---- The financial side ------------------------------------------------------------------------------------------
// N and N-1 amounts of one grouping of the booklet computation.
struct TMontantsRegroupement {
  Currency N, NM1;
};
using TResultatsRegroupements = std::map<std::string, TMontantsRegroupement>;
// A breakdown chart entry: its label and the groupings it sums.
struct TChampRepartition {
  std::string Libelle;
  std::vector<std::string> Codes;
};

struct TEvolutionCA {
  double ChiffreAffaireNM1 = 0, ChiffreAffaireN = 0;
};
// Sales (accounts 70) from the start of the period to the revision date, month by month (key: the month's first
// day), beside the same months one year earlier.
struct TChiffreAffaire : TTamponSection {
  double ChiffreAffaireNM1 = 0, ChiffreAffaireN = 0, ChiffreAffaireDiffMontant = 0;
  Currency ChiffreAffaireDiffPourcentage;  // two decimals
  std::shared_ptr<const std::map<TDateTime, TEvolutionCA>> DictEvolutionCA;
};
struct TIndicateurFinancier : TTamponSection {
  bool Tendance = false;
  double MontantNM1 = 0, MontantN = 0;
  Currency PourcentCAN, PourcentCANM1;  // whole percentages of the sales
  double DifferenceMontant = 0;
  Currency DifferencePourcentage;  // whole percentage, never negative
};
struct TVenteCharge {
  Currency DifferenceVenteCharge;
};
struct TInfoResultat {
  Currency DifferenceNetNM1;
  TDateTime DerniereModification = 0;
};
struct TInfoSoldeBancaire {
  Currency Solde;
  TDateTime DerniereModification = 0;
};
struct TClient : TTamponSection {
  double MontantCreanceNM1 = 0, MontantCreanceN = 0;
  Currency MontantClient, MontantARelancer;
  int32_t NombreEnCours = 0, NombreJoursNM1 = 0, NombreJoursN = 0;
  double DifferenceMontant = 0;
  Currency DifferencePourcentage;
  bool Tendance = false;
};
struct TFournisseur : TTamponSection {
  Currency MontantFournisseur;
  double MontantDetteNM1 = 0, MontantDetteN = 0, MontantARegler = 0;
  int32_t NombreEnCours = 0, NombreJoursNM1 = 0, NombreJoursN = 0;
  double DifferenceMontant = 0;
  Currency DifferencePourcentage;
  bool Tendance = false;
};
struct TCapitauxPropre : TTamponSection {
  double MontantCapitalNM1 = 0, MontantCapitalN = 0, MontantPrimeEmissionNM1 = 0, MontantPrimeEmissionN = 0,
         MontantEcartReevaluationNM1 = 0, MontantEcartReevaluationN = 0, MontantReserveNM1 = 0, MontantReserveN = 0,
         MontantSubventionInvestNM1 = 0, MontantSubventionInvestN = 0, MontantResultatNM1 = 0, MontantResultatN = 0,
         MontantProvisionReglementeNM1 = 0, MontantProvisionReglementeN = 0, MontantAutreNM1 = 0, MontantAutreN = 0,
         MontantTotalNM1 = 0, MontantTotalN = 0;
  bool Tendance = false;
  double DifferenceMontant = 0;
  Currency DifferencePourcentage;
};
struct TCAChargeProduit {
  double MontantCA = 0, MontantCharge = 0, MontantProduit = 0;
};
struct TEvolutionCharge {
  double CompteAchats = 0, CompteChargesExternes = 0, CompteChargesPersonnel = 0;
};
struct TEvolutionChargeProduit : TTamponSection {
  std::shared_ptr<const std::map<TDateTime, TCAChargeProduit>> DictCAChargeProduitNM1, DictCAChargeProduitN;
  std::shared_ptr<const std::map<TDateTime, TEvolutionCharge>> DictEvolutionChargeNM1, DictEvolutionChargeN;
  // Label to amount, in the order of the chart entries.
  std::shared_ptr<const std::vector<std::pair<std::string, Currency>>> DictRepartitionChargeNM1, DictRepartitionChargeN,
      DictRepartitionProduitNM1, DictRepartitionProduitN;
};
struct TDetailTresorerie {
  std::string Compte, Banque;
  Currency Solde;
  TDateTime DernierRapprochement = 0;
  Currency SoldeReleve;
};
// The bank (512, 514) and cash (53) accounts with their balance over the period and their balance reconciled at
// the revision date (opening entries counting as reconciled).
struct TTresorerie : TTamponSection {
  std::shared_ptr<const std::vector<TDetailTresorerie>> ListeTresorerieBancaire, ListeTresorerieCaisse;
};

class TTableauDeBordRevision {
public:
  // The exercise's dates and the dossier's settings taken; nothing gathered.
  TTableauDeBordRevision();
  // Every worker joined.
  ~TTableauDeBordRevision();
  TTableauDeBordRevision(const TTableauDeBordRevision&) = delete;
  TTableauDeBordRevision& operator=(const TTableauDeBordRevision&) = delete;

  // The dates and settings again, then the grouping computation unless it runs, and each section of the full
  // gathering that is idle and whose last result was read: the accounts per cycle, the guide questions (only with the year-end assistants installed), the
  // validated entries, the acquired entries, the general information, the treasury, the progress and the balance
  // per cycle.
  void LancerRecuperationComplete();
  // The dates and settings again, then the grouping computation (GenerationDesRegroupements) unless it runs, and
  // the treasury when idle and read: what the financial frame shows. Returns without waiting for them.
  void LancerRecuperationFrameFinanciere();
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
  TChiffreAffaire ChiffreAffaire() const;
  TIndicateurFinancier MargeCommerciale() const;
  TIndicateurFinancier MargeProduction() const;
  TIndicateurFinancier Marges() const;
  TIndicateurFinancier ValeurAjoutee() const;
  TIndicateurFinancier EBE() const;
  TIndicateurFinancier Resultat() const;
  TVenteCharge DiffVentesCharge() const;
  TInfoResultat InfoResultat() const;
  TInfoSoldeBancaire InfoSoldeBancaire() const;
  TClient Client() const;
  TFournisseur Fournisseur() const;
  TCapitauxPropre CapitauxPropre() const;
  TEvolutionChargeProduit EvolutionChargeProduit() const;
  TTresorerie Tresorerie() const;
  TInformation Information() const;
  TInfoCompteAttente InfoCompteAttente() const;
  TBalanceCycle BalanceCycle() const;
  TAvancement Avancement() const;

  // A section's result handed in by the caller in place of a gathering (a print or a test that holds its
  // figures): stamped and announced once by VariableDisponible, as a worker's result is. The figures without a
  // section of their own (sales against charges, result, bank balance, suspense accounts) are only kept.
  void Deposer(TCycleCompte Valeur);
  void Deposer(TQuestions Valeur);
  void Deposer(TPointEnSuspens Valeur);
  void Deposer(TEcritureValidee Valeur);
  void Deposer(TAcquisition Valeur);
  void Deposer(TChiffreAffaire Valeur);
  // Type: ttbrMarges, ttbrValeurAjouter, ttbrEBE, ttbrResultat, ttbrMargeCommerciale or ttbrMargeProduction.
  void Deposer(TTypeTableauBordRevision Type, TIndicateurFinancier Valeur);
  void Deposer(TClient Valeur);
  void Deposer(TFournisseur Valeur);
  void Deposer(TCapitauxPropre Valeur);
  void Deposer(TEvolutionChargeProduit Valeur);
  void Deposer(TTresorerie Valeur);
  void Deposer(TInformation Valeur);
  void Deposer(TBalanceCycle Valeur);
  void Deposer(TAvancement Valeur);
  void Deposer(TVenteCharge Valeur);
  void Deposer(TInfoResultat Valeur);
  void Deposer(TInfoSoldeBancaire Valeur);
  void Deposer(TInfoCompteAttente Valeur);

  // The year-end assistants of a cycle ('*': every assistant of a cycle) in the catalogue's order, with their
  // generation and visa of N (CONTROLE_ORI_GEN of the revision base): the corporate tax one only for a dossier
  // taxed "S" (else under "Résultat fiscal" when it is "Gestion IS"), the one of "RDPI" only for an agricultural
  // dossier, never "Avances et acomptes", the VAT one not in company access without the collaborator's web
  // access; with "Masquer les DAZ non utilisés" (the revision window's option, else its saved value) not the
  // assistants the dossier does not use. Main thread.
  static std::vector<TGenerationORI> RecupererORICycle(char Cycle);
  // The catalogue's part of it (no generation read); MasquerORI: the unused assistants left out, Inutilises
  // (when given) keeping the answer per assistant over several cycles.
  static std::vector<TGenerationORI> AssistantsCycle(char Cycle, bool MasquerORI = false,
                                                     std::map<int32_t, bool>* Inutilises = nullptr);

  // The items of a month dictionary in ascending date order.
  template <typename T>
  static std::vector<std::pair<TDateTime, T>> ListeTrieeParDate(const std::map<TDateTime, T>& Dictionnaire) {
    std::vector<std::pair<TDateTime, T>> liste(Dictionnaire.begin(), Dictionnaire.end());
    std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return liste;
  }

  // The booklet groupings of the dossier's reference chart computed over the two periods on a worker of their own,
  // without progress display, reading the dossier's entries through its own connection; once they are computed
  // that worker starts the sales worker (sales, the six indicators, the products minus charges, the result, the
  // treasury balance, the monthly charges and products), the points in suspense and the customers' worker
  // (receivables, debts, their outstanding amounts, equity) on the result, all three made and marked running
  // here. A grouping the booklet does not define is not found: the figures it feeds stay as they were. Nothing
  // while a computation runs, that is until the sales worker it started ends normally.
  void GenerationDesRegroupements();
  // The computation's result read by the workers started last.
  TResultatsRegroupements ResultatsRegroupements() const;

  // The groupings asked for a reference chart ("BIC", "BNC", ... or empty), sorted without duplicates.
  static std::vector<std::string> CodesRegroupements(const std::string& TypeDossier);
  // Period 1 and the comparison period 2 for the revision date R (the others empty): inside the exercise, its
  // start to R against the earlier exercise's start to R - 12 months; in N+1, the next exercise's start to R
  // against the current exercise's start to R - 12 months, or the earlier exercise's start to R - 24 months with
  // the comparison setting. An end on 28 February of a leap year becomes the 29th.
  static TPeriodes PeriodesRegroupements(TDateTime R, TDateTime DebutExercice, TDateTime FinExercice, TDateTime DebutExNM1,
                                         bool CompExAnterieur);
  static std::vector<TChampRepartition> ChampsCharges(const std::string& TypeDossier);
  static std::vector<TChampRepartition> ChampsProduits(const std::string& TypeDossier);
  // One indicator of a grouping against the sales of N and N-1; a grouping not found leaves its amounts at 0.
  static TIndicateurFinancier CalculerIndicateur(const TResultatsRegroupements& R, const std::string& Code, double CAN,
                                                 double CANM1);

  // The dossier's setting "compare with the end of the earlier exercise".
  bool CompExAnterieur() const { return FCompExAnterieur; }

  // The revision date, the earlier exercise's dates, the reference chart and the comparison setting.
  void RafraichirVariables();
  // Each worker not yet asked to stop is asked to, then joined, in the order they were started.
  void TerminerThreads();
  // Each worker joined, left to end its gathering (for a caller that needs every section, a print).
  void AttendreThreads();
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
  // A worker made with its context and connection, not started; the section marked running; a worker started.
  std::unique_ptr<TThreadRecuperation> PreparerThread(TTypeTableauBordRevision Type, const std::string& Prefixe, TFichierDossier Fichier);
  void MarquerEnCours(TTypeTableauBordRevision Type);
  static void Demarrer(TThreadRecuperation& T);
  TTamponSection* Tampon(TTypeTableauBordRevision Type);
  void Executer(TTypeTableauBordRevision Type, TKELDataBase& Base, const TContexte& Contexte);
  bool Consomme(TTypeTableauBordRevision Type);
  void ExecuterFinancier(TTypeTableauBordRevision Type, TKELDataBase& Base, const TContexte& Contexte);
  // A section's stamp written (under the data lock).
  template <typename T>
  void Publier(T& Section, T Valeur) {
    std::lock_guard<std::mutex> garde(FVerrouDonnees);
    Valeur.DerniereVerification = Section.DerniereVerification;
    Valeur.DerniereModification = std::max(Now(), Section.DerniereModification + 1e-9);
    Valeur.TraitementEnCours = false;
    Section = std::move(Valeur);
  }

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
  TChiffreAffaire FChiffreAffaire;
  TIndicateurFinancier FMargeCommerciale, FMargeProduction, FMarges, FValeurAjoutee, FEBE, FResultat;
  TVenteCharge FDiffVentesCharge;
  TInfoResultat FInfoResultat;
  TInfoSoldeBancaire FInfoSoldeBancaire;
  TClient FClient;
  TFournisseur FFournisseur;
  TCapitauxPropre FCapitauxPropre;
  TEvolutionChargeProduit FEvolutionChargeProduit;
  TTresorerie FTresorerie;
  TInformation FInformation;
  TInfoCompteAttente FInfoCompteAttente;
  TBalanceCycle FBalanceCycle;
  TAvancement FAvancement;
  // The booklet grouping computation and the sales gathering it started: running from its launch to that end.
  TTamponSection FGenESEnCours;
  std::shared_ptr<const TResultatsRegroupements> FResultats;
  TPeriodes FPeriodeEnCours{};
  bool FCompExAnterieur = false;
  std::string FTypeDossier;
  TDateTime FDateDeRev = 0, FDateDebExNM1 = 0, FDateFinExNM1 = 0;
  TDateTime FDebutExercice = 0, FFinExercice = 0;
};

}  // namespace kel
