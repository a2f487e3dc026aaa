// "Génération d'une déclaration" (TFormChoixDateCerfaTVA): the period of a VAT return chosen and checked, then
// the return computed (or reopened) through TGenerationDeclarationTVA, its error list shown when it holds lines
// and the return stored when the user goes on. A stored return in generation mode asks the regeneration warning.
// The control statement of a computed return is previewed when asked for. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"

namespace kel {

enum class TModeOuvertureTVA : uint8_t { moTVAGeneration, moTVAInteraction };

class TFormChoixDateCerfaTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixDateCerfaTVA(QWidget* Parent = nullptr);

  // Shows the window modally for a new return; true when it closed with OK.
  bool GenererCerfa();

  TModeOuvertureTVA ModeOuvertureTVA = TModeOuvertureTVA::moTVAGeneration;
  TTypeTVAAssujetti TypeAssujetti = TTypeTVAAssujetti::ttaNonConcerne;
  bool DeclGroupe = false;
  uint16_t MoisEnCours = 0, AnneeEnCours = 0;
  int32_t CtCodeEnCours = 0;

  QLineEdit* MaskEditDate;
  QLabel* LabelCerfa;
  QCheckBox* CheckBoxEditerEtatControle;
  QCheckBox* CheckBoxDetailEcr;
  QCheckBox* CheckBoxAnnexe3310;
  QCheckBox* CheckBoxGenerationDeclaNeant;
  QCheckBox* CheckBoxControlerTVA;
  QCheckBox* CheckBoxGenAcompteCP;
  QLabel* ContexteInfoAcompte;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  // The preparation of the window for the dossier (run at each showing).
  void Preparer();
  // The checks, the computation and the storage; the window closes with OK once the return is stored.
  void BitBtnOKClick();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void MajAcompteCP();
};

}  // namespace kel
