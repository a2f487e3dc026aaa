// The annual file's selection window (see F_SelEditionDossierAnnuel.h).
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"

#include <QDir>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <exception>
#include <memory>

#include "booklet/engine/U_Generation.h"
#include "booklet/ModeleDossierAnnuel.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_ActionsChamps.h"
#include "dossier/ChampsDynamiques.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "accounting/ledgers/SelectionGrandLivre.h"
#include "foundation/KELParametre.h"
#include "reports/LiaisonExcel.h"
#include "foundation/KELFichier.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/U_Composants.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_Previsualisation.h"
#include "revision/annualfile/PreparationDossierAnnuel.h"
#include "revision/controls/ControleBalance.h"
#include "ui/FormIntErreurs.h"
#include "booklet/qt/U_FormModeleDossierAnnuel.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_Macro.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "revision/annualfile/OptionsDossierAnnuel.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "vat/common/GenererTVATheorique.h"
#include "vat/qt/F_RapprochementTVA.h"
#include "vat/qt/F_TVADetailEncais.h"
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// AfficherFeuille takes and releases the lock under this one name, so the two calls have to go on
// sharing the constant.
const char* const Semaphore = "PARAMETRAGE_EDITION_DA";
// The order here is a contract: LibellesParametres, CheckBoxParametres and the vector from
// LireParametresDA are matched to it by position. XPBitBtnValiderClick reads the boxes by number,
// for example 3 for the archive setting and 6 for the dashboard. A column inserted in the middle
// would shift what those numbers mean, without a compile error.
const char* const ColonnesParametres[] = {"PAR_DA_FM_SDPBG", "PAR_DA_FM_DCF", "PAR_DA_FM_CG", "PAR_DA_FM_ARCH",
                                          "PAR_DA_ANTIBL", "PAR_DA_NC_NC", "PAR_DA_TBL_BORD_REV"};
