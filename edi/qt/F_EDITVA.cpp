// The EDI-TVA window (see F_EDITVA.h).
#include "edi/qt/F_EDITVA.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/KELSysteme.h"
#include "dossier/LancementProgrammes.h"
#include "data/KELDALOutils.h"
#include "foundation/log/U_KELLog.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "platformlink/U_ClientMessagerie.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "edi/ControlesEDI.h"
#include "edi/EnvoiEDITVA.h"
#include "edi/HistoriqueEDI.h"
#include "edi/TraductionEDI.h"
#include "edi/WSASPOne.h"
#include "edi/WSJeDeclare.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_KELMail.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/KELFormes.h"
#include "dossier/admin/qt/F_ParamCabinet.h"
#include "edi/qt/F_DestinatairesEDI.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"
#include "edi/qt/F_GestionMessageErreur.h"
#include "edi/qt/OutilsFenetresEDI.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Text, date and boolean literals of this window's SQL go through this one Jet dialect.
// RestaurerOptions relies on it: it compares a saved option with Booleen(true), so SauverOptions
// has to write it with the same dialect.
const KELValSQL& SqlEDITVA() { return KELValSQLJet::Instance(); }

QLineEdit* Champ(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  return e;
}

// The object name is also a storage key: RestaurerOptions looks a check box up by the name saved
// in INFOS_FENETRE. A renamed box no longer finds its saved state.
QCheckBox* Case(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* c = new QCheckBox(Texte, Parent);
  c->setObjectName(Nom);
  return c;
}

Currency Montant(const QLineEdit* e) {
  // The blanks the edit lets through between thousands are not part of the number.
  Currency m;
  // Empty or unreadable text counts as zero, so a caller cannot tell "nothing typed" from "0,00".
  // "1 234,00" is parsed as "1234,00".
  return TryStrToCurr(e->text().remove(' ').toStdString(), m) ? m : Currency();
}

// Two decimals with a comma: 1234.5 gives "1234,50". setText does not go through the validator, so
// a computed amount with cents can be shown although cents cannot be typed.
QString TexteMontant(Currency m) { return QString::fromStdString(FloatToStrFixe(m.EnDouble(), 2)).replace('.', ','); }

// Reads one column of the first row. No row gives an empty string, just like an empty field; a
// caller that must tell the two apart asks for a key column, as ControlerEmailTva does with
// CAB_CODE.
std::string ValeurRequete(const std::string& Alias, const std::string& Requete, const char* Champ_) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  return q->Eof() ? std::string() : q->FieldByName(Champ_).AsString();
}

// The record chooser over a query: the chosen row's Code, empty when cancelled or when there is no row.
std::string ChoisirDansListe(const std::string& Alias, const std::string& Requete, const char* Titre, const char* ChampRech,
                             const char* Code, std::initializer_list<std::pair<const char*, const char*>> Libelles = {}) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  // The labels are set before the chooser opens because the search column's label is read back on
  // the next line as the caption of the search.
  for (const auto& [champ, libelle] : Libelles) q->FieldByName(champ).SetDisplayLabel(libelle);
  if (!ChoisirDansLignes(*q, Titre, q->FieldByName(ChampRech).DisplayLabel(), ChampRech)) return std::string();
  // The chooser leaves the query on the chosen row, so the code is read from the same query after
  // it closes.
  return q->FieldByName(Code).AsString();
}

}  // namespace

// A portal that cannot be reached and a mail that cannot be built are failed sendings: the filing is then not
// recorded as sent.
std::function<bool(std::string&, const std::string&, bool, const TIdentiteEDITVA&, bool)> TFormEDITVA::EnvoyerFichier =
    [](std::string& Fichier, const std::string& Description, bool Essai, const TIdentiteEDITVA& Identite, bool SansFenetre) {
      // The portals come before mail, and JeDeclare before ASPOne: a firm using both would send
      // through JeDeclare. Each branch returns, so a failed portal deposit is not tried again by
      // another route.
      if (CabinetUtiliseJDC()) {
        // An unattended run starts from a fresh library.
        if (SansFenetre) LibererWSJeDeclare();
        if (!ConnecterWSJeDeclare(Identite.Editeur, Identite.Logiciel, false, false, tAWsCompta)) return false;
        // The library says its error; the deposit's confirmation is for a user only.
        return DeposerFichierJeDeclare(Fichier, Description, tgeEDITVA, std::string(), true, !SansFenetre);
      }
      // The connection is opened for each file sent; without it there is no deposit and the
      // sending counts as failed.
      if (CabinetUtiliseASPOne()) {
        if (!TWSASPOne::Initialisation(false)) return false;
        return TWSASPOne::DeposerDocument(Description, TWSASPOne::WSJDCTypeToASPOneType(tgeEDITVA), Fichier, !Essai,
                                          true, true);
      }
      // Without a portal the file is mailed to the firm's EDI-TVA address. ControlerEmailTva
      // offers to fill an empty one before an interactive run gets here.
      const std::string adresse = Trim(ValeurRequete(
          "DB_C_COMPTA", "SELECT CAB_EMAIL_EDITVA FROM CABINET_PARAMETRE WHERE CAB_CODE = " + SqlEDITVA().Texte(CodeCabinetEnCours()),
          "CAB_EMAIL_EDITVA"));
      // An unattended run goes through Outlook and an interactive one through MAPI, as for the
      // client's mail.
      return SansFenetre ? TKELMail::EnvoyerEmailOutlook(adresse, Description, "", Fichier, true)
                         : TKELMail::EnvoyerMAPI(adresse, Description, "", Fichier);
    };

