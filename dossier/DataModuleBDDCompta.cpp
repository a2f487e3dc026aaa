// The accounting data module: opening and closing of the accounting commons and of the dossier's
// accounting database, in the fixed order the rest of the suite relies on (see DataModuleBDDCompta.h).
#include "dossier/DataModuleBDDCompta.h"

#include <cstdlib>
#include <array>
#include <map>
#include <memory>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/U_RelationsCommuns.h"
#include "data/relations/U_RelationsLedgora.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/MajBalance.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/SynchroDocuments.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/D_Theme.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

namespace fs = std::filesystem;
using dal::Joindre;

using outils_dossier::AliasDossier;
// Both engines are reached by alias: this one names the accounting commons shared by the firm's
// dossiers, AliasDossier the file of the open dossier. A table created under the wrong alias would
// be looked for in the wrong database.
const char* const AliasCommunCompta = "DB_C_COMPTA";
const char* const MethodeTables = "TDataModuleBDDCompta.AttenteOuvrirDossierSurTraitement";
const char* const MethodeParametres = "TDataModuleBDDCompta.MAJParametres";

// The set is built on first use and held for the whole process. An empty member means that the
// local default runs, so a caller must test the member before calling it, as CreerBalance does
// just below; calling an empty std::function raises std::bad_function_call.
TServicesCompta& ServicesCompta() {
  static TServicesCompta services;
  return services;
}

using outils_dossier::NomTableVersion;

void CreerBalance() {
  // An installed service replaces the local rebuild entirely; the two never run one after the
  // other.
  if (ServicesCompta().CreerBalance) {
    ServicesCompta().CreerBalance();
    return;
  }
  // The rebuild's own object: its copy thread, if any, is joined when it goes.
  TMajBalance balance(AliasDossier);
  balance.CreerBalance();
}

// Rows of BALANCE whose revision columns were never filled.
int32_t CompterBalanceSansRevision() {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasDossier, "SELECT COUNT(*) AS NB FROM BALANCE WHERE (BAL_DEB_N_REV = NULL) OR (BAL_CRE_N_REV = NULL)");
  return requete->IsEmpty() ? 0 : requete->FieldByName("NB").AsInteger();
}

// Shows the failure and returns without rethrowing, so the caller must record the failed opening
// itself. OuvrirDossier sets its result to false before each call.
void ErreurOuvertureDossier(const std::exception& e) {
  KelMessageDlg::Afficher("Une erreur est survenue lors de l'ouverture du dossier : \r\n" + NomClasseException(e) +
                              " : " + MessageException(e),
                          mtError, mbOKSeul);
}

// The default of partial lettering removal: the partially lettered lines lose their lettering.
void SupprimerLettragesPartielsLocaux() {
  // The WHERE clause keeps fully lettered lines out: they have LE_LET_PARTIEL at FALSE and keep
  // their code. The code and the flag change in one statement, so no line is left flagged as
  // partial without a lettering code.
  KELBdd::ExecuterSQL(AliasDossier,
                      "UPDATE LIGNE_ECRITURE SET LE_LET = NULL, LE_LET_PARTIEL = FALSE WHERE LE_LET_PARTIEL = TRUE");
}

// The revision date moved back Annees years; a date on the last day of its month stays on the last day.
TMoisAnneeJour DateRevisionAnterieure(TDateTime Revision, int Annees) {
  // Month lengths are taken in the target year, so the end of February moves correctly. A revision
  // of 28/02/2025 moved back one year gives 29/02/2024, and 29/02/2024 moved back one year gives
  // 28/02/2023. A date inside the month, such as 15/06/2024, keeps its day.
  int a = 0, m = 0, j = 0;
  DecodeDate(Revision, a, m, j);
  const int annee = a - Annees;
  int jour = j;
  if (j == DaysInAMonth(a, m) || j > DaysInAMonth(annee, m)) jour = DaysInAMonth(annee, m);
  // The structure is filled in the order month, year, day, not day first; swapping two values
  // would still compile, since the three are converted to the same type.
  return {static_cast<uint16_t>(m), static_cast<uint16_t>(annee), static_cast<uint16_t>(jour)};
}

}  // namespace

// The whole set is replaced, not merged: a member left empty here goes back to the local default,
// even if an earlier call had filled it.
void DefinirServicesCompta(TServicesCompta Valeur) { ServicesCompta() = std::move(Valeur); }
// Returns a copy, so changing the result has no effect until it is given back to
// DefinirServicesCompta. A caller can keep it to put the former services back later.
TServicesCompta ServicesComptaEnCours() { return ServicesCompta(); }

// This form without arguments answers for the dossier of the context. OuvrirDossier passes its own
// DosCode to the other form instead, so the engine is chosen for the dossier being opened and not
// for the one the context names.
TTypeMoteurKEL TypeMoteurDossier() {
  if (ServicesCompta().TypeMoteurDossier) return ServicesCompta().TypeMoteurDossier();
  return TypeMoteurDossier(CodeDossierEnCours(), {});
}

// Returned by reference because the module writes it: MAJParametres sets it from PAR_RETIRER_CTS
// and FermerDossier puts it back to false, so the setting of one dossier does not carry over to
// the next.
bool& MontantsSansCentimes() {
  static bool valeur = false;
  return valeur;
}

// The dossier's own setting decides unless it is "C", which hands the choice to the firm's row.
// With "C" in the dossier and "O" in CAB_LET_PARTIEL the answer is true; any value other than "O"
// at the deciding level, empty included, gives false. Both tables must be lent through
// PreterTables at that moment.
bool LettragePartielAutorise() {
  TMemTable& parametre = TableContexte(TablesDossier().PARAMETRE);
  const std::string valeur = parametre.FieldByName("PAR_LET_PARTIEL").AsString();
  if (valeur == "C") {
    TMemTable& cabinet = TableContexte(TablesDossier().CABINET_PARAMETRE);
    return cabinet.FieldByName("CAB_LET_PARTIEL").AsString() == "O";
  }
  return valeur == "O";
}

// ---- Components -------------------------------------------------------------------------------------------------

struct TDataModuleBDDCompta::TDonnees {
  // The names given here are those of the two progress windows; their titles, texts and handlers
  // are set in the constructor of the module.
  TDonnees() : AttenteOuvrirDossier("AttenteOuvrirDossier"), AttenteOuvrirCommun("AttenteOuvrirCommun") {}
  ~TDonnees() {
    // The tables go before the databases they are open on.
    for (auto* t : Toutes()) t->reset();
  }

  // Gives the addresses of the owning pointers, not of the tables, because several tables are
  // replaced at each dossier opening and an address of the table itself would go stale. A table
  // added to the structure must be added here too, or the destructor will not free it in this
  // first pass.
  std::vector<std::unique_ptr<TKELTable>*> Toutes() {
    return {&COMPTE,     &COLLECTIF,     &BALANCE,   &BALANCEBrute,   &ARCHIVAGE,     &PARAMETRE,     &PARAMETRE_SAISIE,
            &TVA,        &JOURNAL,       &EXTRA_COMPTABLE, &PARAMETRAGE, &CABINET_PARAMETRE, &LETTRE,   &ECRITURE,
            &LIGNE_ECRITURE, &CYCLE,     &RACINE_CYCLE, &CYCLE_VAL_SURV, &SECTION_ANA,  &SECTION_ANA_REV,
            &ARCHIVAGE_NOTES, &NOTES_CYCLE, &COMPTE_DEREVISE, &NOTES_TIERS, &PARAM_COMPTE_IMMO};
  }

  TKELDataBase DatabaseD_COMPTA;
  TKELDataBase DatabaseC_COMPTA;
  TAttente AttenteOuvrirDossier;
  TAttente AttenteOuvrirCommun;
  // DataSourceECRITURE and DataSourceCYCLE link a master to its detail table (LIGNE_ECRITURE and
  // RACINE_CYCLE). They point to the table object, so replacing a master means pointing its source
  // at the new object.
  TDataSource DataSourceECRITURE, DataSourceCYCLE, DataSourceRACINE_CYCLE;
  std::unique_ptr<TKELTable> COMPTE, COLLECTIF, BALANCE, BALANCEBrute, ARCHIVAGE, PARAMETRE, PARAMETRE_SAISIE, TVA,
      JOURNAL, EXTRA_COMPTABLE, PARAMETRAGE, CABINET_PARAMETRE, LETTRE, ECRITURE, LIGNE_ECRITURE, CYCLE, RACINE_CYCLE,
      CYCLE_VAL_SURV, SECTION_ANA, SECTION_ANA_REV, ARCHIVAGE_NOTES, NOTES_CYCLE, COMPTE_DEREVISE, NOTES_TIERS,
      PARAM_COMPTE_IMMO;
  // The observations of the dossier as they stood at opening, already formatted.
  // ReporterObservationsDossier compares them with the current text to know whether anything has
  // to be written.
  std::string DosObs;
  // Slot i - 1 holds the exercise i years back: its end date in FNMoins, the revision date moved
  // back i years in FNMoinsRev. Slots without an exercise stay at zero. LNMoins and LNMoinsRev do
  // the shift from the index 1 to 9.
  std::array<TMoisAnneeJour, 9> FNMoins{}, FNMoinsRev{};
  // What a group of entries (DebuterGroupeRevision) knows of the revision marks: whether each account
  // carries one, the flags of its COMPTE_DEREVISE row as the group left them, the result accounts carrying
  // one.
  // Both read whole when the group starts (keys: codes trimmed, in upper case), so that an account missing
  // from them has no row.
  struct TGroupeRevision {
    std::map<std::string, bool> Visas;
    std::map<std::string, std::array<bool, 2>> Derevises;
    // These codes are kept as read, not in key form, because they are later used in SQL statements
    // against COMPTE_DEREVISE.
    std::vector<std::string> Resultats;
    // The analytic sections whose marks a split of the group took away (N1, N2, N3 joined by a unit separator).
    std::set<std::string> SectionsRetirees;
  };
  // Empty outside a group. Its presence is the switch between the two ways of working: with a
  // group the revision methods answer from memory, without one they query the database at each
  // call.
  std::optional<TGroupeRevision> GroupeRevision;
};

