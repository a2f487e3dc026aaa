// The transfer journal's selection window (see F_SelectJnlTrf.h).
#include "accounting/ledgers/qt/F_SelectJnlTrf.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/ledgers/qt/F_SelectGrandLivreMultiDevise.h"
#include "accounting/ledgers/qt/OutilsSelectionEdition.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {
QString QTrf(const std::string& s) { return QString::fromStdString(s); }
std::string STrf(const QLineEdit* e) { return e->text().toStdString(); }
QToolButton* BoutonTrf(QWidget* Parent, const QString& Nom) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Nom);
  b->setText("...");
  return b;
}
}  // namespace

// The window hands its base the report of its own Edition, so what LancerEdition loads into that
// object is what the preview displays.
TFormEditionJnlTrf::TFormEditionJnlTrf(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionJnlTrf");
  setWindowTitle("Journal des transferts");
  FctCode = TEditionJnlTrf::FctCode;
  DefinirQuickRep(Edition.QuickRep());
}

// FormEdition is created before the body runs because the print button and InitialiserCriteres
// both use its Edition. It is a child of this window, so Qt destroys it with its parent.
TFormSelectJnlTrf::TFormSelectJnlTrf(QWidget* Parent) : TFicheBDD(Parent), FormEdition(new TFormEditionJnlTrf(this)) {
  setObjectName("FormSelectJnlTrf");
  setWindowTitle("Journal des transferts");
  auto* racine = new QVBoxLayout(this);
  const char* const titres[3] = {"Comptes clients", "Comptes fournisseurs", "Comptes généraux"};
  for (int i = 0; i < 3; ++i) {
    auto* boite = new QGroupBox(this);
    auto* g = new QGridLayout(boite);
    TBoite& b = Boites[i];
    b.Case = new QCheckBox(titres[i], boite);
    // The boxes are numbered from 2 because 1 stands for the journals in BitBtnChoixClick:
    // customers are 2, suppliers 3 and general accounts 4, while Boites keeps the indexes 0 to 2.
    b.Case->setObjectName(QString("CheckBox%1").arg(i + 2));
    b.Case->setChecked(true);
    b.Deb = new QLineEdit(boite), b.Fin = new QLineEdit(boite);
    b.Deb->setObjectName(QString("EditDeb%1").arg(i + 2)), b.Fin->setObjectName(QString("EditFin%1").arg(i + 2));
    b.BoutonDeb = BoutonTrf(boite, QString("BitBtnDeb%1").arg(i + 2)), b.BoutonFin = BoutonTrf(boite, QString("BitBtnFin%1").arg(i + 2));
    g->addWidget(b.Case, 0, 0, 1, 3);
    g->addWidget(new QLabel("Compte Début", boite), 1, 0), g->addWidget(b.Deb, 1, 1), g->addWidget(b.BoutonDeb, 1, 2);
    g->addWidget(new QLabel("Compte Fin", boite), 2, 0), g->addWidget(b.Fin, 2, 1), g->addWidget(b.BoutonFin, 2, 2);
    racine->addWidget(boite);
    // toggled also fires on setChecked, so the enabled state follows the box when code changes it
    // too. The captured reference points into the member array Boites and stays valid as long as
    // the window.
    connect(b.Case, &QCheckBox::toggled, this, [&b](bool Coche) {
      for (QWidget* w : std::initializer_list<QWidget*>{b.Deb, b.Fin, b.BoutonDeb, b.BoutonFin}) w->setEnabled(Coche);
    });
    connect(b.BoutonDeb, &QToolButton::clicked, this, [this, i] { BitBtnChoixClick(i + 2, false); });
    connect(b.BoutonFin, &QToolButton::clicked, this, [this, i] { BitBtnChoixClick(i + 2, true); });
  }
  auto* journaux = new QGroupBox("Journaux  ", this);
  auto* j = new QGridLayout(journaux);
  EditJnlDeb = new QLineEdit(journaux), EditJnlFin = new QLineEdit(journaux);
  EditJnlDeb->setObjectName("EditJnlDeb1"), EditJnlFin->setObjectName("EditJnlFin1");
  // The mask turns letters into capitals and limits a journal code to four letters or digits;
  // text() leaves out the unfilled places.
  for (QLineEdit* e : {EditJnlDeb, EditJnlFin}) e->setInputMask(">NNNN;_");
  BitBtnJnlDeb = BoutonTrf(journaux, "BitBtnJnlDeb1"), BitBtnJnlFin = BoutonTrf(journaux, "BitBtnJnlFin1");
  j->addWidget(new QLabel("Début", journaux), 0, 0), j->addWidget(EditJnlDeb, 0, 1), j->addWidget(BitBtnJnlDeb, 0, 2);
  j->addWidget(new QLabel("Fin", journaux), 1, 0), j->addWidget(EditJnlFin, 1, 1), j->addWidget(BitBtnJnlFin, 1, 2);
  connect(BitBtnJnlDeb, &QToolButton::clicked, this, [this] { BitBtnChoixClick(1, false); });
  connect(BitBtnJnlFin, &QToolButton::clicked, this, [this] { BitBtnChoixClick(1, true); });
  racine->addWidget(journaux);
  auto* dates = new QHBoxLayout;
  MaskEditDateDeb = new QLineEdit(this), MaskEditDateFin = new QLineEdit(this);
  MaskEditDateDeb->setObjectName("MaskEditDateDeb"), MaskEditDateFin->setObjectName("MaskEditDateFin");
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) e->setInputMask("99/99/0000; ");
  MaskEditDateFin->installEventFilter(this);
  dates->addWidget(new QLabel("Du", this)), dates->addWidget(MaskEditDateDeb);
  dates->addWidget(new QLabel("Au", this)), dates->addWidget(MaskEditDateFin);
  racine->addLayout(dates);
  CheckBoxRupture = new QCheckBox("Rupture sur les journaux", this);
  CheckBoxRupture->setObjectName("CheckBoxRupture");
  CheckBoxRupture->setChecked(true);
  racine->addWidget(CheckBoxRupture);
  // The call sets the three button members, so the report, the print hook and the connections
  // below can only come after it.
  QHBoxLayout* boutons =
      ledgers::BoutonsSelectionEdition(*this, "&Aperçu", true, BitBtnApercu, BitBtnFermer, BoutonImprimer);
  racine->addLayout(boutons);
  BoutonImprimer->QuickReport = &FormEdition->Edition.QuickRep();
  // The print button loads the report from the current criteria before printing, through the same
  // LancerEdition as the preview; a refused selection sets Imprimer to false.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = LancerEdition(); };
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  InitialiserCriteres();
}

