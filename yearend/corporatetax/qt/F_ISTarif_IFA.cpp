// The firm's flat-tax tariff window (see F_ISTarif_IFA.h).
#include "yearend/corporatetax/qt/F_ISTarif_IFA.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/tax/CalculIS.h"

namespace kel {

namespace {

// Lays out one amount edit per turnover bracket and keeps the set in step with the columns of
// CALCUL_IMPOT. The position in EditsTarif is the only link between a caption, an edit and a
// column, so the three must keep the same order. The first show fills the edits and sets FCharge;
// the close query then calls Enregistrer, which gathers the changed amounts into one UPDATE.
const char* const kTranchesIFA[8] = {"Inférieur à 400 000 €",
                                     "Compris entre 400 000 € et 750 000 €",
                                     "Compris entre 750 000 € et 1 500 000 €",
                                     "Compris entre 1 500 000 € et 7 500 000 €",
                                     "Compris entre 7 500 000 € et 15 000 000 €",
                                     "Compris entre 15 000 000 € et 75 000 000 €",
                                     "Compris entre 75 000 000 € et  500 000 000 €",
                                     "Egal ou supérieur à  500 000 000 €"};

// Indexes start at 0 and columns at 1: index 0 gives TARIF_IFA1, index 7 gives TARIF_IFA8.
std::string ColonneIFA(size_t I) { return "TARIF_IFA" + std::to_string(I + 1); }

}  // namespace

TFormISTarif_IFA::TFormISTarif_IFA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormISTarif_IFA");
  setWindowTitle(QString::fromUtf8("Impôt forfaitaire annuel (IFA)"));
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout();
  principal->addLayout(grille);
  grille->addWidget(new QLabel(QString::fromUtf8("Chiffre d'affaire HT N-1"), this), 0, 0);
  grille->addWidget(new QLabel(QString::fromUtf8("IFA à payer"), this), 0, 1);
  for (size_t i = 0; i < EditsTarif.size(); ++i) {
    auto* e = new TEditMonnaie(this);
    e->setObjectName(QString::fromStdString("EditMonnaie" + ColonneIFA(i)));
    e->GestionVide = true;
    e->SetLongueurMax(12);
    e->SetMontant(MontantNonRenseigne);
    grille->addWidget(new QLabel(QString::fromUtf8(kTranchesIFA[i]), this), static_cast<int>(i) + 1, 0);
    grille->addWidget(e, static_cast<int>(i) + 1, 1);
    EditsTarif[i] = e;
  }
  auto* bas = new QHBoxLayout();
  principal->addLayout(bas);
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // CanClose is left alone, so saving never holds the window open. Without the FCharge test, a
  // window closed before loading could write edits that never received the stored amounts.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    if (FCharge) Enregistrer();
  };
}

void TFormISTarif_IFA::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (!FCharge) {
    // The row has to exist before the read, and also for the later UPDATE, which would change
    // nothing in an empty table.
    CreerLigneCalculImpot(kAliasRevisionCabinetIS);
    std::string colonnes;
    for (size_t i = 0; i < EditsTarif.size(); ++i) colonnes += (i ? ", " : "") + ColonneIFA(i);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kAliasRevisionCabinetIS, "SELECT " + colonnes + " FROM CALCUL_IMPOT", false);
    q->Open();
    for (size_t i = 0; i < EditsTarif.size(); ++i) {
      const TField& f = q->FieldByName(ColonneIFA(i));
      // No row or a NULL column shows as a blank edit, not as 0, so an unset bracket stays
      // distinct from a zero tariff.
      EditsTarif[i]->SetMontant(q->Eof() || f.IsNull() ? MontantNonRenseigne : Currency::DepuisDouble(f.AsFloat()));
    }
    FCharge = true;
  }
  EditsTarif[0]->setFocus();
}

void TFormISTarif_IFA::Enregistrer() {
  std::string affectations;
  for (size_t i = 0; i < EditsTarif.size(); ++i) {
    TEditMonnaie& e = *EditsTarif[i];
    // Text still being typed is committed first, so that the change test and the amount written
    // both take it into account.
    e.Valider();
    if (!e.MontantChange()) continue;
    // With brackets 2 and 5 changed, the list reads "TARIF_IFA2 = ..., TARIF_IFA5 = ...".
    affectations += (affectations.empty() ? "" : ", ") + ColonneIFA(i) + " = " + LitteralMontantIS(e.Montant());
    e.MontantEnregistre();
  }
  // Nothing is run when no amount changed, as a SET without assignments is not valid SQL. There is
  // no WHERE: the table is treated as holding a single row.
  if (!affectations.empty()) KELBdd::ExecuterSQL(kAliasRevisionCabinetIS, "UPDATE CALCUL_IMPOT SET " + affectations);
}

}  // namespace kel
