// The securities register on each store (revision date 30/09/2024): the shares, amounts and realised result of
// a security, lines after the revision date left out where they must be, a purchase and a
// disposal of one day matched purchase first; the first-in first-out matching alone (covered, uncovered and
// empty parcels, a loss); the provision of a security stored in its row, the latest price proposed, the checks
// of a typed line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/holdings/AjoutVMP.h"
#include "yearend/holdings/CessionVMP.h"
#include "yearend/holdings/EditionVMP.h"
#include "yearend/holdings/EtatsVMP.h"
#include "yearend/holdings/GenerationVMP.h"
#include "yearend/holdings/MouvementsVMP.h"
#include "yearend/holdings/ProvisionVMP.h"
#include "yearend/holdings/VMP.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }

class RegistreVMP : public TDossierOuvertMagasinTest {
protected:
  RegistreVMP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    Sql("DELETE FROM LIGNE_VMP");
    Sql("DELETE FROM VMP");
    Sql("DELETE FROM VMP_PARAM");
    Sql("INSERT INTO VMP_PARAM (VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT, VP_CHARGE, VP_UTIL_NPC) VALUES (\"590\", "
        "\"6866\", \"7866\", \"767\", \"667\", \"False\")");
    Sql("INSERT INTO VMP_PARAM (VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT, VP_CHARGE, VP_UTIL_NPC) VALUES (\"590\", "
        "\"6866\", \"7866\", \"7673\", \"6673\", \"True\")");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 9, 30)}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"50300000", "76700000", "66700000", "76730000", "66730000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); }
  // A security with its price and opening provision; its code.
  static int32_t Titre(const std::string& Categ, double Cours = 0, double ProvOuv = 0, const char* Compte = "50300000") {
    Sql(Format("INSERT INTO VMP (VMP_CATEG, VMP_LIB, VMP_COURS, VMP_PROV_OUV, VMP_SELECT, VMP_CPT) VALUES (\"%s\", \"Titres %s\", %s, "
               "%s, TRUE, \"%s\")",
               Categ.c_str(), Categ.c_str(), KELValSQL::Double(Cours).c_str(), KELValSQL::Double(ProvOuv).c_str(), Compte));
    return std::stoi(Lignes("SELECT VMP_CODE FROM VMP WHERE VMP_CATEG = \"" + Categ + "\"").at(0));
  }
  // A line; its code.
  static int32_t Ligne(int32_t Code, int M, int J, const char* Mode, double Montant, double Qte) {
    Sql(Format("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE) "
               "VALUES (%d, DATESERIAL(2024, %d, %d), \"%s\", %s, %s, \"S\")",
               Code, M, J, Mode, KELValSQL::Double(Montant).c_str(), KELValSQL::Double(Qte).c_str()));
    return std::stoi(Lignes("SELECT Max(LGN_VMP_CODE) FROM LIGNE_VMP").at(0));
  }
  // The security's lines as "month|mode|amount|quantity".
  static std::vector<std::string> LignesTitre(int32_t Code) {
    return Lignes(Format("SELECT MONTH(LGN_VMP_DATE), LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE FROM LIGNE_VMP WHERE VMP_CODE = %d "
                         "ORDER BY LGN_VMP_CODE",
                         Code));
  }
  // The lines of an entry as "day|account|debit|credit|label".
  static std::vector<std::string> LignesEcriture(int32_t EcrCode) {
    return LignesRequete(Format("SELECT LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
                                "ORDER BY LE_ORDRE",
                                EcrCode));
  }
  // The line's disposal entry; the lines of the fixture leave the column empty (0).
  static int32_t EcrCodePMV(int32_t LgnCode) {
    const std::string c = Lignes(Format("SELECT LGN_VMP_ECR_CODE_PMV FROM LIGNE_VMP WHERE LGN_VMP_CODE = %d", LgnCode)).at(0);
    return c.empty() ? 0 : std::stoi(c);
  }
  // A ledger line of its own entry: journal, date, account, debit, credit.
  // Its entry and line code (the same).
  static int32_t Mouvement(const char* Jnl, int A, int M, int J, const std::string& Compte, double Debit, double Credit) {
    static int32_t code = 0;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", %d, %d, \"\")", code,
                  Jnl, A, M));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                  "VALUES (%d, %d, 1, %d, \"%s\", \"Mvt\", %s, %s)",
                  code, code, J, Compte.c_str(), KELValSQL::Double(Debit).c_str(), KELValSQL::Double(Credit).c_str()));
    return code;
  }
  static int32_t LigneDatee(int32_t Code, int A, int M, int J, const char* Mode, double Montant, double Qte) {
    Sql(Format("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE) "
               "VALUES (%d, DATESERIAL(%d, %d, %d), \"%s\", %s, %s, \"S\")",
               Code, A, M, J, Mode, KELValSQL::Double(Montant).c_str(), KELValSQL::Double(Qte).c_str()));
    return std::stoi(Lignes("SELECT Max(LGN_VMP_CODE) FROM LIGNE_VMP").at(0));
  }
  static void Transferer(TGenererEcritureAssistant& Gen) { ASSERT_NE(Gen.GenererSansPrevisualisation(false), nullptr); }
  std::shared_ptr<test::TDialogueReponses> Messages;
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

