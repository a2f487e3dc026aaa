// The transfer journal on a small dossier, on the stores of each program: each moved line a reversed pair on the
// former account then the new one and a separator, selected by the former account's range, carrying the new
// account's category; lines moved back not listed; an unticked box giving nothing; the journal break (one page
// per journal headed by its code and label) or "Ensemble des journaux" with the journal on each line; the
// journals' order checked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/JournalTransferts.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class JournalTransferts : public TDossierOuvertMagasinTest {
protected:
  JournalTransferts() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    for (const auto& [code, lib] : {std::pair{"AC", "Achats"}, {"OD", "Divers"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"%s\", 4, \"P\")", code, lib));
    for (const auto& [code, categ] : {std::pair{"601000", "G"}, {"606000", "G"}, {"467000", "G"}, {"C0001", "C"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"%s\", FALSE)", code, code, categ));
    int a, m, j;
    DecodeDate(DebutExercice(), a, m, j);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", %d, %d, \"E\")", a, m));
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (2, \"AC\", %d, %d, \"E\")", a, m));
    // entry, day, present account, former account, piece, debit, credit
    for (const auto& [ecr, jour, cpt, trf, piece, d, c] :
         {std::tuple{2, 3, "606000", "601000", "F1", 100, 0}, {1, 4, "467000", "C0001", "R1", 0, 50}, {1, 5, "601000", "", "R2", 20, 0}})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_CPT_TRF, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                 "(%d, \"%s\", \"%s\", %d, \"%s\", \"Ligne %s\", %d, %d)",
                 ecr, cpt, trf, jour, piece, piece, d, c));
    Edition.DateFin = DateToStr(FinExercice());
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // TMP_JNLTRF in insertion order: "type journal account debit credit label".
  static V Table() {
    V lu;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_JNLTRF ORDER BY TMP_JNLTRF_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(q->FieldByName("TMP_JNLTRF_TYPE").AsString() + " " + q->FieldByName("TMP_JNLTRF_JNL").AsString() + " " +
                   q->FieldByName("TMP_JNLTRF_CPT").AsString() + " " + FloatToStrFixe(q->FieldByName("TMP_JNLTRF_DEBIT").AsFloat(), 0) + " " +
                   FloatToStrFixe(q->FieldByName("TMP_JNLTRF_CREDIT").AsFloat(), 0) + " " + q->FieldByName("TMP_JNLTRF_LIB").AsString());
    return lu;
  }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  TEditionJnlTrf Edition;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(JournalTransferts);

TEST_P(JournalTransferts, PairesInversees) {
  ASSERT_TRUE(Edition.LancerEdition());
  // Customers first (by the former account C0001; the rows carry 467000's category), then general accounts; the
  // line never moved is absent.
  EXPECT_EQ(Table(), (V{"G OD C0001 50 0 Ligne R1", "G OD 467000 0 50 Ligne R1", "G OD 467000 0 0 ##LIGNE_JNL_TRF##",
                        "G AC 601000 0 100 Ligne F1", "G AC 606000 100 0 Ligne F1", "G AC 606000 0 0 ##LIGNE_JNL_TRF##"}));
  // Customers unticked: their range gives nothing.
  Edition.Clients.Cochee = false;
  ASSERT_TRUE(Edition.LancerEdition());
  EXPECT_EQ(Table().size(), 3u);
  Edition.Generaux.Cochee = false;
  EXPECT_FALSE(Edition.LancerEdition());
  EXPECT_EQ(Messages, V{"Aucun enregistrement pour ces critères !"});
  Edition.JnlDeb = "ZZ", Edition.JnlFin = "AA";
  EXPECT_FALSE(Edition.LancerEdition(false));
  EXPECT_EQ(Messages.back(), "Le code journal début est supérieur au code journal fin !");
}

TEST_P(JournalTransferts, RuptureSurLesJournaux) {
  ASSERT_TRUE(Edition.LancerEdition());
  test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 2u);
  EXPECT_TRUE(t.Contient(0, "AC - Achats"));
  EXPECT_TRUE(t.Contient(1, "OD - Divers"));
  EXPECT_EQ(t.Apres(0, "601000", 4), (V{"F1", "Ligne F1", "0,00", "100,00"}));
  EXPECT_FALSE(t.Contient(0, "##LIGNE_JNL_TRF##"));
  EXPECT_FALSE(t.Contient(0, "Journal"));
  // Without the break: one page by date, the journal on each line.
  Edition.RuptureJournaux = false;
  ASSERT_TRUE(Edition.LancerEdition());
  t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_TRUE(t.Contient(0, "Ensemble des journaux"));
  EXPECT_TRUE(t.Contient(0, "Journal"));
  EXPECT_EQ(t.Apres(0, "601000", 5), (V{"F1", "Ligne F1", "AC", "0,00", "100,00"}));
}

}  // namespace
