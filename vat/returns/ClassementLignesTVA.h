// The ledger lines and adjustments of a computed VAT return classified by form box into TMP_DETAIL_GEN_TVA:
// the reading of the books from the start of the exercise to the end of the return's month (one query, the
// accounts, VAT codes and supplier test read from tables cached for the run), the collected and deductible
// classifiers of a line, the amounts due and corrections of the return and of the previous exercise, and the
// receipts and payments entered in place of the ledger rows on VAT due on receipts.
//
// Errors that do not stop the computation go once each into the context's error list; an account missing from
// the chart ("Compte "%s" non trouvé !") or on neither side ("Compte "%s" non géré dans ce contexte !") raises
// EGestion and stops the reading. An empty carry-forward or refund-request setting matches no deductible VAT
// account. Main thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "foundation/KELTypes.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

// One row of TMP_DETAIL_GEN_TVA as the row writer receives it.
struct TDetailTVA {
  std::string RefHT, RefTVA, CompteEdition;
  int32_t EcrCode = -1;  // the entry, -1 for none
  int32_t Sens = 1;      // 1 collected, 2 deductible
  Currency Taux;
  TDateTime DateTaux = 0;
  bool Regul = false;
  Currency TVA, Montant, Credit, Debit;
  std::string Journal, TypeTVA, Libelle, Compte, Piece;
  TDateTime DateEcriture = 0;
  int32_t LeCode = 0;
  std::string CodeTVA;
};

class TExtractionTVA {
public:
  explicit TExtractionTVA(TContexteDeclarationTVA& Contexte) : FContexte(Contexte) {}

  // The books of the exercise to date into TMP_DETAIL_GEN_TVA (the table made already).
  void ExtraireCompta();
  // The amounts due and corrections carried from the previous exercise, then those of the return.
  void ChargerAjustements();
  // Receipts entered: the collected rows on accounts of VAT type "E" replaced by the return's ENC_TVA rows.
  void SupprimerCollecteesEncaissement();
  void ChargerEncaissements();
  // Payments entered: the deductible rows of type "E" with a supplier on payments replaced by DEC_TVA rows.
  void SupprimerDeductiblesDecaissement();
  void ChargerDecaissements();

  // Appends one row (AjouterDetailTVA).
  void AjouterDetailTVA(TDetailTVA Detail);

private:
  struct TLigneGL {
    int32_t LeCode = 0, EcrCode = 0, Annee = 0, Mois = 0, Jour = 0, JnlNature = 0;
    std::string Piece, Libelle, Compte, CodeTVA, Journal, TypeTVA;
    Currency Debit, Credit, Solde;
    bool IntraComm = false;
    TDateTime DateTVA = 0;
    TDateTime DateEcriture() const;
  };
  struct TCompteTVA {
    std::string CodeTVA, CA3, CA12, TypeTVA;
    bool IntraComm = false;
  };

  void LireParametres();
  const TCompteTVA& Compte(const std::string& Code);
  void ClasserLigneCollectee(const TLigneGL& L, int32_t Sens);
  void ClasserLigneDeductible(const TLigneGL& L);
  // The row of a book line, its side, boxes and VAT set, completed from the line and written.
  void AjouterLigneClassee(TDetailTVA D, const TLigneGL& L, const std::string& TypeTVA, const std::string& CodeTVA,
                           Currency Montant);
  bool AjouterDetailAjustement(const std::string& Operation, const std::string& CodeTVA, bool IntraComm, int32_t Sens,
                               TDateTime DateTaux, bool TTC, Currency Montant, const std::string& Origine,
                               const std::string& Libelle, const std::string& PseudoCompte, TDateTime Date);
  void ChargerDUS(int32_t CtCodeReporte);
  void ChargerCorrections(int32_t CtCodeReporte);
  void ChargerEncDec(TTypeTVAEncaissDecaiss Cote);

  TContexteDeclarationTVA& FContexte;
  std::string FRacinesInv6, FRacinesRRR, FRacinesFranchise, FRacinesTTC, FCompteAReporter, FCompteDemandeRemb;
  std::string FComptesEuro, FCompteEcartDeb;
  std::set<int32_t> FEcrituresReglement, FEcrituresFournisseur;
  // Per entry, the pieces of its "4456" lines.
  std::unordered_map<int32_t, std::set<std::string>> FPieces4456;
  std::unordered_map<std::string, TCompteTVA> FComptes;
  bool FComptesCharges = false;
};

}  // namespace kel
