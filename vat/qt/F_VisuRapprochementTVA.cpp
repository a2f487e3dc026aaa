// The detail windows of the year-end VAT reconciliation (see F_VisuRapprochementTVA.h).
#include "vat/qt/F_VisuRapprochementTVA.h"
#include "vat/qt/OutilsTVAQt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/GrandLivreRevision.h"
#include "vat/qt/CadreRapprochementTVA.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/qt/F_GestionCADebit.h"
#include "vat/returns/ExtraComptableTVA.h"

namespace kel {

namespace {

// Fills three read-only detail windows of the VAT reconciliation, each from its own data.
// TFormVisuCreanceAvance lists and totals the lines of a temporary table by type,
// TFormVisuExtraTVA the booked VAT per account, and TFormDetailControleTVA the entries in error
// for one account and VAT code. Each window keeps its criteria in members, which must be set
// before its loading methods run, since these build their queries or calls from them. From a row
// the user opens the entry or the ledger behind it; the last two windows then reload, because the
// data may have changed. Entries are opened through callbacks held by other classes, tested before
// each call.
std::string LitVisu(const std::string& V) { return KELValSQLJet::Instance().Texte(V); }
// A null amount counts as zero. This also covers SUM, which returns null when no line matches.
Currency MtVisu(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

// The column count comes from the titles, so the column constants used with a grid must follow the
// order of its title list.
QTableWidget* GrilleVisu(QWidget* Parent, const char* Nom, const QStringList& Titres) {
  auto* g = new QTableWidget(0, static_cast<int>(Titres.size()), Parent);
  g->setObjectName(Nom);
  g->setHorizontalHeaderLabels(Titres);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  return g;
}

QPushButton* Bouton(QWidget* Parent, const char* Texte, const char* Nom) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  return b;
}

// The caption, the types of the tabs, of the start corrections and of the start advances of a source.
struct TSourceVisu {
  // Titre ends with a space because the revision date is appended to it. Two entries in Onglets
  // mean the tabbed layout with detailed totals, one means a plain list with a single total. An
  // empty Avances means the source has no advances to deduct.
  const char* Titre;
  std::vector<std::string> Onglets;
  std::string Correction, Avances, LibelleCorrection;
};

// Codes other than the four tested fall to the last line and are treated as supplier advances, so
// a new source needs its own test above it.
TSourceVisu Source(const std::string& A) {
  if (A == "#A") return {"Créances clients au ", {"CECR", "CENC"}, "CCDE", "ACDE", "Total créances corr. deb. ex. (+)"};
  if (A == "#F") return {"Prestations non réglées au ", {"PECR", "PDEC"}, "PCDE", "ACDE", "Total prest. corr. deb. ex. (+)"};
  if (A == "#J") return {"Dettes fournisseurs au ", {"DECR", "DENC"}, "DCDE", "", "Total dettes corr. deb. ex. (+)"};
  if (A == "#B") return {"Avances clients au ", {"AENC"}, "", "", ""};
  return {"Avances fournisseurs au ", {"ADEC"}, "", "", ""};
}

}  // namespace

// ---- TFormVisuCreanceAvance -----------------------------------------------------------------------------------

TFormVisuCreanceAvance::TFormVisuCreanceAvance(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVisuCreanceAvance");
  setMinimumSize(590, 392);
  auto* principal = new QVBoxLayout(this);
  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  principal->addWidget(TabControl);
  DBGridCreanceAvance = GrilleVisu(this, "DBGridCreanceAvance",
                                   {"Journal", "Date", "Compte", "Libellé", "Montant HT", "TYPE", "ECRCODE", "LECODE"});
  // These columns are hidden but still filled: VoirEcriture reads the entry and line codes back
  // from them.
  for (int c : {ccType, ccEcrCode, ccLeCode}) DBGridCreanceAvance->setColumnHidden(c, true);
  principal->addWidget(DBGridCreanceAvance, 1);
  auto* totaux = new QGridLayout();
  // The label pointers are taken by reference, so each call sets two members of the window as well
  // as placing them on row L.
  const auto ligne = [&](int L, const char* Texte, QLabel*& Libelle, TLabelMonnaie*& Montant, const char* Nom) {
    Libelle = new QLabel(Texte, this);
    Montant = new TLabelMonnaie(this);
    Montant->setObjectName(Nom);
    totaux->addWidget(Libelle, L, 0);
    totaux->addWidget(Montant, L, 1);
  };
  ligne(0, "Total ", LabelSommeAvance, LabelMonnaieSommeAvance, "LabelMonnaieSommeAvance");
  ligne(1, "Total Facturation HT (+)", LabelSommeFactHT, LabelMonnaieSommeFactHT, "LabelMonnaieSommeFactHT");
  ligne(2, "Total Encaissement HT (-)", LabelSommeEncHT, LabelMonnaieSommeEncHT, "LabelMonnaieSommeEncHT");
  ligne(3, "Total créances corr. deb. ex. (+)", LabelCreancesCorrDebEx, LabelMonnaieCreancesCorrDebEx, "LabelMonnaieCreancesCorrDebEx");
  ligne(4, "Total avances corr. déb. ex. (-)", LabelAvancesCorrDebEx, LabelMonnaieAvancesCorrDebEx, "LabelMonnaieAvancesCorrDebEx");
  ligne(5, "= Total en attente de règlement HT", LabelSommeAttReg, LabelMonnaieSommeAttReg, "LabelMonnaieSommeAttReg");
  principal->addLayout(totaux);
  auto* bas = new QHBoxLayout();
  bas->addStretch();
  BitBtnVisuEcrAss = Bouton(this, "&Visu. écr...", "BitBtnVisuEcrAss");
  BitBtnVisuEcrAss->setToolTip("Visualiser l'écriture créée par l'assistant");
  BitBtnFermer = Bouton(this, "&Fermer", "BitBtnFermer");
  bas->addWidget(BitBtnVisuEcrAss);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BitBtnVisuEcrAss, &QPushButton::clicked, this, [this] { VoirEcriture(); });
  connect(DBGridCreanceAvance, &QTableWidget::cellDoubleClicked, this, [this] { VoirEcriture(); });
  // Qt sends -1 when the last tab goes, and the bounds test ignores it. A valid index picks the
  // line type at the same position in FTypesOnglets.
  connect(TabControl, &QTabBar::currentChanged, this, [this](int Onglet) {
    if (Onglet >= 0 && Onglet < static_cast<int>(FTypesOnglets.size())) ChargerLignes(FTypesOnglets[static_cast<size_t>(Onglet)]);
  });
}

