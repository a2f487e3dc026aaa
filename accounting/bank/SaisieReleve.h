// The window-free rules of the statement entry window: the work table TMP_KEL of DB_TEMP that holds one
// statement's lines while they are reviewed, its loading from the store KEL_BANQUE_LIGNE (or from a first
// allocation), the totals and the progress, the save that rewrites the store, and the editing rules of the
// grid: the checks before a post, the nature marks, the VAT split, the balancing lines, one date per line
// group, deleting and ignoring lines.
//
// Guarantees:
//   - nothing reaches the store before Enregistrer but the pending memo lines of Preparer, the first
//     allocation in automatic mode and the progress; Enregistrer replaces the statement's lines in one write
//     block, the delete included, so that a failure keeps the lines stored before;
//   - outside values reach SQL as quoted literals or parameters, never spliced raw.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The nature marks of a line (TMP_NATM, TMP_NAT).
namespace NatureLigne {
constexpr const char* Origine = "O";
constexpr const char* Modifiee = "M";
constexpr const char* Saisie = "S";
constexpr const char* Auto = "A";
constexpr const char* Ignoree = "I";
constexpr const char* Apprentissage = "P";
}  // namespace NatureLigne

// The note of a line allocated after a request for information: shown, never stored.
constexpr const char* NoteLigneVentilee = "Ligne ventilée";

// One row of TMP_KEL.
struct TLigneTravail {
  int32_t Lot = 0, Ord = 0;
  std::string Cpt, CptLib, Pie, Lib, Nat, LibCplt, Ope, Regl = "R", PieM, LibM, NatM, Ged, Note;
  TDateTime Dat = 0, DatM = 0;
  Currency Deb, Cre, DebM, CreM, MtOri;
  int32_t CperCode = 0, LeCode = 0;
  std::string CodeGed, CodeNote;  // display only
};

// The payment modes of the grid's list editor, in their order.
struct TModeReglement {
  const char* Code;
  const char* Libelle;
};
const std::vector<TModeReglement>& ModesReglement();

// What the totals show under the grid.
struct TTotauxReleve {
  Currency SoldeInitial, SoldeFinalOrigine, TotalDepenses, TotalRecettes, SoldeFinal, Ecart;
};

// The column a refused check puts the cursor on.
enum class TColonneReleve { Aucune, Date, Compte, Libelle, Depense };

// The verdict of the checks before a post: a message for the message line (Alerte: the warning image, else the
// question image); Refus: the post is refused and the line stays in edit.
struct TControleLigne {
  bool Refus = false;
  bool Alerte = false;
  std::string Message;
  TColonneReleve Colonne = TColonneReleve::Aucune;
};

// The entry line a periodic charge or product receives.
struct TLignePeriodique {
  int32_t LeCode = -1, Jour = 0;
  std::string Lib, Cpt;
  Currency DebOrg, CreOrg;
  double Taux = 1;
};

// The assistants a post hands a line to; their windows live above this library. Each hand-off is made only when
// the rules of TSaisieReleve allow it.
class IRelaisSaisieReleve {
public:
  virtual ~IRelaisSaisieReleve() = default;
  // Whether the collaborator holds that right on the open dossier ("RVMP", "ISAI").
  virtual bool Autorise(const std::string& Droit) = 0;
  // The securities window, for an account from "50" to "509".
  virtual void GestionVMPSaisieComptable(const std::string& Cpt, const std::string& Lib, int32_t LeCode, Currency Credit,
                                         Currency Debit, TDateTime Date, const std::string& Piece) = 0;
  // The fixed-asset window in add mode.
  virtual void OuvrirSaisieImmobilisation(const std::string& Cpt, const std::string& Lib, const std::string& LibFournisseur,
                                          int32_t IdExterne, Currency MontantTVA, Currency Base, TDateTime Date) = 0;
  // Whether the account is a periodic charge or product of the journal.
  virtual bool EstComptePeriodique(const std::string& Jnl, const std::string& Cpt) = 0;
  // The periodic assistant; returns the periodic code now linked to the line.
  virtual int32_t Periodique(int32_t Annee, int32_t Mois, bool MontantsVerrouilles, const TLignePeriodique& Ligne,
                             int32_t CperCode) = 0;
};

