// An account's alternative excluding-VAT accounts as its window edits them (see the header).
#include "accounting/AutreCompteHT.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Keeps one account's rows of AUTRE_COMPTE_HT through direct SQL on the dossier's base, with codes
// quoted by LitteralHT. Nothing is held between calls: the table is the only state, and each
// function reads what the others wrote. Additions and renumbering touch the local base alone,
// while the removals that go through DansLaCopieWeb reach the web copy. The reference account
// enters at order 1 even when another row has it, and RenumeroterOrdresHT then makes the orders
// distinct again.
constexpr const char* AliasHT = "DB_D_COMPTA";

std::string LitteralHT(const std::string& Code) { return KELValSQLJet::Instance().Texte(Code); }

void DansLaCopieWeb(const std::string& Requete) {
  if (DossierWebConnecte(true)) ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), {Requete});
}

}  // namespace

bool InsererCompteReferenceHT(const std::string& Compte, const std::string& CompteHT) {
  // An empty code is refused before any query runs.
  if (CompteHT.empty() || !KELBdd::ExisteClause(AliasHT, "COMPTE", "WHERE CPT_CODE = " + LitteralHT(CompteHT))) return false;
  if (KELBdd::ExisteClause(AliasHT, "AUTRE_COMPTE_HT",
                           "WHERE CPT_CODE = " + LitteralHT(Compte) + " AND ACH_CPT_CODE = " + LitteralHT(CompteHT)))
    return false;
  KELBdd::ExecuterSQL(AliasHT, Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES "
                                      "(%s, %s, 0, 1)",
                                      LitteralHT(Compte), LitteralHT(CompteHT)));
  return true;
}

int32_t SommeFrequencesHT(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasHT, "SELECT SUM(ACH_FREQUENCE) AS SOMME FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralHT(Compte));
  // SUM over no rows still returns one row, holding NULL, so Eof alone would not reveal an empty
  // list.
  return q->Eof() || q->FieldByName("SOMME").IsNull() ? 0 : q->FieldByName("SOMME").AsInteger();
}

void RenumeroterOrdresHT(const std::string& Compte, bool Auto) {
  // The account code breaks ties, which makes the result repeatable: orders 1, 1, 2 become 1, 2,
  // 3.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasHT, "SELECT ACH_CPT_CODE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralHT(Compte) +
                   (Auto ? " ORDER BY ACH_FREQUENCE DESC, ACH_CPT_CODE" : " ORDER BY ACH_ORDRE, ACH_CPT_CODE"));
  std::vector<std::string> requetes;
  int32_t ordre = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    ++ordre;
    // Only rows whose order changes are written: present orders 1, 3, 4 give two updates, to 2 and
    // 3. A NULL order is always rewritten.
    if (!q->FieldByName("ACH_ORDRE").IsNull() && q->FieldByName("ACH_ORDRE").AsInteger() == ordre) continue;
    requetes.push_back(Format("UPDATE AUTRE_COMPTE_HT SET ACH_ORDRE = %d WHERE CPT_CODE = %s AND ACH_CPT_CODE = %s", ordre,
                              LitteralHT(Compte), LitteralHT(q->FieldByName("ACH_CPT_CODE").AsString())));
  }
  // The reading query is released before the block updates the table it was reading.
  q.reset();
  ExecuterEnBloc(DataModuleBDDCompta().DatabaseD_COMPTA(), requetes);
}

int32_t OrdreAjoutHT(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasHT, "SELECT COUNT(*) AS NB, MAX(ACH_ORDRE) AS DERNIER FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralHT(Compte));
  if (q->Eof() || q->FieldByName("NB").AsInteger() == 0) return 1;
  const int32_t dernier = q->FieldByName("DERNIER").IsNull() ? 0 : q->FieldByName("DERNIER").AsInteger();
  // A largest order of 4 gives 5. Rows whose orders are all NULL or 0 give 2, which leaves 1 free.
  return std::max(dernier + 1, 2);
}

bool AjouterCompteHT(const std::string& Compte, const std::string& CompteHT) {
  if (KELBdd::ExisteClause(AliasHT, "AUTRE_COMPTE_HT",
                           "WHERE CPT_CODE = " + LitteralHT(Compte) + " AND ACH_CPT_CODE = " + LitteralHT(CompteHT)))
    return false;
  KELBdd::ExecuterSQL(AliasHT, Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES "
                                      "(%s, %s, 0, %d)",
                                      LitteralHT(Compte), LitteralHT(CompteHT), OrdreAjoutHT(Compte)));
  return true;
}

Currency PourcentageFrequenceHT(int32_t Frequence, int32_t Somme) {
  // Also keeps the division below from a zero divisor. A frequency of 3 in a sum of 8 gives 37.5.
  if (Somme < 1) return Currency();
  return Currency::DepuisDouble(static_cast<double>(Frequence) * 100.0 / static_cast<double>(Somme));
}

void SupprimerCompteHTWeb(const std::string& Compte, const std::string& CompteHT) {
  DansLaCopieWeb("DELETE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralHT(Compte) + " AND ACH_CPT_CODE = " +
                 LitteralHT(CompteHT));
}

void OublierCompteReferenceHT(const std::string& Compte) {
  KELBdd::ExecuterSQL(AliasHT, "UPDATE COMPTE SET CPT_COMPTE_REF = \"\" WHERE CPT_CODE = " + LitteralHT(Compte));
}

void ReinitialiserComptesHT(const std::string& Compte) {
  // One text serves both bases, so the table and column names must be the same in each.
  const std::string requete = "DELETE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralHT(Compte);
  KELBdd::ExecuterSQL(AliasHT, requete);
  DansLaCopieWeb(requete);
}

}  // namespace kel
