// The distribution of a settlement recovered from the invoices it pays: for each invoice entry (ticked in the
// invoice selection, or named by the lettering), its sales or purchase lines turned into rows of the work table
// TMP_TVA_REPART — the pre-tax amount grossed up at the code's rate, prorated to the settlement when the invoices
// are paid by several settlements, converted into the dossier's currency, on the return line of the account
// (receipts) or of the code (payments).
//
// The lettering filter reaches SQL as a literal. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// A ticked invoice line, in display order.
struct TFactureCochee {
  int32_t LeCode = -1;   // its line code (archived line code in N-1)
  int32_t EcrCode = -1;  // its entry
  int32_t Ordre = 0;     // its order in the entry
  std::string Piece, Libelle;
};

class TTransfertFacturesTVA {
public:
  // The settlement.
  std::string CptCode;
  Currency Solde;          // MontantReglementTVA of the settlement
  Currency SoldeLigneSel;  // entry mode: the selection's balance
  bool ModeSaisie = false;
  bool PeriodeN1 = false;  // the ticked lines are archived ones
  bool GestionMultiReglt = false;
  bool AppelDepuisLettrage = false;
  std::string DerLettrage;
  // The invoice lines the lettering gave (current or archived codes); used instead of the ticked lines when set.
  std::vector<int32_t> LstDesFactures;
  bool AvecListeFactures = false;
  // Called before each entry handled, with its code (LstDesFactures) or the ticked line's code; may be empty.
  std::function<void(int32_t Code)> SurAvancement;
  // Called on a payment code without return line in a CA3 dossier when the user asks for the VAT settings.
  std::function<void(const std::string& CodeTVA)> OuvrirParametrageTVA;

  // After a transfer: the accounts met without VAT code (lettering runs), the piece and label of a single ticked line.
  std::set<std::string> LstCompteErreurParamTVA;
  std::string NumPieceLigne, LibelleLigne;

  // The rows of the ticked invoices (or of LstDesFactures) into TMP_TVA_REPART. False when the transfer was
  // abandoned (the rows already added stay); nothing is done for an account that is neither customer nor
  // supplier. A listed entry found nowhere: EGestion "Ecriture non trouvée \"%d\" !".
  bool Valider(const std::vector<TFactureCochee>& Cochees);

  // The invoice line that matches the settlement: among the current exercise's lines of the account on sales,
  // miscellaneous and purchase journals, not lettered (or partly), up to the settlement's date, the latest whose
  // amount equals the settlement's. False when none.
  bool Preselectionner(int32_t LeCodeReglement, TDateTime DateReglement, TFactureCochee& Facture) const;

private:
  bool TraiterEcriture(int32_t EcrCode, int32_t Source, int32_t Ordre, bool Archive);
  struct TLigneFacture;
  enum TResultatLigne { rlIgnoree, rlAjoutee, rlAbandon };
  TResultatLigne TraiterLigneTVA(const TLigneFacture& Ligne, bool DepuisParametres, bool Archive, int32_t Source,
                                 Currency R0, Currency I, Currency& R);

  TTypeTVAEncaissDecaiss FType = TTypeTVAEncaissDecaiss::tedEncaissement;
  std::vector<std::string> FLibelles;
};

}  // namespace kel
