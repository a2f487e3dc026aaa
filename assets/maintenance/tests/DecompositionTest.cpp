// The decomposition and the change of method on a real dossier on each store: the component value against the
// structure and its largest component, the shares of the accumulated amounts, the account of origin, the
// history written or kept, the opening checks, the retrospective amounts, the refusals writing nothing, and a
// failed write leaving the structure as it was, with a store transaction or without one.
#include <gtest/gtest.h>

#include "assets/maintenance/Decomposition.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using namespace test_immo;

class TDecompositionTest : public TMaintenanceTest {
protected:
  static std::string Immo(const std::string& Numero, const std::string& Colonnes) {
    const std::vector<std::string> l = Lignes("SELECT " + Colonnes + " FROM IMMOBILISATIONS WHERE IM_NUM = '" + Numero + "'");
    return l.empty() ? "absente" : l[0];
  }
  // A structure of 1000 acquired in 2022, 333.33 depreciated and 10.01 of impairment.
  static void Structure(const std::string& Numero) {
    Actif(Numero, {{"IM_STRUCT_TYPE", true}, {"IM_VAL", 1000.0}, {"IM_TVA", 200.0}, {"IM_ECO_BASE", 1000.0},
                   {"IM_ECO_AMPRA", 333.33}, {"IM_AMPRA_DEPREC_ECO", 10.01}, {"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}},
                   {"IM_ECO_DATE", VarDate{EncodeDate(2022, 1, 1)}}});
  }
};

TEST_P(TDecompositionTest, ValeurDuComposant) {
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_VAL", 100.0}});
  EXPECT_TRUE(ControlerValeurComposant("S1", C(40)));
  EXPECT_FALSE(ControlerValeurComposant("S1", C(50)));
  Actif("S2", {{"IM_STRUCT_TYPE", true}, {"IM_VAL", 70.0}});
  Actif("K2", {{"IM_STRUCT", "S2"}, {"IM_STRUCT_TYPE", false}, {"IM_VAL", 58.0}});
  EXPECT_TRUE(ControlerValeurComposant("S2", C(10)));
  EXPECT_FALSE(ControlerValeurComposant("S2", C(15)));
  ASSERT_EQ(Messages.size(), 2u);
  const std::string debut = "La décomposition a été bloquée suite au contrôle suivant :\r\n\r\n- Après décomposition la "
                            "valeur d'un composant ne peut être supérieure/ou égale à celle de la structure.\r\n\r\n";
  EXPECT_EQ(Messages[0], debut + "Valeur du composant : 50\r\nValeur de la structure après décomposition : 50");
  EXPECT_EQ(Messages[1], debut + "Valeur du composant : 58\r\nValeur de la structure après décomposition : 55");
}

TEST_P(TDecompositionTest, ComposantPartsEtCompteDOrigine) {
  Structure("S1");
  TSaisieDecomposition s = SaisieInitiale("S1", dmDecomp);
  EXPECT_EQ(s.DateOperation, EncodeDate(2024, 1, 1));
  EXPECT_EQ(s.Numero, "C20100");
  EXPECT_EQ(s.Compte, "21540000");
  s.Numero = "K1";
  s.Libelle = "Toiture";
  s.Compte = "21810000";
  s.Valeur = C(400);
  s.Tva = C(80);
  s.Eco.Base = C(500);
  PartsAmortissementsStructure(C(1000), C(333.33), C(10.01), s.Eco.Base, s.Eco.Ampra, s.Eco.Deprec);
  EXPECT_EQ(s.Eco.Ampra, C(166.67));
  EXPECT_EQ(s.Eco.Deprec, C(5.01));
  ASSERT_TRUE(ValiderDecomposition("S1", dmDecomp, s, Repondre()));
  EXPECT_EQ(Immo("K1", "IM_STRUCT, IM_STRUCT_TYPE, IM_VAL, IM_TVA, IM_ECO_BASE, IM_ECO_AMPRA, IM_AMPRA_DEPREC_ECO, "
                       "IM_NPCI, IM_CPT_VIR, IM_DECOMP_AMPRA_ORIG, IM_DECOMP_AMPRA_DEPREC_ORIG, IM_DECOMP_BASE_ORIG, "
                       "IM_DECOMP_METHODE, IM_FIS_MODE, IM_QTE"),
            "S1|False|400|80|500|166,67|5,01|21810000|21540000|166,67|5,01|1000|P|N|1");
  EXPECT_EQ(Immo("S1", "IM_VAL, IM_TVA, IM_ECO_BASE, IM_ECO_AMPRA, IM_AMPRA_DEPREC_ECO, IM_NPCI"),
            "600|120|500|166,66|5|21540000");
  EXPECT_EQ(Lignes("SELECT PA_DC_METHODE FROM PARAMS"), (std::vector<std::string>{"P"}));
  // The same account: no account of origin.
  TSaisieDecomposition meme = SaisieInitiale("S1", dmDecomp);
  meme.Numero = "K2";
  meme.Valeur = C(100);
  ASSERT_TRUE(ValiderDecomposition("S1", dmDecomp, meme, Repondre()));
  EXPECT_EQ(Immo("K2", "IM_NPCI, IM_CPT_VIR"), "21540000|");
}

TEST_P(TDecompositionTest, RefusSansEcriture) {
  Structure("S1");
  Actif("K0", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_VAL", 10.0}});
  TSaisieDecomposition s = SaisieInitiale("S1", dmDecomp);
  s.Valeur = C(100);
  const struct {
    const char* Cas;
    std::string Numero;
    TDateTime Operation, Debut;
    double Valeur;
    const char* Message;
  } cas[] = {
      {"sans numéro", " ", s.DateOperation, s.Eco.DateDebut, 100, "Code non renseigné !"},
      {"numéro pris", "K0", s.DateOperation, s.Eco.DateDebut, 100, "Ce code existe déjà !"},
      {"valeur trop grande", "K1", s.DateOperation, s.Eco.DateDebut, 500, nullptr},
      {"date de l'opération", "K1", 0, s.Eco.DateDebut, 100, "La date de l'opération n'est pas une date valide !"},
      {"date de début", "K1", s.DateOperation, 0, 100,
       "La date de début d'amortissement économique n'est pas une date valide !"},
  };
  for (const auto& c : cas) {
    Messages.clear();
    TSaisieDecomposition e = s;
    e.Numero = c.Numero;
    e.DateOperation = c.Operation;
    e.Eco.DateDebut = c.Debut;
    e.Valeur = C(c.Valeur);
    EXPECT_FALSE(ValiderDecomposition("S1", dmDecomp, e, Repondre())) << c.Cas;
    ASSERT_EQ(Messages.size(), 1u) << c.Cas;
    if (c.Message != nullptr) EXPECT_EQ(Messages[0], c.Message) << c.Cas;
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Immo("S1", "IM_VAL, IM_ECO_BASE"), "1000|1000");
  // Opening: a component refused; a change of method on an asset of the year refused, with impairment asked.
  Messages.clear();
  EXPECT_FALSE(OuvertureDecompositionPossible("K0", dmDecomp, Repondre()));
  Actif("N1", {{"IM_STRUCT_TYPE", true}, {"IM_DATE", VarDate{EncodeDate(2024, 2, 1)}}});
  EXPECT_FALSE(OuvertureDecompositionPossible("N1", dmMethode, Repondre()));
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "Opération impossible, l'immobilisation \"K0\" est un composant !");
  EXPECT_EQ(Messages[1], "Opération impossible, l'immobilisation \"N1\" a été acquise dans l'année !");
  Reponses = {false};
  EXPECT_FALSE(OuvertureDecompositionPossible("S1", dmMethode, Repondre()));
  EXPECT_TRUE(OuvertureDecompositionPossible("S1", dmDecomp, Repondre()));
  EXPECT_THROW(OuvertureDecompositionPossible("XX", dmDecomp, Repondre()), EGestion);
}

TEST_P(TDecompositionTest, ChangementDeMethodeEtHistorique) {
  Structure("S1");
  TSaisieDecomposition s = SaisieInitiale("S1", dmMethode);
  s.Eco.Mode = "L";
  s.Eco.Annees = 10;
  s.Eco.Taux = C(10);
  s.Eco.Ampra = C(200);
  s.Methode = 'R';
  ASSERT_TRUE(ValiderDecomposition("S1", dmMethode, s, Repondre()));
  EXPECT_EQ(Immo("S1", "IM_ECO_DUR, IM_ECO_AMPRA, IM_DECOMP_AMPRA, IM_DECOMP_AMPRA_ORIG, IM_DECOMP_DUREE, "
                       "IM_DECOMP_METHODE, IM_NPCI, IM_CPT_VIR"),
            "10|200|200|333,33|5|R|21540000|");
  // Again on that date: No keeps the history, the new method is written.
  s.Eco.Annees = 8;
  s.Eco.Ampra = C(250);
  Reponses = {false};
  ASSERT_TRUE(ValiderDecomposition("S1", dmMethode, s, Repondre()));
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0], "Un changement de méthode a déjà été effectué à cette date. Voulez-vous mettre à jour les "
                          "données de l'historique ?");
  EXPECT_EQ(Immo("S1", "IM_ECO_DUR, IM_ECO_AMPRA, IM_DECOMP_AMPRA, IM_DECOMP_AMPRA_ORIG, IM_DECOMP_DUREE"),
            "8|250|200|333,33|5");
  // The asset gone meanwhile: the change of method stops with its own message.
  try {
    ValiderDecomposition("ZZ", dmMethode, s, Repondre());
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Immobilisation \"ZZ\" introuvable !");
  }
}

