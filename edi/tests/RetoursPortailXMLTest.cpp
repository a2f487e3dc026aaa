// The portal's XML answers to payroll filings applied to the payroll commons' log (a base made from the program's
// structure file): the level and reason of a DUCS with anomalies, its history copy, a DSN return with its lists
// and its business report, and the files left aside, deleted or refused within one batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/RetoursPortailXML.h"
#include "edi/tests/RapportsEDITest.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using namespace test;

class RetoursPortailPaie : public TDossierOuvertTest {
protected:
  void SetUp() override {
    // The payroll commons are the firm's own: made here from the program's structure file.
    fs::create_directories(Chemin("paie"));
    fs::copy_file(RepertoireStructuresSources() / "DB_C_PAIE.STRUCT", Chemin("paie/DB_C_PAIE.STRUCT"));
    const std::string base = Chemin("paie/C_PAIE.DB");
    CreerBaseDepuisStructure(Chemin("paie/DB_C_PAIE.STRUCT"), base);
    FPaie = KELBdd::CreerConnexion(base, "DB_C_PAIE", true, "", Chemin("paie"), "DB_C_PAIE.STRUCT");
    fs::create_directories(Chemin("recep/Historique"));
  }
  void TearDown() override {
    if (FPaie) FPaie->Close();
  }
  static void Envoi(const std::string& Numero, const std::string& Dest, const std::string& TypeEnvoi = "R",
                    const std::string& NumDecl = "") {
    const KELValSQL& q = KELValSQLJet::Instance();
    Sql("INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_NUM, GET_IDENT_DEST, GET_TYPE_ENVOI, GET_NUM_DECL) VALUES (\"1\", "
        "\"D1\", " + q.Texte(Numero) + ", " + q.Texte(Dest) + ", " + q.Texte(TypeEnvoi) + ", " + q.Texte(NumDecl) + ")",
        "DB_C_PAIE");
  }
  std::string Fichier(const std::string& Nom, const std::string& Texte) {
    std::ofstream(Chemin("recep/" + Nom), std::ios::binary) << Texte;
    return Chemin("recep/" + Nom);
  }
  static std::vector<std::string> Resultats() {
    return LignesRequete("SELECT NOM_FIC, ETAT_FIC, TYPE_FIC, CODE_CAB_CR, CODE_DOSS_CR, LIBELLE, DEST FROM "
                         "TMP_CR_TRAITEMENT ORDER BY CODE",
                         "DB_TEMP");
  }
  std::vector<std::string> Historique(const std::string& Sous) {
    return NomsHistorique(Chemin("recep/Historique/" + Sous));
  }

  std::unique_ptr<TKELDataBase> FPaie;
};

