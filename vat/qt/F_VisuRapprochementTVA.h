// The windows behind one figure of the year-end VAT reconciliation, each shown modally:
//   TFormVisuCreanceAvance: the items behind a computed end row of a VAT column (customer receivables,
//     services not settled, supplier debts, customer or supplier advances), from TMP_CREANCES_AVANCES or
//     TMP_PRESTATIONS_AVANCES, with their totals; an item's entry opened in the entry viewer;
//   TFormVisuExtraTVA ("Visualisation du détail du calcul"): the accounts behind the booked VAT written as an
//     extra-accounting value; a row's revision ledger, entry allowed, where the program installed the ledger
//     (ui/qt/GrandLivreRevision.h), the detail computed again once it closes;
//   TFormDetailControleTVA: the entries in error of one account and one VAT code of the control tables, the
//     viewed ones hidden until asked for.
// Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <set>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TFormVisuCreanceAvance : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVisuCreanceAvance(QWidget* Parent = nullptr);
  void AfficherFeuille(const std::string& Rt_Assistant, const std::string& TvaCode, TColDed ColDed, int32_t IdxTvaCode,
                       Currency TvaTaux);
  // The filling alone.
  void Remplir(const std::string& Rt_Assistant, const std::string& TvaCode, TColDed ColDed, int32_t IdxTvaCode, Currency TvaTaux);

  std::string CodeTva, RtAssistant, TableTempVisu;
  Currency TauxTva;
  int32_t IdxCodeTva = 0;
  QTabBar* TabControl;
  QTableWidget* DBGridCreanceAvance;
  QLabel *LabelSommeFactHT, *LabelSommeEncHT, *LabelCreancesCorrDebEx, *LabelAvancesCorrDebEx, *LabelSommeAttReg, *LabelSommeAvance;
  TLabelMonnaie *LabelMonnaieSommeAvance, *LabelMonnaieSommeFactHT, *LabelMonnaieSommeEncHT, *LabelMonnaieCreancesCorrDebEx,
      *LabelMonnaieAvancesCorrDebEx, *LabelMonnaieSommeAttReg;
  QPushButton *BitBtnFermer, *BitBtnVisuEcrAss;

  // Columns of the grid.
  enum : int { ccJournal, ccDate, ccCompte, ccLibelle, ccMontant, ccType, ccEcrCode, ccLeCode };

private:
  void ChargerLignes(const std::string& Type);
  Currency Somme(const std::string& Type) const;
  void VoirEcriture();
  std::vector<std::string> FTypesOnglets;
};

class TFormVisuExtraTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVisuExtraTVA(QWidget* Parent = nullptr);
  void AfficherFeuille(const std::string& CodeExtra, bool TvaCollectee);
  void Remplir(const std::string& CodeExtra, bool TvaCollectee);
  // The checks before the ledger of the current row: a message and false when there is nothing to detail.
  bool CompteADetailler();
  // "&Grand livre" (also double click, space bar, Ctrl+F6): the checks, then the ledger of the row's account.
  // Nothing happens without an installed ledger or while one is shown (the command is hidden or disabled).
  void GrandLivre();

  bool TvaCol = true;
  QLabel *LabelEcCode, *LabelDetailFormule;
  TLabelMonnaie* StaticTextV0;
  QTableWidget* DBGridDetailCalcul;
  QAction* MenuItemGrandLivre;  // the grid's pop-up item
  QPushButton* BitBtnFermer;
  // "&Saisie...": the entry form of the dossier's entry mode, then the detail computed again; shown only once the
  // program has installed that form.
  QPushButton* BitBtnSaisie;
  static std::function<void()> SaisirEcritures;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void showEvent(QShowEvent* Evenement) override;

private:
  void Calculer();
};

class TFormDetailControleTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormDetailControleTVA(QWidget* Parent = nullptr);
  // The opener sets the code, the account and the side, then shows it (Montrer fills it).
  void Montrer();
  void VisualiserEcriture();

  std::string FTVACode, FCptCode;
  char FColDed = ' ';
  std::set<int32_t> EcrituresVus, EcrituresAvecLeCompte;
  QTableWidget* DBGridTMP_HT;
  QCheckBox* CheckBoxVu;
  QPushButton *BitBtnFermer, *BitBtnVisuEcr;

  enum : int { ccJournal, ccMois, ccAnnee, ccHT, ccTVA, ccTVATheorique, ccDifference, ccEcriture };

protected:
  // The space bar on the grid views the entry, as the button and the double click do.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Rafraichir();
};

}  // namespace kel