// Parcels of 10 shares at 100 and 10 at 120 and a disposal of 12; then disposals of 5 at 150 and 3 at 90, and on
// one day two disposals matched in the order of their codes.
TEST_P(RegistreVMP, EcritureDeCession) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  Ligne(a, 1, 10, "A", 1000, 10);
  Ligne(a, 2, 10, "A", 1200, 10);
  const int32_t premiere = Ligne(a, 3, 10, "C", 1800, 12);
  const int32_t gain = Ligne(a, 4, 10, "C", 750, 5);
  EXPECT_EQ(ResultatCessionVMP(premiere), Mt(10 * 50 + 2 * 30));
  EXPECT_EQ(ResultatCessionVMP(gain), Mt(150));
  const std::string produit = DossierSousNPC() ? "76730000" : "76700000";
  const std::string charge = DossierSousNPC() ? "66730000" : "66700000";
  EXPECT_TRUE(GenererEcritureCession(gain, Transferer).empty());
  const int32_t ecr = EcrCodePMV(gain);
  ASSERT_GT(ecr, 0);
  EXPECT_EQ(LignesEcriture(ecr), (std::vector<std::string>{"10|50300000|150|0|Compte 50300000",
                                                           "10|" + produit + "|0|150|Compte " + produit}));
  EXPECT_EQ(LignesRequete(Format("SELECT JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF FROM ECRITURE WHERE ECR_CODE = %d", ecr)),
            std::vector<std::string>{"OD|2024|4|ORI_RVMP_Cession"});
  EXPECT_EQ(VerifierGenerationCession(gain), std::vector<std::string>{"Une écriture a déjà été générée pour cette cession."});
  EXPECT_EQ(GenererEcritureCession(gain, Transferer).size(), 1u);

  // A loss on the 3 shares left at 120, generated after the first entry: its own entry, the first one left alone.
  const int32_t perte = Ligne(a, 5, 10, "C", 270, 3);
  EXPECT_TRUE(GenererEcritureCession(perte, Transferer).empty());
  const int32_t ecrPerte = EcrCodePMV(perte);
  ASSERT_GT(ecrPerte, ecr);
  EXPECT_EQ(LignesEcriture(ecrPerte), (std::vector<std::string>{"10|" + charge + "|90|0|Compte " + charge,
                                                                "10|50300000|0|90|Compte 50300000"}));
  EXPECT_EQ(LignesEcriture(ecr).size(), 2u);
  // A preview left without transfer links nothing.
  const int32_t sansTransfert = Ligne(a, 6, 10, "C", 100, 1);
  EXPECT_TRUE(GenererEcritureCession(sansTransfert, [](TGenererEcritureAssistant&) {}).empty());
  EXPECT_EQ(EcrCodePMV(sansTransfert), 0);

  // The deletion of the entry unlinks the line.
  EXPECT_TRUE(SupprimerEcritureCession(gain));
  EXPECT_EQ(EcrCodePMV(gain), 0);
  EXPECT_TRUE(LignesEcriture(ecr).empty());
  EXPECT_EQ(LignesEcriture(ecrPerte).size(), 2u);

  // Two disposals of one day: the smaller code first.
  const int32_t b = Titre("OBLIG");
  Ligne(b, 1, 10, "A", 1000, 10);
  Ligne(b, 2, 10, "A", 1200, 10);
  const int32_t c1 = Ligne(b, 3, 10, "C", 1200, 8);
  const int32_t c2 = Ligne(b, 3, 10, "C", 600, 4);
  EXPECT_EQ(ResultatCessionVMP(c1), Mt(400));
  EXPECT_EQ(ResultatCessionVMP(c2), Mt(2 * 50 + 2 * 30));

  const int32_t sansCompte = Titre("SANS", 0, 0, "");
  const int32_t l = Ligne(sansCompte, 3, 1, "C", 10, 1);
  EXPECT_EQ(VerifierGenerationCession(l), std::vector<std::string>{"Le compte comptable n'est pas renseigné"});
  EXPECT_THROW(ResultatCessionVMP(l + 1000), EGestion);
}

TEST_P(RegistreVMP, PurgeAnteriorite) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  Ligne(a, 1, 10, "A", 1000, 10);
  Ligne(a, 2, 10, "A", 1200, 10);
  const int32_t cession = Ligne(a, 3, 10, "C", 2250, 15);
  Ligne(a, 6, 10, "A", 300, 3);
  ASSERT_TRUE(SupprimerAnterioriteVMP(cession));
  EXPECT_EQ(LignesTitre(a), (std::vector<std::string>{"2|A|600|5", "6|A|300|3"}));
  EXPECT_EQ(Messages->Messages.back(), "ATTENTION, vous allez mettre à jour l'antériorité de la vmp : \"ACTIONS\" jusqu'au 10/03/2024 !");

  // More shares sold than bought up to the date: a warning, nothing changed.
  const int32_t b = Titre("OBLIG");
  Ligne(b, 1, 10, "A", 1000, 10);
  const int32_t trop = Ligne(b, 3, 10, "C", 2250, 15);
  EXPECT_FALSE(SupprimerAnterioriteVMP(trop));
  EXPECT_EQ(Messages->Messages.back(), "La somme des titres cédés ne peut être supérieure aux titres acquis !");
  EXPECT_EQ(LignesTitre(b).size(), 2u);
  // The question answered No: nothing changed either.
  Messages->Reponse = mrNo;
  const int32_t c = Titre("AUTRES");
  Ligne(c, 1, 10, "A", 1000, 10);
  EXPECT_FALSE(SupprimerAnterioriteVMP(Ligne(c, 3, 10, "C", 500, 5)));
  EXPECT_EQ(LignesTitre(c).size(), 2u);
}

