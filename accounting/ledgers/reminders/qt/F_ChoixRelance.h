// "Relances": the criteria of a customer reminder run (accounts, period and delay, levels, type, settlement modes,
// lettering, groupings, minimum amount), checked on "&Ok" before the selection fills the work table. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "accounting/ledgers/reminders/SelectionRelance.h"

namespace kel {

class TFormRecapRelance;

class TFormChoixRelance : public QDialog {
  Q_OBJECT
public:
  explicit TFormChoixRelance(QWidget* Parent = nullptr);
  ~TFormChoixRelance() override;
  // Set before Preparer: an account to preselect (taken when it is a customer account) and the customer side.
  std::string CompteAffiche;
  bool AfficherClient = true;
  // Today, for the period's end (the clock by default).
  std::function<TDateTime()> Maintenant;

  // The opening defaults; called on show.
  void Preparer();
  // Checks the criteria and runs the selection; false when it stopped on a message or found nothing.
  bool Valider();
  // The criteria as typed, for the selection.
  TParametresRelance Parametres() const;
  // The last run (its recap and error rows), read by the windows that follow.
  const TSelectionRelance& Selection() const { return FSelection; }
  // The recap window "&Ok" fills and shows modally once the selection found accounts to remind.
  TFormRecapRelance& Recap();

  QRadioButton *RadioButtonBorneC, *RadioButtonListeC;
  QLineEdit *EditCompteDebut, *EditCompteFin;
  QLabel* LabelCompteDebut;
  QPushButton *BitBtnChoixCompteDebut, *BitBtnChoixCompteFin;
  QPlainTextEdit* MemoListe;
  QLineEdit *MaskEditDateDebut, *MaskEditDateFin, *EditMonnaieDelai, *EditMonnaieMtMini;
  QCheckBox* CheckBoxNivRel;
  QComboBox *ComboBoxNivRel, *ComboBoxSelNivRel, *ComboBoxTypeRelance;
  QRadioButton *RadioButtonLettrageAvec, *RadioButtonLettrageSans;
  QCheckBox* CheckBoxTout;
  // In the order of their letters "PLNCETBRV".
  std::array<QCheckBox*, 9> CheckBoxReglement{};
  QLineEdit *EditRegDeb, *EditRegFin;
  QPushButton *XPBitBtnChoixRegDeb, *XPBitBtnChoixRegFin;
  QCheckBox *CheckBoxSituation, *CheckBoxDocGed;
  // Shown for a multi-currency dossier only: the amounts in the entries' currency, and which one.
  QCheckBox* CheckBoxChoixDevise;
  QComboBox* ComboBoxDevises;
  // The customers are the firm's dossiers (PAR_REL_DOSSIER) or the dossier's third parties.
  TReferenceRelance TableReference() const { return FReference; }
  QPushButton *BitBtnOk, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void CheckBoxNivRelClick();
  void CheckBoxToutClick();
  void CheckBoxReglementClick();
  void RadioButtonBorneCClick();
  bool ControlerRegroupement(QLineEdit* Edit);
  // The customers of the reference table into a bound, or ticked into the list.
  void ChoisirCompte(QLineEdit* Edit);
  void ChoisirRegroupement(QLineEdit* Edit);

  TSelectionRelance FSelection;
  TReferenceRelance FReference = rrTiers;
  QWidget *FGroupeDevise = nullptr, *FGroupeLettrage = nullptr;
  std::unique_ptr<TFormRecapRelance> FRecap;
};

}  // namespace kel
