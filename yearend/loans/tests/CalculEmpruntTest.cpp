// The schedule builder on a real dossier (exercise 2024, revision on 31/12/2024): the three modes, the early
// repayments by option, a quarterly loan, the suspensions, a prorated first payment, the save (keys after the
// highest one, a second build replacing the first) read back, and a change of one value carried down the lines.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

class CalculEmprunt : public TDossierOuvertMagasinTest {
protected:
  CalculEmprunt() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.Post();
  }
  ~CalculEmprunt() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static const KELValSQL& L() { return KELValSQLJet::Instance(); }
  // 12 000 drawn on 1/1/2024 at 6 % a year, paid monthly on the 1st from 1/2/2024 in constant payments.
  static std::unique_ptr<TEmprunt> Emprunt(const std::string& Numero, int32_t Duree = 12) {
    auto e = std::make_unique<TEmprunt>();
    e->Emp_Numero = Numero;
    e->Emp_Mt_Nominal = e->Emp_Mt_Debloc_Initial = C(12000);
    e->Emp_Date_Debloc = D(1, 1, 2024);
    e->Emp_Date_Prem_Vers = D(1, 2, 2024);
    e->Emp_Jour_Ech = 1;
    e->Emp_Duree = Duree;
    e->Emp_Tx_Int = C(6);
    return e;
  }
  static void Remboursement(const std::string& Numero, int32_t Code, TDateTime Date, double Montant, int Option) {
    Rev(Format("INSERT INTO REMBOURSEMENT (REM_CODE, EMP_NUMERO, REM_DATE, REM_MT, REM_OPTION) VALUES (%d, %s, %s, %s, %d)",
               Code, L().Texte(Numero), L().LaDate(Date), KELValSQL::Monnaie(C(Montant)), Option));
  }
  static void Suspension(const std::string& Numero, int32_t Code, int Annee, int Mois, int Nb, int Option) {
    Rev(Format("INSERT INTO SUSPENSION (SUS_CODE, EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, "
               "SUS_COMMISSION, SUS_OPTION) VALUES (%d, %s, %d, \"%02d\", %d, FALSE, FALSE, %d)",
               Code, L().Texte(Numero), Annee, Mois, Nb, Option));
  }
  static Currency SommeCapital(const TListeAmort& A) {
    Currency s;
    for (int32_t i = 0; i < A.Count(); ++i) s += A[i].Am_Mt_Capital_Remb;
    return s;
  }
  // The line of that date and type.
  static TLigneAmort Ligne(const TListeAmort& A, TDateTime Date, TTypeEnregAmortissement Type = teaAmortissement) {
    for (int32_t i = 0; i < A.Count(); ++i)
      if (A[i].Am_Date == Date && A[i].Am_Type == Type) return A[i];
    ADD_FAILURE() << "pas de ligne au " << Date;
    return TLigneAmort{};
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(CalculEmprunt, VersementsConstantsEnregistresPuisRelus) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE) VALUES (41, \"AUTRE\", 0, 0)");
  for (bool echoir : {false, true}) {
    SCOPED_TRACE(echoir ? "à échoir" : "échu");
    auto e = Emprunt("E1");
    e->Emp_Echoir = echoir;
    e->Tableau().Calculer(true);
    const TListeAmort& a = e->Tableau().Liste();
    ASSERT_EQ(a.Count(), 13);
    const Currency echeance = e->CalculerRemboursementEcheance();
    for (int32_t i = 0; i < a.Count(); ++i) {
      EXPECT_EQ(a[i].Am_Numero, i);
      if (i > 0 && i < 12) EXPECT_EQ(a[i].Am_Mt_Echeance, KELFormater::ArrondiMonnetaire(echeance)) << i;
    }
    EXPECT_EQ(a[0].ResteDu, C(12000));
    EXPECT_EQ(a[12].ResteDu, Currency());
    EXPECT_EQ(a[12].Am_Date, D(1, 1, 2025));
    EXPECT_EQ(SommeCapital(a), C(12000));
    // The first interest: on the whole balance in arrears, on the balance less the first capital in advance.
    EXPECT_EQ(a[1].Am_Mt_Int, echoir ? C(55.14) : C(60));

    // Stored without the derived columns, keys after the highest one; read back the same.
    EXPECT_EQ(a[0].Am_Code, 42);
    EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT AM_CODE FROM AMORTISSEMENT WHERE EMP_NUMERO = \"E1\""), 13);
    TEmprunt relu;
    relu.SetNumeroEmprunt("E1");
    relu.Emp_Numero = "E1";
    relu.Emp_Mt_Debloc_Initial = C(12000);
    relu.Tableau().ChargerTout();
    const TListeAmort& b = relu.Tableau().Liste();
    ASSERT_EQ(b.Count(), 13);
    for (int32_t i = 0; i < 13; ++i) {
      EXPECT_EQ(b[i].Am_Mt_Capital_Remb, a[i].Am_Mt_Capital_Remb) << i;
      EXPECT_EQ(b[i].ResteDu, a[i].ResteDu) << i;
      EXPECT_EQ(b[i].Am_Date, a[i].Am_Date) << i;
      EXPECT_EQ(b[i].Millesime, a[i].Millesime) << i;
    }
    // The next build replaces the rows (the other loan's row kept).
    EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT AM_CODE FROM AMORTISSEMENT"), 14);
    Rev("DELETE FROM AMORTISSEMENT WHERE EMP_NUMERO = \"E1\"");
  }
}

