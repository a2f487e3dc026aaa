// The declarations of the dossier and commons databases and the accounting purges built on them, on a dossier
// accounting database and a revision database made on real files (SQLite and the Jet-file engine).
#include <gtest/gtest.h>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/relations/KELRelationsCompta.h"
#include "data/relations/U_RelationsCommuns.h"
#include "data/relations/U_RelationsLedgora.h"
#include "data/relations/tests/BaseRelationsTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

using Lignes = std::vector<std::string>;

// The accounting tables the purges reach: every table depending on the chart of accounts (each holds
// CPT_CODE) but PARAM_FEUILLE_SAISIE, declared and yet absent from the dossier's structure file as from this
// one, the entries with their lines and the lines' dependants, and the tables of the other account columns.
std::vector<TTableTest> TablesCompta() {
  std::vector<TTableTest> t = {
      {"COMPTE", {{"CPT_CODE", "VARCHAR"}, {"CPT_COMPTE_REF", "VARCHAR"}}},
      {"JOURNAL", {{"JNL_CODE", "VARCHAR"}}},
      {"BORDEREAU", {{"BOR_CODE", "INTEGER"}, {"JNL_CODE", "VARCHAR"}}},
      {"LIGNE_BORDEREAU", {{"LB_CODE", "INTEGER"}, {"BOR_CODE", "INTEGER"}, {"CPT_CODE", "VARCHAR"}}},
      {"HISTO_ECRITURE", {{"HE_CODE", "INTEGER"}, {"JNL_CODE", "VARCHAR"}, {"HE_ANNEE", "INTEGER"}, {"HE_MOIS", "INTEGER"}}},
      {"HISTO_LIGNE_ECRITURE",
       {{"HLE_CODE", "INTEGER"}, {"HE_CODE", "INTEGER"}, {"CPT_CODE", "VARCHAR"}, {"HLE_JOUR", "INTEGER"}}},
      {"HISTO_ANALYTIQUE", {{"HA_CODE", "INTEGER"}, {"HLE_CODE", "INTEGER"}}},
      {"ECRITURE",
       {{"ECR_CODE", "INTEGER"}, {"JNL_CODE", "VARCHAR"}, {"ECR_ANNEE", "INTEGER"}, {"ECR_MOIS", "INTEGER"},
        {"ECR_REF", "VARCHAR"}}},
      {"LIGNE_ECRITURE",
       {{"LE_CODE", "INTEGER"}, {"ECR_CODE", "INTEGER"}, {"CPT_CODE", "VARCHAR"}, {"LE_JOUR", "INTEGER"},
        {"LE_DEB_ORG", "INTEGER"}, {"LE_CRE_ORG", "INTEGER"}, {"LE_DEB_PIV", "INTEGER"}, {"LE_CRE_PIV", "INTEGER"},
        {"LE_CONV", "INTEGER"}}},
      {"ANALYTIQUE", {{"ANA_CODE", "INTEGER"}, {"LE_CODE", "INTEGER"}}},
      {"ECHEANCE", {{"ECH_CODE", "INTEGER"}, {"LE_CODE", "INTEGER"}}},
      {"BAP_BAE", {{"BB_CODE", "INTEGER"}, {"LE_CODE", "INTEGER"}, {"ECH_CODE", "INTEGER"}}},
      {"LIGNE_TVA_ENCAISSEMENT", {{"LTE_CODE", "INTEGER"}, {"LE_CODE", "INTEGER"}}},
      {"LIGNE_TVA_DECAISSEMENT", {{"LTD_CODE", "INTEGER"}, {"LE_CODE", "INTEGER"}}},
      {"TIERS", {{"TIER_CODE", "INTEGER"}, {"CPT_CODE", "VARCHAR"}}},
      {"BANQUE", {{"BQ_CODE", "INTEGER"}, {"TIER_CODE", "INTEGER"}}},
      {"RECO_TIERS", {{"RT_CODE", "INTEGER"}, {"TIER_CODE", "INTEGER"}}},
      {"AUTRE_COMPTE_HT", {{"ACH_CODE", "INTEGER"}, {"CPT_CODE", "VARCHAR"}, {"ACH_CPT_CODE", "VARCHAR"}}},
      {"ASSOCIE", {{"ASS_CODE", "INTEGER"}}},
      {"USUFRUITIER", {{"USU_CODE", "INTEGER"}, {"USU_CODE_NUPRO", "INTEGER"}}},
      {"IMMEUBLE", {{"IMM_CODE", "INTEGER"}, {"IMM_REF", "INTEGER"}}},
      {"LISTE_IMMEUBLE_ENTITE",
       {{"LIE_CODE", "INTEGER"}, {"IMM_CODE", "INTEGER"}, {"LIE_NATURE", "VARCHAR"}, {"LIE_ENT_CODE", "VARCHAR"}}},
  };
  for (const char* table : {"DOCUMENT_COMPTE", "BALANCE", "ARCHIVAGE", "ARCHIVAGE_NOTES",
                            "ARCHIVAGE_ANALYTIQUE", "COMPTE_STOCK", "NOTES_TIERS", "NOTES_COMPTE", "NOTES_CAL_COMPTE"}) {
    t.push_back({table, {{std::string(table) + "_ID", "INTEGER"}, {"CPT_CODE", "VARCHAR"}}});
  }
  for (const TColonneCompte& c : KELRelationsCompta::ColonnesCompteAutres()) {
    if (c.Alias == "DB_D_COMPTA") AjouterColonne(t, c.Table, c.Colonne);
  }
  return t;
}

