// The tax-credit forms of the corporate-tax window (see ApercuCreditsIS.h).
#include "yearend/corporatetax/qt/ApercuCreditsIS.h"

#include <cmath>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_DonneesEtat.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/addbacks/PagesCerfaIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/qt/FeuilleCerfaIS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"

namespace kel {

namespace {

// Exercises N to N-4.
TPeriodes PeriodesExercicesCreditsIS() {
  // Slot i holds exercise N-i: slot 0 is the current exercise and slot 4 is N-4. The
  // value-initialised array leaves slots past the fifth, if there are some, empty.
  TPeriodes p{};
  for (int i = 0; i < 5; ++i) p[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  return p;
}

// Exercise start and period end (the revision date, else the exercise end).
TPeriode PeriodeNCreditsIS() { return {DebutExercice(), DateRevision() == 0 ? FinExercice() : DateRevision()}; }

}  // namespace

// Both window pairs exist before the handlers are attached, because the handlers capture
// references to them and to this object. The object must therefore keep its address, which the
// deleted copy operations in the header guarantee.
TApercuCreditsIS::TApercuCreditsIS()
    : FPrevisualisation2079(std::make_unique<TPrevisualisation>()), FPrevisualisation2069RCI(std::make_unique<TPrevisualisation>()),
      FModificationFDP2079(std::make_unique<TModificationFDP>()), FModificationFDP2069RCI(std::make_unique<TModificationFDP>()) {
  PreparerPrevisualisation(*FPrevisualisation2079, *FModificationFDP2079, true);
  PreparerPrevisualisation(*FPrevisualisation2069RCI, *FModificationFDP2069RCI, false);
}

// Defined here because the header only forward-declares the window classes, and unique_ptr needs
// their complete types to delete them.
TApercuCreditsIS::~TApercuCreditsIS() = default;

// Credit selects between the two previews: true for the credit forms (2079), false for the
// 2069-RCI summary. It decides the zoom, the table written to, the periods, and the year and date
// given to the buttons.
void TApercuCreditsIS::PreparerPrevisualisation(TPrevisualisation& P, TModificationFDP& FDP, bool Credit) {
  P.FctCode = "RGIS";
  P.SetWindowState(Qt::WindowMaximized);
  P.SetZoom(Credit ? 67 : 100);
  P.Pagination = false;
  FDP.Feuille().FermeOp = foDemander;
  TFormPrev& m = P.Moniteur();
  m.FenetreFDP = &FDP;
  m.AfficherMessage = false;
  m.PositionnementAutomatique = false;
  m.ModeInteraction = false;
  m.SurApresChargement = RetirerMarquesEditeurIS;
  // The bounds test comes first because the report number can lie outside the list. Reports whose
  // FDP() is true do without the VRE index; the others use it.
  m.SurApresChargementEtat = [](TFormPrev& M) {
    const int n = M.NumeroEtat();
    if (n < 0 || n >= M.ListeImpressionVRE().Count()) return;
    TImpressionVRE& e = *M.ListeImpressionVRE().Elements(n).IVRE;
    e.UtiliseVREIndex = !e.FDP();
  };
  // Detail data is loaded just before each page prints, because the detail pages share one table
  // that has to hold the rows of the page being printed.
  m.SurAvantImprimerEtat = [this](TFormPrev& M) { ExecuterActionFenetre([this, &M] { ChargerPageDetail(M); }); };
  m.SurEvaluerDynas = [this, Credit](TFormPrev& M, TCChampDynamique& Champ) {
    if (Champ.Code() == "MILLESIME") {
      Champ.SetEnChaine(MillesimeCerfaIS());
    } else if (Champ.Code() == "TITRE") {
      // The report number indexes the names given to AjouterEtat, so each page shows its own
      // title. A number out of range gives an empty title.
      const int i = M.NumeroEtat();
      Champ.SetEnChaine(i >= 0 && static_cast<size_t>(i) < M.NomEtats.size() ? M.NomEtats[static_cast<size_t>(i)] : std::string());
    } else if (Credit && Champ.Code() == "MILLESIME_M1") {
      // The form year before the selected one: 2023 when the forms are those of 2024. On the
      // summary this code falls through to the general dossier fields.
      Champ.SetEnChaine(std::to_string(NumeroMillesimeCerfaIS() - 1));
    } else {
      // The credit forms use FPeriode2079 as it stands at evaluation time. The summary recomputes
      // N to N-4 here instead of using FPer, where only slot 0 is filled.
      RemplirChampDynamiqueDossier(Champ, Credit ? FPeriode2079 : PeriodesExercicesCreditsIS(), MonnaieDossier());
    }
  };
  if (Credit)
    m.SurRefsNonTrouvees = [](const std::string& Reference) -> double {
      // A reference the page cannot resolve is evaluated as a booklet condition and reduced to 1
      // (non-zero) or 0. An EGestion error counts as 0, so a condition that cannot be evaluated
      // does not stop the page.
      try {
        return TGenerationES::EvaluerConditionPlaquette(Reference, NumeroMillesimeCerfaIS()) != Currency() ? 1 : 0;
      } catch (const EGestion&) {
        return 0;
      }
    };
  FDP.Feuille().SurClickBoutons = [&FDP, Credit](TCBouton& Bouton) {
    ExecuterActionFenetre([&FDP, &Bouton, Credit] {
      TFormulaireFeuilleIS formulaire(FDP);
      TSansEditeurDetailIS sansEditeur;
      IFenetreEditeurDetail* fenetre = FenetreEditeurDetailIS() ? FenetreEditeurDetailIS()() : nullptr;
      ExecuterActionChamp(formulaire, fenetre != nullptr ? *fenetre : sansEditeur, Bouton.Instructions,
                          Credit ? NumeroMillesimeCerfaIS() : AnneeReleve2572(Now()), Credit ? FinExercice() : TDateTime(0));
    });
  };
  // The periods are read through this when the event fires, not copied when the handler is set.
  // GenererEtats2079 and Ouvrir2069RCI replace them at each opening, and a copy taken here would
  // stay empty.
  FDP.Feuille().SurRafraichissement = [this, &FDP, Credit](TCModification&) {
    ExecuterActionFenetre([this, &FDP, Credit] {
      EnregistrerRubriquesModifiees(FDP, Credit ? TableCreditsIS : Table2069RCI, Credit ? FPeriode2079 : FPer);
    });
  };
}

// Writes back the merge fields the user changed, one record per field, dated at the end of period
// 0. Component positions run from 1 to NbComposants() inclusive.
void TApercuCreditsIS::EnregistrerRubriquesModifiees(TModificationFDP& FDP, const std::string& Table, const TPeriodes& Periodes) {
  // The refresh handler passes a reference to a member of this object. The copy keeps one closing
  // date for the whole loop even if that member changes meanwhile.
  const TPeriodes periodeTraiter = Periodes;
  TListeComposants& rubriques = FDP.Feuille().ListeRubriques();
  for (int i = 1; i <= rubriques.NbComposants(); ++i) {
    auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i));
    if (r == nullptr || !r->Modifie()) continue;
    Currency nombre;
    // A TEXTE field is stored by its string alone and its amount stays zero; other fields also
    // carry their decimal value. The comparison ignores case.
    if (UpperCase(r->ChampDeFusion()) != "TEXTE") nombre = Currency::DepuisDouble(r->EnDecimal());
    EnregistrerChampCreditIS(Table, r->CleDeFusion(), r->ChampDeFusion(), r->EnChaine(), nombre, periodeTraiter[0].Fin);
  }
}

