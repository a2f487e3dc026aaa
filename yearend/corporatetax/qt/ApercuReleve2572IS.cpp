// The balance statement 2572 and its recap (see ApercuReleve2572IS.h).
#include "yearend/corporatetax/qt/ApercuReleve2572IS.h"

#include <QChar>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFichier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/addbacks/PagesCerfaIS.h"
#include "yearend/corporatetax/instalments/GenerationAcompteIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"

namespace kel {

namespace {

// Hands the field-action interpreter the sheet of the preview: every write and recalculation goes
// straight to FFDP.Feuille(), so a button's result appears in the fields the user is filling. It
// only borrows the sheet window, which is why one is built on the stack for each click.
class TFormulaireReleve2572IS : public IFormulaireChamps {
public:
  explicit TFormulaireReleve2572IS(TModificationFDP& FDP) : FFDP(FDP) {}
  void EnChaineRubrique(const std::string& Zone, const std::string& Texte) override { FFDP.Feuille().EnChaineRubrique(Zone, Texte); }
  void EnDecimalRubrique(const std::string& Zone, double Valeur) override { FFDP.Feuille().EnDecimalRubrique(Zone, Valeur, false); }
  void LancerCalculs() override { FFDP.Feuille().LancerCalculs(); }

private:
  TModificationFDP& FFDP;
};

// Takes the place of the detail editor when the program supplies no window. The interpreter needs
// an editor by reference, so a detail action ends here with a message and false instead of a null
// call.
class TSansEditeurDetailReleve2572IS : public IFenetreEditeurDetail {
public:
  bool AfficherFeuille(bool) override {
    KelMessageDlg::Afficher("La modification détaillée n'est pas disponible !", mtWarning, mbOKSeul);
    return false;
  }
};

// The layout of a statement page in the year's folder.
std::string CheminPage2572(const std::string& Page, int32_t Annee) {
  return KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(Annee) + "/" + Page);
}

// The merge keys of a page's fields.
std::vector<std::string> ClesPage2572(const std::string& Chemin) {
  TStringList rubriques;
  ListerRubriquesEtat(Chemin, rubriques, false);
  std::vector<std::string> cles;
  for (const std::string& r : rubriques) {
    // An entry "A;KEY" gives "KEY" and an entry without a semicolon is taken whole. Only the first
    // semicolon splits, so "A;B;C" gives "B;C".
    const size_t pv = r.find(';');
    cles.push_back(pv == std::string::npos ? r : r.substr(pv + 1));
  }
  return cles;
}

// Cuts at the last dot, so "page.v2.ext" gives "page.v2"; a name without a dot comes back
// unchanged.
std::string SansExtension(const std::string& Page) {
  const size_t p = Page.rfind('.');
  return p == std::string::npos ? Page : Page.substr(0, p);
}

}  // namespace

