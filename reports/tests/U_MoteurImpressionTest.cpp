/*
 * Checks the print engine's error texts, the margins computed for a printer, the 20-unit shift
 * between sheet and document, and the functions that drive a print job for a given destination.
 * For the last of these, fake printers write every order they receive into one shared journal, and
 * the tests compare it with the expected sequence. A fixture installs the fakes in the global
 * printer pointers and sets these back to null afterwards. The final test runs without the fixture
 * and relies on those pointers being null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/U_MoteurImpression.h"
#include "reports/tests/CanevasEnregistreur.h"

using namespace kel;

TEST(EMoteurImpression, TexteDeChaqueCode) {
  struct Cas {
    TCodeErreur code;
    const char* attendu;
  };
  // Codes 0 and 7 have no text of their own and fall back to the general one with the number. Some
  // texts, such as the one for ceRienAImprimer, leave out the file name although it is given. As 0
  // and 7 look the same in decimal and hexadecimal, the separate check with 26 (16 + 10, written
  // "1a") is what shows the base.
  const Cas cas[] = {
      {ceOk, "Erreur du moteur d'édition VRE. Code n°0"},
      {ceMauvaisFormat, "Format de fichier incorrect (x.vre) !"},
      {ceOuvertureImpossible, "Ouverture du fichier impossible (x.vre) !"},
      {ceLectureImpossible, "Lecture du fichier impossible (x.vre) !"},
      {ceEcritureImpossible, "Ecriture du fichier impossible (x.vre) !"},
      {ceFichierEndommage, "Fichier endommagé (x.vre) !"},
      {ceGenerationImpossible, "Génération de l'état impossible (x.vre) !"},
      {ceRubriqueNonTrouvee, "Erreur du moteur d'édition VRE. Code n°7"},
      {ceErreurCommentaires, "Erreur de fichier de commentaires (x.vre) !"},
      {ceErreurFormatCommentaires, "Erreur le fichier doit comporter une zone de commentaires !"},
      {ceRienAImprimer, "Erreur: rien à imprimer !"},
      {ceNumEtatIncorrect, "Numéro d'état incorrect (x.vre)"},
      {ceErreurFormatage, "Erreur de formatage (x.vre) !"},
      {ceErreurBDD, "La source de donnée n'est pas spécifiée !"},
      {ceCompressionImpossible, "Compression du fichier impossible (x.vre)"},
      {ceDecompressionImpossible, "Décompression du fichier impossible (x.vre)"},
      {ceInteractionImpossible, "Interaction impossible (x.vre) !"},
      {ceQRNonMultiThread, "La génération d'un état QR en multithread est impossible !"},
      {ceAutreErreur, "Erreur du moteur d'impression (x.vre) !"},
  };
  for (const Cas& c : cas) {
    const EMoteurImpression e(c.code, "x.vre");
    EXPECT_EQ(e.Message(), c.attendu) << static_cast<int>(c.code);
    EXPECT_EQ(e.CodeErreur(), c.code);
  }
  // The code is written in hexadecimal.
  EXPECT_EQ(EMoteurImpression(static_cast<TCodeErreur>(26), "").Message(), "Erreur du moteur d'édition VRE. Code n°1a");
}

TEST(CalculerMargesImprimante, SixMillimetresDesBordsSansQuitterLaZoneImprimable) {
  // 600 dpi A4: 4961 x 7016 pixels; 6 mm = 141.73 -> 142 pixels.
  struct Cas {
    const char* nom;
    int32_t PW, PH, OX, OY, HR, VR;
    TRectVRE page;
  };
  // The expected rectangle is measured from the corner of the printable area, so each side is 142
  // pixels less the strip the printer already leaves blank, and never below zero. In the uneven
  // case the left is 142 - 94 = 48 and the top 142 - 71 = 71. The right edge moves in by 142 - 47
  // = 95 and the bottom by 142 - 118 = 24.
  const Cas cas[] = {
      {"sans bande non imprimable", 4961, 7016, 0, 0, 4961, 7016, {142, 142, 4961 - 142, 7016 - 142}},
      // 8 mm strips on every side (189 pixels): already past 6 mm, the printable area is used whole.
      {"bandes plus larges que 6 mm", 4961, 7016, 189, 189, 4961 - 378, 7016 - 378, {0, 0, 4961 - 378, 7016 - 378}},
      // 4 mm left (94), 2 mm right (47), 3 mm top (71), 5 mm bottom (118).
      {"bandes inégales", 4961, 7016, 94, 71, 4961 - 94 - 47, 7016 - 71 - 118,
       {48, 71, 4961 - 94 - 47 - 95, 7016 - 71 - 118 - 24}},
  };
  for (const Cas& c : cas) {
    const TInfosMargesImp m = CalculerMargesImprimante(c.PW, c.PH, c.OX, c.OY, 600, 600, c.HR, c.VR);
    EXPECT_EQ(m.Page, c.page) << c.nom;
    EXPECT_EQ(m.Largeur, c.page.Right - c.page.Left) << c.nom;
    EXPECT_EQ(m.Hauteur, c.page.Bottom - c.page.Top) << c.nom;
  }
  // 6 mm at 127 dpi is exactly 30 pixels; at 381 dpi 90; 6 mm of a 105.833... dpi rounds half to even.
  EXPECT_EQ(CalculerMargesImprimante(1000, 1000, 0, 0, 127, 127, 1000, 1000).Page.Left, 30);
  // 6 mm at 96 dpi is 6 * 96 / 25.4 = 22.68, which rounds up to 23; cutting off the decimals would
  // give 22.
  EXPECT_EQ(CalculerMargesImprimante(1000, 1000, 0, 0, 96, 96, 1000, 1000).Page.Left, 23);
}

TEST(RectVersDocument, DecalageDeVingt) {
  // Both corners move by 20, so the size is kept: 120 - 20 = 100 wide and 50 - 20 = 30 high. The
  // next line is the exact inverse.
  EXPECT_EQ(RectVersDocument({20, 20, 120, 50}), (TRectVRE{0, 0, 100, 30}));
  EXPECT_EQ(RectVersFeuille({0, 0, 100, 30}), (TRectVRE{20, 20, 120, 50}));
}

namespace {

// Printers that write what they are asked into one journal.
struct Journal {
  // One list for all the fakes, so the order of calls is kept even between different printers.
  std::vector<std::string> lignes;
};

// Serves for both pagination and preview; the name put in front of each line tells the two apart.
// It holds the journal by reference, so the journal must outlive it.
struct EnregistreurTest : IEnregistreurPages {
  Journal& j;
  std::string nom;
  TOrientationImpression o = poPortrait;
  bool enCours = false;
  EnregistreurTest(Journal& j, std::string n) : j(j), nom(std::move(n)) {}
  // The orientation is logged as its number: 0 for poPortrait and 1 for poLandscape, as the
  // expected journals show.
  void DefinirOrientation(TOrientationImpression v) override { o = v; j.lignes.push_back(nom + ".orientation " + std::to_string(v)); }
  TOrientationImpression Orientation() const override { return o; }
  void Debuter() override { enCours = true; j.lignes.push_back(nom + ".debut"); }
  void NouvellePage() override { j.lignes.push_back(nom + ".page"); }
  bool EnCours() const override { return enCours; }
  // Cancelling and finishing both end the job but leave different lines, so a test can tell which
  // one was called.
  void Annuler() override { enCours = false; j.lignes.push_back(nom + ".annuler"); }
  void Terminer() override { enCours = false; j.lignes.push_back(nom + ".fin"); }
  test::CanevasEnregistreur canevas;
  ICanevas& Canevas() override { return canevas; }
};

struct PapierTest : IImprimantePapier {
  Journal& j;
  bool enCours = false;
  TOrientationImpression o = poPortrait;
  explicit PapierTest(Journal& j) : j(j) {}
  // Paper receives its orientation and the job's name together at the start, so there is no
  // separate orientation line as with the other fakes.
  void BeginDoc(TOrientationImpression v, const std::string& spool) override {
    o = v;
    enCours = true;
    j.lignes.push_back("papier.debut " + std::to_string(v) + " " + spool);
  }
  void NewPage() override { j.lignes.push_back("papier.page"); }
  bool Printing() const override { return enCours; }
  void Abort() override { enCours = false; j.lignes.push_back("papier.abort"); }
  void EndDoc() override { enCours = false; j.lignes.push_back("papier.fin"); }
  TOrientationImpression Orientation() const override { return o; }
  test::CanevasEnregistreur canevas;
  ICanevas& Canevas() override { return canevas; }
  TInfosMargesImp InfosMargesImp() const override { return {}; }
  int32_t PixelsParPouceX() const override { return 600; }
};

// Unlike the other fakes, this one has separate calls for opening and closing a page, so the
// journal also shows whether each page is closed before the next one opens.
struct PDFTest : IImprimantePDF {
  Journal& j;
  std::string nom;
  bool enCours = false;
  TOrientationImpression o = poPortrait;
  PDFTest(Journal& j, std::string n) : j(j), nom(std::move(n)) {}
  void DebuterDocument() override { enCours = true; j.lignes.push_back(nom + ".debut"); }
  void DefinirOrientation(TOrientationImpression v) override { o = v; j.lignes.push_back(nom + ".orientation " + std::to_string(v)); }
  TOrientationImpression Orientation() const override { return o; }
  void DebutPage() override { j.lignes.push_back(nom + ".debutpage"); }
  void FinPage() override { j.lignes.push_back(nom + ".finpage"); }
  bool EnCours() const override { return enCours; }
  void Interrompre() override { enCours = false; j.lignes.push_back(nom + ".interrompre"); }
  void FinirDocument() override { enCours = false; j.lignes.push_back(nom + ".findoc"); }
  std::string NomFichier() const override { return "/tmp/" + nom + ".pdf"; }
  test::CanevasEnregistreur canevas;
  ICanevas& Canevas() override { return canevas; }
  int32_t Marge() const override { return 23; }
};

class ImprimantesInstallees : public ::testing::Test {
protected:
  // Declared first because the fakes below take a reference to it, and members are built in the
  // order of their declaration.
  Journal j;
  EnregistreurTest pagination{j, "pagination"};
  EnregistreurTest prevu{j, "prevu"};
  PapierTest papier{j};
  PDFTest pdfGlobal{j, "pdfglobal"};
  // Not installed in the globals by SetUp: it is used only when a test passes it explicitly.
  PDFTest pdfPropre{j, "pdfpropre"};
  void SetUp() override {
    TImprimantesGlobales::PrinterPagination = &pagination;
    TImprimantesGlobales::PrinterPrevu = &prevu;
    TImprimantesGlobales::ImprimanteGlobale = &papier;
    TImprimantesGlobales::ImprimantePDFGlobale = &pdfGlobal;
  }
  void TearDown() override {
    // The fakes are destroyed with the fixture, so a pointer left here would dangle. The test
    // without printers also needs these to be null.
    TImprimantesGlobales::PrinterPagination = nullptr;
    TImprimantesGlobales::PrinterPrevu = nullptr;
    TImprimantesGlobales::ImprimanteGlobale = nullptr;
    TImprimantesGlobales::ImprimantePDFGlobale = nullptr;
  }
};

}  // namespace

// diNeant goes to the pagination recorder, diPrevu to the preview recorder and diImprimante to
// paper. The three jobs run one after the other, so a call sent to the wrong printer would show up
// in the journal under another name.
TEST_F(ImprimantesInstallees, ChaqueDestinationMeneSonImprimante) {
  ImpDebutDocument(diNeant, poLandscape, "x");
  ImpNouvellePage(diNeant);
  EXPECT_TRUE(ImpEnCours(diNeant));
  EXPECT_EQ(ImpOrientation(diNeant), poLandscape);
  ImpFinDocument(diNeant);
  ImpDebutDocument(diPrevu, poPortrait, "x");
  ImpAnnuler(diPrevu);
  ImpDebutDocument(diImprimante, poLandscape, "Bilan");
  ImpNouvellePage(diImprimante);
  EXPECT_EQ(ImpOrientation(diImprimante), poLandscape);
  ImpAnnuler(diImprimante);
  // The two recorders get their orientation before the start of the job. The name "x" given to
  // them leaves no trace, while "Bilan" reaches the paper job.
  const std::vector<std::string> attendu = {
      "pagination.orientation 1", "pagination.debut", "pagination.page", "pagination.fin",
      "prevu.orientation 0",      "prevu.debut",      "prevu.annuler",
      "papier.debut 1 Bilan",     "papier.page",      "papier.abort"};
  EXPECT_EQ(j.lignes, attendu);
}

TEST_F(ImprimantesInstallees, LePDFDonneOuSinonLeGlobal) {
  ImpDebutDocument(diPDF, poPortrait, "x", &pdfPropre);
  // The orientation may change between pages: the next page takes it.
  pdfPropre.DefinirOrientation(poLandscape);
  // Closes the current page and opens the next one. The first page was already opened by
  // ImpDebutDocument, and ImpFinDocument closes the last, so two pages need only one call here.
  ImpNouvellePage(diPDF, &pdfPropre);
  ImpFinDocument(diPDF, &pdfPropre);
  // Without a fourth argument the job goes to the global PDF printer.
  ImpDebutDocument(diPDF, poLandscape, "x");
  ImpAnnuler(diPDF);
  // Cancelling interrupts the document and then still finishes it, without closing the open page:
  // "interrompre" is followed by "findoc" with no "finpage" between them.
  const std::vector<std::string> attendu = {
      "pdfpropre.debut", "pdfpropre.orientation 0", "pdfpropre.debutpage", "pdfpropre.orientation 1",
      "pdfpropre.finpage", "pdfpropre.debutpage", "pdfpropre.finpage", "pdfpropre.findoc",
      "pdfglobal.debut", "pdfglobal.orientation 1", "pdfglobal.debutpage", "pdfglobal.interrompre",
      "pdfglobal.findoc"};
  EXPECT_EQ(j.lignes, attendu);
}

TEST_F(ImprimantesInstallees, DestinationNonServieRefusee) {
  // The cast adds the value 9, which must be refused in the same way as the named destinations
  // that cannot be served here.
  for (TDestinationImpression d : {diFichiers, diFenModif, diEMF, static_cast<TDestinationImpression>(9)}) {
    try {
      ImpDebutDocument(d, poPortrait, "x");
      // Reached only if nothing was thrown; without it a destination accepted by mistake would
      // pass unnoticed. The try block is there because the code and text of the exception are
      // checked as well as its type.
      ADD_FAILURE() << static_cast<int>(d);
    } catch (const EMoteurImpression& e) {
      EXPECT_EQ(e.CodeErreur(), ceAutreErreur);
      // The detail is itself a full sentence set inside the general text for ceAutreErreur, which
      // is why the message ends with ") !) !".
      EXPECT_EQ(e.Message(), "Erreur du moteur d'impression (La destination d'impression n'est pas correcte (" +
                                 std::to_string(d) + ") !) !");
    }
    EXPECT_THROW(ImpEnCours(d), EMoteurImpression);
    EXPECT_THROW(ImpFinDocument(d), EMoteurImpression);
  }
  // The refusal comes before any printer is touched: even with all the fakes installed, none
  // received an order.
  EXPECT_TRUE(j.lignes.empty());
}

TEST(ImpressionSansImprimante, DestinationRefuseeSansPlantage) {
  // A program that installed no printer (the batch program) is refused, never left with a null printer.
  for (TDestinationImpression d : {diNeant, diImprimante, diPrevu, diPDF}) {
    // These four destinations are the ones served in the fixture's tests, so here the refusal
    // comes from the null pointers and not from the destination itself.
    EXPECT_THROW(ImpDebutDocument(d, poPortrait, "x"), EMoteurImpression) << static_cast<int>(d);
  }
}
