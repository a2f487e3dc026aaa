// The firm record's rules on real commons (firm "1" and its dossier "D1" installed from the structure files):
// passwords between the row and the edits, the saving checks in their order, the default folders, deletion,
// the dossier codes shared with other firms, and the duplication of another firm's settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/admin/Cabinet.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"

using namespace kel;

namespace {

// Three firms are set up, "1" from the installation and "2" and "3" added here, and the tests pass
// rows of one shared CABINET table to TRegleCabinet and TDuplicationCabinet. The rules that write,
// such as EcrireMotsDePasse and Dupliquer, change the current row and leave it to the caller to
// post or cancel. Results are then read back by a separate SQL query through Colonne, so an
// unposted change would not pass for a saved one. The parameter rows live in another base,
// DB_C_COMPTA, and are checked there.
class Cabinet : public TDossierOuvertTest {
protected:
  Cabinet() {
    Sql("INSERT INTO CABINET (CAB_CODE, CAB_RS, CAB_TYPE, CAB_QUIB_CLIENT) VALUES ('2', 'Deux', 'C', 'O')", "DB_C_COMMUN");
    Sql("INSERT INTO CABINET (CAB_CODE, CAB_RS, CAB_TYPE, CAB_QUIB_CLIENT) VALUES ('3', 'Trois', 'C', 'O')", "DB_C_COMMUN");
    // Firm 1 differs from the two others on this column. The saving test relies on it to see "N"
    // copied into firm 3, and the shared codes test counts only firms holding "O".
    Sql("UPDATE CABINET SET CAB_QUIB_CLIENT = 'N' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
    Table = KELBdd::CreerTable("DB_C_COMMUN", "CABINET", "PrimaryKey");
  }
  // The refresh makes rows changed by SQL visible before the search. A missing firm records a
  // failure but does not stop the test, and the table is returned wherever it stands.
  TKELTable& Sur(const std::string& Code) {
    Table->Refresh();
    EXPECT_TRUE(Table->Locate("CAB_CODE", {Variant(Code)}, {})) << Code;
    return *Table;
  }
  // The firm must exist: at(0) throws when the query returns no line.
  std::string Colonne(const std::string& Code, const std::string& Champ) {
    return Lignes("SELECT " + Champ + " FROM CABINET WHERE CAB_CODE = '" + Code + "'", "DB_C_COMMUN").at(0);
  }
  std::unique_ptr<TKELTable> Table;
};

TEST_F(Cabinet, MotsDePasseBrouillesEntreLaLigneEtLesSaisies) {
  TKELTable& t = Sur("2");
  TMotsDePasseCabinet m;
  m.JeDeclare = "jdc";
  m.NetEntreprises = "ne-secret";
  m.ClePDF = "CLE";
  // The result true says that the row was changed and is waiting for Post. False, as tested
  // further down, means that every password was already the stored one and that the row was not
  // put in edit.
  ASSERT_TRUE(TRegleCabinet::EcrireMotsDePasse(t, m));
  t.Post();
  EXPECT_EQ(Colonne("2", "CAB_WS_MDP_UTIL"), BrouillerMotDePasse("jdc", CleMotDePasseCabinet, false));
  EXPECT_EQ(Colonne("2", "CAB_WS_MDP_UTIL").substr(0, 1), "#");
  EXPECT_EQ(Colonne("2", "CAB_WS_ASPONE_MDP"), "#");  // an empty password: the prefix alone
  // Unlike the other passwords, the PDF key is stored as typed, with neither prefix nor
  // scrambling.
  EXPECT_EQ(Colonne("2", "CAB_MDP_PDF"), "CLE");
  // The whole structure is compared, so the passwords left empty must also come back empty, their
  // lone prefix removed.
  EXPECT_EQ(TRegleCabinet::LireMotsDePasse(Sur("2")), m);
  EXPECT_FALSE(TRegleCabinet::EcrireMotsDePasse(Sur("2"), m));  // nothing changed: the row is left alone
  EXPECT_EQ(Table->State(), dsBrowse);
  // One difference is enough for the row to be written.
  m.Sycomore = "nouveau";  // one password only
  EXPECT_TRUE(TRegleCabinet::EcrireMotsDePasse(Sur("2"), m));
  Table->Post();
  EXPECT_EQ(TRegleCabinet::LireMotsDePasse(Sur("2")).Sycomore, "nouveau");
}

// A firm whose passwords were never set keeps them unset when the window shows and leaves them as they are.
TEST_F(Cabinet, MotsDePasseJamaisSaisisLaissesVides) {
  Sql("UPDATE CABINET SET CAB_WS_MDP_UTIL = NULL, CAB_WS_MDP_UTIL_PAIE = NULL, CAB_WS_ASPONE_MDP = NULL, "
      "CAB_WS_SYCO_MDP_UTIL = NULL, CAB_NE_MDP = NULL, CAB_MDP_PDF = NULL WHERE CAB_CODE = '2'",
      "DB_C_COMMUN");
  TKELTable& t = Sur("2");
  // NULL columns read as empty passwords, and writing these straight back must count as no change.
  // Otherwise showing the window would turn each NULL into a lone "#" and mark the firm as
  // modified.
  EXPECT_FALSE(TRegleCabinet::EcrireMotsDePasse(t, TRegleCabinet::LireMotsDePasse(t)));
  EXPECT_EQ(t.State(), dsBrowse);
  EXPECT_TRUE(t.FieldByName("CAB_WS_ASPONE_MDP").IsNull());
  EXPECT_TRUE(t.FieldByName("CAB_NE_MDP").IsNull());
}

TEST_F(Cabinet, VerificationsAvantEnregistrementDansLeurOrdre) {
  const std::string recep = Chemin("edi/recep");
  // Colonnes is typed over firm 2's stored row, Mdp and Contexte go to the check as they are, and
  // Message with Onglet is the expected refusal and the tab it points to.
  struct Cas {
    const char* Nom;
    std::vector<std::pair<const char*, std::string>> Colonnes;
    TMotsDePasseCabinet Mdp;
    TContexteCabinet Contexte;
    std::string Message, Onglet;
  };
  // The two contexts have opposite flags, which decides whether the accounting or the payroll
  // account is asked for: "JeDeclare paie seule" fills no accounting account and is refused only
  // for its payroll password.
  TContexteCabinet compta{true, false, true, false, Chemin("commun"), "1"};
  TContexteCabinet paieSeule{false, true, false, true, Chemin("commun"), "1"};
  // Blanks do not count as content: "  ab  " is two characters long once trimmed, under the
  // minimum of three, and a reports folder of two blanks is missing. The last two cases empty the
  // commons folder in the context, and an empty sending or reports folder is then refused.
  const Cas cas[] = {
      {"JeDeclare compta sans compte", {{"CAB_WS_JDC", "True"}}, {}, compta,
       "Le compte utilisateur JeDeclare Comptabilité doit être renseigné !", "JeDeclare"},
      {"JeDeclare compta sans mot de passe", {{"CAB_WS_JDC", "True"}, {"CAB_WS_CPT_UTIL", "cpt"}}, {}, compta,
       "Le mot de passe JeDeclare Comptabilité doit être renseigné !", "JeDeclare"},
      {"JeDeclare paie seule", {{"CAB_WS_JDC", "True"}, {"CAB_WS_CPT_UTIL_PAIE", "cpt"}}, {}, paieSeule,
       "Le mot de passe JeDeclare Paie doit être renseigné !", "JeDeclare"},
      {"ASPOne", {{"CAB_WS_ASPONE", "True"}}, {}, compta, "Le compte utilisateur ASPOne doit être renseigné !", "ASPOne"},
      {"Sycomore sans portail", {{"CAB_WS_SYCO_CPT_UTIL", "u"}, {"CAB_ENVOIMAIL_RECEP", "  "}}, {}, compta,
       "Le répertoire de copie des comptes rendus de traitement doit être renseigné !", "Autres"},
      {"raison sociale courte", {{"CAB_RS", "  ab  "}}, {}, compta,
       "La raison sociale doit être renseignée avec au moins trois caractères !", "Signalétique"},
      {"sans communs", {{"CAB_ENVOIMAIL_EMET", ""}}, {}, {true, false, true, false, "", "1"},
       "Le répertoire des fichiers à transmettre n'est pas renseigné !", "Autres"},
      {"sans communs en paie", {{"CAB_ENVOIMAIL_EMET_PAIE", "x"}, {"CAB_ENVOIMAIL_RECEP_PAIE", ""}}, {},
       {false, true, false, true, "", "1"}, "Le répertoire des comptes rendus de traitement n'est pas renseigné !",
       "Autres"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TKELTable& t = Sur("2");
    t.Edit();
    for (const auto& [col, val] : c.Colonnes) t.FieldByName(col).SetAsString(val);
    const std::optional<TRefusCabinet> refus = TRegleCabinet::VerifierAvantEnregistrement(t, c.Mdp, c.Contexte);
    // This stops the test before an empty optional is read. The trace set above names the case at
    // fault.
    ASSERT_TRUE(refus.has_value());
    EXPECT_EQ(refus->Message, c.Message);
    EXPECT_EQ(refus->Onglet, c.Onglet);
    EXPECT_EQ(t.State(), dsEdit);  // what was typed stays
    // The typed values are dropped so that the next case starts again from the stored row.
    t.Cancel();
  }

  // Accepted: the name stored trimmed, the reports folder a portal needs created, firm "1"'s component setting.
  TKELTable& t = Sur("3");
  t.Edit();
  t.FieldByName("CAB_RS").SetAsString("  Cabinet Trois  ");
  t.FieldByName("CAB_WS_SYCO_CPT_UTIL").SetAsString("u");
  t.FieldByName("CAB_ENVOIMAIL_RECEP").SetAsString(recep);
  t.FieldByName("CAB_QUIB_CLIENT").SetAsString("");
  // The check also completes the row, so it must run while the row is in edit and before Post, or
  // the trimmed name and the component setting would not be saved. No sending folder is typed
  // here, and the row is still accepted, as this context has a commons folder.
  EXPECT_FALSE(TRegleCabinet::VerifierAvantEnregistrement(t, {}, compta).has_value());
  t.Post();
  EXPECT_EQ(Colonne("3", "CAB_RS"), "Cabinet Trois");
  EXPECT_EQ(Colonne("3", "CAB_QUIB_CLIENT"), "N");
  EXPECT_TRUE(std::filesystem::is_directory(recep));
}

// Only empty folders are filled. The defaults sit beside the commons folder, not in it:
// ".../commun" gives ".../EDI/1/ENVOI" and ".../EDI/1/RECEP", the same pair for accounting and
// payroll.
TEST_F(Cabinet, RepertoiresParDefaut) {
  TKELTable& t = Sur("2");
  t.Edit();
  t.FieldByName("CAB_ENVOIMAIL_RECEP_RELEVE").SetAsString("/releves");
  TRegleCabinet::CompleterRepertoires(t, {true, true, true, false, Chemin("commun"), "1"});
  EXPECT_EQ(t.FieldByName("CAB_ENVOIMAIL_EMET").AsString(), Chemin("EDI/1/ENVOI"));
  EXPECT_EQ(t.FieldByName("CAB_ENVOIMAIL_RECEP").AsString(), Chemin("EDI/1/RECEP"));
  EXPECT_EQ(t.FieldByName("CAB_ENVOIMAIL_EMET_PAIE").AsString(), Chemin("EDI/1/ENVOI"));
  EXPECT_EQ(t.FieldByName("CAB_ENVOIMAIL_RECEP_PAIE").AsString(), Chemin("EDI/1/RECEP"));
  EXPECT_EQ(t.FieldByName("CAB_ENVOIMAIL_RECEP_RELEVE").AsString(), "/releves");  // kept
  t.Cancel();
  EXPECT_EQ(TRegleCabinet::RepertoireSauvegarde("/sauv"), "/sauv/");
  // The backup folder ends with exactly one slash, whether it was typed with none or with several.
  EXPECT_EQ(TRegleCabinet::RepertoireSauvegarde("/sauv//"), "/sauv/");
}

TEST_F(Cabinet, SuppressionEtSesConditions) {
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE) VALUES ('3', 'X1')", "DB_C_COMMUN");
  // Firm 1 can never be deleted, even with no firm open.
  EXPECT_FALSE(TRegleCabinet::PeutEtreSupprime("1", ""));
  EXPECT_FALSE(TRegleCabinet::PeutEtreSupprime("2", "2"));  // the open firm
  EXPECT_FALSE(TRegleCabinet::PeutEtreSupprime("3", "1"));  // it has a dossier
  EXPECT_TRUE(TRegleCabinet::PeutEtreSupprime("2", "1"));

  // Deleting a firm must also remove its parameter row from the accounting base, and no other:
  // firm 1's row is checked to survive.
  Sql("INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES ('2')", "DB_C_COMPTA");
  TRegleCabinet::Supprimer(Sur("2"), false);
  EXPECT_TRUE(Lignes("SELECT CAB_CODE FROM CABINET WHERE CAB_CODE = '2'", "DB_C_COMMUN").empty());
  EXPECT_TRUE(Lignes("SELECT CAB_CODE FROM CABINET_PARAMETRE WHERE CAB_CODE = '2'", "DB_C_COMPTA").empty());
  EXPECT_FALSE(Lignes("SELECT CAB_CODE FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA").empty());
}

TEST_F(Cabinet, CodesDossiersPartagesAvecDAutresCabinets) {
  EXPECT_TRUE(TRegleCabinet::CodesDossiersDupliques("1").empty());
  // A single other firm gives the singular wording, "sur le cabinet 3". The plural comes below
  // with the second one.
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE) VALUES ('3', 'D1')", "DB_C_COMMUN");
  EXPECT_EQ(TRegleCabinet::CodesDossiersDupliques("1").back(),
            " - Le dossier D1 est également présent sur le cabinet 3.");
  // Firm 2's row is added after firm 3's, yet the message lists "2 et 3": the order is that of the
  // codes, not of the insertions.
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE) VALUES ('2', 'D1')", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE) VALUES ('2', 'D9')", "DB_C_COMMUN");  // not a code of firm 1
  EXPECT_EQ(TRegleCabinet::CodesDossiersDupliques("1"),
            (std::vector<std::string>{"Un ou plusieurs codes dossiers identiques sont présents sur d'autres cabinets.",
                                      "Merci de faire en sorte que l'unicité des codes dossiers soit garantie.", "",
                                      " - Le dossier D1 est également présent sur les cabinets 2 et 3."}));
  // A firm that does not work with the component does not count; a quote in the code is only a text.
  Sql("UPDATE CABINET SET CAB_QUIB_CLIENT = 'N' WHERE CAB_CODE = '3'", "DB_C_COMMUN");
  EXPECT_EQ(TRegleCabinet::CodesDossiersDupliques("1").back(), " - Le dossier D1 est également présent sur le cabinet 2.");
  // Pasted unescaped into the query, this text would make the condition true for every firm, and
  // shared codes would be reported. An empty list shows that it was compared as one code.
  EXPECT_TRUE(TRegleCabinet::CodesDossiersDupliques("1' OR '1'='1").empty());
}

