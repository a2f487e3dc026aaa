// The journal master window (see the header).
#include "entries/forms/qt/F_Journal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/ParamSaisie.h"
#include "entries/forms/qt/F_ParamNomsDocuments.h"
#include "entries/forms/qt/F_ParamSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/AideEnLigne.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "accounting/qt/F_Compte.h"

namespace kel {

namespace {

// Creates an edit bound to one column, named after it: "JNL_LIB" gives "DBEditJNL_LIB". The
// control keeps a link to Source, which the destructor of the window cuts before the source goes.
TDBEdit* Champ(QWidget* Parent, TDataSource& Source, const std::string& Colonne, int Longueur) {
  auto* e = new TDBEdit(Parent);
  e->setObjectName(QString::fromStdString("DBEdit" + Colonne));
  e->setMaxLength(Longueur);
  e->Lien.SetDataSource(&Source);
  e->Lien.SetDataField(Colonne);
  return e;
}

// Libelles and Valeurs go in pairs by position: in the nature group the fourth label,
// "Trésorerie", goes with "3" in JNL_NATURE. An item added to one list needs its value at the same
// place in the other.
TDBRadioGroup* Radios(QWidget* Parent, TDataSource& Source, const char* Titre, const std::string& Colonne,
                      const std::vector<std::string>& Libelles, const std::vector<std::string>& Valeurs) {
  auto* r = new TDBRadioGroup(Parent);
  r->setTitle(QString::fromUtf8(Titre));
  r->setObjectName(QString::fromStdString("Radio" + Colonne));
  r->SetItems(Libelles, Valeurs);
  r->Lien.SetDataSource(&Source);
  r->Lien.SetDataField(Colonne);
  return r;
}

// Runs an action of a button, its error shown rather than thrown into the event loop.
template <typename F>
void Executer(F&& Action) {
  // EAbort ends the action without a message, being the way to give up an operation quietly. Its
  // handler stands before the general one, which would otherwise catch it first if it derives from
  // std::exception.
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// A space is refused in an account or root field.
void SansEspace(TDBEdit* Edit) {
  // The handler receives the typed character by reference and puts 0 in its place for a space;
  // other characters pass unchanged.
  Edit->OnKeyPress = [](char32_t& Touche) {
    if (Touche == U' ') Touche = 0;
  };
}

}  // namespace

// The window works on its own JOURNAL table, and the controls reach it through FSource. Moving to
// a record redraws the window through AfterScroll; a post is checked in BeforePost, then copied
// and redrawn in AfterPost. The table is created here but opened by Preparer.
TFormJournal::TFormJournal(QWidget* Parent) : TFicheBDD(Parent) {
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "JOURNAL", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableJournal");
  FSource.SetDataSet(FTable.get());
  FTable->AfterScroll = [this](TMemTable&) { AfficherJournal(); };
  FTable->BeforePost = [](TMemTable& Table) {
    // Throwing is what stops the post, and Valider turns this EAbort into false. The second
    // argument tells the check whether the record is a new one.
    if (!PreparerValidationJournal(Table, Table.State() == dsInsert)) throw EAbort("Opération abandonnée");
  };
  FTable->AfterPost = [this](TMemTable& Table) {
    // Methods that post twice in a row raise FSansCopieWeb around the first post, so that the
    // journal is copied once, with its final content.
    if (!FSansCopieWeb) CopierJournalWeb(Table);
    AfficherJournal();
  };
  // The two choosers are replaceable function objects holding the normal windows by default. Their
  // users test them for emptiness before the call.
  ChoisirPlanClassement = [](std::string& ArbogedCh, int32_t& ArbogedId) {
    return ChoisirPlanClassementGED(ArbogedCh, ArbogedId, true);
  };
  ChoisirCompte = [](const std::string& Compte, const std::string& Debut, const std::string& Fin, std::string& Choisi) {
    std::string libelle;
    return AfficherPlanComptable(Compte, Debut, Fin, Choisi, libelle);
  };
  // Has to run before the lines below, which use the help button it creates, and before the table
  // is opened, since the table events write to the labels and boxes.
  Construire();
  const std::string aide = RepertoireExecutable() + "/MRVAide.ctx";
  if (KELFichier::Existe(aide)) AideContrepartie = std::make_unique<TAideEnLigne>(aide, false);
  // Without the help index file no help object exists, and the button is hidden rather than left
  // without effect.
  BtnAideContrepartie->setVisible(AideContrepartie != nullptr);
  // The company's own user sees and edits only the journals open to the company.
  if (JournauxRestreintsAccesEntreprise()) {
    // The filter is set while the table is still closed, so Preparer positions on the journals
    // that pass it, and moving and searching stay within them.
    FTable->SetOnFilterRecord([](TMemTable& Table, bool& Accepte) { Accepte = Table.FieldByName("JNL_IVOLTA").AsBoolean(); });
    FTable->SetFiltered(true);
  }
  AjouterTable(*FTable);
  AjouterDataSource(FSource);
  // The account is checked first: when it is refused, the && stops there, nothing is posted and
  // the close is refused. A post that is given up refuses it too.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ControlerCompteFrequent0() && Valider(); };
}

// Qt deletes the child controls in the QWidget destructor, which runs once the members of the
// derived class, the source among them, are gone. A link left in place would point to a destroyed
// object.
TFormJournal::~TFormJournal() {
  // The controls let go of the source before it goes.
  for (TDBEdit* e : findChildren<TDBEdit*>()) e->Lien.SetDataSource(nullptr);
  for (TDBRadioGroup* r : findChildren<TDBRadioGroup*>()) r->Lien.SetDataSource(nullptr);
  for (TDBCheckBox* c : findChildren<TDBCheckBox*>()) c->Lien.SetDataSource(nullptr);
}

// Creates the tabs, the controls and their connections, without reading a journal. What depends on
// the dossier is set by Preparer, what depends on the journal by AfficherJournal and
// ActualiserOptions.
void TFormJournal::Construire() {
  setObjectName("FormJournal");
  setWindowTitle("Journaux");
  Onglets = new QTabWidget(this);

  auto* general = new QWidget(Onglets);
  auto* g = new QGridLayout(general);
  DBEditCode = Champ(general, FSource, "JNL_CODE", 4);
  // The code is the key of the journal: it is given in the add window and cannot be typed over
  // here, hence no keyboard or mouse focus either.
  DBEditCode->setReadOnly(true);
  DBEditCode->setFocusPolicy(Qt::NoFocus);
  DBEditLibelle = Champ(general, FSource, "JNL_LIB", 30);
  RadioNature = Radios(general, FSource, "Nature du journal", "JNL_NATURE",
                       {"à Nouveau", "Achat", "Vente", "Trésorerie", "Opérations diverses", "Op. diverses (Situ/Inv)"},
                       {"0", "1", "2", "3", "4", "5"});
  RadioType = Radios(general, FSource, "Type de saisie", "JNL_TYPE", {"Pièce", "Bordereau"}, {"P", "B"});
  RadioContrepartie = Radios(general, FSource, "Contrepartie", "JNL_CONTR_AUTO",
                             {"Aucune contrepartie", "Automatique sur le compte fréquent n°0",
                              "Déclenchement manuel sur compte fréquent n°0 (F8)",
                              "Contrepartie automatique avec demande de compte",
                              "Gestion automatique sur journal de trésorerie (F8)"},
                             {"N", "O", "M", "C", "G"});
  BtnAideContrepartie = new QPushButton("?", general);
  BtnAideContrepartie->setObjectName("BtnAideContrepartie");
  BtnAideContrepartie->setAutoDefault(false);
  BtnAideContrepartie->setFocusPolicy(Qt::NoFocus);
  connect(BtnAideContrepartie, &QPushButton::clicked, this, [this] {
    // The topic after the semicolon is a page and its anchor within the help file. Executer shows
    // a failed opening as a message.
    if (AideContrepartie) Executer([this] { AideContrepartie->AppelAide("ZOZIvedid.chm;journaux.htm#contrepartie"); });
  });
  DBEditLibContrepartie = Champ(general, FSource, "JNL_LIB_CONTR", 40);
  BtnChampsContrepartie = new QPushButton("+", general);
  BtnChampsContrepartie->setToolTip("Ajouter des champs dynamiques dans le libellé de contrepartie");
  BtnChampsContrepartie->setAutoDefault(false);
  MenuChampsContrepartie = new QMenu(BtnChampsContrepartie);
  for (const auto& [libelle, balise] : {std::pair{"Ajouter le jour", "[JOUR]"}, std::pair{"Ajouter le mois", "[MOIS]"},
                                         std::pair{"Ajouter l'année", "[ANNEE]"}}) {
    const std::string b = balise;
    MenuChampsContrepartie->addAction(QString::fromUtf8(libelle), this, [this, b] {
      Executer([this, b] {
        // The pending edit posted first, without its copy to the web copy, which the tag's post makes.
        FSansCopieWeb = true;
        const bool poste = Valider();
        FSansCopieWeb = false;
        if (!poste) return;
        // The post above left the table in browse state, so a new edit is opened for the tag.
        FTable->Edit();
        TField& libelle = FTable->FieldByName("JNL_LIB_CONTR");
        // The tag goes to the end after a space: "Virement" becomes "Virement [MOIS]". The edit
        // stays open, so the user can go on typing, and the post comes with the next move, tab
        // change or close.
        libelle.SetAsString(libelle.AsString() + " " + b);
        DBEditLibContrepartie->Afficher();
      });
    });
  }
  BtnChampsContrepartie->setMenu(MenuChampsContrepartie);
  DBEditCompteTVA = Champ(general, FSource, "JNL_CPT_TVA", 13);
  SansEspace(DBEditCompteTVA);
  BtnCompteTVA = new QPushButton("...", general);
  BtnCompteTVA->setObjectName("BtnCompteTVA");
  BtnCompteTVA->setAutoDefault(false);
  BtnCompteTVA->setFocusPolicy(Qt::ClickFocus);
  // -1 stands for the VAT account in ChoisirCompteJournal; the frequent accounts use their own
  // number, 0 to 9.
  connect(BtnCompteTVA, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirCompteJournal(-1); }); });
  DBEditTauxTVA = Champ(general, FSource, "JNL_TVA", 10);
  CheckJourUnique = new TDBCheckBox(general);
  CheckJourUnique->setText("Jour unique par écriture");
  CheckJourUnique->Lien.SetDataSource(&FSource);
  CheckJourUnique->Lien.SetDataField("JNL_RUPT_JOUR");
  CheckExtourne = new TDBCheckBox(general);
  CheckExtourne->setText("Extourne automatique");
  CheckExtourne->Lien.SetDataSource(&FSource);
  CheckExtourne->Lien.SetDataField("JNL_EXT");
  // Row counter of the grid: the last control placed on a row carries the ++. A control added to
  // the right of a row must use the counter before that increment.
  int ligne = 0;
  g->addWidget(new QLabel("Code", general), ligne, 0);
  g->addWidget(DBEditCode, ligne++, 1);
  g->addWidget(new QLabel("Nom du journal", general), ligne, 0);
  g->addWidget(DBEditLibelle, ligne++, 1);
  g->addWidget(RadioNature, ligne++, 0, 1, 2);
  g->addWidget(RadioType, ligne++, 0, 1, 2);
  g->addWidget(RadioContrepartie, ligne, 0, 1, 2);
  g->addWidget(BtnAideContrepartie, ligne++, 2, Qt::AlignTop);
  g->addWidget(new QLabel("Libellé de contrepartie", general), ligne, 0);
  g->addWidget(DBEditLibContrepartie, ligne, 1);
  g->addWidget(BtnChampsContrepartie, ligne++, 2);
  auto* libelleTVA = new QLabel("TVA pour saisie automatique (F10) - N° de compte", general);
  libelleTVA->setToolTip("L'appui sur cette touche est prioritaire au paramétrage de TVA.");
  g->addWidget(libelleTVA, ligne, 0);
  g->addWidget(DBEditCompteTVA, ligne, 1);
  g->addWidget(BtnCompteTVA, ligne++, 2);
  g->addWidget(new QLabel("Taux ", general), ligne, 0);
  g->addWidget(DBEditTauxTVA, ligne++, 1);
  g->addWidget(CheckJourUnique, ligne++, 0, 1, 2);
  g->addWidget(CheckExtourne, ligne++, 0, 1, 2);
  LabelDateBlocage = new QLabel(general);
  LabelDateBlocage->setObjectName("LabelDateBlocage");
  g->addWidget(new QLabel("Date de blocage :", general), ligne, 0);
  g->addWidget(LabelDateBlocage, ligne++, 1);
  GroupeDevise = new QGroupBox("Devise", general);
  ComboDevise = new QComboBox(GroupeDevise);
  ComboDevise->setObjectName("ComboDevise");
  (new QVBoxLayout(GroupeDevise))->addWidget(ComboDevise);
  // The activated signal comes from a choice of the user and not from setCurrentIndex, so showing
  // another journal in AfficherJournal does not write its currency back.
  connect(ComboDevise, &QComboBox::activated, this, [this](int Index) { Executer([this, Index] { ChoisirDevise(Index); }); });
  g->addWidget(GroupeDevise, ligne++, 0, 1, 2);
  Onglets->addTab(general, "Général");

  auto* comptes = new QWidget(Onglets);
  auto* c = new QGridLayout(comptes);
  c->addWidget(new QLabel("Comptes fréquents", comptes), 0, 0, 1, 2);
  for (int i = 0; i < 10; ++i) {
    // Field i is bound to JNL_CF followed by its number and sits on grid row i + 1, under the
    // heading: account 3 is JNL_CF3 on row 4.
    DBEditFrequents[static_cast<size_t>(i)] = Champ(comptes, FSource, Format("JNL_CF%d", i), 13);
    SansEspace(DBEditFrequents[static_cast<size_t>(i)]);
    QLabel* numero = new QLabel(QString::number(i), comptes);
    // The label of account 0 is kept, because AfficherJournal changes its text on a treasury
    // journal.
    if (i == 0) LabelTresorerie = numero;
    c->addWidget(numero, i + 1, 0);
    c->addWidget(DBEditFrequents[static_cast<size_t>(i)], i + 1, 1);
    QPushButton* choix = new QPushButton("...", comptes);
    choix->setObjectName(QString("BtnFrequent%1").arg(i));
    choix->setAutoDefault(false);
    choix->setFocusPolicy(Qt::ClickFocus);  // the keyboard goes from field to field
    connect(choix, &QPushButton::clicked, this, [this, i] { Executer([this, i] { ChoisirCompteJournal(i); }); });
    BtnFrequents[static_cast<size_t>(i)] = choix;
    c->addWidget(choix, i + 1, 2);
  }
  // Account 0 is checked when the focus leaves it, which eventFilter watches; the other accounts
  // have no such check here.
  DBEditFrequents[0]->installEventFilter(this);
  c->addWidget(new QLabel("Racines de comptes interdites", comptes), 0, 3);
  for (int i = 0; i < 5; ++i) {
    DBEditRacines[static_cast<size_t>(i)] = Champ(comptes, FSource, Format("JNL_RI%d", i), 13);
    SansEspace(DBEditRacines[static_cast<size_t>(i)]);
    c->addWidget(DBEditRacines[static_cast<size_t>(i)], i + 1, 3);
  }
  Onglets->addTab(comptes, "Comptes");

  auto* options = new QWidget(Onglets);
  auto* o = new QGridLayout(options);
  // Choices and stored letters shared by the option groups below, matched by position; "D" leaves
  // the decision to the dossier.
  const std::vector<std::string> don = {"Dossier", "Oui", "Non"}, vdon = {"D", "O", "N"};
  const std::vector<std::string> dn = {"Dossier", "Non"}, vdn = {"D", "N"};
  const std::vector<std::string> dup = {"Dossier", "Clients et fourn.", "Non", "Tous"}, vdup = {"D", "O", "N", "T"};
  // The order matters beyond the display: Preparer and ActualiserOptions address the groups by
  // index, 0 for the due dates, 1 for the quantities, 7 for the invoice number and 8 for the
  // automatic change of labels. A group inserted in the middle would shift them.
  RadioOptions = {Radios(options, FSource, "Gestion de l'échéancier", "JNL_ECH", dn, vdn),
                  Radios(options, FSource, "Gestion des quantités", "JNL_QTE", dn, vdn),
                  Radios(options, FSource, "Recherche automatique du compte", "JNL_RECH_CPT", don, vdon),
                  Radios(options, FSource, "Gestion automatique de la TVA", "JNL_GESTION_TVA", don, vdon),
                  Radios(options, FSource, "Effacement du libellé", "JNL_RAZ_LIB", don, vdon),
                  Radios(options, FSource, "Effacement du numéro de compte", "JNL_RAZ_NUM_CPT", don, vdon),
                  Radios(options, FSource, "Duplication des intitulés", "JNL_DUP_INT", dup, vdup),
                  Radios(options, FSource, "Gestion du numéro de facture", "JNL_NUM_FACT", dn, vdn),
                  Radios(options, FSource, "Modification automatique des libellés", "JNL_AUTO_DUP_LIB", dup, vdup)};
  // Two groups per row: index 7 goes to row 3, column 1, and index 8 alone to row 4, column 0. The
  // summary label takes row 5, so a third group on from there would need it moved.
  for (size_t i = 0; i < RadioOptions.size(); ++i) o->addWidget(RadioOptions[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  LabelNiveaux = new QLabel(options);
  LabelNiveaux->setObjectName("LabelNiveaux");
  o->addWidget(LabelNiveaux, 5, 0, 1, 2);
  Onglets->addTab(options, "Options");

  OngletGED = new QWidget(Onglets);
  auto* ged = new QVBoxLayout(OngletGED);
  auto* plan = new QGroupBox("Plan classement saisie Panière", OngletGED);
  auto* p = new QHBoxLayout(plan);
  DBEditCheminGED = Champ(plan, FSource, "ARBOGED_CH", 255);
  // The path is shown but not typed, because it goes with ARBOGED_ID: ChoisirPlan and
  // SupprimerPlan write the two together.
  DBEditCheminGED->setReadOnly(true);
  DBEditCheminGED->setFocusPolicy(Qt::NoFocus);
  BtnPlanClassement = new QPushButton("Plan classement...", plan);
  BtnPlanClassement->setToolTip("Sélectionner un plan de classement");
  BtnSupprimerPlan = new QPushButton("Supprimer", plan);
  BtnSupprimerPlan->setToolTip("Supprimer le plan de classement");
  p->addWidget(DBEditCheminGED, 1);
  p->addWidget(BtnPlanClassement);
  p->addWidget(BtnSupprimerPlan);
  ged->addWidget(plan);
  GroupeNommage = new QGroupBox("Nommage des pièces saisie Panière", OngletGED);
  auto* n = new QHBoxLayout(GroupeNommage);
  LabelMasquePiece = new QLabel(GroupeNommage);
  LabelMasquePiece->setObjectName("LabelMasquePiece");
  BtnNommage = new QPushButton("Paramétrage du nommage des pièces", GroupeNommage);
  n->addWidget(LabelMasquePiece, 1);
  n->addWidget(BtnNommage);
  ged->addWidget(GroupeNommage);
  ged->addStretch(1);
  Onglets->addTab(OngletGED, "KEL GED");
  connect(BtnPlanClassement, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirPlan(); }); });
  connect(BtnSupprimerPlan, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerPlan(); }); });

  LabelColonnes = new QLabel(this);
  BtnColonnes = new QPushButton("Paramétrage des colonnes ...", this);
  BtnPremier = new QPushButton("|<", this);
  BtnPrecedent = new QPushButton("<", this);
  BtnSuivant = new QPushButton(">", this);
  BtnDernier = new QPushButton(">|", this);
  BitBtnChercher = new QPushButton("Chercher...", this);
  BitBtnAjouter = new QPushButton("&Ajouter...", this);
  BitBtnSupprimer = new QPushButton("&Supprimer...", this);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  // In a QDialog an auto-default button can be pressed by Enter typed in a field. Switching this
  // off keeps Enter in an edit from moving, adding or deleting.
  for (QPushButton* b : {BtnColonnes, BtnNommage, BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier, BitBtnChercher,
                         BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler, BitBtnFermer, BtnPlanClassement, BtnSupprimerPlan})
    b->setAutoDefault(false);
  connect(BtnColonnes, &QPushButton::clicked, this, [this] { Executer([this] { ParametrerColonnes(); }); });
  connect(BtnNommage, &QPushButton::clicked, this, [this] { Executer([this] { ParametrerNommage(); }); });
  connect(BtnPremier, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(dPremier); }); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(dPrecedent); }); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(dSuivant); }); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(dDernier); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { Executer([this] { AnnulerModification(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // The reversal box is shown for nature 5 alone. A journal switched to another nature could
      // keep a ticked box that the user no longer sees, so it is cleared before the window closes.
      if (FTable->Active() && !FTable->IsEmpty() && FTable->FieldByName("JNL_NATURE").AsInteger() != 5 &&
          FTable->FieldByName("JNL_EXT").AsBoolean()) {
        FTable->Edit();
        FTable->FieldByName("JNL_EXT").SetAsBoolean(false);
      }
      done(mrOk);
    });
  });
  connect(Onglets, &QTabWidget::currentChanged, this, [this] {
    // Going back to "Comptes" for a refused account posts nothing.
    if (FControleCompteFrequent0 || FTable->State() != dsEdit) return;
    // The tab has already changed when this signal comes. A refused account makes the check go
    // back to "Comptes", which sends the signal again; the flag tested above ends that second
    // call.
    if (!ControlerCompteFrequent0()) return;
    // A tab change posts the pending edit, so options set on one tab are stored before the user
    // works on the next.
    Executer([this] { Valider(); });
  });

  auto* principal = new QVBoxLayout(this);
  auto* nav = new QHBoxLayout();
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) nav->addWidget(b);
  nav->addStretch(1);
  for (QPushButton* b : {BitBtnChercher, BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler}) nav->addWidget(b);
  principal->addLayout(nav);
  principal->addWidget(Onglets, 1);
  auto* bas = new QHBoxLayout();
  bas->addWidget(BtnColonnes);
  bas->addWidget(LabelColonnes);
  bas->addStretch(1);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);

  // The keyboard goes down each tab in reading order.
  QWidget* precedent = DBEditLibelle;
  for (QWidget* w : std::initializer_list<QWidget*>{RadioNature, RadioType, RadioContrepartie, DBEditLibContrepartie,
                                                     DBEditCompteTVA, DBEditTauxTVA}) {
    setTabOrder(precedent, w);
    precedent = w;
  }
  // A second chain for the "Comptes" tab: from account 0 down to account 9, then on to the first
  // forbidden root. The "..." buttons stay out of it, as they take the focus by click only.
  precedent = DBEditFrequents[0];
  for (size_t i = 1; i < DBEditFrequents.size(); ++i) {
    setTabOrder(precedent, DBEditFrequents[i]);
    precedent = DBEditFrequents[i];
  }
  for (TDBEdit* e : DBEditRacines) {
    setTabOrder(precedent, e);
    precedent = e;
  }
  resize(640, 560);
}

