// The VAT consistency of a side (see CoherenceTVA.h).
#include "vat/controls/CoherenceTVA.h"

#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "vat/controls/OutilsControleTVA.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

using controletva::DateSql;
using controletva::Lit;
using controletva::Mt;
using controletva::Txt;


// A PARAM_TVA account: the dossier's, else the firm's padded to the dossier's length.
std::string CompteParametre(const std::string& Colonne) {
  // A settings table without a row reads as an empty string, just like a blank column, so either
  // case sends the lookup on to the firm's settings.
  const auto lire = [&Colonne](const char* Alias) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT " + Colonne + " FROM PARAM_TVA");
    q->First();
    return q->Eof() ? std::string() : Txt(*q->Fields()[0]);
  };
  const std::string dossier = lire("DB_D_REVISION");
  if (!dossier.empty()) return dossier;
  const std::string cabinet = lire("DB_C_REVISION");
  return cabinet.empty() ? cabinet : CompleterZerosCompte(cabinet);
}

}  // namespace

// Compares the VAT expected from the bases in TMP_HT with the VAT booked in TMP_TVA, then sets the
// expected total against the movement of the ledger accounts. Both temporary tables are only read
// here, so they must already hold the period's rows. EviterEcrInv narrows the bases and their
// theoretical VAT alone; the booked amounts are read without that filter.
TCoherenceTVA CalculerCoherenceTVA(bool Deductible, bool EviterEcrInv) {
  TCoherenceTVA c;
  const TDateTime fin = DateRevision();
  const bool apres = RevisionApresFinExercice();
  // Once the revision date is past the year end, the period starts with the following year, and
  // the opening balance further down switches its method on the same flag.
  const TDateTime debut = apres ? DebutExerciceNPlus(1) : DebutExercice();
  const std::string cote = Deductible ? "D" : "C";
  // The deductible side has a single root, repeated so that the two-root conditions below serve
  // both sides.
  const std::string racine1 = Deductible ? "4456" : "4457", racine2 = Deductible ? "4456" : "4452";
  // Ledger sums are debit minus credit: collected VAT of 200 standing in credit comes out as -200
  // and is turned back to 200, while deductible VAT keeps its sign.
  const auto orienter = [Deductible](Currency M) { return Deductible ? M : Currency() - M; };

  // Intra-community VAT: the entries of the intra-community generation only.
  c.TVAIC = Deductible ? SoldeEcrituresPeriode("4456*", false, "ORI_RTVA_IC*", "", debut, fin)
                       : Currency() - SoldeEcrituresPeriode("4457*", false, "ORI_RTVA_IC*", "", debut, fin) -
                             SoldeEcrituresPeriode("4452*", false, "ORI_RTVA_IC*", "", debut, fin);

  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // Rows marked with an asterisk count on both sides. Under the equals sign it is an ordinary
  // character, not the wildcard it is in the LIKE conditions.
  const std::string sur = "((COL_DED = " + Lit(cote) + ") OR (COL_DED = \"*\"))";
  std::map<std::string, Currency> poste;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(temp, "SELECT TVA_CODE, SUM(MT) AS STVA FROM TMP_TVA WHERE " + sur + " GROUP BY TVA_CODE");
    for (q->First(); !q->Eof(); q->Next()) poste[Txt(*q->Fields()[0])] += Mt(*q->Fields()[1]);
  }
  // The code's account of the side, from the dossier's VAT codes.
  std::map<std::string, std::string> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string("SELECT TVA_CODE, ") + (Deductible ? "TVA_CPT_DEDUCTIBLE" : "TVA_CPT_COLLECTEE") + " FROM TVA");
    for (q->First(); !q->Eof(); q->Next()) comptes[Txt(*q->Fields()[0])] = Txt(*q->Fields()[1]);
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT TVA_CODE, TAUX, SUM(MT) AS SHT, SUM(TVA_THEORIQUE) AS STVA_THEORIQUE FROM TMP_HT WHERE " + sur +
                  (EviterEcrInv ? " AND (EXCLURE = FALSE)" : "") + " GROUP BY TVA_CODE, TAUX ORDER BY TVA_CODE ASC");
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneCoherenceTVA l;
      l.TVACode = Txt(*q->Fields()[0]);
      l.Taux = q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsFloat();
      l.HT = Mt(*q->Fields()[2]);
      l.TVATheorique = Mt(*q->Fields()[3]);
      if (auto p = poste.find(l.TVACode); p != poste.end()) l.TVA = p->second;
      // Positive when less VAT is booked than the base calls for: 200 expected and 180 booked give
      // 20. A code without booked VAT shows its whole theoretical amount.
      l.Difference = l.TVATheorique - l.TVA;
      if (auto p = comptes.find(l.TVACode); p != comptes.end()) l.CompteTVA = p->second;
      c.TVATheorique += l.TVATheorique;
      c.Lignes.push_back(l);
    }
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT CPT_CODE, TVA_CODE, SUM(MT) AS STVA FROM TMP_TVA WHERE " + sur +
                  " GROUP BY CPT_CODE, TVA_CODE ORDER BY TVA_CODE ASC, CPT_CODE ASC");
    for (q->First(); !q->Eof(); q->Next()) {
      c.Comptes.push_back({Txt(*q->Fields()[0]), Txt(*q->Fields()[1]), Mt(*q->Fields()[2])});
      // The booked total is summed from these rows rather than from the lines above, so VAT booked
      // under a code that has no base still counts.
      c.TVA += c.Comptes.back().Montant;
    }
  }
  c.TVADifference = c.TVATheorique - c.TVA;

  {
    int a = 0, m = 0, j = 0;
    DecodeDate(debut, a, m, j);
    // The start is moved back to the first of its month: a period opening on 15 March asks for
    // declared VAT from 1 March.
    std::unique_ptr<TMemTable> declare = ObtenirTVADeclaree(Deductible ? 2 : 1, EncodeDate(a, m, 1), fin);
    for (declare->First(); !declare->Eof(); declare->Next()) c.TVADeclaration += Mt(declare->FieldByName("CT_TVA"));
  }

  // The balances leave aside the settings' previous-deductible and carried-forward accounts.
  const std::string exclu1 = CompteParametre("TP_CPT_ANT_DED"), exclu2 = CompteParametre("TP_CPT_A_REPORTER");
  // These are exact comparisons, so a sub-account of either account stays in the balances.
  const std::string hors = "(CPT_CODE <> " + Lit(exclu1) + ") AND (CPT_CODE <> " + Lit(exclu2) + ")";
  Currency initial;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE FROM BALANCE WHERE ((CPT_CODE LIKE " + Lit(racine1 + "*") + ") OR (CPT_CODE LIKE " +
                           Lit(racine2 + "*") + ")) AND " + hors);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Txt(*q->Fields()[0]);
      // After the year end, the opening balance is rebuilt from the entries up to the closing
      // date; otherwise it is the account's balance of the previous year.
      initial += apres ? SoldeEcrituresPeriode(compte, true, "", "", 0, FinExercice()) : SoldeCompteNMoins(1, compte);
    }
  }
  c.SoldeInitial = orienter(initial);
  {
    // Journals are not filtered by nature, so opening entries dated in the period are included;
    // subtracting SoldeInitial below takes them out again.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT SUM(LIGNE_ECRITURE.LE_DEB_PIV - LIGNE_ECRITURE.LE_CRE_PIV) AS SOMME FROM (JOURNAL INNER JOIN ECRITURE ON "
        "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
        "WHERE ((LIGNE_ECRITURE.CPT_CODE LIKE " + Lit(racine1 + "*") + ") OR (LIGNE_ECRITURE.CPT_CODE LIKE " +
            Lit(racine2 + "*") + ")) AND (LIGNE_ECRITURE.CPT_CODE <> " + Lit(exclu1) + ") AND (LIGNE_ECRITURE.CPT_CODE <> " +
            Lit(exclu2) + ") AND (LIGNE_ECRITURE.CPT_CODE NOT LIKE \"44578*\") AND (DATESERIAL(ECRITURE.ECR_ANNEE, "
            "ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " + DateSql(debut) + " AND " + DateSql(fin) + ")");
    q->First();
    c.SoldeFinal = orienter(q->Eof() ? Currency() : Mt(*q->Fields()[0]));
  }

  c.ComptesPartages = CompteTVAPartage(Deductible ? 2 : 1);
  c.LibelleTotal = Deductible ? "Total TVA déductible comptabilisée" : "Total TVA collectée comptabilisée";
  c.SommeTVATheorique = c.TVATheorique;
  c.SommeTVA = c.TVA + c.TVAIC;
  // TVAIC is already inside SommeTVA and is added back, so it cancels out: 1000 expected, 950
  // booked and 40 intra-community give 1000 - 990 + 40 = 50, the same as TVADifference.
  c.SommeDiff = c.SommeTVATheorique - c.SommeTVA + c.TVAIC;
  // Declared VAT is added back to the closing balance and the opening balance removed: 300 + 900 -
  // 200 gives 1000 for the period. With 1050 expected, Ecart is 50.
  c.TotalTVACompta = c.SoldeFinal + c.TVADeclaration - c.SoldeInitial;
  c.Ecart = c.SommeTVATheorique - c.TotalTVACompta;
  return c;
}

}  // namespace kel
