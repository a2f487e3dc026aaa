// The balance's earlier exercises: the per-account cache read from the archives (cumulated totals at each
// earlier exercise end and revision date, a franc exercise converted to euros, zeros where no archive is
// kept), the euro-franc conversion it relies on, and the calculated fields of the module's balance on an
// opened dossier, including the emptying of the cache at each reading of the dossier parameters.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "dossier/tests/ValeursTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/log/EGestion.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

using valeurs_test::C;

TEST(Monnaies, ConversionEuroFranc) {
  struct Cas {
    char Monnaie;
    double Montant, Attendu;
  };
  for (const Cas& c : {Cas{'E', 6.55957, 1.0}, Cas{'E', 100.0, 15.24}, Cas{'E', -100.0, -15.24},
                       Cas{'F', 1.0, 6.56}, Cas{'F', 15.24, 99.97}, Cas{'E', 0.0, 0.0}})
    EXPECT_EQ(ConvertirFrancEuro(c.Monnaie, C(c.Montant), 0), C(c.Attendu)) << c.Monnaie << " " << c.Montant;
  EXPECT_EQ(ConvertirMontantMonnaie('E', C(655.957)), C(100));
  EXPECT_EQ(LibelleMonnaie('E') + LibelleMonnaie('F') + LibelleMonnaie('D') + LibelleMonnaie('e'), "eurosfrancs??");
  // The letter is checked before the amount.
  try {
    ConvertirFrancEuro('D', Currency(), 0);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Monnaie \"D\" non supportée !");
  }
}

// An archive held in memory, with the earlier exercise ends 31/12 of 2024 .. 2021 and revision dates 30/06.
class Anteriorite : public ::testing::Test {
protected:
  Anteriorite() {
    for (const char* nom : {"ARC_MOIS", "ARC_ANNEE"}) Archive.FieldDefs().Add(nom, ftSmallint);
    Archive.FieldDefs().Add("CPT_CODE", ftString, 13);
    for (const char* nom : {"ARC_DEB_CUM", "ARC_CRE_CUM"}) Archive.FieldDefs().Add(nom, ftFloat);
    Archive.Open();
    Source.NbAnneesAnterieures = [this] { return NbAnnees; };
    Source.MoisAnnee = [](int32_t i, bool Rev) { return std::pair<int32_t, int32_t>(Rev ? 6 : 12, 2025 - i); };
    Source.Archivage = [this] { return &Archive; };
    // Exercise N-2 was kept in francs.
    Source.Convertir = [](int32_t i, Currency m) { return i == 2 ? ConvertirFrancEuro('E', m, 0) : m; };
  }
  void Archiver(int Mois, int Annee, const std::string& Code, double Debit, double Credit) {
    Archive.Append();
    Archive.FieldByName("ARC_MOIS").SetAsInteger(Mois);
    Archive.FieldByName("ARC_ANNEE").SetAsInteger(Annee);
    Archive.FieldByName("CPT_CODE").SetAsString(Code);
    Archive.FieldByName("ARC_DEB_CUM").SetAsFloat(Debit);
    Archive.FieldByName("ARC_CRE_CUM").SetAsFloat(Credit);
    Archive.Post();
  }
  TMemTable Archive;
  TSourceAnteriorite Source;
  int32_t NbAnnees = 4;
};

