// The detail statements kept in files: the search of a state's files in their nine places, a detail file's
// lines as zones to the byte (columns, a code list, computed fields in any order, composite zones and their
// completeness), the index of a repeated state's file, a missing file, and the detail files of the zone
// writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "data/KELBdd.h"
#include <algorithm>
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class DetailsTDFC : public TRunTDFCTest {
protected:
  // The firm's personal booklet folder apart from the run's statements folder.
  DetailsTDFC() : FRepertoire(ParametrageCommun().RepEtat) { ParametrageCommun().RepEtat = Chemin("perso"); }
  ~DetailsTDFC() override { ParametrageCommun().RepEtat = FRepertoire; }
  // A file of the bytes given (CP1252 for an accent) with CRLF line ends.
  static void Fichier(const std::string& Chemin, std::initializer_list<const char*> Lignes) {
    std::filesystem::create_directories(std::filesystem::path(Chemin).parent_path());
    std::ofstream f(Chemin, std::ios::binary);
    for (const char* l : Lignes) f << l << "\r\n";
  }
  static TLigneParametreTDFC Ligne(const char* Etat, const char* Zone, const char* Nature, const char* Param,
                                   const char* Controle = "") {
    return {Etat, Zone, "", Nature, Param, Controle};
  }
  std::string Generer(const std::string& Chemin, const std::string& Formulaire, TStringList* Zones = nullptr,
                      int32_t Occurrence = 0) {
    NbZones = NbSegments = 0;
    std::string s = "reste";
    G.GenererEtatDetailModifiable(Chemin, Formulaire, s, Zones, NbSegments, NbZones, Occurrence);
    return s;
  }
  int32_t NbZones = 0;
  int32_t NbSegments = 0;
  std::string FRepertoire;
};

TEST_F(DetailsTDFC, RechercheDesFichiers) {
  const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
  ASSERT_EQ(perso.compare(0, Chemin("perso").size(), Chemin("perso")), 0) << perso;
  const std::string etats = G.RepertoireEtats;
  // Most wanted first; each is created from the last, so that each search finds the newest.
  const std::vector<std::string> places = {
      RepDossierCompta() + "/2033B-1_2025.DET", perso + "/2033B-1_2025.DET", etats + "/2025/2033B-1_2025.DET",
      perso + "/2033B-1.DET",                   etats + "/2025/2033B-1.DET", etats + "/2033B-1.DET",
      perso + "/2033B.DET",                     etats + "/2025/2033B.DET",   etats + "/2033B.DET"};
  EXPECT_EQ(G.ChercherFichierEtat("2033B", "DET"), "Fichier non trouvé !!");
  for (size_t i = places.size(); i-- > 0;) {
    Fichier(places[i], {"x"});
    EXPECT_EQ(std::filesystem::path(G.ChercherFichierEtat("2033B", "DET")), std::filesystem::path(places[i])) << i;
  }

  // The detail files of a state: the dossier's of the forms year, then the booklet folders'.
  EXPECT_EQ(G.RechercherFichierDetail("2033B_DET1-1"), "#VIDE");
  Fichier(etats + "/2033B_DET1-1.DET", {"x"});
  EXPECT_EQ(std::filesystem::path(G.RechercherFichierDetail("2033B_DET1-1")), std::filesystem::path(etats + "/2033B_DET1-1.DET"));
  Fichier(RepDossierCompta() + "/2033B_DET1-1_2025.DET", {"x"});
  EXPECT_EQ(std::filesystem::path(G.RechercherFichierDetail("2033B_DET1-1")),
            std::filesystem::path(RepDossierCompta() + "/2033B_DET1-1_2025.DET"));
}

