// The letter texts: the origin of the letter and its layout file, the dossier letter and its fallback on the
// firm's, the tags of both forms, the currency code, the balances of the work table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/reminders/Relances.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"

using namespace kel;

namespace {

class Relances : public TRelanceTest {
protected:
  static void Lettre(const std::string& Table, int Niveau, const std::string& Haut, const std::string& Alias) {
    Sql(Format("DELETE FROM %s WHERE LET_CODE = %d", Table, Niveau), Alias);
    Sql(Format("INSERT INTO %s (LET_CODE, LET_LIB, LET_TXT_HAUT) VALUES (%d, %s, %s)", Table, Niveau, T("Lettre " + Table), T(Haut)),
        Alias);
  }
  TRelances Rel;
};

KEL_INSTANCIER_MAGASINS(Relances);

TEST_P(Relances, OrigineEtTexteDeLaLettre) {
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = ''");
  Sql("UPDATE CABINET_PARAMETRE SET CAB_FIC_REL_VRE = ''", "DB_C_COMPTA");
  EXPECT_EQ(Rel.EditerRelancesVRE(), rvreNon);
  Sql("UPDATE CABINET_PARAMETRE SET CAB_FIC_REL_VRE = 'CABINET.VRE'", "DB_C_COMPTA");
  EXPECT_EQ(Rel.EditerRelancesVRE(), rvreCommuns);
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = '../DOSSIER.VRE'");
  EXPECT_EQ(Rel.EditerRelancesVRE(), rvreDossier);
  // The reports folder when the firm's own statements do not hold it; a path in the setting stays inside.
  EXPECT_EQ(std::filesystem::path(Rel.SelectionnerFicRelancesVRE(rvreDossier)).filename(), "DOSSIER.VRE");
  EXPECT_EQ(std::filesystem::path(Rel.SelectionnerFicRelancesVRE(rvreNon)).filename(), "RELANCE_P1.VRE");

  const std::string vide = "{\\rtf1\\ansi {\\b }\\par }";
  Lettre("LETTRE", 2, vide, "DB_D_COMPTA");
  Lettre("LETTRE", 3, "{\\rtf1\\ansi Relance du dossier\\par }", "DB_D_COMPTA");
  for (int n : {2, 3, 9}) Lettre("LETTRE_COMMUN", n, "Relance du cabinet " + std::to_string(n), "DB_C_COMMUN");
  // An upper text with only formatting is replaced by the firm's under no origin only.
  EXPECT_EQ(Rel.RecupererTexteRelance("LET_TXT_HAUT", 2, rvreNon), "Relance du cabinet 2");
  EXPECT_EQ(Rel.RecupererTexteRelance("LET_TXT_HAUT", 2, rvreDossier), vide);
  EXPECT_EQ(Rel.RecupererTexteRelance("LET_TXT_HAUT", 3, rvreNon), "{\\rtf1\\ansi Relance du dossier\\par }");
  EXPECT_EQ(Rel.RecupererTexteRelance("LET_TXT_HAUT", 3, rvreCommuns), "Relance du cabinet 3");
  EXPECT_EQ(Rel.RecupererTexteRelance("LET_TXT_HAUT", 4, rvreDossier), "");
  // Level 10 has no dossier letter.
  Lettre("LETTRE", 10, "Dix", "DB_D_COMPTA");
  EXPECT_EQ(Rel.RecupererTexteRelance("LET_TXT_HAUT", 10, rvreDossier), "");
  // Only the letter's columns are read.
  EXPECT_EQ(Rel.RecupererTexteRelance("LET_CODE FROM LETTRE --", 3, rvreDossier), "");
}

TEST_P(Relances, BalisesEtDevise) {
  Client("CDUPONT", "Dupont", 1, 0, "-", "", "dupont@exemple.fr");
  Rel.Aujourdhui = [] { return EncodeDate(2025, 1, 20); };
  const std::string t = Rel.FormatageTexteRelance("[DATE] #COMPTE [LIBELLE] #SOLDE/[SOLDE] [CIVILITE] [EMAIL_TIERS] [REGROUPEMENT]",
                                                  "CDUPONT ", rrTiers, Currency::DepuisDouble(1234.5), false, "Dollar - (USD)",
                                                  "R1 ", " Dupont ");
  EXPECT_EQ(t, "20/01/2025 CDUPONT Dupont 1 234,50 €/1 234,50 € Monsieur dupont@exemple.fr R1");
  EXPECT_EQ(Rel.FormatageTexteRelance("[SOLDE]", "CDUPONT", rrTiers, Currency::DepuisEntier(5), true, "Dollar - (USD)", "", ""),
            "5,00 USD");
  EXPECT_EQ(Rel.FormatageTexteRelance("[SOLDE]", "CDUPONT", rrTiers, Currency::DepuisEntier(5), true, "Euros - (E)", "", ""), "5,00 €");
  // Inside a rich text, a value neither breaks the markup nor loses its accents.
  EXPECT_EQ(Rel.FormatageTexteRelance("{\\rtf1 [LIBELLE] [SOLDE]}", "CDUPONT", rrTiers, Currency::DepuisEntier(5), false, "", "",
                                      "Dupont {é}"),
            "{\\rtf1 Dupont \\{\\u233?\\} 5,00 \\u8364?}");
  // An unknown account gives empty details.
  EXPECT_EQ(Rel.FormatageTexteRelance("<[TEL_TIERS][CIVILITE]>", "CINCONNU", rrTiers, Currency(), false, "", "", ""), "<>");
  for (const auto& [item, code] : {std::pair{"Euros - (E)", "E"}, {"Dollar US - (USD)", "USD"}, {"Sans tiret", ""}})
    EXPECT_EQ(TRelances::TrouverCodeDevise(item), code) << item;
}

TEST_P(Relances, SoldesDuTravail) {
  Client("CDUPONT", "Dupont");
  Client("CMARTIN", "Martin");
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0}, {"CDUPONT", 11, 0.1, 0}, {"CMARTIN", 10, 40, 0}});
  Ecriture(2, "BQ", 2024, 4, {{"CDUPONT", 10, 0, 30}});
  TSelectionRelance sel;
  sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
  sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
  sel.VerificationComptes();
  EXPECT_EQ(TRelances::TrouverSoldeReLance("CDUPONT"), Currency::DepuisDouble(70.1));
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET REL_SELECT = FALSE WHERE CPT_CODE = 'CMARTIN'");
  EXPECT_EQ(TRelances::TrouverSoldeReLance("CMARTIN"), Currency());
  Rel.RemplirKbmTxtRelance();
  Rel.RemplirKbmRelanceLigneSelect();
  EXPECT_EQ(Rel.KbmTxtRelance().at("CMARTIN"), Currency::DepuisEntier(40));
  EXPECT_EQ(Rel.KbmRelanceLigneSelect().count("CMARTIN"), 0u);
  EXPECT_EQ(Rel.KbmRelanceLigneSelect().at("CDUPONT"), (std::pair{3, Currency::DepuisDouble(70.1)}));
}

}  // namespace
