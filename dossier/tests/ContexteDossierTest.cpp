// The current context, the dossier settings with firm fallback, the program names and title, the commons
// opening window, the tracing notice, mail, and the web platform address. The firm and dossier records are
// filled directly through the commons data module; the accounting module's tables are memory tables lent
// as that module lends its own. The functions that read the commons rows themselves run on commons that
// the commons data module opens from a workspace of the test's own (one firm, two dossiers).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "data/remote/web/TWebPostService.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/context/ParametresDossier.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELLog.h"
#include "structures/U_BaseLivree.h"
#include "ui/TAttente.h"

using namespace kel;

namespace {

// Dates are written day first, as in "31/12/2024", where only the day can be 31. The conversion
// follows StrToDate, so these tests need it to accept that form.
TDateTime D(const char* Texte) { return StrToDate(Texte); }
// The date 0 stands for "no date" here and becomes "0", so a missing date can be compared as text
// beside real ones, as in "01/01/2024-31/12/2021-0".
std::string T(TDateTime Date) { return Date == 0 ? "0" : DateToStr(Date); }

// Runs the function and hands back the text of the exception it throws. When nothing is thrown the
// fixed text "(aucune erreur)" comes back, so an expected error that does not happen fails the
// comparison with a readable value. Only exceptions derived from std::exception are caught; others
// go through to the test runner.
template <typename F> std::string MessageDe(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(aucune erreur)";
}

// Fixture for tests that need no real commons. The firm and dossier records sit in the shared
// commons data module, while settings and journals are three memory tables that the context reads
// through lent pointers. A test fills a record or a table and then calls the context function,
// which takes its values from there.
class ContexteTest : public TEspaceTest {
protected:
  ContexteTest() {
    AppliEnCours() = TAppli{aCompta};
    // The previous exercises take nine sets of start, end and currency columns, numbered 1 to 9.
    // Exercise 10 has no columns, which is what the out of range checks on the calendar rely on.
    for (int i = 1; i <= 9; ++i) {
      Parametre.FieldDefs().Add("PAR_DEB_EX" + std::to_string(i), ftDateTime);
      Parametre.FieldDefs().Add("PAR_FIN_EX" + std::to_string(i), ftDateTime);
      Parametre.FieldDefs().Add("PAR_MON_EX" + std::to_string(i), ftString, 1);
    }
    for (const char* champ : {"PAR_REV_DATE", "PAR_ED_DEF", "PAR_DATE_BLOC_ENT"}) Parametre.FieldDefs().Add(champ, ftDateTime);
    // These settings are text where several of the firm's are booleans, because the dossier has a
    // third state: "C" sends the reader to the firm's value. Three characters also leave room for
    // the whole word "Oui".
    for (const char* champ : {"PAR_REV_JNL", "PAR_ECH", "PAR_NUM_FACT", "PAR_POS_DEB_CRE", "PAR_BLOCAGE_EDI",
                              "PAR_AFF_TAB_BORD", "PAR_AFF_DATE_EDITION"})
      Parametre.FieldDefs().Add(champ, ftString, 3);
    for (const char* champ : {"PAR_QTE", "PAR_PASEXPRIM_EURO", "PAR_MULTI_DEVISE", "PAR_MULTI_DEVISE_DIV",
                              "PAR_GESTION_TVA"})
      Parametre.FieldDefs().Add(champ, ftBoolean);
    Parametre.Open();
    // The row is posted with no value, so a test starts from null settings. It has to exist before
    // the helpers below run, since they edit the current row instead of adding one.
    Parametre.Append();
    Parametre.Post();

    for (const char* champ : {"CAB_ECH", "CAB_NUM_FACT", "CAB_POS_DEB_CRE"}) Cabinet.FieldDefs().Add(champ, ftBoolean);
    for (const char* champ : {"CAB_BLOCAGE_EDI", "CAB_AFF_TAB_BORD", "CAB_AFF_DATE_EDITION"})
      Cabinet.FieldDefs().Add(champ, ftString, 3);
    Cabinet.FieldDefs().Add("CAB_SAISIE", ftInteger);
    Cabinet.Open();
    Cabinet.Append();
    Cabinet.Post();

    // The journal table stays empty here; a test adds its own rows through AjouterJournal. The
    // three settings hold one letter, where "D" hands the choice to the dossier.
    Journal.FieldDefs().Add("JNL_CODE", ftString, 3);
    Journal.FieldDefs().Add("JNL_NATURE", ftInteger);
    for (const char* champ : {"JNL_ECH", "JNL_NUM_FACT", "JNL_GESTION_TVA"}) Journal.FieldDefs().Add(champ, ftString, 1);
    Journal.Open();
    Journal.SetIndexFieldNames("JNL_CODE");

    // The order is dossier settings, firm settings, journals. Addresses are lent, not copies, so a
    // value written later by a test is seen at the next read without lending the tables again.
    DefinirTablesDossier({&Parametre, &Cabinet, &Journal});
  }
  // The body of a destructor runs before the members are destroyed, so the loan ends while the
  // three tables still exist. Without this the context would keep pointers to dead tables and the
  // next test could read through them.
  ~ContexteTest() override { DefinirTablesDossier({}); }

  // Opens firm Cab and dossier Dos with exercise N from Deb to Fin, in euros.
  static void OuvrirDossier(const std::string& Cab, const std::string& Dos, const char* Deb = "01/01/2024",
                            const char* Fin = "31/12/2024") {
    // No file or base is opened: for the context, a dossier is open once these records carry its
    // codes. The firm code goes into both records because each has its own copy. The records
    // belong to the shared module, so the values written here stay in place after this helper
    // returns.
    TDataModuleBDDCommun& commun = DataModuleBDDCommun();
    commun.EnregCabinet().CAB_CODE = Cab;
    commun.EnregDossier().CAB_CODE = Cab;
    commun.EnregDossier().DOS_CODE = Dos;
    commun.EnregDossier().DOS_DEB_EX0 = D(Deb);
    commun.EnregDossier().DOS_FIN_EX0 = D(Fin);
    // 'E' is the euro letter; 'F' stands for francs. Previous exercises with an empty letter fall
    // back on this one.
    commun.EnregDossier().DOS_MON_EX0 = 'E';
  }
  static TEnregDossier& Dossier() { return DataModuleBDDCommun().EnregDossier(); }

  // Changes one field of the current row and posts at once. The table must be open and already
  // hold a row.
  void EcrireChamp(TMemTable& Table, const std::string& Champ, const std::string& Valeur) {
    Table.Edit();
    Table.FieldByName(Champ).SetAsString(Valeur);
    Table.Post();
  }
  // Works on the dossier settings alone. Writing 0 puts the setting back to "no date", as the
  // revision tests do.
  void EcrireDate(const std::string& Champ, TDateTime Valeur) {
    Parametre.Edit();
    Parametre.FieldByName(Champ).SetAsDateTime(Valeur);
    Parametre.Post();
  }
  // Previous exercise i from Deb to Fin.
  void Exercice(int i, const char* Deb, const char* Fin, const char* Monnaie = "E") {
    // The column names are built from i, so Exercice(2, ...) writes PAR_DEB_EX2, PAR_FIN_EX2 and
    // PAR_MON_EX2. The number must lie between 1 and 9, the columns the constructor declares.
    // Nothing checks that exercises follow each other, which lets a test leave a gap on purpose.
    EcrireDate("PAR_DEB_EX" + std::to_string(i), D(Deb));
    EcrireDate("PAR_FIN_EX" + std::to_string(i), D(Fin));
    EcrireChamp(Parametre, "PAR_MON_EX" + std::to_string(i), Monnaie);
  }
  // The due date, invoice number and VAT settings are given as "O", "N" or "D", the last meaning
  // that the dossier decides. The nature is a number that also weighs on the answer, so two
  // journals with the same letters can behave differently.
  void AjouterJournal(const std::string& Code, int Nature, const std::string& Ech, const std::string& NumFact,
                      const std::string& Tva) {
    Journal.Append();
    Journal.FieldByName("JNL_CODE").SetAsString(Code);
    Journal.FieldByName("JNL_NATURE").SetAsInteger(Nature);
    Journal.FieldByName("JNL_ECH").SetAsString(Ech);
    Journal.FieldByName("JNL_NUM_FACT").SetAsString(NumFact);
    Journal.FieldByName("JNL_GESTION_TVA").SetAsString(Tva);
    Journal.Post();
  }

  // A database of the alias on a file of the workspace's "bases" folder, with its structure file.
  void CreerBase(TKELDataBase& Base, const std::string& Alias, const std::string& Fichier,
                 const std::string& Structure) {
    // The structure file is written first because the base is then pointed at it by folder and
    // name. The alias names both that file and the base, and the engine type is worked out from
    // the path. The base is left closed: a test calls Open itself, and the accounting title test
    // depends on seeing it closed first.
    Ecrire("bases/" + Alias + ".STRUCT", Structure);
    Base.SetDatabaseName(Alias);
    Base.SetRepertoireStructure(Chemin("bases"));
    Base.SetNomFichierStruct(Alias + ".STRUCT");
    const std::string chemin = Chemin("bases") + "/" + Fichier;
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(chemin), chemin, "");
  }

