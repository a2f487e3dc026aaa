// The third party card and its add dialog (see F_Tiers.h).
#include "entries/windows/qt/F_Tiers.h"

#include <QButtonGroup>
#include <QFrame>
#include <QStyledItemDelegate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ComptesDossier.h"
#include "entries/engine/BAPBAE.h"
#include "entries/windows/BanquesTiers.h"
#include "entries/windows/qt/F_CreationBanque.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/ChoixEnreg.h"
#include "dossier/context/NomsProgrammes.h"

namespace kel {

using fenetresqt::Bouton;
using fenetresqt::Champ;
using fenetresqt::Executer;
using fenetresqt::Q8;

namespace {

// Shows and edits third parties with their banks, reminder settings and payment options, for the
// dossier or for the common suppliers, and offers a dialog that adds a third party and, if needed,
// its account. Two linked tables drive the card: moving in the third party table redraws the
// controls, and posting it first gathers what unbound controls hold. FDesactiverChangementTiers
// silences the move handlers during programmed moves, and AjoutTiers keeps a creation from picking
// up the values shown for another row. SetAccesTiers must choose the database before the tables
// are opened. Accounts touched in the dossier are collected in TierMAJ_ReglFour.
bool Commence(const std::string& T, const char* D) { return T.rfind(D, 0) == 0; }

void Editer(TMemTable& T) {
  // A row already in edit or insert is left as it is, so callers can use this before a field
  // change without disturbing pending input.
  if (T.State() != dsEdit && T.State() != dsInsert) T.Edit();
}

}  // namespace

// ---- The add dialog -----------------------------------------------------------------------------------------------

TFormCompteTiers::TFormCompteTiers(TFormTiers& Fiche) : TFicheMacro(&Fiche), FFiche(Fiche) {
  setObjectName("FormCompteTiers");
  setWindowTitle("Ajout d'un tiers");
  EditCompte = new TEditCompte(this);
  EditCompte->setObjectName("EditCompte");
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  BitBtnChoixCompte = Bouton(this, "BitBtnChoixCompte", "...");
  BitBtnOk = Bouton(this, "BitBtnOk", "&OK");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { Executer([this] { OK(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    Annuler = true;
    done(mrCancel);
  });
  connect(BitBtnChoixCompte, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TDataSource source;
      // The chooser works on the dialog's own filtered table, so after a choice the current row is
      // the chosen account and its fields are read directly.
      source.SetDataSet(FTableCompte.get());
      TChoixEnreg choix;
      choix.DataSource = &source;
      choix.NomChamp = "N° de compte";
      choix.ChampRech = "CPT_CODE";
      choix.TitresColonnes = {{"CPT_CODE", "N° de compte"}, {"CPT_LIB", "Libellé"}};
      choix.SeulesColonnesTitrees = true;
      choix.NbCar = 13;
      if (!choix.Executer() || FTableCompte->IsEmpty()) return;
      EditCompte->SetTexte(FTableCompte->FieldByName("CPT_CODE").AsString());
      EditLibelle->setText(Q8(FTableCompte->FieldByName("CPT_LIB").AsString()));
    });
  });
  EditCompte->OnExit = [this] {
    const std::string code = Trim(EditCompte->Texte());
    // Leaving the field with a known account replaces the name by the account's label; an unknown
    // account keeps the name as typed.
    if (!code.empty() && DansComptesFiltres(code)) EditLibelle->setText(Q8(FTableCompte->FieldByName("CPT_LIB").AsString()));
  };
  auto* f = new QFormLayout;
  auto* compte = new QHBoxLayout;
  compte->addWidget(EditCompte, 1);
  compte->addWidget(BitBtnChoixCompte);
  f->addRow(QString::fromUtf8("N° de compte"), compte);
  f->addRow("Raison sociale", EditLibelle);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addLayout(boutons);
  // Created closed: its filter depends on the card's state at showing time, so showEvent sets the
  // filter and opens it.
  FTableCompte = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false);
  ApresCreation();
}

// Closed here while the table object still exists, the member itself being released after this
// body.
TFormCompteTiers::~TFormCompteTiers() { FTableCompte->Close(); }

int TFormCompteTiers::ShowModal() { return ExecuterModal(*this); }

void TFormCompteTiers::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // Closing before changing the filter makes each showing read the chart again, with the filter
  // matching the card's current CreanceDouteuse.
  FTableCompte->Close();
  FTableCompte->SetFilter(FiltreComptesAjoutTiers(FFiche.CreanceDouteuse, DossierDepensesRecettes()));
  FTableCompte->SetFiltered(true);
  FTableCompte->Open();
  Annuler = false;
  EditCompte->SetTexte("");
  EditLibelle->clear();
  EditCompte->setFocus();
}

// Locate also moves the table to the account it finds, and the OnExit handler relies on that to
// read CPT_LIB. Options 0 ask for the whole code, with neither a partial nor a case-insensitive
// match.
bool TFormCompteTiers::DansComptesFiltres(const std::string& Compte) {
  return FTableCompte->Locate("CPT_CODE", {Variant(Compte)}, 0);
}

// The caller must have set AjoutTiers on the card, otherwise the card's BeforePost would put
// values from its controls into the new row. The result goes back through CodeTiers and NumCompte.
void TFormCompteTiers::CreerTiers(const std::string& Compte, const std::string& Nom) {
  TKELTable& tiers = FFiche.TableTIERS();
  tiers.Append();
  tiers.FieldByName("CPT_CODE").SetAsString(Compte);
  tiers.FieldByName("TIER_RS").SetAsString(Nom);
  tiers.Post();
  // Read after the post, since TIER_CODE is not assigned here and the stored row supplies it.
  FFiche.CodeTiers = tiers.FieldByName("TIER_CODE").AsInteger();
  FFiche.NumCompte = Compte;
  done(mrOk);
}

