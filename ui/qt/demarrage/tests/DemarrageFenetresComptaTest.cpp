// The windows' start-up on a real dossier: once it ran, every hook it fills answers through its caller: the
// chart window shows the trial-balance and documents commands (not the ledger's, which has no window), the
// third party button, the account window's fixed-asset frame, the entry form's abbreviations, and the
// fixed-asset and subsidy editions are made by their class names; every other window hook and service the
// libraries below wait for is filled, and the balance rebuild reached through the services record works.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <type_traits>

#include <unistd.h>

#include <gtest/gtest.h>
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "entries/forms/qt/RechercheCompteQt.h"

#include "revision/controls/ControleBalance.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "yearend/ori/AppelORI.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "yearend/tic/TIC.h"
#include "yearend/taxepro/qt/F_TP_TaxePro.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/tic/qt/F_AsTIC.h"
#include "booklet/qt/U_FormVisuDetail.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"

#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"

#include "accounting/bank/ExportKELBanque.h"

#include "accounting/Lettrage.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "accounting/lettering/LettrageAutomatique.h"
#include "assets/maintenance/qt/F_GestionCessions.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "data/migration/EtapeFillon2011.h"
#include "data/migration/TMiseAJourBase.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/web/AccesEntreprise.h"
#include "dossier/web/ControleRecupWeb.h"
#include "dossier/web/IntegrationWebFenetres.h"
#include "dossier/web/NoteEcr.h"
#include "dossier/web/RecupEcrWeb.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/InstallationTest.h"
#include "structures/U_BaseLivree.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/partners/qt/GenerateursAssocies.h"
// result allocation
#include "ui/qt/EditMonnaie.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/validation/ValidationEcritures.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "integration/interchange/U_IntErreurs.h"
#include "platformlink/U_KelFact.h"
#include "reports/U_FeuilleProgression.h"
#include "reports/qt/E_QRTexte.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/FormIntErreurs.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/KELFormes.h"
#include "entries/assistants/qt/FenetresAssistants.h"
#include "ui/qt/editeur/EditeurCommentaires.h"
#include "accounting/PlanComptableListe.h"
#include "accounting/analytic/qt/F_RevAnalytique.h"
#include "revision/qt/F_NotesCompte.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "revision/NotesCompte.h"
#include "accounting/qt/F_TrfCompte.h"
#include "accounting/qt/F_OutilsComptes.h"
#include "entries/windows/qt/F_ChoixMasques.h"
#include "revision/ledger/CopieORI.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/dashboard/qt/F_EditionOriCycles.h"
#include "dossier/context/AssistantsORI.h"
#include "reports/U_MoteurImpression.h"
#include "yearend/bank/ComplementBanque.h"
#include "revision/dashboard/qt/F_TableauDeBordRevision.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/financialcharges/EditionFraisFi.h"
#include "revision/dashboard/qt/FrameFinanciersSynthetiques.h"
#include "revision/controls/qt/F_InitialisationRevision.h"
#include "revision/controls/qt/F_RevGLMultiFenetrage.h"
#include "revision/workspace/qt/F_Balance.h"
#include "yearend/reciprocal/qt/F_CptReciproque.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "revision/dashboard/qt/InstallationTableauDeBord.h"
#include <QCheckBox>
#include <QLabel>
#include "foundation/KELRegistre.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "ui/qt/GrandLivreRevision.h"
#include "accounting/reconciliation/qt/F_RappBanque.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/card/qt/tests/OutilsFenetresImmoTest.h"
#include "assets/card/qt/F_AjoutImmo.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/VisuEcr.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/UtilsSaisie.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/kelfact/F_SaisieKELFact.h"
#include "entries/forms/qt/E_BordereauRemise.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/BordereauRemise.h"
#include "entries/forms/TransfertBordereau.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_Docora.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"
#include "reports/U_ImpressionVRE.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "entries/windows/qt/F_SaisieSimple.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "accounting/lettering/qt/F_LettrageManu.h"
#include "assets/yearend/qt/F_MenuImmoOri.h"
#include "dossier/admin/qt/F_Cabinet.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "dossier/admin/qt/F_ParamCabinet.h"
#include "dossier/admin/qt/F_GestionBanque.h"
#include "dossier/admin/qt/F_ParamDossier.h"
#include "accounting/qt/F_Compte.h"
#include "vat/qt/F_TVAEcritureEncais.h"
#include "vat/qt/F_VisuRapprochementTVA.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "vat/qt/F_VisuTVA.h"
#include "accounting/qt/F_ModifCompte.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/bank/qt/F_KELBanque.h"
#include "accounting/bank/qt/F_KELBanqueSaisie.h"
#include "foundation/Conversions.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/Format.h"
#include "assets/yearend/OutilsCloture.h"
#include "ui/qt/demarrage/DemarrageFenetresCompta.h"
#include "foundation/KELListes.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/leasing/qt/F_AsListeCreditBail.h"
#include "revision/dashboard/qt/F_ChoixVisuMultipleEcr.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/framework/qt/EditionsControleTravauxInventaire.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/doubtful/qt/F_AsAvanceEtAcompte.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoir.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirSaisie.h"
#include "accounting/PlanComptable.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "entries/windows/qt/F_Tiers.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "accounting/balances/qt/F_SelectEditionBalance.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/qt/F_GestionCADebit.h"
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"
#include "vat/returns/GenerationDeclarationTVA.h"

namespace kel {
namespace {

// Every hook the start-up fills taken back, so that no case sees another's.
void RetirerCrochets() {
  DefinirFicheCabinet({});
  DefinirAppelORI(nullptr);
  DefinirRelaisSaisieReleve(nullptr);
  RetirerOuvreursORI();
  RetirerGenerateursORI();
  DefinirEditionFeuillesTravailORI(nullptr);
  DefinirFenetreEditeurDetailCtrlInv(nullptr);
  {
    TServicesOuverture ouverture = ServicesOuvertureEnCours();
    ouverture.FermerAssistantIA = nullptr;
    DefinirServicesOuverture(std::move(ouverture));
  }
  DefinirFenetresTVATransfert({});
  DefinirServicesPlanComptable({});
  DefinirGrandLivreRevision({});
  DefinirLancementsPlaquette({});
  DefinirServicesFenetresBalance({});
  DefinirGestionnaireMultiFenetrageGL(nullptr);
  DefinirFicheTiersCompte({});
  DefinirNotesCompteTransfert({});
  DefinirChoixMasqueSaisie(nullptr);
  DefinirFicheTiersDouteux({});
  DefinirOuvertureAvancesAcomptes({});
  DefinirCadreAnalytiqueFacture({});
  DefinirCadreCompteImmo(nullptr);
  DefinirAbregesSaisie(nullptr);
  DefinirNotesCompteSaisie(nullptr);
  DefinirEditeurNoteDestinataire(nullptr);
  DefinirNotesCompteRevAna(nullptr);
  DefinirOuvrirNoteCompte(nullptr);
  DefinirParametresDossierSaisie(nullptr);
  DefinirReglementFactureSaisie(nullptr);
  TFormRechercheSomme::DefinirVisuEcrHistorique(nullptr);
  DefinirLettrageSaisie(nullptr);
  DefinirEditionJournalSaisie(nullptr);
  DefinirSaisieSimpleSaisie(nullptr);
  DefinirFicheDossierSaisie(nullptr);
  DefinirBordereauRemiseChequeSaisie(nullptr);
  DefinirCadreSaisieKELFact(nullptr);
  DefinirAjoutTiersDocumentSaisie(nullptr);
  DefinirSaisieChampsLibres(nullptr);
  DefinirCorrectionSaisieGrille(nullptr);
  DefinirMenuImmobilisationsGrille(nullptr);
  DefinirRecapAboRepartGrille(nullptr);
  DefinirFenetresSaisie(nullptr);
  DefinirRepartitionTVAEncDec(nullptr);
  DefinirServicesCompta({});
  DefinirServicesLettrage({});
  DefinirTransfertImmoEnCours(nullptr);
  DefinirChoixVehiculeImmo(nullptr);
  DefinirEditionSubvention(nullptr);
  DefinirVisualiserEcritureORI(nullptr);
  DefinirVisualiserEcrituresORI(nullptr);
  DefinirSaisieGrilleRapp(nullptr);
  DefinirSaisieEcrituresRevAna(nullptr);
  DefinirSaisieEcrituresDetail(nullptr);
  DefinirChoixReleveRapp(nullptr);
  DefinirGestionBanqueDossier(nullptr);
  DefinirAffichageListeErreurs({});
  DefinirDialogueMajFillon2011({});
  DefinirDemandeFinApplication(nullptr);
  DefinirServicesCommun({});
  DefinirMiseAJourBaseInitBDD({});
  DefinirRattrapageStructureWeb({});
  DefinirFenetreLoginAccesEntreprise({});
  DefinirFenetreControleRecupWeb({});
  DefinirFenetreRecupEcrWeb({});
  DefinirFenetreProgressionRecupEcrWeb({});
  DefinirFenetreNoteEcr({});
  DefinirFenetreRevueRecupEcrWeb({});
  DefinirServicesValidation({});
  TFormAssistantTVA::AfficherValidationEcritures = nullptr;
  TFormChoixDateCerfaTVA::ExecuterActionChamp = nullptr;
  TFormGestionDUSTVAMoisEnCours::AfficherBalanceDusClients = nullptr;
  TFormGestionCADebit::AfficherEcriture = nullptr;
  DefinirFenetresControleTVA(nullptr);
  TFormTVAEcritureEncais::VoirEcriture = nullptr;
  TFormTVAEcritureEncais::SaisirContrepartie = nullptr;
  TFormVisuExtraTVA::SaisirEcritures = nullptr;
  TFormControleTVACompte::ModifierEcriture = nullptr;
  DefinirFenetreSaisieTVABrute({});
  TErreurInattendue::DefinirFenetres(nullptr);
  TFormIntErreurs::DefinirFenetre({});
  TFormIntErreurs::DefinirImpression({});
  TFormParamIntAna::DefinirFenetre({});
  TFormListeSocieteQUIB::DefinirFenetre({});
  DefinirAfficheurErreurQuib({});
  DefinirNumerotationImmo({});
  TFeuilleProgression::DefinirFabrique({});
  TQRTexteGestion::DefinirMoteur(nullptr);
  TFicheMacro::DefinirLecteurMacro({});
  TEditionQRTexteQt::Previsualiser() = nullptr;
  TEditionQRTexteQt::ImprimerSurImprimante() = nullptr;
  TGenererEcriture::DefinirFenetreSaisieAna({});
  TModifCompte::DefinirFenetreCompte({});
  TFormGestionCessions::DefinirFicheCreationImmo({});
  RetirerFenetresAssistants();
  TFormAssistantTVA::AfficherFeuilleEDITVA = nullptr;
  EnregistrerClasseFenetre("TFormAssistantTVA", nullptr);
  EnregistrerClasseFenetre("TFormGestionBordereau", nullptr);
  EnregistrerClasseFenetre("TFormChoixEnch", nullptr);
  EnregistrerClasseFenetre("TFormBalance", nullptr);
  for (const char* c : {"TFormTableauDeBordRevision", "TFrameFinanciersSynthetiques", "TFormAsFactureEtAvoir",
                        "TFormAsChargeConstateeAvance", "TFormAsChargePeriodique", "TFormAsFraisFinancier"})
    EnregistrerClasseFenetre(c, nullptr);
  LibererTableauDeBordRevision();
  DefinirEditionControleBalance({});
  EnregistrerTableauDeBordRevision(nullptr);
  TFormPrev::EditerCommentaire = nullptr;
  KELModal::DefinirExecuteur(nullptr);
  test::RetirerFenetresQt();
  KELModal::ViderReponses();
}

// Acts on the statement desk once it is the modal window: the wait windows of its opening come first.
void QuandBureau(std::function<void(TFormKELBanque&)> Action) {
  test::QuandModal([Action](QWidget* w) {
    if (auto* bureau = qobject_cast<TFormKELBanque*>(w)) {
      Action(*bureau);
      return;
    }
    QuandBureau(Action);
  });
}

// Acts on the first modal window the test picks; the others before it go their way.
void QuandModalSi(std::function<bool(QWidget*)> Cible, std::function<void(QWidget*)> Action) {
  test::QuandModal([Cible, Action](QWidget* w) {
    if (Cible(w)) {
      Action(w);
      return;
    }
    QuandModalSi(Cible, Action);
  });
}

class DemarrageFenetres : public TDossierOuvertTest {
protected:
  // The windows the hooks made through the program-wide registry point into this case's dossier: they go
  // with it, not at the program's exit once the dossier and the application are gone.
  ~DemarrageFenetres() override {
    LibererCreerFiches();
    LibererFormCompte();
    RetirerCrochets();
  }
};

// The three callers of the account notes open the same window: the shared one, modal, on the account and the
// exercise asked (N+1 from the entry forms, N from the year-end assistants).
TEST_F(DemarrageFenetres, NotesDeCompteOuvertesParChaqueCrochet) {
  InstallerFenetresCompta();
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = \"601000\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"601000\", \"Achats\", FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  std::vector<std::string> vues;
  const auto noter = [&vues](QWidget* w) {
    auto* f = qobject_cast<TFormNotesCompte*>(w);
    ASSERT_NE(f, nullptr);
    vues.push_back(f->CptCode() + "|" + std::to_string(f->Exercice()) + "|" + f->objectName().toStdString());
    f->close();
  };
  test::QuandModal(noter);
  OuvrirNotesCompteSaisie("601000", 10);
  test::QuandModal(noter);
  ASSERT_NE(OuvrirNoteCompteInstalle(), nullptr);
  OuvrirNoteCompteInstalle()->OuvrirNoteCompte("601000");
  EXPECT_EQ(vues, (std::vector<std::string>{"601000|10|FormNotesCompte", "601000|0|FormNotesCompte"}));
}

// The main window's "Cabinet": nothing without the right "TCAB"; with it, the firm record on the open firm, whose
// "&Paramètres..." opens the firm's accounting parameters.
TEST_F(DemarrageFenetres, LeCabinetDuMenuOuvreLaFicheDuCabinetEtSesParametres) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  TFormMenuCompta menu;
  menu.show();
  EXPECT_EQ(menu.ActionCabinet->text().toStdString(), "Cabinet");
  EXPECT_EQ(menu.ActionCabinet->toolTip().toStdString(), "Modifier les informations du cabinet.");
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TCAB'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  {
    test::TVeilleModale veille;
    menu.ActionCabinet->trigger();
    EXPECT_FALSE(veille.Vue());
  }
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TCAB')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  bool parametres = false;
  test::QuandModalDe<TFormCabinet>([&parametres](TFormCabinet& f) {
    EXPECT_EQ(f.TableCABINET().FieldByName("CAB_CODE").AsString(), CodeCabinetEnCours());
    ASSERT_TRUE(f.BitBtnParametre->isVisible());
    ASSERT_TRUE(f.BitBtnParametre->isEnabled());
    test::QuandModalDe<TFormParamCabinet>([&parametres](TFormParamCabinet& p) {
      parametres = true;
      p.close();
    });
    QTest::mouseClick(f.BitBtnParametre, Qt::LeftButton);
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  menu.ActionCabinet->trigger();
  EXPECT_TRUE(parametres);
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{});
}

TEST_F(DemarrageFenetres, ChaqueCrochetEstRempli) {
  EXPECT_FALSE(CadreCompteImmoInstalle());
  EXPECT_FALSE(FicheTiersCompteInstallee());
  EXPECT_EQ(AbregesSaisie(), nullptr);
  // The editions' registry lives as long as the process, which another case of this program may have started
  // already: only the hooks the fixture takes back are checked empty before.
  EXPECT_FALSE(ServicesComptaEnCours().SupprimerLettragesPartiels);
  EXPECT_FALSE(SaisieGrilleRappInstallee());
  EXPECT_FALSE(SaisieEcrituresRevAnaInstallee());
  EXPECT_FALSE(SaisieEcrituresDetailInstallee());
  EXPECT_FALSE(ChoixReleveRappInstalle());
  EXPECT_FALSE(GestionBanqueDossierInstallee());
  EXPECT_FALSE(FenetresTVATransfert().RepartirReglement);
  // The other hooks, each by the query of its own library, before and after.
  const auto autres = [] {
    const TServicesCompta compta = ServicesComptaEnCours();
    const TServicesValidation validation = ServicesValidationEnCours();
    return std::vector<std::pair<const char*, bool>>{
        {"liste d'erreurs", AffichageListeErreursInstalle()},
        {"écritures d'un assistant vues ensemble", VisualiserEcrituresORIInstalle()},
        {"paramètres du dossier en saisie", ParametresDossierSaisieInstalles()},
        {"règlement de facture en saisie", ReglementFactureSaisieInstalle()},
        {"écriture antérieure de la recherche par somme", TFormRechercheSomme::VisuEcrHistoriqueInstallee()},
        {"lettrage en saisie", LettrageSaisieInstalle()},
        {"édition du journal en saisie", EditionJournalSaisieInstallee()},
        {"saisie simplifiée en saisie", SaisieSimpleSaisieInstallee()},
        {"fiche du dossier en saisie", FicheDossierSaisieInstallee()},
        {"bordereau de remise en saisie", BordereauRemiseChequeSaisieInstalle()},
        {"saisie KELFact en saisie", CadreSaisieKELFactInstalle()},
        {"tiers créé depuis un document en saisie", AjoutTiersDocumentSaisieInstalle()},
        {"champs libres en saisie", SaisieChampsLibresInstallee()},
        {"correction en saisie en grille", CorrectionSaisieGrilleInstallee()},
        {"menu des immobilisations en saisie en grille", MenuImmobilisationsGrilleInstalle()},
        {"abonnements et répartitions en saisie en grille", RecapAboRepartGrilleInstalle()},
        {"journal en saisie", FenetresSaisie().Disponible(IFenetresSaisie::fsJournal)},
        {"choix du compte en saisie", FenetresSaisie().Disponible(IFenetresSaisie::fsChoixCompte)},
        {"échéances en saisie", FenetresSaisie().Disponible(IFenetresSaisie::fsEcheances)},
        {"quantités en saisie", FenetresSaisie().Disponible(IFenetresSaisie::fsQuantites)},
        {"analytique en saisie", FenetresSaisie().Disponible(IFenetresSaisie::fsAnalytique)},
        {"répartition de la TVA du lettrage", RepartitionTVAEncDec() != nullptr},
        {"répartition de la TVA d'un règlement en saisie",
         FenetresSaisie().Disponible(IFenetresSaisie::fsRepartitionTVAEncaissement)},
        {"factures d'un règlement en saisie", FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement)},
        {"mise à jour Fillon", DialogueMajFillon2011Installe()},
        {"fin du programme pendant la mise à jour d'une base", DemandeFinApplicationInstallee()},
        {"configuration", static_cast<bool>(ServicesCommunEnCours().ExecuterConfiguration)},
        {"mise à jour des bases", static_cast<bool>(ServicesInitBDDEnCours().MiseAJourBase)},
        {"accès entreprise", FenetreLoginAccesEntrepriseInstallee()},
        {"contrôle web", FenetreControleRecupWebInstallee()},
        {"récupération web", FenetreRecupEcrWebInstallee()},
        {"revue web", FenetreRevueRecupEcrWebInstallee()},
        {"note d'écriture", FenetreNoteEcrInstallee()},
        {"notes de compte en saisie", NotesCompteSaisieInstallees()},
        {"grand-livre de révision", GrandLivreRevisionInstalle()},
        {"dépôt EDI-TDFC de la plaquette", static_cast<bool>(LancementsPlaquette().AfficherEDITDFC)},
        {"contrôle de cohérence de la plaquette", static_cast<bool>(LancementsPlaquette().LancementControle)},
        {"éditions de la fenêtre du contrôle de cohérence", static_cast<bool>(EditionControleBalance())},
        {"tableau de bord de révision de la plaquette", static_cast<bool>(LancementsPlaquette().TableauDeBordRevision)},
        {"tableau de bord de révision du menu", ClasseFenetreEnregistree("TFormTableauDeBordRevision")},
        {"indicateurs financiers de l'accueil", ClasseFenetreEnregistree("TFrameFinanciersSynthetiques")},
        {"initialisation de la révision", static_cast<bool>(ServicesFenetresBalance().InitialisationRevision)},
        {"rafraîchissement de la révision par les grands-livres",
         ServicesFenetresBalance().AbonnerRafraichissementGL && ServicesFenetresBalance().DesabonnerRafraichissementGL},
        {"grand-livre multi-fenêtres", GestionnaireMultiFenetrageGL() != nullptr},
        {"notes de compte de la révision analytique", NotesCompteRevAnaInstallees()},
        {"notes des destinataires depuis la note d'écriture", EditeurNoteDestinataireInstalle()},
        {"notes de compte des assistants", OuvrirNoteCompteInstalle() != nullptr},
        {"notes du compte destinataire d'un transfert", NotesCompteTransfert().Fermer && NotesCompteTransfert().Ouvrir},
        {"choix des masques de saisie du plan comptable", static_cast<bool>(ChoixMasqueSaisie())},
        {"validation", static_cast<bool>(validation.SauvegarderDossier)},
        {"validation depuis la TVA", static_cast<bool>(TFormAssistantTVA::AfficherValidationEcritures)},
        {"documents liés des pages de la déclaration de TVA", static_cast<bool>(TFormChoixDateCerfaTVA::ExecuterActionChamp)},
        {"balance des DUS clients", static_cast<bool>(TFormGestionDUSTVAMoisEnCours::AfficherBalanceDusClients)},
        {"écriture du détail du CA", static_cast<bool>(TFormGestionCADebit::AfficherEcriture)},
        {"fenêtres du contrôle de TVA", FenetresControleTVA() != nullptr},
        {"écriture des factures d'un règlement", static_cast<bool>(TFormTVAEcritureEncais::VoirEcriture)},
        {"contrepartie des factures d'un règlement", static_cast<bool>(TFormTVAEcritureEncais::SaisirContrepartie)},
        {"saisie du détail de la TVA comptabilisée", static_cast<bool>(TFormVisuExtraTVA::SaisirEcritures)},
        {"écriture du contrôle de TVA", static_cast<bool>(TFormControleTVACompte::ModifierEcriture)},
        {"saisie TVA brute de la déclaration", static_cast<bool>(FenetreSaisieTVABrute())},
        {"erreur inattendue", TErreurInattendue::FenetresInstallees()},
        {"erreurs d'import", TFormIntErreurs::FenetreInstallee()},
        {"analytique d'import", TFormParamIntAna::FenetreInstallee()},
        {"sociétés QUIB", TFormListeSocieteQUIB::FenetreInstallee()},
        {"erreur d'un lien Praxova", AfficheurErreurQuibInstalle()},
        {"numérotation immo", NumerotationImmoInstallee()},
        {"progression", TFeuilleProgression::FabriqueInstallee()},
        {"état texte", TQRTexteGestion::MoteurInstalle()},
        {"macros", TFicheMacro::LecteurMacroInstalle()},
        {"commentaire", [] {
           using TEditeur = bool (*)(const std::string&, const TPoliceCanevas*);
           const TEditeur* e = TFormPrev::EditerCommentaire.target<TEditeur>();
           return e != nullptr && *e == &EditerCommentaireRTF;
         }()},
        {"aperçu", static_cast<bool>(TEditionQRTexteQt::Previsualiser())},
        {"saisie analytique", static_cast<bool>(TGenererEcriture::FenetreSaisieAna())},
        {"fiche du compte (intitulé de la balance et du grand-livre de révision)", TModifCompte().OperateurPresent()},
        {"assistants", static_cast<bool>(AfficherEditionEcrituresAssistant)},
        {"EDI-TVA", static_cast<bool>(TFormAssistantTVA::AfficherFeuilleEDITVA)},
        {"déclarations de TVA du menu", [] {
           const std::unique_ptr<QWidget> f(CreerFenetreParClasse("TFormAssistantTVA"));
           return qobject_cast<TFormAssistantTVA*>(f.get()) != nullptr;
         }()},
        {"gestion des bordereaux du menu", [] {
           const std::unique_ptr<QWidget> f(CreerFenetreParClasse("TFormGestionBordereau"));
           return qobject_cast<TFormGestionBordereau*>(f.get()) != nullptr;
         }()},
        {"génération de plaquette", [] {
           const std::unique_ptr<QWidget> f(CreerFenetreParClasse("TFormChoixEnch"));
           return qobject_cast<TFormChoixEnch*>(f.get()) != nullptr;
         }()},
        {"création d'immo", TFormGestionCessions::FicheCreationImmoPresente()},
        {"éditions de la fiche subvention", EditionSubventionInstallee()},
        {"écriture des outils de clôture", VisualiserEcritureORIInstalle()},
        {"balance", static_cast<bool>(compta.CreerBalance)},
        {"données web", static_cast<bool>(compta.IntegrerDonneesIVolta)},
        {"avancement", compta.AvancementAlimente && compta.MettreAJourAvancement},
        {"assistant IA fermé avec le dossier", static_cast<bool>(ServicesOuvertureEnCours().FermerAssistantIA)},
        {"cadre analytique des factures et avoirs", CadreAnalytiqueFactureInstalle()},
        {"fiche du cabinet du menu", FicheCabinetInstallee()},
    };
  };
  for (const auto& [nom, rempli] : autres()) EXPECT_FALSE(rempli) << nom;

