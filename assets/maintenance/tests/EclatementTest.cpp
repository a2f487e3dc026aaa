// The split and the duplication on a real dossier on each store: the shares of the amounts and of the
// dependent rows (two parts adding up to the whole), the kinds of split, the whole split deleting the source,
// the units "ANNUITES" kept whole, the structure of the new asset, the refusals written nothing, the copy
// without vehicle link, and a write that fails halfway leaving the dossier as it was, with a store transaction
// or without one.
#include <gtest/gtest.h>

#include "assets/maintenance/Eclatement.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using namespace test_immo;

class TEclatementTest : public TMaintenanceTest {
protected:
  static std::string Immo(const std::string& Numero, const std::string& Colonnes = "IM_QTE, IM_VAL, IM_ECO_BASE") {
    const std::vector<std::string> l = Lignes("SELECT " + Colonnes + " FROM IMMOBILISATIONS WHERE IM_NUM = '" + Numero + "'");
    return l.empty() ? "absente" : l[0];
  }
};

TEST_P(TEclatementTest, PartsDesMontants) {
  const struct {
    const char* Cas;
    double Quantite, Valeur;
    TTypeEclatement Type;
    double Montant;
    const char *Nouvelle, *Reste;
  } cas[] = {
      {"3 sur 10", 10, 1000, teQuantite, 3, "3|300|300", "7|700|700"},
      {"1 sur 3", 3, 100, teQuantite, 1, "1|33,33|33,33", "2|66,67|66,67"},
      {"250 en valeur", 4, 1000, teValeur, 250, "1|250|250", "3|750|750"},
      {"25 %", 4, 1000, tePourcentage, 25, "1|250|250", "3|750|750"},
  };
  int n = 0;
  for (const auto& c : cas) {
    const std::string source = "S" + std::to_string(n), nouvelle = "N" + std::to_string(n++);
    Actif(source, {{"IM_QTE", c.Quantite}, {"IM_VAL", c.Valeur}, {"IM_ECO_BASE", c.Valeur}, {"IM_STRUCT_TYPE", true}});
    const TResultatEclatement r = EclaterImmobilisation(source, nouvelle, "Partie", c.Type, C(c.Montant));
    EXPECT_TRUE(r.Fait && !r.SourceSupprimee) << c.Cas;
    EXPECT_EQ(Immo(nouvelle), c.Nouvelle) << c.Cas;
    EXPECT_EQ(Immo(source), c.Reste) << c.Cas;
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_P(TEclatementTest, LignesDependantesStructureEtAnnuites) {
  Actif("S1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}, {"IM_ECO_MODE", "M"},
               {"IM_UO_ECO", "ANNUITES"}, {"IM_TOTAL_UO_ECO", 5.0}, {"IM_TOTAL_UO_FIS", 100.0}});
  Actif("K1", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_QTE", 2.0}, {"IM_VAL", 100.0}});
  Sql("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('S1', 2024, 200, 1)");
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_VAL_VENT) VALUES ('S1', 'P', 10, 0.4, 30)");
  Sql("INSERT INTO ARCHIVAGE_IMMO (IM_NUM, AI_DATE, AI_DOT_ECO, AI_TOTAL_UO_ECO) VALUES ('S1', DATESERIAL(2023, 12, 31), "
      "'100', 5)");
  DataModuleBDDImmo().Rafraichir();
  ASSERT_TRUE(EclaterImmobilisation("S1", "N1", "Partie", teQuantite, C(1)).Fait);
  // The head's part heads its own structure; units "ANNUITES" whole on both, the fiscal units shared.
  EXPECT_EQ(Immo("N1", "IM_STRUCT, IM_STRUCT_TYPE, IM_TOTAL_UO_ECO, IM_TOTAL_UO_FIS"), "N1|True|5|25");
  EXPECT_EQ(Immo("S1", "IM_STRUCT, IM_TOTAL_UO_ECO, IM_TOTAL_UO_FIS"), "S1|5|75");
  EXPECT_EQ(Lignes("SELECT IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO FROM IMMO_MANUELLES ORDER BY IM_NUM"),
            (std::vector<std::string>{"N1|2024|50|1", "S1|2024|150|1"}));
  // A disposal by percentage keeps its percentage on both parts: each takes out the same share of what it holds.
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_VAL_VENT FROM CESSION ORDER BY IM_NUM"),
            (std::vector<std::string>{"N1|P|10|0,1|7,5", "S1|P|10|0,3|22,5"}));
  EXPECT_EQ(Lignes("SELECT IM_NUM, AI_DOT_ECO, AI_TOTAL_UO_ECO FROM ARCHIVAGE_IMMO ORDER BY IM_NUM"),
            (std::vector<std::string>{"N1|25|5", "S1|75|5"}));
  // A component's part stays in its structure; the whole of it deletes the source after the message, its
  // archive moving to the new asset.
  Sql("INSERT INTO ARCHIVAGE_IMMO (IM_NUM, AI_DATE, AI_DOT_ECO) VALUES ('K1', DATESERIAL(2023, 12, 31), '40')");
  DataModuleBDDImmo().Rafraichir();
  ASSERT_TRUE(EclaterImmobilisation("K1", "N2", "Tout", tePourcentage, C(100)).SourceSupprimee);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "L'immobilisation d'origine a été totalement éclatée elle va donc être supprimée !");
  EXPECT_EQ(Immo("N2", "IM_STRUCT, IM_QTE, IM_VAL"), "S1|2|100");
  EXPECT_EQ(Immo("K1"), "absente");
  EXPECT_EQ(Lignes("SELECT IM_NUM, AI_DOT_ECO FROM ARCHIVAGE_IMMO WHERE IM_NUM IN ('K1', 'N2')"),
            (std::vector<std::string>{"N2|40"}));
}

