// The procedural API's work on statements, queries and tables: creating them, running statements, testing
// for tables, columns and values, counting, reading one value, driving the current row, refreshing, temporary
// tables and the table locks. Every query or table made for one operation is freed whatever the way out.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

std::string OuiNon(bool Valeur) { return Valeur ? "OUI" : "NON"; }

// The statement with the Jet pattern escapes undone in the values it writes: the whole of an INSERT, the
// part of an UPDATE before its WHERE. An UPDATE holding WHERE twice is left alone (its WHERE is not known).
std::string RetirerEchappementsMotif(const std::string& Requete) {
  // Most statements hold none of the three escapes, so these searches return the text unchanged
  // without building the upper-case copies used further down.
  if (Requete.find("[#]") == std::string::npos && Requete.find("[?]") == std::string::npos &&
      Requete.find("[*]") == std::string::npos)
    return Requete;
  // The verb is read from the trimmed, upper-cased text, so leading blanks and letter case do not
  // matter. Anything but INSERT or UPDATE comes back as it was: in a SELECT or a DELETE the
  // escapes belong to patterns that must keep them.
  const std::string debut = UpperCase(Trim(Requete)).substr(0, 6);
  auto retirer = [](std::string s) {
    s = StringReplace(s, "[#]", "#", rfReplaceAll);
    s = StringReplace(s, "[?]", "?", rfReplaceAll);
    return StringReplace(s, "[*]", "*", rfReplaceAll);
  };
  if (debut == "INSERT") return retirer(Requete);
  if (debut != "UPDATE") return Requete;
  const std::string majuscules = UpperCase(Requete);
  // The position found in the upper-case copy is used to cut the original text, so both must keep
  // the same length byte for byte. The search is plain text: a WHERE inside a quoted value counts
  // as well.
  const size_t where = majuscules.find("WHERE");
  if (where == std::string::npos) return retirer(Requete);
  if (majuscules.find("WHERE", where + 1) != std::string::npos) return Requete;
  // With "UPDATE T SET A='x[#]' WHERE B LIKE '[#]%'", the part before WHERE becomes A='x#', while
  // the pattern after it keeps its escape and still looks for a real "#".
  return retirer(Requete.substr(0, where)) + Requete.substr(where);
}

// The first row's value of a query's first column, or Champ when given.
std::string PremiereValeur(TKELQuery& Requete, const std::string& Champ) {
  // No row gives an empty string, the same answer as a row whose value reads as empty text. The
  // callers that convert to a number rely on this to turn a missing row into zero.
  if (Requete.IsEmpty()) return std::string();
  return Requete.FieldByName(Champ).AsString();
}

// Takes the query over: it is destroyed on return, or when IsEmpty raises, so the existence tests
// can pass a freshly created query straight in.
bool AuMoinsUneLigne(std::unique_ptr<TKELQuery> Requete) { return !Requete->IsEmpty(); }

// A MySQL LIKE pattern that matches only the given name: the wildcards and the escape character are
// escaped, and the pattern goes between quotes of its own kind with those quotes doubled.
std::string MotifExact(const std::string& Nom, char Guillemet) {
  // TMP_A between single quotes gives 'TMP\_A': without the backslash, "_" would stand for any
  // character and TMPXA would match too. The quote passed here must be the one the statement
  // expects around its literal.
  std::string r(1, Guillemet);
  for (const char c : Nom) {
    if (c == '\\' || c == '_' || c == '%') r += '\\';
    if (c == Guillemet) r += Guillemet;
    r += c;
  }
  return r + Guillemet;
}

// A table name written bare into a MySQL statement: only a plain name may be.
const std::string& NomTableSimple(const std::string& Table) {
  // An empty name is refused, and so is any character outside unaccented letters, digits, "_" and
  // "$". "BASE.T" fails on its dot and "MA TABLE" on its space. The argument itself is returned,
  // which lets the check sit inside the Format call that builds the statement.
  bool valide = !Table.empty();
  for (const char c : Table) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$')) {
      valide = false;
    }
  }
  if (!valide) throw TKELDALException::CreateFmt("Nom de table \"%s\" incorrect !", Table);
  return Table;
}

// The rows of a query whose column (the first when Colonne is empty) equals Nom, letter case ignored.
// The base is a file store (Jet files or SQLite), whose SQL has no server statements and forms.
bool SurMagasinFichier(const TKELDataBase& Base) {
  // A database without an engine answers false and is handled like a server. A true answer also
  // proves that the engine exists, which ExisteTable relies on when it uses the engine pointer
  // without testing it again.
  const TKELDAL* moteur = Base.Moteur();
  return moteur != nullptr && (moteur->NomMoteur() == "Jet" || moteur->NomMoteur() == "SQLite");
}

// The names are compared again here, after the server's own LIKE filter, so the result rests on
// whole-name equality and not on the pattern. The query must already be open; its cursor is left
// at the end.
int CompterNomsExacts(TKELQuery& Requete, const std::string& Colonne, const std::string& Nom) {
  int n = 0;
  if (Requete.FieldCount() == 0) return 0;
  TField& champ = Colonne.empty() ? *Requete.Fields()[0] : Requete.FieldByName(Colonne);
  for (Requete.First(); !Requete.Eof(); Requete.Next()) {
    if (dal::MemeTexte(champ.AsString(), Nom)) ++n;
  }
  return n;
}

// Both helpers produce the text placed after "=" in LireValeur: an integer goes in bare, a string
// goes through the dialect's own quoting, so callers pass raw values and must not quote them
// first.
std::string CleEntiere(int32_t Valeur) { return std::to_string(Valeur); }
std::string CleTexte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// Champ serves twice, as the selected column and as the field name looked up in the result, so it
// must be a name under which the engine returns the column. The table name goes between brackets
// in this alias form.
std::string LireValeur(const std::string& Base, const std::string& Table, const std::string& Cle,
                       const std::string& Litteral, const std::string& Champ) {
  std::unique_ptr<TKELQuery> requete =
      KELBdd::CreerRequete(Base, Format("SELECT %s FROM [%s] WHERE (%s = %s)", Champ, Table, Cle, Litteral), true, true);
  return PremiereValeur(*requete, Champ);
}