// Same positions as ColonnesParametres. The constructor puts entries 0 to 3 in the master sheets
// box and the remaining three at the bottom of the window.
const char* const LibellesParametres[] = {"Saut de page bilan/gestion",
                                          "Détail des clients/fournisseurs",
                                          "Collectifs généraux",
                                          "Utiliser l'archivage si trouvé",
                                          "Editer le questionnaire anti-blanchiment",
                                          "Editer la note de cycle dans l'édition des notes des comptes ",
                                          "Editer le tableau de bord de révision"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
// Turns a text into an SQL literal. The text values joined into the statements below go through
// it, so a quote inside a separator title does not end the literal early; numbers go through
// Format with %d instead.
std::string Jet(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }
// A prefix test: rfind with a start of 0 can match nowhere but at the beginning. It accepts the
// bare "#INTERCALAIRE" as well as the "#INTERCALAIRE/title" form, which is why
// SupprimerIntercalaire has to cope with a name that has no slash.
bool EstIntercalaire(const std::string& Nom) { return Nom.rfind("#INTERCALAIRE", 0) == 0; }

std::string Libelle(const std::string& Nom) {
  // The last argument is true for names starting with "*TIQRAsFactureEtAvoir" when the edition
  // setting reads "RJ". Because && stops early, the setting is not read for other rows.
  return LibelleItemDA(Nom, [](const std::string& Classe) { return ListeIntegrationQR().LibelleIQR(Classe); },
                       Nom.rfind("*TIQRAsFactureEtAvoir", 0) == 0 && Trim(LireParametreEditionORI()) == "RJ");
}

// The "CODE=value" pairs of an options text, empty ones included.
std::vector<std::string> Paires(const std::string& Options) {
  // "A=1#B=0#" gives "A=1" and "B=0": the closing # adds no empty pair, since the loop stops once
  // the start reaches the end of the text. A doubled # in the middle does give an empty pair,
  // which AfficherParametres skips.
  std::vector<std::string> p;
  std::string::size_type debut = 0;
  while (debut < Options.size()) {
    std::string::size_type fin = Options.find('#', debut);
    if (fin == std::string::npos) fin = Options.size();
    p.push_back(Options.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return p;
}

// The seven settings as stored, unset read as unticked.
std::vector<bool> LireParametresDA() {
  // One SELECT is built from the column table. The result has one entry per column even when
  // PARAMETRE has no row, in which case they are all false, so callers can index it without
  // testing its size.
  std::string sql;
  for (const char* c : ColonnesParametres) sql += std::string(sql.empty() ? "SELECT " : ", ") + c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql + " FROM PARAMETRE");
  std::vector<bool> v;
  for (const char* c : ColonnesParametres) v.push_back(!q->Eof() && !q->FieldByName(c).IsNull() && q->FieldByName(c).AsBoolean());
  return v;
}

QPushButton* Bouton(const char* Nom, const QString& Texte, QWidget* Parent) {
  // Given a parent, the button belongs to it in Qt's object tree and is deleted with it; the
  // caller keeps a plain pointer and must not delete it.
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  return b;
}

}  // namespace

// Only builds widgets and connections. The database is not read until showEvent calls Charger, so
// between construction and the first display the grids are empty, and done must not save them. The
// grids and buttons come from the section lambda, so it has to run for both values before the
// connection loops further down use them.
TFormSelEditionDossierAnnuel::TFormSelEditionDossierAnnuel(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelEditionDossierAnnuel");
  auto* principal = new QVBoxLayout(this);
  // Builds one grid with its buttons and its parameter box, for the notes (true) or the cycles
  // (false). The conditional expressions on the left of the assignments choose which member
  // receives the widget, so the two sections stay identical apart from the tab bar and label of
  // the cycles.
  const auto section = [&](bool Note) {
    auto* boite = new QGroupBox(Note ? "Editions de synthèse" : "  Editions par cycle", this);
    auto* v = new QVBoxLayout(boite);
    if (!Note) {
      TabControlCycles = new QTabBar(boite);
      TabControlCycles->setObjectName("TabControlCycles");
      LabelCycle = new QLabel(boite);
      v->addWidget(TabControlCycles);
      v->addWidget(LabelCycle);
    }
    // Columns: 0 tick, 1 label, 2 options, 3 internal name, 4 order, 5 code. The last four are
    // hidden and serve as storage; the code in column 5 is the link from a displayed row back to
    // its entry in FCopie, through CodeLigne and LigneCopie.
    auto* g = new QTableWidget(0, 6, boite);
    g->setObjectName(Note ? "AdvColumnGridNotes" : "AdvColumnGridCycle");
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->hide();
    for (int c = 2; c < 6; ++c) g->setColumnHidden(c, true);
    g->setColumnWidth(0, 30);
    g->setColumnWidth(1, 532);
    (Note ? AdvColumnGridNotes : AdvColumnGridCycle) = g;
    auto* h = new QHBoxLayout;
    h->addWidget(g);
    auto* boutons = new QVBoxLayout;
    const std::string suffixe = Note ? "Note" : "Cycle";
    (Note ? BitBtnMonterNote : BitBtnMonterCycle) = Bouton(("BitBtnMonter" + suffixe).c_str(), "Haut", boite);
    (Note ? BitBtnDescendreNote : BitBtnDescendreCycle) = Bouton(("BitBtnDescendre" + suffixe).c_str(), "Bas", boite);
    (Note ? BitBtnSelectToutNotes : BitBtnSelectToutCycles) = Bouton(("BitBtnSelectTout" + suffixe).c_str(), "Sélectionner tout", boite);
    (Note ? BitBtnDeselectToutNotes : BitBtnDeselectToutCycles) = Bouton(("BitBtnDeselectTout" + suffixe).c_str(), "Désélectionner tout", boite);
    (Note ? BitBtnIntercalaireNotes : BitBtnIntercalaireCycles) = Bouton(("BitBtnIntercalaire" + suffixe).c_str(), "Intercalaire", boite);
    for (QPushButton* b : {Note ? BitBtnMonterNote : BitBtnMonterCycle, Note ? BitBtnDescendreNote : BitBtnDescendreCycle,
                           Note ? BitBtnSelectToutNotes : BitBtnSelectToutCycles, Note ? BitBtnDeselectToutNotes : BitBtnDeselectToutCycles,
                           Note ? BitBtnIntercalaireNotes : BitBtnIntercalaireCycles})
      boutons->addWidget(b);
    auto* param = new QGroupBox("Paramètres", boite);
    const std::string nom = Note ? "Notes" : "Cycles";
    param->setObjectName(Q("GroupBoxParam" + nom));
    param->setMinimumSize(220, 120);
    (Note ? GroupBoxParamNotes : GroupBoxParamCycles) = param;
    // These boxes, and the radio buttons and edits below, form a fixed pool with no meaning of
    // their own. AfficherParametres lends them to the options of the current row and hides the
    // rest, and EnregistrerParametresLigneDA takes a hidden widget to mean "not in use".
    for (size_t i = 0; i < 6; ++i) {
      auto* c = new QCheckBox(param);
      c->setObjectName(Q("CheckBoxParam" + nom + std::to_string(i + 1)));
      c->hide();
      (Note ? CheckBoxParamNotes : CheckBoxParamCycles)[i] = c;
    }
    for (size_t i = 0; i < 4; ++i) {
      auto* r = new QRadioButton(param);
      r->setObjectName(Q("RadioButtonParam" + nom + std::to_string(i + 1)));
      r->hide();
      (Note ? RadioButtonParamNotes : RadioButtonParamCycles)[i] = r;
      auto* e = new QLineEdit(param);
      e->setObjectName(Q("EditParam" + nom + std::to_string(i + 1)));
      e->hide();
      (Note ? EditParamNotes : EditParamCycles)[i] = e;
      // The separator's title typed shows in the grid; leaving the edit writes the row's options back.
      connect(e, &QLineEdit::textEdited, this, [this, Note](const QString& t) {
        // textEdited fires for the user's typing and not for setText, so filling the edit from
        // AfficherParametres does not come through here. Just the grid cell follows the typing;
        // the entry in FCopie waits for editingFinished, where a duplicate title can still be
        // refused.
        QTableWidget* grille = Grille(Note);
        const int l = Note ? FLigneNote : FLigneCycle;
        if (l >= 0 && l < grille->rowCount() && EstIntercalaire(S(grille->item(l, 3)->text()))) grille->item(l, 1)->setText(t);
      });
      connect(e, &QLineEdit::editingFinished, this, [this, Note] { EnregistrerParametresLigneDA(Note); });
    }
    param->hide();
    boutons->addWidget(param);
    boutons->addStretch();
    h->addLayout(boutons);
    v->addLayout(h);
    principal->addWidget(boite);
  };
  section(true);
  section(false);

  auto* fm = new QGroupBox("Paramétrage des feuilles maîtresses", this);
  auto* hfm = new QHBoxLayout(fm);
  auto* bas = new QVBoxLayout;
  for (size_t i = 0; i < CheckBoxParametres.size(); ++i) {
    CheckBoxParametres[i] = new QCheckBox(LibellesParametres[i], this);
    CheckBoxParametres[i]->setObjectName(Q(std::string("CheckBox") + ColonnesParametres[i]));
    if (i < 4)
      hfm->addWidget(CheckBoxParametres[i]);
    else
      bas->addWidget(CheckBoxParametres[i]);
  }
  principal->addWidget(fm);
  auto* cycles = new QGroupBox("Sélection des cycles", this);
  auto* hc = new QHBoxLayout(cycles);
  // Edit, Label and Choix are references to the window's members and are filled here. The
  // connected lambdas copy the pointers rather than the references, because they run long after
  // this call has returned.
  const auto borne = [&](const char* Titre, QLineEdit*& Edit, QLabel*& Label, QPushButton*& Choix, const char* Nom, bool Debut) {
    hc->addWidget(new QLabel(Titre, cycles));
    Edit = new QLineEdit(cycles);
    Edit->setObjectName(Nom);
    Edit->setMaxLength(1);
    Choix = new QPushButton("...", cycles);
    Label = new QLabel(cycles);
    hc->addWidget(Edit);
    hc->addWidget(Choix);
    hc->addWidget(Label);
    connect(Choix, &QPushButton::clicked, this, [this, Debut] { ChoisirCycle(Debut); });
    // Calling setText inside the handler does not loop, because a change made by the program does
    // not emit textEdited.
    connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString& t) { Edit->setText(t.toUpper()); });
    connect(Edit, &QLineEdit::editingFinished, this, [this, Edit, Label] { Label->setText(Q(LibelleCycle(S(Edit->text())))); });
  };
  borne("Début", EditCycleDeb, LabelCycleDeb, XPBitBtnChoixCycleDeb, "EditCycleDeb", true);
  borne("Fin", EditCycleFin, LabelCycleFin, XPBitBtnChoixCycleFin, "EditCycleFin", false);
  principal->addWidget(cycles);
  principal->addLayout(bas);
  auto* style = new QHBoxLayout;
  CheckBoxStyle = new QCheckBox("Appliquer un style", this);
  CheckBoxStyle->setChecked(true);
  ComboBoxStyle = new QComboBox(this);
  ComboBoxMission = new QComboBox(this);
  style->addWidget(CheckBoxStyle);
  style->addWidget(ComboBoxStyle);
  style->addWidget(new QLabel("Mission", this));
  style->addWidget(ComboBoxMission);
  principal->addLayout(style);
  connect(CheckBoxStyle, &QCheckBox::toggled, ComboBoxStyle, &QWidget::setEnabled);
  XPBitBtnValider = Bouton("XPBitBtnValider", "&Aperçu", this);
  XPBitBtnValider->setDefault(true);
  BitBtnFermer = Bouton("BitBtnFermer", "&Fermer", this);
  auto* boutonsBas = new QHBoxLayout;
  boutonsBas->addStretch();
  boutonsBas->addWidget(XPBitBtnValider);
  boutonsBas->addWidget(BitBtnFermer);
  principal->addLayout(boutonsBas);
  connect(XPBitBtnValider, &QPushButton::clicked, this, [this] { XPBitBtnValiderClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);

  for (const bool note : {true, false}) {
    QTableWidget* g = Grille(note);
    g->installEventFilter(this);
    connect(g, &QTableWidget::currentCellChanged, this, [this, note](int Ligne, int, int Avant, int) {
      // Moving between columns of the same row also raises this signal, and then there is nothing
      // to store.
      if (Ligne == Avant) return;
      // The order matters. FLigneNote or FLigneCycle still designates the row being left, and the
      // parameter box still shows its options, so they are written back first; EnregistrerLigne
      // then moves the index to the new row and fills the box again.
      EnregistrerParametresLigneDA(note);
      EnregistrerLigne(note);
    });
    connect(g, &QTableWidget::itemChanged, this, [this, note](QTableWidgetItem* Item) {
      // Records the tick and greys or frees the parameters at once for the current row. A tick
      // changed on another row is picked up later by StockerOrdres, which reads the whole grid
      // again.
      if (Item->column() == 0 && Item->row() == Grille(note)->currentRow()) EnregistrerLigne(note);
    });
    connect(note ? BitBtnMonterNote : BitBtnMonterCycle, &QPushButton::clicked, this, [this, note] { Deplacer(note, -1); });
    connect(note ? BitBtnDescendreNote : BitBtnDescendreCycle, &QPushButton::clicked, this, [this, note] { Deplacer(note, 1); });
    // SelectDeselect compares its index with 9 alone: 9 ticks the rows, and 8, like another value,
    // unticks them.
    connect(note ? BitBtnSelectToutNotes : BitBtnSelectToutCycles, &QPushButton::clicked, this, [this, note] { SelectDeselect(9, note); });
    connect(note ? BitBtnDeselectToutNotes : BitBtnDeselectToutCycles, &QPushButton::clicked, this, [this, note] { SelectDeselect(8, note); });
    connect(note ? BitBtnIntercalaireNotes : BitBtnIntercalaireCycles, &QPushButton::clicked, this, [this, note] { AjouterIntercalaire(note); });
    // The radio buttons and check boxes write the row's options back as soon as they change.
    for (QCheckBox* c : note ? CheckBoxParamNotes : CheckBoxParamCycles)
      connect(c, &QCheckBox::clicked, this, [this, note] { EnregistrerParametresLigneDA(note); });
    for (QRadioButton* r : note ? RadioButtonParamNotes : RadioButtonParamCycles)
      connect(r, &QRadioButton::clicked, this, [this, note] { EnregistrerParametresLigneDA(note); });
  }
  PopupMenuSelection = new QMenu(this);
  PopupMenuSelection->setObjectName("PopupMenuSelection");
  MenuItemSelect = PopupMenuSelection->addAction("Sélectionner tout");
  MenuItemDeselect = PopupMenuSelection->addAction("Désélectionner tout");
  PopupMenuSelection->addSeparator();
  MenuItemAjouterIntercalaire = PopupMenuSelection->addAction("Ajouter intercalaire");
  MenuItemSupprimerIntercalaire = PopupMenuSelection->addAction("Supprimer intercalaire");
  // One menu serves both grids. PreparerMenuSelection sets FMenuNote just before the menu opens,
  // and the four actions read it when triggered, which is why it is not captured by value here.
  connect(MenuItemSelect, &QAction::triggered, this, [this] { SelectDeselect(9, FMenuNote); });
  connect(MenuItemDeselect, &QAction::triggered, this, [this] { SelectDeselect(8, FMenuNote); });
  connect(MenuItemAjouterIntercalaire, &QAction::triggered, this, [this] { AjouterIntercalaire(FMenuNote); });
  connect(MenuItemSupprimerIntercalaire, &QAction::triggered, this, [this] { SupprimerIntercalaire(FMenuNote); });
  for (const bool note : {true, false}) {
    QTableWidget* g = Grille(note);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a table, the position received is relative to the viewport, so it
    // is the viewport that converts it to screen coordinates; converting from the grid itself
    // could shift the menu by its frame and headers.
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, note, g](const QPoint& Position) { PreparerMenuSelection(note)->exec(g->viewport()->mapToGlobal(Position)); });
  }
  connect(TabControlCycles, &QTabBar::currentChanged, this, [this](int Index) { ChangerOnglet(Index); });
}

