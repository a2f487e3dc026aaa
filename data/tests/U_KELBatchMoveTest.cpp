// The dataset copy between two real engines: a Jet file (source, alias COMPTA) and a SQLite file
// (destination, alias LITE), each with the tables ECRITURE (auto-increment key) and COMPTE (key CPT_CODE).
// Covers each mode, mappings and their errors, a value that does not convert landing in the error list,
// the destination created by batCopy, and the table dataset's BatchMove.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELBatchMove.h"
#include "data/U_KELTable.h"
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

class TKELBatchMoveTest : public ::testing::Test {
protected:
  TKELBatchMoveTest() {
    Jet.CreerTables();
    Jet.AjouterComptes();
    Lite.CreerTables();
  }

  std::unique_ptr<TKELTable> Table(const std::string& Alias, const std::string& Nom) {
    auto t = std::make_unique<TKELTable>();
    t->SetName("T" + Alias + Nom);
    t->SetDatabaseName(Alias);
    t->SetTableName(Nom);
    return t;
  }

  // Accounts 411 and 512 already in the destination, with labels the copy must replace or keep.
  void ComptesDestination() {
    EcrireBrut(Lite.Fichier,
               "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CODE) VALUES ('411', 'Ancien', 0, 'X1');"
               "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CODE) VALUES ('512', 'Ancien', 1, 'X2');");
  }

  std::vector<std::string> Comptes() { return Lite.Lire("SELECT CPT_CODE, CPT_LIB, CODE FROM COMPTE ORDER BY 1"); }

  TBaseMoteur Jet{".MDB", "COMPTA"};
  TBaseMoteur Lite{".DB", "LITE"};
  std::unique_ptr<TKELTable> Source = Table("COMPTA", "COMPTE");
  std::unique_ptr<TKELTable> Destination = Table("LITE", "COMPTE");
};

TEST_F(TKELBatchMoveTest, ParametresIncorrects) {
  TKELBatchMove batch;
  EXPECT_EQ(Erreur([&] { batch.Execute(); }), "Paramètres du batch incorrects !");
  batch.SetSource(Source.get());
  batch.SetDestination(Source.get());
  EXPECT_EQ(Erreur([&] { batch.Execute(); }), "Paramètres du batch incorrects !");
}

// A dataset freed after it was given is forgotten: the component names it no more and refuses to run, never
// reaching the freed memory.
TEST_F(TKELBatchMoveTest, JeuDeDonneesLibereOublie) {
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(Destination.get());
  Source.reset();
  EXPECT_EQ(batch.Source(), nullptr);
  EXPECT_EQ(batch.Destination(), Destination.get());
  EXPECT_EQ(Erreur([&] { batch.Execute(); }), "Paramètres du batch incorrects !");
  batch.SetSource(Destination.get());
  Destination.reset();
  EXPECT_EQ(batch.Source(), nullptr);
  EXPECT_EQ(batch.Destination(), nullptr);
  batch.SetSource(nullptr);
  EXPECT_EQ(batch.Source(), nullptr);
}

TEST_F(TKELBatchMoveTest, AjoutEntreDeuxMoteursRestaureLesEtatsOuverts) {
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(Destination.get());
  batch.Execute();
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"411|Clients|C1", "512| |C2", "601|Achats|C3"}));
  EXPECT_EQ(Lite.Lire("SELECT CPT_ACTIF, CPT_NOTE FROM COMPTE WHERE CPT_CODE = '411'"),
            (std::vector<std::string>{"1|note  "}));
  EXPECT_EQ(batch.NbProbleme(), 0);
  EXPECT_FALSE(Source->Active());
  EXPECT_FALSE(Destination->Active());
  EXPECT_FALSE(Source->ControlsDisabled());
  EXPECT_FALSE(Destination->ControlsDisabled());
}

TEST_F(TKELBatchMoveTest, AjoutDansUneTableAutoIncrementRelitLesNumeros) {
  for (int i = 1; i <= 3; ++i) {
    Jet.Executer(Format("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB, ECR_MONTANT, ECR_LETTRE) VALUES "
                        "('411', 'Ligne %d', %d.5, 0)",
                        i, i));
  }
  auto source = Table("COMPTA", "ECRITURE");
  auto destination = Table("LITE", "ECRITURE");
  destination->Open();
  destination->BatchMove(*source, batAppend);
  EXPECT_TRUE(destination->Active());
  EXPECT_EQ(destination->RecordCount(), 3);
  destination->Last();
  EXPECT_EQ(destination->FieldByName("ECR_LIB").AsString(), "Ligne 3");
  EXPECT_EQ(destination->FieldByName("ECR_ID").AsInteger(), 3);
  EXPECT_EQ(Lite.Lire("SELECT ECR_ID, ECR_LIB, ECR_MONTANT FROM ECRITURE ORDER BY 1"),
            (std::vector<std::string>{"1|Ligne 1|1.5", "2|Ligne 2|2.5", "3|Ligne 3|3.5"}));
  // The rows copied with their numbers joined the record cache: the table opened again shows them.
  auto relue = Table("LITE", "ECRITURE");
  relue->Open();
  EXPECT_EQ(relue->RecordCount(), 3);
}

