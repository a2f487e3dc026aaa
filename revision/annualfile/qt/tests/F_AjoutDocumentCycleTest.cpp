// The window attaching a document to a cycle, offscreen on a real dossier: a file copied into the dossier's folder
// under a new name whose extension follows the file's, a copy onto an existing file refused, a name holding a folder
// kept in the dossier's folder, a file already there, the cycle "*", a name without extension for the annual file,
// a reference not copied keeping its path, and the document store (default node kept when the node chooser is
// cancelled, the name required, the filing handed the file and the name).
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/U_UtilsGestionParametrage.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "revision/annualfile/qt/F_AjoutDocumentCycle.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class AjoutDocumentCycle : public TDossierOuvertTest {
protected:
  AjoutDocumentCycle() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Source = Chemin("sources/x.pdf");
    fs::create_directories(fs::path(Source).parent_path());
    std::ofstream(Source) << "source";
    Sql("DELETE FROM DOCUMENT_CYCLE");
    Sql("DELETE FROM PLAN_CLASSEMENT_CYCLE", "DB_C_COMPTA");
    Registre("", false);
  }
  ~AjoutDocumentCycle() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static void Registre(const std::string& Fichier, bool Copier) {
    TRegistre r;
    r.SetChemin("Software\\VELTA-ROMIS\\ZOZIvedid\\AjoutDocumentCycle");
    r.Charger();
    r.Champ("Fichier", "").SetAsString(Fichier);
    r.Champ("Copier", false).SetAsBoolean(Copier);
    r.Enregistrer();
  }
  // The window shown for the cycle; Action acts on it (and closes it, or the window is cancelled after).
  bool Montrer(TFormAjoutDocumentCycle& F, const std::string& Cycle, const std::function<void(TFormAjoutDocumentCycle&)>& Action) {
    F.GEDAutorise = [this] { return GED; };
    F.ChoisirFichier = [this] { return Source; };
    test::QuandModalDe<TFormAjoutDocumentCycle>([&](TFormAjoutDocumentCycle& w) {
      Action(w);
      if (w.isVisible()) w.BitBtnAnnuler->click();
    });
    return F.AfficherFeuille(Cycle);
  }
  static std::string Lire(const std::string& F) { return KELFichier::LireFichier(F); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::string Source;
  bool GED = false;
};

TEST_F(AjoutDocumentCycle, CopieSousUnNouveauNom) {
  TFormAjoutDocumentCycle f;
  EXPECT_TRUE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    EXPECT_FALSE(w.CheckBoxEnregGED->isEnabled());  // no store: its controls stay disabled
    EXPECT_FALSE(w.BitBtnOK->isEnabled());
    w.BtnParcourir->click();
    EXPECT_TRUE(w.CheckBoxCopier->isChecked());
    EXPECT_EQ(w.EditNouvNom->text().toStdString(), "x.pdf");
    // Ticked by the choice of the file, the copy box opens the new name to the user as a click would.
    EXPECT_TRUE(w.EditNouvNom->isEnabled());
    EXPECT_TRUE(w.GroupBoxCopie->isEnabled());
    for (const auto& [saisi, attendu] : std::vector<std::pair<std::string, std::string>>{{"rapport", "rapport.pdf"}, {"rapport.doc", "rapport.pdf"},
                                                                                      {"rapport.pdf", "rapport.pdf"}}) {
      w.EditNouvNom->setText(QString::fromStdString(saisi));
      w.SortieNouveauNom();
      EXPECT_EQ(w.EditNouvNom->text().toStdString(), attendu) << saisi;
    }
    ASSERT_TRUE(w.BitBtnOK->isEnabled());
    w.BitBtnOK->click();
  }));
  EXPECT_EQ(f.FFichier, "rapport.pdf");
  EXPECT_EQ(f.FDaaId, -1);
  EXPECT_EQ(f.FArboGED, "");
  EXPECT_EQ(Lire(RepDossierCompta() + "/rapport.pdf"), "source");

  // The same name again, the overwrite refused: the window stays open, nothing copied over.
  std::ofstream(RepDossierCompta() + "/rapport.pdf") << "ancien";
  Reponses->Reponses = {mrNo};
  EXPECT_FALSE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    w.BtnParcourir->click();
    w.EditNouvNom->setText("rapport.pdf");
    w.BitBtnOK->click();
    EXPECT_TRUE(w.isVisible());
  }));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Un fichier du même nom existe déjà, voulez-vous l'écraser ?"});
  EXPECT_EQ(Lire(RepDossierCompta() + "/rapport.pdf"), "ancien");
  EXPECT_EQ(f.FFichier, "");

  // A name holding a folder: the copy stays in the dossier's folder.
  EXPECT_TRUE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    w.BtnParcourir->click();
    w.EditNouvNom->setText("../ailleurs.pdf");
    w.BitBtnOK->click();
  }));
  EXPECT_EQ(f.FFichier, "ailleurs.pdf");
  EXPECT_TRUE(fs::exists(RepDossierCompta() + "/ailleurs.pdf"));
  EXPECT_FALSE(fs::exists(fs::path(RepDossierCompta()).parent_path() / "ailleurs.pdf"));
}

