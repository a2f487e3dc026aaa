// What the gross VAT entry of a dossier taxed on receipts works on, without windows: the months it shows for a
// declared month, the exercise's opening return that carries the rows of the previous exercise (made when
// missing), the amounts due carried from the previous exercise's last return when the dossier does not enter
// customer receipts, the opening balances of the VAT-on-receipts accounts, the totals of the carried rows and
// their gap to those balances, the options "receipts / payments entered" of a return and the totals of the
// receipts and payments entered written on the return being generated. Values reach SQL as literals. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"
#include "vat/gross/DusRegulTVA.h"
#include "vat/gross/PositionTVABrute.h"

namespace kel {

struct TMoisTVABrute {
  int32_t Annee = 0, Mois = 0;
  bool operator==(const TMoisTVABrute&) const = default;
};

// The month tabs for the declared month: the months of the returns (no instalment nor group return, kind below 2)
// of the exercise; after the exercise's end, those from the day after it on; before its start, those up to its
// first month. In year and month order, each month once.
std::vector<TMoisTVABrute> MoisSaisieTVABrute(int32_t AnneeDecl, int32_t MoisDecl);
// "MM/YYYY".
std::string LibelleMoisTVABrute(const TMoisTVABrute& Mois);

// The code of the month's return (no instalment nor group return, kind 0, then 1); 0 when there is none.
int32_t CodeCerfaTVABrute(int32_t Annee, int32_t Mois);

// The return carrying the previous exercise's rows: that of the day after the exercise's end when the declared
// month starts after it, else that of the exercise's first month; made (month, year, the dossier's regime) when
// missing. Regime: the form of that return's regime, else the dossier's.
int32_t OuvrirReportTVABrute(int32_t AnneeDecl, int32_t MoisDecl, TTypeTVA& Regime);

// The amounts due of the last return before the opening month copied onto the opening return as carried rows, in
// one write block; nothing when carried amounts due already exist from that month on, or without an opening
// return. The number of rows copied.
int32_t ReporterDusExercicePrecedentTVA(int32_t AnneeDecl, int32_t MoisDecl);

// One opening balance of a VAT-on-receipts account (4457, 4452): credit less debit of the opening journals.
struct TANouveauTVA {
  std::string Compte, CodeTVA;
  Currency Solde, Taux, HT, TTC;
};
// Rates at DateTaux (the exercise's first day); an account without VAT code or at a zero rate has an HT of 0.
std::vector<TANouveauTVA> LireANouveauTVA(TDateTime DateTaux);

// The carried-forward tab's figures.
struct TReportTVABrute {
  TTotauxDusTVA Dus;
  Currency DusHT;                // "Total HT - TVA": the amounts due less their VAT
  TMontantsTVABrute Reguls;      // every carried correction
  TMontantsTVABrute Regularisations;  // the "REGU" ones
  Currency GeneralHT, GeneralTVA;     // amounts due plus regularisations
  Currency ANouveauHT, ANouveauTVA;
  Currency Ecart;  // general VAT less opening VAT
};
// The carried rows of the opening return in the memory copies; rates at their date, else at DateDefaut.
TReportTVABrute TotaliserReportTVABrute(const std::vector<TDusTVA>& Dus, const std::vector<TRegulTVA>& Reguls,
                                        int32_t CtCodeOuverture, TDateTime DateDefaut,
                                        const std::vector<TANouveauTVA>& ANouveau);

// CT_SAISIE_ENC (receipts) / CT_SAISIE_DEC (payments) of a return: "O" uses the rows entered; anything else not.
bool OptionSaisieTVABrute(int32_t CtCode, TTypeTVAEncaissDecaiss Cote);
// Stores "O" or "N" when the stored value differs.
void EcrireOptionSaisieTVABrute(int32_t CtCode, TTypeTVAEncaissDecaiss Cote, bool Valeur);

// The receipts (payments) entered, totalled, on the month's return. EGestion "Une erreur est survenue, le cerfa
// n'a pas été retrouvé !" without it (nothing written).
void EnregistrerSaisieEncaissementsTVABrute(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois,
                                            const TTotauxEncaissementsTVA& Totaux);

}  // namespace kel
