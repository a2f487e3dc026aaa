// "Dossier" (TFormDossier) on Qt 6 Widgets: the dossiers of the open firm browsed in their list and one row of
// the commons table DOSSIER edited on the pages "Signalétique", "Fiscal", "Divers", "Observations  " and
// "Banque", over the rules of dossier/admin/FicheDossier.h (the checks before a store with their page and
// focus), dossier/admin/FenetreDossier.h (the fiscal layout, the VIES check, the dossier server's answer) and
// dossier/admin/ListeBanquesDossier.h (the banks); a dossier added, deleted (F_SuppressionDossier.h) or given a
// password (F_SaisieMDPDossier.h); and TDossier, the component through which a window opens the record of a
// dossier. Main thread only.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/admin/FenetreDossier.h"
#include "dossier/admin/FicheDossier.h"
#include "dossier/admin/ListeBanquesDossier.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "dossier/admin/qt/ChampsLies.h"
#include "dossier/admin/qt/FicheCommune.h"

namespace kel {

class TBarreOngletsDossier;

// What the window reads of the running program; filled at each showing, a test may fix it.
struct TContexteFenetreDossier {
  std::string CodeCabinetEnCours;
  std::string CodeDossierEnCours;  // empty: no dossier open
  bool TravailCompta = true;       // the running program is the accounting program (else payroll)
  bool CabinetQuib = false;        // the open firm works with the client platform
  bool CommunsSurSQL = false;
  std::string RepCommun, RepCompta, RepPaie;
  // The program the client platform is asked about for the dossiers the collaborator may open.
  TProduitPlateforme Produit = TProduitPlateforme::Compta;
};

class TFormDossier : public TFicheCommune {
  Q_OBJECT
public:
  explicit TFormDossier(QWidget* Parent = nullptr);
  ~TFormDossier() override;

  // ---- Properties ----
  std::string DosCode;  // the code to open on; after a close, the dossier shown last
  bool CreerDossierAuto = false;
  bool OngletObservationSeul = false;
  std::function<void()> SurClickParametre;
  TContexteFenetreDossier Contexte;
  bool ContexteFixe = false;
  // The dossier server's answer, asked once per dossier while the window lives.
  TCacheDossiersSQL CacheSQL;
  // The platform codes the collaborator may open, while the platform answered at the last showing; the list
  // then leaves out the dossiers of another platform code.
  const std::optional<std::set<std::string>>& CodesPlateforme() const { return FCodesPlateforme; }
  // The tab "Observations  " in bold: the observations hold some text.
  bool ObservationsEnGras() const;

  TKELTable& TableDOSSIER() const { return *FTable; }
  TMemTable& ListeDossiers() const { return *FListe; }
  TListeBanquesDossier& Banques() { return FBanques; }

  // Fills the window for the dossier asked (EGestion "Dossier non trouvé" for a code not in the list) and runs
  // it modally; the add of a firm without dossier, or of CreerDossierAuto, follows at once.
  int ShowModal();
  // The same, the window shown without its own event loop.
  void Afficher();

  // ---- Operations (the buttons') ----
  // Moves in the list (first, prior, next, last) once the pending edit is stored; false when a check kept it.
  bool Aller(const std::function<void()>& Deplacement);
  // Stores the pending edit through the checks; false (the row left as typed, the page and focus set) when one
  // fails.
  bool Valider();
  void AjouterDossier();
  void Chercher();
  void ModifierEntete();
  // The letterhead a dossier starts from (the end of an RTF text).
  static inline constexpr const char* ModeleEntete =
      "[NOM_DOSSIER]\\par [ADRESSE_1]\\par [ADRESSE_2]\\par [ADRESSE_3]\\par [ADRESSE_4]\\f1\\fs16 \\par }";
  void SupprimerDossier();
  void SaisirMotDePasse();
  void ModifierDates();
  void VerifierTVA();
  void ChoisirPays() override;
  void BanqueDefaut();
  void AjouterBanque();
  void ModifierBanque();
  void SupprimerBanque();

