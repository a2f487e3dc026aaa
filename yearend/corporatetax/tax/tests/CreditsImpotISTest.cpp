// The tax credits over a real dossier and its booklet bases: the forms' pages by forms year and group, the tax
// group's identity labels (outside a group, a parent not integrated, written once while unchanged), the reading of a
// computed grouping, a credit's entry booked twice, the detail files of 2033-B line 350 and 2058-A box XG, and the
// 2069-RCI lines (a line kept by its credit, freed, a full set, a missing label, a stopped activity).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "booklet/FichierDetail.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/tax/CreditsImpotIS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

// Joins each page's layout file and table as "Fichier;Table", so one comparison checks the number
// of pages, their order and the table behind each.
std::vector<std::string> Fichiers(const TFormulaireCreditIS& F) {
  std::vector<std::string> r;
  for (const TPageCreditIS& p : F.Pages) r.push_back(p.Fichier + ";" + p.Table);
  return r;
}

TEST(PagesCreditsIS, ParMillesimeEtGroupe) {
  using V = std::vector<std::string>;
  // The boundary lies between two forms years: 2022 gives four pages, 2023 gives seven.
  EXPECT_EQ(FormulaireCreditIS(TCreditIS::cr2079FCE, "2022", false).Pages.size(), 4u);
  const TFormulaireCreditIS fce = FormulaireCreditIS(TCreditIS::cr2079FCE, "2023", false);
  EXPECT_EQ(Fichiers(fce), (V{"2079FCE1-1.vre;TMP_IS_2079", "2079FCE2-1.vre;TMP_IS_2079", "2079FCE3-1.vre;TMP_IS_2079",
                              "2079FCE4-1.vre;TMP_IS_2079", "2079FCE2_DET1-1.vre;TMP_IS_DET", "2079FCE2_DET3-1.vre;TMP_IS_DET",
                              "2079FCE2_DET2-1.vre;TMP_IS_DET"}));
  // Index 5 follows the order checked above: four TMP_IS_2079 pages at 0 to 3, DET1 at 4, then
  // DET3, which comes before DET2.
  EXPECT_EQ(fce.Pages[5].EtatDetail, "C2079FCE2_DET3");
  EXPECT_EQ(Fichiers(Formulaire2069RCI("2019")), V{"2069RCI-1.vre;TMP_ETAT_2069RCI"});
  // The extra parentheses keep the macro from splitting the list at its comma, since braces do not
  // protect commas in macro arguments; the one-element list above needs none.
  EXPECT_EQ(Fichiers(Formulaire2069RCI("2020")), (V{"2069RCI-1.vre;TMP_ETAT_2069RCI", "2069RCI_DET1-1.VRE;TMP_IS_DET"}));
  // A group parent's pages; the parent keeps the partners' form of the CICE as it was.
  const TFormulaireCreditIS cice = FormulaireCreditIS(TCreditIS::cr2079CICE, "2026", true);
  EXPECT_EQ(cice.Pages.front().Fichier, "2079CICEM1-1.vre");
  EXPECT_FALSE(cice.FixeEtatRecup);
  EXPECT_TRUE(FormulaireCreditIS(TCreditIS::cr2079CICE, "2026", false).FixeEtatRecup);
  EXPECT_EQ(FormulaireCreditIS(TCreditIS::cr2069AAnnexes, "2022", true).Pages.size(), 5u);
  EXPECT_EQ(FormulaireCreditIS(TCreditIS::cr2069AAnnexes, "2023", false).Pages.back().Fichier, "2069A3P2-1.vre");
  EXPECT_EQ(FormulaireCreditIS(TCreditIS::cr2039SD, "2026", true).Pages.front().Fichier, "2039M1-1.vre");
  EXPECT_TRUE(FormulaireCreditIS(TCreditIS::cr2069D, "2026", false).IdentiteFiliale);
  EXPECT_FALSE(FormulaireCreditIS(TCreditIS::cr2069M, "2026", false).IdentiteFiliale);
  // The collaborative research credit from 2023 only.
  EXPECT_EQ(DefinitionsCreditIS(TCreditIS::cr2069A, "2022").size(), 1u);
  // The order of the list counts: the credit added in 2023 comes last, and the tests below take
  // the research credit with front().
  EXPECT_EQ(DefinitionsCreditIS(TCreditIS::cr2069A, "2023").back().Reference, "ORI_RGIS_CRC");
  // A form may have no credit definition, so the list must be tested before front() or back() is
  // called on it.
  EXPECT_TRUE(DefinitionsCreditIS(TCreditIS::cr2066, "2026").empty());
  // The amount of a 2069-RCI line is held under a second code, 200 above the code of its label:
  // 101 gives 301, 102 gives 302.
  EXPECT_EQ(RegroupementMontant2069RCI("RCI_REP_101"), "RCI_REP_301");
  EXPECT_EQ(LignesEnsemble2069RCI(3, true).size(), 8u);
}

