// The transfer of assets in progress on a real dossier on each store: the unlettered 23x lines loaded, the dates
// allowed (N and N+1), the asset written, the entry generated and read back (one balancing line per run of lines
// on one account, a refund's run balanced by a debit, the typed entry value on the asset and the lines' sum in
// the entry), the lettering of the lines and of their balancing line, a number already taken, and the lettering
// taken back when the entry is not generated.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/ImmoEnCours.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

using namespace test_immo;

class TImmoEnCoursTest : public TMaintenanceTest {
protected:
  void SetUp() override {
    TMaintenanceTest::SetUp();
    if (!Ouvert()) return;
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"HA\", 1)");
    for (const char* compte : {"23100000", "23200000", "21540000", "40100000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_LETTRABLE) VALUES (\"%s\", \"Compte\", FALSE, "
                    "\"O\")",
                    compte));
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Ligne(int Code, int Mois, const std::string& Compte, double Debit, double Credit, const char* Let = "") {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"HA\", 2024, %d)", Code, Mois));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, "
                  "LE_CRE_PIV, LE_LET) VALUES (%d, %d, 1, 15, \"%s\", \"Travaux\", %s, %s, \"%s\")",
                  Code, Code, Compte, KELValSQL::Monnaie(C(Debit)), KELValSQL::Monnaie(C(Credit)), Let));
  }
  static std::vector<std::string> Compta(const std::string& Requete, bool) { return Lignes(Requete, "DB_D_COMPTA"); }
  TQuestion Oui() {
    Reponses.push_back(true);
    return Repondre();
  }
  TQuestion Non() {
    Reponses.push_back(false);
    return Repondre();
  }
  static TImmoEnCours Immo(const std::string& Numero, double Valeur) {
    TImmoEnCours i;
    i.ImNum = Numero;
    i.Compte = "21540000";
    i.Designation = "Atelier";
    i.Date = EncodeDate(2024, 11, 30);
    i.Quantite = C(1);
    i.Valeur = C(Valeur);
    return i;
  }
};

TEST_P(TImmoEnCoursTest, LignesDatesEtAsset) {
  Ligne(1, 3, "23100000", 1000, 0);
  Ligne(2, 4, "23100000", 500, 0);
  Ligne(3, 4, "23100000", 300, 0, "AA");
  Ligne(4, 4, "21540000", 50, 0);
  const std::vector<TLigneEnCours> l = ChargerLignesEnCours();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].LeCode, 1);
  EXPECT_EQ(l[1].Valeur, C(500));
  EXPECT_EQ(l[1].Date, EncodeDate(2024, 4, 15));
  EXPECT_EQ(l[1].Lib, "Travaux");
  // N and N+1 only.
  EXPECT_TRUE(ControlerDateEnCours(EncodeDate(2025, 12, 31)));
  EXPECT_TRUE(ControlerDateEnCours(EncodeDate(2024, 1, 1)));
  Messages.clear();
  EXPECT_FALSE(ControlerDateEnCours(EncodeDate(2026, 1, 1)));
  EXPECT_FALSE(ControlerDateEnCours(EncodeDate(2023, 12, 31)));
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "Vous ne pouvez transférer une immobilisation sur un exercice au dela de N+1 !",
                          "Vous ne pouvez transférer une immobilisation sur un exercice antérieur à N !"}));
  // "&Valider" needs every field, and a quantity and value above 0.
  EXPECT_TRUE(ValidationEnCoursPossible(Immo("X", 1)));
  for (auto change : std::vector<void (*)(TImmoEnCours&)>{[](TImmoEnCours& i) { i.ImNum = " "; },
                                                          [](TImmoEnCours& i) { i.Compte.clear(); },
                                                          [](TImmoEnCours& i) { i.Date = 0; },
                                                          [](TImmoEnCours& i) { i.Quantite = C(0); },
                                                          [](TImmoEnCours& i) { i.Valeur = C(-1); }}) {
    TImmoEnCours i = Immo("X", 1);
    change(i);
    EXPECT_FALSE(ValidationEnCoursPossible(i));
  }
}

