// The VAT toolbox on a real dossier: codes valid at a date read from the cached TVA table, the regime and its
// periods, the account classifiers and reads, the code tables, the renaming of a code, and the settlement
// entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "vat/common/OutilsTVA.h"

using namespace kel;

namespace {

TDateTime D(int j, int m, int a) { return EncodeDate(a, m, j); }
Currency C(double v) { return Currency::DepuisDouble(v); }

class OutilsTVA : public TDossierOuvertTest {
protected:
  OutilsTVA() { Sql("DELETE FROM TVA"); }
  static void Code(const std::string& Code, double Taux, const std::string& Fin, const std::string& Deductible = "",
                   const std::string& Collectee = "", const std::string& Ca3Col = "", const std::string& Ca12Col = "") {
    Sql(Format("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, "
               "TVA_CA3_COL, TVA_CA12_COL) VALUES (\"%s\", %s, %s, \"%s\", \"%s\", \"%s\", \"%s\")",
               Code, KELValSQL::Monnaie(C(Taux)), Fin.empty() ? std::string("NULL") : Fin, Deductible, Collectee, Ca3Col,
               Ca12Col));
  }
  static void RelireTVA() { Rafraichir(Compta().TableTVA()); }
  static TEnregDossier& Dossier() { return DataModuleBDDCommun().EnregDossier(); }
};

// A code with rows to 31/03/2000, to 31/12/2013 and without end: each date takes the first row whose end is
// not before it; an absent code, or one whose rows all ended, gives false and rate 0.
TEST_F(OutilsTVA, CodeValideALaDate) {
  Code("T", 5.5, "DATESERIAL(2000, 3, 31)", "445661", "445711", "08", "05");
  Code("T", 20, "", "445663", "445713", "I1", "5A");
  Code("T", 19.6, "DATESERIAL(2013, 12, 31)", "445662", "445712", "08", "05");
  Code("FINI", 7, "DATESERIAL(2010, 12, 31)", "445664", "445714");
  RelireTVA();
  TKELTable& cache = *Compta().TableTVA();
  cache.Last();
  const std::string ligne = cache.FieldByName("TVA_CODE").AsString() + cache.FieldByName("TVA_TAUX").AsString();
  const std::string index = cache.IndexName();

  const struct {
    const char* Code;
    TDateTime Date;
    bool Trouve;
    double Taux;
    const char* Deductible;
  } cas[] = {{"T", D(15, 6, 1999), true, 5.5, "445661"},      {"T", D(31, 3, 2000), true, 5.5, "445661"},
             {"T", D(1, 4, 2000), true, 19.6, "445662"},      {"T", D(15, 6, 2005), true, 19.6, "445662"},
             {"T", D(31, 12, 2013) + 0.75, true, 19.6, "445662"}, {"T", D(1, 1, 2014), true, 20, "445663"},
             {"T", D(1, 1, 2020), true, 20, "445663"},         {"t", D(1, 1, 2020), false, 0, "?"},
             {"FINI", D(1, 1, 2020), false, 0, "?"},           {"FINI", D(1, 1, 2010), true, 7, "445664"},
             {"ABSENT", D(1, 1, 2020), false, 0, "?"},         {"", D(1, 1, 2020), false, 0, "?"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Code) + " " + DateToStr(c.Date));
    Currency taux = C(99);
    EXPECT_EQ(LireTauxTVA(c.Code, taux, c.Date), c.Trouve);
    EXPECT_EQ(taux, C(c.Taux));
    std::string ded = "?", col = "?";
    EXPECT_EQ(LireComptesTVA(c.Code, ded, col, c.Date, taux), c.Trouve);
    EXPECT_EQ(ded, c.Trouve ? c.Deductible : "");
    TInfosTVA infos;
    infos.CompteDeductible = "?";
    EXPECT_EQ(LireInfosTVA("TVA_CODE", c.Code, c.Date, infos), c.Trouve);
    EXPECT_EQ(infos.CompteDeductible, c.Deductible);  // left as it was when nothing is taken
  }
  // By another column: the collected account.
  TInfosTVA infos;
  ASSERT_TRUE(LireInfosTVA("TVA_CPT_COLLECTEE", "445712", D(1, 1, 2010), infos));
  EXPECT_EQ(infos.Code, "T");
  EXPECT_FALSE(LireInfosTVA("TVA_CPT_COLLECTEE", "445712", D(1, 1, 2014), infos));
  // The form boxes of the dossier's form.
  std::string col, ded;
  LireColonnesCerfa("T", D(1, 1, 2020), col, ded);
  EXPECT_EQ(col, "I1");
  Dossier().DOS_REG = "ST";
  LireColonnesCerfa("T", D(1, 1, 2020), col, ded);
  EXPECT_EQ(col, "5A");
  // Validity dates of a (code, rate) pair: the next end, or the last one gone by.
  EXPECT_EQ(DateValiditeTVA("T", C(19.6), D(1, 1, 2005)), D(31, 12, 2013));
  EXPECT_EQ(DateValiditeTVA("FINI", C(7), D(1, 1, 2020)), D(31, 12, 2010));
  EXPECT_EQ(DateValiditeTVA("T", C(20), D(1, 1, 2020)), 0);
  // The cached table is left on its index and row.
  EXPECT_EQ(cache.IndexName(), index);
  EXPECT_EQ(cache.FieldByName("TVA_CODE").AsString() + cache.FieldByName("TVA_TAUX").AsString(), ligne);

