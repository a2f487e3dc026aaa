// The text-list report on the edition form: pages, marker lines and the rule under the last line; the preview
// whose output buttons follow the rights and whose output dialog protects the PDF; printing and export.
#include "reports/ui/U_FormQRTexteGestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "foundation/tests/EnvironnementTest.h"
#include "reports/tests/CanevasEnregistreur.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormChoixImpression.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Runs Commande through the shell and returns all it writes to standard output. The exit status is
// lost when the deleter calls pclose, so a caller that needs it ends its command with "echo $?"
// and reads the number as text.
std::string Sortie(const std::string& Commande) {
  std::string texte;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(Commande.c_str(), "r"), pclose);
  std::array<char, 4096> t;
  size_t n;
  while ((n = fread(t.data(), 1, t.size(), f.get())) > 0) texte.append(t.data(), n);
  return texte;
}

// The first and last page options get the same number, counted from 1, so only that page's text
// comes back; the lone "-" sends it to standard output, where Sortie reads it.
std::string Texte(const std::string& Pdf, int Page) {
  return Sortie("pdftotext -f " + std::to_string(Page) + " -l " + std::to_string(Page) + " '" + Pdf + "' - 2>/dev/null");
}

// Each prepared page on a canvas of its own that writes its calls down.
class PagesNotees : public IPagesQuickRep {
public:
  // Held by pointer so that the reference DebuterPage has handed out stays valid when the vector
  // grows with the next page.
  std::vector<std::unique_ptr<test::CanevasEnregistreur>> Pages;
  ICanevas& DebuterPage(int32_t, int32_t) override {
    Pages.push_back(std::make_unique<test::CanevasEnregistreur>());
    return *Pages.back();
  }
  void FinirPage() override {}
};

// Sample document shared by the tests. The title, the firm and the dossier, with its leading
// blank, are compared character for character in the page test.
TDocumentEtatTexte Document(TStringList Lignes, std::string FctCode = "QGEN") {
  TDocumentEtatTexte d;
  d.Titre = "Edition des erreurs";
  d.FctCode = std::move(FctCode);
  d.Cabinet = "Cabinet Dupont";
  d.Dossier = " 000123 - Boulangerie Martin";
  d.Donnees = std::move(Lignes);
  return d;
}

// The document store as the editions see it: no classification plan, every dossier filed.
class ServicesGEDVides : public IServicesEditionGED {
public:
  int ArchiverDocumentGED(const std::string&, const std::string&, int, const TChoixUtilImpression&, TDateTime,
                          bool) override {
    return 0;
  }
  std::string CheminClassement(const std::string&) override { return ""; }
  bool DossierClasse() override { return true; }
};

// Gives each test an edition context, a document store and directories of its own, then puts the
// program-wide state back, since the context and the services outlive the fixture.
class EtatTexteEdition : public ::testing::Test {
protected:
  void SetUp() override {
    // The process number keeps test programs running side by side out of each other's files; the
    // removal that follows clears what an earlier run with the same number may have left.
    FRacine = fs::temp_directory_path() / ("kel_etat_texte_edition_" + std::to_string(::getpid()));
    fs::remove_all(FRacine);
    fs::create_directories(FRacine / "tmp");
    fs::create_directories(FRacine / "pdf");
    ::setenv("TMPDIR", (FRacine / "tmp").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (FRacine / "config").c_str(), 1);
    // The copy must come before the assignments below: c refers to the shared context itself, not
    // to a copy.
    FAvant = ContexteEdition();
    TContexteEdition& c = ContexteEdition();
    c.DossierOuvert = [] { return true; };
    c.RaisonSocialeCabinet = [] { return std::string("Cabinet Dupont"); };
    c.NomDossier = [] { return std::string("Boulangerie Martin"); };
    c.EmailDossier = [] { return std::string("martin@exemple.fr"); };
    c.AfficherDateEdition = [] { return true; };
    c.CabinetAvecClientQuib = [] { return false; };
    c.AccesClient = [] { return false; };
    c.AccesCollabComptaEntWeb = [] { return false; };
    // Notes each right asked for and answers with Droit as it stands at the call, so a test can
    // change it after SetUp. The lambda holds this, hence the context must be restored before the
    // fixture goes.
    c.Autorise = [this](const std::string& f) {
      Demandes.push_back(f);
      return Droit;
    };
    c.TypeProgrammeGED = [] { return 2; };
    c.CleChoixImpression = [] { return std::string("Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixImpression"); };
    c.NomDocument = [](TMasqueDocument&, const std::string&, const std::string& t) { return t; };
    c.DateGed = [](TMasqueDocument&, const std::string&) { return TDateTime(0); };
    DefinirServicesEditionGED(std::make_shared<ServicesGEDVides>());
  }
  void TearDown() override {
    KELModal::DefinirExecuteur(nullptr);
    DefinirServicesEditionGED(nullptr);
    ContexteEdition() = FAvant;
    // Setting KEL_GARDER in the environment, even to nothing, keeps the produced files for
    // inspection.
    if (!std::getenv("KEL_GARDER")) fs::remove_all(FRacine);
  }
  // A member, so it is built before SetUp changes these two variables.
  TEnvironnementGarde FEnvironnement{"TMPDIR", "XDG_CONFIG_HOME"};
  fs::path FRacine;
  TContexteEdition FAvant;
  bool Droit = true;
  std::vector<std::string> Demandes;
};

