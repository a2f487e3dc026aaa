// "Rapprochement compta / Clients douteux" (TFormRappComptaDouteux): the doubtful receivables' accounts in the books
// beside the assistant's figures and their difference, read-only; "&Edition..." previews the same grid
// (TFormEditionAsRappComptaDouteux, printed only once a receivable was saved by the customer form), which
// TIQRAsDouteuxRappCompta puts into the revision prints. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/doubtful/RapprochementCreances.h"
#include "yearend/framework/IQRFeuilleAssistant.h"

namespace kel {

class TFormEditionAsRappComptaDouteux : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsRappComptaDouteux(QWidget* Parent = nullptr);
  ~TFormEditionAsRappComptaDouteux() override;
  // Computes the rows under the wait window "Chargement de la fenêtre..."; true when the print has something to
  // show (a receivable saved).
  bool Charger();
  // The same with the rows the window shows already.
  bool Charger(const std::array<TLigneRappCreance, 10>& Lignes);
  TQuickRep& Rapport() { return FRapport; }

private:
  std::array<TLigneRappCreance, 10> FLignes;
  bool FImprimer = false;
  int FLigne = -1;
  TQuickRep FRapport;
};

class TFormRappComptaDouteux : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRappComptaDouteux(QWidget* Parent = nullptr);
  int ShowModal();
  QTableWidget* Grille;
  QPushButton* BtnEdition;
  QPushButton* BtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::array<TLigneRappCreance, 10> FLignes;
};

class TIQRAsDouteuxRappCompta : public TIQRFeuilleAssistant<TFormEditionAsRappComptaDouteux, PagesQuickRep> {
public:
  explicit TIQRAsDouteuxRappCompta(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsDouteuxRappCompta() override;
  std::string ClassName() const override { return "TIQRAsDouteuxRappCompta"; }
  void Preparer() override;
  std::string TitreEdition() const override { return "Rapprochement Compta / Clients douteux"; }

};

void EnregistrerEditionsRappComptaDouteux();

}  // namespace kel
