// The inventory annotations' workbook without the office suite: the flat spreadsheet written for the lines read
// back by its cells (sheets by account prefix, account lines, the blocks, the hidden columns, the list), and the
// import of completed sheets into the lines: an unchanged workbook changes nothing, each refused row reported
// and skipped (exit date wrong, before acquisition, after the exercise; an amount unreadable; an unknown
// asset), a refused post stopping the import with the rows before it kept, fewer sheets than prefixes.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>

#include "assets/yearend/ClasseurAnnotations.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

TLigneAnnotation Ligne(const std::string& Num, const std::string& Compte, double Qte = 1) {
  TLigneAnnotation l;
  l.ImNum = Num, l.Npci = Compte, l.Lib = "Bien " + Num;
  l.Date = EncodeDate(2020, 3, 15);
  l.Qte = l.QteRestante = Currency::DepuisDouble(Qte);
  l.Val = Currency::DepuisDouble(1000.0), l.Vnc = Currency::DepuisDouble(400.0);
  return l;
}

std::vector<TLigneAnnotation> Lignes() {
  std::vector<TLigneAnnotation> l = {Ligne("A1", "21540000"), Ligne("B1", "21840000"), Ligne("C1", "21830000", 2)};
  // C1 scrapped one of its two units this year; B1 went back to the owner.
  l[2].CeNum = 7, l[2].CeCode = "Q", l[2].TypeCession = "M", l[2].CeDate = EncodeDate(2024, 6, 30);
  l[2].DejCed = Currency::DepuisDouble(1.0), l[2].QteRestante = Currency::DepuisDouble(1.0);
  l[1].CeNum = 8, l[1].CeCode = "Q", l[1].TypeCession = "R", l[1].CeDate = EncodeDate(2024, 2, 1);
  l[1].DejCed = Currency::DepuisDouble(1.0), l[1].QteRestante = Currency();
  l[0].Annotation = "Vu en atelier";
  return l;
}

TEntetesClasseur Entetes() {
  TEntetesClasseur e;
  e.Cabinet = {"Cabinet Durand", "12 rue Haute", "", "75001 Paris"};
  e.Dossier = {"SARL Martin", "3 place Basse", "", "69002 Lyon"};
  e.Titre = "MARTIN-SARL Martin";
  e.FinExercice = EncodeDate(2024, 12, 31);
  return e;
}

std::vector<TFeuilleClasseur> Feuilles(const std::vector<TLigneAnnotation>& L) {
  return LireClasseurODS(ClasseurAnnotationsODS(L, Entetes()));
}

// The cell's text at the address, "215!B11"-style, among the sheets.
std::string Cellule(const std::vector<TFeuilleClasseur>& F, size_t Feuille, int Ligne, char Colonne) {
  return F.at(Feuille).Texte(Ligne, Colonne - 'A' + 1);
}

TEST(ClasseurAnnotations, LettresDesColonnes) {
  const std::pair<int, const char*> cas[] = {{1, "A"}, {17, "Q"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}};
  for (const auto& [n, l] : cas) EXPECT_EQ(LettreColonne(n), l) << n;
}

