// The entry checks and repairs on the open dossier (exercise 2024 in euros) on each store (the Jet files and
// the SQLite engine, and the MariaDB server of the test run in the program on the server):
// the monthly verification (repairs, reports, the analytic balance on "#ANA" sections, the services it takes
// from the libraries above, and the runs that change nothing), the balancing sections, the generated piece
// numbers, the validation window's two questions, and the removal of line breaks and double quotes.
//
// The services stand in for the analytic, entry and interchange libraries with their documented behaviour;
// the importer's tests run the verification with the real ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/U_VerificationEcritures.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

class VerificationEcritures : public TDossierOuvertMagasinTest {
protected:
  // The services hold this test's lists: the next test must not find them.
  ~VerificationEcritures() override { DefinirServicesVerificationEcritures({}); }

  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }

  // One entry of one line on Compte (amounts as SQL numbers; a negative debit is a credit).
  static void Ligne(int Code, int Annee, int Mois, int Jour, const std::string& Mon, const std::string& DebOrg,
                    const std::string& DebPiv, const std::string& Note = "", const std::string& Compte = "601000",
                    const std::string& Piece = "") {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_NUM_FEC) "
               "VALUES (%d, \"OD\", %d, %d, \"%s\", \"0\")",
               Code, Annee, Mois, Mon));
    const bool credit = DebOrg[0] == '-';
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, "
               "LE_DEB_PIV, LE_CRE_PIV, LE_NOTE, LE_PIECE) VALUES (%d, %d, 1, %s, %d, %s, %s, %s, %s, \"%s\", %s)",
               Code, Code, KELValSQLJet::Instance().Texte(Compte), Jour, credit ? "0" : DebOrg,
               credit ? DebOrg.substr(1) : "0", credit ? "0" : DebPiv, credit ? DebPiv.substr(1) : "0", Note,
               KELValSQLJet::Instance().Texte(Piece)));
  }
  // One analytic row of a line (amounts as SQL numbers, debit minus credit).
  static void Analytique(int LeCode, const std::string& N1, const std::string& Org, const std::string& Piv) {
    const bool credit = Org[0] == '-';
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, "
               "ANA_CRE_PIV) VALUES (%d, \"%s\", \"\", \"\", %s, %s, %s, %s)",
               LeCode, N1, credit ? "0" : Org, credit ? Org.substr(1) : "0", credit ? "0" : Piv,
               credit ? Piv.substr(1) : "0"));
  }
  static std::vector<std::string> LignesEcriture() {
    return Lignes("SELECT LE_CODE, LE_JOUR, LE_DEB_ORG, LE_DEB_PIV, LEN(LE_NOTE), LE_PIECE FROM LIGNE_ECRITURE "
                  "ORDER BY LE_CODE");
  }
  static std::vector<std::string> LignesAnalytiques() {
    return Lignes("SELECT LE_CODE, ANA_N1, ANA_N2, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV FROM ANALYTIQUE "
                  "ORDER BY LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG");
  }
  static std::vector<std::string> Sections() {
    return Lignes("SELECT SEC_N1, SEC_N2, SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N3, SEC_N2, SEC_N1");
  }

  // Services standing in for the libraries above the dossier: Niveaux analytic levels, accounts of classes 6
  // and 7 subject to analytics, 622000 split by the automatic key "K", an added row worth its amount in both
  // currencies, approvals removed per line, and '*' refused by the interchange file.
  void InstallerServices(int32_t Niveaux, bool Hierarchique = true) {
    TServicesVerificationEcritures s;
    s.GestionAnalytiqueActive = [Niveaux] { return Niveaux > 0; };
    s.NombreNiveauxAna = [Niveaux] { return Niveaux; };
    s.AnalytiqueHierarchique = [Hierarchique] { return Hierarchique; };
    s.CompteAnalytique = [](const std::string& Compte) { return Compte[0] == '6' || Compte[0] == '7'; };
    s.CleRepartitionAutoCompte = [](const std::string& Compte) { return Compte == "622000" ? "K" : ""; };
    s.RepartirAnalytiqueParCle = [this](int32_t LeCode, const std::string& Cle) {
      Repartitions.push_back(std::to_string(LeCode) + "|" + Cle);
    };
    s.AjouterAnalytiqueLigne = [](bool Credit, const std::string& N1, const std::string& N2, Currency Montant,
                                  const std::string& N3, int32_t LeCode, Currency, bool) {
      const char* cote = Credit ? "CRE" : "DEB";
      Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_%s_ORG, ANA_%s_PIV) "
                 "VALUES (%d, \"%s\", \"%s\", \"%s\", %s, %s)",
                 cote, cote, LeCode, N1, N2, N3, KELValSQL::Monnaie(Montant), KELValSQL::Monnaie(Montant)));
      return -1;
    };
    s.GestionBAPBAEActive = [] { return true; };
    s.RequetesSuppressionBAPParLots = [this](const std::vector<int32_t>* Lignes, TStringList& Requetes,
                                             int32_t TailleLot) {
      TailleLotBAP = TailleLot;
      for (int32_t l : *Lignes) Requetes.push_back(Format("DELETE * FROM BAP_BAE WHERE LE_CODE = %d", l));
    };
    s.TraiterCaracSpeciaux = [](const std::string& Chaine) { return StringReplace(Chaine, "*", " ", rfReplaceAll); };
    DefinirServicesVerificationEcritures(s);
  }

  std::vector<std::string> Repartitions;
  int32_t TailleLotBAP = 0;
};