// Brings the window in line with the dossier and with the journal asked for. ShowModal calls it
// when it has not run since the last close; FJnlCode and ModeAjout must be set before.
void TFormJournal::Preparer() {
  FAjoutOK = false;
  if (!FTable->Active()) FTable->Open();
  for (const char* colonne : {"JNL_NATURE", "JNL_TYPE"})
    FTable->FieldByName(colonne).OnChange = [this](TField& Champ) {
      // The question comes first, as it may put the former value back; the options are then worked
      // out from the value that was kept.
      QuestionJournalUtilise(Champ);
      ActualiserOptions();
    };
  FTable->FieldByName("JNL_CONTR_AUTO").OnChange = [this](TField& Champ) {
    // An automatic counterpart on frequent account 0 goes with several days per entry.
    if (Champ.AsString() == "O") FTable->FieldByName("JNL_RUPT_JOUR").SetAsBoolean(false);
    // Needed for other values than "O" as well: the single-day box is enabled or disabled
    // according to this field.
    ActualiserOptions();
  };
  // A code given without the add mode must exist, otherwise the window does not open and the error
  // goes to the caller. An empty code opens on the first journal; in add mode the cursor is left
  // alone, the record being created once the window shows.
  FJnlCode = Trim(FJnlCode);
  if (!FJnlCode.empty() && !ModeAjout) {
    if (!FTable->Locate("JNL_CODE", {Variant(FJnlCode)}, {}))
      throw EGestion(Format("Code journal \"%s\" non trouvé !", FJnlCode));
  } else if (!ModeAjout) {
    FTable->First();
  }
  // In add mode the window serves for one new journal and closes after it, so moving, searching
  // and adding again are switched off.
  for (QPushButton* b : {BitBtnChercher, BitBtnAjouter, BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier})
    b->setEnabled(!ModeAjout);
  // Deleting also depends on the rights of the current user on this dossier.
  BitBtnSupprimer->setEnabled(!ModeAjout &&
                              AutoriserFonctionDossier(CodeCollaborateur(), "CSUJ", CodeDossierEnCours()));
  const TNiveauxJournal n = NiveauxParametresJournal();
  // Makes one line of the summary: "TVA : dossier O, cabinet N". An empty dossier level shows "-",
  // and an empty cabinet level leaves its part out.
  const auto ligneNiveau = [](const char* Option, const TNiveauOption& N) {
    return std::string(Option) + " : dossier " + (N.Dossier.empty() ? "-" : N.Dossier) +
           (N.Cabinet.empty() ? std::string() : ", cabinet " + N.Cabinet);
  };
  LabelNiveaux->setText(QString::fromStdString(
      "Param. niveaux :\n" + ligneNiveau("Echéancier", n.Echeances) + "\n" + ligneNiveau("Numéro de facture", n.NumFacture) +
      "\n" + ligneNiveau("Quantités", n.Quantites) + "\n" + ligneNiveau("Recherche du compte", n.RechercheCompte) + "\n" +
      ligneNiveau("TVA", n.TVA) + "\n" + ligneNiveau("Effacement du libellé", n.RazLibelle) + "\n" +
      ligneNiveau("Effacement du compte", n.RazCompte) + "\n" + ligneNiveau("Duplication des intitulés", n.DupIntitule) +
      "\n" + ligneNiveau("Modification des libellés", n.AutoDupLibelle)));
  // The currencies of a multi-currency dossier: "E - Euros" then those with daily rates.
  FAfficheDevise = MultiDevise();
  GroupeDevise->setVisible(FAfficheDevise);
  // Emptied first, as Preparer can run several times on the same window and would otherwise add
  // the currencies again.
  ComboDevise->clear();
  if (FAfficheDevise) {
    TStringList devises;
    RemplirListeDevises(devises);
    for (const std::string& d : devises) ComboDevise->addItem(QString::fromStdString(d));
  }
  // The tab is found by its page rather than by a fixed number, so tabs can be added before it.
  Onglets->setTabVisible(Onglets->indexOf(OngletGED), GEDAutorisee());
  const bool entreprise = DataModuleBDDCommun().ModeAccesClient();
  BtnPlanClassement->setVisible(!entreprise);
  BtnSupprimerPlan->setVisible(!entreprise);
  GroupeNommage->setVisible(!entreprise);
  Onglets->setCurrentIndex(0);
  // Comes after the currency list is filled, because it looks there for the currency of the
  // journal.
  AfficherJournal();
  // At the opening the due dates follow the dossier's setting; a move to another journal, its nature.
  RadioOptions[0]->setEnabled(GestionEcheancesActive() && !DossierWebConnecte(false));
  // Set last: until then QuestionJournalUtilise asks nothing, and ActualiserOptions leaves the
  // due-date group as set just above.
  FPrepare = true;
}

