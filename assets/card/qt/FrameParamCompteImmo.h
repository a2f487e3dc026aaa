// The per-account depreciation defaults frame on Qt 6 Widgets, embedded by the account windows: two twin groups
// "Economique" and "Fiscal" (method, duration in years and months, rate with its "Tx" button, coefficient, or
// the production unit and its total) over the account's PARAM_COMPTE_IMMO row, and "&Dupliquer vers Fiscal".
// The host positions the frame on an account and posts or cancels; the rules are assets/card/ParamCompteImmo.h's.
// Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <memory>
#include <string>

#include "assets/card/ParamCompteImmo.h"
#include "data/memtable/MemTable.h"

namespace kel {

class TDBComboBox;
class TDBEdit;
class TDBRadioGroup;
class TKELTable;

class TFrameParamCompteImmo : public QWidget {
  Q_OBJECT
public:
  // Opens PARAM_COMPTE_IMMO of DB_D_COMPTA for the frame.
  explicit TFrameParamCompteImmo(QWidget* Parent = nullptr);
  ~TFrameParamCompteImmo() override;

  // Positions the frame on the account, its row added when missing, the durations shown.
  void SetCompteCodeParamImmo(const std::string& Compte);
  const std::string& CompteCodeParamImmo() const { return FCompteCodeParamImmo; }
  // Posts the pending row (nothing while browsing).
  void Valider();
  // Cancels the pending edit.
  void Annuler();

  // The controls of one plan.
  struct TGroupePlan {
    QWidget* Groupe = nullptr;
    TDBRadioGroup* Mode = nullptr;
    QWidget* GroupeDuree = nullptr;
    QLineEdit* EditAnnee = nullptr;
    QLineEdit* EditMois = nullptr;
    QStackedWidget* Pages = nullptr;
    QLabel* LabelTaux = nullptr;
    TDBEdit* EditTaux = nullptr;
    QPushButton* BoutonTx = nullptr;
    QLabel* LabelCoeff = nullptr;
    TDBEdit* EditCoeff = nullptr;
    TDBComboBox* ComboUO = nullptr;
    TDBEdit* EditTotalUO = nullptr;
  };
  TGroupePlan Eco, Fis;
  QPushButton* BoutonDupliquer = nullptr;
  TKELTable& TablePCI() const { return *FTablePCI; }

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TGroupePlan& Plan(TTypeImmo Type) { return Type == TTypeImmo::ECO ? Eco : Fis; }
  void Construire(TGroupePlan& G, TTypeImmo Type, const char* Titre);
  void ChangementMode(TTypeImmo Type, const std::string& Mode);
  void AfficherDurees(TTypeImmo Type);
  void AfficherChamps(TTypeImmo Type);
  void Recalculer(TTypeImmo Type);
  void Dupliquer();

  std::unique_ptr<TKELTable> FTablePCI;
  TDataSource FDataSourcePCI;
  std::string FCompteCodeParamImmo;
};

}  // namespace kel
