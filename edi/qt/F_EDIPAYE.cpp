// The EDI-Paiement window (see F_EDIPAYE.h). A portal that cannot be reached counts the file as not sent: no
// log row, no reference, no settings, as a refused deposit.
#include "edi/qt/F_EDIPAYE.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/U_VerificationEcritures.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "edi/ControlesEDI.h"
#include "edi/EnvoiEDITVA.h"
#include "edi/HistoriqueEDI.h"
#include "edi/TraductionEDI.h"
#include "edi/WSASPOne.h"
#include "edi/WSJeDeclare.h"
#include "edi/payment/ComptesEDIPaiement.h"
#include "edi/payment/ControlesEDIPaiement.h"
#include "edi/payment/JournalEDIPaiement.h"
#include "dossier/admin/qt/F_Cabinet.h"
#include "dossier/admin/qt/F_ParamCabinet.h"
#include "edi/qt/F_DestinatairesEDI.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"
#include "edi/qt/F_GestionMessageErreur.h"
#include "edi/qt/OutilsFenetresEDI.h"
#include "platformlink/U_ClientMessagerie.h"
#include "ui/KELShell.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_KELMail.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Text, boolean and date literals of the queries below are written by this one Jet dialect object,
// which is why the LIKE patterns in this window use * as their wildcard. A query moved to another
// dialect needs its patterns changed as well as its literals.
const KELValSQL& SqlPaye() { return KELValSQLJet::Instance(); }

QPushButton* BoutonPaye(QWidget* Parent, const char* Nom) {
  auto* b = new QPushButton("...", Parent);
  b->setObjectName(Nom);
  return b;
}

QLabel* LibellePaye(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  return l;
}

// The amount shown or being typed (a formula of the calculator mode computed).
Currency MontantPaye(TEditMonnaie* e) { return e->MontantEnCoursSaisie(); }

// An amount in the mails: two decimals after a comma, no grouping.
std::string TexteMontantMail(Currency m) { return StringReplace(FloatToStrFixe(m.EnDouble(), 2), ".", ",", rfReplaceAll); }

TEditMonnaie* MontantEditPaye(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  return e;
}

// Reads one column of the first row as text. No row and a NULL value both come back as an empty
// string, so a caller cannot tell them apart; ControlerEmailEDIPaye therefore tests a missing firm
// on CAB_CODE, the column its WHERE clause filters on, and not on the address.
std::string ValeurPaye(const std::string& Alias, const std::string& Requete, const char* Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  return q->Eof() || q->FieldByName(Colonne).IsNull() ? std::string() : q->FieldByName(Colonne).AsString();
}

// The table is looked up before the query because a dossier that has not used a declaration may
// lack its table; that case answers false like a table without a matching row. The pattern is
// passed as given: the caller adds "*" for a prefix search, and without it the code has to match
// entirely.
bool ExisteLike(const std::string& Alias, const std::string& Table, const std::string& Colonne, const std::string& Motif) {
  if (!KELBdd::ExisteTable(Alias, Table)) return false;
  return KELBdd::ExisteClause(Alias, Table, "WHERE " + Colonne + " LIKE " + SqlPaye().Texte(Motif));
}

// The built-in identification of the payment files (product settings).
constexpr const char* EditeurPaye = "Praxova";
// These constants are the identity written for the product itself. AfficherFeuilleEDIPAYE uses
// them when it receives no publisher name or receives this same one, and then gives one version
// and one approval number to all three channels.
constexpr const char* LogicielPaye = "Ledgora";
constexpr const char* VersionPaye = "8.2";
constexpr const char* AgrementPaye = "LEDG-PAYE-0001";

}  // namespace

// JeDeclare or ASPOne for a firm filing through a portal (not connected: not sent), else the firm's EDI-Paiement
// mailbox: the desktop mail program, or the SMTP session in an unattended run.
std::function<bool(std::string&, const std::string&, bool, bool, const TGenerationEDIPaiement&)> TFormEDIPAYE::EnvoyerFichier =
    [](std::string& Fichier, const std::string& Nom, bool Essai, bool SansFenetre, const TGenerationEDIPaiement& G) {
      // Three routes, tested in this order: JeDeclare, ASPOne, then the mailbox. False means not
      // sent, and BitBtnOkClick then writes no log row and no reference. The file path is taken by
      // reference because a route may replace it; the caller takes the new path back after a
      // success.
      if (CabinetAvecPortailEDI()) {
        if (CabinetUtiliseJDC()) {
          // An unattended run starts from a fresh library, so that each dossier deposits under its own account
          // (the dossier's when it has one, else the firm's).
          if (SansFenetre) LibererWSJeDeclare();
          if (!ConnecterWSJeDeclare(G.NOM_EDITEUR_TDFC, G.NOM_LOGICIEL, false, true, tAWsCompta)) return false;
          return DeposerFichierJeDeclare(Fichier, Nom, tgeEDIPAYE, std::string(), true, !SansFenetre);
        }
        if (!TWSASPOne::Initialisation(true)) return false;
        // The trial flag is inverted here: the window's box says "trial" while this argument says
        // "real", so a ticked box passes false.
        const bool ok = TWSASPOne::DeposerDocument(Nom, TWSASPOne::WSJDCTypeToASPOneType(tgeEDIPAYE), Fichier, !Essai, true, true);
        // The deposit's result is held in ok before this call, so fetching the deposit's
        // identifier cannot change what is returned. It is called after a refused deposit too.
        TWSASPOne::RenseignerGUIDDepot();
        return ok;
      }
      // The mailbox is read at the moment of sending, not when the window opens.
      // ControlerEmailEDIPaye may have let the user fill it in a moment earlier, and a value kept
      // from the opening would miss that.
      const std::string adresse = Trim(ValeurPaye(
          "DB_C_COMPTA", "SELECT CAB_EMAIL_EDIPAYE FROM CABINET_PARAMETRE WHERE CAB_CODE = " + SqlPaye().Texte(CodeCabinetEnCours()),
          "CAB_EMAIL_EDIPAYE"));
      if (SansFenetre) {
        // The SMTP sender takes a list of attachments where the desktop mail program takes a
        // single path, hence the one-element list.
        const TStringList pieces = {Fichier};
        return TKELMail::EnvoyerSMTP(adresse, Nom, "", &pieces, false);
      }
      return TKELMail::EnvoyerMAPI(adresse, Nom, "", Fichier);
    };

std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&, bool)>
    TFormEDIPAYE::EnvoyerMailClient = [](const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                                         const std::string& PDF, bool SansFenetre) {
      // Same choice as for the EDI file: SMTP when nobody is at the screen, the desktop mail
      // program otherwise. Here the attachment is the PDF report, not the EDI file itself.
      const TStringList pieces = {PDF};
      return SansFenetre ? TKELMail::EnvoyerSMTP(Adresse, Objet, Texte, &pieces, false)
                         : TKELMail::EnvoyerMAPI(Adresse, Objet, Texte, PDF);
    };

