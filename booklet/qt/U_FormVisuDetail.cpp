// The grouping detail view (see U_FormVisuDetail.h).
#include "booklet/qt/U_FormVisuDetail.h"

#include <QPalette>

#include "dossier/DroitsCollaborateur.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/balances/qt/F_VisuDetailCollectif.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_DetailRegroupement.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/qt/U_FormRechercheRegroup.h"
#include "data/KELBdd.h"
#include "dossier/CreationTableBalArc.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString QTexteDetail(const std::string& Texte) { return QString::fromStdString(Texte); }

// Amounts and percentages both go through this monetary format, in the grid as in the labels.
std::string MontantDetail(double Valeur) {
  return KELFormater::Nombre(Currency::DepuisDouble(Valeur), ktcMonnetaire);
}

QTableWidgetItem* CelluleMontantDetail(double Valeur) {
  auto* c = new QTableWidgetItem(QTexteDetail(MontantDetail(Valeur)));
  c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return c;
}

// An amount in the theme's colour of negative, or of positive, amounts.
void MontantColore(QLabel* Label, double Valeur) {
  Label->setText(QTexteDetail(MontantDetail(Valeur)));
  QPalette palette = Label->palette();
  // Zero takes the positive colour, since only values below 0 count as negative.
  palette.setColor(QPalette::WindowText, CouleurQt(Valeur < 0 ? KELUtilsTheme::ObtenirCouleurMontantNegatif()
                                                               : KELUtilsTheme::ObtenirCouleurMontantPositif()));
  Label->setPalette(palette);
}

}  // namespace

namespace {

TSaisieEcrituresDetail& SaisieEcrituresDetail() {
  // Built on first use, so start-up code in another unit can fill it whatever the order in which
  // static objects are initialised.
  static TSaisieEcrituresDetail s;
  return s;
}

}  // namespace

// To be called before a window is created: the constructor reads the installed state once to
// enable "&Saisie...". An empty function counts as none installed.
void DefinirSaisieEcrituresDetail(TSaisieEcrituresDetail Saisie) { SaisieEcrituresDetail() = std::move(Saisie); }
bool SaisieEcrituresDetailInstallee() { return static_cast<bool>(SaisieEcrituresDetail()); }