void TFormJournal::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (ModeAjout) {
    const std::string code = FJnlCode;
    // The zero timer lets the show event finish before the add window opens; a modal window
    // started inside the event would hold it up.
    QTimer::singleShot(0, this, [this, code] {
      Executer([this, code] {
        // An added journal counts as created only once its record is posted as well. If the add
        // window is cancelled, the && skips the post.
        FAjoutOK = TFicheBDD::Ajouter(FTable.get(), DBEditCode, "", false, code, false) && Valider();
        // The code is read back from the record, since the one finally entered may differ from the
        // one proposed.
        if (FAjoutOK) FJnlCode = FTable->FieldByName("JNL_CODE").AsString();
      });
      // Outside Executer, so the window also closes when adding failed with an error: FAjoutOK is
      // still false then and the result is mrCancel.
      done(FAjoutOK ? mrOk : mrCancel);
    });
  } else if (FTable->Active() && FTable->IsEmpty()) {
    // No journal yet: the add window at once, the window closed when it is cancelled.
    QTimer::singleShot(0, this, [this] {
      Executer([this] {
        if (AjouterPremierEnreg(*FTable, DBEditCode, false)) DBEditLibelle->setFocus();
      });
    });
  }
  DBEditLibelle->setFocus();
}

int TFormJournal::ShowModal() {
  // A caller may have run Preparer itself; FPrepare prevents a second run.
  if (!FPrepare) Preparer();
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme);
}