// Builds the controls, then the layout, then the output folder and the two replaceable steps of
// the run, Generer and ControlerGeneration. Nothing here depends on the declaration: its values
// come with Demande and are shown by InitialiserFenetre.
TFormEDITVA::TFormEDITVA(QWidget* Parent) : TFicheBDD(Parent) {
  // This name is also the IF_FENETRE key under which the options are saved and read; changing it
  // would lose the choices remembered in each dossier.
  setObjectName("FormEDITVA");
  setWindowTitle("EDI-TVA");
  EditINFOTRANS = new QLabel(this);
  EditINFOTRANS->setObjectName("EditINFOTRANS");
  BitBtnINFO = new QPushButton("...", this);
  BitBtnINFO->setObjectName("BitBtnINFO");
  connect(BitBtnINFO, &QPushButton::clicked, this, [this] { BitBtnINFOClick(); });
  EditCheminCreation = Champ(this, "EditCheminCreation");
  BitBtnChercher = new QPushButton("...", this);
  BitBtnChercher->setObjectName("BitBtnChercher");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { BitBtnChercherClick(); });
  EditRefEmet = Champ(this, "EditRefEmet");
  EditRefSysteme = Champ(this, "EditRefSysteme");
  EditRefSysteme->setReadOnly(true);
  MaskEditDeclaration = Champ(this, "MaskEditDeclaration");
  MaskEditDeclaration->setReadOnly(true);
  EditAnneePerimetre = Champ(this, "EditAnneePerimetre");
  EditAnneePerimetre->setReadOnly(true);
  // Takes the place of the month and year field for a perimeter declaration, which is of a whole
  // year; InitialiserFenetre shows one or the other.
  EditAnneePerimetre->hide();
  EditSIRET = Champ(this, "EditSIRET");
  LabelSIRET = new QLabel("SIRET :", this);
  EditCodeRegime = Champ(this, "EditCodeRegime");
  EditRefFiscale = Champ(this, "EditRefFiscale");
  MaskEditDateRedressement = Champ(this, "MaskEditDateRedressement");
  MaskEditDate3514 = Champ(this, "MaskEditDate3514");
  MaskEditDate = Champ(this, "MaskEditDate");
  MaskEditHeure = Champ(this, "MaskEditHeure");
  RadioSigne = new QRadioButton("Signé", this);
  RadioNonSigne = new QRadioButton("Non-signé", this);
  CheckBoxEmail = Case(this, "CheckBoxEmail", "Envoi par e-mail aux destinataires");
  CheckBoxEnvoiClient = Case(this, "CheckBoxEnvoiClient", "Envoi par e-mail au client");
  CheckBoxEnvoiClient->setChecked(true);
  CheckBoxESSAI = Case(this, "CheckBoxESSAI", "Essai d'échange");
  CheckBoxDestDGI = Case(this, "CheckBoxDestDGI", "DGI ");
  CheckBoxDestDGI->setChecked(true);
  CheckBoxDestOGA = Case(this, "CheckBoxDestOGA", "OGA");
  CheckBoxSecuFic = Case(this, "CheckBoxSecuFic", "Sécurisation");
  // Offered for a direct sending only; AfficherDestinataireDGI shows it or hides and unticks it.
  CheckBoxSecuFic->hide();
  LabelEnvoiDirectDGI = new QLabel("(Envoi direct)", this);
  LabelEnvoiDirectDGI->setObjectName("LabelEnvoiDirectDGI");
  // The hidden state of this label is the window's record of the sending mode: EnvoiDirectDGI
  // reads it. Showing or hiding it for display reasons alone would change how the file is
  // generated and counted.
  LabelEnvoiDirectDGI->hide();
  StaticTextNomDGI = new QLabel(this);
  StaticTextNomDGI->setObjectName("StaticTextNomDGI");
  StaticTextNomOGA = new QLabel(this);
  StaticTextNomOGA->setObjectName("StaticTextNomOGA");
  LabelEnvoiDirectOGA = new QLabel("(Envoi direct non supporté)", this);
  LabelEnvoiDirectOGA->setObjectName("LabelEnvoiDirectOGA");
  LabelEnvoiDirectOGA->hide();
  XPBitBtnModifierDGI = new QPushButton("...", this);
  XPBitBtnModifierDGI->setObjectName("XPBitBtnModifierDGI");
  XPBitBtnModifierOGA = new QPushButton("...", this);
  XPBitBtnModifierOGA->setObjectName("XPBitBtnModifierOGA");
  connect(XPBitBtnModifierDGI, &QPushButton::clicked, this, [this] { BitBtnModifierDGIClick(); });
  connect(XPBitBtnModifierOGA, &QPushButton::clicked, this, [this] { XPBitBtnModifierOGAClick(); });
  // The signal is clicked, which setChecked does not emit. Code that changes one of these boxes
  // must call its handler itself when the dependent controls have to follow.
  connect(CheckBoxDestDGI, &QCheckBox::clicked, this, [this] { CheckBoxDestDGIClick(); });
  connect(CheckBoxDestOGA, &QCheckBox::clicked, this, [this] { CheckBoxDestOGAClick(); });
  EditMonnaieRestantDu = Champ(this, "EditMonnaieRestantDu");
  EditMonnaiePrel2 = Champ(this, "EditMonnaiePrel2");
  EditMonnaiePrel3 = Champ(this, "EditMonnaiePrel3");
  for (QLineEdit* e : {EditMonnaieRestantDu, EditMonnaiePrel2, EditMonnaiePrel3}) {
    e->setMaxLength(12);
    e->setText("0,00");
    // Amounts are typed as positive whole euros.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]*(,00)?"), e));
    // The filter refuses the sign and the separators at the keyboard, while the validator still
    // has to accept the ",00" that the window itself writes.
    e->installEventFilter(this);
  }
  EditIntBqe1 = new QLabel(this);
  EditIntBqe2 = new QLabel(this);
  EditIntBqe3 = new QLabel(this);
  // The bank's code travels with the label as a property, 0 meaning no bank. ChoisirBanque keeps
  // code and text together; Banque reads the code back.
  for (QLabel* l : {EditIntBqe1, EditIntBqe2, EditIntBqe3}) l->setProperty("BQE_CODE", 0);
  int compte = 1;
  // The order of the pointers gives the account number: the first button serves account 1, the
  // last account 3.
  for (QPushButton** b : {&BitBtnChoixBqe1, &BitBtnChoixBqe2, &BitBtnChoixBqe3}) {
    *b = new QPushButton("...", this);
    (*b)->setObjectName(QString("BitBtnChoixBqe%1").arg(compte));
    // compte is captured by value. By reference, the three buttons would share a variable that is
    // gone once the constructor has returned.
    connect(*b, &QPushButton::clicked, this, [this, compte] { BitBtnChoixBqe1Click(compte); });
    ++compte;
  }
  CheckBoxRembTVA = Case(this, "CheckBoxRembTVA", "Transfert du remboursement de TVA :");
  CheckBoxRbtTVA = Case(this, "CheckBoxRbtTVA", "Compte pour la demande de remboursement");
  GroupBoxRbtTVA = new QGroupBox(this);
  GroupBoxRbtTVA->setObjectName("GroupBoxRbtTVA");
  LabelTexteRbtTVA = new QLabel(
      "A préciser uniquement dans le cas d'un premier remboursement ou de l'utilisation d'un nouveau compte.", this);
  LabelTexteRbtTVA->setWordWrap(true);
  EditBqeRbtTva = new QLabel(GroupBoxRbtTVA);
  EditBqeRbtTva->setObjectName("EditBqeRbtTva");
  EditBqeRbtTva->setProperty("BQE_CODE", 0);
  XPBitBtnSelectBqeRbtTVA = new QPushButton("...", GroupBoxRbtTVA);
  XPBitBtnSelectBqeRbtTVA->setObjectName("XPBitBtnSelectBqeRbtTVA");
  {
    auto* h = new QHBoxLayout(GroupBoxRbtTVA);
    h->addWidget(EditBqeRbtTva, 1);
    h->addWidget(XPBitBtnSelectBqeRbtTVA);
  }
  connect(CheckBoxRembTVA, &QCheckBox::clicked, this, [this] { CheckBoxRembTVAClick(); });
  connect(CheckBoxRbtTVA, &QCheckBox::clicked, this, [this] { CheckBoxRbtTVAClick(); });
  connect(XPBitBtnSelectBqeRbtTVA, &QPushButton::clicked, this, [this] { XPBitBtnSelectBqeRbtTVAClick(); });
  GroupBoxPeriodeRattachement = new QGroupBox("Période de rattachement acompte (formulaire 3514) :", this);
  GroupBoxPeriodeRattachement->setObjectName("GroupBoxPeriodeRattachement");
  MaskEditDateDebRattachement = Champ(GroupBoxPeriodeRattachement, "MaskEditDateDebRattachement");
  MaskEditDateFinRattachement = Champ(GroupBoxPeriodeRattachement, "MaskEditDateFinRattachement");
  {
    auto* h = new QHBoxLayout(GroupBoxPeriodeRattachement);
    h->addWidget(new QLabel("Du", GroupBoxPeriodeRattachement));
    h->addWidget(MaskEditDateDebRattachement);
    h->addWidget(new QLabel("au", GroupBoxPeriodeRattachement));
    h->addWidget(MaskEditDateFinRattachement);
  }
  GroupBoxPeriodeRattachement->hide();
  CheckBox2ndCpte = Case(this, "CheckBox2ndCpte", "2nd compte :");
  CheckBox3emeCpte = Case(this, "CheckBox3emeCpte", "3ème compte :");
  connect(CheckBox2ndCpte, &QCheckBox::clicked, this, [this] { CheckBox2ndCpteClick(); });
  connect(CheckBox3emeCpte, &QCheckBox::clicked, this, [this] { CheckBox3emeCpteClick(); });
  BitBtnOk = new QPushButton("&Génération", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnGestion = new QPushButton("Gestion envoi...", this);
  BitBtnGestion->setObjectName("BitBtnGestion");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  connect(BitBtnGestion, &QPushButton::clicked, this, [this] { BitBtnGestionClick(); });

  // The form layout is kept in a member because InitialiserFenetre hides whole rows, caption
  // included, by the field they hold.
  auto* f = FFormulaire = new QFormLayout;
  auto* partenaire = new QHBoxLayout;
  partenaire->addWidget(EditINFOTRANS, 1);
  partenaire->addWidget(BitBtnINFO);
  f->addRow("Partenaire EDI :", partenaire);
  auto* sortie = new QHBoxLayout;
  sortie->addWidget(EditCheminCreation, 1);
  sortie->addWidget(BitBtnChercher);
  f->addRow("Chemin de création du fichier :", sortie);
  auto* refs = new QHBoxLayout;
  refs->addWidget(EditRefEmet);
  refs->addWidget(new QLabel(" - ", this));
  refs->addWidget(EditRefSysteme);
  f->addRow("N° référence émetteur :", refs);
  auto* declaration = new QHBoxLayout;
  declaration->addWidget(MaskEditDeclaration);
  declaration->addWidget(EditAnneePerimetre);
  f->addRow("Déclaration du :", declaration);
  f->addRow(LabelSIRET, EditSIRET);
  f->addRow("Code régime :", EditCodeRegime);
  f->addRow("Réf. Oblig. Fiscale :", EditRefFiscale);
  auto* signe = new QHBoxLayout;
  signe->addWidget(RadioSigne);
  signe->addWidget(RadioNonSigne);
  f->addRow("Certification par l'expert-comptable", signe);
  f->addRow("Date redressement judiciaire :", MaskEditDateRedressement);
  f->addRow("Echéance (pour 3514) :", MaskEditDate3514);
  auto* echange = new QHBoxLayout;
  echange->addWidget(MaskEditDate);
  echange->addWidget(new QLabel("à", this));
  echange->addWidget(MaskEditHeure);
  echange->addWidget(CheckBoxESSAI);
  f->addRow("Echange  du", echange);
  auto* dest = new QHBoxLayout;
  dest->addWidget(CheckBoxDestDGI);
  dest->addWidget(StaticTextNomDGI);
  dest->addWidget(LabelEnvoiDirectDGI);
  dest->addWidget(XPBitBtnModifierDGI);
  dest->addWidget(CheckBoxDestOGA);
  dest->addWidget(StaticTextNomOGA);
  dest->addWidget(LabelEnvoiDirectOGA);
  dest->addWidget(XPBitBtnModifierOGA);
  dest->addWidget(CheckBoxSecuFic);
  f->addRow("Destinataires :", dest);
  // One container for the three debit accounts, so that a perimeter declaration, which pays
  // nothing, hides them in one call.
  GroupBoxBanques = new QWidget(this);
  GroupBoxBanques->setObjectName("GroupBoxBanques");
  auto* banques = new QGridLayout(GroupBoxBanques);
  banques->setContentsMargins(0, 0, 0, 0);
  banques->addWidget(new QLabel("Montant prélèvement", this), 0, 0);
  banques->addWidget(EditIntBqe1, 0, 1);
  banques->addWidget(EditMonnaieRestantDu, 0, 2);
  banques->addWidget(BitBtnChoixBqe1, 0, 3);
  banques->addWidget(BitBtnChoixBqe2, 1, 3);
  banques->addWidget(BitBtnChoixBqe3, 2, 3);
  banques->addWidget(CheckBox2ndCpte, 1, 0);
  banques->addWidget(EditIntBqe2, 1, 1);
  banques->addWidget(EditMonnaiePrel2, 1, 2);
  banques->addWidget(CheckBox3emeCpte, 2, 0);
  banques->addWidget(EditIntBqe3, 2, 1);
  banques->addWidget(EditMonnaiePrel3, 2, 2);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnGestion);
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(f);
  principal->addWidget(GroupBoxBanques);
  principal->addWidget(CheckBoxRembTVA);
  principal->addWidget(LabelTexteRbtTVA);
  principal->addWidget(CheckBoxRbtTVA);
  principal->addWidget(GroupBoxRbtTVA);
  principal->addWidget(GroupBoxPeriodeRattachement);
  principal->addWidget(CheckBoxEmail);
  principal->addWidget(CheckBoxEnvoiClient);
  principal->addLayout(boutons);

  // The output folder: the firm's sending folder, else (and always in company-access mode) the last one used,
  // else the desktop.
  std::string chemin = DataModuleBDDCommun().ModeAccesClient()
                           ? std::string()
                           : Trim(KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE",
                                                                  CodeCabinetEnCours(), "CAB_ENVOIMAIL_EMET"));
  // The registry value is the one the destructor wrote when the window was last closed, whatever
  // the folder came from.
  if (chemin.empty()) chemin = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, "RepEdiTVA");
  if (chemin.empty()) chemin = KELChemin::CheminBureau();
  EditCheminCreation->setText(QString::fromStdString(chemin));
  // The generation is held in a function object so that it can be replaced; BitBtnOkClick calls it
  // directly or from inside the wait window.
  Generer = [](TGenerationEDITVA& g) { g.GenererFichierEDITVA(false); };
  // Shows the control report of the generated files and returns the user's decision; on false,
  // BitBtnOkClick deletes the files. An unattended run does not come through here.
  ControlerGeneration = [this](TGenerationEDITVA& g) {
    TFormGestionMessageErreur controle(this);
    controle.FListeErrEdi = &g.ListeErreursEDI;
    controle.FNomFichier = g.ListeFicGen.empty() ? std::string() : fs::path(g.ListeFicGen.front()).filename().string();
    // A declaration without a month has MoisGen 0, which is no valid month: max turns it into
    // January, so year 2024 and month 0 give 1 January 2024.
    controle.FDateGen = EncodeDate(AnneeGen, std::max(1, MoisGen), 1);
    controle.FForcerBoutonContinuer = ActivationContinuer;
    // After a file error the content is not translated, unless the user has forced the
    // continuation with the hidden key, in which case the report shows what was written.
    if (!g.ErreurFichier || ActivationContinuer)
      for (const std::string& fichier : g.ListeFicGen) {
        std::vector<std::string> lignes;
        // Each file is translated into its own list and then appended, so that the report holds
        // the files one after another in the order of ListeFicGen.
        TraduireFichierEDI(fichier, lignes, g.EditCheminCreation);
        controle.FListeCompteRendu.insert(controle.FListeCompteRendu.end(), lignes.begin(), lignes.end());
      }
    return controle.AfficherFeuille();
  };
  CollecterControles();
  ApresCreation();
}

// The folder is remembered even when no file was made. The exception is stopped here because one
// leaving a destructor would end the program.
TFormEDITVA::~TFormEDITVA() {
  try {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistre, "RepEdiTVA", EditCheminCreation->text().toStdString());
  } catch (const std::exception&) {
    // A settings file that cannot be written only loses the folder proposed next time.
  }
}

std::function<void()> TFormEDITVA::OuvrirParametresCabinetEDITVA = [] {
  TFormParamCabinet f;
  // The flag tells the firm's parameters window that it is opened for EDI-TVA, so it has to be set
  // before the window is shown.
  f.AppelEDITVA = true;
  f.ShowModal();
};

std::function<void(const std::vector<std::string>&)> TFormEDITVA::LancerProgramme =
    [](const std::vector<std::string>& Arguments) { KELExecuter::ExecWin(Arguments, false, false); };