std::vector<TTableTest> TablesRevision() {
  // The stocks and their uses, the social-charges settings and their charges; the salary-tax tables:
  // establishments, establishment-years, employees and their salaries.
  std::vector<TTableTest> t = {
      {"DPI_STOCK", {{"DS_CODE", "INTEGER"}}},
      {"DPI_STOCK_UTIL", {{"DSU_CODE", "INTEGER"}, {"DS_CODE", "INTEGER"}, {"DS_CODE_UTIL", "INTEGER"}}},
      {"PARAM_CHARG_SOCIALES", {{"PAR_CHSOC_CODE", "INTEGER"}}},
      {"CHARGES_SOCIALES", {{"CHSOC_CODE", "INTEGER"}, {"PAR_CHSOC_CODE", "INTEGER"}}},
      {"TS_ETABLISSEMENT", {{"TSE_ETA_CODE", "VARCHAR"}}},
      {"TS_TAXE_ETABLISSEMENT", {{"TTE_CODE", "VARCHAR"}, {"TSE_ETA_CODE", "VARCHAR"}}},
      {"TS_SALARIE", {{"TSS_SAL_CODE", "VARCHAR"}}},
      {"TS_TAXE_SALARIE", {{"TTS_CODE", "VARCHAR"}, {"TSS_SAL_CODE", "VARCHAR"}, {"TTE_CODE", "VARCHAR"}}},
  };
  for (const TColonneCompte& c : KELRelationsCompta::ColonnesCompteAutres()) {
    if (c.Alias == "DB_D_REVISION") AjouterColonne(t, c.Table, c.Colonne);
  }
  return t;
}

class RelationsComptaTest : public ::testing::TestWithParam<const char*> {
protected:
  RelationsComptaTest()
      : Compta(Repertoire.Chemin(), "DB_D_COMPTA", std::string("D_COMPTA") + GetParam(), TablesCompta()),
        Revision(Repertoire.Chemin(), "DB_D_REVISION", std::string("D_REVISION") + GetParam(), TablesRevision()) {
    TIntegritesD_COMPTA::Create(Compta.Base);
    KELRelationsCompta::DefinirServicesDossier({});
  }

  // Journals VT and AC, each with a slip and its line, a history entry with its line and analytic row, an
  // entry with its line and every dependant of that line (the BAP_BAE row also under the due date). Rows of
  // VT carry the code 1, rows of AC the code 2.
  void RemplirJournaux() {
    for (int i : {1, 2}) {
      const std::string n = std::to_string(i);
      const std::string j = i == 1 ? "'VT'" : "'AC'";
      for (const std::string& ligne :
           {"INSERT INTO JOURNAL VALUES (" + j + ")", "INSERT INTO BORDEREAU VALUES (" + n + ", " + j + ")",
            "INSERT INTO LIGNE_BORDEREAU VALUES (" + n + ", " + n + ", '411')",
            "INSERT INTO HISTO_ECRITURE VALUES (" + n + ", " + j + ", 2023, 12)",
            "INSERT INTO HISTO_LIGNE_ECRITURE VALUES (" + n + ", " + n + ", '411', 29)",
            "INSERT INTO HISTO_ANALYTIQUE VALUES (" + n + ", " + n + ")",
            "INSERT INTO ECRITURE VALUES (" + n + ", " + j + ", 2024, 1, 'E" + n + "')",
            "INSERT INTO LIGNE_ECRITURE VALUES (" + n + ", " + n + ", '411', 2, 1, 0, 1, 0, 0)",
            "INSERT INTO ANALYTIQUE VALUES (" + n + ", " + n + ")", "INSERT INTO ECHEANCE VALUES (" + n + ", " + n + ")",
            "INSERT INTO BAP_BAE VALUES (" + n + ", " + n + ", " + n + ")",
            "INSERT INTO LIGNE_TVA_ENCAISSEMENT VALUES (" + n + ", " + n + ")",
            "INSERT INTO LIGNE_TVA_DECAISSEMENT VALUES (" + n + ", " + n + ")"}) {
        Compta.Ecrire(ligne);
      }
    }
  }

  // An entry (code, journal, year, month, reference) with one line (same code, day, amount, conversion mark)
  // and an analytic row.
  void Ecriture(int Code, const std::string& Journal, int Annee, int Mois, int Jour, int Montant = 1, int Conv = 0,
                const std::string& Ref = "X") {
    const std::string n = std::to_string(Code);
    Compta.Ecrire("INSERT INTO ECRITURE VALUES (" + n + ", " + Journal + ", " + std::to_string(Annee) + ", " +
                  std::to_string(Mois) + ", '" + Ref + "')");
    Compta.Ecrire("INSERT INTO LIGNE_ECRITURE VALUES (" + n + ", " + n + ", '411', " + std::to_string(Jour) + ", " +
                  std::to_string(Montant) + ", 0, 0, 0, " + std::to_string(Conv) + ")");
    Compta.Ecrire("INSERT INTO ANALYTIQUE VALUES (" + n + ", " + n + ")");
  }

  void Services(TDateTime Debut, TDateTime Fin) {
    TServicesDossierCompta s;
    s.DossierExisteSurServeur = [] { return false; };
    s.DebutExercice = [Debut] { return Debut; };
    s.FinExercice = [Fin] { return Fin; };
    KELRelationsCompta::DefinirServicesDossier(s);
  }

  std::vector<std::string> Lire(const std::string& Requete) { return Compta.Lire(Requete); }
  bool BlocOuvert() { return Compta.Base.Moteur()->BlocTransactionnelActif(); }

  TRepertoireTemporaire Repertoire;
  TBaseRelations Compta;
  TBaseRelations Revision;
};

