// The entry queries on an open dossier held on each store (the Jet files and the SQLite engine, or the
// MariaDB server of the test run in the program on the server), whose statements the data
// layer adapts: piece numbers in an exercise, simulations, lines on each side of the exercise end, entries by
// reference, account balances over a period, journal getters, the clipboard copy by blocks and the rebuild of
// a temporary table. Exercise N of the dossier runs from 01/01/2024 to 31/12/2024.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/PressePapier.h"

namespace kel {
namespace {

Currency C(double Valeur) { return Currency::DepuisDouble(Valeur); }

class EcrituresDossier : public TDossierOuvertMagasinTest {
protected:
  EcrituresDossier() {
    if (!Ouvert()) return;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_MON, JNL_DER_PIECE) VALUES (\"AC\", \"Achats\", 1, "
        "\"D\", \"A12\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  ~EcrituresDossier() override { KELPressePapier::DefinirTexte(""); }

  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  struct TLigne {
    const char* Compte;
    double Debit = 0, Credit = 0;
    const char* Piece = "";
    const char* Facture = "";
  };
  // One entry of the journal dated Jour/Mois/Annee, with its lines in order; returns its code.
  int Ecriture(const char* Jnl, int Annee, int Mois, int Jour, const std::vector<TLigne>& Lignes,
               const char* Reference = "") {
    ++NumEcriture;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_EXT) "
               "VALUES (%d, \"%s\", %d, %d, %s, %s)",
               NumEcriture, Jnl, Annee, Mois, KELValSQLJet::Instance().Texte(Reference),
               NumEcriture % 2 == 0 ? "TRUE" : "FALSE"));
    int ordre = 0;
    for (const TLigne& l : Lignes) {
      ++NumLigne;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_PIECE, LE_FACTURE, LE_LIB, TVA_CODE) VALUES (%d, %d, %d, \"%s\", %d, %s, %s, %s, %s, \"Ligne\", \"\")",
                 NumLigne, NumEcriture, ++ordre, l.Compte, Jour, KELValSQL::Double(l.Debit),
                 KELValSQL::Double(l.Credit), KELValSQLJet::Instance().Texte(l.Piece),
                 KELValSQLJet::Instance().Texte(l.Facture)));
    }
    return NumEcriture;
  }

  int NumEcriture = 0;
  int NumLigne = 0;
};

// ---- Piece numbers ----------------------------------------------------------------------------------------------

