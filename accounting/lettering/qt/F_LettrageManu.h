// The window "Lettrage manuel" over the rules of accounting/lettering/LettrageManuel.h: the current account
// (code and label), its lines in a read-only grid, the "Ecart" of the selection, the lettering button and the
// selection commands; F7 and F8 move to the prior and next account (Shift: the first and the last), the space
// bar or a double click toggles a row. The counterpart entry, the amount search, the entry forms, the entry
// viewer, the VAT-on-receipts window and the linked document belong to windows this program does not hold yet:
// their commands are there, disabled. One instance, kept between openings. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "accounting/lettering/LettrageManuel.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class IGenererEcriture;
class TFormLettrageAuto;

class TFormLettrageManu : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormLettrageManu(QWidget* Parent = nullptr);
  ~TFormLettrageManu() override;

  // "Aucun compte lettrable !" and nothing shown when the collaborator has no letterable account; otherwise
  // the window run modally from CptCode (the account it ends on is kept there).
  int AfficherFeuille(bool SaisieEnGrille);
  std::string CptCode;
  int32_t LeCode = 0;
  bool AutoriserSaisie = false;
  void SetCocherLettrage(bool Valeur);
  IGenererEcriture* GenEcritureLocal = nullptr;

  TLettrageManuel& Regles() { return FRegles; }
  // The grid's current row (-1: none) and the window's state shown again.
  int LigneCourante() const;
  void Rafraichir();
  // The lettering button's action on the current row.
  void Lettrer();
  void ChangerCompte();

  QLabel *LabelCompte, *LabelLibelle, *LabelEcart;
  QTableWidget* Grille;
  QCheckBox *CheckBoxLettrees, *CheckBoxEviter, *CheckBoxTVA;
  QPushButton *BitBtnLettrer, *BitBtnAnnuler, *BitBtnSelecTous, *BitBtnDeselecTous, *BitBtnContrepartie, *BitBtnSaisie,
      *BitBtnLettrageAuto, *BitBtnRecherche, *BitBtnTVA, *BitBtnFermer;
  QMenu* Popup;
  QAction *ActionLettrerJusqua, *ActionSelectJusqua, *ActionSelectGroupe;

  // The question of a group's unlettering (the message box; tests put their own answer).
  std::function<bool(const std::string& Question)> Confirmer;

protected:
  void KeyDown(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

private:
  void Basculer();
  void RemplirGrille();
  void AllerALaLigne(int Ligne);

  TLettrageManuel FRegles;
  TFormLettrageAuto* FLettrageAuto = nullptr;
};

}  // namespace kel
