// The general ledger on a small dossier (exercise 2024, its N-1 archived), on the stores of each program: the
// work table read back row by row (carried-forward rows, lettering beyond the period, monthly totals,
// centralised months, the simulated opening entries, a missing journal, archived exercises, the opening lines of
// the following exercise with the result line, the collective accounts), the entry points' dates and bounds,
// the print read back from its PDF and from the texts it lays out, the spreadsheet file by its bytes, and the
// recapitulation by class.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/GrandLivre.h"
#include "accounting/ledgers/RecapGrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "data/U_KELTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_KELLangue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELShell.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

struct TL {
  std::string Compte;
  int Jour = 10;
  double Debit = 0, Credit = 0;
  std::string Lib = "Ligne";
  std::string Let = "";
  bool LetP1 = false, Partiel = false;
  std::string Piece = "P1";
};

class ShellTest : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

// The texts a report lays out, page by page.
class TFiltreTextes : public TQRExportFilter {
public:
  void Start(double, double, const TQRPolice&) override {}
  void NewPage() override { Pages.emplace_back(); }
  void TextOut(double X, double, const TQRPolice&, uint32_t, TQRAlignement, const std::string& Text) override {
    Pages.back().push_back(Text);
    Abscisses.emplace(Text, X);
  }
  void EndPage() override {}
  void Finish() override {}
  std::vector<std::vector<std::string>> Pages;
  std::map<std::string, double> Abscisses;  // where each text is first put, from the left
  bool Contient(size_t Page, const std::string& Texte) const {
    for (const std::string& t : Pages.at(Page))
      if (t == Texte) return true;
    return false;
  }
};

class GrandLivre : public TDossierOuvertMagasinTest {
protected:
  GrandLivre() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KELShell::Definir(Shell);
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Sql("DELETE FROM JOURNAL");
    for (const auto& [code, nature, type] : {std::tuple{"VT", 2, "V"}, {"AC", 1, "A"}, {"BQ", 3, "B"}, {"OD", 4, "O"},
                                             {"SI", 5, "O"}, {"AN", 0, "O"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"%s\", %d, \"%s\")", code, code,
                 nature, type));
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Compte("CDUPONT", "Dupont", "C", "4");
    Compte("CMARTIN", "Martin", "C", "4", "411000");
    Compte("FALPHA", "Alpha", "F", "4");
    Compte("101000", "Capital", "G", "1");
    Compte("411000", "Clients divers", "G", "4");
    Compte("512000", "Banque", "G", "5");
    Compte("606000", "Achats", "G", "6");
    Compte("706000", "Ventes", "G", "7");
    Compte("801000", "Engagements", "G", "8");
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
    Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
    Parametre("PAR_LONG_CPT", 6);
    Edition.Aujourdhui = [] { return EncodeDate(2025, 1, 20); };
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    KELShell::Definir(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Rafraichir(TKELTable* Table) { KELBdd::RafraichirTables({Table}); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static std::string Jet(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }
  static void Compte(const std::string& Code, const std::string& Lib, const std::string& Categ, const std::string& Cycle,
                     const std::string& Collectif = "", const std::string& Centr = "", double SoldeN = 1) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_JNL_CENTR, CPT_COL) VALUES (\"%s\", \"%s\", "
               "\"%s\", \"%s\", \"%s\", FALSE)",
               Code, Lib, Categ, Collectif, Centr));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"%s\", \"%s\", %s, 0)",
               Code, Categ, Cycle, Jet(SoldeN)));
  }
  static void Ecriture(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TL>& Lignes,
                       const std::string& Ref = "") {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF) VALUES (%d, \"%s\", %d, %d, "
               "\"E\", \"%s\")",
               Code, Jnl, Annee, Mois, Ref));
    int ordre = 0;
    for (const TL& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL) VALUES (%d, %d, %d, %d, \"%s\", %s, %s, %s, %s, "
                 "%s, %s, \"%s\", %s, %s)",
                 Code * 10 + ordre, Code, ordre, l.Jour, l.Compte, Jet(l.Debit), Jet(l.Credit), Jet(l.Debit), Jet(l.Credit),
                 KELValSQLJet::Instance().Texte(l.Piece),
                 KELValSQLJet::Instance().Texte(l.Lib), l.Let, l.LetP1 ? "TRUE" : "FALSE", l.Partiel ? "TRUE" : "FALSE"));
    }
  }
  static void Archive(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TL>& Lignes) {
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_MON) VALUES (%d, \"%s\", %d, %d, \"E\")", Code,
               Jnl, Annee, Mois));
    int ordre = 0;
    for (const TL& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, JNL_CODE, HLE_DEB_PIV, "
                 "HLE_CRE_PIV, HLE_PIECE, HLE_LIB, HLE_LET, HLE_LETP1, HLE_LET_PARTIEL) VALUES (%d, %d, %d, %d, \"%s\", \"%s\", %s, "
                 "%s, \"%s\", \"%s\", \"%s\", %s, %s)",
                 Code * 10 + ordre, Code, ordre, l.Jour, l.Compte, Jnl, Jet(l.Debit), Jet(l.Credit), l.Piece, l.Lib, l.Let,
                 l.LetP1 ? "TRUE" : "FALSE", l.Partiel ? "TRUE" : "FALSE"));
    }
  }
  // The ledger of a period over every account, computed only.
  void Calculer(const std::string& Deb, const std::string& Fin) {
    TFourchettes f;
    FourchettesParDefaut(f);
    Edition.CptClientDeb = f[0].Deb, Edition.CptClientFin = f[0].Fin;
    Edition.CptFournisseurDeb = f[1].Deb, Edition.CptFournisseurFin = f[1].Fin;
    Edition.CptGenerauxDeb = f[2].Deb, Edition.CptGenerauxFin = f[2].Fin;
    Edition.SelectionClient = Edition.SelectionFourn = Edition.SelectionGen = true;
    Edition.DateDeb = Deb, Edition.DateFin = Fin;
    Edition.Choix = ipRien;
    ASSERT_TRUE(Edition.ExecuterGrandLivre() || Edition.NbLignesTable() == 0);
  }
  // The work table in its account order: "kind account date debit credit label".
  static std::vector<std::string> Table(const std::string& Condition = "") {
    std::vector<std::string> lu;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_EDITIONGL " + Condition + " ORDER BY " + ChampsIndexGL(dsCompte) + ", AUTOINC");
    for (q->First(); !q->Eof(); q->Next()) {
      const TField& d = q->FieldByName("LE_DATE");
      lu.push_back(q->FieldByName("DETCENTREP").AsString() + " " + Trim(q->FieldByName("CPT_CODE").AsString()) + " " +
                   (d.IsNull() ? std::string("-") : DateToStr(d.AsDateTime())) + " " +
                   FloatToStrFixe(q->FieldByName("LE_DEB_PIV").AsFloat(), 2) + " " +
                   FloatToStrFixe(q->FieldByName("LE_CRE_PIV").AsFloat(), 2) + " " + q->FieldByName("LE_LIB").AsString());
    }
    return lu;
  }
  static std::string Octets(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  TFiltreTextes Textes(TQuickRep& Rapport) {
    TFiltreTextes filtre;
    TQRPageList pages;
    Rapport.Preparer(pages, &filtre);
    return filtre;
  }

  TEditionGrandLivre Edition;
  std::shared_ptr<ShellTest> Shell = std::make_shared<ShellTest>();
  std::vector<std::string> Messages;
};

