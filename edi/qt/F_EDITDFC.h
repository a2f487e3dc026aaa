// The EDI-TDFC window (TFormEDITDFC, "Génération EDI-TDFC"): the electronic tax package of the open dossier,
// opened from the booklet's chain screen. At opening it refuses an unbalanced dossier and a firm unknown to
// the commons, restores the saved choice of states and recipients, and fills its settings from the firm and
// the dossier. "&Génération" checks the settings before anything is written, saves them, makes one file per
// direct recipient (from the last chosen code to the first) then one for the others through the EDI partner,
// and ends each file: control report, confirmation, filing in the creation folder, sending, securing of a
// direct tax-office file, the references stored and the firm's daily counter advanced. A file the user does
// not keep is deleted with every log row its messages wrote. In control mode ("M", "E") the run starts at
// once, unseen. Qt 6 Widgets; main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "edi/tdfc/ControlesTDFC.h"
#include "edi/tdfc/DestinatairesTDFC.h"
#include "edi/tdfc/EnvoiTDFC.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "foundation/KELCodes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TCadreListesEtatsTDFC;
class TCadreChiffresClesTDFC;
class TFormGestionMessageErreur;
class TFormPrevuEtatFenetre;
struct TDepotEDITDFC;

// The software identification written into the interchange: publisher, program, and per route the version
// and the approval number. The product's own values are release settings.
struct TIdentificationTDFC {
  std::string Editeur, Logiciel;
  TVersionLogicielTDFC PEDDGI, PEDOGA, TDTPED, ENTPED, OGAPED;
};
const TIdentificationTDFC& IdentificationProduitTDFC();

