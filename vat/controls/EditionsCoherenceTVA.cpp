// The layout of the VAT consistency print and of the pre-tax recap (see EditionsCoherenceTVA.h).
#include "vat/controls/EditionsCoherenceTVA.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conversions.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "data/memtable/MemTable.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/controls/OutilsControleTVA.h"

namespace kel {

// Builds the key that ties an amount to its print column, for example "A=20" for code A at 20.
// ListeTVA is filled and searched with this same text, so a change of format must stay in this one
// place; two rates that give the same text share a column.
std::string TexteCoupleTVA(const std::string& TVACode, double Taux) {
  return TVACode + "=" + CurrToStr(Currency::DepuisDouble(Taux));
}

// Keeps one line per kind, account, code and rate: adding 100 then 50 under the same key leaves a
// single line of 150. The primary key of TMP_CCTVA relies on this merging. Rates are compared
// exactly, which suits values read from the same stored column.
void AjouterMontantCCTVA(std::vector<TMontantCCTVA>& Lignes, const std::string& Code, const std::string& CptCode,
                         const std::string& TVACode, double Taux, Currency Montant) {
  for (TMontantCCTVA& l : Lignes)
    if (l.Code == Code && l.CptCode == CptCode && l.TVACode == TVACode && l.Taux == Taux) {
      l.Montant += Montant;
      return;
    }
  Lignes.push_back({Code, CptCode, TVACode, Taux, Montant});
}

// Turns one line per code and rate into one row per kind and account, with an amount column for
// each pair of ListeTVA. For an account with 100 in the first pair, 50 in the second and 150 under
// "TOTAL", the row gets columns 100 and 50 and a total of 150.
std::vector<TLigneCCTVAE> EtalerCCTVAE(const std::vector<TMontantCCTVA>& Lignes, const std::vector<std::string>& ListeTVA,
                                       int MaxCol, bool PourListeEditions) {
  // The input is sorted again in a copy, because the order in which a row's amounts arrive decides
  // its final code and rate, and which S or Z amount goes into the total.
  std::vector<TMontantCCTVA> triees = Lignes;
  std::sort(triees.begin(), triees.end(), [](const TMontantCCTVA& a, const TMontantCCTVA& b) {
    if (a.Code != b.Code) return a.Code < b.Code;
    if (a.CptCode != b.CptCode) return a.CptCode < b.CptCode;
    if (a.TVACode != b.TVACode) return a.TVACode < b.TVACode;
    return a.Taux < b.Taux;
  });
  std::vector<TLigneCCTVAE> r;
  for (const TMontantCCTVA& m : triees) {
    const auto it = std::find(ListeTVA.begin(), ListeTVA.end(), TexteCoupleTVA(m.TVACode, m.Taux));
    // "TOTAL" lines are not in ListeTVA, so they get -1 and feed the total column. Any other pair
    // missing from the list would end up there too, which is why the balances are filtered by
    // DansListe before they come here.
    const int position = it == ListeTVA.end() ? -1 : static_cast<int>(it - ListeTVA.begin());
    // Positions start at zero: with MaxCol at 10, positions 0 to 10 are accepted, hence the 11
    // codes announced by the message.
    if (position > MaxCol) {
      if (PourListeEditions) break;
      throw EGestion("L'édition ne peut afficher plus de " + std::to_string(MaxCol + 1) +
                      " codes TVA !\r\n\r\nVeuillez redéfinir la plage des codes TVA.");
    }
    auto ligne = std::find_if(r.begin(), r.end(),
                              [&m](const TLigneCCTVAE& l) { return l.Code == m.Code && l.CptCode == m.CptCode; });
    // Remembered before the row is added, since the total rule for balances further down needs to
    // know whether this is the account's first amount.
    const bool nouvelle = ligne == r.end();
    if (nouvelle) {
      r.push_back({m.Code, m.CptCode, m.TVACode, m.Taux, Currency(), {}, {}, false});
      // push_back may move the rows in memory, so the iterator is taken again.
      ligne = r.end() - 1;
    }
    if (position < 0) {
      ligne->Total += m.Montant;
      ligne->TotalRempli = true;
    } else {
      ligne->Colonnes[static_cast<size_t>(position)] += m.Montant;
      ligne->Remplies[static_cast<size_t>(position)] = true;
      // Balances have no "TOTAL" line, and an account shared by several codes arrives once per
      // code with the same balance. Only the first one feeds the total: a balance of 300 under two
      // codes shows 300 in both columns and 300, not 600, in the total.
      if (nouvelle && (m.Code == "S" || m.Code == "Z")) {
        ligne->Total += m.Montant;
        ligne->TotalRempli = true;
      }
    }
    // The row ends with the code and rate of the last amount it received; they do not describe its
    // columns.
    ligne->TVACode = m.TVACode;
    ligne->Taux = m.Taux;
  }
  std::sort(r.begin(), r.end(), [](const TLigneCCTVAE& a, const TLigneCCTVAE& b) {
    return a.Code != b.Code ? a.Code < b.Code : a.CptCode < b.CptCode;
  });
  return r;
}

// Spreads the pre-tax bases by account and code, then applies each code's rate to its column
// total. Codes and Taux go together by index. Bases is taken by value, so sorting it leaves the
// caller's list as it was.
TRecapHT CalculerRecapHT(std::vector<TBaseHT> Bases, const std::vector<std::string>& Codes,
                         const std::vector<double>& Taux) {
  TRecapHT r;
  // At most 12 codes get a column.
  const size_t colonnes = std::min<size_t>(Codes.size(), 12);
  // The lines are built by comparing with the last one only, so the bases of an account must
  // follow each other; unsorted, an account would come out on several lines.
  std::sort(Bases.begin(), Bases.end(), [](const TBaseHT& a, const TBaseHT& b) { return a.CptCode < b.CptCode; });
  for (const TBaseHT& b : Bases) {
    const auto it = std::find(Codes.begin(), Codes.begin() + static_cast<std::ptrdiff_t>(colonnes), b.TVACode);
    // A base whose code has no column is left out of the line, the column totals and the grand
    // total alike, and an account with only such bases has no line.
    if (it == Codes.begin() + static_cast<std::ptrdiff_t>(colonnes)) continue;
    const size_t i = static_cast<size_t>(it - Codes.begin());
    if (r.Lignes.empty() || r.Lignes.back().CptCode != b.CptCode) r.Lignes.push_back({b.CptCode, {}, Currency()});
    r.Lignes.back().Colonnes[i] += b.MT;
    r.Lignes.back().Total += b.MT;
    r.TotalColonnes[i] += b.MT;
    r.Total += b.MT;
  }
  for (size_t i = 0; i < colonnes; ++i) {
    // A code without a rate in the list counts as 0 %, so its theoretical VAT is zero.
    const double t = i < Taux.size() ? Taux[i] : 0.0;
    // Rounded to four decimals on the column total, not per account: a base of 12.34 at 2.1 %
    // gives 0.25914, kept as 0.2591.
    r.TVATheorique[i] = std::round(r.TotalColonnes[i].EnDouble() * t / 100.0 * 10000.0) / 10000.0;
    r.TotalTVATheorique += r.TVATheorique[i];
  }
  return r;
}

// Fills ListeTVA, whose order fixes the print columns, and returns the amounts behind them: "A"
// lines per account when Detail is set, then "B" lines for the total base and the theoretical VAT.
// The CptCode of a "B" line holds the printed label instead of an account.
std::vector<TMontantCCTVA> ChargerBasesCoherenceTVA(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin,
                                                    bool Detail, bool EviterEcrInv, int MaxCol,
                                                    std::vector<std::string>& ListeTVA) {
  using controletva::Lit;
  using controletva::Mt;
  using controletva::Txt;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The code range is inclusive at both ends. Rows marked "*" are taken whichever side is asked
  // for, so they count in the deductible and in the collected print.
  const std::string ou = " WHERE (TVA_CODE >= " + Lit(CodeDeb) + ") AND (TVA_CODE <= " + Lit(CodeFin) +
                         ") AND ((COL_DED = " + Lit(Deductible ? "D" : "C") + ") OR (COL_DED = \"*\"))" +
                         (EviterEcrInv ? " AND (EXCLURE = FALSE)" : "");
  ListeTVA.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT DISTINCT TVA_CODE, TAUX FROM TMP_HT" + ou);
    for (q->First(); !q->Eof(); q->Next())
      ListeTVA.push_back(TexteCoupleTVA(Txt(*q->Fields()[0]), q->Fields()[1]->IsNull() ? 0 : q->Fields()[1]->AsFloat()));
  }
  // The order is that of the text, not of the rate, so "A=10" comes before "A=5". Sorting is also
  // what lets unique work, and duplicates can occur despite DISTINCT: a null rate and a zero rate
  // of one code give the same text.
  std::sort(ListeTVA.begin(), ListeTVA.end());
  ListeTVA.erase(std::unique(ListeTVA.begin(), ListeTVA.end()), ListeTVA.end());
  const std::string base = "Total base ventilée par taux de TVA";
  const std::string theorique = std::string("TVA théorique ") + (Deductible ? "déductible" : "collectée");
  std::vector<TMontantCCTVA> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      temp, "SELECT CPT_CODE, TVA_CODE, TAUX, SUM(MT) AS SMT FROM TMP_HT" + ou +
                " GROUP BY CPT_CODE, TVA_CODE, TAUX ORDER BY CPT_CODE, TVA_CODE, TAUX");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string cpt = Txt(*q->Fields()[0]), code = Txt(*q->Fields()[1]);
    const double taux = q->Fields()[2]->IsNull() ? 0 : q->Fields()[2]->AsFloat();
    const Currency mt = Mt(*q->Fields()[3]);
    if (Detail) {
      AjouterMontantCCTVA(r, "A", cpt, code, taux, mt);
      // Each amount is added a second time under "TOTAL", the pseudo code that EtalerCCTVAE sends
      // to the total column.
      AjouterMontantCCTVA(r, "A", cpt, "TOTAL", 0, mt);
    }
    AjouterMontantCCTVA(r, "B", base, code, taux, mt);
    AjouterMontantCCTVA(r, "B", base, "TOTAL", 0, mt);
    const auto it = std::find(ListeTVA.begin(), ListeTVA.end(), TexteCoupleTVA(code, taux));
    // Theoretical VAT is computed only for pairs that have a column, positions 0 to MaxCol, while
    // the base lines above take every pair.
    if (it != ListeTVA.end() && it - ListeTVA.begin() <= MaxCol) {
      // Rounded for each account and rate before being added; the same rounded amount goes to the
      // column and to the total, so the two agree.
      const Currency tva = KELFormater::ArrondiMonnetaire(mt.EnDouble() * taux / 100.0);
      AjouterMontantCCTVA(r, "B", theorique, code, taux, tva);
      AjouterMontantCCTVA(r, "B", theorique, "TOTAL", 0, tva);
    }
  }
  return r;
}

