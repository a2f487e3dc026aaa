// The VAT return file written to the byte on a dossier of an installed firm: envelope and headers of the
// partner and direct sendings, the identification and payment zones, the form zones of a small zone table,
// the consistency controls, the refund request files and the prepared log rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/GenerationEDITVA.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "edi/tests/OutilsEDITest.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

class GenerationEDITVA : public TDossierOuvertTest {
protected:
  GenerationEDITVA() : FRepEtat(ParametrageCommun().RepEtat) {
    ParametrageCommun().RepEtat = Chemin("etats");
    // The delivered booklet base, whose zone table each test fills.
    test::OuvrirBaseLivreeEDI(FPlaq, "DB_C_PLAQVR", Chemin("prog/Base"), Chemin("commun/C_PLAQVR.MDB"));
    Sql("UPDATE DOSSIER SET DOS_RS = 'ACME', DOS_PRENOM = 'Jean', DOS_MORALE = TRUE, DOS_SIREN = '123456782', "
        "DOS_NIC = '00010', DOS_PROFESSION = 'Commerce', DOS_NUM_VOIE = '12', DOS_NAT_VOIE = 'RUE HAUTE', "
        "DOS_BUREAU = 'PARIS', DOS_POSTAL = '75001', DOS_PAYS = 'FR' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
    c.CAB_TYPE = 'C';
    c.CAB_RS = "CABINET X";
    c.CAB_SIREN = "123456782";
    c.CAB_NIC = "00010";
    c.CAB_NUM_VOIE = "3";
    c.CAB_NAT_VOIE = "PLACE DU MARCHE";
    c.CAB_BUREAU = "LYON";
    c.CAB_POSTAL = "69001";
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS, TEDI_NUM_RELAIS, TEDI_NUM_VOIE, "
        "TEDI_NAT_VOIE, TEDI_BUREAU, TEDI_POSTAL) VALUES (4, 'SA', 'RELAIS', '1234567', '1', 'RUE B', 'NANTES', '44000')",
        "DB_C_COMPTA");
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_IBAN, BQE_SWIFT) VALUES "
        "(1, '1', 'D1', 'BANQUE A', 'FR76 3000 1007 9412 3456 7890 185', 'BDFEFRPP'), "
        "(2, '1', 'D1', 'BANQUE B', 'DE12 3456 7890 12', 'ABC')",
        "DB_C_COMMUN");
    G.MaskEditDeclaration = "02/2025";
    G.MaskEditDate = "05/03/2025";
    G.MaskEditHeure = "14:07";
    G.EditRefEmet = "0000042";
    G.EditRefSysteme = "SYS";
    G.EditCodeRegime = "RM";
    G.RegimeTVA = "RM";
    G.AnneeGen = 2025;
    G.MoisGen = 2;
    G.NOM_EDITEUR_TDFC = "EDITEUR";
    G.NOM_LOGICIEL = "KEL";
    G.VERSION_LOG = "1.0";
    G.NUMERO_AGREMENT_TDFC = "AGR1";
    G.PartenaireEDI = 4;
    G.NomFic = "1 D1";
    G.RepertoireTemporaire = Chemin("temp");
    G.EditCheminCreation = "/envois";
    G.MillesimeLiasseTVAEncours = 2025;
    G.Horloge = [] { return EncodeDate(2025, 3, 5) + EncodeTime(14, 7, 0, 0); };
    std::filesystem::create_directories(Chemin("temp"));
  }
  ~GenerationEDITVA() override {
    FPlaq.Close();
    ParametrageCommun().RepEtat = FRepEtat;
  }

  // A layout page of the VAT layouts' year: its title and its calculations (code, formula).
  void Page(const std::string& Nom, const std::string& Titre,
            std::initializer_list<std::pair<const char*, const char*>> Calculs) {
    std::filesystem::create_directories(Chemin("etats/2025"));
    test::EcrireLayoutEDI(Chemin("etats/2025/" + Nom + ".vre"), Titre, 400, Calculs);
  }

  // A return of the declared month with its lines (reference, text, pre-tax, VAT; "" for NULL).
  void Retour(std::initializer_list<std::array<const char*, 4>> Lignes_, bool Acompte = false, int Assujetti = 0,
              int Annee = 2025, int Mois = 2) {
    const int32_t ct = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, %s, FALSE, %d)",
               Annee, Mois, Acompte ? "TRUE" : "FALSE", Assujetti),
        true);
    for (const auto& l : Lignes_) {
      auto nombre = [](const char* v) { return std::string(*v ? v : "NULL"); };
      Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA) VALUES (%d, '%s', '%s', %s, %s)",
                 ct, l[0], l[1], nombre(l[2]), nombre(l[3])));
    }
  }
  // Rows of the zone table: form, zone, reference, nature, parameters, control.
  static void Zones(std::initializer_list<std::array<const char*, 6>> Lignes_) {
    for (const auto& z : Lignes_)
      KELBdd::ExecuterSQL("DB_C_PLAQVR",
                          Format("INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, "
                                 "PT_PARAM, PT_CONTROLE) VALUES (2025, '%s', '%s', '%s', '%s', '%s', '%s')",
                                 z[0], z[1], z[2], z[3], z[4], z[5]));
  }
  static std::string Lire(const std::string& Chemin_) {
    std::ifstream e(Chemin_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> r;
    for (const auto& m : G.ListeErreursEDI) r.push_back(m->CodeZone + "|" + m->LibelleErreur1);
    return r;
  }
  bool AMessage(const std::string& Texte) const {
    for (const auto& m : G.ListeErreursEDI)
      if (m->LibelleErreur1.find(Texte) != std::string::npos) return true;
    return false;
  }

  std::string FRepEtat;
  TKELDataBase FPlaq;
  TGenerationEDITVA G;
};

