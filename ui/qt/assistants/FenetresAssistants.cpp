// The windows of the assistant generator (see FenetresAssistants.h).
#include "ui/qt/assistants/FenetresAssistants.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/KELFichier.h"
#include "foundation/Format.h"

namespace kel {

namespace {

// Builds the modal dialogs that show the assistant generator's results and pass the user's choices
// back to the model objects. Each dialog reads a model received by reference, fills one read-only
// grid from it and turns clicks into calls on that model or into the opening of the next window.
// Three of them form a descent: the balance level opens the ledger of the current account, which
// opens the entries of the current month, all working on the same temporary table name. The
// generator reaches the first windows through global callbacks, set and cleared by the last two
// functions.
QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
QString Montant(Currency Valeur) { return Q(KELFormater::Nombre(Valeur, ktcMonnetaireSansZero)); }

// Whole-row, single selection lets the windows treat currentRow() as the user's choice. An empty
// title list gives a grid with no columns, whose count must be set before rows are added. Parent
// owns the grid.
QTableWidget* NouvelleGrille(QWidget* Parent, const QStringList& Colonnes) {
  auto* grille = new QTableWidget(0, static_cast<int>(Colonnes.size()), Parent);
  grille->setHorizontalHeaderLabels(Colonnes);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  grille->setSelectionMode(QAbstractItemView::SingleSelection);
  grille->verticalHeader()->hide();
  return grille;
}

// Cells beyond the column count are dropped, and a short row leaves its last columns without an
// item: a two-cell title in an eight-column grid has no item in columns 2 to 7. Code that reads
// item(r, c) must therefore allow for null, except where the row is known to be full.
void AjouterLigne(QTableWidget* Grille, const QStringList& Cellules, bool Gras = false) {
  const int r = Grille->rowCount();
  Grille->insertRow(r);
  for (int c = 0; c < Cellules.size() && c < Grille->columnCount(); ++c) {
    auto* item = new QTableWidgetItem(Cellules[c]);
    if (Gras) {
      QFont f = item->font();
      f.setBold(true);
      item->setFont(f);
    }
    // The grid takes ownership of the item here, so nothing has to delete it.
    Grille->setItem(r, c, item);
  }
}

}  // namespace

// ---- Preview -----------------------------------------------------------------------------------------------

TFormEditionAsEcritureGenere::TFormEditionAsEcritureGenere(TEditionEcrituresAssistant& Edition,
                                                           TGenererEcritureAssistant& Generateur, QWidget* Parent)
    : QDialog(Parent), FEdition(Edition), FGenerateur(Generateur) {
  setWindowTitle(TEditionEcrituresAssistant::Titre());
  auto* disposition = new QVBoxLayout(this);
  for (const std::string& ligne : Edition.EnTetes()) disposition->addWidget(new QLabel(Q(ligne), this));
  // No titles are given because the column headings differ from one group to the next; Remplir
  // sets the column count and writes the headings as rows.
  Grille = NouvelleGrille(this, {});
  disposition->addWidget(Grille);
  auto* boutons = new QHBoxLayout;
  BoutonGenerer = new QPushButton("Générer", this);
  BoutonGenerer->setToolTip("Génération d'écritures");
  BoutonExporter = new QPushButton("Exporter", this);
  BoutonExporter->setToolTip("Exportation du fichier format IN");
  auto* fermer = new QPushButton("Fermer", this);
  boutons->addWidget(BoutonGenerer);
  boutons->addWidget(BoutonExporter);
  boutons->addStretch();
  boutons->addWidget(fermer);
  disposition->addLayout(boutons);
  connect(BoutonGenerer, &QPushButton::clicked, this, [this] { FEdition.ProposerGeneration(); });
  connect(BoutonExporter, &QPushButton::clicked, this, [this] { FEdition.Exporter(); });
  // Goes through close() so that closeEvent runs and can put the generation question.
  connect(fermer, &QPushButton::clicked, this, &QDialog::close);
  resize(1000, 600);
  Remplir();
}

// Stacks the groups one under the other in a single grid as wide as the widest group: groups of 8,
// 3 and 6 columns share 8 columns. It appends without clearing, so it expects an empty grid and is
// called once, from the constructor.
void TFormEditionAsEcritureGenere::Remplir() {
  int colonnes = 0;
  for (const TGroupeEdition& g : FEdition.Groupes()) colonnes = std::max(colonnes, static_cast<int>(g.Colonnes.size()));
  // Has to come before the first AjouterLigne, which would drop the cells of a grid still at zero
  // columns.
  Grille->setColumnCount(colonnes);
  Grille->horizontalHeader()->hide();
  for (const TGroupeEdition& g : FEdition.Groupes()) {
    AjouterLigne(Grille, {Q(g.Titre), Q(g.MoisAnnee)}, true);
    if (!g.TitreGroupe.empty()) AjouterLigne(Grille, {Q(g.TitreGroupe)}, true);
    QStringList titres;
    for (const std::string& c : g.Colonnes) titres << Q(c);
    AjouterLigne(Grille, titres, true);
    for (const std::vector<std::string>& l : g.Lignes) {
      QStringList cellules;
      for (const std::string& c : l) cellules << Q(c);
      AjouterLigne(Grille, cellules);
    }
    // The totals are taken from the group as they stand, not summed from its rows. They fill
    // columns 0 to 2, under the account, debit and credit of a centralisation.
    if (g.Genre == TGenreGroupeEdition::Centralisation)
      AjouterLigne(Grille, {"Total", Montant(g.TotalDebit), Montant(g.TotalCredit)}, true);
  }
  Grille->resizeColumnsToContents();
}

// The question is put while the window is still open, and only when no transfer has taken place.
// The answer does not hold the window back: the event goes on to QDialog in both cases.
void TFormEditionAsEcritureGenere::closeEvent(QCloseEvent* Evenement) {
  if (!FGenerateur.Transfert()) FEdition.ProposerGeneration();
  QDialog::closeEvent(Evenement);
}

// ---- Balance level ---------------------------------------------------------------------------------------

TFormAsRapprochementBalance::TFormAsRapprochementBalance(TRapprochementBalance& Rapprochement,
                                                         TNiveauRapprochementOri Niveau, QWidget* Parent)
    : QDialog(Parent), FRapprochement(Rapprochement), FNiveau(Niveau) {
  setWindowTitle("Rapprochement niveau balance");
  setWindowTitle(Q(Rapprochement.Legende()));
  setMinimumWidth(1105);
  auto* disposition = new QVBoxLayout(this);
  auto* cases = new QHBoxLayout;
  CaseBilan = new QCheckBox("&Comptes de bilan uniquement", this);
  // The boxes take the model's current flags before their signals are connected, so this does not
  // start a refill.
  CaseBilan->setChecked(Rapprochement.BilanUniquement);
  CaseIgnorer = new QCheckBox("&Ignorer les à nouveaux, les extournes et les écritures de simulation", this);
  CaseIgnorer->setChecked(Rapprochement.Ignorer);
  cases->addWidget(CaseBilan);
  cases->addWidget(CaseIgnorer);
  cases->addStretch();
  disposition->addLayout(cases);
  const std::string rev = DateToStr(DateRevision());
  // Gives the heading of the column fed by BalSoldeNm1, with the month padded to two digits: month
  // 6 of 2023 reads "06/2023".
  const TMoisAnneeJour precedente = DataModuleBDDCompta().LNMoinsRev(1);
  const std::string nm1 = Format("%.2d/%d", static_cast<int>(precedente.Mois), static_cast<int>(precedente.Annee));
  // The nine titles follow the order of the cells added by Remplir; a column moved here must be
  // moved there too. Column 0 has to remain the account code, since CompteCourant reads it back.
  Grille = NouvelleGrille(this, {"Compte", "Intitulé", Q("Bal. Sld. " + rev), Q("Ori Sld. " + rev), Q("Ecart " + rev),
                                 Q("Bal. Sld. " + nm1), Q("Bal. Sld. >" + rev), Q("Ori Sld. >" + rev),
                                 Q("Ecart >" + rev)});
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grille->setColumnWidth(1, 130);
  disposition->addWidget(Grille);
  auto* boutons = new QHBoxLayout;
  BoutonDetail = new QPushButton("&Détail DAZ...", this);
  BoutonDetail->setToolTip("Rapprochement niveau grand livre");
  // Hiding the button also closes the double-click route below, which tests its visibility.
  BoutonDetail->setVisible(Niveau != nroBalance);
  BoutonNotes = new QPushButton("N&otes...", this);
  BoutonCommentaire = new QPushButton("&Commentaire...", this);
  auto* fermer = new QPushButton("Fermer", this);
  boutons->addWidget(BoutonDetail);
  boutons->addWidget(BoutonNotes);
  boutons->addWidget(BoutonCommentaire);
  boutons->addStretch();
  boutons->addWidget(fermer);
  disposition->addLayout(boutons);
  // The flag is written before the refill because the choice of rows belongs to Lignes(); the grid
  // itself filters nothing. The other box works the same way.
  connect(CaseBilan, &QCheckBox::toggled, this, [this](bool v) { FRapprochement.BilanUniquement = v; Remplir(); });
  connect(CaseIgnorer, &QCheckBox::toggled, this, [this](bool v) { FRapprochement.Ignorer = v; Remplir(); });
  connect(BoutonDetail, &QPushButton::clicked, this, &TFormAsRapprochementBalance::OuvrirDetail);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BoutonDetail->isVisible()) OuvrirDetail();
  });
  connect(BoutonNotes, &QPushButton::clicked, this, [this] {
    if (!CompteCourant().empty()) FRapprochement.OuvrirNotes(CompteCourant());
  });
  connect(BoutonCommentaire, &QPushButton::clicked, this, &TFormAsRapprochementBalance::EditerCommentaire);
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  Remplir();
}

