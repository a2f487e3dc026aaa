// The detail of one reported coherence rule on Qt 6 Widgets: the accounts that make it up with their balances of
// N and N-1 ("TMP_DETAIL_CONTROLE", written by TControleBalance::PreparerDetail), the rule's code and message,
// the counts text of the control window, and the ledger of the chosen account: in the multi-window ledger while
// the revision window shows, else in the window's own ledger window. Main thread, dossier open.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>

namespace kel {

class TFormRevGrandLivre;

class TFormControleBalanceDetail : public QDialog {
  Q_OBJECT
public:
  explicit TFormControleBalanceDetail(QWidget* Parent = nullptr);
  ~TFormControleBalanceDetail() override;

  // The rows of the rule RegCode read, the counts text shown in the window text colour or in red, the check
  // image when VisaOK and the stop image otherwise; then the window shown modally. EGestion "Le code %s
  // n'existe pas" for a code not in the rule set.
  void AfficherFeuille(const std::string& RegCode, const std::string& TexteNombres, bool VisaOK, bool CouleurTexteNoir);
  // The ledger of the current row's account (button, pop-up item, double click).
  void OuvrirGrandLivre();

  QTableWidget* DBGridDetailContCohe;
  QLineEdit *DBEditCode, *DBEditMessage;
  QLabel *LabelNbrCont, *VirtualImageCoche, *VirtualImageStop;
  QPushButton *BitBtnGrandLivre, *BitBtnFermer;
  TFormRevGrandLivre* GrandLivre() const { return FGrandLivre.get(); }

private:
  void Charger(const std::string& RegCode);
  std::unique_ptr<TFormRevGrandLivre> FGrandLivre;
  std::string FRegCode;
};

}  // namespace kel