// Same reading on a given database object, with the table name written bare: a name that needs
// quoting must arrive already quoted.
std::string LireValeur(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                       const std::string& Litteral, const std::string& Champ) {
  std::unique_ptr<TKELQuery> requete =
      KELBdd::CreerRequete(Base, Format("SELECT %s FROM %s WHERE (%s = %s)", Champ, Table, Cle, Litteral), true);
  return PremiereValeur(*requete, Champ);
}

// The empty text of a missing row or value becomes zero here, before the conversion functions see
// it. A caller that must tell "no row" from a zero amount has to read the string form instead.
Currency EnMontant(const std::string& Texte) { return Texte.empty() ? Currency() : StrToCurr(Texte); }
int32_t EnEntier(const std::string& Texte) { return Texte.empty() ? 0 : StrToInt(Texte); }

// A static inside a function is created on first use, and the language makes that creation
// thread-safe. Locking and unlocking have two distinct mutexes: BloquerTables can wait a long time
// while holding this one, and DebloquerTables must still be able to run meanwhile.
std::mutex& SectionBloquer() {
  static std::mutex section;
  return section;
}

std::mutex& SectionDebloquer() {
  static std::mutex section;
  return section;
}

// Display controls disabled for a scope.
class TControlesDesactives {
public:
  // Each DisableControls is paired with one EnableControls, run by the destructor even when a read
  // or an opening raises in between. Copying is deleted since a copy would enable the controls a
  // second time. The dataset must outlive this object.
  explicit TControlesDesactives(TMemTable& DataSet) : FDataSet(DataSet) { FDataSet.DisableControls(); }
  ~TControlesDesactives() { FDataSet.EnableControls(); }
  TControlesDesactives(const TControlesDesactives&) = delete;
  TControlesDesactives& operator=(const TControlesDesactives&) = delete;

private:
  TMemTable& FDataSet;
};

}  // namespace

// ---- Orders -------------------------------------------------------------------------------------------------

std::string KELBdd::ExtraireOrdre(const std::string& Requete) {
  // Blanks, meaning any character up to the space (tabs and line breaks included), are skipped
  // first, then opening parentheses: "  (select * from T)" gives "SELECT". The cast to unsigned
  // keeps the bytes of accented letters, negative as plain char on many platforms, from passing
  // for blanks.
  size_t p = 0;
  while (p < Requete.size() && static_cast<unsigned char>(Requete[p]) <= ' ') ++p;
  while (p < Requete.size() && Requete[p] == '(') ++p;
  // A text made of nothing but blanks and parentheses has no order to return, and raises instead
  // of giving an empty string.
  if (p >= Requete.size()) throw ERangeError("Erreur de vérification d'étendue : la requête est vide !");
  size_t fin = p;
  while (fin < Requete.size() && static_cast<unsigned char>(Requete[fin]) > ' ') ++fin;
  // The word runs up to the next blank, so punctuation stuck to it stays in the result: "commit;"
  // gives "COMMIT;".
  return UpperCase(std::string_view(Requete).substr(p, fin - p));
}

// ---- Queries and tables -------------------------------------------------------------------------------------

std::unique_ptr<TKELQuery> KELBdd::CreerRequete(const std::string& BDD, const std::string& Requete, bool Ouvrir,
                                                bool PCheck, bool VolImportant, bool ForcerSynchrone,
                                                bool ForcerEnvoiRequete) {
  KELLog::Ecrire("CreerRequete (Début)", BDD + "|Ouvrir=" + OuiNon(Ouvrir) + "|" + Requete);
  auto requete = std::make_unique<TKELQuery>();
  requete->SetParamCheck(PCheck);
  requete->SetDatabaseName(BDD);
  // Every statement that goes through this method has its pattern escapes undone here. Shortcuts
  // that bypass the query must therefore check that this step would have changed nothing, as
  // ExecuterSQLInsert does.
  requete->SetTexteSQL(RetirerEchappementsMotif(Requete));
  requete->SetVolumeImportant(VolImportant);
  requete->SetSynchrone(ForcerSynchrone);
  requete->SetForcerEnvoi(ForcerEnvoiRequete);
  // The error report is written for an opening done here. With Ouvrir false the caller opens or
  // runs the query and deals with the failure itself; ExisteTable uses this to test for a table
  // without filling the report.
  if (Ouvrir) {
    try {
      requete->Open();
    } catch (const std::exception& e) {
      KELLog::Signaler(BDD + " " + Requete);
      KELLog::Signaler(MessageException(e));
      // Rethrown as it is, with its own type. The query belongs to the local unique_ptr and is
      // freed on the way out.
      throw;
    }
  }
  KELLog::Ecrire("CreerRequete (Fin)", BDD + "|" + Requete);
  return requete;
}

std::unique_ptr<TKELQuery> KELBdd::CreerRequete(TKELDataBase& Base, const std::string& Requete, bool Ouvrir) {
  // Created closed on purpose: the query first gets the database's name, then the object itself,
  // and is opened after that. Opening it in the call above would run it before Base is attached.
  std::unique_ptr<TKELQuery> requete = CreerRequete(Base.DatabaseName(), Requete, false, true);
  requete->SetDataBase(&Base);
  if (Ouvrir) {
    requete->Open();
    // The test spares building the string, which holds the whole statement, when the log is off.
    if (KELLog::EstActive()) KELLog::Ecrire("CreerRequete (KEL)", Base.DatabaseName() + "|" + Requete);
  }
  return requete;
}

TEnregistrementLu KELBdd::LireEnregistrement(const std::string& BDD, const std::string& Requete) {
  KELLog::Ecrire("LireEnregistrement", BDD + "|" + Requete);
  TEnregistrementLu ligne;
  TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD);
  if (base != nullptr && base->Moteur() != nullptr) {
    // A closed database is connected for the read and stays connected afterwards.
    if (!base->Connected()) base->SetConnected(true);
    try {
      // The engine answers false when it does not read this statement directly; the ordinary query
      // then does the work and whatever was put in "ligne" is dropped. True with Trouve left false
      // is a complete answer too: the statement ran and found no row.
      if (base->Moteur()->LireEnregistrement(Requete, ligne)) return ligne;
    } catch (const std::exception& e) {
      // Reported as a failed query opening is.
      KELLog::Signaler(BDD + " " + Requete);
      KELLog::Signaler(MessageException(e));
      throw;
    }
  }
  return LireEnregistrementParRequete(BDD, Requete);
}

