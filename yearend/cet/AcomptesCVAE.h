// The CVAE instalments (statement 1329-AC) without their window: the due dates around the current exercise, the
// reference figures the CVAE frame hands over, the three reference exercises, the values of a due date written
// into the store CFE_1329 and the instalment computed from them. The window "Gestion des acomptes" adds the
// preview of the three pages, the entry and the EDI payment (yearend/cet/qt/).
//
// A due date is a text "dd/mm/yyyy"; its values are the rows of CFE_1329 whose key is the text followed by a
// suffix ("15/06/2025_ACP"). Every amount is a currency value; Arrondi is the rounding to the euro, halves away
// from zero. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/cet/ColonnesCVAE.h"
#include "yearend/cet/FormulairesCET.h"

namespace kel {

inline constexpr const char* TableAcomptesCVAE = "CFE_1329";
// An instalment of this amount or less need not be paid.
inline constexpr int32_t SeuilDispenseAcompteCVAE = 750;
inline constexpr int NbMaxAcomptesCVAE = 15;
// From this year a due date is listed but cannot be chosen.
inline constexpr int32_t AnneeFinAcomptesCVAE = 2030;

// Every 15 June and 15 September from Debut to Fin, then the first two after Fin; at most 15.
std::vector<std::string> EcheancesAcomptesCVAE(TDateTime Debut, TDateTime Fin);
// Characters 7 to 10 of the due date (0 when they are no year).
int32_t AnneeEcheanceCVAE(const std::string& Echeance);
// The 5th character is "6" (June), "9" (September).
bool EcheanceJuinCVAE(const std::string& Echeance);
bool EcheanceSeptembreCVAE(const std::string& Echeance);

// The deduction of a small company (turnover for the test below 2,000,000) in the instalment year.
Currency DeductionAcompteCVAE(int32_t Annee);
// The additional-tax rate (percent) of year Annee from the rates by year: 0 before the first year, the year's or
// the nearest earlier one's up to the last year, the last year's from it.
double TauxTaxeAdditionnelleCVAE(int32_t Annee, const std::map<int32_t, double>& Taux);
// The same from CET_TAXE_ADD of the firm.
double TauxTaxeAdditionnelleCVAE(int32_t Annee);

// The reference figures of the three frame columns (p = 1 .. 3: N, N-1, N-2), rows 1 .. 8: the turnover when
// brought to 12 months (else 0), the reference turnover, the group turnover (else 0), the turnover for the
// 2,000,000 test, the rate shown, the value added, the retained value added, the contribution; and the four
// period captions (N-2, N-1, N and the second N line).
struct TReferencesAcompteCVAE {
  std::array<std::array<Currency, 3>, 8> Champ{};
  std::array<std::string, 4> Dates;
  Currency& operator()(int Ligne, int p) { return Champ.at(Ligne - 1).at(p - 1); }
  Currency operator()(int Ligne, int p) const { return Champ.at(Ligne - 1).at(p - 1); }
};
// What the frame's "Acomptes..." hands over.
TReferencesAcompteCVAE ReferencesAcompteCVAE(const TEntreesCVAE& Entrees, const TCalculCVAE& Calcul,
                                             const TColonnesCVAE& Colonnes);

// One item of the reference-exercise choice (index 0: N-2, 1: N-1, 2: N; item i stands for p = 3 - i).
struct TExerciceReferenceCVAE {
  std::string Libelle;
  bool NonConcerne = false;  // "Pas d'exercice"
};
// The three items from CET_CVAE and the period captions.
std::array<TExerciceReferenceCVAE, 3> ExercicesReferenceCVAE(const std::array<std::string, 4>& Dates);
// Item 1 (N-1) when the definitive edition date is set and the due date lies in the exercise, else item 2 (N).
int ExerciceReferenceParDefautCVAE(bool EditionDefinitive, const std::string& Echeance, TDateTime Debut, TDateTime Fin);

// The data of the instalment window.
class TAcomptesCVAE {
public:
  TMagasinFormulaireCET Magasin{TableAcomptesCVAE};
  TReferencesAcompteCVAE References;
  std::vector<std::string> Echeances;  // in list order
  std::set<int> DejaGeneres;           // due dates that have rows
  int32_t MillesimeAcompte = 0;
  bool AcompteJuin = false;

  // The due dates of the current exercise and which were generated.
  void ChargerEcheances();
  // "Acompte au <date>", " - Acompte déjà généré" when generated.
  std::string LibelleEcheance(int Index) const;
  bool EcheanceSelectionnable(int Index) const;

