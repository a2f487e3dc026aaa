// The firm record window and its duplication window.
#include "dossier/admin/qt/F_Cabinet.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/DossiersSQL.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/FormIntErreurs.h"
#include "ui/qt/ChoixEnreg.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/GestionDsn.h"

namespace kel {

namespace {

QString QC(const std::string& s) { return QString::fromStdString(s); }
std::string SC(const QLineEdit* e) { return e->text().toStdString(); }
// An inserted row counts as being edited too, so callers can call Edit() only when this is false
// without disturbing an addition in progress.
bool EnEdition(const TMemTable& t) { return t.State() == dsEdit || t.State() == dsInsert; }

// Tells whether a typed character may stay: backspace (8), unaccented letters, digits, and those
// listed in Autres. Backspace has to pass, because the key handlers set a refused character to 0
// and erasing would stop working. 'é' is outside the three ranges and is refused unless Autres
// holds it.
bool Ascii(char32_t c, std::u32string_view Autres) {
  return c == 8 || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         Autres.find(c) != std::u32string_view::npos;
}

// The validator refuses spaces while typing, and an empty text is acceptable. The edit is bound to
// no column: its text reaches the row only through MotsDePasse() and EcrireMotsDePasse().
QLineEdit* MotDePasse(QWidget* Parent) {
  auto* e = new QLineEdit(Parent);
  e->setEchoMode(QLineEdit::Password);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("[^ ]*"), e));
  return e;
}

}  // namespace

