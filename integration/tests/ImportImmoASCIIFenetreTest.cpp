// The ASCII fixed-asset import with an operator, on a real dossier: the file analysis texts, the remembered
// file, the deletion boxes answered No then Yes and what each deletes, the imported file deleted when asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "integration/U_ImportationImmoASCII.h"
#include "integration/U_ImportImmoASCIIFenetre.h"
#include "integration/tests/ImportImmoASCIIDossierTest.h"

namespace kel {
namespace test_immo_ascii_fenetre {

namespace fs = std::filesystem;

// Answers the questions in turn (Yes once they run out) and keeps every text shown.
struct DialogueEnregistre : IDialogueStandard {
  // Consumed from the front, one entry per box, information boxes included, so a test lists its
  // answers in the order the boxes appear.
  std::deque<int> reponses;
  std::vector<std::string> messages;
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    // The text is kept before an answer is chosen, so a refused question can still be checked.
    messages.push_back(message);
    // An unscripted confirmation counts as accepted: a test that expects a refusal must queue mrNo
    // itself. This default also closes the final information box when the queue has run out.
    if (reponses.empty()) return mrYes;
    const int r = reponses.front();
    reponses.pop_front();
    return r;
  }
};

// Adds the recording message box and a filled dossier to the base fixture. A test scripts
// FDialogue, runs the import, then compares Reste() and FDialogue->messages with what it expects.
class TImportImmoASCIIFenetreTest : public TImportImmoASCIIDossierTest {
protected:
  TImportImmoASCIIFenetreTest() {
    FDialogue = std::make_shared<DialogueEnregistre>();
    // Installed once the base constructor has removed the message redirection; the base destructor
    // uninstalls it.
    KelMessageDlg::DefinirDialogue(FDialogue);
  }
  static std::vector<std::string> Revision(const std::string& Requete) { return Lignes(Requete, "DB_D_REVISION"); }

  // A dossier that already holds assets, groupings, sections, plans, a disposal, a loan with its details,
  // a leasing and a financial lease.
  void RemplirDossier() {
    // Groupings and sections each get a '0000' row beside an older one because an accepted asset
    // deletion must remove ANC and SANC but leave both '0000' rows.
    for (const char* sql : {"INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('0000', 'Défaut')",
                            "INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('ANC', 'Ancien')",
                            "INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('0000', 'Générale')",
                            "INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('SANC', 'Ancienne')",
                            "INSERT INTO IMMOBILISATIONS (IM_NUM) VALUES ('OLD1')",
                            "INSERT INTO CESSION (IM_NUM, CE_TYPE_CESSION) VALUES ('OLD1', 'Q')",
                            "INSERT INTO IMMO_MANUELLES_FIS (IM_NUM, IMM_AN) VALUES ('OLD1', 2023)",
                            "INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN) VALUES ('OLD1', 2023)"})
      KELBdd::ExecuterSQL("DB_D_IMMO", sql);
    // CB_TYPE_FINANCEMENT separates the leasing (0) from the financial lease (1), which share the
    // same tables. The detail rows here carry only CB_CODE, so they show whether a deletion
    // reaches the details of the right contract. The old contract codes end in ANC, which Reste()
    // relies on.
    for (const char* sql : {"INSERT INTO EMPRUNT (EMP_NUMERO) VALUES ('PANC')",
                            "INSERT INTO DEBLOCAGE (EMP_NUMERO, DEB_MT) VALUES ('PANC', 10)",
                            "INSERT INTO REMBOURSEMENT (EMP_NUMERO, REM_MT) VALUES ('PANC', 10)",
                            "INSERT INTO AMORTISSEMENT (EMP_NUMERO, AM_NUMERO) VALUES ('PANC', 0)",
                            "INSERT INTO SUSPENSION (EMP_NUMERO, SUS_ANNEE) VALUES ('PANC', 2023)",
                            "INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT) VALUES ('CBANC', 0)",
                            "INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO) VALUES ('CBANC', 0)",
                            "INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE) VALUES ('CBANC', 'x')",
                            "INSERT INTO CB_BIENS_DISTINCTS (CB_CODE) VALUES ('CBANC')",
                            "INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT) VALUES ('LFANC', 1)",
                            "INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO) VALUES ('LFANC', 0)",
                            "INSERT INTO CB_BIENS_DISTINCTS (CB_CODE) VALUES ('LFANC')"})
      KELBdd::ExecuterSQL("DB_D_REVISION", sql);
  }
  // What of the dossier's earlier content is left.
  static std::string Reste() {
    std::string r;
    // Appends a space after each value, the last one included, hence the trailing space in the
    // expected strings. An empty result adds nothing.
    const auto ajouter = [&](const std::vector<std::string>& l) {
      for (const std::string& v : l) r += v + " ";
    };
    // Filtered on the old number so that the imported NEW1 does not count as earlier content. The
    // loan and lease queries below are filtered for the same reason.
    ajouter(Immo("SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_NUM = 'OLD1'"));
    // The constant stands for a row whatever it holds: one word per row left, so a doubled row
    // would show as "ces ces".
    ajouter(Immo("SELECT 'ces' FROM CESSION"));
    ajouter(Immo("SELECT 'fis' FROM IMMO_MANUELLES_FIS"));
    ajouter(Immo("SELECT 'eco' FROM IMMO_MANUELLES"));
    // Not filtered: a grouping or section added by the import would show up here too, not just a
    // missing one.
    ajouter(Immo("SELECT CODE_REG FROM REGROUPEMENT_IMMO ORDER BY CODE_REG"));
    ajouter(Immo("SELECT CODE_SEC FROM SECTION ORDER BY CODE_SEC"));
    ajouter(Revision("SELECT EMP_NUMERO FROM EMPRUNT WHERE EMP_NUMERO = 'PANC'"));
    ajouter(Revision("SELECT 'deb' FROM DEBLOCAGE"));
    ajouter(Revision("SELECT 'sus' FROM SUSPENSION"));
    // The pattern keeps CBANC and LFANC and leaves out CBNEW and LFNEW, which the import brings.
    ajouter(Revision("SELECT CB_CODE FROM CREDIT_BAIL WHERE CB_CODE LIKE '%ANC' ORDER BY CB_CODE"));
    // The prefix tells the tables apart in the joined string: "CBANC ech-LFANC" would mean a
    // leasing without its schedule and a schedule without its lease.
    ajouter(Revision("SELECT 'ech-' || CB_CODE FROM CB_ECHEANCIER WHERE CB_CODE LIKE '%ANC' ORDER BY CB_CODE"));
    ajouter(Revision("SELECT 'bd-' || CB_CODE FROM CB_BIENS_DISTINCTS WHERE CB_CODE LIKE '%ANC' ORDER BY CB_CODE"));
    ajouter(Revision("SELECT 'ae-' || CB_CODE FROM CB_AUTRE_ELEMENT WHERE CB_CODE LIKE '%ANC'"));
    return r;
  }