TEST_P(TDecompositionTest, AmortissementRetrospectif) {
  TMethodeImmo m;
  m.Mode = "L";
  m.Base = C(1000);
  m.Annees = 2;
  m.Taux = C(50);
  // Started in 2021 over two years: ended before the end of 2024, the whole base.
  m.DateDebut = EncodeDate(2021, 1, 1);
  EXPECT_EQ(AmortissementRetrospectif(m), C(1000));
  // Started in 2023 over five years: the allowance of 2023.
  m.Annees = 5;
  m.Taux = C(20);
  m.DateDebut = EncodeDate(2023, 1, 1);
  EXPECT_EQ(AmortissementRetrospectif(m), C(200));
  // Started in the exercise: nothing elapsed; not depreciable: 0.
  m.DateDebut = EncodeDate(2024, 3, 1);
  EXPECT_EQ(AmortissementRetrospectif(m), Currency());
  m.Mode = "N";
  m.DateDebut = EncodeDate(2020, 1, 1);
  EXPECT_EQ(AmortissementRetrospectif(m), Currency());
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_ECO_DATE", VarDate{EncodeDate(2024, 12, 31)}}});
  EXPECT_FALSE(RetrospectivePossible("S1"));
  ASSERT_EQ(Messages.size(), 1u);
  Structure("S2");
  EXPECT_TRUE(RetrospectivePossible("S2"));
}

