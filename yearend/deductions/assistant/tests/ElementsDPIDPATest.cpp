// The farming deductions' elements and ceiling settings on a real dossier (Jet files and SQLite engine): a
// kind's total and count, the single kinds written once and again, the memos, the document link; the
// whole-number entry; the settings taken from the firm unless the dossier has its own, the firm's value stored
// as its mark so that a later firm value shows through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/log/EGestion.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"
#include "yearend/deductions/assistant/ParamDPIDPA.h"

namespace kel {
namespace {

Currency C(double v) { return Currency::DepuisDouble(v); }

class TElementsDPIDPATest : public TDossierOuvertMagasinTest {
protected:
  TElementsDPIDPATest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_REVISION") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_REVISION") {
    return LignesRequete(Requete, Alias);
  }
};

TEST_P(TElementsDPIDPATest, TotauxEtElementsUniques) {
  ASSERT_TRUE(Ouvert());
  TElementsDPIDPA e;
  // A kind without rows, and the kinds without a code.
  EXPECT_EQ(e.ValeurElements(tedAssInclure), Currency());
  EXPECT_EQ(e.NbElements(), 0);
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('ASSI', 'Subvention', 1200.5), "
      "('ASSI', 'Indemnité', 300), ('ASSE', 'Plus-value', 99)");
  EXPECT_EQ(e.ValeurElements(tedAssInclure), C(1500.5));
  EXPECT_EQ(e.NbElements(), 2);
  for (TTypeElementDPIDPA t : {tedNil, tedMtDeduction}) {
    EXPECT_EQ(e.ValeurElements(t), Currency());
    EXPECT_EQ(e.NbElements(), 0);
  }
  // "PCNS" created under its code, then the same value again, then another.
  EXPECT_TRUE(e.ModifierElementUnique(tedPlafCompNbSal, C(3)));
  EXPECT_EQ(Lignes("SELECT DPI_DPA_LIB, DPI_DPA_MT FROM DPI_DPA WHERE DPI_DPA_TYPE = 'PCNS'"), std::vector<std::string>{"PCNS|3"});
  EXPECT_FALSE(e.ModifierElementUnique(tedPlafCompNbSal, C(3)));
  EXPECT_TRUE(e.ModifierElementUnique(tedPlafCompNbSal, C(4)));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_DPA WHERE DPI_DPA_TYPE = 'PCNS'"), std::vector<std::string>{"1"});
  // A memo kind keeps its text; a list kind is not written here.
  const std::string memo = "Aléas climatiques\r\nGrêle";
  EXPECT_TRUE(e.ModifierElementUnique(tedDPAMemo, Currency(), &memo));
  EXPECT_EQ(e.ValeurElementsMemo(tedDPAMemo), memo);
  EXPECT_THROW(e.ModifierElementUnique(tedAssInclure, C(1)), EGestion);
  EXPECT_EQ(e.ValeurElements(tedAssInclure), C(1500.5));
  // The linked document.
  EXPECT_EQ(ValeurElementGEDDPIDPA(), 0);
  EXPECT_FALSE(GEDDocInclusDPIDPA());
  e.ModifierElementUnique(tedGED, C(123456));
  e.ModifierElementUnique(tedGEDDocInclus, C(1));
  EXPECT_EQ(ValeurElementGEDDPIDPA(), 123456);
  EXPECT_TRUE(GEDDocInclusDPIDPA());
  e.ModifierElementUnique(tedGED, C(5000000000.0));
  EXPECT_THROW(ValeurElementGEDDPIDPA(), EGestion);
}

