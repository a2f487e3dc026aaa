// The booklet's form utilities, the works council's results and the model tables on an open dossier: the
// identification blocks of the forms (month key, period, values the user typed kept), the year of forms to
// propose, the conversion of repeated forms' detail files, the selection table loaded from the model lines,
// the model lines themselves, and the small questions about statements and layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "booklet/SelectionsModele.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_ModelesPlaquette.h"
#include "booklet/engine/U_ResultatsCE.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

// Shared by the tests that need an open dossier. The helpers write through SQL and read results
// back as text, which lets a test compare a whole row in one string.
class UtilsPlaquette : public TPlaquetteTest {
protected:
  // A row comes back as "label|N|N-1", a NULL showing as nothing: "|200|" is 200 in N with neither
  // label nor N-1. "||" is a row with no values, which is not the same as "absent", no row at all.
  static std::string Extra(const std::string& Code, int Mois = 0) {
    const V l = Lignes(Format("SELECT EC_LIB, EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE (EC_CODE = %s) AND (EC_MOIS = %d)",
                              L(Code), Mois));
    return l.empty() ? std::string("absent") : l.front();
  }
  static void Revision(TDateTime D) {
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_REV_DATE = " + KELValSQLJet::Instance().LaDate(D));
    // The update goes past the table already open on the parameters, which has to be refreshed to
    // show the new date.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  }
  // An entry line of N split on an analytic section.
  void Analytique(const std::string& Compte, const char* Debit, const char* Credit, const std::string& N1,
                  const std::string& N2) {
    // Ligne must come first: it advances Numero, the line code that the analytic row below refers
    // to.
    Ligne(Compte, 6, 1, Debit, Credit);
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (%d, %s, %s, %s, %s)",
               Numero, L(N1), L(N2), Debit, Credit));
  }
};

// ---- Works council ---------------------------------------------------------------------------------------------

TEST_P(UtilsPlaquette, ResultatsDesSectionsDuCE) {
  // The third argument goes to REG_STAT and names the row the result is stored under: AEP_RES
  // here. CE_ASC_RESULTAT has none, so its result is read under its own code.
  Regroupement("CE_AEP_RESULTAT", "0", "AEP_RES");
  Regroupement("CE_ASC_RESULTAT", "0");
  Regroupement("CE_SECTION", "0");
  Revision(EncodeDate(2024, 12, 31));
  // These lines give section AEP 1000 - 800 = 200, and section ASC -50 for SPORT and -30 for
  // VOYAGE, -80 together.
  Analytique("706000", "0", "1000", "AEP", "");
  Analytique("606000", "800", "0", "AEP", "");
  Analytique("606000", "50", "0", "ASC", "SPORT");
  Analytique("606000", "30", "0", "ASC", "VOYAGE");
  // The balance is debit less credit, so a product of 1000 reads -1000; the results below have the
  // opposite sign.
  EXPECT_EQ(SoldeAnalytique("AEP", "7*", "", ""), Currency::DepuisEntier(-1000));
  // A section name holding a quote is compared as plain text: it matches no section and the
  // balance is zero. The table is still there for the cases that follow.
  EXPECT_EQ(SoldeAnalytique("ASC'; DROP TABLE ANALYTIQUE; --", "6*", "", ""), Currency());

  // Another dossier is left untouched.
  CalculerResultatsCE(1, "", "");
  EXPECT_EQ(Extra("AEP_RES"), "absent");

  // The record in memory is changed, not the base; from here on the dossier counts as a works
  // council and the results are written.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "CE";
  // Mode 1 gives both results, mode 2 AEP's alone with ASC at 0, mode 3 the one sub-section named,
  // SPORT at -50, and mode 0 empties both. The section row holds 0, 1, 2 and 3 in turn, in N and
  // in N-1.
  const struct {
    int Mode;
    const char* N2;
    const char *Aep, *Asc, *Section;
  } cas[] = {{1, "", "|200|", "|-80|", "|0|0"},
             {2, "", "|200|", "|0|", "|1|1"},
             {3, "SPORT", "|0|", "|-50|", "|2|2"},
             {0, "", "||", "||", "|3|3"}};
  // The cases run over the same rows, so each one also shows that the values of the mode before
  // are replaced.
  for (const auto& c : cas) {
    CalculerResultatsCE(c.Mode, c.N2, "");
    EXPECT_EQ(Extra("AEP_RES"), c.Aep) << c.Mode;
    EXPECT_EQ(Extra("CE_ASC_RESULTAT"), c.Asc) << c.Mode;
    EXPECT_EQ(Extra("CE_SECTION"), c.Section) << c.Mode;
  }
  // 4 lies outside the modes above and is refused with an exception.
  EXPECT_THROW(CalculerResultatsCE(4, "", ""), EGestion);
  // A grouping the booklet lacks: nothing written.
  Sql("DELETE FROM EXTRA_COMPTABLE");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = 'CE_SECTION'");
  // Without this refresh the open tables could still show the grouping just deleted.
  RafraichirPlaquette();
  // A try block rather than EXPECT_THROW, because the message has to name the missing grouping;
  // ADD_FAILURE catches a call that returns normally.
  try {
    CalculerResultatsCE(1, "", "");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Regroupement \"CE_SECTION\" inexistant !");
  }
  // The groupings of AEP and ASC still exist, yet their rows are not written either: it is all
  // three or nothing.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE"), V{"0"});
}