// Rebuilds the grid from the model and puts the selection back on the first row, so the account
// chosen before a box was toggled is not kept. With no lines there is no current row and
// CompteCourant returns an empty string.
void TFormAsRapprochementBalance::Remplir() {
  Grille->setRowCount(0);
  for (const TLigneRapprochementBalance& l : FRapprochement.Lignes())
    AjouterLigne(Grille, {Q(l.Compte), Q(l.Libelle), Montant(FRapprochement.BalSoldeN(l)), Montant(l.OriSoldeN),
                          Montant(FRapprochement.DeltaSoldeN(l)), Montant(FRapprochement.BalSoldeNm1(l)),
                          Montant(l.BalSoldeNP1), Montant(l.OriSoldeNP1), Montant(l.DeltaSoldeNP1)});
  if (Grille->rowCount() > 0) Grille->selectRow(0);
}

// The text of column 0 serves as the key for the notes and the ledger, so it must stay the bare
// account code.
std::string TFormAsRapprochementBalance::CompteCourant() const {
  const int r = Grille->currentRow();
  return r < 0 || Grille->item(r, 0) == nullptr ? std::string() : Grille->item(r, 0)->text().toStdString();
}

// The ledger model gets its title, function code, account and flag before Charger is called. Model
// and window both live on the stack: exec() returns only once the window is closed, so the
// reference the window keeps stays valid throughout.
void TFormAsRapprochementBalance::OuvrirDetail() {
  if (CompteCourant().empty()) return;
  TRapprochementGrandLivre livre(FRapprochement.TableTmp());
  livre.Titre = FRapprochement.Titre;
  livre.CodeFct = FRapprochement.FctCode;
  livre.CptCode = CompteCourant();
  // Hands down the state of the ignore box, so that both levels work under the same setting.
  livre.IgnorerExtourne = FRapprochement.Ignorer;
  livre.Charger();
  TFormAsRapprochementGrandLivre fenetre(livre, FNiveau, FRapprochement.TableTmp(), this);
  fenetre.exec();
}