TEST_F(Cabinet, DuplicationDesInformationsDUnAutreCabinet) {
  // Source and destination are filled so that both copying modes show: the telephone is set on
  // both sides, the expert only in the source, and the sending folder only in the destination.
  Sql("UPDATE CABINET SET CAB_TEL = '0102', CAB_EXPERT = 'Expert 3', CAB_WS_CPT_UTIL = 'compte3', "
      "CAB_WS_MDP_UTIL = '#41', CAB_ENVOIMAIL_EMET = '' WHERE CAB_CODE = '3'", "DB_C_COMMUN");
  Sql("UPDATE CABINET SET CAB_TEL = '0999', CAB_ENVOIMAIL_EMET = '/envoi2' WHERE CAB_CODE = '2'", "DB_C_COMMUN");
  // Only the identification block is switched on by hand. The other blocks keep their defaults,
  // and the overwritten sending folder shows that they are copied too.
  TBlocsDuplication blocs;
  blocs.Signaletique = true;
  TKELTable& t = Sur("2");
  TDuplicationCabinet::Dupliquer("3", t, blocs);
  t.Post();
  EXPECT_EQ(Colonne("2", "CAB_TEL"), "0999");        // identification: only what was empty
  EXPECT_EQ(Colonne("2", "CAB_EXPERT"), "Expert 3");
  EXPECT_EQ(Colonne("2", "CAB_RS"), "Deux");
  EXPECT_EQ(Colonne("2", "CAB_ENVOIMAIL_EMET"), "");  // the other boxes: overwritten, even by an empty value
  EXPECT_EQ(Colonne("2", "CAB_WS_MDP_UTIL"), "#41");  // in its scrambled form
  // An unknown source firm must raise an error that names its code.
  try {
    TDuplicationCabinet::Dupliquer("9", Sur("2"), blocs);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Code cabinet \"9\" introuvable !");
  }
  // Any edit left by the failed call is dropped before the table moves to firm 1.
  Table->Cancel();
  TDuplicationCabinet::Dupliquer("3", Sur("1"), blocs);  // never the identification of firm "1"
  Table->Post();
  EXPECT_EQ(Colonne("1", "CAB_EXPERT"), "");

  // The parameter row: replaced by the source's, the code changed; a source without one keeps the destination's.
  Sql("INSERT INTO CABINET_PARAMETRE (CAB_CODE, CAB_AFF_RS) VALUES ('2', 'deux')", "DB_C_COMPTA");
  // Firm 3 has no parameter row, so the destination's must not be deleted before a source row is
  // known to exist: "deux" stays.
  TDuplicationCabinet::DupliquerParametre("DB_C_COMPTA", "3", "2");
  EXPECT_EQ(Lignes("SELECT CAB_AFF_RS FROM CABINET_PARAMETRE WHERE CAB_CODE = '2'", "DB_C_COMPTA"),
            std::vector<std::string>{"deux"});
  Sql("UPDATE CABINET_PARAMETRE SET CAB_AFF_RS = 'un' WHERE CAB_CODE = '1'", "DB_C_COMPTA");
  // Here the source has a row. Firm 2 ends with exactly one line holding "un", so its old row was
  // replaced rather than joined by a second, and firm 1 keeps its own.
  TDuplicationCabinet::DupliquerParametre("DB_C_COMPTA", "1", "2");
  EXPECT_EQ(Lignes("SELECT CAB_AFF_RS FROM CABINET_PARAMETRE WHERE CAB_CODE = '2'", "DB_C_COMPTA"),
            std::vector<std::string>{"un"});
  EXPECT_EQ(Lignes("SELECT CAB_AFF_RS FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA"),
            std::vector<std::string>{"un"});
}

}  // namespace

namespace {

// Commons held in files need no mirror: nothing is started, so nothing is left to end.
TEST_F(Cabinet, PasDeMiroirSurDesCommunsEnFichiers) {
  // The result false tells the caller that no block was opened, which is why no call to
  // FinirSynchronisationCommuns follows.
  EXPECT_FALSE(TRegleCabinet::DebuterSynchronisationCommuns(Chemin("commun")));
  // An empty country counts as domestic, and so do the French overseas codes RE and NC. Only BE is
  // foreign in this list.
  for (const auto& [pays, etranger] : std::vector<std::pair<std::string, bool>>{{"", false}, {"FR", false}, {"RE", false},
                                                                                {"NC", false}, {"BE", true}})
    EXPECT_EQ(TRegleCabinet::AdresseEtrangere(pays), etranger) << pays;
}

}  // namespace
