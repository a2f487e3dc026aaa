// The register of integrable editions (see EditionsIntegrables.h).
#include "ui/qt/menucompta/EditionsIntegrables.h"

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_ImpressionVRE.h"

#include <map>

namespace kel {

namespace {

// The label of a review cycle in the accounting commons; empty when the cycle is not there.
std::string LibelleCycle(const std::string& Cycle) {
  // The cycle code enters the statement through KELValSQLJet, not by plain concatenation, so the
  // text is written as a literal for the SQL dialect in use. CheminEditionAssistant reaches this
  // query only for a cycle its map does not hold yet.
  auto requete = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + KELValSQLJet::Instance().Texte(Cycle));
  // Only the first row is read. A missing row and a row with an empty label give the same empty
  // string, and CheminEditionAssistant treats both as a cycle without a menu entry.
  return requete->Eof() ? std::string() : requete->FieldByName("CYC_LIB").AsString();
}

// Made by its class name and added to the list under its menu path; a class no library registered is skipped.
void Enregistrer(const std::string& NomClasse, const std::string& Chemin) {
  // Built again over a list that kept its editions: each class stays listed once.
  if (ListeIntegrationQR().TrouverIQR(NomClasse)) return;
  // The class is looked up by its name at run time, so a misspelt name in the tables below still
  // compiles and shows up only here, as a null edition and a log line.
  std::unique_ptr<TIntegrationQR> edition = CreerClasseIntegrationQR(NomClasse);
  // A class that cannot be made costs that one edition: the loops of
  // EnregistrerEditionsIntegrables go on with the next name.
  if (!edition) {
    KELLog::Ecrire("EnregistrerEditionsIntegrables", "Classe non enregistrée : " + NomClasse);
    return;
  }
  // The whole path is stored as the label, backslashes included, before the edition enters the
  // list. An edition listed earlier keeps the label it was given then, because the early return
  // above skips this line: a cycle renamed since does not show until the list has been emptied.
  edition->SetLibelle(Chemin);
  // release() gives up the unique_ptr's ownership as the raw pointer goes to the list; without it
  // the edition would be destroyed at the end of this function while still listed.
  ListeIntegrationQR().Ajouter(edition.release());
}

}  // namespace

