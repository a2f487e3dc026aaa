// The stocks window (see F_ASSaisieStocks.h).
#include "yearend/stocks/qt/F_ASSaisieStocks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/framework/qt/MontantTexte.h"
#include "yearend/stocks/EcrituresStocks.h"
#include "yearend/stocks/OutilsStocks.h"
#include "yearend/stocks/EditionsStocks.h"
#include "yearend/stocks/qt/F_ASDetailStocks.h"
#include "yearend/stocks/qt/F_ASParamStocks.h"

namespace kel {

using outils_stocks::Jet;

namespace {

// The one format for amounts in the grids. EcrireMontant compares texts, so what is displayed and
// what is remembered must both come from here.
std::string MontantGrille(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// The role of an amount cell that keeps the text the grid showed.
constexpr int RoleTexteAffiche = Qt::UserRole + 1;

// The amount editor: digits and one decimal separator ("." typed gives ","); "-" is refused, so that an amount is
// never typed negative.
class TDelegueMontant : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(Parent);
    e->setObjectName("EditMontant");
    // Digits and spaces, then at most one separator with up to four decimals: "1 250,5" is
    // accepted, "1,23456" and "-5" are not. An empty text passes.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("^[0-9 ]*([.,][0-9]{0,4})?$"), e));
    // textEdited is emitted for the user's typing and not for setText, so the replacement below
    // does not call this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& T) {
      if (!T.contains('.')) return;
      // setText sends the cursor to the end. One character replaces another, so the old position
      // still fits: "12.5" becomes "12,5" with the cursor where it was.
      const int c = e->cursorPosition();
      QString t = T;
      e->setText(t.replace('.', ','));
      e->setCursorPosition(c);
    });
    return e;
  }
};

}  // namespace

// ---- Entry-type window ---------------------------------------------------------------------------------------

TFormASTypeEcrStocks::TFormASTypeEcrStocks(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASTypeEcrStocks");
  setWindowTitle(QStringLiteral("Type d'écriture"));
  auto* colonne = new QVBoxLayout(this);
  // The radio buttons are created without text; AfficherFeuille labels them and hides the one not
  // needed, according to the display asked for.
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(this);
    r->setObjectName(QString("RadioTypeEcr%1").arg(i));
    colonne->addWidget(r);
    Items.push_back(r);
  }
  auto* boutons = new QHBoxLayout();
  BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtnAnnuler = new QPushButton(QStringLiteral("&Annuler"), this);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  connect(BtnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

bool TFormASTypeEcrStocks::AfficherFeuille(TTypeAffichage TypeAff, TTypeEcrStocks& Type) {
  FTypeAffichage = TypeAff;
  // Viewing concerns one entry at a time, so "both" is not offered there. The doubled "&&"
  // displays a single "&" instead of marking a shortcut.
  const std::vector<QString> textes = TypeAff == taVisu ? std::vector<QString>{"Stocks", "Dépréciation"}
                                                        : std::vector<QString>{"Stocks && Dépréciation", "Stocks", "Dépréciation"};
  for (size_t i = 0; i < Items.size(); ++i) {
    Items[i]->setVisible(i < textes.size());
    if (i < textes.size()) Items[i]->setText(textes[i]);
  }
  // The first choice is selected at each showing, and with it no hidden button can remain checked
  // from an earlier one.
  Items[0]->setChecked(true);
  // On a cancel, Type keeps the value the caller gave it.
  if (exec() != QDialog::Accepted) return false;
  int choisi = 0;
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i]->isChecked()) choisi = static_cast<int>(i);
  // The same position has two meanings: the second button is the depreciation entry when viewing,
  // but the stocks entry when generating. This mapping must follow the order of the texts above.
  if (TypeAff == taVisu) Type = choisi == 0 ? tEcrStocks : tEcrProv;
  else Type = choisi == 0 ? tEcrStocksProv : choisi == 1 ? tEcrStocks : tEcrProv;
  return true;
}

// ---- Stocks window ---------------------------------------------------------------------------------------------