  // An empty date is refused by every lookup at a date, with the same message.
  const auto refuse = [](auto&& Appel) {
    try {
      Appel();
    } catch (const EGestion& e) {
      return std::string(e.what()) == "Erreur Informations TVA : date non renseignée !";
    }
    return false;
  };
  Currency taux;
  EXPECT_TRUE(refuse([&] { LireTauxTVA("T", taux, 0); }));
  EXPECT_TRUE(refuse([&] { LireComptesTVA("T", ded, col, 0, taux); }));
  EXPECT_TRUE(refuse([&] { LireInfosTVA("TVA_CODE", "T", 0, infos); }));
  EXPECT_TRUE(refuse([&] { LireColonnesCerfa("T", 0, col, ded); }));
  EXPECT_TRUE(refuse([&] { DateValiditeTVA("T", C(20), 0); }));
}

// The lookups follow what is written through the cached table, and a table read again.
TEST_F(OutilsTVA, LecturesApresModificationDeLaTable) {
  Code("T", 20, "", "445660", "445710");
  RelireTVA();
  Currency taux;
  ASSERT_TRUE(LireTauxTVA("T", taux, D(1, 1, 2024)));
  EXPECT_EQ(taux, C(20));
  TKELTable& t = *Compta().TableTVA();
  ASSERT_TRUE(t.Locate("TVA_CODE", {Variant("T")}, {}));
  t.Edit();
  t.FieldByName("TVA_TAUX").SetAsFloat(21);
  t.Post();
  ASSERT_TRUE(LireTauxTVA("T", taux, D(1, 1, 2024)));
  EXPECT_EQ(taux, C(21));
  t.Append();
  t.FieldByName("TVA_CODE").SetAsString("NOUVEAU");
  t.FieldByName("TVA_TAUX").SetAsFloat(10);
  t.Post();
  EXPECT_TRUE(LireTauxTVA("NOUVEAU", taux, D(1, 1, 2024)));
  EXPECT_TRUE(ExisteCodeTVA("NOUVEAU"));
  Sql("DELETE FROM TVA WHERE TVA_CODE = \"NOUVEAU\"");
  EXPECT_TRUE(ExisteCodeTVA("NOUVEAU"));  // the cached table still holds it
  RelireTVA();
  EXPECT_FALSE(ExisteCodeTVA("NOUVEAU"));
}