void KELBdd::LireEnregistrements(const std::string& BDD, const std::string& Requete,
                                 const TKELDAL::TLecteurLignes& Ligne) {
  KELLog::Ecrire("LireEnregistrements", BDD + "|" + Requete);
  TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD);
  if (base != nullptr && base->Moteur() != nullptr) {
    if (!base->Connected()) base->SetConnected(true);
    try {
      // The engine must refuse before it hands over a first row: after a false answer the query
      // below starts again from the first row, and rows already passed to Ligne would be delivered
      // twice.
      if (base->Moteur()->LireEnregistrements(Requete, Ligne)) return;
    } catch (const std::exception& e) {
      KELLog::Signaler(BDD + " " + Requete);
      KELLog::Signaler(MessageException(e));
      throw;
    }
  }
  std::unique_ptr<TKELQuery> requete = CreerRequete(BDD, Requete);
  std::vector<Variant> valeurs;
  for (requete->First(); !requete->Eof(); requete->Next()) {
    // One vector serves all the rows and is emptied before each, so a callback that wants to keep
    // the values must copy them during its call.
    valeurs.clear();
    for (const auto& champ : requete->Fields()) valeurs.push_back(champ->Value());
    Ligne(valeurs);
  }
}

TEnregistrementLu KELBdd::LireEnregistrementParRequete(const std::string& BDD, const std::string& Requete) {
  TEnregistrementLu ligne;
  std::unique_ptr<TKELQuery> requete = CreerRequete(BDD, Requete);
  requete->First();
  // Without a row the result keeps Trouve false and has no column names either. When there is one,
  // Colonnes and Valeurs are filled together, so the same index gives a column's name and its
  // value.
  if (requete->Eof()) return ligne;
  ligne.Trouve = true;
  for (const auto& champ : requete->Fields()) {
    ligne.Colonnes.push_back(champ->FieldName());
    ligne.Valeurs.push_back(champ->Value());
  }
  return ligne;
}

namespace {

// Common body of the CreerTable forms. The table is tied either to the object Base or, when that
// is null, to the alias BDD; Champs is null when no field list was given. The table is configured
// while closed and opened last.
std::unique_ptr<TKELTable> NouvelleTable(TKELDataBase* Base, const std::string& BDD, const std::string& Table,
                                         const std::string& Index, const TStringList* Champs, bool Ouvrir,
                                         TKELModeChargement MChargement, bool VolImportant) {
  const std::string nom = Base != nullptr ? Base->DatabaseName() : BDD;
  const std::string detail = nom + "|" + Table + "|" + Index;
  KELLog::Ecrire("CreerTable (Début)", detail);
  auto table = std::make_unique<TKELTable>();
  if (Base != nullptr) table->SetDataBase(Base);
  else table->SetDatabaseName(BDD);
  table->SetTableName(Table);
  table->SetIndexName(Index);
  table->SetModeChargement(MChargement);
  table->SetVolumeImportant(VolImportant);
  if (Champs != nullptr) {
    // The fields are created by the database object, which a table known by its alias must find
    // through that name. An unknown alias raises here, before any opening, and the table is freed.
    TKELDataBase* base = table->DataBase();
    if (base == nullptr) throw TKELDALException::CreateFmt("Base de données \"%s\" inconnue !", BDD);
    base->CreerChampsPersistantsTable(*table, std::span<const std::string>(*Champs));
  }
  // Opening comes after the persistent fields are created, so that the table opens with the listed
  // fields already in place.
  if (Ouvrir) table->Open();
  KELLog::Ecrire("CreerTable (Fin)", detail);
  return table;
}

}  // namespace

std::unique_ptr<TKELTable> KELBdd::CreerTable(TKELDataBase& KELDataBase, const std::string& Table,
                                              const std::string& Index, bool Ouvrir, TKELModeChargement MChargement,
                                              bool VolImportant) {
  return NouvelleTable(&KELDataBase, "", Table, Index, nullptr, Ouvrir, MChargement, VolImportant);
}

std::unique_ptr<TKELTable> KELBdd::CreerTable(const std::string& BDD, const std::string& Table,
                                              const std::string& Index, bool Ouvrir, TKELModeChargement MChargement,
                                              bool VolImportant) {
  return NouvelleTable(nullptr, BDD, Table, Index, nullptr, Ouvrir, MChargement, VolImportant);
}

std::unique_ptr<TKELTable> KELBdd::CreerTable(const std::string& BDD, const std::string& Table,
                                              const std::string& Index, const TStringList& Champs, bool Ouvrir,
                                              TKELModeChargement MChargement, bool VolImportant) {
  return NouvelleTable(nullptr, BDD, Table, Index, &Champs, Ouvrir, MChargement, VolImportant);
}

// ---- Running statements -----------------------------------------------------------------------------------------

void KELBdd::ExecuterSQL(const std::string& BDD, const std::string& Requete, bool ForcerSynchrone) {
  // Parameter checking is off: a ":" in the text, as in a time literal, is not taken for a
  // parameter. The query is created closed because ExecSQL runs it without expecting rows.
  std::unique_ptr<TKELQuery> requete = CreerRequete(BDD, Requete, false, false, false, ForcerSynchrone, false);
  KELLog::Ecrire("Executer", BDD + "|" + Requete);
  requete->ExecSQL();
}

void KELBdd::Executer(const std::string& BDD, const std::string& Requete, bool ForcerSynchrone) {
  ExecuterSQL(BDD, Requete, ForcerSynchrone);
}

