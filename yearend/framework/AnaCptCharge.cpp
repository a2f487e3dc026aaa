/*
 * Pulls an assistant's charge entry lines out of the books into the work table TMP_ORI and carries
 * their ticks between that table and ORI_ANA_CPT_CHG. MAJEntrerTable must run first: it creates
 * the rows in both tables which the later calls only update. A tick then goes through
 * CocherLigneAnaCptCharge in memory, EcrireLigneAnaCptCharge into TMP_ORI and
 * EnregistrerCochesAnaCptCharge into the lasting table. CalculerTotalTmpORI takes the ticked codes
 * from whichever table applies and fetches the amounts afresh from the books.
 * AffichageNP1AnaCptCharge decides the layout for titles, entry selection and totals alike, so
 * they must all go through it.
 */
#include "yearend/framework/AnaCptCharge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Utf8.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const KELValSQL& LitAna() { return KELValSQLJet::Instance(); }
TKELDataBase& TempAna() { return DataModuleBDDCommun().DatabaseTEMP(); }

// Pieces are trimmed and blank ones dropped, so "641; 645;" gives "641" and "645", and an empty
// list gives an empty vector. No root returned is ever empty, which matters because an empty
// prefix would match every account.
std::vector<std::string> Racines(const std::string& Liste) {
  std::vector<std::string> r;
  size_t debut = 0;
  while (debut <= Liste.size()) {
    const size_t fin = Liste.find(';', debut);
    const std::string racine = Trim(Liste.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (!racine.empty()) r.push_back(racine);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return r;
}

// A plain prefix test: root "645" accepts "645100" but not "6400". An empty list accepts nothing,
// so a caller for whom no roots means no restriction has to test for that first.
bool CommenceParRacine(const std::string& Compte, const std::vector<std::string>& Liste) {
  for (const std::string& r : Liste)
    if (Compte.rfind(r, 0) == 0) return true;
  return false;
}

std::string DateCourte(TDateTime D) { return DateToStr(D); }
int Annee(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return a;
}

// Builds the date as a Jet expression from its three numbers, so 30 June 2024 becomes
// DATESERIAL(2024, 6, 30) and no day and month order has to be agreed with the SQL engine.
std::string Serial(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

// The line's date; a day beyond its month is its month's last.
TDateTime DateLigne(int Annee, int Mois, int Jour) {
  // An impossible month or year gives 0, the value LireLignesAnaCptCharge also uses for a null
  // date. This test must come before DaysInAMonth, which needs a real month. Day 31 of February
  // 2023 becomes the 28th, and day 0 becomes the 1st.
  if (Mois < 1 || Mois > 12 || Annee < 1) return 0;
  const int dernier = DaysInAMonth(Annee, Mois);
  return EncodeDate(Annee, Mois, std::clamp(Jour, 1, dernier));
}

bool TmpORIExiste() { return KELBdd::ExisteTable(TempAna(), "TMP_ORI"); }

// The line's debit minus credit in the books; false when it is gone.
bool MontantLigne(int32_t LeCode, Currency& Montant) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
  // Montant is left untouched when the line no longer exists, so the caller must look at the
  // result before adding it.
  if (q->Eof()) return false;
  Montant = q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
  return true;
}

std::string CompteLigne(int32_t LeCode) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
  // A line gone from the books gives an empty account, which matches no root in CommenceParRacine
  // and so drops out of a total restricted by roots.
  return q->Eof() ? std::string() : Trim(q->FieldByName("CPT_CODE").AsString());
}

}  // namespace

bool AffichageNP1AnaCptCharge(const std::string& RefORI) {
  static const std::set<std::string> refs{"ORI_RTXA", "ORI_RCSS", "ORI_RPEC", "ORI_RFCP", "ORI_RTVT"};
  // Both conditions are needed: another reference keeps the N-1 and N layout even when the
  // revision date falls after the exercise end.
  return refs.count(RefORI) > 0 && RevisionApresFinExercice();
}