// Goes from the cheapest checks to the writes: empty fields, account rules, the common supplier
// question, then the chart. An account in the filtered chart only needs its third party; otherwise
// the account is made first.
void TFormCompteTiers::OK() {
  const std::string compte = Trim(EditCompte->Texte());
  std::string nom = Trim(EditLibelle->text().toStdString());
  if (compte.empty() || nom.empty()) {
    EditCompte->setFocus();
    KelMessageDlg::Afficher("Un champ n'est pas renseigné !", mtWarning, mbOKSeul);
    return;
  }
  const bool depensesRecettes = DossierDepensesRecettes();
  if (const std::string refus = RefusCompteTiers(compte, depensesRecettes); !refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  // A duplicate among the common suppliers is allowed once confirmed, unlike the refusals before
  // it.
  if (EstFournisseurCommun(compte) &&
      KelMessageDlg::Afficher("Ce tiers existe déjà dans les fournisseurs communs.\r\nEtes-vous sûr de vouloir le créer ?",
                              mtWarning, mbYesNo) != mrYes)
    return;
  if (DansComptesFiltres(compte)) {
    // Counted in the store rather than in the card's table, whose filter may hide a third party
    // already using this account.
    const int32_t existants = KELBdd::CompterNbEnregRequete(
        "DB_D_COMPTA", "SELECT TIER_CODE FROM TIERS WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(compte));
    if (const std::string refus = RefusSecondTiers(compte, existants, DossierWebConnecte(true)); !refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      return;
    }
    return CreerTiers(compte, nom);
  }
  // The chart is asked itself: an account another user made since the chart table was read must not be made
  // again.
  const bool dansLePlan =
      CompteExiste(compte) ||
      KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(compte)) > 0;
  // The account is in the chart although the filtered table did not offer it, so the user is sent
  // to change its setting instead of creating it a second time.
  if (depensesRecettes && dansLePlan && EstCompteDAS2(compte)) {
    KelMessageDlg::Afficher("Ce compte n'est pas paramétré pour la DAS2.\r\nVeuillez aller dans le plan comptable pour activer "
                            "l'option !",
                            mtWarning, mbOKSeul);
    return;
  }
  FTableCompte->Append();
  FTableCompte->FieldByName("CPT_CODE").SetAsString(compte);
  FTableCompte->FieldByName("CPT_CATEG").SetAsString(std::string(1, CategorieCompte(compte)));
  FTableCompte->FieldByName("CPT_LIB").SetAsString(nom);
  // A new DAS2 account is marked at once, which is the option the message above asks for on an
  // existing account.
  if (EstCompteDAS2(compte)) FTableCompte->FieldByName("CPT_DAS2").SetAsBoolean(true);
  TModifCompte fenetre;
  fenetre.FTableCompte = FTableCompte.get();
  fenetre.FCentrerSur = this;
  // Without the chart's account window the account is made as typed, as the card makes it.
  const bool confirme = fenetre.OperateurPresent() ? fenetre.Executer(TModifCompte::ongletCompte) : true;
  if (!confirme) {
    // The insert is cancelled only if it is still pending, and the fields are emptied so the user
    // starts over with the dialog open.
    if (FTableCompte->State() == dsInsert) FTableCompte->Cancel();
    EditCompte->SetTexte("");
    EditLibelle->clear();
    return;
  }
  // The account window may already have posted the row, so a post is made only when one is
  // pending.
  if (FTableCompte->State() == dsInsert || FTableCompte->State() == dsEdit) FTableCompte->Post();
  // Read back from the row because the label may have been changed in the account window; the
  // third party takes the final one.
  nom = Trim(FTableCompte->FieldByName("CPT_LIB").AsString());
  // The dossier's shared chart table is a different object from FTableCompte and does not hold the
  // new account until it is refreshed.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  CreerTiers(compte, nom);
}

// ---- The card -----------------------------------------------------------------------------------------------------

namespace {

// The "Dft" column of the banks: the mark of the third party's default bank.
class TDelegueBanqueDefaut : public QStyledItemDelegate {
public:
  TDelegueBanqueDefaut(TFormTiers& Fiche, QObject* Parent) : QStyledItemDelegate(Parent), FFiche(Fiche) {}
  // The column holds each bank's code and shows a mark in its place. With a default of 12, the row
  // of bank 12 gets the mark and the row of bank 11 stays blank. A default of 0 means none, so it
  // matches no row.
  QString displayText(const QVariant& Valeur, const QLocale&) const override {
    TKELTable& tiers = FFiche.TableTIERS();
    if (!tiers.Active() || tiers.IsEmpty()) return QString();
    const int32_t defaut = tiers.FieldByName("BQE_CODE").AsInteger();
    return defaut != 0 && Valeur.toString().toInt() == defaut ? QString::fromUtf8("✓") : QString();
  }

private:
  TFormTiers& FFiche;
};

}  // namespace

TFormTiers::TFormTiers(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTiers");
  setWindowTitle("Tiers dossier ");
  FTableTIERS = KELBdd::CreerTable("DB_D_COMPTA", "TIERS", "CPT_CODE", false);
  FTableTIERS->SetName("TableTIERS");
  FTableBANQUE = KELBdd::CreerTable("DB_D_COMPTA", "BANQUE", "TIE_CODE", false);
  FTableBANQUE->SetName("TableBANQUE");
  FSourceTIERS.SetDataSet(FTableTIERS.get());
  FSourceBANQUE.SetDataSet(FTableBANQUE.get());
  // The bank table follows the current third party through TIER_CODE, so moving in the main table
  // changes the banks listed.
  FTableBANQUE->SetMasterSource(&FSourceTIERS);
  FTableBANQUE->SetMasterFields("TIER_CODE");
  // The reminders typed for one account are kept when the card moves to another third party.
  FTableTIERS->BeforeScroll = [this](TMemTable&) {
    // Before the window is visible the controls do not yet hold this row's reminders, and during a
    // programmed move they may belong to another row, so nothing is written in either case.
    if (!FDesactiverChangementTiers && isVisible()) EcrireRelances();
  };
  FTableTIERS->AfterScroll = [this](TMemTable&) {
    if (!FDesactiverChangementTiers) AfficherTiers();
  };
  FTableTIERS->BeforePost = [this](TMemTable&) {
    // Done before the copy below, so that the saved values include the composed CEE number. An
    // exception here stops the post with FEcritureTiers still false.
    if (!AjoutTiers) AvantPostTiers();
    // The row as it goes to the store, typing included.
    FSaisieTiers.clear();
    for (const auto& champ : FTableTIERS->Fields()) FSaisieTiers.push_back(champ->Value());
    // From here on a failure comes from the store and not from the card's own rules; PosterTiers
    // uses this to choose its answer.
    FEcritureTiers = true;
  };
  FTableTIERS->AfterPost = [this](TMemTable&) {
    FEcritureTiers = false;
    ApresPost();
  };
  FTableBANQUE->AfterPost = [this](TMemTable&) { ApresPost(); };
  FTableTIERS->BeforeDelete = [this](TMemTable&) {
    // Noted before the deletion, because Compte reads the current row and that row is about to go.
    if (FAccesTiers == tatDossier) TierMAJ_ReglFour.push_back(Compte());
  };

  Onglets = new QTabWidget(this);
  auto* pageTiers = new QWidget;
  auto* pageBanque = new QWidget;
  Onglets->addTab(pageTiers, "Tiers");
  Onglets->addTab(pageBanque, "Banque");
  // The banks are read again each time their tab is shown: another window or user may have changed them.
  connect(Onglets, &QTabWidget::currentChanged, this, [this](int Index) {
    if (Index == 1 && FTableBANQUE->Active()) Executer([this] { KELBdd::RafraichirTables({FTableBANQUE.get()}); });
  });
  DBEditCpt = Champ(pageTiers, FSourceTIERS, "DBEditCpt", "CPT_CODE");
  DBEditCpt->setReadOnly(true);
  DBEditRS = Champ(pageTiers, FSourceTIERS, "DBEditRS", "TIER_RS");
  DBEditTITRE = Champ(pageTiers, FSourceTIERS, "DBEditTITRE", "TIER_TITRE");
  DBEditPRENOM = Champ(pageTiers, FSourceTIERS, "DBEditPRENOM", "TIER_PRENOM");
  DBEditPROFESSION = Champ(pageTiers, FSourceTIERS, "DBEditPROFESSION", "TIER_PROFESSION");
  DBEditNUM_VOIE = Champ(pageTiers, FSourceTIERS, "DBEditNUM_VOIE", "TIER_NUM_VOIE");
  DBEditNAT_VOIE = Champ(pageTiers, FSourceTIERS, "DBEditNAT_VOIE", "TIER_NAT_VOIE");
  DBEditCPLT = Champ(pageTiers, FSourceTIERS, "DBEditCPLT", "TIER_CPLT");
  DBEditHAMEAU = Champ(pageTiers, FSourceTIERS, "DBEditHAMEAU", "TIER_HAMEAU");
  DBEditPOSTAL = Champ(pageTiers, FSourceTIERS, "DBEditPOSTAL", "TIER_POSTAL");
  DBEditBUREAU = Champ(pageTiers, FSourceTIERS, "DBEditBUREAU", "TIER_BUREAU");
  DBEditTEL = Champ(pageTiers, FSourceTIERS, "DBEditTEL", "TIER_TEL");
  DBEditFAX = Champ(pageTiers, FSourceTIERS, "DBEditFAX", "TIER_FAX");
  DBEditADR_EMAIL = Champ(pageTiers, FSourceTIERS, "DBEditADR_EMAIL", "TIER_ADR_EMAIL");
  DBEditADR_MAIL_RELANCE = Champ(pageTiers, FSourceTIERS, "DBEditADR_MAIL_RELANCE", "TIER_ADR_EMAIL_RELANCE");
  DBEditSIREN = Champ(pageTiers, FSourceTIERS, "DBEditSIREN", "TIER_SIREN");
  DBEditNIC = Champ(pageTiers, FSourceTIERS, "DBEditNIC", "TIER_NIC");
  // Letters are raised to upper case and other characters outside digits, Backspace (8) and Enter
  // (13) become 0: 'b' turns into 'B', '-' into 0.
  DBEditNIC->OnKeyPress = [](char32_t& C) {
    if (C >= 'a' && C <= 'z') C = C - 'a' + 'A';
    if (!(C == 8 || C == 13 || (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z'))) C = 0;
  };
  DBEditINSEE = Champ(pageTiers, FSourceTIERS, "DBEditINSEE", "TIER_INSEE");
  DBEditFRP = Champ(pageTiers, FSourceTIERS, "DBEditFRP", "TIER_FRP");
  DBEditAPE = Champ(pageTiers, FSourceTIERS, "DBEditAPE", "TIER_APE");
  DBEditAPE->CharCase = ecUpperCase;
  DBEditCDI = Champ(pageTiers, FSourceTIERS, "DBEditCDI", "TIER_CDI");
  DBEditCEE = Champ(pageTiers, FSourceTIERS, "DBEditCEE", "TIER_CEE");
  DBEditREF = Champ(pageTiers, FSourceTIERS, "DBEditREF", "TIER_REF");
  DBEditZONEOCR = Champ(pageTiers, FSourceTIERS, "DBEditZONEOCR", "TIER_ZONE_OCR");
  DBEditZONEOCR->setToolTip("Identifiant libre mais unique pour le tiers");
  EditCEE = new QLineEdit(pageTiers);
  EditCEE->setObjectName("EditCEE");
  EditCEE->setMaxLength(2);
  LabelSirenCEE = new QLabel(pageTiers);
  RadioCEEFrance = new QRadioButton("France", pageTiers);
  RadioCEEAutres = new QRadioButton("Autres", pageTiers);
  RadioPhysique = new QRadioButton("Physique", pageTiers);
  RadioMorale = new QRadioButton("Morale", pageTiers);
  // The four radio buttons share one parent, so without these groups Qt would treat them as a
  // single exclusive set and choosing a person type would clear the CEE choice.
  auto* groupeCEE = new QButtonGroup(this);
  groupeCEE->addButton(RadioCEEFrance);
  groupeCEE->addButton(RadioCEEAutres);
  auto* groupePers = new QButtonGroup(this);
  groupePers->addButton(RadioPhysique);
  groupePers->addButton(RadioMorale);
  EditPays = new QLineEdit(pageTiers);
  EditPays->setObjectName("EditPays");
  EditPays->setReadOnly(true);
  EditPays->installEventFilter(this);
  BitBtnPaysAdresse = Bouton(pageTiers, "BitBtnPaysAdresse", "...");
  connect(BitBtnPaysAdresse, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirPays(); }); });
  // Left closed here; ChoisirPays opens it at the first use.
  FTablePays = KELBdd::CreerTable("DB_C_COMMUN", "EDI_PAYS", "PrimaryKey", false);
  FSourcePays.SetDataSet(FTablePays.get());
  LabelPays = new QLabel(pageTiers);
  LabelDoublonCommun = new QLabel("Ce Tiers existe déjà dans les Fournisseurs communs", pageTiers);
  LabelDAS2 = new QLabel("Fiche tiers utilisable exclusivement dans l'DAZ DAS2", pageTiers);
  QPalette rouge = LabelDAS2->palette();
  rouge.setColor(QPalette::WindowText, Qt::red);
  LabelDAS2->setPalette(rouge);
  LabelRS = new QLabel("Raison sociale", pageTiers);
  DBRadioGroupReglement = new TDBRadioGroup(pageTiers);
  DBRadioGroupReglement->setObjectName("DBRadioGroupReglement");
  DBRadioGroupReglement->setTitle(QString::fromUtf8("Mode de règlement "));
  // The two lists are parallel: the item at a given position is stored as the one-character code
  // at the same position.
  std::vector<std::string> libelles, valeurs;
  for (const auto& [libelle, code] : ReglementsTiers) {
    libelles.emplace_back(libelle);
    valeurs.emplace_back(1, code);
  }
  DBRadioGroupReglement->SetItems(libelles, valeurs);
  DBRadioGroupReglement->Lien.SetDataSource(&FSourceTIERS);
  DBRadioGroupReglement->Lien.SetDataField("TIER_REGL");
  GroupBoxRelances = new QGroupBox("Relances", pageTiers);
  GroupBoxRelances->setObjectName("GroupBoxRelances");
  ComboBoxNivRelance = new QComboBox(GroupBoxRelances);
  ComboBoxNivRelance->setObjectName("ComboBoxNivRelance");
  // The index is the level minus one: level 1 is index 0 and level 9 is index 8. The entry added
  // after the loop sits at index 9, above the levels for which the threshold and type are shown.
  for (int i = 1; i <= 9; ++i) ComboBoxNivRelance->addItem(QString::number(i));
  ComboBoxNivRelance->addItem("Ne pas relancer");
  EditMonnaieCPT_SEUIL_REL = new TEditMonnaie(GroupBoxRelances);
  EditMonnaieCPT_SEUIL_REL->setObjectName("EditMonnaieCPT_SEUIL_REL");
  EditMonnaieCPT_SEUIL_REL->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  CheckBoxDateRelance = new QCheckBox("Ne pas relancer avant le", GroupBoxRelances);
  MaskEditDateRelance = new QLineEdit(GroupBoxRelances);
  MaskEditDateRelance->setObjectName("MaskEditDateRelance");
  MaskEditDateRelance->setInputMask("99/99/0000;_");
  DBComboBoxTypeRelance = new TDBComboBox(GroupBoxRelances);
  DBComboBoxTypeRelance->addItems({"Tous", "Mail", "Courrier", "Autres"});
  // The filter sees typed characters before the lists do, which lets it refuse or reinterpret
  // them.
  ComboBoxNivRelance->installEventFilter(this);
  DBComboBoxTypeRelance->installEventFilter(this);
  auto* fRelances = new QFormLayout(GroupBoxRelances);
  fRelances->addRow("Prochain niveau de relances", ComboBoxNivRelance);
  fRelances->addRow("Relances au dessus de", EditMonnaieCPT_SEUIL_REL);
  fRelances->addRow(CheckBoxDateRelance, MaskEditDateRelance);
  fRelances->addRow("Type de relance", DBComboBoxTypeRelance);
  BAPBAEAutomatiqueDBCheckbox = new TDBCheckBox(pageTiers);
  BAPBAEAutomatiqueDBCheckbox->setObjectName("BAPBAEAutomatiqueDBCheckbox");
  BAPBAEAutomatiqueDBCheckbox->Lien.SetDataSource(&FSourceTIERS);
  BAPBAEAutomatiqueDBCheckbox->Lien.SetDataField("TIER_BAP_BAE_AUTO");
  // Each click flips the flag, so ticking and then unticking cancels out and closing the card asks
  // nothing.
  connect(BAPBAEAutomatiqueDBCheckbox, &QCheckBox::clicked, this, [this] { FChangementBAPAuto = !FChangementBAPAuto; });
  connect(RadioCEEFrance, &QRadioButton::clicked, this, [this] { AfficherCEE(true); });
  connect(RadioCEEAutres, &QRadioButton::clicked, this, [this] { AfficherCEE(false); });
  connect(RadioPhysique, &QRadioButton::clicked, this, [this] { AfficherTypePersonne(); });
  connect(RadioMorale, &QRadioButton::clicked, this, [this] { AfficherTypePersonne(); });
  connect(EditCEE, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    if (Texte != Texte.toUpper()) {
      // setText moves the cursor to the end, so the position is put back to let the user go on
      // typing in the middle.
      const int position = EditCEE->cursorPosition();
      EditCEE->setText(Texte.toUpper());
      EditCEE->setCursorPosition(position);
    }
    // Emptying the stored number puts the row in edit; AvantPostTiers composes it again from the
    // key and the SIREN when the row is posted.
    Editer(*FTableTIERS);
    FTableTIERS->FieldByName("TIER_CEE").SetAsString("");
  });
  // The key left: the number is composed and stored.
  connect(EditCEE, &QLineEdit::editingFinished, this, [this] {
    if (FTableTIERS->State() == dsEdit || FTableTIERS->State() == dsInsert) Executer([this] { PosterTiers(); });
  });
  connect(DBEditADR_EMAIL, &QLineEdit::editingFinished, this, [this] {
    const std::string adresse = Trim(DBEditADR_EMAIL->text().toStdString());
    if (!adresse.empty()) VerifierEmailValide(adresse, true);
    BitBtnEnvoiMail->setEnabled(!adresse.empty());
  });
  // Follows the SIREN as it is typed, so the French number beside it shows what will be composed.
  connect(DBEditSIREN, &QLineEdit::textChanged, this, [this] { LabelSirenCEE->setText(DBEditSIREN->text()); });
  // activated fires for a user's choice and not for setCurrentIndex. The level is no field of the
  // third party row, so the row is put in edit and posted just to have AvantPostTiers write the
  // reminders.
  connect(ComboBoxNivRelance, &QComboBox::activated, this, [this] {
    Editer(*FTableTIERS);
    Executer([this] { PosterTiers(); });
  });
  // Typing only marks the row as changed; the threshold is written with the next post.
  connect(EditMonnaieCPT_SEUIL_REL, &QLineEdit::textEdited, this, [this] { Editer(*FTableTIERS); });
  connect(CheckBoxDateRelance, &QCheckBox::clicked, this, [this] {
    // Ticking opens the date field and writes nothing yet; the date is stored when its field is
    // left.
    if (CheckBoxDateRelance->isChecked()) {
      MaskEditDateRelance->setEnabled(true);
      return;
    }
    TDateTime d = 0;
    // Unticking with a valid date asks first. On yes the cleared date is stored through a post; on
    // no, d still holds the date and the box is ticked again. Without a date the field is simply
    // disabled.
    if (TryStrToDate(MaskEditDateRelance->text().toStdString(), d) &&
        KelMessageDlg::Afficher("Voulez-vous supprimer la date de relance pour ce tiers ?", mtConfirmation, mbYesNo) == mrYes) {
      Editer(*FTableTIERS);
      MaskEditDateRelance->clear();
      MaskEditDateRelance->setEnabled(false);
      Executer([this] { PosterTiers(); });
    } else if (d != 0) {
      CheckBoxDateRelance->setChecked(true);
    } else {
      MaskEditDateRelance->setEnabled(false);
    }
  });
  connect(MaskEditDateRelance, &QLineEdit::textEdited, this, [this] { Editer(*FTableTIERS); });
  // The date left: refused when it is no date, stored when it changed.
  connect(MaskEditDateRelance, &QLineEdit::editingFinished, this, [this] {
    const std::string texte = MaskEditDateRelance->text().toStdString();
    // The separators of the input mask stay in the text of an empty field, so they are removed
    // before testing for emptiness. An empty field is left alone here.
    if (Trim(StringReplace(StringReplace(texte, "/", "", rfReplaceAll), "_", "", rfReplaceAll)).empty()) return;
    TDateTime date = 0;
    if (!TryStrToDate(texte, date)) {
      KelMessageDlg::Afficher("La date saisie n'est pas valide.", mtWarning, mbOKSeul);
      MaskEditDateRelance->setFocus();
      return;
    }
    // Compared with the date the account holds, so leaving the field unchanged causes no post.
    if (FTableTIERS->IsEmpty() || LireRelancesCompte(Compte()).Date == date) return;
    Editer(*FTableTIERS);
    Executer([this] { PosterTiers(); });
  });
  connect(DBComboBoxTypeRelance, &QComboBox::activated, this, [this](int i) {
    Editer(*FTableTIERS);
    // The first letter is enough because the four choices start differently; "Courrier" is stored
    // as "C", and AfficherTiers finds the entry again by that letter.
    FTableTIERS->FieldByName("TIER_TYPE_REL").SetAsString(DBComboBoxTypeRelance->itemText(i).left(1).toStdString());
  });

  auto* g = new QGridLayout(pageTiers);
  int l = 0;
  // The row counter moves after the second widget, so a caption and its field share a row. Rows
  // built by hand below must advance the same counter.
  const auto ligne = [&](QWidget* Libelle, QWidget* W) {
    g->addWidget(Libelle, l, 0);
    g->addWidget(W, l++, 1);
  };
  const auto texte = [&](const char* T) { return new QLabel(QString::fromUtf8(T), pageTiers); };
  LabelSIREN = texte("SIREN");
  LabelTEL = texte("Téléphone");
  LabelADR_EMAIL = texte("Adresse e-mail");
  QLabel* libelleFRP = texte("FRP");
  QLabel* libelleAPE = texte("APE");
  QLabel* libelleCDI = texte("CDI");
  QLabel* libelleCEE = texte("CEE/Intracommunautaire");
  QLabel* libelleOCR = texte("Zone libre pour reconnaissance OCR");
  ligne(texte("Compte comptable"), DBEditCpt);
  auto* pers = new QHBoxLayout;
  pers->addWidget(RadioPhysique);
  pers->addWidget(RadioMorale);
  g->addLayout(pers, l++, 1);
  ligne(LabelRS, DBEditRS);
  ligne(texte("Titre"), DBEditTITRE);
  ligne(texte("Prénom"), DBEditPRENOM);
  ligne(texte("Profession"), DBEditPROFESSION);
  ligne(texte("Numéro"), DBEditNUM_VOIE);
  ligne(texte("Nature et nom de la voie"), DBEditNAT_VOIE);
  ligne(texte("Complément"), DBEditCPLT);
  ligne(texte("Hameau, lieu-dit..."), DBEditHAMEAU);
  ligne(texte("Code postal"), DBEditPOSTAL);
  ligne(texte("Bureau"), DBEditBUREAU);
  auto* pays = new QHBoxLayout;
  pays->addWidget(EditPays);
  pays->addWidget(BitBtnPaysAdresse);
  pays->addWidget(LabelPays, 1);
  g->addWidget(texte("Pays : (ne pas renseigner si FRANCE)"), l, 0);
  g->addLayout(pays, l++, 1);
  ligne(LabelTEL, DBEditTEL);
  ligne(texte("Fax"), DBEditFAX);
  ligne(LabelADR_EMAIL, DBEditADR_EMAIL);
  ligne(texte("Adresse e-mail de relance"), DBEditADR_MAIL_RELANCE);
  ligne(LabelSIREN, DBEditSIREN);
  ligne(texte("NIC"), DBEditNIC);
  ligne(texte("INSEE"), DBEditINSEE);
  ligne(libelleFRP, DBEditFRP);
  ligne(libelleAPE, DBEditAPE);
  ligne(libelleCDI, DBEditCDI);
  auto* cee = new QHBoxLayout;
  cee->addWidget(RadioCEEFrance);
  cee->addWidget(RadioCEEAutres);
  LabelFRCEE = new QLabel("FR", pageTiers);
  cee->addWidget(LabelFRCEE);
  cee->addWidget(EditCEE);
  cee->addWidget(LabelSirenCEE);
  cee->addWidget(DBEditCEE, 1);
  g->addWidget(libelleCEE, l, 0);
  g->addLayout(cee, l++, 1);
  ligne(texte("Référence tiers"), DBEditREF);
  ligne(libelleOCR, DBEditZONEOCR);
  // The frame beside the four blue captions: they are the keys of the automatic recognition.
  FrameReconnaissance = new QFrame(pageTiers);
  FrameReconnaissance->setObjectName("FrameReconnaissance");
  FrameReconnaissance->setFrameShape(QFrame::StyledPanel);
  auto* reconnaissance = new QVBoxLayout(FrameReconnaissance);
  for (const char* t : {"Zones permettant", "d'identifier avec", "reconnaissance", "automatique de ", "tiers"})
    reconnaissance->addWidget(new QLabel(QString::fromUtf8(t), FrameReconnaissance));
  g->addWidget(FrameReconnaissance, 0, 2, 6, 1);
  // These are the controls AfficherTiers hides for a DAS2 account. Captions appear beside their
  // fields so that none stays alone on the card.
  FHorsDAS2 = {RadioCEEFrance, RadioCEEAutres, LabelFRCEE, EditCEE, DBEditCEE, LabelSirenCEE, libelleCEE, DBEditZONEOCR, libelleOCR,
               DBEditFRP, libelleFRP, DBEditAPE, libelleAPE, DBEditCDI, libelleCDI, FrameReconnaissance};
  g->addWidget(DBRadioGroupReglement, l++, 0, 1, 2);
  g->addWidget(GroupBoxRelances, l++, 0, 1, 2);
  g->addWidget(BAPBAEAutomatiqueDBCheckbox, l++, 0, 1, 2);
  g->addWidget(LabelDoublonCommun, l++, 0, 1, 2);
  g->addWidget(LabelDAS2, l++, 0, 1, 2);

  GrilleBanques = new TDBGrid(pageBanque);
  GrilleBanques->setObjectName("GrilleBanques");
  GrilleBanques->Columns() = {{"BQE_LIB", "Libellé du compte bancaire"}, {"BQE_CODE", "Dft", true, 40}};
  GrilleBanques->SetDataSource(&FSourceBANQUE);
  GrilleBanques->SetOptions(dgTitles);
  // Column 1 is the BQE_CODE column declared above; the index must follow if the columns are
  // reordered.
  GrilleBanques->setItemDelegateForColumn(1, new TDelegueBanqueDefaut(*this, GrilleBanques));
  BitBtnAjouterBqe = Bouton(pageBanque, "BitBtnAjouterBqe", "A&jouter Bqe...");
  BitBtnModifierBqe = Bouton(pageBanque, "BitBtnModifierBqe", "&Modifier Bqe...");
  BitBtnSupprBqe = Bouton(pageBanque, "BitBtnSupprBqe", "S&upp... Bqe...");
  BitBtnBqeDefaut = Bouton(pageBanque, "BitBtnBqeDefaut", "&Bqe Défaut");
  connect(BitBtnAjouterBqe, &QPushButton::clicked, this, [this] { Executer([this] { AjouterBanque(); }); });
  connect(BitBtnModifierBqe, &QPushButton::clicked, this, [this] { Executer([this] { ModifierBanque(); }); });
  connect(GrilleBanques, &QAbstractItemView::doubleClicked, this, [this] { Executer([this] { ModifierBanque(); }); });
  connect(BitBtnSupprBqe, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerBanque(); }); });
  connect(BitBtnBqeDefaut, &QPushButton::clicked, this, [this] { Executer([this] { BanqueDefaut(); }); });
  auto* lb = new QHBoxLayout(pageBanque);
  lb->addWidget(GrilleBanques, 1);
  auto* bb = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouterBqe, BitBtnModifierBqe, BitBtnSupprBqe, BitBtnBqeDefaut}) bb->addWidget(b);
  bb->addStretch();
  lb->addLayout(bb);

  Navigateur = new TDBNavigator(this);
  Navigateur->setObjectName("Navigateur");
  Navigateur->SetDataSource(&FSourceTIERS);
  BitBtnChercher = Bouton(this, "BitBtnChercher", "Chercher...");
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "Ajouter...");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "Supprimer...");
  XPBitBtnCopierNivCommun = Bouton(this, "XPBitBtnCopierNivCommun", "Copier...");
  BitBtnEnvoiMail = Bouton(this, "BitBtnEnvoiMail", "Envoi mail...");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "Fermer");
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(XPBitBtnCopierNivCommun, &QPushButton::clicked, this, [this] { Executer([this] { CopierNiveauCommun(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnEnvoiMail, &QPushButton::clicked, this, [this] { Executer([this] { EnvoyerMail(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TChoixEnreg choix;
      // The choice is made on the card's own table, so the move itself redraws the card through
      // AfterScroll and the result needs no handling.
      choix.DataSource = &FSourceTIERS;
      choix.NomChamp = "N° de compte comptable";
      choix.ChampRech = "TIER_CODE";
      choix.TitresColonnes = {{"CPT_CODE", "N° de compte comptable"}, {"TIER_RS", "Raison sociale"}, {"TIER_PRENOM", "Prénom"},
                              {"TIER_CODE", "Code tiers"}};
      choix.SeulesColonnesTitrees = true;
      choix.Majuscule = ecUpperCase;
      choix.NbCar = 13;
      choix.CleFenetre = "ZOZIvedid\\Tiers";
      choix.Executer();
    });
  });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(Navigateur);
  for (QPushButton* b : {BitBtnChercher, BitBtnAjouter, BitBtnSupprimer, XPBitBtnCopierNivCommun, BitBtnEnvoiMail}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Onglets, 1);
  principal->addLayout(boutons);
  AjouterTable(*FTableTIERS, -1);
  AjouterTable(*FTableBANQUE, -1);
  AjouterDataSource(FSourceTIERS);
  AjouterDataSource(FSourceBANQUE);
  // Closing depends on QuestionFermeture, which stores pending changes and can refuse.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = QuestionFermeture(); };
  ApresCreation();
}

// The controls are children destroyed by the base class, after this class's tables and data
// sources are gone. They are therefore detached first, and the tables closed only then, the
// dependent bank table before its master.
TFormTiers::~TFormTiers() {
  GrilleBanques->SetDataSource(nullptr);
  for (TDBEdit* e : {DBEditCpt, DBEditRS, DBEditTITRE, DBEditPRENOM, DBEditPROFESSION, DBEditNUM_VOIE, DBEditNAT_VOIE, DBEditCPLT,
                     DBEditHAMEAU, DBEditPOSTAL, DBEditBUREAU, DBEditTEL, DBEditFAX, DBEditADR_EMAIL, DBEditADR_MAIL_RELANCE,
                     DBEditSIREN, DBEditNIC, DBEditINSEE, DBEditFRP, DBEditAPE, DBEditCDI, DBEditCEE, DBEditREF, DBEditZONEOCR})
    e->Lien.SetDataSource(nullptr);
  DBRadioGroupReglement->Lien.SetDataSource(nullptr);
  BAPBAEAutomatiqueDBCheckbox->Lien.SetDataSource(nullptr);
  FTableBANQUE->Close();
  FTableTIERS->Close();
}

// Gives an empty string when the table is closed or has no row, so callers can compare or classify
// the result without testing the table.
std::string TFormTiers::Compte() const {
  return FTableTIERS->Active() && !FTableTIERS->IsEmpty() ? Trim(FTableTIERS->FieldByName("CPT_CODE").AsString()) : std::string();
}

// Both tables are closed before their database changes and are left closed, so the caller must
// open them. The bank table also changes its name with the access type, and the list of common
// suppliers is loaded only for a dossier.
void TFormTiers::SetAccesTiers(TTypeAccesTiers Valeur) {
  FAccesTiers = Valeur;
  FTableBANQUE->Close();
  FTableTIERS->Close();
  FTableTIERS->SetDatabaseName(AliasTiers(Valeur));
  FTableBANQUE->SetDatabaseName(AliasTiers(Valeur));
  FTableBANQUE->SetTableName(TableBanquesTiers(Valeur));
  FTiersCommuns = Valeur == tatDossier ? ComptesFournisseursCommuns() : std::vector<std::string>();
}

bool TFormTiers::AfficherFeuille(int32_t NumTiers, bool AfficherBoutonGestion, bool ForcerAjout, TTypeAccesTiers Tat) {
  SetAccesTiers(Tat);
  if (!FTableTIERS->Active()) FTableTIERS->Open();
  if (!FTableBANQUE->Active()) FTableBANQUE->Open();
  FTableTIERS->First();
  // The client, supplier and doubtful-debt restrictions apply to a dossier only; the common
  // suppliers are shown unfiltered.
  const std::string filtre = Tat == tatDossier ? FiltreTiers(CreanceDouteuse, AfficherQueClients, AfficherQueFournisseurs) : "";
  FTableTIERS->SetFilter(filtre);
  FTableTIERS->SetFiltered(!filtre.empty());
  ListeDernierAjout.clear();
  int32_t code = NumTiers;
  // A forced addition without the CTIM right falls back to the requested number. With the right,
  // the code starts at 0, meaning no positioning, and takes the new third party's code if the
  // dialog was not cancelled.
  if (ForcerAjout && AutoriserFonction("CTIM")) {
    code = 0;
    if (Tat == tatDossier) {
      // Set around the dialog so that its post does not run AvantPostTiers on a card whose
      // controls are not filled yet.
      AjoutTiers = true;
      TFormCompteTiers ajout(*this);
      ajout.ShowModal();
      AjoutTiers = false;
      if (!ajout.Annuler) {
        ListeDernierAjout.push_back(CodeTiers);
        code = CodeTiers;
      }
    }
  }
  bool trouve = true;
  // The search runs in the filtered table, so a third party outside the requested kind is reported
  // as not existing.
  if (code != 0) trouve = FTableTIERS->Locate("TIER_CODE", {Variant(code)}, 0);
  for (QWidget* b : std::initializer_list<QWidget*>{Navigateur, BitBtnChercher, BitBtnAjouter, BitBtnSupprimer})
    b->setVisible(AfficherBoutonGestion || !trouve);
  if (!trouve) {
    KelMessageDlg::Afficher("Le tiers n'existe pas !", mtWarning, mbOKSeul);
    return false;
  }
  ExecuterModal(*this);
  // The restrictions hold for one display, so a caller reusing the card must set them again before
  // the next call.
  CreanceDouteuse = AfficherQueClients = AfficherQueFournisseurs = false;
  // An account the card made is in the chart the other windows show.
  if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE(); comptes != nullptr && comptes->Active()) KELBdd::RafraichirTables({comptes});
  OngletOuverture = 0;
  return true;
}

void TFormTiers::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The list of accounts and the automatic approval flag concern one display, so both start afresh
  // each time the card is shown.
  TierMAJ_ReglFour.clear();
  FChangementBAPAuto = false;
  Onglets->setTabVisible(1, FAccesTiers == tatDossier);
  Onglets->setCurrentIndex(OngletOuverture);
  // Rights come before AfficherTiers.
  AppliquerDroits();
  AfficherTiers();
  DBEditNUM_VOIE->setFocus();
  if (FTableTIERS->IsEmpty() && AutoriserFonction("CTIM"))
    QMetaObject::invokeMethod(this, [this] {
      Executer([this] {
        if (FAccesTiers == tatDossier) {
          AjoutTiers = true;
          TFormCompteTiers ajout(*this);
          ajout.ShowModal();
          AjoutTiers = false;
          // With no third party to show and none created, the card has no purpose and closes.
          if (ajout.Annuler) {
            close();
            return;
          }
          ListeDernierAjout.push_back(CodeTiers);
          FTableTIERS->Locate("TIER_CODE", {Variant(CodeTiers)}, 0);
        } else {
          Ajouter();
          if (FTableTIERS->IsEmpty()) close();
        }
      });
    }, Qt::QueuedConnection);
}

// Two separate rights are applied: CTBQ for the bank buttons, CTIM for the third party fields and
// its add, delete and copy buttons. Other methods read the enabled state of some of these buttons
// as the right itself.
void TFormTiers::AppliquerDroits() {
  const bool banques = AutoriserFonction("CTBQ");
  for (QPushButton* b : {BitBtnBqeDefaut, BitBtnAjouterBqe, BitBtnModifierBqe, BitBtnSupprBqe}) b->setEnabled(banques);
  const bool tiers = AutoriserFonction("CTIM");
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnAjouter, BitBtnSupprimer, XPBitBtnCopierNivCommun, DBEditRS, DBEditTITRE,
                                                   DBEditPRENOM, DBEditNUM_VOIE, DBEditNAT_VOIE, DBEditCPLT, DBEditHAMEAU,
                                                   DBEditPOSTAL, DBEditBUREAU, BitBtnPaysAdresse, DBEditTEL, DBEditFAX, DBEditADR_EMAIL,
                                                   DBEditPROFESSION, DBEditADR_MAIL_RELANCE, DBEditSIREN, DBEditNIC, DBEditINSEE,
                                                   DBEditFRP, DBEditAPE, DBEditCDI, DBEditCEE, EditCEE, RadioCEEFrance,
                                                   RadioCEEAutres, RadioPhysique, RadioMorale, DBRadioGroupReglement,
                                                   ComboBoxNivRelance, EditMonnaieCPT_SEUIL_REL, DBEditREF, DBEditZONEOCR})
    w->setEnabled(tiers);
}

