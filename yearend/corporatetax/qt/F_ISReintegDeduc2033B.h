// "Réintégration - Déduction 2033-B": the add-back and deduction form 2033-B of the simplified regime on one
// screen, over yearend/corporatetax/addbacks/Formulaire2033B.h: each line with its computed amount (and entered
// amount), the sums to verify marked "ROUGE_VR" and counted (they block neither the computation nor the print),
// a rebuilt detail that disagrees marked red, the totals 352/354 and the result 370/372; the detail entry behind
// the entered lines, the screens of lines 330, 350 and 342, the
// pages 2033-D and 2039 behind lines 322, 360 and 356, the detail print. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"

namespace kel {

class TApercuPageCerfaIS;
class TLabelMonnaie;

class TFormISReintegDeduc2033B : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISReintegDeduc2033B(QWidget* Parent = nullptr);
  ~TFormISReintegDeduc2033B() override;

  // Shows the window modally once the revision settings are valid.
  void AfficherFeuille();
  TFormulaire2033B& Formulaire() { return *FFormulaire; }
  // Loads the lines and shows them; with PasEditionTIQR the sums-to-verify warning.
  void ChargementRegroupement(bool PasEditionTIQR);
  // The detail entry behind line Ref (316, 318, 324, 251, 998, 999, 997), then the totals.
  void OuvrirDetail(const std::string& Ref);
  // The screen of line 330, 350 or 342, then the line shown and the totals.
  void OuvrirEcran(const std::string& Ref);
  // The tax-form page of line 322 or 360 (2033-D) or 356 (2039, page 2) previewed, then the lines loaded again.
  void OuvrirPage(const std::string& Ref);
  TApercuPageCerfaIS& ApercuPage() { return *FApercu; }
  // The check boxes saved, then the lines loaded again.
  void CalculIS();
  // The detail print's table rebuilt and the print previewed (sums to verify or not).
  void EditionResultatFiscal();

  TLabelMonnaie* LabelCalc(const std::string& Ref) const;
  TLabelMonnaie* LabelSais(const std::string& Ref) const;
  // The 15 % and 28 % options of CALCUL_IMPOT: shown by taxation letter and scale; saved on closing and before
  // the computation when changed.
  void AjusterCasesACocher();
  void EnregistrerCasesACocher();

  QPushButton *BitBtnCalculIS, *BitBtnEdition, *BitBtnFermer;
  // "&Notice": the form's notice of the form year.
  QPushButton* BitBtnNotice;
  // The tax-credit forms of the corporate-tax window.
  QPushButton* BitBtnCreditsImpot;
  QMenu* PopupMenuCredits;
  QCheckBox *CheckBoxCALC_TAUX_REDUIT_15, *CheckBoxCALC_DROIT_TAUX_28_2017;
  QWidget* PanelChangementMillesime;
  QComboBox* ComboBoxMillCerfa;
  QLabel* LabelDeclAnneePrec;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Afficher();
  void Totaux();
  void ChargerCasesACocher();

  std::unique_ptr<TFormulaire2033B> FFormulaire;
  std::unique_ptr<TApercuPageCerfaIS> FApercu;
  std::map<std::string, TLabelMonnaie*> FCalc, FSais;
  bool FInitialise = false;
};

}  // namespace kel
