// Account lookups of the open dossier (see ComptesDossier.h). Existence and labels of collectives are read
// from the accounting data module's COMPTE and COLLECTIF tables (the two halves, by CPT_COL, of the one
// COMPTE table, whose key is the code), so that a creation made through them is seen at once; the other
// reads are statements on the dossier or commons database.
#include "dossier/context/ComptesDossier.h"

#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/U_KELDAL.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

constexpr const char* AliasDossierComptes = "DB_D_COMPTA";
constexpr const char* AliasCommunComptes = "DB_C_COMMUN";

TServicesComptes& ServicesComptes() {
  static TServicesComptes services;
  return services;
}

std::string LitteralComptes(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The first column of the first row of a statement, empty when no row.
std::string PremiereValeur(const std::string& Alias, const std::string& Requete) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Alias, Requete);
  requete->First();
  return requete->Eof() ? std::string() : requete->Fields()[0]->AsString();
}

// The label column of a language (CPT_LIB, CPT_LIB1 ...) read on the table's current row; a language
// without a column, or a translation left empty, gives the main label.
std::string LibelleDansLangue(const TKELDataSet& Table, int32_t Langue) {
  if (Langue > 0) {
    const TField* traduit = Table.FindField("CPT_LIB" + std::to_string(Langue));
    if (traduit != nullptr && !traduit->AsString().empty()) return traduit->AsString();
  }
  return Table.FieldByName("CPT_LIB").AsString();
}

bool CompteUtiliseDans(TKELDataBase* Base, const std::string& Code) {
  for (const char* table : {"ARCHIVAGE", "LIGNE_ECRITURE", "HISTO_LIGNE_ECRITURE"}) {
    const bool present = Base == nullptr ? KELBdd::ExisteValeur(AliasDossierComptes, table, "CPT_CODE", Code)
                                         : KELBdd::ExisteValeur(*Base, table, "CPT_CODE", Code);
    if (present) return true;
  }
  return false;
}

}  // namespace

bool AnalytiqueParDefaut(const std::string& Code) {
  TMemTable& parametre = TableContexte(TablesDossier().PARAMETRE);
  return ValeurSelonClasseCompte(Code, parametre.FieldByName("PAR_NIV_ANA").AsInteger(),
                                 parametre.FieldByName("PAR_ANA6").AsBoolean(),
                                 parametre.FieldByName("PAR_ANA7").AsBoolean(),
                                 parametre.FieldByName("PAR_ANA12345").AsBoolean());
}

bool TVAEncaissementsParDefaut(const std::string& Code) {
  return EstComptePrestations(Code) || (CategorieCompte(Code) == 'C' && SaisieEncaissementsClients());
}

void DefinirServicesComptes(TServicesComptes Services) { ServicesComptes() = std::move(Services); }

bool CompteExiste(const std::string& Code) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  return compta.TableCOMPTE()->FindKey({Variant(Code)}) || compta.TableCOLLECTIF()->FindKey({Variant(Code)});
}

bool CompteAvecQuantite(const std::string& Code) {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  return comptes.FindKey({Variant(Code)}) && comptes.FieldByName("CPT_QTE").AsString() == "O";
}

std::string CleCumulTiers(const std::string& Racine, bool Debiteur, const std::string& Collectif) {
  return "0" + Racine + (Debiteur ? "D" : "C") + (Collectif.empty() ? std::string() : " " + Collectif);
}

std::string LibelleCompteCumul(const std::string& Code, int32_t Langue) {
  TKELTable& collectifs = *DataModuleBDDCompta().TableCOLLECTIF();
  const std::string libelle41 =
      collectifs.FindKey({Variant(std::string("41"))}) ? collectifs.FieldByName("CPT_LIB").AsString() : std::string();
  const bool majuscules = !libelle41.empty() && libelle41 == SansAccents(libelle41);

  static const std::pair<const char*, const char*> Fixes[] = {{"040D", "Collectif fournisseurs débiteurs"},
                                                              {"040C", "Collectif fournisseurs créditeurs"},
                                                              {"041D", "Collectif clients débiteurs"},
                                                              {"041C", "Collectif clients créditeurs"}};
  // A cumulative key of one collective names it after the blank; any other key is "0" and an account (or
  // collective) code. Both are read from the database: the keys come from rows read there too.
  std::string compte = Code.empty() ? std::string() : Code.substr(1);
  bool collectifSeul = false;
  for (const auto& [code, libelle] : Fixes) {
    if (Code == code) return majuscules ? SansAccents(libelle) : std::string(libelle);
    if (Code.size() > 5 && Code.compare(0, 4, code) == 0 && Code[4] == ' ') {
      compte = Code.substr(5);
      collectifSeul = true;
    }
  }
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasDossierComptes, "SELECT * FROM COMPTE WHERE CPT_CODE = " + LitteralComptes(compte));
  requete->First();
  if (requete->Eof() || (collectifSeul && !requete->FieldByName("CPT_COL").AsBoolean()))
    throw EGestion(Format("Compte de cumul 0 \"%s\" inconnu !", Code));
  return LibelleDansLangue(*requete, Langue);
}

