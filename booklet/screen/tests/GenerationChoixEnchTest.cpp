// The booklet generation run on an open dossier: the periods and the form-year warning, the documents built
// from the selected states (renumbered first; found in the dossier, personal or states folder, the document
// store or nowhere), the engine's ranges, the run's guards and its new run, and the birth dates carried to
// every month.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "booklet/screen/U_GenerationChoixEnch.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELChaine.h"
#include "reports/ApplicationExcel.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

TEST(AvertissementMillesime, DeclarationAnticipee) {
  const TDateTime mars = EncodeDate(2025, 3, 10);
  const std::string message = "Pour une déclaration anticipée 2024, veuillez utiliser le millésime précédent !";
  struct TCas {
    const char* Millesime;
    TDateTime Jour, Fin;
    const char* Plan;
    bool Attendu;
  } cas[] = {
      {"2025", mars, EncodeDate(2024, 12, 31), "BIC", true},  {"2024", mars, EncodeDate(2024, 12, 31), "BIC", false},
      {"2025", EncodeDate(2025, 3, 28), EncodeDate(2024, 12, 31), "BIC", false},
      {"2025", mars, EncodeDate(2024, 12, 30), "BIC", false}, {"2025", mars, EncodeDate(2025, 3, 28), "BIC", false},
      {"2025", mars, EncodeDate(2025, 2, 28), "BIC", true},   {"2025", mars, EncodeDate(2024, 12, 31), "SCI", false},
  };
  for (const TCas& k : cas)
    EXPECT_EQ(AvertissementMillesime(k.Millesime, k.Jour, k.Fin, k.Plan), k.Attendu ? message : "")
        << k.Millesime << " " << k.Jour << " " << k.Fin << " " << k.Plan;
}

// The screen as the run sees it: what it was told, and its answers.
struct TEcranFactice : IEcranGeneration {
  V Avertissements;
  std::vector<std::pair<V, bool>> Erreurs;
  bool Continuer = true, Controles = true;
  std::vector<TResultatControlesPlaquette> ResultatsControles;
  int Relances = 0, ControlesComptes = 0;
  std::vector<bool> Positions;
  std::vector<V> Documents;
  std::function<void()> PendantApercu;
  void Avertir(const std::string& M) override { Avertissements.push_back(M); }
  void ControlerComptes() override { ++ControlesComptes; }
  bool AfficherErreurs(const TStringList& L, bool Continuable) override {
    Erreurs.push_back({L, Continuable});
    return Continuer;
  }
  bool AfficherControles(const TResultatControlesPlaquette& R) override {
    ResultatsControles.push_back(R);
    return Controles;
  }
  bool Previsualiser(const TDocumentsPlaquette& D, bool Positionner, std::string& Dernier) override {
    if (PendantApercu) PendantApercu();
    Positions.push_back(Positionner);
    Documents.push_back(D.NomEtats);
    Dernier = D.NomEtats.back();
    return Relances-- > 0;
  }
};

class GenerationChoixEnch : public TPlaquetteTest {
protected:
  GenerationChoixEnch() {
    if (!Ouvert()) return;
    CreerTableEtatsSel();
    Etats = ParametrageCommun().RepEtat;
    Options.Millesime = "2024";
    Options.Periodes[0] = {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};
  }
  static void Vr(const std::string& Sql) {
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), Sql);
    RafraichirPlaquette();
  }
  static void Fichier(const std::string& Chemin) {
    fs::create_directories(fs::path(Chemin).parent_path());
    std::ofstream(Chemin) << "document";
  }
  static void Rang(const std::string& Code, int Ordre, const std::string& Cmt = "", const std::string& Lib = "") {
    SqlTemp(Format("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_LIB, TES_CMT, TES_ORDRE, TES_PAGE, TES_NB_PAGES, TES_SELECT, "
                   "TES_SOMMAIRE) VALUES (%s, %s, %s, %d, -1, -1, TRUE, TRUE)",
                   L(Code), L(Lib.empty() ? "Libellé " + Code : Lib), L(Cmt), Ordre));
  }
  std::string Etats;
  TOptionsGeneration Options;
  TStringList Tampons{"GARDE", "SOMM"};
};

