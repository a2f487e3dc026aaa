// The tax filings of the progress feed: the due-date rules as tables of cases, the log of sent files (last
// sent first, filters), and the filing steps on real dossiers with the progress table double.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "platformlink/avancement/U_AvancementCompta.h"
#include "platformlink/avancement/tests/AvancementTest.h"

using namespace kel;
using namespace kel::test;
namespace EA = kel::EcheancesAvancement;

namespace {

TDateTime D(int A, int M, int J) { return EncodeDate(A, M, J); }

TEST(EcheancesAvancement, LiasseSelonLaFinDExercice) {
  struct {
    TDateTime Fin;
    int Annee;
    TDateTime Attendu;
  } cas[] = {{D(2024, 6, 30), 2024, D(2024, 10, 15)},
             {D(2024, 12, 31), 2024, D(2025, 5, 5)},
             {D(2024, 12, 31), 2025, D(2026, 5, 5)},
             // Past the month's length the day moves to the next month, here into the next year.
             {D(2024, 9, 20), 2024, D(2025, 1, 4)},
             {D(2024, 10, 31), 2024, D(2025, 2, 15)},
             // E1's day (28, the exercise ending on 29 February of a leap year) plus 15.
             {D(2024, 2, 29), 2024, D(2024, 6, 12)}};
  for (const auto& c : cas)
    EXPECT_EQ(DateCourte(EA::EcheanceLiasse(c.Fin, c.Annee)), DateCourte(c.Attendu)) << DateCourte(c.Fin);
}

TEST(EcheancesAvancement, NumerosDesAcomptesIS) {
  // End date -> instalment numbers of March, June, September, December.
  const std::map<std::string, std::vector<int>> cas = {
      {"20241231", {1, 2, 3, 4}}, {"20250219", {1, 2, 3, 4}}, {"20241120", {1, 2, 3, 4}}, {"20250220", {4, 1, 2, 3}},
      {"20250315", {4, 1, 2, 3}}, {"20250519", {4, 1, 2, 3}}, {"20250520", {3, 4, 1, 2}}, {"20250819", {3, 4, 1, 2}},
      {"20250820", {2, 3, 4, 1}}, {"20241119", {2, 3, 4, 1}}};
  for (const auto& [fin, numeros] : cas) {
    const TDateTime f = D(std::stoi(fin.substr(0, 4)), std::stoi(fin.substr(4, 2)), std::stoi(fin.substr(6, 2)));
    std::vector<int> obtenus;
    for (int m : {3, 6, 9, 12}) obtenus.push_back(EA::NumeroAcompteIS(f, m));
    EXPECT_EQ(obtenus, numeros) << fin;
  }
}

TEST(EcheancesAvancement, TVSAncienneEtNouvelleRegle) {
  EXPECT_EQ(DateCourte(EA::EcheanceTVS(D(2016, 1, 1), 2016)), "20161130");
  EXPECT_EQ(DateCourte(EA::EcheanceTVS(D(2016, 1, 1), 2017)), "20180115");
  EXPECT_EQ(DateCourte(EA::EcheanceTVS(D(2016, 10, 1), 2016)), "20180115");
  EXPECT_EQ(DateCourte(EA::EcheanceTVS(D(2015, 10, 1), 2016)), "20180115");
  EXPECT_EQ(DateCourte(EA::EcheanceTVS(D(2015, 10, 1), 2015)), "20151130");
}

TEST(EcheancesAvancement, MoisEtEcheancesDeTVA) {
  auto mois = [](const char* regime, int annee) {
    std::vector<int> r;
    for (int m = 1; m <= 12; ++m)
      if (EA::MoisTVA(regime, annee, m)) r.push_back(m);
    return r;
  };
  EXPECT_EQ(mois("EM", 2024).size(), 12u);
  EXPECT_EQ(mois("RT", 2024), (std::vector<int>{3, 6, 9, 12}));
  EXPECT_EQ(mois("ADT", 2024), (std::vector<int>{3, 6, 9, 12}));
  EXPECT_EQ(mois("ST", 2014), (std::vector<int>{3, 6, 9, 11}));
  EXPECT_EQ(mois("ST", 2015), (std::vector<int>{6, 11}));
  EXPECT_TRUE(mois("XX", 2024).empty());
  // ST 2014: due in April, July, October and December.
  std::vector<std::string> st;
  for (int m : mois("ST", 2014)) st.push_back(DateCourte(EA::EcheanceTVA("ST", 2014, m, 15)));
  EXPECT_EQ(st, (std::vector<std::string>{"20140415", "20140715", "20141015", "20141215"}));
  // Two months later for AST / ADT, into the next year; a due day past the month's end is lowered.
  EXPECT_EQ(DateCourte(EA::EcheanceTVA("AST", 2024, 12, 5)), "20250205");
  EXPECT_EQ(DateCourte(EA::EcheanceTVA("EM", 2024, 1, 31)), "20240229");
  EXPECT_EQ(DateCourte(EA::EcheanceTVA("EM", 2024, 12, 15)), "20250115");
}

TEST(EcheancesAvancement, AnneeDecaleeEtFinDeFevrier) {
  EXPECT_EQ(DateCourte(EA::FinPlusUnAn(D(2024, 2, 29))), "20250228");
  EXPECT_EQ(DateCourte(EA::FinPlusUnAn(D(2024, 12, 31))), "20251231");
  EXPECT_EQ(DateCourte(EA::AnneePrecedente(D(2025, 2, 28))), "20240229");
  EXPECT_EQ(DateCourte(EA::AnneePrecedente(D(2024, 2, 29))), "20230228");
  EXPECT_EQ(DateCourte(EA::AnneePrecedente(D(2025, 3, 31))), "20240331");
}

TEST(JournalEnvoisEDI, DernierEnvoiSousLeFiltre) {
  TJournalEnvoisEDI journal;
  auto envoi = [](const char* code, const char* num, const char* decl, const char* rof, TDateTime periode) {
    TEnvoiEDIAvancement e;
    e.Code = code;
    e.Num = num;
    e.TypeEdi = "T";
    e.IdentDest = "DGI";
    e.TypeDecl = decl;
    e.Rof = rof;
    e.Periode = periode;
    e.Millesime = 2024;
    return e;
  };
  // "10" was sent after "9": compared as numbers.
  journal.Charger({envoi("9", "N9", "A", "IS1", D(2024, 1, 1)), envoi("10", "N10", "N", "TVA1", D(2024, 1, 1)),
                   envoi("2", "N2", "G", "TS*1", D(2024, 2, 1))});
  const std::string cle = "GET_TYPE_EDI;GET_IDENT_DEST;GET_PERIODE";
  auto num = [&](const std::string& champs, const std::vector<std::string>& valeurs) {
    const TEnvoiEDIAvancement* e = journal.Chercher(champs, valeurs);
    return e ? e->Num : std::string("-");
  };
  EXPECT_EQ(num(cle, {"T", "DGI", TJournalEnvoisEDI::Cle(D(2024, 1, 1))}), "N10");
  EXPECT_EQ(num(cle, {"T", "DGI", TJournalEnvoisEDI::Cle(D(2024, 3, 1))}), "-");
  EXPECT_EQ(num("GET_TYPE_DECL;GET_MILLESIME", {"G", "2024"}), "N2");
  // A filter set but off selects nothing out.
  journal.DefinirFiltre(TFiltreEDI::Egal("GET_ROF", "IS*"));
  EXPECT_EQ(num(cle, {"T", "DGI", TJournalEnvoisEDI::Cle(D(2024, 1, 1))}), "N10");
  journal.ActiverFiltre(true);
  EXPECT_EQ(num(cle, {"T", "DGI", TJournalEnvoisEDI::Cle(D(2024, 1, 1))}), "N9");
  journal.DefinirFiltre(TFiltreEDI::Egal("GET_TYPE_DECL", "N").Ou("GET_TYPE_DECL", "G"));
  EXPECT_EQ(journal.Filtre().Texte(), "((GET_TYPE_DECL = 'N') OR (GET_TYPE_DECL = 'G'))");
  EXPECT_EQ(num(cle, {"T", "DGI", TJournalEnvoisEDI::Cle(D(2024, 1, 1))}), "N10");
  EXPECT_EQ(num(cle, {"T", "DGI", TJournalEnvoisEDI::Cle(D(2024, 2, 1))}), "N2");
  // A reference read from the dossier is matched as it is: its "*" is no wildcard.
  journal.DefinirFiltre(TFiltreEDI::Egal("GET_ROF", "TS*", false));
  EXPECT_EQ(num("GET_TYPE_EDI", {"T"}), "-");
  journal.DefinirFiltre(TFiltreEDI::Egal("GET_ROF", "TS*1", false));
  EXPECT_EQ(num("GET_TYPE_EDI", {"T"}), "N2");
  EXPECT_EQ(TFiltreEDI::Egal("GET_ROF", "IS*").Texte(), "(GET_ROF = 'IS*')");
}

// ---- Filing steps on a dossier ---------------------------------------------------------------------------------

class Declarations : public TAvancementDossierTest {
protected:
  // A sent file of the dossier's log.
  static void Envoi(int Code, const char* TypeEdi, const char* TypeDecl, const char* Dest, const char* Periode,
                    const char* Rof = "", const char* Millesime = "", const char* Acs = "", const char* Acc = "",
                    TDateTime Date = EncodeDate(2024, 2, 15)) {
    KELBdd::ExecuterSQL(
        "DB_C_COMPTA",
        Format("INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_CODE, GET_NUM, GET_TYPE_ENVOI, GET_TYPE_EDI, "
               "GET_TYPE_DECL, GET_IDENT_DEST, GET_PERIODE, GET_ROF, GET_MILLESIME, GET_NIVEAU_ACS, GET_NIVEAU_ACC, "
               "GET_DATE) VALUES (\"1\", \"D1\", \"%d\", \"INF%d\", \"R\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", "
               "\"%s\", \"%s\", \"%s\", %s)",
               Code, Code, TypeEdi, TypeDecl, Dest, Periode, Rof, Millesime, Acs, Acc,
               KELValSQLJet::Instance().LaDate(Date)));
  }
  void Regime(const char* Reg, const char* Plan = "BIC", char Imposition = 'S', const char* RegFisc = "RN") {
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.DOS_REG = Reg;
    d.PR_CODE = Plan;
    d.DOS_IMP = Imposition;
    d.DOS_REG_FISC = RegFisc;
  }
  // Runs one step with the log loaded as the run loads it.
  template <class F>
  void Etape(F Pas) {
    TAvancementQuibClient lien;
    Feed.ChargerEnvoisEDI();
    (Feed.*Pas)(lien);
  }
  TTraitementAvancementCompta Feed;
};

TEST_P(Declarations, TVAMensuelleSurDeuxAnsAvecLeFichierEnvoye) {
  Regime("EM");
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE) VALUES (2024, 1, FALSE)");
  Envoi(1, "T", "", "DGI", "01/01/2024", "", "", "A", "T");
  Envoi(2, "T", "", "DGI", "01/02/2024", "", "", "", "", D(2024, 3, 10));
  Etape(&TTraitementAvancementCompta::AlimenterTVA);
  const std::vector<std::string> v = Table->ValeursDe("TVA (3310-CA3)");
  // January 2024 to November 2025; December 2025 is due past E1 (15 January 2026).
  ASSERT_EQ(v.size(), 23u);
  EXPECT_EQ(v.front(), "TVA (3310-CA3)|202402||n0|20240215|20240215|INF1|1|3|DGI");
  EXPECT_EQ(v[1], "TVA (3310-CA3)|202403||n0|20240315|20240310|INF2|0|0|DGI");
  // No file for March: sent without realisation, number, states or recipient.
  EXPECT_EQ(v[2], "TVA (3310-CA3)|202404||n0|20240415|-");
  EXPECT_EQ(v.back(), "TVA (3310-CA3)|202512||n0|20251215|-");
  EXPECT_EQ(Table->Familles, (std::vector<std::string>{"CE_EDI-TVA|TVA|10|2"}));
  EXPECT_EQ(Table->Codes,
            (std::vector<std::string>{"CE_EDI-TVA|TVA (3310-CA3)|TVA (3310-CA3)|Déclaration de la TVA (3310-CA3)|--"}));
}