TFormASSaisieStocks::TFormASSaisieStocks(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASSaisieStocks");
  setWindowTitle(QStringLiteral("Saisie des stocks et des provisions"));
  auto* colonne = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  Pages->setObjectName("PageControl");
  // Both pages use the same column layout, so loading, writing and deleting can work on either
  // grid with the same column numbers.
  const auto grille = [this](const char* Nom) {
    auto* g = new QTableWidget(0, NbColonnes, this);
    g->setObjectName(Nom);
    g->setHorizontalHeaderLabels({"Compte", "Libellé", "", "Dét.", "", "Dét.", "Variation", "%"});
    g->setItemDelegateForColumn(colMontant, new TDelegueMontant(g));
    g->setItemDelegateForColumn(colPrecedent, new TDelegueMontant(g));
    g->horizontalHeader()->setSectionResizeMode(colLibelle, QHeaderView::Stretch);
    // itemChanged is also emitted when the code fills a cell. FChargement tells the two apart, so
    // that a load writes nothing to the database.
    connect(g, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* Item) {
      if (!FChargement && (Item->column() == colMontant || Item->column() == colPrecedent)) EcrireMontant(g, Item->row());
    });
    return g;
  };
  GrilleStocks = grille("GrilleStocks");
  GrilleProv = grille("GrilleProv");
  // Detail lines belong to stock accounts here; the depreciation page keeps the columns, hidden,
  // so that the numbering stays common.
  GrilleProv->setColumnHidden(colDetail, true);
  GrilleProv->setColumnHidden(colDetailPrecedent, true);
  Pages->addTab(GrilleStocks, QStringLiteral("Stocks"));
  Pages->addTab(GrilleProv, QStringLiteral("Dépréciation"));
  colonne->addWidget(Pages);
  CheckMouvementes = new QCheckBox(QStringLiteral("Afficher uniquement les comptes mouvementés"), this);
  CheckMouvementes->setObjectName("CheckMouvementes");
  colonne->addWidget(CheckMouvementes);
  auto* boutons = new QHBoxLayout();
  BtnMtsOrigine = AjouterBouton(this, boutons, "BtnMtsOrigine", "&Mts d'origine");
  BtnMtsOrigine->setToolTip(QStringLiteral("Récupérer les montants d'origine"));
  BtnSaisirStock = AjouterBouton(this, boutons, "BtnSaisirStock", "Saisir stock...");
  BtnParametres = AjouterBouton(this, boutons, "BtnParametres", "&Paramètres...");
  BtnEcriture = AjouterBouton(this, boutons, "BtnEcriture", "&Ecriture");
  // One handler serves both menu choices: true creates the entry, false matches it with an
  // existing one.
  MenuEcritures(BtnEcriture, this, [this](bool Creer) { TrtEcritures(Creer); });
  BtnEdition = AjouterBouton(this, boutons, "BtnEdition", "E&dition");
  auto* menuEd = new QMenu(BtnEdition);
  const char* editions[] = {"Suivi de dépréciation de stocks", "Stocks et en-cours de production", "Inventaire des stocks",
                            "Inventaire détaillé des stocks"};
  // The position in the menu is cast to TEditionStocks in Editer, so the order of the titles must
  // follow that enumeration.
  for (int i = 0; i < 4; ++i) menuEd->addAction(QString::fromUtf8(editions[i]), this, [this, i] { Editer(i); });
  BtnEdition->setMenu(menuEd);
  BtnSupprLigne = AjouterBouton(this, boutons, "BtnSupprLigne", "S&uppr. ligne");
  BtnSupprEcr = AjouterBouton(this, boutons, "BtnSupprEcr", "&Suppr.écr.");
  BtnVisuEcr = AjouterBouton(this, boutons, "BtnVisuEcr", "&Visu. écr.");
  boutons->addStretch();
  BtnFermer = AjouterBouton(this, boutons, "BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  connect(BtnMtsOrigine, &QPushButton::clicked, this, &TFormASSaisieStocks::RecupererMontants);
  connect(BtnParametres, &QPushButton::clicked, this, &TFormASSaisieStocks::Parametrer);
  connect(BtnSaisirStock, &QPushButton::clicked, this, &TFormASSaisieStocks::SaisirStock);
  connect(GrilleStocks, &QTableWidget::cellDoubleClicked, this, [this] { SaisirStock(); });
  // SaisirStock works from the stocks grid, so its button is shown on that page alone.
  connect(Pages, &QTabWidget::currentChanged, this, [this](int Page) { BtnSaisirStock->setVisible(Page == 0); });
  connect(BtnSupprLigne, &QPushButton::clicked, this, &TFormASSaisieStocks::SupprimerLigne);
  connect(BtnSupprEcr, &QPushButton::clicked, this, &TFormASSaisieStocks::SupprimerEcritures);
  connect(BtnVisuEcr, &QPushButton::clicked, this, &TFormASSaisieStocks::VisualiserEcritures);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // The filter is applied by the query, hence a full reload.
  connect(CheckMouvementes, &QCheckBox::toggled, this, [this] { Charger(); });
  // Creating, viewing and deleting entries all ask for the type through this member, so the way of
  // asking is set in one place.
  ChoisirTypeEcriture = [this](TFormASTypeEcrStocks::TTypeAffichage Aff, TTypeEcrStocks& Type) {
    TFormASTypeEcrStocks f(this);
    return f.AfficherFeuille(Aff, Type);
  };
  resize(780, 460);
}

