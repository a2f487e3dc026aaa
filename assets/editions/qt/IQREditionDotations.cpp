// The allowance statements as registered editions (see IQREditionDotations.h).
#include "assets/editions/qt/IQREditionDotations.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/qt/F_ChoixRuptureCession.h"
#include "assets/editions/qt/F_ChoixTypeEtatPrepAmort.h"
#include "assets/editions/qt/F_ChoixTypePlanAmort.h"
#include "assets/editions/qt/F_LimitEtatCessions.h"
#include "assets/editions/qt/F_LimitEtatPrepImmo.h"
#include "assets/editions/qt/F_ListeImmobilisationNPCI.h"
#include "assets/editions/qt/F_ListeVirementsPaP.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/F_TypeEdition2035.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel {

namespace {

// Registered when the program starts, for the batch and annual-file prints that name them ("*TIQREtatSorties").
const bool Enregistrees = [] {
  // Runs during static initialisation, before main, so no dossier or window can be relied on here.
  // The factories are only stored; no edition is built until one is asked for by name.
  EnregistrerEditionsImmo();
  return true;
}();

}  // namespace

// Each name is the text a print puts after "*" in its source, such as "*TIQREtatSorties", so
// changing one here breaks the prints that use it. Each factory hands its caller a new, unprepared
// edition.
void EnregistrerEditionsImmo() {
  EnregistrerClasseIntegrationQR("TIQREditionDotations", [] { return std::make_unique<TIQREditionDotations>(); });
  EnregistrerClasseIntegrationQR("TIQREditionDotationsFisSeul",
                                 [] { return std::make_unique<TIQREditionDotationsFisSeul>(); });
  EnregistrerClasseIntegrationQR("TIQREditionDotationsFisEco",
                                 [] { return std::make_unique<TIQREditionDotationsFisEco>(); });
  EnregistrerClasseIntegrationQR("TIQREditionDotationsListe",
                                 [] { return std::make_unique<TIQREditionDotationsListe>(); });
  EnregistrerClasseIntegrationQR("TIQREditionDotationsFisSeulPaysage",
                                 [] { return std::make_unique<TIQREditionDotationsFisSeulPaysage>(); });
  EnregistrerClasseIntegrationQR("TIQREditionDotationsFisEcoPaysage",
                                 [] { return std::make_unique<TIQREditionDotationsFisEcoPaysage>(); });
  EnregistrerClasseIntegrationQR("TIQREtatSorties", [] { return std::make_unique<TIQREtatSorties>(); });
  EnregistrerClasseIntegrationQR("TIQREditionListeSorties", [] { return std::make_unique<TIQREditionListeSorties>(); });
  EnregistrerListesImmosNPCI();
  EnregistrerListesVirementsPaP();
  EnregistrerPlansAmort();
  EnregistrerClasseIntegrationQR("TIQRRappComptaImmo", [] { return std::make_unique<TIQRRappComptaImmo>(); });
  EnregistrerClasseIntegrationQR("TIQRRappComptaAmort", [] { return std::make_unique<TIQRRappComptaAmort>(); });
  EnregistrerClasseIntegrationQR("TIQREdition2035Fis", [] { return std::make_unique<TIQREdition2035Fis>(); });
  EnregistrerClasseIntegrationQR("TIQREdition2035Eco", [] { return std::make_unique<TIQREdition2035Eco>(); });
}

TIQREditionDotations::TIQREditionDotations(std::string Lib, bool IntegrerListe)
    : TIQREditionImmo(std::move(Lib), IntegrerListe) {}

TIQREditionDotations::~TIQREditionDotations() = default;

