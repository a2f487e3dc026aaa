// "Réciprocité des comptes" on Qt 6 Widgets: the "Balance" tab, a grid of the comparison lines in lot order with
// their balances and differences (lines and lots added, deleted, commented; the parallel firm, dossier and account
// chosen through their choosers), and the "Grand-livre" tab, the two ledgers of the current line with their
// ticks and automatic matching. The entry form opens from the window on the revision journal; closing writes the
// lines back. The rules are yearend/reciprocal/'s. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>
#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/reciprocal/Comparaisons.h"
#include "yearend/reciprocal/PointageEcritures.h"

class QKeyEvent;

namespace kel {

class TBoutonGED;
class TBoutonImprimer;
class TQuickRep;
struct TOptionsEditionComparaison;

// "Edition de la réciprocité des comptes": the print options of the whole comparison, a lot or a line; "&Aperçu"
// previews the print unless a parallel dossier is refused with the entry detail or the notes asked.
class TFormCREditionCptReciproque : public TKELForm {
  Q_OBJECT
public:
  TFormCREditionCptReciproque(TComparaisonComptes& Comparaison, int32_t Lot, int32_t Ligne, QWidget* Parent = nullptr);
  ~TFormCREditionCptReciproque() override;
  // false when refused (the message shown).
  bool Apercu();
  // The lot or line printed (-1: all).
  int32_t Lot() const { return FLot; }
  int32_t Ligne() const { return FLigne; }

  QCheckBox *CaseDetail, *CaseCommentaires, *CaseNotes;
  QPushButton *BtnApercu, *BtnFermer;
  // "&Imprimer...": the print button, the report laid out from the options when the print is accepted.
  TBoutonImprimer* BoutonImprimer;

private:
  // The options as ticked; empty edition and the refusal said when refused.
  bool Options(TOptionsEditionComparaison& O) const;
  TComparaisonComptes& FComparaison;
  int32_t FLot, FLigne;
  std::unique_ptr<TQuickRep> FRapport;
};

// "Sélection du dossier parallèle": the dossiers of a firm the collaborator may open ("TOUV" and access), by code
// with their display name; "Afficher tous les dossiers" adds the locked ones and those gone before the revision
// date, "La raison sociale contient le texte saisi" filters on the search text, otherwise typing moves to the first
// code beginning with it. A dossier without accounting database cannot be accepted.
class TFormCRChoixDossierPara : public TKELForm {
  Q_OBJECT
public:
  explicit TFormCRChoixDossierPara(QWidget* Parent = nullptr);
  // The chosen dossier code, or empty (cancelled, or no dossier offered: the warning). TypeDossier and DossierMere
  // are the callers' and not used.
  std::string AfficherFeuille(int TypeDossier, const std::string& DossierMere, const std::string& Recherche, const std::string& Cabinet);
  // The list for the firm (the open one when empty) with the search text prefilled; false when it is empty.
  bool Preparer(const std::string& Cabinet, const std::string& Recherche);
  void Filtrer();
  // "&Ok", a double click or Enter: false (the refusal shown, the window open) when the dossier has no database.
  bool Accepter();

  QTableWidget* Grille;
  QLineEdit* EditRecherche;
  QCheckBox *CaseTous, *CaseContient;
  QPushButton *BtnOk, *BtnAnnuler;
  std::string Resultat;

private:
  std::string FCabinet;
};

// "Copie de lignes de comparaison": the lines of a source parallel dossier repeated for a destination dossier of a
// chosen firm, in one new lot.
class TFormCRCopieCompar : public TKELForm {
  Q_OBJECT
public:
  TFormCRCopieCompar(TComparaisonComptes& Comparaison, int32_t Lot, QWidget* Parent = nullptr);
  void ChoisirDestination();
  // "&Ok": the checks, then the copy; the form closes when it was made.
  void Valider();

  QComboBox *ComboSource, *ComboCabinet;
  QLineEdit* EditDestination;
  QPushButton *BtnDestination, *BtnOk, *BtnAnnuler;
  bool Copie = false;

private:
  TComparaisonComptes& FComparaison;
  int32_t FLot;
};

// "Note du compte %s du dossier %s": one memo; "&Valider" writes a non-blank note into the parallel dossier.
class TFormCRNoteCptPara : public TKELForm {
  Q_OBJECT
public:
  explicit TFormCRNoteCptPara(QWidget* Parent = nullptr);
  void AfficherFeuille(const std::string& DossCode, const std::string& NumCpt);
  void Preparer(const std::string& DossCode, const std::string& NumCpt);
  void Valider();

