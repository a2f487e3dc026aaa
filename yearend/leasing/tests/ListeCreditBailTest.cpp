// The list's work on a contract on a real dossier: renumbering keeps every row under the new number, a copy
// has its own rows but no leased asset, a taken number changes nothing, and a deletion takes the contract's
// rows and leased assets and nothing of another contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/leasing/ListeCreditBail.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class ListeCreditBail : public TDossierCreditBail {
protected:
  // CB1 with its schedule, an element, a vehicle, a second asset and two leased assets; CB2 a plain contract.
  void Ecrire() {
    TContratTest t;
    t.Ech1 = D(1, 1, 2024);
    t.ImNum = "I1";
    EcrireContrat(t);
    Rev("UPDATE CREDIT_BAIL SET CB_DEUX_BIENS = TRUE, CB_VOIT_TOUR = TRUE WHERE CB_CODE = \"CB1\"");
    Rev("INSERT INTO CB_BIENS_DISTINCTS (CB_CODE, CBBD_LIBELLE_1, CBBD_LIBELLE_2, CBBD_MT_ORG_2, CBBD_MT_RACHAT_2, IM_NUM) "
        "VALUES (\"CB1\", \"Tracteur\", \"Remorque\", 300, 25, \"I2\")");
    Rev("INSERT INTO CB_VEHICULE_TOURISME (CB_CODE, CBVT_IMMAT, CBVT_DUREE_BAIL) VALUES (\"CB1\", \"AB-123-CD\", 36)");
    Rev("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_MT_1, CPT_CODE) VALUES (\"CB1\", \"Entretien\", 12, \"61500000\")");
    for (const char* immo : {"I1", "I2"})
      KELBdd::ExecuterSQL("DB_D_IMMO", std::string("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI) VALUES (\"") +
                                           immo + "\", \"Bien\", \"21540000\")");
    TCreditBail c;
    Construire(c, "CB1");
    TContratTest t2;
    t2.Code = "CB2";
    t2.Ech1 = D(1, 1, 2024);
    EcrireContrat(t2);
    Construire(c, "CB2");
  }
  // The rows of each table of the contract: contract and asset, vehicle, second asset, element, schedule size.
  std::vector<std::string> Lignes(const std::string& Numero) {
    const std::string f = " WHERE CB_CODE = " + KELValSQLJet::Instance().Texte(Numero);
    std::vector<std::string> r;
    for (const std::string& sql :
         {"SELECT CB_CODE, IM_NUM, CB_REDEVANCE FROM CREDIT_BAIL" + f, "SELECT CBVT_IMMAT FROM CB_VEHICULE_TOURISME" + f,
          "SELECT CBBD_LIBELLE_2, IM_NUM FROM CB_BIENS_DISTINCTS" + f, "SELECT CBAE_LIBELLE FROM CB_AUTRE_ELEMENT" + f,
          "SELECT COUNT(*) FROM CB_ECHEANCIER" + f})
      for (const std::string& l : LignesRequete(sql, "DB_D_REVISION")) r.push_back(l);
    return r;
  }
  std::vector<std::string> Immos() { return LignesRequete("SELECT IM_NUM FROM IMMOBILISATIONS ORDER BY IM_NUM", "DB_D_IMMO"); }
};

TEST_P(ListeCreditBail, RenumeroteGardeToutSousLeNouveauNumero) {
  ASSERT_TRUE(Ouvert());
  Ecrire();
  const std::vector<std::string> avant = Lignes("CB1");
  ASSERT_EQ(avant.size(), 5u);
  ModifierNumeroCreditBail("CB1", "CB9");
  std::vector<std::string> attendu = avant;
  attendu[0].replace(0, 3, "CB9");
  EXPECT_EQ(Lignes("CB9"), attendu);
  EXPECT_EQ(Lignes("CB1"), std::vector<std::string>{"0"});
  EXPECT_EQ(Immos(), (std::vector<std::string>{"I1", "I2"}));
  // The schedule loads back under the new number.
  TCreditBail c;
  c.SetNumeroCreditBail("CB9");
  c.Echeancier().ChargerTout();
  EXPECT_EQ(c.Echeancier().NbEcheance(), 5);
}

