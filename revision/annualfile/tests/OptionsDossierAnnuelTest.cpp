// The annual file's saved choice on a real dossier: the option grammar as a table of cases (default options, the
// stored forms normalised), the normalisation written back as plain text, the ranks renumbered per section, and the
// synthesis section of a first load and of a second one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "revision/annualfile/OptionsDossierAnnuel.h"

namespace kel {
namespace {

TEST(OptionsDossierAnnuel, Grammaire) {
  EXPECT_EQ(OptionsParDefaut("Contrôle de cohérence"), "CC_DET=1#CC_NORM=0#");
  for (const char* n : {"#FM", "#NC", "#INTERCALAIRE/Titre", "Guide de révision", "EXT;/tmp/a.pdf"}) EXPECT_EQ(OptionsParDefaut(n), "") << n;
  const struct {
    TTypeEditionDossierAnnuel Type;
    const char *Avant, *Apres;
  } cas[] = {
      {tteControleCoherence, "CC_DET=0|CC_NORM=1|", "CC_DET=0#CC_NORM=1#"},
      {tteControleCoherence, "CC_NORM=1#", "CC_DET=1#CC_NORM=1#"},  // the missing pair takes its default
      {tteControleCoherence, "", "CC_DET=1#CC_NORM=0#"},
      {tteControleCoherence, "AUTRE=3#CC_DET=0#", "CC_DET=0#CC_NORM=0#"},
      {tteFeuilleMaitresse, "X=1#", ""},
      {tteNoteComptes, "", ""},
      {tteIntercalaire, "INTERC=Bilan|", "INTERC=Bilan#"},
      {tteInconnu, "A=1|", "A=1#"},
  };
  for (const auto& c : cas) EXPECT_EQ(NormaliserOptions(c.Type, c.Avant), c.Apres) << c.Avant;
  EXPECT_EQ(ValeurOption("CC_DET=0#CC_NORM=1#", "CC_NORM"), "1");
  EXPECT_EQ(ValeurOption("INTERC=Bilan#", "INTERC"), "Bilan");
  EXPECT_EQ(ValeurOption("CC_DET=0#", "CC_NORM"), "");
}

class SelectionDossierAnnuel : public TDossierOuvertTest {
protected:
  SelectionDossierAnnuel() {
    Sql("DELETE FROM PARAM_EDITION_DA");
    Sql("DELETE FROM COMPTE_RECIPROQUE");
    Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
  }
  static std::vector<std::string> Selection() {
    return Lignes("SELECT CYC_CODE, PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS FROM PARAM_EDITION_DA ORDER BY CYC_CODE, PED_ORDRE");
  }
};

TEST_F(SelectionDossierAnnuel, NormalisationEtRangs) {
  Sql("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_INCLUS, PED_ORDRE) VALUES ('#', 'Contrôle de cohérence', 'CC_NORM=1#', FALSE, 4)");
  Sql("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_INCLUS, PED_ORDRE) VALUES ('#', 'Points en suspens', '', FALSE, 2)");
  Sql("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_INCLUS, PED_ORDRE) VALUES ('A', '#FM', 'X=1|', FALSE, 7)");
  Sql("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_INCLUS, PED_ORDRE) VALUES ('A', '#INTERCALAIRE/Achats', "
      "'INTERC=Achats|', FALSE, 3)");
  NormaliserOptionsDA();
  RenumeroterSelectionDA();
  // Stored as plain text: no "[#]" of a LIKE pattern.
  EXPECT_EQ(Selection(), (std::vector<std::string>{"#|Points en suspens||0|False", "#|Contrôle de cohérence|CC_DET=1#CC_NORM=1#|1|False",
                                                   "A|#INTERCALAIRE/Achats|INTERC=Achats#|0|False", "A|#FM||1|False"}));
  // A second run changes nothing.
  NormaliserOptionsDA();
  RenumeroterSelectionDA("A");
  EXPECT_EQ(Selection().size(), 4u);
  EXPECT_EQ(Selection()[1], "#|Contrôle de cohérence|CC_DET=1#CC_NORM=1#|1|False");
  EXPECT_EQ(OrdreMaxSection("A"), 1);
  EXPECT_EQ(OrdreMaxSection("Z"), -1);
}

TEST_F(SelectionDossierAnnuel, SectionSyntheseAuPremierChargement) {
  for (const auto& [code, lib] : std::vector<std::pair<std::string, std::string>>{{"CLI", "Client"}, {"X", "Points en suspens"}, {"BQ", "Banque"}})
    Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('" + code + "', '" + lib + "')", "DB_C_COMPTA");
  ChargerSectionSyntheseDA();
  const std::vector<std::string> attendu{
      "#|Banque||0|True", "#|Client||1|True", "#|Points en suspens (X)||2|True", "#|Synthèse des notes de cycles||3|True",
      "#|Points en suspens||4|True", "#|Contrôle de cohérence|CC_DET=1#CC_NORM=0#|5|True"};
  EXPECT_EQ(Selection(), attendu);
  // A second load adds nothing and changes nothing.
  ChargerSectionSyntheseDA();
  EXPECT_EQ(Selection(), attendu);
  // Reciprocal accounts bring their print at the end of the section.
  Sql("INSERT INTO COMPTE_RECIPROQUE (CR_CODE) VALUES (1)");
  ChargerSectionSyntheseDA();
  EXPECT_EQ(Selection().back(), "#|Edition des comptes réciproques||6|True");

  // A recipient gone, another relabelled, the reciprocal accounts removed, a separator: the next load cleans
  // them and renumbers without gaps.
  Sql("DELETE FROM DESTINATAIRE_NOTE WHERE DN_CODE = 'CLI'", "DB_C_COMPTA");
  Sql("UPDATE DESTINATAIRE_NOTE SET DN_CODE = 'Y' WHERE DN_CODE = 'X'", "DB_C_COMPTA");
  Sql("DELETE FROM COMPTE_RECIPROQUE");
  Sql("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_INCLUS, PED_ORDRE) VALUES ('#', "
      "'#INTERCALAIRE/Synthèse', 'INTERC=Synthèse#', TRUE, 7)");
  ChargerSectionSyntheseDA();
  EXPECT_EQ(Selection(), (std::vector<std::string>{"#|Banque||0|True", "#|Synthèse des notes de cycles||1|True",
                                                   "#|Points en suspens||2|True",
                                                   "#|Contrôle de cohérence|CC_DET=1#CC_NORM=0#|3|True",
                                                   "#|Points en suspens (Y)||4|True"}));
}

}  // namespace
}  // namespace kel
