// Quick entry of a VAT return: "Date de la saisie directe" (TFormTVASelectSaisieRapide), the period, the
// nil-return and paid-leave instalment options, checked before the entry; "Saisie directe" (TFormTVASaisieRapide), the typed bases and
// VAT per form line and VAT code on two tabs, the totals per code and the single boxes, stored by the rules of
// vat/returns/SaisieRapideTVA.h. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "vat/returns/SaisieRapideTVA.h"

namespace kel {

class TFormTVASaisieRapide : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTVASaisieRapide(QWidget* Parent = nullptr);

  // The return being entered: form, month, nil option, typed rows and boxes.
  TSaisieRapideTVA Saisie;
  // The CT_CODE of the return stored by the last validation; 0 when none.
  int32_t CtCode = 0;

  // Lists the VAT codes without a collected line, then stores a nil return at once or shows the window
  // modally; true when a return was stored.
  bool AfficherFeuille();

  QTabBar* TabControl;
  QTableWidget* DBGridTVA;
  QTableWidget* DBGridTotal;
  QLabel* LabelMonnaieTotHT;
  QLabel* LabelMonnaieTotTVA;
  QLabel* LabelMonnaieIntracom;
  QLabel* LabelMonnaieAutoliquidation;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;
  QAction* Supprime;
  // The single boxes, by the names of the form's edits.
  QLineEdit* Case(const std::string& Nom) const;
  // CA12, deductible tab: the deduction percentage, a whole number, "0" at the opening.
  QLineEdit* EditMonnaie26Ca12;

  // The chooser of the VAT codes ("Sélection du code de TVA") for the current row: the row takes the chosen
  // code, its rate and its validity date.
  QPushButton* BoutonCodeTVA;
  void DBGridTVAEditButtonClick();

  void TabControlChange();
  void SupprimeClick();
  void BitBtnValiderClick();
  void CalculerTotaux();

protected:
  void showEvent(QShowEvent* Event) override;

public:
  // One single box of the window (defined beside it).
  struct TCaseSimple;

private:
  void Disposer();
  void Remplir();
  void AfficherLigne(int Ligne);
  TLigneSaisieRapideTVA& LigneCourante(int Ligne);
  void LigneModifiee(int Ligne);
  void CelluleModifiee(int Ligne, int Colonne);
  void Refuser(int Ligne, int Colonne, const char* Message);
  void LireCases();
  bool Valider();
  std::vector<int> FIndices;  // the rows of Saisie.Lignes shown, in grid order
  int FOnglet = 0;            // the tab shown, kept when a change is refused
  std::vector<std::pair<const TCaseSimple*, QLineEdit*>> FCases;
  std::vector<QWidget*> FLignesCases;
  std::vector<QWidget*> FPourcentageCA12;
  bool FRemplissage = false;
};

class TFormTVASelectSaisieRapide : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTVASelectSaisieRapide(TFormTVASaisieRapide& Saisie, QWidget* Parent = nullptr);

  QLineEdit* MaskEditDate;
  QLabel* LabelCerfa;
  QLabel* LabelPeriodicite;
  QCheckBox* CheckBoxDeclarationNeant;
  // Shown for the forms that know the paid-leave instalment; enabled for June and July only.
  QCheckBox* CheckBoxGenAcompteCP;
  QLabel* AideAcompteCP;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnFermer;

  void BitBtnOKClick();
  void MaskEditDateChange();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TFormTVASaisieRapide& FSaisie;
};

}  // namespace kel