void TFormJournal::QuestionJournalUtilise(TField& Champ) {
  // No question while the window is being prepared, while the former value is being put back, or
  // on a record being inserted, which has no stored value to protect.
  if (!FPrepare || FRetourValeur || FTable->State() != dsEdit) return;
  const std::string ancienne = Champ.FieldName() == "JNL_NATURE" ? FNatureStockee : FTypeStockee;
  // Going back to the stored value needs no confirmation, and neither does a journal without
  // entries. The comparison comes first and spares the search for entries.
  if (Champ.AsString() == ancienne || !JournalAEcritures(FTable->FieldByName("JNL_CODE").AsString())) return;
  if (KelMessageDlg::Afficher("Ce journal est déjà utilisé !\n\rÊtes-vous sûr de vouloir modifier ces données ?",
                              mtWarning, mbOKCancel) != mrOk) {
    // Putting the value back fires OnChange again; the flag makes that inner call return at once
    // instead of asking a second time.
    FRetourValeur = true;
    Champ.SetAsString(ancienne);
    FRetourValeur = false;
    // The radio is redrawn once its own click handler has finished.
    QTimer::singleShot(0, this, [this] {
      RadioNature->Afficher();
      RadioType->Afficher();
    });
    return;
  }
  // A confirmed change is posted without waiting for the user, but after the field's change
  // handler has returned. The post then runs AfficherJournal, which takes the new value as the
  // stored one.
  QTimer::singleShot(0, this, [this] { Executer([this] { Valider(); }); });
}