class TFormEDITDFC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormEDITDFC(QWidget* Parent = nullptr);
  // The folder and the securing setting go back to the registry.
  ~TFormEDITDFC() override;

  // Set by the caller before opening: control mode ("M", "E", empty), provisional end ("dd/mm/yyyy"), the
  // forms year to use (0: the newest installed), a run limited to form 2258.
  std::string CtrlEDI, DepotProvisoire;
  int32_t PasMillesime = 0;
  bool Generation2258 = false;

  // The booklet chain screen's states.
  void EffacerListeEtatPlaquette() { G.EffacerListeEtatPlaquette(); }
  void AjouterListeEtatPlaquette(const std::string& Etat) { G.AjouterListeEtatPlaquette(Etat); }

  // Opens the window with the product's identification and the dossier's folder name as file stem.
  void AfficherFeuilleEDITDFC();
  // A partner application's opening with its own identification (a publisher that is empty or the product's
  // keeps the product's); the CEDAGE pair is accepted and not used.
  void AfficherFeuilleEDITDFC(const std::string& NomEditeur, const std::string& NomProg, const std::string& VL_PED_DGI,
                              const std::string& NA_PED_DGI, const std::string& VL_PED_OGA, const std::string& NA_PED_OGA,
                              const std::string& VL_TDT_PED, const std::string& NA_TDT_PED, const std::string& VL_ENT_PED,
                              const std::string& NA_ENT_PED, const std::string& VL_OGA_PED, const std::string& NA_OGA_PED,
                              const std::string& VL_TDT_PED_CEDAGE, const std::string& NA_TDT_PED_CEDAGE,
                              const std::string& NomFic, bool AppliPart);
  // The window's values from the firm, the dossier and the saved state (raises EGestion "Code cabinet "%s"
  // introuvable !" for a firm the commons lack).
  void InitialiserFenetre();

  // "&Génération": the run. False when it stopped before any file (checks failed) or the partner is missing:
  // the window then stays open.
  bool BitBtnOkClick();
  // The end of one generated file (ListeFicGen of the run holds it).
  void TerminerGeneration(bool Direct, const std::string& AdresseEmail);
  // The saved window state (INFOS_FENETRE "FormEDITDFC"), skipped for the N-1 frames and the forms year 2027.
  void EnregistrerInfosFenetre();
  void EnregistrerInfoFenetre(const std::string& Nom, const std::string& Valeur);
  // The checks of the window's values before the run.
  bool ControlerAvantGeneration();
  // The state lists rebuilt from the booklet's states for the current choices.
  void RemplirListes();
  // The CVAE (2257) frame shown with its year on "De l'exercice antérieur (N-1)": the previous exercise is filed.
  bool ModeCVAEAnterieur() const;
  bool Mode2257Anterieur() const;
  // "&Cocher": ticks or unticks the grid's current recipient.
  void CocherDestinataire();
  // The grid's query (all recipients or those of the dossier) and the recipients shown.
  void ChargerDestinataires();
  // The three special sendings exclude one another; ticking one hides the "Etats" tab.
  void EnvoiSpecialClick(QCheckBox* Case);
  // Tab "Etats", year choices and origin number by the three special boxes; true when one is ticked.
  bool ActiverEnvoisSpeciaux();
  // "&Désélectionner" on a chosen recipient, "&Sélectionner" otherwise.
  void AfficherLibelleCocher();
  // "Millésime cerfas" left: an integer year giving a valid 1 January, else "Erreur dans la saisie du
  // millésime !"; the lists rebuilt in both cases. False when refused.
  bool EditMillesimeExit();
  // "Echange  du" and "à" left: false with their message when empty or unreadable.
  bool MaskEditDateExit();
  bool MaskEditHeureExit();
  // "&Gestion Dest...": the recipients management window on the current code, then the securing setting read
  // again and the grid reloaded. "..." of the partner: the partner dialog, then its label.
  void BitBtnGestionDestClick();
  void BitBtnINFOClick();
  // "Gestion envoi...": the sent-files follow-up of the tax packages.
  void BitBtnGestionClick();
  // "Validation ecr...": the entry validation up to the exercise end, unless the dossier is partly locked or
  // other users are connected to it; the recipients read again after.
  void BitBtnValidationClick();
  // The certifying firm ("Déclaration visée par un Expert-Comptable"): its state at opening, "..." choosing a
  // firm among the recipients of type "CEC", the box unticked clearing it. PAR_VISA_DIFF_CAB is saved at once.
  void InitialiserVisaCabinet();
  void BitBtnVisaCabinetClick();
  void CheckBoxVisaCabinetClick();
  // A click on a state of either list while "Aperçu de l'état" is ticked: the thumbnail of its first layout
  // beside the list (none for the balance and the report editions).
  void AfficherApercuEtat(QListWidget* Liste, QListWidgetItem* Item);
  // The thumbnail of a layout file at X, Y (-2 keeps its own edge, -1 centres it on the window).
  void AfficherPrevisualisationEtat(int X, int Y, const std::string& Fichier);
  QPointer<TFormPrevuEtatFenetre> Apercu;

  // The generation's run with the window's values (the state lists, the key figures, the interchange).
  TGenerationTDFC& Generation() { return G; }
  TChoixDestinatairesTDFC& Choix() { return FChoix; }
  // The direct sending's mode and mail address of a recipient, from the grid's query.
  struct TEnvoiDestinataire {
    std::string TypeEnvoi, Email;
  };
  std::map<std::string, TEnvoiDestinataire> EnvoisDestinataires;

  // Software identification, file stem, partner application, firm and dossier values read at opening.
  TIdentificationTDFC Identification = IdentificationProduitTDFC();
  std::string NomFichier;
  bool AppliPartenaire = false;
  std::string EMailPortail, NumeroAgrementDGIDuCabinet, NumeroAgrementCentreGestion, AliasEmetteur;
  std::string TypeDeGroupeEnCours = "R", AdresseEMailOrigine, RefFiscaleCFE;
  bool IntegrationFiscale = false;
  std::string SecurisationFichier = "FALSE";
  bool ActivationContinuer = false;
  bool Ouverture = false;
  // The run closed the window (every case but failed checks and the missing partner).
  bool FermeeParLaGeneration = false;

  // The sending of one filed file to the firm's portal or the recipient's mailbox: true when it reached it;
  // the path may change to the portal's. JeDeclare, ASPOne or mail by default; tests put theirs.
  static std::function<bool(std::string& Fichier, const std::string& Nom, const std::string& Adresse, bool Essai,
                            const TIdentificationTDFC& Identification)>
      EnvoyerFichier;
  // The client's mail of a sent file (subject, text, the PDF of its report). Tests put theirs.
  static std::function<bool(const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                            const std::string& PDF)>
      EnvoyerMailClient;
  // The dossier's publication on the web platform at the end of a run that logged a file today (mode, value
  // date): the platform's update by default; tests put theirs.
  static std::function<bool(TModePublicationWeb Mode, TDateTime DateValeur)> PublierWeb;
  // The entry validation window up to a date (menu mode) by default; tests put theirs.
  static std::function<void(QWidget* Parent, TDateTime Fin)> AfficherValidationEcritures;
  // The key-figures import program of the suite, in the document-management executables' folder.
  static constexpr const char* ProgrammeChiffresCles = "DocoraChiffresClesEDI.exe";
  // Where the creation folder and the securing setting are kept.
  static constexpr const char* CleRegistre = "Software\\VELTA-ROMIS\\ZozIvedid\\EDITDFC";

  // The path of the client's PDF copy of a file: the temporary folder and the file's name with ".pdf".
  static std::string CheminPDFClient(const std::string& Fichier);
  // The client mail template (LETTRE_MAIL "CEDI" of the firm): true only with exactly one row whose subject
  // and body are both filled.
  static bool LireModeleMail(std::string& Objet, std::string& Texte);
  void RemplacerBalisesMail(std::string& Texte) const;

  // Controls.
  QTabWidget* PageControl;
  QWidget *TabSheetInformation, *TabSheetDestination, *TabSheetEtats;
  QLineEdit *EditTypeDossier, *EditRegime, *EditTypeImp, *EditSIRET, *EditMillesime, *EditRefFiscale, *EditRefFiscaleCVAE,
      *EditEMailDossier, *EditNumOrigDeclFiscale, *EditCheminCreation, *EditINFOTRANS, *MaskEditDate, *MaskEditHeure,
      *MaskEditDP, *EditMotif;
  QLabel *LabelTypeImp, *LabelGroupe, *LabelVisaCabinet, *CadreEtranger, *LabelEtatGenerer, *LabelNumOrigDeclFiscale;
  // "Etat générer:", hidden and unused.
  QLineEdit* EditEtatGenerer;
  // The corrective filing's frame (its box and motive) and the OG attestation request: shown with an OGA only.
  QWidget *CadreRectificative, *CadreAttestationOG;
  QCheckBox *CheckBoxPremEnvoi, *CheckBoxAR, *CheckBoxESSAI, *CheckBoxDPVisible, *CheckBoxDP, *CheckBoxEmail,
      *CheckBoxEnvoieDeclClient, *CheckBoxAttestationOG, *CheckBoxCRMOGA, *CheckBoxCRMECF, *CheckBoxTransfertCC,
      *CheckBoxTousDest, *CheckBoxFiscaleNormale, *CheckBoxSocieteMembre, *CheckBoxSocieteTete, *CheckBoxRectificative,
      *CheckBoxApercu, *CheckBoxVisaCabinet;
  QRadioButton *RadioSigne, *RadioNonSigne;
  QComboBox *ComboAttestationOG, *ComboECF, *ComboCRM, *ComboCVAE, *Combo2257;
  QGroupBox *GroupBoxCVAE, *GroupBox2257;
  QTableWidget* GrilleDestinataires;
  QPushButton *BitBtnCocher, *BitBtnGestionDest, *BitBtnINFO, *BitBtnChemin, *BitBtnOk, *BitBtnFermer, *BitBtnGestion,
      *BitBtnValidation, *BitBtnVisaCabinet;
  TCadreListesEtatsTDFC* CadreListes;
  TCadreChiffresClesTDFC* CadreChiffresCles;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // Each showing reads the country table of the run again.
  void showEvent(QShowEvent* Event) override;

