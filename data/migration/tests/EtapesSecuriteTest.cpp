// The steps of the commons' security: the code widening on commons made from the structure file with the
// old four-character layout, through the runner and directly for its failures; the other steps on commons
// of the environment's commons folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include "data/TMoteurDAO.h"
#include "data/migration/EtapesSecurite.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestion.h"
#include "foundation/KELCryptage.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {

// The commons as they were before the codes were widened: codes of four characters, and the indexes the
// widening makes again under other fields.
const std::vector<std::pair<std::string, std::string>> CommunCodesQuatre = {
    {"COLLABORATEUR;COL_CODE;", "COLLABORATEUR;COL_CODE;VARCHAR;4;N;O;"},
    {"DOSSIER_COLLABORATEUR_SECURITE;COL_CODE;", "DOSSIER_COLLABORATEUR_SECURITE;COL_CODE;VARCHAR;4;N;O;"},
    {"DOSSIER_COLLABORATEUR_SECURITE;SECU_CODE;", "DOSSIER_COLLABORATEUR_SECURITE;SECU_CODE;VARCHAR;4;N;O;"},
    {"SECURITE;SECU_CODE;", "SECURITE;SECU_CODE;VARCHAR;4;N;O;"},
    {"SECURITE_FONCTION;SECU_CODE;", "SECURITE_FONCTION;SECU_CODE;VARCHAR;4;N;O;"},
    {"DOSSIER_COLLABORATEUR_SECURITE;COL_CAB_DOS;",
     "DOSSIER_COLLABORATEUR_SECURITE;COL_CAB_DOS;I;COL_CODE;A;CAB_CODE;A;DOS_CODE;A\n"
     "DOSSIER_COLLABORATEUR_SECURITE;SECU_CODE;I;SECU_CODE;A"},
};

// Writes the indexes of a table as one line in the order the base gives them, with ";P" after the
// fields of a primary key: "PrimaryKey(SECU_CODE,FONC_CODE;P) SECU_CODE(SECU_CODE)". Comparing
// this text checks names, fields, their order and the primary mark at once.
std::string DescriptionIndex(TBaseDAO& Base, const std::string& Table) {
  std::string texte;
  for (const TIndexDAO& i : Base.Indexes(Table)) {
    texte += (texte.empty() ? "" : " ") + i.Nom + "(";
    for (size_t c = 0; c < i.Champs.size(); ++c) texte += (c ? "," : "") + i.Champs[c];
    texte += i.Primaire ? ";P)" : ")";
  }
  return texte;
}

// Works on a commons file in the firm's own folder. Fichier is set by the test or by
// CreerCommunAncien and must be set before Lignes is called, since Lignes reads that file.
class ElargissementCodes : public TEspaceMiseAJour {
protected:
  // Makes the commons at version 1 with the given layout, where each pair names the start of a
  // structure line and the text that replaces it. The data prepare what the step must change: a
  // lone "ADMI" with a null password, used in a right too, and an outdated control sum. JEAN has a
  // password, which must survive.
  void CreerCommunAncien(const std::vector<std::pair<std::string, std::string>>& Layout = CommunCodesQuatre) {
    EcrireStructure("C_COMMUN", Layout);
    Fichier = CreerBase("C_COMMUN", 1);
    SQLFichier(Fichier,
               "INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB, CAB_CODE) VALUES ('ADMI', 'Administrateur', '1');"
               "INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB, COL_MDP) VALUES ('JEAN', 'Jean', '#1F');"
               "INSERT INTO SECURITE (SECU_CODE) VALUES ('COMP');"
               "INSERT INTO SECURITE_FONCTION VALUES ('COMP', 'CSAI');"
               "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
               "VALUES ('ADMI', '1', 'D1', 'COMP');"
               "INSERT INTO CONTROLESECU (SOMME) VALUES ('ancienne')");
  }
  std::string Lignes(const std::string& Requete) { return SQLFichier(Fichier, Requete); }
  std::string Fichier;
};