// Works out which options make sense for the nature, type and counterpart in the record, posted or
// not. It runs after a change of these fields as well as after a move.
void TFormJournal::ActualiserOptions() {
  if (!FTable->Active() || FTable->IsEmpty()) return;
  const int32_t nature = FTable->FieldByName("JNL_NATURE").AsInteger();
  // A type other than "B", an empty one included, counts as entry by document.
  const bool piece = FTable->FieldByName("JNL_TYPE").AsString() != "B";
  CheckExtourne->setVisible(nature == 5);
  CheckJourUnique->setVisible(!piece);
  CheckJourUnique->setEnabled(FTable->FieldByName("JNL_CONTR_AUTO").AsString() != "O");
  // The handler of the counterpart field may just have set JNL_RUPT_JOUR to false, so the box is
  // drawn again from the field.
  CheckJourUnique->Afficher();
  RadioOptions[8]->setVisible(piece);  // the labels' automatic change
  // After the opening, due dates are offered on purchase (1) and sale (2) journals only, and not
  // on a dossier connected to the web: nature 3 disables the group.
  if (FPrepare) RadioOptions[0]->setEnabled((nature == 1 || nature == 2) && !DossierWebConnecte(false));
  RadioOptions[1]->setEnabled(GestionQuantitesActive());
  RadioOptions[7]->setEnabled(NumerotationFactureActive());
}

