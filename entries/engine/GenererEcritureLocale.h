// The synchronised entry generator, used instead of the direct one when the commons' PAR_GENECR_LOCAL is on:
// entries are built without touching the dossier's entry tables. Headers and lines go into two local memory
// tables with the columns of ECRITURE and LIGNE_ECRITURE, under temporary negative codes the generator gives
// itself (-4, -5, ... for entries, lines and due dates alike; -3 in interchange-export mode; -1 for a line
// record not yet stored); side records, balance movements and the statements meant for the web copy of the
// dossier wait in lists. A background mapper (ISynchroEcritureLocale) later writes all of it to the server and
// maps every temporary code to the code the server gave; each question about a code of an entry handed to a
// mapper waits for that mapper.
//
// Guarantees: amounts are rounded to the dossier's decimals when they enter; every refusal of a check passes
// through the error method (SignalerErreurEcriture) before it is returned; the child lists refuse bad items
// with EGestion and stay unchanged; the destructor waits for every running mapper before freeing it.
// Texts of the web statements are written for the web copy's session (NO_BACKSLASH_ESCAPES): between double
// quotes, inner double quotes doubled, backslashes as they stand.
// Main thread only; a mapper runs on its own thread and is only asked for its state, its end and its codes.
//
// Its operations are defined in GenererEcritureLocale.cpp (model, lifecycle, control, cancel, lettering
// removal, interchange export), GenererEcritureLocaleConstruction.cpp (header and lines, children of a line,
// web statements), GenererEcritureLocaleLignes.cpp (loading of a stored entry, line storing and removal,
// accounts created on the fly, analytic split by key), GenererEcritureLocaleValidation.cpp (start,
// validation, hand-over to a mapper and server codes, the mapper's queues, supervised accounts, revision marks)
// and GenererEcritureLocaleModifications.cpp (line changes, transfer, web copy of a loaded entry, side records,
// queries on the lines).
// A mapper's failure is raised (EGestion) by the next code lookup or hand-over under its code; the revision-marks
// worker is joined before the next pass, a hand-over and the destruction, its failure raised by the next join.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "entries/engine/EcritureTypes.h"
#include "entries/engine/GenererEcritureBase.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/engine/EtatSynchro.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/ThreadBalanceCpt.h"

namespace kel {

class TMemTable;
class TSynchroniserEcritureLocale;

// How entries accumulate: one at a time (starting an entry empties the local tables and the waiting lists),
// or several until a synchronisation takes them (the interchange importer).
enum class TModeGenerationEcriture : uint8_t { tmgeMonoEcriture = 0, tmgeMultiEcriture = 1 };

// The markers of the web statements: a code still to come stands between two copies of its delimiter, where a
// bare number is expected; the thread marker is replaced by the mapper's thread identifier.
std::string MarqueurEcrCode(int32_t Code);
std::string MarqueurLeCode(int32_t Code);
inline constexpr const char* MarqueurThread = ";§§;";

// The due dates of one line, in memory only (the mapper writes them). In interchange-export mode a line has at
// most one due date.
class TListeEcheancesLocale : public TListeEcheances {
public:
  TListeEcheancesLocale(int32_t LeCode, bool ExportIN) : TListeEcheances(LeCode, ExportIN) {}
  // The item takes EchCode (the generator's temporary code) and the list's line code; ModeRapide is not used.
  void Ajouter(TDateTime EchDate, Currency EchMontant, int32_t EchValEcr, int32_t EchBqeDossier, int32_t EchBqeTiers,
               char EchRegl, bool ModeRapide, int32_t EchCode) override;
  void Modifier(int32_t Idx, const TEcheance& Echeance) override { EEcheances(Idx, Echeance); }
  void Supprimer(int32_t Num) override { SupprimerItem(Num); }
};

// The analytic splits of one line, in memory only. Exactly one of the debit and the credit is non-zero.
class TListeAnalytiqueLocale : public TListeAnalytique {
public:
  TListeAnalytiqueLocale(int32_t LeCode, bool ExportIN) : TListeAnalytique(LeCode, ExportIN) {}
  void Ajouter(const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3, Currency AnaDebOrg,
               Currency AnaCreOrg, Currency AnaDebPiv, Currency AnaCrePiv, bool ModeRapide, Currency AnaQte,
               Currency AnaQte2) override;
  void Modifier(int32_t Idx, const TAnalytique& Analytique) override { EAnalytique(Idx, Analytique); }
  void Supprimer(int32_t Num) override { SupprimerItem(Num); }
};

class TGenererEcritureLocale : public TGenererEcritureBase {
public:
  // IndexEcrDecroissant: the local header table's primary index runs downwards.
  explicit TGenererEcritureLocale(TModeGenerationEcriture Mode = TModeGenerationEcriture::tmgeMonoEcriture,
                                  bool IndexEcrDecroissant = false);
  ~TGenererEcritureLocale() override;
  TGenererEcritureLocale(const TGenererEcritureLocale&) = delete;
  TGenererEcritureLocale& operator=(const TGenererEcritureLocale&) = delete;