TEST_F(DetailsTDFC, LignesDuFichier) {
  Sql("INSERT INTO EDI_CNV (EDI_CODE, EDI_LIB) VALUES ('$SA$', 'Societe anonyme')", "DB_C_PLAQVR");
  // C1 uses C2, computed later; C3 is no nature of the state: not sent, and C4 reading it gets 0.
  Layout("ETATD", {{"C1", "[A]+[C2]"}, {"C2", "[A]*2"}, {"C3", "5"}, {"C4", "[C3]+[Z]"}});
  G.ListePARAM = {Ligne("ETATD", "AA", "A", "MOA"),          Ligne("ETATD", "AB", "FORME", "CCI;CJU"),
                  Ligne("ETATD", "AC", "C1", "MOA"),         Ligne("ETATD", "AD", "C2", "MOA"),
                  Ligne("ETATD", "AE", "C4", "MOA"),         Ligne("ETATD", "AF", "Z", "MOA"),
                  Ligne("ETATD", "AG", "NOM", "NAD;3036", "M"), Ligne("ETATD", "AG", "CP", "NAD;3251", "O"),
                  Ligne("ETATD", "AH", "POIDS", "QTY;6060;6411=KGM")};
  const std::string chemin = Chemin("det/ETATD-1.DET");
  Fichier(chemin, {"ETATD#(Montant)-A;(Forme)FORME !@$EDI_CNV$;(Zero)Z;(Nom)NOM;(CP)CP;(Poids)POIDS;|fin",
                   "10;Societe anonyme;0;Dupr\xe9;75001;12",
                   ";;;;;",
                   "-3;;;;69002"});
  const std::string sortie = Generer(chemin, "ETATD");
  EXPECT_EQ(sortie,
            "SEQ++1'IND++ETATD     2500000001AAMOA'MOA+ZZZ:10,00'"
            "SEQ++2'IND++ETATD     2500000001ABCCI'CCI+++CJU:LIS:211'CAV+SA:CJU:211'"
            "SEQ++3'IND++ETATD     2500000001AGNAD'NAD+ZZZ+++Dupré++++75001'"
            "SEQ++4'IND++ETATD     2500000001AHQTY'QTY+ZZZ:12:KGM'"
            "SEQ++5'IND++ETATD     2500000001ACMOA'MOA+ZZZ:30,00'"
            "SEQ++6'IND++ETATD     2500000001ADMOA'MOA+ZZZ:20,00'"
            "SEQ++7'IND++ETATD     2500000003AAMOA'MOA+ZZZ:3,00:::65'"
            "SEQ++8'IND++ETATD     2500000003AGNAD'NAD+ZZZ+++++++69002'"
            "SEQ++9'IND++ETATD     2500000003ACMOA'MOA+ZZZ:9,00:::65'"
            "SEQ++10'IND++ETATD     2500000003ADMOA'MOA+ZZZ:6,00:::65'");
  EXPECT_EQ(NbZones, 10);
  EXPECT_EQ(NbSegments, 31);
  // The postcode without the master name is reported on the third line; the negative amounts warned.
  EXPECT_EQ(MessagesGeneration(), (std::vector<std::string>{"A A|-3,00|Le montant de la zone est négatif !",
                                                 "E CP|69002|La description de l'intervenant est incomplète",
                                                 "A C1|-9,00|Le montant de la zone est négatif !",
                                                 "A C2|-6,00|Le montant de la zone est négatif !"}));
  EXPECT_EQ(G.RegEnCours.IndiceLigne, 3);

  // A second run gives the same body; a state without mapping rows writes nothing, its file not even opened.
  G.ViderErreurs();
  EXPECT_EQ(Generer(chemin, "ETATD"), sortie);
  EXPECT_EQ(Generer(Chemin("det/AUTRE-1.DET"), "AUTRE"), "");
}

TEST_F(DetailsTDFC, IndiceDuFichierEtFichierAbsent) {
  G.ListePARAM = {Ligne("2033B#", "AA", "A", "MOA"), Ligne("2033B#", "AB", "B", "MOA")};
  const std::string chemin = Chemin("det/2033B°002-1_2024.DET");
  Fichier(chemin, {"(A)A;(B)B", "7;0"});
  G.EtatNeant = {{"2033B", TRensEtat{}}};
  G.EtatNeant[0].second.TDFC = "2033B";
  TStringList zones;
  EXPECT_EQ(Generer(chemin, "2033B", &zones, 2), "SEQ++1'IND++2033B     2500020001AAMOA'MOA+ZZZ:7,00'");
  EXPECT_EQ(G.RegEnCours.CodeEtat, "2033B#");
  EXPECT_EQ(zones, (TStringList{"AA;2033B;2", "AB;2033B;2"}));
  EXPECT_TRUE(G.EtatNeant.empty());

  // No file of the form: a French error ends the message.
  G.ListePARAM = {Ligne("2050", "AA", "A", "MOA")};
  try {
    Generer("", "2050");
    FAIL() << "no error";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("Fichier non trouvé !!"), std::string::npos) << e.what();
  }
}

