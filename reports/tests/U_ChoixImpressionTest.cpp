#include <gtest/gtest.h>

#include <filesystem>

#include "data/tests/OutilsTest.h"
#include "foundation/KELFichier.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_ChoixImpression.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_ServicesSortie.h"

using namespace kel;

namespace {

TResultatGenerer Generer(const TEtatChoixEtats& e, bool Reponse = true, std::vector<std::string>* Questions = nullptr) {
  return VerifierChoixEtats(e, [&](const std::string& q) {
    if (Questions) Questions->push_back(q);
    return Reponse;
  });
}

}  // namespace

TEST(ChoixImpression, RefusDeGenererDansLeurOrdre) {
  TEtatChoixEtats e;
  e.ListeVisible = true;
  e.Imprimer = true;
  EXPECT_EQ(Generer(e).Refus, std::vector<std::string>{"Vous n'avez sélectionné aucun état !"});
  // A single document hides the list: no ticked line is asked for.
  e.ListeVisible = false;
  EXPECT_TRUE(Generer(e).Accepte());
  EXPECT_EQ(Generer(e).Choix, TChoixUtilImpression{cuiImprimer});

  TEtatChoixEtats rien;
  EXPECT_EQ(Generer(rien).Refus, std::vector<std::string>{"Vous devez au moins sélectionner un choix !"});

  // Paper alone with the seal is refused; adding the e-mail turns the refusal into the question.
  e.Certifier = true;
  std::vector<std::string> questions;
  ASSERT_EQ(Generer(e, true, &questions).Refus.size(), 1u);
  EXPECT_NE(Generer(e).Refus[0].find("\"Certifier/Signer\""), std::string::npos);
  EXPECT_TRUE(questions.empty());
  e.Mail = true;
  const TResultatGenerer oui = Generer(e, true, &questions);
  EXPECT_TRUE(oui.Accepte());
  EXPECT_EQ(oui.Choix, (TChoixUtilImpression{cuiImprimer, cuiEMail}));
  EXPECT_EQ(questions, std::vector<std::string>{
                           "Attention ! Votre sélection inclut l'option \"Imprimer\", êtes-vous sûr de vouloir continuer ?"});
  EXPECT_TRUE(Generer(e, false).Abandon);
  EXPECT_FALSE(Generer(e, false).Accepte());
}

TEST(ChoixImpression, CopiesEtBoitesDeLaGED) {
  TEtatChoixEtats e;
  e.Imprimer = true;
  e.Ged = true;
  e.GedAuto = false;
  e.GedManuel = true;
  for (const char* t : {"0", "", "1.5", "-2"}) {
    e.NbCopies = t;
    const TResultatGenerer r = Generer(e);
    EXPECT_EQ(r.Refus, std::vector<std::string>{"Vous devez au moins indiquer une copie !"}) << t;
    EXPECT_TRUE(r.CopiesRemisesA1) << t;
    // The later boxes are still read.
    EXPECT_TRUE(r.Choix.Contient(cuiGEDManuelle)) << t;
    EXPECT_FALSE(r.Choix.Contient(cuiImprimer)) << t;
  }
  e.NbCopies = "3";
  EXPECT_EQ(Generer(e).Choix, (TChoixUtilImpression{cuiImprimer, cuiGEDManuelle}));
}

