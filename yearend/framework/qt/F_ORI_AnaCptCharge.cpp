// The charge-account analysis of the tax assistants (see F_ORI_AnaCptCharge.h).
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

QString QAna(const std::string& s) { return QString::fromStdString(s); }
// ColCoches is the first of three adjacent tick columns, 6 to 8. Cocher turns a grid column into a
// TColonneAnaCptCharge by subtracting it, so the columns must keep the order of that enumeration.
constexpr int ColCoches = 6, ColAutre = 9;

// Splits a list on semicolons, trimming each root and dropping the blank ones. The added ";"
// flushes the last root: "60; 61;" gives "60" and "61", and an empty list gives no root. Dropping
// blanks matters to showEvent, where an empty root would be a prefix of every account and hide all
// the lines.
std::vector<std::string> RacinesListe(const std::string& Liste) {
  std::vector<std::string> r;
  std::string courante;
  for (char c : Liste + ";") {
    if (c == ';') {
      if (!Trim(courante).empty()) r.push_back(Trim(courante));
      courante.clear();
    } else {
      courante += c;
    }
  }
  return r;
}

std::string Montant(double Valeur) { return KELFormater::Nombre(static_cast<long double>(Valeur), ktcMonnetaire); }

// The lines that begin an account get a black rule along the top of each cell.
class TDelegueTraits : public QStyledItemDelegate {
public:
  // The delegate keeps a reference to the window's Traits and not a copy, so the rows that
  // showEvent computes later are seen at the next painting without setting the delegate again.
  TDelegueTraits(const std::vector<int>& Traits, QObject* Parent) : QStyledItemDelegate(Parent), FTraits(Traits) {}
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first, as its background would otherwise cover the rule.
    QStyledItemDelegate::paint(Painter, Option, Index);
    if (std::find(FTraits.begin(), FTraits.end(), Index.row()) == FTraits.end()) return;
    // The view goes on using the same painter for other cells, so the pen is put back afterwards.
    Painter->save();
    Painter->setPen(QPen(Qt::black, 1));
    Painter->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Painter->restore();
  }

private:
  const std::vector<int>& FTraits;
};

