// The delivered update scripts on bases one version behind: each section brings the table or column its
// structure change added, so a firm's existing files read what the program's features read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/migration/TMiseAJourInfosModele.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"

namespace kel {
namespace {

// The VAT reconciliation tables as the layout before their update made them (the dossier's and the firm's).
std::string RapprochementTVADossierAvant() {
  std::string colonnes = "RT_CODE LONG, RT_DATE_REVISION TIMESTAMP, RT_ASSISTANT VARCHAR(50), RT_COL_DED VARCHAR(50), "
                         "RT_DEB_FIN FLOAT, RT_SIGNE VARCHAR(50), RT_TYPE_RAPP VARCHAR(50)";
  for (int i = 1; i <= 20; ++i) colonnes += ", RT_TX" + std::to_string(i) + " VARCHAR(50)";
  return "DROP TABLE RAPPROCHEMENT_TVA; CREATE TABLE RAPPROCHEMENT_TVA (" + colonnes + ");";
}
const char* const RapprochementTVACabinetAvant =
    "DROP TABLE RAPPROCHEMENT_TVA; CREATE TABLE RAPPROCHEMENT_TVA (RT_CODE LONG, RT_ASSISTANT VARCHAR(50), "
    "RT_COL_DED VARCHAR(50), RT_DEB_FIN FLOAT, RT_SIGNE VARCHAR(50), RT_TYPE_RAPP VARCHAR(50));";

// The leasing layout before the year-end accounts of the parameter tables, the journals and the passenger-vehicle
// data: what a base made from today's structure at an older version drops first.
std::string ComptesCreditBailAvant() {
  std::string sql;
  for (const char* c : {"CCA", "FOUR_NON_PARV", "TVA_DEDUCT", "TVA_NON_PARV"})
    sql += std::string("ALTER TABLE CB_PARAM_COMPTE DROP COLUMN CBP_") + c + "; ALTER TABLE LOC_FI_PARAM_COMPTE DROP COLUMN LFP_" + c + "; ";
  return sql;
}
std::string CreditBailDossierAvant() {
  return ComptesCreditBailAvant() + "DROP TABLE CB_PARAM_ECR; DROP TABLE LOC_FI_PARAM_ECR; DROP TABLE CB_VEHICULE_TOURISME; ";
}
// The stocks' detail lines, the dossier's cash-control type and TEC_PARAM's modality index, as a base made at an
// older version from today's structure drops them.
// The salary tax's quarterly and monthly slice-2 bounds, the same in the firm's and the dossier's TS_PARAM.
const char* const AvantTranches2TS =
    "ALTER TABLE TS_PARAM DROP COLUMN TS_PARAM_TRANCHE_2_TRIM; ALTER TABLE TS_PARAM DROP COLUMN TS_PARAM_TRANCHE_2_MENS; ";
// The compensatory-rest provision's global rates in the dossier's RTTCOMP_CPT.
const char* const AvantTauxRTT = "ALTER TABLE RTTCOMP_CPT DROP COLUMN RTTCOMP_TAUX_CS; ALTER TABLE RTTCOMP_CPT DROP COLUMN RTTCOMP_TAUX_CF; ";
// The continuing-training rates of the three years and the N-1 and N+1 abatement and payment-mode columns, the
// same in the firm's and the dossier's FC_PARAM; the dossier's solidarity and training tables with them.
std::string AvantTauxFormationContinue() {
  std::string sql;
  for (const char* c : {"FCP_TX_N", "FCP_CIF_N", "FCP_TX_TVA_N"})
    for (const char* s : {"_1", "", "P1"}) sql += std::string("ALTER TABLE FC_PARAM DROP COLUMN ") + c + s + "; ";
  for (const char* c : {"FCP_ABAT_N", "FCP_LIB_N"})
    for (const char* s : {"_1", "P1"}) sql += std::string("ALTER TABLE FC_PARAM DROP COLUMN ") + c + s + "; ";
  return sql;
}
std::string DossierAvantContributions() {
  return "DROP TABLE CONTRIB_SOC_SOLID; DROP TABLE FORMATION_CONTINUE; " + AvantTauxFormationContinue();
}
// The establishments' month counts as texts and no table of form 1332, as a dossier base had them before.
const char* const DossierAvantMoisEtablissements =
    "DROP TABLE CFE_1332; ALTER TABLE CET_ETABLISSEMENT DROP COLUMN CET_CFE_PRORATISE_N; "
    "ALTER TABLE CET_ETABLISSEMENT DROP COLUMN CET_CFE_PRORATISE_N_1; "
    "ALTER TABLE CET_ETABLISSEMENT ADD COLUMN CET_CFE_PRORATISE_N VARCHAR(50); "
    "ALTER TABLE CET_ETABLISSEMENT ADD COLUMN CET_CFE_PRORATISE_N_1 VARCHAR(50); ";
// The levies' rates in TA_PARAM and PEC_PARAM, the same in the firm's and the dossier's base.
std::string AvantTauxTaxes() {
  std::string sql;
  for (const char* s : {"_1", "", "P1"}) {
    for (const char* c : {"TAP_TX_DEP_N", "TAP_TX_EXECP_N"}) sql += std::string("ALTER TABLE TA_PARAM DROP COLUMN ") + c + s + "; ";
    for (const char* c : {"PEC_TX19_N", "PEC_TX89_N"}) sql += std::string("ALTER TABLE PEC_PARAM DROP COLUMN ") + c + s + "; ";
  }
  return sql;
}
// The dossier's apprenticeship-tax and construction-effort tables and rates (TGAP_CERFA keeps its wider codes: the
// step widens them again without harm).
std::string DossierAvantTaxes() {
  return "DROP TABLE TAXE_APPRENTISSAGE; DROP TABLE EFFORT_CONSTRUCTION; DROP TABLE PEC_TAUX; " + AvantTauxTaxes();
}
// The firm's non-hazardous waste tariffs and rates.
std::string CabinetAvantTaxes() { return "DROP TABLE PARAM_TARIF_TGAP_DND; " + AvantTauxTaxes(); }
// The fees return detail rows' origin, nature, date, label and index, in the dossier's revision base only.
const char* const AvantDetailDAS2 =
    "DROP INDEX DAS2_DETAIL_CODE_COM; ALTER TABLE DAS2_DETAIL DROP COLUMN TIER_COM; ALTER TABLE DAS2_DETAIL DROP COLUMN DAS2_D_NAT; "
    "ALTER TABLE DAS2_DETAIL DROP COLUMN DAS2_D_DATE; ALTER TABLE DAS2_DETAIL DROP COLUMN DAS2_D_LIB; ";
// What came after the slice-2 bounds: the contributions' step of each base.
std::string DossierAvantTranches2TS() {
  return AvantTranches2TS + std::string(AvantTauxRTT) + DossierAvantContributions() + DossierAvantMoisEtablissements +
         DossierAvantTaxes() + AvantDetailDAS2;
}
std::string CabinetAvantTranches2TS() { return AvantTranches2TS + AvantTauxFormationContinue() + CabinetAvantTaxes(); }
std::string DossierAvantStocks() {
  // The salary tax's slice-2 bounds and what followed them came after.
  return std::string("DROP TABLE STOCK_DETAIL; DROP TABLE CTRL_CAISSE_PARAM; DROP INDEX TEC_PARAM_ModaliteMethode; ") + DossierAvantTranches2TS();
}
// The vehicle register before the goods vehicles' columns, the tariffs before their air and suspension columns and
// the WLTP index: what a base made at an older version from today's structure drops first.
std::string DossierAvantMarchandisesTVTS() {
  std::string sql;
  for (const char* c : {"TVTS_ESSIEUX", "TVTS_POIDS", "TVTS_SYS_SUSP_PNEU", "TVTS_RAIL_ROUTE", "TVTS_DATE_PREMIER_FRANCE",
                        "TVTS_EST_PERIODE_USAGE"})
    sql += std::string("ALTER TABLE TVTS DROP COLUMN ") + c + "; ";
  // The stocks' detail lines, the cash-control type and the work-in-progress settings' index came after.
  return sql + DossierAvantStocks();
}
std::string CabinetAvantTarifsTVTS() {
  std::string sql = "DROP INDEX PARAM_TARIF_WLTP_WLTP_MILTAUX; ";
  for (int n = 2; n <= 4; ++n)
    for (const char* e : {"E", "D"}) sql += "ALTER TABLE PARAM_TARIF_TVTS DROP COLUMN TARIF_BAR4_" + std::to_string(n) + e + "; ";
  for (int n = 2; n <= 12; ++n) sql += "ALTER TABLE PARAM_TARIF_TVTS DROP COLUMN TARIF_BAR5_" + std::to_string(n) + "S; ";
  // The passenger vehicles' exemption reasons came after the tariffs.
  sql += "DROP TABLE MOTIF_EXONERATION_TOURISME; ";
  // The firm's cash-control type came after them.
  sql += "DROP TABLE CTRL_CAISSE_PARAM; ";
  // The salary tax's slice-2 bounds came after it.
  return sql + CabinetAvantTranches2TS();
}

class ScriptsStructures : public TEspaceMiseAJour {
protected:
  // The version the delivered script of the base declares, which an update brings a base to.
  static int VersionLivree(const std::string& Nom) {
    return LireVersionDeclaree(std::string(KEL_STRUCTURES_DIR) + "/DB_" + Nom + ".ver", NomScriptMAJ(Nom));
  }
  // The version before the delivered script's section that holds Texte: a base of the layout that section
  // changes.
  static int VersionAvantSection(const std::string& Nom, const std::string& Texte) {
    std::ifstream script(std::string(KEL_STRUCTURES_DIR) + "/DB_" + Nom + ".ver");
    int section = 0;
    for (std::string ligne; std::getline(script, ligne);) {
      if (!ligne.empty() && ligne[0] == '#') section = std::atoi(ligne.c_str() + 1);
      if (ligne.find(Texte) != std::string::npos) return section - 1;
    }
    ADD_FAILURE() << Texte << " absent du script de " << Nom;
    return 0;
  }
  // What a base made at version Avant from today's structure drops first of the steps after the next one: the
  // tables and columns those steps add (steps that only retype a column run again on today's layout).
  static std::string EtapesApres(const std::string& Nom, int Avant) {
    struct TEtape {
      const char* Base;
      const char* Marque;
      std::string Defaire;
    };
    const TEtape etapes[] = {
        {"D_REVISION", "RTTCOMP_TAUX_CS", AvantTauxRTT},
        {"D_REVISION", "FCP_TX_TVA_NP1", DossierAvantContributions()},
        {"C_REVISION", "FCP_TX_TVA_NP1", AvantTauxFormationContinue()},
        {"D_REVISION", "CREATE TABLE CFE_1332", DossierAvantMoisEtablissements},
        {"D_REVISION", "CREATE TABLE TAXE_APPRENTISSAGE", DossierAvantTaxes()},
        {"C_REVISION", "CREATE TABLE PARAM_TARIF_TGAP_DND", CabinetAvantTaxes()},
        {"D_REVISION", "ALTER TABLE DAS2_DETAIL ADD COLUMN TIER_COM", AvantDetailDAS2},
    };
    std::string sql;
    for (const TEtape& e : etapes)
      if (Nom == e.Base && VersionAvantSection(Nom, e.Marque) > Avant) sql += e.Defaire;
    return sql;
  }
  // A base at Version from today's structure, less what later sections add and no earlier test knows of: the
  // financial-charges add-back's store (FRAISFI) of the dossier's revision base, the accrued bank charges'
  // settings (AGIOS_PARAM) of both revision bases, the interest's maximum rates (ICC_TAUXDEDMAX) of the firm's and
  // their reference (ICC_TAUXDED_REF) of the booklet's common base, the key of the firm's instalment rows.
  std::string CreerBase(const std::string& Nom, int Version) {
    const std::string fichier = TEspaceMiseAJour::CreerBase(Nom, Version);
    if (Nom == "D_REVISION" && Version <= VersionAvantSection(Nom, "CREATE TABLE FRAISFI")) SQLFichier(fichier, "DROP TABLE FRAISFI");
    if ((Nom == "D_REVISION" || Nom == "C_REVISION") && Version <= VersionAvantSection(Nom, "CREATE TABLE AGIOS_PARAM"))
      SQLFichier(fichier, "DROP TABLE AGIOS_PARAM");
    // The corporate-tax computation's bases, options and accounts of CALCUL_IMPOT, in both revision bases.
    if ((Nom == "D_REVISION" || Nom == "C_REVISION") && Version <= VersionAvantSection(Nom, "ADD COLUMN CALC_ABAT"))
      SQLFichier(fichier, AvantColonnesCalculImpot());
    // The firm's flat-tax tariff.
    if (Nom == "C_REVISION" && Version <= VersionAvantSection(Nom, "ADD COLUMN TARIF_IFA1")) {
      std::string sql;
      for (int i = 1; i <= 8; ++i) sql += "ALTER TABLE CALCUL_IMPOT DROP COLUMN TARIF_IFA" + std::to_string(i) + "; ";
      SQLFichier(fichier, sql);
    }
    if (Nom == "C_REVISION" && Version <= VersionAvantSection(Nom, "CREATE TABLE ICC_TAUXDEDMAX"))
      SQLFichier(fichier, "DROP TABLE ICC_TAUXDEDMAX");
    if (Nom == "C_PLAQVR" && Version <= VersionAvantSection(Nom, "CREATE TABLE ICC_TAUXDED_REF"))
      SQLFichier(fichier, "DROP TABLE ICC_TAUXDED_REF");
    // The farming deductions' savings tables and ceilings, in both revision bases.
    if (Nom == "D_REVISION" && Version <= VersionAvantSection(Nom, "CREATE TABLE DEP "))
      SQLFichier(fichier, "DROP TABLE DEP; DROP TABLE DEP_INFO; DROP TABLE DPI_DPA_PARAM");
    if (Nom == "C_REVISION" && Version <= VersionAvantSection(Nom, "CREATE TABLE DPI_DPA_PARAM"))
      SQLFichier(fichier, "DROP TABLE DPI_DPA_PARAM");
    // The declarations and provisions of the tax on the market value of buildings.
    if (Nom == "D_REVISION" && Version <= VersionAvantSection(Nom, "CREATE TABLE TVVI_DECLARATION"))
      SQLFichier(fichier, "DROP TABLE TVVI_DECLARATION;DROP TABLE TVVI_PROVISION");
    // The cells of the business tax forms.
    if (Nom == "D_REVISION" && Version <= VersionAvantSection(Nom, "CREATE TABLE TP_BDX"))
      SQLFichier(fichier, "DROP TABLE TP_BDX");
    // The loans' annual-file flag, and the keys of the consumption-tax declarations and business-tax establishments.
    if (Nom == "D_REVISION" && Version <= VersionAvantSection(Nom, "EMPRUNT ADD COLUMN DOC_INCLUS_DA"))
      SQLFichier(fichier, "ALTER TABLE EMPRUNT DROP COLUMN DOC_INCLUS_DA");
    if (Nom == "D_REVISION" && Version <= VersionAvantSection(Nom, "EXE=TFusionnerDoublonsTIC_GEN"))
      SQLFichier(fichier, "DROP INDEX TIC_GEN_ANNEE_MOIS; DROP INDEX TAXE_PRO_ETA_TYPE");
    // The archived analytic lines before their key: a code column nothing filled.
    if (Nom == "D_COMPTA" && Version <= VersionAvantSection(Nom, "HISTO_ANALYTIQUE ALTER COLUMN HANA_CODE"))
      SQLFichier(fichier, "ALTER TABLE HISTO_ANALYTIQUE RENAME TO AVANT_CLE; CREATE TABLE HISTO_ANALYTIQUE (HANA_CODE VARCHAR(20) COLLATE "
                          "NOCASE, HANA_CRE_ORG FLOAT, HANA_CRE_PIV FLOAT, HANA_DEB_ORG FLOAT, HANA_DEB_PIV FLOAT, HANA_N1 VARCHAR(50) "
                          "COLLATE NOCASE, HANA_N2 VARCHAR(50) COLLATE NOCASE, HANA_N3 VARCHAR(50) COLLATE NOCASE, HANA_QTE FLOAT, "
                          "HANA_QTE2 FLOAT DEFAULT 0, HLE_CODE LONG); DROP TABLE AVANT_CLE");
    // The collaborators' level.
    if (Nom == "C_COMMUN" && Version <= VersionAvantSection(Nom, "COLLABORATEUR ADD COLUMN COL_NIV"))
      SQLFichier(fichier, "ALTER TABLE COLLABORATEUR DROP COLUMN COL_NIV");
    // The group members' columns the web copy had before the dossier.
    if (Nom == "D_COMPTA" && Version <= VersionAvantSection(Nom, "LSM_CREDIT_IMPOT_PV_2058CG"))
      SQLFichier(fichier, AvantColonnesMembresDuGroupe());
    // The corporate-tax instalment rows of the firm, without their key.
    if (Nom == "C_COMPTA" && Version <= VersionAvantSection(Nom, "MODULE_DECLARATIF_ACOMPTE_IS ADD CONSTRAINT PrimaryKey"))
      SQLFichier(fichier, "ALTER TABLE MODULE_DECLARATIF_ACOMPTE_IS RENAME TO AVANT_CLE; CREATE TABLE MODULE_DECLARATIF_ACOMPTE_IS "
                          "AS SELECT * FROM AVANT_CLE; DROP TABLE AVANT_CLE");
    // The recipients' model documents of the firm.
    if (Nom == "C_COMPTA" && Version <= VersionAvantSection(Nom, "ADD COLUMN DN_MODEL"))
      SQLFichier(fichier, "ALTER TABLE DESTINATAIRE_NOTE DROP COLUMN DN_MODEL");
    return fichier;
  }
  static std::string AvantColonnesCalculImpot() {
    std::string sql;
    for (const char* c : {"CALC_ABAT", "CALC_BASE1", "CALC_BASE3", "CALC_BASE4", "CALC_DATE_REV", "CALC_DERN_RESULTAT_FISC", "CALC_EXO_CS",
                          "CPT_IS", "CPT_SUPP_IS", "CPT_IMP_BEN", "CPT_CONTRIB_EXCEP_TM", "CPT_CRED_FORM_DIR", "CPT_CRED_IMP_FAM",
                          "CPT_CRED_IMP_RECH", "CPT_CRED_ART", "CPT_CRED_INV_CORSE", "CPT_REDUC_MEC", "CPT_CRED_COMP_EMP", "CPT_REP_ARR_DEF"})
      sql += std::string("ALTER TABLE CALCUL_IMPOT DROP COLUMN ") + c + "; ";
    return sql;
  }
  static const std::vector<std::string>& ColonnesMembresDuGroupe() {
    static const std::vector<std::string> colonnes = {
        "LSM_CREDIT_IMPOT_PV_2058CG", "LSM_AUTRES_CREDITS_2058CG", "LSM_AUTRES_CREDITS_NAT_2058CG", "LSM_AVOIRS_FISCAUX_2058CG",
        "LSM_DUE_N", "LSM_IMPUTABLE_NM1", "LSM_IMPUTABLE_NM2", "LSM_IMPUTABLE_NM3", "LSM_DEDUIT_IS_NM1", "LSM_DEDUIT_IS_NM2",
        "LSM_DEDUIT_IS_NM3", "LSM_DATE_SORTIE_2058IFA", "LSM_COL1_2902", "LSM_COL2_2902", "LSM_COL3_2902", "LSM_COL4_2902",
        "LSM_COL5_2902"};
    return colonnes;
  }
  static std::string AvantColonnesMembresDuGroupe() {
    std::string sql;
    for (const std::string& c : ColonnesMembresDuGroupe()) sql += "ALTER TABLE LISTE_SOCIETE_MEMBRE DROP COLUMN " + c + "; ";
    return sql;
  }
  // The delivered update script of the base, written into the Base folder.
  void EcrireScriptLivre(const std::string& Nom) {
    std::ifstream script(std::string(KEL_STRUCTURES_DIR) + "/DB_" + Nom + ".ver");
    std::stringstream texte;
    texte << script.rdbuf();
    EcrireScript(Nom, texte.str());
  }
  // The base made from the program's structure file, brought back to version 1 by Retour, then updated by
  // the delivered script.
  std::string MettreAJourDepuisVersion1(const std::string& Nom, const std::string& Retour) {
    EcrireStructure(Nom);
    EcrireScriptLivre(Nom);
    const std::string fichier = CreerBase(Nom, 1);
    SQLFichier(fichier, Retour);
    MettreAJour(Nom, 1);
    return fichier;
  }
};

TEST_F(ScriptsStructures, TableDesTraductions) {
  const std::string f = MettreAJourDepuisVersion1(
      "C_COMMUN", "DROP TABLE LANGUES; INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_JOUR_ECHEANCE_TVA) VALUES "
                  "('1', 'D1', 0), ('1', 'D2', 15)");
  EXPECT_EQ(Version(f), VersionLivree("C_COMMUN"));
  // The former default is no due day: unset, so that the day of the VAT returns can fill it.
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(DOS_JOUR_ECHEANCE_TVA, 'nul') FROM DOSSIER ORDER BY DOS_CODE"), "nul|15");
  EXPECT_EQ(SQLFichier(f, "SELECT name FROM pragma_table_info('LANGUES') ORDER BY cid"),
            "LAN_CONTEXTE|LAN_LIB_FR|LAN_LIB_L1|LAN_LIB_L2");
}

// A commons base of the layout before the mail templates: the table comes as a new base has it; a second run
// of the step leaves it and its rows as they are.
TEST_F(ScriptsStructures, ModelesDeMail) {
  EcrireStructure("C_COMMUN", {{"LETTRE_MAIL", ""}});
  const int precedente = VersionAvantSection("C_COMMUN", "CREATE TABLE LETTRE_MAIL");
  EXPECT_EQ(precedente, 6);
  const std::string f = CreerBase("C_COMMUN", precedente);
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'LETTRE_MAIL'"), "0");
  EcrireScriptLivre("C_COMMUN");
  MettreAJour("C_COMMUN", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_COMMUN"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMMUN"), neuve);
  const std::string colonnes = "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM "
                               "pragma_table_info('LETTRE_MAIL') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  EXPECT_NE(SQLFichier(f, colonnes).find("LM_TEXTE"), std::string::npos) << SQLFichier(f, colonnes);
  SQLFichier(f, "INSERT INTO LETTRE_MAIL (FONC_CODE, CAB_CODE, LM_OBJET, LM_TEXTE) VALUES ('CEDI', '1', 'Liasse', 'Envoyée')");
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (6)");
  MettreAJour("C_COMMUN", precedente);
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  EXPECT_EQ(SQLFichier(f, "SELECT FONC_CODE || ':' || LM_OBJET || ':' || LM_TEXTE FROM LETTRE_MAIL"), "CEDI:Liasse:Envoyée");
}

// The dossier parameters added since version 1, as the delivered structure declares them.
const char* const ParametresDossierAjoutes[] = {"PAR_ORI_AFF",        "PAR_GESTION_MULTI_HT", "PAR_NOTES_SYNTHESE_AUTO",
                                                "PAR_BLOC_REV_SUSPENS", "PAR_DOS_PAIE",        "PAR_WS_CPT_UTIL",
                                                "PAR_WS_ASPONE_UTIL",   "PAR_CTRL_CPT",         "PAR_CPT_VALIDATION",
                                                "PAR_POS_DEB_CRE",      "PAR_SAISIE_LIBELLE_KELFACT", "PAR_CONTR_DATE",
                                                "PAR_REP_AUTO",         "PAR_CONTR_JNL"};
const char* const ParametresCabinetAjoutes[] = {"CAB_NOTES_SYNTHESE_AUTO", "CAB_BLOC_REV_SUSPENS", "CAB_CTRL_CPT",
                                                "ARBOGED_ID_AC", "ARBOGED_CH_AC", "ARBOGED_ID_VE", "ARBOGED_CH_VE",
                                                "CAB_BLOQ_VAL_ECR", "ARBOGED_ID_SAUVE", "ARBOGED_CH_SAUVE",
                                                "CAB_ADD_DA_CPT", "CAB_NUM_FACT", "CAB_POS_DEB_CRE", "CAB_PAR_SAISIE0",
                                                "CAB_PAR_SAISIE1", "CAB_PAR_SAISIE2", "CAB_PAR_SAISIE3", "CAB_PAR_SAISIE4",
                                                "CAB_PAR_SAISIE5"};
// The firm-row columns of the accounting parameters window, added after the entry forms' settings.
const char* const ParametresCabinetFenetre[] = {"CAB_EMAIL_EDIREQUETE", "CAB_EMAIL_EDIPART", "CAB_EMAIL_EDIOGA",
                                                "CAB_AFF_TAB_BORD",     "CAB_AFF_DATE_EDITION", "CAB_BLOCAGE_EDI",
                                                "CAB_JNL_AN_BLOQ",      "CAB_BLOQ_ED_DEF",  "CAB_ORIENT_INVENTAIRE",
                                                "ARBOGED_ID_FEC",       "ARBOGED_CH_FEC"};

std::string SupprimerColonnes(const std::string& Table, const auto& Colonnes) {
  std::string sql;
  for (const char* c : Colonnes) sql += "ALTER TABLE " + Table + " DROP COLUMN " + c + ";";
  return sql;
}

TEST_F(ScriptsStructures, AssistantsToujoursAffichesEtReglagesDuDossier) {
  const std::string f =
      MettreAJourDepuisVersion1("D_COMPTA", SupprimerColonnes("PARAMETRE_COMPTA", ParametresDossierAjoutes));
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  TFichierBrut brut(f);
  for (const char* c : ParametresDossierAjoutes)
    EXPECT_EQ(brut.SQL(std::string("SELECT COUNT(*) FROM pragma_table_info('PARAMETRE_COMPTA') WHERE name = '") + c + "'"),
              "1")
        << c;
}

// The booklet bases of the layout before the controls: the delivered one gets its controls and chains, a
// firm's own base its statements and controls, both the groupings' no-conversion flag, the rows they held kept.
TEST_F(ScriptsStructures, ControlesEtatsEtEnchainementsDesPlaquettes) {
  const auto colonnes = [](const std::string& Fichier, const std::string& Table) {
    return SQLFichier(Fichier, "SELECT name || ':' || pk FROM pragma_table_info('" + Table + "') ORDER BY name");
  };
  EcrireStructure("C_PLAQVR");
  EcrireScriptLivre("C_PLAQVR");
  const int avantControles = VersionAvantSection("C_PLAQVR", "CREATE TABLE CONTROLE");
  const std::string livree = CreerBase("C_PLAQVR", avantControles);
  SQLFichier(livree, "DROP TABLE EDI_RF2; DROP TABLE EDI_RF3; DROP TABLE EDI_RF4; DROP TABLE EDI_RF5; DROP TABLE EDI_TI1; DROP TABLE EDI_TI2; "
                     "DROP TABLE EDI_TI3; DROP TABLE EDI_TCO; DROP TABLE EDI_CDP; DROP TABLE EDI_RFC; "
                     "DROP TABLE CONTROLE; DROP TABLE ENCHAINEMENT; DROP TABLE ZONE_TDFC_NEGATIF; ALTER TABLE REGROUPEMENT DROP COLUMN "
                     "REG_NON_CONVERT; ALTER TABLE REGROUPEMENT DROP COLUMN REG_REPRISE; "
                     "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('CA', 'F[70...]')");
  MettreAJour("C_PLAQVR", avantControles);
  EXPECT_EQ(Version(livree), VersionLivree("C_PLAQVR"));
  EXPECT_EQ(colonnes(livree, "CONTROLE"), "CON_BLOQ:0|CON_CODE:1|CON_EXPR:0|CON_MSG:0");
  EXPECT_EQ(colonnes(livree, "ENCHAINEMENT"), "ENC_CODE:1|ENC_LIB:0");
  EXPECT_EQ(SQLFichier(livree, "SELECT REG_CODE || ':' || REG_FORMULE || ':' || REG_NON_CONVERT FROM REGROUPEMENT"),
            "CA:F[70...]:0");

  // Every firm's own base ("C_PLAQ<radical>") runs the one script of the personal structure.
  EcrireStructure("C_PLAQPERS");
  EcrireScriptLivre("C_PLAQ");
  const std::string fichier = Chemin("dossiers/1 D1/C_PLAQCAB2.MDB");
  CreerBaseDepuisStructureCopieEnVersion(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), fichier, 1);
  SQLFichier(fichier, "DROP TABLE ETAT; DROP TABLE CONTROLE; ALTER TABLE REGROUPEMENT DROP COLUMN REG_NON_CONVERT;"
                      "ALTER TABLE REGROUPEMENT DROP COLUMN REG_REPRISE; INSERT INTO REGROUPEMENT (REG_CODE) VALUES ('RES');"
                      "INSERT INTO ENCHAINEMENT (ENC_CODE) VALUES ('E1')");
  MettreAJour("C_PLAQCAB2", 1);
  EXPECT_EQ(Version(fichier), VersionLivree("C_PLAQ"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(colonnes(fichier, "CONTROLE"), "CON_BLOQ:0|CON_CODE:1|CON_EXPR:0|CON_MSG:0");
  EXPECT_EQ(colonnes(fichier, "ETAT"), colonnes(livree, "ETAT"));
  EXPECT_EQ(SQLFichier(fichier, "SELECT REG_CODE || ':' || REG_NON_CONVERT FROM REGROUPEMENT"), "RES:0");
  EXPECT_EQ(SQLFichier(fichier, "SELECT ENC_CODE FROM ENCHAINEMENT"), "E1");
  SQLFichier(fichier, "INSERT INTO ETAT (ETA_CODE) VALUES ('2050')");
  EXPECT_EQ(SQLFichier(fichier, "SELECT ETA_DETAIL || ETA_MIL || ETA_EDI FROM ETAT"), "000");
  EXPECT_ANY_THROW(SQLFichier(fichier, "INSERT INTO ETAT (ETA_CODE) VALUES ('2050')"));
}

// The delivered booklet base of the layout before the negative zones of the tax package: the table comes with
// its two-part key, as a new base has it, and the rows already there are kept.
TEST_F(ScriptsStructures, ZonesNegativesDeLaLiasse) {
  EcrireStructure("C_PLAQVR");
  EcrireScriptLivre("C_PLAQVR");
  const int avant = VersionAvantSection("C_PLAQVR", "CREATE TABLE ZONE_TDFC_NEGATIF");
  const std::string f = CreerBase("C_PLAQVR", avant);
  SQLFichier(f, "DROP TABLE EDI_RF2; DROP TABLE EDI_RF3; DROP TABLE EDI_RF4; DROP TABLE EDI_RF5; DROP TABLE EDI_TI1; DROP TABLE EDI_TI2; "
                "DROP TABLE EDI_TI3; DROP TABLE EDI_TCO; DROP TABLE EDI_CDP; DROP TABLE EDI_RFC; DROP TABLE ZONE_TDFC_NEGATIF; INSERT INTO REGROUPEMENT (REG_CODE) VALUES ('CA')");
  MettreAJour("C_PLAQVR", avant);
  EXPECT_EQ(Version(f), VersionLivree("C_PLAQVR"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_PLAQVR"), neuve);
  const std::string colonnes = "SELECT name || ':' || pk FROM pragma_table_info('ZONE_TDFC_NEGATIF') ORDER BY name";
  EXPECT_EQ(SQLFichier(f, colonnes), "PT_CODE_TDFC:2|PT_ETAT_TDFC:1");
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  SQLFichier(f, "INSERT INTO ZONE_TDFC_NEGATIF (PT_ETAT_TDFC, PT_CODE_TDFC) VALUES ('2033B', 'HN')");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO ZONE_TDFC_NEGATIF (PT_ETAT_TDFC, PT_CODE_TDFC) VALUES ('2033B', 'HN')"));
  EXPECT_EQ(SQLFichier(f, "SELECT REG_CODE FROM REGROUPEMENT"), "CA");
}

// The delivered booklet base of the layout before the code lists of the buildings and of the birth places: the
// tables come as a new base has them, the natures and deductions keyed on their code, and the rows already there
// are kept; a second run over the tables already there keeps their rows and reaches the current version.
TEST_F(ScriptsStructures, ListesDesImmeublesEtDesLieuxDeNaissance) {
  EcrireStructure("C_PLAQVR");
  EcrireScriptLivre("C_PLAQVR");
  const int avant = VersionAvantSection("C_PLAQVR", "CREATE TABLE EDI_RF2");
  EXPECT_EQ(avant, 5);
  const std::string f = CreerBase("C_PLAQVR", avant);
  // Name, type and key of each column, in name order.
  const auto colonnes = [](const std::string& Fichier, const std::string& Table) {
    return SQLFichier(Fichier, "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM pragma_table_info('" +
                                   Table + "') ORDER BY name)");
  };
  const char* const tables[] = {"EDI_RF2", "EDI_RF3", "EDI_RF4", "EDI_RF5", "EDI_TI1", "EDI_TI2", "EDI_TI3", "EDI_TCO", "EDI_CDP"};
  for (const char* t : tables) SQLFichier(f, std::string("DROP TABLE ") + t);
  SQLFichier(f, "DROP TABLE EDI_RFC");
  SQLFichier(f, "INSERT INTO EDI_TITRE (EDI_CODE, EDI_LIB) VALUES ('M', 'Monsieur')");
  MettreAJour("C_PLAQVR", avant);
  EXPECT_EQ(Version(f), VersionLivree("C_PLAQVR"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_PLAQVR"), neuve);
  for (const char* t : tables) EXPECT_EQ(colonnes(f, t), colonnes(neuve, t)) << t;
  EXPECT_EQ(colonnes(f, "EDI_RF2"), "EDI_CODE VARCHAR(20) 1, EDI_LIB VARCHAR(100) 0");
  SQLFichier(f, "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('U', 'Urbain')");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('U', 'Autre')"));
  EXPECT_EQ(SQLFichier(f, "SELECT EDI_CODE || ':' || EDI_LIB FROM EDI_TITRE"), "M:Monsieur");
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (5)");
  MettreAJour("C_PLAQVR", avant);
  EXPECT_EQ(Version(f), VersionLivree("C_PLAQVR"));
  EXPECT_EQ(SQLFichier(f, "SELECT EDI_CODE || ':' || EDI_LIB FROM EDI_RF2"), "U:Urbain");
}

// The delivered booklet base of the layout before the result categories of the 2072 partners: the table comes as a
// new base has it, keyed on its code; a second run keeps its rows.
TEST_F(ScriptsStructures, CategoriesDeResultatDesAssocies) {
  EcrireStructure("C_PLAQVR");
  EcrireScriptLivre("C_PLAQVR");
  const int avant = VersionAvantSection("C_PLAQVR", "CREATE TABLE EDI_RFC");
  const std::string f = CreerBase("C_PLAQVR", avant);
  SQLFichier(f, "DROP TABLE EDI_RFC");
  MettreAJour("C_PLAQVR", avant);
  EXPECT_EQ(Version(f), VersionLivree("C_PLAQVR"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string colonnes = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM pragma_table_info('EDI_RFC') ORDER BY name)";
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_PLAQVR"), neuve);
  EXPECT_EQ(SQLFichier(f, colonnes), "EDI_CODE VARCHAR(20) 1, EDI_LIB VARCHAR(100) 0");
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  SQLFichier(f, "INSERT INTO EDI_RFC (EDI_CODE, EDI_LIB) VALUES ('3', 'BA')");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO EDI_RFC (EDI_CODE, EDI_LIB) VALUES ('3', 'BIC')"));
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(avant) + ")");
  MettreAJour("C_PLAQVR", avant);
  EXPECT_EQ(Version(f), VersionLivree("C_PLAQVR"));
  EXPECT_EQ(SQLFichier(f, "SELECT EDI_CODE || ':' || EDI_LIB FROM EDI_RFC"), "3:BA");
}

// The booklet bases of the layout before the groupings' carry-over flag: the delivered one and a firm's own
// one get the column, unset on the rows they held and on new ones; a second run of the step over a base that
// has it keeps every row's flag and leaves the base at the current version.
TEST_F(ScriptsStructures, RepriseDesRegroupementsDesPlaquettes) {
  for (const auto& [script, structure, nom] : {std::tuple<std::string, std::string, std::string>{"C_PLAQVR", "C_PLAQVR", "C_PLAQVR"},
                                               {"C_PLAQ", "C_PLAQPERS", "C_PLAQCAB2"}}) {
    SCOPED_TRACE(nom);
    EcrireStructure(structure);
    EcrireScriptLivre(script);
    const int avant = VersionAvantSection(script, "REG_REPRISE BIT");
    const std::string fichier = Chemin("dossiers/1 D1/" + nom + ".MDB");
    CreerBaseDepuisStructureCopieEnVersion(Chemin("prog/Base/DB_" + structure + ".STRUCT"), fichier, avant);
    SQLFichier(fichier, "ALTER TABLE REGROUPEMENT DROP COLUMN REG_REPRISE; INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT, "
                        "REG_NON_CONVERT) VALUES ('CA', 'EC_CA', 1)");
    const std::string lignes = "SELECT REG_CODE || ':' || IFNULL(REG_STAT, '-') || ':' || REG_NON_CONVERT || ':' || "
                               "IFNULL(REG_REPRISE, 'nul') FROM REGROUPEMENT ORDER BY REG_CODE";
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(fichier), VersionLivree(script));
    EXPECT_EQ(SQLFichier(fichier, lignes), "CA:EC_CA:1:0");
    SQLFichier(fichier, "UPDATE REGROUPEMENT SET REG_REPRISE = 1; INSERT INTO REGROUPEMENT (REG_CODE, REG_NON_CONVERT) "
                        "VALUES ('RES', 0)");
    EXPECT_EQ(SQLFichier(fichier, lignes), "CA:EC_CA:1:1|RES:-:0:0");

    SQLFichier(fichier, "UPDATE VERSION SET VER_NUM = " + std::to_string(avant));
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(fichier), VersionLivree(script));
    EXPECT_EQ(SQLFichier(fichier, lignes), "CA:EC_CA:1:1|RES:-:0:0");
  }
}

// A base of the layout before the model information took long lines: a selection line longer than 50
// characters read and written back by a renaming keeps its whole text once the script has run.
TEST_F(ScriptsStructures, LignesDeModeleLonguesGardeesEntieres) {
  EcrireStructure("D_COMPTA", {{"INFOS_MODELE;IM_INFO;", "INFOS_MODELE;IM_INFO;VARCHAR;50;O;N;"}});
  const std::string f = CreerBase("D_COMPTA", 2);
  EcrireScriptLivre("D_COMPTA");
  const std::string libelle(260, 'L');
  const std::string ligne = "SELECTION=AGB_RES;" + libelle + "é;-1;-1;0;;Vrai;;;Vrai";
  ASSERT_GE(ligne.size(), 300u);
  SQLFichier(f, "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (1, 1, '" + ligne + "')");
  SQLFichier(f, SupprimerColonnes("PARAMETRE_COMPTA", std::vector<const char*>(std::begin(ParametresDossierAjoutes) + 1,
                                                                             std::end(ParametresDossierAjoutes))));
  MettreAJour("D_COMPTA", 2);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('INFOS_MODELE') WHERE name = 'IM_INFO'"),
            "MEMO TEXT");
  {
    TKELDataBase base;
    base.SetDatabaseName("DB_MAJ_D_COMPTA");
    InitBDD(&base, f, false);
    TMiseAJourInfosModele().ChangerCodeEtatInfosModele(base);
    base.Close();
  }
  EXPECT_EQ(SQLFichier(f, "SELECT IM_INFO FROM INFOS_MODELE ORDER BY IM_CODE"),
            "SELECTION=BA_CR1;" + libelle + "é;-1;-1;0;;Vrai;;;Vrai|SELECTION=BA_CR2;" + libelle + "é;-1;-1;0;;Vrai;;;Vrai");
}

TEST_F(ScriptsStructures, InfosModeleEtNoeudsGEDDuCabinet) {
  const std::string f = MettreAJourDepuisVersion1(
      "C_COMPTA", "DROP TABLE INFOS_MODELE; DROP TABLE EDI2561;" + SupprimerColonnes("CABINET_PARAMETRE", ParametresCabinetAjoutes) +
                      "INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES ('1')");
  EXPECT_EQ(Version(f), VersionLivree("C_COMPTA"));
  // A firm's existing row gets no document-store node.
  EXPECT_EQ(SQLFichier(f, "SELECT ARBOGED_ID_AC || ',' || ARBOGED_ID_VE || ',' || IFNULL(CAB_CTRL_CPT, 'null') FROM CABINET_PARAMETRE"),
            "-1,-1,null");
  EXPECT_EQ(SQLFichier(f, "SELECT ARBOGED_ID_SAUVE || ',' || IFNULL(ARBOGED_CH_SAUVE, 'null') || ',' || "
                          "IFNULL(CAB_BLOQ_VAL_ECR, 'null') || ',' || IFNULL(CAB_ADD_DA_CPT, 'null') FROM CABINET_PARAMETRE"),
            "-1,null,null,null");
  EXPECT_EQ(SQLFichier(f, "SELECT name || ':' || type || ':' || pk FROM pragma_table_info('INFOS_MODELE') ORDER BY cid"),
            "IM_CODE:LONG:1|IM_INFO:MEMO TEXT:0|MOD_CODE:LONG:0");
}

// A firm's commons of the layout before the recognition keywords: the table comes with its one row per kind
// and keyword.
TEST_F(ScriptsStructures, MotsDeLaReconnaissanceDesFactures) {
  const std::string f = MettreAJourDepuisVersion1("C_COMPTA", "DROP TABLE ROXA; DROP TABLE EDI2561");
  EXPECT_EQ(Version(f), VersionLivree("C_COMPTA"));
  EXPECT_EQ(SQLFichier(f, "SELECT name FROM pragma_table_info('ROXA') ORDER BY cid"), "RO_TYPE|RO_VALEUR");
  SQLFichier(f, "INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('TTC', 'Net à payer')");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('TTC', 'Net à payer')"));
}

// The firm tables whose code the widening of the firm code reaches: the 2561 generations of the accounting
// commons, the payroll settings and sender contacts of the payroll commons.
TEST_F(ScriptsStructures, TablesDuCodeCabinet) {
  const std::string compta = MettreAJourDepuisVersion1("C_COMPTA", "DROP TABLE EDI2561");
  EXPECT_EQ(Version(compta), VersionLivree("C_COMPTA"));
  EXPECT_EQ(SQLFichier(compta, "SELECT name FROM pragma_table_info('EDI2561') ORDER BY cid"), "CAB_CODE|DOS_CODE|EDI2561_GEN");
  const std::string paie = MettreAJourDepuisVersion1("C_PAIE", "DROP TABLE CABINET_PARAMETRE; DROP TABLE CONTACT_EMETTEUR");
  EXPECT_EQ(Version(paie), VersionLivree("C_PAIE"));
  for (const char* table : {"EDI2561", "CREATE TABLE CABINET_PARAMETRE", "CONTACT_EMETTEUR", "ALTER COLUMN"})
    EXPECT_EQ(Rapport().find(table), std::string::npos) << Rapport();
  SQLFichier(paie, "INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES ('1'); INSERT INTO CONTACT_EMETTEUR VALUES ('1')");
  EXPECT_ANY_THROW(SQLFichier(paie, "INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES ('1')"));
}

// The revision commons of the layout whose new-chart flags were texts: the flags become Booleans holding
// what they said, the loans' account a text keeping its number, and the new columns and table come.
TEST_F(ScriptsStructures, DrapeauxDuNouveauPlanEnBooleens) {
  EcrireStructure("C_REVISION", {{"VMP_PARAM;VP_UTIL_NPC;", "VMP_PARAM;VP_UTIL_NPC;VARCHAR;50;O;N;"},
                                 {"EMPRUNT_PARAM_COMPTE;EPC_EMP_ETAB_CREDIT;", "EMPRUNT_PARAM_COMPTE;EPC_EMP_ETAB_CREDIT;FLOAT;0;O;N;"}});
  EcrireScriptLivre("C_REVISION");
  const std::string f = CreerBase("C_REVISION", 1);
  SQLFichier(f, ComptesCreditBailAvant() + CabinetAvantTarifsTVTS() + RapprochementTVACabinetAvant +
                    "DROP TABLE SUB_PARAM_COMPTE; ALTER TABLE RTTCOMP_CPT DROP COLUMN RTTCOMP_TAUX_CS;"
                "ALTER TABLE RTTCOMP_CPT DROP COLUMN RTTCOMP_TAUX_CF;"
                "INSERT INTO VMP_PARAM (VP_UTIL_NPC, VP_PROVISION) VALUES ('-1', 'N'), ('0', 'C');"
                "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_EMP_ETAB_CREDIT) VALUES (164), (16400000001)");
  MettreAJour("C_REVISION", 1);
  EXPECT_EQ(Version(f), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(name || ':' || pk, '|') FROM pragma_table_info('MOTIF_EXONERATION_TOURISME')"),
            "MET_ID:1|MET_LIBELLE:0");
  TFichierBrut brut(f);
  EXPECT_EQ(brut.SQL("SELECT VP_PROVISION FROM VMP_PARAM WHERE VP_UTIL_NPC <> 0"), "N");
  EXPECT_EQ(brut.SQL("SELECT type FROM pragma_table_info('VMP_PARAM') WHERE name = 'VP_UTIL_NPC'"), "BIT");
  EXPECT_EQ(brut.SQL("SELECT EPC_EMP_ETAB_CREDIT || '/' || typeof(EPC_EMP_ETAB_CREDIT) FROM EMPRUNT_PARAM_COMPTE"),
            "164/text|16400000001/text");
  EXPECT_EQ(brut.SQL("SELECT name FROM pragma_table_info('SUB_PARAM_COMPTE') ORDER BY name"),
            "SPC_QUOTE_PART|SPC_SUB_INSCRITE|SPC_UTIL_NPC");
}

// A dossier whose fixed-asset setting was an integer column: once updated it keeps the "O" the setting
// window writes, and the value it held before is still there.
TEST_F(ScriptsStructures, CreationAutomatiqueDesImmobilisationsEnTexte) {
  EcrireStructure("D_COMPTA", {{"PARAMETRE_COMPTA;PAR_NIVO_GENAUTO_IMMO;", "PARAMETRE_COMPTA;PAR_NIVO_GENAUTO_IMMO;INTEGER;0;O;N;"}});
  const std::string f = CreerBase("D_COMPTA", 4);
  EcrireScriptLivre("D_COMPTA");
  SQLFichier(f, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_NIVO_GENAUTO_IMMO) VALUES (1, 0)");
  MettreAJour("D_COMPTA", 4);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  TFichierBrut brut(f);
  EXPECT_EQ(brut.SQL("SELECT PAR_NIVO_GENAUTO_IMMO FROM PARAMETRE_COMPTA"), "0");
  brut.SQL("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = 'O'");
  EXPECT_EQ(brut.SQL("SELECT PAR_NIVO_GENAUTO_IMMO || ':' || typeof(PAR_NIVO_GENAUTO_IMMO) FROM PARAMETRE_COMPTA"), "O:text");
}

// A dossier of the layout before the tiles and the long notes: the notes typed as short texts and the client
// note as a flag. Once updated, a note of any length is kept whole and the flags left no note behind.
TEST_F(ScriptsStructures, TuilesEtNotesDesComptesEnTexteLong) {
  std::vector<std::pair<std::string, std::string>> ancien = {
      {"COMPTE;CPT_NOTE_CLIENT_FINAL;", "COMPTE;CPT_NOTE_CLIENT_FINAL;BOOLEAN;0;O;O;FAUX"},
      {"COMPTE;CPT_NOTA_NP1;", "COMPTE;CPT_NOTA_NP1;VARCHAR;50;O;N;"},
      {"NOTES_COMPTE;NC_NOTE;", "NOTES_COMPTE;NC_NOTE;VARCHAR;50;O;N;"},
      {"ARCHIVAGE_NOTES;AN_N9;", "ARCHIVAGE_NOTES;AN_N9;VARCHAR;50;O;N;"}};
  EcrireStructure("D_COMPTA", ancien);
  const std::string f = CreerBase("D_COMPTA", 5);
  SQLFichier(f, "DROP TABLE TUILE; INSERT INTO COMPTE (CPT_CODE, CPT_NOTE_CLIENT_FINAL) VALUES ('401', 0), ('411', -1)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", 5);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(SQLFichier(f, "SELECT name FROM pragma_table_info('TUILE') ORDER BY cid"), "TUI_CODE|TUI_NOM_ACTION|TUI_ORDRE");
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(type) FROM pragma_table_info('COMPTE') WHERE name IN "
                          "('CPT_NOTE_CLIENT_FINAL', 'CPT_NOTA_NP1', 'CPT_CALCUL_NP1')"),
            "MEMO TEXT,MEMO TEXT,MEMO TEXT");
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(CPT_NOTE_CLIENT_FINAL, 'null') FROM COMPTE ORDER BY CPT_CODE"), "null|null");
  const std::string longue(300, 'n');
  SQLFichier(f, "INSERT INTO NOTES_COMPTE (NC_CODE, NC_NOTE) VALUES (1, '" + longue + "');"
                "INSERT INTO ARCHIVAGE_NOTES (CPT_CODE, AN_N9) VALUES ('401', '" + longue + "')");
  TKELDataBase base;
  base.SetDatabaseName("DB_MAJ_D_COMPTA");
  InitBDD(&base, f, false);
  EXPECT_EQ(KELBdd::CreerRequete(base, "SELECT NC_NOTE FROM NOTES_COMPTE")->FieldByName("NC_NOTE").AsString(), longue);
  EXPECT_EQ(KELBdd::CreerRequete(base, "SELECT AN_N9 FROM ARCHIVAGE_NOTES")->FieldByName("AN_N9").AsString(), longue);
  base.Close();
}

// The payroll year, the firm's accounting commons and the revision base of the layout before their new tables
// and columns.
TEST_F(ScriptsStructures, TablesDesTuilesDesAdherentsEtDuRapprochementTVA) {
  const std::string paie = MettreAJourDepuisVersion1("D_PAIE", "DROP TABLE TUILE");
  EXPECT_EQ(Version(paie), VersionLivree("D_PAIE"));
  EXPECT_EQ(SQLFichier(paie, "SELECT name FROM pragma_table_info('TUILE') ORDER BY cid"), "TUI_CODE|TUI_NOM_ACTION|TUI_ORDRE");
  const std::string cabinet = MettreAJourDepuisVersion1("C_COMPTA", "DROP TABLE LISTE_DOSSIER; DROP TABLE ROXA; DROP TABLE EDI2561");
  EXPECT_EQ(Version(cabinet), VersionLivree("C_COMPTA"));
  EXPECT_EQ(SQLFichier(cabinet, "SELECT name FROM pragma_table_info('LISTE_DOSSIER') ORDER BY cid"),
            "CAB_CODE|DEST_CODE|DOS_CODE|LD_NUM_ADHERENT");
  const std::string revision = MettreAJourDepuisVersion1(
      "D_REVISION", "DROP TABLE RAPPROCHEMENT_TVA_OLD; DROP TABLE DAS2_DETAIL; ALTER TABLE DEBLOCAGE DROP COLUMN "
                    "EMP_NUMERO; ALTER TABLE REMBOURSEMENT DROP COLUMN EMP_NUMERO; ALTER TABLE SUSPENSION DROP "
                    "COLUMN EMP_NUMERO");
  EXPECT_EQ(Version(revision), VersionLivree("D_REVISION"));
  TFichierBrut brut(revision);
  EXPECT_EQ(brut.SQL("SELECT COUNT(*) FROM pragma_table_info('RAPPROCHEMENT_TVA_OLD')"), "25");
  EXPECT_EQ(brut.SQL("SELECT name FROM pragma_table_info('DAS2_DETAIL') ORDER BY cid"),
            "DAS2_D_MT|HLE_CODE|LE_CODE|TIER_CODE|TIER_COM|DAS2_D_NAT|DAS2_D_DATE|DAS2_D_LIB");
  // The loan each drawdown, early repayment and suspension belongs to.
  for (const char* table : {"DEBLOCAGE", "REMBOURSEMENT", "SUSPENSION"})
    EXPECT_EQ(brut.SQL(std::string("SELECT type FROM pragma_table_info('") + table + "') WHERE name = 'EMP_NUMERO'"),
              "VARCHAR(40)")
        << table;
}

// A dossier of the layout whose entry hash columns held 50 characters: once updated, both take the 66
// characters of a hash (the version and the SHA-256 digest).
TEST_F(ScriptsStructures, HachagesDesEcrituresEntiers) {
  EcrireStructure("D_COMPTA", {{"ECRITURE;ECR_HACHAGE;", "ECRITURE;ECR_HACHAGE;VARCHAR;50;O;N;"},
                               {"HISTO_ECRITURE;HE_HACHAGE;", "HISTO_ECRITURE;HE_HACHAGE;VARCHAR;50;O;N;"}});
  const std::string f = CreerBase("D_COMPTA", 5);
  EcrireScriptLivre("D_COMPTA");
  const std::string typeAvant =
      SQLFichier(f, "SELECT type FROM pragma_table_info('ECRITURE') WHERE name = 'ECR_HACHAGE'");
  MettreAJour("D_COMPTA", 5);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  TFichierBrut brut(f);
  for (const auto& [table, colonne] : {std::pair{"ECRITURE", "ECR_HACHAGE"}, std::pair{"HISTO_ECRITURE", "HE_HACHAGE"}})
    EXPECT_EQ(brut.SQL(std::string("SELECT type FROM pragma_table_info('") + table + "') WHERE name = '" + colonne + "'"),
              "VARCHAR(136)")
        << colonne << " (avant : " << typeAvant << ")";
}

// A dossier of the layout before the reviewer's reconciliation comments: the table comes, keyed by function
// code and revision date.
TEST_F(ScriptsStructures, CommentairesDeRapprochement) {
  const std::string f = MettreAJourDepuisVersion1(
      "D_COMPTA", "DROP TABLE COMMENTAIRE_RAPP;" + SupprimerColonnes("PARAMETRE_COMPTA", ParametresDossierAjoutes));
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  TFichierBrut brut(f);
  EXPECT_EQ(brut.SQL("SELECT name || ':' || pk FROM pragma_table_info('COMMENTAIRE_RAPP') ORDER BY cid"),
            "CR_CODE_FCT:1|CR_DATE_REV:2|CR_COMMENTAIRE:0");
  brut.SQL("INSERT INTO COMMENTAIRE_RAPP (CR_CODE_FCT, CR_DATE_REV, CR_COMMENTAIRE) VALUES ('RFAR', '2024-06-30', 'x')");
  EXPECT_ANY_THROW(brut.SQL("INSERT INTO COMMENTAIRE_RAPP (CR_CODE_FCT, CR_DATE_REV) VALUES ('RFAR', '2024-06-30')"));
}

// A dossier of the layout before its own generic interfaces: the table comes, keyed by code.
TEST_F(ScriptsStructures, InterfacesGeneriquesDuDossier) {
  const std::string f = MettreAJourDepuisVersion1("D_COMPTA", "DROP TABLE INTERFACE");
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  TFichierBrut brut(f);
  EXPECT_EQ(brut.SQL("SELECT name FROM pragma_table_info('INTERFACE') WHERE pk = 1"), "INT_CODE");
  brut.SQL("INSERT INTO INTERFACE (INT_CODE, IB_CODE, IE_CODE) VALUES ('X', 0, 1)");
  EXPECT_EQ(brut.SQL("SELECT INT_RAZ_FICHIERS || ',' || IE_CODE FROM INTERFACE"), "0,1");
  EXPECT_ANY_THROW(brut.SQL("INSERT INTO INTERFACE (INT_CODE) VALUES ('X')"));
}

// Generic interface layouts of the form before their prefixes, debit codes, header, qualifier, ignored
// characters and break options (in the firm's settings and in a dossier): the columns come, and the date
// masks, once date columns, hold their text.
TEST_F(ScriptsStructures, ColonnesDesInterfacesGeneriques) {
  const char* const balance[] = {"IB_AUX_CLI_RADICAL", "IB_AUX_FOUR_RADICAL", "IB_CAR_IGNORE", "IB_DC_N_VAL",
                                 "IB_DC_NM1_VAL", "IB_DC_NM2_VAL", "IB_DC_NP1_VAL", "IB_ENTETE", "IB_SEP_TXT"};
  const char* const ecriture[] = {"IE_AUX_CLI_RADICAL", "IE_AUX_FOUR_RADICAL", "IE_ENTETE", "IE_TRI",
                                  "IE_RUPTURE_PIECE", "IE_RUPTURE_SOLD_ZERO"};
  for (const auto& [nom, version] : {std::pair{"C_COMPTA", 6}, std::pair{"D_COMPTA", 9}}) {
    EcrireStructure(nom, {{"INTERFACE_ECRITURE;IE_FORMAT_DATE;", "INTERFACE_ECRITURE;IE_FORMAT_DATE;TIMESTAMP;0;O;N;"},
                          {"INTERFACE_ECRITURE;IE_FORMAT_DATE_ECH;", "INTERFACE_ECRITURE;IE_FORMAT_DATE_ECH;TIMESTAMP;0;O;N;"}});
    const std::string f = CreerBase(nom, version);
    SQLFichier(f, SupprimerColonnes("INTERFACE_BALANCE", balance) + SupprimerColonnes("INTERFACE_ECRITURE", ecriture));
    EcrireScriptLivre(nom);
    MettreAJour(nom, version);
    EXPECT_EQ(Version(f), VersionLivree(nom)) << nom;
    TFichierBrut brut(f);
    EXPECT_EQ(brut.SQL("SELECT COUNT(*) FROM pragma_table_info('INTERFACE_BALANCE') WHERE name IN ('IB_AUX_CLI_RADICAL', "
                       "'IB_AUX_FOUR_RADICAL', 'IB_CAR_IGNORE', 'IB_DC_N_VAL', 'IB_DC_NM1_VAL', 'IB_DC_NM2_VAL', "
                       "'IB_DC_NP1_VAL', 'IB_ENTETE', 'IB_SEP_TXT')"),
              "9") << nom;
    brut.SQL("INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_FORMAT_DATE, IE_TRI, IE_RUPTURE_PIECE) VALUES (1, 'JJ/MM/AAAA', 1, 0)");
    EXPECT_EQ(brut.SQL("SELECT IE_FORMAT_DATE || ',' || IE_TRI || ',' || IE_RUPTURE_PIECE || ',' || "
                       "IFNULL(IE_ENTETE, 'nul') FROM INTERFACE_ECRITURE"),
              "JJ/MM/AAAA,1,0,nul") << nom;
  }
}

// A dossier of the layout before the annual-file flag of the accounts' documents: the column comes, unset.
TEST_F(ScriptsStructures, DocumentsDesComptesDansLeDossierAnnuel) {
  const std::string f = MettreAJourDepuisVersion1(
      "D_COMPTA", "ALTER TABLE DOCUMENT_COMPTE DROP COLUMN DOC_INCLUS_DA;"
                  "INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID) VALUES ('401000', 7);" +
                      SupprimerColonnes("PARAMETRE_COMPTA", ParametresDossierAjoutes));
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(SQLFichier(f, "SELECT DAA_ID || ',' || IFNULL(DOC_INCLUS_DA, 'null') FROM DOCUMENT_COMPTE"), "7,null");
}

// The review notes: a firm's recipient notes of the layout that held 50 characters become long texts, the
// firm gets the table of what feeds each recipient, and a dossier its own recipient notes for N, N+1 and the
// nine past exercises.
TEST_F(ScriptsStructures, NotesDesDestinatairesDeLaRevision) {
  EcrireStructure("C_COMPTA", {{"DESTINATAIRE_NOTE;DN_N;", "DESTINATAIRE_NOTE;DN_N;VARCHAR;50;O;N;"},
                               {"DESTINATAIRE_NOTE;DN_NP1;", "DESTINATAIRE_NOTE;DN_NP1;VARCHAR;50;O;N;"}});
  const std::string cabinet = CreerBase("C_COMPTA", 6);
  SQLFichier(cabinet, "DROP TABLE ALIMENTATION_DESTINATAIRE_NOTE; INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('BQ', 'court')");
  EcrireScriptLivre("C_COMPTA");
  MettreAJour("C_COMPTA", 6);
  EXPECT_EQ(Version(cabinet), VersionLivree("C_COMPTA"));
  EXPECT_EQ(SQLFichier(cabinet, "SELECT group_concat(type) FROM pragma_table_info('DESTINATAIRE_NOTE') WHERE name IN ('DN_N', 'DN_NP1')"),
            "MEMO TEXT,MEMO TEXT");
  EXPECT_EQ(SQLFichier(cabinet, "SELECT DN_N FROM DESTINATAIRE_NOTE"), "court");
  EXPECT_EQ(SQLFichier(cabinet, "SELECT name || ':' || pk FROM pragma_table_info('ALIMENTATION_DESTINATAIRE_NOTE') ORDER BY cid"),
            "DN_CODE:1|CN_CODE:2|ADN_SUS:0|ADN_SUS_TER:0|ADN_PER:0|ADN_PER_TER:0|ADN_AUCUN:0|ADN_CYCLE:0");

  const std::string dossier = MettreAJourDepuisVersion1("D_COMPTA", "DROP TABLE DESTINATAIRE_NOTE");
  EXPECT_EQ(Version(dossier), VersionLivree("D_COMPTA"));
  TFichierBrut brut(dossier);
  EXPECT_EQ(brut.SQL("SELECT group_concat(name || ':' || type || ':' || pk, ',') FROM pragma_table_info('DESTINATAIRE_NOTE')"),
            "DN_CODE:VARCHAR(20):1,DN_N:MEMO TEXT:0,DN_NP1:MEMO TEXT:0,DN_NM1:MEMO TEXT:0,DN_NM2:MEMO TEXT:0,DN_NM3:MEMO TEXT:0,DN_NM4:MEMO TEXT:0,"
            "DN_NM5:MEMO TEXT:0,DN_NM6:MEMO TEXT:0,DN_NM7:MEMO TEXT:0,DN_NM8:MEMO TEXT:0,DN_NM9:MEMO TEXT:0");
  const std::string longue(300, 'n');
  brut.SQL("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_NM9) VALUES ('BQ', '" + longue + "')");
  EXPECT_EQ(brut.SQL("SELECT DN_NM9 FROM DESTINATAIRE_NOTE"), longue);
}

// A revision base of the layout whose question documents had no key: once updated, the rows it held are all
// there, numbered, the table has the layout of a new base, and a new link takes the next number. A second
// run of the section over it loses nothing.
TEST_F(ScriptsStructures, DocumentsDesQuestionsNumerotesSansPerte) {
  EcrireStructure("D_REVISION");
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  const std::string f = CreerBase("D_REVISION", 2);
  SQLFichier(f, "DROP TABLE DOCUMENT_QUESTION;"
                "CREATE TABLE DOCUMENT_QUESTION (DQUE_DATE TIMESTAMP, DQUE_LIB VARCHAR(100) COLLATE NOCASE, GR_CODE LONG);"
                "INSERT INTO DOCUMENT_QUESTION VALUES (45657, 'Bilan', 12), (45657, 'Relevé', 12), (45291, 'Contrat', 40)");
  EcrireScriptLivre("D_REVISION");
  const std::string lignes = "SELECT DQUE_CODE || ':' || GR_CODE || ':' || DQUE_LIB || ':' || DQUE_DATE || ':' || "
                             "IFNULL(DAA_ID, '-') || ':' || IFNULL(ARBOGED_CH, '-') || ':' || IFNULL(DOC_INCLUS_DA, '-') "
                             "FROM DOCUMENT_QUESTION ORDER BY DQUE_CODE";
  MettreAJour("D_REVISION", 2);
  EXPECT_EQ(Version(f), VersionLivree("D_REVISION"));
  EXPECT_EQ(SQLFichier(f, lignes), "1:12:Bilan:45657:-:-:-|2:12:Relevé:45657:-:-:-|3:40:Contrat:45291:-:-:-");
  const std::string forme = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                            "(SELECT * FROM pragma_table_info('DOCUMENT_QUESTION') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'kel_%'"), "0");

  SQLFichier(f, "UPDATE VERSION SET VER_NUM = 2");
  MettreAJour("D_REVISION", 2);
  EXPECT_EQ(Version(f), VersionLivree("D_REVISION"));
  TFichierBrut brut(f);
  EXPECT_EQ(brut.SQL(lignes), "1:12:Bilan:45657:-:-:-|2:12:Relevé:45657:-:-:-|3:40:Contrat:45291:-:-:-");
  brut.SQL("INSERT INTO DOCUMENT_QUESTION (GR_CODE, DAA_ID, DOC_INCLUS_DA) VALUES (40, 7, -1)");
  EXPECT_EQ(brut.SQL("SELECT DQUE_CODE || ':' || IFNULL(DAA_ID, '-') FROM DOCUMENT_QUESTION WHERE GR_CODE = 40 ORDER BY DQUE_CODE"),
            "3:-|4:7");
}