// Form type and periodicity from the regime, read as stored for the periodicity and trimmed for the type.
TEST_F(OutilsTVA, RegimeDuDossier) {
  const struct {
    const char* Regime;
    const char* Mensuel;
    TTypeTVA Type;
    int Periodicite;
    bool CongesPayes;
  } cas[] = {{" ST ", "", TTypeTVA::ttvaCA12, 0, false}, {"ST", "", TTypeTVA::ttvaCA12, 2, false},
             {"AST", "", TTypeTVA::ttvaCA12A, 2, false}, {"ADT", "", TTypeTVA::ttvaCA12A, 2, false},
             {"RS", "M", TTypeTVA::ttvaCA3, 0, true},    {"RS", "T", TTypeTVA::ttvaCA3, 1, false},
             {"EO", "", TTypeTVA::ttvaCA3, 1, false},    {"RT", "M", TTypeTVA::ttvaCA3, 1, false},
             {"AET", "", TTypeTVA::ttvaCA3, 1, false},   {"RN", "", TTypeTVA::ttvaCA3, 0, false},
             {"EM", "", TTypeTVA::ttvaCA3, 0, true},     {"", "", TTypeTVA::ttvaCA3, 0, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string("'") + c.Regime + "' " + c.Mensuel);
    Dossier().DOS_REG = c.Regime;
    Parametre("PAR_CERFA_TVA_TM", c.Mensuel);
    EXPECT_EQ(TypeTVADossier(), c.Type);
    EXPECT_EQ(PeriodiciteTVA(), c.Periodicite);
    EXPECT_EQ(AcompteCongesPayesPossible(), c.CongesPayes);
    EXPECT_EQ(TypeCerfaTexte(), c.Type == TTypeTVA::ttvaCA3 ? "CA3" : "CA12");
  }
  EXPECT_EQ(TypeTVARegime(" ST "), TTypeTVA::ttvaCA3);
  EXPECT_FALSE(AcompteCongesPayesPossible(TTypeTVA::ttvaCA12));

  // Group returns only on the CA3 form; annual framing only on an annual form.
  Parametre("PAR_GROUPE_TVA", true);
  Parametre("PAR_CADRER_SUR_EXO", true);
  Dossier().DOS_REG = "RN";
  EXPECT_TRUE(GroupeTVA());
  EXPECT_FALSE(CadrerSurExercice());
  Dossier().DOS_REG = "ST";
  EXPECT_FALSE(GroupeTVA());
  EXPECT_TRUE(CadrerSurExercice());
  Parametre("PAR_ECART_TVA", C(1.5));
  EXPECT_EQ(EcartTVA(), C(1.5));
  Sql("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 2 WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  EXPECT_TRUE(ActiviteArretee());
  Sql("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 4 WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  EXPECT_FALSE(ActiviteArretee());
}

// The return period of a date: the month, the quarter cut at the exercise's start, the year.
TEST_F(OutilsTVA, PeriodesDeDeclaration) {
  const struct {
    const char* Regime;
    TDateTime DebutExercice, FinExercice, Date, Debut, Fin;
  } cas[] = {
      {"RT", D(1, 4, 2024), D(31, 3, 2025), D(15, 5, 2024), D(1, 4, 2024), D(30, 6, 2024)},
      {"RT", D(15, 5, 2024), D(31, 3, 2025), D(15, 5, 2024), D(15, 5, 2024), D(30, 6, 2024)},
      {"RT", D(1, 1, 2024), D(31, 12, 2024), D(2, 12, 2024), D(1, 10, 2024), D(31, 12, 2024)},
      {"RN", D(10, 1, 2024), D(31, 12, 2024), D(20, 1, 2024), D(10, 1, 2024), D(31, 1, 2024)},
      {"RN", D(10, 1, 2024), D(31, 12, 2024), D(20, 2, 2024), D(1, 2, 2024), D(29, 2, 2024)},
      {"ST", D(1, 7, 2024), D(30, 6, 2025), D(10, 6, 2025), D(1, 1, 2024), D(30, 6, 2025)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Regime) + " " + DateToStr(c.Date));
    Dossier().DOS_REG = c.Regime;
    Dossier().DOS_DEB_EX0 = c.DebutExercice;
    Dossier().DOS_FIN_EX0 = c.FinExercice;
    TDateTime debut = 1, fin = 1;
    CalculerPeriodeTVA(c.Date, debut, fin);
    EXPECT_EQ(DateToStr(debut), DateToStr(c.Debut));
    EXPECT_EQ(DateToStr(fin), DateToStr(c.Fin));
  }
  // Annual, framed on the exercise; then the dates stored on the annual return of the month win.
  Parametre("PAR_CADRER_SUR_EXO", true);
  TDateTime debut = 0, fin = 0;
  CalculerPeriodeTVA(D(10, 6, 2025), debut, fin);
  EXPECT_EQ(debut, D(1, 7, 2024));
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2025, 6, FALSE, FALSE, 0)");
  const std::string ct = Lignes("SELECT CT_CODE FROM CERFA_TVA").at(0);
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (%s, \"DATE_DEB_N\", \"%d\")", ct,
             static_cast<int>(D(15, 7, 2024))));
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (%s, \"DATE_DECL\", \"%d\")", ct,
             static_cast<int>(D(20, 6, 2025))));
  CalculerPeriodeTVA(D(10, 6, 2025), debut, fin);
  EXPECT_EQ(DateToStr(debut), "15/07/2024");
  EXPECT_EQ(DateToStr(fin), "20/06/2025");

  // The start of the exercise of a later date: the next day after a month-end exercise end only.
  Dossier().DOS_DEB_EX0 = D(1, 1, 2024);
  Dossier().DOS_FIN_EX0 = D(31, 12, 2024);
  EXPECT_EQ(DebutExerciceDeDate(D(1, 3, 2025)), D(1, 1, 2025));
  EXPECT_EQ(DebutExerciceDeDate(D(1, 3, 2024)), D(1, 1, 2024));
  Dossier().DOS_FIN_EX0 = D(15, 12, 2024);
  EXPECT_EQ(DebutExerciceDeDate(D(1, 3, 2025)), D(1, 1, 2024));
  EXPECT_FALSE(DateAutreQue31Decembre(D(31, 12, 2023)));
  EXPECT_TRUE(DateAutreQue31Decembre(D(30, 12, 2023)));
}

