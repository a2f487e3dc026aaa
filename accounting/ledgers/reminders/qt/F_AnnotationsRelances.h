// "Annotations pour le compte": the free rich-text annotation of one account, printed in its letter and kept
// in its follow-up note. Main thread.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTextEdit>

#include <string>

namespace kel {

class TLettresRelance;

class TFormAnnotationsRelances : public QDialog {
  Q_OBJECT
public:
  explicit TFormAnnotationsRelances(TLettresRelance& Lettres, QWidget* Parent = nullptr);
  // The account's annotation, then the window modally. EGestion when the account has no row to remind.
  void AfficherFeuille(const std::string& Compte);
  void done(int Resultat) override;

  QTextEdit* DBWPRichTextAnnotation;
  QPushButton* BitBtnFermer;

private:
  TLettresRelance& FLettres;
  std::string FCompte;
};

}  // namespace kel
