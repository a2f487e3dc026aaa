// The aged balance on a small dossier, on the stores of each program: the ageing columns and the settlement
// allocation, TMP_BALAGEE read back (lettering, due dates, LE_ANC, the minimum balance, the situation journals,
// the account list in blocks, the currencies, the collaborator's portfolio), then the print and the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/BalanceAgee.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

// The file's code page for the accented letters of the tests (Latin-1 range of two-byte UTF-8).
std::string Ansi(const std::string& Utf8) {
  std::string a;
  for (size_t i = 0; i < Utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(Utf8[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < Utf8.size())
      a += static_cast<char>((c == 0xC3 ? 0x40 : 0) + static_cast<unsigned char>(Utf8[++i]));
    else
      a += Utf8[i];
  }
  return a;
}
Currency E(double Valeur) { return Currency::DepuisDouble(Valeur); }
TColonnesAgee Colonnes(std::array<double, 5> v) {
  TColonnesAgee c{};
  for (size_t i = 0; i < 5; ++i) c[i] = E(v[i]);
  return c;
}

class BalanceAgee : public TDossierOuvertMagasinTest {
protected:
  BalanceAgee() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL", "ECHEANCE"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"P\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"SI\", \"Situation\", 5, \"P\")");
    for (const auto& [code, lib, reg] : {std::tuple{"CDUPONT", "Dupont", "R1"}, {"CMARTIN", "Martin", "R2"}, {"FLEROY", "Leroy", "R1"}})
      Compte(code, lib, reg);
    Edition.PeriodeBalanceAgee = TPeriodes{};
    Edition.PeriodeBalanceAgee[0] = {EncodeDate(2022, 1, 1), EncodeDate(2023, 3, 31)};
    Edition.DefinirIntervalles();
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Compte(const std::string& Code, const std::string& Lib, const std::string& Reg) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_REGROUP_EC, CPT_COL) VALUES (%s, %s, %s, %s, FALSE)",
               KELValSQLJet::Instance().Texte(Code), KELValSQLJet::Instance().Texte(Lib), KELValSQLJet::Instance().Texte(Code.substr(0, 1)),
               KELValSQLJet::Instance().Texte(Reg)));
  }
  struct TLigne {
    std::string Compte;
    TDateTime Date;
    double Debit, Credit;
    std::string Lib;
    std::string Extra = "";  // more "COLUMN=value" pairs, "; " apart
  };
  // One entry per line, dated by the line; returns the line's code.
  int Ligne(const TLigne& l, const std::string& Journal = "VT", const std::string& Monnaie = "E") {
    int a = 0, m = 0, j = 0;
    DecodeDate(l.Date, a, m, j);
    ++FCode;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, %s, %d, %d, %s)", FCode,
               KELValSQLJet::Instance().Texte(Journal), a, m, KELValSQLJet::Instance().Texte(Monnaie)));
    std::string colonnes, valeurs;
    std::string extra = l.Extra;
    while (!extra.empty()) {
      const size_t fin = extra.find("; ");
      const std::string paire = extra.substr(0, fin);
      extra = fin == std::string::npos ? "" : extra.substr(fin + 2);
      const size_t egal = paire.find('=');
      colonnes += ", " + paire.substr(0, egal), valeurs += ", " + paire.substr(egal + 1);
    }
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB%s) VALUES "
               "(%d, %d, 1, %d, %s, %s, %s, %s%s)",
               colonnes, FCode, FCode, j, KELValSQLJet::Instance().Texte(l.Compte), KELValSQL::Monnaie(E(l.Debit)),
               KELValSQL::Monnaie(E(l.Credit)), KELValSQLJet::Instance().Texte(l.Lib), valeurs));
    return FCode;
  }
  void Echeance(int LeCode, TDateTime Date, double Montant) {
    Sql(Format("INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (%d, %d, %s, %s)", ++FEch, LeCode,
               KELValSQLJet::Instance().LaDate(Date), KELValSQL::Monnaie(E(Montant))));
  }
  static std::string D(TDateTime Date) { return KELValSQLJet::Instance().LaDate(Date); }
  // TMP_BALAGEE in the order of the edition by account: "account date origin label debit credit".
  static V Table() {
    V lu;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                        "SELECT * FROM TMP_BALAGEE ORDER BY CPT_CODE, LE_DATE, ORIGINE, LE_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(Trim(q->FieldByName("CPT_CODE").AsString()) + " " + DateToStr(q->FieldByName("LE_DATE").AsDateTime()) + " " +
                   q->FieldByName("ORIGINE").AsString() + " " + q->FieldByName("LE_LIB").AsString() + " " +
                   FloatToStrFixe(q->FieldByName("LE_DEBIT").AsFloat(), 0) + " " + FloatToStrFixe(q->FieldByName("LE_CREDIT").AsFloat(), 0));
    return lu;
  }

  TEditionBalanceAgee Edition;
  V Messages;
  int FCode = 0, FEch = 0;
};

