// The year-end partners' and charges' windows: partners and allocation, fees, bank complements, bank charges, financial charges, reciprocal accounts, social charges, deductions.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "yearend/bank/qt/F_ASCBCRecap.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayer.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayerSaisie.h"
#include "yearend/fees/qt/F_AsDas2.h"
#include "yearend/fees/qt/F_AsDas2EDI.h"
#include "yearend/fees/qt/F_AsDas2Param.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_AR_EcranDetail.h"
#include "yearend/reciprocal/qt/F_CptReciproque.h"
#include "yearend/socialcharges/qt/F_ControleCharges.h"
#include "yearend/deductions/assistant/qt/F_DPIDPA.h"
#include "yearend/deductions/assistant/qt/F_DPISaisiePartsSociales.h"
#include "yearend/deductions/assistant/qt/F_ListeElementsDPIDPA.h"
#include "yearend/deductions/assistant/StocksDPI.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/U_KELQuery.h"
#include "yearend/deductions/assistant/qt/F_ParamDPIDPA.h"
#include "yearend/partners/qt/F_AR_Parametrage.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/qt/F_FeuillePresenceAG.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"
#include "yearend/partners/qt/F_GestionTiersJG.h"
#include "yearend/partners/qt/F_ICCGestInt.h"
#include "yearend/partners/qt/F_ICCParamGeneral.h"
#include "yearend/partners/qt/F_ICCSaisieCapSoc.h"
#include "yearend/partners/qt/F_ICCSaisieMVTS.h"
#include "yearend/partners/qt/F_ICCTauxMaxiDeduc.h"
#include "yearend/partners/qt/F_Immeuble.h"
#include "yearend/partners/qt/F_Saisie2072Adr.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"
#include "yearend/partners/qt/F_SelectionTitreGratuit.h"

