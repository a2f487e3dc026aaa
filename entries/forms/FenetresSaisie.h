// The windows the entry tools open for the user, seen from their rules without Qt: the journal master of this
// folder's windows, the chart of accounts in selection mode, the document store's classification plan, and the
// windows of the neighbouring subsystems that an entry line calls for (its due dates and quantities, its
// analytic split, the VAT on receipts and payments of a settlement line, a fixed asset, a spreading).
//
// A program with windows installs them at start-up (InstallerFenetresCompta, ui/qt/demarrage); the batch
// program installs none. A window that is not installed is not offered: Disponible answers false, the rules
// then skip the question or the command that would open it, and the window library hides its button. Every
// operation here is main-thread only and runs its window modally.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class IGenererEcriture;

// What the invoice selection of a settlement answers (VAT on receipts and payments).
struct TReglementTVAEncais {
  bool LetPartielEffectue = false;
  Currency SoldeLigneSel;
  bool FaireLettrage = false;
  std::string NumPieceLigne, LibelleLigne, LetPartielCode;
  // The invoice lines of the current exercise ticked, in code order.
  std::vector<int32_t> Factures;
};

// A settlement line being typed, not yet in the generator (LeCode -1).
struct TLigneReglementTVAEncais {
  int32_t LeCode = -1;
  char Monnaie = 'E';
  std::string CptCode;
  Currency Solde;
  TDateTime DateEcr = 0;
};

// A fixed asset proposed from an entry line: its date, base (the amount before tax), VAT amount, account, labels,
// VAT code (none from an entry) and document.
struct TImmobilisationProposee {
  TDateTime Date = 0;
  Currency Base, MontantTVA;
  std::string Compte, Libelle, LibelleFournisseur, CodeTVA;
  int32_t DaaId = -1;
};

// A spreading (4886/4887) proposed from an entry.
struct TRepartitionProposee {
  TDateTime DateAboRepart = 0;
  Currency MtAboRepart;
  std::string Cpt488X, LibEcr, Journal, Tiers;
  int32_t DaaIdSaisie = -1;
};

class IFenetresSaisie {
public:
  enum TFenetre : uint8_t {
    fsJournal,                    // the journal master
    fsChoixCompte,                // the chart of accounts in selection mode
    fsClassementGED,              // a node of the document store's classification plan
    fsEcheances,                  // the due dates of a line
    fsQuantites,                  // the quantities of a line
    fsAnalytique,                 // the analytic split of a line
    fsTVAEncaissement,            // the invoices a settlement pays (VAT on receipts and payments)
    fsRepartitionTVAEncaissement, // the VAT split of a settlement line
    fsImmobilisation,             // a fixed asset
    fsRepartition,                // a spreading of a 4886/4887 line
    fsVisuTVAEncaissement,        // the settlements of a posted entry (VAT on receipts and payments)
    fsSaisieCompte                // "Sélection de compte": an account the user did not give
  };

  virtual ~IFenetresSaisie() = default;
  virtual bool Disponible(TFenetre Fenetre) const = 0;

