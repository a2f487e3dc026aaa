// "TVA collectée sur soldes clients" (TFrameTVASoldesClients): the third tab of the year-end VAT
// reconciliation. The customer accounts and the other (doubtful) accounts with their revised balance split per
// VAT column on receipts and on debits, the collected-VAT accounts' balances, the totals, pre-tax bases and
// theoretical VAT per column, the gap to justify; the ignored items and the control's information listed in
// the error-list window. Over each VAT column of the first two grids its code and its rate, over the third grid's
// its code. The figures are TTVASoldesClients'. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "vat/reconciliation/TVASoldesClients.h"

namespace kel {

class TContexte;
class TControleTVA;

class TFrameTVASoldesClients : public QWidget {
  Q_OBJECT
public:
  explicit TFrameTVASoldesClients(QWidget* Parent = nullptr);

  void AfficherFeuille(TControleTVA& Controle);

  static constexpr int NbColonnes = 20;
  using TLigne = std::array<TLabelMonnaie*, NbColonnes>;

  TTVASoldesClients Soldes;
  QTableWidget *DBGridComptesClients, *DBGridAutresComptes, *DBGridComptesTVA;
  TLigne LabelMonnaieTotalEncaiss, LabelMonnaieTotalDebit, LabelMonnaieHTEncaiss, LabelMonnaieHTDebit, LabelMonnaieTVAEncaiss,
      LabelMonnaieEcart;
  TLabelMonnaie *LabelMonnaieTotalTTC, *LabelMonnaieTotalIgnorees, *LabelMonnaieCreanceTTC, *LabelMonnaieTotalHT,
      *LabelMonnaieCreanceHT, *LabelMonnaieTVATheorique;
  // The headers over the VAT columns: code and rate over the customer and the other accounts, code over the VAT
  // accounts (column n at n - 1).
  using TEntetes = std::array<QLabel*, NbColonnes>;
  TEntetes StaticTextCODE_TVA, StaticTextTVA_TAUX, StaticTextAUTRECODE_TVA, StaticTextAUTRETVA_TAUX, StaticTextTVACODE_TVA;
  // The information marker after the ignored total, its hint set at each fill.
  TContexte* ContexteEcrituresIgnorees;
  QLabel *LabelErreur1, *LabelErreur2;
  QPushButton *XPBitBtnDetail, *XPBitBtnInfos;
  std::vector<std::string> ListeInformations;

private:
  void InitialiserColonnesTVA();
  void RemplirGrille(QTableWidget& Grille, const std::vector<TCompteSoldesClients>& Comptes);
  void RemplirComptesTVA();
  void CalculerTotaux();
  static void Montrer(const std::string& Titre, const std::vector<std::string>& Lignes);

  // The header bands over the three grids, placed again when the columns change.
  std::vector<QWidget*> FBandeaux;
};

}  // namespace kel
