// The section list prints' forms (see E_EditionSectionAna.h).
#include "accounting/analytic/qt/E_EditionSectionAna.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include "accounting/analytic/qt/F_BalanceAna.h"
#include "accounting/analytic/qt/F_GrandLivreAna.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

// Gives the analytic print windows their common button row and launch rule, and makes their
// reports available as registered editions. A print form owns its report: a launch reads the rows
// first, then either reports whether there are any, warns that there are none, or opens the
// preview. A registered edition goes through the same form with diNeant, so it reads without
// showing anything, and its report can be asked for only after Preparer.
TBoutonsEditionAna BoutonsEditionAna(QDialog& Fenetre, QBoxLayout& Principal, const char* NomApercu) {
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  TBoutonsEditionAna b{new QPushButton("&Aperçu", &Fenetre), nullptr, nullptr};
  b.Apercu->setObjectName(NomApercu);
  b.Imprimer = new TBoutonImprimer(&Fenetre);
  b.Imprimer->setText("&Imprimer...");
  b.Fermer = new QPushButton("&Fermer", &Fenetre);
  bas->addWidget(b.Apercu);
  bas->addWidget(b.Imprimer);
  bas->addWidget(b.Fermer);
  Principal.addLayout(bas);
  QObject::connect(b.Fermer, &QPushButton::clicked, &Fenetre, [&Fenetre] { Fenetre.done(mrCancel); });
  return b;
}

TFormEditionSectionAnaBase::TFormEditionSectionAnaBase(bool Hierarchique, QWidget* Parent)
    : TFicheBDDEdition(Parent), FRapport(Hierarchique) {
  setWindowTitle("Edition des sections analytiques");
  // Done in the body because FRapport, a member, does not exist yet while the base class is being
  // constructed.
  DefinirQuickRep(FRapport.QuickRep());
}

bool LancerEditionAna(TFicheBDDEdition& Fiche, bool Lignes, TDestinationImpression TypeLancement) {
  // Leaves before any message or preview, which lets an unattended print test for rows without a
  // window appearing.
  if (TypeLancement == diNeant) return Lignes;
  if (!Lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  Fiche.Previsualiser();
  return true;
}

bool TFormEditionSectionAnaBase::LancerEdition(TDestinationImpression TypeLancement) {
  // The rows are read for every launch type, diNeant included, so the report is filled when a
  // registered edition uses it.
  return LancerEditionAna(*this, FRapport.Lire(), TypeLancement);
}

TFormEditionSectionAna::TFormEditionSectionAna(QWidget* Parent) : TFormEditionSectionAnaBase(true, Parent) {
  setObjectName("FormEditionSectionAna");
  FctCode = "CPAN";
}

TFormEditionSectionAnaNonHierarchique::TFormEditionSectionAnaNonHierarchique(QWidget* Parent)
    : TFormEditionSectionAnaBase(false, Parent) {
  setObjectName("FormEditionSectionAnaNonHierarchique");
}

void EnregistrerEditionsAnalytiques() {
  // Each factory builds a new edition per call. The name is the key it is made by, and here it is
  // the same text as the class's ClassName.
  EnregistrerClasseIntegrationQR("TIQRSectionAnalytique", [] { return std::make_unique<TIQRSectionAnalytique>(); });
  EnregistrerClasseIntegrationQR("TIQRGrandLivreAna", [] { return std::make_unique<TIQRGrandLivreAna>(false); });
  EnregistrerClasseIntegrationQR("TIQRGrandLivreAnaSection", [] { return std::make_unique<TIQRGrandLivreAnaSection>(); });
  EnregistrerClasseIntegrationQR("TIQRBalanceAna", [] { return std::make_unique<TIQRBalanceAna>(); });
  EnregistrerClasseIntegrationQR("TIQRBalanceAnaSection", [] { return std::make_unique<TIQRBalanceAnaSection>(); });
}

TIQRSectionAnalytique::TIQRSectionAnalytique(std::string Lib, bool IntegrerListe)
    : TIQRAnalytique(std::move(Lib), IntegrerListe) {}

// The form created by Preparer is destroyed with the edition, so a report obtained from QuickRep
// must not be used afterwards.
TIQRSectionAnalytique::~TIQRSectionAnalytique() { FFiches.DetruireFiches(); }

void TIQRSectionAnalytique::Preparer() {
  // Sets FFiche, whose null value until then is how QuickRep recognises an edition that was not
  // prepared.
  FFiches.CreerFiche(FFiche);
  FLignes = FFiche->LancerEdition(diNeant);
}

TQuickRep& TIQRSectionAnalytique::QuickRep() const {
  if (FFiche == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FFiche->Rapport();
}

}  // namespace kel