// Pages of an earlier run are dropped first, so that preparing twice does not add to them. The
// forms have to exist before FormTypeDotation() is used. The launch's result is ignored: an empty
// selection raises no error here, and the derived classes still go on to PreparerEtat.
void TIQREditionDotations::Preparer() {
  FPages.clear();
  CreerFichesDotations(FFiches);
  TFormTypeDotation& f = FormTypeDotation();
  // The stop date goes through the window's edit, as if typed: a revision date of 31 December 2024
  // is entered as "31/12/2024" and becomes the options' DateArrete.
  f.MaskEditDateArrete->setText(QString::fromStdString(KELFormater::Date(DateRevision())));
  f.LancerEdition(diNeant);
}

void TIQREditionDotations::PreparerEtat(TFormEditionDotations& Etat) {
  TFormTypeDotation& f = FormTypeDotation();
  // The index is set only when the dossier has assets and the table is open; otherwise the
  // statement still receives the table, its index left as it was.
  if (DataModuleBDDImmo().NBImmo() > 0 && f.kbmMemTableDotations.Active()) f.kbmMemTableDotations.SetIndexName(f.Ordre.NomIndex);
  // The statement is handed addresses of the window's own members, so the choice window must stay
  // alive until the pages are recorded.
  Etat.Etat().SetTable(&f.kbmMemTableDotations);
  Etat.Etat().SetVirements(&f.QueryVirements);
}

TIQREditionImmo::~TIQREditionImmo() = default;

void TIQREditionImmo::Executer() { EnregistrerPages(); }

// Takes an untyped pointer so that editions over any form type can share the check.
void TIQREditionImmo::VerifierPreparee(const void* Fiche) const {
  if (Fiche == nullptr) throw Exception(ClassName() + " : édition non préparée !");
}

// Once the forms are gone, Preparer must run again before the next Executer.
void TIQREditionImmo::Liberer() {
  FPages.clear();
  FFiches.DetruireFiches();
}


TQuickRep& TIQREditionDotations::QuickRep() { return FormEditionDotationsFis().Rapport(); }

// The inherited step comes first because it creates the form and fills the table bound here. The
// form given to PreparerEtat must be the one QuickRep reports on, or the pages would come from a
// statement without its data. The sibling classes follow the same rule.
void TIQREditionDotationsFisSeul::Preparer() {
  TIQREditionDotations::Preparer();
  PreparerEtat(FormEditionDotationsFis());
}
TQuickRep& TIQREditionDotationsFisSeul::QuickRep() { return FormEditionDotationsFis().Rapport(); }

void TIQREditionDotationsFisEco::Preparer() {
  TIQREditionDotations::Preparer();
  PreparerEtat(FormEditionDotationFisEco());
}
TQuickRep& TIQREditionDotationsFisEco::QuickRep() { return FormEditionDotationFisEco().Rapport(); }

void TIQREditionDotationsListe::Preparer() {
  TIQREditionDotations::Preparer();
  PreparerEtat(FormEditionDotationsListe());
}
TQuickRep& TIQREditionDotationsListe::QuickRep() { return FormEditionDotationsListe().Rapport(); }

void TIQREditionDotationsFisSeulPaysage::Preparer() {
  TIQREditionDotations::Preparer();
  // The launch has already run and is not repeated, so the economic option is cleared directly as
  // well as moving the radio group to item 0, the fiscal statement.
  FormTypeDotation().RadioGroupTypeEtat->SetItemIndex(0);
  OptionsEtatDotations().Economique = false;
  PreparerEtat(FormEditionDotationsFisEcoPaysage());
}
TQuickRep& TIQREditionDotationsFisSeulPaysage::QuickRep() { return FormEditionDotationsFisEcoPaysage().Rapport(); }

// Shares its form with the fiscal landscape edition; only the options differ, left here as the
// launch set them.
void TIQREditionDotationsFisEcoPaysage::Preparer() {
  TIQREditionDotations::Preparer();
  PreparerEtat(FormEditionDotationsFisEcoPaysage());
}
TQuickRep& TIQREditionDotationsFisEcoPaysage::QuickRep() { return FormEditionDotationsFisEcoPaysage().Rapport(); }

}  // namespace kel
