// The windows of the domestic consumption taxes (see F_AsTIC.h).
#include "yearend/tic/qt/F_AsTIC.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "edi/qt/F_EDIPAYE.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "data/U_KELTable.h"
#include "reports/RemplacerDieseEtats.h"

namespace kel {

namespace {

// Gives the consumption taxes their two windows: a settings dialog for energies, accounts and
// journal, and an assistant that generates, previews, deletes and books declarations. In the
// assistant FLignes holds the year's declarations, FLigne the index of the current one and
// FProvisions the figures being edited; leaving a row saves those figures, then panels and buttons
// are refreshed. FEnregistrerNm1 is the guard that keeps values set by the program from being
// computed or saved as if typed. FPrefixe must be set before a preview opens, because the hooks
// installed in the constructor use it to reach the declaration's cells.
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
QString Montant(Currency M) { return U(KELFormater::Nombre(M, ktcMonnetaire)); }

QPushButton* Bouton(const char* Texte, const char* Nom, QWidget* Parent, QBoxLayout* Ligne) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  // In a Qt dialog push buttons are auto-default, and Enter typed in a field would click one of
  // them. Line may be null, for a button placed by its caller.
  b->setAutoDefault(false);
  if (Ligne) Ligne->addWidget(b);
  return b;
}

// A cell of TIC_CERFA: its text and amount, none when the row is missing.
struct TCelluleTIC {
  std::string Texte;
  Currency Valeur;
};
// Two cases stay distinct: no row gives nullopt, a row with a null amount gives a zero Valeur.
// GenererDeclaration relies on this when it tests that a cell exists without reading it.
std::optional<TCelluleTIC> Cellule(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIC_TEXTE, TIC_VALEUR FROM TIC_CERFA WHERE TIC_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  if (q->Eof()) return std::nullopt;
  return TCelluleTIC{q->FieldByName("TIC_TEXTE").AsString(),
                     q->FieldByName("TIC_VALEUR").IsNull() ? Currency() : q->FieldByName("TIC_VALEUR").AsCurrency()};
}

bool Booleen(TKELQuery& Q, const char* Champ) { return !Q.FieldByName(Champ).IsNull() && Q.FieldByName(Champ).AsBoolean(); }

// The page of the year folder, whatever the case of its name; "" when it is not there.
std::string PageFormulaire(int Annee, const std::string& Page) {
  const std::string chemin = ParametrageCommun().RepEtat + "/" + std::to_string(Annee) + "/" + Page;
  // With an error code, exists answers false on an unreadable path instead of throwing, so the
  // page simply counts as absent.
  std::error_code ec;
  if (std::filesystem::exists(chemin, ec)) return chemin;
  const std::string trouve = KELFichier::TrouverSansCasse(chemin);
  return !trouve.empty() && std::filesystem::exists(trouve, ec) ? trouve : std::string();
}

// The first of the year and the three before whose folder holds the first 2040-TIC page; 0 when none.
int AnneeFormulaire(int Annee) {
  // Newest first: for 2026 the folders 2026, 2025, 2024 and 2023 are tried in that order, and the
  // first page of the form stands for the whole set.
  for (int a = Annee; a >= Annee - 3; --a)
    if (!PageFormulaire(a, "2040TIC1.VRE").empty()) return a;
  return 0;
}

}  // namespace

// ---- Settings ---------------------------------------------------------------------------------------------------

