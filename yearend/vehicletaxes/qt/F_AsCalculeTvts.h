// "Calcul des taxes véhicules à payer du ..." (TFormAsCalculeTvts): for the passenger-vehicle tax and the axle tax,
// the amount of each yearly period read from TMP_TVTS, the amount already booked (the charge-account analysis), the
// totals and the remainders, with a manual amount per period and for the amount already paid, which take precedence
// in the second total; the periods absent hidden. The manual amounts are stored in TVTS_CALCULE when the window
// closes, unless "A&nnuler" cancelled them. "..." shows a period's detail by category (TFormAsCalculeTvtsDetail).
// Qt 6 Widgets, main thread, modal.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"

namespace kel {

class TFormAsCalculeTvts : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsCalculeTvts(QWidget* Parent = nullptr);
  int ShowModal();

  void SetComptesRacineMarchandises(const std::string& V) { FComptesRacineMarchandises = V; }
  void SetComptesRacineTourisme(const std::string& V) { FComptesRacineTourisme = V; }

  // One tax's column of the window (0: passenger vehicles, 1: axle tax).
  struct TTaxe {
    std::array<QLabel*, 3> Debut{}, Fin{}, Montant{};
    std::array<QPushButton*, 3> Detail{};
    std::array<QLineEdit*, 3> Manuel{};
    QLabel *Total = nullptr, *TotalMod = nullptr, *Deja = nullptr, *Reste = nullptr, *ResteMod = nullptr;
    QPushButton* DetailDeja = nullptr;
    QLineEdit* ManuelDeja = nullptr;
    std::array<Currency, 3> Calcule{};
    Currency DejaCalcule;
  };
  std::array<TTaxe, 2> Taxes;
  // The widgets of periods 2 and 3 (both taxes), hidden when the period is absent.
  std::array<std::vector<QWidget*>, 3> LignesPeriode;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnValider;

  void ActualiserTotaux();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  // Escape is "A&nnuler": the amounts typed are dropped.
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void DetailDeja(int Taxe);
  std::string FComptesRacineMarchandises, FComptesRacineTourisme;
  // The manual amount of an edit; the one loaded while its text is the one shown.
  static std::optional<Currency> LireManuel(const QLineEdit& E, const std::optional<Currency>& Charge);
  TCalculeTVTS FCalcule;
  // The row as loaded when the window was shown.
  TCalculeTVTS FCharge;
  bool FAnnule = false;
};

// "Détail TVS pour la période du ..." / "Détail taxe à l'essieu pour la période du ...": the rows of TMP_TVTS of
// the period by category with their count and amount, the company's and the employees' totals, the allowance.
class TFormAsCalculeTvtsDetail : public QDialog {
  Q_OBJECT
public:
  explicit TFormAsCalculeTvtsDetail(QWidget* Parent = nullptr);
  // Fills the window for the period and shows it modally.
  int AfficherFeuille(TDateTime DateDeb, TDateTime DateFin, bool Essieux);
  // Fills without showing.
  void Remplir(TDateTime DateDeb, TDateTime DateFin, bool Essieux);

  QTableWidget* DBGridDetail;
  QLabel* LabelMonnaieTotal;
  QLabel* LabelMonnaieTotSal;
  QLabel* LabelMonnaieTotSoc;
  QLabel* LabelAbat;
  QLabel* LabelMonnaieAbat1;
  QLabel* StaticTextT1;
  QPushButton* BitBtnFermer;
};

}  // namespace kel
