// The receipts and payments windows of a return (see F_GestionEncaisDecaisTVA.h).
#include "vat/qt/F_GestionEncaisDecaisTVA.h"

#include <QHBoxLayout>
#include <QChildEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/Couleurs.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/F_EditionRecapEncaisTVA.h"
#include "vat/qt/F_GestionCADebit.h"
#include "vat/qt/F_TVADetailEncais.h"
#include "vat/qt/GrillesMoisTVA.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

namespace {

// Runs the two windows that split a return's receipts or payments by operation and VAT code; FCote
// tells the side, and P() gives the prefix of its field names. The summary tab edits FLignes, a
// memory table whose events check, store and delete the real lines, then reread FCopie and the
// totals. FChargement silences those events while the window fills itself. The detail tab reads
// FReglements through FFiltres, the indexes of the settlements kept for the chosen month.
// showEvent loads everything in order, and editing is allowed only while NouvelD is true.
enum : int { ceOperation, ceCode, ceTaux, ceTTC, ceHT, ceTVA };

// A null field reads as a zero amount; callers that must tell null from zero test IsNull first.
Currency MontantEncDec(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
QString TexteEncDec(Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaire)); }

// The settlement lines' cells, a black rule along their top where the month changes.
class TDelegueRuptureMois : public QStyledItemDelegate {
public:
  // The rule for a break comes in as a function of the row, so the delegate holds no data that
  // could go stale when the month changes.
  TDelegueRuptureMois(std::function<bool(int)> Rupture, QObject* Parent)
      : QStyledItemDelegate(Parent), FRupture(std::move(Rupture)) {}
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first, otherwise its background would cover the rule.
    QStyledItemDelegate::paint(Peintre, Option, Index);
    if (!FRupture(Index.row())) return;
    // The painter is shared by the cells of the view: without save and restore, the black pen
    // would carry over to the next ones.
    Peintre->save();
    Peintre->setPen(QPen(Qt::black, 1));
    Peintre->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Peintre->restore();
  }

private:
  std::function<bool(int)> FRupture;
};

}  // namespace

