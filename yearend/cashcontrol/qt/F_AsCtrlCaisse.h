// "Contrôle de caisse" on Qt 6 Widgets: one row per controlled cash account (control by account number) or cash
// journal (by journal code) with its fund-movement account and its maxima; "&Paramètres..." chooses the control
// type (a new type empties the rows, made again at once), "&Edition" computes the current row and previews its
// print, "&Fermer" closes unless a fund-movement account is neither a 58 nor a 512 one. The rules are
// yearend/cashcontrol/'s. Main thread, dossier open.
#pragma once

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <string>
#include <utility>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

// The settings window "Contrôle de caisse": the control type, written when it changed at closing.
class TFormAsCtrlCaisseParam : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsCtrlCaisseParam(QWidget* Parent = nullptr);
  QRadioButton *RadioJournal, *RadioCompte;
  QPushButton* BtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
};

class TFormAsCtrlCaisse : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsCtrlCaisse(QWidget* Parent = nullptr);

  // Requires a 53 account and a qualifying journal (each refusal a warning), then shows the window modally.
  bool AfficherFeuille();
  // The rows brought in step with the type and shown.
  void Synchroniser();
  // The current row's fund-movement account and maxima stored; false (the message shown) when the account is
  // refused.
  bool EnregistrerLigne(int Ligne);
  void Editer();
  void Parametrer();
  // The "..." of "Compte Mvt. de fonds": the 58 and 512 accounts of the chart; the one chosen written in the row and
  // stored.
  void ChoisirCompteMouvement(int Ligne);

  enum TColonne { colCode = 0, colLibelle, colVirement, colMvtMax, colSldMax, NbColonnes };
  QTableWidget* Grille;
  QPushButton *BtnParametres, *BtnEdition, *BtnFermer;
  int32_t TypeControle = 0;

protected:
  void done(int Resultat) override;

private:
  bool FChargement = false;
  // The account and the maxima of each row as the grid showed them when the rows were loaded.
  struct TTextesAffiches {
    QString Virement, MvtMax, SldMax;
  };
  std::vector<TTextesAffiches> FTextesAffiches;
};

}  // namespace kel
