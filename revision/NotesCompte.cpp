// The notes of an account in the dossier (see NotesCompte.h).
#include "revision/NotesCompte.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/NotesRevision.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// Runs the statement with its parameters on the dossier's own engine, ":D" set to today: that engine writes the
// date in its own form (a date written as French text is refused by a MariaDB server).
void ExecuterAvecDate(const std::string& Requete, const TParams& Parametres) {
  // The query is created without being run, so that its parameters can be bound before ExecSQL.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete, false);
  q->SetParams(Parametres);
  // The time of day is cut off: 45000.75 becomes 45000. Notes written on the same day thus have
  // equal dates, and ListerNotesCompte orders them by key.
  q->ParamByName("D").SetAsDateTime(std::floor(Now()));
  q->ExecSQL();
}

// The columns of the two tables.
struct TColonnesNotes {
  // Lets one piece of code serve the text notes and the computed notes. Genre is a whole SQL
  // condition, not a column name, and Defaut is the category code stored as empty. The values are
  // filled by position, so a new member must be placed identically in both lists of Colonnes.
  const char *Table, *Code, *Texte, *Cat, *Exe, *Sus, *Per, *Reg, *Col, *Date, *DateModif, *Genre, *Defaut;
};
// These constant names are put into the SQL by Format, while texts and account codes go through
// parameters.
const TColonnesNotes& Colonnes(bool Calcul) {
  static const TColonnesNotes texte{"NOTES_COMPTE", "NC_CODE", "NC_NOTE", "NC_CAT", "NC_EXE", "NC_SUS", "NC_PER",
                                    "NC_REG", "NC_COL", "NC_DATE", "NC_DATE_MODIF", "NC_TYP = 0", "NC"};
  static const TColonnesNotes calcul{"NOTES_CAL_COMPTE", "NCC_CODE", "NCC_TXT", "NCC_CAT", "NCC_EXE", "NCC_SUS",
                                     "NCC_PER", "NCC_REG", "NCC_COL", "NCC_DATE", "NCC_DATE_MODIF",
                                     "(NCC_JS = FALSE OR NCC_JS IS NULL)", "NCC"};
  return Calcul ? calcul : texte;
}

// Binds the values common to adding and modifying a note, and brings its status into a consistent
// state on the way. The key K comes from Note.Code, so that must be set before the call.
TParams ParametresNote(const TNoteTexteCompte& Note, const std::string& Defaut = "NC") {
  TParams p;
  p.CreateParam(ftUnknown, "N").SetValue(Variant(Note.Texte));
  p.CreateParam(ftUnknown, "F").SetValue(Variant(Note.Formule));
  // The default category of the table is stored as an empty code; ListerNotesCompte gives it back
  // empty too.
  p.CreateParam(ftUnknown, "CAT").SetValue(Variant(Note.Categorie == Defaut ? std::string() : Note.Categorie));
  p.CreateParam(ftBoolean, "SUS").SetAsBoolean(Note.Sus);
  // Suspense wins over permanent, and the done mark needs one of the two. A note with all three
  // flags set is stored as TRUE, FALSE, TRUE; one with only the done mark is stored with three
  // times FALSE.
  p.CreateParam(ftBoolean, "PER").SetAsBoolean(Note.Per && !Note.Sus);
  p.CreateParam(ftBoolean, "REG").SetAsBoolean(Note.Reg && (Note.Sus || Note.Per));
  p.CreateParam(ftUnknown, "COL").SetValue(Variant(CodeCollaborateur()));
  p.CreateParam(ftInteger, "K").SetAsInteger(Note.Code);
  return p;
}

TParams ParametresCompte(const std::string& Compte, int Type) {
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  p.CreateParam(ftInteger, "T").SetAsInteger(Type);
  return p;
}

int32_t CodeSuivant(bool Calcul = false) {
  const TColonnesNotes& c = Colonnes(Calcul);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT MAX(%s) AS M FROM %s", c.Code, c.Table));
  // MAX over an empty table returns one row holding null, hence the second test; the first key is
  // then 1. With keys 1, 2 and 5 the next is 6.
  return q->Eof() || q->FieldByName("M").IsNull() ? 1 : q->FieldByName("M").AsInteger() + 1;
}