KEL_INSTANCIER_MAGASINS(GrandLivre);

// ---- The work table ------------------------------------------------------------------------------------------------

TEST_P(GrandLivre, ReportsEtLignesDeLaPeriode) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 2, 100, 0}, {"706000", 2, 0, 100}});
  Ecriture(2, "VT", 2024, 3, {{"CDUPONT", 14, 20, 0}, {"706000", 14, 0, 20}});
  Ecriture(3, "VT", 2024, 3, {{"CDUPONT", 15, 30, 0, "Facture #12: \"remise\""}, {"706000", 15, 0, 30}});
  Ecriture(4, "AC", 2024, 2, {{"FALPHA", 5, 0, 50}, {"606000", 5, 50, 0}});
  Calculer("15/03/2024", "31/12/2024");
  EXPECT_EQ(Table("WHERE CPT_CATEG <> \"G\""),
            (std::vector<std::string>{"R CDUPONT - 120,00 0,00 Report -", "D CDUPONT 15/03/2024 30,00 0,00 Facture #12: \"remise\"",
                                      "R FALPHA - 0,00 50,00 Report -"}));
  // An account with lines only before the start is still there, by its carried-forward row alone.
  EXPECT_EQ(Table("WHERE CPT_CODE = \"606000\""), std::vector<std::string>{"R 606000 - 50,00 0,00 Report -"});
  EXPECT_EQ(Edition.MaxPiece, 2);
  EXPECT_EQ(Edition.MaxJnl, 2);

  // Monthly totals: the last day of the month, journal "ZZZZ", nature 9, line 99999999; none for a month whose
  // lines all lie before the start.
  Edition.ChoixTotalMensuel = dsTotalMensuel;
  Calculer("15/03/2024", "31/12/2024");
  EXPECT_EQ(Table("WHERE DETCENTREP = \"T\""),
            (std::vector<std::string>{"T CDUPONT 31/03/2024 30,00 0,00 Total du mois de Mars", "T 706000 31/03/2024 0,00 30,00 Total du mois de Mars"}));
  EXPECT_EQ(LignesRequete("SELECT DISTINCT JNL_CODE, JNL_NATURE, LE_CODE FROM TMP_EDITIONGL WHERE DETCENTREP = \"T\"", "DB_TEMP"),
            std::vector<std::string>{"ZZZZ|9|99999999"});

  // A second run in the same process rebuilds the table from nothing.
  Edition.ChoixTotalMensuel = dsNonTotalMensuel;
  Calculer("15/03/2024", "31/12/2024");
  EXPECT_TRUE(Table("WHERE DETCENTREP = \"T\"").empty());
  // The collectives "40" and "41" are there too: the general bounds cover them.
  EXPECT_EQ(Table().size(), 8u);
}

TEST_P(GrandLivre, LettrageAChevalSurLaFinDePeriode) {
  // "AA": one line after the end of the period; "BB": wholly inside it; "CC": partial.
  Ecriture(1, "VT", 2024, 1, {{"CDUPONT", 5, 100, 0, "Fa", "AA"}, {"706000", 5, 0, 100}});
  Ecriture(2, "BQ", 2024, 7, {{"CDUPONT", 5, 0, 100, "Re", "AA"}, {"512000", 5, 100, 0}});
  Ecriture(3, "VT", 2024, 1, {{"CDUPONT", 6, 40, 0, "Fb", "BB"}, {"706000", 6, 0, 40}});
  Ecriture(4, "BQ", 2024, 2, {{"CDUPONT", 6, 0, 40, "Rb", "BB"}, {"512000", 6, 40, 0}});
  Ecriture(5, "VT", 2024, 2, {{"CDUPONT", 7, 15, 0, "Fc", "CC", false, true}, {"706000", 7, 0, 15}});
  Edition.ChoixLettrage = dsNonLetSaufACheval;
  Calculer("01/02/2024", "30/06/2024");
  // "BB" is absent, also from the carried-forward row; "AA" is kept though lettered.
  EXPECT_EQ(Table("WHERE CPT_CODE = \"CDUPONT\""),
            (std::vector<std::string>{"R CDUPONT - 100,00 0,00 Report -", "D CDUPONT 07/02/2024 15,00 0,00 Fc"}));
  EXPECT_EQ(LignesRequete("SELECT LE_LET FROM TMP_EDITIONGL WHERE DETCENTREP = \"D\" AND CPT_CODE = \"CDUPONT\"", "DB_TEMP"),
            std::vector<std::string>{"CCp"});

  // The other choices: every lettered line, none, or the partial ones only.
  for (const auto& [choix, attendu] : {std::pair{dsNNplus1, 4u}, {dsNon, 0u}, {dsSaufPartiel, 1u}}) {
    Edition.ChoixLettrage = choix;
    Calculer("01/01/2024", "30/06/2024");
    EXPECT_EQ(Table("WHERE CPT_CODE = \"CDUPONT\" AND DETCENTREP = \"D\"").size(), attendu) << choix;
  }
}

TEST_P(GrandLivre, ExerciceArchiveEtLettrageDeLExerciceSuivant) {
  // An archived exercise is read from the history tables; ending in N-1, a lettered line is kept exactly when it
  // was lettered in the following exercise or is partial.
  Archive(1, "VT", 2023, 5, {{"CDUPONT", 3, 70, 0, "A", "AA", true}, {"706000", 3, 0, 70}});
  Archive(2, "VT", 2023, 6, {{"CDUPONT", 3, 30, 0, "B", "BB"}, {"706000", 3, 0, 30}});
  Archive(3, "VT", 2023, 7, {{"CDUPONT", 3, 12, 0, "C", "CC", false, true}, {"706000", 3, 0, 12}});
  Ecriture(9, "VT", 2024, 1, {{"CDUPONT", 3, 999, 0}, {"706000", 3, 0, 999}});
  Edition.ChoixLettrage = dsNonLetSaufACheval;
  Calculer("01/01/2023", "31/12/2023");
  EXPECT_EQ(Table("WHERE CPT_CODE = \"CDUPONT\""),
            (std::vector<std::string>{"D CDUPONT 03/05/2023 70,00 0,00 A", "D CDUPONT 03/07/2023 12,00 0,00 C"}));
  // A period across two past exercises is the selection window's to refuse; here a period of N-1 reads no line of N.
  EXPECT_EQ(Table("WHERE CPT_CODE = \"706000\"").size(), 3u);
}

