// "Saisie, modification d'une subvention" on Qt 6 Widgets: the card of one investment subsidy (SUB_EQUIP of the
// dossier's revision base) with its accounts, amount, dates, asset, leasing flag, duration, mode, coefficient and
// rate, its analytic split (a page offered with analytic accounting) and comment, and its release plan (SUB_ETAL)
// rebuilt when the subsidy is left or the card closed, once its data changed or its plan is missing. A new subsidy without asset is incomplete: it is neither saved nor kept. The
// rules are assets/subsidies/SaisieSubvention.h's. Main thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/subsidies/SaisieSubvention.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDBCheckBox;
class TDBEdit;
class TDBEditMonnaie;
class TDBMemo;
class TDBNavigator;
class TDBRadioGroup;
class TFrameSaisieAnaOri;
class TKELTable;
class TBoutonGED;
class TMenuGEDFiche;

// The subsidy prints' parameter window, opened on one print (0 the list, 1 the characteristics, 2 the follow-up,
// 3 the spreading plan) with a preselected bound (empty: none). It lives above the card: the window start-up
// fills it; the card's "&Edition" stays hidden while it is empty.
using TOuvrirEditionSubvention = std::function<void(QWidget* Parent, int Edition, const std::string& Preselection)>;
void DefinirEditionSubvention(TOuvrirEditionSubvention Ouvrir);
bool EditionSubventionInstallee();

class TFormSaisieSubventionEquipement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieSubventionEquipement(QWidget* Parent = nullptr);
  ~TFormSaisieSubventionEquipement() override;

  // Shows the card on the subsidy (a creation when empty or not found); the code the card ends on, empty when
  // an incomplete creation was left.
  std::string AfficherFeuille(const std::string& CodeSubvention);

  // Prefill of a creation from an asset (FNumImmo, FLibelle) or from a journal entry on a subsidy account (its
  // date, label FLibelle, account and amount).
  bool FSaisieImmo = false;
  std::string FNumImmo, FLibelle;
  bool FSaisieComptable = false;
  TDateTime FDate = 0;
  std::string FCompte;
  Currency FMontant;

  TDBNavigator* Navigateur;
  TDBEdit *DBEditSUB_CODE, *DBEditSUB_OBJET, *DBEditSUB_ORGANISME, *DBEditDateOctroi, *DBEditDateVersement,
      *DBEditDateDebut, *DBEditIM_NUM, *DBEditCoeff, *DBEditTaux;
  TDBEditMonnaie* DBEditMontant;
  std::array<QLineEdit*, 3> EditsComptes;
  QLabel *LabelFinReprise, *LabelDateFin, *LabelImmo;
  // The asset's account and its label; the information icons of the account fields (their roots).
  QLabel *LabelCptImmo, *LabelLibCptImmo;
  std::array<QLabel*, 3> InfosComptes;
  TDBCheckBox* DBCheckBoxCreditBail;
  QGroupBox *GroupBoxDuree, *GroupBoxAmortissement;
  QLineEdit *EditAnnees, *EditMois;
  QLabel* LabelMois;
  TDBRadioGroup* DBRadioGroupMode;
  QPushButton *BitBtnTx, *BitBtnFermer, *BitBtnChercher, *BitBtnChoixImmo;
  // "&Edition" and its four items, in the order of the prints above.
  QToolButton* BitBtnEdition;
  std::array<QAction*, 4> ActionsEdition{};
  std::array<QPushButton*, 3> BitBtnChoixComptes;
  std::array<QLabel*, 3> LabelsComptes;
  QLabel* LabelCoeff;
  TDBMemo* DBMemoCommentaire;
  // The pages "Analytique" (shown with analytic accounting: the sections or distribution key of the subsidy,
  // checked and stored at its save) and "Commentaire".
  QTabWidget* PageControl;
  QWidget *OngletAnalytique, *OngletCommentaire;
  TFrameSaisieAnaOri* FrameAnalytique;
  // The subsidy's document in the store (DAA_ID, DOC_INCLUS_DA): the button, the card's menu on it, and the image
  // shown while a document is linked (a double click opens it).
  TMenuGEDFiche* DocumentGED;
  TBoutonGED* BoutonGED;
  QLabel* ImageDocument;
  TKELTable& TableSUB_EQUIP() const { return *FTableSUB_EQUIP; }
  bool SortirSansEnregistrer() const { return FSortirSansEnregistrer; }

  // The coefficient and rate of the typed duration and mode (not for a leasing subsidy).
  void CalculerTaux();
  // The asset's release settings taken into the record.
  void ReprendreImmo();
  // "&Chercher...": the subsidy chosen once the current one validates.
  void Chercher();
  // The asset "..." chooser: the subsidy takes the asset chosen and its release settings.
  void ChoisirImmo();
  // An "&Edition" item: the record validated and its plan rebuilt when needed, then the print's window with the
  // subsidy (characteristics, plan) or its asset's account (follow-up) preselected.
  void Editer(int Edition);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Demarrer();
  void ChargerFiche();
  void AfficherCreditBail();
  void CalculerDateFinReprise();
  void AvantEnregistrement();
  bool QuitterEnregistrement();
  void RecalculerEtalement();
  TValeursEtalement ValeursCourantes() const;
  void QuitterDuree(QLineEdit* Edit);
  void EnEdition();
  void AfficherCoefficient();
  void AfficherImmo();
  void AfficherDocument();
  void AfficherLibellesComptes();
  void QuitterCompte(size_t Indice);
  void ControlerDateOctroi();

  std::unique_ptr<TKELTable> FTableSUB_EQUIP, FTableSUB_ETAL;
  TDataSource FSource;
  TRacinesSubvention FRacines;
  std::string FCodeSubvention;
  bool FAjouter = false;
  bool FSortirSansEnregistrer = false;
  bool FDejaControler = false;
  bool FChargement = false;
  bool FFermetureAcceptee = false;
  TValeursEtalement FValeurs;
  // The date field's value when the cursor entered it.
  TDateTime FDateEntree = 0;
};

}  // namespace kel
