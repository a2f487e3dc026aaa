// The account lookups on an open dossier held on each store (the Jet files and the SQLite engine, or the
// MariaDB server of the test run alone or behind the tests' service): existence, quantities and
// labels, the labels of the cumulative collective lines, the creation of a missing account with its defaults,
// the reference chart (the older one and the 2025 one), the use of an account by entries here or in the web
// copy, and the commons reference lookups.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

class ComptesDossier : public TDossierOuvertMagasinTest {
protected:
  ~ComptesDossier() override { DefinirServicesComptes({}); }

  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  // An account (or a collective) written straight into COMPTE, then the module's two views refreshed.
  static void Compte(const std::string& Code, const std::string& Libelle, bool Collectif = false,
                     const std::string& Autres = "", const std::string& Valeurs = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL%s) VALUES (%s, %s, %s%s)", Autres,
               KELValSQLJet::Instance().Texte(Code), KELValSQLJet::Instance().Texte(Libelle),
               Collectif ? "TRUE" : "FALSE", Valeurs));
    RafraichirComptes();
  }
  static void RafraichirComptes() {
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF()});
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  // The reference chart of the open dossier and its roots, in the older chart's table or the 2025 one's.
  static void PlanReference(const std::string& Plan, const std::vector<std::string>& Racines,
                            const std::vector<std::string>& RacinesNPC = {}) {
    Sql("DELETE * FROM RACINE_REFERENCE", "DB_C_COMMUN");
    Sql("DELETE * FROM RACINE_REFERENCE_NPC", "DB_C_COMMUN");
    int n = 0;
    for (const auto& [table, racines] : {std::pair{"RACINE_REFERENCE", &Racines}, {"RACINE_REFERENCE_NPC", &RacinesNPC}})
      for (const std::string& r : *racines)
        Sql(Format("INSERT INTO %s (RR_CODE, PR_CODE, RR_RAC) VALUES (\"R%d\", \"%s\", \"%s\")", table, ++n, Plan, r),
            "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().PR_CODE = Plan;
    DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
};

// ---- Existence and labels ----------------------------------------------------------------------------------------

TEST_P(ComptesDossier, ExistenceQuantitesEtLibelles) {
  Compte("601000", "Achats", false, ", CPT_QTE", ", \"O\"");
  Compte("602000", "Achats stockés");
  Compte("401", "Fournisseurs", true, ", CPT_QTE", ", \"O\"");
  EXPECT_TRUE(CompteExiste("601000"));
  EXPECT_TRUE(CompteExiste("401"));  // the collective half
  EXPECT_FALSE(CompteExiste("6010"));
  EXPECT_TRUE(CompteAvecQuantite("601000"));
  EXPECT_FALSE(CompteAvecQuantite("602000"));
  EXPECT_FALSE(CompteAvecQuantite("401"));  // a collective is no account with quantities
  EXPECT_FALSE(CompteAvecQuantite("999"));

  EXPECT_EQ(CompteParLibelle("Achats stockés"), "602000");
  EXPECT_EQ(CompteParLibelle("Fournisseurs"), "401");
  EXPECT_EQ(CompteParLibelle("Achats\" OR \"\"=\""), "");  // the label is a literal, never SQL
  EXPECT_EQ(CompteParLibelle("Achat"), "");
}

TEST_P(ComptesDossier, LibellesDesLignesDeCumul) {
  EXPECT_EQ(CleCumulTiers("41", true, ""), "041D");
  EXPECT_EQ(CleCumulTiers("40", false, "401000"), "040C 401000");

  Compte("417", "Clients douteux", true, ", CPT_LIB1", ", \"Doubtful\"");
  Compte("C0001", "Dupont", false, ", CPT_LIB1, CPT_CPT_COL", ", \"Dupont Ltd\", \"417\"");
  struct TCas {
    const char* Cle;
    int32_t Langue;
    const char* Libelle;  // nullptr: EGestion "Compte de cumul 0 ... inconnu !"
  };
  const TCas cas[] = {
      {"040D", 0, "Collectif fournisseurs débiteurs"},  // no collective "41": as written
      {"041C", 0, "Collectif clients créditeurs"},
      {"041D 417", 0, "Clients douteux"},  // the collective after the blank
      {"041C 417", 1, "Doubtful"},
      {"041D 417", 2, "Clients douteux"},  // no CPT_LIB2: the main label
      {"040C 409", 0, nullptr},            // no such collective
      {"0C0001", 0, "Dupont"},             // detail keys: the account, else the collective
      {"0C0001", 1, "Dupont Ltd"},
      {"0417", 0, "Clients douteux"},
      {"0C0002", 0, nullptr},
      {"041D7", 0, nullptr},  // neither a cumulative key nor an account
      {"0", 0, nullptr},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Cle);
    try {
      const std::string libelle = LibelleCompteCumul(c.Cle, c.Langue);
      EXPECT_NE(c.Libelle, nullptr) << libelle;
      if (c.Libelle != nullptr) {
        EXPECT_EQ(libelle, c.Libelle);
      }
    } catch (const EGestion& e) {
      EXPECT_EQ(c.Libelle, nullptr);
      EXPECT_EQ(e.Message(), Format("Compte de cumul 0 \"%s\" inconnu !", c.Cle));
    }
  }

  // The collective "41" in plain capitals sets the house style; a label with accents does not.
  Compte("41", "Clients", true);
  EXPECT_EQ(LibelleCompteCumul("040D"), "Collectif fournisseurs débiteurs");
  Sql("UPDATE COMPTE SET CPT_LIB = \"CLIENTS\" WHERE CPT_CODE = \"41\"");
  RafraichirComptes();
  const std::vector<std::pair<const char*, const char*>> majuscules = {
      {"040D", "COLLECTIF FOURNISSEURS DEBITEURS"}, {"040C", "COLLECTIF FOURNISSEURS CREDITEURS"},
      {"041D", "COLLECTIF CLIENTS DEBITEURS"}, {"041C", "COLLECTIF CLIENTS CREDITEURS"}};
  for (const auto& [code, libelle] : majuscules) EXPECT_EQ(LibelleCompteCumul(code), libelle) << code;
  EXPECT_EQ(LibelleCompteCumul("041D 417"), "Clients douteux");  // stored labels are never restyled
  Sql("UPDATE COMPTE SET CPT_LIB = \"CLIENTS éTRANGERS\" WHERE CPT_CODE = \"41\"");
  RafraichirComptes();
  EXPECT_EQ(LibelleCompteCumul("041D"), "Collectif clients débiteurs");
}

