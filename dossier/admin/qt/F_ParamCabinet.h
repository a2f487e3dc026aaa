// "Paramètres comptables au niveau du cabinet" (TFormParamCabinet) on Qt 6 Widgets: the open firm's
// CABINET_PARAMETRE row and the PARAMETRAGE row bound to the window's controls, the application-wide
// bank-statement switches, and the closing steps of dossier/admin/ParametresCabinet.h that run whatever
// button closed it. The EDI windows set one of the Appel flags to bring the matching e-mail address
// forward. Main thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <map>
#include <string>

#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "dossier/admin/qt/ChampsLies.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormParamCabinet : public TKELForm {
  Q_OBJECT
public:
  explicit TFormParamCabinet(QWidget* Parent = nullptr);
  ~TFormParamCabinet() override;

  bool AppelEDITVA = false, AppelEDIPAYE = false, AppelEDIREQUETE = false, AppelEDIPART = false;
  int ShowModal();

  // The controls by the column they show (tests and callers reach them by name).
  TDBEdit* Edit(const std::string& Colonne) const { return FChamps.Edits.at(Colonne); }
  TDBCheckBox* Case(const std::string& Colonne) const { return FChamps.Cases.at(Colonne); }
  TDBRadioGroup* Choix(const std::string& Colonne) const { return FChamps.Groupes.at(Colonne); }

  QTabWidget* Onglets;
  QWidget* OngletTeletransmission;
  QWidget* OngletGED;
  QGroupBox* GroupeOGA;
  QRadioButton* RadioSigne;
  QRadioButton* RadioNonSigne;
  QCheckBox* CheckScrap;
  QGroupBox* GroupeScrap;
  QLineEdit* EditMdpScrap;
  QLineEdit* EditSeuil;
  QLineEdit* EditCompteVentil;
  QPushButton* BtnCompteVentil;
  QPushButton* BtnColonnes;
  QPushButton* BtnNommagePieces;
  QLineEdit* EditMasqueLibelle;
  QPushButton* BtnBalises;
  QPushButton* BtnDossier;
  QCheckBox* CheckBqDoublon;
  QCheckBox* CheckBqAffect;
  QPushButton* BtnAnnuler;
  QPushButton* BtnFermer;
  // "Supprimer" of each classification plan, by suffix ("_AC", "_VE", "_FEC", "_SAUVE").
  std::map<std::string, QPushButton*> BtnSupprimerPlan;
  std::map<std::string, QLineEdit*> CheminPlan;

protected:
  void showEvent(QShowEvent* Event) override;
  void reject() override { Fermer(); }
  void done(int Resultat) override;

private:
  void Preparer();
  void Fermer();
  void Annuler();
  void QuitterSaisie(bool Garder);
  bool ConfirmerFermeture();
  void EtapesFermeture();
  void ActiverComptaAuto();
  void SeuilQuitte();
  void AfficherPlans();
  void ChoisirCompteVentil();
  void NommerPieces();
  TMemTable& Cabinet() const;
  QWidget* Page(const QString& Titre);

  TDataSource FSourceCabinet, FSourceParametrage;
  TChampsLies FChamps;
  std::string FMasqueLibelle, FRecupMasqueLibelle;
  bool FChoixComptaAutoReleve = false;
  bool FEtapesFaites = false;
  bool FDroitScrap = false;
};

}  // namespace kel
