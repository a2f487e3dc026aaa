/*
 * Reads and writes six account settings by position and maintains the numbered motives with direct
 * SQL. Index i of each array goes with ChampsParamCompteCreance[i], so a caller must keep that
 * order. A new motive takes its number from ProchainNumeroMotifCreance at the moment
 * EnregistrerMotifCreance inserts it.
 */
#include "yearend/doubtful/ParametresCreances.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/doubtful/Creances.h"

namespace kel {

std::array<std::string, 6> RacinesCabinetCreance() {
  std::array<std::string, 6> r;
  for (size_t i = 0; i < r.size(); ++i) r[i] = Trim(LireValeurCabinetTexte("CREANCE_PARAM_COMPTE", ChampsParamCompteCreance[i]));
  return r;
}

std::array<std::string, 6> ComptesDossierCreance() {
  std::array<std::string, 6> r;
  for (size_t i = 0; i < r.size(); ++i) r[i] = Trim(LireValeurDossierCompte("CREANCE_PARAM_COMPTE", ChampsParamCompteCreance[i]));
  return r;
}

void EnregistrerComptesDossierCreance(const std::array<std::string, 6>& Comptes) {
  // All six writes belong to one block, which Terminer closes after the last.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  for (size_t i = 0; i < Comptes.size(); ++i)
    EcrireValeurDossierCompte("CREANCE_PARAM_COMPTE", ChampsParamCompteCreance[i], Trim(Comptes[i]));
  bloc.Terminer();
}

int32_t ProchainNumeroMotifCreance() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT MAX(CRM_NUMERO) as MAXI FROM CREANCE_MOTIF");
  // MAX over an empty table still returns a row, holding null, hence the IsNull test. With 1 and 3
  // stored the result is 4: gaps are not filled.
  return (q->Eof() || q->FieldByName("MAXI").IsNull() ? 0 : q->FieldByName("MAXI").AsInteger()) + 1;
}

bool EnregistrerMotifCreance(int32_t CrmCode, const std::string& Libelle) {
  const std::string lib = Trim(Libelle);
  // The trimmed copy serves this test alone; both statements store Libelle with its outer spaces.
  if (lib.empty()) return false;
  const KELValSQL& v = KELValSQLJet::Instance();
  if (CrmCode < 0)
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (%d, %s)",
                                                ProchainNumeroMotifCreance(), v.Texte(Libelle)));
  else
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE CREANCE_MOTIF SET CRM_LIB = %s WHERE CRM_CODE = %d", v.Texte(Libelle), CrmCode));
  return true;
}

void SupprimerMotifCreance(int32_t CrmCode) {
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM CREANCE_MOTIF WHERE CRM_CODE = %d", CrmCode));
}

}  // namespace kel
