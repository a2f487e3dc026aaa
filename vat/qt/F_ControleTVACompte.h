// "Contrôle de TVA (comptes en erreurs)" (TFormControleTVACompte): the entries of the VAT control whose posted VAT
// differs from the theoretical VAT, as a tree by VAT code and account with the sums of each node and the totals;
// options to leave out the inventory entries and to hide the charge accounts; a double click opens the entry for
// correction, checks it again and refills the tree. The two dossier options (PARAM_TVA) are written back at each
// close. Also the windows the control is given at start-up (TFenetresControleTVAQt). Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/controls/ControleTVA.h"

namespace kel {

class TFormControleTVACompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormControleTVACompte(QWidget* Parent = nullptr);
  ~TFormControleTVACompte() override;

  // Fills the tree from the control's view for FTVACode and FColDed and shows it modally; AvecParam reads the
  // dossier options first.
  void AfficherFeuille(TControleTVA& Controle, bool AvecParam);
  void ChargerParametres();

  // The program's entry window in management mode (entry, account), filled at start-up; without it a double
  // click only checks the entry again.
  static std::function<void(int32_t EcrCode, const std::string& CptCode)> ModifierEcriture;

  // Columns of the tree.
  enum : int { ccLibelle, ccJournal, ccDate, ccHT, ccTVATheorique, ccTVAComptabilisee, ccDifference, ccEcriture, ccCompte };

  std::string FTVACode, FColDed;
  bool FAfficherControle = true, FAfficherComptes6 = true;

  QTreeWidget* AdvColumnGridDetail;
  QPushButton *BitBtnFermer, *XPBitBtnDevelop, *XPBitBtnReplier, *XPBitBtnImprimer;
  QCheckBox *CheckBoxEviterInv, *CheckBoxMasquer6, *CheckBoxAffichage;
  QLabel *LabelMonnaieHT, *LabelMonnaieTVATheorique, *LabelMonnaieTVAComptabilisee, *LabelMonnaieEcart;

private:
  void RafraichirErreurs();
  void RemplirGrille();
  void Recharger();
  void ActiverOptions();
  void EcritureChoisie(QTreeWidgetItem* Ligne);
  void EnregistrerOptions();
  std::vector<std::string> NoeudsReplies() const;
  void ReplierNoeuds(const std::vector<std::string>& Noeuds);

  TControleTVA* ControleTVA = nullptr;
  Currency FHT, FTVATheorique, FTVAComptabilisee;
};

// The control's windows on Qt: the settings errors, then the accounts in error on every code and side.
class TFenetresControleTVAQt : public IFenetresControleTVA {
public:
  int AfficherErreursParametres(const std::vector<std::string>& Erreurs) override;
  void AfficherComptesEnErreur(TControleTVA& Controle) override;
};

extern TFormControleTVACompte* FormControleTVACompte;

}  // namespace kel