TColonnesAnaCptCharge RenvoitDatesColonnes(const std::string& RefORI) {
  TColonnesAnaCptCharge c;
  const TDateTime r = DateRevision();
  const std::string R = DateCourte(r);
  // The layout turns on civil years: that of the revision date against those in which the exercise
  // ends and starts.
  const int yR = Annee(r), yF = Annee(FinExercice()), yD = Annee(DebutExercice());
  const bool np1 = AffichageNP1AnaCptCharge(RefORI);
  // Revision after the exercise end but in the same civil year: with an end in June 2024 and a
  // revision in September 2024, N runs from 01/01/2024 to the revision date and N+1 is reduced to
  // the single day 01/01/2025. Grille[0] stays empty in both N+1 cases.
  if (yR == yF && np1) {
    c.TitreN = Format("01/01/%d au %s", yR, R);
    c.TitreNp1 = Format("01/01/%d au 01/01/%d", yF + 1, yF + 1);
    c.DateN = R;
    c.DateNp1 = Format("01/01/%d", yF + 1);
    c.Grille[1] = c.DateN;
    c.Grille[2] = c.DateNp1;
    c.GrisNp1 = false;
  } else if (yR == yF) {
    c.TitreN_1 = Format("01/01/%d au 31/12/%d", yR - 1, yR - 1);
    c.TitreN = Format("01/01/%d au %s", yR, R);
    c.DateN_1 = Format("31/12/%d", yR - 1);
    c.DateN = R;
    c.Grille[0] = c.DateN_1;
    c.Grille[1] = c.DateN;
    // Column N-1 is shown only if the exercise began in an earlier civil year. An exercise from
    // July 2023 to June 2024 revised in 2024 shows it; one starting in January 2024 does not,
    // though its titles are filled in all the same.
    c.AffColN_1 = yR != yD;
  } else if (yR < yF) {
    // Revision in a civil year before the one of the exercise end: for an exercise ending in 2024
    // revised in December 2023, N-1 covers 2023 up to the revision date and N is only the day
    // 01/01/2024.
    c.TitreN_1 = Format("01/01/%d au %s", yR, R);
    c.TitreN = Format("01/01/%d au 01/01/%d", yF, yF);
    c.DateN_1 = R;
    c.DateN = Format("01/01/%d", yF);
    c.Grille[0] = c.DateN_1;
    c.Grille[1] = c.DateN;
    c.CSS_N = false;
    c.Gris = false;
    c.AffColN_1 = true;
  } else if (np1) {
    // Revision in a later civil year than the exercise end: revised in March 2025, N is the whole
    // of 2024 and N+1 runs from 01/01/2025 to the revision date. Without the N+1 layout no branch
    // applies, and the titles and dates go back empty.
    c.TitreN = Format("01/01/%d au 31/12/%d", yR - 1, yR - 1);
    c.TitreNp1 = Format("01/01/%d au %s", yR, R);
    c.DateN = Format("31/12/%d", yR - 1);
    c.DateNp1 = R;
    c.Grille[1] = c.DateN;
    c.Grille[2] = c.DateNp1;
  }
  return c;
}

void CocherLigneAnaCptCharge(TLigneAnaCptCharge& Ligne, TColonneAnaCptCharge Colonne, const std::string& CodeEta) {
  // The order of these addresses must follow the values of TColonneAnaCptCharge, since Colonne is
  // used directly as the index.
  bool* cases[3] = {&Ligne.N_1, &Ligne.N, &Ligne.NP1};
  // The new state has to be read before the loop clears the three ticks; read after it, a second
  // click on a ticked column would tick it again instead of clearing it.
  const bool nouvelle = !*cases[Colonne];
  for (bool* c : cases) *c = false;
  *cases[Colonne] = nouvelle;
  // An empty CodeEta means the assistant keeps no such code, and AutreInfo is then left as it was.
  if (!CodeEta.empty()) Ligne.AutreInfo = nouvelle ? CodeEta : std::string();
}

