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
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/doubtful/RapprochementCreances.h"

namespace kel {

class TFormEditionAsRappComptaDouteux : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsRappComptaDouteux(QWidget* Parent = nullptr);
  ~TFormEditionAsRappComptaDouteux() override;
  // Computes the rows; true when the print has something to show (a receivable saved).
  bool Charger();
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
};

class TIQRAsDouteuxRappCompta : public TIntegrationQR {
public:
  explicit TIQRAsDouteuxRappCompta(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsDouteuxRappCompta() override;
  std::string ClassName() const override { return "TIQRAsDouteuxRappCompta"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Rapprochement Compta / Clients douteux"; }

private:
  std::unique_ptr<TFormEditionAsRappComptaDouteux> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsRappComptaDouteux();

}  // namespace kel