  InstallerFenetresCompta();
  for (const auto& [nom, rempli] : autres()) EXPECT_TRUE(rempli) << nom;
  // The progress window of the web work is the windowed one, not the silent base.
  {
    std::unique_ptr<IProgressionRecupEcrWeb> p = CreerProgressionRecupEcrWeb();
    ASSERT_NE(p, nullptr);
    const IProgressionRecupEcrWeb& fenetre = *p;
    EXPECT_NE(typeid(fenetre), typeid(IProgressionRecupEcrWeb));
  }
  auto operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);

  EXPECT_TRUE(CadreCompteImmoInstalle());
  EXPECT_TRUE(FicheTiersCompteInstallee());
  EXPECT_NE(AbregesSaisie(), nullptr);
  EXPECT_TRUE(ServicesComptaEnCours().SupprimerLettragesPartiels);
  EXPECT_TRUE(SaisieGrilleRappInstallee());
  EXPECT_TRUE(SaisieEcrituresRevAnaInstallee());
  EXPECT_TRUE(SaisieEcrituresDetailInstallee());
  EXPECT_TRUE(ChoixReleveRappInstalle());
  EXPECT_TRUE(GestionBanqueDossierInstallee());
  EXPECT_TRUE(FenetresTVATransfert().RepartirReglement && FenetresTVATransfert().VisualiserTVA);
  // The multi-processing filing step, made by its name (the registry of step classes lives as long as the process).
  EXPECT_NE(TExecuter::Creer("TMajGEDMulti"), nullptr);
  // The fixed-asset steps a booklet form's field action creates by name.
  for (const char* c : {"TRecupCessionsDetail", "TRecupImmos2036", "TRecupImmosDetail"}) EXPECT_NE(TExecuter::Creer(c), nullptr) << c;
  for (const char* c : {"TRecupAnnexeCCA", "TRecup2053Detail", "TValid2079CICE1", "TRecup2035BDet2", "TValid2079CIOP2"})
    EXPECT_NE(TExecuter::Creer(c), nullptr) << c;
  for (const char* c : {"TIQRListeSubvention", "TIQRCaracteristiqueSubvention", "TIQRSuiviSubvention", "TIQREtatSorties",
                        "TIQREditionDotationsFisEco", "TIQRImpressionRappBanque", "TIQRPlanComptable", "TIQRTVA_Decompte_Ded",
                        "TIQRTVA_Decompte_Coll", "TIQRTVA_IntraCom", "TIQRVMP", "TIQRVMPCOMPTA", "TIQREditionAVA", "TIQRAsDouteuxRappCompta", "TIQRAsDouteuxFicheClient", "TIQRAsDouteuxCreancesIrrecouvrables", "TIQRAsDouteuxIncidenceResultat", "TIQRAsDouteuxRecapFactureImpaye", "TIQRAsDouteuxTableauCreance", "TIQRAsTvtsListe", "TIQRAsTvts", "TIQRAsTvtsDetail", "TIQRCET_CVAE", "TIQREditionDetailEncaisTVA", "TIQREditionDetailDecaisTVA", "TIQRRecapCerfaTVA",
                        "TIQRRapprochementTVADebit", "TIQRRapprochementTVAEncaissement", "TIQRRecupTVAsurBS", "TIQRRecupTVAsurBSEncaissement",
                        "TIQREditionInventaireCodeSec", "TIQREditionBalanceRegroup", "TIQREditionBalanceAgee", "TIQREditionEcheancierClient", "TIQREditionEcheancierFournisseur", "TIQREditionEcheancierColClient", "TIQREditionEcheancierColFournisseur", "TIQREditionBalanceComparative", "TIQREditionBalanceComparativeMensuelle",
                        "TIQRListeImmosNPCI", "TIQRListeAcquisitionsREG", "TIQRListeVirementsPAPCodeSec", "TIQRRappComptaAmort", "TIQREdition2035Eco", "TIQREditionBalanceRegroupRecap", "TIQRSectionAnalytique", "TIQRGrandLivreAna",
                        "TIQRGrandLivreAnaSection", "TIQRBalanceAna", "TIQRBalanceAnaSection", "TIQREditionBudget", "TIQRGLquantites", "TIQREditionCollectif", "TIQRJournalTRF", "TIQREditionTiers", "TIQREditionBalanceOG",
                        "TIQRAsChargeConstateAvance", "TIQRAsProduitConstateAvance", "TIQRAsChargeAPayer", "TIQRAsProduitRecevoir",
                        "TIQRAsChargePeriodiqueConstAvance", "TIQRAsChargePeriodiqueAPayer", "TIQRAsProduitPeriodiqueConstAvance",
                        "TIQRAsProduitPeriodiqueARecevoir", "TIQRAsControleChargeExterne", "TIQRAsEditionPtSuspens", "TIQRNoteCycle", "TIQRGuideRevision", "TIQRGRPageGarde", "TIQRLettreRevision", "TIQRListeNoteCycle", "TIQRListeNoteCompte", "TIQRAsEditionControlCoherenceNorm", "TIQRAsEditionControlCoherenceDet",
                        "TIQRAsEmpruntTableauAmortissement",
                        "TIQRAsEmpruntCouruNonEchu", "TIQRAsEmpruntCCA", "TIQRAsEmpruntNonCouruNonEchu",
                        "TIQRAsEmpruntMouvementExercice", "TIQRAsEmpruntEtatEcheance", "TIQRAsEmpruntJustificationInterets",
                        "TIQRAsEmpruntJustificationAssurance", "TIQRAsEmpruntJustificationCommission",
                        "TIQRAsEmpruntEtatGarantie", "TIQRAsEmpruntListeEmprunt", "TIQRAsEmpruntListeEmpruntAvecCompte",
                        "TIQRAsEmpruntCaracteristique", "TIQRAsEmpruntEtatPrevisionnel", "TIQRAsEmpruntRecapInterets",
                        "TIQRAsEmpruntRecapCapital", "TIQRAsEmpruntDeblocageMultiple", "TIQRAsEmpruntRemboursementAnticipe",
                        "TIQRAsEmpruntSuspensEcheance", "TIQRORI_RSTK_Suivi", "TIQRORI_RSTK_Stock", "TIQRORI_RSTK_Inventaire",
                        "TIQRORI_RSTK_StockDetail", "TIQRORI_TEC_Globale", "TIQRORI_TEC_DetReelle", "TIQRORI_TEC_DetSimplifiee",
                        "TIQRAsCtrlCaisse", "TIQRORI_CP", "TIQRORI_RTT", "TIQRORI_RAP", "TIQRDetail_IS_2058A", "TIQREditionAgiosInteret",
                        "TIQREditionAgiosService", "TIQRORI_CBC", "TIQRAsFraisFiFormule", "TIQRAsFraisFiFrais", "TIQRAsFraisFiExpl",
                        "TIQRAsFraisFiEmpr", "TIQRAsFraisFiBanq", "TIQREditionCalcInt", "TIQREditionPldDed",
                        "TIQREditionDetailMvts", "TIQRDPA"}) {
    auto e = CreerClasseIntegrationQR(c);
    ASSERT_NE(e, nullptr) << c;
    EXPECT_EQ(e->ClassName(), c);
  }
  // The partners statement, printed by name.
  const auto etatAssocies = CreerClasseIntegrationQR("TIQRAsEtatAssocie");
  ASSERT_NE(etatAssocies, nullptr);
  EXPECT_EQ(etatAssocies->ClassName(), "TIQRAsEtatAssocie");
  EXPECT_NE(TExecuter::Creer("TSaisie2072Adr"), nullptr);
  EXPECT_NE(TExecuter::Creer("TSaisie2072AdrAN5"), nullptr);

  for (const char* f : {"CPLC", "CPCC", "CTIE", "CTIM", "CEB1", "TGED"}) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + f + "'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')", "DB_C_COMMUN");
  }
  ChargerSecuritesEnMemoire();
  const uint8_t ged = TypeProgrammeGED(false);
  DefinirTypeProgrammeGED(2);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"CDUPONT\", \"Dupont\", \"C\", FALSE, \"O\")");
  TFormCompte& f = FormCompte();
  f.CptCode = "CDUPONT";
  f.Preparer();
  f.show();
  EXPECT_TRUE(f.XPBitBtnEditionBalance->isVisible());
  EXPECT_TRUE(f.BitBtnDoc->isVisible());
  // The account's documents, their button under the revision's classification.
  std::string fonction;
  bool apresLies = false;
  test::QuandModal([&](QWidget* w) {
    if (auto* docs = qobject_cast<TFormListeDocuments*>(w)) {
      fonction = docs->BoutonGED->FctCode;
      apresLies = static_cast<bool>(docs->BoutonGED->SurApresLiesListeDoc);
    }
    w->close();
  });
  QTest::mouseClick(f.BitBtnDoc, Qt::LeftButton);
  EXPECT_EQ(fonction, "CREV");
  EXPECT_TRUE(apresLies);
  EXPECT_TRUE(f.XPBitBtnTiers->isVisible());
  // The chart's ledger comes from the revision ledger's record.
  EXPECT_TRUE(f.BitBtnGrandLivre->isVisible());
  EXPECT_TRUE(f.BitBtnNotes->isVisible());
  f.close();
  DefinirTypeProgrammeGED(ged);

  // The balance rebuild put in the services record reads the entries again: a stale balance row of an account
  // without entries loses its amounts.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"411ZZZ\", \"Zed\", \"G\", FALSE, \"O\")");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N) VALUES (\"411ZZZ\", 125)");
  const TServicesCompta services = ServicesComptaEnCours();
  ASSERT_TRUE(services.CreerBalance);
  services.CreerBalance();
  const std::vector<std::string> reste = Lignes("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = \"411ZZZ\" AND BAL_DEB_N <> 0");
  EXPECT_TRUE(reste.empty());
}

// The chart's notes, new entry and search by amount, once the start-up ran: the shared notes window on the
// current account, the entry form of the dossier's entry mode, and the real amount search (criteria, then
// results) whose line moves the chart to its account.
TEST_F(DemarrageFenetres, LePlanComptableOuvreNotesSaisieEtRechercheParSomme) {
  InstallerFenetresCompta();
  for (const char* f : {"CPLC", "CPCC", "CSAI"}) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + f + "'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')", "DB_C_COMMUN");
  }
  ChargerSecuritesEnMemoire();
  for (const char* t : {"COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE"}) Sql(std::string("DELETE FROM ") + t);
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = \"VTZ\"");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VTZ\", \"Ventes\", 2, \"V\")");
  for (const auto& [code, lib, debit, credit] : std::vector<std::tuple<const char*, const char*, int, int>>{
           {"411000", "Clients", 120, 0}, {"706000", "Prestations", 0, 120}}) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"%s\", \"%s\", \"G\", FALSE, "
               "\"O\")",
               code, lib));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"G\", %d, %d)", code,
               debit, credit));
  }
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_STATUT) VALUES (7, \"VTZ\", 2024, 5, "
      "\"E\", \"\", 0)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, LE_LIB, "
      "LE_LET, LE_LETP1, LE_LET_PARTIEL) VALUES (71, 7, 1, 3, \"411000\", 120, 0, \"F1\", \"Vente\", \"\", FALSE, FALSE), "
      "(72, 7, 2, 3, \"706000\", 0, 120, \"F1\", \"Vente\", \"\", FALSE, FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  TFormCompte& f = FormCompte();
  f.CptCode = "411000";
  f.Preparer();
  f.show();
  ASSERT_TRUE(f.BitBtnNotes->isVisible());
  ASSERT_TRUE(f.BitBtnSaisie->isVisible());
  ASSERT_TRUE(f.BitBtnRechSomme->isVisible());

  std::vector<std::string> vues;
  test::QuandModal([&vues](QWidget* w) {
    auto* n = qobject_cast<TFormNotesCompte*>(w);
    ASSERT_NE(n, nullptr);
    vues.push_back(n->CptCode() + "|" + std::to_string(n->Exercice()));
    n->close();
  });
  f.BitBtnNotes->click();
  EXPECT_EQ(vues, std::vector<std::string>{"411000|0"});

  // The entry form of the dossier's entry mode, read from the dossier's own settings row.
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'N', JNL_QTE = 'N', JNL_DUP_INT = 'N', JNL_DER_MOIS = 5, JNL_DER_ANNEE = 2024");
  Rafraichir(Compta().TableJOURNAL());
  for (const auto& [mode, classe] : {std::pair{"S", "kel::TFormSaisieEcr"}, std::pair{"G", "kel::TFormSaisieEcrGrille"}}) {
    Sql("DELETE FROM PARAMETRE");
    Sql(std::string("INSERT INTO PARAMETRE (PAR_SAISIE) VALUES ('") + mode + "')");
    std::string vue;
    QuandModalSi([](QWidget* w) { return w->inherits("kel::TFormSaisieEcrGrille") || w->inherits("kel::TFormSaisieEcr"); },
                 [&vue](QWidget* w) {
                   vue = w->metaObject()->className();
                   w->close();
                 });
    f.BitBtnSaisie->click();
    EXPECT_EQ(vue, classe) << mode;
  }

  bool revision = false;
  std::vector<int32_t> trouvees;
  test::QuandModal([&](QWidget* w) {
    auto* selection = qobject_cast<TFormSelectionSomme*>(w);
    ASSERT_NE(selection, nullptr);
    revision = selection->Revision;
    selection->EditSomme->SetMontant(Currency::DepuisEntier(120));
    test::QuandModal([&](QWidget* r) {
      auto* resultats = qobject_cast<TFormRechercheSomme*>(r);
      ASSERT_NE(resultats, nullptr);
      for (const TLigneRechercheSomme& l : resultats->LignesAffichees()) trouvees.push_back(l.LeCode);
      resultats->PositionnerSur(72);
      resultats->BitBtnSelection->click();
    });
    selection->BtnOK->click();
  });
  f.BitBtnRechSomme->click();
  std::sort(trouvees.begin(), trouvees.end());
  EXPECT_EQ(trouvees, (std::vector<int32_t>{71, 72}));
  EXPECT_TRUE(revision);
  EXPECT_EQ(Trim(f.CodeComptePC()), "706000");
  f.close();
}

// The revision ledger installed by the start-up, on a dossier kept on the SQLite store: the record opens the
// "Grand-livre" window on the account and gives back the line chosen with "&Sélection"; the chart of accounts
// opens the same window through the same record, and a line chosen there closes the chart with it.
class DemarrageFenetresSQLite : public TDossierOuvertTest {
protected:
  DemarrageFenetresSQLite() : TDossierOuvertTest(true) {}
  ~DemarrageFenetresSQLite() override {
    LibererCreerFiches();
    LibererFormCompte();
    RetirerCrochets();
  }
};

TEST_F(DemarrageFenetresSQLite, LeGrandLivreDeRevisionSOuvreParSonServiceEtParLePlanComptable) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  for (const char* fonction : {"CPLC", "CPCC"}) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + fonction + "'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + fonction + "')", "DB_C_COMMUN");
  }
  ChargerSecuritesEnMemoire();
  for (const char* t : {"COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE"}) Sql(std::string("DELETE FROM ") + t);
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = \"VTZ\"");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VTZ\", \"Ventes\", 2, \"V\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"411000\", \"Clients\", \"G\", FALSE, \"O\")");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"411000\", \"G\", 150, 0)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_STATUT) VALUES (7, \"VTZ\", 2024, 5, "
      "\"E\", \"\", 0)");
  for (int i = 1; i <= 2; ++i)
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, "
               "LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL) VALUES (%d, 7, %d, %d, \"411000\", %d, 0, \"F%d\", \"Vente\", \"\", "
               "FALSE, FALSE)",
               70 + i, i, i, 50 * i, i));
  Rafraichir(Compta().TableCOMPTE());
  ASSERT_TRUE(GrandLivreRevisionInstalle());

  std::vector<std::string> vus;
  const auto choisir = [&vus](int Ligne) {
    return [&vus, Ligne](QWidget* w) {
      auto* g = qobject_cast<TFormRevGrandLivre*>(w);
      ASSERT_NE(g, nullptr);
      vus.push_back(g->windowTitle().toStdString() + "|" + g->Outils()->LabelCPT_CODE->text().toStdString() + "|" +
                    std::to_string(g->Outils()->DBGridLIGNE_ECRITURE->rowCount()) + "|" + std::to_string(GrandLivreRevisionOuvert()));
      g->Outils()->DBGridLIGNE_ECRITURE->setCurrentCell(Ligne, 0);
      g->Outils()->BitBtnFermer->click();
    };
  };
  TOptionsGrandLivreRevision options;
  options.SelectionLigne = true;
  test::QuandModal(choisir(1));
  EXPECT_EQ(ServicesGrandLivreRevision().Afficher("411000", options), 72);
  // Consultation only: closed with "&Fermer", no line.
  test::QuandModal(choisir(0));
  EXPECT_EQ(ServicesGrandLivreRevision().Afficher("411000", {}), -1);
  EXPECT_FALSE(GrandLivreRevisionOuvert());

  TFormCompte& f = FormCompte();
  f.CptCode = "411000";
  f.Preparer();
  f.show();
  f.SelectionLigne = true;
  ASSERT_TRUE(f.BitBtnGrandLivre->isVisible());
  test::QuandModal(choisir(0));
  f.BitBtnGrandLivre->click();
  EXPECT_EQ(f.LeCode(), 71);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(vus, (std::vector<std::string>{"Grand-livre|411000 - Clients|2|1", "Grand-livre|411000 - Clients|2|1",
                                           "Grand-livre|411000 - Clients|2|1"}));
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{});
}

// The main window's "Révision" docks the revision window the start-up registered, opened on the dossier, and
// hands it the pending command word.
TEST_F(DemarrageFenetresSQLite, LaRevisionDuMenuAncreLaFenetreDeRevision) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  for (const char* t : {"COMPTE", "BALANCE", "AVANCEMENT"}) Sql(std::string("DELETE FROM ") + t);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (\"512000\", \"G\", \"B\", 150, 0, \"N\")");
  // The guide page (right "RGUI") reads the dossier's revision base, which the accounting program opens with the
  // dossier: a guide of one question.
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  DataModuleBDDGuideRev().OuvrirCommun();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFinGuide {
    ~TFinGuide() {
      DataModuleBDDGuideRev().FermerDossier();
      DataModuleBDDGuideRev().FermerCommun();
    }
  } finGuide;
  for (const char* t : {"GUIDE_REVISION", "GENERATION"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 5)", "DB_D_REVISION");
  Sql("INSERT INTO GUIDE_REVISION (GEN_CODE, GR_ORDRE, CHA_CODE, QUE_CODE, GR_CYC, GR_VISA) SELECT GEN_CODE, 1000, 'K', 'Q1', 'B', "
      "'R' FROM GENERATION",
      "DB_D_REVISION");
  {
    TFormMenuCompta menu;
    menu.show();
    menu.CommandeEnAttente = true;
    menu.Commande = "GUIDEREVISION";
    OuvrirRevision();
    auto* balance = dynamic_cast<TFormBalance*>(menu.FicheAncree());
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->PageControlRevision->currentWidget(), balance->TabSheetGuideRev);
    EXPECT_EQ(balance->StringGridGuidRev->rowCount(), 1);
    ASSERT_EQ(balance->DBGridBALANCE->rowCount(), 1);
    EXPECT_EQ(balance->DBGridBALANCE->item(0, TFormBalance::colCompte)->text().toStdString(), "512000");
    EXPECT_FALSE(menu.CommandeEnAttente);
    FermerFicheAncree();
  }
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{});
}

// The revision window's "Ctrl inventaire..." of an integrated group's parent: the corporate-tax assistant opened
// from the control went through the group's dossiers and left the balance closed, so the window closes and asks
// for the dossier to be reopened; the main window then opens the revision again. Without the assistant, nothing
// is asked.
TEST_F(DemarrageFenetresSQLite, LeControleDInventaireDemandeLaReouvertureApresLISDuGroupe) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  for (const char* t : {"COMPTE", "BALANCE", "AVANCEMENT"}) Sql(std::string("DELETE FROM ") + t);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (\"512000\", \"G\", \"B\", 150, 0, \"N\")");
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = 'OD'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 4)");
  Parametre("PAR_REV_JNL", Variant("OD"));
  Rafraichir(Compta().TableJOURNAL());
  // The corporate-tax assistant's right.
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'RGIS'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RGIS')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  // The revision bases the accounting program opens with the dossier.
  DataModuleBDDGuideRev().OuvrirCommun();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFinRevision {
    ~TFinRevision() {
      DataModuleBDDGuideRev().FermerDossier();
      DataModuleBDDGuideRev().FermerCommun();
    }
  } finRevision;
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  const char groupe = dossier.DOS_GRP_TYPE;
  const bool nonIntegre = dossier.DOS_GRP_NON_INTEGRE_FISC;
  dossier.DOS_GRP_TYPE = 'M';
  dossier.DOS_GRP_NON_INTEGRE_FISC = false;
  struct TFin {
    TEnregDossier& D;
    char G;
    bool N;
    ~TFin() {
      D.DOS_GRP_TYPE = G;
      D.DOS_GRP_NON_INTEGRE_FISC = N;
      RetirerOuvreursORI();
    }
  } fin{dossier, groupe, nonIntegre};
  TFormBalance* balance = nullptr;
  // The assistant's trip through the group's dossiers, as far as the window sees it: its balance closed.
  int assistants = 0;
  EnregistrerOuvreurORI(coGestionIS, [&](const TLancementORI&) {
    ++assistants;
    if (balance && balance->QueryBALANCE) balance->QueryBALANCE->Close();
  });
  const auto controle = [](bool LancerIS) {
    test::QuandModalDe<TFormControleTravauxInventaire>([LancerIS](TFormControleTravauxInventaire& f) {
      // The corporate tax's row, on its tab.
      for (const TLigneControleORI& l : f.Controle().Lignes())
        if (l.Code == coGestionIS) f.Onglets->setCurrentIndex(l.Onglet - 1);
      if (LancerIS)
        for (int r = 0; r < f.Grille->rowCount(); ++r)
          if (const TLigneControleORI* l = f.LigneGrille(r); l && l->Code == coGestionIS) {
            f.Grille->setCurrentCell(r, 0);
            f.OuvrirAssistantCourant();
            break;
          }
      f.close();
    });
  };
  TFormMenuCompta menu;
  menu.show();
  OuvrirRevision();
  balance = dynamic_cast<TFormBalance*>(menu.FicheAncree());
  ASSERT_NE(balance, nullptr);
  controle(false);
  QTest::mouseClick(balance->XPBitBtnCtrlInventaire, Qt::LeftButton);
  EXPECT_FALSE(balance->RouvrirDossier());
  EXPECT_TRUE(balance->isVisible());
  controle(true);
  QTest::mouseClick(balance->XPBitBtnCtrlInventaire, Qt::LeftButton);
  ASSERT_EQ(assistants, 1);
  EXPECT_TRUE(balance->RouvrirDossier());
  EXPECT_FALSE(balance->isVisible());
  // The main window reopens the revision, which forgets the request.
  ASSERT_TRUE(FermerFicheAncree());
  EXPECT_EQ(menu.FicheAncree(), FenetreExistante("TFormBalance"));
  auto* rouverte = dynamic_cast<TFormBalance*>(menu.FicheAncree());
  ASSERT_NE(rouverte, nullptr);
  EXPECT_TRUE(rouverte->isVisible());
  EXPECT_FALSE(rouverte->RouvrirDossier());
  FermerFicheAncree();
}

// The booklet's dashboard launch shows the dashboard the start-up registered; its "Ne pas afficher au
// démarrage de la révision" keeps the revision start from opening it until it is unticked. The home page's data
// and frame are the dashboard's too.
TEST_F(DemarrageFenetresSQLite, LeTableauDeBordDeRevisionSOuvreParLaPlaquetteEtLaRevision) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormRevision";
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CREV'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CREV')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  for (const char* t : {"COMPTE", "BALANCE", "AVANCEMENT"}) Sql(std::string("DELETE FROM ") + t);

  LancementsPlaquette().TableauDeBordRevision();
  QWidget* tableau = FenetreExistante("TFormTableauDeBordRevision");
  ASSERT_NE(tableau, nullptr);
  EXPECT_TRUE(tableau->isVisible());
  auto* titre = tableau->findChild<QLabel*>("KELMenuTableauDeBord");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->text().toStdString().rfind("Tableau de bord de la révision du ", 0), 0u);
  auto* caseDemarrage = tableau->findChild<QCheckBox*>("CheckBoxAffichageDemarrage");
  ASSERT_NE(caseDemarrage, nullptr);
  EXPECT_NE(TableauDeBordRevision(), nullptr);
  const std::unique_ptr<QWidget> frame(CreerFenetreParClasse("TFrameFinanciersSynthetiques"));
  EXPECT_NE(dynamic_cast<IFrameFinanciersSynthetiques*>(frame.get()), nullptr);
  caseDemarrage->click();
  tableau->close();
  {
    TFormMenuCompta menu;
    menu.show();
    OuvrirRevision();
    EXPECT_FALSE(tableau->isVisible());
    FermerFicheAncree();
    caseDemarrage->click();
    OuvrirRevision();
    EXPECT_TRUE(tableau->isVisible());
    tableau->close();
    FermerFicheAncree();
  }
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CREV'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
}