  // The three pages "1329AC1.VRE" .. "1329AC3.VRE" of a year folder of the reports directory.
  static std::vector<std::string> Pages(int32_t Millesime);
  // The rows of the three pages of that year for the due date.
  void CreerCles(int32_t MillesimePages, const std::string& Echeance);

  // The values of the due date (the generation's step 5 without the instalment): the tax office, the dossier's
  // telephone and e-mail, the due date, the rate, the reference figures of exercise p (1 .. 3; row 8 of p
  // replaced by the contribution at the rate of the instalment year), the switches. Sets MillesimeAcompte and
  // AcompteJuin.
  void EcrireValeurs(int Index, int p);
  // The instalment of the due date Index from exercise p: ACP, instalment due and to pay, fees, total.
  // EGestion "Clé de fusion "%s" non trouvé !" for a value the pages do not hold.
  void CalculerAcompte(int Index, int p, bool Juin);

  // The generation of the statement without its preview ("Génération" when Calculer, "Aperçu" otherwise) for the
  // due date Index and the reference item Item (-1: none selected). Its questions and messages go through the
  // message box; the due dates are loaded again at the end. Apercu: the pages of MillesimePages are to be shown
  // (with the filling window when Calculer).
  struct TGeneration {
    bool Apercu = false;
    int32_t MillesimePages = 0;
    bool Regenere = false;
  };
  TGeneration Generer(bool Calculer, int Index, int Item, int32_t MillesimeLiasse, const std::set<int>& NonConcernes);

  // Yes: the generation goes on with the pages of MillesimeLiasse.
  static std::string QuestionCerfaIndisponible(int32_t Millesime);
  static std::string QuestionRegeneration(const std::string& Echeance);
  static std::string AvertissementRegeneration(const std::string& Echeance);
};

// ---- The window's buttons, entry and EDI payment ---------------------------------------------------------------

// The buttons of the window for the selected due date Index and reference item Item (-1: none).
struct TBoutonsAcompteCVAE {
  bool Generation = false, Apercu = false, EDI = false, Ecriture = false, VisuEcr = false, SuppEcr = false;
};
TBoutonsAcompteCVAE BoutonsAcompteCVAE(int Index, int Item, const std::set<int>& NonConcernes, bool DejaGenere, bool AccesWeb,
                                       int32_t NbEcritures);

// The entry references of a due date: "<date>CET_ACET", and "<date>CET_ACP" of the older form.
std::string ReferenceAcompteCVAE(const std::string& Echeance);
std::string AncienneReferenceAcompteCVAE(const std::string& Echeance);
// The entries of the due date under either reference.
int32_t NombreEcrituresAcompteCVAE(const std::string& Echeance);
// The entry "Visu. Ecr." shows: the older form's on the side of the exercise end when there is one, else the
// current form's; 0 when none.
int32_t EcritureAcompteAVisualiserCVAE(const std::string& Echeance);
// "Suppr. Ecr." after its confirmation: every entry of the older form when one exists, else of the current form.
void SupprimerEcrituresAcompteCVAE(const std::string& Echeance);

// The instalment entry pending in Gen: the instalment account (CET_PARAM_CPT_ACPT), the journal CET_JNL and its
// counterpart JNL_CF0, each missing one a warning; then the total of the due date, 0 said and nothing built, 750
// or less asked. Debit on the instalment account, credit on the counterpart, on the due date, reference
// "<date>CET_ACET". False when nothing is pending. EGestion "Clé de fusion "%s" non trouvé !" without total.
bool PreparerEcritureAcompteCVAE(TGenererEcritureAssistant& Gen, const TMagasinFormulaireCET& Magasin, const std::string& Echeance);
// After the preview or the reconciliation: a transfer deletes the entries of the older form.
void TerminerEcritureAcompteCVAE(TGenererEcritureAssistant& Gen, const std::string& Echeance);

// The amount the EDI payment takes: "_P" of the due date, else "_TOTAL"; EGestion "Clé de fusion "%s" ou "%s" non
// trouvé !" with both keys when neither exists.
Currency MontantAPayerAcompteCVAE(const TMagasinFormulaireCET& Magasin, const std::string& Echeance);
// The checks before the EDI payment window: the SIREN with letters, no due date selected; empty when it may open.
std::string VerifierEDIAcompteCVAE(int Index);
// The question for an amount of 750 or less; empty above.
std::string QuestionEDIAcompteCVAE(Currency APayer);

// The texts of the window's help.
std::string AideAcomptesCVAE();

}  // namespace kel
