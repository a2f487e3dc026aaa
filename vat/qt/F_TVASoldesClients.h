// "TVA collectée sur soldes clients" (TFrameTVASoldesClients): the third tab of the year-end VAT
// reconciliation. The customer accounts and the other (doubtful) accounts with their revised balance split per
// VAT column on receipts and on debits, the collected-VAT accounts' balances, the totals, pre-tax bases and
// theoretical VAT per column, the gap to justify; the ignored items and the control's information listed in
// the error-list window. The figures are TTVASoldesClients'. Qt 6 Widgets, main thread.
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
  QLabel *LabelErreur1, *LabelErreur2;
  QPushButton *XPBitBtnDetail, *XPBitBtnInfos;
  std::vector<std::string> ListeInformations;

private:
  void InitialiserColonnesTVA();
  void RemplirGrille(QTableWidget& Grille, const std::vector<TCompteSoldesClients>& Comptes);
  void RemplirComptesTVA();
  void CalculerTotaux();
  static void Montrer(const std::string& Titre, const std::vector<std::string>& Lignes);
};

}  // namespace kel