TEST(ClasseurAnnotations, FeuillesParPrefixeEtLignesDeCompte) {
  const std::vector<TFeuilleClasseur> f = Feuilles(Lignes());
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Nom, "215");
  EXPECT_EQ(f[1].Nom, "218");
  // The blocks, the title, the heads.
  EXPECT_EQ(Cellule(f, 0, 1, 'B'), "Cabinet Durand");
  EXPECT_EQ(Cellule(f, 0, 4, 'I'), "69002 Lyon");
  EXPECT_EQ(Cellule(f, 0, 6, 'F'), "MARTIN-SARL Martin");
  EXPECT_EQ(Cellule(f, 0, 7, 'B'), "Exercice:");
  EXPECT_EQ(Cellule(f, 0, 7, 'C'), "31/12/2024");
  EXPECT_EQ(Cellule(f, 0, 10, 'B'), "Date\nd'acquisition");
  EXPECT_EQ(Cellule(f, 0, 10, 'N'), "Annotation");
  // Sheet 215: its account line, A1.
  EXPECT_EQ(Cellule(f, 0, 11, 'B'), "Compte n°21540000");
  const std::vector<std::string> a1 = {"", "15/03/2020", "A1", "Bien A1", "", "", "1,00", "1 000,00", "400,00", "0,00",
                                       "", "", "0,00", "Vu en atelier", "21540000"};
  EXPECT_EQ(f[0].Cellules.at(11), a1);
  EXPECT_EQ(f[0].Cellules.size(), 12u);
  // Sheet 218: an account line before 2183 and another before 2184, in account order.
  EXPECT_EQ(Cellule(f, 1, 11, 'B'), "Compte n°21830000");
  EXPECT_EQ(Cellule(f, 1, 12, 'C'), "C1");
  EXPECT_EQ(Cellule(f, 1, 12, 'J'), "1,00");
  EXPECT_EQ(Cellule(f, 1, 12, 'K'), "30/06/2024");
  EXPECT_EQ(Cellule(f, 1, 12, 'L'), "Mise au rebut");
  EXPECT_EQ(Cellule(f, 1, 12, 'Q'), "7");
  EXPECT_EQ(Cellule(f, 1, 13, 'B'), "Compte n°21840000");
  EXPECT_EQ(Cellule(f, 1, 14, 'L'), "Retour patrimoine privé");

  // The layout in the file itself: merges, the list on the kinds, colours, the hidden number in white.
  const std::string ods = ClasseurAnnotationsODS(Lignes(), Entetes());
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlReadMemory(ods.data(), static_cast<int>(ods.size()), "x", "UTF-8", 0), &xmlFreeDoc);
  ASSERT_NE(doc, nullptr);
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(doc.get()), &xmlXPathFreeContext);
  xmlXPathRegisterNs(ctx.get(), BAD_CAST "table", BAD_CAST "urn:oasis:names:tc:opendocument:xmlns:table:1.0");
  xmlXPathRegisterNs(ctx.get(), BAD_CAST "style", BAD_CAST "urn:oasis:names:tc:opendocument:xmlns:style:1.0");
  xmlXPathRegisterNs(ctx.get(), BAD_CAST "fo", BAD_CAST "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
  const auto texte = [&ctx](const char* Chemin) {
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(xmlXPathEvalExpression(BAD_CAST Chemin, ctx.get()), &xmlXPathFreeObject);
    if (!r) return std::string();
    xmlChar* t = xmlXPathCastToString(r.get());
    const std::string texte(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return texte;
  };
  // B1:H1 and I1:O1 merged, B11:C11 the account line, N:P the annotation.
  EXPECT_EQ(texte("string(//table:table[@table:name='215']/table:table-row[1]/table:table-cell[2]/@table:number-columns-spanned)"), "7");
  EXPECT_EQ(texte("string(//table:table[@table:name='215']/table:table-row[1]/table:table-cell[3]/@table:number-columns-spanned)"), "7");
  EXPECT_EQ(texte("string(//table:table[@table:name='215']/table:table-row[11]/table:table-cell[2]/@table:number-columns-spanned)"), "2");
  EXPECT_EQ(texte("count(//table:table[@table:name='215']/table:table-row[12]/*[@table:number-columns-spanned='3'])"), "2");
  EXPECT_EQ(texte("string(//table:table[@table:name='215']/table:table-row[12]/*[12]/@table:content-validation-name)"), "typeSortie");
  EXPECT_NE(texte("string(//table:content-validation/@table:condition)").find("\"Vente\";\"Mise au rebut\""), std::string::npos);
  const std::string styleCompte = texte("string(//table:table[@table:name='215']/table:table-row[11]/table:table-cell[2]/@table:style-name)");
  EXPECT_EQ(texte(("string(//style:style[@style:name='" + styleCompte + "']/style:table-cell-properties/@fo:background-color)").c_str()), "#ddebf7");
  const std::string styleQ = texte("string(//table:table[@table:name='215']/table:table-row[12]/*[17]/@table:style-name)");
  EXPECT_EQ(texte(("string(//style:style[@style:name='" + styleQ + "']/style:text-properties/@fo:color)").c_str()), "#ffffff");
  EXPECT_EQ(texte("string(//style:style[@style:name='ro10']/style:table-row-properties/@style:row-height)"), "31.00pt");
}

// A sheet's row changed: the cell at Colonne of the row showing asset Num.
void Changer(std::vector<TFeuilleClasseur>& F, const std::string& Num, char Colonne, const std::string& Texte) {
  for (TFeuilleClasseur& f : F)
    for (auto& l : f.Cellules)
      if (l.size() > 2 && l[2] == Num) {
        if (l.size() < static_cast<size_t>(Colonne - 'A' + 1)) l.resize(static_cast<size_t>(Colonne - 'A' + 1));
        l[static_cast<size_t>(Colonne - 'A')] = Texte;
        return;
      }
  FAIL() << Num;
}

struct TImport {
  std::vector<TLigneAnnotation> Lignes = kel::Lignes();
  std::vector<std::string> Erreurs, Postes;
  // The posts refused from this asset on.
  std::string Refuser;
  bool Importer(const std::vector<TFeuilleClasseur>& F) {
    std::vector<size_t> visibles;
    for (size_t i = 0; i < Lignes.size(); ++i) visibles.push_back(i);
    return ImporterClasseurAnnotations(Lignes, visibles, F, EncodeDate(2024, 12, 31), [this](size_t Index, const TLigneAnnotation& S) {
      if (S.ImNum == Refuser) return false;
      bool modifiee = false;
      const std::string refus = PosterLigneAnnotation(Lignes, Index, S, modifiee);
      if (modifiee) Postes.push_back(S.ImNum);
      return refus.empty();
    }, Erreurs);
  }
};

TEST(ClasseurAnnotations, ImportInchangeOuComplete) {
  // Exported and read back unchanged: no line changed, no error; each row of an asset with two disposals
  // goes to its own disposal's line, not to the asset's first line.
  {
    TImport i;
    TLigneAnnotation d1 = Ligne("D1", "21830000", 5), d2;
    d1.CeNum = 11, d1.CeCode = "Q", d1.TypeCession = "V", d1.CeDate = EncodeDate(2024, 3, 1), d1.DejCed = Currency::DepuisDouble(1.0);
    d1.QteRestante = Currency::DepuisDouble(3.0);
    d2 = d1;
    d2.CeNum = 12, d2.TypeCession = "M", d2.CeDate = EncodeDate(2024, 9, 1), d2.CessionMultiple = true;
    i.Lignes.push_back(d1), i.Lignes.push_back(d2);
    ASSERT_TRUE(i.Importer(Feuilles(i.Lignes)));
    EXPECT_EQ(i.Lignes[4].TypeCession, "M");
    EXPECT_EQ(i.Lignes[3].TypeCession, "V");
    EXPECT_TRUE(i.Postes.empty());
    EXPECT_TRUE(i.Erreurs.empty());
    EXPECT_EQ(i.Lignes[1].TypeCession, "R");
    EXPECT_EQ(i.Lignes[0].Annotation, "Vu en atelier");
  }
  // A1 scrapped with its annotation, the date typed as the sheet shows it; a price with a decimal point.
  TImport i;
  std::vector<TFeuilleClasseur> f = Feuilles(i.Lignes);
  Changer(f, "A1", 'J', "1");
  Changer(f, "A1", 'K', "15/11/2024");
  Changer(f, "A1", 'L', "Mise au rebut");
  Changer(f, "A1", 'M', "12.50");
  Changer(f, "A1", 'N', "Jetée");
  ASSERT_TRUE(i.Importer(f));
  EXPECT_EQ(i.Postes, std::vector<std::string>{"A1"});
  const TLigneAnnotation& a1 = i.Lignes[0];
  EXPECT_EQ(a1.TypeCession, "M");
  EXPECT_EQ(a1.DejCed, Currency::DepuisDouble(1.0));
  EXPECT_EQ(a1.ValVent, Currency::DepuisDouble(12.5));
  EXPECT_EQ(a1.CeDate, EncodeDate(2024, 11, 15));
  EXPECT_EQ(a1.QteRestante, Currency());
  EXPECT_TRUE(a1.Modif);
  EXPECT_EQ(a1.Annotation, "Jetée");
}

TEST(ClasseurAnnotations, LignesRefuseesSignalees) {
  TImport i;
  std::vector<TFeuilleClasseur> f = Feuilles(i.Lignes);
  // One fault a row; the next rows still come in.
  Changer(f, "A1", 'K', "31/02/2024");
  Changer(f, "A1", 'J', "1");
  Changer(f, "C1", 'K', "15/01/2025");
  Changer(f, "B1", 'M', "douze");
  f[0].Cellules.push_back({"", "01/01/2021", "Z9", "Inconnu", "", "", "1,00", "", "", "1"});
  ASSERT_TRUE(i.Importer(f));
  EXPECT_EQ(i.Erreurs, (std::vector<std::string>{
                           " L'immobilisation n° A1 a une date de sortie incorrecte. Le format doit être JJ/MM/AAAA.",
                           "L'immobilisation n°Z9 n'a pas été ajoutée car elle n'existe pas",
                           " L'immobilisation n° C1 a une date saisie postérieure à la date de fin d'exercice.",
                           " L'immobilisation n° B1 a un montant illisible."}));
  EXPECT_TRUE(i.Postes.empty());
  EXPECT_EQ(i.Lignes[0].DejCed, Currency());
  // Before the acquisition.
  TImport j;
  f = Feuilles(j.Lignes);
  Changer(f, "A1", 'K', "01/01/2019");
  Changer(f, "A1", 'J', "1");
  ASSERT_TRUE(j.Importer(f));
  EXPECT_EQ(j.Erreurs, std::vector<std::string>{
                           " L'immobilisation n° A1 a une date saisie antérieure à la date d'acquisition de l'immobilisation."});
}

TEST(ClasseurAnnotations, PosteRefuseArreteLImport) {
  TImport i;
  std::vector<TFeuilleClasseur> f = Feuilles(i.Lignes);
  Changer(f, "A1", 'N', "Vu");
  Changer(f, "C1", 'L', "Vente");
  Changer(f, "B1", 'L', "Vente");
  i.Refuser = "C1";
  EXPECT_FALSE(i.Importer(f));
  // A1 (sheet 215) came in; C1 was refused, B1 after it not reached.
  EXPECT_EQ(i.Lignes[0].Annotation, "Vu");
  EXPECT_EQ(i.Lignes[2].TypeCession, "M");
  EXPECT_EQ(i.Lignes[1].TypeCession, "R");
  // A workbook of one sheet for two prefixes: that sheet only.
  TImport j;
  f = Feuilles(j.Lignes);
  Changer(f, "C1", 'L', "Vente");
  Changer(f, "A1", 'N', "Vu");
  f.erase(f.begin() + 1);
  ASSERT_TRUE(j.Importer(f));
  EXPECT_EQ(j.Lignes[0].Annotation, "Vu");
  EXPECT_EQ(j.Lignes[2].TypeCession, "M");
}

TEST(ClasseurAnnotations, FichierIllisible) {
  for (const char* t : {"", "<html/>", "<office:document"}) EXPECT_THROW(LireClasseurODS(t), EKELException) << t;
}

}  // namespace
}  // namespace kel