TFormAsTICParam::TFormAsTICParam(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsTICParam");
  setWindowTitle(U("Paramètres de la taxe intérieure de consommation"));
  auto* principal = new QVBoxLayout(this);
  auto* perimetre = new QGroupBox(U("Périmètre"), this);
  auto* lp = new QHBoxLayout(perimetre);
  CheckBoxElect = new QCheckBox(U("Électricité"), perimetre);
  CheckBoxElect->setObjectName("CheckBoxElect");
  CheckBoxGaz = new QCheckBox(U("Gaz naturel"), perimetre);
  CheckBoxGaz->setObjectName("CheckBoxGaz");
  CheckBoxCharbon = new QCheckBox(U("Charbon"), perimetre);
  CheckBoxCharbon->setObjectName("CheckBoxCharbon");
  for (QCheckBox* c : {CheckBoxElect, CheckBoxGaz, CheckBoxCharbon}) lp->addWidget(c);
  principal->addWidget(perimetre);
  auto* comptes = new QGroupBox(U("Comptes"), this);
  auto* lc = new QVBoxLayout(comptes);
  // The three arrays run in parallel and their index is also that of Comptes: a new account needs
  // an entry in each of them and a larger Comptes.
  const char* titres[3] = {"Compte de charge", "Compte de charge à payer", "Autre impôts, taxes et versements assimilés"};
  const char* colonnes[3] = {"TIC_PARAM_CPT_CHARGE", "TIC_PARAM_CPT_CHARGE_APAYER", "TIC_PARAM_AUTRE_IMPOT"};
  const char* noms[3] = {"GroupBoxCharge", "GroupBoxAPayer", "GroupBoxAutreImpot"};
  for (size_t i = 0; i < 3; ++i) {
    Comptes[i] = new TGroupBoxChoixCptORI(titres[i], ReglageCompteNPC("TIC_PARAM", colonnes[i], "TIC_UTIL_NPC"), comptes);
    Comptes[i]->setObjectName(noms[i]);
    lc->addWidget(Comptes[i]);
  }
  BitBtnCptDefaut = Bouton("&Rétablir les comptes par défaut", "BitBtnCptDefaut", comptes, lc);
  principal->addWidget(comptes);
  auto* journal = new QGroupBox(U("Journal (OD)"), this);
  auto* lj = new QHBoxLayout(journal);
  lj->addWidget(new QLabel(U("Code journal : "), journal));
  DBEditJournal = new QLineEdit(journal);
  DBEditJournal->setObjectName("DBEditJournal");
  // Read-only, so that a code comes only from the stored row or from the chooser, which lists the
  // journals of nature 4.
  DBEditJournal->setReadOnly(true);
  lj->addWidget(DBEditJournal);
  BitBtnChoixJournal = Bouton("...", "BitBtnChoixJournal", journal, lj);
  principal->addWidget(journal);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnOK = Bouton("&Ok", "BitBtnOK", this, bas);
  BitBtnAnnuler = Bouton("&Annuler", "BitBtnAnnuler", this, bas);
  principal->addLayout(bas);
  connect(BitBtnChoixJournal, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoixJournalClick(); }); });
  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] {
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir rétablir les comptes par défaut ?", mtWarning, mbYesNo) != mrYes) return;
    for (TGroupBoxChoixCptORI* b : Comptes) b->RetablirCptDefaut();
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OKClick(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormAsTICParam::ShowModal() { return ExecuterModal(*this); }

// The fields are loaded when the window is shown, not in the constructor, so they reflect the
// settings at that moment.
void TFormAsTICParam::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    for (TGroupBoxChoixCptORI* b : Comptes) b->Charger();
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIC_PARAM_PERI_ELECT, TIC_PARAM_PERI_GAZ, TIC_PARAM_PERI_CHARBON, TIC_PARAM_JNL FROM TIC_PARAM");
    // Without a settings row the three boxes are unticked and the journal is empty.
    const bool ligne = !q->Eof();
    CheckBoxElect->setChecked(ligne && Booleen(*q, "TIC_PARAM_PERI_ELECT"));
    CheckBoxGaz->setChecked(ligne && Booleen(*q, "TIC_PARAM_PERI_GAZ"));
    CheckBoxCharbon->setChecked(ligne && Booleen(*q, "TIC_PARAM_PERI_CHARBON"));
    DBEditJournal->setText(ligne ? U(Trim(q->FieldByName("TIC_PARAM_JNL").AsString())) : QString());
    // Picture of what was loaded, taken once the fields are filled: OKClick compares the fields
    // with it and writes only the columns that differ.
    FAffiches = {CheckBoxElect->isChecked(), CheckBoxGaz->isChecked(), CheckBoxCharbon->isChecked(), DBEditJournal->text()};
  });
}

void TFormAsTICParam::ChoixJournalClick() {
  TKELQuery q;
  q.SetDatabaseName("DB_D_COMPTA");
  q.SetSQL("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 4 ORDER BY JNL_CODE");
  q.Open();
  q.Fields()[0]->SetDisplayLabel("Code journal");
  q.Fields()[1]->SetDisplayLabel("Libellé journal");
  // The chooser works on a temporary edit, so a cancelled choice leaves the journal on display as
  // it was.
  QLineEdit choix;
  choix.setText(DBEditJournal->text());
  if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Code journal", ecUpperCase, 4)) return;
  DBEditJournal->setText(U(Trim(choix.text().toStdString())));
}

void TFormAsTICParam::OKClick() {
  for (TGroupBoxChoixCptORI* b : Comptes) b->Enregistrer();
  // The scope and the journal go to the dossier's row, made when the dossier has none; of a row it has, only what the
  // user changed is written: a column nobody filled stays empty.
  const bool nouvelle = KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM TIC_PARAM") == 0;
  // This insert only makes the row exist: nouvelle then forces the three scope columns and the
  // journal into the update below.
  if (nouvelle) KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TIC_PARAM (TIC_PARAM_JNL) VALUES ('')");
  const std::pair<const char*, QCheckBox*> cases[] = {
      {"TIC_PARAM_PERI_ELECT", CheckBoxElect}, {"TIC_PARAM_PERI_GAZ", CheckBoxGaz}, {"TIC_PARAM_PERI_CHARBON", CheckBoxCharbon}};
  // Same order as cases: index i of one is compared with index i of the other.
  const bool affichees[] = {FAffiches.Elect, FAffiches.Gaz, FAffiches.Charbon};
  const KELValSQL& v = KELValSQLJet::Instance();
  std::string colonnes;
  // The separator goes in only from the second assignment on: changing gas and coal gives two
  // assignments joined by one comma.
  const auto ajouter = [&colonnes](const std::string& Affectation) { colonnes += (colonnes.empty() ? "" : ", ") + Affectation; };
  for (size_t i = 0; i < 3; ++i)
    if (nouvelle || cases[i].second->isChecked() != affichees[i])
      ajouter(std::string(cases[i].first) + " = " + v.Booleen(cases[i].second->isChecked()));
  if (nouvelle || DBEditJournal->text() != FAffiches.Journal)
    ajouter("TIC_PARAM_JNL = " + v.Texte(Trim(DBEditJournal->text().toStdString())));
  // No filter, since the table is used as the dossier's single settings row. When nothing changed,
  // colonnes is empty and no statement is sent, as an UPDATE without assignment would be invalid.
  if (!colonnes.empty()) KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TIC_PARAM SET " + colonnes);
  done(mrOk);
}