// Creates the controls, connects them and proposes the folder. Nothing about the declaration is
// read here: InitialiserFenetre fills the fields later, once TypGen, DateGen and the amount to pay
// have been set by the caller.
TFormEDIPAYE::TFormEDIPAYE(QWidget* Parent) : TFicheBDD(Parent) {
  // The object name is also a storage key: InitialiserFenetre and EnregistrerInfosFenetre use it
  // as IF_FENETRE in INFOS_FENETRE. Renaming the window would make the settings already saved
  // unreachable.
  setObjectName("FormEDIPAYE");
  setWindowTitle("EDI-PAYE");
  EditSIREN = edi::ChampFenetreEDI(this, "EditSIREN", 9);
  EditSIREN->setReadOnly(true);
  EditRefFiscale = edi::ChampFenetreEDI(this, "EditRefFiscale", 13);
  RadioSigne = new QRadioButton(QString::fromUtf8("Signé"), this);
  RadioNonSigne = new QRadioButton(QString::fromUtf8("Non-signé"), this);
  CheckBoxSecuFic = edi::CaseFenetreEDI(this, "CheckBoxSecuFic", "Sécurisation");
  CheckBoxSecuFic->hide();
  CheckBoxEmail = edi::CaseFenetreEDI(this, "CheckBoxEmail", "Envoi par e-mail au destinataire");
  CheckBoxEnvoiClient = edi::CaseFenetreEDI(this, "CheckBoxEnvoiClient", "Envoi par e-mail au client");
  // Digits only, "__/__/____" and "__:__" while empty; the separators stay in the text.
  MaskEditDate = edi::ChampFenetreEDI(this, "MaskEditDate");
  MaskEditDate->setInputMask("00/00/9999;_");
  MaskEditHeure = edi::ChampFenetreEDI(this, "MaskEditHeure");
  // In a Qt input mask 0 is an optional digit and 9 a required one, so the hour may have a single
  // digit. text() drops the blanks, giving "9:05" and not "_9:05", and BitBtnOkClick accepts a
  // colon in second or third position for that reason.
  MaskEditHeure->setInputMask("09:99;_");
  CheckBoxESSAI = edi::CaseFenetreEDI(this, "CheckBoxESSAI", "Essai d'échange");
  EditIntBqe1 = LibellePaye(this, "EditIntBqe1");
  EditIntBqe2 = LibellePaye(this, "EditIntBqe2");
  EditIntBqe3 = LibellePaye(this, "EditIntBqe3");
  // The chosen bank lives in this dynamic property and the label's text is only its name. Zero
  // means no bank. ChoisirBanque writes both together and Banque reads the property back.
  for (QLabel* l : {EditIntBqe1, EditIntBqe2, EditIntBqe3}) l->setProperty("BQE_CODE", 0);
  int compte = 1;
  for (QPushButton** b : {&BitBtnChoixBqe1, &BitBtnChoixBqe2, &BitBtnChoixBqe3}) {
    *b = new QPushButton("...", this);
    (*b)->setObjectName(QString("BitBtnChoixBqe%1").arg(compte));
    // The account number is captured by value, so the three buttons keep 1, 2 and 3 although the
    // loop goes on changing the variable. A capture by reference would leave them reading a local
    // that no longer exists after the constructor.
    connect(*b, &QPushButton::clicked, this, [this, compte] { BitBtnChoixBqeClick(compte); });
    ++compte;
  }
  GroupBoxRbtTGAP = new QWidget(this);
  GroupBoxRbtTGAP->setObjectName("GroupBoxRbtTGAP");
  CheckBoxRembTGAP = edi::CaseFenetreEDI(GroupBoxRbtTGAP, "CheckBoxRembTGAP", "Transfert du remboursement de TGAP :");
  LabelNoteRbtTGAP = new QLabel(QString::fromUtf8("A préciser uniquement dans le cas d'un premier remboursement ou de l'utilisation d'un "
                                                  "nouveau compte."),
                                GroupBoxRbtTGAP);
  // Two boxes with close names: CheckBoxRembTGAP asks for the transfer of the refund, and this
  // one, CheckBoxRbtTGAP, says that an account is given for it. The second is available only while
  // the first is ticked.
  CheckBoxRbtTGAP = edi::CaseFenetreEDI(GroupBoxRbtTGAP, "CheckBoxRbtTGAP", "Compte pour la demande de remboursement");
  EditBqeRbtTGAP = LibellePaye(GroupBoxRbtTGAP, "EditBqeRbtTGAP");
  EditBqeRbtTGAP->setProperty("BQE_CODE", 0);
  BitBtnChoixBqeRbtTGAP = new QPushButton("...", GroupBoxRbtTGAP);
  BitBtnChoixBqeRbtTGAP->setObjectName("BitBtnChoixBqeRbtTGAP");
  // Account 4 is the refund account. ChoisirBanque and Banque map it to EditBqeRbtTGAP, and
  // BitBtnChoixBqeClick does not exclude the debit accounts from its list.
  connect(BitBtnChoixBqeRbtTGAP, &QPushButton::clicked, this, [this] { BitBtnChoixBqeClick(4); });
  // QCheckBox::clicked is emitted for a user's click, not for setChecked. Code that ticks or
  // unticks a box therefore has to call the matching ...Click method itself when the dependent
  // fields must follow, as InitialiserFenetre and the recipient handlers do.
  connect(CheckBoxRembTGAP, &QCheckBox::clicked, this, [this] { CheckBoxRembTGAPClick(); });
  connect(CheckBoxRbtTGAP, &QCheckBox::clicked, this, [this] { CheckBoxRbtTGAPClick(); });
  {
    auto* r = new QGridLayout(GroupBoxRbtTGAP);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(CheckBoxRembTGAP, 0, 0, 1, 3);
    r->addWidget(LabelNoteRbtTGAP, 1, 0, 1, 3);
    r->addWidget(CheckBoxRbtTGAP, 2, 0);
    r->addWidget(EditBqeRbtTGAP, 2, 1);
    r->addWidget(BitBtnChoixBqeRbtTGAP, 2, 2);
  }
  BitBtnCabinet = new QPushButton(QString::fromUtf8("Cabinet émetteur ..."), this);
  BitBtnCabinet->setObjectName("BitBtnCabinet");
  BitBtnCabinet->hide();
  connect(BitBtnCabinet, &QPushButton::clicked, this, [] {
    TFormCabinet f;
    ExecuterModal(f);
  });
  EditMonnaieRestantDu = MontantEditPaye(this, "EditMonnaieRestantDu");
  EditMonnaiePrel2 = MontantEditPaye(this, "EditMonnaiePrel2");
  EditMonnaiePrel3 = MontantEditPaye(this, "EditMonnaiePrel3");
  CheckBox2ndCpte = edi::CaseFenetreEDI(this, "CheckBox2ndCpte", "2nd compte :");
  CheckBox3emeCpte = edi::CaseFenetreEDI(this, "CheckBox3emeCpte", "3ème compte :");
  connect(CheckBox2ndCpte, &QCheckBox::clicked, this, [this] { CheckBox2ndCpteClick(); });
  connect(CheckBox3emeCpte, &QCheckBox::clicked, this, [this] { CheckBox3emeCpteClick(); });
  CheckBoxDestDGI = edi::CaseFenetreEDI(this, "CheckBoxDestDGI", "DGI ");
  CheckBoxDestOGA = edi::CaseFenetreEDI(this, "CheckBoxDestOGA", "OGA");
  StaticTextNomDGI = LibellePaye(this, "StaticTextNomDGI");
  StaticTextNomOGA = LibellePaye(this, "StaticTextNomOGA");
  LabelEnvoiDirectDGI = new QLabel("(Envoi direct)", this);
  LabelEnvoiDirectOGA = new QLabel(QString::fromUtf8("(Envoi direct non supporté)"), this);
  connect(CheckBoxDestDGI, &QCheckBox::clicked, this, [this] { CheckBoxDestDGIClick(); });
  connect(CheckBoxDestOGA, &QCheckBox::clicked, this, [this] { CheckBoxDestOGAClick(); });
  XPBitBtnModifierDGI = BoutonPaye(this, "XPBitBtnModifierDGI");
  XPBitBtnModifierOGA = BoutonPaye(this, "XPBitBtnModifierOGA");
  connect(XPBitBtnModifierDGI, &QPushButton::clicked, this, [this] { XPBitBtnModifierDGIClick(); });
  connect(XPBitBtnModifierOGA, &QPushButton::clicked, this, [this] { XPBitBtnModifierOGAClick(); });
  EditINFOTRANS = edi::ChampFenetreEDI(this, "EditINFOTRANS");
  EditINFOTRANS->setReadOnly(true);
  BitBtnINFO = BoutonPaye(this, "BitBtnINFO");
  connect(BitBtnINFO, &QPushButton::clicked, this, [this] { BitBtnINFOClick(); });
  EditCheminCreation = edi::ChampFenetreEDI(this, "EditCheminCreation");
  EditCheminCreation->setReadOnly(true);
  BitBtnChemin = BoutonPaye(this, "BitBtnChemin");
  connect(BitBtnChemin, &QPushButton::clicked, this, [this] {
    const QString r = QFileDialog::getExistingDirectory(this, QString(), EditCheminCreation->text());
    // A cancelled folder dialog returns an empty string, and the current folder is then kept. The
    // field is read-only, so the user changes the path through this button alone.
    if (!r.isEmpty()) EditCheminCreation->setText(r);
  });
  EditRefEmet = edi::ChampFenetreEDI(this, "EditRefEmet", 7);
  EditRefSysteme = edi::ChampFenetreEDI(this, "EditRefSysteme", 15);
  EditRefSysteme->setReadOnly(true);
  // These two hidden fields still carry values: InitialiserFenetre puts the sender's reference of
  // the day in the first, which the checks and the generation read back, and BitBtnOkClick shows
  // in the second the system reference it has just chosen.
  EditRefEmet->hide();
  EditRefSysteme->hide();
  BitBtnOk = new QPushButton(QString::fromUtf8("&Génération"), this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnGestion = new QPushButton("Gestion envoi...", this);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  connect(BitBtnGestion, &QPushButton::clicked, this, [this] { BitBtnGestionClick(); });
  {
    auto* f = new QFormLayout;
    f->addRow("SIREN :", EditSIREN);
    f->addRow(QString::fromUtf8("Réf. Oblig. Fiscale :"), EditRefFiscale);
    auto* signe = new QHBoxLayout;
    signe->addWidget(RadioSigne);
    signe->addWidget(RadioNonSigne);
    f->addRow(QString::fromUtf8("Certification par l'expert-comptable"), signe);
    auto* echange = new QHBoxLayout;
    echange->addWidget(MaskEditDate);
    echange->addWidget(new QLabel(QString::fromUtf8("à"), this));
    echange->addWidget(MaskEditHeure);
    echange->addWidget(CheckBoxESSAI);
    f->addRow("Echange  du", echange);
    auto* dest = new QGridLayout;
    dest->addWidget(CheckBoxDestDGI, 0, 0);
    dest->addWidget(StaticTextNomDGI, 0, 1);
    dest->addWidget(XPBitBtnModifierDGI, 0, 2);
    dest->addWidget(LabelEnvoiDirectDGI, 0, 3);
    dest->addWidget(CheckBoxSecuFic, 0, 4);
    dest->addWidget(CheckBoxDestOGA, 1, 0);
    dest->addWidget(StaticTextNomOGA, 1, 1);
    dest->addWidget(XPBitBtnModifierOGA, 1, 2);
    dest->addWidget(LabelEnvoiDirectOGA, 1, 3);
    f->addRow("Destinataire", dest);
    // The bank rows sit in their own widget so that InitialiserFenetre can hide them as a block
    // for a tax credit claim, which has nothing to debit.
    GroupBoxBanques = new QWidget(this);
    GroupBoxBanques->setObjectName("GroupBoxBanques");
    auto* banques = new QGridLayout(GroupBoxBanques);
    banques->setContentsMargins(0, 0, 0, 0);
    banques->addWidget(new QLabel(QString::fromUtf8("Montant prélèvement"), GroupBoxBanques), 0, 2);
    banques->addWidget(new QLabel("1er compte :", GroupBoxBanques), 1, 0);
    banques->addWidget(EditIntBqe1, 1, 1);
    banques->addWidget(EditMonnaieRestantDu, 1, 2);
    banques->addWidget(BitBtnChoixBqe1, 1, 3);
    banques->addWidget(CheckBox2ndCpte, 2, 0);
    banques->addWidget(EditIntBqe2, 2, 1);
    banques->addWidget(EditMonnaiePrel2, 2, 2);
    banques->addWidget(BitBtnChoixBqe2, 2, 3);
    banques->addWidget(CheckBox3emeCpte, 3, 0);
    banques->addWidget(EditIntBqe3, 3, 1);
    banques->addWidget(EditMonnaiePrel3, 3, 2);
    banques->addWidget(BitBtnChoixBqe3, 3, 3);
    f->addRow(GroupBoxBanques);
    f->addRow(GroupBoxRbtTGAP);
    auto* partenaire = new QHBoxLayout;
    partenaire->addWidget(EditINFOTRANS, 1);
    partenaire->addWidget(BitBtnINFO);
    f->addRow("Partenaire EDI :", partenaire);
    auto* chemin = new QHBoxLayout;
    chemin->addWidget(EditCheminCreation, 1);
    chemin->addWidget(BitBtnChemin);
    f->addRow(QString::fromUtf8("Chemin de création du fichier :"), chemin);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(CheckBoxEmail);
    v->addWidget(CheckBoxEnvoiClient);
    auto* b = new QHBoxLayout;
    b->addWidget(BitBtnGestion);
    b->addWidget(BitBtnCabinet);
    b->addStretch();
    b->addWidget(BitBtnOk);
    b->addWidget(BitBtnFermer);
    v->addLayout(b);
  }
  // The folder comes from the first source that is not empty: the firm's setting, then the folder
  // last used on this workstation, then the desktop. A company using its own access skips the
  // firm's setting. The destructor saves whatever folder is shown, which feeds the second source
  // next time.
  std::string chemin = DataModuleBDDCommun().ModeAccesClient()
                           ? std::string()
                           : Trim(KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE", CodeCabinetEnCours(),
                                                                  "CAB_ENVOIMAIL_EMET"));
  if (chemin.empty()) chemin = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "RepEdiPAYE");
  if (chemin.empty()) chemin = KELChemin::CheminBureau();
  EditCheminCreation->setText(QString::fromStdString(chemin));
  // The setting is the text "TRUE" or "FALSE", and AfficherDestinataireDGI compares it with "TRUE"
  // exactly. An absent value becomes "FALSE", so that the destructor writes back a definite value.
  SecurisationFichier = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "SecurisationFichierDGI");
  if (SecurisationFichier.empty()) SecurisationFichier = "FALSE";
  // The first amount and "&Génération" take no sign nor separator key.
  for (QWidget* w : std::initializer_list<QWidget*>{EditMonnaieRestantDu, BitBtnOk}) w->installEventFilter(this);
  // These two calls of the base class close the constructor, when all the controls and their
  // layout exist. A control added to the window belongs above this line.
  CollecterControles();
  ApresCreation();
}

// Installed on the first amount and on the generation button, and sees their keys before they do.
// Keys that other controls leave unhandled reach keyPressEvent instead, which is why the forcing
// key is tested in both places.
bool TFormEDIPAYE::eventFilter(QObject* Objet, QEvent* Event) {
  // The forcing key counts wherever the focus is, before an amount's calculator mode takes it.
  if (Event->type() == QEvent::KeyPress && edi::ToucheContinuerEDI(*static_cast<QKeyEvent*>(Event), ToucheParametresCaches())) {
    // The flag is read by BitBtnOkClick: it enables the control window's continue button, and has
    // the file translated for the report even when the generation flagged it as wrong.
    ActivationContinuer = true;
    return true;
  }
  if ((Objet == EditMonnaieRestantDu || Objet == BitBtnOk) && Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    // Returning true stops the key before the control gets it, so a sign or a separator typed from
    // the main keys or the keypad has no effect on the first amount.
    if (k == Qt::Key_Minus || k == Qt::Key_Comma || k == Qt::Key_Period) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

TFormEDIPAYE::~TFormEDIPAYE() {
  // A destructor is noexcept by default, so an exception leaving it would end the program. The two
  // writes share one try block: when the first fails, the second is skipped.
  try {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistre, "RepEdiPAYE", EditCheminCreation->text().toStdString());
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistre, "SecurisationFichierDGI", SecurisationFichier);
  } catch (const std::exception&) {
    // A settings file that cannot be written only loses the folder proposed next time.
  }
}

