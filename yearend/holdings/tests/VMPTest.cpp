// The securities register on each store (revision date 30/09/2024): the shares, amounts and realised result of
// a security, lines after the revision date left out where they must be, a purchase and a
// disposal of one day matched purchase first; the first-in first-out matching alone (covered, uncovered and
// empty parcels, a loss); the provision of a security stored in its row, the latest price proposed, the checks
// of a typed line; the securities' carry-forward step run from the list of steps, and its failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/holdings/ProvisionVMP.h"
#include "yearend/holdings/ReportANouveauVMP.h"
#include "yearend/holdings/VMP.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }

class TMessagesVMP : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class RegistreVMP : public TDossierOuvertMagasinTest {
protected:
  RegistreVMP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Messages);
    Sql("DELETE FROM LIGNE_VMP");
    Sql("DELETE FROM VMP");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 9, 30)}));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); }
  // A security with its price and opening provision; its code.
  static int32_t Titre(const std::string& Categ, double Cours = 0, double ProvOuv = 0) {
    Sql(Format("INSERT INTO VMP (VMP_CATEG, VMP_LIB, VMP_COURS, VMP_PROV_OUV, VMP_SELECT) VALUES (\"%s\", \"Titres\", %s, %s, TRUE)",
               Categ.c_str(), KELValSQL::Double(Cours).c_str(), KELValSQL::Double(ProvOuv).c_str()));
    return std::stoi(Lignes("SELECT VMP_CODE FROM VMP WHERE VMP_CATEG = \"" + Categ + "\"").at(0));
  }
  static void Ligne(int32_t Code, int M, int J, const char* Mode, double Montant, double Qte) {
    Sql(Format("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE) "
               "VALUES (%d, DATESERIAL(2024, %d, %d), \"%s\", %s, %s, \"S\")",
               Code, M, J, Mode, KELValSQL::Double(Montant).c_str(), KELValSQL::Double(Qte).c_str()));
  }
  std::shared_ptr<TMessagesVMP> Messages = std::make_shared<TMessagesVMP>();
};

TEST_P(RegistreVMP, ChiffresDUnTitre) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  Ligne(a, 1, 10, "A", 1000, 10);
  Ligne(a, 2, 10, "A", 1200, 10);
  Ligne(a, 3, 10, "C", 2250, 15);
  // After the revision date: counted only by the total without bound.
  Ligne(a, 10, 5, "A", 500, 4);
  Ligne(a, 10, 6, "C", 900, 5);
  EXPECT_DOUBLE_EQ(TVMP::NbrTitre(a), 5);
  EXPECT_EQ(TVMP::CalculPlusMoinsValue(a), Mt(650));
  EXPECT_EQ(TVMP::MAJTotalMontant(a, true), Mt(-50));
  EXPECT_EQ(TVMP::MAJTotalMontant(a, false), Mt(-450));

  // Bought and sold on one day, the disposal entered first: the purchase is matched first all the same.
  const int32_t b = Titre("OBLIG");
  Ligne(b, 5, 2, "C", 300, 2);
  Ligne(b, 5, 2, "A", 200, 2);
  EXPECT_EQ(TVMP::CalculPlusMoinsValue(b), Mt(100));
  EXPECT_DOUBLE_EQ(TVMP::NbrTitre(b), 0);

  // A security without lines: nothing anywhere.
  const int32_t c = Titre("VIDE");
  EXPECT_DOUBLE_EQ(TVMP::NbrTitre(c), 0);
  EXPECT_EQ(TVMP::CalculPlusMoinsValue(c), Currency());
  EXPECT_EQ(TVMP::MAJTotalMontant(c, false), Currency());
}

// The figures and provision of the card, stored in the security's row, for: 100 shares bought for 1 000 at the
// prices and opening provisions below, and a security without lines holding an opening provision.
TEST_P(RegistreVMP, ProvisionEnregistree) {
  if (!Ouvert()) GTEST_SKIP();
  struct TCas {
    double Cours, ProvOuv;
    const char* Ligne;  // closing, opening, allowance or reversal
  };
  int n = 0;
  for (const TCas& c : {TCas{8, 0, "200|0|200"}, TCas{9, 200, "100|200|-100"}, TCas{12, 200, "0|200|-200"}}) {
    const int32_t code = Titre("T" + std::to_string(++n), c.Cours, c.ProvOuv);
    Ligne(code, 2, 1, "A", 1000, 100);
    const TChiffresVMP f = CalculerProvision(code);
    EXPECT_EQ(Lignes(Format("SELECT VMP_PROV_CLOT, VMP_PROV_OUV, VMP_DOT_REP FROM VMP WHERE VMP_CODE = %d", code)),
              std::vector<std::string>{c.Ligne})
        << "cours " << c.Cours;
    EXPECT_DOUBLE_EQ(f.Portefeuille, 100 * c.Cours);
    EXPECT_EQ(f.ValeurLatente, Mt(100 * c.Cours - 1000));
  }
  const int32_t vide = Titre("SANS", 10, 150);
  const TChiffresVMP f = CalculerProvision(vide);
  EXPECT_EQ(f.Provision.Reprise, Mt(150));
  EXPECT_EQ(Lignes(Format("SELECT VMP_PROV_CLOT, VMP_DOT_REP FROM VMP WHERE VMP_CODE = %d", vide)),
            std::vector<std::string>{"0|-150"});
  EXPECT_THROW(CalculerProvision(vide + 1000), EGestion);
}

