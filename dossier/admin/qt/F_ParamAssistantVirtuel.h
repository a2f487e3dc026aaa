// "Paramétrage de l'assistant virtuel" (TFormParamAssistantVirtuel) on Qt 6 Widgets: the dossier's choice of
// whether the virtual assistant creates the fixed-asset records itself (PAR_NIVO_GENAUTO_IMMO of the dossier's
// PARAMETRE_COMPTA, "O" or "N"). The base data form opens the row when shown and stores it when hidden. Opened
// modal from the dossier parameters window; one instance in the form registry. Main thread.
#pragma once

#include <QPushButton>

#include <memory>

#include "data/U_KELTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormParamAssistantVirtuel : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamAssistantVirtuel(QWidget* Parent = nullptr);
  ~TFormParamAssistantVirtuel() override;

  TKELTable& Parametre() const { return *FTable; }
  TDBRadioGroup* CreationImmobilisations;
  QPushButton* BtnFermer;

private:
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
};

}  // namespace kel