TEST_P(Declarations, LectureDUnEnvoiTrouveOuNon) {
  TEnvoiEDIAvancement e;
  e.Num = "INF9";
  e.Date = D(2024, 3, 5);
  e.NiveauAcs = "P";
  e.NiveauAcc = "T";
  e.IdentDest = "DGI";
  Feed.LireEnvoiEDI(&e);
  EXPECT_EQ(Feed.DateDeclaration + "|" + Feed.NumInfent + "|" + std::to_string(Feed.SuiviACS) + "|" +
                std::to_string(Feed.SuiviARS) + "|" + Feed.Destinaire,
            "20240305|INF9|2|3|DGI");
  Feed.LireEnvoiEDI(nullptr);
  EXPECT_EQ(Feed.DateDeclaration + "|" + Feed.NumInfent + "|" + std::to_string(Feed.SuiviACS) + "|" +
                std::to_string(Feed.SuiviARS) + "|" + Feed.Destinaire,
            "||0|0|");
}

TEST_P(Declarations, JourDEcheanceDuDossierEtRegimeSimplifie) {
  // The due day written on March's return holds from then on.
  Regime("RT");
  Sql("INSERT INTO CERFA_TVA (CT_CODE, CT_ANNEE, CT_MOIS, CT_ACOMPTE) VALUES (7, 2024, 3, FALSE)");
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (7, \"JOUR\", \"24\")");
  Etape(&TTraitementAvancementCompta::AlimenterTVA);
  std::vector<std::string> v = Table->ValeursDe("TVA (3310-CA3)");
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[0], "TVA (3310-CA3)|202404||n0|20240424|-");
  EXPECT_EQ(v[1], "TVA (3310-CA3)|202407||n0|20240724|-");

  // ST ending on 31 December: instalments of July and December, the annual return on 30 April.
  Table->Valeurs.clear();
  Regime("ST");
  Etape(&TTraitementAvancementCompta::AlimenterTVA);
  EXPECT_EQ(Table->ValeursDe("TVA (3514 Acompte)").size(), 4u);
  EXPECT_EQ(Table->ValeursDe("TVA (3514 Acompte)").front(), "TVA (3514 Acompte)|202407||n0|20240715|-");
  EXPECT_EQ(Table->ValeursDe("TVA (3517-S)"), (std::vector<std::string>{"TVA (3517-S)|202504||n0|20250430|-"}));

  // An unknown regime sends nothing and registers nothing.
  Table->Valeurs.clear();
  Table->Familles.clear();
  Regime("XX");
  Etape(&TTraitementAvancementCompta::AlimenterTVA);
  EXPECT_TRUE(Table->Valeurs.empty());
  EXPECT_TRUE(Table->Familles.empty());
}