  // Kept by the fixture so that a test can queue answers and read or clear the messages after the
  // box is installed.
  std::shared_ptr<DialogueEnregistre> FDialogue;
};

TEST_F(TImportImmoASCIIFenetreTest, AnalyseDuFichier) {
  struct Cas {
    const char* nom;
    std::string texte;
    std::string attendu;
    bool ok;
  };
  // The identity line need not come first ("identite" starts with an asset line). In "info" the 99
  // line comes before the 01 line, so its values are shown, with the extra remark. A file with
  // neither gives the "no information" text, while an 01 line with too few fields gives the format
  // error; both leave OK disabled.
  const std::vector<Cas> cas = {
      {"identite", "02;A1\r\n01;XX;Société;01/01/2024;31/12/2024;E\r\n",
       "Signalétique du dossier dont est issu le fichier : XX\r\nRaison sociale: Société\r\nExercice du 01/01/2024 au "
       "31/12/2024",
       true},
      {"info", "99;YY;Autre;01/07/2023;30/06/2024\r\n01;XX;Société;01/01/2024;31/12/2024\r\n",
       "Signalétique du dossier dont est issu le fichier : YY\r\nRaison sociale: Autre\r\nExercice du 01/07/2023 au "
       "30/06/2024\r\n(Informations ne mettant pas à jour la signalétique du dossier en cours)",
       true},
      {"sans", "02;A1\r\n03;A1\r\n", "Aucune information sur ce fichier.", false},
      {"vide", "", "Aucune information sur ce fichier.", false},
      {"court", "01;XX;Société\r\n", "Format de fichier incorrect.", false},
      {"binaire", std::string("01;XX\0\x01;a;b;c", 12), "Format de fichier incorrect.", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<std::string> avancement;
    const TAnalyseImmoASCII a =
        AnalyserFichierImmoASCII(Fichier(std::string(c.nom) + ".txt", c.texte),
                                 [&](const std::string& t) { avancement.push_back(t); });
    EXPECT_EQ(a.Texte, c.attendu);
    EXPECT_EQ(a.OKActif, c.ok);
  }
  std::vector<std::string> avancement;
  AnalyserFichierImmoASCII(Fichier("deux.txt", "02;A\r\n01;X;R;d;f\r\n02;B\r\n"),
                           [&](const std::string& t) { avancement.push_back(t); });
  EXPECT_EQ(avancement, (std::vector<std::string>{"Analyse du fichier en cours (Ligne : 1)",
                                                  "Analyse du fichier en cours (Ligne : 2)"}));
  EXPECT_EQ(AnalyserFichierImmoASCII(Chemin("in/absent.txt")).Texte, "Fichier inexistant.");
  EXPECT_FALSE(AnalyserFichierImmoASCII("").OKActif);
  // The folder exists, since the cases above wrote their files in it, but a folder is not accepted
  // as a file.
  EXPECT_EQ(AnalyserFichierImmoASCII(Chemin("in")).Texte, "Fichier inexistant.");
}

TEST_F(TImportImmoASCIIFenetreTest, FichierMemorise) {
  const char* home = std::getenv("HOME");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned.
  const std::string ancienHome = home ? home : "";
  struct Restaurer {
    std::string valeur;
    // Tells an unset HOME from an empty one: the first is restored by unsetenv, the second by
    // setenv with "".
    bool avait;
    ~Restaurer() {
      if (avait) setenv("HOME", valeur.c_str(), 1);
      else unsetenv("HOME");
    }
  } restaurer{ancienHome, home != nullptr};
  setenv("HOME", Chemin("maison").c_str(), 1);
  // Nothing remembered: the desktop folder.
  EXPECT_EQ(FichierProposeImmoASCII(), KELChemin::CheminBureau() + "/");
  // Remembering an empty name must leave the proposal on the desktop folder.
  MemoriserFichierImmoASCII("");
  EXPECT_EQ(FichierProposeImmoASCII(), KELChemin::CheminBureau() + "/");
  // The file is never created in this test: remembering and proposing work on the path alone. It
  // is stored as two values, the folder with its final "/" and the bare name, which the proposal
  // joins again.
  MemoriserFichierImmoASCII(Chemin("in/1D1IMMO.txt"));
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Import\\Immobilisations ASCII", "Chemin"),
            Chemin("in") + "/");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Import\\Immobilisations ASCII",
                              "Dernier fichier importé"),
            "1D1IMMO.txt");
  EXPECT_EQ(FichierProposeImmoASCII(), Chemin("in/1D1IMMO.txt"));
  EXPECT_EQ(RepertoireMemoriseImmoASCII(), Chemin("in") + "/");
}