TEST_P(GrandLivre, ReprisesSimuleesCentralisationEtJournalAbsent) {
  Ecriture(1, "AN", 2025, 1, {{"512000", 1, 500, 0, "Reprise"}, {"101000", 1, 0, 500, "Reprise"}}, "SIMU_REP");
  Calculer("01/01/2025", "31/12/2025");
  EXPECT_EQ(Table("WHERE CPT_CODE = \"512000\""), std::vector<std::string>{"D 512000 01/01/2025 500,00 0,00 Reprise"});
  Calculer("02/01/2025", "31/12/2025");
  EXPECT_TRUE(Table("WHERE CPT_CODE = \"512000\"").empty());
  EXPECT_EQ(Messages, std::vector<std::string>{"Grand-livre : il n'y a aucune donnée à éditer !"});

  // Centralised: "*" sums every line of the account per month; an empty letter centralises nothing.
  Sql("DELETE FROM ECRITURE");
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("UPDATE COMPTE SET CPT_JNL_CENTR = \"*\" WHERE CPT_CODE = \"706000\"");
  Rafraichir(Compta().TableCOMPTE());
  Ecriture(2, "VT", 2024, 4, {{"CDUPONT", 3, 10, 0}, {"706000", 3, 0, 10}});
  Ecriture(3, "VT", 2024, 4, {{"CDUPONT", 9, 5, 0}, {"706000", 9, 0, 5}});
  Ecriture(4, "OD", 2024, 5, {{"CDUPONT", 9, 1, 0}, {"706000", 9, 0, 1}});
  Edition.ChoixTypeEdition = dsCentralise;
  Calculer("01/01/2024", "31/12/2024");
  EXPECT_EQ(Table("WHERE CPT_CODE = \"706000\""),
            (std::vector<std::string>{"C 706000 30/04/2024 0,00 15,00 Centralisation Avril 2024",
                                      "C 706000 31/05/2024 0,00 1,00 Centralisation Mai 2024"}));
  EXPECT_EQ(Table("WHERE CPT_CODE = \"CDUPONT\"").size(), 3u);
  Edition.ChoixTypeEdition = dsDetaille;

  // A journal missing from JOURNAL stops the reading with its message; the rows before it are kept and printed.
  Ecriture(5, "ZZ", 2024, 6, {{"FALPHA", 1, 0, 8}, {"606000", 1, 8, 0}});
  Messages.clear();
  Calculer("01/01/2024", "31/12/2024");
  EXPECT_EQ(Messages, std::vector<std::string>{"Journal \"ZZ\" non trouvé !"});
  EXPECT_EQ(Table("WHERE CPT_CATEG = \"C\"").size(), 3u);
  EXPECT_TRUE(Table("WHERE CPT_CODE = \"FALPHA\"").empty());
}

TEST_P(GrandLivre, CollectifsEtOuvertureDeLExerciceSuivant) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 4, 100, 0}, {"706000", 4, 0, 100}});
  Ecriture(2, "VT", 2024, 3, {{"CMARTIN", 8, 60, 0}, {"706000", 8, 0, 60}});
  Ecriture(3, "VT", 2024, 4, {{"CDUPONT", 2, 10, 0, "L", "AA"}, {"706000", 2, 0, 10}});
  Ecriture(4, "AC", 2024, 4, {{"FALPHA", 9, 0, 45}, {"606000", 9, 45, 0}});
  Ecriture(5, "BQ", 2024, 5, {{"512000", 9, 20, 0}, {"101000", 9, 0, 20}});
  // General accounts by bounds, customers and suppliers not selected: the collectives sum, month by month, every
  // third-party line (lettered ones included), a third party naming its collective is summed there.
  Edition.CptClientDeb = Edition.CptClientFin = Edition.CptFournisseurDeb = Edition.CptFournisseurFin = "";
  Edition.CptGenerauxDeb = "1", Edition.CptGenerauxFin = "999999999999";
  Edition.SelectionGen = true;
  Edition.DateDeb = "01/04/2024", Edition.DateFin = "31/12/2024";
  Edition.ChoixLettrage = dsNon;
  Edition.Choix = ipRien;
  ASSERT_TRUE(Edition.ExecuterGrandLivre());
  EXPECT_EQ(Table("WHERE CPT_COL = TRUE"),
            (std::vector<std::string>{"D 40 09/04/2024 0,00 45,00 Centralisation Avril 2024",
                                      "D 41 04/03/2024 100,00 0,00 Centralisation Mars 2024",
                                      "D 411000 08/03/2024 60,00 0,00 Centralisation Mars 2024"}));
  EXPECT_TRUE(Table("WHERE CPT_CATEG <> \"G\"").empty());

  // The following exercise: an opening line per balance-sheet account of the selected categories, the result on
  // "120" padded to the account length and credited (a profit), added to its opening line when there is one.
  Compte("120000", "Résultat", "G", "1");
  Ecriture(6, "OD", 2024, 12, {{"120000", 31, 0, 7}, {"512000", 31, 7, 0}});
  Ecriture(7, "OD", 2024, 12, {{"801000", 31, 3, 0}, {"801000", 31, 0, 3}});
  Sql("UPDATE BALANCE SET BAL_DEB_N = 0, BAL_CRE_N = 170 WHERE CPT_CODE = \"706000\"");
  Sql("UPDATE BALANCE SET BAL_DEB_N = 45, BAL_CRE_N = 0 WHERE CPT_CODE = \"606000\"");
  Sql("UPDATE BALANCE SET BAL_DEB_N = 0, BAL_CRE_N = 0 WHERE CPT_CODE = \"801000\"");
  Rafraichir(Compta().TableBALANCE());
  Edition.SelectionClient = true;
  Edition.CptClientDeb = "C", Edition.CptClientFin = "Czzzzzzzzzzzz";
  Edition.ChoixLettrage = dsNNplus1;
  Edition.DateDeb = "01/01/2025", Edition.DateFin = "31/12/2025";
  std::vector<std::string> textes;
  {
    test::TTextesAttenteNotes notes(textes);
    ASSERT_TRUE(Edition.ExecuterGrandLivre());
  }
  // The wait window names each account carried forward and each collective computed.
  for (const char* t : {"Patientez / Calcul du collectif 41", "Patientez / Calcul du collectif 411000",
                        "Patientez / Traitement du report du compte Client CDUPONT",
                        "Patientez / Traitement du report du compte Général 512000"})
    EXPECT_NE(std::find(textes.begin(), textes.end(), t), textes.end()) << t;
  EXPECT_EQ(Table("WHERE DETCENTREP IN (\"N\", \"R\")"),
            (std::vector<std::string>{"N CDUPONT 01/01/2025 100,00 0,00 Report à nouveau -",
                                      "N CMARTIN 01/01/2025 60,00 0,00 Report à nouveau -",
                                      "N 101000 01/01/2025 0,00 20,00 Report à nouveau -",
                                      "R 120000 01/01/2025 0,00 132,00 Report à nouveau -",
                                      "N 41 01/01/2050 100,00 0,00 Report à nouveau -",
                                      "N 411000 01/01/2050 60,00 0,00 Report à nouveau -",
                                      "N 512000 01/01/2025 27,00 0,00 Report à nouveau -",
                                      "N 801000 01/01/2025 0,00 0,00 Report à nouveau -"}));
  // An account whose stored balance is zero has no opening line without balanced accounts.
  Edition.ChoixSolde = dsCptNonSolde;
  ASSERT_TRUE(Edition.ExecuterGrandLivre());
  EXPECT_TRUE(Table("WHERE CPT_CODE = \"801000\"").empty());
}