  // ---- Properties ------------------------------------------------------------------------------------------
  TEcriture GetEcriture() const override { return FEcriture; }
  TLigneEcriture LLignes(int32_t Index) const override;
  int32_t GetNbLignes() const override;
  bool GetChargementPartiel() const override { return FChargementPartiel; }
  Currency GetSolde() const override;
  Currency GetSommeDebit() const;
  Currency GetSommeCredit() const;
  TThreadBalanceCpt* GetThreadBalanceCpt() const override { return FThreadBalanceCpt.get(); }
  void SetThreadBalanceCpt(std::unique_ptr<TThreadBalanceCpt> Valeur) override;
  TMethodeErreurEcriture GetMethodeErreurEcriture() const override { return FMethodeErreurEcriture; }
  void SetMethodeErreurEcriture(TMethodeErreurEcriture Valeur) override { FMethodeErreurEcriture = std::move(Valeur); }
  TSurChargerEcriture GetSurChargerEcriture() const override { return FSurChargerEcriture; }
  void SetSurChargerEcriture(TSurChargerEcriture Valeur) override { FSurChargerEcriture = std::move(Valeur); }
  void SetGestionEcartConv(bool Valeur) override { FGestionEcartConv = Valeur; }
  bool GetRazVisasRevCompte() const override { return FRazVisasRevCompte; }
  void SetRazVisasRevCompte(bool Valeur) override { FRazVisasRevCompte = Valeur; }
  void SetBalanceThreadSecondaire(bool Valeur) override { FBalanceThreadSecondaire = Valeur; }
  TLigneEcartConv GetLigneEcartConv() const override { return FLigneEcartConv; }
  bool GetMAJBalance() const override { return FMAJBalance; }
  void SetMAJBalance(bool Valeur) override { FMAJBalance = Valeur; }
  bool GetControles() const override { return FControles; }
  void SetControles(bool Valeur) override { FControles = Valeur; }
  bool GetAnalytique() const override { return FAnalytique; }
  void SetAnalytique(bool Valeur) override { FAnalytique = Valeur; }
  void SetFaireSynchronisation(bool Valeur) override { FFaireSynchronisation = Valeur; }
  void SetImportIN(bool Valeur) override { FImportIN = Valeur; }
  void SetAutoriserCreationCptSansFct(bool Valeur) override { FAutoriserCreationCptSansFct = Valeur; }
  TNotifyEvent GetSurAvantValiderECRITURE() const override { return FSurAvantValiderECRITURE; }
  void SetSurAvantValiderECRITURE(TNotifyEvent Valeur) override { FSurAvantValiderECRITURE = std::move(Valeur); }
  TNotifyEvent GetSurAvantValiderLIGNE_ECRITURE() const override { return FSurAvantValiderLIGNE_ECRITURE; }
  void SetSurAvantValiderLIGNE_ECRITURE(TNotifyEvent Valeur) override {
    FSurAvantValiderLIGNE_ECRITURE = std::move(Valeur);
  }
  bool GetExportIN() const { return !FFichierIN.empty(); }
  const std::string& GetFichierIN() const { return FFichierIN; }
  void SetFichierIN(const std::string& Valeur) { FFichierIN = Valeur; }
  // The code of the last entry validated: -1 before any, -2 after a cancel; the server's code once the entry's
  // mapper has ended (waiting for it).
  int32_t GetDerNumEcrValidee();
  void SetIgnorerRazVisasRevNp1(bool Valeur) { FIgnorerRazVisasRevNp1 = Valeur; }
  bool GetGenCompteAuto() const { return FGenCompteAuto; }
  void SetGenCompteAuto(bool Valeur) { FGenCompteAuto = Valeur; }
  bool GetSaisieAnaAuto() const { return FSaisieAnaAuto; }
  void SetSaisieAnaAuto(bool Valeur) { FSaisieAnaAuto = Valeur; }
  std::vector<std::string>* GetListMsgGen() const { return FListMsgGen; }
  void SetListMsgGen(std::vector<std::string>* Valeur) { FListMsgGen = Valeur; }
  bool GetSaisieMasque() const { return FSaisieMasque; }
  void SetSaisieMasque(bool Valeur) { FSaisieMasque = Valeur; }
  bool GetAfficherSaisieAna() const { return FAfficherSaisieAna; }
  void SetAfficherSaisieAna(bool Valeur) { FAfficherSaisieAna = Valeur; }
  bool GetNePasCalculerAna() const { return FNePasCalculerAna; }
  void SetNePasCalculerAna(bool Valeur) { FNePasCalculerAna = Valeur; }
  bool GetCreerCompte() const { return FCreerCompte; }
  void SetCreerCompte(bool Valeur) { FCreerCompte = Valeur; }
  // Whether the held entry has a web copy, and whether its deletion waits there (read once per entry).
  bool GetEcrIVoltaExiste();
  bool GetEcrIVoltaSupprime();
  void SetEcrIVoltaExiste(bool Valeur) { FEcrIVoltaExiste = Valeur; }
  void SetEcrIVoltaSupprime(bool Valeur) { FEcrIVoltaSupprime = Valeur; }

