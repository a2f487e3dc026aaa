// The settlement entry of a stored VAT return: the collected VAT accounts debited and the deductible ones
// credited by the amounts declared per VAT code and rate, the return's other amounts (VAT previously deducted,
// credit brought forward, refund asked, sums to deduct or add, the annual forms' instalments, assimilated
// taxes, TIC) on the accounts of the VAT transfer settings, the entry balanced on the VAT payable or the VAT
// credit account, and what differs from the declared amount on the dossier's settlement-difference accounts.
//
// TCalculTransfertTVA is the computation alone, over the values it is given; PreparerTransfertEcritureTVA reads
// them from the open dossier and hands the entry, referenced "ORI_RTVA_DECL_mm/yyyy", to the assistants'
// generator, which replaces the entry of a previous transfer of an ordinary return. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TGenererEcritureAssistant;
class TInfosCerfasTVA;
struct TLigneAssistantTVA;

struct TComptesTransfertTVA {
  std::string APayer, AReporter, AntDed, DemandeRemb, TaxesAssimilees, Acomptes, Ajouter, Imputer;
  std::string EcartDeb, EcartCre;
  std::string Journal;
};

// One VAT code and rate: its collected box, its two accounts and the VAT declared on each side for the month.
struct TCodeTransfertTVA {
  std::string Code;
  Currency Taux;
  std::string ColonneCollectee;
  std::string CompteCollecte, CompteDeductible;
  Currency Collectee, Deductible;
};

struct TLigneTransfertTVA {
  std::string Compte;
  Currency Debit, Credit;
  bool operator==(const TLigneTransfertTVA&) const = default;
};

class TCalculTransfertTVA {
public:
  TTypeTVA Type = TTypeTVA::ttvaCA3;
  bool Groupe = false;
  int32_t Assujetti = 0;
  Currency APayerEcr, AReporterEcr;
  TComptesTransfertTVA Comptes;
  std::vector<TCodeTransfertTVA> Codes;
  // The tax of the return's boxes of a ";" list, summed exactly.
  std::function<Currency(const std::string&)> SommeBoites;

  // The entry's lines in order.
  std::vector<TLigneTransfertTVA> Calculer();

private:
  // The box sum in whole units, halves away from zero.
  Currency Boites(const std::string& Liste) const;
  void Ajouter(int32_t Sens, const std::string& Code, const TCodeTransfertTVA* CodeTVA = nullptr);
  void Ligne(const std::string& Compte, Currency Debit, Currency Credit);
  void Solder();

  std::vector<TLigneTransfertTVA> FLignes;
  Currency FDebit, FCredit;
};

// The refusal of the transfer of that row (the checks of the return, the difference accounts, the transfer
// settings and the journal); empty when it may go on, Comptes then filled.
std::string ControlerTransfertEcritureTVA(const TLigneAssistantTVA& Ligne, TComptesTransfertTVA& Comptes);
// The entry date of the return's settlement: its month's last day, or the exercise end of a dossier that
// ceased its activity.
TDateTime DateTransfertEcritureTVA(int32_t Annee, int32_t Mois);
// Computes the entry of the row from the dossier and puts it into the generator; the number of lines.
int32_t PreparerTransfertEcritureTVA(const TLigneAssistantTVA& Ligne, const TInfosCerfasTVA& Infos,
                                     const TComptesTransfertTVA& Comptes, TGenererEcritureAssistant& Generateur);

}  // namespace kel
