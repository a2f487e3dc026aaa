// The piece-number control's windows (see F_ControleNumerotation.h).
#include "accounting/ledgers/qt/F_ControleNumerotation.h"

#include <QGroupBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/DelegueRupture.h"

namespace kel {

namespace {

// Runs the piece control over a chosen set of journal natures and shows its findings journal by
// journal. The selection window stores the set in the anomaly window and asks it to show itself;
// that window runs the control under a wait window, makes one tab per journal returned and refills
// both grids from temporary tables at each tab change. Vectors filled in step with the grids tie a
// row number to its kind and its entry line, so grid and vector must change together.
// FocusAnomalieSequencage says which grid the legend and the entry viewer refer to.
std::string ChampCtl(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// A null date gives an empty cell instead of being converted to some default day.
std::string DateCtl(TKELQuery& Q) {
  TField* f = Q.FindField("ANO_DATE");
  return f == nullptr || f->IsNull() ? std::string() : DateToStr(f->AsDateTime());
}
// Unlike the text helpers, a missing or null amount is not left empty: it is formatted as zero.
std::string MontantCtl(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return KELFormater::Nombre(Currency::DepuisDouble(f == nullptr || f->IsNull() ? 0.0 : f->AsFloat()), ktcMonnetaire);
}
// Cells cannot be edited, which leaves the double click and Enter free to open the entry viewer.
// With single selection of whole rows, currentRow() is enough to know which entry is meant.
QTableWidget* Grille(QWidget* Parent, const char* Nom, const QStringList& Titres) {
  auto* g = new QTableWidget(0, Titres.size(), Parent);
  g->setObjectName(Nom);
  g->setHorizontalHeaderLabels(Titres);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  return g;
}

// The theme's picture of an icon name, empty when the theme lacks it.
QPixmap ImagePiece(const char* Nom) {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  const int i = icones.IndiceDe(Nom);
  return i < 0 ? QPixmap() : QPixmap::fromImage(icones.Rendre(i, 16, 16));
}

}  // namespace

const char* const TFormControlRedondancePiece::VirtualImageListCtrlPiece[3] = {
    "Compta\\Ecriture_plusieurs_pieces", "Compta\\Piece_identique_plusieurs_ecritures", "Compta\\Piece_revient_plusieurs_lignes"};

TFormEditionControlRedondancePiece::TFormEditionControlRedondancePiece(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionControlRedondancePiece");
  setWindowTitle("Edition des erreurs de pièce");
  DefinirQuickRep(Edition.QuickRep());
}

// The print form is created with this window as parent, so Qt destroys it along with the window.
// The signals are connected last, once the widgets their handlers use all exist.
TFormControlRedondancePiece::TFormControlRedondancePiece(QWidget* Parent)
    : TFicheBDD(Parent), FormEdition(new TFormEditionControlRedondancePiece(this)) {
  setObjectName("FormControlRedondancePiece");
  setWindowTitle("Contrôle des pièces");
  setMinimumSize(624, 580);
  auto* racine = new QVBoxLayout(this);
  TabControlOnglet = new QTabBar(this);
  TabControlOnglet->setObjectName("TabControlOnglet");
  racine->addWidget(TabControlOnglet);
  racine->addWidget(new QLabel("Liste des problèmes de redondance", this));
  DBGridAnomaliesPieces = Grille(this, "DBGridAnomaliesPieces", {"Journal", "Date", "Pièce", "N° de compte", "Libellé", "Débit", "Crédit", ""});
  // setItemDelegate does not take ownership; the grid is passed as the delegate's parent so that
  // it is deleted with the grid.
  DBGridAnomaliesPieces->setItemDelegate(new TDelegueRupture(DBGridAnomaliesPieces, 7));
  racine->addWidget(DBGridAnomaliesPieces, 2);
  PanelSequence = new QWidget(this);
  PanelSequence->setObjectName("PanelSequence");
  auto* seq = new QVBoxLayout(PanelSequence);
  seq->setContentsMargins(0, 0, 0, 0);
  seq->addWidget(new QLabel("Liste des problèmes de séquence entre les pièces", PanelSequence));
  DBGridErreurSequencage =
      Grille(PanelSequence, "DBGridErreurSequencage", {"Journal", "Date", "Pièce", "Journal - pièce précédents", "N° de compte", "Libellé"});
  seq->addWidget(DBGridErreurSequencage);
  // Stretch 1 against 2 for the redundancy list; when the panel is hidden the layout gives its
  // height to that list.
  racine->addWidget(PanelSequence, 1);
  for (int i = 0; i < 3; ++i) {
    auto* ligne = new QHBoxLayout;
    ImageLegende[i] = new QLabel(this);
    ImageLegende[i]->setObjectName(Format("ImageLegende%d", i + 1).c_str());
    ImageLegende[i]->setFixedSize(16, 16);
    ImageLegende[i]->setPixmap(ImagePiece(VirtualImageListCtrlPiece[i]));
    LabelLegende[i] = new QLabel(TControlePieces::Legende(i + 1), this);
    LabelLegende[i]->setObjectName(Format("LabelLegende%d", i + 1).c_str());
    ligne->addWidget(ImageLegende[i]);
    ligne->addWidget(LabelLegende[i], 1);
    racine->addLayout(ligne);
  }
  auto* boutons = new QHBoxLayout;
  XPBitBtnVerification = new QPushButton("&Actualiser", this);
  XPBitBtnVerification->setObjectName("XPBitBtnVerification");
  XPBitBtnEdition = new QPushButton("&Edition", this);
  XPBitBtnEdition->setObjectName("XPBitBtnEdition");
  XPBitBtnVisuEcr = new QPushButton("Vis&u. Ecr...", this);
  XPBitBtnVisuEcr->setObjectName("XPBitBtnVisuEcr");
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  XPBitBtnFermer->setObjectName("XPBitBtnFermer");
  boutons->addWidget(XPBitBtnVerification), boutons->addWidget(XPBitBtnEdition), boutons->addWidget(XPBitBtnVisuEcr), boutons->addStretch(),
      boutons->addWidget(XPBitBtnFermer);
  racine->addLayout(boutons);
  // currentChanged also fires when code changes the tabs, not only on a user's click, hence the
  // signal blocker in AttenteSurTraitement.
  connect(TabControlOnglet, &QTabBar::currentChanged, this, [this](int i) { TabControlOngletChange(i); });
  // The result is ignored here: if the new run finds nothing, the window stays open with no tab
  // and empty lists.
  connect(XPBitBtnVerification, &QPushButton::clicked, this, [this] { AttenteSurTraitement(); });
  connect(XPBitBtnEdition, &QPushButton::clicked, this, [this] { XPBitBtnEditionClick(); });
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, [this] { XPBitBtnVisuEcrClickDBGridAnomaliesPiecesDblClick(); });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  for (QTableWidget* g : {DBGridAnomaliesPieces, DBGridErreurSequencage}) {
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] { XPBitBtnVisuEcrClickDBGridAnomaliesPiecesDblClick(); });
  }
  // This also fires when code moves the current cell or empties the grid, so loading code must set
  // the flag itself once it has finished.
  connect(DBGridAnomaliesPieces, &QTableWidget::currentCellChanged, this, [this] {
    FocusAnomalieSequencage = false;
    ActualiserLegende();
  });
  connect(DBGridErreurSequencage, &QTableWidget::currentCellChanged, this, [this] {
    FocusAnomalieSequencage = true;
    ActualiserLegende();
  });
}