KEL_INSTANCIER_MAGASINS(BalanceAgee);

TEST_P(BalanceAgee, ColonnesDAncienneteEtDelaiEnMois) {
  struct TCas {
    TDateTime Date;
    int Colonne;
  } cas[] = {{EncodeDate(2023, 4, 15), 1}, {EncodeDate(2023, 3, 1), 1},   {EncodeDate(2023, 2, 28), 2}, {EncodeDate(2023, 1, 30), 2},
             {EncodeDate(2023, 1, 29), 3}, {EncodeDate(2022, 12, 1), 4}, {EncodeDate(2022, 11, 30), 5}};
  for (const TCas& c : cas) EXPECT_EQ(Edition.ColonneAnciennete(c.Date), c.Colonne) << DateToStr(c.Date);
  EXPECT_EQ(Edition.DelaiMois(EncodeDate(2022, 11, 30)), 4);
  // Other intervals move the bounds with them.
  Edition.Int1 = 15, Edition.Int2 = 45, Edition.Int3 = 75, Edition.Int4 = 105;
  Edition.DefinirIntervalles();
  EXPECT_EQ(Edition.ColonneAnciennete(EncodeDate(2023, 3, 16)), 1);
  EXPECT_EQ(Edition.ColonneAnciennete(EncodeDate(2023, 3, 15)), 2);
  EXPECT_EQ(Edition.ColonneAnciennete(EncodeDate(2022, 12, 15)), 5);
}

TEST_P(BalanceAgee, VentilationDesReglements) {
  // Invoices (100, 0, 50, 0, 200) and 230 of settlements in column 1: the account's sums as the reading makes them.
  TCumulCompteAgee c;
  for (const auto& [col, normal, regl] : {std::tuple{1, 100.0, 0.0}, {3, 50.0, 0.0}, {5, 200.0, 0.0}, {1, 0.0, 230.0}})
    c.Ajouter(col, E(normal), E(regl));
  EXPECT_EQ(c.Compte, Colonnes({-130, 0, 50, 0, 200}));
  EXPECT_EQ(c.TotalReglCpt, E(-230));
  EXPECT_EQ(c.SoldeProgressif(), Colonnes({120, 250, 250, 200, 200}));
  struct TCas {
    std::array<double, 5> Factures;
    double Reglements;
    int Progressive;
    std::array<double, 5> Attendu;
  } cas[] = {
      {{100, 0, 50, 0, 200}, 230, 0, {120, 20, 20, 0, 0}},
      {{100, 0, 50, 0, 200}, 230, 1, {100, 0, 20, 0, 0}},
      // Beyond every invoice column 1 holds the negative balance, in both presentations.
      {{10, 20, 0, 0, 30}, 100, 0, {-40, 0, 0, 0, 0}},
      {{10, 20, 0, 0, 30}, 100, 1, {-40, 0, 0, 0, 0}},
      // Nothing settled: the oldest column keeps its amount and the newer ones follow.
      {{10, 20, 0, 0, 30}, 0, 0, {60, 50, 30, 30, 30}},
      {{10, 20, 0, 0, 30}, 0, 1, {10, 20, 0, 0, 30}},
  };
  for (const TCas& k : cas) {
    TCumulCompteAgee s;
    for (int i = 0; i < 5; ++i) s.Ajouter(i + 1, E(k.Factures[static_cast<size_t>(i)]), Currency());
    if (k.Reglements != 0) s.Ajouter(1, Currency(), E(k.Reglements));
    EXPECT_EQ(VentilerReglements(s.Compte, s.ReglCptPeriode, k.Progressive), Colonnes(k.Attendu)) << k.Reglements << " " << k.Progressive;
  }
  // Another presentation leaves the columns alone.
  EXPECT_EQ(VentilerReglements(c.Compte, c.ReglCptPeriode, 2), c.Compte);
}