void TFormVisuCreanceAvance::AfficherFeuille(const std::string& Rt_Assistant, const std::string& TvaCode, TColDed ColDed,
                                             int32_t IdxTvaCode, Currency TvaTaux) {
  Remplir(Rt_Assistant, TvaCode, ColDed, IdxTvaCode, TvaTaux);
  ExecuterModal(*this);
}

// The criteria members come first because ChargerLignes and Somme read them rather than receiving
// them. The method can be called again on the same window: tabs, texts, visibility and amounts are
// all set anew for the layout in use.
void TFormVisuCreanceAvance::Remplir(const std::string& Rt_Assistant, const std::string& TvaCode, TColDed ColDed,
                                     int32_t IdxTvaCode, Currency TvaTaux) {
  RtAssistant = Rt_Assistant;
  CodeTva = TvaCode;
  TauxTva = TvaTaux;
  IdxCodeTva = IdxTvaCode;
  // The table depends on ColDed alone, not on the source code, so the caller must pass a side that
  // agrees with Rt_Assistant.
  TableTempVisu = ColDed == TColDed::cdCollectee ? "TMP_CREANCES_AVANCES" : "TMP_PRESTATIONS_AVANCES";
  const TSourceVisu s = Source(RtAssistant);
  setWindowTitle(QString::fromStdString(std::string(s.Titre) + DateToStr(DateRevision()) + " Code TVA: " + CodeTva +
                                        " Taux: " + CurrToStr(TauxTva) + "%"));
  // Removing and adding tabs emits currentChanged, which would load lines with the types of the
  // previous fill. The signals stay blocked to the end of the method, and the first tab is loaded
  // by an explicit call instead.
  const QSignalBlocker bloque(TabControl);
  while (TabControl->count() > 0) TabControl->removeTab(0);
  FTypesOnglets = s.Onglets;
  // This one flag decides the tabs, the visible labels and the way the total is worked out.
  const bool onglets = FTypesOnglets.size() == 2;
  if (onglets) {
    TabControl->addTab("Facturation HT");
    TabControl->addTab("Encaissement HT");
    TabControl->setCurrentIndex(0);
    LabelCreancesCorrDebEx->setText(QString::fromStdString(s.LibelleCorrection));
  }
  TabControl->setVisible(onglets);
  ChargerLignes(FTypesOnglets.front());
  // Totals: the detailed lines for a receivable or a debt, the one total for advances.
  for (QWidget* w : {static_cast<QWidget*>(LabelSommeFactHT), static_cast<QWidget*>(LabelMonnaieSommeFactHT),
                     static_cast<QWidget*>(LabelSommeEncHT), static_cast<QWidget*>(LabelMonnaieSommeEncHT),
                     static_cast<QWidget*>(LabelCreancesCorrDebEx), static_cast<QWidget*>(LabelMonnaieCreancesCorrDebEx),
                     static_cast<QWidget*>(LabelSommeAttReg), static_cast<QWidget*>(LabelMonnaieSommeAttReg)})
    w->setVisible(onglets);
  // Debts ("#J") have two tabs but no advance type, so this line alone is hidden for them.
  LabelAvancesCorrDebEx->setVisible(onglets && !s.Avances.empty());
  LabelMonnaieAvancesCorrDebEx->setVisible(onglets && !s.Avances.empty());
  LabelSommeAvance->setVisible(!onglets);
  LabelMonnaieSommeAvance->setVisible(!onglets);
  if (onglets) {
    const Currency fact = Somme(FTypesOnglets[0]), enc = Somme(FTypesOnglets[1]), corr = Somme(s.Correction);
    // Without an advance type the amount is zero, so the final formula serves receivables,
    // services and debts alike.
    const Currency avances = s.Avances.empty() ? Currency() : Somme(s.Avances);
    LabelMonnaieSommeFactHT->SetMontant(fact);
    LabelMonnaieSommeEncHT->SetMontant(enc);
    LabelMonnaieCreancesCorrDebEx->SetMontant(corr);
    LabelMonnaieAvancesCorrDebEx->SetMontant(avances);
    // With 1,000 invoiced, 600 received, a start correction of 200 and start advances of 50, the
    // amount awaiting payment is 1,000 - 600 + 200 - 50 = 550.
    LabelMonnaieSommeAttReg->SetMontant(fact - enc + corr - avances);
  } else {
    LabelMonnaieSommeAvance->SetMontant(Somme(FTypesOnglets.front()));
  }
}

