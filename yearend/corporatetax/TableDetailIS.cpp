// The grouping detail table behind a corporate-tax box (see TableDetailIS.h).
#include "yearend/corporatetax/TableDetailIS.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_GenerationED.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/LignesIS.h"

namespace kel {

namespace {

const KELValSQL& Val() { return KELValSQLJet::Instance(); }
TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// NULL and 0 stay distinct right into the table, because the totals take MT_SAISIE whenever it is
// not NULL: with N = 500, an entered 0 makes the line count 0, while NULL leaves it at 500.
std::string Montant(const TField& F) { return F.IsNull() ? "NULL" : Val().Monnaie(F.AsCurrency()); }
// The blank marker becomes NULL here; written as a figure it would be summed like a real amount.
std::string Montant(Currency M) { return M == MontantNonRenseigne ? "NULL" : Val().Monnaie(M); }
std::string Texte(const TField& F) { return F.IsNull() ? "NULL" : Val().Texte(F.AsString()); }

// The groupings whose extra-accounting value is a computed amount of the box's lines.
bool ValeurCalculee(const std::string& Code, const std::string& Ref) {
  // The value of a code accepted here goes to column N, where TotalCalculeDetail sums it and an
  // entered amount can still override it; for the other codes it goes to MT_SAISIE.
  if (Code == "BIC_2058A_WE_CB" || Code == "BIC_2058A_WE_ICC" || Code == "BIC_2058A_WE_IMMO" || Code == "BIC_2058A_WF_CB")
    return true;
  // These three count as computed for box 316 only; under another Ref the same codes give an
  // entered amount.
  return Ref == "316" && (Code == "BIC_2058A_WB" || Code == "BIC_2058A_WC" || Code == "BIC_2058A_WD");
}

}  // namespace

// Executer has to run before the ALTER TABLE statements, which widen the table it fills, and the
// inner block ends the generator's life before that change of structure. The added columns start
// out NULL, so a line counts for its N until a stored line is merged into it.
void GenererTableRegroupements(const std::string& NomTable, const std::vector<std::string>& Codes, TGenerationES& GenES) {
  {
    TGenerationED ed(NomTable);
    // An account belonging to two of the groupings must come out once, or its amount would enter
    // the totals twice.
    ed.ComptesEnDouble = false;
    ed.SetGenerationES(&GenES);
    for (const std::string& c : Codes) ed.FListeRegroup.push_back("2;;" + c);
    ed.Executer();
  }
  // The generator's label column is narrower than a statement line's (IS_LIB): a line's label is kept whole in
  // LIBELLE_IS beside it, so that a stored label merged into the table, and written back from it, loses nothing.
  for (const char* s : {"ALTER TABLE %s ADD LIBELLE_IS TEXT(128)", "ALTER TABLE %s ADD MT_SAISIE DOUBLE", "ALTER TABLE %s ADD IS_CODE_EC TEXT(16)",
                        "ALTER TABLE %s ADD IS_REF TEXT(3)", "ALTER TABLE %s ADD IS_TX_XA INTEGER",
                        "CREATE INDEX SecondKey ON %s (COMPTE)"})
    KELBdd::ExecuterSQL(Temp(), Format(s, NomTable));
  DataModuleBDDCommun().RafraichirDBTemp();
}

void GenererTableRegroupement(const std::string& NomTable, const std::string& Code, TGenerationES& GenES) {
  GenererTableRegroupements(NomTable, {Code}, GenES);
}

void ChargerLignesImpotSocieteIntervalle(const std::string& RefDe, const std::string& RefA, const std::string& Etat,
                                         const std::string& NomTable) {
  // Read once before the loop and advanced only for inserted lines: after a last number of 37, the
  // first two insertions get 1037 and 2037, however many overrides come between them.
  int32_t numero = DernierNumeroDetail(NomTable);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT IS_REF, IS_ETAT, IS_CPT, IS_LIB, IS_MT_SAIS, IS_CODE_EC, IS_TX_XA FROM IMPOT_SOCIETE WHERE IS_REF >= :DE "
      "AND IS_REF <= :A AND IS_ETAT = :ETAT",
      false);
  q->ParamByName("DE").SetAsString(RefDe);
  q->ParamByName("A").SetAsString(RefA);
  q->ParamByName("ETAT").SetAsString(Etat);
  q->Open();
  for (; !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("IS_CPT").AsString();
    // One SET list serves both paths below, so an override and a new line receive the same four
    // columns. A NULL in the stored line is written as NULL, which clears what the column held.
    const std::string valeurs =
        Format("MT_SAISIE = %s, IS_CODE_EC = %s, IS_TX_XA = %s, IS_REF = %s", Montant(q->FieldByName("IS_MT_SAIS")),
               Texte(q->FieldByName("IS_CODE_EC")),
               q->FieldByName("IS_TX_XA").IsNull() ? std::string("NULL") : std::to_string(q->FieldByName("IS_TX_XA").AsInteger()),
               Texte(q->FieldByName("IS_REF")));
    // An account may occupy several lines of the table; only the lowest-numbered one takes the
    // stored values, since an amount put on all of them would be counted several times. When two
    // stored lines name the same account, the one read later replaces the values of the earlier.
    if (!compte.empty()) {
      std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete(
          Temp(), Format("SELECT MIN(VRE_NUM) AS NUM FROM %s WHERE COMPTE = %s", NomTable, Val().Texte(compte)));
      // MIN over no matching line still returns one row, holding NULL, hence the second test. The
      // stored line then falls through to the insertion below.
      if (!l->Eof() && !l->FieldByName("NUM").IsNull()) {
        KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET %s WHERE VRE_NUM = %d", NomTable, valeurs,
                                           l->FieldByName("NUM").AsInteger()));
        continue;
      }
    }
    numero += 1000;
    // COMPTE and N are left out even when the stored line named an account, absent from the table.
    // The result is an entered line, which SupprimerLigneDetailSaisie agrees to delete.
    KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO %s (VRE_NUM, DETAIL, INTITULE, LIBELLE_IS) VALUES (%d, FALSE, %s, %s)",
                                       NomTable, numero, Texte(q->FieldByName("IS_LIB")), Texte(q->FieldByName("IS_LIB"))));
    KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET %s WHERE VRE_NUM = %d", NomTable, valeurs, numero));
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