// Text replacement shared by the window's commands: the number of replacements; nothing when Cherche equals
// Remplacement or is empty.
int32_t RemplacerTexte(std::string& Texte, const std::string& Cherche, bool RespecterCasse, bool Tout,
                       const std::string& Remplacement);

// The allocation-rule pattern taught from a statement label: "*", its first 48 characters trimmed, "*"; inside,
// the mask's own characters ("#", "*", "?", "[") are set between brackets so that the rule matches the label
// it came from, the other characters (quotes and ":" included) kept as they are. The pattern keeps to the
// column's 50 characters: the label's last characters give way to the brackets.
std::string MotifApprentissage(const std::string& Libelle);

// The choices of a search and replace run in the labels.
// The two basket operations the entry window needs: the dossier's basket in the window, a double in tests.
class IPaniereReleve {
public:
  virtual ~IPaniereReleve() = default;
  virtual void ReserverDoc(int64_t DocID) = 0;
  virtual void LibererDoc(int64_t DocID) = 0;
};

struct TRechercheLibelles {
  bool AvecCasse = false, MotEntierUniquement = false, AvecConfirmation = false, ActionRemplacer = true;
  std::string TextARechercher, TextARemplacer;
};

// The statement's progress from its counts: -1 without line, else the allocated share in percent, truncated.
int32_t PourcentageAvancement(int32_t Ventilees, int32_t Total);

class TSaisieReleve {
public:
  TSaisieReleve() = default;
  TSaisieReleve(const TSaisieReleve&) = delete;
  TSaisieReleve& operator=(const TSaisieReleve&) = delete;

  // ---- The statement ----------------------------------------------------------------------------------------
  int32_t ReleveEnCours = 0;
  bool ReleveAuto = false;
  IRelaisSaisieReleve* Relais = nullptr;  // no hand-off without one
  IPaniereReleve* Paniere = nullptr;      // no basket call without one; the lists are kept all the same

  // The statement's code in the origin commons when the commons in use are a replica, else 0.
  void RenseignerRelEnCoursReplica();
  int32_t RelEnCoursReplica() const { return FRelEnCoursReplica; }
  // The code the statement's lines are stored under.
  int32_t CleLignes() const { return FRelEnCoursReplica > 0 ? FRelEnCoursReplica : ReleveEnCours; }
  // The header as stored: journal, bank account, period and balances (left as they are for an unknown
  // statement). A statement without journal gets the one of the dossier's bank with its bank, branch and
  // account numbers; a dossier with a single bank matching nothing gets its only treasury journal on a 512
  // account; failing both, a dossier with a single 512 account that no journal has as counterpart gets that
  // account.
  void ChargerEntete();
  std::string Journal, CompteBanque;
  // The treasury journals the header offers (nature 3, counterpart account not beginning with 53), by code.
  struct TJournalTresorerie {
    std::string Code, Libelle, Compte;
  };
  static std::vector<TJournalTresorerie> JournauxTresorerie();
  // "Devise: " and the ISO code of the journal's currency when the dossier works with several currencies;
  // empty otherwise (one currency, an unknown journal or currency).
  static std::string DeviseJournal(const std::string& Journal);
  TDateTime PerDeb = 0, PerFin = 0;
  Currency SldDebOrigine, SldFinOrigine;

