// The standard entry form's behaviour without windows: the journal and period chosen in its choice panel, the
// entry keyed line by line into the form's own direct generator, the lines' checks and carry-overs, the posting
// with the journal's last piece and period, the ways out of an unfinished entry (posted, rebalanced on 471 or
// kept), and the list of the journal's stored entries with its search, filters and verification mark.
//
// The form's widgets are reached through a small view (IVueSaisieEcr): the fields are read and written as texts
// or amounts by zone, and the view answers for the focus, the panels and the grids. The entry lives in the
// generator: a direct generator stores each line as it is added, so every way out either validates the whole
// entry or abandons it (Annuler removes what was stored) and frees the entry's edit lock. Main thread only.
//
// Entry states (FNumEcr): -2 no entry (journal choice), -1 a new entry, otherwise the code of the stored entry
// being corrected.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/engine/EcritureTypes.h"
#include "entries/forms/FormuleEcrType.h"
#include "entries/forms/ListeEcrituresSaisie.h"
#include "entries/forms/OffresORI.h"
#include "entries/forms/ReconnaissanceSaisie.h"
#include "foundation/KELTypes.h"

namespace kel {

class IEditCompteSaisi;
class IGenererEcriture;
class TAttente;
class TGenererEcriture;
class TGestionCompteurHTJet;
class TKELQuery;
class TKELTable;
class TElementFacture;

// One line of a standard entry's model (LIGNE_TYPE), in its order: the account (a code, "CPT_TVA" or "?"), the label
// (may be empty), the side ("A" automatic, "C", "D") and the amount formula (may be empty).
struct TLigneModeleEcrType {
  std::string Compte, Libelle, Colonne, Montant;
};

enum TZoneSaisieEcr : uint8_t {
  zseJournal,
  zseDevise,
  zseMois,
  zseAnnee,
  zseJour,
  zsePiece,
  zseFacture,
  zseCompte,
  zseCodeTVA,
  zseLibelle,
  zseDebit,
  zseCredit,
  zseReglement,
  zseTaux,
  zseGrilleLignes,
  zseListe,
  zseRecherche,
  zseAutre
};

// What the logic needs of the form's widgets.
// The lettering of the stored lines of the generator's entry read again from the dossier (LE_LET, LE_LETP1,
// LE_LET_PARTIEL), so that posting the entry once more keeps what a lettering window did meanwhile.
void ReporterLettrageGenerateur(IGenererEcriture& G);

// The entry forms' cache of third parties: the dossier's, then the firm's common ones (BANQUE_TIERS), each
// (account, source) once, the first row by account then code winning, with its code and payment mode (a
// supplier's bank mode, "R" without one; another account's own mode).
class TTiersBanquesSaisie {
public:
  // Read again from both bases.
  void Charger();
  bool Charge() const { return FCharge; }
  // TIER_CODE of the account's dossier (Dossier) or common third party; 0 when none. Read first when not yet.
  int32_t CodeTiers(const std::string& Compte, bool Dossier);
  // The payment mode of the account's dossier third party; "R" when none.
  std::string ModeReglement(const std::string& Compte);

private:
  struct TTiers {
    int32_t TierCode = 0;
    std::string Regl;
  };
  std::map<std::pair<std::string, bool>, TTiers> FTiers;
  bool FCharge = false;
};

class IVueSaisieEcr {
public:
  virtual ~IVueSaisieEcr() = default;
  virtual std::string Texte(TZoneSaisieEcr Zone) const = 0;
  virtual void DefinirTexte(TZoneSaisieEcr Zone, const std::string& Texte) = 0;
  // The amount fields' committed values.
  virtual Currency Montant(TZoneSaisieEcr Zone) const = 0;
  virtual void DefinirMontant(TZoneSaisieEcr Zone, Currency Montant) = 0;
  virtual void Focaliser(TZoneSaisieEcr Zone) = 0;
  virtual void ActiverZone(TZoneSaisieEcr Zone, bool Actif) = 0;
  virtual TZoneSaisieEcr ZoneFocus() const = 0;
  // The account field as the account check sees it.
  virtual IEditCompteSaisi& EditCompteLigne() = 0;
  // The account field's incremental search, by label too, with its drop-down list.
  virtual void DefinirRechercheCompte(bool Active) = 0;
  // The journal chooser over the journals (JnlIVolta: the company's journals only); true with the chosen code.
  virtual bool ChoisirJournal(std::string& Code, bool JnlIVolta) = 0;