TEST_F(RetoursPortailPaie, DUCSAvecAnomaliesEtFichiersLaissesDeCote) {
  Envoi("REFD1", "URSSAF 75");
  Fichier("ducs.xml",
          "<avisConformiteSigne><referenceClient>REFD1</referenceClient><sujet>DUCS 03/2025</sujet>"
          "<dateAcs>2025-03-06T14:30:05</dateAcs><fluxTest> true </fluxTest><statutAcs>03</statutAcs>"
          "<declarationsAccepteesAno><flux>ducs</flux><statut>03</statut><codeDestinataire>URSSAF_75</codeDestinataire>"
          "<erreurs><label>Ano un</label></erreurs><erreurs><label>Ano deux</label></erreurs>"
          "</declarationsAccepteesAno></avisConformiteSigne>");
  Fichier("ads.xml", "<avisDepotSigne><numeroAds>9</numeroAds><statutAds>OK</statutAds></avisDepotSigne>");
  Fichier("due.xml", "<avisConformiteSigne><statutAcs>00</statutAcs><declarationsAcceptees><flux>due</flux>"
                     "<statut>00</statut></declarationsAcceptees></avisConformiteSigne>");
  Fichier("casse.xml", "<avisConformiteSigne><statutAcs>");
  Fichier("autre.XML", "<pas lu/>");
  std::vector<int32_t> positions;
  EXPECT_EQ(AppliquerAccusesXMLPaie(Chemin("recep"), {"casse.xml", "ads.xml", "due.xml", "autre.XML", "ducs.xml"},
                                    [&](int32_t p) { positions.push_back(p); }, true),
            2);
  EXPECT_EQ(positions, (std::vector<int32_t>{1, 2, 3, 5}));
  const std::string rs = LignesRequete("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN").at(0);
  EXPECT_EQ(Resultats(), (std::vector<std::string>{"casse.xml|E||||Format de fichier invalide|",
                                                   "REFD1|T|ACS|1|D1|Déclaration acceptée avec anomalie|URSSAF 75"}));
  EXPECT_EQ(LignesRequete("SELECT GET_NIVEAU_ACS, GET_MOTIF_CR, GET_TYPE_ENVOI, GET_HEURE_RECEPT_CR FROM GEN_EDI_TDFC",
                          "DB_C_PAIE"),
            (std::vector<std::string>{"P|Référence client : REFD1\r\nSujet : DUCS 03/2025\r\nDate : 6/3/2025\r\n"
                                      "Anomalie(s) : \r\n\r\nAno un\r\nAno deux|T|14:30"}));
  // The recipient of the declaration went with it: the history name holds the reference, kind and flow.
  EXPECT_EQ(Historique("DUCS"), (std::vector<std::string>{"REFD1_ACS_ducs.CLU"}));
  EXPECT_FALSE(fs::exists(Chemin("recep/ducs.xml")));
  // The deposit notice is deleted; the other flow, the refused file and the other extension stay.
  EXPECT_FALSE(fs::exists(Chemin("recep/ads.xml")));
  for (const char* reste : {"due.xml", "casse.xml", "autre.XML"}) EXPECT_TRUE(fs::exists(Chemin("recep/") + reste)) << reste;
  // The tag table lives only while the batch runs.
  EXPECT_FALSE(KELBdd::ExisteTable("DB_TEMP", "TMP_BALISE"));
}

// Two returns of one reference, kind and flow in one batch: the second takes the history name of the first (the
// same minute) in its place, said in the trace; neither stays to be applied again.
TEST_F(RetoursPortailPaie, HistoriqueDeMemeNomRemplace) {
  Envoi("REFD1", "URSSAF 75");
  const std::string acs = "<avisConformiteSigne><referenceClient>REFD1</referenceClient><statutAcs>00</statutAcs>"
                          "<declarationsAcceptees><flux>ducs</flux><statut>00</statut></declarationsAcceptees>"
                          "</avisConformiteSigne>";
  Fichier("un.xml", acs);
  Fichier("deux.xml", acs + " ");
  EXPECT_EQ(AppliquerAccusesXMLPaie(Chemin("recep"), {"un.xml", "deux.xml"}, {}, true), 2);
  for (const char* f : {"un.xml", "deux.xml"}) EXPECT_FALSE(fs::exists(Chemin("recep/") + f)) << f;
  // The last kept is the second (a minute turned between the two keeps both).
  fs::path dernier;
  for (const auto& e : fs::directory_iterator(Chemin("recep/Historique/DUCS")))
    if (dernier.empty() || e.path().filename() > dernier.filename()) dernier = e.path();
  ASSERT_FALSE(dernier.empty());
  EXPECT_EQ(dernier.filename().string().substr(dernier.filename().string().find('-') + 1), "REFD1_ACS_ducs.CLU");
  std::ifstream lu(dernier, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), acs + " ");
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  std::string lignes;
  for (const std::string& l : trace) lignes += l + "\n";
  EXPECT_NE(lignes.find("Suppresion du fichier .CLU : \"" + dernier.string() + "\""), std::string::npos) << lignes;
}

