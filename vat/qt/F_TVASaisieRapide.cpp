// Quick entry of a VAT return (see F_TVASaisieRapide.h).
#include "vat/qt/F_TVASaisieRapide.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/common/OutilsTVA.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

namespace {

// Enters a VAT return by hand, without computing it from the accounts. The date dialog at the end
// checks the period, fills Saisie in the entry window and opens it; a nil return is stored without
// showing that window. Saisie holds the rows of both tabs and the box amounts, while FIndices
// links the grid rows of the current tab to positions in Saisie.Lignes and must be rebuilt
// whenever those positions move. Edits go into Saisie first, then the row and the totals are shown
// again. Storing sets CtCode, and a value other than 0 means success.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Shown as a whole number: the cast to an integer drops any decimals left after the rounding.
QString Montant(Currency c) { return Q(Format("%lld", static_cast<long long>(KELFormater::Arrondi(c)))); }

// Rates keep two decimals, 5.5 showing as "5.50".
QString Taux(Currency c) { return Q(Format("%.2f", c.EnDouble())); }

// A typed amount, "," or "." as the decimal separator, spaces ignored; 0 when it reads as nothing.
Currency LireMontant(const QString& Texte) {
  std::string t = Texte.toStdString();
  std::string propre;
  for (char c : t)
    if (c != ' ') propre += c == '.' ? ',' : c;
  Currency v;
  // Both separators are tried in turn: "1 234.50" is first read as "1234,50" and, if that is
  // refused, as "1234.50".
  if (!TryStrToCurr(propre, v)) {
    for (char& c : propre)
      if (c == ',') c = '.';
    if (!TryStrToCurr(propre, v)) return Currency();
  }
  return v;
}

// Bits combined in TCaseSimple::Ou: the form (CA3, CA12), the tab (collected, deductible) and the
// exclusion for a member of a single taxable person. A CA3 box of the collected tab is 1 + 4 = 5;
// on the deductible tab and hidden from members it is 1 + 8 + 16 = 25.
enum : uint8_t { fCA3 = 1, fCA12 = 2, fCollectee = 4, fDeductible = 8, fPasMembre = 16 };

}  // namespace

// One single box: its edit's name, its labels, where it shows and the amount it holds.
struct TFormTVASaisieRapide::TCaseSimple {
  // Not unique: a box whose caption differs between CA3 and CA12 has two entries with the same
  // name, told apart by their form bit.
  const char* Nom;
  const char* Libelle;
  uint8_t Ou;
  // A pointer to member, so that one loop can read or write the amounts of all the boxes without
  // naming them.
  Currency TCasesSaisieRapideTVA::* Champ;
};

// Declared ahead because the constructor walks the table, whose definition comes after it.
static const TFormTVASaisieRapide::TCaseSimple* CasesSimples(size_t& Nombre);

