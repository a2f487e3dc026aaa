// "Edition de la balance": the window in which a user asks for a trial balance by account, by review cycle or
// as the master sheet, chooses the period, the accounts or cycles, the layout (mask) and the options, and gets
// the chosen prints in the multi-report preview (with the spreadsheet export of the balance by account) or on
// the printer. The checks, periods and account list are the rules of accounting/balances/SelectionBalance.h;
// the computation modules and prints are the process's shared ones. The last mask used is kept per user.
// Main thread, an open dossier.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/balances/SelectionBalance.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {

class TQuickRep;
class TFrameSelectionSectionAna;

class TFormSelectEditionBalance : public QDialog {
  Q_OBJECT
public:
  explicit TFormSelectEditionBalance(QWidget* Parent = nullptr);
  ~TFormSelectEditionBalance() override;

  // A cycle preset by the caller (cleared when the window closes).
  std::string FCycle;
  // Preset for the customers' amounts due of the VAT return of that month and year (cleared at show).
  bool FDusClients = false;
  int16_t FMoisDeclTVA = 0, FAnneeDeclTVA = 0;
  // The chosen lists ("code;code;"), or a marker that matches no account.
  std::string RetourClients, RetourFour, RetourGen;
  TPeriodes PeriodeEdition{};
  // Whether the connected collaborator holds a function on the open dossier (the dossier's rights by default).
  std::function<bool(const std::string& Fonction)> Autorise;
  // The collaborator panel: whether the open dossier is the firm's own on the client platform, the platform's
  // level labels (false when it cannot be reached) and the firm's collaborators at a level. Set to the
  // platform's by default.
  std::function<bool()> PanneauCollaborateurs;
  std::function<bool(TStringList& Niveaux)> TerminologieCollaborateurs;
  std::function<TStringList(int Niveau)> CollaborateursNiveau;

  // Shows the window modally on the balance by account, with the accounts of each category given preset in
  // list mode (a null list leaves its category as it is); with FCycle, on the cycle instead.
  void AfficherFeuille(const TStringList* SLJComptesC = nullptr, const TStringList* SLJComptesF = nullptr,
                       const TStringList* SLJComptesG = nullptr);
  // What showing the window does (the presets applied).
  void FormShow();
  // "&Aperçu" (false) or "&Imprimer..." (true): the checks, the run and the prints; false when a check or an
  // empty balance stopped it.
  bool Apercu(bool Imprimer);
  // The reports the last preparation listed.
  const std::vector<TQuickRep*>& Rapports() const { return FRapports; }

  TTypeEditionBalance TypeEdition() const;
  void ChoisirType(TTypeEditionBalance Type);

  QComboBox *ComboBoxExercice, *ComboBoxMasque, *ComboBoxLangue;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin;
  QCheckBox *CheckBoxArreter, *CheckBoxRecap, *CheckBoxRevises, *CheckBoxSupervises, *CheckBoxExclureODS, *CheckBoxNonMouv,
      *CheckBoxAnalytique;
  // The analytic sections, active while "Comptabilité analytique" is ticked.
  TFrameSelectionSectionAna* FrameSectionAna;
  QRadioButton *RadioSoldeAucun, *RadioSoldeN, *RadioSoldeNN1;
  QRadioButton *RadioButtonCompte, *RadioButtonCycle, *RadioButtonFM;
  // Balance by account.
  QCheckBox *CheckBoxClient, *CheckBoxFournisseur, *CheckBoxGeneraux, *CheckBoxTotalSSClasse, *CheckBoxTVAEncais, *CheckBoxTVADE,
      *CheckBoxColGene;
  QLineEdit *EditDebClient, *EditFinClient, *EditDebFour, *EditFinFour, *EditDebGen, *EditFinGen;
  QRadioButton *RadioBorneCl, *RadioListeCl, *RadioBorneFou, *RadioListeFou, *RadioBorneGen, *RadioListeGen;
  QPlainTextEdit *MemoClients, *MemoFour, *MemoGen;
  // "..." beside each bound: the account chooser, or the multi-selection for the end bound in list mode.
  QPushButton *BoutonDebClient, *BoutonFinClient, *BoutonDebFour, *BoutonFinFour, *BoutonDebGen, *BoutonFinGen;
  // Balance by cycle.
  QCheckBox *CheckBoxChoixCycles, *CheckBoxDetailCF, *CheckBoxColGnxCyc;
  QLineEdit *EditCycleDeb, *EditCycleFin;
  QPushButton *BoutonCycleDeb, *BoutonCycleFin;
  // Master sheet.
  QCheckBox *CheckBoxChoixCyclesFM, *CheckBoxDetailCFFM, *CheckBoxColGnxFM, *CheckBoxNoteCycle, *CheckBoxSautPage;
  QLineEdit *EditCycleDebFM, *EditCycleFinFM;
  QPushButton *BoutonCycleDebFM, *BoutonCycleFinFM;
  // "Clients du collaborateur interne".
  QGroupBox* GroupBoxChoixColl;
  QComboBox *ComboBoxTypeColl, *ComboBoxNomColl;
  QPushButton *BitBtnApercu, *BitBtnImprimer, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Evenement) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  struct TCategorie {
    QCheckBox* Case;
    QLineEdit *Deb, *Fin;
    QRadioButton *Borne, *Liste;
    QPlainTextEdit* Memo;
    std::string* Retour;
    std::string Premier, Dernier;
    QPushButton *BoutonDeb, *BoutonFin;
  };
  void ExerciceChange();
  void LibelleArreter();
  void TypeChange();
  void CategorieClick(TCategorie& C);
  void ModeClick(TCategorie& C);
  void ChoixCyclesClick(QCheckBox* Case, QLineEdit* Deb, QLineEdit* Fin);
  void ChoisirBorne(TCategorie& C, bool Fin);
  void ChoisirCycle(QLineEdit* Edit);
  void MajBoutons();
  void AnalytiqueClick();
  void MajPanneauCollaborateurs();
  void GestionChoixCollaborateurs();
  bool Preparer();
  // The filing plan's names; the titles they replace go into Avant.
  void NommerDocuments(std::vector<std::pair<TQuickRep*, std::string>>& Avant);
  TCategorieSelectionBalance Selection(const TCategorie& C) const;

  TCategorie FCategories[3];
  const TStringList* FSLJ[3] = {nullptr, nullptr, nullptr};
  std::vector<TQuickRep*> FRapports;
  bool FPanneauPossible = false;
  bool AnaDejaCharge = false;
};

}  // namespace kel