  // Captions: the form's, the choice panel's and the header's journal caption, the period, "Saisie N+1".
  virtual void AfficherTitre(const std::string& Titre) = 0;
  // A standard entry started or stopped: its command is not offered again while one is applied.
  virtual void EcritureTypeEnCours(bool /*EnCours*/) {}
  virtual void AfficherJournal(const std::string& Legende, bool Bloque) = 0;
  virtual void AfficherPeriode(const std::string& Texte, bool NP1) = 0;
  // MonnaieDossier: the entry's currency is the dossier's own (shown plain; another one is marked).
  virtual void AfficherMonnaie(const std::string& Texte, bool MonnaieDossier) = 0;
  // The choice panel (true) or the read-only header (false).
  virtual void AfficherPanneauChoix(bool Choix) = 0;
  virtual void ActiverSaisie(bool Actif) = 0;
  virtual void AfficherExtournable(bool Visible, bool Coche) = 0;
  virtual bool Extournable() const = 0;
  virtual void AfficherJoursDifferents(bool Visible) = 0;
  // The hint that the account keyed has an entry mask the simple entry can apply (shown where that entry is offered).
  virtual void AfficherMasqueSaisie(const std::string& /*Texte*/, bool /*Visible*/) {}
  // The grid of the current entry's lines: row Ligne written (beyond the last: a new row), emptied to one row.
  virtual void AfficherLigne(int32_t Ligne, const TLigneEcriture& Enreg, bool Selectionner) = 0;
  virtual void ViderLignes() = 0;
  virtual void SupprimerRangee(int32_t Ligne) = 0;
  virtual void MarquerLigneModifiee(int32_t Ligne) = 0;
  virtual void AfficherTotaux(Currency SommeDeb, Currency SommeCre, Currency SoldeDeb, Currency SoldeCre) = 0;
  // The current account's group: its label and number of notes (empty and 0 without account), its balance.
  virtual void AfficherCompteCourant(const std::string& Libelle, int32_t NbNotes) = 0;
  virtual void AfficherSoldeCompte(Currency Solde) = 0;
  // The treasury panel of a treasury journal: shown or not, its balance on one side, the cash account in credit.
  virtual void AfficherTresorerie(bool Visible, Currency SoldeDeb, Currency SoldeCre, bool CaisseCreditrice) = 0;
  virtual void ActiverValider(bool Actif) = 0;
  // The stored-entry list was reloaded or emptied.
  virtual void ListeRechargee() = 0;
  virtual void ActiverResultatsRecherche(bool Actif) = 0;
  // The full-screen box of the list's search ("Plein écran") and the current-month box ("Mois en cours").
  virtual bool PleinEcran() const = 0;
  // The document basket's viewer is shown beside the form.
  virtual bool PaniereVisible() const { return false; }
  // The invoice-style frame is shown and keys the entry.
  virtual bool CadreAffiche() const { return false; }
  // The frame's own new entry has lines and is not validated; given up (that entry only, never a stored one:
  // false when there is none). The entry just loaded shown by the frame when it has the invoice shape, else the
  // standard panel back. Closing refused while the frame is shown.
  virtual bool EcritureCadreEnSaisie() const { return false; }
  virtual bool AbandonnerEcritureCadre() { return false; }
  virtual void AfficherEcritureCadre() {}
  virtual void RefusFermetureCadre() {}
  // With the viewer shown: "Lier le document" is checked, and the viewer's document filed under the node for the
  // journal's entries (its number, -1 when none was filed).
  virtual bool LierDocumentPaniere() const { return false; }
  virtual int32_t ArchiverDocumentPaniere(const std::string& /*Journal*/, TDateTime /*Date*/, const std::string& /*Nom*/) {
    return -1;
  }
  // The viewer's current document (its basket id, -1 when none is selected).
  virtual int64_t DocumentPaniereEnCours() const { return -1; }
  // An entry posted while the viewer is shown: the viewer goes on with its documents.
  virtual void EcriturePosteePaniere() {}
  virtual void DefinirPleinEcran(bool Coche) = 0;
  virtual void DefinirMoisEnCours(bool Coche) = 0;
  // Closes the form (Ok: with the OK result).
  virtual void Fermer(bool Ok) = 0;