TFormTVASaisieRapide::TFormTVASaisieRapide(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTVASaisieRapide");
  setWindowTitle("Saisie directe");
  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  TabControl->addTab(QString::fromUtf8("TVA collectée"));
  TabControl->addTab(QString::fromUtf8("TVA déductible"));
  DBGridTVA = new QTableWidget(0, 4, this);
  DBGridTVA->setObjectName("DBGridTVA");
  DBGridTVA->setHorizontalHeaderLabels({QString::fromUtf8("Désignation"), "Code TVA", "Taux", "Saisie"});
  DBGridTVA->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  DBGridTVA->verticalHeader()->hide();
  // With this policy the grid builds its context menu from the actions added to it, so Supprime
  // needs no menu code.
  DBGridTVA->setContextMenuPolicy(Qt::ActionsContextMenu);
  Supprime = new QAction("&Supprimer", DBGridTVA);
  DBGridTVA->addAction(Supprime);
  BoutonCodeTVA = new QPushButton("...", this);
  BoutonCodeTVA->setObjectName("BoutonCodeTVA");
  BoutonCodeTVA->setToolTip(QString::fromUtf8("Sélection du code de TVA"));
  BoutonCodeTVA->setAutoDefault(false);
  DBGridTotal = new QTableWidget(0, 4, this);
  DBGridTotal->setObjectName("DBGridTotal");
  DBGridTotal->setHorizontalHeaderLabels({"Code TVA", "Taux", QString::fromUtf8("HT (calculé)"), "TVA"});
  DBGridTotal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridTotal->verticalHeader()->hide();
  LabelMonnaieTotHT = new QLabel(this);
  LabelMonnaieTotHT->setObjectName("LabelMonnaieTotHT");
  LabelMonnaieTotTVA = new QLabel(this);
  LabelMonnaieTotTVA->setObjectName("LabelMonnaieTotTVA");
  LabelMonnaieIntracom = new QLabel(this);
  LabelMonnaieIntracom->setObjectName("LabelMonnaieIntracom");
  LabelMonnaieAutoliquidation = new QLabel(this);
  LabelMonnaieAutoliquidation->setObjectName("LabelMonnaieAutoliquidation");
  BitBtnValider = new QPushButton("&Valider", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(TabControl);
  auto* grille = new QHBoxLayout;
  grille->addWidget(DBGridTVA, 1);
  grille->addWidget(BoutonCodeTVA, 0, Qt::AlignTop);
  principal->addLayout(grille, 1);
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(DBGridTotal, 1);
  auto* sommes = new QVBoxLayout;
  sommes->addWidget(new QLabel("Totaux", this));
  sommes->addWidget(LabelMonnaieTotHT);
  sommes->addWidget(LabelMonnaieTotTVA);
  totaux->addLayout(sommes);
  principal->addLayout(totaux);
  auto* cases = new QFormLayout;
  // The caption is also kept in FLignesCases, as Disposer has to hide it along with its value.
  const auto calcule = [&](const char* Texte, QLabel* Label) {
    auto* l = new QLabel(QString::fromUtf8(Texte), this);
    cases->addRow(l, Label);
    FLignesCases.push_back(l);
  };
  calcule("Dont TVA sur acquisitions intracommunautaires", LabelMonnaieIntracom);
  calcule("Dont TVA sur importations bénéficiant du dispositif d'autoliquidation", LabelMonnaieAutoliquidation);
  size_t n = 0;
  const TCaseSimple* c = CasesSimples(n);
  // One edit per table entry, so a box that differs between the two forms gets two edits with the
  // same object name. Disposer shows the one of the current form.
  for (size_t i = 0; i < n; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(c[i].Nom);
    auto* l = new QLabel(QString::fromUtf8(c[i].Libelle), this);
    l->setObjectName(QString(c[i].Nom) + "_Libelle");
    cases->addRow(l, e);
    // The edit carries a pointer to its caption so that both can be shown or hidden together.
    e->setProperty("libelle", QVariant::fromValue(l));
    // The address stored is that of an entry in a static table, valid as long as the program runs.
    FCases.emplace_back(&c[i], e);
    // The typed text is replaced by the rounded amount before the totals are computed. setText
    // does not emit editingFinished, so this does not call itself again.
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      e->setText(Montant(ArrondiSaisieRapideTVA(LireMontant(e->text()))));
      CalculerTotaux();
    });
  }
  EditMonnaie26Ca12 = new QLineEdit(this);
  EditMonnaie26Ca12->setObjectName("EditMonnaie26Ca12");
  // Whole numbers only: no sign, no separator.
  EditMonnaie26Ca12->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), EditMonnaie26Ca12));
  auto* libellePourcentage =
      new QLabel(QString::fromUtf8("26 - (1) Compte-tenu, le cas échéant du pourcentage de déduction"), this);
  auto* pourcentage = new QHBoxLayout;
  auto* signe = new QLabel("%", this);
  pourcentage->addWidget(EditMonnaie26Ca12);
  pourcentage->addWidget(signe);
  cases->addRow(libellePourcentage, pourcentage);
  FPourcentageCA12 = {EditMonnaie26Ca12, libellePourcentage, signe};
  principal->addLayout(cases);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnValider);
  bas->addWidget(BitBtnAnnuler);
  principal->addLayout(bas);

  connect(TabControl, &QTabBar::currentChanged, this, [this](int) { TabControlChange(); });
  // cellChanged also fires for texts set by the code; FRemplissage filters those out in
  // CelluleModifiee.
  connect(DBGridTVA, &QTableWidget::cellChanged, this, [this](int Ligne, int Colonne) { CelluleModifiee(Ligne, Colonne); });
  connect(Supprime, &QAction::triggered, this, [this] { SupprimeClick(); });
  connect(BoutonCodeTVA, &QPushButton::clicked, this, [this] { DBGridTVAEditButtonClick(); });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { BitBtnValiderClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(760, 640);
  ApresCreation();
}

