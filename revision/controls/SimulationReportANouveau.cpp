// The simulated opening entry and reversals of the next exercise (see SimulationReportANouveau.h).
#include "revision/controls/SimulationReportANouveau.h"

#include "revision/controls/LotEcritures.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Posts provisional entries on the day after the exercise ends: an opening entry built from the
// balance, and the reversals of situation entries. Both functions first read their rows into a
// vector and return true when there is nothing to post. They then open a TLotEcritures, begin an
// entry, add lines through its generator and finish with Terminer. A false returned or an error
// raised before Terminer succeeds leaves the undoing to the destructor of TLotEcritures, so no
// path here cleans up by itself.
const char* const Alias = "DB_D_COMPTA";

// NULL becomes an empty string, so optional columns such as LE_PIECE can go straight to the
// engine.
std::string ChampTexte(TKELQuery& q, const char* Champ) {
  const TField& f = q.FieldByName(Champ);
  return f.IsNull() ? std::string() : f.AsString();
}
// NULL becomes zero. A SUM over no matching row is NULL too, which is how an exercise without
// result rows gives a zero result.
Currency ChampMontant(TKELQuery& q, const char* Champ) {
  const TField& f = q.FieldByName(Champ);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

// Solde is debit minus credit: positive for a debit balance, negative for a credit one. 100 debit
// and 250 credit give -150.
struct TSoldeCompte {
  std::string Compte;
  Currency Solde;
};

// A line held with its sides already swapped: Debit is the credit of the source line and Credit
// its debit, in Sections too. The posting loop must not swap them again.
struct TLigneAExtourner {
  std::string Journal, Piece, Facture, Libelle, Compte, TvaCode, LeGed, EcrGed;
  Currency Debit, Credit;
  double Taux = 1;
  TDateTime DateTva = 0;
  struct TSection {
    std::string N1, N2, N3;
    Currency Debit, Credit;
  };
  std::vector<TSection> Sections;
};

}  // namespace

// The account found is returned as it is; the chart is written to only when none begins with
// Racine. SimulerReportANouveau calls this inside its run, so the INSERT is undone with the rest.
std::string CompteResultatSimulation(const std::string& Racine) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  {
    // The braces end the life of this query before the INSERT below writes to the same table. The
    // "*" is the Jet wildcard for any ending.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Alias, "SELECT CPT_CODE FROM COMPTE WHERE (CPT_CODE like " + sql.Texte(Racine + "*") + ")");
    if (!q->Eof()) return ChampTexte(*q, "CPT_CODE");
  }
  const std::string compte = CompleterZerosCompte(Racine);
  KELBdd::ExecuterSQL(Alias, "INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB) VALUES (" + sql.Texte(compte) +
                                 ", \"G\", \"Résultat exercice\")");
  // The INSERT goes by SQL and not through the open table, which has to be refreshed to show the
  // new account.
  if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE()) KELBdd::RafraichirTables({comptes});
  return compte;
}

bool SimulerReportANouveau() {
  std::vector<TSoldeCompte> soldes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           Alias,
           "SELECT CPT_CATEG, CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE (LEFT(CPT_CODE, 1) <> \"6\") AND "
           "(LEFT(CPT_CODE, 1) <> \"7\") ORDER BY CPT_CATEG, CPT_CODE");
       !q->Eof(); q->Next())
    if (const Currency solde = ChampMontant(*q, "BAL_DEB_N") - ChampMontant(*q, "BAL_CRE_N"); solde != Currency())
      soldes.push_back({ChampTexte(*q, "CPT_CODE"), solde});
  // The result from the balance as it stands now (not a result kept from before).
  Currency resultat;
  {
    // Debit minus credit again, so the sign tells loss from profit: charges of 900 against income
    // of 1000 give -100, a profit, credited to root "120".
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Alias, "SELECT SUM(BAL_DEB_N - BAL_CRE_N) AS SOLDE FROM BALANCE WHERE (CPT_CODE LIKE \"6*\") OR (CPT_CODE LIKE "
               "\"7*\") OR (CPT_CODE LIKE \"8*\")");
    if (!q->Eof()) resultat = ChampMontant(*q, "SOLDE");
  }
  // Decided before the run is opened, so there is nothing to undo.
  if (soldes.empty() && resultat == Currency()) return true;

  // An exercise ending on 31 December 2024 gives 1 January 2025.
  const TDateTime date = FinExercice() + 1;
  int a = 0, m = 0, jour = 0;
  DecodeDate(date, a, m, jour);
  // The store transaction starts with this object. What is written above it would survive a
  // failure; what is written below is undone.
  TLotEcritures s(true);
  s.G.SetMAJBalance(false);
  // Created within the run: a run undone does not leave it in the chart.
  const std::string compteResultat = resultat == Currency() ? std::string() : CompteResultatSimulation(resultat > Currency() ? "129" : "120");
  if (!s.Commencer(date, JournalRevision(), "SIMU_REP", "")) return false;
  // Adds one plain line: no VAT, rate 1, no document link. True only when the engine answers eeOk.
  auto ligne = [&](const std::string& Libelle, const std::string& Compte, Currency Debit, Currency Credit) {
    return eeOk == s.G._AjouterLigne(static_cast<uint8_t>(jour), "", "", Libelle, Debit, Credit, Compte, "", 1.0, 0, 'R',
                                    Currency(), "", "", "", false, Currency(), "", "");
  };
  // The sign picks the side and the amount is posted positive: -150 becomes debit 0, credit 150.
  for (const TSoldeCompte& c : soldes)
    if (!ligne("Simulation de report à nouveau", c.Compte, c.Solde > Currency() ? c.Solde : Currency(),
               c.Solde < Currency() ? -c.Solde : Currency()))
      return false;
  // At most one of these two lines is posted. With a zero result neither is, which is also the
  // only case where compteResultat is empty.
  if (resultat > Currency() && !ligne("Simulation résultat exercice", compteResultat, resultat, Currency())) return false;
  if (resultat < Currency() && !ligne("Simulation résultat exercice", compteResultat, Currency(), -resultat)) return false;
  return s.Terminer();
}

