// The cycles tree on the small dossier: the captions' percentages, the assistants by right and by the dossier's
// corporate tax, the unused ones hidden unless listed to show, their used image, the cycles without movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELValSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/AssistantsORI.h"
#include "revision/workspace/ArbreCycles.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class ArbreCycles : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    for (TCodeORI c : {coGestionIS, coAcomptesIS, coRappBanque, coCreancesDouteuses}) DefinirCyclesORI(c, "B");
    // Every assistant's right but the doubtful receivables'.
    Sql("DELETE FROM FONCTION", "DB_C_COMMUN");
    std::vector<std::string> codes;
    for (const TEnregORI& o : TableORI())
      if (o.FctCode != "RCDO" && std::find(codes.begin(), codes.end(), o.FctCode) == codes.end()) codes.push_back(o.FctCode);
    for (const std::string& c : codes) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + c + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  }
  void TearDown() override {
    ReinitialiserTableORI();
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().DOS_IMP = ' ';
    TDossierBalanceTest::TearDown();
  }
  static const TNoeudCycle* Noeud(const std::vector<TNoeudCycle>& Arbre, const std::string& Cycle) {
    for (const TNoeudCycle& n : Arbre)
      if (n.Cycle == Cycle) return &n;
    return nullptr;
  }
  static const TNoeudCycle* Enfant(const TNoeudCycle& Parent, const std::string& Libelle) {
    for (const TNoeudCycle& n : Parent.Enfants)
      if (n.Libelle == Libelle) return &n;
    return nullptr;
  }
};

TEST_P(ArbreCycles, LibellesDesCycles) {
  TCompteursCycles c;
  c.Charger();
  EXPECT_EQ(LibelleCycle(c, "B", ""), "B - Tiers (60%)");
  EXPECT_EQ(LibelleCycle(c, "*", ""), "Tous (57%)");
  EXPECT_EQ(LibelleCycle(c, "C", ""), "C - Charges");  // none revised
  EXPECT_EQ(LibelleCycle(c, "A", ""), "A - Capitaux");  // all revised
  EXPECT_EQ(LibelleCycle(c, "Z", ""), "Z - Vide");
  // 1 revised of 300: 0 in the caption, but shown.
  TCompteursCycle& z = c.Positionner("Z");
  z.NbRev = {1, 0};
  z.NbNonRev = {299, 0};
  z.NbNonSup = {300, 0};
  EXPECT_EQ(LibelleCycle(c, "Z", ""), "Z - Vide (0%)");
  EXPECT_EQ(ImageNoeudCycle({}, z, "", false), 19);
  // Every account supervised: no percentage.
  z.NbNonSup = {0, 0};
  EXPECT_EQ(LibelleCycle(c, "Z", ""), "Z - Vide");
  EXPECT_THROW(LibelleCycle(c, "Q", ""), EGestion);
}

TEST_P(ArbreCycles, AssistantsSelonDroitsEtImposition) {
  TCompteursCycles c;
  TOptionsArbreCycles o;
  std::vector<TNoeudCycle> arbre = ConstruireArbreCycles(c, o);
  ASSERT_EQ(arbre.size(), 5u);
  EXPECT_EQ(arbre[0].Libelle, "Tous (57%)");
  const TNoeudCycle& b = *Noeud(arbre, "B");
  EXPECT_NE(Enfant(b, "Résultat fiscal"), nullptr);
  EXPECT_EQ(Enfant(b, "Gestion IS"), nullptr);
  EXPECT_EQ(Enfant(b, "Acomptes IS"), nullptr);
  EXPECT_EQ(Enfant(b, "Créances douteuses"), nullptr);  // no right
  ASSERT_NE(Enfant(b, "Rapprochement bancaire"), nullptr);
  EXPECT_EQ(Enfant(b, "Rapprochement bancaire")->Image, ImageORINonUtilise);
  EXPECT_EQ(Enfant(b, "Rapprochement bancaire")->Etat, coRappBanque);
  for (const TNoeudCycle& n : arbre)
    for (const TNoeudCycle& a : n.Enfants) EXPECT_NE(a.Libelle, "Créances douteuses") << n.Libelle;

  // Subject to corporate tax: both corporate-tax assistants; the written entries mark the first as used.
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"OD\", 2024, 12, \"ORI_RGIS\")");
  arbre = ConstruireArbreCycles(c, o);
  const TNoeudCycle& b2 = *Noeud(arbre, "B");
  ASSERT_NE(Enfant(b2, "Gestion IS"), nullptr);
  EXPECT_EQ(Enfant(b2, "Gestion IS")->Image, ImageORIUtilise);
  EXPECT_NE(Enfant(b2, "Acomptes IS"), nullptr);
  EXPECT_EQ(Enfant(b2, "Résultat fiscal"), nullptr);
}