TEST_P(TImmoEnCoursTest, EcritureEtLettrage) {
  Ligne(1, 3, "23100000", 1000, 0);
  Ligne(2, 4, "23100000", 500, 0);
  Ligne(3, 5, "23200000", 0, 200);  // a refund
  Ligne(4, 6, "23100000", 100, 0);
  std::vector<TLigneEnCours> l = ChargerLignesEnCours();
  ASSERT_EQ(l.size(), 4u);
  for (TLigneEnCours& x : l) x.Select = true;
  TGenererEcritureAssistant g;
  // The entry value typed over: the asset takes it, the entry debits the lines' sum.
  const TTransfertEnCours t = TransfererImmoEnCours(Immo("C41100", 1450), l, Oui(), g);
  EXPECT_TRUE(t.ImmoCreee);
  EXPECT_EQ(Questions, (std::vector<std::string>{"Souhaitez-vous lettrer les écritures sélectionnées afin qu'elles "
                                                 "n'apparaissent plus dans les immobilisations-en-cours ?"}));
  EXPECT_EQ(Lignes("SELECT IM_STRUCT, IM_NPCI, IM_LIB, IM_VAL, IM_QTE, IM_MONNAIE, IM_INTIT_ORIG_INT, IM_FIS_BASE "
                   "FROM IMMOBILISATIONS WHERE IM_NUM = 'C41100'"),
            (std::vector<std::string>{"C41100|21540000|Atelier|1450|1|E|8|1450"}));
  // The 23x lines are lettered before the preview: each run under the next code of its account.
  EXPECT_EQ(Compta("SELECT LE_CODE, LE_LET FROM LIGNE_ECRITURE ORDER BY LE_CODE", true),
            (std::vector<std::string>{"1|A", "2|A", "3|A", "4|B"}));
  ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  EXPECT_EQ(Compta("SELECT E.JNL_CODE, E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR, L.CPT_CODE, L.LE_LIB, L.LE_DEB_PIV, "
                   "L.LE_CRE_PIV, L.LE_LET FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE "
                   "WHERE L.LE_CODE > 4 ORDER BY L.LE_CODE",
                   true),
            (std::vector<std::string>{"OD|2024|11|30|23100000|Atelier|0|1500|A",
                                      "OD|2024|11|30|23200000|Atelier|200|0|A",
                                      "OD|2024|11|30|23100000|Atelier|0|100|B",
                                      "OD|2024|11|30|21540000|Atelier|1400|0|"}));
  // Nothing is left to transfer; a number taken writes nothing more.
  EXPECT_TRUE(ChargerLignesEnCours().empty());
  Messages.clear();
  TGenererEcritureAssistant g2;
  EXPECT_FALSE(TransfererImmoEnCours(Immo("C41100", 10), l, Repondre(), g2).ImmoCreee);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Code déjà existant !"}));
  EXPECT_EQ(Lignes("SELECT IM_VAL FROM IMMOBILISATIONS WHERE IM_NUM = 'C41100'"), (std::vector<std::string>{"1450"}));
}

TEST_P(TImmoEnCoursTest, SansGenerationLeLettrageEstRepris) {
  Ligne(1, 3, "23100000", 1000, 0);
  Ligne(2, 4, "23100000", 500, 0);
  std::vector<TLigneEnCours> l = ChargerLignesEnCours();
  l[0].Select = l[1].Select = true;
  TGenererEcritureAssistant g;
  const TTransfertEnCours t = TransfererImmoEnCours(Immo("C41100", 1500), l, Oui(), g);
  EXPECT_EQ(t.LignesLettrees, (std::vector<int32_t>{1, 2}));
  AnnulerLettrageEnCours(t);
  EXPECT_EQ(ChargerLignesEnCours().size(), 2u);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS WHERE IM_NUM = 'C41100'"), (std::vector<std::string>{"1"}));
  // Without lettering: the lines stay, the balancing line has no code.
  TGenererEcritureAssistant g2;
  EXPECT_TRUE(TransfererImmoEnCours(Immo("C41101", 1500), l, Non(), g2).LignesLettrees.empty());
  EXPECT_EQ(ChargerLignesEnCours().size(), 2u);
}

KEL_INSTANCIER_MAGASINS(TImmoEnCoursTest);

}  // namespace
}  // namespace kel