// The next period to declare: the exercise's first month without any return, then the month after the last.
TEST_F(OutilsTVA, ProchainePeriodeADeclarer) {
  Dossier().DOS_REG = "RN";
  EXPECT_EQ(ProchainePeriodeDeclaration(2024, 4, 1, 2025, 3, 31, 0, false), "04/2024");
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 12, FALSE, FALSE, 0)");
  EXPECT_EQ(ProchainePeriodeDeclaration(2024, 4, 1, 2025, 3, 31, 0, false), "01/2025");
  // A group dossier whose last return of the month is not the group's declares that month again.
  EXPECT_EQ(ProchainePeriodeDeclaration(2024, 4, 1, 2025, 3, 31, 0, true), "12/2024");
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 12, FALSE, TRUE, 0)");
  EXPECT_EQ(ProchainePeriodeDeclaration(2024, 4, 1, 2025, 3, 31, 0, true), "01/2025");
  Dossier().DOS_REG = "RT";
  EXPECT_EQ(ProchainePeriodeDeclaration(2024, 4, 1, 2025, 3, 31, 0, false), "03/2025");
  Dossier().DOS_REG = "ST";
  EXPECT_EQ(ProchainePeriodeDeclaration(2024, 4, 1, 2025, 3, 31, 0, false), "12/2024");
}

TEST(ClassementComptesTVA, Racines) {
  const struct {
    const char* Compte;
    int SensTVA, SensHT, SensHTImmo;
    bool SoumisTVA;
  } cas[] = {{"44571", 1, 0, 0, true}, {"4452", 1, 0, 0, true},  {"44566", 2, 0, 0, true}, {"4455", 0, 0, 0, true},
             {"6061", 0, 2, 2, true},  {"6063", 0, 2, 2, true},  {"6411", 0, 2, 2, false}, {"6331", 0, 2, 2, true},
             {"6475", 0, 2, 2, true},  {"6611", 0, 2, 2, false}, {"665", 0, 2, 2, true},   {"603", 0, 2, 2, false},
             {"706", 0, 1, 1, true},   {"2154", 0, 0, 2, true},  {"2800", 0, 0, 0, true},  {"", 0, 0, 0, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Compte);
    EXPECT_EQ(SensCompteTVA(c.Compte), c.SensTVA);
    EXPECT_EQ(SensCompteHT(c.Compte, false), c.SensHT);
    EXPECT_EQ(SensCompteHT(c.Compte, true), c.SensHTImmo);
    EXPECT_EQ(EstCompteSoumisTVA(c.Compte), c.SoumisTVA);
  }
  for (const auto& [compte, client, fournisseur, achat] :
       {std::tuple{"419100", true, false, false}, {"419", false, false, false}, {"409100", false, true, false},
        {"604000", false, false, true}, {"611000", false, false, true}, {"622600", false, false, true},
        {"607000", false, false, false}}) {
    EXPECT_EQ(EstCompteAcompteClient(compte), client) << compte;
    EXPECT_EQ(EstCompteAcompteFournisseur(compte), fournisseur) << compte;
    EXPECT_EQ(EstCompteAchatPrestations(compte), achat) << compte;
  }
  EXPECT_TRUE(EstTaux10Ou20(C(10)));
  EXPECT_FALSE(EstTaux10Ou20(C(19.6)));
}

