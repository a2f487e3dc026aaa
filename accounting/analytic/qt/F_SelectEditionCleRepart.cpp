// The distribution-key prints' selection window (see F_SelectEditionCleRepart.h).
#include "accounting/analytic/qt/F_SelectEditionCleRepart.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

// Lets the user choose a range of key codes and a classification, then previews or prints one of
// two print forms. Both forms share a base that owns its report, and the flag passed to that base
// tells the by-key report from the by-account one. Each show of the window refills the bounds;
// preview and print then go through Preparer, which picks the form, hands it the selection and
// returns null when there is nothing to print. The by-key form is borrowed and must outlive the
// window, while the by-account form is created and destroyed with it.
TFormEditionCleRepartBase::TFormEditionCleRepartBase(bool ParCompte, QWidget* Parent)
    : TFicheBDDEdition(Parent), FRapport(ParCompte) {
  // Done in the body because FRapport is a member, built after the TFicheBDDEdition base: its
  // QuickRep does not exist yet when the base constructor runs.
  DefinirQuickRep(FRapport.QuickRep());
}

bool TFormEditionCleRepartBase::TableNonVide(const std::string& Debut, const std::string& Fin, bool Automatiques) {
  // The criteria stay on the form even when the report finds no row.
  CRDeb = Debut, CRFin = Fin, Auto = Automatiques;
  return FRapport.TableNonVide(Debut, Fin, Automatiques);
}

TFormEditionCleRepart::TFormEditionCleRepart(QWidget* Parent) : TFormEditionCleRepartBase(false, Parent) {
  setObjectName("FormEditionCleRepart");
  setWindowTitle("Edition des clés de répartition");
  FctCode = "CPAN";
}

TFormEditionCleRepartParCompte::TFormEditionCleRepartParCompte(QWidget* Parent)
    : TFormEditionCleRepartBase(true, Parent) {
  setObjectName("FormEditionCleRepartParCompte");
  setWindowTitle("Edition des clés de répartition classées par compte");
}

TFormSelectEditionCleRepart::TFormSelectEditionCleRepart(TFormEditionCleRepart& ParCle, QWidget* Parent)
    : QDialog(Parent), FParCle(ParCle), FParCompte(std::make_unique<TFormEditionCleRepartParCompte>()) {
  setObjectName("FormSelectEditionCleRepart");
  setWindowTitle("Sélection");
  auto* principal = new QVBoxLayout(this);
  auto* bornes = new QGridLayout;
  for (int k = 0; k < 2; ++k) {
    // References to the member pointers, so that the assignments below fill EditDebut and
    // BitBtnDebut on the first pass, EditFin and BitBtnFin on the second.
    QLineEdit*& e = k == 0 ? EditDebut : EditFin;
    QPushButton*& b = k == 0 ? BitBtnDebut : BitBtnFin;
    e = new QLineEdit(this);
    e->setObjectName(k == 0 ? "EditDebut" : "EditFin");
    b = new QPushButton("...", this);
    bornes->addWidget(new QLabel(k == 0 ? "Début" : "Fin", this), k, 0);
    bornes->addWidget(e, k, 1);
    bornes->addWidget(b, k, 2);
    // The lambda copies the pointer held by e, so the connection has to come after the edit is
    // created.
    connect(b, &QPushButton::clicked, this, [this, e] { ChoisirCle(e); });
  }
  principal->addLayout(bornes);
  auto* type = new QGroupBox("Type de clé de répartition ", this);
  auto* lt = new QHBoxLayout(type);
  // Qt makes radio buttons exclusive per parent widget: giving each pair its own group box keeps
  // the key type and the classification independent.
  RadioAutomatiques = new QRadioButton("Automatiques", type);
  RadioToutes = new QRadioButton("Toutes", type);
  RadioAutomatiques->setChecked(true);
  lt->addWidget(RadioAutomatiques);
  lt->addWidget(RadioToutes);
  principal->addWidget(type);
  CheckBoxComptesLies = new QCheckBox("Afficher les comptes liés", this);
  CheckBoxComptesLies->setObjectName("CheckBoxComptesLies");
  principal->addWidget(CheckBoxComptesLies);
  auto* classement = new QGroupBox("Classement par ", this);
  auto* lc = new QHBoxLayout(classement);
  RadioParCle = new QRadioButton("Clé de répartition", classement);
  RadioParCompte = new QRadioButton("Compte", classement);
  RadioParCle->setChecked(true);
  lc->addWidget(RadioParCle);
  lc->addWidget(RadioParCompte);
  principal->addWidget(classement);
  // By account, the linked accounts are forced on and locked. Going back to the key unlocks the
  // box and unticks it, whatever it held before. The signal is clicked, which setChecked does not
  // emit, so neither handler runs while the window is being built.
  connect(RadioParCompte, &QRadioButton::clicked, this, [this] {
    CheckBoxComptesLies->setChecked(true);
    CheckBoxComptesLies->setEnabled(false);
  });
  connect(RadioParCle, &QRadioButton::clicked, this, [this] {
    CheckBoxComptesLies->setChecked(false);
    CheckBoxComptesLies->setEnabled(true);
  });
  const TBoutonsEditionAna boutons = BoutonsEditionAna(*this, *principal, "BitBtnApercu");
  BitBtnApercu = boutons.Apercu, BoutonImprimer = boutons.Imprimer, BitBtnFermer = boutons.Fermer;
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  // Printing prepares the form exactly as the preview does; the callback reads the controls when
  // it is called, not now.
  ImprimerEditionPreparee(*BoutonImprimer, [this] { return Preparer(); });
}

