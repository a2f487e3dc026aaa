// A batch of answers applied to the filing log of an installed firm: the rows each message reaches, the files
// that leave the folder and those that stay, the outcome table, a second batch over the same names, and the
// states sent to a progress table double.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/TraitementCR.h"
#include "edi/tests/RapportsEDITest.h"
#include "foundation/Conversions.h"
#include "foundation/PagesCode.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Receipt of the tax administration: the initial sender named, the filing accepted.
std::string RecepisseDGI(const std::string& Numero) {
  // RFF+ACW carries the number of the filing answered; it must equal the GET_NUM of a log row for
  // the receipt to find it.
  return Enveloppe("DGI_EDI_TVA", "DGI-PED-CR-TV01", "TR01",
                   "UNH+1+CRTVA:D:96A:UN'RFF+ACW:" + Numero +
                       "'NAD+MS+1::107++DGI_EDI_TVA'NAD+FR+1::107++DGI_EDI_TVA'SEQ++1'GIS+1:AFL:2+X+DEC'CCI+++L'CAV+"
                       "A:1:2:X'UNT+6+1'");
}

// Tests write rows and files, run a batch, then look at three places: the temporary outcome table,
// the filing log and the folder on disk.
class TraitementCR : public TDossierOuvertTest {
protected:
  // The conversion error of the month "AB" of the date "2025AB05".
  static std::string ErreurDate() {
    // The message is taken from the conversion itself, so the expected outcome follows its wording
    // instead of copying it.
    try {
      StrToInt("AB");
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // Rows all belong to cabinet 1 and dossier D1. No answer level is given, so whatever a level
  // holds after a batch was put there by the batch.
  int32_t Envoi(const std::string& Numero, const std::string& Dest, const std::string& TypeEdi = "T",
                const std::string& Attestation = "", const std::string& TypeDecl = "N") {
    TLigneJournalEDI l;
    l.CAB_CODE = "1";
    l.DOS_CODE = "D1";
    l.GET_NUM = Numero;
    l.GET_TYPE_EDI = TypeEdi;
    l.GET_TYPE_DECL = TypeDecl;
    l.GET_IDENT_DEST = Dest;
    l.GET_ATTESTATION_OG = Attestation;
    l.GET_DATE = EncodeDate(2025, 3, 5);
    return InsererLigneJournalEDI(l);
  }
  // The folder is made on demand and a file of the same name is overwritten. Bytes are written in
  // the code page, in binary, as a received report would be.
  std::string Fichier(const std::string& Nom, const std::string& Texte) {
    fs::create_directories(Chemin("recep"));
    std::ofstream(Chemin("recep/" + Nom), std::ios::binary) << pagescode::VersANSI(Texte);
    return Chemin("recep/" + Nom);
  }
  // Ordering by CODE gives the outcomes in the order the files were handled. The fields come
  // joined by a bar, in the order of the columns named here.
  static std::vector<std::string> Resultats() {
    return LignesRequete("SELECT NOM_FIC, ETAT_FIC, TYPE_FIC, CODE_CAB_CR, CODE_DOSS_CR, RS_DOSS_CR, LIBELLE FROM "
                         "TMP_CR_TRAITEMENT ORDER BY CODE",
                         "DB_TEMP");
  }
  // Rows come in the order they were inserted, so the expected lists follow the calls to Envoi.
  static std::vector<std::string> Journal() {
    return LignesRequete("SELECT GET_IDENT_DEST, GET_NIVEAU_ACS, GET_NIVEAU_ACC, GET_FIC_MOTIF_ARS, GET_FIC_MOTIF_CR, "
                         "GET_TYPE_DECL, GET_HEURE_RECEPT_CR FROM GEN_EDI_TDFC ORDER BY GET_CODE",
                         "DB_C_COMPTA");
  }
  std::vector<std::string> Historique(const std::string& Sous) {
    return NomsHistorique(Chemin("recep/Historique/" + Sous));
  }

};

TEST_F(TraitementCR, AccusesRecepissesEtFichiersRefuses) {
  Envoi("INFENT0001", "DGI");
  // Same number, another recipient and an empty kind: one acknowledgement may reach both rows, but
  // a receipt must pick one.
  Envoi("INFENT0001", "OGA/12345678200010", "T", "", "");
  // The same message stands twice in the interchange, to show that the filing is applied and
  // reported a single time.
  Fichier("a.edi", Enveloppe("98765432100019", "PED-TDT-CR-TV01", "TR01", MessagePartenaire + MessagePartenaire));
  Fichier("b.edi", RecepisseDGI("INFENT0001"));
  Fichier("c.edi", "pas un compte rendu");
  Fichier("d.edi", Enveloppe("S", "PED-TDT-CR-TV01", "TR01", "UNH+1+X'RFF+ACW:INCONNU'UNT+3+1'"));
  Fichier("e.edi", Enveloppe("S", "PED-TDT-CR-TV01", "TR01", "UNH+1+X'DTM+242:2025AB05:102'UNT+3+1'"));
  std::vector<int32_t> positions;
  bool affiche = false;
  // The unreadable file goes first, so a batch that stopped on an error would leave the four
  // others untouched. The folder is given with a trailing slash here and without one in the second
  // batch; both must work. The result counts the files handled, refused ones included.
  EXPECT_EQ(TraiterFichiersCR(Chemin("recep") + "/", {"e.edi", "a.edi", "b.edi", "c.edi", "d.edi"},
                              [&](int32_t p) { positions.push_back(p); }, false, [&] { return affiche = true; }),
            5);
  EXPECT_TRUE(affiche);
  // Progress is given from 1, one call per file, failures included.
  EXPECT_EQ(positions, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // The company name is read from the base because the acknowledgement's outcome carries it; the
  // receipt's outcome leaves cabinet, dossier and name empty.
  const std::string rs = LignesRequete("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN").at(0);
  EXPECT_EQ(Resultats(),
            (std::vector<std::string>{
                // A file that cannot be read costs that file only.
                "e.edi|E|ACS||||" + ErreurDate(),
                // Two messages of one origin: applied once.
                "a.edi|T|ACS|1|D1|" + rs + "|Traitement de l'envoi \"INFENT0001\" réussi !",
                "b.edi|T|ARS||||Traitement de l'envoi \"INFENT0001\" réussi !",
                "c.edi|E|ACS||||Le fichier n'est pas au format EDI !",
                "d.edi|E|ACS||||Traitement de l'envoi \"INCONNU\" non-effectué (interchange inconnu)!"}));
  // The acknowledgement reaches both rows, the receipt the administration's only; an empty kind takes the
  // report's letter.
  const std::vector<std::string> apres = Journal();
  // The first row has both levels, T from a.edi and A from b.edi, and keeps the N it was inserted
  // with. The second has the T of the acknowledgement and nothing from the receipt.
  EXPECT_EQ(apres, (std::vector<std::string>{"DGI|T|A|b.edi||N|14:30", "OGA/12345678200010|T||||T|14:30"}));
  const std::string motif =
      LignesRequete("SELECT GET_MOTIF_CR FROM GEN_EDI_TDFC ORDER BY GET_CODE", "DB_C_COMPTA").at(0);
  // Only the beginning of the text is compared: the original number, a blank line and the name of
  // the file it came from.
  EXPECT_EQ(motif.rfind("\r\nN° Orig : INFENT0001\r\n\r\nLe fichier \"a.edi\"", 0), 0u);
  // A report is filed away even when it answers no sending of the log.
  EXPECT_EQ(Historique("TVA"), (std::vector<std::string>{"a.CLU", "b.CLU", "d.CLU"}));
  EXPECT_FALSE(fs::exists(Chemin("recep/a.edi")));
  EXPECT_TRUE(fs::exists(Chemin("recep/c.edi")));
  EXPECT_TRUE(fs::exists(Chemin("recep/e.edi")));

  // The same names again: the applied files are gone, nothing is applied twice, the refused one is read again.
  EXPECT_EQ(TraiterFichiersCR(Chemin("recep"), {"a.edi", "b.edi", "c.edi"}, {}, true), 3);
  EXPECT_EQ(Journal(), apres);
  // The first batch had outcomes in state T; finding none now shows that the table is emptied when
  // a batch starts. The three characters from the first bar are the state, which follows the file
  // name.
  for (const std::string& r : Resultats()) EXPECT_EQ(r.substr(r.find('|'), 3), "|E|") << r;
}

TEST_F(TraitementCR, AttestationRequeteEtReponse) {
  // The marker in the attestation field says that the row still waits for one; the attestation
  // received takes its place.
  Envoi("INFENT0003", "OGA/12345678200010", "F", "#ATTENTE_ATTESTATION_OG");
  Envoi("INFENTREQ1", "PED", "R");
  const std::string attestation =
      "UNH+1+ATTOGA:D:96A:UN'RFF+AWR:INFENT0003'NAD+MR+123++CAB'RFF+ACD:1 D1'"
      "SEQ++1'IND+ZZ+ATTESTATAA2500000000DACCI'CCI+++L'CAV+O:1:2'UNT+6+1'";
  Fichier("att.edi", Enveloppe("98765432100019", "PED-CAB-IN-TD001", "FD01", attestation));
  Fichier("req.edi", Enveloppe("98765432100019", "PED-TDT-CR-RQ01", "RQ01",
                               "UNH+1+X'RFF+ACW:INFENTREQ1'NAD+MS+9::107++PORTAIL'UNT+4+1'"));
  Fichier("rep.edi", Enveloppe("DGI_EDI_REQ", "DGI-PED-REP01", "RR01", "UNH+1+X'RFF+ACW:INFENTREQ1'UNT+3+1'"));
  // An older answer already holds the name that rep.edi is about to take.
  Fichier("rep.REPONSE", "ancienne réponse");
  Fichier("deja.REPONSE", Enveloppe("DGI_EDI_REQ", "DGI-PED-REP01", "RR01", "UNH+1+X'UNT+2+1'"));
  // Four files are given and the result is 2: rep.edi and deja.REPONSE are answers, which are not
  // counted as handled reports.
  EXPECT_EQ(TraiterFichiersCR(Chemin("recep"), {"att.edi", "req.edi", "rep.edi", "deja.REPONSE"}, {}, true), 2);

  // The attestation is kept as lines of the form code=value. The level, the text and the reception
  // date stay empty, because an attestation does not acknowledge the filing.
  EXPECT_EQ(LignesRequete("SELECT GET_ATTESTATION_OG, GET_NIVEAU_ACS, GET_MOTIF_CR, GET_DATE_RECEPT_CR FROM GEN_EDI_TDFC "
                          "WHERE GET_NUM = \"INFENT0003\"",
                          "DB_C_COMPTA"),
            (std::vector<std::string>{"\r\n\r\nATTCODEDOS=1 D1\r\nATTVISAOBLIG=O|||"}));
  // The outcome is still of type ACS although the row's level was left alone, and a second line of
  // the message tells the user about the attestation.
  EXPECT_EQ(Resultats().at(0), "att.edi|T|ACS|1|D1|" +
                                   LignesRequete("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN").at(0) +
                                   "|Traitement de l'envoi \"INFENT0003\" réussi !\r\n    Le fichier comporte une "
                                   "attestation d'adhésion en provenance d'un OG.");
  // The sub-folder follows the group code of the report: FD01 goes to TDFC, RQ01 to REQUETE and,
  // in the previous test, TR01 to TVA.
  EXPECT_EQ(Historique("TDFC"), (std::vector<std::string>{"att.CLU"}));
  // A request's acknowledgement keeps the file's name, not its text.
  EXPECT_EQ(LignesRequete("SELECT GET_NIVEAU_ACS, GET_FIC_MOTIF_CR, GET_MOTIF_CR FROM GEN_EDI_TDFC WHERE GET_NUM = "
                          "\"INFENTREQ1\"",
                          "DB_C_COMPTA"),
            (std::vector<std::string>{"A|req.edi|"}));
  EXPECT_EQ(Historique("REQUETE"), (std::vector<std::string>{"req.CLU"}));
  // Answers only change their name: the earlier answer of that name gives way, one already named stays.
  EXPECT_FALSE(fs::exists(Chemin("recep/rep.edi")));
  // Finding the new reference in the file proves that the old text was replaced and not kept
  // beside it.
  EXPECT_NE(Lire(Chemin("recep/rep.REPONSE")).find("DGI-PED-REP01"), std::string::npos);
  EXPECT_TRUE(fs::exists(Chemin("recep/deja.REPONSE")));
}

TEST_F(TraitementCR, ListeVideEtRienAAfficher) {
  // With no file the batch ends at once with a message and the result 0.
  EXPECT_EQ(TraiterFichiersCR(Chemin("recep"), {}, {}, false), 0);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Il n'y a aucun fichier sélectionné !");
  Fichier("c.edi", "rien");
  // The callback's answer tells whether there was something to show. False brings the message, but
  // the file has been handled and is counted.
  EXPECT_EQ(TraiterFichiersCR(Chemin("recep"), {"c.edi"}, {}, false, [] { return false; }), 1);
  EXPECT_EQ(Messages.back(), "Il n'y a aucune donnée à afficher !");
  // Without display, the window is not asked for.
  EXPECT_EQ(TraiterFichiersCR(Chemin("recep"), {"c.edi"}, {}, true, [] {
              // Reached only if the batch calls the window while the flag asks for none. The
              // refused c.edi has stayed in the folder, so it can be handled again.
              ADD_FAILURE();
              return true;
            }),
            1);
}

namespace KQ = KELQuibClientCOM;

// Calls go into one list, so the test checks their order across methods as well as their
// arguments. Deconnect leaves no trace, and nothing here can tell when the connection is closed.
class TAvancementCRTest : public KQ::KELAvancement {
public:
  std::string errmsg() override { return ""; }
  std::string errmsgcomplet() override { return ""; }
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    Appels.push_back("Connect");
    return Accepte;
  }
  void Deconnect() override {}
  // Number, recipient and state are noted; the last argument is ignored, so a change to it would
  // not be noticed.
  int32_t setAcs(const std::string& N, const std::string& D, int32_t E, const std::string&) override {
    Appels.push_back("ACS " + N + " " + D + " " + std::to_string(E));
    return 1;
  }
  int32_t setArs(const std::string& N, const std::string& D, int32_t E, const std::string&) override {
    Appels.push_back("ARS " + N + " " + D + " " + std::to_string(E));
    return 1;
  }
  bool Applique() override {
    Appels.push_back("Applique");
    return true;
  }
  std::vector<std::string> Appels;
  // Setting this to false makes Connect refuse; the call is noted all the same.
  bool Accepte = true;
};

TEST_F(TraitementCR, EtatsEnvoyesAuTableauDAvancement) {
  // The test keeps its own share of the double, so it can read the calls after the batch has used
  // it through the interface.
  auto table = std::make_shared<TAvancementCRTest>();
  TComposantQuibTest quib;
  quib.Servir(&TFabriqueQuibTest::Avancement, std::shared_ptr<KQ::KELAvancement>(table));
  DataModuleBDDCommun().EnregDossier().ADR_CODE = "A1";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  // The existing settings are removed first so that the row inserted next is the only one in the
  // table.
  Sql("DELETE * FROM PARAMETRAGE", "DB_C_COMPTA");
  Sql("INSERT INTO PARAMETRAGE (PAR_CODE, PAR_AVANCEMENT) VALUES (1, \"True\")", "DB_C_COMPTA");
  Envoi("INFENT0001", "DGI");
  Envoi("INFENT0002", "DGI");
  Fichier("a.edi", Enveloppe("98765432100019", "PED-TDT-CR-TV01", "TR01", MessagePartenaire));
  Fichier("b.edi", RecepisseDGI("INFENT0001"));
  Fichier("c.edi", RecepisseDGI("INFENT0002"));
  TraiterFichiersCR(Chemin("recep"), {"a.edi", "b.edi"}, {}, true);
  // One connection serves both files and Applique comes once, after the last state. The
  // acknowledgement that sets level T goes out as 3, the receipt that sets A as 1.
  EXPECT_EQ(table->Appels, (std::vector<std::string>{"Connect", "ACS INFENT0001 DGI 3", "ARS INFENT0001 DGI 1",
                                                     "Applique"}));
  // A refused connection is tried once in the batch and only stops the states.
  table->Appels.clear();
  table->Accepte = false;
  Fichier("d.edi", RecepisseDGI("INFENT0001"));
  TraiterFichiersCR(Chemin("recep"), {"c.edi", "d.edi"}, {}, true);
  // Both files carry a state, yet there is a single attempt, and neither a state nor Applique
  // follows it.
  EXPECT_EQ(table->Appels, (std::vector<std::string>{"Connect"}));
  // The second row is the proof: its A can come only from c.edi, handled while the connection was
  // refused. The first row already had its A from b.edi.
  EXPECT_EQ(LignesRequete("SELECT GET_NIVEAU_ACC FROM GEN_EDI_TDFC ORDER BY GET_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"A", "A"}));
}

}  // namespace
}  // namespace kel
