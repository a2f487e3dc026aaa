// "Affectation résultat détail" (TFormAR_EcranDetail): the detail by account of one allocation row. The grid lists
// the accounts the row's grouping computes, every chart account under the grouping formula's prefixes, and the
// lines saved for the row; the label and the entered amount are typed, the computed amount shown for the interim
// dividends only. "&Supp. ligne" deletes a line that is no account of the chart, "Ajout cpt..." adds an account
// of the range. On closing the lines with an entered amount are saved as the row's AFFECT_RESULTAT lines and their
// total as the row's entered value (Resultat). A row computed only shows its comment alone. Qt 6 Widgets, main
// thread, dossier open.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGenerationES;
class TLabelMonnaie;
class TFormAR_AjouterCompte;

class TFormAR_EcranDetail : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormAR_EcranDetail(QWidget* Parent = nullptr);
  ~TFormAR_EcranDetail() override;

  // Set by the caller before showing.
  TGenerationES* GenES = nullptr;
  std::string RegCode, Ref;
  bool ChargementMt = true;
  bool AffN = false;
  // With the account grid (false: the comment alone).
  bool AvecDetail = true;
  // The entered total kept on closing (MontantNonRenseigne: none).
  Currency Resultat() const { return FResultat; }

  enum TColonne { colCompte = 0, colIntitule, colCalcule, colSaisi };
  QLabel* LabelRegroupement = nullptr;
  QPlainTextEdit *MemoFormule = nullptr, *MemoCommentaire = nullptr;
  QTableWidget* Grille = nullptr;
  TLabelMonnaie *LabelTotalCalcule = nullptr, *LabelTotalSaisi = nullptr;
  QPushButton *XPBitBtnSuppLgn = nullptr, *BitBtnAjoutCptVE = nullptr, *BitBtnFermer = nullptr;
  QWidget* PanelDetail = nullptr;
  TFormAR_AjouterCompte* AjoutCompte = nullptr;

  // "&Supp. ligne" on the current line; "Ajout cpt...".
  void SupprimerLigne();
  void AjouterCompte();
  // The saving of the closing (run by the close query).
  void Enregistrer();

 protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // Enter in the grid: from the account to the label, from the label to the entered amount.
  void EntreeGrille();

 private:
  void Charger();
  void CalculerTotaux();
  void ActiverSuppression();
  void CelluleModifiee(QTableWidgetItem* Item);
  std::vector<std::string> FComptesFormule;
  Currency FResultat;
  bool FChargement = false;
  bool FOuvert = false;
};

}  // namespace kel
