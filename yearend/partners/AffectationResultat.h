// The allocation of the year's result (assistant "RAFR"): the fixed table of allocation rows, the amounts the
// window shows and their totals, the entered lines kept in AFFECT_RESULTAT (DB_D_REVISION) and laid over a
// grouping detail of the temporary database, the entered values kept as extra-accounting values, the checks of the
// decision date, of the unattended generation and of the legal reserve, and the lines of the allocation entry.
// Main thread, dossier open (for the routines that read or write it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGenerationES;
class TGenererEcritureAssistant;

// ---- Shared routines of the allocation (formerly U_UtilsAR). The empty amount is MontantNonRenseigne.

// The total of AR_MT_SAIS of the AFFECT_RESULTAT lines of ARRef: MontantNonRenseigne when there is none, 0 when
// all their amounts are empty.
Currency TotalAffectResultat(const std::string& ARRef);
// The highest VRE_NUM of the temporary detail table NomTable (DB_TEMP), 0 when it is empty.
int32_t DernierNumeroDetailAR(const std::string& NomTable);
// The sum of column N of NomTable, 0 without rows.
Currency TotalCalculeDetailAR(const std::string& NomTable);
// The total a detail shows: the sum of the entered amounts MT_SAISIE and, with AvecCalcule, of N on the rows with
// nothing entered; MontantNonRenseigne when nothing was added.
Currency TotalDetailAR(const std::string& NomTable, bool AvecCalcule);
// Lays the AFFECT_RESULTAT lines whose AR_REF lies between RefDebut and RefFin over detail NomTable: a line whose
// account the detail holds updates that row, any other appends one numbered 1000 apart after the detail's highest
// VRE_NUM; MT_SAISIE := the amount ("AR13": only when it differs from the row's N), AR_REF := the reference.
void ReporterAffectResultat(const std::string& RefDebut, const std::string& RefFin, const std::string& NomTable);
inline void ReporterAffectResultat(const std::string& ARRef, const std::string& NomTable) {
  ReporterAffectResultat(ARRef, ARRef, NomTable);
}
// Cell "EC_V" + Colonne of row (ECCode, Mois) of EXTRA_COMPTABLE, the row appended with its cells empty when
// missing: emptied when Vider, else Valeur.
void EcrireExtraComptableAR(const std::string& ECCode, int32_t Colonne, bool Vider, int32_t Mois, Currency Valeur);
// Appends one AFFECT_RESULTAT line (MontantNonRenseigne stores an empty amount).
void AjouterAffectResultat(const std::string& ARRef, const std::string& Compte, const std::string& Libelle, Currency Montant);
// The revision month of the entered values: 0 without revision date or when it is the exercise end, else its month.
int32_t MoisRevisionAR();
// The value of grouping RegCode under its statistics code at the revision month, column 0 (emptied for
// MontantNonRenseigne); the entered value of a row.
void EcrireValeurRegroupement(const std::string& RegCode, Currency Montant);
Currency LireValeurRegroupement(const std::string& RegCode);

// ---- The allocation rows.
// In their own namespace: the corporate-tax boxes have rows of the same names.
namespace ar {
enum TCalcSaisie { csCalcule, csSaisie, csCalculeEtSaisie };
struct TRefRegroup {
  const char* RegCode;
  const char* Ref;
  TCalcSaisie CalcSaisie;
  bool Tableau;
  bool ChargementMt;
};
}  // namespace ar
inline constexpr int NbLignesAR = 14;
extern const std::array<ar::TRefRegroup, NbLignesAR> RefRegroupAR;
// The position 1 .. 14 of a reference in the table (AR15 is 14), 0 outside it.
int32_t PositionRefAR(const std::string& Ref);

// The amounts of the window, indexed by position 1 .. 14 (index 0 unused). Saisi holds MontantNonRenseigne when
// nothing is entered; Rouge marks an amount to check.
struct TMontantsAR {
  std::array<Currency, NbLignesAR + 1> Calcule{};
  std::array<Currency, NbLignesAR + 1> Saisi{};
  Currency DividendesADistribuer;
  Currency DividendesDistribues;
  TMontantsAR() { Saisi.fill(MontantNonRenseigne); }
};

