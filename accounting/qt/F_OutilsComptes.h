// Two bulk tools of the chart of accounts on Qt 6 Widgets. "Modifications d'intitulés" puts every account
// label in capitals, in lower case with a capital first letter, or replaces a piece of text, under a wait
// window, and lists the accounts whose label would become empty. "Suppression des comptes inactifs" lists
// the deactivated non-collective accounts, lets the user choose them (click in the check column, space bar,
// select all, deselect all) and deletes them after a question, keeping and listing those entries still use.
// "Gestion du radical de substitution" sets the substitution root of every account under a root;
// "Affectation des regroupements" sets the grouping code of every account under a root, or moves the accounts
// of one grouping code to another; "Gestion des masques de saisie" attaches an entry mask (chosen among the
// dossier's masks) to chosen customer and supplier accounts or removes it. The rules are accounting/OutilsPlanComptable.h's. Main thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TKELTable;

class TFormOutilsComptes : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormOutilsComptes(QWidget* Parent = nullptr);
  ~TFormOutilsComptes() override;

  // The radio buttons' enabled states.
  void RadioButtonClick();
  // The checks, then the work under the wait window; closes with OK.
  void Valider();

  QRadioButton* RadioButtonMinMaj;
  QGroupBox* RadioGroupIntitules;
  QRadioButton* RadioMajuscules;
  QRadioButton* RadioMinuscules;
  QRadioButton* RadioButtonRemplacement;
  QGroupBox* GroupBoxRemplacement;
  QLineEdit* EditRechercher;
  QLineEdit* EditRemplacerPar;
  QCheckBox* CheckBoxTiers;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  QButtonGroup* FGroupeCasse;
};

class TFormSupCompteInact : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSupCompteInact(QWidget* Parent = nullptr);
  ~TFormSupCompteInact() override;

  // Empties the choice and lists the deactivated non-collective accounts (what showing does).
  void Charger();
  // Toggles the account of the row.
  void Basculer(int Ligne);
  void SelectionnerTous();
  void DeselectionnerTous();
  // The deletion of the chosen accounts; the window closes in every case.
  void Supprimer();

  const std::set<std::string>& ListeComptesSelectionnes() const { return FSelection; }

  QTableWidget* DBGridSupp;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnFermer;
  QPushButton* XPBitBtnSelectionTous;
  QPushButton* XPBitBtnDeselectionTous;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Peindre();

  std::unique_ptr<TKELTable> FTableCompte;
  std::set<std::string> FSelection;
};

class TEditRacine;

class TFormGestionRadicalSubsitution : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionRadicalSubsitution(QWidget* Parent = nullptr);
  ~TFormGestionRadicalSubsitution() override;

  // The root outside the reference chart refused (focus back, warning); true when it passes.
  bool ControlerRadical();
  // The refusals and questions in order, then the update; the window closes with OK.
  void Appliquer();

  QLineEdit* EditRdclSub;
  TEditRacine* EditCptASub;
  QPushButton* XPBitBtnAppliquer;
  QPushButton* XPBitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
};

class TFormGestionCodeRegroupement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionCodeRegroupement(QWidget* Parent = nullptr);
  ~TFormGestionCodeRegroupement() override;

  void RadioButtonClick();
  // The record chooser of REGROUPEMENT; the chosen code put in Edit.
  void ChoisirRegroupement(QLineEdit* Edit);
  void Appliquer();

  QRadioButton* RadioButtonRacine;
  QRadioButton* RadioButtonTrf;
  QGroupBox* GroupBoxRegroup;
  QLineEdit* EditRegroup;
  QPushButton* ButtonRegroup;
  QLabel* LabelRgmtLib;
  TEditRacine* EditCptAReg;
  QGroupBox* GroupBoxRegTrf;
  QLineEdit* EditRegTrf;
  QPushButton* ButtonRgmtDep;
  QLabel* LabelRgmtTrf;
  QGroupBox* GroupBoxRegDest;
  QLineEdit* EditRegDest;
  QPushButton* ButtonRgmtDest;
  QLabel* LabelRgmtDest;
  QPushButton* XPBitBtnAppliquer;
  QPushButton* XPBitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TKELTable> FTableRegroupement;
};

class TFormGestionMasquesSaisie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionMasquesSaisie(QWidget* Parent = nullptr);
  ~TFormGestionMasquesSaisie() override;

  void RemplirGrille();
  // False, with the information "Aucun compte n'est sélectionné !", when no row is ticked.
  bool AuMoinsUnCompteCoche();
  void AffecterMasque(const std::string& Code);
  // "&Attribuer...": the mask chooser on the dossier's masks, then the question.
  void Referencer();
  void Dereferencer();
  void Cocher(bool Valeur);
  std::vector<std::string> ComptesCoches() const;

  QTableWidget* AdvColumnGridCompte;
  QLineEdit* EditCompte;
  QCheckBox* CheckBoxMasquesAffectes;
  QPushButton* XPBitBtnReferencer;
  QPushButton* XPBitBtnDereferencer;
  QPushButton* XPBitBtnSelectionTous;
  QPushButton* XPBitBtnDeselectionTous;
  QPushButton* XPBitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::unique_ptr<TKELTable> FTableEcritureType;
};

}  // namespace kel
