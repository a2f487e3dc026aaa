// The built-in catalogue of the year-end assistants, as the program ships it.
#include "dossier/context/AssistantsORI.h"

#include "foundation/Conversions.h"

namespace kel {

namespace {

const std::array<TEnregORI, NbAssistantsORI>& CatalogueORI() {
  static const std::array<TEnregORI, NbAssistantsORI> table = {{
      {coLiaisonExcel, "Liaison excel", "*", "CXLS", ""},
      {coCompteReciproque, "Réciprocité des comptes", "*", "RCRQ", ""},
      {coAbonnementRepartition, "Abonnements et répartitions", "*", "RABO", "*"},
      {coImmobilisation, "Immobilisations", "G", "ISAI", "ORI_IGEC*"},
      {coFactureARecevoir, "Factures non parvenues", "CD", "RFAR", "ORI_FAR"},
      {coFactureARecevoirImmos, "Factures non parvenues - Immobilisations", "CDG", "RFAR", "ORI_FARI"},
      {coAvoirARecevoir, "Avoirs non parvenus", "CD", "RFAR", "ORI_AAR"},
      {coAvoirARecevoirImmos, "Avoirs non parvenus - Immobilisations", "CDG", "RFAR", "ORI_AARI"},
      {coSommesDuesAuxFourn, "Sommes dues aux fournisseurs", "CD", "RSDF", "ORI_SDAF"},
      {coSommesDuesAuxFournImmos, "Sommes dues aux fournisseurs - Immobilisations", "CDG", "RSDF", "ORI_SDAFI"},
      {coSommesDuesParFourn, "Sommes dues par les fournisseurs", "CD", "RSDF", "ORI_SDPF"},
      {coSommesDuesParFournImmos, "Sommes dues par les fournisseurs - Immobilisations", "CDG", "RSDF", "ORI_SDPFI"},
      {coChargePeriodique, "Charges périodiques", "CD", "RCHP", "ORI_RCHP*"},
      {coChargeConstateeAvance, "Charges constatées d'avance", "CD", "RCCA", "ORI_RCCA"},
      {coChargeAPayer, "Charges à payer", "CD", "RCAP", "ORI_RCAP"},
      {coChargeMixte, "Charges mixtes", "CD", "RCHM", "ORI_RCHM"},
      {coRappBanque, "Rapprochement bancaire", "B", "CRBQ", ""},
      {coAgios, "Agios à payer", "B", "RAGI", "ORI_RAGI"},
      {coVMP, "VMP", "B", "RVMP", "ORI_RVMP"},
      {coRappComptaVMP, "VMP Rapprochement Compta/VMP", "B", "RCOMPTAVMP", ""},
      {coInteretCompteCourant, "Intérêts compte courant", "B", "RICC", "ORI_RICC"},
      {coEmprunt, "Emprunts", "B", "REMP", "ORI_REMP*"},
      {coCaisse, "Contrôle de caisse", "B", "RCTC", ""},
      {coComplBanqueContr, "Compl. bq à contre-passer", "B", "RCBC", "ORI_RCBC"},
      {coCreditBail, "Crédit-bail", "D", "RCRB", "ORI_RCRB*"},
      {coLocationFinanciere, "Locations financières", "D", "RLOF", "ORI_RLOF*"},
      {coDAS2, "DAS2", "D", "RDA2", ""},
      {coFactureAEtablir, "Factures à établir", "E", "RFAE", "ORI_FAE"},
      {coAvanceEtAcompte, "Avances et acomptes", "E", "RFAE", "ORI_AVA"},
      {coAvoirAEtablir, "Avoirs à établir", "E", "RFAE", "ORI_AAE"},
      {coSommeDuesAuxClients, "Sommes dues aux clients", "E", "RSDC", "ORI_SDAC"},
      {coSommeDuesParLesClients, "Sommes dues par les clients", "E", "RSDC", "ORI_SDPC"},
      {coCreancesDouteuses, "Créances douteuses", "E", "RCDO", "ORI_RCDO"},
      {coProduitPeriodique, "Produits périodiques", "E", "RPRP", "ORI_RPRP*"},
      {coProduitARecevoir, "Produits à recevoir", "E", "RPAR", "ORI_RPAR"},
      {coProduitConstateAvance, "Produits constatés d'avance", "E", "RPCA", "ORI_RPCA"},
      {coAnalyseMarges, "Analyse des marges", "E", "RAMA", ""},
      {coStocks, "Stocks", "F", "RSTK", "ORI_RSTK_*"},
      {coProvisionsCP, "Provisions CP", "H", "RGCP", "ORI_RGCP"},
      {coRemunAPayer, "Rémunérations à payer", "H", "RRAP", "ORI_RRAP"},
      {coProvisionsRTT, "Prov. RTT/Repos compensateur", "H", "RRTT", "ORI_RRTT"},
      {coRapprochementDADS, "Rapprochement DSN", "H", "RRDA", ""},
      {coPersMieuxRemun, "Personnes les mieux rémunérées", "H", "RPMR", ""},
      {coControleChargesSociales, "Contrôle des charges sociales", "H", "RCCS", ""},
      {coTVA, "Contrôle de TVA", "I", "RTVA", ""},
      {coContributionSocialeSolidarite, "Contribution sociale de solidarité", "I", "RCSS", "ORI_RCSS"},
      {coEffortConstruction, "Participation à l'effort de construction", "I", "RPEC", "ORI_RPEC"},
      {coFormationContinue, "Formation continue", "I", "RFCP", "ORI_RFCP"},
      {coTravauxEnCours, "Travaux en cours", "F", "RTEC", "ORI_RTEC"},
      {coTVTS, "TVS", "I", "RTVT", "ORI_RTVT"},
      {coFraisFinanciers, "Réintégration des frais financiers", "I", "RFRF", ""},
      {coTaxeApprentissage, "Taxe d'apprentissage", "I", "RTXA", "ORI_RTXA"},
      {coTaxeFonciere, "Taxe foncière", "I", "RTXF", "ORI_RTXF"},
      {coRTSA, "Taxe sur les salaires", "I", "RTSA", "ORI_RTSA*"},
      {coCET, "Contribution économique territoriale (CET)", "I", "RTXP", "ORI_CFE"},
      {coTGAP, "Taxe générale sur les activités polluantes", "I", "RTAP", "ORI_RTAP"},
      {coGestionIS, "Gestion IS", "I", "RGIS", "ORI_RGIS"},
      {coAcomptesIS, "Acomptes IS", "I", "RGIS", ""},
      {coDPIDPA, "Déduction pour épargne/suivi DPI", "I", "RDPI", ""},
      {coTVVI, "Taxe sur la valeur vénale des immeubles", "I", "RTVV", "ORI_RTVV"},
      {coTIC, "Taxes Intérieures de Consommation-Fournisseurs", "I", "RTIC", "ORI_RTIC"},
      {coCapitalSocial, "Capital social", "J", "RKSO", ""},
      {coAffectationResultat, "Affectation du résultat", "J", "RAFR", "ORI_RAFR*"},
      {coSubventionEquipement, "Subvention d'équipement", "J", "RSUB", "ORI_RSUB"},
  }};
  return table;
}

std::array<TEnregORI, NbAssistantsORI>& TableORITravail() {
  static std::array<TEnregORI, NbAssistantsORI> table = CatalogueORI();
  return table;
}

}  // namespace

const std::array<TEnregORI, NbAssistantsORI>& TableORI() { return TableORITravail(); }

void ReinitialiserTableORI() { TableORITravail() = CatalogueORI(); }

void DefinirCyclesTousORI(const std::string& Cycles) {
  for (TEnregORI& e : TableORITravail()) e.Cycles = Cycles;
}

void DefinirCyclesORI(int32_t Ordinal, const std::string& Cycles) {
  for (TEnregORI& e : TableORITravail())
    if (static_cast<int32_t>(e.Code) == Ordinal) e.Cycles = Cycles;
}

void ObtenirORI(TCodeORI Code, TEnregORI& DAZ) {
  for (const TEnregORI& e : TableORI()) {
    if (e.Code != Code) continue;
    DAZ.Code = e.Code;
    DAZ.Lib = e.Lib;
    DAZ.Cycles = e.Cycles;
    DAZ.FctCode = e.FctCode;
    return;
  }
  DAZ.Code = coImmobilisation;
  DAZ.Lib.clear();
  DAZ.Cycles.clear();
  DAZ.FctCode.clear();
}

const std::vector<TEnregEditionORIDA>& TableEditionsORI() {
  static const std::vector<TEnregEditionORIDA> table = {
      {"TIQREditionPlanAmortXAnnees", "Immobilisations - Edition du plan d'amortissement", coImmobilisation},
      {"TIQRDetailVehPart", "Immobilisations - Détail des véhicules particuliers", coImmobilisation},
      {"TIQREditionSurAmortissement", "Immobilisations - Edition des suramortissements", coImmobilisation},
      {"TIQREditionSuiviHisto", "Immobilisations - Edition du suivi de l'historique", coImmobilisation},
      {"TIQREditionInventaireNPCI", "Immobilisations - Inventaire par NPCI", coImmobilisation},
      {"TIQREditionInventaireIMNUM", "Immobilisations - Inventaire par numéro (fiscal seul)", coImmobilisation},
      {"TIQREditionInventaireFisEcoIMNUM", "Immobilisations - Inventaire par numéro (fiscal et économique)", coImmobilisation},
      {"TIQREditionInventaireCodeReg", "Immobilisations - Inventaire par code regroupement", coImmobilisation},
      {"TIQREditionInventaireCodeSec", "Immobilisations - Inventaire par code section", coImmobilisation},
      {"TIQREditionInventairePaysageNPCI", "Immobilisations - Inventaire paysage par NPCI", coImmobilisation},
      {"TIQREditionInventairePaysageIMNUM", "Immobilisations - Inventaire paysage par numéro (fiscal seul)", coImmobilisation},
      {"TIQREditionInventairePaysageFisEcoIMNUM", "Immobilisations - Inventaire paysage par numéro (fiscal et économique)", coImmobilisation},
      {"TIQREditionInventairePaysageCodeReg", "Immobilisations - Inventaire paysage par code regroupement", coImmobilisation},
      {"TIQREditionInventairePaysageCodeSec", "Immobilisations - Inventaire paysage par code section", coImmobilisation},
      {"TIQRRapprochementTVADebit", "TVA - collectée sur les débits", coTVA},
      {"TIQRRapprochementTVAEncaissement", "TVA - collectée sur les encaissements", coTVA},
      {"TIQRMargePoste", "Analyse des marges - Edition des marges par poste", coAnalyseMarges},
      {"TIQRMargeDetail", "Analyse des marges - Edition du détail des marges", coAnalyseMarges},
      {"TIQREditionCalcInt", "ICC - Calcul d'intérêts de compte courant", coInteretCompteCourant},
      {"TIQRAsEmpruntEtatGarantie", "Emprunts - Etat des garanties", coEmprunt},
      {"TIQRAsCtrlCaisse", "Contrôle de caisse", coCaisse},
      {"TIQRORI_CP", "Provisions pour congés à payer", coProvisionsCP},
      {"TIQRORI_RTT", "Provisions pour RTT et repos compensateurs", coProvisionsRTT},
      {"TIQCpt_Reciproque", "Edition des comptes réciproques", coCompteReciproque},
      {"TIQRDetail_AFFECT_RESULT", "Edition détaillée de l'affectation du résultat", coAffectationResultat},
      {"TIQREditionAsCapitalSocial", "Capital social - Annexe", coCapitalSocial},
  };
  return table;
}

bool TrouverEditionORI(const std::string& NomClasse, std::string& Lib, TCodeORI& Code, std::string& Cycles) {
  Lib.clear();
  Cycles.clear();
  bool trouve = false;
  const std::string nom = UpperCase(NomClasse);
  for (const TEnregEditionORIDA& e : TableEditionsORI()) {
    if (UpperCase(e.NomClasse) != nom) continue;
    Lib = e.Lib;
    Code = e.Code;
    for (const TEnregORI& a : TableORI()) {
      if (a.Code != e.Code) continue;
      Cycles = a.Cycles;
      trouve = true;
      break;
    }
  }
  return trouve;
}

std::string CyclesFonctionORI(const std::string& FctCode) {
  for (const TEnregORI& e : CatalogueORI()) {
    if (e.FctCode == FctCode) return e.Cycles;
  }
  return "";
}

std::string CyclesAssistantORI(const std::string& FctCode) {
  for (const TEnregORI& e : TableORI())
    if (e.FctCode == FctCode) return e.Cycles;
  return "";
}

}  // namespace kel
