// The interchange of a tax-package file on the test dossier with a fixed clock and control reference: the
// message codes from the states and recipient kinds as a table of cases, the states of each message, the
// message headers to the byte with their log rows and checks, the AUTACK group and its securing program, and
// whole files of the partner and direct routes read back from disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "edi/tests/OutilsEDITest.h"
#include "foundation/Conversions.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

// 15/05/2026 at noon: day serial 46157, half a day.
const TDateTime Moment = 46157.5;
// Fixed so that files can be compared to the byte: it is the control reference in UNB and UNZ, and
// it also ends the reference of each message.
const char* const Reference = "12345670001234";

// Prepares what the interchange is built from: D1, its EDI partner and its parameters in the
// tables, the accounting firm in the shared record in memory, and the clock, releases, approvals
// and paths on G. A test then sets the recipients and the transmitted states and calls one step,
// such as the message list or a header, or the generation of a whole file. Results are read from
// the returned text or the file, from the error list of G and from the log table.
class InterchangeTDFC : public TRunTDFCTest {
protected:
  InterchangeTDFC() {
    Sql("UPDATE DOSSIER SET DOS_RS = 'Martin SA', DOS_MORALE = TRUE, DOS_SIREN = '552100554', DOS_NIC = '00013', "
        "DOS_NUM_VOIE = '12', DOS_NAT_VOIE = 'RUE DES LILAS', DOS_CPLT = '', DOS_HAMEAU = '', DOS_BUREAU = 'LYON', "
        "DOS_POSTAL = '69001', DOS_PAYS = 'FR', DOS_NAF = '6920Z' WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    test::RenseignerCabinetDurand();
    DataModuleBDDCommun().EnregCabinet().CAB_PAYS = "FR";
    // The dossier's EDI partner and its membership number at the centre, in its parameters row.
    if (Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_INFO_TRANS) VALUES ('3')");
    // The 3 points to the partner row inserted below through TEDI_CODE. A123 comes out in the
    // RFF+ACD behind the management centre's NAD+HP.
    Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '3', PAR_NUMADH = 'A123'");
    Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS, TEDI_NUM_VOIE, TEDI_NAT_VOIE, TEDI_CPLT, "
        "TEDI_POSTAL, TEDI_BUREAU, TEDI_COMMUNE, TEDI_NUM_RELAIS) VALUES (3, 'SAS', 'Relais EDI', '5', 'RUE NEUVE', '', "
        "'69002', 'LYON', '', '1234567')",
        "DB_C_COMPTA");
    // The log must start empty, because the tests compare all of its rows and not just the new
    // ones.
    Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
    // The clock and the exchange date get the same moment, so the 260515:1200 of the envelope, the
    // dates of the headers and the number inside the references are all known in advance.
    G.Horloge = [] { return Moment; };
    G.DateEchange = Moment;
    G.ReferenceEmetteur = Reference;
    G.NomEditeur = "EDITEUR";
    G.NomLogiciel = "LOGICIEL";
    G.TDTPED = {"V1", "AGR-TDT"};
    G.PEDDGI = {"V2", "AGR-DGI"};
    G.PEDOGA = {"V3", "AGR-OGA"};
    // The releases differ on purpose, so the text shows which route was taken: FD25 and TD25 for
    // the partner, FD26 and TD26 for the direct sending to the administration.
    G.NumRelease = "25";
    G.NumReleaseEnvoiDirect = "26";
    G.NumReleaseEnvoiDirectOGA = "27";
    G.NumeroAgrementDGIDuCabinet = "7654321";
    G.RefFiscale = "IS1";
    G.EditCheminCreation = Chemin("envois") + "/";
    G.CheminFichier = Chemin("envois/D1.TDF");
    std::filesystem::create_directories(Chemin("envois"));
  }
  // LancerProgramme is static and outlives the test. One test replaces it with a lambda that holds
  // a reference to a local vector; left in place, it would refer to a destroyed object in the
  // tests that follow.
  ~InterchangeTDFC() override { TGenerationTDFC::LancerProgramme = FLancement; }