// A partner sending of a monthly return, to the byte: envelope without AUTACK group (UNZ counts 1), the
// declarant, firm, relay and tax office, the identification and payment zones, the form zones.
TEST_F(GenerationEDITVA, EnvoiParPartenaireAuCaractere) {
  Retour({{"16", "", "1000", "200.4"}, {"TVA25", "", "", ""}});
  Zones({{"3310CA3", "GA", "16", "TVA", "MOA", ""}, {"3310CA3", "KA", "", "TVA27", "MOA", ""}});
  G.ListeCalcul = {{"TVA25", "50"}, {"TVA27", "0"}};
  G.EditIntBqe1 = 1;
  G.EditMonnaieRestantDu = Currency::DepuisDouble(1234.5);
  G.GenererFichierEDITVA(false);
  ASSERT_EQ(G.ListeFicGen.size(), 1u);
  EXPECT_EQ(std::filesystem::path(G.ListeFicGen[0]).filename().string(), "1 D1022025-1407.TVA");
  EXPECT_EQ(Lire(G.ListeFicGen[0]),
            "UNA:+,? 'UNB+UNOL:3+12345678200010:5:I+1234567:146+250305:1407+SYS0000042+++++TDT-PED-IN-TV2601'"
            "UNG+INFENT+NON_SECURISE_SIGNE+MULTI_DISTRIBUTION+250305:1407+1+UN+D:00B:TD2601'"
            "UNH+00001+INFENT:D:00B:UN:TD2601'BGM+IDT:71:211+INFENT5927665D1SYS0000042'DTM+242:20250305:102'"
            "RFF+AUM:EDITEUR'RFF+AUN:KEL::1.0:1.0'RFF+AUO:AGR1'NAD+DT+123456782:100:107++ACME+0012  RUE HAUTE+PARIS++75001'"
            "NAD+FR+12345678200010:100:107++CEC_EDI_TVA:CABINET X::::3+0003  PLACE DU MARCHE+LYON++69001'RFF+ACD:1D1'"
            "NAD+MS+12345678200010:100:107++CABINET X+0003  PLACE DU MARCHE+LYON++69001'RFF+ACD:1D1'"
            "NAD+MR+1234567:100:268++SA RELAIS+0001  RUE B+NANTES++44000'NAD+HP+++DGI_EDI_TVA:::::3'"
            "SEQ++1'IND++T-IDENTIF 2100000000AANAD'NAD+ZZZ+123456782:100:107++ACME:Commerce+0012  RUE HAUTE+PARIS++75001'"
            "SEQ++2'IND++T-IDENTIF 2100000000CADTM'DTM+ZZZ:20250201:102'"
            "SEQ++3'IND++T-IDENTIF 2100000000CBDTM'DTM+ZZZ:20250228:102'"
            "SEQ++4'IND++T-IDENTIF 2100000000GAFII'FII+OR+FR7630001007941234567890185+BDFEFRPP:25:108'"
            "SEQ++5'IND++T-IDENTIF 2100000000HAMOA'MOA+ZZZ:1235,00'"
            "SEQ++6'IND++T-IDENTIF 2100000000KARFF'RFF+ZZZ:TVA1-032025-3310CA3'"
            "SEQ++7'IND++3310CA3   2500000000GAMOA'MOA+ZZZ:200,00'"
            "SEQ++8'IND++3310CA3   2500000000KAMOA'MOA+ZZZ:0:::62'UNT+38+00001'UNE+1+1'UNZ+1+SYS0000042'");
  EXPECT_TRUE(G.ListeErreursEDI.empty()) << ::testing::PrintToString(Messages());
  // The log row prepared for the tax office: a real first sending of the monthly return.
  EXPECT_EQ(G.RequeteValidationDGI.GET_IDENT_DEST, "DGI");
  EXPECT_EQ(G.RequeteValidationDGI.GET_TYPE_ENVOI, "R");
  EXPECT_TRUE(G.RequeteValidationDGI.GET_PREM_ENVOI);
  EXPECT_EQ(G.RequeteValidationDGI.GET_TYPE_DECL, "N");
  EXPECT_EQ(G.RequeteValidationDGI.GET_FICHIER, "/envois/1 D1022025-1407.TVA");
  EXPECT_EQ(G.RequeteValidationDGI.GET_PERIODE, EncodeDate(2025, 2, 1));
  EXPECT_EQ(G.RequeteValidationDGI.GET_MTT_TELEREGLER, Currency::DepuisDouble(1234.5));
  EXPECT_TRUE(G.RequeteValidationOGA.GET_NUM.empty());
  // Stored, the same file is no more a first sending.
  InsererLigneJournalEDI(G.RequeteValidationDGI);
  TGenerationEDITVA second;
  second.NomFic = "1 D1";
  EXPECT_TRUE(ExistePremierEnvoiEDI("1", "D1", "1 D1022025", ".TVA"));
}

