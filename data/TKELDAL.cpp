// TKELDAL: engine classes, linking, name quoting, the generic adaptation pipelines (and the choice of the
// statement ExecuterSQL runs), the write-block mark and the synchronisation mirror. The generated
// statements, value literals and the loading steps the engines share are in TKELDALSQL.cpp.
#include "data/TKELDAL.h"

#include <atomic>
#include <cctype>
#include <exception>
#include <map>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/KELAdaptationSQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Created on first use, so an engine that registers itself during static initialisation finds the
// map ready whatever the order of the files.
std::map<TGenreMoteur, TTypeMoteurKEL::TFabrique>& FabriquesMoteurs() {
  static std::map<TGenreMoteur, TTypeMoteurKEL::TFabrique> fabriques;
  return fabriques;
}

// Position of the first occurrence of a text, letters a-z compared without case.
size_t PositionSansCasse(const std::string& Texte, const std::string& Cherche) {
  return UpperCase(Texte).find(UpperCase(Cherche));
}

}  // namespace

// ---- Engine classes ----------------------------------------------------------------------------------------

TTypeMoteurKEL TTypeMoteurKEL::DeGenre(TGenreMoteur Genre) { return TTypeMoteurKEL(Genre, TFabrique()); }

void TTypeMoteurKEL::Enregistrer(TGenreMoteur Genre, TFabrique Fabrique) {
  FabriquesMoteurs()[Genre] = std::move(Fabrique);
}

TTypeMoteurKEL::TFabrique TTypeMoteurKEL::Enregistree(TGenreMoteur Genre) {
  auto it = FabriquesMoteurs().find(Genre);
  return it != FabriquesMoteurs().end() ? it->second : TFabrique();
}

std::string TTypeMoteurKEL::NomClasse() const {
  switch (FGenre) {
    case gmJet: return "TKELMoteurJet";
    case gmMySQL: return "TKELMoteurMySQL";
    case gmSQLite: return "TKELMoteurSQLite";
    case gmWebService: return "TKELMoteurWebService";
  }
  return std::string();
}

// The factory carried by the value wins; otherwise the registry is consulted now, at creation, so
// a value from DeGenre may be made before its engine registers. No factory, or one that returns
// null, raises the same error: the result is never null.
std::unique_ptr<TKELDAL> TTypeMoteurKEL::Creer() const {
  TFabrique fabrique = FFabrique;
  if (!fabrique) {
    auto it = FabriquesMoteurs().find(FGenre);
    if (it != FabriquesMoteurs().end()) fabrique = it->second;
  }
  std::unique_ptr<TKELDAL> moteur = fabrique ? fabrique() : nullptr;
  if (!moteur) {
    throw TKELDALException::CreateFmt("Le moteur \"%s\" n'est pas disponible dans cette version !", NomClasse());
  }
  return moteur;
}

// ---- Lifecycle ---------------------------------------------------------------------------------------------

TKELDAL::TKELDAL() = default;

// The derived engine is already destroyed at this point, so a virtual call through this pointer
// would not reach its overrides.
TKELDAL::~TKELDAL() { TKELDataBase::OublierMoteur(this); }

// Returns a reference into the record, or to one shared null value when no record was found, the
// column is unknown or it has no value at its position. With two columns of the same name, the
// first wins.
const Variant& TEnregistrementLu::Valeur(const std::string& Colonne) const {
  static const Variant Vide = Variant::Null();
  if (!Trouve) return Vide;
  for (size_t i = 0; i < Colonnes.size() && i < Valeurs.size(); ++i)
    if (dal::MemeTexte(Colonnes[i], Colonne)) return Valeurs[i];
  return Vide;
}

bool TKELDAL::LireEnregistrement(const std::string&, TEnregistrementLu&) { return false; }
bool TKELDAL::LireEnregistrements(const std::string&, const TLecteurLignes&) { return false; }