TEST_F(DetailsTDFC, DatesDuFichier) {
  G.ListePARAM = {Ligne("ETATT", "AA", "D", "DTM"), Ligne("ETATT", "AB", "AN", "DTM;602"),
                  Ligne("ETATT", "AC", "DEB", "DTM;718D"), Ligne("ETATT", "AC", "FIN", "DTM;718F")};
  const std::string chemin = Chemin("det/ETATT-1.DET");
  Fichier(chemin, {"(D)D;(A)AN;(Deb)DEB;(Fin)FIN", "31/12/2024;2024;01/01/2024;31/12/2024"});
  // The start and end of a period give one DTM of format 718 built from both.
  EXPECT_EQ(Generer(chemin, "ETATT"), "SEQ++1'IND++ETATT     2500000001AADTM'DTM+ZZZ:20241231:102'"
                                      "SEQ++2'IND++ETATT     2500000001ABDTM'DTM+ZZZ:2024:602'"
                                      "SEQ++3'IND++ETATT     2500000001ACDTM'DTM+ZZZ:2024010120241231:718'");
  EXPECT_TRUE(G.ListeErreursEDI.empty());

  // A value of a date zone that is no date: the message and a French error that ends the message.
  Fichier(chemin, {"(D)D", "pas une date"});
  EXPECT_THROW(Generer(chemin, "ETATT"), EGestion);
  ASSERT_FALSE(G.ListeErreursEDI.empty());
  EXPECT_EQ(G.ListeErreursEDI.back()->LibelleErreur1, "La date n'est pas au bon format !");
}

TEST_F(DetailsTDFC, FichiersDuRedacteurDeZones) {
  Layout("2033A", {});
  Layout("2033A_DET1", {});
  Zones(2025, {{"2033A", "AA", "CA", "N", ""}, {"2033A_DET1", "BA", "", "M", "MOA"}});
  Valeur("CA", "", 100);
  G.ListeEtatTransmis = {Etat("2033A", "2033A", "Bilan", "2033A-1.VRE", 'N', 0, 0)};
  Fichier(Chemin("etats/2025/2033A_DET1-1.DET"), {"(M)M", "4", "5"});
  TStringList listes;
  G.ChargerParametresTDFC(listes, 2025);
  int32_t zones = 0, segments = 0;
  std::string sortie;
  G.EcrireZonesEtats(zones, segments, sortie, true);
  EXPECT_EQ(sortie,
            "SEQ++1'IND++2033A     2500000001BAMOA'MOA+ZZZ:4,00'"
            "SEQ++2'IND++2033A     2500000002BAMOA'MOA+ZZZ:5,00'"
            "SEQ++3'IND++2033A     2500000000AAMOA'MOA+ZZZ:100,00'");
  EXPECT_EQ(zones, 3);
  EXPECT_EQ(segments, 9);

  // Without the detail files only the state's own zone.
  G.ChargerParametresTDFC(listes, 2025);
  zones = segments = 0;
  sortie.clear();
  G.EcrireZonesEtats(zones, segments, sortie, true, "", false);
  EXPECT_EQ(sortie, "SEQ++1'IND++2033A     2500000000AAMOA'MOA+ZZZ:100,00'");
}