// ---- Identification blocks --------------------------------------------------------------------------------------

TEST_P(UtilsPlaquette, BlocsDIdentification) {
  // A reference to the firm's record in memory; the blocks are filled from these fields without a
  // write to the base.
  TEnregCabinet& cab = DataModuleBDDCommun().EnregCabinet();
  cab.CAB_RS = "Cabinet Un";
  cab.CAB_NUM_VOIE = "3";
  cab.CAB_NAT_VOIE = "rue Haute";
  cab.CAB_POSTAL = "75001";
  cab.CAB_BUREAU = "Paris";
  cab.CAB_SIREN = "123456789";
  cab.CAB_NIC = "00012";
  cab.CAB_EXPERT = "M. Expert";
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CP, DEST_VILLE) "
      "VALUES ('SIE1', 'SIE', 'SIE de Paris', '10', 'rue des Impôts', '75002', 'Paris'), "
      "('OGA1', 'OGA', 'Centre agréé', '1', 'place', '75003', 'Paris')",
      "DB_C_COMPTA");
  // The two identifiers link the dossier to the recipients above. 30/12/1899 is day zero of
  // TDateTime, the value of a date that was never entered.
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_ID_CDI = 'SIE1', PAR_ID_OGA = 'OGA1', PAR_NUMADH = 'A77', PAR_ID_OGA_ANNEE = " +
      KELValSQLJet::Instance().LaDate(EncodeDate(1899, 12, 30)));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  // A name the user typed for the accountant stays, with its address rows; the SIRET is rewritten.
  ExtraComptable("SCOMPTNOM", 0, "Expert indépendant", "");
  ExtraComptable("SCOMPTADR", 0, "Son adresse", "");
  ExtraComptable("SCOMPTSIRET", 0, "000", "");

  // A full calendar year is stored under month key 0, the default that Extra reads.
  InitialiserIdentificationsFormulaires(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  EXPECT_EQ(Extra("SDECLADR1"), "SIE de Paris||");
  EXPECT_EQ(Extra("SDECLCOMPL"), "10 rue des Impôts||");
  EXPECT_EQ(Extra("SCGANOM"), "Centre agréé||");
  EXPECT_EQ(Extra("SADHERENT"), "A77||");
  EXPECT_EQ(Extra("S35A51"), "|0|");  // a membership date of 1899: none
  EXPECT_EQ(Extra("ATTDTEADH"), "|0|");
  EXPECT_EQ(Extra("SCOMPTNOM"), "Expert indépendant||");
  EXPECT_EQ(Extra("SCOMPTADR"), "Son adresse||");
  // SIREN and NIC are put end to end: 123456789 and 00012 give the fourteen digits that replace
  // the "000" typed before.
  EXPECT_EQ(Extra("SCOMPTSIRET"), "12345678900012||");
  EXPECT_EQ(Extra("CRM_CORNOM"), "M. Expert||");
  // This block takes the accountant's name from the row the user typed, not from the firm's
  // record, whose name still shows in OGD1CABNOM below.
  EXPECT_EQ(Extra("CRM_DEN_OGA"), "Expert indépendant||");
  // For a calendar year the form carries the year as text and its dates are set to 0; for other
  // periods it is the reverse.
  EXPECT_EQ(Extra("35MILLESIMEM1"), "2024||");
  EXPECT_EQ(Extra("35DATEDEBN"), "|0|");
  EXPECT_EQ(Extra("OGD1CABNOM"), "Cabinet Un||");
  // A second run writes the same rows.
  const V avant = Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS");
  InitialiserIdentificationsFormulaires(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  // Comparing the whole table catches duplicate rows as well as changed values.
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS"), avant);

  // A quarter: the dates, no year, under the key of June; an exercise's year ending on the 30th of a 31-day month
  // is no calendar year either.
  InitialiserIdentificationsFormulaires(EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30));
  EXPECT_EQ(Extra("35MILLESIMEM1", 6), "||");
  // Dates are stored as TDateTime day numbers: 01/04/2024 is 45383, and 30/06/2024 on the next
  // line is 45473.
  EXPECT_EQ(Extra("35DATEDEBN", 6), "|" + std::to_string(static_cast<int>(EncodeDate(2024, 4, 1))) + "|");
  EXPECT_EQ(Extra("35DATEFINN", 6), "|" + std::to_string(static_cast<int>(EncodeDate(2024, 6, 30))) + "|");
  EXPECT_EQ(Extra("SCOMPTNOM", 6), "Cabinet Un||");  // the typed name lives under key 0 only
  // Twelve months ending in August go under key 8, and the year stays empty because they do not
  // run from January to December.
  InitialiserIdentificationsFormulaires(EncodeDate(2023, 8, 31), EncodeDate(2024, 8, 30));
  EXPECT_EQ(Extra("35MILLESIMEM1", 8), "||");
}