// The names the program's code passes, as literals, to a lookup by class: the window registry's (made, found, asked
// for) and the editions registry's (made by name, their label, a print launched by name). Read from the source tree,
// its tests and build folders aside.
struct TNomsDemandes {
  std::set<std::string> Fenetres, Editions;
};
TNomsDemandes NomsDemandesParLeCode() {
  namespace fs = std::filesystem;
  TNomsDemandes n;
  static const char* const fenetres[] = {"CreerFenetreParClasse(\"", "FenetreParClasse(\"", "FenetreExistante(\"", "ClasseFenetreEnregistree(\""};
  static const char* const editions[] = {"CreerClasseIntegrationQR(\"", "LibelleClasse(\"", "TrouverIQR(\""};
  const auto litteraux = [](const std::string& Texte, const std::string& Appel, std::set<std::string>& Noms) {
    for (size_t p = Texte.find(Appel); p != std::string::npos; p = Texte.find(Appel, p + 1)) {
      // A whole name: "CreerFenetreParClasse(" is not "FenetreParClasse(".
      if (p > 0 && (std::isalnum(static_cast<unsigned char>(Texte[p - 1])) || Texte[p - 1] == '_')) continue;
      const size_t debut = p + Appel.size();
      const size_t fin = Texte.find('"', debut);
      if (fin != std::string::npos) Noms.insert(Texte.substr(debut, fin - debut));
    }
  };
  for (auto it = fs::recursive_directory_iterator(KEL_SOURCES); it != fs::recursive_directory_iterator(); ++it) {
    const std::string nom = it->path().filename().string();
    if (it->is_directory()) {
      if (nom == "tests" || nom.starts_with("build") || nom.starts_with(".")) it.disable_recursion_pending();
      continue;
    }
    if (it->path().extension() != ".cpp" && it->path().extension() != ".h") continue;
    std::ifstream f(it->path(), std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    const std::string texte = t.str();
    for (const char* a : fenetres) litteraux(texte, a, n.Fenetres);
    for (const char* a : editions) litteraux(texte, a, n.Editions);
    // A print of the payroll taxes launched by its class: the second argument, when a literal.
    for (size_t p = texte.find("LancerEditionCSSFC("); p != std::string::npos; p = texte.find("LancerEditionCSSFC(", p + 1)) {
      size_t v = texte.find(',', p);
      if (v == std::string::npos) continue;
      while (++v < texte.size() && std::isspace(static_cast<unsigned char>(texte[v]))) {
      }
      if (v < texte.size() && texte[v] == '"') n.Editions.insert(texte.substr(v + 1, texte.find('"', v + 1) - v - 1));
    }
  }
  return n;
}

// Every class the program looks up by its name, found in its code (with the revision ledger's copy items, named by
// the ledger's own table), is registered by the start-up: each window made, as the class its caller casts it to
// where the caller casts it, each slot called by name there; each edition made.
TEST_F(DemarrageFenetresSQLite, ChaqueClasseDemandeeParSonNomEstEnregistree) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  const auto est = [](auto* Type) {
    return [](QWidget* w) { return dynamic_cast<std::remove_pointer_t<decltype(Type)>*>(w) != nullptr; };
  };
  struct TClasse {
    std::function<bool(QWidget*)> Attendue;
    const char* Slot;  // called by name with QMetaObject::invokeMethod, or null
  };
  // What the callers cast the windows they ask for to.
  const std::map<std::string, TClasse> attendues = {
      {"TFormBalance", {est(static_cast<IFormBalance*>(nullptr)), nullptr}},
      {"TFormTableauDeBordRevision", {est(static_cast<TFormTableauDeBordRevision*>(nullptr)), nullptr}},
      {"TFrameFinanciersSynthetiques", {est(static_cast<IFrameFinanciersSynthetiques*>(nullptr)), nullptr}},
      {"TFormAssistantTVA", {est(static_cast<QDialog*>(nullptr)), nullptr}},
      {"TFormAsFactureEtAvoir", {est(static_cast<IFormAsFactureEtAvoir*>(nullptr)), nullptr}},
      {"TFormAsChargeConstateeAvance", {est(static_cast<IFormAsChargeConstateeAvance*>(nullptr)), nullptr}},
      {"TFormAsChargePeriodique", {est(static_cast<IFormAsChargePeriodique*>(nullptr)), nullptr}},
      {"TFormAsFraisFinancier", {est(static_cast<QWidget*>(nullptr)), "AttenteSurTraitement()"}},
  };
  TNomsDemandes noms = NomsDemandesParLeCode();
  EXPECT_GE(noms.Fenetres.size(), 5u) << "le code n'est pas lu";
  // The copy items' classes come from the ledger's own table.
  for (size_t i = 0; i < TableCopiesORI().size(); ++i) noms.Fenetres.insert(outils_revision::ClasseAssistantCopie(i));
  for (const std::string& c : noms.Fenetres) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(ClasseFenetreEnregistree(c));
    const std::unique_ptr<QWidget> w(CreerFenetreParClasse(c));
    ASSERT_NE(w, nullptr);
    const auto a = attendues.find(c);
    if (a == attendues.end()) continue;
    EXPECT_TRUE(a->second.Attendue(w.get()));
    if (a->second.Slot) EXPECT_GE(w->metaObject()->indexOfMethod(a->second.Slot), 0);
  }
  for (const auto& [c, a] : attendues) EXPECT_TRUE(noms.Fenetres.count(c)) << c << " n'est plus demandée par son nom";
  for (const std::string& c : noms.Editions) EXPECT_NE(CreerClasseIntegrationQR(c), nullptr) << c;
  std::cout << "[ noms ] " << noms.Fenetres.size() << " fenêtres et " << noms.Editions.size() << " éditions demandées par leur nom\n";
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{});
}

// The accounting home page shows the dashboard's own financial frame, in euros, over the data the start-up
// registered.
TEST_F(DemarrageFenetresSQLite, LAccueilMontreLesIndicateursFinanciersDuTableauDeBord) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CPCC'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPCC')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Parametre("PAR_AFF_TAB_BORD", Variant("O"));
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = '60600000'");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('60600000', 'Achats', 'O')");
  {
    TFormMenuCompta menu;
    menu.show();
    AfficherTableauAccueil();
    QWidget* frame = menu.PanelAccueil->findChild<QWidget*>("FrameFinanciersSynthetiques");
    ASSERT_NE(frame, nullptr);
    auto* unite = frame->findChild<QLabel*>("LabelUniteCA");
    ASSERT_NE(unite, nullptr);
    EXPECT_EQ(unite->text().toStdString(), "€");
    EXPECT_NE(TableauDeBordRevision(), nullptr);
    // The data's workers end before the dossier goes.
    LibererTableauDeBordRevision();
  }
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{});
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CPCC'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
}

// The revision window's "Initialisation..." opens the initialisation window the start-up installed, on the
// dossier's revision date; cancelled, nothing changes.
TEST_F(DemarrageFenetresSQLite, LInitialisationDeLaRevisionSOuvreDepuisLaFenetreDeRevision) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrNo);
  KelMessageDlg::DefinirDialogue(operateur);
  for (const char* t : {"COMPTE", "BALANCE", "AVANCEMENT"}) Sql(std::string("DELETE FROM ") + t);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (\"512000\", \"G\", \"B\", 150, 0, \"N\")");
  const TDateTime avant = DateRevision();
  std::string date;
  {
    TFormBalance balance;
    balance.show();
    test::QuandModal([&date](QWidget* w) {
      auto* f = qobject_cast<TFormInitialisationRevision*>(w);
      ASSERT_NE(f, nullptr);
      date = f->LabelDateActuelle->text().toStdString();
      f->BitBtnAnnuler->click();
    });
    balance.BitBtnInitRevision->click();
  }
  EXPECT_EQ(date, DateToStr(avant));
  EXPECT_EQ(DateRevision(), avant);
}

// "Réciprocité des comptes..." of the revision window, with its right, opens the reciprocal-accounts window the
// start-up installed.
TEST_F(DemarrageFenetresSQLite, LaReciprociteDesComptesSOuvreDepuisLaFenetreDeRevision) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrNo);
  KelMessageDlg::DefinirDialogue(operateur);
  for (const char* t : {"COMPTE", "BALANCE", "AVANCEMENT"}) Sql(std::string("DELETE FROM ") + t);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (\"512000\", \"G\", \"B\", 150, 0, \"N\")");
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'RCRQ'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RCRQ')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  std::string titre;
  {
    TFormBalance balance;
    balance.show();
    balance.PopupMenuBalancePopup();
    EXPECT_TRUE(balance.MenuItemCptReciproque->isVisible());
    test::QuandModalDe<TFormCptReciproque>([&titre](TFormCptReciproque& f) {
      titre = f.windowTitle().toStdString();
      f.reject();
    });
    balance.MenuItemCptReciproque->trigger();
  }
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'RCRQ'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  EXPECT_EQ(titre.rfind("Réciprocité des comptes au ", 0), 0u) << titre;
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{});
}

// A ledger window of the multi-window mode that changed data refreshes the open revision window through the
// subscription the start-up fills; once that window is closed, a notice reaches it no more.
TEST_F(DemarrageFenetresSQLite, LaRevisionSuitLesGrandsLivresMultiFenetres) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrNo);
  KelMessageDlg::DefinirDialogue(operateur);
  for (const char* t : {"COMPTE", "BALANCE", "AVANCEMENT"}) Sql(std::string("DELETE FROM ") + t);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (\"512000\", \"G\", \"B\", 150, 0, \"N\")");
  auto balance = std::make_unique<TFormBalance>();
  balance->show();
  ASSERT_EQ(balance->DBGridBALANCE->rowCount(), 1);
  const auto debit = [&] { return balance->DBGridBALANCE->item(0, TFormBalance::colDebitN)->text().toStdString(); };
  EXPECT_EQ(debit(), "150,00");
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", false);
  const std::vector<TFormRevGLMultiFenetrage*> fenetres = RevGLMultiFenetrage().Fenetres();
  ASSERT_EQ(fenetres.size(), 1u);
  TFrameOutilsRevGrandLivre& cadre = *fenetres[0]->FrameOutilsGrandLivreMF();
  Sql("UPDATE BALANCE SET BAL_DEB_N = 275, BAL_DEB_N_REV = 275");
  ASSERT_TRUE(cadre.SurRafraichirAutreFenetres);
  cadre.SurRafraichirAutreFenetres(cadre);
  EXPECT_EQ(debit(), "275,00");
  balance->close();
  balance.reset();
  // The closed window left the subscribers: the notice runs into nothing.
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", false);
  for (TFormRevGLMultiFenetrage* f : RevGLMultiFenetrage().Fenetres())
    if (f->FrameOutilsGrandLivreMF()->SurRafraichirAutreFenetres)
      f->FrameOutilsGrandLivreMF()->SurRafraichirAutreFenetres(*f->FrameOutilsGrandLivreMF());
  RevGLMultiFenetrage().LiberationModeGLMultiFenetrage();
}

// The entry tools' chart chooser, once the start-up ran, is the chart window in selection mode: the whole chart
// without bounds, the range otherwise; the code picked there comes back.
TEST_F(DemarrageFenetres, LeChoixDuCompteEnSaisieOuvreLePlanComptable) {
  for (const char* d : {"CPLC", "CPCC"}) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + d + "')", "DB_C_COMMUN");
  }
  ChargerSecuritesEnMemoire();
  for (const char* c : {"401ZZZ", "512ZZZ"}) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"%s\", \"Compte\", \"G\", "
               "FALSE, \"O\")",
               c));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N) VALUES (\"%s\", 10)", c));
  }
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  struct TCas {
    const char *Debut, *Fin, *Choix;
    bool Offert512;
  };
  for (const TCas& cas : {TCas{"", "", "512ZZZ", true}, TCas{"401", "409", "401ZZZ", false}}) {
    bool offert512 = false;
    // The chart's own window is awaited: a wait window shown first while it loads is passed over.
    test::QuandModalDe<TFormCompte>([&](TFormCompte& f) {
      for (int i = 0; i < f.NbLignes(); ++i) offert512 = offert512 || f.CodeLigne(i) == "512ZZZ";
      f.AllerA(cas.Choix);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    std::string compte = "4";
    EXPECT_TRUE(FenetresSaisie().ChoisirCompte(cas.Debut, cas.Fin, compte)) << cas.Choix;
    EXPECT_EQ(compte, cas.Choix);
    EXPECT_EQ(offert512, cas.Offert512) << cas.Choix;
  }
  // The entry form offers its chart button; the chart already on screen is refused, not taken over.
  {
    TFormSaisieEcr saisie;
    saisie.PreparerOuverture(-1, -1);
    EXPECT_TRUE(saisie.BitBtnComptes->isVisibleTo(&saisie));
    saisie.Fermer(false);
  }
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  FormCompte().show();
  test::TVeilleModale veille;
  std::string compte = "4";
  EXPECT_FALSE(FenetresSaisie().ChoisirCompte("", "", compte));
  EXPECT_EQ(compte, "4");
  EXPECT_EQ(operateur->Messages,
            std::vector<std::string>{"Une fenêtre du plan comptable est déjà ouverte, impossible d'en ouvrir une autre !"});
  QTest::qWait(300);
  EXPECT_FALSE(veille.Vue());
  FormCompte().close();
}

// The entry form's "&Param.", given the right "TDOS", shows the dossier's parameters window of the admin library.
// The entry tools split a settlement's VAT in the distribution window: shown (Valider stores its row), or
// unseen in automatic mode.
// The settlement being typed in a treasury journal: its invoices chosen in the selection window, which gives the
// entry form the selection's amount and piece; the stored settlement then lettered with them.
// The account the entry forms ask for (the counterpart of rule "C", the "?" of a standard entry) is typed in
// "Sélection de compte", not picked in the chart: OK gives the typed code, Cancel nothing.
TEST_F(DemarrageFenetres, LeCompteDemandeEnSaisieSeTapeDansLaSelectionDeCompte) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  ASSERT_TRUE(FenetresSaisie().Disponible(IFenetresSaisie::fsSaisieCompte));
  for (const bool ok : {true, false}) {
    std::string titre;
    test::QuandModal([&](QWidget* w) {
      auto* f = qobject_cast<TFormSaisieCpt*>(w);
      if (f == nullptr) return w->close(), void();
      titre = f->windowTitle().toStdString();
      f->EditCompte->clear();
      QTest::keyClicks(f->EditCompte, "512000");
      QTest::mouseClick(ok ? f->BtnOK : f->BtnAnnuler, Qt::LeftButton);
    });
    std::string compte;
    EXPECT_EQ(FenetresSaisie().SaisirCompte(compte), ok);
    EXPECT_EQ(titre, "Sélection de compte");
    EXPECT_EQ(compte, ok ? "512000" : "");
  }
}

