// What the entry engine reads of the open dossier, on a real dossier opened as the batch run opens it:
// journals and account labels as stored, the supervised-entry setting with its firm fallback, the last
// validation date, and the dated exchange rates of the commons with the conversions built on them.
#include <gtest/gtest.h>

#include <string>

#include "dossier/context/ContexteEcritures.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/ValeursTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

using namespace kel;

namespace {

using valeurs_test::C;

// Fixture for the tests that need an open dossier. It adds two helpers for the dated rates, which
// live in the commons base and not in the dossier's own.
class ContexteEcritures : public TDossierOuvertTest {
protected:
  // Inserts one dated rate row holding both factors, Multiplie and Divise. The date is split and
  // passed through DATESERIAL so that it doesn't depend on a date format, and KELValSQL::Double
  // writes the numbers as SQL text.
  static void Taux(const std::string& Code, TDateTime Date, double Multiplie, double Divise) {
    int a, m, j;
    DecodeDate(Date, a, m, j);
    Sql(Format("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) "
               "VALUES (\"%s\", DATESERIAL(%d, %d, %d), %s, %s)",
               Code.c_str(), a, m, j, KELValSQL::Double(Multiplie).c_str(), KELValSQL::Double(Divise).c_str()),
        "DB_C_COMMUN");
  }
  // Call after the last Taux and before the first read, since the rows are inserted by SQL and not
  // through this table.
  static void RafraichirTaux() { Rafraichir(DataModuleBDDCommun().TablePARITES_JOUR()); }
};

TEST_F(ContexteEcritures, JournauxLusParCleEtAbsents) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE) VALUES (\"AC\", \"Achats\", \"A\", 1)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE) VALUES (\"OD\", \"Opérations\", \"O\", 5)");
  Rafraichir(Compta().TableJOURNAL());
  // OD is asked for before AC, the reverse of the insertion order, so the answer has to follow the
  // key and not the table's position.
  EXPECT_EQ(NatureJournal("OD"), 5);
  EXPECT_EQ(NatureJournal("AC"), 1);
  EXPECT_EQ(TypeJournal("AC"), "A");
  EXPECT_EQ(LibelleJournal("OD"), "Opérations");
  // An unknown journal raises nothing: its nature is -1, its type and label are empty.
  EXPECT_EQ(NatureJournal("XX"), -1);
  EXPECT_EQ(TypeJournal("XX"), "");
  EXPECT_EQ(LibelleJournal("XX"), "");
}

TEST_F(ContexteEcritures, LibelleCompteDesComptesEtCollectifsAvecSaLangue) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_LIB1, CPT_LIB2, CPT_COL) "
      "VALUES (\"601000\", \"Achats\", \"Purchases\", \"\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"411\", \"Clients\", TRUE)");
  // The doubled quote inside the SQL literal stores the code C"X. The lookup below passes the
  // plain code, so LibelleCompte must cope with a quote in its key.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"C\"\"X\", \"Guillemet\", FALSE)");
  EXPECT_EQ(LibelleCompte("601000"), "Achats");
  EXPECT_EQ(LibelleCompte("601000", 1), "Purchases");
  EXPECT_EQ(LibelleCompte("601000", 2), "Achats");  // an empty translation falls back on the label
  EXPECT_EQ(LibelleCompte("601000", 7), "Achats");  // a language without a column too
  EXPECT_EQ(LibelleCompte("411"), "Clients");
  EXPECT_EQ(LibelleCompte("C\"X"), "Guillemet");
  EXPECT_EQ(LibelleCompte("999"), "");
}

// Needs no dossier, as the class depends on the code alone. The separate suite name is required:
// GoogleTest refuses TEST and TEST_F under one name.
TEST(ContexteEcrituresClasses, ParRacine) {
  struct Cas {
    const char* Compte;
    bool Bilan, Charge, Produit, TVA;
  };
  // The flags are not exclusive: 445660 is both Bilan and TVA, while 444 shares its first two
  // digits and is Bilan only. 801, a code starting with a letter and an empty code belong to no
  // class.
  for (const Cas& c : {Cas{"101000", true, false, false, false}, Cas{"512", true, false, false, false},
                       Cas{"445660", true, false, false, true}, Cas{"444", true, false, false, false},
                       Cas{"607", false, true, false, false}, Cas{"706", false, false, true, false},
                       Cas{"801", false, false, false, false}, Cas{"C001", false, false, false, false},
                       Cas{"", false, false, false, false}}) {
    EXPECT_EQ(EstCompteBilan(c.Compte), c.Bilan) << c.Compte;
    EXPECT_EQ(EstCompteCharge(c.Compte), c.Charge) << c.Compte;
    EXPECT_EQ(EstCompteProduit(c.Compte), c.Produit) << c.Compte;
    EXPECT_EQ(EstCompteTVA(c.Compte), c.TVA) << c.Compte;
  }
}