int32_t KELBdd::ExecuterSQLInsert(const std::string& BDD, const std::string& Requete, bool RenvoyerAutoInc) {
  KELLog::Ecrire("ExecuterSQLInsert", BDD + "|" + Requete);
  const std::string texte = UpperCase(Trim(Requete));
  // The verb must be followed by a space. "insert into T ..." passes after trimming and
  // upper-casing, but "INSERT" followed directly by a line break raises, since the first word
  // would then run on to the next space.
  const size_t blanc = texte.find(' ');
  if (blanc == std::string::npos || texte.substr(0, blanc) != "INSERT") {
    throw Exception("ExecuterSQLInsert: Requête ne correspond pas à une requête d'insertion !");
  }
  // A plain INSERT of literals goes to the engine without a query dataset when the engine takes it so (the
  // entry lines' due dates, analytic rows and approvals of an import are thousands of them): the same
  // statement, its text untouched by the query's own rules (no pattern escape, no parameter in it).
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD);
      base != nullptr && base->Connected() && base->Moteur() != nullptr && Requete.find(':') == std::string::npos &&
      RetirerEchappementsMotif(Requete) == Requete) {
    std::string table;
    // Stays -1 unless the engine sets it, so a caller that asks for no generated key must not read
    // the result as one.
    int32_t autoInc = -1;
    // False means that the engine has inserted nothing, and the query below then runs the
    // statement. An engine that inserted and still answered false would get the row twice.
    if (base->Moteur()->InsererSansDataSet(Requete, RenvoyerAutoInc, table, autoInc)) {
      // The cached copy of the table no longer matches it after the insertion. CompterNbEnregTable
      // reads its count from that cache and would miss the new row. The ordinary path below does
      // not pass here.
      base->SupprimerTableIndexEnCache(UpperCase(table));
      return autoInc;
    }
  }
  std::unique_ptr<TKELQuery> requete = CreerRequete(BDD, Requete, false, true);
  return requete->ExecSQLInsert(RenvoyerAutoInc);
}

int32_t KELBdd::InsererLitteraux(const std::string& BDD, const std::string& Table,
                                 const std::vector<const char*>& Colonnes, const std::vector<std::string>& Litteraux,
                                 bool RenvoyerAutoInc) {
  // Columns and values are matched by position, so a difference in number is refused before
  // anything reaches the engine.
  if (Colonnes.size() != Litteraux.size())
    throw Exception("InsererLitteraux : autant de valeurs que de colonnes sont attendues !");
  // The direct insertion writes nothing to the log. When the log is active it is skipped, and the
  // full statement is built and handed to ExecuterSQLInsert, which logs it.
  if (!KELLog::EstActive()) {
    if (TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD);
        base != nullptr && base->Connected() && base->Moteur() != nullptr) {
      int32_t autoInc = -1;
      if (base->Moteur()->InsererPartiesSansDataSet(Table, Colonnes, Litteraux, RenvoyerAutoInc, autoInc)) {
        base->SupprimerTableIndexEnCache(UpperCase(Table));
        return autoInc;
      }
    }
  }
  // Table T with columns A and B and literals 1 and 2 gives "INSERT INTO T (A, B) VALUES (1, 2)".
  // Names and literals are copied as they come: quoting and escaping are the caller's work.
  std::string requete = "INSERT INTO " + Table + " (";
  for (size_t i = 0; i < Colonnes.size(); ++i) {
    if (i > 0) requete += ", ";
    requete += Colonnes[i];
  }
  requete += ") VALUES (";
  for (size_t i = 0; i < Litteraux.size(); ++i) {
    if (i > 0) requete += ", ";
    requete += Litteraux[i];
  }
  requete += ')';
  return ExecuterSQLInsert(BDD, requete, RenvoyerAutoInc);
}

std::string KELBdd::ChiffresMonnaie(Currency Montant) {
  // Below 10^15 raw units (15 digits at most) the general formatting writes the amount's exact decimals: its
  // whole part, then its fourth decimals without their trailing zeros, the point for the separator.
  constexpr int64_t Limite = 1000000000000000LL;
  // A raw unit is a ten-thousandth: 12.5 is 125000 raw and is written "12.5". The limit of 10^15
  // raw units is thus an amount of 100,000,000,000, excluded on both sides.
  const int64_t brut = Montant.Brut();
  const char separateur = FormatSettings().DecimalSeparator;
  std::string chiffres;
  if (brut > -Limite && brut < Limite && (separateur == '.' || separateur == ',') &&
      TKELDAL::ChiffresMonnaie(Montant, chiffres))
    return chiffres;
  // Reached for larger amounts, for a decimal separator other than "." or ",", and when the fast
  // writing declines. Both ways must give the same text, as callers cannot tell which one ran.
  return KELValSQL::Monnaie(Montant);
}

TKELDAL::TValeurInsertion KELBdd::ValeurMonnaie(Currency Montant) {
  // Marked as a number whose digits are already written, so InsererValeurs copies the text into
  // the statement without quotes.
  return {TKELDAL::TValeurInsertion::TSorte::Nombre, 0, ChiffresMonnaie(Montant), {}};
}

int32_t KELBdd::InsererValeurs(const std::string& BDD, const std::string& Table,
                               const std::vector<const char*>& Colonnes,
                               const std::vector<TKELDAL::TValeurInsertion>& Valeurs, bool RenvoyerAutoInc) {
  if (Colonnes.size() != Valeurs.size())
    throw Exception("InsererValeurs : autant de valeurs que de colonnes sont attendues !");
  // First of three attempts: the engine takes the typed values; failing that, InsererLitteraux
  // offers it the same values as literals; failing that, a full statement is run. With the log
  // active the first two are skipped so that the statement gets logged.
  if (!KELLog::EstActive()) {
    if (TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD);
        base != nullptr && base->Connected() && base->Moteur() != nullptr) {
      int32_t autoInc = -1;
      if (base->Moteur()->InsererValeursSansDataSet(Table, Colonnes, Valeurs, RenvoyerAutoInc, autoInc)) {
        // The cache finds its tables by their upper-case names itself.
        base->SupprimerTableIndexEnCache(Table);
        return autoInc;
      }
    }
  }
  // The literals the values stand for; a text as the engine writes a text column's value.
  const TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD);
  // The engine may be missing, for an unknown alias for instance. Text then keeps the common
  // dialect's literal, and the error, if any, comes from running the statement.
  const TKELDAL* moteur = base != nullptr ? base->Moteur() : nullptr;
  std::vector<std::string> litteraux;
  litteraux.reserve(Valeurs.size());
  for (const TKELDAL::TValeurInsertion& v : Valeurs) {
    switch (v.Sorte) {
      case TKELDAL::TValeurInsertion::TSorte::Null: litteraux.emplace_back("NULL"); break;
      case TKELDAL::TValeurInsertion::TSorte::Entier: litteraux.push_back(std::to_string(v.Entier)); break;
      case TKELDAL::TValeurInsertion::TSorte::Texte: {
        const std::string texte(v.TexteVu());
        const std::string litteral = KELValSQLJet::Instance().Texte(texte);
        // The engine receives both the raw text and its common literal and chooses what to write
        // for a text column, so that this path stores the same value as the engine's own column
        // writing.
        litteraux.push_back(moteur != nullptr ? moteur->LitteralTexteColonne(texte, litteral) : litteral);
        break;
      }
      case TKELDAL::TValeurInsertion::TSorte::Nombre:
      // Digits and ready-made literals go into the statement untouched; whoever fills such a value
      // answers for its being valid SQL.
      case TKELDAL::TValeurInsertion::TSorte::Litteral: litteraux.push_back(v.Texte); break;
    }
  }
  // The list now has one literal per column, in the same order, because each kind of value above
  // adds exactly one entry.
  return InsererLitteraux(BDD, Table, Colonnes, litteraux, RenvoyerAutoInc);
}

