// The desktop CSV collector read back by its bytes: row length, insertion at a position, separators, code page,
// line ends, quoted fields, the name made a file name after the dossier's folder, a failed write that keeps the
// former file and says so, and the hand-off to the desktop opener.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELShell.h"

using namespace kel;

namespace {

class ShellTest : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  bool OuvrirFichier(const std::string& Fichier) override {
    Ouvrir(Fichier);
    return Prend;
  }
  std::vector<std::string> Ouverts;
  bool Prend = true;
};

class QRExportCSV : public TDossierOuvertTest {
protected:
  QRExportCSV() {
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KELShell::Definir(Shell);
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  ~QRExportCSV() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    KELShell::Definir(nullptr);
  }
  static std::string Octets(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::shared_ptr<ShellTest> Shell = std::make_shared<ShellTest>();
  std::vector<std::string> Messages;
};

TEST_F(QRExportCSV, OctetsDuFichier) {
  TQRExportCSV csv(4);
  csv.AjouterLigne({"08 - Taux normal", TQRExportCSV::Montant(Currency::DepuisDouble(1250.4)), "-",
                    TQRExportCSV::Montant(Currency::DepuisEntier(-701))});
  csv.AjouterLigne({"a;b", "dit \"x\"", "", "€ ∑"});
  // Headings inserted on top, the second one below the first.
  csv.AjouterLigne({" D1 - Société à responsabilité", "", "", ""}, 0);
  csv.AjouterLigne({"Période", "", "", ""}, 1);
  try {
    csv.AjouterLigne({"trois", "", ""});
    ADD_FAILURE() << "a short row was taken";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Le tableau transmis doit être de la longueur prévue (4)");
  }
  EXPECT_FALSE(csv.FichierDejaEcrit());
  ASSERT_TRUE(csv.EcrireFichier("Etat 03/2024"));
  EXPECT_TRUE(csv.FichierDejaEcrit());
  const std::string chemin = Chemin("Bureau") + "/1D1 Etat 03-2024.csv";
  EXPECT_EQ(Octets(chemin), " D1 - Soci\xE9t\xE9 \xE0 responsabilit\xE9;;;\r\n"
                            "P\xE9riode;;;\r\n"
                            "08 - Taux normal;1250,4;-;-701\r\n"
                            "\"a;b\";\"dit \"\"x\"\"\";;\x80 ?\r\n");
  EXPECT_EQ(Shell->Ouverts, std::vector<std::string>{chemin});

  // A name that already says ".csv" keeps it; the file is rewritten whole.
  TQRExportCSV second(1);
  second.AjouterLigne({"seul"});
  ASSERT_TRUE(second.EcrireFichier("Etat 03-2024.csv"));
  EXPECT_EQ(Octets(chemin), "seul\r\n");
  EXPECT_TRUE(Messages.empty());
}

TEST_F(QRExportCSV, EchecGardeLAncienFichier) {
  TQRExportCSV csv(1);
  csv.AjouterLigne({"ancien"});
  ASSERT_TRUE(csv.EcrireFichier("Etat"));
  ASSERT_EQ(chmod(Chemin("Bureau").c_str(), 0500), 0);
  TQRExportCSV nouveau(1);
  nouveau.AjouterLigne({"nouveau"});
  if (access(Chemin("Bureau").c_str(), W_OK) != 0) {  // not when the tests run with every right
    EXPECT_FALSE(nouveau.EcrireFichier("Etat"));
    EXPECT_EQ(Messages, std::vector<std::string>{"Ecriture du fichier \"" + TQRExportCSV::CheminFichier("Etat") +
                                                 "\" impossible !"});
    EXPECT_EQ(Shell->Ouverts.size(), 1u);
  }
  chmod(Chemin("Bureau").c_str(), 0700);
  EXPECT_EQ(Octets(TQRExportCSV::CheminFichier("Etat")), "ancien\r\n");
}

// No program takes the file: the user is told, the file stays written and the export counts as saved.
TEST_F(QRExportCSV, SansTableurLeFichierReste) {
  Shell->Prend = false;
  TQRExportCSV csv(2);
  csv.AjouterLigne({"a", "b"});
  EXPECT_TRUE(csv.EcrireFichier("Etat"));
  EXPECT_EQ(Messages, std::vector<std::string>{"Excel n'est pas installé."});
  EXPECT_EQ(Octets(TQRExportCSV::CheminFichier("Etat")), "a;b\r\n");
}

}  // namespace