// The comment is read when the editor opens and written back only on OK; Cancel leaves the stored
// text alone. Emptying the box and accepting writes an empty comment. The text box is a child of
// the local dialog, so it can still be read after exec().
void TFormAsRapprochementBalance::EditerCommentaire() {
  QDialog editeur(this);
  editeur.setWindowTitle("Commentaire - " + windowTitle());
  auto* disposition = new QVBoxLayout(&editeur);
  auto* texte = new QPlainTextEdit(Q(FRapprochement.LireCommentaire()), &editeur);
  disposition->addWidget(texte);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &editeur);
  disposition->addWidget(boutons);
  connect(boutons, &QDialogButtonBox::accepted, &editeur, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, &editeur, &QDialog::reject);
  if (editeur.exec() == QDialog::Accepted) FRapprochement.EcrireCommentaire(texte->toPlainText().toStdString());
}

// ---- Ledger level ------------------------------------------------------------------------------------------

TFormAsRapprochementGrandLivre::TFormAsRapprochementGrandLivre(TRapprochementGrandLivre& Livre,
                                                               TNiveauRapprochementOri Niveau,
                                                               const std::string& TableTmp, QWidget* Parent)
    : QDialog(Parent), FLivre(Livre), FTableTmp(TableTmp) {
  setWindowTitle(Q(Livre.Legende()));
  auto* disposition = new QVBoxLayout(this);
  LabelCompte = new QLabel(Q(Livre.CptCode + " " + LibelleCompte(Livre.CptCode, 0)), this);
  disposition->addWidget(LabelCompte);
  Grille = NouvelleGrille(this, {"Mois", "Compta", "Ori", "Ecart"});
  disposition->addWidget(Grille);
  // One grid row is added for each model line, in the same order; OuvrirEcritures relies on this
  // to go from row number to line.
  for (const TLigneRapprochementGrandLivre& l : Livre.Lignes()) {
    AjouterLigne(Grille, {Q(l.Periode), Montant(l.SoldeCompta), Montant(l.SoldeOri), Montant(l.Ecart())});
    // The months after the exercise end stand apart.
    TDateTime debut = 0;
    // Compares the first day of the month with the exercise end. With an end of 31/12/2024,
    // January 2025 (01/01/2025) is coloured and December 2024 (01/12/2024) is not. A year and
    // month that form no date leave the row plain. The row just added has all four cells, so
    // item() is not null here.
    if (TryEncodeDate(l.Annee, l.Mois, 1, debut) && debut > FinExercice())
      for (int c = 0; c < Grille->columnCount(); ++c) Grille->item(Grille->rowCount() - 1, c)->setBackground(QColor(255, 250, 215));
  }
  auto* boutons = new QHBoxLayout;
  BoutonVisu = new QPushButton("&Visu éléments DAZ...", this);
  // The last step down is offered only when the caller asked for the entry level.
  BoutonVisu->setVisible(Niveau == nroEcriture);
  auto* fermer = new QPushButton("Fermer", this);
  boutons->addWidget(BoutonVisu);
  boutons->addStretch();
  boutons->addWidget(fermer);
  disposition->addLayout(boutons);
  connect(BoutonVisu, &QPushButton::clicked, this, &TFormAsRapprochementGrandLivre::OuvrirEcritures);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BoutonVisu->isVisible()) OuvrirEcritures();
  });
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  if (Grille->rowCount() > 0) Grille->selectRow(0);
}

