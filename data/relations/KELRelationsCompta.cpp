// The accounting purges: each one deletes the dependants of the lines it selects, then the lines, then the
// entries, so that no dependent row outlives its line, all in one write block (a savepoint of the caller's
// block when one is open), so that a step that fails leaves them all; statements go to the dossier's
// accounting database through KELBdd, entries by batches of 100 codes through the SQL builder.
#include "data/relations/KELRelationsCompta.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "data/relations/U_Relations.h"
#include "data/sql/KELSQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

constexpr const char* AliasCompta = "DB_D_COMPTA";
// Entry codes per pair of statements.
constexpr size_t TailleLotEcritures = 100;

TServicesDossierCompta& Services() {
  static TServicesDossierCompta services;
  return services;
}

[[noreturn]] void DossierFerme() {
  throw EGestion("La récupération du moteur est impossible lorsque le dossier est fermé !");
}

bool DossierExisteSurServeur() {
  if (!Services().DossierExisteSurServeur) DossierFerme();
  return Services().DossierExisteSurServeur();
}

TDateTime DebutExercice() {
  if (!Services().DebutExercice) DossierFerme();
  return Services().DebutExercice();
}

TDateTime FinExercice() {
  if (!Services().FinExercice) DossierFerme();
  return Services().FinExercice();
}

[[noreturn]] void BaseInconnue(const std::string& Nom) {
  throw TKELDALException::CreateFmt("Base de données \"%s\" inconnue !", Nom);
}

TKELDataBase& BaseDeLAlias(const std::string& Alias) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
  if (base == nullptr) BaseInconnue(Alias);
  return *base;
}

TKELDataBase& BaseCompta() { return BaseDeLAlias(AliasCompta); }

// The alias forms act on the dossier's three databases only.
bool AliasDuDossier(const std::string& Alias) {
  const std::string alias = UpperCase(Alias);
  return alias == "DB_D_COMPTA" || alias == "DB_D_REVISION" || alias == "DB_D_IMMO";
}

TIntegritesBase* Declarations(TKELDataBase& Base) { return dynamic_cast<TIntegritesBase*>(Base.RelationsIntegrites()); }

// The declaration registered under the table in the database's declarations; null when none.
TTableIntegrite* Declaration(TKELDataBase& Base, const std::string& Table) {
  TIntegritesBase* declarations = Declarations(Base);
  return declarations == nullptr ? nullptr : declarations->Relation(Table);
}

// The dependents of a declaration the database holds: the declarations name tables of every layout, and a
// table its structure file lacks is not there to be emptied, read or renamed.
std::vector<const TTableIntegrite*> DependantsPresents(const TTableIntegrite& Declaration) {
  std::vector<const TTableIntegrite*> r;
  for (const TTableIntegrite* dependant : Declaration.ListeTablesReliees()) {
    if (dependant->DansStructure()) r.push_back(dependant);
  }
  return r;
}

std::string Texte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// The lines (and then the entries, when given) the purge selected, their dependants first.
void SupprimerLignesSelectionnees(const std::string& SelectionLignes, const std::string& SuppressionLignes,
                                  const std::string& SuppressionEcritures = std::string()) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseCompta(), true);
  KELRelationsCompta::SupprimerDependancesLignes(SelectionLignes, false);
  KELBdd::ExecuterSQL(AliasCompta, SuppressionLignes, false);
  if (!SuppressionEcritures.empty()) KELBdd::ExecuterSQL(AliasCompta, SuppressionEcritures, false);
  bloc.Terminer();
}

// The lines of the entries a selection of lines names, in the form the accounting database's engine takes: a
// MySQL server refuses a sub-select on the table being deleted from unless it is wrapped in a derived table.
std::string SuppressionLignesDesEcritures(const std::string& SelectionLignes, bool SurServeur) {
  if (SurServeur) {
    return "DELETE FROM LIGNE_ECRITURE WHERE LIGNE_ECRITURE.LE_CODE IN ( SELECT * FROM ( " + SelectionLignes +
           ") as T)";
  }
  return Format("DELETE * FROM LIGNE_ECRITURE WHERE LIGNE_ECRITURE.LE_CODE IN (%s)", SelectionLignes);
}

}  // namespace

