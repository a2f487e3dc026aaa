// The invoice-style entry frame: a header keyed as an invoice reads (journal, date, piece, invoice number, third
// party, total including VAT, credit note, label) and a grid of base rows each with its VAT code and amount. The
// entry is built in the host's generator while the user types, by the rules of entries/forms/SaisieKELFact.h.
#pragma once

#include <QFrame>

#include <functional>
#include <memory>
#include <string>

#include "entries/forms/SaisieKELFact.h"
#include "foundation/KELTypes.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kel {

class TDataSource;
class TDbGridSaisie;
class TElementFacture;
class TFactureKELFactMetier;
class TFormVisuPanierePDF;
class TGestionCompteurHTJet;
class TEditMonnaie;
class TGenererEcriture;
class TKELTable;
class TMemTable;

class TFrameSaisieKELFact : public QFrame {
  Q_OBJECT
public:
  TFrameSaisieKELFact(QWidget* Parent, TGenererEcriture& GenEcr);
  ~TFrameSaisieKELFact() override;

  // A list edit: Down opens the journals the frame accepts (ListeJournauxKELFact).
  QLineEdit* EditListeJournal = nullptr;
  // "...": the dossier's journals to choose from; the journal master on the journal typed (when installed).
  QToolButton* XPBitBtnChoixJnl = nullptr;
  QToolButton* BitBtnJournaux = nullptr;
  QLineEdit* EditCompteTTC = nullptr;
  // "+": the third party's alternative base accounts and their mode (a changed mode stored on its account).
  QToolButton* XPBitBtnMultiHT = nullptr;
  QLineEdit* MaskEditDate = nullptr;
  QLineEdit* EditPiece = nullptr;
  QLineEdit* EditFacture = nullptr;
  TEditMonnaie* EditMonnaieTTC = nullptr;
  QCheckBox* CheckBoxAvoir = nullptr;
  QLineEdit* EditLibelle = nullptr;
  QToolButton* XPSpeedButtonForcerMT = nullptr;
  QWidget* ContexteForcer = nullptr;
  TDbGridSaisie* DbGridSaisie = nullptr;
  // The grid's commands on its current row: its lines deleted (Ctrl+Del); the entry balanced on it (Ctrl+Ins).
  QAction* MenuItemSupprimerLigne = nullptr;
  QAction* MenuItemSolderEcriture = nullptr;
  QLabel *LabelControleJournal = nullptr, *LabelControleDate = nullptr, *LabelControlePiece = nullptr,
         *LabelControleFacture = nullptr, *LabelControleCompteTTC = nullptr, *LabelControleTTC = nullptr;

  // Set by the host: the entry's lines changed (NumLigne -1: no particular line), the frame asks to close,
  // the current account changed.
  std::function<void(int32_t NumLigne, bool RafraichirGrille)> CallBackAffichageSaisie;
  std::function<void()> CallBackFermetureSaisie;
  std::function<void(const std::string& Compte)> CallBackChangementCompteCourant;
  bool FermetureEnCours = false;

  // The zones reloaded from the generator's entry, or cleared when it has none.
  void MajAffichageEcriture();
  void InitialiserAffichage();
  // The refusals are shown as warnings and answer false; nothing is stored then. ArchiverDocument: the document is
  // filed and linked to the entry (its id in the header's link, and in the fixed assets created meanwhile).
  bool ValiderEcriture(bool ArchiverDocument = false);
  // The host passes its keys here; true when the frame used the key.
  bool GestionClavier(int Key, Qt::KeyboardModifiers Shift);
  TReglesSaisieKELFact& Regles() { return *FRegles; }
  TMemTable& TableGrille() { return *FGrille; }