// A null date reads as 0, the value that the sort and the status label take for "no date".
TDateTime DateChamp(TKELQuery& q, const char* Nom) { return q.FieldByName(Nom).IsNull() ? 0 : q.FieldByName(Nom).AsDateTime(); }

}  // namespace

std::vector<TNoteTexteCompte> ListerNotesCompte(bool Calcul, const std::string& Compte, int Exercice) {
  const TColonnesNotes& c = Colonnes(Calcul);
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  p.CreateParam(ftInteger, "E").SetAsInteger(Exercice);
  // The aliases K, T, CAT and so on give both tables the same result names, so the reading loop
  // needs no second version. The formula is selected, and read, only for computed notes.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      TKELQuery::SubstituerParametres(
          Format("SELECT %s AS K, %s AS T, %s AS CAT, %s AS SUS, %s AS PER, %s AS REG, %s AS COL, %s AS D, %s AS DM%s "
                 "FROM %s WHERE CPT_CODE = :C AND %s AND %s = :E ORDER BY %s",
                 c.Code, c.Texte, c.Cat, c.Sus, c.Per, c.Reg, c.Col, c.Date, c.DateModif,
                 Calcul ? ", NCC_FORMULE AS F" : "", c.Table, c.Genre, c.Exe, c.Code),
          p));
  const auto texte = [&q](const char* Nom) {
    return q->FieldByName(Nom).IsNull() ? std::string() : q->FieldByName(Nom).AsString();
  };
  // A null flag reads as false, so a row that never had its status filled is a plain note.
  const auto booleen = [&q](const char* Nom) { return !q->FieldByName(Nom).IsNull() && q->FieldByName(Nom).AsBoolean(); };
  std::vector<TNoteTexteCompte> notes;
  for (; !q->Eof(); q->Next()) {
    TNoteTexteCompte n;
    n.Code = q->FieldByName("K").AsInteger();
    n.Texte = texte("T");
    n.Categorie = Trim(texte("CAT"));
    if (Calcul) n.Formule = texte("F");
    n.Sus = booleen("SUS");
    n.Per = booleen("PER");
    n.Reg = booleen("REG");
    n.Collaborateur = Trim(texte("COL"));
    n.Date = DateChamp(*q, "D");
    n.DateModif = DateChamp(*q, "DM");
    notes.push_back(std::move(n));
  }
  // Newest first, by the modification date or, without one, the creation date. Equal dates are
  // settled by the larger key: of notes 4 and 7 changed on the same day, 7 comes first.
  std::stable_sort(notes.begin(), notes.end(), [](const TNoteTexteCompte& a, const TNoteTexteCompte& b) {
    const TDateTime da = a.DateModif != 0 ? a.DateModif : a.Date, db = b.DateModif != 0 ? b.DateModif : b.Date;
    return da != db ? da > db : a.Code > b.Code;
  });
  return notes;
}

int32_t AjouterNoteCompte(bool Calcul, const std::string& Compte, int Exercice, TNoteTexteCompte Note) {
  const TColonnesNotes& c = Colonnes(Calcul);
  // The key carried by the caller's note is replaced, so a pasted note never reuses the key of its
  // source. This must come before ParametresNote, which binds the key.
  Note.Code = CodeSuivant(Calcul);
  TParams p = ParametresNote(Note, c.Defaut);
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  p.CreateParam(ftInteger, "E").SetAsInteger(Exercice);
  // The fixed values, 0 for NC_TYP and FALSE for NCC_JS, are those the Genre conditions look for;
  // without them the new note would not be listed. Creation and modification dates both get
  // today's date.
  const std::string requete =
      Calcul ? "INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_JS, NCC_TXT, NCC_FORMULE, NCC_CAT, NCC_SUS, "
               "NCC_PER, NCC_REG, NCC_COL, NCC_DATE, NCC_DATE_MODIF) VALUES (:K, :C, :E, FALSE, :N, :F, :CAT, :SUS, :PER, "
               ":REG, :COL, :D, :D)"
             : "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_CAT, NC_SUS, NC_PER, NC_REG, "
               "NC_COL, NC_DATE, NC_DATE_MODIF) VALUES (:K, :C, :E, 0, :N, :CAT, :SUS, :PER, :REG, :COL, :D, :D)";
  ExecuterAvecDate(requete, p);
  return Note.Code;
}

