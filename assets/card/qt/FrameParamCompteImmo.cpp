// The per-account depreciation defaults frame (see FrameParamCompteImmo.h).
#include "assets/card/qt/FrameParamCompteImmo.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "assets/card/qt/OutilsFicheImmoQt.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

using namespace ficheimmoqt;

// Both plan groups bind to this frame's single table and data source, so the economic and fiscal
// controls show two sets of columns of the same current row. The table is created and opened
// before the groups are built on it. No account is chosen here: until SetCompteCodeParamImmo is
// called, the account code is empty and Recalculer and Dupliquer return at once.
TFrameParamCompteImmo::TFrameParamCompteImmo(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameParamCompteImmo");
  FTablePCI = KELBdd::CreerTable("DB_D_COMPTA", "PARAM_COMPTE_IMMO", "PrimaryKey", false);
  FTablePCI->SetName("TablePCI");
  if (!FTablePCI->Active()) FTablePCI->Open();
  FDataSourcePCI.SetDataSet(FTablePCI.get());
  auto* plans = new QHBoxLayout;
  Construire(Eco, TTypeImmo::ECO, "Economique");
  Construire(Fis, TTypeImmo::FIS, "Fiscal");
  plans->addWidget(Eco.Groupe);
  plans->addWidget(Fis.Groupe);
  BoutonDupliquer = new QPushButton(QString::fromUtf8("&Dupliquer vers Fiscal"), this);
  BoutonDupliquer->setObjectName("BitBtnDupliquer");
  // Inside a QDialog, an auto-default push button can be triggered by Enter typed in another
  // field; switching that off keeps Enter from overwriting the fiscal plan.
  BoutonDupliquer->setAutoDefault(false);
  connect(BoutonDupliquer, &QPushButton::clicked, this, [this] { Executer([this] { Dupliquer(); }); });
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(plans);
  principal->addWidget(BoutonDupliquer, 0, Qt::AlignRight);
}

TFrameParamCompteImmo::~TFrameParamCompteImmo() {
  // The controls leave their data source before the table goes.
  for (TGroupePlan* g : {&Eco, &Fis}) {
    // Qt deletes the child widgets in the QWidget base destructor, which runs after this class's
    // members, the table and data source included, are gone. Without this unlinking the controls
    // would still hold a pointer to a destroyed data source. A new data-bound control added to a
    // plan must be unlinked here too.
    g->Mode->Lien.SetDataSource(nullptr);
    g->EditTaux->Lien.SetDataSource(nullptr);
    g->EditCoeff->Lien.SetDataSource(nullptr);
    g->ComboUO->Lien.SetDataSource(nullptr);
    g->EditTotalUO->Lien.SetDataSource(nullptr);
  }
  FDataSourcePCI.SetDataSet(nullptr);
}

