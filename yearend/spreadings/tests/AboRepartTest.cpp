// The schedule of the subscriptions and spreadings on a real dossier (exercise 2024): the periods and due dates
// of each periodicity, the day of posting, the quote-parts of a spreading adding up to its amount, a record
// without end date stopping at the end of N+1, a record begun before N, and the rebuild of a schedule that has
// entries and masks.
#include <gtest/gtest.h>

#include "yearend/spreadings/tests/AboRepartTest.h"

namespace kel {
namespace {

using namespace test_abo;

TEST(AboRepartCalendrier, DatesEtLibelles) {
  // Day blank or 0: last day of the month; a day beyond the month's length is lowered to it.
  EXPECT_EQ(RecompositionDate(tpaMensuelle, 1, "", D(15, 3, 2024)), D(31, 3, 2024));
  EXPECT_EQ(RecompositionDate(tpaMensuelle, 1, "0", D(15, 3, 2024)), D(31, 3, 2024));
  EXPECT_EQ(RecompositionDate(tpaMensuelle, 2, "31", D(15, 3, 2024)), D(30, 4, 2024));
  EXPECT_EQ(RecompositionDate(tpaMensuelle, 12, "31", D(15, 3, 2024)), D(28, 2, 2025));
  EXPECT_EQ(RecompositionDate(tpaMensuelle, 1, " 5", D(15, 3, 2024)), D(5, 3, 2024));
  // A quarter counted from the start month, not the calendar's.
  EXPECT_EQ(RecompositionDate(tpaTrimestrielle, 1, "", D(1, 2, 2024)), D(30, 4, 2024));
  EXPECT_EQ(RecompositionDate(tpaTrimestrielle, 4, "", D(1, 2, 2024)), D(31, 1, 2025));
  EXPECT_EQ(RecompositionDate(tpaBimestrielle, 6, "10", D(1, 12, 2024)), D(10, 11, 2025));
  // A yearly record keeps its start month.
  EXPECT_EQ(RecompositionDate(tpaAnnuelle, 1, "", D(1, 4, 2024)), D(30, 4, 2024));
  EXPECT_EQ(RecompositionDate(tpaAnnuelle, 2, "", D(1, 4, 2024)), D(30, 4, 2025));

  EXPECT_EQ(NombrePeriodes(tpaSemestrielle, D(1, 6, 2024), D(30, 6, 2025)), 3);
  EXPECT_EQ(NombrePeriodes(tpaMensuelle, D(1, 6, 2024), D(30, 6, 2025)), 13);
  EXPECT_EQ(NombrePeriodes(tpaTrimestrielle, D(1, 1, 2024), 0), 8);
  EXPECT_EQ(NombrePeriodes(tpaMensuelle, D(1, 1, 2024), D(1, 1, 2024)), 0);

  struct Cas { int32_t Per; TDateTime Date; const char* Suffixe; };
  for (const Cas& c : {Cas{tpaMensuelle, D(31, 3, 2024), " - 03/2024"}, Cas{tpaBimestrielle, D(30, 4, 2024), " - 03-04/2024"},
                       Cas{tpaTrimestrielle, D(31, 3, 2024), " - TR1/2024"}, Cas{tpaTrimestrielle, D(31, 10, 2024), " - TR4/2024"},
                       Cas{tpaTrimestrielle, D(30, 6, 2024), " - TR2/2024"}, Cas{tpaTrimestrielle, D(30, 9, 2024), " - TR3/2024"},
                       Cas{tpaSemestrielle, D(30, 6, 2024), " - SEM1/2024"}, Cas{tpaSemestrielle, D(31, 7, 2024), " - SEM2/2024"},
                       Cas{tpaAnnuelle, D(30, 4, 2025), " - 2025"}, Cas{9, D(31, 5, 2024), " - 05/2024"}})
    EXPECT_EQ(SuffixePeriode(c.Per, c.Date), c.Suffixe) << c.Per;
  EXPECT_EQ(GestionLibelle(D(31, 3, 2024), "Loyer", "", tpaMensuelle, false), "Loyer");
  EXPECT_EQ(GestionLibelle(D(31, 3, 2024), "Loyer", "Loyer bureau", tpaMensuelle, true), "Loyer bureau - 03/2024");
  EXPECT_EQ(ReferenceEcheance("LOYER", D(5, 3, 2024)), "LOYER_20240305");
}

TEST_P(TAboRepartTest, EcheancesDUnAbonnementEtDUneRepartition) {
  if (!Ouvert()) return;
  // A half-yearly spreading whose last period ends after its end date: two lines of the half.
  Fiche("SEM", tarRepartition, 1000, D(1, 6, 2024), D(30, 6, 2025), tpaSemestrielle);
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("SEM"), 2);
  EXPECT_EQ(Echeances("SEM"), (std::vector<std::string>{"30/11/2024|500", "31/05/2025|500"}));
  // A monthly spreading over N: eleven quote-parts of 83.33, the last one carries the remainder.
  Fiche("MOIS", tarRepartition, 1000, D(1, 1, 2024), D(31, 12, 2024), tpaMensuelle);
  std::vector<std::string> progression;
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("MOIS", [&](const std::string& t) { progression.push_back(t); }), 12);
  const std::vector<TEcheanceAbo> mois = TAboRepart::LireEcheances("MOIS");
  ASSERT_EQ(mois.size(), 12u);
  Currency total;
  for (const TEcheanceAbo& e : mois) total += e.Montant;
  EXPECT_EQ(total, C(1000));
  EXPECT_EQ(mois[0].Montant, C(83.33));
  EXPECT_EQ(mois[11].Montant, C(83.37));
  EXPECT_EQ(mois[11].Date, D(31, 12, 2024));
  ASSERT_EQ(progression.size(), 12u);
  EXPECT_EQ(progression[0], "Mise à jour des informations pour le 31/01/2024");
  // A subscription without end date: from October N to December N+1 only.
  Fiche("ABO", tarAbonnement, 149.2, D(1, 10, 2024), 0, tpaMensuelle);
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("ABO"), 15);
  const std::vector<std::string> abo = Echeances("ABO");
  EXPECT_EQ(abo.front(), "31/10/2024|149.2");
  EXPECT_EQ(abo.back(), "31/12/2025|149.2");
  // With an end date beyond N+1, up to that date.
  Fiche("LONG", tarAbonnement, 50, D(1, 1, 2024), D(31, 12, 2026), tpaAnnuelle, "15");
  TAboRepart::AttenteCreationDetailSurTraitement("LONG");
  EXPECT_EQ(Echeances("LONG"), (std::vector<std::string>{"15/01/2024|50", "15/01/2025|50", "15/01/2026|50"}));
}