TEST_F(AjoutDocumentCycle, FichierDuDossierCycleEtoileEtExtension) {
  const std::string interne = RepDossierCompta() + "/interne.pdf";
  std::ofstream(interne) << "x";
  Registre(interne, true);
  TFormAjoutDocumentCycle f;
  EXPECT_FALSE(Montrer(f, "*", [&](TFormAjoutDocumentCycle& w) {
    EXPECT_FALSE(w.CheckBoxCopier->isEnabled());
    EXPECT_FALSE(w.CheckBoxCopier->isChecked());
    EXPECT_FALSE(w.CheckBoxInclureDA->isEnabled());
    EXPECT_FALSE(w.CheckBoxInclureDA->isChecked());
  }));
  // A reference without extension for the annual file: the question; Yes keeps the window open, No goes on.
  const std::string sansExtension = Chemin("sources/scan");
  std::ofstream(sansExtension) << "scan";
  Registre(sansExtension, false);
  Reponses->Reponses = {mrYes, mrNo};
  EXPECT_TRUE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    w.CheckBoxInclureDA->setChecked(true);
    EXPECT_EQ(w.EditNouvNom->text().toStdString(), sansExtension);  // not copied: referenced where it is
    w.BitBtnOK->click();
    EXPECT_TRUE(w.isVisible());
    w.BitBtnOK->click();
  }));
  EXPECT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages.front(),
            "Les fichiers inclus au dossier annuel doivent avoir une extension.\r\nSouhaitez-vous modifier le nom du document ?");
  EXPECT_EQ(f.FFichier, sansExtension);
  EXPECT_TRUE(f.FInclusDa);
}

// Not copied, a file outside the dossier's folder is referenced where it is: the document keeps the file's whole
// path, whether the copy box came unticked from the last choice or the user unticked it.
TEST_F(AjoutDocumentCycle, ReferenceSansCopieGardeLeChemin) {
  Registre(Source, false);
  TFormAjoutDocumentCycle f;
  EXPECT_TRUE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    EXPECT_TRUE(w.CheckBoxCopier->isEnabled());
    EXPECT_FALSE(w.EditNouvNom->isEnabled());
    EXPECT_EQ(w.EditNouvNom->text().toStdString(), Source);
    ASSERT_TRUE(w.BitBtnOK->isEnabled());
    QTest::keyClick(w.EditFichierAjoute, Qt::Key_Return);  // Enter: the default button
  }));
  EXPECT_EQ(f.FFichier, Source);

  EXPECT_TRUE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    w.BtnParcourir->click();
    EXPECT_TRUE(w.CheckBoxCopier->isChecked());
    EXPECT_EQ(w.EditNouvNom->text().toStdString(), "x.pdf");
    QTest::mouseClick(w.CheckBoxCopier, Qt::LeftButton);
    EXPECT_FALSE(w.CheckBoxCopier->isChecked());
    EXPECT_EQ(w.EditNouvNom->text().toStdString(), Source);
    w.BitBtnOK->click();
  }));
  EXPECT_EQ(f.FFichier, Source);
  EXPECT_FALSE(fs::exists(RepDossierCompta() + "/x.pdf"));
}

