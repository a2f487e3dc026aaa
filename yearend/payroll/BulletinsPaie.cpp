// Payslip lines extraction and payroll element tokens (see BulletinsPaie.h).
#include "yearend/payroll/BulletinsPaie.h"

#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/InfosVariables.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"

namespace kel {

namespace {

// Text and boolean literals of the statements built here are written through this one Jet
// instance; amounts go through the static KELValSQL::Double instead.
const KELValSQL& TexteSQL() { return KELValSQLJet::Instance(); }

// Each declaration carries its own leading comma, so the result is placed straight after a column
// that has none: "LB_MT_" gives ", LB_MT_1 DOUBLE" up to ", LB_MT_10 DOUBLE".
std::string Montants(const char* Prefixe) {
  std::string texte;
  for (int n = 1; n <= 10; ++n) texte += Format(", %s%d DOUBLE", Prefixe, n);
  return texte;
}

// The kind of a copied column, for its literal.
enum class TGenreColonne { Texte, Entier, Reel, Booleen };

// The kind comes from the column's name, not from the field's own type. The comparison is
// case-sensitive, so the name must already be in upper case. A name not known here counts as text,
// so a numeric or boolean column added to Requete must also be added here or its value is written
// as a text literal.
TGenreColonne GenreDe(const std::string& Colonne) {
  if (Colonne.rfind("LB_MT_", 0) == 0 || Colonne.rfind("S_LB_MT_", 0) == 0) return TGenreColonne::Reel;
  if (Colonne == "LB_CRDS" || Colonne == "LB_FORF_SOC") return TGenreColonne::Booleen;
  static const char* const Entiers[] = {"MILLESIME", "BUL_CODE", "BUL_PERIODE", "ACT_CODE", "BUL_GRP",
                                        "BUL_REG",   "RUB_CODE", "LB_CODE"};
  for (const char* e : Entiers)
    if (Colonne == e) return TGenreColonne::Entier;
  return TGenreColonne::Texte;
}

// The null test comes before the kind, so a missing amount stays NULL in the table instead of
// turning into 0 or an empty text.
std::string Litteral(const TField& F, TGenreColonne Genre) {
  if (F.IsNull()) return "NULL";
  switch (Genre) {
    case TGenreColonne::Entier: return std::to_string(F.AsInteger());
    case TGenreColonne::Reel: return KELValSQL::Double(F.AsFloat());
    case TGenreColonne::Booleen: return TexteSQL().Booleen(F.AsBoolean());
    case TGenreColonne::Texte: break;
  }
  return TexteSQL().Texte(F.AsString());
}

// The source rows into the table: each column under its name ("S_LB_MT_" read as "LB_MT_"), each amount
// also as its "LB_ORG_MT_" copy.
void CopierBulletins(TKELQuery& Source, const std::string& NomTable, int32_t Millesime,
                     const TFonctionFiltreBulletin& Filtre) {
  TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  for (; !Source.Eof(); Source.Next()) {
    // An empty filter keeps the row. The filter receives the query that drives this loop, so it
    // must read the current row without moving the query.
    if (Filtre && !Filtre(Millesime, Source)) continue;
    std::string colonnes, valeurs;
    for (int i = 0; i < Source.FieldCount(); ++i) {
      const TField& f = *Source.Fields()[i];
      std::string nom = UpperCase(f.FieldName());
      const TGenreColonne genre = GenreDe(nom);
      // The grouped modes name their sums "S_LB_MT_n"; dropping the first two characters turns
      // "S_LB_MT_3" into "LB_MT_3", so detailed and summed rows land in the same columns.
      if (nom.rfind("S_LB_MT_", 0) == 0) nom = nom.substr(2);
      const std::string valeur = Litteral(f, genre);
      colonnes += (colonnes.empty() ? "" : ", ") + nom;
      valeurs += (valeurs.empty() ? "" : ", ") + valeur;
      // This test needs the name after the renaming above, so that sums get their copy too. With
      // "LB_MT_3" the six-character prefix goes and "3" remains, giving "LB_ORG_MT_3" the same
      // literal; the two columns therefore start out equal.
      if (nom.rfind("LB_MT_", 0) == 0) {
        colonnes += ", LB_ORG_MT_" + nom.substr(6);
        valeurs += ", " + valeur;
      }
    }
    // The column list follows the query, so every column that Requete selects must exist under
    // that name in the layout of PreparerTableBulletins. TMP_IDX is left to its counter, and
    // GROUPE and REGROUPEMENT are not filled here.
    KELBdd::ExecuterSQL(*temp, "INSERT INTO " + NomTable + " (" + colonnes + ") VALUES (" + valeurs + ")");
  }
}

// The statement of one year and its periods; the caller's condition is placed as it is (it may hold "%").
std::string Requete(int32_t Mode, const std::string& Condition, int32_t Annee, int32_t P1, int32_t P2) {
  // The WHERE clause always holds the two period tests, which is why the caller's condition can be
  // appended directly as long as it begins with " AND ".
  const std::string jointure = Format(" FROM (ACTIVITE INNER JOIN BULLETIN ON ACTIVITE.ACT_CODE = BULLETIN.ACT_CODE) INNER "
                                      "JOIN LIGNE_BULLETIN ON BULLETIN.BUL_CODE = LIGNE_BULLETIN.BUL_CODE WHERE (BUL_PERIODE "
                                      ">= %d) AND (BUL_PERIODE <= %d)",
                                      P1, P2);
  // The year is a constant of the statement, as each base is queried for one year; this is what
  // tells the years apart once their rows share one table.
  const std::string millesime = Format("SELECT %d AS MILLESIME, ", Annee);
  if (Mode == 0) {
    std::string montants;
    for (int n = 1; n <= 10; ++n) montants += Format(", LB_MT_%d", n);
    return millesime + "BUL_MONNAIE, BULLETIN.BUL_CODE, BUL_PERIODE, ACTIVITE.ACT_CODE, BUL_GRP, BUL_REG, "
           "RUB_CODE, LB_CODE, LIGNE_BULLETIN.SAL_CODE, LIGNE_BULLETIN.ETA_CODE, LIGNE_BULLETIN.PP_CODE, LB_LIB, "
           "LB_LIB_MEMO, LB_CRDS, LB_FORF_SOC" +
           montants + ", LB_ID_PAS" + jointure + Condition;
  }
  // The same list serves as selected columns and as GROUP BY, which keeps the two in step as SQL
  // requires. BUL_CODE, BUL_PERIODE and LB_CODE are not in it, so a table filled in a grouped mode
  // has no period on its rows.
  std::string groupes = "ACTIVITE.ACT_CODE, BUL_MONNAIE, RUB_CODE, LB_LIB, LIGNE_BULLETIN.SAL_CODE, "
                        "LIGNE_BULLETIN.ETA_CODE, LIGNE_BULLETIN.PP_CODE, BUL_GRP, BUL_REG, LB_ID_PAS";
  // In mode 2 amounts 2 and 5 separate the rows instead of being added: two otherwise equal lines
  // with LB_MT_2 at 5 and 7 stay two rows, where mode 1 gives one row with 12. The loop below must
  // skip the same two numbers.
  if (Mode == 2) groupes += ", LB_MT_2, LB_MT_5";
  std::string sommes;
  for (int n = 1; n <= 10; ++n)
    if (Mode != 2 || (n != 2 && n != 5)) sommes += Format(", SUM(LB_MT_%d) AS S_LB_MT_%d", n, n);
  return millesime + groupes + sommes + jointure + Condition + " GROUP BY " + groupes;
}

}  // namespace

void PreparerTableBulletins(const std::string& NomTable) {
  DataModuleBDDCommun().RafraichirDBTemp();
  // Refuses a name that is not a temporary table's; a table that is not there is no error.
  KELBdd::DetruireTableTemp("DB_TEMP", NomTable);
  TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  // TMP_IDX numbers the rows as they are inserted and is the only key, so identical payslip lines
  // can coexist.
  KELBdd::ExecuterSQL(*temp, "CREATE TABLE " + NomTable +
                                 " (TMP_IDX COUNTER, BUL_MONNAIE CHAR(1), BUL_CODE INTEGER, BUL_PERIODE BYTE, ACT_CODE "
                                 "INTEGER" +
                                 Montants("LB_MT_") +
                                 ", BUL_GRP INTEGER, BUL_REG INTEGER, RUB_CODE INTEGER, LB_CODE INTEGER, SAL_CODE CHAR(10), "
                                 "ETA_CODE CHAR(4), PP_CODE CHAR(10), LB_LIB CHAR(50), LB_LIB_MEMO MEMO" +
                                 Montants("LB_ORG_MT_") +
                                 ", MILLESIME INTEGER, GROUPE INTEGER, REGROUPEMENT INTEGER, LB_CRDS BIT, LB_FORF_SOC BIT, "
                                 "LB_ID_PAS CHAR(18), CONSTRAINT PrimaryKey PRIMARY KEY (TMP_IDX))");
  KELBdd::ExecuterSQL(*temp, "CREATE INDEX IDX_BULLETIN ON " + NomTable + " (ACT_CODE, MILLESIME, BUL_PERIODE, RUB_CODE)");
  DataModuleBDDCommun().RafraichirDBTemp();
}

// The range is first cut to the open year, then one condition is built for all years, and each
// year's query adds its rows to NomTable. Without Recreer the table must already exist with the
// layout of PreparerTableBulletins, and its rows are kept.
void CreerTableBulletins(const std::string& NomTable, int32_t PeriodeDeb, int32_t MillesimeDeb, int32_t PeriodeFin,
                         int32_t MillesimeFin, char Monnaie, const std::string& EtaDeb, const std::string& EtaFin,
                         const std::string& SalDeb, const std::string& SalFin, int32_t Mode, bool Recreer,
                         const TFonctionFiltreBulletin& FonctionFiltre, int32_t ActCode, int32_t ActGrp, int32_t ActReg,
                         const std::string& FiltreSQL) {
  (void)Monnaie;
  const int32_t n = MillesimePaie();
  // This test precedes the creation of the table, so a refused call leaves an existing NomTable as
  // it was.
  if (MillesimeDeb > n) {
    if (Recreer) throw EGestion("Impossible de récupérer des bulletins au-delà du millésime en cours !");
    return;
  }
  // With 2024 open, an end at period 3 of 2025 becomes period 12 of 2024. The period has to move
  // with the year, or the open year would be cut at period 3.
  if (MillesimeFin > n) {
    MillesimeFin = n;
    PeriodeFin = 12;
  }
  if (Recreer) PreparerTableBulletins(NomTable);

  std::vector<std::string> conditions;
  // A single activity is selected by its code alone; the establishment and employee bounds are
  // then ignored.
  if (ActCode != 0) {
    conditions.push_back(Format("(BULLETIN.ACT_CODE = %d)", ActCode));
  } else {
    // The columns are those of the payslip lines: the activity has its own establishment and employee.
    if (!EtaDeb.empty() || !EtaFin.empty()) conditions.push_back(FiltreEtablissements(EtaDeb, EtaFin, "LIGNE_BULLETIN"));
    if (!SalDeb.empty() || !SalFin.empty())
      conditions.push_back(Format("(LIGNE_BULLETIN.SAL_CODE >= %s) AND (LIGNE_BULLETIN.SAL_CODE <= %s)",
                                  TexteSQL().Texte(SalDeb), TexteSQL().Texte(SalFin)));
  }
  // The value for "any" is -1 here, not 0 as for ActCode, so 0 remains a group or grouping that
  // can be asked for.
  if (ActGrp != -1) conditions.push_back(Format("(ACT_GRP = %d)", ActGrp));
  if (ActReg != -1) conditions.push_back(Format("(ACT_REG = %d)", ActReg));
  std::string condition;
  for (const std::string& c : conditions) condition += " AND " + c;
  const std::string filtre = Trim(FiltreSQL);
  // The caller's filter may start with its own "AND" in either case: "RUB_CODE = 7003" and "and
  // RUB_CODE = 7003" both end up joined by a single one.
  if (!filtre.empty()) condition += (UpperCase(filtre.substr(0, 3)) == "AND" ? " " : " AND ") + filtre;

  for (int32_t annee = MillesimeDeb; annee <= MillesimeFin; ++annee) {
    // Only the two end years are partial. From period 10 of 2022 to period 3 of 2024 the loop
    // reads 10 to 12, then 1 to 12, then 1 to 3; when both ends are in one year, both bounds apply
    // to it.
    const int32_t p1 = annee == MillesimeDeb ? PeriodeDeb : 1;
    const int32_t p2 = annee == MillesimeFin ? PeriodeFin : 12;
    TDataModuleBDDPaie& paie = DataModuleBDDPaie();
    // Years are read oldest first, so a start more than four years back raises on the first pass,
    // before any row is copied but after Recreer has emptied the table.
    if (annee != n && (n - annee < 1 || n - annee > 4))
      throw EGestion(Format("Base de données \"DB_D_PAIE_NM%d\" inconnue !", n - annee));
    TKELDataBase& base = annee == n ? paie.DatabaseD_PAIE() : paie.ObtenirDataBaseNM(n - annee);
    if (!base.Connected()) continue;
    auto source = KELBdd::CreerRequete(base, Requete(Mode, condition, annee, p1, p2));
    CopierBulletins(*source, NomTable, annee, FonctionFiltre);
  }
}

void CreerTableBulletinsSalaries(const std::string& NomTable, int32_t PeriodeDeb, int32_t MillesimeDeb,
                                 int32_t PeriodeFin, int32_t MillesimeFin, char Monnaie, const std::string& EtaDeb,
                                 const std::string& EtaFin, const std::string& SalDeb, const std::string& SalFin,
                                 bool Recreer) {
  CreerTableBulletins(NomTable, PeriodeDeb, MillesimeDeb, PeriodeFin, MillesimeFin, Monnaie, EtaDeb, EtaFin, SalDeb,
                      SalFin, 0, Recreer);
}

// ---- Tokens -----------------------------------------------------------------------------------------------

namespace {

// A null amount counts as zero, so the sums need no test of their own.
Currency Montant(TMemTable& T, int32_t N) {
  const TField& f = T.FieldByName("LB_MT_" + std::to_string(N));
  return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
}

// Positions on the first row of the activity (every row with -1); false when it has none.
bool DebutActivite(TMemTable& T, int32_t ActCode) {
  T.First();
  if (ActCode == -1) return !T.Eof();
  while (!T.Eof() && T.FieldByName("ACT_CODE").AsInteger() != ActCode) T.Next();
  return !T.Eof();
}
// Reading stops at the first row of another activity, so the rows of one activity must follow each
// other; any that came later would not be counted. With -1 only the end of the table stops it.
bool FinActivite(TMemTable& T, int32_t ActCode) {
  return T.Eof() || (ActCode != -1 && T.FieldByName("ACT_CODE").AsInteger() != ActCode);
}

// "[...]" at Position: its content, Position moved past it.
std::string Crochets(const std::string& Texte, size_t& Position) {
  // The search starts at Position, so successive calls read successive groups: on "@SOMME[1][A=1]"
  // the first call from 0 returns "1" and leaves 9, the second returns "A=1" and leaves 14.
  const size_t ouvre = Texte.find('[', Position);
  const size_t ferme = ouvre == std::string::npos ? std::string::npos : Texte.find(']', ouvre);
  if (ferme == std::string::npos) throw EConvertError(Format("'%s' n'est pas une formule de paie correcte", Texte));
  Position = ferme + 1;
  return Texte.substr(ouvre + 1, ferme - ouvre - 1);
}

// A period value: a period of the open year, or YYYYMM when Long.
void LirePeriode(const std::string& Valeur, bool Long, int32_t& Annee, int32_t& Periode) {
  const std::string v = Trim(Valeur);
  if (Long) {
    // "202403" gives year 2024 and period 3.
    Annee = StrToInt(v.substr(0, 4));
    Periode = StrToInt(v.substr(4, 2));
  } else {
    Annee = MillesimePaie();
    Periode = StrToInt(v);
  }
}

Currency ValeurFonction(TMemTable& T, const std::string& Formule, int32_t ActCode) {
  size_t position = Formule.find('[');
  const std::string nom = UpperCase(Trim(Formule.substr(0, position)));
  // Back to the start, so that the first call to Crochets finds the amount number and the second
  // the families.
  position = 0;
  const int32_t n = StrToInt(Crochets(Formule, position));
  const std::string familles = Crochets(Formule, position);
  // The name is checked before any row is read, so an unknown function raises even when the
  // activity has no rows.
  if (nom != "@SOMME" && nom != "@PREMIERMTTANNUEL" && nom != "@PREMIERMTTMENSUEL" && nom != "@PREMIERMTTNONNUL")
    throw EGestion(Format("Erreur de syntaxe \"%s\" !", nom));
  Currency resultat;
  if (!DebutActivite(T, ActCode)) return resultat;
  TModuleInfosVariables& infos = ModuleInfosVariables();
  int32_t rubriqueLue = 0, premiere = 0;
  bool lue = false, dedans = false;
  for (; !FinActivite(T, ActCode); T.Next()) {
    const int32_t rubrique = T.FieldByName("RUB_CODE").AsInteger();
    // Whether a rubric belongs to the families is asked once per run of equal rubrics, which the
    // row order makes long. The flag lue forces the question on the first row, even if its rubric
    // is 0.
    if (!lue || rubrique != rubriqueLue) {
      dedans = infos.RubriqueEstDansFamilles(rubrique, familles);
      rubriqueLue = rubrique;
      lue = true;
    }
    if (!dedans) continue;
    const Currency m = Montant(T, n);
    if (nom == "@SOMME") {
      resultat += m;
    } else if (nom == "@PREMIERMTTANNUEL") {
      // The first row of the families decides, even when its amount is zero.
      return m;
    } else if (nom == "@PREMIERMTTMENSUEL") {
      // Adds the rows of the first matching rubric only: rubrics 100, 100 and 200 with amounts 5,
      // 6 and 9 give 11. Rows outside the families were skipped above and do not end the sum.
      if (premiere != 0 && rubrique != premiere) break;
      premiere = rubrique;
      resultat += m;
    } else {
      // Amounts 0, 0 and 7 give 7; if none differs from zero the result is zero.
      resultat = m;
      if (m != Currency()) break;
    }
  }
  return resultat;
}

Currency ValeurChamp(TMemTable& T, const std::string& Formule, int32_t ActCode) {
  const size_t ouvre = Formule.find('[');
  if (ouvre == std::string::npos) throw EConvertError(Format("'%s' n'est pas une formule de paie correcte", Formule));
  std::string numero = Formule.substr(0, ouvre);
  // "F7[7003]" leaves "7", the number of the amount column to add up.
  std::erase_if(numero, [](char c) { return c == 'F' || c == 'f'; });
  const int32_t n = StrToInt(Trim(numero));
  size_t position = 0;
  const std::string contenu = Crochets(Formule, position);
  const size_t virgule = contenu.find(',');
  const std::string rubriques = contenu.substr(0, virgule);
  const size_t deuxPoints = rubriques.find(':');
  const int32_t premiere = StrToInt(Trim(rubriques.substr(0, deuxPoints)));
  // Without a colon the range is the single rubric; "7003:7010" takes both ends and all rubrics
  // between.
  const int32_t derniere = deuxPoints == std::string::npos ? premiere : StrToInt(Trim(rubriques.substr(deuxPoints + 1)));
  bool periodes = false;
  TDateTime debut = 0, fin = 0;
  if (virgule != std::string::npos) {
    periodes = true;
    const std::string bornes = contenu.substr(virgule + 1);
    const size_t arobase = bornes.find('@');
    const std::string de = bornes.substr(0, arobase), a = arobase == std::string::npos ? de : bornes.substr(arobase + 1);
    int32_t anneeDe = 0, periodeDe = 0, anneeA = 0, periodeA = 0;
    // Each bound chooses its form separately: the first is YYYYMM when its value exceeds 12, the
    // second when it has more than two characters. "202311@3" thus runs from November 2023 to
    // period 3 of the open year.
    LirePeriode(de, StrToInt(Trim(de)) > 12, anneeDe, periodeDe);
    LirePeriode(a, Trim(a).size() > 2, anneeA, periodeA);
    const bool decale = PaieDecaleeEnCours(false);
    // Only the first day of the starting period and the last day of the ending one are kept; the
    // other two dates are discarded.
    TDateTime inutile = 0;
    DatesPeriode(periodeDe, anneeDe, decale, debut, inutile);
    DatesPeriode(periodeA, anneeA, decale, inutile, fin);
  }
  Currency resultat;
  if (!DebutActivite(T, ActCode)) return resultat;
  const bool decale = PaieDecaleeEnCours(false);
  for (; !FinActivite(T, ActCode); T.Next()) {
    const int32_t rubrique = T.FieldByName("RUB_CODE").AsInteger();
    // The loop goes on past the last rubric instead of stopping, because with every activity
    // requested the rubrics start again at the next one.
    if (rubrique < premiere || rubrique > derniere) continue;
    if (periodes) {
      TDateTime d = 0, f = 0;
      // The row's dates are computed with the same shifted-pay setting as the bounds, and its
      // whole period must lie within them. This needs BUL_PERIODE, which the extraction fills in
      // mode 0 only.
      DatesPeriode(T.FieldByName("BUL_PERIODE").AsInteger(), T.FieldByName("MILLESIME").AsInteger(), decale, d, f);
      if (d < debut || f > fin) continue;
    }
    resultat += Montant(T, n);
  }
  return resultat;
}

}  // namespace

Currency ValeurFormulePaie(TMemTable& Table, const std::string& Formule, int32_t ActCode) {
  const std::string f = Trim(Formule);
  // An empty formula goes on to ValeurChamp, which finds no bracket and raises EConvertError.
  if (!f.empty() && f[0] == '@') return ValeurFonction(Table, f, ActCode);
  return ValeurChamp(Table, f, ActCode);
}

void ConvertirMontantsRubrique(int32_t RubCode, std::array<Currency, 10>& Montants, char Monnaie) {
  const int32_t rubrique = RubCode == 9951 ? 9950 : RubCode;
  TModuleInfosVariables& infos = ModuleInfosVariables();
  // The firm's rubric has its lines in the firm's base; a delivered one in the rubric cache.
  std::vector<TLigneLue> lignes;
  // Both sources are brought to the same row type, so the search for the conversion line below
  // does not depend on where the rubric is defined.
  if (infos.EstRubriquePerso(rubrique)) {
    for (auto q = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT LR_OPE, LR_R1, LR_R2, LR_R3 FROM LIGNE_RUBRIQUE WHERE "
                                                           "RUB_CODE = %d",
                                                           rubrique));
         !q->Eof(); q->Next()) {
      TLigneLue l;
      for (const char* c : {"LR_OPE", "LR_R1", "LR_R2", "LR_R3"})
        l[c] = TValeurLue{q->FieldByName(c).IsNull(), q->FieldByName(c).AsString()};
      lignes.push_back(std::move(l));
    }
  } else {
    lignes = infos.LignesRubrique(rubrique);
  }
  // A missing column or a text that is no number reads as 0, which flags no amount.
  const auto entier = [](const TLigneLue& L, const char* Colonne) {
    const auto it = L.find(Colonne);
    int32_t v = 0;
    return it != L.end() && TryStrToInt(Trim(it->second.Texte), v) ? v : 0;
  };
  for (const TLigneLue& l : lignes) {
    const auto ope = l.find("LR_OPE");
    if (ope == l.end() || UpperCase(Trim(ope->second.Texte)) != "CFE") continue;
    // The zero padding keeps each digit in its place: LR_R1 = 101, LR_R2 = 10 and LR_R3 = 1 give
    // "1010100001", which converts amounts 1, 3, 5 and 10. Any digit other than "1" leaves its
    // amount alone.
    const std::string drapeaux =
        Format("%3.3d%3.3d%4.4d", entier(l, "LR_R1"), entier(l, "LR_R2"), entier(l, "LR_R3"));
    for (size_t i = 0; i < 10 && i < drapeaux.size(); ++i)
      if (drapeaux[i] == '1') Montants[i] = ConvertirMontantMonnaie(Monnaie, Montants[i]);
    // The first "CFE" line settles the matter; going on to another would convert again amounts
    // already converted.
    return;
  }
}

}  // namespace kel