namespace kel::fermetures {
namespace {

// The fees of the supplier as the list has seen them once: its payment attached to it, the period of the exercise.
void HonorairesVus() {
  Honoraires();
  LigneReglages("DB_D_REVISION", "DAS2_PARAM", {{"DAS2_PARAM_TYP", 0}, {"DAS2_PARAM_ADR_DEP", 0}});
  Rev("DELETE FROM DAS2_DETAIL");
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_LIB, DAS2_D_MT) VALUES (2, '', "
      "9020, 0, 'H', " + D(2024, 3, 10) + ", 'Paiement', 500)");
}

// The building of Paris enjoyed free of charge by a partner, a usufructuary of its own and a third party,
// the links as an older version kept them (a link code, the entity's code after a blank); a second third party
// without a link.
void JouissanceGratuite() {
  Immeubles();
  TiersEtEntites();
  Compta("INSERT INTO TIERS_JG (TJG_RS) VALUES ('SCI B')");
  Compta("DELETE FROM USUFRUITIER WHERE ASS_CODE = 0 OR ASS_CODE IS NULL");
  Compta("INSERT INTO USUFRUITIER (ASS_CODE, USU_NOM) VALUES (0, 'Durand')");
  Compta("INSERT INTO ASSOCIE (ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_MORALE) VALUES ('MARTIN', 'Jean', 40, FALSE)");
  const std::string associe = LignesRequete("SELECT MAX(ASS_CODE) FROM ASSOCIE", "DB_D_COMPTA").at(0);
  const std::string usufruitier = LignesRequete("SELECT MAX(USU_CODE) FROM USUFRUITIER", "DB_D_COMPTA").at(0);
  const std::string tiers = LignesRequete("SELECT MIN(TJG_CODE) FROM TIERS_JG", "DB_D_COMPTA").at(0);
  Compta("DELETE FROM LISTE_IMMEUBLE_ENTITE");
  Compta("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, 'L1', 'A', ' " + associe +
         "'), (1, 'L2', 'U', '" + usufruitier + "'), (1, NULL, 'T', '" + tiers + "')");
}

// A social organisation's control on 645 and 431 with one line of its statement, and a remuneration account.
void ChargesSocialesControlees() {
  ParametresRevision();
  for (const auto& [c, l] : {std::pair{"64510000", "Cotisations URSSAF"}, {"43100000", "URSSAF"}, {"64110000", "Salaires"}}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', '%s', FALSE)", c, l));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* t : {"CHARGES_SOCIALES", "PARAM_CHARG_SOCIALES", "PARAM_CHARGES_REM"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO PARAM_CHARG_SOCIALES (PAR_CHSOC_CODE, PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB, DAA_ID, DOC_INCLUS_DA) "
      "VALUES (1, '43100000', '645', 'URSSAF', -1, FALSE)");
  Rev("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_LIB, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG, "
      "CHSOC_TAUXP, CHSOC_MONTANTP) VALUES (1, 1, '100', 'Maladie', 1000, 13, 130, 7, 70)");
  Rev("INSERT INTO PARAM_CHARGES_REM (PAR_CHARGREM_CPT) VALUES ('64110000')");
}

TGroupeFenetres GroupeR10() {
  TGroupeFenetres g{"R10", "issue 232", {"yearend/partners", "yearend/fees", "yearend/bank", "yearend/bankcharges", "yearend/financialcharges", "yearend/reciprocal", "yearend/socialcharges", "yearend/deductions"}};
  g.Lignes = {
      {"TFormASCBCRecap", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CBC_SAISIE");
         TEnregDetailCBC e;
         e.CompteContrepartie = "40100000";
         e.Libelle = "Chèque 12";
         e.MtDeb = Currency::DepuisEntier(120);
         EnregistrerLigneCBC(0, "51200000", e);
       },
       [] {
         TFormASCBCRecap r;
         r.AfficherFeuille();
       }},
      // The settings windows over the dossier's settings row as a dossier that used them holds it.
      {"TFormAsDas2Param", nullptr, [] { Reglages("DAS2_PARAM"); }, [] { TFormAsDas2Param().ShowModal(); },
       {{"DAS2_PARAM.DAS2_PARAM_*", "la fermeture, quelle qu'elle soit, enregistre la période et l'adresse du déposant choisies"}}},
      // A dossier without its settings row: it is made when the window shows.
      {"TFormAsDas2Param", nullptr,
       [] {
         ParametresRevision();
         Rev("DELETE FROM DAS2_PARAM");
       },
       [] { TFormAsDas2Param().ShowModal(); },
       {{"DAS2_PARAM.DAS2_PARAM_*", "l'affichage crée la ligne des réglages quand elle manque ; la fermeture y range les choix affichés"}}},
      {"TFormAsFraisFinancierParam", nullptr, [] { Reglages("FRAISFI_PARAM"); }, [] { TFormAsFraisFinancierParam().AfficherFeuille(); }},
      {"TFormAsAgiosAPayerParam", nullptr, [] { Reglages("AGIOS_PARAM"); }, [] { Modal<TFormAsAgiosAPayerParam>(); }},
      {"TFormICCParamGeneral", nullptr, [] { Reglages("ICC_PARAM"); }, [] { Modal<TFormICCParamGeneral>(); }},
      {"TFormAR_Parametrage", nullptr, [] { Reglages("AR_PARAM"); }, [] { Modal<TFormAR_Parametrage>(); }},
      // The share capital's figures of the exercise.
      QuestionCommande({"TFormASCapitalSocial", nullptr,
       [] {
         ParametresRevision();
         Compta("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'SCA%'");
         for (const auto& [c, v] : {std::pair{"SCA13", "10000"}, {"SCA21", "100"}, {"SCA22", "1000"}, {"SCA31", "0"}, {"SCA32", "0"}})
           Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('%s', 0, '', %s)", c, v));
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
       },
       [] { TFormASCapitalSocial().AfficherFeuille(); }, {},
       // A figure typed, even back, is a change: the closing asks whether to make the extra-accounting values.
       "Des modifications ont été apportées.\r\nVoulez-vous créer les données extracomptables ?", ToutesSorties,
       static_cast<uint8_t>(TPassage::ChangementAnnule)}, "Oui crée les valeurs extra-comptables du capital"),
      {"TFormAsAgiosAPayer", nullptr,
       [] {
         Agios();
         LigneReglages("DB_D_REVISION", "AGIOS_PARAM");
       },
       [] { TFormAsAgiosAPayer().AfficherFeuille(); }},
      {"TFormAsDas2", nullptr, HonorairesVus, [] { TFormAsDas2().AfficherFeuille(); }},
      // A movement of the owner's account added by hand.
      {"TFormAsFraisFinancier", nullptr,
       [] {
         Reglages("FRAISFI_PARAM");
         Rev("DELETE FROM FRAISFI");
         Rev("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
             "VALUES ('E', " + D(2024, 6, 1) + ", '45510000', 'Apport', 0, 1000, 0, 0)");
       },
       [] { TFormAsFraisFinancier().AfficherFeuille(); }},
      // The partners as their checks ask them: the natural person born on 01/05/1970.
      {"TFormGestionAssocie", nullptr,
       [] {
         Affectation();
         Compta("UPDATE ASSOCIE SET ASS_DATN = " + D(1970, 5, 1) + " WHERE ASS_CODE = 1");
       },
       [] { TFormGestionAssocie().AfficherFeuille(); }},
      // A dossier without partners: the window opens on a new one.
      {"TFormGestionAssocie", nullptr,
       [] {
         Affectation();
         Compta("DELETE FROM ASSOCIE");
       },
       [] { TFormGestionAssocie().AfficherFeuille(); }},
      {"TFormAsDas2Saisie", nullptr, HonorairesVus,
       [] {
         TDas2 d;
         d.Ouvrir();
         TFormAsDas2Saisie s(d);
         s.DatePerDeb = d.Perdeb();
         s.DatePerFin = d.Perfin();
         s.TierCode = 2;
         s.ShowModal();
       },
       {{"DAS2_DETAIL.DAS2_D_*", "la fermeture enregistre les lignes du bénéficiaire : une ligne d'écriture y prend sa date, son "
                                 "libellé et son montant"}}},
      // Leaving the decision date, after the exercise's end, asks whether to clear the amounts entered, as the rules
      // say. The reserve entered and its detail line agree, as the window stores them.
      {.Nom = "TFormAR_AffectationResultat",
       .Bouton = nullptr,
       .Remplir = Affectation,
       .Ouvrir = [] { TFormAR_AffectationResultat().AfficherFeuille(); },
       .Question = "Voulez-vous initialiser les montants saisis ?",
       .PassagesQuestion = static_cast<uint8_t>(TPassage::Tabulations),
       .Exactes = {"EXTRA_COMPTABLE.EC_V0", "AFFECT_RESULTAT.AR_MT_SAIS"},
       .OuiCommande = "Oui remet à zéro les montants saisis"},
      {"TFormDistribDividendeDetail", nullptr, Affectation, [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); }},
      {"TFormAssocie", nullptr, Affectation, [] { TFormAssocie().AfficherFeuille(); }},
      {"TFormImmeuble", nullptr, Immeubles, [] { TFormImmeuble().AfficherFeuille(); }},
      // A dossier without buildings: the opening takes them from the extra-accounting values.
      QuestionCommande({"TFormImmeuble", nullptr,
       [] {
         Immeubles();
         Compta("DELETE FROM IMMEUBLE");
         Compta("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA1%'");
         for (const auto& [code, lib] : {std::pair{"72CA1°001ADR", "12B rue X"}, std::pair{"72CA1°001CP", "75001"},
                                        std::pair{"72CA1°001VIL", "Paris"}})
           Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (%s, 0, %s)", test::L(code), test::L(lib)));
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
       },
       [] { TFormImmeuble().AfficherFeuille(); }, {},
       "Des immeubles sont présent dans les extra comptables, voulez-vous les récupérer ?"},
       "Oui reprend les immeubles des valeurs extra-comptables"),
      {"TFormGestionUsufruitier", nullptr, Affectation, [] { TFormGestionUsufruitier().AfficherFeuille(); }},
      // Both grids loaded as their caller loads them before showing them.
      {"TFormICCSaisieMVTS", nullptr, InteretsComptesCourants,
       [] {
         TFormICCSaisieMVTS f;
         f.FCptAss = "45510000";
         f.FIntAss = "Associé A";
         f.AffichageInitial();
         ExecuterModal(f);
       }},
      {"TFormICCSaisieCapSoc", nullptr, InteretsComptesCourants,
       [] {
         TFormICCSaisieCapSoc f;
         f.AffichageInitial();
         ExecuterModal(f);
       }},
      {"TFormICCTauxMaxiDeduc", nullptr, TauxMaxiDeductibles,
       [] { Modal<TFormICCTauxMaxiDeduc>(); }},
      {"TFormSaisie2072AdrAN8", "&Valider", Adresses2072, [] { TFormSaisie2072AdrAN8().AfficherFeuille(2); }},
      {"TFormSaisie2072AdrAN5", "&Valider", Adresses2072, [] { TFormSaisie2072AdrAN5().AfficherFeuille(12); }},
      {"TFormFeuillePresenceAG", "&Fermer", FeuillePresence,
       [] {
         TFormFeuillePresenceAG f;
         if (f.AfficherFeuille()) f.Montrer();
       }},
      {"TFormGestionTiersJG", "&Fermer", TiersEtEntites, [] { TFormGestionTiersJG().AfficherFeuille(); }},
      // No third party yet: the window opens on a new one.
      {"TFormGestionTiersJG", "&Fermer",
       [] {
         TiersEtEntites();
         Compta("DELETE FROM TIERS_JG");
       },
       [] { TFormGestionTiersJG().AfficherFeuille(); }},
      {"TFormGestionImmeuble", nullptr, ImmeublesReference, [] { TFormGestionImmeuble().AfficherFeuille(); }},
      // A building with a rank and no accounts reference takes its rank, stored as soon as it is shown.
      {"TFormGestionImmeuble", nullptr, Immeubles, [] { TFormGestionImmeuble().AfficherFeuille(); },
       {{"IMMEUBLE.IMM_REF_CPT", "à l'affichage, le rang de l'immeuble devient sa référence comptable"}}},
      {"TFormSelectionTitreGratuit", "&Fermer", JouissanceGratuite,
       [] {
         TFormSelectionTitreGratuit f;
         f.Immeuble = 1;
         f.AfficherFeuille();
       }},
      // The dossier's settings of the current accounts as a dossier that used them holds them.
      // Other year-end assistants (r10b): the fees return's generation window over the fees seen once and a log
      // row already there; only "&Générer" stores.
      {"TFormAsDas2EDI", "&Fermer",
       [] {
         HonorairesVus();
         KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM EDIDAS2");
         KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO EDIDAS2 (CAB_CODE, DOS_CODE, EDIDAS2_VAL, EDIDAS2_GEN, EDIDAS2_MEMO) VALUES ('" +
                                                CodeCabinetEnCours() + "', '" + CodeDossierEnCours() + "', " + D(2025, 1, 10) + ", " + D(2025, 1, 15) +
                                                ", 'ancien')");
       },
       [] {
         TDas2 d;
         d.Ouvrir();
         TFormAsDas2EDI(d).ShowModal();
       }},
      // The bank complement's entry of one account, opened from the recap on its first bank account.
      {"TFormASCBCDetail", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CBC_SAISIE");
         TEnregDetailCBC e;
         e.CompteContrepartie = "40100000";
         e.Libelle = "Chèque 12";
         e.MtCre = Currency::DepuisEntier(120);
         EnregistrerLigneCBC(0, "51200000", e);
       },
       [] {
         TFormASCBCRecap r;
         r.Rafraichir();
         r.FormDetail->AfficherFeuille();
       }},
      // The entry of one accrued bank charge, opened on the overdraft interest the list shows; "&OK" alone stores.
      {"TFormAsAgiosAPayerSaisie", "A&nnuler", Agios,
       [] {
         TFormAsAgiosAPayerSaisie f;
         f.FTypeAgio = taInteret;
         f.AfficherFeuille(std::stoi(LignesRequete("SELECT MIN(AG_CODE) FROM AGIOS", "DB_D_REVISION").at(0)));
       }},
      // The detail of the owner's accounts over the movement added by hand, opened as the main window opens it.
      {.Nom = "TFormAsFraisFinancierSaisie",
       .Bouton = "&Fermer",
       .Remplir =
           [] {
             Reglages("FRAISFI_PARAM", {{"FRAISFI_EXPL_RAC", "455"}, {"FRAISFI_EXPL_TYP", 0}});
             Rev("DELETE FROM FRAISFI");
             Rev("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
                 "VALUES ('E', " + D(2024, 6, 1) + ", '45510000', 'Apport', 0, 1000, 0, 0)");
             Compta("DELETE FROM COMPTE WHERE CPT_CODE = '45510000'");
             Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('45510000', 'Compte de l''exploitant', FALSE)");
           },
       .Ouvrir =
           [] {
             TCalculFraisFinanciers c;
             c.Preparer();
             TFormAsFraisFinancierSaisie f(nullptr, c);
             f.AfficherFeuille('E', 0, c.NPC);
           },
       .Ecritures = {{"FRAISFI.FRAISFI_CODE",
                      "la fermeture réécrit les lignes du stock de la catégorie, compte par compte : elles y prennent une nouvelle identité"}},
       // The window stores amounts to the cent: the filling keeps them so.
       .Exactes = {"FRAISFI.FRAISFI_DEB", "FRAISFI.FRAISFI_CRE"}},
      // The reciprocal accounts over a dossier that compares nothing yet (a parallel dossier is a second dossier the
      // table does not hold): its blank line of lot 1. Escape asks whether to close, and No keeps the window open.
      {.Nom = "TFormCptReciproque",
       .Bouton = "&Fermer",
       .Remplir =
           [] {
             ParametresRevision();
             Compta("DELETE FROM DETAIL_CR_POINTAGE");
             Compta("DELETE FROM COMPTE_RECIPROQUE");
           },
       .Ouvrir = [] { TFormCptReciproque().AfficherFeuille(false); },
       // The Tab walk's click on "Grand-livre" is refused on the blank line, as the rules say.
       .Question = "Attention ! Aucun numéro de compte n’a été renseigné, merci de renseigner celui-ci pour passer en mode Grand-livre.",
       .PassagesQuestion = static_cast<uint8_t>(TPassage::Tabulations),
       .Sorties = static_cast<uint8_t>(static_cast<uint8_t>(TSortie::Bouton) | static_cast<uint8_t>(TSortie::BarreDeTitre))},
      // The note on a parallel account: "&Valider" alone writes, into the parallel dossier.
      {"TFormCRNoteCptPara", "&Fermer", ParametresRevision, [] { TFormCRNoteCptPara().AfficherFeuille("D2", "40100000"); }},
      // The social charges' control: its list, the add window on the control, its statement, the remuneration accounts.
      {"TFormControleCharges", "&Fermer", ChargesSocialesControlees, [] { TFormControleCharges().AfficherFeuille(); }},
      {"TFormControleChargeAjout", "A&nnuler", ChargesSocialesControlees, [] { TFormControleChargeAjout().AfficherFeuille(1); }},
      // Escape in a cell left open by the Tab walk leaves the cell first, as in every grid: the way out is then
      // the button or the title bar.
      {.Nom = "TFormControleChargeDetail",
       .Bouton = "&Fermer",
       .Remplir = ChargesSocialesControlees,
       .Ouvrir = [] { TFormControleChargeDetail().AfficherFeuille(1, "645", "43100000", "URSSAF", Currency(), Currency(), true); },
       .Sorties = static_cast<uint8_t>(static_cast<uint8_t>(TSortie::Bouton) | static_cast<uint8_t>(TSortie::BarreDeTitre))},
      {"TFormControleChargeSelectCptRem", "&Annuler", ChargesSocialesControlees,
       [] {
         TFormControleChargeSelectCptRem f;
         f.Charger();
         ExecuterModal(f);
       }},
      {"TFormICCGestInt", nullptr,
       [] {
         ComptesCourantsGeres();
         LigneReglages("DB_D_REVISION", "ICC_PARAM", {{"ICC_PARAM_NBJ", 360}});
       },
       [] { TFormICCGestInt().AfficherFeuille(); }},
      // No movement yet: the window offers to take them (No: nothing taken).
      QuestionCommande({"TFormICCGestInt", nullptr,
       [] {
         ComptesCourantsGeres();
         LigneReglages("DB_D_REVISION", "ICC_PARAM", {{"ICC_PARAM_NBJ", 360}});
         Rev("DELETE FROM ICC_MVTS");
       },
       [] { TFormICCGestInt().AfficherFeuille(); }, {}, "Aucun mouvement n'a été trouvé. Voulez-vous les récupérer ?"},
       "Oui reprend les mouvements du compte courant de la comptabilité"),
      // Partners, capital, dividends and current-account interest: the usufructuary card over an own usufructuary
      // of the first partner, as its checks ask it (name, first name, birth date, dividend account, shares).
      {"TFormSaisieUsufritier", "&Fermer",
       [] {
         Affectation();
         Compta("DELETE FROM USUFRUITIER");
         Compta("INSERT INTO USUFRUITIER (USU_CODE_NUPRO, ASS_CODE, USU_CODE_ORIG, USU_MORALE, USU_TITRE, USU_NOM, USU_PRENOM, USU_DATN, "
                "USU_NUM_DEB, USU_ADRESSE_DEB, USU_CP_DEB, USU_VILLE_DEB, USU_NBPART, USU_NUM_CPT, USU_RETENU, USU_RETENU_AUTRE, "
                "USU_RETTX_AUTRE, USU_INFO_RSI, USU_PFU, USU_PFU_ICC, USU_EXO_CSG_CRDS, USU_NOMJF) VALUES (1, 0, 0, FALSE, '', 'DURAND', "
                "'Anne', " + D(1950, 4, 3) + ", 0, 'rue Haute', '75001', 'Paris', 10.12345, '45510000', 0, 0, 0, 0, FALSE, FALSE, FALSE, NULL)");
       },
       [] {
         TFormSaisieUsufritier f;
         f.Associe = 1;
         f.NbPartAss = 40;
         f.AfficherFeuille();
       }},
      // The legal reserve's detail screen opened from its row of the allocation window, its comment row there.
      {.Nom = "TFormAR_EcranDetail",
       .Bouton = "&Fermer",
       .Remplir =
           [] {
             Affectation();
             Rev("DELETE FROM AFFECT_RESULTAT_DET");
             Rev("INSERT INTO AFFECT_RESULTAT_DET (ARD_REF, ARD_COMMENTAIRE) VALUES ('AR4', 'Réserve dotée')");
           },
       .Ouvrir =
           [] {
             TFormAR_AffectationResultat f;
             f.Preparer();
             f.OuvrirDetail(4);
           },
       // The reserve's detail and the row's entered total agree, as the screen stores them on closing.
       .Exactes = {"EXTRA_COMPTABLE.EC_V0", "AFFECT_RESULTAT.AR_MT_SAIS"}},
  };
  g.Ecartees = {
      // Partners, capital, dividends and current-account interest.
      {"TFormEditionAssocieListe", "elle ne fait qu'imprimer la liste des associés"},
      {"TFormEditionAssocieParts", "elle ne fait qu'imprimer les parts des associés et des usufruitiers"},
      {"TFormEditionAssocieUsufruitiersPart", "elle ne fait qu'imprimer la répartition des parts des associés et des usufruitiers"},
      {"TFormEditionImmeubleListe", "elle ne fait qu'imprimer la liste des immeubles"},
      {"TFormEditionImmeubleEntites", "elle ne fait qu'imprimer la liste des immeubles en jouissance gratuite"},
      {"TFormICCEditCalcInt", "elle ne fait qu'imprimer le calcul des intérêts de comptes courants"},
      {"TFormICCEditDetPldDed", "elle ne fait qu'imprimer le détail des plafonds déductibles"},
      {"TFormICCEditionDetailCpt", "elle ne fait qu'imprimer les mouvements des comptes courants"},
      {"TFormAR_EditionDetail", "elle ne fait qu'imprimer le détail de l'affectation du résultat"},
      {"TFormEditionAsCapitalSocial", "elle ne fait qu'imprimer l'annexe du capital social"},
      {"TFormEditionAsEtatAssocies", "elle ne fait qu'imprimer l'état des associés / actionnaires"},
      {"TFormEditionFeuillePresenceAG", "elle ne fait qu'imprimer la feuille de présence de l'assemblée générale"},
      {"TFormEditionDividende", "elle ne fait qu'imprimer une distribution de dividendes"},
      {"TFormSelectionAssocies", "elle ne fait que choisir les associés à reprendre dans une distribution, sans rien enregistrer"},
      {"TFormAR_AjouterCompte", "elle ne fait que choisir un compte à ajouter au détail, sans rien enregistrer"},
      {"TEditionICC", "classe de base de TFormICCEditCalcInt, TFormICCEditDetPldDed, TFormICCEditionDetailCpt : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionAssocieBase", "classe de base de TFormEditionAsEtatAssocies, TFormEditionAssocieListe, TFormEditionAssocieParts, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormSaisie2072AdrBase", "classe de base de TFormSaisie2072AdrAN5, TFormSaisie2072AdrAN8 : elle n'est ouverte qu'à travers elles"},
      // Other year-end assistants (r10b).
      {"TFormEditionAsDas2Recap", "elle ne fait qu'imprimer la liste des bénéficiaires de la DAS2"},
      {"TFormEditionAsDas2RecapDetail", "elle ne fait qu'imprimer les lignes enregistrées des bénéficiaires de la DAS2"},
      {"TFormCREditionCptReciproque", "elle ne fait que choisir les options de l'édition de la réciprocité des comptes et l'imprimer"},
      {"TFormCRChoixDossierPara", "elle ne fait que choisir un dossier parallèle : la fenêtre de la réciprocité des comptes, une ligne de la table, le garde"},
      {"TFormCRCopieCompar", "elle ne fait que choisir la copie : les lignes copiées vont aux lignes de travail, que la fenêtre de la réciprocité des comptes enregistre"},
      {"TFormAsChercherEcritureCBC", "elle ne fait que choisir des lignes d'écritures : la fenêtre de saisie du complément de banque, une ligne de la table, les copie"},
  };
  return g;
}

