// "Paramétrage des ordres de mission" (TFormParamMission) on Qt 6 Widgets: the firm's mission-order codes
// (MISSION of the accounting commons) edited in place in a grid, a row without code refused before it is
// stored; in selection mode the caller reads the chosen code after OK. Every way out stores the pending row:
// "&Fermer", "&OK" and Escape answer OK, "A&nnuler" and the title bar's close box Cancel. Main thread only.
#pragma once

#include <QPushButton>
#include <QWidget>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormParamMission : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamMission(QWidget* Parent = nullptr);
  ~TFormParamMission() override;

  // Selection mode: the panel of "A&nnuler" and "&OK" shows.
  bool Selection = false;
  // Opens the list and shows the window without its own event loop; ShowModal runs it modally.
  void Afficher();
  int ShowModal();
  TKELTable& TableMISSION() const { return *FTable; }
  // MIS_CODE of the current row.
  std::string CodeChoisi() const;

  void Ajouter();
  void Supprimer();
  // Stores the pending row and closes with Resultat; a refused store keeps the window open.
  void Fermer(int Resultat);

  TDBGrid* Grille;
  QWidget* PanelSelection;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnFermer, *BtnAnnuler, *BtnOK;

protected:
  void reject() override;
  void KeyDown(QKeyEvent* Event) override;

private:
  void Preparer();
  // Fermer, a refusal or an error told and the window kept open.
  void FermerSansErreur(int Resultat);
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
};

}  // namespace kel