TEST_F(ContexteEcritures, SaisieSuperviseeDuDossierOuDuCabinet) {
  EXPECT_FALSE(SaisieSuperviseeActive());  // nothing set
  Parametre("PAR_SAISIE_SUPERV", "O");
  EXPECT_TRUE(SaisieSuperviseeActive());
  // The firm says O while the dossier says N: the dossier's own answer wins.
  ParametreCabinet("CAB_SAISIE_SUPERV", "O");
  Parametre("PAR_SAISIE_SUPERV", "N");
  EXPECT_FALSE(SaisieSuperviseeActive());
  // C hands the decision to the firm, so the result follows CAB_SAISIE_SUPERV: true with O, then
  // false once only that setting changes to N.
  Parametre("PAR_SAISIE_SUPERV", "C");
  EXPECT_TRUE(SaisieSuperviseeActive());
  ParametreCabinet("CAB_SAISIE_SUPERV", "N");
  EXPECT_FALSE(SaisieSuperviseeActive());
}

TEST_F(ContexteEcritures, DerniereDateValidation) {
  // Zero stands for "no validation date", both with no entry and with entries whose ECR_DATE_VAL
  // is null.
  EXPECT_EQ(DerniereDateValidation(), 0);
  Sql("INSERT INTO ECRITURE (JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (\"OD\", 2024, 3)");
  EXPECT_EQ(DerniereDateValidation(), 0);  // entries never validated
  Sql("INSERT INTO ECRITURE (JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_DATE_VAL) VALUES (\"OD\", 2024, 3, DATESERIAL(2024, 4, 30))");
  Sql("INSERT INTO ECRITURE (JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_DATE_VAL) VALUES (\"OD\", 2024, 5, DATESERIAL(2024, 6, 2))");
  EXPECT_EQ(DerniereDateValidation(), EncodeDate(2024, 6, 2));
}

TEST_F(ContexteEcritures, TauxPariteALaDateOuAvant) {
  Taux("D", EncodeDate(2024, 1, 10), 1.10, 0.90);
  Taux("D", EncodeDate(2024, 2, 10), 1.20, 0.80);
  Taux("U", EncodeDate(2024, 1, 1), 2.0, 0.5);
  RafraichirTaux();
  EXPECT_DOUBLE_EQ(TauxParite("D", false, EncodeDate(2024, 2, 1)), 1.10);   // between: the earlier rate
  EXPECT_DOUBLE_EQ(TauxParite("D", false, EncodeDate(2024, 2, 10)), 1.20);  // on the day
  EXPECT_DOUBLE_EQ(TauxParite("D", false, EncodeDate(2025, 1, 1)), 1.20);   // after: the last rate
  EXPECT_DOUBLE_EQ(TauxParite("D", false, EncodeDate(2023, 1, 1)), 1.10);   // before every rate: the first
  EXPECT_DOUBLE_EQ(TauxParite("D", true, EncodeDate(2024, 2, 1)), 0);       // exact, no row that day
  // Half a day added means noon: the time part must not stop an exact match on the day.
  EXPECT_DOUBLE_EQ(TauxParite("D", true, EncodeDate(2024, 2, 10) + 0.5), 1.20);
  EXPECT_DOUBLE_EQ(TauxParite("U", true, EncodeDate(2024, 9, 9)), 2.0);     // a single rate, whatever its day
  EXPECT_DOUBLE_EQ(TauxParite("Y", false, EncodeDate(2024, 2, 1)), 0);      // no rate at all
  // The setting switches the column read, not the choice of row: 1 February still finds the 10
  // January row, now giving 0.90 instead of 1.10.
  Parametre("PAR_MULTI_DEVISE_DIV", true);
  EXPECT_DOUBLE_EQ(TauxParite("D", false, EncodeDate(2024, 2, 1)), 0.90);
}

TEST_F(ContexteEcritures, ConvertirDevise) {
  // 1.5 and 4.0 are deliberately not inverses, so each result shows which factor was used: 10 ×
  // 1.5 = 15, but 10 / 4 = 2.5.
  Taux("D", EncodeDate(2024, 1, 10), 1.5, 4.0);
  RafraichirTaux();
  const TDateTime jour = EncodeDate(2024, 3, 1);
  EXPECT_EQ(ConvertirDevise('E', 'D', 0, Currency(), jour), Currency());
  EXPECT_EQ(ConvertirDevise('E', 'E', 3, C(12.345), jour), C(12.345));  // same currency: not even rounded
  // No rate for F is inserted by this test; 6.55957 F comes back as exactly 1 E.
  EXPECT_EQ(ConvertirDevise('E', 'F', 0, C(6.55957), jour), C(1));
  // A non-zero third argument replaces the stored rate: 10.005 × 2 = 20.01, so the amount is not
  // rounded before multiplying.
  EXPECT_EQ(ConvertirDevise('E', 'D', 2, C(10.005), jour), C(20.01));   // the line's rate
  EXPECT_EQ(ConvertirDevise('E', 'D', 0, C(10), jour), C(15));          // the day's parity
  Parametre("PAR_MULTI_DEVISE_DIV", true);
  EXPECT_EQ(ConvertirDevise('E', 'D', 0, C(10), jour), C(2.5));
  // The line's rate becomes a divisor too: 10 / 3 is rounded to 3.33.
  EXPECT_EQ(ConvertirDevise('E', 'D', 3, C(10), jour), C(3.33));
  // A currency without a rate must throw rather than convert to zero, although TauxParite itself
  // returns 0. The catch allows the message to be compared, and ADD_FAILURE covers the case where
  // nothing is thrown.
  try {
    ConvertirDevise('E', 'Y', 0, C(10), jour);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Monnaie \"Y\" non gérée !");
  }
}

}  // namespace
