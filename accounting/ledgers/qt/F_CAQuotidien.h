// The daily turnover's window "C.A. Quotidien": the month typed "MM/AAAA", "&Calculer" (or Enter) filling the 31
// day cells and the total, plain or cumulated; "&Aperçu..." and the print button show the month's print
// (accounting/ledgers/CAQuotidien.h). Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/ledgers/CAQuotidien.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionCAQuotidien : public TFicheBDDEdition {
public:
  explicit TFormEditionCAQuotidien(QWidget* Parent = nullptr);
  TEditionCAQuotidien Edition;
};

class TFormCAQuotidien : public TFicheBDD {
public:
  explicit TFormCAQuotidien(QWidget* Parent = nullptr);

  bool BitBtnCalculerClick();
  bool BitBtnApercuClick();
  void ViderMontants();

  QLineEdit* MaskEditMoisAnnee;
  QCheckBox* CheckBoxCumule;
  QLabel *StaticText[31], *StaticTextMt[31], *StaticTextMtTotal;
  QPushButton *BitBtnCalculer, *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  TFormEditionCAQuotidien* FormEdition;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // The month text given to the print; false after the message of an empty or wrong month.
  // The print says "Aucune donnée à éditer !" of a month without sales, the preview its own message.
  bool PreparerEdition(bool Impression = false);
};

}  // namespace kel