// ---- Creation ----------------------------------------------------------------------------------------------------

TEST_P(ComptesDossier, CreationAvecSesValeursParDefaut) {
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Parametre("PAR_ANA12345", true);
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  struct TCas {
    const char* Code;
    const char* Libelle;
    const char* Collectif;
    bool EstCollectif;
    const char* Ligne;  // CPT_CODE|CPT_CATEG|CPT_LETTRABLE|CPT_LIB|CPT_ANA|CPT_CPT_COL|CPT_TYPE_TVA
  };
  const std::vector<TCas> cas = {
      {"C0001", "", "", false, "C0001|C|O|Compte n°C0001|O||E"},       // customer: VAT on receipts entered
      {"F0001", "Dupont", "401", false, "F0001|F|O|Dupont|O|401|"},    // supplier under its collective
      {"601000", "Achats", "", false, "601000|G||Achats|O||"},         // class 6 with PAR_ANA6
      {"706000", "", "", false, "706000|G||Compte n°706000|||E"},      // class 7 without PAR_ANA7; services
      {"90000", "", "", false, "90000|G||Compte n°90000|||"},         // class 9: no analytics
      {"411", "Clients", "", true, "411|G||Clients|O||"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Code);
    EXPECT_TRUE(CreerCompte(c.Code, c.Libelle, c.Collectif, c.EstCollectif));
    EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, CPT_CATEG, CPT_LETTRABLE, CPT_LIB, CPT_ANA, CPT_CPT_COL, CPT_TYPE_TVA "
                            "FROM COMPTE WHERE CPT_CODE = \"%s\"",
                            c.Code)),
              std::vector<std::string>{c.Ligne});
    EXPECT_TRUE(CompteExiste(c.Code));
  }
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_COL = TRUE"), std::vector<std::string>{"411"});
  EXPECT_EQ(LibelleCompte("411"), "Clients");

  // A second run finds every account (as an account or a collective) and changes nothing.
  EXPECT_FALSE(CreerCompte("C0001", "Autre"));
  EXPECT_FALSE(CreerCompte("411", "Autre"));  // a collective asked for as an account
  EXPECT_FALSE(CreerCompte("601000", "Autre", "", true));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"6"});
  EXPECT_EQ(LibelleCompte("C0001"), "Compte n°C0001");

  // Without analytic levels and without customer receipts, no analytics and no VAT letter for a customer.
  Parametre("PAR_NIV_ANA", 0);
  Parametre("PAR_SAISIE_ENC_CLIENT", false);
  EXPECT_TRUE(CreerCompte("C0002", "Martin"));
  EXPECT_EQ(Lignes("SELECT CPT_ANA, CPT_TYPE_TVA FROM COMPTE WHERE CPT_CODE = \"C0002\""), std::vector<std::string>{"|"});

  try {
    CreerCompte("412", "Clients divers", "411", true);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Un collectif ne peut être lié à un autre collectif");
  }
  EXPECT_FALSE(CompteExiste("412"));

}

