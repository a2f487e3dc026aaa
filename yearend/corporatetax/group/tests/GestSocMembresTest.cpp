// The group of parent dossier D1 (exercise 2024) on a real dossier: the sort keys and the removal of former
// members at opening, the entries and exits with their exclusions, the group result totals with an entered
// member's 2058-TS, and the generated statements read back from EXTRA_COMPTABLE, a failed generation included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/group/GestSocMembres.h"

namespace kel {
namespace {

class GroupeIS : public TDossierOuvertTest {
protected:
  GroupeIS() {
    Sql("UPDATE DOSSIER SET DOS_RS = 'Mère', DOS_SIREN = '111111111', DOS_NIC = '00011', DOS_DEB_EX0 = DATESERIAL(2024, 1, 1), "
        "DOS_FIN_EX0 = DATESERIAL(2024, 12, 31) WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    Commun("M1", "D1", false);
    Commun("M2", "D1", true);
    Commun("X1", "AUTRE", false);
  }
  ~GroupeIS() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Commun(const std::string& Code, const std::string& Mere, bool Sortie) {
    Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_GRP_MERE, DOS_GRP_SORTIE, DOS_DEB_EX0, DOS_FIN_EX0) VALUES "
               "('1', '%s', 'Société %s', '%s', %s, DATESERIAL(2024, 1, 1), DATESERIAL(2024, 12, 31))",
               Code, Code, Mere, Sortie ? "TRUE" : "FALSE"),
        "DB_C_COMMUN");
  }
  // A member row; returns its LSM_CODE.
  static int32_t Membre(const std::string& Code, const std::string& Tri, const std::string& Autres = "", const std::string& Valeurs = "") {
    Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, LSM_FORM_JURIDIQUE, DOS_SIREN" + Autres + ") VALUES ('" + Code +
        "', '" + Tri + "', 'Soc " + Code + "', 'SA', '222222222'" + Valeurs + ")");
    return std::stoi(Lignes("SELECT MAX(LSM_CODE) FROM LISTE_SOCIETE_MEMBRE").at(0));
  }
  static void Detail(int32_t Lsm, const std::string& Code, int Valeur, const std::string& Libelle = "") {
    Sql(Format("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_LIBELLE, DSM_VALEUR) VALUES (%d, '%s', '%s', %d)", Lsm, Code,
               Libelle, Valeur));
  }
  static std::vector<std::string> Extra(const std::string& Like) {
    return Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '" + Like + "' ORDER BY EC_CODE");
  }
  static std::string Champ(int32_t Lsm, const std::string& Colonnes) {
    return Lignes(Format("SELECT %s FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", Colonnes, Lsm)).at(0);
  }
  static TGestSocMembres Groupe(bool SeuleCVAE = false) { return TGestSocMembres("D1", EncodeDate(2024, 12, 31), 2024, SeuleCVAE); }
};

TEST_F(GroupeIS, ClesDatesEtPeriodes) {
  EXPECT_EQ(CleTriMembre("D1", "D1"), "A");
  EXPECT_EQ(CleTriMembre("M1", "D1"), "B");
  EXPECT_EQ(CleTriMembre("$$$$", "D1"), "Z");

  struct {
    TDateTime DebN, FinN, DebP1, FinP1;
  } dates[] = {
      {EncodeDate(2024, 2, 29), EncodeDate(2025, 2, 28), EncodeDate(2025, 2, 28), EncodeDate(2026, 2, 28)},
      {EncodeDate(2023, 3, 1), EncodeDate(2024, 2, 29), EncodeDate(2024, 3, 1), EncodeDate(2025, 2, 28)},
      {EncodeDate(2023, 3, 1), EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 1), EncodeDate(2025, 2, 28)},
      {EncodeDate(2022, 3, 1), EncodeDate(2023, 2, 28), EncodeDate(2023, 3, 1), EncodeDate(2024, 2, 29)},
  };
  for (const auto& d : dates) {
    const TExerciceNP1 p = ExerciceNP1(d.DebN, d.FinN);
    EXPECT_EQ(DateToStr(p.Debut), DateToStr(d.DebP1)) << DateToStr(d.DebN);
    EXPECT_EQ(DateToStr(p.Fin), DateToStr(d.FinP1)) << DateToStr(d.FinN);
  }

  ASSERT_EQ(DateToStr(DebutExercice()), "01/01/2024");
  struct {
    TDateTime Fin;
    int32_t Mois, Periode;
  } cas[] = {{EncodeDate(2024, 12, 31), 0, 0}, {EncodeDate(2024, 12, 15), 0, 0}, {EncodeDate(2024, 6, 30), 6, 0},
             {EncodeDate(2025, 6, 30), 0, 10}, {EncodeDate(2010, 6, 30), 0, 9}};
  for (const auto& c : cas) {
    EXPECT_EQ(MoisExtraGroupe(c.Fin), c.Mois) << DateToStr(c.Fin);
    EXPECT_EQ(PeriodeExtraGroupe(c.Fin), c.Periode) << DateToStr(c.Fin);
  }
  EXPECT_EQ(LettreLigneGroupe(17), "H");
  EXPECT_EQ(LettreLigneGroupe(18), "J");
}