TFormSelEditionDossierAnnuel::~TFormSelEditionDossierAnnuel() = default;

std::string TotauxEncaissementsTVADA() {
  // The whole period on the deductible side.
  TFormTVADetailEncais detail;
  // The form is prepared and questioned without being shown: it supplies the selection and the
  // month-end print. The function returns the path of the PDF, or an empty string when
  // LancerImpression reports failure, and the caller has to accept both.
  detail.Preparer(0, 0, TColDed::cdDeductible);
  TFormEditionTotFinMoisEncaisTVA& totaux = detail.EditionFinMois();
  if (!totaux.LancerImpression(detail.Selection(), std::string())) return std::string();
  const std::string pdf = KELChemin::GetCheminTempUtilisateur() + "/Total des encaissements de la déclaration de TVA.pdf";
  ExporterQuickRepPDF(totaux.Rapport(), pdf);
  return pdf;
}

void TFormSelEditionDossierAnnuel::XPBitBtnValiderClick() {
  // While a macro runs the question is skipped, so the edition starts without waiting for an
  // answer.
  if (!KELMacro::MacroEnCours() &&
      AfficherMessage("Vous allez lancer l'édition du dossier annuel.\r\nEtes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  // The options on display go into FCopie before EnregistrerSelectionDA, because that call reads
  // FCopie again from the database and refills both grids: a value still held by the widgets alone
  // would be lost. All of this comes before the cycle check, so wrong bounds do not cost the user
  // the selection.
  EnregistrerParametresLigneDA(true);
  EnregistrerParametresLigneDA(false);
  EnregistrerSelectionDA();
  EnregistrerParametresDA();
  int champ = 0;
  // An empty text means the bounds are accepted. Otherwise it is the message to show, and champ
  // tells which edit gets the focus: 0 for the first cycle, another value for the last.
  const std::string cycles = VerifierCyclesDA(Trim(S(EditCycleDeb->text())), Trim(S(EditCycleFin->text())), champ);
  if (!cycles.empty()) {
    AfficherMessage(cycles, mtWarning, mbOKSeul);
    (champ == 0 ? EditCycleDeb : EditCycleFin)->setFocus();
    return;
  }
  TParametresPreparationDA p;
  // Taken after the saving above, so the preparation works on the rows as read back from the
  // table, with their stored codes instead of provisional ones.
  p.Copie = FCopie;
  p.CycleDebut = Trim(S(EditCycleDeb->text()));
  p.CycleFin = Trim(S(EditCycleFin->text()));
  {
    // The model window is used as a reader: loaded, asked for its four layouts and destroyed at
    // the end of the block, without being displayed.
    TFormModeleDossierAnnuel modele(this);
    modele.ChargerFiche();
    p.PageDeGarde = modele.PageDeGarde();
    p.Sommaire = modele.Sommaire();
    p.Intercalaire = modele.Intercalaire();
    p.IntercalaireCompl = modele.IntercalaireGED();
  }
  // The boxes are read by their position in ColonnesParametres. Number 3, the archive setting, is
  // missing from this list because it goes to the accounting module after the preparation.
  p.SautPageBilanGestion = CheckBoxParametres[0]->isChecked();
  p.DetailClientsFournisseurs = CheckBoxParametres[1]->isChecked();
  p.CollectifsGeneraux = CheckBoxParametres[2]->isChecked();
  p.NoteCycleDansNotes = CheckBoxParametres[5]->isChecked();
  p.TableauDeBord = CheckBoxParametres[6]->isChecked();
  p.AntiBlanchiment = CheckBoxParametres[4]->isChecked();
  p.PiecesJustificatives = Trim(LireParametreEditionORI()) == "RJ";
  p.RepertoireEtats = RepertoireEtatsDA();
  p.RepertoireCopies = KELChemin::GetCheminTempUtilisateur() + "/Edition DA";
  p.TotauxEncaissementsTVA = [] { return TotauxEncaissementsTVADA(); };
  TFormIntErreurs erreurs;
  erreurs.Caption = "Liste des erreurs constatées";
  TResultatPreparationDA r;
  // Declared outside the test because TrouverDocument captures it by reference and is called
  // during the preparation: the session has to live until attente.Executer has returned.
  std::unique_ptr<IDocumentsGEDDA> ged;
  p.GED = GEDAutorise ? GEDAutorise() : GEDAutorisee();
  if (p.GED) {
    ged = CreerDocumentsGED ? CreerDocumentsGED() : CreerSessionDocumentsGEDPlateforme("Dossier annuel");
    // A failed connection ends the run here: the selection and the settings are already saved, but
    // no document has been prepared.
    if (!ged->Connecter()) return;
    p.TrouverDocument = [&ged](int32_t Id) { return ged->TrouverDocument(Id); };
  }
  TAttente attente("AttentePreparer");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours");
  // Whatever happens from here, the accounting module uses archived balances of N again only on request, and no
  // later reconciliation print takes the VAT control of this run for its own.
  struct TArchives {
    // Being a destructor, this runs on each way out of the method below this point, early returns
    // and exceptions included. The flags set further down therefore hold through the checks and
    // the preview, and are put back when the click ends.
    ~TArchives() {
      DataModuleBDDCompta().NePasUtiliserBalanceArchiveeN = false;
      DataModuleBDDCompta().DemanderArchivage = true;
      SignalerControleTVADossierAnnuel(false);
    }
  } archives;
  // The work writes its result into r, captured by reference, and what follows Executer relies on
  // it being complete. Groupings are left out when the preparation was abandoned or asks for none.
  attente.SurTraitement = [&](TAttente*) {
    r = PreparerDossierAnnuel(p, FFaits);
    // The groupings the layouts read, computed last.
    if (r.Abandon.empty() && !r.Regroupements.empty()) CalculerRegroupements(r.Regroupements);
  };
  attente.Executer();
  if (r.FeuillesMaitresses) {
    // The flag is the opposite of the box: "use the archive if found" ticked gives false, unticked
    // gives true. Both flags are touched only when master sheets are part of the run.
    DataModuleBDDCompta().NePasUtiliserBalanceArchiveeN = !CheckBoxParametres[3]->isChecked();
    DataModuleBDDCompta().DemanderArchivage = false;
  }
  // Done before the test on Abandon, so that files made by a run that stopped halfway are also
  // deleted by done. The list grows with successive previews while the window stays open.
  SL_Fichiers.insert(SL_Fichiers.end(), r.Fichiers.begin(), r.Fichiers.end());
  ListeBeneficiaire = r.Beneficiaires;
  // Back to the first beneficiary for each run, since PrevisualisationSurApresChargementEtat
  // advances the index as pages load; otherwise a second preview would start where the last one
  // ended.
  IndiceBeneficiaire = 0;
  for (const std::string& e : r.Erreurs) erreurs.Liste().Ajouter(e);
  if (!r.Abandon.empty()) {
    AfficherMessage(r.Abandon, mtWarning, mbOKSeul);
    return;
  }
  if (!erreurs.Liste().EstVide()) {
    if (AfficherErreurs)
      AfficherErreurs(erreurs);
    else
      erreurs.AfficherModal();
  }
  if (r.ControleCoherence) {
    if (LancerControlesCoherence)
      LancerControlesCoherence();
    else
      TControleBalance().LancementControle(0, false);
  }
  // The VAT prints read the theoretical VAT control of the VAT accounts up to the revision date; the
  // financial-charges prints the add-back's computation.
  if (r.ControleTVA) {
    TGenererTVATheorique controle;
    controle.SetComptesTVA(true);
    controle.SetControlerEcart(true);
    controle.SetDateLimite(DateRevision());
    controle.Executer();
    // The first VAT print a reconciliation: it reads this control instead of running its own.
    SignalerControleTVADossierAnnuel(r.RapprochementTVA);
  }
  if (r.FraisFinancier) {
    TFormAsFraisFinancier frais(this);
    frais.Preparer();
  }
  // The leading documents alone do not make a file worth showing. With NbDocumentsTete at 2, a
  // list of 2 documents ends here with the message and a list of 3 goes on to the preview.
  if (static_cast<int>(r.Documents.size()) <= r.NbDocumentsTete) {
    AfficherMessage("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return;
  }
  // Created at the first run and kept for the next ones, so the settings and the three callbacks
  // are put in place once. What changes between runs, the list of layouts, is emptied and refilled
  // below.
  if (!FPrevisualisation) {
    FPrevisualisation = std::make_unique<TPrevisualisation>();
    TPrevisualisation& v = *FPrevisualisation;
    v.Pagination = true;
    v.SetZoom(100);
    v.SetWindowState(Qt::WindowMaximized);
    v.FctCode = "REDA";
    TFormPrev& m = v.Moniteur();
    m.NumPremierEtatPagine = 0;
    m.RetirerIQRVide = true;
    m.ModeInteraction = false;
    m.PositionnementAutomatique = false;
    m.AfficherMessage = false;
    m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { PrevisualisationSurEvaluerDynas(M, C); };
    m.SurAvantChargementEtat = [this](TFormPrev& M) { PrevisualisationSurAvantChargementEtat(M); };
    m.SurApresChargementEtat = [this](TFormPrev& M) { PrevisualisationSurApresChargementEtat(M); };
  }
  TPrevisualisation& v = *FPrevisualisation;
  v.ViderListeEtats();
  for (const TDocumentDA& d : r.Documents) v.AjouterEtat(d.Libelle, d.Etat);
  if (SortirDocuments)
    SortirDocuments(v);
  else if (!v.Previsualiser())
    AfficherMessage("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
}

void TFormSelEditionDossierAnnuel::PrevisualisationSurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Composant) {
  std::string valeur;
  const std::string& code = Composant.Code();
  // The annual file's own fields are tried first and the general dossier fields come after. The
  // page lookup answers 0 when there is no preview to ask.
  if (ValeurChampDA(code, Moniteur.NomEtats, Moniteur.NumeroEtat(),
                    [this](int n) { return FPrevisualisation ? FPrevisualisation->NumeroPage(n) : 0; }, S(ComboBoxMission->currentText()),
                    valeur)) {
    // Codes starting with "N°P" are passed as numbers. An empty value takes the text branch
    // instead, so StrToFloat is not given an empty string.
    if (code.rfind("N°P", 0) == 0 && !valeur.empty())
      Composant.SetEnDecimal(StrToFloat(valeur));
    else
      Composant.SetEnChaine(valeur);
    return;
  }
  TChampDynamiqueTexte champ(code);
  TPeriodes periodes{};
  RemplirPeriodesExercices(periodes);
  RemplirChampsDynamiquesDossier(champ, periodes, MonnaieDossier());
  Composant.SetEnChaine(champ.EnChaine());
}

void TFormSelEditionDossierAnnuel::PrevisualisationSurAvantChargementEtat(TFormPrev& Moniteur) {
  TImpressionVRE* etat = Moniteur.ListeImpressionVRE().Elements(Moniteur.NumeroEtat()).IVRE;
  if (etat == nullptr) return;
  // The combo holds names without folder or extension, as Charger fills it, so both are added back
  // here. With the box unticked or no style chosen the path is set to empty, which replaces a
  // style left from an earlier run.
  etat->FichierStyle = CheckBoxStyle->isChecked() && ComboBoxStyle->currentIndex() >= 0
                           ? RepertoireEtatsDA() + "/Style/" + S(ComboBoxStyle->currentText()) + ".vre"
                           : std::string();
  PreparerMacroOuvrirGL(*etat);
  etat->MacroForcerCalculExcel = "CalcFull";
}

void TFormSelEditionDossierAnnuel::PrevisualisationSurApresChargementEtat(TFormPrev& Moniteur) {
  TImpressionVRE* etat = Moniteur.ListeImpressionVRE().Elements(Moniteur.NumeroEtat()).IVRE;
  if (etat == nullptr) return;
  // The layout's comments are looked for in the dossier's folder, then in the firm's own booklet folder, else beside
  // the layout.
  if (const std::string f = etat->Header().FichierCom(); !f.empty()) {
    // With an error code passed in, exists does not throw: a folder that cannot be read counts as
    // one without the file and the search goes on to the next place.
    std::error_code ec;
    namespace fs = std::filesystem;
    const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
    if (fs::exists(fs::path(RepDossierCompta()) / f, ec))
      etat->ModifierCheminCommentaire(RepDossierCompta());
    else if (!perso.empty() && fs::exists(fs::path(perso) / f, ec))
      etat->ModifierCheminCommentaire(perso);
    else
      etat->ModifierCheminCommentaire(fs::path(etat->FichierSource()).parent_path().string());
  }
  // Each beneficiary page loads the same layout: its fields take the next beneficiary's number.
  if (std::filesystem::path(etat->FichierSource()) == std::filesystem::path(RepertoireEtatsDA()) / "LCB_BEN#.vre" &&
      IndiceBeneficiaire >= 0 && static_cast<size_t>(IndiceBeneficiaire) < ListeBeneficiaire.size()) {
    // Numbers are handed out in loading order. With a list of 3 and 7, the first page loaded takes
    // 3 and the second 7; a further page would find the index at the end of the list and keep its
    // fields as they are. The list must therefore follow the order of the beneficiary pages.
    IndicerChampsRepetables(*etat, ListeBeneficiaire[static_cast<size_t>(IndiceBeneficiaire)]);
    ++IndiceBeneficiaire;
  }
}

void TFormSelEditionDossierAnnuel::AfficherFeuille() {
  // When the lock is abandoned the window is not shown and there is nothing to release. Otherwise
  // the lock is held for the whole time the window is open.
  if (SemaphoreCompta().Activer(Semaphore, true) == TResultatSemaphore::Abandon) return;
  try {
    ExecuterModal(*this);
  } catch (...) {
    // Releases the lock before the exception goes on to the caller; without this it would stay
    // held after the window is gone.
    SemaphoreCompta().Desactiver(Semaphore);
    throw;
  }
  SemaphoreCompta().Desactiver(Semaphore);
}

bool TFormSelEditionDossierAnnuel::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space &&
      (Objet == AdvColumnGridNotes || Objet == AdvColumnGridCycle)) {
    const bool note = Objet == AdvColumnGridNotes;
    QTableWidget* g = Grille(note);
    const int ligne = g->currentRow();
    // No current row: the key is still consumed, so the table does not handle it.
    if (ligne < 0) return true;
    {
      // Without the blocker, itemChanged would run EnregistrerLigne before the move below does.
      // The new tick of a row that is not the last stays in the grid until StockerOrdres copies
      // the ticks to FCopie, which happens before the grid is rebuilt or saved.
      const QSignalBlocker bloque(g);
      QTableWidgetItem* coche = g->item(ligne, 0);
      coche->setCheckState(coche->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // The last row has no next one to move to, so no currentCellChanged will come and
    // EnregistrerLigne is called directly. On other rows the move raises that signal, and the
    // space bar can tick a series of rows going down.
    if (ligne == g->rowCount() - 1)
      EnregistrerLigne(note);
    else
      g->setCurrentCell(ligne + 1, 1);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormSelEditionDossierAnnuel::showEvent(QShowEvent* Evenement) {
  TFicheBDD::showEvent(Evenement);
  // A window can receive several show events during one opening, and reloading then would throw
  // away unsaved changes. done clears the flag, so the next opening does load again.
  if (!FCharge) {
    FCharge = true;
    Charger();
  }
}

std::string TFormSelEditionDossierAnnuel::LibelleCycle(const std::string& Cycle) const {
  // An empty code, an unknown cycle and a cycle without a label all give an empty string, which
  // simply clears the label beside the edit.
  if (Trim(Cycle).empty()) return std::string();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + Jet(Cycle));
  return q->Eof() || q->FieldByName("CYC_LIB").IsNull() ? std::string() : q->FieldByName("CYC_LIB").AsString();
}

// The order of the steps counts. FFaits comes before ChargerSelectionDA, which receives it, and
// FCopie is read after that; the grids are filled from FCopie, and the cycle grid also needs
// FCycleEnCours, which depends on the tabs being in place.
void TFormSelEditionDossierAnnuel::Charger() {
  const std::vector<bool> reglages = LireParametresDA();
  for (size_t i = 0; i < CheckBoxParametres.size(); ++i) CheckBoxParametres[i]->setChecked(reglages[i]);
  {
    TFormModeleDossierAnnuel modele(this);
    modele.ChargerFiche();
    // Separators can be added only if the model has a layout for them. The buttons are hidden
    // accordingly, but the entry in the context menu stays visible, which is why
    // AjouterIntercalaire tests this flag again.
    FIntercalairePossible = !modele.IntercalaireGED().empty();
  }
  BitBtnIntercalaireNotes->setVisible(FIntercalairePossible);
  BitBtnIntercalaireCycles->setVisible(FIntercalairePossible);
  setWindowTitle(Q("Dossier annuel au " + DateToStr(DateRevision()) + " - Sélection des éditions"));

  FFaits = LireFaitsDossierAnnuel();
  TAttente attente("AttenteChargementDA");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this, &attente](TAttente*) { ChargerSelectionDA(FFaits, [&attente](const std::string& t) { attente.SetTexte(t); }); };
  attente.Executer();
  // FCopie is the working copy. Ticks, order, options and new separators change it in memory and
  // reach the table in EnregistrerSelectionDA; the deletion of a separator is the exception and
  // goes to the table at once.
  FCopie = LireSelectionDA();
  RemplirGrille(true);

  std::vector<std::string> codes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE FROM CYCLE ORDER BY CYC_CODE"); !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("CYC_CODE").AsString());
  // A cycle given by the caller fixes both bounds. Otherwise they span the sorted codes: A, B and
  // D give A to D. Without cycles the edits are left alone.
  if (!Trim(FCycleEdition).empty()) {
    EditCycleDeb->setText(Q(FCycleEdition));
    EditCycleFin->setText(Q(FCycleEdition));
  } else if (!codes.empty()) {
    EditCycleDeb->setText(Q(codes.front()));
    EditCycleFin->setText(Q(codes.back()));
  }
  LabelCycleDeb->setText(Q(LibelleCycle(S(EditCycleDeb->text()))));
  LabelCycleFin->setText(Q(LibelleCycle(S(EditCycleFin->text()))));

  // FOnglets and the tab bar run in parallel, a tab's index being its position in the vector. The
  // two must be rebuilt together, as ChangerOnglet and AjouterIntercalaire go from one to the
  // other by index.
  FOnglets.clear();
  for (const std::string& c : codes)
    if (CycleAvecContenu(FFaits, c)) FOnglets.push_back(c);
  {
    // Removing and adding tabs changes the current one. Without the blocker, ChangerOnglet would
    // run in the middle of the rebuilding and copy the ticks and order of the old grid into the
    // FCopie just read.
    const QSignalBlocker bloque(TabControlCycles);
    while (TabControlCycles->count() > 0) TabControlCycles->removeTab(0);
    for (const std::string& c : FOnglets) TabControlCycles->addTab(Q(c));
    const auto i = std::find(FOnglets.begin(), FOnglets.end(), FCycleEdition);
    if (!FOnglets.empty()) TabControlCycles->setCurrentIndex(i == FOnglets.end() ? 0 : static_cast<int>(i - FOnglets.begin()));
  }
  // With no cycle to show, section "B" is taken as the current one, so that RemplirGrille has a
  // code to filter on; its grid is empty if FCopie has no row there.
  FCycleEnCours = FOnglets.empty() ? "B" : FOnglets.at(static_cast<size_t>(TabControlCycles->currentIndex()));
  LabelCycle->setText(Q(LibelleCycle(FCycleEnCours)));
  RemplirGrille(false);

  VerifierBanqueDefaut();

  ComboBoxStyle->clear();
  QStringList styles = QDir(Q(RepertoireEtatsDA() + "/Style")).entryList({"*.vre"}, QDir::Files);
  // completeBaseName removes the last extension alone: "Bleu.v2.vre" is listed as "Bleu.v2", and
  // adding ".vre" back gives the real file name.
  for (QString& s : styles) s = QFileInfo(s).completeBaseName();
  styles.sort();
  ComboBoxStyle->addItems(styles);
  CheckBoxStyle->setEnabled(!styles.isEmpty());
  CheckBoxStyle->setChecked(false);
  // Set by hand, because toggled is emitted only when the state changes: a box already unticked
  // would leave the combo as it was.
  ComboBoxStyle->setEnabled(false);
  if (!styles.isEmpty()) ComboBoxStyle->setCurrentIndex(0);

  ComboBoxMission->clear();
  ComboBoxMission->addItem("Aucune mission");
  std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MIS_CODE FROM PARAMETRE");
  const std::string code = p->Eof() || p->FieldByName("MIS_CODE").IsNull() ? std::string() : Trim(p->FieldByName("MIS_CODE").AsString());
  p.reset();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MIS_CODE, MIS_LIB FROM MISSION"); !q->Eof(); q->Next()) {
    ComboBoxMission->addItem(Q(q->FieldByName("MIS_LIB").AsString()));
    // The mission just added is the last item, hence the count minus one. If the dossier's code is
    // empty or matches no mission, "Aucune mission", added first, stays selected.
    if (!code.empty() && Trim(q->FieldByName("MIS_CODE").AsString()) == code) ComboBoxMission->setCurrentIndex(ComboBoxMission->count() - 1);
  }
}

// Relies on the query standing on the chosen record when ChoisirEnreg returns true. The label is
// filled here as well, because setText does not emit editingFinished and the handler that looks up
// the label would not run.
void TFormSelEditionDossierAnnuel::ChoisirCycle(bool Debut) {
  std::unique_ptr<TKELQuery> cycles = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE ORDER BY CYC_CODE");
  if (!ChoisirEnreg(*cycles, "Sélection", "Cycle", "CYC_CODE", ecUpperCase, 1, true, {{"CYC_LIB", "Libellé"}}) ||
      cycles->IsEmpty())
    return;
  (Debut ? EditCycleDeb : EditCycleFin)->setText(Q(cycles->FieldByName("CYC_CODE").AsString()));
  (Debut ? LabelCycleDeb : LabelCycleFin)->setText(Q(cycles->FieldByName("CYC_LIB").IsNull() ? std::string() : cycles->FieldByName("CYC_LIB").AsString()));
}

// Follows a chain, from the dossier's default bank to its treasury journal to that journal's
// account zero, and reports the first link that is missing, so one problem at a time. It just
// warns: the window stays usable. A journal code with no row in JOURNAL produces no message.
void TFormSelEditionDossierAnnuel::VerifierBanqueDefaut() {
  std::string lignes;
  const int32_t banque = DataModuleBDDCommun().EnregDossier().BQE_CODE;
  if (banque == 0) {
    lignes += "- Il n'y a pas de banque par défaut définie dans ce dossier !\r\n";
  } else {
    std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT JNL_CODE FROM BANQUE WHERE BQE_CODE = %d", banque));
    const std::string journal = b->Eof() || b->FieldByName("JNL_CODE").IsNull() ? std::string() : Trim(b->FieldByName("JNL_CODE").AsString());
    if (journal.empty()) {
      lignes += "- La banque par défaut de ce dossier n'a pas de journal de trésorerie !\r\n";
    } else {
      std::unique_ptr<TKELQuery> j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + Jet(journal));
      if (!j->Eof() && (j->FieldByName("JNL_CF0").IsNull() || Trim(j->FieldByName("JNL_CF0").AsString()).empty()))
        lignes += "- Attention, le journal de trésorie de la banque par défaut\r\nn'a pas de compte fréquent zéro renseigné !\r\n";
    }
  }
  if (!lignes.empty())
    AfficherMessage("Veuillez résoudre le problème suivant avant d'éditer le Dossier Annuel :\r\n" + lignes, mtWarning, mbOKSeul);
}

// Returns a pointer into the vector itself, so a change made through it changes FCopie. It stops
// being valid once FCopie is reloaded, extended or shortened; look the row up again by its code
// after such a step.
TLigneSelectionDA* TFormSelEditionDossierAnnuel::LigneCopie(int32_t Code) {
  for (TLigneSelectionDA& l : FCopie)
    if (l.PED_CODE == Code) return &l;
  return nullptr;
}

int32_t TFormSelEditionDossierAnnuel::CodeLigne(bool Note, int Ligne) const {
  QTableWidget* g = Grille(Note);
  // A row of -1, which Qt gives for "no current row", is accepted and answers 0. Callers pass that
  // on to LigneCopie and deal with the null it returns when no entry bears that code.
  if (Ligne < 0 || Ligne >= g->rowCount() || g->item(Ligne, 5) == nullptr) return 0;
  return g->item(Ligne, 5)->text().toInt();
}

// Expects the caller to have blocked the grid's signals, since each setItem would otherwise raise
// itemChanged on a half-filled row. The table takes ownership of the items and deletes those they
// replace.
void TFormSelEditionDossierAnnuel::RemplirLigneGrille(QTableWidget* G, int Ligne, const TLigneSelectionDA& L) {
  auto* coche = new QTableWidgetItem;
  coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  coche->setCheckState(L.PED_INCLUS ? Qt::Checked : Qt::Unchecked);
  G->setItem(Ligne, 0, coche);
  G->setItem(Ligne, 1, new QTableWidgetItem(Q(Libelle(L.PED_NOM))));
  G->setItem(Ligne, 2, new QTableWidgetItem(Q(L.PED_OPTIONS)));
  G->setItem(Ligne, 3, new QTableWidgetItem(Q(L.PED_NOM)));
  G->setItem(Ligne, 4, new QTableWidgetItem(QString::number(L.PED_ORDRE)));
  G->setItem(Ligne, 5, new QTableWidgetItem(QString::number(L.PED_CODE)));
}

void TFormSelEditionDossierAnnuel::RemplirGrille(bool Note) {
  // Notes are stored in the same table as the cycles, under "#" in place of a cycle code.
  const std::string section = Note ? "#" : FCycleEnCours;
  std::vector<TLigneSelectionDA*> lignes;
  for (TLigneSelectionDA& l : FCopie) {
    if (l.CYC_CODE != section) continue;
    // A name such as "*TX" stands for the class "TX". When it does not apply to this dossier the
    // row is unticked in FCopie and left out of the grid, so that it cannot remain selected
    // without being seen. Its order is kept, as StockerOrdres goes through displayed rows alone.
    if (!Note && l.PED_NOM.rfind("*", 0) == 0 && !ClasseApplicable(l.PED_NOM.substr(1), FFaits.JournalCaisse, false)) {
      l.PED_INCLUS = false;
      continue;
    }
    lignes.push_back(&l);
  }
  // The code settles equal orders, so the display is the same each time: two rows of order 2 with
  // codes 15 and 9 are shown 9 first.
  std::sort(lignes.begin(), lignes.end(),
            [](auto* a, auto* b) { return a->PED_ORDRE != b->PED_ORDRE ? a->PED_ORDRE < b->PED_ORDRE : a->PED_CODE < b->PED_CODE; });
  QTableWidget* g = Grille(Note);
  {
    const QSignalBlocker bloque(g);
    g->setRowCount(0);
    g->setRowCount(static_cast<int>(lignes.size()));
    for (size_t i = 0; i < lignes.size(); ++i) RemplirLigneGrille(g, static_cast<int>(i), *lignes[i]);
    if (!lignes.empty()) g->setCurrentCell(0, 1);
  }
  // The signals were blocked while the grid was filled, so the row index and the parameter box
  // still belong to the previous content. This call brings them in line with row 0, or hides the
  // box when the grid is empty.
  EnregistrerLigne(Note);
}

void TFormSelEditionDossierAnnuel::EnregistrerLigne(bool Note) {
  QTableWidget* g = Grille(Note);
  const int ligne = g->currentRow();
  (Note ? FLigneNote : FLigneCycle) = ligne;
  // With no current row there is no tick to record, but AfficherParametres still runs and hides
  // the box.
  if (ligne >= 0)
    if (TLigneSelectionDA* l = LigneCopie(CodeLigne(Note, ligne))) l->PED_INCLUS = g->item(ligne, 0)->checkState() == Qt::Checked;
  AfficherParametres(Note);
}

void TFormSelEditionDossierAnnuel::AfficherParametres(bool Note) {
  QGroupBox* groupe = Note ? GroupBoxParamNotes : GroupBoxParamCycles;
  const int ligne = Note ? FLigneNote : FLigneCycle;
  const TLigneSelectionDA* l = ligne < 0 ? nullptr : LigneCopie(CodeLigne(Note, ligne));
  if (l == nullptr || Trim(l->PED_OPTIONS).empty()) {
    groupe->hide();
    return;
  }
  groupe->show();
  groupe->setEnabled(l->PED_INCLUS);
  auto& cases = Note ? CheckBoxParamNotes : CheckBoxParamCycles;
  auto& radios = Note ? RadioButtonParamNotes : RadioButtonParamCycles;
  auto& edits = Note ? EditParamNotes : EditParamCycles;
  // Everything is hidden before the options are handed out, because a widget left visible from the
  // previous row would be written into this one by EnregistrerParametresLigneDA.
  for (QWidget* w : cases) w->hide();
  for (QWidget* w : radios) w->hide();
  for (QWidget* w : edits) w->hide();
  size_t nCase = 0, nRadio = 0, nEdit = 0;
  int haut = 16;
  // Each option takes the next free widget of its kind and the next line down. If "A=1#B=0#" names
  // two check box options, the first box is ticked at height 16 and the second is unticked at 32.
  // Unknown codes, and options beyond the size of the pool, take neither widget nor line.
  for (const std::string& paire : Paires(l->PED_OPTIONS)) {
    const std::string::size_type egal = paire.find('=');
    // The split is at the first equals sign, so a title may contain one: "INTERC=a=b" gives the
    // value "a=b". Without an equals sign the whole pair is the code and the value is empty.
    const std::string code = paire.substr(0, egal), valeur = egal == std::string::npos ? std::string() : paire.substr(egal + 1);
    const TOptionEditions* option = nullptr;
    for (const TOptionEditions& o : OptionsEditions())
      if (!paire.empty() && o.CodeEdition == code) option = &o;
    if (option == nullptr) continue;
    QWidget* w = nullptr;
    if (option->TypeComposant == ttcCheckBox && nCase < cases.size()) {
      cases[nCase]->setText(Q(option->Libelle));
      cases[nCase]->setChecked(valeur == "1");
      w = cases[nCase++];
    } else if (option->TypeComposant == ttcRadioButton && nRadio < radios.size()) {
      radios[nRadio]->setText(Q(option->Libelle));
      radios[nRadio]->setChecked(valeur == "1");
      w = radios[nRadio++];
    } else if (option->TypeComposant == ttcEdit && nEdit < edits.size()) {
      edits[nEdit]->setText(Q(valeur));
      w = edits[nEdit++];
    }
    if (w == nullptr) continue;
    w->move(option->TypeComposant == ttcEdit ? 6 : w->x(), haut);
    w->setEnabled(l->PED_INCLUS);
    w->show();
    haut += 16;
  }
}

void TFormSelEditionDossierAnnuel::EnregistrerParametresLigneDA(bool Note) {
  QTableWidget* g = Grille(Note);
  const int ligne = Note ? FLigneNote : FLigneCycle;
  // Uses the row whose options are on display, which during a change of row is no longer the
  // grid's current one. The bound is tested because the grid may have been refilled with fewer
  // rows.
  TLigneSelectionDA* l = ligne < 0 || ligne >= g->rowCount() ? nullptr : LigneCopie(CodeLigne(Note, ligne));
  // Rewriting is limited to the coherence check and the separators; the options of other rows are
  // kept exactly as stored, whatever is done in the box.
  if (l == nullptr || (l->PED_NOM != "Contrôle de cohérence" && !EstIntercalaire(l->PED_NOM))) return;
  QGroupBox* groupe = Note ? GroupBoxParamNotes : GroupBoxParamCycles;
  // isHidden tells whether the widget itself was hidden, whereas isVisible would also depend on
  // its parents being on screen. A hidden box holds no options for this row.
  if (groupe->isHidden()) return;
  // Goes back from the displayed label to the option's code, as the widgets carry nothing else.
  // Two options with the same label would both give the code of the first.
  const auto codeDe = [](const QString& Libelle) {
    for (const TOptionEditions& o : OptionsEditions())
      if (Q(o.Libelle) == Libelle) return o.CodeEdition;
    return std::string();
  };
  std::string options;
  for (QCheckBox* c : Note ? CheckBoxParamNotes : CheckBoxParamCycles)
    if (!c->isHidden()) options += codeDe(c->text()) + (c->isChecked() ? "=1#" : "=0#");
  for (QRadioButton* r : Note ? RadioButtonParamNotes : RadioButtonParamCycles)
    if (!r->isHidden()) options += codeDe(r->text()) + (r->isChecked() ? "=1#" : "=0#");
  for (QLineEdit* e : Note ? EditParamNotes : EditParamCycles)
    if (!e->isHidden()) options += "INTERC=" + S(e->text()) + "#";
  // Losing the focus or changing row comes through here even when nothing was modified. Stopping
  // now spares the duplicate search and its query.
  if (options == l->PED_OPTIONS) return;
  if (EstIntercalaire(l->PED_NOM)) {
    // The name of a separator is derived from its title: "Annexes" gives "#INTERCALAIRE/Annexes".
    // A new title therefore renames the row, and the name must stay unique within its section.
    const std::string nom = "#INTERCALAIRE/" + TitreIntercalaire(options);
    // Both places are searched, as rows added or renamed since the last saving are known to FCopie
    // alone. The row's own code is left out of each search, otherwise a separator could clash with
    // itself.
    bool existe = !KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PED_CODE FROM PARAM_EDITION_DA WHERE (CYC_CODE = " + Jet(l->CYC_CODE) +
                                                           ") AND (PED_NOM = " + Jet(nom) + Format(") AND (PED_CODE <> %d)", l->PED_CODE))
                       ->Eof();
    for (const TLigneSelectionDA& autre : FCopie) existe = existe || (autre.PED_CODE != l->PED_CODE && autre.CYC_CODE == l->CYC_CODE && autre.PED_NOM == nom);
    if (existe) {
      AfficherMessage(Format("Le nom d'intercalaire \"%s\" existe déjà, vous devez le modifier", nom.c_str()), mtWarning, mbOKSeul);
      // The row keeps its former title and options.
      g->item(ligne, 1)->setText(Q(Libelle(l->PED_NOM)));
      AfficherParametres(Note);
      return;
    }
    l->PED_NOM = nom;
    g->item(ligne, 3)->setText(Q(nom));
    g->item(ligne, 1)->setText(Q(Libelle(nom)));
  }
  l->PED_OPTIONS = options;
  g->item(ligne, 2)->setText(Q(options));
}

// Copies what the grid shows, ticks and positions from 0, into FCopie. Deplacer swaps rows in the
// grid alone, so this has to run before the grid is refilled from FCopie or the selection is
// saved, or the moves would be undone.
void TFormSelEditionDossierAnnuel::StockerOrdres(bool Note) {
  QTableWidget* g = Grille(Note);
  for (int i = 0; i < g->rowCount(); ++i)
    if (TLigneSelectionDA* l = LigneCopie(CodeLigne(Note, i))) {
      l->PED_INCLUS = g->item(i, 0)->checkState() == Qt::Checked;
      l->PED_ORDRE = i;
    }
}

void TFormSelEditionDossierAnnuel::SelectDeselect(int Index, bool AppelNote) {
  QTableWidget* g = Grille(AppelNote);
  if (g->rowCount() > 1) {
    // Signals are blocked, so the ticks are written to FCopie directly in the loop; the call at
    // the end then refreshes the parameters of the current row once.
    const QSignalBlocker bloque(g);
    for (int i = 0; i < g->rowCount(); ++i) {
      g->item(i, 0)->setCheckState(Index == 9 ? Qt::Checked : Qt::Unchecked);
      if (TLigneSelectionDA* l = LigneCopie(CodeLigne(AppelNote, i))) l->PED_INCLUS = Index == 9;
    }
  }
  EnregistrerLigne(AppelNote);
}

void TFormSelEditionDossierAnnuel::Deplacer(bool Note, int Sens) {
  // Written back while the row index and the grid still agree, before the rows change places.
  EnregistrerParametresLigneDA(Note);
  QTableWidget* g = Grille(Note);
  const int ligne = g->currentRow(), cible = ligne + Sens;
  if (ligne >= 0 && cible >= 0 && cible < g->rowCount()) {
    const QSignalBlocker bloque(g);
    for (int c = 0; c < g->columnCount(); ++c) {
      // Both items are taken out before either is put back: setItem deletes the item it replaces,
      // and an item still owned by the table cannot be inserted a second time.
      QTableWidgetItem* a = g->takeItem(ligne, c);
      QTableWidgetItem* b = g->takeItem(cible, c);
      g->setItem(ligne, c, b);
      g->setItem(cible, c, a);
    }
    // The current cell follows the moved row. As signals are blocked, the row index is set by hand
    // just below; the parameter box needs no refresh since it still shows the same entry.
    g->setCurrentCell(cible, 1);
    (Note ? FLigneNote : FLigneCycle) = cible;
  }
  if (g->currentItem() != nullptr) g->scrollToItem(g->currentItem(), QAbstractItemView::PositionAtCenter);
}

void TFormSelEditionDossierAnnuel::AjouterIntercalaire(bool Note) {
  if (!FIntercalairePossible) {
    AfficherMessage("Le paramétrage global du dossier annuel ne permet pas l'ajout d'intercalaire.", mtWarning, mbOKSeul);
    return;
  }
  QTableWidget* g = Grille(Note);
  if (g->rowCount() <= 1) return;
  if (!Note) {
    if (TabControlCycles->currentIndex() < 0) return;
    FCycleEnCours = FOnglets.at(static_cast<size_t>(TabControlCycles->currentIndex()));
  }
  const std::string section = Note ? "#" : FCycleEnCours;
  const auto existe = [&](const std::string& Nom) {
    return std::any_of(FCopie.begin(), FCopie.end(), [&](const TLigneSelectionDA& l) { return l.CYC_CODE == section && l.PED_NOM == Nom; });
  };
  const auto nomNumero = [&](int n) {
    return Note ? Format("Intercalaire N°%d", n) : Format("Intercalaire N°%d (cycle %s)", n, section.c_str());
  };
  const int nb = static_cast<int>(
      std::count_if(FCopie.begin(), FCopie.end(), [&](const TLigneSelectionDA& l) { return l.CYC_CODE == section && EstIntercalaire(l.PED_NOM); }));
  int numero = nb + 1;
  // The search starts after the number of existing separators and steps over names already in use:
  // with two separators, one of them named N°3, the new one becomes N°4. If no free number is
  // found up to 5000, the test that follows gives up without adding.
  for (int n = nb + 1; n <= 5000; ++n)
    if (!existe("#INTERCALAIRE/" + nomNumero(n))) {
      numero = n;
      break;
    }
  const std::string titre = nomNumero(numero), nom = "#INTERCALAIRE/" + titre;
  if (existe(nom)) return;
  EnregistrerParametresLigneDA(Note);
  // Brings the orders in FCopie in line with the grid rows, which the insertion below needs:
  // position is a row number and is compared with PED_ORDRE.
  StockerOrdres(Note);
  const int position = g->currentRow() + 1;
  // Makes room after the current row. With rows 0 to 4 and row 1 current, position is 2 and the
  // rows 2, 3 and 4 become 3, 4 and 5. Without a current row, position is 0 and the separator goes
  // to the top.
  for (TLigneSelectionDA& l : FCopie)
    if (l.CYC_CODE == section && l.PED_ORDRE >= position) ++l.PED_ORDRE;
  // A provisional code, counted downwards, identifies the row until it is saved.
  // SupprimerIntercalaire takes a code above 0 as the mark of a row that exists in the table.
  const int32_t code = --FCodeProvisoire;
  FCopie.push_back({code, section, nom, "INTERC=" + titre, position, true});
  RemplirGrille(Note);
  // RemplirGrille has gone back to the first row, so the new separator is found by its code and
  // made current; EnregistrerLigne then shows its title for editing.
  for (int i = 0; i < g->rowCount(); ++i)
    if (CodeLigne(Note, i) == code) {
      const QSignalBlocker bloque(g);
      g->setCurrentCell(i, 1);
    }
  EnregistrerLigne(Note);
}

void TFormSelEditionDossierAnnuel::SupprimerIntercalaire(bool Note) {
  QTableWidget* g = Grille(Note);
  const int ligne = g->currentRow();
  const int32_t code = CodeLigne(Note, ligne);
  TLigneSelectionDA* l = LigneCopie(code);
  if (l == nullptr || !EstIntercalaire(l->PED_NOM)) return;
  const std::string libelle = S(g->item(ligne, 1)->text());
  if (AfficherMessage(Format("Supprimer \"%s\"", libelle.c_str()), mtConfirmation, mbYesNo) != mrYes) return;
  // A name without a title part is completed with the displayed label to match the form in which
  // separators are named.
  const std::string nom = l->PED_NOM.find('/') != std::string::npos ? l->PED_NOM : l->PED_NOM + "/" + libelle;
  // The saved row goes by its code too: a title changed since the last save no longer names it.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM PARAM_EDITION_DA WHERE (CYC_CODE = " + Jet(l->CYC_CODE) + ") AND (PED_NOM = " + Jet(nom) + ")");
  // The deletion goes to the table straight away and is not undone by closing the window. A
  // provisional code has no row to delete there.
  if (code > 0) KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM PARAM_EDITION_DA WHERE PED_CODE = %d", code));
  // From here l no longer points to the deleted entry, so the code kept in its own variable is
  // used instead.
  std::erase_if(FCopie, [code](const TLigneSelectionDA& x) { return x.PED_CODE == code; });
  {
    // Without the blocker, the change of current row would call EnregistrerParametresLigneDA while
    // the box still shows the deleted separator, and its title could be written into the separator
    // that took its place.
    const QSignalBlocker bloque(g);
    g->removeRow(ligne);
    // The row that moved up becomes current, or the new last one when the last was deleted:
    // removing row 4 of 5 selects row 3.
    if (g->rowCount() > 0) g->setCurrentCell(std::min(ligne, g->rowCount() - 1), 1);
  }
  StockerOrdres(Note);
  EnregistrerLigne(Note);
}

QMenu* TFormSelEditionDossierAnnuel::PreparerMenuSelection(bool Note) {
  FMenuNote = Note;
  QTableWidget* g = Grille(Note);
  const int ligne = g->currentRow();
  const TLigneSelectionDA* l = LigneCopie(CodeLigne(Note, ligne));
  // The decision follows the grid's current row. A non-null entry also guarantees that the row
  // exists, so its label can be read below.
  const bool intercalaire = l != nullptr && EstIntercalaire(l->PED_NOM);
  MenuItemSupprimerIntercalaire->setVisible(intercalaire);
  if (intercalaire) MenuItemSupprimerIntercalaire->setText("Supprimer \"" + g->item(ligne, 1)->text() + "\"");
  return PopupMenuSelection;
}

void TFormSelEditionDossierAnnuel::ChangerOnglet(int Index) {
  // Qt sends -1 when no tab is left.
  if (Index < 0 || static_cast<size_t>(Index) >= FOnglets.size()) return;
  // The grid still holds the cycle being left, so its ticks, order and options are stored first.
  // Once FCycleEnCours has changed, RemplirGrille replaces the rows.
  StockerOrdres(false);
  EnregistrerParametresLigneDA(false);
  FCycleEnCours = FOnglets.at(static_cast<size_t>(Index));
  RemplirGrille(false);
  AdvColumnGridCycle->setFocus();
  LabelCycle->setText(Q(LibelleCycle(FCycleEnCours)));
}

void TFormSelEditionDossierAnnuel::EnregistrerSelectionDA() {
  StockerOrdres(true);
  // The cycle grid holds the current tab alone; the other cycles were stored in FCopie by
  // ChangerOnglet when their tab was left.
  StockerOrdres(false);
  // The qualifier is needed: inside the class the plain name finds this method and hides the
  // function of the namespace.
  kel::EnregistrerSelectionDA(FCopie, FFaits.JournalCaisse);
  // The rows made here now have their own codes: the copy is read again, so that a later saving (after a preview,
  // at closing) finds them instead of appending them once more.
  FCopie = LireSelectionDA();
  for (const bool note : {true, false}) {
    // RemplirGrille makes the first row current, so the user's row is noted beforehand and
    // restored, limited to the last row if there are now fewer. Row 0 needs no restoring.
    const int ligne = Grille(note)->currentRow();
    RemplirGrille(note);
    QTableWidget* g = Grille(note);
    if (ligne > 0 && g->rowCount() > 0) {
      {
        const QSignalBlocker bloque(g);
        g->setCurrentCell(std::min(ligne, g->rowCount() - 1), 1);
      }
      EnregistrerLigne(note);
    }
  }
}

void TFormSelEditionDossierAnnuel::EnregistrerParametresDA() {
  const std::vector<bool> stockes = LireParametresDA();
  bool different = false;
  std::string miseAJour, colonnes, valeurs;
  for (size_t i = 0; i < CheckBoxParametres.size(); ++i) {
    different = different || stockes[i] != CheckBoxParametres[i]->isChecked();
    const std::string v = CheckBoxParametres[i]->isChecked() ? "TRUE" : "FALSE";
    miseAJour += std::string(miseAJour.empty() ? "" : ", ") + ColonnesParametres[i] + " = " + v;
    colonnes += std::string(colonnes.empty() ? "" : ", ") + ColonnesParametres[i];
    valeurs += std::string(valeurs.empty() ? "" : ", ") + v;
  }
  // Nothing is written when the boxes match what is stored. A dossier without a settings row reads
  // as all unticked, so it gets a row only once a box is ticked.
  if (!different) return;
  // A dossier without its settings row gets one, as editing an empty table appends.
  if (KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS N FROM PARAMETRE")->FieldByName("N").AsInteger() == 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO PARAMETRE (" + colonnes + ") VALUES (" + valeurs + ")");
  else
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE SET " + miseAJour);
}

// accept and reject both end in QDialog's done, so leaving with Fermer saves the selection as
// well; the window has no way out that discards changes.
void TFormSelEditionDossierAnnuel::done(int Resultat) {
  // If the window was never loaded, its grids and boxes hold no data of the dossier and must not
  // be saved over it. An error while saving is shown and the closing goes on, so the cleaning
  // below still takes place.
  if (FCharge) {
    try {
      EnregistrerParametresLigneDA(true);
      EnregistrerParametresLigneDA(false);
      EnregistrerSelectionDA();
      if (ComboBoxStyle->currentIndex() < 0) CheckBoxStyle->setChecked(false);
      EnregistrerParametresDA();
    } catch (const std::exception& e) {
      AfficherMessage(e.what(), mtError, mbOKSeul);
    }
  }
  FCharge = false;
  // The requested cycle is valid for one opening; left in place, it would restrict the bounds of
  // the next one too.
  FCycleEdition.clear();
  std::error_code ec;
  // The files of the various previews are kept until the window closes. With the error code, a
  // file already gone or still in use does not throw, and the loop carries on with the next.
  for (const std::string& f : SL_Fichiers) std::filesystem::remove(f, ec);
  SL_Fichiers.clear();
  TFicheBDD::done(Resultat);
}

}  // namespace kel