// The boxes of the form in the order of the window; CA3 and CA12 labels differ for two of them.
static const TFormTVASaisieRapide::TCaseSimple* CasesSimples(size_t& Nombre) {
  using C = TCasesSaisieRapideTVA;
  static const TFormTVASaisieRapide::TCaseSimple cases[] = {
      {"EditMonnaie15Ca3_17Ca12", "15 - TVA antérieurement déduite à reverser", fCA3 | fCollectee, &C::Ligne15Ou17},
      {"EditMonnaie15Ca3_17Ca12", "17 - Remb. provisionnels obtenus en cours d'année ou d'exercice", fCA12 | fCollectee,
       &C::Ligne15Ou17},
      {"EditMonnaieMonaco", "Dont TVA sur opérations à destination de Monaco", fCA3 | fCollectee, &C::Monaco},
      {"EditMonnaieRepCredit22_24", "Report crédit apparaissant ligne 27 de la précédente déclaration",
       fCA3 | fDeductible | fPasMembre, &C::ReportCredit},
      {"EditMonnaieRepCredit22_24", "24 - Crédit antérieur non imputé et non remboursé", fCA12 | fDeductible, &C::ReportCredit},
      {"EditMonnaieCA3_26", "26 - Remboursement demandé sur formulaire n° 3519 joint.....",
       fCA3 | fCollectee | fDeductible | fPasMembre, &C::CA3_26},
      {"EditMonnaieCA3_29",
       "29 - Taxes assimilées calculées sur annexe n° 3310 A..................................................",
       fCA3 | fCollectee | fDeductible | fPasMembre, &C::CA3_29},
      {"EditMonnaieCA3_30", "2C - Sommes à imputer, exprimées en euros, y compris acomptes congés...............",
       fCA3 | fCollectee | fDeductible, &C::CA3_2C},
      {"EditMonnaieCA3_31", "5B - Sommes à ajouter, exprimées en euros, y compris acomptes congés................",
       fCA3 | fCollectee | fDeductible, &C::CA3_5B},
      {"EditMonnaie15_CA12", "15 - Dont TVA sur immobilisations", fCA12 | fCollectee, &C::CA12_15},
      {"EditMonnaie18Ca12", "18 - Tva antérieurement déduite à reverser", fCA12 | fCollectee, &C::CA12_18},
      {"EditMonnaieOmission25", "25 - Omissions ou compléments de déductions", fCA12 | fDeductible, &C::CA12_25},
      {"EditMonnaieCA12_50", "50 - Remboursement demandé au cadre VI, page 4", fCA12 | fCollectee | fDeductible, &C::CA12_50},
      {"EditMonnaieCA12_52", "52 - Crédit imputés sur le ou les prochains acomptes", fCA12 | fCollectee | fDeductible,
       &C::CA12_52},
  };
  Nombre = std::size(cases);
  return cases;
}

// The name alone may match two edits, so the form of the current entry decides. Null when that
// form has no box of this name.
QLineEdit* TFormTVASaisieRapide::Case(const std::string& Nom) const {
  const bool ca3 = Saisie.Type == TTypeTVA::ttvaCA3;
  for (const auto& [c, e] : FCases)
    if (Nom == c->Nom && (c->Ou & (ca3 ? fCA3 : fCA12)) != 0) return e;
  return nullptr;
}

// CtCode is cleared first, so that a window closed without storing cannot return the code of an
// earlier entry. Codes without a return line are listed for information and do not stop the entry.
bool TFormTVASaisieRapide::AfficherFeuille() {
  CtCode = 0;
  Saisie.RegulCPGeneree = Saisie.AcompteCPGenere = false;
  const std::vector<std::string> erreurs = CodesSansLigneSaisieRapideTVA(Saisie.DateTVA());
  if (!erreurs.empty()) {
    TFormIntErreurs liste;
    for (const std::string& e : erreurs) liste.Liste().Ajouter(e);
    liste.AfficherModal();
  }
  // A nil return has neither rows nor amounts: anything left in Saisie is emptied before it is
  // stored, and the window is not shown.
  if (Saisie.Neant) {
    Saisie.Lignes.clear();
    Saisie.Cases = TCasesSaisieRapideTVA();
    return Valider();
  }
  return ExecuterModal(*this) == mrOk && CtCode != 0;
}

