// The CO2 caps window (see F_ParamPlafondCO2.h).
#include "assets/card/qt/F_ParamPlafondCO2.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "assets/card/PlafondCO2.h"
#include "assets/card/qt/OutilsFicheImmoQt.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ControlesDonnees.h"

namespace kel {

using namespace ficheimmoqt;

namespace {

// Edits two scales of CO2 caps through one table shown by two grids, one per tab. FiltrerTableCO2
// closes the table, takes the tab's scale into FFiltreWLTP and reopens it filtered; it runs on
// show, on a tab change, and before an addition when the table is closed. FFiltreWLTP, not the
// visible tab, tells which scale the current row belongs to, since the two differ during a tab
// change. A post passes ControlerLigne through BeforePost, and an EAbort there keeps the row
// pending.
TDBGrid* Grille(QWidget* Parent, const char* Nom, TDataSource& Source) {
  auto* g = new TDBGrid(Parent);
  g->setObjectName(Nom);
  g->Columns() = {{"PLC_DATE", "Année acquisition"},
                  {"PLC_TX_CO2", "Minimum inférieur CO2 en g/km"},
                  {"PLC_MONTANT", "Limite de déductibilité"}};
  g->SetDataSource(&Source);
  g->AppliquerColonnes();
  return g;
}

QWidget* Onglet(QWidget* Parent, const char* Titre, TDBGrid*& G, const char* Nom, TDataSource& Source) {
  auto* page = new QWidget(Parent);
  auto* l = new QVBoxLayout(page);
  l->addWidget(new QLabel(QString::fromUtf8(Titre), page));
  G = Grille(page, Nom, Source);
  l->addWidget(G);
  return page;
}

}  // namespace

TFormParamPlafondCO2::TFormParamPlafondCO2(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamPlafondCO2");
  setWindowTitle(QString::fromUtf8("Amortissements des véhicules polluants"));
  TablePLAFOND_CO2 = KELBdd::CreerTable("DB_C_COMPTA", "PLAFOND_CO2", "PrimaryKey", false, mcComplet);
  TablePLAFOND_CO2->SetName("TablePLAFOND_CO2");
  DataSourcePLAFOND_CO2.SetDataSet(TablePLAFOND_CO2.get());
  AjouterTable(*TablePLAFOND_CO2, -1);
  AjouterDataSource(DataSourcePLAFOND_CO2);
  // Rows come from "&Ajouter" alone: a grid's own insertion is dropped without a word.
  TablePLAFOND_CO2->BeforeInsert = [this](TMemTable&) {
    // Ajouter raises the flag just around its own append, so an insertion started by a grid finds
    // it down and stops before a row exists.
    if (!FAjoutAutorise) throw EAbort("");
  };
  TablePLAFOND_CO2->BeforePost = [this](TMemTable& t) {
    if (!ControlerLigne()) throw EAbort("");
    // Stamped after the check and just before the write, so the row lands in the scale it was
    // typed on even when the other tab is already in front.
    t.FieldByName("PLC_WLTP").SetAsBoolean(FFiltreWLTP);
  };
  PageControlCO2 = new QTabWidget(this);
  PageControlCO2->setObjectName("PageControlCO2");
  PageControlCO2->addTab(Onglet(PageControlCO2, "Limite de déductibilité des véhicules polluants standard",
                                DBGridPLAFOND_CO2, "DBGridPLAFOND_CO2", DataSourcePLAFOND_CO2),
                         "Standard");
  PageControlCO2->addTab(Onglet(PageControlCO2, "Limite de déductibilité des véhicules polluants WLTP", DBGridWLTP,
                                "DBGridWLTP", DataSourcePLAFOND_CO2),
                         "WLTP");
  for (TDBGrid* g : {DBGridPLAFOND_CO2, DBGridWLTP}) g->installEventFilter(this);
  // A row being typed belongs to the scale it was typed on: stored there before the other scale shows, or, when
  // it cannot be stored, kept with its tab.
  connect(PageControlCO2, &QTabWidget::currentChanged, this, [this](int) {
    Executer([this] {
      TKELTable& t = *TablePLAFOND_CO2;
      bool garder = true;
      if (t.Active() && t.State() != dsBrowse) {
        garder = false;
        // The inner call takes the exception of a refused post and garder stays false; the code
        // below can then put the tab back instead of being skipped.
        Executer([&t, &garder] {
          t.Post();
          garder = true;
        });
      }
      if (!garder) {
        // Without the blocker, going back to the row's own tab would emit currentChanged again and
        // run this handler a second time.
        const QSignalBlocker bloque(PageControlCO2);
        PageControlCO2->setCurrentIndex(FFiltreWLTP ? 1 : 0);
        return;
      }
      FiltrerTableCO2();
    });
  });
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    Executer([this, &Fermer] {
      // A row that fails keeps the window open, its message already shown. One that passes is
      // posted here, because the destructor cancels whatever is still pending.
      Fermer = ControlerLigne();
      if (Fermer && TablePLAFOND_CO2->Active() && TablePLAFOND_CO2->State() != dsBrowse) TablePLAFOND_CO2->Post();
    });
  };
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnAjouter);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PageControlCO2);
  principal->addLayout(boutons);
  GererTouchePoint = true;
  ApresCreation();
}

TFormParamPlafondCO2::~TFormParamPlafondCO2() {
  // The grids let go of the data source first, so cancelling and closing the table no longer
  // reaches them.
  DBGridPLAFOND_CO2->SetDataSource(nullptr);
  DBGridWLTP->SetDataSource(nullptr);
  if (TablePLAFOND_CO2->Active()) {
    if (TablePLAFOND_CO2->State() != dsBrowse) TablePLAFOND_CO2->Cancel();
    TablePLAFOND_CO2->Close();
  }
}