// A name added here is not enough to list an edition. TrouverEditionORI must know it too, since
// that lookup supplies the label, and a library must have registered the class. A name unknown to
// the lookup is passed over without a log line; one that is known but not registered is logged by
// Enregistrer.
const std::vector<std::string>& ClassesEditionsAssistants() {
  // Built at the first call and kept until the program ends, so callers may hold the returned
  // reference.
  static const std::vector<std::string> classes = {
    "TIQREditionCalcInt", "TIQREditionPldDed", "TIQREditionDetailMvts", "TIQRAsCtrlCaisse", "TIQRORI_CBC",
    "TIQRAsEmpruntEtatGarantie", "TIQRAsEmpruntCouruNonEchu", "TIQRAsEmpruntCCA", "TIQRAsEmpruntNonCouruNonEchu",
    "TIQRAsEmpruntMouvementExercice", "TIQRAsEmpruntEtatEcheance", "TIQRAsEmpruntJustificationInterets",
    "TIQRAsEmpruntJustificationAssurance", "TIQRAsEmpruntJustificationCommission", "TIQRAsEmpruntEtatPrevisionnel",
    "TIQRAsEmpruntRecapCapital", "TIQRAsEmpruntRecapInterets", "TIQRAsEmpruntListeEmprunt",
    "TIQRAsEmpruntListeEmpruntAvecCompte", "TIQRAsEmpruntCaracteristique", "TIQRAsEmpruntDeblocageMultiple",
    "TIQRAsEmpruntRemboursementAnticipe", "TIQRAsEmpruntSuspensEcheance", "TIQRAsEmpruntTableauAmortissement",
    "TIQRVMP", "TIQRVMPCOMPTA", "TIQRImpressionRappBanque", "TIQRAsFactureEtAvoirAAR", "TIQRAsFactureEtAvoirAARI",
    "TIQRAsFactureEtAvoirFAR", "TIQRAsFactureEtAvoirFARI", "TIQRAsFactureEtAvoirSDAF", "TIQRAsFactureEtAvoirSDAFI",
    "TIQRAsFactureEtAvoirSDPF", "TIQRAsFactureEtAvoirSDPFI", "TIQRAsChargePeriodiqueAPayer",
    "TIQRAsChargePeriodiqueConstAvance", "TIQRAsChargeConstateAvance", "TIQRAsChargeAPayer", "TIQRTransfertCharge",
    "TIQRAsCBCaracteristique", "TIQRAsCBEcheancier", "TIQRAsCBAmortFinancier", "TIQRAsCBListe",
    "TIQRAsCBChargeConstAvance", "TIQRAsCBJustifCompteCharge", "TIQRAsCBRedevanceAPayer",
    "TIQRAsCBCompLoyerRetraitFin", "TIQRAsLocFiCaracteristique", "TIQRAsLocFiEcheancier", "TIQRAsLocFiAmortFinancier",
    "TIQRAsLocFiListe", "TIQRAsLocFiChargeConstAvance", "TIQRAsLocFiJustifCompteCharge", "TIQRAsLocFiRedevanceAPayer",
    "TIQRAsLocFiCompLoyerRetraitFin", "TIQRAsControleChargeExterne", "TIQRAsDas2", "TIQRAsDas2Detail",
    "TIQRAsFactureEtAvoirAAE", "TIQRAsFactureEtAvoirFAE", "TIQREditionAVA", "TIQRAsDouteuxFicheClient",
    "TIQRAsDouteuxIncidenceResultat", "TIQRAsDouteuxCreancesIrrecouvrables", "TIQRAsDouteuxRecapFactureImpaye",
    "TIQRAsDouteuxTableauCreance", "TIQRAsDouteuxRappCompta", "TIQRMargeDetail", "TIQRMargePoste",
    "TIQRAsProduitRecevoir", "TIQRAsProduitConstateAvance", "TIQRAsFactureEtAvoirSDPC", "TIQRAsFactureEtAvoirSDAC",
    "TIQRAsProduitPeriodiqueARecevoir", "TIQRAsProduitPeriodiqueConstAvance", "TIQRORI_TEC_Globale",
    "TIQRORI_TEC_DetReelle", "TIQRORI_TEC_DetSimplifiee", "TIQRORI_RSTK_Suivi", "TIQRORI_RSTK_Inventaire",
    "TIQRORI_RSTK_Stock", "TIQRORI_RSTK_StockDetail", "TIQREditionDotationsFisSeul", "TIQREditionDotationsFisEco",
    "TIQREditionDotationsFisSeulPaysage", "TIQREditionDotationsFisEcoPaysage", "TIQREditionDotationsListe",
    "TIQREditionPlanAmortFis", "TIQREditionPlanAmortFisCentralise", "TIQREditionPlanAmortEco",
    "TIQREditionPlanAmortEcoCentralise", "TIQREditionPlanAmortXannees", "TIQREditionSuiviHisto",
    "TIQREditionDetailEncaisTVA", "TIQREditionDetailDecaisTVA", "TIQREtatSorties", "TIQRDetailVehPart",
    "TIQRListeImmosNPCI", "TIQRListeImmosIMNUM", "TIQRListeImmosIMSTRUCT", "TIQRListeImmosREG", "TIQRListeImmosSEC",
    "TIQRListeImmosDateEntree", "TIQRListeAcquisitionsIMNUM", "TIQRListeAcquisitionsNPCI",
    "TIQRListeAcquisitionsIMSTRUCT", "TIQRListeAcquisitionsREG", "TIQRListeAcquisitionsSEC",
    "TIQRListeAcquisitionsDateEntree", "TIQREditionListeSorties", "TIQREditionInventaireNPCI",
    "TIQREditionInventaireIMNUM", "TIQREditionInventaireFisEcoIMNUM", "TIQREditionInventaireCodeReg",
    "TIQREditionInventaireCodeSec", "TIQREditionInventairePaysageNPCI", "TIQREditionInventairePaysageIMNUM",
    "TIQREditionInventairePaysageFisEcoIMNUM", "TIQREditionInventairePaysageCodeReg",
    "TIQREditionInventairePaysageCodeSec", "TIQREditionBaseTpSoumises", "TIQREditionBaseTpNonSoumises",
    "TIQREdition2035Fis", "TIQREdition2035Eco", "TIQRRappComptaImmo", "TIQRRappComptaAmort",
    "TIQRListeVirementsPAPNPCI", "TIQRListeVirementsPAPIMNUM", "TIQRListeVirementsPAPCodeSec",
    "TIQRListeVirementsPAPCodeReg", "TIQREditionSurAmortissement", "TIQRORI_CP", "TIQRORI_RTT", "TIQRAsRapDads",
    "TIQRORI_RAP", "TIQRImpressionChargesSociales", "TIQRTVA_Ctrl_Coll", "TIQRTVA_Ctrl_Ded",
    "TIQRTVA_Ctrl_Coll_EviterEcrInv", "TIQRTVA_Ctrl_Ded_EviterEcrInv", "TIQRTVA_BaseHT_Coll", "TIQRTVA_BaseHT_Ded",
    "TIQRTVA_IntraCom", "TIQRTVA_Decompte_Ded", "TIQRTVA_Decompte_Coll", "TIQRRecupTVAsurBS",
    "TIQRRecupTVAsurBSEncaissement", "TIQRRapprochementTVADebit", "TIQRRapprochementTVAEncaissement",
    "TIQRRecapCerfaTVA", "TIQRAsTvtsListe", "TIQRAsTvts", "TIQRAsTvtsDetail", "TIQRTaxeApprentissage",
    "TIQRFormationContinue", "TIQREffortConstruction", "TIQRContribSocialSolid", "TIQRCSS_CA_N", "TIQRCSS_CA_N_1",
    "TIQRCSS_DEDUC_N", "TIQRCSS_DEDUC_N_1", "TIQRDetail_IS_2058A", "TIQRDetail_IS_2033B", "TIQRISCalcul_IS_2058A",
    "TIQRISCalcul_IS_2033B", "TIQRDetail2151", "TIQRDetail2139B", "TIQRDetail2036", "TIQRISCalcul_IS_MERE",
    "TIQRAsFraisFiFormule", "TIQRAsFraisFiFrais", "TIQRAsFraisFiExpl", "TIQRAsFraisFiEmpr", "TIQRAsFraisFiBanq",
    "TIQRTaxeFonciere", "TIQREditionAgiosInteret", "TIQREditionAgiosService", "TIQRRecapPreviAcompteIS_N",
    "TIQRRecapPreviAcompteIS_N_1", "TIQRDetail_AFFECT_RESULT", "TIQRCETEtab", "TIQRCETDetailEtab", "TIQRCET_CVAE",
    "TIQRCETDegrevAct", "TIQRCETPlafonVA", "TIQRCETDegrevTemp", "TIQRTSDetailCalcul", "TIQRTSSignaletique",
    "TIQRTSSalairesFraisProf", "TIQRDPIDPA", "TIQRDPIStock", "TIQRDPA", "TIQRPlanEtalementDPI",
    "TIQRSuiviDeductionDPI", "TIQRSuiviDep", "TIQRAsEtatAssocie", "TIQREditionAsCapitalSocial",
    "TIQRCaracteristiqueSubvention", "TIQRListeSubvention", "TIQRSuiviSubvention",
  };
  return classes;
}