namespace {

using outils_dossier::Table;

// Adds a declared field to a closed table: hidden unless it has a label.
TField& Declarer(TKELTable& T, const std::string& Nom, TFieldType Type, int Taille = 0, const char* Libelle = nullptr,
                 TFieldKind Genre = fkData) {
  // The field is fully set up before the table receives it, since ownership passes to the table's
  // field list. The returned reference stays usable for further settings, such as the display
  // width, for as long as the table keeps the field.
  std::unique_ptr<TField> champ = CreerChampParDefaut(Type);
  champ->SetFieldName(Nom);
  if (Taille > 0) champ->SetSize(Taille);
  champ->SetFieldKind(Genre);
  if (Libelle != nullptr)
    champ->SetDisplayLabel(Libelle);
  else
    champ->SetVisible(false);
  return *T.Fields().Add(std::move(champ));
}

// A lookup field of T reading Resultat of Compte by CPT_CODE.
void DeclarerRechercheCompte(TKELTable& T, TKELTable& Compte, const std::string& Resultat, TFieldType Type, int Taille,
                             const char* Libelle) {
  // The field bears the name of the column it reads, so Resultat serves both as the name in T and
  // as the column looked up in Compte. T stores a pointer to Compte, which must therefore remain
  // the same object while T uses the lookup.
  TField& champ = Declarer(T, Resultat, Type, Taille, Libelle, fkLookup);
  champ.SetLookupDataSet(&Compte);
  champ.SetKeyFields("CPT_CODE");
  champ.SetLookupKeyFields("CPT_CODE");
  champ.SetLookupResultField(Resultat);
}

// The fields the balance shows: the stored ones, the account's label and kind, and the balances and earlier
// exercises computed per row.
void DeclarerChampsBalance(TKELTable& T, TKELTable& Compte) {
  Declarer(T, "CPT_CODE", ftString, 13, "N° de compte");
  DeclarerRechercheCompte(T, Compte, "CPT_LIB", ftString, 30, "Libellé");
  Declarer(T, "BAL_REV", ftString, 1);
  DeclarerRechercheCompte(T, Compte, "CPT_COL", ftBoolean, 0, nullptr);
  Declarer(T, "CPT_CATEG", ftString, 1);
  Declarer(T, "CYC_CODE", ftString, 1);
  // Each suffix gives a full set of amounts, as entered and as revised. For "_REV" the names run
  // from BAL_DEB_N_REV to BAL_SOLDE_NM4_REV: four stored amounts, eight computed ones for the four
  // earlier exercises, then six computed balances, so 18 fields per suffix and 36 in all.
  for (const char* rev : {"", "_REV"}) {
    const std::string r = rev;
    for (const char* periode : {"N", "NP1"}) {
      Declarer(T, "BAL_DEB_" + std::string(periode) + r, ftCurrency);
      Declarer(T, "BAL_CRE_" + std::string(periode) + r, ftCurrency);
    }
    for (int i = 1; i <= 4; ++i) {
      // Earlier exercises are not columns of BALANCE: these fields are declared as calculated and
      // filled per row by TableBALANCECalcFields through the earlier balances. Declared as data
      // fields, they would be looked for in the file.
      Declarer(T, "BAL_DEB_NM" + std::to_string(i) + r, ftCurrency, 0, nullptr, fkCalculated);
      Declarer(T, "BAL_CRE_NM" + std::to_string(i) + r, ftCurrency, 0, nullptr, fkCalculated);
    }
    for (const char* solde : {"N", "NP1", "NM1", "NM2", "NM3", "NM4"})
      Declarer(T, "BAL_SOLDE_" + std::string(solde) + r, ftCurrency, 0, nullptr, fkCalculated);
  }
  Declarer(T, "COL_CODE_SUP", ftString, 10);
  Declarer(T, "BAL_REV_NP1", ftString, 1);
  Declarer(T, "COL_CODE_SUP_NP1", ftString, 10);
}

// The journal's fields; the two dates shown in the journal list are computed only on request.
void DeclarerChampsJournal(TKELTable& T) {
  // The default is handed over as an expression in text form, whatever the type of the field: "4"
  // for an integer, "-1" for ARBOGED_ID, a letter for a one-character code.
  const auto defaut = [](TField& Champ, const char* Valeur) { Champ.SetDefaultExpression(Valeur); };
  Declarer(T, "JNL_CODE", ftString, 4, "Code journal").SetDisplayWidth(16);
  Declarer(T, "JNL_LIB", ftString, 30, "Libellé journal");
  defaut(Declarer(T, "JNL_NATURE", ftInteger), "4");
  defaut(Declarer(T, "JNL_TYPE", ftString, 1), "P");
  Declarer(T, "JNL_TVA", ftFloat);
  Declarer(T, "JNL_CPT_TVA", ftString, 13);
  defaut(Declarer(T, "JNL_CONTR_AUTO", ftString, 1), "M");
  Declarer(T, "JNL_DER_MOIS", ftSmallint);
  Declarer(T, "JNL_DER_ANNEE", ftSmallint);
  // The digit is part of the column name and both series start at zero: JNL_RI0 to JNL_RI4, then
  // JNL_CF0 to JNL_CF9.
  for (int i = 0; i <= 4; ++i) Declarer(T, "JNL_RI" + std::to_string(i), ftString, 13);
  for (int i = 0; i <= 9; ++i) Declarer(T, "JNL_CF" + std::to_string(i), ftString, 13);
  for (const char* nom : {"JNL_QTE", "JNL_RECH_CPT", "JNL_GESTION_TVA", "JNL_RAZ_LIB", "JNL_RAZ_NUM_CPT", "JNL_DUP_INT",
                          "JNL_ECH"})
    defaut(Declarer(T, nom, ftString, 1), "D");
  Declarer(T, "JNL_LIB_CONTR", ftString, 40);
  defaut(Declarer(T, "ARBOGED_ID", ftInteger), "-1");
  Declarer(T, "ARBOGED_CH", ftString, 255);
  Declarer(T, "JNL_DATE_BLOQ", ftDateTime);
  defaut(Declarer(T, "JNL_MON", ftString, 1), "E");
  Declarer(T, "JNL_DER_PIECE", ftString, 16, "Der. pièce");
  Declarer(T, "JNL_IVOLTA", ftBoolean);
  Declarer(T, "JNL_EXT", ftBoolean);
  Declarer(T, "JNL_MASQ_PIECE", ftString, 128);
  Declarer(T, "JNL_MASQ_DATE", ftString, 20);
  Declarer(T, "DATE_BLOCAGE", ftString, 15, "Bloqué jusqu'au", fkCalculated);
  Declarer(T, "JNL_DATE", ftString, 15, "Der. saisie", fkCalculated);
  Declarer(T, "JNL_RUPT_JOUR", ftBoolean);
  Declarer(T, "JNL_AJOUT_TIERS", ftString, 1);
  defaut(Declarer(T, "JNL_NUM_FACT", ftString, 1), "D");
  defaut(Declarer(T, "JNL_AUTO_DUP_LIB", ftString, 1), "D");
  Declarer(T, "JNL_PAR_SAISIE", ftMemo);
}

// The extra-accounting values as first declared; the dataset that replaces it at opening carries every column.
void DeclarerChampsExtraComptable(TKELTable& T) {
  Declarer(T, "EC_CODE", ftString, 32, "Code").SetDisplayWidth(32);
  Declarer(T, "EC_MOIS", ftInteger);
  Declarer(T, "EC_LIB", ftString, 255, "Libellé");
  Declarer(T, "EC_V0", ftCurrency);
  for (int i = 1; i <= 10; ++i) Declarer(T, "EC_V" + std::to_string(i), ftFloat);
}

}  // namespace