  // Every field is filled in, so that a header made with these recipients raises no error; tests
  // that want an error blank the field concerned. The label takes the kind, as in "Dest OGA",
  // which shows in the NAD+HP segments whose recipient was used.
  static TDestinataireTDFC Destinataire(const char* Type, const char* Code) {
    TDestinataireTDFC d;
    d.DEST_CODE = Code;
    d.DEST_TYPE = Type;
    d.DEST_LIB = std::string("Dest ") + Type;
    d.DEST_NUM_VOIE = "1";
    d.DEST_NOM_VOIE = "RUE A";
    d.DEST_VILLE = "NANTES";
    d.DEST_CP = "44000";
    d.DEST_SIREN = "552100554";
    d.DEST_NIC = "00013";
    d.DEST_CODE_BANQUE = "30001";
    return d;
  }
  // A state as the lists build it: key, label, form code, group kind, recipient kinds.
  static std::pair<std::string, TRensEtat> E(const char* Cle, const char* Libelle, const char* TDFC,
                                             const char* TypeInt = "*", const char* Dest = "DOCMEB") {
    TRensEtat e;
    e.CodeEtat = Cle;
    e.LibelleEtat = Libelle;
    e.TDFC = TDFC;
    e.TypeInt = TypeInt;
    e.Dest = Dest;
    // The layout name follows the pattern that Layout uses to write its files, so E("2033A", ...)
    // finds 2033A-1.VRE once the test has made that layout.
    e.Vre = std::string(TDFC) + "-1.VRE";
    return {Cle, e};
  }
  // The second label is added only when there is one, so a line has four fields or five.
  std::vector<std::string> Controles() const {
    std::vector<std::string> r;
    for (const auto& m : G.ListeErreursEDI)
      r.push_back(m->Etat + "|" + m->CodeZone + "|" + m->Valeur + "|" + m->LibelleErreur1 +
                  (m->LibelleErreur2.empty() ? "" : "|" + m->LibelleErreur2));
    return r;
  }
  // Binary mode keeps the bytes as written, which matters for the Latin-1 signs in the direct
  // file. A path that cannot be opened also gives an empty string.
  static std::string LireFichier(const std::string& Chemin_) {
    std::ifstream f(Chemin_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // The order by GET_CODE is part of the expected results, which are compared as whole lists.
  static std::vector<std::string> Journal() {
    return Lignes("SELECT GET_NUM, GET_IDENT_DEST, GET_TYPE_DECL, GET_TYPE_ENVOI, GET_TYPE_EDI, GET_ROF, GET_MILLESIME "
                  "FROM GEN_EDI_TDFC ORDER BY GET_CODE",
                  "DB_C_COMPTA");
  }
  // The expected directory is computed with the application's own function, so the tests do not
  // depend on how that name is formed.
  std::string Repertoire() const { return NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()); }

  // Initialised before the constructor body and before any test code, so it holds the launcher as
  // it was; the destructor puts it back.
  std::function<void(const std::vector<std::string>&)> FLancement = TGenerationTDFC::LancerProgramme;
};

// ---- Message list ---------------------------------------------------------------------------------------------------

struct TCasMessages {
  const char* Nom;
  const char* Types;
  const char* Plan;
  std::vector<std::pair<std::string, TRensEtat>> Etats;
  // Makes the dossier a group head in the table. The "Société tête" choice of the user is a
  // separate flag on G, and the two can disagree.
  bool Tete;
  // Each entry has three parts separated by semicolons: message code, kind of declaration and
  // recipient letters. The middle letter is the one found again in GET_TYPE_DECL of the log.
  std::vector<std::string> Attendus;
};

TEST_F(InterchangeTDFC, ListeDesMessages) {
  const auto ordinaire = E("2050", "Bilan actif", "2050");
  // Some results are not obvious. The letters come out in their own order, so DMO gives DOM. Two
  // report states make two CRM messages, each with DCM although D alone was chosen. A 2257 makes a
  // message for the administration, but none for the management centre alone.
  const std::vector<TCasMessages> cas = {
      {"DGI et OGA", "DO", "BIC", {ordinaire}, false, {"IDF;N;DO"}},
      {"avec un CAC", "DMO", "BIC", {ordinaire}, false, {"IDF;N;DOM"}},
      {"banque seule", "B", "BIC", {ordinaire}, false, {"ILF;Q;B"}},
      {"tableaux OGA BNC", "O", "BNC", {E("OGBNC01", "Tableau OGA", "OGBNC01")}, false, {"IAA;G;O"}},
      {"tableaux OGA AGR", "O", "AGR", {E("OGAGR01", "Tableau OGA", "OGAGR01")}, false, {"ICA;G;O"}},
      {"tableaux OGA BIC", "O", "BIC", {E("OGBIC01", "Tableau OGA", "OGBIC01")}, false, {"ICG;G;O"}},
      {"compte rendu et ECF", "D", "BIC", {E("CRMOGA", "CR", "CRMOGA"), E("3030", "ECF", "3030")}, false,
       {"CRM;R;DCM", "CRM;R;DCM"}},
      {"OGA et 2257 seuls", "O", "BIC", {E("2257", "Prix de transfert", "2257")}, false, {}},
      {"2257 et CVAE", "D", "BIC", {E("2257", "Prix", "2257"), E("1330CVAE", "CVAE", "1330CVAE")}, false,
       {"IPT;L;D", "CVA;V;D"}},
      {"2258 d'une tête cochée normale", "D", "BIC", {E("2258", "Pays par pays", "2258")}, true, {}},
      {"membre et tête", "D", "BIC",
       {E("M2058ER", "Décl. membre 2058ER", "2058ER", "N"), E("T2058ER", "Décl. tête 2058ER", "2058ER", "O")}, false,
       {"IDF;M;D", "IDF;T;D"}},
  };
  for (const TCasMessages& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql(std::string("UPDATE DOSSIER SET DOS_GRP_TYPE = '") + (c.Tete ? "M" : "") +
            "', DOS_GRP_NON_INTEGRE_FISC = FALSE WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().PR_CODE = c.Plan;
    G.ListeTypeDest = c.Types;
    G.ListeEtatTransmis = c.Etats;
    // The flags are switched on by the name of the case, so renaming "membre et tête" in the table
    // would silently turn them off.
    G.SocieteMembre = G.SocieteTete = std::string(c.Nom) == "membre et tête";
    // The leftover entry must be gone afterwards: the list is replaced, not extended.
    TStringList messages = {"reste"};
    G.ConstruireListeMessages(messages);
    EXPECT_EQ(messages, c.Attendus);
  }
  // The same 2258 state with "Société tête" ticked is the head's form.
  Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = 'M' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  G.ListeTypeDest = "D";
  G.ListeEtatTransmis = {E("2258", "Pays par pays", "2258")};
  G.SocieteTete = true;
  TStringList messages;
  G.ConstruireListeMessages(messages);
  EXPECT_EQ(messages, TStringList{"IPP;T;D"});
}

// Each message takes its own states out of the source; a state taken is not offered to the next message.
TEST_F(InterchangeTDFC, EtatsDUnMessage) {
  // The source is passed by reference and shrinks with each call, so the order of the calls below
  // matters. It mixes states for different recipients, a CVAE state, a member's form and the
  // balance.
  TListeEtats source = {E("2050", "Bilan", "2050", "*", "DO"), E("2051", "Bilan passif", "2051", "*", "B"),
                        E("1330CVAE", "CVAE", "1330CVAE", "V", "D"), E("BALANC", "Balance", "BALANC", "*", "O"),
                        E("M2058ER", "Décl. membre 2058ER", "2058ER", "N", "D")};
  // A state from an earlier message has to disappear; the size of 1 checked after the next call
  // proves that it does.
  G.ListeEtatTransmis = {E("RESTE", "reste", "RESTE")};
  // Only 2050 fits: 2051 is for the bank, 1330CVAE belongs to the CVA message and M2058ER is a
  // member's form, which goes with kind M.
  G.SelectionnerEtatsMessage("IDF;N;D", source);
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(G.ListeEtatTransmis[0].first, "2050");
  G.SelectionnerEtatsMessage("CVA;V;D", source);
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(G.ListeEtatTransmis[0].first, "1330CVAE");
  G.SelectionnerEtatsMessage("IDF;M;D", source);
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(G.ListeEtatTransmis[0].first, "M2058ER");
  // Now the bank is among the recipients. 2050 would fit too but was taken by the first call, so
  // 2051 comes alone.
  G.SelectionnerEtatsMessage("IDF;N;DB", source);
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(G.ListeEtatTransmis[0].first, "2051");
  // The balance state is never a message's; an unknown code takes nothing.
  G.SelectionnerEtatsMessage("XYZ;N;DOB", source);
  EXPECT_TRUE(G.ListeEtatTransmis.empty());
  ASSERT_EQ(source.size(), 1u);
  EXPECT_EQ(source[0].first, "BALANC");
}

TEST_F(InterchangeTDFC, AjustementsDesEtats) {
  // The detail version of CA18CHAPAY replaces the plain state.
  G.ListeEtatTransmis = {E("CA18CHAPAY", "Charges", "CA18CHAPAY"), E("CA18DET", "Charges détail", "CA18CHAPAY_DET1"),
                         E("2050", "Bilan", "2050")};
  // The match is on the form code and not on the key: CA18CHAPAY_DET1 removes CA18CHAPAY. The
  // remaining states keep their order.
  G.RetirerEtatsRemplacesParDetail();
  ASSERT_EQ(G.ListeEtatTransmis.size(), 2u);
  EXPECT_EQ(G.ListeEtatTransmis[0].first, "CA18DET");
  EXPECT_EQ(G.ListeEtatTransmis[1].first, "2050");

  // The 2072 forms of an SCI: 20 pages without a page count, the count cut to an integer otherwise.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  // The key contains CA8, so the count applies to 2072CA8: 3.7 is cut to 3. 2072CA1 has no such
  // row and gets 20.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('72CA8NBPAGE', 0, 3.7)");
  TListeEtats etats = {E("2072CA1", "2072", "2072CA1"), E("2072CA8", "2072", "2072CA8")};
  TGenerationTDFC::AjusterPages2072(etats);
  EXPECT_EQ(etats[0].second.IndiceMax, 20);
  EXPECT_EQ(etats[1].second.IndiceMax, 3);

  // The free states leave the transmitted list.
  auto detail = E("DET", "Détail", "2033D");
  // Its form code 2033D is an ordinary one; it is this flag that moves the state to the free ones.
  detail.second.EtatDetailNonModif = true;
  G.ListeEtatTransmis = {E("2050", "Bilan", "2050"), E("ANNEX", "Annexe", "ANNEXLIB01"), detail,
                         E("*TIQ", "Etiquette", "*TIQREDITIONBAL")};
  TListeEtats libres;
  G.SeparerEtatsLibres(libres);
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(libres.size(), 3u);
}

// ---- Message header ------------------------------------------------------------------------------------------------------

TEST_F(InterchangeTDFC, EnTeteParLePartenaire) {
  G.Destinataires = {Destinataire("DGI", "D01"), Destinataire("OGA", "O01"), Destinataire("BQE", "B01"),
                     Destinataire("CAC", "M01")};
  // A recipient that is not chosen leaves no trace: there is no NAD+HP for it in the header and no
  // row in the log.
  G.Destinataires[3].Choisi = false;
  G.ListeTypeDest = "BDO";
  // Starts at a wrong value on purpose: the header sets the counter and does not add to it.
  int32_t segments = 99;
  std::string s;
  G.GenererEnteteMessage(1, segments, s, "INFENT", "IDF;N;DO");
  // How a reference is made up: INFENT, then 50 for the half day, 46157 for the day, D1 for the
  // dossier and the control reference. For a first sending the same text stands in BGM and in
  // RFF+AWR.
  const std::string ref = "INFENT5046157D1" + std::string(Reference);
  EXPECT_EQ(s, "UNH+00001+INFENT:D:00B:UN:FD25'BGM+IDF:71:211+" + ref + "'DTM+242:20260515:102'RFF+AUM:EDITEUR'"
               "RFF+AUN:LOGICIEL::V1:V1'RFF+AUO:AGR-TDT'"
               "NAD+DT+552100554:100:107++Martin SA+0012  RUE DES LILAS+LYON++69001'RFF+ACD:IS1'RFF+AWR:" + ref + "'"
               "NAD+FR+73282932000009:100:107++CEC_EDI_TDFC:Cabinet Durand::::3+0003  AVENUE FOCH+PARIS++75016'"
               "RFF+ACD:" + Repertoire() + "'"
               "NAD+MS+73282932000009:100:107++Cabinet Durand+0003  AVENUE FOCH+PARIS++75016'"
               "NAD+MR+1234567:100:268++SAS Relais EDI+0005  RUE NEUVE+LYON++69002'"
               "NAD+HP+++DGI_EDI_TDFC:::::3'"
               "NAD+HP+55210055400013:100:107++OGA_EDI_TDFC:Dest OGA::::3+0001 RUE A+NANTES++44000'RFF+ACD:A123'"
               "NAD+HP+30001:25:211++BQE_EDI_TDFC:Dest BQE::::3'");
  // Counted from UNH on: 6 segments up to RFF+AUO, 3 for the declarant, 2 for the firm as NAD+FR,
  // 1 for the sender, 1 for the partner, then 1 for the administration, 2 for the centre and 1 for
  // the bank.
  EXPECT_EQ(segments, 17);
  // The streamed part is evaluated only when the check fails, that is when the list has at least
  // one entry, so front() is not called on an empty list.
  EXPECT_TRUE(G.ListeErreursEDI.empty()) << Controles().front();
  EXPECT_EQ(G.ListeNumOrig, std::vector<std::string>{ref});
  // One row for each chosen recipient, all with the same reference. The centre is identified by
  // its SIRET and the bank by its bank code.
  EXPECT_EQ(Journal(), (std::vector<std::string>{ref + "|DGI|N|R|F|IS1|2025", ref + "|OGA/55210055400013|N|R|F|IS1|2025",
                                                  ref + "|BQE/30001|N|R|F|IS1|2025"}));

  // A second sending refers to the last first sending of that kind; the first-sending box makes it the
  // message's own reference again. In control mode nothing is logged.
  TLigneJournalEDI ancien;
  ancien.CAB_CODE = "1";
  ancien.DOS_CODE = "D1";
  ancien.GET_TYPE_ENVOI = "R";
  ancien.GET_TYPE_DECL = "N";
  ancien.GET_TYPE_EDI = "F";
  ancien.GET_PREM_ENVOI = true;
  // The older sending is inserted last and has the later time of day (0.9 against 0.4). Neither
  // the order of insertion nor the time alone would therefore lead to ANCIEN: the day has to
  // decide.
  for (const auto& [num, date] : {std::pair<const char*, double>{"ANCIEN", 46030.4}, {"PLUS_ANCIEN", 45900.9}}) {
    ancien.GET_NUM = num;
    // The log keeps day and time in two columns: 46030.4 becomes 46030 and about 0.4.
    ancien.GET_DATE = std::floor(date);
    ancien.GET_HEURE = date - std::floor(date);
    InsererLigneJournalEDI(ancien);
  }
  // Neither a test nor another kind of declaration counts.
  ancien.GET_NUM = "ESSAI";
  ancien.GET_TYPE_ENVOI = "T";
  // Later than ANCIEN, so this row, and the next one that keeps the date, would be picked if the
  // kind of sending or of declaration were ignored.
  ancien.GET_DATE = 46100;
  InsererLigneJournalEDI(ancien);
  ancien.GET_NUM = "AUTRE";
  ancien.GET_TYPE_ENVOI = "R";
  ancien.GET_TYPE_DECL = "V";
  InsererLigneJournalEDI(ancien);
  G.CtrlEDI = "M";
  // A quarter of a day later the day fraction is 0.75, so the references made from here on start
  // with 75.
  G.Horloge = [] { return Moment + 0.25; };
  auto awr = [&] {
    std::string t;
    G.GenererEnteteMessage(2, segments, t, "INFENT", "IDF;N;DO");
    const size_t p = t.find("RFF+AWR:");
    return t.substr(p, t.find('\'', p) - p);
  };
  EXPECT_EQ(awr(), "RFF+AWR:ANCIEN");
  G.CheckBoxPremEnvoi = true;
  // The number ends in 46158 and not 46157 because the call before this one already used the first
  // reference of that moment. Two messages made at the same instant still get different
  // references.
  EXPECT_EQ(awr(), "RFF+AWR:INFENT7546158D1" + std::string(Reference));
  // Three rows from the first header and four inserted by hand: the two headers made in control
  // mode added none.
  EXPECT_EQ(Journal().size(), 7u);
}

TEST_F(InterchangeTDFC, EnTeteDUneBalanceEtDesEnvoisSpeciaux) {
  G.Destinataires = {Destinataire("DGI", "D01"), Destinataire("OGA", "O01")};
  int32_t segments = 0;
  std::string s;
  G.GenererEnteteMessage(1, segments, s, "BALANC", "BCG;B;OBCM");
  const std::string ref = "BALANC5046157D1" + std::string(Reference);
  // Compared with the INFENT header, the balance adds AB to BGM, gives the time as well as the
  // date, states the period of the exercise in DTM+452 and adds the currency segment.
  EXPECT_EQ(s.substr(0, s.find("NAD+DT")),
            "UNH+00001+BALANC:D:00B:UN:FD25'BGM+BCG:71:211+" + ref + "++AB'DTM+242:202605151200:203'"
            "DTM+452:2024010120241231:718'RFF+AUM:EDITEUR'RFF+AUN:LOGICIEL::V1:V1'RFF+AUO:AGR-TDT'CUX+7:EUR:5+7:EUR:7'");
  // Only the management centre receives a balance.
  EXPECT_EQ(s.find("DGI_EDI_TDFC"), std::string::npos);
  EXPECT_NE(s.find("OGA_EDI_TDFC:Dest OGA"), std::string::npos);

  // A management centre's attestation: its own sender, no checks of the firm (its name is blank here).
  TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  c.CAB_TYPE = 'O';
  // In a firm's header a blank name is reported as an error; here the error list has to stay
  // empty.
  c.CAB_RS = "";
  G.NumReleaseOGA = "31";
  G.OGAPED = {"V9", "AGR-OGAPED"};
  G.CheckBoxAttestationOG = true;
  // The number typed here goes into RFF+AWR in place of the message's own reference, so the
  // attestation points to the declaration it is about.
  G.EditNumOrigDeclFiscale = "INFENT0001";
  s.clear();
  G.GenererEnteteMessage(1, segments, s, "INFENT", "IAT;A;CM");
  // FD31, V9 and AGR-OGAPED show that release and approval come from the centre's own settings and
  // not from those of the partner route.
  EXPECT_NE(s.find("UNH+00001+INFENT:D:00B:UN:FD31'"), std::string::npos);
  EXPECT_NE(s.find("RFF+AUN:LOGICIEL::V9:V9'RFF+AUO:AGR-OGAPED'"), std::string::npos);
  EXPECT_NE(s.find("RFF+AWR:INFENT0001'NAD+MS+73282932000009:100:107++OGA_EDI_TDFC+0003  AVENUE FOCH+PARIS++75016'"
                   "RFF+ACD:" + Repertoire() + "'NAD+MR+"),
            std::string::npos);
  EXPECT_TRUE(G.ListeErreursEDI.empty()) << Controles().front();
}

// Every check of the parties, to the character, with its context and value.
TEST_F(InterchangeTDFC, ControlesDesIntervenants) {
  Sql("UPDATE DOSSIER SET DOS_RS = '', DOS_SIREN = '5521', DOS_NUM_VOIE = '', DOS_NAT_VOIE = '', DOS_BUREAU = '', "
      "DOS_POSTAL = '', DOS_NAF = '692' WHERE DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  c.CAB_NUM_VOIE = c.CAB_NAT_VOIE = c.CAB_RS = c.CAB_POSTAL = c.CAB_BUREAU = "";
  // The SIRET now has its 14 digits but a wrong check digit, which is reported as incorrect.
  // Further down a NIC of four digits leaves 13 digits, which is reported as incomplete.
  c.CAB_NIC = "00001";
  // The relay number 12A breaks two rules at once, length and digits only, so it is reported
  // twice.
  Sql("UPDATE TRANSFERT_EDILIASSE SET TEDI_NUM_VOIE = '', TEDI_NAT_VOIE = '', TEDI_RS = '', TEDI_POSTAL = '', "
      "TEDI_BUREAU = '', TEDI_NUM_RELAIS = '12A'",
      "DB_C_COMPTA");
  Sql("UPDATE PARAMETRE SET PAR_NUMADH = ''");
  TDestinataireTDFC oga = Destinataire("OGA", "O01"), bqe = Destinataire("BQE", "B01");
  oga.DEST_NUM_VOIE = oga.DEST_NOM_VOIE = oga.DEST_LIB = oga.DEST_CP = oga.DEST_VILLE = "";
  oga.DEST_NIC = "0001";
  bqe.DEST_CODE_BANQUE = "300";
  bqe.DEST_LIB = "";
  G.Destinataires = {oga, bqe};
  int32_t segments = 0;
  std::string s;
  G.GenererEnteteMessage(1, segments, s, "INFENT", "IDF;N;O");
  // The whole list is compared, so the order counts too: declarant, firm, partner, then the
  // recipients as they stand in G. Adding or moving a check in the generator means changing this
  // list.
  EXPECT_EQ(Controles(),
            (std::vector<std::string>{
                "Fiche dossier|NAD/DT||L'adresse de la société déclarant n'est pas renseignée.",
                "Fiche dossier|NAD/DT|5521|Le numéro de SIREN de la société déclarante est incomplet.",
                "Fiche dossier|NAD/DT||La raison sociale de la société déclarante n'est pas renseignée.",
                "Fiche dossier|NAD/DT||Le code postal de la société déclarante n'est pas renseigné.",
                "Fiche dossier|NAD/DT||Le bureau distributeur de la société déclarante n'est pas renseigné.",
                "Fiche dossier|NAD/DT|692|Le code NAF de la société déclarante est incorrect.",
                "Fiche cabinet|NAD/MS||L'adresse du cabinet émetteur n'est pas renseignée.",
                "Fiche cabinet|NAD/MS|73282932000001|Le numéro de SIRET du cabinet émetteur est incorrect.",
                "Fiche cabinet|NAD/MS||La raison sociale du cabinet émetteur n'est pas renseignée.",
                "Fiche cabinet|NAD/MS||Le code postal du cabinet émetteur n'est pas renseigné.",
                "Fiche cabinet|NAD/MS||Le bureau distributeur du cabinet émetteur n'est pas renseigné.",
                "Gestion PED|NAD_MR||L'adresse du partenaire EDI n'est pas renseignée.",
                "Gestion PED|NAD_MR|12A|Le numéro de relais du partenaire EDI est incorrect.",
                "Gestion PED|NAD_MR|12A|Le numéro de relais du partenaire EDI doit être de type numérique.",
                "Gestion PED|NAD_MR||La raison sociale du partenaire EDI n'est pas renseignée.",
                "Gestion PED|NAD_MR||Le code postal du partenaire EDI n'est pas renseigné.",
                "Gestion PED|NAD_MR||Le bureau distributeur du partenaire EDI n'est pas renseigné.",
                "Destinataire|NAD/HP||L'adresse du destinataire EDI OGA n'est pas renseignée.",
                "Destinataire|NAD/HP|5521005540001|Le numéro SIRET du destinataire EDI OGA est incomplet.",
                "Destinataire|NAD/HP||Le code postal du destinataire EDI OGA n'est pas renseigné.",
                "Destinataire|NAD/HP||La raison sociale du destinataire EDI OGA n'est pas renseignée.",
                "Destinataire|NAD/HP||Le bureau distributeur du destinataire EDI OGA n'est pas renseigné.",
                "Destinataire|NAD/HP/RFF/ACD||Le numéro d'adhérent au destinataire EDI OGA n'est pas renseigné.|(A "
                "renseigner au niveau du paramétrage du dossier).",
                "Destinataire|NAD/HP|300|Le code banque du destinataire EDI banque est incorrect.",
                "Destinataire|NAD/HP||La raison sociale du destinataire EDI banque n'est pas renseignée."}));

  // The direct header to the tax administration: the firm's checks with its approval number, no declarant.
  G.ViderErreurs();
  G.GenerationEnvoiDirect = true;
  G.ListeTypeDest = "D";
  G.NumeroAgrementDGIDuCabinet = "";
  // Four digits instead of five give 7328293200000, one digit short of a SIRET.
  c.CAB_NIC = "0000";
  s.clear();
  G.GenererEnteteMessageDirect(1, segments, s, "INFENT", "IDF;N;D");
  // The dossier and the partner are still blank, yet neither is reported: the direct header checks
  // the firm alone. The approval number comes first in the list.
  EXPECT_EQ(Controles(), (std::vector<std::string>{
                            "Fiche cabinet|NAD/MS||Le numéro d'agrément DGI du cabinet émetteur n'a pas été renseigné.",
                            "Fiche cabinet|NAD/MS||L'adresse du cabinet émetteur n'est pas renseignée.",
                            "Fiche cabinet|NAD/MS|7328293200000|Le numéro de SIRET du cabinet émetteur est incomplet.",
                            "Fiche cabinet|NAD/MS||La raison sociale du cabinet émetteur n'est pas renseignée.",
                            "Fiche cabinet|NAD/MS||Le code postal du cabinet émetteur n'est pas renseigné.",
                            "Fiche cabinet|NAD/MS||Le bureau distributeur du cabinet émetteur n'est pas renseigné."}));
}

struct TCasDestinataire {
  const char* Type;
  const char* Code;
  bool Balanc;
  bool Attendu;
};

TEST_F(InterchangeTDFC, DestinatairesConcernes) {
  // The letters at the end of a code do not settle the answer by themselves. LOY;Y;D and CVA;V;D
  // end alike, but CEC is refused for the first and accepted for the second; ENT is accepted for
  // IAT;A;CM and refused for CRM;R;DCM.
  const std::vector<TCasDestinataire> cas = {
      {"OGA", "BCG;B;OBCM", true, true},   {"DGI", "BCG;B;OBCM", true, false}, {"DGI", "CRM;R;DCM", false, true},
      {"OGA", "CRM;R;DCM", false, false},  {"ENT", "CRM;R;DCM", false, false}, {"DGI", "IDF;N;DO", false, true},
      {"ENT", "IAT;A;CM", false, true},    {"DGI", "ICG;G;O", false, false},   {"OGA", "ICG;G;O", false, true},
      {"OGA", "IPT;L;D", false, false},    {"CEC", "LOY;Y;D", false, false},   {"CEC", "CVA;V;D", false, true}};
  for (const TCasDestinataire& c : cas)
    EXPECT_EQ(TGenerationTDFC::DestinataireConcerne(c.Type, c.Balanc ? "BALANC" : "INFENT", c.Code), c.Attendu)
        << c.Type << " " << c.Code;
}

// ---- AUTACK and securing ---------------------------------------------------------------------------------------------------

TEST_F(InterchangeTDFC, GroupeAUTACKEtSecurisation) {
  // Any value but zero does here: the result of 11 shows that the counter is set by the call.
  int32_t n = 5;
  std::string s;
  G.GenererAUTACK(n, s);
  // The words between £$ and $£ stay in the text as they are, since the generator does not fill
  // them in. UNT counts the 9 segments from UNH to itself; UNG and UNE bring the returned count to
  // 11.
  EXPECT_EQ(s, "UNG+AUTACK+DF1:ZZ1+EDI_TDFC+£$DATE$£:£$HEURE$£+1+UN+4:1:FA£$RELEASE$£'"
               "UNH+00001+AUTACK:4:1:UN:FA£$RELEASE$£'USH+1+1+3+1+2+2'USC++++ZZ1+2'USR+1:£$ACCRED$£'"
               "USB+1++7654321:ZZ1+DGI_EDI_TDFC'USX++++2'USY+1+1:£$SIGNATURE$£'UST+1'UNT+9+00001'UNE+1+1'");
  EXPECT_EQ(n, 11);
  // The test-sending box changes DF1 to DF4 in the group header.
  G.CheckBoxESSAI = true;
  s.clear();
  G.GenererAUTACK(n, s);
  EXPECT_EQ(s.substr(0, 16), "UNG+AUTACK+DF4:Z");

  // The securing program gets the file whole, the firm and the connection switch as separate arguments.
  std::vector<std::vector<std::string>> lances;
  // Nothing is started: the argument lists are recorded instead. The base class destructor puts
  // the real launcher back.
  TGenerationTDFC::LancerProgramme = [&](const std::vector<std::string>& A) { lances.push_back(A); };
  const std::string programmes = Chemin("programmes");
  std::filesystem::create_directories(programmes);
  ParametrageCommun().RepProgramme = programmes;
  const std::string programme = programmes + "/" + TGenerationTDFC::ProgrammeSecurisation;
  try {
    // The blank in the path shows that the name stays one argument and is not split.
    TGenerationTDFC::SecuriserFichier("/tmp/mon envoi.TDF");
    FAIL() << "programme absent accepté";
  } catch (const EKELExecuter& e) {
    EXPECT_EQ(std::string(e.what()), "Programme \"" + programme + "\" non trouvé !");
  }
  // The missing program is noticed before any launch is tried.
  EXPECT_TRUE(lances.empty());
  // An empty file is enough, because the program only has to exist at that path.
  std::ofstream(programme) << "";
  TGenerationTDFC::SecuriserFichier("/tmp/mon envoi.TDF");
  ASSERT_EQ(lances.size(), 1u);
  // The fixed arguments are read by index below, so the test stops here if there are too few of
  // them.
  ASSERT_GE(lances[0].size(), 3u);
  EXPECT_EQ(lances[0][0], programme);
  EXPECT_EQ(lances[0][1], "/NOM_FICHIER=/tmp/mon envoi.TDF");
  EXPECT_EQ(lances[0][2], "/CABINET=1");
  for (size_t i = 3; i < lances[0].size(); ++i) EXPECT_EQ(lances[0][i].rfind("-CONNEXION=", 0), 0u);
}

// ---- Whole files -------------------------------------------------------------------------------------------------------------

class FichierTDFC : public InterchangeTDFC {
protected:
  FichierTDFC() {
    Parametre("PAR_LONG_CPT", Variant(6));
    // Two accounts that balance: 100 in credit on 401000 and 100 in debit on 606000. The balance
    // message therefore has two lines, totals of 100,00 on both sides and 0,00 for the
    // differences.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('401000', 'Fournisseurs', 'N'), ('606000', 'Achats', 'N')");
    Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('401000', 'G', 0, 100), "
        "('606000', 'G', 100, 0)");
    // The layout computes 3+4 and the mapping sends the result to zone AC, so a declaration with
    // 2033A contains MOA+ZZZ:7,00.
    Layout("2033A", {{"TOTAL", "3+4"}});
    Zones(2025, {{"2033A", "AC", "", "TOTAL", ""}});
  }
  static std::pair<std::string, TRensEtat> Balance() {
    auto b = E("Balance du dossier (BALANC)", "Balance du dossier (BALANC)", "BALANC", "*", "O");
    // E would leave the label as state code and BALANC-1.VRE as layout; a balance has the plain
    // word BALANC in both.
    b.second.CodeEtat = b.second.Vre = "BALANC";
    return b;
  }
  // The envelope of a file: its service, group and message segments, in order.
  static std::vector<std::string> Enveloppe(const std::string& Texte) {
    std::vector<std::string> r;
    size_t debut = 0;
    while (debut < Texte.size()) {
      // A segment ends at an apostrophe. One that follows a question mark belongs to the data, as
      // in L?'OREE, so the loop below goes on to the next.
      size_t fin = Texte.find('\'', debut);
      while (fin != std::string::npos && fin > 0 && Texte[fin - 1] == '?') fin = Texte.find('\'', fin + 1);
      // Text without a closing apostrophe is taken as one last segment up to the end, so the loop
      // still finishes.
      if (fin == std::string::npos) fin = Texte.size() - 1;
      const std::string segment = Texte.substr(debut, fin - debut + 1);
      for (const char* tag : {"UNB+", "UNG+", "UNH+", "UNT+", "UNE+", "UNZ+"})
        if (segment.rfind(tag, 0) == 0) r.push_back(segment);
      debut = fin + 1;
    }
    return r;
  }
};

TEST_F(FichierTDFC, PartenaireAvecLaSeuleBalance) {
  G.Destinataires = {Destinataire("OGA", "O01")};
  G.ListeTypeDest = "O";
  G.ListeEtatTransmis = {Balance()};
  G.GenererFichierEDITDFC();
  const std::string ref = "BALANC5046157D1" + std::string(Reference);
  // The 38 in UNT is made of 17 header segments, 6 CCI and CAV, 4 for each of the two accounts
  // plus the extra amount of the first, EQN, 4 totals and UNT itself. A new segment in the header
  // changes this figure as well as the text.
  EXPECT_EQ(LireFichier(G.CheminFichier),
            "UNA:+,? 'UNB+UNOL:3+73282932000009:5:I+1234567:146+260515:1200+12345670001234+++++TDT-PED-IN-TD25'"
            "UNG+BALANC+NON_SECURISE_NON_SIGNE+MULTI_DISTRIBUTION+260515:1200+1+UN+D:00B:FD25'"
            "UNH+00001+BALANC:D:00B:UN:FD25'BGM+BCG:71:211+" + ref + "++AB'DTM+242:202605151200:203'"
            "DTM+452:2024010120241231:718'RFF+AUM:EDITEUR'RFF+AUN:LOGICIEL::V1:V1'RFF+AUO:AGR-TDT'CUX+7:EUR:5+7:EUR:7'"
            "NAD+DT+552100554:100:107++Martin SA+0012  RUE DES LILAS+LYON++69001'RFF+ACD:IS1'RFF+AWR:" + ref + "'"
            "NAD+FR+73282932000009:100:107++CEC_EDI_TDFC:Cabinet Durand::::3+0003  AVENUE FOCH+PARIS++75016'"
            "RFF+ACD:" + Repertoire() + "'NAD+MS+73282932000009:100:107++Cabinet Durand+0003  AVENUE FOCH+PARIS++75016'"
            "NAD+MR+1234567:100:268++SAS Relais EDI+0005  RUE NEUVE+LYON++69002'"
            "NAD+HP+55210055400013:100:107++OGA_EDI_TDFC:Dest OGA::::3+0001 RUE A+NANTES++44000'RFF+ACD:A123'"
            "CCI+++SDB:AFC:211'CAV+BRE:SDB:211'CCI+++MIG:AFC:211'CAV+N2:MIG:211'CCI+++TMP:AFC:211'CAV+5:TMP:211'"
            "LIN+1'MOA+518:0,00:EUR:5:62'MOA+374:100,00:EUR:5:30'MOA+517:100,00:EUR:5:30'CPT+4+401000:PC:211::Fournisseurs'"
            "LIN+2'MOA+375:100,00:EUR:5:29'MOA+516:100,00:EUR:5:29'CPT+4+606000:PC:211::Achats'EQN+2:11'"
            "MOA+522:0,00:EUR:5:62'MOA+523:0,00:EUR:5:62'MOA+520:100,00:EUR:5:29'MOA+521:100,00:EUR:5:30'"
            "UNT+38+00001'UNE+1+1'UNZ+1+12345670001234'");
  // The balance is logged with kind B, the middle letter of its message code.
  EXPECT_EQ(Journal(), std::vector<std::string>{ref + "|OGA/55210055400013|B|R|F|IS1|2025"});
  EXPECT_EQ(G.ListeFicGen, std::vector<std::string>{G.CheminFichier});
  // The file's states are given back.
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(G.ListeEtatTransmis[0].second.TDFC, "BALANC");
}

// A balance file, then an attestation on the same generator: the attestation is not taken for a balance
// message, so its state without values is still reported.
TEST_F(FichierTDFC, AttestationApresUneBalance) {
  G.Destinataires = {Destinataire("OGA", "O01")};
  G.ListeTypeDest = "O";
  G.ListeEtatTransmis = {Balance()};
  G.GenererFichierEDITDFC();
  // Removes what the balance file reported, so that the message looked for below can only come
  // from the attestation.
  G.ViderErreurs();
  G.ListeEtatTransmis.clear();
  G.CheckBoxAttestationOG = true;
  G.GenererFichierEDITDFC();
  // Kept in a variable because Controles returns a new vector each time: begin and end from two
  // calls would not belong to the same one.
  const std::vector<std::string> controles = Controles();
  EXPECT_NE(std::find_if(controles.begin(), controles.end(),
                         [](const std::string& c) {
                           // The typographic apostrophes and the blank after the second one are
                           // part of the text being compared.
                           return c.find("L’état n’ a pas été généré, car il ne comporte aucune valeur à transmettre.") !=
                                  std::string::npos;
                         }),
            controles.end());
}

TEST_F(FichierTDFC, BanqueBalanceEtDeclaration) {
  G.Destinataires = {Destinataire("BQE", "B01"), Destinataire("OGA", "O01")};
  G.ListeTypeDest = "BO";
  G.ListeEtatTransmis = {Balance(), E("2033A", "Bilan simplifié", "2033A", "*", "BO")};
  // The state code is made different from the form code; the IND segment checked below still has
  // 2033A.
  G.ListeEtatTransmis[1].second.CodeEtat = "C2033A";
  G.GenererFichierEDITDFC();
  // The bank's group is closed before the balance's; the declaration opens a third group.
  const std::string ung = "+NON_SECURISE_NON_SIGNE+MULTI_DISTRIBUTION+260515:1200+";
  // Groups are numbered 1, 2, 3 through the file, while the message number starts again at 00001
  // in each. UNE repeats the number of its group and UNZ the count of three. The bank's message
  // comes first although the balance stands first in the list.
  EXPECT_EQ(Enveloppe(LireFichier(G.CheminFichier)),
            (std::vector<std::string>{"UNB+UNOL:3+73282932000009:5:I+1234567:146+260515:1200+12345670001234+++++TDT-PED-IN-TD25'",
                                      "UNG+INFENT" + ung + "1+UN+D:00B:FD25'", "UNH+00001+INFENT:D:00B:UN:FD25'",
                                      "UNT+57+00001'", "UNE+1+1'", "UNG+BALANC" + ung + "2+UN+D:00B:FD25'",
                                      "UNH+00001+BALANC:D:00B:UN:FD25'", "UNT+38+00001'", "UNE+1+2'",
                                      "UNG+INFENT" + ung + "3+UN+D:00B:FD25'", "UNH+00001+INFENT:D:00B:UN:FD25'",
                                      "UNT+54+00001'", "UNE+1+3'", "UNZ+3+12345670001234'"}));
  // Each message has its own reference, though the clock stands still.
  EXPECT_EQ(G.ListeNumOrig, (std::vector<std::string>{"INFENT5046157D1" + std::string(Reference),
                                                      "BALANC5046158D1" + std::string(Reference),
                                                      "INFENT5046159D1" + std::string(Reference)}));
  // The bank's message carries the state with its zone, and goes to the bank and the centre.
  const std::string fichier = LireFichier(G.CheminFichier);
  // Cut at the end of the first group, so the searches below cannot be satisfied by the
  // declaration in the third group, which has the same zone.
  const std::string banque = fichier.substr(0, fichier.find("UNE+1+1'"));
  EXPECT_NE(banque.find("BGM+ILF:71:211+"), std::string::npos);
  EXPECT_NE(banque.find("IND++2033A     2500000000ACMOA'MOA+ZZZ:7,00'"), std::string::npos);
  EXPECT_NE(banque.find("NAD+HP+30001:25:211++BQE_EDI_TDFC:Dest BQE::::3'"), std::string::npos);
}

TEST_F(FichierTDFC, EnvoiDirectALAdministration) {
  TDestinataireTDFC dgi = Destinataire("DGI", "D01");
  dgi.DEST_SUPPORT_ENVOI = "T";
  G.Destinataires = {dgi};
  G.ListeTypeDest = "D";
  G.GenerationEnvoiDirect = true;
  // As a test sending, the file has DF4 in both group headers, a final 1 in UNB and T as kind of
  // sending in the log.
  G.CheckBoxESSAI = true;
  // The alias is filled with blanks on the left to eight characters and stands behind a T in the
  // sender part of UNB.
  G.AliasEmetteur = "123";
  G.ListeEtatTransmis = {E("2033A", "Bilan simplifié", "2033A", "*", "D")};
  G.GenererFichierEDITDFC();
  const std::string fichier = LireFichier(G.CheminFichier);
  // Latin-1 bytes: the pound sign is one byte.
  const std::string l = "\xA3";
  EXPECT_EQ(fichier.substr(0, fichier.find("UNG+INFENT")),
            "UNA:+,? 'UNB+UNOL:3+7654321:146:T     123+DGI_EDI_TDFC+260515:1200+12345670001234+++++PED-DGI-IN-TD26+1'"
            "UNG+AUTACK+DF4:ZZ1+EDI_TDFC+" + l + "$DATE$" + l + ":" + l + "$HEURE$" + l + "+1+UN+4:1:FA" + l + "$RELEASE$" + l +
                "'UNH+00001+AUTACK:4:1:UN:FA" + l + "$RELEASE$" + l + "'USH+1+1+3+1+2+2'USC++++ZZ1+2'USR+1:" + l +
                "$ACCRED$" + l + "'USB+1++7654321:ZZ1+DGI_EDI_TDFC'USX++++2'USY+1+1:" + l + "$SIGNATURE$" + l +
                "'UST+1'UNT+9+00001'UNE+1+1'");
  // The AUTACK group counts as a group of its own, so a file with a single declaration ends with
  // 2, and the declaration's group has number 2.
  EXPECT_EQ(Enveloppe(fichier).back(), "UNZ+2+12345670001234'");
  EXPECT_NE(fichier.find("UNG+INFENT+DF4:146+EDI_TDFC+260515:1200+2+UN+D:00B:FD26'UNH+00001+INFENT:D:00B:UN:FD26'"),
            std::string::npos);
  // On this route the firm is identified by its approval number 7654321 and not by its SIRET, and
  // the administration takes the partner's place as receiver.
  EXPECT_NE(fichier.find("NAD+MS+7654321:100:268++Cabinet Durand+0003  AVENUE FOCH+PARIS++75016'NAD+MR+++DGI_EDI_TDFC'"),
            std::string::npos);
  EXPECT_EQ(fichier.find("NAD+DT"), std::string::npos);
  EXPECT_NE(fichier.find("UNE+1+2'UNZ+2+"), std::string::npos);
  EXPECT_EQ(Journal(), std::vector<std::string>{"INFENT5046157D1" + std::string(Reference) + "|DGI/|N|T|F|IS1|2025"});
}

// The head of a tax group: its message carries the group's copies of 2058-ER (the member's dossier, then the head's)
// before its own states, and the head's dossier is the open one again afterwards.
TEST_F(FichierTDFC, DeclarationDeLaTeteDuGroupe) {
  // The copies are made from the dossiers of the group, which the generator has to open one after
  // the other with these applications.
  G.ApplicationsDossier = Applis();
  Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = 'M' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  const KELValSQL& sql = KELValSQLJet::Instance();
  Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_GRP_TYPE, DOS_GRP_MERE, DOS_GRP_NON_INTEGRE_FISC, DOS_GRP_SORTIE, "
             "DOS_MON_EX0, DOS_IMP, PR_CODE, DOS_DEB_EX0, DOS_FIN_EX0) VALUES ('1', 'D2', 'Membre D2', 'F', 'D1', FALSE, FALSE, 'E', 'S', "
             "'BIC', %s, %s)",
             sql.LaDate(EncodeDate(2024, 1, 1)), sql.LaDate(EncodeDate(2024, 12, 31))),
      "DB_C_COMMUN");
  // Both layouts compute 7, so the copies differ only in their index: 0001 for the member copy and
  // 9999 for the head's.
  for (const char* etat : {"2058ERF", "2058ERM"}) {
    Layout(etat, {{"TOT", "3+4"}});
    Zones(2025, {{etat, "AA", "", "TOT", ""}});
  }
  G.SocieteTete = true;
  G.LibelleGroupe = "Groupe Martin";
  G.Destinataires = {Destinataire("DGI", "D01")};
  G.ListeTypeDest = "D";
  // No layout is named T2058ER: this state stands for the group's copies, which are written under
  // 2058ER from the two layouts made above.
  G.ListeEtatTransmis = {E("2033A", "Décl. tête Bilan simplifié", "2033A", "O", "D"),
                         E("T2058ER", "Décl. tête 2058-ER du groupe", "T2058ER", "O", "D")};
  G.GenererFichierEDITDFC();
  const std::string fichier = LireFichier(G.CheminFichier);
  EXPECT_NE(fichier.find("BGM+IDF:71:211+"), std::string::npos) << fichier;
  const size_t membre = fichier.find("IND++2058ER    2500010000AAMOA'MOA+ZZZ:7,00'");
  const size_t tete = fichier.find("IND++2058ER    2599990000AAMOA'MOA+ZZZ:7,00'");
  const size_t bilan = fichier.find("IND++2033A");
  // Both copies have to be found before comparing their positions means anything.
  ASSERT_NE(membre, std::string::npos) << fichier;
  ASSERT_NE(tete, std::string::npos) << fichier;
  EXPECT_LT(membre, tete);
  EXPECT_LT(tete, bilan);
  EXPECT_EQ(CodeDossierEnCours(), "D1");
}

