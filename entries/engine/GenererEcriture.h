// The direct entry generator: builds an entry straight into the open dossier's accounting database. The
// header row is written when the entry starts, each line row when it is added, so a held entry is always
// already stored; Valider checks the whole, renumbers the lines by day and adds the conversion-gap line of a
// foreign-currency entry. The lines' balance movements are written with each line while an operator is there,
// and without one summed per account when the entry ends, before its rows are committed.
//
// Guarantees: amounts are rounded to the dossier's decimals when they enter; every refusal passes through
// the error method before it is returned; a broken precondition raises EGestion with its French message; the
// background thread that sends a new line order to the web copy is joined before the generator goes. In a
// run without an operator the balance semaphore "MAJBALANCE" is taken at the first balance movement of an
// entry's lines and held until the entry ends (Valider, a new or reloaded entry, the generator's end), so
// that the lines of one entry write and delete its row once; with an operator (who may leave an entry open)
// each movement takes it alone. Without an operator the movements of an entry's lines are summed per account and
// written when the entry ends, its balance rows read once; with one, every movement reads its balance row
// under the semaphore.
// Main thread only (the balance worker and the web-order thread are the generator's own).
//
// Its operations are defined in several files: GenererEcriture.cpp (start, lines, lists under a line),
// GenererEcritureControles.cpp (checks, Valider), GenererEcritureChargement.cpp (loading, changes,
// cancel), GenererEcritureAnnexes.cpp (side records), GenererEcritureComptes.cpp (accounts on the fly).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dossier/MajBalance.h"
#include "entries/engine/EcritureTypes.h"
#include "entries/engine/GenererEcritureBase.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/engine/LignesEcriture.h"

namespace kel {

class TBlocEcriture;
class TThreadBalanceCpt;
class TEcrivainIN;
class TKELTable;
class TMajBalance;
class TMemTable;
class TSortieRangee;

// The date control of an entry shared by the whole system: the first rule met wins (invalid date, blocked
// journal, before the exercise, closed period, company lock, after N+1, after N).
TErreurEcriture ControlerDateEcriture(int32_t J, int32_t M, int32_t A, bool ControleEdDef,
                                      const std::string& JnlCode);
// The same with the journal's block date read through the entry's cache (entry code EcrCode).
TErreurEcriture ControlerDateEcriture(int32_t J, int32_t M, int32_t A, bool ControleEdDef, const std::string& JnlCode,
                                      TBlocageJournalEntree& Blocage, int32_t EcrCode);
// The same for a date typed as text in the short date format.
TErreurEcriture ControlerDateEcritureTexte(const std::string& DateTexte, const std::string& JnlCode);
// The next piece number: the trailing digits (at most 8) plus one, keeping their width.
std::string IncrementerNumeroPiece(const std::string& Piece);
// IncrementerNumeroPiece(Piece) != Piece, without making the next number: the piece ends with a digit and does
// not begin with a blank.
bool NumeroPieceIncrementable(const std::string& Piece);
// A line on an account beginning with "0" (outside the chart) is reported with Message, at most once a day on
// this machine (the day of the last report is kept in the user's registry); nothing here ever fails the line.
void SignalerLigneCompteZero(const std::string& Message);

class TGenererEcriture : public TGenererEcritureBase {
public:
  TGenererEcriture();
  ~TGenererEcriture() override;
  TGenererEcriture(const TGenererEcriture&) = delete;
  TGenererEcriture& operator=(const TGenererEcriture&) = delete;

