/*
 * Runs a two-page dialog that suspends due dates on several loans at once. AfficherFeuille lists
 * the loans offered, Suivant moves the ticked ones to FChoisies and has PageSuspensions build a
 * line for each, and a second press reads the lines back through Demandes and saves them. Rows and
 * loans are matched by index alone: row r is FOffertes[r] on the first page and FChoisies[r] on
 * the second, so sorting or removing rows in a grid would attach values to the wrong loan.
 */
#include "yearend/loans/qt/F_AsSuspensLotEmprunt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/loans/qt/F_AsDeblocageMultiple.h"

namespace kel {

namespace {

// The flags are set in full, without ItemIsEditable, so the user can tick the cell but not type a
// text beside the box.
QTableWidgetItem* Coche(bool Cochee) {
  auto* c = new QTableWidgetItem;
  c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  c->setCheckState(Cochee ? Qt::Checked : Qt::Unchecked);
  return c;
}

QTableWidgetItem* LectureSeule(const std::string& Texte) {
  auto* i = new QTableWidgetItem(QString::fromStdString(Texte));
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

// The year is typed as a whole number: digits only.
class TDelegueAnnee : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The pattern accepts zero to four digits, so a sign, a letter or a fifth digit cannot be typed.
  // The empty text is accepted too and becomes year 0 in Demandes. The validator belongs to the
  // editor and goes with it.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(Parent);
    e->setObjectName("EditAnnee");
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), e));
    return e;
  }
};

}  // namespace

TFormAsSuspensLotEmprunt::TFormAsSuspensLotEmprunt(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsSuspensLotEmprunt");
  setWindowTitle(QString::fromUtf8("Suspension en lot des échéances d'emprunts"));
  Pages = new QStackedWidget(this);
  GrilleEmprunts = new QTableWidget(0, 2, Pages);
  GrilleEmprunts->setObjectName("GrilleEmprunts");
  GrilleEmprunts->setHorizontalHeaderLabels({QString::fromUtf8("N° du contrat"), QString::fromUtf8("Sélectionner")});
  GrilleSuspensions = new QTableWidget(0, 7, Pages);
  GrilleSuspensions->setObjectName("GrilleSuspensions");
  GrilleSuspensions->setHorizontalHeaderLabels({QString::fromUtf8("N° du contrat"), QString::fromUtf8("Année"), "Mois",
                                                QString::fromUtf8("Nombre d'échéances"), "Susp. de l'assurance",
                                                "Susp. de la com.", "Option"});
  // A table does not take ownership of a column's delegate, so the grid is given as its parent to
  // have it deleted with the grid.
  GrilleSuspensions->setItemDelegateForColumn(colAnnee, new TDelegueAnnee(GrilleSuspensions));
  GrilleSuspensions->setItemDelegateForColumn(colNombre, DelegueNombreEcheances(GrilleSuspensions));
  // The order of these two calls makes the loans page 0 and the suspensions page 1, the indexes
  // Suivant and PageSuspensions rely on.
  Pages->addWidget(GrilleEmprunts);
  Pages->addWidget(GrilleSuspensions);
  BitBtnSuivant = new QPushButton("&Suivant", this);
  BitBtnSuivant->setObjectName("BitBtnSuivant");
  BitBtnToutSelectionner = new QPushButton(QString::fromUtf8("Sélectionner tous les &emprunts"), this);
  BitBtnToutSelectionner->setObjectName("BitBtnToutSelectionner");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // Push buttons in a dialog are auto-default, and Enter would press one of them while the user is
  // filling the grid.
  for (QPushButton* b : {BitBtnSuivant, BitBtnToutSelectionner, BitBtnFermer}) b->setAutoDefault(false);
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Suivant(); }); });
  connect(BitBtnToutSelectionner, &QPushButton::clicked, this, [this] {
    for (int r = 0; r < GrilleEmprunts->rowCount(); ++r) GrilleEmprunts->item(r, 1)->setCheckState(Qt::Checked);
  });
  // Can be pressed on either page. Nothing has been written by then, as only Suivant on the second
  // page saves.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnToutSelectionner);
  boutons->addStretch();
  boutons->addWidget(BitBtnSuivant);
  boutons->addWidget(BitBtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Pages, 1);
  l->addLayout(boutons);
  resize(760, 420);
  ApresCreation();
}

// Puts everything back to the first page, undoing what PageSuspensions changed in the button's
// text and the select-all button, so the same form can be shown again. The loans start unticked,
// and every row gets its tick item here, which Suivant and the select-all button read without a
// null test.
void TFormAsSuspensLotEmprunt::AfficherFeuille() {
  FOffertes = EmpruntsSuspensionEnLot();
  FChoisies.clear();
  GrilleEmprunts->setRowCount(static_cast<int>(FOffertes.size()));
  for (int r = 0; r < static_cast<int>(FOffertes.size()); ++r) {
    GrilleEmprunts->setItem(r, 0, LectureSeule(FOffertes[static_cast<size_t>(r)].Numero));
    GrilleEmprunts->setItem(r, 1, Coche(false));
  }
  GrilleSuspensions->setRowCount(0);
  Pages->setCurrentIndex(0);
  BitBtnSuivant->setText("&Suivant");
  BitBtnToutSelectionner->setVisible(true);
  ExecuterModal(*this);
}

