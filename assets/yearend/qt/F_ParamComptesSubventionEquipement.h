// "Paramétrage des comptes des subventions" on Qt 6 Widgets: the dossier's two default accounts of the subsidies
// (SUB_PARAM_COMPTE, the rules of assets/yearend/RepriseSubventions.h), each over the firm's default for the
// dossier's chart, chosen in the chart under that default; both saved on closing when changed. Main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <string>

#include "assets/yearend/RepriseSubventions.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

// One default account: "Racine par défaut :" (the firm's), "Compte à utiliser :" with its "..." chooser and the
// account's label.
class TGroupBoxCompteSubvention : public QGroupBox {
  Q_OBJECT
public:
  TGroupBoxCompteSubvention(const std::string& Titre, const std::string& Colonne, QWidget* Parent = nullptr);
  void Charger();
  bool Enregistrer();
  void RetablirCptDefaut();
  // The "..." chooser: the dossier's accounts under the default.
  void Choisir();

  QLabel* LabelDefaut;
  QLineEdit* EditCompte;
  QPushButton* BoutonChoix;
  QLabel* LabelLibelle;

private:
  void AfficherLibelle();
  TCompteParamSubvention FCompte;
};

class TFormParamComptesSubventionEquipement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamComptesSubventionEquipement(QWidget* Parent = nullptr);
  // Loaded, shown modally, saved on closing.
  void AfficherFeuille();

  // "Subventions inscrites au compte de résultat", "Quote-part des subventions virée au compte de résultat".
  std::array<TGroupBoxCompteSubvention*, 2> Comptes;
  QPushButton *BitBtnRetablir, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
};

}  // namespace kel
