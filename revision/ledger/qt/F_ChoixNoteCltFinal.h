// "Edition des notes client" (TFormChoixNoteCltFinal): the choice of the client, supplier and general accounts
// whose client notes print, each kind ticked or not, by range ("Borne", two edits with their choosers) or by
// list ("Liste", the accounts picked in "Sélection des comptes"), then "&Aperçu...", "&Imprimer" (after its
// question) and "&Fermer". The print is TFormEditionNoteCltFinal, created through the program's forms registry.
// Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <memory>

#include "reports/U_ParametresEdition.h"
#include "revision/ledger/NotesClientFinal.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TEditRacine;
class TFormEditionNoteCltFinal;
class TSelectionCompte;

class TFormChoixNoteCltFinal : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixNoteCltFinal(QWidget* Parent = nullptr);
  ~TFormChoixNoteCltFinal() override;

  // The widgets of one kind of accounts (clients, suppliers, general accounts).
  struct TGenre {
    QGroupBox* Groupe = nullptr;
    QCheckBox* Coche = nullptr;
    QRadioButton *Borne = nullptr, *Liste = nullptr;
    QLabel *LabelDebut = nullptr, *LabelFin = nullptr;
    TEditRacine *Debut = nullptr, *Fin = nullptr;
    QPushButton *BoutonDebut = nullptr, *BoutonFin = nullptr;
    QPlainTextEdit* Memo = nullptr;
    // The accounts picked in "Liste" mode.
    std::vector<std::string> Comptes;
  };
  std::array<TGenre, 3> Genres;
  QPushButton *BitBtnApercu, *BitBtnImprimer, *BitBtnFermer;

  // Back to the defaults: every kind ticked, "Borne", the default ranges, no list (done at each showing).
  void Initialiser();
  // A kind's box ticked or not, its "Borne" or "Liste" chosen.
  void CocheClick(int Genre);
  void ModeClick(int Genre);
  // The choosers: the start button, and the end one (the list in "Liste" mode).
  void BoutonDebutClick(int Genre);
  void BoutonFinClick(int Genre);
  // The selection as the controls hold it.
  TSelectionNotesClient Selection() const;
  // The selection checked, then the print of the accounts chosen; false when refused or empty.
  bool LancerEditionNotes(TImpresPrevue ImpresPrevue);
  // "&Imprimer": "Etes-vous sûr de vouloir imprimer ?" first.
  void BitBtnImprimerClick();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TSelectionCompte> FSelectionCompte;
};

}  // namespace kel