// Unlike the assistants' editions, these carry their complete menu path and need no lookup in a
// table or database. The order of the rows is the order in which they are added, after the
// assistants' editions.
const std::vector<TEditionFixe>& EditionsFixes() {
  // The path's first segment is the menu group, "Révision" or "Compta", and "\\" in the source is
  // a single backslash in the string. The flag is true on the analytic rows only. The structure
  // holds bare pointers, which is sound here because string literals live as long as the program.
  static const std::vector<TEditionFixe> editions = {
    {"TIQREditionBalanceFeuilleMaitresse", "Révision\\Edition de la balance - Feuille maîtresse", false},
    {"TIQRListeNoteCycle", "Révision\\Edition des notes de révision (par cycle)", false},
    {"TIQRListeNoteCompte", "Révision\\Edition des notes de révision (par compte)", false},
    {"TIQRJournalTRF", "Révision\\Journal des transferts", false},
    {"TIQRLettreRevision", "Révision\\Notes de synthèse", false},
    {"TIQRGRPageGarde", "Révision\\Guide de révision - Fiche Préparatoire", false},
    {"TIQRGuideRevision", "Révision\\Guide de révision", false},
    {"TIQRAsEditionPtSuspens", "Révision\\Points en suspend", false},
    {"TIQRNoteCycle", "Révision\\Notes de cycle", false},
    {"TIQRAsEditionControlCoherenceDet", "Révision\\Contrôle de cohérence détaillé", false},
    {"TIQRAsEditionControlCoherenceNorm", "Révision\\Contrôle de cohérence", false},
    {"TIQRGLquantites", "Compta\\Edition des Grands-livres des quantités", false},
    {"TIQREditionTiers", "Compta\\Edition des informations tiers", false},
    {"TIQREditionBalanceCompte", "Compta\\Edition de la balance - Tri par compte", false},
    {"TIQREditionBalanceCompteAN", "Compta\\Edition de la balance - Tri par compte avec les AN", false},
    {"TIQRRecapBalanceCompte", "Compta\\Edition de la récapitulation de la balance - Tri par compte", false},
    {"TIQRRecapBalanceCompteAN", "Compta\\Edition de la récapitulation de la balance - Tri par compte avec les AN", false},
    {"TIQREditionBalanceCycle", "Compta\\Edition de la balance - Tri par cycle", false},
    {"TIQREditionBalanceCycleAN", "Compta\\Edition de la balance - Tri par cycle avec les AN", false},
    {"TIQRRecapBalanceCycle", "Compta\\Edition de la récapitulation de la balance - Tri par cycle", false},
    {"TIQRRecapBalanceCycleAN", "Compta\\Edition de la récapitulation de la balance - Tri par cycle avec les AN", false},
    {"TIQREditionBalanceAgee", "Compta\\Edition de la balance âgée", false},
    {"TIQREditionBalanceRegroup", "Compta\\Edition de la balance par code regroupement", false},
    {"TIQREditionBalanceRegroupRecap", "Compta\\Edition de la récapitulation de la balance par code regroupement", false},
    {"TIQREditionBalanceComparative", "Compta\\Edition de la balance comparative", false},
    {"TIQREditionCollectif", "Compta\\Liste des collectifs", false},
    {"TIQREditionBudget", "Compta\\Edition des budgets", false},
    {"TIQRPlanComptable", "Compta\\Plan comptable", false},
    {"TIQREditionGrandLivre", "Compta\\Edition Grand livre", false},
    {"TIQRSectionAnalytique", "Compta\\Edition des sections analytiques", true},
    {"TIQRBalanceAna", "Compta\\Balance analytique", true},
    {"TIQRBalanceAnaSection", "Compta\\Balance analytique par section", true},
    {"TIQRGrandLivreAna", "Compta\\Grand-livre analytique", true},
    {"TIQRGrandLivreAnaSection", "Compta\\Grand-livre analytique par section", true},
  };
  return editions;
}

