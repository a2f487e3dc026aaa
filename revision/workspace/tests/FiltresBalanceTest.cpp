// The account filters of the revision balance: what each control keeps, the record filter over the switched
// visas, the neighbour line a filter moves to, the years of the non-moved test and its hint, the suspense test
// (on the file stores for the last two).
#include <gtest/gtest.h>

#include "revision/workspace/FiltresBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

TLigneFiltre Ligne(const char* Code, int Solde, const char* Rev, const char* Sup, bool NonMouv = false) {
  TLigneFiltre l;
  l.CptCode = Code;
  l.Solde = Currency::DepuisEntier(Solde);
  l.BalRev = Rev;
  l.Revise = std::string(Rev) == "O";
  l.ColCodeSup = Sup;
  l.Supervise = *Sup != '\0';
  l.NonMouvemente = NonMouv;
  return l;
}

TEST(FiltresBalance, CeQueGardeChaqueControle) {
  const TLigneFiltre solde = Ligne("512000", 530, "O", "ANNE"), nul = Ligne("C003", 0, "N", " ", true);
  struct Cas {
    TControleFiltre Controle;
    int32_t Choix;
    bool Solde, Nul;
  };
  for (const Cas& c : {Cas{cfSoldes, 0, true, true}, Cas{cfSoldes, 1, true, false}, Cas{cfSoldes, 2, false, true},
                       Cas{cfRevises, 1, false, true}, Cas{cfRevises, 2, true, false}, Cas{cfSupervises, 1, false, true},
                       Cas{cfSupervises, 2, true, false}, Cas{cfNonMouv, 0, true, true}, Cas{cfNonMouv, 1, true, false}}) {
    EXPECT_EQ(CompteRespecteFiltre(c.Controle, c.Choix, solde), c.Solde) << c.Controle << "/" << c.Choix;
    EXPECT_EQ(CompteRespecteFiltre(c.Controle, c.Choix, nul), c.Nul) << c.Controle << "/" << c.Choix;
  }
}

TEST(FiltresBalance, FiltreEnregistrementSurLesVisasBascules) {
  TListesVisas visas;
  TFiltreEnregistrement f;
  f.Visas = &visas;
  f.CbRevises = 1;  // "Eviter"
  TLigneFiltre l = Ligne("445660", 20, "N", "");
  // Nothing switched: the statement's condition alone applies.
  EXPECT_TRUE(AccepterLigneBalance(f, l));
  TVisaLigne v{"445660", "C", false, false, "", ""};
  visas.MajListesVisa(true, v, true);
  EXPECT_FALSE(AccepterLigneBalance(f, l));  // revised since the query was opened
  EXPECT_TRUE(AccepterLigneBalance(f, Ligne("101000", 0, "N", "")));
  visas.MajListesVisa(true, v, false);
  EXPECT_TRUE(AccepterLigneBalance(f, l));  // unmarked again
  // "Uniquement": an account unmarked since the opening goes.
  f.CbRevises = 2;
  TLigneFiltre revise = Ligne("101000", -1000, "O", "");
  visas.MajListesVisa(true, {"101000", "A", true, false, "PAUL", ""}, false);
  EXPECT_FALSE(AccepterLigneBalance(f, revise));
  // The supervision list the same way.
  f.CbRevises = 0;
  f.CbSupervises = 1;
  visas.MajListesVisa(false, v, true);
  EXPECT_FALSE(AccepterLigneBalance(f, l));
  EXPECT_TRUE(VisaBasculeRejete({"X"}, false, "Y", true) == false);

  // The non-moved box and the ledger page.
  TFiltreEnregistrement g;
  g.EviterNonMouv = true;
  EXPECT_FALSE(AccepterLigneBalance(g, Ligne("C003", 0, "O", "", true)));
  g.EviterNonMouv = false;
  g.PageGrandLivre = true;
  TLigneFiltre total = l;
  for (TTypeLigneBalance t : {tlbClasse, tlbSousClasse, tlbCollectif}) {
    total.Type = t;
    EXPECT_FALSE(AccepterLigneBalance(g, total)) << t;
  }
  EXPECT_TRUE(AccepterLigneBalance(g, l));
}

