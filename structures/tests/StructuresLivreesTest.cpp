// The program's own structure files, as delivered: each one reads cleanly and agrees with itself, builds its
// database on the Jet-file and SQLite stores with every declared key enforced, gives a MySQL creation script,
// and the build's Base folder holds the templates at their structure's version. The tables and index names
// that the openings of the commons, the dossier and the revision module use must be there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELFichierStruct.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/KELDALOutils.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "structures/U_BaseLivree.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

struct TStructure {
  std::string Chemin, Nom;  // Nom: "DB_D_COMPTA"
  int32_t Version = -1;
  TContenuStruct Contenu;

  std::vector<std::string> Tables() const {
    std::vector<std::string> tables;
    for (const TLigneStructChamp& c : Contenu.Champs)
      if (std::find(tables.begin(), tables.end(), c.Table) == tables.end()) tables.push_back(c.Table);
    return tables;
  }
  const TLigneStructChamp* Colonne(const std::string& Table, const std::string& Champ) const {
    for (const TLigneStructChamp& c : Contenu.Champs)
      if (c.Table == Table && c.Champ == Champ) return &c;
    return nullptr;
  }
  const TLigneStructIndex* Index(const std::string& Table, const std::string& Nom) const {
    for (const TLigneStructIndex& i : Contenu.Index)
      if (UpperCase(i.Table) == Table && i.Index == Nom) return &i;
    return nullptr;
  }
};

TStructure LireStructure(const fs::path& Chemin) {
  TStructure s;
  s.Chemin = Chemin.string();
  s.Nom = Chemin.stem().string();
  s.Version = KELFichierStruct::Lire(KELFichierStruct::LireLignesFichier(s.Chemin), s.Contenu);
  return s;
}

// Every structure file of the source folder, by name.
const std::vector<TStructure>& Structures() {
  static const std::vector<TStructure> structures = [] {
    std::vector<fs::path> chemins;
    for (const auto& e : fs::directory_iterator(KEL_STRUCTURES_DIR))
      if (UpperCase(e.path().extension().string()) == ".STRUCT") chemins.push_back(e.path());
    std::sort(chemins.begin(), chemins.end());
    std::vector<TStructure> liste;
    for (const fs::path& c : chemins) liste.push_back(LireStructure(c));
    return liste;
  }();
  return structures;
}

const TStructure& Structure(const std::string& Nom) {
  for (const TStructure& s : Structures())
    if (s.Nom == Nom) return s;
  throw Exception("structure absente : " + Nom);
}

// A literal of the column's type that the engines accept in a plain INSERT; N tells two values apart.
std::string Valeur(const TLigneStructChamp& Colonne, int N) {
  if (Colonne.Type == "VARCHAR" || Colonne.Type == "MEMO") return "'" + std::to_string(N) + "'";
  return std::to_string(N);
}

TEST(StructuresLivrees, LuesEtCoherentes) {
  ASSERT_GE(Structures().size(), 8u);
  for (const TStructure& s : Structures()) {
    SCOPED_TRACE(s.Nom);
    EXPECT_GT(s.Version, 0);
    std::set<std::pair<std::string, std::string>> vues;
    for (const TLigneStructChamp& c : s.Contenu.Champs) {
      SCOPED_TRACE(c.Table + "." + c.Champ);
      EXPECT_NO_THROW(KELFichierStruct::ObtenirTypeChamp(c.Type));
      EXPECT_TRUE(vues.insert({c.Table, c.Champ}).second) << "colonne déclarée deux fois";
      int32_t taille = -1;
      ASSERT_TRUE(TryStrToInt(c.Taille, taille));
      if (c.Type == "VARCHAR") {
        EXPECT_TRUE(taille >= 1 && taille <= 255) << taille;
      }
      EXPECT_TRUE(c.VideAutorise == "O" || c.VideAutorise == "N");
      EXPECT_TRUE(c.NullInterdit == "O" || c.NullInterdit == "N");
    }
    // The table section names exactly the tables that have columns.
    std::vector<std::string> tables = s.Tables(), listees;
    for (const std::string& t : s.Contenu.Tables) listees.push_back(UpperCase(t));
    std::sort(tables.begin(), tables.end());
    std::sort(listees.begin(), listees.end());
    EXPECT_EQ(listees, tables);
    if (!tables.empty()) {
      EXPECT_NE(s.Colonne("VERSION", "VER_NUM"), nullptr);
    }

    std::map<std::string, int> primaires;
    std::set<std::pair<std::string, std::string>> noms;
    for (const TLigneStructIndex& i : s.Contenu.Index) {
      const std::string table = UpperCase(i.Table);
      SCOPED_TRACE(table + "." + i.Index);
      EXPECT_TRUE(noms.insert({table, i.Index}).second) << "index déclaré deux fois";
      if (i.Prop == "P") ++primaires[table];
      for (const std::string& champ : dal::Decouper(i.Champs, ";")) EXPECT_NE(s.Colonne(table, champ), nullptr) << champ;
    }
    for (const auto& [table, nombre] : primaires) EXPECT_EQ(nombre, 1) << table;
    // An auto-increment column is its table's whole primary key: only then do the stores number it.
    for (const TLigneStructChamp& c : s.Contenu.Champs) {
      if (c.Type != "AUTOINC") continue;
      bool cle = false;
      for (const TLigneStructIndex& i : s.Contenu.Index)
        cle = cle || (UpperCase(i.Table) == c.Table && i.Prop == "P" && i.Champs == c.Champ);
      EXPECT_TRUE(cle) << c.Table << "." << c.Champ;
    }
  }
}

