// Quick entry of a periodic VAT return (CA3, its single-taxable-person member variant, CA12): the user types
// pre-tax bases of collected VAT and deductible VAT per form line and VAT code, and the single boxes; the
// other amount comes from the code's rate at a date, every amount in whole euros (halves away from zero).
// TSaisieRapideTVA holds the typed rows and boxes, gives the totals per code and stores a complete return
// (CERFA_TVA, LIGNE_CERFA_TVA, SAISIE_HT) as the computed return does. The validation runs in one store
// transaction: a failure leaves nothing of the new return behind, so no header without lines passes for a
// stored return. Main thread; reads and writes the open dossier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// One typed row: tab 0 collected VAT (a pre-tax base), 1 deductible VAT (a VAT amount).
struct TLigneSaisieRapideTVA {
  int32_t Onglet = 0;
  std::string Designation;  // a full line label; its first two characters are the line
  std::string CodeTVA;
  Currency Saisie;          // whole euros
  Currency Taux;
  TDateTime DateTaux = 0;   // validity date of the chosen code row; 0: the return's month
};

// One row of the totals per VAT code of a tab.
struct TTotalSaisieRapideTVA {
  std::string CodeTVA;
  Currency Taux, HT, TVA;
  bool operator==(const TTotalSaisieRapideTVA&) const = default;
};

// The boxes typed outside the grid, whole euros (see Enregistrer for the lines they are written as).
struct TCasesSaisieRapideTVA {
  Currency Ligne15Ou17;    // CA3 15, CA12 17
  Currency Monaco;         // CA3 18
  Currency ReportCredit;   // CA3 22, CA12 24
  Currency CA3_26, CA3_29, CA3_2C, CA3_5B;
  Currency CA12_15, CA12_18, CA12_25, CA12_50, CA12_52;
  std::string PourcentageCA12 = "0";  // CA12 "POURC_DED"
};

class TSaisieRapideTVA {
public:
  TTypeTVA Type = TTypeTVA::ttvaCA3;
  int32_t Annee = 0, Mois = 0;
  bool Neant = false;
  // The paid-leave instalment asked for (June or July); the return then carries CT_CP, which the next month's
  // regularisation looks for.
  bool AcompteCP = false;
  // Paid-leave amounts proposed for this return: the regularisation of the month after, or the instalment.
  bool RegulCPGeneree = false, AcompteCPGenere = false;
  std::vector<TLigneSaisieRapideTVA> Lignes;
  TCasesSaisieRapideTVA Cases;

  // The first day of the return's month: the rate date of a row without its own.
  TDateTime DateTVA() const;
  // The totals per code, rate and rate date of the tab, and the two sums (the VAT one with the boxes of the tab
  // counted in it).
  std::vector<TTotalSaisieRapideTVA> Totaux(int32_t Onglet, Currency* TotalHT = nullptr, Currency* TotalTVA = nullptr) const;
  // The VAT of the collected rows of the line (CA3 "B2" intra-community acquisitions, "A4" imports).
  Currency TVAParLigne(const std::string& Ligne) const;
  // Stores the return; its CT_CODE. EGestion on a failure, the new return then wholly absent.
  int32_t Enregistrer();
  // The rows of the last return stored (in the order year, month, instalment, group, kind) as the grid's
  // template: same lines, codes and rate dates, amounts at 0; rows outside the form's two tabs or without a
  // label are left out. Nothing without a periodic return stored. Then the paid-leave amounts
  // (ProposerMontantsCP).
  void ChargerModele();
  // In July or August after a previous month stored with the paid-leave instalment: that month's credit as the
  // carried credit, else its total to pay in box 2C (the regularisation). Else, with AcompteCP: the previous
  // month's credit as the carried credit, else 80 % of its total to pay in box 5B (the instalment).
  void ProposerMontantsCP();

private:
  Currency TauxA(const TLigneSaisieRapideTVA& L) const;
};

// A whole-euro amount, halves away from zero.
Currency ArrondiSaisieRapideTVA(Currency Montant);
// The labels of the tab's pick list for the dossier's form.
std::vector<std::string> DesignationsSaisieRapideTVA(int32_t Onglet);
// The first label that begins with the text (as many characters as typed); the first label for an empty text;
// empty when none matches.
std::string CompleterDesignationTVA(const std::string& Texte, const std::vector<std::string>& Liste);
// The check of the period text "mm/yyyy": empty when it may go on (Annee, Mois then set), else the message.
// A month before the exercise sets AvantExercice (the caller asks whether to go on).
std::string ControlerPeriodeSaisieRapideTVA(const std::string& Texte, int32_t& Annee, int32_t& Mois, bool& AvantExercice);
// "Le Cerfa existe déjà..." when a periodic return of the month is stored (ordinary or member); else empty.
std::string DeclarationExistanteSaisieRapideTVA(int32_t Annee, int32_t Mois);
// The VAT codes with a rate and no collected-VAT line at the date, one message each.
std::vector<std::string> CodesSansLigneSaisieRapideTVA(TDateTime Date);
// A CA3 dossier of a single-taxable-person member.
bool EstMembreAssujettiUnique();

}  // namespace kel