// ---- Assistant --------------------------------------------------------------------------------------------------

TFormAsTIC::~TFormAsTIC() = default;

namespace {
// A months edit left empty counts 0 months.
class TSpinMois : public QSpinBox {
public:
  explicit TSpinMois(QWidget* Parent) : QSpinBox(Parent) {}
  // Qt calls fixup when editing ends on text that is not acceptable. Turning a blank field into
  // "0" makes it valid, where the default correction would bring the previous number back.
  void fixup(QString& Texte) const override {
    if (Texte.trimmed().isEmpty()) Texte = QStringLiteral("0");
    else QSpinBox::fixup(Texte);
  }
};
}  // namespace

TFormAsTIC::TFormAsTIC(QWidget* Parent)
    : TFicheBDD(Parent), FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  setObjectName("FormAsTIC");
  auto* principal = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  const auto groupe = [&](const char* Titre, QComboBox*& C, const char* Nom) {
    auto* g = new QGroupBox(U(Titre), this);
    auto* l = new QHBoxLayout(g);
    C = new QComboBox(g);
    C->setObjectName(Nom);
    l->addWidget(C);
    haut->addWidget(g);
  };
  groupe("Année de déclaration", ComboBoxAnnee, "ComboBoxAnnee");
  groupe("Choix de la périodicité", ComboBoxPeriodicite, "ComboBoxPeriodicite");
  groupe("Choix de la période", ComboBoxPeriode, "ComboBoxPeriode");
  // Periodicite and ComboBoxAnneeChange rely on these positions: 0 monthly, 1 quarterly, 2 annual.
  ComboBoxPeriodicite->addItems({U("Mensuelle"), U("Trimestrielle"), U("Annuelle")});
  BitBtnGeneration = Bouton("Génération", "BitBtnGeneration", this, haut);
  principal->addLayout(haut);
  DBGrid = new QTableWidget(0, 3, this);
  DBGrid->setObjectName("DBGrid");
  DBGrid->setHorizontalHeaderLabels({U("Période"), U("A payer"), U("Excedent")});
  DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid->verticalHeader()->hide();
  principal->addWidget(DBGrid, 1);
  // In each of these arrays index 0 is the previous year and index 1 the selected one, a
  // convention CalculerProrata and AfficherProvisions share.
  for (size_t i = 0; i < 2; ++i) {
    PanelProvision[i] = new QWidget(this);
    PanelProvision[i]->setObjectName(i == 0 ? "PanelProvisionNm1" : "PanelProvision");
    auto* l = new QHBoxLayout(PanelProvision[i]);
    LabelProvision[i] = new QLabel(PanelProvision[i]);
    EditBase[i] = new TEditMonnaie(PanelProvision[i]);
    EditBase[i]->setReadOnly(true);
    EditBase[i]->setEnabled(i == 1);
    SpinMois[i] = new TSpinMois(PanelProvision[i]);
    // Both fields start on a 12-month base; AfficherProvisions lowers the maximum of the selected
    // year's field to 3 for a quarterly row.
    SpinMois[i]->setRange(0, 12);
    SpinMois[i]->setValue(12);
    LabelMois[i] = new QLabel("/ 12 mois", PanelProvision[i]);
    EditResultat[i] = new TEditMonnaie(PanelProvision[i]);
    EditResultat[i]->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelProvision[i], EditBase[i], SpinMois[i], LabelMois[i], EditResultat[i]}) l->addWidget(w);
    PanelProvision[i]->hide();
    principal->addWidget(PanelProvision[i]);
    // Connected after the initial setValue, so that building the window computes no prorata. The
    // index is captured by value, as the loop variable is gone when the signal arrives.
    connect(SpinMois[i], qOverload<int>(&QSpinBox::valueChanged), this, [this, i](int) { CalculerProrata(static_cast<int>(i)); });
  }
  auto* ecritures = new QHBoxLayout;
  CBoutonListeEcriture = Bouton("&Ecriture", "CBoutonListeEcriture", this, ecritures);
  BitBtnVisuEcr = Bouton("&Visu. écr", "BitBtnVisuEcr", this, ecritures);
  BitBtnSuppEcr = Bouton("S&uppr écr.", "BitBtnSuppEcr", this, ecritures);
  CBoutonListeEditions = Bouton("Editions", "CBoutonListeEditions", this, ecritures);
  ecritures->addStretch();
  principal->addLayout(ecritures);
  auto* bas = new QHBoxLayout;
  BitBtnParametre = Bouton("&Paramètres...", "BitBtnParametre", this, bas);
  XPBitBtnGenerationEDI = Bouton("EDI-Paiement", "XPBitBtnGenerationEDI", this, bas);
  bas->addStretch();
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this, bas);
  principal->addLayout(bas);
  auto* menuEcr = new QMenu(this);
  MenuItemCreation = menuEcr->addAction(U("Créer les écritures... "));
  MenuItemRapprochement = menuEcr->addAction(U("Rapprochement..."));
  CBoutonListeEcriture->setMenu(menuEcr);
  auto* menuEd = new QMenu(this);
  MenuItemDeclaration = menuEd->addAction(U("&Déclaration 2040-TIC"));
  MenuItemRemb = menuEd->addAction(U("Dé&claration 2040-Remb"));
  CBoutonListeEditions->setMenu(menuEd);
  auto* popup = new QMenu(this);
  PopupModifier = popup->addAction(U("&Modifier"));
  PopupSupprimer = popup->addAction(U("&Supprimer"));
  PopupApercu = popup->addAction(U("&Aperçu..."));
  DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  // A table is a scroll area and gives this position in its viewport's coordinates; mapped from
  // the table itself, the menu would open shifted by the header's height.
  connect(DBGrid, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& P) { popup->popup(DBGrid->viewport()->mapToGlobal(P)); });

  // Runs each handler through ExecuterActionFenetre. F is copied into both lambdas because garde's
  // own argument ends with the constructor.
  const auto garde = [this](auto F) { return [this, F] { ExecuterActionFenetre([this, F] { F(*this); }); }; };
  // activated fires on the user's choice only: the setCurrentIndex calls made by this window do
  // not come back into the handlers.
  connect(ComboBoxAnnee, qOverload<int>(&QComboBox::activated), this, garde([](TFormAsTIC& F) { F.ComboBoxAnneeChange(); }));
  connect(ComboBoxPeriodicite, qOverload<int>(&QComboBox::activated), this, garde([](TFormAsTIC& F) { F.ComboBoxPeriodiciteChange(); }));
  // The flags are, in order: generate, 2040-TIC pages, refund pages, take the period from the
  // current row. The button works on the period of the combo boxes, hence the last false; the
  // menus work on the row.
  connect(BitBtnGeneration, &QPushButton::clicked, this, garde([](TFormAsTIC& F) { F.GenererDeclaration(true, true, false, false); }));
  connect(PopupModifier, &QAction::triggered, this, garde([](TFormAsTIC& F) { F.GenererDeclaration(true, true, true, true); }));
  connect(MenuItemDeclaration, &QAction::triggered, this, garde([](TFormAsTIC& F) { F.GenererDeclaration(false, true, false, true); }));
  connect(MenuItemRemb, &QAction::triggered, this, garde([](TFormAsTIC& F) { F.GenererDeclaration(false, false, true, true); }));
  connect(PopupApercu, &QAction::triggered, this, garde([](TFormAsTIC& F) {
            // The row preview adds the refund pages when the row has an excess above 0, whereas
            // the Editions menu opens each form on its own.
            const TLigneTIC* l = F.LigneCourante();
            F.GenererDeclaration(false, true, l && l->Excedent > Currency(), true);
          }));
  connect(PopupSupprimer, &QAction::triggered, this, garde([](TFormAsTIC& F) { F.SupprimerDeclaration(); }));
  connect(MenuItemCreation, &QAction::triggered, this, garde([](TFormAsTIC& F) {
            // Set before the wait window starts, as its handler takes no argument and reads this
            // member to choose between creating and reconciling.
            F.EcritureAGen = true;
            F.LancerAttenteEcriture();
          }));
  connect(MenuItemRapprochement, &QAction::triggered, this, garde([](TFormAsTIC& F) {
            F.EcritureAGen = false;
            F.LancerAttenteEcriture();
          }));
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, garde([](TFormAsTIC& F) { F.VisuEcrClick(); }));
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, garde([](TFormAsTIC& F) { F.SuppEcrClick(); }));
  connect(XPBitBtnGenerationEDI, &QPushButton::clicked, this, garde([](TFormAsTIC& F) { F.EDIPaiementClick(); }));
  connect(BitBtnParametre, &QPushButton::clicked, this, garde([](TFormAsTIC& F) {
            TFormAsTICParam p(&F);
            p.ShowModal();
          }));
  connect(DBGrid, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) {
    ExecuterActionFenetre([this, Ligne] { Selectionner(Ligne); });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  TPrevisualisation& p = *FPrevisualisation;
  p.SetZoom(67);
  p.FctCode = "RTIC";
  p.Moniteur().ModeInteraction = false;
  // The "#" of the pages' keys and formulas stand for the declaration's prefix.
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) {
    RemplacerDieseEtats(M.ListeImpressionVRE(), FPrefixe);
  };
  // The pages' computed results ("REPORT=", "REPORNA=") go back into the declaration's cells.
  p.Moniteur().SurApresChargement = [this](TFormPrev& M) {
    PourChaqueComposantEtats(M.ListeImpressionVRE(), [this](TCComposant& Composant, int) {
      auto* calcul = dynamic_cast<TCCalcul*>(&Composant);
      if (calcul == nullptr) return;
      // Only computed fields whose code carries one of the two marks are hooked; the others return
      // below and write nothing to the cells.
      const bool report = calcul->Code().find("REPORT=") != std::string::npos, na = calcul->Code().find("REPORNA=") != std::string::npos;
      if (!report && !na) return;
      calcul->SurCalculer = [this, na](TCChampDynamique& Champ) {
        // The table is opened at the first result to report and kept for the next ones, so a page
        // with many computed fields does not reopen it each time.
        if (!FTableCerfa) FTableCerfa = KELBdd::CreerTable("DB_D_REVISION", "TIC_CERFA", "PrimaryKey");
        if (na) EnregistrerReportNA(Champ, *FTableCerfa, "TIC_CODE", FPrefixe);
        else EnregistrerReport(Champ, *FTableCerfa, "TIC_CODE", FPrefixe);
      };
    });
  };
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDP, B.Instructions, AnneeSelection(), FinExercice()); });
  };
  p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) { RemplirChampDossierORI(Champ); };
  MontrerApercu = [](TPrevisualisation& A) {
    A.Previsualiser();
    A.RafraichirEtats();
  };
  MontrerEDIPAYE = [](TFormEDIPAYE& E) { E.AfficherFeuilleEDIPAYE(); };
  resize(640, 520);
  ApresCreation();
}