  // The pending memo lines ("$" first): every "$" removed from them and from the stored memo (and the origin
  // commons' copy), the lines returned joined by CR LF.
  std::string ExtraireLignesAjoutees();
  // The allocation's proposed lines appended to the store, line groups above the dossier's highest one.
  void EnregistrerLignesVentilees();
  // Allocates what must be (the whole memo at the first opening, else the pending lines alone) and loads
  // the work table. In automatic mode the first allocation and the header are stored and nothing is loaded.
  void Preparer();
  // Rebuilds TMP_KEL from the stored lines of the statement.
  void ChargerDepuisMagasin();
  // Rebuilds TMP_KEL from the allocation's proposed lines.
  void ChargerDepuisVentilation();
  // The header's journal and bank account into KEL_BANQUE (and the origin commons' copy).
  void EnregistrerEntete();

  // ---- The work table ---------------------------------------------------------------------------------------
  static void CreerTableTravail();
  std::vector<TLigneTravail> Lignes() const;  // in TMP_CLE order
  // The lines in the order of one of the work table's indexes (TMP_CLE, TMP_PIEM, TMP_CPT... and their _DESC
  // forms); an index the table does not have gives TMP_CLE order, so no name ever reaches the SQL.
  std::vector<TLigneTravail> LignesSelonIndex(const std::string& Index) const;
  bool LireLigne(int32_t Lot, int32_t Ord, TLigneTravail& Ligne) const;
  std::vector<std::string> CodesOperation() const { return FCodesOperation; }
  const std::set<std::string>& ListeDocOrigine() const { return FListeDocOrigine; }
  bool LegendeVentilee() const { return FLegendeVentilee; }

  // ---- Basket reservations: what this window reserved or released since the last save, so that cancelling
  // can undo it; saving commits it (the lists are emptied, the documents written become the origin ones).
  void ReserverDocPaniere(int64_t DocID);
  void LibererDocPaniere(int64_t DocID);
  void AnnulerReservations();
  // Before a complete re-allocation: every document this window holds goes back to the basket.
  void LibererTousDocuments();
  void ViderReservations();
  // Links a basket document to a line not ignored, which reserves it; false (nothing changed) for an unknown
  // or ignored line, or a line that already has a document.
  bool LierDocumentPaniere(int32_t Lot, int32_t Ord, int64_t DocID);
  // Removes a line's document link; a basket document is released. False when the line has none.
  bool SupprimerLienDocument(int32_t Lot, int32_t Ord);
  const std::set<std::string>& ListeReserve() const { return FListeReserve; }
  const std::set<std::string>& ListeLibere() const { return FListeLibere; }
  bool ColonneNoteVisible() const { return FColonneNote; }

  TTotauxReleve CalculerTotaux();
  const std::set<int32_t>& ListeLotNonAff() const { return FListeLotNonAff; }
  // Writes the progress into KEL_AVANC (and the origin commons' copy) and returns it.
  int32_t CalculerAvancement();
  // Rewrites the statement's stored lines from TMP_KEL, renumbered in date order, then the progress.
  void Enregistrer();
  // The request for information to the client is offered once the statement has lines in the store (asked
  // under the statement's own code, as at opening, before the replica code is read).
  static bool DemandeInfoProposee(int32_t Releve);
  // The statement lines of TMP_KEL still without account: what a request for information would ask about.
  static int32_t LignesOrigineSansCompte();

