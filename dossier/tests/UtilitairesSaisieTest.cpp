// The small utilities of the forms: the key filters, the revision-date list, moving a row in an ordered
// table, the dynamic fields inside a text, the translation loader on the commons' LANGUES table, the
// assistants' editions, and the connection that ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/U_KELDAL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

// Checks the helpers behind the entry forms, first on literal values, an in-memory table and the
// ORI table, then on an open dossier. The dossier tests set parameters or insert rows, call the
// helper and compare what it returns. Message redirection is global, so the fixture clears it
// after each test. The last test depends on the end of the program being raised as an exception,
// which lets the test process go on.
TEST(FiltresTouches, ChaqueFiltreSurUnTableauDeCaracteres) {
  // One key and what each filter must return for it; 0 means the key is refused.
  struct TCas {
    char32_t Touche;
    char32_t Code;
    char32_t Alphanumerique;
    char32_t Autorise;
  };
  // Only the code filter changes a key, turning a into A. Backspace (8) passes all three filters,
  // return (13) fails the alphanumeric one, and tab (9) passes the last alone. Accented letters
  // and code points beyond 16 bits are refused everywhere.
  const std::vector<TCas> cas = {
      {U'a', U'A', U'a', U'a'}, {U'Z', U'Z', U'Z', U'Z'}, {U'7', U'7', U'7', U'7'}, {8, 8, 8, 8},
      {13, 13, 0, 13},          {9, 0, 0, 9},             {U' ', U' ', 0, U' '},    {U'-', U'-', 0, U'-'},
      {U'?', 0, 0, U'?'},       {U'!', 0, 0, 0},          {U'\'', 0, 0, U'\''},     {U'/', 0, 0, U'/'},
      {U'é', 0, 0, 0},          {U'É', 0, 0, 0},          {0x20AC, 0, 0, 0},        {0x1F600, 0, 0, 0},
      {U'_', 0, 0, 0},          {U'*', 0, 0, 0},
  };
  for (const TCas& c : cas) {
    EXPECT_EQ(FiltrerCaractereCode(c.Touche), c.Code) << static_cast<uint32_t>(c.Touche);
    EXPECT_EQ(FiltrerCaractereAlphanumerique(c.Touche), c.Alphanumerique) << static_cast<uint32_t>(c.Touche);
    EXPECT_EQ(FiltrerCaractereAutorise(c.Touche), c.Autorise) << static_cast<uint32_t>(c.Touche);
  }
}

TEST(PetitsUtilitaires, TextesEtIndicesDeLaListeDesDates) {
  TStringList liste{"A"};
  AjouterSansDoublon(liste, "B");
  AjouterSansDoublon(liste, "A");
  EXPECT_EQ(liste, (TStringList{"A", "B"}));
  EXPECT_EQ(DoublerGuillemets("dit \"oui\""), "dit \"\"oui\"\"");
  // Entry 1 maps to 10, while entries 2 and 10 move down by one, to 1 and 9. Entry 0 and the
  // positions outside the list, such as 11 and -1, give 0.
  for (const auto& [index, attendu] : std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {2, 1}, {10, 9}, {11, 0}, {-1, 0}})
    EXPECT_EQ(IndiceExerciceCombo(index), attendu) << index;
}

TEST(DeplacementOrdre, EchangeLesOrdresEtResteSurLaLigne) {
  TMemTable t;
  t.FieldDefs().Add("CLE", ftInteger);
  t.FieldDefs().Add("ORDRE", ftInteger);
  t.Open();
  for (int i = 1; i <= 3; ++i) {
    t.Append();
    // Keys 10, 20 and 30 differ from the orders 1 to 3, so a swapped order cannot be mistaken for
    // a moved row.
    t.FieldByName("CLE").SetValue(i * 10);
    t.FieldByName("ORDRE").SetValue(i);
    t.Post();
  }
  // Reads the orders in the table's own row sequence, without sorting. It leaves the cursor at the
  // end, so the current row has to be checked before calling it.
  const auto ordres = [&] {
    std::vector<int> o;
    for (t.First(); !t.Eof(); t.Next()) o.push_back(t.FieldByName("ORDRE").AsInteger());
    return o;
  };
  t.First();
  // Row 10 goes from order 1 to 2 and row 20 takes 1, which reads as 2, 1, 3. The cursor must come
  // back to key 10.
  DeplacerOrdreEnreg(t, "CLE", "ORDRE", 1);
  EXPECT_EQ(t.FieldByName("CLE").AsInteger(), 10);
  EXPECT_EQ(ordres(), (std::vector<int>{2, 1, 3}));

  t.Last();
  DeplacerOrdreEnreg(t, "CLE", "ORDRE", 1);  // the last row cannot move on
  EXPECT_EQ(t.FieldByName("CLE").AsInteger(), 30);
  EXPECT_EQ(ordres(), (std::vector<int>{2, 1, 3}));
}