// M(i): a computed-and-entered row's entered amount, else its computed one (0 when both are empty); AR1, AR2,
// AR6 their computed amount; AR15 the dividends to distribute; any other row 0.
Currency MontantLigne(const TMontantsAR& M, int32_t i);
// The dividends distributed, AR3, AR7 and AR15 into Calcule.
void CalculerTotaux(TMontantsAR& M);
// True when row i reads the N-1 column: AR1, AR2 and AR6 with a decision on or before the exercise end.
bool LigneLitNMoins1(int32_t i, TDateTime DateDecision, TDateTime FinExercice);
// The year of the allocated result: the exercise end's year, one less when the decision is on or before the end.
std::string AnneeResultatAR(TDateTime FinExercice, TDateTime DateDecision);
// "2023 (bénéfice)" or "2023 (perte)" after AR2's computed amount.
std::string LibBeneficePerteAR(const std::string& Annee, Currency ResultatExercice);
// The entry's reference "ORI_RAFR" + year: the exercise end's year for a decision after it, else that year + 1;
// "ORI_RAFR0" without decision date.
std::string ReferenceEcritureAR(TDateTime DateEcr, TDateTime FinExercice, bool AvecParametres = true);

// The rows computed and entered, read as the window loads them. ValeursN/ValeursNM1: the grouping values by
// position (AR2's N-1 read from "RESULTAT" by the caller); Saisis: the entered values by position
// (MontantNonRenseigne when empty); DividendesSaisis: the entered value of AR_DIVIDENDE_A_DISTRIB.
// TotauxLignes: the totals of the AFFECT_RESULTAT lines by position (MontantNonRenseigne without lines).
// NbSomVerif receives the number of amounts to check; Rouge[i] marks row i's shown amount.
struct TChargementAR {
  std::array<Currency, NbLignesAR + 1> ValeursN{}, ValeursNM1{}, Saisis{}, TotauxLignes{};
  Currency DividendesSaisis = MontantNonRenseigne;
  // With an interim dividend entered: the total of its detail rebuilt with the saved lines (each line's entered
  // amount, else its computed one); an entered amount otherwise is marked, not counted.
  Currency TotalDetailAR13 = MontantNonRenseigne;
  TDateTime DateDecision = 0, FinExercice = 0;
  TChargementAR() {
    Saisis.fill(MontantNonRenseigne);
    TotauxLignes.fill(MontantNonRenseigne);
  }
};
struct TResultatChargementAR {
  TMontantsAR Montants;
  std::array<bool, NbLignesAR + 1> Rouge{};
  int32_t NbSomVerif = 0;
};
TResultatChargementAR ChargerMontantsAR(const TChargementAR& C);
// "Pensez à vérifier %d somme(s) !" or empty when there is nothing to check.
std::string MessageVerificationSommes(int32_t NbSomVerif);

// Rewrites the dividends to distribute: every "AR12" line deleted, one added (no account, no label) when the
// amount is not 0 and not empty.
void RemplacerLigneDividendesAR(Currency Montant);

// Leaving the dividends to distribute: their entered value (MontantNonRenseigne clears it, 0 stays 0) and the
// "AR12" line rewritten.
void EnregistrerDividendesADistribuerAR(Currency Montant);
// The answer Yes to "Voulez-vous initialiser les montants saisis ?": every AFFECT_RESULTAT and AFFECT_RESULTAT_DET
// row deleted and the entered value of the 14 groupings cleared at the revision month.
void InitialiserMontantsSaisisAR();

// ---- The detail screen of a row.
// The account prefixes of a grouping formula: "+" read as ";", "F[", "...]", "...,CD]" and "...,CC]" removed, the
// pieces between ";" trimmed (a final ";" adds none); an empty piece is the empty prefix, which every account
// matches.
std::vector<std::string> PrefixesFormuleAR(const std::string& Formule);
// The add-account window's check of a typed account: "" when accepted, else the warning.
std::string ControlerCompteAjouteAR(const std::string& Compte, const std::vector<std::string>& Prefixes,
                                    const std::vector<std::string>& Existants);