TFormCabinet::TFormCabinet(QWidget* Parent) : TFicheCommune(Parent, "FormCabinet", "Cabinet", "CABINET", "TableCABINET") {
  // The passwords of the row being left are written before the table moves. FDeplacement turns
  // this off for moves made by the code itself, which has already saved the row or must not save
  // it.
  FTable->BeforeScroll = [this](TMemTable&) {
    if (!FDeplacement) EcrireMotsDePasse();
  };
  // Does not look at FDeplacement: whatever caused the move, the edits that are bound to no column
  // must be filled again from the new row.
  FTable->AfterScroll = [this](TMemTable&) { ApresDeplacement(); };
  // A type other than "Cabinet" has no conventioned reviewer; the PDF key follows the protection chosen (also
  // told by their choices' clicks).
  FSource.OnDataChange = [this](TDataSource&) {
    // AfficherType can write a column, so it runs here only on a row already in edit. Merely
    // displaying or scrolling a row must not put it into edit.
    if (FDeplacement || !FTable->Active() || FTable->IsEmpty() || !EnEdition(*FTable)) return;
    AfficherType();
    AfficherPDF();
  };
  // Runs the checks of TRegleCabinet on the row and on the password texts, which the row may not
  // hold yet. A refusal shows its message, brings up the tab concerned, gives the focus to the
  // control at fault and stops the post.
  FTable->BeforePost = [this](TMemTable& t) {
    const std::optional<TRefusCabinet> refus = TRegleCabinet::VerifierAvantEnregistrement(t, MotsDePasse(), Contexte);
    if (!refus) return;
    KelMessageDlg::Afficher(refus->Message, mtWarning, mbOKSeul);
    // The tab is found by its displayed title, so the titles given to Page() must stay equal to
    // those the rule returns in Onglet.
    for (QWidget* o : {OngletSignaletique, OngletAutres, OngletJeDeclare, OngletSycomore, OngletNetEntreprises, OngletASPOne})
      if (Onglets->tabText(Onglets->indexOf(o)).toStdString() == refus->Onglet) Onglets->setCurrentWidget(o);
    if (auto it = FChamps.Edits.find(refus->Controle); it != FChamps.Edits.end() && !it->second->isReadOnly())
      it->second->setFocus();
    // The password edits are bound to no column.
    for (QLineEdit* e : {EditMDPWSJdc, EditMDPWSJdcPaie, EditMDPWSASPone})
      if (e->objectName().toStdString() == refus->Controle) e->setFocus();
    // The exception prevents the post and leaves the row in edit. Valider() catches it and returns
    // false, without a second message since the reason has just been shown.
    throw EAbort("");
  };

  auto* principal = new QVBoxLayout(this);
  Onglets = new QTabWidget(this);
  principal->addWidget(Onglets, 1);
  QWidget* page = nullptr;
  // A framed group of the current tab: the fields added next go into it, until Fin gives the tab back.
  QWidget* onglet = nullptr;
  // Redirects both page and FPage, so widgets created directly and fields added through the
  // helpers land in the same group. Only one level is remembered: a second group opened before fin
  // would make fin return to the first group instead of the tab.
  const auto groupe = [this, &page, &onglet](const char* Titre) {
    onglet = page;
    auto* g = new QGroupBox(QString::fromUtf8(Titre), page);
    Formulaire()->addRow(g);
    new QFormLayout(g);
    page = FPage = g;
    return g;
  };
  const auto fin = [this, &page, &onglet] { page = FPage = onglet; };
  // Setting the character to 0 in OnKeyPress discards the key, so no space can be typed in the
  // edit.
  const auto sansBlanc = [](TDBEdit* e) {
    e->OnKeyPress = [](char32_t& c) {
      if (c == U' ') c = 0;
    };
  };

  page = OngletSignaletique = Page(QString::fromUtf8("Signalétique"));
  TDBEdit* code = AjouterEdit("Code", "CAB_CODE", 10);
  code->setReadOnly(true);
  code->CharCase = ecUpperCase;
  // A lower-case letter is moved up by the distance between 'a' and 'A', which is 32: 'b' (98)
  // becomes 'B' (66). Digits and backspace go through unchanged.
  code->OnKeyPress = [](char32_t& c) {
    if (!Ascii(c, U"")) c = 0;
    else if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
  };
  AjouterEdit("Raison sociale", "CAB_RS", 50)->OnKeyPress = [](char32_t& c) {
    if (!Ascii(c, U" _")) c = 0;
  };
  AjouterEdit("Téléphone", "CAB_TEL", 20);
  AjouterEdit("Fax", "CAB_FAX", 20);
  AjouterEdit("Nom de l'expert comptable", "CAB_EXPERT", 30);
  // The event filter sees the edit lose the focus, and QuitterChamp then checks the address.
  AjouterEdit("EMail", "CAB_ADR_EMAIL", 100)->installEventFilter(this);
  AjouterEdit("N°", "CAB_NUM_VOIE", 4);
  AjouterEdit("Nature de la voie", "CAB_NAT_VOIE", 27);
  AjouterEdit("Lieu-dit, hameau...", "CAB_HAMEAU", 32);
  AjouterEdit("Complément", "CAB_CPLT", 32);
  AjouterEdit("Code postal", "CAB_POSTAL", 5);
  AjouterEdit("Ville", "CAB_BUREAU", 27);
  // Shows the country's label while the row holds its code in CAB_PAYS, hence no binding. Being
  // read-only, it changes through ChoisirPays, or through Backspace and Delete caught in
  // eventFilter.
  EditPays = new QLineEdit(page);
  EditPays->setReadOnly(true);
  EditPays->installEventFilter(this);
  AjouterPays(EditPays);
  AjouterEdit("Code de distribution à l'étranger", "CAB_DISTRI_ETRANGER", 30);
  AjouterEdit("SIREN", "CAB_SIREN", 9);
  AjouterEdit("NIC", "CAB_NIC", 5);
  AjouterEdit("FRP", "CAB_FRP", 15);
  // The two lists go by position: "OGA" on screen is "O" in the column. AfficherType depends on
  // "C" being the code of "Cabinet".
  AjouterChoix("Type de société", "CAB_TYPE", {"Cabinet", "OGA", "Entreprise", "Autres"}, {"C", "O", "E", "A"});
  CheckViseur = AjouterCase("Viseur conventionné", "CAB_VISEUR_CONV");
  Choix("CAB_TYPE")->OnClick = [this] { AfficherType(); };

  page = OngletAutres = Page("Autres");
  AjouterChoix("Utilisation Praxova", "CAB_QUIB_CLIENT", {"OUI", "NON"}, {"O", "N"});
  LabelServeurInaccessible = new QLabel(QString::fromUtf8("Impossible d'établir la connexion avec le serveur Praxova"), page);
  LabelServeurInaccessible->setVisible(false);
  Formulaire()->addRow(LabelServeurInaccessible);
  LabelDossierPublie = new QLabel(QString::fromUtf8("Au moins un dossier est publiés sur i-Praxova"), page);
  LabelDossierPublie->setVisible(false);
  Formulaire()->addRow(LabelDossierPublie);
  // "OUI" looks for the dossier codes this firm shares with the other firms of the client component.
  Choix("CAB_QUIB_CLIENT")->OnClick = [this] {
    // Has to come before the label is refreshed: ChoisirOuiPraxova can put the column back to "N",
    // and AfficherLiaisonPraxova reads the column.
    if (FTable->FieldByName("CAB_QUIB_CLIENT").AsString() == "O") ChoisirOuiPraxova();
    AfficherLiaisonPraxova();
  };
  AjouterChoix("Modification des PDF", "CAB_PROTEGER_PDF",
        {"Protection par mot de passe", "Conformité norme PDF/A", "Aucune protection"}, {"P", "A", "N"})
      ->setToolTip(QString::fromUtf8(
          "Attention : après modification l'application doit être relancée pour bénéficier des changements !\n\n"
          "Si les documents sont utilisés dans la GED ou dans KELSignova, vérifiez que la clé renseignée en production est "
          "identique à celle renseignée dans la GED. Côté Praxova, la clé se renseigne dans : Menu Administration | "
          "Paramétrages | Application | Système | Section GED | Clé : CLE_PDF"));
  Choix("CAB_PROTEGER_PDF")->OnClick = [this] { AfficherPDF(); };
  // This box is bound to no column and only shows or hides the key edit. A hidden key keeps its
  // text and is still returned by MotsDePasse().
  CheckClePDF = new QCheckBox(QString::fromUtf8("Spécifier la clé de sécurisation"), page);
  EditClePDF = new QLineEdit(page);
  EditClePDF->setMaxLength(32);
  EditClePDF->setValidator(new QRegularExpressionValidator(QRegularExpression("[^ ]*"), EditClePDF));
  Formulaire()->addRow(CheckClePDF);
  Formulaire()->addRow(QString::fromUtf8("Clé PDF :"), EditClePDF);
  connect(CheckClePDF, &QCheckBox::toggled, this, [this] { AfficherPDF(); });
  // textEdited is sent for the user's typing and not for setText, so the handler does not call
  // itself. setText moves the cursor to the end, hence its restoration: typing "b" inside "AC"
  // gives "AbC" with the cursor at 2, then "ABC" with the cursor still at 2.
  connect(EditClePDF, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = EditClePDF->cursorPosition();
    EditClePDF->setText(t.toUpper());
    EditClePDF->setCursorPosition(p);
  });
  // A folder with its "..." picker.
  const auto repertoire = [this, &page](const char* Libelle, const char* Colonne) {
    TDBEdit* e = AjouterEdit(Libelle, Colonne);
    auto* bouton = new QPushButton("...", page);
    Formulaire()->addRow(bouton);
    const std::string c = Colonne;
    // The backup folder cannot be typed: it comes from the picker alone, whose path first goes
    // through RepertoireSauvegarde.
    if (c == "CAB_REP_SAUV") e->setEnabled(false);
    // The slot keeps its own copy of the column name. It must not capture page, a local of the
    // constructor that no longer exists when the button is clicked.
    connect(bouton, &QPushButton::clicked, this, [this, c] {
      if (!EnEdition(*FTable)) FTable->Edit();
      const QString choisi = QFileDialog::getExistingDirectory(this, QString(), QC(FTable->FieldByName(c).AsString()));
      if (choisi.isEmpty()) return;
      FTable->FieldByName(c).SetAsString(c == "CAB_REP_SAUV" ? TRegleCabinet::RepertoireSauvegarde(choisi.toStdString())
                                                              : choisi.toStdString());
      // The chosen folder is posted at once, together with any other change pending on the row,
      // and so passes the checks made before a post.
      Valider();
    });
  };
  GroupeSuiviCompta = groupe("Suivi déclaratif comptabilité");
  repertoire("Répertoire des fichiers à transmettre :", "CAB_ENVOIMAIL_EMET");
  repertoire("Répertoire de copie des comptes rendus de traitement :", "CAB_ENVOIMAIL_RECEP");
  fin();
  GroupeSuiviPaie = groupe("Suivi déclaratif paie");
  repertoire("Répertoire des fichiers à transmettre :", "CAB_ENVOIMAIL_EMET_PAIE");
  repertoire("Répertoire de copie des comptes rendus de traitement :", "CAB_ENVOIMAIL_RECEP_PAIE");
  fin();
  GroupeReleves = groupe("Répertoire de réception des relevés");
  repertoire("Répertoire de réception des relevés", "CAB_ENVOIMAIL_RECEP_RELEVE");
  fin();
  groupe("Information de mise à jour");
  AjouterCase("Afficher les informations d'une nouvelle mise à jour au lancement", "CAB_INFO_MAJ");
  fin();
  groupe("Liaison avec le serveur");
  AjouterCase("Fournir systématiquement les sécurités aux utilisateurs.", "CAB_FOURNIR_SECU");
  fin();
  GroupeSycomoreReleves = groupe("Sycomore - Récupération des relevés bancaires");
  CheckSycomore = new QCheckBox("Utilisation du WebService Sycomore", page);
  Formulaire()->addRow(CheckSycomore);
  fin();
  repertoire("Nom du chemin de sauvegarde par défaut", "CAB_REP_SAUV");
  // clicked is sent for the user's action and not for setChecked. With toggled, loading a firm
  // without Sycomore in ApresDeplacement would run this code and could erase an address.
  connect(CheckSycomore, &QCheckBox::clicked, this, [this](bool Coche) {
    Onglets->setTabVisible(Onglets->indexOf(OngletSycomore), Coche);
    if (Coche) return;
    if (!EnEdition(*FTable)) FTable->Edit();
    // No column holds the box itself: a non-empty address is what marks Sycomore as used.
    // Unticking therefore empties the address, while ticking only opens the tab, and the box comes
    // back unticked on the next load if no address was entered.
    FTable->FieldByName("CAB_WS_SYCO_URL").SetAsString("");
    Valider();
  });

  page = OngletJeDeclare = Page("JeDeclare");
  AjouterCase("Utilisation du WebService JeDeclare pour l'envoi direct à l'issue de la génération EDI", "CAB_WS_JDC");
  // Account names accept hyphen, dot, backslash and underscore besides letters and digits. An "@"
  // is refused, in line with the label asking for the account without its domain.
  const auto compte = [](TDBEdit* e) {
    e->OnKeyPress = [](char32_t& c) {
      if (!Ascii(c, U"-.\\_")) c = 0;
    };
    e->setToolTip("Veuillez renseigner le compte de dépôt et non celui de connexion");
  };
  GroupeJeDeclareCompta = groupe("Paramètres WebService JeDeclare Comptabilité");
  compte(AjouterEdit("Compte utilisateur (sans le domaine du portail) :", "CAB_WS_CPT_UTIL", 32));
  EditMDPWSJdc = MotDePasse(page);
  // The object name is how the check before a post finds this edit, since it has no column: it
  // must stay equal to the Controle of the refusal. The same holds for the payroll and ASPOne
  // passwords.
  EditMDPWSJdc->setObjectName("EditMDPWSJdc");
  Formulaire()->addRow("Mot de passe :", EditMDPWSJdc);
  fin();
  GroupeJeDeclarePaie = groupe("Paramètres WebService JeDeclare Paie ");
  compte(AjouterEdit("Compte utilisateur (sans le domaine du portail) :", "CAB_WS_CPT_UTIL_PAIE", 32));
  EditMDPWSJdcPaie = MotDePasse(page);
  EditMDPWSJdcPaie->setObjectName("EditMDPWSJdcPaie");
  Formulaire()->addRow("Mot de passe :", EditMDPWSJdcPaie);
  fin();
  // These four edits are watched so that QuitterChamp can copy an account or password from
  // accounting to payroll, or the reverse, when one of them is left.
  for (QWidget* w : std::initializer_list<QWidget*>{Edit("CAB_WS_CPT_UTIL"), Edit("CAB_WS_CPT_UTIL_PAIE"), EditMDPWSJdc,
                                                    EditMDPWSJdcPaie})
    w->installEventFilter(this);

  page = OngletSycomore = Page("Sycomore");
  groupe("Paramètres WebService Sycomore");
  sansBlanc(AjouterEdit("Compte utilisateur :", "CAB_WS_SYCO_CPT_UTIL", 32));
  EditMDPWSSyco = MotDePasse(page);
  Formulaire()->addRow("Mot de passe :", EditMDPWSSyco);
  sansBlanc(AjouterEdit("Adresse du site :", "CAB_WS_SYCO_URL", 255));
  sansBlanc(AjouterEdit("Code abonnement :", "CAB_WS_SYCO_CODE_ABO", 32));
  fin();

  page = OngletNetEntreprises = Page("Net-Entreprises");
  // Both names share one handler, which replaces each typed character with what
  // TGestionDsn::VerifierCaracterePourIdentite returns for it.
  for (const char* colonne : {"CAB_NE_NOM", "CAB_NE_PRENOM"})
    AjouterEdit(colonne == std::string("CAB_NE_NOM") ? "Nom : " : "Prénom : ", colonne)->OnKeyPress = [](char32_t& c) {
      c = TGestionDsn::VerifierCaracterePourIdentite(c);
    };
  EditMDPNetEntreprise = MotDePasse(page);
  EditMDPNetEntreprise->setMaxLength(30);
  Formulaire()->addRow("Mot de passe :", EditMDPNetEntreprise);
  AjouterChoix("Régime", "CAB_NE_REGIME", {"Général", "Agricole", "Les Deux"}, {"1", "2", "3"});
  LabelAvertissementTest =
      new QLabel(QString::fromUtf8("Attention : cette coche ne doit pas être activée sans l'aide d'un assistant"), page);
  // This warning goes with the test-server box: ApresDeplacement and KeyDown show the two
  // together.
  LabelAvertissementTest->setObjectName("LabelAvertissementTest");
  Formulaire()->addRow(LabelAvertissementTest);
  AjouterCase("Serveur de test", "CAB_NE_TEST");

  page = OngletASPOne = Page("ASPOne");
  AjouterCase("Utilisation du WebService ASPOne pour l'envoi direct à l'issue de la génération EDI", "CAB_WS_ASPONE");
  groupe("Paramètres WebService ASPOne");
  compte(AjouterEdit("Compte utilisateur :", "CAB_WS_ASPONE_UTIL", 100));
  EditMDPWSASPone = MotDePasse(page);
  EditMDPWSASPone->setObjectName("EditMDPWSASPone");
  Formulaire()->addRow("Mot de passe :", EditMDPWSASPone);
  fin();

  // The two portals exclude each other.
  const auto portail = [this](const char* Coche, const char* Autre, const char* Question) {
    // The question comes only when a box is ticked while the other portal is already on. Ticking
    // ASPOne with JeDeclare on: "yes" clears CAB_WS_JDC, "no" clears CAB_WS_ASPONE, so one of the
    // two is always switched off. The slot keeps bare pointers, so the texts passed must be
    // literals.
    connect(Case(Coche), &QCheckBox::clicked, this, [this, Coche, Autre, Question](bool c) {
      if (!c || !EnEdition(*FTable) || !FTable->FieldByName(Autre).AsBoolean()) return;
      const bool oui = KelMessageDlg::Afficher(Question, mtWarning, mbYesNo) == mrYes;
      FTable->FieldByName(oui ? Autre : Coche).SetAsBoolean(false);
      // The columns were changed by code, so both boxes are redrawn to show which portal was kept.
      Case(Coche)->Afficher();
      Case(Autre)->Afficher();
    });
  };
  portail("CAB_WS_ASPONE", "CAB_WS_JDC",
          "Attention ! Votre cabinet est déjà paramétré pour envoyer vos déclarations EDI via le portail JeDeclare.\r\nEtes-"
          "vous certain de vouloir utiliser ASPOne à la place ?");
  portail("CAB_WS_JDC", "CAB_WS_ASPONE",
          "Attention ! Votre cabinet est déjà paramétré pour envoyer vos déclarations EDI via le portail ASPOne.\r\nEtes-vous "
          "certain de vouloir utiliser JeDeclare à la place ?");

  auto* bas = new QHBoxLayout;
  AjouterNavigation(this, FTable.get());
  BtnAjouter = new QPushButton("&Ajouter...", this);
  BtnChercher = new QPushButton("&Chercher...", this);
  BtnSupprimer = new QPushButton("&Supprimer...", this);
  BtnSupprimer->setToolTip("Supprime le cabinet");
  BtnDupliquer = new QPushButton("&Dupliquer...", this);
  BitBtnParametre = new QPushButton("&Paramètres...", this);
  BitBtnParametre->setToolTip(QString::fromUtf8("Paramètres spécifiques à l'application"));
  // Stays hidden until SetSurParametrage supplies an action to run.
  BitBtnParametre->setVisible(false);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnFermer = new QPushButton("&Fermer", this);
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) bas->addWidget(b);
  bas->addStretch();
  for (QPushButton* b : {BtnChercher, BtnAjouter, BtnSupprimer, BtnDupliquer, BitBtnParametre, BtnAnnuler, BtnFermer})
    bas->addWidget(b);
  principal->addLayout(bas);
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { AjouterCabinet(); });
  connect(BtnChercher, &QPushButton::clicked, this, [this] { Chercher(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(BtnDupliquer, &QPushButton::clicked, this, [this] { Dupliquer(); });
  // pressed comes before clicked, so the row is submitted for posting before the settings action
  // runs.
  connect(BitBtnParametre, &QPushButton::pressed, this, [this] { Valider(); });
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    if (SurParametrage) SurParametrage();
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
    if (EnEdition(*FTable)) FTable->Cancel();
    // Cancel restores the row but not the password, PDF key and country edits, which are bound to
    // no column. They are reloaded here, otherwise the abandoned texts would be written on the
    // next move.
    ApresDeplacement();
  });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Ends the synchronisation if done() has not already done so. The table's handlers capture this
// window and use its edits, so they are removed before the members are destroyed.
TFormCabinet::~TFormCabinet() {
  if (FSynchronisation) TRegleCabinet::FinirSynchronisationCommuns();
  FChamps.Detacher();
  FTable->BeforeScroll = nullptr;
  FTable->AfterScroll = nullptr;
  FTable->BeforePost = nullptr;
}

// Takes the texts as they stand on screen, saved or not. The check before a post and the writing
// to the row both start from this copy.
TMotsDePasseCabinet TFormCabinet::MotsDePasse() const {
  TMotsDePasseCabinet m;
  m.JeDeclare = SC(EditMDPWSJdc);
  m.JeDeclarePaie = SC(EditMDPWSJdcPaie);
  m.ASPOne = SC(EditMDPWSASPone);
  m.Sycomore = SC(EditMDPWSSyco);
  m.NetEntreprises = SC(EditMDPNetEntreprise);
  m.ClePDF = SC(EditClePDF);
  return m;
}

void TFormCabinet::QuitterSaisie() { TChampsLies::QuitterSaisie(this, true); }

// Posts when the rule reports that it wrote to the row, or when the row was already in edit for
// another reason. The result of Valider is dropped: callers learn of a refusal by testing
// EnEdition afterwards.
void TFormCabinet::EcrireMotsDePasse() {
  if (!FTable->Active() || FTable->IsEmpty()) return;
  QuitterSaisie();
  if (TRegleCabinet::EcrireMotsDePasse(*FTable, MotsDePasse()) || EnEdition(*FTable)) Valider();
}

// Returns true when the row is posted and also when there was nothing to post. Only the EAbort of
// a refused check becomes false; other exceptions go on to the caller.
bool TFormCabinet::Valider() {
  QuitterSaisie();
  if (!EnEdition(*FTable)) return true;
  try {
    FTable->Post();
  } catch (const EAbort&) {
    return false;
  }
  return true;
}

// Common path for moves started by the window. The row is saved first, then FDeplacement stops
// BeforeScroll from writing it a second time while Deplacement runs. AfterScroll still reloads the
// edits for the row reached.
void TFormCabinet::Aller(const std::function<void()>& Deplacement) {
  EcrireMotsDePasse();
  if (EnEdition(*FTable)) return;  // a refused check keeps the row
  FDeplacement = true;
  Deplacement();
  FDeplacement = false;
}

void TFormCabinet::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Runs each time the window is shown, so a window kept between two openings gets a fresh context
  // and returns to the firm at work.
  Preparer();
}