TEST_P(RegistreVMP, DernierCours) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  TDateTime d = 0;
  double prix = 0;
  EXPECT_FALSE(DernierCoursLignes(a, d, prix));
  Ligne(a, 1, 10, "A", 1000, 10);
  Ligne(a, 6, 1, "A", 330, 3);
  Ligne(a, 6, 1, "C", 250, 2);
  Ligne(a, 3, 1, "A", 999, 1);
  ASSERT_TRUE(DernierCoursLignes(a, d, prix));
  EXPECT_EQ(d, EncodeDate(2024, 6, 1));
  EXPECT_DOUBLE_EQ(prix, 125);
  EnregistrerCours(a, d, 10.0 / 3);
  EXPECT_EQ(Lignes(Format("SELECT YEAR(VMP_DATE), MONTH(VMP_DATE), VMP_COURS FROM VMP WHERE VMP_CODE = %d", a)),
            std::vector<std::string>{"2024|6|3,33333"});
}

// The carry-forward step, listed and run as the change of exercise runs the list; then on a base without the
// table.
TEST_P(RegistreVMP, ReportANouveau) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  const int32_t b = Titre("OBLIG");
  Sql(Format("UPDATE VMP SET VMP_PLUS_VALUE_N = 250, VMP_PLUS_VALUE_N_1 = 40 WHERE VMP_CODE = %d", a));
  Sql(Format("UPDATE VMP SET VMP_PLUS_VALUE_N = -75 WHERE VMP_CODE = %d", b));
  {
    TReportANouveauVMP etape("DAZ : Valeurs mobilières de placement", true);
    for (TReportANouveau* r : ReportsANouveau()) {
      ASSERT_TRUE(r->Verification());
      EXPECT_TRUE(r->Executer()) << r->Libelle();
    }
  }
  EXPECT_TRUE(ReportsANouveau().empty());
  EXPECT_EQ(Lignes("SELECT VMP_CATEG, VMP_PLUS_VALUE_N, VMP_PLUS_VALUE_N_1 FROM VMP ORDER BY VMP_CATEG"),
            (std::vector<std::string>{"ACTIONS|250|250", "OBLIG|-75|-75"}));
  EXPECT_TRUE(Messages->Messages.empty());

  Sql("DROP TABLE LIGNE_VMP");
  Sql("DROP TABLE VMP");
  TReportANouveauVMP etape("DAZ : Valeurs mobilières de placement", false);
  EXPECT_FALSE(etape.Executer());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Erreur lors du report à nouveau des valeurs mobilières de placement !"});
}

KEL_INSTANCIER_MAGASINS(RegistreVMP);

// First in, first out, on parcels of 10 shares at 100 and 10 at 120 (the fourth case with an empty parcel
// between them).
TEST(ImputationCessionVMP, Parcelles) {
  struct TCas {
    const char* Nom;
    double Prix, Qte;
    bool ParcelleVide;
    double Gain, Reste1, Reste2;
    size_t Parts;
  };
  for (const TCas& c : {TCas{"deux parcelles", 150, 15, false, 650, 0, 5, 2}, TCas{"une seule", 150, 4, false, 200, 6, 10, 1},
                        TCas{"au-delà des titres", 150, 25, false, 800, 0, 0, 2}, TCas{"parcelle vide", 150, 15, true, 650, 0, 5, 2},
                        TCas{"moins-value", 90, 12, false, -160, 0, 8, 2}}) {
    std::vector<TLotVMP> lots{{10, 100, EncodeDate(2024, 1, 1)}, {10, 120, EncodeDate(2024, 2, 1)}};
    if (c.ParcelleVide) lots.insert(lots.begin() + 1, TLotVMP{0, 1, 0});
    std::vector<TPartCessionVMP> parts;
    EXPECT_EQ(TVMP::ImputerCession(lots, c.Prix, c.Qte, &parts), Mt(c.Gain)) << c.Nom;
    EXPECT_DOUBLE_EQ(lots.front().Qte, c.Reste1) << c.Nom;
    EXPECT_DOUBLE_EQ(lots.back().Qte, c.Reste2) << c.Nom;
    EXPECT_EQ(parts.size(), c.Parts) << c.Nom;
  }
  // Nothing to match: nothing realised, nothing held below zero.
  std::vector<TLotVMP> aucun;
  EXPECT_EQ(TVMP::ImputerCession(aucun, 150, 5), Currency());
  std::vector<TLotVMP> lots{{3, 100, 0}};
  std::vector<TPartCessionVMP> parts;
  TVMP::ImputerCession(lots, 110, 3, &parts);
  EXPECT_EQ(TVMP::ImputerCession(lots, 110, 2), Currency());
  EXPECT_DOUBLE_EQ(lots[0].Qte, 0);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].PlusMoinsValue, Mt(30));
  EXPECT_DOUBLE_EQ(TVMP::PrixUnitaire(Mt(100), 0), 0);
}

