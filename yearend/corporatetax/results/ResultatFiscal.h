// The fiscal-result forms of the dossiers not taxed through the statements 2058-A / 2033-B, without their
// windows: 2151 (agricultural chart, normal regime), 2139-B (agricultural chart, another regime), 2036 (SCM, a BNC
// and a BIC column) and 2035 (non-commercial charts under the letter "R"). Each form computes the groupings of its
// lines with the booklet engine for the current period, reads its entered ("divers") lines from the
// extra-accounting store, derives its totals and the fiscal result, and fills the one-row table of its detail
// print, whose rows are given here too. Which form a dossier states its result on is ChoixResultatFiscal.
//
// The amounts are Currency values, MontantNonRenseigne standing for an absent value, which never enters a sum.
// Main thread; one form at a time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

class TGenerationES;

enum class TFormeResultatFiscal { rf2151, rf2139B, rf2036, rf2035 };

// The fiscal-result window of the corporate-tax assistant for the open dossier.
enum class TChoixResultatFiscal { cr2036, cr2035, cr2139B, cr2033B, cr2151, cr2058A };
// From the reference chart, the taxation letter and the tax regime, in this order: "SCM" 2036; letter "R" with
// "BNC", "BNA" or "NOT" 2035; a regime other than "RN": 2139-B for "AGR" under "R", else 2033-B; regime "RN": 2151
// for "AGR" under "R", else 2058-A.
TChoixResultatFiscal ChoixResultatFiscal(const std::string& Plan, char Imposition, const std::string& Regime);

struct TLigneResultatFiscal {
  std::string RegCode, Ref;
  TCalcSaisie CalcSaisie;
};

// How a line's amount label is shown.
enum class TCouleurLigneResultat {
  clrCalcule,      // computed: white, blue font
  clrSaisi,        // an entered value: "JAUNE_VR"
  clrSaisiAbsent,  // no entered value: $BFD3AD, amount 0
};

struct TEtatLigneResultat {
  Currency Montant = MontantNonRenseigne;
  bool Visible = true;
  TCouleurLigneResultat Couleur = TCouleurLigneResultat::clrCalcule;
};

// A row of a detail print: the code printed at the left, the label, the amount (and the BIC column of 2036; the
// 2035 block heading as a row of its own with Titre).
struct TLigneEditionResultat {
  std::string Code, Libelle;
  Currency Montant;
  Currency MontantBIC = MontantNonRenseigne;
  bool Titre = false;
};

class TResultatFiscal {
public:
  // The lines of the form (2035: its grouping codes by the chart Plan).
  TResultatFiscal(TFormeResultatFiscal Forme, const std::string& Plan);
  ~TResultatFiscal();
  TResultatFiscal(const TResultatFiscal&) = delete;
  TResultatFiscal& operator=(const TResultatFiscal&) = delete;

  TFormeResultatFiscal Forme() const { return FForme; }
  // "2151", "2139B", "2036", "2035".
  std::string Code() const;
  const std::vector<TLigneResultatFiscal>& Lignes() const { return FLignes; }
  TGenerationES& GenerationES() { return *FGenerationES; }
  // "TMP_REGROUP_" + the code.
  std::string NomTableRegroupements() const;

  // Exercise N to the revision date (the exercise's end when none), then the earlier exercises the dossier keeps.
  static TPeriodes PeriodesEnCours();
  // Computes the groupings and every line, then the totals and the result. The periods are taken again when
  // PasEditionTIQR is false.
  void ChargementRegroupement(bool PasEditionTIQR);

  // What a label shows: a line's Ref, or "Tot1" / "Tot2" (2139-B), "CE" / "CN" (2035), "Resultat" (2036). Null for
  // a line without label.
  const TEtatLigneResultat* Etat(const std::string& Ref) const;
  // The heading of the accounting result ("BENEFICE COMPTABLE DE L'EXERCICE" or "PERTE COMPTABLE DE L'EXERCICE";
  // 2151 and 2139-B keep the last one while the result is 0).
  std::string Entete;

  // The entered line of detail button Ref: its detail statement and its grouping; false for another button.
  bool DetailLigne(const std::string& Ref, std::string& Etat, std::string& Regroupement) const;
  // The page layouts (without ".VRE") and the detail pages of the print of all pages, with their titles.
  std::vector<std::pair<std::string, std::string>> PagesCerfa() const;

  // The print's one-row table TMP_ED_<code>, rebuilt from the lines as last loaded; Avancer once per line.
  // EGestion "Regroupement "%s" non trouvé !" for a computed line missing from the grouping table (the values
  // written so far stay).
  std::string NomTableEdition() const;
  void RemplirTableEdition(const std::function<void()>& Avancer = {});

private:
  void ChargerLigne(const TLigneResultatFiscal& L);
  void TotalResultFiscal(const std::string& Total1, const std::string& Total2, const std::string& Benefice,
                         const std::string& Deficit);

  TFormeResultatFiscal FForme;
  std::string FPlan;
  std::vector<TLigneResultatFiscal> FLignes;
  std::unique_ptr<TGenerationES> FGenerationES;
  std::map<std::string, TEtatLigneResultat> FEtats;
};

// The accounting-method boxes of page 2035-A, month 0, ticked "X" in EC_LIB: "S35RD" for receipts-and-expenses
// accounting (PAR_DEPENSES_RECETTES), "S35CD" otherwise. Set from the parameter when neither has a row; when
// either has one, set again only under receipts-and-expenses accounting, the stored ticks kept otherwise.
void MarquerMethodeComptable2035();

// The rows of the detail print from the print table's row (a column missing or empty counts 0); 2036 takes the
// accounting result R (debit minus credit of the classes 6 to 8, positive for a loss).
std::vector<TLigneEditionResultat> LignesEditionResultat(TFormeResultatFiscal Forme,
                                                         const std::map<std::string, Currency>& Valeurs, Currency R);
// The row of the print table of a form (its columns by name, an empty column absent); empty when it has no row.
std::map<std::string, Currency> LireTableEditionResultat(TFormeResultatFiscal Forme);

}  // namespace kel
