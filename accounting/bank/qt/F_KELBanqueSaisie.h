// The statement entry window (TFormKELBanqueSaisie, "Saisie intégration des relevés bancaires") on Qt 6 Widgets:
// the lines of one stored statement reviewed and allocated line by line in a grid under its header, then
// written back to the store on validation. The rules live without windows in accounting/bank/SaisieReleve.h;
// the window shows the work table and hands each edited cell to them as a post.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounting/bank/SaisieReleve.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonRechercheCompte;
class TEditCompte;
class TEditionListeReleves;
class TKELTable;

// The assistants the program's statement entry windows hand their lines to, installed at start-up by the program
// that holds their windows; null removes it.
void DefinirRelaisSaisieReleve(std::shared_ptr<IRelaisSaisieReleve> Relais);
IRelaisSaisieReleve* RelaisSaisieReleveInstalle();

class TFormKELBanqueSaisie : public TFicheBDD {
  Q_OBJECT
public:
  // The grid's columns, in order.
  enum TColonne {
    cNature, cDate, cPiece, cCompte, cIntitule, cLibelle, cDepense, cRecette, cRegl, cNote, cGed, cReleve, cOpe, cLibCplt,
    cNombre
  };
  // The role of the picture columns' cells ("", nature, "Note" and "G") holding the name of their image.
  static constexpr int RoleImage = Qt::UserRole + 2;

  explicit TFormKELBanqueSaisie(QWidget* Parent = nullptr);

  int32_t ReleveEnCours = 0;
  bool ReleveAuto = false;
  // The assistants a post hands a line to (securities, fixed assets, periodic charges); none when null. A new
  // window takes the one the program installed (DefinirRelaisSaisieReleve).
  IRelaisSaisieReleve* Relais = nullptr;
  // "Rec&h. Ecr.": the entry line chosen by the amount search in selection mode (its account and code); false
  // when none was chosen. Null: the search window of the entry forms, shown modally.
  std::function<bool(Currency Montant, std::string& Compte, int32_t& LeCode)> RechercheEcriture;
  // "&Impression": shows the detailed statement list loaded. Null: its modal preview.
  std::function<void(TEditionListeReleves& Edition)> ApercuListe;

  // "Lier un document": the basket document chosen for a line, false when none was. Null: the basket viewer on
  // every kind in link mode, shown modally.
  std::function<bool(int64_t& DocID)> ChoisirDocumentPaniere;
  // "Ouvrir le document": a stored document by its number, a basket document by its number. Null: the document
  // store's own viewer; the basket document fetched and shown in the PDF viewer without its folder tree.
  std::function<void(int32_t DaaId)> OuvrirDocumentStocke;
  std::function<void(int64_t DocID)> OuvrirDocumentPaniere;

  // The basket the window reserves and releases documents in. Null: the dossier's basket, made at show and
  // freed at close.
  IPaniereReleve* Paniere = nullptr;

  // Opens the statement: allocated and stored at once in automatic mode, else shown modally.
  void AfficherFeuille();
  // The statement's progress, stored in KEL_AVANC and returned.
  int32_t CalculerAvancement() { return FSaisie.CalculerAvancement(); }
  // Writes every line back to the store and closes with OK; false (window kept) when the pending new line is
  // refused by its checks.
  bool Valider();
  // Reloads the grid from the work table, keeping the display filter.
  void ChargerGrille();
  // The operation-code filter offers the codes of the lines loaded, keeping its choice while it is offered.
  void ChargerFiltreOperation();
  TSaisieReleve& Saisie() { return FSaisie; }
  // A click on a column title: the grid sorted on that column (see the .cpp); other columns are ignored.
  void TrierSelonColonne(int Colonne);
  // The work table's index the grid is shown in.
  const std::string& IndexTri() const { return FIndexTri; }
  // Whether the row at Ligne belongs to the current row's line group (those rows are shaded together).
  bool LigneDuLotCourant(int Ligne) const;
  // Line groups are set apart by a line above their first row only while sorted by date.
  bool SeparateursLots() const { return FIndexTri == "TMP_CLE" || FIndexTri == "TMP_CLE_DESC"; }
  // Enter (or Tab in column "R") validated on the line shown at row Ligne: where the cursor goes next. Without
  // the allocated lines, a line just allocated leaves the grid: the cursor steps back one row, and when no row
  // is left the statement is offered for validation.
  void ApresValidationCellule(int32_t Lot, int32_t Ord, int Ligne, int Colonne, bool Tabulation);
  // The account cell's next change comes from its editor validated with Enter or from the chart (F6): only then
  // is the VAT split out of the line; an account left by Tab or by the mouse is posted as it is.
  bool CompteValideParEntree = false;