TEST_F(ElargissementCodes, CommunsAnciensElargisPuisSecondPassageSansEffet) {
  CreerCommunAncien();
  EcrireScript("C_COMMUN", "C_COMMUN=2\n#2\nEXE=TMajSecuCol10\n");
  // The second turn puts the version back to 1 so that the step runs again on a file already
  // widened. The checks are the same on both turns: a step that did its work twice would, for
  // example, leave a "_4" field of ten characters.
  for (int passage = 0; passage < 2; ++passage) {
    SQLFichier(Fichier, "UPDATE VERSION SET VER_NUM = 1");
    MettreAJour("C_COMMUN", 1);
    EXPECT_EQ(Version(Fichier), 2);
    // After a success the saved copy must be gone. A failure keeps it, as a later test checks, so
    // one left here would be taken for the state to go back to.
    EXPECT_TRUE(FichiersDeTravail("C_COMMUN").empty());
    EXPECT_EQ(Rapport().find("TMajSecuCol10"), std::string::npos) << Rapport();

    TMoteurDAO moteur("DAO.DBEngine.36");
    std::unique_ptr<TBaseDAO> base = moteur.OpenDataBase(Fichier);
    for (const auto& [table, champ] : std::vector<std::pair<std::string, std::string>>{
             {"COLLABORATEUR", "COL_CODE"}, {"DOSSIER_COLLABORATEUR_SECURITE", "COL_CODE"},
             {"DOSSIER_COLLABORATEUR_SECURITE", "SECU_CODE"}, {"SECURITE", "SECU_CODE"},
             {"SECURITE_FONCTION", "SECU_CODE"}}) {
      // The field of ten characters takes over the old name, and the four-character one stays
      // beside it with "_4" added, still holding the former code.
      EXPECT_EQ(base->TailleChamp(table, champ), 10) << table;
      EXPECT_EQ(base->TailleChamp(table, champ + "_4"), 4) << table;
    }
    EXPECT_EQ(DescriptionIndex(*base, "COLLABORATEUR"), "PrimaryKey(COL_CODE;P) COL_CODE(COL_CODE)");
    // COL_CAB_DOS covers three fields here, and COL_CODE and SECU_CODE each have an index of their
    // own.
    EXPECT_EQ(DescriptionIndex(*base, "DOSSIER_COLLABORATEUR_SECURITE"),
              "PrimaryKey(DCS_AUTO;P) COL_CODE(COL_CODE) COL_CAB_DOS(COL_CODE,CAB_CODE,DOS_CODE) SECU_CODE(SECU_CODE)");
    EXPECT_EQ(DescriptionIndex(*base, "SECURITE"), "PrimaryKey(SECU_CODE;P)");
    EXPECT_EQ(DescriptionIndex(*base, "SECURITE_FONCTION"), "PrimaryKey(SECU_CODE,FONC_CODE;P) SECU_CODE(SECU_CODE)");
    std::string relations;
    // The relations are listed by name in the order of the base. They must be there after the
    // widening, because the code changes further down count on them to reach the dependent tables.
    for (const TRelationDAO& r : base->Relations()) relations += r.Nom + " ";
    EXPECT_EQ(relations, "COLLABORATEURDOSSIER_COLLABORATEUR_SECURITE SECURITEDOSSIER_COLLABORATEUR_SECURITE "
                         "SECURITESECURITE_FONCTION ");
  }
  // The lone "ADMI" became "ADMIN", in the rights too through the relation; its null password is empty.
  EXPECT_EQ(Lignes("SELECT COL_CODE || '/' || COL_CODE_4 || '/' || IFNULL(COL_MDP, 'NULL') FROM COLLABORATEUR "
                   "ORDER BY COL_CODE"),
            "ADMIN/ADMI/|JEAN/JEAN/#1F");
  // COL_CODE_4 still reads "ADMI" in the rights: the rename touches the new field and leaves the
  // record of the old code alone.
  EXPECT_EQ(Lignes("SELECT COL_CODE || '/' || COL_CODE_4 || '/' || SECU_CODE FROM DOSSIER_COLLABORATEUR_SECURITE"),
            "ADMIN/ADMI/COMP");
  // The step ends with a fresh control sum in place of 'ancienne'.
  EXPECT_EQ(Lignes("SELECT SOMME FROM CONTROLESECU"), ValeurControleSecurite());

  // Codes of ten characters now fit, and the relations carry a profile's new code.
  SQLFichier(Fichier, "INSERT INTO COLLABORATEUR (COL_CODE) VALUES ('COLLAB0010')");
  // "COMPTABLES" has ten characters, the full new width. The profile is changed in SECURITE alone,
  // and the two checks that follow find the new code in the tables that refer to it.
  SQLFichier(Fichier, "UPDATE SECURITE SET SECU_CODE = 'COMPTABLES' WHERE SECU_CODE = 'COMP'");
  EXPECT_EQ(Lignes("SELECT SECU_CODE FROM SECURITE_FONCTION"), "COMPTABLES");
  EXPECT_EQ(Lignes("SELECT SECU_CODE FROM DOSSIER_COLLABORATEUR_SECURITE"), "COMPTABLES");
}