// Readies the window without showing it; false means the review settings were not accepted and
// nothing has been loaded.
bool TFormASSaisieStocks::Preparer() {
  if (!VerifierParametresRevision()) return false;
  // Without accounts set up there is nothing to follow, so the settings window opens first.
  // Whatever the user does there, the preparation goes on.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "STOCK_PARAM") == 0) {
    KelMessageDlg::Afficher("Vous devez paramétrer un compte de stock !", mtInformation, mbOKSeul);
    TFormASParamStocks parametres(this);
    parametres.AfficherFeuille();
  }
  // Must come before Charger and EcrireMontant, which take their database column names from the
  // period.
  FPeriode = PeriodeStocks();
  setWindowTitle(QString::fromStdString("Saisie des stocks et des provisions au " + KELFormater::Date(DateRevision())));
  const std::string courant = KELFormater::Date(DateRevision());
  // The comparison date is the end of the financial year when working on N+1, otherwise the day
  // before the year begins: a year starting on 01/01/2024 is compared with 31/12/2023.
  const std::string precedent = KELFormater::Date(FPeriode.NP1 ? FinExercice() : DebutExercice() - 1);
  for (QTableWidget* g : {GrilleStocks, GrilleProv}) {
    g->setHorizontalHeaderItem(colMontant, new QTableWidgetItem(QString::fromStdString(courant)));
    g->setHorizontalHeaderItem(colPrecedent, new QTableWidgetItem(QString::fromStdString(precedent)));
  }
  GrilleStocks->setHorizontalHeaderItem(colDetail, new QTableWidgetItem(FPeriode.NP1 ? "Dét. NP1" : "Dét. N"));
  // The previous amount can come from detail lines on N+1 alone, where it is the amount of N.
  GrilleStocks->setColumnHidden(colDetailPrecedent, !FPeriode.NP1);
  SynchroniserConfigStocks();
  // Cleared after the synchronisation, so that opening the window does not by itself lead to the
  // question asked at closing.
  ModeModif = false;
  // The original amounts are fetched unasked only into an empty table, first for stocks and then
  // for depreciation; amounts already entered are left alone.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "STOCK_SAISIE") == 0) {
    RecupererMontantsOrigine(false);
    RecupererMontantsOrigine(true);
  }
  Charger();
  return true;
}

bool TFormASSaisieStocks::AfficherFeuille() {
  if (!Preparer()) return false;
  ExecuterModal(*this);
  return true;
}

// Relies on the order in which the constructor adds the tabs: stocks 0, depreciation 1.
bool TFormASSaisieStocks::PageProvisions() const { return Pages->currentIndex() == 1; }
QTableWidget* TFormASSaisieStocks::GrilleActive() const { return PageProvisions() ? GrilleProv : GrilleStocks; }