// ---- The repairs of the lines ------------------------------------------------------------------------------

TEST_P(VerificationEcritures, ReparationsEtCompteRendu) {
  Ligne(1, 2024, 3, 15, "E", "10.005", "10.005");            // both amounts to the cent
  Ligne(2, 2024, 6, 31, "E", "20", "20");                    // June has 30 days
  Ligne(3, 2025, 5, 31, "E", "30", "30");                    // already right (N+1)
  Ligne(4, 2024, 4, 2, "D", "10.004", "1.52");               // another currency: its pivot is left alone
  Ligne(5, 2024, 9, 2, "E", "5", "5", std::string(1000001, 'x'));
  Ligne(6, 2026, 2, 31, "E", "1.234", "1.234");              // beyond the end of N+1
  Ligne(7, 2024, 10, 3, "E", "7", "7", "", "601000", "F*12");  // a refused character in the piece
  Sql("INSERT INTO BAP_BAE (LE_CODE) VALUES (1)");
  Sql("INSERT INTO BAP_BAE (LE_CODE) VALUES (5)");
  const std::vector<std::string> avant = LignesEcriture();

  // Without the repairs asked (the importer's call) or without a report list, nothing is touched; without
  // the services, the steps that need them are skipped.
  TStringList erreurs;
  VerifierEcritures(nullptr, &erreurs, true);
  VerifierEcritures(nullptr, nullptr, false);
  EXPECT_EQ(LignesEcriture(), avant);
  EXPECT_TRUE(erreurs.empty());

  InstallerServices(0);
  VerifierEcritures(nullptr, &erreurs, false);
  EXPECT_EQ(LignesEcriture(), (std::vector<std::string>{"1|15|10,01|10,01|0|", "2|30|20|20|0|", "3|31|30|30|0|",
                                                       "4|2|10|1,52|0|", "5|2|5|5|0|", "6|31|1,234|1,234|0|",
                                                       "7|3|7|7|0|F 12"}));
  EXPECT_EQ(erreurs, (TStringList{
                         "- L'écriture du journal \"OD\" au 6/2024",
                         "  comportait une ligne avec le jour supérieur (31) au nombre de jour du mois (30)",
                         "- La note de bordereau de la ligne d'écriture du 2/9/2024 qui est liée au compte "
                         "\"601000\", et qui est présente dans le journal \"OD\" est supprimée car trop volumineuse",
                         "- L'écriture du journal \"OD\" avec le numéro de pièce F*12 a été remplacé par ce "
                         "numéro de pièce : F 12",
                     }));
  // The approvals of the lines whose amounts or day changed go, in batches of 500; the note alone keeps them.
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM BAP_BAE"), std::vector<std::string>{"5"});
  EXPECT_EQ(TailleLotBAP, 500);

  // A second run finds nothing left to repair.
  erreurs.clear();
  VerifierEcritures(nullptr, &erreurs, false);
  EXPECT_TRUE(erreurs.empty());
}