void MAJEntrerTable(const std::string& RefORI, const std::string& ListeRacines) {
  const bool np1 = AffichageNP1AnaCptCharge(RefORI);
  // The books hold the date as year, month and day columns, so the comparison is built inside the
  // SQL. The floor further down drops any time of day from the exercise end before adding one day.
  const std::string date = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";
  const std::string condition =
      np1 ? Format("((%s >= %s) AND (%s <= %s) AND (ECR_REF NOT LIKE \"SIMU_*\"))", date,
                   Serial(std::floor(FinExercice()) + 1), date, Serial(DateRevision()))
          : Format("(%s <= %s)", date, Serial(DateRevision()));

  // The table is dropped and built anew, so unsaved ticks of the previous rebuild are lost,
  // whichever assistant made it. TMP_ORI serves one assistant at a time.
  KELBdd::DetruireTableTemp(TempAna(), "TMP_ORI");
  KELBdd::ExecuterSQL(TempAna(),
                      "CREATE TABLE TMP_ORI (TMP_LE_CODE LONG, TMP_COMPTE TEXT (13), TMP_DATE_ECR DATE, TMP_PIECE TEXT (16), "
                      "TMP_LIB TEXT (50), TMP_DEBIT DOUBLE, TMP_CREDIT DOUBLE, TMP_CODE_ORI TEXT (32), TMP_N_1 BIT, TMP_N BIT, "
                      "TMP_NP1 BIT, TMP_AUT_INF TEXT(4))");
  // One row per entry line is a rule the rest relies on: EcrireLigneAnaCptCharge finds its row by
  // TMP_LE_CODE alone.
  KELBdd::ExecuterSQL(TempAna(), "CREATE INDEX PrimaryKey ON TMP_ORI (TMP_LE_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(TempAna(), "CREATE INDEX SecondKey ON TMP_ORI (TMP_COMPTE)");
  DataModuleBDDCommun().RafraichirDBTemp();

  struct TCoches {
    bool N_1 = false, N = false, NP1 = false, RevNP1 = false;
    std::string Autre;
  };
  // The kept rows are read before the loop below, which inserts and updates in the same table.
  // This picture of the earlier state then tells new lines from known ones and, at the end, shows
  // which rows have lost their line.
  std::map<int32_t, TCoches> existants;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT ORC_LE_CODE, ORC_N_1, ORC_N, ORC_NP1, ORC_AUTRE_INFO, ORC_REV_NP1 FROM ORI_ANA_CPT_CHG "
                         "WHERE ORC_CODE_ORI = " + LitAna().Texte(RefORI));
    for (; !q->Eof(); q->Next()) {
      TCoches c;
      c.N_1 = q->FieldByName("ORC_N_1").AsBoolean();
      c.N = q->FieldByName("ORC_N").AsBoolean();
      c.NP1 = q->FieldByName("ORC_NP1").AsBoolean();
      c.RevNP1 = q->FieldByName("ORC_REV_NP1").AsBoolean();
      c.Autre = q->FieldByName("ORC_AUTRE_INFO").AsString();
      existants[q->FieldByName("ORC_LE_CODE").AsInteger()] = c;
    }
  }

  // Remembers the lines met under all roots. If no root is given it stays empty, and the closing
  // loop then deletes every kept row of this assistant in the current layout.
  std::set<int32_t> trouvees;
  for (const std::string& racine : Racines(ListeRacines)) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT CPT_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, "
               "LE_CRE_PIV, ECRITURE.ECR_CODE, LE_CODE, ECR_REF FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE "
               "= LIGNE_ECRITURE.ECR_CODE WHERE (CPT_CODE LIKE %s) AND (ECR_REF <> %s) AND %s ORDER BY ECR_ANNEE, ECR_MOIS, "
               "LE_JOUR",
               LitAna().Texte(racine + "*"), LitAna().Texte(RefORI), condition));
    for (; !q->Eof(); q->Next()) {
      const int32_t le = q->FieldByName("LE_CODE").AsInteger();
      // Roots may overlap: with "64;645" a line on account 645100 comes back from both queries.
      // The second time it is skipped, as it would break the primary key of TMP_ORI.
      if (!trouvees.insert(le).second) continue;
      TCoches coches;
      const auto it = existants.find(le);
      if (it == existants.end()) {
        // The row is created without ticks, matching the default TCoches written to TMP_ORI, so
        // that EnregistrerCochesAnaCptCharge has a row to update later.
        KELBdd::ExecuterSQL("DB_D_REVISION",
                            Format("INSERT INTO ORI_ANA_CPT_CHG (ORC_LE_CODE, ORC_CODE_ORI, ORC_REV_NP1) VALUES (%d, %s, %s)", le,
                                   LitAna().Texte(RefORI), LitAna().Booleen(np1)));
      } else {
        coches = it->second;
        // A line known from the other layout moves to the current one with its ticks. Without this
        // the total taken from the kept ticks, which filters on ORC_REV_NP1, would pass over it.
        if (coches.RevNP1 != np1)
          KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE ORI_ANA_CPT_CHG SET ORC_REV_NP1 = %s WHERE ORC_LE_CODE = %d "
                                                      "AND ORC_CODE_ORI = %s",
                                                      LitAna().Booleen(np1), le, LitAna().Texte(RefORI)));
      }
      // Texts are cut to the widths declared for TMP_ORI: 16 for the piece, 50 for the label and 4
      // for the other information.
      KELBdd::ExecuterSQL(
          TempAna(),
          Format("INSERT INTO TMP_ORI (TMP_LE_CODE, TMP_COMPTE, TMP_DATE_ECR, TMP_PIECE, TMP_LIB, TMP_DEBIT, TMP_CREDIT, "
                 "TMP_CODE_ORI, TMP_N_1, TMP_N, TMP_NP1, TMP_AUT_INF) VALUES (%d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
                 le, LitAna().Texte(Trim(q->FieldByName("CPT_CODE").AsString())),
                 LitAna().LaDate(DateLigne(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                           q->FieldByName("LE_JOUR").AsInteger())),
                 LitAna().Texte(utf8::Debut(q->FieldByName("LE_PIECE").AsString(), 16)),
                 LitAna().Texte(utf8::Debut(q->FieldByName("LE_LIB").AsString(), 50)),
                 LitAna().Reel(q->FieldByName("LE_DEB_PIV").AsFloat()), LitAna().Reel(q->FieldByName("LE_CRE_PIV").AsFloat()),
                 LitAna().Texte(RefORI), LitAna().Booleen(coches.N_1), LitAna().Booleen(coches.N),
                 LitAna().Booleen(coches.NP1), LitAna().Texte(utf8::Debut(Trim(coches.Autre), 4))));
    }
  }
  // The ticks of the lines gone, in this layout only.
  for (const auto& [le, c] : existants)
    if (c.RevNP1 == np1 && trouvees.count(le) == 0)
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM ORI_ANA_CPT_CHG WHERE ORC_LE_CODE = %d AND ORC_CODE_ORI = %s",
                                                  le, LitAna().Texte(RefORI)));
}

