// The firm's accounting parameters window.
#include "dossier/admin/qt/F_ParamCabinet.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/admin/ParametresCabinet.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_ServicesGED.h"
#include "entries/forms/qt/F_ParamNomsDocuments.h"
#include "entries/forms/qt/F_ParamSaisie.h"
#include "dossier/admin/qt/F_ChoixDossier.h"
#include "accounting/qt/F_Compte.h"

namespace kel {

namespace {

using R = TRegleParametresCabinet;
// Builds a tabbed window in code and binds most of its controls to two datasets of the shared
// accounting module, so that typing goes into the firm's row or the PARAMETRAGE row. The controls
// are created once; showEvent calls Preparer at a showing to fill those without a data link, such
// as the label mask, the password, the ventilation account and the bank switches. Their values are
// carried back by hand: Fermer writes the signature, ConfirmerFermeture the mask, and
// EtapesFermeture hands the rest to R::Fermer. The last runs from done, once the window is really
// hidden.
QString QP(const std::string& s) { return QString::fromStdString(s); }
// A suffix names a pair of columns, ARBOGED_ID and ARBOGED_CH followed by it (ARBOGED_ID_FEC,
// ARBOGED_CH_FEC), and is also the key in CheminPlan and BtnSupprimerPlan. The constructor builds
// the rows from its own list of the same suffixes: one added here alone would make AfficherPlans
// dereference the null entry that the map creates for an unknown key.
const char* const SuffixesPlans[] = {"_AC", "_VE", "_FEC", "_SAUVE"};
const std::vector<std::string> OuiNon = {"Oui", "Non"};
// Paired by position with the captions above: "Oui" is stored as "O" and "Non" as "N". A change of
// order in one list must be made in the other.
const std::vector<std::string> ValeursOuiNon = {"O", "N"};

}  // namespace

// Returns the inner widget that receives the controls, while the tab widget knows the scroll area
// around it. Code that needs the tab itself has to take Onglets->widget(Onglets->count() - 1)
// right after the call. Onglets must exist before the first page is made.
QWidget* TFormParamCabinet::Page(const QString& Titre) {
  auto* page = new QWidget;
  // Constructing the layout on the page installs it, which is what makes the constructor's
  // static_cast of page->layout() to QFormLayout valid.
  new QFormLayout(page);
  auto* defilement = new QScrollArea;
  defilement->setWidgetResizable(true);
  defilement->setWidget(page);
  Onglets->addTab(defilement, Titre);
  return page;
}

// Creates the controls and their links, while the values of the unbound ones wait for Preparer.
// The two datasets are borrowed from the data module: the window neither creates nor frees them,
// and an edit left pending stays in the shared table.
TFormParamCabinet::TFormParamCabinet(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamCabinet");
  setWindowTitle(QString::fromUtf8("Paramètres comptables au niveau du cabinet"));
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  FSourceCabinet.SetDataSet(compta.TableCABINET_PARAMETRE());
  FSourceParametrage.SetDataSet(compta.TablePARAMETRAGE());
  auto* principal = new QVBoxLayout(this);
  Onglets = new QTabWidget(this);
  principal->addWidget(Onglets, 1);

  // The helpers below capture page by reference, so they add to the page that is current when they
  // are called. Assigning page = Page(...) redirects all the later calls.
  QWidget* page = nullptr;
  const auto formulaire = [&] { return static_cast<QFormLayout*>(page->layout()); };
  const auto edit = [&](const char* Libelle, const std::string& Colonne, TDataSource& Source, int Longueur = 0,
                        bool Majuscules = false) {
    TDBEdit* e = FChamps.AjouterEdit(page, Libelle, Source, Colonne, Longueur);
    if (Majuscules) e->CharCase = ecUpperCase;
    return e;
  };
  const auto caseACocher = [&](const char* Libelle, const std::string& Colonne) {
    return FChamps.AjouterCase(page, Libelle, FSourceCabinet, Colonne);
  };
  const auto choix = [&](const char* Libelle, const std::string& Colonne, const std::vector<std::string>& Items,
                         const std::vector<std::string>& Valeurs) {
    return FChamps.AjouterChoix(page, Libelle, FSourceCabinet, Colonne, Items, Valeurs);
  };

  page = Page(QString::fromUtf8("Général"));
  caseACocher("Contrôle des comptes", "CAB_CTRL_CPT");
  choix("Longueur des comptes", "CAB_LONG_CPT", {"0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, {});
  // The codes pair with the captions by position: replacing 0 by C is stored as "C", adding a C
  // before 0 and an F before 9 as "1", and "Ne rien faire" as "3".
  choix("Touches 0 et 9", "CAB_CPT09",
        {"Remplacer les 0 par un C et les 9 par un F", "Remplacer les 0 par un F et les 9 par un C",
         "Ajouter un C devant les 0 et un F devant les 9", "Ajouter un F devant les 0 et un C devant les 9", "Ne rien faire"},
        {"C", "F", "1", "2", "3"});
  formulaire()->addRow(new QLabel(QString::fromUtf8("Comptes d'arrondissage (indiquez uniquement les racines)"), page));
  // These two roots live in the PARAMETRAGE row, not in the firm's, which is why Annuler has a
  // second dataset to cancel.
  edit("Débit", "PAR_CPT_EURO_DEB", FSourceParametrage);
  edit("Crédit", "PAR_CPT_EURO_CRE", FSourceParametrage);
  {
    // Built by hand because it shares its line with a button. It must then register itself in
    // FChamps.Edits, since Edit("CAB_DOS_CODE") uses at(), which throws for an unknown column.
    auto* e = new TDBEdit(page);
    e->setMaxLength(10);
    e->CharCase = ecUpperCase;
    e->Lien.SetDataSource(&FSourceCabinet);
    e->Lien.SetDataField("CAB_DOS_CODE");
    FChamps.Edits["CAB_DOS_CODE"] = e;
    BtnDossier = new QPushButton("...", page);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(e);
    ligne->addWidget(BtnDossier);
    formulaire()->addRow(QString::fromUtf8("Code dossier du cabinet comptable"), ligne);
    connect(BtnDossier, &QPushButton::clicked, this, [this, e] {
      TFormChoixDossier f(CodeCabinetEnCours(), this);
      f.setWindowTitle(QString::fromUtf8("Choix du dossier du cabinet comptable"));
      // The row enters edit mode before the choice is known, and the code is written only if the
      // choice is accepted. The control is then redrawn from the field in both cases.
      if (Cabinet().State() != dsEdit && Cabinet().State() != dsInsert) Cabinet().Edit();
      if (f.ShowModal() == QDialog::Accepted) Cabinet().FieldByName("CAB_DOS_CODE").SetAsString(f.DosCode);
      e->Afficher();
    });
  }
  choix("Afficher le tableau de bord (fond d'écran)", "CAB_AFF_TAB_BORD", OuiNon, ValeursOuiNon);
  choix("Afficher la date/heure sur édition", "CAB_AFF_DATE_EDITION", OuiNon, ValeursOuiNon);
  choix("Bloquer la génération si des écritures sont non validées sur la période ", "CAB_BLOCAGE_EDI",
        {"Aucun", "EDI-TDFC", "EDI-TDFC/TVA"}, {"0", "1", "2"});
  choix("Bloquer le journal d'à nouveau en automatique", "CAB_JNL_AN_BLOQ", OuiNon, ValeursOuiNon);
  choix("Lettrage partiel", "CAB_LET_PARTIEL", OuiNon, ValeursOuiNon);
  formulaire()->addRow(new QLabel(QString::fromUtf8("Bloquer l'opération si la sauvegarde n'a pas été effectuée"), page));
  caseACocher("Edition définitive", "CAB_BLOQ_ED_DEF");
  caseACocher("Validation d'écritures", "CAB_BLOQ_VAL_ECR");
  auto* groupeBanque = new QGroupBox(QString::fromUtf8("Désactiver les traitements à l'ouverture d'KEL Banque"), page);
  groupeBanque->setToolTip(QString::fromUtf8("Ces options permettent de désactiver certains traitements à l'ouverture d'KEL "
                                             "Banque.\r\nLes options choisies sont appliquées à l'ensemble des cabinets."));
  auto* banque = new QVBoxLayout(groupeBanque);
  // Plain check boxes, because their values belong to PARAMETRES_APPLICATION in the common base
  // and not to the firm's row. Preparer reads them with a query and EtapesFermeture passes them
  // on.
  CheckBqDoublon = new QCheckBox(QString::fromUtf8("Désactiver le contrôle des comptes bancaires dupliqués"), groupeBanque);
  CheckBqAffect = new QCheckBox(QString::fromUtf8("Désactiver le contrôle d'affectation des relevés non affectés"), groupeBanque);
  banque->addWidget(CheckBqDoublon);
  banque->addWidget(CheckBqAffect);
  formulaire()->addRow(groupeBanque);

  page = Page(QString::fromUtf8("Télétransmission"));
  // The tab's own widget is the scroll area just added, not the page returned. Preparer needs this
  // one for setCurrentWidget, which accepts only a widget held by the tab widget.
  OngletTeletransmission = Onglets->widget(Onglets->count() - 1);
  edit("EDI-TDFC", "CAB_EMAIL_EDITDFC", FSourceCabinet);
  edit("EDI-TVA", "CAB_EMAIL_EDITVA", FSourceCabinet);
  edit("Paiement", "CAB_EMAIL_EDIPAYE", FSourceCabinet);
  edit("EDI-REQUETE", "CAB_EMAIL_EDIREQUETE", FSourceCabinet);
  edit("EDI-PART", "CAB_EMAIL_EDIPART", FSourceCabinet);
  formulaire()->addRow(new QLabel(QString::fromUtf8(" Information pour l'envoi direct "), page));
  edit("Numéro agrément délivré par la DGI ", "CAB_NUM_AGR_DGI", FSourceCabinet);
  edit("Alias FTPS/CFT ", "CAB_ALIAS_TEDECO", FSourceCabinet, 0, true);
  GroupeOGA = new QGroupBox(page);
  {
    auto* oga = new QFormLayout(GroupeOGA);
    QWidget* pagePrecedente = page;
    page = GroupeOGA;
    auto* numero = new TDBEdit(GroupeOGA);
    numero->Lien.SetDataSource(&FSourceCabinet);
    numero->Lien.SetDataField("CAB_NUM_AGR_OGA");
    FChamps.Edits["CAB_NUM_AGR_OGA"] = numero;
    oga->addRow(QString::fromUtf8("Numéro d'agrément OGA (ou N° viseur conventionné) "), numero);
    auto* date = new TDBEdit(GroupeOGA);
    // In a Qt mask a 9 demands a digit, so a partly typed date is not acceptable input.
    date->setInputMask("99/99/9999");
    date->Lien.SetDataSource(&FSourceCabinet);
    date->Lien.SetDataField("CAB_DATE_AGR_OGA");
    FChamps.Edits["CAB_DATE_AGR_OGA"] = date;
    oga->addRow(QString::fromUtf8("Date d'agrément OGA (ou date de convention) "), date);
    // The target goes back to the tab's page before the group is added: otherwise formulaire()
    // would return the group's own layout and the group would be added to itself.
    page = pagePrecedente;
  }
  formulaire()->addRow(GroupeOGA);
  auto* groupeSigne = new QGroupBox(QString::fromUtf8(" Certification par l'expert-comptable "), page);
  auto* signe = new QHBoxLayout(groupeSigne);
  // Not bound to CAB_SIGNE: Preparer sets the pair from the field and Fermer writes it back in the
  // form that the column's type calls for.
  RadioSigne = new QRadioButton(QString::fromUtf8("Signé"), groupeSigne);
  RadioNonSigne = new QRadioButton(QString::fromUtf8("Non-signé"), groupeSigne);
  signe->addWidget(RadioSigne);
  signe->addWidget(RadioNonSigne);
  formulaire()->addRow(groupeSigne);
  CheckScrap = new QCheckBox(QString::fromUtf8("Authentification DEZ-ODOROVO"), page);
  formulaire()->addRow(CheckScrap);
  GroupeScrap = new QGroupBox(page);
  {
    auto* scrap = new QFormLayout(GroupeScrap);
    auto* identifiant = new TDBEdit(GroupeScrap);
    identifiant->Lien.SetDataSource(&FSourceCabinet);
    identifiant->Lien.SetDataField("CAB_LOG_SCRAP");
    FChamps.Edits["CAB_LOG_SCRAP"] = identifiant;
    // A plain edit, since the password is read through R::LireMotDePasseScrap and not shown from a
    // column by a data link.
    EditMdpScrap = new QLineEdit(GroupeScrap);
    EditMdpScrap->setEchoMode(QLineEdit::Password);
    // A blank would be lost by the service's trimming: the password refuses it.
    EditMdpScrap->setValidator(new QRegularExpressionValidator(QRegularExpression("[^ ]*"), EditMdpScrap));
    scrap->addRow("Identifiant :", identifiant);
    scrap->addRow("Mot de passe :", EditMdpScrap);
  }
  formulaire()->addRow(GroupeScrap);
  // toggled also fires when Preparer checks the box by code, and it does not look at the
  // collaborator's right. Preparer therefore sets the group's visibility again afterwards.
  connect(CheckScrap, &QCheckBox::toggled, GroupeScrap, &QWidget::setVisible);

  page = Page("Saisie");
  // Ten fields from CAB_LA0 to CAB_LA9. The temporary string behind c_str() lives until the end of
  // the whole call, long enough for edit to read it.
  for (int i = 0; i <= 9; ++i) edit(Format("Libellés abrégés %d", i).c_str(), Format("CAB_LA%d", i), FSourceCabinet);
  caseACocher("Gestion de l'échéancier", "CAB_ECH");
  caseACocher("Positionnement débit/crédit", "CAB_POS_DEB_CRE");
  caseACocher("Gestion du numéro de facture", "CAB_NUM_FACT");
  choix("Effacement du numéro de compte", "CAB_RAZ_NUM_CPT", OuiNon, ValeursOuiNon);
  choix("Effacement du libellé", "CAB_RAZ_LIB", OuiNon, ValeursOuiNon);
  // Shared by the two duplication options, whose letters follow this order: customers and
  // suppliers "O", none "N", all accounts "T".
  const std::vector<std::string> duplication = {"Comptes clients et fournisseurs", "Non", "Tous les comptes"};
  choix("Duplication des intitulés", "CAB_DUP_INT", duplication, {"O", "N", "T"});
  choix("Modification automatique des libellés", "CAB_AUTO_DUP_LIB", duplication, {"O", "N", "T"});
  choix("Choix de la saisie", "CAB_SAISIE", {"Saisie standard", "Saisie en grille"}, {"0", "1"});
  BtnColonnes = new QPushButton(QString::fromUtf8("Paramétrage des colonnes ..."), page);
  formulaire()->addRow(BtnColonnes);
  // The grid entry's columns at firm level: no journal.
  connect(BtnColonnes, &QPushButton::clicked, this, [this] {
    TFormParamSaisie colonnes(this);
    colonnes.SetJnlCode("");
    colonnes.AfficherFeuille();
  });
  {
    // The mask is kept apart from the bound controls. FMasqueLibelle follows the text and
    // FRecupMasqueLibelle keeps the opening value, and the close compares them to know whether the
    // row has to be edited.
    EditMasqueLibelle = new QLineEdit(page);
    BtnBalises = new QPushButton("...", page);
    auto* menu = new QMenu(BtnBalises);
    for (const auto& [titre, balise] : std::vector<std::pair<const char*, const char*>>{
             {"Numéro de pièce", "[PIECE]"}, {"Ref. Pièce", "[REF_PIECE]"}, {"Intitulé du compte", "[CPT_LIB]"}, {"Date", "[DATE]"}})
      menu->addAction(QString::fromUtf8(titre), this, [this, b = std::string(balise)] {
        // A tag is appended after a blank: "ACHAT" becomes "ACHAT [DATE]". In an empty field this
        // leaves a leading blank, which the Trim in ConfirmerFermeture removes.
        EditMasqueLibelle->setText(EditMasqueLibelle->text() + " " + QP(b));
        // setText does not emit editingFinished, so the copy has to be updated here.
        FMasqueLibelle = EditMasqueLibelle->text().toStdString();
        EditMasqueLibelle->setFocus();
      });
    BtnBalises->setMenu(menu);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(EditMasqueLibelle);
    ligne->addWidget(BtnBalises);
    formulaire()->addRow(QString::fromUtf8("Paramétrage du libellé de saisie"), ligne);
    connect(EditMasqueLibelle, &QLineEdit::editingFinished, this,
            [this] { FMasqueLibelle = EditMasqueLibelle->text().toStdString(); });
  }
  choix("Modification compte supervisé", "CAB_SAISIE_SUPERV", OuiNon, ValeursOuiNon);
  choix("Reprendre le commentaire du document dans le libellé KELFact", "CAB_SAISIE_LIBELLE_KELFACT", OuiNon, ValeursOuiNon);
  caseACocher("Comptabilisation automatique des relevés bancaires", "CAB_COMPTA_AUTO_RELEVE");
  {
    // Three characters, not two: 100 is a valid threshold, and a stored value above it must show whole to be
    // refused.
    EditSeuil = edit("Seuil (%)", "CAB_COMPTA_POURCENTAGE_AUTO", FSourceCabinet, 3);
    // The cast holds because edit() created the control as a TDBEdit, though the member is
    // declared as a QLineEdit. Setting the key to 0 swallows it.
    static_cast<TDBEdit*>(EditSeuil)->OnKeyPress = [this](char32_t& Touche) {
      // A percentage is never negative: the minus is refused (it stays only in a stored value that holds one).
      if (Touche == U'-' && !EditSeuil->text().contains('-')) Touche = 0;
    };
    // A whole number only, typed or pasted, as the field takes it: a letter is never written into it (its
    // conversion error would say nothing of the threshold).
    EditSeuil->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), EditSeuil));
    connect(EditSeuil, &QLineEdit::editingFinished, this, [this] { SeuilQuitte(); });
    // Not bound: Preparer loads it from CPT_CODE_VENTIL_AUTO and EtapesFermeture passes on its
    // text, so an account typed without the chooser is taken too.
    EditCompteVentil = new QLineEdit(page);
    BtnCompteVentil = new QPushButton("...", page);
    auto* compte = new QHBoxLayout;
    compte->addWidget(EditCompteVentil, 1);
    compte->addWidget(BtnCompteVentil);
    formulaire()->addRow(QString::fromUtf8("Compte des lignes non affectées"), compte);
    connect(BtnCompteVentil, &QPushButton::clicked, this, [this] { ChoisirCompteVentil(); });
    // toggled rather than clicked, so that the dependent fields follow the box when code changes
    // it as well as when the user does.
    connect(Case("CAB_COMPTA_AUTO_RELEVE"), &QCheckBox::toggled, this, [this] { ActiverComptaAuto(); });
  }