std::string CompteParLibelle(const std::string& Libelle) {
  return PremiereValeur(AliasDossierComptes, "SELECT CPT_CODE FROM COMPTE WHERE CPT_LIB = " + LitteralComptes(Libelle) +
                                                 " ORDER BY CPT_CODE");
}

bool CompteUtiliseEnEcritures(const std::string& Code) {
  if (CompteUtiliseDans(nullptr, Code)) return true;
  const TServicesComptes& services = ServicesComptes();
  const bool connecte = services.DossierWebConnecte ? services.DossierWebConnecte(true) : DossierWebConnecte(true);
  if (!connecte) return false;
  TKELDataBase* web =
      services.BaseDossierWeb ? services.BaseDossierWeb() : &DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  return web != nullptr && web->Connected() && CompteUtiliseDans(web, Code);
}

bool CompteDansPlanReference(const std::string& Code, bool AvecAssimile) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  const bool plan2025 = DossierSousNPC();
  TMemTable& racines = plan2025 ? commun.kbmMemTableRACINE_REFERENCE_NPC() : commun.kbmMemTableRACINE_REFERENCE();
  const int32_t nbRacines = plan2025 ? commun.NbRacineReferenceNPC() : commun.NbRacineReference();
  if (EstCompteTiers(Code) || nbRacines == 0 || !racines.Active() || racines.IsEmpty()) return true;

  std::string code = Code;
  if (AvecAssimile && DossierOuvert()) {
    const std::string assimile = Trim(PremiereValeur(
        AliasDossierComptes, "SELECT CPT_ASSIMILE FROM COMPTE WHERE CPT_CODE = " + LitteralComptes(Code)));
    if (!assimile.empty()) code = assimile;
  }

  // The table is in root order: the nearest root is the first not below the code (the last one when every
  // root is below it), and the root just before the nearest is the other candidate.
  std::string proche, avant, derniere;
  bool trouve = false, aAvant = false, aDerniere = false;
  for (racines.First(); !racines.Eof(); racines.Next()) {
    const std::string racine = racines.FieldByName("RR_RAC").AsString();
    if (racine >= code) {
      proche = racine;
      trouve = true;
      break;
    }
    avant = derniere;
    aAvant = aDerniere;
    derniere = racine;
    aDerniere = true;
  }
  std::string precedente = derniere;
  bool aPrecedente = aDerniere;
  if (!trouve) {
    proche = derniere;
    precedente = avant;
    aPrecedente = aAvant;
  }
  return ComparerCodes(proche, code) || (aPrecedente && ComparerCodes(precedente, code));
}

bool CreerCompte(const std::string& Code, const std::string& Libelle, const std::string& Collectif, bool EstCollectif) {
  if (!Collectif.empty() && EstCollectif) throw EGestion("Un collectif ne peut être lié à un autre collectif");
  // Accounts and collectives share one key: a code present in either half is not created again.
  if (CompteExiste(Code)) return false;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& table = EstCollectif ? *compta.TableCOLLECTIF() : *compta.TableCOMPTE();
  const char categorie = CategorieCompte(Code);
  KELBdd::AjouterEnreg(table);
  try {
    table.FieldByName("CPT_CODE").SetAsString(Code);
    table.FieldByName("CPT_CATEG").SetAsString(std::string(1, categorie));
    if (categorie != 'G') table.FieldByName("CPT_LETTRABLE").SetAsString("O");
    table.FieldByName("CPT_LIB").SetAsString(Libelle.empty() ? "Compte n°" + Code : Libelle);
    if (AnalytiqueParDefaut(Code)) table.FieldByName("CPT_ANA").SetAsString("O");
    table.FieldByName("CPT_COL").SetAsBoolean(EstCollectif);
    table.FieldByName("CPT_CPT_COL").SetAsString(Collectif);
    if (TVAEncaissementsParDefaut(Code)) table.FieldByName("CPT_TYPE_TVA").SetAsString("E");
    KELBdd::ValiderEnreg(table);
  } catch (...) {
    table.Cancel();
    throw;
  }
  return true;
}

void AjouterCompteDossier(const std::string& Code, const std::string& Libelle) { CreerCompte(Code, Libelle); }

