// "Saisie des mouvements", the movements of one current account for the interest computation
// (TFormICCSaisieMVTS, ICC_MVTS of the dossier's revision base): date, label, debit and credit typed in the grid, the
// running balance and the days since the previous movement computed; a row is stored once it has a date, a date
// before the exercise (or, with the revision after the exercise end, within the closed exercise) refused with its
// message; "&Ajout ligne", "&Supp. ligne" (refused on the closed exercise, on its question), "&Récup. Compta" (the
// ledger's lines in place of the whole list, on its question), "&Fermer"; a navigator (first, previous, next, last)
// moves through the main window's list of accounts, an open editor validated first. The rules are
// yearend/partners/interest/ICCSaisie.h's and U_ICC.h's. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/qt/GrilleSaisieICC.h"

namespace kel {

class TFormICCSaisieMVTS : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormICCSaisieMVTS(QWidget* Parent = nullptr);
  ~TFormICCSaisieMVTS() override;

  // The account shown and its label, set before AffichageInitial.
  std::string FCptAss, FIntAss;
  // Shows the account's movements.
  void AffichageInitial();
  void AjouterLigne();
  void SupprimerLigne();
  void RecupererCompta();

  // The navigator: the main window moves its current account (Sens: first, previous, next, last), then shows it
  // here through AffichageInitial and ActiverNavigation. Without it the navigator stays disabled.
  enum TSens { nvPremier = 0, nvPrecedent, nvSuivant, nvDernier };
  std::function<void(TSens Sens)> Naviguer;
  void ActiverNavigation(bool Premier, bool Dernier);
  QPushButton *BtnPremier = nullptr, *BtnPrecedent = nullptr, *BtnSuivant = nullptr, *BtnDernier = nullptr;

  enum TColonne { colDate = 0, colLib, colDeb, colCre, colSolde, colNbj };
  QLineEdit *EditCompte = nullptr, *EditIntitule = nullptr;
  TGrilleSaisieICC* Grille = nullptr;
  QPushButton *BitBtnAjout = nullptr, *BitBtnSupp = nullptr, *BitBtnRecup = nullptr, *BitBtnFermer = nullptr;

 private:
  bool FChargement = false;
  void Charger();
  void CalculerSoldesMouvements();
  void CelluleModifiee(QTableWidgetItem* Item);
  int32_t Ordre(int Ligne) const;
};

}  // namespace kel