const bool EnregistreR10 = EnregistrerGroupe(GroupeR10);

// The farming deductions' windows read the dossier's fixed assets (its financial ones are the company shares):
// their rows run on a dossier that has them.
void DeductionsAgricoles() {
  ParametresRevision();
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
  PremiereOuvertureDPIStock() = true;
  Cabinet("DELETE FROM DPI_DPA_PARAM");
  Cabinet("INSERT INTO DPI_DPA_PARAM (DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX) VALUES (150000, 4)");
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  for (const auto& [code, formule] : {std::pair<const char*, const char*>{"RES_FISC_AV", "30000"}, {"AGB_XJ", "0"}}) {
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = " + test::L(code));
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                                     "VALUES ('%s', '%s', '', 'Résultat', FALSE)",
                                                     code, formule));
  }
  KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS");
  KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI, IM_DATE) VALUES "
                                   "('P1', 'Coop A', 1500.4567, 1, '26100000', " + D(2022, 3, 1) + ")");
  for (const char* t : {"DPI_PARTS_SOC", "DPI_PARTS_SOC_DETAIL"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO DPI_PARTS_SOC (IM_NUM, DPS_MONTANT) VALUES ('P1', NULL)");
  // Its ten reintegrations as the window computes them: a tenth of the asset's value in each year after 2022.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DPS_CODE FROM DPI_PARTS_SOC");
  q->First();
  for (int a = 2023; a <= 2032; ++a)
    Rev(Format("INSERT INTO DPI_PARTS_SOC_DETAIL (DPS_CODE, DPSD_ANNEE, DPSD_MONTANT) VALUES (%d, %d, 150.05)",
               q->FieldByName("DPS_CODE").AsInteger(), a));
}

TGroupeFenetres GroupeR10i() {
  TGroupeFenetres g{"R10i", "issue 232", {"yearend/deductions/assistant/qt"}};
  g.Lignes = {
      // The farming deductions' elements of one kind (two items of the result) and the ceilings' settings, whose
      // closing stores both settings as the rules say.
      {"TFormListeElementsDPIDPA", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM DPI_DPA");
         Rev("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('RES1', 'Ventes', 1500), ('RES1', 'Achats', -300)");
       },
       [] { TFormListeElementsDPIDPA::ModifierElements(tedResultat1, "Résultat"); }},
      {"TFormParamDPIDPA", "&Fermer", [] { Reglages("DPI_DPA_PARAM"); }, [] { Modal<TFormParamDPIDPA>(); },
       {{"DPI_DPA_PARAM.DDP_NB_ASSOCIES_MAX", "la fermeture, quelle qu'elle soit, range le nombre affiché, celui du cabinet, "
                                               "comme sa marque -1 ; le plafond laissé tel que lu reste tel quel", ToutesSorties, TousPassages,
         {}, "-1"}}},
      // The deduction's window over a dossier with one company share, its base never typed (NULL: the asset's value).
      {"TFormDPIDPA", "&Fermer", DeductionsAgricoles, [] { TFormDPIDPA().AfficherFeuille(); },
       {{"DPI_STOCK.DS_*", "à chaque ouverture, les lignes des onze exercices de la DPI stocks sont reconstruites", ToutesSorties,
         TousPassages, {"DS_INDICE_EXERCICE=0", "DS_INDICE_EXERCICE=1", "DS_INDICE_EXERCICE=2", "DS_INDICE_EXERCICE=3",
                        "DS_INDICE_EXERCICE=4", "DS_INDICE_EXERCICE=5", "DS_INDICE_EXERCICE=6", "DS_INDICE_EXERCICE=7",
                        "DS_INDICE_EXERCICE=8", "DS_INDICE_EXERCICE=9", "DS_INDICE_EXERCICE=10"}},
        {"DEP.DEP_*", "à l'ouverture, les cinq exercices précédents de la déduction pour épargne de précaution reçoivent leur ligne",
         ToutesSorties, TousPassages,
         {"DEP_ANNEE_CONST=2019", "DEP_ANNEE_CONST=2020", "DEP_ANNEE_CONST=2021", "DEP_ANNEE_CONST=2022", "DEP_ANNEE_CONST=2023"}},
        {"DEP_INFO.DI_*", "à l'ouverture, la déduction calculée est rangée"}}},
      // The share's reintegrations over its asset, the base never typed.
      {"TFormDPISaisiePartsSociales", "&Fermer", DeductionsAgricoles, [] {
         std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DPS_CODE FROM DPI_PARTS_SOC");
         q->First();
         TFormDPISaisiePartsSociales().AfficherFeuille(q->FieldByName("DPS_CODE").AsInteger());
       },
       // Showing computes the reintegrations again from the parts' amounts: the detail agrees with them.
       {}, nullptr, ToutesSorties, TousPassages, nullptr, nullptr, ToutesSorties, true, {"DPI_PARTS_SOC_DETAIL.DPSD_MONTANT"}},
  };
  return g;
}

const bool EnregistreR10i = EnregistrerGroupe(GroupeR10i);

}  // namespace
}  // namespace kel::fermetures