// A test exchange sent directly: "DT3" in both group headers, the UNB test indicator, the AUTACK group with the
// securing program's placeholders (UNZ counts 2); an instalment of a group return is named "ACGRDGI.TVA".
TEST_F(GenerationEDITVA, EnvoiDirectDEssai) {
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_SUPPORT_ENVOI) VALUES ('DGI75', 'DGI', 'T')", "DB_C_COMPTA");
  Retour({{"01", "", "5", "5"}}, true);
  G.CheckBoxESSAI = true;
  G.DGIEnvoiDirect = true;
  G.DGIDossier = "DGI75";
  G.AliasTDFC = "ALIAS123";
  G.CAB_AGREMENT_DGI = "7654321";
  G.AcompteTVA = true;
  G.GroupeTVA = true;
  G.GenererFichierEDITVA(false);
  ASSERT_EQ(G.ListeFicGen.size(), 1u);
  EXPECT_EQ(std::filesystem::path(G.ListeFicGen[0]).filename().string(), "1 D1022025-1407ACGRDGI.TVA");
  const std::string f = Lire(G.ListeFicGen[0]);
  EXPECT_EQ(f.find("\r"), std::string::npos);
  EXPECT_EQ(f.find("\n"), std::string::npos);
  const std::string debut =
            "UNA:+,? 'UNB+UNOL:3+7654321:146:TALIAS123+DGI_EDI_TVA+250305:1407+SYS0000042+++++PED-DGI-IN-TV2601+1'"
            "UNG+INFENT+DT3:146+EDI_TVA+250305:1407+1+UN+D:00B:TD2601'";
  EXPECT_EQ(f.substr(0, debut.size()), debut);
  EXPECT_NE(f.find("NAD+MS+7654321:100:268++CABINET X+0003  PLACE DU MARCHE+LYON++69001'RFF+CU:1D1'NAD+MR+++DGI_EDI_TVA'"),
            std::string::npos);
  const std::string fin = TexteEDIEnLatin1(
      "UNE+1+1'UNG+AUTACK+DT3:ZZ1+EDI_TVA+£$DATE$£:£$HEURE$£+2+UN+4:1:TA£$RELEASE$£'UNH+00001+AUTACK:4:1:UN:TA£$RELEASE$£'"
      "USH+1+1+3+1+2+2'USC++++ZZ1+2'USR+1:£$ACCRED$£'USB+1++7654321:ZZ1+DGI_EDI_TVA'USX++++1'USY+1+1:£$SIGNATURE$£'"
      "UST+1'UNT+9+00001'UNE+1+2'UNZ+2+SYS0000042'");
  ASSERT_GE(f.size(), fin.size());
  EXPECT_EQ(f.substr(f.size() - fin.size()), fin);
  EXPECT_EQ(G.RequeteValidationDGI.GET_TYPE_ENVOI, "T");
  EXPECT_FALSE(G.RequeteValidationDGI.GET_PREM_ENVOI);
  EXPECT_EQ(G.RequeteValidationDGI.GET_TYPE_DECL, "G");
  // The firm's alias missing: the file is still written, marked erroneous.
  G.AliasTDFC = " ";
  G.ListeFicGen.clear();
  G.GenererFichierEDITVA(false);
  EXPECT_TRUE(AMessage("Le numéro de l'alias des paramètres cabinet n'est pas renseigné."));
  EXPECT_TRUE(G.ErreurFichier);
}

// The head of a single taxable person asking a refund gets two files of one message each; any other return
// carries the refund request as the second message of its group.
TEST_F(GenerationEDITVA, DemandeDeRemboursement) {
  Retour({{"16", "", "1", "1"}}, false, 3);
  Sql("UPDATE DOSSIER SET DOS_SIREN_AU = '123456782' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN");
  G.RbtTVA = G.CheckBoxRembTVA = true;
  G.Assujetti = 3;
  G.GenererFichierEDITVA(false);
  ASSERT_EQ(G.ListeFicGen.size(), 2u);
  EXPECT_EQ(std::filesystem::path(G.ListeFicGen[0]).filename().string(), "1 D1022025-1407-RAU.TVA");
  EXPECT_EQ(std::filesystem::path(G.ListeFicGen[1]).filename().string(), "1 D1022025-1407-RBT.TVA");
  const std::string rau = Lire(G.ListeFicGen[0]), rbt = Lire(G.ListeFicGen[1]);
  EXPECT_NE(rau.find("+TDT-PED-IN-TV2601/RAU'"), std::string::npos);
  EXPECT_NE(rau.find("BGM+RAU:71:211+"), std::string::npos);
  EXPECT_NE(rau.find("UNE+1+1'"), std::string::npos);
  EXPECT_NE(rbt.find("+TDT-PED-IN-TV2601'"), std::string::npos);
  EXPECT_NE(rbt.find("BGM+RBT:71:211+"), std::string::npos);
  EXPECT_NE(rbt.find("UNE+1+1'"), std::string::npos);
  EXPECT_EQ(G.RequeteValidationRbt.GET_TYPE_DECL, "R");
  EXPECT_EQ(G.RequeteValidationRbt.GET_IDENT_DEST, "DGI");
  // The two files' messages, built at one instant, have their own references.
  EXPECT_FALSE(G.RequeteValidationDGI.GET_NUM.empty());
  EXPECT_NE(G.RequeteValidationDGI.GET_NUM, G.RequeteValidationRbt.GET_NUM);

  TGenerationEDITVA& g = G;
  g.ListeFicGen.clear();
  g.Assujetti = 0;
  Retour({{"16", "", "1", "1"}});
  g.GenererFichierEDITVA(false);
  ASSERT_EQ(g.ListeFicGen.size(), 1u);
  const std::string f = Lire(g.ListeFicGen[0]);
  EXPECT_NE(f.find("UNT+"), f.rfind("UNT+"));
  EXPECT_NE(f.find("UNH+00002+INFENT"), std::string::npos);
  EXPECT_NE(f.find("UNE+2+1'UNZ+1+SYS0000042'"), std::string::npos);
}

