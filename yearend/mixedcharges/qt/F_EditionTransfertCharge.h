// "Edition des charges mixtes": the choice of the first and last labels (TFormTCChoixEdition), the report of the
// mixed charges of the current mode between them with their base or quantity, percentage or unit price, amounts,
// previous exercise's HT and totals (TFormEditionTransfertCharge), and the integrable print TIQRTransfertCharge
// over every row. The figures are yearend/mixedcharges/SaisieChargesMixtes.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/IQRFeuilleAssistant.h"
#include "yearend/mixedcharges/SaisieChargesMixtes.h"

namespace kel {

class TFormEditionTransfertCharge : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionTransfertCharge(QWidget* Parent = nullptr);
  ~TFormEditionTransfertCharge() override;
  // Reads the rows from Debut to Fin.
  void Preparer(const std::string& Debut, const std::string& Fin);
  // True when there are rows; diNeant only answers; otherwise the preview, or without rows "Il n'y a aucune donnée
  // à imprimer pour cette sélection.".
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return FRapport; }
  const std::vector<TLigneChargeMixte>& Lignes() const { return FLignes; }

private:
  std::vector<TLigneChargeMixte> FLignes;
  int FLigne = -1;
  Currency FTotHT, FTotTVA, FTotTTC, FTotHTNm1;
  TQuickRep FRapport;
};

class TFormTCChoixEdition : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTCChoixEdition(QWidget* Parent = nullptr);
  // Toutes: every mixed charge; otherwise Libelle (when given) as first and last label.
  void AfficherFeuille(bool Toutes, const std::string& Libelle);
  QCheckBox* CheckToutes;
  QLineEdit* EditDebut;
  QLineEdit* EditFin;
  QPushButton* BtnDebut;
  QPushButton* BtnFin;
  QPushButton* BtnApercu;
  QPushButton* BtnImprimer;
  QPushButton* BtnFermer;
  // "&Aperçu..." and "&Imprimer": false with the message when the first label comes after the last.
  bool Lancer(TDestinationImpression Destination);

private:
  void Activer();
  void ChoisirLibelle(QLineEdit* Edit);
  QGroupBox* GroupeLibelles;
  std::vector<std::string> FLibelles;
};

class TIQRTransfertCharge : public TIQRFeuilleAssistant<TFormEditionTransfertCharge, PagesQuickRep> {
public:
  explicit TIQRTransfertCharge(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRTransfertCharge() override;
  std::string ClassName() const override { return "TIQRTransfertCharge"; }
  void Preparer() override;
  std::string TitreEdition() const override { return "Edition des charges mixtes"; }

};

// Registers TIQRTransfertCharge by its class name.
void EnregistrerEditionTransfertCharge();

}  // namespace kel
