// The deductions window's rules: the N+1 refusal, the DEP tab by the exercise's dates and the caption as tables;
// then on a real dossier (Jet files and SQLite engine) the shares' lines without those of deleted assets, the
// cycle note left once, the DPI stock values of N without a number, and "Créer extra-cpt..." without DEP codes
// for an exercise that cannot have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELDateHeure.h"
#include "yearend/deductions/assistant/ExtraComptableDPIDPA.h"
#include "yearend/deductions/assistant/FormeDPIDPA.h"
#include "yearend/deductions/assistant/StocksDPI.h"

namespace kel {
namespace {

// Plain functions of dates and flags, so this test opens no dossier and runs once, outside the
// stores' parameterisation below.
TEST(FormeDPIDPA, RefusOngletDEPEtTitre) {
  const TDateTime fin = EncodeDate(2024, 12, 31);
  // Only a date after the exercise's end is refused: 31/03/2025 against 31/12/2024. The end date
  // itself and a zero date both give an empty string, meaning no refusal.
  EXPECT_EQ(RefusRevisionDPIDPA(fin, EncodeDate(2025, 3, 31)),
            "DAZ non disponible en révision N+1.\r\nLa gestion de l'DAZ demande la clôture de l'exercice.");
  EXPECT_EQ(RefusRevisionDPIDPA(fin, fin), "");
  EXPECT_EQ(RefusRevisionDPIDPA(fin, 0), "");
  // The first two rows both start in 2018, yet only the one ending on 30/06/2019 shows the tab, so
  // the start date alone cannot decide. The 2026 row separates the two flags: tab shown,
  // generation closed.
  const struct {
    TDateTime Debut, Fin;
    bool Visible, Generation;
  } cas[] = {
      {EncodeDate(2018, 1, 1), EncodeDate(2018, 12, 31), false, false},
      {EncodeDate(2018, 7, 1), EncodeDate(2019, 6, 30), true, true},
      {EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31), true, true},
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), true, false},
  };
  for (const auto& c : cas) {
    const TOngletDEP o = OngletDEP(c.Debut, c.Fin);
    EXPECT_EQ(o.Visible, c.Visible) << c.Fin;
    EXPECT_EQ(o.Generation, c.Generation) << c.Fin;
    // A blocking text is expected exactly when the tab is shown without generation. The 2018 row
    // has no generation either, but its tab is hidden, so its text must be empty.
    EXPECT_EQ(o.Blocage.empty(), c.Generation || !c.Visible) << c.Fin;
  }
  EXPECT_EQ(OngletDEP(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)).Blocage,
            "L'exercice en cours qui débute au 01/01/2026 ne peut pas bénéficier de la Déduction pour  Epargne de Précaution.\r\n"
            "Le résultat fiscal ne sera pas impacté");
  EXPECT_EQ(TitreDPIDPA(EncodeDate(2024, 9, 30)), "Déduction pour épargne/suivi DPI au 30/09/2024");
}

class TFormeDPIDPATest : public TDossierOuvertMagasinTest {
protected:
  TFormeDPIDPATest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  // Done in the destructor so that it also runs when an ASSERT leaves the test body early;
  // otherwise the cycle set through DefinirCyclesORI could reach the next test.
  ~TFormeDPIDPATest() override { ReinitialiserTableORI(); }
  static void Sql(const std::string& Requete, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias) { return LignesRequete(Requete, Alias); }
  static void Preparer() {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)", "DB_D_COMPTA");
    // The journal was inserted by direct SQL, not through the table object, which is therefore
    // refreshed before code under test looks up "OD".
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  // Slot 0 is the current exercise and slot i is N-i, up to N-4. Ouvrir relies on this order: with
  // exercise 2024, slot 1 is 2023.
  static TPeriodes PeriodesDossier() {
    TPeriodes p{};
    p[0] = TPeriode{DebutExercice(), FinExercice()};
    for (int32_t i = 1; i < 5; ++i) p[static_cast<size_t>(i)] = TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)};
    return p;
  }
};

