// The outputs of a report edition: order, files, password, sealing by a fake signing tool, and the PDF path
// of a UI macro.
#include "reports/qt/U_SortiesEdition.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/tests/EnvironnementTest.h"
#include "reports/U_Signova.h"
#include "reports/qt/E_QRTexte.h"
#include "ui/KELModal.h"
#include "dossier/DataModuleBDDCommun.h"
#include "reports/tests/CommandesTest.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

using test::SortieCommande;

// Counts the choices in the set by walking the enumeration from cuiAucun to cuiGEDAutreDossier,
// both included. It relies on the values between them being consecutive.
int NombreChoix(const TChoixUtilImpression& c) {
  int n = 0;
  for (int i = cuiAucun; i <= cuiGEDAutreDossier; ++i) n += c.Contient(static_cast<TChoixEnumImpression>(i)) ? 1 : 0;
  return n;
}

// Stands in for the message box: it keeps each question and answers at once with Reponse. The
// initial answer is No, so a question a test did not expect does not lead to a file being
// replaced.
class DialogueOuiNon : public IDialogueStandard {
public:
  std::vector<std::string> Messages;
  int Reponse = mrNo;
  int Executer(const std::string& m, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(m);
    return Reponse;
  }
};

// Two reports, one portrait and one landscape, with callbacks that write to Journal instead of
// acting. The order of its entries is the order in which the outputs called back.
class SortiesEdition : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to be worked out before TMPDIR is changed below: temp_directory_path reads that variable
    // and would then answer with a folder inside this one.
    FRacine = fs::temp_directory_path() / ("kel_sorties_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same number may have left behind.
    fs::remove_all(FRacine);
    for (const char* d : {"config", "tmp", "pdf", "outil"}) fs::create_directories(FRacine / d);
    ::setenv("XDG_CONFIG_HOME", (FRacine / "config").c_str(), 1);
    ::setenv("TMPDIR", (FRacine / "tmp").c_str(), 1);
    KelMessageDlg::DefinirDialogue(FDialogue);
    Portrait.Preparer("Bilan 2024/2025", {"Actif", "Passif"});
    Paysage.QuickRep.Page.Orientation = TQROrientation::poLandscape;
    Paysage.Preparer("Annexe", {"Règles et méthodes"});
    Sorties.Rapports = {&Portrait.QuickRep, &Paysage.QuickRep};
    Sorties.Titre = "Bilan 2024/2025";
    Sorties.AdresseEMailDest = "client@exemple.fr";
    // Just the file name is logged, as the folder changes from run to run.
    Sorties.SurMailClick = [this](const std::string& a, const std::string& f) {
      Journal.push_back("mail " + a + " " + fs::path(f).filename().string());
    };
    // The entry also holds the number of choices passed on and, for a sealed file, the word
    // "scellé".
    Sorties.SurGEDClick = [this](const std::string& f, const TChoixUtilImpression& c, bool certifie) {
      Journal.push_back("ged " + fs::path(f).filename().string() + " " + std::to_string(NombreChoix(c)) +
                        (certifie ? " scellé" : ""));
    };
    Sorties.Imprimer = [this] { Journal.push_back("papier"); };
    Sorties.OuvrirFichier = [this](const std::string& f) { Journal.push_back("ouvrir " + f); };
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    // Done here as well as in the macro test, so that a test stopped halfway does not leave its
    // macro to the next one.
    KELMacro::Liberer();
    fs::remove_all(FRacine);
  }
  // A fake signing tool answering Code, which lists the files it sealed.
  void OutilSignature(int Code) {
    // The tool is a shell script despite its name. It strips "-CHEMIN_REP=" from its first
    // argument, appends the remaining path to scelles.txt and exits with Code.
    const fs::path outil = FRacine / "outil" / "KELSignovaClt.exe";
    std::ofstream(outil) << "#!/bin/sh\necho \"${1#-CHEMIN_REP=}\" >> '" << (FRacine / "scelles.txt").string()
                         << "'\nexit " << Code << "\n";
    // The stream above was a temporary, already closed at this point, so the script is complete
    // before it is made executable.
    fs::permissions(outil, fs::perms::owner_all);
    TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, CleRegistreSignova,
                                  {{"RepInstall", TValeurRegistre::Chaine, (FRacine / "outil").string(), 0},
                                   {"CleMdp", TValeurRegistre::Entier, "", 7}});
    // Confirms that the settings just written are found. A failed ASSERT leaves this helper only;
    // the calling test carries on.
    ASSERT_TRUE(SignovaInstalle());
  }
  std::string Pdf(const std::string& Nom) const { return (FRacine / "pdf" / Nom).string(); }

  // Built with the fixture, hence before SetUp changes the two variables it names.
  TEnvironnementGarde FEnvironnement{"XDG_CONFIG_HOME", "TMPDIR"};
  fs::path FRacine;
  std::shared_ptr<DialogueOuiNon> FDialogue = std::make_shared<DialogueOuiNon>();
  // Declared before Sorties, which keeps pointers to their reports: members are destroyed in
  // reverse order, so the reports outlive it.
  TFormQRTexte Portrait, Paysage;
  TSortiesEdition Sorties;
  std::vector<std::string> Journal;
};

