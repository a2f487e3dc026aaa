// The situation panel on a small dossier, on the file stores: the compare strip, the result label, the header
// and the progress bars of revised and supervised accounts.
#include <gtest/gtest.h>

#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "revision/workspace/SituationBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

TEST(SituationBalance, BandeauComparer) {
  const TDateTime fin = EncodeDate(2024, 12, 31), avant = EncodeDate(2024, 9, 30);
  struct Cas {
    bool Revision, Nm1;
    TDateTime Date;
    bool Visible;
  };
  for (const Cas& c : {Cas{true, true, avant, true}, Cas{true, true, fin, false}, Cas{true, false, avant, false},
                       Cas{false, true, avant, false}, Cas{false, false, fin, false}})
    EXPECT_EQ(ComparerFinExAntVisible(c.Revision, c.Nm1, c.Date, fin), c.Visible) << c.Revision << c.Nm1 << c.Date;
}

TEST(SituationBalance, ResultatEtEntete) {
  const TResultatAffiche zero = ResultatAffiche(Currency());
  EXPECT_EQ(zero.Libelle, "Bénéfice");
  EXPECT_TRUE(zero.Bleu);
  EXPECT_EQ(zero.Montant, "0,00");
  const TResultatAffiche benefice = ResultatAffiche(-Currency::DepuisEntier(1500));
  EXPECT_EQ(benefice.Libelle, "Bénéfice");
  EXPECT_EQ(benefice.Montant, ResultatAffiche(Currency::DepuisEntier(1500)).Montant);  // without its sign
  const TResultatAffiche perte = ResultatAffiche(Currency::DepuisDouble(0.01));
  EXPECT_EQ(perte.Libelle, "Perte");
  EXPECT_FALSE(perte.Bleu);

  const TEnteteRevision e = EnteteRevision(EncodeDate(2024, 9, 30), EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), "");
  EXPECT_EQ(e.RevisionAu, "Révision au 30/09/2024");
  EXPECT_EQ(e.RevisionAuParentheses, "(Révision au 30/09/2024)");
  EXPECT_EQ(e.Exercice, "01/01/2024 - 31/12/2024");
  EXPECT_EQ(e.NomDossier, "");
  EXPECT_EQ(EnteteRevision(0, 0, 0, "SARL Durand").NomDossier, " - SARL Durand");
}

// The current-exercise columns at the closing date and at the revision date, comparing or not with the earlier
// exercise end; an earlier month unknown (no such exercise) keeps the plain caption.
TEST(SituationBalance, ColonnesDeLaSituation) {
  const TDateTime rev = EncodeDate(2024, 6, 30);
  const TMoisAnneeJour nm1{6, 2023, 30}, nm2{2, 2022, 0}, aucun{};
  const struct {
    int32_t Situation;
    bool Comparer;
    TMoisAnneeJour Nm2;
    const char *N, *NP1, *NM1, *NM2, *LibN, *LibNm1, *LibNm2, *Champ;
    bool Image;
  } cas[] = {
      {1, false, nm2, "Solde N", "Solde N+1", "Solde N-1", "Solde N-2", "N", "N-1", "N-2", "BAL_SOLDE_N", false},
      {1, true, nm2, "Solde N", "Solde N+1", "Solde N-1", "Solde N-2", "N", "N-1", "N-2", "BAL_SOLDE_N", false},
      {2, false, nm2, "Sld. 30/06/2024", "Sld. >30/06/2024", "Sld. 06/2023", "Sld. 02/2022", "30/06/2024", "30/06/2023",
       "28/02/2022", "BAL_SOLDE_N_REV", true},
      {2, true, nm2, "Sld. 30/06/2024", "Sld. >30/06/2024", "Solde N-1", "Solde N-2", "30/06/2024", "N-1", "N-2",
       "BAL_SOLDE_N_REV", true},
      {2, false, aucun, "Sld. 30/06/2024", "Sld. >30/06/2024", "Sld. 06/2023", "Solde N-2", "30/06/2024", "30/06/2023",
       "N-2", "BAL_SOLDE_N_REV", true},
  };
  for (const auto& c : cas) {
    const TColonnesSituation s = ColonnesSituation(c.Situation, c.Comparer, rev, nm1, c.Nm2);
    const std::string t = std::to_string(c.Situation) + (c.Comparer ? " comparer" : "");
    EXPECT_EQ(s.TitreN, c.N) << t;
    EXPECT_EQ(s.TitreNP1, c.NP1) << t;
    EXPECT_EQ(s.TitreNM1, c.NM1) << t;
    EXPECT_EQ(s.TitreNM2, c.NM2) << t;
    EXPECT_EQ(s.LibColSoldeN, c.LibN) << t;
    EXPECT_EQ(s.LibColSoldeNm1, c.LibNm1) << t;
    EXPECT_EQ(s.LibColSoldeNm2, c.LibNm2) << t;
    EXPECT_EQ(s.ChampSoldeN, c.Champ) << t;
    EXPECT_EQ(s.ChampDebN, c.Situation == 2 ? "BAL_DEBIT_N_REV" : "BAL_DEBIT_N") << t;
    EXPECT_EQ(s.ChampCreN, c.Situation == 2 ? "BAL_CREDIT_N_REV" : "BAL_CREDIT_N") << t;
    EXPECT_EQ(s.ImageSituation, c.Image) << t;
  }
}