// Only wires the handlers; they run later, while Previsualiser shows the pages. Several capture
// this, so the object must stay at its address and outlive the preview it owns.
TApercuReleve2572IS::TApercuReleve2572IS()
    : FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  TPrevisualisation& p = *FPrevisualisation;
  p.FctCode = "RGIS";
  p.SetWindowState(Qt::WindowMaximized);
  p.SetZoom(67);
  p.Pagination = false;
  FModificationFDP->Feuille().FermeOp = foDemander;
  TFormPrev& m = p.Moniteur();
  m.FenetreFDP = FModificationFDP.get();
  m.AfficherMessage = false;
  m.PositionnementAutomatique = false;
  m.ModeInteraction = false;
  m.SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
    TPeriodes per{};
    // Index 0 is the current exercise and index 4 the fourth before it, read again at each
    // evaluation so that a change of exercise is followed.
    for (int i = 0; i < 5; ++i) per[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
    RemplirChampDynamiqueDossier(Champ, per, MonnaieDossier());
  };
  // The amounts the pages compute are carried into IS_BDX, inside one write block for the whole preview.
  m.SurApresChargement = [this](TFormPrev& M) {
    // Documents count from 0 but their components from 1. Only calculations whose code holds
    // "REPORT=" get the handler; the other fields of the page are never stored by it.
    for (int d = 0; d < M.ListeImpressionVRE().Count(); ++d) {
      TListeComposants& cs = M.ListeImpressionVRE().Elements(d).IVRE->Composants();
      for (int k = 1; k <= cs.NbComposants(); ++k)
        if (auto* c = dynamic_cast<TCCalcul*>(cs.LComposant(k)); c != nullptr && c->Code().find("REPORT=") != std::string::npos)
          c->SurCalculer = [](TCChampDynamique& Champ) { ReporterCalcul(Champ); };
    }
    // Opened only when none is open, so a second load within the same preview goes on in the same
    // block.
    if (!FBloc) FBloc.emplace(TBlocEcriture::SurBase(KELBdd::ObtenirBase(kAliasRevisionDossierIS), true));
  };
  // Ends the block with the print. Previsualiser then finds FBloc empty and does not end it twice.
  m.SurApresImprimerEtat = [this](TFormPrev&) {
    if (FBloc) {
      FBloc->Terminer();
      FBloc.reset();
    }
  };
  // A tick typed as "x" is stored as "X" in the field CROIX. A QChar holds one UTF-16 unit, so
  // code points from 0x10000 up are left alone rather than truncated.
  FModificationFDP->Feuille().SurCaseKeyPress = [](TCChampDynamique& Champ, char32_t& Touche) {
    auto* r = dynamic_cast<TCRubrique*>(&Champ);
    if (r != nullptr && r->CleDeFusion() == "CROIX" && Touche < 0x10000) Touche = QChar(static_cast<char16_t>(Touche)).toUpper().unicode();
  };
  // The adapters are locals and Bouton is captured by reference, so the action has to finish
  // before this handler returns. FAnnee is the year of the pages last given to Previsualiser.
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& Bouton) {
    ExecuterActionFenetre([this, &Bouton] {
      TFormulaireReleve2572IS formulaire(*FModificationFDP);
      TSansEditeurDetailReleve2572IS sansEditeur;
      IFenetreEditeurDetail* fenetre = FenetreEditeurDetailIS() ? FenetreEditeurDetailIS()() : nullptr;
      ExecuterActionChamp(formulaire, fenetre != nullptr ? *fenetre : sansEditeur, Bouton.Instructions, FAnnee, 0);
    });
  };
}

// Defined here because the owned preview types are only forward-declared in the header, and
// unique_ptr needs them complete to delete them.
TApercuReleve2572IS::~TApercuReleve2572IS() = default;

// "REPORT=IB_TEXTE;ABC" stores the field's text under ABC, "REPORT=ABC" its number in IB_VALEUR. A
// column name other than IB_TEXTE also falls back to IB_VALEUR.
void TApercuReleve2572IS::ReporterCalcul(TCChampDynamique& Champ) {
  std::string code = Champ.Code();
  for (size_t p = code.find("REPORT="); p != std::string::npos; p = code.find("REPORT=")) code.erase(p, 7);
  std::string colonne = "IB_VALEUR", cle = Trim(code);
  if (const size_t pv = cle.find(';'); pv != std::string::npos) {
    const std::string c = UpperCase(Trim(cle.substr(0, pv)));
    if (c == "IB_TEXTE") colonne = c;
    cle = Trim(cle.substr(pv + 1));
  }
  // A code such as "REPORT=" or "REPORT=IB_TEXTE;" names no key, so nothing is created or stored.
  if (cle.empty()) return;
  const std::string valeur = colonne == "IB_TEXTE" ? Champ.EnChaine() : FloatToStr(Champ.EnDecimal());
  // Comes before the comparison, so the key exists even when its value turns out unchanged.
  InitialiserClesIS_BDX({cle});
  if (colonne == "IB_VALEUR") {
    double ancien = 0;
    std::string t = Trim(LireValeurTexteIS_BDX(cle));
    // The stored text may carry a decimal comma: "12,50" is compared as 12.5 and a field worth
    // 12.5 is not rewritten. A blank or unreadable text counts as changed, so even a zero is then
    // written.
    for (char& ch : t)
      if (ch == ',') ch = '.';
    if (!t.empty() && TryStrToFloat(t, ancien) && ancien == Champ.EnDecimal()) return;
  } else if (LireTexteIS_BDX(cle) == valeur) {
    return;
  }
  EcrireCleIS_BDX(cle, colonne, valeur);
}

