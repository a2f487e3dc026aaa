// The zone writer on a small zone mapping: a message body to the byte, the value segments and their checks
// as a table of cases, the IND form codes and a forced occurrence, the numbering of a repeated form, the
// composite parties and their identifier checks, the zones sent when nil, the empty states' declarations,
// a missing value that ends the run, and the checks of the international annex of form 2065.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class ZonesTDFC : public TRunTDFCTest {
protected:
  // Loads the mapping of the transmitted entries and writes the zones; the body.
  std::string Ecrire(bool Identite = true, const std::string& Occurrence = "") {
    TStringList listes;
    G.ChargerParametresTDFC(listes, 2025);
    NbZones = 0;
    NbSegments = 0;
    std::string sortie;
    G.EcrireZonesEtats(NbZones, NbSegments, sortie, Identite, Occurrence);
    return sortie;
  }
  int32_t NbZones = 0;
  int32_t NbSegments = 0;
};

TEST_F(ZonesTDFC, CorpsDuMessage) {
  Layout("2033A", {});
  Zones(2025, {{"2033A", "AA", "CA", "N", ""},
               {"2033A", "AB", "NEG", "N", ""},
               {"2033A", "AC", "ZERO", "N", ""},
               {"2033A", "FJ", "NOM", "TEXTE", "FTX;4440"},
               {"2033A", "LA1", "L1", "N", ""},
               {"2033A", "LB1", "L1B", "N", ""},
               {"2033A", "LA2", "L2", "N-1", "PCD;ZZZ"}});
  Valeur("CA", "", 1500.5);
  Valeur("NEG", "", -12.5);
  Valeur("ZERO", "", 0);
  Valeur("NOM", "", 0, 0, "A;B");
  Valeur("L1", "", 3);
  Valeur("L1B", "", 4);
  Valeur("L2", "", 0, 12.5);
  G.ListeEtatTransmis = {Etat("2033A", "2033A", "Bilan simplifié", "2033A-1.VRE", 'N', 0, 0)};
  const std::string corps = Ecrire();
  EXPECT_EQ(corps,
            "SEQ++1'IND++2033A     2500000000AAMOA'MOA+ZZZ:1500,50'"
            "SEQ++2'IND++2033A     2500000000ABMOA'MOA+ZZZ:12,50:::65'"
            "SEQ++3'IND++2033A     2500000000FJFTX'FTX+ZZZ+++A,B'"
            "SEQ++4'IND++2033A     2500000001LAMOA'MOA+ZZZ:3,00'"
            "SEQ++5'IND++2033A     2500000001LBMOA'MOA+ZZZ:4,00'"
            "SEQ++6'IND++2033A     2500000002LAPCD'PCD+ZZZ:12,5000'");
  EXPECT_EQ(NbZones, 6);
  EXPECT_EQ(NbSegments, 18);
  EXPECT_EQ(MessagesGeneration(), (std::vector<std::string>{"A NEG|-12,50|Le montant de la zone est négatif !"}));
  EXPECT_TRUE(G.EtatNeant.empty());

  // The same zones allowed negative by the zone table: no warning; a second run gives the same body.
  Sql("INSERT INTO ZONE_TDFC_NEGATIF (PT_ETAT_TDFC, PT_CODE_TDFC) VALUES ('2033A', 'AB')", "DB_C_PLAQVR");
  G.ViderErreurs();
  TGenerationTDFC autre;
  autre.Millesime = 2025;
  autre.RepertoireEtats = G.RepertoireEtats;
  autre.ListeEtatTransmis = G.ListeEtatTransmis;
  TStringList listes;
  autre.ChargerParametresTDFC(listes, 2025);
  int32_t z = 0, s = 0;
  std::string deuxieme;
  autre.EcrireZonesEtats(z, s, deuxieme, true);
  EXPECT_EQ(deuxieme, corps);
  EXPECT_TRUE(autre.ListeErreursEDI.empty());
}