  QPlainTextEdit* Memo;
  QPushButton *BtnValider, *BtnFermer;
  bool Ecrite = false;

private:
  std::string FCompte;
};

class TFormCptReciproque : public TKELForm {
  Q_OBJECT
public:
  enum TColonne {
    colDos = 0, colCpt, colLib, colNote, colSolde, colCab, colDosPara, colCptPara, colLibPara, colNotePara, colSoldePara, colEcart,
    colComm, NbColonnes
  };
  explicit TFormCptReciproque(QWidget* Parent = nullptr);
  ~TFormCptReciproque() override;

  // AffichageEnCours false: the first display, modal; true: an open window refreshed. False when the opening was
  // refused (a missing parallel dossier kept).
  bool AfficherFeuille(bool AffichageEnCours);
  // The opening work without showing the window.
  bool Preparer(bool AffichageEnCours);

  void AjouterLigne(bool NouveauLot);
  void SupprimerLigne();
  void ToutSupprimer();
  void Commentaire();
  void ChoisirCabinet();
  void ChoisirDossier();
  void ChoisirCompteParallele();
  // F6 in the account column: the chart of accounts on the line's account.
  void ChoisirCompte();
  // "Grand-livre": false (after its message) when the current line cannot be compared.
  bool PasserEnModeGrandLivre();
  void RevenirBalance();
  // The ledger tab's navigator: the comparison line Ligne becomes current (pending ticks offered for recording
  // first) and its ledgers are loaded; without "TOUV" on its parallel dossier, the refusal and back to "Balance".
  void Naviguer(int Ligne);
  void PointageAutomatique();
  // A click on a column title of a ledger list sorts it on that key; the title gets " >".
  void TrierEcritures(bool Parallele, int Colonne);
  // Ctrl+C in a ledger list: its lines within the filter to the clipboard.
  void CopierEcritures(bool Parallele);
  void SaisieEcritures();
  void CopierLignes();
  // "Notes du compte..." and "Notes du compte parallèle...".
  void NotesCompte();
  void NotesComptePara();
  // "&Edition" (whole comparison), "Edition du lot en cours..." (Lot) or "Edition de la ligne de comparaison..."
  // (Ligne): the completeness test, then the print options.
  void Editer(bool Lot, bool Ligne);
  void Actualiser();
  void Fermer();

  int LigneCourante() const;
  TComparaisonComptes& Comparaison() { return *FComparaison; }
  TPointageEcritures& Pointage() { return *FPointage; }

  QTabWidget* Onglets;
  QTableWidget *Grille, *GrilleCourant, *GrilleParallele;
  QLabel *LabelEcartTotal, *LabelEcartCompte, *LabelLibEcartCompte, *LabelSoldePointe;
  // The help image of the keys ("Information") and the hints beside "&Ajouter" and "Ecart compte :".
  QLabel *ImageAide, *AideAjouter, *AideEcartCompte;
  QPushButton *BtnSupprimer, *BtnToutSupprimer, *BtnCommentaire, *BtnAjouterLigne, *BtnNouveauLot, *BtnFermer, *BtnSaisie, *BtnActualiser,
      *BtnEdition, *BtnCopier, *BtnNotes, *BtnNotesPara, *BtnPointageOk, *BtnToutRetirer, *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  // The list buttons "&Ajouter" (line, copy, lot) and "Notes de compte" (account, parallel account); the commands
  // they list are the buttons above, not shown.
  QPushButton *BtnAjouter, *BtnNotesCompte;
  // Documents added are attached to the current line's account.
  TBoutonGED* BoutonGED;
  // The grid's pop-up menu.
  QMenu* MenuGrille;
  QAction *ActionPointage, *ActionSaisie, *ActionAjouterLigne, *ActionCopier, *ActionAjouterLot, *ActionSupprimer, *ActionToutSupprimer,
      *ActionEditionLigne, *ActionEditionLot;
  QComboBox* ComboTypePointage;
  QRadioButton *RadioToutes, *RadioNonPointees, *RadioPointees;
  QCheckBox *CaseReports, *CaseRechercheAuto, *CaseSoldeCumule;
  std::string TmpDosPara;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void done(int Resultat) override;

private:
  // A key of the window; true when it is consumed.
  bool Touche(QObject* Objet, QKeyEvent* Evenement);
  // The account typed in the grid; a double click on a column.
  void Modifier(QTableWidgetItem* Item);
  void DoubleClic(int Colonne);
  std::unique_ptr<TComparaisonComptes> FComparaison;
  std::unique_ptr<TPointageEcritures> FPointage;
  bool FChargement = false, FFermeture = false, FPremier = true;
  void AfficherLignes(int Courante);
  void AfficherLigne(int Ligne);
  void AfficherEcritures();
  void ActualiserBoutons();
  void QuitterLigne();
  bool LigneComplete(const TLigneComparaison& L) const;
};

// Registers the opener of coCompteReciproque (the window, modally).
void EnregistrerOuvreurCompteReciproque();

}  // namespace kel