TEST_P(GenerationChoixEnch, ListeDesDocuments) {
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('DOS', 'Du dossier', 'dos.pdf'), ('PERS', 'Du cabinet', "
     "'Modeles\\pers.pdf'), ('STD', 'Des états', 'std.pdf'), ('ABS', 'Absent', 'absent.pdf'), ('GED', 'Du magasin', ''), "
     "('TAB', 'Classeur', 'tab.xlsx')");
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_MIL) VALUES ('MIL', 'Formulaire', 'mil.pdf', TRUE)");
  Fichier(Dossier("dos.pdf"));
  Fichier(Etats + "/dos.pdf");
  Fichier(Etats + "/" + DataModuleBDDPlaq().Radical() + "/pers.pdf");
  Fichier(Etats + "/pers.pdf");
  Fichier(Etats + "/std.pdf");
  Fichier(Etats + "/2024/mil.pdf");
  Fichier(Etats + "/tab.xlsx");
  Fichier(Etats + "/Sommaire/garde.vre");
  Rang("DOS", 12);
  Rang("PERS", 5);
  Rang("STD", 9, "note.CMT");
  Rang("MIL", 20);
  Rang("ABS", 21);
  Rang("GED", 22, "GED:42");
  Rang("TAB", 23);
  Options.PageDeGarde = true;
  Options.NomPageDeGarde = "garde";
  Options.Sommaire = false;
  const TDocumentsPlaquette d = ConstruireListeDocuments(Options, Tampons, nullptr, nullptr);
  // Positions 5, 9, 12 ... made 0, 1, 2 ... in their order.
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_ORDRE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"),
            (V{"PERS|0", "STD|1", "DOS|2", "MIL|3", "ABS|4", "GED|5", "TAB|6"}));
  EXPECT_EQ(d.PremierPagine, 1);
  EXPECT_EQ(d.NomEtats, (V{"Page de garde", "Libellé PERS", "Libellé STD", "Libellé DOS", "Libellé MIL", "Libellé TAB"}));
  EXPECT_EQ(d.ListeEtaCodeSel, (V{"PERS", "STD", "DOS", "MIL", "TAB"}));
  // The rows of the documents: the spreadsheet's is the row after the two states not found.
  EXPECT_EQ(d.Ordres, (std::vector<int32_t>{0, 1, 2, 3, 6}));
  // The dossier's own file first, then the firm's folder, then the states folder; a comment file keeps the
  // state's layout; the form year's folder for a form; a spreadsheet without application opens nothing.
  const std::string pers = Etats + "/" + DataModuleBDDPlaq().Radical() + "/pers.pdf";
  EXPECT_EQ(d.ListeEtats, (V{Etats + "/Sommaire/garde.vre;DB_TEMP;TMP_REGROUP", pers + ";DB_TEMP;TMP_REGROUP",
                             Etats + "/std.pdf;DB_TEMP;TMP_REGROUP", Dossier("dos.pdf") + ";DB_TEMP;TMP_REGROUP",
                             Etats + "/2024/mil.pdf;DB_TEMP;TMP_REGROUP", Etats + "/tab.xlsx;DB_TEMP;TMP_REGROUP"}));
  EXPECT_EQ(d.Commentaires, (V{"", "", "note.CMT", "", "", ""}));
  // Missing, and a document of the store without a store: not found.
  EXPECT_EQ(d.Erreurs, (V{"* Etat \"" + Etats + "/absent.pdf\" non trouvé !", "* Etat \"GED:42\" non trouvé !"}));
  // The summary is not printed: its stamp goes; the cover page keeps its own.
  EXPECT_EQ(Tampons, (V{"GARDE", ""}));

  // With a store: its file, to be deleted after the run.
  const std::string local = Chemin("ged/42.pdf");
  Fichier(local);
  const TDocumentsPlaquette g =
      ConstruireListeDocuments(Options, Tampons, [&](const std::string& N) { return N == "42" ? local : ""; }, nullptr);
  EXPECT_EQ(g.FichiersGed, V{local});
  EXPECT_EQ(g.Erreurs.size(), 1u);
  EXPECT_EQ(g.ListeEtats[5], local + ";DB_TEMP;TMP_REGROUP");

  // A state no base knows; a document of no known kind.
  Rang("INCONNU", 30);
  try {
    ConstruireListeDocuments(Options, Tampons, nullptr, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Etat ayant le code \"INCONNU\" non trouvé !");
  }
  SqlTemp("DELETE FROM TMP_ETATS_SEL WHERE ETA_CODE = 'INCONNU'");
  Vr("UPDATE ETAT SET ETA_VRE = 'std.txt' WHERE ETA_CODE = 'STD'");
  Fichier(Etats + "/std.txt");
  try {
    ConstruireListeDocuments(Options, Tampons, nullptr, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "\"Libellé STD\", type d'état non connu !");
  }
}

