// The check of a statement before printing (see the header).
#include "accounting/reconciliation/VerifRapp.h"

#include <memory>

#include "accounting/reconciliation/DonneesRapprochement.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Gathers the figures that show whether a statement agrees with the books: the book balance, the
// total not reconciled at the date, and the statement balance corrected by that total. The journal
// and account approaches get the total from SQL sums, while the mixed approach reads whole entries
// and decides line by line. Current and history lines are both counted. No verdict is drawn here;
// the figures are returned for comparison.
const char* const BaseVerif = "DB_D_COMPTA";

Currency SommeVerif(const std::string& Requete, const std::string& Champ) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseVerif, Requete);
  if (q->Eof() || q->FieldByName(Champ).IsNull()) return Currency();
  return Currency::DepuisDouble(q->FieldByName(Champ).AsFloat());
}

// An amount column left NULL counts as 0, so a line filled on one side still gives a usable
// difference.
Currency MontantVerif(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

}  // namespace

TVerificationRapp VerifierReleveRapp(TApprocheRapp Approche, const std::string& Code, TDateTime Date, Currency SoldeReleve) {
  TVerificationRapp v;
  v.SoldeReleve = SoldeReleve;
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  const std::string d = Format("DateSerial(%d,%d,%d)", a, m, j);
  const std::string code = KELValSQLJet::Instance().Texte(Code);
  // A line not reconciled at the date: no mark, or a mark later than the date.
  const auto nonRapp = [&](const std::string& P) { return "((" + P + "LE_RAPP > " + d + ") OR " + NonRapprocheeRapp(P) + ")"; };
  if (Approche != TApprocheRapp::Mixte) {
    std::string filtre;
    if (Approche == TApprocheRapp::Journal) {
      std::string compte;
      // The bank account is needed to exclude its own lines below, so an unknown journal stops the
      // check before any figure is computed.
      if (!CompteJournalRapp(Code, compte)) throw EGestion(Format("Journal \"%s\" non trouvé !", Code));
      v.SoldeCompt = SoldeComptableJournal(Code, a, m, j);
      // Keeps the counterpart lines, whose sign is the reverse of the bank account's; the last
      // step of the function allows for it.
      filtre = "AND (J.JNL_CODE = " + code + ") AND (CPT_CODE <> " + KELValSQLJet::Instance().Texte(compte) + ") ";
    } else {
      v.SoldeCompt = SoldeComptableCompte(Code, a, m, j);
      filtre = "AND (CPT_CODE = " + code + ") ";
    }
    // Opening journals (nature 0) are left out of the open lines, though the book balance can
    // include them. The simulation filter applies to the first sum alone, as it tests ECR_REF of
    // ECRITURE.
    v.SoldeNonRapp =
        SommeVerif("SELECT (Sum([LE_DEB_PIV]-[LE_CRE_PIV])) AS SOLDE_PIV FROM (ECRITURE E INNER JOIN JOURNAL J ON "
                   "E.JNL_CODE = J.JNL_CODE ) INNER JOIN LIGNE_ECRITURE LE ON E.ECR_CODE = LE.ECR_CODE WHERE "
                   "(DateSerial(ECR_ANNEE,ECR_MOIS,LE_JOUR) <= " + d + ") AND " + nonRapp("") +
                       " AND (JNL_NATURE <> 0) AND " + FiltreNonSimulation() + " " + filtre,
                   "SOLDE_PIV") +
        SommeVerif("SELECT (Sum([HLE_DEB_PIV]-[HLE_CRE_PIV])) AS HLE_SOLDE_PIV FROM (HISTO_ECRITURE E INNER JOIN JOURNAL J "
                   "ON E.JNL_CODE = J.JNL_CODE) INNER JOIN HISTO_LIGNE_ECRITURE LE ON E.HE_CODE = LE.HE_CODE WHERE "
                   "(DateSerial(HE_ANNEE,HE_MOIS,HLE_JOUR) <= " + d + ") AND " + nonRapp("H") +
                       " AND (JNL_NATURE <> 0) " + filtre,
                   "HLE_SOLDE_PIV");
  } else {
    v.SoldeCompt = SoldeComptableCompte(Code, a, m, j);
    // Every line of the entries that have a line on the account not reconciled at the date; a bank journal of
    // the account counts its other lines reversed, any other journal its line on the account.
    const auto cumuler = [&](TKELQuery& Q, const std::string& P) {
      for (Q.First(); !Q.Eof(); Q.Next()) {
        const std::string compte = Q.FieldByName("CPT_CODE").AsString();
        const TField& rapp = Q.FieldByName(P + "LE_RAPP");
        // Repeats the SQL test for each line, because the query returns whole entries as soon as
        // one line on the account is open, and their other lines may already be reconciled.
        const bool nonRapproche = rapp.IsNull() || rapp.AsDateTime() == 0 || rapp.AsDateTime() > Date;
        if (!nonRapproche) continue;
        const Currency deb = MontantVerif(Q.FieldByName(P + "LE_DEB_PIV")), cre = MontantVerif(Q.FieldByName(P + "LE_CRE_PIV"));
        // Both counted cases end in the direction of the account: a counterpart credited 500 adds
        // 500, as does a line on the account debited 500.
        switch (PriseMixteRapp(Code, compte, Q.FieldByName("JNL_CF0").AsString(), Q.FieldByName("JNL_NATURE").AsInteger(),
                               Q.FieldByName("JNL_TYPE").AsString())) {
          case TPriseMixteRapp::Contrepartie: v.SoldeNonRapp += cre - deb; break;
          case TPriseMixteRapp::Telle: v.SoldeNonRapp += deb - cre; break;
          case TPriseMixteRapp::Ignoree: break;
        }
      }
    };
    // The conditions sit in the subquery because they choose entries through their line on the
    // account. Placed outside, they would remove the counterpart lines that the loop needs.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseVerif,
        "SELECT JNL_NATURE, JNL_TYPE, JNL_CF0, CPT_CODE, LE_CRE_PIV, LE_DEB_PIV, LE_RAPP FROM (JOURNAL INNER JOIN ECRITURE "
        "ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
        "WHERE ECRITURE.ECR_CODE IN (SELECT DISTINCT(ECRITURE.ECR_CODE) FROM (JOURNAL INNER JOIN ECRITURE ON "
        "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
        "WHERE (JNL_NATURE <> 0) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + d + ") AND " + nonRapp("") +
            " AND " + FiltreNonSimulation() + " AND (CPT_CODE = " + code + "))");
    cumuler(*q, "");
    // The query is replaced once the current lines have been added up; the history lines then add
    // to the same total.
    q = KELBdd::CreerRequete(
        BaseVerif,
        "SELECT JNL_NATURE, JNL_TYPE, HE_MON, JNL_CF0, CPT_CODE, HLE_CRE_PIV, HLE_DEB_PIV, HLE_RAPP FROM JOURNAL INNER JOIN "
        "(HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE) ON "
        "JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE WHERE HISTO_ECRITURE.HE_CODE IN (SELECT DISTINCT(HISTO_ECRITURE.HE_CODE) "
        "FROM JOURNAL INNER JOIN (HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = "
        "HISTO_LIGNE_ECRITURE.HE_CODE) ON JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE WHERE (JNL_NATURE <> 0) AND " +
            nonRapp("H") + " AND (CPT_CODE = " + code + "))");
    cumuler(*q, "H");
  }
  // Take a statement of 1000 and a receipt of 500 not yet at the bank. By journal the counterpart
  // credit totals -500, and 1000 - (-500) gives 1500; otherwise the account's debit totals 500,
  // and 1000 + 500 gives 1500 as well. This is the figure to hold against SoldeCompt.
  v.SoldeRelNonRapp = FacteurSigneRapp(Approche) > 0 ? SoldeReleve - v.SoldeNonRapp : SoldeReleve + v.SoldeNonRapp;
  return v;
}

}  // namespace kel