// Builds every component but opens nothing: the databases receive their names and the tables their
// alias, index, filters and handlers. The files are reached later, by OuvrirCommun and
// OuvrirDossier. Some tables made here are replaced at dossier opening, so a pointer obtained from
// an accessor must be asked for again after each opening.
TDataModuleBDDCompta::TDataModuleBDDCompta() : D(std::make_unique<TDonnees>()), W(CreerDonneesWeb()) {
  D->DatabaseD_COMPTA.SetName("DatabaseD_COMPTA");
  D->DatabaseD_COMPTA.SetDatabaseName(AliasDossier);
  // The lists name the tables declared for complete loading. They belong to the database object
  // and not to the table objects, so they still hold when a dossier opening recreates a table.
  D->DatabaseD_COMPTA.SetTablesChargeesEnComplet(
      {"KEL_BANQUE_PARAM", "AUTRE_COMPTE_HT", "AVANCEMENT", "BI_PTS_SENSIBLES", "BORDEREAU", "BUDGET_REPARTITION",
       "BUDGET_SECTION", "CLE_REPARTITION", "CLT_MT_FORCE", "CLT_MT_FORCE_ECHEANCE", "COMMENTAIRE_RAPP",
       "DETAIL_SOC_MEMBRE", "DUS_TVA", "ECRITURE_TYPE", "FONCTION_IVOLTA", "INTERFACE", "INTERFACE_BALANCE",
       "INTERFACE_ECRITURE", "JOURNAL", "LETTRE", "LIGNE_REPARTITION", "LIGNE_TYPE", "MODELE", "NOTE_CONTROLE_BAL",
       "NOTES_CYCLE", "PARAM_FEUILLE_SAISIE", "PARAMETRE_COMPTA", "ROF", "SAUVEINFOS", "SECTION_ANA",
       "SECTION_ANA_REV", "TACHE", "TVA", "UNITE", "VALIDATION", "VERSION", "NOTES_TIERS"});
  D->DatabaseC_COMPTA.SetName("DatabaseC_COMPTA");
  D->DatabaseC_COMPTA.SetDatabaseName(AliasCommunCompta);
  D->DatabaseC_COMPTA.SetTablesChargeesEnComplet(
      {"KEL_BANQUE_INTERFACE", "KEL_BANQUE_LIB", "CABINET_PARAMETRE", "CYCLE", "CYCLE_ORI", "DESTINATAIRE",
       "DESTINATAIRE_NOTE", "DOCUMENT_CYCLE", "ECRITURE_TYPE", "INT_IMMO", "INT_IMMO_DETAIL", "INTERFACE",
       "INTERFACE_BALANCE", "INTERFACE_ECRITURE", "LIGNE_PLAN_ECHEANCIER", "LIGNE_TYPE", "MISSION", "PARAMETRAGE",
       "PLAFOND_CO2", "PLAN_ECHEANCIER", "RACINE_CYCLE", "VERSION"});

  D->COMPTE = Table(AliasDossier, "COMPTE", "PrimaryKey", "TableCOMPTE");
  // COMPTE and COLLECTIF read the same file through opposite filters, so an account shows in one
  // or the other according to CPT_COL. Thanks to this filter the record count taken below is the
  // number of accounts that are not collective.
  D->COMPTE->SetFilter("CPT_COL =  'False'");
  D->COMPTE->SetFiltered(true);
  // The full count is taken again at each opening and refresh; between the two, insertions and
  // deletions only move the counter by one. The handlers reach the table through D at the time of
  // the call.
  const auto compter = [this](TMemTable&) { FNbCompteSansCol = D->COMPTE->RecordCount(); };
  D->COMPTE->AfterOpen = compter;
  D->COMPTE->AfterRefresh = compter;
  D->COMPTE->AfterInsert = [this](TMemTable&) { ++FNbCompteSansCol; };
  D->COMPTE->AfterDelete = [this](TMemTable&) { --FNbCompteSansCol; };
  D->COLLECTIF = Table(AliasDossier, "COMPTE", "PrimaryKey", "TableCOLLECTIF", mcComplet);
  D->COLLECTIF->SetFilter("CPT_COL =  'True'");
  D->COLLECTIF->SetFiltered(true);
  D->BALANCE = Table(AliasDossier, "BALANCE", "PrimaryKey", "TableBALANCE");
  // The account label and kind come from the COMPTE object passed here. The dossier opening reuses
  // that object rather than recreating it, which keeps these lookups valid.
  DeclarerChampsBalance(*D->BALANCE, *D->COMPTE);
  D->BALANCE->OnCalcFields = [this](TMemTable& DataSet) { TableBALANCECalcFields(DataSet); };
  D->BALANCEBrute = Table(AliasDossier, "BALANCE", "PrimaryKey", "TableBALANCEBrute");
  D->ARCHIVAGE = Table(AliasDossier, "ARCHIVAGE", "MOIS_ANNEE_CPT", "TableARCHIVAGE", mcComplet);
  D->PARAMETRE = Table(AliasDossier, "PARAMETRE_COMPTA", "PrimaryKey", "TablePARAMETRE");
  D->PARAMETRE_SAISIE = Table(AliasDossier, "PARAMETRE_SAISIE", "PrimaryKey", "TablePARAMETRE_SAISIE", mcComplet);
  D->TVA = Table(AliasDossier, "TVA", "PrimaryKey", "TableTVA");
  D->JOURNAL = Table(AliasDossier, "JOURNAL", "PrimaryKey", "TableJOURNAL");
  DeclarerChampsJournal(*D->JOURNAL);
  D->EXTRA_COMPTABLE = Table(AliasDossier, "EXTRA_COMPTABLE", "PrimaryKey", "TableEXTRA_COMPTABLE");
  DeclarerChampsExtraComptable(*D->EXTRA_COMPTABLE);
  D->PARAMETRAGE = Table(AliasCommunCompta, "PARAMETRAGE", "PrimaryKey", "TablePARAMETRAGE");
  D->CABINET_PARAMETRE = Table(AliasCommunCompta, "CABINET_PARAMETRE", "PrimaryKey", "TableCABINET_PARAMETRE");
  // The ten fields CAB_LA0 to CAB_LA9 are listed as exceptions to the removal of trailing blanks,
  // so blanks at the end of their values are kept as part of the value.
  D->CABINET_PARAMETRE->SetListeChampsIgnorerTrimRight(
      {"CAB_LA0", "CAB_LA1", "CAB_LA2", "CAB_LA3", "CAB_LA4", "CAB_LA5", "CAB_LA6", "CAB_LA7", "CAB_LA8", "CAB_LA9"});
  D->LETTRE = Table(AliasDossier, "LETTRE", "", "TableLETTRE");
  D->LETTRE->SetIndexFieldNames("LET_CODE");
  D->LETTRE->SetFilter("LET_CODE < 10");
  D->LETTRE->SetFiltered(true);
  D->ECRITURE = Table(AliasDossier, "ECRITURE", "PrimaryKey", "TableECRITURE");
  D->LIGNE_ECRITURE = Table(AliasDossier, "LIGNE_ECRITURE", "", "TableLIGNE_ECRITURE");
  D->CYCLE = Table(AliasCommunCompta, "CYCLE", "PrimaryKey", "TableCYCLE");
  D->RACINE_CYCLE = Table(AliasCommunCompta, "RACINE_CYCLE", "", "TableRACINE_CYCLE");
  D->CYCLE_VAL_SURV = Table(AliasDossier, "CYCLE_VAL_SURV", "PrimaryKey", "TableCYCLE_VAL_SURV");
  D->SECTION_ANA = Table(AliasDossier, "SECTION_ANA", "N1_N2_N3", "TableSECTION_ANA");
  D->SECTION_ANA_REV = Table(AliasDossier, "SECTION_ANA_REV", "N1_N2_N3", "TableSECTION_ANA_REV");
  D->ARCHIVAGE_NOTES = Table(AliasDossier, "ARCHIVAGE_NOTES", "PrimaryKey", "TableARCHIVAGE_NOTES");
  D->NOTES_CYCLE = Table(AliasDossier, "NOTES_CYCLE", "PrimaryKey", "TableNOTES_CYCLE");
  D->COMPTE_DEREVISE = Table(AliasDossier, "COMPTE_DEREVISE", "PrimaryKey", "TableCOMPTE_DEREVISE");
  D->NOTES_TIERS = Table(AliasDossier, "NOTES_TIERS", "PrimaryKey", "TableNOTES_TIERS");
  D->PARAM_COMPTE_IMMO = Table(AliasDossier, "PARAM_COMPTE_IMMO", "PrimaryKey", "TablePARAM_COMPTE_IMMO");

  // The earlier balances get their data only through these four functions, which read the module
  // at each call. They therefore follow a change of dossier without being rebuilt. They capture
  // this, which holds because the module owns the object that keeps them.
  TSourceAnteriorite source;
  source.NbAnneesAnterieures = [this] { return FNbAnneesAnterieures; };
  source.MoisAnnee = [this](int32_t i, bool Rev) {
    const TMoisAnneeJour date = Rev ? LNMoinsRev(i) : LNMoins(i);
    return std::pair<int32_t, int32_t>(date.Mois, date.Annee);
  };
  // The table is given only while it is open; null tells the reader that no archive can be read,
  // for instance before the first dossier opening.
  source.Archivage = [this]() -> TMemTable* { return D->ARCHIVAGE->Active() ? D->ARCHIVAGE.get() : nullptr; };
  source.Convertir = [](int32_t i, Currency Montant) {
    const char dossier = MonnaieDossier();
    // An amount of an exercise kept in the dossier's own currency passes unchanged. Otherwise it
    // is converted to the dossier's currency, with the start of the current exercise as the
    // reference date.
    return MonnaieExercice(i) == dossier ? Montant : ConvertirFrancEuro(dossier, Montant, DebutExercice());
  };
  FBalanceAnterieure = std::make_unique<TBalanceAnterieure>(std::move(source));

  D->DataSourceECRITURE.SetName("DataSourceECRITURE");
  D->DataSourceECRITURE.SetDataSet(D->ECRITURE.get());
  D->DataSourceCYCLE.SetName("DataSourceCYCLE");
  D->DataSourceCYCLE.SetDataSet(D->CYCLE.get());
  D->DataSourceRACINE_CYCLE.SetName("DataSourceRACINE_CYCLE");
  D->DataSourceRACINE_CYCLE.SetDataSet(D->RACINE_CYCLE.get());
  // RACINE_CYCLE follows CYCLE as a detail table: it shows the roots whose CYC_CODE equals that of
  // the current cycle. The index starts with the linking field, as a master-detail link requires.
  D->RACINE_CYCLE->SetIndexFieldNames("CYC_CODE");
  D->RACINE_CYCLE->SetMasterSource(&D->DataSourceCYCLE);
  D->RACINE_CYCLE->SetMasterFields("CYC_CODE");

  D->AttenteOuvrirDossier.SetTitre("Patientez...");
  D->AttenteOuvrirDossier.SetTexte("Ouverture du dossier...");
  D->AttenteOuvrirDossier.SetValeurMax(11);
  D->AttenteOuvrirDossier.SurTraitement = [this](TAttente* Sender) { AttenteOuvrirDossierSurTraitement(Sender); };
  D->AttenteOuvrirCommun.SetTitre("Patientez...");
  D->AttenteOuvrirCommun.SetTexte("Ouverture des communs (Ledgora)...");
  D->AttenteOuvrirCommun.SurTraitement = [this](TAttente* Sender) { AttenteOuvrirCommunSurTraitement(Sender); };
}

// The body runs before the members are destroyed, so the context gives up its pointers while the
// tables still exist.
TDataModuleBDDCompta::~TDataModuleBDDCompta() {
  // The context functions must not keep tables that are about to go.
  DefinirTablesDossier({});
  FermerDossierMySQL();
}