// The label (REG_LIB) and the formula (REG_FORMULE) of a booklet grouping; EGestion "Paramétrage de regroupement
// non trouvé : (%s)" when the booklet has none.
std::string LibelleRegroupementAR(const std::string& RegCode);
std::string FormuleRegroupementAR(const std::string& RegCode);
// Rebuilds the temporary table NomTable with the account detail of grouping RegCode over the balance of G (which
// has run), with the columns MT_SAISIE, AR_REF, AR_COMMENTAIRE and the index SecondKey on COMPTE; N set to 0 unless
// GarderN. The engine's failures pass on.
void PreparerTableDetailAR(const std::string& NomTable, const std::string& RegCode, bool GarderN, TGenerationES& G);
// The accounts (code, label) of the dossier's chart that begin with one of Prefixes, in code order; none without
// prefix.
std::vector<std::pair<std::string, std::string>> ComptesPrefixesAR(const std::vector<std::string>& Prefixes);
// The detail screen's opening: the detail of RegCode (computed amounts kept when GarderN), every chart account
// under the formula's prefixes that it lacks appended, then the saved lines of Ref laid over it; the chart
// accounts under the prefixes are returned (their lines cannot be deleted).
std::vector<std::string> OuvrirDetailAR(const std::string& NomTable, const std::string& RegCode, const std::string& Ref,
                                        bool GarderN, TGenerationES& G);
// The comment row of Ref in AFFECT_RESULTAT_DET, made empty when missing; its comment.
std::string CommentaireDetailAR(const std::string& Ref);
void EnregistrerCommentaireAR(const std::string& Ref, const std::string& Commentaire);
// Closing the screen: every AFFECT_RESULTAT line of Ref deleted; the rows of detail NomTable without account,
// label and amounts dropped; one line per remaining row that holds an entered amount.
void EnregistrerDetailAR(const std::string& Ref, const std::string& NomTable);
// The entered value the row keeps: the entered total; for "AR_DIVIDENDE_ACOMPTE" only when it is not empty and
// differs from the computed total (else MontantNonRenseigne).
Currency MontantSaisiAConserverAR(const std::string& RegCode, Currency TotalSaisi, Currency TotalCalcule);

// ---- Checks.
// The decision-date rule: "" when accepted, else the warning.
std::string ControlerDateDecisionAR(TDateTime Date, bool DateValide, TDateTime DebutExercice, TDateTime FinExercice);
// The checks of the unattended generation, in order: date, journal, valid date, period; "" when they pass.
std::string VerificationGenerationAR(TDateTime DateEcr, const std::string& Journal, TDateTime DateSaisie, bool DateValide,
                                     TDateTime DebutExercice, TDateTime FinExercice);
// The balance credit minus debit of the 1061 accounts over every entry line of the dossier.
Currency SoldeReserveLegale();
// The confirmation asked on closing, "" when none: the legal reserve L entered as 0 while the 1061 balance S,
// rounded to units, is below 10 % of capital C rounded to units.
std::string MessageReserveLegaleAR(Currency L, Currency S, Currency C);