// A taken, empty or unknown number: the error, and both contracts as they were.
TEST_P(ListeCreditBail, NumeroPrisOuVideRefuse) {
  ASSERT_TRUE(Ouvert());
  Ecrire();
  const std::vector<std::string> cb1 = Lignes("CB1"), cb2 = Lignes("CB2");
  struct TCas {
    std::string Ancien, Nouveau, Message;
  };
  const TCas cas[] = {{"CB1", "CB2", "Ce numero existe déjà!"},
                      {"CB1", "  ", "Le nouveau numéro de contrat doit être renseigné !"},
                      {"CBX", "CB7", "Impossible de trouver le bien !"}};
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Nouveau);
    for (auto action : {&ModifierNumeroCreditBail, &DupliquerCreditBail}) {
      try {
        action(k.Ancien, k.Nouveau);
        ADD_FAILURE() << "accepté";
      } catch (const EGestion& e) {
        EXPECT_EQ(e.Message(), k.Message);
      }
    }
  }
  EXPECT_THROW(DupliquerCreditBail("CB1", "CB1"), EGestion);
  EXPECT_EQ(Lignes("CB1"), cb1);
  EXPECT_EQ(Lignes("CB2"), cb2);
  EXPECT_EQ(Lignes("CB7"), std::vector<std::string>{"0"});
}

// The copy has its own rows and schedule but no leased asset; the original is untouched.
TEST_P(ListeCreditBail, CopieSansBienLoue) {
  ASSERT_TRUE(Ouvert());
  Ecrire();
  const std::vector<std::string> avant = Lignes("CB1");
  DupliquerCreditBail("CB1", "CB3");
  EXPECT_EQ(Lignes("CB1"), avant);
  EXPECT_EQ(Lignes("CB3"), (std::vector<std::string>{"CB3||1000", "AB-123-CD", "Remorque|", "Entretien", "5"}));
  const std::vector<std::string> codes =
      LignesRequete("SELECT COUNT(DISTINCT CBE_CODE) FROM CB_ECHEANCIER", "DB_D_REVISION");
  EXPECT_EQ(codes, std::vector<std::string>{"15"});
}

TEST_P(ListeCreditBail, SuppressionAvecSesBiens) {
  ASSERT_TRUE(Ouvert());
  Ecrire();
  const std::vector<std::string> cb2 = Lignes("CB2");
  SupprimerCreditBail("CB1");
  EXPECT_EQ(Lignes("CB1"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("CB2"), cb2);
  EXPECT_TRUE(Immos().empty());
}

// The list of a type: the other type left out; hiding the ended contracts keeps one ended after the revision
// date and one without an end date.
TEST_P(ListeCreditBail, ListeParTypeEtContratsTermines) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Code;
    TTypeFinancement Type;
    TDateTime Rachat;
    bool Cocher;
  };
  const TCas cas[] = {{"A", tfCreditBail, D(31, 12, 2024), true},  {"B", tfCreditBail, D(1, 1, 2025), false},
                      {"C", tfCreditBail, 0, true},                {"L", tfLocationFinanciere, D(1, 6, 2023), true}};
  for (const TCas& k : cas) {
    TContratTest t;
    t.Code = k.Code;
    t.Type = k.Type;
    t.DateRachat = k.Rachat;
    t.Cocher = k.Cocher;
    EcrireContrat(t);
  }
  auto numeros = [](TTypeFinancement Type, bool Masquer) {
    std::string r;
    for (const TLigneListeCreditBail& l : ChargerListeCreditBail(Type, Masquer)) r += l.Numero;
    return r;
  };
  EXPECT_EQ(numeros(tfCreditBail, false), "ABC");
  EXPECT_EQ(numeros(tfCreditBail, true), "BC");
  EXPECT_EQ(numeros(tfLocationFinanciere, false), "L");
  EXPECT_EQ(numeros(tfLocationFinanciere, true), "");
  EXPECT_EQ(ChargerListeCreditBail(tfCreditBail, false).at(2).DateRachat, 0);
  EXPECT_EQ(CompterCreditBailCoches(tfCreditBail), 2);
  BasculerCocheCreditBail("A");
  BasculerCocheCreditBail("B");
  BasculerCocheCreditBail("C");
  EXPECT_EQ(CompterCreditBailCoches(tfCreditBail), 1);
  EXPECT_EQ(CompterCreditBailCoches(tfLocationFinanciere), 1);
}