std::vector<TLigneAnaCptCharge> LireLignesAnaCptCharge() {
  std::vector<TLigneAnaCptCharge> r;
  // The table exists only after a rebuild, and querying it before then would fail; the caller gets
  // an empty list instead.
  if (!TmpORIExiste()) return r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      TempAna(), "SELECT * FROM TMP_ORI ORDER BY TMP_COMPTE, TMP_DATE_ECR, TMP_LE_CODE");
  for (; !q->Eof(); q->Next()) {
    TLigneAnaCptCharge l;
    l.LeCode = q->FieldByName("TMP_LE_CODE").AsInteger();
    l.Compte = Trim(q->FieldByName("TMP_COMPTE").AsString());
    l.Date = q->FieldByName("TMP_DATE_ECR").IsNull() ? 0 : q->FieldByName("TMP_DATE_ECR").AsDateTime();
    l.Piece = q->FieldByName("TMP_PIECE").AsString();
    l.Libelle = q->FieldByName("TMP_LIB").AsString();
    l.Debit = q->FieldByName("TMP_DEBIT").AsFloat();
    l.Credit = q->FieldByName("TMP_CREDIT").AsFloat();
    l.CodeORI = q->FieldByName("TMP_CODE_ORI").AsString();
    l.N_1 = q->FieldByName("TMP_N_1").AsBoolean();
    l.N = q->FieldByName("TMP_N").AsBoolean();
    l.NP1 = q->FieldByName("TMP_NP1").AsBoolean();
    l.AutreInfo = Trim(q->FieldByName("TMP_AUT_INF").AsString());
    r.push_back(std::move(l));
  }
  return r;
}

void EcrireLigneAnaCptCharge(const TLigneAnaCptCharge& Ligne) {
  KELBdd::ExecuterSQL(TempAna(), Format("UPDATE TMP_ORI SET TMP_N_1 = %s, TMP_N = %s, TMP_NP1 = %s, TMP_AUT_INF = %s "
                                        "WHERE TMP_LE_CODE = %d",
                                        LitAna().Booleen(Ligne.N_1), LitAna().Booleen(Ligne.N), LitAna().Booleen(Ligne.NP1),
                                        LitAna().Texte(utf8::Debut(Ligne.AutreInfo, 4)), Ligne.LeCode));
}