// Fills the detail table for the page about to print. List entries read "path;DB_TEMP;table", and
// only those ending in the detail table's name are handled; other pages return without touching
// the database.
void TApercuCreditsIS::ChargerPageDetail(TFormPrev& Moniteur) {
  const int n = Moniteur.NumeroEtat();
  if (n < 0 || static_cast<size_t>(n) >= Moniteur.ListeEtats.size()) return;
  const std::string& entree = Moniteur.ListeEtats[static_cast<size_t>(n)];
  const std::string suffixe = std::string(";") + TableDetailCreditsIS;
  // The length test must come first: on an entry shorter than the suffix, the unsigned subtraction
  // would wrap round.
  if (entree.size() < suffixe.size() || entree.compare(entree.size() - suffixe.size(), suffixe.size(), suffixe) != 0) return;
  const std::string page = entree.substr(0, entree.find(';'));
  std::string structure;
  // The table is dropped before the import so that rows of the previously printed detail page do
  // not remain. It is declared again afterwards with its key, since it has just been rebuilt.
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), TableDetailCreditsIS);
  ImporterDonneesEtat(DataModuleBDDCommun().DatabaseTEMP(), CheminFichierDetail(page, true, NumeroMillesimeCerfaIS(), 0),
                      TableDetailCreditsIS, structure);
  DeclarerTableTempPlaquette(TableDetailCreditsIS, "VRE_NUM");
}