void TFormControlRedondancePiece::AfficherFeuille() {
  if (AttenteSurTraitement()) exec();
}

bool TFormControlRedondancePiece::AttenteSurTraitement() {
  // Removing and adding tabs changes the current index and would load a journal at each step. The
  // blocker holds until the method returns, which is why the first tab is loaded by an explicit
  // call at the end.
  const QSignalBlocker bloque(TabControlOnglet);
  while (TabControlOnglet->count() > 0) TabControlOnglet->removeTab(0);
  DBGridAnomaliesPieces->setRowCount(0), DBGridErreurSequencage->setRowCount(0);
  FTypes.clear();
  // The run under the wait window: a failure is shown there and leaves the window unshown.
  bool trouve = false;
  // Filled by the lambda through references, so it is declared before the wait window and outlives
  // it. The lambda touches no widget; the tabs are built after Executer has returned.
  std::vector<std::string> journaux;
  TAttente attente("AttenteControlePieces");
  attente.SetTexte("Recherche d'anomalies...");
  attente.SurTraitement = [this, &trouve, &journaux](TAttente* Attente) {
    trouve = Controle.Executer(JournauxAControler, Attente);
    if (!trouve) return;
    if (Attente) Attente->SetTexte("Chargement de la liste des journaux");
    journaux = Controle.Journaux();
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // A failed run and a run without findings both return false, so AfficherFeuille opens nothing.
    // The tabs and lists have already been emptied by then.
    return false;
  }
  if (!trouve) return false;
  for (const std::string& j : journaux) TabControlOnglet->addTab(QString::fromStdString(j));
  TabControlOnglet->setCurrentIndex(0);
  // With signals blocked, setCurrentIndex loads nothing by itself. If the journal list is empty,
  // index 0 is out of range and this call returns at once.
  TabControlOngletChange(0);
  return true;
}

