// The viewer of the VAT accounts carried from the previous exercise, opened by the gross VAT entry window with its
// query of the opening VAT balances: a read-only grid (account, VAT amount, VAT code, rate, excluding-VAT and
// including-VAT amounts), the amounts drawn as the grids draw money. It neither filters nor changes the data.
// Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>

#include <memory>

#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormVisuCptANTVADED : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormVisuCptANTVADED(QWidget* Parent = nullptr);
  ~TFormVisuCptANTVADED() override;

  // The data shown, set by the caller before showing.
  TMemTable* FQueryAN = nullptr;

  TDBGrid* DBGridCptAN;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TDataSource FSource;
};

}  // namespace kel
