// The third party note and reminder history (see NoteTiers.h).
#include "entries/windows/NoteTiers.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/windows/OutilsInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel {

using fenetressaisie::Sql;

// Reads, checks and writes an account's note and its reminder history in DB_D_COMPTA. A note is
// read into a TNoteLue, which the writing function needs back to choose between update, insert and
// delete. Reminders are read as a whole list, checked row by row with RefusRelance, then written
// back as a whole list. The position of a kind in this array also selects its letter in
// LettreTypeRelance, so both arrays must keep the same order.
const std::array<const char*, 3> TypesRelance = {"Relance par e-mail", "Relance téléphonique", "Relance par courrier"};

int IndexTypeRelance(const std::string& Type) {
  // Both sides are upper-cased and the given text trimmed, so " relance par E-MAIL " gives 0.
  for (size_t i = 0; i < TypesRelance.size(); ++i)
    if (KELChaine::ConvertirEnMajuscule(Trim(Type)) == KELChaine::ConvertirEnMajuscule(TypesRelance[i])) return static_cast<int>(i);
  return -1;
}

std::string LettreTypeRelance(const std::string& Type) {
  static const char* const lettres[] = {"E", "T", "C"};
  const int i = IndexTypeRelance(Type);
  return i < 0 ? std::string() : lettres[i];
}

TNoteLue LireNoteTiers(const std::string& Compte, int32_t Exercice) {
  TNoteLue n;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT NC_CODE, NC_NOTE FROM NOTES_COMPTE WHERE (NC_TYP = %d) AND (NC_EXE = %d) AND (CPT_CODE = %s)",
                            TypeNoteTiers, Exercice, Sql().Texte(Compte)));
  if (q->Eof()) return n;
  // Trouvee tells a stored empty note from no note at all, and NcCode is meaningful only with it.
  n.Trouvee = true;
  n.NcCode = q->FieldByName("NC_CODE").AsInteger();
  n.Texte = Trim(KELMemo::Formater(q->FieldByName("NC_NOTE").AsString()));
  return n;
}

bool EcrireNoteTiers(const std::string& Compte, int32_t Exercice, const TNoteLue& Lue, const std::string& TexteEntree,
                     const std::string& Memo) {
  const std::string note = KELMemo::Formater(Memo);
  // Either match is enough to skip the write, so a memo left as it was on entry does not touch the
  // author and date of the stored note.
  if (note == Lue.Texte || Memo == TexteEntree) return false;
  const std::string aujourdhui = Sql().LaDate(Now());
  // A memo of blanks counts as emptied: the row is deleted rather than kept with an empty text.
  if (Trim(note).empty()) {
    if (Lue.Trouvee) KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM NOTES_COMPTE WHERE NC_CODE = %d", Lue.NcCode));
  } else if (Lue.Trouvee) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE NOTES_COMPTE SET NC_NOTE = %s, NC_COL = %s, NC_DATE = %s WHERE NC_CODE = %d",
                                              Sql().Texte(note), Sql().Texte(CodeCollaborateur()), aujourdhui, Lue.NcCode));
  } else {
    // NC_CODE is a plain key: the next one is taken.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(NC_CODE) AS M FROM NOTES_COMPTE");
    // MAX over an empty table still returns one row, holding NULL, hence the IsNull test: the
    // first note gets code 1, and after 41 comes 42.
    const int32_t code = q->Eof() || q->FieldByName("M").IsNull() ? 1 : q->FieldByName("M").AsInteger() + 1;
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO NOTES_COMPTE (NC_CODE, NC_TYP, NC_EXE, CPT_CODE, NC_NOTE, NC_DATE, NC_COL) VALUES "
                               "(%d, %d, %d, %s, %s, %s, %s)",
                               code, TypeNoteTiers, Exercice, Sql().Texte(Compte), Sql().Texte(note), aujourdhui,
                               Sql().Texte(CodeCollaborateur())));
  }
  return true;
}

