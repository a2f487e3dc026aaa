/*
 * Builds the calculator window in code and carries values between its controls and the public
 * Calculatrice object, which does the arithmetic. Calculer() copies the controls into that object
 * and runs it, then Afficher() writes its four values back whether or not the run succeeded. The
 * period goes one way only: it is read from the combo and not written back.
 */
#include "yearend/loans/qt/F_AsEmpruntCalculatrice.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/log/EGestion.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

TFormAsEmpruntCalculatrice::TFormAsEmpruntCalculatrice(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsEmpruntCalculatrice");
  setWindowTitle("Calculatrice");
  const auto montant = [this](const char* Nom, bool QuatreDecimales) {
    auto* e = new TEditMonnaie(this);
    e->setObjectName(Nom);
    e->setMaxLength(12);
    // Set per field: the rate asks for four decimals, the nominal and the payment do not.
    e->QuatreDecimales = QuatreDecimales;
    e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
    e->SetMontant(Currency());
    return e;
  };
  EditMonnaieMtNominal = montant("EditMonnaieMtNominal", false);
  EditMonnaieTaux = montant("EditMonnaieTaux", true);
  EditMonnaieMtEcheance = montant("EditMonnaieMtEcheance", false);
  EditDuree = new QLineEdit(this);
  EditDuree->setObjectName("EditDuree");
  // The pattern also matches an empty text, so the duration can be left blank when it is the value
  // to find.
  EditDuree->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EditDuree));
  ComboBoxPeriode = new QComboBox(this);
  ComboBoxPeriode->setObjectName("ComboBoxPeriode");
  ComboBoxPeriode->addItems({"Mensuelle", "Trimestrielle", "Semestrielle", "Annuelle"});
  // No period is chosen until the window is first shown; showEvent() then picks the first entry.
  ComboBoxPeriode->setCurrentIndex(-1);
  BitBtnCalculer = new QPushButton("&Calculer", this);
  BitBtnCalculer->setObjectName("BitBtnCalculer");
  BitBtnCalculer->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");

  auto* taux = new QHBoxLayout;
  taux->addWidget(EditMonnaieTaux);
  taux->addWidget(new QLabel("%", this));
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Montant nominal :"), EditMonnaieMtNominal);
  champs->addRow(QString::fromUtf8("Taux :"), taux);
  champs->addRow(QString::fromUtf8("Durée :"), EditDuree);
  champs->addRow(QString::fromUtf8("Périodicité :"), ComboBoxPeriode);
  champs->addRow(QString::fromUtf8("Montant Echéance :"), EditMonnaieMtEcheance);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnCalculer);
  boutons->addWidget(BitBtnFermer);
  auto* page = new QVBoxLayout(this);
  page->addLayout(champs);
  page->addLayout(boutons);
  connect(BitBtnCalculer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Calculer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
}

int TFormAsEmpruntCalculatrice::ShowModal() { return ExecuterModal(*this); }

void TFormAsEmpruntCalculatrice::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Acts only while nothing is selected, so a period chosen earlier survives the window being
  // hidden and shown again.
  if (ComboBoxPeriode->currentIndex() < 0) ComboBoxPeriode->setCurrentIndex(0);
}

void TFormAsEmpruntCalculatrice::Calculer() {
  // All three amounts are validated before any of them is read into the calculator below.
  for (TEditMonnaie* e : {EditMonnaieMtNominal, EditMonnaieTaux, EditMonnaieMtEcheance}) e->Valider();
  TCalculatriceEmprunt& c = Calculatrice;
  c.Nominal = EditMonnaieMtNominal->Montant();
  c.Taux = EditMonnaieTaux->Montant();
  c.Echeance = EditMonnaieMtEcheance->Montant();
  c.Duree = EditDuree->text().toStdString();
  // The combo's index is passed as it stands, so "Trimestrielle" gives 1. With no selection (-1),
  // as when Calculer() is called before the window is shown, 0 is used, the index of "Mensuelle".
  c.IndexPeriode = ComboBoxPeriode->currentIndex() < 0 ? 0 : ComboBoxPeriode->currentIndex();
  // On failure the values are still shown again, since the run may have changed them, and the
  // focus returns to the nominal.
  if (!c.Calculer()) {
    Afficher();
    EditMonnaieMtNominal->setFocus();
    return;
  }
  Afficher();
}

void TFormAsEmpruntCalculatrice::Afficher() {
  const TCalculatriceEmprunt& c = Calculatrice;
  EditMonnaieMtNominal->SetMontant(c.Nominal);
  EditMonnaieTaux->SetMontant(c.Taux);
  EditMonnaieMtEcheance->SetMontant(c.Echeance);
  EditDuree->setText(QString::fromStdString(c.Duree));
  const std::pair<QWidget*, TChampCalculatrice> champs[] = {{EditMonnaieMtNominal, tccNominal},
                                                            {EditMonnaieTaux, tccTaux},
                                                            {EditDuree, tccDuree},
                                                            {EditMonnaieMtEcheance, tccEcheance}};
  for (const auto& [w, champ] : champs) {
    QFont f = w->font();
    // Set on all four fields each time, so the field that was bold after the previous calculation
    // goes back to normal.
    f.setBold(c.Gras == champ);
    w->setFont(f);
  }
}

}  // namespace kel
