// The document-management button's menu rules and the add-and-link window's selection table, without
// windows: the menu by entry level and rights, the copied-document text, the exercise choices of a real
// dossier, and the filing and linking runs over TMP_SELECTION_DOC with the store's routines doubled.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_AjoutDocumentGED.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// ---- Menu ------------------------------------------------------------------------------------------------------

TEST(MenuBoutonGED, LibellesSelonLeNiveauDeSaisie) {
  // One row per entry level. 'X' stands for any letter that is neither 'B' nor 'P': it must fall
  // back to the general captions, which name no level.
  const struct {
    char Jnl;
    const char *Ajouter, *Coller, *Fenetre;
  } cas[] = {
      {'B', "Ajouter un document (Ligne bdx.)...", "Coller un document (Ligne bdx.)...",
       "Ajout d'un document dans KEL GED (Niveau ligne bordereau)"},
      {'P', "Ajouter un document (Pièce)...", "Coller un document (Pièce)...",
       "Ajout d'un document dans KEL GED (Niveau pièce)"},
      {'X', "Ajouter un ou plusieurs documents", "Coller un document", "Ajout d'un ou plusieurs documents dans KEL GED"},
  };
  for (const auto& c : cas) {
    TEtatMenuGED menu;
    TContexteMenuGED contexte;
    contexte.Autorisee = true;
    contexte.JnlType = c.Jnl;
    contexte.DaaId = 4;
    PreparerMenuGED(menu, contexte);
    EXPECT_EQ(menu.AjouterDoc.Caption, c.Ajouter) << c.Jnl;
    EXPECT_EQ(menu.CollerDoc.Caption, c.Coller) << c.Jnl;
    EXPECT_EQ(menu.OuvrirGED.Caption, "Ouvrir KEL GED");
    EXPECT_EQ(CaptionFenetreAjoutGED(uagAjouter, c.Jnl), c.Fenetre);
  }
  // An unknown letter and a lower-case one both come back as '\0', so the level is matched on
  // exact capitals and 'b' is not read as 'B'.
  EXPECT_EQ(NormaliserJnlType('X'), '\0');
  EXPECT_EQ(NormaliserJnlType('b'), '\0');
  // The window's action changes the caption: linking keeps the level in brackets, while adding to
  // an account drops it, even on a 'B' line.
  EXPECT_EQ(CaptionFenetreAjoutGED(uagLier, 'P'), "Lier un document (Niveau pièce)");
  EXPECT_EQ(CaptionFenetreAjoutGED(uagCompte, 'B'), "Ajout d'un document au compte");
}

TEST(MenuBoutonGED, ActivationSelonDocumentCompteEtPressePapier) {
  struct TCas {
    int32_t DaaId;
    bool CompteExiste, Copie;
    bool Ouvrir, Lien, Compte, Coller;
  };
  // The ids sit around the limits: -1 turns off opening and both removals, 0 turns them on. The
  // account item asks for more: 1 leaves it off and 2 turns it on, provided the account exists.
  const TCas cas[] = {
      {-1, true, true, false, false, false, true},
      {0, true, false, true, true, false, false},  // 0 counts as linked, yet is no document for the account
      {1, true, false, true, true, false, false},
      {2, true, false, true, true, true, false},
      {2, false, false, true, true, false, false},  // an account the chart does not hold
  };
  for (const TCas& c : cas) {
    TEtatMenuGED menu;
    TContexteMenuGED contexte;
    contexte.Autorisee = true;
    contexte.DaaId = c.DaaId;
    contexte.Compte = "401000";
    contexte.CompteExiste = c.CompteExiste;
    contexte.DocumentCopie = c.Copie;
    PreparerMenuGED(menu, contexte);
    EXPECT_EQ(menu.OuvrirDoc.Enabled, c.Ouvrir) << c.DaaId;
    EXPECT_EQ(menu.SupprimerLien.Enabled, c.Lien) << c.DaaId;
    EXPECT_EQ(menu.SupprimerDoc.Enabled, c.Lien) << c.DaaId;
    EXPECT_EQ(menu.LierDocEcrCpt.Enabled, c.Compte) << c.DaaId;
    // The account number is shown only when the item can act. With id 2 and an unknown 401000 the
    // caption stays bare, so the menu never offers an account it would refuse.
    EXPECT_EQ(menu.LierDocEcrCpt.Caption, c.Compte ? "Ajout du document lié sur le compte : 401000"
                                                   : "Ajout du document lié sur le compte");
    EXPECT_EQ(menu.CollerDoc.Enabled, c.Coller) << c.DaaId;
    // Linking, adding and opening the store depend on neither the id, the account nor the
    // clipboard; they must stay enabled in every row.
    EXPECT_TRUE(menu.LierDoc.Enabled && menu.AjouterDoc.Enabled && menu.OuvrirGED.Enabled);
  }
  // Without the right, nothing acts, whatever the clipboard holds.
  TEtatMenuGED menu;
  // Autorisee keeps its default here, and the test relies on that default being a refusal. Id 5
  // and a copied document would otherwise enable opening, removing and pasting.
  TContexteMenuGED refuse;
  refuse.DaaId = 5;
  refuse.DocumentCopie = true;
  PreparerMenuGED(menu, refuse);
  for (const TEtatItemMenuGED* i : {&menu.OuvrirDoc, &menu.AjouterDoc, &menu.LierDoc, &menu.SupprimerLien,
                                    &menu.SupprimerDoc, &menu.CollerDoc, &menu.OuvrirGED})
    EXPECT_FALSE(i->Enabled) << i->Caption;
}