// Starts the entry afresh at each showing. The amounts are reset before ChargerModele, because the
// template may put paid-leave amounts into them that the edits then display.
void TFormTVASaisieRapide::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  setWindowTitle(Q(Format("Saisie directe TVA - %.2d/%d", Saisie.Mois, Saisie.Annee)));
  Saisie.Cases = TCasesSaisieRapideTVA();
  // The last return's rows, amounts at 0, as the template.
  Saisie.ChargerModele();
  // The boxes at 0, but for the paid-leave amounts the template proposed.
  const bool ca3 = Saisie.Type == TTypeTVA::ttvaCA3;
  for (const auto& [c, e] : FCases)
    if ((c->Ou & (ca3 ? fCA3 : fCA12)) != 0) e->setText(Montant(Saisie.Cases.*(c->Champ)));
  EditMonnaie26Ca12->setText(QString::fromStdString(Saisie.Cases.PourcentageCA12));
  // Signals are blocked because TabControlChange would check the current grid row through
  // FIndices, which still describes the previous content. Disposer is called directly below
  // instead.
  TabControl->blockSignals(true);
  TabControl->setCurrentIndex(0);
  TabControl->blockSignals(false);
  // FOnglet remembers the last tab accepted, the one TabControlChange returns to after a refusal.
  FOnglet = 0;
  Disposer();
}

// Adapts the window to the form and the tab, then refills the grid and the totals. It must run
// after a change of tab, since Remplir is what points FIndices at the rows of the new one.
void TFormTVASaisieRapide::Disposer() {
  const bool ca3 = Saisie.Type == TTypeTVA::ttvaCA3;
  const bool membre = ca3 && EstMembreAssujettiUnique();
  const int onglet = TabControl->currentIndex();
  for (const auto& [c, e] : FCases) {
    // A box shows when its form bit and its tab bit both match and it is not excluded for a
    // member. The Monaco box, CA3 and collected, shows on the first tab of a CA3 and disappears on
    // the second. Hiding it does not clear its text.
    const bool visible = (c->Ou & (ca3 ? fCA3 : fCA12)) != 0 && (c->Ou & (onglet == 0 ? fCollectee : fDeductible)) != 0 &&
                         !(membre && (c->Ou & fPasMembre) != 0);
    e->setVisible(visible);
    e->property("libelle").value<QLabel*>()->setVisible(visible);
  }
  for (QWidget* w : FLignesCases) w->setVisible(ca3 && onglet == 0);
  for (QWidget* w : FPourcentageCA12) w->setVisible(!ca3 && onglet == 1);
  LabelMonnaieIntracom->setVisible(ca3 && onglet == 0);
  LabelMonnaieAutoliquidation->setVisible(ca3 && onglet == 0);
  if (ca3) {
    // On a CA3 the collected tab takes the pre-tax amount and computes the VAT; the deductible tab
    // works the other way round, and the headers say so.
    DBGridTVA->horizontalHeaderItem(3)->setText(onglet == 0 ? "Saisie HT" : "Saisie TVA");
    DBGridTotal->horizontalHeaderItem(2)->setText(onglet == 0 ? "HT" : QString::fromUtf8("HT (calculé)"));
    DBGridTotal->horizontalHeaderItem(3)->setText(onglet == 0 ? QString::fromUtf8("TVA (calculée)") : "TVA");
  }
  Remplir();
  CalculerTotaux();
}

// Rebuilds the link between grid rows and Saisie.Lignes, where the rows of both tabs are mixed.
// With rows on tabs 0, 1, 0, the first tab gets FIndices {0, 2} and three grid rows, the last one
// empty.
void TFormTVASaisieRapide::Remplir() {
  FRemplissage = true;
  const int onglet = TabControl->currentIndex();
  FIndices.clear();
  for (size_t i = 0; i < Saisie.Lignes.size(); ++i)
    if (Saisie.Lignes[i].Onglet == onglet) FIndices.push_back(static_cast<int>(i));
  // One empty row at the end takes a new entry.
  DBGridTVA->setRowCount(static_cast<int>(FIndices.size()) + 1);
  for (int r = 0; r <= static_cast<int>(FIndices.size()); ++r) AfficherLigne(r);
  FRemplissage = false;
}

void TFormTVASaisieRapide::AfficherLigne(int Ligne) {
  // A grid row beyond FIndices is the empty entry row: it has no counterpart in Saisie and shows
  // blanks instead of zeros.
  const bool vide = Ligne >= static_cast<int>(FIndices.size());
  const TLigneSaisieRapideTVA l = vide ? TLigneSaisieRapideTVA() : Saisie.Lignes[FIndices[Ligne]];
  const QString textes[] = {Q(l.Designation), Q(l.CodeTVA), vide ? QString() : Taux(l.Taux),
                            vide ? QString() : Montant(l.Saisie)};
  for (int c = 0; c < 4; ++c) {
    // The items are kept: the one being committed from its editor must outlive this call.
    QTableWidgetItem* item = DBGridTVA->item(Ligne, c);
    if (item == nullptr) {
      item = new QTableWidgetItem;
      // The rate comes from the VAT code and is not typed.
      if (c == 2) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridTVA->setItem(Ligne, c, item);
    }
    item->setText(textes[c]);
  }
}

