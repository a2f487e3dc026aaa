/*
 * Runs a page preview whose behaviour is wired once in the constructor and whose data is set up at
 * each call of Previsualiser. That call stores the repeat index and form year, which the callbacks
 * read when they run, then lists the pages with their groupings, computes these into TMP_REGROUP
 * and opens the preview. Boxes edited on a page travel the other way: their values are saved, and
 * the page's calculations are passed back to the same generation object that filled the table.
 */
#include "yearend/partners/qt/Apercu2072.h"

#include <memory>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "data/KELBdd.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/Liens2072.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

// The callbacks capture this and read FIndice and FMillesime when they run, so they need no
// rewiring between two previews.
TApercu2072::TApercu2072()
    : FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()),
      FGenerationES(std::make_unique<TGenerationES>(true)) {
  // Maximised, the pages numbered but the first document's, filed under the booklet's function; a modified page is
  // validated when its window closes.
  FPrevisualisation->Pagination = true;
  FPrevisualisation->SetWindowState(Qt::WindowMaximized);
  FPrevisualisation->FctCode = "QGEN";
  FModificationFDP->Feuille().FermeOp = foValider;
  TFormPrev& m = FPrevisualisation->Moniteur();
  m.NumPremierEtatPagine = 1;
  m.AfficherMessage = false;
  m.FenetreFDP = FModificationFDP.get();
  // The boxes typed into become the extra-accounting values of their groupings (the ones written before a missing
  // grouping stay); then the page's dynamic calculations reach the groupings computed after them.
  FModificationFDP->Feuille().SurRafraichissement = [this](TCModification& Feuille) {
    std::vector<std::string> cles;
    TListeComposants& rubriques = Feuille.ListeRubriques();
    // Component lists count from 1, so the last index is NbComposants itself. Components that are
    // not boxes fail the cast and are passed over.
    for (int i = 1; i <= rubriques.NbComposants(); ++i)
      if (auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i)); r != nullptr && r->Modifie()) cles.push_back(r->CleDeFusion());
    ExecuterActionFenetre([this, &cles, &Feuille] {
      EnregistrerChampsModifies2072(cles);
      TListeComposants& calculs = Feuille.ListeCalculDynas();
      for (int i = 1; i <= calculs.NbComposants(); ++i)
        if (auto* c = dynamic_cast<TCCalculDyna*>(calculs.LComposant(i)))
          FGenerationES->MAJRegroupCalc(c->ChampDeReponse() + ";" + c->CleDeFusion(), false, Currency::DepuisDouble(c->EnDecimal()));
    });
  };
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& Bouton) {
    // The text is copied first, so the action keeps its instructions whatever it does to the
    // page's buttons.
    const std::string instructions = Bouton.Instructions;
    ExecuterActionFenetre([this, &instructions] { ExecuterActionChamp(*FModificationFDP, instructions, FMillesime, 0); });
  };
  // A detail page's file of the year and the index, in the detail editor before the page prints.
  m.SurAvantImprimerEtat = [this](TFormPrev& M) {
    ExecuterActionFenetre([this, &M] {
      const int n = M.NumeroEtat();
      // A statement number outside the list leaves the detail editor untouched.
      if (n < 0 || static_cast<size_t>(n) >= M.ListeEtats.size()) return;
      std::string layout = M.ListeEtats[static_cast<size_t>(n)];
      // Entries have the form Previsualiser gives them: "rep/2024/P_DET;DB_TEMP;TMP_ED" is cut to
      // "rep/2024/P_DET".
      layout = layout.substr(0, layout.find(';'));
      const size_t dossier = layout.find_last_of("\\/");
      // The "_DET" mark is looked for in the file name alone, whatever its case, so a folder
      // containing it does not make a page a detail page.
      if (UpperCase(dossier == std::string::npos ? layout : layout.substr(dossier + 1)).find("_DET") == std::string::npos) return;
      TFormModifEtatDetail& detail = FormModifEtatDetail();
      detail.Editeur().FMillesime = FMillesime;
      detail.Editeur().FIndiceEtaCode = FIndice;
      detail.Charger(CheminFichierDetail(layout, true, FMillesime, FIndice));
      // Loading reads the temporary database's structure again: both tables the pages read are declared anew.
      DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
      DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
    });
  };
  m.SurApresChargementEtat = [this](TFormPrev& M) {
    // The last loaded page is the one numbered; an empty list gives -1 and nothing is done.
    const int n = M.ListeImpressionVRE().Count() - 1;
    if (n >= 0) IndicerChampsRepetables(*M.ListeImpressionVRE().Elements(n).IVRE, FIndice);
  };
  m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& Champ) {
    if (Champ.Code() == "#") Champ.SetEnChaine(std::to_string(FIndice));
    else if (Champ.Code() == "MILLESIME") Champ.SetEnChaine(std::to_string(FMillesime));
    else if (Champ.Code() == "TITRE") {
      const int i = M.NumeroEtat();
      Champ.SetEnChaine(i >= 0 && static_cast<size_t>(i) < M.NomEtats.size() ? M.NomEtats[static_cast<size_t>(i)] : std::string());
    } else {
      RemplirChampDossierORI(Champ);
    }
  };
}