TEST(MenuBoutonGED, ItemsEtSeparateursVisibles) {
  TEtatMenuGED menu;
  TContexteMenuGED contexte;
  contexte.Autorisee = true;
  // The list names the items to show, so one entry hides the six others checked below. The
  // contexts that leave it unset show how the menu behaves without this filter.
  contexte.Menus = {lmOuvrirGED};
  PreparerMenuGED(menu, contexte);
  for (const TEtatItemMenuGED* i :
       {&menu.OuvrirDoc, &menu.AjouterDoc, &menu.LierDoc, &menu.SupprimerLien, &menu.SupprimerDoc, &menu.CollerDoc})
    EXPECT_FALSE(i->Visible) << i->Caption;
  EXPECT_TRUE(menu.OuvrirGED.Visible);
  // A separator goes with the items around it: with the link and document items hidden, only the
  // one next to the store's item remains, so no stray lines are drawn.
  EXPECT_FALSE(menu.Sep1);
  EXPECT_FALSE(menu.Sep2);
  EXPECT_TRUE(menu.Sep3);

  // A company's web dossier: no adding, no store, no deleting; linking by the collaborator's access.
  for (bool lienWeb : {false, true}) {
    TEtatMenuGED web;
    TContexteMenuGED c;
    c.Autorisee = true;
    // Client access overrides the right granted just above: hidden items stay hidden with
    // Autorisee true. Only LienWebAutorise differs between the two passes, so it alone explains
    // the changes in the link items and Sep1.
    c.ModeAccesClient = true;
    c.LienWebAutorise = lienWeb;
    c.DaaId = -1;
    PreparerMenuGED(web, c);
    EXPECT_FALSE(web.AjouterDoc.Visible || web.OuvrirGED.Visible || web.SupprimerDoc.Visible || web.CollerDoc.Visible);
    EXPECT_FALSE(web.SupprimerLien.Visible);
    EXPECT_FALSE(web.OuvrirDoc.Enabled);
    EXPECT_EQ(web.LierDoc.Visible, lienWeb);
    EXPECT_EQ(web.LierDocEcrCpt.Visible, lienWeb);
    EXPECT_EQ(web.Sep1, lienWeb);
    EXPECT_FALSE(web.Sep3);
  }
}

TEST(MenuBoutonGED, DocumentCopieDansLePressePapier) {
  const std::string entete = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML>";
  // Guards the literal itself: the header is matched as an exact prefix, so a slip made while
  // editing it would turn the accepted case into a refusal for the wrong reason.
  ASSERT_EQ(entete.size(), 67u);
  // Only the first text is accepted. The others each break one condition: the status, the action,
  // a fully numeric id, the id's presence, the header at the very first character (one leading
  // space is enough to refuse), and a text long enough to hold it.
  const struct {
    std::string Texte;
    int32_t Id;  // -1: no id
  } cas[] = {
      {entete + "<ACTION>COPIER<RETOUR>OK</RETOUR><DAA_ID>42</DAA_ID></ACTION></ZVXML>", 42},
      {entete + "<ACTION>COPIER<RETOUR>ERREUR</RETOUR><DAA_ID>42</DAA_ID></ACTION></ZVXML>", -1},
      {entete + "<ACTION>RECUP_DOC<RETOUR>OK</RETOUR><DAA_ID>42</DAA_ID></ACTION></ZVXML>", -1},
      {entete + "<ACTION>COPIER<RETOUR>OK</RETOUR><DAA_ID>4x2</DAA_ID></ACTION></ZVXML>", -1},
      {entete + "<ACTION>COPIER<RETOUR>OK</RETOUR></ACTION></ZVXML>", -1},
      {" " + entete + "<ACTION>COPIER<RETOUR>OK</RETOUR><DAA_ID>42</DAA_ID></ACTION></ZVXML>", -1},
      {entete.substr(0, 40), -1},
      {"", -1},
  };
  for (const auto& c : cas) {
    // A refused text gives an empty optional rather than an exception. "4x2" must not be read as
    // 4, since that would paste another document.
    const std::optional<int32_t> id = LireDocumentCopie(c.Texte);
    EXPECT_EQ(id.value_or(-1), c.Id) << c.Texte;
  }
}