void TKELDAL::PartagerConnexion(TKELDAL& Reference) {
  (void)Reference;
  throw TKELDALException::CreateFmt("Le moteur \"%s\" ne peut pas partager une connexion MySQL !", Name());
}

void TKELDAL::AdapterRequeteGeneree(std::string& Requete) { KELAdaptationSQL::RemplacerConditionNull(Requete, EstMoteurMySQL()); }

// ---- Names -------------------------------------------------------------------------------------------------

bool TKELDAL::EstMoteurMySQL() const { return NomMoteur() == "MySQL"; }

// A remote engine follows the kind of base behind it, so CLIENT becomes `CLIENT` for MySQL,
// directly or through the service, and [CLIENT] elsewhere.
std::string TKELDAL::NomTableMotReserve(const std::string& NomTable) const {
  const auto* distant = dynamic_cast<const IKELMoteurWebService*>(this);
  if (EstMoteurMySQL() || (distant != nullptr && distant->GetBaseMySQL())) return "`" + NomTable + "`";
  return "[" + NomTable + "]";
}

std::string TKELDAL::NomChampMotReserve(const std::string& NomChamp) const {
  const auto* distant = dynamic_cast<const IKELMoteurWebService*>(this);
  // Unlike for tables, a remote engine counts as MySQL here only once it is connected; before
  // that, columns get brackets.
  if (EstMoteurMySQL() || (distant != nullptr && distant->GetConnecte() && distant->GetBaseMySQL())) {
    return "`" + NomChamp + "`";
  }
  return "[" + NomChamp + "]";
}

// ---- Adaptation --------------------------------------------------------------------------------------------

void TKELDAL::AdapterRequeteJet(std::string& Requete) {
  // The engine reads the patterns again (the Jet files' storage step, the server of a remote engine): Jet's
  // escapes stay for it to turn into their characters.
  KELAdaptationSQL::RemplacerConditionLike(Requete, false, true);
  KELAdaptationSQL::RemplacerConcat(Requete);
  KELAdaptationSQL::RemplacerConditionNull(Requete);
}

void TKELDAL::AdapterRequeteSQLite(std::string& Requete) {
  KELAdaptationSQL::RemplacerConditionLike(Requete, true);
  KELAdaptationSQL::RemplacerConditionNull(Requete);
}