TEST_P(BalanceAgee, TableDesLignesOuvertes) {
  const TDateTime fin = EncodeDate(2023, 3, 31);
  Ligne({"CDUPONT", EncodeDate(2023, 3, 5), 100, 0, "Facture"});
  Ligne({"CDUPONT", EncodeDate(2023, 3, 6), 40, 0, "Ancienne", "LE_ANC=" + D(EncodeDate(2022, 10, 1))});
  Ligne({"CDUPONT", EncodeDate(2023, 3, 7), 0, 30, "LettreeAvant", "LE_LET=\"AA\"; LE_DATE_LET=" + D(fin)});
  Ligne({"CDUPONT", EncodeDate(2023, 3, 8), 0, 20, "LettreeApres", "LE_LET=\"AB\"; LE_DATE_LET=" + D(fin + 1)});
  Ligne({"CDUPONT", EncodeDate(2023, 3, 9), 0, 10, "Partielle", "LE_LET=\"AC\"; LE_DATE_LET=" + D(fin - 5) + "; LE_LET_PARTIEL=TRUE"});
  Ligne({"CDUPONT", EncodeDate(2023, 3, 10), 0, 5, "NP1", "LE_LET=\"AD\"; LE_DATE_LET=" + D(fin - 5) + "; LE_LETP1=TRUE"});
  Ligne({"CMARTIN", EncodeDate(2023, 4, 2), 0, 70, "Apres"});
  Ligne({"FLEROY", EncodeDate(2023, 1, 15), 0, 300, "Achat"});
  ASSERT_TRUE(Edition.AfficherFeuille());
  const V attendu{"CDUPONT 01/10/2022 ECR Ancienne 40 0",   "CDUPONT 05/03/2023 ECR Facture 100 0",
                  "CDUPONT 08/03/2023 ECR LettreeApres 0 20", "CDUPONT 09/03/2023 ECR Partielle 0 10",
                  "FLEROY 15/01/2023 ECR Achat 0 300"};
  EXPECT_EQ(Table(), attendu);
  // A second run in the same process rebuilds the same table.
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Table(), attendu);
  // Lettered in the next exercise, and a settlement after the end date with every settlement taken.
  Edition.EcrLetNP1 = true, Edition.TousReglts = true;
  ASSERT_TRUE(Edition.AfficherFeuille());
  const V t = Table();
  EXPECT_NE(std::find(t.begin(), t.end(), "CDUPONT 10/03/2023 ECR NP1 0 5"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "CMARTIN 02/04/2023 ECR Apres 0 70"), t.end());
  EXPECT_EQ(Edition.ColonneAnciennete(EncodeDate(2023, 4, 2)), 1);
  // Only the suppliers, by their range.
  Edition.FourchetteCompte[0].Deb = "#";
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Table(), V{"FLEROY 15/01/2023 ECR Achat 0 300"});
  // Nothing in range: false.
  Edition.FourchetteCompte[1] = {"FZ", "FZZ"};
  EXPECT_FALSE(Edition.AfficherFeuille());
}

TEST_P(BalanceAgee, EcheancesAgentLesLignes) {
  const int facture = Ligne({"CDUPONT", EncodeDate(2023, 1, 10), 300, 0, "Facture"});
  Echeance(facture, EncodeDate(2023, 2, 10), 100);
  Echeance(facture, EncodeDate(2023, 3, 10), 200);
  const int plusTard = Ligne({"CDUPONT", EncodeDate(2023, 3, 1), 50, 0, "Plus tard"});
  Echeance(plusTard, EncodeDate(2023, 5, 1), 50);
  // A negative customer credit: its due date keeps the line's sign.
  const int avoir = Ligne({"CMARTIN", EncodeDate(2023, 2, 1), 0, -100, "Avoir"});
  Echeance(avoir, EncodeDate(2023, 2, 15), 100);
  Ligne({"CMARTIN", EncodeDate(2023, 2, 3), 25, 0, "Sans"});
  Edition.Echeances = true;
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Table(), (V{"CDUPONT 10/02/2023 ECH Facture 100 0", "CDUPONT 10/03/2023 ECH Facture 200 0",
                        "CMARTIN 03/02/2023 ECR Sans 25 0", "CMARTIN 15/02/2023 ECH Avoir 0 -100"}));
  // Without due-date management the lines stand for themselves.
  Edition.Echeances = false;
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Table().size(), 4u);
  EXPECT_EQ(Table()[0], "CDUPONT 10/01/2023 ECR Facture 300 0");
}

