// The year-end tax windows: corporate tax, CET, business tax, TVVI and TIC.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "yearend/cet/qt/F_CET.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/cet/qt/F_CET_Acompte.h"
#include "yearend/cet/qt/F_CET_Edition1447.h"
#include "yearend/cet/qt/F_CET_Etablissement.h"
#include "yearend/cet/qt/F_CET_Justificatif.h"
#include "yearend/cet/qt/F_CET_PlafonVAEtab.h"
#include "yearend/cet/qt/F_CET_RecupPaie.h"
#include "yearend/cet/qt/F_CFE_Detail.h"
#include "yearend/cet/qt/F_ParamCetTaxeAdd.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/taxepro/qt/F_TP_TaxePro.h"
#include "yearend/tic/qt/F_AsTIC.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/tvvi/qt/F_GestionEntite.h"

namespace kel::fermetures {
namespace {

TGroupeFenetres GroupeR9() {
  TGroupeFenetres g{"R9", "issue 231", {"yearend/corporatetax", "yearend/cet", "yearend/taxepro", "yearend/tvvi", "yearend/tic"}};
  g.Lignes = {
      {"TFormCETParam", "&Fermer", ParametresCET,
       [] {
         TFormCETParam f;
         f.ShowModal();
       },
       {{"CET_PARAM.CET_PARAM_CPT_ACPT",
         "la fermeture, quelle qu'elle soit, enregistre le compte d'acompte CVAE affiché, vide quand il est la racine du cabinet"}}},
      // The settings windows over the dossier's settings row as a dossier that used them holds it.
      {"TFormAsTICParam", nullptr, [] { Reglages("TIC_PARAM"); }, [] { TFormAsTICParam().ShowModal(); },
       {{"TIC_PARAM.TIC_PARAM_*", "« &Ok » enregistre le périmètre et le journal affichés", ParOK}}},
      {"TFormAsTVVIParam", nullptr, [] { Reglages("TVVI_PARAM"); }, [] { TFormAsTVVIParam().ShowModal(); }},
      {"TFormParamCetTaxeAdd", nullptr,
       [] {
         ParametresRevision();
         Cabinet("DELETE FROM CET_TAXE_ADD");
         Cabinet("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2023, 3)");
         Cabinet("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2024, 3.46)");
       },
       [] { Modal<TFormParamCetTaxeAdd>(); }},
      {"TFormISParamCompte", nullptr, [] { Reglages("CALCUL_IMPOT"); }, [] { Modal<TFormISParamCompte>(); }},
      {"TFormAsTIC", nullptr,
       [] {
         Reglages("TIC_PARAM");
         LigneReglages("DB_D_REVISION", "TIC_GEN");
       },
       [] { TFormAsTIC().AfficherFeuille(); }},
      {"TFormAsTVVISaisie", nullptr,
       [] {
         Reglages("TVVI_PARAM");
         LigneReglages("DB_D_REVISION", "TVVI_DECLARATION", {{"TVVI_DECL_ANNEE", 2024}});
         LigneReglages("DB_D_REVISION", "TVVI_PROVISION", {{"TVVI_PROV_ANNEE", 2024}});
       },
       [] { TFormAsTVVISaisie().AfficherFeuille(); }},
      {"TFormCET", nullptr,
       [] {
         EtablissementsCET();
         Rev("DELETE FROM CET_PARAM");
         Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD, CET_GESTION_CONTRIB_COMPLEMENTAIRE) VALUES (TRUE, FALSE)");
         Rev("DELETE FROM CET_CVAE");
         Rev("INSERT INTO CET_CVAE (CVAE_VA_N2, CVAE_CFE_N1, CVAE_REDUC_SUPP_N1, CVAE_ACOMPTE_VER_N1, CVAE_PRORATA_N1) VALUES (100, 10, 5, "
             "20, 12)");
         LigneReglages("DB_D_REVISION", "CET_PLAF_VA");
         LigneReglages("DB_D_REVISION", "CET_DEGREV_TEMP");
       },
       [] { TFormCET().ShowModal(); },
       {{"CET_ETABLISSEMENT.CET_RS_ETAB", "à chaque entrée dans le cadre CFE, l'établissement principal reprend l'identité du dossier"},
        {"CET_ETABLISSEMENT.CET_SIREN", "de même"}, {"CET_ETABLISSEMENT.CET_NIC", "de même"}, {"CET_ETABLISSEMENT.CET_NAF", "de même"},
        {"CET_ETABLISSEMENT.CET_NUM_VOIE", "de même"}, {"CET_ETABLISSEMENT.CET_NAT_VOIE", "de même"},
        {"CET_ETABLISSEMENT.CET_CPLT", "de même"}, {"CET_ETABLISSEMENT.CET_HAMEAU", "de même"},
        {"CET_ETABLISSEMENT.CET_POSTAL", "de même"}, {"CET_ETABLISSEMENT.CET_BUREAU", "de même"}}},
      // The windows that store rows, each on a dossier holding what it shows.
      {"TFormISCalcul_IS", nullptr, CalculImpot,
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       // Showing makes the computation's row and stores its bases; closing stores the result it shows with the
       // revision date, the base at rate 4 and, the revision date in the exercise, the fiscal result and the gross
       // tax: what the return and the entries read.
       {{"CALCUL_IMPOT.CALC_BASE*", "l'ouverture met à 0 la base 2 vide et range les bases des lignes 2 à 4 calculées"},
        {"CALCUL_IMPOT.CALC_DATE_REV", "la fermeture range la date de révision du calcul"},
        {"CALCUL_IMPOT.CALC_DERN_RESULTAT_FISC", "et son résultat fiscal"},
        {"EXTRA_COMPTABLE.EC_*", "la base au taux 4, le résultat fiscal et l'impôt brut, en valeurs extra-comptables créées vides "
                                 "quand elles manquent"}},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr, nullptr, ToutesSorties, true,
       {"CALCUL_IMPOT.CALC_TAUX", "CALCUL_IMPOT.CALC_TAUX2", "CALCUL_IMPOT.CALC_TAUX4"}},
      {"TFormGestionEntite", "&Fermer", TiersEtEntites, [] { TFormGestionEntite().ShowModal(); }},
      {"TFormCET_Etablissement", "&Fermer", EtablissementsCET, [] { TFormCET_Etablissement().ShowModal(); }},
      {"TFormTP_Parametrage", "&Fermer", TaxePro, [] { TFormTP_Parametrage(coTaxePro).ShowModal(); }},
      {"TFormTP_TaxePro", "&Fermer", TaxePro, [] { TFormTP_TaxePro().AfficherFeuille(coTaxePro); }},
      // Opening a group that has members asks whether to take their figures again, as the window's rules say.
      {"TFormGestSocMembres", "&Fermer", GroupeFiscal,
       [] {
         const KELValSQL& v = KELValSQLJet::Instance();
         const std::string dos = v.Texte(CodeDossierEnCours());
         const std::string cab = v.Texte(LignesRequete("SELECT CAB_CODE FROM DOSSIER WHERE DOS_CODE = " + dos, "DB_C_COMMUN").at(0));
         KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_GRP_MERE, DOS_GRP_SORTIE) VALUES (" +
                                                cab + ", 'M1', 'Fille', " + dos + ", FALSE)");
         const auto retirer = [] { KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM DOSSIER WHERE DOS_CODE = 'M1'"); };
         try {
           TFormGestSocMembres().AfficherFeuille(CodeDossierEnCours(), EncodeDate(2024, 12, 31), 2024, false);
         } catch (...) {
           retirer();
           throw;
         }
         retirer();
       },
       {},
       "Voulez-vous réactualiser les états groupes à partir des dossiers filles ?"},
      // ---- CET (local business taxes) ------------------------------------------------------------------------------
      // The CVAE instalments over a dossier whose due date of June was generated: its statement rows stay as stored
      // whatever way out, as long as nothing is generated.
      {"TFormCET_Acompte", "&Fermer",
       [] {
         ParametresCET();
         Rev("DELETE FROM CET_CVAE");
         Rev("INSERT INTO CET_CVAE (CVAE_VA_N1, CVAE_CA_N1, CVAE_CA_REF_PRO_N1, CVAE_PRORATA_N1) VALUES (100000.4567, 600000, 12, 12)");
         Rev("DELETE FROM CFE_1329");
         Rev("INSERT INTO CFE_1329 (CFE_CODE, CFE_VALEUR, CFE_TEXTE) VALUES ('15/06/2024_TOTAL', 800.4567, '')");
         Rev("INSERT INTO CFE_1329 (CFE_CODE, CFE_VALEUR, CFE_TEXTE) VALUES ('15/06/2024_DATE', NULL, '')");
       },
       [] {
         TFormCET_Acompte f;
         f.FormShow();
         ExecuterModal(f);
       }},
      // The CFE detail of the depot, its N-1 notice and paid amounts never typed: showing it stores them as 0.
      {"TFormCFE_Detail", "&Fermer",
       [] {
         EtablissementsCET();
         Rev("UPDATE CET_ETABLISSEMENT SET CET_CFE_ACOMPTE_N = 150 WHERE CET_CODE_ETAB = 'A1'");
       },
       [] {
         TFormCFE_Detail d;
         d.Positionner("A1");
         ExecuterModal(d);
       },
       {{"CET_ETABLISSEMENT.CET_CFE_ROLE_N_1", "les montants vides de l'établissement sont rangés à 0 dès l'affichage"},
        {"CET_ETABLISSEMENT.CET_CFE_ACOMPTE_N_1", "de même"},
        {"CET_ETABLISSEMENT.CET_CFE_PRORATISE_N_1", "quitter un nombre de mois range les nombres de mois des deux années affichés"},
        {"CET_ETABLISSEMENT.CET_CFE_PRORATISE_N", "de même"}}},
      // The establishments' amounts of the relief bases, as the relief frame opens them.
      // The payroll recovery's mode and the 1447 page counts: nothing stored before "&Ok".
      {"TFormCET_RecupPaie", "&Annuler", EtablissementsCET, [] { TFormCET_RecupPaie().ShowModal(); }},
      {"TFormCET_Edition1447", "&Annuler", ParametresCET,
       [] {
         TFormCET_Edition1447 d('M');
         d.FormShow();
         ExecuterModal(d);
       }},
      // The CFE reduction lines of the cap: closing always stores the lines shown, as the window's rules say.
      {"TFormCET_Justificatif", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CET_PLAF_VA");
         Rev("INSERT INTO CET_PLAF_VA (CPV_PRORATA_N, CPV_REDUC_CFE_N) VALUES (12, 'Taxe" + std::string(1, '\t') + "25,25')");
       },
       [] { TFormCET_Justificatif().AfficherFeuille("CPV_REDUC_CFE_N", "Justificatif réduction CFE 2024"); },
       {{"CET_PLAF_VA.CPV_REDUC_CFE_N", "la fermeture range les lignes affichées, quelle que soit la sortie"}}},
      // ---- Business and land taxes -----------------------------------------------------------------------------------
      {"TFormTP_DetailEtab", "&Fermer", TaxePro,
       [] {
         TFormTP_TaxePro f;
         f.Preparer(coTaxePro);
         f.Detail->ShowModal();
       }},
      // The new establishment and the payroll recovery's mode: they store nothing until "&OK" / "&Ok".
      {"TFormTP_AjoutEtablissement", "A&nnuler", TaxePro, [] { TFormTP_AjoutEtablissement(ModeTaxePro(coTaxePro)).ShowModal(); }},
      {"TFormTP_RecupPaie", "&Annuler", TaxePro, [] { TFormTP_RecupPaie().ShowModal(); }},
      // It has no closing button of its own.
      {"TFormCET_PlafonVAEtab", nullptr, EtablissementsCET, [] { TFormCET_PlafonVAEtab().AfficherFeuille(CFEdra, 0, std::string()); }, {},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr, nullptr,
       static_cast<uint8_t>(static_cast<uint8_t>(TSortie::Echap) | static_cast<uint8_t>(TSortie::BarreDeTitre))},
  };
  g.Ecartees = {
      {"TFicheEditionDetailIS", "classe de base de TFormEditionDetailISFeuille, TFormEditionDetailISFeuille2033B : elle n'est ouverte qu'à travers elles"},
      {"TFicheEditionLignesCET", "classe de base de TFormCET_EditionDegrevAct, TFormCET_EditionDegrevTemp, TFormCET_EditionPlafonVA : elle n'est ouverte qu'à travers elles"},
      {"TFicheReintegDeducIS", "classe de base de TFicheReintegDeducISFormulaire : elle n'est ouverte qu'à travers elles"},
      {"TFicheReintegDeducISFormulaire", "classe de base de TFormISReintegDeduc2033B, TFormISReintegDeduc2058A : elle n'est ouverte qu'à travers elles"},
      {"TFormISEcranSaisieLigne2033B", "classe de base de TFormISEcranSaisie330, TFormISEcranSaisie350 : elle n'est ouverte qu'à travers elles"},
      {"TFormISEcranSaisieSomme", "classe de base de TFormISEcranSaisie342, TFormISEcranSaisieWL, TFormISEcranSaisieXF : elle n'est ouverte qu'à travers elles"},
      {"TFormISResultatFiscal", "classe de base de TFormISResultatFisc2035, TFormISResultatFisc2139B, TFormISResultatFisc2151, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormIS_EcranSaisieSousCases", "classe de base de TFormIS_EcranSaisieXE, TFormIS_EcranSaisieXW : elle n'est ouverte qu'à travers elles"},
      // CET (local business taxes).
      {"TFormCET_EditionCVAE", "ne fait qu'imprimer : la récapitulation de la CVAE lit CET_CVAE et ses réglages, elle n'écrit rien"},
      {"TFormCetSelectEtabEdition", "choisit et imprime : la plage et le genre d'édition des établissements ne sont pas rangés"},
      {"TFormCET_EditionDegrevCFE_PlafVA", "ne fait qu'imprimer les montants des établissements, elle n'écrit rien"},
      {"TFormCET_EditionEtab", "ne fait qu'imprimer le récapitulatif des établissements"},
      {"TFormCET_EditionDetailEtab", "ne fait qu'imprimer le détail des établissements"},
      {"TFormCET_EditionDegrevAct", "ne fait qu'imprimer le dégrèvement pour réduction d'activité"},
      {"TFormCET_EditionDegrevTemp", "ne fait qu'imprimer le dégrèvement transitoire"},
      {"TFormCET_EditionPlafonVA", "ne fait qu'imprimer le plafonnement en fonction de la valeur ajoutée"},
      // Business and land taxes.
      {"TFormTP_ChoixEdition", "choisit et imprime : les lignes de l'édition vont dans la base temporaire seulement"},
      {"TFormEditionTaxeProfessionnelle", "ne fait qu'imprimer les lignes que la fenêtre de choix a faites"},
  };
  // Still to add, by issue 231.
  g.AAjouter = {
      "TFormContribExcep", "TFormDetailSocMembre",
      "TFormEditionDetailISFeuille", "TFormEditionDetailISFeuille2033B", "TFormEditionDetailResultatFiscal",
      "TFormEditionISCalcul_IS", "TFormEditionISRecapPreviAcompte", "TFormEditionSocMembres",
      "TFormISEcranSaisie", "TFormISEcranSaisie330", "TFormISEcranSaisie342",
      "TFormISEcranSaisie350", "TFormISEcranSaisieWL", "TFormISEcranSaisieXF", "TFormISGestionAcompte",
      "TFormISGestionBaseAcompte", "TFormISReintegDeduc2033B", "TFormISReintegDeduc2058A", "TFormISRembCreditImpot",
      "TFormISResultatFisc2035", "TFormISResultatFisc2139B", "TFormISResultatFisc2151",
      "TFormISTauxReduitCadre_II_et_III", "TFormIS_EcranSaisieXE", "TFormIS_EcranSaisieXW", "TFormLiaisonExcel",
      "TFormResultatFisc2036", "TFormSelectImmeubles",
  };
  return g;
}

const bool EnregistreR9 = EnregistrerGroupe(GroupeR9);

}  // namespace
}  // namespace kel::fermetures