// Replaces the grid's content with the lines of one type for the current code and rate. It serves
// both the first fill and each change of tab; the totals are left alone, as they do not depend on
// the tab shown.
void TFormVisuCreanceAvance::ChargerLignes(const std::string& Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT JNL, LE_DATE, CPT_CODE, LIBELLE, MT_HT, TYPE, ECRCODE, LECODE FROM %s WHERE (TVA_CODE = %s) AND (TAUX = %s) AND "
             "(TYPE = %s) ORDER BY LE_DATE, TYPE",
             TableTempVisu, LitVisu(CodeTva), KELValSQL::Monnaie(TauxTva), LitVisu(Type)));
  DBGridCreanceAvance->setRowCount(0);
  for (q->First(); !q->Eof(); q->Next()) {
    const int r = DBGridCreanceAvance->rowCount();
    DBGridCreanceAvance->insertRow(r);
    const auto texte = [&](int I) {
      // A null field becomes an empty text, which toInt() later reads as 0; VoirEcriture relies on
      // this for lines without an entry.
      const TField& f = *q->Fields()[static_cast<size_t>(I)];
      return f.IsNull() ? QString() : QString::fromStdString(Trim(f.AsString()));
    };
    // Both a null date and a zero date are shown as an empty cell.
    const TField& date = *q->Fields()[1];
    DBGridCreanceAvance->setItem(r, ccJournal, CelluleRapprochementTVA(texte(0), false));
    DBGridCreanceAvance->setItem(
        r, ccDate, CelluleRapprochementTVA(date.IsNull() || date.AsDateTime() == 0 ? QString() : QString::fromStdString(DateToStr(date.AsDateTime())), false));
    DBGridCreanceAvance->setItem(r, ccCompte, CelluleRapprochementTVA(texte(2), false));
    DBGridCreanceAvance->setItem(r, ccLibelle, CelluleRapprochementTVA(texte(3), false));
    DBGridCreanceAvance->setItem(r, ccMontant, CelluleRapprochementTVA(TexteMontantRapprochementTVA(MtVisu(*q->Fields()[4])), true));
    // The grid column number also serves as the field index here, so the SELECT list and the grid
    // columns must keep the same order.
    for (int c : {ccType, ccEcrCode, ccLeCode}) DBGridCreanceAvance->setItem(r, c, CelluleRapprochementTVA(texte(c), false));
  }
  // Selecting the first row gives VoirEcriture a current row without a click.
  if (DBGridCreanceAvance->rowCount() > 0) DBGridCreanceAvance->selectRow(0);
}

