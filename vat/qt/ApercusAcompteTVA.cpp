// The pages of a VAT instalment (see ApercusAcompteTVA.h).
#include "vat/qt/ApercusAcompteTVA.h"

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "accounting/qt/F_Compte.h"
#include "vat/qt/ApercusPagesTVA.h"
#include "vat/qt/F_AvertGenTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/returns/GenerationAcompteTVA.h"
#include "vat/returns/PagesDeclarationTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

// A failure of a page event is told to the user: it must not leave through the window's event loop.
template <typename F>
void SansException(F&& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    KelMessageDlg::Afficher(MessageException(E), mtError, mbOKSeul);
  }
}

}  // namespace

// Defined here because the header only forward-declares the preview and window types, and
// unique_ptr needs the complete type to delete its object.
TApercusAcompteTVA::~TApercusAcompteTVA() = default;

// Wires the two previews and the two filling windows once, for all runs. The handlers capture
// this, and those that need the run go through FGeneration, which is set while AfficherPages is at
// work; outside it they find null and do nothing.
TApercusAcompteTVA::TApercusAcompteTVA(QWidget* Parent)
    : FParent(Parent),
      FPrevisualisation(std::make_unique<TPrevisualisation>()),
      FPrevisualisationRemb(std::make_unique<TPrevisualisation>()),
      FModificationFDPAcompte(std::make_unique<TModificationFDP>()),
      FModificationFDPRemb(std::make_unique<TModificationFDP>()) {
  for (TPrevisualisation* p : {FPrevisualisation.get(), FPrevisualisationRemb.get()}) {
    PreparerApercuTVA(*p);
    p->Moniteur().SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { EvaluerDynas(M, C); };
  }
  // Set on the instalment preview alone: the refund pages do not carry their computed totals to
  // TMP_REGROUP this way.
  FPrevisualisation->Moniteur().SurApresChargement = [](TFormPrev& M) { ReporterCalculsPagesTVA(M); };
  FPrevisualisation->Moniteur().SurClickBoutonImprimer = [this](TFormPrev&, bool&) {
    if (FGeneration != nullptr) FGeneration->MarquerEdite();
  };
  // Both windows close with foValider as their operation.
  for (TModificationFDP* f : {FModificationFDPAcompte.get(), FModificationFDPRemb.get()}) f->Feuille().FermeOp = foValider;
  TFormModificationFDP& acompte = FModificationFDPAcompte->Feuille();
  // Each field of the page is handed to the run by its code, which lets the generator tie it to
  // its box.
  acompte.SurAffilierRubrique = [this](TCModification&, TCRubrique& Champ) {
    if (FGeneration != nullptr) FGeneration->AffilierRubrique(Champ.Code());
  };
  // The page has just written its boxes into TMP_REGROUP.
  acompte.SurFormClose = [this](TCModification&) {
    if (FGeneration == nullptr) return;
    // A failure of the check is shown by SansException and goes no further, so the structure is
    // declared again below in that case too.
    SansException([this] { FGeneration->ControlerEcritureAcompte(); });
    // The entry's generator refreshes the temporary database: the preview reads the pages' table again after.
    TRegroupTVA::DeclarerStructure();
  };
  acompte.SurClickBoutons = [this](TCBouton& B) { SansException([this, &B] { ClickBoutonsAcompte(B.Instructions); }); };
  FModificationFDPRemb->Feuille().SurClickBoutons = [this](TCBouton& B) {
    // ExecuterActionChamp is tested before the call because it may be unset; the button then does
    // nothing.
    if (FGeneration != nullptr && B.Instructions.find("@LANCER") != std::string::npos && TFormChoixDateCerfaTVA::ExecuterActionChamp)
      TFormChoixDateCerfaTVA::ExecuterActionChamp(*FModificationFDPRemb, B.Instructions, FGeneration->Annee());
  };
}

// Gives the run its three callbacks. Those for the pages and the journal capture this, so the
// object must live until the run ends.
void TApercusAcompteTVA::Brancher(TGenerationAcompteTVA& Generation) {
  Generation.AfficherPages = [this](TGenerationAcompteTVA& G) { AfficherPages(G); };
  Generation.ChoisirJournal = [this](std::string& Journal) {
    // An empty journal means that nothing was chosen, and the callback then returns false to the
    // generator.
    Journal = TFormChoixJournal::Choisir(FParent);
    return !Journal.empty();
  };
  Generation.ChoisirCompteTresorerie = [](std::string& Compte) {
    std::string libelle;
    // The upper bound, 512 followed by nine z, sorts after the usual account numbers that begin
    // with 512, so the list covers that whole class. A blank account counts as no choice even when
    // the window was accepted.
    return AfficherPlanComptable("512", "512", "512" + std::string(9, 'z'), Compte, libelle) && !Trim(Compte).empty();
  };
}

