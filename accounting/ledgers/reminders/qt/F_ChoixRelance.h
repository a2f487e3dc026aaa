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
#include <vector>

#include "accounting/ledgers/reminders/SelectionRelance.h"

namespace kel {

class TFormRecapRelance;

// The client platform as the collaborator panel reads it: whether the panel is offered (the firm works with the
// platform's component and the open dossier is the firm's own), the collaborator levels ("Aucune sélection"
// first), a level's collaborators ("code-name-first name"), a collaborator's attached firms ("Tous les cabinets
// rattachés" first, then "code-name"), and the customer accounts of a collaborator's dossiers, in one attached
// firm or (empty) in all.
class ICollaborateursRelance {
public:
  virtual ~ICollaborateursRelance() = default;
  virtual bool Disponible() = 0;
  // False when the platform cannot be reached: the lists stay empty.
  virtual bool Niveaux(std::vector<std::string>& Niveaux) = 0;
  virtual std::vector<std::string> Collaborateurs(int Niveau) = 0;
  virtual std::vector<std::string> CabinetsRattaches(const std::string& Collaborateur) = 0;
  virtual std::vector<std::string> Comptes(int Niveau, const std::string& Collaborateur, const std::string& Cabinet) = 0;
};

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
  // The platform behind "Clients du collaborateur interne"; the client platform's by default.
  std::function<std::unique_ptr<ICollaborateursRelance>()> CreerCollaborateurs;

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
  // "Clients du collaborateur interne": the collaborator's level, name and attached firm.
  QWidget* GroupBoxCollaborateur;
  QComboBox *ComboBoxTypeColl, *ComboBoxNomColl, *ComboBoxCabRatt;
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
  void ComboBoxTypeCollChange();
  void ComboBoxNomCollChange();

  TSelectionRelance FSelection;
  TReferenceRelance FReference = rrTiers;
  QWidget *FGroupeDevise = nullptr, *FGroupeLettrage = nullptr;
  std::unique_ptr<TFormRecapRelance> FRecap;
  std::unique_ptr<ICollaborateursRelance> FCollaborateurs;
};

}  // namespace kel
