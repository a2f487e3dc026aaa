/*
 * Prints small documents with the PDF printer and reads them back with pdfinfo, pdftotext,
 * pdffonts and qpdf, both the command and the library. The fixture gives each test its own
 * temporary folder and a printer with protection switched off; Ecrire then prints the same two
 * pages through ImpDebutDocument, ImpNouvellePage and ImpFinDocument. A test that needs other
 * options sets them between creating the printer and calling Ecrire. The last tests check that a
 * refused or cancelled job leaves the file already present untouched.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <memory>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include "reports/U_Composants.h"
#include "reports/qt/TWPPDFPrinterOrientable.h"
#include "reports/tests/CommandesTest.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

using test::SortieCommande;

// True when pdffonts lists fonts and every one is embedded (the fifth column from the end).
bool PolicesEmbarquees(const std::string& liste) {
  std::istringstream lignes(liste);
  std::string ligne;
  int n = 0;
  for (int i = 0; std::getline(lignes, ligne); ++i) {
    // pdffonts starts with a line of column titles and a line of dashes.
    if (i < 2 || ligne.empty()) continue;
    std::istringstream mots(ligne);
    std::vector<std::string> m{std::istream_iterator<std::string>(mots), std::istream_iterator<std::string>()};
    // The columns are counted from the end because a font type such as "CID TrueType" holds a
    // blank. The line ends with emb, sub, uni and the two numbers of the object ID, which puts emb
    // fifth from the end.
    if (m.size() < 6 || m[m.size() - 5] != "yes") return false;
    ++n;
  }
  // An empty list is a failure, so a pdffonts that could not read the file does not pass for
  // embedded fonts.
  return n > 0;
}

// The exit code of a command.
int CodeSortie(const std::string& commande) {
  const int r = std::system((commande + " >/dev/null 2>&1").c_str());
  // std::system returns a wait status, not the exit code; the code can be extracted only if the
  // command ended by itself, and -1 stands for the other cases.
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

std::string Contenu(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct DocumentPDF : IDocumentVRE {
  // Not owned: the printer must outlive this document and the labels that refer to it.
  IImprimantePDF* pdf;
  explicit DocumentPDF(IImprimantePDF* p) : pdf(p) {}
  IImprimantePDF* ImprimantePDF() const override { return pdf; }
  int32_t HauteurPage() const override { return 1078; }
};

class ImprimantePDF : public ::testing::Test {
protected:
  fs::path dossier;
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "pdf_test.XXXXXX").string();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
  }
  void TearDown() override { fs::remove_all(dossier); }

  // A printer without protection, whatever the program's settings.
  std::unique_ptr<TWPPDFPrinterOrientable> Imprimante(const std::string& nom) {
    auto p = std::make_unique<TWPPDFPrinterOrientable>((dossier / nom).string());
    p->Protection.ChiffrementFichier = false;
    p->Protection.ModePDFA = pdfaAucun;
    return p;
  }

  // Two pages, portrait then landscape, each with a label drawn by the component and an outline entry.
  void Ecrire(TWPPDFPrinterOrientable& p) {
    DocumentPDF document(&p);
    TCLabel label;
    label.ImpressionVRE = &document;
    label.Caption = "Génération de l'état";
    label.Font = {"Arial", 12, 0, clBlack};
    label.SetBounds({0, 0, 300, 30});
    ImpDebutDocument(diPDF, poPortrait, "essai", &p);
    p.CreerSignet("Bilan");
    TRectVRE r;
    label.Imprime(diPDF, r);
    // The label is moved by the margin of 23 and its last pixel is included: 23 + 300 - 1 = 322
    // across and 23 + 30 - 1 = 52 down.
    EXPECT_EQ(r, (TRectVRE{23, 23, 322, 52}));
    EXPECT_EQ(p.LargeurPageEnCours(), 794);
    EXPECT_EQ(p.HauteurPageEnCours(), 1124);
    // The orientation is set before the page is opened, since it applies to the new page; page 1
    // keeps its portrait size.
    p.DefinirOrientation(poLandscape);
    ImpNouvellePage(diPDF, &p);
    EXPECT_EQ(p.LargeurPageEnCours(), 1124);
    // An outline entry points to the page being printed, so this one must come after
    // ImpNouvellePage.
    p.CreerSignet("Annexe é");
    label.Caption = "Deuxième page";
    label.Imprime(diPDF, r);
    ImpFinDocument(diPDF, &p);
  }
};

}  // namespace

TEST_F(ImprimantePDF, PagesOrientationsTexteEtPolices) {
  auto p = Imprimante("etat.pdf");
  EXPECT_EQ(p->Marge(), 23);
  Ecrire(*p);
  const std::string fichier = (dossier / "etat.pdf").string();
  ASSERT_TRUE(fs::exists(fichier));
  const std::string info = SortieCommande("pdfinfo -f 1 -l 2 '" + fichier + "'");
  // Pixels at 96 per inch become points by 0.75: 794 gives 595.5 and 1124 gives 843. Page 2 has
  // them swapped.
  EXPECT_NE(info.find("Page    1 size:  595.5 x 843 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  843 x 595.5 pts"), std::string::npos) << info;
  // Including the line break and the next field checks that the producer's text ends there.
  EXPECT_NE(info.find("Velta Romis - KEL\nCreationDate"), std::string::npos) << info;
  EXPECT_NE(info.find("Encrypted:       no"), std::string::npos) << info;
  const std::string texte = SortieCommande("pdftotext '" + fichier + "' -");
  EXPECT_NE(texte.find("Génération de l'état"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Deuxième page"), std::string::npos) << texte;
  // The label's corner at the margin: 23 pixels, 17.25 points, from the top-left corner of the sheet.
  const std::string boites = SortieCommande("pdftotext -f 1 -l 1 -bbox '" + fichier + "' -");
  // The inner search skips the attributes that precede the first word. Without any word it returns
  // npos, the outer search then fails too, and the assertion stops the test before sscanf.
  const size_t mot = boites.find("xMin=\"", boites.find("<word"));
  ASSERT_NE(mot, std::string::npos) << boites;
  double xMin = 0, yMin = 0;
  ASSERT_EQ(std::sscanf(boites.c_str() + mot, "xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin), 2) << boites;
  EXPECT_NEAR(xMin, 17.25, 1.5) << boites;
  EXPECT_NEAR(yMin, 17.25, 3) << boites;
  const std::string polices = SortieCommande("pdffonts '" + fichier + "'");
  EXPECT_NE(polices.find("Liberation"), std::string::npos) << polices;
  EXPECT_TRUE(PolicesEmbarquees(polices)) << polices;
  // A sound file, not protected; nothing left beside it.
  EXPECT_EQ(CodeSortie("qpdf --check '" + fichier + "'"), 0);
  // With --requires-password, qpdf exits with 2 for a file that is not encrypted and with 3 for an
  // encrypted one that opens without a password.
  EXPECT_EQ(CodeSortie("qpdf --requires-password '" + fichier + "'"), 2);
  // The PDF must be the only entry of the folder, so a working file left behind fails the test.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
}

TEST_F(ImprimantePDF, SignetsEtDestinations) {
  auto p = Imprimante("signets.pdf");
  Ecrire(*p);
  QPDF pdf;
  pdf.processFile((dossier / "signets.pdf").string().c_str());
  QPDFObjectHandle racine = pdf.getRoot();
  EXPECT_EQ(racine.getKey("/PageMode").getName(), "/UseOutlines");
  QPDFOutlineDocumentHelper plan(pdf);
  auto entrees = plan.getTopLevelOutlines();
  ASSERT_EQ(entrees.size(), 2u);
  EXPECT_EQ(entrees[0].getTitle(), "Bilan");
  EXPECT_EQ(entrees[1].getTitle(), "Annexe é");
  const auto pages = pdf.getAllPages();
  // Destinations are compared by object number and generation, which identify a page within the
  // file.
  EXPECT_EQ(entrees[0].getDestPage().getObjGen(), pages[0].getObjGen());
  EXPECT_EQ(entrees[1].getDestPage().getObjGen(), pages[1].getObjGen());
  // Named destinations, in the ANSI code page.
  EXPECT_TRUE(racine.getKey("/Dests").hasKey("/Bilan"));
  // E9 is the single byte of "é" in the ANSI code page, while the outline title above is compared
  // as UTF-8.
  EXPECT_TRUE(racine.getKey("/Dests").hasKey("/Annexe \xE9"));
  // Streams compressed by default.
  EXPECT_NE(Contenu(dossier / "signets.pdf").find("/FlateDecode"), std::string::npos);
}

TEST_F(ImprimantePDF, FluxNonCompresses) {
  auto p = Imprimante("brut.pdf");
  p->CompresserFlux = false;
  Ecrire(*p);
  const std::string octets = Contenu(dossier / "brut.pdf");
  // The raw bytes of the whole file are searched, so one compressed stream, even that of an
  // embedded font, is enough to fail.
  EXPECT_EQ(octets.find("/FlateDecode"), std::string::npos);
  EXPECT_NE(SortieCommande("pdftotext '" + (dossier / "brut.pdf").string() + "' -").find("Deuxième page"), std::string::npos);
}

TEST_F(ImprimantePDF, Protection) {
  // One row for each key length: whether copying is allowed, and the revision R of the standard
  // security handler expected in the file.
  struct Cas {
    int bits;
    bool copie;
    int R;
  };
  for (const Cas& c : {Cas{40, false, 2}, Cas{128, true, 4}}) {
    SCOPED_TRACE(c.bits);
    auto p = Imprimante("protege.pdf");
    p->Protection.ChiffrementFichier = true;
    p->Protection.CleBits = c.bits;
    p->Protection.MotDePasseProprietaire = "proprio";
    p->Protection.AutoriserCopie = c.copie;
    Ecrire(*p);
    QPDF pdf;
    // No password is given, so this opens the file as an ordinary reader would and sees the
    // restricted permissions.
    pdf.processFile((dossier / "protege.pdf").string().c_str());
    int R = 0, P = 0;
    ASSERT_TRUE(pdf.isEncrypted(R, P));
    EXPECT_EQ(R, c.R);
    EXPECT_TRUE(pdf.allowPrintHighRes());
    EXPECT_EQ(pdf.allowExtractAll(), c.copie);
    EXPECT_FALSE(pdf.allowModifyAll());
    // Opens without a password; the owner's password is another.
    EXPECT_FALSE(pdf.ownerPasswordMatched());
    // AES is checked for the 128-bit key only; revision 2, used with 40 bits, knows no cipher but
    // RC4.
    if (c.bits == 128) {
      QPDF::encryption_method_e chaines, flux, fichiers;
      int V = 0;
      pdf.isEncrypted(R, P, V, flux, chaines, fichiers);
      EXPECT_EQ(flux, QPDF::e_aes);
    }
    // The password is given when the file is opened, so testing the owner's one takes a second
    // QPDF object.
    QPDF proprio;
    proprio.processFile((dossier / "protege.pdf").string().c_str(), "proprio");
    EXPECT_TRUE(proprio.ownerPasswordMatched());
    // Encrypted, no password needed to open it.
    const std::string fichier = (dossier / "protege.pdf").string();
    EXPECT_EQ(CodeSortie("qpdf --requires-password '" + fichier + "'"), 3);
    EXPECT_EQ(CodeSortie("qpdf --check '" + fichier + "'"), 0);
  }
}

TEST_F(ImprimantePDF, PDFA3B) {
  auto p = Imprimante("archive.pdf");
  p->Protection.ModePDFA = pdfa3B;
  p->Protection.ChiffrementFichier = true;  // never with PDF/A
  Ecrire(*p);
  QPDF pdf;
  pdf.processFile((dossier / "archive.pdf").string().c_str());
  EXPECT_FALSE(pdf.isEncrypted());
  QPDFObjectHandle racine = pdf.getRoot();
  ASSERT_TRUE(racine.getKey("/OutputIntents").isArray());
  QPDFObjectHandle intention = racine.getKey("/OutputIntents").getArrayItem(0);
  // This subtype is the same for every part of PDF/A, so it is right for PDF/A-3 as well.
  EXPECT_EQ(intention.getKey("/S").getName(), "/GTS_PDFA1");
  EXPECT_TRUE(intention.getKey("/DestOutputProfile").isStream());
  // The stream is decoded in full so that the searches below work on plain XML even if the
  // metadata is compressed.
  auto donnees = racine.getKey("/Metadata").getStreamData(qpdf_dl_all);
  const std::string xmp(reinterpret_cast<const char*>(donnees->getBuffer()), donnees->getSize());
  // XMP allows a simple property to be written as an element or as an attribute; both forms are
  // accepted.
  const bool part3 = xmp.find("<pdfaid:part>3</pdfaid:part>") != std::string::npos ||
                     xmp.find("pdfaid:part=\"3\"") != std::string::npos;
  EXPECT_TRUE(part3) << xmp;
  const bool conformanceB = xmp.find("<pdfaid:conformance>B</pdfaid:conformance>") != std::string::npos ||
                            xmp.find("pdfaid:conformance=\"B\"") != std::string::npos;
  EXPECT_TRUE(conformanceB) << xmp;
  EXPECT_NE(xmp.find("Velta Romis - KEL"), std::string::npos) << xmp;
  QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
  // PDF/A wants the information dictionary and the XMP metadata to agree, hence the same producer
  // in both.
  EXPECT_EQ(info.getKey("/Producer").getUTF8Value(), "Velta Romis - KEL");
  const std::string polices = SortieCommande("pdffonts '" + (dossier / "archive.pdf").string() + "'");
  EXPECT_TRUE(PolicesEmbarquees(polices)) << polices;
  EXPECT_EQ(CodeSortie("qpdf --check '" + (dossier / "archive.pdf").string() + "'"), 0);
}

// The firm's protection without any owner password: nothing is written, the old file stays, and the error says
// what to give; a PDF/A file, never enciphered, is written all the same.
TEST_F(ImprimantePDF, ProtectionSansMotDePasseProprietaireRefusee) {
  const fs::path fichier = dossier / "protege.pdf";
  // The temporary stream is closed at the end of the statement, so the old content is on disk
  // before the printer is started.
  std::ofstream(fichier) << "ancien";
  auto p = Imprimante("protege.pdf");
  p->Protection.ChiffrementFichier = true;
  p->Protection.CleBits = 128;
  p->Protection.ErreurProtection = "Aucun mot de passe propriétaire.";
  // The exception is caught by hand because its message is checked too. The refusal must come from
  // the start of the job, before anything is drawn.
  try {
    ImpDebutDocument(diPDF, poPortrait, "x", p.get());
    ADD_FAILURE() << "PDF commencé";
  } catch (const EMoteurImpression& e) {
    EXPECT_NE(std::string(e.what()).find("Aucun mot de passe propriétaire."), std::string::npos) << e.what();
  }
  EXPECT_FALSE(p->EnCours());
  EXPECT_EQ(Contenu(fichier), "ancien");
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
  // The same printer is used again after the refusal, with encryption still requested; only the
  // PDF/A mode changes.
  p->Protection.ModePDFA = pdfa3B;
  Ecrire(*p);
  QPDF pdf;
  pdf.processFile(fichier.string().c_str());
  EXPECT_FALSE(pdf.isEncrypted());
}

TEST_F(ImprimantePDF, EchecOuAbandonGardeLAncienFichier) {
  const fs::path fichier = dossier / "ancien.pdf";
  std::ofstream(fichier) << "ancien";
  auto p = Imprimante("ancien.pdf");
  ImpDebutDocument(diPDF, poPortrait, "x", p.get());
  // Cancelling takes the place of ImpFinDocument: the job ends, the old file keeps its content and
  // no partial file stays in the folder.
  ImpAnnuler(diPDF, p.get());
  EXPECT_FALSE(p->EnCours());
  EXPECT_EQ(Contenu(fichier), "ancien");
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
  // A folder that does not exist: the job cannot start.
  TWPPDFPrinterOrientable absent((dossier / "absent" / "x.pdf").string());
  EXPECT_THROW(ImpDebutDocument(diPDF, poPortrait, "x", &absent), EMoteurImpression);
  EXPECT_FALSE(absent.EnCours());
  // The program-wide printer writes "defaut.pdf" in the user's own temporary folder.
  TWPPDFPrinterOrientable defaut;
  EXPECT_EQ(fs::path(defaut.NomFichier()).filename(), "defaut.pdf");
}
