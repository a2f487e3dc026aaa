// The report of an interchange, on files made with the interchange writer's own segment builders (Latin-1,
// one line) so that the zone identifiers are laid out as the generators lay them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "edi/SegmentsEDI.h"
#include "edi/TraductionEDI.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Report lines are RTF fragments, and a bold part is a group of its own so that the bold ends with
// the closing brace.
std::string Gras(const std::string& t) { return "{\\b " + t + "}"; }

// The folder is named after the process and the running test, so tests run side by side do not
// meet. Within one test there is a single file name.
class TraductionEDI : public ::testing::Test {
protected:
  void SetUp() override {
    FDossier = fs::temp_directory_path() / ("traduction_edi_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(FDossier);
  }
  void TearDown() override { fs::remove_all(FDossier); }

  // The text is turned into code-page bytes and written in binary, so no line end is altered. A
  // second call in the same test overwrites the first file; translate before writing the next one.
  std::string Fichier(const std::string& Texte) {
    const std::string chemin = (FDossier / "ECHANGE.TVA").string();
    std::ofstream(chemin, std::ios::binary) << pagescode::VersANSI(Texte);
    return chemin;
  }
  // One interchange of one group (association code CodeGroupe) holding the given messages.
  static std::string Echange(const std::string& CodeGroupe, const std::string& Messages, const std::string& Test = "",
                             const std::string& Syntaxe = "UNOC:3") {
    // UNA declares the separators: colon between components, plus between elements, comma as
    // decimal mark, question mark as release character, apostrophe as segment end. Test falls in
    // the eleventh element of UNB, the place of the test indicator. The stamp 250315:0942 is what
    // the report shows as 15/03/2025 at 09h42.
    return "UNA:+,? 'UNB+" + Syntaxe + "+EMETTEUR:100+DGI:100+250315:0942+REF01++++++" + Test + "'" +
           "UNG+DECTVA+EMETTEUR+DGI+250315:0942+G1+UN+D:96A:" + CodeGroupe + "'" + Messages + "UNE+1+G1'UNZ+1+REF01'";
  }
  // The question mark in DEC?:01 releases the colon, so the identifier reads DEC:01 instead of
  // splitting in two. The count in UNT is fixed whatever the body holds, so no test may rely on
  // it.
  static std::string Message(const std::string& Corps) {
    return "UNH+1+INFENT:D:96A:UN'BGM+IFU+DEC?:01+9'" + Corps + "UNT+9+1'";
  }
  // A data zone as the generators write it: the sequence, the zone identifier and the value.
  static std::string Zone(const std::string& Formulaire, const std::string& Code, const std::string& Genre,
                          int Occurrence, const std::string& Valeur) {
    // The counter is shared by all calls in the program and never starts again. Sequence numbers
    // therefore depend on which tests ran before, and no expectation may quote one.
    static int numero = 0;
    return SegmentSEQ(++numero) + SegmentIND(2024, Occurrence, 0, "", Formulaire, Code, Genre) + Valeur;
  }
  // The amount goes in as text and needs the decimal comma declared by UNA.
  static std::string MOA(const std::string& Montant) { return "MOA+ZZZ:" + Montant + "'"; }

  std::vector<std::string> Traduire(const std::string& Texte, const std::string& Repertoire = "") {
    // The list starts with an old line, so a comparison of the whole list also proves that the
    // translation empties it first.
    std::vector<std::string> l = {"ancienne ligne"};
    TraduireFichierEDI(Fichier(Texte), l, Repertoire);
    return l;
  }
  // The whole line must match, with its spaces and RTF codes; part of a line is not enough.
  static bool Contient(const std::vector<std::string>& L, const std::string& Ligne) {
    return std::find(L.begin(), L.end(), Ligne) != L.end();
  }

  fs::path FDossier;
};

TEST_F(TraductionEDI, EnveloppeRefuseeOuMarqueeEnTest) {
  const std::string corps = Message("");
  // An empty file gives an empty report, without the refusal messages that follow.
  EXPECT_EQ(Traduire(""), std::vector<std::string>{});
  EXPECT_EQ(Traduire(Echange("TA", corps, "", "UNOA:2")), std::vector<std::string>{"Le fichier n'est pas au format EDI !"});
  const std::string pasEchange = "Le fichier \"" + (FDossier / "ECHANGE.TVA").string() +
                                 "\" n'est pas un fichier au format EDIFICAS";
  // Three ways to miss the envelope: a UNB without UNA before it, a UNA followed by something
  // other than UNB, and text without a segment.
  EXPECT_EQ(Traduire("UNB+UNOC:3+X'"), std::vector<std::string>{pasEchange});
  EXPECT_EQ(Traduire("UNA:+,? 'UNH+1'"), std::vector<std::string>{pasEchange});
  EXPECT_EQ(Traduire("texte sans segment"), std::vector<std::string>{pasEchange});

  const auto l = Traduire(Echange("TA", corps, "1"));
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[0], "Echange pour TEST");
  EXPECT_EQ(l[1], "");
  // The test mark puts one more line at the head: this line is at index 4 here and at index 3 in a
  // report without the mark.
  EXPECT_EQ(l[4], "{\\i Fichier EDI-TVA généré le 15/03/2025 à 09h42}");
  EXPECT_EQ(l[6], "{\\brdrt\\brdrs\\brdrw0\\ql\\li0\\fi0\\ri0\\sb0\\sl\\sa0 \\par}");
  EXPECT_FALSE(Contient(Traduire(Echange("TA", corps)), "Echange pour TEST"));
}

