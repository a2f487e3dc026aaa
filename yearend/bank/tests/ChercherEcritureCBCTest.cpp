// The search of booked lines for the bank complement on a real dossier (exercise 2024, revision 31/12/2024, bank
// journal "BQ" of nature 3, "OD" of nature 5): the entries of the bank account, the lines found by the criteria, the
// ticks, the lines already copied, and the checks of the criteria.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/bank/ChercherEcritureCBC.h"
#include "yearend/bank/ComplementBanque.h"

namespace kel {
namespace {

Currency Mt(double M) { return Currency::DepuisDouble(M); }

class ChercherEcritureCBC : public TDossierOuvertMagasinTest {
protected:
  ChercherEcritureCBC() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    for (const auto& [jnl, nature] : {std::tuple{"OD", 5}, {"BQ", 3}, {"BQ2", 3}})
      Compta(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"Journal %s\", %d)", jnl, jnl, nature));
    for (const char* c : {"512000", "514000", "401000", "F0001", "627000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    CreerTableLignesTrouveesCBC();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // A booked entry of its lines (account, debit, credit); the code of its first line.
  static int32_t Ecriture(const char* Jnl, int A, int M, int J, std::vector<std::tuple<const char*, double, double>> Lignes) {
    static int32_t code = 2000, ligne = 2000;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"%s\", %d, %d, \"E\")", code, Jnl, A, M));
    const int32_t premiere = ligne + 1;
    int ordre = 0;
    for (const auto& [cpt, deb, cre] : Lignes)
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, "
                    "LE_DEB_ORG, LE_CRE_ORG) VALUES (%d, %d, %d, %d, \"%s\", \"Ligne %d\", \"P%d\", %s, %s, %s, %s)",
                    ++ligne, code, ordre++, J, cpt, ligne, code, KELValSQL::Double(deb), KELValSQL::Double(cre), KELValSQL::Double(deb),
                    KELValSQL::Double(cre)));
    return premiere;
  }
  static TCriteresCBC Criteres(const char* Journal = "BQ") {
    TCriteresCBC c;
    c.Journal = Journal;
    c.DateDebut = DateToStr(DateDebutRechercheCBC());
    c.DateFin = DateToStr(DateFinRechercheCBC());
    return c;
  }
  static std::vector<int32_t> Codes(const std::vector<TLigneTrouveeCBC>& L) {
    std::vector<int32_t> r;
    for (const TLigneTrouveeCBC& l : L) r.push_back(l.LeCode);
    return r;
  }
};

// The cheque of January: only its two lines are found (not the entries before the revision date, of a journal
// that is not of treasury, or without a line on the bank account), only the supplier's can be ticked, and once
// copied it is a used line, hidden when the used lines are not shown.
TEST_P(ChercherEcritureCBC, ChequeDeJanvier) {
  ASSERT_TRUE(Ouvert());
  const int32_t cheque = Ecriture("BQ", 2025, 1, 12, {{"512000", 0, 120}, {"F0001", 120, 0}});
  Ecriture("BQ", 2024, 12, 20, {{"512000", 0, 50}, {"F0001", 50, 0}});     // before the revision date
  Ecriture("OD", 2025, 1, 5, {{"512000", 0, 70}, {"627000", 70, 0}});      // not a treasury journal
  Ecriture("BQ", 2025, 1, 6, {{"514000", 0, 80}, {"627000", 80, 0}});      // another bank account
  EXPECT_EQ(JournauxTresorerieCBC().size(), 2u);
  EXPECT_EQ(JournauxTresorerieCBC()[0].Code, "BQ");
  const std::set<int32_t> ecritures = EcrituresDuCompteCBC("512000");
  ASSERT_EQ(ecritures.size(), 1u);
  EXPECT_EQ(ChercherLignesCBC(Criteres(), ecritures), 2);
  std::vector<TLigneTrouveeCBC> l = LignesTrouveesCBC(true, {});
  ASSERT_EQ(Codes(l), (std::vector<int32_t>{cheque, cheque + 1}));
  EXPECT_EQ(l[0].Compte, "512000");
  EXPECT_EQ(l[0].Ordre, 0);
  EXPECT_EQ(l[0].Cre, Mt(120));
  EXPECT_EQ(l[1].Journal, "BQ");
  EXPECT_EQ(l[1].Date, EncodeDate(2025, 1, 12));
  EXPECT_EQ(l[1].Deb, Mt(120));
  EXPECT_FALSE(l[1].Transfert);
  // The bank line cannot be ticked; the supplier's can, twice back to unticked.
  EXPECT_FALSE(InverserTransfertCBC(cheque));
  EXPECT_TRUE(InverserTransfertCBC(cheque + 1));
  EXPECT_TRUE(InverserTransfertCBC(cheque + 1));
  EXPECT_TRUE(LignesACopierCBC(true, {}).empty());
  EXPECT_TRUE(InverserTransfertCBC(cheque + 1));
  EXPECT_FALSE(InverserTransfertCBC(999999));
  EXPECT_EQ(LignesACopierCBC(true, {}), std::vector<int32_t>{cheque + 1});
  // Copied: a used line, seen only with the used lines shown.
  for (int32_t code : LignesACopierCBC(true, LignesUtiliseesCBC())) ASSERT_TRUE(ImporterLigneCBC("512000", code));
  const std::set<int32_t> utilisees = LignesUtiliseesCBC();
  EXPECT_EQ(utilisees, std::set<int32_t>{cheque + 1});
  EXPECT_EQ(Codes(LignesTrouveesCBC(false, utilisees)), std::vector<int32_t>{cheque});
  EXPECT_TRUE(LignesACopierCBC(false, utilisees).empty());
  EXPECT_EQ(LignesACopierCBC(true, utilisees), std::vector<int32_t>{cheque + 1});
  EXPECT_EQ(LignesRequete("SELECT CBC_CPT_BQUE, CBC_CPT_CONTREPARTIE, CBC_DEB, CBC_CRE FROM CBC_SAISIE", "DB_D_REVISION"),
            std::vector<std::string>{"512000|F0001|0|120"});
  // A second search starts from unticked lines again.
  EXPECT_EQ(ChercherLignesCBC(Criteres(), ecritures), 2);
  EXPECT_TRUE(LignesACopierCBC(true, {}).empty());
}

