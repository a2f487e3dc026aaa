// The window "Lettrage/délettrage automatique": a strategy (by piece, zero balance, sums, or unlettering),
// the customer, supplier and general accounts to treat (ranges or lists), a tolerance, a date limit and the
// VAT-on-receipts assignment; "&OK" runs the engine account by account behind a progress sheet, inside one
// write block of the dossier database, then hands the settlements matched with invoices to the VAT
// distribution (behind a wait window; the accounts met without a VAT code listed in "Erreurs de paramétrage").
// An error at one account stops the run there; what the accounts already treated received
// stays. One instance, kept between openings. Main thread, dossier open.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TContexte;
class TFeuilleProgression;

class TFormLettrageAuto : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormLettrageAuto(QWidget* Parent = nullptr);
  ~TFormLettrageAuto() override;

  // Checks that letterable accounts exist ("Aucun compte n'est lettrable !" and Cancel otherwise), then runs
  // the window modally.
  int AfficherFeuille();
  // Presets the window on one account: "Lettrage par somme", that account's group alone, both bounds on it.
  void SetCptCode(const std::string& Compte);
  // Unticks the three account groups.
  void Reinitialiser();
  // Hands the settlements of kbmMemTableGenererEncDec to the VAT distribution.
  void GenererAutoEncDec();
  TTableTVAEncDec kbmMemTableGenererEncDec;

  // "&OK".
  void Executer();

  // Controls.
  std::array<QRadioButton*, 4> RadioGroupType{};
  QButtonGroup* GroupeType;
  QGroupBox *GroupBoxNiveau, *GroupBoxSeuil;
  QLineEdit *EditBorne1, *EditBorne2;
  TEditMonnaie* EditMonnaieSeuil;
  QLabel *LabelJournal, *LabelCompteDebit, *LabelCompteCredit;
  QCheckBox* CheckBoxNonPartiel;
  QCheckBox* CheckBoxDate;
  QLineEdit *MaskEditDateDebut, *MaskEditDateFin;
  // Customers, suppliers, general accounts.
  struct TGroupeComptes {
    QGroupBox* Groupe = nullptr;
    QCheckBox* Case = nullptr;
    QRadioButton* Borne = nullptr;
    QRadioButton* Liste = nullptr;
    QLineEdit* De = nullptr;
    QLineEdit* A = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QToolButton* ChoixDe = nullptr;
    QLabel *LabelDe = nullptr, *LabelA = nullptr;
    std::string Retour;  // the accounts chosen in list mode, ";" separated
  };
  std::array<TGroupeComptes, 3> Groupes;
  QCheckBox* CheckBoxAffecterTVAEncDec;
  TContexte* ContexteAffecterTVAEncDec;
  QPushButton *BitBtnOK, *BitBtnAnnuler;

  // The accounts of a group's list mode (the multi-selection window's answer).
  void DefinirListe(int Groupe, const std::vector<std::string>& Comptes);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ChangerType();
  void ChangerCase(int Groupe);
  // The VAT-on-receipts box: enabled by the settings of the ticked groups, else unticked.
  void ChangerTVA();
  void ChangerSelection(int Groupe);
  void ChangerDate();
  void SortirNiveau(QLineEdit* Edit);
  bool LireDates(TDateTime& Debut, TDateTime& Fin);
  int IndiceType() const;
  std::string TypeLibelle() const;

  std::unique_ptr<TLettrage> L;
  bool PremiereIteration = true;
};

// The program's one automatic lettering window (the manual window's and the ledgers'), created through the
// form registry on first use and kept with its settings between openings.
TFormLettrageAuto& FormLettrageAuto();

}  // namespace kel
