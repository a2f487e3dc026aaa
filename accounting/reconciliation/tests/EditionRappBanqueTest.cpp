// The data of the reconciliation statement print on a real dossier, once per store: the lines not reconciled at
// the date by approach, the columns and the theoretical bank balance, the marks of an unfinished
// reconciliation, the empty report, and the integrated edition's statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/reconciliation/EditionRappBanque.h"
#include "accounting/reconciliation/tests/DossierRapprochementTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Posts a few entries, prepares the statement print from them and compares its lines, flattened to
// text, and its balance with figures worked out by hand. One TEditionRappBanque is prepared
// several times within a test, so the exact lists also prove that each Preparer replaces the lines
// of the one before. Changes made to the store by SQL show up only after the next Preparer.
class EditionRappBanque : public TDossierRapprochement {
protected:
  // Hides the inherited Lignes that takes a query, which is why the tests here call LignesRequete
  // with its alias instead.
  static std::vector<std::string> Lignes(const TEditionRappBanque& E) {
    std::vector<std::string> v;
    for (const TLigneEditionRapp& l : E.Lignes())
      v.push_back(l.TyLe + std::to_string(l.LeCode) + "|" + l.CodeAutre + "|" + l.LibAutre + "|" + CurrToStr(l.Debit) +
                  "|" + CurrToStr(l.Credit) + (l.CocheRapp ? "|R" : ""));
    return v;
  }
};

TEST_P(EditionRappBanque, LignesEtSoldeTheoriqueParApproche) {
  Ecriture(1, "BQ", Jour(10, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
  Ecriture(2, "BQ", Jour(11, 3), {{"411000", 0, 50}, {"512000", 50, 0}});
  Ecriture(3, "BQ", Jour(12, 3), {{"411000", 0, 30}, {"512000", 30, 0}});
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 3, 31) WHERE LE_CODE IN (21, 22)");
  // Reconciled only after 31 March, so entry 3 still counts as outstanding at that date.
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 4, 30) WHERE LE_CODE IN (31, 32)");
  // Journal approach: the payment not on the bank yet prints in the debit column, "Dépenses".
  TEditionRappBanque e;
  e.Preparer(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(1000));
  EXPECT_EQ(Lignes(e), (std::vector<std::string>{"E11|401000|Compte 401000|200|0", "E31|411000|Compte 411000|0|30"}));
  // On the counterpart lines a debit is money leaving the bank and a credit money coming in, hence
  // minus 200 and plus 30.
  EXPECT_EQ(e.SoldeTheorique(), E(1000 - 200 + 30));
  EXPECT_EQ(e.Lib(), "Journal BQ");
  EXPECT_EQ(e.LibelleApproche(), "Approche par journal");
  EXPECT_EQ(e.TitreDebit() + "/" + e.TitreCredit() + "/" + e.TitreCode(), "Dépenses/Recettes/N° Compte");
  EXPECT_EQ(LignesRequete("SELECT TY_LE, LE_CODE, LE_DEBIT FROM TMP_RAPP1 ORDER BY LE_DATE", "DB_TEMP"),
            (std::vector<std::string>{"E|11|200", "E|31|0"}));

  // Account approach: the same payment on the account, a credit, under "Dépenses".
  e.Preparer(TApprocheRapp::Compte, "512000", Jour(31, 3), E(1000));
  EXPECT_EQ(Lignes(e), (std::vector<std::string>{"E12|BQ|Journal BQ|0|200", "E32|BQ|Journal BQ|30|0"}));
  // The signs turn round with the side read: here the credit of 200 is subtracted and the debit of
  // 30 added, giving 830 again.
  EXPECT_EQ(e.SoldeTheorique(), E(1000 - 200 + 30));
  EXPECT_EQ(e.TitreCredit() + "/" + e.TitreLibelle(), "Dépenses/Libellé Journal");
  // Mixed: the bank journal's counterpart lines, sides exchanged.
  e.Preparer(TApprocheRapp::Mixte, "512000", Jour(31, 3), E(1000));
  EXPECT_EQ(Lignes(e), (std::vector<std::string>{"E11|BQ|Journal BQ|0|200", "E31|BQ|Journal BQ|30|0"}));
  EXPECT_EQ(e.SoldeTheorique(), E(830));

  EXPECT_THROW(e.Preparer(TApprocheRapp::Compte, "999999", Jour(31, 3), E(0)), EGestion);
  // The journal approach needs the account held in JNL_CF0, so a journal without one is refused.
  // The message is checked too, hence the try block, where ADD_FAILURE catches a call that does
  // not throw.
  Sql("UPDATE JOURNAL SET JNL_CF0 = '' WHERE JNL_CODE = 'BQ'");
  try {
    e.Preparer(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(0));
    ADD_FAILURE();
  } catch (const EGestion& x) {
    EXPECT_STREQ(x.what(), "Aucun compte fréquent pour ce journal !");
  }
}