  // ---- Keying helps (a view that shows none of them keeps these defaults) ----
  // The VAT field and the VAT column shown (the journal manages VAT) or hidden.
  virtual void AfficherPanneauTVA(bool /*Visible*/) {}
  // The VAT field's drop-down list: its codes and labels; OuvrirListeCodeTVA drops it down.
  virtual void DefinirListeCodesTVA(const std::vector<std::string>& /*Codes*/,
                                    const std::vector<std::string>& /*Libelles*/) {}
  virtual void OuvrirListeCodeTVA() {}
  // The balance thread is busy: the current account's balance is shown once it is idle (a view without a timer
  // shows it at once).
  virtual void AttendreSoldeCompte() {}
  // The result of a piece or invoice number check on its field: Ok, the window colour and the default hint; not Ok,
  // the theme's red, Hint as the field's hint and its first line shown under the field for five seconds.
  virtual void AfficherEtatPiece(TZoneSaisieEcr /*Zone*/, bool /*Ok*/, const std::string& /*Hint*/) {}
  // The invoice-style frame is shown (the piece check then shows nothing).
  virtual bool CadreFactureVisible() const { return false; }
  // A stored entry is under correction (true) or a new one is keyed (false).
  virtual void AfficherModification(bool /*Modification*/) {}
  // The entry state changed (-2 none, -1 new, else the stored entry's code).
  virtual void EtatEcritureChange(int32_t /*NumEcr*/) {}
  // The entry shown carries this document link (ECR_GED, empty for none); Piece: a piece journal's entry.
  virtual void AfficherDocumentEcriture(const std::string& /*Lien*/, bool /*Piece*/) {}
  // A warning of a line taken back for modification answered No.
  virtual void ModificationLigneRefusee() {}
  // The year-end assistants' menu rebuilt: each row of the offer table as it stands (account mode: "&DAZ", the
  // assistants for the account keyed or the entry's lines; list mode: "Liste des DAZ").
  // The list query, its statement set and its controls disabled, opened by the view on a worker: true when the view
  // took it (it then enables the controls and answers ListeRechargee once the rows are in, or the open failed);
  // false and the logic opens it at once.
  virtual bool ChargerListeEnArrierePlan(TKELQuery& /*Query*/) { return false; }
  // A load still running on a worker is finished before the logic touches the list query again.
  virtual void AttendreChargementListe() {}
  virtual void AfficherOffresORI(const std::array<TOffreORI, NbOffresORI>& /*Offres*/, bool /*ModeCompte*/) {}
  // The images of the third-party menu's "Dossier..." and "Commun..." items (ImageTiers..., -1 for none).
  virtual void AfficherImagesTiers(int32_t /*Dossier*/, int32_t /*Commun*/) {}
  // A change of an entry generated by a review assistant (its ECR_EIC) refused by the collaborator's answer; a view
  // without that question refuses none.
  virtual bool RefusModifEcritureEIC(int32_t /*EcrEIC*/) { return false; }
  // The full-screen search taken down before a correction shows the entry's lines.
  virtual void QuitterPleinEcran() {}
  // The recognised document's state: its amounts completed because they were not read ("Montants non reconnus"),
  // the fields the reading missed (empty: none).
  virtual void AfficherReconnaissance(bool /*MontantsAjustes*/, const std::string& /*Erreur*/) {}
  // The journal typed was found and loaded (the basket viewer takes its classification node).
  virtual void JournalCharge() {}
  // Line Ligne of the entry was added or changed (the recognised document learns from it).
  virtual void LigneSaisieValidee(int32_t /*Ligne*/) {}
  // A basket document is keyed with "Dupliquer le libellé" down: a label validated is carried to the other lines.
  virtual bool DupliquerLibelle() const { return false; }
  // The recognised basket document being keyed (none outside the basket) and its "TVA " toggle of automatic VAT.
  virtual TElementFacture* DocumentReconnu() const { return nullptr; }
  virtual bool TVAAutomatique() const { return false; }
  // The document's analysis run again once the line validation that asked for it is done, the balances shown then.
  virtual void RelancerAnalyseDocument() {}
};

// What the recognition retained of the document shown, kept until it is reset (a value the collaborator changed is
// not replaced by a second analysis of the same document).
struct TReconnaissanceEcr {
  std::string DateFact, Compte, NumFact;
  Currency TTC, HT, TVA;
  bool Actif = false, Avoir = false;
  TInfosDocumentRoxa Infos;
};

// What the stored-entry list's pop-up offers on the row under the cursor.
struct TEtatMenuListe {
  bool Modifier = false, Supprimer = false, ModifierDteJnl = false, Copier = false, Note = false;
  // The cheque deposit slip of a treasury entry (visible), an invoice's payment (visible on a third party's line,
  // enabled while it is not lettered).
  bool BdRemiseChq = false, ReglementFactureVisible = false, ReglementFacture = false;
  bool Coller = false;
  std::string LibelleNote = "Note de la pièce...";
};

// The third-party menu's images: the account's third party exists (opened), or is to be added.
constexpr int32_t ImageTiersExistant = 11;
constexpr int32_t ImageAjouterTiers = 12;

// What the document button is given before it shows its menu (a journal of purchases or sales files by its
// classification plan, another journal by its own node, else by the entry form's function "CSAI").
struct TMenuGEDSaisie {
  std::string FctCode;
  int32_t ArbogedId = -1;
  std::string ArbogedCh;
  bool LierActif = false;
  bool ExerciceNP1 = false;      // the document belongs to the next exercise
  int32_t DaaId = -1;            // the document already linked (-1: none)
  bool ProposerCompte = false;   // the current account offered for the linked document
  std::string Criteres;
};
// A link put on the entry being keyed: Affecte false when it was ignored (no journal type, not a store link).
struct TLienGEDSaisie {
  bool Affecte = false;
  bool ImageVisible = false;  // the piece's document image button
  int32_t Ligne = -1;         // slip journal: the line that took the link
  int32_t DaaId = -1;
};

class TSaisieEcrStandard {
public:
  explicit TSaisieEcrStandard(IVueSaisieEcr& Vue);
  ~TSaisieEcrStandard();
  TSaisieEcrStandard(const TSaisieEcrStandard&) = delete;
  TSaisieEcrStandard& operator=(const TSaisieEcrStandard&) = delete;

  // ---- State -------------------------------------------------------------------------------------------------
  TGenererEcriture& GenererEcriture() { return *FGenererEcriture; }
  const std::string& Journal() const { return FJournal; }
  // Selects a journal; an unknown code leaves the form without journal, silently.
  void SetJournal(const std::string& Code);
  int32_t Mois() const { return FMois; }
  int32_t Annee() const { return FAnnee; }
  char Monnaie() const { return FMonnaie; }
  int32_t NumEcr() const { return FNumEcr; }
  void SetNumEcr(int32_t Valeur);
  int32_t NumLgnCourant() const { return FNumLgnCourant; }
  // The row of the line the form was opened on (FLeCode) in the stored entry shown, -1 when none was asked.
  int32_t LigneDemandee() const;
  const TLigneEcriture& SauvePourF7() const { return FSauvePourF7; }
  bool SaisieNP1() const { return FSaisieNP1; }
  bool EcrCompatibleFEC() const { return FEcrCompatibleFEC; }
  bool FermerAuto = false;
  bool FermetureEnCours = false;  // the form's modal result is set
  bool EstMultiDevise() const { return FMultiDevise; }
  int32_t DerEcrCodeValide() const { return FDerEcrCodeValide; }
  const std::set<std::string>& ListeCptModif() const { return FListeCptModif; }
  Currency SommeDeb() const { return FSommeDeb; }
  Currency SommeCre() const { return FSommeCre; }
  // The counters of the alternative base accounts of the entry's third party.
  TGestionCompteurHTJet& CompteurHT() { return *FCompteurHT; }
  // Lines of an entry are being keyed (a new entry or one under correction).
  bool LignesEnCours() const { return NbLignesSaisies() > 0; }
  // The account of the line being keyed or modified, shown with its label, notes and balance.
  const std::string& CompteCourant() const { return FCompteCourant; }
  void AffecterCompteCourant(const std::string& Compte);
  // Its balance in the dossier's balance: N and N+1, or N+1 alone when the dossier holds simulation entries.
  Currency SoldeCompteCourant() const;
  // The entry engine's balance thread is idle (or there is none): the balance may be read.
  bool SoldeCompteDisponible() const;
  // Shown now, or once the balance thread is idle (the view polls SoldeCompteDisponible).
  void AfficherSoldeCompteCourant();
  // A treasury journal with its frequent account 0: the treasury panel follows that account through the entry.
  bool TresorerieVisible() const;
  Currency SoldeCaisse() const { return FSoldeCaisse; }
  // The third party whose alternative base accounts are being counted (empty when none).
  std::string CompteurHTTiers() const;