bool TFormAsTIC::AfficherFeuille() {
  // The revision settings are checked first, since the gate and the window's title both use the
  // revision date.
  if (!VerifierParametresRevision()) return false;
  const std::string refus = PorteTIC(DebutExercice(), FinExercice(), DateRevision());
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return false;
  }
  Preparer();
  ExecuterModal(*this);
  // True means that the window was shown, whatever the user did in it; false means a refusal
  // before it opened.
  return true;
}

void TFormAsTIC::Preparer() {
  setWindowTitle(U("Taxes Intérieures de Consommation (TIC) au " + DateToStr(DateRevision())));
  const TAnneesTIC a = AnneesTIC(DebutExercice(), FinExercice());
  {
    // Adding the first item to an empty combo box moves its index by itself: signals are held back
    // until the final year is selected.
    const QSignalBlocker bloque(ComboBoxAnnee);
    ComboBoxAnnee->clear();
    for (int y : a.Annees) ComboBoxAnnee->addItem(QString::number(y), y);
    // When the start year is not listed, findData gives -1: nothing is selected and AnneeSelection
    // returns 0.
    ComboBoxAnnee->setCurrentIndex(ComboBoxAnnee->findData(a.Selection));
  }
  ComboBoxAnneeChange();
}

int TFormAsTIC::AnneeSelection() const { return ComboBoxAnnee->currentIndex() >= 0 ? ComboBoxAnnee->currentData().toInt() : 0; }