TEST_F(Anteriorite, ChaqueExerciceDepuisSonArchiveEtLeFrancConverti) {
  Archiver(12, 2024, "411000", 1000.5, 200.25);
  Archiver(6, 2024, "411000", 300, 50);
  Archiver(12, 2023, "411000", 655.957, 6559.57);  // francs
  Archiver(6, 2023, "411000", 100, 0);             // francs
  Archiver(12, 2021, "411000", 10, 20);
  Archiver(12, 2024, "401000", 7, 0);  // another account: not mixed in
  TBalanceAnterieure cache(Source);
  const TAnteriorite& a = cache.AnterioriteCompte("411000");
  EXPECT_EQ(a[0].BAL_DEB, C(1000.5));
  EXPECT_EQ(a[0].BAL_CRE, C(200.25));
  EXPECT_EQ(a[0].BAL_SOLDE, C(800.25));
  EXPECT_EQ(a[0].BAL_DEB_REV, C(300));
  EXPECT_EQ(a[0].BAL_SOLDE_REV, C(250));
  EXPECT_EQ(a[1].BAL_DEB, C(100));
  EXPECT_EQ(a[1].BAL_CRE, C(1000));
  EXPECT_EQ(a[1].BAL_SOLDE, C(-900));
  EXPECT_EQ(a[1].BAL_DEB_REV, C(15.24));
  EXPECT_EQ(a[1].BAL_SOLDE_REV, C(15.24));
  // No archive for N-3: zeros; N-4 has no revision archive.
  EXPECT_EQ(a[2].BAL_DEB, Currency());
  EXPECT_EQ(a[2].BAL_SOLDE_REV, Currency());
  EXPECT_EQ(a[3].BAL_SOLDE, C(-10));
  EXPECT_EQ(a[3].BAL_DEB_REV, Currency());
  // An account without any archive is all zeros, and is kept too.
  const TAnteriorite& vide = cache.AnterioriteCompte("512000");
  for (const TAnneeAnterieure& annee : vide) EXPECT_EQ(annee.BAL_DEB + annee.BAL_CRE + annee.BAL_DEB_REV, Currency());
  EXPECT_EQ(cache.Count(), 2);
}

TEST_F(Anteriorite, LimiteAuxExercicesConnusEtVideeParToutSupprimer) {
  Archiver(12, 2024, "411000", 10, 0);
  Archiver(12, 2023, "411000", 20, 0);
  NbAnnees = 1;
  TBalanceAnterieure cache(Source);
  EXPECT_EQ(cache.AnterioriteCompte("411000")[1].BAL_DEB, Currency());
  // Kept once read, whatever the archive becomes ...
  NbAnnees = 4;
  EXPECT_EQ(cache.AnterioriteCompte("411000")[1].BAL_DEB, Currency());
  // ... until emptied; Charger gives the sorted index.
  cache.ToutSupprimer();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.AnterioriteCompte("411000")[1].BAL_DEB, C(3.05));  // 20 francs
  EXPECT_EQ(cache.Charger("401000"), 0);
  EXPECT_EQ(cache.Charger("512000"), 2);
  // A dossier without earlier exercises reads no archive at all.
  NbAnnees = 0;
  Source.Archivage = []() -> TMemTable* { throw EGestion("archive lue"); };
  TBalanceAnterieure sans(Source);
  EXPECT_EQ(sans.AnterioriteCompte("411000")[0].BAL_DEB, Currency());
}

// A dossier "D1" of firm "1" (exercise 2024, in euros, N-1 ended 31/12/2023 with revision 30/06/2024) made
// from the program's structure files, opened as the batch run does.
class BalanceDossier : public TEspaceTest {
protected:
  BalanceDossier() {
    InstallerCabinetEtDossier([this](const std::string& r) { return Chemin(r); },
                              [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
    fs::create_directories(Chemin("dossiers/1D1"));
    fs::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), Chemin("dossiers/1D1/D_COMPTA.MDB"));
    Executer(Chemin("dossiers/1D1/D_COMPTA.MDB"),
             "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_REV_DATE, PAR_DEB_EX1, PAR_FIN_EX1) VALUES (1, "
             "'2024-06-30 00:00:00', '2023-01-01 00:00:00', '2023-12-31 00:00:00');"
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('411000', 'Clients', 0);"
             "INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, "
             "BAL_CRE_N_REV, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV) VALUES ('411000', 500, 120.5, 10, 0, 300, 20, 0, 5);"
             "INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) "
             "VALUES (12, 2023, '411000', 900, 100);"
             "INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) "
             "VALUES (6, 2023, '411000', 400, 0);");
  }
  ~BalanceDossier() override {
    try {
      FermerDossierEtCommun({aCompta}, false);
    } catch (...) {
    }
  }
  static void Executer(const std::string& Fichier, const std::string& Sql) { ExecuterSurFichier(Fichier, Sql); }
  void Ouvrir() {
    DataModuleBDDCommun().SetModeSilencieux(true);
    DataModuleBDDCommun().InitialiserCommun();
    OuvrirCommun("1", "", {aCompta});
    OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
  }
  static Currency Valeur(const char* Champ) {
    return DataModuleBDDCompta().TableBALANCE()->FieldByName(Champ).AsCurrency();
  }
};