void ChargerLignesImpotSociete(const std::string& Ref, const std::string& Etat, const std::string& NomTable) {
  ChargerLignesImpotSocieteIntervalle(Ref, Ref, Etat, NomTable);
}

void AjouterLignesRegroupements(const std::string& NomTable, const std::vector<std::string>& Codes,
                                const std::string& Ref) {
  const int32_t base = DernierNumeroDetail(NomTable);
  for (size_t b = 0; b < Codes.size(); ++b) {
    const std::string& code = Codes[b];
    // For these two codes both amounts are inserted as NULL, so the line counts 0 until one of
    // them is filled, as TotalRecalculeLigneIS does with N for box WQ.
    const Currency valeur = (code == "BIC_2058A_XG" || code == "BIC_2058A_WQ")
                                ? MontantNonRenseigne
                                : LireValeurExtraComptable(CodeStatRegroupement(code), 0, -1);
    // "BIC_2058A_WE_CB" has 15 characters and becomes "2058A_WE_CB"; "BIC_2058A_WB" has 12 and is
    // kept whole. A stored line overrides the grouping's line only if its IS_CPT holds this same
    // form.
    const std::string compte = code.size() < 14 ? code : code.substr(4, 13);
    // A known value goes to exactly one of N and MT_SAISIE, the other staying NULL; a blank value
    // leaves both NULL.
    const bool calcule = valeur != MontantNonRenseigne && ValeurCalculee(code, Ref);
    KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO %s (VRE_NUM, DETAIL, COMPTE, INTITULE, N, MT_SAISIE, IS_REF) VALUES "
                                       "(%d, FALSE, %s, %s, %s, %s, %s)",
                                       NomTable, base + static_cast<int32_t>(b) * 1000 + 1000, Val().Texte(compte),
                                       Val().Texte(LibelleRegroupement(code)), calcule ? Montant(valeur) : "NULL",
                                       calcule ? "NULL" : Montant(valeur), Val().Texte(Ref)));
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Lines from the generator or from AjouterLignesRegroupements start with LIBELLE_IS NULL and so
// show their INTITULE.
std::string LibelleDetail(const TField& Intitule, const TField& LibelleIS) {
  return LibelleIS.IsNull() ? Intitule.AsString() : LibelleIS.AsString();
}

int32_t DernierNumeroDetail(const std::string& NomTable) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), Format("SELECT MAX(VRE_NUM) AS MAXI FROM %s", NomTable));
  // MAX on an empty table gives one row holding NULL, so Eof alone would not detect that case.
  // Starting from 0, the first added line is numbered 1000.
  return q->Eof() || q->FieldByName("MAXI").IsNull() ? 0 : q->FieldByName("MAXI").AsInteger();
}