TEST_F(DemarrageFenetres, LaSaisieChoisitLesFacturesDUnReglement) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"TN\", 20, \"08\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706ZZZ\", "
      "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL, CPT_LETTRABLE) VALUES "
      "(\"CZZZ\", \"Client\", \"C\", \"706ZZZ\", \"E\", FALSE, \"O\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512ZZZ\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BZ\", \"Banque\", 3)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VZ\", \"Ventes\", 2)");
  Rafraichir(Compta().TableCOMPTE());
  Rafraichir(Compta().TableTVA());
  Rafraichir(Compta().TableJOURNAL());
  const Currency m = Currency::DepuisEntier(240);
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "VZ", false, "FAC", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(5, "F9", "", "Facture 9", m, Currency(), "CZZZ", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(5, "F9", "", "Facture 9", Currency(), m, "706ZZZ", "TN", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const int32_t facture = g.LLignes(0).LE_CODE;
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  TKELTable& journal = *Compta().TableJOURNAL();
  ASSERT_TRUE(journal.FindKey({Variant("BZ")}));
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormTVAEcritureEncais*>(w);
    if (f == nullptr) return w->close(), void();
    f->DBGridGL->setFocus();
    f->DBGridGL->setCurrentCell(0, 0);
    QTest::keyClick(f->DBGridGL, Qt::Key_Space);
    QTest::mouseClick(f->BitBtnValiderLettrer, Qt::LeftButton);
  });
  Currency solde;
  bool lettrer = false;
  std::string piece, libelle, partiel;
  ASSERT_TRUE(SaisirTVAEncaissDate(journal, 2024, 3, 20, 'E', "CZZZ", solde, lettrer, piece, libelle, nullptr, partiel));
  EXPECT_EQ(solde, m);
  EXPECT_TRUE(lettrer);
  EXPECT_EQ(piece, "F9");
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "BZ", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(20, "F9", "", "Banque", m, Currency(), "512ZZZ", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(20, "F9", "", "Règlement", Currency(), m, "CZZZ", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  FenetresSaisie().LettrerReglement(g.LLignes(1).LE_CODE, partiel);
  const std::vector<std::string> lettres = Lignes(
      Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE IN (%d, %d) ORDER BY LE_CODE", facture, g.LLignes(1).LE_CODE));
  ASSERT_EQ(lettres.size(), 2u);
  EXPECT_FALSE(Trim(lettres[0]).empty());
  EXPECT_EQ(lettres[0], lettres[1]);
}

// The grid entry form on journal AC of 03/2024, docked so that the test drives it, on the generator given; its
// options go to a settings folder of the case's own.
class TGrilleLettrage {
public:
  TGrilleLettrage(std::unique_ptr<IGenererEcriture> Generateur) {
    if (const char* c = std::getenv("XDG_CONFIG_HOME")) FAncienneConfig = c;
    ::setenv("XDG_CONFIG_HOME", FConfig.c_str(), 1);
    Fenetre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::move(Generateur), TReglagesSaisieGrille::LireDossier());
    Fenetre->SetFenetreAncree(true);
    Fenetre->AfficherFeuille();
    Fenetre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
    QTest::keyClicks(Fenetre->EditJournal, "AC");
    QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
    Fenetre->ComboBoxMois->setEditText("");
    QTest::keyClicks(Fenetre->ComboBoxMois, "03");
    Fenetre->ComboBoxAnnee->setEditText("");
    QTest::keyClicks(Fenetre->ComboBoxAnnee, "2024");
    QTest::keyClick(Fenetre->ComboBoxAnnee, Qt::Key_Return);
  }
  ~TGrilleLettrage() {
    Fenetre->Logique().Fermer();
    Fenetre.reset();
    if (FAncienneConfig)
      ::setenv("XDG_CONFIG_HOME", FAncienneConfig->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(FConfig);
  }
  TMemTable& Feuille() { return Fenetre->Logique().Feuille(); }
  QWidget* Focus() { return QApplication::focusWidget(); }
  void Taper(const std::string& Texte) {
    QTest::keyClicks(Fenetre->DbGridSaisie, QString::fromStdString(Texte.substr(0, 1)));
    QTest::keyClicks(Focus(), QString::fromStdString(Texte.substr(1)));
  }
  // One line keyed from the account column: account, label, debit, credit.
  void Ligne(const char* Compte, const char* Debit, const char* Credit) {
    Taper(Compte);
    QTest::keyClick(Focus(), Qt::Key_Return);
    Fenetre->DbGridSaisie->SelectionnerChamp("LE_DEB_ORG", true);
    if (*Debit) {
      Taper(Debit);
      QTest::keyClick(Focus(), Qt::Key_Return);
    } else {
      QTest::keyClick(Fenetre->DbGridSaisie, Qt::Key_Tab);
    }
    if (*Credit) {
      Taper(Credit);
      QTest::keyClick(Focus(), Qt::Key_Return);
    } else {
      QTest::keyClick(Fenetre->DbGridSaisie, Qt::Key_Return);
    }
  }
  // The cursor on the row of the account, as a click on it.
  void SurLigne(const char* Compte) {
    if (Feuille().State() == dsInsert) Feuille().Cancel();
    ASSERT_TRUE(Feuille().Locate("CPT_CODE", {Variant(std::string(Compte))}, 0));
    ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
  }
  // "L&ettrage" clicked; the manual lettering window letters every line it lists (Lignes of them expected).
  void LettrerTout(int Lignes) {
    int vues = -1;
    QuandModalSi([](QWidget* w) { return qobject_cast<TFormLettrageManu*>(w) != nullptr; },
                 [&vues](QWidget* w) {
                   auto* l = qobject_cast<TFormLettrageManu*>(w);
                   vues = l->Grille->rowCount();
                   QTest::mouseClick(l->BitBtnSelecTous, Qt::LeftButton);
                   QTest::mouseClick(l->BitBtnLettrer, Qt::LeftButton);
                   QTest::mouseClick(l->BitBtnFermer, Qt::LeftButton);
                 });
    Fenetre->BitBtnLettrage->click();
    EXPECT_EQ(vues, Lignes);
    Fenetre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
  }
  std::unique_ptr<TFormSaisieEcrGrille> Fenetre;

private:
  std::string FConfig = (std::filesystem::temp_directory_path() / ("lettrage-grille-" + std::to_string(::getpid()))).string();
  std::optional<std::string> FAncienneConfig;
};

// The accounts and the purchase journal of the grid's lettering, with a supplier invoice of 40 stored.
void PreparerLettrageGrille() {
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_GESTION_TVA, JNL_QTE, "
                      "JNL_RAZ_LIB, JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES ('AC', 'Achats', 1, 'P', 'FA12', "
                      "'N', 'N', 'O', 'O', 'N', 'N')");
  for (const char* c : {"'F001', 'F', 'Fournisseur Un', 'O'", "'606100', 'G', 'Fournitures', 'N'", "'471', 'G', 'Attente', 'N'"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE, "
                                              "CPT_INTERDIT_SAISIE, CPT_COL) VALUES (%s, FALSE, FALSE)",
                                              c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  const Currency m = Currency::DepuisEntier(40);
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "AC", false, "FA1", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(5, "FA1", "", "Facture", m, Currency(), "606100", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(5, "FA1", "", "Facture", Currency(), m, "F001", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
}

// "L&ettrage" of the grid entry on its local generator: the payment line keyed and not yet stored is listed beside
// the stored invoice and lettered with it; the entry once balanced is stored with that lettering on both lines.
TEST_F(DemarrageFenetres, LeLettrageDeLaGrilleLettreLaLigneNonEncoreEnregistree) {
  PreparerLettrageGrille();
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirDialogue(operateur);
  {
    TGrilleLettrage grille(std::make_unique<TGenererEcritureLocale>(TModeGenerationEcriture::tmgeMonoEcriture));
    grille.Fenetre->DbGridSaisie->SelectionnerChamp("CPT_CODE", true);
    grille.Ligne("F001", "40", "");
    // Not stored yet: the entry waits for its balance.
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
    grille.SurLigne("F001");
    grille.LettrerTout(2);
    EXPECT_EQ(grille.Feuille().State(), dsInsert);
    grille.Fenetre->DbGridSaisie->SelectionnerChamp("CPT_CODE", true);
    grille.Ligne("471", "", "40");
  }
  const std::vector<std::string> l =
      Lignes("SELECT LE_DEB_ORG, LE_LET, LE_LETP1, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001' "
             "ORDER BY LE_DEB_ORG");
  ASSERT_EQ(l.size(), 2u) << ::testing::PrintToString(operateur->Messages);
  const std::string lettre = l[0].substr(2, l[0].find('|', 2) - 2);
  EXPECT_FALSE(Trim(lettre).empty()) << l[0];
  EXPECT_EQ(l[0], "0|" + lettre + "|False|False");
  EXPECT_EQ(l[1], "40|" + lettre + "|False|False");
  KelMessageDlg::DefinirDialogue(nullptr);
}

// "L&ettrage" of the grid entry and of the standard entry form with the revision's balance shown: the open ledger
// window of the account shows the lettering just done on its stored lines.
TEST_F(DemarrageFenetresSQLite, LeLettrageDesSaisiesRafraichitLesGrandsLivresLettrables) {
  PreparerLettrageGrille();
  const Currency m = Currency::DepuisEntier(40);
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "AC", false, "RG1", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(9, "RG1", "", "Règlement", m, Currency(), "F001", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(9, "RG1", "", "Règlement", Currency(), m, "471", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirDialogue(operateur);
  // The ledger with the lettered lines, which show their code.
  Sql("DELETE FROM AVANCEMENT");
  Sql("INSERT INTO AVANCEMENT (AVA_LETTRAGE, AVA_ARRETER_DATE_REV) VALUES (TRUE, FALSE)");
  auto balance = std::make_unique<TFormBalance>();
  balance->show();
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("F001", false);
  ASSERT_EQ(RevGLMultiFenetrage().Fenetres().size(), 1u);
  QTableWidget& lignes = *RevGLMultiFenetrage().Fenetres()[0]->FrameOutilsGrandLivreMF()->DBGridLIGNE_ECRITURE;
  const auto lettres = [&lignes] {
    int col = -1;
    for (int c = 0; c < lignes.columnCount(); ++c)
      if (QTableWidgetItem* h = lignes.horizontalHeaderItem(c); h && (h->text() == "Lettrage" || h->text() == "Let."))
        col = c;
    std::vector<std::string> r;
    for (int i = 0; col >= 0 && i < lignes.rowCount(); ++i)
      if (QTableWidgetItem* it = lignes.item(i, col)) r.push_back(Trim(it->text().toStdString()));
    return r;
  };
  // From the grid entry's button, then from the standard entry form's, on the lines lettered again.
  for (const bool grilleEnCours : {true, false}) {
    SCOPED_TRACE(grilleEnCours ? "grille" : "standard");
    Sql("UPDATE LIGNE_ECRITURE SET LE_LET = '' WHERE CPT_CODE = 'F001'");
    RevGLMultiFenetrage().Fenetres()[0]->RafAffichage();
    ASSERT_EQ(lettres(), (std::vector<std::string>{"", ""}));
    if (grilleEnCours) {
      TGrilleLettrage grille(std::make_unique<TGenererEcriture>());
      grille.SurLigne("F001");
      grille.LettrerTout(2);
    } else {
      TFormSaisieEcr f;
      f.PreparerOuverture(-1, -1);
      f.show();
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      QTest::keyClicks(f.EditJournal, "AC");
      QTest::keyClick(f.EditJournal, Qt::Key_Return);
      f.ComboBoxMois->lineEdit()->selectAll();
      QTest::keyClicks(f.ComboBoxMois, "03");
      f.ComboBoxAnnee->lineEdit()->selectAll();
      QTest::keyClicks(f.ComboBoxAnnee, "2024");
      QTest::keyClick(f.ComboBoxAnnee, Qt::Key_Return);
      ASSERT_TRUE(f.BitBtnLettrage->isEnabled()) << ::testing::PrintToString(operateur->Messages);
      f.Saisie().AffecterCompteCourant("F001");
      int vues = -1;
      QuandModalSi([](QWidget* w) { return qobject_cast<TFormLettrageManu*>(w) != nullptr; },
                   [&vues](QWidget* w) {
                     auto* l = qobject_cast<TFormLettrageManu*>(w);
                     vues = l->Grille->rowCount();
                     QTest::mouseClick(l->BitBtnSelecTous, Qt::LeftButton);
                     QTest::mouseClick(l->BitBtnLettrer, Qt::LeftButton);
                     QTest::mouseClick(l->BitBtnFermer, Qt::LeftButton);
                   });
      f.BitBtnLettrage->click();
      EXPECT_EQ(vues, 2);
    }
    const std::vector<std::string> l = lettres();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_FALSE(l[0].empty());
    EXPECT_EQ(l[0], l[1]);
    EXPECT_EQ(Lignes("SELECT DISTINCT LE_LET FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'"), std::vector<std::string>{l[0]});
  }
  RevGLMultiFenetrage().LiberationModeGLMultiFenetrage();
  balance->close();
  balance.reset();
  KelMessageDlg::DefinirDialogue(nullptr);
}

TEST_F(DemarrageFenetres, LaSaisieRepartitLaTVADUnReglement) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"TN\", 20, \"08\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706ZZZ\", "
      "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL) VALUES (\"CZZZ\", "
      "\"Client\", \"C\", \"706ZZZ\", \"E\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512ZZZ\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BZ\", \"Banque\", 3)");
  Rafraichir(Compta().TableCOMPTE());
  Rafraichir(Compta().TableTVA());
  Rafraichir(Compta().TableJOURNAL());
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "BZ", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const Currency m = Currency::DepuisEntier(240);
  ASSERT_EQ(g._AjouterLigne(15, "P1", "", "Banque", m, Currency(), "512ZZZ", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(15, "P1", "", "Règlement", Currency(), m, "CZZZ", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const std::string rangs = Format("SELECT LTE_OP, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d", g.LLignes(1).LE_CODE);
  EXPECT_FALSE(UtilsSaisie::AppelerTVAEncaisseDecaisse("CZZZ", 1, g, true, false));
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  // The distribution loads and stores its rows in wait windows: they are let be.
  bool vue = false;
  std::function<void(QWidget*)> valider = [&vue, &valider](QWidget* w) {
    if (w->inherits("kel::TFormAttente")) return test::QuandModal(valider), void();
    auto* f = qobject_cast<TFormTVARepartEncais*>(w);
    if (f == nullptr) return w->close(), void();
    vue = f->DBGridRepart->rowCount() == 1;
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
  };
  test::QuandModal(valider);
  EXPECT_TRUE(UtilsSaisie::AppelerTVAEncaisseDecaisse("CZZZ", 1, g, true, false));
  EXPECT_TRUE(vue);
  EXPECT_EQ(Lignes(rangs), std::vector<std::string>{"A1|240"});
  Sql("DELETE FROM LIGNE_TVA_ENCAISSEMENT");
  {
    test::TVeilleModale veille(true);
    EXPECT_TRUE(UtilsSaisie::AppelerTVAEncaisseDecaisse("CZZZ", 1, g, true, true));
    EXPECT_FALSE(veille.Vue());
  }
  EXPECT_EQ(Lignes(rangs), std::vector<std::string>{"A1|240"});
  // The automatic lettering: the invoice it matched gives the split unseen; a settlement whose invoices give
  // nothing opens the window, and leaving it with Yes leaves the following ones on debits.
  Sql("DELETE FROM LIGNE_TVA_ENCAISSEMENT");
  const std::shared_ptr<IRepartitionTVAEncDec> lettrage = RepartitionTVAEncDec();
  ASSERT_NE(lettrage, nullptr);
  lettrage->DebutLettrage();
  TRepartitionTVAEncDec r;
  r.LeCode = g.LLignes(1).LE_CODE;
  r.Encaissement = true;
  r.Factures = {std::to_string(g.LLignes(0).LE_CODE)};  // the bank line: no sales line behind it
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"\" WHERE CPT_CODE = \"CZZZ\"");
  Rafraichir(Compta().TableCOMPTE());
  int ouvertures = 0;
  std::function<void(QWidget*)> annuler = [&ouvertures, &annuler](QWidget* w) {
    if (w->inherits("kel::TFormAttente")) return test::QuandModal(annuler), void();
    auto* f = qobject_cast<TFormTVARepartEncais*>(w);
    if (f == nullptr) return w->close(), void();
    ++ouvertures;
    QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
  };
  test::QuandModal(annuler);
  lettrage->Repartir(r);
  EXPECT_EQ(ouvertures, 1);
  {
    test::TVeilleModale veille(true);
    lettrage->Repartir(r);
    EXPECT_FALSE(veille.Vue());
  }
  lettrage->FinLettrage();
  EXPECT_TRUE(Lignes(rangs).empty());
}

TEST_F(DemarrageFenetres, LeTransfertDUnReleveRepartitLaTVADesEncaissements) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"TN\", 20, \"08\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706ZZZ\", "
      "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL) VALUES (\"CZZZ\", "
      "\"Client\", \"C\", \"706ZZZ\", \"E\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512ZZZ\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_MON) VALUES (\"BZ\", \"Banque\", 3, \"P\", \"E\")");
  Rafraichir(Compta().TableCOMPTE());
  Rafraichir(Compta().TableTVA());
  Rafraichir(Compta().TableJOURNAL());
  Parametre("PAR_SAISIE_ENC_CLIENT", Variant(true));
  Parametre("PAR_REP_AUTO", Variant(true));
  Sql("DELETE FROM KEL_BANQUE WHERE KEL_CODE = 901", "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQCPT, KEL_JNL, KEL_CPT, KEL_PERD, KEL_PERF, KEL_CONTENU, "
      "KEL_AVANC, KEL_TRANSFERT) VALUES (901, \"1\", \"D1\", \"00012345678\", \"BZ\", \"512ZZZ\", DATESERIAL(2024, 3, 1), "
      "DATESERIAL(2024, 3, 31), \"\", 100, 0)",
      "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_DATM, KEL_LI_CPT, KEL_LI_LIBM, KEL_LI_PIEM, "
      "KEL_LI_NATM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_REGL, KEL_LI_NOTE, LE_CODE, KEL_LI_GED) VALUES (901, 0, 0, "
      "DATESERIAL(2024, 3, 15), \"CZZZ\", \"Règlement\", \"P1\", \"O\", 0, 240, \"V\", \"\", 0, \"\")");
  InstallerFenetresCompta();
  // In an automatic distribution the window stores the account's default row unseen (the balance rebuild's wait
  // window may show).
  {
    bool repartitionVue = false;
    test::QuandModal([&repartitionVue](QWidget* w) { repartitionVue = qobject_cast<TFormTVARepartEncais*>(w) != nullptr; });
    TExportKELBanque e;
    e.ListeRB = {901};
    e.Silencieux = true;
    ASSERT_TRUE(e.Executer());
    EXPECT_FALSE(repartitionVue);
  }
  EXPECT_EQ(Lignes("SELECT LIGNE_TVA_ENCAISSEMENT.LTE_OP, LIGNE_TVA_ENCAISSEMENT.LTE_MT FROM LIGNE_TVA_ENCAISSEMENT INNER JOIN "
                   "LIGNE_ECRITURE ON LIGNE_TVA_ENCAISSEMENT.LE_CODE = LIGNE_ECRITURE.LE_CODE WHERE LIGNE_ECRITURE.CPT_CODE = \"CZZZ\""),
            std::vector<std::string>{"A1|240"});
  Sql("DELETE FROM KEL_BANQUE WHERE KEL_CODE = 901", "DB_C_COMPTA");
}

// The deposit slips through the installed windows: the invoice a receipt settles ticked in the invoice selection
// goes into the slip line; the transfer splits that receipt's VAT from the invoice (the dossier splitting
// automatically: unseen, and the entry's settlements not shown).
TEST_F(DemarrageFenetres, LesBordereauxChoisissentEtRepartissentLesFactures) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"TN\", 20, \"08\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706ZZZ\", "
      "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL, CPT_LETTRABLE) VALUES "
      "(\"CZZZ\", \"Client\", \"C\", \"706ZZZ\", \"E\", FALSE, \"O\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512ZZZ\", \"Banque\", \"G\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"445ZZZ\", \"TVA collectée\", \"G\", FALSE)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BZ\", \"Banque\", 3, \"512ZZZ\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VZ\", \"Ventes\", 2)");
  Rafraichir(Compta().TableCOMPTE());
  Rafraichir(Compta().TableTVA());
  Rafraichir(Compta().TableJOURNAL());
  Parametre("PAR_SAISIE_ENC_CLIENT", Variant(true));
  Parametre("PAR_REP_AUTO", Variant(true));
  const Currency m = Currency::DepuisEntier(240);
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "VZ", false, "FAC", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(5, "F9", "", "Facture 9", m, Currency(), "CZZZ", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  // 200 before tax and 40 of VAT.
  ASSERT_EQ(g._AjouterLigne(5, "F9", "", "Facture 9", Currency(), Currency::DepuisEntier(200), "706ZZZ", "TN", 1.0, 0, 'R', Currency(), "", "",
                            "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(5, "F9", "", "Facture 9", Currency(), Currency::DepuisEntier(40), "445ZZZ", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const int32_t facture = g.LLignes(0).LE_CODE;
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  // The invoice of the receipt's amount comes ticked.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormTVAEcritureEncais*>(w);
    if (f == nullptr) return w->close(), void();
    QTest::mouseClick(f->BitBtnValiderLettrer, Qt::LeftButton);
    if (f->isVisible()) f->close();
  });
  std::string factures;
  ASSERT_TRUE(ChoisirFacturesLigneBordereau("CZZZ", m, EncodeDate(2024, 3, 20), factures));
  EXPECT_EQ(factures, std::to_string(facture));
  const int32_t bor = CreerBordereau("C", "BZ", EncodeDate(2024, 3, 20));
  EnregistrerLigneBordereau(bor, 0, {"CZZZ", "Client", "BNP", "CH1", m, factures});
  Sql("UPDATE BORDEREAU SET BOR_SELECT = TRUE");
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    vu = qobject_cast<TFormTVARepartEncais*>(w) != nullptr || qobject_cast<TFormVisuTVA*>(w) != nullptr;
    w->close();
  });
  TTransfertBordereau t;
  t.Lettrage = false;
  ASSERT_EQ(t.Executer(), TTransfertBordereau::TIssue::Fait);
  EXPECT_FALSE(vu);
  EXPECT_EQ(Lignes(Format("SELECT LTE_OP, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT INNER JOIN LIGNE_ECRITURE ON "
                          "LIGNE_TVA_ENCAISSEMENT.LE_CODE = LIGNE_ECRITURE.LE_CODE WHERE ECR_CODE = %d",
                          t.Ecritures().at(0))),
            std::vector<std::string>{"A1|240"});
}

TEST_F(DemarrageFenetres, LaSaisieOuvreLesParametresDuDossier) {
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TDOS'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TDOS')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  ASSERT_TRUE(AutoriserFonction("TDOS"));
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  TFormSaisieEcr f;
  f.PreparerOuverture(-1, -1);
  ASSERT_TRUE(f.BitBtnParametre->isEnabled());
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    vu = vu || qobject_cast<TFormParamDossier*>(w) != nullptr;
    w->close();
  });
  QTest::mouseClick(f.BitBtnParametre, Qt::LeftButton);
  EXPECT_TRUE(vu);
  f.Fermer(false);
}

// The chart's mask tool chooses in the standard entries' mask chooser, which adds, changes and deletes masks.
TEST_F(DemarrageFenetres, LesMasquesDuPlanComptableSeChoisissentAvecLesEcrituresTypes) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  Sql("DELETE FROM ECRITURE_TYPE");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"M1\", \"Masque achats\", TRUE), "
      "(\"T1\", \"Type simple\", FALSE)");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = \"FDUPONT\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"FDUPONT\", \"Dupont\", \"F\", FALSE)");
  TFormGestionMasquesSaisie f;
  f.show();
  for (int i = 0; i < f.AdvColumnGridCompte->rowCount(); ++i)
    if (f.AdvColumnGridCompte->item(i, 1)->text() == "FDUPONT") f.AdvColumnGridCompte->item(i, 0)->setCheckState(Qt::Checked);
  std::vector<std::string> masques;
  test::QuandModal([&masques](QWidget* w) {
    auto* c = qobject_cast<TFormChoixMasques*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->BitBtnAjouter->isVisible());
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) masques.push_back(t.FieldByName("ET_CODE").AsString());
    ASSERT_TRUE(t.Locate("ET_CODE", {Variant(std::string("M1"))}, 0));
    c->BitBtnSelectionnerClick();
  });
  QTest::mouseClick(f.XPBitBtnReferencer, Qt::LeftButton);
  EXPECT_EQ(masques, std::vector<std::string>{"M1"});
  EXPECT_EQ(Lignes("SELECT CPT_ECR_TYPE FROM COMPTE WHERE CPT_CODE = \"FDUPONT\""), std::vector<std::string>{"M1"});
}

// The account transfer: the notes window open on the destination is closed before the move and opened again on
// it, so it shows the notes that came with the entries.
TEST_F(DemarrageFenetres, LeTransfertDeCompteRouvreLesNotesDuDestinataire) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  for (const char* c : {"601000", "602000"}) {
    Sql(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_ACT) VALUES (\"%s\", \"Compte %s\", FALSE, "
               "\"G\", \"O\")",
               c, c));
  }
  Sql("DELETE FROM BALANCE WHERE CPT_CODE = \"601000\"");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG) VALUES (\"601000\", \"G\")");
  Rafraichir(Compta().TableCOMPTE());
  TNoteTexteCompte note;
  note.Texte = "Justifier le solde";
  AjouterNoteCompte(false, "601000", 0, note);
  const auto notesDe = [](const std::string& Compte) -> TFormNotesCompte* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormNotesCompte*>(w); f != nullptr && f->isVisible() && f->CptCode() == Compte) return f;
    return nullptr;
  };
  OuvrirNoteCompte("602000", 0, true);
  const QPointer<TFormNotesCompte> avant = notesDe("602000");
  ASSERT_NE(avant, nullptr);
  EXPECT_EQ(avant->FrameNoteCpt->GridNotes->rowCount(), 0);

  TFormTrfCompte f;
  f.Preparer("601000");
  f.show();
  f.EditCompte->setText("602000");
  f.EditCompte->Valider();
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_TRUE(avant.isNull() || !avant->isVisible());
  TFormNotesCompte* apres = notesDe("602000");
  ASSERT_NE(apres, nullptr);
  EXPECT_EQ(apres->FrameNoteCpt->GridNotes->rowCount(), 1);
  FermerNotesCompteMultiFenetrage();
}

// The entry form's "&Saisie simplifiée..." shows the simple entry, and its dossier code the record of the open dossier.
TEST_F(DemarrageFenetres, LaSaisieOuvreLaSaisieSimpleEtLaFicheDuDossier) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  TFormSaisieEcr f;
  f.PreparerOuverture(-1, -1);
  f.show();
  ASSERT_TRUE(f.XPBitBtnSaisieSimple->isVisibleTo(&f));
  // The simplified entry starts from a new entry being keyed.
  f.Saisie().SetNumEcr(-1);
  ASSERT_TRUE(f.XPBitBtnSaisieSimple->isEnabled());
  std::vector<std::string> vus;
  const auto noter = [&vus](QWidget* w) {
    if (qobject_cast<TFormSaisieSimple*>(w) != nullptr) vus.push_back("simple");
    if (auto* d = qobject_cast<TFormDossier*>(w)) vus.push_back("dossier " + d->DosCode);
    w->close();
  };
  test::QuandModal(noter);
  QTest::mouseClick(f.XPBitBtnSaisieSimple, Qt::LeftButton);
  test::QuandModal(noter);
  QTest::mouseClick(f.LabelCodeDossier, Qt::LeftButton);
  EXPECT_EQ(vus, (std::vector<std::string>{"simple", "dossier " + CodeDossierEnCours()}));
  f.Fermer(false);
}

// "Bordereau remise de chèque" of the entry form previews the temporary slip of the entry, which is gone once the
// preview is closed.
TEST_F(DemarrageFenetres, LaSaisieImprimeLeBordereauDeRemise) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages([](const std::string&, TMsgDlgType) {});
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BR\", \"Banque remise\", 3, \"512100\")");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (6, \"BR\", 2024, 3)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_LIB, LE_PIECE) VALUES (61, 6, "
      "1, 10, \"512100\", 80, 0, \"Remise\", \"R1\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_LIB, LE_PIECE) VALUES (62, 6, "
      "2, 10, \"411000\", 0, 80, \"Chq - CIC\", \"C1\")");
  std::vector<std::string> vu;
  test::QuandModal([&vu](QWidget* w) {
    if (auto* p = dynamic_cast<TFormPrevisuGen*>(w); p != nullptr && p->QuickRepActif() != nullptr) {
      vu.push_back(p->QuickRepActif()->Name);
      vu.push_back(Lignes("SELECT LB_PAYEUR, LB_MONTANT FROM LIGNE_BORDEREAU").at(0));
    }
    w->close();
  });
  // The slip is made on the day of the run, which must lie in the exercise: the dossier's is moved around it.
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  const TDateTime debut = dossier.DOS_DEB_EX0, fin = dossier.DOS_FIN_EX0;
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  dossier.DOS_DEB_EX0 = EncodeDate(a, 1, 1);
  dossier.DOS_FIN_EX0 = EncodeDate(a, 12, 31);
  GenererBordereauRemiseChequeSaisie(6);
  dossier.DOS_DEB_EX0 = debut;
  dossier.DOS_FIN_EX0 = fin;
  EXPECT_EQ(vu, (std::vector<std::string>{"QuickRepBordereauRemise", "CIC|80"}));
  EXPECT_TRUE(Lignes("SELECT BOR_CODE FROM BORDEREAU").empty());
  EXPECT_TRUE(Lignes("SELECT LB_CODE FROM LIGNE_BORDEREAU").empty());
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

