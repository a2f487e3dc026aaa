// The group of parent dossier D1 (exercise 2024) on a real dossier: the sort keys and the removal of former
// members at opening, the entries and exits with their exclusions, the group result totals with an entered
// member's 2058-TS, and the generated statements read back from EXTRA_COMPTABLE, a failed generation included.
#include <gtest/gtest.h>

#include <algorithm>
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
  // A statement on the temporary database itself: its TMP_ tables have no structure the alias could read.
  static void SqlTemp(const std::string& Requete) { KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_TEMP"), Requete); }
  // "label|amount of N" of the month-0 value Code, empty when there is none.
  static std::string Valeur(const std::string& Code) {
    const std::vector<std::string> l =
        Lignes("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = '" + Code + "'");
    return l.empty() ? std::string() : l.at(0);
  }
  static size_t NombreAvecLibelle(const std::string& Like, const std::string& Libelle) {
    return Lignes("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '" + Like + "' AND EC_LIB = '" + Libelle + "'").size();
  }
  static std::string Champ(int32_t Lsm, const std::string& Colonnes) {
    return Lignes(Format("SELECT %s FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", Colonnes, Lsm)).at(0);
  }
  static bool Affiche(const test::TDialogueReponses& D, const std::string& Message) {
    return std::find(D.Messages.begin(), D.Messages.end(), Message) != D.Messages.end();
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

  // M2's dossier is marked leaving: it leaves in N, its N+1 marks cleared. Its files are not there: its
  // leaving figures cannot be read, which is said, and the parent stays open.
  g.BasculerSortie(m2, false);
  EXPECT_EQ(Champ(m2, "LSM_CESSEE_MEMBRE, LSM_CESSEE_MEMBRE_NP1, LSM_PREM_EX_NP1"), "True|False|False");
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  EXPECT_FALSE(g.Erreurs.empty());
  EXPECT_TRUE(g.FModeModif);
  dialogue->Messages.clear();
  // M1's is not: the message, and it stays a member in N; its N+1 leaving stays, its N+1 entry goes.
  g.BasculerSortie(m1, false);
  ASSERT_EQ(dialogue->Messages.size(), 1u);
  EXPECT_NE(dialogue->Messages[0].find("\"Sortie/Scission/Fusion\""), std::string::npos);
  EXPECT_EQ(Champ(m1, "LSM_CESSEE_MEMBRE, LSM_CESSEE_MEMBRE_NP1, LSM_PREM_EX_NP1"), "False|True|False");
  // In N+1 the mark stays and clears the N leaving.
  dialogue->Messages.clear();
  g.BasculerSortie(m2, true);
  EXPECT_EQ(Champ(m2, "LSM_CESSEE_MEMBRE, LSM_CESSEE_MEMBRE_NP1"), "False|True");
  // M1's N+1 leaving, kept above, undone then set again.
  g.BasculerSortie(m1, true);
  EXPECT_EQ(Champ(m1, "LSM_CESSEE_MEMBRE_NP1"), "False");
  g.BasculerSortie(m1, true);
  EXPECT_EQ(Champ(m1, "LSM_CESSEE_MEMBRE_NP1"), "True");
  EXPECT_TRUE(dialogue->Messages.empty());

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

// The statements typed for an entered member: every field of its forms stored once saved (0 and " " when
// never typed), its 2058-TS computed, a non-zero 2058-ES line making it leave and none making it stay, its
// tax credits read from its 2069-RCI.
TEST_F(GroupeIS, EtatsSaisis) {
  const int32_t saisi = Membre("$$$$", "Z");
  Detail(saisi, "RESULTAT_FISCAL", 800, "texte");
  TGestSocMembres g = Groupe();
  EXPECT_THROW(g.PreparerSaisie(99999, {}), EGestion);
  g.PreparerSaisie(saisi, {"BIC_2058ES_FA", "BIC_2058ES_FB", "RESULTAT_FISCAL", "BIC_2058ES_FA"});
  std::vector<std::string> source = Lignes("SELECT REG_CODE, TEXTE, N FROM TMP_REGROUP_GROUPES", "DB_TEMP");
  std::sort(source.begin(), source.end());
  EXPECT_EQ(source,
            (std::vector<std::string>{"BIC_2058ES_FA| |0", "BIC_2058ES_FB| |0", "RESULTAT_FISCAL|texte|800"}));

  SqlTemp("UPDATE TMP_REGROUP_GROUPES SET N = 15 WHERE REG_CODE = 'BIC_2058ES_FA'");
  g.EnregistrerSaisie(saisi, "2058ESF-1");
  EXPECT_EQ(Lignes(Format("SELECT REG_CODE, DSM_LIBELLE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d ORDER BY REG_CODE", saisi)),
            (std::vector<std::string>{"BIC_2058ES_FA| |15", "BIC_2058ES_FB| |0", "RESULTAT_FISCAL|texte|800"}));
  EXPECT_EQ(Champ(saisi, "LSM_CESSEE_MEMBRE, LSM_BENEFICE_2058TS"), "True|800");
  EXPECT_TRUE(g.FModeModif);
  // Cleared again: it stays; a second save changes nothing more.
  g.PreparerSaisie(saisi, {"BIC_2058ES_FA"});
  SqlTemp("UPDATE TMP_REGROUP_GROUPES SET N = 0 WHERE REG_CODE = 'BIC_2058ES_FA'");
  for (int i = 0; i < 2; ++i) g.EnregistrerSaisie(saisi, "2058ESF-1");
  EXPECT_EQ(Champ(saisi, "LSM_CESSEE_MEMBRE"), "False");
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", saisi)), (std::vector<std::string>{"3"}));

  g.PreparerSaisie(saisi, {"RCI_REC_101", "RCI_REC_301", "RCI_REC_102", "RCI_REC_302", "RCI_REC_303"});
  SqlTemp("UPDATE TMP_REGROUP_GROUPES SET TEXTE = 'CIR - recherche' WHERE REG_CODE = 'RCI_REC_101'");
  SqlTemp("UPDATE TMP_REGROUP_GROUPES SET TEXTE = 'FAMille' WHERE REG_CODE = 'RCI_REC_102'");
  SqlTemp("UPDATE TMP_REGROUP_GROUPES SET N = 120 WHERE REG_CODE = 'RCI_REC_301'");
  SqlTemp("UPDATE TMP_REGROUP_GROUPES SET N = 30 WHERE REG_CODE = 'RCI_REC_302'");
  SqlTemp("UPDATE TMP_REGROUP_GROUPES SET N = 99 WHERE REG_CODE = 'RCI_REC_303'");
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_RED_IMPOT_2058CG = 5 WHERE LSM_CODE = %d", saisi));
  g.EnregistrerSaisie(saisi, "2069RCI-1");
  EXPECT_EQ(Champ(saisi, "LSM_CREDIT_IMPOT_2058CG, LSM_CREDIT_IMPOT_FAM_2058CG, LSM_RED_IMPOT_2058CG, LSM_CREDIT_IMPOT_APP_2058CG"),
            "120|30|0|0");
}

// The credits' labels of the 2058-CG in label order, letter case and accents aside; two spellings of one label in
// another case are summed under the first.
TEST_F(GroupeIS, LibellesDesCreditsDansLOrdreDesLibelles) {
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  Membre("D1", "A");
  const int32_t s01 = Membre("S01", "B", ", LSM_CA_2058RG", ", 100");
  const char* const noms[7] = {"Éco-prêt", "Fonds", "Dons", "crédit impôt", "CIR", "cii", "Crédit impôt"};
  for (int n = 1; n <= 7; ++n) {
    Detail(s01, Format("RCI_DIS_1%.2d", n), 0, noms[n - 1]);
    Detail(s01, Format("RCI_DIS_3%.2d", n), n * 10);
  }
  TGestSocMembres g = Groupe();
  g.MajEtatsGroupesFilles = true;
  g.GenererEtatsGroupe();
  const struct {
    const char* Code;
    const char* Attendu;
  } cas[] = {
      {"SC58CG°001261", "cii|0"},          {"SC58CG°001271", "|60"},
      {"SC58CG°001262", "CIR|0"},          {"SC58CG°001272", "|50"},
      {"SC58CG°001263", "crédit impôt|0"}, {"SC58CG°001273", "|110"},
      {"SC58CG°001264", "Dons|0"},         {"SC58CG°001274", "|30"},
      {"SC58CG°002261", "Éco-prêt|0"},     {"SC58CG°002271", "|10"},
      {"SC58CG°002262", "Fonds|0"},        {"SC58CG°002272", "|20"},
      {"SC58CG°002263", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(Valeur(c.Code), c.Attendu) << c.Code;
}

// Parent D1, an N+1 entrant NP, three leaving members L1 to L3 and nine members S01 to S09, all with
// information 0: their places on each form, and what a leaving member and an entrant are left out of.
TEST_F(GroupeIS, GenerationPagesEtLettres) {
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  Membre("D1", "A");
  Membre("NP", "B", ", LSM_PREM_EX_NP1, LSM_CA_2058RG", ", TRUE, 5000");
  for (const char* l : {"L1", "L2", "L3"}) Membre(l, "B", ", LSM_CESSEE_MEMBRE, LSM_CA_2058RG", ", TRUE, 1000");
  int32_t s01 = 0;
  for (int i = 1; i <= 9; ++i) {
    const int32_t l = Membre(Format("S%.2d", i), "B", ", LSM_CA_2058RG, LSM_BENEFICE_2058TS", Format(", %d, %d", i * 100, i));
    if (i == 1) s01 = l;
  }
  // Eight credit lines under three labels, each named by its 1nn twin.
  const char* const noms[8] = {"CIR", "CII", "AUTRE", "CIR", "CII", "CIR", "CIR", "CII"};
  for (int n = 1; n <= 8; ++n) {
    Detail(s01, Format("RCI_DIS_1%.2d", n), 0, noms[n - 1]);
    Detail(s01, Format("RCI_DIS_3%.2d", n), n * 10);
  }
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('S2029B°00999', 0, 'ancien')");

  TGestSocMembres g = Groupe();
  g.MajEtatsGroupesFilles = true;
  g.kbmMemTableTot2058ER["D1"].ER["CA"] = Currency::DepuisEntier(50);
  g.GenererEtatsGroupe();

  struct {
    const char* Code;
    const char* Attendu;
  } cas[] = {
      // 2029-B: the staying members from line 1, the leaving ones from line 5, two a page.
      {"S2029B°00101B", "Soc D1|0"},
      {"S2029B°00102B", "Soc S01|0"},
      {"S2029B°00105B", "Soc L1|0"},
      {"S2029B°00106B", "Soc L2|0"},
      {"S2029B°00205B", "Soc L3|0"},
      {"S2029B°00101L", "NON|0"},
      {"S2029B°00105L", ""},
      {"S2029B°00999", ""},
      // 2029-B bis: the entrant in its place, the leaving members absent.
      {"S2029BBIS°00102B", "Soc NP|0"},
      {"S2029BBIS°00102L", "OUI|0"},
      {"S2029BBIS°00201B", "Soc S01|0"},
      {"S2029BBISDD", "01/01/2025|45658"},
      {"S2029BBISDF", "31/12/2025|46022"},
      // 2058-SG: nine members a page, two letters each.
      {"SC58SG°001G1", "SA Soc S08|0"},
      {"SC58SG°00101", "SA Soc D1|0"},
      {"SC58SG°00201", "SA Soc S09|0"},
      {"SNBPAGSG", "|2"},
      // 2058-TS: eight a page, leaving members included.
      {"SC58TS°00110", "SA Soc D1|0"},
      {"SC58TS°00210", "SA Soc S05|0"},
      {"SC58TS°00213", "|5"},
      {"SNBPAGTS", "|2"},
      {"SC58TS02", "|13"},
      {"SC58TSTOTGBE", "|45"},
      {"SC58RGHV", "|4500"},
      // 2058-CG: eight detail lines make two pages; three labels summed.
      {"SC58CG°00101", "SA Soc S01|0"},
      {"SC58CG°001231", "CIR|0"},
      {"SC58CG°001241", "|10"},
      {"SC58CG°00201", "SA Soc S01|0"},
      {"SC58CG°00126", ""},
      {"SC58CG°001261", "AUTRE|0"},
      {"SC58CG°001271", "|30"},
      {"SC58CG°001262", "CII|0"},
      {"SC58CG°001272", "|150"},
      {"SC58CG°001263", "CIR|0"},
      {"SC58CG°001273", "|180"},
      {"SC58CG°001264", ""},
      {"SC58CG°001V1", "SA Soc D1|0"},
      {"SC58CG°002V3", "SA Soc S09|0"},
      {"SNBPAGCG", "|2"},
      // The group result, every line written.
      {"SC58ERMCA", "|50"},
      {"SC58ERMCB", "|0"},
      {"SC58ESMG3", "|0"},
      {"SC58ERMCI", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(Valeur(c.Code), c.Attendu) << c.Code;
  // The entrant is on no form of N, the leaving members on none of the staying members'.
  EXPECT_EQ(NombreAvecLibelle("S2029B°%", "Soc NP"), 0u);
  EXPECT_EQ(NombreAvecLibelle("SC58TS°%", "SA Soc NP"), 0u);
  EXPECT_EQ(NombreAvecLibelle("S2029BBIS°%", "Soc L1"), 0u);
  EXPECT_EQ(NombreAvecLibelle("SC58SG°%", "SA Soc L1"), 0u);
  EXPECT_EQ(NombreAvecLibelle("SC58CG°%", "SA Soc L1"), 0u);
  ASSERT_FALSE(dialogue->Messages.empty());
  EXPECT_EQ(dialogue->Messages[0], "Générer la 2058-ER et la 2058-ES pour le groupe ?");

  // A second generation gives the same values.
  const std::vector<std::string> avant = Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS");
  g.GenererEtatsGroupe();
  const std::vector<std::string> apres = Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS");
  ASSERT_EQ(apres.size(), avant.size());
  for (size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(apres[i], avant[i]);
}

TEST_F(GroupeIS, GenerationSansRechargementGardeLeResultat) {
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  Membre("D1", "A");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SC58ERMCA', 0, 123), ('SC58ESMFA', 0, 4), ('CVAE_CH_GR', 0, 9)");
  TGestSocMembres g = Groupe();
  g.GenererEtatsGroupe();
  EXPECT_EQ(Valeur("SC58ERMCA"), "|123");
  EXPECT_EQ(Valeur("SC58ESMFA"), "|4");
  EXPECT_EQ(Valeur("CVAE_CH_GR"), "|9");
  EXPECT_EQ(Valeur("S2029B°00101B"), "Soc D1|0");
  EXPECT_TRUE(Affiche(*dialogue, "Les informations des sociétés membres n'ayant pas été rechargées, il est impossible de générer la "
                                 "2058-ER, 2058CG, 2058-ES et le CA de référence pour le groupe."));

  // The CVAE turnover window alone: without a refresh nothing is written and nothing removed.
  dialogue->Messages.clear();
  TGestSocMembres cvae = Groupe(true);
  cvae.GenererEtatsGroupe();
  EXPECT_EQ(Valeur("S2029B°00101B"), "Soc D1|0");
  EXPECT_EQ(Valeur("CVAE_CH_GR"), "|9");
  EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"Les informations des sociétés membres n'ayant pas été rechargées, il est "
                                                           "impossible de générer le CA de référence du groupe."}));
  cvae.MajEtatsGroupesFilles = true;
  cvae.Tot_CVAE_CA_REFE = Currency::DepuisEntier(800);
  cvae.GenererEtatsGroupe();
  EXPECT_EQ(Valeur("CVAE_CH_GR"), "|800");
  EXPECT_EQ(Valeur("S2029B°00101B"), "Soc D1|0");
}

// A store refusing one of the new values: the generation fails and the previous statements stay whole.
TEST_F(GroupeIS, GenerationEnEchecGardeLesEtatsPrecedents) {
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  Membre("D1", "A");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('S2029B°00101B', 0, 'Ancienne', 0), ('SC58ERMCA', 0, '', 123), "
      "('SC58TS°00110', 0, 'Ancien TS', 0)");
  const std::vector<std::string> avant = Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS");
  ExecuterSurFichier(RepDossierCompta() + "/D_COMPTA.MDB",
                     "CREATE TRIGGER REFUS_GROUPE BEFORE INSERT ON EXTRA_COMPTABLE WHEN NEW.EC_CODE = 'SC58RGHV' BEGIN SELECT "
                     "RAISE(ABORT, 'refus'); END");
  TGestSocMembres g = Groupe();
  g.MajEtatsGroupesFilles = true;
  std::string erreur;
  try {
    g.GenererEtatsGroupe();
  } catch (const std::exception& e) {
    erreur = e.what();
  }
  EXPECT_NE(erreur.find("refus"), std::string::npos) << erreur;
  ExecuterSurFichier(RepDossierCompta() + "/D_COMPTA.MDB", "DROP TRIGGER REFUS_GROUPE");
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS"), avant);
}

}  // namespace
}  // namespace kel