void ModifierNoteCompte(bool Calcul, TNoteTexteCompte Note) {
  const TColonnesNotes& c = Colonnes(Calcul);
  // The account, the exercise and the creation date are left as they are. The formula assignment
  // is inserted, with its comma, only for computed notes, and the arguments must follow the order
  // of the placeholders.
  ExecuterAvecDate(Format("UPDATE %s SET %s = :N,%s %s = :CAT, %s = :SUS, %s = :PER, %s = :REG, %s = :COL, %s = :D "
                          "WHERE %s = :K",
                          c.Table, c.Texte, Calcul ? " NCC_FORMULE = :F," : "", c.Cat, c.Sus, c.Per, c.Reg, c.Col,
                          c.DateModif, c.Code),
                   ParametresNote(Note, c.Defaut));
}

void SupprimerNoteCompte(bool Calcul, int32_t Code) {
  const TColonnesNotes& c = Colonnes(Calcul);
  // The key alone picks the row, so Calcul must match the note's kind: the same number can exist
  // in both tables.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM %s WHERE %s = %d", c.Table, c.Code, Code));
}

int32_t SupprimerNotesCompte(bool Calcul, const std::string& Compte, int Exercice) {
  const TColonnesNotes& c = Colonnes(Calcul);
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  p.CreateParam(ftInteger, "E").SetAsInteger(Exercice);
  // Counting first gives the return value and avoids a needless deletion. Both statements must
  // keep the same condition, or the count would not match the rows removed; Genre leaves the other
  // note types of the account alone.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                         Format("SELECT COUNT(*) AS N FROM %s WHERE CPT_CODE = :C AND %s AND %s = :E", c.Table, c.Genre, c.Exe), p));
  const int32_t compte = q->Eof() ? 0 : q->FieldByName("N").AsInteger();
  // The counting query is released before the deletion runs on the same table.
  q.reset();
  if (compte > 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA", TKELQuery::SubstituerParametres(
                                           Format("DELETE FROM %s WHERE CPT_CODE = :C AND %s AND %s = :E", c.Table, c.Genre, c.Exe), p));
  return compte;
}

void DeplacerNoteCompte(bool Calcul, int32_t Code, const std::string& Compte) {
  const TColonnesNotes& c = Colonnes(Calcul);
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  p.CreateParam(ftUnknown, "COL").SetValue(Variant(CodeCollaborateur()));
  p.CreateParam(ftInteger, "K").SetAsInteger(Code);
  // Text, status, exercise and creation date stay. The move counts as a modification: it records
  // the current collaborator and today's date, which brings the note forward in the list.
  ExecuterAvecDate(Format("UPDATE %s SET CPT_CODE = :C, %s = :COL, %s = :D WHERE %s = :K", c.Table, c.Col, c.DateModif, c.Code), p);
}

void ChangerCategorieNote(bool Calcul, int32_t Code, const std::string& Categorie) {
  const TColonnesNotes& c = Colonnes(Calcul);
  TParams p;
  // Both default codes become empty whichever the table. Unlike a change of status, this records
  // neither collaborator nor date, so the note keeps its place in the list.
  p.CreateParam(ftUnknown, "CAT").SetValue(Variant(Categorie == "NC" || Categorie == "NCC" ? std::string() : Categorie));
  p.CreateParam(ftInteger, "K").SetAsInteger(Code);
  KELBdd::ExecuterSQL("DB_D_COMPTA", TKELQuery::SubstituerParametres(
                                         Format("UPDATE %s SET %s = :CAT WHERE %s = :K", c.Table, c.Cat, c.Code), p));
}