// Entered amounts play no part here: a line with N = 500 and an entered 300 adds 500, where
// TotalSaisiDetail adds 300.
Currency TotalCalculeDetail(const std::string& NomTable) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), Format("SELECT SUM([N]) AS TOTCALC FROM %s", NomTable));
  return q->Eof() || q->FieldByName("TOTCALC").IsNull() ? Currency() : q->FieldByName("TOTCALC").AsCurrency();
}

Currency TotalSaisiDetail(const std::string& NomTable) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), Format("SELECT N, MT_SAISIE FROM %s", NomTable));
  // Blank is kept for a table without lines; lines whose amounts are all NULL give 0.
  if (q->Eof()) return MontantNonRenseigne;
  Currency total;
  for (; !q->Eof(); q->Next()) {
    const TField& s = q->FieldByName("MT_SAISIE");
    const TField& n = q->FieldByName("N");
    total += !s.IsNull() ? s.AsCurrency() : (n.IsNull() ? Currency() : n.AsCurrency());
  }
  return total;
}

bool DetailAvecComptes(const std::string& NomTable) {
  return KELBdd::CompterNbEnregRequete(
             Temp(), Format("SELECT VRE_NUM FROM %s WHERE COMPTE IS NOT NULL AND COMPTE <> ''", NomTable)) > 0;
}

// The order of the steps matters: the grouping lines must exist before the stored lines are
// merged, since a stored line overrides one of them through its COMPTE, and the sum is taken after
// both.
Currency TotalRecalculeLigneIS(const std::string& NomTable, const std::string& Code, const std::string& Ref,
                               const std::string& CodeWQ, const std::vector<std::string>& Codes, TGenerationES& GenES,
                               const std::string& Etat) {
  // A non-empty Code wins: Codes is then ignored and no grouping line is added.
  if (!Code.empty())
    GenererTableRegroupement(NomTable, Code, GenES);
  else
    GenererTableRegroupements(NomTable, Codes, GenES);
  if (Ref == "316" || Ref == "WQ") {
    // Done before the merge, so that no stored amount lands on a line about to be removed; a
    // stored line whose account was only there is inserted as an entered line instead.
    KELBdd::ExecuterSQL(Temp(), Format("DELETE * FROM %s WHERE DETAIL = TRUE", NomTable));
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  if (Code.empty()) AjouterLignesRegroupements(NomTable, Codes, Ref);
  // An N set here is what the line counts, unless the merge that follows brings it an entered
  // amount. Without the table or a matching row, N is left as it was.
  if (Ref == "WQ" && KELBdd::ExisteTable(Temp(), "TMP_REGROUP_IS")) {
    std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
        Temp(), Format("SELECT N FROM TMP_REGROUP_IS WHERE REG_CODE = %s", Val().Texte(CodeWQ)));
    if (!r->Eof())
      KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET N = %s WHERE COMPTE = %s", NomTable, Montant(r->FieldByName("N")),
                                         Val().Texte(CodeWQ)));
  }
  ChargerLignesImpotSociete(Ref, Etat, NomTable);
  // The brackets make [N-1] a column name; without them it would be read as a subtraction.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), Format("SELECT COMPTE, N, [N-1], MT_SAISIE FROM %s", NomTable));
  // Unlike in TotalSaisiDetail, an empty table gives 0 and not the blank marker.
  Currency total;
  for (; !q->Eof(); q->Next()) {
    const TField& s = q->FieldByName("MT_SAISIE");
    // The search is held at position 0 and so tests the prefix: 4771 matches, 1477 does not. An
    // entered amount still takes precedence over N-1.
    const TField& n = (Ref == "XG" && q->FieldByName("COMPTE").AsString().rfind("477", 0) == 0) ? q->FieldByName("N-1")
                                                                                                 : q->FieldByName("N");
    total += !s.IsNull() ? s.AsCurrency() : (n.IsNull() ? Currency() : n.AsCurrency());
  }
  return total;
}

bool SupprimerLigneDetailSaisie(const std::string& NomTable, int32_t VreNum) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Temp(), Format("SELECT COMPTE FROM %s WHERE VRE_NUM = %d", NomTable, VreNum));
  if (q->Eof() || !q->FieldByName("COMPTE").AsString().empty()) return false;
  // Releases the query reading the table before a line of that same table is deleted.
  q.reset();
  KELBdd::ExecuterSQL(Temp(), Format("DELETE * FROM %s WHERE VRE_NUM = %d", NomTable, VreNum));
  DataModuleBDDCommun().RafraichirDBTemp();
  return true;
}

}  // namespace kel
