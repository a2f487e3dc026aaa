// The merge of the two guides' questions (see RegroupQuestion.h).
#include "revision/guide/RegroupQuestion.h"

#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Rebuilds one temporary table from the questions of both guides, then optionally marks where the
// chains of questions start. Executer opens the two guide queries and counts their rows for the
// progress window, whose callback does the rest: create the table, copy the personal rows, add the
// standard rows whose key is still free, and compute the marks. CreationTable and
// ColonneRegroupement describe the same columns and must be changed together, since a column
// accepted by the second but not created by the first would make the statements fail.
const char* const Table = "TMP_REGROUP_QUESTION";

std::string CreationTable() {
  std::string c = "CREATE TABLE TMP_REGROUP_QUESTION (CHA_CODE TEXT(10), QUE_CODE TEXT(10), QUE_CYC TEXT(1), QUE_CAT TEXT(1), "
                  "QUE_CPT TEXT(13), QUE_STA TEXT(10), QUE_REG TEXT(3), QUE_IMP TEXT(1), QUE_TYPD TEXT(3), QUE_NBS INTEGER, "
                  "QUE_CA DOUBLE, QUE_NCO INTEGER, QUE_LAVC TEXT(10), QUE_LAFF TEXT(10), QUE_LCCYC TEXT(10), QUE_LSYN TEXT(10), "
                  "QUE_RFB TEXT(10), QUE_NOTE MEMO, QUE_QSEC BIT";
  // Adds the twenty follow-up columns, QUE_OSU1 to QUE_OSU10 and then QUE_NSU1 to QUE_NSU10.
  for (const char* s : {"QUE_OSU", "QUE_NSU"})
    for (int i = 1; i <= 10; ++i) c += Format(", %s%d TEXT(10)", s, i);
  return c + ", ORIGINE TEXT(15), DEPART BIT, AVEC_SOUS_QUESTION BIT)";
}

// The columns of the table a guide row is copied into.
bool ColonneRegroupement(const std::string& Nom) {
  // Built once, on the first call. The two key codes and ORIGINE are left out because Executer
  // writes them itself, and a guide column not listed here is ignored instead of breaking the
  // statement.
  static const std::set<std::string> colonnes = [] {
    std::set<std::string> c{"QUE_CYC", "QUE_CAT", "QUE_CPT", "QUE_STA", "QUE_REG", "QUE_IMP", "QUE_TYPD", "QUE_NBS", "QUE_CA",
                            "QUE_NCO", "QUE_LAVC", "QUE_LAFF", "QUE_LCCYC", "QUE_LSYN", "QUE_RFB", "QUE_NOTE", "QUE_QSEC"};
    for (const char* s : {"QUE_OSU", "QUE_NSU"})
      for (int i = 1; i <= 10; ++i) c.insert(Format("%s%d", s, i));
    return c;
  }();
  return colonnes.count(Nom) > 0;
}

}  // namespace