// ---- Reference chart -------------------------------------------------------------------------------------------------

TEST_P(ComptesDossier, PlanDeReferenceEtPlan2025) {
  // No roots: every code fits.
  PlanReference("BIC", {});
  EXPECT_TRUE(CompteDansPlanReference("999999", false));

  PlanReference("BIC", {"10", "401", "411", "60", "706"}, {"6480"});
  Compte("999000", "Assimilé", false, ", CPT_ASSIMILE", ", \" 601000 \"");
  Compte("998000", "Sans assimilé", false, ", CPT_ASSIMILE", ", \" \"");
  struct TCas {
    const char* Code;
    bool Attendu;
  };
  const std::vector<TCas> cas = {
      {"C999", true}, {"F999", true},   // third parties are never tested
      {"401000", true},                 // the nearest root begins it
      {"4011", true},                   // the nearest is 411: the root before it, 401, begins it
      {"4050", false},                  // neither 411 nor 401
      {"60", true},                     // equal to a root
      {"7061", true},                   // past every root: the last one begins it
      {"999", false},                   // past every root, neither the last nor the one before
      {"1", false},                     // before every root
      {"648000", false},                // a root of the 2025 chart only
      {"999000", false}, {"998000", false},
  };
  for (const TCas& c : cas) EXPECT_EQ(CompteDansPlanReference(c.Code, false), c.Attendu) << c.Code;
  EXPECT_TRUE(CompteDansPlanReference("999000", true));    // tested as its assimilated account
  EXPECT_FALSE(CompteDansPlanReference("998000", true));   // a blank assimilated account is none

  // Under the 2025 chart, its own roots.
  EXPECT_FALSE(DossierSousNPC());
  Parametre("PAR_UTIL_NPC", true);
  EXPECT_TRUE(DossierSousNPC());
  EXPECT_TRUE(CompteDansPlanReference("648000", false));
  EXPECT_FALSE(CompteDansPlanReference("401000", false));
}

TEST_P(ComptesDossier, DossierSousPlan2025) {
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  const TDateTime debut2024 = dossier.DOS_DEB_EX0;
  struct TCas {
    const char* Plan;
    bool UtilNPC;
    TDateTime Debut;
    bool Attendu;
  };
  const std::vector<TCas> cas = {
      {"BIC", false, debut2024, false},
      {"BIC", true, debut2024, true},
      {"SCM", false, EncodeDate(2025, 1, 1), true},   // the exercise alone decides, the setting unset
      {"AES", false, EncodeDate(2024, 12, 31), false},
      {"NOT", true, EncodeDate(2025, 1, 1), false},   // a chart that never follows the 2025 chart
      {"", true, debut2024, false},
      {"bic", true, debut2024, false},                // compared exactly
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Plan) + " " + DateToStr(c.Debut));
    dossier.PR_CODE = c.Plan;
    dossier.DOS_DEB_EX0 = c.Debut;
    Parametre("PAR_UTIL_NPC", c.UtilNPC);
    EXPECT_EQ(DossierSousNPC(), c.Attendu);
  }
  dossier.DOS_DEB_EX0 = debut2024;
}

