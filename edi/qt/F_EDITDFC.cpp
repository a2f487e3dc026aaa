// The EDI-TDFC window (see F_EDITDFC.h). A file is only counted as sent once its portal deposit or its mail
// went; a failed or impossible deposit takes the file and its log rows away, so the sent-files log never
// names a filing that did not leave the firm.
#include "edi/qt/F_EDITDFC.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "booklet/screen/U_LancementsChoixEnch.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_ControleBalanceGL.h"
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
#include "dossier/context/AdressePlateformeWeb.h"
#include "edi/qt/ChiffresClesEDITDFC.h"
#include "edi/qt/F_DestinatairesEDI.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"
#include "edi/qt/F_GestionMessageErreur.h"
#include "edi/qt/F_PrevuEtatFenetre.h"
#include "edi/qt/ListesEtatsEDITDFC.h"
#include "edi/qt/OutilsFenetresEDI.h"
#include "entries/validation/qt/F_ValidationEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "integration/sauvegarde/U_PublicationWeb.h"
#include "platformlink/U_ClientMessagerie.h"
#include "reports/U_KELMail.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Quoted texts and booleans of the SQL built in the code below go through this one Jet formatter,
// so a value is written the same way in a condition, an insert and an update. Join a new literal
// through it rather than by hand.
const KELValSQL& SqlTDFC() { return KELValSQLJet::Instance(); }

// This text is also a value: LibellePartenaireEDI returns it into the partner edit, and
// BitBtnOkClick compares that edit with it to find out that no partner is set. Both sides must
// keep using the constant.
constexpr const char* NonRenseigneTDFC = "!!!!! NON RENSEIGNE !!!!!";
// Shown in "E-mail du dossier" for a dossier without an address.
constexpr const char* AucuneAdresseTDFC = "Aucun@Aucun";
// The year lists are read by comparing their current text with this constant, not by index, so the
// wording decides whether a run is for the previous year. ChoixAnnee puts it in second place; the
// readers convert the shown text back to UTF-8 before comparing.
constexpr const char* AnterieurN1TDFC = "De l'exercice antérieur (N-1)";

// An edit that keeps what is typed in upper case, the cursor where it was.
void MajusculesTDFC(QLineEdit* e) {
  // Qt emits textEdited for the user's typing and not for setText, so the setText in the handler
  // does not call it again. For the same reason a value set by the program, such as the stored
  // reference, is shown as it was stored.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const QString m = t.toUpper();
    if (m == t) return;
    // Read before setText, which sends the cursor to the end of the text; without this, typing in
    // the middle of a reference would jump to its end after one letter.
    const int p = e->cursorPosition();
    e->setText(m);
    e->setCursorPosition(p);
  });
}

// Index 0 is the current year and index 1 the previous one; InitialiserFenetre relies on that when
// it selects index 0. The object name given here is what lets findChild reach the list by name.
QComboBox* ChoixAnnee(QWidget* Parent, const char* Nom) {
  auto* c = new QComboBox(Parent);
  c->setObjectName(Nom);
  c->addItems({"De l'exercice en cours (N)", QString::fromUtf8(AnterieurN1TDFC)});
  return c;
}

// Gives the named column of the first row as text. A missing row and a null column both come back
// as an empty string, so a caller cannot tell them apart and treats both as "nothing stored". A
// request that may return several rows needs its own ORDER BY.
std::string ValeurTDFC(const std::string& Alias, const std::string& Requete, const char* Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  return q->Eof() || q->FieldByName(Colonne).IsNull() ? std::string() : q->FieldByName(Colonne).AsString();
}

std::string TexteDe(const QLineEdit* e) { return e->text().toStdString(); }

// A masked edit left with its separators only.
bool SansChiffreTDFC(const std::string& Texte) {
  // A masked edit holds its separators even when nothing was typed, so testing for an empty text
  // would not do. "12/  /" has digits and counts as typed, which leaves it to the date check; an
  // empty text counts as not typed.
  return std::none_of(Texte.begin(), Texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string RepertoireTemporaireTDFC() {
  // The folder set in the common parameters comes first, the system's temporary folder stands in
  // when none is set. Generated files and the client's PDF are built here before they go
  // elsewhere.
  const std::string rep = ParametrageCommun().RepTemporaire;
  return rep.empty() ? fs::temp_directory_path().string() : rep;
}

// The stored tax-obligation reference of a kind (ROF of the dossier); empty without its row.
std::string LireROF(const std::string& Type) {
  // Null and missing values both read as empty, which lets InitialiserFenetre put its default for
  // the CVAE reference and EnregistrerReferences compare without a special case.
  return ValeurTDFC("DB_D_COMPTA", "SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = " + SqlTDFC().Texte(Type), "ROF_VALEUR");
}

// A file moved into the creation folder (a file of that name replaced); its new path.
std::string DeposerDansDossierTDFC(const std::string& Fichier, const std::string& Dossier) {
  // Keeps the file name and changes the folder, so the name built by GenererUnFichier for the
  // creation folder is the one the file ends up with.
  const std::string cible = (fs::path(Dossier) / fs::path(Fichier).filename()).string();
  // Copying then removing, rather than renaming, works when the two folders are on different
  // drives. The two folders must differ, since copy_file refuses to copy a file onto itself and
  // the error raises here. A source that cannot be removed is left behind without a message: the
  // filed copy is what counts.
  std::error_code e;
  fs::copy_file(Fichier, cible, fs::copy_options::overwrite_existing, e);
  if (e) throw EGestion(Format("Impossible de copier le fichier \"%s\" dans \"%s\" !", Fichier, Dossier));
  fs::remove(Fichier, e);
  return cible;
}

// A button's work: a refusal shows its message, an abort says nothing.
template <class F>
void ExecuterActionFenetreTDFC(F&& Action) {
  // Only the two expected outcomes are caught: EAbort ends the action silently and EGestion
  // becomes a warning. Other exceptions go on to the caller, so a slot wrapped in this still lets
  // an unexpected failure show.
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const EGestion& e) {
    AfficherMessage(e.Message(), mtWarning, mbOKSeul);
  }
}

// Strips both kinds of separator, repeated ones included: "D:\Envoi\\" becomes "D:\Envoi". The
// size test keeps the last character, so "/" stays "/" and an empty path is returned as it is
// without back() being called on it.
std::string SansDelimiteurFinal(std::string Chemin) {
  while (Chemin.size() > 1 && (Chemin.back() == '/' || Chemin.back() == '\\')) Chemin.pop_back();
  return Chemin;
}

}  // namespace

// The initialiser goes by position: publisher, software, then the pairs PEDDGI, PEDOGA, TDTPED,
// ENTPED and OGAPED, the same order AfficherFeuilleEDITDFC uses for a caller's own identification.
// The static is built on the first call, and the reference returned stays valid until the program
// ends.
const TIdentificationTDFC& IdentificationProduitTDFC() {
  static const TIdentificationTDFC i = {"VELTA-ROMIS", "ZOZIVEDID",       {"2026.1", "DGI-TDFC-2026"},
                                        {"2026.1", "OGA-TDFC-2026"},       {"2026.2", "TDT-TDFC-2026"},
                                        {"2026.2", "ENT-TDFC-2026"},       {"2026.1", "OGAPED-TDFC-2026"}};
  return i;
}

// Held in a replaceable std::function so that the publication can be exchanged or switched off:
// PublierSiEnvoiDuJour tests it for emptiness before calling.
std::function<bool(TModePublicationWeb, TDateTime)> TFormEDITDFC::PublierWeb = [](TModePublicationWeb Mode, TDateTime DateValeur) {
  return PublierDossierWeb(Mode, DateValeur);
};

// Replaceable like PublierWeb; BitBtnValidationClick skips the call when it is empty. The
// validation window is created for one display and destroyed on return.
std::function<void(QWidget*, TDateTime)> TFormEDITDFC::AfficherValidationEcritures = [](QWidget* Parent, TDateTime Fin) {
  TFormValidationEcritures validation(Parent);
  validation.AfficherFeuille(Fin, TProvenance::pMenu);
};

// JeDeclare or ASPOne when the firm files through a portal (an account that cannot connect deposits nothing:
// a failed sending), else the recipient's mailbox by the desktop mail program.
std::function<bool(std::string&, const std::string&, const std::string&, bool, const TIdentificationTDFC&)>
    TFormEDITDFC::EnvoyerFichier = [](std::string& Fichier, const std::string& Nom, const std::string& Adresse, bool Essai,
                                      const TIdentificationTDFC& Identification) {
      // The portals are tried in a fixed order, and the first one the firm uses decides the
      // result: a failure there does not fall back on the mail. The address therefore only matters
      // in the last branch. Returning false makes TerminerGeneration remove the file and its log
      // rows, so true must mean that the deposit or the mail was accepted.
      if (CabinetUtiliseJDC()) {
        if (!ConnecterWSJeDeclare(Identification.Editeur, Identification.Logiciel, false, false, tAWsCompta)) return false;
        return DeposerFichierJeDeclare(Fichier, Nom, tgeEDITDFC);
      }
      if (CabinetUtiliseASPOne()) {
        if (!TWSASPOne::Initialisation(false)) return false;
        // The deposit takes the opposite of the trial flag: a trial exchange (Essai true) passes
        // false here.
        const bool ok = TWSASPOne::DeposerDocument(Nom, TWSASPOne::WSJDCTypeToASPOneType(tgeEDITDFC), Fichier, !Essai, true, true);
        // The deposit's identifier is recorded after a success only, since a refused deposit has
        // none to keep.
        if (ok) TWSASPOne::RenseignerGUIDDepot();
        return ok;
      }
      return TKELMail::EnvoyerMAPI(Adresse, Nom, "", Fichier);
    };

// The client's mail goes through the desktop mail program whatever the firm's portal is, with the
// PDF as its attachment. It is a separate function from EnvoyerFichier so that either can be
// replaced alone.
std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&)>
    TFormEDITDFC::EnvoyerMailClient = [](const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                                         const std::string& PDF) { return TKELMail::EnvoyerMAPI(Adresse, Objet, Texte, PDF); };