// The current row is used directly as an index into Lignes(), hence the check on both bounds. The
// year and month come from the line itself, not from the displayed period text.
void TFormAsRapprochementGrandLivre::OuvrirEcritures() {
  const int r = Grille->currentRow();
  if (r < 0 || r >= static_cast<int>(FLivre.Lignes().size())) return;
  const TLigneRapprochementGrandLivre& l = FLivre.Lignes()[static_cast<size_t>(r)];
  TRapprochementEcriture ecritures(FTableTmp);
  ecritures.Titre = FLivre.Titre;
  ecritures.Charger(l.Annee, l.Mois, FLivre.CptCode);
  TFormAsRapprochementEcriture fenetre(ecritures, this);
  fenetre.exec();
}

// ---- Entry level -------------------------------------------------------------------------------------------

TFormAsRapprochementEcriture::TFormAsRapprochementEcriture(TRapprochementEcriture& Ecritures, QWidget* Parent)
    : QDialog(Parent) {
  setWindowTitle(Q(Ecritures.Legende()));
  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(new QLabel(Q(Ecritures.Periode()), this));
  Grille = NouvelleGrille(this, {"Date", "Compte", "Libellé", "Ext.", "Débit", "Crédit"});
  disposition->addWidget(Grille);
  // The model is read only during construction and no reference is kept. DebutEcriture puts the
  // row in bold, which shows where each entry begins in the flat list.
  for (const TLigneRapprochementEcriture& l : Ecritures.Lignes())
    AjouterLigne(Grille, {Q(l.Date), Q(l.Compte), Q(l.Libelle), l.Extourne ? "X" : "", Montant(l.Debit),
                          Montant(l.Credit)},
                 l.DebutEcriture);
  auto* fermer = new QPushButton("Fermer", this);
  disposition->addWidget(fermer);
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
}

// ---- Installation ------------------------------------------------------------------------------------------

void InstallerFenetresAssistants() {
  // The callbacks capture nothing and build their window on the stack; exec() makes the caller
  // wait until the user has closed it.
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& Edition) {
    TFormEditionAsEcritureGenere fenetre(Edition, Edition.Generateur());
    fenetre.exec();
  };
  AfficherRapprochementBalance = [](TRapprochementBalance& Rapprochement, TNiveauRapprochementOri Niveau) {
    TFormAsRapprochementBalance fenetre(Rapprochement, Niveau);
    fenetre.exec();
  };
  // Proposes a file in the desktop folder, named after the dossier's directory followed by "IN".
  // If the user cancels, Qt returns a null string, which reaches the caller as an empty path.
  ChoisirFichierIN = [] {
    const std::string propose =
        (std::filesystem::path(KELChemin::CheminBureau()) / (RepertoireDossierEnCours() + "IN")).string();
    return QFileDialog::getSaveFileName(nullptr, QString(), Q(propose)).toStdString();
  };
}

// Leaves the three callbacks empty, so that the generator no longer opens these windows; calling
// it when nothing was installed does no harm.
void RetirerFenetresAssistants() {
  AfficherEditionEcrituresAssistant = nullptr;
  AfficherRapprochementBalance = nullptr;
  ChoisirFichierIN = nullptr;
}

}  // namespace kel