TEST_P(BalanceAgee, SoldeMinimumEtJournauxDeSituation) {
  Ligne({"CDUPONT", EncodeDate(2023, 3, 5), 100, 0, "Facture"});
  Ligne({"CMARTIN", EncodeDate(2023, 3, 5), 0, 40, "Crediteur"});
  Ligne({"FLEROY", EncodeDate(2023, 3, 5), 60, 0, "Debiteur"});
  Ligne({"FLEROY", EncodeDate(2023, 3, 6), 0, 10, "Situation"}, "SI");
  // A minimum of 0 leaves out customers in credit and suppliers in debit.
  Edition.SoldeMini = true, Edition.MontantSoldeMini = Currency();
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Table(), V{"CDUPONT 05/03/2023 ECR Facture 100 0"});
  Edition.MontantSoldeMini = E(150);
  EXPECT_FALSE(Edition.AfficherFeuille());
  // The situation journal's rows stay in the table, unseen by the edition.
  Edition.SoldeMini = false;
  Edition.FourchetteCompte[0].Deb = "#";
  Edition.PasSituationInventaire = true;
  Sql("DELETE FROM LIGNE_ECRITURE WHERE LE_LIB = \"Debiteur\"");
  EXPECT_FALSE(Edition.AfficherFeuille());
  EXPECT_EQ(Table(), V{"FLEROY 06/03/2023 ECR Situation 0 10"});
  Edition.PasSituationInventaire = false;
  EXPECT_TRUE(Edition.AfficherFeuille());
}

TEST_P(BalanceAgee, ListeDeComptesParBlocs) {
  V comptes;
  for (int i = 0; i < 120; ++i) {
    comptes.push_back(Format("C%03d", i));
    Compte(comptes.back(), "Client", "");
    Ligne({comptes.back(), EncodeDate(2023, 3, 1), 1, 0, "L"});
  }
  const auto blocs = TEditionBalanceAgee::BlocsComptes(comptes);
  ASSERT_EQ(blocs.size(), 3u);
  EXPECT_EQ(blocs[0].size(), 50u);
  EXPECT_EQ(blocs[1].size(), 50u);
  EXPECT_EQ(blocs[2].size(), 20u);
  EXPECT_EQ(blocs[2].front(), "C100");
  // Customers by list (one with a quote in its code) and suppliers by range; each account reached once.
  Compte("C\"X", "Guillemet", "");
  Ligne({"C\"X", EncodeDate(2023, 3, 1), 2, 0, "Q"});
  Ligne({"FLEROY", EncodeDate(2023, 3, 1), 0, 3, "F"});
  comptes.push_back("C\"X");
  Edition.ListeCompte = comptes;
  Edition.FourchetteCompte[0].Deb = "";
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Table().size(), 122u);
}

TEST_P(BalanceAgee, MonnaieNonGeree) {
  const int l = Ligne({"CDUPONT", EncodeDate(2023, 3, 5), 100, 0, "Devise"}, "VT", "Z");
  Echeance(l, EncodeDate(2023, 3, 20), 100);
  Edition.Echeances = true;
  try {
    Edition.AfficherFeuille();
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Monnaie \"Z\" non gérée !");
  }
}