TEST_P(GenerationChoixEnch, Periodes) {
  const TPeriode n{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};
  EXPECT_EQ(PeriodeInitiale().Fin, n.Fin);
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_REV_DATE = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 30)) +
      ", PAR_DEB_EX1 = " + KELValSQLJet::Instance().LaDate(EncodeDate(2023, 2, 1)) +
      ", PAR_FIN_EX1 = " + KELValSQLJet::Instance().LaDate(EncodeDate(2023, 12, 31)));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  EXPECT_EQ(PeriodeInitiale().Deb, n.Deb);
  EXPECT_EQ(PeriodeInitiale().Fin, EncodeDate(2024, 6, 30));
  // Period 1 is the exercise: the exercise before it, as the dossier keeps it; otherwise twelve months back.
  const TPeriode p2 = PeriodeCochee(2, n, n);
  EXPECT_EQ((std::vector<TDateTime>{p2.Deb, p2.Fin}), (std::vector<TDateTime>{EncodeDate(2023, 2, 1), EncodeDate(2023, 12, 31)}));
  const TPeriode moitie{EncodeDate(2024, 7, 1), EncodeDate(2024, 12, 31)};
  const TPeriode p3 = PeriodeCochee(2, moitie, moitie);
  EXPECT_EQ((std::vector<TDateTime>{p3.Deb, p3.Fin}), (std::vector<TDateTime>{EncodeDate(2023, 7, 1), EncodeDate(2023, 12, 31)}));
  // Exercise N-2 unknown: period 3 is period 2 moved back.
  const TPeriode p4 = PeriodeCochee(3, n, p2);
  EXPECT_EQ((std::vector<TDateTime>{p4.Deb, p4.Fin}), (std::vector<TDateTime>{EncodeDate(2022, 2, 1), EncodeDate(2022, 12, 31)}));
}

TEST_P(GenerationChoixEnch, PlagesDuMoteur) {
  TGenerationES g;
  Options.NbPeriodes = 2;
  Options.Periodes[1] = {EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)};
  Options.Periodes[2] = {EncodeDate(2022, 1, 1), EncodeDate(2022, 12, 31)};
  Options.Regroupement = "GRP";
  PreparerMoteur(g, Options);
  TCreationTableBalArc& b = *g.CreationTableBalArc();
  const TFourchettes& f = b.Fourchettes();
  EXPECT_EQ((V{f[0].Deb, f[0].Fin, f[1].Deb, f[1].Fin, f[2].Deb, f[2].Fin}),
            (V{"C", "Czzzzzzzzzzzz", "F", "Fzzzzzzzzzzzz", "1", "999999999999"}));
  EXPECT_FALSE(b.Analytique());
  EXPECT_EQ(g.NbPeriodes(), 2);
  EXPECT_EQ(g.Periodes()[2].Deb, 0);
  EXPECT_TRUE(b.DetailCollectifsG);
  EXPECT_EQ(b.Regroupement, "GRP");
  EXPECT_EQ(g.Monnaie(), 'E');
  EXPECT_EQ(g.FMillesime, 2024);
  Options.Analytique = true;
  Options.Sections[0] = "AEP";
  Options.Sections[1] = "S2";
  PreparerMoteur(g, Options);
  EXPECT_EQ(b.NiveauAnalytique(), "AEP;S2;");
}