TEST_F(SortiesEdition, ToutesLesSortiesDansLOrdreAvecMotDePasseEtScellement) {
  // An exit code of 2 counts as a sealed file, whereas the next test uses 1 for a refusal.
  OutilSignature(2);
  TChoixSorties c;
  c.Choix = {cuiImprimer, cuiPDF, cuiEMail, cuiGEDAuto, cuiGEDAutreDossier};
  c.Certifier = true;
  c.MotDePasse = " ouvre ";
  c.CheminNomDuPDF = Pdf("Bilan: final.pdf");
  c.OuvrirPDF = true;
  Sorties.Executer(c);
  const std::string pdf = Pdf("Bilan final.pdf");
  // The outputs follow a fixed order, whatever the order in the set: paper, mail, PDF, then GED.
  // The two GED choices lead to a single call, which receives all five choices. The slash of the
  // title and the colon of the typed name are dropped from the file names.
  EXPECT_EQ(Journal, (std::vector<std::string>{"papier", "mail client@exemple.fr Bilan 20242025.pdf", "ouvrir " + pdf,
                                               "ged GED.PDF 5 scellé"}));
  // The typed password (trimmed) opens the file; the portrait and landscape documents follow each other.
  EXPECT_EQ(std::system(("qpdf --requires-password '" + pdf + "'").c_str()), 0);
  const std::string info = SortieCommande("pdfinfo -upw ouvre -f 1 -l 9 '" + pdf + "' 2>&1");
  // The page sizes show that both reports went into one file in the order of Rapports, each
  // keeping its orientation.
  EXPECT_NE(info.find("Page    1 size:  595.5 x 843"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  843 x 595.5"), std::string::npos) << info;
  EXPECT_NE(SortieCommande("pdftotext -upw ouvre '" + pdf + "' - 2>/dev/null").find("Règles et méthodes"),
            std::string::npos);
  std::ifstream scelles(FRacine / "scelles.txt");
  std::vector<std::string> lignes;
  for (std::string l; std::getline(scelles, l);) lignes.push_back(fs::path(l).filename().string());
  // Each file is sealed once, the mail's first, then the requested PDF, then the GED's.
  EXPECT_EQ(lignes, (std::vector<std::string>{"Bilan 20242025.pdf", "Bilan final.pdf", "GED.PDF"}));
  EXPECT_TRUE(fs::exists(FRacine / "tmp"));
}

TEST_F(SortiesEdition, UnScellementEchoueArreteLesSortiesSuivantes) {
  OutilSignature(1);
  TChoixSorties c;
  c.Choix = {cuiEMail, cuiPDF, cuiGEDAuto, cuiGEDAutreDossier};
  c.Certifier = true;
  c.CheminNomDuPDF = Pdf("etat.pdf");
  // The mail file comes first, so its refused seal raises the exception before the PDF is reached.
  // The empty journal shows that sealing precedes the mail callback: an unsealed file is not sent.
  EXPECT_THROW(Sorties.Executer(c), EGestionKELSignova);
  EXPECT_TRUE(Journal.empty());
  EXPECT_FALSE(fs::exists(Pdf("etat.pdf")));
}

TEST_F(SortiesEdition, FichiersDesSorties) {
  // None of these characters can stay in a file name; as nothing is left of the title, the name
  // falls back to "EMail".
  EXPECT_EQ(fs::path(TSortiesEdition::FichierEMail(":/?*")).filename(), "EMail.pdf");
  EXPECT_EQ(fs::path(TSortiesEdition::FichierEMail("Relevé 3")).filename(), "Relevé 3.pdf");
  EXPECT_EQ(fs::path(TSortiesEdition::FichierGED()).filename(), "GED.PDF");
  // In a macro path the slash of the title becomes a dash, whereas the mail file name simply drops
  // it.
  EXPECT_EQ(TSortiesEdition::FichierMacroPDF("/srv/pdf/#TITREETAT.pdf", "Bilan 2024/2025"),
            "/srv/pdf/Bilan 2024-2025.pdf");
}

TEST_F(SortiesEdition, CheminDeLaMacroEtFichierExistant) {
  // The path given by the macro takes precedence over CheminNomDuPDF, which must not even be
  // created.
  KELMacro::DefinirLignes({"IMPRIMERPDF " + (FRacine / "pdf").string() + "/#TITREETAT.pdf", "FIN"});
  TChoixSorties c;
  c.Choix = {cuiPDF};
  c.CheminNomDuPDF = Pdf("ignore.pdf");
  Sorties.Executer(c);
  EXPECT_TRUE(fs::exists(Pdf("Bilan 2024-2025.pdf")));
  EXPECT_FALSE(fs::exists(Pdf("ignore.pdf")));
  KELMacro::Liberer();

  // An existing file is replaced after "Yes" only.
  std::ofstream(Pdf("existant.pdf")) << "ancien";
  c.CheminNomDuPDF = Pdf("existant.pdf");
  FDialogue->Reponse = mrNo;
  Sorties.Executer(c);
  // Six bytes is the length of "ancien": after "No" the old content is untouched.
  EXPECT_EQ(fs::file_size(Pdf("existant.pdf")), 6u);
  ASSERT_EQ(FDialogue->Messages.size(), 1u);
  EXPECT_EQ(FDialogue->Messages[0], "Le fichier \"" + Pdf("existant.pdf") + "\" existe déjà !\r\nVoulez-vous le remplacer ?");
  FDialogue->Reponse = mrYes;
  Sorties.Executer(c);
  // A size above 1000 bytes shows that a real PDF took the place of the six-byte text.
  EXPECT_GT(fs::file_size(Pdf("existant.pdf")), 1000u);
  // The empty choice does nothing.
  c.Choix = {cuiAucun};
  Sorties.Executer(c);
  EXPECT_TRUE(Journal.empty());
}

// Returns 2 for each modal form without showing it, and reports that an operator is present.
class ExecuteurOperateur : public IExecuteurModal {
public:
  int Executer(IFormeModale&) override { return 2; }
  bool AvecOperateur() const override { return true; }
};

TEST_F(SortiesEdition, CabinetEnPDFAEtMailParLeClientDuBureau) {
  // A copy, not a reference: the parameters are shared by the whole process and are put back from
  // it at the end.
  const TParametresPDF avant = ParametresPDF();
  TEnvironnementGarde chemin{"PATH"};
  ParametresPDF().ModePDFA = pdfa3B;
  const fs::path bin = FRacine / "bin";
  fs::create_directories(bin);
  // Replaces the desktop's mail command. It writes its arguments one per line and starts the file
  // afresh at each call. Its folder goes to the front of PATH so that it is found before an
  // installed one.
  std::ofstream(bin / "xdg-email") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                   << (FRacine / "xdg.txt").string() << "'\n";
  fs::permissions(bin / "xdg-email", fs::perms::owner_all);
  ::setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
  KELModal::DefinirExecuteur(std::make_shared<ExecuteurOperateur>());
  // Without a mail callback, the output goes to the desktop's mail client.
  Sorties.SurMailClick = nullptr;
  TChoixSorties c;
  c.Choix = {cuiEMail};
  Sorties.Executer(c);
  // Recomputing the name gives the path used by Executer, since it depends on the title and on the
  // temporary folder, both unchanged.
  const std::string pdf = TSortiesEdition::FichierEMail(Sorties.Titre);
  // Read as soon as Executer returns, so the test relies on the mail command having finished by
  // then.
  std::ifstream xdg(FRacine / "xdg.txt");
  std::vector<std::string> args;
  for (std::string l; std::getline(xdg, l);) args.push_back(l);
  EXPECT_NE(std::find(args.begin(), args.end(), pdf), args.end());
  EXPECT_EQ(args.back(), "client@exemple.fr");
  EXPECT_NE(std::find(args.begin(), args.end(), "Transfert d'une édition par e-mail"), args.end());
  // PDF/A, so not enciphered.
  EXPECT_NE(SortieCommande("qpdf --show-encryption '" + pdf + "'").find("File is not encrypted"), std::string::npos);
  // PDF/A requires an XMP metadata stream, and its presence is what pdfinfo reports here.
  EXPECT_NE(SortieCommande("pdfinfo '" + pdf + "'").find("Metadata Stream: yes"), std::string::npos);

  // A typed password puts PDF/A aside for that file.
  c.MotDePasse = "clef";
  Sorties.Executer(c);
  // qpdf exits with 0 for this option only when a password is needed to open the file, so the
  // second run did encipher it.
  EXPECT_EQ(std::system(("qpdf --requires-password '" + pdf + "'").c_str()), 0);
  KELModal::DefinirExecuteur(nullptr);
  ParametresPDF() = avant;
}

}  // namespace
}  // namespace kel