// A dossier and its web copy of the layout before the publication of bank statements to the client: the
// published lines get their dates, amounts, notes, operation codes and documents, and the statements' bank
// identities their table, keyed by a number the base gives.
TEST_F(ScriptsStructures, PublicationDesRelevesBancaires) {
  const char* const colonnes[] = {"KEL_CRE", "KEL_DATE", "KEL_DEB", "KEL_LIBCPLT", "KEL_LI_CODE", "KEL_LI_GED",
                                  "KEL_LI_OPE", "KEL_NOTE"};
  for (const char* nom : {"D_COMPTA", "D_IVOLTA"}) {
    // The web copy's lines also carry the account the client allocated them to, and its split rows their line.
    const bool web = std::string(nom) == "D_IVOLTA";
    const char* const compte[] = {"KEL_CPT"};
    const std::string f =
        MettreAJourDepuisVersion1(nom, "DROP TABLE KEL_BANQUE_RELEVE;" + SupprimerColonnes("KEL_BANQUE_INFO", colonnes) +
                                           (web ? SupprimerColonnes("KEL_BANQUE_INFO", compte) +
                                                      "ALTER TABLE KEL_BANQUE_VENTILE DROP COLUMN KEL_LI_CODE;"
                                                : std::string()));
    EXPECT_EQ(Version(f), VersionLivree(nom)) << nom;
    TFichierBrut brut(f);
    EXPECT_EQ(brut.SQL("SELECT COUNT(*) FROM pragma_table_info('KEL_BANQUE_INFO') WHERE name = 'KEL_CPT' AND type "
                       "= 'VARCHAR(13)'"),
              web ? "1" : "0");
    EXPECT_EQ(brut.SQL("SELECT COUNT(*) FROM pragma_table_info('KEL_BANQUE_VENTILE') WHERE name = 'KEL_LI_CODE'"),
              web ? "1" : "0");
    EXPECT_EQ(brut.SQL("SELECT group_concat(name || ':' || type, ',') FROM (SELECT name, type FROM "
                       "pragma_table_info('KEL_BANQUE_INFO') WHERE name NOT IN ('KEL_CODE', 'KEL_CPT', 'KEL_LIB', "
                       "'KEL_PIECE', 'KEL_VENTILE') ORDER BY name)"),
              "KEL_CRE:DOUBLE,KEL_DATE:DATETIME,KEL_DEB:DOUBLE,KEL_LIBCPLT:VARCHAR(250),KEL_LI_CODE:LONG,"
              "KEL_LI_GED:VARCHAR(32),KEL_LI_OPE:VARCHAR(2),KEL_NOTE:VARCHAR(250)")
        << nom;
    brut.SQL("INSERT INTO KEL_BANQUE_INFO (KEL_CODE, KEL_LIB) VALUES (31, 'x')");
    EXPECT_EQ(brut.SQL("SELECT KEL_CRE || ',' || KEL_DEB FROM KEL_BANQUE_INFO"), "0.0,0.0") << nom;
    brut.SQL("INSERT INTO KEL_BANQUE_RELEVE (KEL_CODE, BQR_ETAB) VALUES (31, '30004'), (32, '30003')");
    EXPECT_EQ(brut.SQL("SELECT group_concat(BQR_CODE || ':' || KEL_CODE || ':' || BQR_ETAB, ',') FROM KEL_BANQUE_RELEVE"),
              "1:31:30004,2:32:30003")
        << nom;
    EXPECT_EQ(brut.SQL("SELECT name FROM pragma_table_info('KEL_BANQUE_RELEVE') WHERE pk = 1"), "BQR_CODE") << nom;
  }
}