// Loads one journal: redundancy rows, then numbering breaks, then the journal's nature, which
// decides whether the lower panel appears. It is also called after the entry viewer closes, to
// read the tables again.
void TFormControlRedondancePiece::TabControlOngletChange(int Index) {
  // An empty tab bar has the current index -1, which stops here.
  if (Index < 0 || Index >= TabControlOnglet->count()) return;
  // The tab's text serves as the key of the three queries, so a tab must carry the journal code
  // and nothing else.
  const std::string jnl = TabControlOnglet->tabText(Index).toStdString();
  const std::string lit = KELValSQLJet::Instance().Texte(jnl);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  FTypes.clear(), FLignesAnomalies.clear(), FLignesSequence.clear();
  DBGridAnomaliesPieces->setRowCount(0), DBGridErreurSequencage->setRowCount(0);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(temp, "SELECT * FROM TMP_ANOMALIES_PIECES WHERE ANO_JNL = " + lit + " ORDER BY ANO_LE_PIECE, ANO_DATE, ANO_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const int r = DBGridAnomaliesPieces->rowCount();
    DBGridAnomaliesPieces->insertRow(r);
    const std::string v[7] = {ChampCtl(*q, "ANO_JNL"), DateCtl(*q), ChampCtl(*q, "ANO_LE_PIECE"), ChampCtl(*q, "ANO_CPT_CODE"),
                              ChampCtl(*q, "ANO_LE_LIB"), MontantCtl(*q, "ANO_LE_DEB_ORG"), MontantCtl(*q, "ANO_LE_CRE_ORG")};
    const int type = q->FieldByName("ANO_ERREUR_TYPE").AsInteger();
    // One kind and one entry line are pushed for each row inserted, so that index r in the vectors
    // is row r of the grid. Skipping a record in only one of them would open the wrong entry.
    FTypes.push_back(type);
    FLignesAnomalies.push_back({q->FieldByName("ANO_ECR_CODE").AsInteger(), q->FieldByName("ANO_LE_CODE").AsInteger()});
    const bool rupture = q->FieldByName("ANO_RUPTURE").AsBoolean();
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(v[c]));
      item->setData(RoleRupture, rupture);
      // Columns 5 and 6 are the debit and the credit.
      if (c >= 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridAnomaliesPieces->setItem(r, c, item);
    }
    // The kind's icon alone in the last column.
    auto* icone = new QTableWidgetItem();
    // Kinds start at 1 and the icon array at 0: kind 3 reads element 2. Another value leaves the
    // cell blank instead of reading outside the array.
    if (type >= 1 && type <= 3) {
      icone->setData(RoleImage, QString::fromUtf8(VirtualImageListCtrlPiece[type - 1]));
      // The icon name is stored in the cell even when the theme has no picture for it.
      if (const QPixmap image = ImagePiece(VirtualImageListCtrlPiece[type - 1]); !image.isNull()) icone->setIcon(QIcon(image));
    }
    DBGridAnomaliesPieces->setItem(r, 7, icone);
  }
  q = KELBdd::CreerRequete(temp, "SELECT * FROM TMP_ANOMALIES_PIECES_SEQUENCAGE WHERE (ANO_JNL_NATURE = 2 OR ANO_JNL_NATURE = 1) AND ANO_JNL = " +
                                     lit + " ORDER BY ANO_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const int r = DBGridErreurSequencage->rowCount();
    DBGridErreurSequencage->insertRow(r);
    FLignesSequence.push_back({q->FieldByName("ANO_ECR_CODE").AsInteger(), q->FieldByName("ANO_LE_CODE").AsInteger()});
    const std::string v[6] = {ChampCtl(*q, "ANO_JNL"), DateCtl(*q), ChampCtl(*q, "ANO_LE_PIECE"), ChampCtl(*q, "ANO_LE_PIECE_AVANT"),
                              ChampCtl(*q, "ANO_CPT_CODE"), ChampCtl(*q, "ANO_LE_LIB")};
    for (int c = 0; c < 6; ++c) DBGridErreurSequencage->setItem(r, c, new QTableWidgetItem(QString::fromStdString(v[c])));
  }
  // The nature is read from the accounting database, whereas the anomaly tables are in the
  // temporary one.
  q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = " + lit);
  if (q->IsEmpty()) throw EGestion(Format("Journal \"%s\" introuvable !", jnl));
  const int nature = q->FieldByName("JNL_NATURE").AsInteger();
  PanelSequence->setVisible((nature == 1 || nature == 2) && DBGridErreurSequencage->rowCount() > 0);
  // isVisibleTo is used because the first load runs before exec() shows the window, when
  // isVisible() would still be false for the panel. A grid 600 wide gives the label column 127; at
  // 473 or less the width stays at 0.
  if (PanelSequence->isVisibleTo(this)) DBGridErreurSequencage->setColumnWidth(5, std::max(0, DBGridErreurSequencage->width() - 473));
  if (DBGridAnomaliesPieces->rowCount() > 0) DBGridAnomaliesPieces->setCurrentCell(0, 0);
  // Emptying the grids may have moved the flag through currentCellChanged, so it is set again
  // here. With no redundancy and 4 breaks it is true; with both lists empty it is false.
  FocusAnomalieSequencage = DBGridAnomaliesPieces->rowCount() == 0 && DBGridErreurSequencage->rowCount() > 0;
  ActualiserLegende();
  if (isVisible()) DBGridAnomaliesPieces->setFocus();
}