char TFormAsTIC::Periodicite() const {
  switch (ComboBoxPeriodicite->currentIndex()) {
    case 0: return 'M';
    case 2: return 'A';
    // Index 1, and also a combo box without selection.
    default: return 'T';
  }
}

// The pointer goes into FLignes and dies when ChargerListe replaces the rows: take it again after
// a reload, and copy beforehand the values needed later, as GenererDeclaration does.
const TLigneTIC* TFormAsTIC::LigneCourante() const {
  return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(FLigne)] : nullptr;
}

void TFormAsTIC::ComboBoxAnneeChange() {
  // Comes before ChargerListe, which replaces the rows and, through AfficherProvisions, the
  // figures typed so far.
  EnregistrerProvisions();
  const int annee = AnneeSelection();
  XPBitBtnGenerationEDI->setEnabled(annee <= MillesimeEtats("2050-1") && !ConnexionCollaborateur().AccesClientComptaEntWeb());
  ChargerListe();
  // The periodicity of the year's declarations; quarterly without any.
  const TLigneTIC* l = LigneCourante();
  ComboBoxPeriodicite->setCurrentIndex(l == nullptr ? 1 : l->Periodicite == 'M' ? 0 : l->Periodicite == 'A' ? 2 : 1);
  // Called by hand because setCurrentIndex does not emit activated; the period list would
  // otherwise keep the names of the former periodicity.
  ComboBoxPeriodiciteChange();
}

void TFormAsTIC::ComboBoxPeriodiciteChange() {
  const char p = Periodicite();
  ComboBoxPeriode->clear();
  for (const std::string& n : PeriodesTIC(p)) ComboBoxPeriode->addItem(U(n));
  // Proposes the period to declare next: after quarterly rows up to June, index 2, Septembre. An
  // empty list passes 0, which gives the first period.
  ComboBoxPeriode->setCurrentIndex(PeriodeSuivanteTIC(p, FLignes.empty() ? 0 : FLignes.back().Mois));
  AfficherProvisions();
  MajBoutons();
}

void TFormAsTIC::ChargerListe() {
  // While the guard is down, CalculerProrata and EnregistrerProvisions return at once, so the
  // figures of the old list cannot be saved on a row of the new one.
  FEnregistrerNm1 = false;
  FLignes = ListeTIC(AnneeSelection());
  FLigne = -1;
  {
    // Resizing the grid and setting its current cell would otherwise call Selectionner while
    // FLignes and FLigne are still being matched to it.
    const QSignalBlocker bloque(DBGrid);
    DBGrid->setRowCount(static_cast<int>(FLignes.size()));
    for (int r = 0; r < DBGrid->rowCount(); ++r) {
      const TLigneTIC& l = FLignes[static_cast<size_t>(r)];
      DBGrid->setItem(r, 0, new QTableWidgetItem(U(Format("%02d/%d", l.Mois, l.Annee))));
      DBGrid->setItem(r, 1, new QTableWidgetItem(Montant(l.APayer)));
      DBGrid->setItem(r, 2, new QTableWidgetItem(Montant(l.Excedent)));
      for (int k : {1, 2}) DBGrid->item(r, k)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!FLignes.empty()) {
      // The rows come in month order, so the last one is the latest declaration of the year.
      FLigne = static_cast<int>(FLignes.size()) - 1;
      DBGrid->setCurrentCell(FLigne, 0);
    }
  }
  // A year with declarations keeps their periodicity; it can be chosen again once the list is
  // empty.
  ComboBoxPeriodicite->setEnabled(FLignes.empty());
  FEnregistrerNm1 = true;
  AfficherProvisions();
  MajBoutons();
}