TEST_F(ZonesTDFC, SegmentsDeValeur) {
  struct Cas {
    const char* Balise;
    const char* Qualifiant;
    const char* Valeur;
    const char* Segment;
    const char* Message;  // "" none
  };
  const Cas cas[] = {
      {"MOA", "", "-12,5", "MOA+ZZZ:12,50:::65'", "A |-12,50|Le montant de la zone est négatif !"},
      {"MOA", "", "", "MOA+ZZZ:0:::62'", ""},  // a forced zone without value counts zero
      {"MOA", "", "0", "MOA+ZZZ:0:::62'", ""},
      {"RFF", "", "REF1", "RFF+ZZZ:REF1'", ""},
      {"COM", "", "0102030405", "COM+0102030405:TE'", ""},
      {"PCD", "", "99999,99", "PCD+ZZZ:99999,9900'", ""},
      {"PCD", "", "99999,995", "PCD+ZZZ:99999,9950'",
       "E |99999,995|Le pourcentage renseignée ne peut pas être supérieur à 99999,99 !"},
      {"PCD", "", "-5", "PCD+ZZZ:5,0000+65'", ""},
      {"PCD", "", "", "PCD+ZZZ:0,0000'", ""},
      {"QTY", "", "-3", "QTY+ZZZ:-3'", "E |-3|La quantité renseignée ne peut pas être négative !"},
      {"QTY", "6060=12;6411=KGM;", "12", "QTY+ZZZ:12:KGM'", ""},
      {"QTY", "JR=4;", "4", "QTY+ZZZ:4:JRP'", ""},
      {"QTY", "", "", "QTY+ZZZ:0'", ""},
      {"CCI", "TCO", "001", "CCI+++TCO:LIS:211'CAV+001:TCO:211'", ""},
      {"CCI", "TCO", "000", "CCI+++TCO:LIS:211'CAV+000:TCO:211'",
       "E |000|Le code INSEE de la commune n'est pas conforme (3 caractères numériques de \"001\" à \"999\") ! "},
      {"CCI", "TCO", "0A1", "CCI+++TCO:LIS:211'CAV+0A1:TCO:211'",
       "E |0A1|Le code INSEE de la commune n'est pas conforme (3 caractères numériques de \"001\" à \"999\") ! "},
      {"CCI", "CAT", "bic", "CCI+++CAT:LIS:211'CAV+BIC:CAT:211'", ""},
      {"DTM", "", "45657", "DTM+ZZZ:20241231:102'", ""},
      {"DTM", "", "pas une date", "DTM+ZZZ:pas une date:102'", "E |pas une date|La date n'est pas au bon format !"},
      {"DTM", "602", "2024", "DTM+ZZZ:2024:602'", ""},
      {"DTM", "801", "123", "DTM+ZZZ:123:801'", "E |123|Le nombre d'année doit être comprise entre 00 et 99 !"},
      {"CUX", "", "EUR", "CUX+3:EUR'", ""},
      {"CPT", "1147=12A4;", "", "CPT+4+12A4:PC:211'",
       "E ||Le numéro de compte \"12A4\" comporte des caractères autres que numériques ! "},
      {"CPT", "1146=X;", "", "CPT+4+:PC:211::X'", "E ||Le numéro de compte n'est pas renseigné !"},
  };
  for (const Cas& c : cas) {
    G.ViderErreurs();
    G.RegEnCours = {};
    std::string sortie;
    int32_t segments = 0;
    G.GenererSegmentValeur("AB", sortie, segments, c.Valeur, c.Balise, c.Qualifiant, "2033A");
    EXPECT_EQ(sortie, c.Segment) << c.Balise << " " << c.Valeur;
    EXPECT_EQ(segments, std::string(c.Balise) == "CCI" ? 1 : 0);
    EXPECT_EQ(MessagesGeneration(), *c.Message ? std::vector<std::string>{c.Message} : std::vector<std::string>{})
        << c.Balise << " " << c.Valeur;
  }
  // A form whose code starts with "DG" may always be negative; a text in an amount zone ends the run.
  G.ViderErreurs();
  std::string sortie;
  int32_t segments = 0;
  G.GenererSegmentValeur("AB", sortie, segments, "-1", "MOA", "", "DG01");
  EXPECT_TRUE(G.ListeErreursEDI.empty());
  EXPECT_THROW(G.GenererSegmentValeur("AB", sortie, segments, "ABC", "MOA", "", "2033A"), EGestion);
}