TEST_P(EcrituresDossier, NumeroPieceDansLExercice) {
  const int e1 = Ecriture("AC", 2024, 3, 15, {{"601000", 10, 0, "FA\"1", "F-01"}, {"401000", 0, 10, "FA\"1", "F-01"}});
  Ecriture("AC", 2023, 6, 1, {{"601000", 5, 0, "FA2"}});
  Ecriture("AN", 2024, 9, 1, {{"602000", 5, 0, "FA3"}});
  Ecriture("AC", 2025, 2, 10, {{"601000", 5, 0, "FA4"}});
  const TDateTime mars = EncodeDate(2024, 3, 1);
  struct TCas {
    const char* Nom;
    const char* Piece;
    const char* Journal;
    int Exclue;
    const char* Compte;
    TDateTime Date;
    bool Attendu;
  };
  const std::vector<TCas> cas = {
      {"guillemet", "FA\"1", "", -1, "", mars, true},
      {"blanc", "   ", "", -1, "", mars, false},
      {"autre exercice", "FA2", "", -1, "", mars, false},
      {"exercice N-1 par sa date", "FA2", "", -1, "", EncodeDate(2023, 1, 1), true},
      {"journal", "FA\"1", "AC", -1, "", mars, true},
      {"autre journal", "FA\"1", "AN", -1, "", mars, false},
      {"compte", "FA\"1", "", -1, "401000", mars, true},
      {"autre compte", "FA\"1", "", -1, "411000", mars, false},
      {"ecriture exclue", "FA\"1", "", e1, "", mars, false},
      {"journal injecte", "FA\"1", "AC\" OR \"\"=\"", -1, "", mars, false},
      {"apres la revision", "FA3", "", -1, "", mars, true},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(NumeroPieceExiste(c.Piece, c.Journal, c.Exclue, "", false, c.Compte, c.Date), c.Attendu) << c.Nom;

  EXPECT_TRUE(NumeroPieceExiste("FA4", "", -1, "", false, "", EncodeDate(2025, 3, 1)));
  // A dossier without a revision date still finds the pieces of N+1.
  Parametre("PAR_REV_DATE", Variant());
  EXPECT_TRUE(NumeroPieceExiste("FA4", "", -1, "", false, "", EncodeDate(2025, 3, 1)));
  EXPECT_FALSE(NumeroPieceExiste("FA4", "", -1, "", false, "", mars));

  // Exercise N ends at the revision date: a line of September lies in the next period then.
  Parametre("PAR_REV_DATE", EncodeDate(2024, 6, 30));
  EXPECT_FALSE(NumeroPieceExiste("FA3", "", -1, "", false, "", mars));
  EXPECT_TRUE(NumeroPieceExiste("FA3", "", -1, "", false, "", EncodeDate(2025, 1, 10)));
  EXPECT_TRUE(NumeroPieceExiste("FA\"1", "", -1, "", false, "", mars));

  // Invoice numbers when the dossier numbers invoices, unless the piece is forced.
  EXPECT_FALSE(NumeroPieceExiste("F-01", "", -1, "", false, "", mars));
  Parametre("PAR_NUM_FACT", "O");
  EXPECT_TRUE(NumeroPieceExiste("F-01", "", -1, "", false, "", mars));
  EXPECT_FALSE(NumeroPieceExiste("FA\"1", "", -1, "", false, "", mars));
  EXPECT_TRUE(NumeroPieceExiste("FA\"1", "", -1, "", true, "", mars));
  EXPECT_TRUE(NumeroPieceExiste("F-01", "", -1, "DB_D_COMPTA", false, "", mars));

  // A failing statement is an information report and false, never an error.
  EXPECT_NO_THROW(EXPECT_FALSE(NumeroPieceExiste("F-01", "", -1, "DB_INCONNUE", false, "", mars)));
  EXPECT_NE(Rapport().find("DB_INCONNUE"), std::string::npos) << Rapport();
}

// ---- Counts and searches ------------------------------------------------------------------------------------------

TEST_P(EcrituresDossier, SimulationsLignesEtReferences) {
  EXPECT_FALSE(ExisteEcrituresSimulation());
  Ecriture("AC", 2024, 12, 31, {{"601000", 1}, {"401000", 0, 1}}, "R1");
  Ecriture("AC", 2025, 1, 1, {{"601000", 2}}, "SIM");
  EXPECT_FALSE(ExisteEcrituresSimulation());
  // "_" is a character of the mark, not any character.
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (999, \"AC\", 2025, 1, \"SIMULATION\")");
  EXPECT_FALSE(ExisteEcrituresSimulation());
  Sql("DELETE FROM ECRITURE WHERE ECR_CODE = 999");
  const int simulation = Ecriture("AC", 2025, 1, 2, {{"601000", 3}}, "SIMU_1");
  EXPECT_TRUE(ExisteEcrituresSimulation());

  std::array<int32_t, 2> nb{-1, -1};
  CompterLignesAvantApresFinExercice(false, nb);
  EXPECT_EQ(nb, (std::array<int32_t, 2>{2, 2}));
  Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1) VALUES (%d, \"A\")", NumLigne));
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1) VALUES (1, \"A\")");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1) VALUES (1, \"B\")");
  CompterLignesAvantApresFinExercice(true, nb);
  EXPECT_EQ(nb, (std::array<int32_t, 2>{2, 1}));

  const int apres = Ecriture("AC", 2025, 2, 1, {{"601000", 4}}, "R1");
  EXPECT_EQ(ChercherEcritureParReference("SIMU_1", false), simulation);
  EXPECT_EQ(ChercherEcritureParReference("R2", false), -1);
  EXPECT_EQ(ChercherEcritureParReference(" ", false), -1);
  EXPECT_EQ(ChercherEcritureParReference("R1", true), 1);  // no revision past the end: up to the end
  Parametre("PAR_REV_DATE", EncodeDate(2025, 3, 31));
  EXPECT_EQ(ChercherEcritureParReference("R1", true), apres);
  EXPECT_EQ(ChercherEcritureParReference("SIMU_1", true), simulation);
  Parametre("PAR_REV_DATE", EncodeDate(2024, 6, 30));
  EXPECT_EQ(ChercherEcritureParReference("SIMU_1", true), -1);

  EXPECT_TRUE(EstReferenceRUZ("RUZ-SFT-12"));
  EXPECT_FALSE(EstReferenceRUZ("ruz-sft-12"));
  EXPECT_FALSE(EstReferenceRUZ("RUZ-SF"));
  // The scanning program's references carry the same 8-character mark; the program is never installed here.
  EXPECT_TRUE(EstReferenceLorvane("RUZ-SFT-000123"));
  EXPECT_FALSE(EstReferenceLorvane("GED;12"));
  EXPECT_FALSE(EstReferenceLorvane("RUZ-SF"));
  EXPECT_FALSE(LorvaneInstalle());
}