// A cancel on the progress sheet after two lines: those rows are put out as usual, and the run answers false.
class TFeuilleAnnulee : public IFormProgression {
public:
  explicit TFeuilleAnnulee(TFeuilleProgression& F) : FFeuille(F) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerValeurMaxi(int) override {}
  void AppliquerValeur(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void TraiterMessages() override {
    if (FFeuille.Valeur() >= 2) FFeuille.Annuler = true;
  }
  void ExecuterModal() override { FFeuille.LancerTraitement(); }

private:
  TFeuilleProgression& FFeuille;
};

// With the trace on, the reading writes no trace line per row it writes (the rows of the steps after it are
// traced as usual); the trace is on again afterwards.
TEST_P(GrandLivre, TraceCoupeePendantLaLecture) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 4, 100, 0, "Ligne tracee"}, {"706000", 4, 0, 100, "Ligne tracee"}});
  const std::string dossier = Chemin("rapport");
  std::filesystem::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier, "rapport.rpt", true));
  KELLog::Activer();
  Calculer("01/01/2024", "31/12/2024");
  const bool active = KELLog::EstActive();
  KELLog::Desactiver();
  KELLog::Finaliser();
  EXPECT_TRUE(active);
  EXPECT_EQ(Table("WHERE CPT_CODE = \"CDUPONT\""), std::vector<std::string>{"D CDUPONT 04/03/2024 100,00 0,00 Ligne tracee"});
  const std::string trace = Octets(dossier + "/rapport.rpt");
  EXPECT_EQ(trace.find("Ligne tracee"), std::string::npos) << trace;
  EXPECT_NE(trace.find("INSERT INTO TMP_EDITIONGL"), std::string::npos) << trace;
}

TEST_P(GrandLivre, AnnulationGardeLesLignesLues) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 4, 100, 0, "Un"}, {"CMARTIN", 4, 7, 0, "Deux"}, {"706000", 4, 0, 107, "Trois"}});
  TFeuilleProgression::DefinirFabrique([](TFeuilleProgression& F) { return std::make_unique<TFeuilleAnnulee>(F); });
  int sorties = 0;
  Edition.SurSortie = [&](TQuickRep&, TImpresPrevue) { ++sorties; };
  Edition.Choix = ipPrevue;
  Edition.CptClientDeb = "C", Edition.CptClientFin = "Czzzzzzzzzzzz";
  Edition.CptGenerauxDeb = "1", Edition.CptGenerauxFin = "999999999999";
  Edition.DateDeb = "01/01/2024", Edition.DateFin = "31/12/2024";
  const bool resultat = Edition.ExecuterGrandLivre();
  TFeuilleProgression::DefinirFabrique(nullptr);
  EXPECT_FALSE(resultat);
  EXPECT_TRUE(Edition.Annule());
  EXPECT_EQ(sorties, 1);
  // No collective either: the reading stopped before.
  EXPECT_EQ(Table(), (std::vector<std::string>{"D CDUPONT 04/03/2024 100,00 0,00 Un", "D CMARTIN 04/03/2024 7,00 0,00 Deux"}));
}

TEST_P(GrandLivre, PortefeuilleDuCollaborateur) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 4, 100, 0}, {"CMARTIN", 4, 7, 0}, {"706000", 4, 0, 107}});
  Edition.GestionCollabQuibGL = true;
  Edition.TypeCollabGL = 2, Edition.CodeCollabGL = "JD", Edition.LibelleCollabGL = "JD - Jean Durand";
  std::vector<std::string> demandes;
  Edition.PortefeuilleCollaborateur = [&](int Niveau, const std::string& Code) {
    demandes.push_back(std::to_string(Niveau) + Code);
    return std::set<std::string>{"CDUPONT"};
  };
  Calculer("01/01/2024", "31/12/2024");
  EXPECT_EQ(demandes, std::vector<std::string>{"2JD"});
  // The accounts of the portfolio alone, and the collective of their lines only.
  EXPECT_EQ(Table(), (std::vector<std::string>{"D CDUPONT 04/03/2024 100,00 0,00 Ligne",
                                               "D 41 04/03/2024 100,00 0,00 Centralisation Mars 2024"}));
  const TFiltreTextes t = Textes(Edition.QuickRepGrandLivre());
  EXPECT_TRUE(t.Contient(0, "Grands-livres des comptes clients - (JD - Jean Durand)"));
}

// ---- Entry points ----------------------------------------------------------------------------------------------------