// A writer that raises leaves an empty file and gives the file's states back; a computation that fails is
// reported once the file is complete.
TEST_F(FichierTDFC, EchecsDUnRedacteur) {
  G.Destinataires = {Destinataire("DGI", "D01")};
  G.ListeTypeDest = "D";
  G.ListeEtatTransmis = {E("2033A", "Bilan simplifié", "2033A", "*", "D"), E("2050", "Bilan", "2050", "*", "D")};
  // Form 2050 has zones but no layout.
  Zones(2025, {{"2050", "AA", "X", "N", ""}});
  // The failing state is the second one, so 2033A comes before it in the list. The file must
  // nevertheless be empty: no half-written interchange is left on disk.
  EXPECT_ANY_THROW(G.GenererFichierEDITDFC());
  EXPECT_EQ(LireFichier(G.CheminFichier), "");
  ASSERT_EQ(G.ListeEtatTransmis.size(), 2u);
  EXPECT_EQ(G.ListeEtatTransmis[1].first, "2050");

  G.ListeEtatTransmis = {E("2033A", "Bilan simplifié", "2033A", "*", "D")};
  // Without its mapping rows, form 2050 can no longer disturb the second half of the test.
  Sql("DELETE FROM PARAMETRE_TDFC WHERE PT_ETAT_TDFC = '2050'", "DB_C_PLAQVR");
  // Zone AE refers to a grouping that does not exist, so its computation fails, unlike the missing
  // layout above, which raises an error out of the call.
  Zones(2025, {{"2033A", "AE", "INCONNU", "N", ""}});
  Messages.clear();
  G.GenererFichierEDITDFC();
  // The failure shows in Ok and in the message to the user, not as an exception.
  EXPECT_FALSE(G.Ok);
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Interruption de la génération des états EDI-TDFC !"),
            Messages.end());
  // The closing segment is there, so the file was written to its end in spite of the failed zone.
  EXPECT_NE(LireFichier(G.CheminFichier).find("UNZ+1+12345670001234'"), std::string::npos);
}

}  // namespace
}  // namespace kel
