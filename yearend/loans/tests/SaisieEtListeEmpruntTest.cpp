// The loan form's and the loan list's rules on a real dossier (revision on 31/12/2024): the loan's checks, the
// row written and read back, when leaving a loan builds its schedule, the list's amounts, and the deletion of a
// loan with every row hanging on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/loans/ListeEmprunts.h"
#include "yearend/loans/SaisieEmprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

class SaisieEtListeEmprunt : public TDossierOuvertMagasinTest {
protected:
  SaisieEtListeEmprunt() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.Post();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static int Compter(const std::string& Base, const std::string& Sql) { return KELBdd::CompterNbEnregRequete(Base, Sql); }
  // 12 000 over 12 monthly payments at 6 % from 1/2/2024, drawn on 1/1/2024.
  static void Remplir(TEmprunt& E, const std::string& Numero) {
    E.Emp_Numero = Numero;
    E.Cpt_Code = "164100";
    E.Emp_Mt_Nominal = C(12000);
    E.Emp_Mt_Debloc_Initial = C(12000);
    E.Emp_Date_Debloc = D(1, 1, 2024);
    E.Emp_Date_Prem_Vers = D(1, 2, 2024);
    E.Emp_Duree = 12;
    E.Emp_Jour_Ech = 1;
    E.Emp_Tx_Int = C(6);
    RecalculerEcheanceEmprunt(E);
  }
};

TEST_P(SaisieEtListeEmprunt, ControlesDuPret) {
  ASSERT_TRUE(Ouvert());
  // A loan with 500 of multiple drawdowns over its 12 000 drawn at once.
  Rev("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MT_NOMINAL) VALUES (\"DEB\", 12000)");
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (1, \"DEB\", %s, 500)",
             KELValSQLJet::Instance().LaDate(D(1, 3, 2024))));
  const struct {
    const char* Cas;
    void (*Changer)(TEmprunt&);
    TChampEmprunt Premier;
    size_t Lignes;
  } cas[] = {
      {"valide", [](TEmprunt&) {}, tceAucun, 0},
      {"premier versement le jour du déblocage", [](TEmprunt& e) { e.Emp_Date_Prem_Vers = e.Emp_Date_Debloc; }, tceAucun, 0},
      {"nominal 0 sans durée", [](TEmprunt& e) { e.Emp_Mt_Nominal = e.Emp_Mt_Debloc_Initial = Currency(), e.Emp_Duree = 0; }, tceAucun, 0},
      {"taux 100", [](TEmprunt& e) { e.Emp_Tx_Int = C(100); }, tceAucun, 0},
      {"taux 100,01", [](TEmprunt& e) { e.Emp_Tx_Int = C(100.01); }, tceTauxInt, 1},
      {"assurance négative", [](TEmprunt& e) { e.Emp_Tx_Assur = C(-0.01); }, tceTauxAssur, 1},
      {"commission 101", [](TEmprunt& e) { e.Emp_Tx_Com = C(101); }, tceTauxCom, 1},
      {"durée et jour", [](TEmprunt& e) { e.Emp_Duree = 0, e.Emp_Jour_Ech = 32; }, tceDuree, 2},
      {"sans déblocage", [](TEmprunt& e) { e.Emp_Date_Debloc = 0; }, tceDateDebloc, 1},
      {"premier versement avant le déblocage", [](TEmprunt& e) { e.Emp_Date_Prem_Vers = D(31, 12, 2023); }, tceDatePremVers, 1},
      {"déblocage au-delà du nominal", [](TEmprunt& e) { e.Emp_Mt_Debloc_Initial = C(12000.01); }, tceMtDebloc, 1},
      {"déblocages multiples au-delà du nominal", [](TEmprunt& e) { e.Emp_Numero = "DEB"; }, tceDeblocages, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    TEmprunt e;
    Remplir(e, "A");
    c.Changer(e);
    const TValidationEmprunt v = ValiderEmprunt(e);
    EXPECT_EQ(v.Lignes.size(), c.Lignes);
    EXPECT_EQ(v.Premier, c.Premier);
  }
  TEmprunt e;
  Remplir(e, "A");
  e.Emp_Duree = 0;
  e.Emp_Jour_Ech = 0;
  EXPECT_EQ(ValiderEmprunt(e).Message(),
            "Avant de valider veuillez vérifier le ou les points suivant :\r\n\r\n  - La durée doit être supérieure à "
            "0\r\n  - Le jour de l'échéance doit doit être compris entre 1 et 31. ");

  // The save's own check: the first rate outside 0 to 100, its control.
  TChampEmprunt champ = tceAucun;
  e.Emp_Tx_Int = C(100);
  EXPECT_EQ(ControlerTauxEmprunt(e, champ), "");
  e.Emp_Tx_Com = C(100.01);
  EXPECT_EQ(ControlerTauxEmprunt(e, champ), "Le taux de commission doit être compris entre 0 et 100 !");
  EXPECT_EQ(champ, tceTauxCom);
  e.Emp_Tx_Assur = C(-1);
  EXPECT_EQ(ControlerTauxEmprunt(e, champ), "Le taux d'assurance doit être compris entre 0 et 100 !");
}

