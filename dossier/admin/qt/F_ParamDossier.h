// "Paramètres comptables du dossier" (TFormParamDossier) on Qt 6 Widgets: the open dossier's parameter row
// (its own table over PARAMETRE_COMPTA, PARAMETRE_PAIE or PARAMETRE, whichever the base has) bound to the
// controls of ten tabs, shown modal on a tab (AfficherOnglet) or on the banks alone (AfficherFeuille). Every
// showing saves the values the closing compares with, opens the asked tab, writes the firm's values beside
// the "Cabinet" choices and applies the collaborator's rights; every request to close runs the closing of
// dossier/admin/ParamDossier.h, which may keep the window open. One instance lives in the form registry
// (FormParamDossier). Main thread, an open dossier.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <map>
#include <memory>
#include <string>

#include "dossier/admin/ListeBanquesDossier.h"
#include "dossier/admin/ParamDossier.h"
#include "platformlink/qt/ChoixNoeudGED.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMDP.h"
#include "ui/qt/KELFormes.h"
#include "dossier/admin/qt/ChampsLies.h"

namespace kel {

class TKELTable;
class TKELQuery;

class TFormParamDossier : public TKELForm {
  Q_OBJECT
public:
  enum TOnglet { oGeneral, oSaisie, oExercices, oRevision, oDestinataires, oROF, oBanque, oJedeclare, oGED, oASPone, oNombre };

  explicit TFormParamDossier(QWidget* Parent = nullptr);
  ~TFormParamDossier() override;

  // Shown modal on the tab of that index (the next showing opens "Général" again).
  void AfficherOnglet(int NumOnglet);
  // Shown modal; BanqueUniquement: the "Banque" tab alone, without its upper panel, until the close.
  void AfficherFeuille(bool BanqueUniquement);
  // The showing's steps without the modal loop (showEvent runs them); the business exception when the
  // dossier's row is missing from the commons.
  void Preparer();
  // Back to the state of creation: the prior-exercise boxes set again at the next showing, the saved values
  // taken again, the receipts-and-expenses handlers detached (the registry's instance between two uses).
  void Reinitialiser();

  TKELTable& Parametre() const { return *FTable; }
  const TEtatParamDossier& Etat() const { return FEtat; }
  bool Init() const { return FInit; }
  bool BanquesSeules() const { return FAfficherQueBanques; }
  bool AnaPresent() const { return FAnaPresent; }
  bool EcrituresPresentes() const { return FEcrituresPresentes; }
  bool GestionnairesAttaches() const { return FGestionnairesAttaches; }
  int OngletDemande() const { return FOnglet; }
  int IdxRappEnCours() const { return FIdxRappEnCours; }
  // The dossier's own PARAMETRE, for the columns the edited table lacks (the edited table itself when it is
  // PARAMETRE).
  TKELTable& ParametreDossier() const { return FTableDossier ? *FTableDossier : *FTable; }

  TDBEdit* Edit(const std::string& Colonne) const { return FChamps.Edits.at(Colonne); }
  TDBCheckBox* Case(const std::string& Colonne) const { return FChamps.Cases.at(Colonne); }
  TDBRadioGroup* Choix(const std::string& Colonne) const { return FChamps.Groupes.at(Colonne); }
  // The tab's page (its visibility is the tab's).
  QWidget* Page(TOnglet Onglet) const { return FPages[Onglet]; }
  bool OngletVisible(TOnglet Onglet) const { return Onglets->isTabVisible(Onglet); }

