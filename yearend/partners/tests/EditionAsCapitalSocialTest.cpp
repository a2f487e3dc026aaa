// The share-capital annex's cells: the start line made from the end and the movements, the blank nominal values
// of a line without shares, the amount.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dossier/context/AssistantsORI.h"
#include "foundation/KELFormater.h"
#include "yearend/partners/EditionAsCapitalSocial.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }
std::string Nb(long double V) { return KELFormater::Nombre(V, ktcMonnetaireSansZero); }
std::string Nom(long double V) { return KELFormater::Nombre(V, ktc4Decimales); }

TEST(AnnexeCapitalSocial, Lignes) {
  // Nothing issued or reimbursed: the start repeats the end's number, its nominal CA13 / number.
  auto l = LignesAnnexeCapital({{"CA13", Mt(10000)}, {"CAP_SOC_NB_FIN", Mt(400)}, {"CAPITAL_SOCIAL", Mt(10000)}});
  EXPECT_EQ(l[0].Libelle, "Du capital social début exercice");
  EXPECT_EQ(l[0].Nombre, Nb(400));
  EXPECT_EQ(l[0].Nominale, Nom(25));
  EXPECT_EQ(l[3].Nombre, l[0].Nombre);
  EXPECT_EQ(l[3].Nominale, Nom(25));
  EXPECT_EQ(l[1].Montant, Nb(0));

  // 100 issued at 15, 20 reimbursed at 10: the start is 400 + 20 - 100 = 320 shares; the issue shows 1 500.
  l = LignesAnnexeCapital({{"CA13", Mt(8000)}, {"CA21", Mt(100)}, {"CA22", Mt(15)}, {"CA31", Mt(20)}, {"CA32", Mt(10)},
                           {"CAP_SOC_NB_FIN", Mt(400)}, {"CAPITAL_SOCIAL", Mt(9300)}});
  EXPECT_EQ(l[0].Nombre, Nb(320));
  EXPECT_EQ(l[0].Nominale, Nom(25));
  EXPECT_EQ(l[1].Montant, Nb(1500));
  EXPECT_NE(l[1].Montant.find("500"), std::string::npos) << l[1].Montant;
  EXPECT_EQ(l[1].Montant.rfind("1", 0), 0u) << l[1].Montant;
  EXPECT_EQ(l[1].Montant, KELFormater::Nombre(Mt(1500), ktcMonnetaireSansZero));
  EXPECT_EQ(l[2].Montant, Nb(200));
  EXPECT_EQ(l[3].Nominale, Nom(23.25));

  // No share at the end and no movement: both nominal values blank, nothing divided by zero.
  l = LignesAnnexeCapital({{"CA13", Mt(1000)}, {"CAPITAL_SOCIAL", Mt(1000)}});
  EXPECT_EQ(l[0].Nominale, "");
  EXPECT_EQ(l[3].Nominale, "");
  EXPECT_EQ(l[0].Montant, Nb(1000));
}

// The annex and the detailed print of the allocation are in the year-end editions' catalogue under their labels and
// assistants, so the collective printing of the editions finds them.
TEST(AnnexeCapitalSocial, EditionsAuCatalogueDesAssistants) {
  ReinitialiserTableORI();
  const struct {
    const char* Classe;
    const char* Libelle;
    TCodeORI Code;
  } cas[] = {{"TIQREditionAsCapitalSocial", "Capital social - Annexe", coCapitalSocial},
             {"TIQRDetail_AFFECT_RESULT", "Edition détaillée de l'affectation du résultat", coAffectationResultat}};
  for (const auto& c : cas) {
    std::string lib, cycles;
    TCodeORI code = coLiaisonExcel;
    EXPECT_TRUE(TrouverEditionORI(c.Classe, lib, code, cycles)) << c.Classe;
    EXPECT_EQ(lib, c.Libelle);
    EXPECT_EQ(code, c.Code);
  }
}

}  // namespace
}  // namespace kel
