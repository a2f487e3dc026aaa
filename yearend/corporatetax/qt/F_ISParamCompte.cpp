// The corporate-tax account settings (see F_ISParamCompte.h).
#include "yearend/corporatetax/qt/F_ISParamCompte.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

namespace {

// One account box: its object name, the title shown and the CALCUL_IMPOT column it edits.
struct TBoxIS {
  const char *Nom, *Titre, *Champ;
};
// The order carries meaning: the index gives the grid cell, and showEvent hides the boxes from
// index 6 on. An entry inserted among the first six would push an always visible box into the
// hidden group.
const TBoxIS kBoxes[] = {
    {"GroupBoxChoixImpSociete", "Impôt société ", "CPT_IS"},
    {"GroupBoxChoixSupIS", "Supplément impôt société ", "CPT_SUPP_IS"},
    {"GroupBoxChoixEtatImpBen", "Etat, impôt sur les bénéfices ", "CPT_IMP_BEN"},
    {"GroupBoxChoixCredMetierArt", "Crédit métiers d'art", "CPT_CRED_ART"},
    {"GroupBoxChoixCptContribExcep", "Contribution exceptionnelle", "CPT_CONTRIB_EXCEP_TM"},
    {"GroupBoxChoixCredInvCorse", "Crédit investissement en Corse", "CPT_CRED_INV_CORSE"},
    {"GroupBoxChoixImpotFamille", "Crédit impôt famille ", "CPT_CRED_IMP_FAM"},
    {"GroupBoxChoixFormDirigeant", "Crédit formation dirigeant ", "CPT_CRED_FORM_DIR"},
    {"GroupBoxChoixImpotRecherche", "Crédit impôt recherche ", "CPT_CRED_IMP_RECH"},
    {"GroupBoxChoixReducImpotMecenat", "Réduction impôt mécénat ", "CPT_REDUC_MEC"},
    {"GroupBoxChoixCompetEmploi", "Crédit compétitivité emploi ", "CPT_CRED_COMP_EMP"},
    {"GroupBoxChoixRepArrDeficit", "Report en arrière des déficits ", "CPT_REP_ARR_DEF"},
};

}  // namespace

// The boxes are created here without their accounts: showEvent loads them and OnCloseQuery saves
// them.
TFormISParamCompte::TFormISParamCompte(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormISParamCompte");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  auto* principal = new QVBoxLayout(this);
  GridPanelParamCptIS = new QGridLayout();
  principal->addLayout(GridPanelParamCptIS);
  int i = 0;
  for (const TBoxIS& b : kBoxes) {
    auto* g = new TGroupBoxChoixCptORI(b.Titre, "CALCUL_IMPOT", b.Champ, this);
    g->setObjectName(b.Nom);
    // Two boxes per row: index 7 goes to row 3, column 1.
    GridPanelParamCptIS->addWidget(g, i / 2, i % 2);
    GroupBoxes.push_back(g);
    ++i;
  }
  auto* bas = new QHBoxLayout();
  principal->addLayout(bas);
  BitBtnRetablir = new QPushButton(QString::fromUtf8("Rétablir les comptes par défaut"), this);
  BitBtnRetablir->setObjectName("BitBtnRetablir");
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  bas->addWidget(BitBtnRetablir);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] {
    // Goes through the whole vector, so the boxes hidden under the simplified taxation are
    // restored too.
    for (TGroupBoxChoixCptORI* g : GroupBoxes) g->RetablirCptDefaut();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    // Until the first show no box has loaded its account, so there is nothing to save.
    if (!FInitialise) return;
    for (TGroupBoxChoixCptORI* g : GroupBoxes) g->Enregistrer();
  };
}

void TFormISParamCompte::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // Under the simplified taxation the credits of rows 3 to 5 are not offered.
  const bool credits = ImpositionDossier() != 'S';
  // Index 6 opens grid row 3, so whole rows disappear and no half-filled one is left.
  for (size_t i = 6; i < GroupBoxes.size(); ++i) GroupBoxes[i]->setVisible(credits);
  // Hidden boxes are loaded as well, because the closing handler saves all of them and each must
  // then hold its account. This runs at every show, so a window shown again reloads its accounts.
  for (TGroupBoxChoixCptORI* g : GroupBoxes) g->Charger();
  FInitialise = true;
  if (!GroupBoxes.empty()) GroupBoxes.front()->setFocus();
}

}  // namespace kel
