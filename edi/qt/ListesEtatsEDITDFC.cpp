/*
 * Shows the run's two state lists as two sorted list boxes and moves entries between them. The
 * run's lists hold the real state: a line in a box carries only a label, a flag for its colour and
 * the entry's index in its list. A move reads those indices, changes the run's lists, then refills
 * both boxes, because the old indices no longer hold. The refill also shows or hides the two
 * year-choice frames and sets the transmitted list's height to leave them room. The boxes stay
 * empty until RemplirListesCerfas is called.
 */
#include "edi/qt/ListesEtatsEDITDFC.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Qt::UserRole itself holds the entry's index, so the optional flag takes the next role; Remplir
// writes it and TDessinEtat reads it.
const int RoleOptionnel = Qt::UserRole + 1;

// A line drawn as the lists draw them: the rectangle filled, the label two pixels from the left, an optional
// entry in green, white on a selected line.
class TDessinEtat : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base paint is not called, so a line shows no icon, check box or focus frame.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const bool choisi = (Option.state & QStyle::State_Selected) != 0;
    const QPalette& pal = Option.palette;
    P->fillRect(Option.rect, choisi ? pal.highlight() : pal.base());
    QColor texte = pal.color(QPalette::Text);
    if (choisi) texte = Qt::white;
    else if (Index.data(RoleOptionnel).toBool()) texte = TCadreListesEtatsTDFC::CouleurOptionnel();
    P->setPen(texte);
    P->drawText(Option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Index.data(Qt::DisplayRole).toString());
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // Only the height is forced; the width still follows the label, so that the list can scroll
    // sideways to a long one.
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), 13};
  }
};

QLabel* Legende(QWidget* Parent) {
  // name() gives "#008000", so the legend follows CouleurOptionnel just as the drawn lines do.
  auto* l = new QLabel(QString::fromUtf8("(Obligatoires / <span style=\"color:%1\">Optionnels</span>)")
                           .arg(TCadreListesEtatsTDFC::CouleurOptionnel().name()),
                       Parent);
  l->setTextFormat(Qt::RichText);
  return l;
}

// A column whose children keep their tops and heights and take its whole width.
class TColonneEtats : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void resizeEvent(QResizeEvent* Event) override {
    QWidget::resizeEvent(Event);
    // Direct children only: the controls inside a frame placed in the column keep their own
    // geometry.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setGeometry(0, w->y(), width(), w->height());
  }
};

constexpr int HauteurCommentaire = 30;

}  // namespace

QColor TCadreListesEtatsTDFC::CouleurOptionnel() { return QColor(0, 128, 0); }

// The run is kept by reference and must outlive this widget.
TCadreListesEtatsTDFC::TCadreListesEtatsTDFC(TGenerationTDFC& Generation, QWidget* Parent) : QWidget(Parent), G(Generation) {
  ListBoxCerfasSelect = new QListWidget(this);
  ListBoxCerfasSelect->setObjectName("ListBoxCerfasSelect");
  ListBoxCerfasDeSelect = new QListWidget(this);
  ListBoxCerfasDeSelect->setObjectName("ListBoxCerfasDeSelect");
  for (QListWidget* l : {ListBoxCerfasSelect, ListBoxCerfasDeSelect}) {
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setItemDelegate(new TDessinEtat(l));
    l->setSortingEnabled(true);
  }
  BitBtnSelect = new QPushButton("<", this);
  BitBtnDeSelect = new QPushButton(">", this);
  BitBtnToutSelect = new QPushButton("<<", this);
  BitBtnTTDeSelect = new QPushButton(">>", this);
  LegendeTransmis = Legende(this);
  LegendeDisponibles = Legende(this);
  CommentaireTransmis = new QLabel(this);
  CommentaireDisponibles = new QLabel(this);
  for (QLabel* c : {CommentaireTransmis, CommentaireDisponibles}) c->setWordWrap(true);

  ColonneTransmis = Colonne("Etats transmis", LegendeTransmis, ListBoxCerfasSelect, CommentaireTransmis);
  ColonneDisponibles = Colonne("Etats disponibles", LegendeDisponibles, ListBoxCerfasDeSelect, CommentaireDisponibles);
  auto* grille = new QGridLayout(this);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->addWidget(ColonneTransmis, 0, 0, 6, 1);
  // Rows 0 and 5 share the spare height, which keeps the four buttons grouped halfway up, between
  // columns that span all six rows.
  grille->setRowStretch(0, 1);
  grille->addWidget(BitBtnSelect, 1, 1);
  grille->addWidget(BitBtnDeSelect, 2, 1);
  grille->addWidget(BitBtnToutSelect, 3, 1);
  grille->addWidget(BitBtnTTDeSelect, 4, 1);
  grille->setRowStretch(5, 1);
  grille->addWidget(ColonneDisponibles, 0, 2, 6, 1);
  for (QPushButton* b : {BitBtnSelect, BitBtnDeSelect, BitBtnToutSelect, BitBtnTTDeSelect}) b->setFixedWidth(32);

  connect(BitBtnSelect, &QPushButton::clicked, this, [this] { BitBtnSelectClick(); });
  connect(BitBtnDeSelect, &QPushButton::clicked, this, [this] { BitBtnDeSelectClick(); });
  connect(BitBtnToutSelect, &QPushButton::clicked, this, [this] { BitBtnToutSelectClick(); });
  connect(BitBtnTTDeSelect, &QPushButton::clicked, this, [this] { BitBtnTTDeSelectClick(); });
  connect(ListBoxCerfasDeSelect, &QListWidget::itemDoubleClicked, this, [this] { BitBtnSelectClick(); });
  connect(ListBoxCerfasSelect, &QListWidget::itemDoubleClicked, this, [this] { BitBtnDeSelectClick(); });
  connect(ListBoxCerfasSelect, &QListWidget::itemClicked, this,
          [this] { MontrerCommentaire(ListBoxCerfasSelect, G.ListeEtatTransmis, CommentaireTransmis); });
  connect(ListBoxCerfasDeSelect, &QListWidget::itemClicked, this,
          [this] { MontrerCommentaire(ListBoxCerfasDeSelect, G.ListeEtatEnvoyable, CommentaireDisponibles); });
}

