// The client note of an account and its print (see NotesClientFinal.h).
#include "revision/ledger/NotesClientFinal.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "revision/NotesCompte.h"

namespace kel {

namespace {

// Alias given to every query this code creates, so reads and writes of NOTES_COMPTE go to the same
// database.
constexpr const char* AliasNotesClient = "DB_D_COMPTA";
// The client note is of N; a row stored without exercise is read as one.
constexpr const char* ClientDeN = "NC_TYP = 2 AND (NC_EXE = 0 OR NC_EXE IS NULL)";

std::string LitteralNoteClient(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// The query comes back unopened (third argument false) so that :C is bound first; the caller then
// runs Open for a SELECT or ExecSQL for the DELETE. Sql must therefore name :C.
std::unique_ptr<TKELQuery> RequeteNoteClient(const std::string& Sql, const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasNotesClient, Sql, false);
  q->ParamByName("C").SetValue(Variant(Compte));
  return q;
}

}  // namespace

// Reads only the lowest NC_CODE when several rows match. A row whose NC_NOTE is null still sets
// Presente with an empty Texte, so a later save updates that row instead of adding a second one.
TNoteClientFinalLue LireNoteClientFinal(const std::string& Compte) {
  TNoteClientFinalLue n;
  std::unique_ptr<TKELQuery> q =
      RequeteNoteClient(std::string("SELECT NC_CODE, NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND ") + ClientDeN + " ORDER BY NC_CODE", Compte);
  q->Open();
  if (q->Eof()) return n;
  n.Presente = true;
  if (!q->FieldByName("NC_NOTE").IsNull()) n.Texte = q->FieldByName("NC_NOTE").AsString();
  return n;
}

bool EnregistrerNoteClientFinal(const std::string& Compte, bool& NotePresente, std::string& TexteEntree,
                                const std::string& Memo) {
  if (Memo == TexteEntree) return false;
  // Trim serves the blank test only: three blanks delete the notes, while " abc " is stored with
  // its blanks. The DELETE takes all client notes of N of the account, not just the one shown.
  if (Trim(Memo).empty()) {
    RequeteNoteClient(std::string("DELETE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND ") + ClientDeN, Compte)->ExecSQL();
    NotePresente = false;
  } else {
    std::unique_ptr<TKELQuery> q;
    if (NotePresente) {
      // The first row read is the one the frame shows.
      std::unique_ptr<TKELQuery> l =
          RequeteNoteClient(std::string("SELECT NC_CODE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND ") + ClientDeN + " ORDER BY NC_CODE", Compte);
      l->Open();
      // The row may have gone since it was read. NotePresente then drops to false and q stays
      // null, which leads to the insert below.
      NotePresente = !l->Eof();
      if (NotePresente) {
        q = KELBdd::CreerRequete(AliasNotesClient, "UPDATE NOTES_COMPTE SET NC_NOTE = :N, NC_COL = :COL, NC_DATE = :D WHERE NC_CODE = :K", false);
        q->ParamByName("K").SetAsInteger(l->FieldByName("NC_CODE").AsInteger());
      }
    }
    if (!q) {
      // NC_CODE is a plain key: the next one is taken.
      std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete(AliasNotesClient, "SELECT MAX(NC_CODE) AS M FROM NOTES_COMPTE");
      // MAX over an empty table gives one row holding null, hence the first code 1; with 41 as the
      // highest code the new row takes 42.
      const int32_t code = m->Eof() || m->FieldByName("M").IsNull() ? 1 : m->FieldByName("M").AsInteger() + 1;
      q = KELBdd::CreerRequete(AliasNotesClient,
                               "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL, NC_DATE) "
                               "VALUES (:K, :C, 2, 0, :N, :COL, :D)",
                               false);
      q->ParamByName("K").SetAsInteger(code);
      q->ParamByName("C").SetValue(Variant(Compte));
    }
    q->ParamByName("N").SetValue(Variant(Memo));
    q->ParamByName("COL").SetValue(Variant(CodeCollaborateur()));
    // A TDateTime counts days with the time as fraction, so floor keeps the day alone: 45000.75
    // becomes 45000.
    q->ParamByName("D").SetAsDateTime(std::floor(Now()));
    q->ExecSQL();
    NotePresente = true;
  }
  // Reached only once the statement has succeeded. If it raises, TexteEntree keeps the old text
  // and the next call with the same Memo tries again.
  TexteEntree = Memo;
  return true;
}

// Sets the bounds only; Coche true and Liste false come from the struct's defaults. The bounds
// compare as text, so the run of "z" closes the range after codes such as "CABC".
TChoixNotesClient ChoixNotesClientParDefaut(TGenreNotesClient Genre) {
  TChoixNotesClient c;
  switch (Genre) {
    case gncClients: c.Debut = "C", c.Fin = "Czzzzzzzzzzzz"; break;
    case gncFournisseurs: c.Debut = "F", c.Fin = "Fzzzzzzzzzzzz"; break;
    case gncGeneraux: c.Debut = "1", c.Fin = "999999999999"; break;
  }
  return c;
}

// Stops at the first faulty kind in array order, which must match the order of Messages and of
// TGenreNotesClient. Genre is -1 in the other cases, also when the refusal is that nothing is
// ticked.
std::string RefusSelectionNotesClient(const TSelectionNotesClient& Selection, int& Genre) {
  static const char* const Messages[3] = {"Le compte client début est supérieur au compte client fin !",
                                          "Le compte fournisseur début est supérieur au compte fournisseur fin !",
                                          "Le compte général début est supérieur au compte général fin !"};
  bool coche = false;
  for (int i = 0; i < 3; ++i) {
    const TChoixNotesClient& c = Selection[static_cast<size_t>(i)];
    if (!c.Coche) continue;
    coche = true;
    // Text order, not numeric: "9" to "10" is refused because "9" sorts after "1". Equal bounds
    // pass and select one account.
    if (!c.Liste && c.Debut > c.Fin) {
      Genre = i;
      return Messages[i];
    }
  }
  Genre = -1;
  return coche ? std::string() : "Aucun compte sélectionné !";
}

std::string FiltreCompteNotesClient(const TSelectionNotesClient& Selection) {
  std::string filtre;
  for (const TChoixNotesClient& c : Selection) {
    if (!c.Coche) continue;
    std::string condition;
    if (c.Liste) {
      // Nothing picked: the list holds one empty text, which no account has.
      std::string liste;
      for (const std::string& compte : c.Comptes) liste += (liste.empty() ? "" : ", ") + LitteralNoteClient(compte);
      condition = "COMPTE.CPT_CODE IN (" + (liste.empty() ? LitteralNoteClient("") : liste) + ")";
    } else {
      condition = "(COMPTE.CPT_CODE >= " + LitteralNoteClient(c.Debut) + " AND COMPTE.CPT_CODE <= " + LitteralNoteClient(c.Fin) + ")";
    }
    filtre += (filtre.empty() ? "" : " OR ") + condition;
  }
  // The outer parentheses hold the OR of the kinds together when the caller appends the condition
  // after AND; without them the second kind would escape the tests on note kind and exercise.
  return filtre.empty() ? filtre : "(" + filtre + ")";
}

std::vector<TLigneNoteClient> LireNotesClientAEditer(const std::string& FiltreCompte) {
  std::string sql =
      "SELECT COMPTE.CPT_CODE, NOTES_COMPTE.NC_NOTE, COMPTE.CPT_CATEG, COMPTE.CPT_LIB FROM COMPTE INNER JOIN NOTES_COMPTE ON "
      "COMPTE.CPT_CODE = NOTES_COMPTE.CPT_CODE WHERE NOTES_COMPTE.NC_NOTE IS NOT NULL AND NOTES_COMPTE.NC_NOTE <> \"\" AND "
      "NOTES_COMPTE.NC_TYP = 2 AND (NOTES_COMPTE.NC_EXE = 0 OR NOTES_COMPTE.NC_EXE IS NULL)";
  // FiltreCompte is joined as raw SQL, so its values must already be escaped, as
  // FiltreCompteNotesClient does. An empty one widens the print to all accounts, so a selection
  // with nothing ticked has to be refused beforehand.
  if (!FiltreCompte.empty()) sql += " AND " + FiltreCompte;
  sql += " ORDER BY COMPTE.CPT_CATEG, COMPTE.CPT_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasNotesClient, sql);
  std::vector<TLigneNoteClient> lignes;
  for (; !q->Eof(); q->Next()) {
    TLigneNoteClient l;
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.Note = q->FieldByName("NC_NOTE").AsString();
    l.Categorie = q->FieldByName("CPT_CATEG").AsString();
    l.Libelle = q->FieldByName("CPT_LIB").AsString();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace kel