void TFormAsTIC::Selectionner(int Ligne) {
  // The grid also signals a move from one column to another on the same row, which must neither
  // save nor reload anything.
  if (Ligne == FLigne) return;
  // Must precede the change of FLigne: the figures on display belong to the row being left, and
  // EnregistrerProvisions writes them to the current one.
  EnregistrerProvisions();
  FLigne = Ligne;
  AfficherProvisions();
  MajBoutons();
}

void TFormAsTIC::AfficherProvisions() {
  const int annee = AnneeSelection();
  FProvisions = ProvisionsTIC(LigneCourante(), annee, DebutExercice(), FinExercice(), DateRevision());
  // The guard is lowered while the fields are filled, then put back as found. setValue on the
  // months would otherwise run CalculerProrata and replace the stored result with a fresh
  // computation.
  const bool chargement = FEnregistrerNm1;
  FEnregistrerNm1 = false;
  LabelProvision[0]->setText(U(Format("Provision %d", annee - 1)));
  LabelProvision[1]->setText(U(Format("Provision %d", annee)));
  PanelProvision[0]->setVisible(FProvisions.ProvisionNm1);
  PanelProvision[1]->setVisible(FProvisions.Provision);
  // The maximum comes before the value: going from a quarterly row to an annual one, 10 months
  // would be cut to 3 if the old limit still held.
  SpinMois[1]->setMaximum(FProvisions.NbMoisFixe);
  LabelMois[1]->setText(U(Format("/ %d mois", FProvisions.NbMoisFixe)));
  EditBase[0]->SetMontant(FProvisions.BaseNm1);
  EditBase[1]->SetMontant(FProvisions.Base);
  // This field keeps its maximum of 12, since the previous year's figure comes from a December
  // declaration counted over 12 months.
  SpinMois[0]->setValue(FProvisions.MoisNm1);
  SpinMois[1]->setValue(FProvisions.Mois);
  EditResultat[0]->SetMontant(FProvisions.ResultatNm1);
  EditResultat[1]->SetMontant(FProvisions.Resultat);
  FEnregistrerNm1 = chargement;
}

void TFormAsTIC::CalculerProrata(int Index) {
  if (!FEnregistrerNm1) return;
  const bool nm1 = Index == 0;
  const Currency base = nm1 ? FProvisions.BaseNm1 : FProvisions.Base;
  const int mois = SpinMois[static_cast<size_t>(Index)]->value();
  // The previous year always counts over 12 months, the selected one over 3 or 12: with a base of
  // 1200, 2 months give 200 on an annual row and 800 on a quarterly one.
  const Currency r = ProrataTIC(base, mois, nm1 ? 12 : FProvisions.NbMoisFixe);
  EditResultat[static_cast<size_t>(Index)]->SetMontant(r);
  // The result stays in FProvisions; the database is written later by EnregistrerProvisions, when
  // the row is left, used or the window closes.
  if (nm1) {
    FProvisions.MoisNm1 = mois;
    FProvisions.ResultatNm1 = r;
  } else {
    FProvisions.Mois = mois;
    FProvisions.Resultat = r;
  }
}

void TFormAsTIC::EnregistrerProvisions() {
  const TLigneTIC* l = LigneCourante();
  // Nothing is written while the window fills itself, without a current row, or when neither
  // provision line is shown.
  if (!FEnregistrerNm1 || l == nullptr || (!FProvisions.Provision && !FProvisions.ProvisionNm1)) return;
  EnregistrerProvisionsTIC(*l, AnneeSelection(), FProvisions);
  // The saved figures are copied into the loaded row, because AfficherProvisions and
  // PreparerEcritureTIC read them there without a new query. The previous year's need no copy:
  // ProvisionsTIC reads them from the table each time.
  if (FProvisions.Provision) {
    TLigneTIC& m = FLignes[static_cast<size_t>(FLigne)];
    m.ProrataMois = FProvisions.Mois;
    m.Provision = FProvisions.Resultat;
  }
}

void TFormAsTIC::MajBoutons() {
  const TLigneTIC* l = LigneCourante();
  const bool plage = l != nullptr && EcritureEnPlageTIC(*l, DebutExercice(), DateRevision());
  CBoutonListeEcriture->setEnabled(plage);
  // plage comes first: it is false when there is no row, which keeps l from being followed when
  // null, and it spares the search for rows outside the range.
  BitBtnVisuEcr->setEnabled(plage && ChercherEcritureParReference(ReferenceEcrTIC(l->Annee, l->Mois), true) > 0);
  BitBtnSuppEcr->setEnabled(BitBtnVisuEcr->isEnabled());
  CBoutonListeEditions->setEnabled(l != nullptr);
  for (QAction* a : {PopupModifier, PopupSupprimer, PopupApercu}) a->setEnabled(l != nullptr);
  if (l != nullptr) {
    // The refund pages are added up to 2024 only, so later rows hide their menu entry; an earlier
    // one shows it when its excess is above 0.
    if (l->Annee > 2024) {
      MenuItemRemb->setVisible(false);
    } else if (const std::optional<TCelluleTIC> c = Cellule(PrefixeTIC(l->Annee, l->Mois) + "_TICFE_RBST")) {
      MenuItemRemb->setVisible(c->Valeur > Currency());
    }
  }
}