std::vector<TRelanceTiers> LireRelancesTiers(const std::string& Compte) {
  std::vector<TRelanceTiers> relances;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT NT_DATE, NT_TYPE, NT_NIVEAU, NT_DATE_JUSQUAU, NT_DELAI, NT_MONTANT, DAA_ID FROM NOTES_TIERS "
                          "WHERE CPT_CODE = " + Sql().Texte(Compte) + " ORDER BY NT_DATE, NT_CODE");
       !q->Eof(); q->Next()) {
    TRelanceTiers r;
    // A NULL date becomes 0, the value that the checks and the writing treat as no date.
    r.Date = q->FieldByName("NT_DATE").IsNull() ? 0 : q->FieldByName("NT_DATE").AsDateTime();
    r.Type = q->FieldByName("NT_TYPE").AsString();
    r.Niveau = q->FieldByName("NT_NIVEAU").AsInteger();
    r.Jusquau = q->FieldByName("NT_DATE_JUSQUAU").IsNull() ? 0 : q->FieldByName("NT_DATE_JUSQUAU").AsDateTime();
    r.Delai = q->FieldByName("NT_DELAI").AsString();
    r.Montant = Currency::DepuisDouble(q->FieldByName("NT_MONTANT").AsFloat());
    // Kept apart from the amount, because a NULL and a real zero both read as 0 and only the NULL
    // is refused.
    r.MontantVide = q->FieldByName("NT_MONTANT").IsNull();
    r.DaaId = q->FieldByName("DAA_ID").AsInteger();
    relances.push_back(std::move(r));
  }
  return relances;
}

std::string RefusRelance(TRelanceTiers& R, int& Colonne) {
  // Done before the checks, so the caller's row keeps the filled-in delay even when it is then
  // refused.
  if (Trim(R.Delai).empty()) R.Delai = SansDelai;
  Colonne = -1;
  // The comma operator sets the column, then yields the message. The first failing check wins: a
  // row with neither date nor type reports column 0 only. Colonne stays -1 when the row is
  // accepted.
  if (R.Date == 0) return Colonne = 0, "La date de relance doit être renseignée !";
  if (Trim(R.Type).empty()) return Colonne = 1, "Le type de relance doit être renseigné !";
  if (IndexTypeRelance(R.Type) < 0) return Colonne = 2, "Le type de relance est incorrect !";
  if (R.Niveau < 1 || R.Niveau > 9) return Colonne = 3, "Le niveau de relance doit être renseigné !";
  if (R.MontantVide) return Colonne = 6, "Le montant de relance doit être renseigné !";
  return std::string();
}

void EcrireRelancesTiers(const std::string& Compte, const std::vector<TRelanceTiers>& Relances) {
  TKELDataBase& dossier = DataModuleBDDCompta().DatabaseD_COMPTA();
  // Turns 0 back into NULL and builds other dates from numbers, so no day and month order is
  // involved: 3 February 2024 gives DATESERIAL(2024, 2, 3). The time of day is dropped.
  const auto date = [](TDateTime D) {
    if (D == 0) return std::string("NULL");
    int a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    return Format("DATESERIAL(%d, %d, %d)", a, m, j);
  };
  {
    TTransactionEcriture bloc(dossier);
    // The deletion covers the whole account, so the list passed must be complete: a row left out
    // is lost, and an empty list clears the history. It has to run before the inserts, or it would
    // remove them too.
    KELBdd::ExecuterSQL(dossier, "DELETE FROM NOTES_TIERS WHERE CPT_CODE = " + Sql().Texte(Compte));
    for (const TRelanceTiers& r : Relances)
      KELBdd::ExecuterSQL(dossier, Format("INSERT INTO NOTES_TIERS (NT_DATE, NT_TYPE, NT_NIVEAU, NT_DATE_JUSQUAU, NT_DELAI, "
                                          "NT_MONTANT, DAA_ID, CPT_CODE) VALUES (%s, %s, %d, %s, %s, %s, %d, %s)",
                                          date(r.Date), Sql().Texte(r.Type), r.Niveau, date(r.Jusquau),
                                          Sql().Texte(Trim(r.Delai).empty() ? std::string(SansDelai) : r.Delai),
                                          KELValSQL::Monnaie(r.Montant), r.DaaId, Sql().Texte(Compte)));
    // Reached only when all the inserts have passed, since an exception leaves the block before
    // it.
    bloc.Valider();
  }
  // Runs once the write block is closed, and only if the shared table is open.
  if (TKELTable* t = DataModuleBDDCompta().TableNOTES_TIERS(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
}

}  // namespace kel