TEST(FenetreAjoutDocumentGED, LignesDeResultatEtUnSeulDocument) {
  // Result lines are joined by semicolons, with true written as -1 and false as 0. An id of -1 is
  // written as it stands, so "-1;0" is a valid line.
  EXPECT_EQ(LigneResultatArchivage(12, true), "12;-1");
  EXPECT_EQ(LigneResultatArchivage(-1, false), "-1;0");
  // The tab between the levels of the node's path is kept as it is; only semicolons separate the
  // fields.
  EXPECT_EQ(LigneResultatLien(7, "Bail", "Racine\tJuridique", false), "7;Bail;Racine\tJuridique;0");
  std::vector<std::string> messages;
  // The handler captures a local vector by reference, so it has to be removed before the test
  // ends; a later message would otherwise write into a destroyed object.
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  // True means the selection is refused. With the single-document flag set, 1 passes and 2 is
  // refused; without it, 3 pass. One message in all is expected from the three calls.
  EXPECT_FALSE(VerifierUnSeulDocument(true, 1));
  EXPECT_FALSE(VerifierUnSeulDocument(false, 3));
  EXPECT_TRUE(VerifierUnSeulDocument(true, 2));
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  EXPECT_EQ(messages, std::vector<std::string>{"Dans cette fonctionnalité vous ne pouvez sélectionner qu'un seul document !"});
  // Linking needs a name that is more than spaces, and a kind that can be linked: the same
  // "Lettre" is accepted for a model and refused for a file.
  EXPECT_FALSE(LienActif(aagDocGED, "  "));
  EXPECT_TRUE(LienActif(aagModele, "Lettre"));
  EXPECT_FALSE(LienActif(aagFichier, "Lettre"));
  EXPECT_FALSE(ArchivageActif(aagFichier, "/chemin/absent.pdf", "Lettre"));
  EXPECT_FALSE(ArchivageActif(aagDocGED, "/", "Lettre"));
}

// ---- On a dossier ----------------------------------------------------------------------------------------------

// The store's routines doubled: each call is kept.
class SelectionDocumentsGED : public TDossierOuvertTest {
protected:
  // Runs before each test body, so both filing routes are already doubled when a selection is
  // built. The lambdas hold this, which ties them to the fixture's lifetime.
  SelectionDocumentsGED() {
    TServicesDocumentsGED s;
    s.Autorisee = [] { return true; };
    s.Archiver = [this](const std::string& Plan, const std::vector<std::string>& Docs, TOptionsArchivageGED O,
                        TExerciceGED Ex, int32_t Noeud) {
      // The two option flags are printed side by side: "10" is forced automatic, "01" forced
      // manual. Only the first document is recorded, and at(0) throws if the list is empty.
      Appels.push_back(Format("manuel %s %s %d%d %d %d", Plan, Docs.at(0), static_cast<int>(O.ForcerAuto), static_cast<int>(O.ForcerManuel),
                              static_cast<int>(Ex), Noeud));
      return ++Dernier;
    };
    s.ArchiverAuto = [this](int32_t Noeud, const std::string& Chemin, const std::string& Doc, TExerciceGED Ex) {
      Appels.push_back(Format("auto %d %s %s %d", Noeud, Chemin, Doc, static_cast<int>(Ex)));
      return ++Dernier;
    };
    DefinirServicesDocumentsGED(s);
  }
  // Puts back an empty set of services: the installed lambdas point to this fixture and must not
  // outlive it.
  ~SelectionDocumentsGED() override { DefinirServicesDocumentsGED({}); }