// Uses the same code, rate and type filter as ChargerLignes, so the total of a tab's type covers
// exactly the lines listed there. It is also called for the start corrections and advances, whose
// types have no tab and are seen only as totals.
Currency TFormVisuCreanceAvance::Somme(const std::string& Type) const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT SUM(MT_HT) FROM %s WHERE (TVA_CODE = %s) AND (TAUX = %s) AND (TYPE = %s)", TableTempVisu, LitVisu(CodeTva),
             KELValSQL::Monnaie(TauxTva), LitVisu(Type)));
  q->First();
  return q->Eof() ? Currency() : MtVisu(*q->Fields()[0]);
}

// Serves the button and the double click. It does nothing on an empty grid or while no callback is
// installed.
void TFormVisuCreanceAvance::VoirEcriture() {
  const int r = DBGridCreanceAvance->currentRow();
  if (r < 0 || !TFormGestionCADebit::AfficherEcriture) return;
  const int32_t ecr = DBGridCreanceAvance->item(r, ccEcrCode)->text().toInt();
  if (ecr == 0) return;  // a start-of-exercise amount has no entry
  TFormGestionCADebit::AfficherEcriture(ecr, DBGridCreanceAvance->item(r, ccLeCode)->text().toInt());
}

// ---- TFormVisuExtraTVA ----------------------------------------------------------------------------------------

TFormVisuExtraTVA::TFormVisuExtraTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVisuExtraTVA");
  setMinimumSize(566, 581);
  auto* principal = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  LabelEcCode = new QLabel(this);
  LabelEcCode->setObjectName("LabelEcCode");
  StaticTextV0 = new TLabelMonnaie(this);
  StaticTextV0->setObjectName("StaticTextV0");
  haut->addWidget(LabelEcCode);
  haut->addStretch();
  haut->addWidget(StaticTextV0);
  principal->addLayout(haut);
  LabelDetailFormule = new QLabel(this);
  LabelDetailFormule->setObjectName("LabelDetailFormule");
  LabelDetailFormule->setWordWrap(true);
  principal->addWidget(LabelDetailFormule);
  DBGridDetailCalcul = GrilleVisu(this, "DBGridDetailCalcul", {"Compte", "Intitulé", "Montant"});
  principal->addWidget(DBGridDetailCalcul, 1);
  auto* bas = new QHBoxLayout();
  bas->addStretch();
  BitBtnSaisie = Bouton(this, "&Saisie...", "BitBtnSaisie");
  bas->addWidget(BitBtnSaisie);
  // The calculation runs again after the entry window because the entries just keyed may change
  // the amounts. Without a callback the click has no effect.
  connect(BitBtnSaisie, &QPushButton::clicked, this, [this] {
    tvaqt::Executer([this] {
      if (!SaisirEcritures) return;
      SaisirEcritures();
      Calculer();
    });
  });
  BitBtnFermer = Bouton(this, "&Fermer", "BitBtnFermer");
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // The action has two uses: the grid shows it as its context menu, and the widget context limits
  // its shortcut to the time the grid has the focus.
  MenuItemGrandLivre = new QAction("&Grand livre", DBGridDetailCalcul);
  MenuItemGrandLivre->setObjectName("MenuItemGrandLivre");
  MenuItemGrandLivre->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
  MenuItemGrandLivre->setShortcutContext(Qt::WidgetShortcut);
  DBGridDetailCalcul->addAction(MenuItemGrandLivre);
  DBGridDetailCalcul->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The grid receives keys before the window and handles Space itself as a selection key, so the
  // filter must take it first.
  DBGridDetailCalcul->installEventFilter(this);
  connect(MenuItemGrandLivre, &QAction::triggered, this, [this] { GrandLivre(); });
  connect(DBGridDetailCalcul, &QTableWidget::cellDoubleClicked, this, [this] { GrandLivre(); });
}

