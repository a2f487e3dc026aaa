// "Génération DAS2 EDI" (TFormAsDas2EDI): the correspondent and the validation date of the EDI-DAS2 declaration
// of the open dossier, its generation into the firm's declaration log (or, with Ctrl and the support key, into
// the support copy on disk), the question before a declaration already there is replaced and the errors listed.
// Qt 6 Widgets, main thread, modal; over the assistant's opened fees return.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDas2;

class TFormAsDas2EDI : public TFicheBDD {
  Q_OBJECT
public:
  TFormAsDas2EDI(const TDas2& Das2, QWidget* Parent = nullptr);
  int ShowModal();

  QGroupBox* GroupBoxCorrespondant;
  QLineEdit *EditNom, *MaskEditTel, *EditCourriel, *EditSIRENCabinet;
  QLineEdit* MaskEditDatDec;
  QPushButton *BitBtnOK, *BitBtnFermer;
  // "Accéder à la fiche de synthèse": the public preview of the sending's technical sheet in the document store.
  QLabel* LabelAccesFicheTechnique;

  // The last generation stored a declaration.
  bool DeclEnregistree = false;
  // The text goes to the support copy instead of the log (Ctrl and the support key, for this showing).
  bool ActivationGenerationfichier = false;

  // "&Générer": the date checked, the question when a declaration is there, the generation, its errors or its
  // message.
  void Generer();

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  const TDas2& FDas2;
};

}  // namespace kel
