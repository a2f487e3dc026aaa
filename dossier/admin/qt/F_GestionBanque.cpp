// The dossier bank window (see F_GestionBanque.h).
#include "dossier/admin/qt/F_GestionBanque.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/KELDossier.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/windows/BanquesTiers.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ElementsDialogue.h"

namespace kel {

namespace {

// Edits one row of BANQUE through data-bound controls, from filling the window to saving or
// cancelling. The constructor builds the pages and signal handlers. ShowModal() or Afficher() then
// calls Preparer(), which opens the table, puts it on a new or existing row and sets which
// controls show, are enabled or are locked. Handlers change FTable fields first and refresh the
// bound edits afterwards; an edit's modified flag marks typed text that its column may not hold
// yet. OK() checks and saves the row and Annuler() drops it, and both leave results in the public
// fields before closing.
QString QB(const std::string& s) { return QString::fromStdString(s); }
bool EnSaisie(const TMemTable& t) { return t.State() == dsEdit || t.State() == dsInsert; }

// The address columns that Verrouiller() locks together with the bank's identity; an address edit
// added to the page needs its column here to follow the lock.
const char* const ColonnesAdresse[] = {"BQE_NUM_VOIE", "BQE_NAT_VOIE", "BQE_HAMEAU", "BQE_CPLT", "BQE_POSTAL", "BQE_BUREAU"};

}  // namespace

TFormGestionBanque::TFormGestionBanque(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionBanque");
  setWindowTitle("Gestion de banque");
  // The table is only created here. Preparer() opens it when the window is about to show, so the
  // constructor must not read its fields.
  FTable = KELBdd::CreerTable("DB_C_COMMUN", "BANQUE", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableBANQUE");
  FSource.SetDataSet(FTable.get());

  auto* principal = new QVBoxLayout(this);
  Onglets = new QTabWidget(this);
  principal->addWidget(Onglets, 1);
  const auto page = [this](const char* Titre) {
    auto* p = new QWidget;
    new QFormLayout(p);
    Onglets->addTab(p, QString::fromUtf8(Titre));
    return p;
  };
  // The cast holds only for widgets whose layout is a QFormLayout, which is why page() and the
  // mandate group box each create one at once.
  const auto formulaire = [](QWidget* p) { return static_cast<QFormLayout*>(p->layout()); };
  QWidget* p = OngletRenseignement = page("Renseignement");
  // Captures p by reference, so the edits go to whichever page p points to at the time of the
  // call. Reassigning p, as is done for the address page, redirects the calls that follow.
  const auto edit = [&](const char* Libelle, const std::string& Colonne, int Longueur) {
    return FChamps.AjouterEdit(p, Libelle, FSource, Colonne, Longueur);
  };
  edit("Libellé du compte bancaire", "BQE_LIB", 50);
  edit("Code émetteur", "BQE_EMETTEUR", 6);
  edit("Domiciliation banque", "BQE_DOM", 24);
  edit("Etablissement", "BQE_ETAB", 5);
  edit("Guichet", "BQE_GUICHET", 5);
  edit("N° de compte", "BQE_CPT", 11);
  // The key has no bound column: it is worked out from bank, branch and account number by
  // Preparer() and SaisieRIB(), and is only displayed.
  StaticTextCleRIB = new QLabel(p);
  StaticTextCleRIB->setObjectName("StaticTextCleRIB");
  formulaire(p)->addRow(QString::fromUtf8("Clé RIB"), StaticTextCleRIB);
  edit("IBAN", "BQE_IBAN", 34)->CharCase = ecUpperCase;
  edit("Swift/Bic", "BQE_SWIFT", 11)->CharCase = ecUpperCase;
  CheckBoxTitulaire = new QCheckBox(QString::fromUtf8("Le nom du titulaire du compte correspond à la raison sociale du dossier"), p);
  CheckBoxTitulaire->setObjectName("CheckBoxTitulaire");
  formulaire(p)->addRow(CheckBoxTitulaire);
  edit("Titulaire du compte", "BQE_TITULAIRE", 35);
  TDBEdit* journal = new TDBEdit(p);
  journal->setObjectName("DBEditJNL_CODE");
  journal->Lien.SetDataSource(&FSource);
  journal->Lien.SetDataField("JNL_CODE");
  journal->setMaxLength(4);
  journal->CharCase = ecUpperCase;
  // This edit is built by hand because it shares its row with a button and a help mark. It must be
  // registered here by hand too: Edit("JNL_CODE") uses at(), which throws for an unknown key, and
  // the display loop in Preparer() would miss it.
  FChamps.Edits["JNL_CODE"] = journal;
  BtnJournal = new QPushButton("...", p);
  BtnJournal->setObjectName("BtnJournal");
  LabelAideJournal = new QLabel("?", p);
  LabelAideJournal->setToolTip(QString::fromUtf8("Le code journal n'est modifiable que depuis la comptabilité"));
  auto* ligneJournal = new QHBoxLayout;
  ligneJournal->addWidget(journal, 1);
  ligneJournal->addWidget(BtnJournal);
  ligneJournal->addWidget(LabelAideJournal);
  formulaire(p)->addRow(QString::fromUtf8("Code jnl de trés."), ligneJournal);
  FChamps.AjouterCase(p, "Impression de l'entête", FSource, "BQE_ENTETE");
  FChamps.AjouterCase(p, "Génération des virements au format SEPA", FSource, "BQE_SEPA");
  FChamps.AjouterCase(p, "Génération des prélèvements au format SEPA", FSource, "BQE_SEPA_PRE");
  GroupBoxMandat = new QGroupBox("Mandat SEPA", p);
  GroupBoxMandat->setObjectName("GroupBoxMandat");
  new QFormLayout(GroupBoxMandat);
  formulaire(p)->addRow(GroupBoxMandat);
  {
    QWidget* g = GroupBoxMandat;
    TDBEdit* rum = FChamps.AjouterEdit(g, "RUM", FSource, "BQE_RUM", 35);
    BtnGenRUM = new QPushButton(QString::fromUtf8("Générer la RUM"), g);
    BtnGenRUM->setObjectName("BtnGenRUM");
    LabelAideRUM = new QLabel("?", g);
    LabelAideRUM->setToolTip(QString::fromUtf8(
        "Génère de manière automatique le RUM, en fonction du masque paramétré dans l'outils de génération des numéros de mandats."));
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(BtnGenRUM);
    ligne->addWidget(LabelAideRUM);
    formulaire(g)->addRow(ligne);
    // The mask keeps the two slashes in place and takes digits only, so a full date such as
    // 31/12/2024 fills exactly the 10 characters allowed.
    FChamps.AjouterEdit(g, "Date de signature", FSource, "BQE_DATE_RUM", 10)->setInputMask("99/99/9999;_");
    CheckBoxFRSTEffect = new QCheckBox(QString::fromUtf8("1er prélèvement SEPA déjà effectué"), g);
    CheckBoxFRSTEffect->setObjectName("CheckBoxFRSTEffect");
    formulaire(g)->addRow(CheckBoxFRSTEffect);
    connect(rum, &QLineEdit::textEdited, this, [this] { AfficherBoutonRUM(); });
  }

  p = OngletAdresse = page("Adresse");
  edit("Numéro", "BQE_NUM_VOIE", 4);
  edit("Nature et nom de la voie", "BQE_NAT_VOIE", 32);
  edit("Hameau, lieu-dit...", "BQE_HAMEAU", 32);
  edit("Complément", "BQE_CPLT", 32);
  edit("Code postal", "BQE_POSTAL", 5);
  edit("Ville", "BQE_BUREAU", 32);

  p = OngletReglement = page("Règlement fournisseurs");
  // Labels and codes are parallel lists paired by position, for example "Virement" with "V" and
  // "Lettre traite" with "T". Inserting or moving an entry in one list alone shifts the meaning of
  // the stored codes.
  FChamps.AjouterChoix(p, "Type de règlement (fournisseur) ", FSource, "BQE_REGL",
                       {"Aucun", "Virement", "Bordereau", "Lettre traite", "Lettre chèque", "Ordre virement", "Prélèvement"},
                       {"R", "V", "X", "T", "C", "O", "P"});
  // The label is the column name without its first four characters, so "BQE_XMT" shows as "XMT".
  // Each name in this list must therefore keep the "BQE_" prefix.
  for (const char* c : {"BQE_XMT", "BQE_YMT", "BQE_XMTCT", "BQE_YMTCT", "BQE_XMTCT2", "BQE_YMTCT2", "BQE_XDATE", "BQE_YDATE",
                        "BQE_XLIEU", "BQE_YLIEU", "BQE_XORDRE", "BQE_YORDRE"})
    edit(c + 4, c, 4);
  // The coordinate edits are already in the form, so addRow would put this heading below them;
  // index 1 makes it the second row instead.
  formulaire(p)->insertRow(1, new QLabel(QString::fromUtf8("Lettre chèque (coordonnées en millimètres) "), p));
  edit("Nombre de caractères par ligne", "BQE_NB_CAR_MTCT", 4);

  p = OngletDestinataire = page("Destinataire EDI");
  LabelDestNom = new QLabel(p);
  LabelDestVille = new QLabel(p);
  LabelDestTel = new QLabel(p);
  LabelDestNom->setObjectName("LabelDestNom");
  formulaire(p)->addRow("Nom", LabelDestNom);
  formulaire(p)->addRow("Ville", LabelDestVille);
  formulaire(p)->addRow(QString::fromUtf8("Téléphone"), LabelDestTel);
  BtnDestinataire = new QPushButton("...", p);
  BtnAucunDestinataire = new QPushButton("Aucun", p);
  auto* ligneDest = new QHBoxLayout;
  ligneDest->addWidget(BtnDestinataire);
  ligneDest->addWidget(BtnAucunDestinataire);
  formulaire(p)->addRow(ligneDest);

  principal->addLayout(LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler", "BitBtnOK", "BitBtnAnnuler"));

  // The characters each edit takes.
  for (const char* c : {"BQE_LIB", "BQE_RUM"}) Edit(c)->OnKeyPress = [](char32_t& k) { CaractereLibelleBanque(k); };
  for (const char* c : {"BQE_DOM", "BQE_TITULAIRE"}) Edit(c)->OnKeyPress = [](char32_t& k) { CaractereDomiciliation(k); };
  for (const char* c : {"BQE_ETAB", "BQE_GUICHET", "BQE_CPT", "BQE_IBAN", "BQE_SWIFT"})
    Edit(c)->OnKeyPress = [](char32_t& k) { CaractereIdentiteBancaire(k); };
  journal->OnKeyPress = [](char32_t& k) { KELChaine::CaracteresCodeAutorise(k, false, false); };

  for (const char* c : {"BQE_ETAB", "BQE_GUICHET", "BQE_CPT"}) {
    TDBEdit* e = Edit(c);
    // textEdited fires for typing but not for setText, so redisplaying a value does not come back
    // here. The text goes into the column at each keystroke because SaisieRIB() reads the table,
    // not the edits; the modified flag is then cleared since nothing is pending.
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      ProtegerGestionnaire([&] {
        e->Lien.Ecrire(e->text().toStdString());
        e->setModified(false);
        SaisieRIB();
      });
    });
  }
  connect(Case("BQE_SEPA_PRE"), &QCheckBox::toggled, this, [this] { AfficherBoutonRUM(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { OK(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { Annuler(); }); });
  connect(BtnGenRUM, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { GenererRUM(); }); });
  // toggled also fires when the program changes the box, so CocherPremierPrelevement() has to
  // silence this handler.
  connect(CheckBoxFRSTEffect, &QCheckBox::toggled, this, [this] { ProtegerGestionnaire([this] { PremierPrelevementClique(); }); });
  // clicked, unlike toggled, is not emitted by setChecked, so Preparer() can set this box without
  // blanking the holder or moving the focus.
  connect(CheckBoxTitulaire, &QCheckBox::clicked, this, [this] { ProtegerGestionnaire([this] { TitulaireClique(); }); });
  connect(BtnJournal, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { ChoisirJournal(); }); });
  connect(BtnDestinataire, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { ChoisirDestinataire(); }); });
  connect(BtnAucunDestinataire, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { AucunDestinataire(); }); });
  // The recipient is looked up on entering its tab, not when the window opens. Preparer() goes
  // back to the first tab, so a later entry changes the current tab again and reloads the labels
  // for the new row.
  connect(Onglets, &QTabWidget::currentChanged, this, [this] {
    if (Onglets->currentWidget() == OngletDestinataire) ProtegerGestionnaire([this] { AfficherDestinataire(); });
  });
  ApresCreation();
}