// The statement rows as "category|month|mode|quantity|balance|result".
std::vector<std::string> Releve(const std::vector<TLigneEditionVMP>& Lignes) {
  std::vector<std::string> r;
  for (const TLigneEditionVMP& l : Lignes) {
    int a, m, j;
    DecodeDate(l.Date, a, m, j);
    r.push_back(Format("%s|%d|%s|%g|%g|%s", l.Categ.c_str(), m, l.Mode.c_str(), l.Qte, l.SoldeTitre,
                       KELValSQL::Monnaie(l.PlusMoinsValue).c_str()));
  }
  return r;
}

// Two parcels and a disposal of 15; a security sold out in February and bought again in April; a line after
// the revision date and a category outside the range.
TEST_P(RegistreVMP, DonneesDuReleve) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  Ligne(a, 2, 10, "A", 1200, 10);
  Ligne(a, 1, 10, "A", 1000, 10);
  Ligne(a, 3, 10, "C", 2250, 15);
  Ligne(a, 10, 10, "A", 50, 1);
  const int32_t b = Titre("BONS");
  Ligne(b, 1, 5, "A", 50, 5);
  Ligne(b, 2, 5, "C", 60, 5);
  Ligne(b, 4, 5, "A", 33, 3);
  Ligne(Titre("ZETA"), 1, 1, "A", 10, 1);
  EXPECT_EQ(Releve(DonneesEditionVMP("ACTIONS", "BONS", false, false)),
            (std::vector<std::string>{"ACTIONS|1|A|10|10|0", "ACTIONS|2|A|10|20|0", "ACTIONS|3|C|15|5|650", "BONS|1|A|5|5|0",
                                      "BONS|2|C|5|0|10", "BONS|4|A|3|3|0"}));
  const std::vector<TLigneEditionVMP> detail = DonneesEditionVMP("ACTIONS", "BONS", true, true);
  EXPECT_EQ(Releve(detail), (std::vector<std::string>{"ACTIONS|1|A|10|10|0", "ACTIONS|2|A|10|20|0", "ACTIONS|3|C|15|5|650",
                                                      "ACTIONS|3|D|10|0|500", "ACTIONS|3|D|5|0|150", "BONS|4|A|3|3|0"}));
  EXPECT_EQ(detail[4].LgnLib, "Calcul de la cession du 10/03/2024 - Achat du 10/02/2024");
  EXPECT_DOUBLE_EQ(detail[4].PU, 120);
}

// The statement's footers and totals: a security with a reversal of 300, its disposal's parcel rows adding
// nothing; one with an allowance; one sold out in the previous exercise.
TEST_P(RegistreVMP, PiedsEtTotauxDuReleve) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS", 130, 400);
  Ligne(a, 1, 10, "A", 1000, 10);
  Ligne(a, 2, 10, "A", 1200, 10);
  Ligne(a, 3, 10, "C", 2250, 15);
  Sql(Format("UPDATE VMP SET VMP_DOT_REP = -300, VMP_PROV_CLOT = 100 WHERE VMP_CODE = %d", a));
  const int32_t b = Titre("BONS", 11, 0);
  Ligne(b, 1, 5, "A", 50, 5);
  Sql(Format("UPDATE VMP SET VMP_DOT_REP = 200, VMP_PROV_CLOT = 200 WHERE VMP_CODE = %d", b));
  const int32_t c = Titre("CLOS", 15, 0);
  LigneDatee(c, 2023, 1, 10, "A", 40, 2);
  LigneDatee(c, 2023, 3, 10, "C", 60, 2);
  const TEtatVMP e = EtatVMP(DonneesEditionVMP("ACTIONS", "CLOS", true, false));
  ASSERT_EQ(e.Pieds.size(), 3u);
  const TPiedTitreVMP& pa = e.Pieds[0];
  EXPECT_DOUBLE_EQ(pa.Portefeuille, 5);
  EXPECT_EQ(pa.ValeurPortefeuille, Mt(650));
  EXPECT_EQ(pa.TotPMValues, Mt(650));
  EXPECT_EQ(pa.TotalSituation, Mt(-50));
  EXPECT_EQ(pa.SoldeTheorique, Mt(600));
  EXPECT_EQ(pa.ValeurLatente, Mt(50));
  const TPiedTitreVMP& pc = e.Pieds[2];
  EXPECT_DOUBLE_EQ(pc.Portefeuille, 0);
  EXPECT_EQ(pc.ValeurPortefeuille, Currency());
  EXPECT_EQ(pc.ValeurLatente, Currency());
  EXPECT_EQ(pc.TotPMValueExo, Currency());
  EXPECT_EQ(pc.TotPMValueExoAnt, Mt(20));
  EXPECT_EQ(e.Totaux.Reprise, Mt(300));
  EXPECT_EQ(e.Totaux.Dotation, Mt(200));
  EXPECT_EQ(e.Totaux.ProvOuv, Mt(400));
  EXPECT_EQ(e.Totaux.ProvClot, Mt(300));
  EXPECT_EQ(e.Totaux.PMValues, Mt(670));
  EXPECT_EQ(e.Totaux.PMValueExo, Mt(650));
  EXPECT_EQ(e.Totaux.PMValueExoAnt, Mt(20));
  EXPECT_EQ(e.Totaux.ValeurTotale, Mt(-50 + 50 - 20));
}