namespace {

using controletva::DateSql;
using controletva::Lit;
using controletva::Mt;
using controletva::Txt;

// A null rate reads as zero, as in ChargerBasesCoherenceTVA; the pair texts would not match
// otherwise.
double Taux(const TField& F) { return F.IsNull() ? 0 : F.AsFloat(); }

std::string FiltreCodes(const std::string& Colonne, const std::string& CodeDeb, const std::string& CodeFin) {
  return "(" + Colonne + " >= " + Lit(CodeDeb) + ") AND (" + Colonne + " <= " + Lit(CodeFin) + ")";
}

bool DansListe(const std::vector<std::string>& ListeTVA, const std::string& Couple) {
  return std::find(ListeTVA.begin(), ListeTVA.end(), Couple) != ListeTVA.end();
}

}  // namespace

// The period starts with the exercise that contains the revision: when the revision falls after
// the exercise end, it starts at the following exercise. With calendar-year exercises and a
// revision on 31 March of the next year, it runs from 1 January to 31 March.
void PeriodeControleTVA(TDateTime& Debut, TDateTime& Fin) {
  Fin = DateRevision();
  Debut = RevisionApresFinExercice() ? DebutExerciceNPlus(1) : DebutExercice();
}

void CreerBalanceControleTVA() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The table of an earlier run is dropped first, since its period may have been another one.
  KELBdd::DetruireTableTemp(temp, "TMP_BAL_CTRL_TVA");
  TCreationTableBalArc creation;
  creation.SetFourchettes({TFourchette{"1", "999999999999"}, TFourchette{"", ""}, TFourchette{"", ""}});
  TPeriodes periodes{};
  // Only the first period is set, and its balance is what AjouterSoldesCoherenceTVA reads as
  // SOLDE_PER0.
  PeriodeControleTVA(periodes[0].Deb, periodes[0].Fin);
  creation.SetPeriodes(periodes);
  creation.NomTable = "TMP_BAL_CTRL_TVA";
  creation.MonnaieBal = MonnaieDossier();
  creation.GestionSansAttente = true;
  creation.Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Adds the closing balances ("S") and the opening amounts ("Z") of the side's VAT accounts.
