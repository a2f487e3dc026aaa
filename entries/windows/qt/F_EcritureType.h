// The standard entries and entry masks on Qt 6 Widgets, over entries/windows/EcrituresTypes.h:
// TFormEcritureType ("Ecritures types") is the master of the standard entries of one level (the firm's or the
// dossier's) with their lines, or, shown by AfficherFeuilleMasques, of the dossier's entry masks; the
// firm-level "TVA" standard entry is locked until Ctrl and the unlock key; a standard entry is copied to the
// other level after a confirmation; closing at dossier level makes the web copy's standard entries again.
// TFormEcritureTypeSaisieFormule ("Ecriture type - Formule") edits one line's formula with its help. Main
// thread, dossier open.
#pragma once

#include <QAbstractItemDelegate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QModelIndex>
#include <QPushButton>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "entries/windows/EcrituresTypes.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormEcritureTypeSaisieFormule : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormEcritureTypeSaisieFormule(QWidget* Parent = nullptr);
  // Written: "." as "," and ",,," back to "..."; read: the memo trimmed with the same replacements.
  std::string Formule() const;
  void SetFormule(const std::string& Valeur);
  QPlainTextEdit* MemoFormule;
  QLabel* LabelAide;  // the help, also its hint
  QPushButton *BitBtnOK, *BitBtnAnnuler;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
};

class TFormEcritureType : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormEcritureType(QWidget* Parent = nullptr);
  ~TFormEcritureType() override;

  TNiveauParametrage NivParam() const { return FNivParam; }
  void SetNivParam(TNiveauParametrage Valeur);
  bool EstMasqueSaisie() const { return FEstMasqueSaisie; }
  // The mask to open, or the code of the mask made.
  std::string CodeMasque;
  int ShowModal();
  // Shows the window modally on the dossier's masks.
  int AfficherFeuilleMasques();

  TKELTable& TableEcritureType() { return *FTableEcritureType; }
  TKELTable& TableLigneType() { return *FTableLigneType; }

  TDBEdit *DBEditCode, *DBEditLibelle;
  TDBGrid* GrilleLignes;
  QPushButton *BitBtnTransfert, *BitBtnSupprimer, *BitBtnAjouter, *BitBtnChercher, *BitBtnPrecedent, *BitBtnSuivant;
  QPushButton *BitBtnAjouterLigne, *BitBtnSupprLigne, *BitBtnMonter, *BitBtnDescendre, *BitBtnFermer;
  QAction* MenuFormule;

  void Ajouter();
  void Supprimer();
  void AjouterLigne();
  void SupprimerLigne();
  void Deplacer(bool Monter);
  void Transferer();
  // The formula window on the current line, Caractere added at the end of its formula.
  void SaisirFormule(const QString& Caractere = QString());
  // The firm's "TVA" standard entry locked, or unlocked by Ctrl and the unlock key.
  void AppliquerVerrou();
  bool Deverrouille() const { return FDeverrouille; }

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void KeyDown(QKeyEvent* Event) override;

private:
  void Ouvrir();
  // The accounts the line's chooser offers (TMP_CPT, TMP_LIB): the dossier's chart, the mask's accounts only in
  // mask mode, the pseudo-accounts "CPT_TVA" and "?" outside it; none at firm level, where accounts are typed.
  void ChargerComptes();
  void AvantPostLigne();
  // A mask line's LT_MONTANT written as the amount it holds ("0.00").
  void RecrireMontantMasque();
  void ColonneQuittee(const QModelIndex& Precedent);
  int IndexColonne(const std::string& Champ) const;
  void AllerColonne(int Ligne, const std::string& Champ);
  // The choosers of a line's account (from the key typed, else on its account) and VAT code.
  void ChoisirCompte(const std::string& Debut);
  void ChoisirCodeTVA(const std::string& Debut);
  // Enter or a double click on the column: its chooser or the formula; false when it has none.
  bool OuvrirChoixColonne(const std::string& Colonne);
  // The window's own Tab and Shift+Tab moves from the column; false when the grid's apply.
  bool ToucheTab(bool Arriere, const std::string& Colonne);
  // The line last posted without an account deleted, when the lines are not being edited.
  void SupprimerLigneSansCompte();
  bool FermetureMasque();
  void FermerEtRecopier(bool& Fermer);
  std::string ColonneGrille() const;

  TNiveauParametrage FNivParam = TNiveauParametrage::tnpCommun;
  bool FEstMasqueSaisie = false;
  bool FDeverrouille = false;
  // The delegate of the cells that carry a "..." button (owned by the grid).
  QAbstractItemDelegate* FDelegueBouton = nullptr;
  std::unique_ptr<TKELTable> FTableEcritureType, FTableLigneType;
  TMemTable FComptes;
  int32_t FLigneSansCompte = 0;
  bool FLigneSansComptePostee = false;
  TDataSource FSourceEcritureType, FSourceLigneType;
};

}  // namespace kel