// FCote is set in the initialiser list because the body already depends on the side: object name,
// field prefix, number of columns.
TFormGestionEncaisDecaisTVA::TFormGestionEncaisDecaisTVA(TTypeTVAEncaissDecaiss Cote, QWidget* Parent)
    : TFicheBDD(Parent), FCote(Cote) {
  setObjectName(Encaissements() ? "FormGestionCAEncaiss" : "FormGestionFournDecaiss");
  GererTouchePoint = true;
  const std::string p = P();
  FLignes.FieldDefs().Add(p + "CODE", ftInteger);
  FLignes.FieldDefs().Add(p + "OPERATION", ftString, 50);
  FLignes.FieldDefs().Add("TVA_CODE", ftString, 16);
  FLignes.FieldDefs().Add(p + "TAUX_TVA", ftFloat);
  FLignes.FieldDefs().Add(p + "MT_TTC", ftFloat);
  FLignes.FieldDefs().Add("MT_HT", ftFloat);
  FLignes.FieldDefs().Add("MT_TVA", ftFloat);
  // Stays null when a line has no figure calculated from the books, which is different from a
  // figure of zero. This field, the code, the rate date and the intra-Community flag have no
  // column; they travel with the row so that AvantPost can rebuild the full record.
  FLignes.FieldDefs().Add(p + "MT_TTC_CALC", ftFloat);
  FLignes.FieldDefs().Add(p + "DATE_TAUX", ftDateTime);
  FLignes.FieldDefs().Add(p + "INTRA_COMM", ftBoolean);
  // A new row starts with an amount of 0 and not null.
  FLignes.OnNewRecord = [this](TMemTable& T) { T.FieldByName(P() + "MT_TTC").SetAsFloat(0); };
  // Rows appended by ChargerRecap come from the store; without the flag each of them would be
  // checked and saved again while loading.
  FLignes.BeforePost = [this](TMemTable&) {
    if (!FChargement) AvantPost();
  };
  FLignes.AfterPost = [this](TMemTable&) {
    if (FChargement) return;
    // The copy is reread after each post because the next AvantPost checks its row against it.
    FCopie = LireToutesLignesEncDec(FCote);
    CalculerTotaux();
  };
  FLignes.BeforeDelete = [this](TMemTable& T) {
    if (FChargement) return;
    const TField& code = T.FieldByName(P() + "CODE");
    // A row with a null or zero code was never stored, so there is nothing to delete outside the
    // memory table.
    if (!code.IsNull() && code.AsInteger() != 0) SupprimerLigneEncDec(FCote, code.AsInteger());
  };
  FLignes.AfterDelete = [this](TMemTable&) {
    if (FChargement) return;
    FCopie = LireToutesLignesEncDec(FCote);
    CalculerTotaux();
  };

  PageControl = new QTabWidget(this);
  auto* recap = new QWidget(PageControl);
  DBGridRecap = new TDBGrid(recap);
  DBGridRecap->setObjectName("DBGridRecap");
  // The order must match the ce... constants, which the colours, the chooser button and the key
  // filter compare with column numbers.
  std::vector<TColumn> colonnes = {{p + "OPERATION", "Code Opération"}, {"TVA_CODE", "Code TVA"},
                                          {p + "TAUX_TVA", "Taux TVA"},       {p + "MT_TTC", "Montant TTC"},
                                          {"MT_HT", "Montant HT"}};
  // Added last so that it lands on index 5, the value of ceTVA; the receipts window stops at the
  // pre-tax amount.
  if (!Encaissements()) colonnes.push_back({"MT_TVA", "Montant TVA"});
  DBGridRecap->Columns() = colonnes;
  FSource.SetDataSet(&FLignes);
  DBGridRecap->SetDataSource(&FSource);
  DBGridRecap->installEventFilter(this);
  // The cell editors come and go: each is watched for the keys its column takes.
  DBGridRecap->viewport()->installEventFilter(this);
  tvaqt::PosterApresMontant(*DBGridRecap, FLignes, ceTTC, this);
  // The two chooser columns carry a button in their current cell while the return is generated.
  BoutonCellule = new QToolButton(DBGridRecap->viewport());
  BoutonCellule->setObjectName("BoutonCellule");
  BoutonCellule->setText("...");
  // Without focus of its own, the button leaves the current cell and its editor in place when it
  // is clicked.
  BoutonCellule->setFocusPolicy(Qt::NoFocus);
  BoutonCellule->hide();
  connect(BoutonCellule, &QToolButton::clicked, this, [this] {
    // One button serves both chooser columns, so the column is read at the moment of the click.
    const int colonne = DBGridRecap->currentIndex().column();
    if (colonne == ceCode) ChoisirCodeTVA();
    if (colonne == ceOperation) ChoisirOperation();
  });
  // The button is a free child of the viewport and does not follow its cell. Each event that can
  // move the cell places it again: a new current cell, a model reset, a scroll, a resized column.
  connect(DBGridRecap->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { PlacerBoutonCellule(); });
  connect(DBGridRecap->model(), &QAbstractItemModel::modelReset, this, [this] { PlacerBoutonCellule(); });
  for (QScrollBar* b : {DBGridRecap->horizontalScrollBar(), DBGridRecap->verticalScrollBar()})
    connect(b, &QScrollBar::valueChanged, this, [this] { PlacerBoutonCellule(); });
  connect(DBGridRecap->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlacerBoutonCellule(); });
  // A TTC changed from the books' figure is painted as forced.
  DBGridRecap->SurCouleursCellule = [this](int Ligne, int Colonne, bool Selectionnee, TColor& Fond, TColor& Texte) {
    if (Colonne == ceOperation && !Selectionnee) Fond = TColor(0xCCFFFF);
    // Unlike the operation's tint, the forced colours also apply to a selected cell, so the
    // current row still shows that its amount was changed.
    if (Colonne == ceTTC && MontantForceLigne(Ligne)) {
      Fond = TGestionCouleur::StringToColorVR("VERT_VR");
      Texte = clRed;
    }
  };
  PopupMenuRecap = new QMenu(this);
  MenuItemAjouter = PopupMenuRecap->addAction("&Ajouter");
  MenuItemSupprimer = PopupMenuRecap->addAction("&Supprimer");
  MenuItemSupprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(MenuItemAjouter, &QAction::triggered, this, [this] { XPBitBtnAjouterClick(); });
  connect(MenuItemSupprimer, &QAction::triggered, this, [this] { XPBitBtnSupprimerClick(); });
  const auto total = [](const char* Nom, QWidget* Parent) {
    auto* l = new QLabel(Parent);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  LabelTotTTC = total("LabelTotTTC", recap), LabelTotHT = total("LabelTotHT", recap), LabelTotTVA = total("LabelTotTVA", recap);
  LabelTotTVA->setVisible(!Encaissements());
  {
    auto* l = new QVBoxLayout(recap);
    l->addWidget(DBGridRecap, 1);
    auto* totaux = new QHBoxLayout;
    totaux->addWidget(new QLabel(QString::fromUtf8("Le montant a été forcé."), recap));
    totaux->addStretch();
    totaux->addWidget(new QLabel("Totaux", recap));
    totaux->addWidget(LabelTotTTC);
    totaux->addWidget(LabelTotHT);
    totaux->addWidget(LabelTotTVA);
    l->addLayout(totaux);
  }
  PageControl->addTab(recap, QString::fromUtf8("Récapitulation"));

  auto* detail = new QWidget(PageControl);
  ComboBoxMois = new QComboBox(detail);
  ComboBoxMois->setObjectName("ComboBoxMois");
  // Filling the list changes the current index; without the flag the filter would run during the
  // fill, before the month table is complete.
  connect(ComboBoxMois, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!FChargement) FiltrerMois();
  });
  DBGridLIGNE_ECRITURE = new QTableWidget(0, 6, detail);
  DBGridLIGNE_ECRITURE->setObjectName("DBGridLIGNE_ECRITURE");
  DBGridLIGNE_ECRITURE->setHorizontalHeaderLabels({"Journal", "Date", QString::fromUtf8("N° de compte"),
                                                   QString::fromUtf8("Libellé"), QString::fromUtf8("Débit"),
                                                   QString::fromUtf8("Crédit")});
  DBGridLIGNE_ECRITURE->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridLIGNE_ECRITURE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridLIGNE_ECRITURE->verticalHeader()->hide();
  // A view does not take ownership of its delegate, so the table is passed as parent and frees it.
  DBGridLIGNE_ECRITURE->setItemDelegate(
      new TDelegueRuptureMois([this](int Ligne) { return RuptureMoisLigne(Ligne); }, DBGridLIGNE_ECRITURE));
  connect(DBGridLIGNE_ECRITURE, &QTableWidget::currentCellChanged, this, [this] { AfficherLigneCourante(); });
  // The column count has to match the titles below and the cells that AfficherLigneCourante
  // writes: 5 for receipts, 6 for payments.
  DBGridRepartition = new QTableWidget(0, Encaissements() ? 5 : 6, detail);
  DBGridRepartition->setObjectName("DBGridRepartition");
  QStringList titres{QString::fromUtf8("Code Opération"), "Code TVA", "Taux TVA", "Montant TTC", "Montant HT"};
  if (!Encaissements()) titres << "Montant TVA";
  DBGridRepartition->setHorizontalHeaderLabels(titres);
  DBGridRepartition->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridRepartition->verticalHeader()->hide();
  LabelCompte = new QLabel(detail);
  LabelCompte->setObjectName("LabelCompte");
  LabelReglement = total("LabelReglement", detail);
  LabelSolde = total("LabelSolde", detail);
  ImageAttention = new QLabel("!", detail);
  ImageAttention->setObjectName("ImageAttention");
  {
    auto* l = new QVBoxLayout(detail);
    auto* mois = new QHBoxLayout;
    mois->addWidget(new QLabel(QString::fromUtf8("Sélection d'un mois"), detail));
    mois->addWidget(ComboBoxMois, 1);
    l->addLayout(mois);
    l->addWidget(new QLabel(QString::fromUtf8("Lignes d'écritures comptables"), detail));
    l->addWidget(DBGridLIGNE_ECRITURE, 2);
    l->addWidget(LabelCompte);
    auto* montants = new QHBoxLayout;
    montants->addWidget(new QLabel(QString::fromUtf8("Règlement en cours de répartition"), detail));
    montants->addWidget(LabelReglement);
    montants->addStretch();
    montants->addWidget(ImageAttention);
    montants->addWidget(new QLabel(QString::fromUtf8("Solde (TVA sur les débits)"), detail));
    montants->addWidget(LabelSolde);
    l->addLayout(montants);
    l->addWidget(new QLabel(QString::fromUtf8("TVA sur encaissement. Répartition des opérations (CA3 et CA12)"), detail));
    l->addWidget(DBGridRepartition, 1);
  }
  PageControl->addTab(detail, QString::fromUtf8("Détail"));

  const auto bouton = [this](const char* Texte, const char* Nom) { return BoutonFiche(this, Nom, Texte); };
  XPBitBtnVisuEcr = bouton("Vis&u. ecr...", "XPBitBtnVisuEcr");
  XPBitBtnAjouter = bouton("&Ajouter", "XPBitBtnAjouter");
  XPBitBtnSupprimer = bouton("&Supprimer", "XPBitBtnSupprimer");
  XPBitBtnRecup = bouton("&Récup. Compta.", "XPBitBtnRecup");
  BitBtnEditions = bouton("&Editions", "BitBtnEditions");
  BitBtnFermer = bouton("&Fermer (+)", "BitBtnFermer");
  // Enter closes the window when nothing else takes the key; the close query below then posts the
  // row being typed.
  BitBtnFermer->setDefault(true);
  auto* editions = new QMenu(this);
  MenuItemDetailEncais = editions->addAction(QString::fromUtf8("&Détail des encaissements..."));
  MenuItemRecapEncais = editions->addAction(QString::fromUtf8("&Récapitulation des encaissements..."));
  BitBtnEditions->setMenu(editions);
  connect(MenuItemDetailEncais, &QAction::triggered, this, [this] { MenuItemDetailEncaisClick(); });
  connect(MenuItemRecapEncais, &QAction::triggered, this, [this] { MenuItemRecapEncaisClick(); });
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, [this] { XPBitBtnVisuEcrClick(); });
  connect(XPBitBtnAjouter, &QPushButton::clicked, this, [this] { XPBitBtnAjouterClick(); });
  connect(XPBitBtnSupprimer, &QPushButton::clicked, this, [this] { XPBitBtnSupprimerClick(); });
  connect(XPBitBtnRecup, &QPushButton::clicked, this, [this] { XPBitBtnRecupClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // A row that cannot be posted keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& PeutFermer) {
    // With no row being edited, the answer is left as the caller set it.
    if (FLignes.State() != dsEdit && FLignes.State() != dsInsert) return;
    // Refused beforehand, then allowed only after Post has returned: if AvantPost throws, the line
    // that allows closing is never reached.
    PeutFermer = false;
    Executer([this, &PeutFermer] {
      FLignes.Post();
      PeutFermer = true;
    });
  };

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PageControl, 1);
  auto* bas = new QHBoxLayout;
  for (QPushButton* b : {XPBitBtnVisuEcr, XPBitBtnAjouter, XPBitBtnSupprimer, XPBitBtnRecup, BitBtnEditions}) bas->addWidget(b);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  resize(980, 620);
  AjouterDataSource(FSource);
  ApresCreation();
}