void TFormASSaisieStocks::Charger() {
  // Held up until both grids are filled, as each cell set would otherwise reach EcrireMontant.
  FChargement = true;
  for (QTableWidget* g : {GrilleStocks, GrilleProv}) {
    const bool prov = g == GrilleProv;
    // Accounts in 3 are shared out between the pages: 310000 goes to stocks, 391000 to
    // depreciation. The "*" is the Jet wildcard.
    std::string filtre = prov ? "(CPT_CODE LIKE \"39*\")" : "(CPT_CODE LIKE \"3*\") AND (CPT_CODE NOT LIKE \"39*\")";
    if (CheckMouvementes->isChecked()) filtre += " AND ((MT_N <> 0) OR (MT_NM1 <> 0))";
    // The aliases let the loop below read the same names whichever period supplies the real
    // columns.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT CPT_CODE, " + FPeriode.ColonneEnCours() + " AS COURANT, " + FPeriode.ColonnePrecedente() + " AS PRECEDENT, " +
                             FPeriode.ColonneDetail() + " AS DETAIL, SS_DETAIL_N AS DETAIL_N FROM STOCK_SAISIE WHERE " + filtre + " ORDER BY CPT_CODE");
    g->setRowCount(0);
    for (q->First(); !q->Eof(); q->Next()) {
      const int l = g->rowCount();
      g->insertRow(l);
      const std::string compte = Trim(q->FieldByName("CPT_CODE").AsString());
      // A NULL amount is shown and calculated as zero.
      const Currency courant = Currency::DepuisDouble(q->FieldByName("COURANT").IsNull() ? 0 : q->FieldByName("COURANT").AsFloat());
      const Currency precedent = Currency::DepuisDouble(q->FieldByName("PRECEDENT").IsNull() ? 0 : q->FieldByName("PRECEDENT").AsFloat());
      const bool detail = !q->FieldByName("DETAIL").IsNull() && q->FieldByName("DETAIL").AsBoolean();
      // On N+1 the amount of N may come from N's detail lines too.
      const bool detailPrecedent = FPeriode.NP1 && !q->FieldByName("DETAIL_N").IsNull() && q->FieldByName("DETAIL_N").AsBoolean();
      // Builds one cell and returns it, so that the amount cells can also be given their reference
      // text.
      const auto cellule = [g, l](int Col, const std::string& Texte, bool Modifiable, Qt::Alignment A = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* i = new QTableWidgetItem(QString::fromStdString(Texte));
        // Read-only is set cell by cell, since the same amount column can be typed on one row and
        // come from detail lines on another.
        if (!Modifiable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        i->setTextAlignment(A);
        g->setItem(l, Col, i);
        return i;
      };
      QTableWidgetItem* c = cellule(colCompte, compte, false);
      QFont gras = c->font();
      gras.setBold(true);
      c->setFont(gras);
      c->setBackground(QColor(255, 255, 128));
      cellule(colLibelle, LibelleCompteStock(compte), false);
      const Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;
      // An amount made of detail lines is the detail window's.
      // Each amount keeps the text it was shown with: left so, the stored amount is not written again.
      cellule(colMontant, MontantGrille(courant), !detail, droite)->setData(RoleTexteAffiche, QString::fromStdString(MontantGrille(courant)));
      // The mark explains why the amount beside it cannot be edited.
      cellule(colDetail, detail ? "X" : "", false, Qt::AlignCenter);
      cellule(colPrecedent, MontantGrille(precedent), !detailPrecedent, droite)
          ->setData(RoleTexteAffiche, QString::fromStdString(MontantGrille(precedent)));
      cellule(colDetailPrecedent, detailPrecedent ? "X" : "", false, Qt::AlignCenter);
      cellule(colVariation, MontantGrille(courant - precedent), false, droite);
      cellule(colPourcentage, FloatToStrFixe(PourcentageVariationStock(courant, precedent), 2), false, droite);
    }
  }
  FChargement = false;
  // Done last and from the table's contents, not the grid's, so the "mouvementés" filter hiding
  // all rows does not disable the buttons.
  ActualiserBoutons();
}

