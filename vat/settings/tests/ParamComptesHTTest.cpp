// The VAT settings of accounts on a real dossier: which columns an account may take, the checks of a row, the
// type a customer takes from its pre-tax account, the chooser's roots, the closing check and the assignment of a
// code by root.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/settings/ParamComptesHT.h"

namespace kel {
namespace {

// Checks the VAT settings of accounts at two levels. Column locks, chooser roots and display are
// asked of accounts built in memory with a set of roots; the row check, the closing check and the
// assignment by root also work on rows inserted in the open dossier. Warnings gather in the list
// Messages, which a test empties before comparing it whole, so an extra warning or a changed order
// fails too.
class ParamComptesHT : public TDossierOuvertTest {
protected:
  static void Compte(const std::string& Code, const std::string& Categ = "G") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES (\"%s\", \"Compte %s\", \"%s\")", Code, Code, Categ));
  }
  // The type starts at "D" so that a row passes the type check unless a test empties it.
  static TCompteHT Ht(const std::string& Code, const std::string& Categ = "G", bool IC = false) {
    TCompteHT c;
    c.Code = Code;
    c.Categorie = Categ;
    c.IntraComm = IC;
    c.TypeTVA = "D";
    return c;
  }
};

TEST_F(ParamComptesHT, ColonnesOuvertes) {
  TRacinesComptesHT r;
  r.TTC = "4886;681";
  r.Franchise = "607";
  r.Inv6 = "654";
  // True means locked, despite the test's name. The flags stand for columns 2, 4, 5, 7 and 3 in
  // that order: F001 has its reference account (2) open and its VAT code (4) locked. The two
  // 601000 rows differ only by the intra-community flag, which opens column 7.
  const struct {
    TCompteHT Compte;
    bool CompteRef, CodeTVA, IC, Lignes, MultiHT;
  } cas[] = {
      {Ht("F001", "F"), false, true, false, true, false},
      {Ht("C001", "C"), false, true, false, true, false},
      {Ht("601000"), true, false, false, true, true},
      {Ht("601000", "G", true), true, false, false, false, true},
      {Ht("607100"), true, false, false, false, true},  // franchise purchases: lines open although class 6
      {Ht("654100"), true, false, false, false, true},  // class-6 root treated apart
      {Ht("706000"), true, false, false, false, true},
      {Ht("681100"), false, true, true, true, true},    // kept inclusive of tax
  };
  for (const auto& c : cas) {
    EXPECT_TRUE(ColonneTVACompteVerrouillee(c.Compte, 0, r));
    EXPECT_EQ(ColonneTVACompteVerrouillee(c.Compte, 2, r), c.CompteRef) << c.Compte.Code;
    EXPECT_EQ(ColonneTVACompteVerrouillee(c.Compte, 3, r), c.MultiHT) << c.Compte.Code;
    EXPECT_EQ(ColonneTVACompteVerrouillee(c.Compte, 4, r), c.CodeTVA) << c.Compte.Code;
    EXPECT_EQ(ColonneTVACompteVerrouillee(c.Compte, 5, r), c.IC) << c.Compte.Code;
    EXPECT_EQ(ColonneTVACompteVerrouillee(c.Compte, 7, r), c.Lignes) << c.Compte.Code;
  }
  // A column number the function does not know raises an error rather than passing for open or
  // locked.
  EXPECT_THROW(ColonneTVACompteVerrouillee(Ht("601000"), 9, r), EGestion);
  EXPECT_EQ(RacinesChoixCompteHT(Ht("F001", "F"), r), (std::vector<std::string>{"6", "20", "21", "23", "4886"}));
  EXPECT_EQ(RacinesChoixCompteHT(Ht("C001", "C"), r), (std::vector<std::string>{"7", "4887"}));
  EXPECT_TRUE(CompteHTAffiche(Ht("F001", "F"), r, false));
  EXPECT_TRUE(CompteHTAffiche(Ht("488600"), r, false));
  EXPECT_FALSE(CompteHTAffiche(Ht("512000"), r, false));
  // The last argument lifts the activity test: the same disabled account is hidden with false and
  // shown with true.
  TCompteHT desactive = Ht("706000");
  desactive.Actif = "N";
  EXPECT_FALSE(CompteHTAffiche(desactive, r, false));
  EXPECT_TRUE(CompteHTAffiche(desactive, r, true));
}