TEST_P(BalanceAgee, PortefeuilleDuCollaborateur) {
  Ligne({"CDUPONT", EncodeDate(2023, 3, 5), 100, 0, "Un"});
  Ligne({"CMARTIN", EncodeDate(2023, 3, 5), 7, 0, "Deux"});
  Edition.GestionCollabQuib = true;
  Edition.TypeCollab = 2, Edition.CodeCollab = "JD";
  // Without the client component nothing is reached: no row.
  EXPECT_FALSE(Edition.AfficherFeuille());
  EXPECT_TRUE(Table().empty());
  V demandes;
  Edition.PortefeuilleCollaborateur = [&](int Type, const std::string& Code, const std::string&) {
    demandes.push_back(std::to_string(Type) + Code);
    return TEditionBalanceAgee::TPortefeuille{{"CDUPONT"}, {{"CDUPONT", "CAB1"}}};
  };
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(demandes, V{"2JD"});
  EXPECT_EQ(Table(), V{"CDUPONT 05/03/2023 ECR Un 100 0"});
  EXPECT_EQ(Edition.CabinetCompte("CDUPONT"), "CAB1");
  EXPECT_EQ(Edition.LibelleColonneIntitule(), "Intitulé - Cab. de rattachement");
}

// ---- The print and the file ------------------------------------------------------------------------------------------

class BalanceAgeeEdition : public BalanceAgee {
protected:
  void SetUp() override {
    BalanceAgee::SetUp();
    if (!Ouvert()) return;
    // Dupont: 100 in column 1, 50 in column 3, 200 in column 5, settled by 230 in column 1; Leroy: 300 in column 2.
    Ligne({"CDUPONT", EncodeDate(2023, 3, 5), 100, 0, "Facture 1", "LE_PIECE=\"P1\""});
    Ligne({"CDUPONT", EncodeDate(2023, 1, 15), 50, 0, "Facture 2"});
    Ligne({"CDUPONT", EncodeDate(2022, 11, 1), 200, 0, "Facture 3"});
    Ligne({"CDUPONT", EncodeDate(2023, 3, 20), 0, 230, "Reglement", "LE_REGL=\"C\""});
    Ligne({"FLEROY", EncodeDate(2023, 2, 15), 0, 300, "Achat"});
  }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  std::string Octets(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // The PDF of the print as pdftotext reads it.
  std::string TextePdf() {
    const std::string pdf = Chemin("balance.pdf");
    ExporterQuickRepPDF(Edition.QuickRep(), pdf);
    std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r"), pclose);
    std::string texte;
    char tampon[4096];
    for (size_t n; f && (n = fread(tampon, 1, sizeof tampon, f.get())) > 0;) texte.append(tampon, n);
    return texte;
  }
  // The colour ("RRGGBB") of the first page's point at X, Y millimetres from the top left of the paper, from
  // pdftoppm's picture at 72 dots per inch.
  std::string CouleurPdf(double X, double Y) {
    const std::string pdf = Chemin("balance-couleurs.pdf");
    ExporterQuickRepPDF(Edition.QuickRep(), pdf);
    std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + pdf + "' 2>/dev/null").c_str(), "r"), pclose);
    std::string ppm;
    char tampon[65536];
    for (size_t n; f && (n = fread(tampon, 1, sizeof tampon, f.get())) > 0;) ppm.append(tampon, n);
    std::istringstream entete(ppm);
    std::string magique;
    int largeur = 0, hauteur = 0, maxi = 0;
    entete >> magique >> largeur >> hauteur >> maxi;
    const size_t debut = static_cast<size_t>(entete.tellg()) + 1;
    const size_t x = static_cast<size_t>(X * 72 / 25.4), y = static_cast<size_t>(Y * 72 / 25.4);
    const size_t i = debut + (y * static_cast<size_t>(largeur) + x) * 3;
    if (magique != "P6" || i + 3 > ppm.size()) return "pas d'image";
    return Format("%02X%02X%02X", static_cast<unsigned char>(ppm[i]), static_cast<unsigned char>(ppm[i + 1]), static_cast<unsigned char>(ppm[i + 2]));
  }
};

KEL_INSTANCIER_MAGASINS(BalanceAgeeEdition);