  // The test runner builds a new fixture for each test, so these tables start fresh every time,
  // unlike the records of the shared data module.
  TMemTable Parametre;
  TMemTable Cabinet;
  TMemTable Journal;
};

// ---- Commons opened by the commons data module -------------------------------------------------------------

namespace fs = std::filesystem;


// Fixture for the functions that read rows of the commons. It builds a real base on disk, fills it
// through its own connection, closes it, and only then lets the data module open it, as the
// program would. The set-up steps depend on one another and must stay in this order.
class ContexteCommuns : public TEspaceTest {
protected:
  ContexteCommuns() {
    for (const char* structure : {"DB_TEMP.STRUCT", "DB_C_COMMUN.STRUCT"})
      GenererBaseLivree((RepertoireStructuresSources() / structure).string(), Chemin("prog/Base"), CreerBaseDepuisStructureCopie);
    // The folder must exist before the base is created inside it.
    fs::create_directories(Chemin("commun"));
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_COMMUN.STRUCT"), Chemin("commun/C_COMMUN.MDB"));
    std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexion(Chemin("commun/C_COMMUN.MDB"), "PREPARATION", true,
                                                                "", Chemin("prog/Base"), "DB_C_COMMUN.STRUCT");
    const KELValSQL& sql = KELValSQLJet::Instance();
    // Start and end of the exercise as two SQL date literals joined by a comma, so that one string
    // fills both DOS_DEB_EX0 and DOS_FIN_EX0 in the inserts.
    const std::string Exercice = sql.LaDate(EncodeDate(2024, 1, 1)) + ", " + sql.LaDate(EncodeDate(2024, 12, 31));
    // The rows are chosen for their differences. Firm 01 has a mail address and the client mark
    // "N"; firm 02 has the mark "O" and no address. Both dossiers belong to 01: DEMO is a natural
    // person with application "C" and two mail addresses, SA a legal person with neither. Changing
    // a value here changes what the tests at the end of the file expect.
    for (const std::string& requete : std::vector<std::string>{
             "INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT, CAB_ADR_EMAIL) VALUES "
          "(\"01\", \"C\", \"Cabinet\", \"N\", \"N\", \"cabinet@exemple.fr\")",
          "INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT) VALUES "
          "(\"02\", \"C\", \"Autre\", \"N\", \"O\")",
          "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_TITRE, DOS_PRENOM, DOS_MORALE, DOS_DEB_EX0, "
          "DOS_FIN_EX0, DOS_MON_EX0, DOS_IMP, DOS_APPLI, DOS_ADR_EMAIL, DOS_ADR_EMAIL_PAIE) VALUES (\"01\", "
          "\"DEMO\", \"DUPONT\", \"M.\", \"Jean\", FALSE, " + Exercice + ", \"E\", \"S\", \"C\", "
          "\"compta@exemple.fr\", \"paie@exemple.fr\")",
          "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_MORALE, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, "
          "DOS_IMP) VALUES (\"01\", \"SA\", \"ATELIER\", TRUE, " + Exercice + ", \"E\", \"S\")",
          "INSERT INTO PARAMETRES_APPLICATION (PAR_GENECR_LOCAL) VALUES (TRUE)"})
      KELBdd::ExecuterSQL(*base, requete);
    // The pointer would keep this connection alive until the constructor ends, so it is closed by
    // hand before the data module opens the same file.
    base->Close();

    // The three folders reach the program through a configuration file named on the command line,
    // the way a real start gives them. They all lie in the workspace, so nothing outside it is
    // read or written.
    const std::string configuration = Ecrire("demo.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" +
                                                             Chemin("commun") + "\r\nRepTemporaire=" + Chemin("tmp") + "\r\n");
    const std::string parametre = "/FICHIERCONFIG=" + configuration;
    const char* argv[] = {"programme", parametre.c_str()};
    // The command line has to be in place before the settings are loaded, because it names the
    // file they come from. The settings are emptied first so that values left by an earlier test
    // do not survive where this file has no entry.
    KELParametre::Construire(2, argv);
    ViderParametrageCommun();
    ChargerParametrageCommun();
    AppliEnCours() = TAppli{aCompta};

    TDataModuleBDDCommun& module = DataModuleBDDCommun();
    // Silent mode is set before the first opening, so it already holds while the commons are
    // initialised and opened. Firm 01 is then opened with an empty collaborator and accounting as
    // the only application.
    module.SetModeSilencieux(true);
    module.InitialiserCommun();
    module.OuvrirCommunGeneral("01", "", {aCompta}, nullptr);
  }
  // This runs before the base fixture's own destructor, so the commons are closed while the
  // workspace that holds the file is still in place.
  ~ContexteCommuns() override { DataModuleBDDCommun().FermerCommun(); }

  // Sets the two codes and nothing else: no exercise, no name, no mail. That is enough here
  // because the functions under test look up the row by code. The firm is always 01, the owner of
  // both dossiers.
  static void OuvrirDossier(const std::string& Dos) {
    DataModuleBDDCommun().EnregCabinet().CAB_CODE = "01";
    DataModuleBDDCommun().EnregDossier().DOS_CODE = Dos;
  }
  // Reads the application letters straight from the row, so the test sees what was stored and not
  // what a record in memory says. The dossier code alone is enough as a key because the two
  // dossiers have different codes.
  static std::string DosAppli(const std::string& Dos) {
    return KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "DOSSIER", "DOS_CODE", Dos, "DOS_APPLI");
  }
};

}  // namespace

// ---- Identity and folders ---------------------------------------------------------------------------------

TEST(ContexteDossier, NomRepertoireDossierSelonLaLongueurDuCodeCabinet) {
  // A firm code of exactly one character is joined to the dossier code; any other length, even
  // zero, puts a blank between them. So "1" gives "1DEMO" and "01" gives "01 DEMO". The accented
  // row shows that characters are counted and not bytes: "É" takes two bytes in UTF-8 and still
  // gets no blank.
  struct Cas { const char* Cab; const char* Dos; const char* Attendu; };
  for (const Cas& c : {Cas{"1", "DEMO", "1DEMO"}, Cas{"01", "DEMO", "01 DEMO"}, Cas{"ABC", "X", "ABC X"},
                       Cas{"", "DEMO", " DEMO"}, Cas{"É", "12", "É12"}})
    EXPECT_EQ(NomRepertoireDossier(c.Cab, c.Dos), c.Attendu) << c.Cab << "|" << c.Dos;
}

TEST_F(ContexteTest, SansDossierOuvertLesGettersRendentLeurValeurVide) {
  // The first half must run before OuvrirDossier, since it checks what the getters give on empty
  // records: empty text, a null character, date 0, or false. The blocking check answers true,
  // because without a dossier there is nothing to block.
  EXPECT_FALSE(DossierOuvert());
  EXPECT_EQ(ImpositionDossier(), '\0');
  EXPECT_EQ(NomDossier(), "");
  EXPECT_EQ(NomCompletDossier(), "");
  EXPECT_FALSE(EstFilialeGroupe());
  EXPECT_TRUE(VerifierDossierNonBloque(true, true));
  EXPECT_EQ(EmailDossier(), "");
  EXPECT_EQ(EmailCabinet(), "");
  EXPECT_EQ(DebutExercice(), 0);

  OuvrirDossier("1", "DEMO");
  Dossier().DOS_IMP = 'S';
  DataModuleBDDCommun().SetCollaborateur("JD");
  EXPECT_TRUE(DossierOuvert());
  EXPECT_TRUE(CabinetOuvert());
  EXPECT_EQ(ImpositionDossier(), 'S');
  EXPECT_EQ(CodeCollaborateur(), "JD");
  EXPECT_EQ(RepertoireDossierEnCours(), "1DEMO");
}

TEST_F(ContexteTest, NomsDuDossierSelonPersonneMoraleOuPhysique) {
  // Title, name and first name are trimmed before they are joined. NomDossier puts the first name
  // last, NomCompletDossier puts it before the name, and a legal person's first name is ignored in
  // both. With an empty first name, NomDossier keeps the separating blank at the end while the
  // full name has none, so the two are not interchangeable as keys.
  struct Cas { const char* Titre; const char* Rs; const char* Prenom; bool Morale; const char* Nom; const char* Complet; };
  OuvrirDossier("1", "DEMO");
  for (const Cas& c : {Cas{" SARL ", " DUPONT ", "Jean", true, "SARL DUPONT", "SARL DUPONT"},
                       Cas{"", "DUPONT", "Jean", false, "DUPONT Jean", "Jean DUPONT"},
                       Cas{"M.", " DUPONT", " Jean ", false, "M. DUPONT Jean", "M. Jean DUPONT"},
                       Cas{"", "DUPONT", "", false, "DUPONT ", "DUPONT"},
                       Cas{"  ", "ATELIER", "", true, "ATELIER", "ATELIER"}}) {
    Dossier().DOS_TITRE = c.Titre;
    Dossier().DOS_RS = c.Rs;
    Dossier().DOS_PRENOM = c.Prenom;
    Dossier().DOS_MORALE = c.Morale;
    EXPECT_EQ(NomDossier(), c.Nom) << c.Rs;
    EXPECT_EQ(NomCompletDossier(), c.Complet) << c.Rs;
  }
}

