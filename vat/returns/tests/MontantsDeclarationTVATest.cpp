// The summary amounts of the returns from their boxes held in memory: the CA3 sums to deduct before or after
// the split by year, the annual forms' instalments and assimilated taxes, the TIC of 2023, the group return's
// own boxes, the zeroing for a member of a VAT group, the instalment amount, and the CA12 threshold line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vat/returns/MontantsDeclarationTVA.h"

using namespace kel;

namespace {

Currency M(double v) { return Currency::DepuisDouble(v); }

struct TBoite {
  const char* Ref;
  double HT;
  double TVA;
};

// The boxes of one return of that month and kind.
std::vector<TLigneBoiteTVA> Declaration(int32_t Annee, int32_t Mois, const std::vector<TBoite>& Boites, bool Groupe = false,
                                        int32_t Assujetti = 0, bool Acompte = false) {
  std::vector<TLigneBoiteTVA> l;
  for (const TBoite& b : Boites) l.push_back({Annee, Mois, b.Ref, M(b.HT), M(b.TVA), Groupe, Acompte, Assujetti});
  return l;
}

TInfosCerfasTVA Infos(std::vector<std::vector<TLigneBoiteTVA>> Declarations) {
  std::vector<TLigneBoiteTVA> toutes;
  for (auto& d : Declarations) toutes.insert(toutes.end(), d.begin(), d.end());
  TInfosCerfasTVA infos;
  infos.Charger(std::move(toutes));
  return infos;
}

TDeclarationTVA Ligne(int32_t Annee, int32_t Mois, const char* Regime, bool Groupe = false, int32_t Assujetti = 0) {
  TDeclarationTVA d;
  d.Annee = Annee;
  d.Mois = Mois;
  d.Regime = Regime;
  d.Groupe = Groupe;
  d.Assujetti = Assujetti;
  return d;
}

}  // namespace

TEST(MontantsDeclarationTVA, SommesAImputerDuCA3ApresLaRepartitionAvant2015EtAvantEnsuite) {
  // Collected 100, deductible 300 (a credit of 200), and 50 of sums to deduct in box 2C.
  const std::vector<TBoite> boites = {{"A1", 500, 0}, {"08", 500, 100}, {"20", 0, 300}, {"2C", 0, 50}};
  const TInfosCerfasTVA infos = Infos({Declaration(2014, 3, boites), Declaration(2015, 3, boites)});
  struct {
    int32_t Annee;
    double APayer, AReporter;
  } cas[] = {{2014, -50, 200}, {2015, 0, 250}};
  for (const auto& c : cas) {
    const TMontantsDeclarationTVA m = CalculerMontantsDeclarationTVA(infos, Ligne(c.Annee, 3, "RM"), {});
    EXPECT_EQ(m.A_PAYER, M(c.APayer)) << c.Annee;
    EXPECT_EQ(m.A_REPORTER, M(c.AReporter)) << c.Annee;
    EXPECT_EQ(m.HT_COL, M(500)) << c.Annee;
    EXPECT_EQ(m.TVA_COL, M(100)) << c.Annee;
    EXPECT_EQ(m.TVA_DED, M(300)) << c.Annee;
  }
}

TEST(MontantsDeclarationTVA, MontantsDuCA3) {
  // The previously deducted VAT (15) leaves the collected VAT, the carried credit (22) the deductible; the
  // regularisations (B5) leave the turnover; the refund asked (26) lowers the credit to carry, not the credit.
  const TInfosCerfasTVA infos = Infos({
      Declaration(2022, 5, {{"A1", 1000, 0}, {"B5", 200, 0}, {"08", 1000, 200}, {"15", 0, 30}, {"20", 0, 400},
                            {"22", 0, 100}, {"26", 0, 120}}),
      // Another month and a member's return of the same month sum nothing here.
      Declaration(2022, 6, {{"08", 5000, 1000}}),
      Declaration(2022, 5, {{"08", 5000, 1000}}, false, 1),
  });
  const TMontantsDeclarationTVA m = CalculerMontantsDeclarationTVA(infos, Ligne(2022, 5, "RM"), {});
  EXPECT_EQ(m.HT_COL, M(1000));
  EXPECT_EQ(m.TVA_ANT_DED, M(30));
  EXPECT_EQ(m.TVA_COL, M(200));
  EXPECT_EQ(m.REPORT_ANT, M(100));
  EXPECT_EQ(m.TVA_DED, M(400));
  EXPECT_EQ(m.A_PAYER, M(0));
  EXPECT_EQ(m.CREDIT, M(270));
  EXPECT_EQ(m.A_REPORTER, M(150));
  EXPECT_EQ(m.A_REPORTER_ECR, M(150));
  // The member's own return of May reads its own list.
  EXPECT_EQ(CalculerMontantsDeclarationTVA(infos, Ligne(2022, 5, "RM", false, 1), {}).A_PAYER, M(1000));
  EXPECT_TRUE(infos.AnneesMois().count("2022/5"));
  EXPECT_TRUE(infos.AnneesMois().count("2022/6"));
}