  page = Page("KEL GED");
  OngletGED = Onglets->widget(Onglets->count() - 1);
  // Read-only because the mask is composed in the naming window, which returns it together with
  // the date mask.
  edit("Nommage des pièces saisie Panière", "CAB_MASQ_PIECE", FSourceCabinet)->setReadOnly(true);
  BtnNommagePieces = new QPushButton(QString::fromUtf8("Paramétrage du nommage des pièces"), page);
  formulaire()->addRow(BtnNommagePieces);
  connect(BtnNommagePieces, &QPushButton::clicked, this, [this] { NommerPieces(); });
  const std::pair<const char*, const char*> plans[] = {
      {"_AC", "Achats"}, {"_VE", "Ventes"}, {"_FEC", "Fichiers FEC"}, {"_SAUVE", "Sauvegarde"}};
  for (const auto& [suffixe, titre] : plans) {
    auto* chemin = new QLineEdit(page);
    chemin->setReadOnly(true);
    auto* choisir = new QPushButton("Plan classement...", page);
    auto* supprimer = new QPushButton("Supprimer", page);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(chemin, 1);
    ligne->addWidget(choisir);
    ligne->addWidget(supprimer);
    formulaire()->addRow(QString::fromUtf8(titre), ligne);
    // A named copy for the lambdas: they outlive the loop, so they must not refer to its
    // variables.
    const std::string s = suffixe;
    CheminPlan[s] = chemin;
    BtnSupprimerPlan[s] = supprimer;
    connect(supprimer, &QPushButton::clicked, this, [this, s] {
      R::ViderPlanClassement(Cabinet(), s);
      AfficherPlans();
    });
    connect(choisir, &QPushButton::clicked, this, [this, s] {
      std::string ch;
      int32_t id = -1;
      if (!ChoisirPlanClassementGED(ch, id, false)) return;
      // What was typed so far is posted before the plan opens a new edit. A later Annuler can then
      // undo the plan, but not the changes posted here.
      if (Cabinet().State() == dsEdit || Cabinet().State() == dsInsert) Cabinet().Post();
      Cabinet().Edit();
      Cabinet().FieldByName("ARBOGED_ID" + s).SetAsInteger(id);
      // Tabs and backslashes both become arrows, so "Achats\2024" is stored and shown as
      // "Achats->2024".
      Cabinet().FieldByName("ARBOGED_CH" + s).SetAsString(StringReplace(StringReplace(ch, "\t", "->", rfReplaceAll), "\\", "->", rfReplaceAll));
      AfficherPlans();
    });
  }

