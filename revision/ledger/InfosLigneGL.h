// The information tabs of the revision ledger's advanced mode without windows: the analytic rows, the due
// dates and the VAT on receipts or payments of the account's lines, and the text telling how an entry was keyed,
// validated and produced. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

// ---- Entry information ----------------------------------------------------------------------------------------
struct TInfosSaisie {
  std::optional<TDateTime> DateSaisie, DateValidation, DateWeb;
  std::string ColSaisie, ColValidation, Reference;
  int32_t Statut = 0;
};
TInfosSaisie InfosSaisieLigne(const TLigneGLN& Ligne);
TInfosSaisie InfosSaisieLigne(const TLigneGLNM1& Ligne);
// The lines of the text, each one a sentence (keyed, validated, origin); none for an entry without any of them.
// A status outside 0 to 10 reads as 0.
std::vector<std::string> InfosSaisieValidation(const TInfosSaisie& Infos);
// The label of a year-end assistant reference's rest (after "ORI_"): the fixed labels, else the function's
// label in the commons, else the same for the rest cut at its first "_"; empty when none.
std::string LibelleAssistantORI(const std::string& Reste);

// ---- Analytic --------------------------------------------------------------------------------------------------
struct TLigneAnalytiqueGL {
  int32_t LE_CODE = 0, ANA_CODE = 0;
  std::string ANA_N1, ANA_N2, ANA_N3, SEC_LIB;
  Currency MONTANT;
  TDateTime LE_DATE = 0;
  bool PERIODE_N = true;
};
// The analytic rows of the account's lines for the ledger's exercise choice (nothing for an account without
// analytic splits), ordered by line then row. Titre: the tab's new caption, or empty to leave it.
std::vector<TLigneAnalytiqueGL> ChargerAnalytiqueGL(const std::string& Compte, const TGrandLivreRevision& Donnees,
                                                    std::string& Titre);

// ---- Due dates -------------------------------------------------------------------------------------------------
struct TEcheanceGL {
  int32_t LE_CODE = 0, ECH_CODE = 0;
  TDateTime ECH_DATE = 0;
  Currency ECH_MONTANT;
  std::string ECH_REGL;
  int32_t ECH_VAL_ECR = 0, ECH_BQE_DOSSIER = 0, ECH_BQE_TIERS = 0;
  // The settlement mark: a settling entry or a bank of the dossier or of the third party.
  bool Reglee() const { return ECH_VAL_ECR != 0 || ECH_BQE_DOSSIER != 0 || ECH_BQE_TIERS != 0; }
};
// The tab applies: due dates managed, the N grid active, a customer or supplier account.
bool EcheancesGerees(const std::string& Compte, bool GrilleNActive);
// Whether the line has due dates in ECHEANCE.
bool LigneAvecEcheances(int32_t LeCode);
// The due dates of the account's lines by line, date and code.
std::vector<TEcheanceGL> ChargerEcheancesGL(const std::string& Compte);

// ---- VAT on receipts -------------------------------------------------------------------------------------------
struct TTVAEncaisGL {
  int32_t LE_CODE = 0, LTE_CODE = 0;
  std::string OPERATION, TVA_CODE, MT_HT;
  Currency TVA_TAUX, LTE_MT;
};
// The customer or supplier side the dossier enters for the account (receipts for C and 4191 accounts, payments
// for F and 4091 ones).
bool CompteTVAEncaissement(const std::string& Compte);
// The tab's rows apply: the exercise choice shows N, VAT on receipts ("E"), and the account's side entered.
bool TVAEncaissementApplicable(const TGrandLivreRevision& Donnees, const std::string& Compte, const std::string& TypeTVA);
// The account's VAT type (CPT_TYPE_TVA) and intra-community mark; empty and false for an unknown account.
void TVACompte(const std::string& Compte, std::string& TypeTVA, bool& IntraComm);
// The amount excluding VAT shown: the amount itself without a positive rate or for an intra-community account.
Currency MontantHTEncaissement(Currency MontantTTC, Currency Taux, bool IntraComm);
std::vector<TTVAEncaisGL> ChargerTVAEncaissementGL(const TGrandLivreRevision& Donnees, const std::string& Compte,
                                                  const std::string& TypeTVA, bool IntraComm);

}  // namespace kel