// Computes and previews the pages already in the preview's list, so OuvrirCredit must fill that
// list first. The groupings of the listed pages go into one table, from which the credit's amounts
// are read once this returns.
void TApercuCreditsIS::GenererEtats2079() {
  TPrevisualisation& p = *FPrevisualisation2079;
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), TableCreditsIS);
  // Reset first, so that only N and N-1 are filled, whatever the previous opening left.
  FPeriode2079 = {};
  FPeriode2079[0] = PeriodeNCreditsIS();
  FPeriode2079[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  TGenerationES es(true);
  es.FNomTable = TableCreditsIS;
  es.SetPeriodes(FPeriode2079);
  RenseignerMereIS(FPeriode2079[0].Fin);
  for (const std::string& entree : p.ListeEtats()) AjouterRegroupementsPageIS(entree.substr(0, entree.find(';')), es.FListeRegroup);
  es.FMillesime = NumeroMillesimeCerfaIS();
  es.Executer();
  DeclarerTableTempPlaquette(TableCreditsIS, "REG_CODE");
  p.Previsualiser();
}

void TApercuCreditsIS::OuvrirCredit(TCreditIS Credit) {
  const TFormulaireCreditIS f = FormulaireCreditIS(Credit, MillesimeCerfaIS(), EstMereGroupe());
  try {
    if (f.IdentiteFiliale) RenseignerFilialeIS();
    TPrevisualisation& p = *FPrevisualisation2079;
    p.MasqueDocument.AjouterCodeValeur("TITRE", f.Titre);
    p.ViderListeEtats();
    p.ListeEtats().clear();
    p.NomEtats().clear();
    // Set only for forms that ask for it; for the others the previous value stays. It must precede
    // the generation below.
    if (f.FixeEtatRecup) CodeEtatRecupIS() = f.EtatRecup;
    for (const TPageCreditIS& page : f.Pages) p.AjouterEtat(NomPageCreditIS(page), CheminPageCerfaIS(page.Fichier) + ";DB_TEMP;" + page.Table);
    GenererEtats2079();
    // The carry-back has its own processing, which calls SurEcritures itself where it applies;
    // hence the early return.
    if (Credit == TCreditIS::cr2039SD) {
      TraiterReportArriere();
      return;
    }
    // A form without definitions, such as an annex, skips the loop and is only previewed.
    for (const TDefinitionCreditIS& d : DefinitionsCreditIS(Credit, MillesimeCerfaIS())) TraiterCredit(d, Credit == TCreditIS::cr2079CICE);
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
  }
  // Outside the try block, so the window is notified even after a reported error.
  // GenererEcritureCredit may already have notified it, so the callback must bear repeated calls.
  if (SurEcritures) SurEcritures();
}

void TApercuCreditsIS::Ouvrir2069RCI() {
  try {
    KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), Table2069RCI);
    const TFormulaireCreditIS f = Formulaire2069RCI(MillesimeCerfaIS());
    TPrevisualisation& p = *FPrevisualisation2069RCI;
    p.MasqueDocument.AjouterCodeValeur("TITRE", f.Titre);
    p.ViderListeEtats();
    p.ListeEtats().clear();
    p.NomEtats().clear();
    for (size_t i = 0; i < f.Pages.size(); ++i)
      p.AjouterEtat(i == 0 ? f.Titre : NomPageCreditIS(f.Pages[i]), CheminPageCerfaIS(f.Pages[i].Fichier) + ";DB_TEMP;" + f.Pages[i].Table);
    FPer = {};
    FPer[0] = PeriodeNCreditsIS();
    TGenerationES es(true);
    es.FNomTable = Table2069RCI;
    es.SetPeriodes(FPer);
    RenseignerFilialeIS();
    // Only the first page's groupings are computed, so the form needs at least one page.
    AjouterRegroupementsPageIS(CheminPageCerfaIS(f.Pages.front().Fichier), es.FListeRegroup);
    es.FMillesime = NumeroMillesimeCerfaIS();
    es.Executer();
    DeclarerTableTempPlaquette(Table2069RCI, "REG_CODE");
    p.Previsualiser();
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
  }
}

