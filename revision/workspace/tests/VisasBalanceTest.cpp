// The visas of balance lines on the small dossier: an account revised and taken back with its lists, counters
// and the selected cycle's marks, a collective line in one statement, the refusals, and the cycle node's
// percentage and image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log/EGestion.h"
#include "revision/workspace/VisasBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class VisasBalance : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    V.Compteurs.Charger();
    V.Avertir = [this](const std::string& T) { Avertissements.push_back(T); };
  }
  // The loaded visa as the balance query gives it.
  static TVisaLigne Ligne(const std::string& Code) {
    const std::vector<std::string> l =
        Lignes("SELECT CYC_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP FROM BALANCE WHERE CPT_CODE = '" + Code + "'");
    const std::string& r = l.at(0);
    std::vector<std::string> c;
    for (size_t d = 0, p; (p = r.find('|', d)) != std::string::npos || d <= r.size(); d = p + 1) {
      c.push_back(r.substr(d, p == std::string::npos ? std::string::npos : p - d));
      if (p == std::string::npos) break;
    }
    TVisaLigne v;
    v.CptCode = Code;
    v.Cycle = c[0];
    v.Revise = c[1] == "O";
    v.ColRev = c[2];
    v.ColSup = c[3];
    v.Supervise = !c[3].empty();
    return v;
  }
  TVisasBalance V;
  std::vector<std::string> Avertissements;
};

TEST_P(VisasBalance, CompteReviseSansRechargerEtCycleSelectionneDevalide) {
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES (\"B\", \"PAUL\", \"\")");
  const TVisaLigne c001 = Ligne("C001");

  // Putting the revision visa: written, the list and counters follow, the validated selected cycle is not any more.
  EXPECT_TRUE(V.ReviserCompte(c001, true, "B"));
  EXPECT_EQ(Visas("C001"), "O|JD|");
  EXPECT_TRUE(V.Listes.EtatVisa(true, c001));
  EXPECT_EQ(V.Listes.Revise.count("C001"), 1u);
  EXPECT_EQ(V.Compteurs.Positionner("B").NbRev[0], 4);
  EXPECT_EQ(V.Compteurs.Positionner("*").NbNonRev[0], 2);
  EXPECT_TRUE(Lignes("SELECT CYC_CODE FROM CYCLE_VAL_SURV").empty());

  // R again on the loaded line: nothing to write, the state kept.
  EXPECT_FALSE(V.ReviserCompte(c001, true, "B"));
  EXPECT_EQ(V.Compteurs.Positionner("B").NbRev[0], 4);

  // Taken back: the account returns to its loaded state, out of the list.
  EXPECT_TRUE(V.ReviserCompte(c001, false, "B"));
  EXPECT_EQ(Visas("C001"), "N||");
  EXPECT_TRUE(V.Listes.Revise.empty());
  EXPECT_EQ(V.Compteurs.Positionner("B").NbRev[0], 3);

  // Supervising leaves a validated cycle as it is.
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL) VALUES (\"B\", \"PAUL\")");
  EXPECT_TRUE(V.SuperviserCompte(Ligne("445660"), true));
  EXPECT_EQ(Visas("445660"), "N||JD");
  EXPECT_EQ(Lignes("SELECT CYC_CODE_VAL FROM CYCLE_VAL_SURV"), std::vector<std::string>{"PAUL"});
  EXPECT_EQ(V.Compteurs.Positionner("C").NbSup[0], 1);
  EXPECT_TRUE(Avertissements.empty());
}

TEST_P(VisasBalance, DerevisionDUnCompteSuperviseEmporteLaSupervision) {
  V.AutoriserRSUP = true;
  const TVisaLigne l = Ligne("512000");
  EXPECT_EQ(V.RefusRevision(tlbCompte, l), "");
  EXPECT_TRUE(V.ReviserCompte(l, false, "*"));
  EXPECT_EQ(Visas("512000"), "N||");
  EXPECT_EQ(V.Listes.Supervise.count("512000"), 1u);
  const TCompteursCycle& b = V.Compteurs.Positionner("B");
  EXPECT_EQ(b.NbSup[0], 1);
  EXPECT_EQ(b.NbNonSup[0], 4);
  EXPECT_EQ(b.NbRev[0], 2);

  // Revised again by the same collaborator: the visa of another one is replaced.
  EXPECT_TRUE(V.ReviserCompte(l, true, "*"));
  EXPECT_EQ(V.Listes.ReviseColDif.count("512000"), 1u);
  EXPECT_EQ(Visas("512000"), "O|JD|");
  EXPECT_EQ(V.Compteurs.Positionner("B").NbRev[0], 3);

  // Another collaborator's visa replaced on a revised account: written, the counters unchanged.
  const TVisaLigne c002 = Ligne("C002");
  EXPECT_TRUE(V.ReviserCompte(c002, true, "*"));
  EXPECT_EQ(Visas("C002"), "O|JD|ANNE");
  EXPECT_EQ(V.Compteurs.Positionner("B").NbRev[0], 3);
  EXPECT_EQ(V.Compteurs.Positionner("B").NbNonRev[0], 2);
}