TEST_F(TraductionEDI, EnTeteDuFichierFamilleEtNomAffiche) {
  // The shown name doubles its backslashes; the family follows the group's association code.
  const auto l = Traduire(Echange("FD01", Message("")), "C:\\EDI\\Envoi");
  // The folder passed in replaces the real one, while the file keeps its name. The doubling is
  // needed because a lone backslash would start an RTF control word.
  EXPECT_EQ(l[1], Gras("Nom du fichier : ") + "C:\\\\EDI\\\\Envoi\\\\ECHANGE.TVA");
  EXPECT_EQ(l[3], "{\\i Fichier EDI-TDFC généré le 15/03/2025 à 09h42}");
  EXPECT_TRUE(Contient(l, Gras("Numéro identifiant de la déclaration : ") + "DEC:01"));
  // The codes are given without a message, which shows that the heading needs none. ZZ is a code
  // of no family and falls back to EDI-TVA.
  for (const auto& [code, famille] : std::vector<std::pair<std::string, std::string>>{
           {"PR", "EDI-Paiement"}, {"RD", "EDI-REQUETE"}, {"PA", "EDI-PART"}, {"DC", "EDI-CEDAGE"}, {"ZZ", "EDI-TVA"}})
    EXPECT_EQ(Traduire(Echange(code, ""))[3], "{\\i Fichier " + famille + " généré le 15/03/2025 à 09h42}") << code;
}