// FSource and FTable are members and are destroyed before the base class deletes the child
// widgets. Detaching first keeps the edits from pointing at a data source that is already gone.
TFormGestionBanque::~TFormGestionBanque() { FChamps.Detacher(); }

// Leaves a row already in edit or insert state alone, so a bank being added stays an insertion.
// Handlers call it before writing a field because the row may have been posted in the meantime, as
// ChoisirJournal() does.
void TFormGestionBanque::Editer() {
  if (!EnSaisie(*FTable)) FTable->Edit();
}

// Returns the code given to done(): mrOk from OK(), mrCancel from Annuler(). BqeCode is updated
// before either closes the window.
int TFormGestionBanque::ShowModal() {
  if (TypeAppel == taAucun) throw EGestion(MessageAucunTypeAppelBanque);
  Preparer();
  return exec();
}

void TFormGestionBanque::Afficher() {
  if (TypeAppel == taAucun) throw EGestion(MessageAucunTypeAppelBanque);
  Preparer();
  show();
}

// Runs at each showing, so it resets whatever an earlier call may have left. With ContexteFixe
// set, Contexte is used exactly as the caller filled it.
void TFormGestionBanque::Preparer() {
  if (!ContexteFixe) {
    Contexte.TravailCompta = AppliEnCours().count(aCompta) > 0;
    Contexte.DossierOuvert = DataModuleBDDCompta().DossierOuvert();
    Contexte.CodeDossierOuvert = Contexte.DossierOuvert ? CodeDossierEnCours() : std::string();
    Contexte.MasqueRUM.clear();
    if (Contexte.DossierOuvert) Contexte.MasqueRUM = MasqueRUMDossier();
    // With no dossier open, the question is asked for the current firm and the DosCode set by the
    // caller, so DosCode must be filled before showing.
    Contexte.PossedeCompta =
        Contexte.DossierOuvert ? KELDossier::PossedeCompta() : KELDossier::PossedeCompta(CodeCabinetEnCours(), DosCode);
    Contexte.CabinetQuib = CabinetAvecClientQuib(CodeCabinetEnCours());
    Contexte.CommunsRepliques = CommunsRepliques();
    Contexte.RepCommun = ParametrageCommun().RepCommun;
  }
  if (!FTable->Active()) FTable->Open();
  FTable->Refresh();
  if (EnSaisie(*FTable)) FTable->Cancel();
  // A new row takes its dossier and firm from the caller's codes and starts with both SEPA flags
  // on and no first collection.
  if (TypeAppel == taAjouterBqe) {
    setWindowTitle("Gestion de banque");
    FTable->Append();
    FTable->FieldByName("DOS_CODE").SetAsString(DosCode);
    FTable->FieldByName("CAB_CODE").SetAsString(CabCode);
    FTable->FieldByName("BQE_SEPA").SetAsBoolean(true);
    FTable->FieldByName("BQE_SEPA_PRE").SetAsBoolean(true);
    CocherPremierPrelevement(false);
    CheckBoxFRSTEffect->setText(QB(TRegleBanqueDossier::LegendePremierPrelevement(0)));
  } else {
    setWindowTitle("Modification de la Banque");
    // An unknown code stops the call before the window appears: with BqeCode 12 the message reads
    // "Banque non trouvée (12) !".
    if (!FTable->FindKey({Variant(BqeCode)})) throw EGestion("Banque non trouvée (" + std::to_string(BqeCode) + ") !");
    FTable->Edit();
    // A date of 0 means that no first collection has been made. The box and its caption both
    // derive from this one value, so they agree.
    const TDateTime premier = TRegleBanqueDossier::DatePremierPrelevement(*FTable);
    CocherPremierPrelevement(premier != 0);
    CheckBoxFRSTEffect->setText(QB(TRegleBanqueDossier::LegendePremierPrelevement(premier)));
  }
  // Columns set by the window show at once.
  for (auto& [c, e] : FChamps.Edits) e->Afficher();
  for (auto& [c, e] : FChamps.Cases) e->Afficher();
  for (auto& [c, e] : FChamps.Groupes) e->Afficher();
  const bool compta = Contexte.TravailCompta;
  Onglets->setTabVisible(Onglets->indexOf(OngletDestinataire), compta);
  Case("BQE_SEPA_PRE")->setEnabled(compta);
  GroupBoxMandat->setEnabled(compta);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit("BQE_RUM"), Edit("BQE_DATE_RUM"), CheckBoxFRSTEffect}) w->setEnabled(compta);
  // Generating a reference takes all three: accounting work, an open dossier and a mask. With an
  // empty mask the button and its help mark are hidden, even in accounting.
  const bool masque = compta && Contexte.DossierOuvert && !Contexte.MasqueRUM.empty();
  BtnGenRUM->setVisible(masque);
  LabelAideRUM->setVisible(masque);
  BtnJournal->setVisible(Contexte.DossierOuvert);
  Edit("JNL_CODE")->setReadOnly(Contexte.PossedeCompta);
  LabelAideJournal->setVisible(Contexte.PossedeCompta);
  // No column stores the box's state. A blank holder, spaces included, stands for the dossier's
  // own company name, so the box is ticked and the holder edit hidden.
  const bool titulaire = !Trim(FTable->FieldByName("BQE_TITULAIRE").AsString()).empty();
  CheckBoxTitulaire->setChecked(!titulaire);
  Edit("BQE_TITULAIRE")->setVisible(titulaire);
  StaticTextCleRIB->clear();
  bool refusee = false;
  StaticTextCleRIB->setText(QB(CleRIB(Trim(FTable->FieldByName("BQE_ETAB").AsString()), Trim(FTable->FieldByName("BQE_GUICHET").AsString()),
                                      Trim(FTable->FieldByName("BQE_CPT").AsString()), refusee)));
  // Must come before Verrouiller(), which gives the focus to the label edit only when this tab is
  // current.
  Onglets->setCurrentWidget(OngletRenseignement);
  AfficherBoutonRUM();
  // Must follow the setEnabled(compta) calls above: in accounting they would otherwise enable the
  // mandate fields of a locked bank again.
  Verrouiller();
}