void EnregistrerCochesAnaCptCharge(const std::string& RefORI) {
  // Every line of TMP_ORI is written under RefORI without a look at TMP_CODE_ORI, so the last
  // rebuild must have been for this same RefORI. Only an UPDATE is issued: a line with no row in
  // ORI_ANA_CPT_CHG is not added.
  for (const TLigneAnaCptCharge& l : LireLignesAnaCptCharge())
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("UPDATE ORI_ANA_CPT_CHG SET ORC_N_1 = %s, ORC_N = %s, ORC_NP1 = %s, ORC_AUTRE_INFO = %s "
                               "WHERE ORC_LE_CODE = %d AND ORC_CODE_ORI = %s",
                               LitAna().Booleen(l.N_1), LitAna().Booleen(l.N), LitAna().Booleen(l.NP1),
                               LitAna().Texte(l.AutreInfo), l.LeCode, LitAna().Texte(RefORI)));
}

Currency CalculerTotalTmpORI(const std::string& RefORI, const std::string& Colonne, const std::string& AutreInfo,
                             const std::string& Racines_) {
  // Serves both as the list of accepted columns and as the translation to the lasting table.
  // Colonne goes into the SQL as a bare name, so an unknown one is refused before any query.
  static const std::map<std::string, std::string> colonnes{{"TMP_N_1", "ORC_N_1"}, {"TMP_N", "ORC_N"}, {"TMP_NP1", "ORC_NP1"}};
  const auto col = colonnes.find(Colonne);
  if (col == colonnes.end()) throw EGestion(Format("Colonne de total inconnue : %s !", Colonne));
  const std::vector<std::string> racines = Racines(Racines_);
  Currency total;
  // It is not enough that TMP_ORI exists, since it may hold another assistant's lines. When it
  // does hold this one's, ticks not yet saved to ORI_ANA_CPT_CHG already count.
  const bool tmp = TmpORIExiste() && KELBdd::ExisteClause(TempAna(), "TMP_ORI", "WHERE TMP_CODE_ORI = " + LitAna().Texte(RefORI));
  if (tmp) {
    std::string clauseRacines;
    // Roots "641" and "645" give two LIKE tests joined by OR. The outer brackets added afterwards
    // keep that OR from escaping the conditions on reference and column.
    for (const std::string& r : racines)
      clauseRacines += (clauseRacines.empty() ? "" : " OR ") + std::string("(TMP_COMPTE LIKE ") + LitAna().Texte(r + "*") + ")";
    if (!clauseRacines.empty()) clauseRacines = " AND (" + clauseRacines + ")";
    const std::string clauseAutre = AutreInfo.empty() ? "" : " AND (TMP_AUT_INF = " + LitAna().Texte(AutreInfo) + ")";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        TempAna(), Format("SELECT TMP_LE_CODE FROM TMP_ORI WHERE ((TMP_CODE_ORI = %s) AND (%s = True)%s%s)",
                          LitAna().Texte(RefORI), Colonne, clauseAutre, clauseRacines));
    for (; !q->Eof(); q->Next()) {
      Currency m;
      // A line debited 500 and credited 120 adds 380, and one only credited 200 takes 200 off.
      if (MontantLigne(q->FieldByName("TMP_LE_CODE").AsInteger(), m)) total += m;
    }
    return total;
  }
  // No rebuild for this assistant in the process: the ticks kept.
  const std::string clauseAutre = AutreInfo.empty() ? "" : " AND (ORC_AUTRE_INFO = " + LitAna().Texte(AutreInfo) + ")";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT ORC_LE_CODE FROM ORI_ANA_CPT_CHG WHERE (ORC_CODE_ORI = %s) AND (%s = True) AND "
                              "(ORC_REV_NP1 = %s)%s",
                              LitAna().Texte(RefORI), col->second, LitAna().Booleen(AffichageNP1AnaCptCharge(RefORI)),
                              clauseAutre));
  for (; !q->Eof(); q->Next()) {
    const int32_t le = q->FieldByName("ORC_LE_CODE").AsInteger();
    // ORI_ANA_CPT_CHG holds no account, so the roots cannot be tested in its query. The account of
    // each line is read from the books, and only when roots were given.
    if (!racines.empty() && !CommenceParRacine(CompteLigne(le), racines)) continue;
    Currency m;
    if (MontantLigne(le, m)) total += m;
  }
  return total;
}

}  // namespace kel
