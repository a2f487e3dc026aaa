#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/tests/EnvironnementTest.h"
#include "reports/qt/BureautiqueLibreOffice.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_KELExcel.h"
#include "reports/tests/U_ImpressionVREOutils.h"
#include "reports/tests/CommandesTest.h"
#include "reports/qt/tests/ClasseurAMacros.h"

using namespace kel;

namespace {

using test::SortieCommande;

// The office suite installed for one test, the local one (which refuses) put back after it.
class BureautiqueLibreOffice : public ::testing::Test {
protected:
  TRepertoireTemporaire Repertoire;
  void SetUp() override {
    InstallerImpressionVREQt();
    ASSERT_TRUE(InstallerBureautiqueLibreOffice()) << "LibreOffice absent : scripts/dependances.sh l'installe";
  }
  void TearDown() override { DefinirBureautique(nullptr); }
  std::string Python(const std::string& script, const std::string& Argument = "") {
    const std::string fichier = Repertoire.Ecrire("fixture.py", script);
    // Debian's own interpreter, which the fixture packages are installed for.
    return SortieCommande("/usr/bin/python3 '" + fichier + "' '" + Argument + "' 2>&1");
  }
  std::string ClasseurAMacros(const std::string& Nom) {
    const std::string ods = Repertoire.Chemin() + "/" + Nom;
    EXPECT_EQ(test::EcrireClasseurAMacros(ods), "");
    return ods;
  }