TEST_P(ArbreCycles, AssistantsNonUtilisesEtCyclesSansMouvement) {
  TCompteursCycles c;
  TOptionsArbreCycles o;
  o.MasquerORI = true;
  EXPECT_EQ(Enfant(*Noeud(ConstruireArbreCycles(c, o), "B"), "Rapprochement bancaire"), nullptr);
  // Listed to show: kept although unused.
  Parametre("PAR_ORI_AFF", Variant("coRappBanque;"));
  EXPECT_NE(Enfant(*Noeud(ConstruireArbreCycles(c, o), "B"), "Rapprochement bancaire"), nullptr);
  // A statement line of the exercise: used.
  Parametre("PAR_ORI_AFF", Variant(""));
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE) VALUES (\"512000\", DATESERIAL(2024, 5, 2))");
  std::vector<TNoeudCycle> arbre = ConstruireArbreCycles(c, o);
  const TNoeudCycle* rapp = Enfant(*Noeud(arbre, "B"), "Rapprochement bancaire");
  ASSERT_NE(rapp, nullptr);
  EXPECT_EQ(rapp->Image, ImageORIUtilise);

  // The fees return: used once a return of the dossier was validated during the exercise (its last day
  // included), not for one of the year before or of another dossier.
  DefinirCyclesORI(coDAS2, "B");
  o.MasquerORI = false;
  const auto das2 = [&](TDateTime Validation, const std::string& Dossier) {
    const KELValSQL& jet = KELValSQLJet::Instance();
    Sql("DELETE FROM EDIDAS2", "DB_C_COMPTA");
    Sql("INSERT INTO EDIDAS2 (CAB_CODE, DOS_CODE, EDIDAS2_VAL) VALUES (" + jet.Texte(CodeCabinetEnCours()) + ", " + jet.Texte(Dossier) +
            ", " + jet.LaDate(Validation) + ")",
        "DB_C_COMPTA");
    const std::vector<TNoeudCycle> a = ConstruireArbreCycles(c, o);
    const TNoeudCycle* n = Enfant(*Noeud(a, "B"), "DAS2");
    return n == nullptr ? -1 : n->Image;
  };
  EXPECT_EQ(das2(EncodeDate(2024, 6, 30), CodeDossierEnCours()), ImageORIUtilise);
  EXPECT_EQ(das2(EncodeDate(2024, 12, 31), CodeDossierEnCours()), ImageORIUtilise);
  EXPECT_EQ(das2(EncodeDate(2023, 12, 31), CodeDossierEnCours()), ImageORINonUtilise);
  EXPECT_EQ(das2(EncodeDate(2024, 6, 30), "AUTRE"), ImageORINonUtilise);
  Sql("DELETE FROM EDIDAS2", "DB_C_COMPTA");
  o.MasquerORI = true;

  o.MasquerCyclesNonMouv = true;
  arbre = ConstruireArbreCycles(c, o);
  EXPECT_EQ(Noeud(arbre, "Z"), nullptr);
  EXPECT_NE(Noeud(arbre, "A"), nullptr);
  EXPECT_EQ(ChargerCyclesMouvementes(), (std::set<std::string>{"*", "A", "B", "C"}));
}

KEL_INSTANCIER_MAGASINS(ArbreCycles);

}  // namespace
}  // namespace kel
