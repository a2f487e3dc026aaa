// The built-in catalogue of the year-end assistants, as the program ships it.
#include "dossier/context/AssistantsORI.h"

#include "foundation/Conversions.h"

namespace kel {

namespace {

// Answers which assistant, label and cycles go with a code, a function code or an edition class
// name. Two copies of the assistants' table exist: a constant catalogue, and a working copy made
// from it on first use, whose cycles the setters overwrite for the whole process. Most lookups
// read the working copy and so follow those edits, while CyclesFonctionORI reads the catalogue and
// does not. The editions' table is constant and refers to assistants by code, so finding an
// edition's cycles takes a second search in the working copy. Reinitialising puts the catalogue's
// values back.
const std::array<TEnregORI, NbAssistantsORI>& CatalogueORI() {
  // Each row gives the code, the label, the cycles, the function code and a last column that the
  // lookups below do not read. Codes are unique, but function codes are not: "RFAR" and "RSDF"
  // each stand on four rows, "RFAE" on three, "RSDC" and "RGIS" on two. Searches by function code
  // stop at the first match, so the order of such rows decides their answer. NbAssistantsORI must
  // follow the number of rows: one row too many does not compile, whereas one too few compiles and
  // leaves a default element at the end.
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

// Gives the one modifiable table, by reference, so that the setters change what later lookups see.
// It stays in the anonymous namespace: other units get the const view from TableORI() and have to
// go through the setters to change cycles.
std::array<TEnregORI, NbAssistantsORI>& TableORITravail() {
  // The copy is made once, on the first call, whichever function makes it. Being local statics,
  // this table and the catalogue it is copied from are built in the right order even when the
  // first call comes from another unit's static initialisation.
  static std::array<TEnregORI, NbAssistantsORI> table = CatalogueORI();
  return table;
}

}  // namespace

// Returns the live working table, not a snapshot. A caller that keeps the reference sees later
// changes of cycles and a later reset; one that needs stable values must copy the rows. The array
// never grows or moves, so references to its rows stay valid until the program ends.
const std::array<TEnregORI, NbAssistantsORI>& TableORI() { return TableORITravail(); }

// Assigns the catalogue over the existing elements, so references obtained from TableORI() remain
// valid and show the restored values. Since the setters touch nothing but Cycles, that is the
// column this really brings back: after DefinirCyclesTousORI("Z"), a reset gives coTVA its "I" and
// coStocks its "F" again.
void ReinitialiserTableORI() { TableORITravail() = CatalogueORI(); }

// Overwrites the cycles of every row, including those set one by one earlier. To give a common
// value with exceptions, call this first and DefinirCyclesORI afterwards; in the opposite order
// the exceptions are lost. The string is stored as given, without any check of its letters, and an
// empty one is accepted.
void DefinirCyclesTousORI(const std::string& Cycles) {
  for (TEnregORI& e : TableORITravail()) e.Cycles = Cycles;
}

// Ordinal is the numeric value of a TCodeORI enumerator, not a position in the table: the rows
// need not follow the order of the enumeration. An ordinal that no row carries changes nothing and
// is not reported, so a caller cannot tell from here that its value was ignored.
void DefinirCyclesORI(int32_t Ordinal, const std::string& Cycles) {
  // The comparison is made on integers rather than by casting Ordinal to TCodeORI, so a number
  // outside the enumeration simply matches no row. The loop runs to the end, but with unique codes
  // it changes one row at most.
  for (TEnregORI& e : TableORITravail())
    if (static_cast<int32_t>(e.Code) == Ordinal) e.Cycles = Cycles;
}

// Copies an assistant's row into the caller's record, taking it from the working table, so the
// cycles are the ones in force at the time of the call. After DefinirCyclesORI has set coTVA to
// "Z", this gives "Z" while CyclesFonctionORI("RTVA") still gives "I". The record is a copy: later
// changes to the table do not reach it, and changes to it do not reach the table.
void ObtenirORI(TCodeORI Code, TEnregORI& DAZ) {
  for (const TEnregORI& e : TableORI()) {
    if (e.Code != Code) continue;
    // Four fields are copied one by one instead of assigning the whole row. The row's last column
    // is not among them, so DAZ keeps whatever it held there before the call; a caller that needs
    // that column must read it from TableORI().
    DAZ.Code = e.Code;
    DAZ.Lib = e.Lib;
    DAZ.Cycles = e.Cycles;
    DAZ.FctCode = e.FctCode;
    return;
  }
  // Reached when no row has the code. The code set here is that of a real assistant, so it cannot
  // serve to detect the failure: test for an empty Lib or FctCode, which every catalogue row fills
  // in. An empty Cycles proves nothing, because the setters can empty it on a valid row.
  DAZ.Code = coImmobilisation;
  DAZ.Lib.clear();
  DAZ.Cycles.clear();
  DAZ.FctCode.clear();
}

// Links each edition's class name to its label and to the assistant it belongs to. Several
// editions may share an assistant, as the many rows of coImmobilisation and coEmprunt show, and
// some assistants, such as coLiaisonExcel, have none. Neither the setters nor the reset affect
// this table, since it holds no cycles of its own.
const std::vector<TEnregEditionORIDA>& TableEditionsORI() {
  // When adding a row, use a code that the catalogue also holds: otherwise TrouverEditionORI fills
  // in the label and code but returns false, having found no cycles. The class name must differ
  // from the others by more than upper and lower case, because the search ignores case. The size
  // is free here, unlike the catalogue's, as the vector takes as many rows as are written.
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
      // The other assistants' worksheets, in the order the annual file registers them.
      {"TIQREditionPldDed", "ICC - Détail des plafonds déductibles", coInteretCompteCourant},
      {"TIQREditionDetailMvts", "ICC - Edition des mouvements", coInteretCompteCourant},
      {"TIQRORI_CBC", "Détail des compléments de banque à contre-passer", coComplBanqueContr},
      {"TIQRAsEmpruntCouruNonEchu", "Emprunts - Courus non échus", coEmprunt},
      {"TIQRAsEmpruntCCA", "Emprunts - Charges Constatées d'avance", coEmprunt},
      {"TIQRAsEmpruntNonCouruNonEchu", "Emprunts - Non courus non échus", coEmprunt},
      {"TIQRAsEmpruntMouvementExercice", "Emprunts - Mouvements de l'exercice", coEmprunt},
      {"TIQRAsEmpruntEtatEcheance", "Emprunts - Etat des échéances des emprunts", coEmprunt},
      {"TIQRAsEmpruntJustificationInterets", "Emprunts - Justification des intérêts des emprunts", coEmprunt},
      {"TIQRAsEmpruntJustificationAssurance", "Emprunts - Justification des assurances sur emprunts", coEmprunt},
      {"TIQRAsEmpruntJustificationCommission", "Emprunts - Justification des commissions sur emprunts", coEmprunt},
      {"TIQRAsEmpruntEtatPrevisionnel", "Emprunts - Etat prévisionnel des emprunts", coEmprunt},
      {"TIQRAsEmpruntRecapCapital", "Emprunts - Récapitulatif B4 (capital)", coEmprunt},
      {"TIQRAsEmpruntRecapInterets", "Emprunts - Récapitulatif B4 (intérêts)", coEmprunt},
      {"TIQRAsEmpruntListeEmprunt", "Emprunts - Liste des emprunts (sans les comptes)", coEmprunt},
      {"TIQRAsEmpruntListeEmpruntAvecCompte", "Emprunts - Liste des emprunts (avec les comptes)", coEmprunt},
      {"TIQRAsEmpruntCaracteristique", "Emprunts - Caractéristiques des emprunts", coEmprunt},
      {"TIQRAsEmpruntDeblocageMultiple", "Emprunts - Déblocages multiples", coEmprunt},
      {"TIQRAsEmpruntRemboursementAnticipe", "Emprunts - Remboursements anticipés", coEmprunt},
      {"TIQRAsEmpruntSuspensEcheance", "Emprunts - Suspension d'échéances", coEmprunt},
      {"TIQRAsEmpruntTableauAmortissement", "Emprunts - Taleau d'amortissements", coEmprunt},
      {"TIQRVMP", "VMP - Edition des valeurs mobilières de placement", coVMP},
      {"TIQRVMPCOMPTA", "VMP - Edition rapprochement Compta/VMP", coRappComptaVMP},
      {"TIQRImpressionRappBanque", "Edition du rapprochement de banque", coRappBanque},
      {"TIQRAsFactureEtAvoirAAR", "Avoirs non parvenus", coAvoirARecevoir},
      {"TIQRAsFactureEtAvoirAARI", "Avoirs non parvenus - Immobilisations", coAvoirARecevoirImmos},
      {"TIQRAsFactureEtAvoirFAR", "Factures non parvenues", coFactureARecevoir},
      {"TIQRAsFactureEtAvoirFARI", "Factures non parvenues - Immobilisations", coFactureARecevoirImmos},
      {"TIQRAsFactureEtAvoirSDAF", "Sommes dues aux fournisseurs", coSommesDuesAuxFourn},
      {"TIQRAsFactureEtAvoirSDAFI", "Sommes dues aux fournisseurs - Immobilisations", coSommesDuesAuxFournImmos},
      {"TIQRAsFactureEtAvoirSDPF", "Sommes dues par les fournisseurs", coSommesDuesParFourn},
      {"TIQRAsFactureEtAvoirSDPFI", "Sommes dues par les fournisseurs - Immobilisations", coSommesDuesParFournImmos},
      {"TIQRAsChargePeriodiqueAPayer", "Charges périodiques à payer", coChargePeriodique},
      {"TIQRAsChargePeriodiqueConstAvance", "Charges périodiques constatées par avance", coChargePeriodique},
      {"TIQRAsChargeConstateAvance", "Charges constatées d'avance", coChargeConstateeAvance},
      {"TIQRAsChargeAPayer", "Charges à payer", coChargeAPayer},
      {"TIQRTransfertCharge", "Edition des charges mixtes", coChargeMixte},
      {"TIQRAsCBCaracteristique", "Caractéristiques d'un crédit-bail", coCreditBail},
      {"TIQRAsCBEcheancier", "Crédits-bails - Echéancier", coCreditBail},
      {"TIQRAsCBAmortFinancier", "Tableau d'amortissements financiers des crédits-bails", coCreditBail},
      {"TIQRAsCBListe", "Liste des crédits-bails", coCreditBail},
      {"TIQRAsCBChargeConstAvance", "Crédits-bails - Charges constatées par avance", coCreditBail},
      {"TIQRAsCBJustifCompteCharge", "Crédits-bails - Justification des comptes de charges", coCreditBail},
      {"TIQRAsCBRedevanceAPayer", "Crédits-bails - Redevances à payer", coCreditBail},
      {"TIQRAsCBCompLoyerRetraitFin", "Crédits-bails - Comparaison loyers / retraitements financiers", coCreditBail},
      {"TIQRAsLocFiCaracteristique", "Caractéristiques d'une location financière", coLocationFinanciere},
      {"TIQRAsLocFiEcheancier", "Locations financières - Echéancier", coLocationFinanciere},
      {"TIQRAsLocFiAmortFinancier", "Tableau d'amortissements financiers des locations financières", coLocationFinanciere},
      {"TIQRAsLocFiListe", "Liste des locations financières", coLocationFinanciere},
      {"TIQRAsLocFiChargeConstAvance", "Locations financières - Charges constatées par avance", coLocationFinanciere},
      {"TIQRAsLocFiJustifCompteCharge", "Locations financières - Justification des comptes de charges", coLocationFinanciere},
      {"TIQRAsLocFiRedevanceAPayer", "Locations financières - Redevances à payer", coLocationFinanciere},
      {"TIQRAsLocFiCompLoyerRetraitFin", "Locations financières - Comparaison loyers / retraitements financiers", coLocationFinanciere},
      {"TIQRAsControleChargeExterne", "Contrôle des charges externes (loyers, assurances, crédit-bail, ...)", coChargeConstateeAvance},
      {"TIQRAsDas2", "Récapitulation des honoraires (DAS2)", coDAS2},
      {"TIQRAsDas2Detail", "Récapitulation des honoraires par nature (DAS2)", coDAS2},
      {"TIQRAsFactureEtAvoirAAE", "Avoirs à établir", coAvoirAEtablir},
      {"TIQRAsFactureEtAvoirFAE", "Factures à établir", coFactureAEtablir},
      {"TIQREditionAVA", "Avances et acomptes (Clients)", coAvanceEtAcompte},
      {"TIQRAsDouteuxFicheClient", "Créances douteuses - Fiche de clients douteux", coCreancesDouteuses},
      {"TIQRAsDouteuxIncidenceResultat", "Créances douteuses - Incidence sur le résultat", coCreancesDouteuses},
      {"TIQRAsDouteuxCreancesIrrecouvrables", "Créances douteuses - Etats des Créances Irrécouvrables", coCreancesDouteuses},
      {"TIQRAsDouteuxRecapFactureImpaye", "Créances douteuses - Etat récapitulatif des factures impayées", coCreancesDouteuses},
      {"TIQRAsDouteuxTableauCreance", "Créances douteuses - Etat des créances douteuses et de leurs provisions", coCreancesDouteuses},
      {"TIQRAsDouteuxRappCompta", "Créances douteuses - Rapprochement Compta / Clients douteux", coCreancesDouteuses},
      {"TIQRAsProduitRecevoir", "Produits à recevoir", coProduitARecevoir},
      {"TIQRAsProduitConstateAvance", "Produits constatés d'avance", coProduitConstateAvance},
      {"TIQRAsFactureEtAvoirSDPC", "Sommes dues par les clients", coSommeDuesParLesClients},
      {"TIQRAsFactureEtAvoirSDAC", "Sommes dues aux clients", coSommeDuesAuxClients},
      {"TIQRAsProduitPeriodiqueARecevoir", "Produits périodiques à recevoir", coProduitPeriodique},
      {"TIQRAsProduitPeriodiqueConstAvance", "Produits périodiques constatés par avance", coProduitPeriodique},
      {"TIQRORI_TEC_Globale", "Travaux en cours (Saisie en méthode globale)", coTravauxEnCours},
      {"TIQRORI_TEC_DetReelle", "Travaux en cours (Saisie en méthode détaillée réelle)", coTravauxEnCours},
      {"TIQRORI_TEC_DetSimplifiee", "Travaux en cours (Saisie en méthode détaillée simplifiée)", coTravauxEnCours},
      {"TIQRORI_RSTK_Suivi", "Stocks - Suivi de dépréciation de stocks", coStocks},
      {"TIQRORI_RSTK_Inventaire", "Stocks - Inventaire des stocks de marchandises, matières et produits finis", coStocks},
      {"TIQRORI_RSTK_Stock", "Stocks - Stocks et en-cours de production", coStocks},
      {"TIQRORI_RSTK_StockDetail", "Stocks - Suivi détaillé des stocks", coStocks},
      {"TIQREditionDotationsFisSeul", "Immobilisations - Edition des dotations (fiscales seules)", coImmobilisation},
      {"TIQREditionDotationsFisEco", "Immobilisations - Edition des dotations (fiscales et économiques)", coImmobilisation},
      {"TIQREditionDotationsFisSeulPaysage", "Immobilisations - Edition des dotations paysage (fiscales seules)", coImmobilisation},
      {"TIQREditionDotationsFisEcoPaysage", "Immobilisations - Edition des dotations paysage (fiscales et économiques)", coImmobilisation},
      {"TIQREditionDotationsListe", "Immobilisations - Liste des dotations", coImmobilisation},
      {"TIQREditionPlanAmortFis", "Immobilisations - Edition du plan d'amortissement sur 5 ans (fiscal détaillé)", coImmobilisation},
      {"TIQREditionPlanAmortFisCentralise", "Immobilisations - Edition du plan d'amortissement sur 5 ans (fiscal centralisé)", coImmobilisation},
      {"TIQREditionPlanAmortEco", "Immobilisations - Edition du plan d'amortissement sur 5 ans (économique détaillé)", coImmobilisation},
      {"TIQREditionPlanAmortEcoCentralise", "Immobilisations - Edition du plan d'amortissement sur 5 ans (économique centralisé)", coImmobilisation},
      {"TIQREditionDetailEncaisTVA", "TVA - Edition du Détail TVA encaissement (chiffre d'affaires)", coTVA},
      {"TIQREditionDetailDecaisTVA", "TVA - Edition du Détail TVA encaissement (fournisseurs)", coTVA},
      {"TIQREtatSorties", "Immobilisations - Etat des sorties", coImmobilisation},
      {"TIQRListeImmosNPCI", "Immobilisations - Liste des immobilisations par NPCI", coImmobilisation},
      {"TIQRListeImmosIMNUM", "Immobilisations - Liste des immobilisations par numéro", coImmobilisation},
      {"TIQRListeImmosIMSTRUCT", "Immobilisations - Liste des immobilisations par structure", coImmobilisation},
      {"TIQRListeImmosREG", "Immobilisations - Liste des immobilisations par code regroupement", coImmobilisation},
      {"TIQRListeImmosSEC", "Immobilisations - Liste des immobilisations par code section", coImmobilisation},
      {"TIQRListeImmosDateEntree", "Immobilisations - Liste des immobilisations par date d'entrée", coImmobilisation},
      {"TIQRListeAcquisitionsIMNUM", "Immobilisations - Liste des acquisitions par numéro", coImmobilisation},
      {"TIQRListeAcquisitionsNPCI", "Immobilisations - Liste des acquisitions par NPCI", coImmobilisation},
      {"TIQRListeAcquisitionsIMSTRUCT", "Immobilisations - Liste des acquisitions par structure", coImmobilisation},
      {"TIQRListeAcquisitionsREG", "Immobilisations - Liste des acquisitions par code regroupement", coImmobilisation},
      {"TIQRListeAcquisitionsSEC", "Immobilisations - Liste des acquisitions par code section", coImmobilisation},
      {"TIQRListeAcquisitionsDateEntree", "Immobilisations - Liste des acquisitions par date d'entrée", coImmobilisation},
      {"TIQREditionListeSorties", "Immobilisations - Liste des sorties", coImmobilisation},
      {"TIQREdition2035Fis", "Immobilisations - Immobilisations et amortissements (fiscal)", coImmobilisation},
      {"TIQREdition2035Eco", "Immobilisations - Immobilisations et amortissements (économique)", coImmobilisation},
      {"TIQRRappComptaImmo", "Immobilisations - Rapprochement Comptabilité/Immobilisations", coImmobilisation},
      {"TIQRRappComptaAmort", "Immobilisations - Rapprochement Comptabilité/Amortissements", coImmobilisation},
      {"TIQRListeVirementsPAPNPCI", "Immobilisations - Edition des virements de postes à postes par numero plan comptable", coImmobilisation},
      {"TIQRListeVirementsPAPIMNUM", "Immobilisations - Edition des virements de postes à postes par numéro d'immobilisations", coImmobilisation},
      {"TIQRListeVirementsPAPCodeSec", "Immobilisations - Edition des virements de postes à postes par code section", coImmobilisation},
      {"TIQRListeVirementsPAPCodeReg", "Immobilisations - Edition des virements de postes à postes par code regroupement", coImmobilisation},
      {"TIQRAsRapDads", "Rapprochement DSN", coRapprochementDADS},
      {"TIQRORI_RAP", "Provisions pour rémunérations à payer", coRemunAPayer},
      {"TIQRImpressionChargesSociales", "Contrôle des charges sociales", coControleChargesSociales},
      {"TIQRTVA_Ctrl_Coll", "TVA - Contrôle de cohérence de la TVA collectée", coTVA},
      {"TIQRTVA_Ctrl_Ded", "TVA - Contrôle de cohérence de la TVA déductible", coTVA},
      {"TIQRTVA_Ctrl_Coll_EviterEcrInv", "TVA - Contrôle de cohérence de la TVA collectée (sans les écritures d'inventaire)", coTVA},
      {"TIQRTVA_Ctrl_Ded_EviterEcrInv", "TVA - Contrôle de cohérence de la TVA déductible (sans les écritures d'inventaire)", coTVA},
      {"TIQRTVA_IntraCom", "TVA - Préparation déclaration de TVA : Acquisitions Intracommunautaires", coTVA},
      {"TIQRTVA_Decompte_Ded", "TVA - Récapitulatif du décompte de TVA à déclarer (déductible)", coTVA},
      {"TIQRTVA_Decompte_Coll", "TVA - Récapitulatif du décompte de TVA à déclarer (collectée)", coTVA},
      {"TIQRRecupTVAsurBS", "TVA - déductible sur les débits", coTVA},
      {"TIQRRecupTVAsurBSEncaissement", "TVA - déductible sur les encaissements", coTVA},
      {"TIQRRecapCerfaTVA", "TVA - Récapitulation déclarations TVA", coTVA},
      {"TIQRAsTvtsListe", "TVS - Liste des véhicules (TVS)", coTVTS},
      {"TIQRAsTvts", "TVS - TVS à payer", coTVTS},
      {"TIQRAsTvtsDetail", "TVS - Détail TVS à payer", coTVTS},
      {"TIQRTaxeApprentissage", "Edition de la taxe d'apprentissage", coTaxeApprentissage},
      {"TIQRFormationContinue", "Formation continue", coFormationContinue},
      {"TIQREffortConstruction", "Participation de l'employeur à l'effort de construction", coEffortConstruction},
      {"TIQRContribSocialSolid", "Edition de la contribution sociale de solidarité", coContributionSocialeSolidarite},
      {"TIQRCSS_CA_N", "Contribution sociale de solidarité - Edition du chiffre d'affaires N", coContributionSocialeSolidarite},
      {"TIQRCSS_CA_N_1", "Contribution sociale de solidarité - Edition du chiffre d'affaires N-1", coContributionSocialeSolidarite},
      {"TIQRCSS_DEDUC_N", "Contribution sociale de solidarité - Edition des déductions N", coContributionSocialeSolidarite},
      {"TIQRCSS_DEDUC_N_1", "Contribution sociale de solidarité - Edition des déductions N-1", coContributionSocialeSolidarite},
      {"TIQRDetail_IS_2058A", "Gestion IS - Edition du détail du résultat fiscal 2058-A", coGestionIS},
      {"TIQRDetail_IS_2033B", "Gestion IS - Edition du détail du résultat fiscal 2033-B", coGestionIS},
      {"TIQRISCalcul_IS_2058A", "Gestion IS - Edition du calcul de l'IS (2058-A)", coGestionIS},
      {"TIQRISCalcul_IS_2033B", "Gestion IS - Edition du calcul de l'IS (2033-B)", coGestionIS},
      {"TIQRDetail2151", "Gestion IS - Edition du détail du résultat fiscal 2151", coGestionIS},
      {"TIQRDetail2139B", "Gestion IS - Edition du détail du résultat fiscal 2139-B", coGestionIS},
      {"TIQRDetail2036", "Gestion IS - Edition du détail du résultat fiscal 2036", coGestionIS},
      {"TIQRISCalcul_IS_MERE", "Gestion IS - Edition du calcul de l'IS (société mère)", coGestionIS},
      {"TIQRAsFraisFiFormule", "Frais financiers - Formule de calcul des frais financiers", coFraisFinanciers},
      {"TIQRAsFraisFiFrais", "Frais financiers - Détail des frais financiers", coFraisFinanciers},
      {"TIQRAsFraisFiExpl", "Frais financiers - Détail du calcul de la moyenne des comptes de l'exploitant", coFraisFinanciers},
      {"TIQRAsFraisFiEmpr", "Frais financiers - Détail du calcul de la moyenne des comptes d'emprunts", coFraisFinanciers},
      {"TIQRAsFraisFiBanq", "Frais financiers - Détail du calcul de la moyenne des comptes de banques", coFraisFinanciers},
      {"TIQRTaxeFonciere", "Edition de la taxe foncière", coTaxeFonciere},
      {"TIQREditionAgiosInteret", "Agios - Intérêts de découvert", coAgios},
      {"TIQREditionAgiosService", "Agios - Services bancaires", coAgios},
      {"TIQRRecapPreviAcompteIS_N", "Acomptes IS - Edition de la récapitulation prévisionnelle des acomptes IS N", coAcomptesIS},
      {"TIQRRecapPreviAcompteIS_N_1", "Acomptes IS - Edition de la récapitulation prévisionnelle des acomptes IS N+1", coAcomptesIS},
      {"TIQRDetail_AFFECT_RESULT", "Edition détaillée de l'affectation du résultat", coAffectationResultat},
      {"TIQRCETEtab", "CET - Edition des établissements de la CFE", coCET},
      {"TIQRCETDetailEtab", "CET - Edition détaillée des établissements de la CFE", coCET},
      {"TIQRCET_CVAE", "CET - Edition de la Cotisation sur la Valeur Ajoutée des Entreprises (CVAE)", coCET},
      {"TIQRCETDegrevAct", "CET - Edition du dégrévement de CFE pour réduction d'activité", coCET},
      {"TIQRCETPlafonVA", "CET - Edition du plafonnement en fonction de la valeur ajoutée", coCET},
      {"TIQRCETDegrevTemp", "CET - Edition du dégrèvement transitoire", coCET},
      {"TIQRTSDetailCalcul", "Taxe sur les salaires - Détail du calcul de la taxe", coRTSA},
      {"TIQRTSSignaletique", "Taxe sur les salaires - Liste des salariés par établissement", coRTSA},
      {"TIQRTSSalairesFraisProf", "Taxe sur les salaires - Bases imposables par établissement", coRTSA},
      {"TIQRDPIDPA", "DPI/DPA - Edition de la Déduction pour investissements/pour aléas", coDPIDPA},
      {"TIQRDPIStock", "DPI/DPA - DPI Stocks - Suivi et affectation", coDPIDPA},
      {"TIQRDPA", "DPI/DPA - Edition de la Déduction pour aléas", coDPIDPA},
      {"TIQRPlanEtalementDPI", "DPI/DPA - Plan d'étalement des DPI parts sociales", coDPIDPA},
      {"TIQRSuiviDeductionDPI", "DPI/DPA - Suivi de déduction des DPI parts sociales", coDPIDPA},
      {"TIQRSuiviDep", "DEP - Suivi", coDPIDPA},
      {"TIQRAsEtatAssocie", "Capital social - Liste des associés / actionnaires", coCapitalSocial},
      {"TIQREditionAsCapitalSocial", "Capital social - Annexe", coCapitalSocial},
      {"TIQRCaracteristiqueSubvention", "Subvention d'équipement - Caractéristiques des subventions", coSubventionEquipement},
      {"TIQRListeSubvention", "Subvention d'équipement - Liste des subventions", coSubventionEquipement},
      {"TIQRSuiviSubvention", "Subvention d'équipement - Suivi des subventions", coSubventionEquipement},
  };
  return table;
}

// Finds an edition by class name, then its assistant's cycles by code. For "tiqreditionava" it
// matches "TIQREditionAVA", sets Lib to "Avances et acomptes (Clients)" and Code to
// coAvanceEtAcompte, then reads "E" from that assistant's row, or whatever the setters have put
// there since. The result is true only when both searches succeed. An unknown name leaves Lib and
// Cycles empty and Code as the caller passed it, so Code must not be used without testing the
// result.
bool TrouverEditionORI(const std::string& NomClasse, std::string& Lib, TCodeORI& Code, std::string& Cycles) {
  // The outputs are emptied before NomClasse is read, so the caller must not pass the same string
  // as NomClasse and as Lib or Cycles: the name would be gone before the search.
  Lib.clear();
  Cycles.clear();
  bool trouve = false;
  // Folded once outside the loop, whereas each row's name is folded as it is compared.
  const std::string nom = UpperCase(NomClasse);
  for (const TEnregEditionORIDA& e : TableEditionsORI()) {
    // The whole name must match, not just its beginning: "TIQRVMP" does not pick up
    // "TIQRVMPCOMPTA", nor "TIQRAsDas2" the row "TIQRAsDas2Detail".
    if (UpperCase(e.NomClasse) != nom) continue;
    Lib = e.Lib;
    Code = e.Code;
    // The cycles are not stored with the edition, so they are looked up in the working table at
    // each call. This is what makes an edition follow its assistant when DefinirCyclesORI or
    // DefinirCyclesTousORI changes the cycles.
    for (const TEnregORI& a : TableORI()) {
      if (a.Code != e.Code) continue;
      Cycles = a.Cycles;
      // Set here and not when the name matches, so that true also guarantees that Cycles was read
      // from a row. That string may still be empty if a setter emptied it.
      trouve = true;
      // Leaves the inner search only. The outer loop goes on through the remaining editions, so if
      // a name were listed twice, the label and code of the last row would win.
      break;
    }
  }
  return trouve;
}

// Gives the cycles as shipped: it reads the catalogue, so neither setter has any effect on the
// answer and no reset is needed beforehand. Use CyclesAssistantORI for the cycles in force. The
// value is returned as written in the table, so "CXLS" gives "*" and the caller has to interpret
// it.
std::string CyclesFonctionORI(const std::string& FctCode) {
  for (const TEnregORI& e : CatalogueORI()) {
    // The first row wins when a function code is shared: "RFAR" gives "CD", from
    // coFactureARecevoir, and never the "CDG" of coFactureARecevoirImmos. The comparison is exact,
    // so "rfar" finds nothing, unlike the search by class name above.
    if (e.FctCode == FctCode) return e.Cycles;
  }
  // No catalogue row has empty cycles, so an empty result here always means an unknown function
  // code.
  return "";
}

// Same search as CyclesFonctionORI, but in the working table, so it follows the setters. With a
// shared function code only the first row counts: giving coAvoirARecevoir other cycles does not
// alter the answer for "RFAR", whereas changing coFactureARecevoir does. To read the cycles of one
// of the later assistants, go by its code with ObtenirORI.
std::string CyclesAssistantORI(const std::string& FctCode) {
  for (const TEnregORI& e : TableORI())
    if (e.FctCode == FctCode) return e.Cycles;
  // Here an empty result is ambiguous: the function code may be unknown, or its first row may have
  // had its cycles emptied by a setter. CyclesFonctionORI tells the two apart, since it returns an
  // empty string only for an unknown code.
  return "";
}

}  // namespace kel