TEST_P(UtilsPlaquette, MillesimeProposeEnMars) {
  int annee = 0, m = 0, j = 0;
  // The year comes from the clock, so the expectations are built from it instead of being fixed.
  DecodeDate(Now(), annee, m, j);
  Ecrire("etats/" + std::to_string(annee) + "/2050-1.vre", "VRE");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  // For an SCI the change falls between 27 and 28 March: up to the 27th last year's forms are
  // proposed, from the 28th this year's.
  EXPECT_EQ(MillesimeParDefaut(EncodeDate(annee, 3, 27)), std::to_string(annee - 1));
  EXPECT_EQ(MillesimeParDefaut(EncodeDate(annee, 3, 28)), std::to_string(annee));
  // Another dossier: one less only when its exercise ended before the end of last year.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  // The exercise ends on 31/12/2024. Run in 2025, that is not before 31/12/2024 and 2025 is
  // expected; run in 2026, it is before 31/12/2025 and 2025 is expected again.
  EXPECT_EQ(MillesimeParDefaut(EncodeDate(annee, 3, 27)),
            std::to_string(FinExercice() < EncodeDate(annee - 1, 12, 31) ? annee - 1 : annee));
}

// ---- Detail files of a new year ---------------------------------------------------------------------------------

TEST_P(UtilsPlaquette, ConversionDesDetailsRepetes) {
  const std::string dossier = RepDossierCompta();
  fs::create_directories(dossier);
  // Detail files are ANSI text, written in binary so that their line ends stay as given. The
  // stream is a temporary, closed at the end of the statement, so the file is complete before it
  // is converted.
  const auto ecrire = [](const std::string& Chemin, const std::string& Texte) {
    std::ofstream(Chemin, std::ios::binary) << pagescode::VersANSI(Texte);
  };
  // The year's own layout sets the columns of the converted file and their order; NOUVEAU is new
  // in it, and VIEUX of the old file is missing from it.
  Ecrire("etats/2024/OGBIC04-1.det", pagescode::VersANSI("(Libellé)LIBELLE TEXT (60);(Nouveau)NOUVEAU TEXT (5);"
                                                         "(Montant)MONTANT DOUBLE\r\n"));
  // The second row stops after two fields, which must read as an empty last column and not as an
  // error.
  ecrire(dossier + "/OGBIC04-1_2023.det",
         "(Montant)MONTANT DOUBLE;(Libellé)LIBELLE TEXT (60);(Vieux)VIEUX TEXT (5)\r\n12,5;Loyer;x\r\n3;Eau\r\n");
  Ecrire("etats/2024/2072C3_DET1-1.det", pagescode::VersANSI("(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\n"));
  ecrire(dossier + "/2072C3_DET1-1_2023.det", "(Montant)MONTANT DOUBLE;(Libellé)LIBELLE TEXT (60)\r\n7;Bail\r\n");
  // A file of the new year is already there beside the old one, and it must win: it may hold what
  // the user has entered since.
  ecrire(dossier + "/2072C3_DET2-1_2024.det", "déjà là\r\n");
  ecrire(dossier + "/2072C3_DET2-1_2023.det", "ancien\r\n");

  // The names come as a printed list gives them: a full path with a page after a semicolon, an
  // extension in capitals, and a form without any detail file.
  const TStringList imprimes = {"C:\\Etats\\2024\\OGBIC04-1.vre;Page 1", "2072C3_DET1-1.VRE", "2072C3_DET2-1.vre",
                                "AUTRE.vre"};
  // A run for 2011 must not produce the files of 2024.
  ConvertirFichiersDetailMillesime(imprimes, 2011);
  EXPECT_FALSE(fs::exists(dossier + "/OGBIC04-1_2024.det"));
  ConvertirFichiersDetailMillesime(imprimes, 2024);
  // A "DOUBLE" column of one of the three forms never comes over; the others keep their values by name.
  EXPECT_EQ(Octets(dossier + "/OGBIC04-1_2024.det"),
            pagescode::VersANSI("(Libellé)LIBELLE TEXT (60);(Nouveau)NOUVEAU TEXT (5);(Montant)MONTANT DOUBLE\r\n"
                                "Loyer;;\r\nEau;;\r\n"));
  // Values follow the column name, not the position: "7;Bail" becomes "Bail;7". The amount is kept
  // here, unlike in the form above.
  EXPECT_EQ(Octets(dossier + "/2072C3_DET1-1_2024.det"),
            pagescode::VersANSI("(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\nBail;7\r\n"));
  EXPECT_EQ(Octets(dossier + "/2072C3_DET2-1_2024.det"), pagescode::VersANSI("déjà là\r\n"));
}