  QLineEdit* EditJournal;     // takes the characters of a code only
  QPushButton* BoutonJournal;  // "...": the journal chooser
  TEditCompte* EditCompteBanque;
  TBoutonRechercheCompte* BoutonCompteBanque;  // "...": the chooser over the accounts "51" to "529999999999"
  QLabel* LabelLibJournal;
  QLabel* LabelLibCompte;
  QLabel* LabelDevise;
  QLabel* LabelPeriode;
  QLabel* LabelSoldeInitial;
  QLabel* LabelSoldeFinalOrigine;
  QLabel* LabelTotalDepenses;
  QLabel* LabelTotalRecettes;
  QLabel* LabelSoldeFinal;
  QLabel* LabelEcart;
  QLabel* LabelMessage;
  QCheckBox* CheckBoxIgnorees;
  QCheckBox* CheckBoxAffectees;
  QCheckBox* CheckBoxIntitule;
  QCheckBox* CheckBoxLibCplt;  // "Libellé complémentaire accessible": that column editable
  QComboBox* ComboBoxOpe;  // the operation-code filter: "00 - Tous", then the codes of the statement's lines
  QLabel* LabelLegendeVentilee;  // shown when a line was allocated after a request for information
  // The legend of the nature marks under the grid, in the order "O", "M", "S", "A", "I", "P": each mark's picture
  // and caption, its hint on both.
  QLabel* LegendeNatures[6];
  QTableWidget* Grille;
  QPushButton* BoutonAjouter;
  QPushButton* BoutonSupprimer;
  QPushButton* BoutonIgnorer;
  QPushButton* BoutonSuivant;
  QPushButton* BoutonValider;
  QPushButton* BoutonAnnuler;
  QPushButton* BoutonAffectation;
  QMenu* MenuAffectation;
  QAction* ActionNonAffectees;
  QAction* ActionReaffectationComplete;
  QPushButton* BoutonDoublons;
  QPushButton* BoutonRechEcr;  // "Rec&h. Ecr.": an entry found by the line's amount gives its account
  QPushButton* BoutonImpression;
  QPushButton* BoutonParametres;  // "&Paramètres ...": the chart, VAT and integration settings windows
  QMenu* MenuParametres;
  QAction* ActionPlanComptable;
  QAction* ActionTauxTVA;
  QAction* ActionCompteHT;
  QAction* ActionIntegration;
  QPushButton* BoutonDemandeInfo;  // "Demande d'info. client ...": shown once the statement has stored lines
  QPushButton* BoutonBanquesDossier;  // "Bqes. Dossiers...": shown with the right "TDBQ"
  // The grid's popup, beside its line commands.
  QMenu* MenuGrille;
  QAction* ActionIgnorerJusquA;
  QAction* ActionLibelleOrigine;
  QAction* ActionAjouterParametres;
  QAction* ActionAjouterComplement;
  QAction* ActionAjouterTousComplements;
  QAction* ActionCopier;
  QAction* ActionRechercherRemplacer;
  QAction* ActionRemplacerParComplement;
  QAction* ActionRemplacerTousParComplements;
  // A line's document: shown as the document store and the basket allow, enabled as the line has one or not.
  QAction* SeparateurDocuments;
  QAction* ActionOuvrirDocument;
  QAction* ActionLierDocument;
  QAction* ActionSupprimerLienDocument;
  // Opens the current line's document, when it has one and the document store is allowed.
  void OuvrirDocument();
  // A click on a cell: the line's note (column "Note") or its complementary label shown in the information
  // window at the mouse position; a double click on "G" opens the line's document.
  void CelluleCliquee(int Ligne, int Colonne);
  // The information window shown last (null before the first).
  QPointer<QWidget> FenetreInformation;

