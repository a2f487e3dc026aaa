// The automatic analytic distribution window ("Ventilation analytique automatique") on Qt 6 Widgets: the key
// to use (an automatic key chosen in a list), and per account type (general, customers, suppliers) the
// accounts, by bounds or by a list; OK checks the choice, then rebuilds the splits of every line of those
// accounts in the wait window (VentilationAnaAuto.h). It never opens on a dossier whose web copy is connected.
// Main thread only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <string>

#include "accounting/analytic/VentilationAnaAuto.h"
#include "accounting/analytic/qt/GroupesComptesAna.h"

namespace kel {

class TFormVentilationAnaAuto : public QDialog {
  Q_OBJECT
public:
  explicit TFormVentilationAnaAuto(QWidget* Parent = nullptr);

  // Prepares the window for an account (or none) and shows it modally; with the web copy connected, only the
  // warning.
  void AfficherFeuille(const std::string& CodeCpt);
  // The choice as the controls hold it.
  TSelectionVentilation Selection() const;

  // One account type's controls: general (0), customers (1), suppliers (2).
  using TType = TGroupeComptesAna;
  std::array<TType, 3> Types;
  QLabel* StaticTextCR_CODE;
  QPushButton *BitBtnChoix, *BitBtnOK, *BitBtnAnnuler;

  void BitBtnOKClick();

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  void CocheClick(size_t Type);
  void BorneClick(size_t Type);
  void ListeClick(size_t Type);
  void ChoisirCompte(size_t Type, bool Debut);
  void ChoisirCle();

  int FHauteurConcue = 0;
  bool FCompteGeneralDonne = false;
};

}  // namespace kel