TEST_P(GenerationChoixEnch, LancementEtRelance) {
  TGenerationES g;
  TEcranFactice ecran;
  TLancementGeneration l(ecran, g);
  l.Valider(Options, Tampons);
  EXPECT_EQ(ecran.Avertissements, V{"Aucun état sélectionné !"});

  // A missing document: the errors window cannot be continued past, even when answered "&Continuer".
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('STD', 'Des états', 'std.pdf'), ('ABS', 'Absent', 'absent.pdf')");
  Fichier(Etats + "/std.pdf");
  Rang("STD", 0);
  Rang("ABS", 1);
  l.Valider(Options, Tampons);
  ASSERT_EQ(ecran.Erreurs.size(), 1u);
  EXPECT_FALSE(ecran.Erreurs[0].second);
  EXPECT_TRUE(ecran.Documents.empty());
  // The account-control check comes only once the documents are there.
  EXPECT_EQ(ecran.ControlesComptes, 0);

  // "Actualiser" in the preview: one new run, on the same documents, opened where the user was.
  SqlTemp("DELETE FROM TMP_ETATS_SEL WHERE ETA_CODE = 'ABS'");
  ecran.Relances = 1;
  l.Valider(Options, Tampons);
  EXPECT_EQ(ecran.Positions, (std::vector<bool>{false, true}));
  EXPECT_EQ(ecran.Documents, (std::vector<V>{V{"Libellé STD"}, V{"Libellé STD"}}));
  EXPECT_EQ(ecran.ControlesComptes, 2);  // one per run
  EXPECT_EQ(Lignes("SELECT PAR_DER_ETAT_PLAQ FROM PARAMETRE"), V{"Libellé STD"});
  EXPECT_FALSE(l.GenerationEnCours());
  // A label longer than the column is kept to its first 50 characters, none cut in two.
  std::string long_;
  for (int i = 0; i < 49; ++i) long_ += "é";
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_LIB = " + L(long_ + "xyz") + " WHERE ETA_CODE = 'STD'");
  ecran.Relances = 0;
  l.Valider(Options, Tampons);
  EXPECT_EQ(Lignes("SELECT PAR_DER_ETAT_PLAQ FROM PARAMETRE"), V{long_ + "x"});

  // A failure during the run: the run's flag reset and the store's files deleted all the same; a second
  // "&Valider" while a run is under way does nothing.
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('GED', 'Du magasin', '')");
  Rang("GED", 2, "GED:7");
  const std::string local = Chemin("ged/7.pdf");
  l.Ged = [&](const std::string&) {
    Fichier(local);
    return local;
  };
  int apercus = 0;
  ecran.PendantApercu = [&] {
    ++apercus;
    EXPECT_TRUE(l.GenerationEnCours());
    EXPECT_TRUE(fs::exists(local));
    l.Valider(Options, Tampons);
    throw EGestion("panne");
  };
  EXPECT_THROW(l.Valider(Options, Tampons), EGestion);
  EXPECT_EQ(apercus, 1);
  EXPECT_FALSE(l.GenerationEnCours());
  EXPECT_FALSE(fs::exists(local));
}

// The spreadsheet application as the link sees it: the macros it is asked to run, with their first argument.
struct TTableurFactice : IApplicationExcel {
  V Appels;
  void Connect() override {}
  void Disconnect() override {}
  void SetCaption(const std::string&) override {}
  void OuvrirClasseur(const std::string&) override {}
  void FermerClasseur(int, bool) override {}
  Variant Run(const std::string& Macro, const std::vector<Variant>& Arguments) override {
    Appels.push_back(Macro + (Arguments.empty() ? std::string() : "|" + KELVariant::ConvertirEnChaine(Arguments[0])));
    return Variant(std::string());
  }
  bool ActiverMacroCompl(const std::string&, const std::string&) override { return false; }
};

// A run whose documents opened the spreadsheet link points it at the temporary database before the preview
// opens; a run without a spreadsheet leaves the application alone.
TEST_P(GenerationChoixEnch, LiaisonTableurSurLaBaseTemporaire) {
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('STD', 'Des états', 'std.pdf'), ('TAB', 'Classeur', 'tab.xlsx')");
  Fichier(Etats + "/std.pdf");
  Fichier(Etats + "/tab.xlsx");
  Rang("STD", 0);
  TGenerationES g;
  TEcranFactice ecran;
  ecran.Controles = true;
  TTableurFactice tableur;
  TLancementGeneration l(ecran, g);
  l.Excel = &tableur;
  V avantApercu;
  ecran.PendantApercu = [&] { avantApercu = tableur.Appels; };
  l.Valider(Options, Tampons);
  EXPECT_EQ(ecran.Documents.size(), 1u);
  EXPECT_EQ(tableur.Appels, V{});
  Rang("TAB", 1);
  l.Valider(Options, Tampons);
  ASSERT_EQ(ecran.Documents.size(), 2u);
  ASSERT_FALSE(avantApercu.empty());
  EXPECT_EQ(avantApercu.front().substr(0, 7), "Ouvrir|");
  EXPECT_EQ(avantApercu.back(), "AiguillerBaseTemp|" + CheminBaseTemp());
  EXPECT_EQ(tableur.Appels, avantApercu);
}