TEST_P(Declarations, LiassesEtTableauxOG) {
  Parametre("PAR_ID_OGA", 12);
  Envoi(3, "F", "", "DGI", "31/12/2024", "", "", "", "", D(2025, 5, 2));
  Envoi(4, "F", "", "OGA1", "31/12/2024");
  // A later file whose period cannot be read matches no period: it costs that row only.
  Envoi(8, "F", "", "DGI", "pas une date");
  Regime("", "BIC", 'S');
  Etape(&TTraitementAvancementCompta::AlimenterLiasses);
  EXPECT_EQ(Table->ValeursDe("Liasse fiscale(2065)"),
            (std::vector<std::string>{"Liasse fiscale(2065)|202505||n0|20250505|20250502|INF3|0|0|DGI"}));
  EXPECT_EQ(Table->ValeursDe("Tableaux OG"),
            (std::vector<std::string>{"Tableaux OG|202505||n0|20250505|20240215|INF4|0|0|OGA1"}));
  // An agricultural dossier taxed "S" has no package, its OG tables still go.
  Table->Valeurs.clear();
  Regime("", "AGR", 'S');
  Etape(&TTraitementAvancementCompta::AlimenterLiasses);
  EXPECT_TRUE(Table->ValeursDe("Liasse fiscale(2143)").empty());
  EXPECT_TRUE(Table->ValeursDe("Liasse fiscale(2139)").empty());
  EXPECT_EQ(Table->ValeursDe("Tableaux OG").size(), 1u);
}