// The child widgets are destroyed by the QWidget base, after this class's members. Detaching the
// grid here keeps it from reaching FSource and FLignes when they no longer exist.
TFormGestionEncaisDecaisTVA::~TFormGestionEncaisDecaisTVA() { DBGridRecap->SetDataSource(nullptr); }

TFormGestionCAEncaiss::TFormGestionCAEncaiss(QWidget* Parent)
    : TFormGestionEncaisDecaisTVA(TTypeTVAEncaissDecaiss::tedEncaissement, Parent) {}

TFormGestionFournDecaiss::TFormGestionFournDecaiss(QWidget* Parent)
    : TFormGestionEncaisDecaisTVA(TTypeTVAEncaissDecaiss::tedDecaissement, Parent) {}

void TFormGestionEncaisDecaisTVA::AfficherFeuille() { ExecuterModal(*this); }

void TFormGestionEncaisDecaisTVA::ChargerLignesDeclaration() {
  ChargerEncDecDeclaration(FCote, CtCodeDecla, AnneeD, MoisD, NouvelD);
}

// FFiltres holds positions in this list, so FiltrerMois has to run after each reload before the
// detail tab is used.
void TFormGestionEncaisDecaisTVA::ChargerLignesReglement() { FReglements = LireReglementsTVA(FCote); }

