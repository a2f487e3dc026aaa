// The grids' shared rules without pixels: the sort arrow's image and place in a title, the copy of a data
// grid as text (columns, titles, selected rows, values, the cursor kept or not), the spreadsheet export in
// blocks through the clipboard, and the Tab rule of amount cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/memtable/Fields.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELGrid.h"
#include "ui/PressePapier.h"

using namespace kel;

namespace {

TEST(KELGridTitre, MarqueurDeTriEtPlaceDeLImage) {
  EXPECT_FALSE(TitreTrieDataGrid("Date").has_value());
  EXPECT_FALSE(TitreTrieDataGrid("").has_value());
  EXPECT_EQ(TitreTrieDataGrid("Date >")->Titre, "Date");
  EXPECT_EQ(TitreTrieDataGrid("Date >")->NumImage, 0);
  EXPECT_EQ(TitreTrieDataGrid(" Libellé<")->NumImage, 1);
  EXPECT_EQ(ImageTriStringGrid(">"), 0);
  EXPECT_EQ(ImageTriStringGrid("<"), 1);
  EXPECT_EQ(ImageTriStringGrid(""), 1);

  struct Cas {
    int Gauche, Droite;
    const char* Titre;
    int NumImage;
    TAlignementTitre Align;
    bool EnCours;
    bool Dessine;
    int X;  // -1: no image
  };
  // "Montant" 50 pixels wide, image 12 pixels.
  const std::vector<Cas> cas = {
      {0, 20, "Montant", 0, TAlignementTitre::Gauche, true, false, -1},      // 20 < 50 + 18
      {0, 67, "Montant", 0, TAlignementTitre::Gauche, true, false, -1},      // one short
      {0, 68, "Montant", 0, TAlignementTitre::Gauche, true, true, 54},       // just enough while sorted on it
      {0, 68, "Montant", 0, TAlignementTitre::Gauche, false, false, -1},     // 4 more otherwise
      {10, 210, "Montant", 1, TAlignementTitre::Droite, false, true, 198},
      {10, 210, "Montant", 0, TAlignementTitre::Centre, false, true, 139},   // 10 + 100 + 25 + 4
      {0, 5, "  ", 0, TAlignementTitre::Gauche, false, true, 54},            // an empty title always fits
      {0, 200, "Montant", -1, TAlignementTitre::Gauche, false, true, -1},
  };
  for (const Cas& c : cas) {
    const auto p = PlacerImageTitre(c.Gauche, c.Droite, c.Titre, 50, 12, c.NumImage, c.Align, c.EnCours);
    EXPECT_EQ(p.Dessiner, c.Dessine) << c.Gauche << "-" << c.Droite << " " << c.Titre;
    if (c.Dessine) EXPECT_EQ(p.XImage.value_or(-1), c.X) << c.Gauche << "-" << c.Droite << " " << c.Titre;
  }
  EXPECT_TRUE(PlacerImageTitre(0, 200, "Date >", 40, 12, 0, TAlignementTitre::Gauche, true).RedessinerTitre);
  EXPECT_FALSE(PlacerImageTitre(0, 200, "Date", 40, 12, 0, TAlignementTitre::Gauche, true).RedessinerTitre);
}

class KELGridCopie : public ::testing::Test {
protected:
  KELGridCopie() {
    T.FieldDefs().Add("CODE", ftString, 10);
    T.FieldDefs().Add("NOTE", ftMemo);
    T.FieldDefs().Add("MONTANT", ftCurrency);
    T.FieldDefs().Add("ACTIF", ftBoolean);
    T.FieldDefs().Add("JOUR", ftDateTime);
    T.FieldDefs().Add("CACHE", ftString, 10);
    T.Open();
    T.FieldByName("NOTE").SetDisplayLabel("Remarque");
    Ajouter("A", "ligne 1\r\nligne 2", Currency::DepuisBrut(12345000), true, 45292);
    Ajouter("B", "un\ttab \"cité\"\nfin", Currency(), false, 0);  // a line break typed on this system: LF alone
    Ajouter("C", std::string("nul") + '\0' + "x", Currency::DepuisEntier(-3), true, 45293);
    Ajouter("D", "", Currency(), false, 45294);
    Source.SetDataSet(&T);
    Grille.DataSource = &Source;
    // Columns in another order than the fields, one hidden, one without caption.
    Grille.Colonnes = {{"MONTANT", "Montant", true}, {"CODE", "Code", true}, {"NOTE", "", true},
                       {"ACTIF", "Actif", true}, {"JOUR", "Date", true}, {"CACHE", "Caché", false}};
    KELPressePapier::Definir(nullptr);
    KELPressePapier::DefinirTexte("avant");
  }
  ~KELGridCopie() override { KELPressePapier::Definir(nullptr); }
  void Ajouter(const std::string& code, const std::string& note, Currency montant, bool actif, TDateTime jour) {
    T.Append();
    T.FieldByName("CODE").SetAsString(code);
    T.FieldByName("NOTE").SetAsString(note);
    T.FieldByName("MONTANT").SetAsCurrency(montant);
    T.FieldByName("ACTIF").SetAsBoolean(actif);
    T.FieldByName("JOUR").SetAsDateTime(jour);
    T.Post();
  }
  TMemTable T;
  TDataSource Source;
  TGrilleDonnees Grille;
};

TEST_F(KELGridCopie, TitresValeursEtCurseur) {
  T.First();
  T.Next();
  CopierDBGridDansClipBoard(Grille, true);
  const std::string attendu =
      "Code\tRemarque\tMontant\tActif\tDate\r\n"
      "A\tligne 1 ligne 2\t" + KELFormater::Nombre(Currency::DepuisBrut(12345000), ktcMonnetaire) + "\tO\t01/01/2024\r\n"
      "B\tun tab cité fin\t" + KELFormater::Nombre(Currency(), ktcMonnetaire) + "\tN\t\r\n"
      "C\tnulx\t" + KELFormater::Nombre(Currency::DepuisEntier(-3), ktcMonnetaire) + "\tO\t02/01/2024\r\n"
      "D\t\t" + KELFormater::Nombre(Currency(), ktcMonnetaire) + "\tN\t03/01/2024\r\n";
  EXPECT_EQ(KELPressePapier::Texte(), attendu);
  // Static cursor: back on B.
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "B");