// The structure is used here without any replaced line, so these cases are about the
// administrator's code and password and not about the old layout.
TEST_F(ElargissementCodes, AdministrateursDejaRenommeOuEnDouble) {
  struct TCas {
    const char* Collaborateurs;
    const char* Attendu;
  };
  const TCas cas[] = {
      // "ADMI" and "ADMIN" both present: no rename, the password of "ADMIN" only made empty.
      {"('ADMI', NULL), ('ADMIN', NULL)", "ADMI/NULL|ADMIN/"},
      {"('ADMIN', '$4A')", "ADMIN/$4A"},
  };
  // Each turn writes the structure and makes the file again, so no collaborator of one case is
  // left for the next.
  for (const TCas& c : cas) {
    EcrireStructure("C_COMMUN");
    Fichier = CreerBase("C_COMMUN", 1);
    SQLFichier(Fichier, std::string("INSERT INTO COLLABORATEUR (COL_CODE, COL_MDP) VALUES ") + c.Collaborateurs);
    EcrireScript("C_COMMUN", "C_COMMUN=2\n#2\nEXE=TMajSecuCol10\n");
    MettreAJour("C_COMMUN", 1);
    // Null and empty passwords must be told apart, hence the IFNULL: "ADMI/NULL" is untouched,
    // while "ADMIN/" had its null made empty. A password already set, as in the second case, is
    // not changed.
    EXPECT_EQ(Lignes("SELECT COL_CODE || '/' || IFNULL(COL_MDP, 'NULL') FROM COLLABORATEUR ORDER BY COL_CODE"),
              c.Attendu)
        << c.Collaborateurs;
    EXPECT_EQ(Version(Fichier), 2);
  }
}

// A failure puts the file back as it was before the first failed attempt, keeps the copy for the next
// attempt, and the runner stops the update.
TEST_F(ElargissementCodes, EchecRetablitLaBaseEtArreteLaMiseAJour) {
  // Two collaborators of one code: the new primary key cannot be made.
  std::vector<std::pair<std::string, std::string>> layout = CommunCodesQuatre;
  // Replaces the primary key by an ordinary index on COL_CODE. Without this the second JEAN could
  // not be inserted, and the step would have no reason to fail.
  layout.emplace_back("COLLABORATEUR;PrimaryKey;", "COLLABORATEUR;COL_CODE;I;COL_CODE;A");
  CreerCommunAncien(layout);
  SQLFichier(Fichier, "INSERT INTO COLLABORATEUR (COL_CODE) VALUES ('JEAN')");
  // The copy stands beside the base, under the same name with the extension "savscript".
  const std::string copie = Chemin("dossiers/1 D1/C_COMMUN.savscript");

  // The SQL line after the step is a witness: the row of SECURITE_FONCTION must still be there
  // afterwards, which shows that the runner did not go on past the failed step.
  EcrireScript("C_COMMUN", "C_COMMUN=2\n#2\nEXE=TMajSecuCol10\nSQL=DELETE FROM SECURITE_FONCTION\n");
  // The runner shows the error and ends the opening.
  EXPECT_ANY_THROW(MettreAJour("C_COMMUN", 1));
  // The version stays at 1, so the same block is due again at the next opening.
  EXPECT_EQ(Version(Fichier), 1);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM SECURITE_FONCTION"), "1");
  EXPECT_NE(Rapport().find("TMajSecuCol10: Erreur lors de la mise à jour des champs collaborateur et sécurité. "),
            std::string::npos)
      << Rapport();
  // This copy is the state before the first failure, and the two attempts below start with it
  // already in place.
  EXPECT_TRUE(std::filesystem::exists(copie));

  // The step alone, twice: the file changed between the attempts is put back as before the first one.
  TMoteurDAO moteur("DAO.DBEngine.36");
  std::unique_ptr<TBaseDAO> db;
  // Each turn first adds a profile, E0 and then E1, and must find COMP alone afterwards. If an
  // attempt saved the file again instead of using the copy already there, E0 would be part of that
  // copy and would come back with it.
  for (int essai = 0; essai < 2; ++essai) {
    SQLFichier(Fichier, "INSERT INTO SECURITE (SECU_CODE) VALUES ('E" + std::to_string(essai) + "')");
    // Opened again on each turn because the step lets go of the base when it fails.
    db = moteur.OpenDataBase(Fichier);
    TMajSecuCol10 etape;
    etape.Param = Fichier;
    etape.DBEngine = &moteur;
    // The step receives the address of the pointer that owns the base and not just the base, so it
    // can close the file and put it back while the caller's pointer stays in step with it.
    etape.DefinirEmplacementDB(&db);
    try {
      etape.Executer();
      FAIL();
    } catch (const EErreurMajSecuCol10& e) {
      // rfind from position 0 tests that the message begins with this text; whatever follows the
      // line break is left open.
      EXPECT_EQ(e.Message().rfind("TMajSecuCol10: Erreur lors de la mise à jour des champs collaborateur et "
                                  "sécurité. \r\n",
                                  0),
                0u)
          << e.Message();
    }
    // The step leaves no base open after a failure, so the file read just below is the one put
    // back in place.
    EXPECT_EQ(etape.DB(), nullptr);
    EXPECT_EQ(Lignes("SELECT GROUP_CONCAT(SECU_CODE) FROM SECURITE"), "COMP");
    // The structure is back as well as the rows: the field added for the old codes is not in the
    // restored file.
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM pragma_table_info('COLLABORATEUR') WHERE name = 'COL_CODE_4'"), "0");
    EXPECT_TRUE(std::filesystem::exists(copie));
  }
}