  // ---- A recognised document ----
  // The document the host gives the frame (its own; none: the zones are typed) and its counters of base
  // accounts, given to the proposals made from the document.
  TElementFacture* Document = nullptr;
  TGestionCompteurHTJet* CompteurHT = nullptr;
  // The host's basket viewer in company access (none otherwise): it files the document at validation.
  TFormVisuPanierePDF* FormVisuPanierePDF = nullptr;
  // Files the viewer's current document under a node, dated and named: its id, -1 when none. Unset: the viewer's
  // own filing.
  std::function<int32_t(int32_t Noeud, TDateTime Date, const std::string& Nom)> ArchiverVisu;
  // Another document: the entry an earlier document started and nobody validated is cancelled, the zones are
  // cleared, then the document is read (by the web platform for a web document, by the recognition module's
  // description and result otherwise) and keyed. The answer is the reading's.
  bool AnalyserDocument();
  // The same once the reading is known (Lu: the document could be read): in a known journal and period the
  // header and every recognised line; otherwise, or when no line could be made, the zones the document gives.
  bool DemarrerDocument(bool Lu);
  // "Ajouter Tiers" on the document's SIREN, e-mail, telephone and intra-community number, for NomCompte (with the
  // right "CTIM"): a purchase in a purchase journal, or in an unknown journal for a document of the purchase
  // family. The account created, empty when none; on the desktop the document reloads its third parties.
  std::string CreerTiers(const std::string& NomCompte);
  // The document read again after a journal change or on the host's "LAD": read as the journal of the zone calls
  // it, it fills the zones still empty (the third party's creation offered when it has no account) and the total;
  // the entry not validated is made again from the zones. The answer is the reading's.
  bool CompleterAnalyseFacture();
  // The same once the reading is known (Lu: read; otherwise the proposal of the last reading, when there is one).
  bool CompleterDocument(bool Lu);
  // F11: the journal's next piece, when it differs from the piece shown, into the zone and every line.
  void AffecterPieceSuivanteJnl();
  // The due dates of the third party line, the recognised due date proposed.
  void ModifierEcheancier();
  // The lines removed from the last one until line 0 alone is left.
  void SupprimerLigneSaufTiers();
  // "Calculer montant TTC": the total of the lines not on a third party, then applied as a typed total.
  void CalculerMontantTTC();
  // The current account: the grid row's while a line is keyed (the grid the last zone entered), else the third
  // party's of the header.
  std::string CompteEnCours() const;

  // The grid's column widths kept for the user under "Software\VELTA-ROMIS\Global\Fenetres\FrameSaisieKELFact",
  // one integer a visible column named by its field: read when the frame is made and reloaded (the current
  // widths stored instead while none is kept for the label), written when the frame is left.
  void LireLargeursColonnes();
  void EcrireLargeursColonnes();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

private:
  void Construire();
  void QuitterZone(QObject* Zone);
  bool ControlerJournal();
  bool ControlerDate(int32_t& Annee, int32_t& Mois, int32_t& Jour) const;
  bool CreerLigneTiers();
  void ControlerNumero();
  void AppliquerJournal();
  void QuitterCompte();
  void QuitterTTC();
  void QuitterLibelle();
  void BasculerAvoir();
  // "Montant TVA" read-only unless the current row's base line is followed by its VAT line.
  void ActualiserMontantTVAModifiable();
  void RemplirGrille();
  void ValiderCellule(const std::string& Champ, const std::string& Valeur);
  void MajAffichageSaisie(int32_t NumLigne, bool RafraichirGrille);
  std::string Journal() const;
  bool AnalyseDocumentReussi();
  void CommandeLigne(bool Solder);
  void RemplirListeJournaux();
  void GererMultiHT();
  // The proposal of the document, made again (from the entry being keyed when EcritureEnCours).
  void ChargerFactureMetier(bool EcritureEnCours);
  bool CreerLignesDocument(bool IgnorerLigneTiers);
  void AfficherEnteteDocument();
  void CompleterDepuisDocument();
  int32_t FTypeFact = 0;
  std::unique_ptr<TFactureKELFactMetier> FFactureMetier;

  TGenererEcriture& FGenEcr;
  TKELTable& FJournal;
  std::unique_ptr<TReglesSaisieKELFact> FRegles;
  std::unique_ptr<TMemTable> FGrille;
  std::unique_ptr<TDataSource> FSource;
  std::vector<TLigneGrilleKELFact> FLignes;
  bool FRemplissage = false;
  QObject* FZoneClavier = nullptr;  // the zone whose key is being handled
  bool FSaisieLigneEnCours = false;  // the grid was the last zone entered
};

// "Ajouter Tiers" on a recognised document over Parent: the account created, empty when none.
std::string AjouterTiersDocument(QWidget* Parent, TElementFacture& Document, bool Achat, double Montant,
                                 const std::string& NomCompte);

// The frame given to the entry form of entries/forms/qt (through its frame hook) and its "Ajouter Tiers" on a
// document (through the form's third-party hook), called by the program's window start-up.
void InstallerCadreSaisieKELFact();

}  // namespace kel