class ProgressionVisasDossier : public TDossierBalanceTest {};

TEST_P(ProgressionVisasDossier, BarresDuCycle) {
  // Cycle C: 101000 (revised), 445660 and F001.
  Sql("UPDATE BALANCE SET CYC_CODE = \"C\" WHERE CPT_CODE IN (\"101000\", \"445660\", \"F001\")");
  TCompteursCycles c;
  c.Charger();
  TProgressionVisas p = ProgressionVisas(c, "C", "");
  EXPECT_TRUE(p.Revises.Visible);
  EXPECT_EQ(p.Revises.Maximum, 3);
  EXPECT_EQ(p.Revises.Position, 1);
  EXPECT_EQ(p.Revises.Texte, "1 compte révisé sur 3");
  EXPECT_EQ(p.Revises.Pourcentage, "(33%)");
  // None supervised in C, but some in the dossier: the bar shows at zero.
  EXPECT_TRUE(p.Supervises.Visible);
  EXPECT_EQ(p.Supervises.Texte, "0 compte supervisé sur 3");
  EXPECT_EQ(p.Supervises.Pourcentage, "(0%)");

  Sql("UPDATE BALANCE SET BAL_REV = \"O\" WHERE CPT_CODE = \"F001\"");
  c.Charger();
  p = ProgressionVisas(c, "C", "");
  EXPECT_EQ(p.Revises.Texte, "2 comptes révisés sur 3");
  EXPECT_EQ(p.Revises.Pourcentage, "(66%)");
  // All cycles: 2 supervised of the 7 accounts.
  p = ProgressionVisas(c, "*", "");
  EXPECT_EQ(p.Supervises.Texte, "2 comptes supervisés sur 7");
  EXPECT_EQ(p.Supervises.Pourcentage, "(28%)");
  // The N+1 marks: none revised yet.
  EXPECT_EQ(ProgressionVisas(c, "*", "_NP1").Revises.Pourcentage, "(0%)");

  // Nothing supervised anywhere: no supervised bar; an empty cycle: no bar at all.
  Sql("UPDATE BALANCE SET COL_CODE_SUP = \"\"");
  c.Charger();
  EXPECT_FALSE(ProgressionVisas(c, "C", "").Supervises.Visible);
  EXPECT_FALSE(ProgressionVisas(c, "*", "").Supervises.Visible);
  p = ProgressionVisas(c, "Z", "");
  EXPECT_FALSE(p.Revises.Visible);
  EXPECT_FALSE(p.Supervises.Visible);
  EXPECT_THROW(ProgressionVisas(c, "Q", ""), EGestion);
}

KEL_INSTANCIER_MAGASINS(ProgressionVisasDossier);

}  // namespace
}  // namespace kel