// Sets up a dossier outside any group, with the accounts, journal and groupings that the tested
// functions write to. Each test then changes just what its case needs.
class CreditsImpotIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    // Leaving SetUp early does not stop the test body, which is why each test starts with its own
    // ASSERT_TRUE(Ouvert()).
    if (!Ouvert()) return;
    // Questions asked along the way are answered with mrYes; TearDown takes this dialogue away
    // again.
    Reponses = test::RepondreAuxQuestions(mrYes);
    // The revision date is the exercise end, whose values are expected under month 0 below, not
    // month 12.
    Revision(EncodeDate(2024, 12, 31));
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Sql("DELETE FROM CALCUL_IMPOT", "DB_C_REVISION");
    // The dossier has no CALCUL_IMPOT row, so the accounts come from this row of the firm. With
    // PAR_LONG_CPT at 8, "444" becomes 44400000 and "4491" becomes 44910000, the two accounts
    // created below.
    Sql("INSERT INTO CALCUL_IMPOT (CPT_IMP_BEN, CPT_CRED_IMP_RECH) VALUES ('444', '4491')", "DB_C_REVISION");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"44400000", "44910000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows above were inserted by SQL, past the table objects, which are refreshed here so
    // that they see them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    // Must name a journal that exists, here the "OD" inserted above; MontantEtEcritureDuCredit
    // empties it to obtain the refusal.
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    for (const char* c : {"RS350", "BIC_2058A_XG", "2079_MEREFJ", "2079_MEREDEN", "2079_MEREADR", "2079_MERECP", "2079_MEREVIL",
                          "2079_MERESIRET", "BIC_2058PAP_SIREN", "2069_FILLEFJ", "2069_FILLEDEN", "2069_FILLEADR", "2069_FILLECP",
                          "2069_FILLEVIL", "2069_FILLESIREN"})
      Regroupement(c, "0");
    // Covers the sets 1 to 4, for a running and a stopped activity. The Existe test avoids
    // creating a code twice when it occurs in more than one list; a line and its amount grouping
    // are created together.
    for (int e = 1; e <= 4; ++e)
      for (bool arret : {false, true})
        for (const std::string& l : LignesEnsemble2069RCI(e, arret))
          if (!Existe(l)) {
            Regroupement(l, "0");
            Regroupement(RegroupementMontant2069RCI(l), "0");
          }
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
  }
  // The group type and parent code are set in the shared dossier record, not in a table, so they
  // are put back here; otherwise a later test could start as a member or a parent.
  void TearDown() override {
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
    DataModuleBDDCommun().EnregDossier().DOS_GRP_MERE.clear();
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierISTest::TearDown();
  }
  static bool Existe(const std::string& Code) {
    return KELBdd::CompterNbEnregRequete(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                                         "SELECT REG_CODE FROM REGROUPEMENT WHERE REG_CODE = " + L(Code)) > 0;
  }
  // Returns the rows as "code|month|label|amount". An empty last field means no amount, which
  // differs from an amount of 0.
  static V EC(const std::string& Filtre) {
    return Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE " + Filtre + " ORDER BY EC_CODE");
  }
  // Adds one computed grouping to a temporary table, creating the table at the first call. N goes
  // into the SQL as it stands, so decimals need a point: "1234.5".
  static void Temp(const std::string& Table, const std::string& Code, const std::string& N) {
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    if (!KELBdd::ExisteTable(temp, Table)) KELBdd::ExecuterSQL(temp, "CREATE TABLE " + Table + " (REG_CODE TEXT(255), N DOUBLE)");
    KELBdd::ExecuterSQL(temp, "INSERT INTO " + Table + " (REG_CODE, N) VALUES (" + L(Code) + ", " + N + ")");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  static Currency E(int64_t Euros) { return Currency::DepuisEntier(Euros); }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(CreditsImpotIS, IdentiteDuGroupe) {
  ASSERT_TRUE(Ouvert());
  // The street number '0' must not appear in the address: "rue Haute" is expected, not "0 rue
  // Haute". The title precedes the name: "SA Fille".
  Sql("UPDATE DOSSIER SET DOS_TITRE = 'SA', DOS_RS = 'Fille', DOS_NUM_VOIE = '0', DOS_NAT_VOIE = 'rue Haute', DOS_POSTAL = '75001', "
      "DOS_BUREAU = 'Paris', DOS_SIREN = '111111111' WHERE DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  // The contrasting case: no title, so the name stands alone; a real number, so "12 avenue Basse";
  // SIREN and NIC joined give the SIRET 22222222200015.
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_POSTAL, DOS_BUREAU, DOS_SIREN, DOS_NIC, "
      "DOS_GRP_NON_INTEGRE_FISC) VALUES ('1', 'MERE', 'Mère', '12', 'avenue Basse', '69001', 'Lyon', '222222222', '00015', FALSE)",
      "DB_C_COMMUN");
  // Outside any group: nothing.
  RenseignerFilialeIS();
  EXPECT_FALSE(RenseignerMereIS(EncodeDate(2024, 12, 31)));
  EXPECT_TRUE(EC("EC_CODE LIKE '20%'").empty());
  // A member: its own identity at the revision month, its parent's once.
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'F';
  // The parent is found by this code, the DOS_CODE of the second DOSSIER row.
  DataModuleBDDCommun().EnregDossier().DOS_GRP_MERE = "MERE";
  // Moves the revision away from the exercise end, so that the member's labels land in month 9
  // while the parent's, written for the date passed to RenseignerMereIS, land in month 0.
  Revision(EncodeDate(2024, 9, 30));
  RenseignerFilialeIS();
  EXPECT_EQ(EC("EC_CODE LIKE '2069%'"), (V{"2069_FILLEADR|9|rue Haute|", "2069_FILLECP|9|75001|", "2069_FILLEDEN|9|SA Fille|",
                                            "2069_FILLEFJ|9|AUTR|", "2069_FILLESIREN|9|111111111|", "2069_FILLEVIL|9|Paris|"}));
  EXPECT_TRUE(RenseignerMereIS(EncodeDate(2024, 12, 31)));
  EXPECT_EQ(EC("EC_CODE LIKE '2079%' OR EC_CODE = 'BIC_2058PAP_SIREN'"),
            (V{"2079_MEREADR|0|12 avenue Basse|", "2079_MERECP|0|69001|", "2079_MEREDEN|0|Mère|", "2079_MEREFJ|0|AUTR|",
               "2079_MERESIRET|0|22222222200015|", "2079_MEREVIL|0|Lyon|", "BIC_2058PAP_SIREN|0|222222222|"}));
  // Unchanged: not rewritten, even over a label the user corrected.
  Sql("UPDATE EXTRA_COMPTABLE SET EC_LIB = 'corrigé' WHERE EC_CODE = '2079_MEREADR'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  // False means that nothing was written. The stored address no longer matches the parent's, yet a
  // corrected label does not count as a change of the parent.
  EXPECT_FALSE(RenseignerMereIS(EncodeDate(2024, 12, 31)));
  EXPECT_EQ(EC("EC_CODE = '2079_MEREADR'"), V{"2079_MEREADR|0|corrigé|"});
  // A parent not fiscally integrated: no parent label.
  Sql("DELETE FROM EXTRA_COMPTABLE");
  // With the table emptied, a 2079 row found afterwards could come only from the call below.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  Sql("UPDATE DOSSIER SET DOS_GRP_NON_INTEGRE_FISC = TRUE WHERE DOS_CODE = 'MERE'", "DB_C_COMMUN");
  EXPECT_FALSE(RenseignerMereIS(EncodeDate(2024, 12, 31)));
  EXPECT_TRUE(EC("EC_CODE LIKE '2079%'").empty());
}

TEST_P(CreditsImpotIS, MontantEtEcritureDuCredit) {
  ASSERT_TRUE(Ouvert());
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), TableCreditsIS);
  // A table that does not exist reads as 0 and raises no error.
  EXPECT_EQ(MontantRegroupementIS(TableCreditsIS, "2069A_85", false), Currency());
  Temp(TableCreditsIS, "2069A_85", "1234.5");
  Temp(TableCreditsIS, "T69DM06", "0");
  Temp(TableCreditsIS, "T69DM12", "40.2");
  // Amounts are rounded to the euro, halves away from zero: 1234.5 gives 1235.
  EXPECT_EQ(MontantRegroupementIS(TableCreditsIS, "2069A_85", false), E(1235));
  // With the last argument true, a grouping computed at 0 reads as an empty amount, whereas one
  // absent from the table still reads as 0, as the next check shows.
  EXPECT_EQ(MontantRegroupementIS(TableCreditsIS, "T69DM06", true), MontantNonRenseigne);
  EXPECT_EQ(MontantRegroupementIS(TableCreditsIS, "ABSENT", true), Currency());
  // T69DM06 is at 0, so the credit takes T69DM12, whose 40.2 is rounded to 40.
  EXPECT_EQ(MontantCreditIS(DefinitionsCreditIS(TCreditIS::cr2069D, "2026").front()), E(40));  // the second grouping
  const TDefinitionCreditIS cir = DefinitionsCreditIS(TCreditIS::cr2069A, "2026").front();
  // Booked twice: one entry, the second amount.
  for (int64_t montant : {1235, 900}) {
    // A new assistant for each pass: the second entry must replace the first through its reference
    // ORI_RGIS_CIR, not through anything kept in this object.
    TGenererEcritureAssistant gen;
    std::string refus;
    ASSERT_TRUE(PreparerEcritureCreditIS(gen, cir, E(montant), false, refus));
    EXPECT_TRUE(gen.GenererSansPrevisualisation(false)->Generee);
  }
  // Two lines in all, both at 900, show that the entry of 1235 is gone. The credit's account 4491
  // is credited and the tax account 444 debited for the same amount.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = 'ORI_RGIS_CIR' ORDER BY LE_CODE"),
            (V{"44910000|0|900|Crédit d'impôt recherche", "44400000|900|0|Crédit d'impôt recherche"}));
  EXPECT_TRUE(SupprimerEcrituresCreditIS("ORI_RGIS_CIR"));
  // A negative result means that no entry bears this reference.
  EXPECT_LT(ChercherEcritureParReference("ORI_RGIS_CIR", true), 0);
  // Without revision journal: refused, nothing described.
  TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
  t.Edit();
  t.FieldByName("PAR_REV_JNL").SetAsString("");
  t.Post();
  TGenererEcritureAssistant gen;
  std::string refus;
  EXPECT_FALSE(PreparerEcritureCreditIS(gen, cir, E(10), false, refus));
  EXPECT_EQ(refus, "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
}