// An exercise ending mid-month (a first exercise of 2024 closed on 15/12) splits that month in two visits,
// its days up to the end then the days after; the walk goes on to the month holding the end of N+1. The wait
// window follows each visit's lines whenever more than the importer's pass runs, a report list given or not.
TEST_P(VerificationEcritures, MoisCoupeParLaFinDExerciceEtFenetreDAttente) {
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  const TDateTime finN = dossier.DOS_FIN_EX0;
  dossier.DOS_FIN_EX0 = EncodeDate(2024, 12, 15);
  struct TRetablir {
    TEnregDossier& D;
    TDateTime Fin;
    ~TRetablir() { D.DOS_FIN_EX0 = Fin; }
  } retablir{dossier, finN};

  Ligne(1, 2024, 12, 20, "E", "10", "10", "", "601000", "A*1");  // after the end of N
  Ligne(2, 2024, 12, 10, "E", "10", "10", "", "601000", "A*2");  // up to the end of N: visited first
  Ligne(3, 2025, 12, 31, "E", "10", "10", "", "601000", "A*3");  // the month holding the end of N+1
  Ligne(4, 2026, 1, 2, "E", "10", "10", "", "601000", "A*4");    // beyond it
  InstallerServices(1);

  TAttente attente;
  const std::string texteInitial = attente.Texte();
  VerifierEcritures(&attente, nullptr, true);  // the importer's pass: no window
  EXPECT_EQ(attente.Texte(), texteInitial);
  VerifierEcritures(&attente, nullptr, false);
  EXPECT_EQ(attente.Texte(), "Vérification des écritures du 12/2025");
  EXPECT_EQ(attente.ValeurMax(), 1);
  EXPECT_EQ(attente.Position(), 1);

  TStringList erreurs;
  VerifierEcritures(nullptr, &erreurs, false);
  const std::string remplace = " a été remplacé par ce numéro de pièce : ";
  EXPECT_EQ(erreurs, (TStringList{"- L'écriture du journal \"OD\" avec le numéro de pièce A*2" + remplace + "A 2",
                                  "- L'écriture du journal \"OD\" avec le numéro de pièce A*1" + remplace + "A 1",
                                  "- L'écriture du journal \"OD\" avec le numéro de pièce A*3" + remplace + "A 3"}));
}

// ---- The analytic balance ------------------------------------------------------------------------------------

TEST_P(VerificationEcritures, EquilibreAnalytiqueSurLesSectionsDiese) {
  Ligne(1, 2024, 3, 1, "E", "100", "100");  // 90 of 100 split: a "#ANA" row of 10
  Analytique(1, "A1", "90", "90");
  Ligne(2, 2024, 3, 2, "E", "-100", "-100");  // a credit split beyond its line: credit -10
  Analytique(2, "A1", "-110", "-110");
  Ligne(3, 2024, 3, 3, "D", "100", "50");  // entry currency balanced, pivot short: pivot row of 10
  Analytique(3, "A1", "100", "40");
  Ligne(4, 2024, 3, 4, "E", "100", "100");  // balanced by its real rows: the stale balancing row goes
  Analytique(4, "A1", "100", "100");
  Analytique(4, "#ANA", "10", "10");
  Ligne(5, 2024, 3, 5, "E", "100", "100", "", "622000");  // automatic key: split again
  Analytique(5, "A1", "30", "30");
  Ligne(6, 2024, 3, 6, "E", "100", "100", "", "401000");  // account without analytics: its rows go
  Analytique(6, "A1", "100", "100");
  Ligne(7, 2024, 3, 7, "E", "100", "100", "", "706000");  // balanced: left alone
  Analytique(7, "A1", "100", "100");
  const std::vector<std::string> avant = LignesAnalytiques();

  // Without the services the balance is skipped.
  VerifierEcritures(nullptr, nullptr, true);
  EXPECT_EQ(LignesAnalytiques(), avant);

  InstallerServices(2);
  TStringList erreurs;
  VerifierEcritures(nullptr, &erreurs, true);
  EXPECT_EQ(LignesAnalytiques(), (std::vector<std::string>{
                                     "1|#ANA|#ANA|10||10|", "1|A1||90|0|90|0",
                                     "2|#ANA|#ANA||-10||-10", "2|A1||0|110|0|110",
                                     "3|#ANA|#ANA|0||10|", "3|A1||100|0|40|0",
                                     "4|A1||100|0|100|0",
                                     "5|A1||30|0|30|0",
                                     "7|A1||100|0|100|0"}));
  EXPECT_EQ(Repartitions, std::vector<std::string>{"5|K"});
  EXPECT_EQ(Sections(), (std::vector<std::string>{"#ANA|||Section de niveau 1 générée par l'analyse",
                                                  "#ANA|#ANA||Section de niveau 2 générée par l'analyse"}));
  EXPECT_EQ(erreurs, (TStringList{
                         "- L'écriture n°1 du 3/2024 concernant le journal OD",
                         "  a une écriture analytique pour le compte 601000 déséquilibrée de la somme de 10,00E",
                         "- L'écriture n°2 du 3/2024 concernant le journal OD",
                         "  a une écriture analytique pour le compte 601000 déséquilibrée de la somme de -10,00E",
                     }));

  // Balanced now: a second run adds nothing.
  erreurs.clear();
  Repartitions.clear();
  const std::vector<std::string> apres = LignesAnalytiques();
  VerifierEcritures(nullptr, &erreurs, true);
  EXPECT_EQ(LignesAnalytiques(), apres);
  EXPECT_TRUE(erreurs.empty());
}

