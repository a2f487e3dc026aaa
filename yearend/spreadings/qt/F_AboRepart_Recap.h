// "Abonnements et répartitions de charges/produits": the main window of the subscriptions and spreadings
// assistant. It lists the records of ABO_REPART (all, subscriptions or spreadings), opens the entry form on a new
// or existing record, deletes a record (refused when one of its entries is validated, its entries deleted on
// request), opens the two prints through their selection window, and starts the generation of the entries: of
// the subscriptions or of the spreadings through the period window, or the year-end entry of the spreadings.
// The recap creates the assistant's other windows once each and reaches them through these instances.
// Main thread only.
#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/spreadings/AboRepart.h"

namespace kel {

class TFormSaisieAboRepart;
class TFormAboRepart_GenEcr;
class TFormAboRepartMasque;
class TFormSelEditionAboRepart;
class TFormEditionListeAboRepart;
class TFormEditionAboSuiviEcr;
class TFormAboRepart_Recap;

// The period of the generation of the subscriptions' (FAppel true) or the spreadings' entries.
class TFormAboSelectDate : public TFicheBDD {
  Q_OBJECT
public:
  TFormAboSelectDate(TFormAboRepart_Recap& Recap, QWidget* Parent = nullptr);
  bool FAppel = true;

  // The caption and the dates set for FAppel, then shown modally.
  void AfficherFeuille();
  void Preparer();
  // "&Ok": the dates checked, the generation window opened on the lines of the period.
  void Valider();

  QCheckBox* CheckBoxPeriode;
  QLineEdit *MaskEditDu, *MaskEditAu;
  QPushButton *BitBtnOk, *BitBtnFermer;

private:
  void RemettreDates();
  TFormAboRepart_Recap& FRecap;
};

class TFormAboRepart_Recap : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAboRepart_Recap(QWidget* Parent = nullptr);
  ~TFormAboRepart_Recap() override;

  // Shown modally once the revision settings are valid.
  void Afficherfeuille();
  // The caption, the grid and the commands of the records as they are stored.
  void Preparer();
  void RemplirGrille();
  void AfficherBouton();
  // The first row whose code, trimmed, is Code selected.
  void PosSurLgn(const std::string& Code);
  // The code of the selected row, empty without one.
  std::string CodeSelectionne() const;

  // The commands.
  void Ajouter();
  void Modifier();
  void Supprimer();
  // The items of "&Générer ecr..." enabled for the records as they are.
  void ActiverMenuGeneration();
  void GenererAbonnements() { OuvrirPeriode(true); }
  void GenererRepartitions() { OuvrirPeriode(false); }
  void GenererInventaire();
  void EditionListe();
  void EditionSuivi();

  enum TColonne { colVide, colCode, colLibelle, colTiers, colMontant, colDebut, colFin, colType, NbColonnes };

  QTableWidget* AdvStringGrid;
  QLabel* LabelAucun;
  QRadioButton *RadioTous, *RadioAbonnements, *RadioRepartitions;
  QButtonGroup* RadioGroupSelection;
  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer, *BitBtnFermer;
  QToolButton *BitBtnEditions, *BitBtnGenerer;
  QAction *MenuItemListe, *MenuItemSuivi;
  QAction *MenuItemGenAbonnements, *MenuItemGenRepartitions, *MenuItemGenInventaire;
  QAction *MenuItemAjouter, *MenuItemSupprimer;

  // The assistant's windows, one instance each.
  std::unique_ptr<TFormSaisieAboRepart> FormSaisieAboRepart;
  std::unique_ptr<TFormAboRepartMasque> FormAboRepartMasque;
  std::unique_ptr<TFormAboRepart_GenEcr> FormAboRepart_GenEcr;
  std::unique_ptr<TFormAboSelectDate> FormAboSelectDate;
  std::unique_ptr<TFormSelEditionAboRepart> FormSelEditionAboRepart;
  std::unique_ptr<TFormEditionListeAboRepart> FormEditionListeAboRepart;
  std::unique_ptr<TFormEditionAboSuiviEcr> FormEditionAboSuiviEcr;

protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The records of the current filter, in code order.
  std::vector<TFicheAboRepart> FichesFiltrees() const;
  void OuvrirSaisie(const std::string& Code);
  void OuvrirPeriode(bool Abonnements);
  void AjusterLibelle();
};

}  // namespace kel
