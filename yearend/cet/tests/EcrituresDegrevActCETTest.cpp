// The reduced-activity relief on a real dossier: the row of CET_REDUC_ACT given its default accounts, the totals of
// the establishments, the refusals; an exercise 01/07/2023-30/06/2024 revised at its end books N-1 whole on a "4487"
// debit (reversed, with its annex) and N over 6 months on "447100" (plain, class-7 credit for XG), twice into the
// same two entries; the deletion takes the entries and the XG line.
#include <gtest/gtest.h>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/EcrituresDegrevActCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

// SetUp prepares both the accounting side and the booklet databases, because a relief credited to
// a class-7 account also writes a line in IMPOT_SOCIETE. Auto chains the calculation, the stored
// accounts and the booking; Ecritures reads the result back.
class EcrituresDegrevAct : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    KelMessageDlg::DefinirDialogue(Dialogue);
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); },
                            GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& b = DataModuleBDDPlaq();
    // XG2058A is the code under which the XG total is kept, so this grouping is seeded before its
    // tables are refreshed.
    KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                              "VALUES ('BIC_2058A_XG', '0', 'XG2058A', 'Réintégrations diverses', FALSE)");
    KELBdd::RafraichirTables({b.TableRegroupementVR(), b.TableRegroupementPERS()});
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
    // With the table emptied, the first ChargerSaisiesDegrevAct of a test has to create the row
    // with the default accounts.
    Rev("DELETE FROM CET_REDUC_ACT");
    Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'OD'");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    for (const char* c : {"44870000", "44710000", "70800000", "63510000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte', FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    // The default accounts come from here: "6351" becomes the credit 63510000 and "4487" the debit
    // 44870000.
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_PARAM_IMPOT_TP, CET_PARAM_PROD_RECEV) VALUES (FALSE, '6351', '4487')");
    Exercice(D(1, 1, 2024), D(31, 12, 2024));
    Revision(D(31, 12, 2024));
  }
  // The booklet module is released before the base fixture takes down the dossier whose paths it
  // was installed on.
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    LibererDataModuleBDDPlaq();
    TDossierCET::TearDown();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  // The entry code comes first so that a test can tell which lines belong to the same entry.
  static Liste Ecritures() {
    return LignesRequete("SELECT E.ECR_CODE, E.ECR_EXT, L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN "
                         "ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = 'ORI_DACT' AND E.ECR_ANNEE < 2025 ORDER BY L.LE_CODE");
  }
  // The accounts are reloaded from the store at each call, so a change made by
  // EcrireCompteDegrevAct counts in the next run. A refusal returns null with its text in Message.
  static std::unique_ptr<TORIGenRetour> Auto(int MoisN_1, int MoisN, std::string& Message) {
    TOptionsEcritureDegrevAct o;
    o.GenAuto = true;
    return GenererEcrituresDegrevAct(CalculerEcranDegrevAct(MoisN_1, MoisN), ChargerSaisiesDegrevAct(), o, Message);
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

// The defaults stored on the first load; the relief of the one year 2024 (100,000 to 80,000 on 5,000: 1,000, 6
// months 500); no months, nothing to book; the N accounts checked first.
TEST_P(EcrituresDegrevAct, ComptesParDefautCalculEtRefus) {
  ASSERT_TRUE(Ouvert());
  TSaisiesDegrevAct s = ChargerSaisiesDegrevAct();
  EXPECT_EQ(s.CompteCreditN, "63510000");
  EXPECT_EQ(s.CompteDebitN_1, "44870000");
  EXPECT_EQ(s.MoisN, 0);
  EXPECT_EQ(LignesRev("SELECT CRA_CPT_CRE_N, CRA_CPT_DEB_N, CRA_CPT_CRE_N_1, CRA_CPT_DEB_N_1 FROM CET_REDUC_ACT"),
            Liste{"63510000|44870000|63510000|44870000"});
  // The two establishments add up to 100,000 for N, 80,000 for the following year and 5,000 of
  // tax. The base falls by 20 %, hence a relief of 1,000, and 6 months out of 12 keep 500.
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_DRA_N, CET_DRA_N1, CET_DRA_AVIS_N) VALUES ('A', 60000, 50000, 3000), "
      "('B', 40000, 30000, 2000)");
  TEcranDegrevAct e = CalculerEcranDegrevAct(0, 6);
  // The exercise is the calendar year 2024 revised at its end, so there is no N-1 to book.
  EXPECT_FALSE(e.Disposition.MillesimeN_1);
  EXPECT_EQ(e.Bases.BaseN, C(100000));
  EXPECT_EQ(e.N.Montant, C(1000));
  EXPECT_EQ(e.N.PartExercice, C(500));
  EXPECT_EQ(e.N.Resultat, "La variation (2024 - 2025) est négative, il y a un dégrèvement à calculer.");

  std::string message;
  EXPECT_FALSE(Auto(0, 0, message));
  EXPECT_EQ(message, "Il n'y a pas d'écriture à générer !");
  // Both the stored N debit and the parameter behind its default are emptied; otherwise the reload
  // could fill the account again and the check would pass.
  EcrireCompteDegrevAct(true, false, "");
  Cab("UPDATE CET_PARAM SET CET_PARAM_PROD_RECEV = NULL");
  bool focusDebit = false;
  EXPECT_EQ(VerifierGenerationDegrevAct(e.Disposition, ChargerSaisiesDegrevAct(), &focusDebit), "Le compte à imputer sur N n'est pas renseigné !");
  EXPECT_TRUE(focusDebit);
  EXPECT_TRUE(Ecritures().empty());
}