void TFormGestionEncaisDecaisTVA::showEvent(QShowEvent* Event) {
  setWindowTitle(Encaissements() ? "Gestion des encaissements (chiffre d'affaires) des déclarations de TVA"
                                 : "Gestion des encaissements (fournisseurs) des déclarations de TVA");
  tvaqt::DisposerGrilleMoisTVA(*DBGridRecap, *PopupMenuRecap, NouvelD, this);
  // Cells are selected one by one for typing; a return that can only be read selects whole rows.
  if (!NouvelD) DBGridRecap->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (QPushButton* b : {XPBitBtnAjouter, XPBitBtnSupprimer, XPBitBtnRecup}) b->setEnabled(NouvelD);
  TFicheBDD::showEvent(Event);
  // The window system sends such events too, for instance when a minimised window is restored.
  // Loading again then would lose the chosen month and the current row.
  if (Event->spontaneous()) return;
  Executer([this] {
    // ChargerRecap reads the stored lines back, so it comes after ChargerLignesDeclaration;
    // FiltrerMois, further down, needs both the settlements and the finished month list.
    ChargerLignesReglement();
    ChargerLignesDeclaration();
    ChargerRecap();
    // The month list: up to the declared month's end, then 24 months from the exercise's first.
    FChargement = true;
    ComboBoxMois->clear();
    FCorrespondanceMois.clear();
    ComboBoxMois->addItem(Q8(Format("Jusqu'à la fin %s - %d", NomMoisEditionTVA(MoisD).c_str(), AnneeD)));
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExercice(), a, m, j);
    // Entry 0, up to the end of the declared month, remains the choice when that month is not
    // among the 24.
    int choisi = 0;
    for (int i = 0; i < 24; ++i) {
      ComboBoxMois->addItem(Q8(NomMoisEditionTVA(m) + " - " + std::to_string(a)));
      // Element i of this table belongs to entry i + 1 of the list, because entry 0 is the period
      // up to the declared month.
      FCorrespondanceMois.push_back(Format("%d/%d", m, a));
      // With an exercise starting in April 2023 and a return of February 2024, the match comes at
      // i = 10, so entry 11 is selected.
      if (m == MoisD && a == AnneeD) choisi = i + 1;
      if (++m > 12) m = 1, ++a;
    }
    ComboBoxMois->setCurrentIndex(choisi);
    FChargement = false;
    // Called by hand because the handler of the list was silent during the fill.
    FiltrerMois();
    CalculerTotaux();
  });
  // The button is placed once the rows exist and the current cell is known.
  PlacerBoutonCellule();
}

// Hides the button unless the return can be edited and the current cell belongs to a chooser
// column and is at least partly visible; scrolled out of view, it would otherwise float over
// another cell.
void TFormGestionEncaisDecaisTVA::PlacerBoutonCellule() {
  const QModelIndex i = DBGridRecap->currentIndex();
  const QRect r = i.isValid() ? DBGridRecap->visualRect(i) : QRect();
  if (!NouvelD || (i.column() != ceOperation && i.column() != ceCode) || !r.isValid() ||
      !DBGridRecap->viewport()->rect().intersects(r)) {
    BoutonCellule->hide();
    return;
  }
  // A square as high as the row, or narrower if the cell is. QRect::right() is the last pixel
  // inside, hence the + 1: in a cell 120 wide and 20 high starting at 0, right() is 119 and the
  // button covers 100 to 119.
  const int largeur = std::min(r.height(), r.width());
  BoutonCellule->setGeometry(r.right() - largeur + 1, r.top(), largeur, r.height());
  BoutonCellule->show();
  BoutonCellule->raise();
}