// Reads of an account: the cached chart, and an account written by statement since the opening.
TEST_F(OutilsTVA, LecturesDesComptes) {
  Sql("INSERT INTO COMPTE (CPT_CODE, TVA_CODE, CPT_TYPE_TVA, CPT_INTRA_COMM, CPT_COL) VALUES (\"706000\", \"T\", \"E\", TRUE, FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  Sql("INSERT INTO COMPTE (CPT_CODE, TVA_CODE, CPT_TYPE_TVA, CPT_INTRA_COMM, CPT_COL) VALUES (\"707000\", \"R\", \"D\", FALSE, FALSE)");
  EXPECT_EQ(CodeTVACompte("706000"), "T");
  EXPECT_EQ(LireTypeTVACompte("706000"), "E");
  EXPECT_EQ(TypeTVACompte("706000"), 'E');
  EXPECT_TRUE(EstCompteIntraCommunautaire("706000"));
  EXPECT_EQ(CodeTVACompte("707000"), "R");
  EXPECT_EQ(TypeTVACompte("707000"), 'D');
  EXPECT_FALSE(EstCompteIntraCommunautaire("707000"));
  EXPECT_EQ(CodeTVACompte("708000"), "");
  EXPECT_EQ(LireTypeTVACompte("708000"), "");
  EXPECT_EQ(TypeTVACompte("708000"), ' ');
  EXPECT_FALSE(EstCompteIntraCommunautaire("708000"));

  Code("T", 20, "", "445660", "445710");
  Code("R", 5.5, "", "445660", "445715");
  RelireTVA();
  EXPECT_EQ(CodeTVACompteTVA("445715"), "R");
  EXPECT_EQ(CodeTVACompteTVA("445660"), "T");
  EXPECT_EQ(CodeTVACompteTVA("445799"), "");
  EXPECT_EQ(ObtenirCompteTVA("R", 1, C(5.5)), "445715");
  EXPECT_EQ(ObtenirCompteTVA("R", 2, C(5.5)), "445660");
  EXPECT_EQ(ObtenirCompteTVA("R", 2, C(20)), "");
  EXPECT_THROW(ObtenirCompteTVA("R", 3, C(5.5)), EGestion);
  EXPECT_NO_THROW(ObtenirCompteTVA("X", 3, C(5.5)));
  EXPECT_TRUE(CompteTVAPartage(2));
  EXPECT_FALSE(CompteTVAPartage(1));
  EXPECT_TRUE(ColonneTVAPartagee("TVA_CPT_DEDUCTIBLE"));
  EXPECT_FALSE(ColonneTVAPartagee("TVA_CPT_COLLECTEE"));
}

// Customers and suppliers on VAT on receipts, and the settlement-entry rules of the options.
TEST_F(OutilsTVA, TiersSurEncaissements) {
  EXPECT_FALSE(ExisteClientTVAEncaissement());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"C001\", \"N\", \"E\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"C002\", \"O\", \"D\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"707000\", \"O\", \"E\", FALSE)");
  EXPECT_FALSE(ExisteClientTVAEncaissement());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"706000\", \"O\", \"E\", FALSE)");
  EXPECT_TRUE(ExisteClientTVAEncaissement());
  EXPECT_FALSE(ExisteFournisseurTVAEncaissement());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"622000\", \"O\", \"E\", FALSE)");
  EXPECT_TRUE(ExisteFournisseurTVAEncaissement());

  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"C100\", \"O\", \"E\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_TYPE_TVA, CPT_COL) VALUES (\"F100\", \"O\", \"E\", FALSE)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE) VALUES (\"BQ\", 3)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE) VALUES (\"VT\", 2)");
  Rafraichir(Compta().TableJOURNAL());
  EXPECT_FALSE(SaisieEncaissementClientRequise("E", "BQ", "C100"));  // the option is off
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Parametre("PAR_SAISIE_ENC_FOURN", true);
  EXPECT_TRUE(SaisieEncaissementClientRequise("E", "BQ", "C100"));
  EXPECT_FALSE(SaisieEncaissementClientRequise("D", "BQ", "C100"));
  EXPECT_FALSE(SaisieEncaissementClientRequise("E", "VT", "C100"));
  EXPECT_FALSE(SaisieEncaissementClientRequise("E", "BQ", "C002"));
  EXPECT_FALSE(SaisieEncaissementClientRequise("E", "BQ", "F100"));
  EXPECT_TRUE(SaisieDecaissementFournisseurRequise("E", "BQ", "F100"));
  EXPECT_TRUE(SaisieDecaissementsFournisseurs());
}