  // The journal caption: code, label, last period and piece, its block date.
  std::string LegendeJournal() const;
  // "Saisie en mode pièce" / "Saisie en mode bordereau" with the dossier and its exercise.
  std::string TitreFormulaire() const;
  // The same without the mode: the dossier, its exercise and its currency.
  static std::string TitreDossier();
  bool ModeBordereau() const;
  int32_t NatureJournal() const;
  // The years offered: from the exercise's start year to its end year plus one.
  static std::vector<int32_t> AnneesProposees();
  // Codes and labels of the journals open to the session, each label with its last period.
  static void ListeJournaux(std::vector<std::string>& Codes, std::vector<std::string>& Libelles);

  // The dossier's header: "(Révision au <date>)", the dossier's code, "<start> - <end>" of the exercise, and " - "
  // with the dossier's name (empty without one).
  struct TEnteteDossier {
    std::string DateRevision, Code, Exercice, RaisonSociale;
  };
  static TEnteteDossier EnteteDossier();

  // ---- Opening ----------------------------------------------------------------------------------------------
  // EcrCode -1: the journal choice; otherwise the stored entry loaded for correction.
  void PreparerOuverture(int32_t EcrCode, int32_t LeCode);

  // The form shown on a line of a stored entry: a rebalancing line left at its end by a way out on 471 is removed
  // first (it is made again if the entry is left unbalanced once more).
  void RetirerLigneReequilibrage();

  // The form shown on the journal choice: the full-screen and current-month boxes as the user left them; from then
  // on, leaving the form records them again.
  void RestaurerCoches();
  // Where the boxes are kept for the user.
  static std::string CheminRegistreCoches();
  // The abbreviations window comes back at opening as the user left it (value "Abreviation" beside the boxes),
  // never in the basket program ("/SAISIEPANIERE"); a key that cannot be read opens nothing.
  static bool AbreviationsAOuvrir();
  // Recorded as the form closes (a key that cannot be written keeps nobody in the form).
  static void EnregistrerAbreviations(bool Visible);

  // ---- Journal and period -------------------------------------------------------------------------------------
  bool ControlerJournalSaisi();
  bool ValiderJournalSaisi();
  void ChargerJournal();
  bool PeriodeValide(const std::string& Mois, const std::string& Annee);
  bool ControlerPeriodeSaisie();
  void OuvrirSaisieJournal(bool Controler);
  // False, after the warning, for a slip journal while the document basket is in use.
  bool JournalPieceRequisPaniere();
  // The month or year combo left: the list follows a valid journal and period.
  void PeriodeQuittee();
  // The invoice-style frame's month and year combos left: the entry started takes that period in its header,
  // then the form's period is it. False, after "La date est invalide !", when they make no period of the entry's
  // journal (the exercise or the next one), or with the engine's refusal.
  bool AppliquerPeriodeCadre(const std::string& Mois, const std::string& Annee);
  // The choice panel entered: an entry without line abandoned, the entry disabled.
  void EntrerPanneauJournal();

  // ---- Line fields ---------------------------------------------------------------------------------------------
  // The day field left; false after "Jour incorrect !" (focus back on the day).
  bool JourQuitte();
  // The account field left: the account check, the label copied; false when refused.
  bool CompteQuitte();
  // A line under modification may take Compte: false, after the warning, when its stored rows of VAT on receipts
  // (payments) would be left on an account of another kind than the customer's (supplier's) it had.
  bool CompteLigneModifieeAdmis(const std::string& Compte) const;
  // The entry-mask hint of the account keyed (a customer or supplier with CPT_ECR_TYPE).
  void AfficherMasqueCompte(const std::string& Compte);
  void LibelleQuitte();
  // The label typed with the caret at Curseur: a digit first calls the firm's abbreviation of that number (CAB_LA0
  // to CAB_LA9, kept as stored), the rest of the label after it; true when the label was replaced.
  bool LibelleModifie(int32_t Curseur);
  // Enter in the label: the amount field to go to (the amount typed, else the account's usual side when the
  // dossier positions on it, else the debit).
  TZoneSaisieEcr ZoneMontantApresLibelle() const;
  // Enter (or F7) in an amount field.
  void EntreeMontant(TZoneSaisieEcr Zone, bool F7);
  // F7 in the other fields: the last line stored gives its label, its account, or its piece and invoice.
  void RappelF7(TZoneSaisieEcr Zone);
  // F9's chooser closed: on a choice, the VAT code with its validity date, which the line takes when it is stored.
  void ChoixCodeTVA(bool Choisi, const std::string& Code, TDateTime DateTva);
  TDateTime LeDateTva() const { return FLeDateTva; }
  bool CodeTVAF9() const { return FCodeTVAF9; }
  // F6: the account chosen in the chart (from the typed account, else the current one) put in the account field
  // and checked; false when the chart is not offered or nothing was chosen.
  bool ChoisirCompteDansLePlan();
  // F11 in the piece field: the journal's next piece.
  void PieceSuivante();
  bool ControlerSaisieLigne();
  // The typed line added, or the line under modification stored; the follow-ups; the next line prepared.
  TErreurEcriture ValiderLigneSaisie();
  // Every line of the entry being keyed or corrected takes the rate field's value.
  void AppliquerTauxAuxLignes();
  void PreparerLigneSuivante();
  // A row of the line grid taken back into the fields; false when a warning was declined.
  bool ChargerLigneSaisie(int32_t Ligne);
  void SupprimerLigne(int32_t Ligne);
  // The side windows the line grid's pop-up offers on row Ligne of the entry: its due dates (a third party's line
  // while due dates are managed), its quantities (an account carrying them in a journal that manages them), its
  // analytic split (an analytic account); each only when the program installed its window.
  struct TFenetresLigne {
    bool Echeancier = false, Quantites = false, Analytique = false;
  };
  TFenetresLigne FenetresLigne(int32_t Ligne) const;
  void EcheancierLigne(int32_t Ligne);
  void QuantitesLigne(int32_t Ligne);
  void AnalytiqueLigne(int32_t Ligne);
  // "Inverser débit crédit": every line of the entry with its debit and credit exchanged, with its due dates, its
  // analytic rows and its VAT-on-receipts and payments rows; all or nothing.
  void InverserEcriture();
  // F11 in an amount field, once the typed amounts are exchanged: the stored analytic rows of a line under
  // modification follow when that line is stored (not before: a modification given up leaves them as they are).
  void MontantsSaisisInverses();
  void CalculerTotauxEcriture(Currency MontantLigneModifiee = Currency());

