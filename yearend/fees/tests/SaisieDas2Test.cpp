// The entry form's rules: the nature typed, the checks in their order, the birth-date rule, and the save of the
// lines on each store, which keeps the stored rows when a check fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "yearend/fees/SaisieDas2.h"

namespace kel {
namespace {

Currency E(double X) { return Currency::DepuisDouble(X); }
const TDateTime Deb = EncodeDate(2024, 1, 1), Fin = EncodeDate(2024, 12, 31);

TLigneSaisieDas2 Manuelle(TDateTime D, double Mt, const char* Nature = "H") {
  TLigneSaisieDas2 l;
  l.Date = D;
  l.Lib = "Note";
  l.Mt = E(Mt);
  l.Nature = Nature;
  return l;
}

TEST(SaisieDas2, NatureTapee) {
  for (const auto& [tape, stocke] : {std::pair{"h", "H"}, {"é", "E"}, {" ", " "}, {"x", "X"}, {"D", "D"}}) EXPECT_EQ(NatureSaisieDas2(tape), stocke) << tape;
}

// The line's checks come first, then the header's in the order of its groups.
TEST(SaisieDas2, ControlesDansLOrdre) {
  TEnteteSaisieDas2 voiture;
  voiture.AnNat = "V";
  TEnteteSaisieDas2 aucun;
  aucun.IndMt = E(100);
  TEnteteSaisieDas2 tva;
  tva.TvaMt = E(-1);
  TEnteteSaisieDas2 retenue;
  retenue.RetNat = "R";
  retenue.RetMt = E(-5);
  const TLigneSaisieDas2 vide = Manuelle(0, 10), dec31 = Manuelle(Fin, 10), jan1 = Manuelle(Fin + 1, 10), zero = Manuelle(Fin, 0),
                         x = Manuelle(Fin, 10, "X");
  const struct {
    const TLigneSaisieDas2* Ligne;
    TEnteteSaisieDas2 Entete;
    std::string Attendu;
  } cas[] = {
      {&vide, voiture, "Date inférieure à la période début !"},
      {&jan1, {}, "Date supérieure à la période fin !"},
      {&zero, {}, "Montant non renseigné !"},
      {&x, {}, "Code nature incorrecte !"},
      {&dec31, {}, ""},
      {&dec31, voiture, "Montant à 0 sur la zone suivante : Avantages en nature"},
      {nullptr, aucun, "Il n'est pas possible d'avoir un montant en ayant sélectionné Aucun sur la zone suivante : Indemnités et remboursements"},
      {nullptr, retenue, "Un montant négatif est présent sur la zone suivante : Retenue à la source"},
      {nullptr, tva, "Un montant négatif est présent sur la zone suivante : TVA nette sur droit d’auteur"},
  };
  for (const auto& c : cas) EXPECT_EQ(ControlerSaisieDas2(c.Ligne, c.Entete, Deb, Fin), c.Attendu) << c.Attendu;
  // A row made by the grid entry form has empty codes: neither "Aucun" nor a code with an amount.
  TEnteteSaisieDas2 grille;
  grille.AnNat = grille.IndNat = grille.RetNat = "";
  EXPECT_EQ(ControlerSaisieDas2(nullptr, grille, Deb, Fin), "Montant à 0 sur la zone suivante : Avantages en nature");
}

TEST(SaisieDas2, DateDeNaissance) {
  EXPECT_FALSE(DateNaissanceDas2Visible(2024, "Jean"));
  EXPECT_FALSE(DateNaissanceDas2Visible(2025, ""));
  EXPECT_TRUE(DateNaissanceDas2Visible(2025, "Jean"));
  const struct {
    const char* Pays;
    bool Droits;
    double Tva;
    bool Vide;
    TDateNaissanceDas2 Attendu;
  } cas[] = {{"it", true, 0, true, dnRequise},   {"DE", false, 5, true, dnRequise},     {"FR", true, 0, false, dnReinitialisee},
             {"DE", false, 0, false, dnReinitialisee}, {"FR", true, 0, true, dnAccepte}, {"IT", true, 0, false, dnAccepte}};
  for (const auto& c : cas) EXPECT_EQ(ControlerDateNaissanceDas2(c.Pays, c.Droits, E(c.Tva), c.Vide), c.Attendu) << c.Pays;
  EXPECT_EQ(MessageDateNaissanceDas2(dnRequise), "Attention ! Le champ Date de naissance n'est pas complété, veuillez le renseigner pour fermer.");
}

class SaisieDas2Dossier : public TDossierOuvertMagasinTest {
protected:
  SaisieDas2Dossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
};

// The lines replace the beneficiary's rows in date order, a linked line set to no nature kept with " "; a failed
// check deletes nothing; the rows of the firm card of the same code stay.
TEST_P(SaisieDas2Dossier, Enregistrement) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DAS2_DETAIL");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT) VALUES (1, \"\", 30, 0, \"H\")");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_MT) VALUES (1, \"C\", 0, 0, \"C\", 9)");
  const auto lignes = [] {
    return LignesRequete("SELECT TIER_COM, LE_CODE, DAS2_D_NAT, DAS2_D_LIB, DAS2_D_MT FROM DAS2_DETAIL ORDER BY TIER_COM, LE_CODE", "DB_D_REVISION");
  };
  TLigneSaisieDas2 liee = Manuelle(EncodeDate(2024, 9, 15), 300, " ");
  liee.LeCode = 30;
  const TLigneSaisieDas2 manuelle = Manuelle(EncodeDate(2024, 6, 1), 100);
  const TLigneSaisieDas2 hors = Manuelle(EncodeDate(2025, 1, 1), 100);
  EXPECT_THROW(EnregistrerSaisieDas2(1, "", {liee, hors}, &hors, {}, Deb, Fin), EGestion);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"|30|H||", "C|0|C||9"}));
  EnregistrerSaisieDas2(1, "", {liee, manuelle}, &manuelle, {}, Deb, Fin);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"|0|H|Note|100", "|30| |Note|300", "C|0|C||9"}));
}

KEL_INSTANCIER_MAGASINS(SaisieDas2Dossier);

}  // namespace
}  // namespace kel