// Returns the entry behind a grid row and creates it when the row is the empty one: with two
// entries on the tab, row 2 adds a third. Ligne must not exceed the number of entries. The
// reference holds until Saisie.Lignes next grows or shrinks, so it must not be kept.
TLigneSaisieRapideTVA& TFormTVASaisieRapide::LigneCourante(int Ligne) {
  if (Ligne == static_cast<int>(FIndices.size())) {
    TLigneSaisieRapideTVA n;
    // Without its tab the new row would not be found again by the next Remplir.
    n.Onglet = TabControl->currentIndex();
    Saisie.Lignes.push_back(n);
    FIndices.push_back(static_cast<int>(Saisie.Lignes.size()) - 1);
  }
  return Saisie.Lignes[FIndices[Ligne]];
}

// A row changed: shown again, a new empty row kept at the end, the totals computed again.
void TFormTVASaisieRapide::LigneModifiee(int Ligne) {
  FRemplissage = true;
  // Equal counts mean that the empty row has just become an entry: three grid rows for two entries
  // become three for three, and a fourth is added.
  if (DBGridTVA->rowCount() == static_cast<int>(FIndices.size())) {
    DBGridTVA->setRowCount(DBGridTVA->rowCount() + 1);
    AfficherLigne(DBGridTVA->rowCount() - 1);
  }
  AfficherLigne(Ligne);
  FRemplissage = false;
  CalculerTotaux();
}

