/*
 * Shows the recorded sessions in a sortable grid with a user count, and registers a function that
 * opens the window modally for a given base. Showing the form copies the load-balancing state into
 * FDetails, fills the update panel when that mode is on, then simulates a click on the first
 * title. That click marks the column, stores its order in FOrdre and calls Charger, which reads
 * through FDetails and rewrites the grid; the refresh button calls Charger alone and so keeps the
 * current order. The update mode and base name must be set before the form is shown, because the
 * show handler reads them.
 */
#include "ui/qt/TFormAProposDetailsConnexions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// Column titles of the grid; the sorted one carries ">" and is bold.
const char* const TitresColonnes[] = {"Login Windows", "Poste", "Date connexion", "Application"};

// The font and palette are taken from the label, altered and set back, so that only weight and
// text colour differ from what it inherits. Parent owns the label. Texte may be empty and filled
// later, as is done for LabelMaj3.
QLabel* LabelGrasRouge(const QString& Texte, QWidget* Parent) {
  auto* label = new QLabel(Texte, Parent);
  QFont police = label->font();
  police.setBold(true);
  label->setFont(police);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(palette);
  return label;
}

}  // namespace

TFormAProposDetailsConnexions::TFormAProposDetailsConnexions(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAProposDetailsConnexions");
  setWindowTitle(QString::fromUtf8("Détail connexions"));
  setFont(QFont("Segoe UI"));
  // A dialog border: the window keeps its size.
  setFixedSize(538, 412);

  PanelHaut = new QFrame(this);
  PanelHaut->setObjectName("PanelHaut");
  LabelMaj1 = new QLabel(PanelHaut);
  LabelMaj1->setObjectName("LabelMaj1");
  // This text does not change, so it is set once here; LabelMaj1 and LabelMaj3 stay empty until
  // showEvent fills them in update mode.
  LabelMaj2 = new QLabel(QString::fromUtf8(TDetailsConnexions::TexteActualisation()), PanelHaut);
  LabelMaj2->setObjectName("LabelMaj2");
  LabelMaj2->setWordWrap(true);
  LabelMaj3 = LabelGrasRouge(QString(), PanelHaut);
  LabelMaj3->setObjectName("LabelMaj3");
  auto* haut = new QVBoxLayout(PanelHaut);
  haut->addWidget(LabelMaj1);
  haut->addWidget(LabelMaj2);
  haut->addWidget(LabelMaj3);
  // A hidden widget takes no room in its layout, so outside update mode the grid gets the panel's
  // space.
  PanelHaut->setVisible(false);

  DBGridDetailsConnexions = new QTableWidget(0, 4, this);
  DBGridDetailsConnexions->setObjectName("DBGridDetailsConnexions");
  DBGridDetailsConnexions->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridDetailsConnexions->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridDetailsConnexions->setShowGrid(true);
  DBGridDetailsConnexions->setWordWrap(false);
  DBGridDetailsConnexions->verticalHeader()->setVisible(false);
  DBGridDetailsConnexions->horizontalHeader()->setStretchLastSection(true);
  // The title click handler dereferences the header item of each of the four columns, so they must
  // exist before the first showing.
  for (int colonne = 0; colonne < 4; ++colonne)
    DBGridDetailsConnexions->setHorizontalHeaderItem(colonne, new QTableWidgetItem(QString::fromUtf8(TitresColonnes[colonne])));
  connect(DBGridDetailsConnexions->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int Colonne) { DBGridDetailsConnexionsTitleClick(Colonne); });

  auto* libelleNombre = new QLabel(QString::fromUtf8("Nombre d'utilisateurs :"), this);
  EditNombreUtilisateurs = new QLineEdit(this);
  EditNombreUtilisateurs->setObjectName("EditNombreUtilisateurs");
  EditNombreUtilisateurs->setReadOnly(true);
  EditNombreUtilisateurs->setAlignment(Qt::AlignRight);
  EditNombreUtilisateurs->setMaximumWidth(80);
  auto* nombre = new QHBoxLayout;
  nombre->addStretch();
  nombre->addWidget(libelleNombre);
  nombre->addWidget(EditNombreUtilisateurs);

  LabelLoadBalancing = LabelGrasRouge(QString::fromUtf8("Mode Load Balancing activé"), this);
  LabelLoadBalancing->setObjectName("LabelLoadBalancing");
  LabelLoadBalancing->setVisible(false);
  XPBitBtnRafraichir = new QPushButton(QString::fromUtf8("&Rafraichir"), this);
  XPBitBtnRafraichir->setObjectName("XPBitBtnRafraichir");
  XPBitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  XPBitBtnFermer->setObjectName("XPBitBtnFermer");
  connect(XPBitBtnRafraichir, &QPushButton::clicked, this, [this] { XPBitBtnRafraichirClick(); });
  // Escape answers as the close button does (the form's reject).
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelLoadBalancing);
  bas->addStretch();
  bas->addWidget(XPBitBtnRafraichir);
  bas->addWidget(XPBitBtnFermer);

  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(PanelHaut);
  disposition->addWidget(DBGridDetailsConnexions, 1);
  disposition->addLayout(nombre);
  disposition->addLayout(bas);
  // Called last, once the controls and layouts have been built.
  ApresCreation();
}