void ChangerStatutNote(bool Calcul, int32_t Code, bool Sus, bool Per) {
  const TColonnesNotes& c = Colonnes(Calcul);
  TParams p;
  p.CreateParam(ftBoolean, "SUS").SetAsBoolean(Sus);
  // The same rule as in ParametresNote: a note asked to be both in suspense and permanent is only
  // in suspense.
  p.CreateParam(ftBoolean, "PER").SetAsBoolean(Per && !Sus);
  p.CreateParam(ftUnknown, "COL").SetValue(Variant(CodeCollaborateur()));
  p.CreateParam(ftInteger, "K").SetAsInteger(Code);
  // A plain note is never done; a note that keeps a status keeps its mark.
  const std::string reg = Sus || Per ? std::string(c.Reg) : std::string("FALSE");
  // reg goes in as SQL text, not as a parameter. With a status a text note gets "NC_REG = NC_REG",
  // which leaves the mark unchanged; without one it gets "NC_REG = FALSE".
  ExecuterAvecDate(Format("UPDATE %s SET %s = :SUS, %s = :PER, %s = %s, %s = :COL, %s = :D WHERE %s = :K", c.Table, c.Sus,
                          c.Per, c.Reg, reg, c.Col, c.DateModif, c.Code),
                   p);
}

void BasculerNoteTerminee(bool Calcul, int32_t Code) {
  const TColonnesNotes& c = Colonnes(Calcul);
  TParams p;
  p.CreateParam(ftUnknown, "COL").SetValue(Variant(CodeCollaborateur()));
  // The server inverts the stored mark itself, so the caller need not know its current value.
  ExecuterAvecDate(Format("UPDATE %s SET %s = NOT %s, %s = :COL, %s = :D WHERE %s = %d", c.Table, c.Reg, c.Reg, c.Col,
                          c.DateModif, c.Code, Code),
                   p);
}

std::string TotalNotesCalcul(const std::vector<TNoteTexteCompte>& Notes) {
  long double total = 0;
  for (const TNoteTexteCompte& n : Notes) {
    const std::optional<long double> valeur = ValeurNoteCalcul(n.Formule);
    // One formula without a value makes the whole total an error, rather than a sum that leaves a
    // note out. An empty list gives a formatted zero.
    if (!valeur) return "#CALCUL";
    total += *valeur;
  }
  return KELFormater::Nombre(total, ktcMonnetaire);
}

int32_t NbNotesCompte(const std::string& Compte, int Exercice) {
  // One parameter list serves both queries; the type T is used only by the first, as the second
  // table is filtered on NCC_JS. That filter repeats the Genre condition of Colonnes, so the count
  // agrees with the listed notes.
  TParams p = ParametresCompte(Compte, NoteTypeCompte);
  p.CreateParam(ftInteger, "E").SetAsInteger(Exercice);
  int32_t nb = 0;
  for (const char* sql : {"SELECT COUNT(*) AS N FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T AND NC_EXE = :E",
                          "SELECT COUNT(*) AS N FROM NOTES_CAL_COMPTE WHERE CPT_CODE = :C AND NCC_EXE = :E AND "
                          "(NCC_JS = FALSE OR NCC_JS IS NULL)"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", TKELQuery::SubstituerParametres(sql, p));
    if (!q->Eof()) nb += q->FieldByName("N").AsInteger();
  }
  return nb;
}

std::string LireNoteUniqueCompte(const std::string& Compte, int Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                         "SELECT NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T ORDER BY NC_CODE",
                         ParametresCompte(Compte, Type)));
  // If several rows exist, the one with the lowest key is read. A missing row and a null text both
  // give an empty string.
  return q->Eof() || q->FieldByName("NC_NOTE").IsNull() ? std::string() : Trim(q->FieldByName("NC_NOTE").AsString());
}