namespace {

// The dossier's settings as the code length and the revision date read them: null while the accounting
// database is not connected; the settings row flagged missing while PARAMETRE is empty or the commons no
// longer hold the open dossier's row.
struct TReglagesCodes {
  TMemTable* Parametre = nullptr;
  bool RangeeAbsente = true;
};

bool BaseComptesConnectee() {
  // The context's tables are lent by the accounting module: without them it was never made.
  if (TablesDossier().PARAMETRE == nullptr) return false;
  return DataModuleBDDCompta().DatabaseD_COMPTA().Connected();
}

TReglagesCodes ReglagesCodes() {
  TReglagesCodes r;
  r.Parametre = TablesDossier().PARAMETRE;
  if (!r.Parametre->Active() || r.Parametre->IsEmpty()) return r;
  TKELTable* dossiers = DataModuleBDDCommun().TableDOSSIER();
  if (dossiers == nullptr || !dossiers->Active()) return r;
  // The commons' dossier table is loaded by key search: it holds the rows looked up since its last refresh, so
  // it looks empty after a refresh made while the open dossier's row was missing, the row back or not. The
  // lookup answers, not that emptiness.
  r.RangeeAbsente = !dossiers->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())});
  return r;
}

}  // namespace

int32_t LongueurCompteDossier() {
  if (!BaseComptesConnectee()) return -1;
  const TReglagesCodes reglages = ReglagesCodes();
  if (reglages.RangeeAbsente) return 12;
  const int32_t dossier = reglages.Parametre->FieldByName("PAR_LONG_CPT").AsInteger();
  if (dossier > 0) return dossier;
  const TTablesDossier& tables = TablesDossier();
  if (tables.CABINET_PARAMETRE == nullptr || !tables.CABINET_PARAMETRE->Active() || tables.CABINET_PARAMETRE->IsEmpty())
    return -1;
  const int32_t cabinet = tables.CABINET_PARAMETRE->FieldByName("CAB_LONG_CPT").AsInteger();
  return cabinet > 0 ? cabinet : -1;
}

std::string CompleterZerosCompte(const std::string& Compte) {
  return CompleterZerosCompte(Compte, LongueurCompteDossier());
}

std::string CompleterZerosCompte(const std::string& Compte, int32_t Longueur) {
  std::string code = Compte;
  for (size_t n = utf8::Longueur(code); Longueur > 0 && n < static_cast<size_t>(Longueur); ++n) code += '0';
  return code;
}

TDateTime DatePassageRevision() {
  if (!BaseComptesConnectee()) return 0;
  TMemTable* parametre = TablesDossier().PARAMETRE;
  if (!parametre->Active() || parametre->IsEmpty()) return 0;
  const TField& date = parametre->FieldByName("PAR_REV_DATE");
  return date.IsNull() ? 0 : date.AsDateTime();
}

bool PlanEligibleAuPlan2025(const std::string& PlanReference) {
  for (const char* plan : {"BIC", "AES", "ASS", "BNC", "AGR", "CE", "SCI", "SCM"})
    if (PlanReference == plan) return true;
  return false;
}

bool DossierSousNPC() {
  if (!DossierOuvert() || !PlanEligibleAuPlan2025(PlanReferenceDossier())) return false;
  return TableContexte(TablesDossier().PARAMETRE).FieldByName("PAR_UTIL_NPC").AsBoolean() ||
         DebutExercice() >= EncodeDate(2025, 1, 1);
}

std::string LibelleStatut(const std::string& Code) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasCommunComptes, "SELECT STA_CODE, STA_LIB FROM STATUT WHERE STA_CODE = " + LitteralComptes(Code));
  requete->First();
  return requete->Eof() ? std::string() : requete->FieldByName("STA_LIB").AsString();
}

std::string LibellePaysEDI(const std::string& Code) {
  // A code keyed with blanks around it names the same country.
  const std::string code = Trim(Code);
  if (code.empty()) return std::string();
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasCommunComptes, "SELECT EDI_LIB FROM EDI_PAYS WHERE EDI_CODE = " + LitteralComptes(code));
  requete->First();
  return requete->Eof() ? code + " : Le code pays n'existe pas !" : requete->FieldByName("EDI_LIB").AsString();
}

std::string CodePaysEDI(const std::string& Libelle) {
  if (Trim(Libelle).empty()) return std::string();
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasCommunComptes, "SELECT EDI_CODE FROM EDI_PAYS WHERE EDI_LIB = " + LitteralComptes(Trim(Libelle)));
  requete->First();
  return requete->Eof() ? Libelle + " : Le code pays n'existe pas !" : requete->FieldByName("EDI_CODE").AsString();
}

}  // namespace kel