// The purges that empty tables through the database object, and those that compare dates built from columns:
// the dossier's accounting database is a Jet file (or a server), whose engine takes "DELETE *" and DateSerial
// over columns; the SQLite engine runs a statement sent to the database object unchanged and refuses
// DateSerial over columns, so these run on the Jet-file engine.
class RelationsComptaJetTest : public RelationsComptaTest {};

// The tables a journal's deletion reaches.
std::vector<std::string> TablesJournal() {
  return {"JOURNAL", "BORDEREAU", "LIGNE_BORDEREAU", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "HISTO_ANALYTIQUE",
          "ECRITURE", "LIGNE_ECRITURE", "ANALYTIQUE", "ECHEANCE", "BAP_BAE", "LIGNE_TVA_ENCAISSEMENT",
          "LIGNE_TVA_DECAISSEMENT"};
}

// ---- The declarations ---------------------------------------------------------------------------------------

std::vector<std::string> Dependants(TIntegritesBase& d, const std::string& Cle) {
  std::vector<std::string> r;
  for (const TTableIntegrite* t : d.Relation(Cle)->ListeTablesReliees()) r.push_back(t->NomTable());
  return r;
}

TEST_P(RelationsComptaTest, LesDeclarationsSuiventLesRelationsDeclarees) {
  auto& d = dynamic_cast<TIntegritesBase&>(*Compta.Base.RelationsIntegrites());
  EXPECT_EQ(Dependants(d, "LIGNE_ECRITURE"),
            (Lignes{"ANALYTIQUE", "ECHEANCE", "LIGNE_TVA_ENCAISSEMENT", "LIGNE_TVA_DECAISSEMENT", "BAP_BAE"}));
  EXPECT_EQ(Dependants(d, "COMPTE").size(), 16u);
  EXPECT_EQ(Dependants(d, "COMPTE")[2], "AUTRE_COMPTE_HT");
  EXPECT_EQ(d.Relation("AUTRE_COMPTE_HT__2")->ChampRenommeDetail(), "ACH_CPT_CODE");
  EXPECT_EQ(d.Relation("COMPTE_STOCK")->ChampRenommeDetail(), "CPT_CODE");
  EXPECT_EQ(d.Relation("JOURNAL")->IndexTable(), "JNL_CODE");
  // One object per table, shared by every parent that lists it.
  EXPECT_EQ(d.Relation("ECHEANCE")->ListeTablesReliees()[0], d.Relation("BAP_BAE"));
  // The fixed-asset account settings' declaration, under the key it always had: the accounts depend on it,
  // and no table bears that name.
  auto& compta = dynamic_cast<TIntegritesD_COMPTA&>(d);
  ASSERT_NE(compta.RelationPARAM_COMPTE_IMMO, nullptr);
  EXPECT_EQ(compta.RelationPARAM_COMPTE_IMMO, d.Relation("PARAM_COMTE_IMMO"));
  EXPECT_EQ(compta.RelationPARAM_COMPTE_IMMO->ListeTablesReliees(), std::vector<TTableIntegrite*>{d.Relation("COMPTE")});
  EXPECT_EQ(d.Relation("PARAM_COMPTE_IMMO"), nullptr);
  // Neither name deletes an account: the table has no declaration, and the key names no table.
  Compta.Ecrire("INSERT INTO COMPTE (CPT_CODE) VALUES ('2154')");
  KELRelationsCompta::SuppressionEnCascade(Compta.Base, "PARAM_COMPTE_IMMO", {"2154"});
  EXPECT_EQ(Erreur([&] { KELRelationsCompta::SuppressionEnCascade(Compta.Base, "PARAM_COMTE_IMMO", {"2154"}); }),
            "Aucune colonne de clé pour la table \"PARAM_COMTE_IMMO\" : suppression en cascade impossible !");
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), Lignes{"2154"});
  EXPECT_FALSE(BlocOuvert());
  // Every declaration sits in the field named after its table.