TEST_F(ContexteTest, AppartenanceAUnGroupe) {
  // The type letter decides between subsidiary 'F' and parent 'M', and the "integrated" answers
  // also need the non-integrated flag to be false. The last answer goes with the AU type: "M"
  // gives true in these rows, while "", "A" and "X" give false, even for a parent.
  struct Cas { char Type; bool NonIntegre; const char* TypeAU; bool Fil, FilInt, Mere, MereInt, MereAU; };
  OuvrirDossier("1", "DEMO");
  for (const Cas& c : {Cas{'F', false, "", true, true, false, false, false},
                       Cas{'F', true, "A", true, false, false, false, false},
                       Cas{'M', false, "M", false, false, true, true, true},
                       Cas{'M', true, "X", false, false, true, false, false},
                       Cas{' ', false, "A", false, false, false, false, false}}) {
    Dossier().DOS_GRP_TYPE = c.Type;
    Dossier().DOS_GRP_NON_INTEGRE_FISC = c.NonIntegre;
    Dossier().DOS_TYPE_AU = c.TypeAU;
    EXPECT_EQ(EstFilialeGroupe(), c.Fil) << c.Type;
    EXPECT_EQ(EstFilialeIntegree(), c.FilInt) << c.Type;
    EXPECT_EQ(EstMereGroupe(), c.Mere) << c.Type;
    EXPECT_EQ(EstMereIntegree(), c.MereInt) << c.Type;
    EXPECT_EQ(EstMereGroupeTypeAU(), c.MereAU) << c.Type;
  }
}

TEST_F(ContexteTest, IdentifiantGEDSelonAdresseEtCodeCabinetForce) {
  OuvrirDossier("01", "DEMO");
  // Without a rule of its own the context asks the commons, which this test does not open.
  DefinirForcerCodeCabinetGED([](const std::string&, const std::string&) { return false; });
  EXPECT_EQ(IdentifiantDossierGED(), "DEMO");
  // The rule is true for this one pair, so the identifier changes from "DEMO" to "01 DEMO", built
  // like the folder name.
  DefinirForcerCodeCabinetGED([](const std::string& Cab, const std::string& Dos) { return Cab == "01" && Dos == "DEMO"; });
  EXPECT_EQ(IdentifiantDossierGED(), "01 DEMO");
  // The address code comes first: the rule above still answers true, yet the identifier is now the
  // address code alone.
  Dossier().ADR_CODE = "ADR42";
  EXPECT_EQ(IdentifiantDossierGED(), "ADR42");
  // The rule is held outside the fixture and would otherwise still apply to later tests.
  DefinirForcerCodeCabinetGED(nullptr);
}

TEST(ContexteDossier, NumeroTVAIntracomEtSiren) {
  // The key is (12 + 3 x (SIREN mod 97)) mod 97. For 732829320 the remainder is 43, so 12 + 129 =
  // 141, and 141 - 97 = 44. It is padded to two digits, as in "03". A SIREN that fails the check
  // digit, the length or the digits-only rule gets "00", and a key other than 0 passed by the
  // caller is used as it stands.
  struct Cas { const char* Siren; int Cle; bool Valide; const char* Attendu; };
  for (const Cas& c : {Cas{"732829320", 0, true, "FR44732829320"}, Cas{"404833048", 0, true, "FR83404833048"},
                       Cas{"100000207", 0, true, "FR03100000207"}, Cas{"123456789", 0, false, "FR00123456789"},
                       Cas{"123456789", 32, false, "FR32123456789"}, Cas{"12345678", 0, false, "FR0012345678"},
                       Cas{"73282932A", 0, false, "FR0073282932A"}, Cas{"", 0, false, "FR00"}}) {
    EXPECT_EQ(SirenValide(c.Siren), c.Valide) << c.Siren;
    EXPECT_EQ(NumeroTVAIntracom(c.Siren, c.Cle), c.Attendu) << c.Siren;
  }
}

TEST_F(ContexteTest, RepertoiresComptaEtPaie) {
  OuvrirDossier("01", "DEMO");
  ParametrageCommun().RepCompta = "/srv/compta";
  ParametrageCommun().RepPaie = "/srv/paie";
  EXPECT_EQ(RepDossierCompta(), "/srv/compta/01 DEMO");
  // The variable is replaced by the data folder of the test's workspace, and the backslash after
  // it becomes a slash.
  ParametrageCommun().RepCompta = "%APPDATA%\\Ledgora";
  EXPECT_EQ(RepDossierCompta(), Chemin("donnees") + "/Ledgora/01 DEMO");
  EXPECT_EQ(RepDossierPaie(), "/srv/paie/01 DEMO");
  // Codes passed as arguments replace those of the open dossier and follow the same folder rule:
  // "2" is one character, hence "2X" without a blank. Giving only one of the two is an error, so a
  // path never mixes a given code with the open dossier's.
  EXPECT_EQ(RepDossierPaie("2", "X"), "/srv/paie/2X");
  const std::string attendu =
      "RepDossierPaie() : Si le code cabinet ou dossier est donné, alors les deux paramètres doivent l'être";
  EXPECT_EQ(MessageDe([] { RepDossierPaie("2", ""); }), attendu);
  EXPECT_EQ(MessageDe([] { RepDossierPaie("", "X"); }), attendu);
  // No payroll path on an empty payroll folder: it would name a folder at the root of the disk.
  ParametrageCommun().RepPaie = " ";
  // The folder was set to a single blank, which counts as empty just like "".
  EXPECT_EQ(MessageDe([] { RepDossierPaie(); }),
            "Le répertoire des dossiers de paie n'est pas renseigné dans la configuration !");
}

// ---- Exercise calendar ---------------------------------------------------------------------------------------

TEST_F(ContexteTest, ExercicesNPlusAvecFinsDeMoisEt29Fevrier) {
  // The next exercise starts the day after the current one ends and lasts twelve months, whatever
  // the current length: 01/07/2023 to 31/12/2024 is followed by 01/01/2025 to 31/12/2025. An end
  // on the last day of February stays on the last day, so 28/02/2023 leads to 29/02/2024. In 2024
  // the 28th is not the last day, so the exercise after 28/02/2024 starts on 29/02/2024.
  struct Cas { const char* Deb; const char* Fin; int n; const char* DebN; const char* FinN; };
  for (const Cas& c : {Cas{"01/01/2024", "31/12/2024", 0, "01/01/2024", "31/12/2024"},
                       Cas{"01/01/2024", "31/12/2024", 2, "01/01/2026", "31/12/2026"},
                       Cas{"01/01/2024", "31/12/2024", -1, "01/01/2023", "31/12/2023"},
                       Cas{"01/07/2023", "31/12/2024", 1, "01/01/2025", "31/12/2025"},
                       Cas{"01/07/2023", "31/12/2024", 2, "01/01/2026", "31/12/2026"},
                       Cas{"01/03/2023", "29/02/2024", 1, "01/03/2024", "28/02/2025"},
                       Cas{"01/03/2022", "28/02/2023", 1, "01/03/2023", "29/02/2024"},
                       Cas{"15/03/2024", "31/12/2024", 3, "01/01/2027", "31/12/2027"},
                       Cas{"01/06/2023", "28/02/2024", 1, "29/02/2024", "28/02/2025"},
                       Cas{"01/06/2023", "28/02/2024", 2, "28/02/2025", "28/02/2026"}}) {
    OuvrirDossier("1", "DEMO", c.Deb, c.Fin);
    EXPECT_EQ(T(DebutExerciceNPlus(c.n)), c.DebN) << c.Deb << " n=" << c.n;
    EXPECT_EQ(T(FinExerciceNPlus(c.n)), c.FinN) << c.Deb << " n=" << c.n;
  }
}