TEST_P(GrandLivre, UnCompteSesBornesEtSesDates) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 4, 100, 0}, {"706000", 4, 0, 100}});
  struct TCas {
    const char* Compte;
    int AnneeEd;
    bool Arret;
    int NNP1;
    const char *Deb, *Fin;
  } cas[] = {{"CDUPONT", 0, true, 0, "01/01/2024", "31/12/2024"},
             // Without the revision stop the end is today, inside N+1.
             {"CDUPONT", 0, false, 12, "01/01/2024", "20/01/2025"},
             {"706000", 0, false, 3, "01/01/2025", "20/01/2025"},
             {"706000", 0, true, 3, "01/01/2025", "31/12/2025"},
             // N-2 whatever the rest says.
             {"XYZ", 2, false, 3, "01/01/2022", "31/12/2022"}};
  std::vector<std::string> previsualises;
  Edition.SurSortie = [&](TQuickRep& R, TImpresPrevue C) { previsualises.push_back(R.Name + (C == ipPrevue ? " aperçu" : "")); };
  for (const TCas& c : cas) {
    Edition.AppelGLUnCompte(c.Compte, false, c.AnneeEd, c.Arret, c.NNP1);
    EXPECT_EQ(Edition.DateDeb, c.Deb) << c.Compte << c.NNP1;
    EXPECT_EQ(Edition.DateFin, c.Fin) << c.Compte << c.NNP1;
  }
  EXPECT_EQ(Edition.CptGenerauxDeb, "XYZ");
  EXPECT_TRUE(Edition.SelectionGen);
  EXPECT_FALSE(Edition.SelectionClient);
  Edition.AppelGLUnCompte("CDUPONT", true, 0, true, 0);
  EXPECT_EQ(Edition.CptClientDeb, "CDUPONT");
  EXPECT_EQ(Edition.CptClientFin, "CDUPONT");
  EXPECT_TRUE(Edition.CptGenerauxDeb.empty());
  EXPECT_TRUE(Edition.SelectionClient && !Edition.SelectionGen && !Edition.SelectionFourn);
  EXPECT_EQ(Edition.ChoixLettrage, dsNNplus1);
  EXPECT_EQ(Table(), std::vector<std::string>{"D CDUPONT 04/03/2024 100,00 0,00 Ligne"});
  // Two runs previewed with rows (the first and the last); the others found nothing.
  EXPECT_EQ(previsualises, (std::vector<std::string>{"QuickRepGrandLivre aperçu", "QuickRepGrandLivre aperçu",
                                                     "QuickRepGrandLivre aperçu"}));

  // Nothing is put out with ipRien, and the run answers true when it has rows.
  previsualises.clear();
  Edition.Choix = ipRien;
  EXPECT_TRUE(Edition.ExecuterGrandLivre());
  EXPECT_TRUE(previsualises.empty());

  // The registered edition's preparation: every account of the exercise, or, in documents mode, the account of
  // its parameter text alone (its documents collected by the reading).
  Ecriture(2, "VT", 2024, 5, {{"CMARTIN", 4, 5, 0}, {"706000", 4, 0, 5}});
  Edition.Preparer("");
  EXPECT_EQ(Table().size(), 6u);  // two customers, the sales account, the collectives "41" and "411000"... of the month
  EXPECT_EQ(Edition.DateFin, "31/12/2024");
  TDocumentsComptesGL documents;
  Edition.ListeCodeCptDaaid = &documents;
  Edition.DocGedLie = true;
  Edition.Preparer("CMARTIN");
  Edition.ListeCodeCptDaaid = nullptr;
  Edition.DocGedLie = false;
  EXPECT_EQ(Table(), std::vector<std::string>{"D CMARTIN 04/05/2024 5,00 0,00 Ligne"});
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_TRUE(documents["CMARTIN"].empty());

  // Both entry points compute inside the wait window, which names each step of the computation.
  {
    std::vector<std::string> textes;
    test::TTextesAttenteNotes notes(textes);
    const std::vector<std::string> attendus{"Patientez / Traitement en cours...", "Patientez / Création du grand-livre",
                                            "Patientez / Ouverture du grand-livre",
                                            "Patientez / Création de l'impression du grand-livre"};
    Edition.Preparer("");
    EXPECT_EQ(std::vector<std::string>(textes.begin(), textes.begin() + std::min<size_t>(textes.size(), 4)), attendus);
    textes.clear();
    EXPECT_TRUE(Edition.ExecuterGrandLivre());
    EXPECT_EQ(std::vector<std::string>(textes.begin(), textes.begin() + std::min<size_t>(textes.size(), 4)), attendus);
  }

  // A list-mode account list is rebuilt from its codes: anything else in it is refused.
  Edition.TypeSelCptCl = dsListeCpt;
  Edition.SqlInClients = "('CDUPONT', 'CMARTIN')";
  EXPECT_TRUE(Edition.ExecuterGrandLivre());
  Edition.SqlInClients = "('CDUPONT') OR 1=1 OR ('x')";
  Messages.clear();
  EXPECT_THROW(Edition.ExecuterGrandLivre(), EAbort);
  EXPECT_EQ(Messages, std::vector<std::string>{"Liste de comptes incorrecte : ('CDUPONT') OR 1=1 OR ('x')"});
}

// ---- The print ----------------------------------------------------------------------------------------------------