void TKELDAL::AdapterRequeteMySQL(std::string& Requete, bool TraduireJet) {
  if (TraduireJet) Jet2MySQL::Transformer(Requete);
  if (FGestionCaractereEchappement) Jet2MySQL::GererCaractereEchappement(Requete);
  Requete = Trim(Requete);
  if (Requete.empty() || KELBdd::ExtraireOrdre(Requete) != "SELECT") return;

  // Columns of different tables that share a name (E.CODE, L.CODE) get distinct aliases, so that the
  // result has two columns named after them instead of two columns CODE.
  size_t parentheses = 0;
  while (parentheses < Requete.size() && Requete[parentheses] == '(') ++parentheses;
  std::string reste = Requete.substr(parentheses);
  // The first word ends at its first blank, a line break or a tab as well as a space (as the order is read):
  // the select list then starts with its first column.
  size_t blanc = 0;
  while (blanc < reste.size() && static_cast<unsigned char>(reste[blanc]) > ' ') ++blanc;
  if (blanc == reste.size()) return;
  reste.erase(0, blanc + 1);
  const size_t from = PositionSansCasse(reste, " FROM ");
  if (from == std::string::npos) return;
  std::string liste = Trim(reste.substr(0, from));
  const std::string suite = Trim(reste.substr(from));
  if (liste.find('.') == std::string::npos) return;

  // A column that may need an alias; Insertion is the index in liste of the comma that ends it, or
  // the length of liste for the last one, which is where the alias goes.
  struct TCandidat {
    std::string Texte;
    size_t Insertion;
  };
  std::vector<TCandidat> candidats;
  int niveau = 0;
  size_t debut = 0;
  for (size_t i = 0; i <= liste.size(); ++i) {
    const char c = i < liste.size() ? liste[i] : ',';
    if (c == '(') ++niveau;
    else if (c == ')') --niveau;
    // Commas inside parentheses separate arguments, not columns: in "F(A, B), E.CODE" only the
    // second comma ends an element.
    if (c != ',' || (niveau > 0 && i < liste.size())) continue;
    const std::string element = liste.substr(debut, i - debut);
    debut = i + 1;
    if (element.find('(') != std::string::npos) continue;
    const std::string texte = Trim(element);
    // Only a bare "E.CODE" qualifies: an unqualified name, an existing alias or "E.*" is left as
    // written.
    if (texte.find('.') == std::string::npos || PositionSansCasse(texte, " AS ") != std::string::npos ||
        texte.find('*') != std::string::npos) {
      continue;
    }
    candidats.push_back({texte, i});
  }
  auto colonne = [](const std::string& t) { return UpperCase(t.substr(t.find('.') + 1)); };
  std::vector<const TCandidat*> retenus;
  // Keeps each candidate whose column name another one also has. The relation is mutual, so
  // retenus ends up empty or with at least two entries. It points into candidats, which must not
  // grow from here on.
  for (const TCandidat& c : candidats) {
    for (const TCandidat& autre : candidats) {
      if (&autre != &c && colonne(autre.Texte) == colonne(c.Texte)) {
        retenus.push_back(&c);
        break;
      }
    }
  }
  if (retenus.size() < 2) return;
  // Each alias inserted moves the later columns to the right. For "E.CODE, L.CODE" the first goes
  // in at 6 and adds 12 characters, so the second goes in at 14 + 12 = 26, giving "E.CODE AS
  // 'E.CODE', L.CODE AS 'L.CODE'".
  size_t decalage = 0;
  for (const TCandidat* c : retenus) {
    const std::string alias = " AS " + QuotedStr(c->Texte);
    liste.insert(c->Insertion + decalage, alias);
    decalage += alias.size();
  }
  Requete = std::string(parentheses, '(') + "SELECT " + liste + " " + suite;
}

std::string TKELDAL::RequeteAExecuter(TKELDataSet& DataSet, const std::string& Requete, bool Forcer,
                                      const std::string& Trace) {
  // Without Forcer, only a TKELQuery that is not live is adapted; other datasets run their text as
  // given.
  if ((DataSet.ClassName() != "TKELQuery" || DataSet.RequestLive()) && !Forcer) return Requete;
  std::string adaptee = Requete;
  AdapterRequete(adaptee);
  // A difference in outer blanks alone does not count as an adaptation: the original goes back
  // untouched and nothing is logged.
  if (Trim(adaptee) == Trim(Requete)) return Requete;
  KELLog::Ecrire(Trace, SansBlancsFinaux(adaptee));
  return adaptee;
}

std::string TKELDAL::RequeteOuvertureQuery(const std::string& Requete) {
  std::string adaptee = Requete;
  AdapterRequete(adaptee);
  std::string texte = Trim(adaptee) == Trim(Requete) ? Requete : std::move(adaptee);
  AdapterRequeteGeneree(texte);
  return texte;
}

// ---- Databases -----------------------------------------------------------------------------------------------

TKELDataBase* TKELDAL::Base(TKELDataSet* DataSet) const {
  TKELDataBase* base = DataSet != nullptr ? DataSet->DataBase() : nullptr;
  return base != nullptr ? base : KELDataBaseReliee();
}

// ---- Write block and mirror ------------------------------------------------------------------------------

void TKELDAL::ActiverBlocTransactionnel() {
  if (FBlocTransactionnelActif) throw TKELDALException("Bloc transactionnel est déjà actif !");
  FBlocTransactionnelActif = true;
}