// The tables the openings use (commons, dossier, revision module), with the index each opens them on.
TEST(StructuresLivrees, TablesEtIndexDesOuvertures) {
  const struct {
    const char* Structure;
    const char* Table;
    const char* Index;  // "" : the table alone
  } cas[] = {
      {"DB_D_COMPTA", "COMPTE", "PrimaryKey"},           {"DB_D_COMPTA", "BALANCE", "PrimaryKey"},
      {"DB_D_COMPTA", "ARCHIVAGE", "MOIS_ANNEE_CPT"},    {"DB_D_COMPTA", "PARAMETRE_COMPTA", "PrimaryKey"},
      {"DB_D_COMPTA", "PARAMETRE_SAISIE", "PrimaryKey"}, {"DB_D_COMPTA", "TVA", "PrimaryKey"},
      {"DB_D_COMPTA", "TVA", "TVA_DATE_VALIDITE"},       {"DB_D_COMPTA", "JOURNAL", "PrimaryKey"},
      {"DB_D_COMPTA", "EXTRA_COMPTABLE", "PrimaryKey"},  {"DB_D_COMPTA", "LETTRE", ""},
      {"DB_D_COMPTA", "ECRITURE", "PrimaryKey"},         {"DB_D_COMPTA", "LIGNE_ECRITURE", "PrimaryKey"},
      {"DB_D_COMPTA", "ECHEANCE", "PrimaryKey"},         {"DB_D_COMPTA", "ANALYTIQUE", "PrimaryKey"},
      {"DB_D_COMPTA", "CYCLE_VAL_SURV", "PrimaryKey"},   {"DB_D_COMPTA", "SECTION_ANA", "N1_N2_N3"},
      {"DB_D_COMPTA", "SECTION_ANA_REV", "N1_N2_N3"},    {"DB_D_COMPTA", "ARCHIVAGE_NOTES", "PrimaryKey"},
      {"DB_D_COMPTA", "NOTES_CYCLE", "PrimaryKey"},      {"DB_D_COMPTA", "COMPTE_DEREVISE", "PrimaryKey"},
      {"DB_D_COMPTA", "NOTES_TIERS", "PrimaryKey"},      {"DB_D_COMPTA", "PARAM_COMPTE_IMMO", "PrimaryKey"},
      {"DB_D_COMPTA", "UTILISATEUR", "PrimaryKey"},      {"DB_D_COMPTA", "SEMAPHORE", "PrimaryKey"},
      {"DB_D_COMPTA", "RELEVE_BQ", "CodeDate"},          {"DB_D_COMPTA", "CERFA_TVA", "ANNEE_MOIS_ACOMPTE_GROUPE_ASSUJETTI"},
      {"DB_D_COMPTA", "VERSION", ""},                    {"DB_C_COMPTA", "PARAMETRAGE", "PrimaryKey"},
      {"DB_C_COMPTA", "CABINET_PARAMETRE", "PrimaryKey"}, {"DB_C_COMPTA", "CYCLE", "PrimaryKey"},
      {"DB_C_COMPTA", "RACINE_CYCLE", ""},               {"DB_C_COMPTA", "DESTINATAIRE_NOTE", "PrimaryKey"},
      {"DB_C_COMPTA", "CATEGORIE_NOTE", "PrimaryKey"},   {"DB_C_COMPTA", "LOG_ACTION_UTILISATEUR", ""},
      {"DB_C_COMPTA", "VERSION", ""},                    {"DB_C_REVISION", "PARAM_TVA", "PrimaryKey"},
      {"DB_C_REVISION", "VERSION", ""},                  {"DB_D_REVISION", "PARAM_TVA", "PrimaryKey"},
      {"DB_D_REVISION", "GENERATION", "GEN_DATE"},       {"DB_D_REVISION", "GUIDE_REVISION", "TRI_CPT"},
      {"DB_D_REVISION", "GUIDE_REVISION", "TRI_QUE"},    {"DB_D_REVISION", "VERSION", ""},
      {"DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey"},    {"DB_D_IMMO", "VERSION", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Structure) + " " + c.Table + " " + c.Index);
    const TStructure& s = Structure(c.Structure);
    const std::vector<std::string> tables = s.Tables();
    EXPECT_NE(std::find(tables.begin(), tables.end(), c.Table), tables.end());
    if (*c.Index != '\0') {
      EXPECT_NE(s.Index(c.Table, c.Index), nullptr);
    }
  }
  // The two guides share their layout: chapters, questions, letters and their links, opened by these indexes.
  for (const char* guide : {"DB_C_GRVR", "DB_C_GRPERS"}) {
    SCOPED_TRACE(guide);
    const TStructure& s = Structure(guide);
    for (const char* table : {"CHAPITRE", "QUESTION", "LETTRE"}) EXPECT_NE(s.Index(table, "PrimaryKey"), nullptr) << table;
    EXPECT_NE(s.Index("QUESTION_LETTRE", "ChaQueKey"), nullptr);
    EXPECT_NE(s.Colonne("VERSION", "VER_NUM"), nullptr);
  }
  EXPECT_EQ(Structure("DB_C_GRVR").Contenu.Champs.size(), Structure("DB_C_GRPERS").Contenu.Champs.size());
}