  QTabWidget* Onglets;
  QPushButton* BtnFermer;
  // "Général"
  QLabel* LabelLongueurCabinet;
  QLabel* LabelEditionDefinitive;
  QCheckBox* CasePasExprimeEuros;
  QCheckBox* CaseRepriseCabinet;
  QLabel* LabelMultiDeviseImpossible;
  QGroupBox* GroupeNouveauPlan;
  QGroupBox* GroupeRelances;
  QLabel* LabelAnalytiqueImpossible;  // "Gestion analytique impossible", while the web copy is connected  // "Relances et règlements clients "
  TDBEdit* EditMission;
  QPushButton *BtnMission, *BtnAucuneMission;
  QGroupBox* GroupeDeclarationTVA;
  QPushButton *BtnCompteDebit, *BtnCompteCredit, *BtnJournalContrepartie, *BtnCompteValidation;
  // "Nombre de lignes saisies" (here) and "Nombre de lignes analytiques" ("Saisie"): N, then N+1.
  QLabel *LabelLignes[2] = {}, *LabelLignesAnalytiques[2] = {};
  QPushButton *BtnNombreLignes, *BtnNombreLignesAnalytiques;
  // "Saisie"
  QCheckBox* CaseAnalytique;
  QGroupBox* GroupeAnalytique;
  QPushButton* BtnAssistantVirtuel;
  QSpinBox* SpinNiveaux;
  QGroupBox* GroupeImportJafo;
  QLineEdit* EditImportJafo;
  QPushButton* BtnModifierImportJafo;
  QGroupBox* GroupeComptaAutoReleve;
  QRadioButton* RadiosAutoReleve[2] = {};
  QPushButton* BtnAutoReleve;
  QPushButton* BtnChampsLibres;
  // The question mark: the public document on the wording of entry labels.
  QPushButton* BtnAideLibelles;
  QWidget* GroupeSupervision;
  // "Exercices antérieurs": box N-i
  QCheckBox* CasesExercice[9] = {};
  // "Révision"
  QGroupBox* GroupeDateRevision;
  QWidget* GroupeAssistantTVA;
  QWidget* PanneauRevisionCabinet;
  QPushButton* BtnJournalRevision;
  QLabel* LabelJournalRevision;
  // "i-Volta": the company's own entries locked before a date.
  QGroupBox* GroupeIVolta;
  QCheckBox* CaseBlocageEntreprise;
  // "Code dossier dans Paylora": shown when the payroll application is installed.
  QGroupBox* GroupeDossierPaie;
  QPushButton *BtnDossierPaie, *BtnEffacerDossierPaie;
  // "Code dossier dans QUIB Paie": shown instead when the separate payroll product is there.
  QGroupBox* GroupeDossierPaieExterne;
  TDBEdit* EditDossierPaieExterne;
  // The firm's payroll dossiers (DOS_CODE, RSDOS), parameter CABINET.
  TKELQuery& QueryDossierPaie() const { return *FQueryDossierPaie; }
  // "Destinataires": S.I.E., adviser and approved centre, each a recipient of its type.
  struct TGroupeDestinataire {
    const char *Colonne, *Type;
    QLineEdit* Code;
    QLabel *Nom, *Ville, *Tel, *Agrement;
    QPushButton *BtnChoisir, *BtnAucun;
  };
  TGroupeDestinataire Destinataires[3] = {};
  QLineEdit* EditSituationTVA;
  QPushButton *BtnSituationTVA, *BtnAucuneSituationTVA;
  QLabel *LabelCoefDeduc, *LabelPourcent;
  TDBCheckBox* CaseAdherentSansConseil;
  // The VAT situations, read when the booklet application is installed; none otherwise.
  TKELQuery* SituationsTVA() const { return FSituationsTVA.get(); }
  // "R.O.F.": the reference edit of each kind (ROF_TYP).
  std::map<std::string, QLineEdit*> EditsROF;
  QLabel* LabelTeteGroupe;
  // "Banque"
  QWidget* PanneauHautBanque;
  TDBGrid* GrilleBanques = nullptr;
  QPushButton *BtnBanqueDefaut, *BtnAjouterBanque, *BtnSupprimerBanque, *BtnModifierBanque;
  TListeBanquesDossier& Banques() { return FBanques; }
  // The dossier's row of the commons (payment mode, creditor identifier, default bank).
  TKELTable& DossierCommun() const { return *FTableDossierCommun; }
  // "Jedeclare" and "ASPone": the passwords, shown clear and stored scrambled.
  QGroupBox* GroupeCompteJedeclare;
  // Each password field with its eye (held down, the password shows in clear) and its edit.
  TEditMDP *CadreMdpJedeclare, *CadreMdpASPone;
  QLineEdit *EditMdpJedeclare, *EditMdpASPone;
  // "KEL GED": the node the FEC exports are filed under (its display path; none: the firm's).
  TDBEdit* EditPlanClassementFEC;
  QPushButton *BtnPlanClassementFEC, *BtnSupprimerPlanClassementFEC;
  // The document store's node picker at the dossier level.
  TChoisirNoeudGED ChoisirPlanClassement = ChoisirNoeudGEDDossier();
  // Fills the banks list from the commons (the "Banque" tab made current, a banks-only showing).
  void RemplirKbm();
  void BanqueDefaut();
  void AjouterBanque();
  void ModifierBanque();
  void SupprimerBanque();
  // The firm's values beside the "Cabinet" choices, by firm column.
  std::map<std::string, QLabel*> LabelsCabinet;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  QWidget* NouvellePage(TOnglet Onglet, const QString& Titre);
  void AjouterValeurCabinet(const std::string& ColonneCabinet, QWidget* Controle, QWidget* Page);
  bool ConfirmerFermeture();
  void Fermee();
  void CliquerAnalytique(bool Coche);
  void CocherExercice(int i, bool Coche);
  void AfficherExercices();
  void EcrireValeursCabinet();
  void AppliquerDroits();
  void ModeBanques(bool BanquesSeules);
  void SauverValeurs();
  TDataSource& SourceColonne(const std::string& Colonne);
  bool Choisir(TMemTable& Donnees, const std::string& Titre, const std::string& NomChamp, const std::string& ChampRech = {},
               int Casse = ecUpperCase, const TTitresColonnes& Titres = {});
  void ChoisirMission();
  void ChoisirCompteEcart(bool Debit);
  void ChoisirJournalContrepartie();
  void ChoisirCompteValidation();
  void AfficherOptionsTVA();
  void AfficherSeuilValidateurs();
  void AfficherNiveau();
  void ChangerNiveau(int Niveau);
  void RafraichirRadioGroupAutoReleve();
  void ChoisirAutoReleve(int Index);
  void OuvrirParamReleves();
  void AfficherSaisie();
  void AfficherJournalRevision();
  void ProposerJournalRevision();
  void ChoisirJournalRevision();
  void QuitterDateRevision();
  void AfficherMultiDeviseEtLongueur();
  void AfficherRepartitionAuto(bool Clic);
  void AfficherDestinataire(TGroupeDestinataire& G);
  void ChoisirDestinataire(TGroupeDestinataire& G);
  void AfficherSituationTVA();
  void ChoisirSituationTVA();
  void AfficherReferences();
  void QuitterReference(QLineEdit* Edit, const std::string& Type);
  std::string PrefixeReference(const std::string& Type) const;
  void AfficherMotsDePasse();
  void ChoisirDossierPaie();
  void AfficherDossierPaie();
  void AfficherNombreLignes();
  void AfficherBlocageEntreprise();
  void CocherBlocageEntreprise(bool Coche);
  void ChoisirPlanClassementFEC();

  std::unique_ptr<TKELTable> FTable, FTableDossier, FTableJournal, FTableDossierCommun;
  TListeBanquesDossier FBanques;
  TDataSource FSourceBanques, FSourceDossierCommun;
  std::string FPrefixeTDFC;
  std::unique_ptr<TKELQuery> FRequeteComptes, FSituationsTVA, FQueryDossierPaie;
  TDataSource FSource, FSourceDossier;
  TChampsLies FChamps;
  QWidget* FPages[oNombre] = {};
  TEtatParamDossier FEtat;
  bool FInit = false, FAfficherQueBanques = false, FAnaPresent = false, FEcrituresPresentes = false;
  bool FGestionnairesAttaches = false;
  int FOnglet = 0;
  int FIdxRappEnCours = 0;
  bool FBlocageReleveBancaire = false, FAffichageNiveau = false, FConstruite = false;
};

// The registry's one instance, created on first use.
TFormParamDossier& FormParamDossier();

}  // namespace kel