// The entry form hosts the installed invoice-style frame: keyed there, the lines show in the form's grid, and they
// stay when the form goes back to its own panel.
TEST_F(DemarrageFenetres, LaSaisieAccueilleLeCadreKELFact) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"HK\", \"Achats\", 1, \"P\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"F900\", \"Fournisseur\", \"F\", "
      "\"N\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  KelMessageDlg::DefinirRedirectionMessages([](const std::string&, TMsgDlgType) {});
  {
    TFormSaisieEcr sans;
    sans.PreparerOuverture(-1, -1);
    EXPECT_FALSE(sans.AfficherSaisieKELFact());
    EXPECT_FALSE(sans.ModeKELFact());
    sans.Fermer(false);
  }
  InstallerFenetresCompta();
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages(
      [&messages](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  TFormSaisieEcr f;
  f.PreparerOuverture(-1, -1);
  f.show();
  ASSERT_TRUE(f.AfficherSaisieKELFact());
  EXPECT_TRUE(f.ModeKELFact());
  auto* cadre = f.findChild<TFrameSaisieKELFact*>();
  ASSERT_NE(cadre, nullptr);
  EXPECT_TRUE(cadre->isVisibleTo(&f));
  EXPECT_FALSE(f.EditPiece->isVisibleTo(&f));
  EXPECT_FALSE(f.StringGridLgnEcr->isEnabled());
  // The frame's analytic and due-date buttons over the form, enabled by the dossier's settings.
  EXPECT_TRUE(f.XPBitBtnAnalytique->isVisibleTo(&f));
  EXPECT_TRUE(f.XPBitBtnEcheancier->isVisibleTo(&f));
  EXPECT_EQ(f.XPBitBtnEcheancier->isEnabled(), GestionEcheancesActive());
  for (const auto& [zone, texte] : std::vector<std::pair<QLineEdit*, const char*>>{
           {cadre->EditListeJournal, "HK"}, {cadre->EditCompteTTC, "F900"}, {cadre->MaskEditDate, "15032024"},
           {cadre->EditPiece, "K1"}, {cadre->EditMonnaieTTC, "120"}}) {
    zone->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(zone, QString::fromUtf8(texte));
    QTest::keyClick(zone, Qt::Key_Return);
    QApplication::processEvents();
  }
  const auto grilleMontre = [&f](const char* Texte) {
    for (int r = 0; r < f.StringGridLgnEcr->rowCount(); ++r)
      for (int c = 0; c < f.StringGridLgnEcr->columnCount(); ++c)
        if (auto* i = f.StringGridLgnEcr->item(r, c); i != nullptr && i->text() == Texte) return true;
    return false;
  };
  ASSERT_EQ(f.Saisie().GenererEcriture().GetNbLignes(), 1)
      << cadre->LabelControleJournal->isVisible() << cadre->LabelControleDate->isVisible()
      << cadre->LabelControleCompteTTC->isVisible() << cadre->LabelControleTTC->isVisible()
      << cadre->EditLibelle->text().toStdString() << "|" << cadre->MaskEditDate->text().toStdString();
  EXPECT_TRUE(grilleMontre("F900"));
  // The column titles stand over the grid's columns, side by side; the period combos show the entry's.
  ASSERT_TRUE(f.PanelTextFact->isVisibleTo(&f));
  ASSERT_EQ(f.StaticTextsFact.size(), 10u);
  EXPECT_EQ(f.StaticTextsFact[3]->text().toStdString(), "Compte (F6)");
  for (int c = 0; c < 10; ++c) {
    // A hidden column (the invoice number, for a journal that numbers none) hides its title.
    const bool cachee = f.StringGridLgnEcr->isColumnHidden(c);
    EXPECT_EQ(f.StaticTextsFact[static_cast<size_t>(c)]->isVisibleTo(&f), !cachee) << c;
    EXPECT_EQ(f.StaticTextsFact[static_cast<size_t>(c)]->width(),
              cachee ? 0 : f.StringGridLgnEcr->columnWidth(c) + (c == 3 ? 2 : 1)) << c;
    if (c > 0)
      EXPECT_EQ(f.StaticTextsFact[static_cast<size_t>(c)]->x(),
                f.StaticTextsFact[static_cast<size_t>(c - 1)]->x() + f.StaticTextsFact[static_cast<size_t>(c - 1)]->width());
  }
  EXPECT_EQ(f.ComboBoxMoisFact->currentText().toStdString(), "03");
  EXPECT_EQ(f.ComboBoxAnneeFact->currentText().toStdString(), "2024");
  // A month chosen in the combo, the combo left: the entry and the form take the period; a year outside the
  // exercise and the next one is refused and keeps the focus.
  f.ComboBoxMoisFact->setFocus();
  f.ComboBoxMoisFact->setCurrentIndex(3);
  EXPECT_TRUE(f.ComboBoxFactExit(f.ComboBoxMoisFact));
  EXPECT_EQ(f.Saisie().GenererEcriture().GetEcriture().ECR_MOIS, 4);
  EXPECT_EQ(f.ComboBoxMois->currentText().toStdString(), "04");
  f.ComboBoxAnneeFact->addItem("1990");
  f.ComboBoxAnneeFact->setCurrentIndex(f.ComboBoxAnneeFact->findText("1990"));
  messages.clear();
  EXPECT_FALSE(f.ComboBoxFactExit(f.ComboBoxAnneeFact));
  EXPECT_EQ(messages, std::vector<std::string>{"La date est invalide !"});
  EXPECT_EQ(f.Saisie().GenererEcriture().GetEcriture().ECR_ANNEE, 2024);
  EXPECT_EQ(f.focusWidget(), f.ComboBoxAnneeFact);
  f.ComboBoxAnneeFact->setCurrentIndex(f.ComboBoxAnneeFact->findText("2024"));
  // Left by the mouse or the keyboard alike.
  f.ComboBoxMoisFact->setCurrentIndex(2);
  f.ComboBoxMoisFact->setFocus();
  f.EditJournal->setFocus();
  EXPECT_EQ(f.Saisie().GenererEcriture().GetEcriture().ECR_MOIS, 3);
  // "Valider" goes to the frame, whose own check refuses the unbalanced invoice.
  messages.clear();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(messages, std::vector<std::string>{"Impossible de valider une écriture non équilibrée !"});
  EXPECT_EQ(f.Saisie().GenererEcriture().GetNbLignes(), 1);
  f.QuitterSaisieKELFact();
  EXPECT_FALSE(f.ModeKELFact());
  EXPECT_FALSE(f.XPBitBtnAnalytique->isVisibleTo(&f));
  EXPECT_FALSE(f.PanelTextFact->isVisibleTo(&f));
  EXPECT_FALSE(f.ComboBoxMoisFact->isVisibleTo(&f));
  EXPECT_TRUE(f.EditPiece->isVisibleTo(&f));
  EXPECT_TRUE(f.StringGridLgnEcr->isEnabled());
  EXPECT_EQ(f.Saisie().GenererEcriture().GetNbLignes(), 1);
  EXPECT_TRUE(grilleMontre("F900"));
  f.Saisie().GenererEcriture().Annuler();
  f.Fermer(false);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

// The amounts-due window's "&Edition de balance..." opens the trial balance on the customers taxed on receipts.
TEST_F(DemarrageFenetres, LesDusClientsOuvrentLaBalance) {
  InstallerFenetresCompta();
  TFormGestionDUSTVAMoisEnCours f;
  f.MoisD = 1, f.AnneeD = 2024;
  f.show();
  ASSERT_FALSE(f.XPBitBtnEditionDUS->isHidden());
  bool encaissements = false;
  test::QuandModal([&encaissements](QWidget* w) {
    auto* balance = qobject_cast<TFormSelectEditionBalance*>(w);
    ASSERT_NE(balance, nullptr);
    encaissements = balance->CheckBoxTVAEncais->isChecked() && !balance->CheckBoxFournisseur->isChecked();
    w->close();
  });
  QTest::mouseClick(f.XPBitBtnEditionDUS, Qt::LeftButton);
  EXPECT_TRUE(encaissements);
  f.close();
}

// The turnover detail's "Vis&u. ecr..." shows the line's entry in the entry viewer, read only, on that line.
TEST_F(DemarrageFenetres, LeDetailDuCAMontreLEcriture) {
  InstallerFenetresCompta();
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (5, \"VT\", 2024, 3)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
      "VALUES (51, 5, 1, 10, \"706100\", 0, 100, \"Vente\")");
  ASSERT_TRUE(TFormGestionCADebit::AfficherEcriture);
  int32_t ecriture = 0, ligne = 0;
  bool gestion = true;
  test::QuandModal([&](QWidget* w) {
    auto* visu = qobject_cast<TFormVisuEcr*>(w);
    ASSERT_NE(visu, nullptr);
    ecriture = visu->EcrCode(), ligne = visu->LeCode(), gestion = visu->Gestion();
    w->close();
  });
  TFormGestionCADebit::AfficherEcriture(5, 51);
  EXPECT_EQ(ecriture, 5);
  EXPECT_EQ(ligne, 51);
  EXPECT_FALSE(gestion);
}

// The analytic revision's F10, once the start-up ran, opens the entry form of the dossier's entry mode on the
// revision journal, and the window waits for it to close.
TEST_F(DemarrageFenetres, LaRevisionAnalytiqueOuvreLaSaisieDuDossier) {
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirDialogue(operateur);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_GESTION_TVA, JNL_QTE, JNL_DUP_INT, JNL_DER_MOIS, "
      "JNL_DER_ANNEE) VALUES (\"OD\", \"Divers\", 0, \"N\", \"N\", \"N\", 3, 2024)");
  Parametre("PAR_REV_JNL", Variant(std::string("OD")));
  Parametre("PAR_NIV_ANA", Variant(1));
  for (const auto& [mode, classe] : {std::pair{"G", "kel::TFormSaisieEcrGrille"}, {"S", "kel::TFormSaisieEcr"}}) {
    // The entry mode is read from the dossier's own settings row, which this dossier's base does not have yet.
    Sql("DELETE FROM PARAMETRE");
    Sql(std::string("INSERT INTO PARAMETRE (PAR_SAISIE) VALUES ('") + mode + "')");
    std::string vue, journal;
    TFormRevAna f;
    bool revenu = false;
    // Each window once it is the modal one: the wait and message windows of the openings come first.
    QuandModalSi([&](QWidget* w) { return w == &f; }, [&](QWidget*) {
      EXPECT_TRUE(f.ActionSaisieEcritures->isVisible());
      QuandModalSi([](QWidget* w) { return w->inherits("kel::TFormSaisieEcrGrille") || w->inherits("kel::TFormSaisieEcr"); },
                   [&](QWidget* w) {
                     vue = w->metaObject()->className();
                     if (auto* e = w->findChild<QLineEdit*>("EditJournal")) journal = e->text().toStdString();
                     w->close();
                   });
      QTest::keyClick(&f, Qt::Key_F10);
      revenu = !vue.empty();
      f.close();
    });
    f.AfficherFeuille();
    for (const auto& m : operateur->Messages) ADD_FAILURE() << m;
    EXPECT_TRUE(revenu) << mode;
    EXPECT_EQ(vue, classe) << mode;
    EXPECT_EQ(journal, "OD") << mode;
  }
  LibererCreerFiches();
}

// The reconciliation's statement search opens the statement desk in its reconciliation mode: the chosen
// statement's code, last day and closing balance come back; closing the desk chooses nothing.
TEST_F(DemarrageFenetres, LeRapprochementChoisitSonReleveDansLeBureau) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, KEL_PERD, KEL_PERF, KEL_SLDD, "
      "KEL_SLDF, KEL_TRANSFERT, KEL_AVANC) VALUES (7, \"1\", \"D1\", \"30003\", \"01234\", \"00012345678\", \"BQ\", "
      "DATESERIAL(2024, 3, 1), DATESERIAL(2024, 3, 31), 100, 300, DATESERIAL(2024, 4, 2), 100)",
      "DB_C_COMPTA");
  ParametreCabinet("CAB_DER_CTRL_KELBANQ", Variant(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now())));
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  TFormIntErreurs::DefinirFenetre([](TFormIntErreurs&) { return static_cast<int>(mrOk); });
  const auto choisir = [](bool Selectionner) {
    QuandBureau([Selectionner](TFormKELBanque& Bureau) {
      EXPECT_TRUE(Bureau.XPBitBtnSelectionner->isVisible());
      EXPECT_EQ(Bureau.DBGridKELBanque->rowCount(), 1);
      QTest::mouseClick(Selectionner ? Bureau.XPBitBtnSelectionner : Bureau.XPBitBtnFermer, Qt::LeftButton);
    });
    return ChoisirReleveRapp("BQ");
  };
  const std::optional<TReleveChoisiRapp> choisi = choisir(true);
  ASSERT_TRUE(choisi.has_value());
  EXPECT_EQ(choisi->KelCode, 7);
  EXPECT_EQ(choisi->DateFin, "31/03/2024");
  EXPECT_EQ(choisi->SoldeFin, Currency::DepuisEntier(300));
  EXPECT_FALSE(choisir(false).has_value());
  LibererCreerFiches();
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
}

// "Bqes. Dossiers..." of the desk opens the dossier bank record of the current statement's account, in modify mode.
TEST_F(DemarrageFenetres, LaCorrectionEnGrilleAttendLaFinDeLaSaisie) {
  // The viewer reloads its lines once the correction returns: the grid entry form must have been there to use
  // until the user closed it, not shown and destroyed on the way out.
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  bool vue = false;
  test::QuandModal([&](QWidget* w) {
    vue = w->inherits("kel::TFormSaisieEcrGrille") && w->isVisible();
    if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
  });
  EXPECT_TRUE(CorrigerDansSaisieGrille(-1, -1, false));
  EXPECT_TRUE(vue);
  LibererCreerFiches();
}

TEST_F(DemarrageFenetres, LeBureauOuvreLaBanqueDuDossier) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (41, \"1\", \"D1\", "
      "\"Banque du port\", \"30003\", \"01234\", \"00012345678\")",
      "DB_C_COMMUN");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, KEL_PERD, KEL_PERF, KEL_SLDD, "
      "KEL_SLDF, KEL_TRANSFERT) VALUES (7, \"1\", \"D1\", \"30003\", \"01234\", \"00012345678\", \"BQ\", "
      "DATESERIAL(2024, 3, 1), DATESERIAL(2024, 3, 31), 100, 300, 0)",
      "DB_C_COMPTA");
  ParametreCabinet("CAB_DER_CTRL_KELBANQ", Variant(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now())));
  InstallerFenetresCompta();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
  TFormIntErreurs::DefinirFenetre([](TFormIntErreurs&) { return static_cast<int>(mrOk); });
  int32_t ouverte = 0;
  TTypeAppel appel = taAucun;
  QuandBureau([&](TFormKELBanque& Bureau) {
    EXPECT_EQ(Bureau.DBGridKELBanque->rowCount(), 1);
    Bureau.DBGridKELBanque->setCurrentCell(0, 2);
    std::function<void(QWidget*)> fiche = [&](QWidget* b) {
      auto* banque = qobject_cast<TFormGestionBanque*>(b);
      if (banque == nullptr) {
        test::QuandModal(fiche);
        return;
      }
      ouverte = banque->BqeCode;
      appel = banque->TypeAppel;
      QTest::mouseClick(banque->BitBtnAnnuler, Qt::LeftButton);
    };
    test::QuandModal(fiche);
    Bureau.BanqueDossier();
    QTest::mouseClick(Bureau.XPBitBtnFermer, Qt::LeftButton);
  });
  ExecuterModal(FormKELBanque());
  EXPECT_EQ(ouverte, 41);
  EXPECT_EQ(appel, taModifierBqe);
  LibererCreerFiches();
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
}

// The card's "Transfert Immobilisation en cours", shown on the card with the right "IGEC", reaches the year-end
// window of the assets in progress, which knows it comes from the card.
// The revision journal and date the year-end windows ask for.
void ParametresDeRevision() {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 4)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
}

// Notes the name of each modal form shown and cancels it.
class TExecuteurNote : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

class DemarrageFenetresImmo : public TDossierOuvertMagasinTest {
protected:
  DemarrageFenetresImmo() : TDossierOuvertMagasinTest({aCompta, aImmo}) {}
  ~DemarrageFenetresImmo() override {
    LibererCreerFiches();
    RetirerCrochets();
  }
};

TEST_P(DemarrageFenetresImmo, LaFicheOuvreLeTransfertDesImmobilisationsEnCours) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'IGEC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('IGEC')");
  ChargerSecuritesEnMemoire();
  ASSERT_TRUE(AutoriserFonction("IGEC"));
  EXPECT_FALSE(TransfertImmoEnCoursInstalle());
  {
    TFormSaisieImmobilisations fiche;
    fiche.show();
    EXPECT_FALSE(fiche.ActionTransfert->isVisible());
  }
  InstallerFenetresCompta();
  ASSERT_TRUE(TransfertImmoEnCoursInstalle());

  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  TFormSaisieImmobilisations fiche;
  fiche.show();
  ASSERT_TRUE(fiche.ActionTransfert->isVisible());
  fiche.ActionTransfert->trigger();
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormGestionImmoEnCours"});
}
// The card's "..." of the linked vehicle opens the passenger-vehicle record window once the windows are installed;
// disabled before.
TEST_P(DemarrageFenetresImmo, LaFicheOuvreLaSaisieDesVehicules) {
  ASSERT_TRUE(Ouvert());
  EXPECT_FALSE(ChoixVehiculeImmoInstalle());
  {
    TFormSaisieImmobilisations fiche;
    EXPECT_FALSE(fiche.BitBtnChoixVehicule->isEnabled());
  }
  InstallerFenetresCompta();
  ASSERT_TRUE(ChoixVehiculeImmoInstalle());
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  TFormSaisieImmobilisations fiche;
  fiche.show();
  ASSERT_TRUE(fiche.BitBtnChoixVehicule->isEnabled());
  fiche.BitBtnChoixVehicule->click();
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsSaisieTvts"});
}
// The entry forms' year-end menu opens the fixed-asset year-end tool once the windows are installed, nothing before.
TEST_P(DemarrageFenetresImmo, LAssistantDesImmobilisationsOuvreLOutilDeCloture) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  ASSERT_TRUE(VerifierParametresRevision());
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coImmobilisation);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coImmobilisation);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormMenuImmoOri"});
}

// The grid entry's "Immobilisations..." opens the fixed-asset year-end tool by account, searched on the current
// account when it is a fixed-asset account and on nothing otherwise; nothing before the windows are installed.
// Once the assistants' menu is rebuilt the entry opens the assistant by its code, the tool by structure.
class TVueGrilleMuette : public IVueSaisieEcrGrille {
public:
  void AfficherMontant(TZoneGrille, Currency) override {}
  void AfficherCaisseCreditrice(bool) override {}
  void AfficherLegende(const std::string&) override {}
  void AfficherLibelleJournal(const std::string&, bool) override {}
  void AfficherIndicateurNP1(bool) override {}
  void AfficherCompte(const std::string&, bool) override {}
};

TEST_P(DemarrageFenetresImmo, LesImmobilisationsDeLaGrilleOuvrentLOutilSurLeCompte) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  ASSERT_TRUE(VerifierParametresRevision());
  auto executeur = std::make_shared<TExecuteurNote>();
  const auto outil = []() -> TFormMenuImmoOri* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TFormMenuImmoOri*>(w)) return m;
    return nullptr;
  };
  TVueGrilleMuette vue;
  const auto grille = [&vue] {
    return std::make_unique<TSaisieEcrGrille>(vue, std::make_unique<TGenererEcriture>(),
                                              TReglagesSaisieGrille::LireDossier());
  };
  {
    auto g = grille();
    KELModal::DefinirExecuteur(executeur);
    g->SetCompteCourant("218300");
    g->ChoisirItemORI(oriImmobilisations);
    EXPECT_TRUE(executeur->Formes.empty());
  }
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  struct TCas {
    const char *Compte, *Recherche;
  };
  for (const TCas& c : {TCas{"218300", "218300"}, TCas{"281830", ""}, TCas{"606100", ""}, TCas{"271000", "271000"}}) {
    auto g = grille();
    g->SetCompteCourant(c.Compte);
    executeur->Formes.clear();
    g->ChoisirItemORI(oriImmobilisations);
    EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormMenuImmoOri"}) << c.Compte;
    ASSERT_NE(outil(), nullptr);
    EXPECT_EQ(outil()->Tri(), ttCompte) << c.Compte;
    EXPECT_EQ(outil()->EditRecherche->text().toStdString(), c.Recherche) << c.Compte;
  }
  auto g = grille();
  g->SetCompteCourant("218300");
  g->AfficherORI(false);
  ASSERT_TRUE(g->MenuORIReconstruit());
  executeur->Formes.clear();
  g->ChoisirItemORI(oriImmobilisations);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormMenuImmoOri"});
  EXPECT_EQ(outil()->Tri(), ttStructure);
  EXPECT_EQ(outil()->EditRecherche->text().toStdString(), "");
}

// The launcher opens the margin analysis once the windows are installed.
TEST_P(DemarrageFenetresImmo, LesAssistantsOuvrentLeursFenetres) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coAnalyseMarges);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coAnalyseMarges);
  ASSERT_FALSE(executeur->Formes.empty());
  EXPECT_EQ(executeur->Formes.front(), "FormAnalyseMarges");
}

// With the revision base, the subsidy assistant opens the subsidy list.
class DemarrageFenetresSubventions : public TDossierOuvertMagasinTest {
protected:
  DemarrageFenetresSubventions() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  ~DemarrageFenetresSubventions() override {
    LibererCreerFiches();
    RetirerCrochets();
  }
};

TEST_P(DemarrageFenetresSubventions, LAssistantDesSubventionsOuvreLaListe) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coSubventionEquipement);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormListeSubventionEquipement"});
}

// The current-account interest assistant opens its window on the accounts under its roots; nothing before the
// windows are installed.
TEST_P(DemarrageFenetresSubventions, LesInteretsDeComptesCourantsOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('45500000', 'Associé', FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coInteretCompteCourant);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  // The question on the missing movements, answered No.
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coInteretCompteCourant);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormICCGestInt"});
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The result-allocation assistant opens its window loaded through the booklet groupings: the profit of the
// grouping engine shown; today's decision date, outside the exercise and the year after, refused with its warning
// and not stored; its prints registered. Nothing opens before the windows are installed.
TEST_P(DemarrageFenetresSubventions, LAffectationDuResultatOuvreSaFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
  DataModuleBDDPlaq().OuvrirCommun(false);
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  std::vector<std::string> codes = RegroupementsAR();
  codes.push_back("RESULTAT");
  for (const std::string& code : codes) {
    KELBdd::ExecuterSQL(plaq.DatabaseC_PLAQVR(), Format("DELETE FROM REGROUPEMENT WHERE REG_CODE = '%s'", code));
    KELBdd::ExecuterSQL(plaq.DatabaseC_PLAQVR(), Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                        "REG_NON_CONVERT) VALUES ('%s', '%s', '', 'Libellé', FALSE)",
                                                        code, code == "AR_RESULT_EXE" ? "1000" : "0"));
  }
  KELBdd::RafraichirTables({plaq.TableRegroupementVR(), plaq.TableRegroupementPERS()});
  struct TExecuteurAR : IExecuteurModal {
    std::vector<std::string> Formes;
    Currency Resultat;
    int Executer(IFormeModale& Forme) override {
      Formes.push_back(Forme.NomForme());
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormAR_AffectationResultat*>(w)) Resultat = f->LabelsCalcules[2]->Montant();
      return mrCancel;
    }
  };
  auto executeur = std::make_shared<TExecuteurAR>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coAffectationResultat);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coAffectationResultat);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAR_AffectationResultat"});
  EXPECT_EQ(executeur->Resultat, Currency::DepuisEntier(1000));
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"La date de décision saisie n'est pas comprise dans l'exercice ou sur N+1 !"});
  TDateTime date = 0;
  std::string journal;
  LireParametresAR(date, journal);
  EXPECT_EQ(date, 0);
  // Its detailed print and the share-capital annex are registered editions once the windows are installed.
  EXPECT_NE(CreerClasseIntegrationQR("TIQRDetail_AFFECT_RESULT"), nullptr);
  EXPECT_NE(CreerClasseIntegrationQR("TIQREditionAsCapitalSocial"), nullptr);
  KELModal::DefinirExecuteur(nullptr);
  KelMessageDlg::DefinirDialogue(nullptr);
  LibererDataModuleBDDPlaq();
}

// The advances and deposits open from the invoices to issue only: launched by their code, installed or not,
// they open nothing (the securities' reconciliation alike).
TEST_P(DemarrageFenetresSubventions, LesAvancesEtAcomptesNeSOuvrentPasParLeurCode) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coAvanceEtAcompte);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  for (TCodeORI c : {coAvanceEtAcompte, coRappComptaVMP}) LancerAssistantORI(c);
  EXPECT_TRUE(executeur->Formes.empty());
  EXPECT_FALSE(OuvreurORIEnregistre(coAvanceEtAcompte));
}

// The CET assistant opens its host window and its generator is registered; neither before the windows are installed.
// Through the mass generation, the CET without anything to book reports the CFE frame's refusal under the
// assistant's name and seeds the value-added cap row.
TEST_P(DemarrageFenetresSubventions, LaCETOuvreSaFenetreEtGenere) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coCET);
  EXPECT_TRUE(executeur->Formes.empty());
  EXPECT_FALSE(GenerateurORI(coCET));
  InstallerFenetresCompta();
  ASSERT_TRUE(GenerateurORI(coCET));
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coCET);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormCET"});
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CET_PLAF_VA");
  TControleTravauxInventaire controle;
  controle.GenerationSeul(coCET);
  TEnregORI cet;
  ObtenirORI(coCET, cet);
  std::vector<std::string> lignes = controle.ListeErreurs();
  lignes.insert(lignes.end(), controle.ListeInformation().begin(), controle.ListeInformation().end());
  ASSERT_FALSE(lignes.empty());
  for (const std::string& l : lignes) EXPECT_EQ(l.rfind(cet.Lib + " - ", 0), 0u) << l;
  EXPECT_EQ(LignesRequete("SELECT CPV_PRORATA_N FROM CET_PLAF_VA", "DB_D_REVISION"), std::vector<std::string>{"12"});
}

// The corporate tax has its generator once the windows are installed: generated alone from the control, it runs
// the corporate-tax computation, which on a booklet without its groupings says so (the wait window shows it).
TEST_P(DemarrageFenetresSubventions, LaGestionISAUnGenerateur) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  EXPECT_FALSE(GenerateurORI(coGestionIS));
  InstallerFenetresCompta();
  ASSERT_TRUE(GenerateurORI(coGestionIS));
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
  DataModuleBDDPlaq().OuvrirCommun(false);
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  TControleTravauxInventaire controle;
  std::string erreur;
  try {
    controle.GenerationSeul(coGestionIS);
  } catch (const std::exception& e) {
    erreur = e.what();
  }
  EXPECT_NE(erreur.find("Regroupement"), std::string::npos) << erreur;
  KELModal::DefinirExecuteur(nullptr);
  LibererDataModuleBDDPlaq();
}

// The doubtful receivables assistant opens the list of doubtful customers; nothing before the windows are installed.
TEST_P(DemarrageFenetresSubventions, LesCreancesDouteusesOuvrentLeurListe) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coCreancesDouteuses);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coCreancesDouteuses);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsListeDouteux"});

  // Shown for a followed customer, its "&Tiers" opens the third party card in the doubtful receivables' mode.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_ACT) VALUES ('41100001', 'Client', "
                                     "FALSE, 'C', 'O')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (1, '41100001', 'Client')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES ('41100001', 'N')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1) VALUES (1, 0, 2)");
  InstallerExecuteurModalQt();
  std::string carte;
  test::QuandModalDe<TFormAsListeDouteux>([&carte](TFormAsListeDouteux& w) {
    EXPECT_EQ(w.TiersCourant(), 1);
    test::QuandModalDe<TFormTiers>([&carte](TFormTiers& t) {
      carte = Format("%d %d", t.TableTIERS().FieldByName("TIER_CODE").AsInteger(), t.CreanceDouteuse);
      t.reject();
    });
    QTest::mouseClick(w.BtnTiers, Qt::LeftButton);
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  LancerAssistantORI(coCreancesDouteuses, '*', "41100001", false);
  EXPECT_EQ(carte, "1 1");
}

// The invoices to issue open the advances and deposits once the windows are installed.
TEST_P(DemarrageFenetresSubventions, LesFacturesAEtablirOuvrentLesAvances) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES ('FAE', 20)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES ('41100001', 'Client', FALSE, 'C')");
  InstallerExecuteurModalQt();
  const auto ouvrir = [](bool Installe) {
    bool avances = false;
    test::QuandModalDe<TFormAsFactureEtAvoir>([&avances, Installe](TFormAsFactureEtAvoir& f) {
      EXPECT_TRUE(f.BtnAvances->isVisible());
      EXPECT_EQ(f.BtnAvances->isEnabled(), Installe);
      if (Installe) {
        test::QuandModalDe<TFormAsAvanceEtAcompte>([&avances](TFormAsAvanceEtAcompte& a) {
          avances = true;
          QTest::mouseClick(a.BtnFermer, Qt::LeftButton);
        });
        QTest::mouseClick(f.BtnAvances, Qt::LeftButton);
      }
      f.close();
    });
    TFormAsFactureEtAvoir().AfficherFeuille("FAE");
    return avances;
  };
  EXPECT_FALSE(ouvrir(false));
  InstallerFenetresCompta();
  InstallerExecuteurModalQt();
  EXPECT_TRUE(ouvrir(true));
}