void TDataModuleBDDCompta::ChargerModeReglBqDossier() {
  if (ServicesCompta().ModeReglBqDossier) {
    // An installed service decides alone, and the bank of the dossier is then not read.
    FModeReglBqDossier = ServicesCompta().ModeReglBqDossier();
    return;
  }
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT BANQUE.BQE_REGL FROM DOSSIER INNER JOIN BANQUE ON DOSSIER.BQE_CODE = BANQUE.BQE_CODE "
                     "WHERE (DOSSIER.CAB_CODE = " + sql.Texte(CodeCabinetEnCours()) + ") AND (DOSSIER.DOS_CODE = " +
                         sql.Texte(CodeDossierEnCours()) + ") AND (DOSSIER.BQE_CODE <> 0)");
  requete->First();
  const std::string mode = requete->Eof() ? std::string() : requete->FieldByName("BQE_REGL").AsString();
  // One letter is kept. A dossier without a bank (BQE_CODE at 0), with a bank code that has no row
  // in BANQUE, or whose bank has an empty BQE_REGL gets 'R'; otherwise the first character of the
  // column is taken.
  FModeReglBqDossier = mode.empty() ? 'R' : mode[0];
}

TKELDataBase& TDataModuleBDDCompta::DatabaseD_COMPTA() const { return D->DatabaseD_COMPTA; }
TKELDataBase& TDataModuleBDDCompta::DatabaseC_COMPTA() const { return D->DatabaseC_COMPTA; }
TAttente& TDataModuleBDDCompta::AttenteOuvrirDossier() const { return D->AttenteOuvrirDossier; }
TAttente& TDataModuleBDDCompta::AttenteOuvrirCommun() const { return D->AttenteOuvrirCommun; }

TKELTable* TDataModuleBDDCompta::TableCOMPTE() const { return D->COMPTE.get(); }
TBalanceAnterieure& TDataModuleBDDCompta::BalanceAnterieure() const { return *FBalanceAnterieure; }
// Called by the balance table for each row whose calculated fields are needed. The earlier
// balances it passes on are emptied by MAJParametres, so that amounts of a former dossier are not
// shown.
void TDataModuleBDDCompta::TableBALANCECalcFields(TMemTable& DataSet) {
  CalculerChampsBalance(DataSet, *FBalanceAnterieure);
}
TKELTable* TDataModuleBDDCompta::TableCOLLECTIF() const { return D->COLLECTIF.get(); }
TKELTable* TDataModuleBDDCompta::TableBALANCE() const { return D->BALANCE.get(); }
TKELTable* TDataModuleBDDCompta::TableBALANCEBrute() const { return D->BALANCEBrute.get(); }
TKELTable* TDataModuleBDDCompta::TableARCHIVAGE() const { return D->ARCHIVAGE.get(); }
TKELTable* TDataModuleBDDCompta::TablePARAMETRE() const { return D->PARAMETRE.get(); }
TKELTable* TDataModuleBDDCompta::TablePARAMETRE_SAISIE() const { return D->PARAMETRE_SAISIE.get(); }
TKELTable* TDataModuleBDDCompta::TableTVA() const { return D->TVA.get(); }
TKELTable* TDataModuleBDDCompta::TableJOURNAL() const { return D->JOURNAL.get(); }
TKELTable* TDataModuleBDDCompta::TableEXTRA_COMPTABLE() const { return D->EXTRA_COMPTABLE.get(); }
TKELTable* TDataModuleBDDCompta::TablePARAMETRAGE() const { return D->PARAMETRAGE.get(); }
TKELTable* TDataModuleBDDCompta::TableCABINET_PARAMETRE() const { return D->CABINET_PARAMETRE.get(); }
TKELTable* TDataModuleBDDCompta::TableLETTRE() const { return D->LETTRE.get(); }
TKELTable* TDataModuleBDDCompta::TableECRITURE() const { return D->ECRITURE.get(); }
TKELTable* TDataModuleBDDCompta::TableLIGNE_ECRITURE() const { return D->LIGNE_ECRITURE.get(); }
TKELTable* TDataModuleBDDCompta::TableCYCLE() const { return D->CYCLE.get(); }
TKELTable* TDataModuleBDDCompta::TableRACINE_CYCLE() const { return D->RACINE_CYCLE.get(); }
TKELTable* TDataModuleBDDCompta::TableCYCLE_VAL_SURV() const { return D->CYCLE_VAL_SURV.get(); }
TKELTable* TDataModuleBDDCompta::TableSECTION_ANA() const { return D->SECTION_ANA.get(); }
TKELTable* TDataModuleBDDCompta::TableSECTION_ANA_REV() const { return D->SECTION_ANA_REV.get(); }
TKELTable* TDataModuleBDDCompta::TableARCHIVAGE_NOTES() const { return D->ARCHIVAGE_NOTES.get(); }
TKELTable* TDataModuleBDDCompta::TableNOTES_CYCLE() const { return D->NOTES_CYCLE.get(); }
TKELTable* TDataModuleBDDCompta::TableCOMPTE_DEREVISE() const { return D->COMPTE_DEREVISE.get(); }
TKELTable* TDataModuleBDDCompta::TableNOTES_TIERS() const { return D->NOTES_TIERS.get(); }
TKELTable* TDataModuleBDDCompta::TablePARAM_COMPTE_IMMO() const { return D->PARAM_COMPTE_IMMO.get(); }

// The connection itself is the state: there is no separate flag to keep in step. It can be true
// for a dossier that OuvrirDossier refused, since a refusal returns false without closing the
// database.
bool TDataModuleBDDCompta::DossierOuvert() const { return D->DatabaseD_COMPTA.Connected(); }

// Rebuilds the whole set lent to the context functions from the state of the two connections; a
// member left null is withdrawn. It must be called again after an opening, a closing or the
// replacement of a lent table, or the context would read a freed or closed table.
void TDataModuleBDDCompta::PreterTables() {
  TTablesDossier tables;
  if (D->DatabaseD_COMPTA.Connected()) {
    tables.PARAMETRE = D->PARAMETRE.get();
    tables.JOURNAL = D->JOURNAL.get();
  }
  if (D->DatabaseC_COMPTA.Connected()) tables.CABINET_PARAMETRE = D->CABINET_PARAMETRE.get();
  DefinirTablesDossier(tables);
}

// ---- Accounting commons --------------------------------------------------------------------------------------------

void TDataModuleBDDCompta::OuvrirCommun(bool GestionAttente) {
  // Both branches run the same work. Without the progress window the handler is called directly
  // with a null sender, which it does not use.
  if (GestionAttente)
    D->AttenteOuvrirCommun.Executer();
  else
    AttenteOuvrirCommunSurTraitement(nullptr);
}

void TDataModuleBDDCompta::AttenteOuvrirCommunSurTraitement(TAttente*) {
  const TParametrageCommun& p = ParametrageCommun();
  TKELDataBase& base = D->DatabaseC_COMPTA;
  // The engine is created by reference to the one of the firm-wide commons, which must therefore
  // be connected first. The order below matters too: the engine, then the name of the version
  // table, then the file, and the relations and tables last.
  base.CreerMoteurReference(TKELDataBase::ObtenirTypeMoteur(p.AdrSrvDonnees), DataModuleBDDCommun().DatabaseC_COMMUN(),
                            true);
  base.SetNomTableVersion(NomTableVersion(base, AliasCommunCompta));
  InitBDDFichier(&base, Joindre(p.RepCommun, "C_COMPTA.MDB"));
  if (base.AutoriserGestionRelations()) TIntegritesC_COMPTA::Create(base);

  D->CYCLE->FastOpen();
  // The original cycles are assigned before the cycle roots are refreshed, so the refresh works on
  // cycles already brought up to date.
  if (ServicesCompta().AffectationORICycles)
    ServicesCompta().AffectationORICycles();
  else
    AffectationORICycles();
  RafraichirRacinesCycles();
  D->PARAMETRAGE->FastOpen();

  TKELTable& cabinet = *D->CABINET_PARAMETRE;
  const std::string code = CodeCabinetEnCours();
  // The filter left by a previous opening is removed first. If firm "001" had been opened and
  // "002" came next, the old filter would hide the row of "002", the search would fail and a
  // second row would be added for it.
  cabinet.SetFiltered(false);
  cabinet.SetFilter("");
  if (cabinet.Active())
    cabinet.Refresh();
  else
    cabinet.Open();
  if (!cabinet.FindKey({Variant(code)})) {
    KELBdd::AjouterEnreg(cabinet);
    cabinet.FieldByName("CAB_CODE").SetAsString(code);
    try {
      KELBdd::ValiderEnreg(cabinet);
    } catch (const std::exception&) {
      // A run opening the same firm at the same instant may have written the row first: it is then used.
      if (cabinet.State() == dsInsert || cabinet.State() == dsEdit) cabinet.Cancel();
      // The failed insertion is dropped, then the table is read again to see a row written
      // elsewhere. If the firm is still not found, the failure had another cause and the first
      // exception goes on to the caller.
      cabinet.Refresh();
      if (!cabinet.FindKey({Variant(code)})) throw;
    }
  }
  // From here the table shows the single row of the open firm and stands on it, so readers such as
  // LettragePartielAutorise can take a field without searching.
  cabinet.SetFilter("CAB_CODE = " + QuotedStr(code));
  cabinet.SetFiltered(true);
  cabinet.First();
  PreterTables();
}

void TDataModuleBDDCompta::FermerCommun() {
  D->DatabaseC_COMPTA.Close();
  // The cycle of the result accounts belongs to the commons just closed; others may be opened next.
  CycleCompte12.clear();
  FermerCommunWeb();
  // Withdraws CABINET_PARAMETRE, whose database is now closed; the tables of a dossier still open
  // stay lent.
  PreterTables();
}

// ---- Dossier opening -------------------------------------------------------------------------------------------------

namespace {
// The working copies of a service-hosted dossier's files, from its opening to its closing (one dossier is
// open at a time).
std::unique_ptr<TSynchroDocuments>& SynchroDocumentsDossier() {
  // The holder is allocated once and never destroyed, so no destructor of a static runs on it at
  // process end. What it holds is freed by FermerDossier, which takes the object out.
  static auto* const synchro = new std::unique_ptr<TSynchroDocuments>();
  return *synchro;
}
}  // namespace