// Each structure built on each file store: every table there, each primary and unique key refusing a second
// row with the same values and taking one with other values.
class StructureSurMoteur : public TEspaceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StructureSurMoteur, TablesCreeesEtClesAppliquees) {
  const std::string extension = GetParam();
  int numero = 0;
  for (const TStructure& s : Structures()) {
    if (s.Tables().empty()) continue;
    SCOPED_TRACE(s.Nom + extension);
    const std::string fichier = Chemin("bases/" + s.Nom.substr(3) + extension);
    fs::create_directories(Chemin("bases"));
    ASSERT_NO_THROW(CreerBaseDepuisStructure(s.Chemin, fichier));
    const std::string alias = "VERIF_" + std::to_string(++numero);
    std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexion(fichier, alias, true, "", fs::path(s.Chemin).parent_path().string(),
                                                                fs::path(s.Chemin).filename().string());
    EXPECT_EQ(LireVersionBase(alias), s.Version);
    for (const std::string& table : s.Tables()) EXPECT_TRUE(KELBdd::ExisteTable(alias, table)) << table;

    for (const TLigneStructIndex& i : s.Contenu.Index) {
      if (i.Prop != "P" && i.Prop != "U") continue;
      const std::string table = UpperCase(i.Table);
      SCOPED_TRACE(table + "." + i.Index);
      const std::vector<std::string> champs = dal::Decouper(i.Champs, ";");
      auto inserer = [&](int n) {
        std::string valeurs;
        for (const std::string& c : champs) valeurs += (valeurs.empty() ? "" : ", ") + Valeur(*s.Colonne(table, c), n);
        KELBdd::ExecuterSQL(*base, "INSERT INTO " + table + " (" + StringReplace(i.Champs, ";", ", ", rfReplaceAll) +
                                       ") VALUES (" + valeurs + ")");
      };
      KELBdd::ExecuterSQL(*base, "DELETE FROM " + table);
      ASSERT_NO_THROW(inserer(1));
      EXPECT_ANY_THROW(inserer(1));
      EXPECT_NO_THROW(inserer(2));
      EXPECT_EQ(KELBdd::CompterNbEnregTable(*base, table), 2);
    }
    base->Close();
  }
}

INSTANTIATE_TEST_SUITE_P(Stockages, StructureSurMoteur, ::testing::Values(".MDB", ".DB"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == ".DB" ? std::string("SQLite") : std::string("Jet");
                         });

