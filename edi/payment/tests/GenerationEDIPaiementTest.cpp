// The payment file on the test dossier with the delivered booklet base, layouts written for the test, a fixed
// clock and given references: the kinds as a table of cases, names, the sender's reference of the day, due
// periods and payment references, whole files of a partner and a direct filing read back from disk with
// their checks, and the form zones (amount rules, forced zones, line numbers, the TGAP threshold message, a
// missing layout).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/payment/GenerationEDIPaiement.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "edi/tests/OutilsEDITest.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

// 15/05/2026 at noon.
const TDateTime Moment = 46157.5;

// The common ground of the tests: an open dossier D1, the booklet and revision bases, a firm, a
// partner, a recipient, a bank, and a generation P whose public fields are filled as the window
// would fill them. Tests then change the kind, the layouts and the rows they need.
class EDIPaiement : public TDossierOuvertTest {
protected:
  // The order matters: folders and bases exist before the SQL that fills them, and the rows exist
  // before P refers to them by code.
  EDIPaiement() {
    test::OuvrirBaseLivreeEDI(FPlaq, "DB_C_PLAQVR", Chemin("prog/Base"), Chemin("commun/C_PLAQVR.MDB"));
    std::filesystem::create_directories(Chemin("revision"));
    // The dossier's revision base, where the tax assistants keep their values.
    test::OuvrirBaseLivreeEDI(FRevision, "DB_D_REVISION", Chemin("prog/Base"), Chemin("revision/D_REVISION.MDB"));
    Sql("UPDATE DOSSIER SET DOS_RS = 'Martin SA', DOS_MORALE = TRUE, DOS_SIREN = '552100554', DOS_NIC = '00013', "
        "DOS_NUM_VOIE = '12', DOS_NAT_VOIE = 'RUE DES LILAS', DOS_CPLT = '', DOS_HAMEAU = '', DOS_BUREAU = 'LYON', "
        "DOS_POSTAL = '69001', DOS_PROFESSION = 'Conseil', DOS_GRP_TYPE = '' WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    test::RenseignerCabinetDurand();
    // The row is created if the base has none, then updated, so both cases end on '3', the code of
    // the partner inserted below.
    if (Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_INFO_TRANS) VALUES ('3')");
    Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = '3'");
    Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS, TEDI_NUM_VOIE, TEDI_NAT_VOIE, TEDI_CPLT, "
        "TEDI_POSTAL, TEDI_BUREAU, TEDI_NUM_RELAIS) VALUES (3, 'SAS', 'Relais EDI', '5', 'RUE NEUVE', '', '69002', 'LYON', "
        "'1234567')",
        "DB_C_COMPTA");
    // Type 'P' makes filings go through the partner; the direct filing test switches this row to
    // 'D'.
    Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_TYPE_ENVOI, DEST_SUPPORT_ENVOI) VALUES ('DGI1', 'DGI', "
        "'P', 'T')",
        "DB_C_COMPTA");
    // The IBAN is stored with blanks on purpose: the files expected below hold it without them.
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_IBAN, BQE_SWIFT) VALUES (7, '1', 'D1', "
        "'Banque du Rhône', 'FR76 3000 1007 9412 3456 7890 185', 'BNPAFRPP')",
        "DB_C_COMMUN");
    std::filesystem::create_directories(Chemin("etats/2026"));
    std::filesystem::create_directories(Chemin("tmp"));
    // A fixed clock and a fixed DateEchange keep the dates and hours of the written file
    // comparable character by character.
    P.Horloge = [] { return Moment; };
    P.DateEchange = Moment;
    P.RepertoireEtats = Chemin("etats");
    P.RepertoireTemporaire = Chemin("tmp");
    P.EditCheminCreation = Chemin("envois");
    P.EditRefSysteme = "1234567";
    // Follows the reference of the day: 6 for 2026, 135 for 15 May, 001 for the first file.
    P.EditRefEmet = "6135001";
    P.NOM_EDITEUR_TDFC = "EDITEUR";
    P.NOM_LOGICIEL = "LOGICIEL";
    P.VERSION_LOG = "V1";
    P.NUMERO_AGREMENT_TDFC = "AGR";
    P.CAB_AGREMENT_DGI = "7654321";
    P.AliasTDFC = "   ALIAS";
    P.DGIDossier = "DGI1";
  }
  // The booklet data module is released first, while both bases are still open.
  ~EDIPaiement() override {
    LibererDataModuleBDDPlaq();
    FPlaq.Close();
    FRevision.Close();
  }
  // Inserts zone rows in the order form, zone code, grouping code, nature, parameter. The control
  // and continuation columns stay empty, so a test that needs PT_CONTROLE writes its own INSERT.
  static void Zones(int Annee, std::initializer_list<std::array<const char*, 5>> L) {
    for (const auto& z : L)
      Sql(Format("INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, PT_PARAM, "
                 "PT_CONTROLE, PT_SUITE) VALUES (%d, '%s', '%s', '%s', '%s', '%s', '', '')",
                 Annee, z[0], z[1], z[2], z[3], z[4]),
          "DB_C_PLAQVR");
  }
  // A layout of the year 2026 with its calculation fields.
  void Layout(const std::string& Nom, std::initializer_list<std::pair<const char*, const char*>> Calculs) {
    // The file goes under the 2026 folder, so its presence also decides which forms year
    // MillesimeEtats finds. Names end with the page digit: form 2572 is read from "25721".
    test::EcrireLayoutEDI(Chemin("etats/2026/" + Nom + ".vre"), Nom, 600, Calculs);
  }
  // A dividend return of May 2026 (kind RCM, form 2777), with its values.
  void RCM() {
    // DefinirType comes last because it works from the kind, date and year set above it.
    P.TypGen = "RCM";
    P.DateGen = "15/05/2026";
    P.MilEtat = 2026;
    P.EditRefFiscale = "RCM1";
    P.DefinirType();
  }
  // Produces the form zones alone, without envelope or identification zones; both counters start
  // at zero, so the first sequence is SEQ++1. Messages add up in P.ListeErreursEDI from one call
  // to the next.
  std::string Corps() {
    std::string s;
    int32_t segments = 0, zones = 0;
    P.GenererCorpsDeclaration(s, segments, zones);
    return s;
  }
  // Flattens the messages to "zone|text" in the order they were raised; an error without a zone
  // starts with the bar.
  std::vector<std::string> Controles() const {
    std::vector<std::string> r;
    for (const auto& m : P.ListeErreursEDI) r.push_back(m->CodeZone + "|" + m->LibelleErreur1);
    return r;
  }
  // Read in binary so that the bytes compared are those on disk, with no line end conversion.
  static std::string Lire(const std::string& Chemin_) {
    std::ifstream f(Chemin_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  TKELDataBase FPlaq, FRevision;
  TGenerationEDIPaiement P;
};

// One kind with its input and the seven values that DefinirType must leave, joined by bars.
struct TCasType {
  const char* Type;
  const char* DateGen;
  int32_t NumAc;
  const char* Attendu;  // form, declaration code, substitution, period, reference, release, DateGen after
};

// The period does not always follow the date: TS of March 2026 gives 2025-12-1. The substitution
// text also differs by kind: for April 2026 TGAPA gives "2026A" but TGAPD "2025D", the year
// before.
TEST_F(EDIPaiement, TypesDeDeclaration) {
  const std::vector<TCasType> cas = {
      {"IS", "15/03/2026", 6, "2571|2|6|2026-3-1|IS1|2301|15/03/2026"},
      {"ISS", "15/03/2026", 0, "2572|S||2026-1-1|IS1|2301|15/05/2026"},
      {"TS", "15/03/2026", 10, "2501|A|15/03/2026|2025-12-1|TS1|2301|15/03/2026"},
      {"TGAPA", "10/04/2026", 0, "2020TGAPAC|A|2026A|2026-4-10|TGAP1|2301|10/04/2026"},
      {"TGAPD", "10/04/2026", 0, "2020TGAP|D|2025D|2026-4-10|TGAP1|2301|10/04/2026"},
      {"TIC", "20/03/2026", 0, "2040TIC|D|202603|2026-3-20|TIC1|2301|20/03/2026"},
      {"TVVI", "20/03/2026", 0, "2746|D|2026|2026-3-20||2301|20/05/2026"},
      {"PIM", "20/03/2026", 0, "2272|D||2026-3-20|P2IM1|2601|20/03/2026"},
  };
  for (const TCasType& c : cas) {
    // A new object per kind, so that nothing set by one kind, such as its default reference, is
    // carried into the next.
    TGenerationEDIPaiement g;
    g.Horloge = [] { return Moment; };
    g.RepertoireEtats = Chemin("etats");
    g.TypGen = c.Type;
    g.DateGen = c.DateGen;
    // The financial year ends on 31 December, the condition under which ISS moves its date from
    // 15/03 to 15/05.
    g.DateDeb = "01/01/2025";
    g.DateFin = "31/12/2025";
    g.NumAc = c.NumAc;
    g.MilEtat = 2026;
    g.DefinirType();
    // The reference was left empty above, so the one compared here is the default that DefinirType
    // filled in; TVVI has none.
    EXPECT_EQ(g.CerfaGen + "|" + g.TDecl + "|" + g.CaractereRemplace + "|" +
                  Format("%d-%d-%d", g.AnPer, g.MoPer, g.JoPer) + "|" + g.EditRefFiscale + "|" + g.NumRelease + "|" +
                  g.DateGen,
              c.Attendu)
        << c.Type;
  }
  // A tax group's default reference.
  Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = 'F' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  // Group type 'F' turns the default "IS1" into "ISGROUPE1"; the object is new because the default
  // shows when no reference was given.
  TGenerationEDIPaiement g;
  g.TypGen = "IS";
  g.DateGen = "15/03/2026";
  g.NumAc = 1;
  g.DefinirType();
  EXPECT_EQ(g.EditRefFiscale, "ISGROUPE1");
  g.TypGen = "XX";
  EXPECT_THROW(g.DefinirType(), EGestion);
}

// File names, the day's reference and due dates are worked out from given values, without writing
// a file.
TEST_F(EDIPaiement, NomsReferencesEtEcheances) {
  // The name is folder, date without slashes, reference, then a suffix that sets apart kinds
  // sharing a reference: "SLD" for ISS and "ANN" for TSS, so that a balance does not overwrite an
  // instalment of the same day.
  EXPECT_EQ(TGenerationEDIPaiement::NomFichier("1ABC", "15/05/2026", "IS1", "ISS"), "1ABC15052026IS1SLD.EDP");
  EXPECT_EQ(TGenerationEDIPaiement::NomFichier("1ABC", "15/05/2026", "TS1", "TSS"), "1ABC15052026TS1ANN.EDP");
  EXPECT_EQ(TGenerationEDIPaiement::NomFichier("1ABC", "15/05/2026", "IS1", "IS"), "1ABC15052026IS1.EDP");
  const TDateTime jour = EncodeDate(2026, 2, 5);
  // 5 February is day 36 (31 + 5), hence 6, 036 and the number after 2. When the counter dates
  // from another day, its 2 is ignored and numbering restarts at 001.
  EXPECT_EQ(TGenerationEDIPaiement::ReferenceEmetteurDuJour(jour, jour, 2), "6036003");
  EXPECT_EQ(TGenerationEDIPaiement::ReferenceEmetteurDuJour(jour, jour - 1, 2), "6036001");

  struct TCas {
    const char *Type, *DateGen, *DateFin;
    bool Premier, Cessation;
    const char* Echeance;
    const char* Reference;
  };
  // PIM counts from the year end: 31/12/2025 gives June 2027 for a first year (18 months) and
  // March 2027 otherwise (15 months). A year ended 15/02/2025 would give May 2026 by that count,
  // but June 2026 is expected, as for 31/03/2025. RCM falls in the month after its date, ISS in
  // the May that DefinirType has set, and a stopped activity moves TIC from February to March.
  const std::vector<TCas> cas = {
      {"PIM", "20/03/2026", "31/12/2025", true, false, "202706", "P2IM1-062027-2272"},
      {"PIM", "20/03/2026", "15/02/2025", false, false, "202606", "P2IM1-062026-2272"},
      {"PIM", "20/03/2026", "31/03/2025", false, false, "202606", "P2IM1-062026-2272"},
      {"PIM", "20/03/2026", "31/12/2025", false, false, "202703", "P2IM1-032027-2272"},
      {"TIC", "20/02/2026", "31/01/2026", false, false, "202602", "TIC1-022026-2040TIC"},
      {"TIC", "20/02/2026", "31/01/2026", false, true, "202603", "TIC1-032026-2040TIC"},
      {"RCM", "20/05/2026", "31/12/2025", false, false, "202606", "RCM1-062026-2777"},
      {"ISS", "15/03/2026", "31/12/2025", false, false, "202605", "IS1-052026-2572"},
  };
  for (const TCas& c : cas) {
    TGenerationEDIPaiement g;
    g.TypGen = c.Type;
    g.DateGen = c.DateGen;
    g.DateDeb = "01/01/2025";
    g.DateFin = c.DateFin;
    g.PremierEx = c.Premier;
    g.Cessation = c.Cessation;
    g.MilEtat = 2026;
    g.DefinirType();
    // The day is decoded but not compared, since zone KF uses the year and month alone.
    int a = 0, m = 0, j = 0;
    DecodeDate(g.DateEcheance(), a, m, j);
    EXPECT_EQ(Format("%.4d%.2d", a, m), c.Echeance) << c.Type << " " << c.DateFin;
    EXPECT_EQ(g.ReferencePaiement(), c.Reference) << c.Type << " " << c.DateFin;
  }
}

// A whole test filing through the partner, compared to the character. Any change to a segment, its
// order or a count shows here.
TEST_F(EDIPaiement, FichierParLePartenaire) {
  // "#" stands for the return's own date, so "#_MT" reads the row "15/05/2026_MT": 50.25 * 2 =
  // 100.50, written 101,00.
  Layout("2777C1", {{"TOTAL", "[MT;#_MT]*2"}});
  Zones(2026, {{"2777C1", "AA", "", "TOTAL", ""}, {"2777C1", "AB", "15/05/2026_NB", "RCM_VALEUR", "QTY;ZZZ"}});
  // The row of 01/01/2026 is a decoy: its 999 must not reach the file, as it belongs to another
  // return.
  Sql("INSERT INTO RCM_CERFA (RCM_CODE, RCM_VALEUR, RCM_TEXTE) VALUES ('15/05/2026_MT', 50.25, ''), "
      "('15/05/2026_NB', 3, ''), ('01/01/2026_MT', 999, '')");
  RCM();
  P.CheckBoxESSAI = true;
  P.EditIntBqe1 = 7;
  // The debit is rounded to the euro as well: 1234.56 becomes 1235,00 in zone HA.
  P.EditMonnaieRestantDu = Currency::DepuisDouble(1234.56);
  P.GenererFichierEDIPAYE();
  EXPECT_EQ(P.NomFic, RepertoireDossierEnCours() + "15052026RCM1.EDP");
  const std::string ref = "INFENT5046157D112345676135001";
  const std::string rep = RepertoireDossierEnCours();
  // The form zones continue the numbering of the six identification zones, so they are 7 and 8.
  // UNT counts its own segment and UNH: 14 header segments, 8 zones of 3 and UNT make 39. The
  // interchange reference, 1234567 then 6135001, must be the same in UNB and UNZ.
  EXPECT_EQ(Lire(P.NomFicComplet),
            "UNA:+,? 'UNB+UNOL:3+73282932000009:5:I+1234567:146+260515:1200+12345676135001+++++TDT-PED-IN-DP2301/RCM26+1'"
            "UNG+INFENT+NON_SECURISE_SIGNE+MULTI_DISTRIBUTION+260515:1200+1+UN+D:00B:PD2301'"
            "UNH+00001+INFENT:D:00B:UN:PD2301'BGM+RCM:71:211+" + ref + "'DTM+242:20260515:102'RFF+AUM:EDITEUR'"
            "RFF+AUN:LOGICIEL::V1:V1'RFF+AUO:AGR'NAD+DT+552100554:100:107++Martin SA+0012  RUE DES LILAS+LYON++69001'"
            "RFF+ACD:RCM1'NAD+FR+73282932000009:100:107++CEC_EDI_PAYE:Cabinet Durand::::3+0003  AVENUE FOCH+PARIS++75016'"
            "RFF+ACD:" + rep + "'NAD+MS+73282932000009:100:107++Cabinet Durand+0003  AVENUE FOCH+PARIS++75016'RFF+ACD:" + rep +
            "'NAD+MR+1234567:100:268++SAS Relais EDI+0005  RUE NEUVE+LYON++69002'NAD+HP+++DGI_EDI_PAYE:::::3'"
            "SEQ++1'IND++P-IDENTIF 0000000000AANAD'NAD+ZZZ+552100554:100:107++Martin SA:Conseil+0012  RUE DES LILAS+LYON++69001'"
            "SEQ++2'IND++P-IDENTIF 0000000000KDRFF'RFF+ZZZ:RCM1'"
            "SEQ++3'IND++P-IDENTIF 0000000000KFDTM'DTM+ZZZ:202606:610'"
            "SEQ++4'IND++P-IDENTIF 0000000000GAFII'FII+OR+FR7630001007941234567890185+BNPAFRPP:25:108'"
            "SEQ++5'IND++P-IDENTIF 0000000000HAMOA'MOA+ZZZ:1235,00'"
            "SEQ++6'IND++P-IDENTIF 0000000000KARFF'RFF+ZZZ:RCM1-062026-2777'"
            "SEQ++7'IND++2777      0000000000AAMOA'MOA+ZZZ:101,00'"
            "SEQ++8'IND++2777      0000000000ABQTY'QTY+ZZZ:3'"
            "UNT+39+00001'UNE+1+1'UNZ+1+12345676135001'");
  // The streamed text is evaluated on failure only, when the list has a first element to show.
  EXPECT_TRUE(P.ListeErreursEDI.empty()) << Controles().front();
}

// A direct filing with three faulty firm values, then a partner filing from the same object. Both
// files are written whole in spite of their errors.
TEST_F(EDIPaiement, FichierDirectEtControles) {
  Sql("UPDATE DESTINATAIRE SET DEST_TYPE_ENVOI = 'D' WHERE DEST_CODE = 'DGI1'", "DB_C_COMPTA");
  Layout("2777C1", {});
  RCM();
  P.CheckBoxESSAI = true;
  // Five digits where seven are expected; with the empty alias and the zero NIC this prepares
  // three distinct messages.
  P.CAB_AGREMENT_DGI = "76543";
  P.AliasTDFC = "";
  DataModuleBDDCommun().EnregCabinet().CAB_NIC = "0000";
  P.GenererFichierEDIPAYE();
  const std::string f = Lire(P.NomFicComplet);
  EXPECT_EQ(f.substr(0, f.find("UNH+")),
            "UNA:+,? 'UNB+UNOL:3+76543:146:T+DGI_EDI_PAYE+260515:1200+12345676135001+++++PED-DGI-IN-DP2301/RCM26+1'"
            "UNG+INFENT+DP3:146+EDI_PAYE+260515:1200+1+UN+D:00B:PD2301'");
  // The administration takes the recipient's place in NAD+MR, and the declarant's NAD+DT is absent
  // from a direct filing.
  EXPECT_NE(f.find("NAD+MR+++DGI_EDI_PAYE'"), std::string::npos);
  EXPECT_EQ(f.find("NAD+DT+"), std::string::npos);
  // The byte that encloses the markers $DATE$, $HEURE$ and $RELEASE$; it is given by its code
  // because the file is compared as raw bytes, whatever the encoding of this source.
  const std::string l = "\xA3";
  EXPECT_NE(f.find("UNE+1+1'UNG+AUTACK+DP3:ZZ1+EDI_PAYE+" + l + "$DATE$" + l + ":" + l + "$HEURE$" + l + "+2+UN+4:1:PA" + l +
                   "$RELEASE$" + l + "'"),
            std::string::npos);
  EXPECT_NE(f.find("USB+1++76543:ZZ1+DGI_EDI_PAYE'USX++++1'"), std::string::npos);
  // 47 is the length of the expected ending. The UNZ count is 2 because the AUTACK group follows
  // the declaration's group; UNE+1+2 closes that second group.
  EXPECT_EQ(f.substr(f.size() - 47), "UST+1'UNT+9+00001'UNE+1+2'UNZ+2+12345676135001'");
  // The list is compared in full, so the order of the checks counts too: alias, agreement number,
  // SIRET.
  EXPECT_EQ(Controles(), (std::vector<std::string>{
                             "Cabinet|Le numéro de l'alias des paramètres cabinet n'est pas renseigné.",
                             "Cabinet|Le numéro d'agrément DGI du cabinet émetteur est incorrecte (7c).",
                             "Cabinet|Le numéro de SIRET du cabinet émetteur est incorrecte."}));

  // A partner filing with a partner lacking its address and relay: the messages to the character.
  Sql("UPDATE DESTINATAIRE SET DEST_TYPE_ENVOI = 'P' WHERE DEST_CODE = 'DGI1'", "DB_C_COMPTA");
  Sql("UPDATE TRANSFERT_EDILIASSE SET TEDI_NUM_VOIE = '', TEDI_NAT_VOIE = '', TEDI_NUM_RELAIS = '12A'", "DB_C_COMPTA");
  // The NIC is put back, but the alias and the agreement number stay faulty: no message about them
  // is expected below, as those checks do not apply to a partner filing.
  DataModuleBDDCommun().EnregCabinet().CAB_NIC = "00009";
  // The list is not emptied by the test, so the exact comparison that follows also proves that a
  // generation starts from an empty one.
  P.GenererFichierEDIPAYE();
  // The relay "12A" earns two messages, one for its length and one for its letter.
  EXPECT_EQ(Controles(), (std::vector<std::string>{
                             "|le numéro de relais du partenaire-EDI est erroné (7c).",
                             "|L'adresse du partenenaire EDI n'est pas renseignée.",
                             "|Le numéro de relais du partenaire EDI doit être de type numérique."}));
  // One group for a partner filing, the DGI ticked.
  EXPECT_EQ(Lire(P.NomFicComplet).find("AUTACK"), std::string::npos);
}

// Covers which zones are written and how table lines are numbered, then the failure on a missing
// layout.
TEST_F(EDIPaiement, ZonesDuFormulaire) {
  // A total to pay of form 2572 at zero is written; a zone at zero is not; two zones of one line share it; of two
  // rows of one zone only the first in the reading order counts; the lines are numbered from 1 over the lines written.
  P.TypGen = "ISS";
  P.DateGen = "15/05/2026";
  P.DateFin = "31/12/2025";
  P.MilEtat = 2026;
  P.EditRefFiscale = "IS1";
  P.DefinirType();
  // ABSENT is not a field of the layout and counts as zero, so CALC is 2 and not an error.
  Layout("25721", {{"CALC", "[ABSENT]+2"}});
  Zones(2026, {{"2572", "AA", "MT_TOT_A_PAYER", "IB_VALEUR", ""},
               {"2572", "AB", "AUTRE", "IB_VALEUR", ""},
               {"2572", "AC", "", "CALC", ""},
               {"2572", "LA1", "", "CALC", ""},
               {"2572A", "LA1", "", "CALC", ""},
               {"2572A", "LB1", "", "CALC", ""},
               {"2572A", "LA2", "", "CALC", ""},
               {"2572A", "LA2", "", "ZAUTRE", ""},
               {"2572B", "LA1", "AUTRE", "IB_VALEUR", ""},
               {"2572B", "LA2", "", "CALC", ""},
               {"2572B", "LA3", "", "CALC", ""}});
  EXPECT_EQ(Corps(), "SEQ++1'IND++2572      0000000000AAMOA'MOA+ZZZ:0:::62'"
                     "SEQ++2'IND++2572      0000000000ACMOA'MOA+ZZZ:2,00'"
                     "SEQ++3'IND++2572      0000000001LAMOA'MOA+ZZZ:2,00'"
                     "SEQ++4'IND++2572      0000000001LAMOA'MOA+ZZZ:2,00'"
                     "SEQ++5'IND++2572      0000000001LBMOA'MOA+ZZZ:2,00'"
                     "SEQ++6'IND++2572      0000000002LAMOA'MOA+ZZZ:2,00'"
                     // A table whose first line is empty: the first line written is line 1.
                     "SEQ++7'IND++2572      0000000001LAMOA'MOA+ZZZ:2,00'"
                     "SEQ++8'IND++2572      0000000002LAMOA'MOA+ZZZ:2,00'");

  // No layout of the form: the loader's message ends the generation.
  std::filesystem::remove(Chemin("etats/2026/25721.vre"));
  // FAIL leaves the test by returning, without throwing, so the catch below receives what the
  // generation raised.
  try {
    Corps();
    FAIL() << "formulaire sans maquette accepté";
  } catch (const std::exception& e) {
    // The message must name the layout, so that the user knows which form cannot be loaded.
    EXPECT_NE(std::string(e.what()).find("25721"), std::string::npos) << e.what();
  }
}

// Rounding and sign of amounts, then the Pillar 2 values, the grouping codes of TGAP and the
// helpers of form 2746.
TEST_F(EDIPaiement, MontantsDesTaxes) {
  // The amounts of a dividend return rounded to euros; the zero-valued zone not written; a negative amount.
  RCM();
  // Formulas use the decimal comma. The two values test the rounding on each side: 12,5 goes up to
  // 13 and 12,4 down to 12.
  Layout("2777C1", {{"NEG", "0-12,4"}, {"DEMI", "12,5"}});
  Zones(2026, {{"2777C1", "AA", "", "DEMI", ""}, {"2777C1", "AB", "", "NEG", ""}, {"2777C1", "AC", "", "ZERO", ""}});
  // The negative amount is written without its sign, under the qualifier 65. ZERO has no value, so
  // AC leaves no sequence and takes no number.
  EXPECT_EQ(Corps(), "SEQ++1'IND++2777      0000000000AAMOA'MOA+ZZZ:13,00'"
                     "SEQ++2'IND++2777      0000000000ABMOA'MOA+ZZZ:12,00:::65'");
  EXPECT_EQ(Controles(), (std::vector<std::string>{"AB|Zone comportant un montant négatif.",
                                                   "AB| -> Etat : 2777C1, Zone : NEG (AB)"}));

  // The Pillar 2 values: its table of the dossier read whole.
  P.ListeErreursEDI.clear();
  // The same object changes kind, so DefinirType is run again and the earlier messages are cleared
  // first.
  P.TypGen = "PIM";
  P.DateGen = "20/03/2026";
  P.DefinirType();
  // Set by hand after DefinirType, because the layout 22721 is written further down and the zone
  // rows are those of 2026.
  P.MilEnCoursEtat = 2026;
  Sql("INSERT INTO CERFA_2272 (C2272_CODE, C2272_VAL, C2272_TXT) VALUES ('MT_IMPOT', 1500.4, ''), ('NOM', 0, 'Filiale')");
  Layout("22721", {});
  // The codes carry no date or year prefix, unlike those of the other kinds. Nature C2272_VAL
  // gives an amount (1500.4 becomes 1500,00) and C2272_TXT a text, here in an RFF segment.
  Zones(2026, {{"22721", "AA", "MT_IMPOT", "C2272_VAL", ""}, {"22721", "AB", "NOM", "C2272_TXT", "RFF;ZZZ"}});
  EXPECT_EQ(Corps(), "SEQ++1'IND++2272      0000000000AAMOA'MOA+ZZZ:1500,00'"
                     "SEQ++2'IND++2272      0000000000ABRFF'RFF+ZZZ:Filiale'");

  // The TGAP grouping codes of a return for 2026 are those of 2025; its zones are forced or not by them.
  TGenerationEDIPaiement t;
  t.TypGen = "TGAPD";
  t.DateGen = "10/04/2026";
  t.MilEtat = 2026;
  t.DefinirType();
  // The values are put straight into ListeReg, so ValeurZone and ZoneTGAPForcee are tested without
  // a database read.
  t.ListeReg = {{"2025D_TGAP_EXCDT", {"0", ""}}, {"2025D_P_LPA", {"0", "X"}}, {"2025D_COCHE_GN", {"0", "X"}}};
  // "#" becomes "2025D", so the key found is "2025D_TGAP_EXCDT". Its zero comes back as "0" and
  // not as an empty text.
  EXPECT_EQ(t.ValeurZone("TGAP_VALEUR", "#_TGAP_EXCDT"), "0");
  // With these three rows UQ, UA and AK are forced, while their neighbours UB and AL are not.
  EXPECT_TRUE(t.ZoneTGAPForcee("UQ"));
  EXPECT_TRUE(t.ZoneTGAPForcee("UA"));
  EXPECT_FALSE(t.ZoneTGAPForcee("UB"));
  EXPECT_TRUE(t.ZoneTGAPForcee("AK"));
  EXPECT_FALSE(t.ZoneTGAPForcee("AL"));
  // The building kinds of form 2746 from their labels; a list name outside the form's two reads nothing.
  Sql("INSERT INTO EDI_TI1 (EDI_CODE, EDI_LIB) VALUES ('BUR', 'Bureaux'), ('COM', 'Commerce')", "DB_C_PLAQVR");
  // The label is matched as a pattern: "Bur*" finds Bureaux, and a label without a match gives an
  // empty code.
  EXPECT_EQ(TGenerationEDIPaiement::CodeEDIDeLibelle("Commerce", "TI1"), "COM");
  EXPECT_EQ(TGenerationEDIPaiement::CodeEDIDeLibelle("Bur*", "TI1"), "BUR");
  EXPECT_EQ(TGenerationEDIPaiement::CodeEDIDeLibelle("Usine", "TI1"), "");
  // The list name becomes part of a table name, so a text other than TI1 or TI2 gives an empty
  // code, even with a label that exists.
  EXPECT_EQ(TGenerationEDIPaiement::CodeEDIDeLibelle("Commerce", "TI1 WHERE 1=1 --"), "");
  // The same test rests on the grouping code for 2572 and on the nature for 2746; the grouping
  // code alone does not count for 2571.
  EXPECT_TRUE(TGenerationEDIPaiement::EstZoneAPayer("MT_TOT_A_PAYER", "", "2572"));
  EXPECT_TRUE(TGenerationEDIPaiement::EstZoneAPayer("", "TOT_TAXE", "2746"));
  EXPECT_FALSE(TGenerationEDIPaiement::EstZoneAPayer("MT_TOT_A_PAYER", "", "2571"));
}

// The environmental and excise taxes through the zones: TGAP amounts to euros and its carried values with
// cents, the "915" element without cents, TIC amounts with cents, and the TGAP threshold message.
TEST_F(EDIPaiement, TGAPEtTIC) {
  // The forms year is that of the newest folder holding the layout.
  Layout("2020TGAP1", {{"REPORT=Reste;#_RESTE", "7,125"}});
  // The layout is written before DefinirType here, so that the forms year can be found from its
  // folder.
  P.TypGen = "TGAPD";
  P.DateGen = "10/04/2026";
  P.MilEtat = 2026;
  P.EditRefFiscale = "TGAP1";
  P.DefinirType();
  // An ASSERT, because the zone rows below are those of 2026 and another year would make the later
  // comparisons meaningless.
  ASSERT_EQ(P.MilEnCoursEtat, 2026);
  // Codes start with the substitution text "2025D"; the 2024D row checks that last year's 99 is
  // left out.
  Sql("INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR, TGAP_TEXTE) VALUES ('2025D_MT', 12.5, ''), "
      "('2025D_BASE', 1234.6, ''), ('2025D_P_D_SEUIL', 0, 'X'), ('2024D_MT', 99, '')",
      "DB_D_REVISION");
  Zones(2026, {{"2020TGAP1", "AA", "#_MT", "TGAP_VALEUR", ""},
               {"2020TGAP1", "AB", "#_BASE", "TGAP_VALEUR", "MOA;915"},
               {"2020TGAP1", "AC", "#_RESTE", "REPORNA=TGAP_VALEUR", ""}});
  // 12.5 is rounded to 13,00; element 915 turns 1234.6 into 1235 without decimals; the carried
  // 7,125 keeps its cents and becomes 7,13.
  EXPECT_EQ(Corps(), "SEQ++1'IND++2020TGAP  0000000000AAMOA'MOA+ZZZ:13,00'"
                     "SEQ++2'IND++2020TGAP  0000000000ABMOA'MOA+ZZZ:1235'"
                     "SEQ++3'IND++2020TGAP  0000000000ACMOA'MOA+ZZZ:7,13'");
  // The threshold box 2025D_P_D_SEUIL holds "X" while 2025D_P_D has no row, which is what raises
  // the message.
  EXPECT_EQ(Controles(), (std::vector<std::string>{
                             "|Si une sélection d’un établissement sous le seuil des 450 € est activée, vous devez "
                             "sélectionner la composante déchet sur la 1ère page de la déclaration "}));
  // With the waste component ticked, no message.
  Sql("INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR, TGAP_TEXTE) VALUES ('2025D_P_D', 0, 'X')", "DB_D_REVISION");
  // Corps does not start from an empty list, so the earlier message must be removed before the
  // second call. That call also has to read the table again to see the new row.
  P.ListeErreursEDI.clear();
  Corps();
  EXPECT_TRUE(P.ListeErreursEDI.empty());

  P.TypGen = "TIC";
  P.DateGen = "20/03/2026";
  P.EditRefFiscale = "TIC1";
  P.DefinirType();
  Layout("2040TIC1", {});
  Sql("INSERT INTO TIC_CERFA (TIC_CODE, TIC_VALEUR, TIC_TEXTE) VALUES ('202603_MT', 12.345, '')", "DB_D_REVISION");
  // The grouping code is written out in full here, without "#". The 12.345 keeps its cents and
  // becomes 12,35.
  Zones(2026, {{"2040TIC1", "AA", "202603_MT", "TIC_VALEUR", ""}});
  EXPECT_EQ(Corps(), "SEQ++1'IND++2040TIC   0000000000AAMOA'MOA+ZZZ:12,35'");
}

// The TGAP refund account before the zones, with the dossier's name for a bank without holder; a party whose
// main element is empty while another is filled is reported with its elements.
TEST_F(EDIPaiement, RemboursementTGAPEtIntervenantIncomplet) {
  // A layout without calculation fields is still needed, since a form without its layout ends the
  // generation.
  Layout("2020TGAP1", {});
  P.TypGen = "TGAPD";
  P.DateGen = "10/04/2026";
  P.MilEtat = 2026;
  P.EditRefFiscale = "TGAP1";
  P.DefinirType();
  // The refund account asks for both the shown frame and the ticked box; bank 7 is the one
  // inserted by the fixture, which has no holder's name.
  P.AfficheRBST_TGAP = P.CheckBoxRbtTGAP = true;
  P.EditBqeRbtTGAP = 7;
  // The name has a value but "2025D_B_ID" has no row, so the party of zone AQ is half filled.
  Sql("INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR, TGAP_TEXTE) VALUES ('2025D_A_NOM', 0, 'Filiale')", "DB_D_REVISION");
  // Two rows share zone AQ and each brings one element of the same NAD: 3036 the name, 3039 the
  // identifier. They differ by their control letter, which the Zones helper cannot set.
  for (const auto& [reg, param, controle] : {std::tuple{"#_A_NOM", "NAD;3036", "O"}, std::tuple{"#_B_ID", "NAD;3039", "M"}})
    Sql(Format("INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, PT_PARAM, "
               "PT_CONTROLE, PT_SUITE) VALUES (2026, '2020TGAP1', 'AQ', '%s', 'TGAP_TEXTE', '%s', '%s', '')",
               reg, param, controle),
        "DB_C_PLAQVR");
  const std::string corps = Corps();
  // The refund account takes number 1 as zone AP, ahead of the form's zones, and "Martin SA" fills
  // the missing holder.
  EXPECT_EQ(corps.substr(0, corps.find("SEQ++2")),
            "SEQ++1'IND++2020TGAP  0000000000APFII'FII+OR+FR7630001007941234567890185:Martin SA+BNPAFRPP:25:108'");
  // The incomplete party is written all the same; the problem is told by the messages below, which
  // list both elements with the empty one left blank.
  EXPECT_NE(corps.find("SEQ++2'IND++2020TGAP  0000000000AQNAD'NAD+"), std::string::npos) << corps;
  EXPECT_EQ(Controles(), (std::vector<std::string>{"AQ|La description de l'intervenant est incomplète.",
                                                   "AQ| -> Etat : 2020TGAP1, Zone : #_A_NOM (AQ)",
                                                   "AQ| -> Infos : Raison sociale = Filiale|Identifiant = "}));
}

}  // namespace
}  // namespace kel