// One button serves both pages, and the current page decides what it does. The choice is rebuilt
// from the ticks on each press, so loans are not added twice. With none ticked, the warning leaves
// the user on the first page.
void TFormAsSuspensLotEmprunt::Suivant() {
  if (Pages->currentIndex() == 0) {
    FChoisies.clear();
    for (int r = 0; r < GrilleEmprunts->rowCount(); ++r)
      if (GrilleEmprunts->item(r, 1)->checkState() == Qt::Checked) FChoisies.push_back(FOffertes[static_cast<size_t>(r)]);
    if (FChoisies.empty()) {
      KelMessageDlg::Afficher("Vous devez au minimum choisir un emprunt !", mtWarning, mbOKSeul);
      return;
    }
    PageSuspensions();
    return;
  }
  // When saving returns false the window stays open with the lines as typed, so they can be
  // corrected and validated again.
  if (EnregistrerSuspensionsEnLot(Demandes())) done(mrOk);
}

// Builds one line per chosen loan, starting from the number of due dates and the two ticks already
// in its Suspension. The year starts blank and must be typed.
void TFormAsSuspensLotEmprunt::PageSuspensions() {
  QTableWidget& g = *GrilleSuspensions;
  g.setRowCount(static_cast<int>(FChoisies.size()));
  for (int r = 0; r < static_cast<int>(FChoisies.size()); ++r) {
    const TDemandeSuspension& d = FChoisies[static_cast<size_t>(r)];
    g.setItem(r, colNumero, LectureSeule(d.Numero));
    g.setItem(r, colAnnee, new QTableWidgetItem);
    auto* mois = new QComboBox(&g);
    // The blank first item keeps a month from being preselected; left as it is, it is read back as
    // month 0. The months after it depend on the loan's periodicity and first payment, so two
    // lines may offer different ones.
    mois->addItem(QString());
    for (const std::string& m : MoisProposesSuspension(d.Periodicite, d.PremierVersement)) mois->addItem(QString::fromStdString(m));
    g.setCellWidget(r, colMois, mois);
    g.setItem(r, colNombre, new QTableWidgetItem(QString::number(d.Suspension.Nb_Echeances)));
    g.setItem(r, colAssurance, Coche(d.Suspension.Assurance));
    g.setItem(r, colCommission, Coche(d.Suspension.Commission));
    auto* option = new QComboBox(&g);
    // Demandes recognises the option by its position, so these two texts must keep their order.
    // The first one is selected at the start, whatever the loan's Suspension holds.
    option->addItems({QString::fromUtf8("Suspension de l'échéance"), QString::fromUtf8("Suspension de l'amortissement")});
    g.setCellWidget(r, colOption, option);
  }
  Pages->setCurrentIndex(1);
  BitBtnSuivant->setText("&Valider");
  BitBtnToutSelectionner->setVisible(false);
}

// Starts from a copy of FChoisies, so the loan's number and other data stay with its line, and
// only the suspension's fields are overwritten. FChoisies itself is unchanged, which lets a
// refused save be tried again.
std::vector<TDemandeSuspension> TFormAsSuspensLotEmprunt::Demandes() const {
  std::vector<TDemandeSuspension> r = FChoisies;
  const QTableWidget& g = *GrilleSuspensions;
  for (int i = 0; i < static_cast<int>(r.size()); ++i) {
    TSuspension& s = r[static_cast<size_t>(i)].Suspension;
    int32_t v = 0;
    // A text that is not a number gives 0, left to EnregistrerSuspensionsEnLot to judge. The
    // variable v serves three fields in turn, and the test on each result keeps an earlier value
    // out: with year 2024 and a blank month, Mois is 0 and not 2024.
    s.Annee = TryStrToInt(Trim(g.item(i, colAnnee)->text().toStdString()), v) ? v : 0;
    const auto* mois = qobject_cast<QComboBox*>(g.cellWidget(i, colMois));
    s.Mois = mois && TryStrToInt(mois->currentText().toStdString(), v) ? v : 0;
    s.Nb_Echeances = TryStrToInt(Trim(g.item(i, colNombre)->text().toStdString()), v) ? v : 0;
    s.Assurance = g.item(i, colAssurance)->checkState() == Qt::Checked;
    s.Commission = g.item(i, colCommission)->checkState() == Qt::Checked;
    const auto* option = qobject_cast<QComboBox*>(g.cellWidget(i, colOption));
    // Only the second item gives the amortisation option; the first one, or no selection at all
    // (index -1), gives the suspension of the due date.
    s.Option = option && option->currentIndex() == 1 ? tsSuspensAmort : tosSuspensEcheance;
  }
  return r;
}

}  // namespace kel