#define KEL_VERIFIER_CHAMP(Nom, Cle)                       \
  EXPECT_NE(compta.Relation##Nom, nullptr) << Cle;         \
  EXPECT_EQ(compta.Relation##Nom, d.Relation(Cle)) << Cle;
  KEL_RELATIONS_D_COMPTA(KEL_VERIFIER_CHAMP)
  EXPECT_EQ(compta.RelationBAPBAE, d.Relation("BAP_BAE"));
  EXPECT_EQ(compta.RelationAUTRE_COMPTE_HT2->ChampRenommeDetail(), "ACH_CPT_CODE");

  // Every declaration class builds on a connected database, whatever its structure file holds.
  TIntegritesIVOLTE::Create(Revision.Base);
  EXPECT_EQ(Dependants(dynamic_cast<TIntegritesBase&>(*Revision.Base.RelationsIntegrites()), "JOURNAL"),
            (Lignes{"HISTO_ECRITURE", "ECRITURE"}));
  TIntegritesD_IMMO::Create(Revision.Base);
  TIntegritesD_REVISION& rev = TIntegritesD_REVISION::Create(Revision.Base);
  EXPECT_EQ(rev.Relation("DPI_STOCK_UTIL__2")->ChampRenommeDetail(), "DS_CODE_UTIL");
  EXPECT_EQ(rev.RelationDPI_STOCK_UTIL2, rev.Relation("DPI_STOCK_UTIL__2"));
  EXPECT_EQ(Dependants(rev, "TS_SALARIE"), Lignes{"TS_TAXE_SALARIE"});
  TIntegritesC_COMMUN& commun = TIntegritesC_COMMUN::Create(Revision.Base);
  EXPECT_EQ(Dependants(commun, "PLAN_REFERENCE__2"), Lignes{"RACINE_REFERENCE_NPC"});
  EXPECT_EQ(commun.Relation("DOSSIER_SECU_EVOLUTION__2")->ChampRenommeDetail(), "DSE_SECU_EVO");
  EXPECT_EQ(Dependants(TIntegritesC_COMPTA::Create(Revision.Base), "TIERS"), (Lignes{"BANQUE_TIERS", "RECO_TIERS"}));
  EXPECT_EQ(Dependants(TIntegritesC_GRPERS::Create(Revision.Base), "QUESTION"), Lignes{"QUESTION_LETTRE"});
  TIntegritesC_PLAQPERS& plaq = TIntegritesC_PLAQPERS::Create(Revision.Base);
  EXPECT_EQ(Dependants(plaq, "ETAT"), (Lignes{"ETAT_ENCHAINEMENT", "ETAT_REGROUPEMENT", "ETAT_REGROUPEMENT_NPC"}));
  EXPECT_EQ(plaq.RelationREGROUPEMENT2, plaq.Relation("REGROUPEMENT__2"));
#undef KEL_VERIFIER_CHAMP
  EXPECT_EQ(Revision.Base.RelationsIntegrites(), &plaq);

  const auto& colonnes = KELRelationsCompta::ColonnesCompteAutres();
  ASSERT_EQ(colonnes.size(), 51u);
  EXPECT_EQ(std::count_if(colonnes.begin(), colonnes.end(), [](const TColonneCompte& c) { return c.Alias == "DB_D_COMPTA"; }), 9);
  EXPECT_EQ(colonnes.back().Table + "." + colonnes.back().Colonne, "SUB_EQUIP.CPT_PRODUIT");
}

// The partners' tables through the table datasets their windows delete with: a building takes its
// free-enjoyment links along, a link goes alone (the building stays), a partner takes the usufructs of his
// shares.
TEST_P(RelationsComptaTest, UnImmeubleEmporteSesLiensEtUnLienPartSeul) {
  Compta.Ecrire("INSERT INTO IMMEUBLE VALUES (1, 10)");
  Compta.Ecrire("INSERT INTO IMMEUBLE VALUES (2, 20)");
  Compta.Ecrire("INSERT INTO LISTE_IMMEUBLE_ENTITE VALUES (1, 1, 'A', '4')");
  Compta.Ecrire("INSERT INTO LISTE_IMMEUBLE_ENTITE VALUES (2, 1, 'T', '7')");
  Compta.Ecrire("INSERT INTO LISTE_IMMEUBLE_ENTITE VALUES (3, 2, 'A', '4')");
  Compta.Ecrire("INSERT INTO ASSOCIE (ASS_CODE) VALUES (3)");
  Compta.Ecrire("INSERT INTO ASSOCIE (ASS_CODE) VALUES (4)");
  Compta.Ecrire("INSERT INTO USUFRUITIER VALUES (1, 3)");
  Compta.Ecrire("INSERT INTO USUFRUITIER VALUES (2, 4)");

  std::unique_ptr<TKELTable> liens = KELBdd::CreerTable("DB_D_COMPTA", "LISTE_IMMEUBLE_ENTITE", "", true, mcComplet);
  ASSERT_TRUE(liens->Locate("LIE_CODE", {Variant(3)}, 0));
  KELBdd::SupprimerEnreg(*liens);
  EXPECT_EQ(Lire("SELECT LIE_CODE FROM LISTE_IMMEUBLE_ENTITE ORDER BY LIE_CODE"), (Lignes{"1", "2"}));
  EXPECT_EQ(Lire("SELECT IMM_CODE FROM IMMEUBLE ORDER BY IMM_CODE"), (Lignes{"1", "2"}));

  std::unique_ptr<TKELTable> immeubles = KELBdd::CreerTable("DB_D_COMPTA", "IMMEUBLE", "", true, mcComplet);
  ASSERT_TRUE(immeubles->Locate("IMM_CODE", {Variant(1)}, 0));
  KELBdd::SupprimerEnreg(*immeubles);
  EXPECT_EQ(Lire("SELECT IMM_CODE FROM IMMEUBLE"), Lignes{"2"});
  EXPECT_EQ(Compta.Compter("LISTE_IMMEUBLE_ENTITE"), "0");

  std::unique_ptr<TKELTable> associes = KELBdd::CreerTable("DB_D_COMPTA", "ASSOCIE", "", true, mcComplet);
  ASSERT_TRUE(associes->Locate("ASS_CODE", {Variant(3)}, 0));
  KELBdd::SupprimerEnreg(*associes);
  EXPECT_EQ(Lire("SELECT ASS_CODE FROM ASSOCIE"), Lignes{"4"});
  EXPECT_EQ(Lire("SELECT USU_CODE FROM USUFRUITIER"), Lignes{"2"});
  EXPECT_FALSE(BlocOuvert());
}

// The revision database through its table datasets: a stock takes along the uses that name it on either side,
// a social-charges setting its charges; the other rows stay.
TEST_P(RelationsComptaTest, UnStockEmporteSesUtilisationsDesDeuxCotes) {
  TIntegritesD_REVISION::Create(Revision.Base);
  for (const char* r : {"INSERT INTO DPI_STOCK VALUES (1)", "INSERT INTO DPI_STOCK VALUES (2)",
                        "INSERT INTO DPI_STOCK VALUES (3)", "INSERT INTO DPI_STOCK_UTIL VALUES (1, 1, 2)",
                        "INSERT INTO DPI_STOCK_UTIL VALUES (2, 2, 1)", "INSERT INTO DPI_STOCK_UTIL VALUES (3, 3, 2)",
                        "INSERT INTO PARAM_CHARG_SOCIALES VALUES (1)", "INSERT INTO PARAM_CHARG_SOCIALES VALUES (2)",
                        "INSERT INTO CHARGES_SOCIALES VALUES (1, 1)", "INSERT INTO CHARGES_SOCIALES VALUES (2, 2)"}) {
    Revision.Ecrire(r);
  }
  std::unique_ptr<TKELTable> stocks = KELBdd::CreerTable("DB_D_REVISION", "DPI_STOCK", "", true, mcComplet);
  ASSERT_TRUE(stocks->Locate("DS_CODE", {Variant(1)}, 0));
  KELBdd::SupprimerEnreg(*stocks);
  EXPECT_EQ(Revision.Lire("SELECT DS_CODE FROM DPI_STOCK ORDER BY DS_CODE"), (Lignes{"2", "3"}));
  EXPECT_EQ(Revision.Lire("SELECT DSU_CODE FROM DPI_STOCK_UTIL"), Lignes{"3"});

  std::unique_ptr<TKELTable> param = KELBdd::CreerTable("DB_D_REVISION", "PARAM_CHARG_SOCIALES", "", true, mcComplet);
  ASSERT_TRUE(param->Locate("PAR_CHSOC_CODE", {Variant(2)}, 0));
  KELBdd::SupprimerEnreg(*param);
  EXPECT_EQ(Revision.Lire("SELECT CHSOC_CODE FROM CHARGES_SOCIALES"), Lignes{"1"});
  EXPECT_FALSE(Revision.Base.Moteur()->BlocTransactionnelActif());
}

// ---- Cascades by alias --------------------------------------------------------------------------------------

TEST_P(RelationsComptaTest, UnJournalPartAvecToutCeQuiEnDepend) {
  RemplirJournaux();
  Compta.SurveillerSuppressions(TablesJournal());
  KELRelationsCompta::SuppressionEnCascade("DB_D_COMPTA", "journal", {"VT"});

  // BAP_BAE is reached twice: under the due dates, then under the lines (where nothing is left).
  EXPECT_EQ(Compta.Suppressions(),
            (Lignes{"LIGNE_BORDEREAU", "BORDEREAU", "HISTO_ANALYTIQUE", "HISTO_LIGNE_ECRITURE", "HISTO_ECRITURE",
                    "ANALYTIQUE", "BAP_BAE", "ECHEANCE", "LIGNE_TVA_ENCAISSEMENT", "LIGNE_TVA_DECAISSEMENT",
                    "LIGNE_ECRITURE", "ECRITURE", "JOURNAL"}));
  for (const char* table : {"BORDEREAU", "LIGNE_BORDEREAU", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "HISTO_ANALYTIQUE",
                            "ECRITURE", "LIGNE_ECRITURE", "ANALYTIQUE", "ECHEANCE", "BAP_BAE", "LIGNE_TVA_ENCAISSEMENT",
                            "LIGNE_TVA_DECAISSEMENT"}) {
    EXPECT_EQ(Compta.Compter(table), "1") << table;
  }
  EXPECT_EQ(Lire("SELECT JNL_CODE FROM JOURNAL"), Lignes{"AC"});
  EXPECT_FALSE(BlocOuvert());

  // Another alias, or a table without declaration: nothing.
  KELRelationsCompta::SuppressionEnCascade("DB_C_COMMUN", "JOURNAL", {"AC"});
  KELRelationsCompta::SuppressionEnCascade(Compta.Base, "TVA", {"AC"});
  KELRelationsCompta::ToutSupprimer("DB_C_COMMUN", "ECRITURE");
  EXPECT_TRUE(Compta.Suppressions().empty());
  EXPECT_EQ(Compta.Compter("JOURNAL"), "1");
}

// The salary-tax rules of the revision database: an establishment takes its establishment-years and their
// salaries, an employee his salaries; the other rows stay.
TEST_P(RelationsComptaTest, LaTaxeSurLesSalairesPartAvecSesDependantes) {
  TIntegritesD_REVISION::Create(Revision.Base);
  for (const char* ligne :
       {"INSERT INTO TS_ETABLISSEMENT VALUES ('E1')", "INSERT INTO TS_ETABLISSEMENT VALUES ('E2')",
        "INSERT INTO TS_TAXE_ETABLISSEMENT VALUES ('T1', 'E1')", "INSERT INTO TS_TAXE_ETABLISSEMENT VALUES ('T2', 'E1')",
        "INSERT INTO TS_TAXE_ETABLISSEMENT VALUES ('T3', 'E2')", "INSERT INTO TS_SALARIE VALUES ('S1')",
        "INSERT INTO TS_SALARIE VALUES ('S2')", "INSERT INTO TS_TAXE_SALARIE VALUES ('1', 'S1', 'T1')",
        "INSERT INTO TS_TAXE_SALARIE VALUES ('2', 'S2', 'T2')", "INSERT INTO TS_TAXE_SALARIE VALUES ('3', 'S1', 'T3')",
        "INSERT INTO TS_TAXE_SALARIE VALUES ('4', 'S2', 'T3')"}) {
    Revision.Ecrire(ligne);
  }
  KELRelationsCompta::SuppressionEnCascade("DB_D_REVISION", "TS_ETABLISSEMENT", {"E1"});
  EXPECT_EQ(Revision.Lire("SELECT TSE_ETA_CODE FROM TS_ETABLISSEMENT"), Lignes{"E2"});
  EXPECT_EQ(Revision.Lire("SELECT TTE_CODE FROM TS_TAXE_ETABLISSEMENT"), Lignes{"T3"});
  EXPECT_EQ(Revision.Lire("SELECT TTS_CODE FROM TS_TAXE_SALARIE ORDER BY TTS_CODE"), (Lignes{"3", "4"}));
  EXPECT_EQ(Revision.Compter("TS_SALARIE"), "2");
  KELRelationsCompta::SuppressionEnCascade("DB_D_REVISION", "TS_SALARIE", {"S1"});
  EXPECT_EQ(Revision.Lire("SELECT TSS_SAL_CODE FROM TS_SALARIE"), Lignes{"S2"});
  EXPECT_EQ(Revision.Lire("SELECT TTS_CODE FROM TS_TAXE_SALARIE"), Lignes{"4"});
  // A leaf takes only its own rows.
  KELRelationsCompta::SuppressionEnCascade("DB_D_REVISION", "TS_TAXE_SALARIE", {"4"});
  EXPECT_EQ(Revision.Compter("TS_TAXE_SALARIE"), "0");
  EXPECT_EQ(Revision.Compter("TS_TAXE_ETABLISSEMENT"), "1");
}

TEST_P(RelationsComptaJetTest, ToutSupprimerVideLaTableEtSesDependantes) {
  RemplirJournaux();
  // Tables read before: their rows kept in the database's record cache.
  for (const char* table : {"ECRITURE", "LIGNE_ECRITURE"})
    ASSERT_EQ(KELBdd::CreerTable("DB_D_COMPTA", table, "")->RecordCount(), 2);
  Compta.SurveillerSuppressions(TablesJournal());
  KELRelationsCompta::ToutSupprimer("db_d_compta", "ECRITURE");
  // What is read afterwards is what is stored.
  for (const char* table : {"ECRITURE", "LIGNE_ECRITURE"}) {
    EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", table), 0) << table;
    EXPECT_EQ(KELBdd::CreerTable("DB_D_COMPTA", table, "")->RecordCount(), 0) << table;
  }
  EXPECT_EQ(Compta.Suppressions(), (Lignes{"ANALYTIQUE", "BAP_BAE", "ECHEANCE", "LIGNE_TVA_ENCAISSEMENT",
                                           "LIGNE_TVA_DECAISSEMENT", "LIGNE_ECRITURE", "ECRITURE"}));
  for (const char* table : {"ECRITURE", "LIGNE_ECRITURE", "ANALYTIQUE", "ECHEANCE", "BAP_BAE"}) {
    EXPECT_EQ(Compta.Compter(table), "0") << table;
  }
  EXPECT_EQ(Compta.Compter("HISTO_ECRITURE"), "2");
  EXPECT_FALSE(BlocOuvert());
}

// ---- Entries by batches and the purges ------------------------------------------------------------------------

TEST_P(RelationsComptaTest, LesEcrituresPartentParLotsDeCent) {
  for (size_t nombre : {250u, 100u}) {
    Compta.Ecrire("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(999 + nombre) + ") INSERT INTO ECRITURE SELECT i, 'VT', 2024, 1, 'E' FROM n");
    Compta.Ecrire("INSERT INTO LIGNE_ECRITURE SELECT ECR_CODE, ECR_CODE, '411', 1, 0, 0, 0, 0, 0 FROM ECRITURE");
    const std::vector<size_t> attendus = nombre == 250 ? std::vector<size_t>{100, 100, 50} : std::vector<size_t>{100};
    Compta.OublierInstructions();
    KELRelationsCompta::SupprimerEcrituresParLots("SELECT ECR_CODE FROM ECRITURE", false);
    std::vector<size_t> lots;
    for (const std::string& i : Compta.Instructions("DELETE")) {
      if (i.find("LIGNE_ECRITURE") == std::string::npos) continue;
      lots.push_back(static_cast<size_t>(KELChaine::CompterOccurences(i, ",")) + 1);
    }
    if (Compta.Trace()) {
      EXPECT_EQ(lots, attendus);
      EXPECT_EQ(Compta.Instructions("DELETE").size(), 2 * attendus.size());
    }
    EXPECT_EQ(Compta.Compter("ECRITURE"), "0");
    EXPECT_EQ(Compta.Compter("LIGNE_ECRITURE"), "0");
    EXPECT_FALSE(BlocOuvert());
  }

  // No row: no statement and no write block (a block already open is not refused).
  Compta.Base.DebutBlocTransactionnel(false);
  EXPECT_NO_THROW(KELRelationsCompta::SupprimerEcrituresParLots("SELECT ECR_CODE FROM ECRITURE", false));
  Compta.Base.FinBlocTransactionnel();
}

TEST_P(RelationsComptaTest, PurgesDesLignesEtDesEcritures) {
  Ecriture(1, "'VT'", 2024, 1, 5, 0);     // lines without amount
  Ecriture(2, "'VT'", 2024, 1, 5, 10);    // a line with an amount
  Ecriture(3, "'VT'", 2024, 1, 5, 10, 1); // a conversion difference
  Ecriture(4, "''", 0, 0, 1, 10);         // empty: no date, no journal
  Ecriture(5, "NULL", 0, 0, 1, 10);       // empty too
  Ecriture(6, "'AC'", 0, 0, 1, 10);       // without date, with a journal

  // Lines that cannot be deleted keep their analytic rows.
  Compta.Ecrire("CREATE TRIGGER REFUS_LIGNES BEFORE DELETE ON LIGNE_ECRITURE BEGIN SELECT RAISE(ABORT, 'refus'); END");
  EXPECT_FALSE(Erreur([] { KELRelationsCompta::SupprimerLigneECRSansMontant(); }).empty());
  EXPECT_EQ(Compta.Compter("ANALYTIQUE"), "6");
  EXPECT_FALSE(BlocOuvert());
  Compta.Ecrire("DROP TRIGGER REFUS_LIGNES");
  // Inside a block of the caller, the purge is a part of it.
  Compta.Base.DebutBlocTransactionnel(false);
  KELRelationsCompta::SupprimerLigneECRSansMontant();
  Compta.Base.FinBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT LE_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE"), (Lignes{"2", "3", "4", "5", "6"}));
  EXPECT_EQ(Lire("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE"), (Lignes{"2", "3", "4", "5", "6"}));

  KELRelationsCompta::SupprimerLigneEcartConversion();
  EXPECT_EQ(Lire("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE"), (Lignes{"2", "4", "5", "6"}));

  // The dossier is closed until its services are given: nothing is deleted.
  EXPECT_EQ(Erreur([] { KELRelationsCompta::SupprimerEcrVide(); }),
            "La récupération du moteur est impossible lorsque le dossier est fermé !");
  EXPECT_EQ(Compta.Compter("ECRITURE"), "6");

  Services(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  KELRelationsCompta::SupprimerEcrVide();
  EXPECT_EQ(Lire("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE"), (Lignes{"1", "2", "3", "6"}));
  EXPECT_EQ(Lire("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE"), (Lignes{"2", "6"}));

  KELRelationsCompta::SupprimerEcrSansDate();
  EXPECT_EQ(Lire("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE"), (Lignes{"1", "2", "3"}));
  EXPECT_EQ(Lire("SELECT LE_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE"), Lignes{"2"});
  EXPECT_EQ(Lire("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE"), Lignes{"2"});
  EXPECT_FALSE(BlocOuvert());
}

TEST_P(RelationsComptaJetTest, SuppressionDesEcrituresParDateEtDesSimulations) {
  Services(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  for (const char* ligne : {"INSERT INTO HISTO_ECRITURE VALUES (1, 'VT', 2023, 12)",
                            "INSERT INTO HISTO_ECRITURE VALUES (2, 'VT', 2023, 12)",
                            "INSERT INTO HISTO_LIGNE_ECRITURE VALUES (1, 1, '411', 30)",
                            "INSERT INTO HISTO_LIGNE_ECRITURE VALUES (2, 2, '411', 31)",
                            "INSERT INTO HISTO_ANALYTIQUE VALUES (1, 1)", "INSERT INTO HISTO_ANALYTIQUE VALUES (2, 2)"}) {
    Compta.Ecrire(ligne);
  }
  Ecriture(1, "'VT'", 2024, 1, 2);
  Ecriture(2, "'VT'", 2024, 1, 3);
  Ecriture(3, "'VT'", 2024, 6, 1, 1, 0, "SIMU_1");
  Ecriture(4, "'VT'", 2025, 1, 5, 1, 0, "SIMU_2");
  // An entry of the 1st with a line of the 20th: it goes whole, with the analytic rows of both lines.
  Ecriture(5, "'VT'", 2024, 1, 1);
  Compta.Ecrire("INSERT INTO LIGNE_ECRITURE VALUES (50, 5, '411', 20, 1, 0, 0, 0, 0)");
  Compta.Ecrire("INSERT INTO ANALYTIQUE VALUES (50, 50)");

  // On or before the start of the exercise: the history, strictly before the 31st here.
  KELRelationsCompta::SuppEcrParDate(EncodeDate(2023, 12, 31), true);
  EXPECT_EQ(Lire("SELECT HE_CODE FROM HISTO_ECRITURE"), Lignes{"2"});
  EXPECT_EQ(Lire("SELECT HLE_CODE FROM HISTO_ANALYTIQUE"), Lignes{"2"});
  EXPECT_EQ(Compta.Compter("ECRITURE"), "5");

  // After it: the current entries, up to the day itself.
  KELRelationsCompta::SuppEcrParDate(EncodeDate(2024, 1, 2), false);
  EXPECT_EQ(Lire("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE"), (Lignes{"2", "3", "4"}));
  EXPECT_EQ(Lire("SELECT LE_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE"), (Lignes{"2", "3", "4"}));
  EXPECT_EQ(Lire("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE"), (Lignes{"2", "3", "4"}));
  EXPECT_EQ(Compta.Compter("HISTO_ECRITURE"), "1");

  // Simulations up to the end of the exercise.
  KELRelationsCompta::SupprimerEcrSimuN();
  EXPECT_EQ(Lire("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE"), (Lignes{"2", "4"}));
  EXPECT_EQ(Lire("SELECT LE_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE"), (Lignes{"2", "4"}));
  EXPECT_EQ(Lire("SELECT LE_CODE FROM ANALYTIQUE ORDER BY LE_CODE"), (Lignes{"2", "4"}));
  EXPECT_FALSE(BlocOuvert());
}

// ---- Accounts ---------------------------------------------------------------------------------------------------

TEST_P(RelationsComptaTest, UnCompteRenommePartoutOuIlEstTenu) {
  for (const char* ligne : {"INSERT INTO COMPTE VALUES ('401000', '')", "INSERT INTO COMPTE VALUES ('40', '401000')",
                            "INSERT INTO BALANCE VALUES (1, '401000')", "INSERT INTO TIERS VALUES (1, '512000')",
                            "INSERT INTO AUTRE_COMPTE_HT VALUES (1, '411', '401000')",
                            "INSERT INTO PARAM_COMPTE_IMMO (CPT_CODE) VALUES ('401000')"}) {
    Compta.Ecrire(ligne);
  }
  Ecriture(1, "'VT'", 2024, 1, 2);
  Compta.Ecrire("UPDATE LIGNE_ECRITURE SET CPT_CODE = '401000'");
  Revision.Ecrire("INSERT INTO EMPRUNT (CPT_CODE, EMP_CPT_CCA) VALUES ('401000', '455')");
  Compta.OublierInstructions();
  KELRelationsCompta::ModifierNomCompte("401000", "401100");

  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_COMPTE_REF FROM COMPTE ORDER BY CPT_CODE"), (Lignes{"40|401100", "401100|"}));
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM BALANCE"), Lignes{"401100"});
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM LIGNE_ECRITURE"), Lignes{"401100"});
  EXPECT_EQ(Lire("SELECT CPT_CODE, ACH_CPT_CODE FROM AUTRE_COMPTE_HT"), Lignes{"411|401100"});
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM PARAM_COMPTE_IMMO"), Lignes{"401100"});
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM TIERS"), Lignes{"512000"});
  EXPECT_EQ(Revision.Lire("SELECT CPT_CODE, EMP_CPT_CCA FROM EMPRUNT"), Lignes{"401100|455"});
  if (Compta.Trace()) {
    // A table that does not hold the code gets no statement.
    for (const std::string& i : Compta.Instructions("UPDATE")) EXPECT_EQ(i.find("TIERS"), std::string::npos) << i;
  }
  EXPECT_FALSE(BlocOuvert());

  // A code holding quotes stays a value.
  KELRelationsCompta::ModifierNomCompte("401100", "4\"0'1");
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM BALANCE"), Lignes{"4\"0'1"});
  EXPECT_EQ(Revision.Lire("SELECT CPT_CODE FROM EMPRUNT"), Lignes{"4\"0'1"});
  EXPECT_EQ(Compta.Compter("COMPTE"), "2");

  // A dependent that refuses the new code: the account keeps its code, as every table holding it.
  Compta.Ecrire("CREATE TRIGGER REFUS_BALANCE BEFORE UPDATE ON BALANCE BEGIN SELECT RAISE(ABORT, 'refus'); END");
  EXPECT_FALSE(Erreur([&] { KELRelationsCompta::ModifierNomCompte("4\"0'1", "401200"); }).empty());
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (Lignes{"4\"0'1", "40"}));
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM LIGNE_ECRITURE"), Lignes{"4\"0'1"});
  EXPECT_FALSE(BlocOuvert());
}