// Ledger availability and the entry callback are read at each show, since they can change after
// the window is built. GrandLivre tests the ledger again itself, as the action's state is not
// updated while the window stays open.
void TFormVisuExtraTVA::showEvent(QShowEvent* Evenement) {
  TFicheBDD::showEvent(Evenement);
  MenuItemGrandLivre->setVisible(GrandLivreRevisionInstalle());
  MenuItemGrandLivre->setEnabled(!GrandLivreRevisionOuvert());
  BitBtnSaisie->setVisible(static_cast<bool>(SaisirEcritures));
}

// Shared by all instances and empty until other code assigns it; while it is empty, showEvent
// hides the entry button.
std::function<void()> TFormVisuExtraTVA::SaisirEcritures;

void TFormVisuExtraTVA::AfficherFeuille(const std::string& CodeExtra, bool TvaCollectee) {
  Remplir(CodeExtra, TvaCollectee);
  ExecuterModal(*this);
}

// CodeExtra is only displayed. The figures depend on TvaCollectee alone, kept in TvaCol so that
// Calculer can run again later without arguments.
void TFormVisuExtraTVA::Remplir(const std::string& CodeExtra, bool TvaCollectee) {
  TvaCol = TvaCollectee;
  LabelEcCode->setText(QString::fromStdString(CodeExtra));
  const char* debut =
      "Somme des lignes d'écritures inférieures à la date de révision, hors journal a-nouveau, hors écritures de TVA générées via "
      "l'assistant sur les comptes ";
  // These texts only describe the calculation: the accounts and the sign are applied in
  // DetailTVAComptabilisee, so a change there must be repeated here.
  if (TvaCol) {
    setWindowTitle("Visualisation du détail du calcul - TVA collectée");
    LabelDetailFormule->setText(QString::fromStdString(std::string(debut) + "44571 44572 \nCREDIT - DEBIT"));
  } else {
    setWindowTitle("Visualisation du détail du calcul - TVA déductible");
    LabelDetailFormule->setText(QString::fromStdString(std::string(debut) + "44566 \nDEBIT - CREDIT"));
  }
  Calculer();
}

// Rebuilds the rows and the total in one pass, so the two always agree. The total adds the amounts
// themselves, not their displayed texts, and is zero when there are no accounts.
void TFormVisuExtraTVA::Calculer() {
  DBGridDetailCalcul->setRowCount(0);
  Currency total;
  for (const TTVAComptabiliseeCompte& c : DetailTVAComptabilisee(TvaCol)) {
    const int r = DBGridDetailCalcul->rowCount();
    DBGridDetailCalcul->insertRow(r);
    DBGridDetailCalcul->setItem(r, 0, CelluleRapprochementTVA(QString::fromStdString(c.Compte), false));
    DBGridDetailCalcul->setItem(r, 1, CelluleRapprochementTVA(QString::fromStdString(c.Intitule.substr(0, 50)), false));
    DBGridDetailCalcul->setItem(r, 2, CelluleRapprochementTVA(TexteMontantRapprochementTVA(c.Montant), true));
    total += c.Montant;
  }
  StaticTextV0->SetMontant(total);
  if (DBGridDetailCalcul->rowCount() > 0) DBGridDetailCalcul->selectRow(0);
}