void TFormEDITVA::BitBtnGestionClick() {
  // A company follows its sendings on the portal itself.
  if (DataModuleBDDCommun().ModeAccesClient()) {
    KELShell::Ouvrir(AccueilPortailJeDeclare);
    return;
  }
  TFormGestionEnvoisEDI_TDFC gestion(this);
  gestion.FNomEd = Identite.Editeur;
  gestion.FNomLog = Identite.Logiciel;
  gestion.FAppliPart = AppliPartenaire;
  gestion.AfficherFeuille(teTVA, true);
}

// Reads the tax-office recipient again and settles the sending mode from it: type "D" is direct,
// another type or an unknown code is not. To be called after each change of DGIDossier, since
// EnvoiDirectDGI relies on the label set here.
void TFormEDITVA::AfficherDestinataireDGI() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_CODE, DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " + SqlEDITVA().Texte(FGeneration.DGIDossier));
  const bool direct = !q->Eof() && Trim(q->FieldByName("DEST_TYPE_ENVOI").AsString()) == "D";
  q.reset();
  LabelEnvoiDirectDGI->setVisible(direct);
  CheckBoxSecuFic->setVisible(direct);
  // The box is hidden at the same time, so the user could no longer untick it.
  if (!direct) CheckBoxSecuFic->setChecked(false);
  StaticTextNomDGI->setText(QString::fromStdString(FGeneration.DGIDossier));
}

// The right on "TDST" decides how both recipient buttons work: with it the management window
// opens, without it a plain list. Droit, when set, replaces the collaborator's real rights.
bool TFormEDITVA::GereDestinataires() const { return Droit ? Droit("TDST") : AutoriserFonction("TDST"); }

// Lists the recipients of one type, "DGI" or "OGA", and returns the chosen code, or an empty
// string when the choice is cancelled or the list is empty.
std::string TFormEDITVA::ChoisirDestinataire(const char* Type) {
  return ChoisirDansListe("DB_C_COMPTA", "SELECT DEST_CODE, DEST_LIB FROM DESTINATAIRE WHERE DEST_TYPE = " + SqlEDITVA().Texte(Type),
                          "Sélection de destinataire", "DEST_CODE", "DEST_CODE", {{"DEST_CODE", "Code"}, {"DEST_LIB", "Destinataire"}});
}

// Besides the label, it refreshes OGAEnvoiDirect in the generation, on which InitialiserFenetre
// decides whether the OGA box may be ticked at opening. An empty code must therefore come through
// here too, or the flag of the previous recipient would stay.
void TFormEDITVA::AfficherDestinataireOGA(const std::string& Code) {
  if (Code.empty()) {
    StaticTextNomOGA->setText(GereDestinataires() ? "Pas de destinataire OGA pour le dossier" : "");
    LabelEnvoiDirectOGA->hide();
    FGeneration.OGAEnvoiDirect = false;
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_LIB, DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " + SqlEDITVA().Texte(Code));
  const std::string libelle = q->Eof() ? std::string() : q->FieldByName("DEST_LIB").AsString();
  // An unknown code is shown with an empty name and counts as not direct.
  FGeneration.OGAEnvoiDirect = !q->Eof() && Trim(q->FieldByName("DEST_TYPE_ENVOI").AsString()) == "D";
  q.reset();
  StaticTextNomOGA->setText(QString::fromStdString(Code + " - " + libelle));
  LabelEnvoiDirectOGA->setVisible(FGeneration.OGAEnvoiDirect);
}

void TFormEDITVA::BitBtnChercherClick() {
  const QString choisi = QFileDialog::getExistingDirectory(
      this, QString::fromUtf8("Sélectionner le répertoire de création du fichier EDI-TVA"), EditCheminCreation->text());
  // A cancelled dialog returns an empty path; the current folder is then kept.
  if (!choisi.isEmpty()) EditCheminCreation->setText(QDir::toNativeSeparators(choisi));
}

void TFormEDITVA::BitBtnINFOClick() {
  {
    TFormRensSuppEDITDFC partenaires(this);
    ExecuterModal(partenaires);
  }
  // Read again however the dialog was closed: the partners may have been changed in it, and the
  // dossier's one with them.
  AfficherPartenaireEDI();
}

void TFormEDITVA::BitBtnModifierDGIClick() {
  if (GereDestinataires()) {
    TFormGestionDestinataire d(this);
    d.DestCode = FGeneration.DGIDossier;
    d.TypeUtilisation = tuEDITVADGI;
    // A new code is taken only on OK with a recipient selected.
    if (d.AfficherFeuille() == mrOk && !d.TableDEST().IsEmpty()) FGeneration.DGIDossier = d.TableDEST().FieldByName("DEST_CODE").AsString();
    // Refreshed even after a cancel, since the recipient's sending type may have been edited in
    // the management window.
    AfficherDestinataireDGI();
    // If the recipient has just become direct, this call unticks the OGA, which a direct sending
    // excludes.
    CheckBoxDestDGIClick();
    return;
  }
  const std::string code = ChoisirDestinataire("DGI");
  if (code.empty() || CheckBoxDestOGA->isChecked()) return;
  FGeneration.DGIDossier = code;
  AfficherDestinataireDGI();
  const QSignalBlocker b(CheckBoxDestDGI);
  CheckBoxDestDGI->setChecked(true);
  StaticTextNomDGI->setEnabled(true);
}

void TFormEDITVA::XPBitBtnModifierOGAClick() {
  if (GereDestinataires()) {
    TFormGestionDestinataire d(this);
    d.DestCode = FGeneration.OGADossier;
    d.TypeUtilisation = tuEDITVAOGA;
    if (d.AfficherFeuille() == mrOk && !d.TableDEST().IsEmpty()) FGeneration.OGADossier = d.TableDEST().FieldByName("DEST_CODE").AsString();
    AfficherDestinataireOGA(FGeneration.OGADossier);
    // Must come before the handler below: a ticked box with no code would make
    // CheckBoxDestOGAClick open this window again, and so on until a recipient was chosen.
    if (FGeneration.OGADossier.empty()) CheckBoxDestOGA->setChecked(false);
    // The handler also applies the exclusion with a direct tax-office sending, which can refuse
    // the OGA just chosen.
    CheckBoxDestOGAClick();
    return;
  }
  const std::string code = ChoisirDestinataire("OGA");
  if (code.empty() || CheckBoxDestOGA->isChecked()) return;
  FGeneration.OGADossier = code;
  AfficherDestinataireOGA(code);
  const QSignalBlocker b(CheckBoxDestOGA);
  CheckBoxDestOGA->setChecked(true);
  StaticTextNomOGA->setEnabled(true);
}

void TFormEDITVA::CheckBoxDestDGIClick() {
  // isHidden is used rather than isVisible because a label in a window that is not shown is never
  // visible, even when it has not been hidden.
  const bool direct = !LabelEnvoiDirectDGI->isHidden();
  // The reminder is useless for a direct recipient and would be out of place while the window is
  // being filled, which is what Ouverture marks.
  if (!CheckBoxDestDGI->isChecked() && !direct && !Ouverture)
    AfficherMessage("Vous n'avez pas sélectionné la DGI comme destinataire !", mtInformation, mbOKSeul);
  // A direct sending to the tax office goes to it alone.
  if (direct && CheckBoxDestDGI->isChecked()) CheckBoxDestOGA->setChecked(false);
  XPBitBtnModifierDGI->setEnabled(CheckBoxDestDGI->isChecked());
  LabelEnvoiDirectDGI->setEnabled(CheckBoxDestDGI->isChecked());
}

void TFormEDITVA::CheckBoxDestOGAClick() {
  // With the right to manage recipients, ticking without a known OGA opens the management window.
  // Without it, each tick asks for a recipient from the list.
  if (GereDestinataires()) {
    if (CheckBoxDestOGA->isChecked() && FGeneration.OGADossier.empty()) {
      XPBitBtnModifierOGAClick();
      // The window may have been closed without a choice; an OGA sending needs a code, so the tick
      // is withdrawn.
      if (FGeneration.OGADossier.empty()) CheckBoxDestOGA->setChecked(false);
    }
    // A file sent directly to the tax office has no second recipient, so the tick is taken back as
    // long as that mode holds.
    if (EnvoiDirectDGI()) CheckBoxDestOGA->setChecked(false);
    StaticTextNomOGA->setEnabled(CheckBoxDestOGA->isChecked());
    LabelEnvoiDirectOGA->setEnabled(CheckBoxDestOGA->isChecked());
    return;
  }
  if (CheckBoxDestOGA->isChecked()) {
    const std::string code = ChoisirDestinataire("OGA");
    if (!code.empty()) {
      // A cancelled choice leaves the code known before in place.
      FGeneration.OGADossier = code;
      AfficherDestinataireOGA(code);
      StaticTextNomOGA->setEnabled(true);
    }
  } else {
    // Only the display is cleared: OGADossier keeps its code, and it is the box that tells the
    // generation whether the OGA receives the file.
    StaticTextNomOGA->setEnabled(false);
    StaticTextNomOGA->setText("Pas de destinataire OGA pour le dossier");
  }
}

// Direct mode needs both the tax office ticked and a recipient of type "D". isHidden also works in
// an unattended run, whose window is never shown and where isVisible would return false.
bool TFormEDITVA::EnvoiDirectDGI() const { return CheckBoxDestDGI->isChecked() && !LabelEnvoiDirectDGI->isHidden(); }

// Advances the firm's daily number of direct sendings, the one InitialiserFenetre hands to
// ReferenceEmetteurEDITVA. With number 3 stored for today the row becomes today and 4; with 3
// stored for yesterday it becomes today and 1.
void TFormEDITVA::CompterEnvoiDirect() {
  const std::string cabinet = SqlEDITVA().Texte(CodeCabinetEnCours());
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAB_DATE_CPT, CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = " + cabinet);
  // A firm without a parameter row has no counter, and none is created.
  if (c->Eof()) return;
  // The whole part of a TDateTime is the day, so floor compares dates without their time. The
  // update stores the same floored value.
  const bool aujourdhui = std::floor(c->FieldByName("CAB_DATE_CPT").AsDateTime()) == std::floor(Now());
  const int32_t numero = c->FieldByName("CAB_NUM_GEN_JOUR").IsNull() ? 0 : c->FieldByName("CAB_NUM_GEN_JOUR").AsInteger();
  // The reading query is released before the same row is updated.
  c.reset();
  KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE CABINET_PARAMETRE SET CAB_DATE_CPT = %s, CAB_NUM_GEN_JOUR = %d WHERE CAB_CODE = %s",
                                            SqlEDITVA().DateHeure(std::floor(Now())), aujourdhui ? numero + 1 : 1, cabinet));
}

// Runs the external securing program once per file. BitBtnOkClick calls it only for a successful
// direct sending with the box ticked.
void TFormEDITVA::SecuriserFichiers() {
  const std::string programme = dal::Joindre(ParametrageCommun().RepProgramme, ProgrammeSecurisation);
  if (!KELFichier::Existe(programme)) {
    // The securing program is not installed: the files go as they are, and nothing says they were secured.
    KELLog::Ecrire("TFormEDITVA", "Programme de sécurisation absent : fichiers non sécurisés");
    return;
  }
  const std::string connexion = ParametreConnexionLancement(CodeDossierEnCours());
  // By now the list holds the final paths: BitBtnOkClick replaces each entry when it moves the
  // file to the creation folder, so the program works on the filed copy and not on a temporary
  // one.
  for (const std::string& fichier : FGeneration.ListeFicGen) {
    std::vector<std::string> arguments = {programme, "/NOM_FICHIER=" + fichier, "/CABINET=" + CodeCabinetEnCours()};
    // The connection argument is added only when there is one; an empty argument would still be
    // passed as an argument.
    if (!connexion.empty()) arguments.push_back(connexion);
    LancerProgramme(arguments);
  }
}

