// The invoice entry mode's rules that do not depend on one invoice (which journals, accounts, dates and
// amounts it accepts, which base account goes with a third party, when no VAT is generated, where an invoice
// is filed, how texts and document names are formed) and the numbering of the fixed assets it proposes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class KELFact {
public:
  KELFact() = delete;
  // The journal exists, is of nature 1 (purchases) or 2 (sales) and of type "P".
  static bool JournalComptatibleKELFact(const std::string& NomJournal);
  static bool JnlCompatibleKELFactPresent();
  // The journal to propose for a purchase (1) or sales (2) document: the last one used for that type when
  // given, else the most recently used journal of that nature, else the first journal of the table; a
  // company-access user with granted functions is offered the web company's journals only.
  static std::string DeterminerJournal(int32_t TypeJournal, const std::string& DernierJournalAC,
                                       const std::string& DernierJournalVE);
  // A customer or supplier account code.
  static bool CompteTTCComptatibleKELFact(const std::string& NomCompte);
  // The entry-date check of "dd/mm/yyyy" for the journal accepts it (exercise N or N+1).
  static bool DateCompatibleKELFact(const std::string& Date, const std::string& Journal);
  static TErreurEcriture MessageErreurEcriture(const std::string& Date, const std::string& Journal);
  static bool MontantCompatibleKELFact(Currency Montant) { return Montant > Currency(); }
  static bool CompteExiste(const std::string& NomCompte);
  static bool CompteTVAIntraComm(const std::string& NomCompte);
  // The account associated with the third party when it exists and is open to entry; empty otherwise.
  static std::string CompteHTAssocie(const std::string& NumCpt);
  static bool NePasGenererTVA(const std::string& CompteTTC, const std::string& DateTexte);
  // Trimmed, CR LF removed, and its last LgMax characters when longer; the text unchanged on any failure.
  static std::string FormaterChaineSaisie(const std::string& TexteSaisie, int32_t LgMax);
  // 20 characters for an invoice number, 16 for a piece; a leading ":" removed.
  static std::string FormaterPiece(const std::string& TextePiece, bool TypeNumFacture);
  // The filing node of a journal: its own, else the firm's for purchases or sales, else the automatic
  // filing plan "CSAI". EGestion for an unknown journal.
  static void PlanClassement(const std::string& NomJournal, std::string& ArboGedCH, int32_t& ArbogedID);
  // The node ids of the open dossier's classification plan in the document store, each once, in the store's
  // order; none when the store's link cannot be made, does not connect or does not know the dossier.
  static std::vector<int32_t> PlansClassementAutorises();
  // The journal's filing node (PlanClassement), its id -1 when it is not one of Autorises.
  static void PlanClassementAutorise(const std::string& NomJournal, const std::vector<int32_t>& Autorises,
                                     std::string& ArboGedCH, int32_t& ArbogedID);
  static bool RepriseCommentaireDocLibelleEcr();
  static void RecupMasquePieceDate(const std::string& Jnl, std::string& MasquePiece, std::string& MasqueDate);
  static std::string ConstruireNomDoc(const std::string& MasqueP, const std::string& MasqueD, const std::string& NumPiece,
                                      const std::string& NumFacture, const std::string& TiersCode,
                                      const std::string& JnlCode, const std::string& LibelleCpt,
                                      const std::string& CodeDossier, uint16_t AFact, uint16_t MFact, uint16_t JFact,
                                      Currency MtTTC, char Monnaie, const std::string& NomDoc);
  // The progress service is active for the open dossier: the firm works with the component, its connection
  // link connects, the dossier exists there under its document-management identifier and has the service;
  // false on any failure.
  static bool NivoActifPourDossier();
};

// A fixed asset proposed from an invoice line.
struct TEnregImmoKELFact;

class KELImmo {
public:
  KELImmo() = delete;
  // The dossier setting PAR_NIVO_GENAUTO_IMMO is "O": fixed assets are proposed and recorded.
  static bool GenerationAutomatique();
  // Appends the asset to IMMOBILISATIONS of the open dossier when the setting is on, its number set and one
  // of its plans complete (or declared "N"); nothing otherwise.
  static void EnregistrerImmobilisationKELFact(const TEnregImmoKELFact& FactureImmoKELFact);
  // The number of an asset acquired at that date, as the fixed-asset numbering gives it (the year code, the
  // month and the next order of the month among the numbers of D_IMMO; past ZZ a warning, then EAbort). EGestion
  // when no numbering is installed.
  static std::string GenererNumeroImmobilisationParDate(TDateTime DateImmo);
};

// The asset numbering the proposals use: the fixed-asset engine's, which stands above this library and installs
// it at start-up (InstallerServicesImmo, assets/engine/U_UtilsImmo.h).
void DefinirNumerotationImmo(std::function<std::string(TDateTime DateAcquisition)> Numeroter);
bool NumerotationImmoInstallee();

}  // namespace kel
