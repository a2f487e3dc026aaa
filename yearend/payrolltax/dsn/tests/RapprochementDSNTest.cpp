// The DSN / accounts reconciliation: its periods for the usual exercises, the roots of its setting, and on each
// store the balance total, the beginning and end remunerations, the gaps, the lines written back and the
// extra-accounting values with the control row of the automatic generation.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/payrolltax/dsn/RapprochementDSN.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }
std::string Jour(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%02d/%02d/%d", j, m, a);
}

TEST(PeriodesDSN, ExercicesUsuels) {
  struct TCas {
    TDateTime Debut, Fin;
    bool Decalage;
    const char* Attendu;  // DatePerDeb-DatePerFin DatePerDeb1-DatePerFin1 DateMilFin, début?, fin?
  };
  const TCas cas[] = {
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false, "01/01/2024-31/12/2023 01/01/2025-31/12/2024 31/12/2024 00"},
      {EncodeDate(2024, 7, 1), EncodeDate(2025, 6, 30), false, "01/01/2024-30/06/2024 01/01/2025-30/06/2025 31/12/2024 11"},
      {EncodeDate(2024, 7, 1), EncodeDate(2025, 6, 30), true, "01/12/2023-30/06/2024 01/12/2024-30/06/2025 30/11/2024 11"},
      // Six months within the calendar year: no end part.
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30), false, "01/01/2024-31/12/2023 01/01/2025-31/12/2024 31/12/2024 00"},
      // A calendar year paid in arrears: December before as the beginning, December as the end.
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), true, "01/12/2023-31/12/2023 01/12/2024-31/12/2024 30/11/2024 11"},
      // Eighteen months: the end part up to the exercise end.
      {EncodeDate(2024, 1, 1), EncodeDate(2025, 6, 30), false, "01/01/2024-31/12/2023 01/01/2025-30/06/2025 31/12/2024 01"},
  };
  for (const TCas& c : cas) {
    const TPeriodesDSN p = CalculerPeriodesDSN(c.Debut, c.Fin, c.Decalage);
    EXPECT_EQ(Jour(p.DatePerDeb) + "-" + Jour(p.DatePerFin) + " " + Jour(p.DatePerDeb1) + "-" + Jour(p.DatePerFin1) + " " +
                  Jour(p.DateMilFin) + " " + (p.PartieDebut() ? "1" : "0") + (p.PartieFin() ? "1" : "0"),
              c.Attendu)
        << Jour(c.Debut) << " " << c.Decalage;
  }
}

TEST(RacinesDSN, LignesDuParametrage) {
  const std::tuple<std::string, std::vector<std::string>> cas[] = {
      {"", {}},
      {"  \r\n \n", {}},
      {"641", {"641"}},
      {" 641 \r\n\r\n  645\n6414\r\n", {"641", "645", "6414"}},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(RacinesDSN(texte), attendu) << texte;
}

class RapprochementDSN : public TDossierOuvertMagasinTest {
protected:
  RapprochementDSN() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"RAP_DADS", "RAP_DADS_PARAM", "RAP_DADS_FIN_EXERCICE", "RAP_DADS_JUSTIF"}) Rev(std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM RAP_DADS_PARAM");
    for (const auto& [c, deb, cre] : {std::tuple{"64110000", 10000.0, 0.0}, {"64510000", 4000.0, 500.0}, {"42100000", 0.0, 9000.0},
                                     {"64120000", 100.0, 100.0}}) {
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte %s', FALSE)", c, c));
      Compta(Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', %s, %s)", c, KELValSQL::Double(deb).c_str(),
                    KELValSQL::Double(cre).c_str()));
    }
  }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Exercice(TDateTime Debut, TDateTime Fin) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = Debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
  }
  static void DateRevision(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  // One line of an entry of the exercise (Histo: of the archives).
  static void Ligne(bool Histo, int A, int M, int J, const char* Compte, double Deb, double Cre) {
    static int32_t code = 100;
    ++code;
    const std::string d = KELValSQL::Double(Deb), c = KELValSQL::Double(Cre);
    if (Histo) {
      Compta(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (%d, 'OD', %d, %d)", code, A, M));
      Compta(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV) "
                    "VALUES (%d, %d, 1, %d, '%s', 'Paie', %s, %s)",
                    code, code, J, Compte, d.c_str(), c.c_str()));
    } else {
      Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, 'OD', %d, %d, '')", code, A, M));
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                    "(%d, %d, 1, %d, '%s', 'Paie %02d/%d', %s, %s)",
                    code, code, J, Compte, M, A, d.c_str(), c.c_str()));
    }
  }
};

