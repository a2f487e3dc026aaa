// The 2573 refund requests on a dossier: identifiers of a day in order, keys made from the page fields, the
// signature date of a new request only, the list (a key not made here ignored), the deletion of one request
// alone, and the 99 a day.
#include <gtest/gtest.h>

#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/instalments/DemandeRemboursement2573.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

// Each case starts with CREDIT_IMPOT_BDX emptied, since the numbers expected depend on the keys
// already stored for the day.
class DemandeRemboursement2573 : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (Ouvert()) Sql("DELETE FROM CREDIT_IMPOT_BDX", "DB_D_REVISION");
  }
  // Each row reads as code|text, so a key without text ends with the bar.
  static V Cles() { return Lignes("SELECT CIB_CODE, CIB_TEXTE FROM CREDIT_IMPOT_BDX ORDER BY CIB_CODE", "DB_D_REVISION"); }
};

TEST_P(DemandeRemboursement2573, CycleDesDemandes) {
  ASSERT_TRUE(Ouvert());
  const TDateTime jour = EncodeDate(2026, 12, 16), lendemain = EncodeDate(2026, 12, 17);
  // The part after # becomes the key's suffix. "Libre" has none and makes no key, and the repeated
  // _MT makes one, so four fields give two rows per request.
  const std::vector<std::string> champs = {"Montant;#_MT", "Signature;#_SIGN_DATE", "Libre", "Double;#_MT"};
  EXPECT_TRUE(Demandes2573().empty());
  const std::string premiere = NouvelleDemande2573(jour);
  EXPECT_EQ(premiere, "16/12/2026-01");
  CreerClesDemande2573(premiere, champs, true, jour);
  const std::string seconde = NouvelleDemande2573(jour);
  EXPECT_EQ(seconde, "16/12/2026-02");
  CreerClesDemande2573(seconde, champs, true, jour);
  EXPECT_EQ(Cles(), (V{"16/12/2026-01_MT|", "16/12/2026-01_SIGN_DATE|16/12/2026", "16/12/2026-02_MT|", "16/12/2026-02_SIGN_DATE|16/12/2026"}));
  // Opened again the next day: the signature date stays.
  CreerClesDemande2573(premiere, champs, false, lendemain);
  // In code order _MT comes before _SIGN_DATE, so index 1 is the first request's signature date.
  EXPECT_EQ(Cles().at(1), "16/12/2026-01_SIGN_DATE|16/12/2026");
  EXPECT_EQ(NouvelleDemande2573(lendemain), "17/12/2026-01");
  Sql("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE) VALUES ('CLE_ETRANGERE_A_LA_DEMANDE')", "DB_D_REVISION");
  // This key was inserted by hand but has the form of a request, so it is listed, unlike the one
  // above.
  Sql("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE) VALUES ('15/12/2026-07_MT')", "DB_D_REVISION");
  // A request's two keys count as one identifier.
  EXPECT_EQ(Demandes2573(), (std::vector<std::string>{"15/12/2026-07", "16/12/2026-01", "16/12/2026-02"}));
  SupprimerDemande2573(premiere);
  EXPECT_EQ(Demandes2573(), (std::vector<std::string>{"15/12/2026-07", "16/12/2026-02"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CREDIT_IMPOT_BDX WHERE CIB_CODE LIKE '16/12/2026-02%'", "DB_D_REVISION"), V{"2"});
  // Two rows of the second request, the foreign key and the one of 15/12 remain.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CREDIT_IMPOT_BDX", "DB_D_REVISION"), V{"4"});
}

TEST_P(DemandeRemboursement2573, QuatreVingtDixNeufParJour) {
  ASSERT_TRUE(Ouvert());
  // With 98 alone stored, the next number is 99: numbering follows the highest number present, not
  // the count of requests or the first gap.
  Sql("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE) VALUES ('16/12/2026-98_MT')", "DB_D_REVISION");
  EXPECT_EQ(NouvelleDemande2573(EncodeDate(2026, 12, 16)), "16/12/2026-99");
  Sql("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE) VALUES ('16/12/2026-99_MT')", "DB_D_REVISION");
  try {
    NouvelleDemande2573(EncodeDate(2026, 12, 16));
    // Reached only when no exception was thrown; without it the case would pass silently.
    ADD_FAILURE() << "une centième demande";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Le nombre de génération du cerfa 2573 par jour ne peut pas être supérieur à 99 !");
  }
  // The limit belongs to one day, so another date still starts at 01.
  EXPECT_EQ(NouvelleDemande2573(EncodeDate(2026, 12, 15)), "15/12/2026-01");
}

KEL_INSTANCIER_MAGASINS(DemandeRemboursement2573);

}  // namespace
}  // namespace kel