// CreerBalanceControleTVA must have run before, and ListeTVA must already be filled, since pairs
// absent from it are skipped.
void AjouterSoldesCoherenceTVA(std::vector<TMontantCCTVA>& Lignes, bool Deductible, const std::string& CodeDeb,
                               const std::string& CodeFin, const std::vector<std::string>& ListeTVA) {
  const std::string colonne = Deductible ? "TVA_CPT_DEDUCTIBLE" : "TVA_CPT_COLLECTEE";
  // Amounts are debit minus credit, so the collected side is reversed to show credits as positive:
  // a credit of 200 is -200, shown as 200.
  const auto orienter = [Deductible](Currency M) { return Deductible ? M : Currency() - M; };
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // Closing balances.
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT COMPTE.CPT_CODE, TVA.TVA_CODE, TVA.TVA_TAUX FROM (COMPTE INNER JOIN TVA ON COMPTE.CPT_CODE = TVA." +
                           colonne + ") INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE " +
                           FiltreCodes("TVA.TVA_CODE", CodeDeb, CodeFin) + " ORDER BY TVA.TVA_CODE, COMPTE.CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Txt(*q->Fields()[0]), code = Txt(*q->Fields()[1]);
      const double taux = Taux(*q->Fields()[2]);
      if (!DansListe(ListeTVA, TexteCoupleTVA(code, taux))) continue;
      std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete(
          temp, "SELECT SOLDE_PER0 FROM TMP_BAL_CTRL_TVA WHERE (CPT_CATEG = \"G\") AND (CPT_CODE = " + Lit(compte) + ")");
      b->First();
      // An account without a line in the balance table adds nothing, not even a zero line.
      if (b->Eof()) continue;
      AjouterMontantCCTVA(Lignes, "S", compte, code, taux, orienter(Mt(*b->Fields()[0])));
    }
  }
  // Opening amounts: the opening journals, or the simulated carry-forward after the exercise end.
  TDateTime debut = 0, fin = 0;
  // The same period as the balance table, so that closing minus opening gives the movement of that
  // period.
  PeriodeControleTVA(debut, fin);
  const std::string ouverture = RevisionApresFinExercice()
                                    ? "((JOURNAL.JNL_NATURE = 0) OR (ECRITURE.ECR_REF LIKE \"SIMU_*\"))"
                                    : "(JOURNAL.JNL_NATURE = 0)";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_ECRITURE.CPT_CODE, TVA.TVA_CODE, TVA.TVA_TAUX, LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV "
      "FROM ((JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) INNER JOIN TVA ON LIGNE_ECRITURE.CPT_CODE = TVA." + colonne +
          " WHERE " + FiltreCodes("TVA.TVA_CODE", CodeDeb, CodeFin) + " AND " + ouverture +
          " AND (DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " + DateSql(debut) +
          " AND " + DateSql(fin) + ") ORDER BY TVA.TVA_CODE, LIGNE_ECRITURE.CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = Txt(*q->Fields()[0]), code = Txt(*q->Fields()[1]);
    const double taux = Taux(*q->Fields()[2]);
    if (!DansListe(ListeTVA, TexteCoupleTVA(code, taux))) continue;
    // Several entries on one account add up: debits of 500 and 100 with a credit of 50 make 550 on
    // the deductible side and -550 on the collected one.
    AjouterMontantCCTVA(Lignes, "Z", compte, code, taux, orienter(Mt(*q->Fields()[3]) - Mt(*q->Fields()[4])));
  }
}

