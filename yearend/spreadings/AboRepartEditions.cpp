// The work tables of the prints of the subscriptions and spreadings (see AboRepartEditions.h).
#include "yearend/spreadings/AboRepartEditions.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/spreadings/AboRepartInternes.h"

namespace kel {

using namespace abo_repart;

namespace {

// Table must be the name that Creation creates, since the drop and the index use the one and the
// CREATE TABLE the other. Both are joined into the SQL text as they are, so they have to be
// constants of the program. The index is on TMP_CODE, which the creation text must therefore
// declare.
void RecreerTable(const std::string& Table, const std::string& Creation) {
  TKELDataBase& temp = BaseTemp();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, Table);
  KELBdd::ExecuterSQL(temp, Creation);
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON " + Table + " (TMP_CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
}

bool TableRemplie(const std::string& Table) { return KELBdd::CompterNbEnregTable("DB_TEMP", Table) > 0; }

// Sets the parameters the two prints share. The test on FPeriodicite must stay the same as the one
// that adds the :PER clause in LancerImpression and LancerEdition, otherwise the text and its
// parameters no longer match.
void ParametresCommuns(TKELQuery& q, const TParamEditionAbo& p) {
  q.ParamByName("CODEDEB").SetAsString(p.FCodeDeb);
  q.ParamByName("CODEFIN").SetAsString(p.FCodeFin);
  if (p.FPeriodicite >= 0) q.ParamByName("PER").SetAsInteger(p.FPeriodicite);
}

}  // namespace

// The records come from Revision and the entries from Compta, through separate queries, so the two
// are brought together row by row here and written to the temporary table. The old table is
// dropped first, so rows of an earlier print never mix with the new ones.
bool TEditionAboRepart::LancerImpression(const TParamEditionAbo& Param) {
  RecreerTable(TableListe,
               "CREATE TABLE TMP_TABLE_ABO_REPART (TMP_CODE COUNTER, AR_CODE TEXT(16), AR_LIB TEXT(40), AR_TIERS TEXT(13), "
               "AR_MONTANT DOUBLE, AR_TYPE INTEGER, AR_DEB DATE, AR_FIN DATE, AR_PERIODICITE INTEGER, AR_JNL TEXT(4), AR_JOUR "
               "TEXT(2), AR_LIB_ECR TEXT(40), AR_PER_LIB BIT, AR_COMMENTAIRE MEMO, DAA_ID DOUBLE, ECR_CODE INTEGER, "
               "ARD_MONTANT DOUBLE, ARD_DATE DATE, DATE_GEN DATE, COL_GEN TEXT(10))");
  // FTypeEdition selects the layout here, whereas LancerEdition uses the same field as a filter on
  // AR_TYPE.
  const bool detail = Param.FTypeEdition == 1;
  // ABO_REPART has an ECR_CODE column of its own, so the one of the due-date line is renamed
  // ARD_ECR_CODE to keep the two apart. The inner join leaves a record without due-date lines out
  // of the detailed list, though it appears in the simple one.
  std::string sql = detail ? "SELECT ABO_REPART.*, ABO_REPART_DET.ARD_MONTANT, ABO_REPART_DET.ARD_DATE, ABO_REPART_DET.ECR_CODE "
                             "AS ARD_ECR_CODE FROM ABO_REPART INNER JOIN ABO_REPART_DET ON ABO_REPART.AR_CODE = "
                             "ABO_REPART_DET.AR_CODE"
                           : "SELECT * FROM ABO_REPART";
  // A record still running at the start of the period: its end on or after it, or no end (NULL or the zero date).
  sql += " WHERE ABO_REPART.AR_CODE >= :CODEDEB AND ABO_REPART.AR_CODE <= :CODEFIN AND (ABO_REPART.AR_FIN >= :DEB OR "
         "ABO_REPART.AR_FIN IS NULL OR ABO_REPART.AR_FIN < :ZERO)";
  // ... and started by the end of the period: a record starting later is left out.
  if (Param.FDateFin > 0) sql += " AND ABO_REPART.AR_DEB <= :FIN";
  if (Param.FPeriodicite >= 0) sql += " AND ABO_REPART.AR_PERIODICITE = :PER";
  sql += detail ? " ORDER BY ABO_REPART.AR_TYPE, ABO_REPART.AR_CODE, ABO_REPART_DET.ARD_DATE ASC" : " ORDER BY AR_TYPE, AR_CODE";
  std::unique_ptr<TKELQuery> q = Requete(Revision, sql);
  ParametresCommuns(*q, Param);
  q->ParamByName("DEB").SetAsDateTime(std::floor(Param.FDateDeb));
  // Compared with AR_FIN, so an end date stored before 1 January 1900 counts as no end date.
  q->ParamByName("ZERO").SetAsDateTime(EncodeDate(1900, 1, 1));
  // Extends the bound to the end of the last day, so a start date stored with a time still
  // matches: 45000 becomes 45000.99999, less than a second before midnight. The condition repeats
  // the one that added :FIN to the text.
  if (Param.FDateFin > 0) q->ParamByName("FIN").SetAsDateTime(std::floor(Param.FDateFin) + 0.99999);
  q->Open();
  for (; !q->Eof(); q->Next()) {
    // Reads the field from the row the query is on at the time of the call and turns it into an
    // SQL literal.
    const auto texte = [&](const char* Champ) { return Lit().Texte(q->FieldByName(Champ).AsString()); };
    // Declared inside the loop so that each row starts from empty values. In the simple list the
    // due date, its amount and the generation fields keep these defaults.
    int32_t ecr = 0;
    TDateTime dateGen = 0;
    std::string colGen;
    Currency ardMontant;
    TDateTime ardDate = 0;
    if (detail) {
      ecr = q->FieldByName("ARD_ECR_CODE").IsNull() ? 0 : q->FieldByName("ARD_ECR_CODE").AsInteger();
      ardMontant = q->FieldByName("ARD_MONTANT").AsCurrency();
      ardDate = DateChamp(q->FieldByName("ARD_DATE"));
      // When the entry is no longer in Compta, the date and the collaborator stay empty, but the
      // row still carries the entry code.
      if (ecr > 0) {
        std::unique_ptr<TKELQuery> e = Requete(Compta, "SELECT ECR_DATE_SAI, ECR_COL_SAI FROM ECRITURE WHERE ECR_CODE = :CODE");
        e->ParamByName("CODE").SetAsInteger(ecr);
        e->Open();
        if (!e->Eof()) {
          dateGen = DateChamp(e->FieldByName("ECR_DATE_SAI"));
          colGen = e->FieldByName("ECR_COL_SAI").AsString();
        }
      }
    } else {
      ecr = q->FieldByName("ECR_CODE").IsNull() ? 0 : q->FieldByName("ECR_CODE").AsInteger();
    }
    // The 19 values follow the order of the column list, and a new column has to be added to the
    // CREATE TABLE, the list, the format and the arguments alike. TMP_CODE is left out because it
    // is a counter. A NULL DAA_ID is written as -1, as LireLigneFiche reads it.
    KELBdd::ExecuterSQL(
        BaseTemp(),
        Format("INSERT INTO TMP_TABLE_ABO_REPART (AR_CODE, AR_LIB, AR_TIERS, AR_MONTANT, AR_TYPE, AR_DEB, AR_FIN, AR_PERIODICITE, "
               "AR_JNL, AR_JOUR, AR_LIB_ECR, AR_PER_LIB, AR_COMMENTAIRE, DAA_ID, ECR_CODE, ARD_MONTANT, ARD_DATE, DATE_GEN, "
               "COL_GEN) VALUES (%s, %s, %s, %s, %d, %s, %s, %d, %s, %s, %s, %s, %s, %d, %d, %s, %s, %s, %s)",
               texte("AR_CODE"), texte("AR_LIB"), texte("AR_TIERS"), KELValSQL::Monnaie(q->FieldByName("AR_MONTANT").AsCurrency()),
               q->FieldByName("AR_TYPE").AsInteger(), LitDate(DateChamp(q->FieldByName("AR_DEB"))),
               LitDate(DateChamp(q->FieldByName("AR_FIN"))), q->FieldByName("AR_PERIODICITE").AsInteger(), texte("AR_JNL"),
               texte("AR_JOUR"), texte("AR_LIB_ECR"), Lit().Booleen(q->FieldByName("AR_PER_LIB").AsBoolean()),
               texte("AR_COMMENTAIRE"), q->FieldByName("DAA_ID").IsNull() ? -1 : q->FieldByName("DAA_ID").AsInteger(), ecr,
               KELValSQL::Monnaie(ardMontant), LitDate(ardDate), LitDate(dateGen), Lit().Texte(colGen)));
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  // Counted from the table itself, so the result is false when no record matched.
  return TableRemplie(TableListe);
}

bool TEditionAboRepart::LancerEdition(const TParamEditionAbo& Param) {
  RecreerTable(TableSuivi,
               "CREATE TABLE TMP_TABLE_ABO_SUIVIECR (TMP_CODE COUNTER, AR_CODE TEXT(16), AR_LIB TEXT(40),AR_LIB_ECR TEXT(40), "
               "ECR_CODE INTEGER, TVA_CODE TEXT(16), LE_JOUR INTEGER, ECR_ANNEE INTEGER, ECR_MOIS INTEGER, LE_CRE_PIV DOUBLE, "
               "LE_LIB TEXT(50), LE_DEB_PIV DOUBLE, CPT_LIB TEXT(50), ECR_CODE_COMPTA INTEGER, CPT_CODE TEXT(16))");
  // The filter on ECR_CODE leaves out due dates without an entry; a NULL code fails the comparison
  // as well. The period applies to the due date, not to the start and end of the record as in the
  // list print.
  std::string sql =
      "SELECT ABO_REPART_DET.AR_CODE, ABO_REPART_DET.ECR_CODE, ABO_REPART.AR_LIB FROM ABO_REPART_DET INNER JOIN ABO_REPART ON "
      "ABO_REPART_DET.AR_CODE = ABO_REPART.AR_CODE WHERE ABO_REPART_DET.ECR_CODE <> 0 AND ABO_REPART.AR_TYPE = :TYPE AND "
      "ABO_REPART_DET.AR_CODE >= :CODEDEB AND ABO_REPART_DET.AR_CODE <= :CODEFIN AND ABO_REPART_DET.ARD_DATE >= :DEB AND "
      "ABO_REPART_DET.ARD_DATE <= :FIN";
  if (Param.FPeriodicite >= 0) sql += " AND ABO_REPART.AR_PERIODICITE = :PER";
  sql += " ORDER BY ABO_REPART_DET.AR_CODE, ABO_REPART_DET.ARD_DATE";
  std::unique_ptr<TKELQuery> q = Requete(Revision, sql);
  ParametresCommuns(*q, Param);
  q->ParamByName("TYPE").SetAsInteger(Param.FTypeEdition);
  q->ParamByName("DEB").SetAsDateTime(std::floor(Param.FDateDeb));
  // Set without a condition, unlike in LancerImpression, because :FIN is a fixed part of this
  // text: the follow-up needs both dates of the period.
  q->ParamByName("FIN").SetAsDateTime(std::floor(Param.FDateFin) + 0.99999);
  q->Open();
  // The table has already been recreated at this point, so the reports find it empty rather than
  // holding the rows of the previous print.
  if (q->Eof()) return false;
  for (; !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("AR_CODE").AsString();
    const std::string lib = q->FieldByName("AR_LIB").AsString();
    const int32_t ecr = q->FieldByName("ECR_CODE").AsInteger();
    // An account missing from the chart keeps its line, without a label.
    std::unique_ptr<TKELQuery> l = Requete(
        Compta, "SELECT LIGNE_ECRITURE.TVA_CODE, LIGNE_ECRITURE.LE_JOUR, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, "
                "LIGNE_ECRITURE.LE_CRE_PIV, LIGNE_ECRITURE.LE_LIB, LIGNE_ECRITURE.LE_DEB_PIV, ECRITURE.ECR_CODE, "
                "LIGNE_ECRITURE.CPT_CODE, COMPTE.CPT_LIB FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
                "ECRITURE.ECR_CODE) LEFT JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE ECRITURE.ECR_CODE = "
                ":CODE ORDER BY LIGNE_ECRITURE.LE_ORDRE");
    l->ParamByName("CODE").SetAsInteger(ecr);
    l->Open();
    for (; !l->Eof(); l->Next()) {
      const auto texte = [&](const char* Champ) { return Lit().Texte(l->FieldByName(Champ).AsString()); };
      // The 14 values follow the column list, where the credit comes before the debit. ECR_CODE is
      // the link kept on the due-date line and ECR_CODE_COMPTA the code read from the entry; the
      // WHERE clause makes them equal.
      KELBdd::ExecuterSQL(
          BaseTemp(),
          Format("INSERT INTO TMP_TABLE_ABO_SUIVIECR (AR_CODE, AR_LIB, AR_LIB_ECR, ECR_CODE, TVA_CODE, LE_JOUR, ECR_ANNEE, "
                 "ECR_MOIS, LE_CRE_PIV, LE_LIB, LE_DEB_PIV, CPT_LIB, ECR_CODE_COMPTA, CPT_CODE) VALUES (%s, %s, %s, %d, %s, %d, "
                 "%d, %d, %s, %s, %s, %s, %d, %s)",
                 Lit().Texte(code), Lit().Texte(lib), Lit().Texte(""), ecr, texte("TVA_CODE"), l->FieldByName("LE_JOUR").AsInteger(),
                 l->FieldByName("ECR_ANNEE").AsInteger(), l->FieldByName("ECR_MOIS").AsInteger(),
                 KELValSQL::Monnaie(l->FieldByName("LE_CRE_PIV").AsCurrency()), texte("LE_LIB"),
                 KELValSQL::Monnaie(l->FieldByName("LE_DEB_PIV").AsCurrency()), texte("CPT_LIB"),
                 l->FieldByName("ECR_CODE").AsInteger(), texte("CPT_CODE")));
    }
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  // Due dates may have been found without a row being written, when their entries no longer exist
  // in Compta, so the answer comes from the table and not from the first query.
  return TableRemplie(TableSuivi);
}

// Drops both tables whichever print was run; a report still reading one of them must be closed
// before.
void TEditionAboRepart::DetruireTables() {
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(BaseTemp(), TableListe);
  KELBdd::DetruireTableTemp(BaseTemp(), TableSuivi);
  DataModuleBDDCommun().RafraichirDBTemp();
}

std::string TEditionAboRepart::TitreListe(bool Detaillee) {
  return Detaillee ? "Liste détaillée des abonnements et répartitions charges/produits"
                   : "Liste des abonnements et répartitions charges/produits";
}

// Any type other than 0 gets the text of the spreadings, as in LibelleType.
std::string TEditionAboRepart::TitreSuivi(int32_t Type) {
  return Type == 0 ? "Suivi des écritures d'abonnements" : "Suivi des écritures de répartitions";
}

std::string TEditionAboRepart::LibelleType(int32_t Type) {
  return Type == 0 ? "Abonnements" : "Répartitions des charges et produits";
}

std::string TEditionAboRepart::AbregePeriodicite(int32_t Periodicite) {
  static const char* const abreges[] = {"Men", "Bim", "Tri", "Sem", "Ann"};
  // The upper bound 4 is the last index of the array and must follow it if a periodicity is added.
  // 2 gives "Tri", while -1 and 5 give an empty text.
  return Periodicite >= 0 && Periodicite <= 4 ? abreges[Periodicite] : "";
}

std::string TEditionAboRepart::JourEdition(const std::string& Jour) {
  int32_t j = 0;
  // Text that is not a number is left blank like 0, and "5" is printed as "05".
  if (!TryStrToInt(Trim(Jour), j) || j == 0) return "";
  return Format("%2.2d", j);
}

}  // namespace kel
