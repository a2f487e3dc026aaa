// The dossier's accounting parameters window.
#include "dossier/admin/qt/F_ParamDossier.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <optional>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELQuery.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "entries/engine/ErreursEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/admin/ChoixDossier.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELFormater.h"
#include "platformlink/U_DemandeGED.h"
#include "yearend/payroll/PaieExterne.h"
#include "dossier/admin/qt/F_ParamAssistantVirtuel.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_KelFact.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TKELCreerFiches.h"
#include "dossier/admin/qt/F_GestionBanque.h"
#include "dossier/admin/qt/F_ParamDossierChampsLibres.h"
#include "dossier/admin/qt/F_ParamMission.h"
#include "accounting/bank/qt/F_KELBanqueParam.h"
#include "vat/common/OutilsTVA.h"
#include "ui/qt/menucompta/F_MenuCompta.h"

namespace kel {

namespace {

using RPD = TRegleParamDossier;
// Builds the dossier's parameter window and binds most controls to its parameter row;
// SourceColonne sends columns that this row lacks to the PARAMETRE table. The controls are made
// once, and Preparer then refills the unbound ones at a showing, applies rights and web
// restrictions, and sets FGestionnairesAttaches. While the window is open the handlers write into
// FTable and leave the accounting rules to TRegleParamDossier. A close goes through
// ConfirmerFermeture, which gathers the final state in FEtat for RPD::Fermer, and then Fermee,
// which saves the last option and refreshes the shared tables.
const std::vector<std::string> ChoixCabinetOuiNon = {"Cabinet", "Oui", "Non"};
// Paired by position with the captions: "C" leaves the decision to the firm, while "O" and "N" are
// the dossier's own answer.
const std::vector<std::string> ValeursCabinetOuiNon = {"C", "O", "N"};

// Asks for a function of the current collaborator on the open dossier. The bank rights below use
// AutoriserFonction instead, which takes no dossier.
bool DroitDossierPD(const char* Code) { return AutoriserFonctionDossier(CodeCollaborateur(), Code, CodeDossierEnCours()); }

bool TrouvePD(TKELQuery& Q) { return !Q.IsEmpty(); }

// A column the older parameter tables lack reads as empty.
std::string TextePD(const TMemTable& T, const std::string& Champ) {
  // A null value gives the same empty string as a missing column, so callers have a single case to
  // test.
  const TField* f = T.FindField(Champ);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

// To be called before a field is written. A row already being edited is left as it is, and an
// empty table gets its first row, so a dossier without parameters receives them at its first
// change.
void EditerPD(TMemTable& T) {
  if (T.State() == dsEdit || T.State() == dsInsert) return;
  if (T.IsEmpty())
    T.Append();
  else
    T.Edit();
}

// The firm's column beside each "Cabinet" label, its text kind and its tab.
struct TLabelCabinetPD {
  // The column read from the firm's row, which is also the key of its label in LabelsCabinet.
  const char* Colonne;
  // Tells RPD::TexteValeurCabinet how to word the raw value.
  RPD::TTexteCabinet Genre;
  // The constructor uses it to add the labels tab by tab.
  TFormParamDossier::TOnglet Onglet;
};
// All the columns listed here must have a label, because EcrireValeursCabinet looks them up with
// at(), which throws for a missing one. choixCON and choixDuplication create some, and two loops
// of the constructor create the rest.
const TLabelCabinetPD LabelsCabinetParamDossier[] = {
    {"CAB_RAZ_LIB", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_RAZ_NUM_CPT", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_DUP_INT", RPD::tcDuplication, TFormParamDossier::oSaisie},
    {"CAB_ECH", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_POS_DEB_CRE", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_SAISIE", RPD::tcModeSaisie, TFormParamDossier::oSaisie},
    {"CAB_SAISIE_SUPERV", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_NUM_FACT", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_COMPTA_AUTO_RELEVE", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_AUTO_DUP_LIB", RPD::tcDuplication, TFormParamDossier::oSaisie},
    {"CAB_SAISIE_LIBELLE_KELFACT", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_BLOC_REV_SUSPENS", RPD::tcOuiNon, TFormParamDossier::oRevision},
    {"CAB_EDITION_ORI", RPD::tcEditionORI, TFormParamDossier::oRevision},
    {"CAB_AFF_MODELE_CAB", RPD::tcOuiNon, TFormParamDossier::oRevision},
    {"CAB_BLOCAGE_EDI", RPD::tcBlocageEDI, TFormParamDossier::oRevision},
    {"CAB_NOTES_SYNTHESE_AUTO", RPD::tcOuiNon, TFormParamDossier::oRevision},
};

}  // namespace

// The firm's value under the control of its option (the dossier's column of the same name with PAR_ for CAB_), or
// at the end of the page when the option has no control of its own.
void TFormParamDossier::AjouterValeurCabinet(const std::string& ColonneCabinet, QWidget* Controle, QWidget* Page) {
  // Without a control given, the option is found by name: "CAB_SAISIE" loses its first four
  // characters and becomes "PAR_SAISIE", which is looked up among the choice groups.
  if (!Controle)
    if (auto it = FChamps.Groupes.find("PAR_" + ColonneCabinet.substr(4)); it != FChamps.Groupes.end()) Controle = it->second;
  // The label has to go into the layout that holds the control, which may be a panel inside the
  // page.
  QWidget* parent = Controle ? Controle->parentWidget() : Page;
  auto* formulaire = qobject_cast<QFormLayout*>(parent->layout());
  auto* label = new QLabel("***", parent);
  LabelsCabinet[ColonneCabinet] = label;
  // Stays at -1 when the control is not in the form layout, and the label is then added at the
  // end. For a control on row 3 the label is inserted as row 4.
  int ligne = -1;
  QFormLayout::ItemRole role;
  if (Controle && formulaire) formulaire->getWidgetPosition(Controle, &ligne, &role);
  if (ligne >= 0)
    formulaire->insertRow(ligne + 1, QString::fromUtf8("Valeur cabinet"), label);
  else if (formulaire)
    formulaire->addRow(QString::fromUtf8("Valeur cabinet"), label);
}

// Same build as a plain page in a scroll area, but the page is also kept in FPages under its tab's
// value.
QWidget* TFormParamDossier::NouvellePage(TOnglet Onglet, const QString& Titre) {
  auto* page = new QWidget;
  new QFormLayout(page);
  auto* defilement = new QScrollArea;
  defilement->setWidgetResizable(true);
  defilement->setWidget(page);
  // The enum value is used as the tab's index, here and wherever setTabVisible, setCurrentIndex or
  // currentIndex is used. insertTab appends when the index is beyond the end, so the pages must be
  // created in the order of the enum.
  Onglets->insertTab(Onglet, defilement, Titre);
  FPages[Onglet] = page;
  return page;
}

TFormParamDossier::TFormParamDossier(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamDossier");
  setWindowTitle(QString::fromUtf8("Paramètres comptables du dossier"));
  // The parameter table's name depends on the context. The table object belongs to this window,
  // unlike the shared tables of the data modules.
  FTable = KELBdd::CreerTable("DB_D_COMPTA", NomTableParametre("DB_D_COMPTA"), "PrimaryKey");
  FSource.SetDataSet(FTable.get());
  // Opened before any control is built, because SourceColonne looks for its columns in this table.
  FTable->Open();
  // Some settings stay in the dossier's own PARAMETRE, where the rest of the program reads them.
  if (UpperCase(FTable->TableName()) != "PARAMETRE") {
    // Exists only when the parameters come from another table than PARAMETRE. Elsewhere a null
    // FTableDossier means that there is no second place to look.
    FTableDossier = KELBdd::CreerTable("DB_D_COMPTA", "PARAMETRE", "PrimaryKey");
    FTableDossier->Open();
    FSourceDossier.SetDataSet(FTableDossier.get());
  }

  auto* principal = new QVBoxLayout(this);
  Onglets = new QTabWidget(this);
  principal->addWidget(Onglets, 1);
  const auto formulaire = [](QWidget* Page) { return static_cast<QFormLayout*>(Page->layout()); };
  // Adds a choice between firm, yes and no, with the firm's value on the line below. The "***"
  // stands until EcrireValeursCabinet puts the real text there.
  const auto choixCON = [this](QWidget* Page, const char* Libelle, const char* Colonne, const char* ColonneCabinet) {
    TDBRadioGroup* g = FChamps.AjouterChoix(Page, Libelle, SourceColonne(Colonne), Colonne, ChoixCabinetOuiNon, ValeursCabinetOuiNon);
    auto* l = new QLabel("***", Page);
    LabelsCabinet[ColonneCabinet] = l;
    static_cast<QFormLayout*>(Page->layout())->addRow(QString::fromUtf8("Valeur cabinet"), l);
    return g;
  };

  QWidget* page = NouvellePage(oGeneral, QString::fromUtf8("Général"));
  FChamps.AjouterChoix(page, "Aff. date/heure sur édition", SourceColonne("PAR_AFF_DATE_EDITION"), "PAR_AFF_DATE_EDITION",
                       ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  CaseRepriseCabinet = new QCheckBox(QString::fromUtf8("Reprise niveau cabinet"), page);
  formulaire(page)->addRow(CaseRepriseCabinet);
  // The firm's length (0), or the dossier's own, which starts from the firm's when it has one.
  connect(CaseRepriseCabinet, &QCheckBox::clicked, this, [this](bool Coche) {
    // Runs on clicked, so when AfficherMultiDeviseEtLongueur sets the box by code nothing is
    // written to the row.
    EditerPD(*FTable);
    // Zero stands for the firm's length. Unticking with a firm length of 10 starts the dossier at
    // 10; with a firm length of 0, or a firm table that is missing, closed or empty, it starts at
    // 8.
    int32_t longueur = 0;
    if (!Coche) {
      TKELTable* cabinet = DataModuleBDDCompta().TableCABINET_PARAMETRE();
      longueur = cabinet && cabinet->Active() && !cabinet->IsEmpty() ? cabinet->FieldByName("CAB_LONG_CPT").AsInteger() : 0;
      if (longueur == 0) longueur = 8;
    }
    FTable->FieldByName("PAR_LONG_CPT").SetAsInteger(longueur);
    Choix("PAR_LONG_CPT")->setVisible(!Coche);
  });
  TDBRadioGroup* longueur = FChamps.AjouterChoix(page, "Longueur des comptes", FSource, "PAR_LONG_CPT",
                                                 {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, {});
  // The difference accounts follow the new length at once; the chart's own analysis waits for the close.
  longueur->OnClick = [this] {
    // A length of 0 defers to the firm and gives no width to cut the accounts to, so it is
    // skipped.
    const int L = FTable->FieldByName("PAR_LONG_CPT").AsInteger();
    if (L > 0) TRegleParamDossier::RecouperComptesEcart(*FTable, L);
  };
  LabelLongueurCabinet = new QLabel(page);
  formulaire(page)->addRow(LabelLongueurCabinet);
  TDBRadioGroup* archives = FChamps.AjouterChoix(page, "Nb d'années d'archivage", FSource, "PAR_ARCH_HISTO",
                                                 {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, {});
  // Fewer years than the prior exercises kept would drop some of them: the value is raised and the operator told.
  archives->OnClick = [this, archives] {
    const std::string avertissement = TRegleParamDossier::ControlerArchives(*FTable);
    if (avertissement.empty()) return;
    // The rule has changed the field itself, so the group is redrawn from it before the message
    // appears.
    archives->Afficher();
    KelMessageDlg::Afficher(avertissement, mtWarning, mbOKSeul);
  };
  LabelEditionDefinitive = new QLabel(page);
  formulaire(page)->addRow(QString::fromUtf8("Date d'édition définitive"), LabelEditionDefinitive);
  // The counts cost a pass over every line: they are made on request only, for both tabs at once.
  const auto nombreLignes = [this](QWidget* Page, const char* Titre, QLabel* (&Labels)[2], QPushButton*& Bouton) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), Page);
    auto* l = new QFormLayout(g);
    for (int i = 0; i < 2; ++i) {
      Labels[i] = new QLabel(g);
      l->addRow(i == 0 ? "Sur N" : "Sur N+1", Labels[i]);
    }
    Bouton = new QPushButton("Afficher nombre de lignes", g);
    l->addRow(Bouton);
    // The buttons of both tabs lead to the same method, which fills both sets of labels.
    connect(Bouton, &QPushButton::clicked, this, [this] { AfficherNombreLignes(); });
    static_cast<QFormLayout*>(Page->layout())->addRow(g);
  };
  nombreLignes(page, "Nombre de lignes saisies", LabelLignes, BtnNombreLignes);
  FChamps.AjouterCase(page, "Ne pas afficher les centimes", FSource, "PAR_RETIRER_CTS");
  TDBCheckBox* multiDevise = FChamps.AjouterCase(page, "Gestion multidevises", FSource, "PAR_MULTI_DEVISE");
  LabelMultiDeviseImpossible = new QLabel(QString::fromUtf8("Gestion multidevises impossible"), page);
  formulaire(page)->addRow(LabelMultiDeviseImpossible);
  FChamps.AjouterChoix(page, "Méthode de conversion", FSource, "PAR_MULTI_DEVISE_DIV", {"Devise * Taux = Euro", "Devise / Taux = Euro"},
                       {"False", "True"});
  // The two options exclude each other: ticking multi-currency clears and hides the "Exprimé en
  // euros" box and shows the conversion method. CasePasExprimeEuros is created a few lines further
  // on, which is fine because the lambda reads the member at the click.
  connect(multiDevise, &QCheckBox::clicked, this, [this](bool Coche) {
    CasePasExprimeEuros->setVisible(!Coche);
    if (Coche) CasePasExprimeEuros->setChecked(false);
    Choix("PAR_MULTI_DEVISE_DIV")->setVisible(Coche);
  });
  // Not bound to a column: Preparer sets it from PAR_PASEXPRIM_EURO and Fermee writes it back if
  // it differs.
  CasePasExprimeEuros = new QCheckBox(QString::fromUtf8("Ne pas afficher 'Exprimé en euros'"), page);
  formulaire(page)->addRow(CasePasExprimeEuros);
  GroupeNouveauPlan = new QGroupBox(QString::fromUtf8("Nouveau plan comptable ANC2022-06"), page);
  {
    auto* l = new QVBoxLayout(GroupeNouveauPlan);
    auto* c = new TDBCheckBox(GroupeNouveauPlan);
    c->setText(QString::fromUtf8("Utiliser le nouveau plan comptable"));
    c->Lien.SetDataSource(&FSource);
    c->Lien.SetDataField("PAR_UTIL_NPC");
    // Registered by hand because the box is built here and not by FChamps.AjouterCase;
    // ConfirmerFermeture finds it again by its column.
    FChamps.Cases["PAR_UTIL_NPC"] = c;
    connect(c, &QCheckBox::clicked, this, [this, c](bool Coche) {
      // Unticking needs no confirmation, nor is anything undone when the change of chart is
      // accepted. A refusal puts both the field and the box back to off.
      if (!Coche || TRegleParamDossier::ConfirmerNouveauPlan(DebutExercice(), FinExercice())) return;
      if (FTable->State() != dsEdit && FTable->State() != dsInsert) FTable->Edit();
      FTable->FieldByName("PAR_UTIL_NPC").SetAsBoolean(false);
      c->setChecked(false);
    });
    l->addWidget(c);
  }
  formulaire(page)->addRow(GroupeNouveauPlan);
  // Read-only: the mission is set through the two buttons below, which both require the QMIS
  // right.
  FChamps.AjouterEdit(page, "Ordre de mission par défaut", SourceColonne("MIS_CODE"), "MIS_CODE")->setReadOnly(true);
  EditMission = Edit("MIS_CODE");
  {
    auto* boutons = new QHBoxLayout;
    BtnMission = new QPushButton("...", page);
    BtnAucuneMission = new QPushButton("Aucune mission", page);
    boutons->addWidget(BtnMission);
    boutons->addWidget(BtnAucuneMission);
    formulaire(page)->addRow(boutons);
    connect(BtnMission, &QPushButton::clicked, this, [this] { ChoisirMission(); });
    connect(BtnAucuneMission, &QPushButton::clicked, this, [this] {
      if (!DroitDossierPD("QMIS")) return;
      EditerPD(ParametreDossier());
      ParametreDossier().FieldByName("MIS_CODE").SetAsString("");
      // The edit is redrawn by hand after the field was written from code.
      EditMission->Afficher();
    });
  }
  GroupeRelances = new QGroupBox(QString::fromUtf8("Relances et règlements clients "), page);
  // formulaire() casts the group's own layout, so the group must have its QFormLayout before lines
  // are added to it.
  new QFormLayout(GroupeRelances);
  FChamps.AjouterCase(GroupeRelances, "Utiliser la liste des dossiers pour", SourceColonne("PAR_REL_DOSSIER"), "PAR_REL_DOSSIER");
  for (const char* suite : {"générer les relances et les ", "règlements clients"})
    formulaire(GroupeRelances)->addRow(new QLabel(QString::fromUtf8(suite), GroupeRelances));
  formulaire(page)->addRow(GroupeRelances);
  FChamps.AjouterChoix(page, "Aff. tableau de bord (fond d'écran)", SourceColonne("PAR_AFF_TAB_BORD"), "PAR_AFF_TAB_BORD",
                       ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  FChamps.AjouterChoix(page, "Bloquer le journal d'à nouveau en auto.", SourceColonne("PAR_JNL_AN_BLOQ"), "PAR_JNL_AN_BLOQ",
                       ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  FChamps.AjouterChoix(page, "Contrôle des comptes", FSource, "PAR_CTRL_CPT", ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  TDBCheckBox* depensesRecettes =
      FChamps.AjouterCase(page, "Gestion du dossier en dépenses/recettes", FSource, "PAR_DEPENSES_RECETTES");
  // The statement rules follow the bookkeeping at once; a refusal leaves box and rules as they were.
  connect(depensesRecettes, &QCheckBox::clicked, this, [this, depensesRecettes](bool Coche) {
    // Does nothing until Preparer has finished. setChecked does not emit clicked, so putting the
    // box back after a refusal does not run the handler a second time.
    if (!FGestionnairesAttaches || TRegleParamDossier::BasculerDepensesRecettes(Coche)) return;
    depensesRecettes->setChecked(!Coche);
  });

  GroupeDeclarationTVA = new QGroupBox(QString::fromUtf8("Déclaration de TVA"), page);
  new QFormLayout(GroupeDeclarationTVA);
  FChamps.AjouterCase(GroupeDeclarationTVA, "Générer 3310-A (CA3 uniquement)", FSource, "PAR_ANNEXE_TVA");
  FChamps.AjouterChoix(GroupeDeclarationTVA, "Périodicité pour régimes EO/RS/ES", FSource, "PAR_CERFA_TVA_TM",
                       {"Mensuelle", "Trimestrielle"}, {"M", "T"});
  FChamps.AjouterCase(GroupeDeclarationTVA, "Période cadrée sur exercice", FSource, "PAR_CADRER_SUR_EXO");
  FChamps.AjouterCase(GroupeDeclarationTVA, "TVA DGE (3310-CA3G)", FSource, "PAR_GROUPE_TVA");
  formulaire(page)->addRow(GroupeDeclarationTVA);

  TDBRadioGroup* rapprochement =
      FChamps.AjouterChoix(page, "Mode de rapprochement", FSource, "PAR_RAPP_BQ",
                           {"Par journal de trésorerie", "Par compte de trésorerie", "Approche Mixte"}, {"J", "C", "M"});
  // A published dossier keeps the mode its web copy reconciles with.
  rapprochement->OnClick = [this, rapprochement] {
    const int index = rapprochement->ItemIndex();
    const std::string refus = TRegleParamDossier::ControlerModeRapprochementWeb(index);
    if (!refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      static const char* const Valeurs[] = {"J", "C", "M"};
      EditerPD(*FTable);
      // Goes back to the last mode recorded: index 0 writes "J", 1 writes "C" and 2 writes "M". An
      // index outside that range, which means that no mode was selected, writes an empty string.
      FTable->FieldByName("PAR_RAPP_BQ").SetAsString(FIdxRappEnCours >= 0 && FIdxRappEnCours < 3 ? Valeurs[FIdxRappEnCours] : "");
      rapprochement->Afficher();
    } else if (index != 2) {
      FIdxRappEnCours = index;
    }
  };

  auto* lettrage = new QGroupBox(QString::fromUtf8("Lettrage automatique"), page);
  new QFormLayout(lettrage);
  FChamps.AjouterEdit(lettrage, "Seuil de tolérance", SourceColonne("PAR_SEUIL_LET"), "PAR_SEUIL_LET", 12);
  // An edit and its chooser button on one line, with typed letters in capitals. The button goes
  // into the member passed by reference, and the edit is registered under its column so that
  // Edit() can find it.
  const auto editBouton = [this](QWidget* Groupe, const char* Libelle, const char* Colonne, QPushButton*& Bouton) {
    auto* ligne = new QHBoxLayout;
    auto* e = new TDBEdit(Groupe);
    e->Lien.SetDataSource(&SourceColonne(Colonne));
    e->Lien.SetDataField(Colonne);
    e->CharCase = ecUpperCase;
    FChamps.Edits[Colonne] = e;
    Bouton = new QPushButton("...", Groupe);
    ligne->addWidget(e, 1);
    ligne->addWidget(Bouton);
    static_cast<QFormLayout*>(Groupe->layout())->addRow(QString::fromUtf8(Libelle), ligne);
    return e;
  };
  auto* ecart = new QGroupBox(QString::fromUtf8("Ecart de règlement"), lettrage);
  new QFormLayout(ecart);
  // Watched by eventFilter, which completes a typed account when the focus leaves and keeps Escape
  // from closing the window.
  editBouton(ecart, "Compte à débiter", "PAR_CPT_ECART_DEB", BtnCompteDebit)->installEventFilter(this);
  editBouton(ecart, "Compte à créditer", "PAR_CPT_ECART_CRE", BtnCompteCredit)->installEventFilter(this);
  formulaire(lettrage)->addRow(ecart);
  connect(BtnCompteDebit, &QPushButton::clicked, this, [this] { ChoisirCompteEcart(true); });
  connect(BtnCompteCredit, &QPushButton::clicked, this, [this] { ChoisirCompteEcart(false); });
  editBouton(lettrage, "Code journal de contrepartie", "PAR_CONTR_JNL", BtnJournalContrepartie);
  connect(BtnJournalContrepartie, &QPushButton::clicked, this, [this] { ChoisirJournalContrepartie(); });
  FChamps.AjouterChoix(lettrage, "Date de contrepartie", FSource, "PAR_CONTR_DATE", {"Date du jour", "Date de l'écriture"}, {"J", "E"});
  formulaire(page)->addRow(lettrage);
  auto* validation = new QGroupBox(QString::fromUtf8("Rupture validation par jour"), page);
  new QFormLayout(validation);
  TDBEdit* compteValidation = editBouton(validation, "Compte de contrepartie par défaut", "PAR_CPT_VALIDATION", BtnCompteValidation);
  // The account can be changed only through the button, whose list is limited to the accounts
  // allowed here.
  compteValidation->setReadOnly(true);
  compteValidation->setEnabled(false);
  connect(BtnCompteValidation, &QPushButton::clicked, this, [this] { ChoisirCompteValidation(); });
  formulaire(page)->addRow(validation);
  FChamps.AjouterChoix(page, "Lettrage partiel", FSource, "PAR_LET_PARTIEL", ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  auto* approbation = new QGroupBox(QString::fromUtf8("Bon à Payer / Bon à Encaisser"), page);
  new QFormLayout(approbation);
  TDBCheckBox* bap = FChamps.AjouterCase(
      approbation, "Activer la possibilité d'apposer un Bon à Payer/ Bon à Encaisser dans le suivi de facture", FSource,
      "PAR_GESTION_BAP_BAE");
  FChamps.AjouterChoix(approbation, "Seuil de validateurs requis", FSource, "PAR_SEUIL_VALIDATEURS_BAP_BAE",
                       {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {});
  connect(bap, &QCheckBox::clicked, this, [this] { AfficherSeuilValidateurs(); });
  formulaire(page)->addRow(approbation);

  page = NouvellePage(oSaisie, QString::fromUtf8("Saisie"));
  choixCON(page, "Effacement du libellé", "PAR_RAZ_LIB", "CAB_RAZ_LIB");
  choixCON(page, "Effacement du numéro de compte", "PAR_RAZ_NUM_CPT", "CAB_RAZ_NUM_CPT");
  CaseAnalytique = new QCheckBox(QString::fromUtf8("Analytique"), page);
  formulaire(page)->addRow(CaseAnalytique);
  // Hidden at first; Preparer decides at the showing whether it applies.
  LabelAnalytiqueImpossible = new QLabel(QString::fromUtf8("Gestion analytique impossible"), page);
  LabelAnalytiqueImpossible->setVisible(false);
  formulaire(page)->addRow(LabelAnalytiqueImpossible);
  GroupeAnalytique = new QGroupBox(page);
  {
    auto* g = new QFormLayout(GroupeAnalytique);
    for (const auto& [libelle, colonne] : {std::pair{"Comptes de charges", "PAR_ANA6"}, std::pair{"Comptes de produits", "PAR_ANA7"},
                                           std::pair{"Comptes de bilan", "PAR_ANA12345"}}) {
      auto* c = new TDBCheckBox(GroupeAnalytique);
      c->setText(QString::fromUtf8(libelle));
      c->Lien.SetDataSource(&FSource);
      c->Lien.SetDataField(colonne);
      FChamps.Cases[colonne] = c;
      g->addRow(c);
    }
  }
  {
    auto* g = static_cast<QFormLayout*>(GroupeAnalytique->layout());
    SpinNiveaux = new QSpinBox(GroupeAnalytique);
    // Level 0 means no analytic accounting. It is reached by unticking the analytic box, since
    // ChangerNiveau refuses it from the arrows.
    SpinNiveaux->setRange(0, 3);
    // The level moves by its arrows; its edit only shows it.
    if (auto* texte = SpinNiveaux->findChild<QLineEdit*>()) texte->setReadOnly(true);
    // Inserted as row 0 to stand above the three account boxes, which are already in the layout.
    g->insertRow(0, QString::fromUtf8("Nombre de niveaux"), SpinNiveaux);
    // valueChanged also fires when code sets the value, which is why AfficherNiveau raises a flag
    // around its own setValue.
    connect(SpinNiveaux, &QSpinBox::valueChanged, this, [this](int v) { ChangerNiveau(v); });
    TDBCheckBox* nonHierarchique =
        FChamps.AjouterCase(GroupeAnalytique, "Gestion analytique non hiérarchique", FSource, "PAR_ANA_NON_HIERARCHIQUE");
    // One level has no hierarchy to leave.
    connect(nonHierarchique, &QCheckBox::clicked, this, [this, nonHierarchique](bool Coche) {
      // With one level the tick is taken back after the message, and with 2 or 3 it stays.
      // Unticking is accepted at any level.
      if (!Coche || FTable->FieldByName("PAR_NIV_ANA").AsInteger() != 1) return;
      KelMessageDlg::Afficher("La gestion analytique non hiérarchisée n'est possible que si le niveau sélectionné est supérieur à 1.",
                              mtInformation, mbOKSeul);
      nonHierarchique->setChecked(false);
    });
  }
  formulaire(page)->addRow(GroupeAnalytique);
  nombreLignes(page, "Nombre de lignes analytiques", LabelLignesAnalytiques, BtnNombreLignesAnalytiques);
  // The group is kept in a member because AppliquerDroits enables it by the RSUP right.
  GroupeSupervision = choixCON(page, "Autorisation - par le superviseur - de modification sur un compte supervisé", "PAR_SAISIE_SUPERV",
                               "CAB_SAISIE_SUPERV");
  choixCON(page, "Positionnement débit / crédit", "PAR_POS_DEB_CRE", "CAB_POS_DEB_CRE");
  choixCON(page, "Gestion de l'échéancier", "PAR_ECH", "CAB_ECH");
  choixCON(page, "Gestion du numéro de facture", "PAR_NUM_FACT", "CAB_NUM_FACT");
  choixCON(page, "Reprendre le commentaire du document dans le libellé KELFact", "PAR_SAISIE_LIBELLE_KELFACT",
           "CAB_SAISIE_LIBELLE_KELFACT");
  const auto choixDuplication = [&](const char* Libelle, const char* Colonne, const char* ColonneCabinet, const char* ClientsFournisseurs) {
    // Four choices instead of three, stored as "C", "O", "N" and "T" in the order of the captions.
    // The caption for customers and suppliers is a parameter because the two options write it
    // differently.
    FChamps.AjouterChoix(page, Libelle, SourceColonne(Colonne), Colonne, {"Cabinet", ClientsFournisseurs, "Non", "Tous"}, {"C", "O", "N", "T"});
    auto* l = new QLabel("***", page);
    LabelsCabinet[ColonneCabinet] = l;
    formulaire(page)->addRow(QString::fromUtf8("Valeur cabinet"), l);
  };
  choixDuplication("Duplication des intitulés", "PAR_DUP_INT", "CAB_DUP_INT", "Clt et frs.");
  choixDuplication("Modification automatique des libellés", "PAR_AUTO_DUP_LIB", "CAB_AUTO_DUP_LIB", "Clt et frs");
  FChamps.AjouterChoix(page, "Choix de la saisie", SourceColonne("PAR_SAISIE"), "PAR_SAISIE", {"Cabinet", "Standard", "En grille"}, {"C", "S", "G"});
  for (const auto& [libelle, colonne] :
       {std::pair{"Gestion des quantités", "PAR_QTE"}, std::pair{"Recherche automatique du compte", "PAR_RECH_CPT"},
        std::pair{"Gestion automatique de la TVA", "PAR_GESTION_TVA"}, std::pair{"Gestion automatique du multi hors taxe", "PAR_GESTION_MULTI_HT"},
        std::pair{"Désactiver le lien automatique avec les DAZ", "PAR_LIAISON_ORI"}})
    FChamps.AjouterCase(page, libelle, SourceColonne(colonne), colonne);

  {
    auto* g = new QGroupBox(QString::fromUtf8("Gestion de la TVA sur encaissements "), page);
    new QFormLayout(g);
    TDBCheckBox* clients = FChamps.AjouterCase(g, "Clients", FSource, "PAR_SAISIE_ENC_CLIENT");
    TDBCheckBox* fournisseurs = FChamps.AjouterCase(g, "Fournisseurs", FSource, "PAR_SAISIE_ENC_FOURN");
    TDBCheckBox* repartition = FChamps.AjouterCase(g, "Répartition automatique", FSource, "PAR_REP_AUTO");
    g->setToolTip(QString::fromUtf8(
        "Cette fonctionnalité de saisie des encaissements est à cocher uniquement dans le cas où \r\nil y a décalage entre "
        "comptabilisation des ventes/achats et leurs encaissements,\r\nafin de permettre lors de la saisie de la trésorerie l’ouverture "
        "de la fenêtre de TVA\r\npour affecter les lignes du Cerfa de TVA.\r\nSi les ventes/achats sont comptabilisées directement en "
        "trésorerie alors ne pas cocher puisque\r\nla déclaration de TVA prendra bien en compte les encaissements/décaissements du mois "
        "selon le paramétrage de TVA."));
    // The box depends on the two above it: AfficherRepartitionAuto disables it when neither is
    // ticked.
    repartition->setToolTip(QString::fromUtf8(
        "Cette option a pour effet de ne pas ouvrir l'écran de TVA sur encaissement lors\r\nde la comptabilisation d'un règlement sur un "
        "compte (client C/4191) ayant un\r\ntype E. Toutes modifications d'affectation devra alors se faire en Révision des comptes\r\nen "
        "mode Grand livre avec le mode \"Avancé\" sur l'onglet \"TVA encaissement\".\r\n\r\nOption préconisée uniquement sur les dossiers "
        "où le paramètrage de TVA représente\r\nstrictement les factures comptabilisées et ne nécessite donc aucun ajustement de TVA lors "
        "de la saisie."));
    for (TDBCheckBox* c : {clients, fournisseurs})
      connect(c, &QCheckBox::clicked, this, [this, c, clients](bool Coche) {
        // The rule changes account settings, so it must not run before Preparer has finished. The
        // comparison of c with clients tells it which of the two sides is being switched off.
        if (!FGestionnairesAttaches) return;
        // The accounts go to debits at once; a refusal keeps the option on.
        if (!Coche && !TRegleParamDossier::DesactiverTVAEncaissement(c == clients)) c->setChecked(true);
        // Called with true because this is a click: with both sides off, the automatic allocation
        // is cleared too.
        AfficherRepartitionAuto(true);
      });
    formulaire(page)->addRow(g);
  }
  GroupeComptaAutoReleve = new QGroupBox(QString::fromUtf8("Comptabilisation automatique des relevés bancaires"), page);
  {
    auto* l = new QHBoxLayout(GroupeComptaAutoReleve);
    for (int i = 0; i < 2; ++i) {
      // Not bound to PAR_COMPTA_AUTO_RELEVE, since choosing "Dossier" opens another window instead
      // of writing a value. Index 0 is the firm and 1 the dossier, as in
      // RafraichirRadioGroupAutoReleve.
      RadiosAutoReleve[i] = new QRadioButton(i == 0 ? "Cabinet" : "Dossier", GroupeComptaAutoReleve);
      l->addWidget(RadiosAutoReleve[i]);
      connect(RadiosAutoReleve[i], &QRadioButton::clicked, this, [this, i] { ChoisirAutoReleve(i); });
    }
    BtnAutoReleve = new QPushButton("...", GroupeComptaAutoReleve);
    l->addWidget(BtnAutoReleve);
    connect(BtnAutoReleve, &QPushButton::clicked, this, [this] { OuvrirParamReleves(); });
  }
  formulaire(page)->addRow(GroupeComptaAutoReleve);

  GroupeImportJafo = new QGroupBox(QString::fromUtf8("Date du dernier import JAFO"), page);
  {
    auto* l = new QHBoxLayout(GroupeImportJafo);
    EditImportJafo = new QLineEdit(GroupeImportJafo);
    // In a Qt mask a 0 accepts a digit without requiring it, and the part after the semicolon
    // makes a blank the filler. An empty date therefore displays as "  /  /    ", the text that
    // eventFilter compares with.
    EditImportJafo->setInputMask("00/00/0000; ");
    EditImportJafo->installEventFilter(this);
    BtnModifierImportJafo = new QPushButton("Modifier", GroupeImportJafo);
    BtnModifierImportJafo->setToolTip("Modification des dates");
    l->addWidget(EditImportJafo, 1);
    l->addWidget(BtnModifierImportJafo);
    // Opens the date for typing until the next showing, where AfficherSaisie disables it again.
    connect(BtnModifierImportJafo, &QPushButton::clicked, this, [this] { EditImportJafo->setEnabled(true); });
  }
  formulaire(page)->addRow(GroupeImportJafo);
  BtnChampsLibres = new QPushButton(QString::fromUtf8("Paramétrage des champs libres ..."), page);
  formulaire(page)->addRow(BtnChampsLibres);
  connect(BtnChampsLibres, &QPushButton::clicked, this, [] {
    // The pointer is static so that the window created can be found again at the next click.
    // CreerFiche receives it to fill, and nothing is opened if it is still null afterwards.
    static TFormParamDossierChampsLibres* champs = nullptr;
    CreerFiches().CreerFiche(champs);
    if (champs) champs->AfficherFeuille();
  });
  // Completes the tab's labels. Two are still missing at this point: CAB_SAISIE, which finds its
  // PAR_SAISIE group by name, and CAB_COMPTA_AUTO_RELEVE, which has no choice group and is
  // therefore given its box explicitly.
  for (const TLabelCabinetPD& l : LabelsCabinetParamDossier)
    if (l.Onglet == oSaisie && !LabelsCabinet.count(l.Colonne))
      AjouterValeurCabinet(l.Colonne, l.Colonne == std::string("CAB_COMPTA_AUTO_RELEVE") ? GroupeComptaAutoReleve : nullptr, page);
  BtnAssistantVirtuel = new QPushButton(QString::fromUtf8("Paramétrage de l'Assistant virtuel ..."), page);
  formulaire(page)->addRow(BtnAssistantVirtuel);
  connect(BtnAssistantVirtuel, &QPushButton::clicked, this, [] {
    static TFormParamAssistantVirtuel* assistant = nullptr;
    CreerFiches().CreerFiche(assistant);
    if (assistant) assistant->exec();
  });
  BtnAideLibelles = new QPushButton("?", page);
  BtnAideLibelles->setObjectName("ImageAideLibelles");
  formulaire(page)->addRow(BtnAideLibelles);
  // The name as the document store knows it; the preview address encodes it.
  connect(BtnAideLibelles, &QPushButton::clicked, this,
          [] { OuvrirApercuDocumentPublic("LEDGORA_ASTUCES POUR LA SAISIE DES LIBELLÉS D'ÉCRITURES.PDF"); });

  page = NouvellePage(oExercices, QString::fromUtf8("Exercices antérieurs"));
  {
    auto* groupe = new QGroupBox(QString::fromUtf8("Exercices antérieurs"), page);
    auto* grille = new QGridLayout(groupe);
    grille->addWidget(new QLabel(QString::fromUtf8("Début d'exercice"), groupe), 0, 1);
    grille->addWidget(new QLabel(QString::fromUtf8("Fin d'exercice"), groupe), 0, 2);
    for (int i = 1; i <= 9; ++i) {
      auto* c = new QCheckBox(QString::fromStdString(Format("N-%d", i)), groupe);
      // Row N-1 is stored at index 0, so the array is read with i - 1 wherever a year number is
      // used.
      CasesExercice[i - 1] = c;
      grille->addWidget(c, i, 0);
      for (const char* racine : {"PAR_DEB_EX", "PAR_FIN_EX"}) {
        auto* e = new TDBEdit(groupe);
        e->Lien.SetDataSource(&FSource);
        e->Lien.SetDataField(Format("%s%d", racine, i));
        FChamps.Edits[Format("%s%d", racine, i)] = e;
        // Character 4 tells the two columns apart: "PAR_DEB_EX" has a D there and goes to column
        // 1, "PAR_FIN_EX" has an F and goes to column 2.
        grille->addWidget(e, i, racine[4] == 'D' ? 1 : 2);
      }
      // clicked, not toggled: boxes that code unticks do not come back to CocherExercice one by
      // one.
      connect(c, &QCheckBox::clicked, this, [this, i](bool Coche) { CocherExercice(i, Coche); });
    }
    formulaire(page)->addRow(groupe);
  }

  page = NouvellePage(oRevision, QString::fromUtf8("Révision"));
  GroupeDateRevision = new QGroupBox(page);
  {
    auto* g = new QFormLayout(GroupeDateRevision);
    auto* e = new TDBEdit(GroupeDateRevision);
    e->Lien.SetDataSource(&FSource);
    e->Lien.SetDataField("PAR_REV_DATE");
    FChamps.Edits["PAR_REV_DATE"] = e;
    // eventFilter checks the date when the focus leaves and lets Enter close the window.
    e->installEventFilter(this);
    g->addRow(QString::fromUtf8("Date de révision/situation/inventaire"), e);
  }
  formulaire(page)->addRow(GroupeDateRevision);
  {
    auto* ligne = new QHBoxLayout;
    auto* e = new TDBEdit(page);
    // The edit may be bound to either table, depending on where the column exists. SourceColonne
    // returns a reference to a member, so its address stays valid as long as the window.
    e->Lien.SetDataSource(&SourceColonne("PAR_REV_JNL"));
    e->Lien.SetDataField("PAR_REV_JNL");
    e->CharCase = ecUpperCase;
    FChamps.Edits["PAR_REV_JNL"] = e;
    BtnJournalRevision = new QPushButton("...", page);
    LabelJournalRevision = new QLabel(page);
    ligne->addWidget(e);
    ligne->addWidget(BtnJournalRevision);
    ligne->addWidget(LabelJournalRevision, 1);
    formulaire(page)->addRow("Code journal", ligne);
    connect(BtnJournalRevision, &QPushButton::clicked, this, [this] { ChoisirJournalRevision(); });
  }
  GroupeIVolta = new QGroupBox("i-Volta", page);
  {
    auto* l = new QHBoxLayout(GroupeIVolta);
    // Without a column of its own: the box is ticked when a blocking date exists, and ticking or
    // clearing it writes or removes that date.
    CaseBlocageEntreprise = new QCheckBox(QString::fromUtf8("Ne pas autoriser le client à intervenir"), GroupeIVolta);
    auto* e = new TDBEdit(GroupeIVolta);
    e->Lien.SetDataSource(&SourceColonne("PAR_DATE_BLOC_ENT"));
    e->Lien.SetDataField("PAR_DATE_BLOC_ENT");
    FChamps.Edits["PAR_DATE_BLOC_ENT"] = e;
    l->addWidget(CaseBlocageEntreprise);
    l->addWidget(new QLabel(QString::fromUtf8("sur les écritures antérieures au"), GroupeIVolta));
    l->addWidget(e, 1);
    GroupeIVolta->setToolTip(QString::fromUtf8("Cette fonctionnalité interdit, à l'utilisateur i-Volta, toute saisie, modification et import "
                                               "d'écritures antérieurs à la date renseignée."));
    connect(CaseBlocageEntreprise, &QCheckBox::clicked, this, [this](bool Coche) { CocherBlocageEntreprise(Coche); });
  }
  formulaire(page)->addRow(GroupeIVolta);
  GroupeAssistantTVA = new QGroupBox(QString::fromUtf8("Assistant de TVA"), page);
  new QFormLayout(GroupeAssistantTVA);
  FChamps.AjouterEdit(GroupeAssistantTVA, "Seuil de tolérance pour le contrôle de TVA", SourceColonne("PAR_ECART_TVA"), "PAR_ECART_TVA", 12);
  formulaire(page)->addRow(GroupeAssistantTVA);
  GroupeDossierPaie = new QGroupBox(QString::fromUtf8("Code dossier dans Paylora"), page);
  {
    auto* l = new QHBoxLayout(GroupeDossierPaie);
    auto* e = new TDBEdit(GroupeDossierPaie);
    e->Lien.SetDataSource(&SourceColonne("PAR_DOS_PAIE"));
    e->Lien.SetDataField("PAR_DOS_PAIE");
    // The code comes from the chooser, which checks that the collaborator may open the payroll
    // dossier, so typing is not allowed.
    e->setReadOnly(true);
    FChamps.Edits["PAR_DOS_PAIE"] = e;
    BtnDossierPaie = new QPushButton("...", GroupeDossierPaie);
    BtnEffacerDossierPaie = new QPushButton("X", GroupeDossierPaie);
    l->addWidget(e, 1);
    l->addWidget(BtnDossierPaie);
    l->addWidget(BtnEffacerDossierPaie);
    connect(BtnDossierPaie, &QPushButton::clicked, this, [this] { ChoisirDossierPaie(); });
    connect(BtnEffacerDossierPaie, &QPushButton::clicked, this, [this] {
      EditerPD(*FTable);
      FTable->FieldByName("PAR_DOS_PAIE").SetAsString("");
      AfficherDossierPaie();
    });
  }
  formulaire(page)->addRow(GroupeDossierPaie);
  GroupeDossierPaieExterne = new QGroupBox(QString::fromUtf8("Code dossier dans QUIB Paie"), page);
  {
    auto* l = new QHBoxLayout(GroupeDossierPaieExterne);
    EditDossierPaieExterne = new TDBEdit(GroupeDossierPaieExterne);
    // Bound to the same column as the read-only edit above, but not registered:
    // Edit("PAR_DOS_PAIE") keeps returning the first one.
    EditDossierPaieExterne->Lien.SetDataSource(&SourceColonne("PAR_DOS_PAIE"));
    EditDossierPaieExterne->Lien.SetDataField("PAR_DOS_PAIE");
    EditDossierPaieExterne->CharCase = ecUpperCase;
    // The product's dossier codes: a blank is typed as "_", and neither "#" nor a wildcard goes in.
    EditDossierPaieExterne->OnKeyPress = [](char32_t& Key) {
      if (Key == U' ')
        Key = U'_';
      else
        CaracteresCodeAutorise(Key, false, false);
    };
    l->addWidget(EditDossierPaieExterne, 1);
  }
  formulaire(page)->addRow(GroupeDossierPaieExterne);
  {
    // The separate payroll product takes the place of the suite's own payroll.
    std::string donneesPaie;
    const bool externe = PaieExterneDisponible(donneesPaie);
    // At most one of the two payroll boxes shows: the external product hides the suite's own, and
    // without it the suite's box still needs the payroll application to be installed.
    GroupeDossierPaieExterne->setVisible(externe);
    GroupeDossierPaie->setVisible(!externe && ApplisInstallees().count(aPaie) > 0);
  }
  // The firm's dossiers that have the payroll application, with their names.
  FQueryDossierPaie = KELBdd::CreerRequete("DB_C_COMMUN",
                                           "SELECT DOS_CODE, " + TChoixDossierCabinet::ExpressionNom() +
                                               " AS RSDOS \r\nFROM DOSSIER\r\nWHERE (DOS_APPLI Like \"*P*\") and (CAB_CODE =:CABINET)",
                                           false);
  // The revision and annual-file options that can defer to the firm, with the firm's values beside them.
  PanneauRevisionCabinet = new QWidget(page);
  // The panel groups these options so that AppliquerDroits can enable or disable them together.
  new QFormLayout(PanneauRevisionCabinet);
  FChamps.AjouterChoix(PanneauRevisionCabinet, "Intégration au dossier annuel des éditions des DAZ", SourceColonne("PAR_EDITION_ORI"),
                       "PAR_EDITION_ORI", {"Cabinet", "Etat récapitulatif + justificatif", "Etat récapitulatif seul"}, {"C", "RJ", "S"});
  FChamps.AjouterChoix(PanneauRevisionCabinet, "Bloquer les comptes révisés", SourceColonne("PAR_BLOC_REV_SUSPENS"), "PAR_BLOC_REV_SUSPENS",
                       ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  FChamps.AjouterChoix(PanneauRevisionCabinet, "Afficher les modèles cabinet à l'ouverture de la plaquette", SourceColonne("PAR_AFF_MODELE_CAB"),
                       "PAR_AFF_MODELE_CAB", ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  FChamps.AjouterChoix(PanneauRevisionCabinet, "Bloquer la génération si des écritures sont non validées sur la période ",
                       SourceColonne("PAR_BLOCAGE_EDI"), "PAR_BLOCAGE_EDI", {"Cabinet", "Aucun", "EDI-TDFC", "EDI-TDFC/TVA"},
                       {"C", "0", "1", "2"});
  FChamps.AjouterChoix(PanneauRevisionCabinet, "Alimenter automatiquement les Notes de Synthèse", SourceColonne("PAR_NOTES_SYNTHESE_AUTO"),
                       "PAR_NOTES_SYNTHESE_AUTO", ChoixCabinetOuiNon, ValeursCabinetOuiNon);
  Choix("PAR_BLOC_REV_SUSPENS")
      ->setToolTip(QString::fromUtf8("Depuis la révision, si une note de compte est indiquée comme point en suspens, \r\nla révision et la "
                                     "supervision du compte est possible si celui-ci est coché comme Réglé."));
  // Must come after the choices: the five revision columns find their group in this panel by name,
  // and a label created earlier would go to the end instead of under its option.
  for (const TLabelCabinetPD& l : LabelsCabinetParamDossier)
    if (l.Onglet == oRevision) AjouterValeurCabinet(l.Colonne, nullptr, PanneauRevisionCabinet);
  formulaire(page)->addRow(PanneauRevisionCabinet);

  page = NouvellePage(oDestinataires, QString::fromUtf8("Destinataires"));
  {
    // For each recipient, the parameter column that keeps its code and the DEST_TYPE that selects
    // its rows in DESTINATAIRE.
    const struct {
      const char *Titre, *Colonne, *Type;
    } groupes[] = {{"Conseil", "PAR_ID_CONSEIL", "CEC"}, {"O.G.A. / Viseur conventionné", "PAR_ID_OGA", "OGA"}, {"S.I.E.", "PAR_ID_CDI", "SIE"}};
    for (int i = 0; i < 3; ++i) {
      TGroupeDestinataire& d = Destinataires[i];
      d.Colonne = groupes[i].Colonne;
      d.Type = groupes[i].Type;
      auto* g = new QGroupBox(QString::fromUtf8(groupes[i].Titre), page);
      auto* l = new QFormLayout(g);
      auto* ligne = new QHBoxLayout;
      d.Code = new QLineEdit(g);
      d.Code->setReadOnly(true);
      d.BtnChoisir = new QPushButton("...", g);
      d.BtnAucun = new QPushButton("Aucun", g);
      ligne->addWidget(d.Code, 1);
      ligne->addWidget(d.BtnChoisir);
      ligne->addWidget(d.BtnAucun);
      l->addRow("Code", ligne);
      for (QLabel** label : {&d.Nom, &d.Ville, &d.Tel}) {
        *label = new QLabel(g);
        l->addRow(*label);
      }
      // Only the second box has an approval number, along with the member and VAT fields.
      // AfficherDestinataire therefore tests Agrement before it uses it.
      if (i == 1) {
        d.Agrement = new QLabel(g);
        l->addRow(QString::fromUtf8("N° agrément"), d.Agrement);
        FChamps.AjouterEdit(g, "N° adhérent", SourceColonne("PAR_NUMADH"), "PAR_NUMADH", 32);
        FChamps.AjouterEdit(g, "Date d'adhésion", SourceColonne("PAR_ID_OGA_ANNEE"), "PAR_ID_OGA_ANNEE");
        FChamps.AjouterEdit(g, "Code activité de la famille comptable", SourceColonne("PAR_ACT_FAMILLE_OGA"), "PAR_ACT_FAMILLE_OGA", 6);
        FChamps.AjouterEdit(g, "Code Activité Libre", SourceColonne("PAR_ACT_LIBRE_OGA"), "PAR_ACT_LIBRE_OGA", 10);
        auto* situation = new QHBoxLayout;
        EditSituationTVA = new QLineEdit(g);
        EditSituationTVA->setReadOnly(true);
        BtnSituationTVA = new QPushButton("...", g);
        BtnAucuneSituationTVA = new QPushButton("Aucun", g);
        situation->addWidget(EditSituationTVA, 1);
        situation->addWidget(BtnSituationTVA);
        situation->addWidget(BtnAucuneSituationTVA);
        l->addRow(QString::fromUtf8("Situation au regard de la TVA"), situation);
        auto* coefficient = new QHBoxLayout;
        LabelCoefDeduc = new QLabel(QString::fromUtf8("Choix 4, coefficient de déduction"), g);
        auto* e = new TDBEdit(g);
        e->Lien.SetDataSource(&SourceColonne("PAR_COEF_DEDUC"));
        e->Lien.SetDataField("PAR_COEF_DEDUC");
        e->setMaxLength(15);
        // A deduction coefficient is never negative.
        e->OnKeyPress = [](char32_t& Key) {
          if (Key == U'-') Key = 0;
        };
        FChamps.Edits["PAR_COEF_DEDUC"] = e;
        LabelPourcent = new QLabel("%", g);
        coefficient->addWidget(LabelCoefDeduc);
        coefficient->addWidget(e, 1);
        coefficient->addWidget(LabelPourcent);
        l->addRow(coefficient);
        CaseAdherentSansConseil = FChamps.AjouterCase(g, "Adhérent sans conseil", SourceColonne("PAR_ADHER_SCONS"), "PAR_ADHER_SCONS");
        CaseAdherentSansConseil->setToolTip(QString::fromUtf8(
            "Attestation tableau OGID00\r\nAtteste que la comptabilité est tenue avec un logiciel conforme aux \r\nexigences techniques de "
            "l'administration fiscale en vertu d'une attestation \r\nfournie par l'éditeur du logiciel."));
        connect(BtnSituationTVA, &QPushButton::clicked, this, [this] { ChoisirSituationTVA(); });
        connect(BtnAucuneSituationTVA, &QPushButton::clicked, this, [this] {
          // With no situation stored there is nothing to clear, and the row is not put in edit
          // mode for it.
          if (TextePD(*FTable, "PAR_SITU_TVA").empty()) return;
          EditerPD(*FTable);
          FTable->FieldByName("PAR_SITU_TVA").SetAsString("");
          // The coefficient belongs to situation 4, so it goes back to zero with the situation.
          FTable->FieldByName("PAR_COEF_DEDUC").SetAsFloat(0);
          FTable->Post();
          AfficherSituationTVA();
        });
      }
      formulaire(page)->addRow(g);
      // The index is captured, not d, which is a reference local to the loop.
      connect(d.BtnChoisir, &QPushButton::clicked, this, [this, i] { ChoisirDestinataire(Destinataires[i]); });
      connect(d.BtnAucun, &QPushButton::clicked, this, [this, i] {
        TGroupeDestinataire& d = Destinataires[i];
        EditerPD(*FTable);
        FTable->FieldByName(d.Colonne).SetAsString("");
        // Shows the emptied code and clears the details. The change stays pending in the row until
        // the next post.
        AfficherDestinataire(d);
      });
    }
  }
  // The VAT situations come from the booklet application's commons, when it is installed.
  if (ApplisInstallees().count(aPlaq))
    if (const TKELDataBase* plaquette = TKELDataBase::ChercherDataBase("DB_C_PLAQVR"); plaquette && plaquette->Connected())
      FSituationsTVA = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB, EDI_CODE FROM EDI_T1N_TAN ORDER BY EDI_CODE");
  page = NouvellePage(oROF, QString::fromUtf8("R.O.F."));
  {
    const struct {
      const char *Groupe, *Libelle, *Type;
    } references[] = {{"EDI-TDFC", "Déclaration TDFC :", "TDFC"},     {"EDI-TDFC", "Déclaration CVAE :", "CVAETDFC"},
                      {"EDI-TDFC", "Tête de groupe :", "TDFCTETE"},   {"EDI-TVA", "Déclaration TVA :", "TVA"},
                      {"EDI-PAIEMENT", "Déclaration CVAE :", "CVAE"}, {"EDI-PAIEMENT", "Déclaration IS :", "IS"},
                      {"EDI-PAIEMENT", "Déclaration TS :", "TS"},     {"EDI-PAIEMENT", "Déclaration RCM :", "RCM"},
                      {"EDI-PAIEMENT", "Déclaration TGAP :", "TGAP"}, {"EDI-PAIEMENT", "Déclaration TVVI :", "TVVI"},
                      {"EDI-PAIEMENT", "Déclaration TIC :", "TIC"},   {"EDI-PAIEMENT", "Déclaration PILIER2 :", "PIM"}};
    std::map<std::string, QFormLayout*> groupes;
    for (const auto& r : references) {
      // A reference to the map's entry, null the first time a group name is met. The box is then
      // created once, and the following declarations of the same group join it.
      QFormLayout*& g = groupes[r.Groupe];
      if (!g) {
        auto* boite = new QGroupBox(r.Groupe, page);
        g = new QFormLayout(boite);
        formulaire(page)->addRow(boite);
      }
      // These edits have no data link: AfficherReferences fills them and QuitterReference saves
      // them when the focus leaves.
      auto* e = new TDBEdit(g->parentWidget());
      e->CharCase = ecUpperCase;
      e->setMaxLength(13);
      e->installEventFilter(this);
      EditsROF[r.Type] = e;
      auto* l = new QLabel(QString::fromUtf8(r.Libelle), g->parentWidget());
      // Kept apart because the group-head line is hidden for a dossier that is not an integrated
      // parent.
      if (std::string(r.Type) == "TDFCTETE") LabelTeteGroupe = l;
      g->addRow(l, e);
    }
  }

  page = NouvellePage(oBanque, QString::fromUtf8("Banque"));
  // An instance of the DOSSIER table that belongs to this window, separate from the one of the
  // common data module. Preparer reopens it and places it on the open dossier.
  FTableDossierCommun = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey", false, mcComplet);
  FTableDossierCommun->SetName("TableDOSSIER");
  FSourceDossierCommun.SetDataSet(FTableDossierCommun.get());
  PanneauHautBanque = new QWidget(page);
  new QFormLayout(PanneauHautBanque);
  FChamps.AjouterChoix(PanneauHautBanque, "Mode de règlement (client) ", FSourceDossierCommun, "TIER_REGL",
                       {"Aucun", "Prélèvement", "LCR magnétique", "Chèque", "Espèce", "Traite", "Carte bancaire"},
                       {"R", "P", "L", "C", "E", "T", "B"});
  FChamps.AjouterEdit(PanneauHautBanque, "Identifiant Créancier SEPA (ICS) ", FSourceDossierCommun, "DOS_ICS", 35);
  formulaire(page)->addRow(PanneauHautBanque);
  // The grid shows the list held by FBanques, not the dossier's table. The list is rebuilt from
  // that table by RemplirKbm.
  FSourceBanques.SetDataSet(&FBanques.Table());
  GrilleBanques = new TDBGrid(page);
  GrilleBanques->SetDataSource(&FSourceBanques);
  GrilleBanques->Columns() = {{"BQE_LIB", QString::fromUtf8("Libellé").toStdString(), true, 400}, {"BQE_DEF", "Dft", true, 46}};
  GrilleBanques->AppliquerColonnes();
  GrilleBanques->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Lets the space bar toggle the default bank, as the first button does.
  GrilleBanques->installEventFilter(this);
  formulaire(page)->addRow(GrilleBanques);
  // A double click does not pass through the button, which is disabled without the right, so the
  // right is asked for again here.
  connect(GrilleBanques, &QAbstractItemView::doubleClicked, this, [this] {
    if (AutoriserFonction("TDBQ")) ModifierBanque();
  });
  {
    auto* boutons = new QHBoxLayout;
    BtnBanqueDefaut = new QPushButton(QString::fromUtf8("&Bqe défaut"), page);
    BtnAjouterBanque = new QPushButton(QString::fromUtf8("A&jouter bqe..."), page);
    BtnSupprimerBanque = new QPushButton(QString::fromUtf8("S&uppr. bqe..."), page);
    BtnModifierBanque = new QPushButton(QString::fromUtf8("&Modifier bqe..."), page);
    for (QPushButton* b : {BtnBanqueDefaut, BtnAjouterBanque, BtnSupprimerBanque, BtnModifierBanque}) boutons->addWidget(b);
    formulaire(page)->addRow(boutons);
    connect(BtnBanqueDefaut, &QPushButton::clicked, this, [this] { BanqueDefaut(); });
    connect(BtnAjouterBanque, &QPushButton::clicked, this, [this] { AjouterBanque(); });
    connect(BtnModifierBanque, &QPushButton::clicked, this, [this] { ModifierBanque(); });
    connect(BtnSupprimerBanque, &QPushButton::clicked, this, [this] { SupprimerBanque(); });
  }
  // The list is filled when the user comes to the tab. A window opened directly on it is served by
  // the end of Preparer.
  connect(Onglets, &QTabWidget::currentChanged, this, [this](int Index) {
    if (Index == oBanque && isVisible()) RemplirKbm();
  });

  page = NouvellePage(oJedeclare, QString::fromUtf8("Jedeclare"));
  GroupeCompteJedeclare = new QGroupBox(QString::fromUtf8("Paramètres WebService Jedeclare Comptabilité"), page);
  new QFormLayout(GroupeCompteJedeclare);
  FChamps.AjouterEdit(GroupeCompteJedeclare, "Compte utilisateur :", SourceColonne("PAR_WS_CPT_UTIL"), "PAR_WS_CPT_UTIL");
  CadreMdpJedeclare = new TEditMDP(GroupeCompteJedeclare);
  // The edit inside the frame is kept as well, because it is the one that receives the text and
  // the event filter.
  EditMdpJedeclare = CadreMdpJedeclare->FEditMDP;
  formulaire(GroupeCompteJedeclare)->addRow(QString::fromUtf8("Mot de passe :"), CadreMdpJedeclare);
  formulaire(page)->addRow(GroupeCompteJedeclare);
  page = NouvellePage(oGED, QString::fromUtf8("KEL GED"));
  {
    auto* g = new QGroupBox(QString::fromUtf8("Plan classement des fichiers d'export FEC"), page);
    g->setToolTip(QString::fromUtf8("Si la zone est vide, alors le paramétrage niveau cabinet est repris."));
    auto* l = new QHBoxLayout(g);
    EditPlanClassementFEC = new TDBEdit(g);
    EditPlanClassementFEC->Lien.SetDataSource(&SourceColonne("ARBOGED_CH_FEC"));
    EditPlanClassementFEC->Lien.SetDataField("ARBOGED_CH_FEC");
    EditPlanClassementFEC->setReadOnly(true);
    BtnPlanClassementFEC = new QPushButton("Plan classement...", g);
    BtnPlanClassementFEC->setToolTip("Sélectionner un plan de classement");
    BtnSupprimerPlanClassementFEC = new QPushButton("Supprimer", g);
    BtnSupprimerPlanClassementFEC->setToolTip("Supprimer le plan de classement");
    l->addWidget(EditPlanClassementFEC, 1);
    l->addWidget(BtnPlanClassementFEC);
    l->addWidget(BtnSupprimerPlanClassementFEC);
    formulaire(page)->addRow(g);
    connect(BtnPlanClassementFEC, &QPushButton::clicked, this, [this] { ChoisirPlanClassementFEC(); });
    connect(BtnSupprimerPlanClassementFEC, &QPushButton::clicked, this, [this] {
      // A parameter table without the plan columns is left alone.
      if (!FTable->FindField("ARBOGED_ID_FEC")) return;
      EditerPD(*FTable);
      // An identifier of -1 with an empty path means no plan, and the firm's setting then applies.
      // The row is posted at once.
      FTable->FieldByName("ARBOGED_ID_FEC").SetAsInteger(-1);
      FTable->FieldByName("ARBOGED_CH_FEC").SetAsString("");
      FTable->Post();
      EditPlanClassementFEC->Afficher();
    });
  }
  page = NouvellePage(oASPone, QString::fromUtf8("ASPone"));
  {
    auto* g = new QGroupBox(QString::fromUtf8("Paramètres WebService ASPOne"), page);
    new QFormLayout(g);
    FChamps.AjouterEdit(g, "Compte utilisateur :", SourceColonne("PAR_WS_ASPONE_UTIL"), "PAR_WS_ASPONE_UTIL");
    CadreMdpASPone = new TEditMDP(g);
    EditMdpASPone = CadreMdpASPone->FEditMDP;
    formulaire(g)->addRow(QString::fromUtf8("Mot de passe :"), CadreMdpASPone);
    formulaire(page)->addRow(g);
  }
  // Neither password is bound, since the column holds an encrypted text. AfficherMotsDePasse
  // decrypts it into the edit, and eventFilter encrypts and posts it when the focus leaves after a
  // change.
  for (QLineEdit* e : {EditMdpJedeclare, EditMdpASPone}) {
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(24);
    e->installEventFilter(this);
  }

  auto* bas = new QHBoxLayout;
  bas->addStretch(1);
  BtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  bas->addWidget(BtnFermer);
  principal->addLayout(bas);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // clicked, so that Preparer can set the box from the data without starting the changes of
  // CliquerAnalytique.
  connect(CaseAnalytique, &QCheckBox::clicked, this, [this](bool Coche) { CliquerAnalytique(Coche); });
  // The context help of the options whose effect is not plain from their caption.
  const std::pair<QWidget*, const char*> aides[] = {
      {Choix("PAR_LONG_CPT"), "La modification de la longueur des comptes n'est pas autorisée sur un dossier déjà publié sur le Web."},
      {Case("PAR_MULTI_DEVISE"),
       "La gestion multidevises vous permet de saisir des pièces dans une monnaie différente de l'Euro.\r\nLa gestion multidevises ne "
       "peut être activée sur un dossier déjà publié sur le Web.\r\nVous devez choisir, la méthode de conversion soit multiplier, soit "
       "diviser par le taux.\r\n     Ex: 1$ x 0.904119 = 0.904119 Euros\r\n           1$ / 1,10605 = 0.904119 Euros"},
      {Case("PAR_DEPENSES_RECETTES"),
       "Cette option permet d'activer une gestion en comptabilité de trésorerie, pour KEL Banque \r\navec le paramétrage des comptes et "
       "pour l'DAZ DAS2 avec la possibilité de créer une fiche tiers \r\nd'adresse, sur les comptes 6 sélectionnés dans le plan "
       "comptable, pour reprise sur la déclaration."},
      {BtnCompteValidation->parentWidget(), "Cette option n'est pas disponible si vous avez défini des clients dans la fiche tiers."},
      {GroupeRelances, "Cette option n'est pas disponible si vous avez défini des clients dans la fiche tiers."},
      {Edit("PAR_CPT_VALIDATION"),
       "Il s'agit du compte de contrepartie qui sera utilisé pour les journaux n'ayant pas de compte fréquent 0 paramétré."},
      {GroupeNouveauPlan,
       "!!! POINT IMPORTANT !!! Il est conseillé de faire une sauvegarde avant activation du nouveau plan comptable.\r\nL'activation de "
       "cette option irréversible amène : \r\n- les nouvelles racines de comptes pour la saisie des écritures (plan de référence "
       "PCG2022-06)\r\n- la modification des racines et des comptes de tous les ORIs\r\n- les comptes annuels au nouveau format\r\n- "
       "les contrôles de cohérence sur la nouvelle nomenclature\r\n- l’enregistrement de l'action par dossier et collaborateur.\r\nNB : "
       "Pour palier au message de contrôle des comptes « Le compte ne fait pas partie du plan de référence »,\r\ndans des cas tel que "
       "modifier dans le plan comptable des libellés de compte du PCG2014-03,\r\nde saisir une balance au titre d’un exercice "
       "PCG2014-03, l’option de contrôle des comptes est à sélectionner à \"Non\"."},
      {GroupeSupervision,
       "Autorisation de la saisie, modification et suppression d'écriture sur un compte supervisé même si l'utilisateur n'a pas la "
       "fonction de supervision"},
      {Choix("PAR_NUM_FACT"), "Gestion du numéro de facture"},
      {Choix("PAR_AUTO_DUP_LIB"),
       "En fonction du choix sélectionné,cette option a pour effet depuis la saisie en grille de modifier tous les libellés des lignes "
       "d’une écriture si le journal est paramétré en type de saisie « Pièce ».\r\nEx :\r\nSi vous choisissez « Comptes clients et "
       "fournisseurs », pour une écriture d’achat, lorsque vous modifiez un libellé d’une écriture en étant positionné sur le compte "
       "fournisseur, la modification est effectuée sur toutes les lignes de cette écriture.\r\nOr si vous modifiez le libellé d’une "
       "écriture en étant positionné sur le compte de charge, la modification n’est effective que pour la ligne du compte de charge de "
       "cette écriture.\r\nSi vous choisissez « Tous les comptes », lorsque vous modifiez un libellé sur une écriture, la modification "
       "est effectuée sur toutes les lignes de cette écriture."},
      {GroupeComptaAutoReleve,
       "Permet de comptabiliser automatiquement les écritures de banque lorsque le relevé bancaire atteint un pourcentage "
       "d’affectation paramétré."}};
  for (const auto& [controle, aide] : aides) controle->setToolTip(QString::fromUtf8(aide));
  // The dates are typed day, month and year.
  for (int i = 1; i <= 9; ++i)
    for (const char* racine : {"PAR_DEB_EX", "PAR_FIN_EX"}) Edit(Format("%s%d", racine, i))->setInputMask("99/99/9999");
  for (const char* colonne : {"PAR_REV_DATE", "PAR_ID_OGA_ANNEE", "PAR_DATE_BLOC_ENT"}) Edit(colonne)->setInputMask("99/99/9999");

  // Fermee runs only once the close has been accepted: it resets the state that a window still
  // open needs.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    Fermer = ConfirmerFermeture();
    if (Fermer) Fermee();
  };
  SauverValeurs();
  // The mode at opening, to which a refused change goes back.
  FIdxRappEnCours = rapprochement->ItemIndex();
  // Set last: events reach the filter as soon as it is installed on a control, and until this
  // point it hands them to the base class.
  FConstruite = true;
}

// The child controls die in the base destructor, after the data sources and tables of this class.
// They have to let go of them first.
TFormParamDossier::~TFormParamDossier() { FChamps.Detacher(); }

// A column present in the main table is served from there. If it is missing, the PARAMETRE table
// serves it, provided that this is a separate table; otherwise the main source is returned all the
// same.
TDataSource& TFormParamDossier::SourceColonne(const std::string& Colonne) {
  return FTable->FindField(Colonne) || !FTableDossier ? FSource : FSourceDossier;
}

// Returns true when a line was chosen, and leaves Donnees on that line: the callers read the code
// from the same dataset just after. Casse travels as an int and is cast back to the edit's case
// type.
bool TFormParamDossier::Choisir(TMemTable& Donnees, const std::string& Titre, const std::string& NomChamp, const std::string& ChampRech,
                                int Casse, const TTitresColonnes& Titres) {
  return ChoisirLigne(Donnees, ChampRech,
                      {.Titre = Titre, .NomChamp = NomChamp, .Majuscule = static_cast<TEditCharCase>(Casse), .Titres = Titres});
}

// The mission window is the general one, switched to selection by its flag before it is shown. Any
// result but Accepted keeps the present mission.
void TFormParamDossier::ChoisirMission() {
  if (!DroitDossierPD("QMIS")) return;
  static TFormParamMission* missions = nullptr;
  CreerFiches().CreerFiche(missions);
  if (!missions) return;
  missions->Selection = true;
  if (missions->ShowModal() != QDialog::Accepted) return;
  const std::string code = missions->CodeChoisi();
  EditerPD(ParametreDossier());
  ParametreDossier().FieldByName("MIS_CODE").SetAsString(code);
  EditMission->Afficher();
}

// The debit side offers accounts beginning with 658 or 666, the credit side 758 or 766. The query
// is kept in FRequeteComptes, which the other choosers reuse, so its line must be read before
// another one runs.
void TFormParamDossier::ChoisirCompteEcart(bool Debit) {
  FRequeteComptes = KELBdd::CreerRequete(
      "DB_D_COMPTA", Debit ? "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE AND (CPT_CODE LIKE \"658*\" OR CPT_CODE LIKE \"666*\")"
                           : "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE AND (CPT_CODE LIKE \"758*\" OR CPT_CODE LIKE \"766*\")");
  if (!Choisir(*FRequeteComptes, "Sélection d'un compte comptable", "N° de compte", "CPT_CODE", ecUpperCase, {{"CPT_CODE", "N° de compte"}, {"CPT_LIB", "Libellé"}})) return;
  EditerPD(*FTable);
  FTable->FieldByName(Debit ? "PAR_CPT_ECART_DEB" : "PAR_CPT_ECART_CRE").SetAsString(FRequeteComptes->FieldByName("CPT_CODE").AsString());
  // The field was written from code, so the edit is redrawn from it. The row is not posted here.
  Edit(Debit ? "PAR_CPT_ECART_DEB" : "PAR_CPT_ECART_CRE")->Afficher();
}

// Works like the account choosers, on journals of nature 4, whereas the revision journal is taken
// from nature 5.
void TFormParamDossier::ChoisirJournalContrepartie() {
  FRequeteComptes = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE (JNL_NATURE = %d)", 4));
  if (!Choisir(*FRequeteComptes, "Sélection d'un journal", "Code journal", "JNL_CODE", ecUpperCase, {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}})) return;
  EditerPD(*FTable);
  FTable->FieldByName("PAR_CONTR_JNL").SetAsString(FRequeteComptes->FieldByName("JNL_CODE").AsString());
  Edit("PAR_CONTR_JNL")->Afficher();
}

// The only way to set this account, since its edit is disabled. The list is limited to accounts
// beginning with 471, 467 or 478.
void TFormParamDossier::ChoisirCompteValidation() {
  FRequeteComptes = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"471*\") OR (CPT_CODE LIKE \"467*\") OR (CPT_CODE LIKE \"478*\")");
  if (!Choisir(*FRequeteComptes, "Sélection", "N° de compte", "CPT_CODE", ecUpperCase, {{"CPT_CODE", "N° de compte"}, {"CPT_LIB", "Libellé"}})) return;
  EditerPD(*FTable);
  FTable->FieldByName("PAR_CPT_VALIDATION").SetAsString(FRequeteComptes->FieldByName("CPT_CODE").AsString());
  Edit("PAR_CPT_VALIDATION")->Afficher();
}

// The rule decides from the VAT type, the group option, the tax integration, the DOS_TYPE_AU code
// and the regime. The three boxes are hidden when they do not apply, whereas the periodicity stays
// visible and is only disabled.
void TFormParamDossier::AfficherOptionsTVA() {
  const TRegleParamDossier::TOptionsTVA o = TRegleParamDossier::OptionsDeclarationTVA(
      TypeTVADossier() == TTypeTVA::ttvaCA3, FTable->FieldByName("PAR_GROUPE_TVA").AsBoolean(), EstMereIntegree() || EstFilialeIntegree(),
      Trim(DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU), RegimeDossier());
  Case("PAR_CADRER_SUR_EXO")->setVisible(o.CadrerSurExo);
  Case("PAR_ANNEXE_TVA")->setVisible(o.Annexe3310A);
  Case("PAR_GROUPE_TVA")->setVisible(o.GroupeTVA);
  Choix("PAR_CERFA_TVA_TM")->setEnabled(o.Periodicite);
}

// Reads the field and not the box, so it gives the same answer at the load as after a click.
void TFormParamDossier::AfficherSeuilValidateurs() {
  Choix("PAR_SEUIL_VALIDATEURS_BAP_BAE")->setVisible(FTable->FieldByName("PAR_GESTION_BAP_BAE").AsBoolean());
}

void TFormParamDossier::AfficherNiveau() {
  // setValue emits valueChanged, and without the flag ChangerNiveau would take the display for a
  // change by the user and put the row in edit mode.
  FAffichageNiveau = true;
  SpinNiveaux->setValue(FTable->FieldByName("PAR_NIV_ANA").AsInteger());
  FAffichageNiveau = false;
}

// Writes the level chosen with the arrows. A level below 1 is refused without a message, since
// analytic accounting is switched off by its own box.
void TFormParamDossier::ChangerNiveau(int Niveau) {
  if (FAffichageNiveau) return;
  // Level 1 would leave a non-hierarchical analytic without its levels: the change does not happen.
  if (Niveau < 1 || (Niveau == 1 && Case("PAR_ANA_NON_HIERARCHIQUE")->isChecked())) {
    if (Niveau == 1)
      KelMessageDlg::Afficher("Impossible d'abaisser le niveau analytique à 1 car la coche \"gestion analytique non hiérarchisée\" est "
                              "cochée.",
                              mtInformation, mbOKSeul);
    // The arrow has already moved the number, so it is put back from the row: going from 2 to 1
    // with the non-hierarchical box ticked ends on 2 again.
    AfficherNiveau();
    return;
  }
  EditerPD(*FTable);
  FTable->FieldByName("PAR_NIV_ANA").SetAsInteger(Niveau);
}

// Sets the entry tab's web restriction and the import date. With the web copy connected, the
// schedule option cannot be changed.
void TFormParamDossier::AfficherSaisie() {
  const bool web = DossierWebConnecte(true);
  Choix("PAR_ECH")->setEnabled(!web);
  GroupeImportJafo->setVisible(LiaisonJafoActive());
  EditImportJafo->setEnabled(false);
  // The column may be missing from the table, and the date is then shown empty.
  const TField* jafo = FTable->FindField("PAR_IMPORT_JAFO");
  EditImportJafo->setText(QString::fromStdString(jafo ? TRegleParamDossier::DateImportAffichee(jafo->AsString()) : std::string()));
}

void TFormParamDossier::RafraichirRadioGroupAutoReleve() {
  // While this is set, ChoisirAutoReleve returns at once, so redrawing the buttons can neither
  // write the row nor open the settings window.
  FBlocageReleveBancaire = true;
  const int index = TRegleParamDossier::IndexComptaAutoReleve(TextePD(*FTable, "PAR_COMPTA_AUTO_RELEVE"));
  // No item at all for a value of neither kind: the buttons leave their exclusive group for the moment.
  for (QRadioButton* r : RadiosAutoReleve) r->setAutoExclusive(false);
  // An index that is neither 0 nor 1 leaves both buttons clear.
  for (int i = 0; i < 2; ++i) RadiosAutoReleve[i]->setChecked(i == index);
  for (QRadioButton* r : RadiosAutoReleve) r->setAutoExclusive(true);
  FBlocageReleveBancaire = false;
}

// The firm's choice is written and posted straight away. The dossier's own choice writes nothing
// here and goes through the settings window.
void TFormParamDossier::ChoisirAutoReleve(int Index) {
  if (FBlocageReleveBancaire) return;
  if (Index == 0) {
    EditerPD(*FTable);
    FTable->FieldByName("PAR_COMPTA_AUTO_RELEVE").SetAsString("C");
    FTable->Post();
    return;
  }
  OuvrirParamReleves();
}

void TFormParamDossier::OuvrirParamReleves() {
  // The dossier's own choice and threshold are made in the statement settings, which write the row themselves.
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Post();
  static TFormKELBanqueParam* releves = nullptr;
  CreerFiches().CreerFiche(releves);
  if (releves) releves->AfficherFeuille();
  // The other window has written the same row, so it is read again. The buttons then show what was
  // really stored, even if the user left without choosing.
  KELBdd::RafraichirTables({FTable.get()});
  RafraichirRadioGroupAutoReleve();
}

void TFormParamDossier::AfficherDestinataire(TGroupeDestinataire& G) {
  // Cleared first, so that an empty or unknown code does not keep the details of the previous
  // recipient.
  for (QLabel* l : {G.Nom, G.Ville, G.Tel, G.Agrement})
    if (l) l->clear();
  const std::string code = Trim(TextePD(*FTable, G.Colonne));
  G.Code->setText(QString::fromStdString(code));
  if (code.empty()) return;
  const KELValSQL& sql = KELValSQLJet::Instance();
  // Looked up by code and type together. The code is already shown at this point, so one that is
  // not found appears alone, without a name.
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT DEST_LIB, DEST_VILLE, DEST_TEL, DEST_AGR_OGA FROM DESTINATAIRE WHERE "
                                                      "(DEST_CODE = %s) AND (DEST_TYPE = %s)",
                                                      sql.Texte(code), sql.Texte(G.Type)));
  if (q->Eof()) return;
  G.Nom->setText(QString::fromStdString(q->FieldByName("DEST_LIB").AsString()));
  G.Ville->setText(QString::fromStdString(q->FieldByName("DEST_VILLE").AsString()));
  G.Tel->setText(QString::fromStdString(q->FieldByName("DEST_TEL").AsString()));
  if (G.Agrement) G.Agrement->setText(QString::fromStdString(q->FieldByName("DEST_AGR_OGA").AsString()));
}

void TFormParamDossier::ChoisirDestinataire(TGroupeDestinataire& G) {
  FRequeteComptes = KELBdd::CreerRequete(
      "DB_C_COMPTA", Format("SELECT DEST_CODE, DEST_LIB, DEST_TYPE, DEST_VILLE, DEST_TEL, DEST_AGR_OGA FROM DESTINATAIRE WHERE (DEST_TYPE = %s)",
                            KELValSQLJet::Instance().Texte(G.Type)));
  // An empty list gives a message rather than an empty chooser.
  if (FRequeteComptes->Eof()) {
    KelMessageDlg::Afficher("Aucun destinataire à affecter !", mtWarning, mbOKSeul);
    return;
  }
  if (!Choisir(*FRequeteComptes, "Sélection ", "Code", "DEST_CODE", ecUpperCase,
               {{"DEST_CODE", "Code"}, {"DEST_LIB", "Libellé"}, {"DEST_TYPE", "Type"}, {"DEST_VILLE", "Ville"},
                {"DEST_TEL", "Téléphone"}, {"DEST_AGR_OGA", "Agrément"}}))
    return;
  EditerPD(*FTable);
  // Stores the code only: the name, town and telephone are read from DESTINATAIRE again each time
  // they are displayed.
  FTable->FieldByName(G.Colonne).SetAsString(FRequeteComptes->FieldByName("DEST_CODE").AsString());
  AfficherDestinataire(G);
}

// The row keeps the code, while the edit shows its wording. Without the list of situations, or for
// a code that is not in it, the edit stays empty although the code is stored.
void TFormParamDossier::AfficherSituationTVA() {
  const std::string code = TextePD(*FTable, "PAR_SITU_TVA");
  std::string libelle;
  if (!code.empty() && FSituationsTVA && FSituationsTVA->Locate("EDI_CODE", {Variant(code)}, 0))
    libelle = FSituationsTVA->FieldByName("EDI_LIB").AsString();
  EditSituationTVA->setText(QString::fromStdString(libelle));
  // The coefficient applies to situation 4 alone: for any other code, or none, its field and
  // labels are disabled.
  const bool choix4 = code == "4";
  for (QWidget* w : {static_cast<QWidget*>(LabelCoefDeduc), static_cast<QWidget*>(Edit("PAR_COEF_DEDUC")), static_cast<QWidget*>(LabelPourcent)})
    w->setEnabled(choix4);
  Edit("PAR_COEF_DEDUC")->Afficher();
}

// Without the booklet application's list, FSituationsTVA is null and the button does nothing. The
// choice is written by the rule class, and the display follows.
void TFormParamDossier::ChoisirSituationTVA() {
  if (!FSituationsTVA ||
      !Choisir(*FSituationsTVA, "Sélection", "", "", ecNormal, {{"EDI_LIB", "Situation"}, {"EDI_CODE", "Code"}}))
    return;
  TRegleParamDossier::ChoisirSituationTVA(*FTable, FSituationsTVA->FieldByName("EDI_CODE").AsString());
  AfficherSituationTVA();
}

// The TDFC prefix depends on the dossier and is worked out by AfficherReferences, which must have
// run before. The other prefixes come from the fixed list, and an unknown type gives an empty one.
std::string TFormParamDossier::PrefixeReference(const std::string& Type) const {
  if (Type == "TDFC") return FPrefixeTDFC;
  for (const TRegleParamDossier::TReferenceFiscale& r : TRegleParamDossier::ReferencesFiscales())
    if (Type == r.Type) return r.Prefixe;
  return {};
}

void TFormParamDossier::AfficherReferences() {
  FPrefixeTDFC = TRegleParamDossier::PrefixeTDFC(PlanReferenceDossier(), ImpositionDossier());
  const bool tete = EstMereIntegree();
  // Called before the reading loop, so that the references it reads have been created with the
  // right prefix.
  TRegleParamDossier::CreerReferencesFiscales(tete, FPrefixeTDFC);
  // The group-head reference is blanked and then hidden for a dossier that is not a parent.
  // eventFilter ignores hidden edits, so this blank is not saved over a stored reference.
  for (const auto& [type, e] : EditsROF)
    e->setText(type == "TDFCTETE" && !tete ? QString() : QString::fromStdString(TRegleParamDossier::LireReference(type)));
  LabelTeteGroupe->setVisible(tete);
  EditsROF.at("TDFCTETE")->setVisible(tete);
}

// Saves a reference when its edit loses the focus. The trimmed text is shown first, and if it is
// refused the edit gets back the text supplied by ReferenceRetablie.
void TFormParamDossier::QuitterReference(QLineEdit* Edit, const std::string& Type) {
  const std::string valeur = Trim(Edit->text().toStdString());
  Edit->setText(QString::fromStdString(valeur));
  if (TRegleParamDossier::EnregistrerReference(valeur, Type, PrefixeReference(Type))) return;
  Edit->setText(QString::fromStdString(TRegleParamDossier::ReferenceRetablie(Type, PrefixeReference(Type))));
  // The focus is still moving while FocusOut is handled, so it is asked for again once control is
  // back in the event loop. Passing the edit as context drops the call if the edit is destroyed
  // meanwhile.
  QTimer::singleShot(0, Edit, [Edit] { Edit->setFocus(); });
}

// Reads the passwords of visible tabs only, so Preparer must have set the tabs before. setText
// clears the modified flag, and eventFilter therefore saves a password only after the user has
// typed in it.
void TFormParamDossier::AfficherMotsDePasse() {
  TKELTable& p = ParametreDossier();
  if (Onglets->isTabVisible(oJedeclare))
    EditMdpJedeclare->setText(QString::fromStdString(DecrypterMotDePasse(TextePD(p, "PAR_WS_MDP_UTIL"), CleMotDePasseCabinet)));
  if (Onglets->isTabVisible(oASPone))
    EditMdpASPone->setText(QString::fromStdString(DecrypterMotDePasse(TextePD(p, "PAR_WS_ASPONE_MDP"), CleMotDePasseCabinet)));
}

// Needs the dossier's table open and placed on its row by Preparer; before that it leaves the list
// as it is.
void TFormParamDossier::RemplirKbm() {
  if (!FTableDossierCommun->Active() || FTableDossierCommun->IsEmpty()) return;
  FBanques.Remplir(*FTableDossierCommun);
}

// Shared by the button and the space bar. The change goes through the dossier's row, and with an
// empty list nothing happens.
void TFormParamDossier::BanqueDefaut() {
  if (FBanques.Table().IsEmpty()) return;
  FBanques.BasculerDefaut(*FTableDossierCommun);
}

void TFormParamDossier::AjouterBanque() {
  // Pending changes of the dossier's row are posted before the bank window works on the same
  // dossier.
  if (FTableDossierCommun->State() == dsEdit || FTableDossierCommun->State() == dsInsert) FTableDossierCommun->Post();
  TFormGestionBanque f(this);
  f.TypeAppel = taAjouterBqe;
  f.DosCode = FTableDossierCommun->FieldByName("DOS_CODE").AsString();
  f.CabCode = FTableDossierCommun->FieldByName("CAB_CODE").AsString();
  // The list is updated from the values left in the closed window, and a cancelled window changes
  // nothing.
  if (f.ShowModal() == QDialog::Accepted)
    FBanques.Ajoutee(*FTableDossierCommun, {f.BqeCode, f.BqeLib, f.BqeEtab, f.BqeGuichet, f.BqeCptBanc});
}

void TFormParamDossier::ModifierBanque() {
  if (FBanques.Table().IsEmpty()) {
    KelMessageDlg::Afficher("Aucune banque à modifier !", mtWarning, mbOKSeul);
    return;
  }
  TFormGestionBanque f(this);
  f.TypeAppel = taModifierBqe;
  // The bank is found by its code in the current line of the list, and the dossier and firm codes
  // complete the key. As with an addition, only an accepted window updates the list.
  f.BqeCode = FBanques.Table().FieldByName("BQE_CODE").AsInteger();
  f.DosCode = FTableDossierCommun->FieldByName("DOS_CODE").AsString();
  f.CabCode = FTableDossierCommun->FieldByName("CAB_CODE").AsString();
  if (f.ShowModal() == QDialog::Accepted) FBanques.Modifiee({f.BqeCode, f.BqeLib, f.BqeEtab, f.BqeGuichet, f.BqeCptBanc});
}

void TFormParamDossier::SupprimerBanque() {
  TMemTable& liste = FBanques.Table();
  if (liste.IsEmpty()) {
    KelMessageDlg::Afficher("Aucune banque à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  // Counted before the deletion, for this firm, dossier and account, because the answer decides
  // which question the user will see.
  const bool releves = TListeBanquesDossier::NombreReleves(FTableDossierCommun->FieldByName("CAB_CODE").AsString(),
                                                           FTableDossierCommun->FieldByName("DOS_CODE").AsString(),
                                                           liste.FieldByName("BQE_ETAB").AsString(), liste.FieldByName("BQE_GUICHET").AsString(),
                                                           liste.FieldByName("BQE_CPT").AsString()) > 0;
  // One question here: the statements' own when some go with the bank.
  FBanques.Supprimer(*FTableDossierCommun, [releves](const std::string& Question) {
    // When statements exist, any question other than the one about them is answered yes without
    // being shown. Without statements, the questions asked are put to the user.
    if (releves && Question != TListeBanquesDossier::QuestionReleves) return true;
    return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
  });
}

void TFormParamDossier::ChoisirDossierPaie() {
  // The query was created closed. It is closed again if need be, given the current firm and
  // reopened, so the list follows a change of firm.
  if (FQueryDossierPaie->Active()) FQueryDossierPaie->Close();
  FQueryDossierPaie->ParamByName("CABINET").SetAsString(CodeCabinetEnCours());
  FQueryDossierPaie->Open();
  if (Choisir(*FQueryDossierPaie, "Sélection", "", "DOS_CODE", ecUpperCase, {{"DOS_CODE", "Code"}, {"RSDOS", "Raison sociale"}})) {
    const std::string code = FQueryDossierPaie->FieldByName("DOS_CODE").AsString();
    // A payroll dossier the collaborator may not open is not linked.
    if (AutoriserAccesDossier(CodeCollaborateur(), code)) {
      EditerPD(*FTable);
      FTable->FieldByName("PAR_DOS_PAIE").SetAsString(code);
    } else {
      KelMessageDlg::Afficher(Format("Vous n'avez pas les autorisation requises pour ouvrir le dossier \"%s\"", code), mtWarning, mbOKSeul);
    }
  }
  // Runs on all paths, so the edit and the "X" button match the row after a refusal too.
  AfficherDossierPaie();
}

// The erase button shows only when there is a code to erase.
void TFormParamDossier::AfficherDossierPaie() {
  Edit("PAR_DOS_PAIE")->Afficher();
  BtnEffacerDossierPaie->setVisible(!Trim(TextePD(*FTable, "PAR_DOS_PAIE")).empty());
}

// At the load Clic is false and only the enabled state changes, so that opening the window does
// not modify the row. After a click, the allocation is also unticked once neither customers nor
// suppliers are on.
void TFormParamDossier::AfficherRepartitionAuto(bool Clic) {
  const bool encaissements = Case("PAR_SAISIE_ENC_CLIENT")->isChecked() || Case("PAR_SAISIE_ENC_FOURN")->isChecked();
  TDBCheckBox* repartition = Case("PAR_REP_AUTO");
  repartition->setEnabled(encaissements);
  if (Clic && !encaissements && repartition->isChecked()) repartition->setChecked(false);
}

// Settles together the two settings that a web copy freezes. It reads both from the row, so it may
// be called again after a change.
void TFormParamDossier::AfficherMultiDeviseEtLongueur() {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT COUNT(ECR_CODE) as NB_ECR FROM ECRITURE WHERE (ECR_MON <> \"E\") and (ECR_MON <> \"F\")");
  // The number of entries in a currency code other than "E" and "F". Above zero, the
  // multi-currency option cannot be switched off.
  const int32_t devises = q->Eof() ? 0 : q->FieldByName("NB_ECR").AsInteger();
  TDBCheckBox* multi = Case("PAR_MULTI_DEVISE");
  TDBRadioGroup* methode = Choix("PAR_MULTI_DEVISE_DIV");
  if (DossierWebConnecte(true)) {
    // A published dossier keeps its length and cannot start another currency.
    CaseRepriseCabinet->setEnabled(false);
    Choix("PAR_LONG_CPT")->setEnabled(false);
    // On a published dossier the option stays visible but locked if it is already on. If it is
    // off, the label saying that it is impossible takes its place.
    const bool actif = FTable->FieldByName("PAR_MULTI_DEVISE").AsBoolean();
    multi->setVisible(actif);
    methode->setVisible(actif);
    multi->setEnabled(false);
    methode->setEnabled(false);
    LabelMultiDeviseImpossible->setVisible(!actif);
  } else {
    CaseRepriseCabinet->setEnabled(true);
    Choix("PAR_LONG_CPT")->setEnabled(true);
    multi->setVisible(true);
    LabelMultiDeviseImpossible->setVisible(false);
    // Entries in another currency need it: it is switched on and stays so.
    if (devises > 0 && !FTable->FieldByName("PAR_MULTI_DEVISE").AsBoolean()) {
      EditerPD(*FTable);
      FTable->FieldByName("PAR_MULTI_DEVISE").SetAsBoolean(true);
      multi->Afficher();
      CasePasExprimeEuros->setVisible(false);
      CasePasExprimeEuros->setChecked(false);
    }
    // No such entry leaves the box and the method free; a single one locks both, as the stored
    // amounts depend on them.
    multi->setEnabled(devises == 0);
    methode->setEnabled(devises == 0);
    methode->setVisible(FTable->FieldByName("PAR_MULTI_DEVISE").AsBoolean());
  }
  // Zero means the firm's length: the box is then ticked and the list of lengths hidden. With 8,
  // the list shows and the box is clear.
  const bool propre = FTable->FieldByName("PAR_LONG_CPT").AsInteger() != 0;
  Choix("PAR_LONG_CPT")->setVisible(propre);
  CaseRepriseCabinet->setChecked(!propre);
}

// Shows the stored code with the journal's name beside it. A code without a journal keeps its text
// and gets an empty name.
void TFormParamDossier::AfficherJournalRevision() {
  const std::string code = Trim(TextePD(*FTable, "PAR_REV_JNL"));
  std::string libelle;
  if (!code.empty())
    if (auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = " + KELValSQLJet::Instance().Texte(code));
        !q->Eof())
      libelle = q->FieldByName("JNL_LIB").AsString();
  LabelJournalRevision->setText(QString::fromStdString(libelle));
  Edit("PAR_REV_JNL")->Afficher();
}

// Offers a revision journal when the dossier has none. It is called at each showing, so a refusal
// leads to the same question next time.
void TFormParamDossier::ProposerJournalRevision() {
  if (!Trim(TextePD(*FTable, "PAR_REV_JNL")).empty()) return;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE FROM JOURNAL  WHERE (JNL_NATURE=5)");
  // The offer is made only if there is exactly one candidate: with none there is nothing to offer,
  // and with two the choice belongs to the user.
  if (q->RecordCount() != 1) return;
  const std::string code = q->FieldByName("JNL_CODE").AsString();
  if (KelMessageDlg::Afficher(Format("Voulez-vous utiliser le journal \"%s\" en tant que journal de révision ?", code), mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  EditerPD(*FTable);
  FTable->FieldByName("PAR_REV_JNL").SetAsString(code);
  // Posted at once, so the accepted journal does not depend on how the window is closed.
  FTable->Post();
}

void TFormParamDossier::ChoisirJournalRevision() {
  FRequeteComptes = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE (JNL_NATURE = %d)", 5));
  // Tested before the chooser opens, to explain why there is nothing to choose.
  if (FRequeteComptes->Eof()) {
    KelMessageDlg::Afficher("Aucun journal d'OD/Situation n'est défini !", mtWarning, mbOKSeul);
    return;
  }
  if (!Choisir(*FRequeteComptes, "Sélection d'un journal", "Code journal", "JNL_CODE", ecUpperCase, {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}})) return;
  EditerPD(*FTable);
  FTable->FieldByName("PAR_REV_JNL").SetAsString(FRequeteComptes->FieldByName("JNL_CODE").AsString());
  AfficherJournalRevision();
}

// Checks the revision date after the edit has written it to the row. A null date counts as 0 and
// is accepted without any check.
void TFormParamDossier::QuitterDateRevision() {
  const TDateTime date = FTable->FieldByName("PAR_REV_DATE").IsNull() ? 0 : FTable->FieldByName("PAR_REV_DATE").AsDateTime();
  if (date == 0) return;
  // A revision before the definitive editions would reopen what they closed.
  if (date < DateEditionDefinitive()) {
    TErreurEcriture erreur = eeInfDateEdDef;
    AfficherErreurEcriture(erreur, this);
    // The focus may have left for another tab, so the revision tab is brought back before the date
    // takes the focus again. That is deferred to the event loop, as the present focus change is
    // not over.
    Onglets->setCurrentIndex(oRevision);
    QTimer::singleShot(0, Edit("PAR_REV_DATE"), [this] { Edit("PAR_REV_DATE")->setFocus(); });
    return;
  }
  // Both dates are cut to whole days, so a time of day does not matter: 45657.5 and 45657 are the
  // same day. The end of the year needs no look into the archives.
  if (static_cast<int64_t>(date) == static_cast<int64_t>(FinExercice())) return;
  int a = 0, m = 0, j = 0;
  DecodeDate(date, a, m, j);
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                Format("SELECT COUNT(*) AS NB_ENREG FROM ARCHIVAGE WHERE (ARC_ANNEE = %d) AND (ARC_MOIS = %d)", a, m));
  if (!q->Eof() && q->FieldByName("NB_ENREG").AsInteger() > 0)
    KelMessageDlg::Afficher("Avertissement : une balance archivée a été trouvée à cette date !", mtWarning, mbOKSeul);
}

// Handles the keys and focus changes of the few controls that need more than their data link.
// Returning true stops the event there; the other branches fall through, so the control still
// receives it from Qt.
bool TFormParamDossier::eventFilter(QObject* Objet, QEvent* Event) {
  // Until every control exists there is nothing of the window's own to do.
  if (!FConstruite) return TKELForm::eventFilter(Objet, Event);
  if (Objet == Edit("PAR_REV_DATE")) {
    // Enter in the revision date closes the window as "&Fermer" does.
    if (Event->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Enter)) {
      BtnFermer->click();
      return true;
    }
    if (Event->type() == QEvent::FocusOut) {
      // The edit writes its text first: the check reads the value typed.
      Edit("PAR_REV_DATE")->event(Event);
      QuitterDateRevision();
      return true;
    }
  }
  if (Objet == GrilleBanques && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    // The key is consumed, so the grid does not use it for its own selection.
    BanqueDefaut();
    return true;
  }
  if (Event->type() == QEvent::FocusOut) {
    // Runs for visible edits only, which leaves out the blanked group-head reference.
    for (const auto& [type, e] : EditsROF)
      if (Objet == e && e->isVisible()) QuitterReference(e, type);
    for (const auto& [edit, colonne] : {std::pair{EditMdpJedeclare, "PAR_WS_MDP_UTIL"}, std::pair{EditMdpASPone, "PAR_WS_ASPONE_MDP"}})
      if (Objet == edit && edit->isModified()) {
        // Cleared before the save, so that leaving the field again without typing does not encrypt
        // and post it once more.
        edit->setModified(false);
        TKELTable& p = ParametreDossier();
        EditerPD(p);
        // The column receives the encrypted text, the form that AfficherMotsDePasse expects when
        // it reads it back.
        p.FieldByName(colonne).SetAsString(CrypterMotDePasse(edit->text().toStdString(), CleMotDePasseCabinet, false));
        p.Post();
      }
  }
  if (Objet == EditImportJafo && Event->type() == QEvent::FocusOut && FTable->Active()) {
    // displayText keeps the separators and the blanks of the mask, while text() would drop the
    // blanks. The comparison below needs the full ten characters to recognise an empty date.
    const std::string texte = EditImportJafo->displayText().toStdString();
    if (texte != "  /  /    ") {
      const std::string stocke = TRegleParamDossier::DateImportStockee(texte);
      if (stocke.empty()) {
        // An empty result from DateImportStockee means that the date is not valid: nothing is
        // written and the focus comes back to the field.
        KelMessageDlg::Afficher(Format("La date saisie n'est pas correcte: %s", texte), mtError, mbOKSeul);
        QTimer::singleShot(0, EditImportJafo, [this] { EditImportJafo->setFocus(); });
      } else {
        EditerPD(*FTable);
        FTable->FieldByName("PAR_IMPORT_JAFO").SetAsString(stocke);
        FTable->Post();
      }
    }
  }
  for (const bool debit : {true, false}) {
    TDBEdit* e = Edit(debit ? "PAR_CPT_ECART_DEB" : "PAR_CPT_ECART_CRE");
    if (Objet != e) continue;
    // Escape would close the window from an account being typed.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) return true;
    if (Event->type() == QEvent::FocusOut && FTable->Active()) {
      // Read before the row goes into edit mode, which shows the stored value again.
      const std::string code = TRegleParamDossier::CompteEcartSaisi(e->text().toStdString(), debit);
      EditerPD(*FTable);
      FTable->FieldByName(e->Lien.DataField()).SetAsString(code);
      // Posted as soon as the field is left. The edit is then marked as unmodified, since the row
      // already holds the completed code.
      FTable->Post();
      e->setModified(false);
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

// Takes the values as they stand now into FEtat, the state that RPD::Fermer receives with the row
// at the close. It must therefore run before the user or Preparer changes the row.
void TFormParamDossier::SauverValeurs() {
  if (!FTable->Active()) FTable->Open();
  RPD::SauverValeurs(*FTable, FEtat);
  AfficherSeuilValidateurs();
}

// Brings the window back to its state before a first showing, with the tables read again. The rest
// is rebuilt by the next Preparer.
void TFormParamDossier::Reinitialiser() {
  // With this cleared, the next showing sets the prior-year boxes from the data again.
  FInit = false;
  FOnglet = 0;
  FAfficherQueBanques = false;
  FGestionnairesAttaches = false;
  FEtat = TEtatParamDossier();
  if (FTable->Active()) FTable->Refresh();
  if (FTableDossier && FTableDossier->Active()) FTableDossier->Refresh();
  SauverValeurs();
  // Read after the refresh, so that a refused mode goes back to the value of the row now loaded.
  FIdxRappEnCours = Choix("PAR_RAPP_BQ")->ItemIndex();
  ModeBanques(false);
}

// The tab is only noted here. Preparer selects it while the window is being shown and resets it to
// 0, so the next plain opening starts on the first tab.
void TFormParamDossier::AfficherOnglet(int NumOnglet) {
  FOnglet = NumOnglet;
  exec();
}

void TFormParamDossier::AfficherFeuille(bool BanqueUniquement) {
  // Read at the end of Preparer, which reduces the window to its bank tab, and cleared by Fermee.
  FAfficherQueBanques = BanqueUniquement;
  exec();
}

void TFormParamDossier::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  Preparer();
}

void TFormParamDossier::CliquerAnalytique(bool Coche) {
  // The group opens once the box is ticked by hand. Its enabled state is read again at the close,
  // as GroupeAnaActif.
  GroupeAnalytique->setEnabled(Coche);
  EditerPD(*FTable);
  if (Coche) {
    // Starting from level 0 gives one level with expense and income accounts on and balance-sheet
    // accounts off. A level already stored is kept with its boxes.
    if (FTable->FieldByName("PAR_NIV_ANA").AsInteger() == 0) {
      FTable->FieldByName("PAR_NIV_ANA").SetAsInteger(1);
      FTable->FieldByName("PAR_ANA6").SetAsBoolean(true);
      FTable->FieldByName("PAR_ANA7").SetAsBoolean(true);
      FTable->FieldByName("PAR_ANA12345").SetAsBoolean(false);
    }
  } else {
    // Switching off resets the level and the three account families together, so none of them
    // stays on without a level.
    FTable->FieldByName("PAR_NIV_ANA").SetAsInteger(0);
    for (const char* c : {"PAR_ANA6", "PAR_ANA7", "PAR_ANA12345"}) FTable->FieldByName(c).SetAsBoolean(false);
  }
  for (const char* c : {"PAR_ANA6", "PAR_ANA7", "PAR_ANA12345"}) Case(c)->Afficher();
  AfficherNiveau();
  // Set only when analytic accounting is being switched on in a dossier that already has entries;
  // without entries there is nothing to allocate.
  FEtat.VentilerAnaAuto = Coche && FEcrituresPresentes;
}

// Writes the firm's present values beside the dossier's options. Without the firm's table the
// labels keep their text.
void TFormParamDossier::EcrireValeursCabinet() {
  TKELTable* cabinet = DataModuleBDDCompta().TableCABINET_PARAMETRE();
  if (!cabinet) return;
  if (!cabinet->Active()) cabinet->Open();
  // The three choices below are worded even when the firm is not found, from the table's current
  // row. The values after the test need the firm's own row.
  const bool trouve = cabinet->FindKey({Variant(CodeCabinetEnCours())});
  // The first item of these three choices tells the firm's, from the firm row found or the current one.
  const struct {
    const char *Colonne, *ColonneCabinet, *Avec, *Sans;
  } premiers[] = {{"PAR_AFF_TAB_BORD", "CAB_AFF_TAB_BORD", "Cabinet (avec tableau de bord)", "Cabinet (sans tableau de bord)"},
                  {"PAR_AFF_DATE_EDITION", "CAB_AFF_DATE_EDITION", "Cabinet (avec date/heure)", "Cabinet (sans date/heure)"},
                  {"PAR_JNL_AN_BLOQ", "CAB_JNL_AN_BLOQ", "Cabinet (avec blocage)", "Cabinet (sans blocage)"}};
  // The first button of a group is its "Cabinet" item, and its caption is rewritten to tell what
  // the firm decides. "O" in CAB_AFF_TAB_BORD gives "Cabinet (avec tableau de bord)", and anything
  // else gives "sans".
  for (const auto& p : premiers)
    if (QList<QAbstractButton*> items = Choix(p.Colonne)->findChildren<QAbstractButton*>(); !items.isEmpty())
      items.front()->setText(QString::fromUtf8(TextePD(*cabinet, p.ColonneCabinet) == "O" ? p.Avec : p.Sans));
  if (!trouve) return;
  LabelLongueurCabinet->setText(QString::fromStdString(
      Format("(Longueur compte niveau cabinet : %s)", TextePD(*cabinet, "CAB_LONG_CPT"))));
  // The first item of partial lettering tells the firm's choice.
  if (QList<QAbstractButton*> items = Choix("PAR_LET_PARTIEL")->findChildren<QAbstractButton*>(); !items.isEmpty())
    items.front()->setText(QString::fromStdString(std::string("Cabinet (") + (TextePD(*cabinet, "CAB_LET_PARTIEL") == "O" ? "Oui" : "Non") + ")"));
  for (const TLabelCabinetPD& l : LabelsCabinetParamDossier) {
    QLabel* label = LabelsCabinet.at(l.Colonne);
    // The label's present text is passed along with the value, so the rule can refer to what is
    // already displayed.
    label->setText(QString::fromStdString(RPD::TexteValeurCabinet(l.Genre, TextePD(*cabinet, l.Colonne), label->text().toStdString())));
  }
}

void TFormParamDossier::AppliquerDroits() {
  Onglets->setTabVisible(oBanque, !DroitDossierPD("TDOS"));
  // This only takes the enabled state away and does not give it back. Preparer must therefore set
  // the state that follows from the data first, and call this afterwards.
  if (!DroitDossierPD("CPAN")) {
    GroupeAnalytique->setEnabled(false);
    CaseAnalytique->setEnabled(false);
  }
  GroupeDateRevision->setEnabled(DroitDossierPD("CREV"));
  GroupeAssistantTVA->setEnabled(DroitDossierPD("TDRV"));
  GroupeDossierPaie->setEnabled(DroitDossierPD("TDRV"));
  GroupeDossierPaieExterne->setEnabled(DroitDossierPD("TDRV"));
  PanneauRevisionCabinet->setEnabled(DroitDossierPD("TDRV"));
  GroupeCompteJedeclare->setEnabled(DroitDossierPD("TDWJ"));
  GroupeSupervision->setEnabled(DroitDossierPD("RSUP"));
  // The three buttons that change the list of banks need this right. The default-bank button is
  // not concerned.
  const bool banques = AutoriserFonction("TDBQ");
  for (QPushButton* b : {BtnAjouterBanque, BtnSupprimerBanque, BtnModifierBanque}) b->setEnabled(banques);
  // The assistant needs an open dossier, the service active for it and the collaborator's right.
  BtnAssistantVirtuel->setEnabled(DataModuleBDDCompta().DossierOuvert() && KELFact::NivoActifPourDossier() &&
                                  AutoriserFonction("CSAI"));
}

// Switches between the full window and the bank tab alone. Coming back does not show the two
// web-service tabs again, since Preparer decides on them from the firm's switches.
void TFormParamDossier::ModeBanques(bool BanquesSeules) {
  for (TOnglet o : {oGeneral, oSaisie, oExercices, oRevision, oDestinataires, oROF}) Onglets->setTabVisible(o, !BanquesSeules);
  if (BanquesSeules) {
    Onglets->setTabVisible(oJedeclare, false);
    Onglets->setTabVisible(oASPone, false);
    Onglets->setTabVisible(oBanque, true);
    Onglets->setCurrentIndex(oBanque);
  }
  PanneauHautBanque->setVisible(!BanquesSeules);
}

// Runs at each showing, and its order matters: the opening values are saved first, then come the
// states that follow from the data, then the rights, and lastly the bank-only mode.
void TFormParamDossier::Preparer() {
  // "Exprimé en euros" follows the multi-currency box.
  if (!FTable->Active()) FTable->Open();
  const bool multiDevise = FTable->FieldByName("PAR_MULTI_DEVISE").AsBoolean();
  CasePasExprimeEuros->setVisible(!multiDevise);
  if (multiDevise) CasePasExprimeEuros->setChecked(false);
  // Taken before the code below can change the row, for example by switching on multi-currency or
  // proposing a journal.
  SauverValeurs();

  Onglets->setCurrentIndex(FOnglet);
  if (FOnglet == oRevision) Edit("PAR_REV_DATE")->setFocus();
  // Used once, so that the next opening starts on the first tab.
  FOnglet = 0;
  // The prior-exercise boxes are set from the data at the first showing only.
  if (!FInit)
    for (int i = 1; i <= 9; ++i) CasesExercice[i - 1]->setChecked(FTable->FieldByName(Format("PAR_DEB_EX%d", i)).AsFloat() > 0);
  FInit = true;
  AfficherExercices();

  // One row is enough to know whether sections exist, and TOP 1 spares reading the table. The same
  // is done for the entries below.
  auto ana = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TOP 1 ANA_CODE FROM ANALYTIQUE");
  FAnaPresent = TrouvePD(*ana);
  auto ecritures = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TOP 1 ECR_CODE FROM ECRITURE");
  FEcrituresPresentes = TrouvePD(*ecritures);

  // The analytic box: checked by the level, locked on when sections exist; its group opens only once the box
  // is clicked during this showing.
  const bool anaActive = FTable->FieldByName("PAR_NIV_ANA").AsInteger() > 0;
  CaseAnalytique->setChecked(anaActive);
  // Lets the closing rules compare the state at opening with the box as the user leaves it.
  FEtat.EtatAnaOrigine = anaActive;
  // With sections and a level of 2 the box is locked on. With sections but level 0 it stays free,
  // so that the accounting can be switched on again.
  CaseAnalytique->setEnabled(!(FAnaPresent && anaActive));
  GroupeAnalytique->setEnabled(false);
  FEtat.VentilerAnaAuto = false;
  AfficherNiveau();
  // A dossier whose web copy is connected cannot start analytic accounting.
  LabelAnalytiqueImpossible->setVisible(DossierWebConnecte(true) && !anaActive);

  if (TKELTable* d = DataModuleBDDCommun().TableDOSSIER(); d && d->Active()) d->Refresh();
  {
    // A missing column, a null and a zero date all give the same message that no definitive
    // edition was made.
    const TField* edition = FTable->FindField("PAR_ED_DEF");
    const TDateTime date = edition && !edition->IsNull() ? edition->AsDateTime() : 0;
    LabelEditionDefinitive->setText(QString::fromStdString(date == 0 ? std::string("Edition définitive non effectuée !") : DateToStr(date)));
  }
  AfficherOptionsTVA();
  AfficherMultiDeviseEtLongueur();
  EcrireValeursCabinet();

  TKELTable* dossiers = DataModuleBDDCommun().TableDOSSIER();
  if (dossiers) {
    if (!dossiers->Active()) dossiers->Open();
    // Without the dossier's own row the settings below would be read from another one, so the
    // showing stops with an exception that names the code.
    if (!dossiers->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())}))
      throw EGestion(Format("Le code dossier \"%s\" n'est pas présent dans la base!", CodeDossierEnCours()));
  }

  // Closed and opened again to read the current data, then placed on the firm and dossier key that
  // the bank methods rely on.
  FTableDossierCommun->Close();
  FTableDossierCommun->Open();
  FTableDossierCommun->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())});
  // The list of an earlier showing is dropped. It is filled again when the bank tab is displayed.
  FBanques.Vider();
  AppliquerDroits();
  // The web-service tabs follow the firm's switches; without its row they keep their state.
  if (TKELTable* cabinets = DataModuleBDDCommun().TableCABINET(); cabinets && cabinets->Active() &&
                                                                 cabinets->FindKey({Variant(CodeCabinetEnCours())})) {
    Onglets->setTabVisible(oJedeclare, cabinets->FieldByName("CAB_WS_JDC").AsBoolean());
    Onglets->setTabVisible(oASPone, cabinets->FieldByName("CAB_WS_ASPONE").AsBoolean());
  }
  CasePasExprimeEuros->setChecked(FTable->FieldByName("PAR_PASEXPRIM_EURO").AsBoolean());
  // The new chart can be switched on once: the box is open only while the stored value is off.
  GroupeNouveauPlan->setEnabled(!FTable->FieldByName("PAR_UTIL_NPC").AsBoolean());
  AfficherSaisie();
  AfficherRepartitionAuto(false);
  for (TGroupeDestinataire& d : Destinataires) AfficherDestinataire(d);
  // Without a situation of its own the dossier takes the one of its annual return's extra-accounting values.
  if (FTable->FindField("PAR_SITU_TVA") && TextePD(*FTable, "PAR_SITU_TVA").empty()) {
    // Returns no value when the line does not exist, which is different from a stored zero.
    const auto valeur = [](const char* Code) {
      auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '%s' AND EC_MOIS = 0", Code));
      return q->Eof() ? std::optional<double>() : std::optional<double>(q->FieldByName("EC_V0").AsFloat());
    };
    if (const std::optional<double> situation = valeur("OGBIC03Q8")) {
      EditerPD(*FTable);
      // The value is a floating number, while the column holds a code as text: 4.0 becomes "4".
      // Only that situation goes on to read a coefficient.
      const std::string code = std::to_string(static_cast<int64_t>(*situation));
      FTable->FieldByName("PAR_SITU_TVA").SetAsString(code);
      if (code == "4")
        if (const std::optional<double> coefficient = valeur("OG91Q8")) FTable->FieldByName("PAR_COEF_DEDUC").SetAsFloat(*coefficient);
    }
  }
  AfficherSituationTVA();
  const char typeCabinet = DataModuleBDDCommun().EnregCabinet().CAB_TYPE;
  // The option is offered to firms of type E or A only.
  CaseAdherentSansConseil->setVisible(typeCabinet == 'E' || typeCabinet == 'A');
  // Before the display, so that a journal accepted here appears at once with its name.
  ProposerJournalRevision();
  AfficherJournalRevision();
  AfficherBlocageEntreprise();
  // Also works out the TDFC prefix, without which PrefixeReference could not answer for that type
  // when an edit is left.
  AfficherReferences();
  AfficherMotsDePasse();
  AfficherDossierPaie();
  // After the rights and the firm's switches, which set tabs of their own and would otherwise undo
  // the reduction to the bank tab.
  if (FAfficherQueBanques) ModeBanques(true);
  // Needed for a window that opens on the bank tab, where the user makes no change of tab.
  if (FAfficherQueBanques || Onglets->currentIndex() == oBanque) RemplirKbm();
  // From here on the clicks on cash bookkeeping and VAT on receipts may start their rules.
  FGestionnairesAttaches = true;
  RafraichirRadioGroupAutoReleve();
}

// Gathers the final state of the controls and leaves the decision to RPD::Fermer, whose false
// keeps the window open. The main row is not posted here, since the rules receive it as it stands.
bool TFormParamDossier::ConfirmerFermeture() {
  // The control that still has the focus hands over its text first; otherwise the last value typed
  // would be missing from what follows.
  TChampsLies::QuitterSaisie(this, true);
  // The two side tables are posted here because the rules receive only the main one.
  if (FTableDossier && (FTableDossier->State() == dsEdit || FTableDossier->State() == dsInsert)) FTableDossier->Post();
  if (FTableDossierCommun->State() == dsEdit || FTableDossierCommun->State() == dsInsert) FTableDossierCommun->Post();
  // Whether the group is open tells the rules if the analytic box was ticked during this showing,
  // as Preparer had closed the group.
  FEtat.GroupeAnaActif = GroupeAnalytique->isEnabled();
  FEtat.AnalytiqueCoche = CaseAnalytique->isChecked();
  FEtat.AnaCharges = Case("PAR_ANA6")->isChecked();
  FEtat.AnaProduits = Case("PAR_ANA7")->isChecked();
  FEtat.AnaBilan = Case("PAR_ANA12345")->isChecked();
  // Read from the group, not from the box: the group is open only if the new chart was still off
  // when the window was shown.
  FEtat.NouveauPlanActif = GroupeNouveauPlan->isEnabled();
  FEtat.NouveauPlanCoche = Case("PAR_UTIL_NPC")->isChecked();
  FEtat.OngletBanqueVisible = Onglets->isTabVisible(oBanque);
  TServicesParamDossier services;
  // The rules reach the rest of the program through these callbacks, and so need no knowledge of
  // the window or the data modules.
  services.DossierPublieWeb = [] { return DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB; };
  services.FermerFicheAncree = [] { FermerFicheAncree(); };
  services.RouvrirTables = [this] {
    // Closing before opening forces a fresh read of the parameter row after the rules have worked
    // on the base.
    if (FTable->Active()) FTable->Close();
    FTable->Open();
  };
  return RPD::Fermer(*FTable, FEtat, services);
}

// Finishes an accepted close: saves the one option that has no data link, brings the shared tables
// up to date and prepares the window for its next showing.
void TFormParamDossier::Fermee() {
  // Compared first, so that an unchanged box causes neither an edit nor a post.
  if (CasePasExprimeEuros->isChecked() != FTable->FieldByName("PAR_PASEXPRIM_EURO").AsBoolean()) {
    EditerPD(*FTable);
    FTable->FieldByName("PAR_PASEXPRIM_EURO").SetAsBoolean(CasePasExprimeEuros->isChecked());
    FTable->Post();
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // With analytic accounting on, the two section tables must be open for the rest of the program.
  // A table that does not exist is passed over.
  if (CaseAnalytique->isChecked())
    for (TKELTable* t : {compta.TableSECTION_ANA(), compta.TableSECTION_ANA_REV()})
      if (t && !t->Active()) t->Open();
  // The shared PARAMETRE table is another object than FTable, so it has to be read again to see
  // the changes made here.
  if (TKELTable* p = compta.TablePARAMETRE()) KELBdd::RafraichirTables({p});
  // Keeps the handlers quiet until the next Preparer has reloaded everything.
  FGestionnairesAttaches = false;
  FAfficherQueBanques = false;
  // Undoes a bank-only showing, so that the next opening has its usual tabs.
  ModeBanques(false);
  MettreAJourTitreApplication();
}

void TFormParamDossier::AfficherNombreLignes() {
  for (const bool analytique : {false, true}) {
    // Receives the lines of the year at index 0 and those after its end at index 1. The two passes
    // of the loop serve the entry lines and then the analytic ones.
    std::array<int32_t, 2> nombres{};
    CompterLignesAvantApresFinExercice(analytique, nombres);
    for (int i = 0; i < 2; ++i)
      (analytique ? LabelLignesAnalytiques : LabelLignes)[i]->setText(QString::fromStdString(
          nombres[i] == 0 ? std::string("Aucune ligne saisie !") : KELFormater::Nombre(static_cast<long double>(nombres[i]), ktcMonnetaireSansZeroEtCts)));
  }
  // One click has filled the labels of both tabs, so both buttons go.
  BtnNombreLignes->hide();
  BtnNombreLignesAnalytiques->hide();
}

void TFormParamDossier::AfficherBlocageEntreprise() {
  // Only the firm locks its client out, on a dossier the client keeps through the company access.
  GroupeIVolta->setVisible(CabinetAvecClientQuib(CodeCabinetEnCours()) && !DataModuleBDDCommun().ModeAccesClient() &&
                           DataModuleBDDCompta().ParIVolta());
  const QSignalBlocker bloqueur(CaseBlocageEntreprise);
  // There is no flag for the lock: a date different from zero is what makes it active.
  CaseBlocageEntreprise->setChecked(DateBlocageEntreprise() != 0);
}

void TFormParamDossier::CocherBlocageEntreprise(bool Coche) {
  // The column may be in the main table or in the dossier's own PARAMETRE, and the row to edit is
  // chosen accordingly.
  TKELTable& t = FTable->FindField("PAR_DATE_BLOC_ENT") ? *FTable : ParametreDossier();
  EditerPD(t);
  TField& date = t.FieldByName("PAR_DATE_BLOC_ENT");
  if (!Coche) {
    // A cleared date means that nothing is locked, which is why the box needs no column.
    date.Clear();
  } else {
    const TDateTime revision = DateRevision();
    // The lock starts at the revision date if there is one, and otherwise at the DOS_FIN_EX0 date
    // of the dossier.
    date.SetAsDateTime(revision != 0 ? revision : DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0);
  }
  Edit("PAR_DATE_BLOC_ENT")->Afficher();
}

void TFormParamDossier::ChoisirPlanClassementFEC() {
  if (!FTable->FindField("ARBOGED_ID_FEC")) return;
  std::string chemin;
  int32_t id = -1;
  // The chooser is a callable that may not be set, so it is tested before the call. If it is unset
  // or the user gives up, the row stays unchanged.
  if (!ChoisirPlanClassement || !ChoisirPlanClassement(chemin, id)) return;
  EditerPD(*FTable);
  FTable->FieldByName("ARBOGED_ID_FEC").SetAsInteger(id);
  FTable->FieldByName("ARBOGED_CH_FEC").SetAsString(FormaterCheminClassement(chemin));
  // Posted at once, as the deletion of the plan is.
  FTable->Post();
  EditPlanClassementFEC->Afficher();
}

// Gives access to a single window kept in a static pointer, which CreerFiche is expected to fill:
// the result is dereferenced without a test.
TFormParamDossier& FormParamDossier() {
  static TFormParamDossier* fiche = nullptr;
  CreerFiches().CreerFiche(fiche);
  return *fiche;
}

void TFormParamDossier::CocherExercice(int i, bool Coche) {
  if (!FInit) return;
  // The rule writes or clears the dates in the row, counting back from the start of the current
  // year. The boxes unticked below do not emit clicked, so the rule runs once for the whole
  // series.
  TRegleParamDossier::CocherExercice(*FTable, i, Coche, DebutExercice());
  // Unticking a row clears the following ones: their boxes follow.
  if (!Coche)
    for (int j = i + 1; j <= 9; ++j) CasesExercice[j - 1]->setChecked(false);
  AfficherExercices();
}

// Goes through the years in rising order, because a row depends on the visibility just given to
// the one before. With N-1 and N-2 ticked, the box N-3 appears without dates and N-4 stays hidden.
void TFormParamDossier::AfficherExercices() {
  // A row shows its dates and the next row's box once it is ticked; the first box is always there.
  for (int i = 1; i <= 9; ++i) {
    const bool coche = CasesExercice[i - 1]->isChecked();
    // isHidden and not isVisible: a box on a tab that is not in front is not visible to Qt, and
    // the whole series after the first would disappear.
    const bool visible = i == 1 || (CasesExercice[i - 2]->isChecked() && !CasesExercice[i - 2]->isHidden());
    CasesExercice[i - 1]->setVisible(visible);
    Edit(Format("PAR_DEB_EX%d", i))->setVisible(visible && coche);
    Edit(Format("PAR_FIN_EX%d", i))->setVisible(visible && coche);
  }
}

}  // namespace kel