TEST(EditionsORI, RechercheParClasseEtCyclesParFonction) {
  ReinitialiserTableORI();
  // Non-empty starting values, and a different code below, show that the outputs are really
  // written.
  std::string lib = "x", cycles = "x";
  TCodeORI code = coLiaisonExcel;
  // The class name is given in lower case and must still be found.
  EXPECT_TRUE(TrouverEditionORI("tiqrmargeposte", lib, code, cycles));
  EXPECT_EQ(lib, "Analyse des marges - Edition des marges par poste");
  EXPECT_EQ(code, coAnalyseMarges);
  TEnregORI marges;
  ObtenirORI(coAnalyseMarges, marges);
  EXPECT_EQ(cycles, marges.Cycles);
  // A failed search empties both texts but leaves the code of the previous success, so only the
  // return value tells the two apart.
  EXPECT_FALSE(TrouverEditionORI("TIQRInconnue", lib, code, cycles));
  EXPECT_EQ(lib, "");
  EXPECT_EQ(cycles, "");
  EXPECT_EQ(code, coAnalyseMarges);
  EXPECT_EQ(CyclesFonctionORI("ISAI"), "G");
  EXPECT_EQ(CyclesFonctionORI("XXXX"), "");
}

class UtilitairesDossier : public TDossierOuvertTest {
protected:
  // The redirection installed by the last test captures a local vector by reference. Clearing it
  // here also covers a test that stops early on an ASSERT.
  ~UtilitairesDossier() override { KelMessageDlg::DefinirRedirectionMessages({}); }
};

TEST_F(UtilitairesDossier, ChampsDynamiquesDansUnTexte) {
  // A repeated field is replaced each time, an unknown one stays as typed, and [NEANT] gives an
  // empty text, leaving the space before the full stop.
  EXPECT_EQ(RemplacerChampsDynamiques("Dossier [CODE_DOSSIER] [CODE_DOSSIER], [INCONNU] [DATE_DEX_N] [NEANT]."),
            "Dossier 1D1 1D1, [INCONNU] 01/01/2024 .");
  EXPECT_EQ(ValeurChampDynamique("NB_MOIS_EX_N"), "12");
}

TEST_F(UtilitairesDossier, ListeDesDatesDeRevision) {
  Parametre("PAR_DEB_EX1", Variant(VarDate{StrToDate("01/01/2023")}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{StrToDate("31/12/2023")}));
  Parametre("PAR_REV_DATE", Variant(VarDate{StrToDate("31/12/2024")}));
  TListeDatesRevision liste = ListeDatesRevision();
  EXPECT_EQ(liste.Elements, (std::vector<std::string>{"(Date de révision)", "31/12/2025 (N+1)", "31/12/2024 (N)",
                                                      "31/12/2023 (N-1)"}));
  // Position 0 is the caption and 1 is N+1, so the revision date 31/12/2024 is found at 2.
  EXPECT_EQ(liste.Selection, 2);
  // A date that matches no year end falls back to the caption.
  Parametre("PAR_REV_DATE", Variant(VarDate{StrToDate("30/06/2024")}));
  EXPECT_EQ(ListeDatesRevision().Selection, 0);
}

TEST_F(UtilitairesDossier, DictionnaireGardeLesBlancsDeFin) {
  Sql("INSERT INTO LANGUES (LAN_CONTEXTE, LAN_LIB_FR, LAN_LIB_L1, LAN_LIB_L2) VALUES (\"ctx  \", \"Oui \", \"Yes  \", \"Ja\")",
      "DB_C_COMMUN");
  TChargementTableLANGUES chargement;
  const std::vector<TStringList> lignes = chargement.DataSet();
  ASSERT_EQ(lignes.size(), 1u);
  // The context loses its trailing blanks, while the labels keep theirs.
  EXPECT_EQ(lignes[0], (TStringList{"ctx", "Oui ", "Yes  ", "Ja"}));
  TKELQuery* requete = chargement.QueryLANGUES();
  // A second reading gives one row again: the results do not pile up.
  EXPECT_EQ(chargement.DataSet().size(), 1u);
  EXPECT_EQ(chargement.QueryLANGUES(), requete);  // made once
}

TEST_F(UtilitairesDossier, ConnexionImpossibleTermineLeProgramme) {
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  // A null database is ignored, with no message and no exception.
  InitBDDOuQuitter(nullptr, "rien");
  EXPECT_TRUE(messages.empty());

  TKELDataBase base;
  base.SetName("DB_ABSENTE");
  base.SetDatabaseName("DB_ABSENTE");
  // The folder does not exist, which makes the connection fail.
  const std::string fichier = Chemin("absent/ABSENTE.MDB");
  try {
    InitBDDOuQuitter(&base, fichier);
    ADD_FAILURE() << "EFinProcessus attendue";
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    // Stops here on a wrong count, before the messages are indexed.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Erreur lors de la connexion à la base de données !\r\nFichier : \"" + fichier + "\"");
    EXPECT_EQ(messages[1], e.what());
  }
}

}  // namespace
}  // namespace kel
