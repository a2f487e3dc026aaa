// The add-record key dialog: the small modal dialog in which the user types the primary key of a record
// about to be created from a data form. It only collects one code, filtering the keys typed so that the
// code holds only characters allowed in codes; the data form checks that the key is free. Main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// A key typed into the code: a blank becomes "_"; any other key goes through the code filter (a-z made
// upper case; backspace, digits, A-Z and "_" kept; "#" only with CarDiese); a refused key becomes 0.
void FiltrerToucheAjoutEnreg(char32_t& Key, bool CarDiese);
// OK is enabled exactly when the text, trimmed, is not empty.
bool CodeAjoutEnregValide(const std::string& Texte);

class TFormAjoutEnreg : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormAjoutEnreg(QWidget* Parent = nullptr);

  bool CarDiese() const { return FCarDiese; }
  void SetCarDiese(bool Valeur) { FCarDiese = Valeur; }
  // The code shown when the dialog opens.
  void SetCode(const std::string& Valeur) { FCode = Valeur; }
  // The code typed, trimmed (what the caller reads on OK).
  std::string CodeSaisi() const;

  // The caller's own key handler, used instead of the dialog's when set.
  std::function<void(char32_t& Key)> SurTouche;
  // The letter case of the key field's edit, applied to the characters the key handler lets through.
  TEditCharCase CharCase = ecNormal;

  QWidget* Panel2;
  QLabel* LabelClePrimaire;
  QLineEdit* MaskEditClePrimaire;
  QWidget* Panel1;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  void MaskEditClePrimaireChange();
  // Applies the key to the edit as typing it would; false when it was dropped.
  bool MaskEditClePrimaireKeyPress(char32_t Key);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FCarDiese = false;
  std::string FCode;
};

}  // namespace kel
