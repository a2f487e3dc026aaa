// The employers' participation in the construction effort of one column of the assistant (an exercise: suffix "_1",
// "" or "P1" after the base column names ending in "_N"): the abatement of both bases (1/9 and 8/9), the amounts
// due at their rates, the total and the whole-euro remainder; the reading of a column from EFFORT_CONSTRUCTION,
// PEC_TAUX and the rates of PEC_PARAM (dossier over firm), the "already paid" amount stored back, and the year-end
// entry's lines with the 8/9 extra-accounting value.
//
// An amount not entered is empty (std::nullopt) and counts as 0; an abatement code outside 0 to 3 is no abatement.
// Main thread, a dossier open, for what reads or writes the bases.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;
class TORIGenRetour;

using TMontantPEC = std::optional<Currency>;

// The discharge modes of PEC_LIB_N.
enum TModeLiberatoire : int32_t { mlPasDeDecision = 0, mlSubventionsRevocables = 1, mlSubventionsIrrevocables = 2, mlAutresDecisions = 3 };

struct TColonnePEC {
  TMontantPEC Base19, Base89, MontantDuSaisi, DejaPaye;
  Currency Taux19, Taux89;
  int32_t CodeAbattement = 0;
  int32_t ModeLiberatoire = mlPasDeDecision;
};

struct TResultatPEC {
  Currency TauxAbattement;
  Currency Deduction19, Deduction89, BaseAbattue19, BaseAbattue89, MontantDu19, MontantDu89, TotalMontantDu;
  // Whole euros, a half going away from zero.
  int64_t ResteAPayer = 0;
};

// 0, 25, 50, 75 for the codes 0 to 3; 0 for any other.
Currency TauxAbattementPEC(int32_t Code);
TResultatPEC CalculerColonnePEC(const TColonnePEC& Colonne);

// The column of that suffix: EFFORT_CONSTRUCTION's row (none: nothing entered), PEC_TAUX's codes, the rates
// PEC_TX19_N and PEC_TX89_N with the suffix, dossier over firm (set nowhere: 0).
TColonnePEC LireColonnePEC(const std::string& Suffixe);
// PEC_PAYER_N of the suffix takes the amount or becomes empty; nothing written when it holds it already.
void EnregistrerDejaPayePEC(const std::string& Suffixe, const TMontantPEC& Montant);
// One entered column of EFFORT_CONSTRUCTION (a base name ending in "_N" and the suffix), the row made when the table
// has none; another name writes nothing.
void EnregistrerMontantPEC(const std::string& Base, const std::string& Suffixe, const TMontantPEC& Montant);
// PEC_TAUX gets its empty row when it has none.
void PreparerTauxPEC();
// The abatement code (Liberatoire false) or the discharge mode of the suffix's exercise into PEC_TAUX's row (made
// when missing); a code outside 0 to 3 writes nothing.
void EnregistrerCodePEC(bool Liberatoire, const std::string& Suffixe, int32_t Code);

struct TComptesPEC {
  std::string ChargeNonSub, BilanNonSub, ChargeSub, BilanSub;
};
TComptesPEC LireComptesPEC();

// A column as the entry sees it.
struct TColonneEcriturePEC {
  int64_t ResteAPayer = 0;
  Currency MontantDu89;
  TMontantPEC DejaPaye;
  int32_t ModeLiberatoire = mlPasDeDecision;
  int32_t Annee = 0;
  bool Ouverte = true;
};

struct TPaireEcriturePEC {
  std::string CompteCharge, CompteBilan, Libelle;
  Currency Montant;
};
struct TEcriturePEC {
  std::vector<TPaireEcriturePEC> Paires;
  // The "S9K" value, whole euros; absent when the 8/9 value is 0.
  std::optional<int64_t> ValeurS9K;
};

// The pairs of the previous then the current column (a remainder not zero, the column open), the accounts by
// the column's discharge mode; the 8/9 value: each open column not in mode 2 adds its 8/9 amount due less what
// was paid.
TEcriturePEC EcriturePEC(const TComptesPEC& Comptes, const TColonneEcriturePEC& Precedent, const TColonneEcriturePEC& EnCours);
// Why the automatic generation cannot run, "" when it can.
std::string VerificationGenerationPEC(TDateTime DateRevision, const std::string& Journal, int64_t RestePrecedent, int64_t ResteEnCours);

inline constexpr const char* ReferenceEcrPEC = "ORI_RPEC";

// The two columns of the open dossier as the assistant shows them: suffixes by the revision date, the current one
// open by the charge-account analysis (a closed previous column keeps its amount labels, which the entry reads).
struct TColonnesDossierPEC {
  std::string SufPrecedent, SufEnCours;
  bool EnCoursOuvert = true, ApresFinExercice = false;
  int32_t AnneePrecedent = 0, AnneeEnCours = 0;
};
TColonnesDossierPEC ColonnesDossierPEC();
void ColonnesEcriturePEC(const TColonnesDossierPEC& Colonnes, TColonneEcriturePEC& Precedent, TColonneEcriturePEC& EnCours);
// The pending entry on Gen: the pairs and the "S9K" value of the period (N, or N+1 after the exercise end).
void PreparerEcriturePEC(TGenererEcritureAssistant& Gen, const TComptesPEC& Comptes, const TColonnesDossierPEC& Colonnes,
                         const TColonneEcriturePEC& Precedent, const TColonneEcriturePEC& EnCours);
// The automatic generation of the year-end control; the caller owns the result.
std::unique_ptr<TORIGenRetour> GenererEcriturePECAuto(bool SaisieAnaAuto);

// ---- The parameter window's rules on the rates.
// The message of a rate above 100 % (100 accepted) typed in the window's edit of that part and column, "" when
// accepted.
std::string ControleTauxPEC(bool Second, bool Precedent, Currency Taux);
// The two rates of a column typed in the window, stored as the dossier's values: empty when not typed or equal to
// the firm's, so that the firm's later changes reach the dossier. A rate whose Ecrire is false (left as shown) is
// not written.
void EnregistrerTauxPEC(const std::string& Suffixe, const TMontantPEC& Taux19, const TMontantPEC& Taux89, bool Ecrire19 = true,
                        bool Ecrire89 = true);
// The dossier's rates of both columns emptied (the firm's apply), when the dossier's table has a row.
void RetablirTauxCabinetPEC(const std::string& SufPrecedent, const std::string& SufEnCours);

}  // namespace kel
