// "Gestion des environnements" (TFormConfiguration) on Qt 6 Widgets: choosing, adding, editing, renaming and
// deleting the environments of the installation, one directory set at a time, over the rules of
// dossier/admin/GestionEnvironnements.h and dossier/admin/ServeursSQL.h. Only the production menu may change
// the list; any other program shows the default environment and writes it back as the default on closing.
// Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <map>
#include <string>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_EnvironnementKELRepertoires.h"

namespace kel {

class TFormConfiguration : public QDialog {
  Q_OBJECT
public:
  explicit TFormConfiguration(QWidget* Parent = nullptr);

  // Saves the window: the typed values into the set, the set written with a reload, the commons folder
  // prepared; the set's number becomes its label's index in the choice.
  bool EnregistrerConfig();
  // The checks before any save, in their order; a refusal shows its message, tab and field.
  bool VerifierSaisie();

  TConfigRep ConfigRep;
  bool UserAdmin = false;
  bool NouvelleConfig = false;
  bool EstModifEnCours = false;
  bool EstAvanceVisible = false;
  bool EstAffichageCharge = false;
  bool EstModifNonSauvegardees = false;
  bool EstFermetureForcee = false;
  std::string RepExeSpec;
  std::string SrvSQLCommunsEnCours, SrvSQLDossiersEnCours;
  TAppliEnv AppliEnvEnCours = taeProduction;

  QComboBox* ComboEnvironnement;
  QLabel* LabelNumero;
  QPushButton* BtnAjouter;
  QPushButton* BtnModifier;
  QLabel* LabelDeploye;
  QLabel* LabelNonDisponible;
  QLabel* SigneDeploye;
  QTabWidget* Onglets;
  QWidget* PanneauCentral;
  QWidget* OngletProduction;
  QWidget* OngletPraxova;
  QWidget* OngletDOS;
  QWidget* OngletPreferences;
  QLabel* LabelProgrammes;
  QLineEdit* EditProgramme;
  QLineEdit* EditProgrammeSpec;
  QLineEdit* EditRacine;
  QPushButton* BtnRacine;
  QGroupBox* GroupeCompta;
  QLineEdit* EditSrvCommuns;
  QLineEdit* EditSrvDossiers;
  QPushButton* BtnTesterCommuns;
  QPushButton* BtnTesterDossiers;
  // Beside the SQL servers while the firm-client database is missing; beside the firm-client server in the
  // production menu; in the Praxova tab while that database is missing.
  QLabel* SigneSrvCommuns;
  QLabel* SigneSrvDossiers;
  QLabel* SignePraxova;
  QLabel* LabelPraxovaInactif;
  QPushButton* BtnAvance;
  QWidget* PanneauAvance;
  QLineEdit* EditCommun;
  QLineEdit* EditCompta;
  QLineEdit* EditPaie;
  QLineEdit* EditImageFond;
  QLineEdit* EditEtats;
  QLineEdit* EditImages;
  QLineEdit* EditTemporaire;
  QLineEdit* EditTransfert;
  QLineEdit* EditTresquin;
  QCheckBox* CheckGED;
  QWidget* PanneauGED;
  QLineEdit* EditCheminGED;
  QCheckBox* CheckForcerCodeCabinet;
  QLineEdit* EditServeurPraxova;
  QLineEdit* EditBasePraxova;
  QLineEdit* EditDOSProgramme;
  QLineEdit* EditDOSCommun;
  QLineEdit* EditDOSCompta;
  QLineEdit* EditDOSPaie;
  QLineEdit* EditDOSGestCab;
  QLineEdit* EditDOSTemporaire;
  QCheckBox* CheckVerifierMaj;
  QCheckBox* CheckActuCompta;
  QCheckBox* CheckActuPaie;
  QWidget* PanneauZoom;
  QPushButton* BtnZoomPlus;
  QPushButton* BtnZoomMoins;
  QPushButton* BtnZoomNormal;
  QLabel* LabelZoom;
  QCheckBox* CheckConfigMaj;
  QCheckBox* CheckRecupParamPerso;
  QWidget* PanneauParamDefaut;
  QPushButton* BtnDefinirDefaut;
  QPushButton* BtnReprendreDefaut;
  // The shared defaults saved from this workstation's environments, or brought back over them.
  void DefinirParametrageParDefaut();
  void ReprendreParametrageParDefaut();
  QWidget* PanneauBas;
  QPushButton* BtnFermer;
  QPushButton* BtnValider;
  QPushButton* BtnSupprimer;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void reject() override { close(); }

private:
  void Ouvrir();
  void RemplirChoix();
  void AfficherEnvironnement();
  void PasserEnModification(bool Modification);
  void SaisirConfigRep(TConfigRep& Config) const;
  bool RenommerEnvironnement(const std::string& Nom);
  void ChangerEnvironnement(int Index);
  void Ajouter();
  void Supprimer();
  void Valider();
  void Tester(bool Dossiers);
  void ServeurModifie(bool Dossiers);
  void RacineQuittee();
  void ConfigMajBasculee(bool Coche);
  void GEDBasculee(bool Coche);
  void AfficherZoom();
  void AfficherSignesPraxova();
  void Modifie();
  void InitialiserRepertoires();
  void EnregistrerCommeDefaut(const TConfigRep& Config);
  bool EnvironnementDeploye() const;
  QLineEdit* Champ(const std::string& Nom) const;
  QLineEdit* Dossier(const QString& Libelle, QWidget* Parent, class QGridLayout* Grille, int Ligne, const char* Nom);
  bool ServeursEditables() const;
  std::string LibelleAffiche() const;

  // The folder fields by the set's value names, in the order the checks read them.
  std::map<std::string, QLineEdit*> FChamps;
  // The label and "..." button of each folder field's row.
  std::map<QLineEdit*, std::vector<QWidget*>> FLignes;
  void MontrerLigne(QLineEdit* Edit, bool Visible);
  bool FMsix = false;  // the suite runs as a package: its programs and report layouts come from it
  std::string FAncienneValeurRepDonnees;
  bool FRemplissage = false;
};

// The component that opens the window: the tab shown first (reset after each showing) and the shared-defaults
// buttons.
class TConfiguration {
public:
  int AffichageOnglet = 0;
  bool BoutonsParamDefaut = true;
  void Executer(QWidget* Parent = nullptr);
};

// Gives the commons' start-up configuration this window, which it opens when no environment can be found;
// a program with an operator calls it before opening the commons.
void InstallerFenetreConfiguration();

}  // namespace kel