// ---- Use by entries, here or in the web copy ---------------------------------------------------------------------

TEST_P(ComptesDossier, CompteUtiliseIciPuisDansLaCopieWeb) {
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR) VALUES (1, 1, \"601000\", 3)");
  Sql("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_ANNEE, ARC_MOIS) VALUES (\"602000\", 2023, 12)");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, CPT_CODE) VALUES (1, \"603000\")");
  for (const char* code : {"601000", "602000", "603000"}) EXPECT_TRUE(CompteUtiliseEnEcritures(code)) << code;
  EXPECT_FALSE(CompteUtiliseEnEcritures("604000"));
  EXPECT_FALSE(CompteUtiliseEnEcritures("60"));

  // A web copy holding the account's lines: asked only when connected (publication ignored).
  std::filesystem::create_directories(Chemin("web"));
  const std::string fichier = Chemin("web/D_COMPTA.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_COMPTA.STRUCT"), fichier);
  TKELDataBase web;
  web.SetName("DB_WEB_COMPTES");
  web.SetDatabaseName("DB_WEB_COMPTES");
  // A Jet file standing for the copy: on the server installation a "D_COMPTA" of the open dossier would
  // otherwise be looked for on the dossier server.
  web.CreerMoteur(TTypeMoteurKEL::Jet());
  InitBDD(&web, fichier, false);
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR) VALUES (7, 1, \"604000\", 3)", "DB_WEB_COMPTES");
  bool connecte = false;
  std::vector<bool> demandes;
  DefinirServicesComptes({[&](bool IgnorerPublication) {
                            demandes.push_back(IgnorerPublication);
                            return connecte;
                          },
                          [&web] { return &web; }});
  EXPECT_FALSE(CompteUtiliseEnEcritures("604000"));
  connecte = true;
  EXPECT_TRUE(CompteUtiliseEnEcritures("604000"));
  EXPECT_FALSE(CompteUtiliseEnEcritures("605000"));
  EXPECT_EQ(demandes, (std::vector<bool>{true, true, true}));
  demandes.clear();
  EXPECT_TRUE(CompteUtiliseEnEcritures("601000"));  // found here: the web copy is not asked
  EXPECT_TRUE(demandes.empty());
  DefinirServicesComptes({});
  web.Close();
}

// ---- Commons reference tables --------------------------------------------------------------------------------------

TEST_P(ComptesDossier, StatutsEtPaysEDI) {
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB) VALUES (\"SA\", \"Société anonyme\")", "DB_C_COMMUN");
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB) VALUES (\"S\"\"X\", \"Guillemet\")", "DB_C_COMMUN");
  Sql("INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES (\"FR\", \"France\")", "DB_C_COMMUN");
  EXPECT_EQ(LibelleStatut("SA"), "Société anonyme");
  EXPECT_EQ(LibelleStatut("S\"X"), "Guillemet");
  EXPECT_EQ(LibelleStatut("SARL"), "");
  EXPECT_EQ(LibellePaysEDI("FR"), "France");
  EXPECT_EQ(LibellePaysEDI("ZZ"), "ZZ : Le code pays n'existe pas !");
  EXPECT_EQ(LibellePaysEDI("  "), "");
  // A code keyed with blanks around it is the code.
  EXPECT_EQ(LibellePaysEDI(" FR "), "France");
  EXPECT_EQ(LibellePaysEDI("ZZ "), "ZZ : Le code pays n'existe pas !");
  EXPECT_EQ(CodePaysEDI("France"), "FR");
  EXPECT_EQ(CodePaysEDI("  France "), "FR");  // a label from a padded field
  EXPECT_EQ(CodePaysEDI("Atlantide"), "Atlantide : Le code pays n'existe pas !");
  EXPECT_EQ(CodePaysEDI(""), "");
}

KEL_INSTANCIER_MAGASINS(ComptesDossier);

}  // namespace
}  // namespace kel