TEST_F(ContexteTest, ExercicesPrecedentsIndicesEtMonnaies) {
  OuvrirDossier("1", "DEMO");
  Exercice(1, "01/01/2023", "31/12/2023");
  Exercice(2, "01/01/2021", "31/12/2021", "F");  // 2022 is a gap
  Exercice(3, "01/01/2020", "31/12/2020", "");
  EXPECT_EQ(T(DebutExerciceNMoins(2)), "01/01/2021");
  // Numbers outside the exercises kept, here 10 and -1, give the date 0 and no error.
  EXPECT_EQ(DebutExerciceNMoins(10), 0);
  EXPECT_EQ(FinExerciceNMoins(10), 0);
  EXPECT_EQ(DebutExerciceNMoins(-1), 0);

  struct Cas { const char* Date; int Indice; char Monnaie; };
  // A date from the start of the current exercise onwards has index 0, even past its end, as
  // 15/06/2025 does. Earlier dates are looked for in the previous exercises, so 31/12/2023 gives
  // 1. A date that falls in the 2022 gap or before the oldest exercise gives -1, as does the date
  // 0.
  for (const Cas& c : {Cas{"15/06/2024", 0, 'E'}, Cas{"15/06/2025", 0, 'E'}, Cas{"31/12/2023", 1, 'E'},
                       Cas{"15/06/2022", -1, 'E'}, Cas{"01/01/2021", 2, 'F'}, Cas{"15/06/2020", 3, 'E'},
                       Cas{"15/06/2010", -1, 'E'}})
    EXPECT_EQ(IndiceExerciceDate(D(c.Date)), c.Indice) << c.Date;
  EXPECT_EQ(IndiceExerciceDate(0), -1);
  EXPECT_EQ(MonnaieExerciceDate(D("01/01/2021")), 'F');
  // The date lies in the gap, so no exercise gives a currency and the dossier's own letter is
  // used.
  EXPECT_EQ(MonnaieExerciceDate(D("15/06/2022")), 'E');
  EXPECT_EQ(MonnaieExercice(2), 'F');
  EXPECT_EQ(MonnaieExercice(3), 'E');  // empty letter: the dossier's currency
  EXPECT_EQ(MonnaieExercice(5), 'E');  // no such exercise

  TPeriodes p;
  // Entry 0 is the current exercise and entry i the i-th previous one. Exercise 4 was never
  // filled, so entry 4 has no date and shows as "0".
  RemplirPeriodesExercices(p);
  EXPECT_EQ(T(p[0].Deb) + "-" + T(p[2].Fin) + "-" + T(p[4].Deb), "01/01/2024-31/12/2021-0");
}

TEST_F(ContexteTest, NaturePeriode) {
  OuvrirDossier("1", "DEMO");
  Exercice(1, "01/01/2023", "31/12/2023");
  Exercice(2, "01/01/2021", "31/12/2021");
  // The result tells where the period lies. In the current exercise, 0 is the whole of it, 1 a
  // part from its first day and 2 a part that starts later. In a previous exercise the same cases
  // give 4, 3 and 5. A period after the current exercise gives 6.
  struct Cas { const char* Deb; const char* Fin; int Nature; };
  for (const Cas& c : {Cas{"01/01/2024", "31/12/2024", 0}, Cas{"01/01/2024", "30/06/2024", 1},
                       Cas{"01/01/2025", "31/01/2025", 6}, Cas{"01/01/2023", "31/12/2023", 4},
                       Cas{"01/01/2021", "30/06/2021", 3}, Cas{"01/02/2023", "31/12/2023", 5},
                       Cas{"01/02/2024", "31/12/2024", 2}})
    EXPECT_EQ(NaturePeriode(TPeriode{D(c.Deb), D(c.Fin)}), c.Nature) << c.Deb << "-" << c.Fin;
}

TEST_F(ContexteTest, PeriodesDeRevisionEtLibelle) {
  OuvrirDossier("1", "DEMO");
  Exercice(1, "01/01/2023", "31/12/2023");
  Exercice(2, "01/01/2022", "31/12/2022");
  Exercice(3, "01/01/2021", "31/12/2021");
  Exercice(4, "01/01/2020", "31/12/2020");
  // Writes the periods as one line: the first five characters of each date, then the last two of
  // the end year, so 01/01/2025 to 31/03/2025 becomes "01/01-31/0325". Taking the text from
  // position 8 throws on the "0" of a missing date, so every period must be filled; that is why
  // four previous exercises are set up above.
  const auto periodes = [] {
    TPeriodes p;
    RemplirPeriodesRevision(p);
    std::string r;
    for (const TPeriode& x : p) r += T(x.Deb).substr(0, 5) + "-" + T(x.Fin).substr(0, 5) + T(x.Fin).substr(8) + " ";
    return r;
  };
  struct Cas { const char* Revision; const char* Periodes; const char* Libelle; bool Intermediaire; };
  // A revision date after the end of the exercise opens a new period: 31/03/2025 gives 01/01/2025
  // to 31/03/2025 and pushes the whole of 2024 to second place. A date inside the exercise cuts it
  // short, and 30/06/2024 gives an interim situation. A date equal to the end is the plain
  // exercise and not an interim situation.
  for (const Cas& c :
       {Cas{"31/03/2025", "01/01-31/0325 01/01-31/1224 01/01-31/1223 01/01-31/1222 01/01-31/1221 ",
            "Situation du 01/01/2025 au 31/03/2025", true},
        Cas{"30/06/2024", "01/01-30/0624 01/01-31/1223 01/01-31/1222 01/01-31/1221 01/01-31/1220 ",
            "Situation du 01/01/2024 au 30/06/2024", true},
        Cas{"31/12/2024", "01/01-31/1224 01/01-31/1223 01/01-31/1222 01/01-31/1221 01/01-31/1220 ",
            "Exercice du 01/01/2024 au 31/12/2024", false}}) {
    EcrireDate("PAR_REV_DATE", D(c.Revision));
    EXPECT_EQ(periodes(), c.Periodes) << c.Revision;
    EXPECT_EQ(LibellePeriodeTraitement(), c.Libelle);
    EXPECT_EQ(EstSituationIntermediaire(), c.Intermediaire) << c.Revision;
  }
  // No revision date: the exercise itself, never a situation ending on no date.
  EcrireDate("PAR_REV_DATE", 0);
  EXPECT_EQ(LibellePeriodeTraitement(), "Exercice du 01/01/2024 au 31/12/2024");
}

TEST_F(ContexteTest, VerificationDesParametresDeRevision) {
  OuvrirDossier("1", "DEMO");
  const std::string aide = "\r\nVoir les paramètres du dossier, bouton \"paramètres\" au niveau de la fiche dossier !";
  EXPECT_FALSE(VerifierParametresRevision());
  // The first call failed for want of both settings. This date equals the start of the exercise
  // and is refused too: the revision must fall strictly after the first day.
  EcrireDate("PAR_REV_DATE", D("01/01/2024"));
  EcrireChamp(Parametre, "PAR_REV_JNL", "OD");
  EXPECT_FALSE(VerifierParametresRevision());
  EcrireDate("PAR_REV_DATE", D("30/06/2024"));
  EXPECT_TRUE(VerifierParametresRevision());
  // Three calls but two messages: the one that succeeded with 30/06/2024 says nothing.
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "Avant d'utiliser cette fonction, vous devez renseigner le journal et la date de révision !" + aide);
  EXPECT_EQ(Messages[1],
            "Vous ne pouvez pas utiliser cette fonction car la date de révision (01/01/2024) doit être située après "
            "la date de début d'exercice (01/01/2024) !" + aide);

  // The accounting program sends the user to the revision balance instead.
  DefinirProgrammeSuiteEnCours(TProgrammeSuite::Compta);
  Messages.clear();
  EcrireDate("PAR_REV_DATE", D("01/01/2024"));
  // The result is kept in a variable so that the current program can be set back before the
  // checks. That setting is not part of the fixture and would otherwise change the message seen by
  // later tests.
  const bool verifie = VerifierParametresRevision();
  DefinirProgrammeSuiteEnCours(TProgrammeSuite::Autre);
  EXPECT_FALSE(verifie);
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Vous ne pouvez pas utiliser cette fonction car la date de révision (01/01/2024) doit être "
                          "située après la date de début d'exercice (01/01/2024) !\r\nVoir les paramètres de la "
                          "révision, bouton \"Initialisation\" au niveau de la révision balance !"});
}

TEST_F(ContexteTest, BlocagesDuDossier) {
  OuvrirDossier("1", "DEMO");
  // The first argument chooses which block counts: true looks at the accounting block, false at
  // the payroll block. With 0 and 1, accounting is free although payroll is blocked. A payroll
  // block of 2 refuses as well, so the value is not limited to 0 and 1. Two rows are refused,
  // hence two identical messages.
  struct Cas { int Bloque; int BloquePaie; bool Compta; bool Attendu; };
  for (const Cas& c : {Cas{0, 1, true, true}, Cas{1, 0, true, false}, Cas{1, 0, false, true}, Cas{0, 2, false, false}}) {
    Dossier().DOS_BLOQUE = c.Bloque;
    Dossier().DOS_BLOQUE_PAIE = c.BloquePaie;
    EXPECT_EQ(VerifierDossierNonBloque(c.Compta, true), c.Attendu) << c.Bloque << c.BloquePaie << c.Compta;
  }
  EXPECT_EQ(Messages, std::vector<std::string>(2, "Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !"));
  Dossier().DOS_BLOQUE = 1;
  // With the second argument false the refusal is silent: the answer is still false, but the
  // message count stays at 2.
  EXPECT_FALSE(VerifierDossierNonBloque(true, false));
  EXPECT_EQ(Messages.size(), 2u);

  // The blocking date alone has no effect. The block becomes active once the module is in client
  // access mode.
  EcrireDate("PAR_DATE_BLOC_ENT", D("31/03/2024"));
  EXPECT_FALSE(BlocageEntrepriseActif());
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_TRUE(BlocageEntrepriseActif());
}