  // ---- Own virtual operations (the history generator overrides them) -------------------------------------
  Currency GetSolde() const override;
  TErreurEcriture InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                               bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                               TStatutEcriture EcrStatut, int32_t EcrTypFacture, int32_t EcrEic) override;
  void AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant, int32_t EchValEcr,
                       int32_t EchBqeDossier, int32_t EchBqeTiers, char EchRegl, bool ModeRapide) override;
  void AjouterBAPEcheance(int32_t NumLgn, int32_t NumEcheance, TDateTime DateBAP, const std::string& Validateur,
                          bool BapAutomatique) override;
  void AjouterBAPLigneEcriture(int32_t NumLgn, TDateTime DateBAP, const std::string& Validateur,
                               bool BapAutomatique) override;
  void AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                         const std::string& AnaN3, const std::string& SecLib, Currency AnaDebOrg,
                         Currency AnaCreOrg, bool ModeRapide, Currency AnaQte, Currency AnaQte2) override;
  void AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa, uint16_t JVa, uint16_t ASa,
                            uint16_t MSa, uint16_t JSa, uint16_t AnneeDuJour, uint16_t MoisDuJour,
                            uint16_t JourDuJour, const std::string& CollVal, const std::string& CollSai,
                            const std::string& CodeCollaborateurEnCours) override;  // GenererEcritureAnnexes.cpp
  // The stamps AjouterInfosEcriture queues, given before the entry starts: the next new header carries them
  // in its own INSERT, which stores what the queued UPDATE would have stored afterwards.
  struct TInfosEntete {
    int32_t NFec = 0;
    uint16_t AVa = 0, MVa = 0, JVa = 0, ASa = 0, MSa = 0, JSa = 0, AnneeDuJour = 0, MoisDuJour = 0, JourDuJour = 0;
    std::string CollVal, CollSai, CodeCollaborateurEnCours;
  };
  void DefinirInfosEntete(const TInfosEntete& Infos) { FInfosEntete = Infos; FInfosEntetePretes = true; }
  // For the before-store event of a line: a text column of the line about to be stored, in the row given by
  // position or in the lines' table's row being posted.
  void RenseignerLigneAStocker(const std::string& Champ, const std::string& Valeur);
  // The held entry's level of the store transaction undone (what it wrote since its header: the header, the
  // lines and what hangs under them) and the entry let go, its balance movements dropped with it: for a caller
  // that groups whole entries and drops one that failed. False, and nothing undone, when the entry has no
  // level (an operator, a store without transactions): its rows then stay as they were written.
  bool AbandonnerTransactionEcriture();
  // Whether the entry begun last was undone that way, by its caller or by Valider leaving on a failure (until the
  // next entry begins): its writes, and whatever they took away, are no longer in the store.
  bool EcritureAbandonnee() const { return FEcritureAbandonnee; }
  TErreurEcriture Valider(bool MajAutoCollaborateur) override;                       // GenererEcritureControles.cpp
  Currency ObtenirSoldePivot() override;                                             // GenererEcritureControles.cpp
  void CreerListeAnalytique(int32_t NumLgn) override;

  // ---- Properties (GenererEcriture.cpp) ------------------------------------------------------------------
  TEcriture GetEcriture() const override;
  TLigneEcriture LLignes(int32_t Index) const override;
  int32_t GetNbLignes() const override;
  bool GetChargementPartiel() const override;
  TThreadBalanceCpt* GetThreadBalanceCpt() const override;
  void SetThreadBalanceCpt(std::unique_ptr<TThreadBalanceCpt> Valeur) override;
  TMethodeErreurEcriture GetMethodeErreurEcriture() const override;
  void SetMethodeErreurEcriture(TMethodeErreurEcriture Valeur) override;
  TSurChargerEcriture GetSurChargerEcriture() const override;
  void SetSurChargerEcriture(TSurChargerEcriture Valeur) override;
  void SetGestionEcartConv(bool Valeur) override;
  bool GetRazVisasRevCompte() const override;
  void SetRazVisasRevCompte(bool Valeur) override;
  void SetBalanceThreadSecondaire(bool Valeur) override;
  TLigneEcartConv GetLigneEcartConv() const override;
  bool GetMAJBalance() const override;
  void SetMAJBalance(bool Valeur) override;
  bool GetControles() const override;
  void SetControles(bool Valeur) override;
  bool GetAnalytique() const override;
  void SetAnalytique(bool Valeur) override;
  void SetFaireSynchronisation(bool Valeur) override;
  void SetImportIN(bool Valeur) override;
  void SetAutoriserCreationCptSansFct(bool Valeur) override;
  TNotifyEvent GetSurAvantValiderECRITURE() const override;
  void SetSurAvantValiderECRITURE(TNotifyEvent Valeur) override;
  TNotifyEvent GetSurAvantValiderLIGNE_ECRITURE() const override;
  void SetSurAvantValiderLIGNE_ECRITURE(TNotifyEvent Valeur) override;

  // ---- Lines held (GenererEcriture.cpp) ------------------------------------------------------------------
  bool IndiceLigneExiste(int32_t IndiceLigne) const override;
  int32_t NumLigneTVA() const override;
  Currency MontantLigne(int32_t NumLigne) const override;
  int32_t NumLigneTiers() const override;
  int32_t NumLigneRacineCpt(const std::string& Racine, int32_t Position) const override;
  TErreurEcriture InsererEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) override;
  TErreurEcriture AjouterEnregLigne(const TLigneEcriture& EnregLigne, int32_t IndexInsert = -1) override;
  void ModifierEnregLigneCache(int32_t Index, const TLigneEcriture& Ligne) override;
  void SupprimerEcheances(int32_t NumLgn) override;

  // ---- Checks (GenererEcritureControles.cpp) -------------------------------------------------------------
  void MethodeErreurEcritureDefaut(TErreurEcriture& ErreurEcriture) override;
  bool ControlerComptesSupervises(int32_t EcrCode, bool Afficher) override;

  // ---- Loading, changing, cancelling (GenererEcritureChargement.cpp) -------------------------------------
  TErreurEcriture ModifierReglementLigne(int32_t Index, char LeRegl) override;
  TErreurEcriture ModifierEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) override;
  TErreurEcriture ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode, bool EcrExt,
                                   const std::string& EcrRef, int32_t EcrTypeFacture) override;
  TErreurEcriture ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode, bool EcrExt,
                                   const std::string& EcrRef, const std::string& EcrGed,
                                   int32_t EcrTypeFacture) override;
  void Annuler() override;
  void ChargerEcriture(int32_t EcrCode, bool RechargementLocal) override;
  void CplmtChgmtEcr() override;
  void ReinitialiserCache(bool ViderObjetsASynchro) override;
  void ChargerEcriturePartiel(int32_t EcrCode, bool RechargementLocal) override;
  void SupprimerEnregLigne(int32_t NumLgn) override;

  // ---- Side records (GenererEcritureAnnexes.cpp) ---------------------------------------------------------
  void MajVisasRevCompte() override;
  // Resets the revision marks of the accounts of Lignes, lines of an entry of Annee/Mois (EGestion "Compte
  // \"%s\" non trouvé !" for an account without balance row: the pass stops there). The synchronised
  // generator runs it on its worker.
  static void RazVisasRevision(TMajBalance& Balance, const std::vector<TLigneEcriture>& Lignes, int32_t Annee,
                               uint8_t Mois);
  void AjouterRepartTVA(int32_t NumLgn, TTypeTVAEncaissDecaiss TypeTVA, const std::string& Operation,
                        const std::string& CodeTVA, Currency Montant, TDateTime DateTaux,
                        const std::string& OperationIC) override;
  void ValiderRepartTVA(int32_t LeCode, TTypeTVAEncaissDecaiss TypeTVA) override;
  void AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) override;
  void ValiderUrls() override;
  void AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) override;
  void AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) override;
  void ValiderNotes() override;
  void AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;
  void AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) override;
  void ValiderLiensGED() override;
  void ValiderInfosEcriture() override;
  std::string AjouterLettrage(const std::string& Compte, const TDictionnaireLeCodeDateLet& ListeLeCode,
                              const std::string& CodeLettrage, bool LettragePartiel) override;
  void SupprimerLettrage(const std::string& CptCode, const std::string& LeLet) override;
  void MAJParametrageAnalytique() override;
  void AjouterStatutPA(const TLigneStatutPA& LignePa) override;

  // ---- Accounts on the fly (GenererEcritureComptes.cpp) --------------------------------------------------
  bool AutoriserCreationCompte(const std::string& Compte) override;

  // ---- The class's own configuration ---------------------------------------------------------------------
  bool CreerCompte = false;            // create a missing account met in a line
  bool GenCompteAuto = false;          // create it without the account window
  bool SaisieAnaAuto = false;          // default key "#ANA" for analytic accounts without an automatic key
  bool SaisieMasque = false;           // lines with neither debit nor credit are accepted
  bool AfficherSaisieAna = false;      // analytic entry window for lines of analytic accounts
  // The analytic entry window a program with windows registers, for this generator and the synchronised one:
  // shown modally for the line at IndexLigne (origin line of a split to copy, or -1), it leaves the typed split
  // in the line's list (and, for this generator, in ANALYTIQUE). None in the batch program, where such a line
  // stays without split.
  using TFenetreSaisieAna =
      std::function<void(IGenererEcriture& Generateur, int32_t IndexLigne, int32_t OrigineAnaLECode)>;
  static void DefinirFenetreSaisieAna(TFenetreSaisieAna Fenetre);
  static const TFenetreSaisieAna& FenetreSaisieAna();
  bool NePasCalculerAna = false;
  bool CreationCpt67AvecAna = false;   // accounts of classes 6 and 7 created on the fly are analytic
  bool GetGestionEcartConv() const { return FGestionEcartConv; }
  bool IgnorerRazVisasRevNp1 = false;
  bool GetAutoriserCreationCptSansFct() const { return FAutoriserCreationCptSansFct; }
  bool GetBalanceThreadSecondaire() const { return FBalanceThreadSecondaire; }
  // Path of the interchange file: not empty puts the generator in interchange-export mode.
  std::string FichierIN;
  bool ExportIN() const { return !FichierIN.empty(); }
  // Interchange-export mode (GenererEcritureIN.cpp): appends the held entry to FichierIN ("1", its line
  // records each followed by its analytic records, "3"); a file that cannot be opened raises EFOpenError, a
  // failed write EInOutError, the file closed first.
  void EcrireEcritureIN();
  // One line of FichierIN in the OEM code page, ended by CR LF.
  void EcrireLigneIN(const std::string& Ligne);
  // A customer or supplier account as it is, any other account prefixed with "G".
  static std::string CompteIN(const std::string& CptCode);
  // Messages gathered for the caller; the caller owns the list (null: messages are dropped).
  std::vector<std::string>* ListMsgGen = nullptr;

  Currency GetSommeDebit() const;
  Currency GetSommeCredit() const;
  int32_t DerNumEcrValidee() const { return FDerNumEcrValidee; }
  bool GetEcrIVoltaExiste() const;    // GenererEcritureChargement.cpp
  bool GetEcrIVoltaSupprime() const;  // GenererEcritureChargement.cpp

  // ---- The class's own operations ------------------------------------------------------------------------
  TErreurEcriture _InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                                int32_t EcrTypFacture);
  void _AjouterAnalytique(int32_t NumLgn, const std::string& SecAna1, const std::string& SecAna2,
                          const std::string& SecAna3, Currency MontantOrg, Currency AnaQte, Currency AnaQte2);
  // Line changes (GenererEcritureChargement.cpp).
  TErreurEcriture ModifierLigne(int32_t Index, uint8_t LeJour, const std::string& LePiece,
                                const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                                const std::string& CptCode, const std::string& TvaCode, Currency LeQte,
                                const std::string& UnCode, const std::string& LeFacture, Currency LeQte2,
                                const std::string& UnCode2);
  TErreurEcriture ModifierJourLigne(int32_t Index, uint8_t LeJour);
  TErreurEcriture ModifierPieceLigne(int32_t Index, const std::string& LePiece);
  TErreurEcriture ModifierFactureLigne(int32_t Index, const std::string& LeFacture);
  TErreurEcriture ModifierLibelleLigne(int32_t Index, const std::string& LeLibelle);
  TErreurEcriture ModifierGedLigne(int32_t Index, const std::string& LeGed);
  // Side records (GenererEcritureAnnexes.cpp).
  void SupprimerTousLesLettrages();
  void CopierDansIVolta();
  // Checks (GenererEcritureControles.cpp).
  TErreurEcriture ControlerEcriture();
  TErreurEcriture ControlerLigne(const TLigneEcriture& Ligne);
  TErreurEcriture ControlerDate(uint16_t J, uint16_t M, uint16_t A, const std::string& JnlCode);
  // The entry has no web copy, or its copy waits for deletion: balance movements skip the web balance.
  bool IgnorerSynchroMySQL() const;
  // A copy of the line whose piece, invoice and label lost their double quotes and tabs.
  static TLigneEcriture ControlerChaineEnregEcr(const TLigneEcriture& Ligne);
  // First index whose LE_CODE is LeCode, -1 when none.
  int32_t IndiceLigneParCode(int32_t LeCode) const;

  // ---- Steps shared with the synchronised generator ------------------------------------------------------------
  // The rules of a whole entry over its lines (NbLignes 0: no line; -1: no entry started): empty entry, debits
  // different from credits, VAT above the net amount in a purchases or sales journal. EGestion when the journal
  // is unknown. The result has not been through an error method.
  static TErreurEcriture ReglesEcriture(const std::vector<TLigneEcriture>& Lignes, int32_t NbLignes,
                                        const std::string& JnlCode);
  // What a change of a held line stores: the reconciliation date dropped when the amount changes, the lettering
  // cleared (Delettrer) when the amount or the account changes, piece numbers formatted with the journal before
  // the last header change (JnlOrg) renumbered with the held one (the message shown once per series), the texts
  // cleaned. The record keeps the held line's code.
  struct TModificationLigne {
    TLigneEcriture Ligne;
    bool Delettrer = false;
  };
  static TModificationLigne PreparerModificationLigne(const TLigneEcriture& Ancienne, const TLigneEcriture& EnregLigne,
                                                      int32_t Index, int32_t NbLignes, const std::string& JnlOrg,
                                                      const TEcriture& Ecriture, bool& MsgPieceKELAfficher);
  // The line of the current row of a LIGNE_ECRITURE table, the dossier's or a memory copy, without its lists;
  // an empty unit code reads as " ".
  static TLigneEcriture LireLigneTable(const TMemTable& Table);
  // The checks of a line's date and amounts before it is stored (EGestion at the first failure); its date.
  // SaisieMasque: a line without amount passes.
  static TDateTime VerifierDateMontantsLigne(const TEcriture& Ecriture, const TLigneEcriture& Ligne,
                                             bool SaisieMasque);
  // The account of a line: eeColInterdit for a collective account, eeCptCodeNonTrouve when the chart lacks it.
  static TErreurEcriture ControlerCompteLigne(const std::string& CptCode);
  // The rules of the journal's nature on a line's account and amounts; EGestion when the journal is unknown.
  // The result has not been through an error method.
  static TErreurEcriture ControlerNatureJournalLigne(const TLigneEcriture& Ligne, const std::string& JnlCode);
  // The function right the collaborator needs to create an account of that code ("CCCC", "CCCF", "CCCG").
  static bool DroitCreationCompte(const std::string& Compte);
  // Appends the account to the chart with its category, label, VAT type, letterable flag (and the analytic
  // flag of a class 6 or 7 account when Cpt67Ana); EGestion "Impossible de créer le compte !" when it cannot be
  // read back. With CreationAuto the creation is noted in Messages; otherwise the account window must confirm
  // it: false when it was left unconfirmed with nobody there to confirm it (the row stays, current).
  static bool CreerCompteDossier(const std::string& CptCode, const std::string& Libelle, const std::string& TypeTVA,
                                 bool CreationAuto, bool AutoriserSansFct, bool Cpt67Ana,
                                 std::vector<std::string>* Messages);
  // "O" for third-party accounts and codes beginning 401 or 411, else "N".
  static std::string CompteLettrable(const std::string& CptCode);
  // The key "#ANA" of 100 % on the section "#ANA", made once per dossier.
  static void CreerCleAnalytiqueDefaut();
  // A change of the held header's period that moves its lines across the revision date or the end of the
  // exercise (any change of year or month when the held header has no period): their balance movements move.
  static bool ChangementPeriode(const TEcriture& Tenue, int32_t EcrAnnee, uint8_t EcrMois);
  // Appends an entry to an interchange file (GenererEcritureIN.cpp). A line account of the form code;label is
  // cut to the code in Lignes, the label going into the record when the dossier gives none.
  // Ouvert, when given, points at the open file while the entry is written.
  static void EcrireFichierIN(const std::string& Fichier, const TEcriture& Ecriture,
                              std::vector<TLigneEcriture>& Lignes, TEcrivainIN** Ouvert = nullptr);
  // The web copy of the dossier, through the link the line lists use (CopieWebListes, ListesLigne.h).
  static bool WebCopieConnectee();
  static void ExecuterSurCopieWeb(const std::string& Requete);
  // ECR_CODE of the web row whose ECR_CODE_MDB is EcrCode, 0 when none.
  static int32_t CodeEcritureWeb(int32_t EcrCode);
  // A date for the web copy's engine ('yyyy-mm-dd'), NULL for the empty date.
  static std::string DateWeb(TDateTime Date);
  // A text for the web copy, whose session runs with NO_BACKSLASH_ESCAPES: between double quotes, inner double
  // quotes doubled, backslashes as they stand (a backslash before a quote would end the literal there).
  static std::string TexteWeb(const std::string& Texte);
  // The fields ModifierLigne replaces in a line.
  static void RemplacerChampsLigne(TLigneEcriture& Ligne, uint8_t LeJour, const std::string& LePiece,
                                   const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                                   const std::string& CptCode, const std::string& TvaCode, Currency LeQte,
                                   const std::string& UnCode, const std::string& LeFacture, Currency LeQte2,
                                   const std::string& UnCode2);
  // The columns of a line in the web copy with their values, in the order of the copy's statements; texts are
  // rendered by Texte (TexteWeb when none is given).
  static std::vector<std::pair<const char*, std::string>> ColonnesLigneWeb(
      const TLigneEcriture& L, Currency DebPiv, Currency CrePiv,
      std::string (*Texte)(const std::string&) = nullptr);
  // The statement that copies the account from the data module's COMPTE into the web copy's COMPTE unless it
  // is there already (not active, not a collective there); empty when the dossier has no such account.
  static std::string RequeteCompteWeb(const std::string& CptCode);
  // Queries on a list of lines: the credit of a line when not zero, else its debit (0 outside the list); the
  // first client or supplier line; the Position-th line (the first for 0) whose account begins with Racine.
  // -1 when none.
  static Currency MontantLigneListe(const std::vector<TLigneEcriture>& Lignes, int32_t NumLigne);
  static int32_t LigneTiersListe(const std::vector<TLigneEcriture>& Lignes);
  static int32_t LigneRacineCptListe(const std::vector<TLigneEcriture>& Lignes, const std::string& Racine,
                                     int32_t Position);
  // LE_DEB_PIV minus LE_CRE_PIV of the current row of a LIGNE_ECRITURE table (0 when closed or empty).
  static Currency SoldePivotLigneCourante(TMemTable& Table);
  // Marks analytic the accounts of the lines given an analytic split (line code -> account; an empty account
  // is read from the dossier's line), and turns PAR_ANA12345 on for a balance-sheet or third-party account,
  // inside one write block of the dossier.
  static void MarquerComptesAnalytiques(const std::map<int32_t, std::string>& ListeCompteLigneAna);
  // The same for the distinct accounts given and the codes of the lines noted without one.
  static void MarquerComptesAnalytiques(std::set<std::string> Comptes, const std::set<int32_t>& LignesSansCompte);
  // "UPDATE Table SET Colonne = Valeur WHERE (Cle = ValeurCle)", the text rendered for the dossier or, with
  // PourCopieWeb, for the web copy's session.
  static std::string RequeteMiseAJour(const std::string& Table, const std::string& Colonne, const std::string& Cle,
                                      const std::string& Valeur, const std::string& ValeurCle, bool PourCopieWeb);
  // Writes stamps into the fields of a header row being added or edited (column names with Prefixe); a date
  // whose parts are not all given is cleared.
  static void EcrireInfosEnteteChamps(TMemTable& Entete, const std::string& Prefixe, const TInfosEntete& Infos);
  // The same into a header row given by field position (TKELTable::RangeeNeuve).
  static void EcrireInfosEnteteChamps(TMemTable& Entete, const std::string& Prefixe, const TInfosEntete& Infos,
                                      const TSortieRangee& Sortie);
  // The first value of a statement's first column on the web copy, 0 when none.
  static int32_t PremierCodeWeb(const std::string& Requete);
  // The refusals of the copy of a loaded entry back into the web dossier, EGestion "Copie d'écriture
  // impossible. ..." at the first: web copy not connected or in publication mode, no entry loaded, the entry
  // already there (EcrIVoltaExiste asked last), its journal missing there.
  static void ControlerCopieDansIVolta(const TEcriture& Ecriture, const std::function<bool()>& EcrIVoltaExiste);
  // The writes of CopierDansIVolta, inside its transactions.
  void CopierDansIVoltaEtapes();
  // The task telling the client that the deletion of entry EcrCode was refused (Lettree: its lettering is to be
  // checked), in the dossier's TACHE, then under the same TA_CODE in the web copy's.
  static void EnregistrerTacheSuppressionRefusee(int32_t EcrCode, bool Lettree);

