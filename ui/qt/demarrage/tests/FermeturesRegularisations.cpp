// The year-end accruals and schedules: the assistants' framework, prepaid and periodic charges, subscriptions and spreadings, doubtful receivables, mixed charges, invoices to receive, loans, leasing, and the tax returns' and payments' EDI.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "yearend/doubtful/qt/F_AsAvanceEtAcompte.h"
#include "yearend/doubtful/qt/F_AsGestionMotifCreanceClient.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/doubtful/qt/F_GestionCreancesClients.h"
#include "yearend/doubtful/qt/F_GestionCreancesParamCompte.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"
#include "yearend/framework/qt/F_FiltreCompteNonMouv.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoir.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirParamCompte.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirSaisie.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"
#include "yearend/leasing/qt/F_AsCreditBailEcheancier.h"
#include "yearend/leasing/qt/F_AsCreditBailSaisieImmo.h"
#include "yearend/leasing/qt/F_AsListeCreditBail.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/qt/F_AsDeblocageMultiple.h"
#include "yearend/loans/qt/F_AsEmprunt.h"
#include "yearend/loans/qt/F_AsListeEmprunt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/F_AsSuspensLotEmprunt.h"
#include "yearend/loans/qt/F_AsTableauAmortissement.h"
#include "yearend/loans/GenerationEmprunt.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "yearend/loans/qt/F_EmpruntParamCompte.h"
#include "yearend/mixedcharges/qt/F_TCTransfertCharges.h"
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"
#include "yearend/periodic/qt/F_AsListeCharge.h"
#include "yearend/prepaid/ChargeConstateAvance.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_AboRepart_Recap.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"