// A return and its refund request written within one step of the clock (here a clock that stands still):
// each message has its own document reference, which is its log row's number (the tax office row shares the
// return's); the message numbers stay 00001 and 00002. A later generation gives new numbers again, and one
// without refund request prepares no refund row.
TEST_F(GenerationEDITVA, ChaqueMessageSaReference) {
  Retour({{"16", "", "1", "1"}});
  G.RbtTVA = G.CheckBoxRembTVA = true;
  const auto references = [this] {
    const std::string f = Lire(G.ListeFicGen.back());
    std::vector<std::string> r;
    for (size_t p = f.find("'BGM+"); p != std::string::npos; p = f.find("'BGM+", p + 1)) {
      const size_t debut = f.find('+', p + 5) + 1;
      r.push_back(f.substr(debut, f.find('\'', debut) - debut));
    }
    EXPECT_NE(f.find("UNH+00001+INFENT"), std::string::npos);
    return r;
  };
  G.GenererFichierEDITVA(false);
  const std::vector<std::string> premiere = references();
  ASSERT_EQ(premiere.size(), 2u);
  EXPECT_EQ(premiere[0], "INFENT5927665D1SYS0000042");
  EXPECT_EQ(premiere[1], "INFENT5927666D1SYS0000042");
  EXPECT_EQ(G.RequeteValidationDGI.GET_NUM, premiere[0]);
  EXPECT_EQ(G.RequeteValidationRbt.GET_NUM, premiere[1]);
  EXPECT_NE(Lire(G.ListeFicGen.back()).find("UNH+00002+INFENT"), std::string::npos);

  G.GenererFichierEDITVA(false);
  const std::vector<std::string> seconde = references();
  ASSERT_EQ(seconde.size(), 2u);
  EXPECT_EQ(seconde[0], "INFENT5927667D1SYS0000042");
  EXPECT_EQ(seconde[1], "INFENT5927668D1SYS0000042");

  G.CheckBoxRembTVA = false;
  G.GenererFichierEDITVA(false);
  EXPECT_EQ(references().size(), 1u);
  EXPECT_EQ(G.RequeteValidationDGI.GET_NUM, "INFENT5927669D1SYS0000042");
  EXPECT_TRUE(G.RequeteValidationRbt.GET_NUM.empty());
}

// The perimeter declaration of a single taxable person: logged under 2026 whatever its year, the whole
// perimeter year as its period, its zones read from the perimeter's lines, a leading digit of a zone code
// dropped and the occurrence taken from the reference.
TEST_F(GenerationEDITVA, DeclarationDePerimetre) {
  Sql("UPDATE DOSSIER SET DOS_SIREN_AU = '123456782' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN");
  Sql("INSERT INTO RAU_CERFA_TVA (RCT_CODE, RCT_TEXTE) VALUES ('N°00103', 'MEMBRE')");
  // A line of the third page of the repeated table: its page counts in the occurrence (20 x 3 - 40 + 1).
  Sql("INSERT INTO RAU_CERFA_TVA (RCT_CODE, RCT_TEXTE) VALUES ('°00301', 'TROISIEME')");
  Zones({{"3310PAU", "1AB", "N°00103", "RCT_TEXTE", "FTX", ""}, {"3310PAU", "1AC", "°00301", "RCT_TEXTE", "FTX", ""}});
  G.PerimetreAssujettiUnique = true;
  G.EditAnneePerimetre = "2025";
  G.GenererFichierEDITVA(false);
  const std::string f = Lire(G.ListeFicGen.at(0));
  EXPECT_EQ(G.RequeteValidationDGI.GET_MILLESIME, 2026);
  EXPECT_EQ(G.RequeteValidationDGI.GET_TYPE_DECL, "P");
  EXPECT_NE(f.find("+TDT-PED-IN-TV2601/RAU'"), std::string::npos);
  EXPECT_NE(f.find("CADTM'DTM+ZZZ:20250101:102'"), std::string::npos);
  EXPECT_NE(f.find("CBDTM'DTM+ZZZ:20251231:102'"), std::string::npos);
  EXPECT_NE(f.find("IND++3310PAU   2500000003ABFTX'FTX+ZZZ+++MEMBRE'"), std::string::npos);
  EXPECT_NE(f.find("IND++3310PAU   2500000021ACFTX'FTX+ZZZ+++TROISIEME'"), std::string::npos) << f;
}

// The form zones by the zone table: a zero kept by its rule, a negative amount outside the allowed list, a
// composite address without its main component, only the first row of a zone, and the nil-return box.
TEST_F(GenerationEDITVA, ZonesDuFormulaire) {
  Retour({{"16", "", "0", "-50"}, {"139B", "", "0", "-20"}, {"17", "", "0", "0"}, {"NOM", "Dupont", "", ""},
          {"NEANT", "X", "", ""}});
  Zones({{"3310CA3", "AB", "16", "TVA", "MOA", ""},
         {"3310CA3", "AB", "17", "TVA", "MOA", ""},  // the same zone: only the first row in query order counts
         {"3310CA3", "AC", "139B", "TVA", "MOA", ""},
         {"3310CA3", "AD", "17", "TVA", "MOA", ""},  // a zero with a reference is never sent on a CA3
         {"3310CA3", "KA", "", "TVA27", "MOA", ""},
         {"3310CA3", "KB", "", "TVA28", "MOA", ""},
         {"3310CA3", "NA", "VILLE", "TEXTE", "NAD;3164", "M"},
         {"3310CA3", "NA", "NOM", "TEXTE", "NAD;3036", ""},
         {"3310CA3", "ZZ", "NEANT", "TEXTE", "CCI;NEA", ""}});
  G.ListeCalcul = {{"TVA25", "10"}, {"TVA27", "0"}, {"TVA28", "0"}};
  G.GenererFichierEDITVA(false);
  const std::string f = Lire(G.ListeFicGen.at(0));
  EXPECT_NE(f.find("IND++3310CA3   2500000000ABMOA'MOA+ZZZ:50,00:::65'"), std::string::npos);
  EXPECT_NE(f.find("IND++3310CA3   2500000000ACMOA'MOA+ZZZ:20,00:::65'"), std::string::npos);
  EXPECT_EQ(f.find("ADMOA"), std::string::npos);
  EXPECT_NE(f.find("IND++3310CA3   2500000000KAMOA'MOA+ZZZ:0:::62'"), std::string::npos);
  EXPECT_EQ(f.find("KBMOA"), std::string::npos);
  EXPECT_NE(f.find("ZZCCI'CCI+++NEA:LIS:211'CAV+X:NEA:211'"), std::string::npos);
  EXPECT_TRUE(AMessage("Zone comportant un montant négatif. 16 (AB)"));
  EXPECT_FALSE(AMessage("139B (AC)"));
  // The address has a name but no town, its main component: it is sent with the listing of its components.
  EXPECT_TRUE(AMessage("La description de l'intervenant est incomplète."));
  EXPECT_TRUE(AMessage(" -> Infos : Raison sociale = \"Dupont\"|Ville = \"\""));
  EXPECT_NE(f.find("NAD+ZZZ+++Dupont'"), std::string::npos);
  EXPECT_TRUE(AMessage("La notion de formulaire \"Néant\" du \"3310CA3\" est cochée avec des montants de renseignés."));
  EXPECT_TRUE(G.ErreurFichier);
}

