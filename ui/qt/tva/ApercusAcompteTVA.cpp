// The pages of a VAT instalment (see ApercusAcompteTVA.h).
#include "ui/qt/tva/ApercusAcompteTVA.h"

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
#include "ui/qt/comptes/F_Compte.h"
#include "ui/qt/tva/F_AvertGenTVA.h"
#include "ui/qt/tva/F_ChoixDateCerfaTVA.h"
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
    // The failure ends here and the caller carries on with its next statement, as the closing of
    // the instalment page relies on.
    KelMessageDlg::Afficher(MessageException(E), mtError, mbOKSeul);
  }
}

}  // namespace

// Defined where the preview and page types are complete, as unique_ptr needs in order to delete
// them.
TApercusAcompteTVA::~TApercusAcompteTVA() = default;

// The handlers set here capture this object's address, so it must stay in place as long as its
// windows can call them. They last from one instalment to the next, while FGeneration is set only
// during AfficherPages; hence the null tests before it is used.
TApercusAcompteTVA::TApercusAcompteTVA(QWidget* Parent)
    : FParent(Parent),
      FPrevisualisation(std::make_unique<TPrevisualisation>()),
      FPrevisualisationRemb(std::make_unique<TPrevisualisation>()),
      FModificationFDPAcompte(std::make_unique<TModificationFDP>()),
      FModificationFDPRemb(std::make_unique<TModificationFDP>()) {
  for (TPrevisualisation* p : {FPrevisualisation.get(), FPrevisualisationRemb.get()}) {
    p->FctCode = "RTVA";
    p->SetZoom(100);
    p->SetWindowState(Qt::WindowMaximized);
    p->SetAfficherProgression(false);
    p->Moniteur().AfficherMessage = false;
    p->Moniteur().SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { EvaluerDynas(M, C); };
  }
  // Only the instalment's preview gets these two handlers: carrying computed values over and
  // marking the return as printed do not happen from the refund's preview.
  FPrevisualisation->Moniteur().SurApresChargement = [this](TFormPrev& M) { ApresChargementEtat(M); };
  FPrevisualisation->Moniteur().SurClickBoutonImprimer = [this](TFormPrev&, bool&) {
    if (FGeneration != nullptr) FGeneration->MarquerEdite();
  };
  for (TModificationFDP* f : {FModificationFDPAcompte.get(), FModificationFDPRemb.get()}) f->Feuille().FermeOp = foValider;
  TFormModificationFDP& acompte = FModificationFDPAcompte->Feuille();
  acompte.SurAffilierRubrique = [this](TCModification&, TCRubrique& Champ) {
    if (FGeneration != nullptr) FGeneration->AffilierRubrique(Champ.Code());
  };
  // The page has just written its boxes into TMP_REGROUP.
  acompte.SurFormClose = [this](TCModification&) {
    if (FGeneration == nullptr) return;
    // A failed check is shown to the user and does not prevent the table from being declared again
    // just below.
    SansException([this] { FGeneration->ControlerEcritureAcompte(); });
    // The entry's generator refreshes the temporary database: the preview reads the pages' table again after.
    TRegroupTVA::DeclarerStructure();
  };
  acompte.SurClickBoutons = [this](TCBouton& B) { SansException([this, &B] { ClickBoutonsAcompte(B.Instructions); }); };
  FModificationFDPRemb->Feuille().SurClickBoutons = [this](TCBouton& B) {
    // The instruction may hold more than "@LANCER", so it is searched for, and the whole text is
    // passed on. ExecuterActionChamp may be unset; the click then does nothing.
    if (FGeneration != nullptr && B.Instructions.find("@LANCER") != std::string::npos && TFormChoixDateCerfaTVA::ExecuterActionChamp)
      TFormChoixDateCerfaTVA::ExecuterActionChamp(*FModificationFDPRemb, B.Instructions, FGeneration->Annee());
  };
}

// Gives the generation its windows. The callbacks keep this object's address, so it must outlive
// any call the generation makes to them. Both choosers answer false when nothing was chosen.
void TApercusAcompteTVA::Brancher(TGenerationAcompteTVA& Generation) {
  Generation.AfficherPages = [this](TGenerationAcompteTVA& G) { AfficherPages(G); };
  Generation.ChoisirJournal = [this](std::string& Journal) {
    Journal = TFormChoixJournal::Choisir(FParent);
    return !Journal.empty();
  };
  Generation.ChoisirCompteTresorerie = [](std::string& Compte) {
    std::string libelle;
    // The upper bound is "512" followed by nine z, which sorts after any account made of 512 and
    // digits, such as 512100. The label is required by the call but not used; a blank account
    // counts as no choice.
    return AfficherPlanComptable("512", "512", "512" + std::string(9, 'z'), Compte, libelle) && !Trim(Compte).empty();
  };
}

