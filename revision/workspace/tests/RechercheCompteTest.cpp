// The quick account search: the parts of the typed text, whether a line answers it, and the label search run
// on a small dossier (file stores) with its counter, its walk, the balance filter and special characters
// searched literally.
#include <gtest/gtest.h>

#include "revision/workspace/RechercheCompte.h"
#include "revision/workspace/SQLEspace.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

TEST(RechercheCompte, PartiesDuTexte) {
  EXPECT_TRUE(LibelleCorrespond("+bank", "BNP Bankers"));
  EXPECT_TRUE(LibelleCorrespond("5+BANK", "ma bank"));
  EXPECT_FALSE(LibelleCorrespond("+bank", "Banque"));
  struct Cas {
    const char *Texte, *Code, *Libelle;
    bool Repond;
  };
  for (const Cas& c : {Cas{"  ", "101000", "Capital", true}, Cas{"41", "411000", "Clients", true},
                       Cas{"41", "401000", "Fournisseurs", false}, Cas{"+cap", "101000", "Capital", true},
                       Cas{"+cap", "512000", "Banque", false},
                       // With a code part, either part is enough.
                       Cas{"51+xyz", "512000", "Banque", true}, Cas{"60+banq", "512000", "Banque", true},
                       Cas{"60+xyz", "512000", "Banque", false}})
    EXPECT_EQ(LigneRepondTexte(c.Texte, c.Code, c.Libelle), c.Repond) << c.Texte << " " << c.Code;
}

class RechercheCompteDossier : public TDossierBalanceTest {
protected:
  static void Compte(const char* Code, const char* Libelle, const char* Cycle) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"%s\", %s, \"G\", \"\", FALSE)",
               Code, espace::Jet(Libelle)));
    Balance(Code, "G", Cycle, 1, 0, "N", "", "");
  }
};

TEST_P(RechercheCompteDossier, RechercheParLibelle) {
  Compte("512100", "BNP Bank", "B");
  Compte("512200", "ma bank locale", "A");
  TRechercheCompte r;
  ASSERT_TRUE(r.Rechercher("+bank", "", {}));
  EXPECT_EQ(r.LstCptTrouve, (std::vector<std::string>{"512100", "512200"}));
  EXPECT_EQ(r.RechLibEnCours, "bank");
  EXPECT_EQ(r.Afficher(0), "512100");
  EXPECT_EQ(r.Compteur(), "1/2");
  EXPECT_FALSE(r.PrecedentActif());
  EXPECT_TRUE(r.SuivantActif());
  EXPECT_EQ(r.Afficher(r.FIdxRecherche + 1), "512200");
  EXPECT_EQ(r.Compteur(), "2/2");
  EXPECT_FALSE(r.SuivantActif());
  EXPECT_EQ(r.Afficher(9), "512200");  // brought into the list
  EXPECT_EQ(r.Afficher(-2), "");
  EXPECT_EQ(r.Compteur(), "");

  // "*" as the marker, the descending order, a code part, the balance filter of one cycle.
  ASSERT_TRUE(r.Rechercher("*BANK", "", {"CPT_CODE", totDecroissant}));
  EXPECT_EQ(r.LstCptTrouve.front(), "512200");
  ASSERT_TRUE(r.Rechercher("5121+bank", "", {}));
  EXPECT_EQ(r.LstCptTrouve, (std::vector<std::string>{"512100"}));
  TSelectionBalance s;
  s.Cycle = "A";
  ASSERT_TRUE(r.Rechercher("+bank", ConstruireFiltreBalance(s, true), {"BAL_SOLDE_N", totCroissant}));
  EXPECT_EQ(r.LstCptTrouve, (std::vector<std::string>{"512200"}));
  // A single result: neither button.
  r.Afficher(0);
  EXPECT_FALSE(r.PrecedentActif() || r.SuivantActif());

  // Nothing searched for a marker alone or last.
  for (const char* t : {"+", "51+", "411"}) {
    EXPECT_FALSE(r.Rechercher(t, "", {})) << t;
    EXPECT_TRUE(r.LstRechercheGlobal.empty()) << t;
  }
}

TEST_P(RechercheCompteDossier, CaracteresSpeciauxCherchesTelsQuels) {
  Compte("471000", "Taux 5*2 \"net\"", "A");
  Compte("471100", "Taux 5x2 net", "A");
  Compte("472000", "Lot N#1", "A");
  Compte("472100", "Lot N71", "A");
  Compte("473000", "Quoi?", "A");
  Compte("473100", "Quoi!", "A");
  struct Cas {
    const char* Texte;
    std::vector<std::string> Trouves;
  };
  for (const Cas& c : {Cas{"+5*2", {"471000"}}, Cas{"+\"net\"", {"471000"}}, Cas{"+N#1", {"472000"}},
                       Cas{"+quoi?", {"473000"}}, Cas{"47+5*2", {"471000"}}}) {
    TRechercheCompte r;
    r.Rechercher(c.Texte, "", {});
    EXPECT_EQ(r.LstCptTrouve, c.Trouves) << c.Texte;
    EXPECT_EQ(r.LstRechercheGlobal.size(), c.Trouves.size()) << c.Texte;  // the statement itself matched literally
  }
}

KEL_INSTANCIER_MAGASINS(RechercheCompteDossier);

}  // namespace
}  // namespace kel
