// The window of the retrieval of the VAT returns filed on the tax portal: the dossier's SIREN, the company's
// portal login (PAR_LOG_SCRAP of the dossier's parameters, kept), its password (typed for this fetch only,
// hidden unless the eye is held) and the period; "&Ok" runs one fetch through the VAT-figures service
// (vat/returns/ConnexionSCRAP.h) and closes, "F&ermer" closes without request. A period that is no valid
// date is refused with its message, the window staying open. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMDP.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRecupTva : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRecupTva(QWidget* Parent = nullptr);
  ~TFormRecupTva() override;

  // Shows the window modally; on OK the answer of the fetch, else (closed, refused) an empty text.
  static std::string ObtenirJSONTva();
  // Puts the open dossier's SIREN in its label.
  void FormShow();
  const std::string& JsonTVA() const { return FJsonTVA; }

  QLabel* LabelSiren;
  QLabel* LabelConnexion;
  TDBEdit* EditIdentifiantDGFIP;
  TEditMDP* EditMotDePasseDGFIP;
  QLineEdit* EditDateDebut;
  QLineEdit* EditDateFin;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void BitBtnOkClick();

  std::unique_ptr<TKELTable> FTableParametre;
  TDataSource FSourceParametre;
  std::string FJsonTVA;
};

}  // namespace kel
