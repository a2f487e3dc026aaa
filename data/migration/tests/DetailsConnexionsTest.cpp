// The connected-users window's logic on a commons file made from its structure file, and what the runner
// shows when a firm base it should update is held by another program.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/migration/DetailsConnexions.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"

using namespace kel;

namespace {

// Turns the UTILISATEUR rows of a commons file into the session list, count and application names
// of the connected-users window, and checks that the same facts reach the runner's message when a
// base is held. The fixture opens the data module's own commons database on a file made for the
// test and inserts three sessions. Each TDetailsConnexions object is then steered by its base name
// and mode, which decide the sessions it keeps. The last test goes through MettreAJour instead and
// reads Messages.
class DetailsConnexions : public TEspaceMiseAJour {
protected:
  DetailsConnexions() : Commun(DataModuleBDDCommun().DatabaseC_COMMUN()) {
    EcrireStructure("C_COMMUN");
    const std::string fichier = CreerBase("C_COMMUN", 1);
    InitBDD(&Commun, fichier, false);
    // Carole is inserted last but has the earliest date, so a sort by date cannot be mistaken for
    // insertion order.
    for (const char* ligne : {"\"PC1@alice\", \"C\", DATESERIAL(2024,5,2) + TIMESERIAL(8,30,0)",
                              "\"PC2@bob\", \"P\", DATESERIAL(2024,5,3) + TIMESERIAL(9,0,5)",
                              "\"PC3@carole\", \"C\", DATESERIAL(2024,5,1) + TIMESERIAL(17,45,0)"})
      KELBdd::ExecuterSQL(Commun, std::string("INSERT INTO UTILISATEUR (UTI_CODE, UTI_APPLI, UTI_DATE_HEURE) VALUES (") +
                                      ligne + ")");
  }
  // The data module is shared by the tests of the process, so its database is closed and its
  // load-balancing mode put back before the next fixture opens another file.
  ~DetailsConnexions() override {
    Commun.Close();
    DataModuleBDDCommun().SetGestionLoadBalancing(false);
  }
  // The order of the sessions is kept in the text, so one comparison checks the filter and the
  // sort; an empty list gives "".
  static std::string Liste(const std::vector<TDetailsConnexions::TSession>& Sessions) {
    std::string texte;
    for (const auto& s : Sessions)
      texte += (texte.empty() ? "" : "|") + s.Collaborateur + "," + s.Poste + "," + s.Appli + "," + s.DateHeure;
    return texte;
  }
  TKELDataBase& Commun;
};

TEST_F(DetailsConnexions, SessionsFiltreesSelonLaBase) {
  struct TCas {
    const char* Base;
    bool ModeMaj;
    const char* Sessions;
    int Nombre;
    const char* Applications;
  };
  // In update mode C_PAIE2024 keeps only bob's "P" session. With the mode off the same base lists
  // all three, while the application text still depends on the base name.
  const TCas cas[] = {
      {"C_COMMUN", true,
       "alice,PC1,KEL Compta,02/05/2024 - 08:30:00|bob,PC2,Paylora,03/05/2024 - 09:00:05|"
       "carole,PC3,KEL Compta,01/05/2024 - 17:45:00",
       3, "KEL Compta - Paylora - Liaison Excel"},
      {"C_PAIE2024", true, "bob,PC2,Paylora,03/05/2024 - 09:00:05", 1, "Paylora - Liaison Excel"},
      {"C_COMPTA", true,
       "alice,PC1,KEL Compta,02/05/2024 - 08:30:00|carole,PC3,KEL Compta,01/05/2024 - 17:45:00", 2,
       "KEL Compta - Liaison Excel"},
      {"C_PAIE2024", false,
       "alice,PC1,KEL Compta,02/05/2024 - 08:30:00|bob,PC2,Paylora,03/05/2024 - 09:00:05|"
       "carole,PC3,KEL Compta,01/05/2024 - 17:45:00",
       3, "Paylora - Liaison Excel"},
  };
  for (const TCas& c : cas) {
    TDetailsConnexions details;
    details.ModeMajBase = c.ModeMaj;
    details.NomBase = c.Base;
    EXPECT_EQ(Liste(details.LireSessions(details.OrdreColonne(0))), c.Sessions) << c.Base;
    EXPECT_EQ(details.CompterSessions(), c.Nombre) << c.Base;
    EXPECT_EQ(details.TexteApplications(), c.Applications) << c.Base;
  }
  TDetailsConnexions details;
  details.NomBase = "C_COMPTA";
  EXPECT_EQ(details.TexteImpossible(), "Mise à jour de la base de données (C_COMPTA) impossible !");
  // Column 2 sorts by date: 1 May comes before 2 and 3 May. Six characters are enough to compare
  // "carole".
  EXPECT_EQ(Liste(details.LireSessions(details.OrdreColonne(2))).substr(0, 6), "carole");
  EXPECT_EQ(details.LireSessions(details.OrdreColonne(3)).back().Collaborateur, "bob");  // "C" before "P"

  KELBdd::ExecuterSQL(Commun, "DELETE FROM UTILISATEUR");
  EXPECT_EQ(details.CompterSessions(), 0);
  EXPECT_TRUE(details.LireSessions(details.OrdreColonne(1)).empty());
}

TEST_F(DetailsConnexions, ModeLoadBalancingGardeLArobase) {
  TDetailsConnexions details;
  details.GestionLB = true;
  EXPECT_EQ(details.OrdreColonne(1), "ORDER BY UTI_CODE");
  const auto sessions = details.LireSessions(details.OrdreColonne(1));
  ASSERT_EQ(sessions.size(), 3u);
  // With load balancing the "@" stays in the workstation and the sort uses the whole code.
  // Otherwise, for "PC1@alice", INSTR gives 4 and LEFT keeps 3 characters, "PC1".
  EXPECT_EQ(sessions[0].Poste, "PC1@");
  details.GestionLB = false;
  EXPECT_EQ(details.OrdreColonne(1), "ORDER BY LEFT(UTI_CODE, (INSTR(UTI_CODE, \"@\")-1))");
}

TEST_F(DetailsConnexions, BaseDuCabinetTenueParUnAutreProgramme) {
  EcrireStructure("C_GRPERS");
  const std::string fichier = Chemin("dossiers/1 D1/C_GRPERS.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_GRPERS.STRUCT"), fichier);
  EcrireScript("C_GRPERS", "C_GRPERS=3\n#3\nSQL=DELETE FROM VERSION\n");
  TMoteurDAO moteur("DAO.DBEngine.36");
  // This open base plays the other program; it must stay open until MettreAJour returns.
  std::unique_ptr<TBaseDAO> ouverte = moteur.OpenDataBase(fichier);
  MettreAJour("C_GRPERS", 2);
  ASSERT_EQ(Messages.size(), 1u);
  // A result of 0 from rfind limited to position 0 means "starts with". Two users are counted,
  // alice and carole, because bob's payroll session does not concern this base.
  EXPECT_EQ(Messages[0].rfind("Mise à jour de la base de données (C_GRPERS) impossible !\r\n"
                              "L'actualisation de la base se fera au prochain lancement après avoir fait sortir tous "
                              "les utilisateurs de KEL Compta - Liaison Excel\r\nNombre d'utilisateurs : 2",
                              0),
            0u)
      << Messages[0];
  EXPECT_NE(Messages[0].find("alice - PC1 - 02/05/2024 - 08:30:00 - KEL Compta"), std::string::npos);
  ouverte.reset();
  // The script's section 3 would have emptied VERSION, so reading 2 shows that it did not run.
  EXPECT_EQ(Version(fichier), 2);
}

}  // namespace