// A dossier of the layout before the synchronised generator's due dates: ECHEANCE gets the columns of the
// temporary code and the run number, 0 for the due dates already there.
TEST_F(ScriptsStructures, CodesTemporairesDesEcheances) {
  const char* const colonnes[] = {"ECH_CODE_TEMP", "ECH_THREADID"};
  const std::string f = MettreAJourDepuisVersion1(
      "D_COMPTA", "INSERT INTO ECHEANCE (LE_CODE) VALUES (5);" + SupprimerColonnes("ECHEANCE", colonnes));
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(ECH_CODE_TEMP, 'null') || ',' || IFNULL(ECH_THREADID, 'null') FROM ECHEANCE"),
            "0,0");
}

// The firm's filing log of the layout whose report levels were numbers and whose period and year were texts
// (in the accounting commons and its web copy): once updated the levels keep their letters, the period reads
// as a date and the year as a number, and a period that is no date is still there as it was.
TEST_F(ScriptsStructures, JournalDesEnvoisEDIAuxTypesDuSuivi) {
  for (const char* nom : {"C_COMPTA", "C_IVOLTA"}) {
    EcrireStructure(nom, {{"GEN_EDI_TDFC;GET_NIVEAU_ACC;", "GEN_EDI_TDFC;GET_NIVEAU_ACC;INTEGER;0;O;N;"},
                          {"GEN_EDI_TDFC;GET_NIVEAU_ACS;", "GEN_EDI_TDFC;GET_NIVEAU_ACS;INTEGER;0;O;N;"},
                          {"GEN_EDI_TDFC;GET_PERIODE;", "GEN_EDI_TDFC;GET_PERIODE;VARCHAR;50;O;N;"},
                          {"GEN_EDI_TDFC;GET_MILLESIME;", "GEN_EDI_TDFC;GET_MILLESIME;VARCHAR;50;O;N;"}});
    const int precedente = VersionAvantSection(nom, "ALTER COLUMN GET_NIVEAU_ACC");
    const std::string f = CreerBase(nom, precedente);
    SQLFichier(f, "INSERT INTO GEN_EDI_TDFC (GET_NUM, GET_NIVEAU_ACC, GET_NIVEAU_ACS, GET_PERIODE, GET_MILLESIME) VALUES "
                  "('N1', 'A', 'T', '31/12/2024', '2024'), ('N2', NULL, 'P', 'pas une date', '')");
    EcrireScriptLivre(nom);
    MettreAJour(nom, precedente);
    EXPECT_EQ(Version(f), VersionLivree(nom)) << nom;
    EXPECT_EQ(Rapport().find("GEN_EDI_TDFC"), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(f, "SELECT group_concat(name || ':' || type, ',') FROM (SELECT name, type FROM "
                            "pragma_table_info('GEN_EDI_TDFC') WHERE name IN ('GET_NIVEAU_ACC', 'GET_NIVEAU_ACS', "
                            "'GET_PERIODE', 'GET_MILLESIME') ORDER BY name)"),
              "GET_MILLESIME:LONG,GET_NIVEAU_ACC:VARCHAR(1),GET_NIVEAU_ACS:VARCHAR(1),GET_PERIODE:DATETIME")
        << nom;
    EXPECT_EQ(SQLFichier(f, "SELECT GET_NUM || ':' || IFNULL(GET_NIVEAU_ACC, '-') || GET_NIVEAU_ACS || ':' || GET_PERIODE "
                            "|| ':' || GET_MILLESIME FROM GEN_EDI_TDFC ORDER BY GET_NUM"),
              "N1:AT:31/12/2024:2024|N2:-P:pas une date:")
        << nom;
    TKELDataBase base;
    base.SetDatabaseName("DB_MAJ_" + std::string(nom));
    InitBDD(&base, f, false);
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(base, "SELECT GET_NIVEAU_ACC, GET_PERIODE, GET_MILLESIME FROM GEN_EDI_TDFC WHERE GET_NUM = 'N1'");
    EXPECT_EQ(q->FieldByName("GET_NIVEAU_ACC").AsString(), "A") << nom;
    EXPECT_EQ(q->FieldByName("GET_PERIODE").AsDateTime(), EncodeDate(2024, 12, 31)) << nom;
    EXPECT_EQ(q->FieldByName("GET_MILLESIME").AsInteger(), 2024) << nom;
    q.reset();
    base.Close();
  }
}

// The firm's filing log keyed on the origin number: once updated its rows are numbered by the base, so that a
// file sent to two recipients keeps a row for each; the rows already there stay, report texts longer than the
// former 50 characters fit, and the payroll commons gets a log of the same layout.
TEST_F(ScriptsStructures, JournalDesEnvoisEDIUneLigneParDestinataire) {
  EcrireStructure("C_COMPTA", {{"GEN_EDI_TDFC;GET_CODE;", "GEN_EDI_TDFC;GET_CODE;VARCHAR;20;O;N;"},
                               {"GEN_EDI_TDFC;GET_CRM_PAS;", ""},
                               {"GEN_EDI_TDFC;GET_TAUX_PAS_IMPORTE;", ""},
                               {"GEN_EDI_TDFC;GET_MOTIF_CR;", "GEN_EDI_TDFC;GET_MOTIF_CR;VARCHAR;50;O;N;"},
                               {"GEN_EDI_TDFC;PrimaryKey;", "GEN_EDI_TDFC;PrimaryKey;P;GET_NUM;A"},
                               {"GEN_EDI_TDFC;GET_NUM;I;", ""}});
  const int precedente = VersionAvantSection("C_COMPTA", "KEL_COPIE_GEN_EDI_TDFC");
  const std::string f = CreerBase("C_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO GEN_EDI_TDFC (GET_CODE, GET_NUM, CAB_CODE, GET_IDENT_DEST, GET_NIVEAU_ACS) VALUES "
                "('x', 'INF1', '1', 'DGI', 'A'), ('y', 'INF2', '1', 'OGA/12345678200010', NULL)");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO GEN_EDI_TDFC (GET_NUM, GET_IDENT_DEST) VALUES ('INF1', 'OGA/1')"));
  EcrireScriptLivre("C_COMPTA");
  MettreAJour("C_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_COMPTA"));
  EXPECT_EQ(Rapport().find("GEN_EDI_TDFC"), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(GET_NUM || ':' || GET_IDENT_DEST || ':' || IFNULL(GET_NIVEAU_ACS, '-') || ':' "
                          "|| GET_TAUX_PAS_IMPORTE, ',') FROM (SELECT * FROM GEN_EDI_TDFC ORDER BY GET_NUM)"),
            "INF1:DGI:A:0,INF2:OGA/12345678200010:-:0");
  const std::string long_(300, 'm');
  SQLFichier(f, "INSERT INTO GEN_EDI_TDFC (GET_NUM, GET_IDENT_DEST, GET_MOTIF_CR, GET_CRM_PAS) VALUES ('INF1', 'OGA/1', '" +
                    long_ + "', 'a;b')");
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) || ':' || COUNT(DISTINCT GET_CODE) || ':' || MAX(length(GET_MOTIF_CR)) FROM "
                          "GEN_EDI_TDFC"),
            "3:3:300");
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%KEL_COPIE%'"), "0");
  const std::string paie = MettreAJourDepuisVersion1("C_PAIE", "DROP TABLE GEN_EDI_TDFC");
  EXPECT_EQ(Version(paie), VersionLivree("C_PAIE"));
  SQLFichier(paie, "INSERT INTO GEN_EDI_TDFC (GET_NUM, GET_IDENT_DEST) VALUES ('D1', 'A'), ('D1', 'B')");
  EXPECT_EQ(SQLFichier(paie, "SELECT COUNT(DISTINCT GET_CODE) FROM GEN_EDI_TDFC"), "2");
}

// The web copy of the accounting commons keyed its filing log on the origin number too: once updated its rows
// are numbered by the base as well, the rows already there kept, and a second recipient of a file gets its row.
TEST_F(ScriptsStructures, JournalDesEnvoisEDIDeLaCopieWebUneLigneParDestinataire) {
  EcrireStructure("C_IVOLTA", {{"GEN_EDI_TDFC;GET_CODE;", "GEN_EDI_TDFC;GET_CODE;VARCHAR;20;O;N;"},
                               {"GEN_EDI_TDFC;PrimaryKey;", "GEN_EDI_TDFC;PrimaryKey;P;GET_NUM;A"},
                               {"GEN_EDI_TDFC;GET_NUM;I;", ""}});
  const int precedente = VersionAvantSection("C_IVOLTA", "KEL_COPIE_GEN_EDI_TDFC");
  const std::string f = CreerBase("C_IVOLTA", precedente);
  SQLFichier(f, "INSERT INTO GEN_EDI_TDFC (GET_CODE, GET_NUM, CAB_CODE, GET_IDENT_DEST, GET_NIVEAU_ACS) VALUES "
                "('x', 'INF1', '1', 'DGI', 'A'), ('y', 'INF2', '1', 'OGA/12345678200010', NULL)");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO GEN_EDI_TDFC (GET_NUM, GET_IDENT_DEST) VALUES ('INF1', 'OGA/1')"));
  EcrireScriptLivre("C_IVOLTA");
  MettreAJour("C_IVOLTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_IVOLTA"));
  EXPECT_EQ(Rapport().find("GEN_EDI_TDFC"), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(GET_NUM || ':' || GET_IDENT_DEST || ':' || IFNULL(GET_NIVEAU_ACS, '-'), ',') "
                          "FROM (SELECT * FROM GEN_EDI_TDFC ORDER BY GET_NUM)"),
            "INF1:DGI:A,INF2:OGA/12345678200010:-");
  SQLFichier(f, "INSERT INTO GEN_EDI_TDFC (GET_NUM, GET_IDENT_DEST) VALUES ('INF1', 'OGA/1')");
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) || ':' || COUNT(DISTINCT GET_CODE) FROM GEN_EDI_TDFC"), "3:3");
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%KEL_COPIE%'"), "0");
}

// The payroll commons of the layout before fund versions: once updated both bases hold VERSION_CAISSE, the
// fund versions and the fund lines' accounts and codes (the delivered base its fund variables too), the
// rubrics' entry flags, the collective agreements' variables and the payroll groupings; the rows already
// there stay.
TEST_F(ScriptsStructures, VersionsDesCaissesDesCommunsDePaie) {
  std::vector<std::pair<std::string, std::string>> avant = {
      {"LIGNE_CAISSE;PODC_", ""},     {"TYPE_BORDEREAU;TB_OPS;", ""}, {"TYPE_BORDEREAU;TB_VERSION_CAISSE;", ""},
      {"VAR_CAISSE;VARC_EXCEDENT_RETPREV;", ""}, {"VAR_CAISSE;VC_VERSION_CAISSE;", ""}, {"VERSION_CAISSE", ""},
      {"RUBRIQUE;RUB_SAI_", ""}, {"RUBRIQUE;RUB_CONTEXTE;", ""}, {"RUBRIQUE;RUB_IMPRIMER", ""}, {"RUBRIQUE;RUB_MOTS_CLES;", ""},
      {"PARAMETRE_CONVENTIONNEL", ""}, {"VARIABLE_CONVENTIONNELLE", ""}, {"LIGNE_RUBRIQUE;LR_NOTE;", ""},
      {"LIGNE_RUBRIQUE;LR_OPE;", ""}, {"VARIABLE;VAR_EXCEDENT_RETPREV;", ""}, {"VARIABLE;VAR_FORF_SOC16;", ""},
      {"VARIABLE;VAR_LIB;", ""},      {"BORDEREAUX", ""}, {"REGROUPEMENT", ""}, {"MAJ_PAIE", ""}, {"VERSION_SOCIALE", ""}};
  for (const char* c : {"POD_ICP_DEB", "POD_ICP_CRE", "POD_EXCLURE", "POD_NAT_ASS", "POD_CODE_ORG", "TB_CODE", "LD_CODE",
                        "POD_CODE_SPEC", "POD_CODE_QUAL"})
    avant.push_back({std::string("PARAM_OD_DUCS;") + c + ";", ""});
  for (const char* c : {"TB_CODE", "LD_CODE", "LPP_"}) avant.push_back({std::string("LIGNE_PLAN_PAIE;") + c, ""});
  for (const char* c : {"GRILLE;GRI_LIB_VAL", "GRILLE;GRI_SORTIE_", "GRILLE;GRI_TYP_VAL", "LIGNE_GRILLE;LGR_DATE;"})
    avant.push_back({c, ""});
  for (const std::string nom : {"C_PAIE", "C_PAIEVR"}) {
    if (nom == "C_PAIEVR") avant.push_back({"VAR_CAISSE", ""});
    EcrireStructure(nom, avant);
    const int precedente = VersionAvantSection(nom, "CREATE TABLE VERSION_CAISSE");
    const std::string f = CreerBase(nom, precedente);
    SQLFichier(f, "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, LD_CODE) VALUES ('URS', 100, 'L1');"
                  "INSERT INTO TYPE_BORDEREAU (TB_CODE, TB_LIB) VALUES ('URS', 'Urssaf')");
    EcrireScriptLivre(nom);
    MettreAJour(nom, precedente);
    EXPECT_EQ(Version(f), VersionLivree(nom)) << nom;
    SQLFichier(f, "INSERT INTO VERSION_CAISSE (VER_CAI_NUM) VALUES (7);"
                  "INSERT INTO VAR_CAISSE (TB_CODE, VARC_CODE, VARC_ANNEE, VARC_MOIS, VARC_EXCEDENT_RETPREV, "
                  "VC_VERSION_CAISSE) VALUES ('URS', 1, 2024, 1, 2, 7)");
    EXPECT_EQ(SQLFichier(f, "SELECT TB_CODE || ':' || RUB_CODE || ':' || LD_CODE || ':' || PODC_EXCLURE || ':' || "
                            "IFNULL(PODC_SAL_DEB, '-') || ':' || IFNULL(PODC_VERSION_CAISSE, '-') FROM LIGNE_CAISSE"),
              "URS:100:L1:0:-:-")
        << nom;
    EXPECT_EQ(SQLFichier(f, "SELECT TB_LIB || ':' || IFNULL(TB_OPS, '-') || ':' || IFNULL(TB_VERSION_CAISSE, '-') FROM "
                            "TYPE_BORDEREAU"),
              "Urssaf:-:-")
        << nom;
    EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO VAR_CAISSE (TB_CODE, VARC_CODE, VARC_ANNEE, VARC_MOIS) VALUES ('URS', 1, "
                                   "2024, 1)"))
        << nom;
    SQLFichier(f, "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('BRUT', 'F7[7003]');"
                  "INSERT INTO RUBRIQUE (RUB_CODE) VALUES (300);"
                  "INSERT INTO VARIABLE_CONVENTIONNELLE (PC_CODE, TB_CODE, VC_CODE, VC_ANNEE, VC_MOIS, VC_MT_SAL) VALUES "
                  "('CC1', '', 7001, 2023, 1, 30)");
    EXPECT_EQ(SQLFichier(f, "SELECT RUB_SAI_MT_PAT || ':' || RUB_IMPRIMER_GRAS || ':' || IFNULL(RUB_SAI_TYPE, '-') FROM "
                            "RUBRIQUE"),
              "0:0:-")
        << nom;
    if (nom == "C_PAIEVR") {
      SQLFichier(f, "INSERT INTO MAJ_PAIE (MAJ_VERSION, MAJ_DOMAINE, MAJ_VALEUR) VALUES (41, 'RUB', 'a!'), (41, 'LIB', 'b!')");
      EXPECT_EQ(SQLFichier(f, "SELECT GROUP_CONCAT(MAJ_CODE || MAJ_DOMAINE) FROM MAJ_PAIE"), "1RUB,2LIB");
    } else {
      SQLFichier(f, "INSERT INTO GRILLE (GRI_CODE) VALUES ('G1');"
                    "INSERT INTO LIGNE_GRILLE (LGR_CODE, GRI_CODE, LGR_DATE) VALUES (1, 'G1', '01/01/2024')");
      EXPECT_EQ(SQLFichier(f, "SELECT GRI_SORTIE_MTT_PAT || GRI_SORTIE_BASE_SAL || LGR_DATE FROM GRILLE, LIGNE_GRILLE"),
                "0001/01/2024");
      SQLFichier(f, "INSERT INTO VERSION_SOCIALE (VER_NUM) VALUES (40);"
                    "INSERT INTO PARAM_OD_DUCS (RUB_CODE, POD_SAL_DEB, TB_CODE) VALUES (300, '431', 'URS')");
      EXPECT_EQ(SQLFichier(f, "SELECT VER_NUM || ':' || POD_SAL_DEB || ':' || TB_CODE || ':' || POD_EXCLURE FROM "
                              "VERSION_SOCIALE, PARAM_OD_DUCS"),
                "40:431:URS:0");
    }
    if (nom == "C_PAIE")
      EXPECT_EQ(SQLFichier(f, "SELECT COUNT(VAR_LIB) || ':' || COUNT(VAR_EXCEDENT_RETPREV) || ':' || COUNT(LR_NOTE) FROM "
                              "VARIABLE, LIGNE_RUBRIQUE"),
                "0:0:0");
  }
}

