// The third party card on Qt 6 Widgets (TFormTiers, "Tiers dossier" or "Fournisseurs communs"), over
// entries/windows/Tiers.h and BanquesTiers.h: the identity of a customer's or supplier's third party, its
// banks (the dialog F_CreationBanque.h), the account's reminder settings, the automatic payment approval
// applied or withdrawn at closing, the mirror into the dossier's web copy, the copy into the common suppliers;
// the add dialog "Ajout d'un tiers" (TFormCompteTiers) that creates a dossier third party on an account. The
// rights "CTIM" (third parties), "CTBQ" (their banks) and "TTIE" (copy to the common suppliers) enable what
// they govern. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "entries/windows/Tiers.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

class TFormTiers;
class TFormCreationBanque;

class TFormCompteTiers : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormCompteTiers(TFormTiers& Fiche);
  ~TFormCompteTiers() override;
  // True when the dialog was left by "A&nnuler".
  bool Annuler = false;
  int ShowModal();

  TEditCompte* EditCompte;
  QLineEdit* EditLibelle;
  QPushButton *BitBtnChoixCompte, *BitBtnOk, *BitBtnAnnuler;
  void OK();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void CreerTiers(const std::string& Compte, const std::string& Nom);
  bool DansComptesFiltres(const std::string& Compte);
  TFormTiers& FFiche;
  std::unique_ptr<TKELTable> FTableCompte;
};

class TFormTiers : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTiers(QWidget* Parent = nullptr);
  ~TFormTiers() override;

  TTypeAccesTiers AccesTiers() const { return FAccesTiers; }
  void SetAccesTiers(TTypeAccesTiers Valeur);
  // Shows the card modally on the third party NumTiers (0: browse); false with "Le tiers n'existe pas !" for a
  // code not found.
  bool AfficherFeuille(int32_t NumTiers, bool AfficherBoutonGestion, bool ForcerAjout, TTypeAccesTiers Tat);

  int OngletOuverture = 0;
  bool CreanceDouteuse = false, AfficherQueClients = false, AfficherQueFournisseurs = false;
  bool AjoutTiers = false;
  int32_t CodeTiers = 0;
  std::string NumCompte;
  std::vector<int32_t> ListeDernierAjout;
  std::vector<std::string> TierMAJ_ReglFour;
  bool ChangementBAPAuto() const { return FChangementBAPAuto; }

  TKELTable& TableTIERS() { return *FTableTIERS; }
  TKELTable& TableBANQUE() { return *FTableBANQUE; }
  TDataSource& SourceTIERS() { return FSourceTIERS; }

  QTabWidget* Onglets;
  TDBEdit *DBEditCpt, *DBEditRS, *DBEditTITRE, *DBEditPRENOM, *DBEditPROFESSION, *DBEditNUM_VOIE, *DBEditNAT_VOIE,
      *DBEditCPLT, *DBEditHAMEAU, *DBEditPOSTAL, *DBEditBUREAU, *DBEditTEL, *DBEditFAX, *DBEditADR_EMAIL,
      *DBEditADR_MAIL_RELANCE, *DBEditSIREN, *DBEditNIC, *DBEditINSEE, *DBEditFRP, *DBEditAPE, *DBEditCDI, *DBEditCEE,
      *DBEditREF, *DBEditZONEOCR;
  QLineEdit *EditCEE, *EditPays;
  QLabel *LabelSirenCEE, *LabelPays, *LabelDoublonCommun, *LabelDAS2, *LabelRS, *LabelFRCEE;
  // The captions of the four recognition keys (blue, black on a DAS2-only card), and the frame that tells them.
  QLabel *LabelSIREN, *LabelTEL, *LabelADR_EMAIL;
  QFrame* FrameReconnaissance;
  QPushButton* BitBtnPaysAdresse;
  TDBNavigator* Navigateur;
  QRadioButton *RadioCEEFrance, *RadioCEEAutres, *RadioPhysique, *RadioMorale;
  TDBRadioGroup* DBRadioGroupReglement;
  QGroupBox* GroupBoxRelances;
  QComboBox* ComboBoxNivRelance;
  TEditMonnaie* EditMonnaieCPT_SEUIL_REL;
  QCheckBox* CheckBoxDateRelance;
  QLineEdit* MaskEditDateRelance;
  TDBComboBox* DBComboBoxTypeRelance;
  TDBCheckBox* BAPBAEAutomatiqueDBCheckbox;
  TDBGrid* GrilleBanques;
  QPushButton *BitBtnAjouterBqe, *BitBtnModifierBqe, *BitBtnSupprBqe, *BitBtnBqeDefaut;
  QPushButton *BitBtnChercher, *BitBtnAjouter, *BitBtnSupprimer, *XPBitBtnCopierNivCommun, *BitBtnEnvoiMail, *BitBtnFermer;

  void Ajouter();
  void Supprimer();
  void CopierNiveauCommun();
  void AjouterBanque();
  void ModifierBanque();
  void SupprimerBanque();
  void BanqueDefaut();
  // The display rules after each move (caption, country, reminders, CEE, person type, duplicate, approval,
  // DAS2-only layout).
  void AfficherTiers();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  friend class TFormCompteTiers;
  void AvantPostTiers();
  // Posts the row; a row the store refuses is told "Numéro de compte non renseigné, incorrect ou déjà utilisé !"
  // and the post abandoned silently (EAbort): nothing of it stored, the card left on it with what was typed.
  void PosterTiers();
  // The row through PosterTiers, then the other tables.
  void ValiderTiers();
  // The reminder settings shown written into the account when they differ from what it holds.
  void EcrireRelances();
  void ApresPost();
  void AfficherRelances(bool AvecNiveau);
  void AfficherTypePersonne();
  // "France": FR, the key and the SIREN; "Autres": the free number.
  void AfficherCEE(bool France);
  void ChoisirPays();
  void EnvoyerMail();
  void AppliquerDroits();
  void AfficherBanque(bool Creation);
  bool QuestionFermeture();
  std::string Compte() const;

  TTypeAccesTiers FAccesTiers = tatDossier;
  std::unique_ptr<TKELTable> FTableTIERS, FTableBANQUE;
  TDataSource FSourceTIERS, FSourceBANQUE;
  std::vector<std::string> FTiersCommuns;
  bool FChangementBAPAuto = false;
  bool FDesactiverChangementTiers = false;
  // Set between the row's before-post rules and its after-post steps: a failure then is the store's refusal.
  bool FEcritureTiers = false;
  std::vector<Variant> FSaisieTiers;
  bool FAffichage = false;
  // The widgets a DAS2-only card hides, shown again on any other card.
  std::vector<QWidget*> FHorsDAS2;
  std::unique_ptr<TKELTable> FTablePays;
  TDataSource FSourcePays;
};

// Opens the card on the third party NumTiers of the level; the codes added during the showing.
std::vector<int32_t> OuvrirFicheTiersNumero(int32_t NumTiers, TTypeAccesTiers Tat, QWidget* Parent = nullptr);
// Opens, and creates when missing, the third party of the account with that identity (and the account in the
// dossier's chart), on the tab asked (0 Tiers, 1 Banque).
std::vector<int32_t> OuvrirFicheTiers(const TIdentiteTiers& Identite, TTypeAccesTiers Tat, int Onglet, QWidget* Parent = nullptr);

}  // namespace kel