TEST_P(BalanceAgeeEdition, DetailleeAvecSoldeProgressifEtVentilation) {
  Edition.SoldeProgressif = true, Edition.VentilReglt = true, Edition.VentilProgressive = 0;
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes();
  // The suppliers start a page of their own.
  ASSERT_EQ(t.Pages.size(), 2u);
  EXPECT_TRUE(t.Contient(0, "Balance âgée des comptes clients"));
  EXPECT_TRUE(t.Contient(1, "Balance âgée des comptes fournisseurs"));
  EXPECT_FALSE(t.Contient(0, "FLEROY"));
  for (const char* c : {"de 0 à 30 jours", "de 31 à 60 jours", "de 61 à 90 jours", "de 91 à 120 jours", "Plus de 120 jours"})
    EXPECT_TRUE(t.Contient(0, c)) << c;
  // The settlement in bold as minus its amount, the old invoice with its delay in months.
  EXPECT_EQ(t.Apres(0, "Reglement", 4), (V{"C", "", "", "-230,00"}));
  EXPECT_EQ(t.Apres(0, "Facture 3", 8), (V{"", "", "5", "", "", "", "", "200,00"}));
  EXPECT_EQ(t.Apres(0, "Solde par période", 6), (V{"120,00", "-130,00", " ", "50,00", " ", "200,00"}));
  EXPECT_EQ(t.Apres(0, "Solde progressif", 6), (V{"", "120,00", "250,00", "250,00", "200,00", "200,00"}));
  EXPECT_EQ(t.Apres(0, "Solde avec ventil. règlt.", 6), (V{"", "120,00", "20,00", "20,00", " ", " "}));
  // The category total of the allocated columns, without its total in the progressive presentation.
  EXPECT_EQ(t.Apres(0, "Solde balance clients ventilée ", 6), (V{"", "120,00", "20,00", "20,00", "0,00", "0,00"}));
  EXPECT_EQ(t.Apres(1, "Solde balance fournisseurs ventilée ", 6), (V{"", "300,00", "300,00", "0,00", "0,00", "0,00"}));
  // The same print read back from its PDF.
  const std::string pdf = TextePdf();
  for (const char* m : {"Balance âgée des comptes clients", "Solde avec ventil. règlt.", "Du 01/01/2022 au 31/03/2023", "Plus de 120 jours"})
    EXPECT_NE(pdf.find(m), std::string::npos) << m << "\n" << pdf;
  // The column captions stand on their pale blue strip (below the second caption row, between two columns).
  EXPECT_EQ(CouleurPdf(7 + 100, 10 + 28.8), "EDF3FD");

  // A second edition in the same process, after one that found rows, starts from zero.
  Edition.VentilReglt = false, Edition.SoldeProgressif = false;
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition u = Textes();
  EXPECT_EQ(u.Apres(0, "Solde balance clients ", 6), (V{"120,00", "-130,00", "0,00", "50,00", "0,00", "200,00"}));
  EXPECT_FALSE(u.Contient(0, "Solde progressif"));
}

TEST_P(BalanceAgeeEdition, CentraliseeVentileeUneLigneParCompte) {
  Edition.Detail = false, Edition.VentilReglt = true, Edition.VentilProgressive = 1;
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes();
  EXPECT_EQ(t.Apres(0, "CDUPONT", 7), (V{"Dupont", "120,00", "100,00", " ", "20,00", " ", " "}));
  EXPECT_FALSE(t.Contient(0, "Solde par période"));
  EXPECT_FALSE(t.Contient(0, "Facture 1"));
  EXPECT_TRUE(t.Contient(0, "Total"));
}

// The page header and footer of each page: the dossier, the currency, the marks of a provisional edition and of
// due-date management, the firm, the page number.
TEST_P(BalanceAgeeEdition, EnteteEtPiedDePage) {
  Edition.Echeances = true;
  ASSERT_TRUE(Edition.AfficherFeuille());
  const std::string pdf = TextePdf();
  for (const std::string& m : {RepertoireDossierEnCours() + " - " + Trim(NomDossier()), "Exprimé en " + LibelleMonnaie(MonnaieDossier()),
                               std::string("Gestion des échéances"), std::string("Page - 1"), std::string("Page - 2"), RaisonSocialeCabinet()})
    EXPECT_NE(pdf.find(m), std::string::npos) << m;
  // The end date lies before the current exercise: nothing provisional. After its start, it is.
  EXPECT_EQ(pdf.find("Edition provisoire"), std::string::npos);
  Edition.Echeances = false;
  Edition.PeriodeBalanceAgee[0].Fin = DebutExercice() + 10;
  Edition.DefinirIntervalles();
  ASSERT_TRUE(Edition.AfficherFeuille());
  const std::string apres = TextePdf();
  EXPECT_NE(apres.find("Edition provisoire"), std::string::npos) << apres;
  EXPECT_EQ(apres.find("Gestion des échéances"), std::string::npos);
}