// A French number is shown in three parts, "FR", the key and the SIREN, while another country's is
// one free field. A DAS2 account returns early, so what AfficherTiers hid stays hidden.
void TFormTiers::AfficherCEE(bool France) {
  if (EstCompteDAS2(Compte())) return;
  LabelFRCEE->setVisible(France);
  EditCEE->setVisible(France);
  LabelSirenCEE->setVisible(France);
  DBEditCEE->setVisible(!France);
}

void TFormTiers::ChoisirPays() {
  if (!FTablePays->Active()) FTablePays->Open();
  TChoixEnreg choix;
  choix.DataSource = &FSourcePays;
  choix.NomChamp = "Code";
  choix.ChampRech = "EDI_CODE";
  choix.TitresColonnes = {{"EDI_CODE", "Code"}, {"EDI_LIB", "Pays"}};
  choix.SeulesColonnesTitrees = true;
  choix.Majuscule = ecUpperCase;
  // Besides a cancelled choice, an empty third party table stops here, since there would be no row
  // to receive the country.
  if (!choix.Executer() || FTablePays->IsEmpty() || FTableTIERS->IsEmpty()) return;
  Editer(*FTableTIERS);
  const std::string code = FTablePays->FieldByName("EDI_CODE").AsString();
  FTableTIERS->FieldByName("TIER_PAYS").SetAsString(code);
  // The country controls are not bound to the table, so they are updated by hand; the row itself
  // stays in edit until a later post.
  EditPays->setText(Q8(code));
  LabelPays->setText(Q8(FTablePays->FieldByName("EDI_LIB").AsString()));
}