// Held in a std::function so that the opening of the settings window can be replaced.
// ControlerEmailEDIPaye looks at the stored data again afterwards, so nothing has to be returned.
std::function<void()> TFormEDIPAYE::OuvrirParametresCabinetEDIPAYE = [] {
  TFormParamCabinet f;
  f.AppelEDIPAYE = true;
  f.ShowModal();
};

// Offers to fill in the firm's EDI-Paiement mailbox when the file is about to be mailed and no
// address is stored. Throws EGestion when the firm has no settings row, and BitBtnOkClick then
// deletes the generated file. Nothing is asked when the e-mail box is unticked, when a portal does
// the filing, or when an address is already there.
void TFormEDIPAYE::ControlerEmailEDIPaye() {
  const std::string requete = "SELECT CAB_CODE, CAB_EMAIL_EDIPAYE FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                              SqlPaye().Texte(CodeCabinetEnCours());
  // The lambda runs the query at each call. The second call, after the settings window has closed,
  // therefore sees the row as it is then, including its removal.
  auto existe = [&requete] { return !ValeurPaye("DB_C_COMPTA", requete, "CAB_CODE").empty(); };
  if (!existe()) throw EGestion(Format("Code cabinet \"%s\" introuvable !", CodeCabinetEnCours()));
  if (!CheckBoxEmail->isChecked() || CabinetAvecPortailEDI() || !Trim(ValeurPaye("DB_C_COMPTA", requete, "CAB_EMAIL_EDIPAYE")).empty())
    return;
  // Answering no is not a refusal of the filing: the method returns normally and the generation
  // goes on to its confirmation.
  if (AfficherMessage("L'adresse e-mail du portail pour EDI-Paiement n'est pas renseignée.\rSouhaitez-vous le faire maintenant ?",
                      mtConfirmation, mbYesNo) != mrYes)
    return;
  OuvrirParametresCabinetEDIPAYE();
  if (!existe()) throw EGestion(Format("Code cabinet \"%s\" introuvable !", CodeCabinetEnCours()));
}

void TFormEDIPAYE::BitBtnGestionClick() {
  // A company working through its own access has no sending history window here: it gets the
  // portal's page in the browser, and the method stops there.
  if (DataModuleBDDCommun().ModeAccesClient()) {
    // The portal's home page is the workstation's setting, the JeDeclare portal's by default.
    std::string accueil = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "AccueilPortailEDIPAYE"));
    KELShell::Ouvrir(accueil.empty() ? "https://www.jedeclare.com" : accueil);
    return;
  }
  TFormGestionEnvoisEDI_TDFC gestion(this);
  gestion.FNomEd = G.NOM_EDITEUR_TDFC;
  gestion.FNomLog = G.NOM_LOGICIEL;
  gestion.FAppliPart = AppliPartenaire;
  gestion.AfficherFeuille(tePAYE, true);
}

// The one outlet for refusals and failures. An unattended run collects them in ListeErreur with
// the dossier's code, because a message box would wait for an answer nobody gives; otherwise the
// user sees a warning.
void TFormEDIPAYE::GestionMessage(const std::string& Message) {
  if (EnvoieAuto) ListeErreur.push_back(LigneErreurEDIPaiement(CodeDossierEnCours(), Message));
  else AfficherMessage(Message, mtWarning, mbOKSeul);
}