// The line entry of the invoices and credit notes holds the year-end cards' analytic frame once the windows are
// installed: with analytic accounting a line's key shows in key mode and what the frame holds is stored back (the
// sections mode chosen with nothing typed takes the key away); without analytic accounting the group is hidden and
// the line keeps its key.
TEST_P(DemarrageFenetresSubventions, LaSaisieDesFacturesPorteLeCadreAnalytique) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  const auto niveaux = [](int N) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_NIV_ANA").SetAsInteger(N);
    p.Post();
  };
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES ('FAR', 20)");
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      "INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_CPT_HT, FAC_CPT_TVA, FAC_CPT_TTC, FAC_MT_HT, FAC_MT_TVA, FAC_MT_TTC, "
                      "FAC_TX_TVA, FAC_LIB_ECR, FAC_LIB_TIERS, FAC_TRANSFERT, FAC_REV_NP1, ECR_CODE, LE_CODE, FAC_MT_HT_NM1, FAC_MONNAIE, "
                      "CR_CODE) VALUES ('FAR', '60610000', '44586000', '40810000', 100, 20, 120, 20, 'Facture', 'Tiers', TRUE, FALSE, 0, "
                      "0, 0, 'E', 'K1')");
  InstallerFenetresCompta();
  InstallerExecuteurModalQt();
  auto operateur = std::make_shared<test::TOperateurReponses>(mrNo);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  const auto modifier = [](const std::function<void(TFormAsFactureEtAvoirSaisie&)>& Saisie) {
    test::QuandModalDe<TFormAsFactureEtAvoir>([&Saisie](TFormAsFactureEtAvoir& f) {
      test::QuandModalDe<TFormAsFactureEtAvoirSaisie>([&Saisie](TFormAsFactureEtAvoirSaisie& s) {
        Saisie(s);
        QTest::mouseClick(s.BtnOK, Qt::LeftButton);
      });
      QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
      f.close();
    });
    TFormAsFactureEtAvoir().AfficherFeuille("FAR");
  };
  const auto cle = [] {
    return LignesRequete("SELECT CR_CODE, SEC_N1 FROM FAC_ECRITURE", "DB_D_REVISION");
  };
  niveaux(0);
  modifier([](TFormAsFactureEtAvoirSaisie& s) {
    ASSERT_NE(s.CadreAna(), nullptr);
    EXPECT_FALSE(s.GroupBoxAna->isVisible());
  });
  EXPECT_EQ(cle(), std::vector<std::string>{"K1|"});
  niveaux(1);
  modifier([](TFormAsFactureEtAvoirSaisie& s) {
    EXPECT_TRUE(s.GroupBoxAna->isVisible());
    auto* cadre = qobject_cast<TFrameSaisieAnaOri*>(s.CadreAna()->Widget());
    ASSERT_NE(cadre, nullptr);
    EXPECT_TRUE(cadre->RadioCle->isChecked());
    EXPECT_EQ(cadre->EditCR_CODE->text().toStdString(), "K1");
    cadre->RadioSections->setChecked(true);
  });
  EXPECT_EQ(cle(), std::vector<std::string>{"|"});
  niveaux(0);
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The revision guide's assistant entry (the revision window's "&Générer...") runs the guide window's generation:
// without a guide, its chapter selection first, which finds no chapter in the test commons.
TEST_P(DemarrageFenetresSubventions, LeGuideDeRevisionSeGenereParSonAssistant) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET STA_CODE = 'SARL' WHERE DOS_CODE = " +
                                         KELValSQLJet::Instance().Texte(CodeDossierEnCours()));
  DataModuleBDDGuideRev().OuvrirCommun();
  InstallerFenetresCompta();
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(operateur);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  LancerAssistantORI(coGuideRev, '*', "", false);
  KelMessageDlg::DefinirDialogue(nullptr);
  DataModuleBDDGuideRev().FermerCommun();
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{"Aucun chapitre n'a été créé !"});
}

// The periodic charges and products assistants open their account list, each on its side.
TEST_P(DemarrageFenetresSubventions, LesChargesPeriodiquesOuvrentLeurListe) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  for (TCodeORI code : {coChargePeriodique, coProduitPeriodique}) {
    auto executeur = std::make_shared<TExecuteurNote>();
    KELModal::DefinirExecuteur(executeur);
    LancerAssistantORI(code);
    ASSERT_FALSE(executeur->Formes.empty()) << static_cast<int>(code);
    EXPECT_EQ(executeur->Formes.back(), "FormAsListeCharge");
  }
}

// A posted line on a periodic account opens the item's entry prefilled from the line; a supplier line opens nothing.
// The synchronised generator keeps the codes of the lines offered (not of a line outside the entry).
TEST_P(DemarrageFenetresSubventions, UneLignePeriodiqueOuvreLaSaisieDeLElement) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES "
                                     "(\"613000\", \"Assurances\", \"G\", FALSE, \"O\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES "
                                     "(\"401000\", \"Fournisseurs\", \"G\", FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  // On the direct generator and on the synchronised one, which then keeps the line's code for the item.
  for (const bool locale : {false, true}) {
    SCOPED_TRACE(locale ? "synchronisée" : "directe");
    executeur->Formes.clear();
    std::unique_ptr<IGenererEcriture> generateur;
    if (locale) generateur = std::make_unique<TGenererEcritureLocale>();
    else generateur = std::make_unique<TGenererEcriture>();
    IGenererEcriture& g = *generateur;
    g.SetControles(false);
    ASSERT_EQ(g.InitEcriture(2024, 10, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const auto& [compte, debit, credit] : {std::tuple{"613000", 1200, 0}, {"401000", 0, 1200}}) {
      TLigneEcriture e;
      e.LE_JOUR = 15;
      e.CPT_CODE = compte;
      e.LE_LIB = "Assurance";
      e.LE_DEB_ORG = Currency::DepuisEntier(debit);
      e.LE_CRE_ORG = Currency::DepuisEntier(credit);
      ASSERT_EQ(g.AjouterEnregLigne(e), eeOk);
    }
    AppelORI().Periodique(g, 1, false);
    EXPECT_TRUE(executeur->Formes.empty());
    AppelORI().Periodique(g, 0, false);
    EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsChargePeriodiqueSaisie"});
    AppelORI().Periodique(g, 2, false);
    EXPECT_EQ(executeur->Formes.size(), 1u);
    if (auto* l = dynamic_cast<TGenererEcritureLocale*>(&g))
      EXPECT_EQ(l->ListeChargePeriodiqueAMaj, (std::vector<int32_t>{g.LLignes(1).LE_CODE, g.LLignes(0).LE_CODE}));
  }

  // The statement entry's hand-off: an account the assistant follows, in a journal it serves, for a collaborator
  // holding its right; the item's entry given up keeps the line's link.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES (\"613000\")");
  TFormKELBanqueSaisie saisie;
  ASSERT_NE(saisie.Relais, nullptr);
  EXPECT_FALSE(saisie.Relais->EstComptePeriodique("OD", "613000"));
  // With the periodic charges' right.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RCHP'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RCHP')");
  ChargerSecuritesEnMemoire();
  EXPECT_TRUE(saisie.Relais->EstComptePeriodique("OD", "613000"));
  EXPECT_FALSE(saisie.Relais->EstComptePeriodique("OD", "401000"));
  EXPECT_FALSE(saisie.Relais->EstComptePeriodique("OD", "615000"));
  executeur->Formes.clear();
  TLignePeriodique p;
  p.Jour = 15, p.Lib = "Assurance", p.Cpt = "613000", p.DebOrg = Currency::DepuisEntier(1200);
  EXPECT_EQ(saisie.Relais->Periodique(2024, 10, false, p, 7), 7);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsChargePeriodiqueSaisie"});
  p.Cpt = "401000";
  EXPECT_EQ(saisie.Relais->Periodique(2024, 10, false, p, 7), 7);
  EXPECT_EQ(executeur->Formes.size(), 1u);
}

// The vehicle-tax assistant (code 43) opens its window.
TEST_P(DemarrageFenetresSubventions, LesTaxesSurLesVehiculesOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  ASSERT_EQ(static_cast<int>(coTVTS), 43);
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coTVTS);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsTvts"});
}

// The fees return's assistant runs its opening pass (its settings row made) and opens its window; its recaps are
// integrable editions.
TEST_P(DemarrageFenetresSubventions, LaDAS2OuvreSaFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DAS2_PARAM");
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coDAS2);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coDAS2);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsDas2"});
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_REVISION", "DAS2_PARAM"), 1);
  // Its two recaps among the integrable editions.
  for (const char* e : {"TIQRAsDas2", "TIQRAsDas2Detail"}) EXPECT_NE(CreerClasseIntegrationQR(e), nullptr) << e;
}

// The salary-tax assistant opens its window.
TEST_P(DemarrageFenetresSubventions, LaTaxeSurLesSalairesOuvreSaFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coRTSA);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormTSAs"});
}

// The farming deductions assistant opens its window; in a revision of N+1 only its warning.
TEST_P(DemarrageFenetresSubventions, LesDeductionsAgricolesOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
  DataModuleBDDPlaq().OuvrirCommun(false);
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  // The booklet without the results' groupings: the error, no window.
  LancerAssistantORI(coDPIDPA);
  EXPECT_TRUE(executeur->Formes.empty());
  ASSERT_FALSE(dialogue->Messages.empty());
  EXPECT_NE(dialogue->Messages.back().find("non trouvé"), std::string::npos) << dialogue->Messages.back();
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  for (const char* code : {"RES_FISC_AV", "AGB_XJ", "AGR_RS_RESFIS_AV", "39CE"})
    KELBdd::ExecuterSQL(plaq.DatabaseC_PLAQVR(), Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                        "REG_NON_CONVERT) VALUES ('%s', '1000', '', 'Résultat', FALSE)",
                                                        code));
  KELBdd::RafraichirTables({plaq.TableRegroupementVR(), plaq.TableRegroupementPERS()});
  LancerAssistantORI(coDPIDPA);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormDPIDPA"});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice() + 90);
  p.Post();
  LancerAssistantORI(coDPIDPA);
  KELModal::DefinirExecuteur(nullptr);
  KelMessageDlg::DefinirDialogue(nullptr);
  LibererDataModuleBDDPlaq();
  EXPECT_EQ(executeur->Formes.size(), 1u);
  EXPECT_EQ(dialogue->Messages.back(), "DAZ non disponible en révision N+1.\r\nLa gestion de l'DAZ demande la clôture de l'exercice.");
}

// A detail action of the inventory-work control's printed sheets opens the booklet's detail editor on the
// statement's file of the year.
TEST_P(DemarrageFenetresSubventions, LeDetailDUneAnnexeDuControleOuvreLEditeurDetail) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
  DataModuleBDDPlaq().OuvrirCommun(false);
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  KELBdd::ExecuterSQL(plaq.DatabaseC_PLAQVR(), "INSERT INTO ETAT (ETA_CODE, ETA_VRE, ETA_MIL, ETA_DETAIL) VALUES ('CAPDET', "
                                               "'CA18CHAPAY_DET1-1.vre', TRUE, TRUE)");
  KELBdd::RafraichirTables({plaq.TableEtatVR(), plaq.TableEtatPERS()});
  const std::string annee = ParametrageCommun().RepEtat + "/2024";
  std::filesystem::create_directories(annee);
  std::ofstream(annee + "/CA18CHAPAY_DET1-1.det") << "(Intitulé)INTITULE TEXT(50);(Montant)N DOUBLE\nLoyer;120,00\n";
  const auto dialogue = test::RepondreAuxQuestions(mrOk);
  std::vector<std::string> lignes;
  test::QuandModalDe<TFormModifEtatDetail>([&lignes](TFormModifEtatDetail& f) {
    lignes = LignesRequete("SELECT INTITULE, N FROM TMP_ED", "DB_TEMP");
    f.reject();
  });
  {
    TEditionsControleTravauxInventaire editions(2024);
    editions.ExecuterBouton("@DETAIL(CAPDET)");
  }
  KelMessageDlg::DefinirDialogue(nullptr);
  LibererDataModuleBDDPlaq();
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{});
  EXPECT_EQ(lignes, std::vector<std::string>{"Loyer|120"});
  EXPECT_EQ(EditeurDetail().FFichierDet(), annee + "/CA18CHAPAY_DET1-1.det");
  EXPECT_EQ(EditeurDetail().FMillesime, 2024);
}

// The corporate-tax assistant (code 22) opens the form 2058-A, the form 2033-B for the simplified regime, the
// screen 2139-B for an agricultural dossier under the letter "R" of that regime; the detail prints and the detail
// editor of the lines 330 and 350 are there.
TEST_P(DemarrageFenetresSubventions, LaGestionISOuvreLe2058A) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  ASSERT_EQ(static_cast<int>(coGestionIS), 22);
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
  LancerAssistantORI(coGestionIS);
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  LancerAssistantORI(coGestionIS);
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  const char imposition = DataModuleBDDCommun().EnregDossier().DOS_IMP;
  DataModuleBDDCommun().EnregDossier().PR_CODE = "AGR";
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  LancerAssistantORI(coGestionIS);
  DataModuleBDDCommun().EnregDossier().PR_CODE = plan;
  DataModuleBDDCommun().EnregDossier().DOS_IMP = imposition;
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(executeur->Formes,
            (std::vector<std::string>{"FormISReintegDeduc2058A", "FormISReintegDeduc2033B", "FormISResultatFisc2139B"}));
  EXPECT_NE(CreerClasseIntegrationQR("TIQRDetail_IS_2033B"), nullptr);
  EXPECT_NE(CreerClasseIntegrationQR("TIQRDetail2151"), nullptr);
  ASSERT_TRUE(FenetreEditeurDetailIS());
  EXPECT_EQ(FenetreEditeurDetailIS()(), static_cast<IFenetreEditeurDetail*>(&FormModifEtatDetail()));
}

// The corporate-tax instalments assistant (code 51) opens the instalments window; the instalment forecasts of
// year N and N+1 and the three corporate-tax computation prints are printed by name.
TEST_P(DemarrageFenetresSubventions, LesAcomptesISOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coAcomptesIS);
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormISGestionAcompte"});
  for (const char* c : {"TIQRRecapPreviAcompteIS_N", "TIQRRecapPreviAcompteIS_N_1", "TIQRISCalcul_IS_2058A", "TIQRISCalcul_IS_2033B",
                        "TIQRISCalcul_IS_MERE"}) {
    const auto e = CreerClasseIntegrationQR(c);
    ASSERT_NE(e, nullptr) << c;
    EXPECT_EQ(e->ClassName(), c);
  }
}

// The spreadsheet link (code 25): no spreadsheet application here, said, and its window not shown.
TEST_P(DemarrageFenetresSubventions, LaLiaisonExcelDitSonAbsence) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  auto reponses = test::RepondreAuxQuestions(mrOk);
  LancerAssistantORI(coLiaisonExcel);
  KELModal::DefinirExecuteur(nullptr);
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_TRUE(executeur->Formes.empty());
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"Impossible d'établir la liaison avec Excel !"});
}

// The stocks assistant opens its window, its settings first when none are set up; the cash control, the work in
// progress, the paid-leave and compensatory-rest provisions, the remuneration payable, the best-paid persons, the
// apprenticeship tax, the construction effort and the pollution tax their own.
TEST_P(DemarrageFenetresSubventions, LesStocksOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  LancerAssistantORI(coStocks);
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_EQ(executeur->Formes, (std::vector<std::string>{"FormASParamStocks", "FormASSaisieStocks"}));
  // The cash control, once there is a cash account and a cash journal.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('53000000', 'Caisse', FALSE)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('CA', 'Caisse', 3, '53000000')");
  executeur->Formes.clear();
  LancerAssistantORI(coCaisse);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsCtrlCaisse"});
  executeur->Formes.clear();
  LancerAssistantORI(coTravauxEnCours);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormASTravauxEnCours"});
  executeur->Formes.clear();
  LancerAssistantORI(coProvisionsCP);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormASProvCP"});
  executeur->Formes.clear();
  LancerAssistantORI(coProvisionsRTT);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormASRTTComp"});
  executeur->Formes.clear();
  LancerAssistantORI(coPersMieuxRemun);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormASPlusPayes"});
  executeur->Formes.clear();
  LancerAssistantORI(coRemunAPayer);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormASRemunAPayer"});
  executeur->Formes.clear();
  LancerAssistantORI(coAgios);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsAgiosAPayer"});
  executeur->Formes.clear();
  LancerAssistantORI(coComplBanqueContr);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormASCBCRecap"});
  executeur->Formes.clear();
  LancerAssistantORI(coFraisFinanciers);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsFraisFinancier"});
  executeur->Formes.clear();
  LancerAssistantORI(coTaxeApprentissage);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormTASaisieTaxeApprentissage"});
  executeur->Formes.clear();
  LancerAssistantORI(coEffortConstruction);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormPECP_PartEmpEffortConst"});
  executeur->Formes.clear();
  LancerAssistantORI(coTGAP);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsTgap"});
}

// The business and land tax tool opens its window in the mode launched, on the real window: its rows of that tax;
// the tax on the market value of buildings its declaration window, the consumption taxes their assistant; the land
// tax print is among the integrated prints.
TEST_P(DemarrageFenetresSubventions, LaTaxeProfessionnelleEtLaTaxeFonciereOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_PRO");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_PRORATA, TP_MT_N, TP_DEJ_PAY_N) "
                                       "VALUES ('A', 'P', 'Siège', 12, 1200, 900)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_PRORATA, TP_MT_N, TP_DEJ_PAY_N) "
                                       "VALUES ('A', 'F', 'Terrain', 12, 600, 800)");
  InstallerExecuteurModalQt();
  for (const auto& [code, titre, ligne] : std::vector<std::tuple<TCodeORI, std::string, std::string>>{
           {coTaxePro, "Taxe professionnelle au ", "Siège|300,00|"}, {coTaxeFonciere, "Taxe foncière au ", "Terrain||200,00"}}) {
    bool vu = false;
    test::QuandModal([&, titre = titre, ligne = ligne](QWidget* w) {
      auto* f = dynamic_cast<TFormTP_TaxePro*>(w);
      ASSERT_NE(f, nullptr);
      vu = true;
      EXPECT_EQ(f->windowTitle().toStdString(), titre + DateToStr(FinExercice()));
      ASSERT_EQ(f->DBGrid->rowCount(), 1);
      EXPECT_EQ(f->DBGrid->item(0, 0)->text().toStdString() + "|" + f->DBGrid->item(0, 1)->text().toStdString() + "|" +
                    f->DBGrid->item(0, 2)->text().toStdString(),
                ligne);
      QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
    });
    LancerAssistantORI(code);
    EXPECT_TRUE(vu) << titre;
  }
  // The tax on the market value of buildings: its declaration window on the revision date.
  bool tvvi = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = dynamic_cast<TFormAsTVVISaisie*>(w);
    ASSERT_NE(f, nullptr);
    tvvi = true;
    EXPECT_EQ(f->windowTitle().toStdString(), "Taxe sur la valeur vénale des immeubles (TVVI) au " + DateToStr(FinExercice()));
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  LancerAssistantORI(coTVVI);
  EXPECT_TRUE(tvvi);
  // The consumption taxes: their assistant, the exercise being after 2022.
  bool tic = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = dynamic_cast<TFormAsTIC*>(w);
    ASSERT_NE(f, nullptr);
    tic = true;
    EXPECT_EQ(f->windowTitle().toStdString(), "Taxes Intérieures de Consommation (TIC) au " + DateToStr(FinExercice()));
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  LancerAssistantORI(coTIC);
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(FinExercice(), annee, mois, jour);
  EXPECT_EQ(tic, annee >= 2023) << annee;
  // The land tax print among the integrated prints: its establishment on one page.
  std::unique_ptr<TIntegrationQR> fonciere = CreerClasseIntegrationQR("TIQRTaxeFonciere");
  ASSERT_NE(fonciere, nullptr);
  fonciere->Preparer();
  fonciere->Executer();
  EXPECT_EQ(fonciere->NbPagesEdition(), 1);
  fonciere->Liberer();
  KELModal::DefinirExecuteur(nullptr);
}

// The four prepaid and accrued assistants open their working window.
TEST_P(DemarrageFenetresSubventions, LesChargesConstateesDAvanceOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  for (TCodeORI code : {coChargeConstateeAvance, coProduitConstateAvance, coChargeAPayer, coProduitARecevoir}) {
    auto executeur = std::make_shared<TExecuteurNote>();
    KELModal::DefinirExecuteur(executeur);
    LancerAssistantORI(code);
    EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsChargeConstateAvance"}) << static_cast<int>(code);
  }
}

// The revision ledger's copy of a posted line into the prepaid charges reaches the assistant by its class: the item
// form opens on a new item made from the line (its account, its amount, its label under the mode's prefix);
// cancelled, nothing is stored.
TEST_P(DemarrageFenetresSubventions, LaCopieDUneLigneOuvreLaChargeConstateeDAvance) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"613200\", "
                                     "\"Locations\", \"G\", FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (9001, 2024, 4, \"OD\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                                     "VALUES (9101, 9001, \"613200\", 15, \"Loyer avril\", 1200, 0)");
  const std::vector<std::string> lignes = LignesRequete("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '613200'", "DB_D_COMPTA");
  ASSERT_EQ(lignes.size(), 1u);
  auto* assistant = dynamic_cast<IFormAsChargeConstateeAvance*>(FenetreParClasse("TFormAsChargeConstateeAvance"));
  ASSERT_NE(assistant, nullptr);
  InstallerExecuteurModalQt();
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  std::string vu;
  test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&vu](TFormAsChargeConstateAvanceSaisie& f) {
    const TypeEnregChargeConstateAvance e = f.Enreg();
    vu = e.Compte + "|" + CurrToStr(e.Montant) + "|" + e.LibelleEcriture + "|" + std::to_string(e.NumeroEnreg);
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  });
  assistant->SaisirChargeConstateeAvance(0, -1, std::stoi(lignes[0]), "");
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_EQ(vu, "613200|1200|CCA - Loyer avril|-1");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

// The revision ledger's copy into the periodic items reaches the assistant the start-up registered: the item's entry
// on the posted line, its amount locked; given up it counts nothing and stores nothing, confirmed it counts one and
// the item is the line's; a line on a third-party account opens nothing. Its entry is then generated.
TEST_P(DemarrageFenetresSubventions, LaCopieDUneLigneOuvreLaChargePeriodique) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  for (const char* c : {"(\"613000\", \"Assurances\"", "(\"401000\", \"Fournisseurs\"", "(\"486000\", \"CCA\""})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ") + c +
                                           ", \"G\", FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_MON, ECR_REF, ECR_STATUT) VALUES "
                                     "(9002, 2024, 10, \"OD\", \"E\", \"\", 0)");
  for (const auto& [le, ordre, compte, debit, credit] :
       {std::tuple{9201, 1, "613000", 1200, 0}, std::tuple{9202, 2, "401000", 0, 1200}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, "
                                              "LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG) VALUES (%d, 9002, %d, \"%s\", 15, "
                                              "\"Assurance\", %d, %d, %d, %d)",
                                              le, ordre, compte, debit, credit, debit, credit));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE(), DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CHARGE_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_CCA) VALUES (1, 1, \"486000\")");
  auto* assistant = dynamic_cast<IFormAsChargePeriodique*>(FenetreParClasse("TFormAsChargePeriodique"));
  ASSERT_NE(assistant, nullptr);
  InstallerExecuteurModalQt();
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  const auto elements = [] { return LignesRequete("SELECT LE_CODE, CPT_CODE FROM CHARGE_PERIODIQUE", "DB_D_REVISION"); };
  std::vector<std::string> vus;
  const auto saisir = [&vus](bool Confirmer) {
    test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([&vus, Confirmer](TFormAsChargePeriodiqueSaisie& f) {
      vus.push_back(f.EditLibelle->text().toStdString() + "|" + CurrToStr(f.EditMontant->Montant()) + "|" +
                    (f.EditMontant->isEnabled() ? "modifiable" : "verrouillé"));
      if (!Confirmer) {
        QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
        return;
      }
      f.EditDateDeb->setText("01102024");
      f.EditDateFin->setText("30092025");
      QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    });
  };
  saisir(false);
  EXPECT_EQ(assistant->Periodique(9002, 9201), 0);
  EXPECT_EQ(elements(), std::vector<std::string>{});
  saisir(true);
  EXPECT_EQ(assistant->Periodique(9002, 9201), 1);
  EXPECT_EQ(vus, (std::vector<std::string>{"CCA - Assurance|1200|verrouillé", "CCA - Assurance|1200|verrouillé"}));
  EXPECT_EQ(elements(), std::vector<std::string>{"9201|613000"});
  EXPECT_EQ(assistant->Periodique(9002, 9202), 0);
  EXPECT_EQ(assistant->Periodique(9002, 9999), 0);
  EXPECT_EQ(vus.size(), 2u);

  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER, CLST_GENERER) VALUES (\"613000\", FALSE, FALSE)");
  // The prepaid item's entry reverses: the revision journal is a situation one.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_NATURE = 5 WHERE JNL_CODE = 'OD'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  // The entries' preview proposes the generation, accepted.
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  dialogue = test::RepondreAuxQuestions(mrYes);
  assistant->GenererEcritures("613000", "613000");
  AfficherEditionEcrituresAssistant = nullptr;
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RCHP_613000\"", "DB_D_COMPTA"),
            std::vector<std::string>{"1"});
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The worksheets' batch print with a financial-charges worksheet ticked prepares the add-back's working rows
// through the assistant the start-up registered, before the preview: a row left by an earlier run is gone.
TEST_P(DemarrageFenetresSubventions, LEditionDesFeuillesDeTravailPrepareLesFraisFinanciers) {
  ASSERT_TRUE(Ouvert());
  InstallerFenetresCompta();
  InstallerExecuteurModalQt();
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  // The financial charges' worksheet on cycle D, from the assistants' catalogue, ticked.
  DefinirCyclesORI(static_cast<int32_t>(coFraisFinanciers), "D");
  TFormEditionOriCycles f;
  test::QuandModalDe<TFormEditionOriCycles>([](TFormEditionOriCycles& w) { w.done(0); });
  f.AfficherFeuille("*", true);
  ReinitialiserTableORI();
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_EDITIONS_CYCLES SET COCHE = TRUE WHERE NOM = \"TIQRAsFraisFiFrais\"");
  TLigneFraisFi ancienne;
  ancienne.Cpt = "66110000";
  TableTravailFraisFi().Lignes = {ancienne};
  ASSERT_TRUE(f.PreparerApercu());
  const std::vector<std::string>& etats = f.Previsualisation().ListeEtats();
  EXPECT_NE(std::find(etats.begin(), etats.end(), "*TIQRAsFraisFiFrais|D|D"), etats.end());
  for (const TLigneFraisFi& l : TableTravailFraisFi().Lignes) EXPECT_NE(l.Cpt, "66110000");
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{});
}