TEST(ProvisionVMP, Regles) {
  struct TCas {
    const char* Nom;
    double M, P, T, R, V, O;
    double Dotation, Reprise, Cloture, DotRep;
  };
  for (const TCas& c : {
           TCas{"dotation", 1000, 800, 1000, 0, -200, 0, 200, 0, 200, 200},
           TCas{"reprise partielle", 1000, 900, 1000, 0, -100, 200, 0, 100, 100, -100},
           TCas{"cours au-dessus, latente positive", 1000, 1200, 1000, 0, 200, 200, 0, 200, 0, -200},
           // The market value over the cost but a negative latent gain (a realised result): the excess reverses.
           TCas{"cours au-dessus, latente négative", 1000, 1200, 1000, 300, -100, 500, 0, 200, 300, -200},
           TCas{"cours au-dessus, reprise au-delà", 1000, 1200, 1000, 300, -100, 150, 0, 200, 0, -150},
           TCas{"besoin nul sans provision", 500, 500, 500, 0, 0, 0, 0, 0, 0, 0},
       }) {
    const TProvisionVMP p = CalculProvisionVMP(Mt(c.M), Mt(c.P), Mt(c.T), Mt(c.R), Mt(c.V), Mt(c.O));
    EXPECT_EQ(p.Dotation, Mt(c.Dotation)) << c.Nom;
    EXPECT_EQ(p.Reprise, Mt(c.Reprise)) << c.Nom;
    EXPECT_EQ(p.Cloture, Mt(c.Cloture)) << c.Nom;
    EXPECT_EQ(p.DotRep, Mt(c.DotRep)) << c.Nom;
  }
}

TEST(ProvisionVMP, CoursEtLignes) {
  const TDateTime j = EncodeDate(2024, 6, 1);
  EXPECT_EQ(DecisionCours(0, 0, j, 5), TMajCours::Enregistrer);
  EXPECT_EQ(DecisionCours(j - 1, 5, j, 5), TMajCours::DemanderDate);
  EXPECT_EQ(DecisionCours(j, 5.00001, j, 5), TMajCours::Aucune);
  EXPECT_EQ(DecisionCours(j, 5.001, j, 5), TMajCours::DemanderCours);
  EXPECT_EQ(DecisionCours(j + 1, 7, j, 5), TMajCours::Aucune);

  struct TCas {
    const char* Type;
    TDateTime Date;
    double Montant, Qte;
    const char* Mode;
    int Colonne;
  };
  for (const TCas& c : {TCas{"S", 0, 10, 1, "A", 0}, TCas{"S", j, 0, 1, "A", 4}, TCas{"S", j, 10, 0, "A", 5},
                        TCas{"S", j, 10, 1, "", 3}, TCas{"S", j, 10, 1, "C", -1}, TCas{"E", 0, 0, 2, "", -1},
                        TCas{"E", j, 10, 0, "A", 5}})
    EXPECT_EQ(ControlerLigneVMP(c.Type, c.Date, Mt(c.Montant), c.Qte, c.Mode).Colonne, c.Colonne) << c.Type << c.Colonne;
  EXPECT_EQ(ControlerLigneVMP("E", j, Mt(10), 0, "A").Message, "La quantité doit-être différente de 0 ");
  EXPECT_EQ(ControlerLigneVMP("S", j, Mt(10), 1, "X").Message,
            "Le mode de gestion des VMP est soit \"A - Achat\" ou \"C - Cession\" !");
  for (int col = 0; col < 8; ++col) {
    EXPECT_EQ(ColonneModifiableVMP("E", col), col == 5) << col;
    EXPECT_TRUE(ColonneModifiableVMP("S", col)) << col;
  }
}

}  // namespace
}  // namespace kel