// Runs an action and turns a standard exception into a message, so that none escapes into Qt's
// event handling. What the action did before failing is not undone.
template <typename F>
void ExecuterAna(F&& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace

TFormORI_AnaCptCharge::TFormORI_AnaCptCharge(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormORI_AnaCptCharge");
  setWindowTitle("Analyses des comptes de charges");
  DBGridTMP_ORI = new QTableWidget(0, 10, this);
  DBGridTMP_ORI->setObjectName("DBGridTMP_ORI");
  DBGridTMP_ORI->setHorizontalHeaderLabels({QString::fromUtf8("N° Compte"), "Date", QString::fromUtf8("Pièce"),
                                            QString::fromUtf8("Libellé"), QString::fromUtf8("Débit"),
                                            QString::fromUtf8("Crédit"), "N-1", "N", "N+1", ""});
  DBGridTMP_ORI->setColumnHidden(ColAutre, true);
  DBGridTMP_ORI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridTMP_ORI->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  DBGridTMP_ORI->installEventFilter(this);
  DBGridTMP_ORI->setItemDelegate(new TDelegueTraits(Traits, DBGridTMP_ORI));
  connect(DBGridTMP_ORI, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { Cocher(r, c); });
  LabelTotalPrecedent = new QLabel(this);
  LabelTotalPrecedent->setObjectName("LabelTotalPrecedent");
  LabelTotalEnCours = new QLabel(this);
  LabelTotalEnCours->setObjectName("LabelTotalEnCours");
  LabelMonnaieTotN_1 = new QLabel(this);
  LabelMonnaieTotN_1->setObjectName("LabelMonnaieTotN_1");
  LabelMonnaieTotN = new QLabel(this);
  LabelMonnaieTotN->setObjectName("LabelMonnaieTotN");
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setAutoDefault(false);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(LabelTotalPrecedent);
  totaux->addWidget(LabelMonnaieTotN_1);
  totaux->addStretch();
  totaux->addWidget(LabelTotalEnCours);
  totaux->addWidget(LabelMonnaieTotN);
  auto* l = new QVBoxLayout(this);
  l->addWidget(DBGridTMP_ORI);
  l->addLayout(totaux);
  l->addWidget(BtnFermer, 0, Qt::AlignRight);
  resize(820, 520);
  // The close flag is ignored: Fermer can show a failure but cannot keep the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { Fermer(); };
  ApresCreation();
}

int TFormORI_AnaCptCharge::ShowModal() { return ExecuterModal(*this); }

void TFormORI_AnaCptCharge::SetTitreAutreInfos(const std::string& Titre) {
  DBGridTMP_ORI->setHorizontalHeaderItem(ColAutre, new QTableWidgetItem(QAna(Titre)));
}

// Needs ReferenceORI, which MAJEntrerTable sets first. An empty title leaves the heading already
// in place, at first the constructor's "N-1", "N" or "N+1". The kel:: prefix is required, because
// the method hides the free function of the same name.
void TFormORI_AnaCptCharge::RenvoitDatesColonnes() {
  FColonnes = kel::RenvoitDatesColonnes(ReferenceORI);
  for (int i = 0; i < 3; ++i)
    if (!FColonnes.Grille[i].empty())
      DBGridTMP_ORI->setHorizontalHeaderItem(ColCoches + i, new QTableWidgetItem(QAna(FColonnes.Grille[i])));
}

// Call it before showing the window: it prepares the lines, while showEvent reads them into the
// grid. FNP1 decides which two of the three tick columns appear: 6 and 7 when false, 7 and 8 when
// true. RefORI is a separate field that this method does not set, and the totals and the final
// saving use that one.
void TFormORI_AnaCptCharge::MAJEntrerTable(const std::string& Ref_Ori, const std::string& ListesRacines) {
  ReferenceORI = Ref_Ori;
  FNP1 = AffichageNP1AnaCptCharge(Ref_Ori);
  RenvoitDatesColonnes();
  DBGridTMP_ORI->setColumnHidden(ColCoches, FNP1);
  DBGridTMP_ORI->setColumnHidden(ColCoches + 2, !FNP1);
  kel::MAJEntrerTable(Ref_Ori, ListesRacines);
}

// Builds the whole content anew from the stored lines, so the restrictions must be set before the
// window is shown. The lists are emptied outside the guarded action: if the reading fails, the
// grid is left without rows.
void TFormORI_AnaCptCharge::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Traits.clear();
  LigneARetirer.clear();
  FLignes.clear();
  DBGridTMP_ORI->setRowCount(0);
  ExecuterAna([this] {
    const std::vector<std::string> retirer = RacinesListe(ComptesRacineARetirer);
    std::string precedent;
    bool premier = true;
    for (TLigneAnaCptCharge& l : LireLignesAnaCptCharge()) {
      // A line that carries no other information passes whatever the filter is.
      if (!FiltreAutreInfo.empty() && !l.AutreInfo.empty() && l.AutreInfo != FiltreAutreInfo) continue;
      bool cache = false;
      // The root must stand at the very start of the account: "61" hides "615000" but not
      // "706100".
      for (const std::string& r : retirer)
        if (l.Compte.rfind(r, 0) == 0) cache = true;
      if (cache) {
        // A hidden line is remembered by its LeCode, since it has no row in the grid.
        LigneARetirer.push_back(l.LeCode);
        continue;
      }
      // The size before the insertion is the row the line will get: accounts 601, 601, 606 give
      // Traits 0 and 2. Lines of an account are expected one after the other, or it would get
      // several rules. The premier flag covers a first line whose account is empty, which would
      // otherwise equal the initial precedent.
      if (premier || l.Compte != precedent) Traits.push_back(static_cast<int>(FLignes.size()));
      premier = false;
      precedent = l.Compte;
      // The line is moved from here on, so its account had to be copied into precedent beforehand.
      FLignes.push_back(std::move(l));
    }
    DBGridTMP_ORI->setRowCount(static_cast<int>(FLignes.size()));
    for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) Afficher(r);
    // Afficher has just created the items, so item(r, 0) exists for each row.
    for (int r = 0; r < DBGridTMP_ORI->rowCount(); ++r) {
      QFont f = DBGridTMP_ORI->item(r, 0)->font();
      f.setBold(true);
      DBGridTMP_ORI->item(r, 0)->setFont(f);
    }
    // The captions name the two shown tick columns by their titles in the grid.
    const auto titre = [this](int Colonne) {
      const QTableWidgetItem* t = DBGridTMP_ORI->horizontalHeaderItem(Colonne);
      return t == nullptr ? QString() : t->text();
    };
    // The first visible tick column: 6 in the usual layout, 7 when FNP1 hides column 6. The second
    // one is its right neighbour in both cases.
    const int premiere = ColCoches + (FNP1 ? 1 : 0);
    LabelTotalPrecedent->setText("Total montant " + titre(premiere));
    LabelTotalEnCours->setText("Total montant " + titre(premiere + 1));
    RafraichirTotaux();
    if (!FLignes.empty()) DBGridTMP_ORI->setCurrentCell(0, ColCoches + (FNP1 ? 1 : 0));
  });
}