// ---- The selection table and the model lines ---------------------------------------------------------------------

TEST_P(UtilsPlaquette, SelectionDuModeleChargeeUneFois) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_EDI) VALUES ('2050', 'Bilan', TRUE), ('2051', 'Passif', FALSE)");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('PERSO', 'Du cabinet')");
  RafraichirPlaquette();
  // The lines are spread over models 1 to 3, with good ones and faulty ones mixed.
  const auto ligne = [&](int Code, int Modele, const std::string& Info) {
    Sql(Format("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (%d, %d, %s)", Code, Modele, L(Info)));
  };
  // Ten fields: code, label, page, number of pages, order, page information, selected, stamp,
  // comment, summary.
  ligne(1, 2, "SELECTION=2051;Passif;-1;-1;9;;Vrai;;Note;Faux");
  // Empty selected and summary fields count as yes, hence True twice for 2050 in the table.
  ligne(2, 1, "SELECTION=2050;Bilan;3;2;5;p;;#NA;;");
  ligne(3, 1, "CheckBoxStyle=1");
  // This code is in neither table of statements, so the line is passed over.
  ligne(4, 1, "SELECTION=INCONNU;x;-1;-1;1;;Vrai;;;Vrai");
  // A second line for 2050 is ignored: the label stays "Bilan".
  ligne(5, 2, "SELECTION=2050;Bilan encore;-1;-1;1;;Vrai;;;Vrai");
  // The space before the equals sign belongs to the name, which then is not SELECTION, and the
  // line is not taken.
  ligne(6, 2, "SELECTION =PERSO;faux nom;-1;-1;1;;Vrai;;;Vrai");
  // A page that is not a number drops this line alone; PERSO is then taken from the next one,
  // whose lower-case "faux" and "vrai" are understood.
  ligne(7, 2, "SELECTION=PERSO;Cabinet;x;-1;1;;Vrai;;;Vrai");
  ligne(8, 3, "SELECTION=PERSO;Cabinet;-1;-1;1;;faux;;;vrai");
  // The temporary table has to exist before it is opened below.
  CreerTableEtatsSel();
  TMemTable perso, standard;
  DataModuleBDDPlaq().ChargerTablesEtats(perso, standard);
  std::unique_ptr<TKELTable> selection = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "PrimaryKey", true, mcComplet);
  // The list starts with an old code to show that loading empties it first.
  TStringList codes = {"ancien"};
  ChargerSelectionModele(codes, *selection, perso, standard);
  EXPECT_EQ(codes, (V{"2050", "2051", "PERSO"}));
  // The order is numbered afresh: the lines gave 5, 9 and 1, the table holds 1, 2 and 3. PERSO,
  // inserted without ETA_EDI, reads False.
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_LIB, TES_PAGE, TES_NB_PAGES, TES_ORDRE, TES_INFO_PAGE, TES_SELECT, TAM_CODE, "
                   "TES_CMT, TES_SOMMAIRE, ETA_EDI FROM TMP_ETATS_SEL ORDER BY TES_ORDRE",
                   "DB_TEMP"),
            (V{"2050|Bilan|3|2|1|p|True|#NA||True|True", "2051|Passif|-1|-1|2||True||Note|False|False",
               "PERSO|Cabinet|-1|-1|3||False|||True|False"}));

  // The table's rows written back as a model's selection lines, a double quote as typed.
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DER) VALUES (7, 'Modèle', FALSE)");
  // One option line and one old selection: writing the selections back must keep the first and
  // replace the second.
  Sql("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (20, 7, 'CheckBoxStyle=TRUE'), (21, 7, 'SELECTION=X;;;;;;;;;')");
  selection->First();
  selection->Edit();
  selection->FieldByName("TES_LIB").SetAsString("Bilan \"actif\"");
  selection->Post();
  EcrireSelectionsModele(DataModuleBDDCompta().DatabaseD_COMPTA(), 7);
  // Booleans of selection lines are written "Vrai" and "Faux", whereas the option line keeps its
  // TRUE.
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 7 ORDER BY IM_CODE"),
            (V{"CheckBoxStyle=TRUE", "SELECTION=2050;Bilan \"actif\";3;2;1;p;Vrai;#NA;;Vrai",
               "SELECTION=2051;Passif;-1;-1;2;;Vrai;;Note;Faux", "SELECTION=PERSO;Cabinet;-1;-1;3;;Faux;;;Vrai"}));
  // The copy gets a code of its own and four lines, the option and three selections.
  const int32_t copie = CopierModele(DataModuleBDDCompta().DatabaseD_COMPTA(), 7, "Copie");
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM INFOS_MODELE WHERE MOD_CODE = %d", copie)), V{"4"});
  EXPECT_EQ(Lignes(Format("SELECT MOD_LIB FROM MODELE WHERE MOD_CODE = %d", copie)), V{"Copie"});
  SupprimerModele(DataModuleBDDCompta().DatabaseD_COMPTA(), 7);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM INFOS_MODELE WHERE MOD_CODE = 7"), V{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE WHERE MOD_CODE = 7"), V{"0"});
  // Deleting model 7 leaves the copy's lines alone, since they are separate rows under another
  // model code.
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM INFOS_MODELE WHERE MOD_CODE = %d", copie)), V{"4"});
}

