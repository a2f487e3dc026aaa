// The history-entry generator on a real dossier: headers, lines and analytic splits written at once into the
// history tables without any control, pivot amounts of a foreign-currency entry, and the side records queued
// on the history columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/engine/GenererEcritureHisto.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// Drives the direct history generator on a dossier and reads the tables back with SQL, so each
// expectation is about stored rows rather than objects in memory. The tests follow one order of
// calls: open an entry, add lines, then attach splits or side records to the codes the generator
// hands out. Lines and splits can be queried straight after the call that adds them, while side
// records wait for their own validation calls. Several queries have no filter and rely on the
// history tables being empty when a test starts.
class TGenererHisto : public TDossierGenerateur {
protected:
  // Only the day, account, amounts and rate vary; the fixed arguments reappear in the expected
  // rows, such as 31/05/2020 in HLE_RAPP and 01/06/2020 in HLE_DATE_LET. Changing one here means
  // changing those strings too.
  static TErreurEcriture LigneHisto(TGenererEcritureHisto& G, uint8_t Jour, const std::string& Compte, double Debit,
                                    double Credit, double Taux = 1.0) {
    return G.AjouterLigne(Jour, "P", "F", "Lib", "AB", true, EncodeDate(2020, 5, 31), 0, Euros(Debit), Euros(Credit),
                          Compte, 3, 0, 0, 0, 'C', "T20", Currency(), "", "", "G", Taux, EncodeDate(2020, 5, 2), "N",
                          false, "L1", "L2", Currency(), "", EncodeDate(2020, 6, 1), "", -1);
  }
};