TEST_P(GrandLivre, ImpressionPagesEtTotaux) {
  Ecriture(1, "VT", 2024, 1, {{"CDUPONT", 4, 100, 0}, {"706000", 4, 0, 100}});
  for (int i = 0; i < 70; ++i) Ecriture(10 + i, "VT", 2024, 3, {{"CDUPONT", 5, 1, 0, Format("Vente %d", i)}, {"706000", 5, 0, 1}});
  Ecriture(2, "AC", 2024, 3, {{"FALPHA", 6, 0, 40}, {"606000", 6, 40, 0}});
  Ecriture(3, "BQ", 2024, 3, {{"FALPHA", 7, 40, 0, "Solde"}, {"512000", 7, 0, 40}});
  Edition.ChoixTotalMensuel = dsTotalMensuel;
  Calculer("01/02/2024", "31/12/2024");
  TQuickRep& r = Edition.QuickRepGrandLivre();
  const std::string pdf = Chemin("gl.pdf");
  ExporterQuickRepPDF(r, pdf);
  const std::vector<std::string> pages = test::PagesPDF(pdf);
  ASSERT_GE(pages.size(), 3u);
  // The customer's 71 lines run over a page: the next one repeats the account with "(Suite)"; the suppliers begin
  // their own page, without it.
  EXPECT_NE(pages[0].find("Grands-livres des comptes clients"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Edition provisoire"), std::string::npos);
  EXPECT_NE(pages[1].find("(Suite)"), std::string::npos) << pages[1];
  size_t page = 0;
  while (page < pages.size() && pages[page].find("Grands-livres des comptes fournisseurs") == std::string::npos) ++page;
  ASSERT_LT(page, pages.size());
  EXPECT_EQ(pages[page].find("(Suite)"), std::string::npos) << pages[page];
  EXPECT_NE(pages[page].find("Total des Mouvements"), std::string::npos);

  // The texts laid out: the carried-forward line and its category total, the "T" line repeating the balance, an
  // account whose debit equals its credit shows "0,00" and no carried-forward total for the suppliers.
  TFiltreTextes t = Textes(r);
  std::vector<std::string> tout;
  for (const auto& p : t.Pages) tout.insert(tout.end(), p.begin(), p.end());
  auto apres = [&](const std::string& Apres, size_t n) {
    for (size_t i = 0; i < tout.size(); ++i)
      if (tout[i] == Apres) return std::vector<std::string>(tout.begin() + i + 1, tout.begin() + std::min(tout.size(), i + 1 + n));
    return std::vector<std::string>{};
  };
  // Debit, (lettering,) credit, balance.
  EXPECT_EQ(apres("Report -", 3), (std::vector<std::string>{"100,00", " ", "100,00"}));  // no lettering on it
  EXPECT_EQ(apres("Total du mois de Mars", 4), (std::vector<std::string>{"70,00", " ", " ", "170,00"}));
  EXPECT_EQ(apres("Total des Reports", 3), (std::vector<std::string>{"100,00", "", "100,00"}));
  // A monthly total's label starts 2.4 mm to the left of an ordinary line's (44.2 mm against 46.6 mm).
  ASSERT_TRUE(t.Abscisses.count("Total du mois de Mars") && t.Abscisses.count("Vente 0"));
  // (positions in 1/96 inch).
  EXPECT_NEAR(t.Abscisses["Vente 0"] - t.Abscisses["Total du mois de Mars"], 2.4 * 96 / 25.4, 1.0);
  // Suppliers: "Total " 40 40 "0,00", then no carried-forward caption.
  size_t i = 0;
  while (i < tout.size() && tout[i] != "Compte  FALPHA" && tout[i] != "Compte FALPHA") ++i;
  ASSERT_LT(i, tout.size());
  // The category's new page is begun before the account header is prepared: two blanks.
  EXPECT_EQ(tout[i], "Compte  FALPHA");
  const std::vector<std::string> total = std::vector<std::string>(tout.begin() + i, tout.end());
  auto posTotal = std::find(total.begin(), total.end(), "Total ");
  ASSERT_NE(posTotal, total.end());
  EXPECT_EQ(std::vector<std::string>(posTotal + 1, posTotal + 4), (std::vector<std::string>{"40,00", "40,00", "0,00"}));
  auto mouvements = std::find(posTotal, total.end(), "Total des Mouvements");
  ASSERT_NE(mouvements, total.end());
  EXPECT_EQ(std::find(posTotal, mouvements, "Total des Reports"), mouvements);
  EXPECT_EQ(*(mouvements - 4), "");  // the carried-forward line's caption stays empty

  // The last column's room: none widens the label by 26.5 mm and hides the separator before it; the document
  // column by 11.9 mm, the separator kept.
  TQRCustomBand* detail = r.Bande(TQRBandType::rbDetail);
  for (const auto& [colonne, largeur, separateur] : {std::tuple{dsRien, 68.8, false}, {dsDocGed, 54.2, true}, {dsSoldeMens, 42.3, true}}) {
    Edition.ChoixDernCol = colonne;
    Textes(r);
    EXPECT_NEAR(detail->Trouver("QRDBTextLibelle")->Width, largeur, 0.1) << colonne;
    EXPECT_EQ(detail->Trouver("QRShapeSepDernCol")->Enabled, separateur) << colonne;
  }
  Edition.ChoixDernCol = dsRien;

  // The quantity in its column, narrowed to 19.1 mm, and the unit beside it at 177.3 mm.
  Sql("UPDATE LIGNE_ECRITURE SET LE_QTE = 12.5, UN_CODE = \"KG\" WHERE CPT_CODE = \"FALPHA\"");
  Edition.ChoixDernCol = dsQuantite;
  Calculer("01/02/2024", "31/12/2024");
  t = Textes(r);
  ASSERT_TRUE(t.Abscisses.count("KG"));
  EXPECT_NEAR(t.Abscisses["KG"], (10 + 177.3) * 96 / 25.4, 1.0);  // from the paper's edge, 10 mm margin
  EXPECT_NEAR(detail->Trouver("QRLabelDernCol")->Width, 19.1, 0.01);
  Edition.ChoixDernCol = dsSoldeMens;
  Textes(r);
  EXPECT_NEAR(detail->Trouver("QRLabelDernCol")->Width, 23.0, 0.01);
  EXPECT_NEAR(detail->Trouver("QRLabelMonnaieLigne")->Left, 183.9, 0.01);
  Edition.ChoixDernCol = dsRien;
  Calculer("01/02/2024", "31/12/2024");

  // The free fields: two half-height labels one above the other, an amount field right-aligned.
  Sql("UPDATE LIGNE_ECRITURE SET LE_CHAMP_LIBRE1 = \"Chantier A\", LE_CHAMP_LIBRE2 = \"12,50\" WHERE CPT_CODE = \"FALPHA\"");
  if (LignesRequete("SELECT COUNT(*) FROM PARAMETRE_SAISIE", "DB_D_COMPTA") == std::vector<std::string>{"0"})
    Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE1_NATURE) VALUES (\"T\")");
  Sql("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_NATURE = \"T\", PS_CHAMP_LIBRE2_NATURE = \"M\"");
  Edition.ChoixDernCol = dsSaisieLibre;
  Calculer("01/02/2024", "31/12/2024");
  t = Textes(r);
  auto* libre1 = static_cast<TQRLabel*>(detail->Trouver("QRLabelChampLibre1"));
  auto* libre2 = static_cast<TQRLabel*>(detail->Trouver("QRLabelChampLibre2"));
  ASSERT_TRUE(libre1 && libre2);
  EXPECT_LT(libre1->Top + libre1->Height, libre2->Top + 0.01);
  EXPECT_EQ(libre1->Alignment, taGauche);
  EXPECT_EQ(libre2->Alignment, taDroite);
  bool vus = false;
  for (const auto& p : t.Pages)
    for (size_t k = 0; k + 1 < p.size(); ++k) vus = vus || (p[k] == "Chantier A" && p[k + 1] == "12,50");
  EXPECT_TRUE(vus);
  Edition.ChoixDernCol = dsRien;
  Calculer("01/02/2024", "31/12/2024");

  // One account per page: the first account's header "Compte  " (two blanks), each later one, at the top of its
  // own page, "Compte ".
  Edition.ChoixModeEdition = dsPage;
  Edition.CptGenerauxDeb = Edition.CptGenerauxFin = "";
  t = Textes(r);
  EXPECT_TRUE(t.Contient(0, "Compte  CDUPONT"));
  size_t pageF = 0;
  while (pageF < t.Pages.size() && !t.Contient(pageF, "Compte FALPHA")) ++pageF;
  EXPECT_LT(pageF, t.Pages.size());
  // Without a general bound, sorted by account, the general accounts are not printed.
  for (const auto& p : t.Pages)
    for (const std::string& s : p) EXPECT_EQ(s.find("706000"), std::string::npos) << s;
}

// ---- Notes and documents ------------------------------------------------------------------------------------------

// In a label language the header's fixed words, the title and the category totals are translated; the dates,
// the collaborator and the amounts are not.
TEST_P(GrandLivre, ImpressionDansUneLangue) {
  class Dictionnaire : public TChargementLangages {
  public:
    std::vector<TStringList> DataSet() override {
      return {{"#C_GRAND_LIVRE", "Du", "From"}, {"#C_GRAND_LIVRE", "au", "to"},
              {"#C_GRAND_LIVRE", "Grands-livres des comptes clients", "Customers' ledgers"},
              {"#C_GRAND_LIVRE", "Edition provisoire", "Draft"}, {"#C_GRAND_LIVRE", "Total des Mouvements", "Movements"},
              {"#C_GRAND_LIVRE", "Total", "Sum"}};
    }
  };
  // The dictionary loads once for the process: this program's only one.
  ChargementLangages = std::make_unique<Dictionnaire>();
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 4, 100, 0}, {"706000", 4, 0, 100}});
  Calculer("01/01/2024", "31/12/2024");
  Edition.Langue = 1;
  Edition.GestionCollabQuibGL = true, Edition.LibelleCollabGL = "DUP - Dupont";
  const TFiltreTextes t = Textes(Edition.QuickRepGrandLivre());
  Edition.Langue = 0;
  Edition.GestionCollabQuibGL = false;
  for (const char* texte : {"From 01/01/2024 to 31/12/2024", "Customers' ledgers - (DUP - Dupont)", "Draft", "Movements", "Sum "})
    EXPECT_TRUE(t.Contient(0, texte)) << texte;
  EXPECT_FALSE(t.Contient(0, "Total des Mouvements"));
}