TEST_P(RelationsComptaJetTest, SupprimerLePlanGardeLesComptes40Et41) {
  for (const char* ligne : {"INSERT INTO COMPTE VALUES ('40', '')", "INSERT INTO COMPTE VALUES ('41', '')",
                            "INSERT INTO COMPTE VALUES ('401000', '')", "INSERT INTO BALANCE VALUES (1, '401000')",
                            "INSERT INTO BALANCE VALUES (2, '40')", "INSERT INTO TIERS VALUES (1, '401000')",
                            "INSERT INTO BANQUE VALUES (1, 1)", "INSERT INTO RECO_TIERS VALUES (1, 1)"}) {
    Compta.Ecrire(ligne);
  }
  Ecriture(1, "'VT'", 2024, 1, 2);
  // A dependent that cannot be emptied: the chart stays whole, with all that depends on it.
  Compta.Ecrire("CREATE TRIGGER REFUS_TIERS BEFORE DELETE ON TIERS BEGIN SELECT RAISE(ABORT, 'refus'); END");
  EXPECT_FALSE(Erreur([&] { KELRelationsCompta::SupprimerCompte(); }).empty());
  EXPECT_EQ(Compta.Compter("COMPTE"), "3");
  EXPECT_EQ(Compta.Compter("BALANCE"), "2");
  EXPECT_FALSE(BlocOuvert());
  Compta.Ecrire("DROP TRIGGER REFUS_TIERS");
  KELRelationsCompta::SupprimerCompte();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (Lignes{"40", "41"}));
  for (const char* table : {"BALANCE", "LIGNE_ECRITURE", "ANALYTIQUE", "TIERS", "BANQUE", "RECO_TIERS"}) {
    EXPECT_EQ(Compta.Compter(table), "0") << table;
  }
  EXPECT_EQ(Compta.Compter("ECRITURE"), "1");
  EXPECT_FALSE(BlocOuvert());
}