void TFormGestionEncaisDecaisTVA::ChargerRecap() {
  // FCopie takes the lines of the side without regard to the return, for the checks of AvantPost;
  // the grid below takes those of this return only.
  FCopie = LireToutesLignesEncDec(FCote);
  const std::string p = P();
  {
    // The braces bound the life of the flag: it is up for the appends only, and the events work
    // again for what follows.
    const TDrapeauLeve chargement(FChargement);
    if (FLignes.Active()) FLignes.Close();
    // An earlier load may have left the table read-only, which would refuse the appends.
    FLignes.SetReadOnly(false);
    FLignes.Open();
    for (const TLigneEncDecTVA& l : LireLignesEncDec(FCote, CtCodeDecla)) {
      FLignes.Append();
      FLignes.FieldByName(p + "CODE").SetAsInteger(l.Code);
      FLignes.FieldByName(p + "OPERATION").SetAsString(l.Operation);
      FLignes.FieldByName("TVA_CODE").SetAsString(l.CodeTVA);
      FLignes.FieldByName(p + "TAUX_TVA").SetAsFloat(l.Taux.EnDouble());
      FLignes.FieldByName(p + "MT_TTC").SetAsFloat(l.MtTTC.EnDouble());
      // Set only when the line has one, so that null keeps meaning that no calculated figure
      // exists.
      if (l.MtTTCCalc) FLignes.FieldByName(p + "MT_TTC_CALC").SetAsFloat(l.MtTTCCalc->EnDouble());
      if (l.DateTaux != 0) FLignes.FieldByName(p + "DATE_TAUX").SetAsDateTime(l.DateTaux);
      FLignes.FieldByName(p + "INTRA_COMM").SetAsBoolean(l.IntraCommunautaire);
      // The pre-tax amount and the VAT are derived here from the inclusive amount, the rate and
      // the intra-Community flag; AvantPost does the same, so both paths show the same figures.
      const TMontantsEncDec m = CalculerMontantsEncDec(l.MtTTC, l.Taux, l.IntraCommunautaire);
      FLignes.FieldByName("MT_HT").SetAsFloat(m.HT.EnDouble());
      FLignes.FieldByName("MT_TVA").SetAsFloat(m.TVA.EnDouble());
      FLignes.Post();
    }
  }
  FLignes.First();
  // Locked only after the rows are in, and only when the return is no longer being generated.
  FLignes.SetReadOnly(!NouvelD);
  // The operation shows as its whole line label; codes are typed in capitals.
  const int32_t sens = Encaissements() ? 1 : 2;
  FLignes.FieldByName(p + "OPERATION").OnGetText = [this, sens](TField& F, std::string& Texte, bool Affichage) {
    Texte = F.AsString();
    // For editing, the bare code is returned: given the label, the editor would write the label
    // back as the code. On display, a code without a label shows as it is.
    if (!Affichage || Texte.empty()) return;
    const bool ca3 = Encaissements() && RegTVADecl == TTypeTVA::ttvaCA3;
    const std::string libelle = LibelleLigneCerfa(sens, ca3 ? ConvertirLigneCA3(Texte) : Texte);
    if (!libelle.empty()) Texte = libelle;
  };
  for (const std::string& c : {p + "OPERATION", std::string("TVA_CODE")})
    FLignes.FieldByName(c).OnSetText = [](TField& F, const std::string& Texte) { F.SetAsString(UpperCase(Trim(Texte))); };
  // A VAT code typed takes its rate at the month's end.
  FLignes.FieldByName("TVA_CODE").OnChange = [this](TField& F) {
    // While loading, the rate of a row comes from its stored line and must not be looked up again.
    if (FChargement) return;
    Currency taux;
    // The month's last day is the reference, 29/02/2024 for February 2024. A code that gives no
    // rate leaves 0 and not the rate of the former code.
    if (!LireTauxTVA(F.AsString(), taux, EncodeDate(AnneeD, MoisD, DaysInAMonth(AnneeD, MoisD)))) taux = Currency();
    FLignes.FieldByName(P() + "TAUX_TVA").SetAsFloat(taux.EnDouble());
  };
}

bool TFormGestionEncaisDecaisTVA::MontantForceLigne(int Ligne) const {
  bool force = false;
  const std::string p = P();
  // LireLigne runs the function on the asked row and is not const, hence the cast; the function
  // itself only reads fields. Should it not be run, the answer stays false and the cell keeps its
  // normal colours.
  const_cast<TMemTable&>(FLignes).LireLigne(Ligne, [&] {
    TLigneEncDecTVA l;
    l.MtTTC = MontantEncDec(FLignes.FieldByName(p + "MT_TTC"));
    if (!FLignes.FieldByName(p + "MT_TTC_CALC").IsNull()) l.MtTTCCalc = MontantEncDec(FLignes.FieldByName(p + "MT_TTC_CALC"));
    force = MontantForce(l);
  });
  return force;
}

bool TFormGestionEncaisDecaisTVA::RuptureMoisLigne(int Ligne) const {
  // The delegate asks while painting, so a row outside the current filter gets a plain no.
  if (Ligne < 0 || Ligne >= static_cast<int>(FFiltres.size())) return false;
  // The way from a table row to its settlement goes through two steps: the row gives an element of
  // FFiltres, and that gives the position in FReglements.
  const int32_t code = FReglements[FFiltres[static_cast<size_t>(Ligne)]].Ligne.LeCode;
  return std::find(FRupturesMois.begin(), FRupturesMois.end(), code) != FRupturesMois.end();
}

// Rebuilds the whole record from the row, checks it, stores it, then completes the row. Each step
// may stop the post: a refused line is reported and EAbort is thrown before anything is saved, so
// the row stays to be corrected.
void TFormGestionEncaisDecaisTVA::AvantPost() {
  const std::string p = P();
  TLigneEncDecTVA l;
  l.Code = FLignes.FieldByName(p + "CODE").IsNull() ? 0 : FLignes.FieldByName(p + "CODE").AsInteger();
  l.CtCode = CtCodeDecla;
  l.Operation = FLignes.FieldByName(p + "OPERATION").AsString();
  l.CodeTVA = FLignes.FieldByName("TVA_CODE").AsString();
  l.Taux = MontantEncDec(FLignes.FieldByName(p + "TAUX_TVA"));
  l.MtTTC = MontantEncDec(FLignes.FieldByName(p + "MT_TTC"));
  if (!FLignes.FieldByName(p + "MT_TTC_CALC").IsNull()) l.MtTTCCalc = MontantEncDec(FLignes.FieldByName(p + "MT_TTC_CALC"));
  const TField& date = FLignes.FieldByName(p + "DATE_TAUX");
  // Keeps the day and drops the time; 0 means that no rate version was chosen.
  l.DateTaux = date.IsNull() ? 0 : std::floor(date.AsDateTime());
  l.IntraCommunautaire = !FLignes.FieldByName(p + "INTRA_COMM").IsNull() && FLignes.FieldByName(p + "INTRA_COMM").AsBoolean();
  const std::string erreur = VerifierLigneEncDec(FCote, l, FCopie, RegTVADecl);
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
    throw EAbort("");
  }
  EnregistrerLigneEncDec(FCote, l);
  // The code held by the record after the store goes back into the row; without it, a later change
  // would be saved with code 0 and a deletion would skip the stored line.
  FLignes.FieldByName(p + "CODE").SetAsInteger(l.Code);
  // Refreshed on each post, since a new amount or a new rate changes both figures.
  const TMontantsEncDec m = CalculerMontantsEncDec(l.MtTTC, l.Taux, l.IntraCommunautaire);
  FLignes.FieldByName("MT_HT").SetAsFloat(m.HT.EnDouble());
  FLignes.FieldByName("MT_TVA").SetAsFloat(m.TVA.EnDouble());
}