TEST_F(AjoutDocumentCycle, DepotDansLaGED) {
  GED = true;
  Sql("INSERT INTO PLAN_CLASSEMENT_CYCLE (CYC_CODE, ARBOGED_ID, ARBOGED_CH, PCC_DEFAUT) VALUES ('B', 30, 'Banque\tA', FALSE), "
      "('B', 31, 'Banque\tRelevés ', TRUE)",
      "DB_C_COMPTA");
  Registre(Source, false);
  std::vector<std::string> depots;
  TFormAjoutDocumentCycle f;
  f.Archiver = [&](int32_t Id, const std::string& Chemin, const std::string& Document) {
    depots.push_back(std::to_string(Id) + "|" + Chemin + "|" + Document);
    return 77;
  };
  int choix = 0;
  f.ChoisirNoeud = [&](std::string&, int32_t&) {
    ++choix;
    return false;  // the chooser cancelled
  };
  EXPECT_TRUE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    EXPECT_EQ(w.StaticTextPlanClas->text().toStdString(), "Banque/Relevés");
    // The node chooser left without a choice: the node shown is the one the document goes to.
    QTest::mouseClick(w.BtnPlanClas, Qt::LeftButton);
    EXPECT_EQ(choix, 1);
    EXPECT_EQ(w.StaticTextPlanClas->text().toStdString(), "Banque/Relevés");
    EXPECT_TRUE(w.CheckBoxEnregGED->isChecked());
    EXPECT_FALSE(w.BitBtnOK->isEnabled());  // no document name yet
    w.CheckBoxEnregGED->click();
    w.CheckBoxEnregGED->click();
    EXPECT_EQ(w.EditNomDoc->text().toStdString(), "x");
    EXPECT_FALSE(w.CheckBoxCopier->isChecked());
    w.EditNomDoc->setText("  ");
    EXPECT_FALSE(w.BitBtnOK->isEnabled());
    w.EditNomDoc->setText("Relevé de décembre");
    ASSERT_TRUE(w.BitBtnOK->isEnabled());
    w.BitBtnOK->click();
  }));
  EXPECT_EQ(depots, std::vector<std::string>{"31|Banque\tRelevés|" + Source + ";Relevé de décembre"});
  EXPECT_EQ(f.FDaaId, 77);
  EXPECT_EQ(f.FArboGED, "GED:");
  EXPECT_EQ(f.FFichier, "Relevé de décembre");
}

// A filing the store refuses keeps the window open and hands nothing back to the caller.
TEST_F(AjoutDocumentCycle, DepotRefuseParLaGED) {
  GED = true;
  Registre(Source, false);
  TFormAjoutDocumentCycle f;
  int depots = 0;
  f.Archiver = [&](int32_t, const std::string&, const std::string&) {
    ++depots;
    return -1;
  };
  bool resteOuverte = false;
  EXPECT_FALSE(Montrer(f, "B", [&](TFormAjoutDocumentCycle& w) {
    w.EditNomDoc->setText("Relevé");
    ASSERT_TRUE(w.BitBtnOK->isEnabled());
    w.BitBtnOK->click();
    resteOuverte = w.isVisible();
  }));
  EXPECT_EQ(depots, 1);
  EXPECT_TRUE(resteOuverte);
  EXPECT_EQ(f.FFichier, "");
  EXPECT_EQ(f.FArboGED, "");
  EXPECT_EQ(f.FDaaId, -1);
}

// Run as the payroll application, the window works in the dossier's payroll folder and keeps its choice under
// the payroll program's key; the accounting program's key is left alone.
TEST_F(AjoutDocumentCycle, ApplicationDePaie) {
  const TAppli applis = AppliEnCours();
  const std::string paieAvant = ParametrageCommun().RepPaie;
  ParametrageCommun().RepPaie = Chemin("paie");
  AppliEnCours() = {aPaie};
  Registre("", false);
  TFormAjoutDocumentCycle f;
  std::string repertoire;
  Montrer(f, "A", [&](TFormAjoutDocumentCycle& w) {
    repertoire = w.RepertoireDossier;
    w.EditFichierAjoute->setText(QString::fromStdString(Source));
    w.CheckBoxCopier->setChecked(false);
    w.EditNouvNom->setText(QString::fromStdString(Source));
    w.BitBtnOK->click();
  });
  AppliEnCours() = applis;
  EXPECT_EQ(repertoire, RepDossierPaie());
  ParametrageCommun().RepPaie = paieAvant;
  TRegistre paie;
  paie.SetChemin("Software\\VELTA-ROMIS\\MRVPaie\\AjoutDocumentCycle");
  paie.Charger();
  EXPECT_EQ(paie.Champ("Fichier", "").AsString(), Source);
  TRegistre compta;
  compta.SetChemin("Software\\VELTA-ROMIS\\ZOZIvedid\\AjoutDocumentCycle");
  compta.Charger();
  EXPECT_EQ(compta.Champ("Fichier", "").AsString(), "");
}

}  // namespace
}  // namespace kel
