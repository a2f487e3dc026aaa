// The rename dialog of a basket document ("Renommer le document").
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

#include "ui/qt/KELFormes.h"

namespace kel {

class TKELPaniere;
class TDocument;

class TFormRenommerDocument : public TKELForm {
  Q_OBJECT
public:
  explicit TFormRenommerDocument(QWidget* Parent = nullptr);
  // Shows the dialog on the document's name; its modal result (Cancel at once for an invalid document).
  int AfficherFeuille(TKELPaniere& KELPaniere, int64_t IdDocument);
  // Renames with the edit's text; true when the model renamed it.
  bool RenommerDocument();

  QLineEdit* EditNom;
  QPushButton *BoutonValider, *BoutonAnnuler;

private:
  void Valider();
  TKELPaniere* FKELPaniere = nullptr;
  TDocument* FDocument = nullptr;
};

}  // namespace kel
