// The bank-statement allocations of the web copy (test run's MariaDB server) written into an open dossier
// (Jet files): lines allocated as a whole, splits as given or with their VAT split off, the order numbers of
// several splits of one lot, the statements absent from the dossier or announced by a bad journal row left
// on the web, the progress in the firm-wide store, the report, a second run, and the installed step of the
// web integration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/web/IntegrationWebDonnees.h"
#include "dossier/web/RecuperationCptKELBanque.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"

namespace kel {
namespace {

class RecuperationKELBanque : public TCopieWebOuverteTest {
protected:
  RecuperationKELBanque() {
    if (!Ouverte) return;
    Sql("CREATE TABLE TMP_RECUP_KEL_BANQUE (TMP_KEL_CODE COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, KEL_LI_CODE INTEGER, "
        "KEL_DATE DATETIME, KEL_LIB VARCHAR(90), KEL_LIBCPLT VARCHAR(250), KEL_PIECE VARCHAR(8), KEL_NOTE VARCHAR(250), "
        "KEL_CRE DOUBLE, KEL_DEB DOUBLE, KEL_CPT VARCHAR (13), KEL_VENTILE BIT, KEL_CODE INTEGER, KEL_LI_GED VARCHAR (32))",
        "DB_TEMP");
    DataModuleBDDCommun().RafraichirDBTemp();
    // Declared to the temporary database as the review window does once it made the table.
    TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
    struct TColonne {
      const char* Nom;
      int32_t Taille;
      TFieldType Type;
    };
    for (const TColonne& c : {TColonne{"TMP_KEL_CODE", 0, ftAutoInc}, {"KEL_LI_CODE", 0, ftInteger}, {"KEL_DATE", 0, ftDateTime},
                              {"KEL_LIB", 90, ftString}, {"KEL_LIBCPLT", 250, ftString}, {"KEL_PIECE", 8, ftString},
                              {"KEL_NOTE", 250, ftString}, {"KEL_CRE", 0, ftFloat}, {"KEL_DEB", 0, ftFloat}, {"KEL_CPT", 13, ftString},
                              {"KEL_VENTILE", 0, ftBoolean}, {"KEL_CODE", 0, ftInteger}, {"KEL_LI_GED", 32, ftString}})
      temp->AjouterStructureTable("TMP_RECUP_KEL_BANQUE", c.Nom, c.Taille, c.Type, true, false);
    temp->AjouterStructureIndex("TMP_RECUP_KEL_BANQUE", "PrimaryKey", "P", "C;", "TMP_KEL_CODE");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"V20\", 20, \"44566Z\", \"44571Z\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE) VALUES (\"706BQ\", \"Ventes\", \"V20\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE) VALUES (\"606BQ\", \"Achats\", \"V20\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"622BQ\", \"Honoraires\")");
  }
  ~RecuperationKELBanque() override {
    DefinirServicesIntegrationWeb({});
    DefinirFenetreRecupEcrWeb({});
    try {
      if (Ouverte) Sql("DROP TABLE TMP_RECUP_KEL_BANQUE", "DB_TEMP");
    } catch (...) {
    }
  }
  void W(const std::string& Requete) { Brute->Executer(Requete); }
  // A local statement line of lot 1 as imported: nothing allocated yet.
  static void LigneLocale(int Code, int Releve, int Ordre, double Debit, double Credit, const std::string& Libelle = "Opération") {
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_CPT, KEL_LI_LIB, KEL_LI_LIBM, "
               "KEL_LI_PIE, KEL_LI_PIEM, KEL_LI_DEB, KEL_LI_DEBM, KEL_LI_CRE, KEL_LI_CREM, KEL_LI_NAT, KEL_LI_NATM, KEL_LI_NOTE, "
               "KEL_LI_DAT, KEL_LI_DATM) VALUES (%d, %d, 1, %d, \"\", %s, %s, \"P\", \"P\", %.2f, %.2f, %.2f, %.2f, \"O\", \"O\", \"\", "
               "DATESERIAL(2024, 3, 5), DATESERIAL(2024, 3, 5))",
               Code, Releve, Ordre, EntreGuillemetsDoubles(Libelle), EntreGuillemetsDoubles(Libelle), Debit, Debit, Credit, Credit));
  }
  // A row of the review window's table for bank line Code.
  static void LigneRevue(int Code, int Releve, const std::string& Compte, double Debit, double Credit, bool Ventile = false,
                         const std::string& Note = "", const std::string& Libelle = "Opération") {
    Sql(Format("INSERT INTO TMP_RECUP_KEL_BANQUE (KEL_LI_CODE, KEL_DATE, KEL_LIB, KEL_PIECE, KEL_NOTE, KEL_CRE, KEL_DEB, KEL_CPT, "
               "KEL_VENTILE, KEL_CODE, KEL_LI_GED) VALUES (%d, DATESERIAL(2024, 3, 5), %s, \"P\", %s, %.2f, %.2f, %s, %s, %d, \"\")",
               Code, EntreGuillemetsDoubles(Libelle), EntreGuillemetsDoubles(Note), Credit, Debit, EntreGuillemetsDoubles(Compte),
               Ventile ? "TRUE" : "FALSE", Releve),
        "DB_TEMP");
  }
  void LigneWeb(int Code, int Releve) {
    W(Format("INSERT INTO d_d1.KEL_BANQUE_INFO (kel_li_code, kel_code, kel_lib) VALUES (%d, %d, 'Opération')", Code, Releve));
  }
  void Annonce(const std::string& Requete) {
    W("INSERT INTO d_d1.SYNCHRO_ENREG (SE_FONC_CODE, SE_REQUETE, SE_BASE) VALUES ('CIRB', '" + Requete + "', 'DB_D_COMPTA')");
  }
  static std::vector<std::string> LignesReleve(int Releve) {
    return Lignes(Format("SELECT KEL_LI_ORDRE, KEL_LI_CPT, KEL_LI_DEB, KEL_LI_DEBM, KEL_LI_CRE, KEL_LI_CREM, KEL_LI_NATM FROM "
                         "KEL_BANQUE_LIGNE WHERE KEL_CODE = %d ORDER BY KEL_LI_ORDRE, KEL_LI_CRE",
                         Releve));
  }
};