// Builds the three tabs and their connections first, then reads the firm's and the workstation's
// settings. Nothing here reads the dossier's own values: InitialiserFenetre does that at opening.
// Object names are not decoration: RestaurerControles and the saved state find controls by them.
TFormEDITDFC::TFormEDITDFC(QWidget* Parent) : TFicheBDD(Parent) {
  // This name is the IF_FENETRE key under which EnregistrerInfosFenetre deletes and writes the
  // saved choices. Changing it would leave the rows already saved in the dossiers out of reach.
  setObjectName("FormEDITDFC");
  setWindowTitle(QString::fromUtf8("Génération EDI-TDFC"));
  setFixedSize(725, 605);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  TabSheetInformation = new QWidget;
  TabSheetDestination = new QWidget;
  TabSheetEtats = new QWidget;
  PageControl->addTab(TabSheetInformation, "Information");
  PageControl->addTab(TabSheetDestination, "Destination");
  PageControl->addTab(TabSheetEtats, "Etats");

  // ---- Information
  QWidget* I = TabSheetInformation;
  EditRefFiscale = edi::ChampFenetreEDI(I, "EditRefFiscale", 13);
  EditTypeDossier = edi::ChampFenetreEDI(I, "EditTypeDossier");
  EditRegime = edi::ChampFenetreEDI(I, "EditRegime");
  EditTypeImp = edi::ChampFenetreEDI(I, "EditTypeImp");
  LabelTypeImp = new QLabel("Type Imp. dossier ", I);
  for (QLineEdit* e : {EditTypeDossier, EditRegime, EditTypeImp}) e->setReadOnly(true);
  EditSIRET = edi::ChampFenetreEDI(I, "EditSIRET", 14);
  LabelGroupe = new QLabel(I);
  LabelGroupe->setObjectName("LabelGroupe");
  EditMillesime = edi::ChampFenetreEDI(I, "EditMillesime", 4);
  EditMillesime->setText("2026");
  // The expression lets dots through and an empty text too, so it is not a check of the year.
  // EditMillesimeExit makes that check, and RemplirListes reads an unreadable year as 0.
  EditMillesime->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), EditMillesime));
  connect(EditMillesime, &QLineEdit::editingFinished, this, [this] { EditMillesimeExit(); });
  CheckBoxPremEnvoi = edi::CaseFenetreEDI(I, "CheckBoxPremEnvoi", "A cocher dans le cas d'un 1er envoi réel");
  RadioSigne = new QRadioButton(QString::fromUtf8("Signé"), I);
  RadioNonSigne = new QRadioButton(QString::fromUtf8("Non-signé"), I);
  CadreChiffresCles = new TCadreChiffresClesTDFC(G, I);
  // Digits only, "__/__/____" and "__:__" while empty; the separators stay in the text.
  MaskEditDate = edi::ChampFenetreEDI(I, "MaskEditDate");
  // In a Qt mask "9" asks for a digit and "0" merely allows one: the year needs its four digits
  // while those of the day and month may stay blank. Whether the result is a real date is left to
  // MaskEditDateExit.
  MaskEditDate->setInputMask("00/00/9999;_");
  MaskEditHeure = edi::ChampFenetreEDI(I, "MaskEditHeure");
  // The leading "0" of the mask lets the hour have one digit, which is why MaskEditHeureExit
  // accepts a colon in first or second place.
  MaskEditHeure->setInputMask("09:99;_");
  connect(MaskEditDate, &QLineEdit::editingFinished, this, [this] { MaskEditDateExit(); });
  connect(MaskEditHeure, &QLineEdit::editingFinished, this, [this] { MaskEditHeureExit(); });
  CheckBoxAR = edi::CaseFenetreEDI(I, "CheckBoxAR", "Accusé de réception");
  CheckBoxESSAI = edi::CaseFenetreEDI(I, "CheckBoxESSAI", "Essai d'échange");
  CheckBoxDPVisible = edi::CaseFenetreEDI(I, "CheckBoxDPVisible", "Dépôt provisoire");
  CheckBoxDP = edi::CaseFenetreEDI(I, "CheckBoxDP", "Dépôt provisoire");
  CheckBoxDP->hide();
  MaskEditDP = edi::ChampFenetreEDI(I, "MaskEditDP", 10);
  // The visible box drives the hidden CheckBoxDP, and the hidden one is what RemplirListes and the
  // checks read. It must be copied before the lists are rebuilt, or they would be built for the
  // previous choice. The signal is clicked, so InitialiserFenetre can set either box without
  // running this; in a controlled run it sets the hidden one alone.
  connect(CheckBoxDPVisible, &QCheckBox::clicked, this, [this] {
    CheckBoxDP->setChecked(CheckBoxDPVisible->isChecked());
    AppliquerDepotProvisoire();
    if (CheckBoxDPVisible->isChecked()) MaskEditDP->setFocus();
    RemplirListes();
  });
  // Reacts to a complete date only: "01/02/2026" has ten characters and is taken, while
  // "01/02/202" and a cleared edit leave the generator's last date alone. RemplirListes is what
  // puts it back to 0. The figures are recalculated because their frame works on the same G.
  connect(MaskEditDP, &QLineEdit::textChanged, this, [this](const QString& t) {
    TDateTime d;
    if (t.size() == 10 && TryStrToDate(t.toStdString(), d)) {
      G.DateDepotProvisoire = d;
      CadreChiffresCles->Calculer();
    }
  });
  CheckBoxEmail = edi::CaseFenetreEDI(I, "CheckBoxEmail", "Envoi par e-mail au(x) destinataire(s)");
  CheckBoxEnvoieDeclClient = edi::CaseFenetreEDI(I, "CheckBoxEnvoieDeclClient", "Envoi par e-mail au client");
  EditEMailDossier = edi::ChampFenetreEDI(I, "EditEMailDossier", 100);
  CheckBoxAttestationOG = edi::CaseFenetreEDI(I, "CheckBoxAttestationOG", "Attestation OG");
  CheckBoxCRMOGA = edi::CaseFenetreEDI(I, "CheckBoxCRMOGA", "Compte-rendu de mission");
  CheckBoxCRMECF = edi::CaseFenetreEDI(I, "CheckBoxCRMECF", "Examen de conformité fiscale (ECF 3030)");
  ComboCRM = ChoixAnnee(I, "ComboCRM");
  ComboECF = ChoixAnnee(I, "ComboECF");
  // Connected to clicked, not toggled: EnvoiSpecialClick unticks the other two boxes with
  // setChecked, which emits no clicked, so one click runs the handler once.
  for (QCheckBox* c : {CheckBoxAttestationOG, CheckBoxCRMOGA, CheckBoxCRMECF})
    connect(c, &QCheckBox::clicked, this, [this, c] { EnvoiSpecialClick(c); });
  EditNumOrigDeclFiscale = edi::ChampFenetreEDI(I, "EditNumOrigDeclFiscale", 35);
  CheckBoxTransfertCC = edi::CaseFenetreEDI(I, "CheckBoxTransfertCC", "Transfert des chiffres clés dans QUIB-CLIENT");
  CheckBoxVisaCabinet = edi::CaseFenetreEDI(I, "CheckBoxVisaCabinet", "Déclaration visée par un Expert-Comptable");
  LabelVisaCabinet = new QLabel(QString::fromUtf8(NonRenseigneTDFC), I);
  LabelVisaCabinet->setObjectName("LabelVisaCabinet");
  BitBtnVisaCabinet = new QPushButton("...", I);
  BitBtnVisaCabinet->setObjectName("BitBtnVisaCabinet");
  // The wrapper is needed because the work writes to the dossier's database, where a refusal comes
  // as an EGestion that should be shown and not leave the slot.
  connect(CheckBoxVisaCabinet, &QCheckBox::clicked, this, [this] { ExecuterActionFenetreTDFC([this] { CheckBoxVisaCabinetClick(); }); });
  connect(BitBtnVisaCabinet, &QPushButton::clicked, this, [this] { ExecuterActionFenetreTDFC([this] { BitBtnVisaCabinetClick(); }); });
  {
    auto* f = new QFormLayout(I);
    auto* divers = new QHBoxLayout;
    divers->addWidget(new QLabel("Type de dossier", I));
    divers->addWidget(EditTypeDossier);
    divers->addWidget(new QLabel(QString::fromUtf8("Régime dossier"), I));
    divers->addWidget(EditRegime);
    divers->addWidget(LabelTypeImp);
    divers->addWidget(EditTypeImp);
    f->addRow(" Renseignements divers ", divers);
    f->addRow(QString::fromUtf8("Réf. Oblig. Fiscale"), EditRefFiscale);
    f->addRow(QString::fromUtf8("Numéro SIRET"), EditSIRET);
    f->addRow(LabelGroupe);
    f->addRow(QString::fromUtf8("Millésime cerfas"), EditMillesime);
    f->addRow(CheckBoxPremEnvoi);
    auto* signe = new QHBoxLayout;
    signe->addWidget(RadioSigne);
    signe->addWidget(RadioNonSigne);
    f->addRow(QString::fromUtf8(" Certification par l'expert-comptable"), signe);
    f->addRow(CadreChiffresCles);
    auto* echange = new QHBoxLayout;
    echange->addWidget(MaskEditDate);
    echange->addWidget(new QLabel(QString::fromUtf8("à"), I));
    echange->addWidget(MaskEditHeure);
    f->addRow(QString::fromUtf8("Echange  du"), echange);
    auto* ar = new QHBoxLayout;
    ar->addWidget(CheckBoxAR);
    ar->addWidget(CheckBoxESSAI);
    ar->addWidget(CheckBoxDPVisible);
    ar->addWidget(MaskEditDP);
    f->addRow(ar);
    f->addRow(CheckBoxEmail);
    f->addRow(CheckBoxEnvoieDeclClient);
    f->addRow("E-mail du dossier", EditEMailDossier);
    auto* speciaux = new QGridLayout;
    speciaux->addWidget(CheckBoxAttestationOG, 0, 0);
    speciaux->addWidget(CheckBoxCRMOGA, 1, 0);
    speciaux->addWidget(ComboCRM, 1, 1);
    speciaux->addWidget(CheckBoxCRMECF, 2, 0);
    speciaux->addWidget(ComboECF, 2, 1);
    f->addRow(speciaux);
    LabelNumOrigDeclFiscale = new QLabel(QString::fromUtf8("Num. d'orig. de la déclar. fisc."), I);
    f->addRow(LabelNumOrigDeclFiscale, EditNumOrigDeclFiscale);
    f->addRow(CheckBoxTransfertCC);
    auto* visa = new QHBoxLayout;
    visa->addWidget(CheckBoxVisaCabinet);
    visa->addWidget(LabelVisaCabinet, 1);
    visa->addWidget(BitBtnVisaCabinet);
    f->addRow(visa);
    // The foreign dossier's notice, shown by the recipients' loading.
    CadreEtranger = new QLabel(QString::fromUtf8("Pour EDI-TDFC régime ETRANGER (pays du dossier), la DGFIP n'inclut pas le dépôt des "
                                                 "formulaires IS 2065/IR 2031"),
                               I);
    CadreEtranger->setObjectName("CadreEtranger");
    CadreEtranger->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CadreEtranger->setWordWrap(true);
    CadreEtranger->hide();
    f->addRow(CadreEtranger);
    // Kept from the form's layout, never shown nor read.
    LabelEtatGenerer = new QLabel(QString::fromUtf8("Etat générer:"), I);
    EditEtatGenerer = edi::ChampFenetreEDI(I, "EditEtatGenerer");
    LabelEtatGenerer->hide();
    EditEtatGenerer->hide();
  }

  // ---- Destination
  QWidget* D = TabSheetDestination;
  CadreRectificative = new QWidget(D);
  CadreRectificative->setObjectName("CadreRectificative");
  CheckBoxRectificative = edi::CaseFenetreEDI(CadreRectificative, "CheckBoxRectificative",
                               "Déclaration rectificative des tableaux fiscaux uniquement (pour l'envoi vers les OGA)");
  EditMotif = edi::ChampFenetreEDI(CadreRectificative, "EditMotif", 50);
  auto* labelMotif = new QLabel("Motif :", CadreRectificative);
  EditMotif->setEnabled(false);
  labelMotif->setEnabled(false);
  // Uses toggled, unlike the boxes that react to clicked, because RemplirListes unticks this box
  // by program when no OGA recipient is left; the reason and its label must then be disabled too.
  connect(CheckBoxRectificative, &QCheckBox::toggled, this, [this, labelMotif](bool Coche) {
    EditMotif->setEnabled(Coche);
    labelMotif->setEnabled(Coche);
  });
  {
    auto* r = new QHBoxLayout(CadreRectificative);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(CheckBoxRectificative);
    r->addWidget(labelMotif);
    r->addWidget(EditMotif, 1);
  }
  EditINFOTRANS = edi::ChampFenetreEDI(D, "EditINFOTRANS");
  EditINFOTRANS->setReadOnly(true);
  BitBtnINFO = new QPushButton("...", D);
  BitBtnINFO->setObjectName("BitBtnINFO");
  GrilleDestinataires = new QTableWidget(0, 3, D);
  GrilleDestinataires->setObjectName("GrilleDestinataires");
  GrilleDestinataires->setHorizontalHeaderLabels({"Code", QString::fromUtf8("Libellé"), "Type"});
  GrilleDestinataires->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrilleDestinataires->setSelectionMode(QAbstractItemView::SingleSelection);
  GrilleDestinataires->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(GrilleDestinataires, &QTableWidget::cellDoubleClicked, this, [this] { CocherDestinataire(); });
  // The filter lets eventFilter take the space bar before the grid does.
  GrilleDestinataires->installEventFilter(this);
  // The button's caption depends on whether the current row is chosen, so it is refreshed on a
  // move as well as after a tick.
  connect(GrilleDestinataires, &QTableWidget::currentCellChanged, this, [this] { AfficherLibelleCocher(); });
  BitBtnCocher = new QPushButton("&Cocher", D);
  BitBtnCocher->setObjectName("BitBtnCocher");
  connect(BitBtnCocher, &QPushButton::clicked, this, [this] { CocherDestinataire(); });
  BitBtnGestionDest = new QPushButton("&Gestion Dest...", D);
  BitBtnGestionDest->setObjectName("BitBtnGestionDest");
  connect(BitBtnGestionDest, &QPushButton::clicked, this, [this] { BitBtnGestionDestClick(); });
  connect(BitBtnINFO, &QPushButton::clicked, this, [this] { BitBtnINFOClick(); });
  CheckBoxTousDest = edi::CaseFenetreEDI(D, "CheckBoxTousDest", "Afficher tous les destinataires");
  connect(CheckBoxTousDest, &QCheckBox::clicked, this, [this] { ChargerDestinataires(); });
  EditCheminCreation = edi::ChampFenetreEDI(D, "EditCheminCreation");
  EditCheminCreation->setReadOnly(true);
  // A first value only: the end of this constructor replaces it with the firm's folder, the last
  // one used or the desktop.
  EditCheminCreation->setText("C:\\");
  BitBtnChemin = new QPushButton("...", D);
  BitBtnChemin->setObjectName("BitBtnChemin");
  // The chooser returns an empty text when it is cancelled; the folder shown then stays.
  connect(BitBtnChemin, &QPushButton::clicked, this, [this] {
    const QString r = QFileDialog::getExistingDirectory(this, QString(), EditCheminCreation->text());
    if (!r.isEmpty()) EditCheminCreation->setText(r);
  });
  CheckBoxFiscaleNormale = edi::CaseFenetreEDI(D, "CheckBoxFiscaleNormale", "Fiscale normale");
  CheckBoxSocieteMembre = edi::CaseFenetreEDI(D, "CheckBoxSocieteMembre", "Société membre");
  CheckBoxSocieteTete = edi::CaseFenetreEDI(D, "CheckBoxSocieteTete", "Société tête");
  // A declaration kind ticked on or off offers its states anew (not while the window is being filled).
  for (QCheckBox* c : {CheckBoxFiscaleNormale, CheckBoxSocieteMembre, CheckBoxSocieteTete})
    connect(c, &QCheckBox::clicked, this, [this] { RemplirListes(); });
  auto* cadreTypes = new QGroupBox(QString::fromUtf8(" Déclaration fiscale générée dans le fichier "), D);
  // The frame is hidden but its three boxes are in use: they hold the declaration kinds, set by
  // InitialiserFenetre and CocherDestinataire and read by RemplirListes and TransmettreValeurs.
  // Hiding the frame does not affect their ticked state. They move into it with the layout set
  // further down.
  cadreTypes->hide();
  ComboAttestationOG = new QComboBox(D);
  ComboAttestationOG->setObjectName("ComboAttestationOG");
  // The position in this list goes to the generator as a number (RadioGroupAttestationOG), and
  // InitialiserFenetre selects position 1. Reordering the entries would change what is generated
  // without any error.
  ComboAttestationOG->addItems({"DGI", "DGI + Expert-comptable", "Pas d'attestation"});
  {
    auto* v = new QVBoxLayout(D);
    v->addWidget(CadreRectificative);
    auto* p = new QHBoxLayout;
    p->addWidget(new QLabel(" Partenaire EDI ", D));
    p->addWidget(EditINFOTRANS, 1);
    p->addWidget(BitBtnINFO);
    v->addLayout(p);
    v->addWidget(new QLabel(" Destinataires ", D));
    v->addWidget(GrilleDestinataires, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(BitBtnCocher);
    b->addWidget(BitBtnGestionDest);
    b->addWidget(CheckBoxTousDest);
    v->addLayout(b);
    auto* c = new QHBoxLayout;
    c->addWidget(new QLabel(QString::fromUtf8(" Chemin de création du fichier "), D));
    c->addWidget(EditCheminCreation, 1);
    c->addWidget(BitBtnChemin);
    v->addLayout(c);
    auto* t = new QHBoxLayout(cadreTypes);
    t->addWidget(CheckBoxFiscaleNormale);
    t->addWidget(CheckBoxSocieteMembre);
    t->addWidget(CheckBoxSocieteTete);
    v->addWidget(cadreTypes);
    CadreAttestationOG = new QWidget(D);
    CadreAttestationOG->setObjectName("CadreAttestationOG");
    auto* a = new QHBoxLayout(CadreAttestationOG);
    a->setContentsMargins(0, 0, 0, 0);
    a->addWidget(new QLabel(" Demande d'attestation OG pour ", CadreAttestationOG));
    a->addWidget(ComboAttestationOG);
    v->addWidget(CadreAttestationOG);
  }

  // ---- Etats
  QWidget* E = TabSheetEtats;
  CadreListes = new TCadreListesEtatsTDFC(G, E);
  GroupBoxCVAE = new QGroupBox("CVAE", E);
  EditRefFiscaleCVAE = edi::ChampFenetreEDI(GroupBoxCVAE, "EditRefFiscaleCVAE", 13);
  MajusculesTDFC(EditRefFiscaleCVAE);
  ComboCVAE = ChoixAnnee(GroupBoxCVAE, "ComboCVAE");
  GroupBox2257 = new QGroupBox("2257", E);
  Combo2257 = ChoixAnnee(GroupBox2257, "Combo2257");
  // Shown while a transmitted entry is of their forms.
  GroupBoxCVAE->hide();
  GroupBox2257->hide();
  for (QComboBox* c : {ComboCVAE, Combo2257}) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
  }
  CheckBoxApercu = edi::CaseFenetreEDI(E, "CheckBoxApercu", "Aperçu de l'état");
  // Both lists share one handler, and the list itself is passed along because the same position
  // stands for a different entry in the transmitted and the available states.
  for (QListWidget* l : {CadreListes->ListBoxCerfasSelect, CadreListes->ListBoxCerfasDeSelect})
    connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* i) { AfficherApercuEtat(l, i); });
  // The activated signal follows the user's choice and not setCurrentIndex, so resetting the lists
  // at opening does not rebuild the states. Choosing the previous year changes which states are
  // offered, hence the rebuild.
  for (QComboBox* c : {ComboCVAE, Combo2257})
    connect(c, &QComboBox::activated, this, [this] { RemplirListes(); });
  {
    auto* cv = new QHBoxLayout(GroupBoxCVAE);
    cv->setContentsMargins(4, 2, 4, 2);
    cv->setSpacing(4);
    EditRefFiscaleCVAE->setMinimumWidth(EditRefFiscaleCVAE->fontMetrics().horizontalAdvance("CVAE12345") + 12);
    cv->addWidget(new QLabel(QString::fromUtf8("Réf. Oblig. Fiscale"), GroupBoxCVAE));
    cv->addWidget(EditRefFiscaleCVAE);
    cv->addWidget(ComboCVAE);
    auto* c2 = new QHBoxLayout(GroupBox2257);
    c2->addWidget(Combo2257);
    // Under the transmitted list, in its room.
    CadreListes->PlacerCadres(GroupBoxCVAE, GroupBox2257);
    auto* v = new QVBoxLayout(E);
    v->setContentsMargins(4, 4, 4, 4);
    auto* titre = new QHBoxLayout;
    titre->addWidget(new QLabel(QString::fromUtf8(" Liste des états à générer "), E));
    titre->addStretch();
    titre->addWidget(CheckBoxApercu);
    v->addLayout(titre);
    v->addWidget(CadreListes, 1);
  }

  // ---- Buttons
  BitBtnOk = new QPushButton(QString::fromUtf8("&Génération"), this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnGestion = new QPushButton("Gestion envoi...", this);
  BitBtnGestion->setObjectName("BitBtnGestion");
  BitBtnValidation = new QPushButton("Validation ecr...", this);
  BitBtnValidation->setObjectName("BitBtnValidation");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  connect(BitBtnGestion, &QPushButton::clicked, this, [this] { BitBtnGestionClick(); });
  connect(BitBtnValidation, &QPushButton::clicked, this, [this] { ExecuterActionFenetreTDFC([this] { BitBtnValidationClick(); }); });
  {
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(BitBtnGestion);
    b->addWidget(BitBtnValidation);
    b->addStretch();
    b->addWidget(BitBtnOk);
    b->addWidget(BitBtnFermer);
    v->addLayout(b);
  }

  // The recipients' management is a right of the user; without "TDST" the button disappears while
  // the choice of recipients in the grid stays possible.
  BitBtnGestionDest->setVisible(AutoriserFonction("TDST"));
  // The creation folder: the firm's sending folder, else the last one used, else the desktop.
  std::string chemin = Trim(KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE", CodeCabinetEnCours(),
                                                            "CAB_ENVOIMAIL_EMET"));
  // Reached when the firm's own folder is blank. A firm with a folder of its own therefore opens
  // on it each time, whatever was chosen in the window before.
  if (chemin.empty()) chemin = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "RepEdiTDFC");
  if (chemin.empty()) chemin = KELChemin::CheminBureau();
  EditCheminCreation->setText(QString::fromStdString(chemin));
  SecurisationFichier = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "SecurisationFichierDGI");
  // A workstation without the setting reads as empty; the text "FALSE" replaces it so that the
  // later test and the destructor's write work on a definite value.
  if (SecurisationFichier.empty()) SecurisationFichier = "FALSE";
  // Must be set before the window is filled, since MillesimeInstalle looks for the year folders
  // under this directory.
  G.RepertoireEtats = ParametrageCommun().RepEtat;
  // These two calls stay last, once the controls have been created and placed.
  CollecterControles();
  ApresCreation();
}