// Expects the three RIB columns to be up to date, which the textEdited handler ensures. If
// CompleterIBAN() returns false, the IBAN and BIC edits keep their text; if true, they are marked
// unmodified and redisplayed from the row.
void TFormGestionBanque::SaisieRIB() {
  const std::string b = Trim(FTable->FieldByName("BQE_ETAB").AsString()), g = Trim(FTable->FieldByName("BQE_GUICHET").AsString()),
                    c = Trim(FTable->FieldByName("BQE_CPT").AsString());
  bool refusee = false;
  StaticTextCleRIB->setText(QB(CleRIB(b, g, c, refusee)));
  if (!TRegleBanqueDossier::CompleterIBAN(*FTable)) return;
  for (const char* col : {"BQE_IBAN", "BQE_SWIFT"}) {
    Edit(col)->setModified(false);
    Edit(col)->Afficher();
  }
}

// Uses the typed text while the edit is modified, because the column does not have it yet. With an
// empty column and "AB" just typed, rum is "AB" and the button goes grey at once; a reference made
// only of spaces still counts as empty.
void TFormGestionBanque::AfficherBoutonRUM() {
  const std::string rum = Edit("BQE_RUM")->isModified() ? Edit("BQE_RUM")->text().toStdString()
                                                        : FTable->Active() ? FTable->FieldByName("BQE_RUM").AsString() : "";
  BtnGenRUM->setEnabled(Case("BQE_SEPA_PRE")->isChecked() && Trim(rum).empty());
}