void TFormCabinet::Preparer() {
  // With ContexteFixe, the values already in Contexte are kept; otherwise they are read again at
  // each showing.
  if (!ContexteFixe) {
    const TAppli installees = ApplisInstallees();
    Contexte.ComptaInstallee = installees.count(aCompta) > 0;
    Contexte.PaieInstallee = installees.count(aPaie) > 0;
    Contexte.TravailCompta = AppliEnCours().count(aCompta) > 0;
    Contexte.TravailPaie = AppliEnCours().count(aPaie) > 0;
    Contexte.RepCommun = ParametrageCommun().RepCommun;
    Contexte.CodeCabinetEnCours = CodeCabinetEnCours();
    Contexte.ServeurQuibAccessible = ConnexionCollaborateur().ServeurQuibAccessible();
  }
  // The test-server box revealed by the hidden key is hidden again at each showing, unless the
  // firm has it ticked.
  FAfficherCocheNetEntrerprise = false;
  // The flag remembers that a synchronisation is open, so that it is started once and ended once,
  // by done() or else by the destructor.
  if (!FSynchronisation) FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
  if (!FTable->Active()) FTable->Open();
  // The edits may not match the row the table is on at this point, so this move must not write
  // them. The flag is lowered before the exception below can leave the method.
  FDeplacement = true;
  const bool trouve = FTable->Locate("CAB_CODE", {Variant(Contexte.CodeCabinetEnCours)}, {});
  FDeplacement = false;
  if (!trouve) throw EGestion(Format("Code cabinet \"%s\" introuvable !", Contexte.CodeCabinetEnCours));
  Onglets->setTabVisible(Onglets->indexOf(OngletNetEntreprises), Contexte.PaieInstallee);
  // The portals' accounts of the installed applications, the follow-up folders of the application at work.
  GroupeJeDeclareCompta->setVisible(Contexte.ComptaInstallee);
  // With both applications installed and accounting alone at work, both JeDeclare groups show, but
  // only the accounting folders, the statements folder and the duplication button do; the payroll
  // folders stay hidden.
  GroupeJeDeclarePaie->setVisible(Contexte.PaieInstallee);
  GroupeSuiviCompta->setVisible(Contexte.TravailCompta);
  GroupeReleves->setVisible(Contexte.TravailCompta);
  GroupeSuiviPaie->setVisible(Contexte.TravailPaie);
  BtnDupliquer->setVisible(Contexte.TravailCompta);
  TRegleCabinet::CompleterRepertoires(*FTable, Contexte);
  ApresDeplacement();
}

