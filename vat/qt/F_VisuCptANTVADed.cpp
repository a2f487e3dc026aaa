// The viewer of the opening VAT accounts (see F_VisuCptANTVADed.h).
#include "vat/qt/F_VisuCptANTVADed.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <set>
#include <string>

#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELDessiner.h"
#include "ui/qt/KELDessinerQt.h"

namespace kel {

namespace {

// Shows the caller's opening VAT accounts in a read-only, fixed-size window. The constructor
// declares the columns and installs a delegate that picks each cell's look from its field name.
// The rows arrive only in showEvent, which links FQueryAN to the grid through FSource, so the
// caller sets FQueryAN before showing the window. The destructor undoes that link.
constexpr TColor JauneClair = 8454143;
constexpr TColor VertClair = 10419901;

// The columns' colours and weights; the amount columns drawn as money, the others by the grid.
class TDelegueCptAN : public QStyledItemDelegate {
public:
  // The grid is also the Qt parent, which matters because a view does not own its item delegate.
  TDelegueCptAN(TDBGrid* Grille) : QStyledItemDelegate(Grille), FGrille(Grille) {}

  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const std::string champ = Champ(Index);
    if (!Montants().count(champ)) {
      QStyledItemDelegate::paint(P, Option, Index);
      return;
    }
    // Selection wins over the column colour, so a selected SOLDE_CPT cell loses its green.
    const bool choisi = Option.state & QStyle::State_Selected;
    const QRect r = Option.rect;
    P->save();
    TCanevasQt canevas(*P, choisi ? clHighlight : (champ == "SOLDE_CPT" ? VertClair : clWindow));
    // QRect's right() and bottom() are inclusive, hence the + 1: a cell at left 0 and 90 wide has
    // right() 89 and is passed as 0 to 90.
    KELDessiner::Monnaie(canevas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                         Index.data(Qt::DisplayRole).toString().toStdString(), false, ktcMonnetaire, 2);
    P->restore();
  }

protected:
  // Reached through the base paint, so it styles only the cells that paint does not draw as money.
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    const std::string champ = Champ(Index);
    if (champ == "CPT_CODE" || champ == "CODE_TVA") Option->font.setBold(true);
    if (champ == "CPT_CODE") Option->backgroundBrush = CouleurQt(JauneClair);
  }

private:
  static const std::set<std::string>& Montants() {
    static const std::set<std::string> m{"SOLDE_CPT", "TAUX_TVA", "MTT_HT", "MTT_TTC"};
    return m;
  }
  // A column without a field gives an empty name, which matches no test and leaves the cell with
  // the grid's plain drawing.
  std::string Champ(const QModelIndex& Index) const {
    const TField* f = FGrille->Modele()->ChampColonne(Index.column());
    return f ? f->FieldName() : std::string();
  }
  TDBGrid* FGrille;
};

}  // namespace

TFormVisuCptANTVADED::TFormVisuCptANTVADED(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormVisuCptANTVADED");
  setWindowTitle(QString::fromUtf8("Visualisation des comptes de TVA collectée du report de l'exercice précédent"));
  auto* principal = new QVBoxLayout(this);
  DBGridCptAN = new TDBGrid(this);
  DBGridCptAN->setObjectName("DBGridCptAN");
  DBGridCptAN->SetOptions(dgTitles);
  DBGridCptAN->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridCptAN->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridCptAN->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridCptAN->setShowGrid(true);
  // The delegate recognises these field names, so a name changed here must change there too.
  DBGridCptAN->Columns() = {{"CPT_CODE", "Compte", true, 90},    {"SOLDE_CPT", "Montant TVA", true, 100},
                            {"CODE_TVA", "Code TVA", true, 70},  {"TAUX_TVA", "Taux TVA", true, 70},
                            {"MTT_HT", "Hors taxe", true, 100}, {"MTT_TTC", "Montant TTC", true, 100}};
  DBGridCptAN->setItemDelegate(new TDelegueCptAN(DBGridCptAN));
  principal->addWidget(DBGridCptAN, 1);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setDefault(true);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  setFixedSize(600, 300);
  ApresCreation();
}

// FSource is a member and is destroyed before QWidget deletes its child widgets, so the grid
// outlives it for a moment.
TFormVisuCptANTVADED::~TFormVisuCptANTVADED() {
  // The grid lets go of the caller's data before the source goes.
  DBGridCptAN->SetDataSource(nullptr);
}

// Spontaneous events come from the window system, for instance on restoring a minimised window;
// they must neither recentre the window nor link the data again.
void TFormVisuCptANTVADED::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  if (Event->spontaneous()) return;
  // In the middle of the screen, wherever the caller stands.
  if (const QScreen* e = screen()) move(e->availableGeometry().center() - rect().center());
  FSource.SetDataSet(FQueryAN);
  DBGridCptAN->SetDataSource(&FSource);
  DBGridCptAN->AppliquerColonnes();
}

}  // namespace kel