void TFormJournal::AfficherJournal() {
  // Without a record there is nothing to read, as after the last journal is deleted.
  if (!FTable->Active() || FTable->IsEmpty()) return;
  // The former nature and type are taken in browse state only. During an edit the fields may
  // already hold the new values, and QuestionJournalUtilise would lose what it compares with and
  // restores.
  if (FTable->State() == dsBrowse) {
    FNatureStockee = FTable->FieldByName("JNL_NATURE").AsString();
    FTypeStockee = FTable->FieldByName("JNL_TYPE").AsString();
  }
  const int32_t nature = FTable->FieldByName("JNL_NATURE").AsInteger();
  const std::string code = FTable->FieldByName("JNL_CODE").AsString();
  MAJTitre(TitreJournal(code, FTable->FieldByName("JNL_DER_MOIS").AsInteger(), FTable->FieldByName("JNL_DER_ANNEE").AsInteger()));
  setWindowTitle(QString::fromStdString("Journaux - " +
                                        TitreJournal(code, FTable->FieldByName("JNL_DER_MOIS").AsInteger(),
                                                     FTable->FieldByName("JNL_DER_ANNEE").AsInteger())));
  LabelTresorerie->setText(nature == 3 ? "Compte de trésorerie (0)" : "0");
  // A zero date means that no blocking date is set, shown as "Aucune".
  const TDateTime bloque = FTable->FieldByName("JNL_DATE_BLOQ").AsDateTime();
  LabelDateBlocage->setText(bloque != 0 ? QString::fromStdString(DateToStr(bloque)) : QString("Aucune"));
  DBEditCheminGED->setToolTip(QString::fromStdString(FTable->FieldByName("ARBOGED_CH").AsString()));
  const std::string masque = FTable->FieldByName("JNL_MASQ_PIECE").AsString();
  LabelMasquePiece->setText(QString::fromStdString(masque));
  LabelMasquePiece->setToolTip(QString::fromStdString(masque));
  if (FAfficheDevise) {
    // The first currency whose letter is the journal's; none when no item has it.
    const std::string monnaie = FTable->FieldByName("JNL_MON").AsString();
    int choisi = -1;
    for (int i = 0; i < ComboDevise->count() && choisi < 0 && !monnaie.empty(); ++i)
      if (ComboDevise->itemText(i).toStdString().compare(0, 1, monnaie, 0, 1) == 0) choisi = i;
    // Index -1 leaves the list without a choice, rather than showing the currency of the journal
    // displayed before. With JNL_MON at "E", the item "E - Euros" is chosen.
    ComboDevise->setCurrentIndex(choisi);
  }
  ActualiserOptions();
  // The column settings are kept as text in the record; their summary goes beside the button,
  // whose bold type follows the Gras flag.
  const TEtatColonnesJournal etat = EtatColonnesJournal(FTable->FieldByName("JNL_PAR_SAISIE").AsString());
  LabelColonnes->setText(QString::fromStdString(Trim(etat.Ligne1 + " " + etat.Ligne2 + " " + etat.Ligne3)));
  QFont police = BtnColonnes->font();
  police.setBold(etat.Gras);
  BtnColonnes->setFont(police);
}

bool TFormJournal::ControlerCompteFrequent0() {
  TDBEdit* cf0 = DBEditFrequents[0];
  // Tests the text on screen, which may not have reached the record yet. True is also the answer
  // while a check is running, so the callers nested in it do not stop or warn again.
  if (FControleCompteFrequent0 || CompteFrequent0Valide(Trim(cf0->text().toStdString()))) return true;
  // The warning, the tab and the focus given back move the focus again: they are not checked once more.
  FControleCompteFrequent0 = true;
  try {
    KelMessageDlg::Afficher(MessageCompteFrequent0, mtWarning, mbOKSeul);
    // Index 1 is the "Comptes" tab. It has to be in front before the field can take the focus.
    Onglets->setCurrentIndex(1);
    cf0->setFocus();
  } catch (...) {
    // Cleared on an error too: a flag left set would make later checks answer true without looking
    // at the account.
    FControleCompteFrequent0 = false;
    throw;
  }
  FControleCompteFrequent0 = false;
  return false;
}

bool TFormJournal::Valider() {
  // Nothing pending counts as success, so callers can use Valider before a move without looking at
  // the state themselves.
  if (FTable->State() != dsEdit && FTable->State() != dsInsert) return true;
  try {
    // The BeforePost check runs inside this call. Its EAbort becomes false and the record stays in
    // edit; other errors go on to the caller.
    FTable->Post();
  } catch (const EAbort&) {
    return false;
  }
  return true;
}

