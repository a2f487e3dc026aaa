// The structure steps of the firm-level bases (see EtapesCommuns.h).
#include "data/migration/EtapesCommuns.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELBddJet.h"
#include "data/TKELDAL.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/migration/EtapesSecurite.h"
#include "data/migration/OutilsEtapesDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "structures/PlafondsCO2Legaux.h"

namespace kel {

namespace {

// One index of a widening: dropped before the columns change, made again after.
struct TIndexElargi {
  // The strings are not copied: the entries must point to literals or to other text that outlives
  // the widening.
  const char* Table;
  const char* Nom;
  // Column names separated by commas, in index order.
  const char* Champs;
  bool Primaire;
};

// A table whose CAB_CODE is widened, with the new column's default and required flag.
struct TTableElargie {
  const char* Table;
  // PasDeValeurParDefaut for none; otherwise the default as it is written in the structure, quotes
  // included, such as "\"1\"".
  const char* Defaut;
  // Applied last, once the codes have been copied into the new column.
  bool Obligatoire;
};

// The widening phases, each over all the tables before the next starts, so that a second run finds every
// rename, column and copy done and only drops and makes the indexes again.
void ElargirCodeCabinet(TExecuterDB& Etape, const std::vector<TTableElargie>& Tables,
                        const std::vector<TIndexElargi>& Index) {
  // The indexes go first because they refer to CAB_CODE, and a column held by an index cannot be
  // renamed and replaced freely.
  for (const TIndexElargi& i : Index) Etape.SupprimerIndex(i.Table, i.Nom);
  // The old column is kept under the name CAB_CODE_1. It is the source of the copy, and nothing
  // here deletes it afterwards.
  for (const TTableElargie& t : Tables) Etape.RenommerChamp(t.Table, "CAB_CODE", "CAB_CODE_1");
  // A required column is added without the requirement: the store checks it on the rows at once, where the
  // firm code only arrives with the copy. The requirement is set once every row holds its code again.
  for (const TTableElargie& t : Tables) Etape.AjouterChamp(t.Table, "CAB_CODE", 10, t.Defaut, false, false);
  // The copy has to come before the requirement and before the indexes: a primary key accepts
  // neither null nor repeated codes.
  for (const TTableElargie& t : Tables) Etape.CopierChamp(t.Table, "CAB_CODE_1", "CAB_CODE");
  for (const TTableElargie& t : Tables) {
    // A table without the column is passed over, since there is nothing to set the requirement on.
    if (!t.Obligatoire || Etape.IndiceChamp(t.Table, "CAB_CODE") < 0) continue;
    TBaseDAO& base = *Etape.DB();
    // Required is read first, so a second run does not alter the column again. The default is
    // compared with PasDeValeurParDefaut by content, not by pointer, and "no default" is handed to
    // ModifierChamp as an empty text.
    if (!base.Required(t.Table, "CAB_CODE"))
      base.ModifierChamp(t.Table, "CAB_CODE", t.Defaut == std::string(PasDeValeurParDefaut) ? "" : t.Defaut, true);
  }
  // The indexes are made in the order of the list, over the widened column that now holds every
  // copied code.
  for (const TIndexElargi& i : Index) Etape.AjouterIndex(i.Table, i.Nom, i.Champs, i.Primaire);
}

// The structure of a server base is the client component's: these steps leave it and say so.
bool TracerSurServeur(const TExecuterDB& Etape, const char* Classe) {
  // DataBaseMAJ_SQL is set when the step works on a server base. The caller must return at once on
  // true, before anything touches the structure.
  if (Etape.DataBaseMAJ_SQL == nullptr) return false;
  KELLog::Ecrire(std::string(Classe) + ".Executer", "Base serveur : structure non modifiée");
  return true;
}

// The items of a line of the data file separated by Separateur, each trimmed; an item in double quotes holds
// the separator (a doubled quote inside stands for one).
std::vector<std::string> ElementsDonnees(const std::string& Ligne, char Separateur) {
  std::vector<std::string> elements;
  std::string courant;
  // entreGuillemets says the reader is inside quotes now. cite remembers that the current item was
  // quoted, so that its inner blanks are not trimmed.
  bool entreGuillemets = false, cite = false;
  for (size_t i = 0; i < Ligne.size(); ++i) {
    const char c = Ligne[i];
    if (entreGuillemets) {
      if (c != '"') {
        // Inside quotes a separator is an ordinary character: with ';', the line "a;b";c gives two
        // items, a;b and c.
        courant += c;
      } else if (i + 1 < Ligne.size() && Ligne[i + 1] == '"') {
        courant += '"';
        // Skips the second quote of the pair, which would otherwise be read as the end of the
        // item.
        ++i;
      } else {
        entreGuillemets = false;
      }
    } else if (c == '"' && Trim(courant).empty()) {
      entreGuillemets = cite = true;
      // Drops the blanks read before the opening quote.
      courant.clear();
    } else if (c == Separateur) {
      elements.push_back(cite ? courant : Trim(courant));
      courant.clear();
      cite = false;
    } else {
      courant += c;
    }
  }
  // The last item has no separator after it, so it is added here. The result therefore holds at
  // least one item, and a line ending with the separator yields a final empty one.
  elements.push_back(cite ? courant : Trim(courant));
  return elements;
}

// Roots joined by ",", one holding a comma or a blank in double quotes.
std::string JoindreRacines(const std::vector<std::string>& Racines) {
  std::string texte;
  for (const std::string& r : Racines) {
    if (!texte.empty()) texte += ",";
    // Writes the form that ElementsDonnees reads back with ',' as separator: 601 and "6 1" are
    // joined as 601,"6 1".
    texte += r.find_first_of(", ") != std::string::npos ? "\"" + StringReplace(r, "\"", "\"\"", rfReplaceAll) + "\"" : r;
  }
  return texte;
}

// A column name of the data file's column list: it reaches the statement as it stands.
bool NomColonneSur(const std::string& Nom) {
  // A column name cannot be quoted like a value, so only letters, digits and "_" are let through.
  // The lambda takes an unsigned char because isalnum is undefined for negative values, which
  // bytes of accented letters can be.
  return !Nom.empty() && std::all_of(Nom.begin(), Nom.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The firm's web copy of the accounting commons when the firm works with the client component and the copy
// is connected; null otherwise.
TKELDataBase* CopieWebCommunCompta() {
  if (!CabinetAvecClientQuib(std::string())) return nullptr;
  // The connection belongs to the data module: callers use the returned pointer and must not
  // delete it. They treat null as "no web copy to refresh", not as an error.
  TKELDataBase& web = DataModuleBDDCompta()._MySQLDatabaseDB_C_COMPTA();
  return web.Connected() ? &web : nullptr;
}

// CAT_CODE is numbered by the server, so the codes of the web copy are not those of the commons.
// Rows match by label and chart only.
const char* const CreationCategorieWeb =
    "CREATE TABLE IF NOT EXISTS `categorie` (`CAT_CODE` int(11) NOT NULL AUTO_INCREMENT,`CAT_LIB` varchar(50) NOT NULL "
    "DEFAULT '',`CAT_RACINES` longtext,`PR_CODE` varchar(3) NOT NULL DEFAULT '',PRIMARY KEY (`CAT_CODE`),KEY `CAT_LIB` "
    "(`CAT_LIB`)) ENGINE=InnoDB DEFAULT CHARSET=latin1;";

// The latin1_bin collation compares bytes, so the primary key accepts "Ttc" beside "TTC", which a
// collation ignoring case would refuse as duplicates. MI_ID needs its own unique key because MySQL
// requires an AUTO_INCREMENT column to be indexed.
const char* const CreationRoxaWebEtape =
    "CREATE TABLE IF NOT EXISTS `roxa` (`RO_TYPE` varchar(10) COLLATE latin1_bin NOT NULL DEFAULT '',`RO_VALEUR` "
    "varchar(50) COLLATE latin1_bin NOT NULL DEFAULT '',`MI_ID` int(11) NOT NULL AUTO_INCREMENT,PRIMARY KEY "
    "(`RO_TYPE`,`RO_VALEUR`),UNIQUE KEY `MI_ID_UNIQUE` (`MI_ID`)) ENGINE=InnoDB DEFAULT CHARSET=latin1 "
    "COLLATE=latin1_bin;";

// A value of the DAO base as the web copy's literal (its session keeps backslashes as they stand).
std::string LitteralWeb(const Variant& Valeur) {
  // A null is written as an empty text, because most of the columns filled through this function
  // are NOT NULL.
  return KELValSQLJet::Instance().Texte(Valeur.EstNull() ? std::string() : KELVariant::ConvertirEnChaine(Valeur));
}

// The codes of the reference roots the steps add. The commons key their roots by a required text code,
// which the steps' own rows must fill: each gets Prefixe and the first number no row of Table uses.
class TCodesRacines {
public:
  // The codes in use are read once, here. Build the object after any deletion in the same step,
  // and use a single one per series of insertions, since codes added by others later are not seen.
  TCodesRacines(TKELDataBase& Base, const std::string& Table, std::string Prefixe) : FPrefixe(std::move(Prefixe)) {
    for (auto q = KELBdd::CreerRequete(Base, "SELECT RR_CODE FROM " + Table); !q->Eof(); q->Next())
      FPris.push_back(q->FieldByName("RR_CODE").AsString());
  }
  std::string Suivant() {
    std::string code;
    // Gaps are filled first: with AGR1 and AGR3 taken, successive calls give AGR2, then AGR4.
    // FNumero only goes up, so a number is tried once.
    do code = FPrefixe + std::to_string(++FNumero);
    while (std::find(FPris.begin(), FPris.end(), code) != FPris.end());
    // Records the code as taken, before its row has been inserted.
    FPris.push_back(code);
    return code;
  }

private:
  std::string FPrefixe;
  std::vector<std::string> FPris;
  int FNumero = 0;
};

}  // namespace

// ---- Firm-code widening -------------------------------------------------------------------------------------

void TMajCodeCab10Commun::Executer() {
  // The server case is left before SauvegarderExecuter, which wraps the work on a file base.
  if (TracerSurServeur(*this, "TMajCodeCab10Commun")) return;
  SauvegarderExecuter([this] { ActionMajBDD(); });
}

void TMajCodeCab10Commun::ActionMajBDD() {
  ReinitialiserControleSecu();
  // The relation rests on CAB_CODE in both tables and on the primary key of CABINET, so it has to
  // go before the indexes and columns are touched.
  SupprimerRelations("CABINET", "DOSSIER");
  // DOSSIER_COLLABORATEUR_SECURITE is the one table here whose new column has a default and
  // becomes required. Each index dropped for the widening is listed with its complete column list,
  // since it is rebuilt from this list alone.
  ElargirCodeCabinet(*this,
                     {{"CABINET", PasDeValeurParDefaut, false},
                      {"DOSSIER", PasDeValeurParDefaut, false},
                      {"BANQUE", PasDeValeurParDefaut, false},
                      {"DOSSIER_COLLABORATEUR_SECURITE", "\"1\"", true}},
                     {{"CABINET", "PrimaryKey", "CAB_CODE", true},
                      {"CABINET", "CODE_CAB", "CAB_CODE", false},
                      {"DOSSIER", "PrimaryKey", "CAB_CODE,DOS_CODE", true},
                      {"DOSSIER", "CAB_CODE", "CAB_CODE", false},
                      {"BANQUE", "CAB_CODE", "CAB_CODE", false},
                      {"DOSSIER_COLLABORATEUR_SECURITE", "CAB_CODE", "CAB_CODE", false},
                      {"DOSSIER_COLLABORATEUR_SECURITE", "COL_CAB_DOS", "COL_CODE,CAB_CODE,DOS_CODE", false}});
  // Made last: a relation needs the unique index of CABINET, which exists again only after the
  // widening.
  AjouterRelation("CABINETDOSSIER", "CABINET", "DOSSIER", "CAB_CODE", "CAB_CODE");
}

void TMajCodeCab10Compta::Executer() {
  if (TracerSurServeur(*this, "TMajCodeCab10Compta")) return;
  SauvegarderExecuter([this] { ActionMajBDD(); });
}

void TMajCodeCab10Compta::ActionMajBDD() {
  // KEL_BANQUE, EDI2561 and GEN_EDI_TDFC have no index in the second list, so only their column is
  // widened. An index on CAB_CODE added to one of them must be listed here too.
  ElargirCodeCabinet(*this,
                     {{"KEL_BANQUE", PasDeValeurParDefaut, false},
                      {"CABINET_PARAMETRE", PasDeValeurParDefaut, false},
                      {"EDI2561", PasDeValeurParDefaut, false},
                      {"GEN_EDI_TDFC", PasDeValeurParDefaut, false}},
                     {{"CABINET_PARAMETRE", "PrimaryKey", "CAB_CODE", true},
                      {"CABINET_PARAMETRE", "CAB_CODE", "CAB_CODE", false}});
}

void TMajCodeCab10Paie::Executer() {
  if (TracerSurServeur(*this, "TMajCodeCab10Paie")) return;
  SauvegarderExecuter([this] { ActionMajBDD(); });
}

void TMajCodeCab10Paie::ActionMajBDD() {
  // The primary key of GENERATION_DADSU has CAB_CODE as the first of four columns, so all four
  // must be given for it to be rebuilt as it was.
  ElargirCodeCabinet(*this,
                     {{"CABINET_PARAMETRE", PasDeValeurParDefaut, false},
                      {"CONTACT_EMETTEUR", PasDeValeurParDefaut, false},
                      {"GENERATION_DADSU", PasDeValeurParDefaut, false}},
                     {{"CABINET_PARAMETRE", "PrimaryKey", "CAB_CODE", true},
                      {"CONTACT_EMETTEUR", "CAB_CODE", "CAB_CODE", false},
                      {"GENERATION_DADSU", "PrimaryKey", "CAB_CODE,DOS_CODE,GD_MILLESIME,GD_DADS_CODE", true},
                      {"GENERATION_DADSU", "CAB_CODE", "CAB_CODE", false}});
}

// ---- Extra-accounting code ----------------------------------------------------------------------------------

void TCorrigerEccode::Executer() {
  if (TracerSurServeur(*this, "TCorrigerEccode")) return;
  // A code that already holds 32 characters means the work is done, so a later run stops before
  // dropping any index.
  if (KELBdd::RecupererLongueurChamp(Param, "EXTRA_COMPTABLE", "EC_CODE") >= 32) return;
  SupprimerIndex("EXTRA_COMPTABLE", "PrimaryKey");
  SupprimerIndex("EXTRA_COMPTABLE", "EC_CODE");
  // Same method as the firm code: the old column is renamed, a wider one is added, and the values
  // are copied. EC_CODE_13 remains in the table.
  RenommerChamp("EXTRA_COMPTABLE", "EC_CODE", "EC_CODE_13");
  AjouterChamp("EXTRA_COMPTABLE", "EC_CODE", 32, PasDeValeurParDefaut, false, false);
  // The copy needs an open base, so its absence is reported as an error of the step and not met as
  // a null pointer.
  if (DB() == nullptr) throw EExecuterDB(Format("Base \"%s\" non ouverte !", Param));
  // Only rows still without a code are filled, so a value already present in the new column is not
  // overwritten.
  DB()->Execute("UPDATE EXTRA_COMPTABLE SET EC_CODE = EC_CODE_13 WHERE EC_CODE IS NULL");
  // The indexes come after the copy, because the primary key refuses nulls. The plain index is not
  // unique: one EC_CODE occurs for several values of EC_MOIS, and only the pair identifies a row.
  AjouterIndex("EXTRA_COMPTABLE", "EC_CODE", "EC_CODE", false);
  AjouterIndex("EXTRA_COMPTABLE", "PrimaryKey", "EC_CODE,EC_MOIS", true);
}

// ---- Kept copy and compaction -------------------------------------------------------------------------------

void TMajCompacterBase::Executer() {
  if (TracerSurServeur(*this, "TMajCompacterBase")) return;
  // With the error code passed in, copy_file reports a failure through ec and does not throw. The
  // copy is taken before the compaction, so it keeps the base as it was, and it replaces the .AOK
  // of an earlier run.
  std::error_code ec;
  // A copy that fails does not keep the base from being compacted.
  std::filesystem::copy_file(Param, KELFichier::ExtraireNomSansExtension(Param) + ".AOK",
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) KELLog::Signaler(Format("Copie de la base \"%s\" impossible : %s", Param, ec.message()));
  KELBddJet::CompacterBase(Param, "");
}

// ---- Account categories ------------------------------------------------------------------------------------

namespace {

// A root of the reference chart Plan, both trimmed when read.
struct TRacineReference {
  std::string Racine, Plan;
};

// A row of CATEGORIE as known during the step. Executer keeps the list up to date with what it
// writes, so that later lines of the data file see the earlier ones.
struct TCategorieLue {
  std::string Libelle, Racines, Plan;
};

// The lines of the data file from the one after the section's line and the line that follows it; false when
// the file ends first.
bool ChercherSectionCategorie(const TStringList& Lignes, size_t& Position) {
  // The name is compared trimmed and in upper case. With "@CATEGORIE" at index 4, Position becomes
  // 6, index 5 being passed over.
  size_t i = 0;
  while (i < Lignes.size() && UpperCase(Trim(Lignes[i])) != "@CATEGORIE") ++i;
  // Position is left unchanged on false. On true it may equal the number of lines, so the caller
  // must test it before reading.
  if (i + 1 >= Lignes.size()) return false;
  Position = i + 2;
  return true;
}

bool RacineConnue(const std::string& Racine, const std::vector<std::string>& Reference) {
  // Prefix test: with "601" in the reference, "6011" is known but "60" is not.
  for (const std::string& r : Reference)
    if (Racine.size() >= r.size() && Racine.compare(0, r.size(), r) == 0) return true;
  return false;
}

}  // namespace

void TMajCategorie::Executer() {
  // The data file is read before any query, so an unreadable one stops the step early. Reference
  // roots and charts come from DB_C_COMMUN, while the categories are read and written through
  // DB().
  const TStringList lignes = KELFichier::DecouperLignes(KELFichier::LireFichier(Donnees));
  std::vector<TRacineReference> references;
  for (auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT RR_RAC, PR_CODE FROM RACINE_REFERENCE"); !q->Eof(); q->Next())
    references.push_back({Trim(q->FieldByName("RR_RAC").AsString()), Trim(q->FieldByName("PR_CODE").AsString())});
  std::vector<std::string> plans;
  for (auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PR_CODE FROM PLAN_REFERENCE"); !q->Eof(); q->Next())
    plans.push_back(Trim(q->FieldByName("PR_CODE").AsString()));
  if (DB() == nullptr) throw EExecuterDB(Format("Base \"%s\" non ouverte !", Param));
  TBaseDAO& base = *DB();
  std::vector<TCategorieLue> categories;
  {
    const TRecordsetDAO lues = base.OpenRecordset("SELECT CAT_LIB, CAT_RACINES, PR_CODE FROM CATEGORIE");
    for (size_t l = 0; l < lues.Lignes.size(); ++l) {
      const auto texte = [&](const char* Champ) {
        // A null column is read as an empty text, so a category with null roots counts as emptied
        // further down.
        const Variant& v = lues.Valeur(l, Champ);
        return v.EstNull() ? std::string() : KELVariant::ConvertirEnChaine(v);
      };
      categories.push_back({texte("CAT_LIB"), texte("CAT_RACINES"), texte("PR_CODE")});
    }
  }

  size_t i = 0;
  if (!ChercherSectionCategorie(lignes, i)) throw EGestion(Format("Section \"%s\" non trouvée !", "CATEGORIE"));
  // Blank lines and lines starting with ';' are ignored. A line that passes this test has at least
  // one character once trimmed, which makes the [0] tests below valid.
  const auto ignoree = [](const std::string& Ligne) { return Trim(Ligne).empty() || Trim(Ligne)[0] == ';'; };
  while (i < lignes.size() && ignoree(lignes[i])) ++i;
  // A section without content ends the step here, before the web copy is rebuilt.
  if (i >= lignes.size() || Trim(lignes[i])[0] == '@') return;
  std::string colonnes;
  // The first useful line names the columns. The list goes into the INSERT as written while the
  // values follow in fixed order, so the file must name exactly three columns: label, roots,
  // chart.
  for (const std::string& c : ElementsDonnees(lignes[i], ';')) {
    if (c.empty()) continue;
    if (!NomColonneSur(c)) throw EGestion(Format("Colonne \"%s\" invalide dans la section \"%s\" !", c, "CATEGORIE"));
    colonnes += (colonnes.empty() ? "" : ", ") + c;
  }
  for (++i; i < lignes.size(); ++i) {
    if (ignoree(lignes[i])) continue;
    // The next section ends the reading, but the web copy is still refreshed after the loop.
    if (Trim(lignes[i])[0] == '@') break;
    const std::vector<std::string> elements = ElementsDonnees(lignes[i], ';');
    // Label, roots and chart are all needed. Items beyond the third are ignored.
    if (elements.size() < 3) continue;
    const std::string& libelle = elements[0];
    const std::string& plan = elements[2];
    // A line for a chart that the firm's commons do not have is passed over without a message.
    if (std::find(plans.begin(), plans.end(), plan) == plans.end()) continue;
    // Label and chart together identify a category, compared exactly: the same label under two
    // charts makes two categories.
    auto existante = std::find_if(categories.begin(), categories.end(),
                                  [&](const TCategorieLue& c) { return c.Libelle == libelle && c.Plan == plan; });
    // A category whose roots were emptied is left empty.
    if (existante != categories.end() && Trim(existante->Racines).empty()) continue;

    // Only the roots of the line's own chart count, so a root known in another chart is still
    // rejected.
    std::vector<std::string> referencePlan;
    for (const TRacineReference& r : references)
      if (r.Plan == plan) referencePlan.push_back(r.Racine);
    std::vector<std::string> retenues;
    // The roots are one item of the line, itself a list separated by commas. Unknown ones are
    // logged and dropped, and the others are kept in the order of the file.
    for (const std::string& racine : ElementsDonnees(elements[1], ',')) {
      if (RacineConnue(racine, referencePlan))
        retenues.push_back(racine);
      else
        KELLog::Signaler(Format("TMajCategorie : Racine \"%s\" non trouvée pour la catégorie \"%s\" dans le plan de "
                                "référence \"%s\"",
                                racine, libelle, plan));
    }
    // When no root survives, nothing is written, and an existing category keeps the roots it had.
    if (retenues.empty()) continue;
    const std::string racines = JoindreRacines(retenues);
    if (existante == categories.end()) {
      base.Execute(Format("INSERT INTO CATEGORIE (%s) VALUES (%s, %s, %s)", colonnes, LitteralTexteEtape(libelle),
                          LitteralTexteEtape(racines), LitteralTexteEtape(plan)));
      // Added to the list so that a second line with the same label and chart updates this row and
      // does not insert another. The insertion can invalidate existante, which must not be used
      // after this point.
      categories.push_back({libelle, racines, plan});
    } else {
      // The roots of the file replace the stored ones entirely; the two lists are not merged. If
      // several rows share the label and the chart, all of them are updated.
      base.Execute(Format("UPDATE CATEGORIE SET CAT_RACINES = %s WHERE CAT_LIB = %s AND PR_CODE = %s",
                          LitteralTexteEtape(racines), LitteralTexteEtape(libelle), LitteralTexteEtape(plan)));
      // Keeps the list equal to the table for the remaining lines.
      existante->Racines = racines;
    }
  }

  TKELDataBase* web = CopieWebCommunCompta();
  if (web == nullptr) return;
  // The table is read again after the changes, so the web copy receives every category, including
  // those the data file does not mention.
  const TRecordsetDAO lignesCategorie = base.OpenRecordset("SELECT CAT_LIB, CAT_RACINES, PR_CODE FROM CATEGORIE");
  DansBlocEcriture(*web, [&] {
    KELBdd::ExecuterSQL(*web, "DROP TABLE IF EXISTS `categorie`;");
    KELBdd::ExecuterSQL(*web, CreationCategorieWeb);
    KELBdd::ExecuterSQL(*web, "delete from categorie;");
    for (size_t l = 0; l < lignesCategorie.Lignes.size(); ++l)
      KELBdd::ExecuterSQL(*web, Format("insert into categorie(CAT_LIB, CAT_RACINES, PR_CODE) values(%s, %s, %s);",
                                       LitteralWeb(lignesCategorie.Valeur(l, "CAT_LIB")),
                                       LitteralWeb(lignesCategorie.Valeur(l, "CAT_RACINES")),
                                       LitteralWeb(lignesCategorie.Valeur(l, "PR_CODE"))));
  });
}

// ---- CO2 caps ------------------------------------------------------------------------------------------------

void TMajPlafond::Executer() {
  // The table stays open through the whole step, so a cap added for one entry is seen by the scans
  // for the next ones.
  std::unique_ptr<TKELTable> table = KELBdd::CreerTable("DB_C_COMPTA", "PLAFOND_CO2", "PrimaryKey", true, mcComplet);
  for (const TPlafondCO2Legal& l : PlafondsCO2Legaux) {
    const TDateTime date = EncodeDate(l.Annee, l.Mois, l.Jour);
    bool present = false;
    // Every row is compared until one matches. Date, rate and amount must all be equal, and a null
    // date never matches, so a row that differs only in its amount does not prevent the addition.
    // PLC_WLTP takes no part.
    for (table->First(); !table->Eof() && !present; table->Next()) {
      present = !table->FieldByName("PLC_DATE").IsNull() && table->FieldByName("PLC_DATE").AsDateTime() == date &&
                table->FieldByName("PLC_TX_CO2").AsInteger() == l.Taux &&
                table->FieldByName("PLC_MONTANT").AsFloat() == l.Montant;
    }
    if (present) continue;
    KELBdd::AjouterEnreg(*table);
    table->FieldByName("PLC_DATE").SetAsDateTime(date);
    table->FieldByName("PLC_TX_CO2").SetAsInteger(l.Taux);
    table->FieldByName("PLC_MONTANT").SetAsInteger(l.Montant);
    // Each added cap is marked as not WLTP. The existing rows keep their flag.
    table->FieldByName("PLC_WLTP").SetAsBoolean(false);
    KELBdd::ValiderOuAnnulerEnreg(*table);
  }
}

// ---- Recognition keywords --------------------------------------------------------------------------------------

void TMajRoxa::Executer() {
  // The keywords are loaded only into an empty table: a single row is enough to leave the firm's
  // own list untouched.
  if (KELBdd::CompterNbEnregTable("DB_C_COMPTA", "ROXA") > 0) return;
  std::unique_ptr<TKELTable> table = KELBdd::CreerTable("DB_C_COMPTA", "ROXA", "RO_TYPE_VALEUR", true, mcComplet);
  // Each type is both the value of RO_TYPE and the end of a file name, ROXA_TTC for "TTC", looked
  // up in the program folder without regard to case. A missing file only leaves out its type.
  for (const char* type : {"AVOIR", "DATE", "HT", "PIECE", "SEPFACT", "TTC", "TVA"}) {
    const std::string fichier = KELFichier::TrouverSansCasse(ParametrageCommun().RepProgramme + "/ROXA_" + type);
    if (!KELFichier::Existe(fichier)) continue;
    TStringList mots = KELFichier::DecouperLignes(KELFichier::LireFichier(fichier));
    // The words are added in alphabetical order without regard to case. The stable sort keeps
    // words that differ only by case in the order of the file.
    std::stable_sort(mots.begin(), mots.end(),
                     [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    for (const std::string& mot : mots) {
      // The key follows the index RO_TYPE_VALEUR opened above, type then value. A word repeated in
      // the file is found here the second time and skipped.
      if (table->FindKey({Variant(std::string(type)), Variant(mot)})) continue;
      KELBdd::AjouterEnreg(*table);
      table->FieldByName("RO_TYPE").SetAsString(type);
      table->FieldByName("RO_VALEUR").SetAsString(mot);
      KELBdd::ValiderOuAnnulerEnreg(*table);
    }
  }
}

void TMajRoxaMySQL::Executer() {
  TKELDataBase* web = CopieWebCommunCompta();
  // Without a connected web copy there is nothing to do, so this is tested before the state of the
  // step's own base.
  if (web == nullptr) return;
  if (DB() == nullptr) throw EExecuterDB(Format("Base \"%s\" non ouverte !", Param));
  // The columns are used by position below: RO_TYPE must stay the first column of ROXA and
  // RO_VALEUR the second. MI_ID is not sent, so the server numbers the words afresh.
  const TRecordsetDAO lignes = DB()->OpenRecordset("SELECT * FROM ROXA");
  DansBlocEcriture(*web, [&] {
    KELBdd::ExecuterSQL(*web, "DROP TABLE IF EXISTS `roxa`;");
    KELBdd::ExecuterSQL(*web, CreationRoxaWebEtape);
    KELBdd::ExecuterSQL(*web, "delete from roxa;");
    for (const std::vector<Variant>& ligne : lignes.Lignes)
      KELBdd::ExecuterSQL(*web, Format("insert into roxa(RO_TYPE, RO_VALEUR) values(%s, %s);", LitteralWeb(ligne.at(0)),
                                       LitteralWeb(ligne.at(1))));
  });
}

// ---- Server tables with transactions ------------------------------------------------------------------------

void TConvertirTablesInnoDB::Executer() {
  // The reverse of the structure steps above: this one has work only on a server base, and only
  // when its engine is MySQL.
  if (DataBaseMAJ_SQL == nullptr) return;
  auto* moteur = dynamic_cast<TKELMoteurMySQL*>(DataBaseMAJ_SQL->Moteur());
  if (moteur == nullptr) return;
  TMySQLDatabase& connexion = moteur->MySQLDataBase();
  // Lists the MyISAM base tables of the current schema, views excluded. Tables already converted
  // no longer appear, so a later run takes up only those that remain.
  const TResultatMySQL tables = connexion.Ouvrir(
      "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = DATABASE() AND ENGINE = 'MyISAM' "
      "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
  std::vector<std::string> refus;
  for (const auto& ligne : tables.Lignes) {
    const std::string table = ligne.at(0).value_or("");
    if (table.empty()) continue;
    try {
      // A backtick inside the name is doubled, as MySQL requires within a name quoted by
      // backticks.
      connexion.Executer("ALTER TABLE `" + StringReplace(table, "`", "``", rfReplaceAll) + "` ENGINE=InnoDB");
    } catch (const std::exception& e) {
      // A table the server refuses does not stop the others. The refusals are gathered and raised
      // together at the end.
      refus.push_back(Format("%s (%s)", table, MessageException(e)));
    }
  }
  if (!refus.empty()) {
    std::string liste;
    for (const std::string& r : refus) liste += (liste.empty() ? "" : ", ") + r;
    // The step fails if even one table was refused, although the conversions that succeeded stay
    // in place.
    throw EExecuterDB(Format("Tables restées sans transactions (MyISAM) : %s", liste));
  }
}

// ---- Legal forms and the agricultural chart ----------------------------------------------------------------

namespace {

// Every code of the table converted in Table's STA_CODE, inside one write block of Base.
void ConvertirStatuts(TKELDataBase& Base, const std::string& Table) {
  // The updates run one after another over the whole table. If a new code were also the old code
  // of a later pair, its rows would be converted twice, so the order of the pairs matters when one
  // is added.
  DansBlocEcriture(Base, [&] {
    for (const auto& [ancien, nouveau] : ConversionsStatutsJuridiques())
      KELBdd::ExecuterSQL(Base, Format("UPDATE %s SET STA_CODE = \"%s\" WHERE STA_CODE = \"%s\"", Table, nouveau, ancien));
  });
}

// Racine and Ancien together select the row. Nouveau is written only where both match.
struct TLibelleAGR {
  const char* Racine;
  const char* Ancien;
  const char* Nouveau;
};

// The former labels as stored, typing slips included.
const TLibelleAGR LibellesAGR[] = {
    {"217", "Amélioration du fonds", "Améliorations des sols et des milieux"},
    {"241", "Animaux reproducteurs adultes", "Animaux reproducteurs"},
    {"242", "Animaux reproducteurs jeunes", "Animaux reproducteurs"},
    {"2817", "Amts Amélioration du fonds", "Amts Améliorations des sols et des milieux"},
    {"2917", "Prov Amélioration du fonds", "Prov Améliorations des sols et des milieux"},
    {"32", "Animaux Cycle court", "Autres approvisionnements"},
    {"35", "En cours prod B&S Long", "Stocks de produits"},
    {"36", "En cours prod B&S Court", "Stocks provenant d'immobilisations"},
    {"37", "Produits", "Stocks de marchandises"},
    {"391", "Prov Animaux long", "Prov matières premières"},
    {"392", "Prov Animaux court", "Prov autres approvisionnements"},
    {"393", "Prov Végétaux long", "Prov en-cours de production de biens"},
    {"394", "Prov Végétaux court", "Prov en-cours de production de services"},
    {"395", "Prov en cours prod long", "Prov stocks de produits"},
    {"396", "Prov en cours prod court", "Prov stocks provenant d'immobilisations"},
    {"397", "Prov Produits", "Prov stocks de marchandises"},
    {"601", "Achats approvisionnement", "Achats matières premières et fournitures"},
    {"6031", "Var stocks appros", "Var stocks matières premières et fournitures"},
    {"604", "Achats d'animaux", "Achats d'études et prestations de services"},
    {"605", "Achat travaux services / prod", "Achats de matériel, équipements et travaux"},
    {"6091", "RRR achats appro", "RRR achats matières premières"},
    {"6094", "RRR achats animaux", "RRR études et prestations de services"},
    {"6095", "RRR achats trx services", "RRR matériel, équipements et travaux"},
    {"656", "Val comptables cession actifs", "Pertes de change sur créances commerciales"},
    {"657", "Val. comptables cession actif", "Valeur comptable biens vivants immobilisés"},
    {"702", "Vente produits animaux", "Ventes de produits intermédiaires"},
    {"703", "Vente produits transformés", "Ventes de produits résiduels"},
    {"704", "Vente animaux", "Travaux"},
    {"705", "Vente produits résiduels", "Etudes"},
    {"706", "Travaux à façon", "Prestations des services"},
    {"708", "Produits activités annexex", "Produits activités annexes"},
    {"7098", "RRR activités annexex", "RRR activités annexes"},
    {"7092", "RRR produits animaux", "RRR produits intermédiaires"},
    {"7093", "RRR produits transformés", "RRR produits résiduels"},
    {"7094", "RRR ventes animaux", "RRR travaux"},
    {"7095", "RRR vente produits résiduels", "RRR études"},
    {"7096", "RRR travaux à façon", "RRR prestations des services"},
    {"713", "Var invent autres", "Variation des stocks"},
    {"724", "Prod immo Immo corpor BV", "Prod immo Biens vivants immobilisés"},
    {"742", "Indemnités assurance exploit", "Indemnités liées à la production agricole"},
    {"743", "Indem Fonds gar calamités agri", "Subventions aux produits"},
    {"744", "Autres indemn exploitation", "Subventions aux structures"},
    {"745", "Subventions exploitation", "Subventions au revenu"},
};

// Roots taken out of the agricultural chart. The step uses "207" as the sign that this removal is
// still to be done.
const char* const RacinesAGRSupprimees[] = {"207", "301", "302", "307", "31",  "33",  "34",  "390",  "431",
                                            "5186", "5187", "701", "7091", "712", "722", "726", "731", "739"};

// Pairs of root and label. The step uses "2070" as the sign that these roots are already present.
// Their RR_CODE is not given here but drawn from TCodesRacines.
const std::pair<const char*, const char*> RacinesAGRAjoutees[] = {
    {"2070", "Fonds commercial"},
    {"2071", "Fonds agricole résiduel"},
    {"3111", "Approvisionnements"},
    {"3112", "Animaux Cycle long"},
    {"3113", "Animaux Cycle court"},
    {"3114", "Végétaux Cycle long"},
    {"3115", "Végétaux Cycle court"},
    {"3311", "Activité agricole - Cycle long"},
    {"3312", "Activité agricole - Cycle court"},
    {"3351", "Travaux en cours - Cycle long"},
    {"3352", "Travaux en cours - Cycle court"},
    {"3411", "Etudes en cours - Cycle long"},
    {"3412", "Etudes en cours - Cycle court"},
    {"3451", "Prestations de services - Cycle long"},
    {"3452", "Prestations de services - Cycle court"},
    {"4310", "Sécurité sociale"},
    {"4311", "Mutualité sociale agricole"},
    {"497", "Caisse de péréquation des prix"},
    {"5181", "Int courus à payer"},
    {"5188", "Int courus à recevoir"},
    {"7010", "Ventes de produits finis"},
    {"7011", "Ventes de produits végétaux"},
    {"7012", "Ventes de produits animaux"},
    {"7013", "Ventes de produits transformés"},
    {"7014", "Ventes d'animaux"},
    {"70910", "RRR produits finis"},
    {"70911", "RRR produits végétaux"},
    {"70912", "RRR produits animaux"},
    {"70913", "RRR produits transformés"},
    {"70914", "RRR animaux"},
    {"7221", "Prod immo Immo cor HBV"},
    {"7222", "Prod immo Immo cor BV"},
    {"73", "Production autoconsommée"},
    {"748", "Autres subventions d'exploitation"},
};

}  // namespace

void TMajConvStatut::Executer() {
  // Opens the firm commons under an alias of the step's own. The unique_ptr releases the
  // connection at the end, also when a conversion raises an error.
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_C_COMMUN");
  ConvertirStatuts(*base, "DOSSIER");
}

void TMajConvLibExtraStatutSocMembres::Executer() {
  TBaseEtapeDossier etape("DB_MAJ_D_COMPTA");
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // Two labels are rewritten by exact match, "ZZZ" to "AUTR" and "M." to "M", so repeating the
  // step finds nothing more to change. The codes of the member companies then follow the same
  // conversions as those of the dossiers.
  KELBdd::ExecuterSQL(etape.Base, "UPDATE EXTRA_COMPTABLE SET EC_LIB = \"AUTR\" WHERE EC_LIB = \"ZZZ\"");
  KELBdd::ExecuterSQL(etape.Base, "UPDATE EXTRA_COMPTABLE SET EC_LIB = \"M\" WHERE EC_LIB = \"M.\"");
  ConvertirStatuts(etape.Base, "LISTE_SOCIETE_MEMBRE");
}

void TMajRacineRefAGR::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_C_COMMUN");
  DansBlocEcriture(*base, [&] {
    // A label is replaced only while it still equals the former text, so one reworded by the firm
    // is kept, and a second run changes nothing.
    for (const TLibelleAGR& l : LibellesAGR)
      KELBdd::ExecuterSQL(*base, Format("UPDATE RACINE_REFERENCE SET RR_LIB = %s WHERE RR_RAC = %s AND RR_LIB = %s AND "
                                        "PR_CODE = \"AGR\"",
                                        LitteralTexteEtape(l.Nouveau), LitteralTexteEtape(l.Racine),
                                        LitteralTexteEtape(l.Ancien)));
  });
  // The index RR_TRI is searched by chart, then root, which gives the order of the two values in
  // FindKey.
  std::unique_ptr<TKELTable> racines = KELBdd::CreerTable(*base, "RACINE_REFERENCE", "RR_TRI");
  if (racines->FindKey({Variant("AGR"), Variant("207")})) {
    for (const char* r : RacinesAGRSupprimees)
      KELBdd::ExecuterSQL(*base, Format("DELETE FROM RACINE_REFERENCE WHERE PR_CODE = \"AGR\" AND RR_RAC = \"%s\"", r));
    // The table is opened again after the deletions made by separate statements, so that the next
    // search runs on its present content.
    racines = KELBdd::CreerTable(*base, "RACINE_REFERENCE", "RR_TRI");
  }
  // Root 2070 already in place means the additions were made before. Inserting them again would
  // give the same roots a second time under new codes.
  if (racines->FindKey({Variant("AGR"), Variant("2070")})) return;
  // Built after the deletions, so the numbers they freed can be used again.
  TCodesRacines codes(*base, "RACINE_REFERENCE", "AGR");
  for (const auto& [racine, libelle] : RacinesAGRAjoutees) {
    KELBdd::ExecuterSQL(*base, Format("INSERT INTO RACINE_REFERENCE (RR_CODE, RR_RAC, RR_LIB, PR_CODE) VALUES (%s, %s, "
                                      "%s, \"AGR\")",
                                      LitteralTexteEtape(codes.Suivant()), LitteralTexteEtape(racine),
                                      LitteralTexteEtape(libelle)));
  }
}

// ---- New chart of accounts -----------------------------------------------------------------------------------

namespace {

// A column of a new-chart row. Copied columns read the classic row in their kind; fixed ones take Fixe.
enum class TGenreColonne { Texte, Booleen, Entier, Montant };
// One column to fill in the new-chart row. Nom must exist in the table, since it goes unchanged
// into the INSERT and, for a copied column, is also read from the classic row.
struct TColonneNPC {
  const char* Nom;
  TGenreColonne Genre;
  // For a text column the bare value, quoted when the statement is built. For the other kinds it
  // must already be valid SQL, such as "0".
  const char* Fixe;  // null: copied from the classic row
};

// A parameter table that holds a classic row and a new-chart row, told apart by the boolean column
// Drapeau: false for the classic one, true for the new one.
struct TTableNPC {
  const char* Table;
  const char* Drapeau;
  std::vector<TColonneNPC> Colonnes;
};

// Short forms that keep the table below readable.
constexpr TGenreColonne T = TGenreColonne::Texte, B = TGenreColonne::Booleen, I = TGenreColonne::Entier,
                        M = TGenreColonne::Montant;

// The list is built once, at the first call. A column left out of it is not part of the INSERT and
// takes the default of the table, so a new parameter column must be added here to be carried over
// to the new chart.
const std::vector<TTableNPC>& TablesNPC() {
  static const std::vector<TTableNPC> tables = {
      {"VMP_PARAM", "VP_UTIL_NPC",
       {{"VP_PROVISION", T, nullptr}, {"VP_DOTATION", T, nullptr}, {"VP_REPRISE", T, nullptr},
        {"VP_PRODUIT", T, "7673"}, {"VP_CHARGE", T, "6673"}}},
      {"EMPRUNT_PARAM_COMPTE", "EPC_UTIL_NPC",
       {{"EPC_EMP_ETAB_CREDIT", T, nullptr}, {"EPC_EMP_ETAB_AUTRE", T, nullptr}, {"EPC_EMP_ECHUS", T, nullptr},
        {"EPC_INT_CHARGE", T, nullptr}, {"EPC_ASSUR_PRIME", T, nullptr}, {"EPC_FRAIS_DOSSIER", T, nullptr},
        {"EPC_UTIL_CPT_EMP", B, nullptr}, {"EPC_CCA", T, nullptr}, {"EPC_COM", T, nullptr},
        {"EPC_INT_ETAB_CREDIT", T, "1648"}, {"EPC_INT_ETAB_AUTRE", T, "1688"}, {"EPC_ASSUR_ETAB_CREDIT", T, "16481"},
        {"EPC_ASSUR_ETAB_AUTRE", T, "16881"}, {"EPC_COM_ETAB_CREDIT", T, "16482"}, {"EPC_COM_ETAB_AUTRE", T, "16882"}}},
      {"PROVCP_CPT", "PROVCP_UTIL_NPC",
       {{"PROVCP_CP_1", T, nullptr}, {"PROVCP_CP_2", T, nullptr}, {"PROVCP_CS_1", T, nullptr}, {"PROVCP_CS_2", T, nullptr},
        {"PROVCP_CF_1", T, nullptr}, {"PROVCP_DATE_ECR", I, "0"}, {"PROVCP_GEST_CALC", I, "0"}, {"PROVCP_MT_CS", I, "0"},
        {"PROVCP_MT_CF", I, "0"}, {"PROVCP_CF_2", T, "44811"}}},
      {"REM_A_PAYER_CPT", "REM_UTIL_NPC",
       {{"REM_PRIME_3", T, nullptr}, {"REM_CS_1", T, nullptr}, {"REM_CS_2", T, nullptr}, {"REM_CF_1", T, nullptr},
        {"REM_DATE_ECR", I, "0"}, {"REM_TAUX_CS", I, "0"}, {"REM_TAUX_CF", I, "0"}, {"REM_CF_2", T, "44812"}}},
      {"RTTCOMP_CPT", "RTTCOMP_UTIL_NPC",
       {{"RTTCOMP_PROV_1", T, nullptr}, {"RTTCOMP_PROV_2", T, nullptr}, {"RTTCOMP_CS_1", T, nullptr},
        {"RTTCOMP_CS_2", T, nullptr}, {"RTTCOMP_CF_1", T, nullptr}, {"RTTCOMP_DATE_ECR", I, "0"},
        {"RTTCOMP_GEST_CALC", I, "0"}, {"RTTCOMP_TAUX_CS", I, "0"}, {"RTTCOMP_TAUX_CF", I, "0"},
        {"RTTCOMP_CF_2", T, "44811"}}},
      {"TVTS_PARAM", "TVTS_UTIL_NPC",
       {{"TVTS_PARAM_CHARGE", T, nullptr}, {"TVTS_RAC_CHARGE", T, nullptr}, {"TVTS_PARAM_CHARGE_MARCHANDISE", T, nullptr},
        {"TVTS_RAC_CHARGE_MARCHANDISE", T, nullptr}, {"TVTS_PARAM_APAYER", T, "44812"}, {"TVTS_RAC_APAYER", T, "44812"}}},
      {"TF_PARAM", "TFP_UTIL_NPC", {{"TFP_CHG_AVA", T, nullptr}, {"TFP_RAC_CHG", T, nullptr}, {"TFP_CHG_PAY", T, "44812"}}},
      {"TGAP_PARAM", "TGAP_UTIL_NPC",
       {{"TGAP_PARAM_CHARGE", T, nullptr}, {"TGAP_RAC_CHARGE", T, nullptr}, {"TGAP_PARAM_APAYER", T, "44812"},
        {"TGAP_RAC_APAYER", T, "44812"}}},
      {"TVVI_PARAM", "TVVI_UTIL_NPC",
       {{"TVVI_PARAM_CHARGE", T, nullptr}, {"TVVI_PARAM_CONST_AVANCE", T, nullptr}, {"TVVI_PARAM_APAYER", T, "44812"}}},
      {"CHARGE_PARAM_COMPTE", "CPC_UTIL_NPC",
       {{"CPC_CAP", T, nullptr}, {"CPC_CCA", T, nullptr}, {"CPC_PCA", T, nullptr}, {"CPC_TYPE_GEN_ECR", I, nullptr},
        {"CPC_CAP_LIB", T, nullptr}, {"CPC_CCA_LIB", T, nullptr}, {"CPC_PAR_LIB", T, nullptr},
        {"CPC_PCA_LIB", T, nullptr}, {"CPC_PAR", T, "4677"}}},
      {"CET_PARAM", "CET_UTIL_NPC",
       {{"CET_PARAM_IMPOT_TP", T, nullptr}, {"CET_PARAM_PROD_DIV", T, nullptr},
        {"CET_PARAM_CHARGE_CONST_AVANCE", T, nullptr}, {"CET_PARAM_AUTRE_IMPOT_ASSIMIL", T, nullptr},
        {"CET_PARAM_CPT_ACPT", T, nullptr}, {"CET_TAUX_PLAF", M, nullptr}, {"CET_FRAIS_GESTION", M, nullptr},
        {"CET_TAUX_PLAF_DEPUIS_2021", M, nullptr}, {"CET_TAUX_PLAF_DEPUIS_2023", M, nullptr},
        {"CET_TAUX_PLAF_DEPUIS_2024", M, nullptr}, {"CET_FRAIS_GESTION_DEPUIS_2023", M, nullptr},
        {"CET_TAUX_PLAF_DEPUIS_2025", M, nullptr}, {"CET_TAUX_PLAF_DEPUIS_2026", M, nullptr},
        {"CET_TAUX_PLAF_DEPUIS_2027", M, nullptr}, {"CET_PARAM_PROD_RECEV", T, "4482"},
        {"CET_PARAM_CHARGE_A_PAYER", T, "44812"}, {"CET_PARAM_DEGREV_IMPOT", T, "7584"}}},
      {"TIC_PARAM", "TIC_UTIL_NPC",
       {{"TIC_PARAM_CPT_CHARGE", T, nullptr}, {"TIC_PARAM_AUTRE_IMPOT", T, nullptr},
        {"TIC_PARAM_CPT_CHARGE_APAYER", T, "44812"}}},
      {"FRAISFI_PARAM", "FRAISFI_UTIL_NPC",
       {{"FRAISFI_EXPL_RAC", T, nullptr}, {"FRAISFI_EXPL_TYP", I, nullptr}, {"FRAISFI_BANQ_TYP", I, nullptr},
        {"FRAISFI_EMPR_RAC", T, nullptr}, {"FRAISFI_EMPR_TYP", I, nullptr}, {"FRAISFI_FRAIS_RAC", T, nullptr},
        {"FRAISFI_BANQ_RAC", T, "512"}}},
      {"SUB_PARAM_COMPTE", "SPC_UTIL_NPC", {{"SPC_SUB_INSCRITE", T, nullptr}, {"SPC_QUOTE_PART", T, "747"}}},
  };
  return tables;
}

// The classic row's value of a copied column as a literal; an absent row or a null gives the kind's empty
// value.
std::string LitteralColonneNPC(const TColonneNPC& Colonne, TKELQuery* Classique) {
  // Classique is null when the table has no classic row. The field is then not looked up, and
  // every kind falls to its empty value: false, 0 or an empty text.
  const TField* champ = Classique != nullptr ? &Classique->FieldByName(Colonne.Nom) : nullptr;
  const bool vide = champ == nullptr || champ->IsNull();
  switch (Colonne.Genre) {
    case TGenreColonne::Booleen:
      return KELValSQLJet::Instance().Booleen(!vide && DrapeauEtape(*champ));
    case TGenreColonne::Entier:
      return std::to_string(vide ? 0 : champ->AsInteger());
    case TGenreColonne::Montant:
      return vide ? "0" : KELValSQL::Monnaie(champ->AsCurrency());
    case TGenreColonne::Texte:
      // Text leaves the switch for the common return below, which quotes it.
      break;
  }
  return LitteralTexteEtape(vide ? std::string() : champ->AsString());
}

}  // namespace

void TMajRacineReferenceNPC::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_COMMUN");
  // Every chart but BIC is copied, in order of chart and root, so the codes are numbered in that
  // order. The comparison also leaves out rows whose PR_CODE is null.
  std::unique_ptr<TKELQuery> racines = KELBdd::CreerRequete(
      *base, "SELECT PR_CODE, RR_RAC, RR_LIB FROM RACINE_REFERENCE WHERE PR_CODE <> \"BIC\" ORDER BY PR_CODE, RR_RAC");
  // Reads the codes of the target table, so numbering continues around rows already there: NPC1 on
  // an empty table, otherwise the first free number.
  TCodesRacines codes(*base, "RACINE_REFERENCE_NPC", "NPC");
  base->DebutBlocTransactionnel(true);
  try {
    for (; !racines->Eof(); racines->Next()) {
      const TField& libelle = racines->FieldByName("RR_LIB");
      KELBdd::ExecuterSQL(*base, Format("INSERT INTO RACINE_REFERENCE_NPC (RR_CODE, PR_CODE, RR_RAC, RR_LIB) VALUES (%s, %s, "
                                        "%s, %s)",
                                        LitteralTexteEtape(codes.Suivant()),
                                        LitteralTexteOuNul(racines->FieldByName("PR_CODE")),
                                        LitteralTexteOuNul(racines->FieldByName("RR_RAC")), LitteralTexteOuNul(libelle)));
    }
  } catch (...) {
    // The cancellation has its own try because an error raised there would replace the one that
    // stopped the copy.
    try {
      base->AnnulerBlocTransactionnel();
    } catch (...) {
      // The statement's own failure is the one reported.
    }
    // Rethrows the original exception, so the step is reported as failed.
    throw;
  }
  // Reached only when every insertion succeeded. It stands outside the try, so a failure to commit
  // does not go through the cancellation above.
  base->FinBlocTransactionnel();
}

void TMajORI_NPC::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_C_REVISION", "C_REVISION.MDB");
  // Both flags are written in the boolean form of the SQL dialect and serve to select a row as
  // well as to fill the column.
  const std::string vrai = KELValSQLJet::Instance().Booleen(true);
  const std::string faux = KELValSQLJet::Instance().Booleen(false);
  // One write block covers all the tables, since each is without its new-chart row between the
  // DELETE and the INSERT.
  DansBlocEcriture(*base, [&] {
    for (const TTableNPC& t : TablesNPC()) {
      // The new-chart row is rebuilt from nothing, so the step can be repeated without doubling
      // it. Values changed by hand in that row are lost.
      KELBdd::ExecuterSQL(*base, Format("DELETE FROM %s WHERE %s = %s", t.Table, t.Drapeau, vrai));
      std::unique_ptr<TKELQuery> classique =
          KELBdd::CreerRequete(*base, Format("SELECT * FROM %s WHERE %s = %s", t.Table, t.Drapeau, faux));
      // Only the first classic row is used. With none, the new row is still made, from empty
      // values and the fixed accounts.
      TKELQuery* ligne = classique->Eof() ? nullptr : classique.get();
      // The two lists grow together, flag first, so that each value stays under its column. For
      // TIC_PARAM they name TIC_UTIL_NPC and three columns, and hold true, two copied accounts and
      // "44812".
      std::string colonnes = t.Drapeau, valeurs = vrai;
      for (const TColonneNPC& c : t.Colonnes) {
        colonnes += std::string(", ") + c.Nom;
        // A column without a fixed value is copied according to its kind. A fixed text is quoted,
        // and any other fixed value goes in as it stands.
        valeurs += ", " + (c.Fixe == nullptr                 ? LitteralColonneNPC(c, ligne)
                           : c.Genre == TGenreColonne::Texte ? LitteralTexteEtape(c.Fixe)
                                                             : std::string(c.Fixe));
      }
      KELBdd::ExecuterSQL(*base, Format("INSERT INTO %s (%s) VALUES (%s)", t.Table, colonnes, valeurs));
    }
  });
}

void TMajTaxeApprentissageNPC::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_C_REVISION", "C_REVISION.MDB");
  // Written with the engine's own concatenation, so that the line break reaches the column as two characters.
  const bool mysql = dynamic_cast<TKELMoteurMySQL*>(base->Moteur()) != nullptr;
  // MySQL needs CONCAT because its "&" is a bitwise operator on numbers, whereas "&" joins texts
  // in the other dialect.
  const auto liste = [mysql](const char* Premiere, const char* Seconde) {
    return mysql ? Format("CONCAT('%s', CHAR(13), CHAR(10), '%s')", Premiere, Seconde)
                 : Format("\"%s\" & CHAR(13) & CHAR(10) & \"%s\"", Premiere, Seconde);
  };
  // Only a list that is exactly 6312 then 6335, separated by a line break, becomes 6333 then 6335.
  // Any other content of TAP_RAC_CHG is kept, including a list the firm changed.
  KELBdd::ExecuterSQL(*base, Format("UPDATE TA_PARAM SET TAP_RAC_CHG = %s WHERE TAP_RAC_CHG = %s", liste("6333", "6335"),
                                    liste("6312", "6335")));
}

void TMajDesactiverNPCDossierNOT::Executer() {
  // The chart is tested before the base is connected, so a dossier with another chart is not
  // opened.
  if (PlanReferenceDossier() != "NOT") return;
  TBaseEtapeDossier etape("DB_MAJ_D_COMPTA");
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // Without a WHERE clause, the setting is turned off in every row of PARAMETRE_COMPTA.
  KELBdd::ExecuterSQL(etape.Base, "UPDATE PARAMETRE_COMPTA SET PAR_UTIL_NPC = " + KELValSQLJet::Instance().Booleen(false));
  // The code alone selects the rows, so they go for every EC_MOIS.
  KELBdd::ExecuterSQL(etape.Base, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = \"ANC202206\"");
}

// ---- Commons-folder files ------------------------------------------------------------------------------------

namespace {

// The entries of one menu file, inside one write block; positions from 1.
void ImporterMenuComplementaire(TKELDataBase& Base, const std::string& Fichier, bool Compta) {
  // The statements are all prepared before the write block opens, so the block is not held while
  // the file is read and taken apart.
  std::vector<std::string> insertions;
  int32_t ordre = 1;
  for (const std::string& brute : KELFichier::DecouperLignes(KELFichier::LireFichier(Fichier))) {
    std::string ligne = Trim(brute);
    if (ligne.empty()) continue;
    // A leading '#' marks an entry as inactive. It is still imported and takes a position, whereas
    // a blank line takes none.
    const bool actif = ligne[0] != '#';
    if (!actif) ligne.erase(0, 1);
    // Quotes are removed everywhere in the line. For example, #"Calcul"=calc.exe /a=1 gives an
    // inactive entry with label Calcul and command calc.exe /a=1.
    ligne = StringReplace(ligne, "\"", "", rfReplaceAll);
    // Only the first '=' separates label and command, so a command may contain others.
    const size_t egal = ligne.find('=');
    // Without '=', egal is npos, substr returns the whole line as the label, and the command stays
    // empty.
    const std::string libelle = Trim(ligne.substr(0, egal));
    const std::string commande = egal == std::string::npos ? std::string() : Trim(ligne.substr(egal + 1));
    insertions.push_back(Format("INSERT INTO MENU_COMPLEMENTAIRE (MCOMP_ORDRE, MCOMP_LIBELLE, MCOMP_COMMANDE, MCOMP_ACTIF, "
                                "MCOMP_COMPTA) VALUES (%d, %s, %s, %s, %s)",
                                ordre++, LitteralTexteEtape(libelle), LitteralTexteEtape(commande),
                                KELValSQLJet::Instance().Booleen(actif), KELValSQLJet::Instance().Booleen(Compta)));
  }
  DansBlocEcriture(Base, [&] {
    for (const std::string& i : insertions) KELBdd::ExecuterSQL(Base, i);
  });
}

std::string FichierDuRepCommun(const std::string& Nom) {
  // The name is looked up without regard to case, because the file systems of some platforms
  // distinguish "Jet.kel" from "jet.kel".
  return KELFichier::TrouverSansCasse(ParametrageCommun().RepCommun + "/" + Nom);
}

}  // namespace

void TMajMenuComplementaireNivCommun::Executer() {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_C_COMMUN");
  // Entries already in the table are the firm's own, and nothing is imported beside them. The test
  // is made once, before the first file, so that the rows of the accounting menu do not shut out
  // those of the payroll menu.
  if (KELBdd::CompterNbEnregTable(*base, "MENU_COMPLEMENTAIRE") > 0) return;
  // The flag goes with the file: true sets MCOMP_COMPTA for the entries of the first, false for
  // those of the second. A missing file is passed over.
  for (const auto& [nom, compta] : {std::pair<const char*, bool>{"complementcompta.kel", true},
                                    std::pair<const char*, bool>{"ComplementPaie.kel", false}}) {
    const std::string fichier = FichierDuRepCommun(nom);
    if (KELFichier::Existe(fichier)) ImporterMenuComplementaire(*base, fichier, compta);
  }
}

void TMajSupprFicKEL::Executer() {
  for (const char* nom : {"Jet.kel", "AccessVR.kel"}) {
    const std::string fichier = FichierDuRepCommun(nom);
    // With the error code passed in, a file that cannot be deleted raises nothing, and the loop
    // goes on to the next one.
    std::error_code ec;
    if (KELFichier::Existe(fichier)) std::filesystem::remove(fichier, ec);
  }
}

}  // namespace kel