// The copy is made before the first change, so when it cannot be made the step must stop with the
// base as it was.
TEST_F(ElargissementCodes, CopieImpossibleRienNeChange) {
  CreerCommunAncien();
  TMoteurDAO moteur("DAO.DBEngine.36");
  std::unique_ptr<TBaseDAO> db = moteur.OpenDataBase(Fichier);
  TMajSecuCol10 etape;
  etape.Param = Fichier;
  etape.DBEngine = &moteur;
  etape.DefinirEmplacementDB(&db);
  // A read-only folder; the superuser writes anywhere, so for it a missing file stands for a copy that
  // cannot be made.
  namespace fs = std::filesystem;
  // Taking the write right from the folder prevents new files in it but not writes to the base
  // already there. The unchanged structure is thus owed to the step stopping, not to the file
  // being locked.
  const fs::path dossier = fs::path(Fichier).parent_path();
  const bool superutilisateur = ::geteuid() == 0;
  if (superutilisateur)
    etape.Param = Chemin("dossiers/1 D1/ABSENT.MDB");
  else
    fs::permissions(dossier, fs::perms::owner_read | fs::perms::owner_exec);
  try {
    etape.Executer();
    // Recorded without leaving the test, so the folder's rights are given back below even when no
    // exception comes.
    ADD_FAILURE() << "exception attendue";
  } catch (const EErreurMajSecuCol10& e) {
    // The message must say that it was the saving that failed, which sets this case apart from a
    // failure during the widening.
    EXPECT_NE(e.Message().find("\r\nSauvegarde non effectuée."), std::string::npos) << e.Message();
  }
  // Comes before the checks and whatever the outcome: files cannot be removed from a folder
  // without the write right.
  fs::permissions(dossier, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1 D1/C_COMMUN.savscript")));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM pragma_table_info('COLLABORATEUR') WHERE name = 'COL_CODE_4'"), "0");
}

// ---- The steps on the commons of the environment ---------------------------------------------------------------

class EtapesCommun : public TEspaceMiseAJour {
protected:
  EtapesCommun() {
    EcrireStructure("C_COMMUN", Layout());
    std::filesystem::create_directories(Chemin("commun"));
    // These steps look for the commons in the environment's commons folder, so the file has to be
    // made at this very place.
    Commun = Chemin("commun/C_COMMUN.MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_COMMUN.STRUCT"), Commun);
  }
  virtual std::vector<std::pair<std::string, std::string>> Layout() { return {}; }
  std::string Lignes(const std::string& Requete) { return SQLFichier(Commun, Requete); }
  // Makes the step from its class name, as a script line gives it, and runs it without the runner.
  // An exception of the step therefore reaches the test directly.
  static void Lancer(const std::string& Classe) {
    std::unique_ptr<TExecuter> etape = TExecuter::Creer(Classe);
    ASSERT_NE(etape, nullptr) << Classe;
    // The path names another base in a folder that is not the test's. A step that worked on Param
    // instead of the environment's commons would not give the expected rows.
    etape->Param = "/ailleurs/D_COMPTA.MDB";
    etape->Executer();
  }
  std::string Commun;
};

