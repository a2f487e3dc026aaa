// "Paramétrage du nommage des pièces" on Qt 6 Widgets: one pair of naming masks of the documents filed from the
// basket (entries/forms/ParamNomsDocuments.h), for a journal or for the firm; its caller loads and stores them.
// Main thread only.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormParamNomsPieces : public TKELForm {
  Q_OBJECT
public:
  explicit TFormParamNomsPieces(QWidget* Parent = nullptr);

  // Trimmed when read.
  std::string MasquePiece() const;
  void SetMasquePiece(const std::string& Valeur);
  std::string MasqueDate() const;
  void SetMasqueDate(const std::string& Valeur);
  // "Récupérer..." shown at the journal level only (NivCommun); true on "&Valider".
  bool AfficherFeuille(bool NivCommun);
  // The firm's masks into the fields after the question (nothing stored).
  void RecupererCommun();

  QLineEdit* EditMasquePiece;
  QPushButton* BtnChamps;
  QMenu* MenuChamps;
  QComboBox* ComboMasqueDate;
  QPushButton* BtnRecuperer;
  QPushButton* BtnValider;
  QPushButton* BtnAnnuler;
};

}  // namespace kel
