// "Périodes d'usages" (TFormAsPeriodeUsageTsvr), the usage periods of one heavy vehicle: three columns (full
// tariff, rail-road tariff, nil tariff of an exempt vehicle), each with a block of six lines per calendar year the
// computation covers (N, N+1, N+2). The vehicle's rows of TVTS_DATE_USAGE are loaded on showing; closing checks
// every date and rewrites them (a refused date keeps the window open and nothing written). The heavy-vehicle record
// window sets the vehicle's fields before each showing.
// Qt 6 Widgets, main thread, modal.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"

namespace kel {

class TFormAsPeriodeUsageTsvr : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsPeriodeUsageTsvr(QWidget* Parent = nullptr);
  int ShowModal();

  bool FEstRail = false, FEstExo = false;
  std::string Immat;
  TDateTime DateImmatLoc = 0, DateMiseCrc = 0, DateMiseCrcFrance = 0, DateCesion = 0;

  QGroupBox *GroupBoxTarifPlein, *GroupBoxTarifRail, *GroupBoxTarifExo;
  // [block N, N+1, N+2][line 1 to 6][field in the order of TDatePeriode], named
  // "MaskEditDate" + "Deb"/"Fin" + "Tarif" + "Plein"/"Rail"/"Exo" + ""/"NP"/"NPP" + the line number.
  std::array<std::array<std::array<QLineEdit*, 6>, LignesBlocUsage>, 3> Dates{};
  // LabelDate1 to LabelDate9: block N of the three columns, then N+1, then N+2.
  std::array<QLabel*, 9> LabelDate{};
  // PanelN1..3 (block N+1) and PanelNP2..4 (block N+2), by column.
  std::array<QWidget*, 3> PanelsNP1{}, PanelsNP2{};
  QPushButton* BitBtnFermer;

  const TBlocsUsage& Blocs() const { return FBlocs; }

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Vider();
  TBlocsUsage FBlocs;
  // The stored periods the grid could not show: written back at every save.
  TListeDatePeriode FNonAffichees;
  // The vehicle's periods were read: a grid that failed to load is never written back over the stored rows.
  bool FChargee = false;
};

}  // namespace kel
