// The statement integration settings window (TFormKELBanqueParam, "Paramétrage Intégration des relevés
// bancaires (CFONB)") on Qt 6 Widgets: the allocation rules of the firm ("Général", KEL_BANQUE_PARAM of
// DB_C_COMPTA) and of the open dossier ("Dossier", the same table of DB_D_COMPTA) in one grid, kept in the
// order the allocation tries them; the dossier's switches for the firm rules, the learning and the automatic
// posting of statements. Every post of a rule goes through the row check of accounting/bank/ParamKELBanque.h;
// a refusal shows its message, leaves the row in edit mode and puts the focus on the column named.
// The firm table is edited only with the right "TPRB"; the switches are written when the window closes (the
// threshold and the account of the automatic posting also at once). Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGrilleParamBanque;

class TFormKELBanqueParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormKELBanqueParam(QWidget* Parent = nullptr);
  ~TFormKELBanqueParam() override;

  // Prepares the window (tabs, switches, position on the rule of Compte and Lib when given) and shows it
  // modally.
  int AfficherFeuille(const std::string& Compte = "", const std::string& Lib = "");
  // The preparation alone, without the modal run (also done by AfficherFeuille).
  void Preparer(const std::string& Compte = "", const std::string& Lib = "");

  // ---- What the controls do (the tests call them as the operator's clicks would) ----
  void Deplacer(bool VersLeHaut);
  void Ajouter();
  void Filtrer();
  void CopierRegleDossier();
  // The chooser of the current column ("Jnl", the account columns, "Code Ope"); nothing in other columns.
  void OuvrirChoix();
  // The split rules menu: the kind (0 to 4) chosen for the current row.
  void ChoisirRegle(int Regle);
  // F6 on an account column of the dossier tab, F7 anywhere.
  void ChoisirComptePlan();
  void CopierValeurLigneDessus();
  // The row check of the shown table (nothing outside edit and insert states); false when refused.
  bool ControlerLigne();

  bool OngletDossier() const;
  TKELTable& TableAffichee() const;
  TKELTable& TableCommun() const { return *FTableCommun; }
  TKELTable& TableDossier() const { return *FTableDossier; }
  // PARAMETRE_COMPTA of the open dossier, the data module's table.
  TKELTable& TableParametreCompta() const;
  // The field name of the grid's current column.
  std::string ColonneCourante() const;
  void AllerColonne(const std::string& Champ);

  QTabBar* TabSet;
  TDBGrid* DBGrid;
  QCheckBox* CheckBoxAutoVentil;
  QCheckBox* CheckBoxApprentissage;
  QLabel* LabelApprentissage;
  TDBCheckBox* DBCheckBoxCopierLib;
  QWidget* PanelComptaAuto;
  QRadioButton* RadioCabinet;
  QRadioButton* RadioOui;
  QRadioButton* RadioNon;
  QLabel* LabelCabinet;
  QWidget* PanelSeuil;
  QLineEdit* EditPourcentage;
  QLineEdit* EditCompteAuto;
  QPushButton* BitBtnCompteAuto;
  QLabel* LabelDeplacer;
  QPushButton* BitBtnHaut;
  QPushButton* BitBtnBas;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnPlanComptable;
  QPushButton* BitBtnChoix;  // the chooser button of the current column
  QPushButton* BitBtnRegle;
  QPushButton* BitBtnFermer;
  QComboBox* ComboBoxFiltre;
  QLineEdit* EditFiltre;
  QPushButton* BitBtnFiltre;
  QMenu* PopupMenuRegles;
  QMenu* PopupMenuGrille;
  QAction* MenuSupprimer;
  QAction* MenuCopierDossier;

  // The firm's convention for auxiliary accounts (first character of CAB_CPT09) and automatic-posting settings.
  char ValCpt0 = ' ';
  std::string FCabCptVentilAuto;
  std::string FCabPourcentageAuto;
  bool FCabComptaAutoReleve = false;
  bool FChoixComptaAutoReleve = false;

  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  friend class TGrilleParamBanque;
  // The "Règle" column takes the window's width less 670 pixels.
  void LargeurRegle();
  void Construire();
  void Afficher();
  bool ChangerOnglet(int Index);
  void AppliquerOnglet();
  void EtatBoutons();
  void AfficherComptaAuto();
  char ChoixComptaAuto() const;
  bool ComptaAutoEnVigueur() const;
  void EcrireSeuil();
  void ChoisirCompteAuto();
  bool FermetureAutorisee();
  bool Poster(TKELTable& Table);
  void PosterSansControle(TKELTable& Table);
  void Editer(TKELTable& Table);
  void AvantPost(TMemTable& Table);
  void NouvelleLigne(TMemTable& Table);
  bool FiltrerLigne(TMemTable& Table);
  std::string ColonneCompteDossier() const;
  // Keys of the grid's in-place editor by column; true when the key was handled here.
  bool ToucheEditeur(QLineEdit* Editeur, QKeyEvent* Touche);
  bool ToucheGrille(QKeyEvent* Touche);
  void EcrireChamp(const std::string& Champ, const std::string& Valeur);

  std::unique_ptr<TKELTable> FTableCommun, FTableDossier;
  TDataSource FSourceCommun, FSourceDossier;
  bool FDepRec = false;
  bool FDroitCabinet = false;
  bool FControleSuspendu = false;
  bool EFfectuerScroll = false;
  bool FMiseEnPlace = false;
  std::string FFiltreChamp, FFiltreValeur;
};

}  // namespace kel
