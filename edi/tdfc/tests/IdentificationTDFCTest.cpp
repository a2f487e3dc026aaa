// The identification forms of a message on the test dossier: F-IDENTIF to the byte, its tax category,
// regime and kind as a table of cases, cessation, provisional filing and the group's reference; OGID00 to
// the byte, the legal-form codes and the centre's situation as to VAT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/HistoriqueEDI.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

// Builds the identification text of a tax-package message for dossier D1 and compares it with
// expected segments. The data comes from three places: rows written with Sql (name, address, NAF,
// country), the dossier record held in memory (chart, tax kind, regime) and the fields of the
// generator G. A test changes one of them, calls Fiche or OGA, then reads the returned text, the
// two counters or the error list. G lives for a whole test, so its flags, references and errors
// carry over from one call to the next unless the test resets them.
class IdentificationTDFC : public TRunTDFCTest {
protected:
  IdentificationTDFC() {
    Sql("UPDATE DOSSIER SET DOS_RS = 'Martin', DOS_PRENOM = 'Paul', DOS_MORALE = FALSE, DOS_SIREN = '732829320', "
        "DOS_NUM_VOIE = '12', DOS_NAT_VOIE = 'RUE DES LILAS', DOS_CPLT = 'BAT B', DOS_HAMEAU = '', DOS_BUREAU = 'LYON', "
        "DOS_POSTAL = '69001', DOS_PAYS = 'FR', DOS_NAF = '6920Z', DOS_ARRET_ACTIVITE = 0, DOS_ETRANGER = FALSE, "
        "DOS_IMPOSITION_FR = FALSE WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    Dossier("BIC", 'S', "RN");
    G.RefFiscale = "IS1";
    G.RefFiscaleCVAE = "CVAE1";
    G.RefFiscaleCFE = "CFE9";
  }
  // Writes to the shared record in memory and leaves the DOSSIER row alone; an SQL update of these
  // three columns would not be the same change. The other dossier data of these tests goes through
  // Sql.
  static void Dossier(const char* Plan, char Imposition, const char* Regime) {
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.PR_CODE = Plan;
    d.DOS_IMP = Imposition;
    d.DOS_REG_FISC = Regime;
  }
  // The string starts with leftover text, so a comparison of the whole result also proves that the
  // generator replaces its content instead of adding to it. The counters restart at zero, which
  // makes NbZones and NbSegments those of this call. The 7 passed in does not shift the numbering:
  // the expected text still starts at SEQ++1.
  std::string Fiche(bool CFE = false, bool CVAE = false, const std::string& Groupe = "") {
    NbZones = NbSegments = 0;
    std::string s = "reste d'un appel précédent";
    G.GenererFicheIdentification(NbZones, 7, s, CFE, CVAE, Groupe, NbSegments);
    return s;
  }
  // Works like Fiche for the OGID00 form, again with leftover text in the string that must be gone
  // from the result.
  std::string OGA() {
    NbZones = NbSegments = 0;
    std::string s = "reste";
    G.GenererIdentificationOGA(NbZones, 1, s, NbSegments);
    return s;
  }
  // The CAV value of a characteristic, or "-" when the zone is not written.
  static std::string Valeur(const std::string& Fiche, const std::string& Caracteristique) {
    // The zone is found by its characteristic and not by its position. For TCF the search is for
    // CCI+++TCF:LIS:211' and the value is read from the segment just after it.
    const std::string cci = "CCI+++" + Caracteristique + ":LIS:211'";
    const size_t p = Fiche.find(cci);
    if (p == std::string::npos) return "-";
    const std::string cav = "CAV+";
    const size_t v = p + cci.size();
    // A characteristic without a CAV behind it gives an empty string, which keeps it apart from
    // the "-" of a zone that was not written.
    if (Fiche.compare(v, cav.size(), cav) != 0) return "";
    // For CAV+BI:TCF:211' the colon is 6 characters after v; taking off the 4 of "CAV+" leaves a
    // length of 2, so the result is BI.
    return Fiche.substr(v + cav.size(), Fiche.find(':', v) - v - cav.size());
  }
  // Four fields are joined, empty ones included: a message without a second label ends with a bar,
  // and one without a value shows two bars in a row.
  std::vector<std::string> Messages() const {
    std::vector<std::string> r;
    for (const auto& m : G.ListeErreursEDI)
      r.push_back(m->Etat + "|" + m->Valeur + "|" + m->LibelleErreur1 + "|" + m->LibelleErreur2);
    return r;
  }
  int32_t NbZones = 0;
  int32_t NbSegments = 0;
};

TEST_F(IdentificationTDFC, FicheAuOctet) {
  // The previous exercise runs from July to December 2023. It gives the end date 20231231 in zone
  // CD and the length of 6 months in zone CE.
  Parametre("PAR_DEB_EX1", Variant(EncodeDate(2023, 7, 1)));
  Parametre("PAR_FIN_EX1", Variant(EncodeDate(2023, 12, 31)));
  const std::string fiche = Fiche();
  const std::string attendu =
      "SEQ++1'IND++F-IDENTIF 2500000000AANAD'NAD+ZZZ+732829320:100:ZZZ++Martin Paul+0012  RUE DES LILAS:BAT B+LYON++69001+FR'"
      "SEQ++2'IND++F-IDENTIF 2500000000ABRFF'RFF+ZZZ:6920Z'"
      "SEQ++3'IND++F-IDENTIF 2500000000BACCI'CCI+++TCF:LIS:211'CAV+BI:TCF:211'"
      "SEQ++4'IND++F-IDENTIF 2500000000BBCCI'CCI+++TRF:LIS:211'CAV+RN:TRF:211'"
      "SEQ++5'IND++F-IDENTIF 2500000000BCCCI'CCI+++TBS:LIS:211'CAV+IS:TBS:211'"
      "SEQ++6'IND++F-IDENTIF 2500000000BFCCI'CCI+++TDP:LIS:211'CAV+NOR:TDP:211'"
      "SEQ++7'IND++F-IDENTIF 2500000000CADTM'DTM+ZZZ:20240101:102'"
      "SEQ++8'IND++F-IDENTIF 2500000000CBDTM'DTM+ZZZ:20241231:102'"
      "SEQ++9'IND++F-IDENTIF 2500000000CCDTM'DTM+ZZZ:12:802'"
      "SEQ++10'IND++F-IDENTIF 2500000000CDDTM'DTM+ZZZ:20231231:102'"
      "SEQ++11'IND++F-IDENTIF 2500000000CEDTM'DTM+ZZZ:6:802'"
      "SEQ++12'IND++F-IDENTIF 2500000000DACUX'CUX+3:EUR'"
      "SEQ++13'IND++F-IDENTIF 2500000000KDRFF'RFF+ZZZ:IS1'";
  // Each zone has three segments, SEQ, IND and its data, and the four characteristic zones (BA,
  // BB, BC, BF) add a CAV: 13 * 3 + 4 = 43.
  const int32_t zones = 13, segments = 13 * 3 + 4;
  EXPECT_EQ(fiche, attendu);
  EXPECT_EQ(NbZones, zones);
  EXPECT_EQ(NbSegments, segments);
  EXPECT_TRUE(G.PresenceFIDENTIF);
  EXPECT_TRUE(G.ListeErreursEDI.empty());

  // A legal person is named by its company name alone; a NAF code of four characters is reported.
  Sql("UPDATE DOSSIER SET DOS_MORALE = TRUE, DOS_NAF = '692 ' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  // The NAF code is stored with a trailing blank, "692 ", and the message shows it without the
  // blank.
  const std::string morale = Fiche();
  EXPECT_NE(morale.find("++Martin+0012  RUE"), std::string::npos) << morale;
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Fiche dossier|692|Le code NAF n'est pas renseigné correctement.|"}));
  EXPECT_TRUE(G.ErreurFichier);

  // A non-commercial chart gives no previous exercise; the previous exercise declared has none before it here.
  Dossier("BNC", 'R', "RN");
  EXPECT_EQ(Fiche().find("CDDTM"), std::string::npos);
  Dossier("BIC", 'S', "RN");
  // The dates move to the previous exercise: July to December 2023 in CA and CB, 6 months in CC.
  // DACUX then follows directly as zone 10, which shows that CD and CE are absent.
  G.ExerciceAnterieur = true;
  const std::string anterieure = Fiche();
  EXPECT_NE(anterieure.find("CADTM'DTM+ZZZ:20230701:102'SEQ++8'IND++F-IDENTIF 2500000000CBDTM'DTM+ZZZ:20231231:102'"
                            "SEQ++9'IND++F-IDENTIF 2500000000CCDTM'DTM+ZZZ:6:802'SEQ++10'IND++F-IDENTIF 2500000000DACUX"),
            std::string::npos)
      << anterieure;

  // A group's 2258 of the previous exercise declares it too; the same value outside a 2258 run does not.
  G.ExerciceAnterieur = false;
  // Taken again with the flag off, this is the reference text for the comparisons below. The one
  // kept from the first call no longer fits, because the company kind and NAF code have changed
  // since.
  const std::string courante = Fiche();
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('DPP_GRP_EXERCICE', 0, 'NM1')");
  EXPECT_EQ(Fiche(), courante);
  // Both conditions are needed: the row holds NM1 and the run is a 2258 one. With the row set to N
  // the current exercise comes back even though the flag is still on.
  G.Generation2258 = true;
  EXPECT_EQ(Fiche(), anterieure);
  Sql("UPDATE EXTRA_COMPTABLE SET EC_LIB = 'N' WHERE EC_CODE = 'DPP_GRP_EXERCICE'");
  EXPECT_EQ(Fiche(), courante);
  G.Generation2258 = false;
}

TEST_F(IdentificationTDFC, CategorieRegimeEtNature) {
  struct Cas {
    const char* Plan;
    char Imposition;
    const char* Regime;
    const char* Pays;
    bool ImposeFR;
    bool CFE, CVAE;
    const char* Groupe;
    const char* Categorie;
    const char* RegimeEDI;
    const char* Nature;  // "-": no TBS zone
  };
  // The rows show which input wins. The same BIC dossier in Belgium gives NE, but RN once it is
  // taxed in France. A notary chart gives BC/DC under R and BI/RS under S. CVAE, CFE and a group
  // code replace the regime that the chart would give, and the first two also drop the TBS zone.
  const Cas cas[] = {
      {"NOT", 'R', "RN", "FR", false, false, false, "", "BC", "DC", "-"},
      {"NOT", 'S', "RS", "FR", false, false, false, "", "BI", "RS", "IS"},
      {"AGR", 'S', "RS", "FR", false, false, false, "", "BI", "RS", "IS"},
      {"AGR", 'R', "RN", "FR", false, false, false, "", "BA", "BN", "-"},
      {"BIC", 'R', "RN", "BE", false, false, false, "", "BI", "NE", "IR"},
      {"BIC", 'R', "RN", "BE", true, false, false, "", "BI", "RN", "IR"},
      {"BIC", 'S', "SS", "BE", false, false, false, "", "BI", "SE", "IS"},
      {"SCM", 'R', "RS", "FR", false, false, false, "", "BI", "MS", "IR"},
      {"ASS", 'S', "RN", "FR", false, false, false, "", "BI", "RN", "IS"},
      {"BNC", 'R', "RN", "FR", false, false, false, "", "BC", "DC", "-"},
      {"SCI", 'R', "RN", "FR", false, false, false, "", "RF", "72", "-"},
      {"LMN", 'R', "RN", "FR", false, false, false, "", "RF", "TR", "-"},
      {"BIC", 'S', "RN", "FR", false, false, true, "", "FL", "CV", "-"},
      {"BIC", 'S', "RN", "FR", false, true, false, "", "FL", "CF", "-"},
      {"BIC", 'S', "RN", "FR", false, false, false, "GT", "BI", "GT", "IS"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.Plan) + c.Imposition + c.Regime + c.Pays + (c.ImposeFR ? " imposé" : "") + c.Groupe +
                 (c.CVAE ? " CVAE" : "") + (c.CFE ? " CFE" : ""));
    Dossier(c.Plan, c.Imposition, c.Regime);
    // Country and French taxation are read from the table, while the chart, kind and regime set
    // just above are read from memory, so each case has to write to both.
    Sql(Format("UPDATE DOSSIER SET DOS_PAYS = '%s', DOS_IMPOSITION_FR = %s WHERE DOS_CODE = 'D1'", c.Pays,
               c.ImposeFR ? "TRUE" : "FALSE"),
        "DB_C_COMMUN");
    // Errors add up on G; without this reset one failing case would also fail the empty-list check
    // of the cases after it.
    G.ViderErreurs();
    const std::string fiche = Fiche(c.CFE, c.CVAE, c.Groupe);
    EXPECT_EQ(Valeur(fiche, "TCF"), c.Categorie);
    EXPECT_EQ(Valeur(fiche, "TRF"), c.RegimeEDI);
    EXPECT_EQ(Valeur(fiche, "TBS"), c.Nature);
    EXPECT_TRUE(G.ListeErreursEDI.empty());
  }
  // A corporate-tax SCM is reported before its kind.
  Dossier("SCM", 'S', "RN");
  G.ViderErreurs();
  // The error does not stop the form: the TBS zone is still written with IS.
  EXPECT_EQ(Valeur(Fiche(), "TBS"), "IS");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Fiche dossier||Un dossier en régime SCM ne peut-être de type IS.|"}));
}

TEST_F(IdentificationTDFC, CessationProvisoireEtReferences) {
  struct Cas {
    int Arret;
    const char* Zone;  // the CCI TCD and what follows it
  };
  // Codes 1 and 2 give CSS and code 3 gives DCD. Code 4 writes the characteristic without a value,
  // so the next zone starts right behind it.
  const Cas cas[] = {{1, "CAV+CSS:TCD:211'"}, {2, "CAV+CSS:TCD:211'"}, {3, "CAV+DCD:TCD:211'"}, {4, "SEQ++"}};
  for (const Cas& c : cas) {
    Sql(Format("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = %d WHERE DOS_CODE = 'D1'", c.Arret), "DB_C_COMMUN");
    const std::string fiche = Fiche();
    const std::string tcd = "IND++F-IDENTIF 2500000000BDCCI'CCI+++TCD:LIS:211'";
    const size_t p = fiche.find(tcd);
    // The test must stop here when the zone is missing: npos plus a length wraps round to a small
    // offset, and the comparison below would look at the wrong place.
    ASSERT_NE(p, std::string::npos) << c.Arret;
    EXPECT_EQ(fiche.compare(p + tcd.size(), std::string(c.Zone).size(), c.Zone), 0) << c.Arret;
  }
  Sql("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 0 WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  EXPECT_EQ(Fiche().find("TCD"), std::string::npos);

  // A provisional filing whose date is incomplete: kind DPR, no date zone; with its date, DTM CF.
  G.DepotProvisoire = true;
  std::string fiche = Fiche();
  EXPECT_EQ(Valeur(fiche, "TDP"), "DPR");
  EXPECT_EQ(fiche.find("CFDTM"), std::string::npos);
  G.DateDepotProvisoire = EncodeDate(2024, 9, 30);
  EXPECT_NE(Fiche().find("IND++F-IDENTIF 2500000000CFDTM'DTM+ZZZ:20240930:102'"), std::string::npos);

  // The reference: typed, CVAE, CFE, the group's from its stored reference or from the typed one.
  auto reference = [](const std::string& F) { return F.substr(F.rfind("RFF+ZZZ:")); };
  // The reference is searched from the end because the NAF code is also written as RFF+ZZZ, near
  // the start of the form.
  EXPECT_EQ(reference(Fiche()), "RFF+ZZZ:IS1'");
  EXPECT_EQ(reference(Fiche(false, true)), "RFF+ZZZ:CVAE1'");
  EXPECT_EQ(reference(Fiche(true, false)), "RFF+ZZZ:CFE9'");
  EXPECT_EQ(reference(Fiche(false, false, "GM")), "RFF+ZZZ:IS1'");
  // With nothing stored for the head and IS1 typed, GT gives ISGROUPE1, while GM above keeps IS1.
  EXPECT_EQ(reference(Fiche(false, false, "GT")), "RFF+ZZZ:ISGROUPE1'");
  EcrireReferenceObligationFiscale("TDFCTETE", "ISTETE7");
  EXPECT_EQ(reference(Fiche(false, false, "GT")), "RFF+ZZZ:ISTETE7'");
  // The stored ISTETE7 is still there, but a typed TS2 goes before it.
  G.RefFiscale = "TS2";
  EXPECT_EQ(reference(Fiche(false, false, "GT")), "RFF+ZZZ:TS2'");

  // A premises-contribution message while exercise N is not over declares N-1; the others N.
  Parametre("PAR_DEB_EX1", Variant(EncodeDate(2023, 7, 1)));
  Parametre("PAR_FIN_EX1", Variant(EncodeDate(2023, 12, 31)));
  // The end of exercise N is set far ahead because this fixture does not fix the clock: N must
  // count as not over on the day the test runs.
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2099, 12, 31);
  EXPECT_NE(Fiche(true, false).find("CADTM'DTM+ZZZ:20230701:102'"), std::string::npos);
  EXPECT_NE(Fiche().find("CADTM'DTM+ZZZ:20240101:102'"), std::string::npos);
}

TEST_F(IdentificationTDFC, FicheOGA) {
  Sql("INSERT INTO STATUT (STA_CODE, STA_ABRG) VALUES ('S1', 'SARL')", "DB_C_COMMUN");
  Sql("INSERT INTO STATUT (STA_CODE, STA_ABRG) VALUES ('S2', 'SAS')", "DB_C_COMMUN");
  Sql("INSERT INTO STATUT (STA_CODE, STA_ABRG) VALUES ('S3', 'SCI')", "DB_C_COMMUN");
  // The code is found through the short name in STATUT: SARL gives SRL and SCI gives SC. SAS, and
  // a code without a row, both give ENT.
  EXPECT_EQ(TGenerationTDFC::CodeFormeJuridique("S1"), "SRL");
  EXPECT_EQ(TGenerationTDFC::CodeFormeJuridique("S2"), "ENT");
  EXPECT_EQ(TGenerationTDFC::CodeFormeJuridique("S3"), "SC");
  EXPECT_EQ(TGenerationTDFC::CodeFormeJuridique("INCONNU"), "ENT");

  const KELValSQL& sql = KELValSQLJet::Instance();
  Sql("UPDATE DOSSIER SET STA_CODE = 'S1', DOS_DEB_EX0 = " + sql.LaDate(EncodeDate(2024, 1, 1)) +
          ", DOS_FIN_EX0 = " + sql.LaDate(EncodeDate(2024, 12, 31)) + " WHERE DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  // The parameters table is left with one row, so the values of the form come from the columns set
  // here.
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_CODE, PAR_ACT_FAMILLE_OGA, PAR_ACT_LIBRE_OGA, PAR_ADHER_SCONS) VALUES (1, 'FAM1', '', 'O')");
  // Of this label only the leading 4 reaches zone DA.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('OGBIC03Q8', 0, '4 - Autre')");
  // The amount goes out without its sign, with a comma and four decimals: -12.5 becomes 12,5000
  // with 65 behind it.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('OG91Q8', 0, -12.5)");
  G.NomEditeur = "Editeur";
  G.NomLogiciel = "Logiciel";
  G.DeclarationRectificative = true;
  DataModuleBDDCommun().EnregCabinet().CAB_TYPE = 'E';
  const std::string attendu =
      "SEQ++1'IND++OGID00    2500000000ABCCI'CCI+++TFJ:LIS:211'CAV+SRL:TFJ:211'"
      "SEQ++2'IND++OGID00    2500000000BADTM'DTM+ZZZ:20240101:102'"
      "SEQ++3'IND++OGID00    2500000000BBDTM'DTM+ZZZ:20241231:102'"
      "SEQ++4'IND++OGID00    2500000000CCCUX'CUX+3:EUR'"
      "SEQ++5'IND++OGID00    2500000000FANAD'NAD+ZZZ+++Editeur'"
      "SEQ++6'IND++OGID00    2500000000FBNAD'NAD+ZZZ+++Logiciel'"
      "SEQ++7'IND++OGID00    2500000000DCCCI'CCI+++TBX:LIS:211'CAV+X:TBX:211'"
      "SEQ++8'IND++OGID00    2500000000DLCCI'CCI+++T1N:LIS:211'CAV+1:T1N:211'"
      "SEQ++9'IND++OGID00    2500000000EARFF'RFF+ZZZ:FAM1'"
      "SEQ++10'IND++OGID00    2500000000DACCI'CCI+++T1N:LIS:211'CAV+4:T1N:211'"
      "SEQ++11'IND++OGID00    2500000000ECPCD'PCD+ZZZ:12,5000+65'";
  EXPECT_EQ(OGA(), attendu);
  EXPECT_EQ(NbZones, 11);
  // SEQ and IND for 11 zones make 22, CCI and CAV for the four characteristic zones make 8, and
  // the other 7 zones have one segment each: 37.
  EXPECT_EQ(NbSegments, 11 * 2 + 4 * 2 + 7);
  EXPECT_TRUE(G.ListeErreursEDI.empty());
  // OGID00 on its own does not mark the F-IDENTIF form as present.
  EXPECT_FALSE(G.PresenceFIDENTIF);

  // An accounting firm not of kind E or A sends no DC zone; no VAT situation is an error that says where to fill it.
  DataModuleBDDCommun().EnregCabinet().CAB_TYPE = 'C';
  // Deleting the rows also removes the answer behind zone DA, so the zone disappears and the VAT
  // message is raised instead.
  Sql("DELETE FROM EXTRA_COMPTABLE");
  const std::string sans = OGA();
  EXPECT_EQ(sans.find("DCCCI"), std::string::npos);
  EXPECT_EQ(sans.find("DACCI"), std::string::npos);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "||La situation de l'OGA au regard de la TVA n'est pas renseignée ! |(A renseigner "
                            "Fichiers-Paramètres-Destinataires-OGA, ou directement sur l'état OGBIC03)."}));
}

}  // namespace
}  // namespace kel