std::string Rapp(const TLigneRappVMP& l) {
  return Format("%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s", l.Compte.c_str(), l.Categ.c_str(), l.CompteLib.c_str(),
                KELValSQL::Monnaie(l.Montant).c_str(), KELValSQL::Monnaie(l.AchatExN).c_str(),
                KELValSQL::Monnaie(l.CessionExN).c_str(), KELValSQL::Monnaie(l.TotPMVEx).c_str(),
                KELValSQL::Monnaie(l.PlusMoinsValue).c_str(), KELValSQL::Monnaie(l.ComptaDebEx).c_str(),
                KELValSQL::Monnaie(l.ComptaAchat).c_str(), KELValSQL::Monnaie(l.ComptaCession).c_str(),
                KELValSQL::Monnaie(l.ComptaPMValExo).c_str(), KELValSQL::Monnaie(l.ComptaSolde).c_str());
}

// A security bought and partly sold before the exercise, bought and sold in it, with the ledger's movements of
// its account in each kind of journal (one after the revision date); a security without account.
TEST_P(RegistreVMP, Rapprochement) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  const int32_t a = Titre("ACTIONS");
  LigneDatee(a, 2023, 11, 10, "A", 1000, 10);
  LigneDatee(a, 2023, 12, 1, "C", 600, 5);
  LigneDatee(a, 2024, 2, 10, "A", 1200, 10);
  LigneDatee(a, 2024, 3, 10, "C", 750, 5);
  Ligne(Titre("SANSCPT", 0, 0, ""), 2, 1, "A", 10, 1);
  Mouvement("AN", 2024, 1, 1, "50300000", 500, 0);
  Mouvement("BQ", 2024, 2, 10, "50300000", 1200, 0);
  Mouvement("BQ", 2024, 3, 10, "50300000", 0, 750);
  Mouvement("OD", 2024, 9, 30, "50300000", 250, 0);
  Mouvement("BQ", 2024, 11, 5, "50300000", 99, 0);
  const TRapprochementVMP r = CalculerRapprochementVMP();
  ASSERT_EQ(r.Lignes.size(), 1u);
  // Opening 1 000 − 600 + 100; the exercise's purchase, disposal and its gain 5 × 50; the ledger up to the
  // revision date.
  EXPECT_EQ(Rapp(r.Lignes[0]), "50300000|ACTIONS|Compte 50300000|500|1200|750|250|350|500|1200|750|250|1200");
  EXPECT_EQ(r.SansCompte, std::vector<std::string>{"Titres SANSCPT"});
}

// The reconciliation print's accounts: subtotals, ledger figures and differences; an account whose differences
// cancel out (+100 on purchases, -100 on the balance) left out with "only the differences"; a security without
// movement left out with "without movement".
TEST_P(RegistreVMP, EditionRapprochement) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  const int32_t a = Titre("ACTIONS", 110);
  Ligne(a, 2, 10, "A", 1200, 10);
  Mouvement("BQ", 2024, 2, 10, "50300000", 1100, 0);
  Mouvement("OD", 2024, 2, 11, "50300000", 100, 0);
  const int32_t b = Titre("BONS", 0, 0, "50800000");
  Ligne(b, 2, 10, "A", 300, 3);
  Mouvement("BQ", 2024, 2, 10, "50800000", 300, 0);
  const int32_t vide = Titre("VIDE", 0, 0, "50800000");
  Ligne(vide, 2, 10, "A", 0, 1);
  const TRapprochementVMP r = CalculerRapprochementVMP();
  const TEditionRappVMP tout = EditionRapprochementVMP(r, false, false);
  ASSERT_EQ(tout.Comptes.size(), 2u);
  const TCompteRappEditionVMP& c = tout.Comptes[0];
  using T5 = std::array<Currency, 5>;
  EXPECT_EQ(c.SousTotal, (T5{Currency(), Mt(1200), Currency(), Currency(), Mt(1200)}));
  EXPECT_EQ(c.Compta, (T5{Currency(), Mt(1100), Currency(), Mt(100), Mt(1200)}));
  EXPECT_EQ(c.Ecart, (T5{Currency(), Mt(100), Currency(), Mt(-100), Currency()}));
  EXPECT_EQ(c.Lignes.at(0).Latente, Mt(1100 - 1200));
  EXPECT_EQ(tout.Comptes[1].Lignes.size(), 2u);
  EXPECT_EQ(tout.TotalVMP[1], Mt(1500));
  // Only the differences: both accounts' differences sum to 0.
  EXPECT_TRUE(EditionRapprochementVMP(r, true, false).Comptes.empty());
  const TEditionRappVMP mouvements = EditionRapprochementVMP(r, false, true);
  ASSERT_EQ(mouvements.Comptes.size(), 2u);
  EXPECT_EQ(mouvements.Comptes[1].Lignes.size(), 1u);
}