// The CA3 boxes that must agree: the refund of line 26 against the refund request, the regularisations of
// line 21 and the base B5 (from 2022), the totals of the bases (from 2023).
TEST_F(GenerationEDITVA, CoherenceDesCasesDuCA3) {
  Retour({{"26", "", "", "300"}, {"3519_DDRBST", "", "", "250"}, {"21", "", "", "10"}, {"21B", "", "", "20"},
          {"08", "", "100", ""}, {"A1", "", "100", ""}, {"B1", "", "50", ""}, {"P1", "", "40", ""}});
  G.GenererFichierEDITVA(false);
  EXPECT_TRUE(AMessage("Le 3519 comporte un montant de remboursement différent de la ligne 26"));
  EXPECT_TRUE(AMessage("Le montant des lignes 21 (dont régularisations 21B+21C+21D)"));
  EXPECT_TRUE(AMessage("Le montant ligne B5 du 3310CA3 ne peut être à zéro"));
  EXPECT_FALSE(AMessage("lignes 08+09+9B+10+11+T1 à T7+13"));
  EXPECT_TRUE(AMessage("Le total des bases HT indiquées lignes P1 et P2"));
  // A return of 2022: the base totals are not checked, the B5 rule is.
  Sql("UPDATE CERFA_TVA SET CT_ANNEE = 2022");
  G.ListeErreursEDI.clear();
  G.MaskEditDeclaration = "02/2022";
  G.AnneeGen = 2022;
  G.GenererFichierEDITVA(false);
  EXPECT_TRUE(AMessage("Le montant ligne B5 du 3310CA3 ne peut être à zéro"));
  EXPECT_FALSE(AMessage("Le total des bases HT indiquées lignes P1 et P2"));
  Sql("UPDATE LIGNE_CERFA_TVA SET LCT_TVA = 300 WHERE LCT_REF = '3519_DDRBST'");
  G.ListeErreursEDI.clear();
  G.GenererFichierEDITVA(false);
  EXPECT_FALSE(AMessage("Le 3519 comporte un montant"));
}

// An annual return and its refund request are one filing: both log rows carry the period of the return.
TEST_F(GenerationEDITVA, RemboursementDuRegimeAnnuelSurLaPeriodeDuRetour) {
  G.EditCodeRegime = G.RegimeTVA = "ST";
  G.MaskEditDeclaration = "12/2025";
  Retour({{"50", "", "", "900"}}, false, 0, 2025, 12);
  G.RbtTVA = G.CheckBoxRembTVA = true;
  G.GenererFichierEDITVA(false);
  ASSERT_FALSE(G.RequeteValidationRbt.GET_NUM.empty());
  EXPECT_EQ(G.RequeteValidationDGI.GET_PERIODE, EncodeDate(2025, 1, 1));
  EXPECT_EQ(G.RequeteValidationRbt.GET_PERIODE, G.RequeteValidationDGI.GET_PERIODE);
}

// The instalment form 3514 and the annual CA12: the credit against the expected instalment, the refund on
// investments, the years of the instalments deducted and the flat-rate deductions.
TEST_F(GenerationEDITVA, ControlesDesFormulairesSimplifies) {
  G.EditCodeRegime = G.RegimeTVA = "ST";
  G.AcompteTVA = true;
  G.MaskEditDate3514 = "07/2025";
  G.MaskEditDateDebRattachement = "01/01/2025";
  G.MaskEditDateFinRattachement = "30/06/2025";
  G.MaskEditDeclaration = "06/2025";
  Retour({{"3514_MONTANT", "", "", "1000"}, {"CREDIT", "", "", "1000"}, {"16", "", "", "700"}, {"10", "", "", "5000"}},
         true, 0, 2025, 6);
  G.GenererFichierEDITVA(false);
  EXPECT_FALSE(AMessage("ne doit pas excéder le montant de l'acompte"));
  EXPECT_TRUE(AMessage("760 euros"));
  EXPECT_TRUE(AMessage("Les cadres 1 et 2 ne peuvent être renseignés simultanément."));
  EXPECT_NE(Lire(G.ListeFicGen.at(0)).find("KFDTM'DTM+ZZZ:202507:610'"), std::string::npos);
  Sql("UPDATE LIGNE_CERFA_TVA SET LCT_TVA = 1001 WHERE LCT_REF = 'CREDIT'");
  G.ListeErreursEDI.clear();
  G.GenererFichierEDITVA(false);
  EXPECT_TRUE(AMessage("ne doit pas excéder le montant de l'acompte"));

  const struct {
    const char* Annee;
    bool Message;
  } annees[] = {{"1999", true}, {"2101", true}, {"", false}, {"2024", false}, {"20x4", true}};
  for (const auto& a : annees) {
    TGenerationEDITVA g;
    g.MaskEditDeclaration = "12/2024";
    g.EditCodeRegime = g.RegimeTVA = "ST";
    g.AnneeGen = 2024;
    g.MoisGen = 12;
    g.MillesimeLiasseTVAEncours = 2025;
    g.ListeReg.clear();
    Sql("DELETE FROM LIGNE_CERFA_TVA");
    Retour({{"CA12_ANAVRIL", a.Annee, "", ""}, {"02", "", "60000", ""}, {"4B", "", "40000", ""}, {"21", "", "", "200"}},
           false, 0, 2024, 12);
    g.RepertoireTemporaire = Chemin("temp");
    g.NomFic = "1 D1";
    g.MaskEditDate = "05/03/2025";
    g.PartenaireEDI = 4;
    g.Horloge = G.Horloge;
    g.GenererFichierEDITVA(false);
    bool trouve = false, deduction = false;
    for (const auto& m : g.ListeErreursEDI) {
      trouve = trouve || (m->CodeZone == "UA" && m->LibelleErreur1.find("Année correspondant") != std::string::npos);
      deduction = deduction || m->CodeZone == "21";
    }
    EXPECT_EQ(trouve, a.Message) << a.Annee;
    EXPECT_FALSE(deduction) << a.Annee;
  }
  Sql("UPDATE LIGNE_CERFA_TVA SET LCT_TVA = 201 WHERE LCT_REF = '21'");
  TGenerationEDITVA g;
  g.MaskEditDeclaration = "12/2024";
  g.EditCodeRegime = g.RegimeTVA = "ST";
  g.RepertoireTemporaire = Chemin("temp");
  g.MaskEditDate = "05/03/2025";
  g.Horloge = G.Horloge;
  g.GenererFichierEDITVA(false);
  bool deduction = false;
  for (const auto& m : g.ListeErreursEDI) deduction = deduction || m->CodeZone == "21";
  EXPECT_TRUE(deduction);
}