TEST_P(EcrituresDegrevAct, DeuxAnneesDeuxEcrituresEtLigneXG) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 7, 2023), D(30, 6, 2024));
  Revision(D(30, 6, 2024));
  // N-1 falls from 100,000 to 80,000 on 5,000 of tax, a relief of 1,000. N falls from 80,000 to
  // 60,000 on 4,000, also 1,000, of which 6 months keep 500.
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_DRA_N_1, CET_DRA_N, CET_DRA_N1, CET_DRA_AVIS_N_1, CET_DRA_AVIS_N) "
      "VALUES ('A', 100000, 80000, 60000, 5000, 4000)");
  // SetUp emptied the table, so this load creates the row that the writes below change.
  ChargerSaisiesDegrevAct();
  // The first flag selects N and the second the credit side. Only N is changed: N-1 keeps the
  // defaults 44870000 and 63510000.
  EcrireCompteDegrevAct(true, false, "44710000");
  EcrireCompteDegrevAct(true, true, "70800000");
  // The order is N-1 then N. Applied to N-1, the 3 months would give 250, so the 1,000 expected
  // below shows that they are ignored.
  EcrireMoisDegrevAct(3, 6);
  for (int fois = 0; fois < 2; ++fois) {
    std::string message;
    const TSaisiesDegrevAct s = ChargerSaisiesDegrevAct();
    std::unique_ptr<TORIGenRetour> r = Auto(s.MoisN_1, s.MoisN, message);
    ASSERT_TRUE(r) << message;
    EXPECT_TRUE(r->Generee);
    // N-1 whole (its months not applied), N over 6 months; two entries of their own kinds.
    const Liste l = Ecritures();
    // A fatal check, because the lines are then read by index; 8 lines on the second pass would
    // mean entries added instead of replaced.
    ASSERT_EQ(l.size(), 4u) << fois;
    // Entry codes are assigned by the generation, so they are cut off before the comparison with
    // fixed text.
    const auto sansCode = [](const std::string& L) { return L.substr(L.find('|') + 1); };
    EXPECT_EQ(sansCode(l[0]), "True|44870000|1000|0|Dégrèv. CFE 2023 réduct. activité") << fois;
    EXPECT_EQ(sansCode(l[1]), "True|63510000|0|1000|Dégrèv. CFE 2023 réduct. activité");
    EXPECT_EQ(sansCode(l[2]), "False|44710000|500|0|Provision CFE 2024 dégrèv. activité");
    EXPECT_EQ(sansCode(l[3]), "False|70800000|0|500|Provision CFE 2024 dégrèv. activité");
    // The first line of each year carries a different code, which proves two separate entries.
    EXPECT_NE(l[0].substr(0, l[0].find('|')), l[2].substr(0, l[2].find('|')));
    // Only the N-1 entry has an annex, and the second pass does not add another.
    EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), Liste{"1"});
  }
  // Only the 500 of N counts, being credited to 70800000; the 1,000 of N-1 went to 63510000. The
  // single row shows that the second pass updated the line.
  EXPECT_EQ(LignesRev("SELECT IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_LIB = 'Dégrèv. Réduc. Act.'"), Liste{"500"});
  EXPECT_TRUE(EcrituresDegrevActExistent());
  SupprimerEcrituresDegrevAct();
  EXPECT_FALSE(EcrituresDegrevActExistent());
  EXPECT_TRUE(LignesRev("SELECT IS_LIB FROM IMPOT_SOCIETE WHERE IS_LIB = 'Dégrèv. Réduc. Act.'").empty());
}

KEL_INSTANCIER_MAGASINS(EcrituresDegrevAct);

}  // namespace
}  // namespace kel