TEST_F(EtatTexteEdition, PagesMarqueurEtTraitSousLaDerniereLigne) {
  struct Cas {
    const char* nom;
    TStringList lignes;
    std::vector<std::vector<std::string>> pages;  // lines printed on each page
    std::vector<int> traits;                      // rules drawn on each page
  };
  // The inner lists hold one entry per expected page. With "A", "B", "#SDP" there is one page and
  // one rule: a marker with nothing after it opens no page. An empty list still gives one page,
  // without lines or rule.
  const Cas cas[] = {
      {"un marqueur entre deux lignes", {"Ligne A", "#SDP", "Ligne B"}, {{"Ligne A"}, {"Ligne B"}}, {0, 1}},
      {"un marqueur entouré de blancs", {"Ligne A", "  #SDP ", "Ligne B"}, {{"Ligne A"}, {"Ligne B"}}, {0, 1}},
      {"un marqueur en dernier: le trait sous la dernière ligne imprimée", {"A", "B", "#SDP"}, {{"A", "B"}}, {1}},
      {"une liste vide: l'en-tête seul", {}, {{}}, {0}},
  };
  for (const Cas& c : cas) {
    TFormQRTexteGestion form;
    form.Preparer(Document(c.lignes));
    PagesNotees pages;
    form.QuickRep.Preparer(pages);
    // Must stop the test on a mismatch: the loop below indexes both expected lists by the prepared
    // page number.
    ASSERT_EQ(pages.Pages.size(), c.pages.size()) << c.nom;
    for (size_t p = 0; p < pages.Pages.size(); ++p) {
      std::vector<std::string> imprimees;
      bool titre = false, cabinet = false, dossier = false;
      for (const std::string& appel : pages.Pages[p]->Filtrer("texte ")) {
        // Takes what lies between the first and the last quote of the recorded call, so an
        // apostrophe inside the text survives: 'l'an' has its quotes at 0 and 5, which gives 4
        // characters, l'an.
        const std::string t = appel.substr(appel.find('\'') + 1, appel.rfind('\'') - appel.find('\'') - 1);
        // The three heading texts only raise flags; anything else counts as a list line, so a
        // marker printed by mistake would show up in the comparison.
        if (t == "Edition des erreurs") titre = true;
        else if (t == "Cabinet Dupont") cabinet = true;
        else if (t == " 000123 - Boulangerie Martin") dossier = true;
        else imprimees.push_back(t);
      }
      EXPECT_TRUE(titre && cabinet && dossier) << c.nom << " page " << p + 1;
      EXPECT_EQ(imprimees, c.pages[p]) << c.nom << " page " << p + 1;
      EXPECT_EQ(static_cast<int>(pages.Pages[p]->Filtrer("ligne ").size()), c.traits[p]) << c.nom << " page " << p + 1;
    }
  }
}

// The operator of the preview: notes whether the document store can be chosen, then asks for the outputs
// and, in the output dialog, saves a PDF protected by a password.
class OperateurApercu : public IExecuteurModal {
public:
  std::string Chemin;
  bool GedPossible = true;
  int Apercus = 0;
  // Stands in for the modal loop. The preview comes first and its Imprimer leads to the output
  // dialog, which arrives here as a second, nested call.
  int Executer(IFormeModale& Forme) override {
    if (Forme.NomForme() == "FormPrevisuGen") {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<TFormPrevisuGen*>(w); p && p->objectName() == "FormPrevisuGen" && p->QuickRepActif()) {
          ++Apercus;
          GedPossible = p->FormChoixImpression().findChild<QCheckBox*>("CheckBoxGED")->isEnabled();
          // Set before Imprimer, because the nested call answers 2 at once when it finds no dialog
          // noted.
          FChoix = &p->FormChoixImpression();
          p->Preparer();
          p->Imprimer();
        }
      return 1;
    }
    if (Forme.NomForme() != "FormChoixImpression" || !FChoix) return 2;
    FChoix->Preparer();
    FChoix->findChild<QCheckBox*>("CheckBoxPDF")->setChecked(true);
    FChoix->findChild<QLineEdit*>("EditChemin")->setText(QString::fromStdString(Chemin));
    FChoix->findChild<QLineEdit*>("EditMotDePasse")->setText("secret");
    return FChoix->Generer() ? 1 : 2;
  }
  bool AvecOperateur() const override { return true; }