TEST_P(TAboRepartTest, RepartitionCommenceeAvantN) {
  if (!Ouvert()) return;
  // 1000 over ten quarters from 01/07/2022: the six quarters of 2022-2023 count in the quote-part (100) without a
  // line; 2024's four lines carry the rest.
  Fiche("ANC", tarRepartition, 1000, D(1, 7, 2022), D(31, 12, 2024), tpaTrimestrielle);
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("ANC"), 4);
  EXPECT_EQ(Echeances("ANC"), (std::vector<std::string>{"31/03/2024|100", "30/06/2024|100", "30/09/2024|100", "31/12/2024|100"}));
  // 1000 in three months from 01/11/2023: 333.33 each, the last line 333.34; November 2023 has no line.
  Fiche("TROIS", tarRepartition, 1000, D(1, 11, 2023), D(31, 1, 2024), tpaMensuelle);
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("TROIS"), 1);
  EXPECT_EQ(Echeances("TROIS"), (std::vector<std::string>{"31/01/2024|333.34"}));
  // A dossier without cents: whole quote-parts, the last line carrying the rest.
  struct TRemettreCentimes {
    bool Avant = MontantsSansCentimes();
    ~TRemettreCentimes() { MontantsSansCentimes() = Avant; }
  } remettre;
  MontantsSansCentimes() = true;
  Fiche("ENTIER", tarRepartition, 1000, D(1, 1, 2024), D(31, 12, 2024), tpaMensuelle);
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("ENTIER"), 12);
  const std::vector<std::string> entier = Echeances("ENTIER");
  EXPECT_EQ(entier.front(), "31/01/2024|83");
  EXPECT_EQ(entier.back(), "31/12/2024|87");
  MontantsSansCentimes() = remettre.Avant;
  // No period left: no line, nothing spread.
  Fiche("VIDE", tarRepartition, 1000, D(20, 3, 2024), D(15, 4, 2024), tpaMensuelle, "10");
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("VIDE"), 0);
  EXPECT_TRUE(Echeances("VIDE").empty());
}

KEL_INSTANCIER_MAGASINS(TAboRepartTest);

}  // namespace
}  // namespace kel
