// "Saisie des tarifs TVS (Paramétrage commun)" (TFormAsTarifTvts): the firm's yearly vehicle-tax tariffs, one
// vintage at a time, on the tabs of the five scales and of the WLTP tariffs of 2021 to 2023; the band captions follow
// the bands the computation applies. A vintage is written when the user leaves it (another vintage, a new one,
// closing) and only when its scales 1 to 3 are filled; a new vintage is filled from the latest earlier one. Opened
// modally from the settings window. Qt 6 Widgets, main thread.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"

namespace kel {

class TFormAsTarifTvts : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTarifTvts(QWidget* Parent = nullptr);
  int ShowModal();

  // Asks the year of a new vintage (the window's add box; replaced by the tests). Empty: cancelled.
  std::function<std::optional<int32_t>()> DemanderMillesime;

  QComboBox* ChoixEnreg;
  QLabel* DBEditTARIF_MIL;
  QLabel* LabelPeriodeDebut;
  QLabel* StaticTextDEB;
  QLabel* LabelPeriodeFin;
  QLabel* StaticTextFIN;
  QTabWidget* PageControlBareme;
  // The edit of each amount column, and its caption (scales 1 to 4; empty caption: hidden).
  std::map<std::string, QLineEdit*> Edits;
  std::map<std::string, QLabel*> Libelles;
  QLabel* Label0Bareme1;
  // The WLTP tab's band rates: captions after the WLTP thresholds, edits twinned with the CO2 tab's.
  QWidget* PanelBaremeWltp;
  QLabel* Label0Wltp;
  QLabel* Edit0Wltp;
  std::map<std::string, QLineEdit*> EditsWltp;
  std::map<std::string, QLabel*> LibellesWltp;
  // The two column headers of the CO2 tab and of the WLTP tab.
  std::vector<std::pair<QLabel*, QLabel*>> EntetesCO2;
  // The per-vehicle WLTP tariffs of 2021 to 2023: LignesGrilleWltp rows of PairesGrilleWltp column pairs.
  static constexpr int LignesGrilleWltp = 63, PairesGrilleWltp = 4;
  QTableWidget* AdvColumnGridWLTP;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnFermer;

  // The vintage shown (0: none).
  int32_t Millesime() const { return FTarif.Millesime; }
  // Writes the vintage shown; false after the check's warning (the row stays in edit).
  bool Poster();
  void Afficher(int32_t Millesime);
  void Ajouter();
  void Supprimer();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Remplir();
  void AdapterAffichageMillesime();
  void RemplirGrilleWltp();
  // The amounts typed: an edit left as shown keeps the vintage's amount and is not among Changees.
  bool LireEdits(TTarifTVTS& Tarif, std::set<std::string>& Changees);
  // The texts Remplir gave the edits.
  std::map<std::string, QString> FTextesAffiches;
  TTarifTVTS FTarif;
  bool FRemplissage = false;
};

}  // namespace kel
