// The checks before an EDI-TDFC generation, case by case from settings that pass: each case changes what it
// tests and reads the messages shown and the control the window is sent to. The key figures are read back
// from a TMP_REGROUP_CC table of the temporary database written for the test.
#include "edi/tdfc/ControlesTDFC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

using test::RepondreAuxQuestions;

// A grouping of the key figures: its text, and its amounts when they matter.
TChiffreCleControle Cle(const char* Texte, Currency N = {}, Currency N1 = {}) { return TChiffreCleControle{Texte, N, N1}; }

class ControlesTDFC : public ::testing::Test {
protected:
  void SetUp() override { Dialogue = RepondreAuxQuestions(mrYes); }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }

  // A BIC dossier under income tax, exercise ending 31/12/2025, filed to the DGI with forms year 2026.
  static TSaisieControlesTDFC Valide() {
    TSaisieControlesTDFC s;
    s.Millesime = "2026";
    s.RefFiscale = "BIC1";
    s.RefFiscaleCVAE = "CVAE1";
    s.EMailDossier = "dossier@cabinet.fr";
    s.AdresseEMailOrigine = "origine@cabinet.fr";
    s.Siret = "12345678900012";
    s.EtatsTransmis = {"2033A"};
    s.NbDestinataires = 1;
    s.TypesDestinataires = "D";
    s.FinExercice = EncodeDate(2025, 12, 31);
    s.DebutExerciceN1 = EncodeDate(2024, 1, 1);
    s.Aujourdhui = EncodeDate(2026, 3, 1);
    s.PlanReference = "BIC";
    s.Imposition = 'R';
    return s;
  }
  static std::vector<std::string> Messages(const TResultatControlesTDFC& R) {
    std::vector<std::string> m;
    for (const TEchecControleTDFC& e : R.Echecs) m.push_back(e.Message);
    return m;
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_F(ControlesTDFC, ValidesPassentEtModeControleNeVerifieRien) {
  TResultatControlesTDFC r = ControlerAvantGenerationTDFC(Valide());
  EXPECT_TRUE(r.Passe) << (r.Echecs.empty() ? "" : r.Echecs[0].Message);
  EXPECT_TRUE(Dialogue->Messages.empty());
  // In control mode nothing is checked, not even an empty reference and no recipient.
  for (const char* mode : {"M", "E"}) {
    TSaisieControlesTDFC s = Valide();
    s.CtrlEDI = mode;
    s.RefFiscale.clear();
    s.NbDestinataires = 0;
    EXPECT_TRUE(ControlerAvantGenerationTDFC(s).Passe) << mode;
  }
  EXPECT_TRUE(Dialogue->Messages.empty());
}

// One change to passing settings, the first message shown and the control the window goes to.
TEST_F(ControlesTDFC, UnEchecParReglage) {
  struct TCas {
    const char* Nom;
    std::function<void(TSaisieControlesTDFC&)> Changer;
    std::string Message;
    TControleTDFC Controle;
  };
  const std::string incorrecte = "Référence d'obligation fiscale incorrecte !";
  const std::string inadaptee = incorrecte +
                                "\r\nLe type de dossier et le type d'imposition ne correspondent pas au code ROF renseigné !\r\n";
  const std::vector<TCas> cas = {
      {"millesime lettres", [](auto& s) { s.Millesime = "20A6"; }, "Erreur dans la saisie du millésime !", TControleTDFC::Millesime},
      {"rof vide", [](auto& s) { s.RefFiscale = "  "; }, "La référence d'obligation fiscale n'est pas renseignée !",
       TControleTDFC::RefFiscale},
      {"rof prefixe inconnu", [](auto& s) { s.RefFiscale = "XYZ1"; }, incorrecte, TControleTDFC::RefFiscale},
      {"chiffre avant BIC", [](auto& s) { s.RefFiscale = "1BIC"; }, incorrecte, TControleTDFC::RefFiscale},
      {"BIC1 sous IS", [](auto& s) { s.Imposition = 'S'; }, inadaptee + "Votre code ROF devrait être IS1 !",
       TControleTDFC::RefFiscale},
      {"ISGROUPE1 sous IS", [](auto& s) { s.Imposition = 'S'; s.RefFiscale = "ISGROUPE1"; },
       inadaptee + "Votre code ROF devrait être IS1 !", TControleTDFC::RefFiscale},
      {"SCI en BIC", [](auto& s) { s.PlanReference = "SCI"; }, inadaptee + "Votre code ROF devrait être RF1 !",
       TControleTDFC::RefFiscale},
      {"NOT sous IR", [](auto& s) { s.PlanReference = "NOT"; }, inadaptee + "Votre code ROF devrait être BNC1 !",
       TControleTDFC::RefFiscale},
      {"cvae vide", [](auto& s) { s.RefFiscaleCVAE = ""; }, "La référence d'obligation fiscale CVAE n'est pas renseignée !",
       TControleTDFC::RefFiscaleCVAE},
      {"cvae sans chiffre", [](auto& s) { s.RefFiscaleCVAE = "CVAEX"; }, "Référence d'obligation fiscale CVAE incorrecte !",
       TControleTDFC::RefFiscaleCVAE},
      {"mail vide", [](auto& s) { s.EMailDossier = " "; }, "L'adresse E-mail du dossier est incorrecte !",
       TControleTDFC::EMailDossier},
      {"mail sans arobase", [](auto& s) { s.EMailDossier = "dossier.fr"; }, "L'adresse E-mail du dossier est incorrecte !",
       TControleTDFC::EMailDossier},
      {"attestation sans numero", [](auto& s) { s.AttestationOG = true; },
       "Le numéro d'origine de la déclaration fiscale est obligatoire !", TControleTDFC::NumOrigine},
      {"aucun etat", [](auto& s) { s.EtatsTransmis.clear(); }, "Il faut sélectionner au moins un état !", TControleTDFC::Etats},
      {"chemin absent", [](auto& s) { s.CheminCreationExiste = false; }, "Le chemin de création n'est pas valide !",
       TControleTDFC::CheminCreation},
      {"date provisoire illisible", [](auto& s) { s.DepotProvisoire = true; s.DateDepotProvisoire = "31/13/2025"; },
       "La date de dépôt provisoire est incorrecte !", TControleTDFC::DateDepotProvisoire},
      {"date provisoire vide", [](auto& s) { s.DepotProvisoire = true; s.DateDepotProvisoire = "  /  /    "; },
       "La date de dépôt provisoire est incorrecte !", TControleTDFC::DateDepotProvisoire},
      {"date provisoire fin exercice", [](auto& s) { s.DepotProvisoire = true; s.DateDepotProvisoire = "31/12/2025"; },
       "La date de dépôt provisoire ne peut pas être après la date de fin d'exercice N !", TControleTDFC::DateDepotProvisoire},
      {"siret court", [](auto& s) { s.Siret = "1234567890001"; }, "Le numéro de SIRET est incomplet !", TControleTDFC::Siret},
      {"aucun destinataire", [](auto& s) { s.NbDestinataires = 0; }, "Il faut sélectionner au moins un destinataire !",
       TControleTDFC::Destinataires},
      {"DGI sans OGA du dossier", [](auto& s) { s.IdOGA = "OGA01"; },
       "Un destinataire OGA a été indiqué dans votre fiche paramétrage du dossier.\rDans cet envoi vers la DGI, vous n'avez "
       "pourtant pas indiqué de destinataire OGA conformément à vos obligations.",
       TControleTDFC::Destinataires},
      {"aucun type de declaration", [](auto& s) { s.FiscaleNormale = false; }, "Il faut sélectionner un type de déclaration !",
       TControleTDFC::FiscaleNormale},
      {"millesime 2024", [](auto& s) { s.Millesime = "2024"; },
       "Le millésime cerfas \"2024\" est incorrect !\rSeuls les millésimes \"2025\" et \"2026\" sont autorisés.",
       TControleTDFC::Millesime},
  };
  for (const TCas& c : cas) {
    TSaisieControlesTDFC s = Valide();
    c.Changer(s);
    TResultatControlesTDFC r = ControlerAvantGenerationTDFC(s);
    ASSERT_FALSE(r.Passe) << c.Nom;
    EXPECT_EQ(Messages(r), std::vector<std::string>{c.Message}) << c.Nom;
    EXPECT_EQ(r.Echecs[0].Controle, c.Controle) << c.Nom;
  }
}

TEST_F(ControlesTDFC, ReferencesAccepteesEtAffichees) {
  // Valid prefixes the dossier accepts; a chart no rule names takes any valid prefix.
  for (auto [plan, imp, rof] : {std::tuple{"BIC", 'S', "IS1"}, {"AGR", 'R', "BA12"}, {"SCM", 'S', "BIC1"}, {"BNA", 'S', "BNC1"},
                                {"XYZ", 'R', "CFE1"}}) {
    TSaisieControlesTDFC s = Valide();
    s.PlanReference = plan;
    s.Imposition = imp;
    s.RefFiscale = rof;
    EXPECT_TRUE(ControlerAvantGenerationTDFC(s).Passe) << plan << " " << rof;
  }
  // The continuation override lets a reference that does not suit the dossier through, not a malformed one.
  TSaisieControlesTDFC s = Valide();
  s.Imposition = 'S';
  s.ActivationContinuer = true;
  EXPECT_TRUE(ControlerAvantGenerationTDFC(s).Passe);
  s.RefFiscale = "BIC";
  EXPECT_FALSE(ControlerAvantGenerationTDFC(s).Passe);

  EXPECT_EQ(RefFiscaleAffichee("ISGROUPE1", "BIC", 'S'), "IS1");
  EXPECT_EQ(RefFiscaleAffichee("BNC3", "BIC", 'S'), "BNC3");
  for (auto [plan, imp, attendu] : {std::tuple{"BIC", 'R', "BIC1"}, {"BIC", 'S', "IS1"}, {"AGR", 'S', "IS1"}, {"AGR", 'R', "BA1"},
                                    {"BNA", 'S', "BNC1"}, {"NOT", 'R', "BNC1"}, {"NOT", 'S', "IS1"}, {"SCI", 'S', "RF1"},
                                    {"ASS", 'R', "IS1"}, {"SCM", 'S', "BIC1"}, {"XYZ", 'R', ""}})
    EXPECT_EQ(RefFiscaleAffichee("", plan, imp), attendu) << plan << imp;
}

TEST_F(ControlesTDFC, PlusieursMessagesEtMailRemis) {
  // The checks that are not "while passed" each show their message in one click.
  TSaisieControlesTDFC s = Valide();
  s.RefFiscale = "";
  s.RefFiscaleCVAE = "";
  s.EMailDossier = "";
  s.EtatsTransmis.clear();
  TResultatControlesTDFC r = ControlerAvantGenerationTDFC(s);
  EXPECT_EQ(Messages(r), (std::vector<std::string>{"La référence d'obligation fiscale n'est pas renseignée !",
                                                   "La référence d'obligation fiscale CVAE n'est pas renseignée !",
                                                   "L'adresse E-mail du dossier est incorrecte !"}));
  EXPECT_EQ(Dialogue->Messages, Messages(r));
  EXPECT_TRUE(r.RemettreEMail);
}

TEST_F(ControlesTDFC, QuestionsSelonLaReponse) {
  std::vector<TDateTime> datesDemandees;
  TSaisieControlesTDFC s = Valide();
  s.EcrituresNonValidees = [&](TDateTime d) {
    datesDemandees.push_back(d);
    return true;
  };
  const std::string question = "ATTENTION ! Il existe des écritures non validées pour la période demandée !\r\nVoulez-vous continuer ?";
  const std::string refus = "GENERATION IMPOSSIBLE ! Il existe des écritures non validées pour la période demandée !";
  // No locking: asked, Yes goes on, No stops.
  EXPECT_TRUE(ControlerAvantGenerationTDFC(s).Passe);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{question});
  Dialogue->Reponse = mrNo;
  EXPECT_EQ(Messages(ControlerAvantGenerationTDFC(s)), std::vector<std::string>{question});
  // Locking: refused, unless the conformity review is of N-1, which asks.
  Dialogue->Reponse = mrYes;
  s.BlocageEDI = "1";
  EXPECT_EQ(Messages(ControlerAvantGenerationTDFC(s)), std::vector<std::string>{refus});
  s.ExamenConformite = s.ExamenConformiteAnterieur = true;
  EXPECT_TRUE(ControlerAvantGenerationTDFC(s).Passe);
  // The entries are looked up to the provisional date when one is typed, else to the exercise's end.
  s.DepotProvisoire = true;
  s.DateDepotProvisoire = "30/06/2025";
  ControlerAvantGenerationTDFC(s);
  EXPECT_EQ(datesDemandees.back(), EncodeDate(2025, 6, 30));
  s.DateDepotProvisoire = "  /  /    ";
  ControlerAvantGenerationTDFC(s);
  EXPECT_EQ(datesDemandees.back(), EncodeDate(2025, 12, 31));
  // In the CVAE N-1 mode the entries are not looked at.
  s.CVAEAnterieur = true;
  datesDemandees.clear();
  ControlerAvantGenerationTDFC(s);
  EXPECT_TRUE(datesDemandees.empty());

  // Forms year 2025 asks the N-1 question; a newer layout asks whether the forms year is the right one.
  TSaisieControlesTDFC a = Valide();
  a.Millesime = "2025";
  a.AnneeMiseEnPage2050 = 2027;
  Dialogue->Messages.clear();
  Dialogue->Reponse = mrNo;
  TResultatControlesTDFC r = ControlerAvantGenerationTDFC(a);
  EXPECT_FALSE(r.Passe);
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Attention ! Êtes-vous sûr d'avoir saisi votre liasse avec le millésime 2025 ? "
                                     "Voulez-vous continuer ?"});
  Dialogue->Reponse = mrYes;
  Dialogue->Messages.clear();
  EXPECT_TRUE(ControlerAvantGenerationTDFC(a).Passe);
  EXPECT_EQ(Dialogue->Messages.back(),
            "Le millésime cerfas \"2025\" est le millésime N-1 !\rVoulez-vous continuer la génération ?");
}