  // Without static cursor the dataset is left after the last row; without titles no title line.
  Grille.Titres = false;
  const std::string texte = TexteCopieGrille(Grille, false);
  EXPECT_TRUE(T.Eof());
  EXPECT_EQ(texte, attendu.substr(attendu.find("\r\n") + 2));
}

TEST_F(KELGridCopie, LignesSelectionneesOuToutes) {
  Grille.MultiSelection = true;
  auto signet = [&](const char* code) {
    T.Locate("CODE", {Variant(std::string(code))}, 0);
    return T.GetBookmark();
  };
  Grille.Colonnes = {{"CODE", "Code", true}};
  // Three selected rows: those rows, in the order of selection.
  Grille.LignesSelectionnees = {signet("D"), signet("A"), signet("C")};
  EXPECT_EQ(TexteCopieGrille(Grille, true), "Code\r\nD\r\nA\r\nC\r\n");
  // One selected row: every row.
  Grille.LignesSelectionnees = {signet("C")};
  EXPECT_EQ(TexteCopieGrille(Grille, true), "Code\r\nA\r\nB\r\nC\r\nD\r\n");
  // No data source, or a source without dataset: nothing, the clipboard untouched.
  TDataSource vide;
  Grille.DataSource = &vide;
  CopierDBGridDansClipBoard(Grille, true);
  Grille.DataSource = nullptr;
  CopierDBGridDansClipBoard(Grille, true);
  EXPECT_EQ(KELPressePapier::Texte(), "avant");
}

class TTableurEnregistreur : public ITableur {
public:
  void Demarrer() override { Journal.push_back("demarrer"); }
  void Coller(int debut, int fin, int colonnes) override {
    const std::string bloc = KELPressePapier::Texte();
    size_t lignes = 0;
    for (char c : bloc) lignes += c == '\n';
    Journal.push_back(std::to_string(debut) + "-" + std::to_string(fin) + "x" + std::to_string(colonnes) + ":" +
                      std::to_string(lignes));
  }
  void Afficher() override { Journal.push_back("afficher"); }
  std::vector<std::string> Journal;
};

TEST(KELGridTableur, CollageParBlocsEtTableurAbsent) {
  KELPressePapier::Definir(nullptr);
  auto tableur = std::make_shared<TTableurEnregistreur>();
  DefinirTableur(tableur);
  // A title line and 600,000 rows: three pastes of at most 250,000 lines, each after the last.
  std::string texte = "Code\tMontant\r\n";
  for (int i = 0; i < 600000; ++i) texte += "C\t1\r\n";
  ExporterTexteVersTableur(texte);
  EXPECT_EQ(tableur->Journal, (std::vector<std::string>{"demarrer", "1-250000x2:250000", "250001-500000x2:250000",
                                                       "500001-600001x2:100001", "afficher"}));
  EXPECT_EQ(KELPressePapier::Texte(), "");
  DefinirTableur(nullptr);
  KELPressePapier::DefinirTexte("a\r\n");
  EXPECT_THROW(ExporterTexteVersTableur("a\r\n"), Exception);
  EXPECT_EQ(KELPressePapier::Texte(), "a\r\n");
}

TEST(KELGridTab, MontantsSurTabulation) {
  struct Cas {
    TFieldType Type;
    const char* Editeur;
    bool Applique;
    const char* Nouveau;
    bool Monetaire;
  };
  for (const Cas& c : std::vector<Cas>{{ftCurrency, "-", true, "", true},
                                       {ftFloat, ",", true, "0,", true},
                                       {ftInteger, "-", true, "", false},
                                       {ftSmallint, ",", true, "0,", false},
                                       {ftLargeint, "-", true, "", false},
                                       {ftCurrency, "-1", false, "", false},
                                       {ftCurrency, "", false, "", false},
                                       {ftString, "-", false, "", false},
                                       {ftDateTime, ",", false, "", false}}) {
    const TTabMontant r = RegleTabMontant(c.Type, c.Editeur);
    EXPECT_EQ(r.Applique, c.Applique) << c.Type << " " << c.Editeur;
    if (!c.Applique) continue;
    EXPECT_EQ(r.TexteEditeur, c.Nouveau);
    EXPECT_EQ(r.ZeroMonetaire, c.Monetaire);
  }
}

}  // namespace