TEST_P(TDecompositionTest, EcritureEchoueeDefaite) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the failing write is a trigger of the SQLite store";
  Structure("S1");
  Sql("CREATE TRIGGER REFUS BEFORE INSERT ON IMMOBILISATIONS WHEN NEW.IM_NUM = 'K1' BEGIN SELECT RAISE(ABORT, 'refus'); END");
  TSaisieDecomposition s = SaisieInitiale("S1", dmDecomp);
  s.Numero = "K1";
  s.Valeur = C(400);
  s.Eco.Base = C(500);
  // Inside the store transaction, then on an engine without one, where the journal puts the structure back.
  for (const bool transaction : {true, false}) {
    SCOPED_TRACE(transaction ? "transaction" : "journal");
    Messages.clear();
    EXPECT_FALSE(Ecrire(transaction, [&] { return ValiderDecomposition("S1", dmDecomp, s, Repondre()); }));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("Décomposition de l'immobilisation : l'écriture a échoué, rien n'a été enregistré.", 0), 0u);
    EXPECT_EQ(Lignes("SELECT IM_NUM, IM_VAL, IM_ECO_BASE, IM_ECO_AMPRA FROM IMMOBILISATIONS"),
              (std::vector<std::string>{"S1|1000|1000|333,33"}));
  }
}

KEL_INSTANCIER_MAGASINS(TDecompositionTest);

}  // namespace
}  // namespace kel