// The key row shows only under password protection ("P") and with the box ticked. Under "A" or "N"
// the box disappears as well, whatever its state.
void TFormCabinet::AfficherPDF() {
  const bool motDePasse = FTable->FieldByName("CAB_PROTEGER_PDF").AsString() == "P";
  CheckClePDF->setVisible(motDePasse);
  // The key's label goes with its edit.
  if (auto* f = qobject_cast<QFormLayout*>(EditClePDF->parentWidget()->layout()))
    f->setRowVisible(EditClePDF, motDePasse && CheckClePDF->isChecked());
}

// Leaving the type "C" hides the reviewer box and also clears its column, so that no hidden tick
// remains. This can put the row into edit; the caller is left to post it.
void TFormCabinet::AfficherType() {
  const bool cabinet = FTable->FieldByName("CAB_TYPE").AsString() == "C";
  CheckViseur->setVisible(cabinet);
  if (!cabinet && FTable->FieldByName("CAB_VISEUR_CONV").AsBoolean()) {
    if (!EnEdition(*FTable)) FTable->Edit();
    FTable->FieldByName("CAB_VISEUR_CONV").SetAsBoolean(false);
  }
}

// Brings everything the table does not update by itself into line with the current row.
// AfterScroll calls it, and so do the steps that change the row's content without necessarily
// moving, such as cancelling or duplicating.
void TFormCabinet::ApresDeplacement() {
  if (!FTable->Active() || FTable->IsEmpty()) return;
  const TMotsDePasseCabinet m = TRegleCabinet::LireMotsDePasse(*FTable);
  EditMDPWSJdc->setText(QC(m.JeDeclare));
  EditMDPWSJdcPaie->setText(QC(m.JeDeclarePaie));
  EditMDPWSASPone->setText(QC(m.ASPOne));
  EditMDPWSSyco->setText(QC(m.Sycomore));
  EditMDPNetEntreprise->setText(QC(m.NetEntreprises));
  EditClePDF->setText(QC(m.ClePDF));
  const std::string code = FTable->FieldByName("CAB_CODE").AsString();
  setWindowTitle(QC("Cabinet - " + code));
  // The company name of firm "1" cannot be edited here; the duplication window likewise refuses to
  // copy identity data onto that firm.
  Edit("CAB_RS")->setReadOnly(code == "1");
  BtnSupprimer->setEnabled(TRegleCabinet::PeutEtreSupprime(code, Contexte.CodeCabinetEnCours));
  // The application settings are offered only on the firm at work. The test for empty matters:
  // with no firm at work, a new row whose code is still empty would otherwise compare equal.
  BitBtnParametre->setEnabled(!Contexte.CodeCabinetEnCours.empty() && code == Contexte.CodeCabinetEnCours);
  const bool publie = TRegleCabinet::ADossierPublie(code);
  // Once the firm has a published dossier, its Praxova choice is frozen, and the label explains
  // why.
  Choix("CAB_QUIB_CLIENT")->setEnabled(!publie);
  LabelDossierPublie->setVisible(publie);
  // Needs both an address and accounting installed: a firm with an address on a payroll-only
  // installation shows neither the tab nor the tick.
  const bool sycomore = !FTable->FieldByName("CAB_WS_SYCO_URL").AsString().empty() && Contexte.ComptaInstallee;
  Onglets->setTabVisible(Onglets->indexOf(OngletSycomore), sycomore);
  GroupeSycomoreReleves->setVisible(Contexte.ComptaInstallee);
  CheckSycomore->setChecked(sycomore);
  // Each firm starts with its key hidden. This comes before AfficherPDF, which reads the box.
  CheckClePDF->setChecked(false);
  // Only the display is adjusted, without calling AfficherType: that method can write to the row,
  // and simply visiting a firm would then put it into edit.
  CheckViseur->setVisible(FTable->FieldByName("CAB_TYPE").AsString() == "C");
  Case("CAB_NE_TEST")->setVisible(FTable->FieldByName("CAB_NE_TEST").AsBoolean() || FAfficherCocheNetEntrerprise);
  // isHidden tells what was asked of the box itself. isVisible would be false whenever its tab is
  // not the current one, and the warning would be missing when the user opens that tab.
  LabelAvertissementTest->setVisible(!Case("CAB_NE_TEST")->isHidden());
  EditPays->setText(QC(LibellePaysEDI(FTable->FieldByName("CAB_PAYS").AsString())));
  AfficherAdresse();
  AfficherLiaisonPraxova();
  AfficherPDF();
}

