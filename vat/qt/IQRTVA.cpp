// The preparation prints of a return as registered editions (see IQRTVA.h).
#include "vat/qt/IQRTVA.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_EdPrepDeclaTVA.h"
#include "vat/qt/F_EdRecapDecompteTVADecla.h"
#include "vat/qt/F_EditionRecupTVAsurBS.h"
#include "vat/qt/F_RapprochementTVA.h"
#include "vat/qt/F_RecapCerfaTVA.h"
#include "vat/qt/F_TVADetailEncais.h"
#include "vat/qt/F_SelectEditionControleTVA.h"
#include "vat/common/GenererTVATheorique.h"
#include "dossier/DataModuleBDDCommun.h"

namespace kel {

// Each entry ties a class name to a factory that builds a fresh edition with its default
// arguments, so a batch can ask for a print knowing only its name. The string is the one the class
// returns from ClassName(); a new concrete edition needs its own line here to be reachable by
// name. Once made, an edition goes through Preparer, which creates the forms and fills the report,
// then Executer, which records the pages, then Liberer, which drops both.
void EnregistrerEditionsTVA() {
  EnregistrerClasseIntegrationQR("TIQRTVA_Decompte_Ded", [] { return std::make_unique<TIQRTVA_Decompte_Ded>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_Decompte_Coll", [] { return std::make_unique<TIQRTVA_Decompte_Coll>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_IntraCom", [] { return std::make_unique<TIQRTVA_IntraCom>(); });
  EnregistrerClasseIntegrationQR("TIQREditionDetailEncaisTVA", [] { return std::make_unique<TIQREditionDetailEncaisTVA>(); });
  EnregistrerClasseIntegrationQR("TIQREditionDetailDecaisTVA", [] { return std::make_unique<TIQREditionDetailDecaisTVA>(); });
  EnregistrerClasseIntegrationQR("TIQRRecapCerfaTVA", [] { return std::make_unique<TIQRRecapCerfaTVA>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_BaseHT_Coll", [] { return std::make_unique<TIQRTVA_BaseHT_Coll>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_BaseHT_Ded", [] { return std::make_unique<TIQRTVA_BaseHT_Ded>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_Ctrl_Coll", [] { return std::make_unique<TIQRTVA_Ctrl_Coll>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_Ctrl_Ded", [] { return std::make_unique<TIQRTVA_Ctrl_Ded>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_Ctrl_Coll_EviterEcrInv",
                                 [] { return std::make_unique<TIQRTVA_Ctrl_Coll_EviterEcrInv>(); });
  EnregistrerClasseIntegrationQR("TIQRTVA_Ctrl_Ded_EviterEcrInv", [] { return std::make_unique<TIQRTVA_Ctrl_Ded_EviterEcrInv>(); });
  EnregistrerClasseIntegrationQR("TIQRRapprochementTVADebit", [] { return std::make_unique<TIQRRapprochementTVADebit>(); });
  EnregistrerClasseIntegrationQR("TIQRRapprochementTVAEncaissement", [] { return std::make_unique<TIQRRapprochementTVAEncaissement>(); });
  EnregistrerClasseIntegrationQR("TIQRRecupTVAsurBS", [] { return std::make_unique<TIQRRecupTVAsurBS>(); });
  EnregistrerClasseIntegrationQR("TIQRRecupTVAsurBSEncaissement", [] { return std::make_unique<TIQRRecupTVAsurBSEncaissement>(); });
}

// ---- What the three share -----------------------------------------------------------------------------------------

TIQRTVA::~TIQRTVA() = default;

// Depends on Preparer having set FLignes. The flag starts false and Liberer puts it back to false,
// so running this without a preparation counts as nothing found.
void TIQRTVA::Executer() {
  // Nothing found gives no page: the print engine then says there is nothing to print.
  EnregistrerPages(FLignes);
}

// Drops the recorded pages and the flag only. Each subclass owning forms calls this first and then
// destroys them, so the pages go before the report they were recorded from.
void TIQRTVA::Liberer() {
  FPages.clear();
  FLignes = false;
}


// ---- Recap of the VAT to declare ----------------------------------------------------------------------------------

// The form variable is this class's own: the registry frees the form before it goes.
TIQRTVA_Decompte::~TIQRTVA_Decompte() { FFiches.DetruireFiches(); }

void TIQRTVA_Decompte::Preparer() {
  // The registry writes the new form into FSelection, which the lines below use at once and which
  // QuickRep tests for null.
  FFiches.CreerFiche(FSelection);
  (Collectee() ? FSelection->RadioCollectee : FSelection->RadioDeductible)->setChecked(true);
  // The side is chosen before this call because the recap is generated for one side only; the
  // answer tells Executer whether there are pages to record.
  FLignes = FSelection->GenererRecapDecompte(0);
}

void TIQRTVA_Decompte::Liberer() {
  TIQRTVA::Liberer();
  FFiches.DetruireFiches();
}

// Valid only after Preparer. ClassName() is virtual, so the message names the concrete edition,
// for instance "TIQRTVA_Decompte_Ded : édition non préparée !".
TQuickRep& TIQRTVA_Decompte::QuickRep() const {
  if (FSelection == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FSelection->Edition().Rapport();
}

// ---- Intra-community acquisitions ---------------------------------------------------------------------------------

TIQRTVA_IntraCom::~TIQRTVA_IntraCom() { FFiches.DetruireFiches(); }

void TIQRTVA_IntraCom::Preparer() {
  FFiches.CreerFiche(FSelection);
  // j only receives the day, which is not used: the period is passed as whole months. An exercise
  // from 01/04/2023 to 31/03/2024 gives ad = 2023, md = 4, af = 2024, mf = 3.
  int ad = 0, md = 0, af = 0, mf = 0, j = 0;
  DecodeDate(DebutExercice(), ad, md, j);
  DecodeDate(FinExercice(), af, mf, j);
  FSelection->GenerationEdIntraCom(ad, md, af, mf, true);
  // Comes after GenerationEdIntraCom, which receives the period; diNeant fills the report without
  // sending it to an output, since Executer records the pages later.
  FLignes = FSelection->LancerEdition(TDestinationImpressionTVA::diNeant);
}

void TIQRTVA_IntraCom::Liberer() {
  TIQRTVA::Liberer();
  FFiches.DetruireFiches();
}

TQuickRep& TIQRTVA_IntraCom::QuickRep() const {
  if (FSelection == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FSelection->Edition().Rapport();
}

// ---- Detail of the cash-basis VAT splits --------------------------------------------------------------------------

TIQREditionDetailEncaisTVA::~TIQREditionDetailEncaisTVA() { FFiches.DetruireFiches(); }

// Serves both sides: TIQREditionDetailDecaisTVA overrides only Cote(), and that value is the sole
// difference in what is prepared here.
void TIQREditionDetailEncaisTVA::Preparer() {
  FFiches.CreerFiche(FSelection);
  // No period: both month texts blank, and the journal filter off.
  FSelection->Preparer(0, 0, Cote());
  FSelection->CheckBoxFiltreJNL->setChecked(false);
  FLignes = FSelection->Edition().LancerImpression(FSelection->Selection(), std::string());
}

void TIQREditionDetailEncaisTVA::Liberer() {
  TIQRTVA::Liberer();
  FFiches.DetruireFiches();
}

TQuickRep& TIQREditionDetailEncaisTVA::QuickRep() const {
  if (FSelection == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FSelection->Edition().Rapport();
}

// ---- Recap of the returns ----------------------------------------------------------------------------------------

TIQRRecapCerfaTVA::~TIQRRecapCerfaTVA() { FFiches.DetruireFiches(); }

// Two forms are needed: the assistant supplies the returns and writes them into the recap form,
// which carries the report.
void TIQRRecapCerfaTVA::Preparer() {
  FFiches.CreerFiche(FAssistant);
  FFiches.CreerFiche(FRecap);
  FAssistant->PreparerRecapRevision(*FRecap);
  // Set without testing the list, unlike the other editions here, which take the answer of their
  // print.
  FLignes = true;
}

void TIQRRecapCerfaTVA::Liberer() {
  TIQRTVA::Liberer();
  FFiches.DetruireFiches();
}

// Tests FRecap rather than FAssistant, because the report belongs to the recap form.
TQuickRep& TIQRRecapCerfaTVA::QuickRep() const {
  if (FRecap == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FRecap->Rapport();
}

// ---- VAT control prints ------------------------------------------------------------------------------------------

TIQRTVA_ControleTVA::~TIQRTVA_ControleTVA() { FFiches.DetruireFiches(); }

// The order matters: analysis, control balance, then the print. With
// TIQRTVA_Ctrl_Ded_EviterEcrInv, Recap() is false, Deductible() true and EviterEcrInv() true,
// giving tectCoherence, the deductible side and FEviterEcrInv true. TIQRTVA_BaseHT_Coll gives
// tectHT and the collected side.
void TIQRTVA_ControleTVA::Preparer() {
  FFiches.CreerFiche(FSelection);
  {
    // The inner block destroys the analysis object before the balance is created and the print
    // filled.
    TGenererTVATheorique analyse;
    analyse.SetComptesTVA(true);
    analyse.SetControlerEcart(true);
    analyse.SetDateLimite(DateRevision());
    analyse.Executer();
  }
  CreerBalanceControleTVA();
  FSelection->DefinirType(Recap() ? TTypeEditionCtrlTVA::tectHT : TTypeEditionCtrlTVA::tectCoherence);
  // Refreshed after the analysis and the balance have run, and before LancerEdition fills the
  // print.
  DataModuleBDDCommun().RafraichirDBTemp();
  (Deductible() ? FSelection->RadioDeductible : FSelection->RadioCollectee)->setChecked(true);
  // The inventory-entry option is passed on for the consistency print only; for the pre-tax recap
  // the form keeps its own setting.
  if (!Recap()) FSelection->FEviterEcrInv = EviterEcrInv();
  FLignes = FSelection->LancerEdition(0);
}

void TIQRTVA_ControleTVA::Liberer() {
  TIQRTVA::Liberer();
  FFiches.DetruireFiches();
}

// Here the selection form gives the report directly, without an Edition() object in between.
TQuickRep& TIQRTVA_ControleTVA::QuickRep() const {
  if (FSelection == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FSelection->Rapport();
}

}  // namespace kel