TEST_F(TraductionEDI, LiasseResumeEtListeDesEtats) {
  // Forms are given out of order on purpose, 2058A and the annex before 2050, so that the list has
  // something to sort. F-IDENTIF is present too but must not appear among the forms.
  const std::string corps =
      Zone("F-IDENTIF", "BB", "CCI", 1, "CCI+++X'CAV+72:X'") +
      Zone("2033B", "BV", "MOA", 1, MOA("100,00")) + Zone("2033B", "BZ", "MOA", 1, MOA("50,50")) +
      Zone("2058A", "XO", "MOA", 1, MOA("1200")) +
      Zone("ANNEXLIB00", "AA", "FTX", 1, "FTX+ZZZ+++A'") + Zone("ANNEXLIB00", "AA", "FTX", 2, "FTX+ZZZ+++B'") +
      Zone("ANNEXLIB00", "AA", "FTX", 3, "FTX+ZZZ+++C'") +
      Zone("2050", "AA", "MOA", 1, MOA("1")) + Zone("2052", "AA", "MOA", 1, MOA("1")) +
      Zone("2054", "AA", "MOA", 1, MOA("1")) + Zone("2055", "AA", "MOA", 1, MOA("1")) +
      Zone("2056", "AA", "MOA", 1, MOA("1")) + Zone("2057", "AA", "MOA", 1, MOA("1"));
  // A signed group in between is not read: its zones would count otherwise.
  const std::string autack = "UNG+AUTACK+X+Y'UNH+2+AUTACK'" + Zone("2051", "EE", "MOA", 1, MOA("999")) + "UNT+3+2'";
  // If the signed group were read, 2051 would show between 2050 and 2052. The last group holds no
  // message, and the list of forms must still come out once.
  const auto l = Traduire(Echange("FD", Message(corps) + autack + "UNG+DECTVA+X+Y+D+G+UN+D:96A:FD'"));

  // The code 72 in zone BB gives no such line at all, whereas DC does in the BNC test.
  EXPECT_FALSE(std::any_of(l.begin(), l.end(), [](const std::string& x) { return x.find("Régime") != std::string::npos; }));
  EXPECT_TRUE(Contient(l, Gras("Total du bilan              :  ") + "0,00"));
  // Zones BV and BZ are added: 100,00 and 50,50 give 150,5. A computed total drops its trailing
  // zero, while the balance total, which no zone here feeds, stays at 0,00.
  EXPECT_TRUE(Contient(l, Gras("Total des charges       :  ") + "150,5"));
  // The amount of zone XO is taken with the opposite sign: 1200 becomes -1200.
  EXPECT_TRUE(Contient(l, Gras("Résultat fiscal              :  ") + "-1200"));
  const auto liste = std::find(l.begin(), l.end(), Gras("Liste des états :") + "\\f1\\fs16 ");
  ASSERT_NE(liste, l.end());
  // Nine forms, four to a line, in code order; the three occurrences counted, a single one not.
  ASSERT_GE(l.end() - liste, 5);
  // Names are padded to a common width so that the columns line up in the fixed-width font f1,
  // chosen on the title line. The closing line returns to f0.
  EXPECT_EQ(liste[1], "{\\i  2033B                     2050                      2052                      2054                     }");
  EXPECT_EQ(liste[2], "{\\i  2055                      2056                      2057                      2058A                    }");
  // The last two characters of ANNEXLIB00 become the model number. The 3 comes from the
  // occurrences, not from the number of zones: 2033B has two zones of occurrence 1 and shows no
  // count.
  EXPECT_EQ(liste[3], "{\\i  Annexe libre mod.00(3)   }");
  EXPECT_EQ(liste[4], "\\f0\\fs20 ");
  EXPECT_EQ(std::count(l.begin(), l.end(), Gras("Liste des états :") + "\\f1\\fs16 "), 1);
}

TEST_F(TraductionEDI, CategorieBNCEtIdentificationOGA) {
  const std::string corps = Zone("F-IDENTIF", "BA", "CCI", 1, "CCI+++X'CAV+BC:X'") +
                            Zone("F-IDENTIF", "BB", "CCI", 1, "CCI+++X'CAV+DC:X'") +
                            Zone("2035B", "CP", "MOA", 1, MOA("300")) + Zone("2035B", "CG", "MOA", 1, MOA("10")) +
                            Zone("2035A", "BR", "MOA", 1, MOA("5,25")) + Zone("2035B", "CB", "MOA", 1, MOA("7")) +
                            Zone("OGID00", "DA", "CCI", 1, "CCI+++X'CAV+3:X'");
  const auto l = Traduire(Echange("FD", Message(corps)));
  EXPECT_TRUE(Contient(l, Gras("Catégorie fiscale        : ") + "BNC"));
  EXPECT_TRUE(Contient(l, Gras("Régime d'imposition : ") + "DC - BNC déclaration contrôlée"));
  const auto r = std::find(l.begin(), l.end(), Gras("Résultat fiscal            :  ") + "300");
  ASSERT_NE(r, l.end());
  // Expenses come from two forms: 10 in 2035B and 5,25 in 2035A give 15,25.
  EXPECT_EQ(r[1], Gras("Total des dépenses    :  ") + "15,25");
  EXPECT_EQ(r[2], Gras("Total des recettes      :  ") + "7");
  EXPECT_TRUE(Contient(l, Gras("        Situation au regard de la TVA :  ") + "Recettes soumises en totalité à TVA"));
  // No zone of this message carries the software name, yet the line is written.
  EXPECT_TRUE(Contient(l, Gras("        Nom du logiciel qui a produit la déclaration fiscale : ") + "Ledgora"));
}