TEST_F(ZonesTDFC, FormulairesEtOccurrenceForcee) {
  Layout("2066M", {});
  Layout("2069A1P", {});
  Zones(2025, {{"2066M", "AA", "V1", "N", ""}, {"2069A1P", "AB", "V2", "N", ""}});
  Valeur("V1", "", 1);
  Valeur("V2", "", 2);
  G.ListeEtatTransmis = {Etat("2066M", "2066M", "Bilan", "2066M-1.VRE", 'N', 0, 0),
                         Etat("2069A1P", "2069A1P", "Crédit", "2069A1P-1.VRE", 'N', 0, 0)};
  EXPECT_EQ(Ecrire(), "SEQ++1'IND++2066      2500000000AAMOA'MOA+ZZZ:1,00'"
                      "SEQ++2'IND++2069A12   2500000000ABMOA'MOA+ZZZ:2,00'");
  EXPECT_EQ(Ecrire(true, "3"), "SEQ++1'IND++2066      2500030000AAMOA'MOA+ZZZ:1,00'"
                               "SEQ++2'IND++2069A12   2500030000ABMOA'MOA+ZZZ:2,00'");
}

TEST_F(ZonesTDFC, NumerotationFormulaireRepete) {
  // A repeated form: each filled occurrence opens the next one; inside an occurrence a new line part moves
  // to the next line, and an empty occurrence takes no number.
  Layout("2033C#", {});
  Zones(2025, {{"2033C#", "AA", "RA#", "N", ""}, {"2033C#", "LA1", "RL#", "N", ""}, {"2033C#", "LA2", "RM#", "N", ""}});
  for (const char* r : {"RA°001", "RL°001", "RM°001", "RA°003", "RL°003", "RM°003"}) Valeur(r, "", 5);
  for (const char* r : {"RA°002", "RL°002", "RM°002"}) Valeur(r, "", 0);
  G.ListeEtatTransmis = {Etat("2033C", "2033C", "Annexe", "2033C#-1.VRE", 'F', 1, 3)};
  const std::string corps = Ecrire();
  EXPECT_EQ(corps, "SEQ++1'IND++2033C     2500010000AAMOA'MOA+ZZZ:5,00'"
                   "SEQ++2'IND++2033C     2500010001LAMOA'MOA+ZZZ:5,00'"
                   "SEQ++3'IND++2033C     2500010002LAMOA'MOA+ZZZ:5,00'"
                   "SEQ++4'IND++2033C     2500020000AAMOA'MOA+ZZZ:5,00'"
                   "SEQ++5'IND++2033C     2500020001LAMOA'MOA+ZZZ:5,00'"
                   "SEQ++6'IND++2033C     2500020002LAMOA'MOA+ZZZ:5,00'");
}

TEST_F(ZonesTDFC, IntervenantsEtIdentifiants) {
  Layout("2065", {});
  Zones(2025, {{"2065", "AK", "NOM", "TEXTE", "NAD;3036"},
               {"2065", "AK", "SIRET", "TEXTE", "NAD;3039S"},
               {"2065", "AK", "PAYS", "TEXTE", "NAD;3207"},
               {"2065", "AL", "NOM2", "TEXTE", "NAD;3036"},
               {"2065", "AL", "CP2", "TEXTE", "NAD;3251"},
               {"2065", "AL", "SIRET2", "TEXTE", "NAD;3039S"}});
  Sql("UPDATE PARAMETRE_TDFC SET PT_CONTROLE = 'M' WHERE REG_CODE IN ('NOM', 'NOM2')", "DB_C_PLAQVR");
  Sql("UPDATE PARAMETRE_TDFC SET PT_CONTROLE = 'O' WHERE REG_CODE = 'CP2'", "DB_C_PLAQVR");
  Valeur("NOM", "", 0, 0, "SOCIETE BELGE");
  Valeur("SIRET", "", 0, 0, "12345678901234");
  Valeur("PAYS", "", 0, 0, "BE");
  Valeur("NOM2", "", 0, 0, "SOCIETE FRANCAISE");
  Valeur("CP2", "", 0, 0, "");
  Valeur("SIRET2", "", 0, 0, "1234 678901234");
  G.ListeEtatTransmis = {Etat("2065", "2065", "IS", "2065-1.VRE", 'N', 0, 0)};
  const std::string corps = Ecrire();
  EXPECT_EQ(corps, "SEQ++1'IND++2065      2500000000AKNAD'NAD+ZZZ+12345678901234:100:ZZZ++SOCIETE BELGE+++++BE'"
                   "SEQ++2'IND++2065      2500000000ALNAD'NAD+ZZZ+1234 678901234:100:ZZZ++SOCIETE FRANCAISE'");
  // The foreign party's SIRET is not checked; the party without country is, and its missing postcode is
  // reported once for the zone, not once per element row.
  EXPECT_EQ(MessagesGeneration(),
            (std::vector<std::string>{
                "E SIRET2|La description de l'intervenant est incomplète|Code postal  = \"!!! ZONE DETAIL OBLIGATOIRE NON "
                "RENSEIGNEE !!!\"\nRaison sociale  = \"SOCIETE FRANCAISE\"\nNuméro de SIRET  = \"1234 678901234\"",
                "E SIRET2|1234 678901234|Le numéro de SIRET comporte des espaces !"}));
}