  // ---- Keying helps ------------------------------------------------------------------------------------------------
  // The VAT field entered: its list rebuilt with the codes valid at the line's date (none for an invalid date).
  void EntreeCodeTVA();
  // The VAT field left: a typed code must exist and have a rate at the line's date; on the first base line of an
  // invoice the amount excluding tax is proposed. False when the code was refused (the field emptied and focused).
  bool SortieCodeTVA();
  const std::vector<std::string>& ListeCodeTVA() const { return FListeCodeTVA; }
  const std::vector<std::string>& ListeLibelleTVA() const { return FListeLibelleTVA; }
  // The piece, invoice, debit or credit field left: the field to return to after an assistant; a changed piece or
  // invoice number has its double quotes taken out and is checked against the exercise's other entries.
  void SortieNumeroOuMontant(TZoneSaisieEcr Zone);
  // The piece or invoice text changed (by the collaborator or the form).
  void NumeroModifie(TZoneSaisieEcr Zone);
  // The duplicate check of the piece, then of the invoice number (RecursFact: the invoice field).
  void VerifierPiece(bool RecursFact);
  // The account the check takes as the third party: the account keyed when it begins with Racine, else the last
  // line's account that does; empty when none.
  std::string CompteLigneCommencantPar(const std::string& Racine) const;
  bool PieceOk() const { return FPieceOk; }
  TZoneSaisieEcr RetourFocus() const { return FRetourFocus; }
  // The standard entry being applied (empty when none).
  const std::string& EcrType() const { return FEcrType; }
  // F8 and "Cont&r.": the counterpart on the journal's frequent account 0 under rules "M" and "G".
  void ContrepartieManuelle();
  // After a new line validated by Enter: the automatic counterpart (rules "C" and "O"), else the proposal of the
  // next line (VAT account and amount, a third party's reference account).
  void SuiteNouvelleLigne();

  // Starts applying the standard entry Code with its model lines (an empty code or no line: stops the one being
  // applied). "TVA" does not start on a balanced entry, nor in a journal without VAT account or rate. True when it
  // started; the first model line is then in the fields.
  bool AffecterEcritureType(const std::string& Code, const std::vector<TLigneModeleEcrType>& Lignes);
  // The model lines of a standard entry as stored in the database Base (LIGNE_TYPE in LT_ORDRE order).
  static std::vector<TLigneModeleEcrType> LignesEcritureType(const std::string& Base, const std::string& Code);
  // The fields prefilled from the next model line (the standard entry stops after its last one).
  void LigneEcritureTypeSuivante();
  // F10: the "TVA" standard entry's lines generated in one go.
  void SaisieTVAAutomatique(const std::vector<TLigneModeleEcrType>& Lignes);
  // A formula element of a standard entry: "SOLDE", "SOLDE_DC", "TAUX_TVA", "N°" and a line number, "F[a:b]" or
  // "F[a]" (the dossier's lines on those accounts, "..." in the upper bound for every account beginning with it).
  // EGestion "Elément incorrect dans une formule de l'écriture type (%s) !" for any other.
  double ValeurElementEcrType(const std::string& Element) const;
  TContexteFormuleEcrType ContexteFormuleEcrType() const;

  // F12 in an amount field: the calculator works for that field (the debit when Zone is the debit).
  void OuvrirCalculatrice(TZoneSaisieEcr Zone) { FSensF12 = Zone == zseDebit; }
  bool SensF12() const { return FSensF12; }
  // Enter in the calculator: both amounts 0, then the formula's value, rounded, in the working field, which takes
  // the focus. EGestion "Erreur de syntaxe dans la formule de calcul !" when it cannot be evaluated.
  void CalculerFormule(const std::string& Formule);
  // "/" in the account field: the current third party's next alternative base account, both amounts 0; false (the
  // character stays) when alternative accounts are not used, no counter is loaded or the entry has no line.
  bool CompteHTSuivant();
  // "*" in the account field: the account's name becomes the label.
  void ForcerLibelleCompte();
  // Ctrl+F3 in a treasury journal: the invoices the payment keyed settles chosen in the cash-basis VAT window,
  // the line then filled from the selection and validated. The day must make a date of the period keyed
  // ("Jour incorrect !" and the day field focused otherwise, 29 February of a common year included).
  void SelectionFacturesReglement();
  bool JourSaisiValide() const;