  page = Page("Immobilisations");
  choix("Orientation des dotations", "CAB_ORIENT_DOTATIONS", {"Portrait", "Paysage"}, {"0", "1"});
  choix("Orientation de l'inventaire", "CAB_ORIENT_INVENTAIRE", {"Portrait", "Paysage"}, {"0", "1"});

  page = Page(QString::fromUtf8("Révision"));
  choix("Bloquer les comptes révisés", "CAB_BLOC_REV_SUSPENS", OuiNon, ValeursOuiNon);
  caseACocher("Ajouter par défaut au dossier annuel les documents liés aux comptes", "CAB_ADD_DA_CPT");
  caseACocher("Ajouter par défaut au dossier annuel les documents liés aux cycles", "CAB_ADD_DA_CYC");
  choix("Intégration au Dossier Annuel des éditions des DAZ", "CAB_EDITION_ORI",
        {"Etat récapitulatif + justificatifs", "Etat récapitulatif seul"}, {"RJ", "S"});
  choix("Alimenter automatiquement les Notes de Synthèse", "CAB_NOTES_SYNTHESE_AUTO", OuiNon, ValeursOuiNon);

  auto* bas = new QHBoxLayout;
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnFermer = new QPushButton("&Fermer", this);
  bas->addStretch();
  bas->addWidget(BtnAnnuler);
  bas->addWidget(BtnFermer);
  principal->addLayout(bas);
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { Annuler(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { Fermer(); });
  // The bool parameter hides the method of the same name inside this lambda: setting it to false
  // keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };
}

// The child controls are deleted by the base destructor, after this class's data sources are gone.
// They must be detached while both sides still exist.
TFormParamCabinet::~TFormParamCabinet() { FChamps.Detacher(); }

// Dereferences the dataset without testing it, so the firm's parameter table must exist for as
// long as the window is used.
TMemTable& TFormParamCabinet::Cabinet() const { return *FSourceCabinet.DataSet(); }

int TFormParamCabinet::ShowModal() { return exec(); }

void TFormParamCabinet::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  Preparer();
}