TEST(MontantsDeclarationTVA, FormulesAnnuellesEtTIC) {
  const TInfosCerfasTVA infos = Infos({
      // CA12: gross 1000 and the refunds obtained (17) 25, deductible 1500, instalments 300: a credit of 775;
      // assimilated taxes 90 less box 48 of 40.
      Declaration(2022, 12, {{"5A", 5000, 1000}, {"20", 0, 1500}, {"ACP1", 0, 300}, {"36", 0, 90}, {"48", 0, 40},
                             {"17", 0, 25}}),
      // 2023 CA3: 100 to pay, TIC due 20, TIC credit 500: the amount to pay turns negative.
      Declaration(2023, 2, {{"08", 500, 100}, {"Z1", 0, 20}, {"X1", 0, 500}}),
      // The same before 2023: the TIC boxes count for nothing.
      Declaration(2022, 2, {{"08", 500, 100}, {"Z1", 0, 20}, {"X1", 0, 500}}),
  });
  const TMontantsDeclarationTVA ca12 = CalculerMontantsDeclarationTVA(infos, Ligne(2022, 12, "ST"), {});
  EXPECT_EQ(ca12.A_REPORTER, M(775));
  EXPECT_EQ(ca12.A_PAYER, M(50));
  EXPECT_EQ(ca12.CA12_REMB_PROV, M(25));
  EXPECT_EQ(ca12.HT_COL, M(5000));
  EXPECT_EQ(CalculerMontantsDeclarationTVA(infos, Ligne(2023, 2, "RM"), {}).A_PAYER, M(-380));
  EXPECT_EQ(CalculerMontantsDeclarationTVA(infos, Ligne(2022, 2, "RM"), {}).A_PAYER, M(100));
}

TEST(MontantsDeclarationTVA, DeclarationDeGroupeEtMembres) {
  const TInfosCerfasTVA infos = Infos({
      Declaration(2024, 4, {{"G08", 5000, 1000}, {"G21", 0, 300}, {"G24", 0, 10}, {"08", 99, 99}}, true),
      Declaration(2024, 4, {{"A1", 2000, 0}, {"08", 2000, 400}, {"20", 0, 100}}),
  });
  TDossierTVA tete;
  tete.TeteGroupe = true;
  const TMontantsDeclarationTVA groupe = CalculerMontantsDeclarationTVA(infos, Ligne(2024, 4, "RM", true), tete);
  EXPECT_EQ(groupe.HT_COL, M(0));
  EXPECT_EQ(groupe.TVA_COL, M(1000));
  EXPECT_EQ(groupe.A_PAYER, M(710));
  // The head's own return, and any return of a member, is paid through the group's: zero shown, the entry
  // keeps the amount.
  const TMontantsDeclarationTVA propre = CalculerMontantsDeclarationTVA(infos, Ligne(2024, 4, "RM"), tete);
  EXPECT_EQ(propre.A_PAYER, M(0));
  EXPECT_EQ(propre.A_PAYER_ECR, M(300));
  TDossierTVA membre;
  membre.MembreGroupe = true;
  const TMontantsDeclarationTVA m = CalculerMontantsDeclarationTVA(infos, Ligne(2024, 4, "RM"), membre);
  EXPECT_EQ(m.A_PAYER, M(0));
  EXPECT_EQ(m.A_REPORTER, M(0));
  EXPECT_EQ(m.A_PAYER_ECR, M(300));
  EXPECT_EQ(CalculerMontantsDeclarationTVA(infos, Ligne(2024, 4, "RM"), {}).A_PAYER, M(300));
}

TEST(MontantsDeclarationTVA, AcomptesDesFormulesAnnuelles) {
  const TInfosCerfasTVA infos = Infos({
      Declaration(2024, 6, {{"3514_MONTANT", 0, 700}}, false, 0, true),
      Declaration(2024, 11, {{"TVA3", 0, 450}, {"3514_MONTANT", 0, 700}}, false, 0, true),
      Declaration(2024, 3, {{"02", 0, 100}, {"03", 0, 300}}, false, 0, true),
      Declaration(2024, 9, {{"02", 0, 400}, {"03", 0, 150}}, false, 0, true),
  });
  const auto acompte = [&](int32_t Mois, const char* Regime) {
    TDeclarationTVA d = Ligne(2024, Mois, Regime);
    d.Acompte = true;
    return CalculerMontantsDeclarationTVA(infos, d, {}).A_PAYER;
  };
  EXPECT_EQ(acompte(6, "ST"), M(700));
  EXPECT_EQ(acompte(11, "ST"), M(450));
  EXPECT_EQ(acompte(3, "AST"), M(0));
  EXPECT_EQ(acompte(9, "AST"), M(250));
  EXPECT_EQ(acompte(6, "RM"), M(0));
  // Instalments are in no list of return boxes.
  EXPECT_TRUE(infos.AnneesMois().empty());
}

TEST(MontantsDeclarationTVA, LigneDInformation) {
  const TInfosCerfasTVA infos = Infos({Declaration(2023, 12, {{"28", 0, 15000}}), Declaration(2024, 12, {{"28", 0, 15000.01}}),
                                       Declaration(2024, 5, {{"NEANT", 0, 0}}, false, 3)});
  EXPECT_EQ(InformationDeclarationTVA(infos, Ligne(2023, 12, "ST"), {}), "");
  EXPECT_EQ(InformationDeclarationTVA(infos, Ligne(2024, 12, "ST"), {}),
            "Le seuil de 15 000 € est atteint en TVA due. Vérifiez si l'entreprise doit déposer des TVA 3310-CA3 au "
            "titre de l'exercice suivant.");
  // The same box on a CA3 return says nothing.
  EXPECT_EQ(InformationDeclarationTVA(infos, Ligne(2024, 12, "RM"), {}), "");
  TDeclarationTVA unique = Ligne(2024, 5, "RM", false, 3);
  EXPECT_EQ(InformationDeclarationTVA(infos, unique, {}), "");
  unique.Neant = true;
  EXPECT_EQ(InformationDeclarationTVA(infos, unique, {}),
            "Un formulaire 3310CA3 à néant, d'un assujetti unique, est transmis seul, sans les 3310MAU.");
}