// Each run records whether the 2025 chart applies to the exercises: for an exercise N of 2024, to N+1 only;
// to both once the dossier's setting says it uses that chart already. A run again keeps what was recorded. The
// run's waits say each step.
TEST_P(GenerationChoixEnch, ApplicationDuPlan2025Enregistree) {
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('STD', 'Des états', 'std.pdf')");
  Fichier(Etats + "/std.pdf");
  Rang("STD", 0);
  TGenerationES g;
  TEcranFactice ecran;
  TLancementGeneration l(ecran, g);
  const std::string lecture = "SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ANC202206' ORDER BY EC_MOIS";
  V suivant, deux;
  for (int m = 0; m <= 12; ++m) {
    suivant.push_back(std::to_string(m) + "||1");
    deux.push_back(std::to_string(m) + "|1|1");
  }
  {
    V attentes;
    test::TTextesAttenteNotes notes(attentes);
    l.Valider(Options, Tampons);
    // The waits of the run: the documents' list, step by step, then the controls.
    EXPECT_EQ(attentes, (V{"Chargement des états... / Traitement en cours...", "Chargement des états... / Sommaire",
                           "Chargement des états... / Initialisation...", "Chargement des états... / Des états",
                           "Patientez... / Contrôle de la plaquette en cours..."}));
  }
  ASSERT_EQ(ecran.Documents.size(), 1u);
  EXPECT_EQ(Lignes(lecture), suivant);
  const auto npc = [](const char* Valeur) {
    Sql(std::string("UPDATE PARAMETRE_COMPTA SET PAR_UTIL_NPC = ") + Valeur);
    KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  };
  npc("TRUE");
  l.Valider(Options, Tampons);
  EXPECT_EQ(Lignes(lecture), deux);
  npc("FALSE");
  l.Valider(Options, Tampons);
  EXPECT_EQ(Lignes(lecture), deux);

  // A state no base knows, met while the documents are listed: said by the wait, the run abandoned, its flag reset.
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  struct TSansDialogue {
    ~TSansDialogue() { KelMessageDlg::DefinirDialogue(nullptr); }
  } sansDialogue;
  Rang("INCONNU", 1);
  EXPECT_THROW(l.Valider(Options, Tampons), EAbort);
  EXPECT_EQ(dialogue->Messages, V{"Etat ayant le code \"INCONNU\" non trouvé !"});
  EXPECT_FALSE(l.GenerationEnCours());
  EXPECT_EQ(ecran.Documents.size(), 3u);
}

TEST_P(GenerationChoixEnch, DatesDeNaissanceReportees) {
  ExtraComptable("LCB_PP_DTNAISS", 0, "Né le", "19800101");
  ExtraComptable("LCB_BEN1_DTNAISS", 0, "Bénéficiaire", "19900202");
  ExtraComptable("LCB_BEN1_DTNAISS", 3, "Bénéficiaire", "1");
  ExtraComptable("LCB_AUTRE", 0, "Autre", "5");
  ExtraComptable("LCBXBEN1_DTNAISS", 0, "Autre", "6");
  ReporterDatesNaissanceLCB();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE (EC_CODE = 'LCB_PP_DTNAISS') AND (EC_V0 = 19800101)"), V{"13"});
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_LIB FROM EXTRA_COMPTABLE WHERE (EC_CODE = 'LCB_BEN1_DTNAISS') AND "
                   "(EC_MOIS IN (3, 12)) ORDER BY EC_MOIS"),
            (V{"3|19900202|Bénéficiaire", "12|19900202|Bénéficiaire"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('LCB_AUTRE', 'LCBXBEN1_DTNAISS')"), V{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_REPRISE = TRUE"), V{"26"});
  // A second run changes nothing.
  ReporterDatesNaissanceLCB();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE"), V{"28"});
}