private:
  // Not owned: it points into the current preview, and each new preview replaces it before asking
  // for the outputs.
  TFormChoixImpression* FChoix = nullptr;
};

TEST_F(EtatTexteEdition, ApercuSelonLesDroitsEtPDFProtege) {
  TMoteurEtatTexteEdition moteur;
  auto operateur = std::make_shared<OperateurApercu>();
  operateur->Chemin = (FRacine / "pdf" / "erreurs.pdf").string();
  KELModal::DefinirExecuteur(operateur);

  Droit = false;
  moteur.Apercu(Document({"Ligne A", "#SDP", "Ligne B"}));
  EXPECT_EQ(operateur->Apercus, 1);
  EXPECT_FALSE(operateur->GedPossible);  // no right on the document store for this collaborator
  // Demandes gathers every right asked since SetUp, so this looks for one name among them rather
  // than an exact list.
  EXPECT_NE(std::find(Demandes.begin(), Demandes.end(), "TGED"), Demandes.end());
  const std::string pdf = operateur->Chemin;
  ASSERT_TRUE(fs::exists(pdf));
  // The password typed in the output dialog protects the file.
  EXPECT_EQ(Sortie("qpdf --password=secret --check '" + pdf + "' >/dev/null 2>&1; echo $?"), "0\n");
  // Without the password qpdf cannot open the file and exits with 2, its code for errors; the line
  // break comes from echo.
  EXPECT_EQ(Sortie("qpdf --check '" + pdf + "' >/dev/null 2>&1; echo $?"), "2\n");
  fs::remove(pdf);

  Droit = true;
  moteur.Apercu(Document({"Ligne A"}));
  // The first preview left this false, so true here proves that the second one was examined as
  // well.
  EXPECT_TRUE(operateur->GedPossible);
}

TEST_F(EtatTexteEdition, ImpressionDirecteEtExport) {
  TMoteurEtatTexteEdition moteur;
  const std::string exporte = (FRacine / "pdf" / "export.pdf").string();
  moteur.ExporterPDF(Document({"Ligne A", " #SDP", "Ligne B"}), exporte);
  // The run of blanks is pdfinfo's column layout and has to match exactly.
  EXPECT_NE(Sortie("pdfinfo '" + exporte + "'").find("Pages:           2"), std::string::npos);
  const std::string un = Texte(exporte, 1), deux = Texte(exporte, 2);
  EXPECT_NE(un.find("Edition des erreurs"), std::string::npos) << un;
  EXPECT_NE(un.find("Cabinet Dupont"), std::string::npos) << un;
  EXPECT_NE(un.find("Ligne A"), std::string::npos) << un;
  EXPECT_EQ(un.find("Ligne B"), std::string::npos) << un;
  EXPECT_NE(deux.find("Ligne B"), std::string::npos) << deux;
  EXPECT_EQ((un + deux).find("#SDP"), std::string::npos);
  // Without a password typed in an output dialog the export opens without one.
  EXPECT_EQ(Sortie("qpdf --check '" + exporte + "' >/dev/null 2>&1; echo $?"), "0\n");
  // qpdf prints this line only for an encrypted file, so the export is encrypted even though its
  // user password is empty.
  EXPECT_NE(Sortie("qpdf --show-encryption '" + exporte + "' 2>&1").find("User password = \n"), std::string::npos);

  // Straight to the program's printer, here writing a file.
  QPrinter& imprimante = ImprimanteGlobale().Printer();
  const std::string papier = (FRacine / "pdf" / "papier.pdf").string();
  imprimante.setOutputFormat(QPrinter::PdfFormat);
  imprimante.setOutputFileName(QString::fromStdString(papier));
  moteur.Imprimer(Document({"Ligne imprimée"}));
  // The printer is shared by the whole program, so the file name and format are reset once the
  // page is written; otherwise later printing would still go to this file.
  imprimante.setOutputFileName(QString());
  imprimante.setOutputFormat(QPrinter::NativeFormat);
  EXPECT_NE(Texte(papier, 1).find("Ligne imprimée"), std::string::npos);
}

}  // namespace
}  // namespace kel