// With Generer, makes or completes the declaration's cells, shows its pages with the modification
// sheet, then reloads the list. Without it, shows the pages of the current row and leaves the list
// alone. DepuisLigne takes year, month and periodicity from the row instead of the combo boxes.
void TFormAsTIC::GenererDeclaration(bool Generer, bool PagesTIC, bool PagesRemb, bool DepuisLigne) {
  const TLigneTIC* l = LigneCourante();
  if (DepuisLigne && l == nullptr) return;
  // Saved now because the reload at the end reads the prorata figures back from the database.
  EnregistrerProvisions();
  const int annee = DepuisLigne ? l->Annee : AnneeSelection();
  const char periodicite = DepuisLigne ? l->Periodicite : Periodicite();
  int mois = 12;
  if (DepuisLigne) {
    mois = l->Mois;
  } else {
    // The combo box shows the names of PeriodesTIC, so its index picks the end month here:
    // quarterly index 1 gives 6. Without a selection mois keeps 12.
    const std::vector<int> m = MoisPeriodesTIC(periodicite);
    const int i = ComboBoxPeriode->currentIndex();
    if (i >= 0 && i < static_cast<int>(m.size())) mois = m[static_cast<size_t>(i)];
  }
  // Set before the pages load: the preview's hooks replace "#" by it and report the results under
  // it.
  FPrefixe = PrefixeTIC(annee, mois);
  const std::string periode = Format("%02d/%d", mois, annee);
  // The question is put only when the declaration exists. Answering no leaves before anything is
  // written to its cells.
  if (Generer && DeclarationExisteTIC(annee, mois) &&
      KelMessageDlg::Afficher("Attention il existe déjà une déclaration au " + periode + ".\r\nEtes-vous sûr de vouloir regénérer ?", mtWarning,
                              mbYesNo) != mrYes)
    return;
  int formulaire = 0;
  // A generation, or the display of a declaration of 2025 and later that has an "_ETP_QTE16" cell,
  // searches the year folders. Other displays take the 2024 pages. Only the cell's presence
  // counts, not its content.
  if (Generer || (annee >= 2025 && Cellule(FPrefixe + "_ETP_QTE16"))) formulaire = AnneeFormulaire(annee);
  else formulaire = 2024;
  if (formulaire == 0) {
    KelMessageDlg::Afficher("Il n'y a pas d'année correspondante pour le formulaire 2040-TIC.", mtWarning, mbOKSeul);
    return;
  }
  // A generation on another year's pages needs the user's consent: declaring 2026 with only the
  // 2025 folder present asks first.
  if (Generer && formulaire != annee &&
      KelMessageDlg::Afficher(Format("Le formulaire 2040-TIC au titre de l'année  %d n'est pas encore disponible.\r\n"
                                     "Voulez-vous utiliser celui de l'année précédente ?",
                                     annee),
                              mtWarning, mbYesNo) != mrYes)
    return;
  if (Generer) {
    std::vector<std::string> codes;
    for (int n = 1; n <= 4; ++n) {
      const std::string page = PageFormulaire(formulaire, Format("2040TIC%d.VRE", n));
      // A page missing from the folder adds no cell codes; the pages found still give theirs.
      if (page.empty()) continue;
      TStringList rubriques;
      ListerRubriquesEtat(page, rubriques, false);
      for (const std::string& r : rubriques) {
        // The cell code is what follows the first ';', or the whole text when there is none.
        const size_t p = r.find(';');
        codes.push_back(p == std::string::npos ? r : r.substr(p + 1));
      }
    }
    // Comes before the preview, so that the pages find their cells, period dates and energy ticks
    // already in TIC_CERFA.
    GenererDeclarationTIC(annee, mois, periodicite, codes,
                          DatesPeriodeTIC(annee, mois, periodicite, ArretActiviteTIC(), DateRevision(), FinExercice()));
  }
  TPrevisualisation& p = *FPrevisualisation;
  p.ETitreEtatGED("Déclaration TIC " + periode);
  // Set at each call because the preview object is reused: a display following a generation must
  // not keep the modification sheet.
  p.Moniteur().FenetreFDP = Generer ? FModificationFDP.get() : nullptr;
  // The pages of the previous call are still listed; without this the new ones would be added
  // after them.
  p.ViderListeEtats();
  p.NomEtats().clear();
  const std::string rep = ParametrageCommun().RepEtat + "/" + std::to_string(formulaire) + "/";
  if (PagesTIC)
    for (int n = 1; n <= 4; ++n) p.AjouterEtat(Format("2040TIC%d", n), rep + Format("2040TIC%d.VRE", n) + ";DB_D_REVISION;TIC_CERFA");
  // PopupModifier asks for the refund pages on any row, so the limits are tested here: a 2025 row
  // opens without them.
  if (PagesRemb && DepuisLigne && annee <= 2024)
    for (int n = 1; n <= 2; ++n) p.AjouterEtat(Format("2040TICREMB%d", n), rep + Format("2040TICREMB%d.VRE", n) + ";DB_D_REVISION;TIC_CERFA");
  MontrerApercu(p);
  if (!Generer) return;
  const int periodeAvant = ComboBoxPeriode->currentIndex();
  ChargerListe();
  // ChargerListe selects the last row. The declaration just made may stand higher up, when an
  // earlier month was generated, and setting the cell makes Selectionner follow.
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i].Annee == annee && FLignes[i].Mois == mois) DBGrid->setCurrentCell(static_cast<int>(i), 0);
  // After March is generated from the button, June is proposed. The year's last period stays
  // selected, and work started from a row leaves the choice alone.
  if (!DepuisLigne && periodeAvant >= 0 && periodeAvant < ComboBoxPeriode->count() - 1) ComboBoxPeriode->setCurrentIndex(periodeAvant + 1);
}