std::function<bool(const std::string&, const std::string&, const std::string&, const TStringList&, bool)>
    TFormEDITVA::EnvoyerMailClient = [](const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                                        const TStringList& Fichiers, bool SansFenetre) {
      return SansFenetre ? TKELMail::EnvoyerEmailOutlook(Adresse, Objet, Texte, &Fichiers, true)
                         : TKELMail::EnvoyerMAPI(Adresse, Objet, Texte, &Fichiers);
    };

// The path of the printed return in the document store, empty when the firm has no such client,
// the link cannot be opened or the connection fails. The mail then goes without it.
std::string TFormEDITVA::DeclarationImprimeeGED(int32_t DaaId) {
  if (!CabinetAvecClientQuib(CodeCabinetEnCours())) return std::string();
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  if (!lien || !lien->Connecter()) return std::string();
  return lien->TrouverDocument(DaaId);
}

// Writes the control report of one file as a PDF without showing it. The path stays in
// GenerationPDF, where EnvoyerAuClient takes it as the first attachment, so the two must run in
// turn for the same file.
void TFormEDITVA::EcrireControlePDF(const std::string& Fichier) {
  TFormGestionMessageErreur controle(this);
  controle.FListeErrEdi = &FGeneration.ListeErreursEDI;
  controle.FNomFichier = fs::path(Fichier).filename().string();
  controle.FDateGen = EncodeDate(AnneeGen, std::max(1, MoisGen), 1);
  TraduireFichierEDI(Fichier, controle.FListeCompteRendu, EditCheminCreation->text().toStdString());
  // The PDF takes the file's name with its extension replaced, in the temporary folder: "X.edi"
  // gives "X.pdf". RepertoireTemporaire must already be set, which BitBtnOkClick does before
  // generating.
  GenerationPDF = (fs::path(FGeneration.RepertoireTemporaire) / fs::path(Fichier).filename().replace_extension(".pdf")).string();
  controle.GenerationPDF(GenerationPDF);
}

// Mails one file's control report to the dossier's client. In an unattended run BitBtnOkClick has
// already written the report for this file just before, hence the test on the first line.
void TFormEDITVA::EnvoyerAuClient(const std::string& Fichier) {
  // The control report of the file, as the unattended run writes it.
  if (!EnvoieAuto) EcrireControlePDF(Fichier);

  TMailClientEDITVA v;
  v.Periode = MaskEditDeclaration->text().toStdString();
  v.NomCabinet = RaisonSocialeCabinet();
  v.DateEchange = MaskEditDate->text().toStdString();
  v.HeureEchange = MaskEditHeure->text().toStdString();
  v.CodeDossier = CodeDossierEnCours();
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_RS, DOS_SIREN, ADR_CODE, DOS_ADR_EMAIL FROM DOSSIER WHERE (CAB_CODE = " +
                         SqlEDITVA().Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " + SqlEDITVA().Texte(v.CodeDossier) + ")");
  // Kept as a flag because the query is released before the mail is composed; for a dossier that
  // is not found the address stays empty and so do the name fields.
  v.DossierTrouve = !d->Eof();
  const std::string adresse = v.DossierTrouve ? Trim(d->FieldByName("DOS_ADR_EMAIL").AsString()) : std::string();
  if (v.DossierTrouve) {
    v.RaisonSociale = d->FieldByName("DOS_RS").AsString();
    v.Siren = d->FieldByName("DOS_SIREN").AsString();
    v.CodeQuib = d->FieldByName("ADR_CODE").AsString();
  }
  d.reset();
  // The first account always appears in the mail; the second and third only if their box is
  // ticked, whatever text their fields hold.
  v.Comptes = {{EditIntBqe1->text().toStdString(), EditMonnaieRestantDu->text().toStdString(), true},
               {EditIntBqe2->text().toStdString(), EditMonnaiePrel2->text().toStdString(), CheckBox2ndCpte->isChecked()},
               {EditIntBqe3->text().toStdString(), EditMonnaiePrel3->text().toStdString(), CheckBox3emeCpte->isChecked()}};
  std::string modeleObjet, modeleTexte, objet, texte;
  ModeleMailRETV(CodeCabinetEnCours(), modeleObjet, modeleTexte);
  ComposerMailClientEDITVA(v, modeleObjet, modeleTexte, objet, texte);
  TStringList pieces = {GenerationPDF};
  // The printed return kept in the document store goes with it when the store still gives its file.
  if (DeclaDAAID > 0) {
    const std::string imprimee = DeclarationImprimeeGED(DeclaDAAID);
    // The store may name a file that is no longer on disk, and a missing attachment should not
    // hold up the mail.
    if (!imprimee.empty() && KELFichier::Existe(imprimee)) pieces.push_back(imprimee);
  }
  // The order of the test matters: the mail is attempted in both modes, and only a failure in an
  // unattended run is recorded here. The method returns nothing, so a client mail that fails does
  // not undo the filing.
  if (!EnvoyerMailClient(adresse, objet, texte, pieces, EnvoieAuto) && EnvoieAuto)
    AfficherMessageEDITVA("Une erreur est survenue lors de la construction de votre mail. \r\nVérifiez qu'un programme de "
                          "messagerie est bien configuré sur votre poste.");
}