TFormSelectEditionCleRepart::~TFormSelectEditionCleRepart() = default;

// Bounds typed earlier are replaced at each show by the first and last codes: with keys A1, B2 and
// C3 the range becomes A1 to C3. Without a key, preview and print are disabled and the edits are
// left alone.
void TFormSelectEditionCleRepart::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CR_CODE FROM CLE_REPARTITION ORDER BY CR_CODE");
  const bool cles = !q->IsEmpty();
  BitBtnApercu->setEnabled(cles);
  BoutonImprimer->setEnabled(cles);
  if (!cles) return;
  q->First();
  EditDebut->setText(QString::fromStdString(q->FieldByName("CR_CODE").AsString()));
  q->Last();
  EditFin->setText(QString::fromStdString(q->FieldByName("CR_CODE").AsString()));
}

void TFormSelectEditionCleRepart::ChoisirCle(QLineEdit* Edit) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CR_CODE, CR_LIB FROM CLE_REPARTITION ORDER BY CR_CODE");
  ChoisirCodeDansEdit(*q, *Edit, "Sélection", "Code", ecNormal, 0, {{"CR_LIB", "Libellé"}});
}

TFormEditionCleRepartBase* TFormSelectEditionCleRepart::Preparer() {
  // The cast gives both branches of the conditional the same base pointer type.
  TFormEditionCleRepartBase* edition =
      RadioParCompte->isChecked() ? static_cast<TFormEditionCleRepartBase*>(FParCompte.get()) : &FParCle;
  // Set before TableNonVide so that the by-key report has the option when it looks for its rows.
  // It goes to that report whichever form is chosen.
  FParCle.Etat().ComptesLies = CheckBoxComptesLies->isChecked();
  if (!edition->TableNonVide(Trim(EditDebut->text().toStdString()), Trim(EditFin->text().toStdString()),
                             RadioAutomatiques->isChecked())) {
    // The user is told here, so callers treat null as "stop" and add no message.
    AfficherMessage("Aucun enregistrement pour ces critères !", mtInformation, mbOKSeul);
    return nullptr;
  }
  return edition;
}

void TFormSelectEditionCleRepart::BitBtnApercuClick() {
  if (TFormEditionCleRepartBase* edition = Preparer()) edition->Previsualiser();
}

}  // namespace kel
