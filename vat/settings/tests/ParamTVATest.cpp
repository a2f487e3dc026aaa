// The VAT code table's rules on a real dossier: the checks of a row, the renaming, the deletion rule, the OG
// column, the closing check, the change to the 2014 rates and the rate lookup of the receipts windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "vat/settings/D_TVAEncais.h"
#include "vat/settings/ParamTVA.h"
#include "vat/settings/Taux2014.h"

namespace kel {
namespace {

Currency C(double v) { return Currency::DepuisDouble(v); }

class ParamTVA : public TDossierOuvertTest {
protected:
  ParamTVA() : Operateur(std::make_shared<test::TOperateurReponses>(mrYes)) {
    Sql("DELETE FROM TVA");
    // The questions are answered one by one here, not by the workspace's report.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
  }
  ~ParamTVA() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // Fin: "" for the open row, else the SQL date.
  static void Code(const std::string& Code, double Taux, const std::string& Fin, const std::string& Lib = "",
                   const std::string& Ded = "", const std::string& Col = "", const std::string& Ca3Ded = "",
                   const std::string& Ca3Col = "", const std::string& Og = "") {
    Sql(Format("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, "
               "TVA_CA3_DED, TVA_CA3_COL, TVA_COL_OGBIC03) VALUES (\"%s\", %s, %s, \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", "
               "\"%s\")",
               Code, KELValSQL::Monnaie(C(Taux)), Fin.empty() ? std::string("NULL") : Fin, Lib, Ded, Col, Ca3Ded, Ca3Col,
               Og));
  }
  static void Compte(const std::string& Code, const std::string& TvaCode = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, TVA_CODE) VALUES (\"%s\", \"Compte %s\", \"G\", \"%s\")",
               Code, Code, TvaCode));
  }
  std::shared_ptr<test::TOperateurReponses> Operateur;
};

// Each refusal of a row, its message and the column to go to; what a row accepted becomes.
TEST_F(ParamTVA, ControleDUneLigne) {
  Compte("445660");
  Code("TN", 20, "", "Normal", "445660");
  const struct {
    const char* Code;
    bool Creation;
    const char* Ca3Ded;
    const char* Message;
    int Colonne;
  } refus[] = {
      {" ", true, "", "Le code de TVA n'est pas renseigné !", -1},
      {"NON_AFFECTE", true, "", "Impossible de créer le code \"NON_AFFECTE\" !", -1},
      {"TN", true, "", "Création impossible : le code \"TN\" existe déjà à cette date !", -1},
      {"TR", true, "99", "Le code de TVA déductible CA3 : \"99\" n'existe pas ! \r\nVeuillez selectionner un code dans la "
                         "liste déroulante.", 5},
  };
  for (const auto& c : refus) {
    Operateur->Messages.clear();
    TLigneTVA l;
    l.Code = c.Code;
    l.CA3Ded = c.Ca3Ded;
    l.Taux = C(10);
    const TResultatLigneTVA r = ControlerLigneTVA(l, c.Creation, "", 0);
    EXPECT_FALSE(r.Accepte) << c.Code;
    EXPECT_EQ(r.ColonneRefus, c.Colonne) << c.Code;
    ASSERT_EQ(Operateur->Messages.size(), 1u) << c.Code;
    EXPECT_EQ(Operateur->Messages[0], c.Message);
    if (c.Colonne >= 0) EXPECT_EQ(l.CA3Ded, "");
  }

  // A new row at rate 0 takes "ONI" on both accounts; a line typed with blanks is stored trimmed.
  Operateur->Messages.clear();
  TLigneTVA nouvelle;
  nouvelle.Code = "EXO";
  nouvelle.CompteDeductible = "445660";
  nouvelle.TauxVide = true;
  nouvelle.CA3Col = " 08 ";
  nouvelle.CA12Col = "5a";
  ASSERT_TRUE(ControlerLigneTVA(nouvelle, true, "", 0).Accepte);
  EXPECT_EQ(nouvelle.CompteDeductible, "ONI");
  EXPECT_EQ(nouvelle.CompteCollecte, "ONI");
  EXPECT_EQ(nouvelle.CA3Col, "08");
  EXPECT_EQ(nouvelle.CA12Col, "5a");
  EXPECT_TRUE(Operateur->Messages.empty());

  // An edited row at rate 0 keeps its accounts; its label alone changed runs no duplicate test; an account
  // missing from the chart only warns, "ONI" never does.
  TLigneTVA editee;
  editee.Code = "TN";
  editee.Libelle = "Autre";
  editee.CompteDeductible = "445669";
  editee.CompteCollecte = "ONI";
  ASSERT_TRUE(ControlerLigneTVA(editee, false, "TN", 0).Accepte);
  EXPECT_EQ(editee.CompteDeductible, "445669");
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  EXPECT_EQ(Operateur->Messages[0], "ATTENTION ! Le compte de TVA que vous avez indiqué n'existe pas dans le plan comptable !");

  // A second open row of the code through a modification is refused too.
  Code("TN", 19.6, "DATESERIAL(2013, 12, 31)");
  TLigneTVA deplacee;
  deplacee.Code = "TN";
  deplacee.Taux = C(19.6);
  EXPECT_FALSE(ControlerLigneTVA(deplacee, false, "TN", EncodeDate(2013, 12, 31)).Accepte);
  EXPECT_EQ(Operateur->Messages.back(), "Modification impossible : le code \"TN\" existe déjà à cette date !");
}