TEST_F(ContexteTest, TableParametreAbsenteOuFermee) {
  OuvrirDossier("1", "DEMO");
  EcrireDate("PAR_DATE_BLOC_ENT", D("31/03/2024"));
  Parametre.Close();
  const std::string ferme = "Impossible d'effectuer cette opération sur un ensemble de données fermé";
  // On a closed table the revision date raises the data set's own error, while the company
  // blocking date answers 0. Callers may therefore ask for the latter at any time, but the former
  // needs an open table.
  EXPECT_EQ(MessageDe([] { DateRevision(); }), ferme);
  EXPECT_EQ(DateBlocageEntreprise(), 0);
  DefinirTablesDossier({});
  // A table that was never lent gives the same error text as a closed one, so a caller has one
  // case to handle.
  EXPECT_EQ(MessageDe([] { DebutExerciceNMoins(1); }), ferme);
  EXPECT_EQ(MessageDe([] { GestionEcheancesActive(); }), ferme);
  EXPECT_EQ(DateBlocageEntreprise(), 0);
  // Exercise 0 comes from the dossier record, not from the settings table, so it can still be read
  // here.
  EXPECT_EQ(T(DebutExerciceNMoins(0)), "01/01/2024");
  std::string prefixe;
  // The prefix is filled in even though no table is returned. A caller must test the pointer, not
  // the prefix.
  EXPECT_EQ(TableDatesExercice(true, prefixe), nullptr);
  EXPECT_EQ(prefixe, "PAR");
}

TEST_F(ContexteTest, ReglagesLusDansLaTablePreteAvecSesChampsDuMoment) {
  // The settings read at every entry find their column once per list of fields: another table lent, the same
  // table reopened on other fields, a column missing and then added, each is read where it stands.
  OuvrirDossier("1", "DEMO");
  EcrireDate("PAR_REV_DATE", D("30/06/2024"));
  EcrireDate("PAR_ED_DEF", D("31/01/2024"));
  EXPECT_EQ(T(DateRevision()), "30/06/2024");
  EXPECT_EQ(T(DateEditionDefinitive()), "31/01/2024");
  const std::string absent = "Champ 'PAR_SAISIE_ENC_CLIENT' non trouvé";
  // Asked twice on purpose: the first failed search must not be remembered as a valid column, so
  // the second call has to raise the same error.
  EXPECT_EQ(MessageDe([] { SaisieEncaissementsClients(); }), absent);
  EXPECT_EQ(MessageDe([] { SaisieEncaissementsClients(); }), absent);

  // The same column names stand at other positions than in the fixture's table. A position
  // remembered from the first table would read the wrong field here.
  TMemTable autre;
  autre.FieldDefs().Add("PAR_SAISIE_ENC_CLIENT", ftBoolean);
  autre.FieldDefs().Add("PAR_REV_DATE", ftDateTime);
  autre.Open();
  autre.Append();
  autre.FieldByName("PAR_REV_DATE").SetAsDateTime(D("31/12/2024"));
  autre.FieldByName("PAR_SAISIE_ENC_CLIENT").SetAsBoolean(true);
  autre.Post();
  DefinirTablesDossier({&autre, &Cabinet, &Journal});
  EXPECT_EQ(T(DateRevision()), "31/12/2024");
  EXPECT_TRUE(SaisieEncaissementsClients());

  // The fixture's table is lent again, and it must give its own date once more and not the one
  // just read. This also ends the loan of the local table, which is destroyed when the test body
  // ends, before the fixture's destructor runs.
  DefinirTablesDossier({&Parametre, &Cabinet, &Journal});
  EXPECT_EQ(T(DateRevision()), "30/06/2024");
  // The table object keeps its address while its fields change, so recognising a table by its
  // address alone would not be enough. The revision date now stands third, behind a date that is
  // left null and so reads as 0.
  Parametre.Close();
  Parametre.FieldDefs().Clear();
  Parametre.FieldDefs().Add("PAR_ED_DEF", ftDateTime);
  Parametre.FieldDefs().Add("PAR_SAISIE_ENC_CLIENT", ftBoolean);
  Parametre.FieldDefs().Add("PAR_REV_DATE", ftDateTime);
  Parametre.Open();
  Parametre.Append();
  Parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(D("31/03/2024"));
  Parametre.FieldByName("PAR_SAISIE_ENC_CLIENT").SetAsBoolean(false);
  Parametre.Post();
  EXPECT_EQ(T(DateRevision()), "31/03/2024");
  EXPECT_EQ(DateEditionDefinitive(), 0);
  EXPECT_FALSE(SaisieEncaissementsClients());
}

TEST_F(ContexteTest, FinDeLaDerniereArchive) {
  TKELDataBase base;
  // The code under test is given no base, so it can only reach this one through its alias, which
  // must match the name it looks for.
  CreerBase(base, "DB_D_COMPTA", "D_COMPTA.MDB",
            "#STRUCTURE VERSION: 1\nARCHIVAGE;ARC_ANNEE;INTEGER;0;N;O;\nARCHIVAGE;ARC_MOIS;INTEGER;0;N;O;\n"
            "#INDEX\nARCHIVAGE;PK_ARCHIVAGE;P;ARC_ANNEE;A;ARC_MOIS;A\n#TABLES\nARCHIVAGE\n");
  base.Open();
  base.Executer("CREATE TABLE ARCHIVAGE (ARC_ANNEE INTEGER, ARC_MOIS INTEGER)");

  OuvrirDossier("1", "DEMO", "01/04/2024", "31/03/2025");
  // With no archive row the answer is the day before the exercise starts: 01/04/2024 gives
  // 31/03/2024.
  EXPECT_EQ(T(DateFinDerniereArchive()), "31/03/2024");
  base.Executer("INSERT INTO ARCHIVAGE (ARC_ANNEE, ARC_MOIS) VALUES (2024, 2)");
  // An archive row holds a year and a month and counts up to the last day of that month. Of
  // February and June 2024 the latest wins, which gives 30/06/2024.
  base.Executer("INSERT INTO ARCHIVAGE (ARC_ANNEE, ARC_MOIS) VALUES (2024, 6)");
  EXPECT_EQ(T(DateFinDerniereArchive()), "30/06/2024");
  OuvrirDossier("1", "DEMO", "01/01/2025", "31/12/2025");
  // The exercise now starts on 01/01/2025, so the day before it, 31/12/2024, is later than the
  // last archive of 30/06/2024. The later of the two dates is returned.
  EXPECT_EQ(T(DateFinDerniereArchive()), "31/12/2024");
}

// ---- Dossier settings with firm fallback --------------------------------------------------------------------

TEST_F(ContexteTest, ParametresAvecRepliSurLeCabinet) {
  OuvrirDossier("1", "DEMO");
  // Only "C" asks the firm. Otherwise the dossier decides by itself: "O" and "Oui" mean yes, while
  // "N" and an empty value mean no even when the firm says yes. An unset dossier therefore does
  // not inherit the firm's value.
  struct Cas { const char* Dossier; bool Cabinet; bool Attendu; };
  for (const Cas& c : {Cas{"C", true, true}, Cas{"C", false, false}, Cas{"O", false, true}, Cas{"N", true, false},
                       Cas{"", true, false}, Cas{"Oui", false, true}}) {
    // The three settings follow the same rule, so each row of the table is written to all three
    // column pairs before the three functions are checked.
    for (const char* col : {"ECH", "NUM_FACT", "POS_DEB_CRE"}) {
      EcrireChamp(Parametre, std::string("PAR_") + col, c.Dossier);
      Cabinet.Edit();
      Cabinet.FieldByName(std::string("CAB_") + col).SetAsBoolean(c.Cabinet);
      Cabinet.Post();
    }
    EXPECT_EQ(GestionEcheancesActive(), c.Attendu) << c.Dossier << c.Cabinet;
    EXPECT_EQ(NumerotationFactureActive(), c.Attendu) << c.Dossier << c.Cabinet;
    EXPECT_EQ(PositionDebitCreditActive(), c.Attendu) << c.Dossier << c.Cabinet;
  }

  EcrireChamp(Cabinet, "CAB_BLOCAGE_EDI", "Total");
  // The mode is reduced to its first letter, so the firm's "Total" gives "T" and the dossier's
  // "Partiel" gives "P". An empty dossier value stays empty and does not fall back on the firm.
  for (const auto& [dossier, attendu] : {std::pair{"C", "T"}, {"Partiel", "P"}, {"", ""}}) {
    EcrireChamp(Parametre, "PAR_BLOCAGE_EDI", dossier);
    EXPECT_EQ(ModeBlocageEDI(), attendu) << dossier;
  }
}