void TFormAsTIC::SupprimerDeclaration() {
  const TLigneTIC* l = LigneCourante();
  if (l == nullptr) return;
  const std::string periode = Format("%02d/%d", l->Mois, l->Annee);
  if (KelMessageDlg::Afficher("Voulez-vous réellement supprimer la déclaration de " + periode + "?", mtWarning, mbYesNo) != mrYes) return;
  SupprimerDeclarationTIC(l->Annee, l->Mois);
  // The figures on display belong to a declaration that no longer exists and must not be saved;
  // ChargerListe raises the guard again once the new list is in place.
  FEnregistrerNm1 = false;
  ChargerListe();
}

void TFormAsTIC::LancerAttenteEcriture() {
  TAttente attente("AttenteEcriture");
  attente.SurTraitement = [this](TAttente*) { AttenteEcritureSurTraitement(); };
  attente.Executer();
}

void TFormAsTIC::AttenteEcritureSurTraitement() {
  // Saving also copies the months and the result into FLignes, where PreparerEcritureTIC takes the
  // provision's amount: a number of months just typed would otherwise not reach the entry.
  EnregistrerProvisions();
  const TLigneTIC* l = LigneCourante();
  if (l == nullptr) return;
  TGenererEcritureAssistant gen;
  const std::vector<std::string> refus = PreparerEcritureTIC(gen, *l, false);
  if (!refus.empty()) {
    // Each refusal is shown in turn, so the user learns of every missing setting in one attempt.
    for (const std::string& m : refus) KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
    return;
  }
  if (EcritureAGen) gen.Previsualiser();
  else gen.Rapprocher(nroEcriture, coImmobilisation);
  // An entry may now exist under this reference: the view and delete buttons depend on a new
  // search.
  MajBoutons();
}

void TFormAsTIC::VisuEcrClick() {
  if (const TLigneTIC* l = LigneCourante()) VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrTIC(l->Annee, l->Mois), true));
}

void TFormAsTIC::SuppEcrClick() {
  const TLigneTIC* l = LigneCourante();
  if (l == nullptr) return;
  const std::string ref = ReferenceEcrTIC(l->Annee, l->Mois);
  // Through the deletion's checks (a validated, blocked or closed entry stays); the annexes describe the entries:
  // they go only with them.
  if (SupprimerEcrituresReference(ref, false, true, false)) SupprimerAnnexesAssistant(coTIC, ref);
  // The reference is searched again: the two buttons go grey when the entry is gone and stay
  // active when the deletion was refused.
  MajBoutons();
}

void TFormAsTIC::EDIPaiementClick() {
  const TLigneTIC* l = LigneCourante();
  if (l == nullptr) return;
  // Checked before the form is created, since this procedure does not take an alphanumeric
  // identifier.
  if (KELVerificationSignaletique::SirenIDSP(CodeCabinetEnCours(), CodeDossierEnCours())) {
    KelMessageDlg::Afficher("L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !", mtWarning, mbOKSeul);
    return;
  }
  const std::string prefixe = PrefixeTIC(l->Annee, l->Mois);
  TFormEDIPAYE f(this);
  f.MilEtat = l->Annee;
  // A missing cell leaves the form's own value in place, here and for the end date and the amount
  // below.
  if (const auto c = Cellule(prefixe + "_TIC_DEBUT")) f.DateDeb = c->Texte;
  if (const auto c = Cellule(prefixe + "_TIC_FIN")) f.DateFin = c->Texte;
  f.TypGen = "TIC";
  if (const auto c = Cellule(prefixe + "_TIC_APAYER")) f.APayer = c->Valeur;
  // The 25th of the declared month: a declaration for March 2024 gives 25/03/2024.
  f.DateGen = Format("25/%02d/%d", l->Mois, l->Annee);
  f.TICPeriodicite = std::string(1, l->Periodicite);
  MontrerEDIPAYE(f);
}

void TFormAsTIC::done(int Resultat) {
  // Saving here and not in the close button's handler covers every closing that goes through done,
  // so the months typed last are kept. It comes before the base call, while the window's data are
  // still in use.
  ExecuterActionFenetre([this] { EnregistrerProvisions(); });
  TFicheBDD::done(Resultat);
}

}  // namespace kel