// The filer and the payment accounts: a natural person's name, an IBAN typed in groups, an IBAN too short,
// amounts to whole euros, and a zero first amount that leaves out every account.
TEST_F(GenerationEDITVA, IdentificationEtComptesDePaiement) {
  // Without a street number the street still opens with the number's blank: four zeros, two blanks.
  Sql("UPDATE DOSSIER SET DOS_MORALE = FALSE, DOS_NUM_VOIE = '' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN");
  Retour({{"16", "", "1", "1"}});
  G.EditIntBqe1 = 1;
  G.EditMonnaieRestantDu = Currency::DepuisDouble(1234.49);
  G.EditIntBqe2 = 2;
  G.EditMonnaiePrel2 = Currency::DepuisDouble(1234.5);
  G.CheckBox2ndCpte = true;
  G.EditIntBqe3 = 0;  // ticked with an amount but no bank: not written
  G.EditMonnaiePrel3 = Currency::DepuisDouble(10);
  G.CheckBox3emeCpte = true;
  G.GenererFichierEDITVA(false);
  const std::string f = Lire(G.ListeFicGen.at(0));
  EXPECT_NE(f.find("AANAD'NAD+ZZZ+123456782:100:107++ACME Jean:Commerce+0000  RUE HAUTE+PARIS++75001'"), std::string::npos)
      << f;
  EXPECT_NE(f.find("GAFII'FII+OR+FR7630001007941234567890185+BDFEFRPP:25:108'"), std::string::npos);
  EXPECT_NE(f.find("GBFII'FII+OR+DE123456789012+ABC:25:108'"), std::string::npos);
  EXPECT_NE(f.find("HAMOA'MOA+ZZZ:1234,00'"), std::string::npos);
  EXPECT_NE(f.find("HBMOA'MOA+ZZZ:1235,00'"), std::string::npos);
  EXPECT_EQ(f.find("GCFII"), std::string::npos);
  EXPECT_TRUE(AMessage("Le code IBAN de la banque \"BANQUE B\" est incorrect ou ne fait pas 15 à 34 caractères."));
  EXPECT_FALSE(AMessage("\"BANQUE A\""));
  EXPECT_TRUE(AMessage("Le code SWIFT de la banque \"BANQUE B\" est incorrect ou ne fait pas 8 ou 11 caractères."));

  G.ListeFicGen.clear();
  G.EditMonnaieRestantDu = Currency();
  G.GenererFichierEDITVA(false);
  const std::string sans = Lire(G.ListeFicGen.at(0));
  EXPECT_EQ(sans.find("FII+"), std::string::npos);
  EXPECT_EQ(sans.find("HBMOA"), std::string::npos);

  // The second account without amount, the third taking part: its zones stay those of the third account.
  G.ListeFicGen.clear();
  G.EditMonnaieRestantDu = Currency::DepuisDouble(100);
  G.EditMonnaiePrel2 = Currency();
  G.EditIntBqe3 = 2;
  G.GenererFichierEDITVA(false);
  const std::string troisieme = Lire(G.ListeFicGen.at(0));
  EXPECT_NE(troisieme.find("GCFII'FII+OR+DE123456789012+ABC:25:108'"), std::string::npos) << troisieme;
  EXPECT_NE(troisieme.find("HCMOA'MOA+ZZZ:10,00'"), std::string::npos);
  EXPECT_NE(troisieme.find("KCRFF'"), std::string::npos);
  EXPECT_EQ(troisieme.find("GBFII"), std::string::npos);
}

