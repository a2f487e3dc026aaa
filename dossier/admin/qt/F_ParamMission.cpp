// The mission-order codes window (see F_ParamMission.h).
#include "dossier/admin/qt/F_ParamMission.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Edits the rows of one table directly in a grid and hands the current row's code back to the
// caller. The constructor only creates the table; Preparer opens it when the window is first
// shown. Each way of closing goes through Fermer, which posts a pending row before it ends the
// dialog, and the BeforePost hook can stop that by throwing. Button clicks reach the actions
// through a local wrapper that catches exceptions, while Escape and the close box use
// FermerSansErreur for the same purpose.
TFormParamMission::TFormParamMission(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamMission");
  setWindowTitle(QString::fromUtf8("Paramétrage des ordres de mission"));
  FTable = KELBdd::CreerTable("DB_C_COMPTA", "MISSION", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableMISSION");
  FSource.SetDataSet(FTable.get());
  // Trim makes a code of blanks count as missing. The exception leaves Post before the row is
  // stored, and its text is empty because the user has already been told.
  FTable->BeforePost = [](TMemTable& t) {
    if (!Trim(t.FieldByName("MIS_CODE").AsString()).empty()) return;
    KelMessageDlg::Afficher("Le code mission doit-être renseigné !", mtWarning, mbOKSeul);
    throw EAbort("");
  };

  Grille = new TDBGrid(this);
  Grille->setObjectName("DBGridMission");
  Grille->Columns() = {{"MIS_CODE", "Code"}, {"MIS_LIB", QString::fromUtf8("Libellé").toStdString()}};
  Grille->SetDataSource(&FSource);
  Grille->AppliquerColonnes();
  BtnAjouter = new QPushButton("&Ajouter...", this);
  BtnSupprimer = new QPushButton("&Supprimer...", this);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setDefault(true);
  PanelSelection = new QWidget(this);
  BtnAnnuler = new QPushButton("A&nnuler", PanelSelection);
  BtnOK = new QPushButton("&OK", PanelSelection);
  auto* selection = new QHBoxLayout(PanelSelection);
  selection->addWidget(BtnAnnuler);
  selection->addWidget(BtnOK);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BtnAjouter);
  boutons->addWidget(BtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(PanelSelection);
  boutons->addWidget(BtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Grille, 1);
  principal->addLayout(boutons);

  // An exception must not escape a Qt slot, so each click runs inside this wrapper. EAbort ends
  // silently because BeforePost has already shown its message.
  const auto proteger = [](auto Action) {
    try {
      Action();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
  connect(BtnAjouter, &QPushButton::clicked, this, [this, proteger] { proteger([this] { Ajouter(); }); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this, proteger] { proteger([this] { Supprimer(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this, proteger] { proteger([this] { Fermer(mrOk); }); });
  connect(BtnOK, &QPushButton::clicked, this, [this, proteger] { proteger([this] { Fermer(mrOk); }); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this, proteger] { proteger([this] { Fermer(mrCancel); }); });
  ApresCreation();
}

// The members FSource and FTable are destroyed right after this body, but Grille is a child widget
// that lives until the base destructor runs. Without the detachment it would keep a pointer to a
// dead source.
TFormParamMission::~TFormParamMission() { Grille->SetDataSource(nullptr); }

void TFormParamMission::Preparer() {
  if (!FTable->Active()) FTable->Open();
  // Selection is read at each showing, so the caller must set it before Afficher or ShowModal.
  PanelSelection->setVisible(Selection);
}

void TFormParamMission::Afficher() {
  Preparer();
  show();
}

int TFormParamMission::ShowModal() {
  Preparer();
  return exec();
}

std::string TFormParamMission::CodeChoisi() const {
  // An empty string means a closed table or no row. The result does not tell OK from Cancel; the
  // caller has to check what ShowModal returned.
  return FTable->Active() && !FTable->IsEmpty() ? FTable->FieldByName("MIS_CODE").AsString() : std::string();
}

void TFormParamMission::Ajouter() {
  KELBdd::AjouterEnreg(*FTable);
  Grille->setFocus();
}

void TFormParamMission::Supprimer() { TFicheBDD::Supprimer(*FTable, ""); }

// Resultat changes only the value given to done: mrCancel posts the pending row just as mrOk does,
// so nothing is rolled back here.
void TFormParamMission::Fermer(int Resultat) {
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Post();  // a refusal raises: the window stays
  done(Resultat);
}

void TFormParamMission::FermerSansErreur(int Resultat) {
  try {
    Fermer(Resultat);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// Escape closes as "&Fermer" does.
void TFormParamMission::KeyDown(QKeyEvent* Event) {
  // Only a bare Escape is taken here, and it answers mrOk where reject answers mrCancel;
  // Shift+Escape goes on to the base class.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    Event->accept();
    FermerSansErreur(mrOk);
    return;
  }
  TFicheBDD::KeyDown(Event);
}

// The title bar's close box: the pending row stored, the caller answered Cancel (no code chosen).
void TFormParamMission::reject() { FermerSansErreur(mrCancel); }

}  // namespace kel
