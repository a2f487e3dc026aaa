// The PDF files of the reminders: their names from the classification mask, the folder check, the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "accounting/ledgers/reminders/EnregRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"

using namespace kel;

namespace {

// Checks how a reminder's PDF gets its name, whether its target folder is usable, and how the run
// is reported. The naming cases run once per store, since the mask is read from a table; the
// folder and report cases need no database and call the static functions directly.
class EnregRelance : public TRelanceTest {};

KEL_INSTANCIER_MAGASINS(EnregRelance);

TEST_P(EnregRelance, NomsDesFichiers) {
  // With no mask row for CERT, the name falls back to "Relance " plus the account code.
  Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'CERT'", "DB_C_COMMUN");
  EXPECT_EQ(TEnregRelance::NomFichierRelance("C0001", "01/01/2024", "31/12/2024"), "Relance C0001.pdf");
  for (const auto& [masque, attendu] : {std::pair{"Relance [CPT_CLIE] [DATE_DEB]", "Relance C0001 01-01-2024.pdf"},
                                        {"[CPT_CLIE] du [DATE_DEB] au [DATE_FIN]", "C0001 du 01-01-2024 au 31-12-2024.pdf"},
                                        {"../../[CPT_CLIE]", "..-..-C0001.pdf"}}) {
    // Clears the previous mask so that each pass leaves a single CERT row to read.
    Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'CERT'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, PC_MASQUE) VALUES ('CERT', ") + T(masque) + ")", "DB_C_COMMUN");
    // Slashes become dashes, whether from a date or from the mask itself, so "../../[CPT_CLIE]"
    // yields one file name, "..-..-C0001.pdf", and no path.
    EXPECT_EQ(TEnregRelance::NomFichierRelance("C0001", "01/01/2024", "31/12/2024"), attendu) << masque;
  }
  EXPECT_EQ(TEnregRelance::VarianteAvecFactures("Relance C0001.pdf"), "Relance C0001 avec factures liées.pdf");
}

TEST(EnregRelanceRepertoire, ControleEtCompteRendu) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("relances_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  EXPECT_EQ(TEnregRelance::ControlerRepertoire(""), "Aucun chemin de répertoire n'est renseigné !");
  EXPECT_EQ(TEnregRelance::ControlerRepertoire((dossier / "absent").string()),
            "Le chemin d'accès au répertoire renseigné ne permet pas d'enregistrer vos fichiers !");
  EXPECT_EQ(TEnregRelance::ControlerRepertoire(dossier.string()), "");
  // The check must leave nothing behind in the folder it accepted.
  EXPECT_TRUE(std::filesystem::is_empty(dossier));
  std::filesystem::remove_all(dossier);

  TCompteRenduEnregRelance c;
  c.Ged = c.Repertoire = true;
  c.Dossier = "/srv/relances";
  // The counts 1 and 2 are swapped between the two sections, so treated and untreated lines are
  // each checked in singular and plural.
  c.Classes = 1, c.NonClasses = 2, c.TexteNonClasses = "C1; C2";
  c.Enregistres = 2, c.NonEnregistres = 1, c.TexteNonEnregistres = "C3";
  EXPECT_EQ(TEnregRelance::CompteRendu(c),
            (std::vector<std::string>{"Compte rendu de génération :", "", "Relances classées dans la GED : Racine", "1 relance traitée.",
                                      "2 relances non traitées, dont :", "C1; C2", "",
                                      "Relances enregistrées au format PDF dans le répertoire : /srv/relances", "2 relances traitées.",
                                      "1 relance non traitée, dont :", "C3"}));
}

}  // namespace