// Builds the path in two steps: the edition's own label and its assistant's cycles from
// TrouverEditionORI, then the label of the first cycle from the map or the database. The class
// does not have to be registered for this, as no edition is created.
std::string CheminEditionAssistant(const std::string& NomClasse, std::map<std::string, std::string>* Cycles) {
  std::string lib, cycles;
  TCodeORI code{};
  // An empty result means that the class is unknown, and callers use it as the signal to skip the
  // edition.
  if (!TrouverEditionORI(NomClasse, lib, code, cycles)) return {};
  // An assistant without cycles has its edition placed under its bare label, with no query made.
  if (cycles.empty()) return lib;
  // The cycles are one character each in a single string, so "BC" puts the edition under cycle B
  // and C plays no part in the path.
  const std::string cycle = cycles.substr(0, 1);
  std::string libelle;
  // The map is optional; without it every call that gets this far reads the database.
  if (Cycles && Cycles->count(cycle))
    libelle = Cycles->at(cycle);
  else {
    libelle = LibelleCycle(cycle);
    // An empty label is kept as well, so a cycle absent from the table is queried once per map and
    // not again for each of its editions.
    if (Cycles) (*Cycles)[cycle] = libelle;
  }
  // Without a cycle label the edition stays reachable under its own label instead of under a
  // heading with an empty name.
  if (libelle.empty()) return lib;
  // The backslash ends the menu segment. With cycle "B", cycle label "Stocks" and edition label
  // "Inventaire", the result is "Cycle B - Stocks\Inventaire".
  return Format("Cycle %s - %s\\", cycle, libelle) + lib;
}

// May be called again over a filled list: classes already there are skipped and missing ones are
// added at the end. Nothing is removed here, so a caller that wants a list built from nothing
// empties it first, as ReinitialiserFiches does on request.
void EnregistrerEditionsIntegrables() {
  // Lives for this one call, so labels are shared between the editions of a cycle but read afresh
  // at the next registration.
  std::map<std::string, std::string> cycles;
  for (const std::string& classe : ClassesEditionsAssistants()) {
    const std::string chemin = CheminEditionAssistant(classe, &cycles);
    // An empty path means that the edition table or the assistant table does not know the class;
    // it would otherwise be listed without a label.
    if (!chemin.empty()) Enregistrer(classe, chemin);
  }
  // Asked once before the loop, so all the fixed editions are sorted out by the same answer.
  const bool analytique = GestionAnalytiqueActive();
  // Ordinary editions pass whatever the setting. Analytic ones pass only when it is on: with
  // analytic accounting off, "Compta\Plan comptable" is registered and "Compta\Balance analytique"
  // is not.
  for (const TEditionFixe& e : EditionsFixes())
    if (!e.Analytique || analytique) Enregistrer(e.NomClasse, e.Chemin);
}

}  // namespace kel
