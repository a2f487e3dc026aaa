// The recognition keyword settings window (see F_ParamZonesOCR.h).
#include "platformlink/qt/F_ParamZonesOCR.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QVBoxLayout>

#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Edits a keyword list per tab: the window handles tabs, prompts and focus, while the logic object
// it owns loads, adds, deletes and closes. The grid reads the logic's table through FSource, so a
// reload by the logic needs no copying of rows here. User actions pass through Executer, which
// turns exceptions into a message box. Showing the window loads the first tab, and done() closes
// the logic once per showing.
TFormParamZonesOCR::TFormParamZonesOCR(QWidget* Parent)
    : TFormParamZonesOCR(std::make_unique<TParamZonesOCR>(), Parent) {}

TFormParamZonesOCR::TFormParamZonesOCR(std::unique_ptr<TParamZonesOCR> Logique, QWidget* Parent)
    : TFicheBDD(Parent), FLogique(std::move(Logique)) {
  Construire();
}

// The grid is a child widget, deleted by the QWidget base after FSource and FLogique are already
// destroyed. Detaching it here keeps it from reaching a dead data source.
TFormParamZonesOCR::~TFormParamZonesOCR() { DBGrid->SetDataSource(nullptr); }

void TFormParamZonesOCR::Construire() {
  setObjectName("FormParamZonesOCR");
  setWindowTitle(QString::fromUtf8(TParamZonesOCR::Caption));

  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  for (const TOngletZonesOCR& o : OngletsZonesOCR) TabControl->addTab(QString::fromUtf8(o.Caption));

  // Needs FLogique already set, which the constructor's initialiser list does before calling
  // Construire.
  FSource.SetDataSet(&FLogique->TableROXA());
  DBGrid = new TDBGrid(this);
  DBGrid->setObjectName("DBGrid");
  DBGrid->SetOptions(dgTitles);
  DBGrid->Columns() = {TColumn{"RO_VALEUR", "", true, 405}};
  DBGrid->SetDataSource(&FSource);
  DBGrid->AppliquerColonnes();
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);

  BitBtnAjouter = new QPushButton("&Ajouter", this);
  BitBtnAjouter->setObjectName("BitBtnAjouter");
  BitBtnSupprimer = new QPushButton("&Supprimer", this);
  BitBtnSupprimer->setObjectName("BitBtnSupprimer");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  AideParametrage = new QLabel("?", this);
  AideParametrage->setObjectName("AideParametrage");
  AideParametrage->setToolTip(QString::fromUtf8(StringReplace(TParamZonesOCR::Aide, "\r\n", "\n", rfReplaceAll).c_str()));

  // Connected after the tabs are added, because adding the first tab to an empty QTabBar changes
  // the current index and would start a load during construction.
  connect(TabControl, &QTabBar::currentChanged, this, [this](int) { Executer([this] { ChargerListe(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { AjouterObjet(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerObjet(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  auto* boutons = new QVBoxLayout;
  boutons->addWidget(BitBtnAjouter);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(AideParametrage, 0, Qt::AlignHCenter);
  boutons->addWidget(BitBtnFermer);
  auto* liste = new QVBoxLayout;
  liste->addWidget(TabControl);
  liste->addWidget(DBGrid);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(liste, 1);
  principal->addLayout(boutons);
  resize(560, 360);
  ApresCreation();
}

// Stops standard exceptions here so that none travels up through Qt's event loop. The caller
// continues normally after the message, which lets done() finish even when closing the logic
// fails.
void TFormParamZonesOCR::Executer(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

void TFormParamZonesOCR::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  {
    // Signals are blocked only for the reset to tab 0. Coming from tab 2, the change would load
    // the list once and the call below a second time; already on tab 0, no signal would come,
    // hence the explicit load.
    const QSignalBlocker bloqueur(TabControl);
    TabControl->setCurrentIndex(0);
  }
  Executer([this] { ChargerListe(); });
}

void TFormParamZonesOCR::ChargerListe() {
  // Tabs were added in the order of OngletsZonesOCR, so the tab index is also the position in that
  // table.
  FLogique->ChargerListe(TabControl->currentIndex());
  DBGrid->setFocus();
}

void TFormParamZonesOCR::AjouterObjet() {
  bool ok = false;
  const QString texte = QInputDialog::getText(this, QString::fromStdString(FLogique->TitreSaisie()),
                                              QString::fromUtf8(TParamZonesOCR::Question), QLineEdit::Normal,
                                              QString(), &ok);
  // Keeps a cancelled prompt (nullopt) distinct from an empty text confirmed with OK (an empty
  // string).
  const std::optional<std::string> reponse = ok ? std::optional<std::string>(texte.toStdString()) : std::nullopt;
  if (FLogique->AjouterObjet(reponse)) DBGrid->setFocus();
}

void TFormParamZonesOCR::SupprimerObjet() {
  if (FLogique->SupprimerObjet()) DBGrid->setFocus();
}

void TFormParamZonesOCR::done(int Resultat) {
  // The flag is raised before Fermer runs, so a repeated done() skips the logic's closing, even if
  // the first attempt threw.
  if (!FFerme) {
    FFerme = true;
    Executer([this] { FLogique->Fermer(); });
  }
  TFicheBDD::done(Resultat);
}

int TFormParamZonesOCR::ShowModal() {
  // Rearms the closing step, so the same window object can be shown again and still close its
  // logic.
  FFerme = false;
  if (QWidget* principale = QApplication::activeWindow()) move(principale->geometry().center() - rect().center());
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

}  // namespace kel