void KELRelationsCompta::DefinirServicesDossier(const TServicesDossierCompta& Valeur) { Services() = Valeur; }

// ---- Cascades on a database ----------------------------------------------------------------------------------

void KELRelationsCompta::SuppressionEnCascade(TKELDataBase& BaseDeDonnee, const std::string& NomTable,
                                              const TStringList& Valeur) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseDeDonnee, true);
  if (TTableIntegrite* declaration = Declaration(BaseDeDonnee, NomTable)) declaration->Supprimer(Valeur, nullptr);
  bloc.Terminer();
}

void KELRelationsCompta::SuppressionEnCascade(const std::string& BaseDeDonnee, const std::string& NomTable,
                                              const TStringList& Valeur) {
  if (AliasDuDossier(BaseDeDonnee)) SuppressionEnCascade(BaseDeLAlias(UpperCase(BaseDeDonnee)), NomTable, Valeur);
}

void KELRelationsCompta::ToutSupprimer(TKELDataBase& BaseDeDonnee, const std::string& NomTableMere) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseDeDonnee, true);
  if (TTableIntegrite* declaration = Declaration(BaseDeDonnee, NomTableMere)) {
    for (const TTableIntegrite* dependant : DependantsPresents(*declaration)) {
      if (Declaration(BaseDeDonnee, dependant->NomTable()) != nullptr) ToutSupprimer(BaseDeDonnee, dependant->NomTable());
    }
  }
  KELBdd::ExecuterSQL(BaseDeDonnee, Format("DELETE * FROM %s ", NomTableMere));
  bloc.Terminer();
}

void KELRelationsCompta::ToutSupprimer(const std::string& BaseDeDonnee, const std::string& NomTableMere) {
  if (AliasDuDossier(BaseDeDonnee)) ToutSupprimer(BaseDeLAlias(UpperCase(BaseDeDonnee)), NomTableMere);
}

void KELRelationsCompta::SupprimerEcritureHisto(bool SupprimerArchivage) {
  TKELDataBase& base = BaseCompta();
  if (SupprimerArchivage) ToutSupprimer(base, "ARCHIVAGE");
  ToutSupprimer(base, "HISTO_ECRITURE");
}

void KELRelationsCompta::SupprimerEcritureNNp1(bool SupprimerBalance) {
  TKELDataBase& base = BaseCompta();
  if (SupprimerBalance) ToutSupprimer(base, "BALANCE");
  ToutSupprimer(base, "ECRITURE");
}

// ---- The two steps of the purges ------------------------------------------------------------------------------

void KELRelationsCompta::SupprimerDependancesLignes(const std::string& Requete, bool Histo) {
  const std::string table = Histo ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE";
  const std::string cle = Histo ? "HLE_CODE" : "LE_CODE";
  TKELDataBase& base = BaseCompta();
  TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
  if (TTableIntegrite* declaration = Declaration(base, table)) {
    for (const TTableIntegrite* dependant : DependantsPresents(*declaration)) {
      const std::string& nom = dependant->NomTable();
      KELBdd::ExecuterSQL(AliasCompta, "DELETE FROM " + nom + " WHERE " + nom + "." + cle + " IN (" + Requete + ");",
                          false);
    }
  }
  bloc.Terminer();
}

void KELRelationsCompta::SupprimerEcrituresParLots(const std::string& Requete, bool Histo) {
  const std::string cle = Histo ? "HE_CODE" : "ECR_CODE";
  const std::string prefixe = Histo ? "HISTO_" : "";
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(AliasCompta, Requete, true, true, false, false, false);
  if (requete->IsEmpty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseCompta(), true);
  std::vector<Variant> lot;
  auto supprimerLot = [&] {
    if (lot.empty()) return;
    KELQueryBuilder::Delete()->From(prefixe + "LIGNE_ECRITURE")->Where(cle)->InList(lot)->Executer(AliasCompta);
    KELQueryBuilder::Delete()->From(prefixe + "ECRITURE")->Where(cle)->InList(lot)->Executer(AliasCompta);
    lot.clear();
  };
  TField& code = requete->FieldByName("ECR_CODE");
  for (requete->First(); !requete->Eof(); requete->Next()) {
    lot.push_back(code.Value());
    if (lot.size() >= TailleLotEcritures) supprimerLot();
  }
  supprimerLot();
  bloc.Terminer();
}