TEST_P(CreditsImpotIS, FichiersDeDetail) {
  ASSERT_TRUE(Ouvert());
  const std::string chemin = FichierDetailCerfaIS("2033B");
  {
    // Binary mode keeps the "\\r\\n" endings exactly as written, and the enclosing block closes
    // the stream before the tested code opens the file.
    std::ofstream f(chemin, std::ios::binary);
    // One line of each kind: a heading to be replaced, another origin's line to be kept, an older
    // line of this credit to be rewritten and a line without amount to be dropped.
    f << "entête\r\nAUT-Divers;50\r\nFOR-ancien;70\r\nsans montant\r\n";
  }
  const TDefinitionCreditIS fce = DefinitionsCreditIS(TCreditIS::cr2079FCE, "2026").front();
  EcrireDetail2033BIS(fce, E(120));
  // The prefix "FOR" identifies the credit's line, so the second call replaces 120 with 130 and
  // adds no line.
  EcrireDetail2033BIS(fce, E(130));
  EXPECT_EQ(LireFichierDetail(chemin).Lignes,
            (V{"Merci d'utiliser le bouton 350, en interaction du cerfa 2033B#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT DOUBLE;",
               "AUT-Divers;50", "FOR-Crédit d'impôt formation dirigeant;130"}));
  // The box receives the total of the file and not just this credit: 50 + 130 = 180.
  EXPECT_EQ(EC("EC_CODE = 'RS350'"), V{"RS350|0||180"});
  // The carry-back of 0 removes its line from box XG; no line left: XG empty.
  const std::string xg = FichierDetailCerfaIS("2058A");
  EcrireDetailCerfaIS(xg, "XG", "2058A", E(500), "Report en arrière des déficits", "RAD");
  EXPECT_EQ(EC("EC_CODE = 'BIC_2058A_XG'"), V{"BIC_2058A_XG|0||500"});
  EcrireDetailCerfaIS(xg, "XG", "2058A", Currency(), "Report en arrière des déficits", "RAD");
  // The one line left is the heading.
  EXPECT_EQ(LireFichierDetail(xg).Lignes.size(), 1u);
  // The row itself stays, with an empty amount and not 0.
  EXPECT_EQ(EC("EC_CODE = 'BIC_2058A_XG'"), V{"BIC_2058A_XG|0||"});
}

