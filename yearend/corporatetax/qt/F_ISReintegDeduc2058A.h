// "Résultat fiscal 2058-A": the add-back and deduction form 2058-A of the normal regime on one screen, over
// yearend/corporatetax/addbacks/Formulaire2058A.h: each box with its computed amount (and entered amount), the
// sums to verify marked "ROUGE_VR" and counted, a rebuilt detail that disagrees marked red, the totals and the
// fiscal result; the detail entry behind each entered box, the screens XF and K7, the detail print; the
// corporate-tax computation is refused while sums are to verify (the computation window itself is the
// computation's own). Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"

namespace kel {

class TApercuPageCerfaIS;
class TLabelMonnaie;

class TFormISReintegDeduc2058A : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISReintegDeduc2058A(QWidget* Parent = nullptr);
  ~TFormISReintegDeduc2058A() override;

  // Shows the window modally once the revision settings are valid.
  void AfficherFeuille();
  TFormulaire2058A& Formulaire() { return *FFormulaire; }
  // Loads the boxes and shows them; with PasEditionTIQR the sums-to-verify warning.
  void ChargementRegroupement(bool PasEditionTIQR);
  // The detail entry behind box Ref, then the totals.
  void OuvrirDetail(const std::string& Ref);
  // The composition screen of box XE or XW, then the boxes loaded again.
  void OuvrirComposition(const std::string& Ref);
  void CalculIS();
  void EditionResultatFiscal();
  // The tax-form page behind computed box Ref (2059-A, 2058-B, 2059-B; 2039 for ZL), then the boxes loaded again.
  void OuvrirPage(const std::string& Ref);
  // The member's result corrections 2058-ER (group head), then the boxes loaded again.
  void RectificationsMembre2058ER();
  TApercuPageCerfaIS& ApercuPage() { return *FApercu; }
  QPushButton* BitBtn2058ER = nullptr;

  TLabelMonnaie* LabelCalc(const std::string& Ref) const;
  TLabelMonnaie* LabelSais(const std::string& Ref) const;
  // The options of the computation kept in CALCUL_IMPOT: shown by taxation letter, scale and tax group; saved
  // on closing and before the computation when changed.
  void AjusterCasesACocher();
  void EnregistrerCasesACocher();

  QPushButton *BitBtnCalculIS, *BitBtnEdition, *BitBtnFermer;
  // "&Notice": the form's notice of the form year.
  QPushButton* BitBtnNotice;
  // The tax-credit forms of the corporate-tax window.
  QPushButton* BitBtnCreditsImpot;
  QMenu* PopupMenuCredits;
  QCheckBox *CheckBoxCALC_TAUX_REDUIT_15, *CheckBoxCALC_DROIT_TAUX_28_2017, *CheckBoxRF2058ABis;
  QWidget* PanelChangementMillesime;
  QComboBox* ComboBoxMillCerfa;
  QLabel* LabelDeclAnneePrec;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Afficher();
  void Totaux();
  void ChargerCasesACocher();

  std::unique_ptr<TFormulaire2058A> FFormulaire;
  std::unique_ptr<TApercuPageCerfaIS> FApercu;
  std::map<std::string, TLabelMonnaie*> FCalc, FSais;
  bool FInitialise = false;
};

}  // namespace kel
