// The book balances of bank reconciliation (see the header).
#include "accounting/reconciliation/SoldesRapprochement.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Computes the book balance to set against a bank statement, by two routes chosen from the
// approach. The account route sums the account's own lines up to the day. The journal route takes
// the account's balance before the month and adds the month's movements as seen from the other
// accounts of the journal. Both read current entries through one summing helper, which turns an
// empty result into 0.
const char* const Base = "DB_D_COMPTA";

std::string Texte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

Currency Somme(const std::string& Requete, const std::string& Champ) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
  // SUM over no line gives one row holding NULL, not an empty result, so the NULL test is the one
  // that matters for the sums. Champ must be the alias used in the request.
  if (q->Eof() || q->FieldByName(Champ).IsNull()) return Currency();
  return Currency::DepuisDouble(q->FieldByName(Champ).AsFloat());
}

}  // namespace

// The setting is cast without a range check. Code that tests for Journal treats other values as an
// account approach.
TApprocheRapp ApprocheRapprochement() { return static_cast<TApprocheRapp>(ModeRapprochementBancaire()); }

int32_t FacteurSigneRapp(TApprocheRapp Approche) { return Approche == TApprocheRapp::Journal ? 1 : -1; }

std::string LibelleApprocheRapp(TApprocheRapp Approche) {
  switch (Approche) {
    case TApprocheRapp::Journal: return "Approche par journal";
    case TApprocheRapp::Compte: return "Approche par Compte";
    // Mixte leaves the switch so that an unlisted value also gets the mixed label.
    case TApprocheRapp::Mixte: break;
  }
  return "Approche Mixte";
}

// The NULL test is needed because NOT LIKE on a NULL reference is not true in SQL and would drop
// ordinary entries. The query must include ECRITURE, where ECR_REF comes from.
std::string FiltreNonSimulation() { return "((ECR_REF IS NULL) OR (ECR_REF NOT LIKE \"SIMU_*\"))"; }

bool CompteJournalRapp(const std::string& Journal, std::string& Compte) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Base, "SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + Texte(Journal));
  // Compte is left untouched when the journal is unknown, so the caller must test the result
  // first.
  if (q->Eof()) return false;
  Compte = q->FieldByName("JNL_CF0").AsString();
  return true;
}

Currency SoldeComptableCompte(const std::string& Compte, int32_t Annee, int32_t Mois, int32_t Jour) {
  // The date is rebuilt from the year and month of the entry and the day of the line. Opening
  // journals are included, as their nature is not filtered.
  return Somme(Format("SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) AS SOLDE FROM (JOURNAL INNER JOIN ECRITURE ON "
                      "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                      "LIGNE_ECRITURE.ECR_CODE WHERE (CPT_CODE = %s) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= "
                      "DATESERIAL(%d, %d, %d)) AND %s",
                      Texte(Compte), Annee, Mois, Jour, FiltreNonSimulation()),
               "SOLDE");
}

Currency SoldeComptableJournal(const std::string& Journal, int32_t Annee, int32_t Mois, int32_t Jour) {
  std::string compte;
  if (!CompteJournalRapp(Journal, compte)) throw EGestion(Format("Journal \"%s\" non trouvé !", Journal));
  int da = 0, dm = 0, dj = 0;
  DecodeDate(DebutExercice(), da, dm, dj);
  Currency ouverture;
  // Compares year and month, not the day. With an exercise starting 01/01/2024, 15/03/2024 sums
  // the account from 01/01 to the end of February, while 20/01/2024 uses the opening journals.
  if (Annee != da || Mois != dm) {
    // The upper bound is strict because the movements below start on the first of the month; with
    // an inclusive bound that day could count twice. Lines from other journals on this account
    // count here too.
    ouverture = Somme(Format("SELECT Sum([LE_DEB_PIV] - [LE_CRE_PIV]) AS SOLDE_PIV FROM ECRITURE INNER JOIN "
                             "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ((CPT_CODE = %s) AND "
                             "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= DATESERIAL(%d,%d,%d)) AND "
                             "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)< DATESERIAL(%d, %d, %d))) AND %s",
                             Texte(compte), da, dm, dj, Annee, Mois, 1, FiltreNonSimulation()),
                      "SOLDE_PIV");
  } else {
    // The exercise's first month starts from the opening journals, whatever their date.
    ouverture = Somme(Format("SELECT Sum([LE_DEB_PIV] - [LE_CRE_PIV]) AS SOLDE_PIV FROM JOURNAL INNER JOIN (ECRITURE "
                             "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON "
                             "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE ((CPT_CODE = %s) AND (JNL_NATURE = %d))",
                             Texte(compte), 0),
                      "SOLDE_PIV");
  }
  const Currency mouvements =
      Somme(Format("SELECT Sum([LE_DEB_PIV]-[LE_CRE_PIV]) AS SOLDE_CPT FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                   "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ((CPT_CODE <> %s) AND (JNL_CODE = %s) AND "
                   "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= DATESERIAL(%d,%d,%d)) AND (DATESERIAL(ECR_ANNEE, "
                   "ECR_MOIS, LE_JOUR)<= DATESERIAL(%d,%d,%d))) AND %s",
                   Texte(compte), Texte(Journal), Annee, Mois, 1, Annee, Mois, Jour, FiltreNonSimulation()),
            "SOLDE_CPT");
  // Subtracted because counterpart lines mirror the bank account. From an opening of 1000, an
  // expense debited 200 and a customer credited 500 give movements of -300, hence a balance of
  // 1300.
  return ouverture - mouvements;
}

Currency SoldeComptableRapp(TApprocheRapp Approche, const std::string& Code, TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Approche == TApprocheRapp::Journal ? SoldeComptableJournal(Code, a, m, j) : SoldeComptableCompte(Code, a, m, j);
}

}  // namespace kel