  // After a line of a three-line invoice was changed (its amounts or account): the offer to recompute the others,
  // from a new total the base and VAT, from a new base the VAT, at the VAT code's rate.
  void RecalculerTVAApresModification();
  // The third parties' accounts, codes and payment modes of the dossier, then of the firm's common suppliers
  // (BANQUE_TIERS); read again on each call, first read by the two questions below.
  void ChargerTiersBanques();
  // TIER_CODE of the account's dossier (Dossier) or common third party; 0 when none.
  int32_t CodeTiersDuCompte(const std::string& Compte, bool Dossier);
  // The third-party menu's images for the current account: for an account with a third-party card, "Dossier..."
  // tells whether its dossier third party exists, "Commun..." the same of a supplier's common one (no image for
  // another account); without a card, no image on either.
  void MajImagesTiers();
  // "Dossier..." (Dossier) or "Commun..." of the third-party menu: the card of the account keyed (with its label), else
  // of the current account, on its lowest third party at that level; the banks' cache and the images read again.
  void OuvrirFicheTiers(bool Dossier);
  // The payment mode of the account's dossier third party; "R" when none.
  std::string ModeReglementTiers(const std::string& Compte);
  // The payment mode a new line takes on a customer or supplier account: a customer's from the firm's client
  // dossiers when the dossier follows them (PAR_REL_DOSSIER), else its dossier third party's; a supplier's bank's,
  // the dossier bank's when that one says "R".
  std::string ModeReglementPropose(const std::string& Compte);
  // A customer's mode from the firm's client dossiers linked to it, as the program installs it.
  std::function<char(const std::string& Compte)> ModeReglementClientDossiers;
  // The payment-mode field left: false after "Mode de réglement incorrect !" (focus back on it).
  bool SortieReglement();
  // Enter in the payment-mode field (or the rate field): on to the rate field while it is open, else the line
  // validated from the amount field that holds the amount.
  void EntreeReglement(bool DepuisTaux, bool TauxActif);

  // ---- Year-end assistants offered ---------------------------------------------------------------------------------
  // The menu rebuilt: in account mode the rows whose journal nature is the journal's and whose roots begin the
  // account keyed or lines' accounts where the assistant applies, in list mode every row; a right refused hides its
  // row. EGestion "AfficherORI : compte "%s" non trouvé !" when the current account has left the chart.
  void AfficherORI(bool ModeCompte);
  // After posting, cancelling or reloading: every assistant proposable again, the menu in list mode (none in
  // company-access mode, where the menu is not offered).
  void RafraichirORI();
  const std::array<TOffreORI, NbOffresORI>& OffresORI() const { return FOffresORI; }
  bool ModeCompteORI() const { return FModeCompteORI; }
  // Whether the assistant of a row may still be proposed after posting (an assistant opened by hand for the entry
  // is not: loans, fixed assets, spreadings, subsidies).
  bool AjouterORI(int32_t Rang) const { return FAjouterORI[static_cast<size_t>(Rang)]; }
  // An item of the menu chosen: list mode, the assistant's own window; account mode, the assistant on the line of
  // the account that offered it (or the account added to a followed list), the focus back where it was.
  void AccederORI(int32_t Rang);
  // A sub-item: the Position-th line on Compte among the entry's lines.
  void AccederCompteORI(int32_t Rang, const std::string& Compte, int32_t Position);
  // The assistant of a row applied to an account (a line's or the one keyed).
  bool ORIApplicable(int32_t Rang, const std::string& Compte);
  // The values an assistant takes from the line keyed on Racine, else from the entry's first (or Occurrence-th)
  // line on it.
  TValeurORI ValeurORILigne(const std::string& Racine, int32_t Occurrence) const;
  // The assistant of a row opened on the Position-th line on Compte (empty: the whole entry).
  void LancerORI(int32_t Rang, const std::string& Compte, int32_t Position);
  // Adds the account (else the last class 6, or 7 for products, of the entry) to the periodic charges' or
  // products' followed list after a question.
  void AjouterCompteSuiviORI(const std::string& Compte, bool Produits);
  // Adds the entry's supplier to the fees return after a question; a fee account without supplier in a treasury
  // journal opens that assistant.
  void AjouterTiersDAS2(const std::string& Compte);
  // Before a new entry is stored, unless the dossier links the assistants to keying: the fixed assets, spreadings,
  // loans and subsidies offered while its lines were keyed and not opened yet are opened for the whole entry.
  void ProposerORIApresValidation();

  // ---- Posting and leaving ----------------------------------------------------------------------------------------
  // ---- A recognised basket document keyed on the standard panel ----
  const TReconnaissanceEcr& Reconnaissance() const { return FReconnaissance; }
  // The description of the document shown (the basket viewer's in company access).
  TInfosDocumentRoxa& InfosDocument() { return FReconnaissance.Infos; }
  bool SaisieReconnaissanceEnCours() const { return FSaisieReconnaissance; }
  // The collaborator changed the month or year of the period (cleared by the posting command).
  bool DateModifiee = false;
  // The retained values emptied, the labels hidden, the document initialised again (when given).
  void ReinitialiserReconnaissance(TElementFacture* Document);
  // The document analysed and keyed: the journal of its type when none is chosen (loaded when the basket viewer is
  // open, VisuOuvert), the question of a document keyed on a journal of another nature, its date, third party,
  // piece and amounts retained, then, in a period open to entry, the third party line, and one base line and one
  // VAT line per rate (the accounts from the third party's habits), each validated. Forcer: the reading asked
  // again. True when the document was read; nothing happens while a prefill runs.
  bool PreRemplirDepuisDocument(TElementFacture* Document, bool Forcer, bool VisuOuvert);
  // The third party created from the document (its account, empty when none), as the program installs it.
  std::function<std::string(TElementFacture& Document)> AjouterTiersDepuisDocument;

  bool ValiderActif() const { return FValiderActif; }
  void Valider();
  void ValiderEcritureSaisie();
  // A new piece entry posted beside the basket with "Lier le document": the viewer's document filed, named from the
  // journal's masks and the first line, and linked to the entry (ECR_GED).
  void ArchiverDocumentPaniere();
  // The close query: whether the form may close.
  bool FermetureDemandee();
  void AnnulerSaisieEcriture();