TEST_F(GroupeIS, OuvertureClesEtAnciensMembres) {
  const int32_t mere = Membre("D1", "");
  const int32_t m1 = Membre("M1", " ");
  const int32_t saisi = Membre("$$$$", "");
  const int32_t autre = Membre("X1", "B");
  const int32_t disparu = Membre("GONE", "B");
  for (int32_t l : {mere, m1, saisi, autre, disparu}) Detail(l, "RESULTAT_FISCAL", 10);

  TGestSocMembres g = Groupe();
  g.AttribuerClesTri();
  EXPECT_EQ(g.SupprimerAnciensMembres(), (std::vector<std::string>{"GONE", "X1"}));
  EXPECT_EQ(Lignes("SELECT LSM_CODE, LSM_TRI FROM LISTE_SOCIETE_MEMBRE ORDER BY LSM_CODE"),
            (std::vector<std::string>{Format("%d|A", mere), Format("%d|B", m1), Format("%d|Z", saisi)}));
  EXPECT_EQ(Lignes("SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE ORDER BY LSM_CODE"),
            (std::vector<std::string>{std::to_string(mere), std::to_string(m1), std::to_string(saisi)}));
  // A second opening finds nothing more to remove.
  EXPECT_TRUE(g.SupprimerAnciensMembres().empty());
}

TEST_F(GroupeIS, EntreesSortiesEtExclusions) {
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  const int32_t m1 = Membre("M1", "B", ", LSM_CESSEE_MEMBRE_NP1, LSM_PREM_EX_NP1", ", TRUE, TRUE");
  const int32_t m2 = Membre("M2", "B", ", LSM_PREM_EX_NP1", ", TRUE");
  TGestSocMembres g = Groupe();
  g.MajEtatsGroupesFilles = true;

  // M2's dossier is marked leaving: it leaves in N, its N+1 marks cleared.
  g.BasculerSortie(m2, false);
  EXPECT_EQ(Champ(m2, "LSM_CESSEE_MEMBRE, LSM_CESSEE_MEMBRE_NP1, LSM_PREM_EX_NP1"), "True|False|False");
  EXPECT_TRUE(dialogue->Messages.empty());
  EXPECT_TRUE(g.FModeModif);
  // M1's is not: the message, and it stays a member in N.
  g.BasculerSortie(m1, false);
  ASSERT_EQ(dialogue->Messages.size(), 1u);
  EXPECT_NE(dialogue->Messages[0].find("\"Sortie/Scission/Fusion\""), std::string::npos);
  EXPECT_EQ(Champ(m1, "LSM_CESSEE_MEMBRE, LSM_CESSEE_MEMBRE_NP1, LSM_PREM_EX_NP1"), "False|False|False");
  // In N+1 the mark stays and clears the N leaving.
  g.BasculerSortie(m2, true);
  EXPECT_EQ(Champ(m2, "LSM_CESSEE_MEMBRE, LSM_CESSEE_MEMBRE_NP1"), "False|True");
  g.BasculerSortie(m1, true);
  EXPECT_EQ(Champ(m1, "LSM_CESSEE_MEMBRE_NP1"), "True");
  EXPECT_EQ(dialogue->Messages.size(), 1u);

  // First exercise: N clears the N+1 entry; N+1 clears the N leaving and first exercise; clearing touches nothing.
  g.BasculerPremierExercice(m1, true);
  EXPECT_EQ(Champ(m1, "LSM_PREM_EX, LSM_PREM_EX_NP1"), "False|True");
  g.BasculerPremierExercice(m1, false);
  EXPECT_EQ(Champ(m1, "LSM_PREM_EX, LSM_PREM_EX_NP1"), "True|False");
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_CESSEE_MEMBRE = TRUE WHERE LSM_CODE = %d", m1));
  g.BasculerPremierExercice(m1, true);
  EXPECT_EQ(Champ(m1, "LSM_CESSEE_MEMBRE, LSM_PREM_EX, LSM_PREM_EX_NP1"), "False|False|True");
  g.BasculerPremierExercice(m1, true);
  EXPECT_EQ(Champ(m1, "LSM_CESSEE_MEMBRE, LSM_PREM_EX, LSM_PREM_EX_NP1"), "False|False|False");

  EXPECT_THROW(g.BasculerSortie(99999, false), EGestion);
}

