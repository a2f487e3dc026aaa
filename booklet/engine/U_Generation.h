// The booklet's grouping engine. Every amount of the booklet and of the tax forms is the value of a grouping
// (a REGROUPEMENT row of the booklet bases): a formula over the dossier's account balances for up to five
// periods (0 is N, k is N-k), over other groupings, over conditions on the dossier and over the
// extra-accounting values the user keys in (EXTRA_COMPTABLE). TGeneration resolves a grouping's formula and
// reads its tokens through the expression evaluator; TGenerationES computes a list of groupings into a
// result table of the temporary database or into a memory table.
//
// The formula language (tokens the evaluator hands over whole, the text inside "[...]" never split):
//   «@<name>»            a condition on the dossier (EvaluerConditionPlaquette), 1 or 0, or a count;
//   «R<k>[<code>]»       the value of grouping <code> for period k; «D<k>[..]» its debit part (>= 0),
//                        «C<k>[..]» its credit part (<= 0, kept negative);
//   «F<k>[<range>]»      the sum over the accounts of «[-]<from>[:<to>][,<selector>]» (LireFourchette).
// A period at or beyond those set gives 0. Grouping k of a formula computed for period p reads period k+p.
//
// Guarantees: each grouping is computed once per run for its five periods, on its first reference (depth
// first), then read from the cache; a grouping that fails is not cached. Groupings that refer to each other
// in a cycle fail, each with the error "Référence circulaire ..." (never an endless nesting). In a plain run
// and a run with the progress sheet a failed grouping is one line of FListeErreurs and the others are still
// computed; ExecuterSansProgression stops at the first failure. An instance and the data it reads are used by
// one thread at a time; the engine takes no lock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TCreationTableBalArc;
class TEvaluateur;
class TFeuilleProgression;
class TKELTable;
class TMemTable;

// The kinds of account range: the selector after "," of an F token.
enum TTypeFourchette : int32_t {
  tfSoldesCrediteurs = 0,  // "CC": D - C when C > D
  tfSoldesDebiteurs = 1,   // "CD": D - C when D > C
  tfMouvementsCredit = 2,  // "MC": C
  tfMouvementsDebit = 3,   // "MD": D
  tfNombreDebiteurs = 4,   // "ND": 1 when D > C
  tfNombreCrediteurs = 5,  // "NC": 1 when C > D
  tfSolde = 6              // none: D - C
};

struct TFourchetteFormule {
  std::string De, A;
  bool Negatif = false;
  TTypeFourchette Type = tfSolde;
};

// The range text of an F token (between «F<k>[» and "]"): twelve "Z" read as twelve "z", "°" dropped; a range
// without ":" takes its lower bound as upper bound («401» is 401 alone, «401zzzzzzzzzzzz» every code starting
// with 401). EGestion for a selector other than the six, and for bounds holding anything but ASCII letters,
// digits and blanks.
TFourchetteFormule LireFourchette(const std::string& Texte);
// The contribution of one account to a range of that kind; EGestion "Type de fourchette non gérée !" for any
// other kind.
Currency ContributionCompte(int32_t Type, Currency Debit, Currency Credit);
// The grouping codes the formula names through R tokens («R0[».. «R4[» read as «R["), in order. EGestion
// "Erreur de syntaxe !" for an "R[" without "]".
void ListerRegroupementsFormule(const std::string& Formule, TStringList& Liste);
// The display form of a formula: «R0[CA]» gives «[N;CA]», «C1[CA]» «[N-1;CA]». EGestion "Formule incorrecte
// "%s"" for a "[" without "]".
std::string FormuleAffichee(const std::string& Formule);

using TSurDemandeFormuleEvnt =
    std::function<bool(const std::string& RegCode, std::string& RegFormule, std::string& RegStat)>;

class TGeneration {
public:
  TGeneration();
  virtual ~TGeneration();
  TGeneration(const TGeneration&) = delete;
  TGeneration& operator=(const TGeneration&) = delete;