// Needs no dossier, as the text depends on the four flags alone.
TEST(TImportImmoASCIIConfirmation, TexteSelonLesCases) {
  struct Cas {
    bool immo, emprunt, cb, locfi;
    std::string attendu;
  };
  const std::string fin = ".\r\nEtes-vous sûr ?";
  // The flags start with the assets but the text ends with them, after loans, leasings and
  // financial leases. No flag gives an empty text, the case where no question is asked.
  const std::vector<Cas> cas = {
      {false, false, false, false, ""},
      {true, false, false, false,
       "Cette opération va supprimer toutes les immobilisations, ainsi que le paramétrage d'immobilisations" + fin},
      {false, true, false, true, "Cette opération va supprimer tous les emprunts, toutes les locations financières" + fin},
      {true, true, true, true,
       "Cette opération va supprimer tous les emprunts, tous les crédits-bails, toutes les locations financières, "
       "toutes les immobilisations, ainsi que le paramétrage d'immobilisations" + fin},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TImportationImmoASCII::TexteConfirmationSuppression(c.immo, c.emprunt, c.cb, c.locfi), c.attendu);
}

TEST_F(TImportImmoASCIIFenetreTest, FichierVideAverti) {
  // A name made of spaces counts as no file; the single message expected also shows that the end
  // box does not appear.
  EXPECT_EQ(ImporterImmoASCIIOperateur("  ", {}), TResultatImportImmoASCII::FichierVide);
  EXPECT_EQ(FDialogue->messages, std::vector<std::string>{"Vous devez choisir un fichier d'exportation."});
}