// ---- Existence tests --------------------------------------------------------------------------------------------

bool KELBdd::StockageFichier(const std::string& BDD) {
  const TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD);
  // An unknown alias answers false, the same as a server database.
  return base != nullptr && SurMagasinFichier(*base);
}

bool KELBdd::ExisteTable(const std::string& Base, const std::string& Table) {
  KELLog::Ecrire("ExisteTable", Base + " " + Table);
  try {
    // Created closed, then opened here: a missing table is an expected answer, and an opening
    // inside CreerRequete would write it to the error report.
    std::unique_ptr<TKELQuery> requete = CreerRequete(Base, Format("SELECT TOP 1 * FROM [%s]", Table), false);
    requete->Open();
    return true;
  } catch (const std::exception&) {
    // Any failure counts as "no table", a refused connection included. The form that takes a
    // database object lets such errors through instead.
    return false;
  }
}

bool KELBdd::ExisteTable(TKELDataBase& Base, const std::string& Table) {
  KELLog::Ecrire("ExisteTable (KEL)", Base.DatabaseName() + " " + Table);
  // A file store (Jet, SQLite) has no SHOW TABLES: its engine lists its tables.
  if (TKELDAL* moteur = Base.Moteur(); SurMagasinFichier(Base)) {
    // The list comes from the engine, so the database must be connected first. It stays connected
    // afterwards.
    if (!Base.Connected()) Base.SetConnected(true);
    TStringList tables;
    moteur->ObtenirListeTables(tables);
    return std::any_of(tables.begin(), tables.end(), [&Table](const std::string& t) { return dal::MemeTexte(t, Table); });
  }
  std::unique_ptr<TKELQuery> requete = CreerRequete(Base, "SHOW TABLES LIKE " + MotifExact(Table, '\''), true);
  // The first column is read by position because MySQL names it after the database
  // ("Tables_in_..."), so there is no fixed name to ask for.
  return CompterNomsExacts(*requete, "", Table) > 0;
}

bool KELBdd::ExisteChamp(TKELDataBase& Base, const std::string& Table, const std::string& Champ) {
  KELLog::Ecrire("ExisteChamp (KEL)", Base.DatabaseName() + " " + Table + " " + Champ);
  std::unique_ptr<TKELQuery> requete =
      CreerRequete(Base, Format("SHOW COLUMNS FROM %s LIKE %s", NomTableSimple(Table), MotifExact(Champ, '"')), true);
  // The first column of SHOW COLUMNS holds the column's name. A table that does not exist is a
  // server error and raises; it does not answer false.
  return CompterNomsExacts(*requete, "", Champ) == 1;
}

bool KELBdd::ExisteIndex(TKELDataBase& Base, const std::string& Table, const std::string& Index) {
  KELLog::Ecrire("ExisteIndex (KEL)", Base.DatabaseName() + " " + Table + " " + Index);
  std::unique_ptr<TKELQuery> requete =
      CreerRequete(Base,
                   Format("show index from %s where Key_Name = %s", NomTableSimple(Table),
                          KELValSQLJet::Instance().Texte(Index)),
                   true);
  // MySQL lists one row per column of an index: an index on three columns gives three rows. The
  // test is therefore "at least one row" and not "exactly one".
  return !requete->IsEmpty();
}

bool KELBdd::ExisteClause(const std::string& Base, const std::string& Table, const std::string& ClauseWhere) {
  // ClauseWhere is the whole clause with its WHERE keyword, placed straight after the table name.
  // Left empty, the test becomes "has the table at least one row".
  return AuMoinsUneLigne(CreerRequete(Base, Format("SELECT TOP 1 TRUE FROM %s %s", Table, ClauseWhere), true, true));
}

bool KELBdd::ExisteClause(TKELDataBase& Base, const std::string& Table, const std::string& ClauseWhere) {
  return AuMoinsUneLigne(CreerRequete(Base, Format("SELECT TOP 1 TRUE FROM %s %s", Table, ClauseWhere), true));
}

bool KELBdd::ExisteValeur(const std::string& Base, const std::string& Table, const std::string& Champ,
                          int32_t Valeur) {
  return AuMoinsUneLigne(
      CreerRequete(Base, Format("SELECT TOP 1 TRUE FROM [%s] WHERE (%s = %d)", Table, Champ, Valeur), true));
}

bool KELBdd::ExisteValeur(TKELDataBase& Base, const std::string& Table, const std::string& Champ, int32_t Valeur) {
  return AuMoinsUneLigne(
      CreerRequete(Base, Format("SELECT TOP 1 TRUE FROM [%s] WHERE (%s = %d)", Table, Champ, Valeur), true));
}

bool KELBdd::ExisteValeur(const std::string& Base, const std::string& Table, const std::string& Champ,
                          const std::string& Valeur) {
  // The selected constant is never read: the presence of a row is the answer.
  return AuMoinsUneLigne(CreerRequete(
      Base, Format("SELECT TOP 1 'TRUE' FROM [%s] WHERE (%s = %s)", Table, Champ, CleTexte(Valeur)), true));
}

bool KELBdd::ExisteValeur(TKELDataBase& Base, const std::string& Table, const std::string& Champ,
                          const std::string& Valeur) {
  return AuMoinsUneLigne(
      CreerRequete(Base, Format("SELECT TOP 1 TRUE FROM %s WHERE (%s = %s)", Table, Champ, CleTexte(Valeur)), true));
}

