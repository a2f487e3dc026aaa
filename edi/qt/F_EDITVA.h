// The EDI-TVA window (TFormEDITVA): a VAT return of the VAT assistant turned into an EDI-TVA interchange and
// sent. It fills the sending's values (partner, output folder, references, regime, identifier, recipients,
// payment accounts), checks them before any file exists, generates the file, shows the generation control
// report, asks for the final confirmation, moves the file to the output folder, deposits it on the firm's
// portal or mails it, and records the filing (the return marked sent, the log rows) only once the sending
// succeeded. An unattended run asks nothing and writes each message to ListeErreur. Qt 6 Widgets; main
// thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

#include "edi/EnvoiEDITVA.h"
#include "edi/GenerationEDITVA.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/returns/AssistantTVA.h"

namespace kel {

class TFormEDITVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormEDITVA(QWidget* Parent = nullptr);
  ~TFormEDITVA() override;

  // Set by the caller before opening.
  int32_t AnneeGen = 0, MoisGen = 0, DeclaDAAID = -1, Assujetti = 0;
  Currency APayer;
  bool AcompteTVA = false, GroupeTVA = false, PerimetreAssujettiUnique = false, EnvoieAuto = false;
  std::string RegimeTVA;
  std::vector<std::string> ListeErreur;

  // The request of the VAT assistant taken as the published values.
  void Demande(const TDemandeEDITVA& Demande);
  // Opens the window (unattended: initialises and generates without showing it) with the product's identity
  // and the dossier's folder name as file prefix.
  void AfficherFeuilleEDITVA();
  // A partner application's opening with its own identity: publisher, software, the company's approval number
  // and version, the partner-application flag, the file prefix, the firm's approval number and version, the
  // direct sending's approval number and version. A publisher that is empty or the product's keeps the
  // product's identity.
  void AfficherFeuilleEDITVA(const std::string& NomEditeur, const std::string& NomLogiciel,
                             const std::string& AgrementEntreprise, const std::string& VersionEntreprise,
                             bool AppliPartenaire, const std::string& NomFichier, const std::string& AgrementCabinet,
                             const std::string& VersionCabinet, const std::string& AgrementDirect,
                             const std::string& VersionDirect);
  // The identity the files and the portal are given, and the file prefix (empty: the dossier's folder name).
  TIdentiteEDITVA Identite = IdentiteProduitEDITVA();
  bool AppliPartenaire = false;
  std::string NomFic;
  // The window's values from the dossier, the firm and the request.
  void InitialiserFenetre();
  // The unattended run: accounts and amounts given, then the Generation button.
  void InitialiserEDITVASansFenetre(bool EnvoieClient, int32_t CodeBanque, Currency MontantPrelevement,
                                    int32_t CodeBanque2, Currency MontantPrelevement2, int32_t CodeBanque3,
                                    Currency MontantPrelevement3);
  // "&Génération": true when the filing was sent and recorded.
  bool BitBtnOkClick();
  void AfficherMessageEDITVA(const std::string& Texte);
  // The options remembered for the dossier (INFOS_FENETRE): read at the initialisation, written after a
  // sending that succeeded from the window.
  void RestaurerOptions();
  void SauverOptions();
  void CheckBox2ndCpteClick();
  void CheckBox3emeCpteClick();

  // The sending of one generated file to the firm's portal or mailbox: true when it reached it. The path may
  // change to the one the portal returns. SansFenetre: an unattended run (the mail goes without being shown).
  // The portals' and the mail's own by default; tests put theirs.
  static std::function<bool(std::string& Fichier, const std::string& Description, bool Essai,
                            const TIdentiteEDITVA& Identite, bool SansFenetre)>
      EnvoyerFichier;
  // The control report of the generation, interactive only: true to go on (the window by default).
  std::function<bool(TGenerationEDITVA& Generation)> ControlerGeneration;
  // The generation itself (the generator of the return file by default).
  std::function<void(TGenerationEDITVA& Generation)> Generer;

  TGenerationEDITVA& Generation() { return FGeneration; }
  int32_t CodeGenEDI = 0;
  // The tax office recipient shown: "(Envoi direct)" and the securing box for a recipient that takes the
  // files directly, nothing otherwise.
  void AfficherDestinataireDGI();
  // The approved body shown: its code and label, "(Envoi direct non supporté)" for one that takes files
  // directly; without one, "Pas de destinataire OGA pour le dossier" for a collaborator who manages recipients.
  void AfficherDestinataireOGA(const std::string& Code);
  void BitBtnModifierDGIClick();
  // The partner window, then the partner label read again.
  void BitBtnINFOClick();
  void AfficherPartenaireEDI();
  // "Gestion envoi...": the filings follow-up of the VAT returns, with this opening's identity; in
  // company-access mode the portal's home page in the browser.
  void BitBtnGestionClick();
  static constexpr const char* AccueilPortailJeDeclare = "https://www.jedeclare.com";
  void XPBitBtnModifierOGAClick();
  void CheckBoxDestDGIClick();
  void CheckBoxDestOGAClick();
  QPushButton *XPBitBtnModifierDGI, *XPBitBtnModifierOGA;
  QLabel *StaticTextNomOGA, *LabelEnvoiDirectOGA;
  // The right to manage recipients ("TDST"); null: the connected collaborator's. Tests put theirs.
  std::function<bool(const std::string& Fonction)> Droit;
  // The tax office is ticked and takes the files directly.
  bool EnvoiDirectDGI() const;
  // The securing program of a file for direct sending, started from its argument list and not waited for
  // (KELExecuter by default; tests put theirs). Absent, the file stays as it is.
  static std::function<void(const std::vector<std::string>&)> LancerProgramme;
  static constexpr const char* ProgrammeSecurisation = "MRVSecuriseEDI.exe";

