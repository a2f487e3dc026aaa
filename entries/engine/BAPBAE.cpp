// Statements and settings of the payment approvals. The selections of the automatic approvals and of their
// removal are written once each, so that an approval added automatically is exactly one the removal takes
// back.
#include "entries/engine/BAPBAE.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Turns a value into a Jet text literal, quotes included; the builders below paste their string
// values into the statement text, so these have to pass through here first.
std::string Texte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// DATESERIAL of the date part (the Jet dialect's own form).
std::string DateSQL(TDateTime Valeur) { return KELValSQLJet::Instance().LaDate(Valeur); }

// The date of a line is spread over two tables: year 2024 and month 3 on the header with day 15 on
// the line give DATESERIAL(2024, 3, 15). Both FromWhere helpers join ECRITURE and LIGNE_ECRITURE
// under these names, which the expression relies on. It serves as the filter for lines and as the
// date of the automatic approvals.
const char* const DateLigne = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";

// Due dates of the account from DateDebut on, still open.
std::string FromWhereEcheancesOuvertes(const std::string& CptCode, TDateTime DateDebut) {
  // The last two columns are tested for NULL as well as 0, because in SQL a comparison of NULL
  // with 0 is not true and the row would be lost. The text stops inside the WHERE clause, so a
  // caller may append more AND conditions or a closing parenthesis.
  return " FROM (ECHEANCE INNER JOIN LIGNE_ECRITURE ON ECHEANCE.LE_CODE = LIGNE_ECRITURE.LE_CODE)"
         " INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE"
         " WHERE (LIGNE_ECRITURE.CPT_CODE = " + Texte(CptCode) + ")"
         " AND (ECHEANCE.ECH_DATE >= " + DateSQL(DateDebut) + ")"
         " AND (ECHEANCE.ECH_VAL_ECR = 0)"
         " AND (ECHEANCE.ECH_REGL_BRIDGE IS NULL OR ECHEANCE.ECH_REGL_BRIDGE = 0)"
         " AND (ECHEANCE.ECH_DATE_REGL_EXTERNE IS NULL OR ECHEANCE.ECH_DATE_REGL_EXTERNE = 0)";
}

// Lines of the account from DateDebut on, outside treasury journals, still open.
std::string FromWhereLignesOuvertes(const std::string& CptCode, TDateTime DateDebut) {
  // Here the start date is compared with the line's own date, not with a due date. The inner join
  // on JOURNAL also leaves out a line whose entry names a journal that has no row.
  return std::string(" FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE)"
                     " INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE"
                     " WHERE (LIGNE_ECRITURE.CPT_CODE = ") + Texte(CptCode) + ")"
         " AND (" + DateLigne + " >= " + DateSQL(DateDebut) + ")"
         " AND (JOURNAL.JNL_NATURE <> 3)"
         " AND (LIGNE_ECRITURE.LE_VAL_ECR = 0)"
         " AND (LIGNE_ECRITURE.LE_REGL_BRIDGE IS NULL OR LIGNE_ECRITURE.LE_REGL_BRIDGE = 0)"
         " AND (LIGNE_ECRITURE.LE_DATE_REGL_EXTERNE IS NULL OR LIGNE_ECRITURE.LE_DATE_REGL_EXTERNE = 0)";
}

// Colonne goes into the text unquoted and comes from the two wrappers below as a constant. The
// other code column is left out of the insertion, so one approval hangs either on a due date or on
// a line.
std::string RequeteAjoutBAP(const char* Colonne, int32_t Code, const std::string& BapValidateur,
                            TDateTime BapDateValidation, bool BapAutomatique) {
  // The flag is written as 1, while the selections test it with <> 0, which also accepts Jet's own
  // True, stored as -1.
  return Format("INSERT INTO BAP_BAE (%s, BAP_BAE_VALIDATEUR, BAP_BAE_DATE_VALIDATION, BAP_BAE_AUTOMATIQUE) "
                "VALUES (%d, %s, %s, %d)",
                Colonne, Code, Texte(BapValidateur).c_str(), DateSQL(BapDateValidation).c_str(),
                BapAutomatique ? 1 : 0);
}

}  // namespace

bool GestionBAPBAEActive() {
  try {
    // The setting is not cached here: the current row of the parameter table is read at each call.
    return TableContexte(TablesDossier().PARAMETRE).FieldByName("PAR_GESTION_BAP_BAE").AsBoolean();
  } catch (const std::exception& e) {
    KELLog::Signaler("Une erreur est survenue lors la lecture du parametre de gestion des BAPs/BAEs.\r\n" +
                     MessageException(e));
    return false;
  }
}

bool TiersBAPBAEAuto(const std::string& CptCode) {
  try {
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TIER_BAP_BAE_AUTO FROM TIERS WHERE CPT_CODE = :CptCode", false);
    requete->ParamByName("CptCode").SetAsString(CptCode);
    requete->Open();
    // No row means the account has no third party. The Eof test has to come first, since the field
    // can be read only on a current row.
    return !requete->Eof() && requete->Fields()[0]->AsBoolean();
  } catch (const std::exception& e) {
    KELLog::Signaler(
        "Une erreur est survenue lors de la lecture du paramétrage du tiers pour la gestion automatique des "
        "BAPs/BAEs.\r\n" +
        MessageException(e));
    return false;
  }
}

std::string RequeteAjoutBAPEcheance(int32_t EchCode, const std::string& BapValidateur, TDateTime BapDateValidation,
                                    bool BapAutomatique) {
  return RequeteAjoutBAP("ECH_CODE", EchCode, BapValidateur, BapDateValidation, BapAutomatique);
}