bool TFormEDITVA::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress &&
      (Objet == EditMonnaieRestantDu || Objet == EditMonnaiePrel2 || Objet == EditMonnaiePrel3)) {
    const QString texte = static_cast<QKeyEvent*>(Event)->text();
    // Returning true swallows the key before the edit sees it. The validator alone would accept a
    // comma, since "12," is the beginning of a valid "12,00".
    if (texte == "-" || texte == "," || texte == ".") return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormEDITVA::keyPressEvent(QKeyEvent* Event) {
  // The hidden key sets ActivationContinuer for the rest of the window's life: ControlerGeneration
  // then enables the continue button and translates the files even after an error.
  if (edi::ToucheContinuerEDI(*Event, ToucheParametresCaches())) {
    ActivationContinuer = true;
    Event->accept();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// Before an interactive mailing, offers to enter the firm's portal address when it is empty. Firms
// with a portal and runs without sending are left alone.
void TFormEDITVA::ControlerEmailTva() {
  if (!CheckBoxEmail->isChecked() || CabinetAvecPortailEDI()) return;
  const std::string requete =
      "SELECT CAB_CODE, CAB_EMAIL_EDITVA FROM CABINET_PARAMETRE WHERE CAB_CODE = " + SqlEDITVA().Texte(CodeCabinetEnCours());
  if (!Trim(ValeurRequete("DB_C_COMPTA", requete, "CAB_EMAIL_EDITVA")).empty()) return;
  // Answering no does not stop the run: the sending goes on with the empty address.
  if (AfficherMessage("L'adresse e-mail du portail pour EDI-TVA n'est pas renseignée.\rSouhaitez-vous le faire maintenant ?",
                      mtConfirmation, mbYesNo) != mrYes)
    return;
  OuvrirParametresCabinetEDITVA();
  // CAB_CODE is read, not the address: an address still empty after the parameters window is
  // accepted, while a firm whose row no longer exists ends the run. BitBtnOkClick catches this and
  // deletes the files.
  if (ValeurRequete("DB_C_COMPTA", requete, "CAB_CODE").empty()) throw EGestion("Le code cabinet est introuvable !");
}

// Stores the banks and amounts of the three accounts against the sending's number. CodeGenEDI must
// therefore have been given by EnregistrerEnvoiEDITVA first, otherwise the payment would be tied
// to the previous sending.
void TFormEDITVA::MemoriserPaiementModuleTVA() {
  std::vector<TCompteEDITVA> comptes;
  const QLineEdit* montants[] = {EditMonnaieRestantDu, EditMonnaiePrel2, EditMonnaiePrel3};
  const QLabel* banques[] = {EditIntBqe1, EditIntBqe2, EditIntBqe3};
  for (int i = 0; i < 3; ++i) comptes.push_back({Banque(i + 1), banques[i]->text().toStdString(), Montant(montants[i])});
  // The kel:: prefix is needed: inside the class the plain name finds this method, which hides the
  // free function.
  kel::MemoriserPaiementModuleTVA(CodeCabinetEnCours(), CodeDossierEnCours(), AnneeGen, MoisGen, CodeGenEDI, comptes);
}

// Takes over the caller's request. It must come before the window is opened, since
// InitialiserFenetre derives the visible fields, the regime and the period from these members.
void TFormEDITVA::Demande(const TDemandeEDITVA& d) {
  AnneeGen = d.Annee;
  MoisGen = d.Mois;
  DeclaDAAID = d.DaaId;
  APayer = d.APayer;
  AcompteTVA = d.Acompte;
  GroupeTVA = d.Groupe;
  RegimeTVA = d.Regime;
  Assujetti = d.Assujetti;
  PerimetreAssujettiUnique = d.PerimetreAssujettiUnique;
}

void TFormEDITVA::AfficherFeuilleEDITVA() {
  Identite = IdentiteProduitEDITVA();
  AppliPartenaire = false;
  NomFic = RepertoireDossierEnCours();
  InitialiserFenetre();
  // An unattended run only has the window filled, never shown; its controls still carry the values
  // that BitBtnOkClick reads.
  if (!EnvoieAuto) ExecuterModal(*this);
}

void TFormEDITVA::AfficherFeuilleEDITVA(const std::string& NomEditeur, const std::string& NomLogiciel,
                                        const std::string& AgrementEntreprise, const std::string& VersionEntreprise,
                                        bool AppliPartenaire_, const std::string& NomFichier,
                                        const std::string& AgrementCabinet, const std::string& VersionCabinet,
                                        const std::string& AgrementDirect, const std::string& VersionDirect) {
  // Each pair is an approval number and its version, for the company, the firm and the direct
  // route, in this order; BitBtnOkClick picks one through Identite.Mode.
  Identite = IdentiteOuvertureEDITVA({NomEditeur, NomLogiciel, {AgrementEntreprise, VersionEntreprise},
                                      {AgrementCabinet, VersionCabinet}, {AgrementDirect, VersionDirect}});
  AppliPartenaire = AppliPartenaire_;
  NomFic = NomFichier;
  InitialiserFenetre();
  if (!EnvoieAuto) ExecuterModal(*this);
}

int32_t TFormEDITVA::Banque(int Compte) const {
  // A number other than 1 and 2 means the third account; callers pass 1 to 3.
  const QLabel* l = Compte == 1 ? EditIntBqe1 : Compte == 2 ? EditIntBqe2 : EditIntBqe3;
  return l->property("BQE_CODE").toInt();
}

int32_t TFormEDITVA::ChoisirBanqueDossier(const std::vector<int32_t>& Exclues) {
  std::string requete = "SELECT BQE_CODE, BQE_LIB FROM BANQUE WHERE (DOS_CODE = " + SqlEDITVA().Texte(CodeDossierEnCours()) +
                        ") AND (CAB_CODE = " + SqlEDITVA().Texte(CodeCabinetEnCours()) + ")";
  // Each excluded bank adds its own condition: {4, 7} appends "AND (BQE_CODE <> 4) AND (BQE_CODE
  // <> 7)".
  for (const int32_t b : Exclues) requete += Format(" AND (BQE_CODE <> %d)", b);
  int32_t code = 0;
  // A cancelled choice comes back as an empty text, which does not convert, so the result is 0 and
  // the callers keep the bank they had.
  return TryStrToInt(ChoisirDansListe("DB_C_COMMUN", requete, "Sélection de la banque", "BQE_LIB", "BQE_CODE",
                                      {{"BQE_CODE", "Code"}, {"BQE_LIB", "Banque"}}),
                     code)
             ? code
             : 0;
}

void TFormEDITVA::BitBtnChoixBqe1Click(int Compte) {
  // The banks of all three accounts are left out of the list, the one being changed included, so
  // that one bank cannot be debited through two accounts.
  std::vector<int32_t> prises;
  for (int c = 1; c <= 3; ++c)
    if (Banque(c) != 0) prises.push_back(Banque(c));
  if (const int32_t b = ChoisirBanqueDossier(prises); b != 0) ChoisirBanque(Compte, b);
}

void TFormEDITVA::XPBitBtnSelectBqeRbtTVAClick() {
  // No bank is excluded here: the refund may go to an account that is also debited.
  if (const int32_t b = ChoisirBanqueDossier({}); b != 0) {
    EditBqeRbtTva->setProperty("BQE_CODE", b);
    EditBqeRbtTva->setText(QString::fromStdString(LibelleBanque(b)));
  }
}

void TFormEDITVA::CheckBoxRbtTVAClick() {
  // The refund account can be chosen only if both boxes are ticked. CheckBoxRembTVAClick calls
  // this last, once it has set the second box.
  const bool coche = CheckBoxRbtTVA->isChecked() && CheckBoxRembTVA->isChecked();
  GroupBoxRbtTVA->setEnabled(coche);
  EditBqeRbtTva->setEnabled(coche);
  XPBitBtnSelectBqeRbtTVA->setEnabled(coche);
}

void TFormEDITVA::CheckBoxRembTVAClick() {
  const bool transfert = CheckBoxRembTVA->isChecked();
  LabelTexteRbtTVA->setEnabled(transfert);
  CheckBoxRbtTVA->setEnabled(transfert);
  // The account request makes no sense without the transfer; unticking it here also makes
  // BitBtnOkClick pass bank 0.
  if (!transfert) CheckBoxRbtTVA->setChecked(false);
  CheckBoxRbtTVAClick();
}

void TFormEDITVA::ChoisirBanque(int Compte, int32_t Code) {
  QLabel* l = Compte == 1 ? EditIntBqe1 : Compte == 2 ? EditIntBqe2 : EditIntBqe3;
  l->setProperty("BQE_CODE", Code);
  // Code 0 empties the account; the name is looked up for a real bank only.
  l->setText(Code != 0 ? QString::fromStdString(LibelleBanque(Code)) : QString());
}

// The EDI partner of the dossier: the one its parameters name, else the firm's only one.
void TFormEDITVA::AfficherPartenaireEDI() {
  const std::string partenaire = ValeurRequete("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE", "PAR_INFO_TRANS");
  // This text is shown when no partner is found, and BitBtnOkClick also hands it to the checks as
  // PartenaireLibelle.
  std::string libelle = "!!!!! NON RENSEIGNE !!!!!";
  int32_t code = 0;
  bool trouve = false;
  // An empty or non-numeric parameter skips the search. A number that the partner table does not
  // hold ends in the same place, with trouve false.
  if (TryStrToInt(Trim(partenaire), code)) {
    std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT TEDI_RS, TEDI_JURIDIQUE FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d", code));
    trouve = !t->Eof();
    if (trouve) libelle = t->FieldByName("TEDI_RS").AsString() + " - " + t->FieldByName("TEDI_JURIDIQUE").AsString();
  }
  if (!trouve) {
    // The only partner known to the firm becomes the dossier's.
    std::unique_ptr<TKELQuery> t =
        KELBdd::CreerRequete("DB_C_COMPTA", "SELECT TEDI_CODE, TEDI_RS, TEDI_JURIDIQUE FROM TRANSFERT_EDILIASSE");
    std::vector<std::pair<int32_t, std::string>> lignes;
    // Two rows are enough to know that the partner is not the only one, so the reading stops
    // there.
    for (; !t->Eof() && lignes.size() < 2; t->Next())
      lignes.emplace_back(t->FieldByName("TEDI_CODE").AsInteger(),
                          t->FieldByName("TEDI_RS").AsString() + " - " + t->FieldByName("TEDI_JURIDIQUE").AsString());
    t.reset();
    if (lignes.size() == 1) {
      code = lignes[0].first;
      libelle = lignes[0].second;
      // The choice is written to the dossier, so merely opening the window can set its partner.
      EcrireParametreDossier("DB_D_COMPTA", "PAR_INFO_TRANS", SqlEDITVA().Texte(std::to_string(code)));
    } else {
      // The code may still hold a number that was read from the parameters but not found; it is
      // cleared so that the generation does not receive an unknown partner.
      code = 0;
    }
  }
  EditINFOTRANS->setText(QString::fromStdString(libelle));
  FGeneration.PartenaireEDI = code;
}

// Fills the window from the request, the dossier and the firm, and resets what a previous opening
// left in FGeneration. Demande must have been called. The end of the method depends on its order:
// options, then mail boxes, then the tax-office recipient.
void TFormEDITVA::InitialiserFenetre() {
  Ouverture = true;
  const std::string reference = LireReferenceObligationFiscale("TVA");
  // A dossier without a stored reference is offered "TVA1"; BitBtnOkClick stores the reference
  // once a sending succeeds.
  EditRefFiscale->setText(QString::fromStdString(reference.empty() ? std::string("TVA1") : reference));
  // March 2024 is shown as "03/2024". BitBtnOkClick removes the slash to build the file stem under
  // which an earlier sending is searched.
  MaskEditDeclaration->setText(QString::fromStdString(Format("%.2d/%.4d", MoisGen, AnneeGen)));
  {
    // A perimeter declaration is of a year and pays nothing; a member or head of a single taxable person makes
    // no test exchange.
    const bool essai = Assujetti != 2 && Assujetti != 3 && !PerimetreAssujettiUnique;
    CheckBoxESSAI->setVisible(essai);
    // A hidden box keeps its tick, and the generation reads the tick: it has to be cleared too.
    if (!essai) CheckBoxESSAI->setChecked(false);
    FFormulaire->setRowVisible(MaskEditDateRedressement, essai);
    FFormulaire->setRowVisible(MaskEditDate3514, essai);
    GroupBoxBanques->setVisible(!PerimetreAssujettiUnique);
    MaskEditDeclaration->setVisible(!PerimetreAssujettiUnique);
    EditAnneePerimetre->setVisible(PerimetreAssujettiUnique);
    EditAnneePerimetre->setText(PerimetreAssujettiUnique ? QString::number(AnneeGen) : QString());
  }
  // The layouts' year whose zone table and pages the generation reads, for the window and the unattended run.
  FGeneration.MillesimeLiasseTVAEncours = MillesimeLiasseTVA(AnneeGen);
  // An instalment of the simplified regime is due the month after the declared one, in the declared year.
  MaskEditDate3514->clear();
  MaskEditDateDebRattachement->clear();
  MaskEditDateFinRattachement->clear();
  GroupBoxPeriodeRattachement->setVisible(AcompteRegimeST());
  if (AcompteRegimeST()) {
    // June 2024 gives "07/2024". December stays at "12/2024", as the due date does not leave the
    // declared year.
    MaskEditDate3514->setText(QString::fromStdString(Format("%.2d/%.4d", MoisGen < 12 ? MoisGen + 1 : 12, AnneeGen)));
    TDateTime debut = 0, fin = 0;
    PeriodeRattachement(ExercicesRattachementDossier(RegimeTVA), EncodeDate(AnneeGen, std::max(1, MoisGen), 1), debut, fin);
    // A zero date means that no period was found; the field then stays blank for the user to fill.
    if (debut != 0) MaskEditDateDebRattachement->setText(QString::fromStdString(DateToStr(debut)));
    if (fin != 0) MaskEditDateFinRattachement->setText(QString::fromStdString(DateToStr(fin)));
  }
  // The refund: nothing chosen; offered only for a return that asks one.
  CheckBoxRbtTVA->setChecked(false);
  EditBqeRbtTva->setProperty("BQE_CODE", 0);
  EditBqeRbtTva->clear();
  // These flags live in the generation object, which outlasts one opening; for a perimeter
  // declaration nothing below sets them again.
  FGeneration.RbtTVA = FGeneration.DeclarationTIC = FGeneration.ExisteRefCa3Marge = false;
  if (!PerimetreAssujettiUnique) {
    int32_t genre = 1;
    // The two instalment cases are tested first because they depend on the kind of declaration,
    // whereas the tests after them look only at the type of the regime. What matches none keeps 1.
    // An empty RegimeTVA falls back on the dossier's regime.
    if (AcompteRegimeST()) genre = 0;
    else if (AcompteRegimeAST()) genre = 4;
    else if (TypeTVARegime(RegimeTVA.empty() ? DataModuleBDDCommun().EnregDossier().DOS_REG : RegimeTVA) == TTypeTVA::ttvaCA12) genre = 2;
    else if (TypeTVARegime(RegimeTVA.empty() ? DataModuleBDDCommun().EnregDossier().DOS_REG : RegimeTVA) == TTypeTVA::ttvaCA12A) genre = 3;
    FGeneration.RbtTVA = EstRemboursementDemande(MoisGen, AnneeGen, genre, Assujetti, GroupeTVA);
    FGeneration.DeclarationTIC = ExisteAnnexeTIC(AnneeGen, MoisGen, Assujetti, GroupeTVA);
    // The annex lines of the margin scheme carry VAT: the annex is then due even without an amount on line 29.
    FGeneration.ExisteRefCa3Marge =
        TypeTVARegime(RegimeTVA.empty() ? DataModuleBDDCommun().EnregDossier().DOS_REG : RegimeTVA) == TTypeTVA::ttvaCA3 &&
        ExisteMontantLignes62x(AnneeGen, MoisGen, Assujetti, GroupeTVA);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxRembTVA, LabelTexteRbtTVA, CheckBoxRbtTVA, GroupBoxRbtTVA})
    w->setVisible(FGeneration.RbtTVA);
  // A return that asks for a refund starts with the transfer ticked; the user may take it back.
  CheckBoxRembTVA->setChecked(FGeneration.RbtTVA);
  // setChecked does not emit clicked, so the handler is called to put the dependent controls in
  // their state.
  CheckBoxRembTVAClick();
  // The time is taken once, so that the date, the hour and the sender's reference agree even if
  // midnight passes in between.
  const TDateTime maintenant = Now();
  MaskEditDate->setText(QString::fromStdString(DateToStr(maintenant)));
  MaskEditHeure->setText(QString::fromStdString(FormatDateTime("hh:nn", maintenant)));
  const std::string cle = "(CAB_CODE = " + SqlEDITVA().Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " +
                          SqlEDITVA().Texte(CodeDossierEnCours()) + ")";
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_REG, DOS_REG_AU, DOS_SIREN, DOS_NIC, DOS_SIREN_AU FROM DOSSIER WHERE " + cle);
  auto dossier = [&d](const char* c) { return d->Eof() ? std::string() : d->FieldByName(c).AsString(); };
  const bool siren = PerimetreAssujettiUnique || Assujetti == 3;
  // The single taxable person has a regime of its own in DOS_REG_AU; otherwise the request's
  // regime applies. If that is blank, the dossier's DOS_REG is the last resort.
  std::string regime = siren ? dossier("DOS_REG_AU") : RegimeTVA;
  if (Trim(regime).empty()) regime = dossier("DOS_REG");
  EditCodeRegime->setText(QString::fromStdString(regime));
  LabelSIRET->setText(siren ? "SIREN :" : "SIRET :");
  // A SIRET is the SIREN followed by the NIC; the single taxable person is identified by its SIREN
  // alone.
  EditSIRET->setText(QString::fromStdString(siren ? dossier("DOS_SIREN_AU") : dossier("DOS_SIREN") + dossier("DOS_NIC")));
  d.reset();
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAB_DATE_CPT, CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                         SqlEDITVA().Texte(CodeCabinetEnCours()));
  const TDateTime dateCpt = c->Eof() ? 0 : c->FieldByName("CAB_DATE_CPT").AsDateTime();
  const int32_t numero = c->Eof() || c->FieldByName("CAB_NUM_GEN_JOUR").IsNull() ? 0 : c->FieldByName("CAB_NUM_GEN_JOUR").AsInteger();
  c.reset();
  // The date and number are the ones CompterEnvoiDirect updates, which is why that counter must
  // advance after a direct sending: the next opening builds its reference from it.
  EditRefEmet->setText(QString::fromStdString(ReferenceEmetteurEDITVA(maintenant, dateCpt, numero)));
  // The firm's approval number, alias and signature.
  std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAB_NUM_AGR_DGI, CAB_ALIAS_TEDECO, CAB_SIGNE FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                         SqlEDITVA().Texte(CodeCabinetEnCours()));
  auto cab = [&p](const char* c) { return p->Eof() ? std::string() : p->FieldByName(c).AsString(); };
  FGeneration.CAB_AGREMENT_DGI = cab("CAB_NUM_AGR_DGI");
  // The alias is padded on the left to eight characters: "ABC" becomes five blanks followed by
  // "ABC".
  FGeneration.AliasTDFC = Format("%8s", cab("CAB_ALIAS_TEDECO"));
  // A firm without a parameter row counts as not signed.
  const bool signe = !p->Eof() && p->FieldByName("CAB_SIGNE").AsBoolean();
  p.reset();
  (signe ? RadioSigne : RadioNonSigne)->setChecked(true);
  AfficherPartenaireEDI();
  // The approved body of the dossier's parameters.
  std::unique_ptr<TKELQuery> par = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_ID_OGA, PAR_NUMADH FROM PARAMETRE");
  std::string oga = par->Eof() ? std::string() : Trim(par->FieldByName("PAR_ID_OGA").AsString());
  // The parameters hold "0" for a dossier without an approved body, which the rest of the window
  // expects as an empty code.
  if (oga == "0") oga.clear();
  FGeneration.OGADossier = oga;
  FGeneration.OGANumAdh = par->Eof() ? std::string() : Trim(par->FieldByName("PAR_NUMADH").AsString());
  par.reset();
  LabelEnvoiDirectDGI->hide();
  LabelEnvoiDirectOGA->hide();
  {
    const QSignalBlocker a(CheckBoxDestDGI), b(CheckBoxDestOGA);
    // An instalment or a perimeter declaration does not go to the OGA. The box is disabled as well
    // as unticked, and the checks receive both states.
    if (AcompteTVA || PerimetreAssujettiUnique) {
      CheckBoxDestOGA->setEnabled(false);
      CheckBoxDestOGA->setChecked(false);
      for (QWidget* w : std::initializer_list<QWidget*>{StaticTextNomOGA, LabelEnvoiDirectOGA, XPBitBtnModifierOGA}) w->setEnabled(false);
    } else {
      AfficherDestinataireOGA(FGeneration.OGADossier);
      CheckBoxDestOGA->setEnabled(true);
      XPBitBtnModifierOGA->setEnabled(true);
      // Ticked by default only with a known OGA that is not of the direct type, since the window
      // does not support direct sending to an OGA.
      CheckBoxDestOGA->setChecked(!FGeneration.OGAEnvoiDirect && !FGeneration.OGADossier.empty());
      StaticTextNomOGA->setEnabled(CheckBoxDestOGA->isChecked());
      LabelEnvoiDirectOGA->setEnabled(CheckBoxDestOGA->isChecked());
    }
    CheckBoxDestDGI->setChecked(true);
    XPBitBtnModifierDGI->setEnabled(true);
    LabelEnvoiDirectDGI->setEnabled(true);
  }
  // Must come before AfficherDestinataireDGI, because it restores the tax-office code that method
  // looks up, and before OptionsMail, which may overrule the remembered mail box.
  RestaurerOptions();
  // No focus is set in an unattended run, nor for a perimeter declaration, whose account fields
  // are hidden.
  if (!EnvoieAuto && !PerimetreAssujettiUnique) EditMonnaieRestantDu->setFocus();
  OptionsMail();
  AfficherDestinataireDGI();
  Ouverture = false;
}