// ---- Counts -----------------------------------------------------------------------------------------------------

int32_t KELBdd::CompterNbEnregTable(const std::string& BDD, const std::string& Table) {
  KELLog::Ecrire("CompterNbEnregTable", BDD + "|" + Table);
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase(BDD)) {
    int index = -1;
    if (base->TableIndexEnCache(Table, index)) {
      const int32_t nb = base->ObtenirTableIndexEnCache(index).RecordCount();
      // A cached count of zero is not taken as an answer; the table is then counted in the
      // database. Any other cached count saves the statement, which is why insertions must drop
      // the table from the cache.
      if (nb != 0) return nb;
    }
  }
  std::unique_ptr<TKELQuery> requete =
      CreerRequete(BDD, Format("SELECT COUNT(*) AS NB_ENREG FROM [%s]", Table), true, true);
  // COUNT(*) without grouping returns one row even for an empty table, so the field can be read
  // without testing for an empty result.
  return requete->FieldByName("NB_ENREG").AsInteger();
}

int32_t KELBdd::CompterNbEnregTable(TKELDataBase& Base, const std::string& Table) {
  KELLog::Ecrire("CompterNbEnregTable (KEL)", Base.DatabaseName() + "|" + Table);
  std::unique_ptr<TKELQuery> requete = CreerRequete(Base, Format("SELECT COUNT(*) AS NB_ENREG FROM %s", Table), true);
  return requete->FieldByName("NB_ENREG").AsInteger();
}

int32_t KELBdd::CompterNbEnregTable(TKELTable& Table) {
  // An open table gives its own count; a closed one is counted through its alias and name.
  // ViderTable closes its table first to get the second.
  const int32_t nb =
      Table.Active() ? Table.RecordCount() : CompterNbEnregTable(Table.DatabaseName(), Table.TableName());
  KELLog::Ecrire(Format("CompterNbEnregTable (%s)", Table.TableName()), Format("RecordCount=%d", nb));
  return nb;
}

int32_t KELBdd::CompterNbEnregRequete(const std::string& BDD, const std::string& Requete) {
  // The query is a temporary, destroyed once RecordCount has been read. The statement is opened,
  // so it must be one that returns rows.
  return CreerRequete(BDD, Requete, true)->RecordCount();
}

int32_t KELBdd::CompterNbEnregRequete(TKELDataBase& Base, const std::string& Requete) {
  return CreerRequete(Base, Requete, true)->RecordCount();
}

bool KELBdd::EstTableVide(TKELTable& Table) {
  KELLog::Ecrire("EstTableVide", Table.TableName());
  return CompterNbEnregTable(Table) == 0;
}

// ---- Reading one value --------------------------------------------------------------------------------------------

std::string KELBdd::RecupererValeurChampStr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                            const std::string& ValeurCle, const std::string& Champ) {
  return LireValeur(Base, Table, Cle, CleTexte(ValeurCle), Champ);
}

std::string KELBdd::RecupererValeurChampStr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                            int32_t ValeurCle, const std::string& Champ) {
  // For table CLIENTS, key ID, value 7 and field NOM, the statement is "SELECT NOM FROM [CLIENTS]
  // WHERE (ID = 7)". When several rows match, the first one returned gives the value.
  return LireValeur(Base, Table, Cle, CleEntiere(ValeurCle), Champ);
}

std::string KELBdd::RecupererValeurChampStr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                            const std::string& ValeurCle, const std::string& Champ) {
  return LireValeur(Base, Table, Cle, CleTexte(ValeurCle), Champ);
}

std::string KELBdd::RecupererValeurChampStr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                            int32_t ValeurCle, const std::string& Champ) {
  return LireValeur(Base, Table, Cle, CleEntiere(ValeurCle), Champ);
}