void TApercusAcompteTVA::AfficherPages(TGenerationAcompteTVA& Generation) {
  // Clears FGeneration on every way out, the early return and exceptions included, so that a late
  // window event finds null and not a generation that has ended.
  struct TFin {
    TGenerationAcompteTVA*& G;
    ~TFin() { G = nullptr; }
  } fin{FGeneration};
  FGeneration = &Generation;
  const std::pair<TPrevisualisation*, const std::vector<TPageDeclarationTVA>*> apercus[] = {
      {FPrevisualisation.get(), &Generation.PagesAcompte()}, {FPrevisualisationRemb.get(), &Generation.PagesRemboursement()}};
  for (const auto& [apercu, pages] : apercus) {
    // The previews are reused, so the pages of an earlier instalment are removed first; otherwise
    // they would be shown again with the new ones. The refund's pages are queued here too but wait
    // for Rembourser.
    apercu->ViderListeEtats();
    apercu->ListeEtats().clear();
    apercu->NomEtats().clear();
    for (const TPageDeclarationTVA& page : *pages) apercu->AjouterEtat(page.Nom, page.Entree);
    apercu->ETitreEtatGED(Generation.TitreGED());
  }
  // No page of the instalment is installed in the statements folder.
  if (FPrevisualisation->ListeEtats().empty()) return;
  TRegroupTVA::DeclarerStructure();
  TFormPrev& m = FPrevisualisation->Moniteur();
  if (Generation.ImpressionAuto) {
    m.FenetreFDP = nullptr;
    // No print button is clicked in this mode, so the marking that its handler does is done here.
    Generation.MarquerEdite();
    // Printed without the choice dialog, on paper unless the caller fixed another output.
    const bool papier = FPrevisualisation->ChoixAutoImpression().Vide();
    if (papier) FPrevisualisation->ChoixAutoImpression() = TChoixUtilImpression{cuiImprimer};
    // Takes back the paper output only if it was set above; an output fixed by the caller stays.
    // Left in place, it would pass for the caller's choice at the next automatic printing.
    struct TRetour {
      TPrevisualisation& P;
      bool Papier;
      ~TRetour() {
        if (Papier) P.ChoixAutoImpression() = TChoixUtilImpression{};
      }
    } retour{*FPrevisualisation, papier};
    FPrevisualisation->Imprimer();
  } else {
    const bool saisie = !Generation.ApercuSeul;
    m.FenetreFDP = saisie ? FModificationFDPAcompte.get() : nullptr;
    // Both input pages are set or removed at each preview, since the windows still hold what the
    // previous run left in them.
    FPrevisualisationRemb->Moniteur().FenetreFDP = saisie ? FModificationFDPRemb.get() : nullptr;
    FPrevisualisation->Previsualiser();
  }
  // Read once the printing or preview call has returned, and from the instalment's preview only.
  Generation.EnregistrerDAAID(FPrevisualisation->DaaID());
}

void TApercusAcompteTVA::EvaluerDynas(TFormPrev&, TCChampDynamique& Champ) {
  TPeriodes periodes{};
  RemplirPeriodesExercices(periodes);
  RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
}

void TApercusAcompteTVA::ApresChargementEtat(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  for (int i = 0; i < liste.Count(); ++i) {
    TListeComposants& composants = liste.Elements(i).IVRE->Composants();
    // Components are numbered from 1 up to and including NbComposants(), unlike the list of states
    // above, which starts at 0.
    for (int c = 1; c <= composants.NbComposants(); ++c)
      if (auto* calcul = dynamic_cast<TCCalcul*>(composants.LComposant(c)); calcul && calcul->Code().find("REPORT=") != std::string::npos)
        calcul->SurCalculer = [](TCChampDynamique& C) {
          std::string code = C.Code();
          // Every "REPORT=" (7 characters) is removed: "REPORT=AB" reports the computed value
          // under "AB". The search restarts from the beginning each time and ends because the text
          // gets shorter at each pass.
          for (size_t p = code.find("REPORT="); p != std::string::npos; p = code.find("REPORT=")) code.erase(p, 7);
          ReporterCalculTVA(code, C.EnDecimal());
        };
  }
}

// "@LANCER" may stand anywhere in the instruction, while "@REMBOURSEMENT" must be the whole of it.
// Any other instruction is ignored.
void TApercusAcompteTVA::ClickBoutonsAcompte(const std::string& Action) {
  if (FGeneration == nullptr) return;
  if (Action.find("@LANCER") != std::string::npos) {
    if (TFormChoixDateCerfaTVA::ExecuterActionChamp)
      TFormChoixDateCerfaTVA::ExecuterActionChamp(*FModificationFDPAcompte, Action, FGeneration->Annee());
  } else if (Action == "@REMBOURSEMENT") {
    Rembourser();
  }
}

// Reached only from ClickBoutonsAcompte, which has already checked FGeneration, and under its
// SansException, so a failure here is shown to the user.
void TApercusAcompteTVA::Rembourser() {
  // The amount stays 0 when the generation names no refund box, when the page lacks that box or
  // when the box is blank; otherwise it is the value now on the instalment page.
  double montant = 0;
  if (!FGeneration->RubriqueRemb().empty())
    if (TCChampDynamique* champ = FModificationFDPAcompte->Feuille().ListeRubriques().Champ(FGeneration->RubriqueRemb()))
      montant = Trim(champ->EnChaine()).empty() ? 0 : champ->EnDecimal();
  // A refusal stops here, before any refund page is shown.
  if (!FGeneration->PreparerRemboursement(montant)) return;
  // Uses the pages AfficherPages queued; with no refund page the preparation is still done but no
  // window opens.
  if (!FPrevisualisationRemb->ListeEtats().empty()) FPrevisualisationRemb->Previsualiser();
}

}  // namespace kel