// The zone header: a zone's third character numbers its occurrence, a CA12 declared in December after 2024
// carries the next year; the payment reference of a return without obligation reference.
TEST_F(GenerationEDITVA, EnteteDeZoneEtReferenceDePaiement) {
  const std::string chemin = Chemin("temp/zones.edi");
  int32_t sequence = 0, segments = 0;
  {
    TFichierEDI f(chemin);
    G.EcrireEnteteZone(f, sequence, segments, "3310CA3", "AAA", "MOA", "");
    G.RegimeTVA = "ST";
    G.AnneeGen = 2025;
    G.MoisGen = 12;
    G.EcrireEnteteZone(f, sequence, segments, "3517SCA12", "AB", "MOA", "");
    G.EcrireEnteteZone(f, sequence, segments, "T-IDENTIF", "CA", "DTM", "");
    G.AnneeGen = 2024;
    G.EcrireEnteteZone(f, sequence, segments, "3517SCA12", "AB", "MOA", "");
    f.Fermer();
  }
  EXPECT_EQ(Lire(chemin), "SEQ++1'IND++3310CA3   2500000010AAMOA'SEQ++2'IND++3517SCA12 2600000000ABMOA'"
                          "SEQ++3'IND++T-IDENTIF 2100000000CADTM'SEQ++4'IND++3517SCA12 2400000000ABMOA'");
  EXPECT_EQ(segments, 8);
  G.RegimeTVA = G.EditCodeRegime = "RM";
  EXPECT_EQ(G.ReferencePaiement(), "TVA1-032025-3310CA3");
  G.EditRefFiscale = " 12345 ";
  G.EditCodeRegime = "ST";
  G.MaskEditDeclaration = "12/2025";
  EXPECT_EQ(G.ReferencePaiement(), "12345-052026-3517SCA12");
  // A missing dossier row ends the generation, the file closed.
  Sql("DELETE FROM DOSSIER WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN");
  EXPECT_THROW(G.GenererFichierEDITVA(false), EGestion);
}

// The calculated fields of the form's pages: evaluated on the return lines and on each other, carried to a
// return line's empty column first, a field given by the caller standing for the page's; the form version read
// from the page title; the pages of other forms or kinds of return not read.
TEST_F(GenerationEDITVA, ChampsCalculesDesPages) {
  Retour({{"16", "", "", "300"}, {"17", "", "100", ""}, {"22", "", "", ""}});
  Page("3310CA31", "Déclaration CA3 (VERSION=07) page 1",
       {{"TVA25", "[TVA;16]-[HT;17]"},
        {"TVA27", "[TVA25]*2+[TVA;99]"},
        {"REPORT=TVA;22", "[TVA25]+1"},
        {"REPORT=HT;23", "5"},
        {"REPORT=TVA;16", "1"},
        {"TVA28", "7"},
        {"TVA29", "[TVA29]+3"}});
  Page("3310CA32", "Page 2 (VERSION=09)", {{"TVA25", "999"}});
  Page("3310CA3G1", "Groupe (VERSION=01)", {{"TVA40", "5"}});
  Page("3519R1", "Remboursement", {{"TVA41", "5"}});
  Zones({{"3310CA3", "KA", "", "TVA27", "MOA", ""},
         {"3310CA3", "AB", "22", "TVA", "MOA", ""},
         {"3310CA3", "AC", "23", "HT", "MOA", ""},
         {"3310CA3", "AD", "16", "TVA", "MOA", ""},
         {"3310CA3", "KB", "", "TVA28", "MOA", ""},
         {"3310CA3", "KC", "", "TVA29", "MOA", ""},
         {"3310CA3", "KD", "", "TVA40", "MOA", ""},
         {"3310CA3", "KE", "", "TVA41", "MOA", ""}});
  G.ListeCalcul = {{"TVA28", "5"}};
  G.GenererFichierEDITVA(false);
  const std::string f = Lire(G.ListeFicGen.at(0));
  EXPECT_NE(f.find("KAMOA'MOA+ZZZ:400,00'"), std::string::npos);  // (300 - 100) x 2, a missing line counting 0
  EXPECT_NE(f.find("ABMOA'MOA+ZZZ:201,00'"), std::string::npos);  // carried to the empty column of line 22
  EXPECT_NE(f.find("ACMOA'MOA+ZZZ:5,00'"), std::string::npos);    // a new line 23
  EXPECT_NE(f.find("ADMOA'MOA+ZZZ:300,00'"), std::string::npos);  // line 16 keeps its own amount
  EXPECT_NE(f.find("KBMOA'MOA+ZZZ:5,00'"), std::string::npos);    // the caller's value
  EXPECT_NE(f.find("KCMOA'MOA+ZZZ:3,00'"), std::string::npos);    // a field that comes back to itself counts 0
  EXPECT_EQ(f.find("KDMOA"), std::string::npos);                  // a group's page, not read for this return
  EXPECT_EQ(f.find("KEMOA"), std::string::npos);                  // another form's page
  EXPECT_EQ(G.ListeVersionCerfas, (std::map<std::string, std::string>{{"3310CA3", "07"}}));
  EXPECT_EQ(G.ListeCalcul, (std::map<std::string, std::string>{{"TVA28", "5"}}));
}

// The annex 3310A generated without amounts on line 29 nor on lines 116A, or left out while line 29 has some.
TEST_F(GenerationEDITVA, AnnexeGenereeOuAbsenteATort) {
  const struct {
    bool Annexe;
    const char* Ligne29;
    const char* Ligne116A2;
    bool Marge;
    int Assujetti;
    const char* TVAY5;
    const char* Attendu;
  } cas[] = {
      {true, "0", "0", false, 0, "0", "générée à tort"},
      {true, "0", "10", false, 0, "0", ""},
      {true, "0", "0", true, 0, "0", ""},
      {true, "0", "0", false, 2, "3", ""},
      {true, "0", "0", false, 0, "3", "générée à tort"},
      {true, "0", "0", false, 2, "0", "générée à tort"},
      {true, "5", "0", false, 0, "0", ""},
      {false, "5", "0", false, 0, "0", "absente à tort"},
      {false, "0", "0", false, 0, "0", ""},
  };
  for (const auto& c : cas) {
    Sql("DELETE FROM LIGNE_CERFA_TVA");
    Sql("DELETE FROM CERFA_TVA");
    Retour({{"29", "", "", c.Ligne29}, {"116A2", "", "", c.Ligne116A2}}, false, c.Assujetti);
    G.ListeErreursEDI.clear();
    G.AnnexeTVA = c.Annexe;
    G.ExisteRefCa3Marge = c.Marge;
    G.Assujetti = c.Assujetti;
    G.ListeCalcul = {{"TVAY5", c.TVAY5}, {"TVAZ5", "0"}};
    G.GenererFichierEDITVA(false);
    const std::string trace = ::testing::PrintToString(Messages());
    EXPECT_EQ(AMessage("L'annexe 3310A est générée à tort, car la ligne 29 de la 3310CA3 n'a pas de montant."),
              std::string(c.Attendu) == "générée à tort")
        << c.Annexe << c.Ligne29 << c.Ligne116A2 << c.Marge << c.Assujetti << trace;
    EXPECT_EQ(AMessage("L'annexe 3310A est absente à tort, car la ligne 29 de la 3310CA3 comportent des montants."),
              std::string(c.Attendu) == "absente à tort")
        << c.Annexe << c.Ligne29 << trace;
  }
}

