// The partner annex of the 2072 return on a real dossier: a partner in full property, one whose shares are all in
// usufruct, a copy usufructuary, the annex counts, a second run, the regeneration of one partner and the refusals
// that leave the stored values as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "structures/U_BaseLivree.h"
#include "yearend/partners/Associes2072.h"

namespace kel {
namespace {

TEST(Associes2072, CodesDesLignes) {
  EXPECT_EQ(CodeLigneAssocie2072("72CA21", 4), "72CA21°004");
  EXPECT_EQ(CodeLigneAssocie2072("72CA81", 123), "72CA81°123");
}

class Associes2072 : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
    FPlaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
    KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('SA', 'SA', 'Société anonyme')");
    KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('M', 'M', 'Monsieur')");
    for (const char* c : {"('1', 'IS')", "('2', 'BIC')", "('3', 'BA')"})
      KELBdd::ExecuterSQL("DB_C_PLAQVR", std::string("INSERT INTO EDI_RFC (EDI_CODE, EDI_LIB) VALUES ") + c);
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('ZZ', 'PAYS DE TEST')");
    // A natural person in full property (married name, maiden name), a legal person whose 40 shares are all in
    // usufruct of Durand, a natural person whose usufructuary is a copy of Durand, and a former partner.
    Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_TITRE, ASS_RS, ASS_NOMJF, ASS_PRENOM, ASS_DATN, ASS_NBPART, ASS_NUMV, ASS_NATV, "
        "ASS_PAYS) VALUES (1, FALSE, 'M', 'Dupont', 'Martin', 'Jean', DATESERIAL(1970, 5, 6), 60, 12, ' rue X ', 'ZZ')");
    Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_TITRE, ASS_RS, ASS_SIRET, ASS_RESULTAT, ASS_HOLDING, ASS_NBPART) VALUES "
        "(2, TRUE, 'SA', 'Holding SA', '12345678900011', 2, TRUE, 40)");
    Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART) VALUES (3, FALSE, 'Petit', 'Luc', 10)");
    Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_NON_ASSOCIE) VALUES (4, FALSE, 'Ancien', TRUE)");
    Sql("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_MORALE, USU_NOM, USU_PRENOM, USU_NBPART, "
        "USU_ADRESSE_DEB, USU_CP_DEB) VALUES (10, 2, 0, 0, FALSE, 'Durand', 'Paul', 40, 'rue Y', '75001')");
    Sql("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_NBPART) VALUES (11, 3, 10, 0, 4)");
  }
  void TearDown() override {
    if (FPlaq) FPlaq->Close();
  }

  // The pending values by code: the text, or the amount, followed by "R" when carried.
  static std::map<std::string, std::string> Valeurs(const TGenererEcritureAssistant& G) {
    std::map<std::string, std::string> v;
    for (const std::string& l : LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0, EC_REPRISE FROM " + G.NomTableTmp() + " WHERE EC_CODE <> ''",
                                              "DB_TEMP")) {
      std::vector<std::string> c;
      for (size_t debut = 0;;) {
        const size_t fin = l.find('|', debut);
        c.push_back(l.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos) break;
        debut = fin + 1;
      }
      v[c[0]] = (c[1].empty() ? c[2] : c[1]) + (c[3] == "1" || c[3] == "-1" || c[3] == "True" ? "R" : "");
    }
    return v;
  }
  static std::vector<std::string> Stockes() { return LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE"); }
  static void Stocker(const std::string& Code, const std::string& Lib) {
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (" + KELValSQLJet::Instance().Texte(Code) + ", 0, " +
        KELValSQLJet::Instance().Texte(Lib) + ")");
  }

  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }

  std::unique_ptr<TKELDataBase> FPlaq;
};

