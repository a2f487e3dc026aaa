// The tax-package state lists on the test dossier from booklet state rows and layout files written for the
// test: a base page and its repeated pages made one entry whatever the rows' order, with the firm's booklet
// widening the range; the group states of a head; the balance entry; saved keys counting once; the chain
// screen's codes mapped and chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/Format.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

class ListesEtatsTDFC : public TRunTDFCTest {
protected:
  ListesEtatsTDFC() {
    // The firm's own booklet base beside the commons.
    GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQPERS.STRUCT").string(), Chemin("prog/Base"));
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), Chemin("commun/C_PLAQPERS.MDB"));
    std::filesystem::create_directories(Chemin("etats/2025"));
    Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = '', DOS_GRP_NON_INTEGRE_FISC = FALSE, DOS_GRP_SORTIE = FALSE, "
        "DOS_PAYS = 'FR', DOS_ETRANGER = FALSE WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.PR_CODE = "BIC";
    d.DOS_IMP = 'S';
    d.DOS_REG_FISC = "RN";
    G.ListeTypeDest = "D";
  }
  // A booklet state row and its layout file (in the year's folder unless told otherwise).
  void Etat(const char* Code, const char* Vre, int Indice = 0, const char* If = "*", const char* Dest = "D",
            bool Optionnel = false, const char* Commentaire = "", bool Layout = true) {
    Sql(Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_TDFC, ETA_IF, ETA_IMP, ETA_RF, PR_CODE, ETA_EDI, "
               "ETA_INDICE, ETA_TYPE_REPETABILITE, ETA_TYPE_DEST, ETA_COMMENTAIRE, ETA_DETAIL, ETA_OPTIONNEL) VALUES "
               "('%s', 'Libellé %s/suite', '%s', '', '%s', '*', '*', '*', TRUE, '%d', 'F', '%s', '%s', FALSE, '%s')",
               Code, Code, Vre, If, Indice, Dest, Commentaire, Optionnel ? "1" : "0"),
        "DB_C_PLAQVR");
    if (Layout) std::ofstream(Chemin(std::string("etats/2025/") + Vre)) << "";
  }
  static std::vector<std::string> Cles(const TListeEtats& L) {
    std::vector<std::string> r;
    for (const auto& [cle, e] : L) r.push_back(cle + "|" + e.LibelleEtat + "|" + e.TDFC);
    return r;
  }
};

TEST_F(ListesEtatsTDFC, PagesRepeteesEnUneEntree) {
  // Repeated pages listed before the base page, then after it: the same entry.
  for (const bool baseDAbord : {false, true}) {
    SCOPED_TRACE(baseDAbord);
    Sql("DELETE FROM ETAT", "DB_C_PLAQVR");
    Etat(baseDAbord ? "A2033B" : "Z2033B", "2033B-1.VRE", 0, "*", "D", false, "Page de base");
    for (int i = 1; i <= 3; ++i)
      Etat(Format("M2033B%d", i).c_str(), Format("2033B#%d-1.VRE", i).c_str(), i, "*", "DO", false, "Page répétée");
    // A layout found nowhere is no entry.
    Etat("C2050", "2050-1.VRE", 0, "*", "D", false, "", false);
    G.ConstruireListesEtats();
    ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
    const auto& [cle, e] = G.ListeEtatTransmis[0];
    EXPECT_EQ(cle, "2033B");
    EXPECT_EQ(e.CodeEtat, baseDAbord ? "A2033B" : "Z2033B");
    EXPECT_EQ(e.MemoCommentaire, "Page de base");
    EXPECT_EQ(e.Vre, "2033B-1.VRE;2033B#1-1.VRE;2033B#2-1.VRE;2033B#3-1.VRE");
    EXPECT_EQ(e.Dest, "DO");
    EXPECT_EQ(e.IndiceMin, 1);
    EXPECT_EQ(e.IndiceMax, 3);
    EXPECT_EQ(e.TDFC, "2033B");
    EXPECT_EQ(e.LibelleEtat, baseDAbord ? "Libellé A2033B" : "Libellé M2033B1");
  }
  // The firm's own booklet has more pages of the form: the range is widened.
  for (int i : {2, 6})
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
                        Format("INSERT INTO ETAT (ETA_CODE, ETA_VRE, ETA_INDICE) VALUES ('P%d', '2033B#1-1.VRE', '%d')", i, i));
  G.ConstruireListesEtats();
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(G.ListeEtatTransmis[0].second.IndiceMin, 1);
  EXPECT_EQ(G.ListeEtatTransmis[0].second.IndiceMax, 6);
}