void TApercuReleve2572IS::Previsualiser(const std::vector<std::string>& Pages, const std::string& Titre, int32_t Annee) {
  // Set before the preview opens, since the page buttons read it.
  FAnnee = Annee;
  TPrevisualisation& p = *FPrevisualisation;
  p.MasqueDocument.AjouterCodeValeur("TITRE", Titre);
  // The preview object serves every call, so its three lists are emptied first; pages of the
  // previous statement would otherwise stay among the new ones.
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  for (const std::string& page : Pages) p.AjouterEtat(SansExtension(page), CheminPage2572(page, Annee) + ";DB_D_REVISION;IS_BDX");
  try {
    p.Previsualiser();
  } catch (...) {
    FBloc.reset();  // cancelled with the failure
    throw;
  }
  // However the preview ended, what the pages carried is kept.
  if (FBloc) {
    FBloc->Terminer();
    FBloc.reset();
  }
}

// Nothing is written before the user's OK. The order matters: page keys, computed values, credits,
// preview, checks, then instalments, each step working on what the former stored.
bool TApercuReleve2572IS::Calculer(const TDonneesIS& Donnees, const TResultatIS& Resultat, TBaremeCalculIS Bareme) {
  if (KelMessageDlg::Afficher("ATTENTION, en lançant le calcul du relevé de solde IS vous allez le calculer pour l'exercice en cours "
                              "et mettre à jour les données pour les prochains acomptes !",
                              mtWarning, mbOKCancel) != mrOk)
    return false;
  const int32_t annee = AnneeReleve2572(Now());
  const std::vector<std::string> pages = PagesReleve2572(annee);
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(kAliasRevisionDossierIS), true);
    // The keys of all pages are set up before any value is written, in the same block, so a
    // failure between the two does not end the block normally.
    for (const std::string& page : pages) InitialiserClesIS_BDX(ClesPage2572(CheminPage2572(page, annee)));
    EcrireClesCentreImpots2572();
    EcrireClesCalcul2572(Donnees, Resultat, annee, Bareme);
    bloc.Terminer();
  }
  // Runs between the two blocks, once the computed keys are stored; the second block then writes
  // the credits.
  CalculerCredits2572();
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(kAliasRevisionDossierIS), true);
    EcrireClesCredits2572();
    bloc.Terminer();
  }
  // No block of this method is open here, as the preview opens and ends its own.
  Previsualiser(pages, "Relevé solde IS 2572", annee);
  // The year 2014 itself skips these checks. The block ends before the message is shown, so what
  // the checks wrote is kept even when false is returned and the instalment rows are left
  // untouched.
  if (annee > 2014) {
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(kAliasRevisionDossierIS), true);
    const std::string message = ApresApercu2572(annee);
    bloc.Terminer();
    if (!message.empty()) {
      KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
      return false;
    }
  }
  // The firm's rows of the next exercise's instalments, once the statement is stored.
  TGenerationAcompteIS acomptes(false);
  acomptes.GenererLigne2572ModuleDecla();
  return true;
}

// Computes no tax: it sets up the recap page's keys and rewrites those of the tax office, and the
// other amounts shown are the ones IS_BDX already holds.
void TApercuReleve2572IS::Recapitulatif() {
  const int32_t annee = AnneeReleve2572(Now());
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(kAliasRevisionDossierIS), true);
    InitialiserClesIS_BDX(ClesPage2572(CheminPage2572(PageRecap2572, annee)));
    bloc.Terminer();
  }
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase(kAliasRevisionDossierIS), true);
    EcrireClesCentreImpots2572();
    bloc.Terminer();
  }
  Previsualiser({PageRecap2572}, "Relevé solde IS 2572R", annee);
}

}  // namespace kel