TEST_P(VerificationEcritures, SectionsDeReequilibrage) {
  struct TCas {
    int32_t Niveaux;
    bool Hierarchique;
    std::vector<std::string> Attendu;  // SEC_N1|SEC_N2|SEC_N3
  };
  for (const TCas& c : {TCas{2, true, {"#ANA||", "#ANA|#ANA|"}}, TCas{3, false, {"#ANA||", "|#ANA|", "||#ANA"}}}) {
    SCOPED_TRACE(Format("%d niveaux, hiérarchique %d", c.Niveaux, c.Hierarchique));
    Sql("DELETE * FROM SECTION_ANA");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableSECTION_ANA()});
    InstallerServices(c.Niveaux, c.Hierarchique);
    CreerSectionsReequilibrage();
    CreerSectionsReequilibrage();  // nothing more the second time
    EXPECT_EQ(Lignes("SELECT SEC_N1, SEC_N2, SEC_N3 FROM SECTION_ANA ORDER BY SEC_N3, SEC_N2, SEC_N1"), c.Attendu);
  }
}

// ---- Generated piece numbers ---------------------------------------------------------------------------------

TEST_P(VerificationEcritures, NumerosDePieceGeneres) {
  struct TCas {
    const char* Journal;
    int32_t Compteur;
    std::vector<std::string> Pieces;  // pieces already stored
    const char* Attendu;
  };
  const std::vector<TCas> cas = {
      {"AC", 0, {}, "2403-AC  -000001"},
      {"AC", 0, {"2403-AC  -000041", "2403-AC  -000007", "2404-AC  -000099", "2403-ACH -000500"}, "2403-AC  -000042"},
      {"AC", 0, {"2403-AC  -0000A1"}, "2403-AC  -000001"},    // a letter in the counter: 0
      {"AC", 0, {"2403-AC  --00005"}, "2403-AC  -000001"},    // a negative counter: 0
      {"AC", 12, {"2403-AC  -000041"}, "2403-AC  -000012"},   // the given counter
      {"ACHATS", 0, {"2403-ACHA-000003"}, "2403-ACHA-000004"},  // the journal cut to 4 characters
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Attendu);
    Sql("DELETE * FROM LIGNE_ECRITURE");
    for (size_t i = 0; i < c.Pieces.size(); ++i)
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_PIECE) VALUES (%d, 1, \"%s\")",
                 static_cast<int>(i) + 1, c.Pieces[i]));
    std::string numero;
    NumeroPieceGenere(c.Journal, 2024, 3, numero, c.Compteur);
    EXPECT_EQ(numero, c.Attendu);
  }
}

// ---- The validation window -------------------------------------------------------------------------------------