  // ---- Lines held --------------------------------------------------------------------------------------------
  bool IndiceLigneExiste(int32_t IndiceLigne) const override;
  TErreurEcriture ModifierEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) override;

  // ---- Changes, transfer, web copy, side records (GenererEcritureLocaleModifications.cpp) ----------------------
  // Line changes: a copy of the held line with the fields replaced, through ModifierEnregLigne.
  TErreurEcriture ModifierLigne(int32_t Index, uint8_t LeJour, const std::string& LePiece, const std::string& LeLib,
                                Currency LeDebOrg, Currency LeCreOrg, const std::string& CptCode,
                                const std::string& TvaCode, Currency LeQte, const std::string& UnCode,
                                const std::string& LeFacture, Currency LeQte2, const std::string& UnCode2);
  TErreurEcriture ModifierJourLigne(int32_t Index, uint8_t LeJour);
  TErreurEcriture ModifierPieceLigne(int32_t Index, const std::string& LePiece);
  TErreurEcriture ModifierFactureLigne(int32_t Index, const std::string& LeFacture);
  TErreurEcriture ModifierGedLigne(int32_t Index, const std::string& LeGed);
  TErreurEcriture ModifierLibelleLigne(int32_t Index, const std::string& LeLibelle);
  TErreurEcriture ModifierReglementLigne(int32_t Index, char LeRegl) override;
  // Moves stored entry EcrNum to month M of year A in journal JnlCode (controls left off afterwards): its lines
  // take day J (J <= 0: their day, limited to the month's length) and, as asked, Piece, Facture, Libelle and
  // the currency's first character; then Valider. EGestion when the month is not after the definitive-edition
  // date; errors of the load, the header change and Valider reach the caller.
  TErreurEcriture TrfEcriture(int32_t EcrNum, int32_t A, int32_t M, const std::string& JnlCode, int32_t J,
                              bool ModifierPiece, bool ModifierFacture, bool ModifierLibelle, bool ModifierMonnaie,
                              const std::string& Piece, const std::string& Facture, const std::string& Libelle,
                              const std::string& ChoixMonnaie);
  TErreurEcriture TrfEcriture(int32_t EcrNum, int32_t A, int32_t M, const std::string& JnlCode, int32_t J);
  // Queues the web copy of the loaded entry (header, accounts, lines without lettering), moves the web balance
  // and records a task for the client in both databases. EGestion "Copie d'écriture impossible. ..." at the
  // first refusal, nothing queued then.
  void CopierDansIVolta();
  // A copy of the line whose piece, invoice and label lost their double quotes (blanks) and tabs.
  static TLigneEcriture ControlerChaineEnregEcr(const TLigneEcriture& Ligne);
  // The account of line LeCode may not go from CptCodeSrc to CptCodeDest (customer to non-customer or supplier
  // to non-supplier, advance accounts counting as their side) while a VAT-on-receipts split waits for it; a
  // true result is shown to the operator first.
  bool TesterEncaissementBloquant(const std::string& CptCodeSrc, const std::string& CptCodeDest, int32_t LeCode);
  int32_t NumLigneTVA() const override;
  Currency MontantLigne(int32_t NumLigne) const override;
  int32_t NumLigneTiers() const override;
  int32_t NumLigneRacineCpt(const std::string& Racine, int32_t Position) const override;
  // Side records go into the local rows at once (a code without a row changes none); with SynchroIVolte the
  // web statement is queued under the code's marker all the same.
  void AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) override;
  void AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) override;
  void AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;
  void AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;
  void AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa, uint16_t JVa, uint16_t ASa,
                            uint16_t MSa, uint16_t JSa, uint16_t AnneeDuJour, uint16_t MoisDuJour,
                            uint16_t JourDuJour, const std::string& CollVal, const std::string& CollSai,
                            const std::string& CodeCollaborateurEnCours) override;
  void MAJParametrageAnalytique() override;
  // LE_DEB_PIV minus LE_CRE_PIV of the local line table's current row.
  Currency ObtenirSoldePivot() override;

  // ---- Building (GenererEcritureLocaleConstruction.cpp) ------------------------------------------------------
  TErreurEcriture InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                               bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                               TStatutEcriture EcrStatut, int32_t EcrTypFacture, int32_t EcrEic) override;
  TErreurEcriture ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode, bool EcrExt,
                                   const std::string& EcrRef, int32_t EcrTypeFacture) override;
  TErreurEcriture ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode, bool EcrExt,
                                   const std::string& EcrRef, const std::string& EcrGed,
                                   int32_t EcrTypeFacture) override;
  TErreurEcriture ModifierEcritureMonnaie(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                                          bool EcrExt, const std::string& EcrRef, int32_t EcrTypeFacture);
  TErreurEcriture InsererEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) override;
  TErreurEcriture AjouterEnregLigne(const TLigneEcriture& EnregLigne, int32_t IndexInsert = -1) override;
  void ModifierEnregLigneCache(int32_t Index, const TLigneEcriture& Ligne) override;
  void AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant, int32_t EchValEcr,
                       int32_t EchBqeDossier, int32_t EchBqeTiers, char EchRegl, bool ModeRapide) override;
  void SupprimerEcheances(int32_t NumLgn) override;
  void AjouterBAPEcheance(int32_t NumLgn, int32_t NumEcheance, TDateTime DateBAP, const std::string& Validateur,
                          bool BapAutomatique) override;
  void AjouterBAPLigneEcriture(int32_t NumLgn, TDateTime DateBAP, const std::string& Validateur,
                               bool BapAutomatique) override;
  void AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                         const std::string& AnaN3, const std::string& SecLib, Currency AnaDebOrg,
                         Currency AnaCreOrg, bool ModeRapide, Currency AnaQte, Currency AnaQte2) override;
  void _AjouterAnalytique(int32_t NumLgn, const std::string& SecAna1, const std::string& SecAna2,
                          const std::string& SecAna3, Currency MontantOrg, Currency AnaQte, Currency AnaQte2);
  // Gives the local line rows of the held entry LE_ORDRE 0, 1, ... by day, then order, then code (run before
  // the entry is handed over); the lines held keep their values.
  void RenumeroterLignes();

  // ---- Control, cancel, lettering removal, interchange export (GenererEcritureLocale.cpp) --------------------
  TErreurEcriture ControlerEcriture();
  TErreurEcriture ControlerDate(uint16_t J, uint16_t M, uint16_t A, const std::string& JnlCode);
  // Deletes the held entry wherever it may be: local header rows under its temporary and its server code, the
  // dossier database (by cascade) and the web copy. The header stays held, without lines.
  void Annuler() override;
  void SupprimerLettrage(const std::string& CptCode, const std::string& LeLet) override;
  void SupprimerTousLesLettrages();
  // Appends the held entry to the interchange file FichierIN (the interchange-file writer's records).
  void EcrireEcritureIN();

  // ---- Web statements (GenererEcritureLocaleConstruction.cpp) ------------------------------------------------
  void AjouterCreationEnteteWeb(const TEcriture& Ecriture, bool ModeAccesClient);
  void AjouterModificationEnteteWeb(const TEcriture& Ecriture);
  // EnteteMarquee: the line names its entry by the entry marker even when the entry is not a new one (an
  // entry copied back into the web dossier, whose web code the mapper learns).
  void AjouterLigneWeb(const TLigneEcriture& Ligne, Currency DebitPivot, Currency CreditPivot,
                       bool EnteteMarquee = false);
  void PreparerCompteWeb(const std::string& CptCode);
  // The entry has no web copy, or its copy waits for deletion: balance movements skip the web balance.
  bool IgnorerSynchroMySQL();

  // ---- Model and lifecycle -------------------------------------------------------------------------------------
  void ReinitialiserCache(bool ViderObjetsASynchro) override;
  void MethodeErreurEcritureDefaut(TErreurEcriture& ErreurEcriture) override;
  void ChargerEcriture(int32_t EcrCode, bool RechargementLocal) override;
  void ChargerEcriturePartiel(int32_t EcrCode, bool RechargementLocal) override;
  void CreerListeAnalytique(int32_t NumLgn) override;
  TAvancementSynchro ObtenirAvancementSynchro(int32_t EcrCode) const;
  // The server code of an entry once its mapper has ended (waiting for it); the code itself without a mapper.
  int32_t ObtenirEcrCodeDistant(int32_t EcrCode);
  // Replaces the held entry's code (and its local header row's) by its server code when a mapper has it.
  void ResoudreEcrCodeDistant();
  // The single door of every refusal: the error method, or the default one; the code may come back changed.
  void SignalerErreurEcriture(TErreurEcriture& ErreurEcriture);
  void AffecterEcriture(const TEcriture& Ecriture) { FEcriture = Ecriture; }
  void LibererLigne(int32_t Index);
  // Registers the mapper of an entry code (replacing the one before).
  void EnregistrerSynchro(int32_t EcrCode, std::unique_ptr<ISynchroEcritureLocale> Synchro);

  // ---- Loading and line storing (GenererEcritureLocaleLignes.cpp) --------------------------------------------
  // Gives the lines of a partial load their due-date and analytic lists.
  void CplmtChgmtEcr() override;
  // Removes a line: its local row (with a direct balance movement), its lettering, its analytic rows, its
  // stored row and web copy when it has a server code; in interchange-export mode only the held line.
  void SupprimerEnregLigne(int32_t NumLgn) override;
  bool AutoriserCreationCompte(const std::string& Compte) override;
  // Debits minus credits of the queued balance movements of an account.
  Currency ObtenirMontantBalanceASynchro(const std::string& CptCode) const;
  // First index of the held lines whose LE_CODE is LeCode, -1 when none.
  int32_t IndiceLigneParCode(int32_t LeCode) const;

  // ---- Validation, synchronisation, server codes (GenererEcritureLocaleValidation.cpp) ----------------------
  // Starts an entry under a new temporary code (-3 in interchange-export mode); mono-entry mode empties the
  // local tables and what waits.
  TErreurEcriture _InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                                int32_t EcrTypFacture, int32_t EcrEic);
  // Closes the entry in memory: the rows stay in the local tables, the children of the lines are queued.
  TErreurEcriture Valider(bool MajAutoCollaborateur) override;
  // Hands the local rows of EcrCode (all of them for 0) and what waits for them to a new mapper, registered
  // under EcrCode, and runs it on a worker (Asynchrone) or here. A mapper already registered under the code
  // is waited for, its failure raised (EGestion), then freed.
  virtual void Synchroniser(bool Asynchrone, int32_t EcrCode, bool CtrlMemoire);
  // The server code of a line code handed over with EcrCode (waiting for the mapper); LeCode without one.
  int32_t ObtenirLeCodeDistant(int32_t EcrCode, int32_t LeCode);
  // The server code of a temporary line code that a mapper took (waiting for it), whichever entry code the
  // mapper was registered under; the code itself when no mapper knows it.
  int32_t LeCodeServeur(int32_t LeCode);
  // Resets the revision marks of the accounts of the held lines on a worker, on a copy of the lines. The
  // worker of the call before is joined first, and its failure raised (EGestion).
  void MajVisasRevCompte() override;
  // Joins the revision-marks worker, raising its failure (EGestion) once.
  void AttendreMajVisasRevCompte();
  void AjouterRepartTVA(int32_t NumLgn, TTypeTVAEncaissDecaiss TypeTVA, const std::string& Operation,
                        const std::string& CodeTVA, Currency Montant, TDateTime DateTaux,
                        const std::string& OperationIC) override;
  bool ObtenirLigneListeRepartTVAASynchro(int32_t LeCode) const;
  std::vector<TRepartitionTVA>& RecupererLignesListeRepartTVAASynchro() { return ListeRepartTVAASynchro; }
  void SupprimerLigneListeRepartTVAASynchro(int32_t LeCode);
  // The lettering code is the mapper's: the result is empty. Marks the held lines of the account and codes.
  std::string AjouterLettrage(const std::string& Compte, const TDictionnaireLeCodeDateLet& ListeLeCode,
                              const std::string& CodeLettrage, bool LettragePartiel) override;
  void AjouterStatutPA(const TLigneStatutPA& LignePa) override;
  void AjouterPeriodiqueAMettreAJour(int32_t LeCode) { ListeChargePeriodiqueAMaj.push_back(LeCode); }
  void AjouterVMPAMettreAJour(int32_t LeCode) { ListeVMPAMaj.push_back(LeCode); }
  // An invoice or credit note to receive or to issue recorded under the entry's code while it waits to be sent.
  void AjouterFactureAMettreAJour(int32_t EcrCode) { ListeFactureAMaj.push_back(EcrCode); }
  // Whether a held line's account is supervised for the entry's period (EcrCode is not used here); the list
  // "Erreurs de comptes supervisés" is shown when Afficher.
  bool ControlerComptesSupervises(int32_t EcrCode, bool Afficher) override;
  void ValiderRepartTVA(int32_t, TTypeTVAEncaissDecaiss) override {}
  void ValiderUrls() override {}
  void ValiderNotes() override {}
  void ValiderLiensGED() override {}
  void ValiderInfosEcriture() override {}

  // ---- What waits for synchronisation (read by the mapper's hand-over and by tests) --------------------------
  TMemTable& KbmMemTableEcritureLocal() { return *FTableEcritureLocal; }
  TMemTable& KbmMemTableLigneEcritureLocal() { return *FTableLigneEcritureLocal; }
  TMemTable* KbmMemTableSectionDerevASynchro() { return FTableSectionDerev.get(); }
  std::map<std::string, std::string> DictionnaireCompteIVolte;
  std::vector<TInfoBalance> ListeBalanceASynchro;
  std::vector<TEcheance> ListeEcheancesASynchro;
  std::vector<TBAP> ListeBAPsLignesEcrituresASynchro;
  std::vector<TRepartitionTVA> ListeRepartTVAASynchro;
  std::vector<TLigneLettrage> ListeLettrageASynchro;
  std::vector<TLigneStatutPA> ListeStatutPAASynchro;
  std::vector<int32_t> ListeChargePeriodiqueAMaj;
  std::vector<int32_t> ListeVMPAMaj;
  std::vector<int32_t> ListeFactureAMaj;
  std::vector<TAnalytique> ListeAnalytiqueASynchro;
  std::vector<TEcritureIVolte> ListeEcritureIVolteASynchro;
  std::vector<TLigneEcritureIVolte> ListeLigneEcritureIVolteASynchro;
  std::map<int32_t, std::string> ListeCompteLigneAna;

