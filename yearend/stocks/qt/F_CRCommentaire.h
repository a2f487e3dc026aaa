// The small comment window: a multi-line memo holding the comment given, under the caption given ("Commentaire de
// la ligne de comparaison" when empty). "Valider" returns the memo's text; "A&nnuler", Escape and the title bar
// return the comment unchanged. The stock detail opens it for an account's comment; the reciprocal accounts open
// it too. Main thread.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormCRCommentaire : public TKELForm {
  Q_OBJECT
public:
  explicit TFormCRCommentaire(QWidget* Parent = nullptr);

  std::string AfficherFeuille(const std::string& Commentaire, const std::string& TitreFenetre);

  QPlainTextEdit* MemoCommentaire;
  QPushButton* BtnValider;
  QPushButton* BtnAnnuler;
};

}  // namespace kel