TEST_P(RelationsComptaJetTest, LesPurgesDeLEnsembleDesEcritures) {
  RemplirJournaux();
  Compta.Ecrire("INSERT INTO BALANCE VALUES (1, '411')");
  Compta.Ecrire("INSERT INTO ARCHIVAGE VALUES (1, '411')");
  KELRelationsCompta::SupprimerEcritureNNp1(false);
  EXPECT_EQ(Compta.Compter("ECRITURE"), "0");
  EXPECT_EQ(Compta.Compter("BAP_BAE"), "0");
  EXPECT_EQ(Compta.Compter("BALANCE"), "1");
  KELRelationsCompta::SupprimerEcritureHisto(true);
  EXPECT_EQ(Compta.Compter("HISTO_ANALYTIQUE"), "0");
  EXPECT_EQ(Compta.Compter("ARCHIVAGE"), "0");
  KELRelationsCompta::SupprimerEcritureNNp1(true);
  EXPECT_EQ(Compta.Compter("BALANCE"), "0");
}

INSTANTIATE_TEST_SUITE_P(Moteurs, RelationsComptaTest, ::testing::Values(".DB", ".MDB"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == ".DB" ? "SQLite" : "Jet";
                         });
INSTANTIATE_TEST_SUITE_P(Moteurs, RelationsComptaJetTest, ::testing::Values(".MDB"),
                         [](const ::testing::TestParamInfo<const char*>&) { return std::string("Jet"); });

}  // namespace
}  // namespace kel