// Takes over the three widgets as children of a new column and stacks them by fixed tops: title at
// 0, legend at 15, list at 31, comment at 464 (31 + 433), ending at 494. The widths of 0 are
// provisional; TColonneEtats sets them at its first resize.
QWidget* TCadreListesEtatsTDFC::Colonne(const char* Titre, QLabel* Legende, QListWidget* Liste, QLabel* Commentaire) {
  auto* c = new TColonneEtats(this);
  auto* titre = new QLabel(Titre, c);
  titre->setGeometry(0, 0, 0, 15);
  Legende->setParent(c);
  Legende->setGeometry(0, 15, 0, HautListe - 15);
  Liste->setParent(c);
  Liste->setGeometry(0, HautListe, 0, HauteurListe);
  Commentaire->setParent(c);
  Commentaire->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Commentaire->setGeometry(0, HautListe + HauteurListe, 0, HauteurCommentaire);
  c->setMinimumSize(150, HautListe + HauteurListe + HauteurCommentaire);
  return c;
}

// Either frame may be null; RemplirListesCerfas then leaves that form's N-1 choice untouched. A
// frame becomes a child of the column, which deletes it unless it is destroyed first. Both start
// at top 400, so RemplirListesCerfas must follow to separate them and shorten the list.
void TCadreListesEtatsTDFC::PlacerCadres(QWidget* CVAE, QWidget* P2257) {
  CadreCVAE = CVAE;
  Cadre2257 = P2257;
  for (QWidget* w : {CVAE, P2257}) {
    if (!w) continue;
    // setParent hides a widget, so its state is noted before and restored after. isHidden is asked
    // rather than isVisible, which is false for any child of a window not yet shown.
    const bool visible = !w->isHidden();
    w->setParent(ColonneTransmis);
    w->setGeometry(0, HautListe + HauteurListe - HauteurCadre, ColonneTransmis->width(), HauteurCadre);
    w->setVisible(visible);
  }
}

void TCadreListesEtatsTDFC::Remplir(QListWidget* Liste, const TListeEtats& Etats) {
  Liste->clear();
  for (size_t i = 0; i < Etats.size(); ++i) {
    const TRensEtat& e = Etats[i].second;
    // An entry left out here stays in the run's list, so "<<" and ">>" can still move it.
    if (!G.EtatAffichable(e.TDFC)) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(e.LibelleEtat));
    // The index counts the entries left out above, and the box is sorted, so a row number cannot
    // replace it: if entry 1 of three is not shown, the second line may carry index 2.
    item->setData(Qt::UserRole, static_cast<int>(i));
    item->setData(RoleOptionnel, e.EtatOptionnel);
    Liste->addItem(item);
  }
  Liste->sortItems();
}