TEST_F(RetoursPortailPaie, RetourDSNListesEtCompteRenduNominatif) {
  Envoi("INT42", "DGFIP", "R");
  Envoi("INT42", "DGFIP", "T");
  Fichier("dsn.xml",
          "<avisReceptionSigne><referenceClient> </referenceClient><sujet>DSN</sujet><datePublicationCr>D</datePublicationCr>"
          "<declarationsRefusees><flux>DSN</flux><statut>01</statut><refInterneClient>5\n</refInterneClient>"
          "<libelle>INT42</libelle>"
          "<dsnRefusees><destinataire>URSSAF</destinataire><codeDestinataire>U75</codeDestinataire><label>Rejet</label>"
          "</dsnRefusees><dsnAcceptees><destinataire>OC</destinataire></dsnAcceptees>"
          "</declarationsRefusees></avisReceptionSigne>");
  const std::string crm = Fichier("dsn.edi", "<crm type=\"CRM nominatif\"/>");
  EXPECT_EQ(AppliquerAccusesXMLPaie(Chemin("recep"), {"dsn.xml"}, {}, true), 1);
  EXPECT_EQ(Resultats(), (std::vector<std::string>{"5|E|ARS|1|D1|Déclaration refusée|DGFIP"}));
  // Only the real sending's row; the list with a label adds its recipient, code and label.
  const std::vector<std::string> lignes =
      LignesRequete("SELECT GET_TYPE_ENVOI, GET_NIVEAU_ACC, GET_CRM_PAS, GET_MOTIF_ARS FROM GEN_EDI_TDFC ORDER BY GET_CODE",
                    "DB_C_PAIE");
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[1], "T|||");
  EXPECT_EQ(lignes[0].substr(0, 25), "R|T|DGFIP;;94;D;D;OK;" + crm.substr(0, 4));
  EXPECT_NE(lignes[0].find(crm + "|"), std::string::npos);
  EXPECT_NE(lignes[0].find("Erreur(s) : \r\n\r\n\r\nURSSAF (U75)\r\nRejet"), std::string::npos) << lignes[0];
  // The accepted recipient is not listed (the file's path, a temporary folder's random name, is left out of the look).
  std::string sansChemin = lignes[0];
  if (const size_t p = sansChemin.find(crm); p != std::string::npos) sansChemin.erase(p, crm.size());
  EXPECT_EQ(sansChemin.find("OC"), std::string::npos) << lignes[0];
  EXPECT_EQ(Historique("DSN"), (std::vector<std::string>{"INT42_ARS_DSN.CLU"}));
  EXPECT_TRUE(fs::exists(crm));
}

TEST_F(RetoursPortailPaie, AccusesDesArchivesDeLaComptabilite) {
  const KELValSQL& q = KELValSQLJet::Instance();
  const TDateTime generation = EncodeDate(2025, 3, 6) + EncodeTime(14, 30, 5, 0);
  for (const char* dos : {"D1", "D2"})
    Sql("INSERT INTO ARCHIVAGE_ADN_COMPTA (CAB_CODE, DOS_CODE, ARCH_DATE_GEN) VALUES (\"1\", " + q.Texte(dos) + ", " +
            q.DateHeure(generation) + ")",
        "DB_C_COMPTA");
  Fichier("arch.xml", "<avisConformiteSigne><numeroAds>ADS7</numeroAds><referenceClient>06-03-2025T14-30-05</referenceClient>"
                      "<sujet>A1 D1 - Archive</sujet><dateAcs>2025-03-07</dateAcs><declarationsAccepteesAno>"
                      "<flux>adn</flux><statut>03</statut><erreurs><label>Pièce manquante</label></erreurs>"
                      "</declarationsAccepteesAno></avisConformiteSigne>");
  TraiterACSArchivage(Chemin("recep"), {"arch.xml"});
  EXPECT_EQ(LignesRequete("SELECT DOS_CODE, ARCH_ACS, ARCH_ADSNUM, ARCH_ACSMEMO, ARCH_ARS, ARCH_ARSMEMO FROM "
                          "ARCHIVAGE_ADN_COMPTA ORDER BY DOS_CODE",
                          "DB_C_COMPTA"),
            (std::vector<std::string>{"D1|P|ADS7|Num ADS : ADS7\r\nRéférence client : 06-03-2025T14-30-05\r\nSujet : A1 D1 "
                                      "- Archive\r\nDate ACS : 2025-03-07\r\nAnomalie(s) : \r\nPièce manquante|A|Accepté !",
                                      "D2|||||"}));
  EXPECT_FALSE(fs::exists(Chemin("recep/arch.xml")));
  // A reference that is no date stops the batch: the file stays.
  Fichier("faux.xml", "<avisConformiteSigne><referenceClient>REF</referenceClient></avisConformiteSigne>");
  EXPECT_ANY_THROW(TraiterACSArchivage(Chemin("recep"), {"faux.xml"}));
  EXPECT_TRUE(fs::exists(Chemin("recep/faux.xml")));
}

}  // namespace
}  // namespace kel