TFormVisuDetail::TFormVisuDetail(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle("Visualisation du détail du calcul");
  auto* principal = new QVBoxLayout(this);
  auto* entete = new QHBoxLayout();
  LabelTitre = new QLabel(this);
  entete->addWidget(LabelTitre);
  entete->addWidget(new QLabel("Valeur affichée dans la plaquette", this));
  LabelValeurAffichee = new QLabel(this);
  entete->addWidget(LabelValeurAffichee);
  principal->addLayout(entete);
  // Afficher writes to these nine columns by position, so a change of order here must be made
  // there too.
  Grille = new QTableWidget(0, 9, this);
  Grille->setHorizontalHeaderLabels(
      {"Compte", "Intitulé", "N", "N-1", "Variation N/N-1", "% var. N/N-1", "N-2", "N-3", "N-4"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->installEventFilter(this);
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionGrandLivre = new QAction("&Grand livre", Grille);
  ActionGrandLivre->setShortcut(QKeySequence("Ctrl+F6"));
  // Ctrl+F6 answers only while the focus is in the grid. The addAction below both feeds the
  // context menu and gives the shortcut its widget.
  ActionGrandLivre->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  ActionGrandLivre->setEnabled(GrandLivreRevisionInstalle());
  Grille->addAction(ActionGrandLivre);
  connect(ActionGrandLivre, &QAction::triggered, this, [this] { GrandLivre(); });
  principal->addWidget(Grille);
  PanelTotaux = new QWidget(this);
  auto* totaux = new QHBoxLayout(PanelTotaux);
  totaux->addWidget(new QLabel("Totaux", PanelTotaux));
  // The loop variable is a reference to the pointer, so the assignment fills the member array
  // itself.
  for (QLabel*& l : LabelsTotaux) totaux->addWidget(l = new QLabel(PanelTotaux));
  totaux->addWidget(LabelTotalEcart = new QLabel(PanelTotaux));
  totaux->addWidget(LabelTotalPourcentage = new QLabel(PanelTotaux));
  principal->addWidget(PanelTotaux);
  PanelExtraComptable = new QWidget(this);
  auto* extra = new QHBoxLayout(PanelExtraComptable);
  extra->addWidget(new QLabel("Donnée extra-comptable :", PanelExtraComptable));
  extra->addWidget(LabelCodeExtra = new QLabel(PanelExtraComptable));
  for (QLabel*& l : LabelsExtra) extra->addWidget(l = new QLabel(PanelExtraComptable));
  extra->addWidget(LabelExtraEcart = new QLabel(PanelExtraComptable));
  extra->addWidget(LabelExtraPourcentage = new QLabel(PanelExtraComptable));
  principal->addWidget(PanelExtraComptable);
  PanelFormule = new QWidget(this);
  auto* formule = new QVBoxLayout(PanelFormule);
  MemoFormule = new QPlainTextEdit(PanelFormule);
  MemoFormule->setReadOnly(true);
  formule->addWidget(MemoFormule);
  PanelFormule->hide();
  principal->addWidget(PanelFormule);
  auto* boutons = new QHBoxLayout();
  BitBtnSaisie = new QPushButton("&Saisie...", this);
  BitBtnSaisie->setEnabled(SaisieEcrituresDetailInstallee() &&
                           AutoriserFonctionDossier(CodeCollaborateur(), "CSAI", CodeDossierEnCours()));
  BitBtnArbre = new QPushButton("&Arbre...", this);
  BitBtnFormule = new QPushButton("&Visualisation de la formule", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  for (QPushButton* b : {BitBtnSaisie, BitBtnArbre, BitBtnFormule, BitBtnFermer}) boutons->addWidget(b);
  principal->addLayout(boutons);
  // isHidden reads the panel's own flag, whereas isVisible would also be false whenever the window
  // around it is not shown.
  connect(BitBtnFormule, &QPushButton::clicked, this, [this] { PanelFormule->setVisible(PanelFormule->isHidden()); });
  connect(BitBtnArbre, &QPushButton::clicked, this, [this] { Arbre(); });
  connect(BitBtnSaisie, &QPushButton::clicked, this, [this] { Saisie(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // The signal's row and column are ignored: GrandLivre works from the grid's current row.
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { GrandLivre(); });
  resize(920, 581);
}

void TFormVisuDetail::showEvent(QShowEvent* Evenement) {
  TFicheBDD::showEvent(Evenement);
  // The figures are read at each show, so GenerationED and the two interaction fields are to be
  // set before the window is opened.
  Afficher();
}

void TFormVisuDetail::resizeEvent(QResizeEvent* Evenement) {
  TFicheBDD::resizeEvent(Evenement);
  // The smallest size is 920 by 581: 800 by 600 becomes 920 by 600, and 1000 by 500 becomes 1000
  // by 581. The resize raises this event again, but with a size that passes the test, so it stops
  // there.
  if (width() < 920 || height() <= 580) resize(std::max(width(), 920), height() <= 580 ? 581 : height());
  // The "Intitulé" column takes the grid's width less 684, and never under 100: a grid of 900
  // gives 216, one of 700 gives 100.
  Grille->setColumnWidth(1, std::max(100, Grille->width() - 684));
}

void TFormVisuDetail::Afficher() {
  Grille->setFocus();
  // The rows go first, so each early return below leaves an empty grid rather than the rows of an
  // earlier grouping.
  Grille->setRowCount(0);
  if (GenerationED == nullptr || GenerationED->FListeRegroup.empty()) return;
  // Only the first entry of the list gives the title, the formula and the extra-accounting code.
  const std::string code = CodeEntreeDetail(GenerationED->FListeRegroup.front());
  bool arbre = true;
  std::string titre = TitreRegroupement(code, arbre);
  BitBtnArbre->setEnabled(arbre);
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  TKELTable* table = plaq.TrouverTableRegroupement(code);
  if (table == nullptr) {
    LabelTitre->setText(QTexteDetail(titre));
    KelMessageDlg::Afficher("Regroupement \"" + code + "\" non trouvé !", mtWarning, mbOKSeul);
    return;
  }
  // The address of the table found tells which base holds the grouping. Arbre passes this on so
  // that the tree opens on the same one.
  FDepuisStandard = table == plaq.TableRegroupementVR();
  const std::string stat = table->FieldByName("REG_STAT").AsString();
  if (!stat.empty()) titre += " (" + stat + ")";
  LabelTitre->setText(QTexteDetail(titre));
  std::string formule = KELMemo::Formater(table->FieldByName("REG_FORMULE").AsString());
  // Line breaks are taken out, so the memo and the totals test below work on the same unbroken
  // text.
  formule = StringReplace(StringReplace(formule, "\r", "", rfReplaceAll), "\n", "", rfReplaceAll);
  MemoFormule->setPlainText(QTexteDetail(formule));

  const std::string table_ed = GenerationED->NomTable();
  // The brackets are needed because an unquoted N-1 would be read as a subtraction. The fields are
  // then fetched by their names without brackets.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_TEMP", "SELECT COMPTE, INTITULE, N, [N-1], [N-2], [N-3], [N-4] FROM " + table_ed + " ORDER BY VRE_NUM");
  static const char* const Colonnes[] = {"N", "N-1", "N-2", "N-3", "N-4"};
  std::array<double, 5> sommes{};
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    std::array<double, 5> v{};
    // The value is stored in the row first, then added to the column's sum: rows of 100 and 250 in
    // N leave 350 in sommes[0].
    for (size_t k = 0; k < 5; ++k) sommes[k] += v[k] = q->FieldByName(Colonnes[k]).AsFloat();
    Grille->insertRow(r);
    Grille->setItem(r, 0, new QTableWidgetItem(QTexteDetail(q->FieldByName("COMPTE").AsString())));
    Grille->setItem(r, 1, new QTableWidgetItem(QTexteDetail(q->FieldByName("INTITULE").AsString())));
    Grille->setItem(r, 2, CelluleMontantDetail(v[0]));
    Grille->setItem(r, 3, CelluleMontantDetail(v[1]));
    Grille->setItem(r, 4, CelluleMontantDetail(v[0] - v[1]));
    Grille->setItem(r, 5, CelluleMontantDetail(PourcentageVariation(v[0], v[1])));
    // Columns 4 and 5 hold the variation and its percentage, hence the shift: k = 2 (N-2) goes to
    // column 6 and k = 4 to column 8.
    for (size_t k = 2; k < 5; ++k) Grille->setItem(r, static_cast<int>(k) + 4, CelluleMontantDetail(v[k]));
  }
  // A current row is needed at once, since the ledger command reads it.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 0);
  const bool totaux = TotauxSignificatifs(formule);
  PanelTotaux->setVisible(totaux);
  if (totaux) {
    for (size_t k = 0; k < 5; ++k) MontantColore(LabelsTotaux[k], sommes[k]);
    MontantColore(LabelTotalEcart, sommes[0] - sommes[1]);
    // The percentage is worked out from the two totals; the rows' percentages are not added up.
    MontantColore(LabelTotalPourcentage, PourcentageVariation(sommes[0], sommes[1]));
  }

  bool extra = false;
  TGenerationES* es = GenerationED->GenerationES();
  // The value needs both an extra-accounting code on the grouping and the groupings engine, which
  // supplies the periods and the currency.
  if (!stat.empty() && es != nullptr) {
    const TPeriodes p = es->Periodes();
    // One row is looked up by the code and by the month derived from the end of the first period;
    // its five fields EC_V0 to EC_V4 follow the order of the periods.
    std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT EC_V0, EC_V1, EC_V2, EC_V3, EC_V4 FROM EXTRA_COMPTABLE WHERE EC_CODE = " +
                           KELValSQLJet::Instance().Texte(stat) + " AND EC_MOIS = " +
                           std::to_string(TGenerationES::MoisExtraComptable(p[0].Fin)));
    extra = !e->Eof();
    if (extra) {
      LabelCodeExtra->setText(QTexteDetail(stat));
      std::array<double, 5> v{};
      for (size_t k = 0; k < 5; ++k) {
        v[k] = e->FieldByName("EC_V" + std::to_string(k)).AsFloat();
        double affiche = v[k];
        // A start of 0 leaves the stored value as it is. Otherwise the value is converted only
        // when the currency of that period's year differs from the engine's.
        if (p[k].Deb != 0 && MonnaieExerciceDate(p[k].Deb) != es->Monnaie())
          affiche = ConvertirFrancEuro(es->Monnaie(), Currency::DepuisDouble(v[k]), DebutExercice()).EnDouble();
        MontantColore(LabelsExtra[k], affiche);
      }
      MontantColore(LabelExtraEcart, v[0] - v[1]);
      MontantColore(LabelExtraPourcentage, PourcentageVariation(v[0], v[1]));
    }
  }
  // Set in both cases, so the panel of a former grouping disappears when this one has no value.
  PanelExtraComptable->setVisible(extra);
}

void TFormVisuDetail::Recalculer() {
  if (GenerationED == nullptr) return;
  if (TGenerationES* es = GenerationED->GenerationES()) {
    // The guard lives in this inner block only: the balance is forced for the groupings and the
    // flag is back before the detail generator runs.
    TBalanceForcee balance(*es);
    es->Executer();
  }
  GenerationED->Executer();
  Afficher();
}

void TFormVisuDetail::Saisie() {
  // The method is public and can be called without the button, so the test is made again. The
  // button's state carries the collaborator's right.
  if (!SaisieEcrituresDetailInstallee() || !BitBtnSaisie->isEnabled()) return;
  SaisieEcrituresDetail()();
  // The entry form returns nothing, so the figures are computed again even if no entry was made.
  Recalculer();
}

void TFormVisuDetail::GrandLivre() {
  const int r = Grille->currentRow();
  // With no current row or no cell the account is an empty string. CompteDetail also learns
  // whether the grid is empty, and settles both the outcome and the message.
  const std::string compte = r < 0 || Grille->item(r, 0) == nullptr ? std::string() : Grille->item(r, 0)->text().toStdString();
  std::string message;
  const TCompteDetail c = CompteDetail(compte, Grille->rowCount() == 0, message);
  // The message does not end the method by itself: the outcome alone decides what opens next. An
  // unknown account shows as an error, other messages as warnings.
  if (!message.empty()) KelMessageDlg::Afficher(message, c == TCompteDetail::Inconnu ? mtError : mtWarning, mbOKSeul);
  if (c == TCompteDetail::Collectif) Collectif(compte);
  // The ledger is opened by the second half of this test, hence only for an ordinary account. When
  // it returns false the figures are left alone.
  if (c != TCompteDetail::Compte || !AfficherGrandLivreRevisionSaisie(compte)) return;
  // Entries keyed in the ledger change the books.
  Recalculer();
  Grille->setFocus();
}

// A collective: the accounts attached to it, from this computation's balance.
void TFormVisuDetail::Collectif(const std::string& Compte) {
  if (GenerationED == nullptr || GenerationED->GenerationES() == nullptr ||
      GenerationED->GenerationES()->CreationTableBalArc() == nullptr)
    return;
  TFormVisuDetailCollectif visu(this);
  // The viewer gets the address of the engine's balance table, not its rows, so the generator must
  // stay alive until exec returns.
  visu.FTableMemBalArc = &GenerationED->GenerationES()->CreationTableBalArc()->TableMemBalArc();
  visu.FCptCode = Compte;
  // Entries keyed in the ledger opened from the viewer change the books: the computation runs again.
  visu.Recalculer = [this] { Recalculer(); };
  visu.exec();
}

void TFormVisuDetail::Arbre() {
  TFormRechercheRegroup arbre(this);
  arbre.ExInteractionLue = ExerciceMtInteraction;
  arbre.PerInteractionLue = PeriodesMtInteraction;
  // The code is taken back from the title as displayed, so the title's layout in Afficher and
  // CodeArbreDepuisTitre have to change together.
  arbre.RegCode = CodeArbreDepuisTitre(LabelTitre->text().toStdString());
  arbre.SetVeltaRomis(FDepuisStandard);
  // Called once the tree's fields are set, so the callback can still replace any of them before
  // the window opens.
  if (AvantArbre) AvantArbre(arbre);
  arbre.exec();
}

bool TFormVisuDetail::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == Grille && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    GrandLivre();
    // The key is consumed, so the grid does not also use it for its selection.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

}  // namespace kel
