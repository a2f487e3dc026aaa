// The add-back and deduction form 2033-B of the simplified regime, without its window: its 19 lines (312 ...
// 372), each computed from a booklet grouping over the balances or entered (an extra-accounting value, justified
// by the line's lines of IMPOT_SOCIETE of statement "2033-B"), the check of the entered amounts against their
// lines (the sums to verify, counted but blocking neither the corporate-tax computation nor the print), the
// detail files of lines 330 and 350 kept in step with the computed amounts and the accounted fines, the totals
// (352 or 354) and the fiscal result (370 or 372).
//
// Same line model as form 2058-A (CasesFormulaireIS.h). Main thread; one form at a time.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "accounting/ValeursRevision.h"
#include "foundation/KELTypes.h"
#include "yearend/corporatetax/addbacks/CasesFormulaireIS.h"

namespace kel {

class TGenerationES;

inline constexpr int NbCases2033B = 19;
// The lines in the form's order; Cpt 1 .. 19 is CasesFormulaire2033B()[Cpt - 1].
const std::array<TCaseFormulaireIS, NbCases2033B>& CasesFormulaire2033B();
// Cpt of line Ref, 0 when none.
int IndexCase2033B(const std::string& Ref);

// The detail files of lines 330 and 350 (name before the year).
inline constexpr const char* NomDetail2033B330 = "2033B_DET1-1_";
inline constexpr const char* NomDetail2033B350 = "2033B_DET2-1_";

// Puts detail file Nom of line Ligne in step with Calcule: the standard line of CodeFixe (when it has one) takes
// MontantFixe when that is not 0 or the file already holds it; the line LibAuto carries what of Calcule the lines
// not beginning with CodeAuto leave unexplained, and goes when nothing is left. Every rewrite names Ligne as the
// button of the 2033-B header. The file's new total.
Currency ReconcilierFichierDetail(const std::string& Nom, const std::string& Ligne, const std::string& CodeAuto,
                                  const std::string& LibAuto, Currency Calcule, const std::string& CodeFixe,
                                  Currency MontantFixe);

class TFormulaire2033B {
public:
  static constexpr const char* NomTableRegroupements = "TMP_REGROUP_IS_2033B";
  static constexpr const char* NomTableDetail = "TMP_IS_REF_2033";

  TFormulaire2033B();
  ~TFormulaire2033B();
  TFormulaire2033B(const TFormulaire2033B&) = delete;
  TFormulaire2033B& operator=(const TFormulaire2033B&) = delete;

  TGenerationES& GenerationES() { return *FGenerationES; }

  // Computes and checks every line, reconciles the detail files of 330 and 350 (their totals shown as entered
  // and stored as "RS330" and "RS350"), then the totals and the result. With PasEditionTIQR (the window on
  // screen), sums to verify leave "Pensez à vérifier %d somme(s) !" in FMessageVerification. The periods are
  // taken again when PasEditionTIQR is false.
  void ChargementRegroupement(bool PasEditionTIQR);

  // The contribution of line Cpt (1 .. 19) to the totals.
  Currency CalculTotaux(int Cpt) const;
  // 352 or 354 from the accounting result, the add-backs and the deductions.
  void TotalReintegDeduction();
  // 370 or 372: 352 - 354 + 356 - 360, signed.
  void TotalResultatFiscal();

  // The reduced-rate window's amounts: 352, 360 (0 when blank), 370 (0 when blank).
  TMontantsTauxReduit MontantsTauxReduit() const;

  const TEtatCaseIS& Etat(int Cpt) const { return FEtats.at(static_cast<size_t>(Cpt - 1)); }
  const TEtatCaseIS& Etat(const std::string& Ref) const { return Etat(IndexCase2033B(Ref)); }
  // The entered amount of a line after its detail entry or its screen: kept as entered even when it equals the
  // computed total; its marks of the last loading cleared.
  void DefinirSaisi(const std::string& Ref, Currency Resultat);

  int NbSomVerif() const { return FNbSomVerif; }

  // Set by the corporate-tax generator while it drives the form hidden.
  bool FGenAuto = false;
  std::string FMessageVerification;
  // The amounts of lines 330 and 350 once their detail files were reconciled.
  Currency FMt330, FMt350;
  // The last stored-line total compared with an entered amount.
  Currency MtComparaison;

private:
  TEtatCaseIS& EtatModifiable(int Cpt) { return FEtats.at(static_cast<size_t>(Cpt - 1)); }
  void AfficherSaisi(int Cpt, Currency Montant, bool& MtCompAff);

  std::unique_ptr<TGenerationES> FGenerationES;
  std::array<TEtatCaseIS, NbCases2033B> FEtats{};
  int FNbSomVerif = 0;
};

}  // namespace kel