// The path edits have no data link: this has to be called after each change of a plan, and at each
// showing.
void TFormParamCabinet::AfficherPlans() {
  for (const char* s : SuffixesPlans) CheminPlan[s]->setText(QP(Cabinet().FieldByName(std::string("ARBOGED_CH") + s).AsString()));
}

// Fills the unbound controls and applies the rights. ActiverComptaAuto comes last because it reads
// the box as the record has set it.
void TFormParamCabinet::Preparer() {
  // Rearms EtapesFermeture, which runs once per showing.
  FEtapesFaites = false;
  TKELTable* cabinet = DataModuleBDDCommun().TableCABINET();
  if (cabinet && cabinet->Active()) KELBdd::RafraichirTables({cabinet});
  // The conditions stop at the first that fails, so no field is read from a missing or closed
  // table and the group is then hidden. A null CAB_VISEUR_CONV counts as false.
  GroupeOGA->setVisible(cabinet && cabinet->Active() &&
                        R::OGAVisible(cabinet->FieldByName("CAB_TYPE").AsString(),
                                      !cabinet->FieldByName("CAB_VISEUR_CONV").IsNull() &&
                                          cabinet->FieldByName("CAB_VISEUR_CONV").AsBoolean()));
  const bool signe = Cabinet().FieldByName("CAB_SIGNE").AsBoolean();
  // Qt refuses to uncheck the checked button of an exclusive pair, so it is the call with true
  // that moves the mark. Both calls are needed to cover both values.
  RadioSigne->setChecked(signe);
  RadioNonSigne->setChecked(!signe);
  const std::pair<bool, const char*> appels[] = {{AppelEDITVA, "CAB_EMAIL_EDITVA"},
                                                 {AppelEDIPAYE, "CAB_EMAIL_EDIPAYE"},
                                                 {AppelEDIREQUETE, "CAB_EMAIL_EDIREQUETE"},
                                                 {AppelEDIPART, "CAB_EMAIL_EDIPART"}};
  // A flag brings its address forward and gives it the focus. If several are set, the last one in
  // the list wins.
  for (const auto& [appel, colonne] : appels)
    if (appel) {
      Onglets->setCurrentWidget(OngletTeletransmission);
      Edit(colonne)->setFocus();
    }
  const int indexGED = Onglets->indexOf(OngletGED);
  Onglets->setTabVisible(indexGED, DroitPlanClassementGED() == 1);
  Edit("CAB_MASQ_PIECE")->setToolTip(QP(Cabinet().FieldByName("CAB_MASQ_PIECE").AsString()));
  AfficherPlans();
  Choix("CAB_SAISIE_SUPERV")->setEnabled(AutoriserFonctionDossier(CodeCollaborateur(), "RSUP", CodeDossierEnCours()));
  const std::string masque = Cabinet().FieldByName("CAB_MASQ_LIBELLE").AsString();
  if (!masque.empty()) {
    EditMasqueLibelle->setText(QP(masque));
    // Both copies start equal, so an untouched mask does not put the row in edit mode at the
    // close.
    FMasqueLibelle = FRecupMasqueLibelle = masque;
  }
  // Kept for the close, where it decides whether the password comes from the edit or from the
  // stored row.
  FDroitScrap = AutoriserFonctionDossier(CodeCollaborateur(), "CSTV", CodeDossierEnCours());
  if (FDroitScrap) {
    EditMdpScrap->setText(QP(R::LireMotDePasseScrap(Cabinet())));
    // Either half is enough: an identifier stored without a password still checks the box, while
    // blanks alone do not.
    CheckScrap->setChecked(!Trim(EditMdpScrap->text().toStdString()).empty() ||
                           !Trim(Cabinet().FieldByName("CAB_LOG_SCRAP").AsString()).empty());
  }
  CheckScrap->setVisible(FDroitScrap);
  GroupeScrap->setVisible(FDroitScrap && CheckScrap->isChecked());
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT FROM PARAMETRES_APPLICATION");
  // A settings table without a row leaves both switches off.
  CheckBqDoublon->setChecked(!q->IsEmpty() && q->FieldByName("PAR_KEL_BQ_DOUBLON").AsBoolean());
  CheckBqAffect->setChecked(!q->IsEmpty() && q->FieldByName("PAR_KEL_BQ_AFFECT").AsBoolean());
  EditCompteVentil->setText(QP(Cabinet().FieldByName("CPT_CODE_VENTIL_AUTO").AsString()));
  // The state at opening: ConfirmerFermeture asks its question only when the option goes from off
  // to on.
  FChoixComptaAutoReleve = Cabinet().FieldByName("CAB_COMPTA_AUTO_RELEVE").AsBoolean();
  ActiverComptaAuto();
}