// ---- Purges of the accounting database ----------------------------------------------------------------------

void KELRelationsCompta::SupprimerLigneECRSansMontant() {
  SupprimerLignesSelectionnees(
      "SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ((LE_DEB_ORG = 0) AND (LE_CRE_ORG = 0) AND (LE_DEB_PIV = 0) AND "
      "(LE_CRE_PIV = 0))",
      "DELETE * FROM LIGNE_ECRITURE WHERE ((LE_DEB_ORG = 0) AND (LE_CRE_ORG = 0) AND (LE_DEB_PIV = 0) AND "
      "(LE_CRE_PIV = 0))");
}

void KELRelationsCompta::SupprimerLigneEcartConversion() {
  SupprimerLignesSelectionnees("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_CONV = TRUE",
                               "DELETE * FROM LIGNE_ECRITURE WHERE LE_CONV= TRUE");
}

void KELRelationsCompta::SupprimerEcrSansDate() {
  // Asked first: a closed dossier stops the purge before anything is deleted.
  const bool surServeur = DossierExisteSurServeur();
  const std::string selection =
      "SELECT DISTINCT(LE_CODE) FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
      "ECRITURE.ECR_CODE WHERE (ECR_ANNEE = 0) AND (ECR_MOIS = 0)";
  SupprimerLignesSelectionnees(selection, SuppressionLignesDesEcritures(selection, surServeur),
                               "DELETE * FROM ECRITURE WHERE (ECR_ANNEE = 0) AND (ECR_MOIS = 0)");
}

void KELRelationsCompta::SupprimerEcrVide() {
  const bool surServeur = DossierExisteSurServeur();
  // An entry without journal holds the empty code or none.
  const std::string selection =
      "SELECT LE_CODE FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE "
      "((ECR_MOIS = 0) AND (ECR_ANNEE = 0) AND ((JNL_CODE = \"\") OR (JNL_CODE = NULL)))";
  SupprimerLignesSelectionnees(selection, SuppressionLignesDesEcritures(selection, surServeur),
                               "DELETE * FROM ECRITURE WHERE ((ECR_MOIS = 0) AND (ECR_ANNEE = 0) AND ((JNL_CODE = \"\") "
                               "OR (JNL_CODE = NULL)))");
}

// The lines of the entries a selection of entries names: an entry goes with all its lines, those dated after
// the limit too, and none of them may leave its dependants behind (a later line given the same code would
// take them over).
static std::string LignesDesEcritures(const std::string& SelectionEcritures, bool Histo) {
  return Histo ? "SELECT HISTO_LIGNE_ECRITURE.HLE_CODE FROM HISTO_LIGNE_ECRITURE WHERE HISTO_LIGNE_ECRITURE.HE_CODE IN (" +
                     SelectionEcritures + ")"
               : "SELECT LIGNE_ECRITURE.LE_CODE FROM LIGNE_ECRITURE WHERE LIGNE_ECRITURE.ECR_CODE IN (" +
                     SelectionEcritures + ")";
}

void KELRelationsCompta::SupprimerEcrSimuN() {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(FinExercice(), annee, mois, jour);
  const std::string ecritures =
      Format("SELECT DISTINCT (ECRITURE.ECR_CODE) AS ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
             "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (DateSerial(ECR_ANNEE,ECR_MOIS,LE_JOUR) <= "
             "DateSerial(%d,%d,%d)) AND (ECR_REF LIKE \"SIMU_*\")",
             annee, mois, jour);
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseCompta(), true);
  SupprimerDependancesLignes(LignesDesEcritures(ecritures, false), false);
  SupprimerEcrituresParLots(ecritures, false);
  bloc.Terminer();
}