TEST_P(BalanceAgeeEdition, FichierCentraliseEtDetaille) {
  Edition.Detail = false;
  ASSERT_TRUE(Edition.AfficherFeuille());
  const std::string fichier = Edition.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  EXPECT_EQ(Octets(fichier), Ansi(
            "Edition des Balances Agées\r\n"
            "Compte;;Intitulé;;Total;de 0 à 30 jours;de 31 à 60 jours;de 61 à 90 jours;de 91 à 120 jours;;Plus de 120 jours;\r\n"
            "CDUPONT;;Dupont;;120,00;-130,00;0,00;50,00;0,00;;200,00\r\n"
            "Solde balance clients;;;;120,00;-130,00;0,00;50,00;0,00;;200,00\r\n\r\n"
            "FLEROY;;Leroy;;300,00;0,00;300,00;0,00;0,00;;0,00\r\n"
            "Solde balance fournisseurs;;;;300,00;0,00;300,00;0,00;0,00;;0,00\r\n\r\n"));
  // The detailed file: one line per row, the delay between columns 4 and 5, the account's summary lines.
  Edition.Detail = true, Edition.SoldeProgressif = true, Edition.VentilReglt = true, Edition.VentilProgressive = 0;
  Edition.FourchetteCompte[1].Deb = "#";
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Edition.ExporterCSV(), fichier);
  EXPECT_EQ(Octets(fichier), Ansi(
            "Edition des Balances Agées\r\n"
            "Date;Journal;Intitulé;Règlement;Pièce;de 0 à 30 jours;de 31 à 60 jours;de 61 à 90 jours;de 91 à 120 jours;Délais;Plus de 120 "
            "jours;\r\n\r\n"
            "CDUPONT;Dupont\r\n"
            "01/11/2022;VT;Facture 3;;;;;;;5;200,00;\r\n"
            "15/01/2023;VT;Facture 2;;;;;50,00;;;;\r\n"
            "05/03/2023;VT;Facture 1;;P1;100,00;;;;;;\r\n"
            "20/03/2023;VT;Reglement;C;;-230,00;;;;;;\r\n"
            "Solde par période ;;;;120,00;-130,00;0,00;50,00;0,00;;200,00;\r\n"
            "Solde progressif;;;;;120,00;250,00;250,00;200,00;;200,00;\r\n"
            "Solde avec ventil. règlt.;;;;;120,00;20,00;20,00;0,00;;0,00\r\n"
            "Solde balance clients ventilées;;;;;120,00;20,00;20,00;0,00;;0,00\r\n\r\n"));
}

TEST_P(BalanceAgeeEdition, ParCodeRegroupementUnePageParRegroupement) {
  Ligne({"CMARTIN", EncodeDate(2023, 3, 10), 40, 0, "Martin"});
  Edition.ParCompte = false, Edition.RegDeb = "", Edition.RegFin = "ZZZZZZZZZZZZZZZZZZZZ";
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes();
  // R1 then R2 for the customers, each on its page; the suppliers' R1 on a page of its own.
  ASSERT_EQ(t.Pages.size(), 3u);
  EXPECT_TRUE(t.Contient(0, "Balance âgée des comptes clients par code regroupement"));
  EXPECT_TRUE(t.Contient(0, "Regroupement R1"));
  EXPECT_EQ(t.Apres(0, "Total du regroupement", 7), (V{"R1", "120,00", "-130,00", "0,00", "50,00", "0,00", "200,00"}));
  EXPECT_TRUE(t.Contient(1, "Regroupement R2"));
  EXPECT_EQ(t.Apres(1, "Solde balance clients ", 6), (V{"160,00", "-90,00", "0,00", "50,00", "0,00", "200,00"}));
  EXPECT_TRUE(t.Contient(2, "Balance âgée des comptes fournisseurs par code regroupement"));
  // The file ends each category with the figures of its last grouping.
  const std::string octets = Octets(Edition.ExporterCSV());
  EXPECT_NE(octets.find("Total de regroupement;;;;40,00;40,00;0,00;0,00;0,00;;0,00\r\nSolde balance clients;;;;160,00"), std::string::npos)
      << octets;
}

}  // namespace