// Runs at each showing because the form is kept and reused: the mode, the base and the sessions
// may have changed since the last one.
void TFormAProposDetailsConnexions::showEvent(QShowEvent* Event) {
  // Set before the sessions are read below, so that FDetails holds the current value during the
  // read.
  FDetails.GestionLB = DataModuleBDDCommun().GestionLoadBalancing();
  LabelLoadBalancing->setVisible(FDetails.GestionLB);
  PanelHaut->setVisible(FDetails.ModeMajBase);
  if (FDetails.ModeMajBase) {
    LabelMaj1->setText(QString::fromStdString(FDetails.TexteImpossible()));
    LabelMaj3->setText(QString::fromStdString(FDetails.TexteApplications()));
  }
  // Each showing starts sorted by user, as the window was designed.
  DBGridDetailsConnexionsTitleClick(0);
  // The base handler comes after the grid is filled; a failed read therefore shows its message
  // before this call.
  TFicheBDD::showEvent(Event);
}

void TFormAProposDetailsConnexions::DBGridDetailsConnexionsTitleClick(int Colonne) {
  // An index outside the four columns leaves titles, order and rows untouched.
  if (Colonne < 0 || Colonne > 3) return;
  for (int c = 0; c < 4; ++c) {
    QTableWidgetItem* titre = DBGridDetailsConnexions->horizontalHeaderItem(c);
    QFont police = titre->font();
    police.setBold(c == Colonne);
    titre->setFont(police);
    // Each title is rebuilt from the constant table instead of being edited, so the ">" neither
    // piles up nor stays on the old column: after a click on 2, "Date connexion>" is bold and the
    // other three are plain.
    titre->setText(QString::fromUtf8(TitresColonnes[c]) + (c == Colonne ? ">" : ""));
  }
  // Kept in a field so that a later refresh reads in the same order.
  FOrdre = FDetails.OrdreColonne(Colonne);
  Charger();
}

void TFormAProposDetailsConnexions::XPBitBtnRafraichirClick() { Charger(); }

// Both reads go into local variables before the grid is touched, so a failure leaves no
// half-filled rows.
void TFormAProposDetailsConnexions::Charger() {
  std::vector<TDetailsConnexions::TSession> sessions;
  int32_t nombre = 0;
  try {
    sessions = FDetails.LireSessions(FOrdre);
    // The count is a read of its own, not the number of rows. If it throws after the list was
    // read, the list is dropped too and the window shows no rows with a count of 0.
    nombre = FDetails.CompterSessions();
  } catch (const std::exception& e) {
    // Commons that cannot be read: the message, and an empty list.
    sessions.clear();
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  // Painting is suspended while the rows are replaced; nothing between here and the matching call
  // returns early, which would leave the grid frozen.
  DBGridDetailsConnexions->setUpdatesEnabled(false);
  // Shrinking deletes the surplus rows with their items, and setItem deletes the item it replaces,
  // so repeated refreshes do not accumulate items.
  DBGridDetailsConnexions->setRowCount(static_cast<int>(sessions.size()));
  for (size_t i = 0; i < sessions.size(); ++i) {
    const TDetailsConnexions::TSession& s = sessions[i];
    const int ligne = static_cast<int>(i);
    DBGridDetailsConnexions->setItem(ligne, 0, new QTableWidgetItem(QString::fromStdString(s.Collaborateur)));
    DBGridDetailsConnexions->setItem(ligne, 1, new QTableWidgetItem(QString::fromStdString(s.Poste)));
    DBGridDetailsConnexions->setItem(ligne, 2, new QTableWidgetItem(QString::fromStdString(s.DateHeure)));
    DBGridDetailsConnexions->setItem(ligne, 3, new QTableWidgetItem(QString::fromStdString(s.Appli)));
  }
  // Widths depend on the texts, so this follows the filling; the last column still stretches to
  // the edge.
  DBGridDetailsConnexions->resizeColumnsToContents();
  DBGridDetailsConnexions->setUpdatesEnabled(true);
  EditNombreUtilisateurs->setText(QString::number(nombre));
}

void InstallerFenetreDetailsConnexionsQt() {
  DefinirFenetreDetailsConnexions([](const std::string& NomBase) {
    // The registry keeps the variable's address until the end of the program.
    static TFormAProposDetailsConnexions* fiche = nullptr;
    CreerFiches().CreerFiche(fiche);
    // Mode and base are set on every call, before the modal run, because showEvent builds the
    // panel texts from them and the same form serves later calls with another base.
    fiche->SetModeMajBase(true);
    fiche->SetNomBase(NomBase);
    ExecuterModal(*fiche);
  });
}

}  // namespace kel
