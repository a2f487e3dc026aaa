// The CFE entry on a real dossier, generated without preview as the host's automatic run does, with no screen
// entered before: an exercise 01/07 to 30/06 revised at its end books N prorated and N-1 whole; revised in the
// civil year before, N-1 prorated and no N; a notice over 7 months booked to the cent; a prepaid charge with
// its annex; an establishment whose balances are zero books nothing; the checks, the count and the deletion.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "yearend/cet/EcrituresCFE.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class EcrituresCFE : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'OD'");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    for (const char* c : {"63510000", "44860000", "48600000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte', FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_PARAM_IMPOT_TP, CET_PARAM_CHARGE_A_PAYER, CET_PARAM_CHARGE_CONST_AVANCE) "
        "VALUES (FALSE, '6351', '4486', '486')");
    Revision(D(31, 12, 2024), "OD");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierCET::TearDown();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Revision(TDateTime Date, const std::string& Journal) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    if (Date == 0)
      p.FieldByName("PAR_REV_DATE").Clear();
    else
      p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  static void Etablissement(const char* Code, double RoleN, int MoisN, double PayeN, double RoleN_1, int MoisN_1, double PayeN_1) {
    Rev(Format("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N, CET_CFE_ACOMPTE_N, "
               "CET_CFE_ROLE_N_1, CET_CFE_PRORATISE_N_1, CET_CFE_ACOMPTE_N_1) VALUES ('%s', %d, %d, %d, %d, %d, %d)",
               Code, static_cast<int>(RoleN), MoisN, static_cast<int>(PayeN), static_cast<int>(RoleN_1), MoisN_1,
               static_cast<int>(PayeN_1)));
  }
  static std::unique_ptr<TORIGenRetour> Auto(std::string& Message) {
    TOptionsGenerationCFE o;
    o.GenAuto = true;
    return GenererEcritureCFE(o, Message);
  }
  static Liste Lignes() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = 'ORI_CFE' ORDER BY L.LE_CODE");
  }
  static std::vector<std::string> Decouper(const std::string& Ligne) {
    std::vector<std::string> v(1);
    for (char c : Ligne) {
      if (c == '|') v.emplace_back();
      else v.back() += c;
    }
    return v;
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(EcrituresCFE, AutomatiqueSansEcranEntreAvant) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 7, 2024), D(30, 6, 2025));
  Revision(D(30, 6, 2025), "OD");
  Etablissement("A1", 1000, 6, 0, 1200, 6, 900);
  Etablissement("B2", 100, 12, 100, 50, 6, 50);  // both balances zero
  Etablissement("#DOS", 0, 0, 0, 0, 0, 300);       // N-1 paid in advance
  std::string m;
  std::unique_ptr<TORIGenRetour> r = Auto(m);
  ASSERT_TRUE(r) << m;
  EXPECT_TRUE(r->Generee);
  const std::string dos = CodeDossierEnCours();
  EXPECT_EQ(Lignes(), (Liste{"48600000|300|0|CFE 2024 " + dos + " constatée d'avance",
                             "63510000|0|300|CFE 2024 " + dos + " constatée d'avance",
                             "63510000|500|0|CFE 2025 A1 à payer", "44860000|0|500|CFE 2025 A1 à payer",
                             "63510000|300|0|CFE 2024 A1 à payer", "44860000|0|300|CFE 2024 A1 à payer"}));
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = 'ORI_CFE'"),
            Liste{"True|OD|2025|6"});
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), Liste{"3"});  // one annex a prepaid or accrued line
  EXPECT_EQ(NbEcrituresCFE(), 1);
  // A second run replaces the first.
  ASSERT_TRUE(Auto(m)) << m;
  EXPECT_EQ(Lignes().size(), 6u);
  EXPECT_EQ(NbEcrituresCFE(), 1);
  SupprimerEcrituresCFE();
  EXPECT_EQ(NbEcrituresCFE(), 0);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), Liste{"0"});
}

// A validated entry goes only through the deletion's checks: the reversal is offered, and on No the entry and its
// annex rows stay; an entry on a blocked journal stays too. Once free, the entry and its annexes go together.
TEST_P(EcrituresCFE, SuppressionParLesControlesDeLaSuppression) {
  ASSERT_TRUE(Ouvert());
  Etablissement("A1", 1000, 6, 0, 0, 0, 0);
  Etablissement("#DOS", 0, 0, 0, 0, 0, 300);
  std::string m;
  ASSERT_TRUE(Auto(m)) << m;
  ASSERT_EQ(NbEcrituresCFE(), 1);
  const Liste annexes = LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI");
  ASSERT_EQ(annexes, Liste{"2"});
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 12, 31), ECR_COL_VAL = 'AB' WHERE ECR_REF = 'ORI_CFE'");
  Dialogue = test::RepondreAuxQuestions(mrNo);
  SupprimerEcrituresCFE();
  EXPECT_EQ(NbEcrituresCFE(), 1);
  EXPECT_EQ(Lignes().size(), 4u);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), annexes);
  EXPECT_FALSE(Dialogue->Messages.empty());
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = NULL, ECR_COL_VAL = '' WHERE ECR_REF = 'ORI_CFE'");
  SupprimerEcrituresCFE();
  EXPECT_EQ(NbEcrituresCFE(), 0);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), Liste{"0"});
}