// Renaming A to B asks first; No leaves the dossier alone, Yes renames every row of A and what carries it.
TEST_F(ParamTVA, RenommageDUnCode) {
  Code("A", 19.6, "DATESERIAL(2013, 12, 31)");
  Code("A", 20, "");
  Compte("706000", "A");
  TLigneTVA l;
  l.Code = "B";
  l.Taux = C(20);
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(ControlerLigneTVA(l, false, "A", 0).Accepte);
  EXPECT_EQ(Operateur->Messages.back(), "Etes-vous sûr de vouloir modifier le code \"A\" en \"B\" ?");
  EXPECT_EQ(Lignes("SELECT DISTINCT TVA_CODE FROM TVA"), std::vector<std::string>{"A"});
  const TResultatLigneTVA r = ControlerLigneTVA(l, false, "A", 0);
  EXPECT_TRUE(r.Accepte);
  EXPECT_TRUE(r.Renomme);
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM TVA"), (std::vector<std::string>{"B", "B"}));
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = \"706000\""), std::vector<std::string>{"B"});
}

// The last row of a code an account carries stays; an old row no line refers to goes, one a line names does not.
TEST_F(ParamTVA, SuppressionDUneLigne) {
  Code("SEUL", 20, "");
  Compte("707000", "SEUL");
  EXPECT_FALSE(SuppressionLigneTVAPossible("SEUL", 0));
  Sql("UPDATE COMPTE SET TVA_CODE = \"\"");
  EXPECT_TRUE(SuppressionLigneTVAPossible("SEUL", 0));

  Code("T", 19.6, "DATESERIAL(2013, 12, 31)");
  Code("T", 20, "");
  Compte("706000", "T");
  EXPECT_TRUE(SuppressionLigneTVAPossible("T", EncodeDate(2013, 12, 31)));
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE, TVA_CODE, LE_DATE_TVA) VALUES (1, \"706000\", \"T\", "
      "DATESERIAL(2013, 12, 31))");
  EXPECT_FALSE(SuppressionLigneTVAPossible("T", EncodeDate(2013, 12, 31)));
  EXPECT_TRUE(SuppressionLigneTVAPossible("T", 0));
}

// The OG column from the distinct rates, closed rows included; the eighth rate on keeps its value; clearing.
TEST_F(ParamTVA, ColonneOG) {
  Code("N", 20, "");
  Code("N", 19.6, "DATESERIAL(2013, 12, 31)");
  Code("R", 10, "");
  Code("E", 0, "", "", "", "", "", "", "vieux");
  PreRemplirColonnesOG();
  EXPECT_EQ(Lignes("SELECT TVA_TAUX, TVA_COL_OGBIC03 FROM TVA ORDER BY TVA_TAUX DESC"),
            (std::vector<std::string>{"20|[1] Taux n°1", "19,6|[2] Taux n°2", "10|[3] Taux n°3", "0|[8] Exo"}));

  std::vector<Currency> neuf;
  for (double t : {20.0, 19.6, 10.0, 8.5, 7.0, 5.5, 2.1, 1.05, 0.9}) neuf.push_back(C(t));
  EXPECT_EQ(ColonneOGTaux(C(2.1), neuf, "x"), "[7] Taux n°7");
  EXPECT_EQ(ColonneOGTaux(C(1.05), neuf, "x"), "x");
  EXPECT_EQ(ColonneOGTaux(C(0.9), neuf, ""), "");
  EffacerColonnesOG();
  EXPECT_EQ(Lignes("SELECT DISTINCT TVA_COL_OGBIC03 FROM TVA"), std::vector<std::string>{""});
}