TEST_P(GrandLivre, NotesPointsEnSuspensEtDocuments) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 4, 100, 0, "Premiere"}, {"706000", 4, 0, 100}});
  Ecriture(2, "VT", 2024, 3, {{"CDUPONT", 5, 10, 0, "Seconde"}, {"706000", 5, 0, 10}});
  Sql("UPDATE LIGNE_ECRITURE SET LE_NOTE = \"note de ligne\" WHERE LE_CODE = 11");
  Sql("UPDATE ECRITURE SET ECR_NOTE = \"note de piece\" WHERE ECR_CODE IN (1, 2)");
  const struct {
    int Code;
    const char *Texte;
    bool Reg, Sus, Per;
    int Typ;
  } notes[] = {{1, "  ordinaire  ", false, false, false, 0}, {2, "suspens ouvert", false, true, false, 0},
               {3, "suspens termine", true, true, false, 0}, {4, "permanente", false, false, true, 0},
               {5, "note du client", false, false, false, 2}};
  for (const auto& n : notes)
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_REG, NC_SUS, NC_PER, NC_EXE, NC_TYP, NC_COL, NC_DATE) "
               "VALUES (%d, \"CDUPONT\", \"%s\", %s, %s, %s, 0, %d, \"\", NULL)",
               n.Code, n.Texte, n.Reg ? "TRUE" : "FALSE", n.Sus ? "TRUE" : "FALSE", n.Per ? "TRUE" : "FALSE", n.Typ));
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_REG, NCC_SUS, NCC_PER, NCC_EXE) VALUES "
      "(1, \"CDUPONT\", \"calcul\", \"2+3\", FALSE, FALSE, FALSE, 0)");
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DCPT_LIB, DCPT_PERMA, DCPT_DATE) VALUES (\"CDUPONT\", \"Statuts\", TRUE, "
      "DATESERIAL(2024, 2, 1))");
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DCPT_LIB, DCPT_PERMA, DCPT_DATE) VALUES (\"CDUPONT\", \"Contrat\", FALSE, "
      "DATESERIAL(2024, 6, 1))");
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DCPT_LIB, DCPT_PERMA, DCPT_DATE) VALUES (\"CDUPONT\", \"Ancien\", FALSE, "
      "DATESERIAL(2023, 6, 1))");
  Edition.ChoixNote = dsNote;
  Edition.ChoixNoteEcrBdx = dsNote;
  Edition.ImprimerNomsDocAnnuel = Edition.ImprimerNomsDocPerma = true;
  Calculer("01/01/2024", "31/12/2024");
  auto texte = [&] {
    std::string t;
    for (const auto& p : Textes(Edition.QuickRepGrandLivre()).Pages)
      for (const std::string& l : p) t += l + "\n";
    return t;
  };
  auto compter = [](const std::string& t, const std::string& m) {
    size_t n = 0;
    for (size_t p = t.find(m); p != std::string::npos; p = t.find(m, p + 1)) ++n;
    return n;
  };
  std::string t = texte();
  // Every section once, before the first line of the account; the ordinary note trimmed; the client's note absent.
  for (const char* m : {"Notes permanentes", "Points en suspens", "Notes de calcul", "DOCUMENTS GED PERMANENTS",
                        "DOCUMENTS GED ANNUELS", "- Statuts", "- Contrat", "ordinaire", "Permanente", "suspens ouvert", "suspens termine",
                        "Total des notes de calcul : 5,00"})
    EXPECT_EQ(compter(t, m), 1u) << m << "\n" << t;
  EXPECT_EQ(compter(t, "5,00"), 2u);  // the formula's value in its column, and the total
  EXPECT_LT(t.find("Notes permanentes"), t.find("Premiere"));
  EXPECT_EQ(t.find("Ancien"), std::string::npos);
  EXPECT_EQ(t.find("note du client"), std::string::npos);
  // The line's own note in place of its entry's: the entry's note on the three other lines only.
  EXPECT_EQ(compter(t, "note de ligne"), 1u);
  EXPECT_EQ(compter(t, "note de piece"), 3u);

  // Settled points in suspense only: no open one, no ordinary note; a formula that fails stops the total.
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_REG, NCC_SUS, NCC_PER, NCC_EXE) VALUES "
      "(2, \"CDUPONT\", \"faux\", \"2+(\", TRUE, TRUE, FALSE, 0)");
  Edition.ChoixStatut = "PTSUST;";
  t = texte();
  EXPECT_EQ(t.find("suspens ouvert"), std::string::npos) << t;
  EXPECT_EQ(t.find("ordinaire"), std::string::npos);
  EXPECT_EQ(compter(t, "suspens termine"), 1u);
  EXPECT_NE(t.find(" #CALCUL"), std::string::npos) << t;
  EXPECT_EQ(compter(t, "Total des notes de calcul : #CALCUL"), 1u);

  // In restricted client access: only the client's notes, no calculation notes, no document names.
  Edition.ChoixStatut.clear();
  DataModuleBDDCommun().SetModeAccesClient(true);
  t = texte();
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(compter(t, "note du client"), 1u) << t;
  EXPECT_EQ(t.find("ordinaire"), std::string::npos);
  EXPECT_EQ(t.find("Notes de calcul"), std::string::npos);
  EXPECT_EQ(t.find("DOCUMENTS GED"), std::string::npos);
}

// ---- The spreadsheet file ------------------------------------------------------------------------------------------