// ---- The entry.
struct TComptesAR {
  std::string ResultatBenefice, RanDebiteur, ResultatPerte, RanCrediteur, ImpotsAssocies, ImpotsAssocies2019, EcartCre,
      EcartDeb;
};
// The accounts of AR_PARAM and PARAMETRE, padded with "0" to the dossier's account length.
TComptesAR LireComptesAR();
struct TLigneAffectationAR {
  std::string Ref, Compte;
  Currency Montant;  // MontantNonRenseigne: empty
};
struct TLigneDistribAR {
  int32_t AssCode = 0, UsuCode = 0;
  std::string CptAss;
  Currency MtRetenu, MtPreRetenu;
  std::string Nom;  // the partner's name and first name, for the messages
};
struct TDetailAcompteAR {
  std::string Compte;
  Currency N;
  Currency MtSaisie = MontantNonRenseigne;
};
struct TLigneEcritureAR {
  std::string Compte;
  Currency Debit, Credit;
  bool operator==(const TLigneEcritureAR&) const = default;
};
// The AFFECT_RESULTAT lines but "AR13".
std::vector<TLigneAffectationAR> LireLignesAffectationAR();
// The partners' lines of the distribution decided on DateDecision (none without one), in key order: net and
// levies of each line that has either.
std::vector<TLigneDistribAR> PreparerDistributionAR(TDateTime DateDecision);
// The lines of the allocation entry. A line reference without a number in characters 3-4 raises EGestion naming
// it before any line is built.
std::vector<TLigneEcritureAR> LignesEcritureAR(const TMontantsAR& M, std::vector<TLigneAffectationAR> Lignes,
                                               std::vector<TLigneDistribAR> Distribution,
                                               std::vector<TDetailAcompteAR> Acomptes, const TComptesAR& Comptes,
                                               TDateTime DateDecision);


// ---- The detailed print.
// One line of the detailed print: the row's position and reference, the account and its label, the computed and
// the entered or retained amounts (MontantNonRenseigne: empty), the grouping's label and the row's comment.
struct TLigneEditionAR {
  int32_t Ordre = 0;
  std::string Ref, CptCode, CptLib;
  Currency N = MontantNonRenseigne, MtSaisie = MontantNonRenseigne;
  std::string ArLib, Commentaire;
};
// The lines of the detailed print of the amounts M loaded by G for DateDecision, in row order: a computed row its
// amount (AR12 the partners' net amounts and the levies withheld), an entered row its detail by account with the
// saved lines merged, or its comment alone when it has no line. EGestion "Regroupement "%s" non trouvé !" for a
// computed row that G did not compute.
std::vector<TLigneEditionAR> LignesEditionDetailAR(TMontantsAR M, TGenerationES& G, TDateTime DateDecision);

// ---- The loading and the entry, as the allocation and its unattended generation run them.
// The 14 groupings and "AR_CAPITAL_SOCIAL", in table order.
std::vector<std::string> RegroupementsAR();
// Runs the grouping engine G into "TMP_REG_AR" over the allocation periods (N to the revision date or the
// exercise end, then the earlier exercises) and loads the rows for DateDecision: AR2's N-1 from "RESULTAT" when the
// engine computed it, else its own with Avertissement "Regroupement "RESULTAT" non trouvé !"; the entered values at
// the revision month; the totals of the AFFECT_RESULTAT lines. The engine's failures pass on.
TResultatChargementAR ChargerAffectationAR(TGenerationES& G, TDateTime DateDecision, std::string& Avertissement);
// The decision date and journal of AR_PARAM (0 and "" without row); false without row.
bool LireParametresAR(TDateTime& DateEcr, std::string& Journal);
// AR_DATE_ECR (0 clears it) and AR_JNL of the AR_PARAM row, the row made when missing.
void EcrireDateDecisionAR(TDateTime Date);
void EcrireJournalAR(const std::string& Journal);
// The allocation entry of that reference on the decision's side of the exercise end (after it for a decision
// after it, else up to it); -1 when none.
int32_t EcritureAffectationExistante(const std::string& Reference, TDateTime DateEcr);
// Fills Gen with the allocation entry of M decided on DateEcr in Journal: the lines of LignesEcritureAR on the
// day of DateEcr, each labelled "Affectation résultat " + LibBeneficePerte, under reference "ORI_RAFR" + year,
// replacing the entry that already carries it. The interim dividends are the account detail of grouping
// AR_DIVIDENDE_ACOMPTE over the balance of G (which has run) with the "AR13" lines laid over it; without G, the
// "AR13" lines entered alone.
void PreparerEcritureAR(TGenererEcritureAssistant& Gen, const TMontantsAR& M, TDateTime DateEcr, const std::string& Journal,
                        const std::string& LibBeneficePerte, TGenerationES* G = nullptr);

}  // namespace kel