  // ---- The simple entry opened from the form -------------------------------------------------------------------
  // The header handed to the simple entry: for a purchase (1) or sales (2) journal, its nature, the date of the day
  // keyed in the period (0 without a valid day), the journal, the third party typed (a customer or supplier account,
  // else empty), the piece and the label; any other journal, or none: nature -1 and the rest empty.
  struct TEnteteSaisieSimple {
    int32_t Nature = -1;
    TDateTime Date = 0;
    std::string Journal, Tiers, Piece, Libelle;
  };
  TEnteteSaisieSimple EnteteSaisieSimple() const;
  // After the simple entry: when it last worked in the form's journal and the period is chosen, the entry being
  // keyed is dropped and keying restarts on a new entry, so that the list shows what the simple entry posted. True
  // then; otherwise nothing changes.
  bool ReprendreApresSaisieSimple(const std::string& DernierJournal);
  // Esc outside the calculator: true when the form closes.
  bool Echap();
  void Fermer();

  // ---- The stored-entry list ----------------------------------------------------------------------------------------
  TKELQuery& QueryLIGNE_ECRITURE() { return *FQuery; }
  bool MoisEnCours = false;
  // ArrierePlan (the reload after a posting): in company-access mode, where the rows come through the remote service,
  // the view may load them on a worker while keying goes on.
  void ChargerListeEcritures(int32_t ColonneTri, const std::string& Sens, bool ExclureEcritureEnCours,
                             TFiltreEcr FiltreVerif, TOrigineEcr FiltreOrigine, bool ArrierePlan = false);
  void ChargerListeDefaut() { ChargerListeEcritures(1, ">", false, tfeToutes, toeToutes); }
  void ViderListeEcritures();
  int32_t OrdreTriVisuEcr() const { return FOrdreTri; }
  // The JNL_TYPE of the journal the list was last loaded for.
  const std::string& TypeJournalListe() const { return FTypeJournalListe; }
  const std::string& SensTriVisuEcr() const { return FSensTri; }
  TOrigineEcr FiltreOrigineEnCours() const { return FFiltreOrigine; }
  TFiltreEcr FiltreEcritureEnCours() const { return FFiltreVerif; }
  void ClicTitre(int32_t Colonne);
  void FiltrerOrigine(TOrigineEcr Origine);
  void FiltrerVerification(TFiltreEcr Filtre);
  // The cursor on the entry's first row, the scroll handling not run; EGestion "Ecriture %d non trouvé !".
  bool PositionnerSurEcriture(int32_t Code);
  std::vector<int32_t> LstEcrCodeSelect;
  void MarquerVerification();
  // The verification mark and its list column are offered outside the company's access, and within it to the
  // company's own user only.
  static bool MarqueVerificationOfferte();

  // ---- Actions on the stored entries ------------------------------------------------------------------------------
  // The pop-up's state on the list's current row; PressePapierTexte: the clipboard holds text.
  TEtatMenuListe EtatMenuListe(bool PressePapierTexte) const;
  // "&Supprimer": the selected entries deleted one by one by the entry engine after the date, journal and
  // confirmation checks; the list reloaded on the entry just above the deleted rows. False when refused.
  bool SupprimerEcrituresSelectionnees();
  // "C&orrection d'anomalie" (Enter or double-click in the list): the first selected entry loaded into the form
  // for correction, reserved, its trailing rebalancing line taken off. False when refused.
  bool CorrigerEcritureListe();
  // "&Modifier/Copier écriture...": the selected entries to hand to the modify/copy window, once the row's journal is
  // not blocked at its date and its entry not blocked by a collaborator (each refusal with its message: empty).
  std::vector<int32_t> EcrituresAModifierDateJournal();
  // "Co&pier l'écriture": the selected entries on the clipboard, as the paste reads them.
  void CopierEcrituresSelectionnees();
  // After a deletion or a move of the list's entries: the list reloaded with the default options, the cursor and
  // the selection on Code (the first row when it has left the list, nothing when the list is empty).
  void RechargerListeSur(int32_t Code);

  // ---- Lettering of the current account ----
  // The current account, once it may be lettered (else its warning, false); EGestion when it is not in the chart.
  bool CompteALettrer(std::string& Compte) const;
  // After the lettering window: the list and the balance again, and the stored lines of the entry being keyed
  // take their new lettering in the generator's memory.
  void ApresLettrage();
  // After the revision ledger ("&Grd livre"): the entry being keyed, when it has lines, read again by the
  // generator from the base, so that what the ledger changed on its lines (their lettering) is seen.
  void RechargerEcritureApresGrandLivre();

  // ---- Document-store links (the piece's ECR_GED in a piece journal, each line's LE_GED in a slip journal) ----
  // 'P', 'B', or '\0' without a journal.
  char TypeJournalGED() const;
  // The journal's type is "P".
  bool EstJournalPiece() const;
  // A slip journal with a daily break.
  bool EstBordereauRuptureJour() const;
  // Every line of the entry has line 0's day and piece (true for one line or none).
  bool LignesMemeJourEtPiece() const;
  // The line a slip-mode link concerns: the row under the line grid's cursor while no line is under modification.
  int32_t LigneGEDCourante(int32_t LigneGrille) const;
  void PlanClassementJournal(std::string& Chemin, int32_t& Id) const;
  TMenuGEDSaisie PreparerMenuGED(int32_t LigneGrille, bool GEDAutorisee) const;
  // Lien empty takes the link off. Reaches the database with the entry when it is posted.
  TLienGEDSaisie AffecterLienGEDEcriture(const std::string& Lien, int32_t LigneGrille, bool GEDAutorisee);
  // The link of the list's current row (the line's or the entry's, by the journal's type).
  std::string LienGEDListe() const;