class EtapesCommunAnciens : public EtapesCommun {
protected:
  // The rights of older commons had no firm code.
  std::vector<std::pair<std::string, std::string>> Layout() override {
    return {{"DOSSIER_COLLABORATEUR_SECURITE;CAB_CODE;", "DOSSIER_COLLABORATEUR_SECURITE;CAB_CODE;VARCHAR;10;O;N;"}};
  }
};

TEST_F(EtapesCommunAnciens, FirmeDesDroitsSansCabinet) {
  SQLFichier(Commun,
             "INSERT INTO COLLABORATEUR (COL_CODE, CAB_CODE) VALUES ('A', '1'), ('B', '2'), ('C', NULL);"
             "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES "
             "('A', NULL, 'D1', 'P'), ('A', '9', 'D2', 'P'), ('B', NULL, 'D1', 'P'), ('C', NULL, 'D1', 'P')");
  // A right without a firm takes that of its collaborator: A gives 1 and B gives 2. The '9'
  // already set for A on D2 is kept, and C has no firm itself, so its right stays null.
  Lancer("TMajCollaborateur");
  EXPECT_EQ(Lignes("SELECT COL_CODE || '/' || IFNULL(CAB_CODE, 'NULL') || '/' || DOS_CODE FROM "
                   "DOSSIER_COLLABORATEUR_SECURITE ORDER BY COL_CODE, DOS_CODE"),
            "A/1/D1|A/9/D2|B/2/D1|C/NULL/D1");
}

TEST_F(EtapesCommun, MotsDePasseBrouillesUneFoisSansTrace) {
  const uint8_t cle = CleMotDePasseCollaborateur;
  // Covers the four states a password can be in: clear, null, scrambled in the administrator form
  // (last argument true) and scrambled in the ordinary form (false).
  SQLFichier(Commun, "INSERT INTO COLLABORATEUR (COL_CODE, COL_MDP) VALUES ('CLAIR', 'secret'), ('VIDE', NULL), "
                     "('ADM', '" + BrouillerMotDePasse("racine", cle, true) + "'), ('ORD', '" +
                         BrouillerMotDePasse("ordinaire", cle, false) + "')");
  // Listed in the order of the codes, ADM, CLAIR, ORD and VIDE. The four end in the ordinary form,
  // and a null password becomes the scrambled empty text.
  const std::string attendu = BrouillerMotDePasse("racine", cle, false) + "|" + BrouillerMotDePasse("secret", cle, false) +
                              "|" + BrouillerMotDePasse("ordinaire", cle, false) + "|" + BrouillerMotDePasse("", cle, false);
  // The second pass must recognise passwords already scrambled: scrambling them again would change
  // the stored text, and the right password would no longer match it.
  for (int passage = 0; passage < 2; ++passage) {
    Lancer("TMajMDPCrypter");
    EXPECT_EQ(Lignes("SELECT COL_MDP FROM COLLABORATEUR ORDER BY COL_CODE"), attendu);
  }
  KELLog::Activer();
  // A clear password is put back once the log is on. Otherwise the step would find nothing left to
  // scramble, and the log would prove nothing.
  SQLFichier(Commun, "UPDATE COLLABORATEUR SET COL_MDP = 'secret' WHERE COL_CODE = 'CLAIR'");
  Lancer("TMajMDPCrypter");
  KELLog::Desactiver();
  const std::string rapport = Rapport();
  // Trace lines must be present first, since an empty report would satisfy the next check without
  // testing it. Neither the clear nor the scrambled form may then appear.
  EXPECT_NE(rapport.find("TRACE|"), std::string::npos);
  for (const std::string& secret : {std::string("secret"), BrouillerMotDePasse("secret", cle, false)})
    EXPECT_EQ(rapport.find(secret), std::string::npos) << rapport;
}