// A repeated state's detail files go with each occurrence, but "20362#" has them with its first only.
TEST_F(DetailsTDFC, FichiersDesOccurrences) {
  Layout("20362#", {});
  Layout("20362_DET1", {});
  Zones(2025, {{"20362#", "AA", "R#", "N", ""}, {"20362_DET1", "BA", "", "M", "MOA"}});
  Valeur("R°001", "", 1);
  Valeur("R°002", "", 2);
  Fichier(Chemin("etats/2025/20362_DET1-1.DET"), {"(M)M", "4"});
  G.ListeEtatTransmis = {Etat("20362", "20362#", "Suite", "20362#-1.VRE", 'F', 1, 2)};
  TStringList listes;
  G.ChargerParametresTDFC(listes, 2025);
  int32_t zones = 0, segments = 0;
  std::string sortie;
  G.EcrireZonesEtats(zones, segments, sortie, true);
  EXPECT_EQ(sortie,
            "SEQ++1'IND++20362     2500010001BAMOA'MOA+ZZZ:4,00'"
            "SEQ++2'IND++20362     2500010000AAMOA'MOA+ZZZ:1,00'"
            "SEQ++3'IND++20362     2500020000AAMOA'MOA+ZZZ:2,00'");
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The computed detail statements: the rows of the detail table as zones numbered by line, composite parties once
// per line and their checks by country; the grouping table of the detail engine by chart, and its failure.
class DetailsCalculesTDFC : public DetailsTDFC {
protected:
  static void Table(std::initializer_list<const char*> Lignes) {
    TKELDataBase& t = DataModuleBDDCommun().DatabaseTEMP();
    KELBdd::DetruireTableTemp(t, "TMP_EDITDFC");
    KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_EDITDFC (NUM INTEGER, N DOUBLE, NOM TEXT(50), CP TEXT(10), PAYS TEXT(5), "
                           "SIREN TEXT(20))");
    for (const char* l : Lignes) KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_EDITDFC VALUES (") + l + ")");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
};

TEST_F(DetailsCalculesTDFC, LignesDeLaTable) {
  Zones(2025, {{"DG01", "AA", "", "N", "MOA"},
               {"DG01", "AB", "", "NOM", "NAD;3036"},
               {"DG01", "AB", "", "CP", "NAD;3251"},
               {"DG01", "AB", "", "PAYS", "NAD;3207"},
               {"DG01", "AB", "", "SIREN", "NAD;3039SN"}});
  Sql("UPDATE PARAMETRE_TDFC SET PT_CONTROLE = 'M' WHERE PT_NATURE = 'NOM'", "DB_C_PLAQVR");
  Sql("UPDATE PARAMETRE_TDFC SET PT_CONTROLE = 'O' WHERE PT_NATURE = 'CP'", "DB_C_PLAQVR");
  TStringList listes;
  G.ChargerParametresTDFC(listes, 2025);
  Table({"1, 12.5, 'Dupont', '75001', 'FR', '732829320'", "2, 0, '', '', '', ''", "3, -4, 'Smith', '', 'GB', '12 3'",
         "4, 0, 'Durand', '', 'FR', '123456789'"});
  int32_t zones = 0, segments = 0;
  std::string sortie;
  G.EcrireEtatDetail("DG01", zones, sortie, segments);
  EXPECT_EQ(sortie,
            "SEQ++1'IND++DG01      2500000001ABNAD'NAD+ZZZ+732829320:100:ZZZ++Dupont++++75001+FR'"
            "SEQ++2'IND++DG01      2500000001AAMOA'MOA+ZZZ:12,50'"
            "SEQ++3'IND++DG01      2500000002AAMOA'MOA+ZZZ:4,00:::65'"
            "SEQ++4'IND++DG01      2500000002ABNAD'NAD+ZZZ+12 3:100:ZZZ++Smith+++++GB'"
            "SEQ++5'IND++DG01      2500000003ABNAD'NAD+ZZZ+123456789:100:ZZZ++Durand+++++FR'");
  EXPECT_EQ(zones, 5);
  EXPECT_EQ(segments, 15);
  // The foreign party misses its postcode: a warning, its identifier not checked; the French one an error and its
  // SIREN checked; negative amounts are allowed in the "DG" forms.
  EXPECT_EQ(MessagesGeneration(), (std::vector<std::string>{"A SIREN|12 3|La description de l'intervenant est incomplète",
                                                 "E SIREN|123456789|La description de l'intervenant est incomplète",
                                                 "E SIREN|123456789|Le numéro de SIREN n'est pas valide !"}));
}

// "DG04" shows two years: an account that moved only the year before has its row there, not in another state.
TEST_F(DetailsCalculesTDFC, DeuxAnneesPourDG04) {
  Parametre("PAR_DEB_EX1", Variant(EncodeDate(2023, 1, 1)));
  Parametre("PAR_FIN_EX1", Variant(EncodeDate(2023, 12, 31)));
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('601000', 'Achats', 'N')");
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, '601000', 80, 0)");
  DataModuleBDDCompta().MAJParametres();
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_LIB) VALUES ('ACHATS', 'F[601...]', 'Achats')", "DB_C_PLAQVR");
  for (const char* etat : {"DG04", "DG03"})
    Sql(Format("INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_ORDRE) VALUES ('%s', 'ACHATS', 2, 1)", etat),
        "DB_C_PLAQVR");
  G.CreerGenerationES(false);
  G.GenerationES->FListeRegroup = {"ACHATS"};
  G.GenerationES->Executer();
  ASSERT_TRUE(G.CalculerEtatDetail("DG04"));
  EXPECT_EQ(Lignes("SELECT COMPTE, N, [N-1] FROM TMP_EDITDFC", "DB_TEMP"), (std::vector<std::string>{"601000|0|80"}));
  ASSERT_TRUE(G.CalculerEtatDetail("DG03"));
  EXPECT_EQ(Lignes("SELECT COMPTE FROM TMP_EDITDFC", "DB_TEMP"), (std::vector<std::string>{}));
}