TEST_P(GrandLivre, FichierTableurOctets) {
  Ecriture(1, "VT", 2024, 1, {{"CDUPONT", 4, 100, 0, "Vente \"A\"; remise", "", false, false, "F\"1"}, {"706000", 4, 0, 100}});
  Ecriture(2, "VT", 2024, 2, {{"CDUPONT", 4, 20.5, 0}, {"706000", 4, 0, 20.5}});
  Ecriture(3, "AC", 2024, 2, {{"FALPHA", 6, 0, 40}, {"606000", 6, 40, 0}});
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 2, 15) WHERE ECR_CODE = 2");
  Edition.ChoixTotalMensuel = dsTotalMensuel;
  Edition.ChoixDernCol = dsDateValid;
  Calculer("01/02/2024", "31/12/2024");
  Edition.QuickRepGrandLivre().ReportTitle = "GL 01/2024";
  const std::string fichier = Edition.ExporterCSV();
  EXPECT_EQ(fichier, Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " GL 01-2024.csv");
  EXPECT_EQ(Shell->Ouverts, std::vector<std::string>{fichier});
  // The hidden accounts are exported too: the collectives "40" and "41" among the general accounts. A line
  // without validation date has eight fields, also right after one that has it.
  const std::string attendu =
      "Edition des Grands-Livres\r\n"
      "Date;Pi\xE8" "ce;Journal;Libell\xE9;D\xE9" "bit;Lettrage;Cr\xE9" "dit;Solde;Date valid.\r\n"
      "Compte n\xB0  CDUPONT;Dupont\r\n"
      "; ;;Report -;100,00; ;0,00;100,00\r\n"
      "04/02/2024;P1;VT;Ligne;20,50;;0,00;120,50;15/02/2024\r\n"
      "Total du mois de F\xE9vrier;;;;20,50;;0,00;120,50\r\n"
      "Total ;;;;120,5;;0;120,5\r\n"
      "Total des Reports ;;;;100;;0;100\r\n"
      "Total des Mouvements ;;;;20,5;;0;20,5\r\n"
      "Total du Grand-Livre ;;;;120,5;;0;120,5\r\n"
      "Compte n\xB0" "FALPHA;Alpha\r\n"
      "06/02/2024;P1;AC;Ligne;0,00;;40,00;-40,00\r\n"
      "Total du mois de F\xE9vrier;;;;0,00;;40,00;-40,00\r\n"
      "Total ;;;;0;;40;-40\r\n"
      "Total des Mouvements ;;;;0;;40;-40\r\n"
      "Total du Grand-Livre ;;;;0;;40;-40\r\n"
      "Compte n\xB0" "40;\r\n"
      "06/02/2024; ;;Centralisation F\xE9vrier 2024;0,00; ;40,00;-40,00\r\n"
      "Total ;;;;0;;40;-40\r\n"
      "Compte n\xB0  41;\r\n"
      "04/01/2024; ;;Centralisation Janvier 2024;100,00; ;0,00;100,00\r\n"
      "04/02/2024; ;;Centralisation F\xE9vrier 2024;20,50; ;0,00;120,50\r\n"
      "Total ;;;;120,5;;0;120,5\r\n"
      "Total Classe 4;;;;120,5;;40;80,5\r\n"
      "Compte n\xB0" "606000;Achats\r\n"
      "06/02/2024;P1;AC;Ligne;40,00;;0,00;40,00\r\n"
      "Total du mois de F\xE9vrier;;;;40,00;;0,00;40,00\r\n"
      "Total ;;;;40;;0;40\r\n"
      "Total Classe 6;;;;40;;0;40\r\n"
      "Compte n\xB0" "706000;Ventes\r\n"
      "; ;;Report -;0,00; ;100,00;-100,00\r\n"
      "04/02/2024;P1;VT;Ligne;0,00;;20,50;-120,50;15/02/2024\r\n"
      "Total du mois de F\xE9vrier;;;;0,00;;20,50;-120,50\r\n"
      "Total ;;;;0;;120,5;-120,5\r\n"
      "Total Classe 7;;;;0;;120,5;-120,5\r\n"
      "Total des Reports ;;;;0;;100;-100\r\n"
      "Total des Mouvements ;;;;160,5;;60,5;100\r\n"
      "Total du Grand-Livre ;;;;160,5;;160,5;0\r\n";
  EXPECT_EQ(Octets(fichier), attendu);

  // A label holding ";" stays in its field (between double quotes), its own double quotes removed.
  Calculer("01/01/2024", "31/12/2024");
  const std::string tout = Octets(Edition.ExporterCSV());
  EXPECT_NE(tout.find("04/01/2024;F1;VT;\"Vente A; remise\";100,00;;0,00;100,00\r\n"), std::string::npos) << tout;
}

// ---- The recapitulation ------------------------------------------------------------------------------------------

TEST_P(GrandLivre, RecapitulationParClasse) {
  Ecriture(1, "VT", 2024, 1, {{"512000", 4, 100, 0}, {"706000", 4, 0, 100}});
  Ecriture(2, "OD", 2024, 1, {{"801000", 4, 9, 0}, {"606000", 4, 0, 9}});
  Calculer("01/01/2024", "31/12/2024");
  TRecapGrandLivre recap(Edition);
  recap.FDateDeb = Edition.DateDeb, recap.FDateFin = Edition.DateFin;
  TFiltreTextes t = Textes(recap.QuickRepRecapGrandLivre());
  EXPECT_EQ(LignesRequete("SELECT CLASSE, INTITULE, DEBIT, CREDIT FROM TMP_RECAP ORDER BY CLASSE", "DB_TEMP"),
            (std::vector<std::string>{"5|Total Classe 5|100|0", "6|Total Classe 6|0|9", "7|Total Classe 7|0|100",
                                      "8|Total Classe 8|9|0"}));
  std::vector<std::string> tout = t.Pages.at(0);
  auto apres = [&](const std::string& Apres) {
    auto it = std::find(tout.begin(), tout.end(), Apres);
    return it == tout.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, it + 4);
  };
  // Class 8 counts in no closing total.
  EXPECT_EQ(apres("Total Grand-Livre "), (std::vector<std::string>{"100,00", "109,00", "-9,00"}));
  EXPECT_EQ(apres("Total Bilan "), (std::vector<std::string>{"100,00", "0,00", "100,00"}));
  EXPECT_EQ(apres("Total Gestion "), (std::vector<std::string>{"0,00", "109,00", "-109,00"}));
  EXPECT_TRUE(std::find(tout.begin(), tout.end(), "Récapitulation des Grands-Livres") != tout.end());

  // By label: per cycle, cycles sharing their first character in one line; the closing totals stay per class.
  Edition.ChoixTrie = dsLibelle;
  Calculer("01/01/2024", "31/12/2024");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "UPDATE TMP_EDITIONGL SET CPT_CYCLE = \"7\" WHERE CPT_CODE IN (\"606000\", \"706000\")");
  t = Textes(recap.QuickRepRecapGrandLivre());
  EXPECT_EQ(LignesRequete("SELECT INTITULE, DEBIT, CREDIT FROM TMP_RECAP WHERE CLASSE = \"7\"", "DB_TEMP"),
            std::vector<std::string>{"Total Cycle 7|0|109"});
  tout = t.Pages.at(0);
  EXPECT_EQ(apres("Total Gestion "), (std::vector<std::string>{"0,00", "109,00", "-109,00"}));

  // With monthly totals the "T" rows repeat their month's lines: the recapitulation counts the lines once.
  Edition.ChoixTrie = dsCompte;
  Edition.ChoixTotalMensuel = dsTotalMensuel;
  Calculer("01/01/2024", "31/12/2024");
  ASSERT_FALSE(LignesRequete("SELECT CPT_CODE FROM TMP_EDITIONGL WHERE DETCENTREP = \"T\"", "DB_TEMP").empty());
  t = Textes(recap.QuickRepRecapGrandLivre());
  EXPECT_EQ(LignesRequete("SELECT CLASSE, DEBIT, CREDIT FROM TMP_RECAP ORDER BY CLASSE", "DB_TEMP"),
            (std::vector<std::string>{"5|100|0", "6|0|9", "7|0|100", "8|9|0"}));
  tout = t.Pages.at(0);
  EXPECT_EQ(apres("Total Grand-Livre "), (std::vector<std::string>{"100,00", "109,00", "-9,00"}));
}

}  // namespace
