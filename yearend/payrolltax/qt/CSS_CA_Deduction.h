// The monthly turnover or deductions of one period (TFormCSS_CA_Deduction), opened from the "..." buttons of the
// solidarity contribution assistant: the twelve months seeded from their reference figures at the first opening,
// each month tinted when it differs from its reference, stored as soon as its edit is left and all twelve again on
// closing; the months after the revision month hidden for a period that is not on the previous side. Qt 6 Widgets,
// main thread, modal.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <array>
#include <memory>
#include <string>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/payrolltax/solidarity/ContribSolidarite.h"

namespace kel {

class TBoutonImprimer;
class TQuickRep;
class TFicheEditionTableau;

class TFormCSS_CA_Deduction : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCSS_CA_Deduction(QWidget* Parent = nullptr);
  ~TFormCSS_CA_Deduction() override;
  // Turnover (true) or deductions, and the period, set before the window is shown.
  bool FCA = true;
  TPeriodeCSS FPeriodeCSS = tpcssN;
  // Sets the caption and shows the window modally.
  int AfficherFeuille(const std::string& Titre);

  std::array<QLabel*, 12> Label{};
  std::array<TEditMonnaie*, 12> EditMonnaie{};
  QLabel* LabelTotal;
  TLabelMonnaie* LabelMonnaieTotal;
  QPushButton* BitBtnRecupCompta;
  QPushButton* XPBitBtnRaz;
  // "&Aperçu...": the twelve months written, then the monthly print of the kind and period.
  QPushButton* BitBtnApercu;
  // "&Imprimer": the twelve months written, then the same print on the printer chosen.
  TBoutonImprimer* BoutonImprimer;
  QPushButton* BitBtnFermer;

  // January to the last month of the period.
  void CalculerTotal();
  // The amounts as the months hold them.
  const TMoisCADeductionCSS* Mois() const { return FMois.get(); }

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Afficher(int32_t Mois);
  void Sortie(int32_t Mois);
  // The months as their edits show them, the one being typed included (a button reached by its key leaves no
  // edit), so that what is written and printed is what the window shows.
  void PrendreSaisies();
  std::unique_ptr<TMoisCADeductionCSS> FMois;
  // The report the print button holds until the printer is chosen, then the print laid out.
  std::unique_ptr<TQuickRep> FRapportAttente;
  std::unique_ptr<TFicheEditionTableau> FImpression;
};

}  // namespace kel