void TRegroupQuestion::Executer() {
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string requete = "SELECT * FROM QUESTION";
  if (!Chapitre.empty()) requete += " WHERE CHA_CODE = " + sql.Texte(Chapitre);
  if (!Chapitre.empty() && !Question.empty()) requete += " AND QUE_CODE = " + sql.Texte(Question);
  requete += " ORDER BY CHA_CODE, QUE_CODE";
  std::unique_ptr<TKELQuery> pers = KELBdd::CreerRequete("DB_C_GRPERS", requete);
  std::unique_ptr<TKELQuery> vr = KELBdd::CreerRequete("DB_C_GRVR", requete);
  // The rows are counted by walking both queries, so each one is rewound with First before the
  // copy. The total includes the standard rows that will be skipped, because the position advances
  // for them too.
  int total = 0;
  for (TKELQuery* q : {pers.get(), vr.get()})
    for (q->First(); !q->Eof(); q->Next()) ++total;

  TAttente attente("AttenteRegroup");
  attente.SetTexte("Chargement en cours...");
  attente.SetPosition(0);
  attente.SetValeurMax(total);
  // The work is only defined here and starts with attente.Executer() below. It captures the
  // queries and the options by reference, which holds because they outlive that call.
  attente.SurTraitement = [&](TAttente*) {
    TDataModuleBDDCommun& commun = DataModuleBDDCommun();
    TKELDataBase& temp = commun.DatabaseTEMP();
    KELBdd::DetruireTableTemp(temp, Table);
    commun.RafraichirDBTemp();
    KELBdd::ExecuterSQL(temp, CreationTable());
    KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_REGROUP_QUESTION (CHA_CODE,QUE_CODE) WITH PRIMARY");
    commun.RafraichirDBTemp();
    // The temporary database's structure does not know the table: the rows go in by statements.
    for (const auto& [q, alias, remplacer] : {std::tuple{pers.get(), "DB_C_GRPERS", true}, std::tuple{vr.get(), "DB_C_GRVR", false}}) {
      for (q->First(); !q->Eof(); q->Next()) {
        attente.SetPosition(attente.Position() + 1);
        // Codes are trimmed before they serve as key, so that a padded code and a bare one meet on
        // the same row.
        const std::string cha = Trim(q->FieldByName("CHA_CODE").AsString()), que = Trim(q->FieldByName("QUE_CODE").AsString());
        attente.SetTexte(Format("Chapitre: %s. Question: %s", cha, que));
        const std::string cle = "CHA_CODE = " + sql.Texte(cha) + " AND QUE_CODE = " + sql.Texte(que);
        std::unique_ptr<TKELQuery> present = KELBdd::CreerRequete(temp, "SELECT COUNT(*) AS N FROM TMP_REGROUP_QUESTION WHERE " + cle);
        const bool existe = !present->Eof() && present->FieldByName("N").AsInteger() > 0;
        // Releases the query on the table before the same table is written to.
        present.reset();
        // The personal definition wins.
        if (existe && !remplacer) continue;
        std::vector<std::pair<std::string, std::string>> valeurs{{"CHA_CODE", sql.Texte(cha)}, {"QUE_CODE", sql.Texte(que)}};
        for (int i = 0; i < q->FieldCount(); ++i) {
          const TField* f = q->Fields()[i];
          const std::string nom = UpperCase(f->FieldName());
          // The keys already stand at the head of the list; a second mention would name the same
          // column twice in the statement.
          if (nom == "CHA_CODE" || nom == "QUE_CODE" || !ColonneRegroupement(nom)) continue;
          valeurs.emplace_back(nom, f->IsNull() ? std::string("NULL") : KELValSQL::ValeurChamp(f->DataType(), f->AsString()));
        }
        valeurs.emplace_back("ORIGINE", sql.Texte(alias));
        std::string instruction;
        // Reached only for a personal row whose key is already present, since standard rows have
        // been skipped by then: the later personal row overwrites the copied columns of the
        // earlier one.
        if (existe) {
          for (const auto& [c, v] : valeurs) instruction += (instruction.empty() ? "" : ", ") + c + " = " + v;
          instruction = "UPDATE TMP_REGROUP_QUESTION SET " + instruction + " WHERE " + cle;
        } else {
          std::string colonnes, litteraux;
          for (const auto& [c, v] : valeurs) {
            colonnes += (colonnes.empty() ? "" : ", ") + c;
            litteraux += (litteraux.empty() ? "" : ", ") + v;
          }
          instruction = "INSERT INTO TMP_REGROUP_QUESTION (" + colonnes + ") VALUES (" + litteraux + ")";
        }
        KELBdd::ExecuterSQL(temp, instruction);
      }
    }
    // Leaves the callback with the rows merged and the two marks unset.
    if (!InitDepart) return;
    // Every question is first taken as a start, and those named as a follow-up are withdrawn
    // below. If Q1 leads to Q2 and nothing leads to Q1, Q1 keeps TRUE and Q2 goes to FALSE.
    KELBdd::ExecuterSQL(temp, "UPDATE TMP_REGROUP_QUESTION SET DEPART = TRUE, AVEC_SOUS_QUESTION = FALSE");
    // The set brings a code named by many questions down to a single UPDATE.
    std::set<std::string> suites;
    for (int i = 1; i <= 10; ++i) {
      std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
          temp, Format("SELECT QUE_OSU%d, QUE_NSU%d FROM TMP_REGROUP_QUESTION GROUP BY QUE_OSU%d, QUE_NSU%d HAVING "
                       "(QUE_OSU%d<>\"\") OR (QUE_NSU%d<>\"\") ORDER BY QUE_OSU%d, QUE_NSU%d",
                       i, i, i, i, i, i, i, i));
      // HAVING keeps a pair as soon as one of its sides is filled, so each side is tested again:
      // the pair (Q2, empty) adds Q2 alone.
      for (; !s->Eof(); s->Next())
        for (int c = 0; c < 2; ++c)
          if (!s->Fields()[c]->IsNull() && !Trim(s->Fields()[c]->AsString()).empty()) suites.insert(Trim(s->Fields()[c]->AsString()));
    }
    for (const std::string& code : suites)
      KELBdd::ExecuterSQL(temp, "UPDATE TMP_REGROUP_QUESTION SET DEPART = FALSE WHERE QUE_CODE = " + sql.Texte(code));
    KELBdd::ExecuterSQL(temp, "UPDATE TMP_REGROUP_QUESTION SET AVEC_SOUS_QUESTION = TRUE WHERE (QUE_OSU1 <> \"\") OR "
                              "(QUE_NSU1 <> \"\")");
  };
  attente.Executer();
}

}  // namespace kel