TEST_P(Associes2072, TousLesAssocies) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SNBACTIONS', 0, 110)");
  Stocker("72CA21°009NOM", "ancien");
  Stocker("AUTRE", "gardé");
  TGenererEcritureAssistant g;
  ASSERT_EQ(Generer2072(0, g), "");
  EXPECT_EQ(g.FctCode(), "QGEN");
  // Nothing is deleted before the values are written (a preview left without generating keeps them).
  EXPECT_EQ(Stockes(), (std::vector<std::string>{"72CA21°009NOM", "AUTRE", "SNBACTIONS"}));
  const std::map<std::string, std::string> v = Valeurs(g);
  const auto val = [&](const std::string& Code) {
    const auto i = v.find(Code);
    return i == v.end() ? std::string("absent") : i->second;
  };
  // Natural persons first: Martin (full property), Petit and its copy usufructuary; then the holding and Durand.
  EXPECT_EQ(val("72CA21°001NOM"), "Martin");
  EXPECT_EQ(val("72CA21°001MAR"), "Dupont");
  EXPECT_EQ(val("72CA21°001FJ"), "Monsieur");
  EXPECT_EQ(val("72CA21°001VOIE"), "12 rue X");
  EXPECT_EQ(val("72CA21°001NPPAY"), "PAYS DE TEST");
  EXPECT_EQ(val("72CA21°001PP"), "X");
  EXPECT_EQ(val("72CA21°001NP"), "absent");
  EXPECT_EQ(val("72CA21°001PART01"), "60R");
  EXPECT_EQ(val("72CA21°002NOM"), "Petit");
  EXPECT_EQ(val("72CA21°002USUNOM"), "- Durand Paul");  // " - Durand Paul", trimmed by the generator
  EXPECT_EQ(val("72CA21°002PARTRF"), "6");
  // The copy takes its master's identity and shares.
  EXPECT_EQ(val("72CA21°003USU"), "X");
  EXPECT_EQ(val("72CA21°003NOM"), "Durand");
  EXPECT_EQ(val("72CA21°003NPNOM"), "Durand");
  EXPECT_EQ(val("72CA21°003PART01"), "40R");
  EXPECT_EQ(val("72CA21°003ADR"), "rue Y");  // no end-of-year address: the start one
  EXPECT_EQ(val("72CA21°003CODP"), "75001");
  EXPECT_EQ(val("72CA81°001DEN"), "Holding SA");
  EXPECT_EQ(val("72CA81°001SIRET"), "123456789");
  EXPECT_EQ(val("72CA81°001FJ"), "Société anonyme");
  EXPECT_EQ(val("72CA81°001HOL"), "X");
  EXPECT_EQ(val("72CA81°001CRES"), "BA");
  EXPECT_EQ(val("72CA8°001BIC_IS_BA"), "2");
  EXPECT_EQ(val("72CA81°001NOM"), "absent");
  // All its shares in usufruct: minus the usufruct total.
  EXPECT_EQ(val("72CA81°001NP"), "X");
  EXPECT_EQ(val("72CA81°001NPNB"), "40");
  EXPECT_EQ(val("72CA81°001PARTRF"), "-40");
  EXPECT_EQ(val("72CA21°004NOM"), "Durand");
  EXPECT_EQ(val("72CA21°004USUNB"), "40");
  EXPECT_EQ(val("72CA21°005NOM"), "absent");  // the former partner
  EXPECT_EQ(val("72CA2NBPAGE"), "4");
  EXPECT_EQ(val("72CA8NBPAGE"), "1");
  EXPECT_EQ(val("SSCINBASSOC"), "3");
  EXPECT_EQ(val("CRM_NBASS"), "3");
  EXPECT_EQ(val("SCINBPARTS"), "110R");

  // Written, then generated again: the same values, none doubled.
  ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA81°001DEN'"), std::vector<std::string>{"Holding SA"});
  // The values replaced are gone once the new ones are written, the others kept.
  EXPECT_TRUE(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA21°009NOM'").empty());
  EXPECT_EQ(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'AUTRE'").size(), 1u);
  const std::vector<std::string> ecrites = Stockes();
  TGenererEcritureAssistant encore;
  ASSERT_EQ(Generer2072(0, encore), "");
  EXPECT_EQ(Valeurs(encore), v);
  EXPECT_EQ(Stockes(), ecrites);
  ASSERT_NE(encore.GenererSansPrevisualisation(false), nullptr);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EXTRA_COMPTABLE"), std::vector<std::string>{std::to_string(v.size() + 2)});
}

TEST_P(Associes2072, UnSeulAssocieSansLesComptesDeLAnnexe) {
  if (!Ouvert()) GTEST_SKIP();
  {
    TGenererEcritureAssistant g;
    ASSERT_EQ(Generer2072(0, g), "");
    ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  }
  const std::vector<std::string> avant = Stockes();
  TGenererEcritureAssistant g;
  ASSERT_EQ(Generer2072(1, g), "");
  // Martin's row (and only its) is written again under its number; no annex count.
  const std::map<std::string, std::string> v = Valeurs(g);
  EXPECT_EQ(v.at("72CA21°001NOM"), "Martin");
  EXPECT_EQ(v.at("72CA21°001PP"), "X");
  for (const auto& [code, valeur] : v)
    EXPECT_TRUE(code.rfind("72CA21°001", 0) == 0 || code.rfind("72CA11NI", 0) == 0 || code.rfind("72CA21I", 0) == 0) << code;
  // Written: the partner's former row replaced by its new one, every other value kept.
  EXPECT_EQ(Stockes(), avant);
  ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  std::vector<std::string> attendus;
  for (const std::string& c : avant)
    if (c.rfind("72CA21°001", 0) != 0 || v.count(c) != 0) attendus.push_back(c);
  for (const auto& [code, valeur] : v)
    if (std::find(attendus.begin(), attendus.end(), code) == attendus.end()) attendus.push_back(code);
  std::sort(attendus.begin(), attendus.end());
  std::vector<std::string> stockes = Stockes();
  std::sort(stockes.begin(), stockes.end());
  EXPECT_EQ(stockes, attendus);
}

// The holding generated again after its usufructuary's identity changed: no stored row of that person, so its row
// comes after those of the natural persons' part, none of them written over.
TEST_P(Associes2072, UsufruitierDeLAutrePartieSansLigneStockee) {
  if (!Ouvert()) GTEST_SKIP();
  {
    TGenererEcritureAssistant g;
    ASSERT_EQ(Generer2072(0, g), "");
    ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  }
  Sql("UPDATE USUFRUITIER SET USU_PRENOM = 'Pierre' WHERE USU_CODE = 10");
  TGenererEcritureAssistant g;
  ASSERT_EQ(Generer2072(2, g), "");
  const std::map<std::string, std::string> v = Valeurs(g);
  EXPECT_EQ(v.count("72CA21°001NOM"), 0u);
  EXPECT_EQ(v.count("72CA21°004NOM"), 0u);
  EXPECT_EQ(v.at("72CA21°005NOM"), "Durand");
  EXPECT_EQ(v.at("72CA21°005PRE"), "Pierre");
  ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('72CA21°001PRE', '72CA21°003PRE', '72CA21°004PRE') "
                          "ORDER BY EC_CODE"),
            (std::vector<std::string>{"Jean", "Paul", "Paul"}));
}