// Foreign addresses use the distribution code and French ones the postal code: one edit is enabled
// and the other disabled, each with its label. The row is then passed to ViderAdresseInutile, so
// the country must already be written to CAB_PAYS when this is called.
void TFormCabinet::AfficherAdresse() {
  const bool etranger = TRegleCabinet::AdresseEtrangere(FTable->FieldByName("CAB_PAYS").AsString());
  const auto activer = [](QWidget* Champ, bool Actif) {
    Champ->setEnabled(Actif);
    auto* f = qobject_cast<QFormLayout*>(Champ->parentWidget()->layout());
    if (QWidget* libelle = f ? f->labelForField(Champ) : nullptr) libelle->setEnabled(Actif);
  };
  activer(Edit("CAB_DISTRI_ETRANGER"), etranger);
  activer(Edit("CAB_POSTAL"), !etranger);
  TRegleCabinet::ViderAdresseInutile(*FTable);
}

void TFormCabinet::AfficherLiaisonPraxova() {
  LabelServeurInaccessible->setVisible(FTable->FieldByName("CAB_QUIB_CLIENT").AsString() == "O" &&
                                       !Contexte.ServeurQuibAccessible);
}

// With no duplicated code, the "yes" just chosen stands. Otherwise the column goes back to "N",
// the choice is redrawn, and the codes concerned are listed in a modal window.
void TFormCabinet::ChoisirOuiPraxova() {
  const std::vector<std::string> lignes = TRegleCabinet::CodesDossiersDupliques(FTable->FieldByName("CAB_CODE").AsString());
  if (lignes.empty()) return;
  if (!EnEdition(*FTable)) FTable->Edit();
  FTable->FieldByName("CAB_QUIB_CLIENT").SetAsString("N");
  Choix("CAB_QUIB_CLIENT")->Afficher();
  TFormIntErreurs erreurs;
  erreurs.Caption = "Codes dossiers dupliqués";
  for (const std::string& l : lignes) erreurs.Liste().Ajouter(l);
  erreurs.AfficherModal();
}

