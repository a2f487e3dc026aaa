// The follow-up of one filing ("Suivi de la génération", TFormSuiviGenerationEDI): one row of the filing log in
// full (the file, its kind and sending, the reception of the reports and the acceptance level, the
// management centre's attestation, the texts of the partner's and the final recipient's reports), browsing
// the rows of the list it was opened from. Qt 6 Widgets; main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "edi/SuiviEnvoisEDI.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormSuiviGenerationEDI : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSuiviGenerationEDI(QWidget* Parent = nullptr);
  ~TFormSuiviGenerationEDI() override;

  // The rows of the list (not owned) and the selection letter of the list.
  const std::vector<TEnvoiEDI>* FDataSetGEN = nullptr;
  std::string FTypeEDI;

  // Shows the window modally on the row Index of the list.
  void AfficherFeuille(size_t Index);
  // The window on the row Index, as the navigator moves it.
  void Positionner(size_t Index);
  size_t Index() const { return FIndex; }
  void VisualiserClick();
  // "Aperçu": the print of the row as the log holds it now; nothing when the row is gone.
  void ApercuClick();

  // Starts a sibling program from its argument list (KELExecuter by default; tests put theirs).
  static std::function<void(const std::vector<std::string>&)> LancerProgramme;

  QLabel *LabelNum, *LabelDate, *LabelHeure, *LabelCollaborateur, *LabelDestinataire, *LabelTypeDecl, *LabelTypeEnvoi;
  QCheckBox* CheckBoxPremierEnvoi;
  QLabel *LabelTitreReception, *LabelDateReception, *LabelA, *LabelHeureReception, *LabelNiveau;
  QLabel *LabelAttestation, *LabelStatutAttestation;
  QPushButton* BtnVisuAttestation;
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QPlainTextEdit *MemoPartenaire, *MemoDestinataire;
  QPushButton *BtnVisualiser, *BtnApercu, *BtnFermer;

private:
  size_t FIndex = 0;
};

}  // namespace kel