// Returns true when the dossier is open and accepted. Ordinary failures are shown and give false,
// sometimes with the database still connected: the caller must then call FermerDossier.
// EFinProcessus always passes through, and with LeverErreurSiPasOuvert a database that did not
// open raises EGestion.
bool TDataModuleBDDCompta::OuvrirDossier(const std::string& DosCode, bool Script, bool VerifierReparerCompacterSiBesoin,
                                         bool LeverErreurSiPasOuvert, bool OuvrirDossierIVolta) {
  // Reopening the open dossier starts from a closed one, so that its session row is not left behind.
  if (D->DatabaseD_COMPTA.Connected()) FermerDossier(false);
  FParIVolta = false;
  // Two results are followed: provisoire says that the database is open, resultat that the dossier
  // is also accepted. A wrong password gives true and false, so the dossier is refused although
  // the file is still connected.
  bool provisoire = false;
  bool resultat = false;
  try {
    TKELDataBase& base = D->DatabaseD_COMPTA;
    base.CreerMoteur(ServicesCompta().TypeMoteurDossier ? ServicesCompta().TypeMoteurDossier() : TypeMoteurDossier(DosCode, {}));
    base.SetNomTableVersion(NomTableVersion(base, AliasDossier));
    const std::string cabinet = CodeCabinetEnCours();
    provisoire = OuvrirBaseDossier(cabinet, DosCode, ParametrageCommun().RepCompta, "D_COMPTA.MDB", &base, Script,
                                   VerifierReparerCompacterSiBesoin);
    resultat = provisoire;
    if (provisoire) {
      // The cast succeeds only for an engine that works through the service; with a dossier in a
      // local file it gives null and no synchronisation object is made.
      if (auto* service = dynamic_cast<IKELMoteurWebService*>(base.Moteur())) {
        std::unique_ptr<TSynchroDocuments>& synchro = SynchroDocumentsDossier();
        if (!synchro) synchro = std::make_unique<TSynchroDocuments>(std::vector<std::string>{"det", "cmt"}, nullptr);
        if (synchro->MoteurWS() == nullptr) synchro->SetMoteurWS(service);
        // A workstation that never held the dossier has no folder yet for its working files.
        const std::string repertoire = Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(cabinet, DosCode));
        std::error_code ec;
        fs::create_directories(repertoire, ec);
        // An error from the creation counts only if the folder is really missing. A folder that
        // exists already, or that another process made at the same moment, is accepted.
        if (ec && !fs::is_directory(repertoire))
          throw EGestion(Format("Impossible de créer le répertoire \"%s\" !", repertoire));
        synchro->OuvertureDossier(repertoire);
      }
    }

    // The report left by a migration is moved into the dossier's folder, whether or not the
    // database opened. It is done as a copy followed by a removal, and the overwrite option lets a
    // newer report replace an older one.
    const std::string rapport = CheminRapportCreationSQL(DosCode);
    if (KELFichier::Existe(rapport)) {
      std::error_code ec;
      fs::copy_file(rapport,
                    Joindre(Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(cabinet, DosCode)),
                            DosCode + "-RapportMigration.log"),
                    fs::copy_options::overwrite_existing, ec);
      // A report that could not be copied stays where it is, for the next opening.
      if (!ec) fs::remove(rapport, ec);
    }

    if (provisoire) {
      if (base.AutoriserGestionRelations()) TIntegritesD_COMPTA::Create(base);
      AjouterApplisDossier(cabinet, DosCode, {aCompta});
      // Runs AttenteOuvrirDossierSurTraitement, which replaces the PARAMETRE object. That is why
      // the reference to the parameters is taken after this call: one taken earlier would point to
      // a freed table.
      D->AttenteOuvrirDossier.Executer();
      TConnexionDossier::ConnecterUtilisateur();
      TKELTable& parametre = *D->PARAMETRE;
      // A request that serves once: the flag is lowered after the row is written, so the next
      // dossier opened keeps its own PAR_CABDOS.
      if (RazParCabDos) {
        KELBdd::EditerEnreg(parametre);
        parametre.FieldByName("PAR_CABDOS").Clear();
        KELBdd::ValiderOuAnnulerEnreg(parametre);
        RazParCabDos = false;
      }
      // The password is asked for only when the link between the database and the dossier is
      // accepted, since the second check is skipped if the first fails.
      resultat = VerifierLiaisonBaseDossier(parametre, DosCode) && VerifierMDPDossierBDD(parametre, DosCode);
      if (resultat) {
        ChargerModeReglBqDossier();
        if (MonnaieDossier() == 'F')
          KelMessageDlg::Afficher("ATTENTION : ce dossier est paramétré en Francs. ", mtInformation, mbOKSeul);
        // The rows are counted only for a dossier that has a revision date; without one the
        // revised columns are not needed and no rebuild starts.
        if (DateRevision() != 0 && CompterBalanceSansRevision() > 0) CreerBalance();
        if (OuvrirDossierIVolta) resultat = OuvrirCopieWebALOuverture();
      } else {
        KelMessageDlg::Afficher("Le dossier va être fermé !", mtWarning, mbOKSeul);
      }
      // A database refused above belongs to another dossier, or to a password this one no longer has: it is
      // closed as it was found, without this dossier's lettering settings applied to its lines.
      if (resultat && !LettragePartielAutorise() &&
          KELBdd::ExisteClause(AliasDossier, "LIGNE_ECRITURE", "WHERE LE_LET_PARTIEL = TRUE")) {
        if (ServicesCompta().SupprimerLettragesPartiels)
          ServicesCompta().SupprimerLettragesPartiels();
        else
          SupprimerLettragesPartielsLocaux();
      }
    }
  } catch (const EFinProcessus&) {
    // The program is ending (an update run elsewhere, a database it cannot go without): said already, and
    // no failed opening of the dossier.
    throw;
  } catch (const std::exception& e) {
    // The exception may come before or after the connection. If the database is no longer
    // connected, the opening did not take place and the line below may raise; if it is, the
    // function returns false and leaves the closing to the caller.
    provisoire = provisoire && D->DatabaseD_COMPTA.Connected();
    resultat = false;
    ErreurOuvertureDossier(e);
  }
  if (!provisoire && LeverErreurSiPasOuvert) throw EGestion("Impossible d'ouvrir le dossier !");
  // A second block, outside the first handler, for work that needs an accepted dossier. A failure
  // here turns the result to false, but LeverErreurSiPasOuvert no longer applies since its test is
  // already past.
  if (resultat) {
    // A rebuild asked by the dossier that fails is a failed opening too: the caller closes the dossier.
    try {
      // The column is not in every file (the dataset knows only the declared ones): read on the file itself.
      const std::string table = D->PARAMETRE->TableName();
      std::unique_ptr<TKELQuery> parametres = KELBdd::CreerRequete(AliasDossier, "SELECT * FROM " + table);
      parametres->First();
      const TField* champ = parametres->FindField("PAR_RECALCULER_BALANCE");
      const bool recalculer = champ != nullptr && !parametres->Eof() && champ->AsString() == "O";
      // The query on the parameters is released before the rebuild and the update write to the
      // same database.
      parametres.reset();
      if (recalculer) {
        CreerBalance();
        // The request is cleared only once the rebuild has returned. If CreerBalance raises, the
        // column keeps "O" and the next opening tries again.
        KELBdd::ExecuterSQL(AliasDossier, "UPDATE " + table + " SET PAR_RECALCULER_BALANCE = \"N\"");
      }
      // An update cut short (a run killed, a full disk) leaves entries or a balance that no longer agree; the
      // control run when a module is left repairs them, once this flag says the dossier opened so.
      DesequilibreBalanceOuverture = KELControleBalanceGL::ControlerSoldeBalanceEtGL(AliasDossier) != trbgOK;
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      resultat = false;
      ErreurOuvertureDossier(e);
    }
  }
  KELLog::Ecrire("TDataModuleBDDCompta.OuvrirDossier", "ParIVolta = " + KELValSQLJet::Instance().Booleen(FParIVolta));
  return resultat;
}

// Opens one table and moves the progress by one step. A failure lowers FDossierValide in both
// modes; ModeMasque only decides whether the opening goes on with the next table or stops with an
// exception. An empty Texte leaves the previous caption in place.
void TDataModuleBDDCompta::OuvrirTableDossier(TKELTable& Table, TAttente* Attente, const std::string& Texte) {
  if (Attente != nullptr) {
    if (!Texte.empty()) Attente->SetTexte(Texte);
    Attente->SetPosition(Attente->Position() + 1);
  }
  KELLog::Ecrire(MethodeTables, Format("Ouverture table \"%s\"", Table.TableName()));
  try {
    Table.FastOpen();
  } catch (const std::exception& e) {
    const std::string message = MessageException(e);
    KELLog::Ecrire(MethodeTables, message);
    FDossierValide = false;
    if (!ModeMasque)
      throw EGestion(Format("Un problème est survenu lors de l'ouverture de la table %s %s %s", Table.TableName(),
                            "\r\n", message));
  }
}