void TFormTiers::EnvoyerMail() {
  // Posted first, so an address just typed is the one used for the message.
  ValiderTiers();
  if (FTableTIERS->IsEmpty()) return;
  EnvoyerEmail(Trim(FTableTIERS->FieldByName("TIER_ADR_EMAIL").AsString()), "Envoi d'un message", "", true, std::string());
}

bool TFormTiers::eventFilter(QObject* Objet, QEvent* Event) {
  if ((Objet == ComboBoxNivRelance || Objet == DBComboBoxTypeRelance) && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    const QString texte = k->text();
    // One printable character without Ctrl or Alt is typing; shortcuts and navigation keys go on
    // to the list.
    if (texte.size() == 1 && texte[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // The reminder type is chosen from its list only; the level takes digits, any other character meaning
      // "Ne pas relancer".
      if (Objet == DBComboBoxTypeRelance) return true;
      // A digit or a point is left to the list. Typing "n", for example, selects "Ne pas relancer"
      // and stores it at once.
      if (!texte[0].isDigit() && texte[0] != '.' && !FTableTIERS->IsEmpty()) {
        ComboBoxNivRelance->setCurrentIndex(NiveauNePasRelancer - 1);
        Editer(*FTableTIERS);
        Executer([this] { PosterTiers(); });
        return true;
      }
    }
  }
  // The country is chosen, never typed: Backspace or Delete takes it away.
  if (Objet == EditPays && Event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    // The edit is read-only but still receives keys, so the enabled state of the country button is
    // what carries the CTIM right here.
    if ((touche == Qt::Key_Backspace || touche == Qt::Key_Delete) && !FTableTIERS->IsEmpty() && BitBtnPaysAdresse->isEnabled()) {
      Executer([this] {
        Editer(*FTableTIERS);
        FTableTIERS->FieldByName("TIER_PAYS").SetAsString("");
        EditPays->clear();
        LabelPays->clear();
        PosterTiers();
      });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Only what is displayed changes here; the first name is cleared from the row when it is posted as
// a legal person.
void TFormTiers::AfficherTypePersonne() {
  const bool physique = RadioPhysique->isChecked();
  DBEditPRENOM->setVisible(physique);
  LabelRS->setText(physique ? "Nom" : "Raison sociale");
}

// Reads the reminder settings back from the account into the controls. AvecNiveau is false after a
// write, so the level chosen by the user stays selected.
void TFormTiers::AfficherRelances(bool AvecNiveau) {
  if (FAccesTiers != tatDossier) return;
  const std::string compte = Compte();
  const TRelancesCompte r = LireRelancesCompte(compte);
  EditMonnaieCPT_SEUIL_REL->SetMontant(r.Seuil);
  // Level 3 selects index 2; levels 0 and 1 both select index 0, thanks to the lower bound.
  if (AvecNiveau) ComboBoxNivRelance->setCurrentIndex(std::max(0, r.Niveau - 1));
  MaskEditDateRelance->setText(r.Date == 0 ? QString() : Q8(FormatDateTime("dd/mm/yyyy", r.Date)));
  const bool client = Commence(compte, "C");
  const int niveau = ComboBoxNivRelance->currentIndex() + 1;
  // "Ne pas relancer" hides the threshold and the type.
  auto* lignes = qobject_cast<QFormLayout*>(GroupBoxRelances->layout());
  // The form layout's captions are hidden with their fields, otherwise they would remain on an
  // empty row.
  for (QWidget* w : std::initializer_list<QWidget*>{EditMonnaieCPT_SEUIL_REL, DBComboBoxTypeRelance}) {
    w->setVisible(niveau <= 9 && client);
    if (QWidget* libelle = lignes != nullptr ? lignes->labelForField(w) : nullptr) libelle->setVisible(niveau <= 9 && client);
  }
  CheckBoxDateRelance->setChecked(r.Date != 0);
  MaskEditDateRelance->setEnabled(r.Date != 0);
}

// Redraws what the data links do not handle: title, country, reminders, CEE parts, person type and
// visibility. It must be called after programmed moves made while the scroll handlers were off.
void TFormTiers::AfficherTiers() {
  if (!FTableTIERS->Active()) return;
  const std::string compte = Compte();
  const bool vide = FTableTIERS->IsEmpty();
  setWindowTitle(Q8(std::string(FAccesTiers == tatDossier ? "Tiers dossier " : "Fournisseurs communs ") +
                    (vide ? std::string() : "- " + FTableTIERS->FieldByName("TIER_RS").AsString())));
  const std::string pays = vide ? std::string() : Trim(FTableTIERS->FieldByName("TIER_PAYS").AsString());
  EditPays->setText(Q8(pays));
  LabelPays->setText(pays.empty() ? QString() : Q8(LibellePaysEDI(pays)));
  const bool client = CategorieCompte(compte) == 'C';
  DBRadioGroupReglement->setVisible(client);
  GroupBoxRelances->setVisible(client && FAccesTiers == tatDossier);
  AfficherRelances(true);
  const std::string typeRelance = vide ? std::string() : Trim(FTableTIERS->FieldByName("TIER_TYPE_REL").AsString());
  // Stays at -1, no selection, when the row has no reminder type or one whose letter matches no
  // entry.
  int indexType = -1;
  for (int i = 0; i < DBComboBoxTypeRelance->count(); ++i)
    if (!typeRelance.empty() && DBComboBoxTypeRelance->itemText(i).left(1).toStdString() == typeRelance.substr(0, 1)) indexType = i;
  {
    const QSignalBlocker bloque(DBComboBoxTypeRelance);
    DBComboBoxTypeRelance->setCurrentIndex(indexType);
  }
  const std::string cee = vide ? std::string() : FTableTIERS->FieldByName("TIER_CEE").AsString();
  const bool france = CEEFrancaise(cee);
  RadioCEEFrance->setChecked(france);
  RadioCEEAutres->setChecked(!france);
  EditCEE->setText(Q8(CleCEE(cee)));
  LabelSirenCEE->setText(DBEditSIREN->text());
  AfficherCEE(france);
  // No person type is stored as such: a first name makes the third party a natural person. Leaving
  // the first name empty therefore brings the card back to "Morale" at the next display.
  const bool physique = !vide && !Trim(FTableTIERS->FieldByName("TIER_PRENOM").AsString()).empty();
  RadioPhysique->setChecked(physique);
  RadioMorale->setChecked(!physique);
  AfficherTypePersonne();
  BitBtnEnvoiMail->setEnabled(!vide && !Trim(FTableTIERS->FieldByName("TIER_ADR_EMAIL").AsString()).empty());
  LabelDoublonCommun->setVisible(FAccesTiers == tatDossier &&
                                 std::find(FTiersCommuns.begin(), FTiersCommuns.end(), compte) != FTiersCommuns.end());
  const bool bap = GestionBAPBAEActive();
  BAPBAEAutomatiqueDBCheckbox->setVisible(bap);
  BAPBAEAutomatiqueDBCheckbox->setText(client ? QString::fromUtf8("Bon à encaisser automatique")
                                              : QString::fromUtf8("Bon à payer automatique"));
  // The copy is offered only from a dossier, for an account starting with "F", and with the TTIE
  // right.
  XPBitBtnCopierNivCommun->setVisible(FAccesTiers == tatDossier && Commence(compte, "F") && AutoriserFonction("TTIE"));
  const bool das2 = EstCompteDAS2(compte);
  LabelDAS2->setVisible(das2);
  // Both branches are needed because the same controls serve each row in turn: what a DAS2 account
  // hid must come back for the next ordinary one.
  if (das2) {
    for (QWidget* w : FHorsDAS2) w->hide();
    DBRadioGroupReglement->hide();
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{RadioCEEFrance, RadioCEEAutres, DBEditZONEOCR, DBEditFRP, DBEditAPE, DBEditCDI,
                       static_cast<QWidget*>(FrameReconnaissance)})
      w->show();
    for (QWidget* w : FHorsDAS2)
      if (qobject_cast<QLabel*>(w) != nullptr && w != LabelSirenCEE && w != LabelFRCEE) w->show();
    AfficherCEE(RadioCEEFrance->isChecked());
  }
  for (QLabel* l : {LabelSIREN, LabelRS, LabelTEL, LabelADR_EMAIL}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, das2 ? QColor(Qt::black) : QColor(Qt::blue));
    l->setPalette(p);
  }
  Onglets->setTabVisible(1, FAccesTiers == tatDossier && !das2);
  // The current tab must not be the bank tab once that tab has been hidden.
  if (das2 || FAccesTiers == tatCommun) Onglets->setCurrentIndex(0);
}

// Called from BeforePost, so an exception here, such as a wrong reminder date, keeps the row from
// being stored. It moves the values of unbound controls into the row and into the account.
void TFormTiers::AvantPostTiers() {
  TKELTable& t = *FTableTIERS;
  // Matches the display rule: a remaining first name would make the card show a natural person
  // again.
  if (RadioMorale->isChecked()) t.FieldByName("TIER_PRENOM").SetAsString("");
  // A number entered for another country is bound directly to its field and is left as typed.
  if (RadioCEEFrance->isChecked())
    // The SIREN of the row itself: the label beside the key only mirrors it.
    t.FieldByName("TIER_CEE").SetAsString(ComposerCEE(EditCEE->text().toStdString(), Trim(t.FieldByName("TIER_SIREN").AsString())));
  EcrireRelances();
  // What is shown follows the level just written ("Ne pas relancer" hides the threshold and the type).
  AfficherRelances(false);
}

// Writes to the account and not to the third party row, so it can run without that row being in
// edit. Only client accounts of a dossier have reminders; other cases return with nothing written.
void TFormTiers::EcrireRelances() {
  if (FAccesTiers != tatDossier || !FTableTIERS->Active() || FTableTIERS->IsEmpty()) return;
  const std::string compte = Compte();
  if (CategorieCompte(compte) != 'C') return;
  // Commits an amount still being typed, so that the value read below is the one on screen.
  EditMonnaieCPT_SEUIL_REL->Valider();
  TDateTime date = 0;
  const std::string texte = MaskEditDateRelance->text().toStdString();
  // A date typed wrong is refused, never stored as no date over the one the account holds.
  if (!TryStrToDate(texte, date)) {
    // An empty field, once its separators are removed, means no date and is stored as 0.
    date = 0;
    if (!Trim(StringReplace(StringReplace(texte, "/", "", rfReplaceAll), "_", "", rfReplaceAll)).empty())
      throw EGestion("La date saisie n'est pas valide.");
  }
  // Only what the user changed is written: the account's settings as read are not written back over themselves.
  const TRelancesCompte lues = LireRelancesCompte(compte);
  const int32_t index = ComboBoxNivRelance->currentIndex();
  const bool nePasRelancer = index + 1 == NiveauNePasRelancer;
  // A threshold shown rounded and left as shown is the one the account holds.
  const Currency saisi = EditMonnaieCPT_SEUIL_REL->MontantChange() ? EditMonnaieCPT_SEUIL_REL->Montant() : lues.Seuil;
  // With "Ne pas relancer" the threshold counts as zero for the comparison below.
  const Currency seuil = nePasRelancer ? Currency() : saisi;
  const int32_t niveauLu = lues.Niveau;
  // An account with level 0 is shown at index 0, so leaving it there counts as unchanged. A stored
  // level 3 matches index 2, while index 3 causes a write.
  const bool memeNiveau = niveauLu == index + 1 || (niveauLu <= 0 && index == 0);
  // Settings not found for the account are written even if the values look the same.
  if (lues.Trouve && memeNiveau && lues.Seuil == seuil && lues.Date == date) return;
  // The list index is passed here, not the level: the choice "3" goes out as 2.
  EcrireRelancesCompte(compte, index, saisi, date);
}

// Serves both tables, so a change to a bank marks its third party's account too. An account is
// noted once however many posts it gets, and a web-connected dossier then receives the third party
// with its banks.
void TFormTiers::ApresPost() {
  if (FAccesTiers != tatDossier) return;
  const std::string compte = Compte();
  if (std::find(TierMAJ_ReglFour.begin(), TierMAJ_ReglFour.end(), compte) == TierMAJ_ReglFour.end())
    TierMAJ_ReglFour.push_back(compte);
  if (DossierWebConnecte(false)) RecopierTiersWeb(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), *FTableTIERS, FTableBANQUE.get());
}

// Posts the row and, if the store refuses it, puts the user back on the row with the typed values
// still pending. It ends such a refusal with EAbort after its message, so callers stop without
// reporting it again. Outside edit and insert it does nothing.
void TFormTiers::PosterTiers() {
  TKELTable& t = *FTableTIERS;
  const TDataSetState etat = t.State();
  if (etat != dsEdit && etat != dsInsert) return;
  // Taken before the post because the recovery below cancels and rereads the table; a row being
  // inserted has no code to go back to.
  const int32_t code = etat == dsEdit ? t.FieldByName("TIER_CODE").AsInteger() : 0;
  // Reset so that a failure raised before the write begins is not taken for a refusal of the
  // store.
  FEcritureTiers = false;
  try {
    t.Post();
    return;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    // Only a row the store refused is answered here: a rule of the card keeps its own message.
    if (!FEcritureTiers || t.IsEmpty()) {
      FEcritureTiers = false;
      throw;
    }
  }
  FEcritureTiers = false;
  // Taken out now, because the next post clears and refills FSaisieTiers.
  const std::vector<Variant> saisie = std::move(FSaisieTiers);
  // The store holds what it held: the rows are read again from it, and the card goes back to the row with what
  // was typed, pending, for the user to correct or cancel.
  const bool suspendu = FDesactiverChangementTiers;
  FDesactiverChangementTiers = true;
  try {
    if (t.State() == dsEdit || t.State() == dsInsert) t.Cancel();
    KELBdd::RafraichirTables({&t});
    // The controls shown once, with the row as typed.
    t.DisableControls();
    try {
      // A new row, or one that can no longer be found after the refresh, is taken up again as an
      // insert; otherwise the existing row goes back into edit.
      if (etat == dsInsert || !t.Locate("TIER_CODE", {Variant(code)}, 0)) t.Append();
      else t.Edit();
      for (int i = 0; i < t.FieldCount() && static_cast<size_t>(i) < saisie.size(); ++i) {
        TField& champ = *t.Fields()[i];
        // Values are matched by field position. Calculated, auto-incremented and read-only fields
        // are skipped, since they are not the user's to fill.
        if (champ.FieldKind() != fkData || champ.DataType() == ftAutoInc || champ.ReadOnly()) continue;
        // Only differing values are assigned, so the fields already equal to the stored ones are
        // not written again.
        if (!(champ.Value() == saisie[static_cast<size_t>(i)])) champ.SetValue(saisie[static_cast<size_t>(i)]);
      }
    } catch (...) {
      t.EnableControls();
      throw;
    }
    t.EnableControls();
  } catch (...) {
    FDesactiverChangementTiers = suspendu;
    throw;
  }
  FDesactiverChangementTiers = suspendu;
  // The scroll handlers were off, so the unbound controls are brought in line with the restored
  // row here.
  AfficherTiers();
  KelMessageDlg::Afficher("Numéro de compte non renseigné, incorrect ou déjà utilisé !", mtWarning, mbOKSeul);
  throw EAbort("");
}

void TFormTiers::ValiderTiers() {
  // The third party goes through PosterTiers first, so a refusal gets that method's recovery
  // before the general validation runs.
  PosterTiers();
  ToutValider();
}

void TFormTiers::Ajouter() {
  FDesactiverChangementTiers = true;
  ValiderTiers();
  // Set after the validation above: the row being left still needs AvantPostTiers, while the new
  // one must not inherit its controls' values.
  AjoutTiers = true;
  try {
    if (FAccesTiers == tatDossier) {
      TFormCompteTiers ajout(*this);
      ajout.ShowModal();
      if (!ajout.Annuler) ListeDernierAjout.push_back(CodeTiers);
    } else if (TFicheBDD::Ajouter(FTableTIERS.get(), DBEditCpt, "Création d'un tiers fournisseur", false, "F", true)) {
      const std::string compte = Trim(FTableTIERS->FieldByName("CPT_CODE").AsString());
      // The common level holds suppliers only, so another category cancels the insert before
      // anything is posted.
      if (CategorieCompte(compte) != 'F') {
        KelMessageDlg::Afficher("Création impossible, le compte Tiers doit être un fournisseur !", mtWarning, mbOKSeul);
        FTableTIERS->Cancel();
      } else {
        PosterTiers();
        CodeTiers = FTableTIERS->FieldByName("TIER_CODE").AsInteger();
        NumCompte = compte;
        ListeDernierAjout.push_back(CodeTiers);
      }
    }
  } catch (...) {
    AjoutTiers = false;
    FDesactiverChangementTiers = false;
    throw;
  }
  AjoutTiers = false;
  FDesactiverChangementTiers = false;
  if (CodeTiers != 0) FTableTIERS->Locate("TIER_CODE", {Variant(CodeTiers)}, 0);
  // The handlers were silent during the addition, so the card is redrawn explicitly on the row it
  // ended on.
  AfficherTiers();
}

void TFormTiers::Supprimer() {
  if (FTableTIERS->IsEmpty()) return;
  // The code and the account are read now, because after the deletion the current row is another
  // one or none.
  const int32_t code = FTableTIERS->FieldByName("TIER_CODE").AsInteger();
  const std::string compte = Compte();
  if (FAccesTiers == tatDossier) {
    if (const std::string refus = RefusSuppressionTiers(code); !refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      return;
    }
  }
  if (!TFicheBDD::Supprimer(*FTableTIERS, "")) return;
  // Runs only once the row is really deleted, so a cancelled deletion leaves the account's
  // dependent data in place.
  if (FAccesTiers == tatDossier) SupprimerDependancesTiers(compte);
  if (FTableTIERS->IsEmpty()) close();
}

void TFormTiers::CopierNiveauCommun() {
  // The copy is given only the third party's code, so pending input must be in the store first.
  ValiderTiers();
  const int32_t code = FTableTIERS->FieldByName("TIER_CODE").AsInteger();
  if (EstFournisseurCommun(Compte())) {
    KelMessageDlg::Afficher("Copie impossible, le compte Tiers existe déjà dans les Fournisseurs communs !", mtWarning, mbOKSeul);
    return;
  }
  // The question is put before the copy but the deletion is carried out after it, since the row
  // must still exist to be copied.
  const bool supprimer = FAccesTiers == tatDossier &&
                         KelMessageDlg::Afficher("La copie du tiers dans les Fournisseurs communs va s'effectuer.\r\nVoulez-vous "
                                                 "supprimer le tiers au niveau du dossier ?",
                                                 mtInformation, mbYesNo) == mrYes;
  CopierTiersCommun(code);
  if (supprimer) Supprimer();
  KelMessageDlg::Afficher("Copie effectuée !", mtInformation, mbOKSeul);
  FTiersCommuns = ComptesFournisseursCommuns();
  // Deleting the last third party closes the card, in which case there is nothing left to redraw.
  if (isVisible() && FTableTIERS->Active()) AfficherTiers();
}

// Expects the bank row to be already in insert or edit, as AjouterBanque and ModifierBanque leave
// it.
void TFormTiers::AfficherBanque(bool Creation) {
  TFormCreationBanque dialogue(FSourceBANQUE, this);
  dialogue.FModeAcces = FAccesTiers;
  dialogue.CompteTiers = Compte();
  dialogue.setWindowTitle(Creation ? QString::fromUtf8("Création de Banque") : QString::fromUtf8("Modification de la Banque"));
  const TField& frst = FTableBANQUE->FieldByName("BQE_DATE_FRST");
  // The box is ticked only for an existing bank that holds a first-debit date; null and 0 both
  // count as none.
  dialogue.CocherPremierPrelevement(!Creation && !frst.IsNull() && frst.AsDateTime() != 0);
  // Whatever ends the dialog, a bank row it did not write is not left pending for a later post.
  try {
    dialogue.AfficherFeuille(dialogue.CompteTiers.substr(0, 1));
  } catch (...) {
    if (FTableBANQUE->State() == dsInsert || FTableBANQUE->State() == dsEdit) FTableBANQUE->Cancel();
    throw;
  }
  if (FTableBANQUE->State() == dsInsert || FTableBANQUE->State() == dsEdit) FTableBANQUE->Cancel();
}

void TFormTiers::AjouterBanque() {
  // The third party is stored first, so that the new bank can be attached to its code.
  ValiderTiers();
  if (FTableTIERS->IsEmpty()) return;
  const int32_t tiers = FTableTIERS->FieldByName("TIER_CODE").AsInteger();
  FTableBANQUE->Append();
  FTableBANQUE->FieldByName("TIER_CODE").SetAsInteger(tiers);
  AfficherBanque(true);
  // Counted in the store after the dialog, because the dialog may have been cancelled. A first
  // bank gives 1 and becomes the default; a second gives 2 and leaves the default alone.
  const int32_t nb = KELBdd::CompterNbEnregRequete(AliasTiers(FAccesTiers), Format("SELECT BQE_CODE FROM %s WHERE TIER_CODE = %d",
                                                                                     TableBanquesTiers(FAccesTiers), tiers));
  if (nb == 1) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasTiers(FAccesTiers), Format("SELECT BQE_CODE FROM %s WHERE TIER_CODE = %d", TableBanquesTiers(FAccesTiers), tiers));
    Editer(*FTableTIERS);
    FTableTIERS->FieldByName("BQE_CODE").SetAsInteger(q->FieldByName("BQE_CODE").AsInteger());
    PosterTiers();
  }
}

