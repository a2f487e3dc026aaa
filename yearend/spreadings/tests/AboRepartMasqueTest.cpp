// The rules of the entry template on a real dossier: the accounts each column accepts (and the messages of the
// others), a forbidden or unknown account, the VAT codes valid at the due date, the choosers' ranges, the new
// line with the 4886/4887 account of a record made from a posted line, the prefill from the third party, the
// coherence questions, the remainder, and when a mask is copied forward.
#include <gtest/gtest.h>

#include "yearend/spreadings/AboRepartMasque.h"
#include "yearend/spreadings/tests/AboRepartTest.h"

namespace kel {
namespace {

using namespace test_abo;

using TAboRepartMasqueTest = TAboRepartTest;

TEST_P(TAboRepartMasqueTest, ComptesEtCodesTVA) {
  if (!Ouvert()) return;
  Compta("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = TRUE WHERE CPT_CODE = \"62600000\"");
  Compta("UPDATE COMPTE SET TVA_CODE = \"T20\" WHERE CPT_CODE = \"61300000\"");
  struct Cas {
    int32_t Colonne, Type;
    const char* Tiers;
    const char* Compte;
    TVerifCompteAbo Attendu;
    const char* Message;
  };
  for (const Cas& c : {
           Cas{0, tarRepartition, "F1", "61300000", vcaOk, ""},
           Cas{0, tarRepartition, "C1", "48870000", vcaOk, ""},
           Cas{0, tarRepartition, "F1", "70600000", vcaTypeIncorrect, "Le type de compte de débit est incorrect !"},
           Cas{1, tarRepartition, "F1", "48860000", vcaOk, ""},
           Cas{1, tarRepartition, "C1", "70600000", vcaOk, ""},
           Cas{1, tarRepartition, "F1", "61300000", vcaTypeIncorrect, "Le type de compte de crédit est incorrect !"},
           Cas{1, tarRepartition, "F1", " ", vcaVide, "Le compte de crédit n'est pas renseigné !"},
           Cas{0, tarAbonnement, "C1", "", vcaVide, "Le compte de produit n'est pas renseigné !"},
           Cas{0, tarAbonnement, "F1", "40100000", vcaTypeIncorrect, "Le type de compte de charge est incorrect !"},
           Cas{0, tarAbonnement, "F1", "70600000", vcaOk, ""},
           Cas{0, tarAbonnement, "F1", "62600000", vcaInterdit, "La saisie est interdite sur ce compte !"},
           Cas{0, tarAbonnement, "F1", "61800000", vcaInexistant, ""},
       }) {
    std::string message;
    EXPECT_EQ(TMasqueAboRepart::VerifierCompte(c.Colonne, c.Type, c.Tiers, c.Compte, message), c.Attendu) << c.Compte;
    EXPECT_EQ(message, c.Message) << c.Compte;
  }
  // The unknown account appended: checked again, it passes.
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG) VALUES (\"61800000\", \"6\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  std::string message;
  EXPECT_EQ(TMasqueAboRepart::VerifierCompte(0, tarAbonnement, "F1", "61800000", message), vcaOk);

  EXPECT_EQ(TMasqueAboRepart::CodeTVAParDefaut("61300000"), "T20");
  EXPECT_EQ(TMasqueAboRepart::CodeTVAParDefaut("70600000"), "NON_AFFECTE");
  EXPECT_EQ(TMasqueAboRepart::CodeTVAParDefaut("69999999"), "NON_AFFECTE");

  // A code valid until 30/06/2024 is refused for a later due date; an undated code always passes.
  Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE) VALUES (\"VX\", \"Ancien\", 10, " +
         KELValSQLJet::Instance().LaDate(D(30, 6, 2024)) + ")");
  Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES (\"T20\", \"Normal\", 20)");
  EXPECT_TRUE(TMasqueAboRepart::VerifierTVA("VX", D(30, 6, 2024)));
  EXPECT_FALSE(TMasqueAboRepart::VerifierTVA("VX", D(31, 7, 2024)));
  EXPECT_TRUE(TMasqueAboRepart::VerifierTVA("T20", D(31, 7, 2030)));
  EXPECT_FALSE(TMasqueAboRepart::VerifierTVA("", D(31, 7, 2024)));
  EXPECT_FALSE(TMasqueAboRepart::VerifierTVA("ZZ", D(31, 7, 2024)));
}

TEST_P(TAboRepartMasqueTest, LignesEtCoherence) {
  if (!Ouvert()) return;
  // Choosers.
  struct Bornes { int32_t Colonne, Type; const char* Tiers; const char* Debut; const char* Fin; };
  for (const Bornes& b : {Bornes{0, tarRepartition, "F1", "6000000000000", "6999999999999"},
                          Bornes{0, tarRepartition, "C1", "4887", "4887999999999"},
                          Bornes{0, tarAbonnement, "F1", "6000000000000", "6999999999999"},
                          Bornes{0, tarAbonnement, "C1", "7000000000000", "7999999999999"},
                          Bornes{1, tarRepartition, "F1", "4886", "4886999999999"},
                          Bornes{1, tarRepartition, "C1", "7000000000000", "7999999999999"}}) {
    std::string d, f;
    ASSERT_TRUE(TMasqueAboRepart::BornesChoixCompte(b.Colonne, b.Type, b.Tiers, d, f));
    EXPECT_EQ(d + "|" + f, std::string(b.Debut) + "|" + b.Fin) << b.Colonne << b.Type << b.Tiers;
  }
  std::string d, f;
  EXPECT_FALSE(TMasqueAboRepart::BornesChoixCompte(1, tarAbonnement, "F1", d, f));

  // The new line: a spreading made from a 4886 line credits it, from a 4887 line debits it; a subscription's is empty.
  EXPECT_EQ(TMasqueAboRepart::NouvelleLigne(7, tarRepartition, "48860000").CptCre, "48860000");
  EXPECT_EQ(TMasqueAboRepart::NouvelleLigne(7, tarRepartition, "48870000").CptDeb, "48870000");
  EXPECT_TRUE(TMasqueAboRepart::NouvelleLigne(7, tarAbonnement, "48860000").Vide());
  // Prefill from the supplier's reference account; a customer's spreading puts it in credit.
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_COMPTE_REF) VALUES (\"F0009\", \"Fourn\", FALSE, \"F\", "
         "\"61300000\")");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_COMPTE_REF) VALUES (\"C0009\", \"Client\", FALSE, \"C\", "
         "\"70600000\")");
  TLigneMasqueAbo l = TMasqueAboRepart::NouvelleLigne(7, tarRepartition, "48860000");
  ASSERT_TRUE(TMasqueAboRepart::PreremplirLigne(l, tarRepartition, "F0009", C(250)));
  EXPECT_EQ(l.CptDeb + "|" + l.CptCre + "|" + KELValSQL::Monnaie(l.Montant), "61300000|48860000|250");
  l = TMasqueAboRepart::NouvelleLigne(7, tarRepartition, "48870000");
  ASSERT_TRUE(TMasqueAboRepart::PreremplirLigne(l, tarRepartition, "C0009", C(80)));
  EXPECT_EQ(l.CptDeb + "|" + l.CptCre, "48870000|70600000");
  EXPECT_FALSE(TMasqueAboRepart::PreremplirLigne(l, tarRepartition, "X404", C(80)));

  // Coherence: the first line off the scheme gives the question; a mask on the scheme none.
  const auto ligne = [](const char* Deb, const char* Cre) {
    TLigneMasqueAbo m;
    m.CptDeb = Deb;
    m.CptCre = Cre;
    m.Montant = C(1);
    return m;
  };
  EXPECT_EQ(TMasqueAboRepart::ControlerCoherence(tarRepartition, "F1", {ligne("61300000", "48860000")}), "");
  EXPECT_EQ(TMasqueAboRepart::ControlerCoherence(tarRepartition, "F1", {ligne("61300000", "48860000"), ligne("61300000", "48600000")}),
            "Vous avez saisi une répartition sans compte 4886*. Vous ne pourrez pas générer les écritures d'inventaire.\r\nVoulez "
            "vous valider le paramétrage ?");
  EXPECT_EQ(TMasqueAboRepart::ControlerCoherence(tarRepartition, "C1", {ligne("48600000", "70600000")}),
            "Vous avez saisi une répartition sans compte 4887*. Vous ne pourrez pas générer les écritures d'inventaire.\r\nVoulez "
            "vous valider le paramétrage ?");
  EXPECT_EQ(TMasqueAboRepart::ControlerCoherence(tarAbonnement, "F1", {ligne("70600000", "")}),
            "Vous avez saisi un compte 7xxxxxxxxxx alors que le compte tiers est un fournisseur.\r\nVoulez vous valider le "
            "paramétrage ?");
  EXPECT_EQ(TMasqueAboRepart::ControlerCoherence(tarAbonnement, "C1", {ligne("61300000", "")}),
            "Vous avez saisi un compte 6xxxxxxxxxx alors que le compte tiers est un client.\r\nVoulez vous valider le paramétrage ?");
  EXPECT_EQ(TMasqueAboRepart::ControlerCoherence(tarAbonnement, "C1", {ligne("70600000", "")}), "");

  // The remainder of a due date, and a new mask.
  Fiche("R", tarRepartition, 300, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  TAboRepart::AttenteCreationDetailSurTraitement("R");
  const int32_t ard = TAboRepart::LireEcheances("R")[0].ArdCode;
  EXPECT_TRUE(TMasqueAboRepart::MasqueNouveau(TAboRepart::LireMasque(ard)));
  TLigneMasqueAbo m = ligne("61300000", "48860000");
  m.ArdCode = ard;
  m.Montant = C(40);
  TAboRepart::AjouterLigneMasque(m);
  EXPECT_EQ(TMasqueAboRepart::InitSolde(ard), C(60));
  EXPECT_FALSE(TMasqueAboRepart::MasqueNouveau(TAboRepart::LireMasque(ard)));

  EXPECT_EQ(TMasqueAboRepart::ApplicationSuivantes(tarRepartition, false, true), tamOui);
  EXPECT_EQ(TMasqueAboRepart::ApplicationSuivantes(tarAbonnement, true, true), tamOui);
  EXPECT_EQ(TMasqueAboRepart::ApplicationSuivantes(tarAbonnement, false, true), tamDemander);
  EXPECT_EQ(TMasqueAboRepart::ApplicationSuivantes(tarAbonnement, false, false), tamNon);
}

KEL_INSTANCIER_MAGASINS(TAboRepartMasqueTest);

}  // namespace
}  // namespace kel
