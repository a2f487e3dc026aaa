// The quantity ledger's selection window "Grand livre des quantités": the period (with the exercise list), the
// account range or the units to print (sorted by account or by unit), "Uniquement les comptes gérés en
// quantités"; "&Aperçu" checks the N+3 limit and the accounts' order and previews the ledger
// (accounting/ledgers/GrandLivreQuantites.h); the print button prints it once loaded. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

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
  void RadioTriClick();
  TCriteresGLQuantite Criteres() const;

  QLineEdit *MaskEditDateDeb, *MaskEditDateFin, *EditCompteDeb, *EditCompteFin;
  QComboBox* ComboBoxExercice;
  QCheckBox* CheckBoxQuantites;
  QRadioButton *RadioTriCompte, *RadioTriUnite;
  QGroupBox *GroupBoxComptes, *GroupBoxUnites;
  QListWidget* ListeUnites;  // the units, ticked to be printed
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  TFormEditionGLQuantite* FormEdition;

private:
  // The checks of "&Aperçu" and of the print; false after their message.
  bool Controler();
};

}  // namespace kel
