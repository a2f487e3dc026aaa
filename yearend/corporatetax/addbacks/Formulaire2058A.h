// The add-back and deduction form 2058-A of the normal regime, without its window: the 41 boxes of the form,
// each computed from a booklet grouping over the balances or entered (an extra-accounting value, justified by
// the box's lines of IMPOT_SOCIETE), the check of every entered amount against its lines (the sums to verify,
// which block the corporate-tax computation and the detail print), the totals I (WR) and II (XH) and the
// fiscal result (XI or XJ, then XN or XO), stored signed as the extra-accounting value "BIC_2058A_RF_XNXO".
//
// The amounts are Currency values, MontantNonRenseigne standing for a blank. Main thread; one form at a time.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <vector>

#include "accounting/ValeursRevision.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"
#include "yearend/corporatetax/MontantsIS.h"
#include "yearend/corporatetax/addbacks/CasesFormulaireIS.h"

namespace kel {

class TGenerationES;


using TCase2058A = TCaseFormulaireIS;

inline constexpr int NbCases2058A = 41;
// The boxes in the form's order; Cpt 1 .. 41 is CasesFormulaire2058A()[Cpt - 1].
const std::array<TCase2058A, NbCases2058A>& CasesFormulaire2058A();
// Cpt of box Ref ("XB" for the WXB lines' box), 0 when none.
int IndexCase2058A(const std::string& Ref);

using TEtatCase2058A = TEtatCaseIS;

class TFormulaire2058A {
public:
  TFormulaire2058A();
  ~TFormulaire2058A();
  TFormulaire2058A(const TFormulaire2058A&) = delete;
  TFormulaire2058A& operator=(const TFormulaire2058A&) = delete;

  TGenerationES& GenerationES() { return *FGenerationES; }

  // Exercise N to the revision date (the exercise's end when none), then the earlier exercises the dossier keeps.
  static TPeriodes PeriodesEnCours();
  // Computes and checks every box, then the totals and the result. With PasEditionTIQR (the window on screen),
  // sums to verify leave "Pensez à vérifier %d somme(s) !" in MessageVerification; without, no message. The
  // periods are taken again when PasEditionTIQR is false.
  void ChargementRegroupement(bool PasEditionTIQR);
  // Box I7 rebuilt from its grouping "IMPOT_SOCIETE" and checked against its entered amount.
  void VerifierI7();

  // The contribution of box Cpt (1 .. 41) to the totals.
  Currency CalculTotaux(int Cpt) const;
  void TotalReintegration();
  void TotalDeduction();
  void TotalResultFiscal();

  // The reduced-rate window's amounts: XI, the contribution of XL, XN (0 when blank).
  TMontantsTauxReduit MontantsTauxReduit() const;

  const TEtatCase2058A& Etat(int Cpt) const { return FEtats.at(static_cast<size_t>(Cpt - 1)); }
  const TEtatCase2058A& Etat(const std::string& Ref) const { return Etat(IndexCase2058A(Ref)); }
  // The entered amount of a box after its detail entry: MontantNonRenseigne when equal to its computed total; its
  // marks of the last loading cleared.
  void DefinirSaisi(const std::string& Ref, Currency Resultat, Currency TotalCalcule);
  // The computed amount of a box shown white again (after its detail entry), until the next loading.
  void BlanchirCalcule(const std::string& Ref);

  int NbSomVerif() const { return FNbSomVerif; }
  // "Impossible de calculer, il y a %d somme(s) à vérifier !" while sums are to verify, else "".
  std::string RefusCalculIS() const;
  // "Impossible d'éditer, il y a %d somme(s) à vérifier !" while sums are to verify, else "".
  std::string RefusEdition() const;

  // Set by the corporate-tax generator while it drives the form hidden.
  bool FGenAuto = false;
  std::string FMessageVerification;

private:
  TEtatCase2058A& EtatModifiable(int Cpt) { return FEtats.at(static_cast<size_t>(Cpt - 1)); }
  void AfficherSaisi(int Cpt, Currency Montant, bool& MtCompAff);
  bool ControlerSousLigne(const std::string& RegCode, const std::string& Ref);
  bool SousLigneDifferente(const std::string& RegCodeSaisi, const std::string& Code, const std::vector<std::string>& Codes,
                           const std::string& Ref);

  std::unique_ptr<TGenerationES> FGenerationES;
  std::array<TEtatCase2058A, NbCases2058A> FEtats{};
  int FNbSomVerif = 0;
};

}  // namespace kel