// Receives the keys that the focused control did not use, so the forcing key also works when the
// focus is on a control without the event filter.
void TFormEDIPAYE::keyPressEvent(QKeyEvent* Event) {
  if (edi::ToucheContinuerEDI(*Event, ToucheParametresCaches())) {
    ActivationContinuer = true;
    Event->accept();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

void TFormEDIPAYE::AfficherFeuilleEDIPAYE() {
  AfficherFeuilleEDIPAYE(EditeurPaye, LogicielPaye, "", "", "", "", "", "", false);
}

// Loads the firm's agreement, alias and signature, settles which software identity goes into the
// file, then opens the window. With EnvoieAuto set it stops after the identity: the caller goes on
// with InitialiserEDIPAYESansFenetre, which fills the fields and generates. The identity has to be
// set first because the generation reads it from G and from the version fields.
void TFormEDIPAYE::AfficherFeuilleEDIPAYE(const std::string& NomEditeur, const std::string& NomProg,
                                          const std::string& VL_PED_DGI, const std::string& NA_PED_DGI,
                                          const std::string& VL_TDT_PED, const std::string& NA_TDT_PED,
                                          const std::string& VL_ENT_PED, const std::string& NA_ENT_PED, bool AppliPart) {
  {
    std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CAB_NUM_AGR_DGI, CAB_ALIAS_TEDECO, CAB_SIGNE FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                           SqlPaye().Texte(CodeCabinetEnCours()));
    auto champ = [&](const char* c) { return p->Eof() || p->FieldByName(c).IsNull() ? std::string() : p->FieldByName(c).AsString(); };
    G.CAB_AGREMENT_DGI = champ("CAB_NUM_AGR_DGI");
    std::string alias = Trim(champ("CAB_ALIAS_TEDECO"));
    // The alias is padded on the left to eight characters: "AB12" becomes four spaces followed by
    // AB12. An alias of eight characters or more is kept whole, not cut.
    G.AliasTDFC = alias.size() < 8 ? std::string(8 - alias.size(), ' ') + alias : alias;
    const std::string signe = UpperCase(Trim(champ("CAB_SIGNE")));
    // The signature setting is stored as text and may be spelled in several ways. After trimming
    // and upper-casing, TRUE, 1 and O mean signed; any other content, an empty one included,
    // selects the unsigned button.
    const bool signee = signe == "TRUE" || signe == "1" || signe == "O";
    RadioSigne->setChecked(signee);
    RadioNonSigne->setChecked(!signee);
  }
  if (!NomEditeur.empty() && NomEditeur != EditeurPaye) {
    G.NOM_EDITEUR_TDFC = NomEditeur;
    G.NOM_LOGICIEL = NomProg;
    // A partner application supplies a version and an approval number for each of three channels.
    // BitBtnOkClick picks the pair: DGI for a direct filing, otherwise ENT or TDT depending on the
    // firm's type.
    FVersionDGI = VL_PED_DGI, FAgrementDGI = NA_PED_DGI;
    FVersionTDT = VL_TDT_PED, FAgrementTDT = NA_TDT_PED;
    FVersionENT = VL_ENT_PED, FAgrementENT = NA_ENT_PED;
  } else {
    G.NOM_EDITEUR_TDFC = EditeurPaye;
    G.NOM_LOGICIEL = LogicielPaye;
    FVersionDGI = FVersionTDT = FVersionENT = VersionPaye;
    FAgrementDGI = FAgrementTDT = FAgrementENT = AgrementPaye;
  }
  AppliPartenaire = AppliPart;
  if (EnvoieAuto) return;
  InitialiserFenetre();
  ExecuterModal(*this);
}

std::string TFormEDIPAYE::Titre() const {
  const std::string& t = TypGen;
  // Builds the French ordinal: "1" gives "1er acompte" and any other number takes the second
  // ending, as in "3ème acompte".
  auto rang = [](const std::string& n, const char* Premier, const char* Autre) { return n + (n == "1" ? Premier : Autre); };
  if (t == "AC") return G.TDecl == "1" ? "EDI-Paiement CVAE 1er acompte" : "EDI-Paiement CVAE 2ème acompte";
  if (t == "DEF") return "EDI-Paiement CVAE 1329DEF";
  if (t == "IS") return "EDI-Paiement IS " + rang(G.TDecl, "er acompte", "ème acompte");
  if (t == "ISS") return "EDI-Paiement IS Solde 2572";
  if (t == "RCI") return "EDI-Paiement IS 2573";
  if (t == "TS") {
    // The payroll tax instalment is coded on one character, so A stands for 10 and B for 11. A
    // TDecl of "B" yields "11ème versement provisionnel".
    std::string n = G.TDecl == "A" ? "10" : G.TDecl == "B" ? "11" : G.TDecl;
    return "EDI-Paiement TS " + rang(n, "er versement provisionnel", "ème versement provisionnel");
  }
  if (t == "TSS") return "EDI-Paiement TS Liquidation 2502";
  if (t == "RCM") return "EDI-Paiement Revenus de capitaux mobiliers - " + Cerfa2777;
  if (t == "TGAPA") return "EDI-Paiement TGAP - 2020TGAPAC";
  if (t == "TGAPD") return "EDI-Paiement TGAP - 2020TGAP";
  if (t == "TVVI") return "EDI-Paiement TVVI - 2746";
  if (t == "TIC") return "EDI-Paiement TIC - 2040";
  if (t == "PIM") return "EDI-Paiement PILIER2 - Relevé de liquidation de l'impôt complémentaire 2272";
  // A kind not listed above gets the window's general title, so the title can be asked for
  // whatever TypGen holds.
  return "EDI-PAYE";
}

// Fills the window from the dossier, for the screen and for an unattended run alike. The steps do
// not run in the order of their numbers: the saved settings of step 9 bring back the tax office's
// code, so step 6, which displays that recipient, has to come after them.
void TFormEDIPAYE::InitialiserFenetre() {
  Ouverture = true;
  // 1. The OGA line hidden, the accounts shown.
  CheckBoxDestOGA->setChecked(false);
  CheckBoxDestOGA->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxDestOGA, StaticTextNomOGA, XPBitBtnModifierOGA, LabelEnvoiDirectOGA})
    w->hide();
  BitBtnCabinet->hide();
  BitBtnGestion->show();
  GroupBoxBanques->show();
  // Clears the refund account, which the restored settings below do not cover: they bring back
  // accounts 1 to 3 only.
  ChoisirBanque(4, 0);
  CheckBoxRembTGAP->setChecked(false);
  CheckBoxRbtTGAP->setChecked(false);
  // 2. The kind.
  G.TypGen = TypGen;
  G.DateGen = DateGen;
  G.DateDeb = DateDeb;
  G.DateFin = DateFin;
  int32_t ac = 0;
  // An instalment number that is not numeric becomes 0 in the generator, while NumAc keeps its
  // text for the lookups of DonneesPresentes.
  G.NumAc = TryStrToInt(NumAc, ac) ? ac : 0;
  G.MilEtat = MilEtat;
  if (!Cerfa2777.empty()) G.Cerfa2777 = Cerfa2777;
  G.TICPeriodicite = TICPeriodicite;
  G.PremierEx = PremierEx;
  G.RepertoireEtats = ParametrageCommun().RepEtat;
  // The fields above are copied into G before its type is worked out, and the title, the stored
  // reference and the default reference below use what G holds afterwards. Moving this call up
  // would settle the type from the values of a previous use.
  try {
    G.DefinirType();
  } catch (const EGestion&) {
    // An unknown kind is refused by the checks.
  }
  setWindowTitle(QString::fromStdString(Titre()));
  // The reference used at the last filing of this type, read from ROF. BitBtnOkClick stores it
  // there after a filing; while there is none, step 5 proposes a default.
  std::string ref = G.TypeReference.empty()
                        ? std::string()
                        : Trim(ValeurPaye("DB_D_COMPTA", "SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = " + SqlPaye().Texte(G.TypeReference),
                                          "ROF_VALEUR"));
  // A tax credit claim pays nothing.
  if (TypGen == "RCI") {
    GroupBoxBanques->hide();
    // The amount to pay is reset too, not just hidden: it is handed to the restoring of the
    // accounts and to the checks further on.
    APayer = Currency();
  }
  // 3. The management centre of a CVAE liquidation.
  if (TypGen == "DEF") {
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxDestOGA, StaticTextNomOGA, XPBitBtnModifierOGA}) w->show();
    CheckBoxDestOGA->setEnabled(true);
    G.OGADossier = Trim(TexteParametreDossier("PAR_ID_OGA"));
    // The dossier setting holds "0" for no management centre. It is turned into an empty string
    // because the tests that follow look for an empty code.
    if (G.OGADossier == "0") G.OGADossier.clear();
    G.OGANumAdh = Trim(TexteParametreDossier("PAR_NUMADH"));
    AfficherDestinataireOGA();
    // The centre is ticked at the start only if the dossier has one and it accepts direct sending.
    // AfficherDestinataireOGA has just set the label that this line reads, so the two must stay in
    // this order.
    CheckBoxDestOGA->setChecked(!G.OGADossier.empty() && LabelEnvoiDirectOGA->isVisibleTo(this));
  }
  // 4. The TGAP refund frame.
  AfficheRBST_TGAP = false;
  if (TypGen == "TGAPA") {
    AfficheRBST_TGAP = Trim(ValeurPaye("DB_D_REVISION", "SELECT TGAP_TEXTE FROM TGAP_CERFA WHERE TGAP_CODE = " +
                                                            SqlPaye().Texte(G.CaractereRemplace + "_RBST_CDT"),
                                       "TGAP_TEXTE")) == "X";
  } else if (TypGen == "TGAPD") {
    // Both numbers start at 0 and keep that value when the database has no readable one, so a
    // missing row hides the refund frame. For this kind the frame needs a stopped activity and an
    // excess other than zero.
    int32_t arret = 0;
    TryStrToInt(Trim(ValeurPaye("DB_C_COMMUN",
                                "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE (CAB_CODE = " + SqlPaye().Texte(CodeCabinetEnCours()) +
                                    ") AND (DOS_CODE = " + SqlPaye().Texte(CodeDossierEnCours()) + ")",
                                "DOS_ARRET_ACTIVITE")),
                arret);
    double excedent = 0;
    TryStrToFloat(Trim(ValeurPaye("DB_D_REVISION", "SELECT TGAP_VALEUR FROM TGAP_CERFA WHERE TGAP_CODE = " +
                                                       SqlPaye().Texte(G.CaractereRemplace + "_TGAP_EXCDT"),
                                  "TGAP_VALEUR")),
                  excedent);
    AfficheRBST_TGAP = arret > 0 && excedent != 0;
  }
  GroupBoxRbtTGAP->setVisible(AfficheRBST_TGAP);
  CheckBoxRembTGAPClick();
  // 5. Default reference.
  if (ref.empty()) {
    // Without a stored reference, the corporate tax kinds take ISGROUPE1 when the dossier's group
    // type is M or F and IS1 otherwise; PIM takes P2IM1, and the other kinds take the default
    // carried by G.
    if (TypGen == "IS" || TypGen == "ISS" || TypGen == "RCI") {
      const std::string groupe = Trim(ValeurPaye("DB_C_COMMUN",
                                                 "SELECT DOS_GRP_TYPE FROM DOSSIER WHERE (CAB_CODE = " + SqlPaye().Texte(CodeCabinetEnCours()) +
                                                     ") AND (DOS_CODE = " + SqlPaye().Texte(CodeDossierEnCours()) + ")",
                                                 "DOS_GRP_TYPE"));
      ref = groupe == "M" || groupe == "F" ? "ISGROUPE1" : "IS1";
    } else if (TypGen == "PIM") {
      ref = "P2IM1";
    } else {
      ref = G.ReferenceParDefaut;
    }
  }
  EditRefFiscale->setText(QString::fromStdString(ref));
  // 7. Exchange, SIREN.
  MaskEditDate->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", Now())));
  MaskEditHeure->setText(QString::fromStdString(FormatDateTime("hh:nn", Now())));
  EditSIREN->setText(QString::fromStdString(Trim(ValeurPaye(
      "DB_C_COMMUN", "SELECT DOS_SIREN FROM DOSSIER WHERE (CAB_CODE = " + SqlPaye().Texte(CodeCabinetEnCours()) +
                         ") AND (DOS_CODE = " + SqlPaye().Texte(CodeDossierEnCours()) + ")",
      "DOS_SIREN"))));
  // 8. The sender reference of the day.
  {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CAB_DATE_CPT, CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                           SqlPaye().Texte(CodeCabinetEnCours()));
    // A missing row or a NULL date counts as day 0, and a missing number as 0. The reference is
    // computed from today's date, the date of the last count and that count; step 12 of
    // BitBtnOkClick moves the stored pair forward.
    const TDateTime date = c->Eof() || c->FieldByName("CAB_DATE_CPT").IsNull() ? 0 : c->FieldByName("CAB_DATE_CPT").AsDateTime();
    const int32_t n = c->Eof() || c->FieldByName("CAB_NUM_GEN_JOUR").IsNull() ? 0 : c->FieldByName("CAB_NUM_GEN_JOUR").AsInteger();
    EditRefEmet->setText(QString::fromStdString(TGenerationEDIPaiement::ReferenceEmetteurDuJour(Now(), date, n)));
  }
  // 9. The saved settings.
  std::vector<std::string> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = " + SqlPaye().Texte(objectName().toStdString()));
    for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("IF_INFO").AsString());
  }
  // The callback tells whether a bank code still exists for this firm and this dossier, since a
  // bank may have been deleted after the settings were saved. The amount to pay goes in as well,
  // so the restored split is worked out against the present declaration.
  const TComptesEDIPaiement comptes = RestaurerComptesEDIPaiement(lignes, APayer, [](int32_t Code) {
    return KELBdd::ExisteClause("DB_C_COMMUN", "BANQUE",
                                Format("WHERE (BQE_CODE = %d) AND (CAB_CODE = %s) AND (DOS_CODE = %s)", Code,
                                       SqlPaye().Texte(CodeCabinetEnCours()), SqlPaye().Texte(CodeDossierEnCours())));
  });
  for (int i = 0; i < 3; ++i) ChoisirBanque(i + 1, comptes.Banque[i]);
  EditMonnaieRestantDu->SetMontant(comptes.Montant[0]);
  EditMonnaiePrel2->SetMontant(comptes.Montant[1]);
  EditMonnaiePrel3->SetMontant(comptes.Montant[2]);
  // Saved boxes are found by object name, so these names are part of the stored format. A name
  // that matches no check box of the window is passed over.
  for (const auto& [nom, valeur] : comptes.Controles)
    if (auto* c = findChild<QCheckBox*>(QString::fromStdString(nom))) c->setChecked(valeur == "TRUE");
  // The account boxes follow the restored amounts, whatever box state was saved.
  CheckBox2ndCpte->setChecked(comptes.Compte2);
  CheckBox3emeCpte->setChecked(comptes.Compte3);
  // Set before AfficherDestinataireDGI runs below, which looks the recipient up by this code.
  G.DGIDossier = comptes.DGIDossier;
  EMailDossier = Trim(ValeurPaye("DB_C_COMMUN",
                                 "SELECT DOS_ADR_EMAIL FROM DOSSIER WHERE (CAB_CODE = " + SqlPaye().Texte(CodeCabinetEnCours()) +
                                     ") AND (DOS_CODE = " + SqlPaye().Texte(CodeDossierEnCours()) + ")",
                                 "DOS_ADR_EMAIL"));
  CheckBoxEnvoiClient->setEnabled(!EMailDossier.empty());
  // This overrides whatever was restored: the client's box is ticked when the dossier has an
  // e-mail address, and unticked and disabled when it has none.
  CheckBoxEnvoiClient->setChecked(!EMailDossier.empty());
  // setChecked does not emit clicked, so both handlers are run by hand. They enable the fields of
  // the ticked accounts and empty those of an account whose preceding amount is zero.
  CheckBox3emeCpteClick();
  CheckBox2ndCpteClick();
  // 6. The DGI and the partner.
  CheckBoxDestDGI->setChecked(true);
  AfficherDestinataireDGI();
  CheckBoxDestDGIClick();
  XPBitBtnModifierDGI->setEnabled(true);
  EditINFOTRANS->setText(QString::fromStdString(LibellePartenaireEDI()));
  // 10. Sending options.
  const std::string envoi = TypGen == "DEF" ? "Envoi par e-mail aux destinataires" : "Envoi par e-mail au destinataire";
  const bool lumo = ClientMessagerieParDefaut() == NomClientMessagerieLumo;
  if (DataModuleBDDCommun().ModeAccesClient()) {
    // The company's own access: the portal only, or nothing sent from here.
    const bool compteDossier = DossierAvecCompteJDC() || DossierAvecCompteASPOne();
    // The company's own access sends through the portal in two cases: the firm uses JeDeclare and
    // the dossier has a portal account, or the access is the web accounting one and the firm has
    // an EDI account. Otherwise the box is shown unticked and locked.
    if ((CabinetUtiliseJDC() && compteDossier) || (ConnexionCollaborateur().AccesCollabComptaEntWeb() && CabinetAvecCompteEDI())) {
      CheckBoxEmail->setText("Envoi par WebService à JeDeclare");
      CheckBoxEmail->show();
      CheckBoxEmail->setChecked(true);
      // With an account of its own, the dossier's box is locked in the ticked state; without one,
      // the user may untick it and just create the file.
      CheckBoxEmail->setEnabled(!compteDossier);
    } else {
      CheckBoxEmail->setText(QString::fromUtf8(envoi.c_str()));
      CheckBoxEmail->setEnabled(false);
      CheckBoxEmail->setChecked(false);
    }
    CheckBoxEnvoiClient->hide();
    CheckBoxEnvoiClient->setChecked(false);
  } else if (CabinetAvecPortailEDI()) {
    const bool jdc = CabinetUtiliseJDC();
    CheckBoxEmail->setText(jdc ? "Envoi par WebService à JeDeclare" : "Envoi par WebService à ASPOne");
    const bool compte = jdc ? DossierAvecCompteJDC() : DossierAvecCompteASPOne();
    // JeDeclare ticks the box in all cases, ASPOne only for a dossier with an account; for ASPOne
    // without one, the state restored from the saved settings stays.
    if (jdc || compte) CheckBoxEmail->setChecked(true);
    CheckBoxEmail->setEnabled(!compte);
    if (lumo) {
      // Hiding is not enough: BitBtnOkClick and EnvoyerAuClient read the state of the boxes, not
      // their visibility, so a hidden box left ticked would still trigger a sending.
      CheckBoxEnvoiClient->hide();
      CheckBoxEnvoiClient->setChecked(false);
    }
  } else {
    CheckBoxEmail->setText(QString::fromUtf8(envoi.c_str()));
    if (lumo) {
      CheckBoxEmail->hide();
      CheckBoxEnvoiClient->hide();
      CheckBoxEmail->setChecked(false);
      CheckBoxEnvoiClient->setChecked(false);
    }
  }
  // From here on, ticking the management centre without having one opens its chooser. While the
  // flag was set, CheckBoxDestOGAClick could not open a window during the filling.
  Ouverture = false;
  AfficherDestinataireDGI();
  // An unattended run does not show the window, so no field is given the focus.
  if (!EnvoieAuto) MaskEditDate->setFocus();
}

