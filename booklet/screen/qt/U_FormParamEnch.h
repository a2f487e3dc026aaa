// The chain parameters window: the firm's own chains edited (a chain added, deleted with its intercalary
// pages, states added and imported at its end, a line erased), over the rules of U_ParamEnchainements.
#pragma once

#include <string>

#include "booklet/qt/U_FormParam.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace kel {

class TFormParamEnch : public TFormParam {
  Q_OBJECT
public:
  explicit TFormParamEnch(QWidget* Parent = nullptr);

  bool VeltaRomis() const override { return FVeltaRomis; }
  void SetVeltaRomis(bool Valeur) override;
  // The firm's chain shown; false ("Enchaînement non trouvé !") when it does not exist.
  bool PositionnerEnchPerso(const std::string& CodeEnc);
  int AfficherEnchPerso(const std::string& CodeEnc) { return PositionnerEnchPerso(CodeEnc) ? exec() : 0; }
  std::string EnchainementCourant() const;

  QListWidget* ListeEnch;
  QLineEdit* EditCode;
  QTableWidget* GridLignes;
  QListWidget* ListeEtats;
  QComboBox* ComboImport;
  QPushButton *BtnAjouterEnch, *BtnSupprEnch, *BtnAjouterEtat, *BtnEffacerLigne, *BtnImport;

  void AjouterEnch();
  void SupprimerEnch();
  void AjouterEtat();
  void EffacerLigne();
  void ImporterEnch();

protected:
  // The space key in the available states adds the current one, as a double click does.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Recharger(const std::string& Courant);
  void RechargerLignes();
  bool FVeltaRomis = true;
};

}  // namespace kel
