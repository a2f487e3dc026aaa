// The split of a settlement line over VAT codes under VAT due on receipts and payments: the rows of
// LIGNE_TVA_ENCAISSEMENT (a customer receipt) and LIGNE_TVA_DECAISSEMENT (a supplier payment) of the line, the
// work table TMP_TVA_REPART in which a split is prepared, the default split drawn from the VAT settings of the
// line account's pre-tax account, its recording without a window (straight, or queued in an entry being
// generated), the test that tells a line needs a split, and the settlement amount as seen from the invoices. The
// guard on moving a line that carries a split is vat/cashbasis/UtilsTVAEncais.h's.
//
// A line's rows are replaced whole: its old rows go and the new ones are written in one transaction of the
// dossier base, and should a write fail, the line's old rows are put back before the error passes on, so a
// failure never leaves a settlement without the split it had. Values reach SQL as literals. Stateless; main
// thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class IGenererEcriture;

// ---- Return lines --------------------------------------------------------------------------------------------------
// The first entry of the list whose first characters equal the upper-cased code; -1 when none.
int32_t IndiceOperation(const std::vector<std::string>& Liste, const std::string& Code);
// That entry, or the code itself.
std::string LibelleOperation(const std::vector<std::string>& Liste, const std::string& Code);
// The code of a label: the text before its first "-", without blanks.
std::string CodeOperation(const std::string& Operation);

// ---- Account settings -----------------------------------------------------------------------------------------------
// CPT_COMPTE_REF of the account, trimmed; empty when the account is not in the chart.
std::string LireCompteReference(const std::string& Compte);
// False when the account is not in the chart; else its return line (CPT_CA3 on a CA3 dossier, CPT_CA12
// otherwise), VAT code and VAT type.
bool LireParamTVACompte(const std::string& Compte, std::string& LigneCA, std::string& CodeTVA, std::string& TypeTVA);

// ---- The work table ---------------------------------------------------------------------------------------------------
// TMP_TVA_REPART of the temporary database made anew, empty.
void CreerTableTVARepart();
void AjouterLigneTVARepart(const std::string& Operation, const std::string& CodeTVA, int32_t LeCodeSrc, Currency MtTTC,
                           int32_t HLeCodeSrc, TDateTime DateTaux, const std::string& OperationIC);
// One row of the work table.
struct TLigneTVARepart {
  std::string Operation, CodeTVA, OperationIC;
  Currency MtTTC;
  int32_t LeCodeSrc = -1, HLeCodeSrc = -1;
  TDateTime DateTaux = 0;
};
std::vector<TLigneTVARepart> LireTableTVARepart();

// ---- The default split and its recording --------------------------------------------------------------------------------
// The work table made anew and filled with the default split of the settlement line (LeCode is not used).
void InitialiserRepartitionTVA(const std::string& Compte, int32_t LeCode, int32_t Annee, int32_t Mois, int32_t Jour,
                               Currency Debit, Currency Credit);
// The default split written as the line's rows, its old rows replaced (see the file comment).
void EnregistrerRepartitionTVAAuto(const std::string& Compte, int32_t LeCode, int32_t Annee, int32_t Mois, int32_t Jour,
                                   Currency Debit, Currency Credit);
// The default split of line IndiceLigne of the entry being generated, queued in the generator, which replaces the
// line's rows when it writes them.
void AjouterRepartitionTVAAuto(IGenererEcriture& GenererEcriture, int32_t IndiceLigne);

// One row of a line's split as written (LTE_ / LTD_ columns).
struct TLigneRepartitionStockee {
  bool Encaissement = true;
  std::string Operation, CodeTVA, OperationIC;
  Currency Montant;
  TDateTime DateTaux = 0;
};
// The line's rows of the tables concerned (receipts, payments) deleted and the new ones written, in one
// transaction; on a failure the old rows are written back (engines without transactions included), then the
// error goes on.
void RemplacerRepartitionLigne(int32_t LeCode, bool Encaissements, bool Decaissements,
                               const std::vector<TLigneRepartitionStockee>& Nouvelles);

// ---- Tests and amounts ------------------------------------------------------------------------------------------------------
// PAR_REP_AUTO.
bool RepartitionTVAAutomatique();
// A treasury line (nature 3) of VAT type "E" on a customer-side account with customer receipts entered, or on a
// supplier-side account with supplier payments entered. Monnaie, CompteRef and IntraComm are not used.
bool RepartitionTVAEncaissementRequise(const std::string& Monnaie, const std::string& Compte, const std::string& TypeTVA,
                                       const std::string& CompteRef, int32_t NatureJournal, bool IntraComm);
// Debit - credit on a customer-side account, credit - debit otherwise, rounded to the dossier's decimals, in the
// dossier's currency at DateEcr: an invoice positive, a settlement negative.
Currency MontantReglementTVA(const std::string& Compte, char Monnaie, Currency Debit, Currency Credit, TDateTime DateEcr);

}  // namespace kel