TEST_P(VerificationEcritures, EcrituresNonValideesEtDerniereValidation) {
  EXPECT_EQ(DateDerniereValidation(), 0);
  Ligne(1, 2024, 3, 31, "E", "10", "10");
  Ligne(2, 2024, 2, 10, "E", "10", "10");
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 4, 2) WHERE ECR_CODE = 2");
  Ligne(3, 2024, 1, 5, "E", "10", "10");
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 3, 1) WHERE ECR_CODE = 3");

  EXPECT_FALSE(ExisteEcrituresNonValidees(EncodeDate(2024, 3, 30)));  // the validated ones do not count
  EXPECT_TRUE(ExisteEcrituresNonValidees(EncodeDate(2024, 3, 31)));
  EXPECT_EQ(DateDerniereValidation(), EncodeDate(2024, 4, 2));
}

// ---- Line breaks and double quotes -------------------------------------------------------------------------------

TEST_P(VerificationEcritures, SautsDeLigneRetiresHorsEcrituresHachees) {
  Ligne(1, 2024, 3, 1, "E", "10", "10", "", "601000", "F\r\n1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_LIB = \"Loyer \"\"mars\"\"\nsuite\" WHERE LE_CODE = 1");
  Ligne(2, 2024, 3, 1, "E", "10", "10", "", "601000", "F\n2");
  Sql("UPDATE ECRITURE SET ECR_HACHAGE = \"ABC\" WHERE ECR_CODE = 2");
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_HACHAGE) VALUES (1, NULL)");
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_HACHAGE) VALUES (2, \"XYZ\")");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_PIECE, HLE_LIB) VALUES (1, 1, \"H\r1\", \"L\n1\")");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_PIECE, HLE_LIB) VALUES (2, 2, \"H\r2\", \"L\n2\")");

  // The data layer stores a lone CR or LF of a statement's text as CR LF: the lengths show what is kept.
  SupprimerSautsLigneEcritures(false);
  EXPECT_EQ(Lignes("SELECT LE_PIECE, LE_LIB, LEN(LE_PIECE) FROM LIGNE_ECRITURE WHERE LE_CODE = 1"),
            std::vector<std::string>{"F1|Loyer \"mars\"suite|2"});
  EXPECT_EQ(Lignes("SELECT LEN(LE_PIECE) FROM LIGNE_ECRITURE WHERE LE_CODE = 2"), std::vector<std::string>{"4"});
  EXPECT_EQ(Lignes("SELECT HLE_PIECE, HLE_LIB, LEN(HLE_PIECE), LEN(HLE_LIB) FROM HISTO_LIGNE_ECRITURE ORDER BY HLE_CODE"),
            (std::vector<std::string>{"H1|L1|2|2", "H\r\n2|L\r\n2|4|4"}));
}

TEST_P(VerificationEcritures, GuillemetsRetiresDesEcrituresNonValidees) {
  std::string compteRendu = "x";
  CorrigerGuillemetsEcritures(compteRendu);
  EXPECT_EQ(compteRendu, "");

  Ligne(1, 2024, 3, 1, "E", "10", "10", "", "601000", "F\"1");
  Sql("UPDATE ECRITURE SET ECR_REF = \"R\"\"1\"\"\" WHERE ECR_CODE = 1");
  Ligne(2, 2024, 3, 1, "E", "10", "10", "", "601000", "F\"2\\");
  Ligne(3, 2024, 3, 1, "E", "10", "10", "", "601000", "F\"3");  // validated: kept
  Sql("UPDATE ECRITURE SET ECR_REF = \"V\"\"3\", ECR_DATE_VAL = DATESERIAL(2024, 4, 2) WHERE ECR_CODE = 3");
  CorrigerGuillemetsEcritures(compteRendu);
  EXPECT_EQ(compteRendu,
            "Modification de 1 référence(s) d'écriture et modification de 2 pièce(s) de ligne d'écriture");
  EXPECT_EQ(Lignes("SELECT E.ECR_REF, L.LE_PIECE FROM ECRITURE AS E INNER JOIN LIGNE_ECRITURE AS L ON L.ECR_CODE = "
                   "E.ECR_CODE ORDER BY E.ECR_CODE"),
            (std::vector<std::string>{"R1|F1", "|F2\\", "V\"3|F\"3"}));

  Ligne(4, 2024, 3, 1, "E", "10", "10", "", "601000", "\"4\"");
  CorrigerGuillemetsEcritures(compteRendu);
  EXPECT_EQ(compteRendu, "Modification de 1 pièce(s) de ligne d'écriture");
}

KEL_INSTANCIER_MAGASINS(VerificationEcritures);

}  // namespace
}  // namespace kel
