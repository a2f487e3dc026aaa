// The recipients of the EDI filings ("Gestion des destinataires", TFormGestionDestinataire: the DESTINATAIRE
// table of the accounting commons, filtered by the use the window is opened for) and the partner relays
// ("Partenaire EDI", TFormRensSuppEDITDFC: TRANSFERT_EDILIASSE, the chosen one stored in the dossier setting
// PAR_INFO_TRANS). Qt 6 Widgets; main thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

// The use the recipients window is opened for.
enum TTypeUtilisation : uint8_t { tuEDITDFC, tuEDITVADGI, tuEDITVAOGA, tuEDIPAYEDGI, tuEDIPAYEOGA, tuAutres };

// The recipient type of each item of the type choice (item 6, "SIE", except for the tax package).
const char* CodeTypeDestinataire(int Item);

class TFormGestionDestinataire : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionDestinataire(QWidget* Parent = nullptr);
  ~TFormGestionDestinataire() override;

  TTypeUtilisation TypeUtilisation = tuAutres;
  std::string DestCode;

  // Opens the window modally for TypeUtilisation and DestCode; for an OGA choice without any OGA recipient,
  // the warning "Aucun destinataire OGA existant !" instead (mrCancel).
  int AfficherFeuille();
  TKELTable& TableDEST() { return *FTable; }
  // The filter of the use, as the window applies it when shown.
  std::string FiltreUtilisation() const;
  void GestionAffichage();
  void CheckBoxEnvoiDirectClick();

  QComboBox* ComboBoxType;
  TDBEdit* DBEditCode;
  TDBEdit* DBEditLib;
  QLabel* LabelLib;
  TDBEdit* DBEditSiren;
  TDBEdit* DBEditNic;
  QGroupBox* GroupBoxAdresse;
  TDBEdit* DBEditNumVoie;
  TDBEdit* DBEditNomVoie;
  TDBEdit* DBEditCplt;
  TDBEdit* DBEditCP;
  TDBEdit* DBEditVille;
  QLabel* LabelPays;
  TDBEdit* DBEditPays;
  QLabel* LabelNomExpert;
  TDBEdit* DBEditNomExpert;
  QGroupBox* GroupBoxInfos;
  QLabel* LabelNumero;
  QLineEdit* EditNumero;
  QCheckBox* CheckBoxEnvoiDirect;
  QGroupBox* RadioGroupSupport;
  QRadioButton* RadioFTPS;
  QRadioButton* RadioCFT;
  QCheckBox* CheckBoxSecurisation;
  QWidget* PanelNavigation;
  QPushButton* BtnPrecedent;
  QPushButton* BtnSuivant;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Construire();
  void ChoisirType(int Item);
  void ChoisirSupport(int Item);
  void EcrireNumero();
  void AjouterDestinataire();
  void SupprimerDestinataire();
  void Fermer();
  std::string TypeCourant() const;

  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  QButtonGroup* FGroupeSupport = nullptr;
  bool Chargement = false;
  bool FSecurisation = false;
};

class TFormRensSuppEDITDFC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRensSuppEDITDFC(QWidget* Parent = nullptr);
  ~TFormRensSuppEDITDFC() override;

  TKELTable& TablePartenaire() { return *FTable; }
  // "Sé&lection": refused while the relay number is empty; else the row is posted and becomes the dossier's
  // partner, and the window closes with OK.
  void Selectionner();

  TDBEdit* DBEditJuridique;
  TDBEdit* DBEditRS;
  TDBEdit* DBEditNumRelais;
  TDBEdit* DBEditNumVoie;
  TDBEdit* DBEditNatVoie;
  TDBEdit* DBEditCplt;
  TDBEdit* DBEditBureau;
  TDBEdit* DBEditPostal;
  TDBEdit* DBEditCommune;
  QPushButton* BitBtnSelection;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
};

}  // namespace kel