TEST_F(ControlesTDFC, EtatsSelonLesChiffresCles) {
  auto essai = [](std::vector<std::string> Etats, TChiffresClesControle Chiffres, bool CVAEAnterieur = false) {
    TSaisieControlesTDFC s = Valide();
    s.EtatsTransmis = std::move(Etats);
    s.ChiffresCles = std::move(Chiffres);
    s.CVAEAnterieur = CVAEAnterieur;
    return Messages(ControlerAvantGenerationTDFC(s));
  };
  const Currency peu = Currency::DepuisEntier(100000), assez = Currency::DepuisEntier(200000);
  const std::string ensemble = "Vous avez sélectionné les états OGBNC05 et OGBNC06.\rCette sélection simultanée est "
                               "incompatible, veuillez la modifier !";
  // Both OGBNC states fail once, after the per-state checks; each alone needs its 2035A choice.
  EXPECT_EQ(essai({"OGBNC05", "OGBNC06"}, {}), std::vector<std::string>{ensemble});
  EXPECT_EQ(essai({"OGBNC05"}, {{"35CD", Cle("X")}}), std::vector<std::string>{});
  EXPECT_EQ(essai({"OGBNC06"}, {{"35RD", Cle("")}}),
            std::vector<std::string>{"Vous avez sélectionné l'état OGBNC06 sans choix sur le 2035A en zone AK "
                                     "(Recettes-Dépenses)!"});
  EXPECT_EQ(essai({"OGBNC05"}, {{"OGBIC03Q8", Cle("1")}, {"35CD", Cle("X")}}),
            std::vector<std::string>{"Vous avez sélectionné l'état OGBNC05 ou OGBNC06 et votre dossier est exonéré de "
                                     "TVA !\rVeuillez ne pas sélectionner ce ou ces états !"});
  // The turnover of the CVAE states: column N, or N-1 in the CVAE N-1 mode.
  const std::string cvae = "Le chiffre d'affaires est inferieur à 152500 Euros.\rvous n'avez pas à renseigner les "
                           "informations CVAE dans l'état 2033E\rVous devez enlever la coche mono-établissement !";
  EXPECT_EQ(essai({"2033E"}, {{"CVAE_COCHE", Cle("X")}, {"CVAE_CA_REFEREN", Cle("", peu, assez)}}), std::vector<std::string>{cvae});
  EXPECT_EQ(essai({"2033E"}, {{"CVAE_COCHE", Cle("X")}, {"CVAE_CA_REFEREN", Cle("", peu, assez)}}, true), std::vector<std::string>{});
  EXPECT_EQ(essai({"2033E"}, {{"CVAE_COCHE", Cle("")}, {"CVAE_CA_REFEREN", Cle("", peu, peu)}}), std::vector<std::string>{});
  // A rent declaration with no year to declare, or whose years are outside the accepted ones.
  const std::string loyers = "Vous avez sélectionné l'état de déclaration des loyers,\rbien que vous n'ayez pas "
                             "d'information à déclarer !\rVeuillez ne pas sélectionner cet état !";
  EXPECT_EQ(essai({"DECLOYER"}, {{"DL_ANNEE", Cle("2024")}}), std::vector<std::string>{loyers});
  EXPECT_EQ(essai({"DECLOYER"}, {{"DL_ANNEE", Cle("2026")}}), std::vector<std::string>{});
  EXPECT_EQ(essai({"DECLOYER"}, {}), std::vector<std::string>{});
}