// Every journal of treasury, a range of accounts, of dates and of values; a typed quote stays a value.
TEST_P(ChercherEcritureCBC, Criteres) {
  ASSERT_TRUE(Ouvert());
  const int32_t a = Ecriture("BQ", 2025, 1, 12, {{"512000", 0, 120}, {"F0001", 120, 0}});
  const int32_t b = Ecriture("BQ2", 2025, 3, 2, {{"512000", 45.5, 0}, {"401000", 0, 45.5}});
  const std::set<int32_t> e = EcrituresDuCompteCBC("512000");
  struct TCas {
    const char* Nom;
    void (*Regler)(TCriteresCBC&);
    std::vector<int32_t> Attendu;
  };
  const std::vector<TCas> cas = {
      {"journal BQ2", [](TCriteresCBC& c) { c.Journal = "BQ2"; }, {b, b + 1}},
      {"tous", [](TCriteresCBC& c) { c.TousJournaux = true; c.Journal.clear(); }, {a, a + 1, b, b + 1}},
      {"comptes", [](TCriteresCBC& c) { c.TousJournaux = true; c.ParComptes = true; c.CompteDebut = "40"; c.CompteFin = "41"; }, {b + 1}},
      {"dates", [](TCriteresCBC& c) { c.TousJournaux = true; c.ParDate = true; c.DateDebut = "01/02/2025"; c.DateFin = "31/03/2025"; }, {b, b + 1}},
      {"valeurs", [](TCriteresCBC& c) { c.TousJournaux = true; c.ParValeur = true; c.Mini = Mt(40); c.Maxi = Mt(50); }, {b, b + 1}},
      {"valeurs non cochées", [](TCriteresCBC& c) { c.TousJournaux = true; c.Mini = Mt(40); c.Maxi = Mt(50); }, {a, a + 1, b, b + 1}},
      {"guillemet", [](TCriteresCBC& c) { c.Journal = "BQ\" OR \"1\" = \"1"; }, {}},
      {"apostrophe", [](TCriteresCBC& c) { c.TousJournaux = true; c.ParComptes = true; c.CompteDebut = "1' OR '1' = '1"; c.CompteFin = "1'"; }, {}},
  };
  for (const TCas& c : cas) {
    TCriteresCBC k = Criteres();
    c.Regler(k);
    EXPECT_EQ(ChercherLignesCBC(k, e), static_cast<int32_t>(c.Attendu.size())) << c.Nom;
    EXPECT_EQ(Codes(LignesTrouveesCBC(true, {})), c.Attendu) << c.Nom;
  }
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "JOURNAL"), 3);
}

TEST_P(ChercherEcritureCBC, VerificationDesCriteres) {
  ASSERT_TRUE(Ouvert());
  // The opening dates: the day after the revision date, and the last day of a period as long as the exercise
  // (366 days) after it.
  EXPECT_EQ(DateDebutRechercheCBC(), EncodeDate(2025, 1, 1));
  EXPECT_EQ(DateFinRechercheCBC(), EncodeDate(2026, 1, 1));
  struct TCas {
    const char *Journal, *Debut, *Fin;
    bool ParDate;
    double Mini, Maxi;
    const char* Message;
  };
  for (const TCas& c : {TCas{"", "01/01/2025", "31/12/2025", false, 0, 0, "Saisie du journal non valide !"},
                        TCas{"BQ", "31/12/2024", "31/12/2025", true, 0, 0, ""},
                        TCas{"BQ", "30/12/2024", "31/12/2025", true, 0, 0, "Les dates doivent êtres supérieures à la date de situation !"},
                        TCas{"BQ", "02/01/2025", "01/01/2025", true, 0, 0, "La date de début est supérieure à la date de fin !"},
                        TCas{"BQ", "32/01/2025", "31/12/2025", true, 0, 0, "Saisie de date non valide !"},
                        TCas{"BQ", "32/01/2025", "31/12/2025", false, 0, 0, ""},
                        TCas{"BQ", "", "", false, 10, 5, "La valeur maximum est inférieure à la valeur minimum !"}}) {
    TCriteresCBC k = Criteres(c.Journal);
    k.ParDate = c.ParDate;
    k.DateDebut = c.Debut;
    k.DateFin = c.Fin;
    k.Mini = Mt(c.Mini);
    k.Maxi = Mt(c.Maxi);
    EXPECT_EQ(VerifierCriteresCBC(k), c.Message) << c.Debut;
    if (*c.Message == '\0') continue;
    try {
      ChercherLignesCBC(k, {});
      ADD_FAILURE() << "la recherche devait être refusée : " << c.Message;
    } catch (const EGestion& x) {
      EXPECT_EQ(x.Message(), c.Message);
    }
  }
}

KEL_INSTANCIER_MAGASINS(ChercherEcritureCBC);

}  // namespace
}  // namespace kel