// AvecSimulation sets both the reference of the entries and the visa flag handed to the run.
bool SimulerExtournes(bool AvecSimulation) {
  const std::string reference = AvecSimulation ? "SIMU_EXT" : "CRAN_EXT";
  int af = 0, mf = 0, jf = 0;
  // Split into numbers because the query compares dates built by DATESERIAL, for instance
  // DATESERIAL(2024, 12, 31).
  DecodeDate(FinExercice(), af, mf, jf);
  const bool analytique = NombreNiveauxAna() > 0;
  std::vector<TLigneAExtourner> lignes;
  // The order by journal first is what the posting loop relies on: it starts a new entry whenever
  // the journal changes, so unsorted rows would split one journal over several entries.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           Alias,
           Format("SELECT JOURNAL.JNL_CODE, DateSerial([ECR_ANNEE],[ECR_MOIS], [LE_JOUR]) AS LE_DATE, LE_JOUR, ECRITURE.ECR_CODE, "
                  "ECR_EXT, ECR_MON, LE_PIECE, LE_FACTURE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, JNL_NATURE, CPT_CODE, LE_CODE, LE_GED, "
                  "ECR_GED, LE_TAUX, TVA_CODE, LE_DATE_TVA FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                  "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (JNL_NATURE = %d) "
                  "AND (ECR_EXT = TRUE) AND (LE_CONV = FALSE)  AND (DATESERIAL([ECR_ANNEE], [ECR_MOIS], [LE_JOUR]) <= "
                  "DATESERIAL(%d, %d, %d)) ORDER BY JOURNAL.JNL_CODE, DATESERIAL([ECR_ANNEE], [ECR_MOIS], [LE_JOUR]), "
                  "ECRITURE.ECR_CODE, LE_ORDRE",
                  5, af, mf, jf));
       !q->Eof(); q->Next()) {
    TLigneAExtourner l;
    l.Journal = ChampTexte(*q, "JNL_CODE");
    l.Piece = ChampTexte(*q, "LE_PIECE");
    l.Facture = ChampTexte(*q, "LE_FACTURE");
    l.Libelle = "Ext." + ChampTexte(*q, "LE_LIB");
    l.Compte = ChampTexte(*q, "CPT_CODE");
    l.TvaCode = ChampTexte(*q, "TVA_CODE");
    l.LeGed = ChampTexte(*q, "LE_GED");
    l.EcrGed = ChampTexte(*q, "ECR_GED");
    // The swap that makes the reversal: a source line of 80 debit is kept as 80 credit.
    l.Debit = ChampMontant(*q, "LE_CRE_ORG");
    l.Credit = ChampMontant(*q, "LE_DEB_ORG");
    l.Taux = q->FieldByName("LE_TAUX").IsNull() ? 1.0 : q->FieldByName("LE_TAUX").AsFloat();
    l.DateTva = q->FieldByName("LE_DATE_TVA").IsNull() ? 0 : q->FieldByName("LE_DATE_TVA").AsDateTime();
    // The split is read only for an analytic account in a dossier with analytic levels. Otherwise
    // Sections stays empty and the posting loop adds none.
    if (analytique && CompteAnalytique(l.Compte))
      for (std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete(
               Alias, Format("SELECT * FROM ANALYTIQUE WHERE (LE_CODE = %d)", q->FieldByName("LE_CODE").AsInteger()));
           !a->Eof(); a->Next())
        l.Sections.push_back({ChampTexte(*a, "ANA_N1"), ChampTexte(*a, "ANA_N2"), ChampTexte(*a, "ANA_N3"), ChampMontant(*a, "ANA_CRE_ORG"),
                              ChampMontant(*a, "ANA_DEB_ORG")});
    lignes.push_back(std::move(l));
  }
  if (lignes.empty()) return true;

  const TDateTime date = FinExercice() + 1;
  int a = 0, m = 0, jour = 0;
  DecodeDate(date, a, m, jour);
  TLotEcritures s(AvecSimulation);
  std::string journal = lignes.front().Journal;
  if (!s.Commencer(date, journal, reference, lignes.front().EcrGed)) return false;
  for (const TLigneAExtourner& l : lignes) {
    // Lines of journals A, A, B give two entries. The finished one is validated before the next
    // begins, and both belong to the same run, so a refusal in B undoes A as well.
    if (l.Journal != journal) {
      journal = l.Journal;
      if (!s.Valider() || !s.Commencer(date, journal, reference, "")) return false;
    }
    if (s.G._AjouterLigne(static_cast<uint8_t>(jour), l.Piece, l.Facture, l.Libelle, l.Debit, l.Credit, l.Compte, l.TvaCode,
                          l.Taux, l.DateTva, 'R', Currency(), "", l.LeGed, "", false, Currency(), "", "") != eeOk)
      return false;
    // The line just added is the last one: with three lines in the entry its index is 2. Its
    // sections are attached by that index, so this must be read before another line is added.
    const int32_t indice = s.G.GetNbLignes() - 1;
    for (const TLigneAExtourner::TSection& sec : l.Sections)
      s.G.AjouterAnalytique(indice, sec.N1, sec.N2, sec.N3, "", sec.Debit, sec.Credit, false, Currency(), Currency());
  }
  // The loop validates an entry only when the journal changes, so the last one is still open here
  // and Terminer validates it.
  return s.Terminer();
}

}  // namespace kel