// The delivered payroll reference base of the layout before its rubric lines: once updated it holds
// LIGNE_RUBRIQUE, numbered by itself, and its rubrics stay.
TEST_F(ScriptsStructures, LignesDesRubriquesDeLaBaseDeReferenceDePaie) {
  EcrireStructure("C_PAIEVR", {{"LIGNE_RUBRIQUE", ""}});
  const int precedente = VersionAvantSection("C_PAIEVR", "CREATE TABLE LIGNE_RUBRIQUE");
  const std::string f = CreerBase("C_PAIEVR", precedente);
  SQLFichier(f, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB) VALUES (300, 'Prime')");
  EcrireScriptLivre("C_PAIEVR");
  MettreAJour("C_PAIEVR", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_PAIEVR"));
  SQLFichier(f, "INSERT INTO LIGNE_RUBRIQUE (RUB_CODE, LR_ORDRE, LR_NOTE) VALUES (300, 1, 'x'), (300, 2, NULL)");
  EXPECT_EQ(SQLFichier(f, "SELECT LR_CODE || ':' || RUB_CODE || ':' || LR_ORDRE FROM LIGNE_RUBRIQUE ORDER BY LR_CODE"),
            "1:300:1|2:300:2");
  EXPECT_EQ(SQLFichier(f, "SELECT RUB_LIB FROM RUBRIQUE"), "Prime");
}

// A payroll year base of the layout before the fiscal view's shift: once updated it holds the shift settings,
// the fund version it has caught up with, its rubric labels, the statements' remaining columns and the
// payslip columns the extraction reads.
TEST_F(ScriptsStructures, DecalageFiscalEtLibellesDeLaPaie) {
  EcrireStructure("D_PAIE", {{"PARAMETRE_PAIE;PAR_DECALAGE_PAIE;", ""}, {"PARAMETRE_PAIE;PAR_PAIE_DECAL_FISCAL;", ""},
                             {"PARAMETRE_PAIE;PAR_VERSION_CAISSE;", ""}, {"BORDEREAUX;BDX_ART;", ""},
                             {"BORDEREAUX;BDX_TOTAUX;", ""}, {"BORDEREAUX;GI_CODE;", ""}, {"BORDEREAUX;BDX_ETAB;", ""},
                             {"BORDEREAUX;BDX_GUICHET;", ""}, {"LIBELLE", ""}, {"BULLETIN;BUL_MONNAIE;", ""},
                             {"BULLETIN;BUL_GRP;", ""}, {"BULLETIN;BUL_REG;", ""}, {"LIGNE_BULLETIN;SAL_CODE;", ""},
                             {"LIGNE_BULLETIN;ETA_CODE;", ""}, {"LIGNE_BULLETIN;PP_CODE;", ""},
                             {"LIGNE_BULLETIN;LB_LIB_MEMO;", ""}, {"LIGNE_BULLETIN;LB_CRDS;", ""},
                             {"LIGNE_BULLETIN;LB_FORF_SOC;", ""}, {"LIGNE_BULLETIN;LB_ID_PAS;", ""},
                             {"ACTIVITE;ACT_GRP;", ""}, {"ACTIVITE;ACT_REG;", ""}, {"VARIABLE;GRI_", ""},
                             {"VARIABLE;VAR_DATE_", ""}, {"VARIABLE;VAR_CODE_", ""}, {"VARIABLE;VAR_NBR_JOURS_PSS;", ""},
                             {"VARIABLE;VAR_ID_PAS;", ""}, {"VARIABLE;VAR_LIB_MEMO;", ""}, {"VARIABLE;VAR_FORF_SOC16;", ""},
                             {"VARIABLE;VAR_BASE_SAL_RUB_SELECT;", ""}, {"VARIABLE;VAR_TX_SAL_RUB_SELECT;", ""},
                             {"ETABLISSEMENT;PC_CODE;", ""}, {"ACTIVITE;PC_CODE;", ""}, {"VARIABLE_BRUT_ETAB", ""},
                             {"SALARIE;SAL_NUM_VOIE;", ""}, {"SALARIE;SAL_NAT_VOIE;", ""}, {"SALARIE;SAL_CPLT;", ""},
                             {"SALARIE;SAL_POSTAL;", ""}, {"SALARIE;SAL_BUREAU;", ""}, {"ACTIVITE;ACT_CUMUL_AUT;", ""},
                             {"ETABLISSEMENT;ETA_PAYS;", ""}, {"ETABLISSEMENT;ETA_TEL;", ""}, {"ETABLISSEMENT;ETA_FAX;", ""},
                             {"ETABLISSEMENT;ETA_ACT_PRAT;", ""}, {"ETABLISSEMENT;ETA_EMAIL;", ""}, {"ETABLISSEMENT;ETA_INSEE;", ""},
                             {"ETABLISSEMENT;BQE_CODE;", ""}, {"PARAMETRE_PAIE;PAR_CABDOS;", ""}});
  const int precedente = VersionAvantSection("D_PAIE", "PAR_PAIE_DECAL_FISCAL");
  const std::string f = Chemin("dossiers/1 D1/D_PAIE2017.MDB");
  CreerBaseDepuisStructureCopieEnVersion(Chemin("prog/Base/DB_D_PAIE.STRUCT"), f, precedente);
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 1);"
                "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE) VALUES ('E1', 'B1')");
  EcrireScriptLivre("D_PAIE");
  MettreAJour("D_PAIE2017", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_PAIE"));
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_PAIE_DECAL || ':' || PAR_PAIE_DECAL_FISCAL || ':' || IFNULL(PAR_DECALAGE_PAIE, '-') || ':' "
                          "|| IFNULL(PAR_VERSION_CAISSE, '-') FROM PARAMETRE_PAIE"),
            "1:0:-:-");
  EXPECT_EQ(SQLFichier(f, "SELECT BDX_CODE || ':' || BDX_TOTAUX || ':' || IFNULL(GI_CODE, '-') FROM BORDEREAUX"), "B1:0:-");
  SQLFichier(f, "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_MONNAIE, BUL_GRP) VALUES (1, 1, 'E', 2);"
                "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, LB_ID_PAS) VALUES (1, 100, 'S1', 'P')");
  EXPECT_EQ(SQLFichier(f, "SELECT BUL_MONNAIE || BUL_GRP || SAL_CODE || LB_ID_PAS || LB_CRDS FROM BULLETIN, LIGNE_BULLETIN"),
            "E2S1P0");
  SQLFichier(f, "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, GRI_MT_PAT, VAR_TX_SAL_RUB_SELECT) VALUES "
                "('E1', 0, 7001, 5, 'G1', '1;2');"
                "INSERT INTO VARIABLE_BRUT_ETAB (ETA_CODE, RUB_CODE) VALUES ('E1', 10)");
  EXPECT_EQ(SQLFichier(f, "SELECT GRI_MT_PAT || VAR_TX_SAL_RUB_SELECT || VAR_FORF_SOC16 || VBE_SAL_RET FROM VARIABLE, "
                          "VARIABLE_BRUT_ETAB"),
            "G11;200");
  SQLFichier(f, "INSERT INTO SALARIE (SAL_CODE, SAL_POSTAL, SAL_BUREAU) VALUES ('S9', '75001', 'Paris')");
  EXPECT_EQ(SQLFichier(f, "SELECT SAL_POSTAL || SAL_BUREAU FROM SALARIE WHERE SAL_CODE = 'S9'"), "75001Paris");
  SQLFichier(f, "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE) VALUES (99, 'S9')");
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_CUMUL_AUT FROM ACTIVITE WHERE ACT_CODE = 99"), "0");
  SQLFichier(f, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_TEL, ETA_EMAIL, ETA_INSEE) VALUES ('E9', '0102030405', 'a@b.fr', '75056')");
  EXPECT_EQ(SQLFichier(f, "SELECT ETA_TEL || ETA_EMAIL || ETA_INSEE || BQE_CODE FROM ETABLISSEMENT WHERE ETA_CODE = 'E9'"), "0102030405a@b.fr750560");
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(PAR_CABDOS, '-') FROM PARAMETRE_PAIE"), "-");
  SQLFichier(f, "INSERT INTO LIBELLE (ETA_CODE, LIB_TYPE, LIB_CODE, LIB_LIB) VALUES ('', 'B', 500, 'Prime')");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO LIBELLE (ETA_CODE, LIB_TYPE, LIB_CODE) VALUES ('', 'B', 500)"));
}

// A dossier (and its web copy) of the layout whose "compare with the former exercise's end" setting was a date
// column: once updated it is a flag, and the values a flag was kept as read the same.
TEST_F(ScriptsStructures, ComparaisonDeLExerciceAnterieurEnDrapeau) {
  for (const char* nom : {"D_COMPTA", "D_IVOLTA"}) {
    EcrireStructure(nom, {{"AVANCEMENT;AVA_COMPARER_FIN_EX;", "AVANCEMENT;AVA_COMPARER_FIN_EX;TIMESTAMP;0;O;N;"}});
    const int precedente = VersionAvantSection(nom, "ALTER COLUMN AVA_COMPARER_FIN_EX");
    const std::string f = CreerBase(nom, precedente);
    SQLFichier(f, "INSERT INTO AVANCEMENT (CYC_CODE, AVA_COMPARER_FIN_EX) VALUES ('A', -1), ('B', 0), ('C', NULL)");
    EcrireScriptLivre(nom);
    MettreAJour(nom, precedente);
    EXPECT_EQ(Version(f), VersionLivree(nom)) << nom;
    EXPECT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('AVANCEMENT') WHERE name = 'AVA_COMPARER_FIN_EX'"), "BIT")
        << nom;
    TKELDataBase base;
    base.SetDatabaseName("DB_MAJ_" + std::string(nom));
    InitBDD(&base, f, false);
    std::string lu;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT AVA_COMPARER_FIN_EX FROM AVANCEMENT ORDER BY CYC_CODE");
         !q->Eof(); q->Next()) {
      const TField& f = q->FieldByName("AVA_COMPARER_FIN_EX");
      lu += f.IsNull() ? std::string("nul ") : f.AsBoolean() ? std::string("vrai ") : std::string("faux ");
    }
    EXPECT_EQ(lu, "vrai faux nul ") << nom;
    base.Close();
  }
}

// A revision base of the layout before the fees return's form values and form 1327: both tables come, keyed by
// their merge key, and take the done-on dates the filing follow-up reads.
// A revision base whose margin analysis accounts had neither key, category nor activity flag: once updated,
// every row is there, numbered and taking part, and the table has the layout of a new base.
TEST_F(ScriptsStructures, ComptesDeLAnalyseDesMargesNumerotes) {
  EcrireStructure("D_REVISION");
  const int precedente = VersionAvantSection("D_REVISION", "ALTER TABLE MARGE_ANALYSE ADD COLUMN MARGE_CODE");
  const std::string f = CreerBase("D_REVISION", precedente);
  SQLFichier(f, CreditBailDossierAvant() + DossierAvantMarchandisesTVTS() + RapprochementTVADossierAvant() +
                    "DROP TABLE MARGE_ANALYSE; CREATE TABLE MARGE_ANALYSE (CPT_CODE VARCHAR(13), POSTE_CODE VARCHAR(6));"
                "INSERT INTO MARGE_ANALYSE VALUES ('706000', 'P1'), ('607000', 'P1')");
  EcrireScriptLivre("D_REVISION");
  MettreAJour("D_REVISION", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(MARGE_CODE || ':' || CPT_CODE || ':' || MARGE_ACT || ':' || "
                          "IFNULL(MARGE_CAT, '-'), '|') FROM (SELECT * FROM MARGE_ANALYSE ORDER BY MARGE_CODE)"),
            "1:706000:1:-|2:607000:1:-");
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || pk, ', ') FROM "
                            "(SELECT * FROM pragma_table_info('MARGE_ANALYSE') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
}

// A revision base whose loan counters were a real and a text, the suspension option a text and the loan and
// leasing accounts reals: once updated each has a new base's type and the stored values are kept.
TEST_F(ScriptsStructures, CompteursEtComptesDesEmprunts) {
  EcrireStructure("D_REVISION", {{"DEBLOCAGE;DEB_CODE;", "DEBLOCAGE;DEB_CODE;FLOAT;0;O;N;"},
                                 {"REMBOURSEMENT;REM_CODE;", "REMBOURSEMENT;REM_CODE;VARCHAR;20;O;N;"},
                                 {"SUSPENSION;SUS_OPTION;", "SUSPENSION;SUS_OPTION;VARCHAR;50;O;N;"},
                                 {"EMPRUNT_PARAM_COMPTE;EPC_EMP_ETAB_CREDIT;", "EMPRUNT_PARAM_COMPTE;EPC_EMP_ETAB_CREDIT;FLOAT;0;O;N;"},
                                 {"CB_PARAM_COMPTE;CBP_CREDIT_BAIL;", "CB_PARAM_COMPTE;CBP_CREDIT_BAIL;FLOAT;0;O;N;"}});
  const int precedente = VersionAvantSection("D_REVISION", "ALTER TABLE DEBLOCAGE ALTER COLUMN DEB_CODE INTEGER");
  const std::string f = CreerBase("D_REVISION", precedente);
  SQLFichier(f, CreditBailDossierAvant() + DossierAvantMarchandisesTVTS() + "INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_MT) VALUES (3, 'A', 1500.25);"
                "INSERT INTO REMBOURSEMENT (REM_CODE, EMP_NUMERO, REM_MT) VALUES ('12', 'A', 500);"
                "INSERT INTO SUSPENSION (SUS_CODE, EMP_NUMERO, SUS_OPTION) VALUES (1, 'A', '1');"
                "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_EMP_ETAB_CREDIT) VALUES (164000);"
                "INSERT INTO CB_PARAM_COMPTE (CBP_CREDIT_BAIL) VALUES (612200)");
  EcrireScriptLivre("D_REVISION");
  MettreAJour("D_REVISION", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT DEB_CODE || '/' || typeof(DEB_CODE) || ':' || DEB_MT FROM DEBLOCAGE"), "3/integer:1500.25");
  EXPECT_EQ(SQLFichier(f, "SELECT REM_CODE || '/' || typeof(REM_CODE) FROM REMBOURSEMENT"), "12/integer");
  EXPECT_EQ(SQLFichier(f, "SELECT SUS_OPTION || '/' || typeof(SUS_OPTION) FROM SUSPENSION"), "1/integer");
  EXPECT_EQ(SQLFichier(f, "SELECT EPC_EMP_ETAB_CREDIT || '/' || typeof(EPC_EMP_ETAB_CREDIT) FROM EMPRUNT_PARAM_COMPTE"),
            "164000/text");
  EXPECT_EQ(SQLFichier(f, "SELECT CBP_CREDIT_BAIL || '/' || typeof(CBP_CREDIT_BAIL) FROM CB_PARAM_COMPTE"), "612200/text");
  // A new base of the delivered layout.
  EcrireStructure("D_REVISION");
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  for (const char* table : {"DEBLOCAGE", "REMBOURSEMENT", "SUSPENSION", "EMPRUNT_PARAM_COMPTE", "CB_PARAM_COMPTE"}) {
    const std::string forme = std::string("SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM "
                                          "pragma_table_info('") + table + "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme)) << table;
  }
}

// The leasing tables of the layout before: the other elements' VAT rate a text, the parameter tables without the
// four year-end accounts, no journal tables nor passenger-vehicle table, the firm's rents account a real. Once
// updated each has a new base's layout, a rate kept with a decimal comma keeps its decimals and nothing stored
// is lost.
TEST_F(ScriptsStructures, TablesDuCreditBail) {
  const auto forme = [](const std::string& Table) {
    return "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('" + Table +
           "') ORDER BY name)";
  };
  EcrireStructure("D_REVISION", {{"CB_AUTRE_ELEMENT;CBAE_TX_TVA;", "CB_AUTRE_ELEMENT;CBAE_TX_TVA;VARCHAR;50;O;N;"}});
  const int dossier = VersionAvantSection("D_REVISION", "CREATE TABLE CB_VEHICULE_TOURISME");
  const std::string d = CreerBase("D_REVISION", dossier);
  SQLFichier(d, CreditBailDossierAvant() + DossierAvantMarchandisesTVTS() +
                    "INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_TX_TVA) VALUES ('A', 'Entretien', '5,5'), "
                "('A', 'Pneus', '20'), ('A', 'Sans', NULL), ('A', 'Vide', ' '); INSERT INTO CB_PARAM_COMPTE (CBP_CREDIT_BAIL) VALUES ('612200')");
  EcrireScriptLivre("D_REVISION");
  MettreAJour("D_REVISION", dossier);
  EXPECT_EQ(Version(d), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(d, "SELECT group_concat(CBAE_LIBELLE || ':' || IFNULL(CBAE_TX_TVA * 10, '-') || ':' || "
                          "typeof(CBAE_TX_TVA), '|') FROM (SELECT * FROM CB_AUTRE_ELEMENT ORDER BY CBAE_LIBELLE)"),
            "Entretien:55.0:real|Pneus:200.0:real|Sans:-:null|Vide:-:null");
  EXPECT_EQ(SQLFichier(d, "SELECT CBP_CREDIT_BAIL || ':' || IFNULL(CBP_CCA, '-') FROM CB_PARAM_COMPTE"), "612200:-");
  EcrireStructure("D_REVISION");
  const std::string neuveD = Chemin("neuve_d.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuveD);
  for (const char* table : {"CB_AUTRE_ELEMENT", "CB_PARAM_COMPTE", "LOC_FI_PARAM_COMPTE", "CB_PARAM_ECR", "LOC_FI_PARAM_ECR",
                            "CB_VEHICULE_TOURISME"})
    EXPECT_EQ(SQLFichier(d, forme(table)), SQLFichier(neuveD, forme(table))) << table;

  EcrireStructure("C_REVISION", {{"CB_PARAM_COMPTE;CBP_CREDIT_BAIL;", "CB_PARAM_COMPTE;CBP_CREDIT_BAIL;FLOAT;0;O;N;"}});
  const int cabinet = VersionAvantSection("C_REVISION", "ALTER TABLE CB_PARAM_COMPTE ADD COLUMN CBP_CCA");
  const std::string c = CreerBase("C_REVISION", cabinet);
  SQLFichier(c, ComptesCreditBailAvant() + CabinetAvantTarifsTVTS() + "INSERT INTO CB_PARAM_COMPTE (CBP_CREDIT_BAIL, CBP_ASSUR) VALUES (6122, '616')");
  EcrireScriptLivre("C_REVISION");
  MettreAJour("C_REVISION", cabinet);
  EXPECT_EQ(Version(c), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(c, "SELECT CBP_CREDIT_BAIL || '/' || typeof(CBP_CREDIT_BAIL) || ':' || CBP_ASSUR FROM CB_PARAM_COMPTE"),
            "6122/text:616");
  EcrireStructure("C_REVISION");
  const std::string neuveC = Chemin("neuve_c.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_REVISION.STRUCT"), neuveC);
  for (const char* table : {"CB_PARAM_COMPTE", "LOC_FI_PARAM_COMPTE"})
    EXPECT_EQ(SQLFichier(c, forme(table)), SQLFichier(neuveC, forme(table))) << table;
}

// The VAT reconciliation tables of the layout before: the dossier's amounts as texts without key, the firm's lines
// without label, carry-forward line or kind as a letter. Once updated, the amounts read as numbers, each table is
// keyed as a new base's, and nothing stored is lost.
TEST_F(ScriptsStructures, TablesDuRapprochementTVA) {
  EcrireStructure("D_REVISION");
  const int dossier = VersionAvantSection("D_REVISION", "ALTER TABLE RAPPROCHEMENT_TVA ALTER COLUMN RT_TX1 FLOAT");
  const std::string d = CreerBase("D_REVISION", dossier);
  SQLFichier(d, CreditBailDossierAvant() + DossierAvantMarchandisesTVTS() + RapprochementTVADossierAvant() +
                    "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1, RT_TX20) VALUES (3, '2024-12-31 00:00:00', "
                "'1250.5', '7')");
  EcrireScriptLivre("D_REVISION");
  MettreAJour("D_REVISION", dossier);
  EXPECT_EQ(Version(d), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(d, "SELECT RT_CODE || ':' || (RT_TX1 + 0.5) || ':' || typeof(RT_TX20) FROM RAPPROCHEMENT_TVA"),
            "3:1251.0:real");
  const std::string forme = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                            "(SELECT * FROM pragma_table_info('RAPPROCHEMENT_TVA') WHERE name LIKE 'RT_TX1%' OR pk > 0 "
                            "ORDER BY name)";
  const std::string neuveD = Chemin("neuve_d.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuveD);
  EXPECT_EQ(SQLFichier(d, forme), SQLFichier(neuveD, forme));

  EcrireStructure("C_REVISION");
  const int cabinet = VersionAvantSection("C_REVISION", "ALTER TABLE RAPPROCHEMENT_TVA ADD COLUMN RT_LIB");
  const std::string c = CreerBase("C_REVISION", cabinet);
  SQLFichier(c, ComptesCreditBailAvant() + CabinetAvantTarifsTVTS() + RapprochementTVACabinetAvant +
                    "INSERT INTO RAPPROCHEMENT_TVA VALUES (1, 'RFAE', 'C', NULL, '+', 'D')");
  EcrireScriptLivre("C_REVISION");
  MettreAJour("C_REVISION", cabinet);
  EXPECT_EQ(Version(c), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(c, "SELECT RT_CODE || ':' || RT_ASSISTANT || ':' || IFNULL(RT_LIB, '-') FROM RAPPROCHEMENT_TVA"),
            "1:RFAE:-");
  const std::string formeC = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                             "(SELECT * FROM pragma_table_info('RAPPROCHEMENT_TVA') WHERE name IN ('RT_CODE', 'RT_LIB', "
                             "'RT_CODE_RAN', 'RT_DEB_FIN') ORDER BY name)";
  const std::string neuveC = Chemin("neuve_c.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_REVISION.STRUCT"), neuveC);
  EXPECT_EQ(SQLFichier(c, formeC), SQLFichier(neuveC, formeC));
}

// The VAT consistency and VAT reconciliation comments of the layout before, texts of 50 characters: once updated
// they hold a rich text of any length, as a new base's do, and the stored comments are kept.
TEST_F(ScriptsStructures, CommentairesDeCoherenceEtDeRapprochementTVA) {
  EcrireStructure("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "ALTER TABLE PARAM_TVA ALTER COLUMN TP_COM_COH_TVA_COL MEMO");
  const std::string d = CreerBase("D_REVISION", avant);
  std::string ancienne;
  for (const char* c : {"TP_COM_COH_TVA_COL", "TP_COM_COH_TVA_COL_NP1", "TP_COM_COH_TVA_DED", "TP_COM_COH_TVA_DED_NP1",
                        "TP_COM_RAP_TVA_COL", "TP_COM_RAP_TVA_COL_NP1", "TP_COM_RAP_TVA_DED", "TP_COM_RAP_TVA_DED_NP1"})
    ancienne += std::string("ALTER TABLE PARAM_TVA DROP COLUMN ") + c + "; ALTER TABLE PARAM_TVA ADD COLUMN " + c +
                " VARCHAR(50); ";
  SQLFichier(d, CreditBailDossierAvant() + DossierAvantMarchandisesTVTS() + ancienne + "INSERT INTO PARAM_TVA (TP_COM_COH_TVA_DED, TP_COM_RAP_TVA_COL) VALUES ('{\\rtf1 vu}', '{\\rtf1 court}')");
  EcrireScriptLivre("D_REVISION");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(d), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(d, "SELECT TP_COM_COH_TVA_DED || '|' || TP_COM_RAP_TVA_COL FROM PARAM_TVA"), "{\\rtf1 vu}|{\\rtf1 court}");
  const std::string forme = "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('PARAM_TVA') "
                            "WHERE name LIKE 'TP_COM_COH%' OR name LIKE 'TP_COM_RAP%' ORDER BY name)";
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  EXPECT_EQ(SQLFichier(d, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(d, forme).find("VARCHAR"), std::string::npos) << SQLFichier(d, forme);
}

TEST_F(ScriptsStructures, ValeursDesFormulairesDAS2Et1327) {
  EcrireStructure("D_REVISION");
  const int precedente = VersionAvantSection("D_REVISION", "CREATE TABLE DAS2_CERFA");
  const std::string f = CreerBase("D_REVISION", precedente);
  SQLFichier(f, CreditBailDossierAvant() + DossierAvantMarchandisesTVTS() + RapprochementTVADossierAvant() + "DROP TABLE DAS2_CERFA; DROP TABLE CFE_1327; DROP TABLE MARGE_ANALYSE; "
                "CREATE TABLE MARGE_ANALYSE (CPT_CODE VARCHAR(13), POSTE_CODE VARCHAR(6))");
  EcrireScriptLivre("D_REVISION");
  MettreAJour("D_REVISION", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  // The layout a new base has.
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  for (const char* table : {"DAS2_CERFA", "CFE_1327"}) {
    const std::string forme = std::string("SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                                          "(SELECT * FROM pragma_table_info('") + table + "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme)) << table;
  }
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(name || ':' || type || ':' || pk, ',') FROM pragma_table_info('DAS2_CERFA')"),
            "DAS2_CODE:VARCHAR(20):1,DAS2_TXT:VARCHAR(255):0,DAS2_VAL:FLOAT:0");
  TFichierBrut brut(f);
  brut.SQL("INSERT INTO DAS2_CERFA (DAS2_CODE, DAS2_TXT) VALUES ('D2_FAIT_LE', '10/03/2025');"
           "INSERT INTO CFE_1327 (CFE_CODE, CFE_TEXTE) VALUES ('KEL2024_DATE', '15/11/2025')");
  EXPECT_ANY_THROW(brut.SQL("INSERT INTO DAS2_CERFA (DAS2_CODE) VALUES ('D2_FAIT_LE')"));
  EXPECT_ANY_THROW(brut.SQL("INSERT INTO CFE_1327 (CFE_CODE) VALUES ('KEL2024_DATE')"));
}

// The layout a dossier base had before the units of an account, the mandate requests, the foreign banks and the
// text amounts of the standard entries, for a base made at an older version from today's structure.
const char* const ColonnesBanqueAjoutees[] = {"BQE_ETRANGERE", "BQE_GCL_BANQUE_ID", "BQE_GCL_CLIENT_ID", "BQE_GCL_MANDAT_ID",
                                              "BQE_GCL_MANDAT_STATUS"};
const char* const ColonnesRelancesAjoutees[] = {"CPT_CODE", "DAA_ID"};
std::string DispositionAvantUnitesEtBanques() {
  return "DROP TABLE UNITE_COMPTE; DROP TABLE GCL_REDIRECTFLOW; ALTER TABLE COMPTE ADD COLUMN UC_NUM_QTE FLOAT;"
         "DROP INDEX NOTES_TIERS_CPT_CODE; DROP INDEX LIGNE_TYPE_ET_ORDRE; DROP TABLE ECRITURE_TYPE;"
         "CREATE TABLE ECRITURE_TYPE (ET_CODE VARCHAR(20), ET_LIB VARCHAR(100), ET_MASQUE_SAISIE VARCHAR(50));" +
         SupprimerColonnes("BANQUE", ColonnesBanqueAjoutees) + SupprimerColonnes("NOTES_TIERS", ColonnesRelancesAjoutees);
}

// The layout a dossier base had before its return's supplier payments and the dossier's VAT settings: DEC_TVA
// held only the return's code, PARAMETRE_COMPTA none of the settings (nor the entry forms' later ones), COMPTE
// none of its later saved columns. A base made at an older version from today's
// structure is put back to it, so that the update's later section finds the layout it was written for.
const char* const ReglagesSaisieAjoutes[] = {"PAR_POS_DEB_CRE", "PAR_SAISIE_LIBELLE_KELFACT", "PAR_CONTR_DATE",
                                             "PAR_REP_AUTO", "PAR_CONTR_JNL", "PAR_ARCH_HISTO", "PAR_SITU_TVA",
                                             "PAR_COEF_DEDUC", "PAR_RETIRER_CTS", "PAR_IMPORT_JAFO",
                                             "PAR_AFF_TAB_BORD", "PAR_AFF_DATE_EDITION", "PAR_JNL_AN_BLOQ",
                                             "PAR_AFF_MODELE_CAB", "ARBOGED_ID_FEC", "ARBOGED_CH_FEC"};
const char* const ComptesSauvesAjoutes[] = {"TMP_CPT_LIB", "TMP_CPT_DER_LET", "TMP_CPT_REGROUP_EC"};
const char* const ReglagesTVAAjoutes[] = {"PAR_CERFA_TVA_TM", "PAR_ECART_TVA", "PAR_ANNEXE_TVA", "PAR_CADRER_SUR_EXO",
                                          "PAR_GROUPE_TVA"};
// The monthly analytic archive before its rows named their sections and were keyed.
const char* const ColonnesArchivesAnalytiquesAjoutees[] = {"ANA_N1", "ANA_N2", "ANA_N3"};
std::string DispositionAvantArchivesAnalytiques() {
  return "DROP INDEX ARCHIVAGE_ANALYTIQUE_MOIS_ANNEE_123_CPT;" +
         SupprimerColonnes("ARCHIVAGE_ANALYTIQUE", ColonnesArchivesAnalytiquesAjoutees);
}
const std::pair<std::string, std::string> StructureAvantArchivesAnalytiques[] = {
    {"ARCHIVAGE_ANALYTIQUE;ANA_N", ""}, {"ARCHIVAGE_ANALYTIQUE;MOIS_ANNEE_123_CPT;", ""}};
// The dossier settings before the date of the lettering counterpart entries (and the counterpart journal after it).
const std::pair<std::string, std::string> StructureAvantDateContrepartie = {"PARAMETRE_COMPTA;PAR_CONTR_", ""};
// The dossier settings before the automatic split of the settlements' VAT on receipts.
const std::pair<std::string, std::string> StructureAvantRepartitionAuto = {"PARAMETRE_COMPTA;PAR_REP_AUTO;", ""};
// The dossier settings before the counterpart journal.
const std::pair<std::string, std::string> StructureAvantJournalContrepartie = {"PARAMETRE_COMPTA;PAR_CONTR_JNL;", ""};
// The dossier layout before the business premises: no LOCAUX (its columns, key and table line).
const std::pair<std::string, std::string> StructureAvantLocaux = {"LOCAUX", ""};
// An older dossier layout: Remplacements, none of the parameters window's settings of the latest steps and no
// business premises.
using TRemplacements = std::vector<std::pair<std::string, std::string>>;
// The revision window's saved state AVANCEMENT gained after the business premises.
const char* const EtatRevisionAjoute[] = {"CPT_CODE", "AVA_DATE_BAL", "AVA_COMBOBOX_SOLDE", "AVA_COMBOBOX_REV",
                                          "AVA_COMBOBOX_SUPER", "AVA_AVANCE", "AVA_GR_QUEST", "AVA_GED_FILTRE",
                                          "AVA_EVIT_CYC_NON_MOUV"};
// An older dossier layout: Remplacements, without the table of what the batch run did in the dossier.
TRemplacements AvantSuiviRecuperation(TRemplacements Remplacements) {
  Remplacements.emplace_back("SUIVI_RECUPERATION", "");
  return Remplacements;
}
// An older dossier layout: Remplacements, without the index of a VAT return's boxes.
TRemplacements AvantIndexLignesDeclarationTVA(TRemplacements Remplacements) {
  Remplacements.emplace_back("LIGNE_CERFA_TVA;CT_REF;", "");
  return AvantSuiviRecuperation(std::move(Remplacements));
}
// An older dossier layout: Remplacements, without the tax group's earlier-exercise 2058-SG columns and its two indexes.
TRemplacements AvantGroupe2058SG(TRemplacements Remplacements) {
  for (const char* c : {"LSM_IMMO_ALLOUEES", "LSM_IMMO_RECUES", "LSM_SUB_CREA_DED", "LSM_SUB_CREA_NON_DED", "LSM_SUB_CREA_RECUS"})
    Remplacements.emplace_back(std::string("LISTE_SOCIETE_MEMBRE;") + c + "_ANT_2058SG;", "");
  Remplacements.emplace_back("LISTE_SOCIETE_MEMBRE;TRI;I;", "");
  Remplacements.emplace_back("DETAIL_SOC_MEMBRE;LSM_REG;I;", "");
  return AvantIndexLignesDeclarationTVA(std::move(Remplacements));
}
// An older dossier layout: Remplacements, without the annual file's indexes of its saved choice.
TRemplacements AvantIndexSelectionDA(TRemplacements Remplacements) {
  Remplacements.emplace_back("PARAM_EDITION_DA;CYC_CODE_PED_", "");
  return AvantGroupe2058SG(std::move(Remplacements));
}
// An older dossier layout: Remplacements, without the values of the Pillar 2 top-up tax return.
TRemplacements AvantCerfa2272(TRemplacements Remplacements) {
  Remplacements.emplace_back("CERFA_2272", "");
  return AvantIndexSelectionDA(std::move(Remplacements));
}
// An older dossier layout: Remplacements, with the usufructuaries' address columns typed as they were.
TRemplacements AvantAdressesUsufruitiers(TRemplacements Remplacements) {
  for (const char* c : {"USU_ADRESSE_DEB", "USU_CPLT_DEB", "USU_CP_DEB", "USU_VILLE_DEB", "USU_PAYS_DEB"})
    Remplacements.emplace_back(std::string("USUFRUITIER;") + c + ";", std::string("USUFRUITIER;") + c + ";INTEGER;0;O;N;");
  Remplacements.emplace_back("USUFRUITIER;USU_NUM_FIN;", "USUFRUITIER;USU_NUM_FIN;VARCHAR;50;O;N;");
  return AvantCerfa2272(std::move(Remplacements));
}
// An older dossier layout: Remplacements, without the client-file management of the partners.
TRemplacements AvantSynchroAssocies(TRemplacements Remplacements) {
  Remplacements.emplace_back("PARAMETRE_COMPTA;PAR_ASSOCIE_QUIB;", "");
  return AvantAdressesUsufruitiers(std::move(Remplacements));
}
TRemplacements AvantEtatRevision(TRemplacements Remplacements) {
  for (const char* c : EtatRevisionAjoute) Remplacements.emplace_back(std::string("AVANCEMENT;") + c + ";", "");
  return AvantSynchroAssocies(std::move(Remplacements));
}
// The same, with no business premises either.
TRemplacements AvantLocaux(TRemplacements Remplacements) {
  Remplacements.push_back(StructureAvantLocaux);
  return AvantEtatRevision(std::move(Remplacements));
}
TRemplacements AvantReglagesParamDossier(TRemplacements Remplacements) {
  for (const char* c : {"PAR_ARCH_HISTO", "PAR_SITU_TVA", "PAR_COEF_DEDUC", "PAR_RETIRER_CTS", "PAR_IMPORT_JAFO", "PAR_AFF_TAB_BORD",
                        "PAR_AFF_DATE_EDITION", "PAR_JNL_AN_BLOQ", "PAR_AFF_MODELE_CAB", "ARBOGED_ID_FEC", "ARBOGED_CH_FEC"})
    Remplacements.emplace_back(std::string("PARAMETRE_COMPTA;") + c + ";", "");
  return AvantLocaux(std::move(Remplacements));
}

std::string DispositionAvantPaiementsDesDeclarations() {
  return "DROP TABLE DEC_TVA; CREATE TABLE DEC_TVA (CT_CODE LONG);" +
         SupprimerColonnes("PARAMETRE_COMPTA", ReglagesTVAAjoutes) + SupprimerColonnes("PARAMETRE_COMPTA", ReglagesSaisieAjoutes) +
         DispositionAvantArchivesAnalytiques() + SupprimerColonnes("COMPTE", ComptesSauvesAjoutes);
}

// A dossier of the layout before the stock assignments and the ordered alternative excluding-VAT accounts:
// the assignment column and both indexes come, the rows already there are kept.
TEST_F(ScriptsStructures, AffectationsDeStockEtIndexDesComptesHT) {
  EcrireStructure("D_COMPTA", AvantLocaux({{"COMPTE_STOCK;STK_CPT_AFF;", ""},
                                           {"AUTRE_COMPTE_HT;CptFreqCptKeyDesc;", ""},
                                           {"AUTRE_COMPTE_HT;CptOrdreCptKey;", ""}}));
  const int precedente = VersionAvantSection("D_COMPTA", "ADD COLUMN STK_CPT_AFF");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, DispositionAvantPaiementsDesDeclarations() + DispositionAvantUnitesEtBanques() + "INSERT INTO COMPTE_STOCK (CPT_CODE) VALUES ('310000');"
                "INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES ('FDUPONT', '606', 2, 1)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('COMPTE_STOCK') WHERE name = 'STK_CPT_AFF'"), "VARCHAR(13)");
  EXPECT_EQ(SQLFichier(f, "SELECT CPT_CODE || ':' || IFNULL(STK_CPT_AFF, 'null') FROM COMPTE_STOCK"), "310000:null");
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(name || ':' || desc, ',') FROM (SELECT i.name AS name, x.desc AS desc "
                          "FROM sqlite_master i, pragma_index_xinfo(i.name) x WHERE i.type = 'index' AND i.tbl_name = "
                          "'AUTRE_COMPTE_HT' AND x.key = 1 AND x.name = 'ACH_FREQUENCE')"),
            "AUTRE_COMPTE_HT_CptFreqCptKeyDesc:1");
  EXPECT_EQ(SQLFichier(f, "SELECT group_concat(x.name, ',') FROM sqlite_master i, pragma_index_xinfo(i.name) x WHERE "
                          "i.name LIKE '%CptOrdreCptKey' AND x.key = 1"),
            "CPT_CODE,ACH_ORDRE,ACH_CPT_CODE");
  EXPECT_EQ(SQLFichier(f, "SELECT ACH_FREQUENCE FROM AUTRE_COMPTE_HT"), "2");
}

// A dossier base of the layout whose supplier payments of a return held only the return's code, and whose
// parameters had none of the VAT settings: once updated, DEC_TVA has the columns of its twin ENC_TVA, the
// layout of a new base, a key numbered by the base (the rows already there kept and numbered), and the
// dossier's row keeps its values with the settings unset.
TEST_F(ScriptsStructures, PaiementsDesDeclarationsEtReglagesTVA) {
  EcrireStructure("D_COMPTA", AvantLocaux({}));
  const int precedente = VersionAvantSection("D_COMPTA", "DEC_TVA ADD COLUMN DEC_CODE");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, DispositionAvantPaiementsDesDeclarations() + DispositionAvantUnitesEtBanques() + "INSERT INTO DEC_TVA (CT_CODE) VALUES (7), (8);"
                "INSERT INTO ENC_TVA (ENC_CODE, CT_CODE, ENC_MT_TTC) VALUES (3, 7, 1200);"
                "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_LONG_CPT) VALUES (1, 8)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_COMPTA.STRUCT"), neuve);
  const auto forme = [](const std::string& Table, const std::string& Filtre) {
    return "SELECT group_concat(name || ' ' || type || ' ' || pk || ' ' || IFNULL(dflt_value, '-'), ', ') FROM (SELECT * "
           "FROM pragma_table_info('" + Table +
           "') " + Filtre + " ORDER BY name)";
  };
  EXPECT_EQ(SQLFichier(f, forme("DEC_TVA", "")), SQLFichier(neuve, forme("DEC_TVA", "")));
  EXPECT_EQ(SQLFichier(f, forme("ENC_TVA", "")), SQLFichier(neuve, forme("ENC_TVA", "")));
  const std::string parametres = "WHERE name IN ('PAR_CERFA_TVA_TM', 'PAR_ECART_TVA', 'PAR_ANNEXE_TVA', "
                                 "'PAR_CADRER_SUR_EXO', 'PAR_GROUPE_TVA')";
  EXPECT_EQ(SQLFichier(f, forme("PARAMETRE_COMPTA", parametres)), SQLFichier(neuve, forme("PARAMETRE_COMPTA", parametres)));
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM pragma_index_list('DEC_TVA') WHERE name LIKE '%CT_CODE%'"), "1");
  TFichierBrut brut(f);
  brut.SQL("INSERT INTO DEC_TVA (CT_CODE, DEC_OPERATION, TVA_CODE, DEC_MT_TTC) VALUES (9, '20', 'N', 120)");
  EXPECT_EQ(brut.SQL("SELECT CT_CODE || ':' || (DEC_CODE IS NOT NULL) || ':' || IFNULL(DEC_OPERATION, '-') FROM DEC_TVA "
                     "ORDER BY CT_CODE"),
            "7:1:-|8:1:-|9:1:20");
  EXPECT_EQ(brut.SQL("SELECT COUNT(DISTINCT DEC_CODE) FROM DEC_TVA"), "3");
  brut.SQL("INSERT INTO ENC_TVA (CT_CODE, ENC_MT_TTC) VALUES (8, 60)");
  EXPECT_EQ(brut.SQL("SELECT ENC_CODE || ':' || CT_CODE || ':' || ENC_MT_TTC FROM ENC_TVA ORDER BY ENC_CODE"), "3:7:1200.0|4:8:60.0");
  EXPECT_EQ(brut.SQL("SELECT PAR_LONG_CPT || ':' || IFNULL(PAR_CERFA_TVA_TM, '-') || ':' || IFNULL(PAR_GROUPE_TVA, 'nul') "
                     "FROM PARAMETRE_COMPTA"),
            "8:-:nul");
}

