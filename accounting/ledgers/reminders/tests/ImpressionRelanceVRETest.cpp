// The letters through layout documents: pages of 15 then 51 lines, each row told its place, "Suite" on every page
// but the last, the balance on the last only, the lines' fields by their place, the customer's name and address,
// and the warning of each missing layout file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/ImpressionRelanceVRE.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"
#include "foundation/DocumentRTF.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

class ImpressionRelanceVRE : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    // One account per page break that matters: 15 lines one page, 16 two, 66 two, 67 three.
    int code = 100;
    for (const auto& [compte, n] : std::vector<std::pair<std::string, int>>{{"CA15", 15}, {"CB16", 16}, {"CC66", 66}, {"CD67", 67}}) {
      Client(compte, "Client " + compte);
      std::vector<TLigneTest> lignes;
      for (int i = 1; i <= n; ++i) lignes.push_back({compte, 10, static_cast<double>(i), 0, Format("P%.3d", i)});
      Ecriture(code, "VT", 2024, 3, lignes);
      code += 100;
    }
    Client("CSANS", "Sans tiers", 1, 0, "");
    Ecriture(900, "VT", 2024, 3, {{"CSANS", 10, 5, 0, "P1"}});
    TSelectionRelance sel;
    sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
    sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
    sel.VerificationComptes();
  }
  std::string Dyna(const std::string& Doc, const std::string& Code) {
    std::string v;
    EXPECT_TRUE(I.EvaluerDyna(Doc, Code, v)) << Code;
    return v;
  }
  TImpressionRelanceVRE I;
};

KEL_INSTANCIER_MAGASINS(ImpressionRelanceVRE);

TEST_P(ImpressionRelanceVRE, PagesLignesEtChamps) {
  I.Aujourdhui = [] { return EncodeDate(2025, 1, 20); };
  const std::vector<TDocumentRelanceVRE> docs = I.Paginer("/modeles/RELANCE_P1.VRE");
  std::map<std::string, std::vector<std::string>> pages;
  for (const TDocumentRelanceVRE& d : docs) {
    std::string compte;
    int page = 0;
    ASSERT_TRUE(TImpressionRelanceVRE::LireNomDocument(d.Nom, compte, page)) << d.Nom;
    EXPECT_EQ(d.Nom, compte + " | Page" + std::to_string(page));
    pages[compte].push_back(d.Etat);
  }
  EXPECT_EQ(pages["CA15"].size(), 1U);
  EXPECT_EQ(pages["CB16"].size(), 2U);
  EXPECT_EQ(pages["CC66"].size(), 2U);
  EXPECT_EQ(pages["CD67"].size(), 3U);
  EXPECT_EQ(pages["CD67"][0], "/modeles/RELANCE_P1.VRE;DB_TEMP;TMP_REL_VRE");
  EXPECT_EQ(pages["CD67"][2], "/modeles/RELANCE_P2.VRE;DB_TEMP;TMP_REL_VRE");
  // Each row's place, a leading zero below 10; the row after the first page opens the next.
  auto idx = [](int Ecriture, int Ordre) {
    return Trim(KELBdd::RecupererValeurChampStr(DataModuleBDDCommun().DatabaseTEMP(), "TMP_RELANCE", "LE_CODE",
                                                Ecriture * 10 + Ordre, "IDX_VRE"));
  };
  EXPECT_EQ(idx(200, 9), "P1#09");
  EXPECT_EQ(idx(200, 10), "P1#10");
  EXPECT_EQ(idx(200, 15), "P1#15");
  EXPECT_EQ(idx(200, 16), "P2#01");
  EXPECT_EQ(idx(300, 66), "P2#51");
  EXPECT_EQ(idx(400, 67), "P3#01");

  EXPECT_EQ(Dyna("CB16 | Page1", "SUITE"), "Suite");
  EXPECT_EQ(Dyna("CB16 | Page1", "SOLDE_DEBIT"), "");
  EXPECT_EQ(Dyna("CB16 | Page2", "SUITE"), "");
  EXPECT_EQ(Dyna("CB16 | Page2", "SOLDE_DEBIT"), "136,00 €");
  EXPECT_EQ(Dyna("CB16 | Page2", "SOLDE_CREDIT"), "");
  EXPECT_EQ(Dyna("CC66 | Page2", "SUITE"), "");
  EXPECT_EQ(Dyna("CD67 | Page2", "SUITE"), "Suite");
  // The lines' fields by their place on the page; past the last line, nothing.
  EXPECT_EQ(Dyna("CB16 | Page2", "DEBIT_01"), "16,00");
  EXPECT_EQ(Dyna("CB16 | Page2", "CREDIT_01"), "");
  EXPECT_EQ(Dyna("CB16 | Page2", "PIECE_01"), "P016");
  EXPECT_EQ(Dyna("CB16 | Page2", "DATE_01"), "10/03/2024");
  EXPECT_EQ(Dyna("CB16 | Page2", "PIECE_02"), "");
  EXPECT_EQ(Dyna("CA15 | Page1", "LIBELLE_15"), "Ligne P015");
  EXPECT_EQ(Dyna("CA15 | Page1", "DATE_DU_JOUR"), "Le 20/01/2025");
  EXPECT_EQ(Dyna("CA15 | Page1", "AVERTISSEMENT"), "");
  EXPECT_EQ(Dyna("CA15 | Page1", "DESIGNATION_TIERS"), "Monsieur Client CA15");
  std::string v;
  EXPECT_FALSE(I.EvaluerDyna("CA15 | Page1", "CODE_INCONNU", v));
  EXPECT_THROW(I.EvaluerDyna("CSANS | Page1", "ADRESSE_TIERS", v), EGestion);
  I.DateDuJour = false;
  EXPECT_EQ(Dyna("CA15 | Page1", "DATE_DU_JOUR"), "");
}