TEST_P(TEclatementTest, RefusSansEcriture) {
  Actif("S1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}});
  Actif("S2", {{"IM_STRUCT_TYPE", true}});
  Actif("Z1", {{"IM_QTE", 0.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}});
  Actif("Z2", {{"IM_QTE", 2.0}, {"IM_VAL", 0.0}, {"IM_STRUCT_TYPE", true}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED) VALUES ('OR1', 'Q', 1, 1)");
  const struct {
    const char *Cas, *Source, *Numero;
    TTypeEclatement Type;
    double Montant;
    TChampEclatement Focus;
    const char* Message;
  } cas[] = {
      {"sans numéro", "S1", " ", teQuantite, 1, ecNumero, "Vous devez saisir un numéro d'immobilisation !"},
      {"montant nul", "S1", "N1", teQuantite, 0, ecMontant, "La valeur ne peut être égale ou inférieure à zéro !"},
      {"numéro pris", "S1", "S2", teQuantite, 1, ecNumero,
       "Le numéro d'immobilisation saisi est déjà utilisé , veuillez le modifier !"},
      {"lignes orphelines", "S1", "OR1", teQuantite, 1, ecNumero,
       "Des lignes de la table CESSION portent déjà le numéro \"OR1\", veuillez en choisir un autre !"},
      {"trop grand", "S1", "N1", teValeur, 1000.01, ecMontant, "La  valeur d'éclatement est trop grande, veuillez la modifier !"},
      {"sans quantité", "Z1", "N1", teQuantite, 1, ecMontant, "L'immobilisation n'a pas de quantité : elle ne peut pas être éclatée."},
      {"sans valeur", "Z2", "N1", teValeur, 1, ecMontant,
       "L'immobilisation n'a pas de valeur : elle ne peut pas être éclatée en valeur."},
  };
  for (const auto& c : cas) {
    Messages.clear();
    const TResultatEclatement r = EclaterImmobilisation(c.Source, c.Numero, "Partie", c.Type, C(c.Montant));
    EXPECT_FALSE(r.Fait) << c.Cas;
    EXPECT_EQ(r.Focus, c.Focus) << c.Cas;
    ASSERT_EQ(Messages.size(), 1u) << c.Cas;
    EXPECT_EQ(Messages[0], c.Message) << c.Cas;
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Immo("S1"), "4|1000|10000");
  // After a refused number the source is split as it stands.
  EXPECT_TRUE(EclaterImmobilisation("S1", "N1", "Partie", teQuantite, C(2)).Fait);
  EXPECT_EQ(Immo("S1", "IM_QTE, IM_VAL"), "2|500");
  EXPECT_THROW(EclaterImmobilisation("XX", "N9", "Partie", teQuantite, C(1)), EGestion);
}

TEST_P(TEclatementTest, DuplicationSansVehiculeNiLignes) {
  Actif("V1", {{"IM_STRUCT", "S0"}, {"IM_STRUCT_TYPE", false}, {"IM_QTE", 2.0}, {"TVTS_CODE", 7}, {"IM_CO2", 120},
               {"IM_VEH_DATE", VarDate{EncodeDate(2024, 1, 5)}}, {"IM_SOUMIS_TVS", true}, {"IM_VEH_PART", true}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED) VALUES ('V1', 'Q', 1, 1)");
  ASSERT_TRUE(DupliquerImmobilisation("V1", "D1", "Copie").Fait);
  EXPECT_EQ(Immo("D1", "IM_LIB, IM_QTE, IM_VAL, IM_STRUCT, IM_STRUCT_TYPE, TVTS_CODE, IM_CO2, IM_SOUMIS_TVS, IM_VEH_PART"),
            "Copie|2|10000|D1|True|0|0|False|False");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION WHERE IM_NUM = 'D1'"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(Immo("V1", "TVTS_CODE, IM_STRUCT"), "7|S0");
  EXPECT_FALSE(DupliquerImmobilisation("V1", "D1", "Copie").Fait);
}

TEST_P(TEclatementTest, EcritureEchoueeDefaite) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the failing write is a trigger of the SQLite store";
  Actif("S1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE) VALUES ('S1', 'Q', 2, 2, DATESERIAL(2024, 5, 1))");
  Sql("INSERT INTO ARCHIVAGE_IMMO (IM_NUM, AI_DATE, AI_DOT_ECO) VALUES ('S1', DATESERIAL(2023, 12, 31), '100')");
  // The archive of the new asset, written last, is refused by the store.
  Sql("CREATE TRIGGER REFUS BEFORE INSERT ON ARCHIVAGE_IMMO WHEN NEW.IM_NUM = 'N1' BEGIN SELECT RAISE(ABORT, 'refus'); END");
  DataModuleBDDImmo().Rafraichir();
  // Inside the store transaction, then on an engine without one, where the operation's journal deletes the new
  // rows and puts the source back with its dependent rows.
  for (const bool transaction : {true, false}) {
    SCOPED_TRACE(transaction ? "transaction" : "journal");
    Messages.clear();
    EXPECT_FALSE(Ecrire(transaction, [&] { return EclaterImmobilisation("S1", "N1", "Partie", teQuantite, C(1)).Fait; }));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("Eclatement de l'immobilisation : l'écriture a échoué, rien n'a été enregistré.", 0), 0u)
        << Messages[0];
    EXPECT_EQ(Lignes("SELECT IM_NUM, IM_QTE, IM_VAL FROM IMMOBILISATIONS"), (std::vector<std::string>{"S1|4|1000"}));
    EXPECT_EQ(Lignes("SELECT IM_NUM, CE_CESSION, CE_DEJ_CED FROM CESSION"), (std::vector<std::string>{"S1|2|2"}));
    EXPECT_EQ(Lignes("SELECT IM_NUM, AI_DOT_ECO FROM ARCHIVAGE_IMMO"), (std::vector<std::string>{"S1|100"}));
    // The module's tables show the stored rows again.
    EXPECT_EQ(DataModuleBDDImmo().NBImmo(), 1);
  }
}

KEL_INSTANCIER_MAGASINS(TEclatementTest);

}  // namespace
}  // namespace kel