namespace {

// Uses the same Currency conversion as TexteCoupleTVA, so a rate written to the table and read
// back still finds its column.
std::string ValeurSql(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }

// The amounts by kind, account, code and rate written into TMP_CCTVA, and read back in the spreading's order.
std::vector<TMontantCCTVA> EcrireTMP_CCTVA(const std::vector<TMontantCCTVA>& Lignes) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The insert needs amounts already merged by key and a table just recreated, because kind,
  // account, code and rate form the primary key. Texts are cut to the column widths, 50 and 16.
  for (const TMontantCCTVA& l : Lignes)
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_CCTVA (CCTVA_CODE, CPT_CODE, TVA_CODE, TAUX, CCTVA_MONTANT) VALUES (" + Lit(l.Code) + ", " +
                                  Lit(l.CptCode.substr(0, 50)) + ", " + Lit(l.TVACode.substr(0, 16)) + ", " + ValeurSql(l.Taux) + ", " +
                                  KELValSQL::Monnaie(l.Montant) + ")");
  std::vector<TMontantCCTVA> lues;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      temp, "SELECT CCTVA_CODE, CPT_CODE, TVA_CODE, TAUX, CCTVA_MONTANT FROM TMP_CCTVA ORDER BY CCTVA_CODE, CPT_CODE, TVA_CODE");
  for (q->First(); !q->Eof(); q->Next())
    lues.push_back({Txt(*q->Fields()[0]), Txt(*q->Fields()[1]), Txt(*q->Fields()[2]), Taux(*q->Fields()[3]), Mt(*q->Fields()[4])});
  return lues;
}