void TFormGestionEncaisDecaisTVA::CalculerTotaux() {
  // The totals are read by side, year and month and not summed from the grid, so typing that has
  // not been posted does not count.
  const TTotauxEncDecTVA t = TotaliserEncDecMois(FCote, AnneeD, MoisD);
  LabelTotTTC->setText(TexteEncDec(t.TTC));
  LabelTotHT->setText(TexteEncDec(t.HT));
  LabelTotTVA->setText(TexteEncDec(t.TVA));
}

void TFormGestionEncaisDecaisTVA::FiltrerMois() {
  TDateTime debut = 0, fin = 0;
  const int i = ComboBoxMois->currentIndex();
  // Covers the exercise up to the declared month, starting on the first of the month in which the
  // exercise opens. For a return of February 2024 and an exercise opened on 01/04/2023, this is
  // 01/04/2023 to 29/02/2024.
  if (i <= 0) {
    fin = EncodeDate(AnneeD, MoisD, DaysInAMonth(AnneeD, MoisD));
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExerciceDeDate(fin), a, m, j);
    debut = EncodeDate(a, m, 1);
  } else {
    const std::string& t = FCorrespondanceMois.at(static_cast<size_t>(i - 1));
    // The text is month, slash, year as showEvent wrote it: "4/2023" gives 4 and 2023.
    const int m = std::stoi(t.substr(0, t.find('/'))), a = std::stoi(t.substr(t.find('/') + 1));
    debut = EncodeDate(a, m, 1), fin = EncodeDate(a, m, DaysInAMonth(a, m));
  }
  FFiltres.clear();
  FRupturesMois.clear();
  for (size_t n = 0; n < FReglements.size(); ++n) {
    const TLigneDetailEncais& l = FReglements[n].Ligne;
    TDateTime d = 0;
    // A day that does not exist in its month, such as 31 in April, falls back to the first, so the
    // line still appears under its month.
    if (!TryEncodeDate(l.Annee, l.Mois, l.Jour, d)) TryEncodeDate(l.Annee, l.Mois, 1, d);
    if (d < debut || d > fin) continue;
    // Compared with the last line kept and not the last line read: lines filtered out between the
    // two open no break, and the first line kept never has one.
    if (!FFiltres.empty() && FReglements[FFiltres.back()].Ligne.Mois != l.Mois) FRupturesMois.push_back(l.LeCode);
    // Positions are kept and not copies, so row r of the table is always FReglements[FFiltres[r]].
    FFiltres.push_back(n);
  }
  // FFiltres and FRupturesMois are complete before the table is touched: shrinking it can move the
  // current cell and call AfficherLigneCourante, which reads FFiltres.
  DBGridLIGNE_ECRITURE->setRowCount(static_cast<int>(FFiltres.size()));
  for (int r = 0; r < static_cast<int>(FFiltres.size()); ++r) {
    const TLigneDetailEncais& l = FReglements[FFiltres[static_cast<size_t>(r)]].Ligne;
    const QStringList cellules{Q8(l.Journal), Q8(Format("%.2d/%.2d/%.4d", l.Jour, l.Mois, l.Annee)), Q8(l.Compte),
                               Q8(l.Libelle), Q8(KELFormater::Nombre(l.Debit, ktcMonnetaireSansZero)),
                               Q8(KELFormater::Nombre(l.Credit, ktcMonnetaireSansZero))};
    for (int c = 0; c < cellules.size(); ++c) {
      auto* item = new QTableWidgetItem(cellules[c]);
      if (c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table owns the item from here on and deletes the one it replaces.
      DBGridLIGNE_ECRITURE->setItem(r, c, item);
    }
  }
  if (!FFiltres.empty()) DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
  // Called directly as well, because the signal is not sent when cell 0,0 was already current,
  // although its line may have changed, nor when the list is empty.
  AfficherLigneCourante();
}