TEST_F(TGenererHisto, EntetesEtLignesEcritesSansControle) {
  TGenererEcritureHisto g;
  // Stays off across both entries, including the release of the tables between them, and is turned
  // back on before the first query.
  g.SetEnableIndexesTableHLE(false);
  // An unknown journal and account, a date long before the exercise: no control.
  ASSERT_EQ(g.InitEcriture(2020, 5, 'E', "ZZ", true, "R1", "GED", TStatutEcriture::tseImport, 2, 0), eeOk);
  // Kept now because GetEcriture moves on to the second entry at the next InitEcriture, and the
  // line query below needs the first code.
  const int32_t premier = g.GetEcriture().ECR_CODE;
  // The half cent is rounded up when the line is written: 100.005 is stored as 100,01.
  ASSERT_EQ(LigneHisto(g, 12, "999999", 100.005, 0), eeOk);
  ASSERT_EQ(LigneHisto(g, 12, "F001", 0, 30), eeOk);
  // Built from the rounded amounts of both lines: 100.01 - 30 = 70.01.
  EXPECT_EQ(g.GetSolde(), Euros(70.01));
  EXPECT_EQ(g.Valider(false), eeOk);  // unbalanced, still accepted
  // Unlike GetSolde, this covers just the last line written, debit minus credit: 0 - 30 = -30, not
  // 70.01.
  EXPECT_EQ(g.ObtenirSoldePivot(), Euros(-30));
  // The tables let go, no line is the last one written any more.
  g.LibererTables();
  EXPECT_EQ(g.ObtenirSoldePivot(), Currency());

  ASSERT_EQ(g.InitEcriture(2020, 6, 'E', "OD", false, "R2", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  EXPECT_GT(g.GetEcriture().ECR_CODE, premier);
  EXPECT_EQ(g.GetSolde(), Currency());
  ASSERT_EQ(LigneHisto(g, 3, "607000", 10, 0), eeOk);
  g.SetEnableIndexesTableHLE(true);

  // Sorting on HE_CODE gives the order of creation, since the second code is checked above to be
  // greater than the first.
  EXPECT_EQ(Lignes("SELECT HE_ANNEE, HE_MOIS, HE_MON, JNL_CODE, HE_REF, HE_GED, HE_STATUT, HE_TYPE_FACT FROM "
                   "HISTO_ECRITURE ORDER BY HE_CODE"),
            (std::vector<std::string>{"2020|5|E|ZZ|R1|GED|1|2", "2020|6|E|OD|R2||0|0"}));
  // The unused side of a line is stored as 0, not left empty.
  EXPECT_EQ(Lignes(Format("SELECT HLE_ORDRE, HLE_JOUR, CPT_CODE, HLE_DEB_ORG, HLE_CRE_ORG, HLE_DEB_PIV, HLE_CRE_PIV, "
                          "HLE_TAUX, HLE_LET, HLE_LETP1, HLE_RAPP, HLE_PIECE, HLE_FACTURE, HLE_CHAMP_LIBRE1, "
                          "HLE_DATE_LET FROM HISTO_LIGNE_ECRITURE WHERE HE_CODE = %d ORDER BY HLE_ORDRE",
                          premier)),
            (std::vector<std::string>{"0|12|999999|100,01|0|100,01|0|1|AB|True|31/05/2020|P|F|L1|01/06/2020",
                                      "1|12|F001|0|30|0|30|1|AB|True|31/05/2020|P|F|L1|01/06/2020"}));
  // The second entry's first line starts the order again.
  EXPECT_EQ(Lignes(Format("SELECT HLE_ORDRE FROM HISTO_LIGNE_ECRITURE WHERE HE_CODE = %d", g.GetEcriture().ECR_CODE)),
            std::vector<std::string>{"0"});
  // No balance, no entry of the current exercises.
  EXPECT_EQ(CompterLignes("SELECT CPT_CODE FROM BALANCE WHERE CPT_CODE = \"999999\""), 0);
  EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE"), 0);
}

TEST_F(TGenererHisto, MontantsPivotDUneEcritureEnDevise) {
  TGenererEcritureHisto g;
  // With 'D' the line's rate applies, so a debit of 100 at 1.10 gives a pivot of 110.
  ASSERT_EQ(g.InitEcriture(2020, 5, 'D', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(LigneHisto(g, 12, "607000", 100, 0, 1.10), eeOk);
  EXPECT_EQ(Lignes("SELECT HLE_DEB_ORG, HLE_DEB_PIV, HLE_TAUX FROM HISTO_LIGNE_ECRITURE"),
            std::vector<std::string>{"100|110|1,1"});
  // The split of that line is converted at the line's rate too.
  g.AjouterAnalytique(0, "S1", "S2", "", "", Euros(40), Currency(), false, Euros(2), Currency());
  // Code 0 attached the split to the line just written, hence the GetDerHleCode expected here; its
  // pivot is 40 x 1.10 = 44.
  EXPECT_EQ(Lignes("SELECT HANA_N1, HANA_N2, HANA_DEB_ORG, HANA_DEB_PIV, HANA_QTE, HLE_CODE FROM HISTO_ANALYTIQUE"),
            std::vector<std::string>{Format("S1|S2|40|44|2|%d", g.GetDerHleCode())});
}

TEST_F(TGenererHisto, AnalytiqueSurUneLigneDonneeOuLaDerniere) {
  TGenererEcritureHisto g;
  ASSERT_EQ(g.InitEcriture(2020, 5, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(LigneHisto(g, 1, "607000", 100, 0), eeOk);
  // Must be read before the next line is added, which replaces the last code.
  const int32_t premiere = g.GetDerHleCode();
  ASSERT_EQ(LigneHisto(g, 1, "706000", 0, 100), eeOk);
  const int32_t derniere = g.GetDerHleCode();
  // An explicit code reaches an earlier line even though another has been written since; the 0 in
  // the next call picks the last one.
  g.AjouterAnalytique(premiere, "A", "", "", "", Euros(100), Currency(), false, Currency(), Currency());
  g.AjouterAnalytique(0, "B", "", "", "", Currency(), Euros(100), false, Currency(), Currency());
  // A split leaves its unused side empty, where a line stores 0: A has no credit columns and B no
  // debit.
  EXPECT_EQ(Lignes("SELECT HLE_CODE, HANA_N1, HANA_DEB_ORG, HANA_CRE_ORG, HANA_CRE_PIV FROM HISTO_ANALYTIQUE ORDER BY "
                   "HANA_N1"),
            (std::vector<std::string>{Format("%d|A|100||", premiere), Format("%d|B||100|100", derniere)}));
  EXPECT_EQ(MessageEGestion([&] {
              g.AjouterAnalytique(derniere + 50, "C", "", "", "", Euros(1), Currency(), false, Currency(), Currency());
            }),
            Format("Ligne d'écriture \"%d\" non trouvée !", derniere + 50));
  // Due dates and approvals are not kept.
  g.AjouterEcheance(0, EncodeDate(2020, 6, 1), Euros(100), 0, 0, 0, 'R', false);
  g.AjouterBAPLigneEcriture(0, EncodeDate(2020, 6, 1), "V", false);
  EXPECT_EQ(CompterLignes("SELECT ECH_CODE FROM ECHEANCE"), 0);
  EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM BAP_BAE"), 0);
}

TEST_F(TGenererHisto, AnnexesSurLesColonnesHistoriques) {
  TGenererEcritureHisto g;
  ASSERT_EQ(g.InitEcriture(2020, 5, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const int32_t he = g.GetEcriture().ECR_CODE;
  ASSERT_EQ(LigneHisto(g, 1, "607000", 100, 0), eeOk);
  const int32_t hle = g.GetDerHleCode();
  // The embedded double quote must come back unchanged from the column.
  g.AjouterUrlEcriture("u\"1", he, false);
  g.AjouterUrlLigneEcriture("u2", hle, false);
  g.AjouterNoteEcriture("n1", he);
  g.AjouterNoteLigneEcriture("n2", hle);
  g.AjouterGEDEcriture("g1", he, false);
  g.AjouterGEDLigneEcriture("g2", hle, false);
  // After the number 5 come three year, month, day triples, which land in HE_DATE_VAL, HE_DATE_SAI
  // and HE_DATE_ORG in that order.
  g.AjouterInfosEcriture(he, 5, 2020, 6, 30, 2020, 5, 31, 2024, 1, 2, "V", "S", "C");
  // These four calls write the queued addresses, notes, document links and entry details, so they
  // have to come before the queries.
  g.ValiderUrls();
  g.ValiderNotes();
  g.ValiderLiensGED();
  g.ValiderInfosEcriture();
  EXPECT_EQ(Lignes(Format("SELECT HE_URL, HE_NOTE, HE_GED, HE_NUM_FEC, HE_COL_VAL, HE_COL_SAI, HE_COL_ORG, "
                          "HE_DATE_VAL, HE_DATE_SAI, HE_DATE_ORG FROM HISTO_ECRITURE WHERE HE_CODE = %d",
                          he)),
            std::vector<std::string>{"u\"1|n1|g1|5|V|S|C|30/06/2020|31/05/2020|02/01/2024"});
  EXPECT_EQ(Lignes(Format("SELECT HLE_URL, HLE_NOTE, HLE_GED FROM HISTO_LIGNE_ECRITURE WHERE HLE_CODE = %d", hle)),
            std::vector<std::string>{"u2|n2|g2"});
}

}  // namespace
}  // namespace kel