void TDataModuleBDDCompta::AttenteOuvrirDossierSurTraitement(TAttente* Attente) {
  if (Attente != nullptr) {
    Attente->SetPosition(0);
    Attente->SetTexte("Ouverture du dossier...");
  }
  ResultatAJour = false;
  // Set to true before the first table and lowered by OuvrirTableDossier at any failure, so at the
  // end it tells whether the tables opened through that method all succeeded, even when errors
  // were masked.
  FDossierValide = true;

  // The name of the parameters table is found in the open file, so this object can be made only
  // after the connection. PreterTables follows at once to give the context the new object in place
  // of the freed one, and MAJParametres comes before the other tables because it sets the exercise
  // data of the dossier.
  D->PARAMETRE.reset();
  D->PARAMETRE = Table(AliasDossier, NomTableParametre(AliasDossier).c_str(), "PrimaryKey", "TablePARAMETRE");
  PreterTables();
  MAJParametres();

  if (Attente != nullptr) Attente->SetValeurMax(13);
  // The order is that of the openings: COMPTE comes before the two balance tables because the
  // balance looks up its labels and kinds there. An empty text keeps the caption of the table
  // before it.
  const std::pair<TKELTable*, const char*> tables[] = {
      {D->COMPTE.get(), "Comptes..."},   {D->COLLECTIF.get(), "Collectifs..."}, {D->ARCHIVAGE.get(), "Archivage..."},
      {D->BALANCEBrute.get(), "Balance..."}, {D->BALANCE.get(), ""},          {D->COMPTE_DEREVISE.get(), ""},
      {D->ARCHIVAGE_NOTES.get(), ""},    {D->NOTES_CYCLE.get(), ""},           {D->TVA.get(), ""},
      {D->CYCLE_VAL_SURV.get(), ""},     {D->NOTES_TIERS.get(), ""},           {D->PARAM_COMPTE_IMMO.get(), ""}};
  for (const auto& [table, texte] : tables) OuvrirTableDossier(*table, Attente, texte);

  // The table made by the constructor has a fixed list of declared fields. This fresh one has
  // none, so its columns come from the file of the dossier being opened.
  D->EXTRA_COMPTABLE = Table(AliasDossier, "EXTRA_COMPTABLE", "PrimaryKey", "TableEXTRA_COMPTABLE");
  OuvrirTableDossier(*D->EXTRA_COMPTABLE, Attente, "");
  OuvrirTableDossier(*D->JOURNAL, Attente, "Journaux...");

  // The detail goes before its master: it must not follow a table about to be freed.
  D->LIGNE_ECRITURE.reset();
  D->ECRITURE = KELBdd::CreerTable(AliasDossier, "ECRITURE", "PrimaryKey", true, mcPartiel);
  D->ECRITURE->SetName("TableECRITURE");
  // The source still pointed to the former ECRITURE, freed by the assignment above. It must
  // receive the new table before LIGNE_ECRITURE is linked through it.
  D->DataSourceECRITURE.SetDataSet(D->ECRITURE.get());
  D->LIGNE_ECRITURE = Table(AliasDossier, "LIGNE_ECRITURE", "PrimaryKey", "TableLIGNE_ECRITURE");
  D->LIGNE_ECRITURE->Close();
  D->LIGNE_ECRITURE->SetIndexName("");
  // The index begins with the linking field and continues with the line order, so the lines of the
  // current entry come out in the order LE_ORDRE gives. Index and link are set while the table is
  // closed and take effect at its opening below.
  D->LIGNE_ECRITURE->SetIndexFieldNames("ECR_CODE;LE_ORDRE");
  D->LIGNE_ECRITURE->SetMasterSource(&D->DataSourceECRITURE);
  D->LIGNE_ECRITURE->SetMasterFields("ECR_CODE");
  OuvrirTableDossier(*D->LIGNE_ECRITURE, Attente, "");

  TKELTable& parametrage = *D->PARAMETRAGE;
  if (parametrage.Active())
    parametrage.Refresh();
  else
    parametrage.Open();
  // An empty table receives one row with its default values, so that the version comparison below
  // has a row to read.
  if (KELBdd::EstTableVide(parametrage)) {
    KELBdd::AjouterEnreg(parametrage);
    KELBdd::ValiderOuAnnulerEnreg(parametrage);
  }

  TKELTable& parametre = *D->PARAMETRE;
  // Any difference counts, higher or lower. With 3 in the dossier and 4 in the commons, the cycles
  // of the balance are assigned again; with equal numbers nothing is done. BALANCE and CYCLE must
  // be open by now.
  if (parametre.FieldByName("PAR_VER_CYCLE").AsInteger() != parametrage.FieldByName("PAR_VER_CYCLE").AsInteger()) {
    if (ServicesCompta().MAJCycleBalance)
      ServicesCompta().MAJCycleBalance();
    else
      MAJCycleBalance();
  }

  // The section tables are made and opened only for a dossier that keeps analytic accounts; at
  // level 0 neither is opened here and the progress keeps its 13 steps.
  if (parametre.FieldByName("PAR_NIV_ANA").AsInteger() > 0) {
    if (Attente != nullptr) Attente->SetValeurMax(14);
    D->SECTION_ANA = Table(AliasDossier, "SECTION_ANA", "N1_N2_N3", "TableSECTION_ANA");
    OuvrirTableDossier(*D->SECTION_ANA, Attente, "Analytique...");
    D->SECTION_ANA_REV = Table(AliasDossier, "SECTION_ANA_REV", "N1_N2_N3", "TableSECTION_ANA_REV");
    OuvrirTableDossier(*D->SECTION_ANA_REV, Attente, "Analytique...");
  }

  const std::string cabinet = CodeCabinetEnCours();
  const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  TKELTable& dossiers = *DataModuleBDDCommun().TableDOSSIER();
  if (!dossiers.FindKey({Variant(cabinet), Variant(dossier)}))
    throw EGestion(Format("Dossier \"%s%s\" non trouvé !", cabinet, dossier));
  // Remembers the text at opening, in the same formatted form as the one compared at closing. The
  // search above leaves the shared DOSSIER table on the row of this dossier.
  D->DosObs = KELMemo::Formater(dossiers.FieldByName("DOS_OBS").AsString());
  PreterTables();
  // Under a theme the main window's title is painted again once the dossier's tables are there.
  if (TEtatTheme::EstThemeActif()) MettreAJourTitreApplication();
}

// ---- Parameters -------------------------------------------------------------------------------------------------------

// ---- Revision marks taken away by a movement ----------------------------------------------------------------

namespace {

// A missing value, null or never assigned, becomes an empty string, so the callers can compare
// texts without testing for null each time.
std::string TexteLu(const TEnregistrementLu& Ligne, const char* Colonne) {
  const Variant& v = Ligne.Valeur(Colonne);
  return v.EstNull() || v.EstNonAssigne() ? std::string() : KELVariant::ConvertirEnChaine(v);
}

// The account carries a reviewer's or a supervisor's mark, for N or N+1.
bool PorteVisa(const std::string& Rev, const std::string& Sup, const std::string& RevNp1, const std::string& SupNp1) {
  // The letter "N" and a blank supervisor code stand for no mark. "N", " ", "N", "" gives false,
  // while "N", "AB", "N", "" gives true because a supervisor code alone is enough.
  return Rev != "N" || !Trim(Sup).empty() || RevNp1 != "N" || !Trim(SupNp1).empty();
}

// A flag of COMPTE_DEREVISE read as text.
bool Vrai(const std::string& Valeur) { return !Valeur.empty() && Valeur != "False" && Valeur != "0"; }

// Every search and every insertion in the maps of a group goes through this form, so " 411dup" and
// "411DUP" reach the same entry. A key built in another way would be taken for an account without
// a row.
std::string CleRevision(const std::string& Code) { return UpperCase(Trim(Code)); }

// Sets CD_N and/or CD_NP1 of the account's COMPTE_DEREVISE row (created when missing); a flag already set
// stays set. Connus, when given, holds the flags of every row (CleRevision of the code; a code missing has
// no row) and is kept up to date: nothing is read, and a row carrying the flags asked for is not written.
void MarquerDerevise(const std::string& Code, bool N, bool NP1,
                     std::map<std::string, std::array<bool, 2>>* Connus = nullptr) {
  // With nothing to set, no row is created: a row with both flags at FALSE would serve no purpose.
  if (!N && !NP1) return;
  const KELValSQL& sql = KELValSQLJet::Instance();
  const std::string cle = sql.Texte(Trim(Code));
  std::array<bool, 2> drapeaux{false, false};
  bool trouve = false;
  if (Connus != nullptr) {
    const auto connu = Connus->find(CleRevision(Code));
    trouve = connu != Connus->end();
    if (trouve) drapeaux = connu->second;
  } else {
    const TEnregistrementLu ligne =
        KELBdd::LireEnregistrement(AliasDossier, "SELECT CD_N, CD_NP1 FROM COMPTE_DEREVISE WHERE CPT_CODE = " + cle);
    trouve = ligne.Trouve;
    if (trouve) drapeaux = {Vrai(TexteLu(ligne, "CD_N")), Vrai(TexteLu(ligne, "CD_NP1"))};
  }
  if (!trouve) {
    KELBdd::ExecuterSQL(AliasDossier, "INSERT INTO COMPTE_DEREVISE (CPT_CODE, CD_N, CD_NP1) VALUES (" + cle + ", " +
                                          (N ? "TRUE" : "FALSE") + ", " + (NP1 ? "TRUE" : "FALSE") + ")");
    // The map learns of the new row at once. Without this, a second movement on the same account
    // in the group would try to insert the row again.
    if (Connus != nullptr) (*Connus)[CleRevision(Code)] = {N, NP1};
    return;
  }
  // Only the flags that change are written. If CD_NP1 is already set and both are asked for, the
  // statement sets CD_N alone; if both are already set, there is no statement at all.
  std::string affectations;
  if (N && !drapeaux[0]) affectations = "CD_N = TRUE";
  if (NP1 && !drapeaux[1]) affectations += std::string(affectations.empty() ? "" : ", ") + "CD_NP1 = TRUE";
  if (!affectations.empty())
    KELBdd::ExecuterSQL(AliasDossier, "UPDATE COMPTE_DEREVISE SET " + affectations + " WHERE CPT_CODE = " + cle);
  if (Connus != nullptr) (*Connus)[CleRevision(Code)] = {drapeaux[0] || N, drapeaux[1] || NP1};
}

}  // namespace

// The single movement goes through the same path as a batch, so the rules for dates, zero amounts
// and result accounts are written in one place.
void TDataModuleBDDCompta::GererDerevision(const std::string& CptCode, Currency Debit, Currency Credit,
                                           TDateTime DateEcr, bool IgnorerRazVisasNp1) {
  GererDerevisionMouvements({TMouvementBalance(CptCode, Debit, Credit, DateEcr, IgnorerRazVisasNp1)});
}