TEST_F(ZonesTDFC, ZonesTransmisesSiNulles) {
  Layout("2036", {});
  Layout("2036BIS", {});
  Layout("2258", {});
  Zones(2025, {{"2036", "CU", "Z1", "N", ""},
               {"2036BIS", "CU", "Z2", "N", ""},
               {"2258", "AB", "A2258", "TEXTE", "RFF"},
               {"2258", "AJ", "J2258", "N", ""}});
  Valeur("Z1", "", 0);
  Valeur("Z2", "", 0);
  Valeur("A2258", "", 0, 0, "");
  Valeur("J2258", "", 0);
  G.ListeEtatTransmis = {Etat("2036", "2036", "A", "2036-1.VRE", 'N', 0, 0),
                         Etat("2036BIS", "2036BIS", "B", "2036BIS-1.VRE", 'N', 0, 0),
                         Etat("2258", "2258", "C", "2258-1.VRE", 'N', 0, 0)};
  // "AJ" of a 2258 form is sent at zero only once its "AB" had a value.
  std::string corps = Ecrire();
  EXPECT_EQ(corps, "SEQ++1'IND++2036      2500000000CUMOA'MOA+ZZZ:0:::62'");
  EXPECT_EQ(G.FaireTest2258ChampOblig, 2);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_EDI_TDFC SET TEXTE = 'X' WHERE REG_CODE = 'A2258'");
  corps = Ecrire();
  EXPECT_EQ(corps, "SEQ++1'IND++2036      2500000000CUMOA'MOA+ZZZ:0:::62'"
                   "SEQ++2'IND++2258      2500000000ABRFF'RFF+ZZZ:X'"
                   "SEQ++3'IND++2258      2500000000AJMOA'MOA+ZZZ:0:::62'");
  EXPECT_EQ(G.FaireTest2258ChampOblig, 1);
  EXPECT_TRUE(G.ZoneTransmiseSiNulle("CU", "2036A"));
  EXPECT_FALSE(G.ZoneTransmiseSiNulle("CU", "2031"));
}

TEST_F(ZonesTDFC, EtatsVides) {
  for (const char* n : {"2050", "2051", "OGB", "2033F", "22581", "ANNEXLIB01"}) Layout(n, {});
  Zones(2025, {{"2050", "AA", "V", "N", ""},
               {"2050", "ZZ", "", "NEANT", "CCI"},
               {"2051", "AA", "V", "N", ""},
               {"OGB", "AA", "V", "N", ""},
               {"2033F", "AA", "V", "N", ""},
               {"22581", "AA", "V", "N", ""},
               {"ANNEXLIB01", "AA", "V", "N", ""}});
  Valeur("V", "", 0);
  G.ListeEtatTransmis = {Etat("2050", "2050", "Bilan", "2050-1.VRE", 'F', 0, 0),
                         Etat("2051", "2051", "Bilan suite", "2051-1.VRE", 'N', 0, 0),
                         Etat("OGB", "OGBIC01", "OGA", "OGB-1.VRE", 'N', 0, 0),
                         Etat("2033F", "2033F", "Composition", "2033F-1.VRE", 'N', 0, 0),
                         Etat("2258", "2258", "Pays par pays", "22581-1.VRE", 'N', 0, 0),
                         Etat("ANNEXLIB", "ANNEXLIB01", "Annexe libre", "ANNEXLIB01-1.VRE", 'N', 0, 0)};
  // The nil state reads its nature as a dossier item: "NEANT" is none, so the zone is no zone of its own.
  const std::string corps = Ecrire(false);
  EXPECT_EQ(corps, "SEQ++1'IND++2050      2500010000ZZCCI'CCI+++TBX:LIS:211'CAV+X:TBX:211'");
  EXPECT_EQ(NbSegments, 4);
  std::vector<std::string> etats;
  for (const auto& m : G.ListeErreursEDI) etats.push_back(m->Etat + "|" + m->LibelleErreur1);
  EXPECT_EQ(etats, (std::vector<std::string>{
                       "2051|L’état n’ a pas été généré, car il ne comporte aucune valeur à transmettre.",
                       "2258|Au moins un état 2258 d'un des dossiers n'a pas été généré, car il ne comporte aucune "
                       "valeur à transmettre.",
                       "OGBIC01|L’état est obligatoire, et ne comporte aucune valeur à transmettre."}));
  EXPECT_TRUE(G.ErreurFichier);
  EXPECT_TRUE(G.EtatNeant.empty());
  // With the identity flag the free annex is reported too.
  G.ViderErreurs();
  Ecrire(true);
  EXPECT_EQ(G.ListeErreursEDI.size(), 4u);
}