// Each showing puts back the default bounds, journals and dates, so values typed earlier are lost.
// The ticks of the categories and of the journal break are not touched and keep their last state.
void TFormSelectJnlTrf::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  InitialiserCriteres();
}

bool TFormSelectJnlTrf::eventFilter(QObject* Objet, QEvent* Event) {
  TDateTime date = 0;
  // The order of the tests matters, since QuitterDateGL can display a message: it runs only when
  // this edit loses the focus while the window is visible, so hiding the window does not raise the
  // warning. It also fills date, which the bold test then uses.
  if (Objet == MaskEditDateFin && Event->type() == QEvent::FocusOut && isVisible() && QuitterDateGL(MaskEditDateFin, date)) {
    QFont police = MaskEditDateFin->font();
    police.setBold(date == DateRevision() && date != FinExercice());
    MaskEditDateFin->setFont(police);
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormSelectJnlTrf::InitialiserCriteres() {
  TEditionJnlTrf& e = FormEdition->Edition;
  // The edition computes the defaults first and the widgets copy them afterwards; from then on the
  // widgets hold the values, until LancerEdition writes them back.
  e.InitialiserCriteres();
  const TBornesJnlTrf* bornes[3] = {&e.Clients, &e.Fournisseurs, &e.Generaux};
  for (int i = 0; i < 3; ++i) Boites[i].Deb->setText(QTrf(bornes[i]->Deb)), Boites[i].Fin->setText(QTrf(bornes[i]->Fin));
  EditJnlDeb->setText(QTrf(e.JnlDeb)), EditJnlFin->setText(QTrf(e.JnlFin));
  MaskEditDateDeb->setText(QTrf(e.DateDeb)), MaskEditDateFin->setText(QTrf(e.DateFin));
  QFont police = MaskEditDateFin->font();
  police.setBold(DateRevision() != FinExercice());
  MaskEditDateFin->setFont(police);
}

// Copies every widget into the edition, the reverse of InitialiserCriteres, and then runs it.
// Account and journal bounds are trimmed, while the dates go as they stand in the edits. Both the
// preview and the print button pass through here, so a new criterion has to be added to this copy.
bool TFormSelectJnlTrf::LancerEdition() {
  TEditionJnlTrf& e = FormEdition->Edition;
  TBornesJnlTrf* bornes[3] = {&e.Clients, &e.Fournisseurs, &e.Generaux};
  for (int i = 0; i < 3; ++i)
    bornes[i]->Cochee = Boites[i].Case->isChecked(), bornes[i]->Deb = Trim(STrf(Boites[i].Deb)), bornes[i]->Fin = Trim(STrf(Boites[i].Fin));
  e.JnlDeb = Trim(STrf(EditJnlDeb)), e.JnlFin = Trim(STrf(EditJnlFin));
  e.DateDeb = STrf(MaskEditDateDeb), e.DateFin = STrf(MaskEditDateFin);
  e.RuptureJournaux = CheckBoxRupture->isChecked();
  if (e.LancerEdition(true)) return true;
  // After a refusal the focus goes to the first journal if the journal bounds are reversed, as
  // with "VT" to "AC". The comparison is by character, so "B" comes after "A9".
  if (e.JnlDeb > e.JnlFin) EditJnlDeb->setFocus();
  return false;
}

// Boite must be from 1 to 4, because Boite - 2 indexes both the filters and Boites. With Boite = 3
// and Fin true, the list shows the codes starting with F and the choice goes to Boites[1].Fin.
void TFormSelectJnlTrf::BitBtnChoixClick(int Boite, bool Fin) {
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  if (Boite == 1) {
    requete.SetSQL("SELECT JNL_CODE, JNL_LIB FROM JOURNAL ORDER BY JNL_CODE");
  } else {
    // The categories are told apart by the first letter of the code; the third filter takes
    // whatever the first two leave, so each coded account belongs to exactly one list.
    const char* const filtres[3] = {"CPT_CODE LIKE \"C%\"", "CPT_CODE LIKE \"F%\"", "NOT (CPT_CODE LIKE \"C%\") AND NOT (CPT_CODE LIKE \"F%\")"};
    requete.SetSQL(std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE ") + filtres[Boite - 2] + " ORDER BY CPT_CODE");
  }
  requete.Open();
  // Both SELECTs put the label second, so one caption line serves journals and accounts.
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  QLineEdit* cible = Boite == 1 ? (Fin ? EditJnlFin : EditJnlDeb) : (Fin ? Boites[Boite - 2].Fin : Boites[Boite - 2].Deb);
  // The length of 4 for a journal matches the four places of the journal edits' mask.
  ChoisirCodeDansEdit(requete, *cible, "Sélection", Boite == 1 ? "Code journal" : "N° compte", ecUpperCase, Boite == 1 ? 4 : 0);
}

// The report must be loaded by LancerEdition before the preview opens; a refused selection opens
// nothing.
bool TFormSelectJnlTrf::BitBtnApercuClick() {
  if (!LancerEdition()) return false;
  FormEdition->Previsualiser();
  return true;
}

}  // namespace kel