TEST_F(ParamComptesHT, ControleDUneLigne) {
  Messages.clear();
  // Emptied first, so that "TN" is the only code and "XX" is sure to be missing.
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"TN\", 20)");
  Compte("706000");
  const TRacinesComptesHT r;
  // One field is put right at a time, so each refusal comes from the next check alone. 706100 is
  // never inserted, and the final acceptance shows that the row's own account need not exist yet.
  TCompteHT c = Ht("706100");
  c.TypeTVA = "";
  EXPECT_FALSE(ControlerCompteHT(c, r));
  c.TypeTVA = "D";
  c.CodeTVA = "XX";
  EXPECT_FALSE(ControlerCompteHT(c, r));
  c.CodeTVA = "TN";
  c.CompteRef = "709999";
  EXPECT_FALSE(ControlerCompteHT(c, r));
  c.CompteRef = "706000";
  c.CA3 = "Z9";
  EXPECT_FALSE(ControlerCompteHT(c, r));
  // The refused line is wiped in the caller's row, which is why a new value is set before the next
  // try.
  EXPECT_EQ(c.CA3, "");
  // Blanks are trimmed and lower case is accepted as typed: " a1 " becomes "a1", not "A1".
  c.CA3 = " a1 ";
  c.CA12 = "5a";
  EXPECT_TRUE(ControlerCompteHT(c, r));
  EXPECT_EQ(c.CA3, "a1");
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "Vous devez spécifier un type de TVA (D ou E) !",
                          "Le code TVA que vous avez indiqué n'existe pas !",
                          "Le compte hors taxe que vous avez indiqué n'existe pas !",
                          "Le code CA3 : \"Z9\" n'existe pas ! \r\nVeuillez selectionner un code dans la liste déroulante."}));

  // The customer starts at "D", so the "E" can only come from its pre-tax account 706000.
  TCompteHT client = Ht("C001", "C");
  client.CompteRef = "706000";
  EXPECT_EQ(TypeTVAApresCompteHT(client), "E");
  client.CompteRef = "701000";
  EXPECT_EQ(TypeTVAApresCompteHT(client), "D");
}

TEST_F(ParamComptesHT, LignesControleesALaFermeture) {
  Compte("706000");
  Compte("601000");
  Compte("215000");
  EXPECT_EQ(MessageControleLignesHT(), "");
  // Both accounts get the same bad line but only 706000 is reported; 601000 is an account whose
  // column 7 is locked in ColonnesOuvertes. 215000 carries a listed value and stays out of the
  // message.
  Sql("UPDATE COMPTE SET CPT_CA3 = \"ZZ\" WHERE CPT_CODE IN (\"706000\", \"601000\")");
  Sql("UPDATE COMPTE SET CPT_CA12 = \"5A\" WHERE CPT_CODE = \"215000\"");
  EXPECT_EQ(MessageControleLignesHT(),
            "Veuillez vérifier le paramétrage du/des compte(s) : \r\n706000  \r\nLa valeur que vous avez saisie pour une "
            "des colonnes CA3/CA12 ne correspond pas à la liste préétablie !\r\n\r\nVoulez-vous tout de même fermer la "
            "fenêtre ?");
}

TEST_F(ParamComptesHT, AffectationParRacine) {
  for (const char* c : {"601000", "602000", "611000"}) Compte(c);
  Compte("F001", "F");
  Compte("C001", "C");
  Messages.clear();
  // The refusal works on the start of a code: "F" and "C00" are no accounts, yet each adds the
  // same message, hence two copies.
  EXPECT_FALSE(RacineAffectationAdmise("F"));
  EXPECT_FALSE(RacineAffectationAdmise("C00"));
  EXPECT_EQ(Messages, std::vector<std::string>(2, "Impossible d'assigner un code TVA pour les comptes Client / Fournisseur !"));
  EXPECT_TRUE(RacineAffectationAdmise("60"));
  AffecterCodeTVARacine("60", "TN", " A1 ", "");
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TVA_CODE, CPT_CA3, CPT_CA12 FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"601000|TN|A1|", "602000|TN|A1|", "611000|||", "C001|||", "F001|||"}));
  // An empty root reaches all the general accounts, 611000 included, while C001 and F001 stay
  // without a code.
  AffecterCodeTVARacine("", "TR", "", "");
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TVA_CODE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"601000|TR", "602000|TR", "611000|TR", "C001|", "F001|"}));
  // An empty code clears the accounts' code, but an empty return line leaves the stored one: "A1"
  // from the first call is still there after two calls with "".
  AffecterCodeTVARacine("60", "", "", "");  // "(Aucun)"
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TVA_CODE, CPT_CA3 FROM COMPTE WHERE CPT_CODE LIKE \"60*\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"601000||A1", "602000||A1"}));
}

}  // namespace
}  // namespace kel