// Works in three steps: first the movements are reduced to what each account loses, then the
// accounts that carry a mark are flagged in COMPTE_DEREVISE, and last the result accounts if a
// movement changes the result. Grouping first means one search and at most one write per account
// in the second step, however many movements it has.
void TDataModuleBDDCompta::GererDerevisionMouvements(const std::vector<TMouvementBalance>& Mouvements) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  const TDatesBalance d = TDatesBalance::DuContexte();
  const bool revisionApresFin = d.DateRevision > d.FinExercice;
  // Last date at which a movement affects the marks of N. For an exercise ending 31/12/2024 with
  // an interim revision at 30/06/2024, the limit is 30/06/2024 and an entry of 15/07 leaves them
  // alone. With a revision at 31/03/2025 the limit is the end of the exercise.
  const TDateTime limite = d.SituationIntermediaire && d.DateRevision <= d.FinExercice ? d.DateRevision : d.FinExercice;
  // What the movements of each account take away ([0] the marks of N, [1] those of N+1), the accounts in the
  // order they first appear.
  std::vector<std::pair<std::string, std::array<bool, 2>>> comptes;
  std::map<std::string, size_t> rangs;
  bool resultat = false;
  for (const TMouvementBalance& m : Mouvements) {
    // A movement with neither debit nor credit changes no balance, so it takes no mark away.
    if (m.Debit == Currency() && m.Credit == Currency()) continue;
    // The map gives the rank of the account in the list, and the list keeps the order of arrival.
    // Movements on 411A, 512 and 411A give the ranks 0, 1 and 0, so the third adds to the marks of
    // the first.
    const auto [it, nouveau] = rangs.try_emplace(m.Compte, comptes.size());
    if (nouveau) comptes.emplace_back(m.Compte, std::array<bool, 2>{false, false});
    // This reference points inside the vector and is valid only until the next insertion, so it
    // must be taken again for each movement.
    std::array<bool, 2>& marques = comptes[it->second].second;
    marques[0] = marques[0] || m.Date <= limite;
    // With an exercise ending 31/12/2024 and a revision at 31/03/2025, an entry of 10/02/2025
    // affects N+1 for any account. One of 15/11/2024 affects it only for a balance sheet account,
    // whose balance carries over. IgnorerRazVisasNp1 protects the N+1 marks, not those of N.
    marques[1] = marques[1] || (revisionApresFin && m.Date <= d.DateRevision &&
                                (m.Date > d.FinExercice || EstCompteBilan(m.Compte)) && !m.IgnorerRazVisasNp1);
    // A movement of the result inside N, while the revision runs past N's end, changes the result accounts.
    resultat = resultat || (revisionApresFin && m.Date <= d.FinExercice &&
                            (EstCompteCharge(m.Compte) || EstCompteProduit(m.Compte)) && !m.IgnorerRazVisasNp1);
  }
  // A null pointer means that no group is in progress. Inside a group, nothing below reads the
  // database; only the writes of MarquerDerevise reach it.
  TDonnees::TGroupeRevision* groupe = D->GroupeRevision ? &*D->GroupeRevision : nullptr;
  for (const auto& [code, marques] : comptes) {
    bool visa = false;
    if (groupe != nullptr) {
      const auto connu = groupe->Visas.find(CleRevision(code));
      visa = connu != groupe->Visas.end() && connu->second;
    } else {
      const TEnregistrementLu ligne = KELBdd::LireEnregistrement(
          AliasDossier, "SELECT BAL_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_SUP_NP1 FROM BALANCE WHERE CPT_CODE = " +
                            sql.Texte(code));
      visa = ligne.Trouve && PorteVisa(TexteLu(ligne, "BAL_REV"), TexteLu(ligne, "COL_CODE_SUP"),
                                       TexteLu(ligne, "BAL_REV_NP1"), TexteLu(ligne, "COL_CODE_SUP_NP1"));
    }
    if (visa) MarquerDerevise(code, marques[0], marques[1], groupe != nullptr ? &groupe->Derevises : nullptr);
  }
  if (!resultat) return;
  std::vector<std::string> marques;
  if (groupe != nullptr) {
    // The group has already listed the accounts beginning with 12 that carry a mark, so the query
    // of the other branch is not needed.
    marques = groupe->Resultats;
  } else {
    std::unique_ptr<TKELQuery> douze = KELBdd::CreerRequete(
        AliasDossier,
        "SELECT CPT_CODE, BAL_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_SUP_NP1 FROM BALANCE WHERE CPT_CODE LIKE " +
            sql.Texte("12*"));
    for (douze->First(); !douze->Eof(); douze->Next()) {
      const auto texte = [&](const char* Colonne) { return douze->FieldByName(Colonne).AsString(); };
      if (PorteVisa(texte("BAL_REV"), texte("COL_CODE_SUP"), texte("BAL_REV_NP1"), texte("COL_CODE_SUP_NP1")))
        marques.push_back(texte("CPT_CODE"));
    }
  }
  for (const std::string& code : marques)
    MarquerDerevise(code, true, true, groupe != nullptr ? &groupe->Derevises : nullptr);
}

void TDataModuleBDDCompta::DebuterGroupeRevision() {
  // Read whole before the group's first write: over the accounting service a read in the middle of a write
  // block sends what the block holds, cutting the group's calls inside an entry.
  TDonnees::TGroupeRevision groupe;
  // Everything is gathered in a local object and installed only at the end: if one of the two
  // reads raises, the module keeps the state it had before.
  std::unique_ptr<TKELQuery> balance = KELBdd::CreerRequete(
      AliasDossier, "SELECT CPT_CODE, BAL_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_SUP_NP1 FROM BALANCE");
  for (balance->First(); !balance->Eof(); balance->Next()) {
    const auto texte = [&](const char* Colonne) { return balance->FieldByName(Colonne).AsString(); };
    const std::string code = texte("CPT_CODE");
    const bool visa = PorteVisa(texte("BAL_REV"), texte("COL_CODE_SUP"), texte("BAL_REV_NP1"), texte("COL_CODE_SUP_NP1"));
    groupe.Visas[CleRevision(code)] = visa;
    // The test looks at the first two characters: "120000" is kept, "1" and "512" are not. Only
    // accounts with a mark are listed, so GererDerevisionMouvements can flag the whole list
    // without another test.
    if (visa && code.compare(0, 2, "12") == 0) groupe.Resultats.push_back(code);
  }
  balance.reset();
  std::unique_ptr<TKELQuery> derevise =
      KELBdd::CreerRequete(AliasDossier, "SELECT CPT_CODE, CD_N, CD_NP1 FROM COMPTE_DEREVISE");
  for (derevise->First(); !derevise->Eof(); derevise->Next())
    groupe.Derevises[CleRevision(derevise->FieldByName("CPT_CODE").AsString())] = {
        Vrai(derevise->FieldByName("CD_N").AsString()), Vrai(derevise->FieldByName("CD_NP1").AsString())};
  D->GroupeRevision = std::move(groupe);
}

// Ends the group and drops what it held; the writes themselves are not touched. From then on each
// call reads the database again.
void TDataModuleBDDCompta::TerminerGroupeRevision() { D->GroupeRevision.reset(); }

namespace {

// The separator keeps the three levels apart: without it, "1", "23" and "12", "3" would give the
// same key.
std::string CleSectionAna(const std::string& N1, const std::string& N2, const std::string& N3) {
  std::string cle = N1;
  cle += '\x1F';
  cle += N2;
  cle += '\x1F';
  cle += N3;
  return cle;
}

}  // namespace

bool TDataModuleBDDCompta::SectionAnaRevisionRetiree(const std::string& N1, const std::string& N2,
                                                     const std::string& N3) const {
  // Outside a group the answer is false, whatever was noted before, because the set disappears
  // with the group.
  return D->GroupeRevision && D->GroupeRevision->SectionsRetirees.count(CleSectionAna(N1, N2, N3)) != 0;
}

void TDataModuleBDDCompta::NoterSectionAnaRevisionRetiree(const std::string& N1, const std::string& N2,
                                                          const std::string& N3) {
  // Without a group there is nowhere to note the section and the call has no effect.
  if (D->GroupeRevision) D->GroupeRevision->SectionsRetirees.insert(CleSectionAna(N1, N2, N3));
}

void TDataModuleBDDCompta::OublierGroupeRevision() {
  // For use when what the group knows may no longer match the database. Everything is read again
  // and the new object replaces the old one whole, so the noted sections are forgotten too.
  // Without a group it does nothing and starts none.
  if (D->GroupeRevision) DebuterGroupeRevision();
}