// Controle is a column name used as a key of FChamps.Edits. An unknown name still brings the first
// tab forward but moves no focus.
void TFormGestionBanque::Focaliser(const std::string& Controle) {
  Onglets->setCurrentWidget(OngletRenseignement);
  if (auto it = FChamps.Edits.find(Controle); it != FChamps.Edits.end()) it->second->setFocus();
}

void TFormGestionBanque::OK() {
  TChampsLies::QuitterSaisie(this, true);
  // A bank added by this window, even when the journal chooser has posted it already.
  const bool ajout = TypeAppel == taAjouterBqe;
  // Called on refusal, on a failed save and on success, so the caller's fields reflect the row
  // even when the window stays open.
  const auto lireSorties = [this] {
    BqeCode = FTable->FieldByName("BQE_CODE").AsInteger();
    BqeLib = FTable->FieldByName("BQE_LIB").AsString();
    BqeEtab = FTable->FieldByName("BQE_ETAB").AsString();
    BqeGuichet = FTable->FieldByName("BQE_GUICHET").AsString();
    BqeCptBanc = FTable->FieldByName("BQE_CPT").AsString();
  };
  // A refusal carries the message and the column to focus. The return skips both saving and
  // done(), so the user can correct the entry and press OK again. FLibelleVerrouille passes on the
  // lock last set by Verrouiller().
  if (const std::optional<TRefusBanqueDossier> refus =
          TRegleBanqueDossier::Verifier(*FTable, TypeAppel == taAjouterBqe, Case("BQE_SEPA_PRE")->isChecked(), FLibelleVerrouille)) {
    lireSorties();
    KelMessageDlg::Afficher(refus->Message, mtWarning, mbOKSeul);
    Focaliser(refus->Controle);
    return;
  }
  try {
    TRegleBanqueDossier::Enregistrer(*FTable);
    // Only an added bank is copied to RepCommun, and only once Enregistrer() has succeeded; a
    // modification is not copied.
    if (Contexte.CommunsRepliques && ajout) TRegleBanqueDossier::CopierDansCommunsOrigine(*FTable, Contexte.RepCommun);
  } catch (...) {
    lireSorties();
    throw;
  }
  lireSorties();
  done(mrOk);
}