// Writes line Ligne of FLignes into the grid row of the same index; the two stay aligned because
// the grid is never sorted here. The order of valeurs is that of the columns, and a date of zero
// or less shows as blank.
void TFormORI_AnaCptCharge::Afficher(int Ligne) {
  const TLigneAnaCptCharge& l = FLignes[static_cast<size_t>(Ligne)];
  const QString valeurs[10] = {QAna(l.Compte),
                               l.Date > 0 ? QAna(DateToStr(l.Date)) : QString(),
                               QAna(l.Piece),
                               QAna(l.Libelle),
                               QAna(Montant(l.Debit)),
                               QAna(Montant(l.Credit)),
                               l.N_1 ? "X" : "",
                               l.N ? "X" : "",
                               l.NP1 ? "X" : "",
                               QAna(l.AutreInfo)};
  for (int c = 0; c < 10; ++c) {
    QTableWidgetItem* item = DBGridTMP_ORI->item(Ligne, c);
    // Items are created once and then reused, so the bold font given to the account column
    // survives the refresh after a tick.
    if (item == nullptr) {
      item = new QTableWidgetItem;
      DBGridTMP_ORI->setItem(Ligne, c, item);
    }
    item->setText(valeurs[c]);
    // Amounts (4 and 5) go to the right, ticks (6 to 8) to the centre.
    if (c >= 4 && c <= 8) item->setTextAlignment(c >= ColCoches ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
  }
}

// Serves both the double click and Space, hence the range test: a double click on the label
// column, or Space with no current cell (-1), does nothing.
void TFormORI_AnaCptCharge::Cocher(int Ligne, int Colonne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(FLignes.size()) || Colonne < ColCoches || Colonne > ColCoches + 2) return;
  TLigneAnaCptCharge& l = FLignes[static_cast<size_t>(Ligne)];
  CocherLigneAnaCptCharge(l, static_cast<TColonneAnaCptCharge>(Colonne - ColCoches), CodeEta);
  ExecuterAna([&] {
    // The line is stored before the totals are refreshed, because their calculation is given a
    // reference and a column name, not FLignes.
    EcrireLigneAnaCptCharge(l);
    Afficher(Ligne);
    RafraichirTotaux();
  });
}

bool TFormORI_AnaCptCharge::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridTMP_ORI && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Space) {
      // The cell is read before the tick, then Space goes down one row in the same column, so that
      // holding a column lets the user tick line after line. On the last row the cursor stays.
      const int r = DBGridTMP_ORI->currentRow(), c = DBGridTMP_ORI->currentColumn();
      Cocher(r, c);
      if (r + 1 < DBGridTMP_ORI->rowCount()) DBGridTMP_ORI->setCurrentCell(r + 1, c);
      return true;
    }
    // Nor insertion nor deletion of lines.
    if ((k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) || k->key() == Qt::Key_Insert) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// The totals follow the two visible columns: TMP_N_1 and TMP_N usually, TMP_N and TMP_NP1 when
// FNP1 is set. LabelMonnaieTotN_1 therefore shows the N total in that second layout.
void TFormORI_AnaCptCharge::RafraichirTotaux() {
  const Currency precedent =
      CalculerTotalTmpORI(RefORI, FNP1 ? "TMP_N" : "TMP_N_1", CodeEta, ComptesRacine);
  const Currency encours = CalculerTotalTmpORI(RefORI, FNP1 ? "TMP_NP1" : "TMP_N", CodeEta, ComptesRacine);
  LabelMonnaieTotN_1->setText(QAna(Montant(precedent.EnDouble())));
  LabelMonnaieTotN->setText(QAna(Montant(encours.EnDouble())));
}

// The roots are cleared before the last refresh, so the totals left in the labels are calculated
// with an empty ComptesRacine. The caller has to set both root lists again before another showing;
// FiltreAutreInfo keeps its value.
void TFormORI_AnaCptCharge::Fermer() {
  ComptesRacine.clear();
  ComptesRacineARetirer.clear();
  ExecuterAna([this] { RafraichirTotaux(); });
  // The ticks go back to the revision database under a wait window; a failure is said by the wait window itself.
  try {
    // The work is attached before Executer starts it. EAbort ends here silently and the closing
    // goes on.
    TAttente attente("AttenteAnaCptCharge");
    attente.SurTraitement = [this](TAttente*) { EnregistrerCochesAnaCptCharge(RefORI); };
    attente.Executer();
  } catch (const EAbort&) {
  }
}

}  // namespace kel