// Builds one plan's controls and binds them to the columns of Type. The same code serves both
// plans; the suffix keeps their object names distinct, and the lambdas capture Type rather than G,
// finding the group again through Plan(Type).
void TFrameParamCompteImmo::Construire(TGroupePlan& G, TTypeImmo Type, const char* Titre) {
  const std::string suffixe = NomTypeImmo(Type);
  auto* groupe = new QGroupBox(QString::fromUtf8(Titre), this);
  groupe->setObjectName(QString::fromStdString("Groupe" + suffixe));
  G.Groupe = groupe;
  G.Mode = new TDBRadioGroup(groupe);
  G.Mode->setObjectName(QString::fromStdString("RadioGroupMode" + suffixe));
  G.Mode->setTitle("Mode");
  G.Mode->SetItems(ModesLibelles, ModesValeurs);
  G.Mode->Lien.SetDataSource(&FDataSourcePCI);
  G.Mode->Lien.SetDataField(ColonneParamImmo(Type, "MODE"));
  // Buttons are matched to modes by position, button 0 to ModesValeurs[0] and so on, so this must
  // come after SetItems, and the size test guards against lists of unequal length. Qt emits
  // clicked for a user's action but not for setChecked, so code that moves to another row must
  // call ChangementMode itself.
  const QList<QAbstractButton*> boutons = G.Mode->findChildren<QAbstractButton*>();
  for (int i = 0; i < boutons.size() && i < static_cast<int>(ModesValeurs.size()); ++i)
    connect(boutons[i], &QAbstractButton::clicked, this,
            [this, Type, i] { Executer([this, Type, i] { ChangementMode(Type, ModesValeurs[static_cast<size_t>(i)]); }); });

  auto* duree = new QGroupBox(QString::fromUtf8("Durée"), groupe);
  duree->setObjectName(QString::fromStdString("GroupBoxDuree" + suffixe));
  G.GroupeDuree = duree;
  G.EditAnnee = new QLineEdit(duree);
  G.EditAnnee->setObjectName(QString::fromStdString("EditAnnee" + suffixe));
  G.EditMois = new QLineEdit(duree);
  G.EditMois->setObjectName(QString::fromStdString("EditMois" + suffixe));
  auto* dureeLayout = new QHBoxLayout(duree);
  for (QLineEdit* e : {G.EditAnnee, G.EditMois}) {
    e->setMaxLength(2);
    e->installEventFilter(this);
    // Fires on Enter or when the edit loses the focus, not on setText, so AfficherDurees can
    // refill the edits without starting a calculation. Either edit leads to the same Recalculer,
    // which reads years and months together.
    connect(e, &QLineEdit::editingFinished, this, [this, Type] { Executer([this, Type] { Recalculer(Type); }); });
  }
  dureeLayout->addWidget(new QLabel(QString::fromUtf8("Année"), duree));
  dureeLayout->addWidget(G.EditAnnee);
  dureeLayout->addWidget(new QLabel("Mois", duree));
  dureeLayout->addWidget(G.EditMois);

  G.Pages = new QStackedWidget(groupe);
  auto* pageTaux = new QWidget(G.Pages);
  auto* taux = new QGridLayout(pageTaux);
  G.LabelTaux = new QLabel("Taux", pageTaux);
  G.EditTaux = new TDBEdit(pageTaux);
  G.EditTaux->setObjectName(QString::fromStdString("EditTaux" + suffixe));
  G.EditTaux->Lien.SetDataSource(&FDataSourcePCI);
  G.EditTaux->Lien.SetDataField(ColonneParamImmo(Type, "TAUX"));
  G.BoutonTx = new QPushButton("Tx", pageTaux);
  G.BoutonTx->setObjectName(QString::fromStdString("BitBtnTx" + suffixe));
  G.BoutonTx->setAutoDefault(false);
  connect(G.BoutonTx, &QPushButton::clicked, this, [this, Type] { Executer([this, Type] { Recalculer(Type); }); });
  G.LabelCoeff = new QLabel("Coefficient", pageTaux);
  G.EditCoeff = new TDBEdit(pageTaux);
  G.EditCoeff->setObjectName(QString::fromStdString("EditCoeff" + suffixe));
  G.EditCoeff->Lien.SetDataSource(&FDataSourcePCI);
  G.EditCoeff->Lien.SetDataField(ColonneParamImmo(Type, "COEFF"));
  taux->addWidget(G.LabelTaux, 0, 0);
  taux->addWidget(G.EditTaux, 0, 1);
  taux->addWidget(G.BoutonTx, 0, 2);
  taux->addWidget(G.LabelCoeff, 1, 0);
  taux->addWidget(G.EditCoeff, 1, 1);
  auto* pageUO = new QWidget(G.Pages);
  auto* uo = new QGridLayout(pageUO);
  // These columns carry the plan at the end of their name, where the mode column has it in the
  // middle (PCI_FIS_MODE), so they are spelled out.
  const std::string colonneUO = Type == TTypeImmo::ECO ? "PCI_UO_ECO" : "PCI_UO_FIS";
  const std::string colonneTotal = Type == TTypeImmo::ECO ? "PCI_TOTAL_UO_ECO" : "PCI_TOTAL_UO_FIS";
  G.ComboUO = new TDBComboBox(pageUO);
  G.ComboUO->setObjectName(QString::fromStdString("ComboUO" + suffixe));
  for (const char* u : {"ANNUITES", "JOURS", "HEURES", "PIECES", "KMS"}) G.ComboUO->addItem(u);
  G.ComboUO->Lien.SetDataSource(&FDataSourcePCI);
  G.ComboUO->Lien.SetDataField(colonneUO);
  G.EditTotalUO = new TDBEdit(pageUO);
  G.EditTotalUO->setObjectName(QString::fromStdString("EditTotalUO" + suffixe));
  G.EditTotalUO->Lien.SetDataSource(&FDataSourcePCI);
  G.EditTotalUO->Lien.SetDataField(colonneTotal);
  uo->addWidget(new QLabel(QString::fromUtf8("Unité d'oeuvre"), pageUO), 0, 0);
  uo->addWidget(G.ComboUO, 0, 1);
  uo->addWidget(new QLabel(QString::fromUtf8("Total Unité Oeuvre"), pageUO), 1, 0);
  uo->addWidget(G.EditTotalUO, 1, 1);
  // The numbers typed as in the program's other editors: the keypad's point is the decimal separator.
  for (TDBEdit* e : {G.EditTaux, G.EditCoeff, G.EditTotalUO}) e->installEventFilter(this);
  // The order of these two calls sets the page indexes ChangementMode relies on: 0 for rate and
  // coefficient, 1 for units of production.
  G.Pages->addWidget(pageTaux);
  G.Pages->addWidget(pageUO);

  auto* l = new QVBoxLayout(groupe);
  l->addWidget(G.Mode);
  l->addWidget(duree);
  l->addWidget(G.Pages);
}