// The spread rows written into TMP_CCTVAE (a column that received nothing left NULL), and read back in key order.
std::vector<TLigneCCTVAE> EcrireTMP_CCTVAE(const std::vector<TLigneCCTVAE>& Lignes) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  std::string colonnes;
  // The 11 columns match the CREATE TABLE in ChargerCoherenceTVA and its MaxCol of 10; the three
  // must change together.
  for (int i = 0; i < 11; ++i) colonnes += Format(", CCTVAE_MONTANT_%d", i);
  for (const TLigneCCTVAE& l : Lignes) {
    std::string valeurs = l.TotalRempli ? KELValSQL::Monnaie(l.Total) : std::string("NULL");
    // NULL keeps a column that received nothing apart from one whose amounts add up to zero, and
    // the reading below rebuilds Remplies from it.
    for (size_t i = 0; i < 11; ++i) valeurs += ", " + (l.Remplies[i] ? KELValSQL::Monnaie(l.Colonnes[i]) : std::string("NULL"));
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_CCTVAE (CCTVAE_CODE, CPT_CODE, TVA_CODE, TAUX, CCTVAE_MONTANT_TOTAL" + colonnes + ") VALUES (" +
                                  Lit(l.Code) + ", " + Lit(l.CptCode.substr(0, 50)) + ", " + Lit(l.TVACode.substr(0, 16)) + ", " +
                                  ValeurSql(l.Taux) + ", " + valeurs + ")");
  }
  std::vector<TLigneCCTVAE> lues;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      temp, "SELECT CCTVAE_CODE, CPT_CODE, TVA_CODE, TAUX, CCTVAE_MONTANT_TOTAL" + colonnes + " FROM TMP_CCTVAE ORDER BY CCTVAE_CODE, CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneCCTVAE l{Txt(*q->Fields()[0]), Txt(*q->Fields()[1]), Txt(*q->Fields()[2]), Taux(*q->Fields()[3]), Mt(*q->Fields()[4]), {}, {},
                   !q->Fields()[4]->IsNull()};
    for (size_t i = 0; i < 11; ++i) {
      // The five fields before the amount columns are kind, account, code, rate and total, hence
      // the offset.
      const TField& f = *q->Fields()[i + 5];
      l.Remplies[i] = !f.IsNull();
      l.Colonnes[i] = Mt(f);
    }
    lues.push_back(std::move(l));
  }
  return lues;
}

}  // namespace

