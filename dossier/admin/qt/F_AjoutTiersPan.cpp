// The third party from a SIREN window (see F_AjoutTiersPan.h).
#include "dossier/admin/qt/F_AjoutTiersPan.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "ui/qt/ChoixEnreg.h"
#include "accounting/qt/F_ModifCompte.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

QString QT(const std::string& s) { return QString::fromStdString(s); }
// Edits are read through this, so comparisons with FTiers ignore the spaces around the typed text.
std::string ST(const QLineEdit* e) { return Trim(e->text().toStdString()); }

}  // namespace

TFormAjoutTiersPan::TFormAjoutTiersPan(std::unique_ptr<TKELInfoApiEntreprise> Api, QWidget* Parent)
    : TFicheBDD(Parent), FApi(std::move(Api)) {
  setObjectName("FormAjoutTiersPan");
  setWindowTitle("Ajouter Tiers");
  // A caller may hand over its own company service. Without one, the access mode of the common
  // data decides: client mode goes through the web, otherwise through the component.
  if (!FApi) FApi = std::make_unique<TKELInfoApiEntreprise>(DataModuleBDDCommun().ModeAccesClient() ? aaWEB : aaCOM);
  auto* principal = new QVBoxLayout(this);
  LabelBandeau = new QLabel(this);
  LabelBandeau->setWordWrap(true);
  principal->addWidget(LabelBandeau);
  // A Longueur of 0 would leave the edit without a limit of its own.
  const auto edit = [this](QFormLayout* f, const char* Libelle, int Longueur) {
    auto* e = new QLineEdit(this);
    if (Longueur) e->setMaxLength(Longueur);
    f->addRow(QString::fromUtf8(Libelle), e);
    return e;
  };
  auto* compte = new QGroupBox("Compte ", this);
  auto* fc = new QFormLayout(compte);
  EditCompte = new QLineEdit(this);
  EditCompte->setMaxLength(13);
  BtnChercheCompte = new QPushButton("...", this);
  auto* ligneCompte = new QHBoxLayout;
  ligneCompte->addWidget(EditCompte, 1);
  ligneCompte->addWidget(BtnChercheCompte);
  fc->addRow(QString::fromUtf8("N° de compte"), ligneCompte);
  EditIntitule = edit(fc, "Intitulé", 30);
  EditCompteHT = new QLineEdit(this);
  EditCompteHT->setMaxLength(13);
  BtnCompteHT = new QPushButton("...", this);
  auto* compteHT = new QHBoxLayout;
  compteHT->addWidget(EditCompteHT, 1);
  compteHT->addWidget(BtnCompteHT);
  fc->addRow(QString::fromUtf8("HT associé"), compteHT);
  principal->addWidget(compte);
  auto* tiers = new QGroupBox("Tiers ", this);
  auto* ft = new QFormLayout(tiers);
  EditRS = edit(ft, "Raison sociale", 30);
  EditAdresse = edit(ft, "Adresse", 27);
  EditCP = edit(ft, "Code postal", 5);
  EditVille = edit(ft, "Bureau", 27);
  EditTel = edit(ft, "Téléphone", 20);
  EditMail = edit(ft, "Adresse e-mail", 100);
  EditSiren = edit(ft, "SIREN", 9);
  EditZone = edit(ft, "Zone libre", 50);
  EditNic = edit(ft, "NIC", 5);
  EditNumero = edit(ft, "Numéro", 4);
  auto* cee = new QHBoxLayout;
  RadioFrance = new QRadioButton("France", tiers);
  RadioAutres = new QRadioButton("Autres", tiers);
  EditCle = new QLineEdit(tiers);
  EditCle->setMaxLength(2);
  LabelSirenFrance = new QLabel(tiers);
  EditIntracomAutre = new QLineEdit(tiers);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioFrance, new QLabel("FR", tiers), EditCle, LabelSirenFrance, RadioAutres,
                                                    EditIntracomAutre})
    cee->addWidget(w);
  ft->addRow("CEE/Intracommunautaire", cee);
  auto* enregistrement = new QHBoxLayout;
  RadioDossier = new QRadioButton("Dossier", tiers);
  RadioCommun = new QRadioButton("Commun", tiers);
  // Two choices side by side in one box: each in its own group.
  for (auto [a, b] : {std::pair{RadioFrance, RadioAutres}, {RadioDossier, RadioCommun}}) {
    // Radio buttons with the same parent exclude one another in Qt. Without these groups, ticking
    // "Dossier" would untick "France".
    auto* groupe = new QButtonGroup(tiers);
    groupe->addButton(a);
    groupe->addButton(b);
  }
  RadioDossier->setChecked(true);
  enregistrement->addWidget(RadioDossier);
  enregistrement->addWidget(RadioCommun);
  ft->addRow("Enregistrement", enregistrement);
  principal->addWidget(tiers);
  auto* liste = new QGroupBox("Liste des tiers potentiels", this);
  GrilleTiers = new QTableWidget(liste);
  GrilleTiers->setColumnCount(4);
  GrilleTiers->setHorizontalHeaderLabels({"Raison sociale", "Ville", "Adresse", QString::fromUtf8("Libellé APE")});
  GrilleTiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleTiers->setSelectionBehavior(QAbstractItemView::SelectRows);
  (new QVBoxLayout(liste))->addWidget(GrilleTiers);
  principal->addWidget(liste, 1);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnOK = new QPushButton("&OK", this);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  boutons->addWidget(BtnOK);
  principal->addLayout(boutons);

  // Every action of the window runs through this, since an exception must not leave a Qt slot. Its
  // message is shown and the window stays open. The handlers copy it, as the local variable ends
  // with the constructor.
  const auto proteger = [](auto Action) {
    try {
      Action();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
  connect(BtnOK, &QPushButton::clicked, this, [this, proteger] { proteger([this] { OK(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // editingFinished comes on Enter and again when the focus leaves, so the Quitter methods must
  // bear being called twice for the same text. A setText by code does not raise it.
  connect(EditCompte, &QLineEdit::editingFinished, this, [this, proteger] { proteger([this] { QuitterCompte(); }); });
  connect(EditCompteHT, &QLineEdit::editingFinished, this, [this, proteger] { proteger([this] { QuitterCompteHT(); }); });
  connect(EditCle, &QLineEdit::editingFinished, this, [this, proteger] { proteger([this] { QuitterCle(); }); });
  connect(EditSiren, &QLineEdit::editingFinished, this, [this, proteger] { proteger([this] { QuitterSiren(); }); });
  connect(BtnChercheCompte, &QPushButton::clicked, this, [this, proteger] { proteger([this] { ChoisirCompte(); }); });
  connect(BtnCompteHT, &QPushButton::clicked, this, [this, proteger] { proteger([this] { ChoisirCompteHT(); }); });
  connect(GrilleTiers, &QTableWidget::cellDoubleClicked, this,
          [this, proteger](int Ligne, int) { proteger([this, Ligne] { PrendreEntreprise(Ligne, true); }); });
  // Only one of the two number fields is open at a time. Listening to "France" is enough, because
  // its state changes whenever the choice does.
  connect(RadioFrance, &QRadioButton::toggled, this, [this] {
    EditCle->setEnabled(RadioFrance->isChecked());
    EditIntracomAutre->setEnabled(!RadioFrance->isChecked());
  });
  // Three separate tables over the same accounts: one for choosing the associated account, one for
  // adding an account, one for choosing the third party's. Each keeps its own filter and position,
  // so the choosers' filters do not touch the insertion.
  FTableCandidats = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false);
  FTableCandidats->SetName("TableCompteHT");
  FTableCompte = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false);
  FTableComptesTiers = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false);
  ApresCreation();
}

TFormAjoutTiersPan::~TFormAjoutTiersPan() = default;

// The filters depend on purchase or sale, so they are set again for each preparation and before
// each choice. A filter text that has not changed is not assigned again.
void TFormAjoutTiersPan::DefinirFiltres() {
  const std::string filtre = TRegleAjoutTiers::FiltreComptesAssocies(FModeAchat);
  if (FTableCandidats->Filter() != filtre) FTableCandidats->SetFilter(filtre);
  FTableCandidats->SetFiltered(true);
  const std::string tiers = TRegleAjoutTiers::FiltreComptesTiers(FModeAchat);
  if (FTableComptesTiers->Filter() != tiers) FTableComptesTiers->SetFilter(tiers);
  FTableComptesTiers->SetFiltered(true);
}

namespace {

// A chooser of accounts over the table, from the typed code; true with the table on the account chosen.
bool ChoisirDans(TKELTable& Table, const std::string& Tape) {
  // A table already open is refreshed instead, so that accounts added since the last choice are
  // listed.
  if (!Table.Active()) Table.Open();
  else KELBdd::RafraichirTables({&Table});
  // Places the chooser on the typed account. The result is not tested: an unknown code must not
  // prevent the choice.
  if (!Tape.empty()) Table.FindKey({Variant(Tape)});
  return ChoisirLigne(Table, "CPT_CODE",
                      {.NomChamp = "Numéro de compte", .Majuscule = ecUpperCase,
                       .Titres = {{"CPT_CODE", "Numéro de compte"}, {"CPT_LIB", "Libellé"}}, .SeulesTitrees = true});
}

}  // namespace

void TFormAjoutTiersPan::ChoisirCompte() {
  DefinirFiltres();
  if (!ChoisirDans(*FTableComptesTiers, UpperCase(ST(EditCompte)))) return;
  EditCompte->setText(QT(FTableComptesTiers->FieldByName("CPT_CODE").AsString()));
  // Setting the text does not raise editingFinished, so the lookup of the account is started by
  // hand.
  QuitterCompte();
}

void TFormAjoutTiersPan::ChoisirCompteHT() {
  DefinirFiltres();
  if (!ChoisirDans(*FTableCandidats, UpperCase(ST(EditCompteHT)))) return;
  EditCompteHT->setText(QT(FTableCandidats->FieldByName("CPT_CODE").AsString()));
  QuitterCompteHT();
}

void TFormAjoutTiersPan::QuitterCompteHT() {
  // The account window opened below takes the focus, which can raise editingFinished on this same
  // field. Without the flag, a second creation would start inside the first.
  if (FDansCompteHT) return;
  const std::string code = UpperCase(ST(EditCompteHT));
  // The associated account is optional here: an empty field simply clears it.
  if (code.empty()) {
    FTiers.CompteHT.clear();
    return;
  }
  if (KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", code)) {
    FTiers.CompteHT = code;
    EditCompteHT->setText(QT(code));
    return;
  }
  // From here the account does not exist yet and is created on the spot in the account window,
  // with its code filled in.
  FDansCompteHT = true;
  bool confirme = false;
  std::string cree;
  try {
    if (!FTableCompte->Active()) FTableCompte->Open();
    FTableCompte->Append();
    FTableCompte->FieldByName("CPT_CODE").SetAsString(code);
    // The category is the first character of the code: "607100" gives "6". The code cannot be
    // empty at this point.
    FTableCompte->FieldByName("CPT_CATEG").SetAsString(code.substr(0, 1));
    TModifCompte fenetre;
    fenetre.FTableCompte = FTableCompte.get();
    fenetre.FCentrerSur = this;
    // The chart's account window, unless the program registered its own.
    if (!fenetre.OperateurPresent()) InstallerFenetreCompteQt();
    confirme = fenetre.Executer(TModifCompte::ongletCompte);
    // The window may have posted the row itself, so Post is called only while the row is still
    // being entered.
    if (confirme && (FTableCompte->State() == dsInsert || FTableCompte->State() == dsEdit)) FTableCompte->Post();
    // The code is read back from the window, as it may have been changed there.
    if (confirme) cree = fenetre.CptCode();
  } catch (...) {
    // Gives up the unfinished row and lowers the flag before passing the error on. A flag left up
    // would make the field ignore every later entry.
    if (FTableCompte->State() == dsInsert || FTableCompte->State() == dsEdit) FTableCompte->Cancel();
    FDansCompteHT = false;
    throw;
  }
  FDansCompteHT = false;
  if (confirme && !cree.empty()) {
    FTiers.CompteHT = cree;
    EditCompteHT->setText(QT(cree));
    return;
  }
  // Nothing was created, so the unknown code must not stay in the record or on screen.
  FTiers.CompteHT.clear();
  EditCompteHT->clear();
  EditCompteHT->setFocus();
}

void TFormAjoutTiersPan::Preparer(const std::string& Siren, bool ModeAchat, const std::string& Telephone, const std::string& Mail,
                                  const std::string& NomCompte, const std::string& NumIntracomROXA) {
  FTiers = TInfosTiers{};
  // A longer number is cut to its first nine characters: "12345678900012" gives "123456789".
  // FSirenOrigine keeps it whole for the choice of the company.
  FTiers.Siren = Siren.substr(0, 9);
  FTiers.NumIntracom = NumIntracomROXA;
  FTiers.Telephone = Telephone;
  FTiers.Mail = Mail;
  FSirenOrigine = Siren;
  FNumIntracomROXA = NumIntracomROXA;
  FTiersPotentiel = FTiers;
  FModeAchat = ModeAchat;
  FRacine = ModeAchat ? "F" : "C";
  if (!NomCompte.empty()) {
    // The order matters: Afficher writes the still empty FTiers.NomCompte into the field and would
    // wipe the given account if it came later. QuitterCompte then sees a code that differs from
    // FTiers and reads the account. No company lookup is made on this path.
    Afficher();
    EditCompte->setText(QT(NomCompte));
    QuitterCompte();
  } else {
    TAttente attente("AttenteTiers");
    attente.SetTitre("Patientez");
    attente.SetTexte("Chargement des informations...");
    attente.SurTraitement = [this](TAttente*) {
      FTiers.CompteHT.clear();
      // Takes the first company found without proposing an account. The proposal on the next line
      // needs that company's name and is made once, even when nothing was found.
      Rechercher(true);
      TRegleAjoutTiers::ProposerCompte(FTiers, FRacine);
      Afficher();
    };
    attente.Executer();
  }
  DefinirFiltres();
  // "Enregistrement": a purchase, in component mode, with the collaborator's right.
  const bool commun = ModeAchat && FApi->ModeAcces() == aaCOM &&
                      AutoriserFonctionDossier(CodeCollaborateur(), "TTIE", CodeDossierEnCours());
  // Both buttons are locked together when there is no choice, and "Dossier" is then forced below.
  RadioCommun->setEnabled(commun);
  RadioDossier->setEnabled(commun);
  if (!ModeAchat || !commun) RadioDossier->setChecked(true);
  EditCompte->setFocus();
}

std::string TFormAjoutTiersPan::AfficherFeuille(const std::string& Siren, bool ModeAchat, double, const std::string& Telephone,
                                                const std::string& Mail, const std::string& NomCompte,
                                                const std::string& NumIntracomROXA) {
  Preparer(Siren, ModeAchat, Telephone, Mail, NomCompte, NumIntracomROXA);
  // Cancelling returns an empty string, which the caller can tell from a chosen account. The
  // unnamed number is not used.
  return exec() == mrOk ? FTiers.NomCompte : std::string();
}

void TFormAjoutTiersPan::Rechercher(bool PrendrePremier) {
  FDossiers = FApi->RecupererInfosEntreprise(FTiers.Siren);
  FServiceEchoue = false;
  if (FDossiers.empty()) {
    // An empty list has two meanings: with a message the service failed, without one it found no
    // company. The banner depends on this difference.
    FServiceEchoue = !FApi->MessageErreurRecuperation().empty();
    TRegleAjoutTiers::SignalerEchecRecherche(FApi->MessageErreurRecuperation());
  }
  // Rows follow the order of FDossiers, and the grid is not made sortable: the row double-clicked
  // is used directly as the index of the company.
  GrilleTiers->setRowCount(static_cast<int>(FDossiers.size()));
  for (int i = 0; i < static_cast<int>(FDossiers.size()); ++i) {
    const TInfosEntreprise& e = FDossiers[i];
    const std::string valeurs[] = {e.RaisonSociale, e.Ville, e.Adr_Numero + " " + e.Adr_Type + " " + e.Adr_Libelle, e.APE};
    for (int c = 0; c < 4; ++c) GrilleTiers->setItem(i, c, new QTableWidgetItem(QT(valeurs[c])));
  }
  if (PrendrePremier && !FDossiers.empty()) PrendreEntreprise(0, false);
}

void TFormAjoutTiersPan::PrendreEntreprise(int Indice, bool Proposer) {
  // Covers a row number that no longer matches the list of companies.
  if (Indice < 0 || Indice >= static_cast<int>(FDossiers.size())) return;
  const std::string avant = FTiers.RaisonSociale;
  TRegleAjoutTiers::PrendreEntreprise(FTiers, FDossiers[Indice], FSirenOrigine, FNumIntracomROXA);
  // A new account is proposed only when the company name changes, so taking the same company again
  // keeps the account already there. With Proposer false, the caller proposes and displays by
  // itself.
  if (Proposer && FTiers.RaisonSociale != avant) TRegleAjoutTiers::ProposerCompte(FTiers, FRacine);
  if (Proposer) Afficher();
}

void TFormAjoutTiersPan::Afficher() {
  LabelBandeau->setText(QT(TRegleAjoutTiers::Bandeau(FServiceEchoue, FTiers.Siren, FTiers.NomCompte)));
  const std::pair<QLineEdit*, const std::string*> edits[] = {
      {EditCompte, &FTiers.NomCompte}, {EditIntitule, &FTiers.LibelleCompte}, {EditCompteHT, &FTiers.CompteHT},
      {EditRS, &FTiers.RaisonSociale}, {EditAdresse, &FTiers.Adresse},        {EditCP, &FTiers.CodePostal},
      {EditVille, &FTiers.Ville},      {EditTel, &FTiers.Telephone},          {EditMail, &FTiers.Mail},
      {EditSiren, &FTiers.Siren},      {EditZone, &FTiers.ZoneLibre},         {EditNic, &FTiers.Nic},
      {EditNumero, &FTiers.NumeroVoie}};
  // Each edit is overwritten from FTiers, so typed text that must survive has to be read by
  // LireEdits beforehand.
  for (const auto& [e, v] : edits) e->setText(QT(*v));
  // Comes after the edits, because it may take the SIREN from the screen.
  AfficherIntracom();
}

// Splits the number over the controls. "FR12345678901" selects "France" with key "12" and SIREN
// "345678901"; "BE0123456789" selects "Autres" and is shown whole. An empty number counts as
// French, with no key and the SIREN of its own field.
void TFormAjoutTiersPan::AfficherIntracom() {
  const std::string n = FTiers.NumIntracom;
  const std::string pays = n.substr(0, std::min<size_t>(2, n.size()));
  const bool autres = !Trim(pays).empty() && pays != "FR";
  RadioAutres->setChecked(autres);
  RadioFrance->setChecked(!autres);
  EditIntracomAutre->setText(autres ? QT(n) : QString());
  EditCle->setText(!autres && n.size() >= 4 ? QT(n.substr(2, 2)) : QString());
  LabelSirenFrance->setText(!autres && n.size() > 4 ? QT(n.substr(4)) : EditSiren->text());
}

void TFormAjoutTiersPan::QuitterCompte() {
  const std::string code = UpperCase(ST(EditCompte));
  // The same code again needs no second reading, which would replace the label and the associated
  // account by those of the chart.
  if (code == FTiers.NomCompte && !code.empty()) return;
  if (code.empty()) return;
  if (const auto refus = TRegleAjoutTiers::VerifierCompteSaisi(code)) {
    KelMessageDlg::Afficher(*refus, mtWarning, mbOKSeul);
    // The refused code is removed from the record together with the names, and Afficher then
    // empties the field.
    FTiers.NomCompte.clear();
    FTiers.LibelleCompte.clear();
    FTiers.RaisonSociale.clear();
    Afficher();
    EditCompte->setFocus();
    return;
  }
  // Stored before the third party is read, since LireTiersExistant receives the account through
  // FTiers.
  FTiers.NomCompte = code;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_LIB, CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(code));
  if (!q->Eof()) {
    // An account of the chart: its label and associated account, and its third party when it has one.
    FTiers.LibelleCompte = q->FieldByName("CPT_LIB").AsString();
    FTiers.CompteHT = q->FieldByName("CPT_COMPTE_REF").AsString();
    // The existing third party is looked for in the common records only for a purchase with
    // "Commun" ticked, the same condition as when saving.
    TRegleAjoutTiers::LireTiersExistant(FTiers, FModeAchat && RadioCommun->isChecked());
  } else {
    // A code not in the chart yet gives its own default names, without its first character:
    // "FDUPONT" gives "DUPONT".
    FTiers.LibelleCompte = FTiers.RaisonSociale = code.substr(1);
  }
  Afficher();
}

void TFormAjoutTiersPan::QuitterCle() {
  const std::string cle = ST(EditCle);
  // Only digits get through, and the field holds two characters at most, so stoi can neither throw
  // nor overflow: "07" gives 7. Anything else passes 0, which asks for the key to be computed.
  const bool nombre = !cle.empty() && std::all_of(cle.begin(), cle.end(), [](unsigned char c) { return std::isdigit(c); });
  FTiers.NumIntracom = NumeroTVAIntracom(Trim(LabelSirenFrance->text().toStdString()), nombre ? std::stoi(cle) : 0);
  // A key that is no number shows the one computed in its place.
  if (!nombre) AfficherIntracom();
}

void TFormAjoutTiersPan::QuitterSiren() {
  const std::string siren = ST(EditSiren);
  // Leaving the field unchanged must not query the service again or replace the company.
  if (siren == FTiers.Siren) return;
  // What was typed elsewhere is kept before the company found is taken and shown.
  LireEdits();
  FTiers.Siren = siren;
  // QuitterCle computes from this label, so it has to follow the typed SIREN.
  LabelSirenFrance->setText(QT(siren));
  if (siren.empty()) {
    // No SIREN, no number to compute nor company to look up.
    FTiers.NumIntracom.clear();
    AfficherIntracom();
    return;
  }
  // Done after LireEdits, which may just have read a foreign number from "Autres": the number now
  // follows the new SIREN.
  FTiers.NumIntracom = NumeroTVAIntracom(siren, 0);
  AfficherIntracom();
  // The first company found replaces the details, but the account stays, as no new one is proposed
  // here.
  Rechercher(true);
  Afficher();
}

void TFormAjoutTiersPan::ButtonTiersPotentielClick() {
  FTiers = FTiersPotentiel;
  Afficher();
  FTiersPotentiel = TInfosTiers{};
}

// The two accounts and the SIREN are left out: their own Quitter methods check them and store
// them.
void TFormAjoutTiersPan::LireEdits() {
  const std::pair<QLineEdit*, std::string*> edits[] = {
      {EditIntitule, &FTiers.LibelleCompte}, {EditRS, &FTiers.RaisonSociale},
      {EditAdresse, &FTiers.Adresse},        {EditCP, &FTiers.CodePostal},     {EditVille, &FTiers.Ville},
      {EditTel, &FTiers.Telephone},          {EditMail, &FTiers.Mail},         {EditZone, &FTiers.ZoneLibre},
      {EditNic, &FTiers.Nic},                {EditNumero, &FTiers.NumeroVoie}};
  for (const auto& [e, v] : edits) *v = ST(e);
  // A French number is not read here, because QuitterCle and QuitterSiren already keep it complete
  // in FTiers.
  if (RadioAutres->isChecked()) FTiers.NumIntracom = ST(EditIntracomAutre);
}

void TFormAjoutTiersPan::OK() {
  // OK can be pressed while an account field still has the focus, so both accounts are taken in
  // first. The reading of the other edits comes after, and the checks last, on the finished
  // record.
  QuitterCompte();
  // The comparison spares a lookup when the associated account was already taken in.
  if (UpperCase(ST(EditCompteHT)) != FTiers.CompteHT) QuitterCompteHT();
  LireEdits();
  if (const auto refus = TRegleAjoutTiers::Verifier(FTiers)) {
    KelMessageDlg::Afficher(*refus, mtWarning, mbOKSeul);
    EditCompte->setFocus();
    return;
  }
  // "Commun" counts for purchases only; a sale is always stored in the dossier.
  TRegleAjoutTiers::Enregistrer(FTiers, FModeAchat && RadioCommun->isChecked());
  done(mrOk);
}

// "+" presses OK.
void TFormAjoutTiersPan::KeyDown(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Plus) {
    // Goes through the button, so an error raised while saving is shown as it is for a click. The
    // key is not passed on to the base class.
    BtnOK->click();
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

}  // namespace kel
