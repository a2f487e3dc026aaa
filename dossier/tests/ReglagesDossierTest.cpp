// The settings readers of the open dossier and its firm, the EDI-portal flags, the guards of the web copy
// when the dossier has none, and the accounting module's lookups (document-store nodes, journal dates, note
// categories), on a real dossier held in Jet files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"

namespace kel {
namespace {

// The tests write settings into the databases of an open dossier, by SQL or through the fixture's
// helpers, then call the readers and check what they derive. Many settings are letters where "O"
// means yes and "C" hands the decision to another level, the firm or the current environment. Rows
// written by direct SQL are followed by a refresh when the reader goes through an open table. Some
// tests also change state shared by the whole program, such as the client access mode, and it has
// to be put back before the next test.
class ReglagesDossier : public TDossierOuvertTest {
protected:
  // Runs even when a test stops at a failed assertion. Client mode or granted functions left
  // behind would close journals in a later test.
  ~ReglagesDossier() override {
    DataModuleBDDCommun().SetModeAccesClient(false);
    DataModuleBDDCompta().kbmMemTableFonctionAccesClient().Close();
  }
  // A firm column written in the commons and read again by the commons table.
  static void Cabinet(const std::string& Affectation) {
    // Affectation is pasted as the SET clause, so one call can change several columns; those it
    // leaves out keep their earlier values.
    Sql("UPDATE CABINET SET " + Affectation + " WHERE CAB_CODE = '1'", "DB_C_COMMUN");
    Rafraichir(DataModuleBDDCommun().TableCABINET());
  }
  static void Journal(const std::string& Code, int Nature, bool IVolta) {
    // IVolta is the flag that keeps a journal open in client mode, and Nature selects the firm's
    // document node.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE, JNL_IVOLTA) VALUES ('" + Code + "', 'J', 'A', " +
        std::to_string(Nature) + ", " + (IVolta ? "TRUE" : "FALSE") + ")");
    Rafraichir(Compta().TableJOURNAL());
  }
};

TEST_F(ReglagesDossier, RapprochementBancaireSelonLaLettre) {
  // The letter is trimmed, then compared with its case: " M " gives 2 but "m" gives 1. Only "C"
  // gives 0; an empty or unknown letter falls back to 1, like "J".
  const std::vector<std::pair<std::string, int>> cas = {{" M ", 2}, {"", 1}, {"C", 0}, {"J", 1}, {"X", 1}, {"m", 1}};
  for (const auto& [valeur, mode] : cas) {
    Parametre("PAR_RAPP_BQ", valeur);
    EXPECT_EQ(ModeRapprochementBancaire(), mode) << "\"" << valeur << "\"";
  }
}

// Dossier letter, firm letter: the answer of the readers that defer to the firm.
TEST_F(ReglagesDossier, LettresQuiRenvoientAuCabinet) {
  struct TCas {
    std::string Dossier, Cabinet;
    bool Supervisee, Suspens;
  };
  // A dossier "O" or "N" wins over the firm, and only "C" looks at the firm's letter, which must
  // itself be a capital "O". An empty dossier letter means no and does not defer, even when the
  // firm says "O".
  const std::vector<TCas> cas = {
      {"O", "N", true, true},   {"N", "O", false, false}, {"C", "O", true, true}, {"C", "N", false, false},
      {"", "O", false, false}, {"o", "O", false, false}, {"C", "o", false, false},
  };
  for (const TCas& c : cas) {
    Parametre("PAR_SAISIE_SUPERV", c.Dossier);
    Parametre("PAR_NOTES_SYNTHESE_AUTO", c.Dossier);
    Parametre("PAR_BLOC_REV_SUSPENS", c.Dossier);
    ParametreCabinet("CAB_SAISIE_SUPERV", c.Cabinet);
    ParametreCabinet("CAB_NOTES_SYNTHESE_AUTO", c.Cabinet);
    ParametreCabinet("CAB_BLOC_REV_SUSPENS", c.Cabinet);
    const std::string trace = c.Dossier + "/" + c.Cabinet;
    EXPECT_EQ(SaisieSuperviseeActive(), c.Supervisee) << trace;
    EXPECT_EQ(NotesSyntheseAutoActive(), c.Supervisee) << trace;
    EXPECT_EQ(BlocageRevisionSuspensActif(), c.Suspens) << trace;
  }
}

TEST_F(ReglagesDossier, DossierDePaieSinonLeDossierComptable) {
  // A code made only of spaces counts as empty, so the answer is the open dossier, D1.
  Parametre("PAR_DOS_PAIE", "   ");
  EXPECT_EQ(CodeDossierPaie(), "D1");
  Parametre("PAR_DOS_PAIE", " P7 ");
  EXPECT_EQ(CodeDossierPaie(), "P7");
  ParametreCabinet("CAB_DOS_CODE", "D1");
  EXPECT_EQ(CodeDossierCabinet(), "D1");
  Sql("UPDATE PARAMETRAGE SET PAR_SF_DOS_CODE_UNQ = TRUE", "DB_C_COMPTA");
  EXPECT_TRUE(ParametreCodeDossierUnique());
  Parametre("PAR_GESTION_MULTI_HT", true);
  EXPECT_TRUE(GestionMultiHTActive());
}

// The accounting settings row made at the opening of a dossier whose file holds none (a new dossier) marks
// the firm's own dossier, read from the firm's settings.
TEST_F(ReglagesDossier, ParametresCreesALOuvertureMarquentLeDossierDuCabinet) {
  // The firm's code is written before the reopening because the new row takes its mark from it: D1
  // matches the dossier being opened and gives True, AUTRE gives False. Closing first is needed,
  // since the row is made during the opening. The comparison with a one-item list also checks that
  // exactly one row was made.
  for (const char* code : {"D1", "AUTRE"}) {
    ParametreCabinet("CAB_DOS_CODE", code);
    Sql("DELETE FROM PARAMETRE_COMPTA");
    FermerDossierGeneral(Applis(), false);
    OuvrirDossierGeneral("D1", Applis(), false, false, true, true, true);
    EXPECT_EQ(Lignes("SELECT PAR_REL_DOSSIER FROM PARAMETRE_COMPTA"),
              std::vector<std::string>{std::string(code) == "D1" ? "True" : "False"})
        << code;
  }
}

TEST_F(ReglagesDossier, PortailsEDIDuCabinetEtDuDossier) {
  // One account column is empty text and the other NULL: both must count as no account, even
  // though a portal is switched on.
  Cabinet("CAB_WS_JDC = TRUE, CAB_WS_ASPONE = FALSE, CAB_WS_CPT_UTIL = '', CAB_WS_ASPONE_UTIL = NULL");
  EXPECT_TRUE(CabinetUtiliseJDC());
  EXPECT_FALSE(CabinetUtiliseASPOne());
  EXPECT_TRUE(CabinetAvecPortailEDI());
  EXPECT_FALSE(CabinetAvecCompteEDI());
  // CAB_WS_CPT_UTIL is still empty from the first call, so a single filled account is enough for
  // the firm to have one.
  Cabinet("CAB_WS_JDC = FALSE, CAB_WS_ASPONE = TRUE, CAB_WS_ASPONE_UTIL = 'asp'");
  EXPECT_TRUE(CabinetAvecPortailEDI());
  EXPECT_TRUE(CabinetAvecCompteEDI());
  // The dossier's accounts are its own columns; the account just given to the firm does not count
  // for it.
  EXPECT_FALSE(DossierAvecCompteJDC());
  Parametre("PAR_WS_CPT_UTIL", "jdc");
  Parametre("PAR_WS_ASPONE_UTIL", "asp");
  EXPECT_TRUE(DossierAvecCompteJDC());
  EXPECT_TRUE(DossierAvecCompteASPOne());
}

TEST_F(ReglagesDossier, CabinetIntrouvablePourLesPortails) {
  // Renumbering the only row looked up makes the firm "1" missing without deleting its settings;
  // the code is put back at the end.
  Sql("UPDATE CABINET SET CAB_CODE = '9' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  // The exception is caught by hand because its exact text is checked, and ADD_FAILURE covers the
  // case where nothing is thrown.
  try {
    CabinetUtiliseJDC();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Code cabinet \"1\" introuvable !");
  }
  Sql("UPDATE CABINET SET CAB_CODE = '1' WHERE CAB_CODE = '9'", "DB_C_COMMUN");
}

TEST_F(ReglagesDossier, CodeCabinetForceDansLaGED) {
  // An empty firm or dossier code simply answers no, whereas a filled but unknown dossier code is
  // an error.
  EXPECT_FALSE(ForcerCodeCabinetGED("", "D1"));
  EXPECT_FALSE(ForcerCodeCabinetGED("1", ""));
  EXPECT_THROW(ForcerCodeCabinetGED("1", "ZZ"), EGestion);
  // No table is refreshed between the update and the call, so each answer must come from the
  // letter just written.
  const auto forcer = [](const std::string& Lettre) {
    Sql("UPDATE DOSSIER SET DOS_FORCER_CAB_CODE = '" + Lettre + "' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
    return ForcerCodeCabinetGED("1", "D1");
  };
  EXPECT_TRUE(forcer("O"));
  EXPECT_FALSE(forcer("N"));
  EXPECT_FALSE(forcer(""));
  // "C": the current environment decides, read again at each call.
  EXPECT_FALSE(forcer("C"));
  TKELEnvironnement env;
  env.Numero = "4";
  env.DocoraForcerCodeCabinet = true;
  TEnvironnementKEL::GetInstance().AffecterEnvironnementBDR(env, true);
  // The environment is stored under number 4 first, then named as the default one; "C" follows the
  // flag of that environment.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "EnvironnementParDefaut", "4");
  EXPECT_TRUE(forcer("C"));
  // The last call left the letter at "C", so the document store's identifier follows the
  // environment too: the dossier's directory when the firm code is forced, the plain code D1 when
  // it is not.
  EXPECT_EQ(IdentifiantDossierGED(), RepertoireDossierEnCours());
  env.DocoraForcerCodeCabinet = false;
  TEnvironnementKEL::GetInstance().AffecterEnvironnementBDR(env, true);
  EXPECT_FALSE(forcer("C"));
  EXPECT_EQ(IdentifiantDossierGED(), "D1");
}

TEST_F(ReglagesDossier, SansCopieWebRienNestBloque) {
  EXPECT_FALSE(DossierWebConnecte(true));
  EXPECT_FALSE(DossierWebConnecte(false));
  // Without a web copy this check must let the validation through, while DossierWebConnecte
  // answers no whatever its argument.
  EXPECT_TRUE(ControlerValidationDossierWeb());
  Journal("AC", 1, false);
  EXPECT_FALSE(JournalInterditAccesEntreprise("AC", false));
}

// At the opening of a published dossier the integration, payroll and accounting programs open its web copy
// (refused here: the commons have no "ADMIN" collaborator); the suite's other programs leave it alone, and so
// does everyone for a dossier that is not published.
TEST_F(ReglagesDossier, CopieWebALOuvertureSelonLeProgramme) {
  // The program and the publication flag outlive the test, so a destructor resets them on every
  // way out, including an exception.
  struct TRemise {
    ~TRemise() {
      DefinirProgrammeSuiteEnCours(TProgrammeSuite::Autre);
      DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB = false;
    }
  } remise;
  const std::vector<std::string> refus{
      "Vous devez créer le code collaborateur \"ADMIN\" pour vous connecter à la base Praxova !"};
  struct Cas {
    TProgrammeSuite Programme;
    bool Publie, Resultat;
  };
  // Autre with a published dossier and Integration with an unpublished one both succeed, which
  // shows that the program and the publication are both needed for an attempt. Messages is emptied
  // for each case, so a success must be silent and a refusal must give exactly one message.
  for (const Cas& c : {Cas{TProgrammeSuite::Autre, true, true}, Cas{TProgrammeSuite::Integration, true, false},
                       Cas{TProgrammeSuite::Paie, true, false}, Cas{TProgrammeSuite::Compta, true, false},
                       Cas{TProgrammeSuite::Integration, false, true}}) {
    Messages.clear();
    DefinirProgrammeSuiteEnCours(c.Programme);
    DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB = c.Publie;
    EXPECT_EQ(OuvrirCopieWebALOuverture(), c.Resultat) << static_cast<int>(c.Programme) << c.Publie;
    EXPECT_EQ(Messages, c.Resultat ? std::vector<std::string>{} : refus) << static_cast<int>(c.Programme);
  }
}

TEST_F(ReglagesDossier, JournalFermeALEntreprise) {
  Journal("AC", 1, false);
  Journal("VT", 2, true);
  TMemTable& fonctions = Compta().kbmMemTableFonctionAccesClient();
  // The table is closed before its field definitions are replaced, then opened empty with the
  // single column this test needs.
  fonctions.Close();
  fonctions.FieldDefs().Clear();
  fonctions.FieldDefs().Add("FONC_CODE", ftString, 10);
  fonctions.Open();
  DataModuleBDDCommun().SetModeAccesClient(true);
  // No function granted yet: nothing is closed.
  EXPECT_FALSE(JournalInterditAccesEntreprise("AC", false));
  fonctions.Append();
  fonctions.FieldByName("FONC_CODE").SetAsString("TSAI");
  fonctions.Post();
  // Four conditions meet here: client mode is on, a function is granted, the journal exists
  // without its JNL_IVOLTA flag, and the collaborator lacks the web accounting access. The checks
  // that follow lift one of them at a time, and each must reopen the journal. An unknown journal
  // such as ZZ counts as open and raises no error.
  EXPECT_TRUE(JournalInterditAccesEntreprise("AC", false));
  EXPECT_FALSE(JournalInterditAccesEntreprise("VT", false));
  EXPECT_FALSE(JournalInterditAccesEntreprise("ZZ", false));
  ConnexionCollaborateur().SetAccesCollabComptaEntWeb(true);
  EXPECT_FALSE(JournalInterditAccesEntreprise("AC", false));
  // The access is withdrawn again so that the last check depends on client mode alone.
  ConnexionCollaborateur().SetAccesCollabComptaEntWeb(false);
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_FALSE(JournalInterditAccesEntreprise("AC", false));
}

TEST_F(ReglagesDossier, ControleDesComptes) {
  // Here the firm's setting is a boolean, not a letter. It counts only when the dossier says "C";
  // an empty letter means no even if the firm's is true.
  const std::vector<std::tuple<std::string, bool, bool>> cas = {
      {"O", false, true}, {"o", false, false}, {"N", true, false}, {"", true, false}, {"C", true, true}, {"C", false, false}};
  for (const auto& [dossier, cabinet, attendu] : cas) {
    Parametre("PAR_CTRL_CPT", dossier);
    ParametreCabinet("CAB_CTRL_CPT", cabinet);
    EXPECT_EQ(ControleComptesActif(), attendu) << dossier << "/" << cabinet;
  }
}

TEST_F(ReglagesDossier, NoeudsDeLaGEDParJournalEtParNature) {
  Journal("AC", 1, false);
  Journal("OD", 3, false);
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 7, ARBOGED_CH = 'Achats/2024' WHERE JNL_CODE = 'AC'");
  Rafraichir(Compta().TableJOURNAL());
  ParametreCabinet("ARBOGED_ID_AC", 12);
  ParametreCabinet("ARBOGED_CH_AC", "Cabinet/Achats");
  ParametreCabinet("ARBOGED_ID_VE", 13);
  // A journal's own node and the node of its nature are separate answers: AC has 7 for itself, but
  // its nature 1 leads to the firm's 12. Given a journal code, ArbogedIDNature goes through the
  // journal's nature, so OD, of nature 3, gets -1 as the number 3 does. An unknown journal raises
  // an error instead of giving -1.
  EXPECT_EQ(Compta().ArbogedIdJournal("AC"), 7);
  EXPECT_EQ(Compta().ArbogedChJournal("AC"), "Achats/2024");
  EXPECT_EQ(Compta().ArbogedIDNature(1), 12);
  EXPECT_EQ(Compta().ArbogedIDNature(2), 13);
  EXPECT_EQ(Compta().ArbogedCHNature(1), "Cabinet/Achats");
  EXPECT_EQ(Compta().ArbogedIDNature(std::string("AC")), 12);
  EXPECT_EQ(Compta().ArbogedIDNature(std::string("OD")), -1);
  EXPECT_EQ(Compta().ArbogedIDNature(3), -1);
  EXPECT_EQ(Compta().ArbogedCHNature(3), "");
  try {
    Compta().ArbogedChJournal("ZZ");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Journal \"ZZ\" introuvable !");
  }
  EXPECT_THROW(Compta().ArbogedIDNature(std::string("ZZ")), EGestion);
}

TEST_F(ReglagesDossier, DatesCalculeesDesJournaux) {
  Journal("AC", 1, false);
  Journal("OD", 3, false);
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024, JNL_DATE_BLOQ = DATESERIAL(2024, 1, 31) WHERE JNL_CODE = 'AC'");
  // Month 0 means no last month: JNL_DATE must stay empty although the year is filled. The lock
  // date is left unset, so DATE_BLOCAGE is empty too.
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 0, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = 'OD'");
  // The calculation is switched on before the refresh, so that the rows read again carry the two
  // derived fields; it is switched off at the end.
  Compta().CalculerDateJnl(true);
  TKELTable& journal = *Compta().TableJOURNAL();
  Rafraichir(&journal);
  ASSERT_TRUE(journal.FindKey({Variant("AC")}));
  EXPECT_EQ(journal.FieldByName("JNL_DATE").AsString(), "03/2024");
  EXPECT_EQ(journal.FieldByName("DATE_BLOCAGE").AsString(), "31/01/2024");
  ASSERT_TRUE(journal.FindKey({Variant("OD")}));
  EXPECT_EQ(journal.FieldByName("JNL_DATE").AsString(), "");
  EXPECT_EQ(journal.FieldByName("DATE_BLOCAGE").AsString(), "");
  Compta().CalculerDateJnl(false);
}

TEST_F(ReglagesDossier, CategoriesDeNotesEtNotesACopier) {
  Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES ('PERS', 'Personnelle')", "DB_C_COMPTA");
  // Loading twice checks that the second load replaces the first: a list that piled up would hold
  // six entries instead of three. The row from the table comes before the two built-in categories.
  Compta().ChargerCategorieNotes();
  Compta().ChargerCategorieNotes();
  TMemTable& notes = Compta().kbmMemTableCATEGORIE_NOTE();
  std::vector<std::string> codes;
  for (notes.First(); !notes.Eof(); notes.Next())
    codes.push_back(notes.FieldByName("CN_CODE").AsString() + ":" + notes.FieldByName("CN_LIB").AsString());
  EXPECT_EQ(codes, (std::vector<std::string>{"PERS:Personnelle", "NC:Note de compte", "NCC:Note de calcul"}));
  // Notes to copy keep the order in which they were added until the list is emptied.
  Compta().AjouterNoteACopier("a");
  Compta().AjouterNoteACopier("b");
  EXPECT_EQ(Compta().ListeNoteCopier(), (std::vector<std::string>{"a", "b"}));
  Compta().ViderNotesACopier();
  EXPECT_TRUE(Compta().ListeNoteCopier().empty());
}

}  // namespace
}  // namespace kel