TEST_F(TImportImmoASCIIFenetreTest, SuppressionsRefuseesPuisAcceptees) {
  DataModuleBDDGuideRev().OuvrirDossier(false);
  RemplirDossier();
  // Read back from the bases rather than written out, this is the reference both for a refusal and
  // for an import without deletion.
  const std::string avant = Reste();
  // One line of each kind, so every case also shows that new rows arrive in the tables whose old
  // rows were kept or deleted.
  const std::string texte = "02;NEW1;2154\r\nE1;PNEW\r\nC1;CBNEW\r\nL1;LFNEW\r\n";
  struct Cas {
    const char* nom;
    TOptionsImportImmoASCII options;
    std::string reste;  // after the import, besides what the file brings
  };
  const std::vector<Cas> cas = {
      {"rien", {}, avant},
      {"immo", {true, false, false, false, false},
       "0000 0000 PANC deb sus CBANC LFANC ech-CBANC ech-LFANC bd-CBANC bd-LFANC ae-CBANC "},
      {"emprunt", {false, true, false, false, false},
       "OLD1 ces fis eco 0000 ANC 0000 SANC CBANC LFANC ech-CBANC ech-LFANC bd-CBANC bd-LFANC ae-CBANC "},
      {"creditbail", {false, false, true, false, false},
       "OLD1 ces fis eco 0000 ANC 0000 SANC PANC deb sus LFANC ech-LFANC bd-LFANC "},
      {"locfi", {false, false, false, true, false},
       "OLD1 ces fis eco 0000 ANC 0000 SANC PANC deb sus CBANC ech-CBANC bd-CBANC ae-CBANC "},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case on the dossier as it was.
    for (const char* t : {"IMMOBILISATIONS", "CESSION", "IMMO_MANUELLES_FIS", "IMMO_MANUELLES", "REGROUPEMENT_IMMO",
                          "SECTION"})
      KELBdd::ExecuterSQL("DB_D_IMMO", std::string("DELETE FROM ") + t);
    // The rows imported by the previous case must go as well, or NEW1 would still be there when
    // the refusal is checked.
    for (const char* t : {"EMPRUNT", "DEBLOCAGE", "REMBOURSEMENT", "AMORTISSEMENT", "SUSPENSION", "CREDIT_BAIL",
                          "CB_ECHEANCIER", "CB_AUTRE_ELEMENT", "CB_BIENS_DISTINCTS"})
      KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    RemplirDossier();
    const std::string f = Fichier("1D1IMMO.txt", texte);
    // Mirrors when the confirmation box is due; without it there is nothing to refuse, so "rien"
    // goes straight to the import.
    const bool question = c.options.SupprimerImmo || c.options.SupprimerEmprunt || c.options.SupprimerCreditBail ||
                          c.options.SupprimerLocFi;

    // No: nothing deleted, nothing imported.
    FDialogue->messages.clear();
    FDialogue->reponses = {mrNo};
    if (question) {
      EXPECT_EQ(ImporterImmoASCIIOperateur(f, c.options), TResultatImportImmoASCII::Refuse);
      EXPECT_EQ(FDialogue->messages.size(), 1u);
      EXPECT_EQ(Reste(), avant);
      EXPECT_TRUE(Immo("SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_NUM = 'NEW1'").empty());
    }

    // Yes: deleted, then imported, and the end told.
    FDialogue->messages.clear();
    // With a question, this Yes answers it and the end box takes the default; without one, the end
    // box consumes it.
    FDialogue->reponses = {mrYes};
    EXPECT_EQ(ImporterImmoASCIIOperateur(f, c.options), TResultatImportImmoASCII::Importe);
    // Fatal on purpose: back() on an empty list is undefined.
    ASSERT_FALSE(FDialogue->messages.empty());
    EXPECT_EQ(FDialogue->messages.back(), "Traitement terminé !");
    EXPECT_EQ(FDialogue->messages.size(), question ? 2u : 1u);
    EXPECT_EQ(Reste(), c.reste);
    // Also guards the order of the steps: were the deletion run after the import, NEW1 would
    // vanish in the "immo" case.
    EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_NUM = 'NEW1'"), std::vector<std::string>{"NEW1"});
    EXPECT_EQ(Revision("SELECT EMP_NUMERO FROM EMPRUNT WHERE EMP_NUMERO = 'PNEW'"), std::vector<std::string>{"PNEW"});
    EXPECT_EQ(Revision("SELECT CB_CODE FROM CREDIT_BAIL WHERE CB_CODE IN ('CBNEW', 'LFNEW') ORDER BY CB_CODE"),
              (std::vector<std::string>{"CBNEW", "LFNEW"}));
    EXPECT_TRUE(fs::exists(f));
  }
}

TEST_F(TImportImmoASCIIFenetreTest, FichierSupprimeApresImportSiDemande) {
  const std::string f = Fichier("1D1IMMO.txt", "02;NEW1;2154\r\n");
  TOptionsImportImmoASCII options;
  options.SupprimerFichier = true;
  // Deleting the input file is not a deletion in the dossier, so this option brings no
  // confirmation by itself.
  EXPECT_EQ(ImporterImmoASCIIOperateur(f, options), TResultatImportImmoASCII::Importe);
  EXPECT_FALSE(fs::exists(f));
  // A refused deletion keeps the file.
  const std::string g = Fichier("2D1IMMO.txt", "02;NEW2;2154\r\n");
  // SupprimerFichier is still set from above, so the refusal has to win over it for the file to
  // remain.
  options.SupprimerImmo = true;
  FDialogue->reponses = {mrNo};
  EXPECT_EQ(ImporterImmoASCIIOperateur(g, options), TResultatImportImmoASCII::Refuse);
  EXPECT_TRUE(fs::exists(g));
}

}  // namespace test_immo_ascii_fenetre
}  // namespace kel
