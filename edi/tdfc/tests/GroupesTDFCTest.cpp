// The group declarations of a head: copies of a form for the dossiers of its group (a member not fiscally
// integrated left out of the forms that say so) and the members typed by hand, numbered without gaps, the
// head copy, the leaving members of 2058-ES; the transmitted list and the open dossier restored, also when a
// member cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class GroupesTDFC : public TRunTDFCTest {
protected:
  GroupesTDFC() {
    G.ApplicationsDossier = Applis();
    Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = 'M' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
    Membre("D2", false, false);
    Membre("D3", true, true);
    for (const char* code : {"7", "3"})
      Sql(std::string("INSERT INTO LISTE_SOCIETE_MEMBRE (LSM_CODE, DOS_CODE, DOS_RS, LSM_CESSEE_MEMBRE) VALUES (") + code +
          ", '$$$$', 'Saisi " + code + "', " + (code[0] == '7' ? "TRUE" : "FALSE") + ")");
    // Every copy holds the computed 7 of its layout.
    for (const char* etat : {"2058ERF", "2058ERM", "22581", "2258M1", "2058ESF", "2058ESM"}) {
      Layout(etat, {{"TOT", "3+4"}});
      Zones(2025, {{etat, "AA", "", "TOT", ""}});
    }
    for (const char* etat : {"22582", "22583", "22584", "22585"}) Layout(etat, {});
    G.ListeEtatTransmis = {Etat("2065", "2065", "Liasse", "2065-1.VRE", 'N', 0, 0),
                           Etat("2033A", "2033A", "Bilan", "2033A-1.VRE", 'N', 0, 0)};
  }
  static void Membre(const char* Code, bool NonIntegre, bool Sortie) {
    const KELValSQL& sql = KELValSQLJet::Instance();
    Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_GRP_TYPE, DOS_GRP_MERE, DOS_GRP_NON_INTEGRE_FISC, "
               "DOS_GRP_SORTIE, DOS_MON_EX0, DOS_IMP, PR_CODE, DOS_DEB_EX0, DOS_FIN_EX0) VALUES ('1', '%s', 'Membre %s', 'F', 'D1', "
               "%s, %s, "
               "'E', 'S', 'BIC', %s, %s)",
               Code, Code, NonIntegre ? "TRUE" : "FALSE", Sortie ? "TRUE" : "FALSE", sql.LaDate(EncodeDate(2024, 1, 1)),
               sql.LaDate(EncodeDate(2024, 12, 31))),
        "DB_C_COMMUN");
  }
  // The occurrences of the copies, in order.
  static std::vector<std::string> Occurrences(const std::string& Sortie, const std::string& Formulaire) {
    std::vector<std::string> r;
    const std::string ind = "IND++" + Formulaire;
    for (size_t p = Sortie.find(ind); p != std::string::npos; p = Sortie.find(ind, p + 1))
      r.push_back(Sortie.substr(p + 5 + 12, 4));
    return r;
  }
  std::vector<std::string> Transmis() const {
    std::vector<std::string> r;
    for (const auto& [cle, e] : G.ListeEtatTransmis) r.push_back(cle);
    return r;
  }
  int32_t NbZones = 0;
  int32_t NbSegments = 0;
};

TEST_F(GroupesTDFC, CopiesDesMembresEtDeLaTete) {
  EXPECT_EQ(TGenerationTDFC::CodeDossierTeteGroupe(), "D1");
  std::string sortie;
  G.GenererEtatsGroupe(NbZones, NbSegments, sortie, "2058ER", "D1");
  // D1 and D2 from their dossiers (D3 is not integrated), the typed members 3 then 7, then the head.
  EXPECT_EQ(sortie,
            "SEQ++1'IND++2058ER    2500010000AAMOA'MOA+ZZZ:7,00'SEQ++2'IND++2058ER    2500020000AAMOA'MOA+ZZZ:7,00'"
            "SEQ++3'IND++2058ER    2500030000AAMOA'MOA+ZZZ:7,00'SEQ++4'IND++2058ER    2500040000AAMOA'MOA+ZZZ:7,00'"
            "SEQ++5'IND++2058ER    2599990000AAMOA'MOA+ZZZ:7,00'");
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  EXPECT_EQ(Transmis(), (std::vector<std::string>{"2033A", "2065"}));

  // Form 2258 takes the member not integrated too.
  sortie.clear();
  G.GenererEtatsGroupe(NbZones, NbSegments, sortie, "2258", "D1");
  EXPECT_EQ(Occurrences(sortie, "2258"), (std::vector<std::string>{"0001", "0002", "0003", "0004", "0005", "9999"}));

  // 2058-ES: the leaving dossier D3 and the leaving typed member 7, then the head.
  sortie.clear();
  G.GenererEtat2058ES(NbZones, NbSegments, sortie, "2058ES", "D1");
  EXPECT_EQ(Occurrences(sortie, "2058ES"), (std::vector<std::string>{"0001", "0002", "9999"}));
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  EXPECT_EQ(Transmis(), (std::vector<std::string>{"2033A", "2065"}));

  // Nobody leaving: nothing.
  Sql("UPDATE DOSSIER SET DOS_GRP_SORTIE = FALSE", "DB_C_COMMUN");
  Sql("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_CESSEE_MEMBRE = FALSE");
  sortie.clear();
  G.GenererEtat2058ES(NbZones, NbSegments, sortie, "2058ES", "D1");
  EXPECT_EQ(sortie, "");
}

TEST_F(GroupesTDFC, MembreQuiNeSOuvrePas) {
  // The folder of member D4 cannot be made: its opening fails.
  Membre("D4", false, false);
  const std::filesystem::path bloque = std::filesystem::path(RepDossierCompta()).parent_path() / "1D4";
  std::ofstream(bloque) << "pas un dossier";
  std::string sortie;
  try {
    G.GenererEtatsGroupe(NbZones, NbSegments, sortie, "2058ER", "D1");
    FAIL() << "no error";
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Impossible de créer le répertoire \"" + bloque.string() + "\" !");
  }
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  EXPECT_EQ(Transmis(), (std::vector<std::string>{"2033A", "2065"}));
}

}  // namespace
}  // namespace kel