// A wait window that runs its work at once and keeps what it was shown, by the name of its component.
struct TAttenteVue {
  std::string Texte;
  int ValeurMax = -1, DernierePosition = -1, Ouvertures = 0;
};
class TFormAttenteVue : public IFormAttente {
public:
  TFormAttenteVue(TAttente& Proprietaire, std::map<std::string, TAttenteVue>& Vues)
      : FProprietaire(Proprietaire), FVue(Vues[Proprietaire.Name()]) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string& Texte) override { FVue.Texte = Texte; }
  void AppliquerPosition(int Position) override { FVue.DernierePosition = Position; }
  void AppliquerValeurMax(int ValeurMax) override { FVue.ValeurMax = ValeurMax; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    ++FVue.Ouvertures;
    FErreur = FProprietaire.LancerTraitement(&FProprietaire);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  TAttenteVue& FVue;
  bool FErreur = false;
};

TEST_P(CalculEmprunt, CalculEtEnregistrementSousLeursFenetresDAttente) {
  ASSERT_TRUE(Ouvert());
  std::map<std::string, TAttenteVue> vues;
  TAttente::DefinirFabrique([&vues](TAttente& p) { return std::make_unique<TFormAttenteVue>(p, vues); });
  struct TRetirer {
    ~TRetirer() { TAttente::DefinirFabrique(nullptr); }
  } retirer;
  auto e = Emprunt("E1");
  e->Tableau().Calculer(true);
  EXPECT_EQ(vues["AttenteCalculer"].Texte, "Calcul de l'emprunt en cours...");
  EXPECT_EQ(vues["AttenteCalculer"].ValeurMax, 12);
  EXPECT_EQ(vues["AttenteCalculer"].DernierePosition, 12);
  EXPECT_EQ(vues["AttenteEnregistrer"].Texte, "Enregistrement en cours...");
  EXPECT_EQ(vues["AttenteEnregistrer"].ValeurMax, 12);
  EXPECT_EQ(vues["AttenteEnregistrer"].DernierePosition, 12);
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT AM_CODE FROM AMORTISSEMENT"), 13);
  // A change from line 9 saves the last four lines.
  e->Tableau().ModifierValeurChamp(9, tcaAm_Tx_Int, 5, true);
  EXPECT_EQ(vues["AttenteEnregistrer"].ValeurMax, 3);
  EXPECT_EQ(vues["AttenteEnregistrer"].DernierePosition, 3);

  // A save that fails is said once and stops the caller.
  Rev("DROP TABLE AMORTISSEMENT");
  Dialogue->Messages.clear();
  EXPECT_THROW(e->Tableau().Calculer(true), EAbort);
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(vues["AttenteCalculer"].Ouvertures, 2);
}