// The dossier settings the program reads as Booleans are Boolean columns: a flag stored as the engines store
// a Boolean reads back true through the field, then false once the program clears it.
TEST_P(StructureSurMoteur, DrapeauxDuDossierLusCommeBooleens) {
  const struct {
    const char* Table;
    std::vector<const char*> Colonnes;
  } cas[] = {
      {"PARAMETRE",
       {"PAR_ANA12345", "PAR_ANA6", "PAR_ANA7", "PAR_ANA_NON_HIERARCHIQUE", "PAR_GESTION_BAP_BAE", "PAR_GROUPE_TVA",
        "PAR_MULTI_DEVISE", "PAR_PASEXPRIM_EURO", "PAR_QTE", "PAR_SAISIE_ENC_CLIENT", "PAR_URL_PIECE", "PAR_ASSOCIE_QUIB"}},
      {"PARAMETRE_COMPTA",
       {"PAR_ANA12345", "PAR_ANA6", "PAR_ANA7", "PAR_ANA_NON_HIERARCHIQUE", "PAR_GESTION_BAP_BAE", "PAR_MULTI_DEVISE",
        "PAR_MULTI_DEVISE_DIV", "PAR_PASEXPRIM_EURO", "PAR_QTE", "PAR_SAISIE_ENC_CLIENT", "PAR_SAISIE_ENC_FOURN",
        "PAR_URL_PIECE", "PAR_ANNEXE_TVA", "PAR_CADRER_SUR_EXO", "PAR_GROUPE_TVA", "PAR_ASSOCIE_QUIB"}},
  };
  const TStructure& s = Structure("DB_D_COMPTA");
  const std::string fichier = Chemin(std::string("D_COMPTA") + GetParam());
  CreerBaseDepuisStructure(s.Chemin, fichier);
  std::unique_ptr<TKELDataBase> base =
      KELBdd::CreerConnexion(fichier, "DB_D_COMPTA", true, "", KEL_STRUCTURES_DIR, "DB_D_COMPTA.STRUCT");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Table);
    KELBdd::ExecuterSQL(*base, std::string("INSERT INTO ") + c.Table + " (PAR_CABDOS) VALUES ('1 DEMO')");
    std::string affectations;
    for (const char* colonne : c.Colonnes) affectations += (affectations.empty() ? "" : ", ") + std::string(colonne) + " = True";
    KELBdd::ExecuterSQL(*base, std::string("UPDATE ") + c.Table + " SET " + affectations);

    std::unique_ptr<TKELTable> t = KELBdd::CreerTable(*base, c.Table, "PrimaryKey", true, mcComplet);
    t->Edit();
    for (const char* colonne : c.Colonnes) {
      EXPECT_EQ(t->FieldByName(colonne).DataType(), ftBoolean) << colonne;
      EXPECT_TRUE(t->FieldByName(colonne).AsBoolean()) << colonne;
      t->FieldByName(colonne).SetAsBoolean(false);
    }
    t->Post();
    t->Close();
    t->Open();
    for (const char* colonne : c.Colonnes) EXPECT_FALSE(t->FieldByName(colonne).AsBoolean()) << colonne;
    t->Close();
  }
  base->Close();
}

// The tables the dossier opening reads through datasets open on the index it names, on a delivered template.
TEST_F(StructureSurMoteur, TablesDuDossierOuvertesSurLeurIndex) {
  const TStructure& s = Structure("DB_D_COMPTA");
  const std::string fichier = Chemin("D_COMPTA.MDB");
  CreerBaseDepuisStructure(s.Chemin, fichier);
  std::unique_ptr<TKELDataBase> base =
      KELBdd::CreerConnexion(fichier, "DB_D_COMPTA", true, "", KEL_STRUCTURES_DIR, "DB_D_COMPTA.STRUCT");
  for (const auto& [table, index] : std::vector<std::pair<std::string, std::string>>{
           {"COMPTE", "PrimaryKey"}, {"BALANCE", "PrimaryKey"}, {"ARCHIVAGE", "MOIS_ANNEE_CPT"},
           {"PARAMETRE_COMPTA", "PrimaryKey"}, {"PARAMETRE_SAISIE", "PrimaryKey"}, {"JOURNAL", "PrimaryKey"},
           {"EXTRA_COMPTABLE", "PrimaryKey"}, {"ECRITURE", "PrimaryKey"}, {"SECTION_ANA", "N1_N2_N3"},
           {"CYCLE_VAL_SURV", "PrimaryKey"}, {"TVA", "TVA_DATE_VALIDITE"}}) {
    SCOPED_TRACE(table + " " + index);
    std::unique_ptr<TKELTable> t;
    ASSERT_NO_THROW(t = KELBdd::CreerTable(*base, table, index, true));
    EXPECT_TRUE(t->Active());
    t->Close();
  }
  // A parameter table takes its first row with its key given by the store.
  KELBdd::ExecuterSQL(*base, "INSERT INTO PARAMETRE_COMPTA (PAR_CABDOS) VALUES ('1 DEMO')");
  EXPECT_EQ(KELBdd::CompterNbEnregRequete(*base, "SELECT PAR_CODE FROM PARAMETRE_COMPTA WHERE PAR_CODE > 0"), 1);
  base->Close();
}