TEST_F(RecuperationKELBanque, SansReleveAnnonceRienNEstOuvert) {
  LigneLocale(1, 31, 1, 0, 120);
  LigneWeb(1, 31);
  LigneRevue(1, 31, "706BQ", 0, 120);
  TRecuperationCptKELBanque recuperation;
  EXPECT_TRUE(recuperation.Executer());
  EXPECT_TRUE(recuperation.ListeReleve().empty());
  EXPECT_EQ(recuperation.DoubleBarreRecup.Titre(), "");
  EXPECT_TRUE(recuperation.FormErreurKelBanque().EstVide());
  EXPECT_EQ(LignesReleve(31), std::vector<std::string>{"1||0|0|120|120|O"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM KEL_BANQUE_INFO"), std::vector<std::string>{"1"});
}

// One statement of six lines: a credit line on a sales account (VAT split off), a line left without
// account nor note, a split holding a VAT account (as given), a split on sales accounts (VAT split off
// each row), a line on an account without VAT code (reported), a split on a third-party account.
TEST_F(RecuperationKELBanque, AffectationsVentilationsEtTVAPuisSecondPassage) {
  const std::string note = R"(Voir l'avis "CB" C:\banque\)";
  for (int i = 1; i <= 6; ++i) LigneWeb(i, 31);
  LigneLocale(1, 31, 1, 0, 120, "Vente");
  LigneLocale(2, 31, 2, 50, 0);
  LigneLocale(3, 31, 3, 100, 0);
  LigneLocale(4, 31, 4, 0, 120);
  LigneLocale(5, 31, 5, 30, 0, R"(Frais "CB" l'agence)");
  LigneLocale(6, 31, 6, 0, 80);
  LigneRevue(1, 31, "706BQ", 0, 120, false, "", "Vente");
  LigneRevue(2, 31, "", 50, 0);
  LigneRevue(3, 31, "", 100, 0, true);
  LigneRevue(3, 31, "606BQ", 80, 0);
  LigneRevue(3, 31, "44566Z", 20, 0);
  LigneRevue(4, 31, "", 0, 120, true);
  LigneRevue(4, 31, "706BQ", 0, 60);
  LigneRevue(4, 31, "706BQ", 0, 60);
  LigneRevue(5, 31, "622BQ", 30, 0, false, note, R"(Frais "CB" l'agence)");
  LigneRevue(6, 31, "", 0, 80, true);
  LigneRevue(6, 31, "411BQ", 0, 80);
  Sql("INSERT INTO TACHE (TA_CODE, TA_SUJET, KEL_CODE, TA_CATEGORIE) VALUES (50, \"Relevé\", 31, \"Client\")");
  W("INSERT INTO d_d1.TACHE (TA_CODE, TA_SUJET, TA_NOTE, KEL_CODE, TA_CATEGORIE) VALUES (50, 'Relevé', 'Relevé de mars', 31, 'Client')");
  W("INSERT INTO d_d1.KEL_BANQUE_VENTILE (kel_code, kel_cpt) VALUES (31, '706BQ')");
  W("INSERT INTO d_d1.KEL_BANQUE_RELEVE (KEL_CODE, BQR_ETAB) VALUES (31, '30004')");
  // Statement 32: its line is not in the dossier; 34 counts the lines of the statement it replicates.
  LigneWeb(99, 32);
  W("INSERT INTO d_d1.TACHE (TA_CODE, TA_SUJET, TA_NOTE, KEL_CODE, TA_CATEGORIE) VALUES (51, 'Relevé', 'Avril', 32, 'Client')");
  for (const char* sql : {"INSERT INTO KEL_BANQUE (KEL_CODE, KEL_AVANC, KEL_CODE_REPLICA) VALUES (31, 0, 0)",
                          "INSERT INTO KEL_BANQUE (KEL_CODE, KEL_AVANC, KEL_CODE_REPLICA) VALUES (32, 0, 0)",
                          "INSERT INTO KEL_BANQUE (KEL_CODE, KEL_AVANC, KEL_CODE_REPLICA) VALUES (34, 0, 31)"})
    Sql(sql, "DB_C_COMPTA");
  Annonce("31");
  Annonce("x31");
  Annonce("32");
  Annonce("31");  // announced twice: applied once
  Annonce("34");

  TRecuperationCptKELBanque recuperation;
  EXPECT_TRUE(recuperation.Executer());
  EXPECT_EQ(recuperation.DoubleBarreRecup.Erreur(), "");
  EXPECT_EQ(recuperation.ListeReleve(), (std::vector<int32_t>{31, 32, 34}));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("x31"), std::string::npos) << Messages[0];
  EXPECT_EQ(recuperation.DoubleBarreRecup.Titre(), "Intégration des relevés bancaires...");
  EXPECT_EQ(recuperation.DoubleBarreRecup.Max(0), 4);
  EXPECT_EQ(recuperation.DoubleBarreRecup.Position(0), 6);
  EXPECT_EQ(recuperation.DoubleBarreRecup.Intitule(1), "Mise à jour de l'avancement...");

  // The orders of the added lines follow each other across the splits of lot 1, from its highest (6).
  const std::vector<std::string> attendu{
      "0||100|0|0|0|M",          "0||0|0|80|0|M",          "0||0|0|120|0|M",        "1|706BQ|0|0|120|100|M",
      "2||50|50|0|0|O",          "5|622BQ|30|30|0|0|O",    "7|44571Z|0|0|0|20|A",   "8|606BQ|80|80|0|0|A",
      "9|44566Z|20|20|0|0|A",    "10|706BQ|0|0|0|50|A",    "11|44571Z|0|0|0|10|A",  "12|706BQ|0|0|0|50|A",
      "13|44571Z|0|0|0|10|A",    "14|411BQ|0|0|80|80|A"};
  EXPECT_EQ(LignesReleve(31), attendu);
  EXPECT_EQ(Lignes("SELECT KEL_LI_NOTE FROM KEL_BANQUE_LIGNE WHERE KEL_LI_CODE = 5"), std::vector<std::string>{note});
  EXPECT_EQ(Lignes("SELECT KEL_LI_NOTE FROM KEL_BANQUE_LIGNE WHERE KEL_LI_CODE = 1"), std::vector<std::string>{"Ligne ventilée"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE_LIGNE WHERE KEL_LI_CODE IN (3, 4, 6)"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TACHE"), std::vector<std::string>{"0"});

  // The applied statement left the web and the journal; the one absent from the dossier and the bad row stay.
  EXPECT_EQ(LireWeb("SELECT kel_code FROM KEL_BANQUE_INFO"), std::vector<std::string>{"32"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM KEL_BANQUE_VENTILE UNION ALL SELECT COUNT(*) FROM KEL_BANQUE_RELEVE"),
            (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(LireWeb("SELECT kel_code FROM TACHE"), std::vector<std::string>{"32"});
  EXPECT_EQ(LireWeb("SELECT SE_REQUETE FROM SYNCHRO_ENREG ORDER BY SE_CODE"), (std::vector<std::string>{"x31", "32", "34"}));

  // 13 of the 14 lines allocated (the line left alone is not); no line at all: -1.
  EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_AVANC FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"31|92", "32|-1", "34|92"}));

  const TStringList& rapport = recuperation.FormErreurKelBanque().Lignes();
  ASSERT_GE(rapport.size(), 5u);
  EXPECT_EQ(rapport[0], "Compte-rendu de la ventilation automatique de la TVA lors de l'intégration des relevés bancaires");
  EXPECT_EQ(rapport[1], "1 ligne(s) non ventilée(s) automatiquement.");
  EXPECT_EQ(rapport[2], "");
  EXPECT_EQ(rapport[3], "Relevé de mars");
  EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(),
                          [](const std::string& l) {
                            return l.rfind("Le compte \"622BQ\" pour la ligne \"Frais \"CB\" l'agence\" avec un solde de 30,00", 0) == 0 &&
                                   l.find("n'a pas de code de TVA associé.") != std::string::npos;
                          }),
            1);
  EXPECT_NE(std::find(rapport.begin(), rapport.end(), "Avril"), rapport.end());

  // A second run finds only the statements left: nothing is added again.
  Messages.clear();
  TRecuperationCptKELBanque seconde;
  seconde.Executer();
  EXPECT_EQ(seconde.ListeReleve(), (std::vector<int32_t>{32, 34}));
  EXPECT_TRUE(seconde.FormErreurKelBanque().EstVide());
  EXPECT_EQ(LignesReleve(31), attendu);

  // The web rows outliving a run (its web batch lost): the lines already written are not written again.
  for (int i = 1; i <= 6; ++i) LigneWeb(i, 31);
  Annonce("31");
  TRecuperationCptKELBanque rejouee;
  rejouee.Executer();
  EXPECT_EQ(rejouee.DoubleBarreRecup.Erreur(), "");
  EXPECT_EQ(LignesReleve(31), attendu);
  EXPECT_EQ(LireWeb("SELECT kel_code FROM KEL_BANQUE_INFO"), std::vector<std::string>{"32"});
}