TEST_F(EtapesCommun, FonctionAssistantRenommee) {
  struct TCas {
    const char* Avant;
    const char* Apres;
  };
  // The old code alone is renamed, and when both are there the old one goes without leaving the
  // new one twice. A list without it, or an empty table, is not changed.
  const TCas cas[] = {{"EASS", "CASS"}, {"CASS,EASS", "CASS"}, {"CSAI", "CSAI"}, {"", ""}};
  for (const TCas& c : cas) {
    {
      // The direct connection lives in its own block, so it is closed before the step opens the
      // same file.
      TFichierBrut commun(Commun);
      commun.SQL("DELETE FROM FONCTION");
      for (const std::string& code : DecouperScript(c.Avant, ','))
        if (!code.empty()) commun.SQL("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + code + "')");
    }
    Lancer("TModifFctRevUX");
    // GROUP_CONCAT over no row gives null, which SQLFichier writes as "NULL"; the empty case is
    // therefore compared with that word.
    EXPECT_EQ(Lignes("SELECT GROUP_CONCAT(FONC_CODE) FROM (SELECT FONC_CODE FROM FONCTION ORDER BY 1)"),
              *c.Apres ? c.Apres : "NULL")
        << c.Avant;
  }
}

TEST_F(EtapesCommun, GestionDocumentaireAChaqueProfilDeDroits) {
  // SANS is a profile with no function, P2 already has TGED, and ADMI and RIEN have functions but
  // must not receive it. That leaves P1 as the one to gain it.
  SQLFichier(Commun, "INSERT INTO SECURITE (SECU_CODE) VALUES ('SANS');"
                     "INSERT INTO SECURITE_FONCTION VALUES ('P1', 'CSAI'), ('P2', 'TGED'), ('P2', 'CSAI'), "
                     "('ADMI', 'CSAI'), ('RIEN', 'CSAI')");
  for (int passage = 0; passage < 2; ++passage) {
    Lancer("TAjouterFonctionTGED");
    // The list has one entry per row, so a TGED added twice to P2, or again to P1 on the second
    // pass, would show.
    EXPECT_EQ(Lignes("SELECT SECU_CODE FROM SECURITE_FONCTION WHERE FONC_CODE = 'TGED' ORDER BY 1"), "P1|P2");
  }
}

TEST_F(EtapesCommun, MasquesDeClassementDesFonctionsConnues) {
  // CEBA has a function and a mask to replace. RCAP, REPD and PFFI have a function but no row yet.
  // ZZZZ has a function with no mask known to the step, and CBGT has a row without its function.
  SQLFichier(Commun, "INSERT INTO FONCTION (FONC_CODE) VALUES ('CEBA'), ('RCAP'), ('REPD'), ('PFFI'), ('ZZZZ');"
                     "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, PC_MASQUE, ARBOGED_CH) VALUES "
                     "('CEBA', 'mon masque', 'arbo'), ('ZZZZ', 'le sien', NULL), ('CBGT', 'sans fonction', NULL)");
  Lancer("TMajCodeMasque");
  // Missing rows are added and the mask of CEBA is replaced, while its ARBOGED_CH stays 'arbo'.
  // ZZZZ and CBGT keep their own text. Masks are compared character by character, so double spaces
  // and the case of the bracketed names count.
  EXPECT_EQ(Lignes("SELECT FONC_CODE || '=' || PC_MASQUE || '=' || IFNULL(ARBOGED_CH, '') FROM PLAN_CLASSEMENT "
                   "ORDER BY FONC_CODE"),
            "CBGT=sans fonction=|"
            "CEBA=Balances âgées du [DATE_DEB] au  [DATE_FIN]=arbo|"
            "PFFI=Fiche Fiscale pour la période du [Date_DEB] au [DATE_FIN])=|"
            "RCAP=Charges à payer  [SITUATION]=|"
            "REPD=Guide de révision  Synthèse dossier  (Base perso)=|"
            "ZZZZ=le sien=");
}

TEST_F(EtapesCommun, CommunsAbsentsLEtapeEchoue) {
  std::filesystem::remove(Commun);
  // The step has to raise an error and not make an empty commons at that place, which later
  // openings would take for the real one.
  EXPECT_ANY_THROW(Lancer("TMajCodeMasque"));
  EXPECT_FALSE(std::filesystem::exists(Commun));
}

}  // namespace