TEST_F(DetailsCalculesTDFC, TableDesRegroupementsEtEchec) {
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_LIB) VALUES ('ACHATS', 'F[601...]', 'Achats')", "DB_C_PLAQVR");
  Sql("INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_ORDRE) VALUES ('DG02', 'ACHATS', 2, 1)",
      "DB_C_PLAQVR");
  Sql("INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_ORDRE) VALUES ('DG02', 'TITRE', 0, 0)",
      "DB_C_PLAQVR");
  Sql("INSERT INTO ETAT_REGROUPEMENT_NPC (ETA_CODE, REG_CODE, ER_NIVEAU, ER_ORDRE) VALUES ('DG02', 'INCONNU', 2, 1)",
      "DB_C_PLAQVR");
  G.CreerGenerationES(false);
  EXPECT_TRUE(G.CalculerEtatDetail("DG02"));
  EXPECT_TRUE(KELBdd::ExisteTable(DataModuleBDDCommun().DatabaseTEMP(), "TMP_EDITDFC"));
  // The wait window tells the form being written, and only once it is computed.
  std::vector<std::string> attente;
  G.SurTexteAttente = [&attente](const std::string& Texte) { attente.push_back(Texte); };
  {
    int32_t z = 0, s = 0;
    std::string sortie;
    EXPECT_TRUE(G.GenererEtatDetail("DG02", "DG02", sortie, s, z));
  }
  EXPECT_EQ(attente, std::vector<std::string>{"Patientez génération de l'état DG02..."});

  // Under the 2025 chart the statement's own rows of that chart are used: their unknown grouping stops it.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Parametre("PAR_UTIL_NPC", Variant(true));
  ASSERT_TRUE(DossierSousNPC());
  EXPECT_FALSE(G.CalculerEtatDetail("DG02"));
  // A state the 2025 chart's table does not hold keeps its own rows (an unknown grouping there stops it).
  Sql("INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_ORDRE) VALUES ('DG05', 'INCONNU', 2, 1)",
      "DB_C_PLAQVR");
  EXPECT_FALSE(G.CalculerEtatDetail("DG05"));
  int32_t zones = 0, segments = 0;
  std::string sortie = "reste";
  EXPECT_FALSE(G.GenererEtatDetail("DG02", "DG02", sortie, segments, zones));
  EXPECT_EQ(sortie, "");
  EXPECT_EQ(attente.size(), 1u);
  EXPECT_NE(std::find(TRunTDFCTest::Messages.begin(), TRunTDFCTest::Messages.end(),
                      "Arrêt de la génération des états EDI-TDFC !"),
            TRunTDFCTest::Messages.end());
}

}  // namespace
}  // namespace kel