TEST_P(EditionRappBanque, MarquesEtReleveVide) {
  TEditionRappBanque e;
  // With nothing outstanding the print still gets one blank line of type A, and the theoretical
  // balance is the statement balance unchanged.
  e.Preparer(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(-250));
  EXPECT_EQ(Lignes(e), std::vector<std::string>{"A1|||0|0"});
  EXPECT_EQ(e.SoldeTheorique(), E(-250));
  std::string d, c;
  // A negative balance goes unsigned into the credit column, the other column staying blank; zero
  // is printed on the debit side.
  ColonnesSoldeRapp(E(-250), d, c);
  EXPECT_EQ(d, "");
  EXPECT_EQ(c, "250,00");
  ColonnesSoldeRapp(Currency(), d, c);
  EXPECT_EQ(d, KELFormater::Nombre(Currency(), ktcMonnetaire));
  EXPECT_EQ(c, "");

  Ecriture(1, "BQ", Jour(10, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
  Ecriture(2, "BQ", Jour(11, 3), {{"411000", 0, 50}, {"512000", 50, 0}});
  // A non-zero RBQ_CODE with LE_RAPP still at zero is a line ticked but not validated: it stays
  // outstanding, and gets its R mark only once an unfinished statement exists for BQ at that date.
  Sql("UPDATE LIGNE_ECRITURE SET RBQ_CODE = 4 WHERE LE_CODE = 11");
  e.Preparer(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(0));
  EXPECT_FALSE(e.RappEnCours());
  EXPECT_EQ(Lignes(e)[0], "E11|401000|Compte 401000|200|0");
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', DATESERIAL(2024, 3, 31), 0, "
      "TRUE)");
  e.Preparer(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(0));
  EXPECT_TRUE(e.RappEnCours());
  EXPECT_EQ(Lignes(e), (std::vector<std::string>{"E11|401000|Compte 401000|200|0|R", "E21|411000|Compte 411000|0|50"}));
}

TEST_P(EditionRappBanque, ReleveDeLEditionIntegree) {
  std::string code;
  TDateTime date = 0;
  Currency solde;
  EXPECT_FALSE(ReleveEditionIntegreeRapp(TApprocheRapp::Journal, code, date, solde));
  // The journal is found through the dossier's bank: DOSSIER.BQE_CODE leads to BANQUE, whose
  // JNL_CODE is BQ. Both rows are needed.
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, JNL_CODE) VALUES (7, '1', 'D1', 'BQ')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 7 WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  // No statement up to the revision date: nothing.
  EXPECT_FALSE(ReleveEditionIntegreeRapp(TApprocheRapp::Journal, code, date, solde));
  // Dates are set relative to the revision date. Of the three statements, the latest one not after
  // it is expected: 450 at minus 10 days, although unfinished, and not 999 at plus 5.
  Sql(Format("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', %s, 300, FALSE)",
             KELValSQLJet::Instance().LaDate(DateRevision() - 40)));
  Sql(Format("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', %s, 450, TRUE)",
             KELValSQLJet::Instance().LaDate(DateRevision() - 10)));
  Sql(Format("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', %s, 999, FALSE)",
             KELValSQLJet::Instance().LaDate(DateRevision() + 5)));
  ASSERT_TRUE(ReleveEditionIntegreeRapp(TApprocheRapp::Journal, code, date, solde));
  EXPECT_EQ(code, "BQ");
  EXPECT_EQ(date, DateRevision() - 10);
  EXPECT_EQ(solde, E(450));
  // In the account approach the code is the journal's account, which has no statement.
  EXPECT_FALSE(ReleveEditionIntegreeRapp(TApprocheRapp::Compte, code, date, solde));
  // The code is filled in even though the call returned false, so the return value alone tells
  // whether a statement was found.
  EXPECT_EQ(code, "512000");
}

// TEST_P only defines the test bodies; they need this instantiation to run.
KEL_INSTANCIER_MAGASINS(EditionRappBanque);

}  // namespace
}  // namespace kel
