// The register's account settings window (see F_VMP_Parametrage.h).
#include "yearend/holdings/qt/F_VMP_Parametrage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/holdings/FicheVMP.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

namespace {

// The chart's accounts under the firm's root.
bool ChoisirCompteVMP(const TCompteParamVMP& Reglage, std::string& Compte) {
  // The star is Jet's wildcard for any run of characters: a firm's value of 590 lists 590, 5900
  // and 590100 but not 591. An empty value leaves the star alone, so accounts are not narrowed by
  // prefix.
  return ChoisirCompteORI("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE " +
                              KELValSQLJet::Instance().Texte(Reglage.Defaut + "*") + " ORDER BY CPT_CODE",
                          Compte);
}

// Handed to the account boxes as their runner, so that they use the same wrapper as this window's
// own actions.
void ExecuterParamVMP(const std::function<void()>& Action) { ExecuterActionFenetre(Action); }

}  // namespace

TFormVMP_Parametrage::TFormVMP_Parametrage(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVMP_Parametrage");
  setWindowTitle(QString::fromUtf8("Paramétrage des VMP"));
  struct TBoite {
    const char *Titre, *Nom, *Colonne;
  };
  // Title, object name and settings column of each box. The order here is the order on screen and
  // in Comptes, whose first box takes the focus, so a new account also shifts the positions after
  // it.
  const TBoite boites[] = {{"Compte de provisions ", "ChoixCptProvision", "VP_PROVISION"},
                           {"Compte de dotations ", "ChoixCptDotation", "VP_DOTATION"},
                           {"Compte de reprises ", "ChoixCptReprise", "VP_REPRISE"},
                           {"Compte de produit pour cession ", "ChoixCptCessionProduit", "VP_PRODUIT"},
                           {"Compte de charge pour cession ", "ChoixCptCessionCharge", "VP_CHARGE"}};
  auto* l = new QVBoxLayout(this);
  for (const TBoite& b : boites) {
    // The setting, tied to one column, is handed over to the box; the box itself belongs to this
    // window, and Comptes merely refers to it.
    auto* g = new TGroupBoxCompteParametre(b.Titre, b.Nom,
                                           std::make_unique<TReglageCompte<TCompteParamVMP>>(b.Colonne, ChoisirCompteVMP),
                                           ExecuterParamVMP, this);
    l->addWidget(g);
    Comptes.push_back(g);
  }
  BitBtnRetablir = new QPushButton(QString::fromUtf8("Rétablir comptes par défaut"), this);
  BitBtnRetablir->setObjectName("BitBtnRetablir");
  // Push buttons in a dialog are auto-default, so without this Enter typed in an account field
  // could press this button and replace all five accounts on screen.
  BitBtnRetablir->setAutoDefault(false);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] {
    for (TGroupBoxCompteParametre* g : Comptes) g->RetablirCptDefaut();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRetablir);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  l->addLayout(boutons);
  resize(560, 420);
  ApresCreation();
}

// The accounts are read again at each showing, so the boxes start from the stored settings and not
// from what was last on screen. The focus is given after the loading.
void TFormVMP_Parametrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    for (TGroupBoxCompteParametre* g : Comptes) g->Charger();
  });
  if (!Comptes.empty()) Comptes.front()->EditCompte->setFocus();
}

// Saves before the base class ends the dialog, while the boxes still hold what was typed. Resultat
// is not consulted: leaving by Escape, which a dialog turns into a rejection, saves just as the
// close button does.
void TFormVMP_Parametrage::done(int Resultat) {
  // Every way out writes what changed.
  ExecuterActionFenetre([this] {
    for (TGroupBoxCompteParametre* g : Comptes) g->Enregistrer();
  });
  TFicheBDD::done(Resultat);
}

}  // namespace kel
