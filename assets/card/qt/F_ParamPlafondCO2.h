// "Amortissements des véhicules polluants" on Qt 6 Widgets: the firm's two scales of CO2 caps of passenger
// vehicles (PLAFOND_CO2 of DB_C_COMPTA), "Standard" and "WLTP", each on its tab over the same table filtered on
// PLC_WLTP. Rows are added by "&Ajouter" only; a row without rate or cap, or repeating the date and rate of
// another row of its scale, is neither posted nor left by closing; the legal 2004 row cannot be deleted. The
// rules are assets/card/PlafondCO2.h's. Main thread only.
#pragma once

#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "data/memtable/MemTable.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDBGrid;
class TKELTable;

class TFormParamPlafondCO2 : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamPlafondCO2(QWidget* Parent = nullptr);
  ~TFormParamPlafondCO2() override;

  // The table reopened on the active tab's scale.
  void FiltrerTableCO2();
  // "&Ajouter": a row dated today.
  void Ajouter();
  // "&Supprimer": refused for the protected row, else after the question.
  void Supprimer();
  // The row check: true when the row may be posted (nothing to check while browsing).
  bool ControlerLigne();
  bool OngletWLTP() const;

  std::unique_ptr<TKELTable> TablePLAFOND_CO2;
  TDataSource DataSourcePLAFOND_CO2;
  QTabWidget* PageControlCO2;
  TDBGrid* DBGridPLAFOND_CO2;
  TDBGrid* DBGridWLTP;
  QPushButton* BitBtnFermer;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TDBGrid* GrilleActive() const;
  void FocaliserColonne(const char* Champ);
  bool FAjoutAutorise = false;
  bool FFiltreWLTP = false;  // the scale the table shows, that of the row being typed
};

}  // namespace kel
