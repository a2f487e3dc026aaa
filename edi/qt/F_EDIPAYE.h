// The EDI-Paiement window (TFormEDIPAYE): a tax payment computed by a tax assistant (corporate tax and CVAE
// instalments, balances, salary tax, dividends, TGAP, TVVI, TIC, Pillar 2) turned into an EDI-Paiement
// interchange and sent. It shows the kind, the tax-obligation reference, the DGI (and for the CVAE liquidation
// the management centre), up to three debit accounts, the exchange date and time, the partner and the creation
// folder, and remembers the last choices per dossier. "&Génération" checks, writes the file, shows the control
// report, asks for the confirmation, files and sends it, and records the filing (send-log rows, settings,
// reference, dividends, instalment row) only once it was sent. An unattended run asks nothing and writes each
// message as a "[dossier] message" line of ListeErreur. Qt 6 Widgets; main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edi/payment/GenerationEDIPaiement.h"
#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TEditMonnaie;
class TFormGestionMessageErreur;

class TFormEDIPAYE : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormEDIPAYE(QWidget* Parent = nullptr);
  // The creation folder and the securing setting go back to the registry.
  ~TFormEDIPAYE() override;

  // Set by the caller before opening.
  std::string TypGen, DateGen, DateDeb, DateFin, NumAc, Cerfa2777, TICPeriodicite;
  int32_t MilEtat = 0;
  Currency APayer;
  bool EnvoieAuto = false, PremierEx = false;
  std::vector<std::string> ListeErreur;
  std::string GenerationPDF;

  // Opens the window with the product's identification (unattended: prepares it without showing it).
  void AfficherFeuilleEDIPAYE();
  void AfficherFeuilleEDIPAYE(const std::string& NomEditeur, const std::string& NomProg, const std::string& VL_PED_DGI,
                              const std::string& NA_PED_DGI, const std::string& VL_TDT_PED, const std::string& NA_TDT_PED,
                              const std::string& VL_ENT_PED, const std::string& NA_ENT_PED, bool AppliPart);
  // The window's values from the kind, the dossier, the firm and the saved settings.
  void InitialiserFenetre();
  // The unattended run: accounts and amounts given, then the generation.
  void InitialiserEDIPAYESansFenetre(bool EnvoieClient, int32_t CodeBanque, Currency MontantPrelevement, int32_t CodeBanque2,
                                     Currency MontantPrelevement2, int32_t CodeBanque3, Currency MontantPrelevement3);
  // "&Génération": true when the file was sent and recorded.
  bool BitBtnOkClick();
  bool ControlerAvantGeneration();
  // A warning, or in unattended mode a "[dossier] message" line of ListeErreur.
  void GestionMessage(const std::string& Message);
  void EnregistrerInfosFenetre();
  // The DGI recipient shown ("(Envoi direct)" and the securing box for a direct one); the centre likewise.
  void AfficherDestinataireDGI();
  void AfficherDestinataireOGA();
  // A box ticked enables its "..." button, name and label; the centre's box ticked without a centre opens its chooser.
  void CheckBoxDestDGIClick();
  void CheckBoxDestOGAClick();
  // "..." of the DGI and of the centre: the recipients window in its EDI-Paiement use, the chosen code kept; then
  // the securing setting read again (DGI), the recipient shown, a direct DGI unticking the centre.
  void XPBitBtnModifierDGIClick();
  void XPBitBtnModifierOGAClick();
  QPushButton *XPBitBtnModifierDGI, *XPBitBtnModifierOGA;
  // "..." of the partner: the partner window, then its label. The label is the dossier's partner, else the
  // firm's only partner (then stored as the dossier's), else "!!!!! NON RENSEIGNE !!!!!".
  void BitBtnINFOClick();
  static std::string LibellePartenaireEDI();
  // "..." of the creation folder: a folder chooser at the shown folder.
  QPushButton *BitBtnINFO, *BitBtnChemin;
  void CheckBox2ndCpteClick();
  void CheckBox3emeCpteClick();
  // The bank of an account (1 to 3, 4 the TGAP refund account); 0 clears it.
  void ChoisirBanque(int Compte, int32_t Code);
  int32_t Banque(int Compte) const;
  // "..." of an account (1 to 3): the chooser "Sélection de la banque" over the dossier's banks but those already
  // chosen for an account; the chosen one goes to the account. 4: the TGAP refund account, over every bank.
  void BitBtnChoixBqeClick(int Compte);
  QPushButton *BitBtnChoixBqe1, *BitBtnChoixBqe2, *BitBtnChoixBqe3, *BitBtnChoixBqeRbtTGAP;
  // The TGAP refund frame: shown for an advance whose "#_RBST_CDT" cell holds "X", or a declaration of a stopped
  // activity whose "#_TGAP_EXCDT" is not zero. "Transfert du remboursement de TGAP :" frees the account box, which
  // frees the bank.
  bool AfficheRBST_TGAP = false;
  void CheckBoxRembTGAPClick();
  void CheckBoxRbtTGAPClick();
  QWidget* GroupBoxRbtTGAP;
  // The debit accounts and their amounts; hidden for a tax credit claim (RCI).
  QWidget* GroupBoxBanques;
  QCheckBox *CheckBoxRembTGAP, *CheckBoxRbtTGAP;
  QLabel *EditBqeRbtTGAP, *LabelNoteRbtTGAP;
  // "Cabinet émetteur ...": the firm's form; hidden in every kind.
  QPushButton* BitBtnCabinet;
  bool EnvoiDirect() const;

  TGenerationEDIPaiement& Generation() { return G; }
  std::string SecurisationFichier = "FALSE";
  bool ActivationContinuer = false, AppliPartenaire = false;
  std::string EMailDossier;
  int32_t CodeGenEDI = 0;

  // The sending of one filed file (portal or the firm's EDI-Paiement mailbox): true when it reached it; a portal
  // that does not connect or initialise counts as not sent. Tests put theirs.
  static std::function<bool(std::string& Fichier, const std::string& Nom, bool Essai, bool SansFenetre,
                            const TGenerationEDIPaiement& Generation)>
      EnvoyerFichier;
  // The client's mail with the report's PDF: the desktop mail program, or the SMTP session unattended.
  static std::function<bool(const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                            const std::string& PDF, bool SansFenetre)>
      EnvoyerMailClient;
  static constexpr const char* CleRegistre = "Software\\VELTA-ROMIS\\ZozIvedid\\EDITDFC";
  static constexpr const char* MessageMail =
      "Une erreur est survenue lors de la construction de votre mail. \r\nVérifiez qu'un programme de messagerie est bien "
      "configuré sur votre poste.";
  // Before a sending from the window: a firm without its parameters row raises EGestion "Code cabinet "%s"
  // introuvable !"; a mail sending without portal and without the firm's EDI-Paiement address asks to give it
  // (the firm's parameters window), the row read again afterwards.
  void ControlerEmailEDIPaye();
  static std::function<void()> OuvrirParametresCabinetEDIPAYE;
  // "Gestion envoi...": the sent-files follow-up of the payments.
  void BitBtnGestionClick();
  // The caption of a kind.
  std::string Titre() const;
  // The client mail's built-in subject and text.
  std::string TexteMailClient() const;
  // The firm's template of the payment mail (LETTRE_MAIL "RGIS"): true only with exactly one row whose subject
  // and body are both filled; its placeholders replaced everywhere.
  static bool LireModeleMailEDIPaiement(std::string& Objet, std::string& Texte);
  void RemplacerBalisesMail(std::string& Texte) const;

  QLineEdit *EditSIREN, *EditRefFiscale, *MaskEditDate, *MaskEditHeure, *EditCheminCreation, *EditRefEmet, *EditRefSysteme,
      *EditINFOTRANS;
  // "Montant prélèvement": amount edits, F12 (F2 in a remote session) their calculator mode.
  TEditMonnaie *EditMonnaieRestantDu, *EditMonnaiePrel2, *EditMonnaiePrel3;
  QLabel *EditIntBqe1, *EditIntBqe2, *EditIntBqe3, *StaticTextNomDGI, *StaticTextNomOGA, *LabelEnvoiDirectDGI,
      *LabelEnvoiDirectOGA;
  QRadioButton *RadioSigne, *RadioNonSigne;
  QCheckBox *CheckBoxSecuFic, *CheckBoxEmail, *CheckBoxEnvoiClient, *CheckBoxESSAI, *CheckBoxDestDGI, *CheckBoxDestOGA,
      *CheckBox2ndCpte, *CheckBox3emeCpte;
  QPushButton *BitBtnOk, *BitBtnFermer, *BitBtnGestion;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TGenerationEDIPaiement G;
  std::unique_ptr<TFormGestionMessageErreur> FControle;
  bool Ouverture = false;
  std::string FVersionDGI, FAgrementDGI, FVersionTDT, FAgrementTDT, FVersionENT, FAgrementENT;
  bool DonneesPresentes() const;
  bool DonneesATransmettre() const;
  // The control report's PDF (its path in GenerationPDF unattended), mailed to the client when Envoye and asked.
  void EnvoyerAuClient(bool Envoye);
};

}  // namespace kel