// Shows the tax office recipient and settles whether the filing is direct, which the type "D"
// marks. The visibility of LabelEnvoiDirectDGI is the only place where that answer is kept:
// EnvoiDirect and the recipient handlers read it from the label. A code no longer in the table is
// displayed as it stands and is not direct.
void TFormEDIPAYE::AfficherDestinataireDGI() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_CODE, DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " + SqlPaye().Texte(G.DGIDossier));
  const bool direct = !q->Eof() && Trim(q->FieldByName("DEST_TYPE_ENVOI").AsString()) == "D";
  StaticTextNomDGI->setText(QString::fromStdString(q->Eof() ? G.DGIDossier : q->FieldByName("DEST_CODE").AsString()));
  q.reset();
  LabelEnvoiDirectDGI->setVisible(direct);
  CheckBoxSecuFic->setVisible(direct);
  // The securing box is ticked for a direct recipient with the setting at "TRUE", and cleared
  // otherwise, so a change of recipient cannot leave a hidden box ticked.
  CheckBoxSecuFic->setChecked(direct && SecurisationFichier == "TRUE");
}

void TFormEDIPAYE::AfficherDestinataireOGA() {
  // Without a centre the label is hidden before leaving, because its visibility is read as the
  // sign of direct sending.
  if (G.OGADossier.empty()) {
    StaticTextNomOGA->setText("Pas de destinataire OGA pour le dossier");
    LabelEnvoiDirectOGA->hide();
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_CODE, DEST_LIB, DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " + SqlPaye().Texte(G.OGADossier));
  StaticTextNomOGA->setText(QString::fromStdString(q->Eof() ? G.OGADossier
                                                            : q->FieldByName("DEST_CODE").AsString() + " - " +
                                                                  q->FieldByName("DEST_LIB").AsString()));
  LabelEnvoiDirectOGA->setVisible(!q->Eof() && Trim(q->FieldByName("DEST_TYPE_ENVOI").AsString()) == "D");
}

// isVisibleTo gives the label's own state even while the window is not on screen. isVisible would
// answer false during InitialiserFenetre and throughout an unattended run, and a direct filing
// would then go out as one through a partner.
bool TFormEDIPAYE::EnvoiDirect() const { return CheckBoxDestDGI->isChecked() && LabelEnvoiDirectDGI->isVisibleTo(this); }

void TFormEDIPAYE::CheckBoxDestDGIClick() {
  // A direct filing goes to the tax office alone.
  if (EnvoiDirect() && CheckBoxDestOGA->isChecked()) {
    // The box is unticked before the other handler is called. That handler tests its own box
    // first, finds it clear and does not come back here, so the two methods cannot call each other
    // endlessly.
    CheckBoxDestOGA->setChecked(false);
    CheckBoxDestOGAClick();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{XPBitBtnModifierDGI, StaticTextNomDGI, LabelEnvoiDirectDGI})
    w->setEnabled(CheckBoxDestDGI->isChecked());
}

void TFormEDIPAYE::CheckBoxDestOGAClick() {
  // No centre yet: its chooser, which unticks the box when none is chosen.
  if (CheckBoxDestOGA->isChecked() && G.OGADossier.empty() && !Ouverture) {
    // The chooser ends by calling this method again. By then either a centre is known or the box
    // has been unticked, so the condition above no longer holds and the second pass goes on to the
    // lines below.
    XPBitBtnModifierOGAClick();
    return;
  }
  // The box unticked by the other one has its line follow it too.
  if (CheckBoxDestOGA->isChecked() && LabelEnvoiDirectDGI->isVisibleTo(this) && CheckBoxDestDGI->isChecked()) {
    // The mirror of the rule in CheckBoxDestDGIClick: ticking the centre drops a direct tax office
    // recipient. A recipient that is not direct can stay ticked together with the centre.
    CheckBoxDestDGI->setChecked(false);
    CheckBoxDestDGIClick();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{XPBitBtnModifierOGA, StaticTextNomOGA, LabelEnvoiDirectOGA})
    w->setEnabled(CheckBoxDestOGA->isChecked());
}

void TFormEDIPAYE::XPBitBtnModifierDGIClick() {
  {
    TFormGestionDestinataire d(this);
    d.DestCode = G.DGIDossier;
    d.TypeUtilisation = tuEDIPAYEDGI;
    // The window's table stays on the chosen row after OK, and its code is read before the window
    // is destroyed at the end of the block. A cancelled choice or an empty table keeps the
    // previous recipient.
    if (d.AfficherFeuille() == mrOk && !d.TableDEST().IsEmpty()) G.DGIDossier = d.TableDEST().FieldByName("DEST_CODE").AsString();
  }
  // The recipients window may have changed the securing setting.
  SecurisationFichier = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "SecurisationFichierDGI");
  if (SecurisationFichier.empty()) SecurisationFichier = "FALSE";
  AfficherDestinataireDGI();
  if (LabelEnvoiDirectDGI->isVisibleTo(this)) CheckBoxDestOGA->setChecked(false);
  // Called even when the box did not change, so that the centre's button, name and label follow
  // its state after the new recipient is displayed.
  CheckBoxDestOGAClick();
}

void TFormEDIPAYE::XPBitBtnModifierOGAClick() {
  {
    TFormGestionDestinataire d(this);
    d.DestCode = G.OGADossier;
    d.TypeUtilisation = tuEDIPAYEOGA;
    if (d.AfficherFeuille() == mrOk && !d.TableDEST().IsEmpty()) G.OGADossier = d.TableDEST().FieldByName("DEST_CODE").AsString();
  }
  AfficherDestinataireOGA();
  // Choosing nothing when there was no centre before unticks the box, so it cannot stay ticked
  // without a code behind it. When a centre was already set, cancelling leaves it in place.
  if (G.OGADossier.empty()) CheckBoxDestOGA->setChecked(false);
  CheckBoxDestOGAClick();
}

void TFormEDIPAYE::BitBtnINFOClick() {
  {
    TFormRensSuppEDITDFC partenaires(this);
    ExecuterModal(partenaires);
  }
  // The partner window stores its choice in the dossier setting PAR_INFO_TRANS, so the label is
  // read again from there whether the window was accepted or not.
  EditINFOTRANS->setText(QString::fromStdString(LibellePartenaireEDI()));
}

// Gives the text of the dossier's partner, and may write as well: when the setting is absent or
// points to a deleted partner and the firm has exactly one, that one is stored for the dossier.
// With none or several, a "not filled in" text is returned, which ControlerAvantGeneration hands
// to the checks as the partner's label.
std::string TFormEDIPAYE::LibellePartenaireEDI() {
  int32_t code = 0;
  if (TryStrToInt(Trim(ValeurPaye("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE", "PAR_INFO_TRANS")), code)) {
    std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT TEDI_RS, TEDI_JURIDIQUE FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d", code));
    if (!t->Eof()) return t->FieldByName("TEDI_RS").AsString() + " - " + t->FieldByName("TEDI_JURIDIQUE").AsString();
  }
  // The firm's only partner becomes the dossier's.
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT TEDI_CODE, TEDI_RS, TEDI_JURIDIQUE FROM TRANSFERT_EDILIASSE");
  std::vector<std::pair<int32_t, std::string>> lignes;
  // Reading stops at the second row, since one more than one is enough to know that the choice is
  // not obvious.
  for (; !t->Eof() && lignes.size() < 2; t->Next())
    lignes.emplace_back(t->FieldByName("TEDI_CODE").AsInteger(),
                        t->FieldByName("TEDI_RS").AsString() + " - " + t->FieldByName("TEDI_JURIDIQUE").AsString());
  t.reset();
  if (lignes.size() != 1) return "!!!!! NON RENSEIGNE !!!!!";
  EcrireParametreDossier("DB_D_COMPTA", "PAR_INFO_TRANS", SqlPaye().Texte(std::to_string(lignes[0].first)));
  return lignes[0].second;
}

// The accounts form a chain: a second account needs an amount on the first, and a third one an
// amount on the second. Unticking the second empties its bank and amount and takes the third with
// it. With 0 on the first, a click on this box is undone at once.
void TFormEDIPAYE::CheckBox2ndCpteClick() {
  if (CheckBox2ndCpte->isChecked() && MontantPaye(EditMonnaieRestantDu) == Currency()) CheckBox2ndCpte->setChecked(false);
  if (!CheckBox2ndCpte->isChecked()) {
    ChoisirBanque(2, 0);
    EditMonnaiePrel2->SetMontant(Currency());
    CheckBox3emeCpte->setChecked(false);
    CheckBox3emeCpteClick();
  }
  // The third box appears only under a ticked second account; the branch above has already
  // unticked it when it gets hidden.
  CheckBox3emeCpte->setVisible(CheckBox2ndCpte->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{EditIntBqe2, BitBtnChoixBqe2, EditMonnaiePrel2})
    w->setEnabled(CheckBox2ndCpte->isChecked());
}

void TFormEDIPAYE::CheckBox3emeCpteClick() {
  if (CheckBox3emeCpte->isChecked() && MontantPaye(EditMonnaiePrel2) == Currency()) CheckBox3emeCpte->setChecked(false);
  if (!CheckBox3emeCpte->isChecked()) {
    // An unticked account keeps neither bank nor amount. The bank must go because
    // BitBtnChoixBqeClick excludes the banks held by the three accounts, and a leftover code would
    // remain missing from the lists.
    ChoisirBanque(3, 0);
    EditMonnaiePrel3->SetMontant(Currency());
  }
  // Like the second account: no bank is chosen for a third account that is not ticked.
  for (QWidget* w : std::initializer_list<QWidget*>{EditIntBqe3, BitBtnChoixBqe3, EditMonnaiePrel3})
    w->setEnabled(CheckBox3emeCpte->isChecked());
}

// The one place where the label and its code are written, so that they stay in step. Accounts 1 to
// 3 are the debit accounts and any other number falls on the refund account. Code 0 empties both
// the text and the bank.
void TFormEDIPAYE::ChoisirBanque(int Compte, int32_t Code) {
  QLabel* l = Compte == 1 ? EditIntBqe1 : Compte == 2 ? EditIntBqe2 : Compte == 3 ? EditIntBqe3 : EditBqeRbtTGAP;
  l->setProperty("BQE_CODE", Code);
  l->setText(Code != 0 ? QString::fromStdString(LibelleBanque(Code)) : QString());
}

void TFormEDIPAYE::CheckBoxRembTGAPClick() {
  const bool remb = CheckBoxRembTGAP->isChecked();
  LabelNoteRbtTGAP->setEnabled(remb);
  CheckBoxRbtTGAP->setEnabled(remb);
  // Giving up the refund also gives up its account. The call that follows then disables the label
  // and the button of the account.
  if (!remb) CheckBoxRbtTGAP->setChecked(false);
  CheckBoxRbtTGAPClick();
}

void TFormEDIPAYE::CheckBoxRbtTGAPClick() {
  const bool compte = CheckBoxRbtTGAP->isChecked();
  EditBqeRbtTGAP->setEnabled(compte);
  BitBtnChoixBqeRbtTGAP->setEnabled(compte);
}

int32_t TFormEDIPAYE::Banque(int Compte) const {
  const QLabel* l = Compte == 1 ? EditIntBqe1 : Compte == 2 ? EditIntBqe2 : Compte == 3 ? EditIntBqe3 : EditBqeRbtTGAP;
  return l->property("BQE_CODE").toInt();
}