// Adapts the two sending boxes to the means at hand: firm portal, company access or plain mail. It
// runs after RestaurerOptions and has the last word on their ticks.
void TFormEDITVA::OptionsMail() {
  auto parPortail = [this] {
    if (CabinetUtiliseJDC()) {
      CheckBoxEmail->setText("Envoi par WebService à JeDeclare");
      // With JeDeclare the sending is ticked at each opening, whatever was remembered; with ASPOne
      // the remembered choice stands.
      CheckBoxEmail->setChecked(true);
    } else {
      CheckBoxEmail->setText("Envoi par WebService à ASPOne");
    }
  };
  CheckBoxEmail->setEnabled(true);
  CheckBoxEmail->show();
  if (DataModuleBDDCommun().ModeAccesClient()) {
    // A company sends only through a portal account of its own, or through the firm's when one of the firm's
    // collaborators works inside the company's access.
    if (CabinetAvecPortailEDI() && (DossierAvecCompteJDC() || DossierAvecCompteASPOne() ||
                                    (ConnexionCollaborateur().AccesCollabComptaEntWeb() && CabinetAvecCompteEDI()))) {
      parPortail();
    } else {
      // Without a usable portal account a company can only create the file: the box is unticked
      // and cannot be ticked.
      CheckBoxEmail->setEnabled(false);
      CheckBoxEmail->setChecked(false);
    }
    // In company access there is no client to write to. The tick must go as well, since
    // BitBtnOkClick tests the box's state and not its visibility.
    CheckBoxEnvoiClient->hide();
    CheckBoxEnvoiClient->setChecked(false);
    return;
  }
  // With this mail client the window offers no mail sending of its own; the portal sending, which
  // does not go through it, stays available.
  const bool lumo = ClientMessagerieParDefaut() == NomClientMessagerieLumo;
  if (CabinetAvecPortailEDI()) {
    parPortail();
    CheckBoxEnvoiClient->setVisible(!lumo);
    if (lumo) CheckBoxEnvoiClient->setChecked(false);
    return;
  }
  CheckBoxEmail->setText("Envoi par e-mail au(x) destinataire(s)");
  CheckBoxEmail->setVisible(!lumo);
  CheckBoxEnvoiClient->setVisible(!lumo);
  if (lumo) {
    CheckBoxEmail->setChecked(false);
    CheckBoxEnvoiClient->setChecked(false);
  }
}

// Reads the "name=value" rows of INFOS_FENETRE and rebuilds the split of the payment over the
// accounts. Banks are remembered, amounts are not: they are worked out again from what this
// declaration owes.
void TFormEDITVA::RestaurerOptions() {
  const KELValSQL& q = SqlEDITVA();
  // The amount due on the first account, none on the others, until the remembered banks say otherwise.
  const Currency du = APayer < Currency() ? Currency() : APayer;
  Currency montants[3] = {du, Currency(), Currency()};
  int32_t banques[3] = {0, 0, 0};
  std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = " + q.Texte(objectName().toStdString()));
  for (; !r->Eof(); r->Next()) {
    std::string valeur = r->FieldByName("IF_INFO").AsString();
    // The extraction leaves the rest of the row in valeur: "BQE_CODE1=12" gives the name
    // "BQE_CODE1" and the value "12".
    const std::string nom = KELChaine::ExtraireEltSyntaxical(valeur, '=');
    // Exactly BQE_CODE1 to BQE_CODE3 are accepted. The last character then gives the index, '1'
    // for 0 and '3' for 2, so the test also protects the arrays.
    if (nom.rfind("BQE_CODE", 0) == 0 && nom.size() == 9 && nom[8] >= '1' && nom[8] <= '3') {
      int32_t code = 0;
      if (valeur.empty() || valeur == "0" || !TryStrToInt(valeur, code)) continue;
      // Only a bank of this dossier is taken back.
      const std::string existe = ValeurRequete(
          "DB_C_COMMUN", Format("SELECT COUNT(*) AS NB FROM BANQUE WHERE (BQE_CODE = %d) AND (DOS_CODE = %s) AND (CAB_CODE = %s)",
                                code, q.Texte(CodeDossierEnCours()), q.Texte(CodeCabinetEnCours())),
          "NB");
      // A bank deleted since, or one that belongs to another dossier, is dropped.
      if (existe == "0") continue;
      const int i = nom[8] - '1';
      banques[i] = code;
      // A remembered second or third account starts with one euro, which the user adjusts. The
      // amount only has to differ from zero, as the two account boxes are ticked from it below.
      // With nothing to pay, no extra account is opened.
      if (i > 0 && APayer != Currency()) montants[i] = Currency::DepuisEntier(1);
    } else if (nom == "CODE_DEST") {
      // This only stores the code; InitialiserFenetre looks the recipient up afterwards.
      FGeneration.DGIDossier = valeur;
    } else if (nom.rfind("BQE_MTT", 0) == 0) {
      // The saved amounts belong to the declaration they were typed for and are not taken back.
      continue;
    } else if (auto* c = findChild<QCheckBox*>(QString::fromStdString(nom))) {
      // The account boxes are left out because they must follow the amounts worked out below, not
      // the state saved with another declaration.
      if (c != CheckBox2ndCpte && c != CheckBox3emeCpte) c->setChecked(valeur == q.Booleen(true));
    }
  }
  r.reset();
  // Accounts are filled without gaps: if the first bank is gone, the other two fall with it, and a
  // missing second bank removes the third. The comma keeps both resets under the same condition.
  if (banques[0] == 0) banques[1] = banques[2] = 0, montants[1] = montants[2] = Currency();
  if (banques[1] == 0) banques[2] = 0, montants[2] = Currency();
  // The first account carries the remainder, so the total stays the amount due: 500 with three
  // remembered banks gives 498, 1 and 1; with one bank, 500, 0 and 0.
  montants[0] = du - montants[1] - montants[2];
  // Banks and amounts are in place before the box handler runs below, because it clears the
  // accounts whose box is not ticked.
  for (int i = 0; i < 3; ++i) ChoisirBanque(i + 1, banques[i]);
  EditMonnaieRestantDu->setText(TexteMontant(montants[0]));
  EditMonnaiePrel2->setText(TexteMontant(montants[1]));
  EditMonnaiePrel3->setText(TexteMontant(montants[2]));
  CheckBox2ndCpte->setChecked(montants[1] != Currency());
  CheckBox3emeCpte->setChecked(montants[2] != Currency());
  // Called by hand since setChecked does not emit clicked; it ends by calling the third account's
  // handler, so one call settles both rows.
  CheckBox2ndCpteClick();
  // A dossier that never saved a recipient uses the code "DGI".
  if (FGeneration.DGIDossier.empty()) FGeneration.DGIDossier = "DGI";
}