bool TApercuCreditsIS::GenererEcritureCredit(const TDefinitionCreditIS& Definition, Currency Montant, bool AvecReport) {
  TGenererEcritureAssistant gen;
  std::string refus;
  if (!PreparerEcritureCreditIS(gen, Definition, Montant, AvecReport, refus)) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return false;
  }
  // The entry's number is looked up by reference before and after the preview, a negative number
  // meaning none. From -1 to 12 an entry was generated; 12 both times means the user left without
  // generating.
  const int32_t avant = ChercherEcritureParReference(Definition.Reference, true);
  gen.Previsualiser();
  const int32_t apres = ChercherEcritureParReference(Definition.Reference, true);
  const bool generee = apres >= 0 && apres != avant;
  if (generee && RegimeFiscalDossier() == "RS") EcrireDetail2033BIS(Definition, Montant);
  if (SurEcritures) SurEcritures();
  return generee;
}

void TApercuCreditsIS::TraiterCredit(const TDefinitionCreditIS& Definition, bool Cice) {
  const Currency montant = MontantCreditIS(Definition);
  // A copy, because the CICE case below narrows the list.
  std::vector<int> ensembles = Definition.Ensembles;
  // Only taxation 'S' books an entry: a zero credit deletes the existing one, another amount opens
  // the entry preview. Other taxations go straight to the 2069-RCI lines.
  if (ImpositionDossier() == 'S') {
    if (montant == Currency()) {
      SupprimerEcrituresCreditIS(Definition.Reference);
      if (Cice) {
        // The CICE's set 1 line is freed with its entry.
        AlimenterLigne2069RCI(1, Definition.Code, true, Currency());
        // Set 1 has just been cleared, so only set 3 is left for the loop below.
        ensembles = {3};
      }
    } else {
      GenererEcritureCredit(Definition, montant, false);
    }
  }
  // A set with no free line gives a warning, and the loop goes on with the next set.
  for (int e : ensembles)
    if (!AlimenterLigne2069RCI(e, Definition.Code, false, montant))
      KelMessageDlg::Afficher(Format("Le crédit \"%s\" n'a pas pu être reporté sur le 2069RCI : toutes les lignes sont occupées.",
                                     Definition.Libelle),
                              mtWarning, mbOKSeul);
}

void TApercuCreditsIS::TraiterReportArriere() {
  if (ImpositionDossier() != 'S') return;
  const TDefinitionCreditIS d = DefinitionsCreditIS(TCreditIS::cr2039SD, MillesimeCerfaIS()).front();
  const Currency montant = MontantRegroupementIS(TableCreditsIS, "039_TOTCRE", false);
  const Currency mdrarr = MontantRegroupementIS(TableCreditsIS, "039_MDRARR", true);
  const bool rs = RegimeFiscalDossier() == "RS";
  if (montant == Currency()) {
    SupprimerEcrituresCreditIS(d.Reference);
    if (!rs)
      EcrireDetailCerfaIS(FichierDetailCerfaIS("2058A"), "XG", "2058A", Currency(), d.Libelle, d.Code);
    else
      EcrireDetailCerfaIS(FichierDetailCerfaIS("2033B"), "350", "2033B", Currency(), d.Libelle, d.Code);
    KelMessageDlg::Afficher(EstMereGroupe() ? "Génération du montant sur le 2058RG en \"HE\" terminé !"
                                              : "Suppression de l'écriture \"report en arrière de déficit\" effectuée !",
                            mtWarning, mbOKSeul);
  } else {
    GenererEcritureCredit(d, montant, true);
    // Regime RS is not handled here, because GenererEcritureCredit writes its 2033-B detail once
    // the entry is generated.
    if (RegimeFiscalDossier() == "RN") EcrireDetailCerfaIS(FichierDetailCerfaIS("2058A"), "XG", "2058A", montant, d.Libelle, d.Code);
  }
  // Written in both branches, so a zero replaces an amount from an earlier run.
  EcrireValeurExtraComptable("BIC_2058A_ZL", false, mdrarr);
  if (SurEcritures) SurEcritures();
}

}  // namespace kel