// The entries of a type: its references only, the other type's and a look-alike left out.
TEST_P(ListeCreditBail, EcrituresDuType) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM ECRITURE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF) VALUES (5, \"ORI_RCRC\")");
  EXPECT_FALSE(EcrituresCreditBailExistent(tfCreditBail));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF) VALUES (6, \"ORI_RLOF_01_2024\")");
  EXPECT_FALSE(EcrituresCreditBailExistent(tfCreditBail));
  EXPECT_TRUE(EcrituresCreditBailExistent(tfLocationFinanciere));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF) VALUES (7, \"ORI_RCRB\")");
  EXPECT_TRUE(EcrituresCreditBailExistent(tfCreditBail));
}

// A vehicle carried by another contract refused with nothing changed; linked, the contract's own vehicle rows
// go; the options no longer ticked take their rows, link and rate away, another contract untouched.
TEST_P(ListeCreditBail, VehiculeEtOptions) {
  ASSERT_TRUE(Ouvert());
  Ecrire();
  Rev("UPDATE CREDIT_BAIL SET TVTS_CODE = 4 WHERE CB_CODE = \"CB2\"");
  const std::vector<std::string> avant = Lignes("CB1");
  try {
    LierVehiculeCreditBail("CB1", 4);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Ce véhicule est déjà utilisé par un autre crédit bail.");
  }
  EXPECT_EQ(Lignes("CB1"), avant);
  LierVehiculeCreditBail("CB2", 4);  // its own vehicle again
  LierVehiculeCreditBail("CB1", 5);
  EXPECT_EQ(LignesRequete("SELECT CB_CODE, TVTS_CODE FROM CREDIT_BAIL ORDER BY CB_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"CB1|5", "CB2|4"}));
  EXPECT_TRUE(LignesRequete("SELECT CB_CODE FROM CB_VEHICULE_TOURISME", "DB_D_REVISION").empty());

  Rev("INSERT INTO CB_BIENS_DISTINCTS (CB_CODE, CBBD_LIBELLE_1) VALUES (\"CB2\", \"Autre\")");
  AppliquerOptionsCreditBail("CB1");  // two assets and a car: all kept
  EXPECT_EQ(LignesRequete("SELECT CB_CODE FROM CB_BIENS_DISTINCTS ORDER BY CB_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"CB1", "CB2"}));
  Rev("UPDATE CREDIT_BAIL SET CB_DEUX_BIENS = FALSE, CB_VOIT_TOUR = FALSE WHERE CB_CODE = \"CB1\"");
  AppliquerOptionsCreditBail("CB1");
  EXPECT_EQ(LignesRequete("SELECT CB_CODE FROM CB_BIENS_DISTINCTS", "DB_D_REVISION"), std::vector<std::string>{"CB2"});
  EXPECT_EQ(LignesRequete("SELECT CB_CODE, TVTS_CODE, CB_TX_TVA FROM CREDIT_BAIL ORDER BY CB_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"CB1|0|0", "CB2|4|20"}));
}

KEL_INSTANCIER_MAGASINS(ListeCreditBail);

}  // namespace
}  // namespace kel