// The enabled state set here also serves as a test elsewhere: SeuilQuitte ignores a disabled
// threshold and ConfirmerFermeture passes that state to its rule.
void TFormParamCabinet::ActiverComptaAuto() {
  const bool actif = Case("CAB_COMPTA_AUTO_RELEVE")->isChecked();
  EditSeuil->setEnabled(actif);
  EditCompteVentil->setEnabled(actif);
  BtnCompteVentil->setEnabled(actif);
}

// A refused choice changes nothing. An accepted one is posted at once, with any other pending
// change of the row, and the text is set by hand because EtapesFermeture reads the account from
// the edit.
void TFormParamCabinet::ChoisirCompteVentil() {
  std::string compte, libelle;
  if (!AfficherPlanComptable(EditCompteVentil->text().toStdString(), "1", "9", compte, libelle)) return;
  if (Cabinet().State() != dsEdit && Cabinet().State() != dsInsert) Cabinet().Edit();
  Cabinet().FieldByName("CPT_CODE_VENTIL_AUTO").SetAsString(compte);
  Cabinet().Post();
  EditCompteVentil->setText(QP(compte));
}

// The two masks go to the naming window and come back together, and the row is posted at once. The
// tooltip is rewritten because it holds a copy of the mask made by Preparer.
void TFormParamCabinet::NommerPieces() {
  TFormParamNomsPieces noms(this);
  noms.SetMasquePiece(Cabinet().FieldByName("CAB_MASQ_PIECE").AsString());
  noms.SetMasqueDate(Cabinet().FieldByName("CAB_MASQ_DATE").AsString());
  if (!noms.AfficherFeuille(false)) return;
  if (Cabinet().State() != dsEdit && Cabinet().State() != dsInsert) Cabinet().Edit();
  Cabinet().FieldByName("CAB_MASQ_PIECE").SetAsString(noms.MasquePiece());
  Cabinet().FieldByName("CAB_MASQ_DATE").SetAsString(noms.MasqueDate());
  Cabinet().Post();
  Edit("CAB_MASQ_PIECE")->setToolTip(QP(Cabinet().FieldByName("CAB_MASQ_PIECE").AsString()));
}