  // ---- Controls ----
  QWidget* PanelHaut;
  QWidget *OngletSignaletique, *OngletFiscal, *OngletDivers, *OngletObservations, *OngletBanque;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnFermer, *BtnChercher, *BtnEntete, *BitBtnParametre, *BtnMotDePasse;
  QWidget* PanelPraxova;  // "La gestion de la fiche est assurée par Praxova"
  QLabel* LabelMariaDB;
  QLabel* LabelWeb;
  QGroupBox* GroupeNom;
  QLabel* LabelPays;
  QLineEdit *EditDebutEx, *EditFinEx;
  QPushButton* BtnModifierDates;
  QComboBox *ComboRegime, *ComboJourEcheance, *ComboPlan, *ComboImplantation;
  QPushButton* BtnVIES;
  QGroupBox* GroupeMembre;  // "Membre d'un groupe"
  QGroupBox* GroupeAU;      // the VAT single-taxable-person group
  QWidget *PanelAssujetti, *PanelMembreAU;
  QLabel* LabelRegimeAU;
  QLabel* LabelStatutAU;  // "Assujetti unique à la TVA": the single taxable person's legal form
  // The context buttons beside the group box, the VAT group box and the free fields, each with its explanation.
  QLabel* AideGroupe;
  QLabel* AideGroupeAU;
  QLabel* AideChampsLibres;
  QLabel* LabelStatut;  // the legal form's STA_LIB
  QPushButton *BtnStatut, *BtnNAF, *BtnMere, *BtnAU;
  QLabel* LabelApplication;
  std::array<QLineEdit*, 20> EditsCodesSel{};
  QTextEdit* MemoObservations;
  QPushButton* BtnFermerObservations;
  TDBGrid* GrilleBanques;
  QPushButton *BtnBqeDefaut, *BtnAjouterBqe, *BtnModifierBqe, *BtnSupprimerBqe;

  // Closing with OK stores the row first (a failing check keeps the window open).
  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
  void reject() override;
  void KeyDown(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Preparer();
  void Activer();
  void RemplirListe();
  void Positionner(const std::string& Code);
  void ApresDeplacement();
  void Disposer();
  void DisposerFiscal();
  void AfficherGroupeAU();
  void Declarer2258(bool Coche);
  bool ControlerPlanCE();
  bool Choisir(const std::string& Requete, const char* Champ, const char* Titre, const char* Vide, const char* Colonne,
               const TTitresColonnes& Titres);
  void AfficherStatut();
  void AfficherBoutons();
  void AfficherObservations();
  void MarquerObservations(bool Gras);
  void AdapterObservationsAuTheme();
  void EcrireObservations();
  void ObservationsChangees();
  void EcrireCodesSelectifs();
  void VerrouillerDates(bool Verrouiller);
  void RemplirBanques();
  bool EstDossierOuvert() const;
  void Editer();
  TSaisieFicheDossier Saisie() const;
  TContexteFicheDossier ContexteFiche() const;
  void Deplacer(const std::function<void()>& Deplacement) override { Aller(Deplacement); }
  bool Fermer();
  void Analyser();

  std::unique_ptr<TMemTable> FListe;
  TDataSource FSourceListe;
  TListeBanquesDossier FBanques;
  TDataSource FSourceBanques;
  bool FOuvertureFiche = false;
  bool FSynchronisation = false;
  bool FObservationsModifiees = false;
  bool FFermetureValidee = false;
  TDateTime FDateDebExercice = 0, FDateFinExercice = 0;
  std::string FTypeDossier, FPRCodeRef, FMonnaieOrg;
  bool FValDosTenuEntre = false;
  std::optional<std::set<std::string>> FCodesPlateforme;
  TBarreOngletsDossier* FBarreOnglets = nullptr;
};

// The component a window opens the dossier record through: the window made once and shown at each Executer.
class TDossier {
public:
  TDossier();
  ~TDossier();
  std::string AidePDF;
  bool ObservationSeul = false;
  bool CreerDossierAuto = false;
  const std::string& DosCode() const { return FFenetre->DosCode; }
  void SetDosCode(const std::string& Valeur) { FFenetre->DosCode = Valeur; }
  // Shows "&Paramètres..." only with a handler.
  void SetSurParametrage(std::function<void()> Action);
  // The window shown modally; true when it closed with OK. ObservationSeul holds for this call only.
  bool Executer();
  TFormDossier& Form() { return *FFenetre; }

private:
  std::unique_ptr<TFormDossier> FFenetre;
};

}  // namespace kel
