// The VAT account roots, the dossier options of VAT on receipts and payments, the search for third-party
// accounts on receipts, and the kind of VAT return from the dossier's regime, on a real dossier.
#include <gtest/gtest.h>

#include <string>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "vat/ComptesTVA.h"

using namespace kel;

namespace {

TEST(ComptesTVA, Racines) {
  struct Cas {
    const char* Compte;
    bool AcompteClient, AcompteFournisseur, Prestations, AchatPrestations;
  };
  for (const Cas& c : {Cas{"419100", true, false, false, false}, Cas{"4191", true, false, false, false},
                       Cas{"419", false, false, false, false}, Cas{"409100", false, true, false, false},
                       Cas{"704000", false, false, true, false}, Cas{"706100", false, false, true, false},
                       Cas{"709400", false, false, true, false}, Cas{"709600", false, false, true, false},
                       Cas{"709500", false, false, false, false}, Cas{"445890", false, false, true, false},
                       Cas{"445710", false, false, false, false}, Cas{"604000", false, false, false, true},
                       Cas{"611000", false, false, false, true}, Cas{"622600", false, false, false, true},
                       Cas{"607000", false, false, false, false}, Cas{"", false, false, false, false}}) {
    EXPECT_EQ(EstCompteAcompteClient(c.Compte), c.AcompteClient) << c.Compte;
    EXPECT_EQ(EstCompteAcompteFournisseur(c.Compte), c.AcompteFournisseur) << c.Compte;
    EXPECT_EQ(EstComptePrestations(c.Compte), c.Prestations) << c.Compte;
    EXPECT_EQ(EstCompteAchatPrestations(c.Compte), c.AchatPrestations) << c.Compte;
  }
}

class ComptesTVADossier : public TDossierOuvertTest {};

TEST_F(ComptesTVADossier, TiersSurEncaissementsEtOptions) {
  EXPECT_FALSE(ExisteClientTVAEncaissement());
  EXPECT_FALSE(ExisteFournisseurTVAEncaissement());
  // Inactive, or of another VAT type, or a general account: none counts.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"C001\", \"N\", \"E\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"C002\", \"O\", \"D\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"706000\", \"O\", \"E\", FALSE)");
  EXPECT_FALSE(ExisteClientTVAEncaissement());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"C003\", \"O\", \"E\", FALSE)");
  EXPECT_TRUE(ExisteClientTVAEncaissement());
  EXPECT_FALSE(ExisteFournisseurTVAEncaissement());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"F001\", \"O\", \"E\", FALSE)");
  EXPECT_TRUE(ExisteFournisseurTVAEncaissement());

  EXPECT_FALSE(SaisieEncaissementsClients());
  EXPECT_FALSE(SaisieDecaissementsFournisseurs());
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  EXPECT_TRUE(SaisieEncaissementsClients());
  EXPECT_FALSE(SaisieDecaissementsFournisseurs());
  Parametre("PAR_SAISIE_ENC_FOURN", true);
  EXPECT_TRUE(SaisieDecaissementsFournisseurs());
}

TEST_F(ComptesTVADossier, TypeTVADuRegime) {
  const std::pair<const char*, TTypeTVA> cas[] = {{"ST", TTypeTVA::ttvaCA12}, {"AST", TTypeTVA::ttvaCA12A},
                                                  {"ADT", TTypeTVA::ttvaCA12A}, {"RN", TTypeTVA::ttvaCA3},
                                                  {"", TTypeTVA::ttvaCA3}};
  for (const auto& [regime, type] : cas) {
    DataModuleBDDCommun().EnregDossier().DOS_REG = regime;
    EXPECT_EQ(TypeTVADossier(), type) << regime;
  }
}

}  // namespace
