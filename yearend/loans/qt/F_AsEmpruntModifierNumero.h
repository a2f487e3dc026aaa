// The renumbering dialog (TFormAsEmpruntModifierNumero) of a loan, a crédit-bail or a location financière: the
// old number shown, the new one typed (upper case, a blank typed as "_", only the characters of a code, 40 at
// most). Checking that the number is free and renumbering are the caller's work. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormAsEmpruntModifierNumero : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsEmpruntModifierNumero(QWidget* Parent = nullptr);
  // TypeFinancement "CreditBail", "Locationfinanciere" or any other (a loan). True when closed by "&OK".
  bool AfficherFeuille(const std::string& Numero, const std::string& TypeFinancement);
  std::string NouveauNumero() const;
  // Sets the dialog for Numero without showing it.
  void Preparer(const std::string& Numero, const std::string& TypeFinancement);

  QLabel* LabelAncienNumero;
  QLineEdit* EditNumero;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void RafraichirOK();
  std::string FAncien;
};

}  // namespace kel
