// The AI assistant's booklet printed over the statements' layouts (see U_GenerationPlaquetteAssistant.h).
#include "booklet/qt/U_GenerationPlaquetteAssistant.h"

#include <algorithm>
#include "dossier/DataModuleBDDCommun.h"

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/qt/U_PlaquetteTexteIA.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ChampsDynamiques.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {

namespace {

// The file name of a layout path however its folders are written.
std::string NomFichierSeul(const std::string& Chemin) {
  // Both separators are searched, whatever the platform: "a\b/c.vre" gives "c.vre". A path without
  // a separator is returned whole, and one ending in a separator gives an empty name.
  const size_t p = Chemin.find_last_of("\\/");
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}

}  // namespace

TGenerationPlaquetteIA::TGenerationPlaquetteIA(const std::string& CheminFichierPlaquette,
                                               TTypeFichier TypeFichierPlaquette, const std::string& CheminFichierNotes)
    : FPrevisualisation(std::make_unique<TCustomPrevisualisation>()),
      FGenerationES(std::make_unique<TGenerationES>(true)),
      FGenerationED(std::make_unique<TGenerationED>("TMP_ED")),
      FTypeFichier(TypeFichierPlaquette),
      FFichierPDF(CheminFichierPlaquette),
      FFichierNotes(CheminFichierNotes) {
  FGenerationES->SetAfficherProgression(false);
  FPrevisualisation->SetAfficherProgression(false);
  // The four hooks capture this object, which owns the preview. They must be in place before
  // Generer starts printing, and the object must not move while they can be called.
  TFormPrev& m = FPrevisualisation->Moniteur();
  m.SurAvantImprimerEtat = [this](TFormPrev& M) { PrevisualisationSurAvantImprimerEtat(M); };
  m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { PrevisualisationSurEvaluerDynas(M, C); };
  m.SurApresChargement = [this](TFormPrev& M) { PrevisualisationSurApresChargement(M); };
  m.SurApresChargementEtat = [this](TFormPrev& M) { PrevisualisationSurApresChargementEtat(M); };
}

// Defined here, where the included headers make the types held by the unique_ptr members complete.
TGenerationPlaquetteIA::~TGenerationPlaquetteIA() = default;

void TGenerationPlaquetteIA::GenererNotes() { GenererNotesIA(FFichierNotes); }

void TGenerationPlaquetteIA::GenererPlaquetteIA() {
  IImprimantePDF* pdf = ObtenirImprimantePDF(nullptr);
  // Tested before the file name is touched, so a failure here leaves the printer's settings
  // unchanged.
  if (!pdf) throw EGestion("Canvas non défini pour cette destination !");
  struct TRetour {
    IImprimantePDF* Pdf;
    // The destructor also runs when Generer throws, so later printing through this shared printer
    // does not write over the booklet.
    ~TRetour() { Pdf->DefinirNomFichier(KELChemin::GetCheminTempUtilisateur() + "/defaut.pdf"); }
  } retour{pdf};
  TReglagesPlaquetteIA reglages;
  pdf->DefinirNomFichier(FFichierPDF);
  Generer();
}

void TGenerationPlaquetteIA::Generer() {
  const TStringList etats = EtatsPlaquetteIA(PlanReferenceDossier());
  const bool npc = DossierSousNPC();
  TGenerationES& es = *FGenerationES;
  // The same table name is written into the preview's entries below and declared before printing;
  // the three must agree.
  es.FNomTable = "TMP_REGROUP";
  es.SetPeriodes(PeriodesPlaquetteIA(DatePassageRevision()));
  es.SetMonnaie('E');
  es.CreationTableBalArc()->CollectifsCF = true;
  es.CreationTableBalArc()->DetailCollectifsCF = true;
  // The list is gathered statement by statement below, so the groupings of an earlier generation
  // are removed first.
  es.FListeRegroup.clear();
  FGenerationED->SetGenerationES(&es);
  FGenerationED->FAnonymiser = true;

  TCustomPrevisualisation& p = *FPrevisualisation;
  p.Pagination = true;
  p.ChoixAutoImpression() = {cuiPDF};
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  // This list runs parallel to the preview's statements: the hooks look up an entry by the
  // statement's number.
  FListeCodesEtats.clear();
  // Every statement is found before anything is computed: a missing one stops the generation.
  for (const std::string& code : etats) {
    TKELTable& t = *TrouverTableEtatVerifiee(code, false);
    // The table's address tells a delivered statement from one of the firm's own, and the
    // groupings are then listed from the matching base.
    const bool standard = &t == DataModuleBDDPlaq().TableEtatVR();
    const std::string vreNpc = t.FieldByName("ETA_VRE_NPC").AsString();
    // The NPC layout is used only when the dossier is under that plan and the statement has one;
    // otherwise the ordinary layout serves.
    const std::string vre = npc && !vreNpc.empty() ? vreNpc : t.FieldByName("ETA_VRE").AsString();
    // Only the file name of the stored path is kept, and the folder comes from the common
    // settings.
    const std::string fichier = plaquette::Joindre(ParametrageCommun().RepEtat, NomFichierSeul(vre));
    const bool detail = t.FieldByName("ETA_DETAIL").AsBoolean();
    if (detail) {
      FListeCodesEtats.push_back(code);
      ListeRegroupementsEtat(code, es.FListeRegroup, standard, npc);
    } else {
      // The empty code holds the place of a statement without detail: detail, plain, detail gives
      // {"A", "", "C"}. Without it, the third statement would be looked up at the wrong position.
      FListeCodesEtats.emplace_back();
      bool initialise = false;
      int32_t indice = 0;
      // An index that is not a number counts as 0.
      if (!TryStrToInt(t.FieldByName("ETA_INDICE").AsString(), indice)) indice = 0;
      LancerLiaisonExcelRegroupements(fichier, es.FListeRegroup, indice, "", "", nullptr, initialise, nullptr);
    }
    // Each entry reads file, base, table, separated by semicolons. Detail statements all print
    // from the one "TMP_ED", the others from "TMP_REGROUP".
    p.ListeEtats().push_back(fichier + ";DB_TEMP;" + (detail ? "TMP_ED" : "TMP_REGROUP"));
    p.NomEtats().push_back(t.FieldByName("ETA_LIB").AsString());
  }
  // Run once, after the loop, so that a single computation covers the groupings of all the
  // statements.
  es.Executer();
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
  DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
  // A failed printing stops here, before the text conversion and the notes.
  if (!p.Imprimer()) throw EGestion("Aucun état de la plaquette n'a pu être imprimé !");
  // The text is made from the file just printed, so this has to follow the printing.
  if (FTypeFichier == tfTXT)
    ConvertirPlaquetteEnTexte(FFichierPDF, EnteteTextePlaquetteIA(DebutExercice(), FinExercice(), DatePassageRevision()));
  GenererNotes();
}

void TGenerationPlaquetteIA::PrevisualisationSurAvantImprimerEtat(TFormPrev& Moniteur) {
  const size_t n = static_cast<size_t>(Moniteur.NumeroEtat());
  // A negative number becomes a very large one through the cast and fails the range test too. An
  // empty code marks a statement without detail, which needs nothing more than the groupings
  // already computed.
  if (n >= FListeCodesEtats.size() || FListeCodesEtats[n].empty()) return;
  const std::string& code = FListeCodesEtats[n];
  TGenerationED& ed = *FGenerationED;
  PreparerGenerationEtatDetail(ed, code, DossierSousNPC());
  ed.FNbAnnees = 3;
  // The detail is computed here rather than in Generer because the detail statements share one
  // table: each fills it just before its own printing.
  ed.Executer();
  DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
}

void TGenerationPlaquetteIA::PrevisualisationSurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Champ) {
  const std::string& code = Champ.Code();
  // These fields print as empty text. The comparison on seven characters takes in every code that
  // begins with "ANA_LIB", whatever follows.
  if (code == "CAB_NOM" || code == "MISSION" || code == "CODE_REGROUP" || code.compare(0, 7, "ANA_LIB") == 0 ||
      code == "CONTROLE_FAUX_1" || code == "CONTROLE_FAUX_2") {
    Champ.SetEnChaine("");
  } else if (code == "TITRE") {
    // The title is the statement's label, stored in Generer in the same order as the statements. A
    // number out of range gives an empty title.
    const size_t n = static_cast<size_t>(Moniteur.NumeroEtat());
    Champ.SetEnChaine(n < Moniteur.NomEtats.size() ? Moniteur.NomEtats[n] : std::string());
  } else {
    RemplirChampDynamiqueDossier(Champ, FGenerationES->Periodes(), FGenerationES->Monnaie());
  }
}