void TFormParamCabinet::SeuilQuitte() {
  if (!EditSeuil->isEnabled() || !R::SeuilRefuseEnSortie(EditSeuil->text().toStdString())) return;
  KelMessageDlg::Afficher(R::MessageSeuil, mtWarning, mbOKSeul);
  // Cancel brings back the stored threshold, and with it the stored value of the row's other
  // unposted columns. The box may change in this way, hence the ActiverComptaAuto that follows.
  if (Cabinet().State() == dsEdit || Cabinet().State() == dsInsert) Cabinet().Cancel();
  EditSeuil->setFocus();
  ActiverComptaAuto();
}

// Returning false keeps the window open. The mask goes into the row first, then the threshold is
// checked, then the automatic posting is confirmed, so a refusal can come after the mask was
// written.
bool TFormParamCabinet::ConfirmerFermeture() {
  if (FMasqueLibelle != FRecupMasqueLibelle) {
    if (Cabinet().State() != dsEdit && Cabinet().State() != dsInsert) Cabinet().Edit();
    Cabinet().FieldByName("CAB_MASQ_LIBELLE").SetAsString(Trim(FMasqueLibelle));
  }
  if (R::SeuilRefuseALaFermeture(EditSeuil->isEnabled(), EditSeuil->text().toStdString())) {
    KelMessageDlg::Afficher(R::MessageSeuil, mtWarning, mbOKSeul);
    EditSeuil->setFocus();
    return false;
  }
  if (Case("CAB_COMPTA_AUTO_RELEVE")->isChecked() && !FChoixComptaAutoReleve &&
      KelMessageDlg::Afficher("Attention, vous allez activer la comptabilisation automatique des relevés bancaires, "
                              "êtes-vous sur ? ",
                              mtWarning, mbYesNo) != mrYes) {
    ActiverComptaAuto();
    return false;
  }
  return true;
}

