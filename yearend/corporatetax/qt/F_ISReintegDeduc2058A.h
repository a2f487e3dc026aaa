// "Résultat fiscal 2058-A": the add-back and deduction form 2058-A of the normal regime on one screen, over
// yearend/corporatetax/addbacks/Formulaire2058A.h: each box with its computed amount (and entered amount), the
// sums to verify marked "ROUGE_VR" and counted, a rebuilt detail that disagrees marked red, the totals and the
// fiscal result; the detail entry behind each entered box, the screens XF and K7, the detail print; the
// corporate-tax computation is refused while sums are to verify (the computation window itself is the
// computation's own). Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <map>
#include <string>

#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/qt/FicheReintegDeducIS.h"

namespace kel {

class TApercuPageCerfaIS;
class TLabelMonnaie;

class TFormISReintegDeduc2058A : public TFicheReintegDeducISFormulaire<TFormulaire2058A> {
  Q_OBJECT
public:
  explicit TFormISReintegDeduc2058A(QWidget* Parent = nullptr);
  ~TFormISReintegDeduc2058A() override;

  // The detail entry behind box Ref, then the totals.
  void OuvrirDetail(const std::string& Ref);
  // The composition screen of box XE or XW, then the boxes loaded again.
  void OuvrirComposition(const std::string& Ref);
  void CalculIS() override;
  void EditionResultatFiscal() override;
  // The tax-form page behind computed box Ref (2059-A, 2058-B, 2059-B; 2039 for ZL), then the boxes loaded again.
  void OuvrirPage(const std::string& Ref);
  // The member's result corrections 2058-ER (group head), then the boxes loaded again.
  void RectificationsMembre2058ER();
  // Its entry of the Edition menu, shown for the head of an integrated tax group.
  QAction* MenuItemRectResultatMembre2058ER = nullptr;

  // The options also by tax group (the 2058-A bis result of an integrated subsidiary).
  void AjusterCasesACocher() override;

  QCheckBox* CheckBoxRF2058ABis;
  // The hint markers beside boxes XE, XW and ZL.
  std::map<std::string, QWidget*> Contextes;

private:
  void CreerOptions() override;
  void AjouterMenuPropre(QMenu& Menu) override;
  void ActualiserMenuPropre() override;
  QAction* Separateur2058ER = nullptr;
  void Ouvrir() override;
  void Afficher() override;
  void Totaux();
};

}  // namespace kel
