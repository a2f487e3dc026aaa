// The window "Lettrage manuel" over the rules of accounting/lettering/LettrageManuel.h: the current account
// (code and label), its lines in a read-only grid painted by the rules' cell rendering, the "Ecart" of the
// selection, the lettering button and the selection commands; the navigator, F7 and F8 move between accounts
// (Shift: the first and the last), "&Chercher..." picks one, the space bar or a double click toggles a row.
// "&Saisie..." opens the dossier's entry form (the grid one for a dossier keyed in grids) on the revision journal,
// its own lettering off meanwhile; "Contre&partie..." (F9) posts the selection's counterpart through the
// counterpart dialog and letters it with the selection; "Rec&h. ecr..." searches an amount (the selection's
// "Ecart") and moves to the account and the line chosen; "Visu écriture..." shows the line's entry in the entry
// viewer; "T&VA encais." splits a treasury line over VAT codes; "&Ouvrir le document lié" opens the line's stored
// document. One instance, kept between openings. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <string>

#include "accounting/lettering/LettrageManuel.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class IGenererEcriture;
class TBoutonGED;
class TFormSaisieEcr;

class TFormLettrageManu : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormLettrageManu(QWidget* Parent = nullptr);
  ~TFormLettrageManu() override;

  // "Aucun compte lettrable !" and nothing shown when the collaborator has no letterable account; otherwise
  // the window run modally from CptCode (the account it ends on is kept there).
  int AfficherFeuille(bool SaisieEnGrille);
  std::string CptCode;
  int32_t LeCode = 0;
  bool AutoriserSaisie = false;
  void SetCocherLettrage(bool Valeur);
  IGenererEcriture* GenEcritureLocal = nullptr;

  TLettrageManuel& Regles() { return FRegles; }
  // The grid's current row (-1: none) and the window's state shown again.
  int LigneCourante() const;
  void Rafraichir();
  // The lettering button's action on the current row.
  void Lettrer();
  void ChangerCompte();
  // "&Chercher...": the record chooser on the account list; nothing chosen leaves the account as it was.
  void Chercher();
  // "&Saisie..." (F10).
  void Saisir();
  // "Contre&partie..." (F9).
  void Contrepartie();
  // "Rec&h. ecr...": the amount search in selection mode.
  void RechercherSomme();
  // "Visu écriture...": the current line's entry in the entry viewer, the lines read again after.
  void VisualiserEcriture();
  // "T&VA encais.": the VAT distribution of the current treasury line, as a receipt on a customer or customer
  // advance account, else as a payment.
  void RepartirTVA();
  // "&Ouvrir le document lié".
  void OuvrirDocument();
  // The label column takes the line panel's free width, 200 pixels at least.
  void AjusterColonneLibelle();

  QLabel *LabelCompte, *LabelLibelle, *LabelEcart;
  QWidget* PanelLignes = nullptr;
  QTableWidget* Grille = nullptr;
  // First, prior, next and last account.
  QToolButton *NavPremier, *NavPrecedent, *NavSuivant, *NavDernier;
  QPushButton* BitBtnChercher;
  QCheckBox *CheckBoxLettrees, *CheckBoxEviter, *CheckBoxTVA;
  QPushButton *BitBtnLettrer, *BitBtnAnnuler, *BitBtnSelecTous, *BitBtnDeselecTous, *BitBtnContrepartie, *BitBtnSaisie,
      *BitBtnLettrageAuto, *BitBtnRecherche, *BitBtnTVA, *BitBtnFermer;
  QMenu* Popup;
  QAction *ActionLettrerJusqua, *ActionSelectJusqua, *ActionSelectGroupe, *ActionContrepartie, *ActionSaisie,
      *ActionVisu, *ActionOuvrirDocument;
  TBoutonGED* BoutonGED;
  // The document of the current line (-1: none).
  int32_t ReferenceDAAID = -1;
  // The entry form "&Saisie..." opens (created on first use, kept).
  TFormSaisieEcr* FormSaisie() const;

  // The question of a group's unlettering (the message box; tests put their own answer).
  std::function<bool(const std::string& Question)> Confirmer;

protected:
  void KeyDown(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  // F7/F8 and the navigator: -2 first, -1 prior, 1 next, 2 last.
  void Naviguer(int Sens);
  // A write on row Ligne (the current one; SIZE_MAX: none), then the lines shown again: the cursor on the first
  // row, or past the current row when it is still shown and now lettered.
  void EcrireEtSuivre(const std::function<void(size_t Ligne)>& Ecrire);
  void Basculer();
  void RemplirGrille();
  void AllerALaLigne(int Ligne);

  TLettrageManuel FRegles;
};

// The program's one manual lettering window, created through the form registry on first use and kept.
TFormLettrageManu& FormLettrageManu();

}  // namespace kel