protected:
  // Gives Cible the data columns of Source (no row, no index).
  static void CopierStructureLocale(TMemTable& Source, TMemTable& Cible);

  // ---- Header builder (GenererEcritureLocaleConstruction.cpp) -------------------------------------------------
  // A new header (NouvelleEntete) or a change of the held one; ControlerLaDate off skips the date checks.
  TErreurEcriture EcrireEnteteEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                                       bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                                       bool ControlerLaDate, TStatutEcriture EcrStatut, bool NouvelleEntete,
                                       int32_t EcrEic, int32_t EcrTypFacture);
  // Takes back (-1) or gives back (+1) the balance movements of the held lines (queued, account activated).
  void ReporterBalanceLignes(int32_t Facteur);
  int32_t AjouterLigneListe(const TLigneEcriture& Ligne);
  void InsererLigneListe(const TLigneEcriture& Ligne, int32_t Index);
  // The date of a held line (its day limited to the month's length).
  TDateTime DateLigne(uint8_t Jour) const;
  // Puts the local line table on the row of a line code; false when there is none.
  bool PositionnerLigneLocale(int32_t LeCode);
  // Puts the local header table on the row of an entry code; false when there is none.
  bool PositionnerEnteteLocale(int32_t EcrCode);

  // ---- Line storing: the steps shared with the storing of lines into the local tables -------------------------
  // Stores a line into the local line table (a new one under the next temporary code, which LeCodeMinimum
  // then holds) with its balance movements, leaving that row current.
  virtual TErreurEcriture EnregistrerLigneLocale(TLigneEcriture& Ligne);
  virtual TErreurEcriture ControlerLigne(const TLigneEcriture& Ligne);
  virtual void CalculerAnalytiqueLigne(TLigneEcriture& Ligne);
  // Loads a stored entry into the local tables (RechargementLocal: rebuilds it from the local tables as they
  // stand, the waiting lists kept); Partiel: without due-date and analytic lists.
  void ChargerEcritureLocale(int32_t EcrCode, bool Partiel, bool RechargementLocal);
  // The due-date and analytic lists of a loaded line, from the load's caches (made on first need).
  struct TCachesChargementLocal;
  void ChargerListesLigneLocale(TLigneEcriture& Ligne, TCachesChargementLocal& Caches);
  // The date and amount checks of a line, and the N / N+1 straddle of a new line (EGestion).
  void VerifierLigne(const TLigneEcriture& Ligne);
  // Splits the held line at Index along a distribution key's rows (in memory).
  void RepartirAnalytiqueParCle(int32_t Index, const std::string& Cle);
  // Creates the account in the chart (the chart locked meanwhile); false when it was refused: the account
  // window was left unconfirmed with nobody there to confirm it (the account is then removed).
  bool CreerCompte(const std::string& Compte, const std::string& Libelle);
  // A balance movement: applied now (Direct) or queued for the mapper.
  void AjouterMouvementBalance(const std::string& CptCode, bool IgnorerSynchro, bool Direct, bool ActiverCompte,
                               bool IgnorerRazVisasNp1, TDateTime DateEcr, Currency Credit, Currency Debit);

  // ---- Validation steps (GenererEcritureLocaleValidation.cpp) -------------------------------------------------
  // The conversion-gap line of a foreign-currency entry unbalanced in pivot currency: a local row and a
  // queued balance movement, described in FLigneEcartConv, not added to the line list.
  void AjouterLigneEcartConversion();
  void AvantValider();
  // Waits for the mapper registered under EcrCode, raises its failure, frees it.
  void LibererSynchronisation(int32_t EcrCode);
  // Registers a new mapper under EcrCode (the one before already freed) and starts it.
  void LancerSynchronisation(int32_t EcrCode, std::unique_ptr<TSynchroniserEcritureLocale> Mappeur);
  // The mapper registered under EcrCode once it has ended, its failure raised (EGestion) once; null without
  // one, after raising the failure of any other mapper that has ended.
  ISynchroEcritureLocale* SynchroTerminee(int32_t EcrCode);

  // ---- Side records (GenererEcritureLocaleModifications.cpp) ---------------------------------------------------
  // Writes Valeur into Colonne of the local header (line) row of Code when there is one; with SynchroIVolte
  // queues the web statement setting the same column on the row whose ..._CODE_MDB is Code's marker.
  void AjouterAnnexeEntete(const char* Colonne, const std::string& Valeur, int32_t Code, bool SynchroIVolte);
  void AjouterAnnexeLigne(const char* Colonne, const std::string& Valeur, int32_t Code, bool SynchroIVolte);

  // ---- State --------------------------------------------------------------------------------------------------
  std::unique_ptr<TMemTable> FTableEcritureLocal;
  std::unique_ptr<TMemTable> FTableLigneEcritureLocal;
  std::unique_ptr<TMemTable> FTableSectionDerev;
  TMethodeErreurEcriture FMethodeErreurEcriture;
  TNotifyEvent FSurAvantValiderECRITURE;
  TNotifyEvent FSurAvantValiderLIGNE_ECRITURE;
  TSurChargerEcriture FSurChargerEcriture;
  std::vector<std::string>* FListMsgGen = nullptr;
  bool FMAJBalance = true;
  bool FControles = true;
  bool FAnalytique = true;
  bool FCreerCompte = false;
  bool FSaisieMasque = false;
  bool FAfficherSaisieAna = false;
  bool FGestionEcartConv = true;
  bool FEcrIVoltaSupprime = false;
  bool FEcrIVoltaExiste = false;
  bool FInitIVolta = false;
  bool FIgnorerRazVisasRevNp1 = false;
  bool FNePasCalculerAna = false;
  bool FChargementPartiel = false;
  bool FRazVisasRevCompte = true;
  bool FGenCompteAuto = false;
  bool FSaisieAnaAuto = false;
  int32_t DerNumEcrValideLocal = -1;
  bool FImportIN = false;
  std::string FFichierIN;
  std::string JnlOrg;
  std::vector<TLigneEcriture> ListeLigneEcr;
  bool AvertNp1 = false;
  bool TypeTVADossier = false;
  bool TypeTVACharge = false;
  TLigneEcartConv FLigneEcartConv;
  bool FBalanceThreadSecondaire = false;
  bool MsgPieceKELAfficher = false;
  bool FAutoriserCreationCptSansFct = true;
  std::unique_ptr<TThreadBalanceCpt> FThreadBalanceCpt;
  TEcriture FEcriture;
  // The block date of the held entry's journal, read once per entry.
  TBlocageJournalEntree FBlocageJournal;
  int32_t EcrCodeMinimum = -3;
  int32_t LeCodeMinimum = -3;
  int32_t EchCodeMinimum = -3;
  bool FFaireSynchronisation = true;
  TModeGenerationEcriture ModeDeGeneration;
  std::map<int32_t, std::unique_ptr<ISynchroEcritureLocale>> DictionnaireSynchroEnCours;
  // The revision-marks worker and its failure (set by the worker, read after the join).
  std::thread FThreadVisasRev;
  std::unique_ptr<TMajBalance> FMajBalanceVisasRev;
  std::optional<std::string> FErreurVisasRev;
};

}  // namespace kel
