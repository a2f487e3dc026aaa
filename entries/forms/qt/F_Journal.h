// "Journaux" on Qt 6 Widgets: the journal master of the open dossier (entries/forms/Journaux.h holds its rules)
// with its tabs "Général" (name, nature, entry mode, counterpart, the F10 VAT line), "Comptes" (the ten frequent
// accounts and five forbidden roots) and "Options" (the journal's overrides of the dossier's entry options, each
// "D" standing for the dossier's value shown beside it), the column settings and naming masks of the journal,
// its creation and deletion. The companion "Information" window asks for the journal that takes a deleted
// journal's prior-exercise entries.
//
// InstallerFenetresSaisie puts this window in the entry tools' set of windows (entries/forms/FenetresSaisie.h);
// the windows that other folders have not built stay unavailable. Main thread only.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/Journaux.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TAideEnLigne;

class TFormJournal : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormJournal(QWidget* Parent = nullptr);
  ~TFormJournal() override;

  // The journal to open on (empty: the first); after a creation, the created code.
  std::string FJnlCode;
  bool ModeAjout = false;
  bool AjoutOK() const { return FAjoutOK; }
  int ShowModal();
  // The opening: the table positioned (EGestion "Code journal "%s" non trouvé !" for an unknown code), the buttons,
  // the levels panel and the labels; in creation mode the add window.
  void Preparer();
  TKELTable& TableJournal() { return *FTable; }

  // The pending edit posted through the checks before a post; false when the post was abandoned or failed (the
  // edit stays pending).
  bool Valider();
  // False (its warning shown, the "Comptes" tab and the field focused) when frequent account 0 begins with "00".
  bool ControlerCompteFrequent0();
  void Supprimer();

  // The classification-plan chooser of the document store (its chooser by default).
  std::function<bool(std::string& ArbogedCh, int32_t& ArbogedId)> ChoisirPlanClassement;
  // The chart of accounts in selection mode, on the field's value within a range (the chart's picker by default).
  std::function<bool(const std::string& Compte, const std::string& Debut, const std::string& Fin, std::string& Choisi)>
      ChoisirCompte;

  QTabWidget* Onglets;
  TDBEdit* DBEditCode;
  TDBEdit* DBEditLibelle;
  TDBRadioGroup* RadioNature;
  TDBRadioGroup* RadioType;
  TDBRadioGroup* RadioContrepartie;
  // Shown when the programs folder holds the help context file.
  QPushButton* BtnAideContrepartie;
  TDBEdit* DBEditLibContrepartie;
  QPushButton* BtnChampsContrepartie;
  QMenu* MenuChampsContrepartie;
  TDBEdit* DBEditCompteTVA;
  TDBEdit* DBEditTauxTVA;
  TDBCheckBox* CheckJourUnique;
  TDBCheckBox* CheckExtourne;
  QLabel* LabelDateBlocage;
  QGroupBox* GroupeDevise;
  QComboBox* ComboDevise;
  std::array<TDBEdit*, 10> DBEditFrequents{};
  // "..." beside each frequent account and beside the VAT account.
  std::array<QPushButton*, 10> BtnFrequents{};
  QPushButton* BtnCompteTVA;
  std::array<TDBEdit*, 5> DBEditRacines{};
  QLabel* LabelTresorerie;
  std::vector<TDBRadioGroup*> RadioOptions;
  QLabel* LabelNiveaux;
  QWidget* OngletGED;
  TDBEdit* DBEditCheminGED;
  QPushButton* BtnPlanClassement;
  QPushButton* BtnSupprimerPlan;
  QGroupBox* GroupeNommage;
  QLabel* LabelMasquePiece;
  QLabel* LabelColonnes;
  QPushButton* BtnColonnes;
  QPushButton* BtnNommage;
  QPushButton* BtnPremier;
  QPushButton* BtnPrecedent;
  QPushButton* BtnSuivant;
  QPushButton* BtnDernier;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnFermer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  // Set while the warning on frequent account 0 and its way back to the field run.
  bool FControleCompteFrequent0 = false;
  void Construire();
  void AfficherJournal();
  enum TDeplacement { dPremier, dPrecedent, dSuivant, dDernier };
  void Deplacer(TDeplacement Sens);
  void Chercher();
  void AnnulerModification();
  void ChoisirDevise(int Index);
  void ChoisirPlan();
  // Numero 0 to 9 for a frequent account, -1 for the VAT account.
  void ChoisirCompteJournal(int32_t Numero);
  void SupprimerPlan();
  void Ajouter();
  void ParametrerColonnes();
  void ParametrerNommage();
  // A nature or entry mode changed on a journal that has entries of the exercise: the question, then the stored
  // value back (Cancel) or the row posted (OK).
  void QuestionJournalUtilise(TField& Champ);
  // What the nature, the entry mode, the counterpart rule and the dossier's settings show or enable.
  void ActualiserOptions();
  std::unique_ptr<TKELTable> FTable;
  std::unique_ptr<TAideEnLigne> AideContrepartie;
  bool FAfficheDevise = false;
  std::string FNatureStockee, FTypeStockee;
  bool FRetourValeur = false;
  bool FSansCopieWeb = false;
  TDataSource FSource;
  bool FAjoutOK = false;
  bool FPrepare = false;
};

// The journal that takes a deleted journal's prior-exercise entries: empty when cancelled.
class TFormJournalSuppression : public TKELForm {
  Q_OBJECT
public:
  TFormJournalSuppression(const std::string& AncienJnl, const std::vector<TJournalCandidat>& Candidats,
                          QWidget* Parent = nullptr);
  std::string Choisir();

  QLabel* LabelExplication;
  QComboBox* ComboJournal;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuler;
};

// A journal code that an entry form meets, offered for creation in the journal master: true at once for an empty
// or existing code; otherwise whether a journal was created, Code then holding the created journal's code.
bool ProposerCreationJournal(std::string& Code);

// The entry tools' windows this library holds: the journal master only. The program's window start-up extends it
// with the line windows of the libraries above this one.
class TFenetresSaisieJournalQt : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override;
  void AfficherJournal(const std::string& JnlCode) override;
};

// The journal master in the entry tools' windows (the set a form opened without the start-up falls back to).
void InstallerFenetresSaisie();

}  // namespace kel