void TFormTVASaisieRapide::DBGridTVAEditButtonClick() {
  // Without a current cell the choice goes to the first row.
  const int r = std::max(DBGridTVA->currentRow(), 0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
  q->FieldByName("TVA_CODE").SetDisplayLabel("Code");
  q->FieldByName("TVA_LIB").SetDisplayLabel(std::string("Libellé"));
  q->FieldByName("TVA_TAUX").SetDisplayLabel("Taux");
  // Hidden from the list but read after the choice, to record which validity of the code was
  // taken.
  q->FieldByName("TVA_DATE_VALIDITE").SetVisible(false);
  const std::string depart = r < static_cast<int>(FIndices.size()) ? Saisie.Lignes[FIndices[r]].CodeTVA : std::string();
  // On the query itself: two validity rows of one code stay two choices.
  if (!ChoisirDansLignes(*q, "Sélection du code de TVA", "Code TVA", "TVA_CODE", depart, [](TChoixEnreg& c) {
        c.Majuscule = ecUpperCase;
        c.TriColonne = false;
      }))
    return;
  // Called after the choice, so giving up the list does not leave a blank entry behind.
  TLigneSaisieRapideTVA& l = LigneCourante(r);
  l.CodeTVA = q->FieldByName("TVA_CODE").AsString();
  l.Taux = q->FieldByName("TVA_TAUX").IsNull() ? Currency() : q->FieldByName("TVA_TAUX").AsCurrency();
  // 0 stands for no validity date; CelluleModifiee then reads the rate at the date of the return.
  l.DateTaux = q->FieldByName("TVA_DATE_VALIDITE").IsNull() ? 0 : q->FieldByName("TVA_DATE_VALIDITE").AsDateTime();
  LigneModifiee(r);
}

// Takes a typed cell into its entry. A refused value is still stored and shown before the message,
// so that the user corrects what was typed; the checks at validation keep it from being saved.
void TFormTVASaisieRapide::CelluleModifiee(int Ligne, int Colonne) {
  if (FRemplissage) return;
  const int onglet = TabControl->currentIndex();
  // Any edit in the empty row creates its entry, even when the value is then refused.
  TLigneSaisieRapideTVA& l = LigneCourante(Ligne);
  const QString texte = DBGridTVA->item(Ligne, Colonne)->text();
  if (Colonne == 0) {
    // An empty result means that the text matches none of the designations of this tab; otherwise
    // the completed wording replaces what was typed.
    const std::string d = CompleterDesignationTVA(texte.toStdString(), DesignationsSaisieRapideTVA(onglet));
    // A designation matching no line stays as typed, to be corrected: the row cannot be validated so.
    l.Designation = d.empty() ? texte.toStdString() : d;
    if (d.empty()) {
      LigneModifiee(Ligne);
      Refuser(Ligne, Colonne, "La désignation n'est pas correcte !");
      return;
    }
  } else if (Colonne == 1) {
    const std::string code = texte.toUpper().toStdString();
    if (!ExisteCodeTVA(code)) {
      l.CodeTVA = code;
      // The rate goes back to 0 so that the one of the previous code does not stay beside an
      // unknown one.
      l.Taux = Currency();
      LigneModifiee(Ligne);
      Refuser(Ligne, Colonne, "Le code TVA n'existe pas !");
      return;
    } else {
      l.CodeTVA = code;
      // A validity date chosen from the list is kept when a code is typed afterwards; without one,
      // the date of the return applies.
      LireTauxTVA(code, l.Taux, l.DateTaux == 0 ? Saisie.DateTVA() : l.DateTaux);
    }
  } else if (Colonne == 3) {
    l.Saisie = ArrondiSaisieRapideTVA(LireMontant(texte));
  }
  LigneModifiee(Ligne);
}

// The message, then the cell taken back once the grid has moved on.
void TFormTVASaisieRapide::Refuser(int Ligne, int Colonne, const char* Message) {
  KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
  QTimer::singleShot(0, this, [this, Ligne, Colonne] {
    // The call runs later, when the grid may have fewer rows than at the time of the refusal.
    if (Ligne >= DBGridTVA->rowCount()) return;
    DBGridTVA->setFocus();
    DBGridTVA->setCurrentCell(Ligne, Colonne);
  });
}

// The current row is checked before the other tab shows; a row the validation would refuse keeps its tab.
void TFormTVASaisieRapide::TabControlChange() {
  // The tab bar has already moved when this runs, but the grid and FIndices still belong to the
  // tab being left, so the current row is read from there.
  const int r = DBGridTVA->currentRow();
  if (r >= 0 && r < static_cast<int>(FIndices.size())) {
    const TLigneSaisieRapideTVA& l = Saisie.Lignes[FIndices[r]];
    const char* refus = nullptr;
    if (l.Designation.empty() || CompleterDesignationTVA(l.Designation, DesignationsSaisieRapideTVA(l.Onglet)).empty())
      refus = "La désignation n'est pas correcte !";
    else if (l.CodeTVA.empty() || !ExisteCodeTVA(l.CodeTVA))
      refus = "Le code TVA n'existe pas !";
    if (refus != nullptr) {
      // Going back to the earlier tab would emit currentChanged and run this method again.
      const QSignalBlocker bloqueur(TabControl);
      TabControl->setCurrentIndex(FOnglet);
      // The focus returns to the cell at fault: column 1 for the code, column 0 for the
      // designation.
      Refuser(r, refus == std::string("Le code TVA n'existe pas !") ? 1 : 0, refus);
      return;
    }
  }
  FOnglet = TabControl->currentIndex();
  Disposer();
}

void TFormTVASaisieRapide::SupprimeClick() {
  const int r = DBGridTVA->currentRow();
  // The empty row at the end has no entry and counts as nothing to delete.
  if (r < 0 || r >= static_cast<int>(FIndices.size())) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  // Erasing shifts the later positions and makes FIndices stale: with {0, 2}, removing position 0
  // leaves the second row at 1. Remplir must follow at once.
  Saisie.Lignes.erase(Saisie.Lignes.begin() + FIndices[r]);
  Remplir();
  CalculerTotaux();
}

// Rebuilds the amounts from the edits of the current form, those hidden by the tab included, so
// both tabs contribute. An empty or unreadable box counts as 0, and the percentage is left at its
// default on a CA3.
void TFormTVASaisieRapide::LireCases() {
  Saisie.Cases = TCasesSaisieRapideTVA();
  const bool ca3 = Saisie.Type == TTypeTVA::ttvaCA3;
  for (const auto& [c, e] : FCases)
    if ((c->Ou & (ca3 ? fCA3 : fCA12)) != 0) Saisie.Cases.*(c->Champ) = ArrondiSaisieRapideTVA(LireMontant(e->text()));
  if (!ca3) Saisie.Cases.PourcentageCA12 = EditMonnaie26Ca12->text().trimmed().toStdString();
}

// The boxes are read first so that Saisie is up to date before it computes. The grid and the two
// sums cover the current tab.
void TFormTVASaisieRapide::CalculerTotaux() {
  LireCases();
  const int onglet = TabControl->currentIndex();
  Currency ht, tva;
  const std::vector<TTotalSaisieRapideTVA> totaux = Saisie.Totaux(onglet, &ht, &tva);
  DBGridTotal->setRowCount(static_cast<int>(totaux.size()));
  for (int r = 0; r < static_cast<int>(totaux.size()); ++r) {
    const TTotalSaisieRapideTVA& t = totaux[r];
    const QString textes[] = {Q(t.CodeTVA), Taux(t.Taux), Montant(t.HT), Montant(t.TVA)};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(textes[c]);
      if (c >= 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // setItem deletes the item it replaces, so creating new ones at each call does not pile them
      // up.
      DBGridTotal->setItem(r, c, item);
    }
  }
  LabelMonnaieTotHT->setText(Montant(ht));
  LabelMonnaieTotTVA->setText(Montant(tva));
  LabelMonnaieIntracom->setText(Montant(Saisie.TVAParLigne("B2")));
  LabelMonnaieAutoliquidation->setText(Montant(Saisie.TVAParLigne("A4")));
}

// Stores the entry behind a wait window. The message of a business error is kept and shown once
// that window has finished; CtCode then still has the 0 set by AfficherFeuille, and false is
// returned.
bool TFormTVASaisieRapide::Valider() {
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  std::string erreur;
  attente.SurTraitement = [this, &erreur](TAttente*) {
    try {
      CtCode = Saisie.Enregistrer();
    } catch (const EGestion& e) {
      erreur = e.what();
    }
  };
  attente.Executer();
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtError, mbOKSeul);
    return false;
  }
  return CtCode != 0;
}