// Lists the banks of the dossier without those already held by accounts 1 to 3, so that one bank
// is not debited twice. With banks 3 and 7 chosen, the query gains "AND (BQE_CODE <> 3) AND
// (BQE_CODE <> 7)". The account's own current bank is left out as well; cancelling keeps it.
void TFormEDIPAYE::BitBtnChoixBqeClick(int Compte) {
  std::string requete = "SELECT BQE_CODE, BQE_LIB FROM BANQUE WHERE (DOS_CODE = " + SqlPaye().Texte(CodeDossierEnCours()) +
                        ") AND (CAB_CODE = " + SqlPaye().Texte(CodeCabinetEnCours()) + ")";
  // The refund account may be any bank of the dossier.
  for (int c = 1; c <= 3 && Compte <= 3; ++c)
    if (Banque(c) != 0) requete += Format(" AND (BQE_CODE <> %d)", Banque(c));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", requete);
  TDataSource source;
  // The chooser works on this query through the data source and moves its current row, which is
  // read further down. The query therefore has to live until the code has been taken.
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection de la banque";
  choix.NomChamp = "Banque";
  choix.TitresColonnes = {{"BQE_CODE", "Code"}, {"BQE_LIB", "Banque"}};
  choix.ChampRech = "BQE_LIB";
  choix.Majuscule = ecUpperCase;
  if (!choix.Executer() || q->IsEmpty()) return;
  ChoisirBanque(Compte, q->FieldByName("BQE_CODE").AsInteger());
}

// Tells whether the form behind the declaration has been filled in, by looking for a row that such
// a form leaves. Kinds stored by date are searched by prefix, DateGen followed by "*"; the others
// by the exact code of one line, and the CVAE liquidation by a count of rows. ControlerEDIPaiement
// receives the answer.
bool TFormEDIPAYE::DonneesPresentes() const {
  const std::string& t = TypGen;
  const std::string d = DateGen;
  if (t == "AC") return ExisteLike("DB_D_REVISION", "CFE_1329", "CFE_CODE", d + "*");
  if (t == "DEF") return KELBdd::ExisteTable("DB_D_REVISION", "CFE_1329DEF") && KELBdd::CompterNbEnregTable("DB_D_REVISION", "CFE_1329DEF") > 0;
  if (t == "IS") return ExisteLike("DB_D_REVISION", "IS_BDX", "IB_CODE", "AIS_BASE_1_" + NumAc);
  if (t == "ISS") return ExisteLike("DB_D_REVISION", "IS_BDX", "IB_CODE", "BEN_TAUX1");
  if (t == "RCI") return ExisteLike("DB_D_REVISION", "CREDIT_IMPOT_BDX", "CIB_CODE", d + "*");
  if (t == "TS") return ExisteLike("DB_D_REVISION", "TS_2501", "TS_2501_CODE", d + "*");
  if (t == "TSS") return ExisteLike("DB_D_REVISION", "TS_2502", "TS_2502_CODE", d + "*");
  if (t == "RCM") return ExisteLike("DB_D_COMPTA", "RCM_CERFA", "RCM_CODE", d + "*");
  int a = 0, m = 0, j = 0;
  TDateTime date = 0;
  // Only the year is used, for the TGAP instalment. A DateGen that is not a date leaves 0, and the
  // search then looks for "0A_ACPT_APAYER".
  if (TryStrToDate(d, date)) DecodeDate(date, a, m, j);
  if (t == "TGAPA") return ExisteLike("DB_D_REVISION", "TGAP_CERFA", "TGAP_CODE", std::to_string(a) + "A_ACPT_APAYER");
  // The annual TGAP is filed under the year before MilEtat, while TVVI uses MilEtat itself: with
  // 2024, the codes are "2023D_TGAP_APAYER" and "2024_TOTAL_TAXE".
  if (t == "TGAPD") return ExisteLike("DB_D_REVISION", "TGAP_CERFA", "TGAP_CODE", std::to_string(MilEtat - 1) + "D_TGAP_APAYER");
  if (t == "TVVI") return ExisteLike("DB_D_REVISION", "TVVI_CERFA", "TVVI_CODE", std::to_string(MilEtat) + "_TOTAL_TAXE");
  if (t == "TIC") return ExisteLike("DB_D_REVISION", "TIC_CERFA", "TIC_CODE", G.CaractereRemplace + "_TIC_APAYER");
  if (t == "PIM") return ExisteLike("DB_D_COMPTA", "CERFA_2272", "C2272_CODE", "PIM_TOT");
  return true;
}

// Concerns the corporate tax instalment; the other kinds answer true. A numeric AIS_ZERO_ value
// other than 0 is enough to answer true. Failing that, the answer is false in one case: the
// AIS_COCHE_IS_ row exists and its text is blank. A missing row counts as something to send.
bool TFormEDIPAYE::DonneesATransmettre() const {
  if (TypGen != "IS") return true;
  const std::string zero = ValeurPaye("DB_D_REVISION", "SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE LIKE " +
                                                           SqlPaye().Texte("AIS_ZERO_" + NumAc), "IB_VALEUR");
  double v = 0;
  if (TryStrToFloat(zero, v) && v != 0) return true;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT IB_TEXTE FROM IS_BDX WHERE IB_CODE LIKE " + SqlPaye().Texte("AIS_COCHE_IS_" + NumAc));
  return q->Eof() || !Trim(q->FieldByName("IB_TEXTE").AsString()).empty();
}

// Gathers the state of the window and of the database into one structure and leaves the decisions
// to ControlerEDIPaiement, which reports through the two callbacks. PreparerNomsFichier has to run
// first, since the search for an earlier payment uses G.NomFic.
bool TFormEDIPAYE::ControlerAvantGeneration() {
  TControleEDIPaiement v;
  v.TypGen = TypGen;
  v.DGICochee = CheckBoxDestDGI->isChecked();
  v.OGACochee = CheckBoxDestOGA->isChecked();
  v.OGAActive = CheckBoxDestOGA->isEnabled();
  v.EnvoiDirect = EnvoiDirect();
  v.OGADossier = G.OGADossier;
  v.SansFenetre = EnvoieAuto;
  TDateTime fin = 0;
  const std::string dateLimite = TypGen == "RCM" ? DateGen : DateFin;
  if (TryStrToDate(dateLimite, fin) && (TypGen == "TS" || TypGen == "RCM")) {
    int a = 0, m = 0, j = 0;
    DecodeDate(fin, a, m, j);
    // Moves the limit to the last day of its month by taking the first of the next month less one
    // day. 15/12/2024 gives 01/01/2025, then 31/12/2024. For kinds other than TS and RCM the date
    // is used as read.
    fin = EncodeDate(m == 12 ? a + 1 : a, m == 12 ? 1 : m + 1, 1) - 1;
  }
  // Without a readable date the limit stays 0 and the entries are not examined at all.
  v.EcrituresNonValidees = fin != 0 && ExisteEcrituresNonValidees(fin);
  // Looks in the log of first sendings for a file whose name ends with the present one and takes
  // the amount it paid, so that the checks can tell a payment already made. A tax credit claim
  // pays nothing and skips this.
  if (TypGen != "RCI") {
    // The escaped pattern already has its quotes doubled: it goes between quotes as it is.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT GET_MTT_TELEREGLER FROM GEN_EDI_TDFC WHERE (CAB_CODE = %s) AND (DOS_CODE = %s) AND "
                              "(GET_PREM_ENVOI = %s) AND (GET_FICHIER LIKE %s)",
                              SqlPaye().Texte(CodeCabinetEnCours()), SqlPaye().Texte(CodeDossierEnCours()),
                              SqlPaye().Booleen(true), EntreGuillemets("*" + EchapperChaineLikeJet(G.NomFic))));
    if (!q->Eof()) v.DejaTeleregle = q->FieldByName("GET_MTT_TELEREGLER").AsCurrency();
  }
  v.RefFiscale = Trim(EditRefFiscale->text().toStdString());
  v.PartenaireLibelle = EditINFOTRANS->text().toStdString();
  v.RefEmet = Trim(EditRefEmet->text().toStdString());
  v.Siren = EditSIREN->text().toStdString();
  std::error_code e;
  // This overload reports through the error code instead of throwing. An empty, missing or
  // unreadable path simply counts as a folder that does not exist.
  v.CheminCreationExiste = fs::is_directory(EditCheminCreation->text().toStdString(), e);
  v.DonneesPresentes = DonneesPresentes();
  v.DonneesATransmettre = DonneesATransmettre();
  v.Montant1 = MontantPaye(EditMonnaieRestantDu);
  v.Montant2 = MontantPaye(EditMonnaiePrel2);
  v.Montant3 = MontantPaye(EditMonnaiePrel3);
  v.APayer = APayer;
  v.Banque1 = Banque(1);
  // A refusal puts the focus on what it names, before its message.
  const std::pair<const char*, QWidget*> champs[] = {
      {"Référence d'obligation fiscale non renseignée !", EditRefFiscale},
      {"Il faut sélectionner un partenaire EDI !", BitBtnINFO},
      {"Le chemin de création du fichier n'existe pas !", BitBtnChemin},
      {"Attention, le(s) montant(s) de votre télérèglement est(sont) invalide(s) !", EditMonnaieRestantDu},
      {"Attention, vous n'avez pas sélectionné de banque pour le télérèglement", BitBtnChoixBqe1}};
  return ControlerEDIPaiement(
      v,
      [this, &champs](const std::string& m) {
        // The test is "starts with": a message may continue after the listed text. The beginnings
        // must stay identical to the messages of ControlerEDIPaiement; if one is reworded there,
        // the refusal is still shown but the focus no longer moves.
        for (const auto& [debut, champ] : champs)
          if (!EnvoieAuto && m.rfind(debut, 0) == 0) champ->setFocus();
        GestionMessage(m);
      },
      [](const std::string& q) { return AfficherMessage(q, mtWarning, mbYesNo) == mrYes; });
}

void TFormEDIPAYE::EnregistrerInfosFenetre() {
  const std::string fenetre = SqlPaye().Texte(objectName().toStdString());
  // The rows of the window are deleted and then written again, so a setting does not appear twice
  // and one dropped from the list below does not linger.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM INFOS_FENETRE WHERE IF_FENETRE = " + fenetre);
  TEditMonnaie* montants[] = {EditMonnaieRestantDu, EditMonnaiePrel2, EditMonnaiePrel3};
  // One row per setting, as name=value, for example "BQE_CODE1=12" or "BQE_MTT1=1500.00".
  // RestaurerComptesEDIPaiement reads these lines back at the next opening, so a name changed here
  // must be changed there too.
  std::vector<std::string> lignes = {std::string("CheckBoxEmail=") + (CheckBoxEmail->isChecked() ? "TRUE" : "FALSE")};
  for (int i = 1; i <= 3; ++i) lignes.push_back(Format("BQE_CODE%d=%d", i, Banque(i)));
  // Amounts kept with "." whatever the settings' decimal separator.
  for (int i = 0; i < 3; ++i)
    lignes.push_back(Format("BQE_MTT%d=", i + 1) +
                     StringReplace(FloatToStrFixe(MontantPaye(montants[i]).EnDouble(), 2), ",", ".", rfReplaceAll));
  lignes.push_back(std::string("CheckBox2ndCpte=") + (CheckBox2ndCpte->isChecked() ? "TRUE" : "FALSE"));
  lignes.push_back(std::string("CheckBox3emeCpte=") + (CheckBox3emeCpte->isChecked() ? "TRUE" : "FALSE"));
  lignes.push_back("CODE_DEST=" + G.DGIDossier);
  for (const std::string& l : lignes)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (" + fenetre + ", " + SqlPaye().Texte(l) + ")");
}