// The closing check names each code once per list; a right table gives nothing.
TEST_F(ParamTVA, ControleALaFermeture) {
  Compte("445710");
  Code("BON", 20, "", "", "ONI", "445710", "20", "08");
  EXPECT_EQ(MessageControleTableTVA(), "");
  EXPECT_FALSE(ComptesTVAPartages());
  Code("FAUX", 10, "", "", "445999", "", "", "ZZ");
  Code("PART", 5.5, "", "", "", "445710");
  EXPECT_EQ(MessageControleTableTVA(),
            "ATTENTION : Veuillez vérifier le paramétrage du/des code(s) TVA : FAUX,  la valeur que vous avez saisie pour "
            "une des colonnes CA3/CA12 ne correspond pas à la liste préétablie.\r\n\r\n"
            "ATTENTION : Veuillez vérifier le paramétrage du/des code(s) TVA : FAUX,  le compte de TVA que vous avez saisi "
            "pour une des colonnes Déductible/Collectée n'est pas présent dans le plan comptable.\r\n");
  EXPECT_TRUE(ComptesTVAPartages());
  EXPECT_FALSE(RecopierTVAWeb());  // no web copy here
}

// The accounts a code may take, their assignment and removal, and the deactivation of a code.
TEST_F(ParamTVA, ComptesDUnCode) {
  Code("TN", 20, "");
  for (const char* c : {"601000", "706000", "215000", "411000", "280000"}) Compte(c);
  Sql("UPDATE COMPTE SET TVA_CODE = \"TN\" WHERE CPT_CODE = \"601000\"");
  EXPECT_EQ(Lignes(RequeteComptesAffectables("TN")), (std::vector<std::string>{"215000|Compte 215000", "706000|Compte 706000"}));
  AffecterCodeTVACompte("TN", "706000");
  RetirerCodeTVACompte("601000");
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE TVA_CODE = \"TN\""), std::vector<std::string>{"706000"});
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE, TVA_CODE) VALUES (1, \"706000\", \"TN\")");
  DesactiverCodeTVA("TN");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE TVA_CODE = \"TN\""), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE TVA_CODE = \"TN\""), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TVA"), std::vector<std::string>{"1"});
}

// ---- 2014 rates ------------------------------------------------------------------------------------------------------

TEST(LibelleTaux2014, Remplacements) {
  EXPECT_EQ(LibelleTaux2014("TVA 7%"), "TVA 10%");
  EXPECT_EQ(LibelleTaux2014("TVA 8%"), "TVA 10C%");
  EXPECT_EQ(LibelleTaux2014("TVA 19.6%"), "TVA 20%");
  EXPECT_EQ(LibelleTaux2014("TVA 19,6%"), "TVA 19,6%");
}

TEST_F(ParamTVA, PassageAuxTauxDe2014) {
  Compte("445660");
  Compte("445710");
  Code("TN", 19.6, "", "TVA 19.6%", "445660", "445710", "20", "08");
  Code("TR", 7, "", "TVA 7%", "445660", "445710");
  Code("TA", 19.6, "", "Achats", "445660", "", "20", "08");
  Code("VIEUX", 19.6, "DATESERIAL(2010, 12, 31)");
  Code("TS", 5.5, "", "", "", "445710");
  Sql("UPDATE TVA SET TVA_CA12_COL = \"04\" WHERE TVA_CODE = \"TS\"");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TVA) VALUES (\"VT\", \"Ventes\", 2, 19.6)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TVA) VALUES (\"HA\", \"Achats\", 1, 5.5)");
  EXPECT_TRUE(Taux2014Proposable());
  ASSERT_TRUE(PasserTaux2014());
  EXPECT_EQ(Lignes("SELECT TVA_CODE, TVA_TAUX, YEAR(TVA_DATE_VALIDITE), TVA_LIB, TVA_CA3_DED, TVA_CA3_COL, TVA_CA12_COL, "
                   "TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE FROM TVA WHERE TVA_CODE IN (\"TN\", \"TR\", \"TA\") "
                   "ORDER BY TVA_CODE, TVA_TAUX"),
            (std::vector<std::string>{"TA|19,6|2013|Achats|20|08||445660|", "TA|20||Achats|20|||445660|",
                                      "TN|19,6|2013|TVA 19.6%|20|08||445660|445710",
                                      "TN|20||TVA 20%|20|08|5A|445660|445710", "TR|7|2013|TVA 7%||||445660|445710",
                                      "TR|10||TVA 10%||9B|6C|445660|445710"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TVA WHERE TVA_CODE = \"VIEUX\""), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT TVA_CA12_COL FROM TVA WHERE TVA_CODE = \"TS\""), std::vector<std::string>{"04"});
  EXPECT_EQ(Lignes("SELECT JNL_CODE, JNL_TVA FROM JOURNAL WHERE JNL_CODE IN (\"VT\", \"HA\") ORDER BY JNL_CODE"),
            (std::vector<std::string>{"HA|5,5", "VT|20"}));
  EXPECT_FALSE(Taux2014Proposable());
}