TEST_P(CalculEmprunt, RemboursementAnticipeSelonLOption) {
  ASSERT_TRUE(Ouvert());
  auto reference = Emprunt("REF");
  reference->Tableau().Calculer(false);
  const TListeAmort& r = reference->Tableau().Liste();
  const TDateTime date = D(1, 5, 2024);
  const Currency soldeApres = Ligne(r, date).ResteDu - C(3000);

  auto echeance = Emprunt("ECH");
  Remboursement("ECH", 1, date, 3000, torEcheance);
  echeance->Tableau().Calculer(false);
  const TListeAmort& a = echeance->Tableau().Liste();
  EXPECT_EQ(Ligne(a, date, teaRemboursement).ResteDu, soldeApres);
  // "Conserver l'échéance": the same payment, the loan ends early.
  EXPECT_EQ(Ligne(a, D(1, 6, 2024)).Am_Mt_Echeance, Ligne(r, D(1, 6, 2024)).Am_Mt_Echeance);
  EXPECT_LT(a[a.Count() - 1].Am_Date, D(1, 1, 2025));
  EXPECT_EQ(a[a.Count() - 1].ResteDu, Currency());

  // "Conserver la durée": the balance over the periods left, counted from the estimated last payment
  // (1/12/2024): 7.
  auto duree = Emprunt("DUR");
  Remboursement("DUR", 2, date, 3000, torDuree);
  duree->Tableau().Calculer(false);
  const TListeAmort& b = duree->Tableau().Liste();
  EXPECT_EQ(Ligne(b, D(1, 6, 2024)).Am_Mt_Echeance, duree->CalculerRemboursementEcheance(soldeApres, 0.06, 7, 12));
  EXPECT_EQ(b[b.Count() - 1].ResteDu, Currency());

  // "Conserver l'amortissement": the capital of the initial plan, less interest.
  auto amort = Emprunt("AMO");
  Remboursement("AMO", 3, date, 3000, torAmortissement);
  amort->Tableau().Calculer(false);
  const TListeAmort& c = amort->Tableau().Liste();
  EXPECT_NEAR(Ligne(c, D(1, 6, 2024)).Am_Mt_Capital_Remb.EnDouble(), Ligne(r, D(1, 6, 2024)).Am_Mt_Capital_Remb.EnDouble(), 0.011);
  EXPECT_LT(Ligne(c, D(1, 6, 2024)).Am_Mt_Int, Ligne(r, D(1, 6, 2024)).Am_Mt_Int);
  EXPECT_EQ(c[c.Count() - 1].ResteDu, Currency());

  // A repayment between two payments is deducted at the next one.
  auto entre = Emprunt("ENT");
  Remboursement("ENT", 4, D(15, 5, 2024), 3000, torEcheance);
  entre->Tableau().Calculer(false);
  const TListeAmort& d = entre->Tableau().Liste();
  EXPECT_EQ(Ligne(d, D(15, 5, 2024), teaRemboursement).ResteDu, soldeApres);
  EXPECT_EQ(Ligne(d, D(1, 6, 2024)).ResteDu,
            KELFormater::ArrondiMonnetaire(soldeApres - Ligne(d, D(1, 6, 2024)).Am_Mt_Capital_Remb));
}

TEST_P(CalculEmprunt, TrimestrielCompteLesMoisRestantsParTrois) {
  ASSERT_TRUE(Ouvert());
  auto e = Emprunt("TRI", 8);
  e->Emp_Periodicite = tpTrimestrielle;
  e->Emp_Date_Prem_Vers = D(1, 4, 2024);
  // The last payment estimated on 1/10/2025: 12 months, 4 quarters, after 1/10/2024.
  Remboursement("TRI", 1, D(1, 10, 2024), 2000, torDuree);
  e->Tableau().Calculer(false);
  const TListeAmort& a = e->Tableau().Liste();
  EXPECT_EQ(Ligne(a, D(1, 7, 2024)).Am_Date, D(1, 7, 2024));
  const Currency solde = Ligne(a, D(1, 10, 2024), teaRemboursement).ResteDu;
  EXPECT_EQ(Ligne(a, D(1, 1, 2025)).Am_Mt_Echeance, e->CalculerRemboursementEcheance(solde, 0.06, 4, 4));
  EXPECT_EQ(a[a.Count() - 1].ResteDu, Currency());
}