// The column layout of a table, name by name, for a comparison with a new base's.
std::string FormeColonnes(const std::string& Table, const std::string& Filtre) {
  return "SELECT group_concat(name || ' ' || type || ' ' || IFNULL(dflt_value, '-'), ', ') FROM (SELECT * FROM "
         "pragma_table_info('" + Table + "') " + Filtre + " ORDER BY name)";
}

// The entry forms' settings on bases of the layout before them: the dossier's debit/credit position and invoice
// label, the firm's invoice numbering, position and column lists, its naming mask widened. The columns come as
// a new base has them, the rows already there keep their values with the new settings unset.
TEST_F(ScriptsStructures, ReglagesDesFormulairesDeSaisie) {
  EcrireStructure("D_COMPTA", AvantReglagesParamDossier({{"PARAMETRE_COMPTA;PAR_POS_DEB_CRE;", ""}, {"PARAMETRE_COMPTA;PAR_SAISIE_LIBELLE_KELFACT;", ""},
                               StructureAvantArchivesAnalytiques[0], StructureAvantArchivesAnalytiques[1],
                               StructureAvantDateContrepartie, StructureAvantRepartitionAuto, {"COMPTE;TMP_CPT_", ""}}));
  const int dossier = VersionAvantSection("D_COMPTA", "ADD COLUMN PAR_POS_DEB_CRE");
  const std::string d = CreerBase("D_COMPTA", dossier);
  SQLFichier(d, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_LONG_CPT) VALUES (1, 8)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", dossier);
  EXPECT_EQ(Version(d), VersionLivree("D_COMPTA"));

  std::vector<std::pair<std::string, std::string>> avant{{"CABINET_PARAMETRE;CAB_MASQ_PIECE;",
                                                          "CABINET_PARAMETRE;CAB_MASQ_PIECE;VARCHAR;50;O;N;"},
                                                         {"ARCHIVAGE_ADN_COMPTA", ""},
                                                         {"CONTROLE_BAL_", ""},
      {"EDIDAS2", ""},
                                                         {"MODULE_DECLARATIF_TVA;CAB_CODE;", ""},
                                                         {"MODULE_DECLARATIF_TVA;DOS_CODE;", ""},
                                                         {"MODULE_DECLARATIF_TVA;MD_TVA_DOSSIER;", ""}};
  for (const char* c : {"CAB_NUM_FACT", "CAB_POS_DEB_CRE", "CAB_PAR_SAISIE0", "CAB_PAR_SAISIE1", "CAB_PAR_SAISIE2",
                        "CAB_PAR_SAISIE3", "CAB_PAR_SAISIE4", "CAB_PAR_SAISIE5"})
    avant.emplace_back(std::string("CABINET_PARAMETRE;") + c + ";", "");
  for (const char* c : ParametresCabinetFenetre) avant.emplace_back(std::string("CABINET_PARAMETRE;") + c + ";", "");
  EcrireStructure("C_COMPTA", avant);
  const int cabinet = VersionAvantSection("C_COMPTA", "ADD COLUMN CAB_NUM_FACT");
  const std::string c = CreerBase("C_COMPTA", cabinet);
  SQLFichier(c, "INSERT INTO CABINET_PARAMETRE (CAB_CODE, CAB_MASQ_PIECE) VALUES ('1', '[PIECE] [DATE]')");
  EcrireScriptLivre("C_COMPTA");
  MettreAJour("C_COMPTA", cabinet);
  EXPECT_EQ(Version(c), VersionLivree("C_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  // The firm's row gets no classification plan of FEC files.
  EXPECT_EQ(SQLFichier(c, "SELECT ARBOGED_ID_FEC || ',' || IFNULL(ARBOGED_CH_FEC, 'null') FROM CABINET_PARAMETRE"), "-1,null");

  const std::string neuveD = Chemin("neuve_d.MDB"), neuveC = Chemin("neuve_c.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuveD);
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), neuveC);
  const std::string reglagesD = "WHERE name IN ('PAR_POS_DEB_CRE', 'PAR_SAISIE_LIBELLE_KELFACT')";
  EXPECT_EQ(SQLFichier(d, FormeColonnes("PARAMETRE_COMPTA", reglagesD)), SQLFichier(neuveD, FormeColonnes("PARAMETRE_COMPTA", reglagesD)));
  const std::string reglagesC = "WHERE name IN ('CAB_NUM_FACT', 'CAB_POS_DEB_CRE', 'CAB_MASQ_PIECE') OR name LIKE 'CAB_PAR_SAISIE%'";
  EXPECT_EQ(SQLFichier(c, FormeColonnes("CABINET_PARAMETRE", reglagesC)), SQLFichier(neuveC, FormeColonnes("CABINET_PARAMETRE", reglagesC)));
  EXPECT_EQ(SQLFichier(c, "SELECT COUNT(*) FROM pragma_table_info('CABINET_PARAMETRE') WHERE name LIKE 'CAB_PAR_SAISIE_'"), "6");
  EXPECT_EQ(SQLFichier(c, "SELECT type FROM pragma_table_info('CABINET_PARAMETRE') WHERE name = 'CAB_MASQ_PIECE'"), "VARCHAR(128)");
  EXPECT_EQ(SQLFichier(d, "SELECT PAR_LONG_CPT || ':' || IFNULL(PAR_POS_DEB_CRE, 'nul') || ':' || "
                          "IFNULL(PAR_SAISIE_LIBELLE_KELFACT, 'nul') FROM PARAMETRE_COMPTA"),
            "8:nul:nul");
  EXPECT_EQ(SQLFichier(c, "SELECT CAB_MASQ_PIECE || ':' || IFNULL(CAB_PAR_SAISIE3, 'nul') FROM CABINET_PARAMETRE"),
            "[PIECE] [DATE]:nul");
}

// The saved label, lettering and grouping columns of the accounts on a base of the layout before them: they
// come as a new base has them, the accounts already there keep their values with the saved columns unset.
TEST_F(ScriptsStructures, ColonnesSauveesDesComptes) {
  EcrireStructure("D_COMPTA", AvantReglagesParamDossier({{"COMPTE;TMP_CPT_", ""}, StructureAvantRepartitionAuto, StructureAvantJournalContrepartie}));
  const int precedente = VersionAvantSection("D_COMPTA", "ADD COLUMN TMP_CPT_REGROUP_EC");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_REGROUP_EC) VALUES ('401000', 'Fournisseurs', 'DETTES')");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string sauvees = "WHERE name LIKE 'TMP_CPT_%'";
  EXPECT_EQ(SQLFichier(f, FormeColonnes("COMPTE", sauvees)), SQLFichier(neuve, FormeColonnes("COMPTE", sauvees)));
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM pragma_table_info('COMPTE') WHERE name LIKE 'TMP_CPT_%'"), "3");
  EXPECT_EQ(SQLFichier(f, "SELECT CPT_LIB || ':' || CPT_REGROUP_EC || ':' || IFNULL(TMP_CPT_LIB, 'nul') FROM COMPTE"),
            "Fournisseurs:DETTES:nul");
}

// The counterpart journal of the dossier settings on a base of the layout before it: the column comes as a new
// base has it, the settings row already there keeps its values.
TEST_F(ScriptsStructures, JournalDeContrepartieDesReglages) {
  EcrireStructure("D_COMPTA", AvantReglagesParamDossier({StructureAvantJournalContrepartie}));
  const int precedente = VersionAvantSection("D_COMPTA", "ADD COLUMN PAR_CONTR_JNL");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO PARAMETRE_COMPTA (PAR_CONTR_DATE) VALUES ('J')");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('PARAMETRE_COMPTA') WHERE name = 'PAR_CONTR_JNL'"),
            "VARCHAR(4)");
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_CONTR_DATE || ':' || IFNULL(PAR_CONTR_JNL, 'nul') FROM PARAMETRE_COMPTA"), "J:nul");
}

// The dossier's display choices and its FEC filing node on a base of the layout before them: the columns come
// as a new base has them; the row already there defers to the firm for the choices (unset) and has no node.
TEST_F(ScriptsStructures, ChoixAffichageEtClassementFECDuDossier) {
  TRemplacements avant;
  for (const char* c : {"PAR_AFF_TAB_BORD", "PAR_AFF_DATE_EDITION", "PAR_JNL_AN_BLOQ", "PAR_AFF_MODELE_CAB", "ARBOGED_ID_FEC", "ARBOGED_CH_FEC"})
    avant.emplace_back(std::string("PARAMETRE_COMPTA;") + c + ";", "");
  EcrireStructure("D_COMPTA", AvantLocaux(avant));
  const int precedente = VersionAvantSection("D_COMPTA", "ADD COLUMN PAR_AFF_TAB_BORD");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO PARAMETRE_COMPTA (PAR_LONG_CPT) VALUES (8)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string ajoutees = "WHERE name IN ('PAR_AFF_TAB_BORD', 'PAR_AFF_DATE_EDITION', 'PAR_JNL_AN_BLOQ', 'PAR_AFF_MODELE_CAB', 'ARBOGED_CH_FEC')";
  EXPECT_EQ(SQLFichier(f, FormeColonnes("PARAMETRE_COMPTA", ajoutees)), SQLFichier(neuve, FormeColonnes("PARAMETRE_COMPTA", ajoutees)));
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_LONG_CPT || ':' || IFNULL(PAR_AFF_TAB_BORD, 'nul') || ':' || ARBOGED_ID_FEC || ':' || "
                          "IFNULL(ARBOGED_CH_FEC, 'nul') FROM PARAMETRE_COMPTA"),
            "8:nul:-1:nul");
}

// A dossier of the layout before the business premises: the table comes as a new base has it, with its key
// numbered by the base and the premises not transferred by default; the parameters row is kept.
TEST_F(ScriptsStructures, LocauxDuDossier) {
  EcrireStructure("D_COMPTA", AvantLocaux({}));
  const int precedente = VersionAvantSection("D_COMPTA", "CREATE TABLE LOCAUX");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO PARAMETRE_COMPTA (PAR_LONG_CPT) VALUES (8)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string colonnes = "SELECT name || ':' || pk FROM pragma_table_info('LOCAUX') ORDER BY name";
  EXPECT_EQ(SQLFichier(f, colonnes), "LOC_CODE:1|LOC_TRF_EDI:0|OCFI_ROF:0");
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  SQLFichier(f, "INSERT INTO LOCAUX (OCFI_ROF) VALUES ('CFE2'); INSERT INTO LOCAUX (OCFI_ROF) VALUES ('CFE3')");
  EXPECT_EQ(SQLFichier(f, "SELECT LOC_CODE || ':' || OCFI_ROF || ':' || LOC_TRF_EDI FROM LOCAUX ORDER BY LOC_CODE"),
            "1:CFE2:0|2:CFE3:0");
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_LONG_CPT FROM PARAMETRE_COMPTA"), "8");
}

// A dossier whose AVANCEMENT row was written before the revision window kept its account, situation, filters
// and panels: the columns come as a new base has them, the row keeps its cycle, collective and flags, its new
// flags read false and its situation stays unset (a row the window has not saved yet). A second run of the
// step leaves the table as it is.
TEST_F(ScriptsStructures, EtatDeLaFenetreDeRevision) {
  EcrireStructure("D_COMPTA", AvantEtatRevision({}));
  const int precedente = VersionAvantSection("D_COMPTA", "AVANCEMENT ADD COLUMN AVA_DATE_BAL");
  EXPECT_EQ(precedente, 33);
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO AVANCEMENT (CYC_CODE, AVA_COLLECTIF, AVA_TOTALISATION, AVA_LETTRAGE) VALUES ('B', '411000', 'True', 1)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || REPLACE(type, 'BIT', 'YESNO'), ', ') FROM (SELECT * FROM "
                            "pragma_table_info('AVANCEMENT') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM pragma_table_info('AVANCEMENT') WHERE name IN ('CPT_CODE', 'AVA_DATE_BAL', "
                          "'AVA_COMBOBOX_SOLDE', 'AVA_COMBOBOX_REV', 'AVA_COMBOBOX_SUPER', 'AVA_AVANCE', 'AVA_GR_QUEST', "
                          "'AVA_GED_FILTRE', 'AVA_EVIT_CYC_NON_MOUV')"),
            "9");
  EXPECT_EQ(SQLFichier(f, "SELECT CYC_CODE || ':' || AVA_COLLECTIF || ':' || AVA_TOTALISATION || ':' || AVA_LETTRAGE || ':' || "
                          "AVA_AVANCE || AVA_GR_QUEST || AVA_EVIT_CYC_NON_MOUV || ':' || IFNULL(AVA_DATE_BAL, 'nul') || ':' || "
                          "IFNULL(CPT_CODE, 'nul') FROM AVANCEMENT"),
            "B:411000:True:1:000:nul:nul");
  // The update run again from the version before: the columns already there, nothing else changes.
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (33)");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM AVANCEMENT"), "1");
}

// A dossier of the layout before the client-file management of the partners: the settings row gets the flag
// as a new base has it, unset, and keeps its values; a second run leaves the table as it is.
TEST_F(ScriptsStructures, SynchronisationDesAssocies) {
  EcrireStructure("D_COMPTA", AvantSynchroAssocies({}));
  const int precedente = VersionAvantSection("D_COMPTA", "ADD COLUMN PAR_ASSOCIE_QUIB");
  EXPECT_EQ(precedente, 34);
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO PARAMETRE_COMPTA (PAR_LONG_CPT) VALUES (8)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || REPLACE(type, 'BIT', 'YESNO'), ', ') FROM (SELECT * FROM "
                            "pragma_table_info('PARAMETRE_COMPTA') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_LONG_CPT || ':' || PAR_ASSOCIE_QUIB FROM PARAMETRE_COMPTA"), "8:0");
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (34)");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM PARAMETRE_COMPTA"), "1");
}