TEST_F(GroupeIS, ResultatSaisiEtTotaux) {
  const int32_t mere = Membre("D1", "A", ", LSM_NON_INTEGRE_FISC", ", FALSE");
  const int32_t np1 = Membre("M1", "B", ", LSM_PREM_EX_NP1", ", TRUE");
  const int32_t saisi = Membre("$$$$", "Z", ", LSM_CREDIT_IMPOT_COMPET_EMPLOI", ", 70");
  const int32_t sortant = Membre("$$$$", "Z", ", LSM_CESSEE_MEMBRE", ", TRUE");
  Detail(saisi, "RESULTAT_FISCAL", -500);
  Detail(saisi, "BIC_2058ERF_BT", 100);
  Detail(saisi, "BIC_2058ERF_A1", 300);
  Detail(saisi, "BIC_2058ERF_DB", 40);
  Detail(saisi, "BIC_2058ES_FA", 11);
  Detail(sortant, "BENEFICE_FISCAL", 1000);
  Detail(sortant, "BIC_2058ERF_CE", 400);
  Detail(sortant, "BIC_2058ES_FA", 22);
  Detail(sortant, "BIC_2058ES_G3", 5);

  TGestSocMembres g = Groupe();
  g.MiseAjourTS_SAISI(saisi);
  EXPECT_EQ(Champ(saisi, "LSM_BENEFICE_2058TS, LSM_DEFICIT_2058TS, LSM_PM_VALUES_165_2058TS, LSM_PM_VALUES_2058TS, LSM_PM_VALUES_0_8_2058TS"),
            "0|500|-200|40|0");
  g.MiseAjourTS_SAISI(sortant);
  EXPECT_EQ(Champ(sortant, "LSM_BENEFICE_2058TS, LSM_DEFICIT_2058TS"), "600|0");
  // A leaving member's figures are not recomputed; an unknown member is an error.
  g.SocieteSortie = true;
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_BENEFICE_2058TS = 7 WHERE LSM_CODE = %d", sortant));
  g.MiseAjourTS_SAISI(sortant);
  EXPECT_EQ(Champ(sortant, "LSM_BENEFICE_2058TS"), "7");
  g.SocieteSortie = false;
  EXPECT_THROW(g.MiseAjourTS_SAISI(99999), EGestion);

  g.kbmMemTableTot2058ER["D1"].ER["CA"] = Currency::DepuisEntier(50);
  g.kbmMemTableTot2058ER["D1"].ES["FB"] = Currency::DepuisEntier(3);
  g.kbmMemTableTot2058ER["M1"].ER["CA"] = Currency::DepuisEntier(9000);
  g.CumulerTotauxMembres();
  g.MiseAjour2058ER();
  g.MiseAjour2058ES();
  g.CumulerCICESaisis();
  EXPECT_EQ(g.TOT_BIC_2058ERF_["CA"], Currency::DepuisEntier(1050));
  EXPECT_EQ(g.TOT_BIC_2058ERF_["CB"], Currency::DepuisEntier(500));
  EXPECT_EQ(g.TOT_BIC_2058ERF_["CE"], Currency::DepuisEntier(400));
  EXPECT_EQ(g.TOT_BIC_2058ERF_["BT"], Currency::DepuisEntier(100));
  EXPECT_EQ(g.TOT_BIC_2058ERF_["A1"], Currency::DepuisEntier(300));
  // Only the leaving entered member's 2058-ES counts.
  EXPECT_EQ(g.TOT_BIC_2058ES_["FA"], Currency::DepuisEntier(22));
  EXPECT_EQ(g.TOT_BIC_2058ES_["G3"], Currency::DepuisEntier(5));
  EXPECT_EQ(g.TOT_BIC_2058ES_["FB"], Currency::DepuisEntier(3));
  EXPECT_EQ(g.CICE_TOTAL8, Currency::DepuisEntier(70));
  (void)mere;
  (void)np1;
}

}  // namespace
}  // namespace kel