// The entry mode lives on the dossier's PARAMETRE row, which the settings table lent by the module does not
// carry: it is read from the base.
TEST_F(ContexteTest, ModeDeSaisieLuSurLaLigneParametreDuDossier) {
  TKELDataBase base;
  CreerBase(base, "DB_D_COMPTA", "D_COMPTA.MDB",
            "#STRUCTURE VERSION: 1\nPARAMETRE;PAR_SAISIE;VARCHAR;50;O;N;\n#INDEX\n#TABLES\nPARAMETRE\n");
  base.Open();
  base.Executer("CREATE TABLE PARAMETRE (PAR_SAISIE VARCHAR(50))");
  // The row must exist, even with a null setting, because the loop below only updates it. The
  // update has no condition, as this is the table's single row.
  base.Executer("INSERT INTO PARAMETRE (PAR_SAISIE) VALUES (NULL)");
  OuvrirDossier("1", "DEMO");
  // Makes sure the lent table really lacks the column. If it were added there one day, the test
  // could pass without touching the base.
  ASSERT_EQ(Parametre.FindField("PAR_SAISIE"), nullptr);

  struct Cas { const char* Dossier; int Cabinet; int Attendu; };
  // "C" takes the firm's number and "S" means 0 even when the firm has 1. Another value, including
  // an empty one, gives 1 even when the firm has 0.
  for (const Cas& c : {Cas{"C", 0, 0}, Cas{"C", 1, 1}, Cas{"S", 1, 0}, Cas{"X", 0, 1}, Cas{"", 0, 1}}) {
    base.Executer(std::string("UPDATE PARAMETRE SET PAR_SAISIE = '") + c.Dossier + "'");
    Cabinet.Edit();
    Cabinet.FieldByName("CAB_SAISIE").SetAsInteger(c.Cabinet);
    Cabinet.Post();
    EXPECT_EQ(ModeSaisieDossier(), c.Attendu) << c.Dossier << c.Cabinet;
  }
}

TEST_F(ContexteTest, TableauDeBordEtDateDEdition) {
  OuvrirDossier("1", "DEMO");
  EcrireChamp(Parametre, "PAR_AFF_TAB_BORD", "C");
  EcrireChamp(Cabinet, "CAB_AFF_TAB_BORD", "O");
  EXPECT_TRUE(TableauDeBordAffiche());
  // Both settings still say yes; the macro lines alone hide the dashboard. They are freed at once
  // because they are shared state that would reach later tests.
  KELMacro::DefinirLignes({"ATTENDRE 1"});
  EXPECT_FALSE(TableauDeBordAffiche());
  KELMacro::Liberer();

  EcrireChamp(Parametre, "PAR_AFF_DATE_EDITION", "N");
  EcrireChamp(Cabinet, "CAB_AFF_DATE_EDITION", "O");
  EXPECT_FALSE(DateEditionAffichee());
  EcrireChamp(Parametre, "PAR_AFF_DATE_EDITION", "C");
  EXPECT_TRUE(DateEditionAffichee());
  // The dossier says "N" again, yet the date is shown: its setting does not decide when the
  // current application is payroll, nor when there is none.
  AppliEnCours() = TAppli{aPaie};
  EcrireChamp(Parametre, "PAR_AFF_DATE_EDITION", "N");
  EXPECT_TRUE(DateEditionAffichee());
  AppliEnCours().clear();
  EXPECT_TRUE(DateEditionAffichee());

  // No dossier open: the firm's setting alone, even without a dossier table.
  AppliEnCours() = TAppli{aCompta};
  // An empty record closes the dossier, so the firm's "O" and then its "N" decide alone. The
  // dossier table is lent as null to show that it is not needed in this case.
  Dossier() = TEnregDossier();
  DefinirTablesDossier({nullptr, &Cabinet, nullptr});
  EXPECT_TRUE(DateEditionAffichee());
  EcrireChamp(Cabinet, "CAB_AFF_DATE_EDITION", "N");
  EXPECT_FALSE(DateEditionAffichee());
}

TEST_F(ContexteTest, ParametresDesJournaux) {
  OuvrirDossier("1", "DEMO");
  EcrireChamp(Parametre, "PAR_ECH", "O");
  EcrireChamp(Parametre, "PAR_NUM_FACT", "N");
  Parametre.Edit();
  Parametre.FieldByName("PAR_GESTION_TVA").SetAsBoolean(true);
  Parametre.Post();
  // "D" takes the dossier's setting, so this journal gives yes, no and yes for due dates, invoice
  // numbers and VAT. A journal's own "O" is not enough: BQ has it for invoice numbers and VT for
  // due dates, and both answers are false. An unknown journal code gives false three times, with
  // no error.
  AjouterJournal("AC", 1, "D", "D", "D");
  AjouterJournal("BQ", 3, "D", "O", "N");
  AjouterJournal("VT", 2, "O", "D", "O");
  struct Cas { const char* Jnl; bool Ech; bool NumFact; bool Tva; };
  for (const Cas& c : {Cas{"AC", true, false, true}, Cas{"BQ", false, false, false}, Cas{"VT", false, false, true},
                       Cas{"ZZ", false, false, false}}) {
    EXPECT_EQ(JournalAvecEcheances(c.Jnl), c.Ech) << c.Jnl;
    EXPECT_EQ(JournalAvecNumFacture(c.Jnl), c.NumFact) << c.Jnl;
    EXPECT_EQ(JournalAvecGestionTVA(c.Jnl), c.Tva) << c.Jnl;
  }
  Parametre.Edit();
  Parametre.FieldByName("PAR_GESTION_TVA").SetAsBoolean(false);
  Parametre.Post();
  // The journal has not changed: its "D" now follows the dossier, whose VAT setting was switched
  // off.
  EXPECT_FALSE(JournalAvecGestionTVA("AC"));
}

// ---- Program names, title, commons opening, tracing notice, mail ----------------------------------------------

// The programs whose dossier opening treats the web copy each its own way, known by their executables' names.
TEST(ProgrammeSuite, SelonLeNomDeLExecutable) {
  // The name is recognised with or without its extension. A program that is not in the list is
  // Autre, which is an ordinary answer and not an error.
  EXPECT_EQ(ProgrammeSuite("merav"), TProgrammeSuite::Integration);
  EXPECT_EQ(ProgrammeSuite("zozivedid.exe"), TProgrammeSuite::Compta);
  EXPECT_EQ(ProgrammeSuite("mrvpaie.exe"), TProgrammeSuite::Paie);
  EXPECT_EQ(ProgrammeSuite("mrvplaquette.exe"), TProgrammeSuite::Autre);
}

TEST_F(ContexteTest, NomsDesProgrammes) {
  struct Cas { const char* Exe; const char* Attendu; };
  // The applications are cleared so that the executable's name alone decides. The rows mix letter
  // case and both kinds of path separator, so the name is compared without its folder and without
  // regard to case.
  AppliEnCours().clear();
  for (const Cas& c : {Cas{"C:\\Praxova\\MRVPAIE.EXE", "Paylora"}, Cas{"/opt/kel/kelbanque.exe", "KELBanque"},
                       Cas{"mrvsecurite.exe", ""}, Cas{"MrvEditeur.exe", "Editeur d'états"},
                       Cas{"zozivedid.exe", "KEL Compta"}, Cas{"autre.exe", ""}})
    EXPECT_EQ(NomApplication(c.Exe), c.Attendu) << c.Exe;
  AppliEnCours() = TAppli{aPaie};
  // An executable that is not recognised is named after the current applications, and in client
  // access mode that name changes again.
  EXPECT_EQ(NomApplication("autre.exe"), "Paylora");
  AppliEnCours() = TAppli{aImmo};
  EXPECT_EQ(NomApplication("autre.exe"), "KEL Compta");
  AppliEnCours() = TAppli{aCompta, aImmo};
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_EQ(NomApplication("autre.exe"), "i-Volta");
}

TEST_F(ContexteTest, TitreDeLaPaie) {
  AppliEnCours() = TAppli{aPaie};
  MettreAJourTitreApplication();
  // Without a dossier the main window's title stays empty, while the application's title says that
  // none is open.
  EXPECT_EQ(TitreFenetrePrincipale(), "");
  EXPECT_EQ(TitreApplication(), "Aucun dossier ouvert");

  OuvrirDossier("A", "12");
  Dossier().DOS_RS = "ATELIER";
  Dossier().DOS_MORALE = true;
  TEtatPaie paie{true, true, "2024", false};
  // The function captures the local state by reference, so changing the closed flag further down
  // is enough for the next refresh to show it. It must be withdrawn before the test ends, or it
  // would refer to a variable that no longer exists.
  DefinirEtatPaie([&paie] { return paie; });
  struct Fenetre : IFenetrePrincipale {
    std::string Titre;
    void AppliquerTitre(const std::string& T) override { Titre = T; }
    // Fails every time, so that the test can show an unreadable background image does not stop the
    // caller.
    void ChargerImageFond(const std::string&) override { throw EFOpenError("illisible"); }
  };
  auto fenetre = std::make_shared<Fenetre>();
  DefinirFenetrePrincipale(fenetre);
  MettreAJourTitreApplication();
  EXPECT_EQ(TitreFenetrePrincipale(), "Paylora - A 12 ATELIER - Millésime 2024 en Euros");
  // The window receives exactly the text that the context keeps, so the two cannot drift apart on
  // a refresh.
  EXPECT_EQ(fenetre->Titre, TitreFenetrePrincipale());
  EXPECT_EQ(TitreApplication(), "A 12 ATELIER");
  paie.MillesimeCloture = true;
  MettreAJourTitreApplication();
  EXPECT_EQ(TitreFenetrePrincipale(), "Paylora - A 12 ATELIER - Millésime 2024 en Euros (millésime clôturé)");

  ParametrageCommun().ImageFond = "/nulle/part.png";
  AfficherImageFond();  // the loading error is swallowed
  DefinirFenetrePrincipale(nullptr);
  DefinirEtatPaie(nullptr);
}