TEST_P(Declarations, CETAuSeuilDuChiffreDAffaires) {
  for (const auto& [ca, nombre] : std::vector<std::pair<const char*, size_t>>{{"499999.99", 0}, {"500000", 7}}) {
    Table->Valeurs.clear();
    Sql("DELETE FROM CET_CVAE", "DB_D_REVISION");
    Sql(std::string("INSERT INTO CET_CVAE (CVAE_CA_N1) VALUES (") + ca + ")", "DB_D_REVISION");
    Etape(&TTraitementAvancementCompta::AlimenterCET);
    // Per year 2024 and 2025: the instalments of 2024 and 2025, and the forms of 2024 only (those of 2025
    // fall due after E1).
    std::set<std::string> codes;
    for (const std::string& v : Table->Valeurs) codes.insert(v.substr(0, v.find('|')));
    EXPECT_EQ(codes.size(), nombre) << ca;
  }
  EXPECT_EQ(Table->ValeursDe("1329AC - 1er acompte").front(), "1329AC - 1er acompte|202406||n0|20240615|-");
  EXPECT_EQ(Table->ValeursDe("1329DEF").size(), 1u);
  // Form 1327 of 2024 done on the date its values keep.
  EXPECT_EQ(Table->ValeursDe("1327/1327S"), std::vector<std::string>{"1327/1327S|202512||n0|20251231|-"});
  Sql("INSERT INTO CFE_1327 (CFE_CODE, CFE_TEXTE) VALUES (\"KEL2024_DATE\", \"15/11/2025\")", "DB_D_REVISION");
  Table->Valeurs.clear();
  Etape(&TTraitementAvancementCompta::AlimenterCET);
  EXPECT_EQ(Table->ValeursDe("1327/1327S"), std::vector<std::string>{"1327/1327S|202512||n0|20251231|20251115"});
}