// The used codes of a side: at most 20, a 21st ignored; both sides in parallel positions.
TEST_F(OutilsTVA, TablesDesCodesUtilises) {
  for (int i = 1; i <= 21; ++i) {
    const std::string code = Format("C%.2d", i);
    Code(code, i, "", i == 3 ? "" : "445660", "445710");
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, TVA_CODE, CPT_COL) VALUES (\"706%.3d\", \"%s\", FALSE)", i, code));
  }
  Code("LIBRE", 20, "", "445660", "445710");  // never used
  Code("NON_AFFECTE", 0, "", "445660", "445710");
  Sql("INSERT INTO COMPTE (CPT_CODE, TVA_CODE, CPT_COL) VALUES (\"706999\", \"NON_AFFECTE\", FALSE)");
  RelireTVA();
  EXPECT_TRUE(ExisteCodeTVA("LIBRE"));
  EXPECT_FALSE(ExisteCodeTVA("C22"));
  EXPECT_FALSE(EstCodeTVAUtilise("LIBRE"));
  EXPECT_TRUE(EstCodeTVAUtilise("C21"));

  TListeCodeTVA collectee;
  collectee[20].Code = "reste";
  ChargerTauxTVA(1, collectee);
  EXPECT_EQ(collectee[1].Code, "C01");
  EXPECT_EQ(collectee[20].Code, "C20");  // the 21st is ignored
  EXPECT_EQ(IndiceTauxTVA("C07", collectee, C(7)), 7);
  EXPECT_EQ(IndiceTauxTVA("C07", collectee, C(8)), -1);
  EXPECT_EQ(IndiceTauxTVA("C21", collectee, C(21)), -1);
  TListeCodeTVA deductible;
  ChargerTauxTVA(2, deductible);
  EXPECT_EQ(deductible[3].Code, "C04");  // C03 has no deductible account

  TListeCodeTVA col, ded;
  ded[3].Code = "avant";
  ChargerCodesTVAUtilises(col, ded);
  EXPECT_EQ(col[3].Code, "C03");
  EXPECT_EQ(ded[3].Code, "avant");  // a position not written keeps what it held
  EXPECT_EQ(ded[4].Code, "C04");
  EXPECT_EQ(col[20].Code, "C20");

  // The duplicate check of the codes window.
  EXPECT_TRUE(CodeTVADateExiste("C01", "", 0, 0, 0));
  EXPECT_FALSE(CodeTVADateExiste("C01", "", 0, 0, D(31, 12, 2013)));
  EXPECT_FALSE(CodeTVADateExiste("C01", "C01", 1, 0, 0));
  EXPECT_TRUE(CodeTVADateExiste("C01", "C02", 1, 0, 0));
  EXPECT_FALSE(CodeTVADateExiste("C01", "", 2, 0, 0));
}

