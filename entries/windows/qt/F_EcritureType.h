// The standard entries and entry masks on Qt 6 Widgets, over entries/windows/EcrituresTypes.h:
// TFormEcritureType ("Ecritures types") is the master of the standard entries of one level (the firm's or the
// dossier's) with their lines, or, shown by AfficherFeuilleMasques, of the dossier's entry masks; the
// firm-level "TVA" standard entry is locked until Ctrl and the unlock key; a standard entry is copied to the
// other level after a confirmation; closing at dossier level makes the web copy's standard entries again.
// TFormEcritureTypeSaisieFormule ("Ecriture type - Formule") edits one line's formula with its help. Main
// thread, dossier open.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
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
  void AvantPostLigne();
  bool FermetureMasque();
  void FermerEtRecopier(bool& Fermer);
  std::string ColonneGrille() const;

  TNiveauParametrage FNivParam = TNiveauParametrage::tnpCommun;
  bool FEstMasqueSaisie = false;
  bool FDeverrouille = false;
  std::unique_ptr<TKELTable> FTableEcritureType, FTableLigneType;
  TDataSource FSourceEcritureType, FSourceLigneType;
};

}  // namespace kel
