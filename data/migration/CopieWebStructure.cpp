// The catch-up of a dossier's web copy (see CopieWebStructure.h).
#include "data/migration/CopieWebStructure.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/KELFichierStruct.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The literal form of the copy's connection.
std::string TexteWeb(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// A column a block adds: its MySQL definition, and the statement that follows when it is added.
struct TAjoutWeb {
  // Pasted as it stands into the ALTER TABLE statement, so the spelling given here is the one sent
  // to the server. The checks made beforehand compare column names in upper case.
  const char* Table;
  const char* Champ;
  // Placed straight after the column name, so it may carry more than a type. The AUTO_INCREMENT
  // entries append ", ADD UNIQUE KEY ..." as a second clause of the same ALTER, because MySQL
  // refuses an auto-increment column that is not a key.
  const char* Definition;
  // Sent only when the column was really added by this run. A fill that must also reach a column
  // already present cannot go here, and Bloc295 handles such a case apart.
  const char* Ensuite = nullptr;
  bool MotColonne = false;  // written "ADD COLUMN"
};

// A text column a block widens, with its default when it has one.
struct TElargissementWeb {
  const char* Table;
  const char* Champ;
  // Target length in characters, compared with CHARACTER_MAXIMUM_LENGTH as the schema reader
  // cached it.
  int32_t Longueur;
  // MySQL's MODIFY restates the whole column definition, so a null here gives a statement without
  // any DEFAULT clause. Every entry and call below leaves it null.
  const char* Defaut = nullptr;
};

// Created before anything else in Bloc295, because Elargis295 and Ajouts295 name some of these
// tables. The mixed case does not matter for finding them: CreerTable compares names in upper case
// and creates the table under the structure file's own spelling.
const char* const TablesCreees295[] = {
    "KEL_BANQUE_INFO",   "KEL_BANQUE_VENTILE", "ARCHIVAGE_ANALYTIQUE",   "AUTRE_COMPTE_HT",   "CLT_MT_FORCE_ECHEANCE",
    "commentaire_rapp",  "COMPTE_RECIPROQUE",  "CORRESP_MODELES_CYCLES", "DETAIL_CR_POINTAGE", "DOCUMENT_COMPTE",
    "DOCUMENT_CYCLE",    "FONCTION",           "INTERFACE",              "INTERFACE_BALANCE", "libelle_abrege",
    "LIGNE_DIVIDENDE",   "LOCAUX",             "note_controle_bal",      "NOTES_CYCLE",       "PARAM_EDITION_DA",
    "PARAM_FEUILLE_SAISIE", "param_import",    "RECO_TIERS",             "REGROUPEMENT",      "ROF",
    "SECTION_ANA_REV",   "SEMAPHORE",          "unite",                  "unite_compte",      "USUFRUITIER",
    "WUSER_DROIT"};

// The first two entries are on tables that the same block creates, so this list can be run only
// once those creations have been sent.
const TElargissementWeb Elargis295[] = {{"KEL_BANQUE_INFO", "KEL_LIB", 50},
                                        {"KEL_BANQUE_VENTILE", "KEL_LIB", 50},
                                        {"HISTO_LIGNE_ECRITURE", "HLE_LIB", 50},
                                        {"LIGNE_ECRITURE", "LE_LIB", 50},
                                        {"COMPTE", "CPT_REGROUP_EC", 20}};

// Kept out of the numbered blocks because it is checked at each call, even when the copy is
// already at the last version.
const TElargissementWeb ElargisBanque[] = {{"BANQUE", "BQE_NAT_VOIE", 32}, {"BANQUE", "BQE_BUREAU", 32}};

// Rows are applied from top to bottom. Bloc295 also recognises two of them by column name,
// PAR_CHOIX_SAISIE and LE_VAL_ECR, to send an extra update at that point, so renaming or removing
// either row also drops its update.
const std::vector<TAjoutWeb>& Ajouts295() {
  // Built at the first call and kept for the life of the program. Callers get a reference to this
  // one list.
  static const std::vector<TAjoutWeb> ajouts = {
      {"KEL_BANQUE_LIGNE", "KEL_LI_LIBCPLT", "VARCHAR(250) DEFAULT ''"},
      {"KEL_BANQUE_LIGNE", "KEL_LI_CPER_CODE", "INTEGER DEFAULT 0"},
      {"KEL_BANQUE_LIGNE", "KEL_LI_OPE", "VARCHAR(2) DEFAULT ''"},
      {"KEL_BANQUE_LIGNE", "KEL_LI_REGL", "VARCHAR(1) DEFAULT 'R'"},
      {"KEL_BANQUE_LIGNE", "KEL_LI_NOTE", "VARCHAR(250) DEFAULT ''"},
      {"KEL_BANQUE_LIGNE", "LE_CODE", "INTEGER DEFAULT 0"},
      {"KEL_BANQUE_PARAM", "KEL_CODE_OPE", "VARCHAR(2) DEFAULT ''"},
      {"KEL_BANQUE_PARAM", "KEL_PARAM_REG_CODE", "INTEGER DEFAULT 0"},
      {"KEL_BANQUE_PARAM", "KEL_PARAM_REG_PARAM", "VARCHAR(255) DEFAULT ''"},
      {"KEL_BANQUE_PARAM", "KEL_PARAM_JNL", "VARCHAR(4) DEFAULT ''"},
      {"ANALYTIQUE", "ANA_QTE", "DOUBLE DEFAULT 0"},
      {"ASSOCIE", "ASS_NUM_CPT", "VARCHAR(12) DEFAULT ''"},
      {"ASSOCIE", "ASS_NUM_CPT_ICC", "VARCHAR(12) DEFAULT ''"},
      {"ASSOCIE", "ASS_PFL_ICC", "TINYINT(1) DEFAULT 0"},
      {"ASSOCIE", "ASS_RETENU_AUTRE", "INTEGER DEFAULT 0"},
      {"ASSOCIE", "ASS_RETTX_AUTRE", "DOUBLE DEFAULT 0"},
      {"ASSOCIE", "ASS_NUMV_FIN", "INTEGER DEFAULT 0"},
      {"ASSOCIE", "ASS_NATV_FIN", "VARCHAR(26) DEFAULT ''"},
      {"ASSOCIE", "ASS_CPLT_FIN", "VARCHAR(32) DEFAULT ''"},
      {"ASSOCIE", "ASS_CP_FIN", "VARCHAR(5) DEFAULT ''"},
      {"ASSOCIE", "ASS_BUR_FIN", "VARCHAR(26) DEFAULT ''"},
      {"ASSOCIE", "ASS_PAYS_FIN", "VARCHAR(3) DEFAULT ''"},
      {"ASSOCIE", "ASS_INFO_RSI", "INTEGER DEFAULT 0"},
      {"AUTRE_COMPTE_HT", "ACH_ID", "INT(11) NOT NULL AUTO_INCREMENT, ADD UNIQUE KEY ACH_ID_UNIQUE (ACH_ID)"},
      {"AVANCEMENT", "AVA_TOTALISATION", "TINYINT(1) DEFAULT 0"},
      {"AVANCEMENT", "AVA_CPT_NON_MOUV", "TINYINT(1) DEFAULT 0"},
      {"AVANCEMENT", "AVA_MASQUER_ORI", "TINYINT(1) DEFAULT 0"},
      {"AVANCEMENT", "AVA_CPT_SUSPENS", "TINYINT(1) DEFAULT 0"},
      {"AVANCEMENT", "AVA_CPT_NON_MOUV_N", "TINYINT(1) DEFAULT 1"},
      {"AVANCEMENT", "AVA_CPT_NON_MOUV_NM1", "TINYINT(1) DEFAULT 1"},
      {"AVANCEMENT", "AVA_CPT_NON_MOUV_NM2", "TINYINT(1) DEFAULT 1"},
      {"AVANCEMENT", "AVA_COLLECTIF", "VARCHAR(20) DEFAULT ''"},
      {"AVANCEMENT", "AVA_COMPARER_FIN_EX", "TINYINT(1) DEFAULT 0"},
      {"AVANCEMENT", "AVA_EVIT_CYC_NON_MOUV", "TINYINT(1) DEFAULT 0"},
      {"BALANCE", "BAL_REV_NP1", "VARCHAR(1) DEFAULT 'N'"},
      {"BALANCE", "COL_CODE_REV_NP1", "VARCHAR(10) DEFAULT ''"},
      {"BALANCE", "COL_CODE_SUP_NP1", "VARCHAR(10) DEFAULT ''"},
      {"BANQUE", "BQE_RUM", "VARCHAR(35) DEFAULT ''"},
      {"BANQUE", "BQE_DATE_RUM", "DATETIME NULL"},
      {"BANQUE", "BQE_DATE_FRST", "DATETIME NULL"},
      {"BORDEREAU", "BOR_SELECT", "TINYINT(1) DEFAULT 0"},
      {"CERFA_TVA", "CT_GROUPE", "TINYINT(1) DEFAULT 0"},
      {"CERFA_TVA", "CT_DOS_REG", "VARCHAR(3) DEFAULT ''"},
      {"COMPTE", "CPT_POSTE_LIB", "VARCHAR(50) DEFAULT ''"},
      {"COMPTE", "CPT_POSTE_NOTE", "LONGTEXT"},
      {"COMPTE", "CPT_PEC_CODE", "VARCHAR(10) DEFAULT ''"},
      {"COMPTE", "CPT_ASSIMILE", "VARCHAR(12) DEFAULT ''"},
      {"COMPTE", "CPT_PT_SUSPENS", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_PT_REGLE", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_MON", "VARCHAR(1) DEFAULT ''"},
      {"COMPTE", "CPT_SEUIL_REL", "DOUBLE DEFAULT 0"},
      {"COMPTE", "CPT_NOTA_NP1", "LONGTEXT"},
      {"COMPTE", "CPT_CALCUL_NP1", "LONGTEXT"},
      {"COMPTE", "CPT_PT_SUSPENS_NP1", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_PT_REGLE_NP1", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_NOTE_IMPGL", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_PERM", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_PERM_NP1", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_NOTE_LET", "TINYINT(1) DEFAULT 0"},
      {"COMPTE", "CPT_ANA", "VARCHAR(1) DEFAULT 'N'"},
      {"DESTINATAIRE_NOTE", "DN_NP1", "LONGTEXT"},
      {"DIVIDENDE", "DIV_PRVT_SOCIAUX", "DOUBLE DEFAULT 15.5"},
      {"DIVIDENDE", "DIV_COMMENTAIRE", "LONGTEXT"},
      {"DIVIDENDE", "DIV_2561", "DATETIME NULL"},
      {"DIVIDENDE", "DIV_PAIEMENT_ICC", "DATETIME NULL"},
      {"DIVIDENDE", "DIV_ASSIETTE_IS", "DOUBLE DEFAULT 0"},
      {"DIVIDENDE", "DIV_NONCOMPRIS_IS", "DOUBLE DEFAULT 0"},
      {"DIVIDENDE", "DIV_IS_DU", "DOUBLE DEFAULT 0"},
      {"DIVIDENDE", "DIV_COMPRIS_IS", "DOUBLE DEFAULT 0"},
      {"DUS_TVA", "DUT_DATE_TAUX", "DATETIME NULL"},
      {"ECRITURE", "ECR_COL_VAL", "VARCHAR(10) DEFAULT ''"},
      {"ECRITURE", "ECR_DATE_SAI", "DATE NULL"},
      {"ECRITURE", "ECR_COL_SAI", "VARCHAR(10) DEFAULT ''"},
      {"ECRITURE", "ECR_NUM_FEC", "INT DEFAULT 0", nullptr, true},
      {"ECRITURE", "ECR_URL", "VARCHAR(255) DEFAULT ''"},
      {"ECRITURE", "ECR_NOTE", "LONGTEXT"},
      {"ECRITURE", "ECR_STATUT", "INT DEFAULT 0"},
      {"ECRITURE", "ECR_VERIF_PANIERE", "VARCHAR(1) DEFAULT ''"},
      {"ECRITURE", "ECR_ENCOURS", "VARCHAR(10) DEFAULT ''"},
      {"ECRITURE", "ECR_DATE_VALEUR_IVOLTE", "DATETIME DEFAULT 0",
       "UPDATE ECRITURE SET ECR_DATE_VALEUR_IVOLTE = 0 WHERE (ECR_DATE_VALEUR_IVOLTE IS NULL)"},
      {"ENC_TVA", "ENC_DATE_TAUX", "DATETIME NULL"},
      {"EXTRA_COMPTABLE", "EC_ID", "INT(11) NOT NULL AUTO_INCREMENT, ADD UNIQUE KEY EC_ID_UNIQUE (EC_ID)"},
      {"HISTO_ANALYTIQUE", "HANA_QTE", "DOUBLE DEFAULT 0"},
      {"HISTO_ECRITURE", "HE_DATE_VAL", "DATE NULL"},
      {"HISTO_ECRITURE", "HE_COL_VAL", "VARCHAR(10) DEFAULT ''"},
      {"HISTO_ECRITURE", "HE_DATE_SAI", "DATE NULL"},
      {"HISTO_ECRITURE", "HE_COL_SAI", "VARCHAR(10) DEFAULT ''"},
      {"HISTO_ECRITURE", "HE_URL", "VARCHAR(255) DEFAULT ''"},
      {"HISTO_ECRITURE", "HE_NOTE", "LONGTEXT"},
      {"HISTO_ECRITURE", "HE_EXT", "TINYINT(1) DEFAULT 0"},
      {"HISTO_ECRITURE", "HE_NUM_FEC", "INT DEFAULT 0"},
      {"HISTO_ECRITURE", "HE_STATUT", "INT DEFAULT 0"},
      {"HISTO_ECRITURE", "HE_VERIF_PANIERE", "VARCHAR(1) DEFAULT ''"},
      {"HISTO_LIGNE_ECRITURE", "UN_CODE", "VARCHAR(5) DEFAULT ''"},
      {"HISTO_LIGNE_ECRITURE", "HLE_TAUX", "DOUBLE DEFAULT 1"},
      {"HISTO_LIGNE_ECRITURE", "HLE_URL", "VARCHAR(255) DEFAULT ''"},
      {"HISTO_LIGNE_ECRITURE", "HLE_NOTE", "LONGTEXT"},
      {"HISTO_LIGNE_ECRITURE", "HLE_REGL", "VARCHAR(1) DEFAULT ''"},
      {"HISTO_LIGNE_ECRITURE", "HLE_DATE_TVA", "DATETIME NULL"},
      {"INFOS_FENETRE", "IF_INFO_SUPP", "LONGTEXT"},
      {"JOURNAL", "JNL_EXT", "TINYINT(1) DEFAULT 0"},
      {"JOURNAL", "JNL_MASQ_PIECE", "VARCHAR(128) DEFAULT ''"},
      {"JOURNAL", "JNL_MSQ_DATE", "VARCHAR(20) DEFAULT ''"},
      {"JOURNAL", "JNL_RUPT_JOUR", "TINYINT(1) DEFAULT 1"},
      {"LETTRE", "LET_TXT_MAIL", "LONGTEXT"},
      {"LIGNE_BORDEREAU", "LB_LE_CODE", "LONGTEXT"},
      {"LIGNE_ECRITURE", "LE_VAL_ECR", "INT(11) NULL DEFAULT 0",
       "UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = LE_VAL WHERE (LE_VAL IS NOT NULL)"},
      {"LIGNE_ECRITURE", "UN_CODE", "VARCHAR(5)"},
      {"LIGNE_ECRITURE", "LE_URL", "VARCHAR(255) DEFAULT ''"},
      {"LIGNE_ECRITURE", "LE_NOTE", "LONGTEXT"},
      {"LIGNE_ECRITURE", "LE_TAUX", "DOUBLE DEFAULT 1"},
      {"LIGNE_TVA_ENCAISSEMENT", "LTE_DATE_TAUX", "DATETIME NULL"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_CA_2058RG", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "TMP_LSM_SOC_INTER_2029B", "TINYINT(1) DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "TMP_LSM_SOC_INTER_2029BBIS", "TINYINT(1) DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_CESSEE_MEMBRE_NP1", "TINYINT(1) DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_PREM_EX_NP1", "TINYINT(1) DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_TX_DET_DIR_2029BBIS", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_TX_DET_IND_2029BBIS", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_DATE_SORTIE_2058IFA", "DATETIME NULL"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_COL1_2902", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_COL2_2902", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_COL3_2902", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_COL4_2902", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_COL5_2902", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_CREDIT_IMPOT_COMPET_EMPLOI", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_2029B_INFOS_SOC", "INT DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_2029BBIS_INFOS_SOC", "INT DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_IMP_ETR_2029BBIS", "DOUBLE DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_RAZ_2257", "TINYINT(1) DEFAULT 0"},
      {"LISTE_SOCIETE_MEMBRE", "LSM_RAZ_2258", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_REL_ADR", "TINYINT(1) DEFAULT 0", nullptr, true},
      {"PARAMETRE", "PAR_CHOIX_SAISIE", "INTEGER NULL"},
      {"PARAMETRE", "PAR_REGROUP_WEB", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_GESTION_MULTI_HT", "TINYINT(1) DEFAULT 1"},
      {"PARAMETRE", "PAR_JNX_BLOQ", "LONGTEXT"},
      {"PARAMETRE", "PAR_ASSOCIE_QUIB", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_SEUIL_LET", "DOUBLE DEFAULT 0"},
      {"PARAMETRE", "PAR_FP_TEXTE", "LONGTEXT"},
      {"PARAMETRE", "PAR_MULTI_DEVISE", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_AFF_TAB_BORD", "VARCHAR(1) DEFAULT 'C'"},
      {"PARAMETRE", "PAR_ACT_FAMILLE_OGA", "VARCHAR(6) DEFAULT ''"},
      {"PARAMETRE", "PAR_ACT_LIBRE_OGA", "VARCHAR(70) DEFAULT ''"},
      {"PARAMETRE", "PAR_ORI_AFF", "LONGTEXT"},
      {"PARAMETRE", "PAR_MULTI_DEVISE_DIV", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_GROUPE_TVA", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_DOS_PAIE", "VARCHAR(10) DEFAULT ''"},
      {"PARAMETRE", "PAR_CABDOS", "VARCHAR(41) DEFAULT ''"},
      {"PARAMETRE", "PAR_ANA_LIB_N1", "VARCHAR(20) DEFAULT 'Niveau 1'"},
      {"PARAMETRE", "PAR_ANA_LIB_N2", "VARCHAR(20) DEFAULT 'Niveau 2'"},
      {"PARAMETRE", "PAR_ANA_LIB_N3", "VARCHAR(20) DEFAULT 'Niveau 3'"},
      {"PARAMETRE", "PAR_CLT_LIB", "VARCHAR(100) DEFAULT ''"},
      {"PARAMETRE", "PAR_MASQUE_RUM", "VARCHAR(255) DEFAULT ''"},
      {"PARAMETRE", "PAR_TAILLE_PIED", "INT DEFAULT 0"},
      {"PARAMETRE", "PAR_RAN_DUP_NOTES", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_ENVOI_EMAIL_CLI", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_MAIL_KEL_BANQUE", "TINYINT(1) DEFAULT 1"},
      {"PARAMETRE", "PAR_DA_FM_SDPBG", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_DA_FM_DCF", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_DA_FM_CG", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_DA_FM_ARCH", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_DA_NC_NC", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_TRF_JNL", "LONGTEXT"},
      {"PARAMETRE", "PAR_INIT_ECR_SIMU", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_FOUR_LIB", "VARCHAR(100) DEFAULT ''"},
      {"PARAMETRE", "PAR_PASEXPRIM_EURO", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_KEL_BANQUE_LET", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_URL_PIECE", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_DESACTIVE_OCR", "TINYINT(1) DEFAULT 0"},
      {"PARAMETRE", "PAR_CPT_VALIDATION", "VARCHAR(13) DEFAULT ''"},
      {"PARAMETRE", "PAR_AFF_DATE_EDITION", "VARCHAR(1) DEFAULT 'C'"},
      {"PARAMETRE", "PAR_HISTO_WEB", "INTEGER DEFAULT -1"},
      {"PARAMETRE", "PAR_SITU_TVA", "VARCHAR(1) DEFAULT ''"},
      {"PARAMETRE", "PAR_COEF_DEDUC", "DOUBLE DEFAULT 0"},
      {"PARAMETRE", "PAR_IMPORT_JAFO", "VARCHAR(17) DEFAULT ''"},
      {"PARAMETRE", "PAR_MODE_PUBLICATION_IVOLTE", "INTEGER DEFAULT 0",
       "UPDATE PARAMETRE SET PAR_MODE_PUBLICATION_IVOLTE = 0 WHERE (PAR_MODE_PUBLICATION_IVOLTE IS NULL)"},
      {"PARAMETRE", "PAR_DATE_VALEUR_IVOLTE", "DATETIME DEFAULT 0",
       "UPDATE PARAMETRE SET PAR_DATE_VALEUR_IVOLTE = 0 WHERE (PAR_DATE_VALEUR_IVOLTE IS NULL)"},
      {"PARAMETRE", "PAR_RAN_SUPP_LIEN_DA", "TINYINT(1) DEFAULT 0"},
      {"REGUL_TVA", "RGT_DATE_TAUX", "DATETIME NULL"},
      {"RELEVE_BQ", "DAA_ID", "INT DEFAULT -1"},
      {"RELEVE_BQ", "DOC_INCLUS_DA", "TINYINT(1) DEFAULT 0"},
      {"SAISIE_HT", "SH_DATE_TAUX", "DATETIME NULL"},
      {"SAISIE_HT", "SH_TAUX", "DOUBLE DEFAULT 0"},
      {"SAISIE_HT", "SH_REF_REPART", "VARCHAR(4) DEFAULT ''"},
      {"TIERS", "TIER_PROFESSION", "VARCHAR(48) DEFAULT ''"},
      {"TIERS", "TIER_ZONE_OCR", "VARCHAR(50) DEFAULT ''"},
      {"TIERS", "TIER_TITRE", "VARCHAR(30) DEFAULT ''"},
      {"TVA", "TVA_ID", "INT(11) NOT NULL AUTO_INCREMENT, ADD UNIQUE KEY TVA_ID_UNIQUE (TVA_ID)"},
      {"TVA", "TVA_COL_OGBIC03", "VARCHAR(32) DEFAULT ''"},
      {"UNITE_COMPTE", "UN_ID", "INT(11) NOT NULL AUTO_INCREMENT, ADD UNIQUE KEY UN_ID_UNIQUE (UN_ID)"},
  };
  return ajouts;
}

// The text columns of a bank, all read with AsString and written as quoted literals. The two
// integer codes and the two dates need another conversion and are handled apart in Bloc296. The
// last name, bqe_rum, is added to the copy by Bloc295, so that block has to come before.
const char* const ColonnesBanque[] = {"bqe_lib",    "bqe_dom",   "bqe_etab",   "bqe_guichet", "bqe_cpt",    "bqe_regl",
                                      "bqe_num_voie", "bqe_nat_voie", "bqe_hameau", "bqe_cplt",   "bqe_postal",
                                      "bqe_bureau", "bqe_iban",  "bqe_swift",  "bqe_rum"};

// One call: the schema reader, the two queues, the version reached.
class TRattrapageWeb {
public:
  // The reader and both queues work on the same connection, held by reference, so the database
  // object must outlive this one.
  explicit TRattrapageWeb(TKELDataBase& Base) : FBase(Base), FSchema(Base), FStructure(Base), FDonnees(Base) {}

  // Brings the copy from its recorded version to the last block. The bank columns are checked
  // first, then each block above the version runs in rising order, the structure queue is sent,
  // the marks are queued and the data queue is sent last. For a copy at 318, blocks 319, 320, 322
  // and 323 run and the version ends at 323.
  void Executer() {
    // MAX over an empty table yields NULL, which LireEntier turns into 0, and 0 is below every
    // block number.
    FVersion = LireEntier("SELECT MAX(VER_NUM) AS N FROM VERSION");
    // Whatever the version: the dossier's banks take 32 characters of street and town, which a copy made
    // narrower would refuse at the copy of its banks and at every save of a third party's bank. Only a
    // shorter text column is widened: nothing the copy holds is cut.
    for (const TElargissementWeb& e : ElargisBanque) {
      // Existe has to come first: it loads the table's columns into the reader's cache, and
      // LongueurChampMySQL only looks in that cache. A missing column gives 0, as does one that is
      // neither varchar nor char.
      const int32_t longueur = Existe(e.Table, e.Champ) ? FSchema.LongueurChampMySQL(e.Table, e.Champ) : 0;
      // Elargir itself acts on any length that differs from the target, so the "shorter only" rule
      // has to be held here. With a target of 32, a length of 26 is widened, 50 is left alone and
      // 0 is skipped.
      if (longueur > 0 && longueur < e.Longueur) Elargir(e);
    }
    // The numbers must stay in rising order, since FVersion moves up with each block and a lower
    // number placed after a higher one would be skipped. Numbers 303 and 321 have no block, so a
    // copy at 303 goes on with 304. A new block belongs at the end with a higher number.
    const std::pair<int, void (TRattrapageWeb::*)()> blocs[] = {
        {295, &TRattrapageWeb::Bloc295}, {296, &TRattrapageWeb::Bloc296}, {297, &TRattrapageWeb::Bloc297},
        {298, &TRattrapageWeb::Bloc298}, {299, &TRattrapageWeb::Bloc299}, {300, &TRattrapageWeb::Bloc300},
        {301, &TRattrapageWeb::Bloc301}, {302, &TRattrapageWeb::Bloc302}, {304, &TRattrapageWeb::Bloc304},
        {305, &TRattrapageWeb::Bloc305}, {306, &TRattrapageWeb::Bloc306}, {307, &TRattrapageWeb::Bloc307},
        {308, &TRattrapageWeb::Bloc308}, {309, &TRattrapageWeb::Bloc309}, {310, &TRattrapageWeb::Bloc310},
        {311, &TRattrapageWeb::Bloc311}, {312, &TRattrapageWeb::Bloc312}, {313, &TRattrapageWeb::Bloc313},
        {314, &TRattrapageWeb::Bloc314}, {315, &TRattrapageWeb::Bloc315}, {316, &TRattrapageWeb::Bloc316},
        {317, &TRattrapageWeb::Bloc317}, {318, &TRattrapageWeb::Bloc318}, {319, &TRattrapageWeb::Bloc319},
        {320, &TRattrapageWeb::Bloc320}, {322, &TRattrapageWeb::Bloc322}, {323, &TRattrapageWeb::Bloc323}};
    for (const auto& [numero, bloc] : blocs) {
      // The number means "this block is done", so an equal version skips it too.
      if (FVersion >= numero) continue;
      (this->*bloc)();
      // Queued behind the block's own statements, so the number is not sent ahead of the changes
      // it stands for. Without a WHERE clause it sets each row of VERSION, which agrees with the
      // MAX read at the start.
      FStructure.ExecuterSQL(Format("UPDATE VERSION SET VER_NUM = %d", numero));
      FVersion = numero;
    }
    // The structure goes first because the data queue writes to columns that blocks may have added
    // in this same run, such as LE_FACTURE, ECR_CODE_TEMP or TIER_BAP_BAE_AUTO.
    FStructure.Valider();
    // Outside the version loop, so it is tried at each call. Its own count of the marks in the
    // copy decides whether there is anything to do.
    CopierMarquesIVolta();
    FDonnees.Valider();
  }

private:
  TKELDataBase& FBase;
  TInfoSchemaMySQL FSchema;
  // FStructure takes the schema changes, the version number, the FONCTION rows and the banks, and
  // some blocks send it early. FDonnees takes updates that need the finished structure, and it is
  // sent only once, at the end of Executer.
  TTransaction FStructure, FDonnees;
  // The last version reached, raised in memory after each block so that the loop's test follows
  // the blocks already run.
  int32_t FVersion = 0;

  // Runs on the copy and expects the query to name its single column N.
  int32_t LireEntier(const std::string& Requete) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(FBase, Requete);
    // The Eof test comes first so that no field is read from an empty result. No row and a NULL
    // value both give 0.
    return q->Eof() || q->FieldByName("N").IsNull() ? 0 : q->FieldByName("N").AsInteger();
  }

  // ---- Guards --------------------------------------------------------------------------------------------
  // A table that the copy does not hold has no column to add: the creations come from the structure file,
  // which may not declare every table a block names.
  bool Ajouter(const TAjoutWeb& A) {
    // Despite its name, AjouterChampMySQLNonExiste adds nothing and returns true when the column
    // is already there. The function therefore stops on a missing table or an existing column, and
    // its false result means that nothing was queued.
    if (!FSchema.TableExiste(A.Table) || FSchema.AjouterChampMySQLNonExiste(A.Table, A.Champ)) return false;
    // For ECR_NUM_FEC, whose MotColonne is true, this gives "ALTER TABLE ECRITURE ADD COLUMN
    // ECR_NUM_FEC INT DEFAULT 0". For the other entries the word COLUMN, optional in MySQL, is
    // left out.
    FStructure.ExecuterSQL(Format("ALTER TABLE %s ADD %s%s %s", A.Table, A.MotColonne ? "COLUMN " : "", A.Champ, A.Definition));
    // Goes into the same queue right after the ALTER, because the statement uses the column that
    // has just been added.
    if (A.Ensuite != nullptr) FStructure.ExecuterSQL(A.Ensuite);
    return true;
  }
  // Short form for the later blocks, which need neither a follow-up statement nor the result.
  void Ajouter(const char* Table, const char* Champ, const char* Definition) { Ajouter(TAjoutWeb{Table, Champ, Definition}); }
  // True when both the table and the column are in the copy. It also fills the column cache, which
  // is what makes a later LongueurChampMySQL call meaningful.
  bool Existe(const char* Table, const char* Champ) {
    return FSchema.TableExiste(Table) && FSchema.AjouterChampMySQLNonExiste(Table, Champ);
  }
  // Sets a text column to the asked length, whatever its present one, unless they are equal. The
  // order of the test matters, since Existe loads the length that is then compared. Bloc304's
  // first call, on a column of 3, gives "ALTER TABLE LIGNE_ECRITURE MODIFY LE_LET VARCHAR(5)".
  void Elargir(const TElargissementWeb& E) {
    if (!Existe(E.Table, E.Champ) || FSchema.LongueurChampMySQL(E.Table, E.Champ) == E.Longueur) return;
    FStructure.ExecuterSQL(Format("ALTER TABLE %s MODIFY %s VARCHAR(%d)%s", E.Table, E.Champ, E.Longueur,
                                  E.Defaut == nullptr ? "" : Format(" DEFAULT '%s'", E.Defaut)));
  }
  // The index takes the name of its column, and its presence is judged by that name alone: an
  // index on the same column under another name does not count. The column must already be in the
  // table, since only the table and the index name are tested.
  void AjouterIndex(const char* Table, const char* Champ) {
    if (!FSchema.TableExiste(Table) || FSchema.AjouterIndexMySQLNonExiste(Table, Champ)) return;
    FStructure.ExecuterSQL(Format("ALTER TABLE %s ADD INDEX %s (%s)", Table, Champ, Champ));
  }
  // The table's definition from the copy's structure file. Sent at once, before any check reads the table.
  void CreerTable(const std::string& Table) {
    // FONCTION is built from a fixed definition and does not depend on the structure file. Its
    // primary key on FONC_CODE is what lets the "insert ignore" in Fonction pass over codes
    // already present.
    if (UpperCase(Table) == "FONCTION") {
      FStructure.ExecuterSQL("CREATE TABLE IF NOT EXISTS FONCTION (FONC_CODE varchar(4) NOT NULL DEFAULT '', FONC_LIB "
                             "varchar(50) NOT NULL DEFAULT '', PRIMARY KEY (FONC_CODE)) ENGINE=InnoDB DEFAULT "
                             "CHARSET=latin1");
      // The list of tables is read only once, so a table created during the run has to be noted,
      // or TableExiste would go on answering false and the additions to it would be skipped.
      FSchema.NoterTable(Table);
      return;
    }
    TContenuStruct contenu;
    // The file is read again for each table asked for, as the content is local to the call.
    KELFichierStruct::LireFichier(CheminStructure(), contenu);
    for (const std::string& t : contenu.Tables) {
      // The match ignores case, but it is t, the file's spelling, that goes to the script
      // generator.
      if (UpperCase(t) != UpperCase(Table)) continue;
      std::string script;
      // Lines that begin with USE or CREATE DATABASE are dropped, so the script stays in the
      // database the connection is already on. rfind with position 0 is a prefix test, and Trim
      // lets it work on indented lines.
      for (const std::string& l : GenererScriptStructureMySQL(contenu, FBase.DatabaseName(), false, t, ""))
        if (UpperCase(Trim(l)).rfind("USE ", 0) != 0 && UpperCase(Trim(l)).rfind("CREATE DATABASE", 0) != 0)
          script += l + "\n";
      FStructure.ExecuterSQL(Trim(script));
      FSchema.NoterTable(Table);
      return;
    }
    // A table unknown to the structure file is logged and the catch-up goes on. It is not noted in
    // the reader, so if the copy lacks it too, later calls to Ajouter, Elargir and AjouterIndex on
    // it do nothing.
    KELLog::Ecrire("MettreAJourStructureMySQL", "Table \"" + Table + "\" absente de la structure de la copie web");
  }
  // The name and the directory each have their own fallback, so a base that sets only one of them
  // still gets the default for the other.
  std::string CheminStructure() {
    const std::string nom = FBase.NomFichierStruct().empty() ? std::string("DB_D_IVOLTA.STRUCT") : FBase.NomFichierStruct();
    const std::string repertoire = FBase.RepertoireStructure().empty() ? RepertoireBase() : FBase.RepertoireStructure();
    return dal::Joindre(repertoire, nom);
  }
  // Adds a code and its label. A code already in the table keeps its present label, because
  // "insert ignore" skips a row whose key exists. TexteWeb supplies the quotes, which is why the
  // %s marks stand bare.
  void Fonction(const char* Code, const char* Libelle) {
    FStructure.ExecuterSQL(
        Format("insert ignore into FONCTION (fonc_code, fonc_lib) values (%s, %s)", TexteWeb(Code), TexteWeb(Libelle)));
  }
  // Asks the copy directly, so FONCTION must already exist there. Bloc295 creates it and sends the
  // creation before any later block can ask.
  bool FonctionPresente(const char* Code) {
    return LireEntier(Format("SELECT COUNT(*) AS N FROM FONCTION WHERE (FONC_CODE = '%s')", Code)) > 0;
  }

  // ---- Blocks --------------------------------------------------------------------------------------------
  void Bloc295() {
    for (const char* t : TablesCreees295) CreerTable(t);
    // A copy lacking one of these tables would otherwise stop every catch-up at the check of its columns.
    FStructure.Valider();
    // This is where the columns of the new tables are first read. The reader loads a table's
    // columns only once, so doing it before the creations were sent would have recorded those
    // tables as having none.
    for (const TElargissementWeb& e : Elargis295) Elargir(e);
    for (const TAjoutWeb& a : Ajouts295()) {
      const bool ajoutee = Ajouter(a);
      // PAR_CHOIX_SAISIE is declared without a default, so existing rows hold NULL and are set to
      // 1 here. The fill must run whether the column is new or was already there, which Ensuite
      // would not do. Both tests are needed because the reader's cached list does not show a
      // column added since it was read: only ajoutee tells of it.
      if (UpperCase(a.Champ) == "PAR_CHOIX_SAISIE" && (ajoutee || Existe("PARAMETRE", "PAR_CHOIX_SAISIE")))
        FStructure.ExecuterSQL("UPDATE PARAMETRE SET PAR_CHOIX_SAISIE = 1 WHERE (PAR_CHOIX_SAISIE IS NULL)");
      // Tied to the LE_VAL_ECR row only for its place in the list. It runs whether or not
      // LE_VAL_ECR was added, and replaces the NULLs of LE_DATE_TVA, a column that this block does
      // not create.
      if (UpperCase(a.Champ) == "LE_VAL_ECR" && Existe("LIGNE_ECRITURE", "LE_DATE_TVA"))
        FStructure.ExecuterSQL("UPDATE LIGNE_ECRITURE SET LE_DATE_TVA = 0 WHERE (LE_DATE_TVA IS NULL)");
    }
    const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
    // An existing PAR_IVOLTA is forced to 0 in client access mode and otherwise keeps its value. A
    // missing one is added and then set to 0 in client mode or 1 outside it.
    if (Existe("PARAMETRE", "PAR_IVOLTA")) {
      if (accesClient) FStructure.ExecuterSQL("UPDATE PARAMETRE SET PAR_IVOLTA = 0");
    } else if (FSchema.TableExiste("PARAMETRE")) {
      // Written out instead of going through Ajouter, because the statement that follows depends
      // on the access mode, known only at run time.
      FStructure.ExecuterSQL("ALTER TABLE PARAMETRE ADD PAR_IVOLTA TINYINT(1) DEFAULT 0");
      FStructure.ExecuterSQL(Format("UPDATE PARAMETRE SET PAR_IVOLTA = %d", accesClient ? 0 : 1));
    }
  }
  void Bloc296() {
    // The copy's table names keep their case on the server: BANQUE and FONCTION as the structure makes them.
    FStructure.ExecuterSQL("delete from BANQUE");
    // Opened by the dossier's base name, while FBase is the copy: rows are read from one and
    // written to the other. The delete and the inserts share one queue, so the old rows go just
    // before the new ones arrive.
    std::unique_ptr<TKELQuery> banques = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM BANQUE");
    for (; !banques->Eof(); banques->Next()) {
      // The two lists grow in step, and each value must be appended in the same position as its
      // column. A full row has 19 of each: two codes, fifteen texts and two dates.
      std::string colonnes = "bqe_code, tier_code", valeurs;
      valeurs = std::to_string(banques->FieldByName("BQE_CODE").AsInteger()) + ", " +
                std::to_string(banques->FieldByName("TIER_CODE").AsInteger());
      for (const char* c : ColonnesBanque) {
        colonnes += std::string(", ") + c;
        // The names are in lower case for the insert and in upper case for reading the dossier's
        // field.
        valeurs += ", " + TexteWeb(banques->FieldByName(UpperCase(c)).AsString());
      }
      for (const char* c : {"bqe_date_rum", "bqe_date_frst"}) {
        const TField& champ = banques->FieldByName(UpperCase(c));
        colonnes += std::string(", ") + c;
        // An empty date is written as the word NULL, which the copy accepts because Bloc295
        // declares both columns as nullable. A real date is turned into a literal for the copy's
        // connection, hence the FBase argument.
        valeurs += ", " + (champ.IsNull() ? std::string("NULL") : KELBdd::TDateTimeToStr(FBase, champ.AsDateTime()));
      }
      FStructure.ExecuterSQL(Format("insert into BANQUE (%s) values (%s)", colonnes, valeurs));
    }
  }
  void Bloc297() {
    Ajouter("PARAMETRE", "PAR_DATE_BLOC_ENT", "DATETIME DEFAULT 0");
    Ajouter("PARAMETRE", "PAR_ADHER_SCONS", "TINYINT(1) DEFAULT 0");
    Ajouter("PARAMETRE", "PAR_SAISIE", "VARCHAR(1) DEFAULT 'C'");
    // Wherever one of these columns holds 'B' it becomes 'X', and the other values stay. For the
    // last pair the statement is "UPDATE TIERS SET TIER_REGL = 'X' WHERE TIER_REGL = 'B'". A
    // second pass would find no 'B' left to change.
    const std::pair<const char*, const char*> reglements[] = {{"KEL_BANQUE_LIGNE", "KEL_LI_REGL"}, {"BANQUE", "BQE_REGL"},
                                                              {"ECHEANCE", "ECH_REGL"},           {"HISTO_LIGNE_ECRITURE", "HLE_REGL"},
                                                              {"LIGNE_ECRITURE", "LE_REGL"},      {"TIERS", "TIER_REGL"}};
    for (const auto& [table, champ] : reglements)
      if (Existe(table, champ)) FStructure.ExecuterSQL(Format("UPDATE %s SET %s = 'X' WHERE %s = 'B'", table, champ, champ));
  }
  void Bloc298() {
    Ajouter("ECRITURE", "ECR_VERIF", "VARCHAR(1) DEFAULT ''");
    Ajouter("HISTO_ECRITURE", "HE_VERIF", "VARCHAR(1) DEFAULT ''");
  }
  // DOCUMENT_COMPTE is among the tables Bloc295 creates, so on an old copy it has been sent by the
  // time its length is read.
  void Bloc299() { Elargir({"DOCUMENT_COMPTE", "DCPT_LIB", 200}); }
  void Bloc300() {
    Ajouter("KEL_BANQUE_INFO", "KEL_LI_OPE", "VARCHAR(2) DEFAULT ''");
    AjouterIndex("ECRITURE", "ECR_GED");
  }
  void Bloc301() {
    // These codes are the keys of FONCTION, limited to four characters by its definition.
    Fonction("OECH", "Echéancier");
    Fonction("OEBA", "Edition des balances âgées");
    Fonction("OEB1", "Edition des balances générales");
    Fonction("OEGL", "Edition du grand livre");
    Fonction("OTIE", "Tiers");
    Fonction("OPCC", "Visualisation complète du plan comptable");
  }
  void Bloc302() { Fonction("OTAB", "Tableau de bord"); }
  void Bloc304() {
    // The three columns go to the same length together, so that a value of five characters fits in
    // the entry lines, in their history and in the account.
    Elargir({"LIGNE_ECRITURE", "LE_LET", 5});
    Elargir({"HISTO_LIGNE_ECRITURE", "HLE_LET", 5});
    Elargir({"COMPTE", "CPT_DER_LET", 5});
  }
  void Bloc305() { Ajouter("COMPTE", "CPT_LET_NON_RAN", "TINYINT(1) DEFAULT 0"); }
  void Bloc306() { Ajouter("LISTE_SOCIETE_MEMBRE", "LSM_NON_INTEGRE_FISC", "TINYINT(1) DEFAULT 0"); }
  void Bloc307() { Elargir({"COMPTE", "CPT_LIB", 50}); }
  void Bloc308() {
    // MySQL gives existing rows the default of an added column, so present parameters start at 1
    // while the present lines, current and historical, start at 0.
    Ajouter("PARAMETRE", "PAR_LET_PARTIEL", "TINYINT(1) DEFAULT 1");
    Ajouter("LIGNE_ECRITURE", "LE_LET_PARTIEL", "TINYINT(1) DEFAULT 0");
    Ajouter("HISTO_LIGNE_ECRITURE", "HLE_LET_PARTIEL", "TINYINT(1) DEFAULT 0");
  }
  void Bloc309() {
    Ajouter("KEL_BANQUE_INFO", "KEL_LI_GED", "VARCHAR(32) DEFAULT ''");
    Ajouter("KEL_BANQUE_VENTILE", "KEL_LI_GED", "VARCHAR(32) DEFAULT ''");
  }
  void Bloc310() {
    CreerTable("KEL_BANQUE_RELEVE");
    // Sends the new table at once. The version number 310 is queued only after the block returns,
    // so it leaves with a later send.
    FStructure.Valider();
  }
  void Bloc311() {
    // These are the columns by which the data updates find their rows: one UPDATE per entry or per
    // line filters on them. The indexes spare a full scan of the table for each of those
    // statements, and they are sent before the data queue.
    AjouterIndex("ECRITURE", "ECR_CODE_MDB");
    AjouterIndex("LIGNE_ECRITURE", "LE_CODE_MDB");
  }
  void Bloc312() {
    // The eight columns share one definition. CT_SAISIE_DEC stays outside the loop because it is a
    // text column with its own default.
    for (const char* c : {"CT_CUM_F_HT", "CT_CUM_F_TVA", "CT_DEJA_DECL_HT_DEC", "CT_DEJA_DECL_TVA_DEC", "CT_CUM_F_HT_DEC",
                          "CT_CUM_F_TVA_DEC", "CT_CUM_F_HT_DEC_SAISIE", "CT_CUM_F_TVA_DEC_SAISIE"})
      Ajouter("CERFA_TVA", c, "DOUBLE DEFAULT 0");
    Ajouter("CERFA_TVA", "CT_SAISIE_DEC", "VARCHAR(1) DEFAULT 'N'");
  }
  void Bloc313() {
    Ajouter("UNITE_COMPTE", "UC_NUM_QTE", "INTEGER DEFAULT 1");
    Ajouter("LIGNE_ECRITURE", "LE_QTE2", "DOUBLE DEFAULT 0");
    // Same width as the UN_CODE column added by Bloc295, so any code that fits the first unit also
    // fits the second.
    Ajouter("LIGNE_ECRITURE", "UN_CODE2", "VARCHAR(5) DEFAULT ''");
    Ajouter("HISTO_LIGNE_ECRITURE", "HLE_QTE2", "DOUBLE DEFAULT 0");
    Ajouter("HISTO_LIGNE_ECRITURE", "UN_CODE2", "VARCHAR(5) DEFAULT ''");
    Ajouter("ANALYTIQUE", "ANA_QTE2", "DOUBLE DEFAULT 0");
    Ajouter("HISTO_ANALYTIQUE", "HANA_QTE2", "DOUBLE DEFAULT 0");
  }
  void Bloc314() {
    Ajouter("LIGNE_ECRITURE", "LE_CODE_TEMP", "DOUBLE DEFAULT 0");
    Ajouter("ECRITURE", "ECR_CODE_TEMP", "DOUBLE DEFAULT 0");
  }
  void Bloc315() {
    Ajouter("LIGNE_ECRITURE", "LE_DATE_LET", "DATETIME DEFAULT 0");
    Ajouter("HISTO_LIGNE_ECRITURE", "HLE_DATE_LET", "DATETIME DEFAULT 0");
  }
  void Bloc316() {
    if (Existe("PARAMETRE", "PAR_LET_PARTIEL"))
      FStructure.ExecuterSQL("ALTER TABLE PARAMETRE MODIFY PAR_LET_PARTIEL VARCHAR(1) DEFAULT 'C'");
  }
  void Bloc317() {
    Ajouter("ECRITURE", "ECR_THREADID", "DOUBLE DEFAULT 0");
    // Put in the data queue because ECR_CODE_TEMP may have been added by Bloc314 in this same run.
    // The data queue leaves after the structure, so the column is there when the update arrives.
    // It resets all the entries.
    FDonnees.ExecuterSQL("UPDATE ECRITURE SET ECR_CODE_TEMP = 0");
  }
  void Bloc318() {
    if (!FonctionPresente("TGED")) Fonction("TGED", "GED : liaison des documents");
  }
  void Bloc319() {
    Ajouter("LIGNE_ECRITURE", "LE_FACTURE", "VARCHAR(20) DEFAULT ''");
    Ajouter("HISTO_LIGNE_ECRITURE", "HLE_FACTURE", "VARCHAR(20) DEFAULT ''");
    // Sends the new columns before the dossier's lines are read and their updates are queued.
    FStructure.Valider();
    // Only lines with a value are read. The comparison also leaves out NULLs, and the copy's
    // column starts at '', so the other lines need no update.
    std::unique_ptr<TKELQuery> lignes =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT LE_CODE, LE_FACTURE FROM LIGNE_ECRITURE WHERE (LE_FACTURE <> \"\")");
    for (; !lignes->Eof(); lignes->Next())
      FDonnees.ExecuterSQL(Format("UPDATE LIGNE_ECRITURE SET LE_FACTURE = %s WHERE (LE_CODE_MDB = %d)",
                                  TexteWeb(lignes->FieldByName("LE_FACTURE").AsString()),
                                  lignes->FieldByName("LE_CODE").AsInteger()));
  }
  void Bloc320() {
    // The three codes are added only to a copy that already holds CLPC. Otherwise the block does
    // nothing, but its number is still recorded, so it will not be tried again.
    if (!FonctionPresente("CLPC")) return;
    Fonction("CCCC", "Création de compte client");
    Fonction("CCCF", "Création de compte fournisseur");
    Fonction("CCCG", "Création de comptes généraux");
  }
  void Bloc322() {
    // MySQL numbers the existing rows itself when an auto-increment column is added. The unique
    // key in the same statement is required for it to accept the column.
    Ajouter("UNITE_COMPTE", "UC_ID", "INT(11) NOT NULL AUTO_INCREMENT, ADD UNIQUE KEY UC_ID_UNIQUE (UC_ID)");
  }
  void Bloc323() {
    Ajouter("TIERS", "TIER_BAP_BAE_AUTO", "BIT(1) DEFAULT b'0'");
    FStructure.Valider();
    // Only the third parties set to true are read, since the copy's new column already starts at 0
    // for the rest. Here TIER_CODE is the key on both sides, unlike the entries and their lines,
    // which go through an _MDB column.
    std::unique_ptr<TKELQuery> tiers = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TIER_CODE, TIER_BAP_BAE_AUTO FROM TIERS WHERE TIER_BAP_BAE_AUTO = TRUE");
    for (; !tiers->Eof(); tiers->Next())
      FDonnees.ExecuterSQL(Format("UPDATE TIERS SET TIER_BAP_BAE_AUTO = TRUE WHERE (TIER_CODE = %d)",
                                  tiers->FieldByName("TIER_CODE").AsInteger()));
  }

  // The web product's marks of the dossier's entries, as dates, while the copy has none.
  void CopierMarquesIVolta() {
    // A single mark in the copy is enough to stop, so marks already there are not overwritten.
    // NULL and zero dates both fail the "> 0" test and count as no mark.
    if (LireEntier("SELECT COUNT(*) AS N FROM ECRITURE WHERE (ECR_IVOLTA > 0)") != 0) return;
    std::unique_ptr<TKELQuery> marques =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ECR_CODE, ECR_IVOLTA FROM ECRITURE WHERE (ECR_IVOLTA > 0)");
    for (; !marques->Eof(); marques->Next()) {
      int annee = 0, mois = 0, jour = 0;
      // Only the day is kept and the time is dropped. A mark of 7 March 2024 at 15:30 gives
      // DATE(CONCAT('2024','-', '3','-', '7')), which MySQL reads as 2024-03-07 even without
      // leading zeros.
      DecodeDate(marques->FieldByName("ECR_IVOLTA").AsDateTime(), annee, mois, jour);
      FDonnees.ExecuterSQL(Format("UPDATE ECRITURE SET ECR_IVOLTA = DATE(CONCAT('%d','-', '%d','-', '%d')) WHERE "
                                  "(ECR_CODE_MDB = %d)",
                                  annee, mois, jour, marques->FieldByName("ECR_CODE").AsInteger()));
    }
  }
};

}  // namespace

// ---- TInfoSchemaMySQL ------------------------------------------------------------------------------------------

TInfoSchemaMySQL::TInfoSchemaMySQL(TKELDataBase& Database) : FDatabase(Database) {}

// The names of all the copy's tables are read at the first call and kept in upper case, so later
// calls send no query and ignore case. Tables created after that read are known only through
// NoterTable.
bool TInfoSchemaMySQL::TableExiste(const std::string& NomTable) {
  if (!FTablesLues) {
    FTablesLues = true;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        FDatabase, Format("select TABLE_NAME as NOM from information_schema.TABLES where (table_schema = '%s')",
                          FDatabase.DatabaseName()));
    for (; !q->Eof(); q->Next()) FTables.insert(UpperCase(q->FieldByName("NOM").AsString()));
  }
  return FTables.count(UpperCase(NomTable)) != 0;
}

void TInfoSchemaMySQL::NoterTable(const std::string& NomTable) {
  // Called only to load the list if that has not been done yet; its answer is not used.
  TableExiste(NomTable);
  FTables.insert(UpperCase(NomTable));
}

// Tells whether the column exists: true means present, and nothing is added, whatever the name
// suggests. The first question about a table loads all its columns with their lengths, and later
// ones are answered from memory, so columns added after that load are not seen.
bool TInfoSchemaMySQL::AjouterChampMySQLNonExiste(const std::string& NomTable, const std::string& NomChamp) {
  const std::pair<std::string, std::string> cle{UpperCase(NomTable), UpperCase(NomChamp)};
  // The insert succeeds only the first time a table is met. Asking for an absent column of a table
  // already loaded therefore costs no second query.
  if (FChamps.count(cle) == 0 && FTablesChamps.insert(cle.first).second) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        FDatabase, Format("select COLUMN_NAME as NOM, IF(DATA_TYPE IN ('varchar', 'char'), CHARACTER_MAXIMUM_LENGTH, 0) as LONGUEUR from "
                          "information_schema.COLUMNS where (table_schema = '%s') and (table_name = '%s')",
                          FDatabase.DatabaseName(), NomTable));
    // The value kept is the length for varchar and char and 0 for other types, so a VARCHAR(50)
    // gives 50 and a LONGTEXT gives 0.
    for (; !q->Eof(); q->Next())
      FChamps[{cle.first, UpperCase(q->FieldByName("NOM").AsString())}] = q->FieldByName("LONGUEUR").AsInteger();
  }
  return FChamps.count(cle) != 0;
}

// Works like the column check, on index names: true when the index exists, with one query per
// table. STATISTICS has one row per indexed column, hence the "distinct" for indexes over several
// columns.
bool TInfoSchemaMySQL::AjouterIndexMySQLNonExiste(const std::string& NomTable, const std::string& NomIndex) {
  const std::pair<std::string, std::string> cle{UpperCase(NomTable), UpperCase(NomIndex)};
  if (FIndex.count(cle) == 0 && FTablesIndex.insert(cle.first).second) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        FDatabase, Format("select distinct INDEX_NAME as NOM from information_schema.STATISTICS where (table_schema = "
                          "'%s') and (table_name = '%s') order by index_name",
                          FDatabase.DatabaseName(), NomTable));
    for (; !q->Eof(); q->Next()) FIndex.insert({cle.first, UpperCase(q->FieldByName("NOM").AsString())});
  }
  return FIndex.count(cle) != 0;
}

// Looks only in the cache and sends no query. A result of 0 can mean a table not loaded yet, an
// absent column or a type other than varchar and char, so callers go through Existe first.
int32_t TInfoSchemaMySQL::LongueurChampMySQL(const std::string& NomTable, const std::string& NomChamp) const {
  const auto i = FChamps.find({UpperCase(NomTable), UpperCase(NomChamp)});
  return i == FChamps.end() ? 0 : i->second;
}

// The object lives for this one call, so each catch-up starts with empty caches and reads the
// copy's schema and version afresh.
void MettreAJourStructureMySQL(TKELDataBase& MySQLDataBase) { TRattrapageWeb(MySQLDataBase).Executer(); }

}  // namespace kel