// A dossier write that fails keeps every web row, however many deletions were queued meanwhile: the web
// batch goes out only after the dossier's statements ran.
TEST_F(RecuperationKELBanque, EchecDuDossierGardeLesLignesWeb) {
  LigneLocale(1, 50, 1, 0, 120);
  LigneWeb(1, 50);
  LigneRevue(1, 50, "706BQ", 0, 120);
  std::string annonces = "INSERT INTO d_d1.SYNCHRO_ENREG (SE_FONC_CODE, SE_REQUETE, SE_BASE) VALUES ";
  for (int i = 0; i < 1200; ++i) annonces += std::string(i ? ", " : "") + "('CIRB', '50', 'DB_D_COMPTA')";
  W(annonces);
  // The dossier's own statements of the statement cannot run.
  Sql("DROP TABLE TACHE");
  TRecuperationCptKELBanque recuperation;
  recuperation.Executer();
  EXPECT_NE(recuperation.DoubleBarreRecup.Erreur(), "");
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM KEL_BANQUE_INFO WHERE kel_code = 50"), std::vector<std::string>{"1"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM SYNCHRO_ENREG WHERE SE_FONC_CODE = 'CIRB'"), std::vector<std::string>{"1200"});
  EXPECT_EQ(LignesReleve(50), std::vector<std::string>{"1||0|0|120|120|O"});
}