TEST_P(TFormeDPIDPATest, PartsSocialesEtNoteDuCycle) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI) VALUES (\"P1\", \"Parts coop\", 1500, 1, \"26100000\")", "DB_D_IMMO");
  // "GONE" has no row in IMMOBILISATIONS. It is inserted before P1, so the line number 1 expected
  // below also shows that a skipped share uses up no number.
  Sql("INSERT INTO DPI_PARTS_SOC (IM_NUM, DPS_MONTANT) VALUES (\"GONE\", 100)", "DB_D_REVISION");
  Sql("INSERT INTO DPI_PARTS_SOC (IM_NUM, DPS_MONTANT) VALUES (\"P1\", NULL)", "DB_D_REVISION");
  const std::vector<TLignePartSocialeDPI> lignes = LignesPartsSocialesDPI();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].ImNum, "P1");
  // The share's own amount is NULL, so the line takes the asset's value, 1500.
  EXPECT_EQ(lignes[0].Montant, Currency::DepuisEntier(1500));
  EXPECT_EQ(lignes[0].IndiceLigne, 1);
  EXPECT_EQ(QuestionSuppressionPartSociale(lignes[0]), "Etes-vous sûr de vouloir supprimer l’immobilisation P1 Parts coop ?");
  // The note of the assistant's cycle, once; nothing without DPI stocks.
  DefinirCyclesORI(static_cast<int32_t>(coDPIDPA), "Q");
  // Starts from an empty table, so that a note already in the dossier can neither block the first
  // insertion nor add a row to the final check.
  Sql("DELETE FROM NOTES_CYCLE", "DB_D_COMPTA");
  EXPECT_FALSE(AjouterNoteCycleDPIDPA(false));
  EXPECT_TRUE(AjouterNoteCycleDPIDPA(true));
  EXPECT_FALSE(AjouterNoteCycleDPIDPA(true));
  EXPECT_EQ(Lignes("SELECT CYC_CODE, NOTE_CYCLE_N FROM NOTES_CYCLE", "DB_D_COMPTA"),
            std::vector<std::string>{"Q|Le dossier comporte une DPI/DPA"});
}

TEST_P(TFormeDPIDPATest, ValeursDesStocksEtCreationSansDEP) {
  ASSERT_TRUE(Ouvert());
  Preparer();
  TSuiviDPIStock stocks;
  // Must precede the updates: the opening makes the DPI_STOCK rows, and an UPDATE on a missing
  // index would silently change nothing.
  stocks.Ouvrir(PeriodesDossier());
  Sql("UPDATE DPI_STOCK SET DS_MT_STK_DEB = 100, DS_MT_STK_FIN = 400, DS_MT_DEDUC = 50 WHERE DS_INDICE_EXERCICE = 0", "DB_D_REVISION");
  Sql("UPDATE DPI_STOCK SET DS_PART_DPI_STOCK = 500 WHERE DS_INDICE_EXERCICE = 1", "DB_D_REVISION");
  // The 200 taken from N-1 fits both limits: N's variation of 400 - 100 = 300 and the N-1 DPI of
  // 500. A refusal would leave DPI_MT_1 without its amount, hence the ASSERT.
  ASSERT_EQ(stocks.ModifierMontantAffecte(0, 1, "200"), "");
  TGenererEcritureAssistantTransactionel gen;
  gen.SetCodeORI(coDPIDPA);
  gen.CreerTableTemporaire();
  EXPECT_TRUE(GenererExtraComptableDPIStock(gen, stocks, Currency(), false, false));
  std::vector<std::string> n = Lignes("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN (\"DPI_AN\", "
                                            "\"DPI_SDN\", \"DPI_SFN\", \"DPI_MTN\", \"DPI_AN_1\", \"DPI_MT_1\", \"DPI_MTN1\") ORDER BY EC_CODE",
                                            "DB_D_COMPTA");
  // Sorted again on the joined text, so the order no longer depends on an engine's collation. Byte
  // order puts "_" before "|", which is why DPI_AN_1 comes ahead of DPI_AN.
  std::sort(n.begin(), n.end());
  // N's codes without a number; N-1's DPI amount from its allocation lines.
  EXPECT_EQ(n, (std::vector<std::string>{"DPI_AN_1|2023|2023", "DPI_AN|2024|2024", "DPI_MTN1||500", "DPI_MTN||50", "DPI_MT_1||200",
                                         "DPI_SDN||100", "DPI_SFN||400"}));
  // "Créer extra-cpt..." for an exercise without DEP: the two DEP values of a regime other than "RN" ("SDPI",
  // "S39DEP") fewer pending than with them.
  const std::string regime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  // Each call has its own generator and temporary table, so the counts do not add up; the stocks
  // are shared, which leaves the DEP flag as the only difference.
  const auto enAttente = [&stocks](bool DEP) {
    TGenererEcritureAssistantTransactionel g;
    g.SetCodeORI(coDPIDPA);
    g.CreerTableTemporaire();
    EXPECT_TRUE(CreerExtraComptableDPIDPA(g, DEP, Currency::DepuisEntier(5000), stocks, Currency(), false, nullptr, 2024));
    return g.NombreExtraComptable();
  };
  const int32_t sans = enAttente(false);
  // Comparing with the first count keeps the test independent of how many stock values are
  // pending.
  EXPECT_EQ(enAttente(true), sans + 2);
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = regime;
}

KEL_INSTANCIER_MAGASINS(TFormeDPIDPATest);

}  // namespace
}  // namespace kel