// The exercise dates changed: the model's saved periods go, its other lines stay.
TEST_P(UtilsPlaquette, PeriodesDuModeleEffacees) {
  int code = 0;
  // The first three lines hold periods. CheckBoxStyle begins like CheckBoxPeriode2 but is no
  // period, so a match on "CheckBox" would remove too much.
  for (const char* info : {"MaskEditPerDeb1=01/01/2024", "MaskEditPerFin5=31/12/2020", "CheckBoxPeriode2=TRUE",
                           "CheckBoxStyle=TRUE", "SELECTION=2050;Bilan;-1;-1;1;;Vrai;;;Vrai"})
    Sql(Format("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (%d, 1, %s)", ++code, L(info)));
  TGenerationES::EffacerPeriodesModele();
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE ORDER BY IM_CODE"),
            (V{"CheckBoxStyle=TRUE", "SELECTION=2050;Bilan;-1;-1;1;;Vrai;;;Vrai"}));
}

// Pure text functions, tested without a dossier or a store.
TEST(LignesDeModele, SelectionsEtOptions) {
  const TLigneSelectionModele vide = LireSelectionModele("2050;Bilan;-1;-1;4;;;;;");
  EXPECT_TRUE(vide.Select);
  EXPECT_TRUE(vide.Sommaire);
  EXPECT_EQ(vide.Page, -1);
  EXPECT_EQ(vide.NbPages, -1);
  const TLigneSelectionModele l = LireSelectionModele("2050;Bilan;-1;-1;4;;Vrai;T1;Cmt;Faux");
  EXPECT_TRUE(l.Select);
  EXPECT_FALSE(l.Sommaire);
  // Reading a line and writing it back gives the same text, with the SELECTION name put in front
  // again.
  EXPECT_EQ(LigneSelectionModele(l), "SELECTION=2050;Bilan;-1;-1;4;;Vrai;T1;Cmt;Faux");
  // The reader itself throws on a page that is not a number; it is the loading of a model that
  // passes over such a line.
  EXPECT_THROW(LireSelectionModele("2050;Bilan;page;-1;4"), EGestion);
  TLigneSelectionModele imprime = l;
  // The "#NS" stamp unticks the statement and brings its pages to 0 but leaves it in the summary.
  // It is applied to a copy, so the line read stays as it was.
  AppliquerTamponSelection(imprime, "#NS");
  EXPECT_FALSE(imprime.Select);
  EXPECT_TRUE(imprime.Sommaire);
  EXPECT_EQ(imprime.NbPages, 0);
  std::string nom, valeur;
  // The value is trimmed and the name is not, which is why "SELECTION =" is not recognised as a
  // selection. ASSERT stops here because both strings mean nothing if the line is not split.
  ASSERT_TRUE(LireLigneModele("CheckBoxStyle = 1 ", nom, valeur));
  EXPECT_EQ(nom, "CheckBoxStyle ");
  EXPECT_EQ(valeur, "1");
  EXPECT_TRUE(CaseCocheeModele("1"));
  EXPECT_TRUE(CaseCocheeModele("TRUE"));
  // Option lines use "1" or "TRUE"; the "Vrai" of selection lines does not tick a box here.
  EXPECT_FALSE(CaseCocheeModele("VRAI"));
  EXPECT_EQ(TexteCaseModele(false), "FALSE");
  EXPECT_FALSE(LireLigneModele("sans egal", nom, valeur));

  // A closed pair goes with its content and the ends are trimmed, the two spaces around "(b)"
  // remaining; an opening bracket without its pair is kept.
  const std::pair<const char*, const char*> parentheses[] = {
      {"(Libellé)LIBELLE TEXT (60)", "LIBELLE TEXT"}, {" a (b) c ", "a  c"}, {"(x", "(x"}, {"", ""}};
  for (const auto& [texte, attendu] : parentheses) EXPECT_EQ(SupprimerParentheses(texte), attendu) << texte;
  EXPECT_EQ(NomEtatSansExtension("2050.vre"), "2050");
  EXPECT_EQ(NomEtatSansExtension("2050.VRE"), "2050");
  // Another extension gives an empty name instead of the name unchanged.
  EXPECT_EQ(NomEtatSansExtension("2050.xls"), "");
  EXPECT_EQ(NomEtatSansExtension(" "), "");
  EXPECT_EQ(NomFichierEtat("2050"), "2050.vre");
  EXPECT_EQ(NomFichierEtat("  "), "");
}