Currency KELBdd::RecupererValeurChampCurr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                          const std::string& ValeurCle, const std::string& Champ) {
  // The amount is read as text, then converted, so this form shares the statement and the
  // missing-row rule of the string form: no row gives zero. The integer forms below work the same
  // way.
  return EnMontant(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

Currency KELBdd::RecupererValeurChampCurr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                          int32_t ValeurCle, const std::string& Champ) {
  return EnMontant(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

Currency KELBdd::RecupererValeurChampCurr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                          const std::string& ValeurCle, const std::string& Champ) {
  return EnMontant(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

Currency KELBdd::RecupererValeurChampCurr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                          int32_t ValeurCle, const std::string& Champ) {
  return EnMontant(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

int32_t KELBdd::RecupererValeurChampInteger(const std::string& Base, const std::string& Table, const std::string& Cle,
                                            const std::string& ValeurCle, const std::string& Champ) {
  return EnEntier(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

int32_t KELBdd::RecupererValeurChampInteger(const std::string& Base, const std::string& Table, const std::string& Cle,
                                            int32_t ValeurCle, const std::string& Champ) {
  return EnEntier(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

int32_t KELBdd::RecupererValeurChampInteger(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                            const std::string& ValeurCle, const std::string& Champ) {
  return EnEntier(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

int32_t KELBdd::RecupererValeurChampInteger(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                            int32_t ValeurCle, const std::string& Champ) {
  return EnEntier(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ));
}

bool KELBdd::ValeurEstChampBoolean(const std::string& Base, const std::string& Table, const std::string& Cle,
                                   const std::string& ValeurCle, const std::string& Champ) {
  // The value is compared as upper-case text with the French word for true. A missing row, an
  // empty value or any other text therefore answers false.
  return UpperCase(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ)) == KELValSQL::BooleenFrancais(true);
}

bool KELBdd::ValeurEstChampBoolean(const std::string& Base, const std::string& Table, const std::string& Cle,
                                   int32_t ValeurCle, const std::string& Champ) {
  return UpperCase(RecupererValeurChampStr(Base, Table, Cle, ValeurCle, Champ)) == KELValSQL::BooleenFrancais(true);
}

// ---- Driving rows of a dataset ------------------------------------------------------------------------------------

void KELBdd::AjouterEnreg(TKELTable& Table, int32_t NbEnregTables) {
  KELLog::Ecrire("AjouterEnreg", Table.TableName());
  // NbEnregTables is the row count if the caller knows it, or -1 to have it counted. The count
  // runs for -1 alone, and for a filtered or detail table alone. A filtered table with 0 is
  // inserted into; with -1 and three rows found, it is appended to.
  if ((Table.Filtered() || Table.MasterSource() != nullptr) &&
      (NbEnregTables == 0 || (NbEnregTables == -1 && EstTableVide(Table)))) {
    Table.Insert();
  } else {
    Table.Append();
  }
}

void KELBdd::EditerEnreg(TKELTable& Table) {
  KELLog::Ecrire("EditerEnreg (Table)", Table.TableName());
  // A row already being edited or inserted is left as it is, so repeated calls keep the values
  // typed so far.
  if (Table.State() != dsEdit && Table.State() != dsInsert) Table.Edit();
}

void KELBdd::EditerEnreg(TKELDataSet& DataSet) {
  KELLog::Ecrire("EditerEnreg (DataSet)", DataSet.Name());
  if (DataSet.State() != dsEdit && DataSet.State() != dsInsert) DataSet.Edit();
}

void KELBdd::EditerEnreg(TKELDataSet& DataSet, int32_t NbEssais, int32_t Delai) {
  KELLog::Ecrire("EditerEnreg (DataSet + Essais)", DataSet.Name());
  // With no attempt allowed, or a row already open for change, there is nothing to do.
  if (NbEssais <= 0 || DataSet.State() == dsEdit || DataSet.State() == dsInsert) return;
  for (int32_t essai = 1; essai <= NbEssais; ++essai) {
    try {
      DataSet.Edit();
    } catch (const std::exception&) {
      // The row is held elsewhere: try again after the delay, as long as attempts remain.
    }
    // The state, not the absence of an exception, decides success. When every attempt fails the
    // method returns without raising, so the caller must check the state before writing to fields.
    if (DataSet.State() == dsEdit) return;
    // No pause follows the last attempt: three attempts with a delay of 200 wait 400 ms at most.
    // The calling thread sleeps meanwhile.
    if (essai < NbEssais && Delai > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Delai));
  }
}

void KELBdd::ValiderEnreg(TKELTable& Table) {
  KELLog::Ecrire("ValiderEnreg", Table.TableName());
  // Nothing to post outside an edit or an insertion, which lets callers validate without testing
  // the state first.
  if (Table.State() != dsEdit && Table.State() != dsInsert) return;
  try {
    Table.Post();
  } catch (const std::exception& e) {
    KELLog::Signaler("ValiderEnreg | " + Table.TableName());
    KELLog::Signaler(MessageException(e));
    // The row stays in whatever state the failed Post left it, so the caller can correct it or
    // cancel. ValiderOuAnnulerEnreg is the form that cancels.
    throw;
  }
}

void KELBdd::ValiderOuAnnulerEnreg(TKELTable& Table) {
  try {
    ValiderEnreg(Table);
  } catch (...) {
    // The failed Post may already have left the edit state, and Cancel applies to a pending row,
    // so the state is read again here.
    if (Table.State() == dsEdit || Table.State() == dsInsert) {
      try {
        Table.Cancel();
      } catch (...) {
        // The refusal is the error the caller gets.
      }
    }
    // Rethrows the error of the validation: the inner handler has ended by then, so an error
    // raised by Cancel does not replace it.
    throw;
  }
}

bool KELBdd::InsererRangee(TKELTable& Table, TValeursChamps& Rangee) {
  try {
    // The function passed in writes the two log entries that AjouterEnreg and ValiderEnreg would
    // have written, so that the log names the same steps for a row inserted in one call.
    return Table.InsererRangee(Rangee, [&] {
      KELLog::Ecrire("AjouterEnreg", Table.TableName());
      KELLog::Ecrire("ValiderEnreg", Table.TableName());
    });
  } catch (const std::exception& e) {
    KELLog::Signaler("ValiderEnreg | " + Table.TableName());
    KELLog::Signaler(MessageException(e));
    throw;
  }
}

void KELBdd::SupprimerEnreg(TKELTable& Table) {
  KELLog::Ecrire("SupprimerEnreg", Table.TableName());
  // A row being inserted is not in the table yet, so it is abandoned; Delete is for a row that
  // exists.
  if (Table.State() == dsInsert) Table.Cancel();
  else Table.Delete();
}

void KELBdd::AllerDernierEnreg(TKELTable& Table) {
  KELLog::Ecrire("AllerDernierEnreg", Table.TableName());
  // An empty table has no last row to go to, and its cursor is left alone.
  if (Table.RecordCount() > 0) Table.Last();
}

void KELBdd::ForcerDernierEnreg(TKELTable& Table) {
  KELLog::Ecrire("ForcerDernierEnreg", Table.TableName());
  // The walk visits each remaining row, and linked controls would otherwise redraw at each step.
  // They are enabled again when the method ends, also if Next raises.
  TControlesDesactives controles(Table);
  while (!Table.Eof()) Table.Next();
}

void KELBdd::ViderTable(TKELTable& Table) {
  Table.Close();
  // Counted while closed, so the answer comes from the cache or a COUNT and not from the rows the
  // open table holds, which a filter could reduce.
  const bool vide = EstTableVide(Table);
  // The table's EmptyTable works on an open table: it is emptied once opened again, which ends in the same
  // state (open, no row in memory, in the engine or in the record cache).
  Table.Open();
  if (!vide) Table.EmptyTable();
}

// ---- Refreshing and reassigning -----------------------------------------------------------------------------------

void KELBdd::RafraichirDataBase(TKELDataBase& DataBase) {
  KELLog::Ecrire("RafraichirDataBase", DataBase.DatabaseName());
  // The temporary database on SQLite is refreshed by its engine: a disconnection would close every table
  // open on it and undo a write block in progress there.
  if (TKELDAL* moteur = DataBase.Moteur();
      moteur != nullptr && moteur->NomMoteur() == "SQLite" && UpperCase(DataBase.DatabaseName()) == "DB_TEMP") {
    moteur->Rafraichir();
    return;
  }
  // Elsewhere the refresh is a full disconnection and reconnection. A database that was not
  // connected ends up connected.
  DataBase.SetConnected(false);
  DataBase.SetConnected(true);
}

void KELBdd::RafraichirDataSets(const std::vector<TKELDataSet*>& Datasets) {
  KELLog::Ecrire("RafraichirDataSets (KEL)", Format("%d", static_cast<int>(Datasets.size())));
  for (TKELDataSet* dataset : Datasets) {
    // Pointers are used without a test, so the list must hold no null. A closed dataset is opened,
    // which means that all of them are open at the end.
    if (dataset->Active()) dataset->Refresh();
    else dataset->Open();
  }
}

void KELBdd::RafraichirTables(const std::vector<TKELTable*>& Tables) {
  KELLog::Ecrire("RafraichirTables", Format("%d", static_cast<int>(Tables.size())));
  for (TKELTable* table : Tables) {
    // Dropped from the cache before the table is read again; otherwise the reopening could be
    // served from the old copy.
    if (TKELDataBase* base = table->DataBase()) base->SupprimerTableIndexEnCache(table->TableName());
    if (!table->Active()) {
      table->Open();
    } else if (table->IsEmpty()) {
      table->Close();
      table->Open();
    } else {
      try {
        table->Refresh();
      } catch (const std::exception& e) {
        // A failed Refresh is logged and the table is closed and opened instead. If that opening
        // fails too, its error goes to the caller and the tables after this one are not refreshed.
        KELLog::Ecrire("RafraichirTables", MessageException(e));
        table->Close();
        table->Open();
      }
    }
  }
}

void KELBdd::RafraichirRequete(TKELQuery& Query, const std::string& Champ) {
  KELLog::Ecrire("RafraichirRequete", Format("%s %s", Query.Name(), Query.SQLTexte()));
  TControlesDesactives controles(Query);
  std::string note;
  // Read before Close, since the current row is lost with it. The value is kept as text, and an
  // empty one means there is no row to come back to.
  if (!Champ.empty()) note = Query.FieldByName(Champ).AsString();
  Query.Close();
  Query.Open();
  // The row that held the value itself first: a partial match alone could stop on a longer value read before it
  // ("411" for "41").
  if (note.empty()) Query.First();
  else if (!Query.Locate(Champ, {Variant(note)}, 0)) Query.Locate(Champ, {Variant(note)}, loPartialKey);
}

void KELBdd::AssignerDataBase(TKELDataBase& Base, const std::vector<TKELDataSet*>& Datasets) {
  KELLog::Ecrire("AssignerDataBase (KEL)", Format("%d", static_cast<int>(Datasets.size())));
  // All open datasets are closed before the first one changes database, so none is read on the old
  // database while others have moved. They are left closed: reopening is up to the caller.
  for (TKELDataSet* dataset : Datasets) {
    if (dataset->Active()) dataset->Close();
  }
  for (TKELDataSet* dataset : Datasets) dataset->SetDataBase(&Base);
}

// ---- Temporary tables and dates -----------------------------------------------------------------------------------

bool KELBdd::DetruireTableTemp(const std::string& NomBDD, const std::string& NomTable) {
  KELLog::Ecrire("DetruireTableTemp", NomTable);
  // The prefix is compared with its letter case, so "tmp_x" is refused like any other name. This
  // check keeps a permanent table from being dropped through this method and must stay ahead of
  // any statement.
  if (NomTable.substr(0, 4) != "TMP_") {
    throw EDetruireTableTemp(Format("Nom de table temporaire incorrect \"%s\" ! ", NomTable));
  }
  // The engines drop a missing table without error: whether it was there is asked of the database first (the
  // file's list of tables, the server's SHOW TABLES: no failing statement), so that the drop of a table that is
  // not there answers false. The remote service, or a database that cannot tell, keeps the answer of the drop.
  bool presente = true;
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase(NomBDD);
      base != nullptr && base->Moteur() != nullptr && (SurMagasinFichier(*base) || base->Moteur()->NomMoteur() == "MySQL")) {
    try {
      presente = ExisteTable(*base, NomTable);
    } catch (const std::exception&) {
      // The question failed, so it settles nothing: the result falls back on whether the drop
      // itself succeeds.
      presente = true;
    }
  }
  try {
    Executer(NomBDD, Format("DROP TABLE %s", NomTable), false);
    // A drop that succeeds on a table found missing beforehand still answers false: true means
    // that the table was there and is gone.
    return presente;
  } catch (const std::exception&) {
    return false;
  }
}

void KELBdd::DetruireTableTemp(TKELDataBase& Base, const std::string& NomTable) {
  KELLog::Ecrire("DetruireTableTemp (KEL)", NomTable);
  // IF EXISTS makes a missing table no error, so this form asks nothing beforehand and returns
  // nothing. Other failures reach the caller.
  ExecuterSQL(Base, Format("DROP TABLE IF EXISTS %s", NomTable));
}

std::string KELBdd::TDateTimeToStr(TDateTime D) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(D, annee, mois, jour);
  // The first of March 2024 gives DATE('2024-3-1'), without leading zeros and without the time of
  // day. This is the server's form; a file store needs the overload that takes the database.
  return Format("DATE('%d-%d-%d')", annee, mois, jour);
}

std::string KELBdd::TDateTimeToStr(TKELDataBase& Base, TDateTime D) {
  // A file store reads the common dialect's date (SQLite would turn "DATE('2024-3-1')" into NULL).
  if (SurMagasinFichier(Base)) return KELValSQLJet::Instance().LaDate(D);
  return TDateTimeToStr(D);
}

// ---- Table locks --------------------------------------------------------------------------------------------------

void KELBdd::BloquerTables(const std::vector<TKELTable*>& Tables) {
  // Held for the whole list, so that two callers in this process cannot each lock part of the same
  // tables and wait for the other's.
  std::lock_guard<std::mutex> section(SectionBloquer());
  for (TKELTable* table : Tables) {
    while (table->State() != dsBrowse) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // Reached once the table is in browse state, checked every 25 ms with no time limit. The
    // tables must therefore be open, and the calling thread must have posted or cancelled its own
    // edits on them, since nobody else would end that wait.
    table->Lock();
  }
}

void KELBdd::DebloquerTables(const std::vector<TKELTable*>& Tables) {
  // Uses its own mutex: with the one of BloquerTables, an unlock would have to wait for a caller
  // that is itself waiting for a table to become free.
  std::lock_guard<std::mutex> section(SectionDebloquer());
  for (TKELTable* table : Tables) table->Unlock();
}

}  // namespace kel
