// The gross VAT position of a month of a dossier taxed on receipts, as the gross VAT entry shows it under "TVA
// BRUTE" and "TVA DEDUCTIBLE": from the turnover and purchases stored on the month's return, the receipts and
// payments entered, the amounts due and corrections (memory copies, vat/gross/DusRegulTVA.h) down to what is left
// to declare in whole units; and the totals of the receipts and payments entered for a month. Never stored.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"
#include "vat/gross/CalculTVABrute.h"
#include "vat/gross/DusRegulTVA.h"

namespace kel {

// Base, VAT and intra-community VAT of the receipts (ENC_TVA) or payments (DEC_TVA) entered for the month on its
// returns (no group return, kind below 2): an intra-community row is a base taxed at its rate, any other an amount
// incl. tax split at its rate.
struct TTotauxEncaissementsTVA {
  Currency HT, TVA, TVAIntraCom;
};
TTotauxEncaissementsTVA TotaliserEncaissementsTVA(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois,
                                                  const std::vector<TPeriodeDeclarationTVA>& Declarations);

// The month's return with the columns the position reads.
struct TDeclarationPositionTVA {
  TDeclarationTVABrute Colonnes;
  Currency CumCaTVAICEncSaisie, CumFTVAICDecSaisie;
};
// The return of the month (no instalment nor group return, kind 0, then 1); false when there is none.
bool LireDeclarationPositionTVA(int32_t Annee, int32_t Mois, TDeclarationPositionTVA& Declaration);

struct TPositionTVABrute {
  TMontantsTVABrute ReportDus, CorrectionsHorsRegul, CADebits, CAEncaissements, DusFinMois, CumulCorrections;
  TMontantsTVABrute Total, DejaDeclare, ADeclarer;  // "A déclarer" in whole units
  TMontantsTVABrute AchatsDebits, AchatsEncaissements, TotalAchats, DejaDeclareAchats, ADeclarerAchats;
};

struct TEntreePositionTVABrute {
  int32_t Annee = 0, Mois = 0;
  TDeclarationPositionTVA Declaration;
  // The receipts (payments) shown on their own line: the return is being generated with the option checked, or
  // it was stored so.
  bool EncaissementsAPart = false, DecaissementsAPart = false;
  // The dossier enters customer receipts / supplier payments.
  bool SaisieEncaissements = false, SaisieDecaissements = false;
  std::vector<TDusTVA> Dus;
  std::vector<TRegulTVA> Reguls;
  std::vector<TPeriodeDeclarationTVA> Declarations;
  // The carried rows are those of this return (the exercise's opening one); their rate is read at DateReport when
  // they have no rate date.
  int32_t CtCodeOuverture = 0;
  TDateTime DateReport = 0;
};

// Base and VAT of the computation's detail (TMP_DETAIL_GEN_TVA, cumulative over the exercise): the collected rows
// with a base box of that type ("D" debits, "E" receipts); the deductible rows on payments ("E": type and supplier
// type "E") or on debits ("D": type "D", or type "E" with supplier type "D").
struct TTotauxDetailTVA {
  Currency HT, TVA;
};
TTotauxDetailTVA TotaliserDetailCollecteTVA(const std::string& Type);
TTotauxDetailTVA TotaliserDetailDeductibleTVA(const std::string& Type);

// A return being generated gets its cumulative turnover and purchases, the receipts and payments entered (when the
// dossier enters them, else zeros, their bases then counted with the debits) and what the exercise's earlier
// returns declared. EGestion "Une erreur est survenue, le cerfa n'a pas été retrouvé !" without the month's return
// (nothing written).
void EnregistrerCumulsDeclarationTVABrute(int32_t Annee, int32_t Mois, bool SaisieEncaissements, bool SaisieDecaissements,
                                          const TTotauxEncaissementsTVA& Encaissements,
                                          const TTotauxEncaissementsTVA& Decaissements);

// EGestion "Une erreur est survenue, le CERFA déclaré dans la régularisation de la TVA est introuvable !" for a
// correction of the month whose return does not exist.
TPositionTVABrute CalculerPositionTVABrute(const TEntreePositionTVABrute& Entree);

}  // namespace kel