// 151 accounts (none in the chart) read 150 at a time give what one read gives.
TEST_P(RegistreVMP, RapprochementParLots) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  for (int i = 0; i < 151; ++i) {
    const std::string compte = Format("5080%04d", i);
    const int32_t code = Titre(Format("T%03d", i), 0, 0, compte.c_str());
    Ligne(code, 2, 1, "A", 10 + i, 1);
    Mouvement("BQ", 2024, 2, 1, compte, 10 + i, 0);
  }
  const TRapprochementVMP lots = CalculerRapprochementVMP(150);
  const TRapprochementVMP un = CalculerRapprochementVMP(1000);
  ASSERT_EQ(lots.Lignes.size(), 151u);
  ASSERT_EQ(un.Lignes.size(), 151u);
  for (size_t i = 0; i < 151; ++i) EXPECT_EQ(Rapp(lots.Lignes[i]), Rapp(un.Lignes[i])) << i;
  EXPECT_EQ(Rapp(lots.Lignes[150]), "50800150|T150||0|160|0|0|0|0|160|0|0|160");
}

// The year-end entry, its tax adjustments and what the transfer records.
class EcritureVMP : public RegistreVMP {
protected:
  void SetUp() override {
    RegistreVMP::SetUp();
    if (!Ouvert()) return;
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    FImposition = d.DOS_IMP;
    FRegime = d.DOS_REG_FISC;
    Regime('S', "RN");
    Sql("DELETE FROM IMPOT_SOCIETE");
    Compta("DELETE FROM EXTRA_COMPTABLE");
    for (const char* c : {"68660000", "78660000", "59000000", "59100000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  }
  void TearDown() override {
    if (Ouvert()) Regime(FImposition, FRegime);
    RegistreVMP::TearDown();
  }
  static void Regime(char Imposition, const std::string& RegimeFiscal) {
    DataModuleBDDCommun().EnregDossier().DOS_IMP = Imposition;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = RegimeFiscal;
  }
  // A selected security of 100 shares bought for 1 000, with its provision columns as the card left them.
  static int32_t TitreProvision(const std::string& Categ, double Cours, double ProvOuv, double DotRep, double PlusValueN1 = 0,
                                bool PasExtra = false) {
    const int32_t code = Titre(Categ, Cours, ProvOuv);
    Ligne(code, 2, 1, "A", 1000, 100);
    Sql(Format("UPDATE VMP SET VMP_DOT_REP = %s, VMP_PLUS_VALUE_N = 77, VMP_PLUS_VALUE_N_1 = %s, VMP_PAS_GEN_EXTRA_CPT = %s "
               "WHERE VMP_CODE = %d",
               KELValSQL::Double(DotRep).c_str(), KELValSQL::Double(PlusValueN1).c_str(), PasExtra ? "TRUE" : "FALSE", code));
    return code;
  }
  static std::vector<std::string> LignesVMP() {
    const int32_t ecr = ChercherEcritureParReference(ReferenceEcritureVMP, false);
    return ecr > 0 ? LignesEcriture(ecr) : std::vector<std::string>{};
  }
  static std::vector<std::string> Extras() {
    return LignesRequete("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_V0 <> 0 ORDER BY EC_CODE");
  }
  static std::vector<std::string> LignesIS() {
    return Lignes("SELECT IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS FROM IMPOT_SOCIETE ORDER BY IS_REF");
  }
  static void Generer(TGenererEcritureAssistant& Gen, const TEcritureVMP&) { Transferer(Gen); }
  char FImposition = ' ';
  std::string FRegime;
};

TEST_P(EcritureVMP, DotationEtRepriseSousIS) {
  if (!Ouvert()) GTEST_SKIP();
  // Allowance 200; a reversal of 100 on a nil opening provision; one excluded from the extras; one unselected.
  const int32_t dot = TitreProvision("A_DOT", 8, 0, 200);
  const int32_t rep = TitreProvision("B_REP", 9, 0, -100);
  TitreProvision("C_EXCLU", 8, 0, 50, 0, true);
  const int32_t nonSel = TitreProvision("D_NONSEL", 8, 0, 300);
  Sql(Format("UPDATE VMP SET VMP_SELECT = FALSE WHERE VMP_CODE = %d", nonSel));
  EXPECT_EQ(GenererEcritureVMP(Generer), "");
  EXPECT_EQ(LignesVMP(), (std::vector<std::string>{"30|68660000|200|0|Dotation de l'exercice - A_DOT",
                                                   "30|59000000|0|200|Dotation de l'exercice - A_DOT",
                                                   "30|68660000|50|0|Dotation de l'exercice - C_EXCLU",
                                                   "30|59000000|0|50|Dotation de l'exercice - C_EXCLU"}));
  EXPECT_EQ(Extras(), (std::vector<std::string>{"S9D|250", "S9E|100", "SXR|100", "SXS|200"}));
  EXPECT_EQ(LignesIS(), (std::vector<std::string>{"XR|2058-A|Réintégration VMP|100", "XS|2058-A|Déduction VMP|200"}));
  EXPECT_EQ(Lignes("SELECT VMP_CATEG, VMP_PLUS_VALUE_N FROM VMP ORDER BY VMP_CATEG"),
            (std::vector<std::string>{"A_DOT|0", "B_REP|77", "C_EXCLU|0", "D_NONSEL|77"}));

  // A second run after the reversal is gone: the entry and the rows replaced, the reintegration row gone, the
  // values that fell to 0 written over the earlier ones; a code never stored gets no row.
  Sql(Format("UPDATE VMP SET VMP_DOT_REP = 0, VMP_COURS = 10 WHERE VMP_CODE = %d", rep));
  Sql(Format("UPDATE VMP SET VMP_DOT_REP = 150 WHERE VMP_CODE = %d", dot));
  EXPECT_EQ(GenererEcritureVMP(Generer), "");
  EXPECT_EQ(LignesVMP().size(), 4u);
  EXPECT_EQ(LignesVMP().at(0), "30|68660000|150|0|Dotation de l'exercice - A_DOT");
  EXPECT_EQ(LignesIS(), (std::vector<std::string>{"XS|2058-A|Déduction VMP|150"}));
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"),
            (std::vector<std::string>{"S9D|200", "S9E|0", "SXR|0", "SXS|150"}));
}

// A reversal of 100 on an opening provision of 300 with the market value above the cost: the whole 300 is
// reversed, S9E still 100; the latent gain 200 over last year's 50 is reintegrated.
TEST_P(EcritureVMP, RepriseDeToutLOuverture) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t code = TitreProvision("A_REP", 12, 300, -100, 50);
  TGenererEcritureAssistant gen;
  const TEcritureVMP e = PreparerEcritureVMP(gen);
  EXPECT_EQ(e.Totaux.S9E, Mt(100));
  EXPECT_EQ(e.Totaux.SXR, Mt(150));
  ASSERT_EQ(e.PlusValues.size(), 1u);
  EXPECT_EQ(e.PlusValues[0], std::make_pair(code, Mt(200)));
  Transferer(gen);
  EXPECT_EQ(LignesVMP(), (std::vector<std::string>{"30|59000000|300|0|Reprise de l'exercice - A_REP",
                                                   "30|78660000|0|300|Reprise de l'exercice - A_REP"}));
  ASSERT_EQ(e.Justificatif.size(), 2u);
  EXPECT_EQ(e.Justificatif[0].Code, "SXR");
  EXPECT_EQ(e.Justificatif[0].Ecart, Mt(150));
  EXPECT_EQ(e.Justificatif[1].Code, "S9E");
}

// Outside corporate tax: the same lines, no extra-accounting value, no corporate-tax row; another regime puts the
// allowances in SRSDC2; without revision journal nothing is done.
TEST_P(EcritureVMP, HorsISEtAutreRegime) {
  if (!Ouvert()) GTEST_SKIP();
  TitreProvision("A_DOT", 8, 0, 200);
  Regime('R', "RN");
  EXPECT_EQ(GenererEcritureVMP(Generer), "");
  EXPECT_EQ(LignesVMP().size(), 2u);
  EXPECT_TRUE(Extras().empty());
  EXPECT_TRUE(LignesIS().empty());

  Regime('S', "RS");
  TGenererEcritureAssistant gen;
  const TEcritureVMP e = PreparerEcritureVMP(gen);
  EXPECT_EQ(e.Totaux.SRSDC2, Mt(200));
  EXPECT_EQ(e.Totaux.S9D, Currency());

  TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
  t.Edit();
  t.FieldByName("PAR_REV_JNL").SetAsString("");
  t.Post();
  DataModuleBDDCompta().MAJParametres();
  EXPECT_EQ(GenererEcritureVMP(Generer), "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
}

TEST_P(RegistreVMP, MouvementDUneEcriture) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  const int32_t b1 = Titre("OBLIG1", 0, 0, "50800000");
  Titre("OBLIG2", 0, 0, "50800000");
  const int32_t achat = Mouvement("OD", 2024, 3, 5, "50300000", 400, 0);
  std::vector<std::pair<int32_t, std::string>> titres;
  // One security on the account: recorded at once, a purchase of the debit, linked to its entry.
  const int32_t l = GestionVMPSaisieComptable("50300000", {"Achat titres", "P1", EncodeDate(2024, 3, 5), Mt(400), Currency(), achat},
                                              titres);
  ASSERT_GT(l, 0);
  EXPECT_EQ(Lignes(Format("SELECT VMP_CODE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE, LGN_VMP_PIECE, ECR_CODE, LE_CODE "
                          "FROM LIGNE_VMP WHERE LGN_VMP_CODE = %d",
                          l)),
            std::vector<std::string>{Format("%d|A|400|0|E|P1|%d|%d", a, achat, achat)});
  // Two securities: nothing recorded, both offered; a movement without debit is a disposal of the credit.
  EXPECT_EQ(GestionVMPSaisieComptable("50800000", {"Vente", "P2", EncodeDate(2024, 4, 1), Currency(), Mt(90), 0}, titres), 0);
  EXPECT_EQ(titres.size(), 2u);
  const int32_t v = AjouterLigneEcriture(b1, {"Vente", "P2", EncodeDate(2024, 4, 1), Currency(), Mt(90), 0});
  EXPECT_EQ(Lignes(Format("SELECT LGN_VMP_MODE, LGN_VMP_MONTANT, ECR_CODE FROM LIGNE_VMP WHERE LGN_VMP_CODE = %d", v)),
            std::vector<std::string>{"C|90|0"});
  EXPECT_EQ(GestionVMPSaisieComptable("51200000", {"Autre", "", EncodeDate(2024, 4, 1), Mt(1), Currency(), 0}, titres), 0);
  EXPECT_TRUE(titres.empty());
}

// The treasury movements of the account taken twice (a typed quantity reset, no line doubled), the archived
// exercises on request; a line of another kind of journal, or of another account, left out.
TEST_P(RegistreVMP, RecuperationDesMouvements) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  const int32_t a = Titre("ACTIONS");
  Mouvement("BQ", 2024, 2, 10, "50300000", 1200, 0);
  Mouvement("BQ", 2024, 3, 10, "50300000", 0, 750);
  Mouvement("OD", 2024, 3, 11, "50300000", 50, 0);
  Mouvement("BQ", 2024, 3, 12, "50300001", 60, 0);
  Compta("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (900, \"BQ\", 2023, 6)");
  Compta("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, HLE_LIB, HLE_PIECE, HLE_DEB_PIV, "
         "HLE_CRE_PIV) VALUES (901, 900, 1, 15, \"50300000\", \"Ancien achat\", \"H1\", 500, 0)");
  EXPECT_EQ(RecupererMouvementsVMP(a, "50300000", TPeriodeMouvementsVMP::N), 2);
  EXPECT_EQ(LignesTitre(a), (std::vector<std::string>{"2|A|1200|0", "3|C|750|0"}));
  Sql(Format("UPDATE LIGNE_VMP SET LGN_VMP_QTE = 10 WHERE VMP_CODE = %d", a));
  EXPECT_EQ(RecupererMouvementsVMP(a, "50300000", TPeriodeMouvementsVMP::NEtNMoinsX), 3);
  EXPECT_EQ(LignesTitre(a), (std::vector<std::string>{"2|A|1200|0", "3|C|750|0", "6|A|500|0"}));
  EXPECT_EQ(Lignes(Format("SELECT LE_CODE, ECR_CODE FROM LIGNE_VMP WHERE VMP_CODE = %d AND LGN_VMP_PIECE = \"H1\"", a)),
            std::vector<std::string>{"901|0"});