bool TFormParamPlafondCO2::OngletWLTP() const { return PageControlCO2->currentIndex() == 1; }

TDBGrid* TFormParamPlafondCO2::GrilleActive() const { return FFiltreWLTP ? DBGridWLTP : DBGridPLAFOND_CO2; }

void TFormParamPlafondCO2::FiltrerTableCO2() {
  TKELTable& t = *TablePLAFOND_CO2;
  t.Close();
  // Set only once the table is closed: until here the flag still named the scale of the rows on
  // show, which a pending post needs.
  FFiltreWLTP = OngletWLTP();
  t.SetFilter(FiltrePlafondCO2(FFiltreWLTP));
  t.SetFiltered(true);
  t.Open();
  // The caps by date, then by CO2 rate (the firm base declares no index on them).
  t.SetIndexFieldNames("PLC_DATE;PLC_TX_CO2");
  // Shown with two decimals: the cap as an amount, the rate as one on "Standard" and as a plain number on "WLTP".
  const bool wltp = OngletWLTP();
  for (const char* c : {"PLC_MONTANT", "PLC_TX_CO2"}) {
    const bool montant = std::string(c) == "PLC_MONTANT" || !wltp;
    t.FieldByName(c).OnGetText = [montant](TField& F, std::string& Texte, bool Affichage) {
      // Only the displayed text is formatted; the edit text stays the raw value. On WLTP a rate of
      // 95.5 shows as 95.50, with the configured separator in place of the point.
      if (!Affichage || F.IsNull()) {
        Texte = F.AsString();
        return;
      }
      Texte = montant ? KELFormater::Nombre(F.AsCurrency(), ktcMonnetaire)
                      : StringReplace(Format("%.2f", F.AsFloat()), ".", std::string(1, FormatSettings().DecimalSeparator),
                                      rfReplaceAll);
    };
  }
}

void TFormParamPlafondCO2::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] { FiltrerTableCO2(); });
}

void TFormParamPlafondCO2::Ajouter() {
  if (!TablePLAFOND_CO2->Active()) FiltrerTableCO2();
  FAjoutAutorise = true;
  // Lowers the flag however the method is left, so an append that throws does not leave the grids
  // free to insert.
  struct TGarde {
    bool& Drapeau;
    ~TGarde() { Drapeau = false; }
  } garde{FAjoutAutorise};
  KELBdd::AjouterEnreg(*TablePLAFOND_CO2);
  // The whole part of Now() is the day; without the cut the time would be stored in PLC_DATE.
  TablePLAFOND_CO2->FieldByName("PLC_DATE").SetAsDateTime(std::floor(Now()));
  GrilleActive()->setFocus();
}

void TFormParamPlafondCO2::Supprimer() {
  TKELTable& t = *TablePLAFOND_CO2;
  // A row being inserted may be the only one, the table then still counting as empty: it can be
  // given up all the same.
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  if (LignePlafondCO2Protegee(t.FieldByName("PLC_DATE").AsDateTime(), t.FieldByName("PLC_TX_CO2").AsFloat(),
                              t.FieldByName("PLC_MONTANT").AsFloat())) {
    KelMessageDlg::Afficher("Impossible de supprimer cet élément ! ", mtInformation, mbOKSeul);
    return;
  }
  TFicheBDD::Supprimer(t, "");
}

void TFormParamPlafondCO2::FocaliserColonne(const char* Champ) {
  TDBGrid* g = GrilleActive();
  // The position in the column list is also the model column, so the cell to correct is found by
  // its field, on the current row or on row 0 when no cell is current.
  const std::vector<TColumn>& c = g->Columns();
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].FieldName == Champ && g->model())
      g->setCurrentIndex(g->model()->index(g->currentIndex().isValid() ? g->currentIndex().row() : 0,
                                           static_cast<int>(i)));
  g->setFocus();
}

bool TFormParamPlafondCO2::ControlerLigne() {
  TKELTable& t = *TablePLAFOND_CO2;
  if (!t.Active() || t.State() == dsBrowse) return true;
  const TControlePlafondCO2 c = ControlerLignePlafondCO2(t, FFiltreWLTP);
  if (c == cpcValide) return true;
  // A repeated date and rate concerns two cells, so no column is focused; a missing rate or cap
  // brings the cursor to its own.
  if (c == cpcDoublon) {
    KelMessageDlg::Afficher(MessageControlePlafondCO2(c), mtInformation, mbOKSeul);
    return false;
  }
  KelMessageDlg::Afficher(MessageControlePlafondCO2(c), mtError, mbOKSeul);
  FocaliserColonne(c == cpcTauxManquant ? "PLC_TX_CO2" : "PLC_MONTANT");
  return false;
}

bool TFormParamPlafondCO2::eventFilter(QObject* Objet, QEvent* Event) {
  // Enter on a row being edited posts it. Typed in a cell's editor, the key reaches the grid before the editor's
  // text is written into the field (that write is queued): the post is queued behind it.
  if (Event->type() == QEvent::KeyPress && (Objet == DBGridPLAFOND_CO2 || Objet == DBGridWLTP)) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && TablePLAFOND_CO2->Active() &&
        TablePLAFOND_CO2->State() != dsBrowse) {
      // The state is tested again when the timer fires, as the row may have been posted or
      // cancelled, or the window destroyed, in between.
      QPointer<TFormParamPlafondCO2> fiche(this);
      QTimer::singleShot(0, this, [fiche] {
        if (fiche && fiche->TablePLAFOND_CO2->Active() && fiche->TablePLAFOND_CO2->State() != dsBrowse)
          Executer([&fiche] { fiche->TablePLAFOND_CO2->Post(); });
      });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
