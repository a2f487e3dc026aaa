// The aged balance's selection window "Edition des balances âgées": period, options, accounts by bounds or by
// list per category, grouping codes, the four ageing intervals (kept per dossier in INFOS_FENETRE after each
// preview that found rows) and, in the firm's own dossier, a collaborator's portfolio. Its checks stop on the
// control at fault; the parameters go to the edition form (accounting/ledgers/qt/IQRBalanceAgee.h), which is
// computed, then previewed or printed. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormBalanceAgee;
class TQuickRep;

class TFormSelectEditionBalanceAgee : public TFicheBDD {
public:
  explicit TFormSelectEditionBalanceAgee(QWidget* Parent = nullptr);
  ~TFormSelectEditionBalanceAgee() override;

  // The edition form the window fills (the caller's, else one of its own).
  void DefinirEdition(TFormBalanceAgee& Edition) { FEdition = &Edition; }
  TFormBalanceAgee& Edition();

  // The collaborator panel: whether it is offered (the firm works with the client platform and the open dossier
  // is the firm's own), the level labels (false when the platform cannot be reached), a level's collaborators
  // ("code-name") and a collaborator's attached firms ("code-name"). The platform's by default.
  std::function<bool()> PanneauCollaborateurs;
  std::function<bool(TStringList& Niveaux)> TerminologieCollaborateurs;
  std::function<TStringList(int Niveau)> CollaborateursNiveau;
  std::function<TStringList(const std::string& Collaborateur)> CabinetsRattaches;
  // The account multi-selection of a category (0 customers, 1 suppliers) from the list's accounts; false on
  // cancel. TSelectionCompte by default.
  std::function<bool(int Categorie, std::string& Liste)> ChoisirListe;
  // The computed edition shown (false) or printed (true). The generic preview or the printer by default.
  std::function<void(TQuickRep& Rapport, bool Imprimer)> Sortir;

  // What showing the window does.
  void FormShow();
  // "&Aperçu" and "&Imprimer...": the checks, the transfer, the computation and the output; false when a check
  // stopped it or nothing was found.
  bool Apercu();
  bool Imprimer();
  // The checks, as the buttons run them.
  bool IntervallesSaisis();
  bool IntervallesCoherents();
  bool RegroupementsExistent();
  bool DateValide(QLineEdit* Edit);
  // The window's choices into the edition.
  // False when the minimum amount does not read as an amount (the message shown, the focus on its edit).
  bool TransmettreParametres();

  QLineEdit *MaskEditDateDeb, *MaskEditDateFin, *EditMonnaieSoldeMini;
  QCheckBox *CheckBoxSoldeMini, *CheckBoxEcheances, *CheckBoxSldProgressif, *CheckBoxAvecNP1, *CheckBoxTousReglts,
      *CheckBoxPasSituationInventaire, *CheckBoxVentRegl, *CheckBoxC, *CheckBoxF, *CheckBoxRegroupement;
  QRadioButton *RadioProgressive, *RadioNonProgressive, *RadioButtonCompte, *RadioButtonRegroupement, *RadioButtonDetaillee,
      *RadioButtonCentralisee, *RadioButtonBorneC, *RadioButtonListeC, *RadioButtonBorneF, *RadioButtonListeF;
  QLineEdit *EditCompteDebC, *EditCompteFinC, *EditCompteDebF, *EditCompteFinF, *MemoCptClients, *MemoCptFournisseurs, *EditRegDeb,
      *EditRegFin;
  QToolButton *BoutonDebC, *BoutonFinC, *BoutonDebF, *BoutonFinF, *BitBtnCliListe, *BitBtnFouListe, *XPBitBtnDebReg, *XPBitBtnFinReg;
  QLineEdit* EditFinCol[4];
  QLabel *LabelColDeb[4], *LabelCol5;
  QWidget* GroupBoxCollab;
  QComboBox *ComboBoxTypeColl, *ComboBoxNomColl, *ComboBoxCabRatt;
  QPushButton *BoutonImprimer1, *BitBtnApercu, *BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  struct TCategorie {
    QCheckBox* Case;
    QLineEdit *Deb, *Fin, *Memo;
    QRadioButton *Borne, *Liste;
    QToolButton *BoutonDeb, *BoutonFin, *BoutonListe;
    char Lettre;
  };
  TCategorie FCategories[2];
  void CategorieClick(TCategorie& C);
  void ModeClick(TCategorie& C);
  void BorneQuittee(TCategorie& C, QLineEdit* Edit);
  void RegroupementClick();
  void MajLibellesIntervalles();
  void ChargerCollaborateurs();
  void ChargerCabinetsRattaches();
  // The document-name codes: the dates, each category's bounds, the grouping codes.
  void RenseignerMasqueDocument();
  bool Executer(bool Imprimer);
  TFormBalanceAgee* FEdition = nullptr;
  std::unique_ptr<TFormBalanceAgee> FEditionPropre;
};

}  // namespace kel