void KELRelationsCompta::SuppEcrParDate(TDateTime Date, bool StrictementInferieur) {
  // The history and the current entries differ only by their names; the selection of the current entries
  // ends with a blank.
  struct TNoms {
    const char *Entete, *Ligne, *CodeEntete, *CodeLigne, *Annee, *Mois, *Jour, *Fin;
  };
  static constexpr TNoms Histo = {"HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "HE_CODE", "HLE_CODE",
                                  "HE_ANNEE",       "HE_MOIS",              "HLE_JOUR", ""};
  static constexpr TNoms Courant = {"ECRITURE", "LIGNE_ECRITURE", "ECR_CODE", "LE_CODE",
                                    "ECR_ANNEE", "ECR_MOIS",      "LE_JOUR",  " "};
  const std::string op = StrictementInferieur ? "<" : "<=";
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Date, annee, mois, jour);
  const bool histo = Date <= DebutExercice();
  const TNoms& n = histo ? Histo : Courant;
  const std::string condition =
      DossierExisteSurServeur()
          ? Format("WHERE (DATE(CONCAT(%s, '-', %s, '-', %s)) %s DATE('%d-%d-%d'))", n.Annee, n.Mois, n.Jour, op, annee,
                   mois, jour)
          : Format("WHERE (DateSerial(%s, %s, %s) %s DateSerial(%d, %d, %d))", n.Annee, n.Mois, n.Jour, op, annee, mois,
                   jour);
  const std::string jointure =
      Format("FROM %s INNER JOIN %s ON %s.%s = %s.%s %s", n.Entete, n.Ligne, n.Entete, n.CodeEntete, n.Ligne,
             n.CodeEntete, condition);
  const std::string ecritures = Format("SELECT DISTINCT (%s.%s) AS ECR_CODE %s%s", n.Entete, n.CodeEntete, jointure, n.Fin);
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseCompta(), true);
  SupprimerDependancesLignes(LignesDesEcritures(ecritures, histo), histo);
  SupprimerEcrituresParLots(ecritures, histo);
  bloc.Terminer();
}

// ---- Accounts ---------------------------------------------------------------------------------------------------

void KELRelationsCompta::ModifierNomCompte(const std::string& AncienneValeur, const std::string& NouvelleValeur) {
  TKELDataBase& base = BaseCompta();
  const std::string ancienne = Texte(AncienneValeur);
  const std::string nouvelle = Texte(NouvelleValeur);
  // The account and the tables that hold its code change together: a statement that fails leaves the code
  // everywhere it was, never an account whose entries name a code that no longer exists.
  TStringList instructions{"UPDATE COMPTE SET CPT_CODE = " + nouvelle + " WHERE CPT_CODE = " + ancienne};
  if (TTableIntegrite* compte = Declaration(base, "COMPTE")) {
    for (const TTableIntegrite* dependant : DependantsPresents(*compte)) {
      if (KELBdd::ExisteValeur(dependant->NomBase(), dependant->NomTable(), "CPT_CODE", AncienneValeur)) {
        instructions.push_back("UPDATE " + dependant->NomTable() + " SET CPT_CODE = " + nouvelle +
                               " WHERE CPT_CODE = " + ancienne);
      }
    }
  }
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
    for (const std::string& instruction : instructions) KELBdd::ExecuterSQL(base, instruction);
    bloc.Terminer();
  }
  for (const TColonneCompte& c : ColonnesCompteAutres()) {
    if (!KELBdd::ExisteValeur(c.Alias, c.Table, c.Colonne, AncienneValeur)) continue;
    KELBdd::ExecuterSQL(c.Alias,
                        "UPDATE " + c.Table + " SET " + c.Colonne + " = " + nouvelle + " WHERE (" + c.Colonne + " = " +
                            ancienne + ")",
                        false);
  }
}

void KELRelationsCompta::SupprimerCompte() {
  TKELDataBase& base = BaseCompta();
  // One block: a table that cannot be emptied leaves the chart of accounts with all that depends on it.
  TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
  KELBdd::ExecuterSQL(AliasCompta, "DELETE * FROM COMPTE WHERE (CPT_CODE <> \"40\") AND (CPT_CODE <> \"41\")", false);
  if (TTableIntegrite* compte = Declaration(base, "COMPTE")) {
    for (const TTableIntegrite* dependant : DependantsPresents(*compte)) ToutSupprimer(base, dependant->NomTable());
  }
  bloc.Terminer();
}

