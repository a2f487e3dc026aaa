// The detail rows a return taxed on receipts carries (DUS_TVA, REGUL_TVA): the customers' amounts due incl. tax at
// the end of the month or of the previous exercise, and the corrections (credit notes, advance invoices and
// invoices to issue, regularisations). The rules the month windows and the gross VAT entry share: the amounts
// derived at posting, the checks before posting against a memory copy of the table, the totals, the carried and
// already regularised amounts of a "REGU" correction, the regularisations proposed again each month and the
// zero-base rows dropped at closing. Values reach SQL as literals. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// The correction types, code and label, in the chooser's order.
const std::vector<std::pair<std::string, std::string>>& TypesCorrectionTVA();

struct TDusTVA {
  int32_t Code = 0, CtCode = 0;  // DUT_CODE (0 before storing), the return
  std::string Operation, CodeTVA;
  Currency Creance, CreanceDouteuse, EffetARecevoir, EscompteNonEchu, Autres, AvanceClient;
  bool ReportEx = false;
  TDateTime DateTaux = 0;  // 0: the reader's default date
  // The five amounts less the advances, rounded.
  Currency TTC() const;
  // The VAT included in the TTC at the rate, rounded.
  Currency TVA(Currency Taux) const;
};

struct TRegulTVA {
  int32_t Code = 0, CtCode = 0;  // RGT_CODE (0 before storing), the return
  std::string Type, Operation, CodeTVA, Libelle = "Régularisation";
  Currency MontantHT, TTC;
  bool ReportEx = false;
  TDateTime DateTaux = 0;
  bool Regularisation() const { return Type == "REGU"; }
  // The base at the rate, rounded.
  Currency TVA(Currency Taux) const;
};

// "REGU": TTC = base x rate / 100 + base; the other types: base = TTC / (1 + rate / 100); rounded.
void DeriverMontantRegulTVA(TRegulTVA& Ligne, Currency Taux);
// The rate of the code at the row's date, else at the default date; 0 when the code has none then.
Currency TauxLigneTVA(const std::string& CodeTVA, TDateTime DateTaux, TDateTime DateDefaut);
// The designation as shown and compared: a former CA3 line code in its current code on the CA3 form.
std::string DesignationTVA(const std::string& Operation, TTypeTVA Type);

// The memory copies: every row of the table, in code order.
std::vector<TDusTVA> LireDusTVA();
std::vector<TRegulTVA> LireRegulTVA();
// The rows of one return, carried or of the month.
std::vector<TDusTVA> DusDeLaDeclaration(const std::vector<TDusTVA>& Copie, int32_t CtCode, bool ReportEx);
std::vector<TRegulTVA> RegulsDeLaDeclaration(const std::vector<TRegulTVA>& Copie, int32_t CtCode, bool ReportEx);

// The first failed check's message, empty when the row may be posted. A duplicate is another row of the same
// return and flag with the same VAT code, designation (as compared) and rate date, and for corrections the same type.
std::string VerifierDusTVA(const TDusTVA& Ligne, const std::vector<TDusTVA>& Copie, TTypeTVA Type);
std::string VerifierRegulTVA(const TRegulTVA& Ligne, const std::vector<TRegulTVA>& Copie, TTypeTVA Type);

// Inserts (code 0, the new code written back) or updates the row; a correction's derived amount is computed
// first at the rate of its date, else of DateDefaut.
void EnregistrerDusTVA(TDusTVA& Ligne);
void EnregistrerRegulTVA(TRegulTVA& Ligne, TDateTime DateDefaut);
void SupprimerDusTVA(int32_t Code);
void SupprimerRegulTVA(int32_t Code);

struct TTotauxDusTVA {
  Currency Creance, CreanceDouteuse, EffetARecevoir, EscompteNonEchu, Autres, AvanceClient, TVA;
  Currency General;  // the sum of the rows' TTC
};
TTotauxDusTVA TotaliserDusTVA(const std::vector<TDusTVA>& Lignes, TDateTime DateDefaut);

// A return as the look-ups of the "REGU" corrections see it.
struct TPeriodeDeclarationTVA {
  int32_t CtCode = 0, Annee = 0, Mois = 0;
  bool Acompte = false, Groupe = false;
  int32_t Assujetti = 0;
};
std::vector<TPeriodeDeclarationTVA> LirePeriodesDeclarationsTVA();

struct TTotauxRegulTVA {
  Currency TTC, HT, TVA;                                    // every row
  Currency ReguExPcd, ReguDejaEff, ReguTTC, ReguHT, ReguTVA;  // the "REGU" rows
  Currency ResteARegulariser;                               // carried - already made - HT of the "REGU" rows
};
// For a "REGU" row: the base of the last carried correction alike (VAT code, designation, type and rate date) on
// the returns of the exercise's first month; 0 otherwise.
Currency RegulExercicePrecedentTVA(const TRegulTVA& Ligne, const std::vector<TRegulTVA>& Copie,
                                   const std::vector<TPeriodeDeclarationTVA>& Declarations, TDateTime DebutEx);
// For a "REGU" row: the bases of the corrections alike (rate date not compared) of the returns from the exercise
// start to before the month; 0 otherwise.
Currency RegulDejaEffectueeTVA(const TRegulTVA& Ligne, const std::vector<TRegulTVA>& Copie,
                               const std::vector<TPeriodeDeclarationTVA>& Declarations, TDateTime DebutEx, int32_t Annee,
                               int32_t Mois);
TTotauxRegulTVA TotaliserRegulTVA(const std::vector<TRegulTVA>& Lignes, const std::vector<TRegulTVA>& Copie,
                                  const std::vector<TPeriodeDeclarationTVA>& Declarations, TDateTime DebutEx, int32_t Annee,
                                  int32_t Mois);

// The carried "REGU" corrections of the exercise's opening month proposed again on the return, with zero amounts,
// in one write block; the number of rows added.
int32_t ProposerRegularisationsTVA(int32_t CtCode, int32_t Annee, int32_t Mois);
// Every correction of the return left with a zero base, carried or not.
void SupprimerRegulSansBaseTVA(int32_t CtCode);

}  // namespace kel