void TFormGestionBanque::Annuler() {
  TChampsLies::QuitterSaisie(this, false);
  if (EnSaisie(*FTable)) FTable->Cancel();
  // Read after Cancel(), so the code is that of the row the table stands on then. An empty table
  // has no row to read, so BqeCode keeps its value.
  BqeCode = FTable->IsEmpty() ? BqeCode : FTable->FieldByName("BQE_CODE").AsInteger();
  done(mrCancel);
}

// Qt calls reject() for Escape and for the window's close button. Sending it to Annuler() cancels
// the pending row in those cases too; Annuler() ends with done(), so it does not come back here.
void TFormGestionBanque::reject() { ProtegerGestionnaire([this] { Annuler(); }); }

void TFormGestionBanque::GenererRUM() {
  // Generated before Editer(), so an exception here leaves the row's state and its reference
  // untouched.
  const std::string rum = TRegleBanqueDossier::GenererRUMDossierOuvert(Contexte.MasqueRUM, Now());
  Editer();
  FTable->FieldByName("BQE_RUM").SetAsString(rum);
  Edit("BQE_RUM")->setModified(false);
  Edit("BQE_RUM")->Afficher();
  // Displaying the reference does not emit textEdited, so AfficherBoutonRUM() is not triggered and
  // the button is disabled directly.
  BtnGenRUM->setEnabled(false);
  Edit("BQE_DATE_RUM")->setFocus();
}