  // The close box and Escape (Cancel) ask whether to save first; every close writes back the state of
  // "Afficher l'intitulé des comptes".
  void done(int Resultat) override;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // Column "Libellé" takes the grid's width left by the other visible columns, 200 at the least.
  void AjusterColonneLibelle();
  void AfficherTotaux();
  // Every title without its sort mark; the marked column's bold, with a blank and the mark.
  void MarquerTitre(int Colonne, const char* Marque);
  void AfficherMessageGrille(const std::string& Texte, bool Alerte);
  void CelluleModifiee(int Ligne, int Colonne);
  // The entry account check on the account typed at row Ligne; refused, the cell takes the line's account back
  // and its editor opens again on the typed text.
  bool ControlerCompteCellule(int Ligne, TLigneTravail& L);
  // A refused cell shows the line's value again, its editor reopened on what was typed.
  void RefuserCellule(int Ligne, int Colonne, const QString& Tape);
  bool LigneDeLaGrille(int Ligne, TLigneTravail& L) const;
  void Selectionner(int32_t Lot, int32_t Ord, int Colonne);
  void Ajouter();
  void Supprimer();
  void Ignorer();
  void Suivant();
  void Annuler();
  // The pending line posted and every line written back; false when the pending line's checks refuse it.
  bool EnregistrerReleve();
  void LireAffichageIntitule();
  void EnregistrerAffichageIntitule();
  bool ControlerJournal();
  void ChoisirJournal();
  bool ControlerCompteBanque();
  // The grid's current line (false on none or on the line not yet posted).
  bool LigneCourante(int32_t& Lot, int32_t& Ord) const;
  void ApresOutil(const std::string& Refus, int32_t Lot, int32_t Ord);
  void ReaffectationComplete();
  void ControlerDoublons();
  void RechercherEcriture();
  // F6 in column "Compte (F6)": the chart chooser; F7: the field of the line above; "*": the account's name.
  void ChoisirCompte();
  void CopierLigneDessus();
  void LibelleDuCompte();
  // The next editable column of the row, else the first of the next row.
  void ColonneSuivante();
  void Imprimer();
  // The pending new line posted; false when its checks refuse it (the refusal on the message line).
  bool PosterNouvelle();
  void DemanderInformation();
  void BanquesDossier();
  void IgnorerJusquA();
  void RecupererLibelleOrigine();
  void AjouterAuxParametres();
  void CopierReleve();
  void RechercherRemplacer();
  void PreparerCommandesDocument();
  void LierDocument();
  void SupprimerLienDocument();

  TSaisieReleve FSaisie;
  std::unique_ptr<TKELTable> FTableComptes;  // the chart the account check reads
  std::unique_ptr<IPaniereReleve> FPaniereDossier;
  std::optional<TLigneTravail> FNouvelle;  // the line added and not yet posted
  // Its account was last validated with Enter (or chosen in the chart): its VAT is split out at the post that
  // takes it, even after a post refused for a missing amount or label.
  bool FVentilerNouvelle = false;
  bool FChargement = false;
  bool FDateModifiee = false;  // a date was typed since the window was shown
  std::vector<std::string> FListRecherche;  // the labels the last search found
  size_t FIndexRecherche = 0;
  bool FIntituleLu = false;  // the registry's state of the account-name box was read at show
  bool FPremiereEntree = true;  // no title clicked since the window was shown
  std::string FIndexTri = "TMP_CLE";
};

}  // namespace kel