  // ---- Editing ----------------------------------------------------------------------------------------------
  int32_t LotSuivant() const;
  int32_t OrdreSuivant(int32_t Lot) const;
  // A new line typed by the user (not yet stored in TMP_KEL).
  TLigneTravail NouvelleLigne() const;
  // The checks before a post, on the line as typed; Nouvelle: it is being inserted.
  TControleLigne ControlerLigne(const TLigneTravail& Ligne, bool Nouvelle) const;
  // Posts the line as typed: checks, mark, write, then the steps after a post. CompteChange: its account was
  // just changed (the VAT is split out); DateModifiee: a date was typed since the window was shown. Returns the
  // verdict of the checks (nothing is written when refused). StopperDeplacement tells whether the steps added
  // lines or opened another window.
  TControleLigne Poster(TLigneTravail Ligne, bool Nouvelle, bool CompteChange, bool DateModifiee);
  bool StopperDeplacement = false;
  // Deletes a line; the refusal message, else empty. An added line's amount goes back to its operation's line.
  std::string Supprimer(int32_t Lot, int32_t Ord);
  // Ignores a statement line (or, when Basculer, gives an ignored one its mark back); the refusal message, else
  // empty.
  std::string Ignorer(int32_t Lot, int32_t Ord, bool Basculer = true);
  // The next line without account after that one in TMP_CLE order (the last line when none): its line group
  // and order; false on an empty table.
  bool Suivant(int32_t Lot, int32_t Ord, int32_t& LotTrouve, int32_t& OrdTrouve) const;

  // ---- Allocation and label tools ---------------------------------------------------------------------------
  // Teaches the line's label on its account to the dossier's allocation rules, once; the refusal message, else
  // empty.
  std::string AjouterAuxParametres(int32_t Lot, int32_t Ord);
  // Allocates the whole memo again (the statement's own stored lines not taken as duplicates) and reloads the
  // work table from it, after releasing every basket document; the store is left alone until the next save.
  void ReaffecterTout();
  // Re-allocates the statement lines without account (their whole line groups go, their basket documents are
  // released through Liberer, else through the basket); the allocated groups keep their numbers, the new ones come above the highest.
  void ReaffecterNonAffectees(const std::function<void(const std::string& Reference)>& Liberer = {});
  // The groups of identical statement lines ("O" or "P": same label, piece, complement, date and amounts).
  int32_t CompterDoublons() const;
  // Marks "I" every line of such a group but those of its smallest line group.
  void IgnorerDoublons();
  // Ignores, without toggling, every statement line of order 0 not typed by the user dated on or before.
  void IgnorerJusquA(TDateTime Date);
  // The complement appended to the label (one line, or every line not ignored, the label's own text taken out
  // of the complement first); the refusal message, else empty.
  std::string AjouterLibelleComplementaire(int32_t Lot, int32_t Ord);
  void AjouterTousLibellesComplementaires();
  // The label replaced by a non-empty complement (one line, or every line not ignored).
  std::string RemplacerParLibelleComplementaire(int32_t Lot, int32_t Ord);
  void RemplacerTousParLibellesComplementaires();
  // Search and replace over every line's label. Confirmer (old label, new label) is asked before each
  // replacement when AvecConfirmation. Returns the labels found when only searching.
  std::vector<std::string> RechercherRemplacer(const TRechercheLibelles& R,
                                               const std::function<bool(const std::string&, const std::string&)>& Confirmer = {});
  // The lines (in the grid's order and filter) as the text copied to the clipboard: a heading, then one line
  // each, CR LF between lines, ";" between the fields as displayed.
  std::string TexteReleve(bool AvecIntitule, const std::vector<TLigneTravail>& Lignes) const;

private:
  void EcrireLigneTravail(const TLigneTravail& L, bool Nouvelle);
  void AjouterLigneTravail(const TLigneTravail& L);
  void EcrireLigneAuto(int32_t Lot, int32_t Ord, const std::string& Cpt, Currency Deb, Currency Cre,
                       const TLigneTravail& Modele);
  Currency VentilerTVA(TLigneTravail& L);
  void CalculerSoldesLot(const TLigneTravail& L);
  void PropagerDateLot(const TLigneTravail& L);
  void CopierLignes(const std::vector<TLigneTravail>& Lignes);

  int32_t FRelEnCoursReplica = 0;
  std::vector<std::string> FCodesOperation;
  std::set<std::string> FListeDocOrigine, FListeReserve, FListeLibere;
  std::set<int32_t> FListeLotNonAff;
  bool FLegendeVentilee = false, FColonneNote = false;
};

}  // namespace kel