void TKELDAL::ActiverBlocSynchronisation() {
  if (!EstMoteurMySQL()) return;
  if (FBlocSynchronisationActif) throw TKELDALException("Le bloc de synchronisation est déjà actif !");
  if (!FKELDatabaseSynchro) throw TKELDALException("La base de synchronisation n'a pas été renseignée !");
  // Marked once the mirror's block is open: a mirror that cannot begin one (its file locked by another
  // session) receives no copies, and the next begin is not refused as already active.
  FKELDatabaseSynchro->DebutBlocTransactionnel(false);
  FBlocSynchronisationActif = true;
}

void TKELDAL::DesactiverBlocSynchronisation() {
  if (!EstMoteurMySQL() || !FKELDatabaseSynchro) return;
  if (!FBlocSynchronisationActif) throw TKELDALException("Le bloc de synchronisation n'est pas activé !");
  // Cleared before the mirror's block ends, so an error in ending it does not leave the mark set
  // and the next begin refused.
  FBlocSynchronisationActif = false;
  FKELDatabaseSynchro->FinBlocTransactionnel();
}

void TKELDAL::DefinirKELDatabaseSynchro(std::unique_ptr<TKELDataBase> Miroir) {
  FKELDatabaseSynchro = std::move(Miroir);
}

// ---- Store transactions ------------------------------------------------------------------------------------