// A dossier whose usufructuaries' 1 January address was typed as numbers: the columns become text as in a new base
// and the row keeps what it held, the 31 December street number becomes a whole number; a second run changes nothing.
TEST_F(ScriptsStructures, AdressesDesUsufruitiers) {
  EcrireStructure("D_COMPTA", AvantAdressesUsufruitiers({}));
  const int precedente = VersionAvantSection("D_COMPTA", "USU_ADRESSE_DEB VARCHAR");
  EXPECT_EQ(precedente, 35);
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO USUFRUITIER (USU_NOM, USU_NUM_DEB, USU_CP_DEB, USU_NUM_FIN) VALUES ('Durand', 3, 75001, '12')");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('USUFRUITIER') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(f, "SELECT USU_NOM || ':' || USU_NUM_DEB || ':' || USU_CP_DEB || ':' || USU_NUM_FIN FROM USUFRUITIER"), "Durand:3:75001:12");
  SQLFichier(f, "UPDATE USUFRUITIER SET USU_ADRESSE_DEB = 'rue X', USU_PAYS_DEB = 'BE'");
  EXPECT_EQ(SQLFichier(f, "SELECT typeof(USU_ADRESSE_DEB) || ':' || typeof(USU_CP_DEB) || ':' || typeof(USU_NUM_FIN) FROM USUFRUITIER"),
            "text:text:integer");
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (35)");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme));
  EXPECT_EQ(SQLFichier(f, "SELECT USU_ADRESSE_DEB FROM USUFRUITIER"), "rue X");
}

// A dossier of the layout before the batch run noted what it did in the dossier: the table comes as a new base has it,
// keyed by the step.
TEST_F(ScriptsStructures, SuiviDeLaRecuperationDansLeDossier) {
  EcrireStructure("D_COMPTA", AvantSuiviRecuperation({}));
  const int precedente = VersionAvantSection("D_COMPTA", "CREATE TABLE SUIVI_RECUPERATION");
  const std::string f = CreerBase("D_COMPTA", precedente);
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string colonnes = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM "
                               "pragma_table_info('SUIVI_RECUPERATION') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  EXPECT_NE(SQLFichier(f, colonnes).find("SR_ETAPE VARCHAR(10) 1"), std::string::npos) << SQLFichier(f, colonnes);
}

// A dossier of the layout before the Pillar 2 top-up tax return: the table of its values comes as a new base
// has it, keyed by code; a second run of the step leaves it and its rows as they are.
TEST_F(ScriptsStructures, ValeursDeLaDeclaration2272) {
  EcrireStructure("D_COMPTA", AvantCerfa2272({}));
  const int precedente = VersionAvantSection("D_COMPTA", "CREATE TABLE CERFA_2272");
  EXPECT_EQ(precedente, 36);
  const std::string f = CreerBase("D_COMPTA", precedente);
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string colonnes = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM "
                               "pragma_table_info('CERFA_2272') ORDER BY name)";
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  EXPECT_NE(SQLFichier(f, colonnes).find("C2272_CODE VARCHAR(50) 1"), std::string::npos) << SQLFichier(f, colonnes);
  SQLFichier(f, "INSERT INTO CERFA_2272 (C2272_CODE, C2272_VAL, C2272_TXT) VALUES ('MT_IMPOT', 1234.5, 'Filiale')");
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (36)");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(SQLFichier(f, colonnes), SQLFichier(neuve, colonnes));
  EXPECT_EQ(SQLFichier(f, "SELECT C2272_CODE || ':' || C2272_VAL || ':' || C2272_TXT FROM CERFA_2272"), "MT_IMPOT:1234.5:Filiale");
}

// A dossier of the layout before the annual file's indexes: both come on its saved choice as a new base has them,
// with their columns in order, and the rows stay; a second run of the step changes nothing.
TEST_F(ScriptsStructures, IndexDeLaSelectionDuDossierAnnuel) {
  EcrireStructure("D_COMPTA", AvantIndexSelectionDA({}));
  const int precedente = VersionAvantSection("D_COMPTA", "CREATE INDEX CYC_CODE_PED_NOM");
  EXPECT_EQ(precedente, 37);
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_ORDRE) VALUES ('#', 'Points en suspens', 0)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string index = "SELECT group_concat(i.name || ':' || x.name, ',') FROM sqlite_master i, pragma_index_xinfo(i.name) x "
                            "WHERE i.type = 'index' AND i.tbl_name = 'PARAM_EDITION_DA' AND i.name LIKE '%CYC_CODE_PED%' AND x.key = 1";
  EXPECT_EQ(SQLFichier(f, index), SQLFichier(neuve, index));
  EXPECT_EQ(SQLFichier(f, index), "PARAM_EDITION_DA_CYC_CODE_PED_NOM:CYC_CODE,PARAM_EDITION_DA_CYC_CODE_PED_NOM:PED_NOM,"
                                  "PARAM_EDITION_DA_CYC_CODE_PED_ORDRE:CYC_CODE,PARAM_EDITION_DA_CYC_CODE_PED_ORDRE:PED_ORDRE");
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (37)");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(SQLFichier(f, index), SQLFichier(neuve, index));
  EXPECT_EQ(SQLFichier(f, "SELECT CYC_CODE || ':' || PED_NOM FROM PARAM_EDITION_DA"), "#:Points en suspens");
}

// A dossier of the layout before the tax group's earlier-exercise 2058-SG amounts gets their columns and the two
// member indexes as a new base has them; the members already listed stay.
TEST_F(ScriptsStructures, MembresDuGroupeIntegre2058SG) {
  EcrireStructure("D_COMPTA", AvantGroupe2058SG({}));
  const int precedente = VersionAvantSection("D_COMPTA", "LSM_IMMO_ALLOUEES_ANT_2058SG");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI) VALUES ('M1', 'B')");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  for (const char* table : {"LISTE_SOCIETE_MEMBRE", "DETAIL_SOC_MEMBRE"}) {
    const std::string forme = std::string("SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('") +
                              table + "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(f, forme), SQLFichier(neuve, forme)) << table;
    const std::string index = std::string("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'index' "
                                          "AND tbl_name = '") + table + "' ORDER BY name)";
    EXPECT_EQ(SQLFichier(f, index), SQLFichier(neuve, index)) << table;
  }
  EXPECT_EQ(SQLFichier(f, "SELECT DOS_CODE || ':' || LSM_TRI FROM LISTE_SOCIETE_MEMBRE"), "M1:B");
}

// The columns of a table as pragma_table_info gives them (name, type, key), in name order; a flag made by a
// script (BIT) and one of a new base (YESNO) are the same kind.
std::string Colonnes(const std::string& Fichier, const std::string& Table) {
  return SQLFichier(Fichier, "SELECT group_concat(name || ' ' || REPLACE(type, 'BIT', 'YESNO') || ' ' || pk, ', ') FROM "
                             "(SELECT * FROM pragma_table_info('" + Table + "') ORDER BY name)");
}
std::string Index(const std::string& Fichier, const std::string& Table) {
  return SQLFichier(Fichier, "SELECT group_concat(n, ', ') FROM (SELECT name AS n FROM pragma_index_list('" + Table +
                                 "') WHERE origin <> 'pk' ORDER BY name)");
}

// A dossier of the layout before the index of a VAT return's boxes: once updated it has the index on the return
// and the box reference as a new base has it, and the return's lines stay; a second run of the step changes nothing.
TEST_F(ScriptsStructures, IndexDesCasesDeLaDeclarationTVA) {
  EcrireStructure("D_COMPTA", AvantIndexLignesDeclarationTVA({}));
  const int precedente = VersionAvantSection("D_COMPTA", "CREATE INDEX CT_REF ON LIGNE_CERFA_TVA");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO CERFA_TVA (CT_CODE, CT_ANNEE, CT_MOIS) VALUES (1, 2025, 3)");
  SQLFichier(f, "INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (1, '08', 300)");
  EcrireScriptLivre("D_COMPTA");
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  const std::string index = "SELECT group_concat(i.name || ':' || x.name, ',') FROM sqlite_master i, pragma_index_xinfo(i.name) x "
                            "WHERE i.type = 'index' AND i.tbl_name = 'LIGNE_CERFA_TVA' AND i.name LIKE '%CT_REF%' AND x.key = 1";
  ASSERT_EQ(SQLFichier(f, index), "NULL");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, index), SQLFichier(neuve, index));
  EXPECT_EQ(SQLFichier(f, index), "LIGNE_CERFA_TVA_CT_REF:CT_CODE,LIGNE_CERFA_TVA_CT_REF:LCT_REF");
  SQLFichier(f, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(precedente) + ")");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(SQLFichier(f, index), SQLFichier(neuve, index));
  EXPECT_EQ(SQLFichier(f, "SELECT CT_CODE || '|' || LCT_REF || '|' || LCT_TVA FROM LIGNE_CERFA_TVA"), "1|08|300.0");
}

// A dossier of the layout before the units of an account, the mandate requests and the foreign banks: once
// updated it has them laid out as a new base has them; COMPTE loses the quantity number that had no unit to go
// with, the standard entries' amounts are texts (a plain number taking "," as its decimal mark, so a formula
// and an amount read alike) and their mask flag a flag false for the rows already there, the reminders know
// their account. The rows kept keep their values; a second run of the amounts' step changes nothing.
TEST_F(ScriptsStructures, UnitesDesComptesBanquesEtEcrituresTypes) {
  EcrireStructure("D_COMPTA", AvantReglagesParamDossier({{"UNITE_COMPTE", ""},
                               {"GCL_REDIRECTFLOW", ""},
                               {"COMPTE;BS_CODE;", "COMPTE;BS_CODE;VARCHAR;16;O;N;\nCOMPTE;UC_NUM_QTE;FLOAT;0;O;N;"},
                               {"BANQUE;BQE_ETRANGERE;", ""},
                               {"BANQUE;BQE_GCL_", ""},
                               {"BANQUE;BQE_IBAN;", "BANQUE;BQE_IBAN;VARCHAR;34;O;N;"},
                               {"BANQUE;BQE_SWIFT;", "BANQUE;BQE_SWIFT;VARCHAR;11;O;N;"},
                               {"LIGNE_TYPE;LT_MONTANT;", "LIGNE_TYPE;LT_MONTANT;FLOAT;0;O;N;"},
                               {"LIGNE_TYPE;ET_ORDRE;", ""},
                               {"ECRITURE_TYPE;ET_MASQUE_SAISIE;", "ECRITURE_TYPE;ET_MASQUE_SAISIE;VARCHAR;50;O;N;"},
                               {"ECRITURE_TYPE;PrimaryKey;", ""},
                               {"NOTES_TIERS;CPT_CODE;", ""},
                               {"NOTES_TIERS;DAA_ID;", ""},
                               {"NOTES_TIERS;NT_DELAI;", "NOTES_TIERS;NT_DELAI;INTEGER;0;O;N;"},
                               {"PARAMETRE_COMPTA;PAR_POS_DEB_CRE;", ""},
                               {"PARAMETRE_COMPTA;PAR_SAISIE_LIBELLE_KELFACT;", ""},
                               StructureAvantArchivesAnalytiques[0], StructureAvantArchivesAnalytiques[1],
                               StructureAvantDateContrepartie, StructureAvantRepartitionAuto, {"COMPTE;TMP_CPT_", ""}}));
  const int precedente = VersionAvantSection("D_COMPTA", "CREATE TABLE UNITE_COMPTE");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_MONTANT) VALUES ('LOY', 0, 100.5), ('LOY', 1, -12.25), "
                "('LOY', 2, NULL); INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB) VALUES ('LOY', 'Loyer');"
                "INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_IBAN) VALUES (1, 'Banque', 'FR7630006000011234567890189');"
                "INSERT INTO NOTES_TIERS (NT_DELAI, NT_NIVEAU) VALUES (15, 2); INSERT INTO COMPTE (CPT_CODE) VALUES ('C1')");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  for (const char* table : {"UNITE_COMPTE", "GCL_REDIRECTFLOW", "BANQUE", "LIGNE_TYPE", "ECRITURE_TYPE", "NOTES_TIERS", "COMPTE"}) {
    EXPECT_EQ(Colonnes(f, table), Colonnes(neuve, table)) << table;
    EXPECT_EQ(Index(f, table), Index(neuve, table)) << table;
  }
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM pragma_table_info('COMPTE') WHERE name = 'UC_NUM_QTE'"), "0");
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(LT_MONTANT, 'null') FROM LIGNE_TYPE ORDER BY LT_ORDRE"), "100,5|-12,25|null");
  EXPECT_EQ(SQLFichier(f, "SELECT BQE_IBAN || ':' || BQE_ETRANGERE FROM BANQUE"), "FR7630006000011234567890189:0");
  EXPECT_EQ(SQLFichier(f, "SELECT NT_DELAI || ':' || NT_NIVEAU || ':' || IFNULL(DAA_ID, 'null') FROM NOTES_TIERS"), "15:2:0");
  // Read through the data layer: a formula and an amount are texts, the new flags read false.
  TKELDataBase base;
  base.SetDatabaseName("DB_MAJ_D_COMPTA");
  InitBDD(&base, f, false);
  KELBdd::ExecuterSQL(base, "INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_MONTANT) VALUES (\"LOY\", 3, \"SOLDE / ( 1 + ( TAUX_TVA / 100 ))\")");
  KELBdd::ExecuterSQL(base, "INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE) VALUES (\"C1\", \"KG\")");
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT LT_MONTANT FROM LIGNE_TYPE WHERE LT_ORDRE = 3");
    EXPECT_EQ(q->FieldByName("LT_MONTANT").AsString(), "SOLDE / ( 1 + ( TAUX_TVA / 100 ))");
    q = KELBdd::CreerRequete(base, "SELECT ET_MASQUE_SAISIE FROM ECRITURE_TYPE");
    EXPECT_FALSE(q->FieldByName("ET_MASQUE_SAISIE").IsNull());
    EXPECT_FALSE(q->FieldByName("ET_MASQUE_SAISIE").AsBoolean());
    q = KELBdd::CreerRequete(base, "SELECT UC_NUM_QTE FROM UNITE_COMPTE");
    EXPECT_EQ(q->FieldByName("UC_NUM_QTE").AsInteger(), 1);
  }
  base.Close();
  // The standard-entry codes are keys now.
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO ECRITURE_TYPE (ET_CODE) VALUES ('LOY')"));
  LancerEtapeParScript("D_COMPTA", "D_COMPTA", "TMontantsLignesTypeEnTexte");
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(LT_MONTANT, 'null') FROM LIGNE_TYPE ORDER BY LT_ORDRE"),
            "100,5|-12,25|null|SOLDE / ( 1 + ( TAUX_TVA / 100 ))");
}

// The firm's accounting commons of the layout before the common suppliers' banks: BANQUE_TIERS comes laid out as
// a new base's, and the firm's standard entries change as the dossier's do.
TEST_F(ScriptsStructures, BanquesDesFournisseursCommunsEtEcrituresTypesDuCabinet) {
  std::vector<std::pair<std::string, std::string>> avant{
      {"BANQUE_TIERS", ""},
      {"ARCHIVAGE_ADN_COMPTA", ""},
      {"CONTROLE_BAL_", ""},
      {"EDIDAS2", ""},
      {"MODULE_DECLARATIF_TVA;CAB_CODE;", ""},
      {"MODULE_DECLARATIF_TVA;DOS_CODE;", ""},
      {"MODULE_DECLARATIF_TVA;MD_TVA_DOSSIER;", ""},
      {"LIGNE_TYPE;LT_MONTANT;", "LIGNE_TYPE;LT_MONTANT;FLOAT;0;O;N;"},
      {"LIGNE_TYPE;ET_ORDRE;", ""},
      {"ECRITURE_TYPE;ET_MASQUE_SAISIE;", "ECRITURE_TYPE;ET_MASQUE_SAISIE;VARCHAR;50;O;N;"},
      {"ECRITURE_TYPE;PrimaryKey;", ""},
      {"CABINET_PARAMETRE;CAB_MASQ_PIECE;", "CABINET_PARAMETRE;CAB_MASQ_PIECE;VARCHAR;50;O;N;"},
      {"CABINET_PARAMETRE;CAB_NUM_FACT;", ""},
      {"CABINET_PARAMETRE;CAB_POS_DEB_CRE;", ""},
      {"CABINET_PARAMETRE;CAB_PAR_SAISIE", ""}};
  for (const char* c : ParametresCabinetFenetre) avant.emplace_back(std::string("CABINET_PARAMETRE;") + c + ";", "");
  EcrireStructure("C_COMPTA", avant);
  const int precedente = VersionAvantSection("C_COMPTA", "CREATE TABLE BANQUE_TIERS");
  const std::string f = CreerBase("C_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_MONTANT) VALUES ('TVA', 0, 20.6)");
  EcrireScriptLivre("C_COMPTA");
  MettreAJour("C_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), neuve);
  for (const char* table : {"BANQUE_TIERS", "LIGNE_TYPE", "ECRITURE_TYPE"}) {
    EXPECT_EQ(Colonnes(f, table), Colonnes(neuve, table)) << table;
    EXPECT_EQ(Index(f, table), Index(neuve, table)) << table;
  }
  EXPECT_EQ(SQLFichier(f, "SELECT LT_MONTANT FROM LIGNE_TYPE"), "20,6");
}

// A dossier whose monthly analytic archive had no section codes: once updated the table is laid out as a new
// base has it, its rows are unique by month, year, sections and account, and the rows already there are kept.
TEST_F(ScriptsStructures, SectionsDesArchivesAnalytiques) {
  EcrireStructure("D_COMPTA", AvantReglagesParamDossier({StructureAvantArchivesAnalytiques[0], StructureAvantArchivesAnalytiques[1],
                               StructureAvantDateContrepartie, StructureAvantRepartitionAuto, {"COMPTE;TMP_CPT_", ""}}));
  const int precedente = VersionAvantSection("D_COMPTA", "ARCHIVAGE_ANALYTIQUE ADD COLUMN ANA_N1");
  const std::string f = CreerBase("D_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_MOIS, ARC_ANA_ANNEE, CPT_CODE, ARC_ANA_DEB) VALUES (3, 2024, "
                "'601000', 12.5)");
  EcrireScriptLivre("D_COMPTA");
  MettreAJour("D_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), neuve);
  EXPECT_EQ(Colonnes(f, "ARCHIVAGE_ANALYTIQUE"), Colonnes(neuve, "ARCHIVAGE_ANALYTIQUE"));
  EXPECT_EQ(SQLFichier(f, "SELECT CPT_CODE || ':' || ARC_ANA_DEB || ':' || IFNULL(ANA_N1, 'nul') FROM ARCHIVAGE_ANALYTIQUE"),
            "601000:12.5:nul");
  SQLFichier(f, "UPDATE ARCHIVAGE_ANALYTIQUE SET ANA_N1 = 'A', ANA_N2 = '', ANA_N3 = ''");
  SQLFichier(f, "INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_MOIS, ARC_ANA_ANNEE, ANA_N1, ANA_N2, ANA_N3, CPT_CODE) VALUES "
                "(3, 2024, 'B', '', '', '601000')");
  EXPECT_ANY_THROW(SQLFichier(f, "INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_MOIS, ARC_ANA_ANNEE, ANA_N1, ANA_N2, ANA_N3, "
                                 "CPT_CODE) VALUES (3, 2024, 'A', '', '', '601000')"));
}

// The VAT follow-up of a firm's commons made before it knew its firm and dossier: the rows already there stay,
// without them, and the columns and their index come as a new base has them.
TEST_F(ScriptsStructures, SuiviTVAParCabinetEtDossier) {
  EcrireStructure("C_COMPTA", {{"MODULE_DECLARATIF_TVA;CAB_CODE;", ""},
                               {"CONTROLE_BAL_", ""},
      {"EDIDAS2", ""},
                               {"MODULE_DECLARATIF_TVA;DOS_CODE;", ""},
                               {"MODULE_DECLARATIF_TVA;MD_TVA_DOSSIER;", ""}});
  const int precedente = VersionAvantSection("C_COMPTA", "MODULE_DECLARATIF_TVA ADD COLUMN CAB_CODE");
  const std::string f = CreerBase("C_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO MODULE_DECLARATIF_TVA (MD_TVA_ANNEE, MD_TVA_MOIS, MD_TVA_ENVOYE) VALUES (2024, 12, '3')");
  EcrireScriptLivre("C_COMPTA");
  MettreAJour("C_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT MD_TVA_ENVOYE || '/' || IFNULL(CAB_CODE, 'null') || '/' || IFNULL(DOS_CODE, 'null') FROM "
                          "MODULE_DECLARATIF_TVA"),
            "3/null/null");
  SQLFichier(f, "UPDATE MODULE_DECLARATIF_TVA SET CAB_CODE = '1', DOS_CODE = 'D1'");
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM MODULE_DECLARATIF_TVA WHERE CAB_CODE = '1' AND DOS_CODE = 'D1' AND "
                          "MD_TVA_ANNEE = 2024 AND MD_TVA_MOIS = 12"),
            "1");
}

// The invoices and credit notes of the layout whose TTC accounts were numbers: once updated they are texts keeping
// the accounts they held; the dossier gets the natures it lacks (its own rate kept), the firm its row of roots
// when it had none, and keeps its own row otherwise.
TEST_F(ScriptsStructures, ComptesEtNaturesDesFacturesEtAvoirs) {
  const std::vector<std::pair<std::string, std::string>> nombres = {
      {"FAC_PARAM_COMPTE;FPC_TTC_SOM_FOUR;", "FAC_PARAM_COMPTE;FPC_TTC_SOM_FOUR;FLOAT;0;O;N;"},
      {"FAC_PARAM_COMPTE;FPC_TTC_FA_NON_PARV;", "FAC_PARAM_COMPTE;FPC_TTC_FA_NON_PARV;FLOAT;0;O;N;"}};
  EcrireStructure("D_REVISION", nombres);
  EcrireScriptLivre("D_REVISION");
  const int avantDossier = VersionAvantSection("D_REVISION", "TInitNaturesFacturesAvoirs");
  const std::string dossier = CreerBase("D_REVISION", avantDossier);
  SQLFichier(dossier, "INSERT INTO FAC_PARAM_COMPTE (FPC_TTC_SOM_FOUR) VALUES (401);"
                      "INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES ('FAR', 5.5)");
  MettreAJour("D_REVISION", avantDossier);
  EXPECT_EQ(Version(dossier), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  {
    TFichierBrut brut(dossier);
    EXPECT_EQ(brut.SQL("SELECT type FROM pragma_table_info('FAC_PARAM_COMPTE') WHERE name = 'FPC_TTC_FA_NON_PARV'"), "VARCHAR(50)");
    EXPECT_EQ(brut.SQL("SELECT FPC_TTC_SOM_FOUR || '/' || typeof(FPC_TTC_SOM_FOUR) FROM FAC_PARAM_COMPTE"), "401/text");
    EXPECT_EQ(brut.SQL("SELECT COUNT(*) || ':' || COUNT(DISTINCT NE_CODE_NATURE) FROM FAC_NATURE_ECRITURE_VERS2"), "12:12");
    EXPECT_EQ(brut.SQL("SELECT NE_CODE_NATURE || '=' || NE_TAUX_TVA FROM FAC_NATURE_ECRITURE_VERS2 WHERE NE_CODE_NATURE IN "
                       "('FAR', 'SDPFI') ORDER BY NE_CODE_NATURE"),
              "FAR=5.5|SDPFI=20.0");
  }

  EcrireStructure("C_REVISION", nombres);
  EcrireScriptLivre("C_REVISION");
  const int avantCabinet = VersionAvantSection("C_REVISION", "TInitParamCompteFacturesAvoirs");
  const std::string cabinet = CreerBase("C_REVISION", avantCabinet);
  MettreAJour("C_REVISION", avantCabinet);
  EXPECT_EQ(Version(cabinet), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  {
    TFichierBrut brut(cabinet);
    EXPECT_EQ(brut.SQL("SELECT FPC_TTC_FA_NON_PARV || ':' || FPC_TVA_FA_NON_PARV || ':' || FPC_TTC_SOM_FOUR_IMMO || ':' || "
                       "FPC_TVA_SOM_FOUR_IMMO || ':' || FPC_TTC_AV_ETABLIR FROM FAC_PARAM_COMPTE"),
              "4081:44586:404:44562:4181");
    // The firm's own row is kept as it is.
    brut.SQL("UPDATE FAC_PARAM_COMPTE SET FPC_TTC_FA_NON_PARV = '40800'; DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" +
             std::to_string(avantCabinet) + ")");
  }
  MettreAJour("C_REVISION", avantCabinet);
  TFichierBrut brut(cabinet);
  EXPECT_EQ(brut.SQL("SELECT COUNT(*) || ':' || MAX(FPC_TTC_FA_NON_PARV) FROM FAC_PARAM_COMPTE"), "1:40800");
}

// The inventory-work control's rows: each assistant of the catalogue gets one per period on its tab; the row a
// dossier already had keeps its generation and visa, and a second run adds nothing.
TEST_F(ScriptsStructures, LignesDuControleDesTravauxDInventaire) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "TInitControleORIGen");
  const std::string dossier = CreerBase("D_REVISION", avant);
  SQLFichier(dossier, "INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_ONGLET, COG_COLLAB_GEN) VALUES (14, 1, 3, 'ADM')");
  for (int passage = 0; passage < 2; ++passage) {
    MettreAJour("D_REVISION", avant);
    EXPECT_EQ(Version(dossier), VersionLivree("D_REVISION"));
    EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
    TFichierBrut brut(dossier);
    EXPECT_EQ(brut.SQL("SELECT COUNT(*) || ':' || COUNT(DISTINCT COG_CODE_ORI) || ':' || SUM(COG_PERIODE_N <> 0) FROM CONTROLE_ORI_GEN"),
              "128:64:64");
    EXPECT_EQ(brut.SQL("SELECT COG_ONGLET || '/' || COG_COLLAB_GEN FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 14 ORDER BY COG_PERIODE_N"),
              "4/|3/ADM");
    EXPECT_EQ(brut.SQL("SELECT GROUP_CONCAT(DISTINCT COG_ONGLET) FROM (SELECT COG_ONGLET FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI IN "
                       "(1, 9, 44, 28) AND COG_PERIODE_N = 0 ORDER BY COG_CODE_ORI)"),
              "2,3,4,1");
    brut.SQL("DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(avant) + ")");
  }
}

// The revision bases of the layout before the goods vehicles of the vehicle taxes: the dossier's register gets the
// axle, weight, suspension, rail-road, first registration in France and usage-period columns, the flags of a
// vehicle already there unset; the firm's tariffs the air and suspension columns and the WLTP index; both as a new
// base has them, the rows kept.
TEST_F(ScriptsStructures, ColonnesDesVehiculesDeMarchandisesEtDesTarifs) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "TVTS_ESSIEUX");
  const std::string dossier = CreerBase("D_REVISION", avant);
  SQLFichier(dossier, DossierAvantMarchandisesTVTS() + "INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT) VALUES (1, 'AB-123-CD')");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(dossier), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(dossier, "SELECT TVTS_IMMAT || ':' || TVTS_SYS_SUSP_PNEU || TVTS_RAIL_ROUTE || TVTS_EST_PERIODE_USAGE || ':' || "
                                "IFNULL(TVTS_POIDS, '-') FROM TVTS"),
            "AB-123-CD:000:-");
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('TVTS') "
                            "WHERE name IN ('TVTS_ESSIEUX', 'TVTS_POIDS', 'TVTS_RAIL_ROUTE', 'TVTS_DATE_PREMIER_FRANCE') ORDER BY name)";
  EXPECT_EQ(SQLFichier(dossier, forme), SQLFichier(neuve, forme));

  EcrireStructure("C_REVISION");
  EcrireScriptLivre("C_REVISION");
  const int avantCabinet = VersionAvantSection("C_REVISION", "TARIF_BAR4_2E");
  const std::string cabinet = CreerBase("C_REVISION", avantCabinet);
  SQLFichier(cabinet, CabinetAvantTarifsTVTS() + "INSERT INTO PARAM_TARIF_TVTS (TARIF_MIL, TARIF_BAR4_1E) VALUES (2024, 50)");
  MettreAJour("C_REVISION", avantCabinet);
  EXPECT_EQ(Version(cabinet), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(cabinet, "SELECT TARIF_BAR4_1E || ':' || IFNULL(TARIF_BAR5_12S, '-') FROM PARAM_TARIF_TVTS"), "50.0:-");
  EXPECT_EQ(SQLFichier(cabinet, "SELECT COUNT(*) FROM pragma_index_list('PARAM_TARIF_WLTP') WHERE name = 'PARAM_TARIF_WLTP_WLTP_MILTAUX'"), "1");
  const std::string neuveCabinet = Chemin("neuve_cabinet.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_REVISION.STRUCT"), neuveCabinet);
  const std::string tarifs = "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('PARAM_TARIF_TVTS') ORDER BY name)";
  EXPECT_EQ(SQLFichier(cabinet, tarifs), SQLFichier(neuveCabinet, tarifs));
}