void TFormControlRedondancePiece::ActualiserLegende() {
  const int r = DBGridAnomaliesPieces->currentRow();
  // The bounds are tested before the cast, as currentRow() is -1 without a current row. Kind 0
  // matches no legend, so all three lose their bold; kind 2 puts only LabelLegende[1] in bold.
  const int type = FocusAnomalieSequencage || r < 0 || r >= static_cast<int>(FTypes.size()) ? 0 : FTypes[static_cast<size_t>(r)];
  for (int i = 0; i < 3; ++i) {
    QFont f = LabelLegende[i]->font();
    f.setBold(type == i + 1);
    LabelLegende[i]->setFont(f);
  }
}

void TFormControlRedondancePiece::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  // The label columns take what the other columns leave.
  layout()->activate();
  // The layout has just been activated so that the grids already have their new width here. A grid
  // 900 wide leaves 300 for the label; at 600 or less the column shrinks to 0.
  DBGridAnomaliesPieces->setColumnWidth(4, std::max(0, DBGridAnomaliesPieces->width() - 600));
  DBGridErreurSequencage->setColumnWidth(5, std::max(0, DBGridErreurSequencage->width() - 515));
}

bool TFormControlRedondancePiece::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridAnomaliesPieces || Objet == DBGridErreurSequencage) {
    // Coming back to a list whose current row has not changed emits no currentCellChanged, so
    // taking the focus must also switch the flag and the legend.
    if (Event->type() == QEvent::FocusIn) {
      FocusAnomalieSequencage = Objet == DBGridErreurSequencage;
      ActualiserLegende();
    } else if (Event->type() == QEvent::KeyPress) {
      const int touche = static_cast<QKeyEvent*>(Event)->key();
      if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        XPBitBtnVisuEcrClickDBGridAnomaliesPiecesDblClick();
        // Returning true ends the handling of Enter here, so neither the grid nor the window acts
        // on it as well.
        return true;
      }
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormControlRedondancePiece::XPBitBtnVisuEcrClickDBGridAnomaliesPiecesDblClick() {
  // The flag and the row are copied first because reading the lists again recomputes both.
  const bool sequence = FocusAnomalieSequencage;
  QTableWidget* grille = sequence ? DBGridErreurSequencage : DBGridAnomaliesPieces;
  const std::vector<TLigneEcr>& lignes = sequence ? FLignesSequence : FLignesAnomalies;
  const int r = grille->currentRow();
  if (r < 0 || r >= static_cast<int>(lignes.size())) {
    KelMessageDlg::Afficher("Aucune ligne sélectionnée", mtInformation, mbOKSeul);
    return;
  }
  try {
    TFormVisuEcr& visu = FormVisuEcr();
    visu.SetGestion(true);
    visu.AfficherEcriture(lignes[static_cast<size_t>(r)].EcrCode, lignes[static_cast<size_t>(r)].LeCode);
  } catch (const EGestion& e) {
    // The message does not end the method: the lists are read again after a failure too.
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  // The entry may have been corrected: the lists read again, on the same row of the list used.
  TabControlOngletChange(TabControlOnglet->currentIndex());
  // A corrected row may have left the list: from row 5 of 6 rows, a list now holding 5 selects row
  // 4. An empty list selects nothing.
  if (grille->rowCount() > 0) grille->setCurrentCell(std::min(r, grille->rowCount() - 1), 0);
  // The reload has set the flag to its own default, so the list used before is restored before the
  // legend is redrawn.
  FocusAnomalieSequencage = sequence;
  ActualiserLegende();
  grille->setFocus();
}

void TFormControlRedondancePiece::XPBitBtnEditionClick() {
  TAttente attente("AttenteEdition");
  attente.SetTexte("Chargement des données");
  // The data is loaded under the wait window and the preview opens only afterwards; an EAbort
  // leaves without a preview.
  attente.SurTraitement = [this](TAttente*) { FormEdition->Edition.AfficherFeuille(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    return;
  }
  FormEdition->Previsualiser();
}

// Only a reference to the anomaly window is kept, so that window must outlive this one.
TFormSelectJnlRedondancePiece::TFormSelectJnlRedondancePiece(TFormControlRedondancePiece& Anomalies, QWidget* Parent)
    : TFicheBDD(Parent), FAnomalies(Anomalies) {
  setObjectName("FormSelectJnlRedondancePiece");
  setWindowTitle("Contrôle des pièces");
  auto* racine = new QVBoxLayout(this);
  auto* groupe = new QGroupBox("Natures journaux", this);
  auto* g = new QVBoxLayout(groupe);
  const char* const libelles[6] = {"À nouveau", "Achat", "Vente", "Trésorerie", "Opérations diverses", "Op. diverses (Situ / Inv)"};
  // The index is the nature number itself, so nature 0 can be displayed last without changing what
  // each box means.
  for (int n : {1, 2, 3, 4, 5, 0}) {
    CheckBoxNatures[n] = new QCheckBox(libelles[n], groupe);
    CheckBoxNatures[n]->setObjectName(Format("CheckBoxNature%d", n).c_str());
    CheckBoxNatures[n]->setChecked(n == 1 || n == 2);
    g->addWidget(CheckBoxNatures[n]);
  }
  racine->addWidget(groupe);
  auto* boutons = new QHBoxLayout;
  XPBitBtnOk = new QPushButton("&Ok", this);
  XPBitBtnOk->setObjectName("XPBitBtnOk");
  XPBitBtnAnnuler = new QPushButton("&Annuler", this);
  XPBitBtnAnnuler->setObjectName("XPBitBtnAnnuler");
  boutons->addWidget(XPBitBtnOk), boutons->addWidget(XPBitBtnAnnuler);
  racine->addLayout(boutons);
  // Taken once every widget is in the layout, since the size hint depends on them.
  setFixedSize(sizeHint());
  connect(XPBitBtnOk, &QPushButton::clicked, this, [this] { XPBitBtnOkClick(); });
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormSelectJnlRedondancePiece::XPBitBtnOkClick() {
  TNaturesControle natures = 0;
  // Each ticked box adds its nature to the set; the default ticks give NatureControle(1) |
  // NatureControle(2). An empty set is refused and the window stays open.
  for (int n = 0; n < 6; ++n)
    if (CheckBoxNatures[n]->isChecked()) natures |= NatureControle(n);
  if (natures == 0) {
    KelMessageDlg::Afficher("Aucune nature de journal sélectionnée !", mtInformation, mbOKSeul);
    return;
  }
  // The set must be stored before AfficherFeuille, whose run reads it. accept() closes this window
  // first, because AfficherFeuille then blocks for as long as the anomaly window is open.
  FAnomalies.JournauxAControler = natures;
  accept();
  FAnomalies.AfficherFeuille();
}

}  // namespace kel