// setChecked emits toggled before it returns, so raising the flag just around it is enough for
// PremierPrelevementClique() to ignore the change.
void TFormGestionBanque::CocherPremierPrelevement(bool Coche) {
  FSansClic = true;
  CheckBoxFRSTEffect->setChecked(Coche);
  FSansClic = false;
}

void TFormGestionBanque::PremierPrelevementClique() {
  if (FSansClic) return;
  const bool coche = CheckBoxFRSTEffect->isChecked();
  const std::string rum =
      Edit("BQE_RUM")->isModified() ? Edit("BQE_RUM")->text().toStdString() : FTable->FieldByName("BQE_RUM").AsString();
  // An empty result means the change is accepted. Otherwise the value is the state to put back in
  // the box, and the row and caption stay as they were.
  if (const std::optional<bool> retour =
          RefusPremierPrelevement(coche, rum, "Il est impossible d'avoir un premier prélèvement si aucun RUM n'est renseigné.")) {
    CocherPremierPrelevement(*retour);
    return;
  }
  Editer();
  // The cast drops the fraction of the day and keeps the date: 45000.75 becomes 45000. Unticking
  // stores 0, the value Preparer() reads as no first collection.
  const TDateTime jour = coche ? static_cast<TDateTime>(static_cast<int64_t>(Now())) : 0;
  FTable->FieldByName("BQE_DATE_FRST").SetAsDateTime(jour);
  CheckBoxFRSTEffect->setText(QB(TRegleBanqueDossier::LegendePremierPrelevement(jour)));
}