// A stored loan written back as it reads changes nothing, its empty columns kept empty; one value changed writes
// that column only.
TEST_P(SaisieEtListeEmprunt, SeulesLesValeursChangeesSontEcrites) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_OBJET, CPT_CODE, EMP_MT_NOMINAL, EMP_DUREE, EMP_MT_VERS_CONST) VALUES (\"N\", "
      "\"Voiture\", \"164100\", 10000, 12, 250)");
  const std::string ligne = "SELECT * FROM EMPRUNT";
  const std::vector<std::string> avant = LignesRequete(ligne, "DB_D_REVISION");
  TEmprunt e;
  e.SetNumeroEmprunt("N");
  EnregistrerEmprunt(e, LireComplementEmprunt("N"));
  EXPECT_EQ(LignesRequete(ligne, "DB_D_REVISION"), avant);
  e.Emp_Objet = "Camion";
  EnregistrerEmprunt(e, LireComplementEmprunt("N"));
  EXPECT_EQ(LignesRequete("SELECT EMP_OBJET FROM EMPRUNT", "DB_D_REVISION"), std::vector<std::string>{"Camion"});
  // Every other column as it was.
  Rev("UPDATE EMPRUNT SET EMP_OBJET = \"Voiture\"");
  EXPECT_EQ(LignesRequete(ligne, "DB_D_REVISION"), avant);
}

// The row written once, then changed: one row, the columns the form does not hold kept; the instalment of the
// two other modes is 0; leaving builds the schedule when there is none, and again only when asked.
TEST_P(SaisieEtListeEmprunt, EnregistrementEtTableau) {
  ASSERT_TRUE(Ouvert());
  TEmprunt e;
  Remplir(e, "A");
  EXPECT_EQ(e.Emp_Mt_Vers_Const, C(1032.7972));
  EnregistrerEmprunt(e, {"S1", "", "", "", 7});
  Rev("UPDATE EMPRUNT SET EMP_COCHER = TRUE");
  e.Emp_Objet = "Camion";
  e.Emp_Mode_Calc = tmSaisieLibre;
  RecalculerEcheanceEmprunt(e);
  EXPECT_EQ(e.Emp_Mt_Vers_Const, Currency());
  EnregistrerEmprunt(e, LireComplementEmprunt("A"));
  EXPECT_EQ(LignesRequete("SELECT EMP_NUMERO, EMP_OBJET, EMP_MODE_CALC, EMP_MT_VERS_CONST, EMP_COCHER, SEC_N1, EMP_DAA_ID "
                          "FROM EMPRUNT",
                          "DB_D_REVISION"),
            std::vector<std::string>{"A|Camion|2|0|True|S1|7"});

  e.Emp_Mode_Calc = tmVersementConstant;
  RecalculerEcheanceEmprunt(e);
  EnregistrerEmprunt(e, LireComplementEmprunt("A"));
  TEmprunt debut;
  debut.SetNumeroEmprunt("A");
  int questions = 0;
  const auto non = [&questions] {
    ++questions;
    return false;
  };
  EXPECT_TRUE(RecalculDemande(e, debut, non));
  e.Tableau().Calculer(true);
  EXPECT_EQ(Compter("DB_D_REVISION", "SELECT AM_CODE FROM AMORTISSEMENT WHERE AM_MT_ECHEANCE <> 0"), 12);
  const TTotauxTableau totaux = TotauxTableauEmprunt("A");
  EXPECT_EQ(totaux.Capital, C(12000));
  EXPECT_EQ(totaux.Echeance, totaux.Interets + totaux.Capital);
  EXPECT_GT(totaux.TxInt, 0);
  EXPECT_EQ(totaux.TxAssur, 0);
  EXPECT_FALSE(RecalculDemande(e, debut, non));
  EXPECT_EQ(questions, 0);
  e.Emp_Tx_Int = C(7);
  EnregistrerEmprunt(e, LireComplementEmprunt("A"));
  EXPECT_FALSE(RecalculDemande(e, debut, non));
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(RecalculDemande(e, debut, [] { return true; }));
}