  // A line on a day the month lacks (31/04) is dated as the ledger reads it, the next day; the others still come.
  const int32_t b = Titre("OBLIG", 0, 0, "50800000");
  const int32_t avril = Mouvement("BQ", 2024, 4, 31, "50800000", 80, 0);
  Mouvement("BQ", 2024, 5, 2, "50800000", 0, 30);
  EXPECT_EQ(RecupererMouvementsVMP(b, "50800000", TPeriodeMouvementsVMP::N), 2);
  EXPECT_EQ(Lignes(Format("SELECT LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LE_CODE FROM LIGNE_VMP WHERE VMP_CODE = %d ORDER BY "
                          "LGN_VMP_CODE",
                          b)),
            (std::vector<std::string>{Format("%s|A|80|%d", DateToStr(EncodeDate(2024, 5, 1)).c_str(), avril),
                                      Format("%s|C|30|%d", DateToStr(EncodeDate(2024, 5, 2)).c_str(), avril + 1)}));
}

// The card's consistency with the ledger: an entry deleted removes the exercise's line, not the earlier one; a
// disposal whose result entry is gone loses its link; a line linked to its entry gets its entry line.
TEST_P(RegistreVMP, SynchronisationAvecLaComptabilite) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t a = Titre("ACTIONS");
  const int32_t gardee = Mouvement("OD", 2024, 2, 10, "50300000", 100, 0);
  const int32_t supprimee = Mouvement("OD", 2024, 3, 10, "50300000", 200, 0);
  const int32_t ligneN = AjouterLigneEcriture(a, {"N", "", EncodeDate(2024, 3, 10), Mt(200), Currency(), supprimee});
  const int32_t ligneAnc = LigneDatee(a, 2023, 6, 1, "A", 300, 3);
  Sql(Format("UPDATE LIGNE_VMP SET ECR_CODE = 999999 WHERE LGN_VMP_CODE = %d", ligneAnc));
  const int32_t cession = Ligne(a, 4, 1, "C", 50, 1);
  Sql(Format("UPDATE LIGNE_VMP SET LGN_VMP_ECR_CODE_PMV = 999998 WHERE LGN_VMP_CODE = %d", cession));
  // Linked to its entry only: the entry's line on the account with that piece, day and amount.
  const int32_t sansLigne = Ligne(a, 2, 10, "A", 100, 1);
  Sql(Format("UPDATE LIGNE_VMP SET ECR_CODE = %d, LE_CODE = 0, LGN_VMP_PIECE = \"\" WHERE LGN_VMP_CODE = %d", gardee, sansLigne));
  Compta(Format("UPDATE LIGNE_ECRITURE SET LE_PIECE = \"\" WHERE LE_CODE = %d", gardee));
  Compta(Format("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", supprimee));
  Compta(Format("DELETE FROM ECRITURE WHERE ECR_CODE = %d", supprimee));
  SynchroniserAvecComptabilite(a);
  const std::vector<std::string> codes = Lignes(Format("SELECT LGN_VMP_CODE FROM LIGNE_VMP WHERE VMP_CODE = %d ORDER BY LGN_VMP_CODE", a));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), std::to_string(ligneN)), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), std::to_string(ligneAnc)), 1);
  EXPECT_EQ(EcrCodePMV(cession), 0);
  EXPECT_EQ(Lignes(Format("SELECT LE_CODE FROM LIGNE_VMP WHERE LGN_VMP_CODE = %d", sansLigne)),
            std::vector<std::string>{std::to_string(gardee)});
  // A disposal booked by a disposal-result entry gets linked to it.
  const int32_t ecrCession = Mouvement("OD", 2024, 4, 1, "50300000", 10, 0);
  Compta(Format("UPDATE ECRITURE SET ECR_REF = \"ORI_RVMP_Cession\" WHERE ECR_CODE = %d", ecrCession));
  Sql(Format("UPDATE LIGNE_VMP SET ECR_CODE = %d WHERE LGN_VMP_CODE = %d", ecrCession, cession));
  SynchroniserAvecComptabilite(a);
  EXPECT_EQ(EcrCodePMV(cession), ecrCession);
}