TEST(FiltresBalance, LigneCible) {
  const auto passe = [](std::vector<bool> P) { return [P](int32_t i) { return static_cast<bool>(P[i]); }; };
  EXPECT_EQ(LigneCibleFiltre(4, 1, passe({true, true, false, true})), 1);  // the current line passes
  EXPECT_EQ(LigneCibleFiltre(4, 1, passe({true, false, false, true})), 3);  // the next one
  EXPECT_EQ(LigneCibleFiltre(4, 2, passe({true, true, false, false})), 1);  // none after: the previous one
  EXPECT_EQ(LigneCibleFiltre(3, 1, passe({false, false, false})), -1);
  EXPECT_EQ(LigneCibleFiltre(0, 0, passe({})), -1);
}

TEST(FiltresBalance, IndiceDesAnnees) {
  struct Cas {
    TAnneesNonMouvement A;
    const char* Texte;
  };
  for (const Cas& c : {Cas{{true, true, true}, "N, N-1 et N-2"}, Cas{{true, false, true}, "N et N-2"},
                       Cas{{true, true, false}, "N et N-1"}, Cas{{false, true, true}, "N-1 et N-2"},
                       Cas{{false, false, true}, "N-2"}, Cas{{true, false, false}, "N"}})
    EXPECT_EQ(IndiceComptesNonMouv(c.A), std::string("Eviter les comptes non mouvementés (sur ") + c.Texte + ")");
}

class FiltresBalanceDossier : public TDossierBalanceTest {};

TEST_P(FiltresBalanceDossier, AnneesNonMouvementeesLues) {
  Sql("DELETE FROM AVANCEMENT");
  const auto annees = [] {
    const TAnneesNonMouvement a = LireAnneesNonMouvement();
    return IndiceComptesNonMouv(a);
  };
  const std::string trois = "Eviter les comptes non mouvementés (sur N, N-1 et N-2)";
  EXPECT_EQ(annees(), trois);  // no row
  Sql("INSERT INTO AVANCEMENT (CYC_CODE, AVA_CPT_NON_MOUV_N, AVA_CPT_NON_MOUV_NM1, AVA_CPT_NON_MOUV_NM2) "
      "VALUES (\"B\", \"False\", \"False\", \"False\")");
  EXPECT_EQ(annees(), trois);  // no year at all
  Sql("UPDATE AVANCEMENT SET AVA_CPT_NON_MOUV_N = \"True\", AVA_CPT_NON_MOUV_NM2 = \"True\"");
  EXPECT_EQ(annees(), "Eviter les comptes non mouvementés (sur N et N-2)");
  Sql("DELETE FROM AVANCEMENT");
}

TEST_P(FiltresBalanceDossier, PointEnSuspens) {
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(1, \"445660\", 0, 0, \"A voir\", TRUE, FALSE, FALSE)");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(2, \"512000\", 0, 0, \"Vu\", TRUE, FALSE, TRUE)");
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_SUS, NCC_REG) VALUES (1, \"C\"\"1\", 10, TRUE, FALSE)");
  EXPECT_TRUE(CompteAvecPointSuspens("445660", false));
  EXPECT_FALSE(CompteAvecPointSuspens("445660", true));
  EXPECT_FALSE(CompteAvecPointSuspens("512000", false));  // settled
  EXPECT_TRUE(CompteAvecPointSuspens("C\"1", true));       // a calculation note, its code quoted
  EXPECT_FALSE(CompteAvecPointSuspens("C\"1", false));
}

KEL_INSTANCIER_MAGASINS(FiltresBalanceDossier);

}  // namespace
}  // namespace kel