// Renaming a code reaches every table that carries codes; cut short by a failure, a second run completes it.
TEST_F(OutilsTVA, RenommerUnCode) {
  Code("ANC", 20, "", "445660", "445710");
  RelireTVA();
  const char* const tables[] = {"LIGNE_ECRITURE", "COMPTE", "DUS_TVA", "ENC_TVA", "DEC_TVA", "REGUL_TVA",
                                "LIGNE_TVA_ENCAISSEMENT", "LIGNE_TVA_DECAISSEMENT", "SAISIE_HT", "HISTO_LIGNE_ECRITURE"};
  for (const char* t : tables) Sql(std::string("INSERT INTO ") + t + " (TVA_CODE) VALUES (\"ANC\")");
  const auto codes = [&] {
    std::string lu;
    for (const char* t : tables) lu += Lignes(std::string("SELECT TVA_CODE FROM ") + t).at(0) + " ";
    return lu;
  };
  // The update of REGUL_TVA fails: what came before it is done, what comes after it is not.
  Sql("ALTER TABLE REGUL_TVA RENAME TO REGUL_TVA_MISE_DE_COTE");
  EXPECT_ANY_THROW(RenommerCodeTVA("ANC", "NOUV"));
  Sql("ALTER TABLE REGUL_TVA_MISE_DE_COTE RENAME TO REGUL_TVA");
  EXPECT_EQ(codes(), "NOUV NOUV NOUV NOUV NOUV ANC ANC ANC ANC ANC ");
  RenommerCodeTVA("ANC", "NOUV");
  EXPECT_EQ(codes(), "NOUV NOUV NOUV NOUV NOUV NOUV NOUV NOUV NOUV NOUV ");
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM TVA"), std::vector<std::string>{"NOUV"});
  Currency taux;
  EXPECT_TRUE(LireTauxTVA("NOUV", taux, D(1, 1, 2024)));
  EXPECT_FALSE(LireTauxTVA("ANC", taux, D(1, 1, 2024)));
}

// A data-layer table copied whole into a memory table, its filter put back; the first month of an exercise
// without a regular return.
TEST_F(OutilsTVA, CopieEnMemoireEtPremierMoisSansDeclaration) {
  Code("A", 20, "");
  Code("B", 10, "");
  RelireTVA();
  TKELTable& t = *Compta().TableTVA();
  t.SetFilter("TVA_CODE = 'A'");
  t.SetFiltered(true);
  TMemTable copie;
  CopierTableEnMemoire(t, copie);
  EXPECT_TRUE(copie.Active());
  EXPECT_EQ(copie.RecordCount(), 2);
  EXPECT_TRUE(t.Filtered());
  EXPECT_EQ(t.RecordCount(), 1);
  t.SetFiltered(false);

  Dossier().DOS_DEB_EX0 = D(1, 4, 2024);
  Dossier().DOS_FIN_EX0 = D(31, 3, 2025);
  EXPECT_TRUE(EstDebutExerciceSansDeclaration(2024, 4));
  EXPECT_FALSE(EstDebutExerciceSansDeclaration(2024, 5));
  EXPECT_TRUE(EstDebutExerciceSansDeclaration(2025, 4));  // the day after the exercise's end
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 4, FALSE, FALSE, 2)");
  const std::string annexe = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) VALUES (" + annexe + ", \"08\")");
  EXPECT_TRUE(EstDebutExerciceSansDeclaration(2024, 4));  // an annex return is no regular one
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 4, FALSE, FALSE, 0)");
  const std::string ct = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  EXPECT_TRUE(EstDebutExerciceSansDeclaration(2024, 4));  // a return without lines
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) VALUES (" + ct + ", \"08\")");
  EXPECT_FALSE(EstDebutExerciceSansDeclaration(2024, 4));
}

// The opening-entry key: date, journal and label, numbers that are not numbers read as 0.
TEST(LibelleANouveau, Decomposition) {
  int32_t j = 0, m = 0, a = 0;
  std::string journal, libelle;
  DecomposerLibelleANouveau("15/03/2023 -VT- Facture 12£¤1200£¤0", j, m, a, journal, libelle);
  EXPECT_EQ(Format("%d/%d/%d %s|%s", j, m, a, journal, libelle), "15/3/2023 VT|Facture 12");
  DecomposerLibelleANouveau("xx/03/20a3 -AC- Avoir£¤", j, m, a, journal, libelle);
  EXPECT_EQ(Format("%d/%d/%d %s|%s", j, m, a, journal, libelle), "0/3/0 AC|Avoir");
  DecomposerLibelleANouveau("sans séparateur", j, m, a, journal, libelle);
  EXPECT_EQ(Format("%d/%d/%d %s|%s", j, m, a, journal, libelle), "0/0/0 |");
}

}  // namespace