TEST_F(TKELBatchMoveTest, MiseAJourSurLIndexEtAjoutDesAbsents) {
  struct TCas {
    TKELBatchMode Mode;
    std::vector<std::string> Attendu;
  };
  const std::vector<TCas> cas = {
      {batUpdate, {"411|Clients|C1", "512| |C2"}},
      {batAppendUpdate, {"411|Clients|C1", "512| |C2", "601|Achats|C3"}},
  };
  for (const TCas& c : cas) {
    EcrireBrut(Lite.Fichier, "DELETE FROM COMPTE");
    ComptesDestination();
    auto destination = Table("LITE", "COMPTE");
    destination->SetIndexName("PK_COMPTE");
    TKELBatchMove batch;
    batch.SetSource(Source.get());
    batch.SetDestination(destination.get());
    batch.SetMode(c.Mode);
    batch.Execute();
    EXPECT_EQ(Comptes(), c.Attendu) << c.Mode;
    EXPECT_EQ(batch.NbProbleme(), 0);
  }
}

// The first source row (411) has no match in the destination: the rows after it are still updated.
TEST_F(TKELBatchMoveTest, MiseAJourQuandLaPremiereLigneNAPasDeCorrespondance) {
  EcrireBrut(Lite.Fichier,
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CODE) VALUES ('512', 'Ancien', 0, 'X2');"
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CODE) VALUES ('601', 'Ancien', 0, 'X3');");
  Destination->SetIndexName("PK_COMPTE");
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(Destination.get());
  batch.SetMode(batUpdate);
  batch.Execute();
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"512| |C2", "601|Achats|C3"}));
  EXPECT_EQ(batch.NbProbleme(), 0);
}

TEST_F(TKELBatchMoveTest, MiseAJourSansIndexOuIndexInconnu) {
  ComptesDestination();
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(Destination.get());
  batch.SetMode(batUpdate);
  batch.Execute();  // no IndexName: nothing happens
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"411|Ancien|X1", "512|Ancien|X2"}));

  Destination->SetIndexName("IX_INCONNU");
  batch.Execute();
  EXPECT_EQ(batch.Erreurs(), (TStringList{"\"IX_INCONNU\" ne correspond pas à un index !"}));
  EXPECT_EQ(batch.NbProbleme(), 1);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"411|Ancien|X1", "512|Ancien|X2"}));
  EXPECT_FALSE(Destination->Active());

  Destination->Open();

  for (int i = Destination->IndexDefs().Count() - 1; i >= 0; --i) Destination->IndexDefs().Delete(i);
  EXPECT_EQ(Erreur([&] { batch.Execute(); }), "La destination doit être indexée !");
}

TEST_F(TKELBatchMoveTest, IndexDeSixChampsRefuseALaPremiereLigne) {
  Jet.Executer("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('411', 'Ligne')");
  auto source = Table("COMPTA", "ECRITURE");
  auto destination = Table("LITE", "ECRITURE");
  destination->Open();
  destination->AddIndex("IX_SIX", "ECR_ID;ECR_DATE;CPT_CODE;ECR_LIB;ECR_MONTANT;ECR_LETTRE", 0);
  destination->SetIndexName("IX_SIX");
  TKELBatchMove batch;
  batch.SetSource(source.get());
  batch.SetDestination(destination.get());
  batch.SetMode(batAppendUpdate);
  EXPECT_EQ(Erreur([&] { batch.Execute(); }), "La copie d'enregistrement contient trop de champs !");
  EXPECT_FALSE(source->Active());
  EXPECT_TRUE(destination->Active());
  EXPECT_FALSE(destination->ControlsDisabled());
  EXPECT_TRUE(Lite.Lire("SELECT * FROM ECRITURE").empty());
}

TEST_F(TKELBatchMoveTest, MappagesEtLeursErreurs) {
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(Destination.get());
  batch.SetMappings({"CPT_LIB=code"});
  batch.Execute();
  // CODE goes to CPT_LIB only; unmapped source fields still go to their same-named fields.
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"411|C1|<NULL>", "512|C2|<NULL>", "601|C3|<NULL>"}));

  const std::string prefixe = "TCOMPTACOMPTE: Mappage du BatchMove n'est pas correct. Champ ";
  struct TCas {
    TStringList Mappings;
    std::string Message;
  };
  const std::vector<TCas> cas = {
      {{"CPT_LIB=ABSENT"}, prefixe + "\"ABSENT\" non trouvé."},
      {{"ABSENT=CODE"}, prefixe + "\"ABSENT\" non trouvé."},
      {{"SANS_EGAL"}, prefixe + "\"\" non trouvé."},
  };
  for (const TCas& c : cas) {
    batch.SetMappings(c.Mappings);
    EXPECT_EQ(Erreur([&] { batch.Execute(); }), c.Message);
    EXPECT_FALSE(Source->Active());
    EXPECT_FALSE(Destination->Active());
  }
}