private:
  TGenerationTDFC G;
  TChoixDestinatairesTDFC FChoix;
  std::vector<TDestinataireTDFC> FGrille;
  std::vector<std::string> FCodesRun;
  std::unique_ptr<TFormGestionMessageErreur> FControle;
  bool FPartenaireManquant = false;
  void AfficherGrille();
  void RestaurerControles(const std::map<std::string, std::string>& Controles);
  void AppliquerDepotProvisoire();
  int32_t MillesimeInstalle() const;
  std::string LibellePartenaireEDI() const;
  // At opening: without partners the partner dialog first; the only partner of the firm becomes the dossier's.
  void InitialiserPartenaireEDI();
  void ActiverTransfertChiffresCles();
  // One file: reference, path, existing-file question, writing in the temporary folder, end of generation.
  // False when the writer failed (the run ends there).
  bool GenererUnFichier(bool Direct, const std::string& CodeDestinataire, const std::string& AdresseEmail);
  void TransmettreValeurs();
  void EnvoyerAuClient(const std::string& Fichier);
  void LancerChiffresCles(const std::string& Fichier);
  void EnregistrerReferences();
  std::string Millesime() const { return EditMillesime->text().toStdString(); }
  void AfficherVisaCabinet(const std::string& Code, const std::string& Libelle);
  // Step 9 of the run: the newest log row of the dossier written today publishes it on the web platform.
  void PublierSiEnvoiDuJour();
};

// Fills the booklet chain screen's EDI-TDFC command with this window.
void InstallerFenetreEDITDFC();
// The chain screen's request run on a window: its states, forms year, mode and provisional end.
void AfficherEDITDFCDepuisPlaquette(const TDepotEDITDFC& Depot);

}  // namespace kel