TEST_P(Declarations, AcomptesEtSoldeDeLIS) {
  Regime("", "BIC", 'S');
  Envoi(5, "P", "1", "DGI", "01/03/2024", "IS-1");
  Envoi(6, "P", "S", "DGI", "", "IS-1", "2025");
  Etape(&TTraitementAvancementCompta::AlimenterIS);
  EXPECT_EQ(Table->ValeursDe("2571 - 1er acompte").front(),
            "2571 - 1er acompte|202403||n0|20240315|20240215|INF5|0|0|DGI");
  EXPECT_EQ(Table->ValeursDe("2571 - 4ème acompte").size(), 2u);
  EXPECT_EQ(Table->ValeursDe("2572"), (std::vector<std::string>{"2572|202505||n0|20250515|20240215|INF6|0|0|DGI"}));
  // Not taxed "S": nothing.
  Table->Valeurs.clear();
  Regime("", "BIC", 'R');
  Etape(&TTraitementAvancementCompta::AlimenterIS);
  EXPECT_TRUE(Table->Valeurs.empty());
}

TEST_P(Declarations, TaxeSurLesSalairesSelonLeRythme) {
  Sql("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE) VALUES (\"E1\")", "DB_D_REVISION");
  for (const auto& [rythme, mensuel, trimestriel] :
       std::vector<std::tuple<const char*, size_t, size_t>>{{"0", 22, 0}, {"1", 0, 6}, {"3", 0, 0}}) {
    Table->Valeurs.clear();
    Sql("DELETE FROM TS_PARAM", "DB_D_REVISION");
    Sql(std::string("INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_RYTHME_DECL) VALUES (2024, \"") + rythme + "\")",
        "DB_D_REVISION");
    Etape(&TTraitementAvancementCompta::AlimenterTaxeSalaires);
    EXPECT_EQ(Table->ValeursDe("2501 - Mensuel").size(), mensuel) << rythme;
    EXPECT_EQ(Table->ValeursDe("2501 - Trimestriel").size(), trimestriel) << rythme;
    EXPECT_EQ(Table->ValeursDe("2502 - Annuel"), (std::vector<std::string>{"2502 - Annuel|202501||n0|20250115|-"}))
        << rythme;
  }
}

TEST_P(Declarations, DividendesEtTVS) {
  Sql("INSERT INTO DIVIDENDE (DIV_PAIEMENT) VALUES (" + KELValSQLJet::Instance().LaDate(D(2024, 6, 20)) + ")");
  Envoi(7, "P", "D", "DGI", "20/06/2024", "RCM1");
  Etape(&TTraitementAvancementCompta::AlimenterDividendes);
  EXPECT_EQ(Table->ValeursDe("DIV(2561)").size(), 1u);
  EXPECT_EQ(Table->ValeursDe("DIV(2777)"),
            (std::vector<std::string>{"DIV(2777)|202407||n0|20240715|20240215|INF7|0|0|DGI"}));

  Table->Valeurs.clear();
  Sql("INSERT INTO TVTS (TVTS_AFF_NOM) VALUES (\"V\")", "DB_D_REVISION");
  Etape(&TTraitementAvancementCompta::AlimenterTVS);
  // Exercise 2024 (new rule): due 15 January 2025, and that of 2025 past E1.
  EXPECT_EQ(Table->ValeursDe("TVS(2855)"), (std::vector<std::string>{"TVS(2855)|202501||n0|20250115|-"}));
}

TEST_P(Declarations, DAS2SelonSaDateDeDepot) {
  Sql("INSERT INTO DAS2 (DAS2_AN_NAT) VALUES (\"HO\")", "DB_D_REVISION");
  // No done-on date among the form's values: nothing sent, no error.
  Etape(&TTraitementAvancementCompta::AlimenterDAS2);
  EXPECT_TRUE(Table->Valeurs.empty());
  // Done on 10 March 2025: the return of 2024, due 30 April 2025, is done then (that of 2025 falls due past E1).
  Sql("INSERT INTO DAS2_CERFA (DAS2_CODE, DAS2_TXT) VALUES (\"D2_FAIT_LE\", \"10/03/2025\")", "DB_D_REVISION");
  Etape(&TTraitementAvancementCompta::AlimenterDAS2);
  EXPECT_EQ(Table->ValeursDe("DAS2"), std::vector<std::string>{"DAS2|202504||n0|20250430|20250310"});
}

KEL_INSTANCIER_MAGASINS(Declarations);

}  // namespace