// Brings the stored note in line with the text by deleting, updating or inserting, and returns
// true only when a statement was run to change it.
bool EnregistrerNoteUniqueCompte(const std::string& Compte, int Type, const std::string& Texte) {
  const std::string texte = Trim(Texte);
  TParams p = ParametresCompte(Compte, Type);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                         "SELECT NC_CODE, NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T ORDER BY NC_CODE",
                         p));
  const bool existe = !q->Eof();
  const int32_t code = existe ? q->FieldByName("NC_CODE").AsInteger() : 0;
  const std::string ancien = existe && !q->FieldByName("NC_NOTE").IsNull() ? Trim(q->FieldByName("NC_NOTE").AsString()) : "";
  // The key and the old text have been copied out, so the query can be released before the table
  // is written.
  q.reset();
  // An empty text means no note. The deletion covers all the rows of that account and type, not
  // just the one read above.
  if (texte.empty()) {
    if (!existe) return false;
    KELBdd::ExecuterSQL("DB_D_COMPTA", TKELQuery::SubstituerParametres(
                                           "DELETE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T", p));
    return true;
  }
  // Both sides are trimmed, so "abc " over a stored "abc" writes nothing and keeps the recorded
  // collaborator and date.
  if (existe && ancien == texte) return false;
  p.CreateParam(ftUnknown, "N").SetValue(Variant(texte));
  p.CreateParam(ftUnknown, "COL").SetValue(Variant(CodeCollaborateur()));
  // An update keeps the key of the row found; an insertion takes the next free one of the text
  // table.
  p.CreateParam(ftInteger, "K").SetAsInteger(existe ? code : CodeSuivant());
  ExecuterAvecDate(existe ? "UPDATE NOTES_COMPTE SET NC_NOTE = :N, NC_COL = :COL, NC_DATE = :D WHERE NC_CODE = :K"
                          : "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_NOTE, NC_COL, NC_DATE) "
                            "VALUES (:K, :C, :T, :N, :COL, :D)",
                   p);
  return true;
}

std::string LibelleStatutNoteCompte(const TNoteTexteCompte& Note, const std::string& LibelleCategorie) {
  if (Trim(Note.Texte).empty()) return {};
  std::string l = LibelleCategorie.empty() ? (Note.Categorie.empty() ? std::string("Note de compte") : Note.Categorie)
                                           : LibelleCategorie;
  if (Note.Sus) l += std::string(" \\ Point en suspens ") + (Note.Reg ? "terminée" : "");
  else if (Note.Per) l += std::string(" \\ Note permanente ") + (Note.Reg ? "terminée" : "");
  else l += " \\ Aucun statut";
  const TDateTime date = Note.DateModif != 0 ? Note.DateModif : Note.Date;
  // The last part needs both an author and a date; with either missing it is left out.
  if (!Note.Collaborateur.empty() && date != 0) l += " \\ " + Note.Collaborateur + " le " + FormatDateTime("dd/mm/yyyy", date);
  return l;
}

// Gives the lowest free number, so a closed window's number is used again: with 1 and 3 taken it
// is 2, as long as the maximum allows it. When all are taken the result is 0, which is no window
// number.
int NumeroFenetreNotesLibre(const std::set<int>& Utilises) {
  for (int i = 1; i <= NbFenetresNotesCompteMax; ++i)
    if (!Utilises.count(i)) return i;
  return 0;
}

bool AutoriserRevisionCompte(const std::string& Compte) {
  // With the setting off, the answer is given without any query.
  if (!BlocageRevisionSuspensActif()) return true;
  const auto existe = [&Compte](const char* Requete) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete, false);
    q->ParamByName("CPT_CODE").SetValue(Variant(Compte));
    q->Open();
    return !q->Eof();
  };
  // An account that is not in the chart is not blocked, whatever notes may carry its code.
  if (!existe("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = :CPT_CODE")) return true;
  // A single suspense note not marked done, in either table, is enough to refuse. Only the current
  // exercise (0) and the next (10) count: an open point at offset 3 does not block. The second
  // query is skipped once the first has found a note.
  return !existe("SELECT NC_CODE FROM NOTES_COMPTE WHERE (CPT_CODE = :CPT_CODE) AND (NC_TYP = 0) AND (NC_SUS <> 0) AND "
                 "(NC_REG = 0) AND ((NC_EXE = 0) OR (NC_EXE = 10))") &&
         !existe("SELECT NCC_CODE FROM NOTES_CAL_COMPTE WHERE (CPT_CODE = :CPT_CODE) AND (NCC_SUS <> 0) AND (NCC_REG = 0) "
                 "AND ((NCC_EXE = 0) OR (NCC_EXE = 10))");
}

}  // namespace kel