TEST_P(CalculEmprunt, Suspensions) {
  ASSERT_TRUE(Ouvert());
  auto reference = Emprunt("REF");
  reference->Tableau().Calculer(false);
  const TListeAmort& r = reference->Tableau().Liste();

  // Only the capital suspended: the interest stays, the capital moves two payments later.
  auto amort = Emprunt("SAM");
  Suspension("SAM", 1, 2024, 4, 2, tsSuspensAmort);
  amort->Tableau().Calculer(false);
  const TListeAmort& a = amort->Tableau().Liste();
  ASSERT_EQ(a.Count(), 15);
  const TLigneAmort avril = Ligne(a, D(1, 4, 2024));
  EXPECT_EQ(avril.Am_Mt_Capital_Remb, Currency());
  EXPECT_EQ(avril.Am_Mt_Int, Ligne(r, D(1, 4, 2024)).Am_Mt_Int);
  EXPECT_EQ(avril.Am_Mt_Echeance, avril.Am_Mt_Int);
  EXPECT_EQ(avril.ResteDu, Ligne(a, D(1, 3, 2024)).ResteDu);
  EXPECT_EQ(Ligne(a, D(1, 6, 2024)).Am_Mt_Capital_Remb, Ligne(r, D(1, 4, 2024)).Am_Mt_Capital_Remb);
  EXPECT_EQ(a[14].Am_Date, D(1, 3, 2025));
  EXPECT_EQ(a[14].Am_Mt_Int, Currency());
  EXPECT_EQ(a[14].ResteDu, Currency());

  // The whole payment suspended.
  auto echeance = Emprunt("SEC");
  Suspension("SEC", 2, 2024, 4, 2, tosSuspensEcheance);
  echeance->Tableau().Calculer(false);
  const TListeAmort& b = echeance->Tableau().Liste();
  EXPECT_EQ(Ligne(b, D(1, 4, 2024)).Am_Mt_Echeance, Currency());
  EXPECT_EQ(Ligne(b, D(1, 6, 2024)).Am_Mt_Int, Ligne(r, D(1, 4, 2024)).Am_Mt_Int);
  EXPECT_EQ(b[14].Am_Mt_Int, Ligne(r, D(1, 1, 2025)).Am_Mt_Int);

  // After the last payment: two empty lines, nothing moved.
  auto apres = Emprunt("SAP");
  Suspension("SAP", 3, 2025, 6, 2, tosSuspensEcheance);
  apres->Tableau().Calculer(false);
  const TListeAmort& c = apres->Tableau().Liste();
  ASSERT_EQ(c.Count(), 15);
  for (int32_t i = 1; i < 13; ++i) EXPECT_EQ(c[i].Am_Mt_Echeance, r[i].Am_Mt_Echeance) << i;
  EXPECT_EQ(c[13].Am_Mt_Echeance, Currency());
  EXPECT_EQ(c[14].Am_Date, D(1, 3, 2025));
}

TEST_P(CalculEmprunt, PremiereEcheanceProratiseeEtCasRefuses) {
  ASSERT_TRUE(Ouvert());
  auto e = Emprunt("PRO");
  e->Emp_Date_Debloc = D(15, 12, 2023);
  e->Emp_Date_Prem_Vers = D(29, 1, 2024);
  e->Emp_Jour_Ech = 29;
  e->Emp_Prorat_Int = true;
  e->Emp_Mt_Assur_Fixe = C(10);
  e->Tableau().Calculer(false);
  const TListeAmort& a = e->Tableau().Liste();
  // 45 days over 30: the interest only (the insurance is not flagged).
  EXPECT_EQ(a[1].Am_Mt_Int, C(90));
  EXPECT_EQ(a[1].Am_Mt_Assur, C(10));
  EXPECT_EQ(a[2].Am_Mt_Int, KELFormater::ArrondiMonnetaire(C(a[1].ResteDu.EnDouble() * 0.005)));
  // The payment day 29 in February of a leap year, then back to 29.
  EXPECT_EQ(a[2].Am_Date, D(29, 2, 2024));
  EXPECT_EQ(a[3].Am_Date, D(29, 3, 2024));
  EXPECT_EQ(a[12].ResteDu, Currency());

  for (int32_t jour : {0, 32}) {
    e->Emp_Jour_Ech = jour;
    try {
      e->Tableau().Calculer(false);
      ADD_FAILURE() << jour;
    } catch (const EGestion& x) {
      EXPECT_EQ(x.Message(), Format("Le jour d'échéance %d de l'emprunt \"PRO\" doit être compris entre 1 et 31 !", jour));
    }
  }
}

TEST_P(CalculEmprunt, AmortissementConstantEtSaisieLibre) {
  ASSERT_TRUE(Ouvert());
  auto e = Emprunt("AMC");
  e->Emp_Mode_Calc = tmAmortisementConstant;
  e->Tableau().Calculer(false);
  const TListeAmort& a = e->Tableau().Liste();
  ASSERT_EQ(a.Count(), 13);
  EXPECT_EQ(a[1].Am_Mt_Capital_Remb, C(1000));
  EXPECT_EQ(a[1].Am_Mt_Echeance, C(1060));
  EXPECT_EQ(a[12].Am_Mt_Echeance, C(1005));
  EXPECT_EQ(a[12].ResteDu, Currency());

  // Half drawn at first, the rest after the balance reached 0 with no period left to spread it over.
  auto f = Emprunt("AM1", 1);
  f->Emp_Mode_Calc = tmAmortisementConstant;
  f->Emp_Mt_Debloc_Initial = C(6000);
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (1, \"AM1\", %s, 6000)",
             L().LaDate(D(1, 4, 2024))));
  EXPECT_NO_THROW(f->Tableau().Calculer(false));
  const TListeAmort& b = f->Tableau().Liste();
  EXPECT_EQ(Ligne(b, D(1, 2, 2024)).Am_Mt_Capital_Remb, C(6000));
  EXPECT_EQ(Ligne(b, D(1, 4, 2024), teaDeblocage).ResteDu, C(6000));

  auto g = Emprunt("LIB");
  g->Emp_Mode_Calc = tmSaisieLibre;
  g->Tableau().Calculer(false);
  const TListeAmort& c = g->Tableau().Liste();
  ASSERT_EQ(c.Count(), 13);
  EXPECT_EQ(c[5].Am_Mt_Echeance, Currency());
  EXPECT_DOUBLE_EQ(c[5].Am_Tx_Int, 0.5);
  EXPECT_EQ(c[12].ResteDu, C(12000));
}

