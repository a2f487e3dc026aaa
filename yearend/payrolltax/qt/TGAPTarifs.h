// "Saisie des tarifs TGAP (Paramétrage commun)" (TFormAsTarifTgap): the firm's tariffs of the pollution tax, one year
// at a time, over PARAM_TARIF_TGAP_AUTRE and PARAM_TARIF_TGAP_DND (DB_C_REVISION): six tabs of rates (the
// non-hazardous waste grid of the 2024 layout up to 2024, of the 2025 layout from 2025; the radioactive waste tab
// from 2024), each rate written to its column as it is left; a year chosen from the list ("&Chercher..."); a new
// year made from the newest earlier one; a year deleted from both tables. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAsTarifTgap : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTarifTgap(QWidget* Parent = nullptr);
  int ShowModal();

  // The year typed in the add dialog; none when cancelled. Replaceable (a test answers it).
  std::function<std::optional<int32_t>()> DemanderAnnee;

  // Refreshes the years, goes to the newest one; asks a first year when there is none (none given: closes).
  void Preparer();
  void AllerA(int32_t Annee);
  // "Sélection" of a year among those stored; cancelled, the year shown stays.
  void Chercher();
  void Ajouter();
  void Supprimer();
  int32_t Annee() const { return FAnnee; }
  const std::vector<int32_t>& Annees() const { return FAnnees; }

  QLabel *DBTextTTA_MIL, *LabelPeriode;
  QTabWidget* PageControl;
  QWidget *GrilleDND2024, *GrilleDND2025, *OngletRadioactifs;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier, *BitBtnChercher, *BitBtnAjouter, *BitBtnSupprimer, *BitBtnAnnuler,
      *BitBtnFermer;
  // The rate edits with their table and column.
  struct TEditTarif {
    QLineEdit* Edit;
    bool DND;
    std::string Colonne;
  };
  std::vector<TEditTarif> Edits;
  QLineEdit* EditTarif(const std::string& Colonne) const;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void ChargerAnnees();
  void AfficherAnnee();
  void AssurerLigneDND();
  void EcrireTarif(const TEditTarif& E);
  int32_t FAnnee = 0;
  std::vector<int32_t> FAnnees;
};

}  // namespace kel