// Runs the whole chain: amounts are gathered, stored in TMP_CCTVA, read back, spread by
// EtalerCCTVAE, then stored in TMP_CCTVAE and returned as read. Both tables are recreated at each
// call, so they hold the last print only.
TChargementCoherenceTVA ChargerCoherenceTVA(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin,
                                            bool Detail, bool EviterEcrInv, bool PourListeEditions) {
  constexpr int MaxCol = 10;
  RecreerTableTemp("DB_TEMP", "TMP_CCTVA",
                   "CREATE TABLE TMP_CCTVA (CCTVA_CODE TEXT (1), CPT_CODE TEXT (50), TVA_CODE TEXT (16), TAUX DOUBLE, CCTVA_MONTANT DOUBLE);"
                   "CREATE INDEX PrimaryKey ON TMP_CCTVA (CCTVA_CODE, CPT_CODE, TVA_CODE, TAUX) WITH PRIMARY");
  std::string colonnes;
  for (int i = 0; i <= 10; ++i) colonnes += Format(", CCTVAE_MONTANT_%d DOUBLE", i);
  RecreerTableTemp("DB_TEMP", "TMP_CCTVAE",
                   "CREATE TABLE TMP_CCTVAE (CCTVAE_CODE TEXT (1), CPT_CODE TEXT (50), TVA_CODE TEXT (16), TAUX DOUBLE, "
                   "CCTVAE_MONTANT_TOTAL DOUBLE" + colonnes + ");CREATE INDEX PrimaryKey ON TMP_CCTVAE (CCTVAE_CODE, CPT_CODE) WITH PRIMARY");
  TChargementCoherenceTVA r;
  // The bases come first because this call fills r.ListeTVA, which then decides the balances to
  // keep.
  std::vector<TMontantCCTVA> bases = ChargerBasesCoherenceTVA(Deductible, CodeDeb, CodeFin, Detail, EviterEcrInv, MaxCol, r.ListeTVA);
  // Must precede AjouterSoldesCoherenceTVA, which reads the table created here.
  CreerBalanceControleTVA();
  std::vector<TMontantCCTVA> lignes;
  AjouterSoldesCoherenceTVA(lignes, Deductible, CodeDeb, CodeFin, r.ListeTVA);
  for (const TMontantCCTVA& b : bases) AjouterMontantCCTVA(lignes, b.Code, b.CptCode, b.TVACode, b.Taux, b.Montant);
  r.Lignes = EcrireTMP_CCTVAE(EtalerCCTVAE(EcrireTMP_CCTVA(lignes), r.ListeTVA, MaxCol, PourListeEditions));
  return r;
}

// Compares, column by column, the theoretical VAT with what returns and accounts show. Lignes must
// be the rows of ChargerCoherenceTVA for the same side and codes, since their columns are matched
// by index alone.
TColonnesCoherenceTVA CalculerColonnesCoherenceTVA(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin,
                                                   bool EviterEcrInv, const std::vector<TLigneCCTVAE>& Lignes) {
  TColonnesCoherenceTVA c;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  const std::string ou = " WHERE " + FiltreCodes("TVA_CODE", CodeDeb, CodeFin) + " AND ((COL_DED = " +
                         Lit(Deductible ? "D" : "C") + ") OR (COL_DED = \"*\"))" +
                         (EviterEcrInv ? " AND (JNL_NATURE <> 5)" : "");
  std::vector<std::pair<std::string, double>> couples;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT DISTINCT TVA_CODE, TAUX FROM TMP_HT" + ou);
    for (q->First(); !q->Eof(); q->Next()) couples.emplace_back(Txt(*q->Fields()[0]), Taux(*q->Fields()[1]));
  }
  // Sorted by the same text as ListeTVA, so that index i means the same pair here and in Lignes.
  std::sort(couples.begin(), couples.end(), [](const auto& a, const auto& b) {
    return TexteCoupleTVA(a.first, a.second) < TexteCoupleTVA(b.first, b.second);
  });
  couples.erase(std::unique(couples.begin(), couples.end()), couples.end());
  // Pairs beyond the eleventh have no column; position gives -1 for them and their amounts are
  // passed over.
  const size_t n = std::min<size_t>(couples.size(), 11);
  for (size_t i = 0; i < n; ++i) {
    c.Codes.push_back(couples[i].first);
    c.Taux.push_back(KELFormater::Nombre(static_cast<long double>(couples[i].second), ktcMonnetaire) + " %");
  }
  const auto position = [&couples, n](const std::string& Code, double T) {
    for (size_t i = 0; i < n; ++i)
      if (couples[i].first == Code && couples[i].second == T) return static_cast<int>(i);
    return -1;
  };
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(temp, "SELECT TVA_CODE, TAUX, SUM(MT) AS SMT FROM TMP_HT" + ou + " GROUP BY TVA_CODE, TAUX");
    for (q->First(); !q->Eof(); q->Next()) {
      const double t = Taux(*q->Fields()[1]);
      const int i = position(Txt(*q->Fields()[0]), t);
      // Here the rate is applied to the base summed over all accounts and rounded once, whereas
      // the printed theoretical line adds amounts rounded per account; the two can differ
      // slightly.
      if (i >= 0) c.Theorique[static_cast<size_t>(i)] = KELFormater::ArrondiMonnetaire(Mt(*q->Fields()[2]).EnDouble() * t / 100.0);
    }
  }
  {
    const TDateTime fin = DateRevision();
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExerciceDeDate(fin), a, m, j);
    // The returns are read from the first day of the month in which the exercise starts, so an
    // exercise opening on the 15th still takes that whole month.
    std::unique_ptr<TMemTable> declare = ObtenirTVADeclaree(Deductible ? 2 : 1, EncodeDate(a, m, 1), fin);
    for (declare->First(); !declare->Eof(); declare->Next()) {
      const int i = position(Trim(declare->FieldByName("CT_TVA_CODE").AsString()), declare->FieldByName("CT_TVA_TAUX").AsFloat());
      if (i >= 0) c.Declaree[static_cast<size_t>(i)] += Mt(declare->FieldByName("CT_TVA"));
    }
  }
  for (const TLigneCCTVAE& l : Lignes)
    for (size_t i = 0; i < 11; ++i) {
      // Only the balance rows count here; base rows are ignored, and a column that received
      // nothing adds zero.
      if (l.Code == "S") c.Solde[i] += l.Colonnes[i];
      if (l.Code == "Z") c.ANouveau[i] += l.Colonnes[i];
    }
  for (size_t i = 0; i < 11; ++i) {
    // VAT posted over the period, rebuilt from what was declared and the change in the accounts.
    // With 900 declared, a closing balance of 150 and an opening one of 100, it is 950; against a
    // theoretical VAT of 960, the difference is 10.
    c.Cloture[i] = c.Declaree[i] + c.Solde[i] - c.ANouveau[i];
    c.Difference[i] = c.Theorique[i] - c.Cloture[i];
    c.TotalDeclaree += c.Declaree[i];
    c.TotalCloture += c.Cloture[i];
    c.TotalDifference += c.Difference[i];
  }
  // The comment is kept per side and per exercise, so a deductible print made after the exercise
  // end uses TP_COM_COH_TVA_DED_NP1.
  c.ColonneCommentaire = std::string(Deductible ? "TP_COM_COH_TVA_DED" : "TP_COM_COH_TVA_COL") +
                         (RevisionApresFinExercice() ? "_NP1" : "");
  c.Commentaire = CommentaireParamTVA(c.ColonneCommentaire);
  return c;
}