// Ticking blanks the holder column; unticking only reveals the edit and writes nothing. A holder
// then left empty shows as ticked again the next time the window opens.
void TFormGestionBanque::TitulaireClique() {
  const bool raisonSociale = CheckBoxTitulaire->isChecked();
  Edit("BQE_TITULAIRE")->setVisible(!raisonSociale);
  if (raisonSociale) {
    Editer();
    FTable->FieldByName("BQE_TITULAIRE").SetAsString("");
    Edit("BQE_TITULAIRE")->setModified(false);
    Edit("BQE_TITULAIRE")->Afficher();
  } else {
    Edit("BQE_TITULAIRE")->setFocus();
  }
}

void TFormGestionBanque::ChoisirJournal() {
  TChampsLies::QuitterSaisie(this, true);
  // Saving takes the row out of edit state, hence the Editer() call before JNL_CODE is written
  // below. TypeAppel does not change, so OK() still treats the bank as an addition.
  TRegleBanqueDossier::Enregistrer(*FTable);
  // The journals listed come from the open dossier's accounting base, so they suit only a bank of
  // that same dossier.
  if (FTable->FieldByName("DOS_CODE").AsString() != Contexte.CodeDossierOuvert) {
    KelMessageDlg::Afficher("Le dossier sélectionné n'est pas ouvert !", mtWarning, mbOKSeul);
    return;
  }
  std::unique_ptr<TKELQuery> journaux = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB, JNL_NATURE FROM JOURNAL WHERE (JNL_NATURE = " + std::to_string(3) + ")");
  TDataSource source;
  source.SetDataSet(journaux.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.NomChamp = "Code journal";
  choix.ChampRech = "JNL_CODE";
  choix.TitresColonnes = {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}};
  choix.SeulesColonnesTitrees = true;  // the nature is only the filter's
  choix.Majuscule = ecUpperCase;
  // The chooser works on journaux through source, so after a confirmed choice the query stands on
  // the selected row and its fields can be read directly.
  if (!choix.Executer()) return;
  Editer();
  FTable->FieldByName("JNL_CODE").SetAsString(journaux->FieldByName("JNL_CODE").AsString());
  Edit("JNL_CODE")->Afficher();
}