// Tells whether the selected account can be opened in the ledger, and shows the reason when it
// cannot. No selection gives an empty code, which must be refused first because the next test
// reads the first character.
bool TFormVisuExtraTVA::CompteADetailler() {
  const int r = DBGridDetailCalcul->currentRow();
  const std::string compte = r < 0 ? std::string() : DBGridDetailCalcul->item(r, 0)->text().toStdString();
  if (compte.empty()) {
    KelMessageDlg::Afficher("Aucun compte à visualiser !", mtWarning, mbOKSeul);
    return false;
  }
  // An account such as "0123" is refused here with its own message, before the lookup could report
  // it as not found.
  if (compte[0] == '0') {
    KelMessageDlg::Afficher("Ce compte est créé temporairement : il ne peut pas être détaillé !", mtWarning, mbOKSeul);
    return false;
  }
  if (!CompteExiste(compte)) {
    KelMessageDlg::Afficher(Format("Compte \"%s\" non trouvé !", compte), mtError, mbOKSeul);
    return false;
  }
  return true;
}

void TFormVisuExtraTVA::GrandLivre() {
  // CompteADetailler comes last because it shows messages: with the ledger absent or already open,
  // the method returns silently.
  if (!GrandLivreRevisionInstalle() || GrandLivreRevisionOuvert() || !CompteADetailler()) return;
  // The row is noted before the ledger opens because Calculer empties the grid and selects the
  // first row.
  const int r = DBGridDetailCalcul->currentRow();
  if (!AfficherGrandLivreRevisionSaisie(DBGridDetailCalcul->item(r, 0)->text().toStdString())) return;
  // Entries keyed or changed in the ledger show at once.
  Calculer();
  // The selection is restored by row number. If the list has become too short for it, the first
  // row chosen by Calculer stays selected.
  if (r < DBGridDetailCalcul->rowCount()) DBGridDetailCalcul->selectRow(r);
}

// Handles the keys that reach the window itself, for instance when the focus is not in the grid.
// Space within the grid is taken earlier by eventFilter.
void TFormVisuExtraTVA::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Space || (Event->key() == Qt::Key_F6 && (Event->modifiers() & Qt::ControlModifier))) {
    GrandLivre();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// Returning true stops the key, so the grid does not also use it to change the selection. Other
// events go on to the base class.
bool TFormVisuExtraTVA::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == DBGridDetailCalcul && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    GrandLivre();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- TFormDetailControleTVA -------------------------------------------------------------------------------------

TFormDetailControleTVA::TFormDetailControleTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormDetailControleTVA");
  auto* principal = new QVBoxLayout(this);
  DBGridTMP_HT =
      GrilleVisu(this, "DBGridTMP_HT", {"Journal", "Mois", "Année", "Hors taxe", "TVA", "TVA théorique", "Différence", "ECR_CODE"});
  // The entry code stays hidden but is the key by which VisualiserEcriture finds the entry and the
  // row to select next.
  DBGridTMP_HT->setColumnHidden(ccEcriture, true);
  principal->addWidget(DBGridTMP_HT, 1);
  auto* info = new QLabel("(i)", this);
  info->setToolTip("Veuillez rafraichir le contrôle de TVA après modification ou suppression d'écriture.");
  auto* bas = new QHBoxLayout();
  CheckBoxVu = new QCheckBox("Afficher les écritures visualisées", this);
  CheckBoxVu->setObjectName("CheckBoxVu");
  BitBtnVisuEcr = Bouton(this, "Visu. ecr...", "BitBtnVisuEcr");
  BitBtnVisuEcr->setToolTip("Visualisation de l'écriture correspondant à l'imputation sélectionnée");
  BitBtnFermer = Bouton(this, "&Fermer", "BitBtnFermer");
  bas->addWidget(info);
  bas->addWidget(CheckBoxVu);
  bas->addStretch();
  bas->addWidget(BitBtnVisuEcr);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [this] { VisualiserEcriture(); });
  connect(DBGridTMP_HT, &QTableWidget::cellDoubleClicked, this, [this] { VisualiserEcriture(); });
  // As in the previous window, Space has to be caught before the grid uses it for selection.
  DBGridTMP_HT->installEventFilter(this);
  connect(CheckBoxVu, &QCheckBox::toggled, this, [this] { Rafraichir(); });
}