// A cancelled choice leaves everything as it was. The code goes to the row and the label to the
// edit, and the row stays in edit until a later save, unlike clearing the country with Delete,
// which posts at once.
void TFormCabinet::ChoisirPays() {
  if (!ChoisirPaysEDI(*FPays, FSourcePays)) return;
  if (!EnEdition(*FTable)) FTable->Edit();
  FTable->FieldByName("CAB_PAYS").SetAsString(FPays->FieldByName("EDI_CODE").AsString());
  EditPays->setText(QC(FPays->FieldByName("EDI_LIB").AsString()));
  AfficherAdresse();
}

void TFormCabinet::AjouterCabinet() {
  EcrireMotsDePasse();
  if (EnEdition(*FTable)) return;  // a refused check keeps the row
  if (!Ajouter(FTable.get(), Edit("CAB_CODE"), false)) return;
  // The password and country edits still show the previous firm; they are reloaded for the new row
  // so that nothing of the old one is written into it.
  ApresDeplacement();
}

void TFormCabinet::Chercher() {
  Aller([this] {
    TChoixEnreg choix;
    // The choice works on the window's own data source, so picking a firm moves FTable directly.
    // That is why it runs inside Aller, once the current row is saved.
    choix.DataSource = &FSource;
    choix.NomChamp = "Code";
    choix.ChampRech = "CAB_CODE";
    choix.TitresColonnes = {{"CAB_CODE", "Code"}, {"CAB_RS", "Raison sociale"}};
    choix.SeulesColonnesTitrees = true;
    choix.Executer();
  });
}

// The hidden key with Ctrl shows Net-Entreprises' test-server box.
void TFormCabinet::KeyDown(QKeyEvent* Event) {
  // The key number counts from 112 for F1: a value of 115 gives Qt::Key_F4. It must be a function
  // key for the offset to make sense.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F1 + (ToucheParametresCaches() - 112)) {
    FAfficherCocheNetEntrerprise = true;
    Case("CAB_NE_TEST")->setVisible(true);
    LabelAvertissementTest->setVisible(true);
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

bool TFormCabinet::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == EditPays && Event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    // The country edit is read-only and would ignore these keys, so clearing is done here: code,
    // label and address fields, then a post. Returning true ends the handling of the key.
    if (touche == Qt::Key_Backspace || touche == Qt::Key_Delete) {
      if (!EnEdition(*FTable)) FTable->Edit();
      FTable->FieldByName("CAB_PAYS").SetAsString("");
      EditPays->clear();
      AfficherAdresse();
      Valider();
      return true;
    }
  }
  // The focus loss is not consumed: the event goes on, so the edit still does its own work on
  // leaving.
  if (Event->type() == QEvent::FocusOut) QuitterChamp(Objet);
  return TFicheBDD::eventFilter(Objet, Event);
}