void TFormTVASaisieRapide::BitBtnValiderClick() {
  // Read again here, so that the stored amounts come from the boxes as they stand and do not
  // depend on the last computation of the totals.
  LireCases();
  // A row left incomplete is the entry's fault: it is refused before anything is written.
  for (const TLigneSaisieRapideTVA& l : Saisie.Lignes) {
    // The rows of both tabs are tested, each against the designations of its own tab, so the one
    // refused may be on the tab not shown.
    if (l.Designation.empty() || CompleterDesignationTVA(l.Designation, DesignationsSaisieRapideTVA(l.Onglet)).empty()) {
      KelMessageDlg::Afficher("La désignation n'est pas correcte !", mtWarning, mbOKSeul);
      return;
    }
    if (l.CodeTVA.empty() || !ExisteCodeTVA(l.CodeTVA)) {
      KelMessageDlg::Afficher("Le code TVA n'existe pas !", mtWarning, mbOKSeul);
      return;
    }
  }
  // After a failed store the window stays open with the entry intact, to be corrected or tried
  // again.
  if (Valider()) done(mrOk);
}

// The entry window is held by reference and must outlive this dialog, which writes the period and
// the options into its Saisie.
TFormTVASelectSaisieRapide::TFormTVASelectSaisieRapide(TFormTVASaisieRapide& Saisie, QWidget* Parent)
    : TFicheBDD(Parent), FSaisie(Saisie) {
  setObjectName("FormTVASelectSaisieRapide");
  setWindowTitle("Date de la saisie directe");
  MaskEditDate = ZoneMoisAnneeEditionTVA(this, "MaskEditDate");
  LabelCerfa = new QLabel(this);
  LabelCerfa->setObjectName("LabelCerfa");
  LabelPeriodicite = new QLabel(this);
  LabelPeriodicite->setObjectName("LabelPeriodicite");
  CheckBoxDeclarationNeant = new QCheckBox(QString::fromUtf8("Déclaration à néant"), this);
  CheckBoxDeclarationNeant->setObjectName("CheckBoxDeclarationNeant");
  CheckBoxGenAcompteCP = new QCheckBox(QString::fromUtf8("Génération de l'acompte congés payés"), this);
  CheckBoxGenAcompteCP->setObjectName("CheckBoxGenAcompteCP");
  AideAcompteCP = new QLabel("(?)", this);
  AideAcompteCP->setObjectName("AideAcompteCP");
  AideAcompteCP->setToolTip(QString::fromUtf8("La possibilité de générer une déclaration de TVA pour acompte période de "
                                              "congés payés\nest ouverte sur les périodes mensuelles des mois de juin et "
                                              "juillet."));
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setAutoDefault(false);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(LabelCerfa);
  principal->addWidget(LabelPeriodicite);
  principal->addWidget(MaskEditDate);
  principal->addWidget(CheckBoxDeclarationNeant);
  auto* acompte = new QHBoxLayout;
  acompte->addWidget(CheckBoxGenAcompteCP);
  acompte->addWidget(AideAcompteCP);
  acompte->addStretch();
  principal->addLayout(acompte);
  principal->addLayout(RangeeValidationEditionTVA(*this, BitBtnOK, BitBtnFermer, [this] { BitBtnOKClick(); }));
  connect(MaskEditDate, &QLineEdit::textChanged, this, [this] { MaskEditDateChange(); });
  ApresCreation();
}