TFormEDITDFC::~TFormEDITDFC() {
  // The catch is required by the language as much as by the settings: a destructor does not let
  // exceptions out, so a failed registry write that escaped would end the program.
  try {
    // Writes the folder shown whatever its source. The constructor reads it back next time only if
    // the firm has no sending folder.
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistre, "RepEdiTDFC", TexteDe(EditCheminCreation));
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistre, "SecurisationFichierDGI", SecurisationFichier);
  } catch (const std::exception&) {
    // A settings file that cannot be written only loses the folder proposed next time.
  }
}

// ---- Opening ---------------------------------------------------------------------------------------------------------

void TFormEDITDFC::AfficherFeuilleEDITDFC() {
  Ouverture = true;
  const TIdentificationTDFC& p = IdentificationProduitTDFC();
  // Passes the product's own publisher name with the other values blank. The full version
  // recognises that name and takes the built-in identification, so the blanks are not used. The
  // open dossier's directory serves as the base of the file name.
  AfficherFeuilleEDITDFC(p.Editeur, "", "", "", "", "", "", "", "", "", "", "", "", "", RepertoireDossierEnCours(), false);
}

// Opens the window or, with CtrlEDI set, runs the generation without showing it. The order
// matters: the identification and CtrlEDI are settled first, then InitialiserFenetre fills the
// controls, and only then can BitBtnOkClick read them, even when no one sees them.
void TFormEDITDFC::AfficherFeuilleEDITDFC(const std::string& NomEditeur, const std::string& NomProg,
                                          const std::string& VL_PED_DGI, const std::string& NA_PED_DGI,
                                          const std::string& VL_PED_OGA, const std::string& NA_PED_OGA,
                                          const std::string& VL_TDT_PED, const std::string& NA_TDT_PED,
                                          const std::string& VL_ENT_PED, const std::string& NA_ENT_PED,
                                          const std::string& VL_OGA_PED, const std::string& NA_OGA_PED,
                                          const std::string&, const std::string&, const std::string& NomFic,
                                          bool AppliPart) {
  // An unbalanced ledger stops here, before a value is changed or a window shown.
  // FermeeParLaGeneration is not reset on this path.
  if (!KELControleBalanceGL::EstBalanceEquilibree()) {
    AfficherMessage("ATTENTION ! La balance n'est pas équilibrée ! Veuillez effectuer une analyse de ce dossier !", mtWarning,
                    mbOKSeul);
    return;
  }
  // A caller with another publisher name brings its own versions and approvals; an empty name or
  // the product's own name takes the built-in set. The two are not mixed, so such a caller must
  // fill in the whole set.
  if (!NomEditeur.empty() && NomEditeur != IdentificationProduitTDFC().Editeur)
    Identification = {NomEditeur,           NomProg, {VL_PED_DGI, NA_PED_DGI}, {VL_PED_OGA, NA_PED_OGA},
                      {VL_TDT_PED, NA_TDT_PED}, {VL_ENT_PED, NA_ENT_PED}, {VL_OGA_PED, NA_OGA_PED}};
  else
    Identification = IdentificationProduitTDFC();
  NomFichier = NomFic;
  AppliPartenaire = AppliPart;
  // CtrlEDI has two accepted values. Anything else means an ordinary opening, and the provisional
  // date is dropped with it because InitialiserFenetre reads that date in a controlled run only.
  if (CtrlEDI != "M" && CtrlEDI != "E") {
    CtrlEDI.clear();
    DepotProvisoire.clear();
  }
  // Reset at opening because BitBtnOkClick sets it on success; a window object opened a second
  // time would otherwise still look closed by its first run.
  FermeeParLaGeneration = false;
  InitialiserFenetre();
  if (!CtrlEDI.empty()) {
    BitBtnOkClick();
    return;
  }
  ExecuterModal(*this);
}

// Looks for the latest forms year on this workstation, and is used both as the proposed year and
// as an input of the checks. The first year folder found decides. In 2026, a 2027 folder holding
// 2050-1.vre gives 2027; a 2027 folder without it gives 2026, with no look at the 2026 folder;
// with no folder for 2027, 2026 or 2025 the answer is the current year.
int32_t TFormEDITDFC::MillesimeInstalle() const {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Now(), annee, mois, jour);
  for (const int a : {annee + 1, annee, annee - 1}) {
    const fs::path rep = fs::path(G.RepertoireEtats) / std::to_string(a);
    // The error-code forms are used here and in the scan, so a folder that is missing or cannot be
    // read ends the look-up quietly instead of raising during the opening.
    std::error_code e;
    if (!fs::is_directory(rep, e)) continue;
    bool modele = false;
    for (fs::directory_iterator it(rep, e), fin; !e && it != fin; it.increment(e))
      if (LowerCase(it->path().filename().string()) == "2050-1.vre") modele = true;
    return modele ? a : a - 1;
  }
  return annee;
}

// The management window lives in its own block and is destroyed before the grid is read again. The
// recipients are reloaded however it was closed, because rows may have been added, changed or
// removed in it.
void TFormEDITDFC::BitBtnGestionDestClick() {
  {
    TFormGestionDestinataire d(this);
    const int l = GrilleDestinataires->currentRow();
    // currentRow is -1 while no row is selected, and the grid's rows match FGrille by position.
    // Both bounds are checked before the code is read, and without a row the window opens with no
    // code given.
    if (l >= 0 && static_cast<size_t>(l) < FGrille.size()) d.DestCode = FGrille[static_cast<size_t>(l)].DEST_CODE;
    d.TypeUtilisation = tuEDITDFC;
    d.AfficherFeuille();
  }
  // The management window may have changed the securing setting.
  SecurisationFichier = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "SecurisationFichierDGI");
  if (SecurisationFichier.empty()) SecurisationFichier = "FALSE";
  ChargerDestinataires();
}

void TFormEDITDFC::BitBtnINFOClick() {
  {
    TFormRensSuppEDITDFC partenaires(this);
    ExecuterModal(partenaires);
  }
  // Read again from the database and not from the window just closed, so a closing without a
  // choice shows the partner that is stored.
  EditINFOTRANS->setText(QString::fromStdString(LibellePartenaireEDI()));
}

// Settles the dossier's partner at opening. With no partner in the firm's table the partner window
// opens; with exactly one it is stored for the dossier, replacing a code kept from before; with
// several and a choice made, nothing changes; with several and no choice, the edit shows the "not
// given" text and BitBtnOkClick later asks for one.
void TFormEDITDFC::InitialiserPartenaireEDI() {
  int32_t code = 0;
  // A text that is not a number and the value 0 both count as no choice.
  const bool choisi = TryStrToInt(Trim(ValeurTDFC("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE", "PAR_INFO_TRANS")), code) && code != 0;
  if (KELBdd::CompterNbEnregTable("DB_C_COMPTA", "TRANSFERT_EDILIASSE") <= 1 || !choisi) {
    if (KELBdd::CompterNbEnregTable("DB_C_COMPTA", "TRANSFERT_EDILIASSE") == 0) {
      TFormRensSuppEDITDFC partenaires(this);
      ExecuterModal(partenaires);
    }
    // The firm's only partner becomes the dossier's.
    if (KELBdd::CompterNbEnregTable("DB_C_COMPTA", "TRANSFERT_EDILIASSE") == 1) {
      const std::string seul = ValeurTDFC("DB_C_COMPTA", "SELECT TEDI_CODE FROM TRANSFERT_EDILIASSE", "TEDI_CODE");
      EcrireParametreDossier("DB_D_COMPTA", "PAR_INFO_TRANS", SqlTDFC().Texte(seul));
    }
  }
  EditINFOTRANS->setText(QString::fromStdString(LibellePartenaireEDI()));
}