  std::vector<std::string> Appels;
  // Raised before it is returned, so the first document filed in a test gets 101, the second 102.
  int32_t Dernier = 100;
};

TEST_F(SelectionDocumentsGED, ChoixDExercices) {
  const TStringList base = LibellesExercicesGED();
  ASSERT_EQ(base.size(), 3u);
  EXPECT_EQ(base[0], "Non affecté");
  EXPECT_EQ(base[1], "N+1 - du 01/01/2025 au ...");
  EXPECT_EQ(base[2], "N - du 01/01/2024 au 31/12/2024");
  // Adds four earlier years: i = 1 gives 2023 and i = 4 gives 2020. With the three base entries
  // that makes seven, the oldest at index 6.
  for (int i = 1; i <= 4; ++i) {
    Parametre("PAR_DEB_EX" + std::to_string(i), EncodeDate(2024 - i, 1, 1));
    Parametre("PAR_FIN_EX" + std::to_string(i), EncodeDate(2024 - i, 12, 31));
  }
  const TStringList quatre = LibellesExercicesGED();
  ASSERT_EQ(quatre.size(), 7u);
  EXPECT_EQ(quatre[6], "N-4 - du 01/01/2020 au 31/12/2020");
  // AppliEnCours gives a reference to shared state. It is saved here and restored at the end, or
  // the tests that follow would run under the wrong application.
  const TAppli avant = AppliEnCours();
  AppliEnCours() = {aPaie};
  // The four earlier years are still set, yet payroll alone drops them; they return as soon as
  // accounting is among the applications.
  EXPECT_EQ(LibellesExercicesGED().size(), 3u);
  AppliEnCours() = {aPaie, aCompta};
  EXPECT_EQ(LibellesExercicesGED().size(), 7u);
  AppliEnCours() = avant;
}

TEST_F(SelectionDocumentsGED, TableRecreeEtInsertionDirecteRefusee) {
  TSelectionDocumentsGED selection;
  selection.CreerTable();
  selection.AjouterLigne("", "Bail commercial", 12, "Racine\tJuridique");
  selection.AjouterLigne("/tmp/x.pdf", "x.pdf", -1, "");
  ASSERT_EQ(selection.NbLignes(), 2);
  TKELTable& t = selection.Table();
  t.First();
  EXPECT_EQ(t.FieldByName("SD_FICHIER").AsString(), "Bail commercial");  // no file: the name stands for it
  EXPECT_EQ(t.FieldByName("SD_DAAID").AsInteger(), 12);
  EXPECT_FALSE(t.FieldByName("SD_INCLUS_DA").AsBoolean());
  // Rows enter through AjouterLigne only. A direct Append is aborted and must leave neither an
  // extra row nor a moved cursor, as the toggle below relies on the current row.
  EXPECT_THROW(t.Append(), EAbort);
  EXPECT_EQ(selection.NbLignes(), 2);
  // Acts on the current row, the first one since t.First(). That is why only "Bail commercial"
  // ends with -1 in the lines below.
  selection.BasculerInclusDA();
  TStringList lignes;
  int32_t id = -1;
  selection.Lier(lignes, id);
  EXPECT_EQ(lignes, (TStringList{"12;Bail commercial;Racine\tJuridique;-1", "-1;x.pdf;;0"}));
  EXPECT_EQ(id, -1);
  selection.Vider();
  EXPECT_EQ(selection.NbLignes(), 0);
  // The firm's rule puts every document added into the annual file.
  ParametreCabinet("CAB_ADD_DA_CPT", true);
  selection.AjouterLigne("/tmp/y.pdf", "y.pdf", -1, "");
  // The list still holds two lines from the previous call; expecting a single one shows that Lier
  // replaces its content instead of adding to it.
  selection.Lier(lignes, id);
  EXPECT_EQ(lignes, TStringList{"-1;y.pdf;;-1"});
  selection.AjouterLigne("", "Autre", 3, "");
  // Shown again: the table starts empty.
  selection.CreerTable();
  EXPECT_EQ(selection.NbLignes(), 0);
}

