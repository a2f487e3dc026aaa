// The exceptional contributions window (see F_ContribExcep.h).
#include "yearend/corporatetax/qt/F_ContribExcep.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Lets the user enter turnover and base for two exceptional contributions, shows their rates and
// amounts, and saves them on closing. FValeurs holds the working state: it is read from the store
// on the first display, updated each time an edit is finished, and written back by the close
// handler. After each change Afficher recomputes the labels and Activer decides which of the two
// groups stays open. FCharge tells whether the values have been read, and guards both the reload
// and the save.
TEditMonnaie* EditCE(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->SetAffCentimes(false);
  e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  e->SetMontant(Currency());
  return e;
}
// Taux switches cents and four decimals on together; an amount is shown without cents.
TLabelMonnaie* LabelCE(QWidget* Parent, const char* Nom, bool Taux) {
  auto* l = new TLabelMonnaie(Parent);
  l->setObjectName(Nom);
  l->AffCentimes = Taux;
  l->QuatreDecimales = Taux;
  return l;
}
// Builds one group and its four controls. The control pointers are passed by reference so that the
// form's own fields receive them, and the suffix makes the names distinct: "GE" gives
// EditMonnaieCAGE.
QGroupBox* Groupe(QWidget* Parent, const char* Nom, const char* Titre, TEditMonnaie*& CA, TEditMonnaie*& Assiette,
                  TLabelMonnaie*& Taux, TLabelMonnaie*& Montant, const char* Suffixe) {
  auto* g = new QGroupBox(QString::fromUtf8(Titre), Parent);
  g->setObjectName(Nom);
  auto* grille = new QGridLayout(g);
  const std::string s = Suffixe;
  CA = EditCE(g, ("EditMonnaieCA" + s).c_str());
  Assiette = EditCE(g, ("EditMonnaieAssiette" + s).c_str());
  Taux = LabelCE(g, ("LabelMonnaieTaux" + s).c_str(), true);
  Montant = LabelCE(g, ("LabelMonnaieMontant" + s).c_str(), false);
  grille->addWidget(new QLabel(QString::fromUtf8("Chiffre d'affaires"), g), 0, 0);
  grille->addWidget(CA, 0, 1);
  grille->addWidget(new QLabel(QString::fromUtf8("Assiette"), g), 1, 0);
  grille->addWidget(Assiette, 1, 1);
  grille->addWidget(new QLabel(QString::fromUtf8("Taux"), g), 2, 0);
  grille->addWidget(Taux, 2, 1);
  grille->addWidget(new QLabel("%", g), 2, 2);
  grille->addWidget(new QLabel(QString::fromUtf8("Montant"), g), 3, 0);
  grille->addWidget(Montant, 3, 1);
  return g;
}

}  // namespace

TFormContribExcep::TFormContribExcep(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormContribExcep");
  setWindowTitle(QString::fromUtf8("Contribution exceptionelle"));
  auto* principal = new QVBoxLayout(this);
  GroupBoxGE = Groupe(this, "GroupBoxGE", "Contribution exceptionnelle sur les grandes entreprises", EditMonnaieCAGE,
                      EditMonnaieAssietteGE, LabelMonnaieTauxGE, LabelMonnaieMontantGE, "GE");
  GroupBoxTM = Groupe(this, "GroupBoxTM", "Contribution exceptionnelle sur les entreprises de transport maritime", EditMonnaieCATM,
                      EditMonnaieAssietteTM, LabelMonnaieTauxTM, LabelMonnaieMontantTM, "TM");
  principal->addWidget(GroupBoxGE);
  principal->addWidget(GroupBoxTM);
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // Return commits an amount; it does not close the window.
  BitBtnFermer->setAutoDefault(false);
  principal->addWidget(BitBtnFermer, 0, Qt::AlignRight);

  // Binds an edit to one field of FValeurs through a pointer to member, so that the four edits
  // share one handler. The order inside matters: the value is stored first, then the rate that
  // depends on it, and only then are the labels and groups refreshed.
  const auto sortie = [this](TEditMonnaie* Edit, Currency TContributionsExcep::*Champ) {
    connect(Edit, &QLineEdit::editingFinished, this, [this, Edit, Champ] {
      FValeurs.*Champ = Edit->MontantEnCoursSaisie();
      // Only the turnover of the first group determines a rate; TauxTM keeps the value read from
      // the store.
      if (Champ == &TContributionsExcep::CAGE) FValeurs.TauxGE = TauxContributionGrandesEntreprises(FValeurs.CAGE);
      Afficher();
      Activer();
    });
  };
  sortie(EditMonnaieCAGE, &TContributionsExcep::CAGE);
  sortie(EditMonnaieAssietteGE, &TContributionsExcep::BaseGE);
  sortie(EditMonnaieCATM, &TContributionsExcep::CATM);
  sortie(EditMonnaieAssietteTM, &TContributionsExcep::BaseTM);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    // The edit being typed in is committed first.
    BitBtnFermer->setFocus();
    done(mrCancel);
  });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    // A window closed before it was ever shown has read nothing, and saving it would write default
    // values over the stored ones.
    if (!FCharge) return;
    try {
      // A store error is reported as a warning; the handler leaves the close flag as it received
      // it. The second argument is true only when group management is on and the company is an
      // integrated parent.
      EcrireContributionsExcep(FValeurs, FGestionGroupe && EstMereIntegree());
    } catch (const EGestion& E) {
      KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
    }
  };
}

void TFormContribExcep::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // A window can be shown several times, for instance after being hidden; reading again would
  // overwrite the amounts typed since.
  if (FCharge) return;
  FValeurs = LireContributionsExcep();
  EditMonnaieCAGE->SetMontant(FValeurs.CAGE);
  EditMonnaieAssietteGE->SetMontant(FValeurs.BaseGE);
  EditMonnaieCATM->SetMontant(FValeurs.CATM);
  EditMonnaieAssietteTM->SetMontant(FValeurs.BaseTM);
  // Set only after the reading has succeeded: if it throws, the flag stays false and closing saves
  // nothing.
  FCharge = true;
  Afficher();
  Activer();
}

void TFormContribExcep::Afficher() {
  LabelMonnaieTauxGE->SetMontant(Currency::DepuisDouble(FValeurs.TauxGE));
  LabelMonnaieMontantGE->SetMontant(MontantContributionExcep(FValeurs.BaseGE, FValeurs.TauxGE));
  LabelMonnaieTauxTM->SetMontant(Currency::DepuisDouble(FValeurs.TauxTM));
  LabelMonnaieMontantTM->SetMontant(MontantContributionExcep(FValeurs.BaseTM, FValeurs.TauxTM));
}

// The two contributions exclude each other. A turnover or base other than zero in the first group
// disables the second, and the reverse; with all four at zero both are open, so clearing a group
// reopens the other. If both hold amounts, the first group wins and stays editable.
void TFormContribExcep::Activer() {
  const Currency zero;
  bool ge = true, tm = true;
  if (FValeurs.CAGE != zero || FValeurs.BaseGE != zero)
    tm = false;
  else if (FValeurs.CATM != zero || FValeurs.BaseTM != zero)
    ge = false;
  GroupBoxGE->setEnabled(ge);
  GroupBoxTM->setEnabled(tm);
}

}  // namespace kel