TEST_P(UtilsPlaquette, EtatsFichiersEtTampons) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_EDI) VALUES ('2050', TRUE), ('2051', FALSE)");
  RafraichirPlaquette();
  EXPECT_TRUE(EtatEstEDI("2050"));
  EXPECT_FALSE(EtatEstEDI("2051"));
  EXPECT_FALSE(EtatEstEDI("INCONNU"));
  // The second argument chooses what an unknown code does: true returns a null table, false throws
  // with the code in the message.
  EXPECT_EQ(TrouverTableEtatVerifiee("INCONNU", true), nullptr);
  try {
    TrouverTableEtatVerifiee("INCONNU", false);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Etat ayant le code \"INCONNU\" non trouvé !");
  }
  // With no model marked as last used the answer is 0; model 5 is found next by its MOD_DER flag.
  EXPECT_EQ(DernierModeleUtilise(), 0);
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DER) VALUES (4, 'A', FALSE), (5, 'B', TRUE)", "DB_C_COMPTA");
  EXPECT_EQ(DernierModeleUtilise(), 5);

  Ecrire("etats/Sommaire/Garde.vre", "VRE");
  Ecrire("etats/Sommaire/Autre.VRE", "VRE");
  Ecrire("etats/Sommaire/note.txt", "");
  TStringList liste;
  // Names come back sorted and without extension, and the text file is left out.
  EXPECT_TRUE(ChargerModelesMiseEnPage("Sommaire", liste, 1));
  EXPECT_EQ(liste, (V{"Autre", "Garde"}));  // the mask read without regard to case, as on the firms' shares
  EXPECT_FALSE(ChargerModelesMiseEnPage("Sommaire", liste, 0));
  EXPECT_FALSE(ChargerModelesMiseEnPage("Style", liste, 1));
  // A folder that does not exist empties the list, so the names of the previous call do not
  // linger.
  EXPECT_TRUE(liste.empty());

  // The copy of a layout in the dossier is replaced by the layout it came from.
  const std::string copie = Ecrire("dossiers/copie/2050-1.vre", "copie");
  // While no layout of that name exists the copy is all there is, so it is returned and kept.
  EXPECT_EQ(RetrouverDocumentOrigine(copie, "2024", ""), copie);
  EXPECT_TRUE(fs::exists(copie));
  Ecrire("etats/2024/2050-1.vre", "livré");
  // Once the layout is there its path is returned and the copy is deleted, which makes the call
  // more than a lookup.
  EXPECT_EQ(RetrouverDocumentOrigine(copie, "2024", ""), Chemin("etats") + "/2024/2050-1.vre");
  EXPECT_FALSE(fs::exists(copie));

  Sql("INSERT INTO TAMPON (TAM_CODE, TAM_LIB) VALUES ('BR', 'Brouillon'), ('PROV', 'Provisoire')", "DB_C_COMMUN");
  TCleValeur tampons;
  // An old entry that must go: a count of 2 afterwards means the list was emptied before loading.
  tampons.Ajouter("ancien", "x");
  ChargerTamponsCommuns(tampons);
  EXPECT_EQ(tampons.Count(), 2);
  EXPECT_EQ(tampons.ValeurCle("PROV"), "Provisoire");
}

// A dossier on the associations' chart reads a statement's groupings from their own table where the delivered
// base has them for that statement, on every store (a file base has no SHOW TABLES).
TEST_P(UtilsPlaquette, RegroupementsNPCDeLEtat) {
  TKELDataBase& base = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  // One row is enough to make ASSO a statement with groupings of its own; BILAN has none and falls
  // back on the common table, as ASSO does when the flag is false.
  KELBdd::ExecuterSQL(base, "INSERT INTO ETAT_REGROUPEMENT_NPC (ETA_CODE, REG_CODE, ER_BASE) VALUES ('ASSO', 'N1', '')");
  EXPECT_EQ(TableRegroupementsEtat(base, "ASSO", true), "ETAT_REGROUPEMENT_NPC");
  EXPECT_EQ(TableRegroupementsEtat(base, "BILAN", true), "ETAT_REGROUPEMENT");
  EXPECT_EQ(TableRegroupementsEtat(base, "ASSO", false), "ETAT_REGROUPEMENT");
}

KEL_INSTANCIER_MAGASINS(UtilsPlaquette);

}  // namespace
}  // namespace kel
