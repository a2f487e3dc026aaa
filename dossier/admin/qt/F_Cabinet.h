// "Cabinet" (TFormCabinet) on Qt 6 Widgets: the rows of the commons table CABINET browsed, searched, added,
// edited and deleted, over the rules of dossier/admin/Cabinet.h (the checks before each post, the scrambled
// passwords moving between the row and their edits, who may be deleted); "Duplication des informations
// cabinet" (TFormCabinetDuplication) copying another firm's settings onto the firm shown; and TCabinet, the
// component that opens the window with the caller's "Paramètres..." action. Main thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "dossier/admin/Cabinet.h"
#include "ui/qt/ControlesDonnees.h"
#include "dossier/admin/qt/ChampsLies.h"
#include "dossier/admin/qt/FicheCommune.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCabinet : public TFicheCommune {
  Q_OBJECT
public:
  explicit TFormCabinet(QWidget* Parent = nullptr);
  ~TFormCabinet() override;

  TKELTable& TableCABINET() const { return *FTable; }
  // What the checks read of the running program; filled at showing from the installation, a test may set it.
  TContexteCabinet Contexte;
  bool ContexteFixe = false;
  // Moves to a row as the navigator does (the passwords written first when they changed).
  void Aller(const std::function<void()>& Deplacement);
  // Posts the row through the checks; false (the row left as typed) when one fails.
  bool Valider();
  void Supprimer();
  void Dupliquer();
  // "&Ajouter...": a new firm by its code (refused when it exists).
  void AjouterCabinet();
  // "&Chercher...": the pending edits posted, then the firm chosen by its code.
  void Chercher();
  void ChoisirPays() override;

  QWidget* OngletSignaletique;
  QWidget* OngletAutres;
  QWidget* OngletJeDeclare;
  QWidget* OngletSycomore;
  QWidget* OngletNetEntreprises;
  QWidget* OngletASPOne;
  QLineEdit* EditMDPWSJdc;
  QLineEdit* EditMDPWSJdcPaie;
  QLineEdit* EditMDPWSASPone;
  QLineEdit* EditMDPWSSyco;
  QLineEdit* EditMDPNetEntreprise;
  QLineEdit* EditClePDF;
  QCheckBox* CheckClePDF;
  QCheckBox* CheckSycomore;
  QCheckBox* CheckViseur;
  QLabel* LabelDossierPublie;
  QLabel* LabelServeurInaccessible;
  QLabel* LabelAvertissementTest;  // over the Net-Entreprises test-server box, shown with it
  // The groups whose visibility follows the installed applications and the application at work.
  QWidget* GroupeSuiviCompta;
  QWidget* GroupeSuiviPaie;
  QWidget* GroupeReleves;
  QWidget* GroupeSycomoreReleves;
  QWidget* GroupeJeDeclareCompta;
  QWidget* GroupeJeDeclarePaie;
  QLineEdit* EditPays;
  QPushButton* BtnAjouter;
  QPushButton* BtnChercher;
  QPushButton* BtnSupprimer;
  QPushButton* BtnDupliquer;
  QPushButton* BitBtnParametre;
  QPushButton* BtnAnnuler;
  QPushButton* BtnFermer;
  std::function<void()> SurParametrage;

protected:
  void showEvent(QShowEvent* Event) override;
  void reject() override;
  void done(int Resultat) override;
  void KeyDown(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Preparer();
  void AfficherAdresse();
  void AfficherLiaisonPraxova();
  void ChoisirOuiPraxova();
  void QuitterChamp(QObject* Champ);
  void ApresDeplacement();
  void EcrireMotsDePasse();
  void QuitterSaisie();
  void AfficherPDF();
  void AfficherType();
  TMotsDePasseCabinet MotsDePasse() const;
  void Deplacer(const std::function<void()>& Deplacement) override { Aller(Deplacement); }

  bool FDeplacement = false;
  bool FAfficherCocheNetEntrerprise = false;
  bool FSynchronisation = false;
};

class TFormCabinetDuplication : public TKELForm {
  Q_OBJECT
public:
  explicit TFormCabinetDuplication(QWidget* Parent = nullptr);
  ~TFormCabinetDuplication() override;
  TKELTable* TableCabinetDest = nullptr;
  bool ComptaInstallee = true, PaieInstallee = false;
  int ShowModal();
  void Valider();

  QLineEdit* EditSource;
  QPushButton* BtnSource;
  QCheckBox* CheckSignaletique;
  QCheckBox* CheckAutres;
  QCheckBox* CheckJeDeclare;
  QCheckBox* CheckSycomore;
  QCheckBox* CheckNetEntreprise;
  QCheckBox* CheckASPOne;
  QCheckBox* CheckCompta;
  QCheckBox* CheckPaie;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuler;
  std::string CodeSource;

private:
  std::unique_ptr<TKELTable> FSources;
  TDataSource FSourceSources;
};

class TCabinet {
public:
  TCabinet();
  ~TCabinet();
  // Shows the "&Paramètres..." button only with a handler.
  void SetSurParametrage(std::function<void()> Action);
  bool Executer();
  TFormCabinet& Fenetre() { return *FFenetre; }

private:
  std::unique_ptr<TFormCabinet> FFenetre;
};

}  // namespace kel
