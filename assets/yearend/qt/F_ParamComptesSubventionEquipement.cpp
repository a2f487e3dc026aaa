// The subsidies' default accounts window (see F_ParamComptesSubventionEquipement.h).
#include "assets/yearend/qt/F_ParamComptesSubventionEquipement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/RepriseSubventions.h"
#include "foundation/Conversions.h"

namespace kel {

using namespace maintenanceqt;

namespace {

bool ChoisirCompteSubvention(const TCompteParamSubvention& Reglage, std::string& Compte) {
  return ChoisirCompteRacines({Reglage.Defaut}, Compte);
}

}  // namespace

TGroupBoxCompteSubvention::TGroupBoxCompteSubvention(const std::string& Titre, const std::string& Colonne, QWidget* Parent)
    : TGroupBoxCompteParametre(
          Titre, Colonne, std::make_unique<TReglageCompte<TCompteParamSubvention>>(Colonne, ChoisirCompteSubvention),
          [](const std::function<void()>& Action) { Executer(Action); }, Parent) {}

TFormParamComptesSubventionEquipement::TFormParamComptesSubventionEquipement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamComptesSubventionEquipement");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes des subventions"));
  Comptes = {new TGroupBoxCompteSubvention("Subventions inscrites au compte de résultat", "SPC_SUB_INSCRITE", this),
             new TGroupBoxCompteSubvention("Quote-part des subventions virée au compte de résultat", "SPC_QUOTE_PART", this)};
  BitBtnRetablir = Bouton(this, "BitBtnRetablir", "&Rétablir les comptes par défaut");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] {
    for (TGroupBoxCompteSubvention* g : Comptes) g->RetablirCptDefaut();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRetablir);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  for (TGroupBoxCompteSubvention* g : Comptes) principal->addWidget(g);
  principal->addLayout(boutons);
  principal->setSizeConstraint(QLayout::SetFixedSize);
  ApresCreation();
}

void TFormParamComptesSubventionEquipement::AfficherFeuille() { ExecuterModal(*this); }

void TFormParamComptesSubventionEquipement::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] {
    for (TGroupBoxCompteSubvention* g : Comptes) g->Charger();
  });
}

void TFormParamComptesSubventionEquipement::done(int Resultat) {
  // Closing saves, whichever way the window is left.
  Executer([this] {
    for (TGroupBoxCompteSubvention* g : Comptes) g->Enregistrer();
  });
  TFicheBDD::done(Resultat);
}

}  // namespace kel