// Every worksheet of the assistants' catalogue is an edition the start-up registers, under its own class name; the
// worksheets by cycle list a cycle's editions from it, the annual file's preselected, and print the ticked one.
TEST_P(DemarrageFenetresSubventions, LesFeuillesDeTravailParCycleSontCellesQueLeProgrammeEnregistre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  ASSERT_EQ(TableEditionsORI().size(), 198u);
  std::set<std::string> noms;
  for (const TEnregEditionORIDA& e : TableEditionsORI()) {
    SCOPED_TRACE(e.NomClasse);
    EXPECT_TRUE(noms.insert(UpperCase(e.NomClasse)).second);
    EXPECT_STRNE(e.Lib, "");
    const std::unique_ptr<TIntegrationQR> edition = CreerClasseIntegrationQR(e.NomClasse);
    ASSERT_NE(edition, nullptr);
    EXPECT_EQ(UpperCase(edition->ClassName()), UpperCase(e.NomClasse));
  }

  // The bank complement's assistant on cycle B, its worksheet in the annual file; one complement to reverse.
  for (const char* c : {"51200000", "40100000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte %s', FALSE)", c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CBC_SAISIE");
  TEnregDetailCBC cbc;
  cbc.CompteContrepartie = "40100000";
  cbc.Libelle = "Chèque non débité";
  cbc.MtDeb = Currency::DepuisDouble(120);
  EnregistrerLigneCBC(0, "51200000", cbc);
  // The assistants' cycles put back whatever happens.
  struct TCyclesRemis {
    ~TCyclesRemis() { ReinitialiserTableORI(); }
  } remis;
  DefinirCyclesTousORI("");
  DefinirCyclesORI(static_cast<int32_t>(coComplBanqueContr), "B");
  DefinirCyclesORI(static_cast<int32_t>(coEmprunt), "B");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CYCLE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('B', 'Trésorerie')");
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_EDITION_ORI_DA");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PARAM_EDITION_ORI_DA (PEOD_NOM_CLASSE, PEOD_ORDRE) VALUES ('TIQRORI_CBC', 1)");
  InstallerExecuteurModalQt();
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  TFormEditionOriCycles f;
  test::QuandModalDe<TFormEditionOriCycles>([](TFormEditionOriCycles& w) { w.done(0); });
  f.AfficherFeuille("B", false);
  f.ConstruireArbre();
  ASSERT_EQ(f.TreeViewSelectEditionOri->topLevelItemCount(), 1);
  QTreeWidgetItem* b = f.TreeViewSelectEditionOri->topLevelItem(0);
  EXPECT_EQ(b->text(0).toStdString(), " B - Trésorerie");
  ASSERT_EQ(b->childCount(), 1);
  EXPECT_EQ(b->child(0)->text(0).toStdString(), " Détail des compléments de banque à contre-passer");
  EXPECT_EQ(b->child(0)->checkState(0), Qt::Checked);
  // The loans' worksheets are there too, each under its label, outside the annual file.
  int emprunts = 0;
  for (const TEditionCycle& e : LireEditionsCycles()) {
    if (e.Nom.rfind("TIQRAsEmprunt", 0) != 0) continue;
    ++emprunts;
    EXPECT_EQ(e.Cycle, "B");
    EXPECT_FALSE(e.SelectDA);
  }
  EXPECT_EQ(emprunts, 19);

  ASSERT_TRUE(f.PreparerApercu());
  EXPECT_EQ(f.Previsualisation().ListeEtats(), std::vector<std::string>{"*TIQRORI_CBC|B|B"});
  const std::string pdf = (std::filesystem::temp_directory_path() / ("feuilles" + std::to_string(getpid()) + ".pdf")).string();
  IImprimantePDF* imprimante = ObtenirImprimantePDF(nullptr);
  ASSERT_NE(imprimante, nullptr);
  imprimante->DefinirNomFichier(pdf);
  f.Previsualisation().SetAfficherProgression(false);
  ASSERT_EQ(f.Previsualisation().ImprimerPDF(false), riDocImprimes);
  const std::string texte = test::TextePDF(pdf);
  std::filesystem::remove(pdf);
  EXPECT_NE(texte.find("Détail des compléments de banque à contre-passer"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Chèque non débité"), std::string::npos) << texte;
  EXPECT_NE(texte.find("120,00"), std::string::npos) << texte;
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{});
}

// The twelve invoices and credit notes assistants open the assistant window on their own nature; a nature without
// its parameter row is warned of and shown empty; the revision ledger's copy and the offer of a posted entry reach
// the assistant and its line entry.
TEST_P(DemarrageFenetresSubventions, LesFacturesEtAvoirsOuvrentLeurFenetre) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM FAC_NATURE_ECRITURE_VERS2");
  for (const char* n : {"FAR", "FARI", "AAR", "AARI", "SDAF", "SDAFI", "SDPF", "SDPFI", "FAE", "AAE", "SDAC"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES ('") +
                                             n + "', 20)");
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  struct TTitres : IExecuteurModal {
    std::vector<std::string> Titres;
    int Executer(IFormeModale& Forme) override {
      std::string titre;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().toStdString() == Forme.NomForme()) titre = w->windowTitle().toStdString();
      Titres.push_back(Forme.NomForme() + "|" + titre);
      return mrCancel;
    }
  };
  auto executeur = std::make_shared<TTitres>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coFactureARecevoir);
  LancerAssistantORI(coSommeDuesAuxClients);
  const std::string date = DateToStr(FinExercice());
  ASSERT_EQ(executeur->Titres.size(), 2u);
  EXPECT_EQ(executeur->Titres[0], "FormAsFactureEtAvoir|Factures non parvenues au " + date);
  EXPECT_EQ(executeur->Titres[1].substr(0, 21), "FormAsFactureEtAvoir|");
  EXPECT_TRUE(dialogue->Messages.empty());
  // The revision ledger's copy reaches the assistant by its class.
  QWidget* fenetre = FenetreParClasse("TFormAsFactureEtAvoir");
  ASSERT_NE(dynamic_cast<IFormAsFactureEtAvoir*>(fenetre), nullptr);
  EXPECT_EQ(dynamic_cast<IFormAsFactureEtAvoir*>(fenetre)->TitreNature("FAE"), "Factures à établir");
  // The offer of a posted entry's class 6 line, answered Yes, opens the line entry of the nature.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"606100\", "
                                     "\"Fournitures\", \"G\", FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TGenererEcriture g;
  g.SetControles(false);
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  TLigneEcriture l;
  l.LE_JOUR = 15;
  l.CPT_CODE = "606100";
  l.LE_LIB = "Fournitures";
  l.LE_DEB_ORG = Currency::DepuisEntier(80);
  ASSERT_EQ(g.AjouterEnregLigne(l), eeOk);
  dialogue->Reponse = mrYes;
  executeur->Titres.clear();
  AppelORI().NonParv("FAR", g, ToutesLignesORI);
  ASSERT_EQ(executeur->Titres.size(), 1u);
  EXPECT_EQ(executeur->Titres[0].substr(0, 27), "FormAsFactureEtAvoirSaisie|");
  dialogue->Messages.clear();
  // "SDPC" has no parameter row.
  LancerAssistantORI(coSommeDuesParLesClients);
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Le paramètre d'appel de la fiche est incorrect !"});
  EXPECT_EQ(executeur->Titres.size(), 2u);
}

// The mixed charges assistant opens its list, the offer of an interest line the accrued bank charge's entry, and the
// mixed charges print is registered by its class name.
TEST_P(DemarrageFenetresSubventions, LesChargesMixtesOuvrentLeurListe) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TRANSFERT_CHARGE (TC_CODE, TC_LIB, TC_TYPE_CALCUL, TC_SELECTION, TC_NP1) VALUES "
                                       "(1, 'LOYER', 1, TRUE, FALSE)");
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coChargeMixte);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormTCTransfertCharges"});
  // The offer of a posted interest line, answered Yes, opens the accrued bank charge's entry.
  const auto dialogue = test::RepondreAuxQuestions(mrYes);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"661500\", "
                                     "\"Intérêts\", \"G\", FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TGenererEcriture g;
  g.SetControles(false);
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  TLigneEcriture l;
  l.LE_JOUR = 15;
  l.CPT_CODE = "661500";
  l.LE_LIB = "Intérêts";
  l.LE_DEB_ORG = Currency::DepuisEntier(40);
  ASSERT_EQ(g.AjouterEnregLigne(l), eeOk);
  AppelORI().Agio(g, ToutesLignesORI);
  EXPECT_EQ(executeur->Formes, (std::vector<std::string>{"FormTCTransfertCharges", "FormAsAgiosAPayerSaisie"}));
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_NE(CreerClasseIntegrationQR("TIQRTransfertCharge"), nullptr);
  EXPECT_NE(CreerClasseIntegrationQR("TIQRAsFactureEtAvoirSDPFI"), nullptr);
}

// With the revision base, the subscriptions and spreadings recap opens from the assistants' launcher and from the
// grid entry's item as the form binds it; nothing before the windows are installed.
TEST_P(DemarrageFenetresSubventions, LesAbonnementsOuvrentLeRecap) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  auto executeur = std::make_shared<TExecuteurNote>();
  TVueGrilleMuette vue;
  const auto grille = [&vue] {
    return std::make_unique<TSaisieEcrGrille>(vue, std::make_unique<TGenererEcriture>(), TReglagesSaisieGrille::LireDossier());
  };
  {
    auto g = grille();
    KELModal::DefinirExecuteur(executeur);
    g->ChoisirItemORI(oriRepartition);
    LancerAssistantORI(coAbonnementRepartition);
    EXPECT_TRUE(executeur->Formes.empty());
  }
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  auto g = grille();
  g->SetCompteCourant("488600");
  g->ChoisirItemORI(oriRepartition);
  LancerAssistantORI(coAbonnementRepartition);
  EXPECT_EQ(executeur->Formes, (std::vector<std::string>{"FormAboRepart_Recap", "FormAboRepart_Recap"}));
}

// The offers on an entry just keyed, answered Yes, open the program's windows: the subsidy card, the spreadings
// recap, the new security's creation for an account without security (given up: nothing recorded); a movement on
// the account of a single security is recorded on it and its card opened; with two, their list opens and nothing
// is recorded until one is chosen. The statement entry hands its movements to the same assistant, and the
// launcher opens the assistant's list.
// Notes the forms run modally; gives the new record's code "REP1" when asked, and notes what the spreading entry
// window shows then.
class TExecuteurRepartition : public TExecuteurNote {
public:
  std::vector<std::string> Saisies;
  int Executer(IFormeModale& Forme) override {
    TExecuteurNote::Executer(Forme);
    for (QWidget* w : QApplication::allWidgets()) {
      if (w->objectName().toStdString() != Forme.NomForme()) continue;
      if (auto* code = dynamic_cast<TFormAjoutEnreg*>(w)) {
        code->MaskEditClePrimaire->setText("REP1");
        return mrOk;
      }
      if (auto* saisie = dynamic_cast<TFormSaisieAboRepart*>(w)) {
        const TFicheAboRepart f = saisie->FicheSaisie();
        Saisies.push_back(Format("%s|%d|%.2f|%s|%s|%s", f.Code.c_str(), f.Type, f.Montant.EnDouble(), f.Jnl.c_str(),
                                 f.Tiers.c_str(), f.Lib.c_str()));
      }
    }
    return mrCancel;
  }
};

TEST_P(DemarrageFenetresSubventions, LesOffresDUneEcritureOuvrentLeursFenetres) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  InstallerFenetresCompta();
  auto executeur = std::make_shared<TExecuteurRepartition>();
  KELModal::DefinirExecuteur(executeur);
  const auto dialogue = test::RepondreAuxQuestions(mrYes);
  struct TSansDialogue {
    ~TSansDialogue() { KelMessageDlg::DefinirDialogue(nullptr); }
  } sansDialogue;
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (VMP_CPT, VMP_LIB, VMP_CATEG) VALUES ('503000', 'Actions', 'ACTIONS')");
  for (const auto& [compte, categorie] : {std::pair{"131000", "G"}, {"488600", "G"}, {"C0001", "C"}, {"503000", "G"}, {"508100", "G"}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES "
                                              "(\"%s\", \"Compte\", \"%s\", FALSE, \"O\")",
                                              compte, categorie));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TGenererEcriture g;
  g.SetControles(false);
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const struct {
    const char* Compte;
    int64_t Debit, Credit;
  } lignes[] = {{"131000", 0, 800}, {"488600", 600, 0}, {"C0001", 0, 600}, {"503000", 700, 0}, {"508100", 0, 90}};
  for (const auto& l : lignes) {
    TLigneEcriture e;
    e.LE_JOUR = 15;
    e.CPT_CODE = l.Compte;
    e.LE_LIB = "Ligne";
    e.LE_DEB_ORG = Currency::DepuisEntier(l.Debit);
    e.LE_CRE_ORG = Currency::DepuisEntier(l.Credit);
    ASSERT_EQ(g.AjouterEnregLigne(e), eeOk);
  }
  AppelORI().Subvention(g, ToutesLignesORI);
  AppelORI().Repartition(g, ToutesLignesORI, ToutesLignesORI);
  AppelORI().VMP(g, ToutesLignesORI);
  // The 4886 line against the customer: a new spreading prefilled from it, in its entry window.
  EXPECT_EQ(executeur->Formes,
            (std::vector<std::string>{"FormSaisieSubventionEquipement", "FormAjoutEnreg", "FormSaisieAboRepart",
                                      "FormValeurMobilierePlacement", "FormVMP_Saisie"}));
  EXPECT_EQ(executeur->Saisies, std::vector<std::string>{Format("REP1|%d|600.00|OD|C0001|Ligne",
                                                                static_cast<int>(tarRepartition))});
  EXPECT_EQ(LignesRequete("SELECT LGN_VMP_MONTANT FROM LIGNE_VMP", "DB_D_REVISION"), std::vector<std::string>{"700"});

  // The statement entry's hand-off, on the same single security: a disposal of the credit.
  TFormKELBanqueSaisie saisie;
  ASSERT_NE(saisie.Relais, nullptr);
  executeur->Formes.clear();
  saisie.Relais->GestionVMPSaisieComptable("503000", "Vente", 0, Currency::DepuisEntier(250), Currency(), EncodeDate(2024, 4, 2),
                                           "P1");
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormValeurMobilierePlacement"});
  EXPECT_EQ(LignesRequete("SELECT LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_LIB, LGN_VMP_PIECE FROM LIGNE_VMP ORDER BY LGN_VMP_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"A|700|Ligne|", "C|250|Vente|P1"}));

  // Two securities on the account: their list opens, nothing recorded.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (VMP_CPT, VMP_LIB, VMP_CATEG) VALUES ('503000', 'Actions B', 'ACTIONS B')");
  executeur->Formes.clear();
  AppelORI().VMP(g, 3);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LIGNE_VMP", "DB_D_REVISION"), std::vector<std::string>{"2"});
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormVMP"});

  // The launcher opens the list.
  executeur->Formes.clear();
  LancerAssistantORI(coVMP);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormVMP"});
}

// The inventory-work control generates, once the windows are installed, the assistants this program holds below
// it: the securities' generator runs and reports; before, those codes generate nothing. The stocks, the work in
// progress, the pollution tax, the apprenticeship tax and the construction effort without rows report that there is
// nothing to generate, and so do the bank complement and the financial-charges add-back.
TEST_P(DemarrageFenetresSubventions, LeControleDesTravauxGenereLesAssistantsDuProgramme) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  for (TCodeORI c : {coImmobilisation, coSubventionEquipement, coTVA, coVMP, coTVTS, coStocks, coTravauxEnCours, coProvisionsCP, coProvisionsRTT,
                     coRemunAPayer, coPersMieuxRemun, coTGAP, coTaxeApprentissage, coEffortConstruction, coAgios,
                     coInteretCompteCourant, coTVVI, coTIC, coTaxeFonciere,
                     coAffectationResultat})
    EXPECT_FALSE(GenerateurORI(c)) << c;
  EXPECT_TRUE(TFormControleTravauxInventaire().BitBtnEdition->isHidden());
  TControleTravauxInventaire avant;
  avant.GenerationSeul(coVMP);
  EXPECT_TRUE(avant.ListeErreurs().empty() && avant.ListeInformation().empty());
  InstallerFenetresCompta();
  for (TCodeORI c : {coImmobilisation, coSubventionEquipement, coTVA, coVMP, coTVTS, coStocks, coTravauxEnCours, coProvisionsCP, coProvisionsRTT,
                     coRemunAPayer, coPersMieuxRemun, coTGAP, coTaxeApprentissage, coEffortConstruction, coAgios,
                     coInteretCompteCourant, coTVVI, coTIC, coTaxeFonciere,
                     coAffectationResultat})
    EXPECT_TRUE(GenerateurORI(c)) << c;
  // "Edition" opens the worksheets of every cycle.
  {
    auto modal = std::make_shared<TExecuteurNote>();
    KELModal::DefinirExecuteur(modal);
    TFormControleTravauxInventaire f;
    ASSERT_FALSE(f.BitBtnEdition->isHidden());
    f.BitBtnEdition->click();
    KELModal::DefinirExecuteur(nullptr);
    EXPECT_EQ(modal->Formes, std::vector<std::string>{"FormEditionOriCycles"});
  }
  // "Visu. Ecr." on a reference with two entries in the exercise: the chooser of the entries.
  {
    int an = 0, mois = 0, jour = 0;
    DecodeDate(FinExercice(), an, mois, jour);
    for (int e : {9901, 9902}) {
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES "
                                                "(%d, \"OD\", %d, %d, \"ORI_RCHM\")",
                                                e, an, mois));
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, "
                                                "LE_CRE_PIV, LE_LIB) VALUES (%d, %d, \"606100\", 1, 10, 0, \"L\")",
                                                e * 10, e));
    }
    TEnregORI mixtes;
    ObtenirORI(coChargeMixte, mixtes);
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = '" + mixtes.FctCode + "'");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('" + mixtes.FctCode + "')");
    ChargerSecuritesEnMemoire();
    TControleTravauxInventaire().Remplir();
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = 'ADM' WHERE COG_CODE_ORI = %d",
                                                static_cast<int>(coChargeMixte)));
    auto modal = std::make_shared<TExecuteurNote>();
    KELModal::DefinirExecuteur(modal);
    TFormControleTravauxInventaire f;
    f.Recharger();
    f.Onglets->setCurrentIndex(3);
    int mixte = -1;
    for (int l = 0; l < f.Grille->rowCount(); ++l)
      if (f.LigneGrille(l)->Code == coChargeMixte) mixte = l;
    if (mixte >= 0) f.DoubleClic(mixte, TFormControleTravauxInventaire::ColVisu);
    KELModal::DefinirExecuteur(nullptr);
    ASSERT_GE(mixte, 0);
    EXPECT_EQ(modal->Formes, std::vector<std::string>{"FormChoixVisuMultipleEcr"});
    EXPECT_EQ(FormChoixVisuMultipleEcr().EcrRef(), "ORI_RCHM");
  }
  TControleTravauxInventaire apres;
  apres.GenerationSeul(coVMP);
  TEnregORI vmp;
  ObtenirORI(coVMP, vmp);
  std::vector<std::string> lignes = apres.ListeErreurs();
  lignes.insert(lignes.end(), apres.ListeInformation().begin(), apres.ListeInformation().end());
  ASSERT_FALSE(lignes.empty());
  for (const std::string& l : lignes) EXPECT_EQ(l.rfind(vmp.Lib + " - ", 0), 0u) << l;
  // The tax on the market value of buildings without its accounts (the last one missing named), the consumption
  // taxes without declaration: their refusal in the report under the assistant's name, no message box.
  for (const auto& [c, message] : {std::pair{coTVVI, "Le compte de charge constaté d'avance n'est pas renseigné !"},
                                   {coTIC, "Il n'y a pas d'écriture à générer"}}) {
    KELBdd::ExecuterSQL("DB_D_REVISION", c == coTVVI ? "DELETE FROM TVVI_PARAM" : "DELETE FROM TIC_GEN");
    if (c == coTVVI) KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TVVI_PARAM");
    TControleTravauxInventaire controle;
    controle.GenerationSeul(c);
    TEnregORI enreg;
    ObtenirORI(c, enreg);
    std::vector<std::string> l = controle.ListeErreurs();
    l.insert(l.end(), controle.ListeInformation().begin(), controle.ListeInformation().end());
    const bool porte = c == coTIC && !PorteTIC(DebutExercice(), FinExercice(), DatePassageRevision()).empty();
    const std::string attendu = enreg.Lib + " - " + (porte ? PorteTIC(DebutExercice(), FinExercice(), DatePassageRevision()) : message);
    EXPECT_NE(std::find(l.begin(), l.end(), attendu), l.end()) << c << " " << (l.empty() ? "" : l.front());
  }
  // The land tax books its "F" establishment only, on the revision journal (of nature 4 here: refused, in the report).
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_PRO");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_PRORATA, TP_MT_N) VALUES ('A', 'F', 12, 1200)");
  {
    TControleTravauxInventaire tf;
    tf.GenerationSeul(coTaxeFonciere);
    TEnregORI enreg;
    ObtenirORI(coTaxeFonciere, enreg);
    std::vector<std::string> l = tf.ListeErreurs();
    l.insert(l.end(), tf.ListeInformation().begin(), tf.ListeInformation().end());
    const std::string debut = enreg.Lib + " - Erreur lors de l'initialisation de l'écriture !";
    EXPECT_NE(std::find_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(debut, 0) == 0; }), l.end())
        << (l.empty() ? "" : l.front());
    EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'ORI_RTXF'"), 0);
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_PRO");
  // The vehicle taxes without vehicle: the reason of the check in the report, no message box.
  TControleTravauxInventaire tvts;
  tvts.GenerationSeul(coTVTS);
  TEnregORI assistant;
  ObtenirORI(coTVTS, assistant);
  lignes = tvts.ListeErreurs();
  lignes.insert(lignes.end(), tvts.ListeInformation().begin(), tvts.ListeInformation().end());
  ASSERT_FALSE(lignes.empty());
  for (const std::string& l : lignes) EXPECT_EQ(l.rfind(assistant.Lib + " - ", 0), 0u) << l;
  const std::map<TCodeORI, const char*> vidage = {{coStocks, "DELETE FROM STOCK_SAISIE"},
                                                  {coTravauxEnCours, "DELETE FROM TEC_SAISIE"},
                                                  {coTGAP, "DELETE FROM TGAP_PROVISION"},
                                                  {coTaxeApprentissage, "DELETE FROM TAXE_APPRENTISSAGE"},
                                                  {coEffortConstruction, "DELETE FROM EFFORT_CONSTRUCTION"},
                                                  {coProvisionsCP, "DELETE FROM PROVCP_SAL"},
                                                  {coProvisionsRTT, "DELETE FROM RTTCOMP_SAL"}};
  for (const auto& [c, vider] : vidage) {
    KELBdd::ExecuterSQL("DB_D_REVISION", vider);
    TControleTravauxInventaire controle;
    controle.GenerationSeul(c);
    ObtenirORI(c, assistant);
    lignes = controle.ListeErreurs();
    lignes.insert(lignes.end(), controle.ListeInformation().begin(), controle.ListeInformation().end());
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), assistant.Lib + " - Il n'y a pas d'écriture à générer !"), lignes.end()) << c;
  }
  // The best-paid persons: nothing without a person; a person's values written to the dossier.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM ED_PLUS_PAYES");
  TControleTravauxInventaire personne;
  personne.GenerationSeul(coPersMieuxRemun);
  ObtenirORI(coPersMieuxRemun, assistant);
  lignes = personne.ListeErreurs();
  lignes.insert(lignes.end(), personne.ListeInformation().begin(), personne.ListeInformation().end());
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), assistant.Lib + " - Il n'y a aucun salarié."), lignes.end());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_PRENOM, EPP_REMUN, EPP_TOTAL, EPP_INCLURE) VALUES "
                                       "('S1', 'DUPONT', 'Jean', 80000, 80000, TRUE)");
  TControleTravauxInventaire personnes;
  personnes.GenerationSeul(coPersMieuxRemun);
  EXPECT_EQ(LignesRequete("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SC206711'"), std::vector<std::string>{"DUPONT Jean|80000"});
  // The bank complement without rows, the financial-charges add-back without owner's average: their one message.
  for (const auto& [c, message] : {std::pair{coComplBanqueContr, "Il n'y a pas d'écriture à générer !"},
                                   {coFraisFinanciers, "Il n'y a pas d'extra-comptable à générer !"}}) {
    ASSERT_TRUE(GenerateurORI(c)) << c;
    TControleTravauxInventaire controle;
    controle.GenerationSeul(c);
    ObtenirORI(c, assistant);
    lignes = controle.ListeErreurs();
    lignes.insert(lignes.end(), controle.ListeInformation().begin(), controle.ListeInformation().end());
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), assistant.Lib + " - " + message), lignes.end()) << c;
  }
}