bool TFormDetailControleTVA::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == DBGridTMP_HT && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    VisualiserEcriture();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// Starts a fresh display for FCptCode, FTVACode and FColDed, which must already be set. It first
// finds the entries with an erroneous line on the account, then leaves the amounts to Rafraichir,
// which can thus run again without repeating this search.
void TFormDetailControleTVA::Montrer() {
  setWindowTitle(QString::fromStdString(
      Format("Ecritures en erreurs comportant le compte \"%s\" pour le code TVA \"%s\"", FCptCode, FTVACode)));
  // The table takes ownership of the new header item and deletes the one it replaces, so repeated
  // calls do not accumulate items.
  DBGridTMP_HT->setHorizontalHeaderItem(ccTVA, new QTableWidgetItem(QString::fromStdString(Format("TVA \"%s\"", FTVACode))));
  // The viewed entries are remembered only for the current display; another call shows them all
  // again.
  EcrituresVus.clear();
  {
    // Unchecking the box would otherwise trigger Rafraichir while EcrituresAvecLeCompte still
    // holds the previous account's entries.
    const QSignalBlocker bloque(CheckBoxVu);
    CheckBoxVu->setChecked(false);
  }
  EcrituresAvecLeCompte.clear();
  // FColDed is a single character, turned into a one-character string so that it can be quoted in
  // the SQL.
  const std::string cote(1, FColDed);
  // A line marked "*" is accepted as well as one on the requested side. This only chooses
  // candidate entries: Rafraichir sums the lines of the requested side alone, so an entry with
  // nothing but "*" lines gets no row.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT DISTINCT ECR_CODE FROM TMP_HT WHERE (TVA_CODE = %s) AND ((COL_DED = %s) OR (COL_DED = \"*\")) AND (CPT_CODE = %s) "
             "AND (ERREUR <> \"N\")",
             LitVisu(FTVACode), LitVisu(cote), LitVisu(FCptCode)));
  for (q->First(); !q->Eof(); q->Next()) EcrituresAvecLeCompte.insert(q->Fields()[0]->AsInteger());
  Rafraichir();
}