// ---- Balances ------------------------------------------------------------------------------------------------------

TEST_P(EcrituresDossier, SoldesSurUnePeriode) {
  Ecriture("AC", 2024, 2, 10, {{"601000", 100}, {"602000", 7}, {"706000", 0, 50}, {"401000", 0, 57}}, "R1");
  Ecriture("AN", 2024, 1, 1, {{"601000", 1000}, {"401000", 0, 1000}}, "AN");
  Ecriture("AC", 2024, 6, 10, {{"601000", 10.5}, {"401000", 0, 10.5}}, "R2");
  Ecriture("AC", 2025, 1, 10, {{"601000", 3}, {"401000", 0, 3}}, "R3");
  const TDateTime fin = EncodeDate(2024, 12, 31);
  struct TCas {
    const char* Nom;
    const char* Compte;
    bool Nature0;
    const char* Reference;
    const char* Exclu;
    TDateTime Debut;
    double Attendu;
  };
  const std::vector<TCas> cas = {
      {"classe 6 hors nature 0", "6*", false, "", "", 0, 117.5},
      {"avec nature 0", "6*", true, "", "", 0, 1117.5},
      {"un compte", "601000", false, "", "", 0, 110.5},
      {"reference", "6*", false, "R1", "", 0, 107},
      {"motif de reference", "6*", true, "R*", "", 0, 117.5},
      {"depuis mars", "6*", false, "", "", EncodeDate(2024, 3, 1), 10.5},
      {"compte exclu", "6*", false, "", "602000", 0, 110.5},
      {"motif exclu", "6*", false, "", "60*", 0, 0},
      {"produits", "7*", false, "", "", 0, -50},
      {"aucune ligne", "8*", false, "", "", 0, 0},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(SoldeEcrituresPeriode(c.Compte, c.Nature0, c.Reference, c.Exclu, c.Debut, fin), C(c.Attendu)) << c.Nom;
  EXPECT_EQ(SoldeEcrituresPeriode("6*", false, "", "", 0, EncodeDate(2025, 12, 31)), C(120.5));

  EXPECT_EQ(SoldeCompteJournauxNature0("601000"), C(1000));
  EXPECT_EQ(SoldeCompteJournauxNature0("401000"), C(-1000));
  EXPECT_EQ(SoldeCompteJournauxNature0("602000"), Currency());

  EXPECT_EQ(SoldeCompteNMoins(1, "601000"), Currency());  // no balance row
  EXPECT_FALSE(ExisteBudget());
}

// ---- Journals -----------------------------------------------------------------------------------------------------

TEST_P(EcrituresDossier, Journaux) {
  EXPECT_EQ(MonnaieJournal("AC"), "D");
  EXPECT_EQ(MonnaieJournal("XX"), "E");
  EXPECT_EQ(NatureJournal("AN"), 0);
  EXPECT_EQ(NatureJournal("XX"), -1);
  EXPECT_EQ(LibelleJournal("AN"), "A nouveaux");
  // The last piece is read as stored now, even when the table was not refreshed since.
  Sql("UPDATE JOURNAL SET JNL_DER_PIECE = \"A13\" WHERE JNL_CODE = \"AC\"");
  EXPECT_EQ(DernierePieceJournal("AC"), "A13");
  EXPECT_EQ(DernierePieceJournal("XX"), "");
}

// ---- Clipboard -------------------------------------------------------------------------------------------------------

TEST_P(EcrituresDossier, CopieDesLignesDansLePressePapier) {
  const int e1 = Ecriture("AC", 2024, 3, 5, {{"601000", 12.5, 0, "P1", "F1"}, {"401000", 0, 12.5, "P1", "F1"}});
  const int e2 = Ecriture("AN", 2024, 1, 1, {{"512000", 3}});
  const std::string l1 = "05/03/2024\tP1\t601000\tLigne\t\tFAUX\t12,5\t0\t\tF1\r\n";
  const std::string l2 = "05/03/2024\tP1\t401000\tLigne\t\tFAUX\t0\t12,5\t\tF1\r\n";
  const std::string l3 = "01/01/2024\t\t512000\tLigne\t\tVRAI\t3\t0\t\t\r\n";

  KELPressePapier::DefinirTexte("ancien");
  CopierEcrituresPressePapier(TListeEntier());
  EXPECT_EQ(KELPressePapier::Texte(), "");

  TListeEntier codes;
  codes.Ajouter(e1);
  codes.Ajouter(e2);
  CopierEcrituresPressePapier(codes);
  EXPECT_EQ(KELPressePapier::Texte(), l1 + l2 + l3);
  CopierEcriturePressePapier(e2);
  EXPECT_EQ(KELPressePapier::Texte(), l3);

  // 20000 codes go in one statement, 20001 in two: the entry listed last is copied either way, after the
  // first block's lines.
  TListeEntier beaucoup;
  beaucoup.Ajouter(e2);
  for (int i = 0; i < 19998; ++i) beaucoup.Ajouter(100000 + i);
  beaucoup.Ajouter(e1);
  ASSERT_EQ(beaucoup.Count(), 20000);
  CopierEcrituresPressePapier(beaucoup);
  EXPECT_EQ(KELPressePapier::Texte(), l1 + l2 + l3);  // one statement: in entry order
  beaucoup.EElements(19999, 100000 + 19999);
  beaucoup.Ajouter(e1);
  CopierEcrituresPressePapier(beaucoup);
  EXPECT_EQ(KELPressePapier::Texte(), l3 + l1 + l2);  // the second block's lines come after the first's
}

// On the temporary database (a local file whatever the dossier's store): a second run finds the table it
// creates dropped first, and only a temporary table is ever dropped.
TEST_P(EcrituresDossier, TableTemporaireRecreee) {
  const std::string requetes = "CREATE TABLE TMP_COMPTES (CPT_CODE VARCHAR(13));;CREATE TABLE TMP_AUTRE (A INTEGER)";
  RecreerTableTemp("DB_TEMP", "TMP_COMPTES", requetes);
  EXPECT_TRUE(KELBdd::ExisteTable("DB_TEMP", "TMP_COMPTES"));
  EXPECT_TRUE(KELBdd::ExisteTable("DB_TEMP", "TMP_AUTRE"));
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_AUTRE");
  EXPECT_NO_THROW(RecreerTableTemp("DB_TEMP", "TMP_COMPTES", requetes));
  EXPECT_ANY_THROW(RecreerTableTemp("DB_TEMP", "TMP_COMPTES", requetes));  // TMP_AUTRE was not dropped
  EXPECT_ANY_THROW(RecreerTableTemp("DB_D_COMPTA", "COMPTE", ""));
  EXPECT_TRUE(KELBdd::ExisteTable("DB_D_COMPTA", "COMPTE"));
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_COMPTES");
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_AUTRE");
}

KEL_INSTANCIER_MAGASINS(EcrituresDossier);

}  // namespace
}  // namespace kel