// The DSN reconciliation once the windows are installed: the launcher opens its window and its print is registered;
// the inventory-work control generates its extra-accounting values without window: with "Total DSN" at 0 its one
// message and nothing written, with a total "S0B" under the exercise end's month and the assistant's control row,
// the same row again on a second run, and no entry booked.
TEST_P(DemarrageFenetresSubventions, LeRapprochementDSN) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  EXPECT_FALSE(GenerateurORI(coRapprochementDADS));
  InstallerFenetresCompta();
  ASSERT_TRUE(GenerateurORI(coRapprochementDADS));
  EXPECT_NE(CreerClasseIntegrationQR("TIQRAsRapDads"), nullptr);
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coRapprochementDADS);
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsRapDads"});

  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 33");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_COLLAB_GEN) VALUES (33, TRUE, '')");
  TEnregORI ori;
  ObtenirORI(coRapprochementDADS, ori);
  const auto extras = [] {
    return LignesRequete("SELECT EC_CODE, EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('S0B', 'S31TI1', 'S65TJ1') ORDER BY EC_CODE");
  };
  const auto marque = [] {
    return LignesRequete("SELECT COG_COLLAB_GEN FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 33 AND COG_DATE_GEN IS NOT NULL", "DB_D_REVISION");
  };
  {
    TControleTravauxInventaire controle;
    controle.GenerationSeul(coRapprochementDADS);
    EXPECT_EQ(controle.ListeErreurs(), std::vector<std::string>{ori.Lib + " - Il n'y a pas d'extra-comptable à générer !"});
    EXPECT_TRUE(controle.ListeInformation().empty());
    EXPECT_TRUE(extras().empty());
    EXPECT_TRUE(marque().empty());
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE RAP_DADS SET RDADS_TOT_DADS = 4321");
  const std::vector<std::string> ecritures = LignesRequete("SELECT COUNT(*) FROM ECRITURE");
  for (int fois = 0; fois < 2; ++fois) {
    TControleTravauxInventaire controle;
    controle.GenerationSeul(coRapprochementDADS);
    EXPECT_TRUE(controle.ListeErreurs().empty()) << fois;
    EXPECT_EQ(controle.ListeInformation(), std::vector<std::string>{ori.Lib + " - Extra-comptables générés"});
    EXPECT_EQ(extras(), std::vector<std::string>{"S0B|0|4321"});
    EXPECT_EQ(marque(), std::vector<std::string>{CodeCollaborateur()});
  }
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE"), ecritures);
}

// A dossier with one ticked loan due on 5/3/2024 and the loans' account settings.
class DemarrageFenetresEmprunts : public TDossierOuvertMagasinTest {
protected:
  DemarrageFenetresEmprunts() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    if (!Ouvert()) return;
    ParametresDeRevision();
    const auto rev = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); };
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES ('EM', 'Emprunts')");
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.Post();
    for (const char* c : {"661100", "167000", "164100", "512000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte', FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    rev("INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_EMP_ETAB_CREDIT, EPC_EMP_ETAB_AUTRE, EPC_EMP_ECHUS, EPC_CCA, EPC_INT_CHARGE, "
        "EPC_INT_ETAB_CREDIT, EPC_INT_ETAB_AUTRE, EPC_ASSUR_PRIME, EPC_ASSUR_ETAB_CREDIT, EPC_ASSUR_ETAB_AUTRE, "
        "EPC_FRAIS_DOSSIER, EPC_COM, EPC_COM_ETAB_CREDIT, EPC_COM_ETAB_AUTRE) VALUES ('164', '168', '167', '486', '6611', "
        "'16884', '16885', '616', '16886', '16887', '627', '6271', '16888', '16889')");
    rev("INSERT INTO EMPRUNT_PARAM_ECR (JNL_CODE) VALUES ('EM')");
    rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_DATE_DEBLOC, EMP_QUAL_PRET, "
               "EMP_COCHER) VALUES ('A', '164100', 'E', 10000, %s, 0, TRUE)",
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 1, 1))));
    rev(Format("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_DATE, AM_MT_ECHEANCE, AM_MT_INT) "
               "VALUES (1, 'A', 1, 0, %s, 100, 100)",
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 5))));
  }
  ~DemarrageFenetresEmprunts() override {
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    LibererCreerFiches();
    RetirerCrochets();
  }
};

// The loans assistant opens its list; a credit on a 164 account offers the loan form, which asks the new
// loan's number first; a debit (a repayment) offers nothing.
TEST_P(DemarrageFenetresEmprunts, LesEmpruntsOuvrentLeurListeEtLeurFiche) {
  ASSERT_TRUE(Ouvert());
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coEmprunt);
  EXPECT_TRUE(executeur->Formes.empty());
  InstallerFenetresCompta();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coEmprunt);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAsListeEmprunt"});

  const auto dialogue = test::RepondreAuxQuestions(mrYes);
  for (const bool credit : {false, true}) {
    executeur->Formes.clear();
    dialogue->Messages.clear();
    TGenererEcriture g;
    g.SetControles(false);
    ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const auto& [compte, debit] : {std::pair{"164100", !credit}, {"512000", credit}}) {
      TLigneEcriture e;
      e.LE_JOUR = 15;
      e.CPT_CODE = compte;
      e.LE_LIB = "Emprunt camion";
      (debit ? e.LE_DEB_ORG : e.LE_CRE_ORG) = Currency::DepuisEntier(12000);
      ASSERT_EQ(g.AjouterEnregLigne(e), eeOk);
    }
    AppelORI().Emprunt(g, ToutesLignesORI);
    EXPECT_EQ(executeur->Formes, credit ? std::vector<std::string>{"FormAjoutEnreg"} : std::vector<std::string>{}) << credit;
    EXPECT_EQ(dialogue->Messages.size(), credit ? 1u : 0u);
  }
  EXPECT_EQ(LignesRequete("SELECT EMP_NUMERO FROM EMPRUNT", "DB_D_REVISION"), std::vector<std::string>{"A"});
}

// The inventory-work control generates the loans once the windows are installed: the choice of months asked,
// the entry written without preview and reported.
TEST_P(DemarrageFenetresEmprunts, LeControleDesTravauxGenereLesEmprunts) {
  ASSERT_TRUE(Ouvert());
  EXPECT_FALSE(GenerateurORI(coEmprunt));
  InstallerFenetresCompta();
  ASSERT_TRUE(GenerateurORI(coEmprunt));
  InstallerExecuteurModalQt();
  bool choix = false;
  test::QuandModalDe<TFormAsChoixEcriture>([&choix](TFormAsChoixEcriture& c) {
    choix = true;
    c.CheckBoxEcritureFinAnnee->setChecked(false);
    c.CheckBoxExtraComptable->setChecked(false);
    QTest::mouseClick(c.BitBtnCreerPourTous, Qt::LeftButton);
    QTest::mouseClick(c.BitBtnCreerEcriture, Qt::LeftButton);
  });
  TControleTravauxInventaire controle;
  controle.GenerationSeul(coEmprunt);
  EXPECT_TRUE(choix);
  TEnregORI emprunts;
  ObtenirORI(coEmprunt, emprunts);
  EXPECT_TRUE(controle.ListeErreurs().empty());
  EXPECT_EQ(controle.ListeInformation(), std::vector<std::string>{emprunts.Lib + " - Écritures générées"});
  EXPECT_EQ(LignesRequete("SELECT DISTINCT ECR_REF FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"ORI_REMP_03_2024"});

  // Nothing confirmed: the control reports that nothing was to generate, and nothing changes.
  test::QuandModalDe<TFormAsChoixEcriture>([](TFormAsChoixEcriture& c) { QTest::mouseClick(c.BitBtnAnnuler, Qt::LeftButton); });
  const std::vector<std::string> avant = LignesRequete("SELECT ECR_CODE FROM ECRITURE", "DB_D_COMPTA");
  controle.GenerationSeul(coEmprunt);
  EXPECT_EQ(controle.ListeErreurs(), std::vector<std::string>{emprunts.Lib + " - Il n'y a pas d'écriture à générer !"});
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE FROM ECRITURE", "DB_D_COMPTA"), avant);
}

// The inventory-work control generates the crédit-bail and location financière contracts once the windows are
// installed: the choice asked, each type's due date written under its own reference; the launcher opens each
// type's list; a line on a 613 account offers the contract form.
TEST_P(DemarrageFenetresEmprunts, LeControleDesTravauxGenereLesCreditsBails) {
  ASSERT_TRUE(Ouvert());
  const auto rev = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); };
  for (const char* c : {"612200", "613500", "401000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte', FALSE)", c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  rev("INSERT INTO CB_PARAM_COMPTE (CBP_FOUR_CB) VALUES ('401000')");
  rev("INSERT INTO LOC_FI_PARAM_COMPTE (LFP_FOUR_LF) VALUES ('401000')");
  rev("INSERT INTO CB_PARAM_ECR (JNL_CODE) VALUES ('EM')");
  rev("INSERT INTO LOC_FI_PARAM_ECR (JNL_CODE) VALUES ('EM')");
  const KELValSQL& v = KELValSQLJet::Instance();
  for (int type = 0; type < 2; ++type) {
    const std::string code = type == 0 ? "CB1" : "LF1";
    rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_COCHER, CB_MONNAIE, CB_DEUX_BIENS, "
               "CB_VOIT_TOUR) VALUES ('%s', %d, '6122', TRUE, 'E', FALSE, FALSE)",
               code, type));
    rev(Format("INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO, CBE_DATE, CBE_PER_DEB, CBE_PER_FIN, CBE_MT_LOYER, "
               "CBE_MT_ASSUR, CBE_MT_ELEM, CBE_MT_TVA_ELEM, CBE_MT_TVA_LOYER, CBE_TYPE) VALUES ('%s', 1, %s, %s, %s, 100, "
               "0, 0, 0, 0, 0)",
               code, v.LaDate(EncodeDate(2024, 3, 5)), v.LaDate(EncodeDate(2024, 3, 5)), v.LaDate(EncodeDate(2024, 4, 4))));
  }
  EXPECT_FALSE(GenerateurORI(coCreditBail));
  InstallerFenetresCompta();
  // The leasing prints registered for the documents.
  for (const char* nom : {"TIQRAsCBListe", "TIQRAsLocFiListe", "TIQRAsCBRedevanceAPayer", "TIQRAsLocFiRedevanceAPayer",
                          "TIQRAsCBChargeConstAvance", "TIQRAsLocFiChargeConstAvance", "TIQRAsCBJustifCompteCharge",
                          "TIQRAsLocFiJustifCompteCharge", "TIQRAsCBCompLoyerRetraitFin", "TIQRAsLocFiCompLoyerRetraitFin",
                          "TIQRAsCBAmortFinancier", "TIQRAsLocFiAmortFinancier", "TIQRAsCBEcheancier", "TIQRAsLocFiEcheancier",
                          "TIQRAsCBCaracteristique", "TIQRAsLocFiCaracteristique"})
    EXPECT_NE(CreerClasseIntegrationQR(nom), nullptr) << nom;
  InstallerExecuteurModalQt();
  for (TCodeORI assistant : {coCreditBail, coLocationFinanciere}) {
    ASSERT_TRUE(GenerateurORI(assistant)) << assistant;
    bool choix = false;
    test::QuandModalDe<TFormAsChoixEcriture>([&choix](TFormAsChoixEcriture& c) {
      choix = true;
      c.CheckBoxEcritureFinAnnee->setChecked(false);
      c.CheckBoxExtraComptable->setChecked(false);
      QTest::mouseClick(c.BitBtnCreerPourTous, Qt::LeftButton);
      QTest::mouseClick(c.BitBtnCreerEcriture, Qt::LeftButton);
    });
    TControleTravauxInventaire controle;
    controle.GenerationSeul(assistant);
    EXPECT_TRUE(choix);
    TEnregORI ori;
    ObtenirORI(assistant, ori);
    EXPECT_TRUE(controle.ListeErreurs().empty()) << controle.ListeErreurs().front();
    EXPECT_EQ(controle.ListeInformation(), std::vector<std::string>{ori.Lib + " - Écritures générées"});
  }
  // The launcher opens each type's list.
  std::vector<QString> titres;
  for (TCodeORI assistant : {coCreditBail, coLocationFinanciere}) {
    test::QuandModalDe<TFormAsListeCreditBail>([&titres](TFormAsListeCreditBail& f) {
      titres.push_back(f.windowTitle());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    LancerAssistantORI(assistant);
  }
  const std::string date = DateToStr(DateRevision());
  EXPECT_EQ(titres, (std::vector<QString>{QString::fromStdString("Liste des crédits-bails au " + date),
                                          QString::fromStdString("Liste des locations financières au " + date)}));
  // The contract's passenger car is chosen in the vehicle records' window (a register with one car: an empty one
  // asks its first car's registration at once; the car, incomplete, would hold the window at closing, so the
  // test ends its modal loop itself).
  {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_MARCHANDISE) VALUES (1, 'AB-123-CD', FALSE)");
    bool vehicules = false;
    test::QuandModalDe<TFormAsSaisieTvts>([&vehicules](TFormAsSaisieTvts& v) {
      vehicules = v.DBEditTVTS_IMMAT->text() == "AB-123-CD";
      v.QDialog::done(QDialog::Rejected);
    });
    TFormAsCreditBail fiche(tfCreditBail);
    ASSERT_TRUE(fiche.Preparer("CB1"));
    fiche.BitBtnVehicule->click();
    EXPECT_TRUE(vehicules);
  }
  // A line posted on a 613 account offers the contract form on a new contract, which asks its number first.
  const auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  const auto dialogue = test::RepondreAuxQuestions(mrYes);
  TGenererEcriture g;
  g.SetControles(false);
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  for (const auto& [compte, debit] : {std::pair{"613500", true}, {"512000", false}}) {
    TLigneEcriture e;
    e.LE_JOUR = 15;
    e.CPT_CODE = compte;
    e.LE_LIB = "Loyer copieur";
    (debit ? e.LE_DEB_ORG : e.LE_CRE_ORG) = Currency::DepuisEntier(120);
    ASSERT_EQ(g.AjouterEnregLigne(e), eeOk);
  }
  AppelORI().LocFin(g, ToutesLignesORI);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormAjoutEnreg"});
  EXPECT_EQ(dialogue->Messages.size(), 1u);
  KelMessageDlg::DefinirDialogue(nullptr);
  InstallerExecuteurModalQt();
  EXPECT_EQ(LignesRequete("SELECT ECR_REF & ' ' & CPT_CODE & ' ' & LE_DEB_PIV & ' ' & LE_CRE_PIV FROM ECRITURE INNER JOIN "
                          "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF <> '' ORDER BY ECR_REF, "
                          "CPT_CODE",
                          "DB_D_COMPTA"),
            (std::vector<std::string>{"ORI_RCRB_03_2024 401000 0.0 100.0", "ORI_RCRB_03_2024 612200 100.0 0.0",
                                      "ORI_RLOF_03_2024 401000 0.0 100.0", "ORI_RLOF_03_2024 612200 100.0 0.0"}));
}

// A class 2 line of an entry offers the asset: the entry tools open the card on a new asset preset from the line.
TEST_P(DemarrageFenetresImmo, LaSaisieOuvreLaFicheDUneImmobilisation) {
  ASSERT_TRUE(Ouvert());
  for (const char* sql : {"DELETE FROM REGROUPEMENT_IMMO", "DELETE FROM SECTION",
                          "INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('0000', 'Général')",
                          "INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('0000', 'Siège')"})
    KELBdd::ExecuterSQL("DB_D_IMMO", sql);
  EXPECT_FALSE(FenetresSaisie().Disponible(IFenetresSaisie::fsImmobilisation));
  InstallerFenetresCompta();
  ASSERT_TRUE(FenetresSaisie().Disponible(IFenetresSaisie::fsImmobilisation));
  InstallerExecuteurModalQt();
  bool carteVue = false;
  std::function<void(TFormSaisieImmobilisations&)> carte = [&carteVue](TFormSaisieImmobilisations& f) {
    carteVue = true;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.DBEditIM_VAL->text(), "1 500,00");
    EXPECT_EQ(f.EditsComptes[0]->text(), "21830000");
    EXPECT_EQ(f.DBEditIM_LIB->text(), "Ordinateur");
    test::Taper(f.DBEditIM_REG, "0000", f.DBEditIM_SEC);
    test::Taper(f.DBEditIM_SEC, "0000", f.DBEditIM_LIB);
    test::Taper(f.DBEditIM_QTE, "1", f.DBEditIM_LIB);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  };
  test::QuandModalDe<TFormAjoutImmo>([carte](TFormAjoutImmo& d) {
    test::QuandModalDe<TFormSaisieImmobilisations>(carte);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  SaisirImmobilisation("21830000", "Ordinateur", "", -1, Currency(), Currency::DepuisEntier(1500), EncodeDate(2024, 5, 15));
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_TRUE(carteVue);
  const std::vector<std::string> lignes =
      LignesRequete("SELECT IM_VAL, IM_NPCI, IM_LIB, IM_DATE FROM IMMOBILISATIONS", "DB_D_IMMO");
  EXPECT_EQ(lignes, std::vector<std::string>{"1500|21830000|Ordinateur|15/05/2024"});
}
// The inventory-work control generates the solidarity contribution and the continuing training from what their
// assistants keep, without their windows: the entries of the amounts still to pay, then, once they are booked, the
// same entries again rather than a second one; before the windows are installed, those codes generate nothing.
TEST_P(DemarrageFenetresSubventions, LeControleGenereLaSolidariteEtLaFormationContinue) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('ORI', 'Révision', 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("ORI");
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
  p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  const auto rev = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); };
  rev("INSERT INTO CSS_PARAM (CSSP_CPT_CHG, CSSP_CPT_BIL) VALUES ('6378', '4486')");
  rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_MT_CONT_N, CSS_PAYER_N) VALUES (1250.4, 250)");
  rev("DELETE FROM FC_PARAM");
  rev("INSERT INTO FC_PARAM (FCP_CHG_TP, FCP_CHG_PAY_TP, FCP_TX_N, FCP_LIB_N) VALUES ('6333', '4386', 1, '0')");
  rev("INSERT INTO FORMATION_CONTINUE (FC_FPC_N) VALUES (80000)");
  for (TCodeORI c : {coContributionSocialeSolidarite, coFormationContinue}) EXPECT_FALSE(GenerateurORI(c)) << c;
  InstallerFenetresCompta();
  const auto lignes = [](const char* Ref) {
    return LignesRequete(Format("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                                "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = '%s' ORDER BY L.LE_CODE",
                                Ref));
  };
  for (int passage = 0; passage < 2; ++passage) {
    for (TCodeORI c : {coContributionSocialeSolidarite, coFormationContinue}) {
      TControleTravauxInventaire controle;
      controle.GenerationSeul(c);
      EXPECT_TRUE(controle.ListeErreurs().empty()) << c << (controle.ListeErreurs().empty() ? "" : controle.ListeErreurs()[0]);
    }
    EXPECT_EQ(lignes("ORI_RCSS"), (std::vector<std::string>{"63780000|1000|0", "44860000|0|1000"}));
    EXPECT_EQ(lignes("ORI_RFCP"), (std::vector<std::string>{"63330000|800|0", "43860000|0|800"}));
  }
  // Nothing left to pay: the reason in the report, the booked entry kept.
  rev("UPDATE CONTRIB_SOC_SOLID SET CSS_PAYER_N = 1250");
  TControleTravauxInventaire controle;
  controle.GenerationSeul(coContributionSocialeSolidarite);
  TEnregORI assistant;
  ObtenirORI(coContributionSocialeSolidarite, assistant);
  std::vector<std::string> messages = controle.ListeErreurs();
  messages.insert(messages.end(), controle.ListeInformation().begin(), controle.ListeInformation().end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), assistant.Lib + " - Il n'y a pas d'écriture à générer !"), messages.end());
  EXPECT_EQ(lignes("ORI_RCSS").size(), 2u);
  // The catalogue opens the assistants' windows.
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  LancerAssistantORI(coContributionSocialeSolidarite);
  LancerAssistantORI(coFormationContinue);
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(executeur->Formes, (std::vector<std::string>{"FormCSS_ContribSocialeSolidarite", "FormFC_FormationContinue"}));
  // Their prints are the year-end catalogue's, by class name.
  for (const char* c : {"TIQRContribSocialSolid", "TIQRCSS_CA_N", "TIQRCSS_CA_N_1", "TIQRCSS_DEDUC_N", "TIQRCSS_DEDUC_N_1",
                        "TIQRFormationContinue"}) {
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(c);
    ASSERT_TRUE(e) << c;
    EXPECT_EQ(e->ClassName(), c);
  }
}

// The share capital's code generates, once the windows are installed, the capital then the partners: with nothing
// typed and no total of shares, the capital has nothing to generate and the partners report the missing total; with
// a total and a marked partner, both write their values. A property company's partners are asked about every time:
// No generates nothing and reports nothing.
TEST_P(DemarrageFenetresSubventions, LeCapitalSocialEtLesAssocies) {
  ASSERT_TRUE(Ouvert());
  ParametresDeRevision();
  EXPECT_FALSE(GenerateurORI(coCapitalSocial));
  InstallerFenetresCompta();
  ASSERT_TRUE(GenerateurORI(coCapitalSocial));
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  TEnregORI ori;
  ObtenirORI(coCapitalSocial, ori);
  const auto lignes = [](const TControleTravauxInventaire& C) {
    std::vector<std::string> l = C.ListeErreurs();
    l.insert(l.end(), C.ListeInformation().begin(), C.ListeInformation().end());
    return l;
  };
  {
    TControleTravauxInventaire controle;
    controle.GenerationSeul(coCapitalSocial);
    const std::vector<std::string> l = lignes(controle);
    EXPECT_NE(std::find(l.begin(), l.end(), ori.Lib + " - Il n'y a pas d'extra-comptable à générer !"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Associés - Le nombre total des parts n'est pas renseigné !"), l.end());
  }
  // The zero figures were written.
  EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SNBACTIONS' AND EC_MOIS = 0"), std::vector<std::string>{"0"});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V0 = 100 WHERE EC_CODE = 'SNBACTIONS' AND EC_MOIS = 0");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ASSOCIE (ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_MORALE, ASS_REP3165) VALUES ('Durand', 'Paul', 60, FALSE, TRUE)");
  {
    TControleTravauxInventaire controle;
    controle.GenerationSeul(coCapitalSocial);
    const std::vector<std::string> l = lignes(controle);
    for (const std::string& m : l) EXPECT_EQ(m.find("pas d'extra-comptable"), std::string::npos) << m;
    EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S65G10'"), std::vector<std::string>{"Durand Paul"});
    EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S65PP01PAR'"), std::vector<std::string>{"60"});
    EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SCA13' OR EC_CODE = 'SNBACTIONS' ORDER BY EC_CODE"),
              (std::vector<std::string>{"0", "100"}));
  }
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  for (const int reponse : {mrNo, mrNo}) {
    auto dialogue = test::RepondreAuxQuestions(reponse);
    TControleTravauxInventaire controle;
    controle.GenerationSeul(coCapitalSocial);
    KelMessageDlg::DefinirDialogue(nullptr);
    EXPECT_EQ(dialogue->Messages, std::vector<std::string>{MsgAvertissement2072Tous});
    for (const std::string& m : lignes(controle)) EXPECT_NE(m.rfind("Associés - ", 0), 0u) << m;
  }
  EXPECT_TRUE(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA21%'").empty());
  auto oui = test::RepondreAuxQuestions(mrYes);
  TControleTravauxInventaire controle;
  controle.GenerationSeul(coCapitalSocial);
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA21°001NOM'"), std::vector<std::string>{"Durand"});
  // The catalogue opens the share capital assistant on the stored figures.
  InstallerExecuteurModalQt();
  std::string vu;
  test::QuandModalDe<TFormASCapitalSocial>([&vu](TFormASCapitalSocial& w) {
    vu = Format("%d %d", static_cast<int>(w.EditNbFin->Montant().EnDouble()), w.LabelTotalAssocies->Montant() == Currency::DepuisEntier(60));
    w.close();
  });
  LancerAssistantORI(coCapitalSocial);
  EXPECT_EQ(vu, "100 1");
  // The booklet's detail editor creates the 2072 detail recoveries by name.
  for (const char* c : {"TRecup2072DetailPP", "TRecup2072DetailIM"}) EXPECT_TRUE(TExecuter::Creer(c)) << c;
  plaq->Close();
}

KEL_INSTANCIER_MAGASINS(DemarrageFenetresImmo);
KEL_INSTANCIER_MAGASINS(DemarrageFenetresSubventions);
KEL_INSTANCIER_MAGASINS(DemarrageFenetresEmprunts);

}  // namespace
}  // namespace kel