// An exercise from July to June: the balance of the roots (an empty line of the setting is no root), the archived
// salaries of January to June before it, the lines of January to June after the calendar year, the gaps; a stored
// beginning amount is kept; payroll in arrears moves the three periods.
TEST_P(RapprochementDSN, ExerciceDeJuilletAJuin) {
  if (!Ouvert()) GTEST_SKIP();
  Exercice(EncodeDate(2024, 7, 1), EncodeDate(2025, 6, 30));
  EcrireRacinesComptesDSN("641\r\n\r\n645");
  Ligne(true, 2024, 3, 15, "64110000", 2000, 0);
  Ligne(true, 2023, 12, 15, "64110000", 999, 0);
  Ligne(true, 2024, 4, 20, "42100000", 0, 777);
  Ligne(false, 2025, 1, 31, "64110000", 1500, 0);
  Ligne(false, 2024, 12, 31, "64110000", 700, 0);
  Ligne(false, 2025, 2, 28, "64510000", 300, 0);
  Ligne(false, 2025, 3, 31, "42100000", 0, 1800);

  TRapprochementDSN r;
  r.ActualiserRapprochement();
  std::vector<std::string> detail;
  for (const TCompteDSN& c : r.DetailTotExe()) detail.push_back(c.Compte + "|" + c.Libelle + "|" + KELValSQL::Monnaie(c.Solde));
  EXPECT_EQ(detail, (std::vector<std::string>{"64110000|Compte 64110000|10000", "64510000|Compte 64510000|3500"}));
  EXPECT_EQ(r.TotalExe(), Mt(13500));
  EXPECT_EQ(r.RemunerationDebut(), Mt(2000));
  EXPECT_EQ(LignesRequete("SELECT RDADS_CODE, RDADS_DEB_EX, DAA_ID FROM RAP_DADS", "DB_D_REVISION"), std::vector<std::string>{"1|2000|-1"});
  EXPECT_EQ(r.RemunerationFin(), Mt(1800));
  EXPECT_EQ(LignesRequete("SELECT RDADS_FE_COMPTE, RDADS_FE_LIB, RDADS_FE_MT FROM RAP_DADS_FIN_EXERCICE ORDER BY RDADS_FE_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"64110000|Paie 01/2025|1500", "64510000|Paie 02/2025|300"}));
  EXPECT_EQ(Jour(LireFinExerciceDSN().at(0).Date), "31/01/2025");
  EXPECT_EQ(r.SoldeAnneeCivile(), Mt(13700));
  EcrireJustifDSN({{"Prime versée l'an prochain", Mt(500)}, {"Arrondis", Mt(150.254)}});
  r.EcrireTotalDSN(Mt(13000));
  EXPECT_EQ(r.Ecart(), Mt(700));
  EXPECT_EQ(r.Justification(), Mt(650.25));
  EXPECT_EQ(r.EcartNonJustifie(), Mt(49.75));
  EXPECT_EQ(LireJustifDSN().at(0).Libelle, "Prime versée l'an prochain");

  // A stored beginning amount is never computed again; the stored end lines stay until the next extraction.
  r.EcrireRemunerationDebut(Mt(1234));
  Ligne(true, 2024, 5, 2, "64110000", 50, 0);
  r.ActualiserRapprochement();
  EXPECT_EQ(r.RemunerationDebut(), Mt(1234));
  EXPECT_EQ(r.SoldeAnneeCivile(), Mt(1234 + 13500 - 1800));

  // Payroll in arrears: December 2023 to June 2024 before, December 2024 to June 2025 after.
  EcrireDecalagePaieDSN(true);
  EXPECT_TRUE(LireDecalagePaieDSN());
  r.EcrireRemunerationDebut(Currency());
  r.ActualiserRapprochement();
  EXPECT_EQ(Jour(r.Periodes().DateMilFin), "30/11/2024");
  EXPECT_EQ(r.RemunerationDebut(), Mt(2000 + 999 + 50));
  EXPECT_EQ(r.RemunerationFin(), Mt(1800));
  r.ExtraireEcriture();
  r.CalculerEcarts();
  EXPECT_EQ(r.RemunerationFin(), Mt(700 + 1500 + 300));
}

// A calendar-year exercise: nothing is computed before or extracted after; the calendar-year balance is the
// balance total and the stored beginning amount. Without root every account counts.
TEST_P(RapprochementDSN, ExerciceCivilEtSansRacine) {
  if (!Ouvert()) GTEST_SKIP();
  Exercice(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  Ligne(true, 2023, 6, 15, "64110000", 2000, 0);
  Ligne(false, 2024, 12, 31, "64110000", 700, 0);
  Rev("INSERT INTO RAP_DADS (RDADS_DEB_EX) VALUES (100)");
  TRapprochementDSN r;
  r.ActualiserRapprochement();
  EXPECT_FALSE(r.Periodes().PartieDebut() || r.Periodes().PartieFin());
  EXPECT_EQ(r.TotalExe(), Mt(10000 + 3500 - 9000));
  EXPECT_EQ(r.RemunerationDebut(), Mt(100));
  EXPECT_EQ(r.RemunerationFin(), Currency());
  EXPECT_EQ(r.SoldeAnneeCivile(), Mt(4600));
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM RAP_DADS_FIN_EXERCICE"), 0);
  // The row the payroll link appended gets its code, once.
  EXPECT_EQ(LignesRequete("SELECT RDADS_CODE FROM RAP_DADS", "DB_D_REVISION"), std::vector<std::string>{"1"});
  // Without root the extraction keeps every account of the end part, as the sums do.
  Exercice(EncodeDate(2024, 7, 1), EncodeDate(2025, 6, 30));
  Ligne(false, 2025, 1, 31, "42100000", 0, 40);
  r.CalculerPeriodes();
  r.ExtraireEcriture();
  EXPECT_EQ(LignesRequete("SELECT RDADS_FE_COMPTE, RDADS_FE_MT FROM RAP_DADS_FIN_EXERCICE", "DB_D_REVISION"),
            std::vector<std::string>{"42100000|-40"});
}

// "Total DSN" handed to the forms: "S0B", "S31TI1" and "S65TJ1" (only "S0B" under "RN") in the revision month,
// month 0 in the exercise end's month; a second run rewrites the same rows; the control row of the assistant is
// marked by the automatic generation only.
TEST_P(RapprochementDSN, ExtraComptables) {
  if (!Ouvert()) GTEST_SKIP();
  Exercice(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  Rev("DELETE FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 33");
  Rev("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_COLLAB_GEN) VALUES (33, TRUE, '')");
  Rev("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_COLLAB_GEN) VALUES (33, FALSE, '')");
  const auto valeurs = [] {
    return LignesRequete("SELECT EC_CODE, EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('S0B', 'S31TI1', 'S65TJ1') ORDER BY EC_CODE, EC_MOIS");
  };
  TRapprochementDSN r;
  r.EcrireTotalDSN(Mt(5432));
  DateRevision(EncodeDate(2024, 12, 31));
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
  r.EcrireExtraComptables(false, true);
  EXPECT_EQ(valeurs(), std::vector<std::string>{"S0B|0|5432"});
  DateRevision(EncodeDate(2024, 9, 30));
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  for (int fois = 0; fois < 2; ++fois) r.EcrireExtraComptables(false, true);
  EXPECT_EQ(valeurs(), (std::vector<std::string>{"S0B|0|5432", "S0B|9|5432", "S31TI1|9|5432", "S65TJ1|9|5432"}));
  EXPECT_EQ(LignesRequete("SELECT COG_COLLAB_GEN FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 33 AND COG_DATE_GEN IS NOT NULL", "DB_D_REVISION"),
            std::vector<std::string>{});
  r.EcrireExtraComptables(true, false);
  EXPECT_EQ(LignesRequete("SELECT COG_PERIODE_N FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 33 AND COG_DATE_GEN IS NOT NULL", "DB_D_REVISION").size(),
            1u);
  EXPECT_EQ(LignesRequete("SELECT COG_COLLAB_GEN FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 33 AND COG_DATE_GEN IS NOT NULL", "DB_D_REVISION"),
            std::vector<std::string>{CodeCollaborateur()});
}

// The end-of-exercise lines that cannot be posted, and the lines written back whole.
TEST_P(RapprochementDSN, LignesFinExercice) {
  if (!Ouvert()) GTEST_SKIP();
  const TDateTime deb = EncodeDate(2025, 1, 1), fin = EncodeDate(2025, 6, 30);
  const std::tuple<TLigneFinExerciceDSN, std::string> cas[] = {
      {{" ", EncodeDate(2025, 2, 1), "", Mt(1)}, "Numéro de compte non renseigné !"},
      {{"641", EncodeDate(2024, 12, 31), "", Mt(1)}, "Date inférieure à la période !"},
      {{"641", EncodeDate(2025, 7, 1), "", Mt(1)}, "Date supérieure à la période !"},
      {{"641", deb, "", Mt(1)}, ""},
      {{"641", fin, "", Mt(1)}, ""},
  };
  for (const auto& [ligne, message] : cas) EXPECT_EQ(ControlerLigneFinExerciceDSN(ligne, deb, fin), message) << Jour(ligne.Date);
  EcrireFinExerciceDSN({{"64110000", deb, "Prime \"été\"", Mt(10.555)}, {"64510000", fin, "", Mt(-2)}});
  EcrireFinExerciceDSN({{"64510000", fin, "Seule", Mt(-2)}});
  EXPECT_EQ(LignesRequete("SELECT RDADS_FE_CODE, RDADS_FE_COMPTE, RDADS_FE_LIB, RDADS_FE_MT FROM RAP_DADS_FIN_EXERCICE", "DB_D_REVISION"),
            std::vector<std::string>{"1|64510000|Seule|-2"});
  EcrireFinExerciceDSN({{"64110000", deb, "Prime \"été\"", Mt(10.555)}});
  EXPECT_EQ(LireFinExerciceDSN().at(0).Libelle, "Prime \"été\"");
  EXPECT_EQ(LireFinExerciceDSN().at(0).Montant, Mt(10.56));
}

KEL_INSTANCIER_MAGASINS(RapprochementDSN);

}  // namespace
}  // namespace kel