TEST_F(BalanceDossier, LesChampsCalculesDeLaBalance) {
  Ouvrir();
  TKELTable& balance = *DataModuleBDDCompta().TableBALANCE();
  ASSERT_TRUE(balance.Locate("CPT_CODE", {Variant("411000")}, 0));
  EXPECT_EQ(balance.FieldByName("CPT_LIB").AsString(), "Clients");
  EXPECT_TRUE(balance.FieldByName("CPT_CODE").Visible());
  EXPECT_FALSE(balance.FieldByName("BAL_DEB_N").Visible());
  EXPECT_EQ(Valeur("BAL_SOLDE_N"), C(379.5));
  EXPECT_EQ(Valeur("BAL_SOLDE_NP1"), C(10));
  EXPECT_EQ(Valeur("BAL_SOLDE_N_REV"), C(280));
  EXPECT_EQ(Valeur("BAL_SOLDE_NP1_REV"), C(-5));
  EXPECT_EQ(Valeur("BAL_DEB_NM1"), C(900));
  EXPECT_EQ(Valeur("BAL_CRE_NM1"), C(100));
  EXPECT_EQ(Valeur("BAL_SOLDE_NM1"), C(800));
  EXPECT_EQ(Valeur("BAL_DEB_NM1_REV"), C(400));
  EXPECT_EQ(Valeur("BAL_SOLDE_NM1_REV"), C(400));
  // Exercises the dossier does not know give zeros.
  EXPECT_EQ(Valeur("BAL_SOLDE_NM2"), Currency());
  EXPECT_EQ(Valeur("BAL_DEB_NM4_REV"), Currency());

  // A new archive is seen once the parameters are read again (as at the next opening), not before.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ARCHIVAGE SET ARC_DEB_CUM = 1000 WHERE ARC_MOIS = 12");
  DataModuleBDDCompta().TableARCHIVAGE()->Refresh();
  balance.Refresh();
  ASSERT_TRUE(balance.Locate("CPT_CODE", {Variant("411000")}, 0));
  EXPECT_EQ(Valeur("BAL_DEB_NM1"), C(900));
  DataModuleBDDCompta().MAJParametres();
  EXPECT_EQ(DataModuleBDDCompta().BalanceAnterieure().Count(), 0);
  balance.Refresh();
  ASSERT_TRUE(balance.Locate("CPT_CODE", {Variant("411000")}, 0));
  EXPECT_EQ(Valeur("BAL_DEB_NM1"), C(1000));
}

TEST_F(BalanceDossier, LeJournalDeclareEtLaVersionDesCyclesApresReclassement) {
  Executer(Chemin("commun/C_COMPTA.MDB"), "INSERT INTO PARAMETRAGE (PAR_CODE, PAR_VER_CYCLE) VALUES (1, 7);");
  Ouvrir();
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  EXPECT_EQ(journal.FieldByName("JNL_CODE").DisplayLabel(), "Code journal");
  EXPECT_EQ(journal.FieldByName("DATE_BLOCAGE").FieldKind(), fkCalculated);
  EXPECT_FALSE(journal.FieldByName("JNL_TYPE").Visible());
  EXPECT_EQ(journal.FindField("JNL_CPT_CODE"), nullptr);
  KELBdd::AjouterEnreg(journal);
  EXPECT_EQ(journal.FieldByName("JNL_TYPE").AsString(), "P");
  EXPECT_EQ(journal.FieldByName("ARBOGED_ID").AsInteger(), -1);
  journal.Cancel();

  TMajBalance maj("DB_D_COMPTA");
  maj.CreerBalance();
  EXPECT_EQ(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_VER_CYCLE").AsInteger(), 7);
}

// The rebuild marks active the accounts it finds movements of; the module's accounts show it at once.
TEST_F(BalanceDossier, LaReconstructionRafraichitLesComptesDuModule) {
  Ouvrir();
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  ASSERT_TRUE(comptes.Locate("CPT_CODE", {Variant("411000")}, 0));
  EXPECT_NE(comptes.FieldByName("CPT_ACT").AsString(), "O");
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, CPT_CODE, HLE_DEB_PIV) VALUES (1, 1, "
                      "\"411000\", 50)");
  TMajBalance("DB_D_COMPTA").CreerBalance();
  ASSERT_TRUE(comptes.Locate("CPT_CODE", {Variant("411000")}, 0));
  EXPECT_EQ(comptes.FieldByName("CPT_ACT").AsString(), "O");
}

}  // namespace
}  // namespace kel