void TFormTiers::ModifierBanque() {
  // A double click on the grid also comes here without passing through a button, so the enabled
  // state of a bank button serves as the CTBQ right.
  if (!BitBtnBqeDefaut->isEnabled()) return;
  if (FTableBANQUE->IsEmpty()) {
    KelMessageDlg::Afficher("Il n'y a aucune banque à modifier !", mtWarning, mbOKSeul);
    return;
  }
  // Tested before the row is put in edit, so a refused bank leaves nothing pending.
  if (!Trim(FTableBANQUE->FieldByName("BQE_GCL_BANQUE_ID").AsString()).empty()) {
    KelMessageDlg::Afficher("Impossible de modifier une banque GoCardless. Veuillez la gérer sur le site GoCardless", mtInformation,
                            mbOKSeul);
    return;
  }
  FTableBANQUE->Edit();
  AfficherBanque(false);
}

void TFormTiers::SupprimerBanque() {
  // A bank not stored yet has nothing that uses it: it only goes from the grid.
  if (FTableBANQUE->State() == dsInsert) {
    FTableBANQUE->Cancel();
    return;
  }
  if (FTableBANQUE->IsEmpty()) return;
  // Both codes are read before the deletion, the bank's to name what must be released and the
  // third party's to find its row again after the refresh.
  const int32_t banque = FTableBANQUE->FieldByName("BQE_CODE").AsInteger();
  const int32_t tiers = FTableTIERS->FieldByName("TIER_CODE").AsInteger();
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  // The bank's row goes in the same write block as what used it, here and in the web copy.
  std::string compte;
  try {
    // The deletion is passed as a function so that it runs inside the same block as the release of
    // what used the bank.
    compte = LibererBanqueSupprimee(FAccesTiers, tiers, banque, [this] { FTableBANQUE->Delete(); });
  } catch (...) {
    // The row may already be gone from the table in memory when the block fails, so the grid is
    // read again from the store.
    KELBdd::RafraichirTables({FTableBANQUE.get()});
    throw;
  }
  if (FAccesTiers == tatDossier && std::find(TierMAJ_ReglFour.begin(), TierMAJ_ReglFour.end(), compte) == TierMAJ_ReglFour.end())
    TierMAJ_ReglFour.push_back(compte);
  // The third party row is reread because it may have named the deleted bank as its default. The
  // handlers are off meanwhile, so the reread writes no reminders and the card is redrawn once, on
  // the right row.
  FDesactiverChangementTiers = true;
  KELBdd::RafraichirTables({FTableTIERS.get()});
  FTableTIERS->Locate("TIER_CODE", {Variant(tiers)}, 0);
  FDesactiverChangementTiers = false;
  AfficherTiers();
}