// Defined here because the header only forward-declares the three owned types, and unique_ptr
// needs them complete to delete them.
TApercu2072::~TApercu2072() = default;

const std::vector<std::string>& TApercu2072::Etats() const { return FPrevisualisation->ListeEtats(); }
const std::vector<std::string>& TApercu2072::NomsEtats() const { return FPrevisualisation->NomEtats(); }

// The index and year are stored before the pages are looked up, so they change even when the
// result is false.
bool TApercu2072::Previsualiser(const std::vector<std::string>& Codes, int32_t Indice, int32_t Millesime) {
  FIndice = Indice;
  FMillesime = Millesime;
  FormModifEtatDetail().Editeur().FMillesime = Millesime;
  const std::string dossier = ParametrageCommun().RepEtat + "/" + std::to_string(Millesime) + "/";
  TPrevisualisation& apercu = *FPrevisualisation;
  // Both lists are emptied so that a second preview does not add its pages to the first one's.
  apercu.ViderListeEtats();
  apercu.ListeEtats().clear();
  apercu.NomEtats().clear();
  apercu.SetZoom(-1);
  TStringList regroupements;
  bool initialise = false;
  for (const std::string& code : Codes) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", "SELECT ETA_LIB, ETA_VRE, ETA_DETAIL FROM ETAT WHERE ETA_CODE = " + KELValSQLJet::Instance().Texte(code));
    if (q->Eof()) continue;
    // A null ETA_DETAIL counts as an ordinary page.
    const bool detail = !q->FieldByName("ETA_DETAIL").IsNull() && q->FieldByName("ETA_DETAIL").AsBoolean();
    const std::string document = dossier + q->FieldByName("ETA_VRE").AsString();
    apercu.AjouterEtat(q->FieldByName("ETA_LIB").AsString(), document + (detail ? ";DB_TEMP;TMP_ED" : ";DB_TEMP;TMP_REGROUP"));
    // Either way the page's groupings go into the one list that the generation below receives.
    if (detail)
      ListeRegroupementsEtat(code, regroupements, true, false);
    else
      LancerLiaisonExcelRegroupements(document, regroupements, Indice, "", "", nullptr, initialise, nullptr);
  }
  // Leaving here keeps the TMP_REGROUP of the previous preview in place.
  if (apercu.ListeEtats().empty()) return false;
  // The groupings computed into TMP_REGROUP for the exercises N to N-4, the extra-accounting values read.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");
  TGenerationES& es = *FGenerationES;
  es.FNomTable = "TMP_REGROUP";
  es.CreationTableBalArc()->Equilibrer = true;
  TPeriodes periodes{};
  RemplirPeriodesExercices(periodes);
  es.SetPeriodes(periodes);
  es.FMillesime = Millesime;
  es.IgnorerExtraComptable = false;
  es.FListeRegroup = regroupements;
  // The table name, periods, year and grouping list must be set before this call, and the preview
  // comes last because its pages read the resulting table.
  es.Executer();
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
  apercu.Previsualiser();
  return true;
}

}  // namespace kel