void TFormASSaisieStocks::EcrireMontant(QTableWidget* Grille, int Ligne) {
  const std::string compte = Grille->item(Ligne, colCompte)->text().toStdString();
  // The signal names a row, not what was typed, so both amounts are examined, each paired with its
  // database column for the period.
  for (const auto& [col, colonne] : {std::pair{colMontant, FPeriode.ColonneEnCours()}, {colPrecedent, FPeriode.ColonnePrecedente()}}) {
    QTableWidgetItem* cellule = Grille->item(Ligne, col);
    // Comparing with the text displayed protects a stored amount that has more decimals than the
    // grid shows: left untouched, it is not replaced by its rounded form.
    if (cellule->text() == cellule->data(RoleTexteAffiche).toString()) continue;
    const Currency v = LireMontantTexte(cellule->text());
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + colonne + " AS MT FROM STOCK_SAISIE WHERE CPT_CODE = " +
                                                                             Jet().Texte(compte));
    // No row or a NULL counts as zero, as in Charger.
    const Currency avant = q->Eof() || q->FieldByName("MT").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("MT").AsFloat());
    // The reading query is released before the same row is updated.
    q.reset();
    // Another way of typing the same amount, such as "1200" over "1 200,00", is not a change: no
    // update, and no question at closing.
    if (v == avant) continue;
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE STOCK_SAISIE SET " + colonne + " = " + KELValSQL::Monnaie(v) + " WHERE CPT_CODE = " +
                                             Jet().Texte(compte));
    // A real change makes done offer to create the entry.
    ModeModif = true;
  }
  // The row's figures shown again in place: the grid is still busy with the edited cell.
  const Currency courant = LireMontantTexte(Grille->item(Ligne, colMontant)->text());
  const Currency precedent = LireMontantTexte(Grille->item(Ligne, colPrecedent)->text());
  // The texts set below would emit itemChanged and bring this method back into itself.
  FChargement = true;
  Grille->item(Ligne, colMontant)->setText(QString::fromStdString(MontantGrille(courant)));
  Grille->item(Ligne, colPrecedent)->setText(QString::fromStdString(MontantGrille(precedent)));
  // The reformatted texts become the new reference, so the next edit on this row is compared with
  // what is now on screen.
  for (int c : {colMontant, colPrecedent}) Grille->item(Ligne, c)->setData(RoleTexteAffiche, Grille->item(Ligne, c)->text());
  Grille->item(Ligne, colVariation)->setText(QString::fromStdString(MontantGrille(courant - precedent)));
  Grille->item(Ligne, colPourcentage)->setText(QString::fromStdString(FloatToStrFixe(PourcentageVariationStock(courant, precedent), 2)));
  FChargement = false;
}

void TFormASSaisieStocks::ActualiserBoutons() {
  // Printing, entries and row deletion need at least one stored line; deleting and viewing entries
  // need an existing entry of either kind for the period.
  const bool lignes = KELBdd::CompterNbEnregTable("DB_D_REVISION", "STOCK_SAISIE") > 0;
  for (QPushButton* b : {BtnEcriture, BtnEdition, BtnSupprLigne}) b->setEnabled(lignes);
  const bool ecritures = EcritureStocksPeriode(ReferenceEcrStocks) > 0 || EcritureStocksPeriode(ReferenceEcrProv) > 0;
  BtnSupprEcr->setEnabled(ecritures);
  BtnVisuEcr->setEnabled(ecritures);
}