TEST_F(ListesEtatsTDFC, EtatsDeGroupe) {
  Etat("C2050", "2050-1.VRE");
  Etat("C2058ERM", "2058ERM-1.VRE", 0, "O");
  Etat("C2058ERF", "2058ERF-1.VRE", 0, "N");
  Etat("C2058ESF", "2058ESF-1.VRE", 0, "N");
  G.SocieteMembre = G.SocieteTete = true;
  // Neither head nor member: no group state.
  G.ConstruireListesEtats();
  EXPECT_EQ(Cles(G.ListeEtatTransmis), std::vector<std::string>{"2050|Libellé C2050|2050"});
  // The head of an integrated group: head and member entries; 2058-ES only once a member leaves.
  Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = 'M' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  G.ConstruireListesEtats();
  EXPECT_EQ(Cles(G.ListeEtatTransmis),
            (std::vector<std::string>{"2050|Libellé C2050|2050", "M2058ER|Décl. membre 2058ER|2058ER",
                                      "T2058ER|Décl. tête 2058ER|2058ER"}));
  EXPECT_EQ(G.ListeEtatTransmis[2].second.TypeInt, "O");
  Sql("UPDATE DOSSIER SET DOS_GRP_SORTIE = TRUE WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  G.ConstruireListesEtats();
  EXPECT_EQ(G.ListeEtatTransmis.size(), 4u);
  // Not fiscally integrated: no group state again.
  Sql("UPDATE DOSSIER SET DOS_GRP_NON_INTEGRE_FISC = TRUE WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  G.ConstruireListesEtats();
  EXPECT_EQ(G.ListeEtatTransmis.size(), 1u);
}

TEST_F(ListesEtatsTDFC, BalanceEtClesSauvees) {
  Etat("C2050", "2050-1.VRE", 0, "*", "DO");
  Etat("C2051", "2051-1.VRE", 0, "*", "DO", true);
  // No management centre: no balance.
  G.ConstruireListesEtats();
  EXPECT_EQ(Cles(G.ListeEtatTransmis), std::vector<std::string>{"2050|Libellé C2050|2050"});
  EXPECT_EQ(Cles(G.ListeEtatEnvoyable), std::vector<std::string>{"2051|Libellé C2051|2051"});
  // A management centre: the balance, transmitted by default; not on an SCI dossier.
  G.ListeTypeDest = "DO";
  G.ConstruireListesEtats();
  EXPECT_EQ(Cles(G.ListeEtatTransmis), (std::vector<std::string>{"2050|Libellé C2050|2050",
                                                                 "Balance du dossier (BALANC)|Balance du dossier (BALANC)|BALANC"}));
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  G.ConstruireListesEtats();
  EXPECT_EQ(G.ListeEtatTransmis.size() + G.ListeEtatEnvoyable.size(), 2u);
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";

  // The saved choice counts for the first build only: a rebuild takes the non-optional states again.
  G.ListeEtatEnvoye = {"2051"};
  G.ConstruireListesEtats();
  EXPECT_EQ(Cles(G.ListeEtatTransmis), std::vector<std::string>{"2051|Libellé C2051|2051"});
  EXPECT_TRUE(G.ListeEtatEnvoye.empty());
  G.ConstruireListesEtats();
  EXPECT_EQ(G.ListeEtatTransmis.size(), 2u);
  EXPECT_EQ(G.ListeEtatTransmis[0].first, "2050");
}

TEST_F(ListesEtatsTDFC, EtatsDeLaChaineDePlaquette) {
  const std::vector<std::pair<const char*, const char*>> cas = {
      {"C2058ERM_1", "C2058ERF_1F"},       {"C2058ESM_1", "C2058ESF_1F"}, {"C2058CG2_1", "C2058CG10_1"},
      {"C2058ERF_1F", "C2058ERF_1"},       {"C2464F_1F", "C2464F_1"},     {"C2040TICLCF_1F002", "C2040TICLCF_1_002"},
      {"C2050_1", "C2050_1"}};
  for (const auto& [code, attendu] : cas) EXPECT_EQ(TGenerationTDFC::CodeEtatPlaquette(code), attendu) << code;

  Etat("C2050_1", "2050-1.VRE");
  Etat("C2051_1", "2051-1.VRE");
  G.EffacerListeEtatPlaquette();
  G.AjouterListeEtatPlaquette("C2051_1");
  G.ConstruireListesEtats();
  EXPECT_EQ(Cles(G.ListeEtatTransmis), std::vector<std::string>{"2051|Libellé C2051_1|2051"});
  EXPECT_TRUE(G.ListeEtatPlaquette.empty());
}

}  // namespace
}  // namespace kel