TEST_F(ContexteTest, TitreDeLaComptabilite) {
  TKELDataBase base;
  CreerBase(base, "DB_C_COMPTA", "C_COMPTA.DB", "#STRUCTURE VERSION: 1\n#INDEX\n#TABLES\n");

  AppliEnCours() = TAppli{aCompta};
  MettreAJourTitreApplication();
  // The base exists under its alias but is still closed, and that is enough for the title to stay
  // empty. Once it is open, the same call gives a title that says no dossier is open.
  EXPECT_EQ(TitreFenetrePrincipale(), "");
  base.Open();
  MettreAJourTitreApplication();
  EXPECT_EQ(TitreFenetrePrincipale(), "KEL Compta - Aucun dossier ouvert");

  OuvrirDossier("1", "DEMO", "01/07/2023", "30/06/2024");
  Dossier().DOS_RS = "DUPONT";
  Dossier().DOS_PRENOM = "Jean";
  // The franc letter adds the closing mention in brackets to the title. The application's title
  // leaves out the program, the exercise and the currency.
  Dossier().DOS_MON_EX0 = 'F';
  MettreAJourTitreApplication();
  EXPECT_EQ(TitreFenetrePrincipale(),
            "KEL Compta - 1 DEMO DUPONT Jean - Exercice du 01/07/2023 au 30/06/2024 (dossier exprimé en francs)");
  EXPECT_EQ(TitreApplication(), "1 DEMO DUPONT Jean");
}

TEST_F(ContexteTest, OuvertureDesCommunsDansLaFenetreDAttente) {
  std::vector<std::string> etapes;
  TOuverturesCommuns o;
  // Each step notes the window's text at the moment it is called. The expected list thus checks
  // the order of the openings and also that the window announces a step before it starts. The
  // functions refer to the local list, so they are withdrawn at the end of the test.
  o.OuvrirCommunGeneral = [&](const std::string& Cab, const std::string& Collab, const TAppli&, TAttente& a) {
    etapes.push_back(a.Titre() + "|" + a.Texte() + "|" + Cab + "|" + Collab);
  };
  o.OuvrirCommunCompta = [&](TAttente& a) { etapes.push_back("compta|" + a.Texte()); };
  o.OuvrirCommunPlaquette = [&](TAttente& a) { etapes.push_back("plaquette|" + a.Texte()); };
  o.OuvrirCommunGuideRevision = [&](TAttente&) { etapes.push_back("guide"); };
  o.OuvrirCommunPaie = [&](TAttente& a) { etapes.push_back("paie|" + a.Texte()); };
  DefinirOuverturesCommuns(o);

  // The general commons open first and alone receive the firm and the collaborator. The others
  // follow in a fixed order: accounting, brochure, revision guide, payroll.
  TAttenteOuvrirCommun("1", "JD", TAppli{aCompta, aPlaq, aORI, aPaie}).OuvertureCommun();
  EXPECT_EQ(etapes, (std::vector<std::string>{"Patientez...|Ouverture des communs...|1|JD",
                                              "compta|Ouverture des communs (Comptabilité Expert)...",
                                              "plaquette|Ouverture des résidents (plaquette)...", "guide",
                                              "paie|Ouverture des communs (Paylora)..."}));

  etapes.clear();
  DataModuleBDDCommun().SetModeAccesClient(true);
  // Fixed assets alone also open the accounting commons. Client access mode changes the label
  // shown for that step, not the step itself.
  TAttenteOuvrirCommun("1", "JD", TAppli{aImmo}).OuvertureCommun();
  EXPECT_EQ(etapes, (std::vector<std::string>{"Patientez...|Ouverture des communs...|1|JD",
                                              "compta|Ouverture des communs (Comptabilité Entreprise)..."}));

  // A failed opening is reported by the wait window, which then abandons silently.
  o.OuvrirCommunGeneral = [](const std::string&, const std::string&, const TAppli&, TAttente&) {
    throw EGestion("Cabinet \"9\" non trouvé !");
  };
  DefinirOuverturesCommuns(o);
  // The caller sees EAbort and not the EGestion thrown inside, so it must not expect to read the
  // cause from the exception.
  EXPECT_THROW(TAttenteOuvrirCommun("9", "", TAppli{aCompta}).OuvertureCommun(), EAbort);
  DefinirOuverturesCommuns({});
}

TEST_F(ContexteTest, AvisDeTracerUneFoisParJour) {
  SignalerTracerActif();
  EXPECT_EQ(Compter(Rapport(), "Le tracer est activé"), 0u);
  KELLog::Activer();
  SignalerTracerActif();
  // The second call adds nothing, so the report holds one notice for two calls. The earlier call,
  // made with tracing off, must not have used up the day's notice.
  SignalerTracerActif();
  KELLog::Desactiver();
  EXPECT_EQ(Compter(Rapport(), "Le tracer est activé"), 1u);
}

TEST_F(ContexteTest, EnvoiDeMessages) {
  // The address is refused before a mail program is asked for, so the one message concerns the
  // address.
  EXPECT_FALSE(EnvoyerEmail("pas-une-adresse", "Sujet", "Corps", true, ""));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "L'adresse : pas-une-adresse est invalide.");
  // Addresses are separated by semicolons; blanks around them and empty entries are ignored. A
  // single invalid address makes the whole list invalid. With the second argument false no message
  // is shown, hence the count that stays at 1.
  EXPECT_TRUE(VerifierEmailValide(" a.b@x.fr ; ;c-d@y.com", false));
  EXPECT_FALSE(VerifierEmailValide("a@x.fr;b@y", false));
  EXPECT_EQ(Messages.size(), 1u);

  // The local implementation has no mail program: nothing is sent, and it says so.
  EXPECT_FALSE(EnvoyerEmail("a@x.fr", "Sujet", "Corps", true, ""));
  EXPECT_EQ(Messages.size(), 2u);

  // Records which mail path was taken, to whom and with how many attachments. The two paths return
  // different values, so the test can tell that the answer of the one used is passed back to the
  // caller.
  struct Double : IMessagerie {
    bool Suite = false;
    std::vector<std::string> Envois;
    bool ClientSuiteDisponible() override { return Suite; }
    bool EnvoyerParClientSuite(const std::string& A, const std::string&, const std::string&,
                               const std::vector<std::string>& F) override {
      Envois.push_back("suite|" + A + "|" + std::to_string(F.size()));
      return true;
    }
    bool EnvoyerParClientBureau(const std::string& A, const std::string&, const std::string&,
                                const std::vector<std::string>& F) override {
      Envois.push_back("bureau|" + A + "|" + std::to_string(F.size()));
      return false;
    }
  };
  auto messagerie = std::make_shared<Double>();
  DefinirMessagerie(messagerie);
  // With the fourth argument false the address is not checked and goes to the desktop client as it
  // stands. The file name given as plain text counts as one attachment. The false result is the
  // client's own answer, not a refusal of the address.
  EXPECT_FALSE(EnvoyerEmail("sans-arobase", "S", "C", false, "f.pdf"));
  // As soon as the suite's client is available it is used in place of the desktop one.
  messagerie->Suite = true;
  EXPECT_TRUE(EnvoyerEmail("a@x.fr", "S", "C", true, std::vector<std::string>{"a.pdf", "b.pdf"}));
  EXPECT_EQ(messagerie->Envois, (std::vector<std::string>{"bureau|sans-arobase|1", "suite|a@x.fr|2"}));
  DefinirMessagerie(nullptr);
}

// ---- Web platform address ---------------------------------------------------------------------------------------