// A VAT return's boxes are read on the return and the box reference; a return written through a dataset without
// its cumulative pre-tax columns holds 0 in them, as in its VAT columns.
TEST_F(StructureSurMoteur, DeclarationTVAIndexDesCasesEtCumulsAZero) {
  const TStructure& s = Structure("DB_D_COMPTA");
  const std::string fichier = Chemin("D_COMPTA.MDB");
  CreerBaseDepuisStructure(s.Chemin, fichier);
  std::unique_ptr<TKELDataBase> base =
      KELBdd::CreerConnexion(fichier, "DB_D_COMPTA", true, "", KEL_STRUCTURES_DIR, "DB_D_COMPTA.STRUCT");
  const TLigneStructIndex* cases = s.Index("LIGNE_CERFA_TVA", "CT_REF");
  ASSERT_NE(cases, nullptr);
  EXPECT_EQ(cases->Prop + " " + UpperCase(cases->Champs), "I CT_CODE;LCT_REF");
  std::unique_ptr<TKELTable> lignes;
  ASSERT_NO_THROW(lignes = KELBdd::CreerTable(*base, "LIGNE_CERFA_TVA", "CT_REF", true));
  lignes->Close();
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(*base, "CERFA_TVA", "PrimaryKey", true);
  KELBdd::AjouterEnreg(*t);
  t->FieldByName("CT_ANNEE").SetAsInteger(2025);
  t->FieldByName("CT_MOIS").SetAsInteger(3);
  KELBdd::ValiderEnreg(*t);
  t->Close();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      *base, "SELECT CT_CUM_CA_HT, CT_CUM_CA_HT_ENC, CT_CUM_F_HT, CT_CUM_F_HT_DEC, CT_DEJA_DECL_HT, CT_DEJA_DECL_HT_DEC, "
             "CT_CUM_CA_TVA FROM CERFA_TVA");
  ASSERT_FALSE(q->Eof());
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(q->Fields()[static_cast<size_t>(i)]->FieldName());
    EXPECT_FALSE(q->Fields()[static_cast<size_t>(i)]->IsNull());
    EXPECT_EQ(q->Fields()[static_cast<size_t>(i)]->AsCurrency(), Currency());
  }
  q.reset();
  base->Close();
}

// Every structure gives a MySQL creation script: one CREATE TABLE per table, no type the builder refuses.
TEST(StructuresLivrees, ScriptMySQL) {
  for (const TStructure& s : Structures()) {
    if (s.Tables().empty()) continue;
    SCOPED_TRACE(s.Nom);
    TStringList script;
    ASSERT_NO_THROW(script = GenererScriptStructureMySQL(KELFichierStruct::LireLignesFichier(s.Chemin), "BASE_TEST",
                                                         true, "", ""));
    size_t creations = 0;
    for (const std::string& ligne : script) creations += ligne.rfind("CREATE TABLE ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(creations, s.Tables().size());
  }
}

// The Base folder the build made: each delivered database is there, at its structure's version.
class BaseDuBuild : public TEspaceTest {};

TEST_F(BaseDuBuild, ModelesALaVersionDeLeurStructure) {
  const std::string base = KEL_BASE_LIVREE_DIR;
  int modeles = 0, numero = 0;
  for (const TStructure& s : Structures()) {
    SCOPED_TRACE(s.Nom);
    EXPECT_TRUE(fs::exists(fs::path(base) / (s.Nom + ".STRUCT")));
    const std::string nom = NomBaseLivree(s.Chemin);
    if (nom.empty() || s.Tables().empty()) continue;
    ++modeles;
    // Read from a copy: the delivered file stays as the build made it.
    const std::string copie = Chemin("lecture/" + nom);
    fs::create_directories(Chemin("lecture"));
    ASSERT_TRUE(fs::exists(fs::path(base) / nom));
    fs::copy_file(fs::path(base) / nom, copie);
    const std::string alias = "LIVREE_" + std::to_string(++numero);
    std::unique_ptr<TKELDataBase> lecture = KELBdd::CreerConnexion(copie, alias, true, "", base, s.Nom + ".STRUCT");
    EXPECT_EQ(LireVersionBase(alias), s.Version);
    EXPECT_GT(LireVersionBase(alias), 0);
    EXPECT_EQ(KELBdd::CompterNbEnregTable(*lecture, "VERSION"), 1);
    lecture->Close();
  }
  EXPECT_GE(modeles, 4);  // D_COMPTA, D_IMMO, D_REVISION, C_GRVR
}

}  // namespace