TEST_P(SaisieEtListeEmprunt, ListeEtSuppression) {
  ASSERT_TRUE(Ouvert());
  for (const char* numero : {"A", "B"}) {
    TEmprunt e;
    Remplir(e, numero);
    if (std::string(numero) == "B") e.Cpt_Code = "164200";
    EnregistrerEmprunt(e, {});
    e.Tableau().Calculer(true);
  }
  Rev(Format("INSERT INTO SUSPENSION (SUS_CODE, EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, "
             "SUS_COMMISSION, SUS_OPTION) VALUES (1, \"A\", 2024, \"05\", 1, FALSE, FALSE, 0)"));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES (\"164100\", 0, 9000)");
  std::vector<TLigneListeEmprunt> l = ChargerListeEmprunts();
  ASSERT_EQ(l.size(), 2u);
  // The payment of 1/1/2025 left: its capital due at the revision date.
  EXPECT_GT(l[0].Reste, C(1000));
  EXPECT_LT(l[0].Reste, C(1032.80));
  EXPECT_EQ(l[0].Solde, C(-9000));
  EXPECT_EQ(l[0].Ecart, l[0].Reste - C(9000));
  EXPECT_EQ(l[1].Solde, Currency());
  EXPECT_FALSE(EmpruntCoche());
  BasculerCocheEmprunt("B");
  EXPECT_TRUE(EmpruntCoche());
  EXPECT_TRUE(ChargerListeEmprunts()[1].Cocher);

  SupprimerEmprunt("A");
  EXPECT_EQ(LignesRequete("SELECT DISTINCT EMP_NUMERO FROM AMORTISSEMENT", "DB_D_REVISION"), std::vector<std::string>{"B"});
  EXPECT_EQ(Compter("DB_D_REVISION", "SELECT SUS_CODE FROM SUSPENSION"), 0);
  EXPECT_FALSE(EmpruntExiste("A"));
  EXPECT_TRUE(EmpruntsExistent());

  // Only references beginning "ORI_REMP" are the loans' entries.
  for (const auto& [reference, existe] : {std::pair{"ORI_REM", false}, {"ORI_REMQ", false}, {"ORI_REMP_03_2024", true}}) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM ECRITURE");
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ECRITURE (ECR_CODE, ECR_REF) VALUES (5, \"%s\")", reference));
    EXPECT_EQ(EcrituresEmpruntExistent(), existe) << reference;
  }
}

// A value typed in the schedule: either separator, once; nothing but digits, a leading minus and the blanks of
// a shown amount.
TEST(ValeurTableauEmprunt, SeparateursEtRefus) {
  const struct {
    const char* Texte;
    bool Lu;
    double Valeur;
  } cas[] = {{"5,25", true, 5.25}, {"5.25", true, 5.25}, {" 12 ", true, 12}, {"1 000,50", true, 1000.5},
             {"1\u00a0000,50", true, 1000.5}, {"-0,5", true, -0.5}, {"5e2", false, 0},
             {"5E2", false, 0},    {"5,2,5", false, 0},  {"5.2,5", false, 0}, {"", false, 0},       {",", false, 0},
             {"1-2", false, 0}};
  for (const auto& c : cas) {
    double v = 0;
    EXPECT_EQ(LireValeurTableau(c.Texte, v), c.Lu) << c.Texte;
    if (c.Lu) EXPECT_DOUBLE_EQ(v, c.Valeur) << c.Texte;
  }
}

KEL_INSTANCIER_MAGASINS(SaisieEtListeEmprunt);

}  // namespace
}  // namespace kel