void TCadreListesEtatsTDFC::RemplirListesCerfas() {
  G.AppliquerChoixAnterieurs();
  bool cvae = false, p2257 = false;
  for (const auto& [cle, e] : G.ListeEtatTransmis) {
    // The whole transmitted list is searched, including entries that Remplir does not show.
    cvae = cvae || TGenerationTDFC::FormulaireCVAE(e.TDFC);
    p2257 = p2257 || e.TDFC == "2257" || e.TDFC == "2257M";
  }
  // A frame gone takes its N-1 choice with it. The frames sit at the foot of the list's room, the CVAE one above
  // the 2257 one, and the list shortens by their heights.
  const int bas = HautListe + HauteurListe;
  int hauteur = HauteurListe;
  if (CadreCVAE) {
    CadreCVAE->setVisible(cvae);
    // This can only clear the choice: when the form is transmitted again, the frame returns but
    // the choice is not set back here.
    G.CVAEAnterieur = G.CVAEAnterieur && cvae;
    if (cvae) {
      CadreCVAE->move(0, bas - HauteurCadre);
      hauteur -= HauteurCadre;
    }
  }
  if (Cadre2257) {
    Cadre2257->setVisible(p2257);
    G.P2257Anterieur = G.P2257Anterieur && p2257;
    if (p2257) {
      Cadre2257->move(0, bas - HauteurCadre);
      // The CVAE frame was put at 400, the place the 2257 frame has just taken, so it goes up one
      // frame height: 464 - 128 = 336.
      if (CadreCVAE && cvae) CadreCVAE->move(0, bas - 2 * HauteurCadre);
      hauteur -= HauteurCadre;
    }
  }
  // The height must be set here, since the column's resize changes widths only.
  ListBoxCerfasSelect->setGeometry(0, HautListe, ColonneTransmis->width(), hauteur);
  Remplir(ListBoxCerfasSelect, G.ListeEtatTransmis);
  Remplir(ListBoxCerfasDeSelect, G.ListeEtatEnvoyable);
}

// Liste must be the box filled from Source, as its lines hold indices into that list.
void TCadreListesEtatsTDFC::Deplacer(QListWidget* Liste, TListeEtats& Source, TListeEtats& Cible) {
  std::vector<int> indices;
  for (QListWidgetItem* item : Liste->selectedItems()) indices.push_back(item->data(Qt::UserRole).toInt());
  if (indices.empty()) {
    Liste->setFocus();
    KelMessageDlg::Afficher("Il n'y a aucun état de sélectionné !", mtInformation, mbOKSeul);
    return;
  }
  // From the highest index down, so that the lower ones stay valid.
  std::sort(indices.rbegin(), indices.rend());
  for (const int i : indices) TGenerationTDFC::DeplacerEtat(Source, Cible, static_cast<size_t>(i));
  RemplirListesCerfas();
}

void TCadreListesEtatsTDFC::BitBtnSelectClick() { Deplacer(ListBoxCerfasDeSelect, G.ListeEtatEnvoyable, G.ListeEtatTransmis); }

void TCadreListesEtatsTDFC::BitBtnDeSelectClick() { Deplacer(ListBoxCerfasSelect, G.ListeEtatTransmis, G.ListeEtatEnvoyable); }

void TCadreListesEtatsTDFC::BitBtnToutSelectClick() {
  if (G.ListeEtatEnvoyable.empty()) {
    ListBoxCerfasDeSelect->setFocus();
    KelMessageDlg::Afficher("Il n'y a aucun cerfa à transférer !", mtInformation, mbOKSeul);
    return;
  }
  // Counts down to 0 without wrapping the unsigned index: for three entries, i is 2, 1, 0. Going
  // down also means that removing an entry never shifts one still to be visited.
  for (size_t i = G.ListeEtatEnvoyable.size(); i-- > 0;) {
    const std::string& code = G.ListeEtatEnvoyable[i].second.CodeEtat;
    // In a 2258 run an entry whose code is not in ListeEtatPlaquette stays available; if none is
    // in it, nothing moves and no message appears.
    if (G.Generation2258 &&
        std::find(G.ListeEtatPlaquette.begin(), G.ListeEtatPlaquette.end(), code) == G.ListeEtatPlaquette.end())
      continue;
    TGenerationTDFC::DeplacerEtat(G.ListeEtatEnvoyable, G.ListeEtatTransmis, i);
  }
  RemplirListesCerfas();
}

void TCadreListesEtatsTDFC::BitBtnTTDeSelectClick() {
  if (G.ListeEtatTransmis.empty()) {
    ListBoxCerfasSelect->setFocus();
    KelMessageDlg::Afficher("Il n'y a aucun cerfa à transférer !", mtInformation, mbOKSeul);
    return;
  }
  // Ends because each move takes the last entry out of the transmitted list.
  while (!G.ListeEtatTransmis.empty())
    TGenerationTDFC::DeplacerEtat(G.ListeEtatTransmis, G.ListeEtatEnvoyable, G.ListeEtatTransmis.size() - 1);
  RemplirListesCerfas();
}

void TCadreListesEtatsTDFC::MontrerCommentaire(QListWidget* Liste, const TListeEtats& Etats, QLabel* Cadre) {
  QListWidgetItem* item = Liste->currentItem();
  if (!item) return;
  const int i = item->data(Qt::UserRole).toInt();
  // The index dates from the last refill, so it is checked against the list as it is now.
  if (i < 0 || static_cast<size_t>(i) >= Etats.size()) return;
  std::string c = Etats[static_cast<size_t>(i)].second.MemoCommentaire;
  // fromStdString keeps a NUL as a character of the text, so one at the end is dropped; an empty
  // comment blanks the label.
  if (!c.empty() && c.back() == '\0') c.pop_back();
  Cadre->setText(QString::fromStdString(c));
}

}  // namespace kel