// A non-zero stored code is looked up; without one, the firm's only partner is shown. The "not
// given" text comes back in two cases: no code while the firm has no partner or several, and a
// stored code whose row no longer exists.
std::string TFormEDITDFC::LibellePartenaireEDI() const {
  int32_t code = 0;
  const std::string par = Trim(ValeurTDFC("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE", "PAR_INFO_TRANS"));
  std::string requete = "SELECT TEDI_RS, TEDI_JURIDIQUE FROM TRANSFERT_EDILIASSE";
  if (TryStrToInt(par, code) && code != 0) {
    requete += Format(" WHERE TEDI_CODE = %d", code);
  } else if (KELBdd::CompterNbEnregTable("DB_C_COMPTA", "TRANSFERT_EDILIASSE") != 1) {
    return NonRenseigneTDFC;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", requete);
  if (q->Eof()) return NonRenseigneTDFC;
  return q->FieldByName("TEDI_RS").AsString() + " - " + q->FieldByName("TEDI_JURIDIQUE").AsString();
}

// Fills the whole window from the firm, the dossier and the saved choices. Ouverture stays true
// meanwhile, which makes RemplirListes return at once: the controls change many times here, and
// the states are built a single time at the end. The steps depend on each other, so keep the
// order: the year before the first-sending query, the saved choice before the recipients, the
// recipients before the key-figure transfer.
void TFormEDITDFC::InitialiserFenetre() {
  Ouverture = true;
  const std::string cabinet = CodeCabinetEnCours();
  // 1. Firm parameters.
  {
    std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CAB_EMAIL_EDITDFC, CAB_NUM_AGR_DGI, CAB_NUM_AGR_OGA, CAB_ALIAS_TEDECO, CAB_SIGNE FROM "
                       "CABINET_PARAMETRE WHERE CAB_CODE = " + SqlTDFC().Texte(cabinet));
    // A firm without its parameters row gives empty values here instead of an error, so the window
    // opens unsigned and without approval numbers.
    auto champ = [&](const char* c) { return p->Eof() || p->FieldByName(c).IsNull() ? std::string() : p->FieldByName(c).AsString(); };
    EMailPortail = Trim(champ("CAB_EMAIL_EDITDFC"));
    NumeroAgrementDGIDuCabinet = champ("CAB_NUM_AGR_DGI");
    NumeroAgrementCentreGestion = champ("CAB_NUM_AGR_OGA");
    AliasEmetteur = champ("CAB_ALIAS_TEDECO");
    // The column is compared as text, in three spellings of "yes"; a null, a missing row or
    // another text selects the unsigned button.
    const std::string signe = UpperCase(Trim(champ("CAB_SIGNE")));
    const bool signee = signe == "TRUE" || signe == "1" || signe == "O";
    RadioSigne->setChecked(signee);
    RadioNonSigne->setChecked(!signee);
  }
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  // 2. The dossier's e-mail, remembered as it was.
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_ADR_EMAIL, DOS_GRP_TYPE, DOS_GRP_NON_INTEGRE_FISC, DOS_SIREN, DOS_NIC FROM DOSSIER WHERE (CAB_CODE = " +
                           SqlTDFC().Texte(cabinet) + ") AND (DOS_CODE = " + SqlTDFC().Texte(CodeDossierEnCours()) + ")");
    auto champ = [&](const char* c) { return q->Eof() || q->FieldByName(c).IsNull() ? std::string() : q->FieldByName(c).AsString(); };
    AdresseEMailOrigine = Trim(champ("DOS_ADR_EMAIL"));
    EditEMailDossier->setText(QString::fromStdString(AdresseEMailOrigine.empty() ? AucuneAdresseTDFC : AdresseEMailOrigine));
    // Without a dossier row the type becomes "R" and the tax integration false, which keeps the
    // dossier out of the group handling below and in the checks.
    TypeDeGroupeEnCours = q->Eof() ? "R" : champ("DOS_GRP_TYPE");
    IntegrationFiscale = !q->Eof() && !(q->FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean());
    // A SIRET is the nine digits of the SIREN followed by the five of the NIC, hence the fourteen
    // characters allowed in this edit.
    EditSIRET->setText(QString::fromStdString(Trim(champ("DOS_SIREN")) + Trim(champ("DOS_NIC"))));
  }
  // 3. Miscellaneous.
  EditTypeDossier->setText(QString::fromStdString(d.PR_CODE));
  EditRegime->setText(d.DOS_IMP == 'S' ? "IS" : "IR");
  EditTypeImp->setText(QString::fromStdString(d.DOS_REG_FISC));
  const bool typeImp = !(d.PR_CODE == "NOT" && d.DOS_IMP != 'S');
  EditTypeImp->setVisible(typeImp);
  LabelTypeImp->setVisible(typeImp);
  // 4. Exchange date and time.
  MaskEditDate->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", Now())));
  MaskEditHeure->setText(QString::fromStdString(FormatDateTime("hh:nn", Now())));
  // 5. Group label, provisional filing.
  LabelGroupe->clear();
  // A controlled run gets its provisional date from the caller, and a non-empty text is what ticks
  // the box. Setting the text also triggers the edit's handler, which gives the date to the
  // generator when it is complete. An ordinary opening starts without provisional filing.
  if (!CtrlEDI.empty()) {
    CheckBoxDP->setChecked(!DepotProvisoire.empty());
    MaskEditDP->setText(QString::fromStdString(DepotProvisoire));
  } else {
    CheckBoxDP->setChecked(false);
    CheckBoxDPVisible->setChecked(false);
    AppliquerDepotProvisoire();
  }
  // 7. Declaration kinds.
  CheckBoxFiscaleNormale->setChecked(true);
  CheckBoxSocieteMembre->setChecked(false);
  CheckBoxSocieteTete->setChecked(false);
  // Disabled first, then enabled again below for a group company only, so a dossier outside these
  // cases keeps the normal declaration alone.
  for (QCheckBox* c : {CheckBoxFiscaleNormale, CheckBoxSocieteMembre, CheckBoxSocieteTete}) c->setEnabled(false);
  // 9. Group.
  if (d.PR_CODE == "BIC" && d.DOS_REG_FISC == "RN" && d.DOS_IMP == 'S' && (TypeDeGroupeEnCours == "F" || TypeDeGroupeEnCours == "M")) {
    // For type "F" the normal and member declarations are ticked and the head one stays off and
    // disabled. Type "M" passes here too, then adds the head declaration and replaces the label,
    // so it ends with the three ticked.
    CheckBoxFiscaleNormale->setEnabled(true);
    CheckBoxSocieteMembre->setEnabled(true);
    CheckBoxSocieteMembre->setChecked(true);
    LabelGroupe->setText(QString::fromUtf8("Société fille"));
    if (TypeDeGroupeEnCours == "M") {
      CheckBoxSocieteTete->setEnabled(true);
      CheckBoxSocieteTete->setChecked(true);
      LabelGroupe->setText(QString::fromUtf8("Société Mère"));
    }
  }
  // 11. Forms year.
  EditMillesime->setText(QString::number(PasMillesime != 0 ? PasMillesime : MillesimeInstalle()));
  // 10. First sending of that year.
  {
    // Uses Millesime(), so the year's edit has to be filled before this query. It looks for a
    // first sending already logged for the same firm, dossier and year.
    const bool envoye = KELBdd::ExisteClause(
        "DB_C_COMPTA", "GEN_EDI_TDFC",
        "WHERE (CAB_CODE = " + SqlTDFC().Texte(cabinet) + ") AND (DOS_CODE = " + SqlTDFC().Texte(CodeDossierEnCours()) +
            ") AND (GET_MILLESIME = " + SqlTDFC().Texte(Millesime()) + ") AND (GET_PREM_ENVOI = " + SqlTDFC().Booleen(true) +
            ") AND (GET_TYPE_EDI = " + SqlTDFC().Texte("F") + ")");
    // With nothing logged, the box is ticked and locked: the sending can only be the first. Once a
    // first sending exists, it is unticked but free, so the user can declare another one.
    CheckBoxPremEnvoi->setChecked(!envoye);
    CheckBoxPremEnvoi->setEnabled(envoye);
  }
  CheckBoxApercu->setChecked(false);
  // 13. The open firm in the commons.
  if (!KELBdd::ExisteClause("DB_C_COMMUN", "CABINET", "WHERE CAB_CODE = " + SqlTDFC().Texte(cabinet))) {
    Ouverture = false;
    throw EGestion(Format("Code cabinet \"%s\" introuvable !", cabinet));
  }
  // 8, 14. Saved state, recipients, partner, sendings.
  std::vector<std::string> etats;
  std::map<std::string, std::string> controles;
  FChoix = TChoixDestinatairesTDFC();
  // The choice is made anew and given the group's state before Restaurer reads the saved rows into
  // it. Restaurer hands back the saved states and control values separately: the states go to the
  // generator, and the controls wait until the boxes have their defaults.
  FChoix.LibelleGroupe = LabelGroupe->text().toStdString();
  FChoix.FiscaleNormale = CheckBoxFiscaleNormale->isChecked();
  FChoix.SocieteMembre = CheckBoxSocieteMembre->isChecked();
  FChoix.SocieteTete = CheckBoxSocieteTete->isChecked();
  FChoix.Restaurer(etats, controles);
  G.ListeEtatEnvoye.clear();
  // States given by the caller take precedence: the saved ones are used only when
  // ListeEtatPlaquette is empty.
  if (G.ListeEtatPlaquette.empty()) G.ListeEtatEnvoye.assign(etats.begin(), etats.end());
  for (QCheckBox* c : {CheckBoxAttestationOG, CheckBoxCRMOGA, CheckBoxCRMECF}) {
    c->setChecked(false);
    c->hide();
  }
  const char typeCabinet = DataModuleBDDCommun().EnregCabinet().CAB_TYPE;
  const bool agree = !Trim(NumeroAgrementCentreGestion).empty();
  // For a firm of type 'O' with an approval number, the three special boxes are shown. For type
  // 'C', the mission report also needs the approval and CAB_VISEUR_CONV, while the conformity box
  // shows without them. Another type sees none of the three.
  CheckBoxAttestationOG->setVisible(typeCabinet == 'O' && agree);
  CheckBoxCRMOGA->setVisible((typeCabinet == 'O' && agree) || (typeCabinet == 'C' && agree && DataModuleBDDCommun().EnregCabinet().CAB_VISEUR_CONV));
  // Reads isHidden, not isVisible: the window is not on screen yet, so isVisible would be false
  // for a box that is meant to be shown.
  CheckBoxCRMECF->setVisible(!CheckBoxCRMOGA->isHidden() || typeCabinet == 'C');
  // The year choices and the origin number go with their boxes.
  ComboCRM->setVisible(!CheckBoxCRMOGA->isHidden());
  ComboECF->setVisible(!CheckBoxCRMECF->isHidden());
  EditNumOrigDeclFiscale->setVisible(!CheckBoxAttestationOG->isHidden());
  LabelNumOrigDeclFiscale->setVisible(!CheckBoxAttestationOG->isHidden());
  EditNumOrigDeclFiscale->clear();
  // Needs the approval number read in the first step, as it decides whether a certifying firm may
  // be chosen.
  InitialiserVisaCabinet();
  InitialiserPartenaireEDI();
  // The four boxes are cleared before the saved values are put back, so a dossier without saved
  // rows does not inherit the state of a previous opening.
  CheckBoxEmail->setChecked(false);
  CheckBoxEnvoieDeclClient->setChecked(false);
  CheckBoxAR->setChecked(false);
  CheckBoxESSAI->setChecked(false);
  RestaurerControles(controles);
  // Setting boxes by program does not run their click handlers, so the tab and the linked edits
  // are brought into line here.
  ActiverEnvoisSpeciaux();
  // 14. Sending by the firm's portal or by mail.
  const bool lumo = ClientMessagerieParDefaut() == NomClientMessagerieLumo;
  // Comes after the saved values because it overrides them. With the first portal the sending box
  // is ticked in any case, and locked when the dossier has an account. With the other, an account
  // ticks and locks it; without one the restored choice stands and can be changed.
  if (CabinetAvecPortailEDI()) {
    if (CabinetUtiliseJDC()) {
      CheckBoxEmail->setText("Envoi par Web Service à JeDeclare");
      CheckBoxEmail->setChecked(true);
      CheckBoxEmail->setEnabled(!DossierAvecCompteJDC());
    } else {
      CheckBoxEmail->setText("Envoi par Web Service à ASPOne");
      const bool compte = DossierAvecCompteASPOne();
      if (compte) CheckBoxEmail->setChecked(true);
      CheckBoxEmail->setEnabled(!compte);
    }
    CheckBoxEmail->show();
    CheckBoxEnvoieDeclClient->setVisible(!lumo);
  } else {
    CheckBoxEmail->setText("Envoi par e-mail au(x) destinataire(s)");
    CheckBoxEmail->setEnabled(true);
    CheckBoxEmail->setVisible(!lumo);
    CheckBoxEnvoieDeclClient->setVisible(!lumo);
  }
  if (lumo) {
    // A frame hidden sends nothing.
    if (!CabinetAvecPortailEDI()) CheckBoxEmail->setChecked(false);
    CheckBoxEnvoieDeclClient->setChecked(false);
  }
  // The firm's own mailbox first, then the workstation's default portal mailbox, then the portal's.
  if (EMailPortail.empty()) EMailPortail = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "EMailPortailDefaut"));
  // The last resort of three, so the address given to EnvoyerFichier is never empty when a
  // recipient has none of its own.
  if (EMailPortail.empty()) EMailPortail = "edi-tdfc@jedeclare.com";
  // Needs the restored choice: the codes already chosen are part of the query. The call after it
  // relies on the same choice to know whether the DGI is among the recipients.
  ChargerDestinataires();
  ActiverTransfertChiffresCles();
  // 15. Tabs and choices.
  PageControl->setCurrentWidget(TabSheetInformation);
  // Position 1 asks for the attestation for the DGI and the accountant; the year lists go back to
  // the current year, as their choice is not saved.
  ComboAttestationOG->setCurrentIndex(1);
  ComboCRM->setCurrentIndex(0);
  ComboECF->setCurrentIndex(0);
  // 16. Tax-obligation references.
  EditRefFiscale->setText(QString::fromStdString(RefFiscaleAffichee(LireROF("TDFC"), d.PR_CODE, d.DOS_IMP)));
  // A dossier without a stored CVAE reference is offered "CVAE1". The default becomes the stored
  // value if it is still in the edit when EnregistrerReferences runs.
  const std::string cvae = Trim(LireROF("CVAETDFC"));
  EditRefFiscaleCVAE->setText(QString::fromStdString(cvae.empty() ? "CVAE1" : cvae));
  RefFiscaleCFE = TGenerationTDFC::LireReferenceCFE();
  ComboCVAE->setCurrentIndex(0);
  Combo2257->setCurrentIndex(0);
  // 17.
  Ouverture = false;
  // Has to follow the reset of Ouverture, or it would return at once and leave the lists empty.
  // The key figures come after it because it gives the generator its year and its dates.
  RemplirListes();
  // 6. Key figures, once the periods are known.
  CadreChiffresCles->Calculer();
}

// The label shows code and name together, while the tooltip holds the bare code.
// BitBtnVisaCabinetClick reads the tooltip to find the firm chosen so far, so the two must be set
// together.
void TFormEDITDFC::AfficherVisaCabinet(const std::string& Code, const std::string& Libelle) {
  const bool choisi = !Code.empty();
  LabelVisaCabinet->setText(QString::fromStdString(choisi ? Code + " - " + Libelle : std::string(NonRenseigneTDFC)));
  LabelVisaCabinet->setToolTip(QString::fromStdString(Code));
}