// Moves the table to the account's row, then refreshes what the data links don't cover: the plain
// duration edits and the visibility of each plan's controls. The mode is trimmed because
// ChangementMode compares it exactly, and "L " would not match "L".
void TFrameParamCompteImmo::SetCompteCodeParamImmo(const std::string& Compte) {
  FCompteCodeParamImmo = Compte;
  PositionnerCompteParamImmo(*FTablePCI, Compte);
  for (TTypeImmo t : {TTypeImmo::ECO, TTypeImmo::FIS}) {
    AfficherDurees(t);
    ChangementMode(t, Trim(FTablePCI->FieldByName(ColonneParamImmo(t, "MODE")).AsString()));
  }
}

void TFrameParamCompteImmo::AfficherDurees(TTypeImmo Type) {
  std::string a, m;
  DureeParamImmo(*FTablePCI, Type, a, m);
  Plan(Type).EditAnnee->setText(QString::fromStdString(a));
  Plan(Type).EditMois->setText(QString::fromStdString(m));
}

// Changes only what is displayed; the mode itself is written through the radio group's data link.
// Mode "L" or "D" also reloads the durations from the row, replacing whatever text the two edits
// held.
void TFrameParamCompteImmo::ChangementMode(TTypeImmo Type, const std::string& Mode) {
  TGroupePlan& g = Plan(Type);
  const TAffichageModeImmo a = AffichageModeImmo(Mode);
  g.GroupeDuree->setVisible(a.Duree);
  g.Pages->setCurrentIndex(a.PageUniteOeuvre ? 1 : 0);
  g.LabelCoeff->setVisible(a.Coefficient);
  g.EditCoeff->setVisible(a.Coefficient);
  g.LabelTaux->setVisible(a.Taux);
  g.EditTaux->setVisible(a.Taux);
  g.BoutonTx->setVisible(a.Taux);
  if (Mode == "L" || Mode == "D") AfficherDurees(Type);
}

// Hands the typed texts to the rule as they stand, and redraws the plan only when the rule returns
// true. The date passed is today without its time: a TDateTime counts days, so 45000.75 becomes
// 45000.
void TFrameParamCompteImmo::Recalculer(TTypeImmo Type) {
  if (!FTablePCI->Active() || FCompteCodeParamImmo.empty()) return;
  TGroupePlan& g = Plan(Type);
  if (RecalculerParamImmo(*FTablePCI, Type, g.EditAnnee->text().toStdString(), g.EditMois->text().toStdString(),
                          std::floor(Now())))
    AfficherChamps(Type);
}

// A field written by the rules tells no control: the plan's controls read their fields again.
void TFrameParamCompteImmo::AfficherChamps(TTypeImmo Type) {
  TGroupePlan& g = Plan(Type);
  g.Mode->Afficher();
  g.EditTaux->Afficher();
  g.EditCoeff->Afficher();
  g.ComboUO->Afficher();
  g.EditTotalUO->Afficher();
}

// Three refreshes are needed because each covers a different part: the bound controls, the unbound
// duration edits, then the visibility that follows the mode just copied. The economic side is only
// read, so it is not redrawn.
void TFrameParamCompteImmo::Dupliquer() {
  if (FCompteCodeParamImmo.empty()) return;
  DupliquerParamImmoVersFiscal(*FTablePCI);
  AfficherChamps(TTypeImmo::FIS);
  AfficherDurees(TTypeImmo::FIS);
  ChangementMode(TTypeImmo::FIS, Trim(FTablePCI->FieldByName("PCI_FIS_MODE").AsString()));
}

// Posts only a row being edited or inserted; in dsBrowse nothing is pending and the call does
// nothing. The destructor calls neither this nor Annuler, so the owner of the frame decides
// between them before destroying it.
void TFrameParamCompteImmo::Valider() {
  if (FTablePCI->Active() && FTablePCI->State() != dsBrowse) KELBdd::ValiderEnreg(*FTablePCI);
}

void TFrameParamCompteImmo::Annuler() {
  if (FTablePCI->Active() && FTablePCI->State() != dsBrowse) FTablePCI->Cancel();
}

// Serves two kinds of edits. The rate, coefficient and total edits leave inside the loop, with
// only the decimal point handled; what follows therefore applies to the year and month edits
// alone. Returning true swallows the key.
bool TFrameParamCompteImmo::eventFilter(QObject* Objet, QEvent* Event) {
  for (const TGroupePlan* g : {&Eco, &Fis})
    if (Objet == g->EditTaux || Objet == g->EditCoeff || Objet == g->EditTotalUO)
      return TaperPointDecimal(Objet, Event) || QWidget::eventFilter(Objet, Event);
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Digits, backspace and "." only: an accented letter (the unshifted digit row of a French keyboard) is a
    // character like the others and goes too.
    const QString t = k->text();
    // Keys without text, such as the arrows, skip the loop, and backspace passes as a
    // non-printable character. For "é" (233) the test on 128 already rejects it, so the narrowing
    // cast to char is only reached by ASCII codes; "7" goes through the filter and is accepted.
    for (const QChar c : t)
      if (c.isPrint() && (c.unicode() >= 128 || FiltrerToucheDureeImmo(static_cast<char>(c.unicode())) == '\0'))
        return true;
  }
  return QWidget::eventFilter(Objet, Event);
}

}  // namespace kel
