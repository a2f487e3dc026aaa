// The rewriting of the one SQL dialect that feature code writes (the Jet/Access dialect: brackets, CONCAT,
// "*" and "?" in LIKE patterns, IIF, TRUE/FALSE, DATEVALUE/DATESERIAL/TIMESERIAL, "DELETE * FROM", TOP n,
// "= NULL") into what each engine runs. The engines chain these rules in their own adaptation steps; the
// rules only rewrite text, they never parse SQL.
//
// A literal is the text from a double quote or an apostrophe to the next same character, so a doubled quote
// inside a literal ('l''arbre') reads as two adjacent literals. Every rule leaves the inside of literals
// alone, so that values written into INSERT and UPDATE statements reach the database unchanged; the one
// exception is Jet2MySQL::Transformer's IIF rewrite, which also acts inside literals. A rule leaves text it
// does not recognise unchanged; only the TIMESERIAL rewrite of Jet2MySQL::Transformer raises.
//
// The classes have no instances and no state: every rule is a static member that changes its statement in
// place, and all of them may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

// Rules shared by several engines.
class KELAdaptationSQL {
public:
  KELAdaptationSQL() = delete;

  // "SELECT TOP 10 A, B FROM T ORDER BY A" becomes "SELECT A, B FROM T ORDER BY A LIMIT 10". Only the first
  // word stays in front of the select list, and a DISTINCT or ALL written before TOP ("SELECT DISTINCT TOP 5
  // A FROM T" gives "SELECT DISTINCT A FROM T LIMIT 5"). Unchanged: a statement beginning with "INSERT INTO ", one without " FROM " written in capitals, one
  // without " TOP " before that FROM. A TOP at the start of a line counts.
  static void RemplacerTopEnLimit(std::string& requete);
  // Each CONCAT(a, b, ...) becomes (a& b& ...): the commas of the call itself become "&", those of the
  // function calls inside it stay. Also inside a longer name ending in CONCAT.
  static void RemplacerConcat(std::string& requete);
  // Runs of blanks outside literals become one blank and the statement is trimmed; then, from the first
  // " WHERE " on, "<>NULL"/"<> NULL" become " IS NOT NULL" and "=NULL"/"= NULL" become " IS NULL" (so
  // "A = NULL" gives "A  IS NULL", two blanks). Comparisons before that WHERE are left alone.
  // BarreEchappe: the statement's literals escape a quote with a backslash (MySQL's); Jet's and SQLite's do not,
  // a backslash ending a text there is a character of it.
  static void RemplacerConditionNull(std::string& requete, bool BarreEchappe = false);
  // In the literal patterns that follow " LIKE " (alone, after CONCAT, or anywhere inside a parenthesised
  // operand), "*" becomes "%" and "?" becomes "_"; for SQLite "[" and "]" are also deleted. "%" stays the
  // wildcard the program writes; a "_" is the character itself, as in Jet. Jet's escapes "[*]", "[?]",
  // "[#]", "[[]", "[_]" and "[%]" become the character itself. A "_" or "%" meant as itself is escaped with
  // "!" (a "!" of the pattern doubled) and " ESCAPE '!'" follows the operand, unless a concatenation goes
  // on after it or it has an ESCAPE already. With GarderEchappements (a first pass whose result another
  // pass reads again) the escapes stay as written, a bare "_" becomes "[_]" and no ESCAPE is added;
  // JokersSQL reads such a result: its bare "_" and "%" are wildcards. An operand that is no literal (a
  // column, a parameter) is left alone. A SHOW statement (MySQL's own, no ESCAPE there) gets no escape.
  static void RemplacerConditionLike(std::string& requete, bool moteurSQLite, bool GarderEchappements = false,
                                     bool JokersSQL = false);

private:
  static void ReduireEspaces(std::string& requete, bool BarreEchappe = false);
  // 1-based byte position of the first occurrence of texte (letters a-z without case) that starts outside a
  // literal; 0 when there is none.
  static int32_t PosHorsChaines(const std::string& texte, const std::string& requete);
  // Converts the pattern of the literal opened at byte p of reste and returns the byte position of its
  // closing quote; npos, with reste unchanged, when the literal is not closed.
  // Echapper: a "_" or "%" meant as itself and a "!" get the escape "!" in front.
  static size_t AdapterDeclarationLike(std::string& reste, size_t p, bool moteurSQLite, bool GarderEchappements,
                                       bool JokersSQL, bool Echapper);
};

