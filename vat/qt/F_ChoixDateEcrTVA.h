// "Sélection d'une TVA" (TFormChoixDateEcrTVA): the user picks one row of TVA (code, end date, rate) for an
// entry. Unticked, the rows that ended before the current exercise are hidden and so is the "Date fin" column.
// OK or a double click gives CodeTVA, DateTVA and TauxTVA and closes with OK; Cancel leaves them as they were.
// Created once through the form registry, shown modally. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <memory>
#include <string>

#include "data/U_KELQuery.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormChoixDateEcrTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixDateEcrTVA(QWidget* Parent = nullptr);
  ~TFormChoixDateEcrTVA() override;

  int ShowModal();
  const std::string& CodeTVA() const { return FCodeTVA; }
  TDateTime DateTVA() const { return FDateTVA; }
  const std::string& TauxTVA() const { return FTauxTVA; }
  TKELQuery& QueryTVA() { return *FQueryTVA; }

  QCheckBox* CheckBoxAnciens;
  TDBGrid* DBGridTVA;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void Charger();
  void Choisir();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TKELQuery> FQueryTVA;
  TDataSource FSource;
  std::string FCodeTVA, FTauxTVA;
  TDateTime FDateTVA = 0;
};

}  // namespace kel