// The built-in body of the client's mail, used for a tax credit claim or when the firm has no
// template. A claim stops after the first sentence, since the list of payments would have nothing
// to show.
std::string TFormEDIPAYE::TexteMailClient() const {
  std::string t = "Votre déclaration " + Titre() + " a été envoyée par " + RaisonSocialeCabinet() + " le " +
                  MaskEditDate->text().toStdString() + " à " + MaskEditHeure->text().toStdString() + ".\r\n";
  if (TypGen == "RCI") return t;
  t += "La déclaration est réglée :\r\n" + std::string(17, ' ') + "- par télérèglement :\r\n";
  TEditMonnaie* montants[] = {EditMonnaieRestantDu, EditMonnaiePrel2, EditMonnaiePrel3};
  const QLabel* banques[] = {EditIntBqe1, EditIntBqe2, EditIntBqe3};
  // The first account counts without a box of its own. A line is written for an account that is
  // active, has a bank and has an amount other than zero, so a bank without an amount does not
  // appear.
  const bool actif[] = {true, CheckBox2ndCpte->isChecked(), CheckBox3emeCpte->isChecked()};
  for (int i = 0; i < 3; ++i)
    if (actif[i] && Banque(i + 1) != 0 && MontantPaye(montants[i]) != Currency())
      t += std::string(20, ' ') + "* sur la banque \"" + banques[i]->text().toStdString() + "\" pour la somme de " +
           TexteMontantMail(MontantPaye(montants[i])) + " Euros.\r\n";
  return t;
}

// Produces the PDF report of the file, then mails it to the client if the file was sent and the
// box is ticked. The PDF comes first and does not depend on the sending, because an unattended
// caller picks it up through GenerationPDF in both cases.
void TFormEDIPAYE::EnvoyerAuClient(bool Envoye) {
  // In a run with the window the control form already exists, since BitBtnOkClick opened it. An
  // unattended run has not created it, hence this creation on first use.
  if (!FControle) FControle = std::make_unique<TFormGestionMessageErreur>(this);
  TFormGestionMessageErreur& c = *FControle;
  c.FListeErrEdi = &G.ListeErreursEDI;
  c.FNomFichier = G.NomFic;
  // The report is emptied before the translation fills it again; otherwise the lines already
  // loaded for the control window would appear twice in the PDF.
  c.FListeCompteRendu.clear();
  TraduireFichierEDI(G.NomFicComplet, c.FListeCompteRendu, EditCheminCreation->text().toStdString());
  const std::string rep = ParametrageCommun().RepTemporaire.empty() ? fs::temp_directory_path().string() : ParametrageCommun().RepTemporaire;
  // The PDF takes the file's name with the extension replaced and goes to the temporary folder,
  // not to the folder chosen for the EDI file.
  const std::string pdf = (fs::path(rep) / fs::path(G.NomFic).replace_extension(".pdf")).string();
  c.GenerationPDF(pdf);
  if (EnvoieAuto) GenerationPDF = pdf;
  if (!Envoye || !CheckBoxEnvoiClient->isChecked()) return;
  std::string objet, texte;
  // The firm's template speaks of a payment, through its bank and amount tags, so a tax credit
  // claim uses the built-in text even if a template exists.
  if (TypGen == "RCI" || !LireModeleMailEDIPaiement(objet, texte)) {
    objet = "Télé déclaration EDI-Paiement " + DateGen;
    texte = TexteMailClient();
  } else {
    RemplacerBalisesMail(objet);
    RemplacerBalisesMail(texte);
  }
  if (!EnvoyerMailClient(EMailDossier, objet, texte, pdf, EnvoieAuto) && EnvoieAuto) GestionMessage(MessageMail);
}

bool TFormEDIPAYE::LireModeleMailEDIPaiement(std::string& Objet, std::string& Texte) {
  return ModeleMailFonction("RGIS", CodeCabinetEnCours(), Objet, Texte);
}

void TFormEDIPAYE::RemplacerBalisesMail(std::string& T) const {
  TDateTime periode = 0;
  std::string textePeriode;
  // The period tag stays empty when the generator has no year or when year, month and day do not
  // form a date. The tag is still replaced, so it does not show up raw in the mail.
  if (G.AnPer > 0 && TryEncodeDate(G.AnPer, G.MoPer, G.JoPer, periode)) textePeriode = DateToStr(periode);
  edi::RemplacerBalisesMailEDI(T, {{"[DATE]", MaskEditDate->text().toStdString()},
                                   {"[HEURE]", MaskEditHeure->text().toStdString()},
                                   {"[PERIODE]", textePeriode},
                                   {"[NOM_CABINET]", RaisonSocialeCabinet()},
                                   {"[BANQUE1]", EditIntBqe1->text().toStdString()},
                                   {"[BANQUE2]", EditIntBqe2->text().toStdString()},
                                   {"[BANQUE3]", EditIntBqe3->text().toStdString()},
                                   {"[MONTANT1]", TexteMontantMail(MontantPaye(EditMonnaieRestantDu))},
                                   {"[MONTANT2]", TexteMontantMail(MontantPaye(EditMonnaiePrel2))},
                                   {"[MONTANT3]", TexteMontantMail(MontantPaye(EditMonnaiePrel3))},
                                   {"[TYPE_DECLARATION]", Titre()}});
}