// Rewrites towards MySQL and MariaDB.
class Jet2MySQL : public KELAdaptationSQL {
public:
  Jet2MySQL() = delete;

  // The whole translation of a Jet statement, in this order: trim (an empty statement stops there), a final
  // ";" dropped, "iif(" becomes "if(" everywhere (inside literals too), RetirerEtoileDelete,
  // RetirerCrochets, RemplacerConditionLike, RemplacerTopEnLimit, "LEN(" becomes "LENGTH(" in a SELECT,
  // RemplacerConditionNull, "= TRUE"/"= FALSE" (with or without the blank) become "= 1"/"= 0",
  // RemplacerDateSerial, and TIMESERIAL(h, m, s) becomes '0-0-0 h:m:s'. A TIMESERIAL whose arguments are not
  // all integers raises Exception "Utilisation d'opérateurs dans la fonction TimeSerial non géré !" and
  // leaves the statement as it was.
  static void Transformer(std::string& requete);
  // The inside of every literal in MySQL's escaped form: apostrophe, double quote and backslash get a
  // backslash in front; NUL, TAB, LF and CR become \0, \t, \n and \r. 'O''Brien' is two adjacent literals
  // and stays as it is. An unclosed literal is left as it is.
  static void GererCaractereEchappement(std::string& requete);
  // A text in that escaped form, without quotes around: the inside of a MySQL string literal.
  static std::string EchapperTexte(std::string_view texte);
  // "DELETE * FROM T" becomes "DELETE  FROM T" (two blanks); "DELETE T.* FROM T" is unchanged.
  static void RetirerEtoileDelete(std::string& requete);
  // DATEVALUE('d/m/y') becomes DATESERIAL(y,m,d); then DATESERIAL(y, m, d) becomes DATE('y-m-d') with
  // integer arguments (1899, 12, 30 gives DATE('0000-00-00')), else DATE(CONCAT(y, '-', m, '-', d)); a
  // MAX(DATESERIAL(...)) is wrapped as DATE(MAX(...)). A call runs to its first ")" outside literals: no
  // nesting. A call without ")" or a DATEVALUE without a quoted date is left as written.
  static void RemplacerDateSerial(std::string& requete);
  // "[" and "]" outside literals deleted ("[T].[C]" gives "T.C"); a quote preceded by a backslash neither
  // opens nor closes a literal here.
  static void RetirerCrochets(std::string& requete);
  // The rule of KELAdaptationSQL, which every dialect shares.
  static void RemplacerTopEnLimit(std::string& requete);
  // Jet's text concatenation "a & b & c": a NULL operand reads as an empty text, the chain is NULL only when
  // every operand is. It becomes CONCAT(COALESCE(a, ''), ...), each operand that is no quoted text in a
  // COALESCE (wrapped in a CASE giving NULL when every operand is NULL, unless one is a quoted text). Jet's "&" binds lower than arithmetic and higher than comparisons: an
  // operand is a literal, a name or number, a bracketed group or a function call, and a chain that touches an
  // arithmetic operator raises TKELDALException "L'opérateur "&" de la requête ne peut pas être traduit pour
  // MySQL !", the statement left as it was. Literals (doubled quotes included) are left alone.
  static void RemplacerEsperluette(std::string& requete);

private:
  static void RemplacerLen(std::string& requete);
  static void RemplacerTimeSerial(std::string& requete);
};

// Rewrites towards SQLite (the rest of them belong to the SQLite engine's own pipeline).
class Jet2SQLite : public KELAdaptationSQL {
public:
  Jet2SQLite() = delete;

  // The rule of KELAdaptationSQL, which every dialect shares.
  static void RemplacerTopEnLimit(std::string& requete);
  // Jet's "&" as Jet2MySQL::RemplacerEsperluette reads it, written with "||": each operand that is no quoted
  // text becomes COALESCE(x, ''), the chain is put between parentheses (or in a CASE giving NULL when every
  // operand is NULL, when none is a quoted text); the refusal's message ends "pour SQLite !".
  static void RemplacerEsperluette(std::string& requete);
};

}  // namespace kel