// Two empty states of one form: the one a nil row names is declared nil, the other is then no message; a state
// of another form met before its own nil row's state is reported.
TEST_F(ZonesTDFC, EtatsVidesDUnMemeFormulaire) {
  for (const char* n : {"2050", "2050B", "2051", "2051B"}) Layout(n, {});
  Zones(2025, {{"2050", "AA", "V", "N", ""},
               {"2050", "ZZ", "", "NEANT", "CCI"},
               {"2050B", "AB", "V", "N", ""},
               {"2051", "AA", "V", "N", ""},
               {"2051B", "AB", "V", "N", ""},
               {"2051B", "ZY", "", "NEANT", "CCI"}});
  Valeur("V", "", 0);
  G.ListeEtatTransmis = {Etat("2050", "2050", "Bilan", "2050-1.VRE", 'N', 0, 0),
                         Etat("2050", "2050B", "Bilan bis", "2050B-1.VRE", 'N', 0, 0),
                         Etat("2051", "2051", "Bilan suite", "2051-1.VRE", 'N', 0, 0),
                         Etat("2051", "2051B", "Bilan suite bis", "2051B-1.VRE", 'N', 0, 0)};
  EXPECT_EQ(Ecrire(), "SEQ++1'IND++2050      2500000000ZZCCI'CCI+++TBX:LIS:211'CAV+X:TBX:211'"
                      "SEQ++2'IND++2051      2500000000ZYCCI'CCI+++TBX:LIS:211'CAV+X:TBX:211'");
  std::vector<std::string> etats;
  for (const auto& m : G.ListeErreursEDI) etats.push_back(m->Etat + "|" + m->LibelleErreur1);
  EXPECT_EQ(etats, (std::vector<std::string>{"2051|L’état n’ a pas été généré, car il ne comporte aucune valeur à transmettre."}));
  EXPECT_TRUE(G.EtatNeant.empty());
}

TEST_F(ZonesTDFC, ValeurAbsenteArreteLaGeneration) {
  Layout("2050", {});
  Zones(2025, {{"2050", "AA", "ABSENT", "N", ""}});
  G.ListeEtatTransmis = {Etat("2050", "2050", "Bilan", "2050-1.VRE", 'N', 0, 0)};
  try {
    Ecrire();
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Erreur lors de la génération EDI-TDFC: \"ABSENT\" non trouvé !");
  }
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The international annex checks, called in the zones' order as the writer calls them: zone, grouping,
// element (or qualifier), tag, element value, zone value.
class AnnexeInternationale : public ZonesTDFC {
protected:
  void Zone(const char* Zone_, const char* RegCode, const char* Element, const char* Balise, const char* Valeur,
            const char* ValeurZone = nullptr) {
    G.RegEnCours.CodeReg = RegCode;
    G.ControlerAnnexeInternationale("2065INT", Zone_, RegCode, Element, Balise, Valeur,
                                    ValeurZone != nullptr ? ValeurZone : Valeur);
  }
  std::vector<std::string> Libelles() const {
    std::vector<std::string> r;
    for (const auto& m : G.ListeErreursEDI) r.push_back(m->CodeZone + "|" + m->Valeur + "|" + m->LibelleErreur1);
    return r;
  }
};