// Runs the whole filing: names, checks, generation, control report, confirmation, copy, sending
// and records. A false return before the confirmation leaves the window open for a correction. The
// steps share G and its NomFicComplet, which moves from the temporary file to the final copy and
// then to the path given back by the sender, so their order matters.
bool TFormEDIPAYE::BitBtnOkClick() {
  // 1. Names, messages.
  G.EditRefFiscale = Trim(EditRefFiscale->text().toStdString());
  G.EditCheminCreation = EditCheminCreation->text().toStdString();
  G.RepertoireTemporaire = ParametrageCommun().RepTemporaire.empty() ? fs::temp_directory_path().string() : ParametrageCommun().RepTemporaire;
  // Comes before the checks because they search the log for a payment made under this same file
  // name.
  G.PreparerNomsFichier();
  G.ErreurFichier = false;
  G.ListeErreursEDI.clear();
  // 2. Checks.
  if (!ControlerAvantGeneration()) return false;
  // The exchange's date and time go into the file and its log row: a wrong one is refused, not sent as 1899.
  TDateTime echange = 0;
  {
    TDateTime jour = 0;
    // Starting at -1 keeps the range tests below false for a part that was not read.
    int h = -1, m = -1;
    const std::string heure = Trim(MaskEditHeure->text().toStdString());
    const size_t p = heure.find(':');
    // Asks for one or two digits, a colon and exactly two digits. "9:05" has its colon at 1 and a
    // length of 4 and passes; "09:5" has its colon at 2 and needs a length of 5, so it is refused.
    // "24:00" fails on the hour.
    const bool heureLue = p != std::string::npos && p >= 1 && p <= 2 && heure.size() == p + 3 &&
                          TryStrToInt(Trim(heure.substr(0, p)), h) && TryStrToInt(heure.substr(p + 1), m) && h >= 0 && h < 24 &&
                          m >= 0 && m < 60;
    QLineEdit* champ = nullptr;
    if (!TryStrToDate(Trim(MaskEditDate->text().toStdString()), jour)) champ = MaskEditDate;
    else if (!heureLue) champ = MaskEditHeure;
    if (champ) {
      if (!EnvoieAuto) champ->setFocus();
      GestionMessage(champ == MaskEditDate ? "Date incorrecte !" : "Heure incorrecte !");
      return false;
    }
    // A TDateTime holds days, with the time as a fraction: 09:30 is 570 minutes, and 570 / 1440
    // adds 0.3958 to the day.
    echange = std::floor(jour) + (h * 60 + m) / 1440.0;
  }
  // 3. Identification.
  G.EditRefEmet = Trim(EditRefEmet->text().toStdString());
  // Read once and kept, so that the identity, the day's counter and the securing all rest on the
  // same answer.
  const bool direct = EnvoiDirect();
  if (direct) {
    G.VERSION_LOG = FVersionDGI;
    G.NUMERO_AGREMENT_TDFC = FAgrementDGI;
    // A direct filing identifies the firm by its own agreement number. Through a partner, a
    // generated control reference takes its place, cut to seven characters: 12345678 becomes
    // 1234567.
    G.EditRefSysteme = G.CAB_AGREMENT_DGI;
  } else {
    std::string r = std::to_string(GenererReferenceControle());
    G.EditRefSysteme = r.size() > 7 ? r.substr(0, 7) : r;
    const bool entreprise = DataModuleBDDCommun().EnregCabinet().CAB_TYPE == 'E';
    G.VERSION_LOG = entreprise ? FVersionENT : FVersionTDT;
    G.NUMERO_AGREMENT_TDFC = entreprise ? FAgrementENT : FAgrementTDT;
  }
  EditRefSysteme->setText(QString::fromStdString(G.EditRefSysteme));
  G.DateEchange = echange;
  G.CheckBoxESSAI = CheckBoxESSAI->isChecked();
  G.CheckBoxDestDGI = CheckBoxDestDGI->isChecked();
  G.CheckBoxDestOGA = CheckBoxDestOGA->isChecked();
  // The generator expects the index of a choice, where 0 is signed and 1 is unsigned.
  G.RadioGroupSIGNE = RadioNonSigne->isChecked() ? 1 : 0;
  G.EditIntBqe1 = Banque(1);
  G.EditIntBqe2 = Banque(2);
  G.EditIntBqe3 = Banque(3);
  G.EditMonnaieRestantDu = MontantPaye(EditMonnaieRestantDu);
  G.EditMonnaiePrel2 = MontantPaye(EditMonnaiePrel2);
  G.EditMonnaiePrel3 = MontantPaye(EditMonnaiePrel3);
  G.CheckBox2ndCpte = CheckBox2ndCpte->isChecked();
  G.CheckBox3emeCpte = CheckBox3emeCpte->isChecked();
  G.AfficheRBST_TGAP = AfficheRBST_TGAP;
  // The account box counts only for a declaration that shows the refund frame. The transfer
  // request itself is recorded later, in the log entry of step 14.
  G.CheckBoxRbtTGAP = AfficheRBST_TGAP && CheckBoxRbtTGAP->isChecked();
  G.EditBqeRbtTGAP = Banque(4);
  // 4. The file.
  if (EnvoieAuto) {
    G.GenererFichierEDIPAYE();
  } else {
    TAttente attente("AttenteEDIPAYE");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Génération du fichier...");
    attente.SurTraitement = [this](TAttente*) { G.GenererFichierEDIPAYE(); };
    G.SurTitreAttente = [&attente](const std::string& Titre) { attente.SetTitre(Titre); };
    G.SurTexteAttente = [&attente](const std::string& Texte) { attente.SetTexte(Texte); };
    // The two callbacks hold a reference to the waiting window, which disappears at the end of
    // this block, while G outlives it. This guard clears them on each way out, exceptions
    // included. Declared after the window, it is destroyed before it.
    struct TOublier {
      TGenerationEDIPaiement& G;
      ~TOublier() { G.SurTitreAttente = G.SurTexteAttente = nullptr; }
    } oublier{G};
    try {
      attente.Executer();
    } catch (const EAbort&) {
      // A cancelled generation may leave a partial file, which is removed. The overload with an
      // error code does not throw if nothing had been written yet.
      std::error_code e;
      fs::remove(G.NomFicComplet, e);
      return false;
    }
  }
  if (EnvoieAuto) {
    // Generation errors join the refusals in ListeErreur, so an unattended caller reads a single
    // list.
    for (const auto& m : G.ListeErreursEDI) ListeErreur.push_back(LigneErreurEDIPaiement(CodeDossierEnCours(), m->LibelleErreur1));
  }
  auto supprimerTemporaire = [this] {
    std::error_code e;
    fs::remove(G.NomFicComplet, e);
  };
  // 5. Control report.
  if (EnvoieAuto) {
    if (ListeErreur.size() > 1) return false;
  } else {
    if (!FControle) FControle = std::make_unique<TFormGestionMessageErreur>(this);
    TFormGestionMessageErreur& c = *FControle;
    c.FNomFichier = G.NomFic;
    c.FForcerBoutonContinuer = ActivationContinuer;
    c.FCodeTypeGen = TypGen;
    // The control window gets the address of G's error list, not a copy, so it shows what this
    // generation has just put there.
    c.FListeErrEdi = &G.ListeErreursEDI;
    c.FListeCompteRendu.clear();
    if (!G.ErreurFichier || ActivationContinuer)
      TraduireFichierEDI(G.NomFicComplet, c.FListeCompteRendu, EditCheminCreation->text().toStdString());
    // A refusal here abandons the generation: the temporary file goes, nothing is recorded, and
    // the window stays open so that the user can correct and start again.
    if (!c.AfficherFeuille()) {
      supprimerTemporaire();
      return false;
    }
  }
  // 6. The firm's mailbox.
  if (!EnvoieAuto) {
    try {
      ControlerEmailEDIPaye();
    } catch (const EGestion& e) {
      // Nothing can be sent for a firm that is gone: nothing is kept either.
      AfficherMessage(e.what(), mtError, mbOKSeul);
      supprimerTemporaire();
      return false;
    }
  }
  // 7-8. Confirmation.
  bool envoye = false, confirme = true;
  // The company's own access sends from the temporary folder and keeps no copy.
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient() && CheckBoxEmail->isChecked();
  // With the e-mail box ticked, a run with the window asks for a confirmation, while an unattended
  // one asks nothing and keeps confirme at true. With the box unticked, the question also warns
  // that the file still has to be sent.
  if (!EnvoieAuto && CheckBoxEmail->isChecked()) {
    confirme = AfficherMessage("La génération est terminée, confirmez-vous effectuer l'envoi du fichier ?", mtConfirmation,
                               mbYesNo) == mrYes;
  } else if (!CheckBoxEmail->isChecked()) {
    const std::string q = "La génération est terminée, confirmez-vous la création du fichier dans le répertoire " +
                          EditCheminCreation->text().toStdString() +
                          " ?\r\n\r\nATTENTION !!! Le fichier n'est pas envoyé. Vous devrez effectuer l'envoi ultérieurement.";
    confirme = AfficherMessage(q, mtConfirmation, mbYesNo) == mrYes;
  }
  if (!confirme) {
    supprimerTemporaire();
  } else {
    // 9. Filing.
    if (!accesClient) {
      std::error_code e;
      fs::copy_file(G.NomFicComplet, G.NomFicFinal, fs::copy_options::overwrite_existing, e);
      // The copy must succeed before anything is sent or recorded. On failure the exception leaves
      // the temporary file in place, because its removal comes after this test.
      if (e) throw EGestion(Format("Impossible de copier le fichier \"%s\" dans \"%s\" !", G.NomFicComplet, G.EditCheminCreation));
      fs::remove(G.NomFicComplet, e);
      // From here on the final copy is the file, and the sending, the report and the securing
      // below all work on it.
      G.NomFicComplet = G.NomFicFinal;
    }
    // 10. Sending.
    if (!CheckBoxEmail->isChecked()) {
      // Creating the file without sending it counts as a success: the log entry, the saved
      // settings and the reference are written as for a file that was transmitted.
      envoye = true;
    } else {
      const std::string nom = "télé déclaration EDI-Paiement " + DateGen + " " + RepertoireDossierEnCours();
      std::string fichier = G.NomFicComplet;
      envoye = EnvoyerFichier(fichier, nom, CheckBoxESSAI->isChecked(), EnvoieAuto, G);
      // The sender worked on a copy of the path. A changed path is taken over after a success;
      // after a failure the previous one stays valid for the cleaning of step 16.
      if (envoye) G.NomFicComplet = fichier;
      else if (EnvoieAuto && !CabinetAvecPortailEDI()) GestionMessage(MessageMail);
    }
    // 11. Client report.
    // Unattended, the report's PDF is kept for the caller once the file is confirmed, sent or not; the client's mail
    // only follows a sent file.
    if (EnvoieAuto || (envoye && CheckBoxEnvoiClient->isEnabled() && CheckBoxEnvoiClient->isChecked())) EnvoyerAuClient(envoye);
    // 12. The day's counter after a direct filing.
    if (direct) {
      const std::string cabinet = SqlPaye().Texte(CodeCabinetEnCours());
      std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
          "DB_C_COMPTA", "SELECT CAB_DATE_CPT, CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = " + cabinet);
      if (!c->Eof()) {
        // The counter restarts each day. If the stored date is today and the number is 3, it
        // becomes 4; with an older or NULL date it becomes 1, whatever the number was.
        const bool aujourdhui = !c->FieldByName("CAB_DATE_CPT").IsNull() &&
                                std::floor(c->FieldByName("CAB_DATE_CPT").AsDateTime()) == std::floor(Now());
        const int32_t n = c->FieldByName("CAB_NUM_GEN_JOUR").IsNull() ? 0 : c->FieldByName("CAB_NUM_GEN_JOUR").AsInteger();
        // Both values have been taken from the row, and the reading query is closed before the
        // same row is updated.
        c.reset();
        KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE CABINET_PARAMETRE SET CAB_DATE_CPT = %s, CAB_NUM_GEN_JOUR = %d WHERE CAB_CODE = %s",
                                                  SqlPaye().DateHeure(std::floor(Now())), aujourdhui ? n + 1 : 1, cabinet));
      }
    }
    // 13. Securing.
    if (direct && CheckBoxSecuFic->isChecked() && CheckBoxDestDGI->isChecked() && envoye) {
      // Runs once the file has been sent, on the path the sending may have changed. A failure of
      // the securing program is reported and does not cancel the filing: the records below are
      // still written.
      try {
        TGenerationTDFC::SecuriserFichier(G.NomFicComplet);
      } catch (const EKELExecuter& e) {
        GestionMessage(e.what());
      }
    }
    // 14. Records of a sent file.
    if (envoye) {
      TEnvoiEDIPaiement e;
      e.Cabinet = CodeCabinetEnCours();
      e.Dossier = CodeDossierEnCours();
      e.Collaborateur = CodeCollaborateur();
      e.Envoye = true;
      e.RemboursementTGAP = AfficheRBST_TGAP && CheckBoxRembTGAP->isChecked();
      if (G.CheckBoxDestOGA) {
        std::unique_ptr<TKELQuery> o = KELBdd::CreerRequete(
            "DB_C_COMPTA", "SELECT DEST_SIREN, DEST_NIC FROM DESTINATAIRE WHERE DEST_CODE = " + SqlPaye().Texte(G.OGADossier));
        // The log entry identifies the centre by its SIREN followed directly by its NIC, with no
        // separator. When the recipient no longer exists, the field stays empty.
        if (!o->Eof()) e.SirenNicOGA = Trim(o->FieldByName("DEST_SIREN").AsString()) + Trim(o->FieldByName("DEST_NIC").AsString());
      }
      // The entry's code is kept because step 15 links the instalment's row to it.
      CodeGenEDI = EnregistrerEnvoiEDIPaiement(G, e);
      // The settings of an unattended run come from its caller's arguments; saving them would
      // replace the choices the user made in the window.
      if (!EnvoieAuto) EnregistrerInfosFenetre();
      if (!G.TypeReference.empty() && !G.EditRefFiscale.empty()) {
        const std::string type = SqlPaye().Texte(G.TypeReference);
        // ROF holds one value per type of reference: an existing row is updated, otherwise one is
        // added. InitialiserFenetre proposes this value at the next filing.
        if (KELBdd::ExisteClause("DB_D_COMPTA", "ROF", "WHERE ROF_TYP = " + type))
          KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ROF SET ROF_VALEUR = " + SqlPaye().Texte(G.EditRefFiscale) + " WHERE ROF_TYP = " + type);
        else
          KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES (" + type + ", " + SqlPaye().Texte(G.EditRefFiscale) + ")");
      }
      TDateTime paiement = 0;
      // The dividends paid on that date are marked as declared, so this depends on DateGen being
      // the payment date itself. A text that is not a date marks nothing.
      if (TypGen == "RCM" && TryStrToDate(DateGen, paiement))
        KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE DIVIDENDE SET DIV_2777_TRANSMIS = " + SqlPaye().Booleen(true) +
                                               " WHERE DIV_PAIEMENT = " + SqlPaye().DateHeure(paiement));
    }
  }
  // 15. The instalment's row, sent or not.
  if (TypGen == "IS") MettreAJourAcompteIS(G, CodeCabinetEnCours(), CodeDossierEnCours(), CodeGenEDI);
  // 16.
  if (confirme && (accesClient || (!envoye && (DossierAvecCompteJDC() || DossierAvecCompteASPOne())))) {
    // For the company's own access this is still the temporary file, since no copy was made. In
    // the other case it is the copy in the chosen folder, so a deposit that failed for a dossier
    // with a portal account leaves no file behind.
    std::error_code e;
    fs::remove(G.NomFicComplet, e);
  }
  // An unattended run has no window on screen to close. Otherwise the window closes with OK even
  // when the sending failed or was declined; the return value tells which.
  if (isVisible()) accept();
  return envoye;
}

// Fills the window without showing it, puts the caller's banks and amounts over the restored ones,
// then generates and sends. EnvoieAuto is not set here: it must be true beforehand, or messages
// would open on screen. AfficherFeuilleEDIPAYE must also have run, to load the software identity.
// The outcome is read from ListeErreur, GenerationPDF and CodeGenEDI.
void TFormEDIPAYE::InitialiserEDIPAYESansFenetre(bool EnvoieClient, int32_t CodeBanque, Currency MontantPrelevement,
                                                 int32_t CodeBanque2, Currency MontantPrelevement2, int32_t CodeBanque3,
                                                 Currency MontantPrelevement3) {
  ListeErreur.clear();
  InitialiserFenetre();
  // Replaces the state that InitialiserFenetre derived from the dossier's e-mail address: the
  // caller decides about the client's mail.
  CheckBoxEnvoiClient->setChecked(EnvoieClient);
  // The second and third amounts restored from the last use of the window are dropped, so that an
  // old split is not debited again along with the amounts given here.
  EditMonnaiePrel2->SetMontant(Currency());
  EditMonnaiePrel3->SetMontant(Currency());
  // A bank code of 0 means "not given": the first account then keeps the bank and the amount
  // restored from the saved settings.
  if (CodeBanque != 0) {
    ChoisirBanque(1, CodeBanque);
    EditMonnaieRestantDu->SetMontant(MontantPrelevement);
  }
  if (CodeBanque2 != 0) {
    ChoisirBanque(2, CodeBanque2);
    EditMonnaiePrel2->SetMontant(MontantPrelevement2);
    // setChecked does not run CheckBox2ndCpteClick, so the bank and the amount just set are not
    // emptied, whatever the first amount is. The checks of ControlerAvantGeneration judge the
    // amounts afterwards.
    CheckBox2ndCpte->setChecked(true);
  }
  if (CodeBanque3 != 0) {
    ChoisirBanque(3, CodeBanque3);
    EditMonnaiePrel3->SetMontant(MontantPrelevement3);
    CheckBox3emeCpte->setChecked(true);
  }
  BitBtnOkClick();
}

}  // namespace kel