TEST(ChoixImpression, CheminDuPDF) {
  TRepertoireTemporaire rep;
  const std::string d = rep.Chemin();
  TEtatChoixEtats e;
  e.Pdf = true;
  struct Cas {
    std::string Chemin;
    std::string Refus;
  };
  const std::vector<Cas> cas = {
      {"bilan.pdf", "Vous devez renseigner le chemin d'enregistrement du fichier PDF !"},
      {d + "/absent/bilan.pdf", "Le chemin d'enregistrement du fichier PDF n'existe pas !"},
      {"./bilan.pdf", "Le chemin d'enregistrement du fichier PDF n'existe pas !"},
      {d + "/", "Vous devez renseigner le nom du fichier PDF !"},
      {d + "/??", "Vous devez renseigner le nom du fichier PDF !"},
      {"  " + d + "/bi:lan.pdf  ", ""},
  };
  for (const Cas& c : cas) {
    e.CheminPDF = c.Chemin;
    const TResultatGenerer r = Generer(e);
    if (c.Refus.empty()) {
      EXPECT_TRUE(r.Accepte()) << c.Chemin;
      EXPECT_EQ(r.Choix, TChoixUtilImpression{cuiPDF});
    } else {
      EXPECT_EQ(r.Refus, std::vector<std::string>{c.Refus}) << c.Chemin;
    }
  }
  // A folder that cannot be written to.
  std::filesystem::create_directory(d + "/lecture");
  std::filesystem::permissions(d + "/lecture", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  e.CheminPDF = d + "/lecture/bilan.pdf";
  if (!KELChemin::CheminEstAccessible(e.CheminPDF, true))  // root writes anywhere
    EXPECT_EQ(Generer(e).Refus, std::vector<std::string>{"Impossible d'enregistrer le fichier \"" + e.CheminPDF + "\" !"});
  std::filesystem::permissions(d + "/lecture", std::filesystem::perms::owner_all);
  // While a macro replays, the path is not checked.
  e.CheminPDF = "";
  e.MacroEnCours = true;
  EXPECT_EQ(Generer(e).Choix, TChoixUtilImpression{cuiPDF});
}

TEST(ChoixImpression, NomDuDocumentEtCheminDuPDF) {
  // The name's part behind its last separator, in the folder the path already had.
  EXPECT_EQ(CheminPDFSelonNomDocument("/home/u/Bureau/ancien.pdf", "Comptes/Bilan 2024"), "/home/u/Bureau/Bilan 2024.pdf");
  EXPECT_EQ(CheminPDFSelonNomDocument("ancien.pdf", "Bilan"), "Bilan.pdf");
  EXPECT_EQ(NomSansExtension("/home/u/Bilan.2024.pdf"), "Bilan.2024");
  EXPECT_EQ(CheminPDFInitial("/srv/pdf/", "/home/u/Bureau", "Bilan"), "/srv/pdf/Bilan.pdf");
  EXPECT_EQ(CheminPDFInitial("", "/home/u/Bureau", "Bilan"), "/home/u/Bureau/Bilan.pdf");
  EXPECT_EQ(CheminPDFNettoye(" /srv/Bi?la*n.pdf "), "/srv/Bilan.pdf");
  EXPECT_EQ(DossierPDFMemorise(" /srv/pdf/Bilan.pdf "), "/srv/pdf");
  EXPECT_EQ(DossierPDFMemorise("/srv/pdf//Bilan.pdf"), "/srv/pdf");
  EXPECT_EQ(DossierPDFMemorise("/Bilan.pdf"), "/");
  EXPECT_EQ(DossierPDFMemorise("Bilan.pdf"), "");
}

TEST(ChoixImpression, NumerotationDesPages) {
  // 3, 0 (empty), 5 pages; the third manages no numbering of its own in the last case.
  std::vector<TPaginationEtat> e = {{3, 0, true, true}, {0, 0, true, true}, {5, 0, true, true}, {2, 0, true, true}};
  EXPECT_EQ(NumeroPageEtat(e, 0, 0, false), 1);
  EXPECT_EQ(NumeroPageEtat(e, 1, 0, false), 0);
  EXPECT_EQ(NumeroPageEtat(e, 2, 0, false), 4);
  EXPECT_EQ(NumeroPageEtat(e, 3, 0, false), 9);
  // Documents before the first counted one count no pages and get no number.
  EXPECT_EQ(NumeroPageEtat(e, 0, 1, false), 0);
  EXPECT_EQ(NumeroPageEtat(e, 3, 1, false), 6);
  EXPECT_EQ(NbPagesEtat(e, 0, 1), 0);
  EXPECT_EQ(NbPagesEtat(e, 2, 1), 5);
  // A document left out of printing: numbered 0, and skipped by the others only when paginating the selection.
  e[0].ImprimerEtat = false;
  EXPECT_EQ(NumeroPageEtat(e, 0, 0, false), 0);
  EXPECT_EQ(NumeroPageEtat(e, 3, 0, false), 9);
  EXPECT_EQ(NumeroPageEtat(e, 3, 0, true), 6);
  e[2].GestionAutoPagination = false;
  e[2].NbPagesAvant = 41;
  EXPECT_EQ(NumeroPageEtat(e, 2, 0, true), 42);
  try {
    NumeroPageEtat(e, 4, 0, false);
    FAIL();
  } catch (const EMoteurImpression& x) {
    EXPECT_EQ(x.CodeErreur(), ceNumEtatIncorrect);
    EXPECT_NE(std::string(x.what()).find("(4)"), std::string::npos);
  }
}

TEST(ChoixImpression, SaisiesDePageEtDeDocument) {
  struct Cas {
    std::string Texte;
    int Page;
    std::string Retour;
    bool Erreur;
  };
  for (const Cas& c : std::vector<Cas>{{"250", 12, "12", false}, {"0", 1, "1", false}, {"-3", 1, "1", false},
                                       {"1.5", 1, "1", true}, {"", 1, "1", true}, {"7", 7, "7", false}}) {
    const TSaisiePage s = LireSaisiePage(c.Texte, 12);
    EXPECT_EQ(s.Page, c.Page) << c.Texte;
    EXPECT_EQ(s.Texte, c.Retour) << c.Texte;
    EXPECT_EQ(s.Erreur, c.Erreur) << c.Texte;
  }
  std::string t = "";
  EXPECT_FALSE(LireSaisieDocument(t, 2, 4));
  EXPECT_EQ(t, "3");
  t = "4";
  EXPECT_EQ(LireSaisieDocument(t, 0, 4), 3);
  for (const char* x : {"5", "0", "1.5"}) {
    t = x;
    EXPECT_FALSE(LireSaisieDocument(t, 0, 4)) << x;
  }
}

TEST(ChoixImpression, ZoomEtVignettes) {
  EXPECT_EQ(ZoomAvant(150), 155);
  EXPECT_EQ(ZoomAvant(198), 203);
  EXPECT_EQ(ZoomAvant(200), 200);
  EXPECT_EQ(ZoomArriere(150), 145);
  EXPECT_EQ(ZoomArriere(5), 5);
  const TGrilleVignettes g1 = GeometrieVignettes(100, 5);
  EXPECT_EQ(g1.Colonnes, 1);
  EXPECT_EQ(g1.Lignes, 5);
  const TGrilleVignettes g2 = GeometrieVignettes(230, 5);
  EXPECT_EQ(g2.Colonnes, 2);
  EXPECT_EQ(g2.Lignes, 3);
  EXPECT_EQ(LargeurPanneauApresClic(31, 1), 170);
  EXPECT_EQ(LargeurPanneauApresClic(170, 1), 281);
  EXPECT_EQ(LargeurPanneauApresClic(500, 4), 31);
  EXPECT_EQ(IndexEtatParDefaut({"Bilan", "Annexe"}, "ANNEXE"), 1);
  EXPECT_EQ(IndexEtatParDefaut({"Bilan", "Annexe"}, "Liasse"), 0);
  EXPECT_EQ(IndexEtatParDefaut({"Bilan", "Annexe"}, ""), 0);
}

// On a workstation where nothing is configured the hand-offs reach the real routines, which find nothing
// to do: no signing tool, no document management, nothing filed and nothing raised.
TEST(ChoixImpression, ServicesParDefautSontCeuxDuPoste) {
  TServicesSortieEtats::SignovaInstalle = [] { return true; };
  TServicesSortieEtats::ArchiverDocumentGED = [](const std::string&, const std::vector<std::string>&, int,
                                                 const TChoixUtilImpression&, double, bool) { return 7; };
  const uint8_t programme = ProgrammeGED();
  ProgrammeGED() = 0;
  TServicesSortieEtats::Reinitialiser();
  EXPECT_FALSE(TServicesSortieEtats::SignovaInstalle());
  EXPECT_EQ(TServicesSortieEtats::TypeProgrammeGED(), 0);
  EXPECT_EQ(TServicesSortieEtats::ArchiverDocumentGED("F", {"f;n;0"}, 0, {cuiGEDAuto}, 0, false), -1);
  ProgrammeGED() = 2;
  EXPECT_EQ(TServicesSortieEtats::TypeProgrammeGED(), 2);
  ProgrammeGED() = programme;
  // Without the client component no link is made: the dossier's documents are not refused.
  EXPECT_TRUE(DossierClasseQuib());
  // The commons module the checks made is not left to the other cases.
  LibererModulesDonnees();
  TServicesSortieEtats::Reinitialiser();
}