// Starts from "no firm chosen, label and button disabled" and turns them on at the end only if the
// firm is allowed one and the stored code still has its recipient. The early returns thus leave a
// consistent state.
void TFormEDITDFC::InitialiserVisaCabinet() {
  const bool permis = DataModuleBDDCommun().EnregCabinet().CAB_TYPE == 'O' && !Trim(NumeroAgrementCentreGestion).empty();
  CheckBoxVisaCabinet->setEnabled(permis);
  CheckBoxVisaCabinet->setChecked(false);
  AfficherVisaCabinet("", "");
  LabelVisaCabinet->setEnabled(false);
  BitBtnVisaCabinet->setEnabled(false);
  const std::string code = Trim(TexteParametreDossier("PAR_VISA_DIFF_CAB"));
  if (!permis) {
    // Only a management centre's firm has a certifying firm of its own: a stored one is dropped.
    if (!code.empty()) KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE SET PAR_VISA_DIFF_CAB = " + SqlTDFC().Texte(""));
    return;
  }
  // Nothing stored, or a code whose recipient row is gone, leaves the box unticked. In the second
  // case the stored code is not erased.
  if (code.empty()) return;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DEST_LIB FROM DESTINATAIRE WHERE DEST_CODE = " + SqlTDFC().Texte(code));
  if (q->Eof()) return;
  AfficherVisaCabinet(code, q->FieldByName("DEST_LIB").AsString());
  CheckBoxVisaCabinet->setChecked(true);
  LabelVisaCabinet->setEnabled(true);
  BitBtnVisaCabinet->setEnabled(true);
}

// Offers the recipients of type "CEC". The query's own cursor is shared with the chooser through
// the data source, so once the choice is accepted the current row of q is the chosen firm, and the
// code and name are read from it directly.
void TFormEDITDFC::BitBtnVisaCabinetClick() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_CODE, DEST_LIB FROM DESTINATAIRE WHERE DEST_TYPE = " + SqlTDFC().Texte("CEC") + " ORDER BY DEST_CODE");
  if (q->Eof()) {
    AfficherMessage("Aucun destinataire à affecter !", mtWarning, mbOKSeul);
    return;
  }
  q->FieldByName("DEST_LIB").SetDisplayLabel("Raison sociale");
  // On the firm chosen so far.
  const std::string courant = LabelVisaCabinet->toolTip().toStdString();
  // Walks to the row of the current code. When there is none, or it is no longer in the list, the
  // walk ends past the last row and the next line goes back to the first.
  for (q->First(); !q->Eof() && Trim(q->FieldByName("DEST_CODE").AsString()) != courant;) q->Next();
  if (q->Eof()) q->First();
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélectionner le cabinet comptable";
  choix.NomChamp = "Raison sociale";
  choix.TitresColonnes = {{"DEST_CODE", "Code"}};
  choix.ChampRech = "DEST_LIB";
  choix.PremierEnreg = false;
  // A cancelled choice leaves the stored code and the label as they were.
  if (!choix.Executer() || q->Eof()) return;
  const std::string code = Trim(q->FieldByName("DEST_CODE").AsString());
  EcrireParametreDossier("DB_D_COMPTA", "PAR_VISA_DIFF_CAB", SqlTDFC().Texte(code));
  AfficherVisaCabinet(code, q->FieldByName("DEST_LIB").AsString());
}

// Ticking only opens access to the "..." button; the firm is stored when it is chosen. Unticking
// erases the stored code at once, without waiting for the generation, so the former firm has to be
// chosen again after a new tick.
void TFormEDITDFC::CheckBoxVisaCabinetClick() {
  const bool coche = CheckBoxVisaCabinet->isChecked();
  LabelVisaCabinet->setEnabled(coche);
  BitBtnVisaCabinet->setEnabled(coche);
  if (coche) return;
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE SET PAR_VISA_DIFF_CAB = " + SqlTDFC().Texte(""));
  AfficherVisaCabinet("", "");
}

// The validation opens if the dossier is not blocked and the check of connected users returns
// false; that result is negated, so true stops the action. The recipients are loaded again whether
// or not the window opened.
void TFormEDITDFC::BitBtnValidationClick() {
  if (VerifierDossierNonBloque(true, true) &&
      !TConnexionDossier::VerifierUtilisateursConnectes(true, true, std::string(), std::string(), false, false)) {
    if (AfficherValidationEcritures) AfficherValidationEcritures(this, FinExercice());
  }
  ChargerDestinataires();
}

void TFormEDITDFC::PublierSiEnvoiDuJour() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      // The newest row first: its date keeps the column's type on every engine, which an aggregate does not.
      "DB_C_COMPTA", "SELECT GET_DATE FROM GEN_EDI_TDFC WHERE (GET_TYPE_EDI = " + SqlTDFC().Texte("F") + ") AND (CAB_CODE = " +
                         SqlTDFC().Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " + SqlTDFC().Texte(CodeDossierEnCours()) +
                         ") AND (GET_DATE IS NOT NULL) ORDER BY GET_DATE DESC");
  if (q->Eof()) return;
  // A TDateTime counts days in its whole part and the time of day in its fraction. Taking floor of
  // both sides compares the days: 46000.25 and 46000.75 are the same day. The publication also
  // receives the date without its time.
  const TDateTime derniere = q->FieldByName("GET_DATE").AsDateTime();
  if (std::floor(derniere) != std::floor(Now()) || !PublierWeb) return;
  PublierWeb(mpDerniereDeclaration, std::floor(derniere));
}

// Finds each saved control by its object name and sets it according to its class. A name that
// matches nothing, or a control of another class, is passed over, so rows from a different layout
// do no harm. For a box, anything but "TRUE" unticks it; for a list, a text it does not contain
// leaves the current entry.
void TFormEDITDFC::RestaurerControles(const std::map<std::string, std::string>& Controles) {
  for (const auto& [nom, valeur] : Controles) {
    QWidget* w = findChild<QWidget*>(QString::fromStdString(nom));
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
      c->setChecked(valeur == "TRUE");
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setText(QString::fromStdString(valeur));
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
      const int i = b->findText(QString::fromStdString(valeur));
      if (i >= 0) b->setCurrentIndex(i);
    }
  }
}

// Keeps the date usable only with its box. Clearing it when the box is off stops an earlier date
// from reappearing at the next tick.
void TFormEDITDFC::AppliquerDepotProvisoire() {
  MaskEditDP->setEnabled(CheckBoxDPVisible->isChecked());
  if (!CheckBoxDPVisible->isChecked()) MaskEditDP->clear();
}

// Reads the recipients on offer into FGrille and their way of sending into EnvoisDestinataires.
// The two are emptied and filled together: the grid shows the first, and BitBtnOkClick uses the
// second to tell direct recipients from the others.
void TFormEDITDFC::ChargerDestinataires() {
  std::vector<std::string> banques;
  {
    std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DEST_CODE FROM BANQUE WHERE (CAB_CODE = " + SqlTDFC().Texte(CodeCabinetEnCours()) +
                           ") AND (DOS_CODE = " + SqlTDFC().Texte(CodeDossierEnCours()) + ")");
    // The banks' recipient codes are in the common database and the recipients in the accounting
    // one, so they are collected first and passed to the query as a list.
    for (; !b->Eof(); b->Next())
      if (const std::string c = Trim(b->FieldByName("DEST_CODE").AsString()); !c.empty()) banques.push_back(c);
  }
  const std::string typeCabinet(1, DataModuleBDDCommun().EnregCabinet().CAB_TYPE);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", RequeteDestinatairesTDFC(CheckBoxTousDest->isChecked(), typeCabinet, Trim(TexteParametreDossier("PAR_ID_OGA")),
                                              banques, FChoix.Choisis));
  FGrille.clear();
  EnvoisDestinataires.clear();
  auto champ = [&](const char* c) { return q->FieldByName(c).IsNull() ? std::string() : q->FieldByName(c).AsString(); };
  for (; !q->Eof(); q->Next()) {
    const TDestinataireTDFC d = LireDestinataireTDFC(*q);
    // Both values are trimmed, because the sending kind is later compared with "D" exactly and an
    // empty address makes TerminerGeneration use the portal's.
    EnvoisDestinataires[d.DEST_CODE] = {Trim(champ("DEST_TYPE_ENVOI")), Trim(champ("DEST_EMAIL"))};
    FGrille.push_back(d);
  }
  const std::string pays = Trim(DataModuleBDDCommun().EnregDossier().DOS_PAYS);
  // An empty country counts as domestic: the notice needs a country that is filled in and is not
  // "FR".
  CadreEtranger->setVisible(!pays.empty() && pays != "FR");
  AfficherGrille();
}

// Row i of the grid is element i of FGrille; the tick, the label and the management button all
// rely on that match. Sorting or filtering the widget alone would make them act on the wrong
// recipient.
void TFormEDITDFC::AfficherGrille() {
  const int courante = GrilleDestinataires->currentRow();
  GrilleDestinataires->setRowCount(static_cast<int>(FGrille.size()));
  for (size_t i = 0; i < FGrille.size(); ++i) {
    const TDestinataireTDFC& d = FGrille[i];
    const bool choisi = FChoix.Choisis.count(d.DEST_CODE) > 0;
    auto* code = new QTableWidgetItem(QString::fromStdString(d.DEST_CODE));
    // The mark is drawn from the choice, and the user's right to change it is taken away on the
    // next line. A click on the mark therefore does nothing by itself: changes go through
    // CocherDestinataire, where the rules between recipients apply.
    code->setData(Qt::CheckStateRole, choisi ? Qt::Checked : Qt::Unchecked);
    code->setFlags(code->flags() & ~Qt::ItemIsUserCheckable);
    GrilleDestinataires->setItem(static_cast<int>(i), 0, code);
    GrilleDestinataires->setItem(static_cast<int>(i), 1, new QTableWidgetItem(QString::fromStdString(d.DEST_LIB)));
    GrilleDestinataires->setItem(static_cast<int>(i), 2, new QTableWidgetItem(QString::fromStdString(d.DEST_TYPE)));
  }
  // The current row is put back by position, and only if the new list is long enough to have it.
  if (courante >= 0 && courante < GrilleDestinataires->rowCount()) GrilleDestinataires->setCurrentCell(courante, 0);
  AfficherLibelleCocher();
}

void TFormEDITDFC::AfficherLibelleCocher() {
  const int l = GrilleDestinataires->currentRow();
  const bool choisi = l >= 0 && static_cast<size_t>(l) < FGrille.size() && FChoix.Choisis.count(FGrille[static_cast<size_t>(l)].DEST_CODE);
  BitBtnCocher->setText(choisi ? QString::fromUtf8("&Désélectionner") : QString::fromUtf8("&Sélectionner"));
}

// Ticks or unticks the current recipient. The window's boxes are copied into FChoix, Cocher
// applies its rules to them, and the result is copied back. If Cocher refuses, the method returns
// before a control has changed.
void TFormEDITDFC::CocherDestinataire() {
  const int l = GrilleDestinataires->currentRow();
  if (l < 0 || static_cast<size_t>(l) >= FGrille.size()) return;
  // Taken before Cocher alters the choice: it records whether the DGI was absent beforehand, which
  // the end of the method needs.
  const bool sansDGI = !FChoix.Choisis.count("DGI") && !CheckBoxAttestationOG->isChecked() && !CheckBoxCRMOGA->isChecked() &&
                       !CheckBoxCRMECF->isChecked();
  FChoix.AttestationOG = CheckBoxAttestationOG->isChecked();
  FChoix.CompteRenduMission = CheckBoxCRMOGA->isChecked();
  FChoix.ExamenConformite = CheckBoxCRMECF->isChecked();
  FChoix.FiscaleNormale = CheckBoxFiscaleNormale->isChecked();
  FChoix.SocieteMembre = CheckBoxSocieteMembre->isChecked();
  FChoix.SocieteTete = CheckBoxSocieteTete->isChecked();
  if (!FChoix.Cocher(FGrille[static_cast<size_t>(l)], FGrille)) return;
  CheckBoxFiscaleNormale->setChecked(FChoix.FiscaleNormale);
  CheckBoxSocieteMembre->setChecked(FChoix.SocieteMembre);
  CheckBoxSocieteTete->setChecked(FChoix.SocieteTete);
  // A sending to a bank locks the declaration kinds. Otherwise, when the choice makes them active,
  // the normal and member boxes open, and the head box opens only if it came back ticked.
  if (FChoix.EnvoiBanque) {
    for (QCheckBox* c : {CheckBoxFiscaleNormale, CheckBoxSocieteMembre, CheckBoxSocieteTete}) c->setEnabled(false);
  } else if (FChoix.TypesDeclarationActifs) {
    CheckBoxFiscaleNormale->setEnabled(true);
    CheckBoxSocieteMembre->setEnabled(true);
    CheckBoxSocieteTete->setEnabled(FChoix.SocieteTete);
  }
  // Moves down one row, so that several recipients in sequence can be ticked by repeating the key
  // or the button; on the last row it stays.
  if (l + 1 < GrilleDestinataires->rowCount()) GrilleDestinataires->setCurrentCell(l + 1, 0);
  AfficherGrille();
  // The transfer box is set again only if the DGI was not chosen before or no 'D' type is left.
  // While the DGI stays chosen, ticking another recipient keeps the user's own choice in that box.
  if (sansDGI || FChoix.Types.find('D') == std::string::npos) ActiverTransfertChiffresCles();
  RemplirListes();
}

// The box is proposed, ticked, when the DGI is chosen and the firm has the client component. In
// the other cases it is both unticked and hidden, so a hidden box cannot start a transfer.
void TFormEDITDFC::ActiverTransfertChiffresCles() {
  const bool dgi = FChoix.Choisis.count("DGI") > 0;
  CheckBoxTransfertCC->setEnabled(dgi);
  const bool composant = CabinetAvecClientQuib(CodeCabinetEnCours());
  CheckBoxTransfertCC->setChecked(dgi && composant);
  CheckBoxTransfertCC->setVisible(dgi && composant);
}

// A special sending carries no chosen states, so the states tab disappears while one of the three
// boxes is ticked. The year lists and the origin number follow their own boxes. Returns whether a
// special sending is selected.
bool TFormEDITDFC::ActiverEnvoisSpeciaux() {
  const bool special = CheckBoxAttestationOG->isChecked() || CheckBoxCRMOGA->isChecked() || CheckBoxCRMECF->isChecked();
  PageControl->setTabVisible(PageControl->indexOf(TabSheetEtats), !special);
  ComboCRM->setEnabled(CheckBoxCRMOGA->isChecked());
  ComboECF->setEnabled(CheckBoxCRMECF->isChecked());
  EditNumOrigDeclFiscale->setEnabled(CheckBoxAttestationOG->isChecked());
  LabelNumOrigDeclFiscale->setEnabled(CheckBoxAttestationOG->isChecked());
  return special;
}