// Prepares the three lists CalculerRecapHT expects. There is no option for inventory entries here:
// they stay in the bases.
TBasesRecapHT ChargerBasesRecapHT(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin) {
  TBasesRecapHT r;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  const std::string ou = " WHERE " + FiltreCodes("TVA_CODE", CodeDeb, CodeFin) + " AND ((COL_DED = " +
                         Lit(Deductible ? "D" : "C") + ") OR (COL_DED = \"*\"))";
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT CPT_CODE, TVA_CODE, ECR_CODE, MT, TVA_THEORIQUE, ERREUR FROM TMP_HT" + ou +
                  " GROUP BY CPT_CODE, TVA_CODE, ECR_CODE, MT, TVA_THEORIQUE, ERREUR");
    for (q->First(); !q->Eof(); q->Next()) r.Bases.push_back({Txt(*q->Fields()[0]), Txt(*q->Fields()[1]), Mt(*q->Fields()[3])});
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT DISTINCT TVA_CODE FROM TMP_HT" + ou + " ORDER BY TVA_CODE");
    for (q->First(); !q->Eof(); q->Next()) r.Codes.push_back(Txt(*q->Fields()[0]));
  }
  // The rate of a code at its code's place (a later rate of the same code replaces it).
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(temp, "SELECT DISTINCT TVA_CODE, TAUX FROM TMP_HT" + ou + " ORDER BY TVA_CODE, TAUX");
  for (q->First(); !q->Eof(); q->Next()) {
    const auto it = std::find(r.Codes.begin(), r.Codes.end(), Txt(*q->Fields()[0]));
    const size_t i = static_cast<size_t>(it - r.Codes.begin());
    // The list grows up to the code's index, which keeps Taux aligned with Codes. Rates arrive in
    // ascending order, so a code found at 5.5 and at 20 ends with 20.
    if (r.Taux.size() <= i) r.Taux.resize(i + 1);
    r.Taux[i] = Taux(*q->Fields()[1]);
  }
  return r;
}

}  // namespace kel