void TFormGestionEncaisDecaisTVA::AfficherLigneCourante() {
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  // Emptied first, so the split of the former line does not remain when no line is current.
  DBGridRepartition->setRowCount(0);
  if (r < 0 || r >= static_cast<int>(FFiltres.size())) {
    LabelCompte->clear();
    LabelReglement->setText(TexteEncDec(Currency()));
    LabelSolde->setText(TexteEncDec(Currency()));
    ImageAttention->hide();
    return;
  }
  const TReglementTVA& reg = FReglements[FFiltres[static_cast<size_t>(r)]];
  const TLigneDetailEncais& l = reg.Ligne;
  const bool accepte = CompteReglementAccepte(FCote, l.Compte, l.IntraCommunautaire);
  std::string compte = l.Compte + " - " + l.LibelleCompte;
  // On both sides a refused account turns the label red; the written warning is added for receipts
  // only.
  if (!accepte && Encaissements())
    compte += " - ATTENTION : le compte saisi n'est pas un compte \"C\" ou un Client Créditeur ou un compte \"F\" "
              "Intracommunautaire";
  LabelCompte->setText(Q8(compte));
  LabelCompte->setStyleSheet(accepte ? QString() : "color: red");
  const Currency montant = KELFormater::ArrondiMonnetaire(MontantReglementTVA(FCote, l));
  // What remains of the settlement once its split is deducted, rounded so that a tiny remainder
  // does not count: 1 200,00 with 1 000,00 split leaves 200,00 and, for receipts, shows the mark.
  const Currency solde = KELFormater::ArrondiMonnetaire(montant - reg.TotalReparti);
  LabelReglement->setText(TexteEncDec(montant));
  LabelSolde->setText(TexteEncDec(solde));
  // The payments window keeps the picture's place empty.
  ImageAttention->setVisible(Encaissements() && solde != Currency());
  DBGridRepartition->setRowCount(static_cast<int>(reg.Repartitions.size()));
  for (int i = 0; i < static_cast<int>(reg.Repartitions.size()); ++i) {
    const TLigneDetailEncais& s = reg.Repartitions[static_cast<size_t>(i)];
    const TMontantsEncDec m = CalculerMontantsEncDec(s.TTC, s.Taux, s.IntraCommunautaire);
    QStringList c{Q8(s.Operation), Q8(s.CodeTVA), Q8(KELFormater::Nombre(s.Taux, ktcMonnetaire)), TexteEncDec(s.TTC),
                  TexteEncDec(m.HT)};
    // The sixth cell exists only where the constructor created a sixth column.
    if (!Encaissements()) c << TexteEncDec(m.TVA);
    for (int k = 0; k < c.size(); ++k) DBGridRepartition->setItem(i, k, new QTableWidgetItem(c[k]));
  }
}

void TFormGestionEncaisDecaisTVA::XPBitBtnAjouterClick() {
  // The menu and its shortcuts lead here as well as the button, so the test on NouvelD does not
  // rely on the button being disabled.
  if (!NouvelD) return;
  tvaqt::AjouterLigneMoisTVA(*DBGridRecap, FLignes, true);
  DBGridRecap->setFocus();
}

void TFormGestionEncaisDecaisTVA::XPBitBtnSupprimerClick() {
  if (!NouvelD || FLignes.IsEmpty()) return;
  Executer([this] {
    // A row being inserted is dropped without a question: it was never stored, so Cancel is enough
    // and the delete events do not run.
    if (FLignes.State() == dsInsert) {
      FLignes.Cancel();
      return;
    }
    // Delete fires BeforeDelete, which removes the stored line, then AfterDelete, which rereads
    // the copy and the totals.
    if (KelMessageDlg::Afficher("Voulez-vous supprimer cette ligne ?", mtConfirmation, mbYesNo) == mrYes) FLignes.Delete();
  });
}

void TFormGestionEncaisDecaisTVA::XPBitBtnRecupClick() {
  if (!NouvelD) return;
  if (KelMessageDlg::Afficher("Récupération des données de la comptabilité.\n\nLes saisies et modifications seront "
                              "supprimées.\nEtes-vous sûr de vouloir continuer ?",
                              mtWarning, mbYesNo) != mrYes)
    return;
  Executer([this] {
    // Dropped and not posted: the user has just agreed to lose the typing, and a post would check
    // and store a line about to be replaced.
    if (FLignes.State() == dsEdit || FLignes.State() == dsInsert) FLignes.Cancel();
    RecupererEncDecDeclaration(FCote, CtCodeDecla, AnneeD, MoisD);
    ChargerRecap();
    // Needed here because AfterPost was silent while ChargerRecap filled the table.
    CalculerTotaux();
  });
}

void TFormGestionEncaisDecaisTVA::XPBitBtnVisuEcrClick() {
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  if (r < 0 || r >= static_cast<int>(FFiltres.size())) {
    KelMessageDlg::Afficher("Aucune écriture sélectionnée !", mtWarning, mbOKSeul);
    return;
  }
  const TLigneDetailEncais& l = FReglements[FFiltres[static_cast<size_t>(r)]].Ligne;
  // Uses the entry viewer of the turnover window; while that hook is empty the click does nothing.
  if (TFormGestionCADebit::AfficherEcriture) TFormGestionCADebit::AfficherEcriture(l.EcrCode, l.LeCode);
}

void TFormGestionEncaisDecaisTVA::MenuItemDetailEncaisClick() {
  TFormTVADetailEncais f(this);
  f.AfficherFeuille(AnneeD, MoisD, Encaissements() ? TColDed::cdCollectee : TColDed::cdDeductible);
}