bool TFormJournal::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBEditFrequents[0] && Event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    // Returning true swallows the key, so the focus does not leave a refused account 0.
    if ((touche == Qt::Key_Tab || touche == Qt::Key_Backtab) && !ControlerCompteFrequent0()) return true;
  }
  // Leaving the field for another one of the window (the mouse, a shortcut); a button runs its own check, and
  // "A&nnuler" none, and a change of tab checks before its post.
  if (Objet == DBEditFrequents[0] && Event->type() == QEvent::FocusOut) {
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    QWidget* suivant = QApplication::focusWidget();
    // Only moves made by the user within the window count. Switching to another application or
    // opening a menu has another focus reason and gives no warning. The focus has already left
    // here, so the check brings it back instead of blocking the event.
    if ((raison == Qt::MouseFocusReason || raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason ||
         raison == Qt::ShortcutFocusReason) &&
        suivant && suivant != DBEditFrequents[0] && isAncestorOf(suivant) && !qobject_cast<QAbstractButton*>(suivant) &&
        !Onglets->tabBar()->isAncestorOf(suivant) && suivant != Onglets->tabBar())
      ControlerCompteFrequent0();
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormJournal::Deplacer(TDeplacement Sens) {
  // The current journal must be valid and posted before the cursor moves; if either step refuses,
  // the move does not happen. The redraw for the new journal comes from AfterScroll.
  if (!ControlerCompteFrequent0() || !Valider()) return;
  switch (Sens) {
    case dPremier: FTable->First(); break;
    case dPrecedent: FTable->Prior(); break;
    case dSuivant: FTable->Next(); break;
    case dDernier: FTable->Last(); break;
  }
}

void TFormJournal::Chercher() {
  if (!ControlerCompteFrequent0() || !Valider() || FTable->IsEmpty()) return;
  // The chooser's own rows: the journals this window shows, with their display columns.
  TMemTable lignes;
  lignes.FieldDefs().Add("JNL_CODE", ftString, 4);
  lignes.FieldDefs().Add("JNL_LIB", ftString, 30);
  lignes.FieldDefs().Add("JNL_NATURE_STRING", ftString, 20);
  lignes.FieldDefs().Add("JNL_DATE", ftString, 15);
  lignes.FieldDefs().Add("DATE_BLOCAGE", ftString, 15);
  lignes.Open();
  for (const auto& [nom, titre] : {std::pair{"JNL_CODE", "Code journal"}, std::pair{"JNL_LIB", "Libellé journal"},
                                   std::pair{"JNL_NATURE_STRING", "Type"}, std::pair{"JNL_DATE", "Der. saisie"},
                                   std::pair{"DATE_BLOCAGE", "Bloqué jusqu'au"}})
    lignes.FieldByName(nom).SetDisplayLabel(titre);
  // The loop below moves the cursor of the window's own table, so the current code is kept to come
  // back to it.
  const std::string courant = FTable->FieldByName("JNL_CODE").AsString();
  // Keeps the bound controls from following the cursor through the whole table.
  FTable->DisableControls();
  for (FTable->First(); !FTable->Eof(); FTable->Next()) {
    lignes.Append();
    lignes.FieldByName("JNL_CODE").SetAsString(FTable->FieldByName("JNL_CODE").AsString());
    lignes.FieldByName("JNL_LIB").SetAsString(FTable->FieldByName("JNL_LIB").AsString());
    lignes.FieldByName("JNL_NATURE_STRING").SetAsString(TypeNatureJournal(FTable->FieldByName("JNL_NATURE").AsInteger()));
    lignes.FieldByName("JNL_DATE").SetAsString(DerniereSaisieJournal(FTable->FieldByName("JNL_DER_MOIS").AsInteger(),
                                                                     FTable->FieldByName("JNL_DER_ANNEE").AsInteger()));
    const TDateTime bloque = FTable->FieldByName("JNL_DATE_BLOQ").AsDateTime();
    // A journal that is not blocked gets an empty cell rather than the text of date zero.
    lignes.FieldByName("DATE_BLOCAGE").SetAsString(bloque != 0 ? DateToStr(bloque) : std::string());
    lignes.Post();
  }
  // Back to the starting journal before the controls are enabled, so that they show it and not the
  // last row read. A cancelled choice below then leaves the window where it was.
  FTable->Locate("JNL_CODE", {Variant(courant)}, {});
  FTable->EnableControls();
  // The chooser's rows get the same position, so it opens on the journal shown.
  lignes.Locate("JNL_CODE", {Variant(courant)}, {});
  if (!ChoisirLigne(lignes, "", {.NomChamp = "Code journal", .Majuscule = ecUpperCase, .NbCar = 4})) return;
  FTable->Locate("JNL_CODE", {Variant(lignes.FieldByName("JNL_CODE").AsString())}, {});
}

void TFormJournal::AnnulerModification() {
  if (ModeAjout) {
    FAjoutOK = false;
    // In add mode giving up the record also ends the window, with mrCancel and FAjoutOK false,
    // which tells the caller that no journal was created.
    if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Cancel();
    done(mrCancel);
    return;
  }
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Cancel();
  // Fills the titles, labels and options again from the stored values, now that the table is back
  // in browse state.
  AfficherJournal();
}

void TFormJournal::ChoisirDevise(int Index) {
  if (Index < 0 || FTable->IsEmpty()) return;
  const std::string devise = ComboDevise->itemText(Index).toStdString();
  if (devise.empty()) return;
  FTable->Edit();
  // Just the leading letter is stored: "E - Euros" gives "E", the same letter AfficherJournal
  // looks for.
  FTable->FieldByName("JNL_MON").SetAsString(devise.substr(0, 1));
  Valider();
}

void TFormJournal::ChoisirPlan() {
  if (FTable->IsEmpty() || !ChoisirPlanClassement) return;
  // The chooser works on copies of the path and the identifier, so cancelling it leaves the record
  // as it was.
  std::string chemin = FTable->FieldByName("ARBOGED_CH").AsString();
  int32_t id = FTable->FieldByName("ARBOGED_ID").AsInteger();
  if (!ChoisirPlanClassement(chemin, id)) return;
  // The pending edit posted first, without its web copy, which the node's post makes.
  FSansCopieWeb = true;
  const bool poste = Valider();
  FSansCopieWeb = false;
  if (!poste) return;
  FTable->Edit();
  // The identifier and the path describe the same node and are posted together; changing one alone
  // would show a path that is not the one stored by number.
  FTable->FieldByName("ARBOGED_ID").SetAsInteger(id);
  FTable->FieldByName("ARBOGED_CH").SetAsString(chemin);
  Valider();
}

void TFormJournal::ChoisirCompteJournal(int32_t Numero) {
  if (FTable->IsEmpty() || !ChoisirCompte) return;
  std::string debut, fin;
  // The range offered depends on the field, on the nature of the journal and on the length of
  // accounts in the dossier.
  FourchetteCompteJournal(Numero, FTable->FieldByName("JNL_NATURE").AsInteger(), LongueurCompteDossier(), debut, fin);
  TDBEdit* edit = Numero < 0 ? DBEditCompteTVA : DBEditFrequents[static_cast<size_t>(Numero)];
  std::string choisi;
  // The search starts from the text on screen, which may be typed but not yet in the record.
  if (!ChoisirCompte(Trim(edit->text().toStdString()), debut, fin, choisi)) return;
  FTable->Edit();
  // The column comes from the link of the edit, so the same code serves the VAT account and the
  // ten frequent ones. The edit is left pending, with the focus in the field, so account 0 still
  // goes through its check on leaving.
  FTable->FieldByName(edit->Lien.DataField()).SetAsString(choisi);
  edit->Afficher();
  edit->setFocus();
}

void TFormJournal::SupprimerPlan() {
  if (FTable->IsEmpty()) return;
  FTable->Edit();
  // An identifier of -1 with an empty path is how a journal without a filing plan is stored here.
  FTable->FieldByName("ARBOGED_ID").SetAsInteger(-1);
  FTable->FieldByName("ARBOGED_CH").SetAsString("");
  Valider();
}

void TFormJournal::done(int Resultat) {
  // The base goes first because it can refuse the close. The window is then still visible, and the
  // add mode and the prepared state have to stay.
  TFicheBDD::done(Resultat);
  if (isVisible()) return;  // the close was refused
  // The other windows read the accounting data module's own journals.
  if (TKELTable* journaux = DataModuleBDDCompta().TableJOURNAL(); journaux && journaux->Active())
    KELBdd::RafraichirTables({journaux});
  ModeAjout = false;
  // The next ShowModal prepares the window again. FAjoutOK and FJnlCode are left as they are,
  // because ProposerCreationJournal reads them after the window has closed.
  FPrepare = false;
}

void TFormJournal::Ajouter() {
  // The current journal is checked and posted first, so that the insertion does not start on top
  // of a pending edit.
  if (!ControlerCompteFrequent0() || !Valider()) return;
  if (TFicheBDD::Ajouter(FTable.get(), DBEditCode, true)) DBEditLibelle->setFocus();
}

void TFormJournal::ParametrerColonnes() {
  // The column window receives just the journal code, so the changes pending here are posted
  // before it opens.
  if (!Valider()) return;
  TFormParamSaisie f(this);
  f.SetJnlCode(FTable->FieldByName("JNL_CODE").AsString());
  f.AfficherFeuille();
  // The record is read again whatever the window returned, so that the summary and the bold button
  // are drawn from the stored settings.
  KELBdd::RafraichirTables({FTable.get()});
  AfficherJournal();
}

void TFormJournal::ParametrerNommage() {
  TFormParamNomsPieces f(this);
  f.SetMasquePiece(FTable->FieldByName("JNL_MASQ_PIECE").AsString());
  f.SetMasqueDate(FTable->FieldByName("JNL_MASQ_DATE").AsString());
  if (!f.AfficherFeuille(true)) return;
  // The edit opens after the window is accepted, so cancelling leaves the record untouched. Both
  // masks are then written in a single post.
  FTable->Edit();
  FTable->FieldByName("JNL_MASQ_PIECE").SetAsString(f.MasquePiece());
  FTable->FieldByName("JNL_MASQ_DATE").SetAsString(f.MasqueDate());
  Valider();
}

void TFormJournal::Supprimer() {
  if (FTable->IsEmpty()) return;
  const std::string code = FTable->FieldByName("JNL_CODE").AsString();
  // SupprimerJournal leads the deletion and gets two callbacks: one asks the user for the journal
  // that takes over the entries, the other runs the form's own delete.
  const bool supprime = SupprimerJournal(
      *FTable, code,
      [this, &code](const std::vector<TJournalCandidat>& Candidats) {
        TFormJournalSuppression f(code, Candidats, this);
        return f.Choisir();
      },
      [this] { return TFicheBDD::Supprimer(*FTable, ""); });
  // With the last journal gone there is nothing left to show, so the window closes;
  // AfficherJournal then returns at once on the empty table.
  if (supprime && FTable->IsEmpty()) close();
  AfficherJournal();
}

// ---- The transfer journal of a deletion ------------------------------------------------------------------------

TFormJournalSuppression::TFormJournalSuppression(const std::string& AncienJnl,
                                                 const std::vector<TJournalCandidat>& Candidats, QWidget* Parent)
    : TKELForm(Parent) {
  setObjectName("FormJournalSuppression");
  setWindowTitle("Information");
  auto* principal = new QVBoxLayout(this);
  LabelExplication = new QLabel(QString::fromStdString("Attention !\nDes écritures sont présentes sur les exercices "
                                                       "antérieurs.\nSi vous confirmez la suppression de ce journal \"" +
                                                       AncienJnl + "\",\nsélectionner le code journal de transfert."),
                                this);
  principal->addWidget(LabelExplication);
  ComboJournal = new QComboBox(this);
  // Each item shows the code and the label but carries the code alone as its data, so Choisir does
  // not have to cut it out of the text.
  for (const TJournalCandidat& c : Candidats)
    ComboJournal->addItem(QString::fromStdString(c.Code + " - " + c.Libelle), QString::fromStdString(c.Code));
  principal->addWidget(ComboJournal);
  auto* bas = new QHBoxLayout();
  BtnOk = new QPushButton("&Ok", this);
  BtnAnnuler = new QPushButton("&Annuler", this);
  BtnOk->setDefault(true);
  bas->addStretch(1);
  bas->addWidget(BtnOk);
  bas->addWidget(BtnAnnuler);
  principal->addLayout(bas);
  connect(BtnOk, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

// An empty string means that no journal was chosen, either because the window was cancelled or
// because the list had no candidate.
std::string TFormJournalSuppression::Choisir() {
  TFormeModaleQt forme(*this);
  if (KELModal::Executer(forme) != QDialog::Accepted || ComboJournal->currentIndex() < 0) return std::string();
  return ComboJournal->currentData().toString().toStdString();
}

// ---- Entry points ---------------------------------------------------------------------------------------------------

bool ProposerCreationJournal(std::string& Code) {
  // True means the caller can go on: an empty code asks for nothing, and a known one needs no
  // creation. The code is turned into an SQL text value by KELValSQLJet before it joins the query.
  if (Code.empty() || KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = " +
                                                                        KELValSQLJet::Instance().Texte(Code)) > 0)
    return true;
  TFormJournal f;
  f.FJnlCode = Code;
  // The code and the mode must be set before ShowModal, whose Preparer would otherwise look for
  // the missing journal and throw.
  f.ModeAjout = true;
  f.ShowModal();
  // Code is replaced by the one really created, which the user may have changed in the add window.
  // After a refusal it keeps its value and the result is false.
  if (f.AjoutOK()) Code = f.FJnlCode;
  return f.AjoutOK();
}

// This set of windows answers for the journal window alone; for another one the caller is told
// that it is not available.
bool TFenetresSaisieJournalQt::Disponible(TFenetre Fenetre) const { return Fenetre == fsJournal; }

void TFenetresSaisieJournalQt::AfficherJournal(const std::string& JnlCode) {
  TFormJournal f(QApplication::activeWindow());
  f.FJnlCode = JnlCode;
  // An unknown code makes Preparer throw, and the error goes through to the caller without the
  // window being shown.
  f.ShowModal();
}

void InstallerFenetresSaisie() { DefinirFenetresSaisie(std::make_shared<TFenetresSaisieJournalQt>()); }

}  // namespace kel