TEST_F(ContexteTest, AdressesDeLaPlateformeWeb) {
  // The platform address keeps the scheme and the host, in lower case, and replaces the whole
  // service path. A port written in the address goes to the client: 8443 replaces the 8080 set
  // beforehand. Without one, https gives 443, while plain http leaves the client's 8080 untouched.
  struct Cas { const char* Service; const char* Adresse; const char* URL; const char* Serveur; int Port; bool Https; };
  for (const Cas& c : {Cas{"https://srv01:8443/pool/comptabilite/svc", "srv01:8443/iPraxova/",
                           "https://srv01:8443/iPraxova/", "srv01", 8443, true},
                       Cas{"http://srv01/comptabilite/svc", "srv01/iPraxova/", "http://srv01/iPraxova/", "srv01", 8080,
                           false},
                       Cas{"HTTPS://Srv02/Comptabilite/", "srv02/iPraxova/", "https://srv02/iPraxova/", "srv02", 443,
                           true}}) {
    ParametrageCommun().AdrSrvDonnees = c.Service;
    EXPECT_EQ(AdressePlateformeWeb(), c.Adresse) << c.Service;
    EXPECT_EQ(URLPlateformeWeb(), c.URL) << c.Service;
    TParametresServeurWeb client;
    client.Port = 8080;
    ParametrerServeurWeb(client);
    EXPECT_EQ(client.Header, "Content-Type: application/json\r\nAccept-Encoding: gzip");
    EXPECT_EQ(client.Server, c.Serveur) << c.Service;
    EXPECT_EQ(client.Port, c.Port) << c.Service;
    EXPECT_EQ(client.ModeHttps, c.Https) << c.Service;
  }

  const std::string horsPool = "L'url indiqué n'appartient pas au pool d'application de la Comptabilite.";
  // An address outside the accounting pool is an error, not an empty result. The pool's host keeps
  // its port and is lower-cased, and the scheme may be missing.
  EXPECT_EQ(MessageDe([] { PoolApplicationComptabilite("srv01/gestion/svc"); }), horsPool);
  EXPECT_EQ(PoolApplicationComptabilite("SRV01:81/comptabilite"), "srv01:81");
  ParametrageCommun().AdrSrvDonnees = "https://srv01/gestion/";
  EXPECT_EQ(MessageDe([] { URLPlateformeWeb(); }), horsPool);
  ParametrageCommun().AdrSrvDonnees = "";
  EXPECT_THROW(AdressePlateformeWeb(), EKELException);

  // The override is taken as given (lower-cased), still checked against the pool for the client settings.
  const char* argv[] = {"programme", "/URLIPRAXOVA=https://Web01:9443/comptabilite/iPraxova/"};
  KELParametre::Construire(2, argv);
  EXPECT_EQ(AdressePlateformeWeb(), "https://web01:9443/comptabilite/ipraxova/");
  EXPECT_EQ(URLPlateformeWeb(), "https://web01:9443/comptabilite/ipraxova/");
  TParametresServeurWeb client;
  ParametrerServeurWeb(client);
  // With an override the server part carries the host, the port and the path up to the platform
  // folder, while the port is also given on its own. Code that joins the two must not add the port
  // a second time; the calls below check this.
  EXPECT_EQ(client.Server, "web01:9443/comptabilite");
  EXPECT_EQ(client.Port, 9443);
  EXPECT_TRUE(client.ModeHttps);
  // The client the settings go to calls the override's own address: the port once, after the host, never
  // after the path the server carries.
  const auto adresseAppelee = [](const char* Valeur) {
    const std::string arg = std::string("/URLIPRAXOVA=") + Valeur;
    const char* args[] = {"programme", arg.c_str()};
    KELParametre::Construire(2, args);
    TParametresServeurWeb p;
    ParametrerServeurWeb(p);
    TWebPostService service;
    service.SetModeHttps(p.ModeHttps);
    // Port 0 means that no port was given, so the service is left on its own default.
    if (p.Port != 0) service.SetPort(p.Port);
    service.SetServer(p.Server);
    service.SetAction("iPraxova/api/v1/essai");
    return service.Adresse();
  };
  EXPECT_EQ(adresseAppelee("https://Web01:9443/comptabilite/iPraxova/"),
            "https://web01:9443/comptabilite/iPraxova/api/v1/essai");
  // Here the override names no port, so https brings 443, placed right after the host and before
  // the path. The plain http case below shows no port at all.
  EXPECT_EQ(adresseAppelee("https://web01/comptabilite/ipraxova/"),
            "https://web01:443/comptabilite/iPraxova/api/v1/essai");
  EXPECT_EQ(adresseAppelee("http://web01/comptabilite/ipraxova/"), "http://web01/comptabilite/iPraxova/api/v1/essai");
  // Without "/ipraxova/" the override names no platform path: the pool's host serves.
  const char* argv2[] = {"programme", "/URLIPRAXOVA=http://Web01/comptabilite/"};
  KELParametre::Construire(2, argv2);
  TParametresServeurWeb client2;
  ParametrerServeurWeb(client2);
  EXPECT_EQ(client2.Server, "web01");
  // A new client has no port, and plain http does not give it one, so 0 remains.
  EXPECT_EQ(client2.Port, 0);
  const char* argv3[] = {"programme", "/URLIPRAXOVA=https://web01/gestion/"};
  KELParametre::Construire(2, argv3);
  EXPECT_EQ(MessageDe([&client2] { ParametrerServeurWeb(client2); }), horsPool);
}

TEST_F(ContexteTest, CabinetAvecClientQuib) {
  OuvrirDossier("1", "DEMO");
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  // The firm's mark alone is not enough: a server name must be configured as well. An empty code
  // stands for the open firm and gives the same answer as its own code "1".
  EXPECT_FALSE(CabinetAvecClientQuib(""));
  ParametrageCommun().QuibClientSQLServeur = "srvquib";
  EXPECT_TRUE(CabinetAvecClientQuib(""));
  EXPECT_TRUE(CabinetAvecClientQuib("1"));
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  EXPECT_FALSE(CabinetAvecClientQuib("1"));
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  DataModuleBDDCommun().SetModeAccesClient(true);
  // Client access mode overrides the other two conditions, which are still met at this point.
  EXPECT_FALSE(CabinetAvecClientQuib(""));
}

// ---- Rows of the commons ------------------------------------------------------------------------------------

// Another firm's mark is read from its row of the commons; the open firm's from its record.
TEST_F(ContexteCommuns, CabinetAvecClientQuibDUnAutreCabinet) {
  OuvrirDossier("DEMO");
  ParametrageCommun().QuibClientSQLServeur = "srvquib";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  EXPECT_TRUE(CabinetAvecClientQuib("02"));
  // The open firm's record now says 'N', like its row. Setting the record to 'O' just below turns
  // the answer to true although the row still says "N", which proves that the record is the one
  // read.
  EXPECT_FALSE(CabinetAvecClientQuib("01"));
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  EXPECT_TRUE(CabinetAvecClientQuib("01"));
  // An unknown firm gives false and no error.
  EXPECT_FALSE(CabinetAvecClientQuib("99"));
  ParametrageCommun().QuibClientSQLServeur = "";
  EXPECT_FALSE(CabinetAvecClientQuib("02"));
}

TEST_F(ContexteCommuns, NomDossierCodeDepuisLesCommuns) {
  EXPECT_EQ(NomDossierCode("01", "DEMO"), "M. DUPONT Jean");
  EXPECT_EQ(NomDossierCode("01", "SA"), "ATELIER");
  EXPECT_EQ(NomDossierCode("01", "ABSENT"), "");
  // The dossier exists, but under firm 01. Both codes are part of the search, and a pair that is
  // not found gives an empty name.
  EXPECT_EQ(NomDossierCode("02", "DEMO"), "");
}

TEST_F(ContexteCommuns, AdressesEmailDuDossierEtDuCabinet) {
  EXPECT_EQ(EmailDossier(), "");
  OuvrirDossier("DEMO");
  EXPECT_EQ(EmailDossier(), "compta@exemple.fr");
  EXPECT_EQ(EmailCabinet(), "cabinet@exemple.fr");
  // The same dossier answers with its payroll address as soon as payroll is the current
  // application.
  AppliEnCours() = TAppli{aPaie};
  EXPECT_EQ(EmailDossier(), "paie@exemple.fr");
  OuvrirDossier("SA");
  EXPECT_EQ(EmailDossier(), "");  // no payroll address: the dossier's own, empty here

  OuvrirDossier("ABSENT");
  // An open dossier or firm whose row is missing is an error that names the code, whereas no open
  // dossier at all gives an empty address.
  EXPECT_EQ(MessageDe([] { EmailDossier(); }), "Dossier \"ABSENT\" non trouvé !");
  DataModuleBDDCommun().EnregCabinet().CAB_CODE = "09";
  EXPECT_EQ(MessageDe([] { EmailCabinet(); }), "Cabinet \"09\" non trouvé !");
}

TEST_F(ContexteCommuns, ApplicationsAjouteesAuDossier) {
  // Accounting is already on the row and is not added twice, and the brochure application leaves
  // no letter. The row therefore still reads "C".
  AjouterApplisDossier("01", "DEMO", TAppli{aCompta, aPlaq});
  EXPECT_EQ(DosAppli("DEMO"), "C");
  AjouterApplisDossier("01", "DEMO", TAppli{aPaie});
  EXPECT_EQ(DosAppli("DEMO"), "CP");
  // This row had no application at all. The letters are stored in the order C, I, P whatever the
  // order given, so payroll, fixed assets and accounting become "CIP".
  AjouterApplisDossier("01", "SA", TAppli{aPaie, aImmo, aCompta});
  EXPECT_EQ(DosAppli("SA"), "CIP");
  EXPECT_EQ(MessageDe([] { AjouterApplisDossier("01", "ABSENT", TAppli{aCompta}); }),
            "Dossier \"01 ABSENT\" non trouvé !");
  // Read back as a set of applications.
  EXPECT_EQ(ObtenirApplisDossier("01", "DEMO"), (TAppli{aCompta, aPaie}));
  // The stored letters are turned back into the applications they stand for, so what was added
  // above is read back complete.
  EXPECT_EQ(ObtenirApplisDossier("01", "SA"), (TAppli{aCompta, aImmo, aPaie}));
}