void TGenerationPlaquetteIA::PrevisualisationSurApresChargement(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  for (int i = 0; i < liste.Count(); ++i) {
    TImpressionVRE& e = *liste.Elements(i).IVRE;
    e.SetTypeChampsVivants(tcvCts);
    TListeComposants& vivants = e.ComposantsVivants();
    if (FTypeFichier == tfTXT) {
      // The layout's own captions would repeat the statement's frame on every page of the text.
      TListeComposants& tous = e.Composants();
      // Components are numbered from 1, and the smaller of the two counts keeps the loop within
      // the full list.
      const int n = std::min(vivants.NbComposants(), tous.NbComposants());
      for (int j = 1; j <= n; ++j) {
        TCComposant* c = tous.LComposant(j);
        // The type is tested before the static_cast, which checks nothing itself. A booklet kept
        // as PDF skips this block and retains its captions.
        if (c->GetTypeEnreg() == teLabel || c->GetTypeEnreg() == teLabelCourt)
          static_cast<TCLabel*>(c)->Caption.clear();
      }
    }
    for (int j = 1; j <= vivants.NbComposants(); ++j)
      if (auto* calcul = dynamic_cast<TCCalcul*>(vivants.LComposant(j))) {
        const std::string& code = calcul->Code();
        if (code == "CTRL_P" || code == "CTRL_P1" || code == "CTRL_C" || code == "CTRL_C1" || code == "AUCUN_CODE")
          calcul->TypeChamp = ktcPersonnalise;
      }
  }
}

void TGenerationPlaquetteIA::PrevisualisationSurApresChargementEtat(TFormPrev& Moniteur) {
  TImpressionVRE& e = *Moniteur.ListeImpressionVRE().Elements(Moniteur.NumeroEtat()).IVRE;
  // Only the statement at the current number is set, and its index is used exactly when FDP() is
  // false.
  e.UtiliseVREIndex = !e.FDP();
}

}  // namespace kel