void TFormASSaisieStocks::RecupererMontants() {
  const bool prov = PageProvisions();
  if (KelMessageDlg::Afficher(std::string("Etes-vous sûr de vouloir récupérer les montants d'origine \r") +
                                  (prov ? "pour les comptes de provision ?" : "pour les comptes de stocks ?"),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // Replaces the amounts of the page on display; the other page's accounts are not asked for.
  RecupererMontantsOrigine(prov);
  // The entry already made may no longer match the amounts, so closing will offer to create it
  // again.
  ModeModif = true;
  Charger();
}

void TFormASSaisieStocks::SupprimerLigne() {
  QTableWidget* g = GrilleActive();
  const char* nature = PageProvisions() ? "de provision" : "de stock";
  if (g->rowCount() == 0 || g->currentRow() < 0) {
    KelMessageDlg::Afficher(std::string("Aucune ligne ") + nature + " à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  // Read before the question and the reload, which rebuilds the grid.
  const std::string compte = g->item(g->currentRow(), colCompte)->text().toStdString();
  std::string question = std::string("Etes-vous sûr de vouloir supprimer cette ligne ") + nature + " ?";
  // One row holds the amounts of N and N+1, so deleting it affects both. On N+1 the warning is
  // always given; on N it depends on a non-zero N+1 amount, so a NULL or 0 adds nothing to the
  // question.
  if (FPeriode.NP1) {
    question += "\r\nCette ligne sera également supprimer de votre révision sur N.";
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MT_NP1 FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(compte));
    if (!q->Eof() && !q->FieldByName("MT_NP1").IsNull() && q->FieldByName("MT_NP1").AsFloat() != 0)
      question += "\r\nCette ligne sera également supprimer de votre révision sur N+1.";
  }
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  SupprimerLigneStock(compte);
  ModeModif = true;
  Charger();
}

void TFormASSaisieStocks::TrtEcritures(bool Creer) {
  TTypeEcrStocks type = tEcrStocksProv;
  // The type is asked for a creation alone; matching covers stocks and depreciation together, the
  // value set above.
  if (Creer && !ChoisirTypeEcriture(TFormASTypeEcrStocks::taGen, type)) return;
  TGenererEcritureAssistant gen;
  const TPreparationStocks p = PreparerEcrituresStocks(gen, type, Creer, false);
  // With nothing to build, neither the preview nor the matching starts, and ModeModif keeps its
  // value.
  if (p.AConstruire()) {
    if (Creer) gen.Previsualiser();
    else gen.Rapprocher(nroEcriture, coStocks);
    // The amounts have been carried to the entry step, so closing need not ask about them.
    ModeModif = false;
  }
  // Entries may have appeared, which decides whether they can be deleted or viewed.
  ActualiserBoutons();
}

void TFormASSaisieStocks::VisualiserEcritures() {
  TTypeEcrStocks type = tEcrStocks;
  if (!ChoisirTypeEcriture(TFormASTypeEcrStocks::taVisu, type)) return;
  // Two cases are enough: the viewing display returns either stocks or depreciation, not both.
  const bool stocks = type == tEcrStocks;
  const int32_t code = EcritureStocksPeriode(stocks ? ReferenceEcrStocks : ReferenceEcrProv);
  // Zero or less means that the period has no entry of this kind.
  if (code <= 0) {
    KelMessageDlg::Afficher(Format("Aucune écriture %s à visualiser !", stocks ? "de stock" : "de provision"),
                            mtInformation, mbOKSeul);
    return;
  }
  VisualiserEcritureORI(code);
}

void TFormASSaisieStocks::SupprimerEcritures() {
  TTypeEcrStocks type = tEcrStocksProv;
  // Uses the three-choice display, so both entries can be deleted at once.
  if (!ChoisirTypeEcriture(TFormASTypeEcrStocks::taGen, type)) return;
  SupprimerEcrituresStocks(type);
  // The amounts now stand without their entry; closing will offer to create it.
  ModeModif = true;
  ActualiserBoutons();
}

void TFormASSaisieStocks::Editer(int TypeEdition) {
  TEditionTableau e;
  // Only the detailed inventory says it has nothing; the other prints preview what they have, empty or not.
  if (!EditionStocks(static_cast<TEditionStocks>(TypeEdition), e) && TypeEdition == esInventaireDetaille) {
    KelMessageDlg::Afficher("Aucune donnée à éditer !", mtInformation, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, "RSTK", e);
}

void TFormASSaisieStocks::SaisirStock() {
  const int l = GrilleStocks->currentRow();
  if (l < 0 || GrilleStocks->item(l, colCompte) == nullptr) return;
  // Copied out of the grid, since Charger destroys the cells before the account is looked up
  // again.
  const std::string depart = GrilleStocks->item(l, colCompte)->text().toStdString();
  TFormASDetailStocks f(this);
  f.AfficherFeuille(depart);
  Charger();
  // On the detail window's last account, else on the one the user started from.
  for (const std::string& c : {f.DerNumCompte, depart})
    for (int i = 0; i < GrilleStocks->rowCount(); ++i)
      if (GrilleStocks->item(i, colCompte)->text().toStdString() == c) {
        GrilleStocks->setCurrentCell(i, colCompte);
        return;
      }
}

void TFormASSaisieStocks::Parametrer() {
  TFormASParamStocks f(this);
  f.AfficherFeuille();
  // Declining leaves the lines unsynchronised, but the page change and the reload below still take
  // place.
  if ((f.Modifs.Stock || f.Modifs.Provision) &&
      KelMessageDlg::Afficher("Des modifications on été effectuées dans le paramétrage des comptes, \rles données vont être actualisées.",
                              mtInformation, mbYesNo) == mrYes)
    SynchroniserParametrage();
  if (f.Modifs.Provision) Pages->setCurrentIndex(1);
  // Tested after the depreciation case, so the stocks page wins when both kinds of account were
  // changed.
  if (f.Modifs.Stock) Pages->setCurrentIndex(0);
  Charger();
}

void TFormASSaisieStocks::done(int Resultat) {
  // An emptied table closes without the question, as there is nothing left to make an entry from.
  if (ModeModif && KELBdd::CompterNbEnregTable("DB_D_REVISION", "STOCK_SAISIE") > 0) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    // Leaves before the base class is called: the window stays open and ModeModif stays set, so
    // the next closing asks again.
    if (r == mrCancel) return;
    if (r == mrYes) TrtEcritures(true);
    // Yes and No both settle the matter; the window then closes, even if the choice of type was
    // cancelled after a Yes.
    ModeModif = false;
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