void TFormGestionEncaisDecaisTVA::MenuItemRecapEncaisClick() {
  std::unique_ptr<TFormEditionRecapEncaisTVA> recap;
  // Both reports are handled through the same base pointer; the object lives until the end of this
  // method.
  if (Encaissements()) recap = std::make_unique<TFormEditionRecapEncaisTVA>(this);
  else recap = std::make_unique<TFormEditionRecapDecaisTVA>(this);
  recap->MoisDecl = MoisD, recap->AnneeDecl = AnneeD, recap->CodeDeclaration = CtCodeDecla;
  bool lu = false, lignes = false;
  Executer([&] {
    // lu is raised after this call, so it stays false if the call throws and the empty-month
    // message is not shown by mistake.
    lignes = recap->AfficherFeuille();
    lu = true;
  });
  // A read that failed has given its own message: it is not an empty month.
  if (!lu) return;
  if (!lignes) {
    KelMessageDlg::Afficher("Aucun encaissement saisi sur cette période !", mtInformation, mbOKSeul);
    return;
  }
  TMultiQuickRep multi;
  // Only the address of the report is handed over, so recap has to stay alive until the preview
  // returns.
  multi.ListeQuickReports.push_back(&recap->Rapport());
  multi.Previsualiser();
}

void TFormGestionEncaisDecaisTVA::ChoisirCodeTVA() {
  if (!NouvelD) return;
  Executer([this] {
    std::string code;
    TDateTime date = 0;
    // The row goes into edit only after a choice, so leaving the chooser changes nothing.
    if (!tvaqt::ChoisirVersionCodeTVA(code, date)) return;
    tvaqt::EditerLigneMoisTVA(FLignes);
    // This assignment fires OnChange, which sets the rate at the month's end. The rate of the
    // chosen version is therefore written after it; the other way round it would be lost.
    FLignes.FieldByName("TVA_CODE").SetAsString(code);
    Currency taux;
    // A version with a date takes the rate of that date, otherwise that of the month's last day; a
    // rate that cannot be read becomes 0.
    if (!LireTauxTVA(code, taux, date != 0 ? date : EncodeDate(AnneeD, MoisD, DaysInAMonth(AnneeD, MoisD)))) taux = Currency();
    FLignes.FieldByName(P() + "TAUX_TVA").SetAsFloat(taux.EnDouble());
    if (date == 0) FLignes.FieldByName(P() + "DATE_TAUX").Clear();
    else FLignes.FieldByName(P() + "DATE_TAUX").SetAsDateTime(date);
    // Posted at once, so the checks of AvantPost apply to the choice; if they refuse it, the move
    // to the next cell does not take place.
    FLignes.Post();
    DBGridRecap->setCurrentIndex(DBGridRecap->model()->index(DBGridRecap->currentIndex().row(), ceTaux));
  });
}

void TFormGestionEncaisDecaisTVA::ChoisirOperation() {
  if (!NouvelD) return;
  Executer([this] {
    // The side's lines of the form: the code before the first " - ".
    std::vector<std::string> lignes;
    ChargerLignesCerfa(Encaissements() ? 1 : 2, lignes);
    std::vector<std::pair<std::string, std::string>> liste;
    // The code is what precedes the first hyphen, trimmed: "12 - Abc" gives "12". A line without a
    // hyphen is its own code, since substr then takes the whole text.
    for (const std::string& l : lignes) liste.emplace_back(Trim(l.substr(0, l.find('-'))), Trim(l));
    std::string code;
    if (!tvaqt::ChoisirCodeMoisTVA(liste, code)) return;
    tvaqt::EditerLigneMoisTVA(FLignes);
    // Left in edit, unlike the choice of a VAT code: the cursor goes on to the code cell so that
    // the row can be completed before its checks.
    FLignes.FieldByName(P() + "OPERATION").SetAsString(code);
    DBGridRecap->setCurrentIndex(DBGridRecap->model()->index(DBGridRecap->currentIndex().row(), ceCode));
  });
}

bool TFormGestionEncaisDecaisTVA::eventFilter(QObject* Objet, QEvent* Event) {
  // ChildPolished and not ChildAdded: when a child is added its constructor may not have finished,
  // and the cast to QLineEdit could fail.
  if (Objet == DBGridRecap->viewport() && Event->type() == QEvent::ChildPolished) {
    if (QObject* enfant = static_cast<QChildEvent*>(Event)->child(); qobject_cast<QLineEdit*>(enfant)) {
      // Installing the same filter again on an editor that is reused does not make it run twice.
      enfant->installEventFilter(this);
      // The cell's button stays reachable over its editor.
      BoutonCellule->raise();
    }
  } else if (Event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(Objet) &&
             Objet->parent() == DBGridRecap->viewport()) {
    // From "Taux TVA" on, only a signed decimal number is typed, "." as the decimal separator.
    auto* editeur = static_cast<QLineEdit*>(Objet);
    const QString t = static_cast<QKeyEvent*>(Event)->text();
    // Backspace, arrows and the like have an empty or non-printable text and pass through. In
    // these columns "12.5" comes out as "12,5", and a letter is swallowed.
    if (DBGridRecap->currentIndex().column() >= ceTaux && t.size() == 1 && t[0].isPrint() && !t[0].isDigit() &&
        t != "-" && t != ",") {
      if (t == ".") editeur->insert(",");
      return true;
    }
  }
  if (Objet == DBGridRecap && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Handles the grid's own keys, with the choosers, the closing and the deletion passed as
    // actions; closing goes through the button so that it takes the same path as a click.
    if (tvaqt::ToucheGrilleMoisTVA(
            *DBGridRecap, *k,
            [this](int Colonne) {
              if (Colonne == ceCode) ChoisirCodeTVA();
              if (Colonne == ceOperation) ChoisirOperation();
            },
            [this] { BitBtnFermer->click(); }, [this] { XPBitBtnSupprimerClick(); }))
      return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