namespace {

bool CaractereNom(char c) {
  // Bytes from 0x80 up count as part of a name so that accented letters in UTF-8 do not cut it.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Reads a statement's leading words and names.
class TLecteurRequete {
public:
  // Holds a reference only: the text must outlive the reader, so never pass a temporary.
  explicit TLecteurRequete(const std::string& Texte) : T(Texte) {}

  void Sauter() {
    // Loops because blanks and comments can alternate. A comment that is never closed takes the
    // rest of the text, which leaves P at the end and never beyond it, as compare requires.
    for (;;) {
      while (P < T.size() && static_cast<unsigned char>(T[P]) <= ' ') ++P;
      if (T.compare(P, 2, "--") == 0) {
        while (P < T.size() && T[P] != '\n') ++P;
      } else if (T.compare(P, 2, "/*") == 0) {
        const size_t fin = T.find("*/", P + 2);
        P = fin == std::string::npos ? T.size() : fin + 2;
      } else {
        return;
      }
    }
  }
  // The next bare word in upper case ("" when the next thing is not one); consumed.
  std::string Mot() {
    Sauter();
    const size_t debut = P;
    while (P < T.size() && CaractereNom(T[P])) ++P;
    return UpperCase(T.substr(debut, P - debut));
  }
  // The next word if it is one of Mots (consumed), else "" (nothing consumed).
  std::string MotParmi(std::initializer_list<const char*> Mots) {
    const size_t avant = P;
    const std::string mot = Mot();
    for (const char* m : Mots)
      if (mot == m) return mot;
    P = avant;
    return std::string();
  }
  bool Caractere(char c) {
    Sauter();
    if (P < T.size() && T[P] == c) {
      ++P;
      return true;
    }
    return false;
  }
  // A name, bare or quoted, its schema left out; "*" when there is none.
  std::string Nom() {
    std::string nom;
    // One turn per part of a qualified name, each replacing the last: "[main].[CLIENT]" gives
    // main, then CLIENT. The ++P in the condition steps over the dot. A quote left open or an
    // empty part gives "*", which NoterEcriture takes as every table.
    do {
      Sauter();
      if (P >= T.size()) return "*";
      const char c = T[P];
      const char fermant = c == '[' ? ']' : (c == '`' || c == '"') ? c : 0;
      if (fermant != 0) {
        const size_t fin = T.find(fermant, P + 1);
        if (fin == std::string::npos) return "*";
        nom = T.substr(P + 1, fin - P - 1);
        P = fin + 1;
      } else {
        const size_t debut = P;
        while (P < T.size() && CaractereNom(T[P])) ++P;
        nom = T.substr(debut, P - debut);
      }
      if (nom.empty()) return "*";
    } while (P < T.size() && T[P] == '.' && ++P);
    return nom;
  }
  // Whether anything but blanks, comments and ";" follows the first statement (literals skipped).
  bool AutreInstruction() const {
    char guillemet = 0;
    for (size_t i = 0; i < T.size(); ++i) {
      const char c = T[i];
      if (guillemet != 0) {
        // A backslash hides the next character inside ' and " but not inside backticks. A doubled
        // quote needs no case of its own: it closes the literal and opens it again at once.
        if (c == '\\' && guillemet != '`') ++i;
        else if (c == guillemet) guillemet = 0;
      } else if (c == '\'' || c == '"' || c == '`') {
        guillemet = c;
      } else if (c == ';') {
        TLecteurRequete reste(T);
        reste.P = i + 1;
        while (reste.Caractere(';')) {
        }
        if (reste.P < T.size()) return true;
      }
    }
    return false;
  }

private:
  const std::string& T;
  size_t P = 0;
};

}  // namespace

// Three answers: "" when no row changes, a table name, or "*" when the table cannot be told.
// "UPDATE IGNORE [CLIENT] SET ..." gives "CLIENT". A new kind of statement should answer "*" when
// in doubt: naming too few tables would leave some out of what OublierEcritures passes on after a
// cancelled level.
std::string TKELDAL::TableEcrite(const std::string& Requete) {
  TLecteurRequete l(Requete);
  const std::string ordre = l.Mot();
  if (ordre == "SELECT" || ordre == "SHOW" || ordre == "PRAGMA" || ordre == "EXPLAIN" || ordre == "DESCRIBE") {
    // Jet's SELECT ... INTO makes a table.
    return UpperCase(Requete).find(" INTO ") == std::string::npos ? std::string() : std::string("*");
  }
  if (ordre == "SET" || ordre == "USE" || ordre == "BEGIN" || ordre == "START" || ordre == "COMMIT" ||
      ordre == "ROLLBACK" || ordre == "SAVEPOINT" || ordre == "RELEASE")
    return std::string();
  // Only the first statement is read below, so a text holding several may write to other tables as
  // well.
  if (l.AutreInstruction()) return "*";
  std::string table = "*";
  if (ordre == "INSERT" || ordre == "REPLACE") {
    while (!l.MotParmi({"INTO", "IGNORE", "LOW_PRIORITY", "DELAYED", "HIGH_PRIORITY"}).empty()) {
    }
    table = l.Nom();
  } else if (ordre == "UPDATE") {
    while (!l.MotParmi({"LOW_PRIORITY", "IGNORE"}).empty()) {
    }
    table = l.Nom();
  } else if (ordre == "DELETE") {
    l.Caractere('*');
    while (!l.MotParmi({"LOW_PRIORITY", "QUICK", "IGNORE"}).empty()) {
    }
    // Without FROM right after the verb and its options, as in MySQL's "DELETE t FROM t JOIN u",
    // the answer stays "*".
    if (l.MotParmi({"FROM"}) == "FROM") table = l.Nom();
  } else if (ordre == "TRUNCATE") {
    l.MotParmi({"TABLE"});
    table = l.Nom();
  } else if (ordre == "CREATE" || ordre == "ALTER" || ordre == "DROP") {
    l.MotParmi({"TEMPORARY"});
    const std::string objet = l.Mot();
    if (objet == "INDEX" || objet == "UNIQUE") return std::string();  // no row changes
    if (objet == "TABLE") {
      if (l.MotParmi({"IF"}) == "IF") {
        l.MotParmi({"NOT"});
        l.MotParmi({"EXISTS"});
      }
      table = l.Nom();
    }
  }
  return table;
}

bool TKELDAL::OuvrirNiveauTransaction(size_t) { return false; }
void TKELDAL::ValiderNiveauTransaction(size_t) {}
void TKELDAL::AnnulerNiveauTransaction(size_t) {}

bool TKELDAL::DebutTransactionEcriture() {
  // One count for every engine of the process.
  static std::atomic<uint64_t> DernierNumeroNiveau{0};
  if (!TransactionEcritureDisponible()) return false;
  // The store opens its level first, so a refusal or an error leaves FNiveaux as it was. Levels
  // are counted from 1, the outermost.
  if (!OuvrirNiveauTransaction(FNiveaux.size() + 1)) return false;
  FNiveaux.emplace_back();
  // Numbers start at 1 and are not used again, so 0 can mean no level in FNiveauBloc and a number
  // kept too long matches nothing.
  FNiveaux.back().Numero = ++DernierNumeroNiveau;
  return true;
}

// Ends the numbered level and every level opened above it: with numbers 7, 8 and 9 open, ending 8
// also ends 9. A number already ended is ignored.
void TKELDAL::TerminerTransactionEcriture(uint64_t Numero, bool Valider) {
  for (size_t i = 0; i < FNiveaux.size(); ++i) {
    if (FNiveaux[i].Numero == Numero) {
      TerminerNiveaux(i + 1, Valider);
      return;
    }
  }
}

void TKELDAL::FinTransactionEcriture() {
  if (!FNiveaux.empty()) TerminerNiveaux(FNiveaux.size(), true);
}

void TKELDAL::AnnulerTransactionEcriture() {
  if (!FNiveaux.empty()) TerminerNiveaux(FNiveaux.size(), false);
}

// Runs the action at once when no level is open. Otherwise it waits on the innermost level, moves
// down a level at each validation and runs after the outermost one; cancelling a level that holds
// it drops it.
void TKELDAL::ApresValidation(std::function<void()> Action) {
  if (!Action) return;
  if (FNiveaux.empty()) {
    Action();
    return;
  }
  FNiveaux.back().ApresValidation.push_back(std::move(Action));
}

void TKELDAL::NoterEcriture(const std::string& Table) {
  if (FNiveaux.empty()) return;
  TNiveauEcriture& niveau = FNiveaux.back();
  if (niveau.Toutes) return;
  if (Table.empty() || Table == "*") {
    // The flag stands for every table, so the list is emptied and later names are not added.
    niveau.Toutes = true;
    niveau.Tables.clear();
    return;
  }
  for (const std::string& t : niveau.Tables)
    if (dal::MemeTexte(t, Table)) return;
  niveau.Tables.push_back(Table);
}

void TKELDAL::NoterEcritureRequete(const std::string& Requete) {
  if (FNiveaux.empty()) return;
  const std::string table = TableEcrite(Requete);
  if (!table.empty()) NoterEcriture(table);
}

namespace {

void Fusionner(std::vector<std::string>& Tables, bool& Toutes, const std::vector<std::string>& Autres,
               bool AutresToutes) {
  if (Toutes) return;
  if (AutresToutes) {
    Toutes = true;
    Tables.clear();
    return;
  }
  for (const std::string& t : Autres) {
    bool present = false;
    for (const std::string& u : Tables) present = present || dal::MemeTexte(t, u);
    if (!present) Tables.push_back(t);
  }
}

}  // namespace

// Ends Niveau and all levels above it as one. Their writes and waiting actions are gathered into
// fin, oldest level first, then the outcome decides: a nested validation hands them to the level
// below, an outermost one runs the actions, and a cancellation or a failed validation drops the
// actions and reports the written tables through OublierEcritures.
void TKELDAL::TerminerNiveaux(size_t Niveau, bool Valider) {
  if (Niveau == 0 || Niveau > FNiveaux.size()) return;
  TNiveauEcriture fin;
  for (size_t i = Niveau - 1; i < FNiveaux.size(); ++i) {
    Fusionner(fin.Tables, fin.Toutes, FNiveaux[i].Tables, FNiveaux[i].Toutes);
    for (auto& action : FNiveaux[i].ApresValidation) fin.ApresValidation.push_back(std::move(action));
  }
  for (size_t i = Niveau - 1; i < FNiveaux.size(); ++i)
    if (FNiveaux[i].Numero == FNiveauBloc) FNiveauBloc = 0;
  // Removed before the store is called, so that the levels are gone from the record even if it
  // raises.
  FNiveaux.resize(Niveau - 1);
  std::exception_ptr erreur;
  if (Valider) {
    try {
      ValiderNiveauTransaction(Niveau);
    } catch (...) {
      erreur = std::current_exception();
    }
    if (!erreur) {
      if (!FNiveaux.empty()) {
        TNiveauEcriture& dessous = FNiveaux.back();
        // The level below can still be cancelled, so it takes over the writes and the actions
        // instead of running them now.
        Fusionner(dessous.Tables, dessous.Toutes, fin.Tables, fin.Toutes);
        for (auto& action : fin.ApresValidation) dessous.ApresValidation.push_back(std::move(action));
        return;
      }
      // Committed: what waited for it runs, each action whatever the others do.
      for (auto& action : fin.ApresValidation) {
        try {
          action();
        } catch (...) {
          // The first error is kept and raised after all actions have run; the commit itself
          // stands.
          if (!erreur) erreur = std::current_exception();
        }
      }
      if (erreur) std::rethrow_exception(erreur);
      return;
    }
    // A level that could not be kept is undone: nothing of it may reach the store later.
    try {
      AnnulerNiveauTransaction(Niveau);
    } catch (const std::exception& e) {
      // Only logged, so that the caller gets the validation error that led here.
      KELLog::Ecrire("TKELDAL.FinTransactionEcriture", MessageException(e));
    }
  } else {
    try {
      AnnulerNiveauTransaction(Niveau);
    } catch (...) {
      erreur = std::current_exception();
    }
  }
  OublierEcritures(fin, false);
  if (erreur) std::rethrow_exception(erreur);
}

void TKELDAL::OublierEcritures(const TNiveauEcriture& Niveau, bool Fermer) {
  if (!Niveau.Toutes && Niveau.Tables.empty()) return;
  if (TKELDataBase* base = KELDataBaseReliee()) base->OublierEcrituresAnnulees(Niveau.Toutes, Niveau.Tables, Fermer);
}

// Drops the records of every open level without calling the store to validate or cancel them; the
// waiting actions are lost and the written tables are reported as after a cancellation.
void TKELDAL::AbandonnerNiveaux(bool Fermer) {
  if (FNiveaux.empty()) return;
  TNiveauEcriture fin;
  for (const TNiveauEcriture& n : FNiveaux) Fusionner(fin.Tables, fin.Toutes, n.Tables, n.Toutes);
  FNiveaux.clear();
  FNiveauBloc = 0;
  OublierEcritures(fin, Fermer);
}

void TKELDAL::OuvrirTransactionBloc() {
  // When no level can be opened the number is not set and the block runs without one, so
  // TerminerTransactionBloc has nothing to end.
  if (DebutTransactionEcriture()) FNiveauBloc = FNiveaux.back().Numero;
}

void TKELDAL::TerminerTransactionBloc(bool Valider) {
  const uint64_t numero = FNiveauBloc;
  FNiveauBloc = 0;
  if (numero > 0) TerminerTransactionEcriture(numero, Valider);
}

void TKELDAL::OuvrirBlocEtTransaction() {
  ActiverBlocTransactionnel();
  try {
    OuvrirTransactionBloc();
  } catch (...) {
    // Otherwise a failed opening would leave the mark set and the next begin would be refused as
    // already active.
    DesactiverBlocTransactionnel();
    throw;
  }
}

void TKELDAL::FermerBlocEtTransaction(bool Valider) {
  try {
    TerminerTransactionBloc(Valider);
  } catch (...) {
    // The mark is lifted whether or not the level could be ended; the error still reaches the
    // caller.
    DesactiverBlocTransactionnel();
    throw;
  }
  DesactiverBlocTransactionnel();
}

void TKELDAL::AnnulerBlocTransactionnel() { FermerBlocEtTransaction(false); }

}  // namespace kel