TEST_F(AnnexeInternationale, HorsDuChampEtEntiteConstitutive) {
  Zone("AH", "65IMM01", "IMM", "CCI", "OUT");
  Zone("AK", "65IMM02_NOM", "3036", "NAD", "MERE SA", "");
  Zone("AK", "65IMM02_VIDE", "3042", "NAD", "", "");
  EXPECT_EQ(Libelles(), (std::vector<std::string>{"65IMM02_NOM|MERE SA|IMMG - Vous êtes hors du champ de l’article 223 VL du CGI (cadre II-1), veuillez ne pas "
                                            "compléter les informations du cadre II-2 à II.5"}));
  // Another state is not checked.
  G.ControlerAnnexeInternationale("2065", "AK", "X", "3036", "NAD", "NOM", "");
  EXPECT_EQ(G.ListeErreursEDI.size(), 1u);

  // The answers live for one message: a new run starts without them.
  G.ViderErreurs();
  G.ReinitialiserAnnexe();
  Zone("AH", "65IMM01", "IMM", "CCI", "IN");
  Zone("AJ", "65IMM02C", "CHX", "CCI", "AUT");
  Zone("AK", "65IMM02_SN", "3039SN", "NAD", "552100554", "");
  Zone("AK", "65IMM02_NIF", "3039", "NAD", "", "");
  EXPECT_TRUE(G.ListeErreursEDI.empty()) << Libelles().front();
  Zone("AK", "65IMM02_PAYS", "3207", "NAD", "", "");
  EXPECT_EQ(Libelles(), (std::vector<std::string>{"65IMM02_PAYS||IMMG - Vous êtes une Entité constitutive autre que l’entité mère ultime (cadre II-2), "
                                            "veuillez compléter à minima les informations forme juridique, nom, pays, ainsi que siren ou "
                                            "nif, et les dates de l’exercice du cadre II-2."}));
}

TEST_F(AnnexeInternationale, EntiteDesigneeEtChoixUniques) {
  Zone("AD", "65DPP2", "DES", "CCI", "X");
  Zone("AE", "65PP_SN", "3039SN", "NAD", "", "");
  ASSERT_EQ(Libelles(), (std::vector<std::string>{"65PP_SN||CBCR - Vous êtes l’entreprise désignée au dépôt de la déclaration n° 2258 (cadre I-3), "
                                            "veuillez compléter à minima les informations de la société tête de groupe : forme juridique, "
                                            "nom, pays, ainsi que siren ou nif, du cadre I-3."}));
  Zone("AF", "65PP_NIF", "3039", "RFF", "NIF123");
  EXPECT_TRUE(G.ListeErreursEDI.empty());
  // A second box ticked: one error when the fourth box's zone is written.
  Zone("AA", "65DPP1", "D1", "CCI", "X");
  EXPECT_TRUE(G.ListeErreursEDI.empty());
  Zone("BA", "65DPP4", "D4", "CCI", "");
  EXPECT_EQ(Libelles(), (std::vector<std::string>{"65DPP4||CBCR - Vous ne pouvez sélectionner qu’un seul choix, pour informer de l’entreprise qui dépose "
                                            "la déclaration pays par pays n°2258. Veuillez décocher les choix non adéquats."}));
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The writer runs the annex checks on its zones and on each element of a party: out of scope, every filled
// element of the frame II-2 party is reported.
TEST_F(ZonesTDFC, AnnexeInternationaleDansLeMessage) {
  Layout("2065INT", {});
  Zones(2025, {{"2065INT", "AH", "I1", "TEXTE", "CCI;IMM"},
               {"2065INT", "AK", "I2NOM", "TEXTE", "NAD;3036"},
               {"2065INT", "AK", "I2VILLE", "TEXTE", "NAD;3164"}});
  Valeur("I1", "", 0, 0, "OUT");
  Valeur("I2NOM", "", 0, 0, "MERE SA");
  Valeur("I2VILLE", "", 0, 0, "LYON");
  G.ListeEtatTransmis = {Etat("2065INT", "2065INT", "Annexe internationale", "2065INT-1.VRE", 'N', 0, 0)};
  const std::string corps = Ecrire();
  EXPECT_EQ(corps, "SEQ++1'IND++2065INT   2500000000AHCCI'CCI+++IMM:LIS:211'CAV+OUT:IMM:211'"
                   "SEQ++2'IND++2065INT   2500000000AKNAD'NAD+ZZZ+++MERE SA++LYON'");
  std::vector<std::string> m;
  for (const auto& e : G.ListeErreursEDI) m.push_back(e->CodeZone + "|" + e->Valeur);
  EXPECT_EQ(m, (std::vector<std::string>{"I2NOM|MERE SA", "I2VILLE|LYON"}));
}

}  // namespace
}  // namespace kel