void TFormTiers::BanqueDefaut() {
  if (FTableBANQUE->IsEmpty()) return;
  const int32_t banque = FTableBANQUE->FieldByName("BQE_CODE").AsInteger();
  Editer(*FTableTIERS);
  TField& defaut = FTableTIERS->FieldByName("BQE_CODE");
  // Works as a switch: with 12 as the default, choosing 12 stores 0, which means none, and
  // choosing 15 stores 15.
  defaut.SetAsInteger(defaut.AsInteger() == banque ? 0 : banque);
  PosterTiers();
  // The mark depends on the third party row while the grid is bound to the banks, so the grid is
  // repainted by hand.
  GrilleBanques->viewport()->update();
}

// Returns true when the card may close. Pending changes are stored first, then the automatic
// approval change is confirmed on the stored row.
bool TFormTiers::QuestionFermeture() {
  // A failed validation keeps the card open on its row; an empty card has nothing to keep and closes.
  const auto apresEchec = [this] {
    if (!FTableTIERS->IsEmpty()) return false;
    FTableTIERS->Cancel();
    return true;
  };
  try {
    ValiderTiers();
    // Typed without changing the third party's own row, the reminders are the account's: written when changed.
    EcrireRelances();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    return apresEchec();
  } catch (const EAbort&) {
    // The refusal was told already.
    return apresEchec();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return apresEchec();
  }
  // The flag is true only after an odd number of clicks, so the question is asked when the setting
  // really differs from the one shown at opening.
  if (FChangementBAPAuto && !FTableTIERS->IsEmpty()) {
    const bool active = FTableTIERS->FieldByName("TIER_BAP_BAE_AUTO").AsBoolean();
    const std::string compte = Compte();
    if (KelMessageDlg::Afficher(QuestionBAPAuto(compte, active), mtConfirmation, mbYesNo) == mrYes) {
      try {
        AppliquerBAPAuto(compte, active);
      } catch (const std::exception& e) {
        KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
        // The flag stays set, so the question comes back at the next attempt to close.
        return false;
      }
    }
    FChangementBAPAuto = false;
  }
  return true;
}

