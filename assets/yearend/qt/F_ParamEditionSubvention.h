// "Paramètres éditions des subventions": the one window that collects the selection of the four subsidy prints
// (the list, the characteristics, the follow-up, the spreading plan), only the page of the print asked for
// shown, and previews or prints it. The four print forms are created once with the window, in its own form
// registry. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <string>

#include "assets/yearend/PlanEtalementSubvention.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TBoutonImprimer;
class TFormEditionCaracteristiqueSubvention;
class TFormEditionListeSubvention;
class TFormEditionPlanEtalementSubvention;
class TFormEditionSubventionBase;
class TFormEditionSuiviSubvention;
class TGroupeRadioImmo;

enum TChoixEditionSubvention { eListeSubvention, eCaracSubvention, eSuiviSubvention, ePlanSubvention };

// One range of the window: its "all" box, its bounds and their "..." buttons, and the list its bounds are
// chosen in (first and last prefilled when the box is unticked).
struct TBornesSubvention {
  QCheckBox* Tous = nullptr;
  QLineEdit *Deb = nullptr, *Fin = nullptr;
  QToolButton *ChoixDeb = nullptr, *ChoixFin = nullptr;
  std::function<TChoixBornes()> Liste;
  // The chooser's column headers.
  QStringList Entetes;
};

class TFormParamEditionSubvention : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamEditionSubvention(QWidget* Parent = nullptr);
  ~TFormParamEditionSubvention() override;

  TChoixEditionSubvention FTypeEdition = eListeSubvention;
  // A subsidy (or, for the follow-up, an asset account) preselected as both bounds; cleared once shown.
  std::string FSubSel;

  // Prepare (what showing does), then the window modally.
  void AfficherFeuille(TChoixEditionSubvention TypeEdition);
  void Preparer(TChoixEditionSubvention TypeEdition);
  // The page's choices handed to the print of the current type, then its LancerEdition.
  bool LancerEditionChoisie(bool Imprimer);
  void ActiverBornes();
  TFormEditionSubventionBase& EditionCourante() const;

  TFormEditionListeSubvention* FormListe = nullptr;
  TFormEditionCaracteristiqueSubvention* FormCarac = nullptr;
  TFormEditionSuiviSubvention* FormSuivi = nullptr;
  TFormEditionPlanEtalementSubvention* FormPlan = nullptr;

  QTabWidget* PageControlEdition;
  QWidget *TabSheetListe, *TabSheetCarac, *TabSheetSuivi, *TabSheetPlan;
  QCheckBox *CheckBoxCedees, *CheckBoxAcquises, *CheckBoxCommentaire, *CheckBoxToutesDates;
  QLabel *ImageInfoCedees, *ImageInfoAcquises;
  TGroupeRadioImmo *RadioGroupTriListe, *RadioGroupTriSuivi, *RadioGroupTriPlan;
  TBornesSubvention BornesSubListe, BornesCptListe, BornesSubCarac, BornesCptSuivi, BornesSubPlan, BornesCptPlan;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

  // The record chooser of the "..." buttons (title "Sélection"); true with the chosen code. Tests answer it.
  std::function<bool(const TChoixBornes& Liste, std::string& Code)> ChoisirCode;
  // The headers of the range being chosen, for ChoisirCode.
  QStringList EntetesChoix;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void ConstruireBornes(TBornesSubvention& B, QWidget* Page, const char* Nom, const char* Tous,
                        std::function<TChoixBornes()> Liste, QStringList Entetes);
  TKELCreerFiches FFiches;
};

}  // namespace kel