TEST_F(TraductionEDI, DeclarationTVAPartiesPaiementEtTotal) {
  // An RFF belongs to the NAD before it: AWR gives the original number of the return, and ACD the
  // dossier code of the accounting firm. The released apostrophe in D?'ICI must not end the
  // segment.
  const std::string corps =
      "NAD+DT+123456789:100:107++SOCIETE D?'ICI+1 RUE X+PARIS++75001+FR'RFF+AWR:INF42'"
      "NAD+MS+99999999900011++DGI_EDI_TVA+R+V++C+FR'"
      "NAD+FR+11111111100011++CEC_EDI_TDFC:CABINET UN+2 AV Y+LYON++69001+FR'RFF+ACD:D01'" +
      Zone("T-IDENTIF", "GA", "FII", 1, "FII+OR+FR7630001007941234567890185+BDFEFRPPCCT:25:108'") +
      Zone("T-IDENTIF", "HA", "MOA", 1, MOA("1250,40")) +
      Zone("T-IDENTIF", "KA", "RFF", 1, "RFF+ZZZ:TVA032025'") +
      Zone("3310CA3", "KE", "MOA", 1, "MOA+ZZZ:1250,4:EUR:4:65'");
  const auto l = Traduire(Echange("TA", Message(corps)));
  const auto dt = std::find(l.begin(), l.end(), Gras("Déclaration concernant l'entreprise SOCIETE D'ICI") + " N° SIREN : 123456789");
  ASSERT_NE(dt, l.end());
  // The address is put in postal order: the segment gives the street, the town, then the postcode,
  // and the report moves the postcode before the town.
  EXPECT_EQ(dt[1], "     demeurant à l'adresse 1 RUE X 75001 PARIS FR");
  EXPECT_TRUE(Contient(l, Gras("Numéro INFENT d'origine de la liasse fiscale : ") + "INF42"));
  EXPECT_TRUE(Contient(l, Gras("L'expéditeur est la DGI")));
  EXPECT_TRUE(Contient(l, Gras("L'émetteur initial est le cabinet d'expertise comptable CABINET UN") + " N° SIRET : 11111111100011"));
  EXPECT_TRUE(Contient(l, Gras("Code dossier : ") + "D01"));
  // Account, amount and reference come in separate zones, GA, HA and KA, and are gathered here
  // into one block for the first account.
  const auto p = std::find(l.begin(), l.end(), Gras("Paiement par Télérèglement 1er compte : "));
  ASSERT_NE(p, l.end());
  EXPECT_EQ(p[1], "IBAN : FR7630001007941234567890185 BIC : BDFEFRPPCCT");
  // The payment keeps the text of the file, 1250,40. The total further down is a number, so 1250,4
  // from zone KE is printed with its sign turned, as -1250,4.
  EXPECT_EQ(p[2], "Pour un montant de :  1250,40");
  EXPECT_EQ(p[3], "Référence : TVA032025");
  EXPECT_TRUE(Contient(l, Gras("Total de la déclaration :  ") + "-1250,4"));
}

TEST_F(TraductionEDI, SegmentCourtDonneSaLigneEtErreursRemontees) {
  const auto l = Traduire(Echange("TA", Message("NAD+DT'")));
  // Missing elements read as empty, so the line keeps its wording with neither name nor number.
  EXPECT_TRUE(Contient(l, Gras("Déclaration concernant l'entreprise ") + " N° SIREN : "));

  std::vector<std::string> liste = {"x"};
  // A missing file is an exception for the caller, not a line of the report as a malformed one is.
  EXPECT_THROW(TraduireFichierEDI((FDossier / "absent.TVA").string(), liste), EFOpenError);
  // An amount that does not read stops the report; what was made so far stays for the caller.
  EXPECT_THROW(TraduireFichierEDI(Fichier(Echange("FD", Message(Zone("2033B", "BV", "MOA", 1, MOA("1.5"))))), liste),
               EConvertError);
  EXPECT_TRUE(Contient(liste, Gras("Numéro identifiant de la déclaration : ") + "DEC:01"));
}

TEST(DocumentCompteRenduEDI, LignesEntreLesPolices) {
  // Font sizes are in half-points, so 10 becomes fs20. The paragraph mark stands between two lines
  // and not after the last.
  EXPECT_EQ(DocumentCompteRenduEDI({"a", "{\\b b}"}, "Times New Roman", 10, false),
            "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset0 Courier New;}}\\f0\\fs20 "
            "a{\\par}{\\b b}}");
  // Seven bits: an accented letter as its code-page byte, a character beyond the code page by number.
  EXPECT_NE(DocumentCompteRenduEDI({"Numéro ≠"}, "Arial", 8, false).find("Num\\'e9ro \\u8800?}"), std::string::npos);
  // With the last argument true a paragraph mark comes before the first line as well.
  EXPECT_NE(DocumentCompteRenduEDI({"a"}, "Arial", 8, true).find("Courier New;}}\\f0\\fs16\\par a}"), std::string::npos);
}

}  // namespace
}  // namespace kel