// The settings written to the row of the dossier's chart, the other row left; a missing row made.
TEST_P(RegistreVMP, ParametresDuPlan) {
  if (!Ouvert()) GTEST_SKIP();
  const auto lignes = [] {
    return Lignes("SELECT VP_UTIL_NPC, VP_PROVISION, VP_PRODUIT, VP_CHARGE FROM VMP_PARAM ORDER BY VP_UTIL_NPC");
  };
  const bool npc = DossierSousNPC();
  EcrireParamVMP({"591", "6866", "7866", "7671", "6671"});
  EXPECT_EQ(lignes(), npc ? (std::vector<std::string>{"False|590|767|667", "True|591|7671|6671"})
                          : (std::vector<std::string>{"False|591|7671|6671", "True|590|7673|6673"}));
  EXPECT_EQ(LireParamVMP().Produit, "7671");
  Sql(npc ? "DELETE FROM VMP_PARAM WHERE VP_UTIL_NPC = \"True\"" : "DELETE FROM VMP_PARAM WHERE VP_UTIL_NPC = \"False\"");
  EXPECT_EQ(LireParamVMP().Produit, "");
  EcrireParamVMP({"592", "6866", "7866", "7672", "6672"});
  EXPECT_EQ(LireParamVMP().Provision, "592");
  EXPECT_EQ(lignes().size(), 2u);
}