  // No grouping takes an extra-accounting value / only the requested groupings do not (those reached
  // through formulas still do).
  bool IgnorerExtraComptable = false;
  bool IgnorerExtraComptable1Niveau = false;
  // Result table of the temporary database; empty: none.
  std::string FNomTable;
  // One line per failed grouping: «<message> [<code in lower case>]».
  TStringList FListeErreurs;
  // The groupings to compute (a repeated grouping with "°" and its three-digit index).
  TStringList FListeRegroup;
  // The computed groupings: five periods each, the value in Debit, the budget value in Budget.
  TTableMemBalArc FRegroupCalc;
  // When set and true for a code, its formula and extra-accounting code replace the stored ones.
  TSurDemandeFormuleEvnt SurDemandeFormule;
  // Year of the tax forms the conditions read.
  int32_t FMillesime = 0;

  TEvaluateur& Evaluateur() { return *FEvaluateur; }
  // The period balance (null for a detail generation without engine).
  TCreationTableBalArc* CreationTableBalArc() const { return FCreationTableBalArc; }
  // Nothing without a balance builder.
  TPeriodes Periodes() const;
  void SetPeriodes(const TPeriodes& Valeur);
  // The currency letter of the amounts ('N': as entered).
  char Monnaie() const;
  void SetMonnaie(char Valeur);
  // The periods the balance was built for.
  int32_t NbPeriodes() const;

  // Label of the grouping whose formula was resolved last (empty when a handler gave the formula).
  const std::string& Libelle() const { return FLibelle; }

  // The grouping's formula made ready for the evaluator, and its extra-accounting code (empty when the
  // values are ignored, the code itself when the row names none); a repeated grouping's "#" replaced by its
  // index; with RetirerValidite its «@VALIDE[...]» condition left out.
  void FormuleRegroupement(const std::string& RegCode, std::string& RegStat, std::string& Formule,
                           bool RetirerValidite);
  // The booklet table holding the grouping; EGestion "Regroupement "%s" non trouvé !".
  TKELTable& _TrouverTableRegroupement(const std::string& RegCode);

  virtual Currency CalcFonction(const std::string& FctCode) = 0;
  virtual Currency CalculerFourchette(int32_t Periode, const std::string& De, const std::string& A, bool Negatif,
                                      int32_t TypeFourchette) = 0;
  virtual Currency CalculerRegroupement(int32_t Periode, const std::string& RegCode) = 0;
  // The dossier's extra-accounting table fully loaded, the cache and the errors emptied.
  virtual void PreparerExecution();
  virtual void TrtExecuter() = 0;
  virtual void TerminerExecution() {}
  // PreparerExecution, TrtExecuter, TerminerExecution.
  void Executer();

protected:
  // The value of one token the evaluator could not read (see the formula language).
  double ValeurJeton(const std::string& Jeton);
  // Marks a grouping as being computed for the scope of the returned guard; EGestion when it already is
  // (a cycle of formulas).
  class TGardeCycle {
  public:
    TGardeCycle(std::set<std::string>& EnCours, const std::string& Code);
    ~TGardeCycle();
    TGardeCycle(const TGardeCycle&) = delete;
    TGardeCycle& operator=(const TGardeCycle&) = delete;

  private:
    std::set<std::string>& FEnCours;
    std::string FCode;
  };

  TCreationTableBalArc* FCreationTableBalArc = nullptr;
  std::set<std::string> FEnCours;

private:
  std::unique_ptr<TEvaluateur> FEvaluateur;
  std::string FLibelle;
};

class TGenerationES : public TGeneration {
public:
  // The balance builder with the default account ranges, collective client and supplier balances by sign
  // and assimilated accounts; the dossier's currency; the year of the forms of "2050-1". With
  // AfficherProgression a progress sheet and a wait window.
  explicit TGenerationES(bool AfficherProgression = false);
  ~TGenerationES() override;

