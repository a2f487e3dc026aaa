// Where the financial-charges add-back goes, on a real dossier: the detail file rewritten with this assistant's
// line (an old one replaced, a second run alike, a bad amount leaving the file untouched), the values of each
// chart and regime, the corporate-tax item of "BIC"/"RN", and the unattended run with nothing to add back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/financialcharges/EditionFraisFi.h"
#include "yearend/financialcharges/ReintegrationFraisFi.h"

namespace kel {
namespace {

Currency M(double V) { return Currency::DepuisDouble(V); }

// The tests change the chart and tax regime in the shared dossier record, then check the three
// places the add-back is written to: the detail file, EXTRA_COMPTABLE and IMPOT_SOCIETE.
class ReintegrationFraisFi : public TDossierOuvertMagasinTest {
protected:
  ReintegrationFraisFi() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // Saved before any test calls Regime(), for the destructor to put back.
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  // The record is not owned by the fixture, so a forced regime could outlast the test. Restoring
  // it here also covers a test cut short by a failed ASSERT. If the dossier did not open, nothing
  // was saved and there is nothing to restore.
  ~ReintegrationFraisFi() override {
    if (!Ouvert()) return;
    DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = FRegime;
  }
  static void Regime(const char* Plan, const char* Reg) {
    DataModuleBDDCommun().EnregDossier().PR_CODE = Plan;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = Reg;
  }
  // Binary mode keeps the CR LF pairs and the ANSI bytes exactly as written. The folder is created
  // first, since an ofstream does not create it.
  static void Ecrire(const std::string& Chemin, const std::string& Texte) {
    std::filesystem::create_directories(std::filesystem::path(Chemin).parent_path());
    std::ofstream(Chemin, std::ios::binary) << Texte;
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream f(Chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // No filter on EC_MOIS: a row left behind under another month would show up in the comparison.
  static std::vector<std::string> Valeurs() {
    return LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE", "DB_D_COMPTA");
  }
  std::string FPlan, FRegime;
};

TEST_P(ReintegrationFraisFi, FichierDeDetailEtValeurs2058A) {
  ASSERT_TRUE(Ouvert());
  Regime("BIC", "RN");
  const std::string det = CheminDetailFraisFi("2058A");
  // rfind with position 0 returns 0 only when the name starts with this prefix.
  EXPECT_EQ(std::filesystem::path(det).filename().string().rfind("2058A_DET1-1_", 0), 0u) << det;
  Ecrire(det, "Entete;x\r\nRFRF-Ancienne;5\r\nLoyer;1500\r\nInt\xE9r\xEAts;300,50;note\r\n");  // in the ANSI code page
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (\"SWQ\", 3, 99)");  // another month's old value
  // With true the values are written at once, without the preview.
  std::unique_ptr<TORIGenRetour> r = GenererReintegrationFraisFi(M(1234.56), true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  // The old "RFRF-" line is dropped and the new one added at the end; the other lines keep their
  // bytes, the third field of the last one included. A \x escape swallows every hex digit after
  // it, so a letter from a to f must not directly follow one here.
  const std::string attendu = "Entete;x\r\nLoyer;1500\r\nInt\xE9r\xEAts;300,50;note\r\nRFRF-R\xE9int\xE9gration des frais financiers;1234,56\r\n";
  EXPECT_EQ(Lire(det), attendu);
  // SWQ is the total of the detail file: 1500 + 300.50 + 1234.56 = 3035.06. OG06_09_02 holds the
  // add-back alone. The old 99 of month 3 is replaced, not added to.
  EXPECT_EQ(Valeurs(), (std::vector<std::string>{"OG06_09|Réintégration des frais financiers|0", "OG06_09_02||1234,56", "SWQ||3035,06"}));
  EXPECT_EQ(LignesRequete("SELECT IS_REF, IS_ETAT, IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_LIB LIKE \"RFRF-*\"", "DB_D_REVISION"),
            std::vector<std::string>{"WQ|2058-A|1234,56"});
  // Twice: the same file, values and item.
  GenererReintegrationFraisFi(M(1234.56), true);
  // Had the first run's line been kept, the file would hold it twice and the total would count
  // 1234.56 twice.
  EXPECT_EQ(Lire(det), attendu);
  EXPECT_EQ(Valeurs().size(), 3u);
  EXPECT_EQ(LignesRequete("SELECT IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_LIB LIKE \"RFRF-*\"", "DB_D_REVISION").size(), 1u);
}

// From the window the values go through the preview: left without transfer, the stored values stay; transferred,
// every old row of the regime's codes goes, another month's included.
TEST_P(ReintegrationFraisFi, ValeursTransfereesDepuisLApercu) {
  ASSERT_TRUE(Ouvert());
  Regime("BIC", "RN");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (\"SWQ\", 3, 99)");
  // The question of the transfer answered Yes.
  struct TOui : IDialogueStandard {
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
  };
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<TOui>());
  // The preview hook and the dialogue are global. The destructor clears them however the test
  // ends, so later tests do not inherit an automatic Yes.
  struct TFin {
    ~TFin() {
      AfficherEditionEcrituresAssistant = nullptr;
      KelMessageDlg::DefinirDialogue(nullptr);
    }
  } fin;
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant&) {};
  // A preview closed without transfer gives a null result, and the old 99 is still there.
  EXPECT_EQ(GenererReintegrationFraisFi(M(10), false), nullptr);
  EXPECT_EQ(Valeurs(), std::vector<std::string>{"SWQ||99"});
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  GenererReintegrationFraisFi(M(10), false);
  // SWQ is 10 because the assistant's own line is the only amount in the detail file.
  EXPECT_EQ(Valeurs(), (std::vector<std::string>{"OG06_09|Réintégration des frais financiers|0", "OG06_09_02||10", "SWQ||10"}));
}

TEST_P(ReintegrationFraisFi, MontantIllisibleLaisseLeFichier) {
  ASSERT_TRUE(Ouvert());
  Regime("BIC", "RN");
  const std::string det = CheminDetailFraisFi("2058A");
  const std::string avant = "Entete\r\nRFRF-Ancienne;5\r\nLoyer;mille\r\n";
  Ecrire(det, avant);
  try {
    GenererReintegrationFraisFi(M(10), true);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le montant de la ligne 3 du fichier \"" + det + "\" est incorrect !");
  }
  // The amounts must be read before anything is written: after the error the old "RFRF-" line is
  // still in the file and no value is stored.
  EXPECT_EQ(Lire(det), avant);
  EXPECT_TRUE(Valeurs().empty());
}

TEST_P(ReintegrationFraisFi, ValeursSelonLeRegime) {
  ASSERT_TRUE(Ouvert());
  struct Cas {
    const char* Plan;
    const char* Reg;
    const char* Formulaire;
    std::vector<std::string> Valeurs;
  };
  // Only the "BIC" chart adds the two OG06_09 rows to the code of its form; the others store a
  // single total.
  for (const Cas& c : {Cas{"BIC", "RS", "2033B", {"OG06_09|Réintégration des frais financiers|0", "OG06_09_02||0", "SRS330||0"}},
                       Cas{"AGR", "RS", "2139B", {"SFP||0"}}, Cas{"AGR", "RN", "2151", {"SWO||0"}}, Cas{"BNC", "", "2035B", {"SCC||0"}}}) {
    SCOPED_TRACE(c.Formulaire);
    // Each regime has its own codes, so the rows of the case before would otherwise remain in the
    // comparison.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE");
    Regime(c.Plan, c.Reg);
    EXPECT_EQ(RegimeFraisFi(c.Plan, c.Reg).Formulaire, c.Formulaire);
    GenererReintegrationFraisFi(Currency(), true);
    // A zero add-back still writes its line.
    EXPECT_EQ(Lire(CheminDetailFraisFi(c.Formulaire)), "RFRF-R\xE9int\xE9gration des frais financiers;0\r\n");
    EXPECT_EQ(Valeurs(), c.Valeurs);
  }
  // IMPOT_SOCIETE is not emptied between cases, so this one check covers all four: none of them
  // creates a corporate-tax item.
  EXPECT_TRUE(LignesRequete("SELECT IS_LIB FROM IMPOT_SOCIETE", "DB_D_REVISION").empty());
}

TEST_P(ReintegrationFraisFi, RienAGenererSansMoyenneDeLExploitant) {
  ASSERT_TRUE(Ouvert());
  Regime("BIC", "RN");
  // The unattended generation prepares the working table the prints read.
  TableTravailFraisFi().Lignes.assign(1, TLigneFraisFi{});
  // A marker row: if it is still first after the run, the shared working table was not prepared
  // again.
  TableTravailFraisFi().Lignes.front().Cpt = "ANCIENNE";
  std::unique_ptr<TORIGenRetour> r = GenererFraisFinanciersAuto();
  EXPECT_TRUE(TableTravailFraisFi().Lignes.empty() || TableTravailFraisFi().Lignes.front().Cpt != "ANCIENNE");
  ASSERT_TRUE(r && r->ListMsgGen);
  // Having nothing to generate is not a null result: the object comes back with Generee false and
  // a message saying why, and neither file nor values are written.
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'extra-comptable à générer !"});
  EXPECT_FALSE(std::filesystem::exists(CheminDetailFraisFi("2058A")));
  EXPECT_TRUE(Valeurs().empty());
}

KEL_INSTANCIER_MAGASINS(ReintegrationFraisFi);

}  // namespace
}  // namespace kel