// Collects the unbound values for R::Fermer. The guard makes a second call to done harmless until
// Preparer resets it.
void TFormParamCabinet::EtapesFermeture() {
  if (FEtapesFaites) return;
  FEtapesFaites = true;
  TFermetureParametresCabinet f;
  f.MasqueSaisi = FMasqueLibelle;
  f.MasqueOuverture = FRecupMasqueLibelle;
  // Without the right the edit was not filled by Preparer, so the stored password is passed on in
  // place of the edit's text.
  f.MotDePasseScrap = FDroitScrap ? EditMdpScrap->text().toStdString() : R::LireMotDePasseScrap(Cabinet());
  f.CompteVentilation = EditCompteVentil->text().toStdString();
  f.DesactiverDoublons = CheckBqDoublon->isChecked();
  f.DesactiverAffectation = CheckBqAffect->isChecked();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The web copy takes part only when a dossier is open and its web connection answers.
  if (compta.DossierOuvert() && DossierWebConnecte(true)) f.Web = &compta.MySQLDataBaseDB_D_COMPTA();
  // The window is already hidden here: an error is shown to the user and the flags below are still
  // reset.
  try {
    R::Fermer(Cabinet(), FSourceParametrage.DataSet(), f);
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
  }
  AppelEDITVA = AppelEDIPAYE = AppelEDIREQUETE = AppelEDIPART = false;
}