  // Statistics: «N;<code>» / «N-<k>;<code>» for each period value that came from an extra-accounting value
  // or was stored with Statistique; «TEXTE;<code>» for each grouping with an extra-accounting text. Sorted.
  std::set<std::string> FListeRubStat;
  bool FCalculBalance = true;
  // Budget values too (a second run over the budget periods B+2 .. B-2).
  bool FBudgetaire = false;
  bool SansProgression = false;

  bool AfficherProgression() const { return FAfficherProgression; }
  void SetAfficherProgression(bool Valeur);
  // The progress sheet was cancelled.
  bool Annuler() const;

  // Results of a run without progress: one row per computed grouping (REG_CODE, FORMULE, TEXTE,
  // EXTRA_COMPTABLE, N .. N-4, B+2 .. B-2), primary index on REG_CODE; null before such a run. The caller may
  // take it.
  TMemTable* KbmMemTableTemp() const { return FKbmMemTableTemp.get(); }
  std::unique_ptr<TMemTable> PrendreKbmMemTableTemp() { return std::move(FKbmMemTableTemp); }

  // Stores a value a caller computed: RubCode «N;<code>» or «N-<k>;<code>» (EGestion for another form); the
  // Debit of period k of the grouping's entry (made when missing); with Statistique RubCode joins the
  // statistics. Groupings computed later read it.
  void MAJRegroupCalc(const std::string& RubCode, bool Statistique, Currency Valeur);
  bool AjouterListeRubStat(const std::string& Code);
  // Period N of each grouping of the list in order (the first failure ends the run), then the memory table.
  void ExecuterSansProgression();

  // The value of an "@" token for the year Millesime (1 true, 0 false, or a count): EGestion "Fonction "%s"
  // non reconnue !" for an unknown one.
  static Currency EvaluerConditionPlaquette(const std::string& Code, int32_t Millesime);
  // False when the first grouping whose REG_STAT is RegStat (the firm's base, then the delivered one) never
  // converts its extra-accounting value; true otherwise.
  static bool RegroupementConvertible(const std::string& RegStat);
  // The booklet model's saved periods (INFOS_MODELE of the dossier), deleted when the exercise dates change.
  static void EffacerPeriodesModele();

  Currency CalcFonction(const std::string& FctCode) override;
  Currency CalculerFourchette(int32_t Periode, const std::string& De, const std::string& A, bool Negatif,
                              int32_t TypeFourchette) override;
  Currency CalculerRegroupement(int32_t Periode, const std::string& RegCode) override;
  void TrtExecuter() override;

  // The month key of an extra-accounting value for a period ending at Fin: 0 when Fin falls in the closing
  // month of its exercise, else Fin's month.
  static int32_t MoisExtraComptable(TDateTime Fin);

private:
  void Etape(const std::string& RegCode);
  void CalculerBudget();
  void EcrireTableResultat();
  void EcrireMemTable();
  // What a result row of the grouping Code shows: its extra-accounting statistic (Stat), that line's label in the
  // month of period 1's end (Texte, then listed as a field), and the formula shown.
  void DecrireRegroupement(const std::string& Code, const TPeriode& N, std::string& Stat, std::string& Texte,
                           std::string& Formule);

  std::unique_ptr<TCreationTableBalArc> FBalArc;
  std::unique_ptr<TMemTable> FKbmMemTableTemp;
  std::unique_ptr<TFeuilleProgression> Progression;
  std::unique_ptr<TAttente> Attente;
  bool FAfficherProgression = false;
};

// Periods of the dossier: N from its start to the revision date, then the earlier exercises the dossier
// keeps (at most four), the others empty.
void PeriodesDossier(TPeriodes& Periodes);
// The groupings of Liste computed for the dossier's periods into "TMP_REGROUP" (dropped first), the balance
// balanced, with the progress sheet and the extra-accounting values.
void CalculerRegroupements(const TStringList& Liste);

}  // namespace kel