TEST_P(CalculEmprunt, ModificationDUneValeurEnCascade) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(TCalculEmprunt::ChampToEnum("am_mt_int"), tcaAm_Mt_Int);
  EXPECT_EQ(TCalculEmprunt::ChampToEnum("EMP_NUMERO"), tcaEmp_Numero);
  try {
    TCalculEmprunt::ChampToEnum("AM_RESTE_DU");
    ADD_FAILURE();
  } catch (const EGestion& x) {
    EXPECT_EQ(x.Message(), "Le champ \"AM_RESTE_DU\" n'est pas géré!");
  }

  auto e = Emprunt("MOD");
  Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, EMP_DATE_PREM_VERS, "
             "EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_TX_INT) VALUES (\"MOD\", 12000, 12000, %s, %s, "
             "12, 1, 0, 0, 6)",
             L().LaDate(D(1, 1, 2024)), L().LaDate(D(1, 2, 2024))));
  e->Tableau().Calculer(true);
  TCalculEmprunt& t = e->Tableau();
  // An interest amount: its rate follows from the previous balance; the capital takes up the difference.
  const Currency echeance = t.Liste()[3].Am_Mt_Echeance;
  const Currency precedent = t.Liste()[2].ResteDu;
  t.ModifierValeurChamp(3, tcaAm_Mt_Int, 100, false);
  EXPECT_EQ(t.Liste()[3].Am_Mt_Int, C(100));
  EXPECT_NEAR(t.Liste()[3].Am_Tx_Int, 100 * 100 / precedent.EnDouble(), 1e-9);
  EXPECT_EQ(t.Liste()[3].Am_Mt_Capital_Remb, KELFormater::ArrondiMonnetaire(echeance - C(100)));
  EXPECT_EQ(t.Liste()[12].ResteDu, Currency());
  // Saved from the line on, read back.
  TEmprunt relu;
  relu.SetNumeroEmprunt("MOD");
  relu.Tableau().ChargerTout();
  EXPECT_EQ(relu.Tableau().Liste()[3].Am_Mt_Int, C(100));
  EXPECT_EQ(relu.Tableau().Liste()[3].ResteDu, t.Liste()[3].ResteDu);
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT AM_CODE FROM AMORTISSEMENT WHERE EMP_NUMERO = \"MOD\""), 13);

  // A new payment from line 5 on, carried down.
  t.ModifierValeurChamp(5, tcaAm_Mt_Echeance, 1500, true);
  for (int32_t i = 5; i < 12; ++i)
    if (t.Liste()[i].Am_Mt_Capital_Remb < t.Liste()[i - 1].ResteDu) EXPECT_EQ(t.Liste()[i].Am_Mt_Echeance, C(1500)) << i;
  EXPECT_EQ(t.Liste()[t.Liste().Count() - 1].ResteDu, Currency());

  // In constant-amortisation mode a payment changes nothing but the balances.
  Rev("UPDATE EMPRUNT SET EMP_MODE_CALC = 1 WHERE EMP_NUMERO = \"MOD\"");
  const TLigneAmort avant = t.Liste()[2];
  t.ModifierValeurChamp(2, tcaAm_Mt_Echeance, 5000, true);
  EXPECT_EQ(t.Liste()[2].Am_Mt_Echeance, avant.Am_Mt_Echeance);
  EXPECT_EQ(t.Liste()[2].Am_Mt_Int, avant.Am_Mt_Int);
  // A field that is not handled changes nothing.
  t.ModifierValeurChamp(2, tcaAm_Date, 1, true);
  EXPECT_EQ(t.Liste()[2].Am_Date, avant.Am_Date);
}

KEL_INSTANCIER_MAGASINS(CalculEmprunt);

}  // namespace
}  // namespace kel