void TFormEDITVA::SauverOptions() {
  const KELValSQL& q = SqlEDITVA();
  const std::string fenetre = q.Texte(objectName().toStdString());
  // The options are replaced at once: a failure keeps the ones remembered before.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  // All rows of the window are deleted and written again, so an option no longer in the list below
  // disappears from the dossier.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM INFOS_FENETRE WHERE (IF_FENETRE = " + fenetre + ")");
  // The names are the contract with RestaurerOptions: a box's option must bear its object name,
  // and the bank and recipient options the exact names tested there.
  const std::vector<std::string> options = {
      "CheckBoxEmail=" + q.Booleen(CheckBoxEmail->isChecked()),
      "BQE_CODE1=" + std::to_string(Banque(1)),
      "BQE_CODE2=" + std::to_string(Banque(2)),
      "BQE_CODE3=" + std::to_string(Banque(3)),
      "BQE_MTT1=" + KELValSQL::Monnaie(Montant(EditMonnaieRestantDu)),
      "BQE_MTT2=" + KELValSQL::Monnaie(Montant(EditMonnaiePrel2)),
      "BQE_MTT3=" + KELValSQL::Monnaie(Montant(EditMonnaiePrel3)),
      "CheckBox2ndCpte=" + q.Booleen(CheckBox2ndCpte->isChecked()),
      "CheckBox3emeCpte=" + q.Booleen(CheckBox3emeCpte->isChecked()),
      "CODE_DEST=" + FGeneration.DGIDossier};
  for (const std::string& o : options)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (" + fenetre + ", " + q.Texte(o) + ")");
  // Ends the block; an exception before this point leaves it unfinished, and the deletion above
  // does not stand.
  bloc.Terminer();
}

void TFormEDITVA::CheckBox2ndCpteClick() {
  // A further account can only share an amount, so with nothing on the first one the tick is
  // refused.
  if (Montant(EditMonnaieRestantDu) == Currency()) {
    CheckBox2ndCpte->setChecked(false);
    ChoisirBanque(2, 0);
  }
  if (!CheckBox2ndCpte->isChecked()) {
    EditMonnaiePrel2->setText("0,00");
    ChoisirBanque(2, 0);
    // Unticked before the third handler is called below, so that it clears the third account's
    // bank and amount in the same click.
    CheckBox3emeCpte->setChecked(false);
  }
  const bool coche = CheckBox2ndCpte->isChecked();
  CheckBox3emeCpte->setVisible(coche);
  EditIntBqe2->setVisible(coche);
  BitBtnChoixBqe2->setVisible(coche);
  EditMonnaiePrel2->setVisible(coche);
  // Both rows always move together: the third is settled after the second has its final state.
  CheckBox3emeCpteClick();
}

void TFormEDITVA::CheckBox3emeCpteClick() {
  if (!CheckBox3emeCpte->isChecked()) {
    EditMonnaiePrel3->setText("0,00");
    ChoisirBanque(3, 0);
  }
  // The third account needs an amount on the second. Code that fills both must therefore write the
  // second amount before it ticks the third box.
  if (Montant(EditMonnaiePrel2) == Currency()) CheckBox3emeCpte->setChecked(false);
  const bool coche = CheckBox3emeCpte->isChecked();
  EditIntBqe3->setVisible(coche);
  BitBtnChoixBqe3->setVisible(coche);
  EditMonnaiePrel3->setVisible(coche);
}

// Entry point of the unattended run: fills the window as at an opening, replaces the remembered
// payment with the caller's and starts the generation. EnvoieAuto must already be set, or the run
// would ask its questions on screen.
void TFormEDITVA::InitialiserEDITVASansFenetre(bool EnvoieClient, int32_t CodeBanque, Currency MontantPrelevement,
                                               int32_t CodeBanque2, Currency MontantPrelevement2, int32_t CodeBanque3,
                                               Currency MontantPrelevement3) {
  ListeErreur.clear();
  InitialiserFenetre();
  CheckBoxEnvoiClient->setChecked(EnvoieClient);
  // The one-euro amounts proposed by RestaurerOptions are cleared; left in place, they would be
  // debited without the caller having asked for them.
  EditMonnaiePrel2->setText("0,00");
  EditMonnaiePrel3->setText("0,00");
  // With bank 0 the caller leaves the first account as the opening restored it, amount included.
  if (CodeBanque != 0) {
    ChoisirBanque(1, CodeBanque);
    EditMonnaieRestantDu->setText(TexteMontant(MontantPrelevement));
  }
  if (CodeBanque2 != 0) {
    CheckBox2ndCpte->setChecked(true);
    CheckBox2ndCpteClick();
    // The handler may have refused the tick: with nothing on the first account, bank 2 and its
    // amount are ignored instead of staying in hidden fields.
    if (CheckBox2ndCpte->isChecked()) {
      ChoisirBanque(2, CodeBanque2);
      EditMonnaiePrel2->setText(TexteMontant(MontantPrelevement2));
    }
  }
  if (CodeBanque3 != 0) {
    CheckBox3emeCpte->setChecked(true);
    CheckBox3emeCpteClick();
    // The same test as above; the third account is refused when the second amount is zero, which
    // is why account 2 is filled first.
    if (CheckBox3emeCpte->isChecked()) {
      ChoisirBanque(3, CodeBanque3);
      EditMonnaiePrel3->setText(TexteMontant(MontantPrelevement3));
    }
  }
  // The result is not passed on; the messages of the run are left for the caller in ListeErreur.
  BitBtnOkClick();
}

// Finds the control to focus from the beginning of a check's message. The texts must match the
// opening words of those messages exactly: a reworded message simply gets no focus.
QWidget* TFormEDITVA::ControleDuMessage(const std::string& Message) const {
  const std::pair<const char*, QWidget*> controles[] = {
      {"Un destinataire OGA", CheckBoxDestOGA},
      {"Attention, Aucun destinataire", CheckBoxDestDGI},
      {"Le régime de TVA", EditCodeRegime},
      {"Référence d'obligation fiscale", EditRefFiscale},
      {"Il faut sélectionner un partenaire", BitBtnINFO},
      {"La date du redressement", MaskEditDateRedressement},
      {"Le chemin de création", EditCheminCreation},
      {"Le numéro de SIRE", EditSIRET},
      {"Aucune code régime", EditCodeRegime},
      {"Le numéro de référence émetteur", EditRefEmet},
      {"Attention, le(s) montant(s)", EditMonnaieRestantDu},
      {"Attention, vous n'avez pas sélectionné de banque", BitBtnChoixBqe1},
      {"Attention, le premier montant", EditMonnaieRestantDu}};
  // The beginning alone is compared, so one entry can serve several endings: "Le numéro de SIRE"
  // matches both SIRET and SIREN.
  for (const auto& [debut, controle] : controles)
    if (Message.rfind(debut, 0) == 0) return controle;
  return nullptr;
}

void TFormEDITVA::AfficherMessageEDITVA(const std::string& Texte) {
  // The dossier's code is put in front because a caller may gather the messages of several
  // dossiers. BitBtnOkClick also counts this list to decide whether an unattended run goes on.
  if (EnvoieAuto) ListeErreur.push_back("[" + CodeDossierEnCours() + "] " + Texte);
  else AfficherMessage(Texte, mtWarning, mbOKSeul);
}

void TFormEDITVA::SupprimerFichiers() {
  std::error_code ec;
  // Errors are ignored, and removing a file that is already gone is not one, so this may be called
  // twice in the same run.
  for (const std::string& f : FGeneration.ListeFicGen) fs::remove(f, ec);
}