KEL_INSTANCIER_MAGASINS(RegistreVMP);
KEL_INSTANCIER_MAGASINS(EcritureVMP);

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

TEST(JustificatifVMP, LignesLibellesEtTotaux) {
  TLigneJustifVMP avecLatentes{"A", "Actions", "50300000", "SXR", Mt(-100), Mt(150), Mt(200), Mt(50), Mt(150), Mt(100), Mt(300)};
  TLigneJustifVMP sansLatentes{"B", "Bons", "50800000", "S9D", Mt(200), Mt(200), Currency(), Currency(), Currency(), Mt(200), Mt(40)};
  const TLigneJustificatifVMP l1 = LigneJustificatifVMP(avecLatentes);
  EXPECT_EQ(std::make_tuple(l1.Dif, l1.PlusValueN, l1.PlusValueN1), std::make_tuple(Mt(150), Mt(200), Mt(50)));
  const TLigneJustificatifVMP l2 = LigneJustificatifVMP(sansLatentes);
  EXPECT_EQ(std::make_tuple(l2.Dif, l2.PlusValueN, l2.PlusValueN1), std::make_tuple(Mt(200), Mt(-200), Mt(-40)));
  TLigneJustifVMP srsdc2 = sansLatentes;
  srsdc2.Code = "SRSDC2";
  srsdc2.Montant = Mt(70);
  const std::vector<TLigneJustificatifVMP> lignes{l1, l2, LigneJustificatifVMP(srsdc2)};
  using TTotaux = std::vector<std::pair<std::string, Currency>>;
  EXPECT_EQ(TotalisationJustificatifVMP(lignes, true),
            (TTotaux{{"SXS", Currency()}, {"SXR", Mt(150)}, {"S9E", Currency()}, {"S9D", Mt(200)}}));
  EXPECT_EQ(TotalisationJustificatifVMP(lignes, false),
            (TTotaux{{"SXS", Currency()}, {"SXR", Mt(150)}, {"S9E", Currency()}, {"SRSDC2", Mt(70)}}));
  EXPECT_EQ(LibelleExtraComptableVMP("S9E", true), "Déduction ligne WU");
  EXPECT_EQ(LibelleExtraComptableVMP("S9E", false), "Déduction ligne 350");
  EXPECT_EQ(LibelleExtraComptableVMP("SRSDC2", true), "Réintégration ligne ");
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
