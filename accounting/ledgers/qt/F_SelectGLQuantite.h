// The quantity ledger's selection window "Grand livre des quantités": the period (with the exercise list), the
// accounts by a range (each "..." choosing one account) or a list (the account multi-selection), or, sorted by
// unit, the units to print (their "..." the multiple-record chooser over the units), "Uniquement les comptes gérés
// en quantités"; "&Aperçu" checks the N+3 limit and the accounts' order and previews the ledger
// (accounting/ledgers/GrandLivreQuantites.h); the print button prints it once loaded. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <string>

#include "accounting/ledgers/GrandLivreQuantites.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionGLQuantite : public TFicheBDDEdition {
public:
  explicit TFormEditionGLQuantite(QWidget* Parent = nullptr);
  TEditionGLQuantite Edition;
};

class TFormSelectGLQuantite : public TFicheBDD {
public:
  explicit TFormSelectGLQuantite(QWidget* Parent = nullptr);

  // The account in both edits (the general range when empty), the period from the exercise's start to DateArret
  // (0: the revision date inside the exercise, else its end), then the window modally.
  void AfficherFeuille(const std::string& Cpt, TDateTime DateArret);
  void Initialiser(const std::string& Cpt, TDateTime DateArret);
  bool BitBtnApercuClick();
  void ComboBoxExerciceChange();
  // "Unité" shows the unit box in place of the account box, opening the unit chooser when no unit is chosen yet.
  void RadioTriClick();
  // "Borne" shows the two account edits, "Liste" the account memo (the end's "..." stays for both).
  void RadioSelectionClick();
  // An account "..." (Fin: the end's): the account into its edit in range mode, the multi-selection in list mode.
  void XPBitBtnCompteClick(bool Fin);
  // The unit "..." : "Aucune unité à éditer !" without unit, else the units ticked in the memo.
  void XPBitBtnUnitesClick();
  TCriteresGLQuantite Criteres() const;

  // The accounts of list mode and the units chosen as SQL lists ("("")" when none); what is printed is the memos'.
  std::string SqlInCpt, SqlInUn;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin, *EditCompteDeb, *EditCompteFin;
  QComboBox* ComboBoxExercice;
  QCheckBox* CheckBoxQuantites;
  QRadioButton *RadioTriCompte, *RadioTriUnite, *RadioBorne, *RadioListe;
  QGroupBox *GroupBoxComptes, *GroupBoxUnites;
  QToolButton *XPBitBtnCptDeb, *XPBitBtnCptFin, *XPBitBtnUnites;
  QWidget *LabelCompteDeb, *LabelCompteFin;
  QPlainTextEdit *MemoComptes, *MemoUnites;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  TFormEditionGLQuantite* FormEdition;

protected:
  // Leaving a date edit checks its date.
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The checks of "&Aperçu" and of the print; false after their message.
  bool Controler();
};

}  // namespace kel
