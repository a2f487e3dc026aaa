// The collective accounts list's selection window "Choix de l'impression": the categories and the detailed mode,
// all ticked on every showing; "&Aperçu..." previews the list (accounting/ledgers/ListeCollectifs.h) and the
// print button prints its report once the list is prepared. Main thread.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include "accounting/ledgers/ListeCollectifs.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionListeCollectif : public TFicheBDDEdition {
public:
  explicit TFormEditionListeCollectif(QWidget* Parent = nullptr);
  TEditionListeCollectif Edition;
};

class TFormSelectListeCollectif : public TFicheBDD {
public:
  explicit TFormSelectListeCollectif(QWidget* Parent = nullptr);
  ~TFormSelectListeCollectif() override;

  TFormEditionListeCollectif& FormEdition() { return *FEdition; }
  void FormShow();
  bool BitBtnApercuClick();
  void BoutonImprimerAvantImpression(bool& Imprimer);

  QCheckBox *CheckBoxClients, *CheckBoxFournisseurs, *CheckBoxGeneraux, *CheckBoxDetaille;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // The choices copied into the list, then its query; false after its message.
  bool PreparerEdition(bool Message);
  TFormEditionListeCollectif* FEdition;
};

}  // namespace kel
