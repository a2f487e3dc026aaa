// TFormCFE_Detail, "Provision de la CFE au <revision date>": the CFE figures of one establishment for the civil
// years N-1 and N (notice, months of the year in the exercise, amount paid), each year's share and charge to pay or
// paid in advance by the provision rule, the paid amounts compared with the lines ticked in the charge-account
// analysis (a difference shown in the theme colour "JAUNE_VR", replaced only on the user's Yes), and a navigator over
// the establishments. Its "&Edition" list prints the establishment or previews its 1447-M or 1447-C. The rules
// are yearend/cet/EcrituresCFE.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/cet/EcrituresCFE.h"

namespace kel {

class TFormORI_AnaCptCharge;
class TFormCetSelectEtabEdition;
class TFormCET_Edition1447;
class TPrevisualisation;

class TFormCFE_Detail : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCFE_Detail(QWidget* Parent = nullptr);
  ~TFormCFE_Detail() override;

  // Index 0: N-1, 1: N.
  QLabel* StaticTextCode;
  QLabel* LabelRS;
  QLabel* LabelBureau;
  std::array<QLabel*, 2> LabelAnnee{}, LabelTaxe{}, LabelPart{}, LabelAPayer{}, LabelConstAvance{};
  std::array<TEditMonnaie*, 2> EditRole{}, EditPaye{};
  // The months of each year in the exercise: digits only, at most 2, "12" by default; the up-down button beside
  // (0 to 99) stores them as leaving the edit does.
  std::array<QLineEdit*, 2> EditNbMois{};
  std::array<QSpinBox*, 2> UpDownNbMois{};
  std::array<QLabel*, 2> LabelProratise{}, LabelDouzeMois{};  // "Proratisé sur" ... "/ 12 mois"
  std::array<QLabel*, 2> LibellePeriode{}, LibellePart{};     // "Période de l'exercice", "Part exercice"
  std::array<QPushButton*, 2> BitBtnDejPay{};
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier, *BitBtnFermer;
  QPushButton* BitBtnEdition;  // "&Edition", its list:
  QMenu* MenuEdition;
  QAction *MenuItemDetailEtablissement, *MenuItem1447M, *MenuItem1447C;  // "Détail établissement...", "1447M", "1447C"
  bool AffichageProratiserN_1 = true;

  // Shows the establishment Code (EGestion "Code établissement "%s" non trouvé !" when it is not stored).
  void Positionner(const std::string& Code);
  const std::string& Code() const { return FCode; }
  // The shares and balances of both years from the edits.
  void CalculerProvision();
  // The notice and paid amounts of both years into the row (an empty amount stored as 0); the months are stored
  // when their edit is left, their arrows used or the row left (EnregistrerNbMois).
  void Enregistrer();
  // Leaving a paid edit: stored, then its colour by the ticked lines of its year.
  void QuitterPaye(int Annee);
  // "...": the analysis shown, then each year's ticked total against the paid amount (the question).
  void BitBtnDejPayClick();
  // Whether the paid edit of the year shows the difference colour.
  bool PayeSurligne(int Annee) const;

  // How the charge-account analysis is shown (the tests tick its lines instead).
  std::function<void(TFormORI_AnaCptCharge& Analyse)> MontrerAnalyse;
  // "Détail établissement...": the figures stored, then the selection window of the prints on the detailed print,
  // its range the establishment's display code.
  void BitBtnEditionClick();
  std::function<void(TFormCetSelectEtabEdition& Selection, const std::string& CodeAffiche)> MontrerSelection;
  // "1447M": the figures stored, the page counts asked, then on OK the establishment's 1447-M previewed through a
  // CFE frame made for it. "1447C": the same without question, on one property page.
  void MenuItem1447MClick();
  void MenuItem1447CClick();
  // How the page counts are asked and the declaration previewed (the tests look at them; an empty preview hook
  // leaves the frame's own).
  std::function<int(TFormCET_Edition1447& Dialogue)> DemanderPages;
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;

  // The months of a year as typed (an empty edit counts 0).
  int32_t Mois(int Annee) const;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  // The amounts of the row as last read or stored: notice N-1, notice N, paid N-1, paid N.
  std::array<Currency, 4> FLus{};
  // Leaving a months edit or clicking its up-down: every empty months edit becomes "0", the row stored, the
  // shares computed again.
  void EnregistrerNbMois();
  void Charger();
  void InitialiserPeriodes();
  void Surligner(int Annee, bool Oui);
  Currency TotalCoche(int Annee) const;
  std::string Racines() const;

  std::vector<std::string> FCodes;
  std::string FCode;
  bool FChargement = false;
};

}  // namespace kel