// Brings the module in line with the parameters of the dossier: it opens or refreshes them, makes
// sure a row exists, corrects dates, and fills the earlier exercises. PARAMETRE must already be
// the table of the open file. It can be called again on an open dossier, since both tables are
// refreshed when active.
void TDataModuleBDDCompta::MAJParametres() {
  FNbAnneesAnterieures = 0;
  // The archives and the exercise dates may have changed with the dossier.
  FBalanceAnterieure->ToutSupprimer();
  KELLog::Ecrire(MethodeParametres, "Ouverture table \"PARAMETRE_COMPTA\"");
  TKELTable& parametre = *D->PARAMETRE;
  if (parametre.Active()) {
    parametre.Refresh();
  } else {
    try {
      parametre.Open();
    } catch (const std::exception&) {
      // A table holding several rows is brought back to the first one read.
      parametre.Close();
      const std::string nom = parametre.TableName();
      std::unique_ptr<TKELQuery> codes = KELBdd::CreerRequete(AliasDossier, Format("SELECT PAR_CODE FROM %s", nom));
      // Several rows are the only cause repaired here. In any other case nothing is deleted and
      // the second opening below fails in its turn, this time with the exception going to the
      // caller.
      if (codes->RecordCount() > 1) {
        codes->First();
        const int32_t premier = codes->FieldByName("PAR_CODE").AsInteger();
        codes.reset();
        KELBdd::ExecuterSQL(AliasDossier, Format("DELETE FROM %s WHERE (PAR_CODE <> %d)", nom, premier));
      }
      parametre.Open();
    }
  }

  if (!KELBdd::EstTableVide(parametre)) {
    parametre.First();
    const TDateTime debut = DebutExercice();
    // A revision date cannot lie before the current exercise. For an exercise from 01/01/2024 to
    // 31/12/2024, a date of 31/12/2023 is replaced by 31/12/2024, while 30/06/2024 is kept.
    if (parametre.FieldByName("PAR_REV_DATE").AsDateTime() < debut) {
      KELBdd::EditerEnreg(parametre);
      parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
      KELBdd::ValiderOuAnnulerEnreg(parametre);
    }
    D->FNMoins.fill({});
    D->FNMoinsRev.fill({});
    // Read after the possible correction above, so the earlier revision dates are derived from the
    // date now in force.
    const TDateTime revision = parametre.FieldByName("PAR_REV_DATE").AsDateTime();
    // The exercises must follow one another: the first end date that is missing, null or zero
    // stops the loop, and later ones are ignored. With PAR_FIN_EX1 and PAR_FIN_EX2 filled,
    // PAR_FIN_EX3 empty and PAR_FIN_EX4 filled, two exercises are kept.
    for (int i = 1; i <= 9; ++i) {
      const TField* fin = parametre.FindField("PAR_FIN_EX" + std::to_string(i));
      if (fin == nullptr || fin->IsNull() || fin->AsDateTime() == 0) break;
      int a = 0, m = 0, j = 0;
      DecodeDate(fin->AsDateTime(), a, m, j);
      D->FNMoins[i - 1] = {static_cast<uint16_t>(m), static_cast<uint16_t>(a), static_cast<uint16_t>(j)};
      // Up to nine dates are stored but the number of earlier exercises stops at 4, which is what
      // the balance shows (NM1 to NM4). Six filled dates give six slots and a count of 4.
      FNbAnneesAnterieures = std::min(FNbAnneesAnterieures + 1, 4);
      D->FNMoinsRev[i - 1] = DateRevisionAnterieure(revision, i);
    }
    const TEnregDossier& enreg = DataModuleBDDCommun().EnregDossier();
    // For these dossiers PAR_GROUPE_TVA is not allowed to stay set; the row is written only when
    // the flag is found true, so an ordinary opening does not modify it.
    if (enreg.DOS_GRP_TYPE == 'M' && (enreg.DOS_TYPE_AU == "A" || enreg.DOS_TYPE_AU == "M") &&
        parametre.FieldByName("PAR_GROUPE_TVA").AsBoolean()) {
      KELBdd::EditerEnreg(parametre);
      parametre.FieldByName("PAR_GROUPE_TVA").SetAsBoolean(false);
      KELBdd::ValiderOuAnnulerEnreg(parametre);
    }
  } else {
    const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
    // The firm's own dossier (CAB_DOS_CODE of the firm's settings) is marked as such; unknown when those are
    // not lent.
    std::string dossierCabinet;
    // Failing to read the firm's settings is logged and does not stop the creation of the row: the
    // code stays empty and PAR_REL_DOSSIER is then false.
    try {
      dossierCabinet = kel::CodeDossierCabinet();
    } catch (const std::exception& e) {
      KELLog::Ecrire(MethodeParametres, MessageException(e));
    }
    KELBdd::AjouterEnreg(parametre);
    parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
    parametre.FieldByName("PAR_REL_DOSSIER").SetAsBoolean(!dossierCabinet.empty() && dossier == dossierCabinet);
    KELBdd::ValiderOuAnnulerEnreg(parametre);
  }

  // The column may be absent from the file, hence FindField, which gives null where FieldByName
  // would raise. An absent column means that amounts keep their cents.
  const TField* sansCentimes = parametre.FindField("PAR_RETIRER_CTS");
  MontantsSansCentimes() = sansCentimes != nullptr && sansCentimes->AsBoolean();
  LierBaseAuDossier(parametre, DataModuleBDDCommun().EnregDossier().DOS_CODE);

  KELLog::Ecrire(MethodeParametres, "Ouverture table Paramètres saisies");
  TKELTable& saisie = *D->PARAMETRE_SAISIE;
  if (saisie.Active())
    saisie.Refresh();
  else
    saisie.Open();
  // As for the main parameters, an empty table receives a row of default values, so its readers
  // find one.
  if (KELBdd::EstTableVide(saisie)) {
    KELBdd::AjouterEnreg(saisie);
    KELBdd::ValiderOuAnnulerEnreg(saisie);
  }
}

// The index counts exercises back from the current one, starting at 1. A value from 1 to 9 with no
// exercise behind it returns a date of zeros, not an error; only an index outside this range
// raises.
TMoisAnneeJour TDataModuleBDDCompta::LNMoins(int32_t Index) const {
  if (Index < 1 || Index > 9) throw ERangeError(Format("Indice d'exercice antérieur hors limites (%d) !", Index));
  return D->FNMoins[Index - 1];
}

TMoisAnneeJour TDataModuleBDDCompta::LNMoinsRev(int32_t Index) const {
  if (Index < 1 || Index > 9) throw ERangeError(Format("Indice d'exercice antérieur hors limites (%d) !", Index));
  return D->FNMoinsRev[Index - 1];
}

// ---- Web copy and closing ---------------------------------------------------------------------------------------------

void TDataModuleBDDCompta::ReporterObservationsDossier() {
  // Observations changed during the session on a replica are carried to the firm's own commons.
  const std::string cabinet = CodeCabinetEnCours();
  const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  TKELTable& dossiers = *DataModuleBDDCommun().TableDOSSIER();
  if (!dossiers.FindKey({Variant(cabinet), Variant(dossier)}))
    throw EGestion(Format("Dossier \"%s%s\" non trouvé !", cabinet, dossier));
  const std::string observations = KELMemo::Formater(dossiers.FieldByName("DOS_OBS").AsString());
  // Both texts went through the same formatting, so a difference of presentation alone does not
  // cause a write. An unchanged text leaves the firm's commons untouched.
  if (observations == D->DosObs) return;
  const KELValSQL& sql = KELValSQLJet::Instance();
  ExecuterSQLCommunsEtOrigine("DB_C_COMMUN",
                              "UPDATE DOSSIER SET DOS_OBS = " + sql.Texte(observations) +
                                  " WHERE (CAB_CODE = " + sql.Texte(cabinet) + ") AND (DOS_CODE = " +
                                  sql.Texte(dossier) + ")",
                              false);
}

// Undoes the opening in an order that matters: what reads the dossier or its engine comes first,
// then the user's disconnection, then the closing of the database, and last the withdrawal of the
// tables from the context. It does nothing when no dossier is open, so it can be called twice.
void TDataModuleBDDCompta::FermerDossier(bool GererAvancement) {
  if (!DossierOuvert()) return;
  // No background control may outlive the dossier it reads; its correction needs the dossier open.
  KELControleBalanceGL::AttendreControle();
  // Both services must be installed: the first says whether there is progress to record, the
  // second records it. GererAvancement at false skips the question, as when a dossier is reopened
  // or the module is freed.
  if (GererAvancement && ServicesCompta().AvancementAlimente && ServicesCompta().MettreAJourAvancement) {
    // The question reads the dossier too: its failure must not keep the dossier open either.
    try {
      if (ServicesCompta().AvancementAlimente()) ServicesCompta().MettreAJourAvancement();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher("Une erreur s'est produite lors de la mise à jour du tableau d'avancement : \r\n" +
                                  MessageException(e),
                              mtError, mbOKSeul);
    }
  }
  if (CommunsRepliques()) ReporterObservationsDossier();
  MontantsSansCentimes() = false;
  if (std::unique_ptr<TSynchroDocuments>& synchro = SynchroDocumentsDossier()) {
    // Freed whatever the sending gives: the next dossier starts its own.
    std::unique_ptr<TSynchroDocuments> enCours = std::move(synchro);
    try {
      enCours->FermetureDossier();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TDataModuleBDDCompta.FermerDossier", MessageException(e));
    }
  }
  if (D->DatabaseD_COMPTA.Connected()) {
    // The disconnection comes before the closing because it needs the dossier's database; in the
    // other order the session row of the user would be left behind.
    TConnexionDossier::DeConnecterUtilisateur();
    D->DatabaseD_COMPTA.Close();
  }
  // The database is now closed, so this withdraws PARAMETRE and JOURNAL; the context functions
  // then find no dossier table instead of a closed one.
  PreterTables();
  FermerDossierMySQL();
  DesequilibreBalanceOuverture = false;
}

namespace {
// Held outside the statics and freed by an exit handler, as the commons module is (DataModuleBDDCommun.cpp).
std::unique_ptr<TDataModuleBDDCompta>& InstanceDataModuleBDDCompta() {
  static auto* const instance = new std::unique_ptr<TDataModuleBDDCompta>();
  return *instance;
}
}  // namespace

TDataModuleBDDCompta& DataModuleBDDCompta() {
  std::unique_ptr<TDataModuleBDDCompta>& instance = InstanceDataModuleBDDCompta();
  if (!instance) {
    // The commons module is made first so that it outlives this one (their databases share connections).
    DataModuleBDDCommun();
    instance = std::make_unique<TDataModuleBDDCompta>();
    // The initialisation of a local static runs once, so the handler is registered once even if
    // the module is freed and created again. It resets whatever the holder contains at exit, and
    // does nothing if the module has already been freed.
    static const int fin = std::atexit([] { InstanceDataModuleBDDCompta().reset(); });
    (void)fin;
  }
  return *instance;
}

// Frees the module before process end and does nothing if it was never created. The dossier is
// closed first, without the progress update, while the tables and the database still exist.
// References obtained from DataModuleBDDCompta are invalid afterwards; its next call makes a new
// module.
void LibererDataModuleBDDCompta() {
  std::unique_ptr<TDataModuleBDDCompta>& instance = InstanceDataModuleBDDCompta();
  if (!instance) return;
  instance->FermerDossier(false);
  instance.reset();
}

}  // namespace kel