namespace kel::fermetures {
namespace {

// Loans and leasing: the loan E1 with a further drawdown whose amount the grid shows rounded.
void DeblocagesEmprunt() {
  Emprunts();
  Rev("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (1, 'E1', " + D(2024, 6, 1) + ", 1500.2549)");
}

// The loan E1 with two payments suspended from April, the insurance with them.
void SuspensionsEmprunt() {
  Emprunts();
  Rev("INSERT INTO SUSPENSION (SUS_CODE, EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, SUS_COMMISSION, SUS_OPTION) "
      "VALUES (1, 'E1', 2024, '04', 2, TRUE, FALSE, 0)");
}

// Leasing: the contract CB1 from 15/03/2024 whose leased asset is not yet in the fixed-asset register, the register
// open (its module freed with the dossier's modules when the case ends).
void ContratCreditBailSansImmo() {
  ContratCreditBail();
  // Its origin date, which the asset takes (leaving the months computes the rate from it).
  Rev("UPDATE CREDIT_BAIL SET CB_DATE_ORG = " + D(2024, 3, 15));
  InstallerModuleImmo();
  if (!DataModuleBDDImmo().DatabaseD_IMMO().Connected()) DataModuleBDDImmo().OuvrirDossier(false);
}

TGroupeFenetres GroupeR7() {
  TGroupeFenetres g{"R7", "issue 229", {"edi/tdfc", "edi/payment", "yearend/framework", "yearend/ori", "yearend/prepaid", "yearend/periodic", "yearend/spreadings", "yearend/doubtful", "yearend/mixedcharges", "yearend/invoices", "yearend/loans", "yearend/leasing"}};
  g.Lignes = {
      {"TFormAsListeCharge", "&Fermer",
       [] {
         ParametresRevision();
         Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"61300000\", \"N\")");
         Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
         Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
             "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
             D(2024, 7, 1) + ", " + D(2025, 6, 30) + ", \"48600000\", TRUE)");
       },
       [] {
         TFormAsListeCharge l;
         l.AfficherFeuille(tpCharge);
       }},
      // The settings windows on a dossier whose settings rows are still empty.
      // The settings windows over the dossier's settings row as a dossier that used them holds it.
      {"TFormAsChargeParamCompte", nullptr, [] { Reglages("CHARGE_PARAM_COMPTE"); }, [] { TFormAsChargeParamCompte().ShowModal(); },
       {{"CHARGE_PARAM_COMPTE.CPC_*", "« &OK » enregistre le mode d'écriture et les libellés affichés, NULL ou -1 quand ils suivent le "
                                      "cabinet", ParOK}}},
      // A dossier without its settings row: « &OK » makes it before storing the labels.
      {"TFormAsChargeParamCompte", nullptr,
       [] {
         ParametresRevision();
         Rev("DELETE FROM CHARGE_PARAM_COMPTE");
       },
       [] { TFormAsChargeParamCompte().ShowModal(); },
       {{"CHARGE_PARAM_COMPTE.CPC_*", "« &OK » crée la ligne du dossier quand elle manque et y range le mode d'écriture et les "
                                      "libellés affichés", ParOK}}},
      {"TFormAsCreditBailParamCompte", nullptr, [] { Reglages("CB_PARAM_COMPTE"); },
       [] { TFormAsCreditBailParamCompte::AfficherFeuille(tfCreditBail); }},
      {"TFormAsEmpruntParamCompte", nullptr, [] { Reglages("EMPRUNT_PARAM_COMPTE"); }, [] { TFormAsEmpruntParamCompte().ShowModal(); }},
      // Without its settings row: « &OK » makes it, following the firm.
      {"TFormAsEmpruntParamCompte", nullptr,
       [] {
         ParametresRevision();
         Rev("DELETE FROM EMPRUNT_PARAM_COMPTE");
       },
       [] { TFormAsEmpruntParamCompte().ShowModal(); },
       {{"EMPRUNT_PARAM_COMPTE.EPC_UTIL_CPT_EMP", "« &OK » crée la ligne du dossier quand elle manque", ParOK}}},
      {"TFormAsFactureEtAvoirParamCompte", nullptr, [] { Reglages("FAC_PARAM_COMPTE"); },
       [] { TFormAsFactureEtAvoirParamCompte().ShowModal(); },
       {{"FAC_PARAM_COMPTE.FPC_*", "« &OK » enregistre chaque compte affiché, vide quand il suit le cabinet", ParOK}}},
      {"TFormGestionCreancesParamCompte", nullptr, [] { Reglages("CREANCE_PARAM_COMPTE"); },
       [] { TFormGestionCreancesParamCompte().ShowModal(); },
       {{"CREANCE_PARAM_COMPTE.CPC_*", "« &OK » enregistre chaque compte affiché, vide quand il suit le cabinet", ParOK}}},
      // The owner's and the VAT accounts of the dossier, the VAT one never set (NULL): each is stored only once
      // changed.
      {.Nom = "TFormTCParametrage",
       .Bouton = nullptr,
       .Remplir = [] { Reglages("TC_PARAM"); },
       .Ouvrir = [] { TFormTCParametrage().ShowModal(); }},
      {"TFormAsListeEmprunt", nullptr, Emprunts, [] { TFormAsListeEmprunt().AfficherFeuille(); }},
      // The dossier's list of the assistants always shown, not set yet.
      {"TFormListeORITjrsAffiche", nullptr, ParametresRevision, [] { TFormListeORITjrsAffiche().ShowModal(); },
       {{"PARAMETRE_COMPTA.PAR_ORI_AFF", "la fermeture, quelle qu'elle soit, enregistre la liste des assistants cochés (vide sans coche)"}}},
      {"TFormTCTransfertCharges", nullptr, ChargesMixtes, [] { TFormTCTransfertCharges().AfficherFeuille(); }},
      {.Nom = "TFormTCSaisieTransfertCharges",
       .Bouton = nullptr,
       .Remplir = ChargesMixtes,
       .Ouvrir = [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); }},
      {.Nom = "TFormSaisieAboRepart",
       .Bouton = nullptr,
       .Remplir = Abonnements,
       .Ouvrir =
           [] {
             TFormAboRepartMasque m;
             TFormAboRepart_GenEcr g;
             TFormEditionAboSuiviEcr e;
             TFormSaisieAboRepart f(m, g, e);
             f.AfficherFeuille("LOC", true);
           }},
      {.Nom = "TFormAboRepartMasque",
       .Bouton = nullptr,
       .Remplir = Abonnements,
       .Ouvrir =
           [] {
             TFormAboRepartMasque m;
             m.FAppel = tarAbonnement;
             m.FCode = TAboRepart::LireEcheances("LOC").front().ArdCode;
             m.FCpt488X = "48600000";
             m.AfficherFeuille();
           }},
      {"TFormAsListeDouteux", nullptr, Creances, [] { TFormAsListeDouteux().AfficherFeuille("", false); }},
      {"TFormAsChargePeriodique", nullptr, ChargesPeriodiques, [] { TFormAsChargePeriodique().AfficherFeuille({"61300000"}, 0); },
       {{"CHARGE_LISTE.CPT_REGUL_CCA", "la fermeture, quelle qu'elle soit, enregistre le compte de régularisation affiché (vide pour "
                                       "celui par défaut)"},
        {"CHARGE_LISTE.CPT_REGUL_CAP", "de même pour les charges à payer"}}},
      {"TFormAsChargeConstateAvance", nullptr, ChargesConstateesAvance,
       [] { TFormAsChargeConstateAvance().AfficherFeuille(tcaChargeConstateAvance); }},
      // Year-end assistants framework and accrual assistants (s7c): the receivable of the doubtful customer, every
      // column as the window saves it back.
      {.Nom = "TFormGestionCreancesClients",
       .Bouton = "&Fermer",
       .Remplir =
           [] {
             Creances();
             Rev("UPDATE CREANCE SET CRE_CPT = \"65410000\", CRE_PROV_CLOT = 0, CRE_PROV_OUV = 150.2549, CRE_POURC_PROV = 0, "
                 "CRE_CPT_DOTATION = \"68170000\", CRE_CPT_REPRISE = \"78170000\", CRE_VIR_416 = TRUE, CRE_COCHER = TRUE, "
                 "CRE_EXTR_DOUT = FALSE, DAA_ID = -1, DOC_INCLUS_DA = FALSE WHERE TIER_CODE = 3");
             Rev("UPDATE LE_CREANCE SET LEC_TX_TVA = \"20\", TVA_CODE = \"\", LEC_TX_PROV = \"0\" WHERE LE_CODE = 9030");
           },
       .Ouvrir =
           [] {
             CreerListeTmpCreance("TMP_LISTE_CREANCE");
             TFormGestionCreancesClients().AfficherFeuille(3, false, "");
           },
       .Ecritures = {{"CREANCE.CRE_COCHER", "la fermeture, quelle qu'elle soit, réécrit la créance du client, marquée saisie"}},
       // The opening provision is an amount, held to its fourth decimal.
       .Exactes = {"CREANCE.CRE_TYPE", "CREANCE.CRE_PROV_OUV"}},
      {"TFormAsGestionMotifCreanceClient", "&Fermer", TarifsDuCabinet,
       [] { TFormAsGestionMotifCreanceClient().ShowModal(); }},
      {"TFormAsAvanceEtAcompte", "&Fermer", AvancesEtAcomptes, [] { TFormAsAvanceEtAcompte().ShowModal(); },
       {{"AVANCE_ET_ACOMPTE.AVA_SOLDE", "à l'ouverture, la liste est refaite : le solde vient toujours des écritures"},
        {"AVANCE_ET_ACOMPTE.CPT_LIB", "et l'intitulé du plan comptable"}}},
      {"TFormORI_AnaCptCharge", "&Fermer", AnalyseChargesTVTS,
       [] {
         TFormORI_AnaCptCharge f;
         f.MAJEntrerTable("ORI_RTVT", "6251");
         f.RefORI = "ORI_RTVT";
         f.ShowModal();
       },
       {{"ORI_ANA_CPT_CHG.ORC_AUTRE_INFO", "la fermeture, quelle qu'elle soit, recopie chaque ligne affichée, son autre information "
                                           "comprise (vide quand elle n'en a pas)", ToutesSorties, TousPassages, {"ORC_CODE_ORI=ORI_RTVT"}}}},
      {"TFormAsFactureEtAvoir", "&Fermer", FacturesAParvenir, [] { TFormAsFactureEtAvoir().AfficherFeuille("FAR"); }},
      {"TFormAsListeCreditBail", "&Fermer", CreditsBail, [] { TFormAsListeCreditBail(tfCreditBail).AfficherFeuille(); }},
      // Fenêtres remises d'aplomb
      {.Nom = "TFormAsEmprunt",
       .Bouton = nullptr,
       .Remplir = Emprunts,
       .Ouvrir = [] { TFormAsEmprunt().AfficherFeuille("E1"); }},
      // Loans and leasing.
      {.Nom = "TFormAsDeblocageMultiple",
       .Bouton = "&Fermer",
       .Remplir = DeblocagesEmprunt,
       .Ouvrir = [] {
         TEmprunt e;
         e.SetNumeroEmprunt("E1");
         TFormAsDeblocageMultiple().AfficherFeuille(taDeblocage, e);
       }},
      {.Nom = "TFormAsSuspensEcheance",
       .Bouton = "&Fermer",
       .Remplir = SuspensionsEmprunt,
       .Ouvrir = [] {
         TEmprunt e;
         e.SetNumeroEmprunt("E1");
         TFormAsSuspensEcheance().AfficherFeuille(e);
       }},
      // Loans (subsystem 31): the entry choice of a ticked loan's month, its journal kept as stored; the batch
      // suspension and the schedule, which write only on "&Valider" or a value typed.
      {.Nom = "TFormAsChoixEcriture",
       .Bouton = "&Annuler",
       .Remplir =
           [] {
             Emprunts();
             Rev("UPDATE EMPRUNT SET EMP_COCHER = TRUE");
             Rev("DELETE FROM EMPRUNT_PARAM_ECR");
             Rev("INSERT INTO EMPRUNT_PARAM_ECR (JNL_CODE) VALUES ('OD')");
           },
       .Ouvrir =
           [] {
             TFormAsChoixEcriture choix("TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR");
             TGenererEcritureAssistant gen;
             gen.CreerTableTemporaire();
             TGenerationEmprunt run(choix.Choix, gen);
             run.Preparer();
             choix.AfficherFeuille();
           },
       .Inexactes = false},
      {.Nom = "TFormAsSuspensLotEmprunt",
       .Bouton = "&Fermer",
       .Remplir = Emprunts,
       .Ouvrir = [] { TFormAsSuspensLotEmprunt().AfficherFeuille(); }},
      {.Nom = "TFormAsTableauAmortissement",
       .Bouton = "&Fermer",
       .Remplir = Emprunts,
       .Ouvrir =
           [] {
             TEmprunt e;
             e.SetNumeroEmprunt("E1");
             TFormAsTableauAmortissement().AfficherFeuille(e, false);
           },
       .Inexactes = false},
      // Leasing (subsystem 31): the contract's schedule as stored, and its leased asset, written only on "&OK".
      {.Nom = "TFormAsCreditBailEcheancier",
       .Bouton = "&Fermer",
       .Remplir = ContratCreditBail,
       .Ouvrir = [] { TFormAsCreditBailEcheancier().AfficherFeuille("CB1", false); },
       .Inexactes = false},
      {.Nom = "TFormAsCreditBailSaisieImmo",
       .Bouton = "A&nnuler",
       .Remplir = ContratCreditBailSansImmo,
       .Ouvrir = [] { TFormAsCreditBailSaisieImmo().AfficherFeuille("CB1", 1); }},
      {.Nom = "TFormAsCreditBail",
       .Bouton = nullptr,
       .Remplir = ContratCreditBail,
       .Ouvrir = [] { TFormAsCreditBail(tfCreditBail).AfficherFeuille("CB1"); }},
      // Two assets, their labels as long as their columns hold: left as shown, nothing is written; without a schedule
      // closing asks whether to build one (No: none).
      {.Nom = "TFormAsCreditBail",
       .Bouton = nullptr,
       .Remplir = ContratDeuxBiens,
       .Ouvrir = [] { TFormAsCreditBail(tfCreditBail).AfficherFeuille("CB1"); },
       .Question = QuestionSansEcheancierCB,
       .OuiCommande = "Oui calcule l'échéancier du contrat"},
      // Without its second-asset row, which showing adds: no change of the contract, no recomputation asked, the rate
      // kept though its VAT is not recoverable.
      {.Nom = "TFormAsCreditBail",
       .Bouton = nullptr,
       .Remplir = ContratDeuxBiensSansLigne,
       .Ouvrir = [] { TFormAsCreditBail(tfCreditBail).AfficherFeuille("CB1"); },
       .Ecritures = {{"CB_BIENS_DISTINCTS.CB_CODE", "à l'affichage, le contrat de deux biens reçoit sa ligne des biens distincts"}}},
      // Year-end assistants framework and accrual assistants.
      // The control's rows as the dossier holds them, one assistant visaed: only a visa toggled writes.
      {.Nom = "TFormControleTravauxInventaire",
       .Bouton = "&Fermer",
       .Remplir =
           [] {
             ParametresRevision();
             TControleTravauxInventaire().Remplir();
             Rev("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_VISA = \"ADM\", COG_DATE_VISA = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 12, 31)) + " WHERE COG_CODE_ORI = 24");
           },
       .Ouvrir = [] { TFormControleTravauxInventaire().AfficherFeuille(); }},
      // A stored periodic item opened again: cancelled, by each way out, it stores nothing.
      {.Nom = "TFormAsChargePeriodiqueSaisie",
       .Bouton = "A&nnuler",
       .Remplir = ChargesPeriodiques,
       .Ouvrir =
           [] {
             TypeEnregChargePeriodique e;
             e.Cper_Code = 1;
             e.Compte = "61300000";
             e.CptRegul = "48600000";
             e.LibelleEcriture = "CCA - Loyer";
             e.Montant = Currency::DepuisEntier(730);
             e.DateDebut = EncodeDate(2024, 7, 1);
             e.DateFin = EncodeDate(2025, 6, 30);
             TFormAsChargePeriodiqueSaisie().CreerAffectModifChargePeriodique(e);
           },
       .Inexactes = false},
      // A new line of an account whose previous-year item waits: the choice, left without choosing.
      {.Nom = "TFormAsChoixCharge",
       .Bouton = "A&nnuler",
       .Remplir =
           [] {
             ChargesPeriodiques();
             Rev("UPDATE CHARGE_PERIODIQUE SET CPER_MT_SAISIE = 0, CPER_PROV_NM1 = 250");
           },
       .Ouvrir =
           [] {
             TypeEnregChargePeriodique e;
             e.Compte = "61300000";
             e.LibelleEcriture = "Facture 12";
             e.Montant = Currency::DepuisEntier(730);
             e.Le_Code = 500;
             SaisirChargePeriodique(e);
           }},
      // Invoices and credit notes: a stored line opened in its form as "&Modifier..." does, stored only by "&OK":
      // left otherwise, by each way out, it stores nothing.
      {.Nom = "TFormAsFactureEtAvoirSaisie",
       .Bouton = "A&nnuler",
       .Remplir = FacturesAParvenir,
       .Ouvrir =
           [] {
             const TParamAssistant far = ObtenirParamAssistant("FAR");
             std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MIN(FAC_CODE) AS CODE FROM FAC_ECRITURE");
             TFormAsFactureEtAvoirSaisie f;
             f.ParamAssistant = far;
             f.SetEnreg(LireLigne(q->FieldByName("CODE").AsInteger(), far));
             if (f.ShowModal() == mrOk) EnregistrerLigne(f.Enreg(), true);
           }},
      // Subscriptions and spreadings: the entries of one record's due dates, as its form's "Ecritures..." opens
      // them; the ticks live in the work table only, the entries are written by the generator's preview.
      {.Nom = "TFormAboRepart_GenEcr",
       .Bouton = "&Fermer",
       .Remplir = Abonnements,
       .Ouvrir =
           [] {
             TFormAboRepart_GenEcr g;
             g.FSituation = false;
             g.FAppel = true;
             g.FDateDeb = DebutExercice();
             g.FDateFin = FinExerciceNPlus(1);
             g.AfficherFeuille("LOC");
           }},
      // The recap of the subscriptions and spreadings: it lists and opens, it stores nothing of its own.
      {.Nom = "TFormAboRepart_Recap", .Bouton = "&Fermer", .Remplir = Abonnements, .Ouvrir = [] { TFormAboRepart_Recap().Afficherfeuille(); }},
      // Year-end assistants framework and accrual assistants (s7c): a stored prepaid item opened again: cancelled,
      // by each way out, it stores nothing.
      {.Nom = "TFormAsChargeConstateAvanceSaisie",
       .Bouton = "A&nnuler",
       .Remplir = ChargesConstateesAvance,
       .Ouvrir =
           [] {
             const int32_t code = std::stoi(LignesRequete("SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION").at(0));
             TFormAsChargeConstateAvanceSaisie().CreerAffectModifChargeConstAvance(LireEnregCharge(code));
           },
       .Inexactes = false},
      // The non-moved accounts filter of a dossier that keeps one: written only once a box changed.
      {.Nom = "TFormFiltreCompteNonMouv",
       .Bouton = "Fermer",
       .Remplir = [] { LigneReglages("DB_D_COMPTA", "AVANCEMENT"); },
       .Ouvrir = [] { TFormFiltreCompteNonMouv().ShowModal(); }},
  };
  g.Ecartees = {
      {"TEditionCreance", "classe de base de TFormEditionAsRecapFactureImpaye, TFormEditionCreancesIrrecouvrables, TFormEditionDouteuxExtraComptable, ... : elle n'est ouverte qu'à travers elles"},
      {"TEditionEmprunt", "classe de base de TFormEditionAsEmpruntTableauAmortissement : elle n'est ouverte qu'à travers elles"},
      {"TFormAsListeContrats", "classe de base de TFormAsListeContratsDe : elle n'est ouverte qu'à travers elles"},
      {"TFormAsListeContratsDe", "classe de base de TFormAsListeCreditBail, TFormAsListeEmprunt : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionAboRepartBase", "classe de base de TFormEditionAboSuiviEcr, TFormEditionListeAboRepart : elle n'est ouverte qu'à travers elles"},
      {"TFormParamComptesORI", "classe de base de TFormAsCreditBailParamCompte, TFormAsEmpruntParamCompte, TFormParamCompteTVA : elle n'est ouverte qu'à travers elles"},
      // Loans and leasing.
      {"TFormAsEmpruntCalculatrice", "n'enregistre rien : elle calcule la valeur manquante d'un emprunt à l'écran"},
      {"TFormAsEmpruntModifierNumero", "n'enregistre rien : elle demande le nouveau numéro, que la liste enregistre"},
      {"TFormAsEmpruntSelectEdition", "n'enregistre rien : elle choisit la monnaie et les sous-totaux d'une édition"},
      {"TFormEditionAsEmpruntTableauAmortissement", "n'enregistre rien : elle imprime le tableau d'amortissement des emprunts"},
      {"TFormAsEmpruntSelectionPeriode", "n'enregistre rien : elle choisit les périodes de l'état prévisionnel des emprunts"},
      {"TFormTableauEcheances", "classe de base de TFormAsCreditBailEcheancier, TFormAsTableauAmortissement : elle n'est ouverte qu'à travers elles"},
      // Doubtful receivables, invoices and credit notes, subscriptions and spreadings.
      {"TFormRappComptaDouteux", "n'enregistre rien : elle montre en lecture seule les soldes comptables et ceux de l'assistant"},
      {"TFormEditionAsRappComptaDouteux", "n'enregistre rien : elle ne fait qu'imprimer le rapprochement"},
      {"TFormSelEditionCreance", "n'enregistre rien : elle choisit les clients et la date d'une édition (liste de travail seulement)"},
      {"TFormEditionFicheClientDouteux", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormEditionCreancesIrrecouvrables", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormEditionIncidenceResultat", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormEditionAsRecapFactureImpaye", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormEditionTableauCreance", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormEditionDouteuxExtraComptable", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormEditionAsAvanceEtAcompte", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormSelEditionAboRepart", "n'enregistre rien : elle choisit les codes, la période et le type d'une édition (tables de travail seulement)"},
      {"TFormEditionListeAboRepart", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormEditionAboSuiviEcr", "n'enregistre rien : elle ne fait qu'imprimer"},
      {"TFormAboSelectDate", "n'enregistre rien : elle choisit la période de génération et ouvre la fenêtre de génération"},
      {"TFormEditionAsFactureEtAvoir", "n'enregistre rien : elle ne fait qu'imprimer l'état récapitulatif"},
      {"TFormAsChoixTauxTVA", "n'enregistre rien : elle choisit un taux de TVA pour la fiche de ligne"},
      {"TFormAsChercherEcriture", "n'enregistre rien : elle cherche et coche des écritures, l'assistant en copie les lignes après sa fermeture"},
      // Accruals and periodic charges.
      {"TFormListeChargeSelectCpt", "n'enregistre rien : elle choisit les comptes que la liste des charges périodiques ajoute"},
      {"TFormEditionAsChargePeriodique", "n'enregistre rien : elle imprime les éléments périodiques d'un type"},
      {"TFormEditionAsControleChargeExterne", "n'enregistre rien : elle imprime le contrôle des charges externes"},
      {"TFormEditionAsChargeConstateAvance", "n'enregistre rien : elle imprime la feuille de travail d'un mode"},
      // Mixed charges.
      {"TFormTCChoixEdition", "n'enregistre rien : elle choisit les libellés de l'édition des transferts de charges et la lance"},
      {"TFormEditionTransfertCharge", "n'enregistre rien : elle ne fait qu'imprimer les transferts de charges"},
  };
  return g;
}

const bool EnregistreR7 = EnregistrerGroupe(GroupeR7);

}  // namespace
}  // namespace kel::fermetures