std::string RequeteAjoutBAPLigne(int32_t LeCode, const std::string& BapValidateur, TDateTime BapDateValidation,
                                 bool BapAutomatique) {
  return RequeteAjoutBAP("LE_CODE", LeCode, BapValidateur, BapDateValidation, BapAutomatique);
}

std::string RequeteAjoutBAPAutoEcheances(const std::string& CptCode, const std::string& BapValidateur,
                                         TDateTime DateDebut) {
  // The NOT EXISTS lets the statement run again without doubling: a due date that already has an
  // automatic approval is skipped, while one approved by hand still receives its automatic one.
  return "INSERT INTO BAP_BAE (ECH_CODE, BAP_BAE_VALIDATEUR, BAP_BAE_DATE_VALIDATION, BAP_BAE_AUTOMATIQUE)"
         " SELECT ECHEANCE.ECH_CODE, " + Texte(BapValidateur) + ", " + DateLigne + ", 1" +
         FromWhereEcheancesOuvertes(CptCode, DateDebut) +
         " AND NOT EXISTS (SELECT * FROM BAP_BAE AS BAP_AUTO WHERE BAP_AUTO.ECH_CODE = ECHEANCE.ECH_CODE"
         " AND BAP_AUTO.BAP_BAE_AUTOMATIQUE <> 0)";
}

std::string RequeteAjoutBAPAutoLignes(const std::string& CptCode, const std::string& BapValidateur,
                                      TDateTime DateDebut) {
  // A line that has due dates is left to the statement for due dates, so that it is not approved a
  // second time on the line itself.
  return "INSERT INTO BAP_BAE (LE_CODE, BAP_BAE_VALIDATEUR, BAP_BAE_DATE_VALIDATION, BAP_BAE_AUTOMATIQUE)"
         " SELECT LIGNE_ECRITURE.LE_CODE, " + Texte(BapValidateur) + ", " + DateLigne + ", 1" +
         FromWhereLignesOuvertes(CptCode, DateDebut) +
         " AND NOT EXISTS (SELECT * FROM ECHEANCE AS ECH_LIGNE WHERE ECH_LIGNE.LE_CODE = LIGNE_ECRITURE.LE_CODE)"
         " AND NOT EXISTS (SELECT * FROM BAP_BAE AS BAP_AUTO WHERE BAP_AUTO.LE_CODE = LIGNE_ECRITURE.LE_CODE"
         " AND BAP_AUTO.BAP_BAE_AUTOMATIQUE <> 0)";
}

std::string RequeteSuppressionBAPAutoEcheances(const std::string& CptCode, TDateTime DateDebut) {
  // The selection is evaluated when the statement runs: a due date settled since its approval is
  // no longer open, so its automatic approval stays.
  return "DELETE FROM BAP_BAE WHERE (BAP_BAE_AUTOMATIQUE <> 0) AND ECH_CODE IN (SELECT ECHEANCE.ECH_CODE" +
         FromWhereEcheancesOuvertes(CptCode, DateDebut) + ")";
}

std::string RequeteSuppressionBAPAutoLignes(const std::string& CptCode, TDateTime DateDebut) {
  return "DELETE FROM BAP_BAE WHERE (BAP_BAE_AUTOMATIQUE <> 0) AND LE_CODE IN (SELECT LIGNE_ECRITURE.LE_CODE" +
         FromWhereLignesOuvertes(CptCode, DateDebut) + ")";
}

std::string RequeteSuppressionBAPEcheance(int32_t EchCode) {
  return Format("DELETE FROM BAP_BAE WHERE ECH_CODE = %d", EchCode);
}

std::string RequeteSuppressionBAPEcheancesLigne(int32_t LeCode) {
  // To be run while the due dates still exist, because the subquery finds them through ECHEANCE.
  return Format("DELETE FROM BAP_BAE WHERE ECH_CODE IN (SELECT ECH_CODE FROM ECHEANCE WHERE LE_CODE = %d)", LeCode);
}

std::string RequeteSuppressionBAPLigne(int32_t LeCode) {
  return Format("DELETE FROM BAP_BAE WHERE LE_CODE = %d", LeCode);
}

// Five codes 1 to 5 with a TailleLot of 2 make the lists "1,2", "3,4" and "5", hence six
// statements. Existing content of Requetes is kept.
void RequetesSuppressionBAPParLots(const std::vector<int32_t>* Lignes, TStringList& Requetes, int32_t TailleLot) {
  if (Lignes == nullptr || Lignes->empty()) return;
  std::string lot;
  int32_t nombre = 0;
  auto vider = [&] {
    // The final call after the loop finds nothing left when the number of codes is a multiple of
    // TailleLot; an empty IN list would not be valid SQL.
    if (nombre == 0) return;
    Requetes.push_back("DELETE FROM BAP_BAE WHERE ECH_CODE IN (SELECT ECH_CODE FROM ECHEANCE WHERE LE_CODE IN (" +
                       lot + "))");
    Requetes.push_back("DELETE FROM BAP_BAE WHERE LE_CODE IN (" + lot + ")");
    lot.clear();
    nombre = 0;
  };
  for (int32_t code : *Lignes) {
    if (nombre > 0) lot += ',';
    lot += std::to_string(code);
    // With a TailleLot of 0 or less this equality is not reached, and the codes go out together in
    // the final call.
    if (++nombre == TailleLot) vider();
  }
  vider();
}

}  // namespace kel