const std::vector<TColonneCompte>& KELRelationsCompta::ColonnesCompteAutres() {
  static const std::vector<TColonneCompte> colonnes = [] {
    std::vector<TColonneCompte> liste;
    auto ajouter = [&](const char* Alias, std::initializer_list<std::pair<const char*, const char*>> Colonnes) {
      for (const auto& [table, colonne] : Colonnes) liste.push_back({Alias, table, colonne});
    };
    ajouter("DB_D_COMPTA", {{"COMPTE", "CPT_COMPTE_REF"},
                            {"ARCHIVAGE_NOTES", "CPT_CODE"},
                            {"TVA", "TVA_CPT_DEDUCTIBLE"},
                            {"TVA", "TVA_CPT_COLLECTEE"},
                            {"ASSOCIE", "ASS_NUM_CPT"},
                            {"ASSOCIE", "ASS_NUM_CPT_ICC"},
                            {"COMPTE_RECIPROQUE", "CR_CPT"},
                            {"AUTRE_COMPTE_HT", "ACH_CPT_CODE"},
                            // An asset account's depreciation defaults follow its code (no declaration holds them).
                            {"PARAM_COMPTE_IMMO", "CPT_CODE"}});
    ajouter("DB_D_REVISION", {{"ABO_REPART_MASQUE", "ARM_CPT_DEB"},
                              {"AGIOS", "AG_CPT_BQ"},
                              {"AGIOS", "AG_CPT_DEB"},
                              {"AGIOS", "AG_CPT_TVA"},
                              {"VMP", "VMP_CPT"},
                              {"EMPRUNT", "CPT_CODE"},
                              {"EMPRUNT", "EMP_CPT_CCA"},
                              {"EMPRUNT", "EMP_CPT_INT_CHARGE"},
                              {"EMPRUNT", "EMP_CPT_ASSUR_PRIME"},
                              {"EMPRUNT", "EMP_CPT_FRAIS_DOSSIER"},
                              {"EMPRUNT", "EMP_CPT_COM"},
                              {"FAC_ECRITURE", "FAC_CPT_HT"},
                              {"FAC_ECRITURE", "FAC_CPT_TVA"},
                              {"FAC_ECRITURE", "FAC_CPT_TTC"},
                              {"CHARGE_LISTE", "CPT_CODE"},
                              {"CHARGE_PERIODIQUE", "CPER_CPT_REGUL"},
                              {"CHARGE_CONSTATE_AVANCE", "CCA_CPT_REGUL"},
                              {"CHARGE_CONSTATE_AVANCE", "CPT_CODE"},
                              {"TRANSFERT_CHARGE", "TC_CPT_ORI"},
                              {"TRANSFERT_CHARGE", "TC_CPT_CRE"},
                              {"CREDIT_BAIL", "CPT_CODE"},
                              {"CREDIT_BAIL", "CB_FOUR_CPT_CODE"},
                              {"CREDIT_BAIL", "CB_ASSUR_CPT_CODE"},
                              {"CB_AUTRE_ELEMENT", "CPT_CODE"},
                              {"CREANCE", "CRE_CPT"},
                              {"CREANCE", "CRE_CPT_REPRISE"},
                              {"CREANCE", "CRE_CPT_DOTATION"},
                              {"MARGE_ANALYSE", "CPT_CODE"},
                              {"STOCK_SAISIE", "CPT_CODE"},
                              {"STOCK_PARAM", "CPT_CODE"},
                              {"STOCK_PARAM", "STO_VAR"},
                              {"STOCK_PARAM", "STO_PROV"},
                              {"STOCK_PARAM", "STO_DOT"},
                              {"STOCK_PARAM", "STO_REP"},
                              {"TEC_PARAM", "TEC_CPT"},
                              {"TEC_PARAM", "TEC_VAR"},
                              {"TEC_SAISIE", "TEC_CPT"},
                              {"REM_CATEG", "REM_COMPTE"},
                              {"PARAM_CHARGES_REM", "PAR_CHARGREM_CPT"},
                              {"SUB_EQUIP", "CPT_SUBVENTION"},
                              {"SUB_EQUIP", "CPT_CAPITAUX"},
                              {"SUB_EQUIP", "CPT_PRODUIT"}});
    return liste;
  }();
  return colonnes;
}

}  // namespace kel