// The head of a single taxable person sends its members' returns after its own, each read from the member's
// base and numbered in the zone headers; the members leaving, new or without base are not sent (the one
// without base still counts); a nil return sends none.
TEST_F(GenerationEDITVA, MembresDeLAssujettiUnique) {
  Sql("UPDATE DOSSIER SET DOS_SIREN_AU = '123456782', DOS_REG = 'NI' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  const struct {
    const char* Code;
    bool Sortie, Stocke, Base;
    const char* Montant;
  } membres[] = {{"M01", false, true, false, ""},
                 {"M02", false, true, true, "70"},
                 {"M03", true, true, true, "80"},
                 {"M04", false, false, true, "90"}};
  Sql("INSERT INTO RAU_CERFA_TVA (DOS_CODE, RCT_CODE, RCT_MILLESIME, RCT_TEXTE) VALUES ('D1', '°001_SIR01', '2024', '')");
  for (const auto& m : membres) {
    Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_AU, DOS_SORTIE_AU, DOS_SIREN, DOS_REG) VALUES "
               "('1', '%s', 'Membre', 'D1', %s, '200000001', 'NI')",
               m.Code, m.Sortie ? "TRUE" : "FALSE"),
        "DB_C_COMMUN");
    if (m.Stocke)
      Sql(Format("INSERT INTO RAU_CERFA_TVA (DOS_CODE, RCT_CODE, RCT_MILLESIME, RCT_TEXTE) VALUES ('%s', '°00%c_SIR01', "
                 "'2024', '')",
                 m.Code, m.Code[2]));
    if (!m.Base) continue;
    const std::string fichier = CheminBaseFichier("D_COMPTA.MDB", "1", m.Code);
    std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
    std::filesystem::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), fichier);
    TKELDataBase base;
    base.SetName("DB_TEST_MEMBRE");
    base.SetDatabaseName("DB_TEST_MEMBRE");
    InitBDD(&base, fichier, false);
    const int32_t ct = KELBdd::ExecuterSQLInsert(
        "DB_TEST_MEMBRE",
        "INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2025, 2, FALSE, FALSE, 1)",
        true);
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA) VALUES (%d, '16', '', 0, %s)", ct,
               m.Montant),
        "DB_TEST_MEMBRE");
    base.Close();
  }
  Retour({{"16", "", "", "500"}}, false, 3);
  Retour({{"16", "", "", "30"}}, false, 1);  // the head's own member return
  Zones({{"3310CA3", "AB", "16", "TVA", "MOA", ""}, {"3310MAU", "AB", "16", "TVA", "MOA", ""}});
  G.Assujetti = 3;
  G.GenererFichierEDITVA(false);
  const std::string f = Lire(G.ListeFicGen.at(0));
  const size_t tete = f.find("IND++3310CA3   2500000000ABMOA'MOA+ZZZ:500,00'");
  const size_t d1 = f.find("IND++3310MAU   2500010000ABMOA'MOA+ZZZ:30,00'");
  const size_t m02 = f.find("IND++3310MAU   2500030000ABMOA'MOA+ZZZ:70,00'");
  ASSERT_NE(tete, std::string::npos) << f;
  ASSERT_NE(d1, std::string::npos) << f;
  ASSERT_NE(m02, std::string::npos) << f;
  EXPECT_LT(tete, d1);
  EXPECT_LT(d1, m02);
  EXPECT_EQ(f.find("MOA+ZZZ:80,00"), std::string::npos);
  EXPECT_EQ(f.find("MOA+ZZZ:90,00"), std::string::npos);
  EXPECT_EQ(f.find("UNH+"), f.rfind("UNH+"));  // one message
  EXPECT_EQ(G.NomDB, "DB_D_COMPTA");
  EXPECT_FALSE(G.Generation3310MAU);
  EXPECT_EQ(TKELDataBase::ChercherDataBase("DB_D_EDI3310MAU"), nullptr);

  // A nil return of the head: no member return.
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) SELECT CT_CODE, 'NEANT', 'X' FROM CERFA_TVA WHERE "
      "CT_ASSUJETTI = 3");
  Zones({{"3310CA3", "ZZ", "NEANT", "TEXTE", "CCI;NEA", ""}});
  G.ListeFicGen.clear();
  G.GenererFichierEDITVA(false);
  EXPECT_EQ(Lire(G.ListeFicGen.at(0)).find("3310MAU"), std::string::npos);

  // A member base that cannot be opened ends the generation; the next one reads the dossier's base again.
  Sql("DELETE FROM LIGNE_CERFA_TVA WHERE LCT_REF = 'NEANT'");
  const std::string abimee = CheminBaseFichier("D_COMPTA.MDB", "1", "M01");
  std::filesystem::create_directories(std::filesystem::path(abimee).parent_path());
  std::ofstream(abimee, std::ios::binary) << "pas une base";
  try {
    G.GenererFichierEDITVA(false);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Erreur de connexion à la base " + abimee + " !");
  }
  EXPECT_EQ(G.NomDB, "DB_D_COMPTA");
  EXPECT_EQ(TKELDataBase::ChercherDataBase("DB_D_EDI3310MAU"), nullptr);
}

}  // namespace
}  // namespace kel