// Leaving a field: the e-mail address checked, and JeDeclare's accounting and payroll accounts and passwords
// completing each other.
void TFormCabinet::QuitterChamp(QObject* Champ) {
  if (!FTable->Active() || FTable->IsEmpty()) return;
  if (Champ == Edit("CAB_ADR_EMAIL")) {
    VerifierEmailValide(Edit("CAB_ADR_EMAIL")->text().toStdString(), true);
    return;
  }
  // Copies an account to the other application only if that one is installed and its column is
  // empty, so an account entered separately is not overwritten. With payroll empty, leaving
  // accounting with "depot1" puts "depot1" in both. The source is read from the edit because the
  // filter runs before the edit handles its own focus loss.
  const auto compte = [this](TDBEdit* Source, const char* Destination, bool Installee) {
    if (!Installee || !FTable->FieldByName(Destination).AsString().empty() || Source->text().isEmpty()) return;
    if (!EnEdition(*FTable)) FTable->Edit();
    FTable->FieldByName(Destination).SetAsString(Source->text().toStdString());
    Edit(Destination)->Afficher();
  };
  // Same rule for the passwords, but between edits only, as they have no column; EcrireMotsDePasse
  // takes the copy to the row later.
  const auto motDePasse = [](QLineEdit* Source, QLineEdit* Destination, bool Installee) {
    if (Installee && Destination->text().isEmpty()) Destination->setText(Source->text());
  };
  if (Champ == Edit("CAB_WS_CPT_UTIL")) compte(Edit("CAB_WS_CPT_UTIL"), "CAB_WS_CPT_UTIL_PAIE", Contexte.PaieInstallee);
  if (Champ == Edit("CAB_WS_CPT_UTIL_PAIE")) compte(Edit("CAB_WS_CPT_UTIL_PAIE"), "CAB_WS_CPT_UTIL", Contexte.ComptaInstallee);
  if (Champ == EditMDPWSJdc) motDePasse(EditMDPWSJdc, EditMDPWSJdcPaie, Contexte.PaieInstallee);
  if (Champ == EditMDPWSJdcPaie) motDePasse(EditMDPWSJdcPaie, EditMDPWSJdc, Contexte.ComptaInstallee);
}

void TFormCabinet::Supprimer() {
  // A firm still being added has nothing to delete: the button then offers to abandon the
  // addition, and stops there whatever the answer.
  if (FTable->State() == dsInsert) {
    if (KelMessageDlg::Afficher("Annuler l'ajout du cabinet ?", mtInformation, mbYesNo) == mrYes) FTable->Cancel();
    return;
  }
  const std::string code = FTable->FieldByName("CAB_CODE").AsString();
  if (!TRegleCabinet::PeutEtreSupprime(code, Contexte.CodeCabinetEnCours)) return;
  if (KelMessageDlg::Afficher(Format("Êtes-vous sûr de vouloir supprimer le cabinet %s ?", code), mtWarning, mbYesNo) != mrYes)
    return;
  // The deletion moves the table. Without the flag, BeforeScroll could write the passwords on
  // screen and post a row while it is being removed.
  FDeplacement = true;
  TRegleCabinet::Supprimer(*FTable, Contexte.TravailPaie);
  FDeplacement = false;
  ApresDeplacement();
}

void TFormCabinet::Dupliquer() {
  if (KelMessageDlg::Afficher("ATTENTION, vous allez récupérer les informations d'un autre cabinet et les dupliquer sur le "
                              "cabinet sélectionné. Cette action est irréversible, êtes-vous sûr de vouloir continuer ?",
                              mtWarning, mbYesNo) != mrYes)
    return;
  // The parent passed here is not only for display: the duplication window finds this form through
  // it and posts the destination row with its Valider.
  TFormCabinetDuplication f(this);
  f.TableCabinetDest = FTable.get();
  f.ComptaInstallee = Contexte.ComptaInstallee;
  f.PaieInstallee = Contexte.PaieInstallee;
  if (f.ShowModal() != QDialog::Accepted) return;
  // The edits take the duplicated values first: Valider checks the row against their texts, and
  // later saves write them back.
  ApresDeplacement();
  Valider();
}

// Cancelling the dialog, with Escape for instance, closes it like the "Fermer" button: changes are
// saved, not dropped.
void TFormCabinet::reject() { done(QDialog::Accepted); }

void TFormCabinet::done(int Resultat) {
  EcrireMotsDePasse();
  // A row that cannot be posted keeps the window open, so the user can correct it or press
  // "Annuler".
  if (EnEdition(*FTable) && !Valider()) return;
  TFicheBDD::done(Resultat);
  // Still visible means the base class did not close the window: the synchronisation must then go
  // on.
  if (isVisible()) return;
  if (FSynchronisation) {
    // Lowered so that the destructor does not end the same synchronisation again.
    FSynchronisation = false;
    TRegleCabinet::FinirSynchronisationCommuns();
  }
  try {
    // The shared firm table and the firm at work are read again, so that the rest of the
    // application sees the changes. An error at this stage is shown, but the window is already
    // closed and the row saved.
    if (TKELTable* cabinet = DataModuleBDDCommun().TableCABINET(); cabinet && cabinet->Active())
      KELBdd::RafraichirTables({cabinet});
    if (!Contexte.CodeCabinetEnCours.empty()) DataModuleBDDCommun().InitialiserCabinet(Contexte.CodeCabinetEnCours);
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
  }
}

// ---- Duplication --------------------------------------------------------------------------------------------