TEST_F(SelectionDocumentsGED, ArchivageSelonNoeudEtChoix) {
  const std::string a = Ecrire("docs/a.pdf", "%PDF"), b = Ecrire("docs/b.pdf", "%PDF");
  TSelectionDocumentsGED selection;
  selection.CreerTable();
  // The spaces around the name are deliberate: the recorded calls expect "Facture A", so the name
  // is trimmed before filing.
  selection.AjouterLigne(a, " Facture A ", -1, "");
  selection.AjouterLigne(b, "Facture B", -1, "");
  TSelectionDocumentsGED::TArchivage p;
  p.FctCode = "CSAI";
  p.ArbogedId = 7;
  p.ArbogedCh = "Racine\tAchats";
  p.Criteres = "Appli=Comptabilité";
  TStringList resultat;
  int32_t id = -1;
  int avances = 0;
  // A preset node and the choice by setting: the automatic filing into that node.
  ASSERT_TRUE(selection.Archiver(p, resultat, id, [&] { ++avances; }));
  // The document travels as "path;name;annual-file flag;criteria". The final 2 is the exercise
  // used when none is chosen.
  EXPECT_EQ(Appels, (std::vector<std::string>{"auto 7 Racine\tAchats " + a + ";Facture A;0;Appli=Comptabilité 2",
                                              "auto 7 Racine\tAchats " + b + ";Facture B;0;Appli=Comptabilité 2"}));
  EXPECT_EQ(resultat, (TStringList{"101;0", "102;0"}));
  // The id handed back is that of the last row filed, while the list keeps one line per row.
  EXPECT_EQ(id, 102);
  EXPECT_EQ(avances, 2);
  // The manual choice goes through the program's choice, the node as default.
  Appels.clear();
  // The same rows are filed again, since a run leaves the table filled. Here "01 3 7" reads as
  // forced manual, exercise tegNM1, node 7.
  p.Choix = cagManuel;
  p.Exercice = tegNM1;
  ASSERT_TRUE(selection.Archiver(p, resultat, id));
  EXPECT_EQ(Appels.at(0), "manuel CSAI " + a + ";Facture A;0;Appli=Comptabilité 01 3 7");
  // No node: by the plan code, forced automatic when asked.
  Appels.clear();
  // Resetting the whole structure also clears the node, path, criteria and exercise. Hence the
  // empty text after the last semicolon, exercise 2 again and node -1 in the recorded call.
  p = {};
  p.FctCode = "CREV";
  p.Choix = cagAuto;
  ASSERT_TRUE(selection.Archiver(p, resultat, id));
  EXPECT_EQ(Appels.at(0), "manuel CREV " + a + ";Facture A;0; 10 2 -1");
  EXPECT_TRUE(fs::exists(a));  // only scanned files are removed
}

TEST_F(SelectionDocumentsGED, ArchivageArreteSurUneLigneFautive) {
  const std::string a = Ecrire("docs/a.pdf", "%PDF"), scan = Ecrire("docs/scan.pdf", "%PDF");
  TSelectionDocumentsGED selection;
  selection.CreerTable();
  selection.AjouterLigne(scan, "Scan", -1, "");
  // This path is never written to disk. Placed between two good rows, it shows both what is kept
  // before the failure and what is not attempted after it.
  selection.AjouterLigne(Chemin("docs/disparu.pdf"), "Disparu", -1, "");
  selection.AjouterLigne(a, "A", -1, "");
  TSelectionDocumentsGED::TArchivage p;
  p.Scanner = true;
  TStringList resultat;
  int32_t id = -1;
  EXPECT_FALSE(selection.Archiver(p, resultat, id));
  EXPECT_EQ(resultat, TStringList{"101;0"});  // the row before stays filed
  // The third row is valid but never reaches the store: the run stops at the first faulty row
  // instead of skipping it.
  EXPECT_EQ(Appels.size(), 1u);
  // The scanned file is removed as soon as its own row is filed, not at the end of the run, so a
  // later failure does not bring it back.
  EXPECT_FALSE(fs::exists(scan));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Le document \"" + Chemin("docs/disparu.pdf") + "\" n'existe pas !");

  // A name left blank.
  selection.CreerTable();
  selection.AjouterLigne(a, "   ", -1, "");
  p.Scanner = false;
  EXPECT_FALSE(selection.Archiver(p, resultat, id));
  // The list held "101;0" from the run before; it is emptied even when the first row fails, so a
  // caller cannot mistake old results for new ones.
  EXPECT_TRUE(resultat.empty());
  EXPECT_EQ(Messages.back(), "Avant de continuer vous devez saisir un nom pour le document !");
  EXPECT_TRUE(fs::exists(a));
}

}  // namespace
}  // namespace kel