// Makes the three special sendings exclude each other while still allowing none, which radio
// buttons would not. The linked controls are updated after the other boxes are unticked, so they
// reflect the final state.
void TFormEDITDFC::EnvoiSpecialClick(QCheckBox* Coche) {
  if (Coche->isChecked())
    for (QCheckBox* c : {CheckBoxAttestationOG, CheckBoxCRMOGA, CheckBoxCRMECF})
      if (c != Coche) c->setChecked(false);
  const bool special = ActiverEnvoisSpeciaux();
  if (Coche == CheckBoxAttestationOG) {
    if (CheckBoxAttestationOG->isChecked()) {
      // An attestation request starts from an empty recipient choice. The recipients are loaded
      // again at the end of the branch so that the grid shows it.
      FChoix.Choisis.clear();
      FChoix.Types.clear();
      // The number kept in the dossier comes first. Without one, the log is searched for the
      // newest real first sending of the normal declaration for this year. If neither exists the
      // edit stays empty for the user to fill in.
      std::string numero = Trim(TexteParametreDossier("PAR_NUM_ORIG_LIASSE"));
      if (numero.empty())
        numero = ValeurTDFC("DB_C_COMPTA",
                        "SELECT GET_NUM FROM GEN_EDI_TDFC WHERE (CAB_CODE = " + SqlTDFC().Texte(CodeCabinetEnCours()) +
                            ") AND (DOS_CODE = " + SqlTDFC().Texte(CodeDossierEnCours()) + ") AND (GET_MILLESIME = " +
                            SqlTDFC().Texte(Millesime()) + ") AND (GET_PREM_ENVOI = " + SqlTDFC().Booleen(true) +
                            ") AND (GET_TYPE_DECL = " + SqlTDFC().Texte("N") + ") AND (GET_TYPE_EDI = " + SqlTDFC().Texte("F") +
                            ") AND (GET_TYPE_ENVOI = " + SqlTDFC().Texte("R") + ") ORDER BY GET_DATE DESC, GET_HEURE DESC",
                        "GET_NUM");
      EditNumOrigDeclFiscale->setText(QString::fromStdString(numero));
      ChargerDestinataires();
    } else {
      EditNumOrigDeclFiscale->clear();
    }
  }
  // A special sending turns the key-figure transfer off; leaving it ticks the box again where it
  // is offered.
  CheckBoxTransfertCC->setChecked(!special && CheckBoxTransfertCC->isEnabled() && CheckBoxTransfertCC->isVisible());
  RemplirListes();
}

bool TFormEDITDFC::ModeCVAEAnterieur() const {
  // isHidden tells whether the group itself was hidden. isVisible would also be false whenever
  // another tab is in front, and the previous-year choice would be lost when the run brings the
  // first tab forward.
  return !GroupBoxCVAE->isHidden() && ComboCVAE->currentText().toStdString() == AnterieurN1TDFC;
}

bool TFormEDITDFC::Mode2257Anterieur() const {
  return !GroupBox2257->isHidden() && Combo2257->currentText().toStdString() == AnterieurN1TDFC;
}

// The one path by which the window's choices reach the lists of states: they are copied into the
// generator, which rebuilds its lists, and the frame then displays them. A handler that changes a
// kind, a year or a recipient must end here, and the copies must come before
// ConstruireListesEtats.
void TFormEDITDFC::RemplirListes() {
  if (Ouverture) return;
  int32_t annee = 0;
  G.Millesime = TryStrToInt(Millesime(), annee) ? annee : 0;
  G.CVAEAnterieur = ModeCVAEAnterieur();
  G.P2257Anterieur = Mode2257Anterieur();
  G.Generation2258 = Generation2258;
  G.FiscaleNormale = CheckBoxFiscaleNormale->isChecked();
  G.SocieteMembre = CheckBoxSocieteMembre->isChecked();
  G.SocieteTete = CheckBoxSocieteTete->isChecked();
  G.ListeTypeDest = FChoix.Types;
  G.DepotProvisoire = CheckBoxDP->isChecked();
  TDateTime dp = 0;
  // The date is 0 without provisional filing and also when the text is not a readable date, so an
  // old date does not survive the box being unticked.
  G.DateDepotProvisoire = G.DepotProvisoire && TryStrToDate(TexteDe(MaskEditDP), dp) ? dp : 0;
  G.ConstruireListesEtats();
  CadreListes->RemplirListesCerfas();
  const bool oga = FChoix.Types.find('O') != std::string::npos;
  CadreRectificative->setVisible(oga);
  // Without an OGA recipient the corrective filing is not offered: a box ticked before stays off the file.
  if (!oga) CheckBoxRectificative->setChecked(false);
  CadreAttestationOG->setVisible(oga);
}

// A year is accepted if it reads as a number and a date can be made of it. The lists are rebuilt
// in both cases; for a text that is not a number they are built for year 0, so the states of the
// former year do not stay on display.
bool TFormEDITDFC::EditMillesimeExit() {
  int32_t annee = 0;
  TDateTime d;
  const bool bon = TryStrToInt(Millesime(), annee) && TryEncodeDate(annee, 1, 1, d);
  if (!bon) {
    AfficherMessage("Erreur dans la saisie du millésime !", mtWarning, mbOKSeul);
    EditMillesime->setFocus();
  }
  RemplirListes();
  return bon;
}

bool TFormEDITDFC::MaskEditDateExit() {
  const std::string t = Trim(TexteDe(MaskEditDate));
  TDateTime d;
  // The empty case is tested first to give its own message; a text with some digits then has to
  // parse as a date. A null message is the success case.
  const char* message = SansChiffreTDFC(t) ? "Aucune date n'a été saisie!" : !TryStrToDate(t, d) ? "Date incorrecte !" : nullptr;
  if (!message) return true;
  AfficherMessage(message, mtWarning, mbOKSeul);
  MaskEditDate->setFocus();
  return false;
}

bool TFormEDITDFC::MaskEditHeureExit() {
  const std::string t = Trim(TexteDe(MaskEditHeure));
  // The hour's first digit may be left blank ("9:30").
  int h = -1, m = -1;
  const size_t p = t.find(':');
  // The colon must be at position 1 or 2 with exactly two characters after it. "9:30" has the
  // colon at 1 and a length of 4, so it passes; "09:5" has it at 2 with a length of 4 instead of 5
  // and is refused; "24:00" fails on the hour's range.
  const bool lue = p != std::string::npos && p >= 1 && p <= 2 && t.size() == p + 3 && TryStrToInt(t.substr(0, p), h) &&
                   TryStrToInt(t.substr(p + 1), m) && h >= 0 && h < 24 && m >= 0 && m < 60;
  const char* message = SansChiffreTDFC(t) ? "Aucune heure n'a été saisie!" : !lue ? "Heure incorrecte !" : nullptr;
  if (!message) return true;
  AfficherMessage(message, mtWarning, mbOKSeul);
  MaskEditHeure->setFocus();
  return false;
}

void TFormEDITDFC::BitBtnGestionClick() {
  TFormGestionEnvoisEDI_TDFC gestion(this);
  gestion.FNomEd = Identification.Editeur;
  gestion.FNomLog = Identification.Logiciel;
  gestion.FAppliPart = AppliPartenaire;
  gestion.AfficherFeuille(teTDFC, true);
}

// Shows the layout of the state clicked, if the preview box is ticked. The position stored in the
// item is one in the generator's list, not in the widget, so the list must match the widget
// clicked. A state without a layout, or whose layout file is absent, is passed over in silence.
void TFormEDITDFC::AfficherApercuEtat(QListWidget* Liste, QListWidgetItem* Item) {
  if (!CheckBoxApercu->isChecked() || !Item) return;
  const TListeEtats& etats = Liste == CadreListes->ListBoxCerfasSelect ? G.ListeEtatTransmis : G.ListeEtatEnvoyable;
  const int i = Item->data(Qt::UserRole).toInt();
  if (i < 0 || static_cast<size_t>(i) >= etats.size()) return;
  const std::string nom = LayoutApercuEtat(etats[static_cast<size_t>(i)].second.Vre);
  if (nom.empty()) return;
  const std::string fichier = G.ChercherFichierEtat(nom, "VRE");
  if (!KELFichier::Existe(fichier)) return;
  const QPoint origine = Liste->viewport()->mapToGlobal(QPoint(0, 0));
  const int hauteur = Liste->count() > 0 ? Liste->visualItemRect(Liste->item(0)).height() : 0;
  try {
    // The preview opens three quarters of the way across the list and six rows below its top: for
    // a list 300 pixels wide with rows of 18, that is 225 to the right and 108 down. An empty list
    // gives a row height of 0.
    AfficherPrevisualisationEtat(origine.x() + qRound(Liste->width() * 0.75), origine.y() + 6 * hauteur, fichier);
  } catch (const std::exception& e) {
    // A layout that cannot be drawn only goes without its thumbnail.
    AfficherMessage(e.what(), mtWarning, mbOKSeul);
  }
}

// For each coordinate, -2 keeps the preview's own position, -1 centres it on this window, and
// another value is used as it is. Centring a preview 425 wide on a window 725 wide at x = 100
// gives 100 - (425 - 725) / 2 = 250.
void TFormEDITDFC::AfficherPrevisualisationEtat(int X, int Y, const std::string& Fichier) {
  auto* f = new TFormPrevuEtatFenetre(this, Fichier);
  const int x = X == -2 ? f->x() : X == -1 ? this->x() - (f->width() - width()) / 2 : X;
  const int y = Y == -2 ? f->y() : Y == -1 ? this->y() - (f->height() - height()) / 2 : Y;
  f->move(x, y);
  f->show();
  f->activateWindow();
  f->setFocus();
  Apercu = f;
}

void TFormEDITDFC::showEvent(QShowEvent* Event) {
  // Tells the generator about the new display before the base class handles the event.
  G.NouvelAffichage();
  TFicheBDD::showEvent(Event);
}