// The whole run: checks, generation, control, confirmation, filing and sending, then recording. It
// returns false without closing the window if stopped before the confirmation; after it, the
// window closes whatever the outcome.
bool TFormEDITVA::BitBtnOkClick() {
  TGenerationEDITVA& g = FGeneration;
  // The generation object is shared by successive clicks in the same window, so the results of a
  // refused run must be cleared first.
  g.ListeErreursEDI.clear();
  g.ListeFicGen.clear();
  g.ErreurFichier = false;
  g.GenerationRbtTVA = g.Generation3310MAU = g.GenerationTIC = false;
  g.CptFormulaire3310MAU = 0;
  g.NomDB = "DB_D_COMPTA";

  TControleEDITVA v;
  // Direct sending has no EDI partner.
  v.ModePartenaire = !EnvoiDirectDGI();
  {
    // The suffix separates the kinds of declaration of one period: "AC" for an instalment, "GR"
    // for a group, "DGI" for a direct sending. A direct group instalment gives "ACGRDGI", an
    // ordinary return an empty suffix.
    const std::string suffixe = std::string(AcompteTVA ? "AC" : "") + (GroupeTVA ? "GR" : "") + (EnvoiDirectDGI() ? "DGI" : "");
    // The stem joins the file name and the period without its slash: "ABC" and "03/2024" give
    // "ABC032024".
    v.DejaTeleregle = EnvoiEDITVADejaTeleregle(CodeCabinetEnCours(), CodeDossierEnCours(),
                                               (NomFic.empty() ? RepertoireDossierEnCours() : NomFic) +
                                                   StringReplace(MaskEditDeclaration->text().toStdString(), "/", "", rfReplaceAll),
                                               suffixe, v.MontantTeleregle);
  }
  v.DGICochee = CheckBoxDestDGI->isChecked();
  v.OGACochee = CheckBoxDestOGA->isChecked();
  // Tells a box the window has disabled, for an instalment or a perimeter, from one the user left
  // unticked.
  v.OGAActive = CheckBoxDestOGA->isEnabled();
  v.DossierAvecOGA = !FGeneration.OGADossier.empty();
  v.CodeRegime = EditCodeRegime->text().trimmed().toStdString();
  v.RefFiscale = EditRefFiscale->text().toStdString();
  v.PartenaireLibelle = EditINFOTRANS->text().toStdString();
  v.DateRedressement = MaskEditDateRedressement->text().toStdString();
  v.CheminCreation = EditCheminCreation->text().toStdString();
  v.Siret = EditSIRET->text().toStdString();
  v.RefEmet = EditRefEmet->text().toStdString();
  v.Perimetre = PerimetreAssujettiUnique;
  v.Assujetti = Assujetti;
  v.Interactif = !EnvoieAuto;
  // COUNT returns a row even when there is no return for the period, so stoi receives "0" and not
  // an empty text, on which it would throw.
  v.NbRetours = std::stoi(ValeurRequete(
      "DB_D_COMPTA", Format("SELECT COUNT(*) AS NB_ENREG FROM CERFA_TVA WHERE ((CT_ANNEE = %d) AND (CT_MOIS = %d))", AnneeGen, MoisGen),
      "NB_ENREG"));
  v.Montant1 = Montant(EditMonnaieRestantDu);
  v.Montant2 = Montant(EditMonnaiePrel2);
  v.Montant3 = Montant(EditMonnaiePrel3);
  v.APayer = APayer;
  v.Banque1 = Banque(1);
  // The first function reports a refusal, the second asks a yes or no question. A false result
  // leaves the window open, with nothing generated yet.
  if (!ControlerEDITVA(v,
                       [this](const std::string& m) {
                         AfficherMessageEDITVA(m);
                         // The focus goes to the faulty field once the message is closed; an
                         // unattended run has no window to point at.
                         if (QWidget* c = EnvoieAuto ? nullptr : ControleDuMessage(m)) c->setFocus();
                       },
                       [](const std::string& q) { return AfficherMessage(q, mtWarning, mbYesNo) == mrYes; }))
    return false;

  // The window's values to the generator.
  g.AnneeGen = AnneeGen;
  g.MoisGen = MoisGen;
  g.Assujetti = Assujetti;
  g.AcompteTVA = AcompteTVA;
  g.GroupeTVA = GroupeTVA;
  g.RegimeTVA = RegimeTVA;
  g.PerimetreAssujettiUnique = PerimetreAssujettiUnique;
  g.EnvoieAuto = EnvoieAuto;
  g.MaskEditDeclaration = MaskEditDeclaration->text().toStdString();
  g.MaskEditDate = MaskEditDate->text().toStdString();
  g.MaskEditHeure = MaskEditHeure->text().toStdString();
  // Taken from the checked structure rather than from the controls, so that the file carries the
  // very values that passed the checks.
  g.EditRefEmet = v.RefEmet;
  g.EditRefFiscale = v.RefFiscale;
  g.EditCodeRegime = v.CodeRegime;
  g.EditCheminCreation = v.CheminCreation;
  g.MaskEditDateRedressement = v.DateRedressement;
  g.MaskEditDate3514 = MaskEditDate3514->text().trimmed().toStdString();
  g.MaskEditDateDebRattachement = MaskEditDateDebRattachement->text().trimmed().toStdString();
  g.MaskEditDateFinRattachement = MaskEditDateFinRattachement->text().trimmed().toStdString();
  g.CheckBoxESSAI = CheckBoxESSAI->isChecked();
  // The radio pair becomes an index: 0 for signed, 1 for not signed.
  g.RadioGroupSIGNE = RadioNonSigne->isChecked() ? 1 : 0;
  g.CheckBoxDestDGI = v.DGICochee;
  g.CheckBoxDestOGA = v.OGACochee;
  g.EditIntBqe1 = Banque(1);
  g.EditIntBqe2 = Banque(2);
  g.EditIntBqe3 = Banque(3);
  g.EditMonnaieRestantDu = v.Montant1;
  g.EditMonnaiePrel2 = v.Montant2;
  g.EditMonnaiePrel3 = v.Montant3;
  g.CheckBox2ndCpte = CheckBox2ndCpte->isChecked();
  // The tick counts only if the return asks for a refund; RbtTVA was settled when the window was
  // filled.
  g.CheckBoxRembTVA = g.RbtTVA && CheckBoxRembTVA->isChecked();
  // Bank 0 means that no account is given for the refund, which is the case as soon as one of the
  // two boxes is unticked.
  g.BanqueRemboursement = g.CheckBoxRembTVA && CheckBoxRbtTVA->isChecked() ? EditBqeRbtTva->property("BQE_CODE").toInt() : 0;
  g.CheckBox3emeCpte = CheckBox3emeCpte->isChecked();
  g.NomFic = NomFic.empty() ? RepertoireDossierEnCours() : NomFic;
  g.DGIEnvoiDirect = EnvoiDirectDGI();
  // A direct sending carries the firm's approval number; through a partner, a control reference.
  g.EditRefSysteme = g.DGIEnvoiDirect ? g.CAB_AGREMENT_DGI : FormaterElementEDI(std::to_string(GenererReferenceControle()), 7);
  {
    // The route and the type of the firm decide which approval number and version are written into
    // the interchange.
    const TIdentiteEDITVA::TMode& mode = Identite.Mode(g.DGIEnvoiDirect, DataModuleBDDCommun().EnregCabinet().CAB_TYPE == 'E');
    g.NOM_EDITEUR_TDFC = Identite.Editeur;
    g.NOM_LOGICIEL = Identite.Logiciel;
    g.NUMERO_AGREMENT_TDFC = mode.Agrement;
    g.VERSION_LOG = mode.Version;
  }
  // Shown to the user once it is known: the reference is set anew at each run.
  EditRefSysteme->setText(QString::fromStdString(g.EditRefSysteme));
  // A folder set beforehand is respected; the system's one is only the default.
  if (g.RepertoireTemporaire.empty()) g.RepertoireTemporaire = fs::temp_directory_path().string();

  if (EnvoieAuto) {
    Generer(g);
  } else {
    TAttente attente("AttenteEDITVA");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [this, &g](TAttente*) { Generer(g); };
    // The generator reports its progress through functions that refer to the local wait window.
    g.SurTitreAttente = [&attente](const std::string& Titre) { attente.SetTitre(Titre); };
    g.SurTexteAttente = [&attente](const std::string& Texte) { attente.SetTexte(Texte); };
    // Clears those functions on every way out, exceptions included: the generator outlives the
    // wait window and would otherwise call into a destroyed object.
    struct TOublier {
      TGenerationEDITVA& G;
      ~TOublier() { G.SurTitreAttente = G.SurTexteAttente = nullptr; }
    } oublier{g};
    try {
      attente.Executer();
    } catch (const EAbort&) {
      // The wait window said what failed: a file written halfway is neither shown nor sent.
      SupprimerFichiers();
      return false;
    }
  }
  if (EnvoieAuto) {
    // Only messages of the error type are passed on to the caller's list, where they add to those
    // of the checks.
    for (const auto& m : g.ListeErreursEDI)
      if (m && m->TypeMessageEDI == tmErreur) AfficherMessageEDITVA(m->LibelleErreur1);
    // One message does not stop an unattended run; two do.
    if (ListeErreur.size() > 1) {
      // The files are still in the temporary folder at this point, so nothing is left in the
      // creation folder.
      SupprimerFichiers();
      return false;
    }
  } else if (!ControlerGeneration(g)) {
    SupprimerFichiers();
    return false;
  }

  // Two results are kept apart: succes falls on a refusal as well as on a failed copy or sending,
  // confirme on a refusal only. The daily counter below needs the difference.
  bool succes = true, confirme = true;
  if (!EnvoieAuto) {
    try {
      // Done before the question, so that the address is known by the time the user confirms the
      // sending.
      ControlerEmailTva();
    } catch (const EGestion& e) {
      // Nothing can be sent for a firm that is gone: nothing is kept either.
      AfficherMessageEDITVA(e.what());
      SupprimerFichiers();
      return false;
    }
    const std::string question =
        CheckBoxEmail->isChecked()
            ? std::string("La génération est terminée, confirmez-vous effectuer l'envoi du/des fichier(s) ?")
            : "La génération est terminée, confirmez-vous la création du/des fichier(s) dans le répertoire suivant :\r\n" +
                  v.CheminCreation + " ?\r\n\r\nATTENTION !!! Le(s) fichier(s) n'ont pas été envoyés. Vous devrez effectuer "
                                     "l'envoi ultérieurement.";
    if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes) {
      SupprimerFichiers();
      // The method does not return here: it skips filing and recording, then closes the window.
      succes = false;
      confirme = false;
    }
  }
  if (succes) {
    // In company-access mode a portal sending goes from the temporary folder; the files go afterwards.
    const bool entreprise = DataModuleBDDCommun().ModeAccesClient() && CheckBoxEmail->isChecked();
    // The loop works on references, so a new path is stored in the list itself.
    // EnregistrerEnvoiEDITVA and SecuriserFichiers later find the files where they really are.
    for (std::string& fichier : g.ListeFicGen) {
      const fs::path cible = fs::path(v.CheminCreation) / fs::path(fichier).filename();
      std::error_code ec;
      // Copying a file onto itself would fail, so a file already generated in the creation folder
      // stays where it is.
      if (!entreprise && fs::path(fichier) != cible) {
        fs::copy_file(fichier, cible, fs::copy_options::overwrite_existing, ec);
        if (ec) {
          AfficherMessageEDITVA("Impossible de copier le fichier \"" + fichier + "\" dans \"" + v.CheminCreation + "\" !");
          succes = false;
          // One failed copy stops the loop: the files after it are neither filed nor sent, and
          // none of the run is recorded.
          break;
        }
        // Copied then removed, rather than renamed, which also works when the two folders are on
        // different drives. A temporary file that resists deletion does not matter, so the error
        // is not read.
        fs::remove(fichier, ec);
        fichier = cible.string();
      }
      if (CheckBoxEmail->isChecked()) {
        const std::string description = "télé déclaration TVA " + g.MaskEditDeclaration + " " + RepertoireDossierEnCours();
        if (!EnvoyerFichier(fichier, description, g.CheckBoxESSAI, Identite, EnvoieAuto)) {
          // The loop goes on after a failed sending: the remaining files are still tried, but the
          // run is no longer a success.
          succes = false;
          // Only the mail route needs this message, and only when nobody is watching; the
          // interactive mail has its own window.
          if (EnvoieAuto && !CabinetAvecPortailEDI())
            AfficherMessageEDITVA("Une erreur est survenue lors de la construction de votre mail. \r\nVérifiez qu'un "
                                  "programme de messagerie est bien configuré sur votre poste.");
        }
      }
      // The unattended caller gets each file's control report.
      if (EnvoieAuto) EcrireControlePDF(fichier);
      // succes covers the files so far, so after a first failure the client is no longer told of a
      // filing, even for a file that went through.
      if (succes && CheckBoxEnvoiClient->isEnabled() && CheckBoxEnvoiClient->isChecked()) EnvoyerAuClient(fichier);
    }
  }
  // The number is used up once the sending was confirmed, even if it then failed, so the next file
  // does not bear the same reference. A refused run keeps its number, and an unattended one is
  // always confirmed.
  if (g.DGIEnvoiDirect && (succes || confirme)) CompterEnvoiDirect();
  // Runs after the loop, when the files have reached their final place.
  if (g.DGIEnvoiDirect && CheckBoxSecuFic->isChecked() && CheckBoxDestDGI->isChecked() && succes) SecuriserFichiers();
  if (succes) {
    // The number returned identifies the sending; MemoriserPaiementModuleTVA below uses it, so the
    // order must stay.
    CodeGenEDI = EnregistrerEnvoiEDITVA(g);
    // The portal's deposit identifiers, by which its reports are fetched later, once the rows exist.
    if (CheckBoxEmail->isChecked() && CabinetUtiliseASPOne()) TWSASPOne::RenseignerGUIDDepot();
    // An unattended run uses the caller's banks and must not replace those the user chose.
    if (!EnvoieAuto) SauverOptions();
    const std::string reference = Trim(v.RefFiscale);
    // Written only when it differs from the stored one, and not for a blank field.
    if (!reference.empty() && reference != LireReferenceObligationFiscale("TVA")) EcrireReferenceObligationFiscale("TVA", reference);
    // Only a sent return has a payment to follow: a failed one keeps the number of the last sending.
    if (RegimeTVA == "ST") MemoriserPaiementModuleTVA();
  }
  // A company keeps no local copy of what it sent through the portal, and a failed run leaves no
  // file behind when the dossier has its own JeDeclare account. In the other failures the files
  // stay where they are.
  if ((DataModuleBDDCommun().ModeAccesClient() && CheckBoxEmail->isChecked()) || (!succes && DossierAvecCompteJDC()))
    SupprimerFichiers();
  // accept only makes sense for a window on screen; it closes after a failed sending as well.
  if (!EnvoieAuto && isVisible()) accept();
  return succes;
}

// Fills the VAT assistant's hook with this window, a new one for each request. Demande comes
// before the opening, which reads the request's values.
void InstallerFenetreEDITVA() {
  TFormAssistantTVA::AfficherFeuilleEDITVA = [](const TDemandeEDITVA& Demande) {
    TFormEDITVA f;
    f.Demande(Demande);
    f.AfficherFeuilleEDITVA();
  };
}

}  // namespace kel
