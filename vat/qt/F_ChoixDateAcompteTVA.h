// "Génération d'un acompte" (TFormChoixDateAcompteTVA): the month of the VAT instalment of an annual form to
// generate (3514 of the CA12, 3525-Bis of the CA12A), proposed after the last one stored, checked (the date,
// another user's lock, the CA12 instalment months), then handed with its options to the instalment generator. A
// month that holds an instalment already asks the regeneration warning first ("Modifier" keeps the stored one).
// The window closes with OK once the instalment is stored; a generator's failure is shown and keeps it open.
// The instalment's pages are shown between its computation and its storage (ApercusAcompteTVA.h).
// Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TApercusAcompteTVA;

class TFormChoixDateAcompteTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixDateAcompteTVA(QWidget* Parent = nullptr);
  ~TFormChoixDateAcompteTVA() override;

  // Shows the window modally in generation mode; true when it closed with OK (the instalment stored).
  bool GenererAcompte();

  TModeOuvertureAcompte ModeOuvertureAcompte = TModeOuvertureAcompte::moAcompteGeneration;
  uint16_t MoisEnCours = 0, AnneeEnCours = 0;
  bool PrevisualisationAuto = true;
  bool ImpressionAuto = false;
  // A regime whose form is taken instead of the dossier's when not empty.
  std::string CTDosReg;
  TTypeTVA LeTypeTVADossier = TTypeTVA::ttvaCA12;

  QLineEdit* MaskEditDate;
  QLabel* LabelAcompte;
  QCheckBox* CheckBoxDispensePaiement;
  QCheckBox* CheckBoxAnnexe3519;
  QCheckBox* CheckBoxDeclaNeant;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void Preparer();
  void BitBtnOKClick();

  // The instalment's pages and their filling windows.
  TApercusAcompteTVA& ApercusAcompte() { return *FApercus; }

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The whole date selected once it has the focus, after the window's opening.
  void SelectionnerDate();
  bool FSelectionDate = false;
  std::unique_ptr<TApercusAcompteTVA> FApercus;
};

}  // namespace kel