TEST_P(GenerationChoixEnch, ControlesEtMarquesBloquantes) {
  // One entry not validated, dated on the last day of the exercise.
  Ligne("601000", 12, 31, "10", "0");
  TGenerationES g;
  TTraitementControles t;
  const TStringList infos;
  const TResultatControlesPlaquette veille = ExecuterControlesPlaquette(t, g, 2024, false, infos, EncodeDate(2024, 12, 30));
  EXPECT_FALSE(veille.EcrNonVal);
  const TResultatControlesPlaquette jour = ExecuterControlesPlaquette(t, g, 2024, false, infos, EncodeDate(2024, 12, 31));
  EXPECT_TRUE(jour.EcrNonVal);
  EXPECT_EQ(jour.NbControles, veille.NbControles + 1);
  EXPECT_EQ(jour.NbAnomalies, veille.NbAnomalies + 1);
  EXPECT_EQ(jour.LigneNombre, Format("Nombre de contrôles effectués : %d, anomalies : %d, bloquants : 0", jour.NbControles,
                                     jour.NbAnomalies));

  // A blocking control that fails: continued, the preview opens and the documents carry the mark.
  Controle("BLOQ", "1", "Toujours en échec", true);
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('STD', 'Des états', 'std.pdf')");
  Fichier(Etats + "/std.pdf");
  Rang("STD", 0);
  TEcranFactice ecran;
  TLancementGeneration l(ecran, g);
  l.Valider(Options, Tampons);
  ASSERT_EQ(ecran.ResultatsControles.size(), 1u);
  EXPECT_EQ(ecran.ResultatsControles[0].NbBloquants, 1);
  EXPECT_EQ(ecran.ResultatsControles[0].ListeControles, V{"BLOQ;1"});
  EXPECT_TRUE(l.ControleBloquant());
  EXPECT_EQ(ecran.Documents.size(), 1u);
  TContexteChampsPlaquette c;
  c.ControleBloquant = l.ControleBloquant();
  c.ForcerPassage = l.ForcerPassage();
  std::string marque;
  ValeurChampPlaquette("CONTROLE_FAUX_1", c, marque);
  EXPECT_EQ(marque, "CONTROLE BLOQUANT !");

  // Refused: at print, nothing goes on; after a generation, no preview.
  ecran.Controles = false;
  EXPECT_FALSE(l.ControlerAvantImpression());
  l.Valider(Options, Tampons);
  EXPECT_EQ(ecran.Documents.size(), 1u);
}

// The detail files carried over to the form year: the year before's dossier file of a detail statement copied
// (a repeated one by its index), never over a file of the form year; other statements, and a year up to
// 2011, carry nothing.
TEST_P(GenerationChoixEnch, FichiersDetailReportes) {
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('D', 'Détail', 'detail.vre', TRUE), "
     "('R°002', 'Répété', 'rep#.vre', TRUE), ('S', 'Simple', 'simple.vre', FALSE), ('F', 'Fait', 'fait.vre', TRUE)");
  const std::string dossier = RepDossierCompta();
  const auto ecrire = [&](const std::string& Nom, const std::string& Texte) { std::ofstream(dossier + "/" + Nom) << Texte; };
  ecrire("detail_2023.det", "Libellé;Montant\nLoyer;120\n");
  ecrire("rep°002_2023.det", "Libellé;Montant\nRépété;5\n");
  ecrire("simple_2023.det", "x");
  ecrire("fait_2023.det", "ancien");
  ecrire("fait_2024.det", "saisi");
  EXPECT_EQ(ReporterFichiersDetail({"D", "S", "F"}, 2011, false), V{});
  const TStringList ecrits = ReporterFichiersDetail({"D", "R°002", "S", "F", "ABSENT"}, 2024, false);
  EXPECT_EQ(ecrits, (V{dossier + "/detail_2024.det", dossier + "/rep°002_2024.det"}));
  EXPECT_EQ(Octets(dossier + "/detail_2024.det"), "Libellé;Montant\nLoyer;120\n");
  EXPECT_EQ(Octets(dossier + "/rep°002_2024.det"), "Libellé;Montant\nRépété;5\n");
  EXPECT_FALSE(fs::exists(dossier + "/simple_2024.det"));
  EXPECT_EQ(Octets(dossier + "/fait_2024.det"), "saisi");
  // Once there, a second run keeps the form year's file.
  ecrire("detail_2024.det", "modifié");
  EXPECT_EQ(ReporterFichiersDetail({"D"}, 2024, false), V{});
  EXPECT_EQ(Octets(dossier + "/detail_2024.det"), "modifié");
}

KEL_INSTANCIER_MAGASINS(GenerationChoixEnch);

}  // namespace
}  // namespace kel
