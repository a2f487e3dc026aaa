// The detail of one customer's reminder (see DetailRelance.h).
#include "accounting/ledgers/reminders/DetailRelance.h"

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Feeds the detail of a reminder from TMP_RELANCE, a table of the temporary database, and keeps
// its ticks there. Charger copies one account's rows into Lignes_ and sums the ticked ones into
// Montant_; Cocher and SelectionnerTout write a tick to the table and bring both back in line with
// it. The notes themselves are read from the accounting database, while the temporary table only
// holds flags saying whether there is one. The small readers below turn a missing or null field
// into an empty value, so the loading code needn't test for it.
TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }
std::string Texte(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
bool Vrai(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
TDateTime Date(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : f->AsDateTime();
}
// The float is converted at once, so the sums and differences made from it are done in Currency.
Currency Somme(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

// The entry, journal type and notes of one line.
std::unique_ptr<TKELQuery> RequeteNote(int LeCode) {
  return KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_CODE, JOURNAL.JNL_TYPE, ECRITURE.ECR_NOTE, LIGNE_ECRITURE.LE_NOTE "
                     "FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) "
                     "INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE WHERE LIGNE_ECRITURE.LE_CODE = " +
                         std::to_string(LeCode));
}

}  // namespace

// Gives one element per pair of code and label, so an account whose rows carry two labels comes
// out twice. The balance is debit less credit, 120 and 50 giving 70, and a null sum counts as
// zero.
std::vector<TCompteDetailRelance> TDetailRelance::Comptes() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), "SELECT DISTINCT(CPT_CODE), LIB_CPT, SUM(DEBIT) AS SommeDeDEBIT, SUM(CREDIT) AS SommeDeCREDIT,(SUM(DEBIT) - SUM(CREDIT)) AS SOLDE "
              "FROM TMP_RELANCE GROUP BY CPT_CODE, LIB_CPT ORDER BY CPT_CODE");
  std::vector<TCompteDetailRelance> comptes;
  for (q->First(); !q->Eof(); q->Next())
    comptes.push_back({Trim(Texte(*q, "CPT_CODE")), Trim(Texte(*q, "LIB_CPT")), Somme(*q, "SommeDeDEBIT") - Somme(*q, "SommeDeCREDIT")});
  return comptes;
}

// Replaces the lines and the amount entirely, so it can be called again to reload. The trimmed
// code is kept because SelectionnerTout uses it to find the account's rows.
void TDetailRelance::Charger(const std::string& Compte) {
  Compte_ = Trim(Compte);
  Lignes_.clear();
  Montant_ = Currency();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), "SELECT NUMERO, REL_SELECT, ECR_DATE, JNL_CODE, LIB_ECR, LE_CODE, NUM_PIECE, DATE_ECH, LE_NOTE, ECR_NOTE, DEBIT, CREDIT, LE_LET, "
              "LE_GED, ECR_GED FROM TMP_RELANCE WHERE CPT_CODE = " +
                  KELValSQLJet::Instance().Texte(Compte_) + " ORDER BY ECR_DATE, NUM_PIECE, LIB_ECR");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneDetailRelance l;
    l.Numero = q->FieldByName("NUMERO").AsInteger();
    l.Selection = Vrai(*q, "REL_SELECT");
    l.EcrDate = Date(*q, "ECR_DATE"), l.DateEch = Date(*q, "DATE_ECH");
    l.Jnl = Trim(Texte(*q, "JNL_CODE")), l.Piece = Trim(Texte(*q, "NUM_PIECE")), l.Libelle = Trim(Texte(*q, "LIB_ECR"));
    l.Lettrage = Trim(Texte(*q, "LE_LET"));
    // 0 marks a row that has no entry line code.
    l.LeCode = q->FieldByName("LE_CODE").IsNull() ? 0 : q->FieldByName("LE_CODE").AsInteger();
    // These are the boolean flags of the temporary table; a note on the entry or on the line is
    // enough.
    l.Note = Vrai(*q, "ECR_NOTE") || Vrai(*q, "LE_NOTE");
    l.Ged = !Trim(Texte(*q, "ECR_GED")).empty() || !Trim(Texte(*q, "LE_GED")).empty();
    l.Debit = Somme(*q, "DEBIT"), l.Credit = Somme(*q, "CREDIT");
    // Only ticked lines count: a ticked debit of 120 and a ticked credit of 20 give 100, and an
    // unticked line changes nothing.
    if (l.Selection) Montant_ = Montant_ + l.Debit - l.Credit;
    Lignes_.push_back(std::move(l));
  }
}

// Looks the number up among the loaded lines; one that isn't there changes neither the table nor
// the amount. The amount is adjusted by the line's own debit less credit, which avoids a reload.
void TDetailRelance::Cocher(int Numero, bool Selection) {
  for (TLigneDetailRelance& l : Lignes_) {
    if (l.Numero != Numero) continue;
    KELBdd::ExecuterSQL(Temp(), "UPDATE TMP_RELANCE SET REL_SELECT = " + KELValSQLJet::Instance().Booleen(Selection) +
                                    " WHERE NUMERO = " + std::to_string(Numero));
    // A second tick of a line already ticked must not count it twice.
    if (l.Selection != Selection) Montant_ = Selection ? Montant_ + l.Debit - l.Credit : Montant_ - (l.Debit - l.Credit);
    l.Selection = Selection;
    return;
  }
}

// Updates all the account's rows in one statement, then reloads, so that the lines and the amount
// are worked out again from the table.
void TDetailRelance::SelectionnerTout(bool Selection) {
  KELBdd::ExecuterSQL(Temp(), "UPDATE TMP_RELANCE SET REL_SELECT = " + KELValSQLJet::Instance().Booleen(Selection) +
                                  " WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte_));
  Charger(Compte_);
}

TCibleNoteRelance TDetailRelance::CibleNote(int LeCode) {
  std::unique_ptr<TKELQuery> q = RequeteNote(LeCode);
  TCibleNoteRelance c;
  if (q->IsEmpty()) return c;
  c.Trouvee = true;
  c.Ecriture = Trim(Texte(*q, "JNL_TYPE")) == "P";
  c.Code = c.Ecriture ? q->FieldByName("ECR_CODE").AsInteger() : LeCode;
  return c;
}

// Has to choose between entry and line as CibleNote does, or the flag would be read from the wrong
// note. An entry's note updates every temporary row of that entry, not just this line's, and a
// blank note clears the flag. Lignes_ isn't touched: the new flag shows there after the next
// Charger.
void TDetailRelance::RafraichirNote(int LeCode) {
  std::unique_ptr<TKELQuery> q = RequeteNote(LeCode);
  if (q->IsEmpty()) return;
  const KELValSQL& v = KELValSQLJet::Instance();
  if (Trim(Texte(*q, "JNL_TYPE")) == "P")
    KELBdd::ExecuterSQL(Temp(), "UPDATE TMP_RELANCE SET ECR_NOTE = " + v.Booleen(!Trim(Texte(*q, "ECR_NOTE")).empty()) +
                                    " WHERE ECR_CODE = " + std::to_string(q->FieldByName("ECR_CODE").AsInteger()));
  else
    KELBdd::ExecuterSQL(Temp(), "UPDATE TMP_RELANCE SET LE_NOTE = " + v.Booleen(!Trim(Texte(*q, "LE_NOTE")).empty()) +
                                    " WHERE LE_CODE = " + std::to_string(LeCode));
}

}  // namespace kel