TEST_P(CreditsImpotIS, Lignes2069RCI) {
  ASSERT_TRUE(Ouvert());
  // Set 1 without its table of labels: the code is its own label; the second entry rewrites its line.
  ExtraComptable("RCI_REP_101", 0, "0");
  Sql("UPDATE EXTRA_COMPTABLE SET EC_LIB = 'FOR' WHERE EC_CODE = 'RCI_REP_101'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EXPECT_TRUE(AlimenterLigne2069RCI(1, "CIR", false, E(700)));
  EXPECT_TRUE(AlimenterLigne2069RCI(1, "CIR", false, E(800)));
  EXPECT_EQ(EC("EC_CODE LIKE 'RCI_REP_%'"), (V{"RCI_REP_101|0|FOR|0", "RCI_REP_102|0|CIR|", "RCI_REP_302|0||800"}));
  // Deletion mode frees the line, which the next credit takes.
  EXPECT_TRUE(AlimenterLigne2069RCI(1, "CIR", true, Currency()));
  // An empty amount still takes the line: the label CIC is written and the 800 left under 302 is
  // cleared.
  EXPECT_TRUE(AlimenterLigne2069RCI(1, "CIC", false, MontantNonRenseigne));
  EXPECT_EQ(EC("EC_CODE LIKE 'RCI_REP_%'"), (V{"RCI_REP_101|0|FOR|0", "RCI_REP_102|0|CIC|", "RCI_REP_302|0||"}));
  // A full set: nothing written, said to the caller.
  for (const char* c : {"AAA", "BBB", "CCC", "DDD"}) EXPECT_TRUE(AlimenterLigne2069RCI(1, c, false, E(1)));
  // Set 1 has six lines: FOR on 101, CIC on 102 and the four codes just added. CIR no longer holds
  // one, so it finds no room.
  EXPECT_FALSE(AlimenterLigne2069RCI(1, "CIR", false, E(5)));
  EXPECT_TRUE(EC("EC_LIB = 'CIR'").empty());
  // Set 3: a code missing from its table stops; found, its label from the table.
  TKELDataBase& plaq = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  // Set 3 reads its labels from EDI_CR5, or from EDI_CR7 once the activity has stopped. Both start
  // empty, so that the first lookup fails.
  for (const char* t : {"EDI_CR5", "EDI_CR7"}) {
    if (KELBdd::ExisteTable(plaq, t)) KELBdd::ExecuterSQL(plaq, std::string("DROP TABLE ") + t);
    KELBdd::ExecuterSQL(plaq, std::string("CREATE TABLE ") + t + " (EDI_CODE VARCHAR(20) NOT NULL, EDI_LIB VARCHAR(100))");
  }
  try {
    AlimenterLigne2069RCI(3, "FOR", false, E(1));
    // Reached only when no exception was thrown; without it the test would pass silently in that
    // case.
    ADD_FAILURE();
  } catch (const EGestion& Erreur) {
    EXPECT_STREQ(Erreur.what(), "Regroupement \"FOR\" non trouvé !");
  }
  KELBdd::ExecuterSQL(plaq, "INSERT INTO EDI_CR5 (EDI_CODE, EDI_LIB) VALUES ('FOR', 'FOR - formation des dirigeants')");
  KELBdd::ExecuterSQL(plaq, "INSERT INTO EDI_CR7 (EDI_CODE, EDI_LIB) VALUES ('FOR', 'FOR - cessation')");
  EXPECT_TRUE(AlimenterLigne2069RCI(3, "FOR", false, E(60)));
  EXPECT_EQ(EC("EC_CODE LIKE 'RCI_DIS_%'"), (V{"RCI_DIS_101|0|FOR - formation des dirigeants|", "RCI_DIS_301|0||60"}));
  // A stopped activity: the lines of the cessation, MEC skipped on set 3.
  Sql("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 2 WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  // The same set and credit now go to the RCI_CESS codes, with the label of EDI_CR7.
  EXPECT_TRUE(AlimenterLigne2069RCI(3, "FOR", false, E(61)));
  // A skipped credit returns true, unlike a full set. MEC has no row in EDI_CR7 and still raises
  // no error, so the skip comes before the label lookup.
  EXPECT_TRUE(AlimenterLigne2069RCI(3, "MEC", false, E(9)));
  EXPECT_EQ(EC("EC_CODE LIKE 'RCI_CESS_%'"), (V{"RCI_CESS_101|0|FOR - cessation|", "RCI_CESS_301|0||61"}));
  Sql("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 0 WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  for (const char* t : {"EDI_CR5", "EDI_CR7"}) KELBdd::ExecuterSQL(plaq, std::string("DROP TABLE ") + t);
}

// A field typed on a credit form: its grouping must be computed, one without extra-accounting code stores nothing,
// the text of a "TEXTE" field goes to the label, a number at the exercise end to month 0.
TEST_P(CreditsImpotIS, ChampSaisiSurUnCerfa) {
  ASSERT_TRUE(Ouvert());
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, TableCreditsIS);
  // Built by hand because the helper Temp creates no EXTRA_COMPTABLE column, which gives the code
  // under which a typed value is stored.
  KELBdd::ExecuterSQL(temp, std::string("CREATE TABLE ") + TableCreditsIS + " (REG_CODE TEXT(255), N DOUBLE, EXTRA_COMPTABLE TEXT(50))");
  KELBdd::ExecuterSQL(temp, std::string("INSERT INTO ") + TableCreditsIS + " VALUES ('AVEC', 0, 'EC_AVEC'), ('SANS', 0, '')");
  DataModuleBDDCommun().RafraichirDBTemp();
  try {
    EnregistrerChampCreditIS(TableCreditsIS, "ABSENT", "N", "1", E(1), EncodeDate(2024, 12, 31));
    ADD_FAILURE();
  } catch (const EGestion& Erreur) {
    EXPECT_STREQ(Erreur.what(), "Regroupement \"ABSENT\" non calculé !");
  }
  EnregistrerChampCreditIS(TableCreditsIS, "SANS", "N", "5", E(5), EncodeDate(2024, 12, 31));
  EnregistrerChampCreditIS(TableCreditsIS, "AVEC", "N", "40", E(40), EncodeDate(2024, 12, 31));
  // The date is not the exercise end, so the row goes to month 6; the text fills the label and the
  // amount stays empty.
  EnregistrerChampCreditIS(TableCreditsIS, "AVEC", "TEXTE", "Société X", Currency(), EncodeDate(2024, 6, 30));
  // The filter "1 = 1" lists the whole table, which also proves that "SANS" stored nothing.
  EXPECT_EQ(EC("1 = 1"), (V{"EC_AVEC|0||40", "EC_AVEC|6|Société X|"}));
}

// The statement 2572's credit keys: computed groupings, an amount typed over one, a grouping computed at 0 against
// one not computed; a group parent from its 2058-RG lines.
TEST_P(CreditsImpotIS, ClesCreditsDuReleve2572) {
  ASSERT_TRUE(Ouvert());
  Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
  // The keys are created first because writing to a missing key does nothing.
  for (const char* c : {"CRED_IMP_RECH_N", "CRED_IMP_RECH_N_IMP", "CRED_IMP_CORSE_N", "CI_MECEN_UE", "CRED_IMP_FORM"})
    Sql(Format("INSERT INTO IS_BDX (IB_CODE) VALUES ('%s')", c), "DB_D_REVISION");
  // T69DM06 gets no grouping and so stays out of the computed table. 2069A66 is computed at 0 but
  // has an extra-accounting code, which lets a typed amount replace it.
  for (const std::string& c : RegroupementsCredits2572())
    if (c != "T69DM06") Regroupement(c, c == "2069A_85" ? "700" : c == "T69DM12" ? "45" : c == "2069A66" ? "0" : "0", c == "2069A66" ? "EC_2069A66" : "");
  ExtraComptable("EC_2069A66", 0, "650");
  CalculerCredits2572();
  // Starts at true so that the false expected below can only have been set by the call.
  bool calcule = true;
  EXPECT_EQ(ValeurCredit2572("T69DM06", &calcule), Currency());
  EXPECT_FALSE(calcule);
  EcrireClesCredits2572();
  const auto cles = [] {
    return Lignes("SELECT IB_CODE, IB_VALEUR FROM IS_BDX ORDER BY IB_CODE", "DB_D_REVISION");
  };
  // CRED_IMP_RECH_N_IMP takes the typed 650 over the computed 0, and CRED_IMP_CORSE_N takes the 45
  // of T69DM12, as T69DM06 was not computed.
  EXPECT_EQ(cles(), (V{"CI_MECEN_UE|0", "CRED_IMP_CORSE_N|45", "CRED_IMP_FORM|0", "CRED_IMP_RECH_N|700", "CRED_IMP_RECH_N_IMP|650"}));
  // The parent of an integrated group: its lines of the 2058-RG, CI_MECEN_UE left alone.
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'M';
  DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
  // Characters 12 and 13 of the label's code are "05"; 5 + 10 = 15, so the amount is read from the
  // first 11 characters followed by "15". The degree sign counts as one character.
  const std::string ligne = "SC58CG\u00B0012605", montant = "SC58CG\u00B0012615";
  ExtraComptable(ligne, 0, "0");
  ExtraComptable(montant, 0, "1234");
  // The label must begin with the three-letter code and " -" to be found; the doubled quote is
  // SQL's escape for the apostrophe.
  Sql("UPDATE EXTRA_COMPTABLE SET EC_LIB = 'CIR - Crédit d''impôt recherche' WHERE EC_CODE = " + L(ligne));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EXPECT_EQ(MontantCreditGroupe2572("CIR"), E(1234));
  EXPECT_EQ(MontantCreditGroupe2572("FOR"), Currency());
  EcrireClesCredits2572();
  // Both research keys take the 1234 of the group line, replacing 700 and 650. CRED_IMP_CORSE_N
  // falls from 45 to 0, as no group line matches it: the earlier value is overwritten, not kept.
  EXPECT_EQ(cles(), (V{"CI_MECEN_UE|0", "CRED_IMP_CORSE_N|0", "CRED_IMP_FORM|0", "CRED_IMP_RECH_N|1234", "CRED_IMP_RECH_N_IMP|1234"}));
}

// TEST_P bodies run only through an instantiation such as this one; the plain TEST on the pages
// does not depend on it.
KEL_INSTANCIER_MAGASINS(CreditsImpotIS);

}  // namespace
}  // namespace kel