// ---- Openings -------------------------------------------------------------------------------------------------------

std::vector<int32_t> OuvrirFicheTiersNumero(int32_t NumTiers, TTypeAccesTiers Tat, QWidget* Parent) {
  TFormTiers fiche(Parent);
  // The management buttons are requested only when no particular third party is named; number 0
  // opens the whole list.
  fiche.AfficherFeuille(NumTiers, NumTiers == 0, false, Tat);
  return fiche.ListeDernierAjout;
}

std::vector<int32_t> OuvrirFicheTiers(const TIdentiteTiers& Identite, TTypeAccesTiers Tat, int Onglet, QWidget* Parent) {
  TFormTiers fiche(Parent);
  // Set first because OuvrirTiersSurCompte works on the card's table, which must already point at
  // the right database.
  fiche.SetAccesTiers(Tat);
  fiche.OngletOuverture = Onglet;
  // Keeps a row posted during the next call from taking values out of controls that have not been
  // filled yet.
  fiche.AjoutTiers = true;
  const int32_t code = OuvrirTiersSurCompte(fiche.TableTIERS(), Tat, Identite);
  fiche.AjoutTiers = false;
  // Puts back the order by account set in the constructor before the card is displayed.
  fiche.TableTIERS().SetIndexName("CPT_CODE");
  fiche.AfficherFeuille(code, true, false, Tat);
  return fiche.ListeDernierAjout;
}

}  // namespace kel
