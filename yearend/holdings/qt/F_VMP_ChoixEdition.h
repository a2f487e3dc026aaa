// "Edition valeurs mobilières de placement" (TFormVMP_ChoixEdition) on Qt 6 Widgets: the choice of the
// securities statement: the categories from "Début" to "Fin" (each with its chooser) or all of them, the disposal
// computation rows, the history left out; "&Aperçu..." previews the statement and "&Imprimer" prints it on the
// printer chosen, or each says that the selection has nothing to print. Both options are unticked at each
// showing. Main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;
class TFormEditionVMP;

class TFormVMP_ChoixEdition : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVMP_ChoixEdition(QWidget* Parent = nullptr);
  ~TFormVMP_ChoixEdition() override;

  // Every category when CategVMP is empty, else that one (EGestion "La catégorie \"%s\" n'a pas été trouvée !"
  // when it does not exist), then the window shown modally.
  void AfficherFeuille(const std::string& CategVMP);
  // The statement of the choice; false (message shown) when it has no row.
  bool LancerEdition();
  bool GestionHistorique() const { return CheckBoxHistorique->isChecked(); }

  QLineEdit *EditDebut, *EditFin;
  QPushButton *BitBtnChoixDebut, *BitBtnChoixFin, *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BitBtnImprimer;
  QCheckBox *CheckBoxToutes, *CheckBoxDetailCession, *CheckBoxHistorique;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Activer();
  void Choisir(QLineEdit* Edit);
  // The statement of the choice read in the wait window.
  void Charger(TFormEditionVMP& Edition);
  // The statement the print button prints.
  std::unique_ptr<TFormEditionVMP> FImpression;
};

}  // namespace kel