  // Prints the document to a PDF of its own, in a worker-thread engine, and gives that PDF's text.
  std::string ImprimerEnPDF(TImpressionVRE& e, const std::string& Nom) {
    e.DestImp = diPDF;
    e.FichierDestination = Repertoire.Chemin() + "/" + Nom;
    e.Imprimer(nullptr, "");
    return SortieCommande("pdftotext -layout '" + e.FichierDestination + "' - 2>/dev/null");
  }
};

TEST_F(BureautiqueLibreOffice, DocumentTraitementDeTexte) {
  const std::string docx = Repertoire.Chemin() + "/lettre.docx";
  ASSERT_EQ(Python("import docx\nfrom docx.shared import Pt\nd = docx.Document()\ns = d.sections[0]\n"
                   "s.left_margin, s.right_margin, s.top_margin, s.bottom_margin = Pt(50), Pt(40), Pt(30), Pt(20)\n"
                   "d.add_paragraph('Bonjour le monde')\nd.add_page_break()\nd.add_paragraph('Seconde page')\n"
                   "d.save('" + docx + "')\n"),
            "");
  EXPECT_EQ(Bureautique().MargesPoints(docx), (std::array<double, 4>{50, 40, 30, 20}));
  // The picture of its first page at the screen's 96 dots per inch: python-docx's page is US Letter.
  const QImage image = Bureautique().ImageDocument(docx);
  EXPECT_NEAR(image.width(), 816, 2);
  EXPECT_NEAR(image.height(), 1056, 2);
  int proprietaire = 0;
  TImpressionVRE e(&proprietaire);
  e.SetFichierSource(docx);
  const std::string texte = ImprimerEnPDF(e, "lettre_sortie.pdf");
  EXPECT_NE(texte.find("Bonjour le monde"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Seconde page"), std::string::npos) << texte;
  EXPECT_EQ(e.NbPagesReel(), 2);
  EXPECT_EQ(e.Header().Orientation(), poPortrait);
}

TEST_F(BureautiqueLibreOffice, ClasseurRecalculeAvantConversion) {
  const std::string xlsx = Repertoire.Chemin() + "/bilan.xlsx";
  // openpyxl stores the formula without any value: only a recalculation shows 42.
  ASSERT_EQ(Python("import openpyxl\nw = openpyxl.Workbook()\ns = w.active\ns['A1'] = 'Total'\ns['B1'] = 21\n"
                   "s['B2'] = '=B1*2'\nw.save('" + xlsx + "')\n"),
            "");
  int proprietaire = 0;
  TImpressionVRE e(&proprietaire);
  e.SetFichierSource(xlsx);
  e.Macro = "RecalculClasseur";
  const std::string texte = ImprimerEnPDF(e, "bilan_sortie.pdf");
  EXPECT_NE(texte.find("42"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Total"), std::string::npos) << texte;
  EXPECT_EQ(e.FichierSource(), xlsx);
}

TEST_F(BureautiqueLibreOffice, LienVersUnClasseurAbsentEnErreur) {
  // A link to a workbook that is not there, whose file still holds its last value, 123.
  const std::string xlsx = Repertoire.Chemin() + "/lien.xlsx";
  ASSERT_EQ(Python("import openpyxl, re, zipfile\nw = openpyxl.Workbook()\ns = w.active\ns['A1'] = 'Lien'\n"
                   "s['B1'] = \"='" + Repertoire.Chemin() + "/[absent.xlsx]Sheet'!A1\"\nw.save('" + xlsx + "')\n"
                   "z = zipfile.ZipFile('" + xlsx + "')\nparties = {n: z.read(n) for n in z.namelist()}\nz.close()\n"
                   "x = parties['xl/worksheets/sheet1.xml'].decode()\n"
                   "x = re.sub(r'(<c r=\"B1\"[^>]*>)(<f>.*?</f>)(<v></v>|<v/>)?', lambda m: m.group(1) + m.group(2) + '<v>123</v>', x)\n"
                   "parties['xl/worksheets/sheet1.xml'] = x.encode()\nz = zipfile.ZipFile('" + xlsx + "', 'w', zipfile.ZIP_DEFLATED)\n"
                   "[z.writestr(n, d) for n, d in parties.items()]\nz.close()\n"),
            "");
  int proprietaire = 0;
  TImpressionVRE e(&proprietaire);
  e.SetFichierSource(xlsx);
  e.Macro = "MajLiaison";
  const std::string texte = ImprimerEnPDF(e, "lien_sortie.pdf");
  // Recalculated, the link shows as an error, never as the value the file kept.
  EXPECT_NE(texte.find("Lien"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Err:"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("123"), std::string::npos) << texte;
}

TEST_F(BureautiqueLibreOffice, NomsDImpressionEnFrancais) {
  const std::string xlsx = Repertoire.Chemin() + "/zones.xlsx";
  ASSERT_EQ(Python("import openpyxl\nw = openpyxl.Workbook()\ns = w.active\ns['A1'] = 'Compte'\n"
                   "s.print_area = 'A1:B4'\ns.print_title_rows = '1:1'\nt = w.create_sheet('Annexe')\n"
                   "t.print_area = 'A1:C3'\nw.save('" + xlsx + "')\n"),
            "");
  KELExcel::ExcelRenommerPrintAreaTitles(xlsx);
  // Read back: the print areas of both sheets and the titles carry the French names; the workbook opens.
  EXPECT_EQ(Python("import openpyxl\nw = openpyxl.load_workbook('" + xlsx + "')\n"
                   "print(sorted(d.name for d in w.defined_names.definedName))\nprint(w.active['A1'].value)\n"),
            "['Impression_des_titres', 'Zone_d_impression', 'Zone_d_impression']\nCompte\n");
  // The conversion of the whole workbook.
  const std::string pdf = KELExcel::EnregistrerFichierExcelEnPdf(xlsx);
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(SortieCommande("pdftotext '" + pdf + "' - 2>/dev/null").find("Compte"), std::string::npos);
  EXPECT_TRUE(KELExcel::ExcelLancerConnexion(""));
}

// The document's macros run by name with their arguments, in one start of the suite for the lot; the
// workbook saved, then written as PDF. A macro the document lacks, or one that fails, is an error naming it.
TEST_F(BureautiqueLibreOffice, MacrosDuClasseur) {
  const std::string ods = ClasseurAMacros("bilan.ods");
  const std::string pdf = Repertoire.Chemin() + "/bilan.pdf";
  ASSERT_TRUE(Bureautique().TraiterClasseur(ods, {DecouperMacro("Calcul;\"\";2023")}, true, pdf));
  EXPECT_NE(SortieCommande("pdftotext '" + pdf + "' -").find("[|2023]"), std::string::npos);
  // Saved: the value is in the workbook's file.
  EXPECT_EQ(Python("import sys, zipfile\nprint('[|2023]' in zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())\n", ods),
            "True\n");
  // One argument: the second slot is absent; not saved, the file keeps the first run's value.
  const std::string seul = Repertoire.Chemin() + "/seul.pdf";
  ASSERT_TRUE(Bureautique().TraiterClasseur(ods, {DecouperMacro("calcul;2024")}, false, seul));
  EXPECT_NE(SortieCommande("pdftotext '" + seul + "' -").find("absent"), std::string::npos);
  EXPECT_EQ(Python("import sys, zipfile\nprint('[|2023]' in zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())\n", ods),
            "True\n");
  struct TCas {
    std::string Macro;
    std::string Message;
  };
  for (const TCas& c : {TCas{"Recalcul;2024", "Macro \"Recalcul\" introuvable dans le document \"bilan.ods\" !"},
                        TCas{"Echec", "La macro \"Echec\" du document \"bilan.ods\" a échoué : Erreur 9"}}) {
    const std::string sortie = Repertoire.Chemin() + "/erreur.pdf";
    try {
      Bureautique().TraiterClasseur(ods, {DecouperMacro(c.Macro)}, false, sortie);
      ADD_FAILURE() << c.Macro;
    } catch (const EKELException& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(sortie)) << c.Macro;
  }
}

// The layout's macro text run in the workbook's copy when it is converted for printing: the printed pages
// show what the macro wrote; the document itself is left as it was. A macro it lacks fails the print.
TEST_F(BureautiqueLibreOffice, MacroDuDocumentALImpression) {
  const std::string ods = ClasseurAMacros("resultat.ods");
  int proprietaire = 0;
  TImpressionVRE e(&proprietaire);
  e.SetFichierSource(ods);
  e.Macro = "Calcul;\"\";2023";
  const std::string texte = ImprimerEnPDF(e, "resultat_sortie.pdf");
  EXPECT_NE(texte.find("[|2023]"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Exercice"), std::string::npos) << texte;
  EXPECT_EQ(Python("import sys, zipfile\nprint('2023' in zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())\n", ods),
            "False\n");
  TImpressionVRE absente(&proprietaire);
  absente.SetFichierSource(ods);
  absente.Macro = "Cloture;2023";
  try {
    ImprimerEnPDF(absente, "absente.pdf");
    FAIL();
  } catch (const EMoteurImpression& ex) {
    EXPECT_EQ(ex.CodeErreur(), ceGenerationImpossible);
    EXPECT_NE(std::string(ex.what()).find("Macro \"Cloture\" introuvable dans le document \"resultat.ods\""), std::string::npos)
        << ex.what();
  }
  EXPECT_FALSE(std::filesystem::exists(absente.FichierDestination));
}

TEST_F(BureautiqueLibreOffice, SuiteAbsente) {
  EXPECT_FALSE(TBureautiqueLibreOffice("/chemin/absent/soffice").ConvertirEnPdf(__FILE__, Repertoire.Chemin() + "/x.pdf", false));
  EXPECT_EQ(TBureautiqueLibreOffice::ProgrammeInstalle("kel-suite-absente"), "");
  // Without a suite, a word-processor document cannot be printed, nor a workbook converted.
  DefinirBureautique(nullptr);
  EXPECT_EQ(KELExcel::EnregistrerFichierExcelEnPdf(Repertoire.Ecrire("a.xlsx", "PK")), "");
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  EXPECT_FALSE(KELExcel::ExcelLancerConnexion("Excel est introuvable"));
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  EXPECT_EQ(messages, (std::vector<std::string>{"Excel est introuvable"}));
  const std::string docx = Repertoire.Ecrire("vide.docx", "PK");
  int proprietaire = 0;
  TImpressionVRE e(&proprietaire);
  e.SetFichierSource(docx);
  e.DestImp = diPDF;
  e.FichierDestination = Repertoire.Chemin() + "/vide.pdf";
  try {
    e.Imprimer(nullptr, "");
    FAIL();
  } catch (const EMoteurImpression& ex) {
    EXPECT_EQ(ex.CodeErreur(), ceGenerationImpossible);
  }
  EXPECT_FALSE(std::filesystem::exists(e.FichierDestination));
}

// The profile names the version of the suite it serves (read from the installation's settings, as the suite's
// own are laid out), added to the settings the suite or the program wrote before; without a readable version,
// the profile is left as it was. A stand-in suite that converts nothing; the temporary folder is the case's.
TEST(ProfilLibreOffice, VersionDeLaSuiteNommee) {
  TRepertoireTemporaire repertoire;
  const std::string entete =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
      "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
  const std::string version = "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                              "oor:op=\"fuse\"><value>7.4</value></prop></item>\n";
  const std::string recalcul =
      "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\">"
      "<value>0</value></prop></item>\n"
      "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"ODFRecalcMode\" oor:op=\"fuse\">"
      "<value>0</value></prop></item>\n";
  const std::string ecrit = "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
                            "oor:op=\"fuse\"><value>false</value></prop></item>\n";
  const std::string dejaNommee = entete + "<item oor:path=\"/org.openoffice.Setup/Product\"><prop "
                                 "oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>7.3</value></prop></item>\n</oor:items>\n";

  // Two installations: one whose settings declare the version, then give it, one without settings.
  for (const char* suite : {"suite", "sans_reglages"}) {
    std::filesystem::create_directories(repertoire.Chemin() + "/" + suite + "/program");
    repertoire.Ecrire(std::string(suite) + "/program/soffice", "#!/bin/sh\nexit 1\n");
    std::filesystem::permissions(repertoire.Chemin() + "/" + suite + "/program/soffice",
                                 std::filesystem::perms::owner_all);
  }
  std::filesystem::create_directories(repertoire.Chemin() + "/suite/share/registry");
  repertoire.Ecrire("suite/share/registry/main.xcd",
                    "<oor:data><oor:component oor:name=\"Setup\"><prop oor:name=\"ooSetupVersion\" oor:type=\"xs:string\" "
                    "oor:nillable=\"false\">\n  <value/>\n</prop></oor:component>\n<oor:component oor:name=\"Setup\">"
                    "<prop oor:name=\"ooSetupVersion\">\n  <value>7.4</value>\n</prop></oor:component></oor:data>\n");
  const std::string source = repertoire.Ecrire("lettre.txt", "Bonjour");

  struct TCas {
    const char* Nom;
    const char* Suite;
    bool Recalculer;
    std::optional<std::string> Avant;  // the profile's settings before the conversion
    std::optional<std::string> Apres;  // after it
  };
  const std::vector<TCas> cas = {
      {"profil neuf", "suite", false, std::nullopt, entete + version + "</oor:items>\n"},
      {"profil neuf à recalcul", "suite", true, std::nullopt, entete + recalcul + version + "</oor:items>\n"},
      {"réglages de la suite gardés", "suite", false, entete + ecrit + "</oor:items>\n",
       entete + ecrit + version + "</oor:items>\n"},
      {"version déjà nommée", "suite", true, dejaNommee, dejaNommee},
      {"version illisible", "sans_reglages", false, std::nullopt, std::nullopt},
      {"version illisible, profil à recalcul", "sans_reglages", true, std::nullopt, entete + recalcul + "</oor:items>\n"},
  };
  for (size_t n = 0; n < cas.size(); ++n) {
    const TCas& c = cas[n];
    SCOPED_TRACE(c.Nom);
    const std::string temporaire = repertoire.Chemin() + "/tmp" + std::to_string(n);
    std::filesystem::create_directories(temporaire);
    TEnvironnementGarde environnement{"TMPDIR"};
    ::setenv("TMPDIR", temporaire.c_str(), 1);
    const std::filesystem::path reglages = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) /
                                           (c.Recalculer ? "libreoffice-recalcul" : "libreoffice") / "user" /
                                           "registrymodifications.xcu";
    if (c.Avant) {
      std::filesystem::create_directories(reglages.parent_path());
      std::ofstream(reglages, std::ios::binary) << *c.Avant;
    }

    TBureautiqueLibreOffice office(repertoire.Chemin() + "/" + c.Suite + "/program/soffice");
    EXPECT_FALSE(office.ConvertirEnPdf(source, repertoire.Chemin() + "/lettre.pdf", c.Recalculer));

    if (!c.Apres) {
      EXPECT_FALSE(std::filesystem::exists(reglages));
      continue;
    }
    std::ifstream flux(reglages, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()), *c.Apres);
  }
}

// The document opened for the user in a window of the suite, on the editing profile: the suite's program
// given the document (not "--headless"); with Attendre the call returns once the program has ended, and tells
// its failure. A stand-in suite that writes its arguments.
TEST(EditionLibreOffice, DocumentOuvertDansLaFenetreDeLaSuite) {
  TRepertoireTemporaire repertoire;
  TEnvironnementGarde environnement{"TMPDIR"};
  ::setenv("TMPDIR", repertoire.Chemin().c_str(), 1);
  const std::string traces = repertoire.Chemin() + "/arguments.txt";
  const std::string programme = repertoire.Ecrire("soffice", "#!/bin/sh\n[ \"$1\" = --version ] && exit 0\nsleep 0.3\n"
                                                            "echo \"$@\" >> " + traces + "\nexit ${KEL_CODE_SUITE:-0}\n");
  std::filesystem::permissions(programme, std::filesystem::perms::owner_all);
  const std::string document = repertoire.Ecrire("calcul.xlsx", "PK");
  TBureautiqueLibreOffice office(programme);
  EXPECT_TRUE(office.EditerDocument(document, true));
  std::ifstream flux(traces);
  std::string ligne;
  ASSERT_TRUE(std::getline(flux, ligne));
  EXPECT_EQ(ligne.find("--headless"), std::string::npos) << ligne;
  EXPECT_NE(ligne.find("libreoffice-edition"), std::string::npos) << ligne;
  EXPECT_TRUE(ligne.ends_with(document)) << ligne;
  {
    TEnvironnementGarde code{"KEL_CODE_SUITE"};
    ::setenv("KEL_CODE_SUITE", "1", 1);
    EXPECT_FALSE(office.EditerDocument(document, true));
  }
  EXPECT_FALSE(office.EditerDocument(repertoire.Chemin() + "/absent.xlsx", true));
  EXPECT_FALSE(TBureautiqueLibreOffice("/chemin/absent/soffice").EditerDocument(document, true));
}

}  // namespace