void TFormParamCabinet::QuitterSaisie(bool Garder) {
  TChampsLies::QuitterSaisie(this, Garder);
  // Read straight from the edit, so that the close has the last text even if editingFinished has
  // not fired.
  FMasqueLibelle = EditMasqueLibelle->text().toStdString();
}

// The controls are released before the rows are cancelled, so that text still held by one of them
// does not come in after the cancel.
void TFormParamCabinet::Annuler() {
  QuitterSaisie(false);
  if (Cabinet().State() == dsEdit || Cabinet().State() == dsInsert) Cabinet().Cancel();
  // This dataset may be absent, so it is tested, unlike the firm's row.
  if (TMemTable* p = FSourceParametrage.DataSet(); p && (p->State() == dsEdit || p->State() == dsInsert)) p->Cancel();
  done(QDialog::Rejected);
}

// reject() is routed here too, so leaving the window in the way Qt treats as a rejection keeps the
// changes; only Annuler drops them.
void TFormParamCabinet::Fermer() {
  QuitterSaisie(true);
  if (Cabinet().State() != dsEdit && Cabinet().State() != dsInsert) Cabinet().Edit();
  // A text column that the EDI filings read as "True" (signed) or anything else: written so, not as one letter.
  TField& signe = Cabinet().FieldByName("CAB_SIGNE");
  if (signe.DataType() == ftBoolean)
    signe.SetAsBoolean(RadioSigne->isChecked());
  else
    signe.SetAsString(RadioSigne->isChecked() ? "True" : "False");
  done(QDialog::Accepted);
}

// A window still visible after the base call means that the close was refused: the closing steps
// must then wait for the next attempt.
void TFormParamCabinet::done(int Resultat) {
  TKELForm::done(Resultat);
  if (!isVisible()) EtapesFermeture();
}

}  // namespace kel
