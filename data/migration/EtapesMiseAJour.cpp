// The registered update steps, in their order of introduction (see EtapesMiseAJour.h).
#include "data/migration/EtapesMiseAJour.h"

#include "data/migration/EtapesCommuns.h"
#include "data/migration/EtapesDossierCompta.h"
#include "data/migration/EtapesDroitsFonctions.h"
#include "data/migration/EtapesExtraComptables.h"
#include "data/migration/EtapesFichiers.h"
#include "data/migration/EtapesModeles.h"
#include "data/migration/EtapesPaie.h"
#include "data/migration/EtapesRevision.h"
#include "data/migration/EtapesSecurite.h"
#include "data/migration/EtapesTVA.h"
#include "data/migration/EtapesFormulaires.h"
#include "foundation/KELListes.h"

namespace kel {

// Fills the name-to-class table through which an "EXE=" script line finds its step. Each entry
// pairs a class with the text that stands for it in the scripts. The compiler checks the class but
// not the text, so a misspelt text still builds and the script line then meets no registered
// class. The function itself executes no step: which steps run, and in what order, is decided by
// the scripts.
void EnregistrerEtapesMiseAJour() {
  // The static is initialised by calling the lambda on the spot, so the body runs at the first
  // call and later calls skip it; the language makes concurrent first calls wait for the one in
  // progress. If a registration throws, the static stays uninitialised and the next call starts
  // the whole list again.
  static const bool enregistrees = [] {
    // Each built step is registered here, in its place in the order of introduction, by one line.
    TExecuter::Enregistrer<TCompacterDatabase>("TCompacterDatabase");
    // The text repeats the class name by hand and is the part the scripts depend on. When a class
    // is renamed, keep its old text: a script already written with "TMajCollaborateur" would
    // otherwise end in the report line of an unregistered class.
    TExecuter::Enregistrer<TMajCollaborateur>("TMajCollaborateur");
    TExecuter::Enregistrer<TNettoyerRepExe>("TNettoyerRepExe");
    TExecuter::Enregistrer<TMajMDPCrypter>("TMajMDPCrypter");
    TExecuter::Enregistrer<TModifFctRevUX>("TModifFctRevUX");
    TExecuter::Enregistrer<TMajVreOG56>("TMajVreOG56");
    TExecuter::Enregistrer<TMajSupFdpage>("TMajSupFdpage");
    TExecuter::Enregistrer<TAjouterFonctionTGED>("TAjouterFonctionTGED");
    TExecuter::Enregistrer<TMajCodeMasque>("TMajCodeMasque");
    TExecuter::Enregistrer<TMajSecuCol10>("TMajSecuCol10");
    TExecuter::Enregistrer<TMajFormatIndice>("TMajFormatIndice");
    // The yearly model steps build on each other when a script runs them. This one adds the page
    // C2072C8_DET1 to a model that held C2072C4_DET2, and TMajModel2014 looks for that very page
    // to decide which models receive C2072C9. Run the other way round, such a model would not get
    // C2072C9 from it.
    TExecuter::Enregistrer<TMajModel2013>("TMajModel2013");
    TExecuter::Enregistrer<TMaj2902>("TMaj2902");
    TExecuter::Enregistrer<TMajModel2014>("TMajModel2014");
    TExecuter::Enregistrer<TMajOG_DET>("TMajOG_DET");
    TExecuter::Enregistrer<TMajModel2015>("TMajModel2015");
    TExecuter::Enregistrer<TMajFormatIndiceA15>("TMajFormatIndiceA15");
    // This step deletes the C2072S4 and C2072S6 lines, while TMajModel2014 uses C2072S4_DET1 as
    // the sign that a model needs C2072S6. A script has to name the 2014 step first, otherwise the
    // sign is gone before it is read.
    TExecuter::Enregistrer<TMajModel2016>("TMajModel2016");
    TExecuter::Enregistrer<TMajRecup2069RCI_2016>("TMajRecup2069RCI_2016");
    TExecuter::Enregistrer<TMajModel042016>("TMajModel042016");
    TExecuter::Enregistrer<TMaj2053DET>("TMaj2053DET");
    TExecuter::Enregistrer<TMaj2035A>("TMaj2035A");
    TExecuter::Enregistrer<TMajSecuriteFonctionQGEN>("TMajSecuriteFonctionQGEN");
    TExecuter::Enregistrer<TMajSecuriteFonctionTDBQ>("TMajSecuriteFonctionTDBQ");
    TExecuter::Enregistrer<TMajSecuriteFonctionCVAL>("TMajSecuriteFonctionCVAL");
    TExecuter::Enregistrer<TMajSecuriteFonctionCTIM>("TMajSecuriteFonctionCTIM");
    TExecuter::Enregistrer<TMajSecuriteFonctionsPlaquette>("TMajSecuriteFonctionsPlaquette");
    TExecuter::Enregistrer<TMajSecuriteFonctionCIPC>("TMajSecuriteFonctionCIPC");
    // Unlike the model steps around it, this one connects no base: it uses Param only to find the
    // dossier's folder and the one detail file it may remove there.
    TExecuter::Enregistrer<TMajSupp2072C10>("TMajSupp2072C10");
    TExecuter::Enregistrer<TMajSecuriteFonctionTDAS>("TMajSecuriteFonctionTDAS");
    TExecuter::Enregistrer<TMajSecuriteFonctionsCreationCompte>("TMajSecuriteFonctionsCreationCompte");
    TExecuter::Enregistrer<TMajSecuriteFonctionsDivers>("TMajSecuriteFonctionsDivers");
    TExecuter::Enregistrer<TMajTDPE>("TMajTDPE");
    TExecuter::Enregistrer<TMajSecuriteFonctionTDSU>("TMajSecuriteFonctionTDSU");
    TExecuter::Enregistrer<TMajSecuriteFonctionsModuleDeclaratif>("TMajSecuriteFonctionsModuleDeclaratif");
    TExecuter::Enregistrer<TMajSecuriteFonctionCRRJ>("TMajSecuriteFonctionCRRJ");
    TExecuter::Enregistrer<TMajSecuriteFonctionCRDI>("TMajSecuriteFonctionCRDI");
    // A second step beside TMajSecuriteFonctionsCreationCompte, not a replacement for it. Both
    // texts stay registered, so a script line written for either one still finds its class.
    TExecuter::Enregistrer<TMajSecuriteFonctionsCreationCompteV2>("TMajSecuriteFonctionsCreationCompteV2");
    TExecuter::Enregistrer<TMajInfosModele2079CIOP>("TMajInfosModele2079CIOP");
    TExecuter::Enregistrer<TMajRemplacerEtaCodeInfosModeleDossier>("TMajRemplacerEtaCodeInfosModeleDossier");
    // Does the same code conversion as the Dossier step registered just before, but on the commons
    // base C_COMPTA.MDB instead of the base named by Param. A script that must convert both places
    // therefore needs a line for each of the two names.
    TExecuter::Enregistrer<TMajRemplacerEtaCodeInfosModeleCommun>("TMajRemplacerEtaCodeInfosModeleCommun");
    TExecuter::Enregistrer<TMajChangerEtaCodePlaqPers>("TMajChangerEtaCodePlaqPers");
    TExecuter::Enregistrer<TMajSecuriteFonctionCIMDCIMR>("TMajSecuriteFonctionCIMDCIMR");
    // The reference data, VAT settings and tax-form files of the dossier accounting base.
    TExecuter::Enregistrer<TMaj2036DET>("TMaj2036DET");
    // Does nothing once a 2011 partner code is in the base, so naming it again after a completed
    // conversion does not convert the partners and buildings twice.
    TExecuter::Enregistrer<TMajRecup2072_2011>("TMajRecup2072_2011");
    TExecuter::Enregistrer<TMajRFSCI>("TMajRFSCI");
    TExecuter::Enregistrer<TMaj2072DET>("TMaj2072DET");
    // Its parts are tested separately, each against the presence of its own new codes. A base that
    // already has one part in the 2012 layout can therefore still receive the others.
    TExecuter::Enregistrer<TMajRecup2036_2012>("TMajRecup2036_2012");
    TExecuter::Enregistrer<TMajCptAssocie>("TMajCptAssocie");
    TExecuter::Enregistrer<TMajRegroup>("TMajRegroup");
    TExecuter::Enregistrer<TMajUnite>("TMajUnite");
    TExecuter::Enregistrer<TMajAnaCpt>("TMajAnaCpt");
    TExecuter::Enregistrer<TMajCodeTVA2014>("TMajCodeTVA2014");
    TExecuter::Enregistrer<TMajCodeTVA201403>("TMajCodeTVA201403");
    TExecuter::Enregistrer<TMajColOGCodeTVAExo>("TMajColOGCodeTVAExo");
    TExecuter::Enregistrer<TMajCerfaTVADosReg>("TMajCerfaTVADosReg");
    // This class and the three after it derive from TExecuterDB, whereas the form steps above
    // derive from TExecuter directly. They are registered through the same TExecuter::Enregistrer,
    // so a script names both kinds in the same way.
    TExecuter::Enregistrer<TMajChangeNomChamp2072C3_DET>("TMajChangeNomChamp2072C3_DET");
    TExecuter::Enregistrer<TMajGestionMotsReserves_DET>("TMajGestionMotsReserves_DET");
    TExecuter::Enregistrer<TMaj2033B_DET2_1>("TMaj2033B_DET2_1");
    // The archive's presence is what marks this step as done: while ".SAVKEL" exists the copy is
    // not zipped again, so a later run keeps the first archive.
    TExecuter::Enregistrer<TMajSauvegarderAOK>("TMajSauvegarderAOK");
    TExecuter::Enregistrer<TMajMenuComplementaire>("TMajMenuComplementaire");
    TExecuter::Enregistrer<TMajTVA2022Ca3>("TMajTVA2022Ca3");
    TExecuter::Enregistrer<TMajTVA2023Ca3>("TMajTVA2023Ca3");
    TExecuter::Enregistrer<TMajJourEcheanceTVA>("TMajJourEcheanceTVA");
    // The steps of the dossier's accounting, payroll and revision bases.
    TExecuter::Enregistrer<TRecupDateRappro>("TRecupDateRappro");
    TExecuter::Enregistrer<TTransfertLISTE_DOSSIERVersPARAMETRE>("TTransfertLISTE_DOSSIERVersPARAMETRE");
    TExecuter::Enregistrer<TMajRecupDOS_NIV_REL>("TMajRecupDOS_NIV_REL");
    TExecuter::Enregistrer<TRecupLettrage5Caracteres>("TRecupLettrage5Caracteres");
    TExecuter::Enregistrer<TMajCptLibLet>("TMajCptLibLet");
    TExecuter::Enregistrer<TMontantsLignesTypeEnTexte>("TMontantsLignesTypeEnTexte");
    TExecuter::Enregistrer<TDrapeauAssociesQuibEnBooleen>("TDrapeauAssociesQuibEnBooleen");
    TExecuter::Enregistrer<TMajCVAEInitMtGroupe>("TMajCVAEInitMtGroupe");
    TExecuter::Enregistrer<TTransfertMDPDossierDansMDB>("TTransfertMDPDossierDansMDB");
    TExecuter::Enregistrer<TMajNotesComptes>("TMajNotesComptes");
    TExecuter::Enregistrer<TMajTableArchivage>("TMajTableArchivage");
    TExecuter::Enregistrer<TMajTableInfosModele>("TMajTableInfosModele");
    TExecuter::Enregistrer<TMajSuppChampsECR_HE_VERIF_PANIERE>("TMajSuppChampsECR_HE_VERIF_PANIERE");
    TExecuter::Enregistrer<TMajCptChampLibre>("TMajCptChampLibre");
    TExecuter::Enregistrer<TMajConversionInfosImmeubles>("TMajConversionInfosImmeubles");
    TExecuter::Enregistrer<TMaj27772018>("TMaj27772018");
    TExecuter::Enregistrer<TRecupererRapprochementTVA>("TRecupererRapprochementTVA");
    TExecuter::Enregistrer<TMajDoublonDossierAnnuel>("TMajDoublonDossierAnnuel");
    TExecuter::Enregistrer<TMajCabinetReciprocite>("TMajCabinetReciprocite");
    TExecuter::Enregistrer<TMajTransfertCRCodeDetailCRPointage>("TMajTransfertCRCodeDetailCRPointage");
    TExecuter::Enregistrer<TMajDateRevORITVADecaiss>("TMajDateRevORITVADecaiss");
    TExecuter::Enregistrer<TMajTVS2020>("TMajTVS2020");
    TExecuter::Enregistrer<TMajGestLettragePartiel>("TMajGestLettragePartiel");
    TExecuter::Enregistrer<TMajControlePAR_MON_EX1>("TMajControlePAR_MON_EX1");
    TExecuter::Enregistrer<TMajModel2021>("TMajModel2021");
    TExecuter::Enregistrer<TMajReinitCpt6DAS2>("TMajReinitCpt6DAS2");
    TExecuter::Enregistrer<TInitNaturesFacturesAvoirs>("TInitNaturesFacturesAvoirs");
    TExecuter::Enregistrer<TFusionnerDoublonsTIC_GEN>("TFusionnerDoublonsTIC_GEN");
    TExecuter::Enregistrer<TFusionnerDoublonsTAXE_PRO>("TFusionnerDoublonsTAXE_PRO");
    TExecuter::Enregistrer<TInitParamCompteFacturesAvoirs>("TInitParamCompteFacturesAvoirs");
    TExecuter::Enregistrer<TInitControleORIGen>("TInitControleORIGen");
    TExecuter::Enregistrer<TMajMdpParamCompta>("TMajMdpParamCompta");
    TExecuter::Enregistrer<TMajMdpParamPaie>("TMajMdpParamPaie");
    TExecuter::Enregistrer<TMajNettoyageNotesClient>("TMajNettoyageNotesClient");
    TExecuter::Enregistrer<TAjouterTuileParDefautD_Compta>("TAjouterTuileParDefautD_Compta");
    TExecuter::Enregistrer<TAjouterTuileParDefautD_Paie>("TAjouterTuileParDefautD_Paie");
    TExecuter::Enregistrer<TMajExtraComptableWL2>("TMajExtraComptableWL2");
    TExecuter::Enregistrer<TMajCorrectionKELQueryBuilder>("TMajCorrectionKELQueryBuilder");
    // The structure steps of the firm-level bases.
    TExecuter::Enregistrer<TMajCodeCab10Commun>("TMajCodeCab10Commun");
    TExecuter::Enregistrer<TMajCodeCab10Compta>("TMajCodeCab10Compta");
    TExecuter::Enregistrer<TMajCodeCab10Paie>("TMajCodeCab10Paie");
    TExecuter::Enregistrer<TCorrigerEccode>("TCorrigerEccode");
    TExecuter::Enregistrer<TMajCompacterBase>("TMajCompacterBase");
    TExecuter::Enregistrer<TConvertirTablesInnoDB>("TConvertirTablesInnoDB");
    TExecuter::Enregistrer<TMajCategorie>("TMajCategorie");
    TExecuter::Enregistrer<TMajPlafond>("TMajPlafond");
    TExecuter::Enregistrer<TMajRoxa>("TMajRoxa");
    TExecuter::Enregistrer<TMajRoxaMySQL>("TMajRoxaMySQL");
    TExecuter::Enregistrer<TMajConvStatut>("TMajConvStatut");
    TExecuter::Enregistrer<TMajConvLibExtraStatutSocMembres>("TMajConvLibExtraStatutSocMembres");
    TExecuter::Enregistrer<TMajRacineRefAGR>("TMajRacineRefAGR");
    TExecuter::Enregistrer<TMajRacineReferenceNPC>("TMajRacineReferenceNPC");
    TExecuter::Enregistrer<TMajORI_NPC>("TMajORI_NPC");
    TExecuter::Enregistrer<TMajTaxeApprentissageNPC>("TMajTaxeApprentissageNPC");
    TExecuter::Enregistrer<TMajDesactiverNPCDossierNOT>("TMajDesactiverNPCDossierNOT");
    TExecuter::Enregistrer<TMajMenuComplementaireNivCommun>("TMajMenuComplementaireNivCommun");
    TExecuter::Enregistrer<TMajSupprFicKEL>("TMajSupprFicKEL");
    // The steps of the payroll bases, registered together.
    EnregistrerEtapesPaie();
    // Reached only when every line above has succeeded, the payroll registrations included, since
    // their call sits inside the same lambda and shares its run-once guard. The value carries no
    // information; it exists because a static needs something to be initialised with, and the cast
    // to void below keeps the compiler from reporting it as unused.
    return true;
  }();
  (void)enregistrees;
}

}  // namespace kel