  // The journal master on the journal (the first one when empty).
  virtual void AfficherJournal(const std::string& JnlCode) = 0;
  // An account between Debut and Fin, from the code Compte; true with the chosen code in Compte.
  virtual bool ChoisirCompte(const std::string& Debut, const std::string& Fin, std::string& Compte) = 0;
  // An account typed (or searched) in the small account window, from Compte; true with a non-empty code in
  // Compte on OK.
  virtual bool SaisirCompte(std::string& Compte) = 0;
  // A node of the classification plan; true with its id and display path.
  virtual bool ChoisirNoeudGED(int32_t& Id, std::string& Chemin) = 0;
  // The due dates / quantities / analytic split of line NumLgn of the generator's entry; true on OK (for the
  // analytic split: the split changed).
  virtual bool SaisirEcheances(IGenererEcriture& GenEcr, int32_t NumLgn, bool AfficherReglement,
                               TDateTime DateEcheance) = 0;
  virtual bool SaisirQuantites(IGenererEcriture& GenEcr, int32_t NumLgn) = 0;
  virtual bool SaisirAnalytique(IGenererEcriture& GenEcr, int32_t IndexLgn, bool SynchronisationAFaire) = 0;
  // The invoices of a settlement: for line NumLgn of the generator's entry (GenEcr set), or for the settlement
  // line being typed (GenEcr null). Its lists of ticked invoices start empty. True when confirmed.
  virtual bool SelectionnerFacturesReglement(IGenererEcriture* GenEcr, int32_t NumLgn,
                                             const TLigneReglementTVAEncais& Ligne, TTypeTVAEncaissDecaiss Type,
                                             TReglementTVAEncais& Resultat) = 0;
  // Letters the stored settlement line with the invoices chosen in the selection last confirmed.
  virtual void LettrerReglement(int32_t LeCode, const std::string& LettrePartiel) = 0;
  // The VAT split of a settlement: line NumLgn of the generator's entry (GenEcr set) or the stored line LeCode.
  virtual bool RepartirTVAReglement(IGenererEcriture* GenEcr, int32_t NumLgn, int32_t LeCode,
                                    TTypeTVAEncaissDecaiss Type, bool RazTmpTVAEncais, bool ValiderAuto) = 0;
  // The VAT split of receipt line NumLgn of the generator's entry over the invoice lines it settles (none: chosen
  // in the window), its work table made anew, validated without a question, the invoices allowed several
  // settlements; true when made. Offered with fsRepartitionTVAEncaissement.
  virtual bool RepartirTVAReglementFactures(IGenererEcriture& GenEcr, int32_t NumLgn,
                                            const std::vector<int32_t>& Factures) = 0;
  // The settlements of the posted entry and their VAT, every kind of operation shown.
  virtual void VisualiserTVAEcriture(int32_t EcrCode, const std::string& JnlCode) = 0;
  virtual void SaisirImmobilisation(const TImmobilisationProposee& Immobilisation) = 0;
  virtual void SaisirRepartition(const TRepartitionProposee& Repartition) = 0;
};

// The windows in force (a set where none is available until a program installs its own); null restores it.
IFenetresSaisie& FenetresSaisie();
void DefinirFenetresSaisie(std::shared_ptr<IFenetresSaisie> Fenetres);

// The free-fields dialog of a line, the entry windows' own (a library above this folder's windows): installed by
// the program's window start-up. It writes the fields into line NumLgn of the generator and answers true on OK.
using TSaisieChampsLibres = std::function<bool(IGenererEcriture& GenEcr, int32_t NumLgn)>;
void DefinirSaisieChampsLibres(TSaisieChampsLibres Saisir);
bool SaisieChampsLibresInstallee();
// The dialog on that line, when installed (false otherwise).
bool SaisirChampsLibres(IGenererEcriture& GenEcr, int32_t NumLgn);

// A set of windows where none is available, the base of a partial set: each operation answers as a closed
// window (false, nothing done).
class TFenetresSaisieAbsentes : public IFenetresSaisie {
public:
  bool Disponible(TFenetre) const override { return false; }
  void AfficherJournal(const std::string&) override {}
  bool ChoisirCompte(const std::string&, const std::string&, std::string&) override { return false; }
  bool SaisirCompte(std::string&) override { return false; }
  bool ChoisirNoeudGED(int32_t&, std::string&) override { return false; }
  bool SaisirEcheances(IGenererEcriture&, int32_t, bool, TDateTime) override { return false; }
  bool SaisirQuantites(IGenererEcriture&, int32_t) override { return false; }
  bool SaisirAnalytique(IGenererEcriture&, int32_t, bool) override { return false; }
  bool SelectionnerFacturesReglement(IGenererEcriture*, int32_t, const TLigneReglementTVAEncais&, TTypeTVAEncaissDecaiss,
                                     TReglementTVAEncais&) override {
    return false;
  }
  void LettrerReglement(int32_t, const std::string&) override {}
  bool RepartirTVAReglement(IGenererEcriture*, int32_t, int32_t, TTypeTVAEncaissDecaiss, bool, bool) override {
    return false;
  }
  bool RepartirTVAReglementFactures(IGenererEcriture&, int32_t, const std::vector<int32_t>&) override { return false; }
  void VisualiserTVAEcriture(int32_t, const std::string&) override {}
  void SaisirImmobilisation(const TImmobilisationProposee&) override {}
  void SaisirRepartition(const TRepartitionProposee&) override {}
};

}  // namespace kel