// The VAT split of a line allocated as a whole, by the VAT code of its account.
struct CasTVA {
  const char* Nom;
  const char* Code;         // TVA_CODE of the account ("" none)
  const char* Deductible;
  const char* Collecte;
  const char* Compte;
  double Debit, Credit;
  std::vector<std::string> Lignes;  // ORDRE|CPT|DEBM|CREM|NATM of the statement after the run
  const char* Message;              // start of the report line, "" none
};

class RecuperationKELBanqueTVA : public RecuperationKELBanque, public ::testing::WithParamInterface<CasTVA> {};

TEST_P(RecuperationKELBanqueTVA, LigneAffecteeEnEntier) {
  const CasTVA& c = GetParam();
  if (*c.Code && std::string(c.Code) != "NON_AFFECTE")
    Sql(Format("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"%s\", 5.5, \"%s\", \"%s\")", c.Code,
               c.Deductible, c.Collecte));
  Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE) VALUES (\"%s\", \"Compte\", \"%s\")", c.Compte, c.Code));
  LigneLocale(1, 40, 1, c.Debit, c.Credit, "Ligne");
  LigneWeb(1, 40);
  LigneRevue(1, 40, c.Compte, c.Debit, c.Credit, false, "", "Ligne");
  Annonce("40");
  TRecuperationCptKELBanque recuperation;
  recuperation.Executer();
  EXPECT_EQ(Lignes("SELECT KEL_LI_ORDRE, KEL_LI_CPT, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_NATM FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 40 "
                   "ORDER BY KEL_LI_ORDRE"),
            c.Lignes);
  const TStringList& rapport = recuperation.FormErreurKelBanque().Lignes();
  if (*c.Message) {
    EXPECT_EQ(recuperation.NbErreurs(), 1);
    EXPECT_NE(std::find_if(rapport.begin(), rapport.end(), [&](const std::string& l) { return l.rfind(c.Message, 0) == 0; }),
              rapport.end());
  } else {
    EXPECT_EQ(recuperation.NbErreurs(), 0);
    EXPECT_TRUE(rapport.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RecuperationKELBanqueTVA,
    ::testing::Values(
        // Class 6 on the deductible account, class 4 debit on the deductible and credit on the collected.
        CasTVA{"Charge", "T55", "44566Y", "44571Y", "606BX", 105.5, 0, {"1|606BX|100|0|M", "2|44566Y|5,5|0|A"}, ""},
        CasTVA{"RepartitionCredit", "T55", "44566Y", "44571Y", "4887BX", 0, 105.5, {"1|4887BX|0|100|M", "2|44571Y|0|5,5|A"}, ""},
        CasTVA{"SansCompteDeductible", "T55", "", "44571Y", "606BX", 105.5, 0, {"1|606BX|105,5|0|O"},
               "Le compte de TVA pour le code \"T55\" n'est pas renseigné. Impossible de ventiler automatiquement la ligne \"Ligne\""},
        CasTVA{"CompteONI", "T55", "ONI", "44571Y", "606BX", 105.5, 0, {"1|606BX|105,5|0|O"}, ""},
        CasTVA{"NonAffecte", "NON_AFFECTE", "", "", "606BX", 105.5, 0, {"1|606BX|105,5|0|O"}, ""},
        CasTVA{"SansCodeTVA", "", "", "", "606BX", 105.5, 0, {"1|606BX|105,5|0|O"}, "Le compte \"606BX\" pour la ligne \"Ligne\""},
        CasTVA{"CompteDeTiers", "T55", "44566Y", "44571Y", "411BX", 105.5, 0, {"1|411BX|105,5|0|O"}, ""}),
    [](const ::testing::TestParamInfo<CasTVA>& i) { return std::string(i.param.Nom); });

// Installed, the recovery is the bank step the web integration runs after the review.
TEST_F(RecuperationKELBanque, EtapeDeLIntegrationWeb) {
  class TFenetre : public IFenetreRecupEcrWeb {
  public:
    void SetRecupTextRelance(bool) override {}
    bool AfficherFeuille() override { return true; }
    TResultatRecupEcrWeb Resultat() const override { return {}; }
    ILienIVarko* IVarko() override { return nullptr; }
    void LibererIVarko() override {}
  } fenetre;
  DefinirFenetreRecupEcrWeb([&fenetre] { return &fenetre; });
  LigneLocale(1, 31, 1, 0, 120);
  LigneWeb(1, 31);
  LigneRevue(1, 31, "411BQ", 0, 120, false, "Client Dupont");
  Annonce("31");
  InstallerIntegrationDonneesWeb();
  const bool resultat = Compta().IntegrerDonneesIVolta(true);
  DefinirServicesCompta({});
  EXPECT_TRUE(resultat);
  EXPECT_EQ(LignesReleve(31), std::vector<std::string>{"1|411BQ|0|0|120|120|O"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM SYNCHRO_ENREG"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace kel