TEST_P(TElementsDPIDPATest, ParametresDuCabinetEtDuDossier) {
  ASSERT_TRUE(Ouvert());
  Sql("DELETE FROM DPI_DPA_PARAM", "DB_C_REVISION");
  EXPECT_EQ(ParamDPIDPA(), TParamDPIDPA{});
  Sql("INSERT INTO DPI_DPA_PARAM (DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX) VALUES (150000, 4)", "DB_C_REVISION");
  EXPECT_EQ(ParamDPIDPA(), (TParamDPIDPA{C(150000), 4}));
  // The firm's values stored as their marks; a later firm value shows through.
  EnregistrerParamDPIDPA({C(150000), 4});
  EXPECT_EQ(Lignes("SELECT DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX FROM DPI_DPA_PARAM"), std::vector<std::string>{"|-1"});
  Sql("UPDATE DPI_DPA_PARAM SET DDP_MT_CUMULE = 160000, DDP_NB_ASSOCIES_MAX = 3", "DB_C_REVISION");
  EXPECT_EQ(ParamDPIDPA(), (TParamDPIDPA{C(160000), 3}));
  // The dossier's own values, one row kept; the number held within its bounds.
  EnregistrerParamDPIDPA({C(100000), 40000});
  EnregistrerParamDPIDPA({C(120000), 40000});
  EXPECT_EQ(Lignes("SELECT DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX FROM DPI_DPA_PARAM"), std::vector<std::string>{"120000|32767"});
  EXPECT_EQ(ValeurParamDPIDPA(tpdMtCumule), C(120000));
  EXPECT_EQ(ValeurParamDPIDPA(tpdNbAssociesMax), C(32767));
  EXPECT_EQ(ValeurParamDPIDPA(tpdPourcMoy), Currency());
  // An empty number in the dossier row is the firm's too.
  Sql("UPDATE DPI_DPA_PARAM SET DDP_NB_ASSOCIES_MAX = NULL");
  EXPECT_EQ(ParamDPIDPA().NbAssociesMax, 3);
}

// A list kind's rows added, changed and deleted; the checks before a row is posted.
TEST_P(TElementsDPIDPATest, ListeDUnType) {
  ASSERT_TRUE(Ouvert());
  const int32_t a = AjouterElementDPIDPA(tedAssExclure, "Plus-value", C(100));
  const int32_t b = AjouterElementDPIDPA(tedAssExclure, "Indemnité", C(50));
  AjouterElementDPIDPA(tedAssInclure, "Autre", C(7));
  EXPECT_NE(a, b);
  ModifierElementDPIDPA(a, "Plus-value nette", C(120));
  SupprimerElementDPIDPA(b);
  const std::vector<TElementDPIDPA> l = ListeElementsDPIDPA(tedAssExclure);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Libelle, "Plus-value nette");
  EXPECT_EQ(l[0].Montant, C(120));
  bool silencieux = false;
  EXPECT_EQ(RefusLigneElementDPIDPA(" ", Currency(), silencieux), "");
  EXPECT_TRUE(silencieux);
  EXPECT_EQ(RefusLigneElementDPIDPA("Libellé", Currency(), silencieux),
            "Vous n'avez pas saisi de montant, impossible de valider la saisie de la ligne.");
  EXPECT_FALSE(silencieux);
  EXPECT_EQ(RefusLigneElementDPIDPA(" ", C(3), silencieux), "Vous n'avez pas saisi de libellé, impossible de valider la saisie de la ligne.");
  EXPECT_EQ(RefusLigneElementDPIDPA("Libellé", C(3), silencieux), "");
}

KEL_INSTANCIER_MAGASINS(TElementsDPIDPATest);

// The whole number of the partners' edit, within 0 .. 32767.
TEST(EntierAjuste, TexteSaisi) {
  const struct {
    const char* Texte;
    double Actuel;
    int64_t Attendu;
  } cas[] = {{"12.5", 0, 12}, {"12,5", 0, 12}, {"40000", 0, 32767}, {"-3", 0, 0}, {"", 7.9, 7}, {"1a", 5, 5}, {" 8 ", 0, 8}};
  for (const auto& c : cas) EXPECT_EQ(EntierAjuste(c.Texte, Currency::DepuisDouble(c.Actuel), 0, 32767), c.Attendu) << c.Texte;
}

}  // namespace
}  // namespace kel