// The revision bases of the layout before the stocks' detail lines: the dossier's base gets STOCK_DETAIL, its
// cash-control type and TEC_PARAM's modality-then-method index, the firm's base its cash-control type, as a new
// base has them, the rows already there kept.
TEST_F(ScriptsStructures, DetailDesStocksEtTypeDuControleDeCaisse) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "CREATE TABLE STOCK_DETAIL");
  const std::string dossier = CreerBase("D_REVISION", avant);
  SQLFichier(dossier, DossierAvantStocks() + "INSERT INTO TEC_PARAM (TEC_CPT, TEC_MODALITE) VALUES ('33500000', 'G')");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(dossier), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(dossier, "SELECT TEC_CPT FROM TEC_PARAM"), "33500000");
  EXPECT_EQ(SQLFichier(dossier, "SELECT COUNT(*) FROM pragma_index_list('TEC_PARAM') WHERE name = 'TEC_PARAM_ModaliteMethode'"), "1");
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  for (const char* table : {"STOCK_DETAIL", "CTRL_CAISSE_PARAM"}) {
    const std::string forme =
        std::string("SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('") + table + "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(dossier, forme), SQLFichier(neuve, forme)) << table;
  }

  EcrireStructure("C_REVISION");
  EcrireScriptLivre("C_REVISION");
  const int avantCabinet = VersionAvantSection("C_REVISION", "CREATE TABLE CTRL_CAISSE_PARAM");
  const std::string cabinet = CreerBase("C_REVISION", avantCabinet);
  SQLFichier(cabinet, std::string("DROP TABLE CTRL_CAISSE_PARAM; ") + CabinetAvantTranches2TS());
  MettreAJour("C_REVISION", avantCabinet);
  EXPECT_EQ(Version(cabinet), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuveCabinet = Chemin("neuve_cabinet.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_REVISION.STRUCT"), neuveCabinet);
  const std::string forme = "SELECT name || ' ' || type FROM pragma_table_info('CTRL_CAISSE_PARAM')";
  EXPECT_EQ(SQLFichier(cabinet, forme), SQLFichier(neuveCabinet, forme));
  EXPECT_EQ(SQLFichier(cabinet, forme).rfind("CTRL_CAIS_PARAM_TYP ", 0), 0u);
}

// Both revision bases of the layout before the salary tax's quarterly and monthly slice-2 bounds get them in
// TS_PARAM, as a new base has them, the years already entered kept.
TEST_F(ScriptsStructures, Tranches2DeLaTaxeSurLesSalaires) {
  for (const char* nom : {"D_REVISION", "C_REVISION"}) {
    SCOPED_TRACE(nom);
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, "TS_PARAM_TRANCHE_2_TRIM");
    const std::string base = CreerBase(nom, avant);
    SQLFichier(base, (std::string(nom) == "D_REVISION" ? DossierAvantTranches2TS() : CabinetAvantTranches2TS()) + "INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_TRANCHE_2_ANNUEL) VALUES (2024, '16000')");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(base, "SELECT TS_PARAM_ANNEE || ':' || TS_PARAM_TRANCHE_2_ANNUEL || ':' || ifnull(TS_PARAM_TRANCHE_2_MENS, 'vide') FROM TS_PARAM"),
              "2024:16000:vide");
    const std::string neuve = Chemin(std::string("neuve_ts_") + nom + ".MDB");
    CreerBaseDepuisStructureCopie(Chemin(std::string("prog/Base/DB_") + nom + ".STRUCT"), neuve);
    const std::string forme =
        "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('TS_PARAM') WHERE name LIKE 'TS_PARAM_TRANCHE_2%' ORDER BY name)";
    EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme));
    EXPECT_NE(SQLFichier(neuve, forme).find("TS_PARAM_TRANCHE_2_TRIM"), std::string::npos);
  }
}

// Both revision bases of the layout where the DSN reconciliation's account roots were a 13-character text get
// them as a long text, as a new base has them, the roots already set kept.
TEST_F(ScriptsStructures, RacinesDuRapprochementDSN) {
  for (const char* nom : {"D_REVISION", "C_REVISION"}) {
    SCOPED_TRACE(nom);
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, "ALTER COLUMN RDADSP_COMPTE");
    const std::string base = CreerBase(nom, avant);
    SQLFichier(base, EtapesApres(nom, avant) + "DROP TABLE RAP_DADS_PARAM; CREATE TABLE RAP_DADS_PARAM (RDADSP_COMPTE VARCHAR(13), RDADSP_DECALAGE VARCHAR(50)); "
                     "INSERT INTO RAP_DADS_PARAM (RDADSP_COMPTE, RDADSP_DECALAGE) VALUES ('641', 'TRUE')");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(base, "SELECT RDADSP_COMPTE || ':' || RDADSP_DECALAGE FROM RAP_DADS_PARAM"), "641:TRUE");
    const std::string neuve = Chemin(std::string("neuve_dsn_") + nom + ".MDB");
    CreerBaseDepuisStructureCopie(Chemin(std::string("prog/Base/DB_") + nom + ".STRUCT"), neuve);
    const std::string forme = "SELECT type FROM pragma_table_info('RAP_DADS_PARAM') WHERE name = 'RDADSP_COMPTE'";
    EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme));
    EXPECT_EQ(SQLFichier(neuve, forme).find("VARCHAR"), std::string::npos) << SQLFichier(neuve, forme);
  }
}

// The salary-tax box stores of the layout before their codes were widened: a box code of a due date and a
// long box name fits, the boxes already there kept, as a new base has them.
TEST_F(ScriptsStructures, CodesDesCasesDeLaTaxeSurLesSalaires) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "ALTER TABLE TS_2501 ALTER COLUMN TS_2501_CODE");
  const std::string base = CreerBase("D_REVISION", avant);
  // The text columns as the base's own layout declares them.
  const std::string texte = SQLFichier(base, "SELECT type FROM pragma_table_info('TS_2501') WHERE name = 'TS_TEXTE'");
  const std::string reel = SQLFichier(base, "SELECT type FROM pragma_table_info('TS_2501') WHERE name = 'TS_VALEUR'");
  SQLFichier(base, EtapesApres("D_REVISION", avant) + "DROP TABLE TS_2501; DROP TABLE TS_2502; "
                   "CREATE TABLE TS_2501 (TS_2501_CODE VARCHAR(20) COLLATE NOCASE, TS_2502_CODE VARCHAR(20) COLLATE NOCASE, TS_TEXTE " + texte +
                       ", TS_VALEUR " + reel + ", CONSTRAINT PrimaryKey PRIMARY KEY (TS_2501_CODE)); "
                   "CREATE TABLE TS_2502 (TS_2501_CODE VARCHAR(20) COLLATE NOCASE, TS_2502_CODE VARCHAR(20) COLLATE NOCASE, TS_TEXTE " + texte +
                       ", TS_VALEUR " + reel + ", CONSTRAINT PrimaryKey PRIMARY KEY (TS_2502_CODE)); "
                   "INSERT INTO TS_2501 (TS_2501_CODE, TS_VALEUR) VALUES ('15/04/2024_REPORT', 12.5); "
                   "INSERT INTO TS_2502 (TS_2502_CODE, TS_TEXTE) VALUES ('NUM_TEL', 'Tél. 01 02')");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT TS_2501_CODE || ':' || TS_VALEUR FROM TS_2501"), "15/04/2024_REPORT:12.5");
  EXPECT_EQ(SQLFichier(base, "SELECT TS_2502_CODE || ':' || TS_TEXTE FROM TS_2502"), "NUM_TEL:Tél. 01 02");
  const std::string neuve = Chemin("neuve_ts_cases.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  for (const char* table : {"TS_2501", "TS_2502"}) {
    const std::string forme = std::string("SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM pragma_table_info('") + table +
                              "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme)) << table;
    EXPECT_EQ(SQLFichier(neuve, forme).find("(20)"), std::string::npos) << table;
  }
}

// A dossier revision base of the layout before the compensatory-rest provision's global rates gets them in
// RTTCOMP_CPT, as a new base has them, its settings row kept.
TEST_F(ScriptsStructures, TauxGlobauxDesProvisionsRTT) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "RTTCOMP_TAUX_CS");
  const std::string base = CreerBase("D_REVISION", avant);
  SQLFichier(base, std::string(AvantTauxRTT) + EtapesApres("D_REVISION", avant) + "INSERT INTO RTTCOMP_CPT (RTTCOMP_PROV_1) VALUES ('6412')");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT RTTCOMP_PROV_1 || ':' || ifnull(RTTCOMP_TAUX_CS, 'vide') FROM RTTCOMP_CPT"), "6412:vide");
  const std::string neuve = Chemin("neuve_rtt.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  const std::string forme =
      "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('RTTCOMP_CPT') WHERE name LIKE 'RTTCOMP_TAUX%' ORDER BY name)";
  EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme));
  EXPECT_NE(SQLFichier(neuve, forme).find("RTTCOMP_TAUX_CS"), std::string::npos);
}

// Both revision bases of the layout before the contributions get the training rates of the three years and the
// N-1 and N+1 abatement and payment-mode columns in FC_PARAM, the dossier's base its solidarity and training
// tables, as a new base has them; the firm's settings already there are kept.
TEST_F(ScriptsStructures, ContributionsSolidariteEtFormationContinue) {
  for (const char* nom : {"D_REVISION", "C_REVISION"}) {
    SCOPED_TRACE(nom);
    const bool dossier = std::string(nom) == "D_REVISION";
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, "FCP_TX_TVA_NP1");
    const std::string base = CreerBase(nom, avant);
    SQLFichier(base, (dossier ? DossierAvantContributions() : AvantTauxFormationContinue()) + EtapesApres(nom, avant) +
                         "INSERT INTO FC_PARAM (FCP_CHG_TP, FCP_ABAT_N) VALUES ('6333', '2')");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(base, "SELECT FCP_CHG_TP || ':' || FCP_ABAT_N || ':' || ifnull(FCP_TX_NP1, 'vide') FROM FC_PARAM"), "6333:2:vide");
    const std::string neuve = Chemin(std::string("neuve_fc_") + nom + ".MDB");
    CreerBaseDepuisStructureCopie(Chemin(std::string("prog/Base/DB_") + nom + ".STRUCT"), neuve);
    std::vector<std::string> tables{"FC_PARAM"};
    if (dossier) tables.insert(tables.end(), {"CONTRIB_SOC_SOLID", "FORMATION_CONTINUE"});
    for (const std::string& t : tables) {
      const std::string forme =
          "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('" + t + "') ORDER BY name)";
      EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme)) << t;
      EXPECT_NE(SQLFichier(neuve, forme), "") << t;
    }
  }
}

// A dossier base whose establishments kept their month counts as texts: once updated they are whole numbers (a
// blank text no value, the other columns of the row kept), and form 1332 has its keyed table, as a new base has.
TEST_F(ScriptsStructures, MoisDesEtablissementsEntiersEtTableDu1332) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "CREATE TABLE CFE_1332");
  const std::string base = CreerBase("D_REVISION", avant);
  SQLFichier(base, std::string(DossierAvantMoisEtablissements) + EtapesApres("D_REVISION", avant) +
                       "INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_CFE_PRORATISE_N, CET_CFE_PRORATISE_N_1, CET_CFE_ROLE_N) "
                       "VALUES ('#DOS', 'Siège', '12', '6', 1500), ('A1', 'Dépôt', ' ', NULL, 20), ('B2', 'Atelier', '0', '9', 0)");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT group_concat(CET_CODE_ETAB || ':' || CET_RS_ETAB || ':' || IFNULL(CET_CFE_PRORATISE_N, '-') || '/' || "
                             "typeof(CET_CFE_PRORATISE_N) || ':' || IFNULL(CET_CFE_PRORATISE_N_1, '-') || ':' || CET_CFE_ROLE_N, '|') "
                             "FROM (SELECT * FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB)"),
            "#DOS:Siège:12/integer:6:1500.0|A1:Dépôt:-/null:-:20.0|B2:Atelier:0/integer:9:0.0");
  const std::string neuve = Chemin("neuve_1332.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  for (const char* table : {"CET_ETABLISSEMENT", "CFE_1332"}) {
    const std::string forme = std::string("SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                                          "(SELECT * FROM pragma_table_info('") + table + "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme)) << table;
  }
  TFichierBrut brut(base);
  brut.SQL("INSERT INTO CFE_1332 (CFE_CODE, CFE_TEXTE) VALUES ('KELA1_15/06/2025_COCHE_LIMIT_VA', 'x')");
  EXPECT_ANY_THROW(brut.SQL("INSERT INTO CFE_1332 (CFE_CODE) VALUES ('KELA1_15/06/2025_COCHE_LIMIT_VA')"));
}

// A dossier base whose form stores kept their narrow merge keys and CFE_1329 had no key: once updated, the four
// stores take a due date's longest key and a tax office's address as a new base does, CFE_1329 is keyed, one row
// of a key held twice is kept and a row without key left out.
TEST_F(ScriptsStructures, ClesDesFormulairesCETElargies) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "KEL_COPIE_CFE_1329");
  const std::string base = CreerBase("D_REVISION", avant);
  SQLFichier(base, EtapesApres("D_REVISION", avant) +
                       "DROP TABLE CFE_1329; CREATE TABLE CFE_1329 (CFE_CODE VARCHAR(20), CFE_TEXTE VARCHAR(50), CFE_VALEUR FLOAT); "
                       "INSERT INTO CFE_1329 (CFE_CODE, CFE_TEXTE, CFE_VALEUR) VALUES ('15/06/2025_ACP', NULL, 138), "
                       "('15/06/2025_ACP', NULL, 138), ('SIREN_MERE', '123456789', NULL), (NULL, 'perdu', 1); "
                       "DROP TABLE CFE_1447; CREATE TABLE CFE_1447 (CFE_CODE VARCHAR(20) NOT NULL, CFE_TEXTE VARCHAR(50), CFE_VALEUR FLOAT, "
                       "CONSTRAINT PrimaryKey PRIMARY KEY (CFE_CODE)); INSERT INTO CFE_1447 (CFE_CODE, CFE_TEXTE) VALUES ('KELA1_NB', 'x')");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT group_concat(CFE_CODE || ':' || IFNULL(CFE_TEXTE, '-') || ':' || IFNULL(CFE_VALEUR, '-'), '|') "
                             "FROM (SELECT * FROM CFE_1329 ORDER BY CFE_CODE)"),
            "15/06/2025_ACP:-:138.0|SIREN_MERE:123456789:-");
  EXPECT_EQ(SQLFichier(base, "SELECT CFE_CODE || ':' || CFE_TEXTE FROM CFE_1447"), "KELA1_NB:x");
  EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'KEL_COPIE_CFE_1329'"), "0");
  const std::string neuve = Chemin("neuve_cfe.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  for (const char* table : {"CFE_1327", "CFE_1329", "CFE_1329DEF", "CFE_1447"}) {
    const std::string forme = std::string("SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                                          "(SELECT * FROM pragma_table_info('") + table + "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme)) << table;
    EXPECT_NE(SQLFichier(base, forme).find("CFE_CODE VARCHAR(50) 1"), std::string::npos) << SQLFichier(base, forme);
  }
  TFichierBrut brut(base);
  brut.SQL("INSERT INTO CFE_1329 (CFE_CODE, CFE_TEXTE) VALUES ('15/06/2025_COCHE_LIMIT_VA', 'x')");
  EXPECT_ANY_THROW(brut.SQL("INSERT INTO CFE_1329 (CFE_CODE) VALUES ('15/06/2025_COCHE_LIMIT_VA')"));
}

// Both revision bases of the layout before the levies' tables get them as a new base has them: the firm's
// non-hazardous waste tariffs, the dossier's apprenticeship-tax, construction-effort and abatement rows, the rates of
// the three exercises in TA_PARAM and PEC_PARAM; the dossier's pollution-tax cells take codes of 40 characters, the
// cells already there kept.
TEST_F(ScriptsStructures, TablesDesTaxesParafiscales) {
  for (const char* nom : {"D_REVISION", "C_REVISION"}) {
    SCOPED_TRACE(nom);
    const bool dossier = std::string(nom) == "D_REVISION";
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, dossier ? "CREATE TABLE TAXE_APPRENTISSAGE" : "CREATE TABLE PARAM_TARIF_TGAP_DND");
    const std::string base = CreerBase(nom, avant);
    SQLFichier(base, EtapesApres(nom, avant) + (dossier ? DossierAvantTaxes() + "INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR) VALUES ('2024D_LPA_QTE01', 12.5)"
                             : CabinetAvantTaxes() + "INSERT INTO TA_PARAM (TAP_CHG_TP) VALUES ('6312')"));
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    const std::string neuve = Chemin(std::string("neuve_taxes_") + nom + ".MDB");
    CreerBaseDepuisStructureCopie(Chemin(std::string("prog/Base/DB_") + nom + ".STRUCT"), neuve);
    std::vector<std::string> tables = {"TA_PARAM", "PEC_PARAM"};
    if (dossier) tables.insert(tables.end(), {"TAXE_APPRENTISSAGE", "EFFORT_CONSTRUCTION", "PEC_TAUX", "TGAP_CERFA"});
    else tables.push_back("PARAM_TARIF_TGAP_DND");
    for (const std::string& t : tables) {
      const std::string forme = "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('" + t + "') ORDER BY name)";
      EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme)) << t;
    }
    if (dossier) {
      EXPECT_EQ(SQLFichier(base, "SELECT TGAP_CODE || ':' || TGAP_VALEUR FROM TGAP_CERFA"), "2024D_LPA_QTE01:12.5");
      // A thermal tariff cell of the next year is 25 characters long.
      SQLFichier(base, "INSERT INTO TGAP_CERFA (TGAP_CODE) VALUES ('2024D_DND_TTGMR_N1TARIF14')");
      EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM TGAP_CERFA"), "2");
    } else {
      EXPECT_EQ(SQLFichier(base, "SELECT TAP_CHG_TP || ':' || ifnull(TAP_TX_DEP_N, 'vide') FROM TA_PARAM"), "6312:vide");
    }
  }
}

// The fees return's detail rows of the layout before their origin, nature, date and label: the rows already there
// kept as dossier cards' rows, the table as a new base has it, with its index by beneficiary.
TEST_F(ScriptsStructures, DetailDeLaDAS2) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "ALTER TABLE DAS2_DETAIL ADD COLUMN TIER_COM");
  const std::string base = CreerBase("D_REVISION", avant);
  const std::string reel = SQLFichier(base, "SELECT type FROM pragma_table_info('DAS2_DETAIL') WHERE name = 'DAS2_D_MT'");
  const std::string entier = SQLFichier(base, "SELECT type FROM pragma_table_info('DAS2_DETAIL') WHERE name = 'LE_CODE'");
  SQLFichier(base, EtapesApres("D_REVISION", avant) + "DROP TABLE DAS2_DETAIL; CREATE TABLE DAS2_DETAIL (DAS2_D_MT " + reel + ", HLE_CODE " + entier + ", LE_CODE " + entier +
                       ", TIER_CODE " + entier + "); "
                       "INSERT INTO DAS2_DETAIL (DAS2_D_MT, HLE_CODE, LE_CODE, TIER_CODE) VALUES (12.5, 0, 31, 4)");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT TIER_CODE || ':' || LE_CODE || ':' || DAS2_D_MT || ':[' || TIER_COM || ']' FROM DAS2_DETAIL"), "4:31:12.5:[]");
  EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM pragma_index_list('DAS2_DETAIL') WHERE name = 'DAS2_DETAIL_CODE_COM'"), "1");
  const std::string neuve = Chemin("neuve_das2.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('DAS2_DETAIL') ORDER BY name)";
  EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme));
  EXPECT_NE(SQLFichier(neuve, forme).find("DAS2_D_NAT"), std::string::npos);
}

// The firm accounting base of the layout before the EDI-DAS2 log gets EDIDAS2 as a new base has it; its key keeps
// one row per firm and dossier.
TEST_F(ScriptsStructures, JournalDeLaDAS2) {
  EcrireStructure("C_COMPTA", {{"EDIDAS2", ""}});
  EcrireScriptLivre("C_COMPTA");
  const int avant = VersionAvantSection("C_COMPTA", "CREATE TABLE EDIDAS2");
  const std::string base = CreerBase("C_COMPTA", avant);
  EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'EDIDAS2'"), "0");
  MettreAJour("C_COMPTA", avant);
  EXPECT_EQ(Version(base), VersionLivree("C_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve_edidas2.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM pragma_table_info('EDIDAS2') ORDER BY name)";
  EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme));
  EXPECT_NE(SQLFichier(neuve, forme).find("EDIDAS2_MEMO"), std::string::npos);
  SQLFichier(base, "INSERT INTO EDIDAS2 (CAB_CODE, DOS_CODE) VALUES ('C1', 'D1')");
  EXPECT_THROW(SQLFichier(base, "INSERT INTO EDIDAS2 (CAB_CODE, DOS_CODE) VALUES ('C1', 'D1')"), std::exception);
}

// A firm accounting base whose corporate-tax instalment rows had no key: the step keys them by firm, dossier,
// year and month as a new base has them, keeping the rows.
TEST_F(ScriptsStructures, LignesAcomptesISCleesParDossierEtEcheance) {
  EcrireStructure("C_COMPTA");
  const int precedente = VersionAvantSection("C_COMPTA", "MODULE_DECLARATIF_ACOMPTE_IS ADD CONSTRAINT PrimaryKey");
  const std::string f = CreerBase("C_COMPTA", precedente);
  SQLFichier(f, "INSERT INTO MODULE_DECLARATIF_ACOMPTE_IS (CAB_CODE, DOS_CODE, MD_AIS_ANNEE, MD_AIS_MOIS, MD_AIS_MT_IS_DU) "
                "VALUES ('1', 'D1', 2025, 3, 1500)");
  EcrireScriptLivre("C_COMPTA");
  MettreAJour("C_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f, "SELECT CAB_CODE || DOS_CODE || MD_AIS_ANNEE || MD_AIS_MOIS || ':' || MD_AIS_MT_IS_DU FROM "
                          "MODULE_DECLARATIF_ACOMPTE_IS"),
            "1D120253:1500.0");
  const std::string neuve = Chemin("neuve.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), neuve);
  const std::string cle = "SELECT group_concat(name || ' ' || pk, ', ') FROM (SELECT * FROM "
                          "pragma_table_info('MODULE_DECLARATIF_ACOMPTE_IS') WHERE pk > 0 ORDER BY pk)";
  EXPECT_EQ(SQLFichier(f, cle), SQLFichier(neuve, cle));
  EXPECT_EQ(SQLFichier(f, cle), "CAB_CODE 1, DOS_CODE 2, MD_AIS_ANNEE 3, MD_AIS_MOIS 4");
}

}  // namespace
// A dossier's revision base of the layout before the financial-charges add-back's store gets FRAISFI as a new base
// has it, its primary key included.
TEST_F(ScriptsStructures, StockDesFraisFinanciers) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "CREATE TABLE FRAISFI");
  const std::string base = CreerBase("D_REVISION", avant);
  EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'FRAISFI'"), "0");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve_fraisfi.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_REVISION.STRUCT"), neuve);
  const std::string forme = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM pragma_table_info('FRAISFI') ORDER BY name)";
  EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme));
  EXPECT_NE(SQLFichier(neuve, forme).find("FRAISFI_CODE"), std::string::npos);
}


// Both revision bases of the layout before the corporate-tax computation's columns get them, their rows kept; the
// dossier's IS_BDX then takes codes as keys.
TEST_F(ScriptsStructures, ColonnesDuCalculDeLImpotSurLesSocietes) {
  for (const std::string nom : {"D_REVISION", "C_REVISION"}) {
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, "ADD COLUMN CALC_ABAT");
    const std::string base = CreerBase(nom, avant);
    SQLFichier(base, "INSERT INTO CALCUL_IMPOT (CALC_TAUX2) VALUES (15)");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom)) << nom;
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(base, "SELECT CALC_TAUX2 || '|' || COALESCE(CPT_IS, '-') || '|' || COALESCE(CALC_BASE4, '-') FROM CALCUL_IMPOT"),
              "15.0|-|-")
        << nom;
    if (nom == "D_REVISION")
      EXPECT_EQ(SQLFichier(base, "SELECT type FROM pragma_table_info('IS_BDX') WHERE name = 'IB_CODE'"), "VARCHAR(50)");
  }
}

// The long-term gains rate of the corporate-tax computation holds a rate with decimals once updated; a whole rate
// stored before stays.
TEST_F(ScriptsStructures, TauxDesPlusValuesALongTerme) {
  for (const std::string nom : {"D_REVISION", "C_REVISION"}) {
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, "ALTER COLUMN CALC_TAUX_SPE FLOAT");
    const std::string base = CreerBase(nom, avant);
    SQLFichier(base, "DELETE FROM CALCUL_IMPOT; INSERT INTO CALCUL_IMPOT (CALC_TAUX_SPE) VALUES (15)");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom)) << nom;
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(base, "SELECT type FROM pragma_table_info('CALCUL_IMPOT') WHERE name = 'CALC_TAUX_SPE'"), "FLOAT") << nom;
    EXPECT_EQ(SQLFichier(base, "SELECT CALC_TAUX_SPE FROM CALCUL_IMPOT"), "15.0") << nom;
  }
}

// The firm's corporate-tax row takes the eight brackets of the flat-tax tariff, empty, its rates kept.
TEST_F(ScriptsStructures, TarifIFADuCabinet) {
  EcrireStructure("C_REVISION");
  EcrireScriptLivre("C_REVISION");
  const int avant = VersionAvantSection("C_REVISION", "ADD COLUMN TARIF_IFA1");
  const std::string base = CreerBase("C_REVISION", avant);
  SQLFichier(base, "DELETE FROM CALCUL_IMPOT; INSERT INTO CALCUL_IMPOT (CALC_TX_REDUIT) VALUES ('15')");
  MettreAJour("C_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT CALC_TX_REDUIT || '|' || COALESCE(TARIF_IFA1, '-') || COALESCE(TARIF_IFA8, '-') FROM CALCUL_IMPOT"),
            "15|--");
  SQLFichier(base, "UPDATE CALCUL_IMPOT SET TARIF_IFA4 = 1750.5");
  EXPECT_EQ(SQLFichier(base, "SELECT TARIF_IFA4 FROM CALCUL_IMPOT"), "1750.5");
}

