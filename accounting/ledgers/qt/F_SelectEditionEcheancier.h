// The due-date schedule's selection window "Sélection pour l'édition de l'échéancier": the customer or supplier
// side by bounds or by list, the due-date range, the layout by line (sorted by third party, due-date totals only)
// or by ageing columns (with its intervals, kept per dossier in INFOS_FENETRE), totals only, grouping codes,
// payment modes, partial lettering and a collaborator's portfolio. Its checks stop on the control at fault; the
// parameters go to the print form of the chosen layout (accounting/ledgers/qt/IQREcheancier.h), which is computed
// and then previewed or printed. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormEditionEcheancier;
class TFormEditionEcheancierCol;
class TBaseEditionEcheancier;
class TQuickRep;

class TFormSelectEditionEcheancier : public TFicheBDD {
public:
  explicit TFormSelectEditionEcheancier(QWidget* Parent = nullptr);
  ~TFormSelectEditionEcheancier() override;

  // The side to start on and an account to preselect as both bounds, set by the caller before showing.
  bool AfficherClient = true;
  std::string CompteAffiche;

  // The collaborator panel, the account multi-selection and the output, as in the other selection windows: the
  // platform's, TSelectionCompte and the generic preview or the printer by default.
  std::function<bool()> PanneauCollaborateurs;
  std::function<bool(TStringList& Niveaux)> TerminologieCollaborateurs;
  std::function<TStringList(int Niveau)> CollaborateursNiveau;
  std::function<bool(int Categorie, std::string& Liste)> ChoisirListe;
  std::function<void(TQuickRep& Rapport, bool Imprimer)> Sortir;
  // Whether the collaborator may choose the supplier side (the dossier right "CPCC" by default).
  std::function<bool()> DroitFournisseurs;

  TFormEditionEcheancier& EditionLignes();
  TFormEditionEcheancierCol& EditionColonnes();

  void FormShow();
  // The checks, all evaluated; true when all pass.
  bool ControlChargement();
  bool ControlIntervalles();
  void RenseignerEdition();
  bool Apercu();
  bool Imprimer();
  void EditionLigne(bool Etat);

  QCheckBox *CheckBoxC, *CheckBoxF, *CheckBoxDate, *CheckBoxTriTiers, *CheckBoxQueEcheance, *CheckBoxTotalis, *CheckBoxRegroup,
      *CheckBoxModeDePaiement;
  QCheckBox* CheckBoxModes[10];  // in the order of TModeDepaiement
  QRadioButton *RadioButtonBorneCli, *RadioButtonListeCli, *RadioButtonBorneFour, *RadioButtonListeFour, *RadioButtonEdLigne,
      *RadioButtonEdCol, *RadioAvec, *RadioSans;
  QWidget* RadioGroupLettragePartiel;
  QLineEdit *EditRacineDebC, *EditRacineFinC, *EditRacineDebF, *EditRacineFinF, *MemoCptClients, *MemoCptFournisseurs, *MaskEditDateDeb,
      *MaskEditDateFin, *EditDebRegr, *EditFinRegr;
  QLineEdit* EditCol[5];  // EditDebCol1, EditFinCol1 .. EditFinCol4
  QLabel* LabelColDeb[3];  // LabelCol2Deb .. LabelCol4Deb
  QToolButton *BitBtnCliListe, *BitBtnFourListe, *BitBtnRacineDebC, *BitBtnRacineFinC, *BitBtnRacineDebF, *BitBtnRacineFinF, *BitBtnDebRegr,
      *BitBtnFinRegr;
  QWidget* GroupBoxChoixColl;
  QComboBox *ComboBoxTypeColl, *ComboBoxNomColl;
  QPushButton *BitBtnApercu, *BoutonImprimer1, *BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void CoteClick(bool Clients);
  void ModeClick(bool Clients);
  // The end bound of the side checked as an account root of its category: the side's letter comes first.
  void ControlerRacineFin(bool Clients);
  // On each change and exit of an interval edit (Edit): an interval left empty is warned of ("Veuillez saisir un
  // nombre !") and the focus goes back to Edit; otherwise the starts of columns 2 to 4 follow the ends before them.
  // Without an edit (the showing), only the starts follow.
  void MajIntervalles(QLineEdit* Edit, bool Sortie = false);
  void ChargerCollaborateurs();
  // The document-name codes of both print forms: the bounds of each side and of the ticked one, the dates, the
  // grouping codes.
  void RenseignerMasqueDocument();
  bool Executer(bool Imprimer);
  TBaseEditionEcheancier& EditionChoisie();
  TQuickRep& RapportChoisi();
  std::string FSauv[5];
  std::unique_ptr<TFormEditionEcheancier> FLignes;
  std::unique_ptr<TFormEditionEcheancierCol> FColonnes;
};

}  // namespace kel
