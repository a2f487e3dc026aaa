// "Affectation des plans d'échéances" on Qt 6 Widgets: the dossier's customer and supplier accounts with their
// payment-term plan, filtered by category and by plan ("Sans": none), ticked and assigned one plan at a time,
// a search on the sort column; closing mirrors the plans in the web copies after a change. The rules are
// accounting/AffectationPlanEcheance.h's. Main thread only.
#pragma once

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAffectPlanEcheance : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAffectPlanEcheance(QWidget* Parent = nullptr);
  ~TFormAffectPlanEcheance() override;

  int ShowModal();
  bool DonneesModifiees() const { return FDonneesModifiees; }
  bool CommunAJour() const { return FCommunAJour; }

  QTableWidget* Grille;
  QRadioButton* RadioTous;
  QRadioButton* RadioClients;
  QRadioButton* RadioFournisseurs;
  QRadioButton* RadioPlanTous;
  QRadioButton* RadioPlanSans;
  QLineEdit* EditRecherche;
  QPushButton* BitBtnSelectTous;
  QPushButton* BitBtnDeselectTous;
  QPushButton* BitBtnAffecter;
  QPushButton* BitBtnFermer;

  void Remplir();
  void Cocher(bool Valeur);
  // Assigns the plan chosen in the chooser to the ticked accounts.
  void Affecter();
  // Assigns Plan to the ticked accounts (what the chooser's choice leads to).
  void AffecterPlan(const std::string& Plan);
  void Rechercher(const QString& Texte);

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TKELTable> FComptes;
  bool FDonneesModifiees = false;
  bool FCommunAJour = false;
};

}  // namespace kel
