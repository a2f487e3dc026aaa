// The origin choice "Choix de l'origine des écritures": a box per origin of the entries ("Toutes" apart), the
// set read and written by the caller around the modal display (FChoixOrigine); "&OK" with nothing checked says
// "Aucun choix sélectionné !" and stays open, "A&nnuler" leaves the set as it was. Main thread.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <cstdint>

#include "entries/forms/ListeEcrituresSaisie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormChoixOrigineFiltre : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormChoixOrigineFiltre(QWidget* Parent = nullptr);

  TListeOrigineEcr FChoixOrigine = OrigineDans(toeToutes);
  // The boxes in TOrigineEcr order, "Toutes" first and "Importées depuis l'API" last.
  QCheckBox* CheckBoxes[toeAPI + 1] = {};
  QPushButton *BitBtnOK, *BitBtnAnnuler;
  int AfficherFeuille();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Cocher(int Index, bool Coche);
  void Valider();
};

}  // namespace kel