// The firm's motives of doubtful receivables take labels of 255 characters once updated, the labels stored kept.
TEST_F(ScriptsStructures, LibelleDesMotifsDeCreances) {
  EcrireStructure("C_REVISION");
  EcrireScriptLivre("C_REVISION");
  const int avant = VersionAvantSection("C_REVISION", "ALTER COLUMN CRM_LIB VARCHAR(255)");
  const std::string base = CreerBase("C_REVISION", avant);
  SQLFichier(base, "DROP TABLE CREANCE_MOTIF; CREATE TABLE CREANCE_MOTIF (CRM_CODE INTEGER PRIMARY KEY AUTOINCREMENT, CRM_LIB "
                   "VARCHAR(100), CRM_NUMERO INTEGER); INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (1, 'Retard')");
  MettreAJour("C_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("C_REVISION"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT type FROM pragma_table_info('CREANCE_MOTIF') WHERE name = 'CRM_LIB'"), "VARCHAR(255)");
  EXPECT_EQ(SQLFichier(base, "SELECT CRM_NUMERO || '|' || CRM_LIB FROM CREANCE_MOTIF"), "1|Retard");
}

// The archived analytic lines of a dossier before their key, none numbered but one: once updated each has a number in
// the order they were written, the one already there kept, and a line added later gets the next.
TEST_F(ScriptsStructures, CleDesLignesAnalytiquesArchivees) {
  EcrireStructure("D_COMPTA", AvantIndexLignesDeclarationTVA({}));
  EcrireScriptLivre("D_COMPTA");
  const int avant = VersionAvantSection("D_COMPTA", "HISTO_ANALYTIQUE ALTER COLUMN HANA_CODE");
  const std::string base = CreerBase("D_COMPTA", avant);
  SQLFichier(base, "INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_DEB_ORG) VALUES (7, 'S2', 10), (7, 'S1', 20);"
                   "INSERT INTO HISTO_ANALYTIQUE (HANA_CODE, HLE_CODE, HANA_N1, HANA_DEB_ORG) VALUES ('5', 8, 'S3', 30);"
                   "INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_DEB_ORG) VALUES (7, 'S0', 40)");
  MettreAJour("D_COMPTA", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find(" -> "), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT HLE_CODE || ':' || HANA_N1 || ':' || typeof(HANA_CODE) FROM HISTO_ANALYTIQUE ORDER BY HLE_CODE, HANA_CODE"),
            "7:S2:integer|7:S1:integer|7:S0:integer|8:S3:integer");
  EXPECT_EQ(SQLFichier(base, "SELECT HANA_CODE FROM HISTO_ANALYTIQUE WHERE HANA_N1 = 'S3'"), "5");
  std::unique_ptr<TKELDataBase> b = KELBdd::CreerConnexion(base, "DB_D_COMPTA_CLE", true);
  KELBdd::ExecuterSQL(*b, "INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1) VALUES (7, 'S9')");
  b->Close();
  EXPECT_EQ(SQLFichier(base, "SELECT HANA_N1 FROM HISTO_ANALYTIQUE WHERE HLE_CODE = 7 ORDER BY HANA_CODE"), "S2|S1|S0|S9");
  EXPECT_ANY_THROW(SQLFichier(base, "INSERT INTO HISTO_ANALYTIQUE (HANA_CODE, HLE_CODE) VALUES (5, 9)"));
}

// A firm's commons of the layout before the collaborators' level: the collaborators there get the level "not set".
TEST_F(ScriptsStructures, NiveauDesCollaborateurs) {
  EcrireStructure("C_COMMUN");
  EcrireScriptLivre("C_COMMUN");
  const int avant = VersionAvantSection("C_COMMUN", "COLLABORATEUR ADD COLUMN COL_NIV");
  const std::string base = CreerBase("C_COMMUN", avant);
  SQLFichier(base, "INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('JD', 'Jeanne')");
  MettreAJour("C_COMMUN", avant);
  EXPECT_EQ(Version(base), VersionLivree("C_COMMUN"));
  EXPECT_EQ(Rapport().find(" -> "), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(base, "SELECT COL_CODE || ':' || COL_NIV FROM COLLABORATEUR"), "JD:-1");
}

// A dossier of the layout before the group members' other columns: the members get them, the row already there
// kept.
TEST_F(ScriptsStructures, ColonnesDesSocietesMembres) {
  EcrireStructure("D_COMPTA", AvantIndexLignesDeclarationTVA({}));
  EcrireScriptLivre("D_COMPTA");
  const int avant = VersionAvantSection("D_COMPTA", "LSM_CREDIT_IMPOT_PV_2058CG");
  const std::string base = CreerBase("D_COMPTA", avant);
  SQLFichier(base, "INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI) VALUES ('D1', 'A')");
  MettreAJour("D_COMPTA", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_COMPTA"));
  EXPECT_EQ(Rapport().find(" -> "), std::string::npos) << Rapport();
  for (const std::string& c : ColonnesMembresDuGroupe())
    EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM pragma_table_info('LISTE_SOCIETE_MEMBRE') WHERE name = '" + c + "'"), "1") << c;
  EXPECT_EQ(SQLFichier(base, "SELECT type FROM pragma_table_info('LISTE_SOCIETE_MEMBRE') WHERE name = 'LSM_AUTRES_CREDITS_NAT_2058CG'"),
            "VARCHAR(32)");
  EXPECT_EQ(SQLFichier(base, "SELECT DOS_CODE || LSM_TRI || IFNULL(LSM_COL1_2902, '-') FROM LISTE_SOCIETE_MEMBRE"), "D1A-");
}

// The client-file partners' flag of a dossier whose settings table still has its former name and keeps the flag
// as text: each dossier's flag says what it said, now a Boolean; where the settings table has its current name,
// whose flag came as a Boolean, the flag is left as it was.
TEST_F(ScriptsStructures, DrapeauDesAssociesEnBooleen) {
  EcrireStructure("D_COMPTA", AvantIndexLignesDeclarationTVA({}));
  EcrireScriptLivre("D_COMPTA");
  const int avant = VersionAvantSection("D_COMPTA", "EXE=TDrapeauAssociesQuibEnBooleen");
  for (const bool ancienNom : {true, false}) {
    SCOPED_TRACE(ancienNom);
    const std::string base = CreerBase("D_COMPTA", avant);
    SQLFichier(base, "ALTER TABLE PARAMETRE DROP COLUMN PAR_ASSOCIE_QUIB; ALTER TABLE PARAMETRE ADD COLUMN PAR_ASSOCIE_QUIB VARCHAR(50);"
                     "INSERT INTO PARAMETRE (PAR_CABDOS, PAR_ASSOCIE_QUIB) VALUES ('1 A', 'True'), ('1 B', 'Vrai'), ('1 C', '-1'), "
                     "('1 D', 'False'), ('1 E', NULL), ('1 F', '0'), ('1 G', 'x'), ('1 H', 'oui')");
    if (ancienNom) SQLFichier(base, "DROP TABLE PARAMETRE_COMPTA");
    else SQLFichier(base, "INSERT INTO PARAMETRE_COMPTA (PAR_CABDOS, PAR_ASSOCIE_QUIB) VALUES ('1 A', 1), ('1 B', 0)");
    MettreAJour("D_COMPTA", avant);
    EXPECT_EQ(Version(base), VersionLivree("D_COMPTA"));
    EXPECT_EQ(Rapport().find(" -> "), std::string::npos) << Rapport();
    const std::string table = ancienNom ? "PARAMETRE" : "PARAMETRE_COMPTA";
    EXPECT_EQ(SQLFichier(base, "SELECT type FROM pragma_table_info('" + table + "') WHERE name = 'PAR_ASSOCIE_QUIB'"), "BIT");
    EXPECT_EQ(SQLFichier(base, "SELECT group_concat(IFNULL(PAR_ASSOCIE_QUIB, '-'), '') FROM (SELECT * FROM " + table + " ORDER BY PAR_CABDOS)"),
              ancienNom ? "11100001" : "10");
    std::filesystem::remove(base);
  }
}

// A dossier's consumption-tax declarations and business-tax establishments stored twice by two sessions at once:
// each key keeps one row holding what its copies held (a null or empty value gives way), the rows without a whole
// key stay, and the keys then refuse a second row; the step run again changes nothing. The loans get their
// annual-file flag, unset.
TEST_F(ScriptsStructures, DoublonsFusionnesAvantLesClesUniques) {
  EcrireStructure("D_REVISION");
  EcrireScriptLivre("D_REVISION");
  const int avant = VersionAvantSection("D_REVISION", "EMPRUNT ADD COLUMN DOC_INCLUS_DA");
  const std::string base = CreerBase("D_REVISION", avant);
  SQLFichier(base,
             "INSERT INTO EMPRUNT (EMP_NUMERO) VALUES ('E1');"
             "INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE) VALUES (2024, 3, 'M');"
             "INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE, TIC_GEN_PRORATA_MOIS) VALUES (2024, 3, '', 5);"
             "INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE) VALUES (2024, 4, 'T');"
             "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS) VALUES ('A1', 'E', 'Atelier');"
             "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_MT_N) VALUES ('a1', 'E', 'Atelier bis', 12.5);"
             "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS) VALUES ('A1', 'P', 'Paie');"
             "INSERT INTO TAXE_PRO (TP_TYPE, TP_ETA_RS) VALUES ('E', 'x');"
             "INSERT INTO TAXE_PRO (TP_TYPE, TP_ETA_RS) VALUES ('E', 'y')");
  MettreAJour("D_REVISION", avant);
  EXPECT_EQ(Version(base), VersionLivree("D_REVISION"));
  EXPECT_EQ(Rapport().find(" -> "), std::string::npos) << Rapport();
  const auto lignes = [&] {
    return SQLFichier(base, "SELECT TIC_GEN_ANNEE || '/' || TIC_GEN_MOIS || ' ' || TIC_GEN_PERIODICITE || ' ' || "
                            "IFNULL(TIC_GEN_PRORATA_MOIS, '-') FROM TIC_GEN ORDER BY TIC_GEN_MOIS") +
           "#" +
           SQLFichier(base, "SELECT IFNULL(TP_ETA_CODE, '-') || ' ' || TP_TYPE || ' ' || TP_ETA_RS || ' ' || "
                            "IFNULL(TP_MT_N, '-') FROM TAXE_PRO ORDER BY TP_ETA_CODE, TP_TYPE, TP_ETA_RS");
  };
  const std::string attendu = "2024/3 M 5|2024/4 T -#- E x -|- E y -|A1 E Atelier 12.5|A1 P Paie -";
  EXPECT_EQ(lignes(), attendu);
  EXPECT_EQ(SQLFichier(base, "SELECT IFNULL(DOC_INCLUS_DA, 'null') FROM EMPRUNT"), "0");
  EXPECT_ANY_THROW(SQLFichier(base, "INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS) VALUES (2024, 3)"));
  EXPECT_ANY_THROW(SQLFichier(base, "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE) VALUES ('A1', 'E')"));
  for (const char* etape : {"TFusionnerDoublonsTIC_GEN", "TFusionnerDoublonsTAXE_PRO"})
    LancerEtapeParScript("D_REVISION", "D_REVISION", etape);
  EXPECT_EQ(lignes(), attendu);
}

// The interest's maximum rates of the firm and their reference months of the booklet's base come as new bases have
// them, primary key included; the settings' charge and income accounts become text.
TEST_F(ScriptsStructures, TauxMaxiDesInteretsDeComptesCourants) {
  for (const auto& [nom, table] : {std::pair<std::string, std::string>{"C_REVISION", "ICC_TAUXDEDMAX"}, {"C_PLAQVR", "ICC_TAUXDED_REF"}}) {
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, "CREATE TABLE " + table);
    const std::string base = CreerBase(nom, avant);
    if (nom == "C_REVISION") SQLFichier(base, "ALTER TABLE ICC_PARAM DROP COLUMN ICC_PARAM_CRE; ALTER TABLE ICC_PARAM ADD COLUMN ICC_PARAM_CRE FLOAT");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    const std::string neuve = Chemin("neuve_" + table + ".MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_" + nom + ".STRUCT"), neuve);
    const std::string forme = "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM (SELECT * FROM pragma_table_info('" + table +
                              "') ORDER BY name)";
    EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme)) << nom;
    EXPECT_NE(SQLFichier(neuve, forme).find("ICC_TMD_"), std::string::npos);
    if (nom == "C_REVISION")
      EXPECT_EQ(SQLFichier(base, "SELECT type FROM pragma_table_info('ICC_PARAM') WHERE name = 'ICC_PARAM_CRE'"),
                SQLFichier(neuve, "SELECT type FROM pragma_table_info('ICC_PARAM') WHERE name = 'ICC_PARAM_CRE'"));
  }
}

// Both revision bases of the layout before the farming deductions' tables get them as a new base has them: DEP
// keyed on its year, DEP_INFO and the ceilings' DPI_DPA_PARAM in the dossier's, DPI_DPA_PARAM in the firm's.
TEST_F(ScriptsStructures, TablesDesDeductionsAgricoles) {
  const std::string forme =
      "SELECT group_concat(c, ', ') FROM (SELECT m.name || ':' || p.name || ' ' || p.type || ' ' || p.pk AS c FROM "
      "sqlite_master m, pragma_table_info(m.name) p WHERE m.name IN ('DEP', 'DEP_INFO', 'DPI_DPA_PARAM') ORDER BY c)";
  for (const char* nom : {"D_REVISION", "C_REVISION"}) {
    SCOPED_TRACE(nom);
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, std::string(nom) == "D_REVISION" ? "CREATE TABLE DEP " : "CREATE TABLE DPI_DPA_PARAM");
    const std::string base = CreerBase(nom, avant);
    EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'DEP%' OR name = 'DPI_DPA_PARAM'"), "0");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    const std::string neuve = Chemin(std::string("neuve_dep_") + nom + ".MDB");
    CreerBaseDepuisStructureCopie(Chemin(std::string("prog/Base/DB_") + nom + ".STRUCT"), neuve);
    EXPECT_EQ(SQLFichier(base, forme), SQLFichier(neuve, forme));
    EXPECT_NE(SQLFichier(neuve, forme).find("DPI_DPA_PARAM:DDP_NB_ASSOCIES_MAX"), std::string::npos);
    if (std::string(nom) == "D_REVISION") EXPECT_NE(SQLFichier(neuve, forme).find("DEP:DEP_ANNEE_CONST LONG 1"), std::string::npos);
  }
}

// The consumption-tax settings of both revision bases and the dossier's declarations, as an older base laid them
// out (texts): a Boolean written as "Vrai", "True" or -1 reads true after the update, any other text false, an empty
// one stays empty; a provision written as text becomes its amount. The dossier's base also gets the declarations
// and provisions of the tax on the market value of buildings, and cell codes of 22 characters.
TEST_F(ScriptsStructures, TypesDesTaxesDeConsommation) {
  for (const std::string nom : {"D_REVISION", "C_REVISION"}) {
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const int avant = VersionAvantSection(nom, "TIC_PARAM ALTER COLUMN TIC_PARAM_PERI_ELECT BIT");
    const std::string base = CreerBase(nom, avant);
    const bool dossier = nom == "D_REVISION";
    SQLFichier(base, std::string("DROP TABLE TIC_PARAM; CREATE TABLE TIC_PARAM (TIC_PARAM_AUTRE_IMPOT VARCHAR(50), TIC_PARAM_CPT_CHARGE VARCHAR(13), "
                                 "TIC_PARAM_CPT_CHARGE_APAYER VARCHAR(13), TIC_PARAM_JNL VARCHAR(50), TIC_PARAM_PERI_CHARBON VARCHAR(50), "
                                 "TIC_PARAM_PERI_ELECT VARCHAR(50), TIC_PARAM_PERI_GAZ VARCHAR(50), TIC_UTIL_NPC ") +
                         (dossier ? "VARCHAR(50)" : "BIT") + ")");
    SQLFichier(base, std::string("INSERT INTO TIC_PARAM (TIC_PARAM_PERI_ELECT, TIC_PARAM_PERI_GAZ, TIC_PARAM_PERI_CHARBON, TIC_UTIL_NPC) VALUES "
                                 "('Vrai', 'Faux', NULL, ") + (dossier ? "'-1'" : "1") + "), ('True', '0', 'False', " + (dossier ? "'Faux'" : "0") + ")");
    if (dossier) {
      SQLFichier(base, "DROP TABLE TIC_GEN; CREATE TABLE TIC_GEN (TIC_GEN_ANNEE INTEGER, TIC_GEN_MOIS INTEGER, TIC_GEN_PERIODICITE VARCHAR(50), "
                       "TIC_GEN_PRORATA_MOIS INTEGER, TIC_GEN_PRORATA_PROVISION VARCHAR(50))");
      SQLFichier(base, "INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PRORATA_PROVISION) VALUES (2024, 12, '583'), (2024, 3, '-1')");
    }
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom)) << nom;
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(base, "SELECT COALESCE(TIC_PARAM_PERI_ELECT, '-') || COALESCE(TIC_PARAM_PERI_GAZ, '-') || COALESCE(TIC_PARAM_PERI_CHARBON, '-') "
                               "|| COALESCE(TIC_UTIL_NPC, '-') FROM TIC_PARAM ORDER BY TIC_PARAM_PERI_CHARBON"),
              "10-1|1000")
        << nom;
    EXPECT_EQ(SQLFichier(base, "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('TIC_PARAM') WHERE name LIKE "
                               "'%PERI%' ORDER BY name)"),
              "TIC_PARAM_PERI_CHARBON BIT, TIC_PARAM_PERI_ELECT BIT, TIC_PARAM_PERI_GAZ BIT")
        << nom;
    if (!dossier) continue;
    EXPECT_EQ(SQLFichier(base, "SELECT TIC_GEN_PRORATA_PROVISION + 1 FROM TIC_GEN ORDER BY TIC_GEN_MOIS"), "0.0|584.0");
    SQLFichier(base, "INSERT INTO TVVI_CERFA (TVVI_CODE) VALUES ('2024EJ001_EJ01_REFIM19'); INSERT INTO TIC_CERFA (TIC_CODE) VALUES ('2024EJ001_EJ01_REFIM19')");
    SQLFichier(base, "INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE) VALUES (2024, 1200); INSERT INTO TVVI_DECLARATION "
                     "(TVVI_DECL_ANNEE, TVVI_DECL_ENGAGEMENT) VALUES (2024, 1)");
    EXPECT_ANY_THROW(SQLFichier(base, "INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE) VALUES (2024)"));
  }
}

// The business and land tax settings as an older base laid them out: the chart flag of the dossier's land tax
// row a text ("Vrai", -1 read true after the update, any other text false), the roots 13 characters; the dossier's
// base gets the cells of the forms, keyed by their code.
TEST_F(ScriptsStructures, TaxeProfessionnelleEtFonciere) {
  for (const std::string nom : {"D_REVISION", "C_REVISION"}) {
    EcrireStructure(nom);
    EcrireScriptLivre(nom);
    const bool dossier = nom == "D_REVISION";
    const int avant = VersionAvantSection(nom, "TP_PARAM ALTER COLUMN TPP_RAC_CHG MEMO");
    const std::string base = CreerBase(nom, avant);
    SQLFichier(base, std::string("DROP TABLE TF_PARAM; CREATE TABLE TF_PARAM (TFP_CHG_AVA VARCHAR(50), TFP_CHG_PAY VARCHAR(50), "
                                 "TFP_RAC_CHG VARCHAR(13), TFP_UTIL_NPC ") + (dossier ? "VARCHAR(50)" : "BIT") + ")");
    SQLFichier(base, "DROP TABLE TP_PARAM; CREATE TABLE TP_PARAM (TPP_CHG_AVA VARCHAR(50), TPP_CHG_PAY VARCHAR(50), TPP_DOS_PAIE VARCHAR(50), "
                     "TPP_RAC_CHG VARCHAR(13))");
    SQLFichier(base, std::string("INSERT INTO TF_PARAM (TFP_CHG_PAY, TFP_RAC_CHG, TFP_UTIL_NPC) VALUES ('4486', '6352', ") +
                         (dossier ? "'Vrai'), ('4487', '6353', '-1'), ('4488', '6354', 'Faux'), ('4489', '6355', NULL)" : "1), ('4487', '6353', 0)"));
    SQLFichier(base, "INSERT INTO TP_PARAM (TPP_CHG_PAY, TPP_RAC_CHG) VALUES ('4486', '6351')");
    if (dossier) EXPECT_EQ(SQLFichier(base, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'TP_BDX'"), "0");
    MettreAJour(nom, avant);
    EXPECT_EQ(Version(base), VersionLivree(nom)) << nom;
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    EXPECT_EQ(SQLFichier(base, "SELECT group_concat(name || ' ' || type, ', ') FROM (SELECT * FROM pragma_table_info('TF_PARAM') WHERE name IN "
                               "('TFP_RAC_CHG', 'TFP_UTIL_NPC') ORDER BY name)"),
              "TFP_RAC_CHG MEMO TEXT, TFP_UTIL_NPC BIT")
        << nom;
    EXPECT_EQ(SQLFichier(base, "SELECT type FROM pragma_table_info('TP_PARAM') WHERE name = 'TPP_RAC_CHG'"), "MEMO TEXT") << nom;
    // Nothing the rows held is lost.
    EXPECT_EQ(SQLFichier(base, "SELECT group_concat(TFP_CHG_PAY || ':' || TFP_RAC_CHG || ':' || COALESCE(TFP_UTIL_NPC, '-'), ' ') FROM "
                               "(SELECT * FROM TF_PARAM ORDER BY TFP_CHG_PAY)"),
              dossier ? "4486:6352:1 4487:6353:1 4488:6354:0 4489:6355:-" : "4486:6352:1 4487:6353:0")
        << nom;
    EXPECT_EQ(SQLFichier(base, "SELECT TPP_CHG_PAY || ':' || TPP_RAC_CHG FROM TP_PARAM"), "4486:6351") << nom;
    if (!dossier) continue;
    SQLFichier(base, "INSERT INTO TP_BDX (TP_CODE, TP_TEXTE, TP_VALEUR) VALUES ('1003', 'x', 1)");
    EXPECT_ANY_THROW(SQLFichier(base, "INSERT INTO TP_BDX (TP_CODE) VALUES ('1003')"));
  }
}


// Every base that keeps banks, of the layout whose street and town held 27 characters: once updated they take
// 32, the table is laid out as a new base's and the bank already there keeps its address.
TEST_F(ScriptsStructures, RueEtVilleDesBanquesSur32Caracteres) {
  const struct {
    const char* Base;
    const char* Table;
  } cas[] = {{"C_COMMUN", "BANQUE"}, {"D_IVOLTA", "BANQUE"}, {"D_COMPTA", "BANQUE"}, {"C_COMPTA", "BANQUE_TIERS"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Base);
    const std::string table = c.Table;
    TRemplacements avant = {{table + ";BQE_NAT_VOIE;", table + ";BQE_NAT_VOIE;VARCHAR;27;O;N;"},
                            {table + ";BQE_BUREAU;", table + ";BQE_BUREAU;VARCHAR;27;O;N;"}};
    EcrireStructure(c.Base, std::string(c.Base) == "D_COMPTA" ? AvantIndexLignesDeclarationTVA(avant) : avant);
    const int precedente = VersionAvantSection(c.Base, "ALTER TABLE " + table + " ALTER COLUMN BQE_NAT_VOIE VARCHAR(32)");
    const std::string f = CreerBase(c.Base, precedente);
    ASSERT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('" + table + "') WHERE name = 'BQE_BUREAU'"), "VARCHAR(27)");
    SQLFichier(f, "INSERT INTO " + table + " (BQE_CODE, BQE_LIB, BQE_NAT_VOIE, BQE_BUREAU) VALUES (5, 'Agence', "
                  "'rue du Faubourg Saint-Honoré', 'Saint-Rémy-de-Provence')");
    EcrireScriptLivre(c.Base);
    MettreAJour(c.Base, precedente);
    EXPECT_EQ(Version(f), VersionLivree(c.Base));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    const std::string neuve = Chemin(std::string("neuve_") + c.Base + ".MDB");
    CreerBaseDepuisStructureCopie(StructureLivree(c.Base), neuve);
    EXPECT_EQ(Colonnes(f, table), Colonnes(neuve, table));
    EXPECT_EQ(SQLFichier(f, "SELECT group_concat(type, ' ') FROM pragma_table_info('" + table +
                                "') WHERE name IN ('BQE_NAT_VOIE', 'BQE_BUREAU')"),
              "VARCHAR(32) VARCHAR(32)");
    EXPECT_EQ(SQLFichier(f, "SELECT BQE_NAT_VOIE || '|' || BQE_BUREAU FROM " + table + " WHERE BQE_CODE = 5"),
              "rue du Faubourg Saint-Honoré|Saint-Rémy-de-Provence");
  }
}

// The dossier and its web copy of the layout whose statement rule patterns held 40 characters: once updated they
// take 50, a label's first 48 between two "*", laid out as a new base's, the rule already there kept.
TEST_F(ScriptsStructures, MotifDesReglesBancairesSur50Caracteres) {
  for (const char* base : {"D_COMPTA", "D_IVOLTA"}) {
    SCOPED_TRACE(base);
    const TRemplacements largeur = {{"KEL_BANQUE_PARAM;KEL_PARAM_LIB;", "KEL_BANQUE_PARAM;KEL_PARAM_LIB;VARCHAR;40;O;N;"}};
    EcrireStructure(base, std::string(base) == "D_COMPTA" ? AvantSuiviRecuperation(largeur) : largeur);
    const int precedente = VersionAvantSection(base, "ALTER TABLE KEL_BANQUE_PARAM ALTER COLUMN KEL_PARAM_LIB VARCHAR(50)");
    const std::string f = CreerBase(base, precedente);
    ASSERT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('KEL_BANQUE_PARAM') WHERE name = 'KEL_PARAM_LIB'"),
              "VARCHAR(40)");
    SQLFichier(f, "INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_LIB, KEL_PARAM_CPT) VALUES (3, '*PRLV ÉDF*', "
                  "'606100')");
    EcrireScriptLivre(base);
    MettreAJour(base, precedente);
    EXPECT_EQ(Version(f), VersionLivree(base));
    EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
    const std::string neuve = Chemin(std::string("neuve_") + base + ".MDB");
    CreerBaseDepuisStructureCopie(StructureLivree(base), neuve);
    EXPECT_EQ(Colonnes(f, "KEL_BANQUE_PARAM"), Colonnes(neuve, "KEL_BANQUE_PARAM"));
    EXPECT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('KEL_BANQUE_PARAM') WHERE name = 'KEL_PARAM_LIB'"),
              "VARCHAR(50)");
    EXPECT_EQ(SQLFichier(f, "SELECT KEL_PARAM_LIB || '|' || KEL_PARAM_CPT FROM KEL_BANQUE_PARAM WHERE KEL_PARAM_CODE = 3"),
              "*PRLV ÉDF*|606100");
  }
}

// The commons of the layout before the recipients' model documents: once updated, the catalogue of recipients
// takes the path of a model, laid out as a new base's, and the recipient already there keeps its title.
TEST_F(ScriptsStructures, ModeleDesDestinatairesDeNotes) {
  EcrireStructure("C_COMPTA");
  const int precedente = VersionAvantSection("C_COMPTA", "ADD COLUMN DN_MODEL");
  const std::string f = CreerBase("C_COMPTA", precedente);
  ASSERT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM pragma_table_info('DESTINATAIRE_NOTE') WHERE name = 'DN_MODEL'"), "0");
  SQLFichier(f, "INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EXPERT', 'Expert-comptable')");
  EcrireScriptLivre("C_COMPTA");
  MettreAJour("C_COMPTA", precedente);
  EXPECT_EQ(Version(f), VersionLivree("C_COMPTA"));
  EXPECT_EQ(Rapport().find("SQL="), std::string::npos) << Rapport();
  const std::string neuve = Chemin("neuve_C_COMPTA.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), neuve);
  EXPECT_EQ(Colonnes(f, "DESTINATAIRE_NOTE"), Colonnes(neuve, "DESTINATAIRE_NOTE"));
  EXPECT_EQ(SQLFichier(f, "SELECT type FROM pragma_table_info('DESTINATAIRE_NOTE') WHERE name = 'DN_MODEL'"), "VARCHAR(255)");
  EXPECT_EQ(SQLFichier(f, "SELECT DN_LIB || '|' || IFNULL(DN_MODEL, '-') FROM DESTINATAIRE_NOTE"), "Expert-comptable|-");
}

}  // namespace kel