TEST_F(ControlesTDFC, CompteRenduDeMissionSansRaison) {
  TSaisieControlesTDFC s = Valide();
  s.CompteRenduMission = true;
  s.EtatsTransmis = {"2033A", "2033B"};
  s.ChiffresCles = {{"CRM_SITNON", Cle("X")}, {"CRM_DEFCOM", Cle("")}, {"CRM_ABSREP", Cle("")}, {"CRM_REPINC", Cle("")}, {"CRM_DES", Cle("")},
                    {"CRM_DEFCOJUST", Cle("")}};
  // Shown once although two states are transmitted.
  EXPECT_EQ(Messages(ControlerAvantGenerationTDFC(s)).size(), 1u);
  // One reason ticked, or one grouping missing, lets it through.
  s.ChiffresCles["CRM_DES"].Texte = "X";
  EXPECT_TRUE(ControlerAvantGenerationTDFC(s).Passe);
  s.ChiffresCles.erase("CRM_DES");
  EXPECT_TRUE(ControlerAvantGenerationTDFC(s).Passe);
}

// The key figures as the run leaves them in the temporary database, the text and both periods read back.
class ControlesTDFCTable : public TRunTDFCTest {};

TEST_F(ControlesTDFCTable, LectureDesChiffresCles) {
  EXPECT_TRUE(LireChiffresClesControle().empty());
  KELBdd::ExecuterSQL(tdfc::Temp(), "CREATE TABLE TMP_REGROUP_CC (REG_CODE TEXT(30) PRIMARY KEY, TEXTE TEXT(255), N DOUBLE, "
                                    "[N-1] DOUBLE)");
  KELBdd::ExecuterSQL(tdfc::Temp(), "INSERT INTO TMP_REGROUP_CC (REG_CODE, TEXTE, N, [N-1]) VALUES ('CVAE_CA_REFER', '', "
                                    "152499.5, 160000)");
  KELBdd::ExecuterSQL(tdfc::Temp(), "INSERT INTO TMP_REGROUP_CC (REG_CODE, TEXTE, N, [N-1]) VALUES ('CVAE_COCHE', 'X', NULL, "
                                    "NULL)");
  TChiffresClesControle c = LireChiffresClesControle();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c["CVAE_CA_REFER"].N, Currency::DepuisDouble(152499.5));
  EXPECT_EQ(c["CVAE_CA_REFER"].N1, Currency::DepuisEntier(160000));
  EXPECT_EQ(c["CVAE_COCHE"].Texte, "X");
  EXPECT_EQ(c["CVAE_COCHE"].N, Currency());
  KELBdd::ExecuterSQL(tdfc::Temp(), "DROP TABLE TMP_REGROUP_CC");
}

}  // namespace
}  // namespace kel