// Builds one row per entry by joining two sums on the entry code: posted VAT from TMP_TVA and
// pre-tax and theoretical VAT from TMP_HT. The TMP_HT sums take every erroneous line of the entry
// for this code and side, whatever its account; the account only decides which entries appear.
void TFormDetailControleTVA::Rafraichir() {
  const std::string cote(1, FColDed);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // Loading the VAT sums into a map first avoids one more query for each row.
  std::map<int32_t, Currency> tva;
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(
      temp, Format("SELECT ECR_CODE, SUM(MT) AS SOMME_MT FROM TMP_TVA WHERE (TVA_CODE = %s) AND (COL_DED = %s) GROUP BY ECR_CODE",
                   LitVisu(FTVACode), LitVisu(cote)));
  for (t->First(); !t->Eof(); t->Next()) tva[t->Fields()[0]->AsInteger()] = MtVisu(*t->Fields()[1]);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      temp, Format("SELECT ECR_CODE, SUM(MT) AS SHT, SUM(TVA_THEORIQUE) AS STVA_THEORIQUE FROM TMP_HT WHERE (COL_DED = %s) AND "
                   "(TVA_CODE = %s) AND (ERREUR <> \"N\") GROUP BY ECR_CODE ORDER BY ECR_CODE",
                   LitVisu(cote), LitVisu(FTVACode)));
  DBGridTMP_HT->setRowCount(0);
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t ecr = q->Fields()[0]->AsInteger();
    // An entry needs a line on the account to appear, and once viewed it is skipped unless the box
    // is checked.
    if (EcrituresAvecLeCompte.count(ecr) == 0 || (!CheckBoxVu->isChecked() && EcrituresVus.count(ecr) != 0)) continue;
    // The journal, month and year come from another database than the sums, so they are read entry
    // by entry. If the entry is no longer there, these three cells stay empty and the amounts are
    // still shown.
    std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT JNL_CODE, ECR_MOIS, ECR_ANNEE FROM ECRITURE WHERE ECR_CODE = %d", ecr));
    e->First();
    const int r = DBGridTMP_HT->rowCount();
    DBGridTMP_HT->insertRow(r);
    // Fields 0 to 2 go to grid columns 0 to 2, so this SELECT must keep the order of the first
    // three titles.
    for (int c = 0; c < 3; ++c)
      DBGridTMP_HT->setItem(r, c, CelluleRapprochementTVA(e->Eof() || e->Fields()[static_cast<size_t>(c)]->IsNull()
                                                             ? QString()
                                                             : QString::fromStdString(Trim(e->Fields()[static_cast<size_t>(c)]->AsString())),
                                                         false));
    // An entry without posted VAT counts as zero. With a theoretical VAT of 200 its difference is
    // 0 - 200 = -200; with 190 posted it would be -10. A negative difference therefore means too
    // little VAT posted.
    const auto s = tva.find(ecr);
    const Currency stva = s == tva.end() ? Currency() : s->second, theorique = MtVisu(*q->Fields()[2]);
    DBGridTMP_HT->setItem(r, ccHT, CelluleRapprochementTVA(TexteMontantRapprochementTVA(MtVisu(*q->Fields()[1])), true));
    DBGridTMP_HT->setItem(r, ccTVA, CelluleRapprochementTVA(TexteMontantRapprochementTVA(stva), true));
    DBGridTMP_HT->setItem(r, ccTVATheorique, CelluleRapprochementTVA(TexteMontantRapprochementTVA(theorique), true));
    DBGridTMP_HT->setItem(r, ccDifference, CelluleRapprochementTVA(TexteMontantRapprochementTVA(stva - theorique), true));
    DBGridTMP_HT->setItem(r, ccEcriture, CelluleRapprochementTVA(QString::number(ecr), false));
  }
  // The first entry is the current one, as in a list just read.
  if (DBGridTMP_HT->rowCount() > 0) DBGridTMP_HT->selectRow(0);
}

// Opens the selected entry, marks it as viewed, then moves to the following one, so a list can be
// worked through from top to bottom.
void TFormDetailControleTVA::VisualiserEcriture() {
  const int r = DBGridTMP_HT->currentRow();
  if (r < 0 || r >= DBGridTMP_HT->rowCount()) {
    KelMessageDlg::Afficher("Aucune écriture sélectionnée !", mtWarning, mbOKSeul);
    return;
  }
  const int32_t ecr = DBGridTMP_HT->item(r, ccEcriture)->text().toInt();
  // The following entry is noted by its code before the refresh, because row numbers shift when
  // the viewed entry disappears. On the last row it is 0, standing for no following entry.
  const int32_t suivante = r + 1 < DBGridTMP_HT->rowCount() ? DBGridTMP_HT->item(r + 1, ccEcriture)->text().toInt() : 0;
  // The mark is set before the callback is tested, so the entry counts as viewed even when no
  // callback is installed.
  EcrituresVus.insert(ecr);
  if (TFormControleTVACompte::ModifierEcriture) TFormControleTVACompte::ModifierEcriture(ecr, FCptCode);
  // Reloads the rows whatever the callback did, since the entry just marked may have to leave the
  // list.
  Rafraichir();
  // With entries 12, 15 and 18 listed and 12 opened, the refresh removes 12 and this loop selects
  // 15 at row 0; with the box checked, 12 stays and 15 is selected at row 1. If no code matches,
  // the first row selected by Rafraichir remains.
  for (int i = 0; i < DBGridTMP_HT->rowCount(); ++i)
    if (DBGridTMP_HT->item(i, ccEcriture)->text().toInt() == suivante) DBGridTMP_HT->selectRow(i);
}

}  // namespace kel