TFormCabinetDuplication::TFormCabinetDuplication(QWidget* Parent) : TKELForm(Parent) {
  setWindowTitle("Duplication des informations cabinet");
  // The source list has its own table, so choosing a firm to copy from does not move the
  // destination row of the calling window.
  FSources = KELBdd::CreerTable("DB_C_COMMUN", "CABINET", "PrimaryKey", false, mcComplet);
  FSourceSources.SetDataSet(FSources.get());
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(QString::fromUtf8("Cet outil permet de récupérer les informations de la fiche d'un cabinet "
                                                    "déjà créé et de les dupliquer sur le cabinet sélectionné."),
                                  this));
  auto* source = new QHBoxLayout;
  EditSource = new QLineEdit(this);
  EditSource->setReadOnly(true);
  BtnSource = new QPushButton("...", this);
  source->addWidget(EditSource, 1);
  source->addWidget(BtnSource);
  principal->addLayout(source);
  auto* infos = new QGroupBox(QString::fromUtf8("Informations générales à reprendre"), this);
  auto* li = new QVBoxLayout(infos);
  CheckSignaletique = new QCheckBox(QString::fromUtf8("Signalétique"), infos);
  CheckSignaletique->setToolTip(QString::fromUtf8(
      "Attention : Lorsque l'on sélectionne la signalétique seul les données non renseignées seront dupliquées !"));
  CheckAutres = new QCheckBox("Autres", infos);
  CheckJeDeclare = new QCheckBox("JeDeclare", infos);
  CheckSycomore = new QCheckBox("Sycomore", infos);
  CheckNetEntreprise = new QCheckBox("Net-Entreprise", infos);
  CheckASPOne = new QCheckBox("ASPOne", infos);
  for (QCheckBox* c : {CheckSignaletique, CheckAutres, CheckJeDeclare, CheckSycomore, CheckNetEntreprise, CheckASPOne}) {
    li->addWidget(c);
    // Everything is ticked at first except the identity block, which has to be asked for.
    c->setChecked(c != CheckSignaletique);
  }
  principal->addWidget(infos);
  auto* params = new QGroupBox(QString::fromUtf8("Paramètres d'application à reprendre"), this);
  auto* lp = new QHBoxLayout(params);
  CheckCompta = new QCheckBox("Compta", params);
  CheckPaie = new QCheckBox("Paie", params);
  lp->addWidget(CheckCompta);
  lp->addWidget(CheckPaie);
  principal->addWidget(params);
  auto* bas = new QHBoxLayout;
  BtnOk = new QPushButton("&Ok", this);
  BtnAnnuler = new QPushButton("&Annuler", this);
  bas->addStretch();
  bas->addWidget(BtnOk);
  bas->addWidget(BtnAnnuler);
  principal->addLayout(bas);
  connect(BtnOk, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(BtnSource, &QPushButton::clicked, this, [this] {
    TChoixEnreg choix;
    choix.DataSource = &FSourceSources;
    choix.Titre = "Cabinet";
    choix.NomChamp = "Code";
    choix.ChampRech = "CAB_CODE";
    choix.TitresColonnes = {{"CAB_CODE", "Code"}, {"CAB_RS", "Raison sociale"}};
    choix.SeulesColonnesTitrees = true;
    // A cancelled choice keeps the previous source. CodeSource is what the copy uses; the edit
    // only shows the company name.
    if (!choix.Executer()) return;
    CodeSource = FSources->FieldByName("CAB_CODE").AsString();
    EditSource->setText(QC(FSources->FieldByName("CAB_RS").AsString()));
  });
}

TFormCabinetDuplication::~TFormCabinetDuplication() = default;

// TableCabinetDest and the two installation flags must be set before this call, which decides from
// them what can be copied. Firm "1" cannot receive the identity block: its box is disabled and
// unticked.
int TFormCabinetDuplication::ShowModal() {
  const bool versUn = TableCabinetDest && TableCabinetDest->FieldByName("CAB_CODE").AsString() == "1";
  CheckSignaletique->setEnabled(!versUn);
  if (versUn) CheckSignaletique->setChecked(false);
  FSources->Open();
  FSources->First();
  // The first firm in the table is proposed by default, unless a source code is already set.
  if (!FSources->IsEmpty() && CodeSource.empty()) {
    CodeSource = FSources->FieldByName("CAB_CODE").AsString();
    EditSource->setText(QC(FSources->FieldByName("CAB_RS").AsString()));
  }
  CheckCompta->setVisible(ComptaInstallee);
  CheckPaie->setVisible(PaieInstallee);
  // The common payroll tables stay open for as long as the dialog runs, since Valider can copy
  // payroll settings, and are closed once it returns.
  if (PaieInstallee) DataModuleBDDPaie().OuvrirCommun();
  if (TKELTable* cabinet = DataModuleBDDCommun().TableCABINET(); cabinet && cabinet->Active()) KELBdd::RafraichirTables({cabinet});
  const int r = exec();
  if (PaieInstallee) DataModuleBDDPaie().FermerCommun();
  return r;
}

// Copies the firm's row first and posts it, then the application settings. A refused post returns
// before any setting is copied, and an error leaves the dialog open with its choices intact.
void TFormCabinetDuplication::Valider() {
  TBlocsDuplication blocs;
  blocs.Signaletique = CheckSignaletique->isEnabled() && CheckSignaletique->isChecked();
  blocs.Autres = CheckAutres->isChecked();
  blocs.JeDeclare = CheckJeDeclare->isChecked();
  blocs.Sycomore = CheckSycomore->isChecked();
  blocs.NetEntreprise = CheckNetEntreprise->isChecked();
  blocs.ASPOne = CheckASPOne->isChecked();
  try {
    TDuplicationCabinet::Dupliquer(CodeSource, *TableCabinetDest, blocs);
    if (TableCabinetDest->State() == dsEdit) {
      auto* fenetre = qobject_cast<TFormCabinet*>(parentWidget());
      // With a TFormCabinet as parent, its Valider posts the row and a false result stops here.
      // Without one, Post is called directly and the comma yields false, so the copy goes on; a
      // failure then arrives as an exception.
      if (fenetre ? !fenetre->Valider() : (TableCabinetDest->Post(), false)) return;
    }
    const std::string destination = TableCabinetDest->FieldByName("CAB_CODE").AsString();
    // The visibility test matters: ShowModal hides the box of an application that is not
    // installed, and its settings must not be copied even if the box is ticked.
    if (CheckCompta->isVisible() && CheckCompta->isChecked())
      TDuplicationCabinet::DupliquerParametre("DB_C_COMPTA", CodeSource, destination);
    if (CheckPaie->isVisible() && CheckPaie->isChecked())
      TDuplicationCabinet::DupliquerParametre("DB_C_PAIE", CodeSource, destination);
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    return;
  }
  done(QDialog::Accepted);
}

// ---- Component ----------------------------------------------------------------------------------------------

TCabinet::TCabinet() : FFenetre(std::make_unique<TFormCabinet>()) {}
TCabinet::~TCabinet() = default;

void TCabinet::SetSurParametrage(std::function<void()> Action) {
  // The test has to precede the move on the next line, which empties Action. An empty function
  // hides the button again.
  FFenetre->BitBtnParametre->setVisible(static_cast<bool>(Action));
  FFenetre->SurParametrage = std::move(Action);
}

// Closing with "Fermer" or with Escape both give true, since reject() also ends with Accepted.
bool TCabinet::Executer() { return FFenetre->exec() == QDialog::Accepted; }

}  // namespace kel