TEST_P(ImpressionRelanceVRE, SoldeNulOuCrediteurEtLignesDecochees) {
  const std::string faux = KELValSQLJet::Instance().Booleen(false);
  auto sql = [](const std::string& R) { KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), R); };
  // CA15 brought to a nil balance, CB16 to a credit one; CD67's last row unticked leaves it two pages.
  sql("UPDATE TMP_RELANCE SET CREDIT = DEBIT WHERE CPT_CODE = " + T("CA15"));
  sql("UPDATE TMP_RELANCE SET CREDIT = DEBIT + 1 WHERE CPT_CODE = " + T("CB16"));
  sql("UPDATE TMP_RELANCE SET REL_SELECT = " + faux + " WHERE LE_CODE = 4067");
  int pagesCD67 = 0;
  for (const TDocumentRelanceVRE& d : I.Paginer("RELANCE_P1.VRE")) pagesCD67 += d.Nom.rfind("CD67 |", 0) == 0;
  EXPECT_EQ(pagesCD67, 2);
  EXPECT_EQ(Dyna("CD67 | Page2", "SUITE"), "");
  EXPECT_EQ(Dyna("CA15 | Page1", "SOLDE_DEBIT"), "");
  EXPECT_EQ(Dyna("CA15 | Page1", "SOLDE_CREDIT"), "");
  EXPECT_EQ(Dyna("CB16 | Page2", "SOLDE_DEBIT"), "");
  EXPECT_EQ(Dyna("CB16 | Page2", "SOLDE_CREDIT"), "-16,00 €");
}

// The comment zone of a letter's first page: the level's texts with their tags, the annotation between them, the
// euro written as the rich text's own character; a second print replaces the file.
TEST_P(ImpressionRelanceVRE, CommentaireDeLaPremierePage) {
  Sql("INSERT INTO LETTRE (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS) VALUES (1, 'Rappel', "
      "'{\\rtf1\\ansi Madame, Monsieur, vous nous devez [SOLDE].\\par}', 'Salutations [COMPTE]')");
  const std::filesystem::path d = std::filesystem::path(Chemin("cmt"));
  std::filesystem::create_directories(d);
  std::map<std::string, std::string> annotations{{"CA15", "{\\rtf1\\ansi Vu au t\\'e9l\\'e9phone\\par}"}};
  I.Annotation = [&annotations](const std::string& C) { return annotations[C]; };
  I.Paginer("/modeles/RELANCE_P1.VRE");
  const std::string nom = I.EcrireCommentaire("/modeles/RELANCE_P1.VRE", "CA15", d.string());
  EXPECT_EQ(nom, "RELANCE_P1_CA15.cmt");
  auto lire = [&d, &nom] {
    std::ifstream f(d / nom, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  std::string rtf = lire();
  EXPECT_NE(rtf.find("120,00 \\'80"), std::string::npos) << rtf;
  const std::string texte = LireDocumentRTF(rtf).TexteVisible();
  EXPECT_EQ(texte, "Madame, Monsieur, vous nous devez 120,00 €.\n" + std::string(23, '\n') + "Vu au téléphone\n\n\nSalutations CA15\n");
  // No lower text: no breaks, the annotation after the upper text; and the file is written anew.
  Sql("UPDATE LETTRE SET LET_TXT_BAS = ''");
  I.EcrireCommentaire("/modeles/RELANCE_P1.VRE", "CA15", d.string());
  EXPECT_EQ(LireDocumentRTF(lire()).TexteVisible(), "Madame, Monsieur, vous nous devez 120,00 €.\nVu au téléphone\n\n\n");
  annotations.clear();
  I.EcrireCommentaire("/modeles/RELANCE_P1.VRE", "CA15", d.string());
  EXPECT_EQ(LireDocumentRTF(lire()).TexteVisible(), "Madame, Monsieur, vous nous devez 120,00 €.\n");
  EXPECT_THROW(I.EcrireCommentaire("/modeles/RELANCE_P1.VRE", "INCONNU", d.string()), EGestion);
}

TEST(ImpressionRelanceVREFichiers, SuiteEtFichiersManquants) {
  EXPECT_EQ(TImpressionRelanceVRE::FichierSuite("/a_P1/RELANCE_P1.VRE"), "/a_P2/RELANCE_P2.VRE");
  const std::filesystem::path d = std::filesystem::temp_directory_path() / ("relvre_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  const std::string p1 = (d / "RELANCE_P1.VRE").string();
  std::ofstream(p1) << "x";
  const std::vector<std::string> m = TImpressionRelanceVRE::ControlerFichiers(p1);
  ASSERT_EQ(m.size(), 1U);
  EXPECT_EQ(m[0], "Fichier de relance : " + (d / "RELANCE_P2.VRE").string() +
                      " introuvable.\nVeuillez vérifier le paramétrage des textes de relances.");
  std::ofstream((d / "RELANCE_P2.VRE").string()) << "x";
  EXPECT_TRUE(TImpressionRelanceVRE::ControlerFichiers(p1).empty());
  std::filesystem::remove_all(d);
}

}  // namespace