// One refused new row (a deductible line out of its list) stops the change before anything is written.
TEST_F(ParamTVA, PassageRefuseNeChangeRien) {
  Code("TN", 19.6, "", "TVA 19.6%", "", "", "20");
  Code("TB", 7, "", "TVA 7%", "", "", "99");
  const std::vector<std::string> avant = Lignes("SELECT TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE");
  EXPECT_FALSE(PasserTaux2014());
  EXPECT_EQ(Operateur->Messages.back(),
            "Le code de TVA déductible CA3 : \"99\" n'existe pas ! \r\nVeuillez selectionner un code dans la liste "
            "déroulante.");
  EXPECT_EQ(Lignes("SELECT TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE"), avant);
  // A code that already has a row ending on 31/12/2013 would end twice that day: refused too.
  Sql("UPDATE TVA SET TVA_CA3_DED = \"20\"");
  Code("TN", 5.5, "DATESERIAL(2013, 12, 31)");
  EXPECT_FALSE(PasserTaux2014());
  EXPECT_EQ(Operateur->Messages.back(), "Modification impossible : le code \"TN\" existe déjà à cette date !");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TVA"), std::vector<std::string>{"3"});
}

// An open row kept with the zero date (30/12/1899) of older dossiers is an open row too: it is closed and followed.
TEST_F(ParamTVA, PassageLigneOuverteDateZero) {
  Code("TZ", 19.6, "DATESERIAL(1899, 12, 30)", "TVA 19.6%", "", "", "20");
  ASSERT_TRUE(PasserTaux2014());
  EXPECT_EQ(Lignes("SELECT TVA_TAUX, YEAR(TVA_DATE_VALIDITE), TVA_LIB FROM TVA WHERE TVA_CODE = \"TZ\" ORDER BY TVA_TAUX"),
            (std::vector<std::string>{"19,6|2013|TVA 19.6%", "20||TVA 20%"}));
}

// The RSA regimes take the RSA lines, and their 5.5 rows on "04" move to "5C".
TEST_F(ParamTVA, PassageRegimeRSA) {
  Code("TN", 19.6, "", "", "", "445710");
  Code("TS", 5.5, "", "", "", "445710");
  Sql("UPDATE TVA SET TVA_CA12_COL = \"04\" WHERE TVA_CODE = \"TS\"");
  DataModuleBDDCommun().EnregDossier().DOS_REG = "AST";
  ASSERT_TRUE(PasserTaux2014());
  EXPECT_EQ(Lignes("SELECT TVA_CODE, TVA_CA12_COL FROM TVA WHERE TVA_DATE_VALIDITE IS NULL ORDER BY TVA_CODE"),
            (std::vector<std::string>{"TN|04", "TS|5C"}));
}

// ---- Rate lookup -------------------------------------------------------------------------------------------------------

TEST_F(ParamTVA, TauxALaDate) {
  Code("T", 19.6, "DATESERIAL(2013, 12, 31)");
  Code("T", 20, "");
  Code("R", 5.5, "DATESERIAL(2011, 12, 31)");
  Code("R", 7, "DATESERIAL(2013, 12, 31)");
  Code("F", 8, "DATESERIAL(2013, 12, 31)");
  TDataModuleTVAEncais module;
  const struct {
    const char* Code;
    TDateTime Date;
    bool Trouve;
    double Taux;
  } cas[] = {{"T", EncodeDate(2013, 12, 31), true, 19.6}, {"T", EncodeDate(2014, 1, 1), true, 20},
             {"R", EncodeDate(2011, 6, 15), true, 5.5},   {"R", EncodeDate(2012, 6, 15), true, 7},
             {"F", EncodeDate(2014, 1, 1), false, 0},     {"", EncodeDate(2014, 1, 1), false, 0},
             {"ABSENT", EncodeDate(2014, 1, 1), false, 0}};
  for (const auto& c : cas) {
    Currency taux = C(99);
    EXPECT_EQ(module.ChercherTauxTVA(c.Code, c.Date, taux), c.Trouve) << c.Code;
    EXPECT_EQ(taux, C(c.Taux)) << c.Code;
  }
  Sql("UPDATE TVA SET TVA_TAUX = 21 WHERE TVA_CODE = \"T\" AND TVA_DATE_VALIDITE IS NULL");
  Currency taux;
  module.ChercherTauxTVA("T", EncodeDate(2014, 1, 1), taux);
  EXPECT_EQ(taux, C(20));  // as of the last reading
  module.Rafraichir();
  module.ChercherTauxTVA("T", EncodeDate(2014, 1, 1), taux);
  EXPECT_EQ(taux, C(21));

  const TDateTime debut = EncodeDate(2015, 1, 1);
  EXPECT_FALSE(LigneTVAChoixVisible(EncodeDate(2013, 12, 31), debut, false));
  EXPECT_TRUE(LigneTVAChoixVisible(0, debut, false));
  EXPECT_TRUE(LigneTVAChoixVisible(EncodeDate(2015, 1, 1), debut, false));
  EXPECT_TRUE(LigneTVAChoixVisible(EncodeDate(2013, 12, 31), debut, true));
}

}  // namespace
}  // namespace kel