TEST_P(VisasBalance, Refus) {
  const TVisaLigne sup = Ligne("512000");
  EXPECT_EQ(V.RefusRevision(tlbCompte, sup), "Vous ne pouvez pas réviser ce compte car il est supervisé !");
  // Unsupervised since loading: allowed.
  V.Listes.Supervise.insert("512000");
  EXPECT_EQ(V.RefusRevision(tlbCompte, sup), "");
  TVisaLigne col;
  col.CptCode = "41";
  EXPECT_EQ(V.RefusRevision(tlbCollectif, col), "Vous ne pouvez pas réviser ce collectif car un de ses comptes est supervisé !");
  col.CptCode = "411000";
  EXPECT_EQ(V.RefusRevision(tlbCollectif, col), "");
  EXPECT_EQ(V.RefusRevision(tlbClasse, col), "");
  // A note in suspense while revision is locked on them.
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("O"));
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(1, \"445660\", 0, 0, \"A voir\", TRUE, FALSE, FALSE)");
  EXPECT_EQ(V.RefusRevision(tlbCompte, Ligne("445660")), "Vous ne pouvez pas réviser un compte ayant une note en suspens non réglée !");
  EXPECT_EQ(V.RefusSupervision(Ligne("445660")), "Vous ne pouvez pas superviser un compte ayant une note en suspens non réglée !");
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("N"));
}

TEST_P(VisasBalance, CollectifEnUneFois) {
  V.ViserCollectif("411000", true, true, "*");
  EXPECT_EQ(Visas("C001"), "O|JD|");
  EXPECT_EQ(Visas("C003"), "O|JD|");
  EXPECT_EQ(Visas("C002"), "O|PAUL|ANNE");
  EXPECT_EQ(V.Compteurs.Positionner("B").NbRev[0], 4);
  // "41": the customers without collective; taking the revision off takes the supervision too.
  V.ViserCollectif("41", true, false, "*");
  EXPECT_EQ(Visas("C002"), "N||");
  EXPECT_EQ(Visas("C001"), "O|JD|");
  V.ViserCollectif("40", false, true, "*");
  EXPECT_EQ(Visas("F001"), "N||");
  V.ViserCollectif("401000", false, true, "*");
  EXPECT_EQ(Visas("F001"), "N||JD");
  EXPECT_EQ(QuestionVisaCollectif(true, false, "411000"),
            "Etes-vous sûr de vouloir déréviser l'ensemble des comptes du collectif 411000 ?");
  EXPECT_EQ(QuestionVisaCollectif(false, false, "40"),
            "Etes-vous sûr de vouloir supprimer la supervision de l'ensemble des comptes du collectif 40 ?");
}

TEST_P(VisasBalance, CompteurAbsent) {
  TVisaLigne l = Ligne("445660");
  Sql("UPDATE BALANCE SET CYC_CODE = \"Q\" WHERE CPT_CODE = '445660'");
  l.Cycle = "Q";
  try {
    V.ReviserCompte(l, true, "*");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Cycle \"Q\" non trouvé !");
  }
  // The visa was written before.
  EXPECT_EQ(Visas("445660"), "O|JD|");
}

TEST(VisasCycle, PourcentageEtImage) {
  TCompteursCycle c;
  EXPECT_EQ(PourcentageRevise(c, ""), 100);
  c.NbRev = {1, 0};
  c.NbNonRev = {299, 5};
  c.NbNonSup = {300, 5};
  EXPECT_EQ(PourcentageRevise(c, ""), 1);
  EXPECT_EQ(PourcentageRevise(c, "_NP1"), 0);
  const struct {
    int Rev, NonRev, NonSup;
    bool Note;
    int Image;
  } cas[] = {{1, 299, 300, false, 19}, {0, 4, 4, false, -1}, {0, 4, 4, true, 3},  {1, 3, 4, false, 21},
             {2, 2, 4, true, 24},      {3, 1, 4, false, 25}, {4, 0, 4, false, 34}, {4, 0, 4, true, 5},
             {4, 0, 0, false, 18},     {4, 0, 0, true, 28}};
  for (const auto& k : cas) {
    c.NbRev = {k.Rev, 0};
    c.NbNonRev = {k.NonRev, 0};
    c.NbNonSup = {k.NonSup, 0};
    EXPECT_EQ(ImageNoeudCycle({}, c, "", k.Note), k.Image) << k.Rev << "/" << k.NonRev << "/" << k.NonSup;
  }
  EXPECT_EQ(ImageNoeudCycle({true, true, false}, c, "", false), 37);
  EXPECT_EQ(ImageNoeudCycle({true, true, true}, c, "", true), 36);
}

KEL_INSTANCIER_MAGASINS(VisasBalance);

}  // namespace
}  // namespace kel