void TFormTVASelectSaisieRapide::MaskEditDateChange() {
  // The month is the first two characters: "07/2025" gives 7, and text that is not a number gives
  // 0. The box is disabled without being unchecked, so BitBtnOKClick has to test both states.
  CheckBoxGenAcompteCP->setEnabled(EstMoisAcompteCongesPayes(MaskEditDate->text().left(2).trimmed().toInt()));
}

void TFormTVASelectSaisieRapide::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The type of return is read again at each showing and set first, as the caption and the
  // paid-leave option below depend on it.
  FSaisie.Saisie.Type = TypeTVADossier();
  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DebutExercice(), ad, md, jd);
  DecodeDate(FinExercice(), af, mf, jf);
  MaskEditDate->setText(Q(ProchainePeriodeDeclaration(ad, md, jd, af, mf, jf, 0, false)));
  const bool ca3 = FSaisie.Saisie.Type == TTypeTVA::ttvaCA3;
  LabelCerfa->setText(QString::fromUtf8(ca3 ? "Génération CA3" : "Génération CA12") +
                      (ca3 && EstMembreAssujettiUnique() ? " (3310-M-AU)" : ""));
  const int32_t periodicite = PeriodiciteTVA();
  // 0 is monthly, 1 quarterly, and other values show as annual.
  LabelPeriodicite->setText(periodicite == 0 ? "Mensuelle" : periodicite == 1 ? "Trimestrielle" : "Annuelle");
  CheckBoxDeclarationNeant->setChecked(false);
  CheckBoxGenAcompteCP->setChecked(false);
  const bool acompte = AcompteCongesPayesPossible(FSaisie.Saisie.Type) || (ca3 && EstMembreAssujettiUnique());
  CheckBoxGenAcompteCP->setVisible(acompte);
  AideAcompteCP->setVisible(acompte);
  // Called explicitly because setText emits textChanged only when the text differs: showing the
  // same period again would otherwise leave the box in its earlier state.
  MaskEditDateChange();
  MaskEditDate->setFocus();
  MaskEditDate->selectAll();
}

// The checks run from the cheapest question to the last obstacle: a readable period, a
// confirmation when it precedes the exercise, then a return that already exists. This dialog
// closes after a store or when the entry window is given up; if a nil return could not be stored
// it stays open, so the user can try again.
void TFormTVASelectSaisieRapide::BitBtnOKClick() {
  int32_t annee = 0, mois = 0;
  bool avant = false;
  const std::string refus = ControlerPeriodeSaisieRapideTVA(MaskEditDate->text().toStdString(), annee, mois, avant);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    MaskEditDate->setFocus();
    return;
  }
  if (avant && KelMessageDlg::Afficher("La date indiquée est inférieure à la date de début d'exercice ! Voulez-vous continuer ?",
                                       mtConfirmation, mbYesNo) != mrYes) {
    MaskEditDate->setFocus();
    return;
  }
  const std::string existe = DeclarationExistanteSaisieRapideTVA(annee, mois);
  if (!existe.empty()) {
    KelMessageDlg::Afficher(existe, mtWarning, mbOKSeul);
    return;
  }
  // Saisie is written after the checks have passed, so a refused date leaves it unchanged.
  FSaisie.Saisie.Annee = annee;
  FSaisie.Saisie.Mois = mois;
  FSaisie.Saisie.Neant = CheckBoxDeclarationNeant->isChecked();
  // The option counts if it is offered, enabled and ticked: ticked for June and then left on a
  // month that does not allow it, the box is still checked but disabled, and gives false.
  FSaisie.Saisie.AcompteCP = !CheckBoxGenAcompteCP->isHidden() && CheckBoxGenAcompteCP->isEnabled() &&
                             CheckBoxGenAcompteCP->isChecked();
  // The entry window closed ends the quick entry: stored (OK) or given up.
  if (FSaisie.AfficherFeuille()) done(mrOk);
  else if (!FSaisie.Saisie.Neant) done(mrCancel);
}

}  // namespace kel