protected:
  // ---- Shared steps (GenererEcriture.cpp unless noted) ---------------------------------------------------
  // Writes the header (new or changed) and keeps it; ControlerLaDate off for a new header.
  TErreurEcriture EcrireEntete(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                               bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                               TStatutEcriture EcrStatut, int32_t EcrTypFacture, bool NouvelleEntete,
                               bool ControlerLaDate);
  // Stores one line (new when LE_CODE is -1, else the changed row) with its balance movements; its LE_CODE in
  // FDerLeCode.
  TErreurEcriture EnregistrerLigne(const TLigneEcriture& Ligne);
  // A new line's row filled by position and inserted without the lines' table (TKELTable::InsererRangee), the
  // before-store event given that row (RenseignerLigneAStocker): false, nothing written, where the table does
  // not allow it (the event may then run again on the table's row).
  bool InsererLigneHorsTable(TKELTable& Table, const TLigneEcriture& Ligne, const TLignesEcriture::TPivotLigne& Pivot);

  // Raises EGestion when the line cannot be stored at all (date, amounts, N / N+1 straddle).
  void VerifierLigne(const TLigneEcriture& Ligne);
  void AjouterMouvementBalance(const std::string& CptCode, bool IgnorerSynchro, bool IgnorerRazVisasNp1,
                               TDateTime Date, Currency Credit, Currency Debit);
  // Without an operator an entry's rows stay in the data module's ECRITURE and LIGNE_ECRITURE tables only
  // while it is held: when the next new header is written, the rows of the entry that ended before
  // (FEntreeTerminee) leave memory, the store keeping them (TKELTable::OublierLigneCourante), so that the
  // tables of a long run hold one entry, not every one posted.
  void LibererEntreeTerminee();
  int32_t FEntreeTerminee = 0;
  // Puts the ECRITURE table on the held entry's row; EGestion "Ecriture %d non trouvée !" when missing.
  void PositionnerEntete();
  // The date of a line of the held entry (its day limited to the month's length).
  TDateTime DateLigne(uint8_t Jour) const;
  // The web copy of the dossier: a new header (its web code returned), a new or changed line.
  int32_t CopierEnteteWeb(const TEcriture& Entete, bool AccesClient);
  void CopierLigneWeb(const TLigneEcriture& Ligne, int32_t EcrCodeWeb, Currency DebPiv, Currency CrePiv);
  void ModifierLigneWeb(const TLigneEcriture& Ligne, Currency DebPiv, Currency CrePiv);
  // Passes a non-zero check result through the error method (GenererEcritureControles.cpp).
  void AppliquerMethodeErreur(TErreurEcriture& Erreur);
  // Line order by day, the conversion-gap line, the before-store event (GenererEcritureControles.cpp).
  void ClassementEcriture();
  void AjouterLigneEcartConversion();
  Currency SoldePivotLignes();
  void AvantValider();
  // Waits for the web-order thread of the last Valider.
  void AttendreThreadOrdreWeb();
  // Payment approvals are managed and the account is flagged for automatic approval.
  static bool ApprobationAutomatique(const std::string& CptCode);

  // ---- State -----------------------------------------------------------------------------------------------
  TMethodeErreurEcriture FMethodeErreurEcriture;
  TNotifyEvent FSurAvantValiderECRITURE;
  TNotifyEvent FSurAvantValiderLIGNE_ECRITURE;
  // The row by position the line's before-store event fills, while it runs.
  std::vector<Variant>* FRangeeLigneAStocker = nullptr;
  // The code of the line stored last; whether it went without the table (its pivot amounts then kept here, the
  // table's current row not being it).
  int32_t FDerLeCode = 0;
  bool FDerniereLigneHorsTable = false;
  Currency FDerDebPiv, FDerCrePiv;
  TSurChargerEcriture FSurChargerEcriture;
  TEcriture FEcriture;
  bool FMAJBalance = true;
  bool FControles = true;
  bool FAnalytique = true;
  bool FGestionEcartConv = true;
  bool FEcrIVoltaSupprime = false;
  bool FEcrIVoltaExiste = false;
  bool FInitIVolta = false;
  bool FChargementPartiel = false;
  bool FRazVisasRevCompte = true;
  bool FFaireSynchronisation = false;
  bool FAutoriserCreationCptSansFct = true;
  int32_t FDerNumEcrValidee = -1;
  bool FImportIN = false;
  std::string JnlOrg;
  // The lines held, in entry order.
  std::vector<TLigneEcriture> LE;
  bool AvertNp1 = false;
  TLigneEcartConv FLigneEcartConv;
  bool FBalanceThreadSecondaire = false;
  bool MsgPieceKELAfficher = false;
  std::unique_ptr<TThreadBalanceCpt> FThreadBalanceCpt;
  // The interchange file while EcrireEcritureIN writes an entry (EcrireLigneIN opens it alone otherwise).
  TEcrivainIN* FEcrivainIN = nullptr;
  // The accounts of the lines that received analytic splits, each once, and the codes of those noted without an
  // account: what a run holds here stays within the chart's size, however many lines it splits.
  std::set<std::string> FComptesLignesAna;
  std::set<int32_t> FLignesAnaSansCompte;
  // Queued statements of the side records.
  std::vector<std::string> ListeUpdateNote, ListeUpdateUrl, ListeUpdateURLMySQL, ListeUpdateGED,
      ListeUpdateGEDMySQL, ListeUpdateInfosEcriture, ListeRepartTVA;
  // The web-order thread of the last Valider that moved a line.
  std::thread FThreadOrdreWeb;
  // The balance update of the open dossier, made on first need.
  std::unique_ptr<TMajBalance> FMajBalance;
  TMajBalance& MajBalance();
  // The balance movements of the held entry's lines take the semaphore "MAJBALANCE" once for the entry:
  // it is released when the entry ends (Valider, ReinitialiserCache, the generator's end).
  void LibererSemaphoreBalance();
  // The removal steps of stored rows (a line's, an entry's) written together: the dossier's in one write block
  // (a savepoint of a block or level already open), the web copy's in a level kept after it. A step refused
  // half-way leaves nothing of them, and the held lines as they were. The balance semaphore is taken before
  // the block, never within, and given back after it when it was not held already.
  void SupprimerEnUnBloc(const std::function<void()>& Etapes);
  // One entry, one store transaction: begun right before the header is written, committed when the entry
  // ends (Valider, a new entry, ReinitialiserCache, the generator's end). Without an operator only: an entry
  // held while someone types would keep the file's writers waiting. What the entry would wait for is taken
  // before it begins (the balance semaphore, the balance worker idle); the movements for the worker wait in
  // FMouvementsDifferes and are handed to it once the entry is committed: by the store itself when the
  // entry's transaction is a savepoint of a level around it (ApresValidation: not before that level commits,
  // never when it is undone). AvecBalance off for a generator whose lines move no balance (history).
  void OuvrirTransactionEcriture(bool AvecBalance = true);
  void TerminerTransactionEcriture();
  // The entry's level of the store transaction (its number; 0 when none is open).
  uint64_t FTransactionEcriture = 0;
  bool FEcritureAbandonnee = false;
  // On a store without transactions whose writes go in blocks (the accounting service over a MySQL server),
  // the entry's writes, its balance movements included, go in a write block of its own instead, unless its
  // caller holds one open: ended with the entry, which is stored only once the server took it. What a call of
  // it sent before (a read sends what the block holds) cannot be undone; what it still holds can, when the
  // entry is abandoned.
  std::unique_ptr<TBlocEcriture> FBlocEcriture;
  size_t FEnvoisAvantBloc = 0;
  void OuvrirBlocEcriture(bool AvecBalance);
  // Alive while the generator is: the movements handed to the store's commit are dropped, with a report line,
  // when the generator went before.
  std::shared_ptr<bool> FVivant = std::make_shared<bool>(true);
  // The stamps of the next new header (DefinirInfosEntete), written into its row and then forgotten.
  TInfosEntete FInfosEntete;
  bool FInfosEntetePretes = false;
  // Puts the waiting stamps into the fields of the header row being added (column names with Prefixe).
  void EcrireInfosEntete(TKELTable& Entete, const std::string& Prefixe);
  struct TMouvementDiffere {
    std::string Compte;
    Currency Debit, Credit;
    TDateTime Date = 0;
    bool IgnorerSynchro = false, IgnorerRazVisasNp1 = false, RazVisas = false;
  };
  std::vector<TMouvementDiffere> FMouvementsDifferes;
  // Without an operator the balance movements of the held entry's lines (with balance maintenance) and their
  // revision marks (without) are kept here and applied once, each account's row read and written once, when
  // the entry ends, before its transaction is committed (AppliquerMouvementsBalance). With an operator each
  // line's movement is applied at once.
  std::vector<TMouvementBalance> FMouvementsBalance, FMouvementsDerevision;
  void AppliquerMouvementsBalance();
  // Accounts this generator already activated: their next movements skip the activation query.
  std::set<std::string> FComptesActives;
  // The block date of the held entry's journal, read once per entry.
  TBlocageJournalEntree FBlocageJournal;
  // The type of the held entry's journal as VerifierLigne reads it, once per entry in the same way: read again
  // for another entry code or journal, and when an entry is started or loaded (ReinitialiserCache).
  struct TTypeJournalEntree {
    bool Lu = false;
    int32_t EcrCode = 0;
    std::string JnlCode, Type;
  } FTypeJournal;

  // --- chargement (GenererEcritureChargement.cpp) ---
  // Takes back (-1) or gives back (+1) the balance movements of the held lines around a period change.
  void ReporterMouvementsLignes(int32_t Sens);
  // The entry's due-date and analytic caches of one load, each made on first need, and the two settings
  // that decide which lists a loaded line gets (read once per load).
  struct TCachesChargement {
    explicit TCachesChargement(int32_t Code);
    ~TCachesChargement();
    int32_t EcrCode;
    bool EcheancesActives;
    bool AnalytiqueActive;
    std::unique_ptr<TCacheEcriture> Echeances;
    std::unique_ptr<TCacheEcriture> Analytique;
  };
  // The load of ChargerEcriture (Partiel false) and ChargerEcriturePartiel (no web state, no lists).
  void ChargerEcritureInterne(int32_t EcrCode, bool Partiel);
  // Gives a loaded line its due-date list (third-party account, due dates managed) and analytic list.
  void ChargerListesLigne(TLigneEcriture& Ligne, TCachesChargement& Caches);
  // Whether the held entry has a web copy, and whether its deletion waits there, read now (its code in the copy
  // into CodeWeb when given).
  std::pair<bool, bool> EtatCopieWeb(int32_t* CodeWeb = nullptr) const;
  // The held entry's web state (FEcrIVoltaExiste, FEcrIVoltaSupprime, ECR_CODE_MYSQL) read unless it is known
  // (FInitIVolta): a partial load of another entry leaves it unknown until a change needs it.
  void EtablirEtatCopieWeb();
  // A balance movement of a change, applied at once when the balance is maintained.
  void MouvementBalanceDirect(const std::string& CptCode, Currency Debit, Currency Credit, TDateTime Date,
                              bool IgnorerSynchro, bool RazVisas);
  // ModifierEnregLigne of a copy of the held line changed by Modification (the one-field changes).
  TErreurEcriture ModifierChampLigne(int32_t Index, const std::function<void(TLigneEcriture&)>& Modification);
  // --- fin chargement ---

  // --- annexes (GenererEcritureAnnexes.cpp) ---
  // Queues "UPDATE Table SET Colonne = Valeur WHERE (Cle = Code)", the text rendered for the dossier or, with
  // PourCopieWeb, escaped for the web copy.
  static void MettreEnFileMiseAJour(std::vector<std::string>& File, const std::string& Table,
                                    const std::string& Colonne, const std::string& Cle, const std::string& Valeur,
                                    int32_t Code, bool PourCopieWeb);
  // Runs a queue in order on the dossier (or the web copy), then empties it.
  static void ExecuterFile(std::vector<std::string>& File, bool SurCopieWeb);
  // The dossier's literal of a date given by its parts, NULL when a part is 0 (no such date yet).
  static std::string DatePartiesSQL(uint16_t Annee, uint16_t Mois, uint16_t Jour);
  // --- fin annexes ---

  // --- comptes (GenererEcritureComptes.cpp) ---
  bool TypeTVADossierClient = false, TypeTVADossierFourn = false;
  bool TypeTVAChargeClient = false, TypeTVAChargeFourn = false;
  // Appends the account with its VAT type, letterable and analytic flags; EGestion when it cannot be
  // read back.
  void CreerCompteLigne(const std::string& CptCode, const std::string& Libelle);
  // Gives a just-stored line of an analytic account its split (automatic key, "#ANA", or the window).
  void CalculerAnalytiqueLigne(TLigneEcriture& Ligne);
  // "E" (VAT on receipts or payments) or "D" (on debits) for an account created on the fly.
  std::string TypeTVACompte(const std::string& CptCode);
  // --- fin comptes ---
};

}  // namespace kel
