// The rules of the salary-tax parameter window (see ParametresTS.h).
#include "yearend/payrolltax/salarytax/ParametresTS.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"

namespace kel {

namespace {
// Keeps the yearly rows of TS_PARAM: AjouterAnneeTS inserts a year and at once passes it to
// AppliquerRegleTranche3TS, while AbattementVerrouilleTS only counts declared months in the
// dossier's own base. The counts go through Compte, which gives 0 for no row or a null.
int32_t Compte(const std::string& Base, const std::string& Sql, const char* Alias) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql);
  return q->Eof() || q->FieldByName(Alias).IsNull() ? 0 : q->FieldByName(Alias).AsInteger();
}
}  // namespace

std::string AjouterAnneeTS(int32_t Annee) {
  // Tested before the range, so a year outside it that already has a row gets this message.
  if (Compte("DB_C_REVISION", Format("SELECT COUNT(*) AS NB_ENREG FROM TS_PARAM WHERE (TS_PARAM_ANNEE = %d)", Annee), "NB_ENREG") > 0)
    return "L'année existe déjà !";
  if (Annee <= 1990 || Annee >= 2050) return "Vous devez renseigner une année valide !";
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TS_PARAM (TS_PARAM_ANNEE) VALUES (%d)", Annee));
  AppliquerRegleTranche3TS(Annee);
  return "";
}

bool AppliquerRegleTranche3TS(int32_t Annee) {
  if (Annee < 2018) return false;
  // A year without a row updates nothing, yet the result is still true: it depends on the year
  // alone.
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE TS_PARAM SET TS_PARAM_TRANCHE_3_ANNUEL = NULL, TS_PARAM_TRANCHE_3_TRIM = NULL, "
                                              "TS_PARAM_TRANCHE_3_MENS = NULL WHERE TS_PARAM_ANNEE = %d",
                                              Annee));
  return true;
}

bool AbattementVerrouilleTS(int32_t Annee) {
  return Compte("DB_D_REVISION", Format("SELECT COUNT(TTD_MOIS) AS COMPTE FROM TS_TAXE_DOSSIER  WHERE TTD_HIST_DOS_ANNEE = %d", Annee),
                "COMPTE") > 0;
}

}  // namespace kel
