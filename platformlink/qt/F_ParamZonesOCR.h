// The recognition keyword settings window on Qt 6 Widgets ("Paramétrage des détections de zones pour l'OCR
// facture"): one tab per keyword kind over a read-only grid of the kind's keywords, "&Ajouter" (an input box),
// "&Supprimer", "&Fermer", and a help mark whose hint says how keywords are typed. Its rules (normalisation,
// refusals, the copy to the firm's web copy on closing) are those of TParamZonesOCR in platformlink; this
// window only shows them. Closing it, by "&Fermer" or Escape, runs the closing step. Main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/memtable/MemTable.h"
#include "platformlink/U_ParamZonesOCR.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormParamZonesOCR : public TFicheBDD {
  Q_OBJECT
public:
  // On ROXA of the open firm's accounting commons.
  explicit TFormParamZonesOCR(QWidget* Parent = nullptr);
  // On the rules given (their table already open).
  explicit TFormParamZonesOCR(std::unique_ptr<TParamZonesOCR> Logique, QWidget* Parent = nullptr);
  ~TFormParamZonesOCR() override;

  // Shows the window modally; mrOk when closed by "&Fermer".
  int ShowModal();

  TParamZonesOCR& Logique() { return *FLogique; }

  QTabBar* TabControl;
  TDBGrid* DBGrid;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnFermer;
  QLabel* AideParametrage;

  void ChargerListe();
  void AjouterObjet();
  void SupprimerObjet();

protected:
  void showEvent(QShowEvent* Event) override;

public:
  void done(int Resultat) override;

private:
  void Construire();
  // Runs one of the buttons' actions: an error is shown, the window stays.
  void Executer(const std::function<void()>& Action);

  std::unique_ptr<TParamZonesOCR> FLogique;
  TDataSource FSource;
  bool FFerme = false;
};

}  // namespace kel