  // ---- Search --------------------------------------------------------------------------------------------------------
  std::vector<int32_t> LstRecherche;
  int32_t IndexRecherche = 0;
  void Rechercher(TTypeRechercheEcr Type, const std::string& Texte);
  void ResultatSuivant();
  void ResultatPrecedent();
  void ReinitialiserRecherche();

private:
  void InitialiserSaisieEcriture();
  // The prefill's steps (Document the recognised one).
  void AffecterMontantReconnu(TElementFacture& Document, int32_t Genre, int32_t Index);
  bool PreparerLigneHT(TElementFacture& Document, int32_t Genre, int32_t Index);
  void SaisirLigneTiers(TElementFacture& Document, bool Valider, bool LibelleCommentaire);
  bool SaisirLigneReconnue(TElementFacture& Document, int32_t Genre, int32_t Index, bool Valider);
  void SaisirContrepartieSansTVA();
  TReconnaissanceEcr FReconnaissance;
  bool FSaisieReconnaissance = false;
  void ReporterEnTeteLignes();
  // The rate field's value, 1 when empty, unreadable or zero (the value a validated line takes).
  double TauxSaisi() const;
  // The entry's currency shown in the header; the rate field open to a foreign currency of a multi-currency dossier.
  void AfficherMonnaieEcriture();
  // The usage counters of a third party's alternative base accounts follow a new line.
  void CompterCompteHT(const std::string& Compte);
  // A settlement line under VAT due on receipts and payments gets its split: at once from the reference account
  // when the dossier splits automatically, else through the split window.
  void RepartirTVAReglementLigne(int32_t Rang);
  void AttenteValiderSurTraitement(TAttente* Sender);
  bool AjouterLigneReequilibrage();
  // The counterpart line or lines validated (the gross lines of a treasury journal under another rule than "C" and
  // "O").
  void GenererContrepartie();
  void ContrepartieAutomatique();
  void ProposerLigneTVA();
  void AfficherEtatPiece(bool Ok, const std::string& Hint);
  void EffacerAvertissementPiece();
  std::string RegleContrepartieJournal() const;
  int32_t NbLignesSaisies() const;
  Currency SoldeSaisi() const;
  // The date of the period keyed on a typed day (1 when empty); 0 when it does not exist.
  TDateTime DateLigneORI(const std::string& Jour) const;
  int32_t DerniereLigneRacine(const std::string& Racine) const;
  void PositionnerRecherche();
  TKELTable& TableJournal() const;
  bool JournalTrouve() const;
  Currency MouvementDossier(const TLigneEcriture& Ligne) const;

  IVueSaisieEcr& FVue;
  std::unique_ptr<TGenererEcriture> FGenererEcriture;
  std::unique_ptr<TKELQuery> FQuery;
  std::unique_ptr<TAttente> FAttenteValider;
  std::unique_ptr<TGestionCompteurHTJet> FCompteurHT;
  std::string FJournal, FAncienJnl;
  int32_t FMois = 0, FAnnee = 0;
  char FMonnaie = 'E';
  bool FMultiDevise = false;
  int32_t FNumEcr = -1;
  int32_t FLeCode = 0;
  int32_t FNumLgnCourant = -1;
  int32_t FNumDerniereVal = -1;
  TLigneEcriture FSauvePourF7;
  bool FSaisieNP1 = false;
  bool FEcrCompatibleFEC = true;
  bool FValiderActif = false;
  // The generator holds an entry that is neither validated nor abandoned.
  bool FEcritureOuverte = false;
  std::string FNbJour;
  int32_t FDerEcrCodeValide = -1;
  std::set<std::string> FListeCptModif;
  Currency FSommeDeb, FSommeCre;
  std::string FCptEntree;
  int32_t FOrdreTri = 1;
  std::string FSensTri = ">";
  std::string FTypeJournalListe;
  TOrigineEcr FFiltreOrigine = toeToutes;
  TFiltreEcr FFiltreVerif = tfeToutes;
  std::vector<std::string> FLignesListe;
  // The full-screen box as it stood when the entry started, given back after each posting.
  bool FCochePleinEcran = false;
  bool FEnregistrerCoche = false;
  std::string FCompteCourant;
  bool FSimulation = false;
  TDateTime FLeDateTva = 0;
  bool FCodeTVAF9 = false;
  // The treasury account's balance before the entry (the stored entry's own lines taken out).
  Currency FSoldeCaisse;
  // The line under modification had its typed amounts exchanged an odd number of times.
  bool FAnalytiqueAInverser = false;
  std::vector<std::string> FListeCodeTVA, FListeLibelleTVA;
  bool FChangementPiece = false, FChangementNumFacture = false;
  bool FRecursFactOK = false;
  bool FPieceOk = true;
  TZoneSaisieEcr FRetourFocus = zsePiece;
  std::string FEcrType;
  std::vector<TLigneModeleEcrType> FLignesEcrType;
  size_t FLigneEcrTypeSuivante = 0;
  int32_t FLgnEcrType = 0;
  bool FSensF12 = false;
  // False while a settlement validated from the invoice selection keeps the selection's temporary VAT rows.
  bool FRazTmpTVAEncais = true;
  std::array<TOffreORI, NbOffresORI> FOffresORI;
  std::array<bool, NbOffresORI> FAjouterORI{true, true, true, true, true, true, true, true,
                                            true, true, true, true, true, true, true, true};
  bool FModeCompteORI = false;
  TTiersBanquesSaisie FTiersBanques;
  void ModifierMontantLigne(int32_t Index, Currency Montant);
  void RecalculerDepuisTiers(Currency M);
  void RecalculerDepuisHT(int32_t B, Currency Base);
};

}  // namespace kel