  // Set by Ctrl and the force key: the control report lets the generation go on despite errors.
  bool ActivationContinuer = false;

  // Before a sending by mail without portal: a firm without the portal's EDI-TVA address is asked to give it
  // (the firm's parameters window); a firm row gone afterwards raises EGestion "Le code cabinet est
  // introuvable !".
  void ControlerEmailTva();
  // The payment of the sent return into the VAT follow-up of the period.
  void MemoriserPaiementModuleTVA();
  // The client's mail of a sent file (to the dossier's address, with the control report's PDF): the desktop
  // mail program, without showing it in an unattended run. True when the mail was made. Tests put theirs.
  static std::function<bool(const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                            const TStringList& Fichiers, bool SansFenetre)>
      EnvoyerMailClient;
  // The path of the control report PDF written for the last file mailed to the client.
  std::string GenerationPDF;

  // The firm's parameters window in its EDI-TVA mode (TFormParamCabinet by default; tests put theirs).
  static std::function<void()> OuvrirParametresCabinetEDITVA;
  // Where the output folder is kept between sessions.
  static constexpr const char* CleRegistre = "Software\\VELTA-ROMIS\\ZozIvedid\\EDITDFC";

  QLabel* EditINFOTRANS;
  QLineEdit *EditCheminCreation, *EditRefEmet, *EditRefSysteme, *MaskEditDeclaration, *EditSIRET, *EditCodeRegime,
      *EditRefFiscale, *MaskEditDateRedressement, *MaskEditDate3514, *MaskEditDate,
      *MaskEditHeure, *EditAnneePerimetre;
  // The account rows (amounts, banks, second and third accounts), hidden for a perimeter declaration.
  QWidget* GroupBoxBanques;
  QFormLayout* FFormulaire;
  QLabel* LabelSIRET;
  QRadioButton *RadioSigne, *RadioNonSigne;
  QCheckBox *CheckBoxEmail, *CheckBoxEnvoiClient, *CheckBoxESSAI, *CheckBoxDestDGI, *CheckBoxDestOGA, *CheckBoxSecuFic;
  QLabel *LabelEnvoiDirectDGI, *StaticTextNomDGI;
  QLineEdit *EditMonnaieRestantDu, *EditMonnaiePrel2, *EditMonnaiePrel3;
  QLabel *EditIntBqe1, *EditIntBqe2, *EditIntBqe3;
  QCheckBox *CheckBox2ndCpte, *CheckBox3emeCpte;
  QPushButton *BitBtnOk, *BitBtnFermer, *BitBtnGestion, *BitBtnINFO;
  // "..." of the output folder: the folder selection window, starting from the folder shown.
  QPushButton* BitBtnChercher;
  void BitBtnChercherClick();

  // "..." of an account (1 to 3): the dossier's banks but those already chosen for an account (this one's
  // included); the chosen one goes to the account.
  void BitBtnChoixBqe1Click(int Compte);
  QPushButton *BitBtnChoixBqe1, *BitBtnChoixBqe2, *BitBtnChoixBqe3;

  // The refund: the transfer box, the refund account box, its group and bank (the dossier's banks).
  void CheckBoxRembTVAClick();
  void CheckBoxRbtTVAClick();
  void XPBitBtnSelectBqeRbtTVAClick();
  QCheckBox *CheckBoxRembTVA, *CheckBoxRbtTVA;
  QGroupBox* GroupBoxRbtTVA;
  QLabel *LabelTexteRbtTVA, *EditBqeRbtTva;
  QPushButton* XPBitBtnSelectBqeRbtTVA;

  // An instalment of the simplified regime: the period it is attached to, computed for the declared month and
  // left editable ("dd/mm/yyyy").
  bool AcompteRegimeST() const { return AcompteTVA && RegimeTVA == "ST"; }
  bool AcompteRegimeAST() const { return AcompteTVA && RegimeTVA == "AST"; }
  QGroupBox* GroupBoxPeriodeRattachement;
  QLineEdit *MaskEditDateDebRattachement, *MaskEditDateFinRattachement;

  // The bank of an account (1 to 3): code and label shown; 0 clears it.
  void ChoisirBanque(int Compte, int32_t Code);
  int32_t Banque(int Compte) const;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  // The amount edits refuse "-", "," and ".": amounts are typed as positive whole euros.
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool Ouverture = false;
  TGenerationEDITVA FGeneration;
  // After the files of a direct sending: the firm's number of the day, and each file secured.
  void CompterEnvoiDirect();
  // The bank chooser over the dossier's banks but the excluded ones; 0 when none was chosen.
  int32_t ChoisirBanqueDossier(const std::vector<int32_t>& Exclues);
  // The chooser of the recipients of a kind ("DGI", "OGA"); empty when none was chosen.
  std::string ChoisirDestinataire(const char* Type);
  bool GereDestinataires() const;
  // The mail boxes by the firm's portal, the access mode and the default mail program.
  void OptionsMail();
  // The control report of one sent file as PDF in the temporary folder, and the client's mail with it.
  void EnvoyerAuClient(const std::string& Fichier);
  // The control report of one generated file as a PDF in the temporary folder; GenerationPDF takes its path.
  void EcrireControlePDF(const std::string& Fichier);
  // The control a failed check's message is about.
  QWidget* ControleDuMessage(const std::string& Message) const;
  // The printed return of the document store (firms working with the client-platform component): the path of
  // its file, empty when none is given.
  static std::string DeclarationImprimeeGED(int32_t DaaId);
  void SecuriserFichiers();
  void SupprimerFichiers();
};

// Fills the VAT assistant's EDI slot with this window.
void InstallerFenetreEDITVA();

}  // namespace kel