// Runs one display from start to end. FGeneration points to the run for that time, because the
// page events raised during the print or the preview reach the generator through it.
void TApercusAcompteTVA::AfficherPages(TGenerationAcompteTVA& Generation) {
  struct TFin {
    TGenerationAcompteTVA*& G;
    // Holds a reference to the member, so the pointer returns to null on each way out: the early
    // return, an exception or the normal end.
    ~TFin() { G = nullptr; }
  } fin{FGeneration};
  FGeneration = &Generation;
  const std::pair<TPrevisualisation*, const std::vector<TPageDeclarationTVA>*> apercus[] = {
      {FPrevisualisation.get(), &Generation.PagesAcompte()}, {FPrevisualisationRemb.get(), &Generation.PagesRemboursement()}};
  // The refund pages are listed now as well, though they open later and only from the page's
  // button.
  for (const auto& [apercu, pages] : apercus) ListerPagesTVA(*apercu, *pages, Generation.TitreGED());
  // A form without instalment pages.
  if (FPrevisualisation->ListeEtats().empty()) return;
  // Declared before anything is printed or shown, since the pages work on this table.
  TRegroupTVA::DeclarerStructure();
  TFormPrev& m = FPrevisualisation->Moniteur();
  if (Generation.ImpressionAuto) {
    // Removes the filling window that an earlier preview may have left on the monitor.
    m.FenetreFDP = nullptr;
    Generation.MarquerEdite();
    // Printed without display: the document chooser asks for the outputs unless they were fixed beforehand; the
    // document store's end message is shown for this print only, and only to a user.
    struct TMessage {
      // Puts the message setting back to false when the block ends, even if the print throws, so a
      // later preview does not show it.
      TFormPrev& M;
      ~TMessage() { M.AfficherMessage = false; }
    } message{m};
    m.AfficherMessage = !Generation.EstGenerationAuto;
    FPrevisualisation->Imprimer();
  } else {
    // In a run that only previews, both monitors get a null window. They are set at each preview,
    // so nothing stays from the run before.
    const bool saisie = !Generation.ApercuSeul;
    m.FenetreFDP = saisie ? FModificationFDPAcompte.get() : nullptr;
    FPrevisualisationRemb->Moniteur().FenetreFDP = saisie ? FModificationFDPRemb.get() : nullptr;
    FPrevisualisation->Previsualiser();
  }
  // Comes after the print or the preview has returned. A form without instalment pages left
  // earlier and records nothing.
  Generation.EnregistrerDAAID(FPrevisualisation->DaaID());
}

// Called for each dynamic field of both previews. The periods are read again each time, so nothing
// from an earlier field or dossier is kept.
void TApercusAcompteTVA::EvaluerDynas(TFormPrev&, TCChampDynamique& Champ) {
  TPeriodes periodes{};
  RemplirPeriodesExercices(periodes);
  RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
}

void TApercusAcompteTVA::ClickBoutonsAcompte(const std::string& Action) {
  if (FGeneration == nullptr) return;
  // "@LANCER" may stand anywhere in the instruction, which can hold more text, while
  // "@REMBOURSEMENT" must be the whole of it.
  if (Action.find("@LANCER") != std::string::npos) {
    if (TFormChoixDateCerfaTVA::ExecuterActionChamp)
      TFormChoixDateCerfaTVA::ExecuterActionChamp(*FModificationFDPAcompte, Action, FGeneration->Annee());
  } else if (Action == "@REMBOURSEMENT") {
    Rembourser();
  }
}

// Opens the refund request with the amount now on the page. The caller has checked FGeneration,
// which is used here without a test.
void TApercusAcompteTVA::Rembourser() {
  // Stays 0 when the run names no refund field, when the page does not have it or when it is
  // blank; the text is tested before it is read as a number.
  double montant = 0;
  if (!FGeneration->RubriqueRemb().empty())
    if (TCChampDynamique* champ = FModificationFDPAcompte->Feuille().ListeRubriques().Champ(FGeneration->RubriqueRemb()))
      montant = Trim(champ->EnChaine()).empty() ? 0 : champ->EnDecimal();
  // The generator has the last word: on false, the refund preview does not open.
  if (!FGeneration->PreparerRemboursement(montant)) return;
  if (!FPrevisualisationRemb->ListeEtats().empty()) FPrevisualisationRemb->Previsualiser();
}

}  // namespace kel