bool TFormEDITDFC::eventFilter(QObject* Objet, QEvent* Event) {
  // The space bar in the recipients' grid ticks or unticks the current one, as "&Cocher" does.
  if (Objet == GrilleDestinataires && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    // Only the bare space bar is taken, and returning true keeps the grid from handling it as
    // well. Other keys and modified spaces go on to the base class.
    if (touche->key() == Qt::Key_Space && touche->modifiers() == Qt::NoModifier) {
      CocherDestinataire();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormEDITDFC::keyPressEvent(QKeyEvent* Event) {
  // F12 here, F2 in a remote session (the other way round from the hidden settings' key).
  if (edi::ToucheContinuerEDI(*Event, ToucheSupport())) {
    // The flag is read twice: by the checks before the generation, and by the control report,
    // which it makes offer its continue button even for a file with errors.
    ActivationContinuer = true;
    Event->accept();
    return;
  }
  // The window state saved by hand, in a development run only.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F10 && KELSysteme::EstEnvironnementDeveloppementActif()) {
    EnregistrerInfosFenetre();
    AfficherMessage("Sauvegarde de la fenêtre effectuée !", mtInformation, mbOKSeul);
    Event->accept();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// ---- The run -------------------------------------------------------------------------------------------------------------

bool TFormEDITDFC::ControlerAvantGeneration() {
  TSaisieControlesTDFC s;
  s.CtrlEDI = CtrlEDI;
  // A controlled run passes without these checks, so its caller answers for the values it gives.
  if (!CtrlEDI.empty()) return true;
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  s.Millesime = Millesime();
  s.RefFiscale = TexteDe(EditRefFiscale);
  s.RefFiscaleCVAE = TexteDe(EditRefFiscaleCVAE);
  s.EMailDossier = TexteDe(EditEMailDossier);
  s.AdresseEMailOrigine = AdresseEMailOrigine;
  s.NumOrigineDeclaration = Trim(TexteDe(EditNumOrigDeclFiscale));
  s.Siret = TexteDe(EditSIRET);
  std::error_code e;
  s.CheminCreationExiste = fs::is_directory(TexteDe(EditCheminCreation), e);
  s.DepotProvisoire = CheckBoxDP->isChecked();
  // An untouched date is passed in its masked form, two blanks, two blanks and four blanks between
  // slashes, and not as an empty text.
  s.DateDepotProvisoire = MaskEditDP->text().isEmpty() ? "  /  /    " : TexteDe(MaskEditDP);
  s.FiscaleNormale = CheckBoxFiscaleNormale->isChecked();
  s.SocieteMembre = CheckBoxSocieteMembre->isChecked();
  s.SocieteTete = CheckBoxSocieteTete->isChecked();
  s.AttestationOG = CheckBoxAttestationOG->isChecked();
  s.CompteRenduMission = CheckBoxCRMOGA->isChecked();
  s.ExamenConformite = CheckBoxCRMECF->isChecked();
  s.ExamenConformiteAnterieur = ComboECF->currentText().toStdString() == AnterieurN1TDFC;
  s.CVAEAnterieur = ModeCVAEAnterieur();
  s.P2257Anterieur = Mode2257Anterieur();
  s.ActivationContinuer = ActivationContinuer;
  for (const auto& [cle, etat] : G.ListeEtatTransmis) s.EtatsTransmis.push_back(etat.TDFC);
  s.NbDestinataires = FChoix.Choisis.size();
  s.TypesDestinataires = FChoix.Types;
  s.FinExercice = FinExercice();
  s.DebutExerciceN1 = DebutExerciceNMoins(1);
  s.Aujourdhui = std::floor(Now());
  s.PlanReference = d.PR_CODE;
  s.Imposition = d.DOS_IMP;
  // A company counts as an integrated subsidiary or as the head of its group only when the dossier
  // is also in the tax integration; the group type alone is not enough.
  s.SocieteIntegree = TypeDeGroupeEnCours == "F" && IntegrationFiscale;
  s.TeteGroupe = TypeDeGroupeEnCours == "M" && IntegrationFiscale;
  // The dossier's mode, or the firm's when the dossier defers to it ("C").
  s.BlocageEDI = ModeBlocageEDI();
  if (s.BlocageEDI.empty()) s.BlocageEDI = "0";
  s.IdOGA = Trim(TexteParametreDossier("PAR_ID_OGA"));
  // A stored "0" means no management centre, the same as an empty value.
  if (s.IdOGA == "0") s.IdOGA.clear();
  s.AnneeMiseEnPage2050 = MillesimeInstalle();
  // Passed as a function, which leaves the date to look at, and the query itself, to the checks.
  s.EcrituresNonValidees = [](TDateTime Date) { return ExisteEcrituresNonValidees(Date); };
  s.ChiffresCles = LireChiffresClesControle();
  const TResultatControlesTDFC r = ControlerAvantGenerationTDFC(s);
  if (r.RemettreEMail) EditEMailDossier->setText(QString::fromStdString(AdresseEMailOrigine));
  // Each failure moved the user to its page and control as its message went: the last one is where they stand.
  for (const TEchecControleTDFC& e : r.Echecs) {
    if (e.Page == TPageTDFC::Information) PageControl->setCurrentWidget(TabSheetInformation);
    if (e.Page == TPageTDFC::Destination) PageControl->setCurrentWidget(TabSheetDestination);
    if (e.Page == TPageTDFC::Etats) PageControl->setCurrentWidget(TabSheetEtats);
    QWidget* controle = nullptr;
    switch (e.Controle) {
      case TControleTDFC::Millesime: controle = EditMillesime; break;
      case TControleTDFC::RefFiscale: controle = EditRefFiscale; break;
      case TControleTDFC::RefFiscaleCVAE: controle = EditRefFiscaleCVAE; break;
      case TControleTDFC::EMailDossier: controle = EditEMailDossier; break;
      case TControleTDFC::NumOrigine: controle = EditNumOrigDeclFiscale; break;
      case TControleTDFC::Etats: controle = CadreListes->ListBoxCerfasSelect; break;
      case TControleTDFC::CheminCreation: controle = BitBtnChemin; break;
      case TControleTDFC::DateDepotProvisoire: controle = MaskEditDP; break;
      case TControleTDFC::Siret: controle = EditSIRET; break;
      case TControleTDFC::Destinataires: controle = GrilleDestinataires; break;
      case TControleTDFC::FiscaleNormale: controle = CheckBoxFiscaleNormale; break;
      case TControleTDFC::Aucun: break;
    }
    // The focus is given only to an enabled control; a failure on a disabled one still brings its
    // tab forward.
    if (controle && controle->isEnabled()) controle->setFocus();
  }
  return r.Passe;
}

// One row per value, written as "name=value". The name may repeat, as it does for the states and
// the recipients, so these rows are added and not updated.
void TFormEDITDFC::EnregistrerInfoFenetre(const std::string& Nom, const std::string& Valeur_) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (" + SqlTDFC().Texte(objectName().toStdString()) +
                                         ", " + SqlTDFC().Texte(Nom + "=" + Valeur_) + ")");
}

void TFormEDITDFC::EnregistrerInfosFenetre() {
  // A run for a previous year, or for the year 2027, does not save its choices: the next opening
  // finds those of the last ordinary run.
  if (ModeCVAEAnterieur() || Mode2257Anterieur() || Millesime() == "2027") return;
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM INFOS_FENETRE WHERE IF_FENETRE = " + SqlTDFC().Texte(objectName().toStdString()));
  // The old rows are deleted first, then the present choice is written in full, so a state or a
  // recipient that was taken out does not come back. The boxes are saved under their object names,
  // by which RestaurerControles finds them.
  for (const auto& [cle, etat] : G.ListeEtatTransmis) EnregistrerInfoFenetre("LISTE_ETAT", cle);
  for (const std::string& code : FChoix.Choisis) EnregistrerInfoFenetre("CODE_DEST", code);
  for (QCheckBox* c : {CheckBoxEmail, CheckBoxEnvoieDeclClient, CheckBoxAR, CheckBoxESSAI})
    EnregistrerInfoFenetre(c->objectName().toStdString(), c->isChecked() ? "TRUE" : "FALSE");
  // The dossier's address is only ever filled here, never replaced, and never with the stand-in shown for none.
  const std::string adresse = Trim(TexteDe(EditEMailDossier));
  if (AdresseEMailOrigine.empty() && adresse != AdresseEMailOrigine && adresse != AucuneAdresseTDFC)
    KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_ADR_EMAIL = " + SqlTDFC().Texte(adresse) + " WHERE (CAB_CODE = " +
                                           SqlTDFC().Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " +
                                           SqlTDFC().Texte(CodeDossierEnCours()) + ")");
}

// Hands the generator the window's values for the run. The creation folder must already be without
// its final separator, and the checks passed. A new control that affects the file has to be copied
// here, because the generator works on these copies.
void TFormEDITDFC::TransmettreValeurs() {
  int32_t annee = 0;
  G.Millesime = TryStrToInt(Millesime(), annee) ? annee : 0;
  G.CtrlEDI = CtrlEDI;
  G.RefFiscale = Trim(TexteDe(EditRefFiscale));
  G.RefFiscaleCVAE = Trim(TexteDe(EditRefFiscaleCVAE));
  G.RefFiscaleCFE = RefFiscaleCFE;
  G.NomEditeur = Identification.Editeur;
  G.NomLogiciel = Identification.Logiciel;
  G.PEDDGI = Identification.PEDDGI;
  G.PEDOGA = Identification.PEDOGA;
  G.TDTPED = Identification.TDTPED;
  G.ENTPED = Identification.ENTPED;
  G.OGAPED = Identification.OGAPED;
  G.NumeroAgrementDGIDuCabinet = NumeroAgrementDGIDuCabinet;
  G.AliasEmetteur = AliasEmetteur;
  TDateTime date = 0;
  // Date and time are edited apart and joined here into the single exchange moment.
  TryStrToDateTime(TexteDe(MaskEditDate) + " " + TexteDe(MaskEditHeure), date);
  G.DateEchange = date;
  G.CheckBoxESSAI = CheckBoxESSAI->isChecked();
  G.CheckBoxPremEnvoi = CheckBoxPremEnvoi->isChecked();
  G.CheckBoxAttestationOG = CheckBoxAttestationOG->isChecked();
  G.CheckBoxCRMOGA = CheckBoxCRMOGA->isChecked();
  G.CheckBoxCRMECF = CheckBoxCRMECF->isChecked();
  G.RadioGroupAttestationOG = ComboAttestationOG->currentIndex();
  // Shown by the recipients, whichever tab is current.
  G.AttestationOGVisible = !CadreAttestationOG->isHidden();
  G.CertificationSignee = RadioSigne->isChecked();
  G.EditNumOrigDeclFiscale = Trim(TexteDe(EditNumOrigDeclFiscale));
  G.EditCheminCreation = TexteDe(EditCheminCreation);
  G.DeclarationRectificative = CheckBoxRectificative->isChecked();
  G.FiscaleNormale = CheckBoxFiscaleNormale->isChecked();
  G.SocieteMembre = CheckBoxSocieteMembre->isChecked();
  G.SocieteTete = CheckBoxSocieteTete->isChecked();
  G.LibelleGroupe = LabelGroupe->text().toStdString();
  G.SiretDossier = TexteDe(EditSIRET);
  // One flag covers four ways of asking for the previous year: mission report, conformity review,
  // CVAE and 2257. The first two count only if their box is ticked, since their list keeps its
  // text when disabled.
  G.ExerciceAnterieur = (CheckBoxCRMOGA->isChecked() && ComboCRM->currentText().toStdString() == AnterieurN1TDFC) ||
                        (CheckBoxCRMECF->isChecked() && ComboECF->currentText().toStdString() == AnterieurN1TDFC) ||
                        ModeCVAEAnterieur() || Mode2257Anterieur();
}

// Runs the whole generation: checks, saving of the choices, one file for each direct recipient,
// then one common file for the others through the partner. Returns true when the run went to its
// end, which also closes the window. False leaves the window open: failed checks, a generation
// that was aborted, or a missing partner.
bool TFormEDITDFC::BitBtnOkClick() {
  int32_t annee = 0;
  TryStrToInt(Millesime(), annee);
  G.NumRelease = G.NumReleaseEnvoiDirect = G.NumReleaseOGA = G.NumReleaseEnvoiDirectOGA = NumeroReleaseTDFC(annee);
  PageControl->setCurrentWidget(TabSheetInformation);
  G.ViderErreurs();
  if (!ControlerAvantGeneration()) return false;
  // Saved before the files are made, because the loop below removes the direct recipients from the
  // choice; saved later, they would be missing at the next opening.
  EnregistrerInfosFenetre();
  // The edit itself is changed, so that TransmettreValeurs and the paths built later start from
  // the same text.
  EditCheminCreation->setText(QString::fromStdString(SansDelimiteurFinal(TexteDe(EditCheminCreation))));
  TransmettreValeurs();
  FPartenaireManquant = false;
  // The run's lists live for the run only, also when a step raises.
  struct TFinRun {
    TFormEDITDFC& F;
    // A direct recipient leaves the choice once its file is made: a window left open (no EDI partner) shows it
    // unticked, and the run done again does not file with it a second time.
    ~TFinRun() {
      // The type letters are worked out again from the recipients still chosen. The set sorts them
      // and drops repeats, so two recipients of the same type give one letter.
      std::set<char> lettres;
      for (const TDestinataireTDFC& d : F.FGrille)
        if (F.FChoix.Choisis.count(d.DEST_CODE) && !LettreTypeDestinataire(d.DEST_TYPE).empty())
          lettres.insert(LettreTypeDestinataire(d.DEST_TYPE)[0]);
      F.FChoix.Types.assign(lettres.begin(), lettres.end());
      F.AfficherGrille();
      F.G.ListeRegGen.clear();
      F.FCodesRun.clear();
      F.G.ListeNumOrig.clear();
      F.G.ListeFicGen.clear();
    }
  } fin{*this};
  const bool special = CheckBoxAttestationOG->isChecked() || CheckBoxCRMOGA->isChecked() || CheckBoxCRMECF->isChecked();
  // A special sending needs no transmitted state; without either of them no file is made.
  if (!G.ListeEtatTransmis.empty() || special) {
    // Direct files, from the last chosen code to the first; those recipients leave the partner file.
    const std::vector<std::string> choisis(FChoix.Choisis.rbegin(), FChoix.Choisis.rend());
    // Loops over a copy, because each direct code is erased from the choice inside the loop.
    // Recipients whose sending kind is not "D" are left for the common file.
    for (const std::string& code : choisis) {
      const auto envoi = EnvoisDestinataires.find(code);
      if (envoi == EnvoisDestinataires.end() || envoi->second.TypeEnvoi != "D") continue;
      const auto d = std::find_if(FGrille.begin(), FGrille.end(), [&](const TDestinataireTDFC& x) { return x.DEST_CODE == code; });
      G.ListeNumOrig.clear();
      G.ListeFicGen.clear();
      // Each direct file is for one recipient: the run's codes and the type letters are narrowed
      // to it, and the lists of the previous file are emptied so that a failure does not remove
      // files already sent.
      FCodesRun = {code};
      G.ListeTypeDest = d == FGrille.end() ? std::string() : LettreTypeDestinataire(d->DEST_TYPE);
      FChoix.Choisis.erase(code);
      G.GenerationEnvoiDirect = true;
      // An aborted generation ends the run here; the recipients after it are not tried.
      if (!GenererUnFichier(true, code, envoi->second.Email)) return false;
    }
    G.GenerationEnvoiDirect = false;
    if (!FChoix.Choisis.empty()) {
      G.ListeNumOrig.clear();
      G.ListeFicGen.clear();
      FCodesRun.clear();
      // The partner only matters for the common file, so it is asked for here and not in the
      // checks: direct files may already have been made. A controlled run goes on without this
      // question.
      if (EditINFOTRANS->text().toStdString() == NonRenseigneTDFC && CtrlEDI.empty()) {
        PageControl->setCurrentWidget(TabSheetDestination);
        BitBtnINFO->setFocus();
        AfficherMessage("Il faut sélectionner un partenaire EDI !", mtWarning, mbOKSeul);
        FPartenaireManquant = true;
      } else {
        std::set<std::string> lettres;
        for (const std::string& code : FChoix.Choisis) {
          FCodesRun.push_back(code);
          for (const TDestinataireTDFC& d : FGrille)
            if (d.DEST_CODE == code && !LettreTypeDestinataire(d.DEST_TYPE).empty()) lettres.insert(LettreTypeDestinataire(d.DEST_TYPE));
        }
        G.ListeTypeDest.clear();
        // The letters come out sorted and without repeats: recipients of types O, D and D give
        // "DO".
        for (const std::string& l : lettres) G.ListeTypeDest += l;
        if (!GenererUnFichier(false, "", "")) return false;
      }
    }
  }
  // Done even when the partner is missing, because a direct file may have been sent before that
  // was found.
  PublierSiEnvoiDuJour();
  if (FPartenaireManquant) return false;
  FermeeParLaGeneration = true;
  // A controlled run was not shown, so there is nothing to close; the flag above tells its caller
  // that the run ended.
  if (isVisible()) accept();
  return true;
}

// Makes one file in the temporary folder, then passes it to TerminerGeneration. False means that
// the generation was aborted and stops the run; true covers both a finished file and one the user
// chose not to replace.
bool TFormEDITDFC::GenererUnFichier(bool Direct, const std::string& CodeDestinataire, const std::string& AdresseEmail) {
  const TCompteurJourTDFC compteur = LireCompteurJourTDFC(CodeCabinetEnCours());
  // The sender's reference is built from the firm's counter of the day and also gives the file its
  // name. A direct file uses 0 in place of a new control reference.
  G.ReferenceEmetteur = ReferenceEmetteurTDFC(Direct, NumeroAgrementDGIDuCabinet, Direct ? 0 : GenererReferenceControle(), Now(),
                                              compteur.Date, compteur.Numero);
  TEnvoiSpecialTDFC special{CheckBoxAttestationOG->isChecked(), CheckBoxCRMOGA->isChecked(), CheckBoxCRMECF->isChecked()};
  const std::string chemin = CheminFichierTDFC(TexteDe(EditCheminCreation), NomFichier, G.ReferenceEmetteur, CodeDestinataire,
                                               Millesime(), special);
  // Declining the replacement skips this file and returns true, so the run goes on with the next
  // recipients. Accepting deletes nothing yet: the old file is overwritten when the new one is
  // filed.
  if (KELFichier::Existe(chemin) &&
      AfficherMessage("Le fichier existe déjà !\n\rVoulez-vous le supprimer ?", mtWarning, mbYesNo) != mrYes)
    return true;
  // The file is written under its final name in the temporary folder, so a generation that fails
  // or is refused leaves the creation folder as it was.
  G.CheminFichier = (fs::path(RepertoireTemporaireTDFC()) / fs::path(chemin).filename()).string();
  G.NumOrigineDeclFiscAttOg.clear();
  // Marks the recipients of this file alone, then the generator receives a copy of the list.
  // Without the reset, a recipient of an earlier file in the same run would be written into this
  // one.
  for (TDestinataireTDFC& d : FGrille) d.Choisi = std::find(FCodesRun.begin(), FCodesRun.end(), d.DEST_CODE) != FCodesRun.end();
  G.Destinataires = FGrille;
  G.CreerGenerationES(false);
  TAttente attente("AttenteEDITDFC");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Génération du fichier...");
  // The generation runs as the work of the wait window; the two callbacks that follow let it
  // change the title and the text during the work.
  attente.SurTraitement = [this](TAttente*) { G.GenererFichierEDITDFC(); };
  G.SurTitreAttente = [&attente](const std::string& Titre) { attente.SetTitre(Titre); };
  G.SurTexteAttente = [&attente](const std::string& Texte) { attente.SetTexte(Texte); };
  // The callbacks hold a reference to the local wait window, while the generator outlives this
  // method. This object is declared after the window, so it is destroyed first and clears them on
  // each way out, exceptions included.
  struct TOublier {
    TGenerationTDFC& G;
    ~TOublier() { G.SurTitreAttente = G.SurTexteAttente = nullptr; }
  } oublier{G};
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window told what failed: a file written halfway is neither kept nor logged.
    SupprimerFichiersGeneresTDFC(G.ListeFicGen, G.ListeNumOrig, -1);
    G.ViderErreurs();
    return false;
  }
  TerminerGeneration(Direct, AdresseEmail);
  return true;
}

// Takes a generated file from the control report to its filing. The report can refuse it, then the
// user confirms, the file is moved, sent, mailed to the client and transferred, and only after
// that secured and counted. Each refusal on the way removes the files and their log rows.
void TFormEDITDFC::TerminerGeneration(bool Direct, const std::string& AdresseEmail) {
  // The messages and the error flag are the file's only.
  struct TFin {
    TGenerationTDFC& G;
    ~TFin() { G.ViderErreurs(); }
  } fin{G};
  // A direct recipient's own address comes first; the common file, and a recipient without one, go
  // to the portal's.
  const std::string adresse = AdresseEmail.empty() ? EMailPortail : AdresseEmail;
  // Created on first use and kept for the following files. EnvoyerAuClient uses the same object,
  // so it must have been created before that method is called.
  if (!FControle) FControle = std::make_unique<TFormGestionMessageErreur>(this);
  TFormGestionMessageErreur& c = *FControle;
  c.FNomFichier = G.ListeFicGen.empty() ? std::string() : fs::path(G.ListeFicGen.front()).filename().string();
  c.FForcerBoutonContinuer = ActivationContinuer;
  c.FCodeTypeGen = "F";
  c.FDateGen = G.DateEchange;
  // A controlled run without errors still gets one line in its report, so that an empty list is
  // not taken for a report that was not made.
  if (!CtrlEDI.empty() && G.ListeErreursEDI.empty()) G.AjouterErreurEDI("", "Aucune erreur.", tmErreur);
  c.FListeCompteRendu.clear();
  // A file with errors is translated into a readable report only if the continue key was used;
  // otherwise the report shows the errors alone.
  if (!G.ErreurFichier || c.FForcerBoutonContinuer)
    for (const std::string& f : G.ListeFicGen) {
      c.FListeCompteRendu.clear();
      TraduireFichierEDI(f, c.FListeCompteRendu, SansDelimiteurFinal(TexteDe(EditCheminCreation)));
    }
  // The report receives the address of the generator's own list, not a copy. The list is emptied
  // when this method ends, so it must not be read through the report after that.
  c.FListeErrEdi = &G.ListeErreursEDI;
  const std::string dossierCreation = SansDelimiteurFinal(TexteDe(EditCheminCreation));
  // Under a UI macro the file is only filed: no report, no sending, no counter.
  if (KELMacro::MacroEnCours()) {
    for (std::string& f : G.ListeFicGen) f = DeposerDansDossierTDFC(f, dossierCreation);
    return;
  }
  // A refused report removes the files without moving the day's counter on, unlike the refused
  // confirmation below, which does.
  if (!c.AfficherFeuille()) {
    SupprimerFichiersGeneresTDFC(G.ListeFicGen, G.ListeNumOrig, -1);
    return;
  }
  if (!G.NumOrigineDeclFiscAttOg.empty())
    EcrireParametreDossier("DB_D_COMPTA", "PAR_NUM_ORIG_LIASSE", SqlTDFC().Texte(G.NumOrigineDeclFiscAttOg));
  const std::string question =
      CheckBoxEmail->isChecked()
          ? std::string("La génération est terminée, confirmez-vous l'envoi du fichier ?")
          : "La génération est terminée, confirmez-vous la création du fichier dans le répertoire " + dossierCreation +
                " ?\r\n\r\nATTENTION !!! Le fichier n'est pas envoyé. Vous devrez effectuer l'envoi ultérieurement.";
  // The question differs because without the sending box the file is merely put in the folder.
  // After a refusal the counter still advances, so the next file takes a new number.
  if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes) {
    SupprimerFichiersGeneresTDFC(G.ListeFicGen, G.ListeNumOrig, -1);
    AvancerCompteurJourTDFC(CodeCabinetEnCours(), Now());
    return;
  }
  bool echec = false;
  for (size_t q = 0; q < G.ListeFicGen.size(); ++q) {
    // Filing: the file moves to the creation folder.
    G.ListeFicGen[q] = DeposerDansDossierTDFC(G.ListeFicGen[q], dossierCreation);
    if (CheckBoxEmail->isChecked()) {
      const std::string nom = "télé déclaration " + Millesime() + " " + RepertoireDossierEnCours();
      // A copy is passed, since the sending may change the path it receives; the list takes the
      // result only after a success.
      std::string fichier = G.ListeFicGen[q];
      if (EnvoyerFichier(fichier, nom, adresse, CheckBoxESSAI->isChecked(), Identification)) {
        G.ListeFicGen[q] = fichier;
      } else {
        // Not sent: nothing may say it was.
        echec = true;
        // The position of the failed file is given here, where the other calls pass -1 to drop the
        // files of the run.
        SupprimerFichiersGeneresTDFC(G.ListeFicGen, G.ListeNumOrig, static_cast<int32_t>(q));
      }
    }
    // The failure flag is not reset between files: after one failed sending, neither the client's
    // mail nor the transfer is done for the files that follow.
    if (CheckBoxEnvoieDeclClient->isChecked() && !echec) EnvoyerAuClient(G.ListeFicGen[q]);
    if (CheckBoxTransfertCC->isChecked() && G.PresenceFIDENTIF && !echec) LancerChiffresCles(G.ListeFicGen[q]);
  }
  // Securing comes after the sending, the client's mail and the transfer, which work with the
  // filed file as it was generated.
  if (FichierASecuriserTDFC(Direct, G.ListeTypeDest, SecurisationFichier))
    for (const std::string& f : G.ListeFicGen) {
      // A file removed after a failed sending is still in the list, so its existence is checked
      // first.
      if (!KELFichier::Existe(f)) continue;
      try {
        TGenerationTDFC::SecuriserFichier((fs::path(dossierCreation) / fs::path(f).filename()).string());
      } catch (const EKELExecuter& e) {
        // The file is filed all the same: its counter and references follow.
        AfficherMessage(e.what(), mtWarning, mbOKSeul);
      }
    }
  EnregistrerReferences();
  AvancerCompteurJourTDFC(CodeCabinetEnCours(), Now());
}

// Stores the two references if the user changed them. An emptied edit does not erase the stored
// reference, and an unchanged one causes no write.
void TFormEDITDFC::EnregistrerReferences() {
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  auto enregistrer = [&d](const std::string& Type, const std::string& Saisie) {
    const std::string v = Trim(Saisie);
    const std::string stockee = Trim(LireROF(Type));
    // A group reference ("ISGROUPE...") is shown as "IS...": shown unchanged, it stays as stored.
    if (v.empty() || v == stockee || (Type == "TDFC" && !stockee.empty() && v == RefFiscaleAffichee(stockee, d.PR_CODE, d.DOS_IMP)))
      return;
    // The table may have no row yet for this kind, so the write is an update or an insert
    // according to what is found.
    if (KELBdd::ExisteClause("DB_D_COMPTA", "ROF", "WHERE ROF_TYP = " + SqlTDFC().Texte(Type)))
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ROF SET ROF_VALEUR = " + SqlTDFC().Texte(Saisie) + " WHERE ROF_TYP = " + SqlTDFC().Texte(Type));
    else
      KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES (" + SqlTDFC().Texte(Type) + ", " +
                                             SqlTDFC().Texte(Saisie) + ")");
  };
  enregistrer("TDFC", TexteDe(EditRefFiscale));
  enregistrer("CVAETDFC", TexteDe(EditRefFiscaleCVAE));
}

// Only the file's name is kept: "D:\Envoi\X.edi" gives "X.pdf" in the temporary folder, so the PDF
// does not land among the filed declarations.
std::string TFormEDITDFC::CheminPDFClient(const std::string& Fichier) {
  return (fs::path(RepertoireTemporaireTDFC()) / fs::path(Fichier).filename().replace_extension(".pdf")).string();
}

bool TFormEDITDFC::LireModeleMail(std::string& Objet, std::string& Texte_) {
  return ModeleMailFonction("CEDI", CodeCabinetEnCours(), Objet, Texte_);
}

void TFormEDITDFC::RemplacerBalisesMail(std::string& T) const {
  // The exchange date and time come from the edits as they are shown, so the mail has the same
  // form as the window. Both the subject and the text go through this.
  edi::RemplacerBalisesMailEDI(T, {{"[DATE]", TexteDe(MaskEditDate)},
                                   {"[HEURE]", TexteDe(MaskEditHeure)},
                                   {"[PERIODE]", Millesime()},
                                   {"[NOM_CABINET]", RaisonSocialeCabinet()},
                                   {"[TYPE_DECLARATION]", "EDI-TDFC"}});
}

// Builds the report of the filed file again, prints it to a PDF and mails that to the dossier's
// address. It reuses the report window created by TerminerGeneration, so it cannot be called
// before it. The firm's template is used when there is one, with its placeholders replaced;
// otherwise a built-in subject and text.
void TFormEDITDFC::EnvoyerAuClient(const std::string& Fichier) {
  const std::string pdf = CheminPDFClient(Fichier);
  TFormGestionMessageErreur& c = *FControle;
  c.FNomFichier = Fichier;
  c.FListeCompteRendu.clear();
  TraduireFichierEDI(Fichier, c.FListeCompteRendu, "");
  c.GenerationPDF(pdf);
  std::string objet, texte;
  if (LireModeleMail(objet, texte)) {
    RemplacerBalisesMail(objet);
    RemplacerBalisesMail(texte);
  } else {
    objet = "télé déclaration " + Millesime();
    texte = "Votre déclaration EDI-TDFC a été envoyée par " + RaisonSocialeCabinet() + " le " + TexteDe(MaskEditDate) + " à " +
            TexteDe(MaskEditHeure);
  }
  EnvoyerMailClient(Trim(TexteDe(EditEMailDossier)), objet, texte, pdf);
}

void TFormEDITDFC::LancerChiffresCles(const std::string& Fichier) {
  const std::string cle = CleRegistreGlobale() + "\\Repertoires";
  const std::string serveur = KELRegistre::Lire(HKEY_CURRENT_USER, cle, "DocoraServeur");
  const std::string base = KELRegistre::Lire(HKEY_CURRENT_USER, cle, "DocoraBase");
  // The program is looked for in the directory of the document tools. An empty directory is tested
  // as well, because the bare program name would then be searched relative to the current folder.
  const std::string programme = (fs::path(RepertoireExecutablesGED(false)) / ProgrammeChiffresCles).string();
  if (RepertoireExecutablesGED(false).empty() || !KELFichier::Existe(programme)) {
    AfficherMessage("Le programme QUIB-CLIENT n'est pas accessible de ce poste !\r\nLe transfert des chiffres clés ne peut être "
                    "effectué !",
                    mtInformation, mbOKSeul);
    return;
  }
  // The address code identifies the client; the dossier's own code replaces it when none is set.
  std::string code = Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE);
  if (code.empty()) code = CodeDossierEnCours();
  TGenerationTDFC::LancerProgramme(ArgumentsChiffresClesTDFC(programme, CodeCollaborateur(),
                                                             PreparerMotDePasseLancement(MotDePasseCollaborateur()), serveur,
                                                             base, Fichier, code));
}

// ---- Start-up --------------------------------------------------------------------------------------------------------------

void AfficherEDITDFCDepuisPlaquette(const TDepotEDITDFC& Depot) {
  // The window lives for this call only. The states, the year and the control mode are set before
  // the opening, because InitialiserFenetre reads them: given states take the place of the saved
  // ones, and a year of 0 means the installed one. With CtrlEDI "M" or "E" the file is generated
  // without the window being shown.
  TFormEDITDFC f;
  f.EffacerListeEtatPlaquette();
  for (const std::string& e : Depot.Etats) f.AjouterListeEtatPlaquette(e);
  f.PasMillesime = Depot.Millesime;
  f.CtrlEDI = Depot.CtrlEDI;
  f.DepotProvisoire = Depot.DepotProvisoire;
  f.AfficherFeuilleEDITDFC();
}

void InstallerFenetreEDITDFC() {
  // Takes the present set of services, changes one entry and puts the whole back, so that
  // launchers installed by other windows are kept. It has to run before the booklet tries to open
  // this window.
  TServicesLancementsPlaquette s = LancementsPlaquette();
  s.AfficherEDITDFC = AfficherEDITDFCDepuisPlaquette;
  DefinirLancementsPlaquette(std::move(s));
}

}  // namespace kel