TEST_F(TKELBatchMoveTest, MiseAJourAvecMappagesNeReecritPasLaCle) {
  ComptesDestination();
  Destination->SetIndexName("PK_COMPTE");
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(Destination.get());
  batch.SetMode(batUpdate);
  // The key is not mapped: the copy stops before any row.
  batch.SetMappings({"CPT_LIB=CODE"});
  batch.Execute();
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"411|Ancien|X1", "512|Ancien|X2"}));
  // Mapped key: only mapped fields are copied, the key is searched through its source name.
  batch.SetMappings({"CPT_CODE=CPT_CODE", "CPT_LIB=CODE"});
  batch.Execute();
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"411|C1|X1", "512|C2|X2"}));
}

TEST_F(TKELBatchMoveTest, ValeurNonConvertieVaDansLesErreursEtLaCopieContinue) {
  for (int i = 1; i <= 2; ++i) {
    Jet.Executer(Format("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('411', 'Ligne %d')", i));
  }
  auto source = Table("COMPTA", "ECRITURE");
  auto destination = Table("LITE", "ECRITURE");
  TKELBatchMove batch;
  batch.SetSource(source.get());
  batch.SetDestination(destination.get());
  // An integer goes into a date field (kinds differ, the source is an integer): written, and refused.
  batch.SetMappings({"ECR_DATE=ECR_ID"});
  batch.Execute();
  EXPECT_EQ(batch.NbProbleme(), 2);
  EXPECT_EQ(Lite.Lire("SELECT ECR_LIB, ECR_DATE FROM ECRITURE ORDER BY 1"),
            (std::vector<std::string>{"Ligne 1|<NULL>", "Ligne 2|<NULL>"}));
  // Errors are kept between runs.
  batch.Execute();
  EXPECT_EQ(batch.NbProbleme(), 4);
}

TEST_F(TKELBatchMoveTest, SuppressionVideLaDestinationMemeSourceVide) {
  ComptesDestination();
  auto sourceVide = Table("COMPTA", "ECRITURE");
  Destination->Open();
  Destination->BatchMove(*sourceVide, batDelete);
  EXPECT_TRUE(Comptes().empty());
  EXPECT_TRUE(Destination->IsEmpty());
  EXPECT_FALSE(sourceVide->Active());
}

TEST_F(TKELBatchMoveTest, CopieCreeLaTableDestination) {
  // A database whose structure declares COMPTE but whose file has no table yet.
  TBaseMoteur neuve(".DB", "NEUVE");
  neuve.Base.Open();
  auto copie = Table("NEUVE", "COMPTE");
  // The created table has no key: only a complete load opens it.
  copie->SetModeChargement(mcComplet);
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(copie.get());
  batch.SetMode(batCopy);
  batch.SetBarreProgression(true);
  batch.Execute();
  EXPECT_EQ(neuve.Lire("SELECT CPT_CODE, CPT_LIB, CPT_ACTIF, CODE FROM COMPTE ORDER BY 1"),
            (std::vector<std::string>{"411|Clients|1|C1", "512| |0|C2", "601|Achats|1|C3"}));
  EXPECT_EQ(batch.NbProbleme(), 0);
}

TEST_F(TKELBatchMoveTest, BarreDeProgressionAvanceParLigne) {
  TKELBatchMove batch;
  batch.SetSource(Source.get());
  batch.SetDestination(Destination.get());
  batch.SetBarreProgression(true);
  EXPECT_EQ(batch.AttenteActionBatchMove().Texte(), "Traitement des données ...");
  batch.Execute();
  EXPECT_EQ(batch.AttenteActionBatchMove().ValeurMax(), 3);
  EXPECT_EQ(batch.AttenteActionBatchMove().Position(), 3);
  EXPECT_EQ(Comptes().size(), 3u);
}

TEST(TKELBatchMoveMappings, ChampSourceEtChampDestination) {
  TKELBatchMove batch;
  batch.SetMappings({"SANS_EGAL", "LE_CODE=CODE_LIGNE", "le_code=AUTRE", "LIB=" + std::string(300, 'x')});
  EXPECT_EQ(batch.ChampSource("Le_Code"), "CODE_LIGNE");
  EXPECT_EQ(batch.ChampSource("SANS_EGAL"), "");
  EXPECT_EQ(batch.ChampSource("LIB"), std::string(255, 'x'));
  EXPECT_EQ(batch.ChampDestination("code_ligne"), "LE_CODE");
  EXPECT_EQ(batch.ChampDestination("ABSENT"), "");
}

}  // namespace
}  // namespace kel