// Every refusal leaves the stored values and buffers nothing; a usufructuary naming a partner that is gone is found
// before anything is deleted.
TEST_P(Associes2072, RefusSansRienSupprimer) {
  if (!Ouvert()) GTEST_SKIP();
  Stocker("72CA21°001NOM", "Martin");
  Stocker("72CA21°001PRE", "Jean");
  Stocker("SSCINBASSOC", "");
  const std::vector<std::string> avant = Stockes();
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS) VALUES (5, TRUE, 'Sans SIRET')");
  const struct {
    int32_t Code;
    const char* Message;
  } cas[] = {{99, MsgAssocieNonTrouve2072}, {5, MsgSiretObligatoire2072}, {2, MsgAssocieNonTrouve2072}, {1, MsgAssocieNonTrouve2072}};
  for (const auto& c : cas) {
    TGenererEcritureAssistant g;
    EXPECT_EQ(Generer2072(c.Code, g), c.Message) << c.Code;
    EXPECT_TRUE(Valeurs(g).empty()) << c.Code;
    EXPECT_EQ(Stockes(), avant) << c.Code;
  }
  // Martin found in the annex by its birth date, with a usufructuary naming partner 77.
  Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('72CA21°001NAI', 0, %.0f)", EncodeDate(1970, 5, 6)));
  Sql("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_NBPART) VALUES (12, 1, 0, 77, 1)");
  const std::vector<std::string> avecNaissance = Stockes();
  for (const int32_t code : {0, 1}) {
    TGenererEcritureAssistant g;
    try {
      Generer2072(code, g);
      ADD_FAILURE() << code;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "L'associé n'existe pas");
    }
    EXPECT_EQ(Stockes(), avecNaissance) << code;
  }
}

KEL_INSTANCIER_MAGASINS(Associes2072);

}  // namespace
}  // namespace kel