void TFormGestionBanque::AfficherDestinataire() {
  // Clearing first leaves the labels blank on both early returns: no recipient code in the row, or
  // a code absent from DESTINATAIRE.
  for (QLabel* l : {LabelDestNom, LabelDestVille, LabelDestTel}) l->clear();
  const std::string code = FTable->FieldByName("DEST_CODE").AsString();
  if (Trim(code).empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_LIB, DEST_VILLE, DEST_TEL FROM DESTINATAIRE WHERE DEST_CODE = " + KELValSQLJet::Instance().Texte(code));
  if (q->Eof()) return;
  LabelDestNom->setText(QB(q->FieldByName("DEST_LIB").AsString()));
  LabelDestVille->setText(QB(q->FieldByName("DEST_VILLE").AsString()));
  LabelDestTel->setText(QB(q->FieldByName("DEST_TEL").AsString()));
}

void TFormGestionBanque::ChoisirDestinataire() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_CODE, DEST_LIB, DEST_TYPE, DEST_VILLE, DEST_TEL FROM DESTINATAIRE WHERE (DEST_TYPE = 'BQE')");
  if (q->Eof()) {
    KelMessageDlg::Afficher("Aucun destinataire à affecter !", mtWarning, mbOKSeul);
    return;
  }
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection ";
  choix.NomChamp = "Code";
  choix.ChampRech = "DEST_CODE";
  choix.TitresColonnes = {{"DEST_CODE", "Code"}, {"DEST_LIB", "Libellé"}, {"DEST_TYPE", "Type"}, {"DEST_VILLE", "Ville"},
                          {"DEST_TEL", "Téléphone"}};
  if (!choix.Executer()) return;
  Editer();
  FTable->FieldByName("DEST_CODE").SetAsString(q->FieldByName("DEST_CODE").AsString());
  // Looks the recipient up again from DEST_CODE, so it has to come after that column is written.
  AfficherDestinataire();
}

void TFormGestionBanque::AucunDestinataire() {
  Editer();
  FTable->FieldByName("DEST_CODE").SetAsString("");
  for (QLabel* l : {LabelDestNom, LabelDestVille, LabelDestTel}) l->clear();
}

void TFormGestionBanque::Verrouiller(bool ForcerDeverrouillage) {
  // The lock needs a current row flagged BQE_RECUP_QUIB in a firm with CabinetQuib set;
  // ForcerDeverrouillage overrides both.
  const bool verrou = !ForcerDeverrouillage && Contexte.CabinetQuib && FTable->Active() && !FTable->IsEmpty() &&
                      FTable->FieldByName("BQE_RECUP_QUIB").AsBoolean();
  FLibelleVerrouille = verrou;
  std::vector<QWidget*> controles{Edit("BQE_LIB"), Edit("BQE_DOM"), Edit("BQE_ETAB"), Edit("BQE_GUICHET"), Edit("BQE_CPT"),
                                  Edit("BQE_IBAN"), Edit("BQE_SWIFT"), Edit("BQE_TITULAIRE"), CheckBoxTitulaire};
  for (const char* c : ColonnesAdresse) controles.push_back(Edit(c));
  // Outside accounting Preparer() has disabled the mandate fields. Listing them here in that case
  // would enable them again, since the loop calls setEnabled(true) on an unlocked bank.
  if (Contexte.TravailCompta)
    for (QWidget* w : std::initializer_list<QWidget*>{Edit("BQE_RUM"), Edit("BQE_DATE_RUM"), CheckBoxFRSTEffect}) controles.push_back(w);
  for (QWidget* w : controles) {
    w->setEnabled(!verrou);
    QPalette palette = w->palette();
    // A default QPalette carries the application's colours, so unlocking restores the normal
    // background whatever the lock had set.
    palette.setColor(QPalette::Base, verrou ? palette.color(QPalette::ToolTipBase) : QPalette().color(QPalette::Base));
    w->setPalette(palette);
  }
  if (!verrou && Onglets->currentWidget() == OngletRenseignement) Edit("BQE_LIB")->setFocus();
}

void TFormGestionBanque::KeyDown(QKeyEvent* Event) {
  // Ctrl+F2 acts only while the label edit is disabled, that is, while the bank is locked. It also
  // clears FLibelleVerrouille, so OK() then checks the row as unlocked; the next Preparer() works
  // the lock out again.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F2 && !Edit("BQE_LIB")->isEnabled()) {
    Verrouiller(true);
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

}  // namespace kel