// A line the generator refuses (no charge account) is listed in the error-list window, shown once every line is
// added, without its continue button and in place of a warning each; the accepted lines still go.
TEST_P(EcrituresCFE, LignesRefuseesDansLaListeDErreurs) {
  ASSERT_TRUE(Ouvert());
  Cab("UPDATE CET_PARAM SET CET_PARAM_IMPOT_TP = ''");
  Etablissement("A1", 1000, 6, 0, 0, 0, 0);
  struct TExecuteurDirect : IExecuteurModal {
    int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
  };
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurDirect>());
  std::vector<std::vector<std::string>> fenetres;
  bool continuer = true;
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& F) {
    fenetres.emplace_back(F.Liste().Lignes().begin(), F.Liste().Lignes().end());
    continuer = F.BoutonContinuer;
    return static_cast<int>(mrOk);
  });
  std::string m;
  std::unique_ptr<TORIGenRetour> r = Auto(m);
  TFormIntErreurs::DefinirFenetre({});
  KELModal::DefinirExecuteur(nullptr);
  ASSERT_TRUE(r) << m;
  ASSERT_EQ(fenetres.size(), 1u);
  ASSERT_EQ(fenetres[0].size(), 7u);
  EXPECT_EQ(fenetres[0][0], "Erreur lors de l'ajout d'une ligne d'écriture ! ");
  EXPECT_EQ(fenetres[0][5], " - Compte = ");
  EXPECT_EQ(fenetres[0][6], "Cette ligne sera ignorée.");
  EXPECT_FALSE(continuer);
  EXPECT_TRUE(Dialogue->Messages.empty()) << Dialogue->Messages.front();
}

TEST_P(EcrituresCFE, RevisionDansLAnneeCivileAvantLaFin) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 7, 2024), D(30, 6, 2025));
  Revision(D(31, 12, 2024), "OD");
  Etablissement("A1", 1000, 6, 0, 1200, 6, 0);
  std::string m;
  ASSERT_TRUE(Auto(m)) << m;
  EXPECT_EQ(Lignes(), (Liste{"63510000|600|0|CFE 2023 A1 à payer", "44860000|0|600|CFE 2023 A1 à payer"}));
}

TEST_P(EcrituresCFE, AvisSurSeptMoisAuCentime) {
  ASSERT_TRUE(Ouvert());
  Etablissement("A1", 1000, 7, 0, 0, 0, 0);
  std::string m;
  ASSERT_TRUE(Auto(m)) << m;
  EXPECT_EQ(Lignes(), (Liste{"63510000|583,33|0|CFE 2024 A1 à payer", "44860000|0|583,33|CFE 2024 A1 à payer"}));
}

TEST_P(EcrituresCFE, Controles) {
  ASSERT_TRUE(Ouvert());
  Etablissement("A1", 1000, 7, 0, 0, 0, 0);
  std::string m;
  Revision(0, "OD");
  EXPECT_EQ(Auto(m), nullptr);
  EXPECT_EQ(m, "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  Revision(D(31, 12, 2024), "");
  EXPECT_EQ(Auto(m), nullptr);
  EXPECT_EQ(m, "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  EXPECT_TRUE(Dialogue->Messages.empty());
  GenererEcritureCFE(TOptionsGenerationCFE(), m);
  EXPECT_EQ(Dialogue->Messages, Liste{m});
  EXPECT_TRUE(Lignes().empty());
}

// The first entry gives the table its main establishment from the dossier record; entering again rewrites its
// identity and keeps its CFE amounts; a table with other rows but no "#DOS" gets none.
TEST_P(EcrituresCFE, EtablissementPrincipal) {
  ASSERT_TRUE(Ouvert());
  const auto dossier = [](const std::string& Rs, const std::string& Bureau) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_RS = '%s', DOS_BUREAU = '%s', DOS_SIREN = '123456789' WHERE "
                                              "CAB_CODE = '%s' AND DOS_CODE = '%s'",
                                              Rs, Bureau, CodeCabinetEnCours(), CodeDossierEnCours()));
  };
  const Liste avant = LignesRequete(Format("SELECT DOS_RS, DOS_BUREAU, DOS_SIREN FROM DOSSIER WHERE CAB_CODE = '%s' AND DOS_CODE = '%s'",
                                          CodeCabinetEnCours(), CodeDossierEnCours()),
                                   "DB_C_COMMUN");
  dossier("Société Une", "LYON");
  EntrerFrameCFE();
  EXPECT_EQ(LignesRev("SELECT CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_SIREN FROM CET_ETABLISSEMENT"),
            Liste{"#DOS|Société Une|LYON|123456789"});
  Rev("UPDATE CET_ETABLISSEMENT SET CET_CFE_ROLE_N = 1500, CET_CFE_ACOMPTE_N = 200");
  dossier("Société Deux", "PARIS");
  EntrerFrameCFE();
  EXPECT_EQ(LignesRev("SELECT CET_RS_ETAB, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_ACOMPTE_N FROM CET_ETABLISSEMENT"),
            Liste{"Société Deux|PARIS|1500|200"});
  Rev("DELETE FROM CET_ETABLISSEMENT");
  Etablissement("A1", 0, 0, 0, 0, 0, 0);
  EntrerFrameCFE();
  EXPECT_EQ(LignesRev("SELECT CET_CODE_ETAB FROM CET_ETABLISSEMENT"), Liste{"A1"});
  // The dossier record as it was.
  ASSERT_EQ(avant.size(), 1u);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "UPDATE DOSSIER SET DOS_RS = :RS, DOS_BUREAU = :BU, DOS_SIREN = :SI WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  const std::vector<std::string> v = Decouper(avant[0]);
  q->ParamByName("RS").SetAsString(v.at(0));
  q->ParamByName("BU").SetAsString(v.at(1));
  q->ParamByName("SI").SetAsString(v.at(2));
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->ExecSQL();
}

KEL_INSTANCIER_MAGASINS(EcrituresCFE);

}  // namespace
}  // namespace kel
